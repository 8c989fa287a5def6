// Ravex fleet registration of the trip-monitoring form ("Envia Carga"): the vehicle's type, its
// owner looked up as carrier and the vehicle itself, each provider id stored on its fleet row.

#include "frame/U_NORVA.h"
#include "integrations/monitoring/RavexComum.h"
#include "integrations/monitoring/U_IntegracaoMonitoramentoViagens.h"
#include "platform/core/Abort.h"
#include "platform/core/ModuleError.h"

namespace {

using monitoramento::TipoOperacao;
using net::json::Value;
using ravex::nulo;
using ravex::numero;
using ravex::ponto;
using ravex::texto;

using ravex::sufixoConsole;

// The vehicle, its fleet type and its owner. "peso" is the type's capacity in kilograms and
// "cubagem" in cubic metres, as the provider reads them.
const char* const kDoEquipamento = "  FROM NORVA_FRO.V_EQUIPAMENTO EQ"
                                   "  JOIN NORVA_FRO.TIPO_FROTA TF ON TF.CODIGO_TIPO = EQ.CODIGO_TIPO"
                                   "  LEFT JOIN NORVA_FRO.PROPRIETARIO PR ON PR.CODIGO_PROPRIETARIO = "
                                   "EQ.CODIGO_PROPRIETARIO"
                                   " WHERE EQ.CODIGO_EQUIPAMENTO = :CODIGO_EQUIPAMENTO";

} // namespace

// Both queries end in kDoEquipamento and take the one parameter CODIGO_EQUIPAMENTO, which
// abreVeiculo binds. The inner join to TIPO_FROTA means that a vehicle without a fleet type yields
// no row and is reported as not found. The left join to PROPRIETARIO keeps a vehicle without an
// owner, with its owner columns null.
void TF_IntegracaoMonitoramentoViagens::preparaConsultasFrota()
{
    // ID_INTEGRACAO_RAVEX is the type's id here, the one OperacaoEnviaCarga tests, while in
    // Q_Veiculo the same column name is the owner's id. TARA is the highest tare among the
    // vehicles of the type: with tares of 7000 and 7400 it reads 7400.
    Q_TipoVeiculo.SQL().Assign({
        QStringLiteral("SELECT PR.CNPJ_CPF, PR.ID_INTEGRACAO_RAVEX TRANSPORTADORID,"),
        QStringLiteral("       TF.ID_INTEGRACAO_RAVEX TIPOVEICULOID, TF.ID_INTEGRACAO_RAVEX,"),
        QStringLiteral("       EQ.NUMERO_PATRIMONIO FROTA, EQ.NUMERO_PLACA, TF.CAPACIDADE_KG PESO,"),
        QStringLiteral("       TF.CAPACIDADE_M3 CUBAGEM,"),
        QStringLiteral("       (SELECT MAX(E2.TARA_KG) FROM NORVA_FRO.EQUIPAMENTO E2 WHERE E2.CODIGO_TIPO = "
                       "EQ.CODIGO_TIPO) TARA,"),
        QStringLiteral("       EQ.CODIGO_TIPO, PR.DESCRICAO NOME, EQ.CODIGO_PROPRIETARIO"),
        QString::fromLatin1(kDoEquipamento),
    });
    // This row carries the vehicle's own tare. TIPO_RODADO turns the stored code into the number
    // sent as "eixos": '02' and '05' give 2, any other code or a null gives 3. EQUIPAMENTOID is
    // the provider id that decides whether the vehicle still has to be sent.
    Q_Veiculo.SQL().Assign({
        QStringLiteral(
            "SELECT PR.ID_INTEGRACAO_RAVEX TRANSPORTADORID, TF.ID_INTEGRACAO_RAVEX TIPOVEICULOID,"),
        QStringLiteral("       EQ.NUMERO_PATRIMONIO FROTA, EQ.NUMERO_PLACA PLACA, TF.CAPACIDADE_KG PESO,"),
        QStringLiteral("       TF.CAPACIDADE_M3 CUBAGEM, EQ.TARA_KG TARA,"),
        QStringLiteral("       DECODE(EQ.TIPO_RODADO, '02', 2, '05', 2, 3) TIPO_RODADO,"),
        QStringLiteral("       PR.ID_INTEGRACAO_RAVEX, EQ.CODIGO_PROPRIETARIO, PR.CNPJ_CPF,"),
        QStringLiteral("       EQ.CODIGO_EQUIPAMENTO, EQ.ID_INTEGRACAO_RAVEX EQUIPAMENTOID"),
        QString::fromLatin1(kDoEquipamento),
    });
}

