// The Ravex road of the trip-monitoring form: the invoiced list registered as a trip, its orders as
// deliveries, its authorised NF-e as invoices with their items, each provider id stored on the row
// it came from so that a rerun skips it; and the trip cancelled, every id cleared.

#include "frame/U_NORVA.h"
#include "integrations/monitoring/RavexComum.h"
#include "integrations/monitoring/U_IntegracaoMonitoramentoViagens.h"
#include "platform/core/Abort.h"
#include "platform/core/ModuleError.h"
#include "platform/db/Field.h"

namespace {

using monitoramento::TipoOperacao;
using net::json::Value;

using ravex::dataRavex;
using ravex::nulo;
using ravex::ponto;
using ravex::substitui;
using ravex::texto;

} // namespace

// Sets only the SQL text of the four datasets; openQuerys and abreItensNota open them later. The
// column aliases are a contract with the methods below, which read them by name, so a renamed
// alias breaks a request body or an address without any compile error.
void TF_IntegracaoMonitoramentoViagens::preparaConsultasRavex()
{
    // The totals are subqueries, so the joins can't multiply them. The left joins keep the list
    // even when its company parameters, vehicle or owner are missing. NVL on SITUACAO keeps rows
    // where it is null, since a null compared with 'C' would drop them. A list with transshipment,
    // a cancelled one, or one with a returned invoice yields no row. A CODIGO_EMPRESA of 0 lifts
    // the company filter. ID_MONITORAMENTO is 0 when no trip is stored, and enviaRavex tests for
    // that 0.
    Q_ViagemFaturada.SQL().Assign({
        QStringLiteral("SELECT R.SEQUENCIAL_ROMANEIO IDENTIFICADOR, R.DATA_SAIDA ESTIMATIVAINICIO,"),
        QStringLiteral(
            "       R.DATA_SAIDA + 1 ESTIMATIVAFIM, 0 TEMPERATURAMINIMA, 0 TEMPERATURAMAXIMA, 'DIS' TIPO,"),
        QStringLiteral("       (SELECT SUM(NS.PESO_BRUTO) FROM NORVA_MAT.NOTA_SAIDA NS WHERE "
                       "NS.SEQUENCIAL_ROMANEIO = R.SEQUENCIAL_ROMANEIO) PESOBRUTOTOTAL,"),
        QStringLiteral("       (SELECT SUM(NS.PESO_LIQUIDO) FROM NORVA_MAT.NOTA_SAIDA NS WHERE "
                       "NS.SEQUENCIAL_ROMANEIO = R.SEQUENCIAL_ROMANEIO) PESOLIQUIDOTOTAL,"),
        QStringLiteral("       (SELECT SUM(NS.VALOR_TOTAL) FROM NORVA_MAT.NOTA_SAIDA NS WHERE "
                       "NS.SEQUENCIAL_ROMANEIO = R.SEQUENCIAL_ROMANEIO) VALOR,"),
        QStringLiteral("       (SELECT SUM(NS.QUANTIDADE_VOLUMES) FROM NORVA_MAT.NOTA_SAIDA NS WHERE "
                       "NS.SEQUENCIAL_ROMANEIO = R.SEQUENCIAL_ROMANEIO) QUANTIDADECAIXAS,"),
        QStringLiteral("       R.KM_FINAL KMESTIMADO, 0 POSSUEMORDEMESPECIAL, 0 DIVISAOEMPRESARIAL, 0 "
                       "ORIGEMID, 0 DESTINOID,"),
        QStringLiteral(
            "       0 TABELAFRETEID, 0 MOTORISTAID, PA.ID_EMBARCADOR_RAVEX, PA.ID_EMPRESA_RAVEX UNIDADEID,"),
        QStringLiteral(
            "       PR.ID_INTEGRACAO_RAVEX COOPERATIVAID, PR.ID_INTEGRACAO_RAVEX TRANSPORTADORAID,"),
        QStringLiteral("       EQ.ID_INTEGRACAO_RAVEX VEICULOID, 0 VIAGEMPLANEJADAID, 0 PROJETOID,"),
        QStringLiteral("       NVL(R.ID_VIAGEM_MONITORAMENTO, 0) ID_MONITORAMENTO"),
        QStringLiteral("  FROM NORVA_VEN.ROMANEIO R"),
        QStringLiteral("  LEFT JOIN NORVA_VEN.PARAMETROS PA ON PA.CODIGO_EMPRESA = R.CODIGO_EMPRESA"),
        QStringLiteral("  LEFT JOIN NORVA_FRO.EQUIPAMENTO EQ ON EQ.CODIGO_EQUIPAMENTO = R.CODIGO_VEICULO"),
        QStringLiteral(
            "  LEFT JOIN NORVA_FRO.PROPRIETARIO PR ON PR.CODIGO_PROPRIETARIO = EQ.CODIGO_PROPRIETARIO"),
        QStringLiteral(" WHERE R.SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO"),
        QStringLiteral("   AND (R.CODIGO_EMPRESA = :CODIGO_EMPRESA OR :CODIGO_EMPRESA = 0)"),
        QStringLiteral("   AND NVL(R.TRANSBORDO_CARGA, 0) = 0"),
        QStringLiteral("   AND NVL(R.SITUACAO, ' ') <> 'C'"),
        QStringLiteral(
            "   AND NOT EXISTS (SELECT 1 FROM NORVA_MAT.NOTA_SAIDA NS, NORVA_MAT.NOTA_DEVOLUCAO ND"),
        QStringLiteral("                    WHERE NS.SEQUENCIAL_ROMANEIO = R.SEQUENCIAL_ROMANEIO"),
        QStringLiteral("                      AND ND.SEQUENCIAL_NOTA_SAIDA = NS.SEQUENCIAL_NOTA_SAIDA)"),
    });
    // One row per order of the list, numbered from the highest ORDEM_CARREGAMENTO down: loading
    // positions 1, 2, 3 become sequences 3, 2, 1. The final ORDER BY repeats the same key so that
    // the loop meets the rows in sequence. Oracle puts nulls first in a descending sort, so orders
    // without a position lead. Coordinates, district and city come from the delivery place when it
    // has them, otherwise from the client, column by column. ID_ENTREGA_MONITORAMENTO stays null
    // when unsent, and the send loop tests for null, not 0.
    Q_Entregas.SQL().Assign({
        QStringLiteral("SELECT ROW_NUMBER() OVER (ORDER BY P.ORDEM_CARREGAMENTO DESC) SEQUENCIA,"),
        QStringLiteral("       1 QUANTIDADEESTIMADANOTASFISCAIS, NVL(LE.LATITUDE, C.LATITUDE) LATITUDE,"),
        QStringLiteral("       NVL(LE.LONGITUDE, C.LONGITUDE) LONGITUDE, NULL DATAESTIMADAINICIOENTREGA,"),
        QStringLiteral("       NULL DATAESTIMADAFIMENTREGA,"),
        QStringLiteral("       (SELECT SUM(NS.PESO_BRUTO) FROM NORVA_MAT.NOTA_SAIDA NS WHERE "
                       "NS.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO) PESO_BRUTO,"),
        QStringLiteral("       (SELECT SUM(NS.PESO_LIQUIDO) FROM NORVA_MAT.NOTA_SAIDA NS WHERE "
                       "NS.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO) PESO_LIQUIDO,"),
        QStringLiteral("       0 CUBAGEM, TC.DESCRICAO TIPOCLIENTE, CI.NOME || '/' || CI.UF CIDADE, "
                       "NVL(LE.BAIRRO, C.BAIRRO) BAIRRO,"),
        QStringLiteral(
            "       C.ID_INTEGRACAO_RAVEX PONTOREFERENCIAID, NULL AGENDAMENTODATAHORA, P.SEQUENCIAL_PEDIDO,"),
        QStringLiteral("       P.ID_ENTREGA_MONITORAMENTO"),
        QStringLiteral("  FROM NORVA_VEN.ROMANEIO R"),
        QStringLiteral("  JOIN NORVA_VEN.PEDIDO P ON P.SEQUENCIAL_ROMANEIO = R.SEQUENCIAL_ROMANEIO"),
        QStringLiteral("  JOIN NORVA_FIN.CLIENTE C ON C.CODIGO_CLIENTE = P.CODIGO_CLIENTE"),
        QStringLiteral("  LEFT JOIN NORVA_FIN.LOCAL_ENTREGA LE ON LE.SEQUENCIAL_LOCAL_ENTREGA = "
                       "P.SEQUENCIAL_LOCAL_ENTREGA"),
        QStringLiteral("  LEFT JOIN NORVA_FIN.TIPO_CLIENTE TC ON TC.SEQUENCIAL_TIPO_CLIENTE = "
                       "C.SEQUENCIAL_TIPO_CLIENTE"),
        QStringLiteral(
            "  LEFT JOIN NORVA_FIN.CIDADE CI ON CI.CODIGO_CIDADE = NVL(LE.CODIGO_CIDADE, C.CODIGO_CIDADE)"),
        QStringLiteral(" WHERE R.SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO"),
        QStringLiteral("   AND (R.CODIGO_EMPRESA = :CODIGO_EMPRESA OR :CODIGO_EMPRESA = 0)"),
        QStringLiteral("   AND NVL(R.SITUACAO, ' ') <> 'C'"),
        QStringLiteral(" ORDER BY P.ORDEM_CARREGAMENTO DESC"),
    });
    // The inner join with SITUACAO = 'A' leaves out invoices in any other situation. The join to
    // the CT-e is a left one, so an invoice without it stays, with NUMEROCTE null. NUMEROPEDIDO
    // holds the delivery id stored on the order, not the order's own number, and urlNotaRavex
    // depends on that. Every column outside a SUM must also stand in the GROUP BY, so a column
    // added above has to be added there too.
    Q_NotasFiscais.SQL().Assign({
        QStringLiteral("SELECT 1 SEQUENCIA, 'E' TIPOOCORRENCIA, NF.NUMERO_DOCUMENTO NUMERO, NF.SERIE,"),
        QStringLiteral("       SUM(NS.PESO_BRUTO) PESOBRUTO, SUM(NS.PESO_LIQUIDO) PESOLIQUIDO, "
                       "SUM(NS.VALOR_TOTAL) VALOR,"),
        QStringLiteral("       SUM(NS.QUANTIDADE_VOLUMES) QUANTIDADECAIXAS, CT.NUMERO_DOCUMENTO NUMEROCTE,"),
        QStringLiteral("       CT.DATA_EMISSAO DATAEMISSAOCTE, NVL(CT.VALOR_TOTAL_CARGA, 0) VALORCTE,"),
        QStringLiteral(
            "       PA.ID_EMBARCADOR_RAVEX REMETENDEID, SUM(NS.QUANTIDADE_VOLUMES) QUANTIDADEESTIMADAITENS,"),
        QStringLiteral("       R.ID_VIAGEM_MONITORAMENTO, NS.SEQUENCIAL_NOTA_SAIDA, "
                       "P.ID_ENTREGA_MONITORAMENTO NUMEROPEDIDO,"),
        QStringLiteral("       NF.ID_INTEGRACAO_MONITORAMENTO ID_MONITORAMENTO_NOTA, NF.ID_NOTA_FISCAL"),
        QStringLiteral("  FROM NORVA_VEN.ROMANEIO R"),
        QStringLiteral("  JOIN NORVA_MAT.NOTA_SAIDA NS ON NS.SEQUENCIAL_ROMANEIO = R.SEQUENCIAL_ROMANEIO"),
        QStringLiteral("  JOIN NORVA_VEN.PEDIDO P ON P.SEQUENCIAL_PEDIDO = NS.SEQUENCIAL_PEDIDO"),
        QStringLiteral("  JOIN NORVA_NFE.NOTA_FISCAL NF ON NF.SEQUENCIAL_NOTA_SAIDA = "
                       "NS.SEQUENCIAL_NOTA_SAIDA AND NF.SITUACAO = 'A'"),
        QStringLiteral("  LEFT JOIN NORVA_FIS.V_CTE_NOTA CT ON CT.SEQUENCIAL_NOTA_SAIDA = "
                       "NS.SEQUENCIAL_NOTA_SAIDA AND CT.SITUACAO = 'A'"),
        QStringLiteral("  LEFT JOIN NORVA_VEN.PARAMETROS PA ON PA.CODIGO_EMPRESA = R.CODIGO_EMPRESA"),
        QStringLiteral(" WHERE R.SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO"),
        QStringLiteral("   AND (R.CODIGO_EMPRESA = :CODIGO_EMPRESA OR :CODIGO_EMPRESA = 0)"),
        QStringLiteral("   AND NVL(R.SITUACAO, ' ') <> 'C'"),
        QStringLiteral(" GROUP BY NF.NUMERO_DOCUMENTO, NF.SERIE, CT.NUMERO_DOCUMENTO, CT.DATA_EMISSAO, "
                       "CT.VALOR_TOTAL_CARGA,"),
        QStringLiteral(
            "          PA.ID_EMBARCADOR_RAVEX, R.ID_VIAGEM_MONITORAMENTO, NS.SEQUENCIAL_NOTA_SAIDA,"),
        QStringLiteral(
            "          P.ID_ENTREGA_MONITORAMENTO, NF.ID_INTEGRACAO_MONITORAMENTO, NF.ID_NOTA_FISCAL"),
        QStringLiteral(" ORDER BY NF.ID_NOTA_FISCAL"),
    });
    // The query is limited to one invoice, so both row numbers start again at 1 for each invoice.
    // For PESOBRUTO, a quantity in KG is already the weight, while another unit is multiplied by
    // the product's weight: 10 units of 2.5 give 25. A null product weight gives a null result.
    // The inner join to PRODUTO leaves out items whose product code is not registered.
    Q_ItensNotasFiscais.SQL().Assign({
        QStringLiteral(
            "SELECT ROW_NUMBER() OVER (ORDER BY NS.SEQUENCIAL_NOTA_SAIDA, IT.ID_ITEM_NOTA) SEQUENCIA,"),
        QStringLiteral(
            "       ROW_NUMBER() OVER (ORDER BY NS.SEQUENCIAL_NOTA_SAIDA, IT.ID_ITEM_NOTA) PRIORIDADE,"),
        QStringLiteral("       IT.CODIGO_PRODUTO REFERENCIAITEM, IT.DESCRICAO DESCRICAOITEM, IT.UNIDADE, "
                       "IT.VALOR_UNITARIO VALORUNITARIO,"),
        QStringLiteral("       IT.QUANTIDADE_VOLUMES QUANTIDADE,"),
        QStringLiteral("       DECODE(IT.UNIDADE, 'KG', IT.QUANTIDADE_VOLUMES, IT.QUANTIDADE_VOLUMES * "
                       "PR.PESO_BRUTO) PESOBRUTO,"),
        QStringLiteral("       DECODE(IT.UNIDADE, 'KG', IT.QUANTIDADE_VOLUMES, IT.QUANTIDADE_VOLUMES * "
                       "PR.PESO_BRUTO) PESOLIQUIDO,"),
        QStringLiteral("       IT.ID_ITEM_NOTA, IT.ID_INTEGRACAO_MONITORAMENTO, IT.ID_NOTA_FISCAL, "
                       "PR.ID_INTEGRACAO_RAVEX PRODUTOID"),
        QStringLiteral("  FROM NORVA_NFE.ITEM_NOTA IT"),
        QStringLiteral("  JOIN NORVA_NFE.NOTA_FISCAL NF ON NF.ID_NOTA_FISCAL = IT.ID_NOTA_FISCAL"),
        QStringLiteral(
            "  JOIN NORVA_MAT.NOTA_SAIDA NS ON NS.SEQUENCIAL_NOTA_SAIDA = NF.SEQUENCIAL_NOTA_SAIDA"),
        QStringLiteral("  JOIN NORVA_MAT.PRODUTO PR ON PR.CODIGO_PRODUTO = IT.CODIGO_PRODUTO"),
        QStringLiteral(" WHERE IT.ID_NOTA_FISCAL = :ID_NOTA_FISCAL"),
        QStringLiteral("   AND NS.SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO"),
        QStringLiteral("   AND (NS.CODIGO_EMPRESA = :CODIGO_EMPRESA OR :CODIGO_EMPRESA = 0)"),
        QStringLiteral(" ORDER BY NS.SEQUENCIAL_NOTA_SAIDA, IT.ID_ITEM_NOTA"),
    });
}

