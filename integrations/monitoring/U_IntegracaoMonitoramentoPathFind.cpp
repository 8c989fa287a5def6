// The PathFind road of the trip-monitoring form: the loading of the list's orders confirmed, the
// trip's release asked for and queried, and a release reverted; each step moves the list's status.

#include "integrations/monitoring/U_IntegracaoMonitoramentoViagens.h"
#include "platform/core/Abort.h"
#include "platform/core/ModuleError.h"
#include "platform/db/Field.h"

namespace {

using monitoramento::TipoOperacao;
using net::json::Value;

} // namespace

// The resource's URL with every ":idRoute" replaced by the list's route id.
QString TF_IntegracaoMonitoramentoViagens::urlRota() const
{
    // The copy is a local because QString::replace edits in place and then returns the same
    // string. The callers build this address after verificaRecurso and before their try block, so
    // an exception raised here leaves them without touching the failure fields that their handlers
    // fill.
    QString url = urlRecurso();
    return url.replace(QStringLiteral(":idRoute"),
        monitoramento::codificaUrl(monitoramento::textoJson(
            Q_Romaneio.FieldByName(QStringLiteral("ROTA_MONITORAMENTO_ID"))->Value())));
}

// One object per route with its own points of interest, routes and points in ascending order (the
// query's order).
QString TF_IntegracaoMonitoramentoViagens::corpoConfirmacao()
{
    // A vector of pairs keeps the routes in the order the rows arrive, which a sorted map would
    // not. With no rows the result is an empty JSON array, not an error.
    std::vector<std::pair<QString, QStringList>> porRota;
    for (Q_ValidaRotaMonitoramentoPOI.First(); !Q_ValidaRotaMonitoramentoPOI.Eof();
         Q_ValidaRotaMonitoramentoPOI.Next()) {
        const QString rota = monitoramento::textoJson(
            Q_ValidaRotaMonitoramentoPOI.FieldByName(QStringLiteral("ROTA_MONITORAMENTO_ID"))->Value());
        // Only the last group is compared, so the rows of one route must be adjacent. Rows (7, A),
        // (7, B), (9, C) give route 7 with A and B, then route 9 with C; the order 7, 9, 7 would
        // give route 7 twice. The empty test comes first because back() on an empty vector is
        // undefined.
        if (porRota.empty() || porRota.back().first != rota)
            porRota.emplace_back(rota, QStringList());
        porRota.back().second << monitoramento::textoJson(
            Q_ValidaRotaMonitoramentoPOI.FieldByName(QStringLiteral("ROTA_MONITORAMENTO_POI"))->Value());
    }
    Value rotas = Value::array();
    for (const auto& [rota, lista] : porRota) {
        Value pois = Value::array();
        for (const QString& poi : lista)
            pois.append(poi);
        Value objeto = Value::object();
        objeto.add(QStringLiteral("idRoute"), rota);
        objeto.add(QStringLiteral("pois"), std::move(pois));
        rotas.append(std::move(objeto));
    }
    return QString::fromUtf8(net::json::write(rotas));
}

// Works on the last response held by the form, so it must follow executa. The HTTP code is not
// looked at here: the two callers decide by the status member of the body alone.
QString TF_IntegracaoMonitoramentoViagens::statusResposta() const
{
    const Value v = respostaObjeto();
    const Value* status = v.isObject() ? v.find(QStringLiteral("status")) : nullptr;
    // A body without the member counts as a failure, not as a pending status. The exception is
    // raised inside the caller's try block, so it ends in that caller's failure handling.
    if (!status)
        throw core::ModuleError(
            QStringLiteral("A resposta não traz o membro status: ") + mascara(m_textoRetorno));
    // A status that is not a string is written back as JSON text, so a number 3 becomes "3". It
    // then simply differs from the word the caller expects.
    return status->isString() ? status->text() : QString::fromUtf8(net::json::write(*status));
}

