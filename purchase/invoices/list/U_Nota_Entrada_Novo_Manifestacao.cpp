// The queue page's manifestation button: the company's manager settings, the manifestation dialog
// filled with the marked keys, and one event per key sent through the fiscal components, each
// registered event kept in the manifest history.

#include <memory>

#include <QTimeZone>

#include "edoc/support/ComponentesEdoc.h"
#include "edoc/support/RetornoSefaz.h"
#include "platform/core/Abort.h"
#include "platform/core/ModuleError.h"
#include "platform/core/ScopedValue.h"
#include "platform/db/Field.h"
#include "platform/ui/Application.h"
#include "purchase/invoices/list/U_Nota_Entrada_Novo.h"
#include "purchase/invoices/list/U_Nota_Entrada_Novo_Fila.h"
#include "purchase/invoices/list/U_Notas_Destinadas_Mde.h"
#include "purchase/invoices/rules/SincronizacaoDFe.h"

using namespace manifestacao_fila;

namespace {

// b_mdeClick shows this for no marked row as well as for too many. The text spells out its limit
// of 50 while the test uses kMaximoChaves, so a change to one needs the other.
constexpr QStringView kLimiteChaves(u"Selecione no mímino 1 chave e no máximo 50 chaves.");
// Raised only for CTE rows, whose MDe descriptions have to agree because one choice of event is
// sent for the whole batch.
constexpr QStringView kMisto(
    u"As chaves selecionadas estão com situação MDe Diferentes. Por favor verifique!");
// The authority's cancellation of a disagreement is not sent from here: the clerk is told so
// before any justification is typed.
constexpr QStringView kCancelamentoDesacordo(u"O cancelamento do Desacordo não é enviado por esta tela: "
                                             u"nenhum evento foi enviado nem registrado.");

// The manager settings, each with the line its absence logs.
struct Configuracao {
    // Column of Q_ParametrosEDoc that holds the setting.
    const char* coluna;
    // Accented text in a plain char array, which is why the reader converts it with fromUtf8 and
    // not fromLatin1.
    const char* falta;
};
// The order here is the order of the log lines and of the lines in the error. A new required
// setting needs only a row here, as the check loops over the table.
constexpr Configuracao kConfiguracoes[] = {
    { "XML_HOST", "Atenção! Host não configurado" },
    { "XML_PORTA", "Atenção! Porta não configurada" },
    { "XML_GRUPO", "Atenção! Grupo não configurado" },
    { "XML_USUARIO", "Atenção! Usuario não configurado" },
    { "XML_SENHA", "Atenção! Senha não configurada" },
    { "EDOC_DELIMITADOR", "Atenção! Delimitador não configurado" },
};

// A database null and an empty text both count as missing. A zero or a text of blanks counts as
// present, since its string form is not empty.
bool semValor(const QVariant& valor)
{
    return valor.isNull() || valor.toString().isEmpty();
}

} // namespace