// An unknown process name, or a layout other than X, returns silently with the datasets as they
// were, so a misspelt name shows up only later as stale or missing rows. The item dataset is not
// opened here because it needs the id of one invoice; abreItensNota does that.
void TF_IntegracaoMonitoramentoViagens::openQuerys(const QString& vProcesso)
{
    if (layout() != u"X")
        return;
    if (vProcesso == u"EnviaPedidoRavex") {
        abrePedidoRavex();
        return;
    }
    if (vProcesso != u"MonitoramentoRavex")
        return;
    // Opening the three again is how ids just written by gravaIdRavex become visible to the
    // address builders. The cursors lose their place, so a caller in the middle of an invoice has
    // to call posicionaNota afterwards.
    for (db::Query* q : { &Q_ViagemFaturada, &Q_Entregas, &Q_NotasFiscais })
        abreConsulta(*q);
}

// Replaces the item rows with those of one invoice and leaves the invoice dataset alone, so it can
// be called inside a loop over Q_NotasFiscais. The id travels as a double, which holds whole
// numbers exactly up to 2^53.
void TF_IntegracaoMonitoramentoViagens::abreItensNota(double idNota)
{
    vinculaConsulta(Q_ItensNotasFiscais);
    Q_ItensNotasFiscais.ParamByName(QStringLiteral("ID_NOTA_FISCAL"))->SetAsFloat(idNota);
    Q_ItensNotasFiscais.Open();
}