bool TF_IntegracaoMonitoramentoViagens::ConfirmarCarregamento(double AIdAPI, const QString& ARecurso)
{
    exibirLog(QStringLiteral("Enviando Carregamento dos Pedidos"), ui::clBlack);
    verificaRecurso(AIdAPI, ARecurso, QStringLiteral("confirmarCarregamento"));
    // Declared outside the try block so that the handler can store what was being sent. It is
    // still empty there when corpoConfirmacao itself threw.
    QString corpo;
    try {
        corpo = corpoConfirmacao();
        executa("POST", urlRecurso(), corpo);
        // The returned value is dropped; the call matters only for the exception it may raise,
        // which would come before the test of the HTTP code.
        respostaObjeto();
        // Exactly 200 counts as confirmed. Another success code, such as 201 or 204, takes the
        // failure path and the list does not move to status 1.
        if (m_statusRetorno != 200)
            throw core::ModuleError(mascara(m_textoRetorno));
        vStatusCode = 200;
        atualizaStatusRomaneio(1);
        GravaLogIntegracao(ARecurso, TipoOperacao::Inclusao,
            QStringLiteral("Confirmação de Careregamento Concluído"), m_textoRetorno, corpo, romaneioTexto(),
            200, AIdAPI);
        exibirLog(QStringLiteral("Carregamento de Pedidos confirmado"), ui::clGreen);
        return true;
    } catch (const std::exception& e) {
        // These fields describe the failed request for the code that handles the abort. The Abort
        // thrown below replaces the original exception, so its text has to reach the screen log
        // first. The method therefore returns true or throws, and never returns false.
        vStatusCode = m_statusRetorno;
        vRecurso = QStringLiteral("confirmarCarregamento");
        vJsonEnvio = corpo;
        vIdentificador = QStringLiteral("Confirmação de Careregamento Pendente");
        exibirLog(QStringLiteral("Atenção! Falha na Confirmação do Carregamento de Pedidos - ")
                + textoDoRetorno(e) + QStringLiteral(", verique no console de integração"),
            ui::clRed);
        throw ui::Abort();
    }
}

bool TF_IntegracaoMonitoramentoViagens::LiberarViagem(double AIdAPI, const QString& ARecurso)
{
    exibirLog(QStringLiteral("Enviando Liberação de Viagem"), ui::clBlack);
    verificaRecurso(AIdAPI, ARecurso, QStringLiteral("liberarViagem"));
    // Kept outside the try block because the handler records the address in vJsonEnvio. The
    // request body is a fixed empty object, so the route id in the address is what tells one
    // request from another.
    const QString url = urlRota();
    try {
        executa("POST", url, QStringLiteral("{}"));
        // HTTP 202 means accepted but not yet completed, so the list moves only to status 2 here.
        // ConsultarLiberacaoViagem moves it to 3 once the provider reports the end of the work.
        if (m_statusRetorno != 202)
            throw core::ModuleError(mascara(m_textoRetorno));
        vStatusCode = 202;
        atualizaStatusRomaneio(2);
        exibirLog(QStringLiteral(
                      "Liberação de Viagem enviada, utilize o botão Resolve para verificar se a Viagem foi "
                      "Liberada pelo sistema de monitoramento"),
            ui::clHighlight);
        GravaLogIntegracao(ARecurso, TipoOperacao::Inclusao, QStringLiteral("Liberação de Viagem Concluído"),
            m_textoRetorno, url, romaneioTexto(), 202, AIdAPI);
        return true;
    } catch (const std::exception& e) {
        vStatusCode = m_statusRetorno;
        vRecurso = QStringLiteral("liberarViagem");
        vJsonEnvio = QStringLiteral("Apenas url: ") + url;
        vIdentificador = QStringLiteral("Liberação de Viagem Pendente");
        exibirLog(QStringLiteral("Atenção! Falha na Liberação da Viagem - ") + textoDoRetorno(e), ui::clRed);
        throw ui::Abort();
    }
}

