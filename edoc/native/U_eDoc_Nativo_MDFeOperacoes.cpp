// The in-process MDF-e tab's operations on sent manifests: the stored XML exported, the XML and
// DAMDFE mailed by the MDF-e component to every invoicing address of the manifest's parties, and
// the DAMDFEs of the selection merged into one PDF.

#include <exception>

#include "edoc/native/TextoErro_p.h"
#include "edoc/native/U_eDoc_Nativo.h"
#include "edoc/native/U_eDoc_Nativo_MDFe.h"
#include "edoc/support/GerenciadorEdoc.h"
#include "edoc/support/RetornoSefaz.h"
#include "platform/core/Abort.h"
#include "platform/core/ModuleError.h"
#include "platform/core/ScopeExit.h"
#include "platform/db/Field.h"
#include "platform/sys/Files.h"
#include "platform/sys/Shell.h"
#include "platform/sys/TextFile.h"
#include "platform/ui/Dialogs.h"

namespace {

QString texto(db::Query& q, const char* campo)
{
    return q.FieldByName(QString::fromLatin1(campo))->AsString();
}

[[noreturn]] void recusa(const QString& aviso)
{
    ui::MessageDlg(aviso, ui::mtWarning, ui::mbOK);
    throw ui::Abort();
}

QStringList linhasXML(db::Query& q)
{
    const QString xml = texto(q, "ARQUIVO_MDFE");
    return xml.trimmed().isEmpty() ? QStringList() : xml.split(u'\n');
}

} // namespace

void TAbaMDFeNativo::exportarXmlFacadeMDFe()
{
    aba.exportarXmlFacadeMDFe([this](db::Query& selecao, const QString& pasta) {
        salvarXMLArquivo(texto(selecao, "CHAVE_ACESSO"), pasta, texto(selecao, "ARQUIVO_MDFE"));
    });
}

void TAbaMDFeNativo::salvarXMLArquivo(const QString& nome, const QString& pasta, const QString& xml)
{
    try {
        f.exibirLog(QStringLiteral("Recuperando XML"), ui::clBlack);
        if (RetornoComExcecao(xml))
            throw core::ModuleError(xml);
        // The key names the file: 44 digits or nothing is written.
        sys::writeTextFile(CaminhoArquivoChave(pasta + u'/', nome.trimmed(), QStringLiteral(".xml")), xml);
    } catch (const ui::Abort&) {
        throw;
    } catch (const std::exception& e) {
        f.falhaExportacaoXML(textoErroNativo(e));
    }
}

void TAbaMDFeNativo::reenviarEmailFacadeMDFe()
{
    verificaSelecaoReenviarEmailMDFe(aba.selecionarMDFe(), false);
    if (ui::MessageDlg(
            QStringLiteral("Deseja reenviar o email da MDFe?"), ui::mtConfirmation, ui::mbYes | ui::mbNo)
        != ui::mrYes)
        return;
    f.RichProgresso.Clear();
    f.habilitarBotoes(false, false);
    gerenciaReenvioEmailsMDFe(aba.selecionarMDFe(), false);
}

void TAbaMDFeNativo::verificaSelecaoReenviarEmailMDFe(db::Query& selecao, bool aposAutorizacao)
{
    if (aposAutorizacao)
        return;
    QStringList numeros;
    bool vazia = true;
    for (selecao.First(); !selecao.Eof(); selecao.Next()) {
        vazia = false;
        if (texto(selecao, "SITUACAO_MDFE") != u"A")
            numeros << texto(selecao, "NUMERO_MDFE");
    }
    if (!numeros.isEmpty())
        recusa(QStringLiteral("Para a(s) mdfe(s) ") + numeros.join(u',')
            + QStringLiteral(" selecionada(s) não é permitido envio de email! Somente é permitido enviar "
                             "e-mail de MDFes Autorizadas! "));
    if (vazia)
        recusa(QStringLiteral("Atenção! Selecione uma MDFe para prosseguir! "));
}

void TAbaMDFeNativo::gerenciaReenvioEmailsMDFe(db::Query& selecao, bool aposAutorizacao)
{
    for (selecao.First(); !selecao.Eof(); selecao.Next()) {
        if (aposAutorizacao && texto(selecao, "SITUACAO_MDFE") != u"A")
            continue;
        enviarEmailMDFe(texto(selecao, "CHAVE_ACESSO"),
            selecao.FieldByName(QStringLiteral("ID_MDFE"))->AsFloat(), !aposAutorizacao, linhasXML(selecao),
            selecao.FieldByName(QStringLiteral("CODIGO_EMPRESA"))->AsFloat(), texto(selecao, "NUMERO_MDFE"));
    }
}