// Both conditions are needed, because a 200 whose body says {"success":false} is a refusal. The
// member is compared as text with lower-case "true", so a missing member is a refusal as well.
bool TF_IntegracaoMonitoramentoViagens::aceitoRavex() const
{
    return m_statusRetorno == 200
        && monitoramento::getCamposJsonString(m_textoRetorno, QStringLiteral("success")) == u"true";
}

// The refusals before the request: the first operations stop the road without an abort.
bool TF_IntegracaoMonitoramentoViagens::recursoRavex(
    double AIdAPI, const QString& ARecurso, const QString& rotulo, bool aborta)
{
    // Only Abort is handled; another exception type passes through to the caller. With aborta true
    // the method returns true or throws, which is why those callers ignore its result. With aborta
    // false the refusal becomes vErro plus false, and enviaRavex turns that false into its own
    // Abort.
    try {
        verificaRecurso(AIdAPI, ARecurso, rotulo);
        return true;
    } catch (const ui::Abort&) {
        if (aborta)
            throw;
        vErro = true;
        return false;
    }
}

// Shared ending of the catch blocks: it keeps the failed request in the form's fields, shows the
// message and returns false, so that a handler can return its result directly. The trip, delivery
// and look-up steps pass marcaErro as true; the invoice, item and cancellation steps pass false
// and report only through the return value.
bool TF_IntegracaoMonitoramentoViagens::falhaRavex(const std::exception& e, const QString& rotulo,
    const QString& pendente, const QString& prefixo, const QString& sufixo, const QString& corpo,
    bool marcaErro)
{
    vStatusCode = m_statusRetorno;
    vRecurso = rotulo;
    vJsonEnvio = corpo;
    vIdentificador = pendente;
    exibirLog(prefixo + textoDoRetorno(e) + sufixo, ui::clRed);
    if (marcaErro)
        vErro = true;
    return false;
}

void TF_IntegracaoMonitoramentoViagens::gravaIdRavex(
    const char* tabela, const char* coluna, const char* chave, const QVariant& valorChave, const QVariant& id)
{
    // Table and column names come from this file only.
    auto q = NovaQuery({});
    // SQL can't bind table or column names, so they are put into the text, while the value and the
    // key stay bound parameters. A key that matches no row updates nothing and raises no error
    // here.
    q->SQL().Add(
        QStringLiteral("UPDATE %1 SET %2 = :VALOR WHERE %3 = :CHAVE")
            .arg(QString::fromLatin1(tabela), QString::fromLatin1(coluna), QString::fromLatin1(chave)));
    // A null id writes NULL, which is how the cancellation makes a row count as unsent again. An
    // id from the provider is bound as text, just as it was read from the response.
    if (id.isNull())
        q->ParamByName(QStringLiteral("VALOR"))->Clear();
    else
        q->ParamByName(QStringLiteral("VALOR"))->SetAsString(id.toString());
    q->ParamByName(QStringLiteral("CHAVE"))->SetAsFloat(valorChave.toDouble());
    q->ExecSQL();
}