void TF_IntegracaoMonitoramentoViagens::abreVeiculo(db::Query& consulta)
{
    // Closing first makes the query run again, so a provider id stored since the last opening
    // shows up in the row.
    consulta.Close();
    consulta.ParamByName(QStringLiteral("CODIGO_EQUIPAMENTO"))->SetAsFloat(vCodigoEquipamento);
    consulta.Open();
}

// A failure of a fleet or order operation: its record and red line, then the silent abort.
void TF_IntegracaoMonitoramentoViagens::abortaRavex(const std::exception& e, const QString& rotulo,
    const QString& pendente, const QString& prefixo, const QString& sufixo, const QString& corpo)
{
    // The Abort below is built without a message, so the details of the failure have to be
    // recorded before it. Control does not come back to the caller's next statement.
    falhaRavex(e, rotulo, pendente, prefixo, sufixo, corpo, false);
    throw ui::Abort();
}

QString TF_IntegracaoMonitoramentoViagens::idRavex(const char* membro) const
{
    // Reads the reply kept in m_textoRetorno, so it must be called before another request is made.
    // Registrations ask for "data", the look-ups for "id".
    return monitoramento::getCamposJsonString(m_textoRetorno, QString::fromLatin1(membro));
}

// Needs Q_TipoVeiculo open on the vehicle. The new id is stored on TIPO_FROTA under CODIGO_TIPO,
// so other vehicles of the same type find it there and skip this step. The closing true sets the
// aborta flag of postaRavex: a failure leaves by ui::Abort, not by a false result.
bool TF_IntegracaoMonitoramentoViagens::enviarTipoVeiculo(double AIdAPI, const QString& ARecurso)
{
    exibirLog(QStringLiteral("Enviando Tipo Veículo..."), ui::clBlack);
    recursoRavex(AIdAPI, ARecurso, QStringLiteral("enviarTipoVeiculo"), true);
    const db::Query& q = Q_TipoVeiculo;
    Value v = Value::object();
    v.add(QStringLiteral("nome"), texto(q, "NOME"));
    v.add(QStringLiteral("peso"), texto(q, "PESO"));
    v.add(QStringLiteral("cubagem"), texto(q, "CUBAGEM"));
    v.add(QStringLiteral("tara"), texto(q, "TARA"));
    v.add(QStringLiteral("descricao"), QString());
    v.add(QStringLiteral("ehCavalo"), false);
    return postaRavex(AIdAPI, ARecurso,
        { urlRecurso(), QString::fromUtf8(net::json::write(v)), "NORVA_FRO.TIPO_FROTA", "CODIGO_TIPO",
            numero(q, "CODIGO_TIPO"), QStringLiteral("Tipo Veículo enviado com sucesso..."),
            QStringLiteral("Envio de Tipo Veículo Concluído"), texto(q, "CODIGO_TIPO"),
            QStringLiteral("enviarTipoVeiculo"), QStringLiteral("Envio de Tipo Veículo Pendente"),
            QStringLiteral("Atenção! Falha no Envio do Tipo Veículo - "), sufixoConsole(), "POST", true });
}

