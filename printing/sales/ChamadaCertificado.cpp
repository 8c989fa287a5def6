/*
 * Carries one certificate print from the host's form to the database. executa checks the reference
 * and the form class, runs the layout, then sends the stamps the layout queued through
 * CarimbaLinha and CarimbaImpressao. The other functions serve the layouts while they run: some
 * compare consignee and destination on the form's working fields, others query whether the
 * products are edible. The DiversosVerificado flag, cleared in executa, links the comparison to
 * one print.
 */
#include "printing/sales/ChamadaCertificado.h"

#include <map>
#include <optional>
#include <tuple>

#include "frame/U_NORVA.h"
#include "platform/core/Abort.h"
#include "platform/core/ModuleError.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"
#include "platform/ui/Dialogs.h"

// The cast checks nothing at run time; it holds only because executa compared Classe() with the
// expected class first. In a call for the standalone form, formAvulsa() is the one to use.
ICertificadoInspecao& ChamadaCertificado::form() const
{
    return static_cast<ICertificadoInspecao&>(**m_ref);
}

ICertificadoInspecaoAvulsa& ChamadaCertificado::formAvulsa() const
{
    return static_cast<ICertificadoInspecaoAvulsa&>(**m_ref);
}

QString formularioAusente()
{
    return QStringLiteral("Não foi possível imprimir: nenhum formulário de certificado foi informado.");
}

QString formularioOutraClasse(ClasseCertificado esperada)
{
    return QStringLiteral("Não foi possível imprimir: este layout lê o formulário %1 e recebeu outro.")
        .arg(esperada == ClasseCertificado::Inspecao ? QStringLiteral("TF_CertificadoInspecao")
                                                     : QStringLiteral("TF_CertificadoInspecaoAvulsa"));
}

void ChamadaCertificado::executa(HostFormRef* ref, ClasseCertificado classe, LayoutCertificado layout)
{
    if (!ref || !*ref)
        throw core::ModuleError(formularioAusente());
    if ((*ref)->Classe() != classe)
        throw core::ModuleError(formularioOutraClasse(classe));
    ChamadaCertificado chamada(ref);
    // Each print decides "DIVERSOS" afresh: the decision of an earlier print on the same form
    // would otherwise hold for every later one.
    if (classe == ClasseCertificado::Inspecao)
        chamada.form().DiversosVerificado = false;
    // An exception from the layout skips the next line, so a print that breaks off on a later page
    // leaves every batch unstamped.
    layout(chamada);
    chamada.enviaCarimbos();
}

void ChamadaCertificado::CarimbaLinha(
    std::int64_t sequencialPedido, std::int64_t sequencialProduto, const Tags& tags)
{
    // Type and number are copied now: if the layout stamps under number 101 and then sets
    // NumeroCertificado to 102, the first stamp keeps 101. Reading them needs form(), so only
    // layouts of TF_CertificadoInspecao can stamp.
    m_carimbos.push_back(
        { true, sequencialPedido, sequencialProduto, TipoDocumento(form()), form().NumeroCertificado, tags });
}

void ChamadaCertificado::CarimbaImpressao(const Tags& tags)
{
    // The two zeros are never bound to a parameter, because enviaCarimbos fills order and product
    // only when porLinha is true.
    m_carimbos.push_back({ false, 0, 0, TipoDocumento(form()), form().NumeroCertificado, tags });
}