// A look-up: found or not, the road goes on; a failure stops it.
bool TF_IntegracaoMonitoramentoViagens::localizaRavex(double AIdApi, const QString& ARecurso,
    const QString& url, const QString& encontrado, const QString& naoEncontrado, const QString& mensagemLog,
    const QString& rotulo, const QString& pendente, const QString& prefixo)
{
    try {
        executa("GET", url, QStringLiteral("{}"));
        respostaObjeto();
        // A request that got an answer but was not accepted is read as "not found", so it returns
        // true, writes no integration log and leaves vStatusCode as it was. The caller can't tell
        // found from not found: enviaRavex decides whether to send by the stored ids, not by this
        // look-up.
        if (!aceitoRavex()) {
            exibirLog(naoEncontrado, ui::clHighlight);
            return true;
        }
        vStatusCode = m_statusRetorno;
        exibirLog(encontrado, ui::clGreen);
        // The log record is keyed by the list's identifier for both look-ups, even when a delivery
        // was searched for.
        GravaLogIntegracao(ARecurso, TipoOperacao::Inclusao, mensagemLog, m_textoRetorno,
            QStringLiteral("{}"), texto(Q_ViagemFaturada, "IDENTIFICADOR"), m_statusRetorno, AIdApi);
        return true;
    } catch (const std::exception& e) {
        return falhaRavex(e, rotulo, pendente, prefixo,
            QStringLiteral(", verifique no console de integração"), QStringLiteral("{}"), true);
    }
}

bool TF_IntegracaoMonitoramentoViagens::localizarViagemFaturadaIdentificador(
    double AIdApi, const QString& ARecurso)
{
    exibirLog(QStringLiteral("Localizando Viagem Faturada"), ui::clBlack);
    if (!recursoRavex(AIdApi, ARecurso, QStringLiteral("localizarViagemFaturadaIdentificador"), false))
        return false;
    // The identifier is appended straight to the resource's address instead of replacing a
    // placeholder, so the configured address has to end exactly where the value begins.
    return localizaRavex(AIdApi, ARecurso,
        urlRecurso() + monitoramento::codificaUrl(texto(Q_ViagemFaturada, "IDENTIFICADOR")),
        QStringLiteral("Viagem Faturada encontrada"), QStringLiteral("Viagem Faturada não encontrada"),
        QStringLiteral("Localiza Viagem Faturada"), QStringLiteral("localizarViagemFaturadaIdentificador"),
        QStringLiteral("Localiza Viagem Faturada Pendente"),
        QStringLiteral("Atenção! Falha no Localiza Viagem Faturada - "));
}

bool TF_IntegracaoMonitoramentoViagens::enviarViagemFaturada(double AIdAPI, const QString& ARecurso)
{
    exibirLog(QStringLiteral("Enviando Viagem Faturada"), ui::clBlack);
    if (!recursoRavex(AIdAPI, ARecurso, QStringLiteral("enviarViagemFaturada"), false))
        return false;
    // The estimated start and end come from one reading of the server's clock, not from the
    // query's DATA_SAIDA columns. A send at 08:00 on the 10th gives an end at 08:00 on the 11th.
    // Reading it once keeps the two exactly one day apart.
    const QDateTime servidor = RetornaDataHoraServidor();
    const db::Query& q = Q_ViagemFaturada;
    Value v = Value::object();
    v.add(QStringLiteral("identificador"), texto(q, "IDENTIFICADOR"));
    v.add(QStringLiteral("estimativaInicio"), dataRavex(servidor));
    v.add(QStringLiteral("estimativaFim"), dataRavex(servidor.addDays(1)));
    v.add(QStringLiteral("temperaturaMinima"), texto(q, "TEMPERATURAMINIMA"));
    v.add(QStringLiteral("temperaturaMaxima"), texto(q, "TEMPERATURAMAXIMA"));
    v.add(QStringLiteral("produto"), QString());
    v.add(QStringLiteral("observacoes"), QString());
    v.add(QStringLiteral("tipo"), texto(q, "TIPO"));
    v.add(QStringLiteral("pesoBrutoTotal"), ponto(q, "PESOBRUTOTOTAL"));
    v.add(QStringLiteral("pesoLiquidoTotal"), ponto(q, "PESOLIQUIDOTOTAL"));
    v.add(QStringLiteral("valor"), ponto(q, "VALOR"));
    v.add(QStringLiteral("numeroOrdemCarregamento"), QString());
    v.add(QStringLiteral("kmEstimado"), texto(q, "KMESTIMADO"));
    v.add(QStringLiteral("quantidadeCaixas"), texto(q, "QUANTIDADECAIXAS"));
    v.add(QStringLiteral("possuiOrdemEspecial"), false);
    v.add(QStringLiteral("divisaoEmpresarial"), texto(q, "DIVISAOEMPRESARIAL"));
    v.add(QStringLiteral("computarIndicador"), true);
    // Pairs each JSON member with its query column. The origin, destination, freight table,
    // driver, planned trip and project ids are constant 0 in the query. The shipper, unit,
    // cooperative, carrier and vehicle ids come from left joins and can be null. COOPERATIVAID and
    // TRANSPORTADORAID are both the vehicle owner's Ravex id.
    for (const auto& [membro, coluna] : { std::pair { "origemId", "ORIGEMID" },
             std::pair { "destinoId", "DESTINOID" }, std::pair { "tabelaFreteId", "TABELAFRETEID" },
             std::pair { "motoristaId", "MOTORISTAID" }, std::pair { "embarcadorId", "ID_EMBARCADOR_RAVEX" },
             std::pair { "unidadeId", "UNIDADEID" }, std::pair { "cooperativaId", "COOPERATIVAID" },
             std::pair { "transportadoraId", "TRANSPORTADORAID" }, std::pair { "veiculoId", "VEICULOID" },
             std::pair { "viagemPlanejadaId", "VIAGEMPLANEJADAID" }, std::pair { "projetoId", "PROJETOID" } })
        v.add(QString::fromLatin1(membro), texto(q, coluna));
    const QString corpo = QString::fromUtf8(net::json::write(v));
    try {
        executa("POST", urlRecurso(), corpo);
        respostaObjeto();
        // A refusal returns true with vErro set, and only an exception returns false. enviaRavex
        // therefore stops quietly after a refusal but aborts after an exception; a new caller has
        // to check both the result and vErro.
        if (!aceitoRavex()) {
            exibirLog(mascara(m_textoRetorno), ui::clRed);
            vErro = true;
            return true;
        }
        vStatusCode = m_statusRetorno;
        // The response's data member is the new trip id. It is written to the list's row, but
        // Q_ViagemFaturada still shows 0 until it is opened again, which enviaRavex does before
        // the first delivery.
        gravaIdRavex("NORVA_VEN.ROMANEIO", "ID_VIAGEM_MONITORAMENTO", "SEQUENCIAL_ROMANEIO",
            vSequencialRomaneio, monitoramento::getCamposJsonString(m_textoRetorno, QStringLiteral("data")));
        exibirLog(QStringLiteral("Viagem Faturada enviada com sucesso"), ui::clGreen);
        GravaLogIntegracao(ARecurso, TipoOperacao::Inclusao,
            QStringLiteral("Confirmação de Envio de Viagem Faturada Concluído"), m_textoRetorno, corpo,
            QString(), m_statusRetorno, AIdAPI);
        return true;
    } catch (const std::exception& e) {
        return falhaRavex(e, QStringLiteral("enviarViagemFaturada"),
            QStringLiteral("Envio de Viagem Faturada Pendente"),
            QStringLiteral("Atenção! Falha no Envio de Viagem Faturada - "),
            QStringLiteral(", verique no console de integração"), corpo, true);
    }
}