void TAbaMDFeNativo::enviarEmailMDFe(const QString& chave, double id_mdfe, bool comLog,
    const QStringList& xml, double codigo_empresa, const QString& numero)
{
    const auto log = [&](const QString& linha, ui::TColor cor) {
        if (comLog)
            f.exibirLog(linha, cor);
    };
    // A mail that did not leave is said in red, also after a send: it must not pass for one that did.
    const auto falha = [&](const QString& endereco, const std::exception& e) {
        f.habilitarBotoes(true, true);
        f.exibirLog(QStringLiteral("Falha no envio do email do MDFe ") + numero
                + (endereco.isEmpty() ? QString() : QStringLiteral(" para ") + endereco)
                + QStringLiteral(": ") + textoErroNativo(e),
            ui::clRed);
    };
    try {
        // The user's private folder, removed with both files once the mails are gone.
        const sys::ScopedFolder pasta(RetornaDiretorioTemp());
        if (pasta.path().isEmpty())
            throw core::ModuleError(QStringLiteral("Não foi possível criar a pasta temporária do usuário."));
        const QString arquivoPdf = CaminhoArquivoChave(pasta.path(), chave.trimmed(), QStringLiteral(".pdf"));
        const QString arquivoXml = CaminhoArquivoChave(pasta.path(), chave.trimmed(), QStringLiteral(".xml"));
        const QString conteudo = xml.join(u'\n');
        sys::writeTextFile(arquivoXml, conteudo);
        fiscal::Extract damdfe;
        damdfe.xml = conteudo;
        damdfe.outputFile = arquivoPdf;
        f.fcMDFe->exportExtract(damdfe);

        log(QStringLiteral("Configurando envio de email..."), ui::clBlack);
        log(QStringLiteral("Carregando parâmetros..."), ui::clBlack);
        Q_MDFeEmail.Close();
        Q_MDFeEmail.ParamByName(QStringLiteral("ID_MDFE"))->SetAsFloat(id_mdfe);
        Q_MDFeEmail.ParamByName(QStringLiteral("CODIGO_EMPRESA"))->SetAsFloat(codigo_empresa);
        Q_MDFeEmail.Open();
        const fiscal::Secret senha = f.senhaEmail(codigo_empresa);
        const auto campo
            = [this](const char* nome) { return Q_MDFeEmail.FieldByName(QString::fromLatin1(nome)); };
        // Every address is tried: one that fails does not keep the others from their mail.
        for (Q_MDFeEmail.First(); !Q_MDFeEmail.Eof(); Q_MDFeEmail.Next()) {
            const QString endereco = campo("EMAIL")->AsString().trimmed();
            try {
                log(QStringLiteral("Enviando email..."), ui::clBlack);
                fiscal::MailMessage m;
                m.server = campo("SERVIDOR_SMTP")->AsString();
                m.port = campo("PORTA_SMTP")->AsInteger();
                m.sender = campo("EMAIL_REMETENTE")->AsString();
                m.user = campo("USUARIO_AUT_SMTP")->AsString();
                m.password = senha.clone();
                m.to = QStringList { endereco };
                m.subject = QStringLiteral("Envio de Manifesto Eletrônico de Documentos Fiscais");
                m.body = QStringLiteral(
                    "Segue em anexo o XML e o PDF do Manifesto Eletrônico de Documentos Fiscais");
                // TLS unless the company's parameters turn it off.
                m.tls = campo("SMTP_SEM_TLS")->AsInteger() == 1 ? fiscal::TlsPolicy::None
                                                                : fiscal::TlsPolicy::Required;
                m.attachments = QStringList { arquivoXml, arquivoPdf };
                f.fcMDFe->sendMail(m);
                log(QStringLiteral("Recuperando retorno..."), ui::clBlack);
                log(QStringLiteral("! MDFe: ") + numero + QStringLiteral(" ! Destinatário :") + endereco,
                    ui::clGreen);
            } catch (const ui::Abort&) {
                throw;
            } catch (const std::exception& e) {
                falha(endereco, e);
            }
        }
    } catch (const ui::Abort&) {
        throw;
    } catch (const std::exception& e) {
        falha(QString(), e);
    }
}

void TAbaMDFeNativo::previewMDFe()
{
    f.habilitarBotoes(false, false);
    const core::ScopeExit reabilita([this] { f.habilitarBotoes(true, false); });
    db::Query& selecao = aba.selecionarMDFe();
    if (selecao.IsEmpty())
        recusa(QStringLiteral("Nenhum Documento Selecionado para ser Impresso!"));
    const QString temp = f.GetNomeDiretorioTemp();
    QStringList naoImpressos;
    QStringList arquivos;
    for (selecao.First(); !selecao.Eof(); selecao.Next()) {
        const QString s = texto(selecao, "SITUACAO_MDFE");
        // A manifest in contingency is previewed whatever its situation.
        if (s != u"E" && s != u"A" && s != u"C"
            && selecao.FieldByName(QStringLiteral("FORMA_EMISSAO"))->AsInteger() == 1) {
            naoImpressos << texto(selecao, "NUMERO_MDFE");
            continue;
        }
        const QString chave = texto(selecao, "CHAVE_ACESSO").trimmed();
        const QString arquivo = CaminhoArquivoChave(temp, chave, QStringLiteral(".pdf"));
        QString xml = texto(selecao, "ARQUIVO_MDFE");
        if (xml.trimmed().isEmpty()) {
            xml = lerXMLMDFe(chave);
            if (!xml.isEmpty())
                setarXMLMDFe(selecao.FieldByName(QStringLiteral("ID_MDFE"))->AsFloat(), { xml });
        }
        fiscal::Extract damdfe;
        damdfe.xml = xml;
        damdfe.outputFile = arquivo;
        f.fcMDFe->exportExtract(damdfe);
        arquivos << arquivo;
    }
    if (arquivos.isEmpty()) {
        TAbaMDFe::avisaNaoImpressosMDFe(naoImpressos, false);
        return;
    }
    sys::openFile(f.juntarPdfs(arquivos, QStringLiteral("MDFe")));
    TAbaMDFe::avisaNaoImpressosMDFe(naoImpressos, true);
}