// Reads the manager settings, reports all the missing ones together and, when there are none,
// points IdHTTP1 at the manager. It runs before the dialog opens, so an incomplete configuration
// stops the clerk before anything is typed. It also leaves Q_ParametrosEDoc open, which b_mdeClick
// relies on to read FUSO_HORARIO.
void PaginaFilaDocumentos::ConfiguraAcessoEDoc()
{
    db::Query& parametros = m_form.Q_ParametrosEDoc;
    // Closing first makes Open run the query again, so settings saved since the last click are the
    // ones used.
    parametros.Close();
    parametros.Open();
    const QString cnpj
        = parametros.IsEmpty() ? QString() : parametros.FieldByName(QStringLiteral("CNPJ"))->AsString();
    QStringList faltas;
    for (const Configuracao& c : kConfiguracoes) {
        // Without a settings row no field is read and each entry of the table counts as missing,
        // so the clerk gets the full list and not a single failure on the first field.
        const QVariant valor = parametros.IsEmpty()
            ? QVariant()
            : parametros.FieldByName(QString::fromLatin1(c.coluna))->Value();
        if (!semValor(valor))
            continue;
        const QString falta = QString::fromUtf8(c.falta);
        AdicionaLog(falta + QLatin1Char('!'), ui::clRed);
        // The log gets the short text and the error gets the company too: "Atenção! Host não
        // configurado" becomes "Atenção! Host não configurado para CNPJ " followed by the number,
        // which is blank when there is no row.
        faltas << falta + QStringLiteral(" para CNPJ ") + cnpj;
    }
    const ParametrosManager lidos = ParametrosManager::de(parametros);
    // Set ahead of the throw below, so the delimiter has a value even when this method fails.
    e_delimitador = lidos.semDelimitador() ? QStringLiteral("|") : lidos.delimitador.toString();
    // Each missing setting is named: a missing password must not read as a missing host.
    if (!faltas.isEmpty())
        throw core::ModuleError(faltas.join(QLatin1Char('\n')));

    const QString host = lidos.host.toString();
    const QString porta = lidos.porta.toString();
    ServerURL = host.trimmed().startsWith(QLatin1String("http"))
        ? host + QLatin1Char(':') + porta
        : QStringLiteral("http://") + host + QLatin1Char(':') + porta;
    // IdHTTP1 outlives the click, so the headers and credentials of an earlier configuration are
    // dropped before the current ones are set.
    IdHTTP1.clearHeaders();
    IdHTTP1.clearBasicAuthentication();
    IdHTTP1.setBaseUrl(ServerURL);
    IdHTTP1.setHeader("encode", "true");
    IdHTTP1.setHeader("cnpj", cnpj.toUtf8());
    IdHTTP1.setHeader("grupo", lidos.grupo.toString().toUtf8());
    IdHTTP1.setBasicAuthentication(lidos.usuario.toString(), lidos.senha.toString());
    AdicionaLog(
        QStringLiteral("Conectado no e-Doc (") + ServerURL + QStringLiteral("). CNPJ: ") + cnpj, ui::clBlack);
}

// Checks the marks, configures the access, fills the dialog with the marked keys and offers the
// events that suit their kind. Sending starts only when the dialog closes with OK. Each refusal
// writes a red line to the log before it aborts, so the clerk sees the reason.
void PaginaFilaDocumentos::b_mdeClick(ui::Component*)
{
    // An empty list is not a mistake of the clerk and ends without a message, unlike a list in
    // which nothing is marked.
    if (quantidadeLinhas() == 0)
        return;
    if (QuantidadeSelecionada() == 0) {
        AdicionaLog(QStringLiteral("Nenhuma nota foi selecionada para Manifestar!"), ui::clRed);
        throw ui::Abort();
    }
    ConfiguraAcessoEDoc();

    auto dialogo = std::make_unique<TF_Notas_Destinadas_Mde>(&m_form);
    // EnviaManifestacao reaches the dialog through this global. Declared after the dialog, the
    // guard is destroyed before it, so the global does not outlast the object it points to.
    const core::ScopedValue<TF_Notas_Destinadas_Mde*> global(F_Notas_Destinadas_Mde, dialogo.get());
    dialogo->edFuso.SetText(m_form.Q_ParametrosEDoc.FieldByName(QStringLiteral("FUSO_HORARIO"))->AsString());
    dialogo->Memo1.Clear();
    int quantidade = 0;
    QString especie;
    ReferenciaMDe referencia;
    for (int i = 0; i < quantidadeLinhas(); ++i) {
        if (textoLinha(i, view_ImportacaoXmlCheck) != QLatin1String("1"))
            continue;
        ++quantidade;
        dialogo->Memo1.AddLine(textoLinha(i, view_ImportacaoXmlChave));
        especie = textoLinha(i, view_ImportacaoXmlEspecie);
        // Only CTE rows are compared by description, because their one event depends on whether a
        // disagreement is already standing.
        if (especie == QLatin1String("CTE"))
            referencia.adiciona(textoLinha(i, view_ImportacaoXmlMdeDescricao));
    }
    m_pagina.redtResultado.Clear();
    // Tested on the rows just collected, before the dialog is shown, so a batch that is too large
    // never reaches the sending loop.
    if (quantidade == 0 || quantidade > kMaximoChaves) {
        AdicionaLog(kLimiteChaves.toString(), ui::clRed);
        throw ui::Abort();
    }
    ui::ComboBox& evento = dialogo->ComboBox1;
    if (especie != QLatin1String("CTE")) {
        // The index of Desacordo doubles as the number of items to keep: mid(0, Desacordo) takes
        // the choices placed before it. The order of the choices therefore matters, and one added
        // after Desacordo would not be offered here.
        evento.SetItems(textosEscolha().mid(0, Desacordo));
        evento.SetItemIndex(ConhecimentoOperacao);
        evento.SetEnabled(true);
    } else {
        // A mixed batch is refused first, since the disagreement test below speaks for the batch
        // only when its rows agree.
        if (referencia.misto()) {
            AdicionaLog(kMisto.toString(), ui::clRed);
            throw ui::Abort();
        }
        if (referencia.emDesacordo()) {
            AdicionaLog(kCancelamentoDesacordo.toString(), ui::clRed);
            throw ui::Abort();
        }
        // A CTE has a single event to send, so it is preselected and the box is locked.
        evento.SetItemIndex(Desacordo);
        evento.SetEnabled(false);
    }
    if (dialogo->ShowModal() == ui::mrOk)
        EnviaManifestacao(especie);
}