bool TF_IntegracaoMonitoramentoViagens::ConsultarLiberacaoViagem(double AIdAPI, const QString& ARecurso)
{
    exibirLog(QStringLiteral("Consultando Liberação de Viagem"), ui::clBlack);
    verificaRecurso(AIdAPI, ARecurso, QStringLiteral("ConsultarLiberacaoViagem"));
    const QString url = urlRota();
    try {
        executa("GET", url, QStringLiteral("{}"));
        // The comparison is exact and case-sensitive. Every other status text is treated as still
        // pending: the list keeps its status, nothing is written by GravaLogIntegracao and the
        // method returns true, so true does not mean that the trip is released. The query can be
        // repeated until DONE arrives.
        if (statusResposta() != u"DONE") {
            exibirLog(QStringLiteral("Processo de Liberação Viagem pendente no Pathfind"), ui::clHighlight);
            return true;
        }
        vStatusCode = m_statusRetorno;
        atualizaStatusRomaneio(3);
        exibirLog(QStringLiteral("Processo de Liberação de Viagem Concluído"), ui::clGreen);
        GravaLogIntegracao(ARecurso, TipoOperacao::Inclusao,
            QStringLiteral("Processo de Liberação de Viagem Concluído"), m_textoRetorno, url, romaneioTexto(),
            m_statusRetorno, AIdAPI);
        return true;
    } catch (const std::exception& e) {
        vStatusCode = m_statusRetorno;
        vRecurso = QStringLiteral("ConsultarLiberacaoViagem");
        vJsonEnvio = QStringLiteral("Apenas url: ") + url;
        vIdentificador = QStringLiteral("Processo de Liberação de Viagem Pendente");
        exibirLog(QStringLiteral("Atenção! Falha na Liberação da Viagem - ") + textoDoRetorno(e), ui::clRed);
        throw ui::Abort();
    }
}

bool TF_IntegracaoMonitoramentoViagens::ReverterLiberacaoViagem(double AIdAPI, const QString& ARecurso)
{
    exibirLog(QStringLiteral("Cancelando Liberação de Viagem"), ui::clBlack);
    verificaRecurso(AIdAPI, ARecurso, QStringLiteral("ReverterLiberacaoViagem"));
    const QString url = urlRota();
    try {
        executa("POST", url, QStringLiteral("{}"));
        // A status other than REVERTED is shown with its HTTP code and body, and the list's status
        // stays as it was. The method still returns true, so a caller can't take true as proof of
        // the reversal.
        if (statusResposta() != u"REVERTED") {
            exibirLog(
                QStringLiteral("statuscode: %1 error: %2").arg(m_statusRetorno).arg(mascara(m_textoRetorno)),
                ui::clRed);
            return true;
        }
        vStatusCode = m_statusRetorno;
        // Status 0 puts the list before the confirmed loading, which is 1, and not back to the
        // step just before the release.
        atualizaStatusRomaneio(0);
        exibirLog(QStringLiteral("Liberação de Viagem Cancelada"), ui::clGreen);
        GravaLogIntegracao(ARecurso, TipoOperacao::Inclusao,
            QStringLiteral("Processo de Cancelamento da Liberação de Viagem Concluído"), m_textoRetorno, url,
            romaneioTexto(), m_statusRetorno, AIdAPI);
        return true;
    } catch (const std::exception& e) {
        vStatusCode = m_statusRetorno;
        vRecurso = QStringLiteral("ReverterLiberacaoViagem");
        vJsonEnvio = QStringLiteral("Apenas url: ") + url;
        vIdentificador = QStringLiteral("Processo de Cancelamento da Liberação de Viagem Pendente");
        exibirLog(
            QStringLiteral("Atenção! Falha no Cancelamento da Liberação da Viagem - ") + textoDoRetorno(e),
            ui::clRed);
        // An exception in the request ends in false here, whereas the other three operations throw
        // Abort. The caller has to test the result to notice the failure, because nothing
        // interrupts it.
        return false;
    }
}
