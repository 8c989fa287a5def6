// The other operations on sent manifests: the e-mail to each invoicing address of their parties,
// the observations of a manifest in typing, the preview of the DAMDFE and the XML export.

#include "edoc/dialogs/Observacao.h"
#include "edoc/server/U_eDoc.h"
#include "edoc/server/U_eDoc_Comum_p.h"
#include "edoc/server/U_eDoc_MDFe.h"
#include "edoc/server/U_eDoc_MDFe_p.h"
#include "edoc/support/GerenciadorEdoc.h"
#include "platform/core/ScopeExit.h"
#include "platform/db/Database.h"
#include "platform/db/Field.h"
#include "platform/net/Encoding.h"
#include "platform/sys/Shell.h"
#include "platform/sys/TextFile.h"
#include "platform/ui/Dialogs.h"

using namespace mdfe;

namespace {

// The numbers of the manifests, from the selection's current row on, neither authorised nor
// cancelled, and whether there was any row.
struct Recusadas {
    QStringList numeros;
    bool vazia = true;
};
// Reads the query to its end and does not rewind it, so a caller that goes on with the same
// selection has to call First() again. Rows in situations A, D and C numbered 10, 11 and 12 give
// numeros = {11} and vazia = false.
Recusadas naoAutorizadasNemCanceladas(db::Query& query)
{
    Recusadas r;
    for (; !query.Eof(); query.Next()) {
        r.vazia = false;
        const QString s = texto(query, "SITUACAO_MDFE");
        if (s != u"A" && s != u"C")
            r.numeros << texto(query, "NUMERO_MDFE");
    }
    return r;
}

QString linhasEmailMDFe(const QString& destinatario, const QString& chave)
{
    return comum::linhasEmail(destinatario, chave,
        QStringLiteral("Envio de Manifesto Eletrônico de Documentos Fiscais"),
        QStringLiteral("Segue em anexo o XML e o PDF do Manifesto Eletrônico de Documentos Fiscais"));
}

// The manager renders an authorised, cancelled or closed manifest and any one issued in contingency.
bool imprimivel(db::Query& q)
{
    // In contingency the form of issue differs from 1 and lets any situation through: a manifest
    // in P with form 1 is refused, the same one with form 2 is accepted.
    const QString s = texto(q, "SITUACAO_MDFE");
    return s == u"E" || s == u"A" || s == u"C"
        || q.FieldByName(QStringLiteral("FORMA_EMISSAO"))->AsInteger() != 1;
}

} // namespace

// Tells the caller whether a warning was shown; false means nothing was left out and something was
// printed, so the caller may run its own success step. With 10 and 11 left out and another
// printed, the text lists "10, 11" and gains the sentence about the others. With nothing printed
// the list stands alone.
bool TAbaMDFe::avisaNaoImpressosMDFe(const QStringList& naoImpressos, bool algumImpresso)
{
    const QString aviso = QStringLiteral("Os Documentos ") + naoImpressos.join(QStringLiteral(", "))
        + QStringLiteral(" não serão impressos pois não se encontram Autorizados, Cancelados ou Denegados!");
    if (!algumImpresso)
        ui::MessageDlg(aviso, ui::mtWarning, ui::mbOK);
    else if (!naoImpressos.isEmpty())
        ui::MessageDlg(aviso + QStringLiteral("\nOS outros Documentos Selecionados foram impressos!"),
            ui::mtWarning, ui::mbOK);
    else
        return false;
    return true;
}

void TAbaMDFe::reenviarEmailFacadeMDFe()
{
    // The check comes before the question: recusa throws ui::Abort, so a refused selection never
    // reaches the confirmation.
    verificaSelecaoReenviarEmailMDFe(selecionarMDFe());
    if (ui::MessageDlg(
            QStringLiteral("Deseja reenviar o email da MDFe?"), ui::mtConfirmation, ui::mbYes | ui::mbNo)
        != ui::mrYes)
        return;
    f.RichProgresso.Clear();
    f.habilitarBotoes(false, false);
    gerenciaReenvioEmailsMDFe(selecionarMDFe());
}

