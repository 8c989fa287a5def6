/*
 * Asks the tax authority about the document's key and either lets the close go on or stops it with
 * a message and ui::Abort. verifica picks the NF-e or the CT-e query by especie, looks the key up
 * in the supplier-document queue and acts on the state found. Only an authorised NF-e with a row
 * in that queue reaches confirma, which asks the clerk, sends the event and writes the history
 * row. Both database writes commit in transactions of their own.
 */
#include "purchase/invoices/rules/NotaEntradaSefazFechamento.h"

#include <memory>
#include <optional>

#include "edoc/support/ComponentesEdoc.h"
#include "edoc/support/RetornoSefaz.h"
#include "frame/U_NORVA.h"
#include "platform/core/Abort.h"
#include "platform/core/ModuleError.h"
#include "platform/db/Field.h"
#include "platform/db/Transaction.h"
#include "platform/ui/Dialogs.h"
#include "platform/xml/Error.h"
#include "purchase/invoices/rules/NotaEntradaConsultas.h"

namespace sefaz_fechamento {

namespace {

QString prefixo(const NotaSefazFechamento& n)
{
    return QStringLiteral("Nota de Entrada ") + n.nota + QStringLiteral(", Chave de Acesso ") + n.chave;
}

// Never returns, which lets the cases in verifica end with this call and no break without falling
// into the next one.
[[noreturn]] void recusa(const QString& mensagem)
{
    ui::MessageDlg(mensagem, ui::mtError, ui::mbOK);
    throw ui::Abort();
}

db::Database& base()
{
    return db::Database::byName(QString::fromLatin1(kDataBase));
}

// Asks the distribution service for the key under the component's own state and CNPJ, then unpacks
// the documents in the reply. Documents unpacked before an XML error stay in the list, and the
// classification gets both the raw reply and that list.
SituacaoDocumentoSefaz consultaNFe(fiscal::NfeComponent& nfe, const QString& chave)
{
    const QString estado = NotaEntradaConsultas::codigoOrgaoSefaz(nfe.uf());
    const QString retorno = nfe.distribution().byKey(estado, nfe.cnpj(), chave);
    QStringList documentos;
    try {
        for (const QString& docZip : DocZipsDistribuicao(retorno))
            documentos.append(nfe.distribution().unpack(docZip));
    } catch (const xml::Error&) {
        // The classification says why the reply proves nothing.
    }
    return SituacaoDistribuicaoNFe(retorno, documentos);
}

// The first two digits of an access key are the code of the issuing state, so a key starting with
// 35 sets the component to the state of code 35 before the query, whatever state the company is
// in.
SituacaoDocumentoSefaz consultaCTe(const NotaSefazFechamento& n)
{
    const std::unique_ptr<fiscal::CteComponent> cte = CriaComponenteCTe(n.empresa, 0);
    cte->setUf(NotaEntradaConsultas::ufOrgaoSefaz(n.chave.left(2).toInt()));
    return SituacaoConsultaCTe(cte->querySituation(n.chave));
}

// The key's row of the supplier-document queue.
std::optional<double> linhaFila(const QString& chave)
{
    auto q = NovaQuery({ "SELECT /*PRG #1753*/ id_mdeconsultaretorno, situacao_nfe",
                           "  FROM norva_fis.mde_consultaretorno", " WHERE chave = :chave" },
        { { "chave", chave } });
    q->Open();
    if (q->IsEmpty())
        return std::nullopt;
    return q->FieldByName(QStringLiteral("ID_MDECONSULTARETORNO"))->AsFloat();
}

// Commits at once, because verifica refuses the close right after this call and the mark has to
// outlive that.
void marcaCancelada(double id)
{
    db::Transaction transacao(base());
    auto q = NovaQuery({ "UPDATE /*PRG #1753*/ norva_fis.mde_consultaretorno",
        "   SET situacao_nfe = 'CANCELADA'", " WHERE id_mdeconsultaretorno = :id_mdeconsultaretorno" });
    q->ParamByName(QStringLiteral("id_mdeconsultaretorno"))->SetAsInteger(static_cast<int>(id));
    q->ExecSQL();
    transacao.commit();
}

// Looks for evento 1, the same number that registraConfirmacao stores and that confirma sends as
// the event's kind. The three must stay equal, or a confirmation already sent would not be
// recognised.
bool confirmacaoRegistrada(const QString& chave)
{
    auto q = NovaQuery({ "SELECT /*PRG #1753*/ 1 FROM norva_nfe.historico_manifesto", " WHERE evento = 1",
                           "   AND chave_acesso = :chave_acesso" },
        { { "chave_acesso", chave } });
    q->Open();
    return !q->IsEmpty();
}

// Keeps the authority's whole reply with the row. An exception here reaches confirma, which
// reports that the event is registered but the history is not.
void registraConfirmacao(const QString& chave, const QString& retorno)
{
    db::Transaction transacao(base());
    auto bloco = NovaQuery(
        { "BEGIN", "  INSERT INTO norva_nfe.historico_manifesto",
            "    (chave_acesso, data_evento, evento, justificativa, usuario, webservice_retorno)",
            "  VALUES (:pv_chave, sysdate, :pv_manifesto_tipo, null, user, :vv_webservice_retorno);",
            "END;" },
        { { "pv_chave", chave }, { "pv_manifesto_tipo", QStringLiteral("1") } });
    bloco->ParamByName(QStringLiteral("vv_webservice_retorno"))->SetAsMemo(retorno);
    bloco->ExecSQL();
    transacao.commit();
}

// The recipient's confirmation, under the CNPJ of the component configured for the invoice's company.
void confirma(const NotaSefazFechamento& n, fiscal::NfeComponent& nfe)
{
    // A history row ends the work before the clerk is asked, so closing a reopened invoice does
    // not send the event again.
    if (confirmacaoRegistrada(n.chave))
        return;
    const QString cnpj = nfe.cnpj();
    if (ui::MessageDlg(QStringLiteral("Confirma o envio do evento Confirmação da Operação da ") + prefixo(n)
                + QStringLiteral(", em nome do CNPJ ") + cnpj + QStringLiteral("?"),
            ui::mtConfirmation, ui::mbYesNo)
        != ui::mrYes)
        throw ui::Abort();
    // One time zone serves both the event's time and its zone field, so the two cannot disagree.
    const QString fuso = RetornaFusoHorario(nfe.uf());
    fiscal::Manifestation evento;
    evento.kind = 1;
    evento.key = n.chave;
    evento.cnpj = cnpj;
    evento.justification = QStringLiteral("Confirmação Manifesto");
    evento.eventTime = DataHoraEventoServidor(fuso);
    evento.sequence = 1;
    evento.timeZone = fuso;
    evento.authority = QStringLiteral("91");
    const QString retorno = nfe.sendManifestation(evento);
    const TRetornoManager lido = LeRetornoConsultaSituacao(retorno);
    // The history is written only for an event the authority has registered; any other answer
    // refuses the close with the authority's own description.
    if (!EventoRegistrado(lido.situacao))
        recusa(prefixo(n) + QStringLiteral(" não pode ser manifestada pelo seguinte motivo: ")
            + lido.descricaoSituacao + QStringLiteral("!"));
    try {
        registraConfirmacao(n.chave, retorno);
    } catch (const std::exception& erro) {
        // The authority holds the event; closing again sends it once more, the authority answers
        // that it already has it, and the history is then written.
        throw core::ModuleError(QStringLiteral("O evento Confirmação da Operação da ") + prefixo(n)
            + QStringLiteral(" foi registrado na Sefaz (") + lido.situacao
            + QStringLiteral("), mas a gravação do histórico local falhou: ") + QString::fromUtf8(erro.what())
            + QStringLiteral(". Feche a nota novamente para gravar o histórico."));
    }
}

} // namespace

void verifica(const NotaSefazFechamento& n)
{
    std::unique_ptr<fiscal::NfeComponent> nfe;
    SituacaoDocumentoSefaz situacao;
    // The comparison is case-sensitive and any other value takes the CT-e path, so the caller must
    // pass the species in upper case.
    if (n.especie == QLatin1String("NFE")) {
        nfe = CriaComponenteNFe(n.empresa);
        situacao = consultaNFe(*nfe, n.chave);
    } else {
        situacao = consultaCTe(n);
    }
    const std::optional<double> fila = linhaFila(n.chave);
    switch (situacao.situacao) {
    case EstadoSefaz::Cancelada:
        // The mark comes before the refusal, since recusa throws and nothing after it would run.
        // Without a queue row there is nothing to mark, and the close is refused all the same.
        if (fila)
            marcaCancelada(*fila);
        recusa(prefixo(n)
            + QStringLiteral(
                " não pode ser fechada, pois encontra-se com a situação na sefaz de CANCELADA!"));
    case EstadoSefaz::Denegada:
        recusa(prefixo(n)
            + QStringLiteral(" não pode ser fechada, pois encontra-se com a situação na sefaz de DENEGADA!"));
    case EstadoSefaz::SemEvidencia:
        recusa(prefixo(n)
            + QStringLiteral(" não pode ser fechada, pois a sefaz não confirmou a autorização do documento: ")
            + (situacao.codigo.isEmpty() ? QString() : situacao.codigo + QStringLiteral(" - "))
            + situacao.motivo + QStringLiteral("!"));
    case EstadoSefaz::Autorizada:
        break;
    }
    // nfe is null for a CT-e, so a CT-e is not confirmed even when the queue has its key. An NF-e
    // outside the queue closes without a confirmation.
    if (fila && nfe)
        confirma(n, *nfe);
}

} // namespace sefaz_fechamento
