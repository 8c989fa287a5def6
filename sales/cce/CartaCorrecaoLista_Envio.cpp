// The send of a new letter and the e-mail of a letter's XML, the same frame in both variants.

#include <QDateTime>

#include "edoc/support/RetornoSefaz.h"
#include "frame/U_NORVA.h"
#include "platform/core/Abort.h"
#include "platform/core/ModuleError.h"
#include "platform/db/Field.h"
#include "platform/db/Param.h"
#include "platform/db/Transaction.h"
#include "platform/fiscal/Component.h"
#include "platform/ui/Application.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Graphics.h"
#include "sales/cce/CartaCorrecaoLista.h"
#include "sales/cce/TextoCCe.h"
#include "sales/cce/U_CartaCorrecaoEletronicaDetalhe.h"

namespace {

// Used twice by the e-mail step: as the error of a resend and as a red log line after a new
// letter.
constexpr QStringView kSemEmails(u"Não Existe Emails Cadastrados para o Destinatário.");

// Picks the text by the exception's real type: the module and component errors give theirs through
// text(), and any other exception has its what() bytes read as UTF-8.
QString textoErro(const std::exception& e)
{
    if (const auto* m = dynamic_cast<const core::ModuleError*>(&e))
        return m->text();
    if (const auto* c = dynamic_cast<const fiscal::ComponentError*>(&e))
        return c->text();
    return QString::fromUtf8(e.what());
}

} // namespace

// Runs the whole send in one try block, so a refusal at any step is simply thrown and ends in the
// last handler, which logs it in red. The controls are disabled at the start, and each way out
// enables them again: success, abort and error.
void TF_CartaCorrecaoEletronicaBase::enviarCCE(ui::Component*)
{
    TF_CartaCorrecaoEletronicaDetalhe& d = *m_detalhe;
    try {
        // Must come before the refusal check, the event and the insert, which all use idEvento.
        leProximoEvento();
        // Forgets the previous send's outcome, so getcStat() does not repeat an old code when this
        // attempt stops before the event.
        m_retorno = {};
        d.habilitarControles(false);
        d.logProgresso.Clear();
        // The memo's lines as the clerk typed them, each line break a carriage return and line feed.
        const QString textoDigitado = d.cxMemoTextoCorrecao.Lines().join(QStringLiteral("\r\n"));
        // The check and the event use this reduced text; the database gets textoDigitado, with its
        // line breaks.
        const QString texto = cce::removeCaracteresEnter(textoDigitado);
        // What the authority would refuse goes nowhere: no query, no event, no number taken.
        if (const QString recusa = cce::RecusaCCe(texto, idEvento); !recusa.isEmpty())
            throw core::ModuleError(recusa);
        exibirLog(QStringLiteral("Configurando transmissão"), ui::clBlack);
        exibirLog(QStringLiteral("Consultando situação da NFe..."), ui::clBlack);
        // Cleared so that an earlier answer cannot pass the comparison below if the query fills
        // nothing.
        m_situacaoNFe.clear();
        m_motivoNFe.clear();
        consultarSituacaoNFe();
        // This comparison is case-sensitive, unlike the one on the event's outcome further down.
        // The motive the query gave becomes the error shown.
        if (m_situacaoNFe != situacaoAutorizada())
            throw core::ModuleError(m_motivoNFe);

        fiscal::CorrectionLetter carta;
        carta.key = Q_NFe.FieldByName(QStringLiteral("CHAVE_ACESSO"))->AsString();
        carta.text = texto;
        // The same time zone computes the event's time and travels with it, so the two agree.
        const QString fuso = Q_NFe.FieldByName(QStringLiteral("FUSO_HORARIO"))->AsString();
        carta.eventTime = DataHoraEventoServidor(fuso);
        carta.authority = Q_NFe.FieldByName(QStringLiteral("CODIGO_ORGAO_SEFAZ"))->AsString();
        carta.timeZone = fuso;
        carta.sequence = idEvento;
        // A failure of the send does not leave from here. It is shown, then turned into an outcome
        // with no situation and the error as its motive, which the check below rejects. An abort
        // passes straight through.
        try {
            enviarEvento(carta);
        } catch (const ui::Abort&) {
            throw;
        } catch (const std::exception& e) {
            const QString erro = textoErro(e);
            ui::MessageDlg(QStringLiteral("Problemas ao enviar CCe!") + u'\r' + erro, ui::mtError, ui::mbOK);
            // Drops whatever enviarEvento filled before it failed, so a partial outcome cannot
            // count as registered.
            m_retorno = {};
            m_retorno.motivo = erro;
        }
        // Only a registered letter is stored: an attempt the authority refused takes no number.
        if (m_retorno.situacao.compare(situacaoAutorizada(), Qt::CaseInsensitive) != 0)
            throw core::ModuleError(QStringLiteral("    > ") + m_retorno.situacao
                + QStringLiteral("\r\n    > ") + m_retorno.motivo
                + QStringLiteral("\r\rFalha no envio, CCe não registrada."));
        // The id is kept because the new row has to be found again after the table is reopened.
        const double idCarta = ProximoSequencial(QStringLiteral("NORVA_NFE.SQ_NOTA_FISCAL_CCE"));
        gravaCarta(idCarta, textoDigitado);
        exibirLog(QStringLiteral("CCe enviada com sucesso!"), ui::clBlack);
        // Reopening brings in the new row, and Locate makes it current. The e-mail step depends on
        // this, as it stamps the current MainTable row.
        MainTable.Close();
        MainTable.Open();
        MainTable.Locate(QStringLiteral("ID_NOTA_FISCAL_CCE"), idCarta);
        // The letter is already stored here: a failing e-mail reaches the error handler below but
        // does not undo the insert.
        EnviarXMLCCeDestinatario(false);
        d.habilitarControles(true);
    } catch (const ui::Abort&) {
        d.habilitarControles(true);
        throw;
    } catch (const std::exception& e) {
        d.habilitarControles(true);
        exibirLog(textoErro(e), ui::clRed);
        ui::MessageDlg(QStringLiteral("Ocorreu um erro durante a transmissão da CCe.") + u'\r'
                + QStringLiteral("Verifique a mensagem destacada em vermelho no campo \"")
                + kCaptionProgresso.toString() + QStringLiteral("\" !"),
            ui::mtError, ui::mbOK);
    }
}