// Found or not, the road goes on (a 404 is "not found"); only a failure stops it.
bool TF_IntegracaoMonitoramentoViagens::localizarTransportadora(double AIdAPI, const QString& ARecurso)
{
    exibirLog(QStringLiteral("Localizando Transportadora..."), ui::clBlack);
    recursoRavex(AIdAPI, ARecurso, QStringLiteral("localizarTransportadora"), true);
    const QString corpo = QStringLiteral("{}");
    try {
        // The tax number becomes part of the path, so it is encoded: a CNPJ written with its usual
        // slash would otherwise split into two path segments.
        executa("GET", urlRecurso() + monitoramento::codificaUrl(texto(Q_TipoVeiculo, "CNPJ_CPF")), corpo);
        respostaObjeto();
        // A refused reply stores nothing and still returns true; the cleared flag is what tells
        // OperacaoEnviaCarga that there is no carrier.
        if (!aceitoRavex()) {
            vExisteTransportadora = false;
            return true;
        }
        vExisteTransportadora = true;
        vStatusCode = m_statusRetorno;
        const QString id = idRavex("id");
        // The owner's code comes from Q_Veiculo although the tax number came from Q_TipoVeiculo,
        // so both queries must be open before this look-up.
        gravaIdRavex("NORVA_FRO.PROPRIETARIO", "ID_INTEGRACAO_RAVEX", "CODIGO_PROPRIETARIO",
            numero(Q_Veiculo, "CODIGO_PROPRIETARIO"), id);
        exibirLog(QStringLiteral("Atualização Transportadora enviado com sucesso..."), ui::clGreen);
        GravaLogIntegracao(ARecurso, TipoOperacao::Inclusao, id, m_textoRetorno, corpo,
            texto(Q_Veiculo, "CODIGO_PROPRIETARIO"), m_statusRetorno, AIdAPI);
        return true;
    } catch (const ui::Abort&) {
        // An abort already under way goes out unchanged, before the general handler could record
        // it as a failure of this look-up.
        throw;
    } catch (const std::exception& e) {
        abortaRavex(e, QStringLiteral("localizarTransportadora"),
            QStringLiteral("Consulta de Transportadora Pendente"),
            QStringLiteral("Atenção! Falha na Consulta da Transportadora - "), sufixoConsole(), corpo);
    }
    // Not reached at run time, since abortaRavex ends by throwing; it gives the function a return
    // value on the path the compiler still sees.
    return false;
}

// Builds both the registration and the update. The carrier, the plate, the axles and the foreign
// flag go out only at registration. The altera flag also picks the address, the verb (PUT or
// POST), the step's label and the failure texts, so the two cases share one path through
// postaRavex.
bool TF_IntegracaoMonitoramentoViagens::enviaVeiculo(double AIdAPI, const QString& ARecurso, bool altera)
{
    exibirLog(altera ? QStringLiteral("Enviando Atualização Veículo...") : QStringLiteral("Enviando Veículo"),
        ui::clBlack);
    const QString rotulo = altera ? QStringLiteral("alterarVeiculo") : QStringLiteral("enviarVeiculo");
    recursoRavex(AIdAPI, ARecurso, rotulo, true);
    const db::Query& q = Q_Veiculo;
    Value v = Value::object();
    if (!altera)
        v.add(QStringLiteral("transportadoraId"), texto(q, "TRANSPORTADORID"));
    v.add(QStringLiteral("tipoVeiculoId"), texto(q, "TIPOVEICULOID"));
    v.add(QStringLiteral("frota"), texto(q, "FROTA"));
    if (!altera)
        v.add(QStringLiteral("placa"), texto(q, "PLACA"));
    v.add(QStringLiteral("peso"), ponto(q, "PESO"));
    v.add(QStringLiteral("cubagem"), texto(q, "CUBAGEM"));
    v.add(QStringLiteral("tara"), ponto(q, "TARA"));
    if (!altera) {
        v.add(QStringLiteral("eixos"), texto(q, "TIPO_RODADO"));
        v.add(QStringLiteral("spot"), false);
        v.add(QStringLiteral("estrangeiro"), false);
    } else {
        v.add(QStringLiteral("spot"), true);
    }
    // An update names the vehicle by its own provider id.
    const QString url
        = altera ? urlRecurso() + monitoramento::codificaUrl(texto(q, "EQUIPAMENTOID")) : urlRecurso();
    // In both cases the id in the reply's "data" is written to EQUIPAMENTO. The log message is
    // left empty, which makes postaRavex log that id instead.
    return postaRavex(AIdAPI, ARecurso,
        { url, QString::fromUtf8(net::json::write(v)), "NORVA_FRO.EQUIPAMENTO", "CODIGO_EQUIPAMENTO",
            numero(q, "CODIGO_EQUIPAMENTO"), QStringLiteral("Veículo enviado com sucesso..."), QString(),
            texto(q, "CODIGO_EQUIPAMENTO"), rotulo,
            altera ? QStringLiteral("Atualização de Veículo Pendente")
                   : QStringLiteral("Envio de Veículo Pendente"),
            altera ? QStringLiteral("Atenção! Falha na Atualização do Veículo - ")
                   : QStringLiteral("Atenção! Falha no Envio do Veículo - "),
            sufixoConsole(), altera ? "PUT" : "POST", true });
}