bool TF_IntegracaoMonitoramentoViagens::localizarEntrega(double AIdApi, const QString& ARecurso)
{
    if (!recursoRavex(AIdApi, ARecurso, QStringLiteral("localizarEntrega"), false))
        return false;
    // The second placeholder is filled with the Ravex id of the client, taken from
    // PONTOREFERENCIAID, and not with an id of the order. Two orders of the same client on one
    // list are therefore looked up at the same address.
    const QString url = substitui(
        substitui(urlRecurso(), ":id_viagem_monitoramento", texto(Q_ViagemFaturada, "ID_MONITORAMENTO")),
        ":id_integracao_ravex_pedido", texto(Q_Entregas, "PONTOREFERENCIAID"));
    return localizaRavex(AIdApi, ARecurso, url, QStringLiteral("Entrega encontrada"),
        QStringLiteral("Entrega não encontrada"), QStringLiteral("Localiza Entrega"),
        QStringLiteral("localizarEntrega"), QStringLiteral("Localiza Entrega Pendente"),
        QStringLiteral("Atenção! Falha no Localiza Entrega - "));
}

bool TF_IntegracaoMonitoramentoViagens::enviarEntrega(double AIdAPI, const QString& ARecurso)
{
    if (!recursoRavex(AIdAPI, ARecurso, QStringLiteral("enviarEntrega"), false))
        return false;
    // The body is read from the current row of Q_Entregas, while the id is saved later under
    // vSequencialPedido. The loop in enviaRavex sets both together; a caller that moves one
    // without the other would store the delivery id on the wrong order.
    const db::Query& q = Q_Entregas;
    Value v = Value::object();
    v.add(QStringLiteral("sequencia"), texto(q, "SEQUENCIA"));
    v.add(QStringLiteral("quantidadeEstimadaNotasFiscais"), texto(q, "QUANTIDADEESTIMADANOTASFISCAIS"));
    v.add(QStringLiteral("latitude"), texto(q, "LATITUDE"));
    v.add(QStringLiteral("longitude"), texto(q, "LONGITUDE"));
    v.add(QStringLiteral("dataEstimadaInicioEntrega"), nullptr);
    v.add(QStringLiteral("dataEstimadaFimEntrega"), nullptr);
    v.add(QStringLiteral("pesoBruto"), ponto(q, "PESO_BRUTO"));
    v.add(QStringLiteral("pesoLiquido"), ponto(q, "PESO_LIQUIDO"));
    v.add(QStringLiteral("cubagem"), 0);
    v.add(QStringLiteral("tipoCliente"), texto(q, "TIPOCLIENTE"));
    v.add(QStringLiteral("cidade"), texto(q, "CIDADE"));
    v.add(QStringLiteral("bairro"), texto(q, "BAIRRO"));
    v.add(QStringLiteral("pontoReferenciaId"), texto(q, "PONTOREFERENCIAID"));
    v.add(QStringLiteral("agendamentoDataHora"), nullptr);
    const QString corpo = QString::fromUtf8(net::json::write(v));
    // The trip id must already be stored and read again at this point. Otherwise the query's NVL
    // would put a 0 in the address.
    const QString url
        = substitui(urlRecurso(), ":id_viagem_monitoramento", texto(Q_ViagemFaturada, "ID_MONITORAMENTO"));
    try {
        executa("POST", url, corpo);
        respostaObjeto();
        // Returns true like the refused trip. The loop in enviaRavex goes on to the remaining
        // orders but sends no further delivery, because it also tests vErro.
        if (!aceitoRavex()) {
            exibirLog(mascara(m_textoRetorno), ui::clRed);
            vErro = true;
            return true;
        }
        vStatusCode = m_statusRetorno;
        // The stored id does two jobs: it makes a rerun skip this order, and it later reaches the
        // addresses of the order's invoices through the NUMEROPEDIDO column.
        gravaIdRavex("NORVA_VEN.PEDIDO", "ID_ENTREGA_MONITORAMENTO", "SEQUENCIAL_PEDIDO", vSequencialPedido,
            monitoramento::getCamposJsonString(m_textoRetorno, QStringLiteral("data")));
        exibirLog(QStringLiteral("Entrega enviada com sucesso"), ui::clGreen);
        GravaLogIntegracao(ARecurso, TipoOperacao::Inclusao,
            QStringLiteral("Confirmação de Envio de Entrega Concluído"), m_textoRetorno, corpo,
            QString::number(vSequencialPedido, 'f', 0), m_statusRetorno, AIdAPI);
        return true;
    } catch (const std::exception& e) {
        return falhaRavex(e, QStringLiteral("enviarEntrega"), QStringLiteral("Envio de Entrega Pendente"),
            QStringLiteral("Atenção! Falha no Envio de Entrega - "),
            QStringLiteral(", verique no console de integração"), corpo, true);
    }
}

// The invoice's and its items' address: its own delivery (the invoice row's order), not the first
// delivery of the list.
QString TF_IntegracaoMonitoramentoViagens::urlNotaRavex() const
{
    // Everything comes from the current row of Q_NotasFiscais, so the cursor must be on the right
    // invoice even when an item is being sent. For items the invoice's own id must also have been
    // saved and read again, which is why enviarNotasFiscais reopens the datasets before it sends
    // them.
    QString url = substitui(
        urlRecurso(), ":id_viagem_monitoramento", texto(Q_NotasFiscais, "ID_VIAGEM_MONITORAMENTO"));
    url = substitui(url, ":id_entrega_monitoramento", texto(Q_NotasFiscais, "NUMEROPEDIDO"));
    return substitui(
        url, ":id_integracao_monitoramento_nota", texto(Q_NotasFiscais, "ID_MONITORAMENTO_NOTA"));
}

