/*
 * Carries out the steps of a correction letter through an in-process fiscal component, fcNFe,
 * which FormShow creates and the other steps use unchecked, so the form must have been shown
 * first. Replies are checked for an exception, then parsed, and their status codes turned into the
 * words the form compares. The XML stored with the selected letter is the source of the preview,
 * the print and the mail's attachments. A mail takes three steps that share a temporary folder:
 * preparaEmail writes the files, enviaEmail attaches them and encerraEmail drops them.
 */
#include "sales/cce/U_CartaCorrecaoEletronicaComponente.h"

#include "edoc/support/ComponentesEdoc.h"
#include "edoc/support/GerenciadorEdoc.h"
#include "edoc/support/RetornoSefaz.h"
#include "platform/core/ModuleError.h"
#include "platform/db/Field.h"
#include "platform/fiscal/Replies.h"
#include "platform/sys/Files.h"
#include "platform/sys/Shell.h"
#include "platform/sys/TextFile.h"
#include "platform/ui/Graphics.h"
#include "sales/cce/TextoCCe.h"

TF_CartaCorrecaoEletronicaComponente::TF_CartaCorrecaoEletronicaComponente(ui::Component* AOwner)
    : TF_CartaCorrecaoEletronicaBase(AOwner, QStringLiteral("TF_CartaCorrecaoEletronicaComponente"), true)
{
    SetName(QStringLiteral("F_CartaCorrecaoEletronicaComponente"));
    // A company without a parameters row has no sender: it yields no recipient. The mail password
    // is not selected here; it is read when the mail goes out.
    for (const char* linha :
        { "SELECT /*PRG# 8994*/ EE.EMAIL, P.SERVIDOR_SMTP, P.EMAIL_REMETENTE, P.PORTA_SMTP,",
            "       P.USUARIO_AUT_SMTP", "  FROM NORVA_VEN.ENTIDADE_EMAIL EE, NORVA_NFE.PARAMETROS P",
            " WHERE EE.ID_ENTIDADE = :id_entidade", "   AND EE.TIPO_MAIL = 'FA'",
            "   AND P.CODIGO_EMPRESA = :codigo_empresa" })
        Q_DadosEmail.SQL().Add(QString::fromUtf8(linha));
    // Both controls lead to this class's handler, so a new letter started from either one also
    // rereads Q_NFe.
    B_Novo.OnClick = ui::bind(this, &TF_CartaCorrecaoEletronicaComponente::B_NovoClick);
    Novo1.OnClick = ui::bind(this, &TF_CartaCorrecaoEletronicaComponente::B_NovoClick);
    DoCreate();
}

TF_CartaCorrecaoEletronicaComponente::~TF_CartaCorrecaoEletronicaComponente()
{
    FormDestroy(this);
}

void TF_CartaCorrecaoEletronicaComponente::FormShow(ui::Component* Sender)
{
    TF_CartaCorrecaoEletronicaBase::FormShow(Sender);
    // Comes after the base's own show, and replaces the component of an earlier show, so the
    // company is the current invoice's.
    fcNFe = CriaComponenteNFe(Q_NFe.FieldByName(QStringLiteral("CODIGO_EMPRESA"))->AsInteger());
}

void TF_CartaCorrecaoEletronicaComponente::B_NovoClick(ui::Component* Sender)
{
    TF_CartaCorrecaoEletronicaBase::B_NovoClick(Sender);
    // XML_CCE then holds the newest letter.
    Q_NFe.Close();
    Q_NFe.Open();
}

// Encoding to Windows-1252 gives back the bytes the component produced, and decoding them as UTF-8
// restores the accents: "Ã§" is the bytes C3 A7, which read as "ç".
void TF_CartaCorrecaoEletronicaComponente::validaException(const QString& retorno) const
{
    if (!RetornoComExcecao(retorno))
        return;
    // The component hands UTF-8 text over as single-byte characters.
    throw core::ModuleError(
        sys::decodeText(sys::encodeText(retorno, sys::TextEncoding::Windows1252), sys::TextEncoding::Utf8));
}