bool TF_IntegracaoMonitoramentoViagens::enviarVeiculoRavex(double AIdAPI, const QString& ARecurso)
{
    return enviaVeiculo(AIdAPI, ARecurso, false);
}

bool TF_IntegracaoMonitoramentoViagens::alterarVeiculoRavex(double AIdAPI, const QString& ARecurso)
{
    return enviaVeiculo(AIdAPI, ARecurso, true);
}

// The type when it has no id, the carrier looked up by the owner's tax number, then the vehicle
// whenever it has no id: with the carrier's id when the look-up found it.
QString TF_IntegracaoMonitoramentoViagens::OperacaoEnviaCarga(double AIdAPI, const QString& AIntegracao)
{
    // The result is an empty string on every path; progress shows through exibirLog and a failed
    // request leaves as ui::Abort.
    if (!validaELogin(AIntegracao))
        return {};
    abreVeiculo(Q_TipoVeiculo);
    if (Q_TipoVeiculo.IsEmpty()) {
        exibirLog(QStringLiteral("Veículo ") + ravex::inteiroTexto(vCodigoEquipamento)
                + QStringLiteral(" não encontrado"),
            ui::clRed);
        return {};
    }
    // The type goes first because the vehicle's body names it by its provider id.
    if (nulo(Q_TipoVeiculo, "ID_INTEGRACAO_RAVEX")
        && !enviarTipoVeiculo(AIdAPI, QStringLiteral("enviarTipoVeiculo")))
        return {};
    // Opened only after the type step: TIPOVEICULOID is read through the join, and an earlier
    // opening would still show it as null.
    abreVeiculo(Q_Veiculo);
    vExisteTransportadora = false;
    // Without an owner, or with an owner lacking a tax number, there is nothing to look up and the
    // vehicle goes on directly. With one, the look-up runs even if the owner already has a
    // provider id.
    if (!nulo(Q_TipoVeiculo, "CNPJ_CPF")) {
        if (!localizarTransportadora(AIdAPI, QStringLiteral("localizarTransportadora")))
            return {};
        // Not finding the carrier is only a notice. When it was found, Q_Veiculo is opened again
        // so that TRANSPORTADORID holds the id just stored.
        if (!vExisteTransportadora)
            exibirLog(QStringLiteral("Transportadora não localizada"), ui::clHighlight);
        else
            abreVeiculo(Q_Veiculo);
    }
    // A vehicle that already has its id is left as it is. The result can be ignored because a
    // failed post throws.
    if (nulo(Q_Veiculo, "EQUIPAMENTOID"))
        enviarVeiculoRavex(AIdAPI, QStringLiteral("enviarVeiculo"));
    return {};
}