bool TF_IntegracaoMonitoramentoViagens::posicionaNota(double idNota)
{
    // A plain scan from the first row. On true the cursor stays on the invoice found, which is
    // what the callers need; on false it is left past the last row. Comparing doubles with ==
    // works because both values were read from the same whole-number column in the same way.
    for (Q_NotasFiscais.First(); !Q_NotasFiscais.Eof(); Q_NotasFiscais.Next()) {
        if (Q_NotasFiscais.FieldByName(QStringLiteral("ID_NOTA_FISCAL"))->AsFloat() == idNota)
            return true;
    }
    return false;
}

bool TF_IntegracaoMonitoramentoViagens::enviarNotasFiscais(double AIdAPI, const QString& ARecurso)
{
    // The result can be ignored because with true as the last argument a refusal leaves as Abort.
    // It happens outside the try block, so the failure fields are not filled by this method.
    recursoRavex(AIdAPI, ARecurso, QStringLiteral("enviarNotasFiscais"), true);
    const db::Query& q = Q_NotasFiscais;
    Value v = Value::object();
    v.add(QStringLiteral("sequencia"), texto(q, "SEQUENCIA"));
    v.add(QStringLiteral("numero"), texto(q, "NUMERO"));
    v.add(QStringLiteral("serie"), texto(q, "SERIE"));
    v.add(QStringLiteral("tipoOperacao"), texto(q, "TIPOOCORRENCIA"));
    v.add(QStringLiteral("estimativaInicio"), nullptr);
    v.add(QStringLiteral("estimativaFim"), nullptr);
    v.add(QStringLiteral("pesoBruto"), ponto(q, "PESOBRUTO"));
    v.add(QStringLiteral("pesoLiquido"), ponto(q, "PESOLIQUIDO"));
    v.add(QStringLiteral("cubagem"), 0);
    v.add(QStringLiteral("valor"), texto(q, "VALOR"));
    v.add(QStringLiteral("quantidadeCaixas"), ponto(q, "QUANTIDADECAIXAS"));
    v.add(QStringLiteral("observacoes"), nullptr);
    v.add(QStringLiteral("numeroOrdem"), nullptr);
    v.add(QStringLiteral("ordemEspecial"), false);
    // The three CT-e members are left out altogether when the invoice has none, instead of being
    // sent as null. The number decides for all three, since VALORCTE is 0 and not null in that
    // case and would not show the absence.
    if (!nulo(q, "NUMEROCTE")) {
        v.add(QStringLiteral("numeroCte"), texto(q, "NUMEROCTE"));
        v.add(QStringLiteral("dataEmissaoCte"),
            dataRavex(q.FieldByName(QStringLiteral("DATAEMISSAOCTE"))->AsDateTime()));
        v.add(QStringLiteral("valorCte"), ponto(q, "VALORCTE"));
    }
    v.add(QStringLiteral("remetenteId"), texto(q, "REMETENDEID"));
    v.add(QStringLiteral("quantidadeEstimadaItens"), ponto(q, "QUANTIDADEESTIMADAITENS"));
    v.add(QStringLiteral("gerenteId"), 0);
    v.add(QStringLiteral("supervisorId"), 0);
    v.add(QStringLiteral("vendedorId"), 0);
    // Sends the delivery id that Ravex gave to the order, as the column's alias hides. The same
    // value stands in the address built by urlNotaRavex.
    v.add(QStringLiteral("numeroPedido"), texto(q, "NUMEROPEDIDO"));
    const QString corpo = QString::fromUtf8(net::json::write(v));
    try {
        executa("POST", urlNotaRavex(), corpo);
        respostaObjeto();
        // A refused invoice is raised as an error, unlike a refused trip or delivery. It ends in
        // falhaRavex and returns false, so enviaRavex aborts at this invoice and does not try the
        // following ones.
        if (!aceitoRavex())
            throw core::ModuleError(mascara(m_textoRetorno));
        vStatusCode = m_statusRetorno;
        gravaIdRavex("NORVA_NFE.NOTA_FISCAL", "ID_INTEGRACAO_MONITORAMENTO", "ID_NOTA_FISCAL",
            vSequencialNota, monitoramento::getCamposJsonString(m_textoRetorno, QStringLiteral("data")));
        exibirLog(QStringLiteral("Nota Fiscal enviada com sucesso"), ui::clGreen);
        GravaLogIntegracao(ARecurso, TipoOperacao::Inclusao,
            QStringLiteral("Confirmação de Envio de Nota Fiscal Concluído"), m_textoRetorno, corpo,
            QString::number(vSequencialNota, 'f', 0), m_statusRetorno, AIdAPI);
        // The order of these three calls matters. Reopening brings in the invoice id just saved,
        // which the items' address needs. That loses the cursor, so posicionaNota finds the
        // invoice again by vSequencialNota, and only then are its items loaded.
        openQuerys(QStringLiteral("MonitoramentoRavex"));
        posicionaNota(vSequencialNota);
        abreItensNota(vSequencialNota);
        exibirLog(QStringLiteral("Enviando Itens da Nota Fiscal"), ui::clBlack);
        enviaItensPendentes(AIdAPI);
        // The Abort handler has to stand before the general one. An item's resource check can
        // abort from within enviaItensPendentes, and the general handler could otherwise take it
        // for an invoice failure and overwrite the fields that describe the request.
        return true;
    } catch (const ui::Abort&) {
        throw;
    } catch (const std::exception& e) {
        return falhaRavex(e, QStringLiteral("enviarNotasFiscais"),
            QStringLiteral("Envio de Notas Fiscais Pendente"),
            QStringLiteral("Atenção! Falha no Envio de Notas Fiscais - "),
            QStringLiteral(", verique no console de integração"), corpo, false);
    }
}

