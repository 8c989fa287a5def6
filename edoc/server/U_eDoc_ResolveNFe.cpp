// The NF-e resolve over the manager: notes left in processing are consulted by key, resolved at
// the manager while it still holds them unfinished, and their outcome applied as a send's.

#include <exception>

#include "edoc/server/ModosEmissao.h"
#include "edoc/server/U_eDoc.h"
#include "platform/core/Abort.h"
#include "platform/core/ModuleError.h"
#include "platform/db/Field.h"
#include "platform/net/Encoding.h"
#include "platform/net/Error.h"
#include "platform/ui/Dialogs.h"

namespace {

// The manager's own refusal of the document (an EXCEPTION reply), as against a transport failure.
struct RecusaManager : core::ModuleError {
    using core::ModuleError::ModuleError;
};

} // namespace

void TF_eDoc::btnResolveClick(ui::Component*)
{
    executaOperacao(QStringLiteral("Evento de Resolver"), [this] { resolverFacade(); });
}

void TF_eDoc::resolverFacade()
{
    // MDF-e, then the CT-e (also on the trip tab), then NFS-e, else the NF-e; the other kinds'
    // resolves come with their operations.
    if (verificarAbaMDFeAtiva()) {
        resolverSelecaoMDFe(abaMDFe.selecionarMDFe());
        return;
    }
    if (verificarAbaCTeAtiva()) {
        gerenciaResolveCTe(*selecionarCTe());
        return;
    }
    if (verificarAbaNFSeAtiva()) {
        resolverNFSe(*selecionarNFSe());
        return;
    }
    resolverNFeFacade(*selecionarNFe());
}

void TF_eDoc::resolverNFeFacade(db::Query& Q_Notas)
{
    RichProgresso.Clear();
    const int modo = retornaFormaEmissaoNFe().codigo;
    if (modo != 1 && modo != 3) {
        ui::MessageDlg(QStringLiteral("Atenção! Somente é possível utilizar o Resolve no modo Normal!"),
            ui::mtWarning, ui::mbOK);
        return;
    }
    if (!verificaSelecaoEnvio(QStringLiteral("R")))
        return;
    try {
        for (Q_Notas.First(); !Q_Notas.Eof(); Q_Notas.Next()) {
            const int id = Q_Notas.FieldByName(QStringLiteral("ID_NOTA_FISCAL"))->AsInteger();
            const QString chave = Q_Notas.FieldByName(QStringLiteral("CHAVE_ACESSO"))->AsString();
            if (chave.isEmpty()) {
                exibirLog(QStringLiteral("Resolvendo NFe..."), ui::clBlack);
                setarSituacaoNFeDigitacao(id);
                exibirLog(QStringLiteral("NFe Resolvida!!"), ui::clBlack);
            } else {
                TRetornoManager r;
                resolverNFe(id, chave, r);
            }
            exibirLog(QString(), ui::clBlack);
        }
        concluirResolucao(Q_Notas);
    } catch (const ui::Abort&) {
        throw;
    } catch (const std::exception& e) {
        remarcarSelecao(Q_Notas);
        exibirLog(TConexaoManager::textoErro(e), ui::clRed);
    }
}

// After the selected notes were resolved: the selection marked again and what follows an
// authorisation (the billing and its slips, the card capture, a cancelled note's billing undone).
void TF_eDoc::concluirResolucao(db::Query& Q_Notas)
{
    remarcarSelecao(Q_Notas);
    enviarFaturamentoSupplierPay();
    solicitarBoletosSupplierPay();
    capturarPagamentoCartao();
    for (Q_Notas.First(); !Q_Notas.Eof(); Q_Notas.Next())
        cancelarFaturamentoSupplierPay(Q_Notas.FieldByName(QStringLiteral("ID_NOTA_FISCAL"))->AsFloat());
}

void TF_eDoc::resolverNFe(int id_nota_fiscal, const QString& chave, TRetornoManager& result)
{
    try {
        exibirLog(QStringLiteral("Consultando NFe ..."), ui::clBlack);
        TRetornoManager r;
        consultarNFePorChave(chave, r, id_nota_fiscal);
        const QString s = modos::Maiusculas(r.situacao);
        if (s == u"P" || s.isEmpty() || s == u"REGISTRADA" || s == u"ENVIADA" || s == u"RECEBIDA") {
            exibirLog(QStringLiteral("Setando parâmetros ..."), ui::clBlack);
            exibirLog(QStringLiteral("Resolvendo NFe..."), ui::clBlack);
            try {
                const QString retorno = manager.posta(QStringLiteral("/ManagerAPIWeb/nfe/resolve"),
                    { QStringLiteral("chaveNota=")
                        + QString::fromLatin1(net::urlEncoded(chaveRequisicao(chave))) });
                if (validaExceptionSemRetornarExcecao(retorno))
                    try {
                        validaException(retorno);
                    } catch (const core::ModuleError& e) {
                        throw RecusaManager(e.text());
                    }
            } catch (const RecusaManager& e) {
                // Only the manager's refusal of this document sends it back into typing; an unknown
                // document or an expired certificate is not discarded nor its mode reset.
                const bool desconhecido = e.text().contains(QLatin1String("EfcManNFeHandleNotFoundException"))
                    || modos::Maiusculas(e.text()).contains(QLatin1String("CERTIFICADO VENCIDO"));
                if (!desconhecido) {
                    descartarNFe(chave, id_nota_fiscal);
                    setarFormaEmissaoNFe(id_nota_fiscal, 1, QString());
                }
                setarSituacaoNFeDigitacao(id_nota_fiscal);
                throw;
            }
            // A transport failure (time-out, refused connection, an HTTP status) leaves the note
            // in processing for the next resolve: the authority may have authorised it.
            tratarRetornoContingencia(id_nota_fiscal, chave, r, true, QString(), QString());
        }
        exibirLog(QStringLiteral("Processando retorno..."), ui::clBlack);
        aplicarSituacaoNFe(r, true);
        exibirLogRetornoNFe(r, QStringLiteral("NFe"));
        result = r;
    } catch (const ui::Abort&) {
        throw;
    } catch (const std::exception& e) {
        exibirLog(TConexaoManager::textoErro(e), ui::clRed);
    }
}

void TF_eDoc::enviarFaturamentoSupplierPay()
{
    integracoes.enviarFaturamentoSupplierPay();
}

void TF_eDoc::solicitarBoletosSupplierPay()
{
    integracoes.solicitarBoletosSupplierPay();
}

void TF_eDoc::capturarPagamentoCartao()
{
    integracoes.capturarPagamentoCartao();
}

void TF_eDoc::cancelarFaturamentoSupplierPay(double id_nota_fiscal)
{
    integracoes.cancelarFaturamentoSupplierPay(id_nota_fiscal);
}