void TAbaMDFe::verificaSelecaoReenviarEmailMDFe(db::Query& query)
{
    const Recusadas r = naoAutorizadasNemCanceladas(query);
    if (!r.numeros.isEmpty())
        recusa(QStringLiteral("Para a(s) mdfe(s) ") + r.numeros.join(u',')
            + QStringLiteral(
                " selecionada(s) não é permitido envio de email! Somente é permitido enviar e-mail de "
                "MDFes Autorizadas ou Canceladas! "));
    if (r.vazia)
        recusa(selecioneMDFe());
}

void TAbaMDFe::gerenciaReenvioEmailsMDFe(db::Query& query)
{
    // enviarEmailMDFe logs its own failures, so one manifest that fails does not keep the next
    // ones from being sent; a ui::Abort does end the loop.
    for (query.First(); !query.Eof(); query.Next())
        enviarEmailMDFe(texto(query, "CHAVE_ACESSO"), query.FieldByName(QStringLiteral("ID_MDFE"))->AsFloat(),
            texto(query, "NUMERO_MDFE"));
}

// One request goes out for each address row that Q_MDFeEmail returns for the manifest, and each
// good reply is logged with its address. The first failure ends the remaining addresses of this
// manifest, enables the buttons, and is logged rather than passed on. With no address row nothing
// is sent.
void TAbaMDFe::enviarEmailMDFe(const QString& chave, double id_mdfe, const QString& numero)
{
    try {
        logPreto(QStringLiteral("Configurando envio de email..."));
        logPreto(QStringLiteral("Carregando parâmetros..."));
        Q_MDFeEmail.Close();
        Q_MDFeEmail.ParamByName(QStringLiteral("ID_MDFE"))->SetAsFloat(id_mdfe);
        Q_MDFeEmail.Open();
        const QString chaveNota = TF_eDoc::chaveRequisicao(chave);
        for (Q_MDFeEmail.First(); !Q_MDFeEmail.Eof(); Q_MDFeEmail.Next()) {
            const QString endereco = texto(Q_MDFeEmail, "EMAIL").trimmed();
            logPreto(QStringLiteral("Enviando email..."));
            // The composed lines are encoded as one piece, so separators or accents inside the
            // subject, the text or the address cannot split the body.
            const QString retorno = postaManager(caminho("email"),
                { QString::fromLatin1(net::urlEncoded(linhasEmailMDFe(endereco, chaveNota))) });
            logPreto(QStringLiteral("Recuperando retorno..."));
            // Has to precede the green line: an error reply throws here and is shown in red by the
            // handler below.
            f.validaException(retorno);
            // The copy is needed because remove() edits the string in place and retorno is const.
            // A reply "OK,Enviado" for manifest 15 is shown as "Enviado! MDFe: 15 ! Destinatário
            // :" and the address.
            f.exibirLog(QString(retorno).remove(QStringLiteral("OK,")) + QStringLiteral("! MDFe: ") + numero
                    + QStringLiteral(" ! Destinatário :") + endereco,
                ui::clGreen);
        }
    } catch (const ui::Abort&) {
        throw;
    } catch (const std::exception& e) {
        f.habilitarBotoes(true, true);
        f.exibirLog(TConexaoManager::textoErro(e), ui::clRed);
    }
}

// Walks the whole selection and refuses it unless every row is in D: with D, D and A, linhas is 3
// and foraDeDigitacao is 1. The cursor ends past the last row.
void TAbaMDFe::verificaSelecaoObservacaoMDFe(db::Query& selecao)
{
    int linhas = 0;
    int foraDeDigitacao = 0;
    for (selecao.First(); !selecao.Eof(); selecao.Next()) {
        ++linhas;
        foraDeDigitacao += texto(selecao, "SITUACAO_MDFE") != u"D" ? 1 : 0;
    }
    if (linhas == 0)
        recusa(QStringLiteral("Selecione um mdfe para prosseguir!"));
    if (foraDeDigitacao > 0)
        recusa(QStringLiteral("Somente é permitido alterar observações de MDFe em digitaçao!"));
}