namespace {

// The stamping block: every batch of the chosen order items whose plant is the order company's
// (its inspection number, as text, is the batch's CODIGO_SIF) takes the document's type and number.
// A program tag as it stands before the next word of a statement.
QString marca(const QString& tag)
{
    return tag.isEmpty() ? QString() : tag + QLatin1Char(' ');
}

// The tags go after the cursor's SELECT and after the UPDATE.
std::unique_ptr<db::Query> blocoCarimbo(bool porLinha, const ChamadaCertificado::Tags& tags)
{
    // An anonymous PL/SQL block, so one ExecSQL selects the batches and updates them all. A batch
    // reached through several items is updated again with the same values.
    auto q = NovaQuery({ "BEGIN" });
    q->SQL().Add(
        QStringLiteral("  FOR R IN (SELECT ") + marca(tags.select) + QStringLiteral("LE.ID_LOTE_ENTRADA"));
    for (const char* linha : {
             "              FROM NORVA_PCP.LOTE_ENTRADA LE,",
             "                   NORVA_VEN.ITEM_PEDIDO_LOTE IPL,",
             "                   NORVA_VEN.ITEM_PEDIDO IP,",
             "                   NORVA_VEN.PEDIDO P,",
             "                   NORVA_FIS.EMPRESA E",
             "             WHERE IPL.ID_LOTE_ENTRADA = LE.ID_LOTE_ENTRADA",
             "               AND IP.ID_ITEM_PEDIDO_LOTE = IPL.ID_ITEM_PEDIDO_LOTE",
             "               AND P.SEQUENCIAL_PEDIDO = IP.SEQUENCIAL_PEDIDO",
             "               AND E.CODIGO_EMPRESA = P.CODIGO_EMPRESA",
             "               AND TO_CHAR(E.SIF) = LE.CODIGO_SIF",
         })
        q->SQL().Add(QString::fromLatin1(linha));
    // Only the row form has the order and product parameters. Each branch also closes the
    // parenthesis of the cursor's SELECT, which is why the key 0 form ends in two.
    if (porLinha) {
        q->SQL().Add("               AND IP.SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO");
        q->SQL().Add("               AND IP.SEQUENCIAL_PRODUTO = :SEQUENCIAL_PRODUTO)");
    } else {
        q->SQL().Add(
            "               AND IP.SEQUENCIAL_PEDIDO IN (SELECT CI.NUMERO FROM NORVA.CLAUSULA_IN CI");
        q->SQL().Add("                                             WHERE CI.CHAVE = 0))");
    }
    q->SQL().Add("  LOOP");
    q->SQL().Add(
        QStringLiteral("    UPDATE ") + marca(tags.update) + QStringLiteral("NORVA_PCP.LOTE_ENTRADA"));
    q->SQL().Add("       SET TIPO_DOCUMENTO = :TIPO_DOCUMENTO,");
    q->SQL().Add("           NUMERO_DOCUMENTO = :NUMERO_DOCUMENTO");
    q->SQL().Add("     WHERE ID_LOTE_ENTRADA = R.ID_LOTE_ENTRADA;");
    q->SQL().Add("  END LOOP;");
    q->SQL().Add("END;");
    return q;
}

} // namespace

void ChamadaCertificado::enviaCarimbos() const
{
    if (m_carimbos.empty())
        return;
    // One block per form and tag, prepared once for all its stamps.
    std::map<std::tuple<bool, QString, QString>, std::unique_ptr<db::Query>> blocos;
    // All blocks are built before the transaction opens, since it takes its database from the
    // first of them. Three row stamps and one print stamp with equal tags make two blocks and four
    // executions.
    for (const Carimbo& c : m_carimbos) {
        auto& bloco = blocos[{ c.porLinha, c.tags.select, c.tags.update }];
        if (!bloco)
            bloco = blocoCarimbo(c.porLinha, c.tags);
    }
    db::Transaction transacao(blocos.begin()->second->database());
    // Stamps run in the order collected, so where two reach the same batch the later type and
    // number remain.
    for (const Carimbo& c : m_carimbos) {
        db::Query& q = *blocos[{ c.porLinha, c.tags.select, c.tags.update }];
        if (c.porLinha) {
            q.ParamByName("SEQUENCIAL_PEDIDO")->SetAsInteger(int(c.sequencialPedido));
            q.ParamByName("SEQUENCIAL_PRODUTO")->SetAsInteger(int(c.sequencialProduto));
        }
        q.ParamByName("TIPO_DOCUMENTO")->SetAsString(c.tipoDocumento);
        q.ParamByName("NUMERO_DOCUMENTO")->SetAsInteger(c.numeroDocumento);
        q.ExecSQL();
    }
    transacao.commit();
}

void VerificaConsignatarioDestino(ICertificadoInspecao& form)
{
    VerificaConsignatarioDestino(form, form.Q_RelatorioFrig());
}