bool TF_IntegracaoMonitoramentoViagens::enviarItensNotasFiscais(double AIdAPI, const QString& ARecurso)
{
    recursoRavex(AIdAPI, ARecurso, QStringLiteral("enviarItensNotasFiscais"), true);
    // Two datasets feed this request: the body comes from the current item row, the address from
    // the current invoice row. The items loaded must belong to the invoice under the cursor, or
    // they would be posted to another invoice's address.
    const db::Query& q = Q_ItensNotasFiscais;
    Value v = Value::object();
    v.add(QStringLiteral("sequencia"), texto(q, "SEQUENCIA"));
    v.add(QStringLiteral("referenciaItem"), texto(q, "REFERENCIAITEM"));
    v.add(QStringLiteral("descricaoItem"), texto(q, "DESCRICAOITEM"));
    v.add(QStringLiteral("unidade"), texto(q, "UNIDADE"));
    v.add(QStringLiteral("valorUnitario"), ponto(q, "VALORUNITARIO"));
    v.add(QStringLiteral("quantidade"), ponto(q, "QUANTIDADE"));
    v.add(QStringLiteral("pesoBruto"), ponto(q, "PESOBRUTO"));
    v.add(QStringLiteral("pesoLiquido"), ponto(q, "PESOLIQUIDO"));
    v.add(QStringLiteral("prioridade"), texto(q, "PRIORIDADE"));
    v.add(QStringLiteral("validoAte"), nullptr);
    v.add(QStringLiteral("dataFabricacao"), nullptr);
    v.add(QStringLiteral("produtoId"), texto(q, "PRODUTOID"));
    const QString corpo = QString::fromUtf8(net::json::write(v));
    try {
        executa("POST", urlNotaRavex(), corpo);
        respostaObjeto();
        // A refused item is shown and the method returns true without setting vErro, so the
        // following items are still tried. No id is stored, so the next run finds the item pending
        // and sends it again.
        if (!aceitoRavex()) {
            exibirLog(mascara(m_textoRetorno), ui::clRed);
            return true;
        }
        vStatusCode = m_statusRetorno;
        // The key is vSequencialItemNota, which enviaItensPendentes sets from the same row just
        // before the call.
        gravaIdRavex("NORVA_NFE.ITEM_NOTA", "ID_INTEGRACAO_MONITORAMENTO", "ID_ITEM_NOTA",
            vSequencialItemNota, monitoramento::getCamposJsonString(m_textoRetorno, QStringLiteral("data")));
        exibirLog(QStringLiteral("Itens da Nota Fiscal enviado com sucesso..."), ui::clGreen);
        GravaLogIntegracao(ARecurso, TipoOperacao::Inclusao,
            QStringLiteral("Envio Itens da Nota Fiscal Concluído"), m_textoRetorno, corpo,
            QString::number(vSequencialItemNota, 'f', 0), m_statusRetorno, AIdAPI);
        return true;
    } catch (const std::exception& e) {
        return falhaRavex(e, QStringLiteral("enviarItensNotasFiscais"),
            QStringLiteral("Envio de Itens da Nota Fiscal Pendente"),
            QStringLiteral("Atenção! Falha no Envio de Itens da Nota Fiscal - "),
            QStringLiteral(", verique no console de integração"), corpo, false);
    }
}

bool TF_IntegracaoMonitoramentoViagens::cancelarViagemFaturada(double AIdAPI, const QString& ARecurso)
{
    exibirLog(QStringLiteral("Cancelando Viagem Faturada"), ui::clBlack);
    recursoRavex(AIdAPI, ARecurso, QStringLiteral("cancelarViagemFaturada"), true);
    // Opened here because the address needs the stored trip id and the method can't count on an
    // earlier step having loaded it. It follows the resource check, so a refused resource costs no
    // query.
    abreConsulta(Q_ViagemFaturada);
    const QString corpo = QStringLiteral(R"({"motivoId":20020})");
    const QString url
        = substitui(urlRecurso(), ":id_viagem_monitoramento", texto(Q_ViagemFaturada, "ID_MONITORAMENTO"));
    try {
        executa("PUT", url, corpo);
        respostaObjeto();
        // On a refusal the method leaves before any id is cleared, so the local rows still
        // describe the trip that Ravex holds. It returns true, and only an exception gives false.
        if (!aceitoRavex()) {
            // Every refusal shows, not only {"success":false}.
            exibirLog(mascara(m_textoRetorno.isEmpty() ? QStringLiteral("status %1").arg(m_statusRetorno)
                                                       : m_textoRetorno),
                ui::clRed);
            return true;
        }
        vStatusCode = m_statusRetorno;
        // The empty braces are a null QVariant, which gravaIdRavex writes as NULL. The clearing
        // starts only after the provider accepted the cancellation. With the ids gone, a later
        // send registers the trip, its deliveries, its invoices and their items from the start.
        gravaIdRavex(
            "NORVA_VEN.ROMANEIO", "ID_VIAGEM_MONITORAMENTO", "SEQUENCIAL_ROMANEIO", vSequencialRomaneio, {});
        // Loads the deliveries and invoices of the list for the loops below. gravaIdRavex runs
        // each update on a query of its own, so the cursors being walked are not disturbed.
        openQuerys(QStringLiteral("MonitoramentoRavex"));
        for (Q_Entregas.First(); !Q_Entregas.Eof(); Q_Entregas.Next())
            gravaIdRavex("NORVA_VEN.PEDIDO", "ID_ENTREGA_MONITORAMENTO", "SEQUENCIAL_PEDIDO",
                Q_Entregas.FieldByName(QStringLiteral("SEQUENCIAL_PEDIDO"))->AsFloat(), {});
        for (Q_NotasFiscais.First(); !Q_NotasFiscais.Eof(); Q_NotasFiscais.Next()) {
            // The id is read once because it serves twice: as the key of the update and as the
            // parameter that loads the items. Each pass reloads only the item dataset, so the walk
            // over the invoices keeps its place. Rows without a stored id are updated as well,
            // which changes nothing for them.
            const double nota = Q_NotasFiscais.FieldByName(QStringLiteral("ID_NOTA_FISCAL"))->AsFloat();
            gravaIdRavex("NORVA_NFE.NOTA_FISCAL", "ID_INTEGRACAO_MONITORAMENTO", "ID_NOTA_FISCAL", nota, {});
            abreItensNota(nota);
            for (Q_ItensNotasFiscais.First(); !Q_ItensNotasFiscais.Eof(); Q_ItensNotasFiscais.Next())
                gravaIdRavex("NORVA_NFE.ITEM_NOTA", "ID_INTEGRACAO_MONITORAMENTO", "ID_ITEM_NOTA",
                    Q_ItensNotasFiscais.FieldByName(QStringLiteral("ID_ITEM_NOTA"))->AsFloat(), {});
        }
        exibirLog(QStringLiteral("Viagem Faturada cancelada com sucesso"), ui::clGreen);
        GravaLogIntegracao(ARecurso, TipoOperacao::Inclusao,
            QStringLiteral("Cancelamento Viagem Faturada Concluído"), m_textoRetorno, corpo, QString(),
            m_statusRetorno, AIdAPI);
        return true;
    } catch (const std::exception& e) {
        return falhaRavex(e, QStringLiteral("cancelarViagemFaturada"),
            QStringLiteral("Cancelamento Viagem Faturada Pendente"),
            QStringLiteral("Atenção! Falha no Cancelamento da Viagem Faturada - "),
            QStringLiteral(", verique no console de integração"), corpo, false);
    }
}