void TAbaMDFe::btnObservacaoMDFeClick(ui::Component*)
{
    verificaSelecaoObservacaoMDFe(selecionarMDFe());
    // Fetched again and rewound, since the check left the cursor at the end; the fields read below
    // come from the first row.
    db::Query& selecao = selecionarMDFe();
    selecao.First();
    f.Q_Observacoes.Close();
    // Q_Observacoes serves several kinds of document through one id parameter each. The three
    // others are set to null so that a value left by an earlier use does not bring in another
    // document's row.
    for (const char* outro : { "ID_NOTA_FISCAL", "ID_NOTA_SAIDA", "ID_CTE" })
        f.Q_Observacoes.ParamByName(QString::fromLatin1(outro))->Clear();
    f.Q_Observacoes.ParamByName(QStringLiteral("ID_MDFE"))
        ->SetAsFloat(selecao.FieldByName(QStringLiteral("ID_MDFE"))->AsFloat());
    f.Q_Observacoes.Open();
    // The dialog saves by the row's kind: "mdf" writes the manifest's complementary information,
    // for the manifests of this tab's selection.
    TF_eDocObservacao dialogo(&f);
    dialogo.prc_set_situacaoDocumento(texto(selecao, "SITUACAO_MDFE"));
    dialogo.prc_set_tipoObservacao(f.Q_Observacoes.FieldByName(QStringLiteral("TIPO"))->AsString());
    dialogo.prc_set_database(db::Database::byName(QString::fromLatin1(kDataBase)));
    dialogo.prc_set_dsObservacoes(&f.DS_Observacoes);
    dialogo.prc_set_telaEdoc(&f);
    dialogo.ShowModal();
}

void TAbaMDFe::previewMDFe()
{
    f.habilitarBotoes(false, false);
    // Runs on every way out, including the ui::Abort of an empty selection and a failed download,
    // so the buttons do not stay disabled.
    const core::ScopeExit reabilita([this] { f.habilitarBotoes(true, false); });
    db::Query& selecao = selecionarMDFe();
    if (selecao.IsEmpty())
        recusa(QStringLiteral("Nenhum Documento Selecionado para ser Impresso!"));
    const QString temp = f.GetNomeDiretorioTemp();
    QStringList naoImpressos;
    QStringList arquivos;
    for (selecao.First(); !selecao.Eof(); selecao.Next()) {
        // A manifest in contingency is previewed whatever its situation.
        if (!imprimivel(selecao)) {
            naoImpressos << texto(selecao, "NUMERO_MDFE");
            continue;
        }
        const QString chave = TF_eDoc::chaveRequisicao(texto(selecao, "CHAVE_ACESSO"));
        const QString arquivo = CaminhoArquivoChave(temp, chave, QStringLiteral(".pdf"));
        f.buscarPdfDocumento(
            caminho("imprime"), QStringLiteral("ChaveNota=") + chave + QStringLiteral("&Url=1"), arquivo);
        arquivos << arquivo;
    }
    if (!avisaNaoImpressosMDFe(naoImpressos, !arquivos.isEmpty()))
        sys::openFile(f.juntarPdfs(arquivos, QStringLiteral("MDFe")));
}