void TF_CartaCorrecaoEletronicaComponente::consultarSituacaoNFe()
{
    const QString retorno
        = fcNFe->querySituation(Q_NFe.FieldByName(QStringLiteral("CHAVE_ACESSO"))->AsString());
    // Stands outside the try, so a failure reported by the component keeps its own text without
    // the prefix added below.
    validaException(retorno);
    TRetornoManager lido;
    QString letra;
    try {
        lido = LeRetornoConsultaSituacao(retorno);
        bool numero = false;
        const int cStat = lido.situacao.toInt(&numero);
        // Without this test a situation that is no number would go on as code 0, since toInt
        // returns 0 on failure.
        if (!numero)
            throw core::ModuleError(
                QStringLiteral("A resposta da SEFAZ não traz o código de situação da NFe."));
        letra = ConverteCStatSituacao(cStat);
    } catch (const std::exception& e) {
        const auto* m = dynamic_cast<const core::ModuleError*>(&e);
        throw core::ModuleError(
            QStringLiteral("Atenção! O Manager eDoc encontrou problemas com este documento! Verifique! ")
            + u'\r' + (m ? m->text() : QString::fromUtf8(e.what())));
    }
    // Assigned only once parsing and conversion have succeeded; a failed query leaves the former
    // motive and situation.
    m_motivoNFe = lido.descricaoSituacao;
    m_situacaoNFe = descricaoSituacao(letra);
    exibirLog(m_motivoNFe, ui::clBlack);
}

void TF_CartaCorrecaoEletronicaComponente::enviarEvento(const fiscal::CorrectionLetter& carta)
{
    const QString retorno = fcNFe->sendCorrectionLetter(carta);
    validaException(retorno);
    const TRetornoManager lido = LeRetornoEvento(retorno);
    m_retorno.cStat = lido.situacao;
    m_retorno.motivo = lido.descricaoRetorno;
    // The code passes through two conversions: 135 becomes "A", whose description is compared with
    // "Autorizada". Text that is no number converts to 0 and so to "P".
    m_retorno.situacao = descricaoSituacao(cce::ConverteCStatCartaCorrecao(lido.situacao.toInt()));
    if (m_retorno.situacao == situacaoAutorizada()) {
        m_retorno.protocolo = lido.protocolo;
        exibirLog(lido.descricaoRetorno, ui::clGreen);
    } else {
        // Replaces the description with the raw status code; the protocol is not set on this path.
        m_retorno.situacao = lido.situacao;
        exibirLog(lido.descricaoRetorno, ui::clRed);
    }
    // By now the event has been sent and its result stored, so an unusable key only means that no
    // XML is read, not an error.
    if (!fiscal::replies::isValidAccessKey(carta.key))
        return;
    // The names are joined without a separator, so the folder has to end with one. If the file is
    // not there, m_retorno.xml stays as it was.
    const QString arquivo = fcNFe->xmlOutputFolder() + carta.key + QStringLiteral("-cce.xml");
    if (sys::fileExists(arquivo))
        m_retorno.xml = sys::readTextFile(arquivo);
}

QString TF_CartaCorrecaoEletronicaComponente::chaveSelecionada() const
{
    // Every letter of the list is of the invoice of Q_NFe, whose key names the files.
    const QString chave = Q_NFe.FieldByName(QStringLiteral("CHAVE_ACESSO"))->AsString();
    // The key names the letter's files: nothing but a whole access key may do so.
    if (!fiscal::replies::isValidAccessKey(chave))
        throw core::ModuleError(QStringLiteral("Chave de acesso inválida: ") + chave);
    return chave;
}

// Comes from the list's selected row, while the file name comes from Q_NFe: two letters of one
// invoice differ in XML but share the name.
QString TF_CartaCorrecaoEletronicaComponente::xmlSelecionado() const
{
    return MainTable.FieldByName(QStringLiteral("XML"))->AsString();
}

