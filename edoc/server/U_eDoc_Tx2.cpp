// The NF-e's TX2 as the manager form builds it: the builder gets the environment the status panel
// shows (else the manager's), the user's printer and the form's log.

#include "edoc/server/Tx2NFe.h"
#include "edoc/server/U_eDoc.h"
#include "frame/U_NORVA.h"
#include "platform/core/ModuleError.h"
#include "platform/db/Database.h"
#include "platform/db/Field.h"
#include "platform/db/Transaction.h"

// Fills one `ambiente` with values read now from the form and callbacks the builder can call back
// into it, then hands it over to build `nfe`. The callbacks capture `this`, so the form must
// outlive their use.
void TF_eDoc::gerarTX2NFe(TNFe& nfe)
{
    tx2::AmbienteTX2NFe ambiente;
    ambiente.ambientePainel = lblAmbiente.Caption();
    // Kept as a callback so that the manager is queried only if the builder asks for it.
    ambiente.ambienteManager = [this] { return ambienteSemPainelTX2(); };
    ambiente.impressora = impressoraEdoc();
    ambiente.empresaParametros = empresaDocumento();
    ambiente.faturamentoPorCaixa = tx2::faturamentoPorCaixa();
    ambiente.logErro = [this](const QString& texto) {
        // The empty text puts a blank red line ahead of the error.
        exibirLog(QString(), ui::clRed);
        exibirLog(texto, ui::clRed);
    };
    ambiente.setarSituacaoNFeDigitacao = [this](double id) { setarSituacaoNFeDigitacao(id); };
    ambiente.validarNota = [this](const db::Dataset& cabecalho, double id) {
        const auto texto = [&cabecalho](const char* campo) {
            // A column absent from the header reads as empty text instead of failing.
            const db::Field* f = cabecalho.FindField(QString::fromLatin1(campo));
            return f ? f->AsString() : QString();
        };
        validarCategoriaNotaEntrada(texto("tpNF_B11"), id);
        // An empty series skips the check, as `toInt` would turn it into 0; "890" is checked as
        // 890.
        if (const QString serie = texto("serie_B07"); !serie.isEmpty())
            validarSeriePessoaFisica(serie.toInt(), texto("AUX_TIPO_PESSOA") == u"F");
    };
    ambiente.adicionarEmailTX2NFe = [this](TNFe& nfe) { adicionarEmailTX2NFe(nfe); };
    ambiente.varianteNativa = textoNFeNativo();
    // The move gives `ambiente` away, so its fields must all be set before this line.
    tx2::GeradorTX2NFe(std::move(ambiente)).gerarTX2NFe(nfe);
}

QString TF_eDoc::ambienteSemPainelTX2()
{
    return ValidarStatusNFeParametros(manager.consulta(QStringLiteral("/ManagerAPIWeb/nfce/status")))
        .Ambiente;
}

void TF_eDoc::setarSituacaoNFeDigitacao(double id_nota_fiscal)
{
    try {
        // Declared inside the `try`, so the transaction is already destroyed when the handler
        // runs; a failing `ExecSQL` skips the commit.
        db::Transaction transacao(db::Database::byName(QString::fromLatin1(kDataBase)));
        auto q = NovaQuery({ "UPDATE /*PRG #2170*/ NORVA_NFE.NOTA_FISCAL", "   SET SITUACAO = 'D'",
                               " WHERE ID_NOTA_FISCAL = :ID_NOTA_FISCAL" },
            { { "ID_NOTA_FISCAL", id_nota_fiscal } });
        q->ExecSQL();
        transacao.commit();
    } catch (const std::exception& e) {
        throw core::ModuleError(
            QStringLiteral("Problemas ao setar a NFe em digitação\r") + QString::fromUtf8(e.what()));
    }
}