// Opens the transaction that insereCarta expects from its caller; an override that replaces this
// method has to provide one too.
void TF_CartaCorrecaoEletronicaBase::gravaCarta(double idCarta, const QString& textoDigitado)
{
    db::Transaction transacao(Q_NFe.database());
    insereCarta(idCarta, textoDigitado, m_retorno.xml, m_retorno.protocolo);
    transacao.commit();
}

void TF_CartaCorrecaoEletronicaBase::insereCarta(
    double idCarta, const QString& textoDigitado, const QString& xml, const QString& protocolo)
{
    auto q = NovaQuery({ "begin /*PRG# 8994*/", "  insert into NORVA_NFE.NOTA_FISCAL_CCE",
                           "    (ID_NOTA_FISCAL_CCE, ID_NOTA_FISCAL, TEXTO_CORRECAO, SEQUENCIAL_EVENTO,",
                           "     DATA_REGISTRO_EVENTO, XML, NUMERO_PROTOCOLO)", "  values",
                           "    (:id_nota_fiscal_cce, :id_nota_fiscal, :texto_correcao, :sequencial_evento,",
                           "     :data_registro_evento, :xml, :numero_protocolo);", "end;" },
        { { "id_nota_fiscal_cce", idCarta }, { "id_nota_fiscal", m_idNotaFiscal },
            { "texto_correcao", textoDigitado }, { "sequencial_evento", int(idEvento) },
            { "data_registro_evento", RetornaDataHoraServidor() }, { "xml", xml },
            { "numero_protocolo", protocolo } });
    // Catches a zero-length protocol as well as a null one, so both are stored as null.
    if (protocolo.isEmpty())
        q->ParamByName(QStringLiteral("numero_protocolo"))->Clear();
    q->ExecSQL();
}