// The server's clock in UTC, which each event carries in its state's offset: the session's own
// zone may differ from the state's, and the authority refuses an event time out of step.
QDateTime PaginaFilaDocumentos::dataHoraServidorUTC()
{
    // sys_extract_utc makes the result independent of the session's zone. The date and the time
    // are joined with a T to match the format parsed below.
    auto q = NovaQuery({ "select /*PRG #1753*/ to_char(sys_extract_utc(systimestamp), 'RRRR-MM-DD')||'T'||",
        "       to_char(sys_extract_utc(systimestamp), 'HH24:MI:SS') as data_hora_evento from dual" });
    q->Open();
    QDateTime utc = QDateTime::fromString(q->FieldByName(QStringLiteral("DATA_HORA_EVENTO"))->AsString(),
        QStringLiteral("yyyy-MM-ddTHH:mm:ss"));
    // fromString reads the text as local time. setTimeZone keeps the digits and only relabels
    // them, so 14:30 stays 14:30 UTC, whereas a conversion on a machine at -03:00 would make it
    // 17:30.
    utc.setTimeZone(QTimeZone::utc());
    return utc;
}

// Sends the keys one at a time and records each answer before the next key goes out. An exception
// from a fiscal component leaves the loop, and the keys already answered keep their history.
void PaginaFilaDocumentos::EnviaManifestacao(const QString& especie)
{
    if (!F_Notas_Destinadas_Mde)
        throw core::ModuleError(QStringLiteral("A manifestação não tem o seu diálogo."));
    TF_Notas_Destinadas_Mde& dialogo = *F_Notas_Destinadas_Mde;
    const ui::HourGlass ampulheta;
    m_pagina.redtResultado.Clear();
    const QStringList chaves = dialogo.Memo1.Lines();
    // Positions run from 0, so three keys use 0, 1 and 2 and the bar is full on the last one.
    ProgressBar1.SetMax(int(chaves.size()) - 1);
    ProgressBar1.SetVisible(true);
    // The destructor hides the bar on every way out, including the return inside the loop and an
    // exception while sending.
    struct EscondeProgresso {
        ui::ProgressBar& barra;
        ~EscondeProgresso() { barra.SetVisible(false); }
    } esconde { ProgressBar1 };
    const int escolha = dialogo.ComboBox1.ItemIndex();
    const int empresa = m_form.Q_Empresa.FieldByName(QStringLiteral("CODIGO_EMPRESA"))->AsInteger();
    for (int i = 0; i < chaves.size(); ++i) {
        const QString& chave = chaves[i];
        // Blank lines of the memo are skipped but still use up a step of the progress bar.
        if (chave.trimmed().isEmpty())
            continue;
        ProgressBar1.SetPosition(i);
        // Asked again for each key, because the earlier sends take time and one reading would grow
        // stale over a long batch.
        const QDateTime utc = dataHoraServidorUTC();
        if (especie == QLatin1String("NFE")) {
            // For a choice that takes no justification, whatever was typed is neither sent nor
            // recorded.
            const QString justificativa = levaJustificativa(escolha) ? dialogo.Memo2.Text() : QString();
            AdicionaLog(QStringLiteral("Chave: ") + chave, ui::clBlack);
            AdicionaLog(QStringLiteral("Enviando MDe a Sefaz..."), ui::clBlue);
            const std::unique_ptr<fiscal::NfeComponent> nfe = CriaComponenteNFe(empresa);
            fiscal::Manifestation m;
            m.kind = tipoEventoNFe(escolha);
            m.key = chave;
            m.cnpj = nfe->cnpj();
            m.justification = justificativa;
            // The offset follows the state of the company's component, and the event time is
            // worked out from that same offset so that the two agree.
            m.timeZone = RetornaFusoHorario(nfe->uf());
            m.eventTime = dataHoraEvento(utc, m.timeZone);
            const QString retorno = nfe->sendManifestation(m);
            registraManifesto(especie, chave, codigoHistorico(escolha), justificativa, retorno,
                LeRetornoConsultaSituacao(retorno));
        } else if (escolha == Desacordo) {
            const std::unique_ptr<fiscal::CteComponent> cte = CriaComponenteCTe(empresa, 0);
            // The event goes to the authority of the document's state, which the key begins with.
            cte->setUf(RetornaUFOrgaoSefaz(chave.left(2).toInt()));
            // Read after setUf, so the offset is that of the document's state and not of the
            // company's.
            const QString fuso = RetornaFusoHorario(cte->uf());
            fiscal::Disagreement d;
            d.key = chave;
            // The disagreement has no separate field for the zone, so the offset is appended to
            // the time text.
            d.eventTime = dataHoraEvento(utc, fuso) + fuso;
            d.observation = dialogo.Memo2.Text();
            const QString retorno = cte->sendDisagreement(d);
            registraManifesto(
                especie, chave, codigoHistorico(escolha), d.observation, retorno, LeRetornoEvento(retorno));
        } else {
            // The kind and the choice are the same for the whole batch, so this branch is met on
            // the first key or not at all. That is why the message can say that no event was sent.
            AdicionaLog(kCancelamentoDesacordo.toString(), ui::clRed);
            return;
        }
    }
}