// The items of the current invoice that Ravex does not hold yet; false when a send failed.
bool TF_IntegracaoMonitoramentoViagens::enviaItensPendentes(double AIdAPI)
{
    // Needs the invoice dataset already on the right row and the items loaded by abreItensNota. An
    // invoice without items, or with every item registered, returns true without any request.
    for (Q_ItensNotasFiscais.First(); !Q_ItensNotasFiscais.Eof(); Q_ItensNotasFiscais.Next()) {
        const QString item = texto(Q_ItensNotasFiscais, "ID_ITEM_NOTA");
        // The stored id is the only test, so an invoice whose sending broke off is resumed: with
        // three items and two stored, just the third is sent.
        if (!nulo(Q_ItensNotasFiscais, "ID_INTEGRACAO_MONITORAMENTO")) {
            exibirLog(
                QStringLiteral("Item Nota Fiscal: ") + item + QStringLiteral(" já está integrado com Ravex"),
                ui::clHighlight);
            continue;
        }
        vSequencialItemNota = Q_ItensNotasFiscais.FieldByName(QStringLiteral("ID_ITEM_NOTA"))->AsFloat();
        exibirLog(QStringLiteral("Item Nota Fiscal: ") + item, ui::clBlack);
        // False comes only from an exception, after which the remaining items are left for the
        // next run. A refused item returns true, so the loop goes on.
        if (!enviarItensNotasFiscais(AIdAPI, QStringLiteral("enviarItensNotasFiscais")))
            return false;
    }
    return true;
}

// "Envia" for Ravex: the trip, then each delivery, then each invoice with its items; what is already
// registered is skipped. A step that failed ends the send with the silent abort, so that "Envia" logs
// its failure record.
void TF_IntegracaoMonitoramentoViagens::enviaRavex()
{
    abreConsulta(Q_ViagemFaturada);
    // The look-up serves the log and shows early that the provider can't be reached. What it finds
    // does not change the next step, which depends on the id stored in the list.
    if (!localizarViagemFaturadaIdentificador(vIdApi, QStringLiteral("localizarViagemFaturadaIdentificador")))
        throw ui::Abort();
    // The query turns a missing trip id into 0, so 0 means not registered. The deliveries and
    // invoices further down are tested for null instead, because their queries return the column
    // unchanged.
    if (Q_ViagemFaturada.FieldByName(QStringLiteral("ID_MONITORAMENTO"))->AsFloat() == 0) {
        if (!enviarViagemFaturada(vIdApi, QStringLiteral("enviarViagemFaturada")))
            throw ui::Abort();
    } else {
        exibirLog(QStringLiteral("Viagem já está integrado com Ravex"), ui::clHighlight);
    }
    // A refused trip arrives here with true and vErro set, and has already been shown. The method
    // returns without an abort, since no delivery can be addressed without a trip id. The flag is
    // not reset in this method, so a value left true on entry also stops here.
    if (vErro)
        return;
    // Brings the new trip id into Q_ViagemFaturada, from which both delivery methods build their
    // address. The loop can then walk Q_Entregas directly, because neither of them reopens the
    // datasets.
    openQuerys(QStringLiteral("MonitoramentoRavex"));
    for (Q_Entregas.First(); !Q_Entregas.Eof(); Q_Entregas.Next()) {
        vSequencialPedido = Q_Entregas.FieldByName(QStringLiteral("SEQUENCIAL_PEDIDO"))->AsFloat();
        const QString pedido = QString::number(vSequencialPedido, 'f', 0);
        exibirLog(QStringLiteral("Localizando Entrega: ") + pedido, ui::clBlack);
        if (!localizarEntrega(vIdApi, QStringLiteral("localizarEntrega")))
            throw ui::Abort();
        exibirLog(QStringLiteral("Enviando Entrega"), ui::clBlack);
        // The second condition stops further sends once one delivery was refused: if the second of
        // five orders is refused, orders three to five are still looked up but not posted. Rows
        // with a stored id are skipped even when the look-up did not find them.
        if (!nulo(Q_Entregas, "ID_ENTREGA_MONITORAMENTO") || vErro) {
            exibirLog(vSequencialPedido == 0 ? QStringLiteral("Entrega já está integrado com Ravex")
                                             : QStringLiteral("Entrega do pedido: ") + pedido
                        + QStringLiteral(" já está integrado com Ravex"),
                ui::clHighlight);
            continue;
        }
        exibirLog(QStringLiteral("Entrega do pedido: ") + pedido, ui::clBlack);
        // The resource is looked up under the plural name, while enviarEntrega records its
        // failures under the singular one. The two texts are separate values and are not
        // interchangeable.
        if (!enviarEntrega(vIdApi, QStringLiteral("enviarEntregas")))
            throw ui::Abort();
    }
    // Invoices are sent only when no delivery was refused, because an invoice's address contains
    // the id of its delivery.
    if (vErro)
        return;
    // Needed even though the rows were just walked: the delivery ids saved in the loop appear in
    // NUMEROPEDIDO only after the invoices are read again.
    openQuerys(QStringLiteral("MonitoramentoRavex"));
    exibirLog(QStringLiteral("Enviando Notas Fiscais"), ui::clBlack);
    // The invoices are taken once: sending one reopens the datasets.
    std::vector<double> notas;
    for (Q_NotasFiscais.First(); !Q_NotasFiscais.Eof(); Q_NotasFiscais.Next())
        notas.push_back(Q_NotasFiscais.FieldByName(QStringLiteral("ID_NOTA_FISCAL"))->AsFloat());
    for (const double nota : notas) {
        // Finds the invoice again by id, since the previous pass may have reopened the dataset and
        // moved the cursor. An invoice that no longer appears in the query, for example because
        // its situation changed meanwhile, is passed over without an error.
        if (!posicionaNota(nota))
            continue;
        const QString documento = QStringLiteral("Nota Fiscal Documento: ") + texto(Q_NotasFiscais, "NUMERO")
            + QStringLiteral(" Série: ") + texto(Q_NotasFiscais, "SERIE");
        vSequencialNota = nota;
        // enviarNotasFiscais also sends the items of a new invoice, hence the continue. Because
        // its id is read from the reopened row, an invoice listed twice, as with two different
        // CT-e numbers, is posted once and its second pass only checks the items.
        if (nulo(Q_NotasFiscais, "ID_MONITORAMENTO_NOTA")) {
            exibirLog(documento, ui::clBlack);
            if (!enviarNotasFiscais(vIdApi, QStringLiteral("enviarNotasFiscais")))
                throw ui::Abort();
            continue;
        }
        exibirLog(documento + QStringLiteral(" já está integrado com Ravex"), ui::clHighlight);
        // An invoice already registered may still lack items from a run that broke off, so its
        // items are loaded and the pending ones sent. The cursor is already on this invoice, as
        // the items' address requires.
        abreItensNota(nota);
        exibirLog(QStringLiteral("Verificando Itens Pendentes de Nota Fiscal Integrada"), ui::clBlack);
        if (!enviaItensPendentes(vIdApi))
            throw ui::Abort();
    }
    // Reached when no step threw, and also when the list has no invoice to send. Items that were
    // refused don't prevent this message, because a refusal is not reported as a failure.
    exibirLog(QStringLiteral("Notas Fiscal Concluída"), ui::clGreen);
}