// Serves the new letter and the resend alike; the flag decides only how the result is reported.
// With true, a missing address is an error and success opens a dialog; with false, both go to the
// log.
void TF_CartaCorrecaoEletronicaBase::EnviarXMLCCeDestinatario(bool reenviandoEmail)
{
    try {
        // Turns true only after the whole loop, so a failure at the second address still leaves it
        // false.
        m_emailEnviado = false;
        exibirLog(QStringLiteral("Carregando dados de email do Destinatário..."), ui::clBlack);
        Q_DadosEmail.Close();
        Q_DadosEmail.ParamByName(QStringLiteral("id_entidade"))
            ->SetAsFloat(Q_NFe.FieldByName(QStringLiteral("CODIGO_ENTIDADE"))->AsFloat());
        // The company is bound only if the query has that parameter, which lets one method serve
        // queries with and without it.
        if (db::Param* empresa = Q_DadosEmail.Params().FindParam(QStringLiteral("codigo_empresa")))
            empresa->SetAsInteger(Q_NFe.FieldByName(QStringLiteral("CODIGO_EMPRESA"))->AsInteger());
        Q_DadosEmail.Open();
        if (Q_DadosEmail.IsEmpty()) {
            if (reenviandoEmail)
                throw core::ModuleError(kSemEmails.toString());
            exibirLog(kSemEmails.toString(), ui::clRed);
            return;
        }
        // The letter's files live only while its e-mails go out.
        struct Encerra {
            TF_CartaCorrecaoEletronicaBase& form;
            ~Encerra() { form.encerraEmail(); }
        } encerra { *this };
        // The guard already exists at this point, so encerraEmail also runs when the preparation
        // itself fails.
        preparaEmail();
        exibirLog(QStringLiteral("Enviando XML para destinatarios..."), ui::clBlack);
        QString ultimo;
        // Sends one e-mail per row; the first failure ends the loop and skips the stamp below.
        // With three rows, ultimo ends as the third address, the one the report names.
        for (Q_DadosEmail.First(); !Q_DadosEmail.Eof(); Q_DadosEmail.Next()) {
            exibirLog(QStringLiteral("Configurando envio de email..."), ui::clBlack);
            exibirLog(QStringLiteral("Carregando parâmetros..."), ui::clBlack);
            enviaEmail();
            exibirLog(QStringLiteral("Enviando email..."), ui::clBlack);
            ultimo = Q_DadosEmail.FieldByName(QStringLiteral("EMAIL"))->AsString();
        }
        if (reenviandoEmail)
            ui::MessageDlg(QStringLiteral("XML da Carta de Correção Eletrônica enviado com sucesso para o "
                                          "Destinatário da NFe!")
                    + u'\r' + QStringLiteral("Enviada para: ") + ultimo,
                ui::mtInformation, ui::mbOK);
        else
            exibirLog(QStringLiteral("    > XML enviado para ") + ultimo, ui::clBlack);
        m_emailEnviado = true;
        // Read before the table is closed, since reopening loses the current row.
        const QVariant idCarta = MainTable.FieldByName(QStringLiteral("ID_NOTA_FISCAL_CCE"))->Value();
        MainTable.Edit();
        MainTable.FieldByName(QStringLiteral("DATA_ULTIMO_EMAIL"))->SetValue(RetornaDataHoraServidor());
        MainTable.FieldByName(QStringLiteral("USUARIO_ULTIMO_EMAIL"))->SetValue(RetornaUsuario());
        MainTable.Post();
        MainTable.Close();
        MainTable.Open();
        MainTable.Locate(QStringLiteral("ID_NOTA_FISCAL_CCE"), idCarta);
    } catch (const ui::Abort&) {
        throw;
    } catch (const std::exception& e) {
        // Reduces every other exception to one type with readable text, which both callers then
        // display.
        throw core::ModuleError(textoErro(e));
    }
}

void TF_CartaCorrecaoEletronicaBase::B_Pesquisa_PrincipalClick(ui::Component*)
{
    if (ui::application().MessageBox(QStringLiteral("Deseja reenviar XML da Carta de Correção Eletrônica ?"),
            QStringLiteral("Atenção"), ui::MB_YESNO | ui::MB_ICONQUESTION)
        != ui::IDYES)
        return;
    try {
        // Errors come back as exceptions, so this handler shows the failure, while the success
        // dialog is opened inside the call.
        EnviarXMLCCeDestinatario(true);
    } catch (const ui::Abort&) {
        throw;
    } catch (const std::exception& e) {
        ui::MessageDlg(
            QStringLiteral("Problemas ao reenviar e-mail!") + u'\r' + textoErro(e), ui::mtError, ui::mbOK);
    }
}