void TAbaMDFe::imprimeMDFe()
{
    f.habilitarBotoes(false, false);
    const core::ScopeExit reabilita([this] { f.habilitarBotoes(true, false); });
    db::Query& selecao = selecionarMDFe();
    if (selecao.IsEmpty())
        recusa(QStringLiteral("Nenhum Documento Selecionado para ser Impresso!"));
    QStringList naoImpressos;
    bool impressos = false;
    for (selecao.First(); !selecao.Eof(); selecao.Next()) {
        if (!imprimivel(selecao)) {
            naoImpressos << texto(selecao, "NUMERO_MDFE");
            continue;
        }
        const QString retorno = consultaManager(caminho("imprime"),
            QStringLiteral("ChaveNota=") + TF_eDoc::chaveRequisicao(texto(selecao, "CHAVE_ACESSO"))
                + QStringLiteral("&Impressora=")
                + QString::fromLatin1(net::urlEncoded(f.buscarImpressoraManager()))
                + QStringLiteral("&ModoImpressao=Impressora&quantidade=1&Url=0"));
        // Nothing here catches an error reply: it leaves the loop, the later manifests are not
        // sent, and those already sent stay printed.
        f.validaException(retorno);
        impressos = true;
    }
    if (!avisaNaoImpressosMDFe(naoImpressos, impressos))
        ui::MessageDlg(
            QStringLiteral("Documentos impressos na impressora padrão!"), ui::mtInformation, ui::mbOK);
}

// exporta, when given, takes the place of exportarXMLMDFe for each row and receives the query
// itself, so it must leave the cursor where it is. An empty function selects the export from the
// manager.
void TAbaMDFe::exportarXmlFacadeMDFe(const std::function<void(db::Query&, const QString&)>& exporta)
{
    verificaSelecaoExportaXMLMDFe(selecionarMDFe());
    if (ui::MessageDlg(
            QStringLiteral("Deseja realmente Exportar o XML?"), ui::mtConfirmation, ui::mbYes | ui::mbNo)
        != ui::mrYes)
        return;
    f.habilitarBotoes(false, false);
    const QString pasta = ui::SelectDirectory(QStringLiteral("Selecione a pasta"));
    if (pasta.isEmpty())
        return;
    f.RichProgresso.Clear();
    db::Query& selecao = selecionarMDFe();
    for (selecao.First(); !selecao.Eof(); selecao.Next())
        if (exporta)
            exporta(selecao, pasta);
        else
            exportarXMLMDFe(texto(selecao, "CHAVE_ACESSO"), pasta);
    // Reached only when no row threw; exportarXMLMDFe passes its failures on, so the success line
    // does not follow a failed export.
    f.exibirLog(QString(), ui::clGreen);
    f.exibirLog(QStringLiteral("Xml gerado com Sucesso no caminho: ") + pasta, ui::clGreen);
}

void TAbaMDFe::verificaSelecaoExportaXMLMDFe(db::Query& query)
{
    const Recusadas r = naoAutorizadasNemCanceladas(query);
    if (!r.numeros.isEmpty())
        recusa(QStringLiteral("O(s) MDFe(s) ") + r.numeros.join(u',')
            + QStringLiteral(
                " selecionado(s) não podem ser exportados! Somente é permitido exportar XML de MDFes "
                "Autorizados ou Cancelados! "));
    if (r.vazia)
        recusa(selecioneMDFe());
}

// Fetches one XML and writes it in pasta. A failure is shown in a dialog, enables the buttons and
// is thrown again as a ModuleError, which stops the loop in exportarXmlFacadeMDFe; files written
// for earlier rows remain.
void TAbaMDFe::exportarXMLMDFe(const QString& chave, const QString& pasta)
{
    try {
        logPreto(QStringLiteral("Recuperando XML"));
        // The key names the file and goes into the request: 44 digits or nothing is written.
        const QString arquivo = CaminhoArquivoChave(pasta + u'/', chave.trimmed(), QStringLiteral(".xml"));
        const QString xml
            = consultaManager(caminho("xml"), QStringLiteral("ChaveNota=") + TF_eDoc::chaveRequisicao(chave));
        // Before the write, so an error reply does not end up saved as the manifest's XML.
        f.validaException(xml);
        sys::writeTextFile(arquivo, xml);
    } catch (const ui::Abort&) {
        throw;
    } catch (const std::exception& e) {
        const QString t = QStringLiteral("Problemas ao exportar XML!\n") + TConexaoManager::textoErro(e);
        ui::MessageDlg(t, ui::mtError, ui::mbOK);
        f.habilitarBotoes(true, true);
        throw core::ModuleError(t);
    }
}
