/*
 * Gives an invoice its number from the company's sequence row and writes that number to the
 * sequence, the invoice and its stock rows in one transaction. numeraNaPrimeiraImpressao hands
 * reservaNumero the lock statement and two callbacks, proximoNumero to read and gravaNumero to
 * write. reservaNumero fixes the order: lock, draw, post into the list, write, commit, and then
 * settle the list's cached updates. The sql functions only build text, so their parameter names
 * must match the ones the callbacks bind.
 */
#include "printing/purchase/NumeracaoPrimeiraImpressao.h"

#include <functional>
#include <optional>

#include "frame/U_NORVA.h"
#include "platform/core/Abort.h"
#include "platform/core/ModuleError.h"
#include "platform/db/Database.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"
#include "platform/text/Format.h"
#include "platform/ui/Dialogs.h"
#include "printing/purchase/FormularioNotaImpressao.h"

namespace layout_nota {

namespace {

std::unique_ptr<db::Query> consulta(const QStringList& linhas)
{
    auto q = NovaQuery();
    for (const QString& linha : linhas)
        q->SQL().Add(linha);
    return q;
}

// The company's next number; none when the company has no sequence row.
std::optional<double> proximoNumero(const PedidoNumeracao& pedido)
{
    auto q = consulta(sqlProximoNumero(pedido.tag));
    q->ParamByName(QStringLiteral("empresa"))->SetAsFloat(pedido.empresa);
    q->Open();
    const db::Field* proxima = q->FieldByName(QStringLiteral("proxima_nota"));
    // Max over no rows still returns one row, holding null, so it is the null test that catches a
    // company without a sequence row; IsEmpty alone would let it pass.
    if (q->IsEmpty() || proxima->IsNull())
        return std::nullopt;
    double numero = proxima->AsFloat();
    // A number whose six printed digits would all be zeros is never issued.
    const QString texto = text::floatToStr(numero);
    // With 999999 stored, the query gives 1000000, whose last six digits are zeros, so 1000001 is
    // issued. Texts of six characters or fewer are left alone, since a nonzero number needs at
    // least seven digits to end in six zeros.
    if (texto.size() > 6 && texto.right(6).toDouble() == 0)
        numero += 1;
    return numero;
}

void postaNaLista(IFormularioNotaImpressao* lista, double numero)
{
    if (!lista)
        return;
    db::Query& nota = lista->notaImpressao();
    // The field can be set only while the record is being edited. A record already in edit or
    // insert stays in that state, and the Post below also posts its other pending changes.
    if (nota.State() != db::DataSetState::Edit && nota.State() != db::DataSetState::Insert)
        nota.Edit();
    nota.FieldByName(QStringLiteral("nota_entrada"))->SetAsFloat(numero);
    nota.Post();
}

void gravaNumero(const PedidoNumeracao& pedido, double numero)
{
    // This flag shapes both the text and the bindings: :propriedade is in the SQL only when it is
    // true, so the two uses must stay in step.
    const bool comPropriedade = !pedido.propriedade.isNull();
    auto q = consulta(sqlGravaNumero(pedido.tag, comPropriedade));
    q->ParamByName(QStringLiteral("nota"))->SetAsFloat(numero);
    q->ParamByName(QStringLiteral("empresa"))->SetAsFloat(pedido.empresa);
    q->ParamByName(QStringLiteral("sequencial_nota_entrada"))->SetAsFloat(pedido.notaEntrada);
    q->ParamByName(QStringLiteral("documento"))->SetAsFloat(numero);
    if (comPropriedade)
        q->ParamByName(QStringLiteral("propriedade"))->SetAsFloat(pedido.propriedade.toDouble());
    q->ExecSQL();
}

// Shows the message first, because nothing after the throw runs. numeraNaPrimeiraImpressao relies
// on this never returning, as it dereferences the number right after.
[[noreturn]] void recusaSemSequencia(double empresa)
{
    ui::MessageDlg(QStringLiteral("A empresa %1 não possui sequência de notas fiscais "
                                  "(NORVA_MAT.NOTA_SAIDA_SEQUENCIA): a nota não foi numerada nem impressa.")
                       .arg(text::floatToStr(empresa)),
        ui::mtWarning, ui::mbOK);
    throw ui::Abort();
}

} // namespace

// The lock lasts until the transaction ends, not until the block's End. A second workstation waits
// on this statement until the first commits, and then reads the raised sequence.
QStringList sqlTravaSequencia()
{
    return { QStringLiteral("Begin "),
        QStringLiteral("lock table norva_mat.nota_saida_sequencia in exclusive mode; "),
        QStringLiteral("End; ") };
}

QStringList sqlProximoNumero(const QString& tag)
{
    const QString inicio = tag.isEmpty() ? QStringLiteral("Select") : QStringLiteral("Select ") + tag;
    return { inicio + QStringLiteral(" Max(sequencia_nota) + 1 proxima_nota "),
        QStringLiteral("  from norva_mat.nota_saida_sequencia "),
        QStringLiteral(" where codigo_empresa = :empresa ") };
}

// One block carries the three updates, so a single ExecSQL sends them all. The tag goes into the
// sequence update only.
QStringList sqlGravaNumero(const QString& tag, bool comPropriedade)
{
    const QString update = tag.isEmpty() ? QStringLiteral(" UPDATE") : QStringLiteral(" UPDATE ") + tag;
    QStringList sql { QStringLiteral(" BEGIN  "), update + QStringLiteral(" NORVA_MAT.NOTA_SAIDA_SEQUENCIA "),
        QStringLiteral("    SET SEQUENCIA_NOTA = :nota     "),
        QStringLiteral("  WHERE CODIGO_EMPRESA = :empresa; "),
        QStringLiteral(" UPDATE NORVA_MAT.NOTA_ENTRADA "), QStringLiteral("    SET USO_INTERNO  = 'I',  ") };
    if (comPropriedade)
        sql << QStringLiteral("        NOTA_ENTRADA = :nota,  ")
            << QStringLiteral("        ID_PROPRIEDADE_RURAL = :propriedade ");
    else
        sql << QStringLiteral("        NOTA_ENTRADA = :nota   ");
    sql << QStringLiteral("  WHERE SEQUENCIAL_NOTA_ENTRADA = :sequencial_nota_entrada; ")
        << QStringLiteral(" UPDATE NORVA_MAT.CONTA_CORRENTE_ESTOQUE ")
        << QStringLiteral("    SET DOCUMENTO = :documento ")
        << QStringLiteral(
               "  WHERE SEQUENCIAL_MATERIAL IN ( SELECT SEQUENCIAL_MATERIAL FROM NORVA_MAT.ITEM_ENTRADA "
               "WHERE SEQUENCIAL_NOTA_ENTRADA = :sequencial_nota_entrada); ")
        << QStringLiteral(" END;          ");
    return sql;
}

// Both callbacks must work on the connection taken from travaTabela, or their statements fall
// outside the transaction that is committed or rolled back here.
std::optional<double> reservaNumero(IFormularioNotaImpressao* lista, const QStringList& trava,
    const std::function<std::optional<double>()>& sorteia, const std::function<void(double)>& grava)
{
    auto travaTabela = consulta(trava);
    db::Database& banco = travaTabela->database();
    // Tested before any statement is sent or the list is touched, so this throw has nothing to
    // undo.
    if (banco.InTransaction())
        throw core::ModuleError(
            QStringLiteral("Há uma transação em aberto no banco de dados: conclua-a antes "
                           "da primeira impressão da nota, que a numera."));
    std::optional<double> numero;
    {
        db::Transaction transacao(banco);
        try {
            travaTabela->ExecSQL();
            numero = sorteia();
            if (numero) {
                postaNaLista(lista, *numero);
                grava(*numero);
                // The commit sits inside the try, so a commit that fails also takes the number
                // back out of the list.
                transacao.commit();
            }
        } catch (...) {
            transacao.rollback();
            if (lista)
                lista->notaImpressao().CancelUpdates();
            throw;
        }
    }
    if (lista) {
        if (numero)
            lista->notaImpressao().CommitUpdates();
        else
            lista->notaImpressao().CancelUpdates();
    }
    return numero;
}

double numeraNaPrimeiraImpressao(IFormularioNotaImpressao* lista, const PedidoNumeracao& pedido)
{
    const std::optional<double> numero = reservaNumero(
        lista, sqlTravaSequencia(), [&pedido] { return proximoNumero(pedido); },
        [&pedido](double n) { gravaNumero(pedido, n); });
    // Refused once the transaction has ended, so that the lock is not held while the message shows.
    if (!numero)
        recusaSemSequencia(pedido.empresa);
    return *numero;
}

} // namespace layout_nota