void VerificaConsignatarioDestino(ICertificadoInspecao& form, db::Query& itens)
{
    // Under METODO_C the reference is what was last read, which ProximoItem can fill from its
    // Passagem just before this check; otherwise the reference stays as the form holds it.
    if (BuscaConfiguracao(QStringLiteral("calculo_faturamento")).toString() == QLatin1String("METODO_C")) {
        form.ConsignatarioReferencia = form.ConsignatarioLido;
        form.DestinoReferencia = form.DestinoLido;
    }
    form.ConsignatarioAtual = itens.FieldByName(QStringLiteral("CONSIGNATARIO"))->AsString();
    form.DestinoAtual = itens.FieldByName(QStringLiteral("DESTINO"))->AsString();
    // The current values above are refreshed on every call, but the decision is made once and then
    // kept for the rest of the print.
    if (form.DiversosVerificado)
        return;
    // Both must differ: reference A/X against current B/Y with two orders selected gives true,
    // while B/X, or B/Y with a single order, gives false.
    form.ImprimeDiversos = form.ConsignatarioReferencia != form.ConsignatarioAtual
        && form.DestinoReferencia != form.DestinoAtual && form.QuantidadeSelecionada > 1;
    form.DiversosVerificado = true;
}

QString RetiraQuebrasLinha(const QString& texto)
{
    QString resultado = texto;
    // Replaces one for one, so the length stays the same and a CR LF pair leaves two blanks.
    for (QChar& c : resultado)
        if (c == QLatin1Char('\r') || c == QLatin1Char('\n'))
            c = QLatin1Char(' ');
    return resultado;
}

QString TipoDocumento(const ICertificadoInspecao& form)
{
    return form.AdrockRadioGroup1_ItemIndex() == 0 ? QStringLiteral("G") : QStringLiteral("C");
}

namespace {

// The edibility selection over the invoices of the orders the condition chooses; the first row
// decides, or with `todos` every row must say edible.
bool comestivel(
    const QString& tag, const char* condicao, std::optional<int> pedido = std::nullopt, bool todos = false)
{
    // `pedido` is passed only when the condition names :SEQUENCIAL_PEDIDO. DISTINCT leaves one row
    // per differing value and null counts as 0, so a mixed load can return both a 0 row and a 1
    // row.
    auto q = NovaQuery();
    q->SQL().Add(QStringLiteral("SELECT ") + marca(tag)
        + QStringLiteral("DISTINCT NVL(PROD.COMESTIVEL,0) COMESTIVEL"));
    for (const char* linha : {
             "  FROM NORVA_MAT.NOTA_SAIDA NS,",
             "       NORVA_VEN.ITEM_SAIDA_PRODUTO ISP,",
             "       NORVA_VEN.PRODUTO PROD",
             " WHERE ISP.SEQUENCIAL_NOTA_SAIDA = NS.SEQUENCIAL_NOTA_SAIDA",
             "   AND PROD.SEQUENCIAL_PRODUTO = ISP.SEQUENCIAL_PRODUTO",
             condicao,
         })
        q->SQL().Add(QString::fromLatin1(linha));
    if (pedido)
        q->ParamByName(QStringLiteral("SEQUENCIAL_PEDIDO"))->SetAsInteger(*pedido);
    q->Open();
    if (q->IsEmpty()) {
        ui::MessageDlg(QStringLiteral("Não há produtos para imprimir!"), ui::mtError, ui::mbOK);
        throw ui::Abort();
    }
    if (!todos)
        return q->FieldByName(QStringLiteral("COMESTIVEL"))->AsInteger() == 1;
    // The selection is known to have rows here, so the true after the loop cannot come from an
    // empty one.
    for (q->First(); !q->Eof(); q->Next())
        if (q->FieldByName(QStringLiteral("COMESTIVEL"))->AsInteger() != 1)
            return false;
    return true;
}

} // namespace

bool ComestivelPedidoAtual(ICertificadoInspecao& form, const QString& tag)
{
    // Q_RelatorioFrig must stand on the row whose order is being asked about.
    const int pedido = form.Q_RelatorioFrig().FieldByName(QStringLiteral("SEQUENCIAL_PEDIDO"))->AsInteger();
    return comestivel(tag, "   AND NS.SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO", pedido);
}

bool ComestivelClausulaIn(const QString& tag)
{
    return comestivel(tag,
        "   AND NS.SEQUENCIAL_PEDIDO IN (SELECT CI.NUMERO FROM NORVA.CLAUSULA_IN CI WHERE CI.CHAVE = 0)");
}

bool ComestivelClausulaInTodos(const QString& tag)
{
    return comestivel(tag,
        "   AND NS.SEQUENCIAL_PEDIDO IN (SELECT CI.NUMERO FROM NORVA.CLAUSULA_IN CI WHERE CI.CHAVE = 0)",
        std::nullopt, true);
}