// Logs the outcome of one key and stores it when the authority holds the event. The caller parses
// the answer, as the two kinds of document reply in different formats.
void PaginaFilaDocumentos::registraManifesto(const QString& especie, const QString& chave,
    const QString& evento, const QString& justificativa, const QString& retorno, const TRetornoManager& lido)
{
    const QString linha = QStringLiteral("Manifesto da Chave ") + chave + QStringLiteral(" - ")
        + lido.descricaoSituacao + u'!';
    // A refused event leaves only the red line and no history row, so the list goes on showing the
    // last event that was registered.
    if (!eventoRegistrado(especie, lido.situacao)) {
        AdicionaLog(linha, ui::clRed);
        return;
    }
    auto q
        = NovaQuery({ "BEGIN", "  INSERT /*PRG #1753*/ INTO norva_nfe.historico_manifesto",
                        "    (chave_acesso, data_evento, evento, justificativa, usuario, webservice_retorno)",
                        "  VALUES (:pv_chave, SYSDATE, :pv_manifesto_tipo, :pv_justificativa, USER,",
                        "    :vv_webservice_retorno);", "END;" },
            { { "pv_chave", chave }, { "pv_manifesto_tipo", evento } });
    db::Param* texto = q->ParamByName(QStringLiteral("pv_justificativa"));
    // The type is set before the value, so a null is also bound as a string.
    texto->SetDataType(db::ParamType::String);
    // A justification made of blanks is stored as null.
    if (justificativa.trimmed().isEmpty())
        texto->Clear();
    else
        texto->SetAsString(justificativa);
    q->ParamByName(QStringLiteral("vv_webservice_retorno"))->SetAsMemo(retorno);
    // A failed insert is logged and swallowed, so the remaining keys of the batch are still sent.
    try {
        q->ExecSQL();
    } catch (const std::exception& erro) {
        // The authority holds the event: the clerk is told so, and that sending it again records
        // it here (the authority then answers that it already has it, which counts as registered).
        AdicionaLog(
            QStringLiteral("Manifesto da Chave %1 registrado na Sefaz (%2), mas a gravação do histórico "
                           "local falhou: %3. Envie a manifestação da chave novamente para gravar o "
                           "histórico.")
                .arg(chave, lido.situacao, QString::fromUtf8(erro.what())),
            ui::clRed);
        return;
    }
    // Reached only after the row is stored, so green means registered at the authority and
    // recorded here.
    AdicionaLog(linha, ui::clGreen);
}