// Must run before enviaEmail, which attaches the two paths set here. The key is checked before the
// folder is made, and the PDF is produced from the same XML that is written beside it, so both
// attachments show the same letter.
void TF_CartaCorrecaoEletronicaComponente::preparaEmail()
{
    const QString chave = chaveSelecionada();
    m_pastaEmail = std::make_unique<sys::ScopedFolder>(RetornaDiretorioTemp());
    if (m_pastaEmail->path().isEmpty())
        throw core::ModuleError(QStringLiteral("Não foi possível criar a pasta temporária do usuário."));
    m_pdfEmail = m_pastaEmail->path() + chave + QStringLiteral(".pdf");
    m_xmlEmail = m_pastaEmail->path() + chave + QStringLiteral(".xml");
    const QString xml = xmlSelecionado();
    sys::writeTextFile(m_xmlEmail, xml);
    fcNFe->exportCorrectionLetter(xml, m_pdfEmail);
}

// The paths are cleared along with the folder, so they never point into one already released. Call
// it only after the last mail, as each mail attaches the same two files.
void TF_CartaCorrecaoEletronicaComponente::encerraEmail()
{
    m_pastaEmail.reset();
    m_pdfEmail.clear();
    m_xmlEmail.clear();
}

void TF_CartaCorrecaoEletronicaComponente::enviaEmail()
{
    fiscal::MailMessage mensagem;
    mensagem.server = Q_DadosEmail.FieldByName(QStringLiteral("SERVIDOR_SMTP"))->AsString();
    mensagem.port = Q_DadosEmail.FieldByName(QStringLiteral("PORTA_SMTP"))->AsInteger();
    mensagem.authenticate = true;
    // In milliseconds, so 60 seconds.
    mensagem.timeoutMs = 60000;
    mensagem.attempts = 2;
    mensagem.tls = fiscal::TlsPolicy::Required;
    mensagem.sender = Q_DadosEmail.FieldByName(QStringLiteral("EMAIL_REMETENTE"))->AsString();
    mensagem.user = Q_DadosEmail.FieldByName(QStringLiteral("USUARIO_AUT_SMTP"))->AsString();
    {
        // The password is read for this mail alone and kept as a secret from then on.
        auto senha = NovaQuery({ "SELECT /*PRG# 8994*/ P.SENHA_EMAIL", "  FROM NORVA_NFE.PARAMETROS P",
                                   " WHERE P.CODIGO_EMPRESA = :codigo_empresa" },
            { { "codigo_empresa", Q_NFe.FieldByName(QStringLiteral("CODIGO_EMPRESA"))->AsInteger() } });
        senha->Open();
        // Without a row the password stays as the message was constructed, and the send is still
        // attempted.
        if (!senha->IsEmpty())
            mensagem.password = fiscal::Secret(senha->FieldByName(QStringLiteral("SENHA_EMAIL"))->AsString());
        senha->Close();
    }
    mensagem.to = QStringList { Q_DadosEmail.FieldByName(QStringLiteral("EMAIL"))->AsString() };
    mensagem.subject = QStringLiteral("Envio de Nota Fiscal Eletrônica");
    mensagem.body = QStringLiteral("Segue em anexo o XML da Carta de Correção Eletrônica");
    mensagem.attachments = QStringList { m_pdfEmail, m_xmlEmail };
    fcNFe->sendMail(mensagem);
}

void TF_CartaCorrecaoEletronicaComponente::B_FiltroClick(ui::Component*)
{
    if (!linhaComCarta())
        return;
    // Checked before the folder is replaced: an invalid key throws while the previous preview's
    // folder is still in place.
    const QString chave = chaveSelecionada();
    // The viewer reads the file after this returns: the folder stays while the form lives.
    m_pastaPreview = std::make_unique<sys::ScopedFolder>(RetornaDiretorioTemp());
    if (m_pastaPreview->path().isEmpty())
        throw core::ModuleError(QStringLiteral("Não foi possível criar a pasta temporária do usuário."));
    const QString pdf = m_pastaPreview->path() + chave + QStringLiteral(".pdf");
    fcNFe->exportCorrectionLetter(xmlSelecionado(), pdf);
    // Opened with the program the desktop associates with PDF files.
    sys::openFile(pdf);
}

// Prints straight from the stored XML. No access key is checked because no file is named here.
void TF_CartaCorrecaoEletronicaComponente::B_PrintClick(ui::Component*)
{
    if (!linhaComCarta())
        return;
    fcNFe->printCorrectionLetter(xmlSelecionado(), QString());
}
