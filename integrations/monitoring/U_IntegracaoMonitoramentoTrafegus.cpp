// The Trafegus road of the trip-monitoring form: the vehicle, the driver, the assistant and the
// carrier searched and registered when missing, the trip registered, put into effect or cancelled.

#include "integrations/monitoring/U_IntegracaoMonitoramentoViagens.h"
#include "platform/core/Abort.h"
#include "platform/core/ModuleError.h"
#include "platform/db/Field.h"
#include "platform/ui/Clock.h"

namespace {

using monitoramento::TipoOperacao;
using net::json::Value;

// Hands a column on as text, so members filled from it go into the JSON as strings even when the
// column holds a number or an amount.
QString valor(const db::Query& q, const char* coluna)
{
    return monitoramento::textoJson(q.FieldByName(QString::fromLatin1(coluna))->Value());
}

// Uses the writer's default layout. The registration bodies built by envolto() pass through here,
// while the trip body asks for the indented layout on its own.
QString compacto(const Value& v)
{
    return QString::fromUtf8(net::json::write(v));
}

// {"<lista>":[<objeto>]}
QString envolto(const char* lista, const Value& objeto)
{
    // A single record is still sent as a list of one: envolto("motorista", m) gives
    // {"motorista":[m]}. The four Enviar methods for vehicle, driver, assistant and carrier depend
    // on that shape. The list is moved into the root because it is not used again.
    Value itens = Value::array();
    itens.append(objeto);
    Value raiz = Value::object();
    raiz.add(QString::fromLatin1(lista), std::move(itens));
    return compacto(raiz);
}

// Works on its own copy and changes the first comma only: "1234,50" becomes "1234.50", and a text
// without a comma comes back as it was. One replacement is enough for the cargo total, because its
// SQL format prints no thousands separator.
QString primeiraVirgulaPorPonto(QString texto)
{
    const qsizetype i = texto.indexOf(u',');
    if (i >= 0)
        texto[i] = u'.';
    return texto;
}

// Stands in wherever a JSON text is expected but there is nothing to send: as the body of the GET
// searches, in some log entries, and as the vJsonEnvio left behind by several failure paths.
QString objetoVazio()
{
    return QStringLiteral("{}");
}

} // namespace

// Loads the SQL text without opening anything, so it has to run before a method here opens one of
// these queries. The column aliases are a contract: the other methods read fields by these names,
// and corpoViagem() even turns some of them into JSON member names.
void TF_IntegracaoMonitoramentoViagens::preparaConsultasTrafegus()
{
    // Left joins throughout, so the romaneio row comes back even with no carrier, driver, helper
    // or vehicle, and the missing columns are null. POSSUI_ENTREGADOR is 1 when either helper code
    // is filled and 0 when both are null; DECODE, unlike =, treats null as equal to null.
    Q_BuscaAjudanteRomaneio.SQL().Assign({
        QStringLiteral("SELECT T.RAZAO_SOCIAL, M.NOME MOTORISTA_NOME,"),
        QStringLiteral("       A1.ID_ENTIDADE ID_ENTIDADE_ENTREGADOR, E1.CPF_CNPJ CPF_CNPJ_ENTREGADOR, "
                       "A1.NOME ENTREGADOR_NOME,"),
        QStringLiteral("       A2.ID_ENTIDADE ID_ENTIDADE_ENTREGADOR2, E2.CPF_CNPJ CPF_CNPJ_ENTREGADOR2, "
                       "A2.NOME ENTREGADOR_NOME2,"),
        QStringLiteral("       SUBSTR(DE.DESCRICAO, 1, 100) VEICULO_DESCRICAO,"),
        QStringLiteral("       DECODE(R.CODIGO_ENTREGADOR, NULL, DECODE(R.CODIGO_ENTREGADOR2, NULL, 0, 1), "
                       "1) POSSUI_ENTREGADOR"),
        QStringLiteral("  FROM NORVA_VEN.ROMANEIO R"),
        QStringLiteral("  LEFT JOIN NORVA_VEN.TRANSPORTADORA T ON T.SEQUENCIAL_TRANSPORTADORA = "
                       "R.SEQUENCIAL_TRANSPORTADORA"),
        QStringLiteral("  LEFT JOIN NORVA_RH.FUNCIONARIO M ON M.CODIGO_FUNCIONARIO = R.CODIGO_MOTORISTA"),
        QStringLiteral("  LEFT JOIN NORVA_RH.FUNCIONARIO A1 ON A1.CODIGO_FUNCIONARIO = R.CODIGO_ENTREGADOR"),
        QStringLiteral("  LEFT JOIN NORVA_VEN.ENTIDADE E1 ON E1.ID_ENTIDADE = A1.ID_ENTIDADE"),
        QStringLiteral("  LEFT JOIN NORVA_RH.FUNCIONARIO A2 ON A2.CODIGO_FUNCIONARIO = R.CODIGO_ENTREGADOR2"),
        QStringLiteral("  LEFT JOIN NORVA_VEN.ENTIDADE E2 ON E2.ID_ENTIDADE = A2.ID_ENTIDADE"),
        QStringLiteral("  LEFT JOIN NORVA_FRO.EQUIPAMENTO EQ ON EQ.CODIGO_EQUIPAMENTO = R.CODIGO_VEICULO"),
        QStringLiteral(
            "  LEFT JOIN NORVA_FRO.DESCRICAO_EQUIPAMENTO DE ON DE.CODIGO_DESCRICAO = EQ.CODIGO_DESCRICAO"),
        QStringLiteral(" WHERE R.SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO"),
    });
    // One row sums the notes of the romaneio. Each note whose destination state differs from its
    // origin state counts 1, so three notes with one crossing a border sum to 1 and give '2',
    // while all inside the state sum to 0 and give '1'. The join to NOTA_SAIDA is an inner one, so
    // a romaneio without notes yields no row. A company parameter of 0 switches the company filter
    // off, and NVL keeps rows whose SITUACAO is null, which a bare <> 'C' would drop.
    Q_InserirViagemTrafegus.SQL().Assign({
        QStringLiteral("SELECT R.SEQUENCIAL_ROMANEIO VIAG_CODIGO_EXTERNO,"),
        QStringLiteral("       DECODE(SUM(DECODE(NS.UF_DEST, NS.UF, 0, 1)), 0, '1', '2') VIAG_TTRA_CODIGO,"),
        QStringLiteral(
            "       PA.CODIGO_PGR_PADRAO VIAG_PGPG_CODIGO, T.CGC DOCUMENTO_TRANSPORTADOR, T.RAZAO_SOCIAL,"),
        QStringLiteral("       T.ID_ENTIDADE, TO_CHAR(SUM(NVL(NS.VALOR_TOTAL, 0)), 'FM999999999990D00') "
                       "VIAG_VALOR_CARGA,"),
        QStringLiteral("       PA.CNPJ_EMBARCADOR_TRAFEGUS CNPJ_EMBA"),
        QStringLiteral("  FROM NORVA_VEN.ROMANEIO R"),
        QStringLiteral("  JOIN NORVA_MAT.NOTA_SAIDA NS ON NS.SEQUENCIAL_ROMANEIO = R.SEQUENCIAL_ROMANEIO"),
        QStringLiteral(
            "  JOIN NORVA_VEN.TRANSPORTADORA T ON T.SEQUENCIAL_TRANSPORTADORA = R.SEQUENCIAL_TRANSPORTADORA"),
        QStringLiteral("  LEFT JOIN NORVA_VEN.PARAMETROS PA ON PA.CODIGO_EMPRESA = R.CODIGO_EMPRESA"),
        QStringLiteral(" WHERE R.SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO"),
        QStringLiteral("   AND (R.CODIGO_EMPRESA = :CODIGO_EMPRESA OR :CODIGO_EMPRESA = 0)"),
        QStringLiteral("   AND NVL(R.SITUACAO, ' ') <> 'C'"),
        QStringLiteral(
            " GROUP BY R.SEQUENCIAL_ROMANEIO, PA.CODIGO_PGR_PADRAO, T.CGC, T.RAZAO_SOCIAL, T.ID_ENTIDADE,"),
        QStringLiteral("          PA.CNPJ_EMBARCADOR_TRAFEGUS"),
    });
    // The inner join means that a romaneio with no matching vehicle gives no row, and the trip
    // then goes out with an empty "veiculos" list.
    Q_VeiculoTrafegus.SQL().Assign({
        QStringLiteral("SELECT EQ.NUMERO_PLACA PLACA, EQ.UF_PLACA"),
        QStringLiteral("  FROM NORVA_VEN.ROMANEIO R"),
        QStringLiteral("  JOIN NORVA_FRO.EQUIPAMENTO EQ ON EQ.CODIGO_EQUIPAMENTO = R.CODIGO_VEICULO"),
        QStringLiteral(" WHERE R.SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO"),
    });
    // The document comes from the entity linked to the employee, not from the employee row. A
    // driver without a linked entity gives no row at all, and the "motoristas" list stays empty.
    Q_MotoristaTrafegus.SQL().Assign({
        QStringLiteral("SELECT F.NOME MOTORISTA_NOME, EN.CPF_CNPJ CPF_MOTO"),
        QStringLiteral("  FROM NORVA_VEN.ROMANEIO R"),
        QStringLiteral("  JOIN NORVA_RH.FUNCIONARIO F ON F.CODIGO_FUNCIONARIO = R.CODIGO_MOTORISTA"),
        QStringLiteral("  JOIN NORVA_VEN.ENTIDADE EN ON EN.ID_ENTIDADE = F.ID_ENTIDADE"),
        QStringLiteral(" WHERE R.SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO"),
    });
    // The origin of the trip is the company's own address. Its coordinates come from the customer
    // record that has the same CGC, through a left join, so a company not registered as a customer
    // still gives an address, with null coordinates.
    Q_OrigemEmpresaTrafegus.SQL().Assign({
        QStringLiteral("SELECT E.NOME_FANTASIA, E.ENDERECO, E.CEP, E.NUMERO, E.BAIRRO, E.CIDADE, E.UF,"),
        QStringLiteral("       C.REFE_LATITUDE, C.REFE_LONGITUDE, C.CODIGO_CLIENTE"),
        QStringLiteral("  FROM NORVA_VEN.ROMANEIO R"),
        QStringLiteral("  JOIN NORVA_FIS.EMPRESA E ON E.CODIGO_EMPRESA = R.CODIGO_EMPRESA"),
        QStringLiteral("  LEFT JOIN NORVA_FIN.CLIENTE C ON C.CGC = E.CGC"),
        QStringLiteral(" WHERE R.SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO"),
    });
    // Street plus comma plus number is held to 50 characters by cutting the street, not the
    // number. A 60-character street with number "1234" makes 65, so the street is cut to 49 - 4 =
    // 45, and 45 + 1 + 4 is 50. TRANSLATE(CGC, 'X./-', 'X') deletes dots, slashes and hyphens; the
    // X maps to itself and is there because Oracle returns null for an empty replacement list.
    // Foreign destinations (state 'EX') are left out, as are rows with a null state.
    Q_LocalEntregaTrafegus.SQL().Assign({
        QStringLiteral("SELECT D.CODIGO_CLIENTE, SUBSTR(TRANSLATE(D.NOME_FANTASIA, 'ÇÃÕ', 'CAO'), 1, 30) "
                       "NOME_FANTASIA,"),
        QStringLiteral("       CASE WHEN LENGTH(TRIM(D.ENDERECO) || ',' || TRIM(D.NUMERO)) > 50"),
        QStringLiteral("            THEN SUBSTR(TRANSLATE(TRIM(D.ENDERECO), 'ÇÃÕ', 'CAO'), 1,"),
        QStringLiteral(
            "                        LEAST(LENGTH(TRIM(D.ENDERECO)), 49) - LENGTH(TRIM(D.NUMERO)))"),
        QStringLiteral("            ELSE TRANSLATE(TRIM(D.ENDERECO), 'ÇÃÕ', 'CAO') END || ',' || "
                       "TRIM(D.NUMERO) ENDERECO,"),
        QStringLiteral("       D.NUMERO, SUBSTR(D.MUNICIPIO, 1, 30) MUNICIPIO, SUBSTR(D.BAIRRO, 1, 30) "
                       "BAIRRO, D.ESTADO,"),
        QStringLiteral("       REGEXP_REPLACE(D.CEP, '[^0-9]', '') CEP, SUBSTR(D.LATITUDE, 1, 10) LATITUDE,"),
        QStringLiteral("       SUBSTR(D.LONGITUDE, 1, 10) LONGITUDE, SUBSTR(TRANSLATE(D.CGC, 'X./-', 'X'), "
                       "1, 14) CNPJ,"),
        QStringLiteral("       D.CODIGO_MUNICIPIO_IBGE"),
        QStringLiteral("  FROM NORVA_VEN.V_DESTINO_ROMANEIO D"),
        QStringLiteral(" WHERE D.SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO"),
        QStringLiteral("   AND D.ESTADO <> 'EX'"),
        QStringLiteral(" ORDER BY D.ORDEM_CARREGAMENTO"),
    });
    // Needs CODIGO_CLIENTE besides the two common parameters. The joins pass through the orders,
    // so a CT-e that covers three orders of the customer would appear three times; DISTINCT brings
    // it back to one. Only those with SITUACAO 'A' are taken.
    Q_ConhecimentosTrafegus.SQL().Assign({
        QStringLiteral("SELECT DISTINCT CT.NUMERO_DOCUMENTO, CT.VALOR_PRESTACAO_SERVICO_TOTAL, CT.ID_CTE"),
        QStringLiteral("  FROM NORVA_FIS.CTE CT"),
        QStringLiteral("  JOIN NORVA_FIS.CTE_VIAGEM CV ON CV.ID_CTE = CT.ID_CTE"),
        QStringLiteral("  JOIN NORVA_FIS.CTE_VIAGEM_PEDIDO CP ON CP.ID_CTE_VIAGEM = CV.ID_CTE_VIAGEM"),
        QStringLiteral("  JOIN NORVA_MAT.NOTA_SAIDA NS ON NS.SEQUENCIAL_PEDIDO = CP.SEQUENCIAL_PEDIDO"),
        QStringLiteral(" WHERE NS.SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO"),
        QStringLiteral("   AND NS.CODIGO_EMPRESA = :CODIGO_EMPRESA"),
        QStringLiteral("   AND NS.CODIGO_CLIENTE = :CODIGO_CLIENTE"),
        QStringLiteral("   AND CT.SITUACAO = 'A'"),
    });
    // Goes the opposite way from the CT-e query: given one ID_CTE, it finds the notes of this
    // romaneio whose orders belong to it. ID_CTE has to be set by the caller, since
    // vinculaConsulta() does not know it.
    Q_NFeConhecimentosTrafegus.SQL().Assign({
        QStringLiteral("SELECT NS.NUMERO_DOCUMENTO VNFI_NUMERO, NS.SEQUENCIAL_PEDIDO VNFI_PEDIDO, "
                       "NS.VALOR_TOTAL VNFI_VALOR"),
        QStringLiteral("  FROM NORVA_MAT.NOTA_SAIDA NS"),
        QStringLiteral(
            "  JOIN NORVA_FIS.CTE_VIAGEM_PEDIDO CP ON CP.SEQUENCIAL_PEDIDO = NS.SEQUENCIAL_PEDIDO"),
        QStringLiteral("  JOIN NORVA_FIS.CTE_VIAGEM CV ON CV.ID_CTE_VIAGEM = CP.ID_CTE_VIAGEM"),
        QStringLiteral(" WHERE NS.SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO"),
        QStringLiteral("   AND NS.CODIGO_EMPRESA = :CODIGO_EMPRESA"),
        QStringLiteral("   AND CV.ID_CTE = :ID_CTE"),
    });
    // Takes the row with the lowest loading order as the final destination, from the same view and
    // with the same 'EX' filter as the delivery places. The aliases must keep matching those that
    // local() reads, because the same function builds both.
    Q_ClienteUltimaEntregaTrafegus.SQL().Assign({
        QStringLiteral("SELECT D.NOME_FANTASIA NOME_FANTAZIA, D.CODIGO_CLIENTE,"),
        QStringLiteral("       SUBSTR(TRANSLATE(D.NOME_FANTASIA, 'ÇÃÕ', 'CAO'), 1, 30) NOME_FANTASIA, "
                       "TRIM(D.ENDERECO) ENDERECO,"),
        QStringLiteral("       D.NUMERO, SUBSTR(D.MUNICIPIO, 1, 30) MUNICIPIO, SUBSTR(D.BAIRRO, 1, 30) "
                       "BAIRRO, D.ESTADO,"),
        QStringLiteral("       REGEXP_REPLACE(D.CEP, '[^0-9]', '') CEP, SUBSTR(D.LATITUDE, 1, 10) LATITUDE,"),
        QStringLiteral("       SUBSTR(D.LONGITUDE, 1, 10) LONGITUDE, D.CODIGO_MUNICIPIO_IBGE"),
        QStringLiteral("  FROM NORVA_VEN.V_DESTINO_ROMANEIO D"),
        QStringLiteral(" WHERE D.SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO"),
        QStringLiteral("   AND D.ESTADO <> 'EX'"),
        QStringLiteral(" ORDER BY D.ORDEM_CARREGAMENTO"),
        QStringLiteral(" FETCH FIRST 1 ROWS ONLY"),
    });
    // Finds the romaneio through PEDIDO instead of the outgoing note, because the loading order
    // used for sorting is read from there. Sorting before the one-row limit is what ties the
    // result to the first order loaded; without it any CT-e of the trip could come back.
    Q_ConhecimentoUltimaEntregaTrafegus.SQL().Assign({
        QStringLiteral("SELECT CT.NUMERO_DOCUMENTO, CT.VALOR_PRESTACAO_SERVICO_TOTAL, CT.ID_CTE"),
        QStringLiteral("  FROM NORVA_FIS.CTE CT"),
        QStringLiteral("  JOIN NORVA_FIS.CTE_VIAGEM CV ON CV.ID_CTE = CT.ID_CTE"),
        QStringLiteral("  JOIN NORVA_FIS.CTE_VIAGEM_PEDIDO CP ON CP.ID_CTE_VIAGEM = CV.ID_CTE_VIAGEM"),
        QStringLiteral("  JOIN NORVA_VEN.PEDIDO P ON P.SEQUENCIAL_PEDIDO = CP.SEQUENCIAL_PEDIDO"),
        QStringLiteral(" WHERE P.SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO"),
        QStringLiteral("   AND CT.SITUACAO = 'A'"),
        QStringLiteral(" ORDER BY P.ORDEM_CARREGAMENTO"),
        QStringLiteral(" FETCH FIRST 1 ROWS ONLY"),
    });
}

// Closes, binds again and opens, so a query that was already open is read afresh for the current
// romaneio. It suits only queries whose parameters are the two common ones; those that also need
// ID_CTE or CODIGO_CLIENTE call vinculaConsulta(), set the extra value and then open.
void TF_IntegracaoMonitoramentoViagens::abreConsulta(db::Query& consulta)
{
    vinculaConsulta(consulta);
    consulta.Open();
}

void TF_IntegracaoMonitoramentoViagens::vinculaConsulta(db::Query& consulta)
{
    // Closing comes first so that the new values take effect on the next Open instead of leaving
    // the rows of the previous romaneio in place.
    consulta.Close();
    // FindParam is tested for null because the queries differ: the vehicle query, for one, has no
    // CODIGO_EMPRESA. A parameter that is absent is skipped, which lets one method serve them all.
    if (db::Param* p = consulta.Params().FindParam(QStringLiteral("SEQUENCIAL_ROMANEIO")))
        p->SetAsFloat(vSequencialRomaneio);
    if (db::Param* p = consulta.Params().FindParam(QStringLiteral("CODIGO_EMPRESA")))
        p->SetAsInteger(vCodigoEmpresa);
}

// Ties the code given by the service to the vehicle of the current Q_Romaneio row, so that query
// must be open and on the right romaneio. Both the search and the registration of the vehicle end
// here.
void TF_IntegracaoMonitoramentoViagens::atualizaIdEquipamento(const QString& codigo)
{
    auto q = NovaQuery(
        { "UPDATE NORVA_FRO.EQUIPAMENTO", "   SET ID_INTEGRACAO_TRAFEGUS = :ID_INTEGRACAO_TRAFEGUS",
            " WHERE CODIGO_EQUIPAMENTO = :CODIGO_EQUIPAMENTO" },
        { { "ID_INTEGRACAO_TRAFEGUS", codigo },
            { "CODIGO_EQUIPAMENTO", Q_Romaneio.FieldByName(QStringLiteral("CODIGO_VEICULO"))->AsFloat() } });
    q->ExecSQL();
}

void TF_IntegracaoMonitoramentoViagens::atualizaIdFuncionario(
    const QVariant& idEntidade, const QString& codigo)
{
    auto q
        = NovaQuery({ "UPDATE NORVA_RH.FUNCIONARIO", "   SET ID_MOTORISTA_TRAFEGUS = :ID_MOTORISTA_TRAFEGUS",
                        " WHERE ID_ENTIDADE = :ID_ENTIDADE" },
            { { "ID_MOTORISTA_TRAFEGUS", codigo }, { "ID_ENTIDADE", idEntidade.toDouble() } });
    q->ExecSQL();
}

// Writes the local stage of the trip: 1 after registration, 2 once in effect, 3 when cancelled.
// idViagem is optional, and null means the stored trip id is left alone. Only the registration
// passes one; the later changes of stage still need the stored id to address the trip.
void TF_IntegracaoMonitoramentoViagens::atualizaStatusRomaneio(int status, const QString* idViagem)
{
    std::unique_ptr<db::Query> q;
    if (idViagem)
        q = NovaQuery({ "UPDATE NORVA_VEN.ROMANEIO",
                          "   SET STATUS_MONITORAMENTO = :STATUS_MONITORAMENTO, ID_VIAGEM_TRAFEGUS = "
                          ":ID_VIAGEM_TRAFEGUS",
                          " WHERE SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO" },
            { { "STATUS_MONITORAMENTO", status }, { "ID_VIAGEM_TRAFEGUS", *idViagem },
                { "SEQUENCIAL_ROMANEIO", vSequencialRomaneio } });
    else
        q = NovaQuery({ "UPDATE NORVA_VEN.ROMANEIO", "   SET STATUS_MONITORAMENTO = :STATUS_MONITORAMENTO",
                          " WHERE SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO" },
            { { "STATUS_MONITORAMENTO", status }, { "SEQUENCIAL_ROMANEIO", vSequencialRomaneio } });
    q->ExecSQL();
}

// Looks the plate up and either stores the code found or hands over to EnviarVeiculoTrafegus().
// Q_Romaneio must already be open. It returns true or throws; a refused registration shows in
// vErro, not in the result.
bool TF_IntegracaoMonitoramentoViagens::BuscarVeiculoTrafegus(double AIdAPI, const QString& ARecurso)
{
    exibirLog(QStringLiteral("Buscando veículo"), ui::clBlack);
    verificaRecurso(AIdAPI, ARecurso, ARecurso);
    const QString placa = valor(Q_Romaneio, "PLACA_VEICULO");
    // Built before the try so that the success log and the catch block name the operation in the
    // same way.
    const QString prefixo = QStringLiteral("BuscarVeiculo Placa: ") + placa;
    try {
        const QString url = urlRecurso() + monitoramento::codificaUrl(placa);
        executa("GET", url, objetoVazio());
        respostaObjeto();
        ValidaStatusRetorno(m_statusRetorno);
        const QString codigo = monitoramento::getCamposJsonString(m_textoRetorno, QStringLiteral("codigo"));
        // An empty "codigo" in a reply that passed the status check is taken as "not registered",
        // not as an error. The registration runs inside this try, so a std::exception that leaves
        // it is also reported below as a failed search.
        if (codigo.isEmpty()) {
            exibirLog(QStringLiteral("Veículo não encontrado, iniciando inclusão do veículo"), ui::clBlack);
            return EnviarVeiculoTrafegus(AIdAPI, QStringLiteral("EnviarVeiculo"));
        }
        exibirLog(QStringLiteral("Veículo encontrado, iniciando atualização do veículo"), ui::clGreen);
        vMsgRetorno = QStringLiteral("Sucesso");
        GravaLogIntegracao(ARecurso, TipoOperacao::Consulta, prefixo, m_textoRetorno, url, romaneioTexto(),
            m_statusRetorno, AIdAPI);
        atualizaIdEquipamento(codigo);
        return true;
    } catch (const std::exception& e) {
        // Leaves the details of the failed call in the form's members for whoever catches the
        // exception. The bare throw keeps the original exception, so its type and message reach
        // the caller.
        vStatusCode = m_statusRetorno;
        vRecurso = ARecurso;
        vIdentificador = prefixo;
        vJsonEnvio.clear();
        vMsgRetorno = QStringLiteral("Falha");
        exibirLog(QStringLiteral("Atenção! Falha na Busca de Veículo - ") + textoDoRetorno(e), ui::clRed);
        throw;
    }
}

// Registers the vehicle from the plate and TIPO_RODADO of the current romaneio. The body has the
// form {"veiculo":[{"placa":"ABC1D23","tipo_veiculo":"..."}]}.
bool TF_IntegracaoMonitoramentoViagens::EnviarVeiculoTrafegus(double AIdAPI, const QString& ARecurso)
{
    exibirLog(QStringLiteral("Enviando veículo"), ui::clBlack);
    verificaRecurso(AIdAPI, ARecurso, ARecurso);
    const QString placa = valor(Q_Romaneio, "PLACA_VEICULO");
    Value veiculo = Value::object();
    veiculo.add(QStringLiteral("placa"), placa);
    veiculo.add(QStringLiteral("tipo_veiculo"), valor(Q_Romaneio, "TIPO_RODADO"));
    const QString corpo = envolto("veiculo", veiculo);
    try {
        executa("POST", urlRecurso(), corpo);
        respostaObjeto(true);
        const QString erro = membroJson(QStringLiteral("error"));
        const QString codigo
            = monitoramento::getCamposJsonString(m_textoRetorno, QStringLiteral("codigo_veiculo"));
        // Acceptance is judged by the presence of "codigo_veiculo", not by the HTTP status.
        // Without it the service's error text is shown, vErro is raised and the vehicle row is
        // left untouched, yet the method returns true, so a caller has to look at vErro.
        if (codigo.isEmpty()) {
            exibirLog(QStringLiteral("Falha! ") + mascara(erro), ui::clRed);
            vErro = true;
            vMsgRetorno = QStringLiteral("Falha");
            return true;
        }
        atualizaIdEquipamento(codigo);
        vMsgRetorno = QStringLiteral("Sucesso");
        GravaLogIntegracao(ARecurso, TipoOperacao::Inclusao, QStringLiteral("EnviarVeiculo Placa: ") + placa,
            m_textoRetorno, corpo, romaneioTexto(), m_statusRetorno, AIdAPI);
        exibirLog(QStringLiteral("Veículo enviado com sucesso!"), ui::clGreen);
        return true;
    } catch (const std::exception& e) {
        // The cause is written to the log before the throw because ui::Abort is raised without it;
        // from here on the caller sees only an abort. The search methods, by contrast, rethrow the
        // exception they caught.
        exibirLog(QStringLiteral("Atenção! Falha no Envio de Veículo - ") + textoDoErro(e), ui::clRed);
        throw ui::Abort();
    }
}

// Same road as the vehicle search, keyed by the driver's document. The result of EnviarMotorista()
// is not passed on: once the registration returns, the method gives true, and a refusal is visible
// through vErro.
bool TF_IntegracaoMonitoramentoViagens::BuscarMotorista(double AIdAPI, const QString& ARecurso)
{
    exibirLog(QStringLiteral("Buscando motorista"), ui::clBlack);
    verificaRecurso(AIdAPI, ARecurso, ARecurso, true);
    const QString prefixo = QStringLiteral("BuscarMotorista Romaneio: ") + romaneioTexto();
    try {
        const QString url
            = urlRecurso() + monitoramento::codificaUrl(valor(Q_Romaneio, "CPF_CNPJ_MOTORISTA"));
        executa("GET", url, objetoVazio());
        respostaObjeto();
        ValidaStatusRetorno(m_statusRetorno);
        const QString codigo = monitoramento::getCamposJsonString(m_textoRetorno, QStringLiteral("codigo"));
        if (codigo.isEmpty()) {
            exibirLog(
                QStringLiteral("Motorista não encontrado, iniciando inclusão do motorista"), ui::clBlack);
            EnviarMotorista(AIdAPI, QStringLiteral("EnviarMotorista"));
            return true;
        }
        exibirLog(QStringLiteral("Motorista encontrado, iniciando atualização do motorista"), ui::clGreen);
        vMsgRetorno = QStringLiteral("Sucesso");
        // The log entry is keyed by the driver's entity id, not by the romaneio number as in the
        // vehicle search; the romaneio is still named in the identifier text.
        GravaLogIntegracao(ARecurso, TipoOperacao::Consulta, prefixo, m_textoRetorno, url,
            valor(Q_Romaneio, "ID_ENTIDADE_MOTORISTA"), m_statusRetorno, AIdAPI);
        atualizaIdFuncionario(
            Q_Romaneio.FieldByName(QStringLiteral("ID_ENTIDADE_MOTORISTA"))->Value(), codigo);
        return true;
    } catch (const std::exception& e) {
        vStatusCode = m_statusRetorno;
        vRecurso = ARecurso;
        vIdentificador = prefixo;
        vMsgRetorno = QStringLiteral("Falha");
        exibirLog(QStringLiteral("Atenção! Falha na Busca de Motorista - ") + textoDoRetorno(e), ui::clRed);
        throw;
    }
}

// Sends document and name taken from Q_Romaneio, which must be on the romaneio in progress. The
// code returned goes to the employee rows of the driver's entity, the same place the search writes
// to.
bool TF_IntegracaoMonitoramentoViagens::EnviarMotorista(double AIdAPI, const QString& ARecurso)
{
    exibirLog(QStringLiteral("Enviando Motorista"), ui::clBlack);
    verificaRecurso(AIdAPI, ARecurso, ARecurso);
    Value motorista = Value::object();
    motorista.add(QStringLiteral("cpf_motorista"), valor(Q_Romaneio, "CPF_CNPJ_MOTORISTA"));
    motorista.add(QStringLiteral("nome"), valor(Q_Romaneio, "NOME"));
    const QString corpo = envolto("motorista", motorista);
    const QString prefixo = QStringLiteral("EnviarMotorista Romaneio: ") + romaneioTexto();
    const QString chave = valor(Q_Romaneio, "ID_ENTIDADE_MOTORISTA");
    try {
        executa("POST", urlRecurso(), corpo);
        respostaObjeto(true);
        const QString erro = membroJson(QStringLiteral("error"));
        const QString codigo
            = monitoramento::getCamposJsonString(m_textoRetorno, QStringLiteral("codigo_motorista"));
        if (codigo.isEmpty()) {
            exibirLog(QStringLiteral("Falha! ") + mascara(erro), ui::clRed);
            vErro = true;
            vMsgRetorno = QStringLiteral("Falha");
            // The refusal is logged with 999 in place of m_statusRetorno. The HTTP status may well
            // be a success code when only "codigo_motorista" is missing, and the entry would then
            // look like an accepted one.
            GravaLogIntegracao(
                ARecurso, TipoOperacao::Inclusao, prefixo, m_textoRetorno, corpo, chave, 999, AIdAPI);
            return true;
        }
        atualizaIdFuncionario(
            Q_Romaneio.FieldByName(QStringLiteral("ID_ENTIDADE_MOTORISTA"))->Value(), codigo);
        exibirLog(QStringLiteral("Motorista enviado com sucesso!"), ui::clGreen);
        vMsgRetorno = QStringLiteral("Sucesso");
        GravaLogIntegracao(
            ARecurso, TipoOperacao::Inclusao, prefixo, m_textoRetorno, corpo, chave, m_statusRetorno, AIdAPI);
        return true;
    } catch (const std::exception& e) {
        exibirLog(QStringLiteral("Atenção! Falha no Envio do Motorista - ") + textoDoErro(e), ui::clRed);
        throw ui::Abort();
    }
}

// Reads Q_BuscaAjudanteRomaneio without opening it, so the query must already be open on this
// romaneio. The columns used are those of the first helper.
bool TF_IntegracaoMonitoramentoViagens::BuscarAjudante(double AIdAPI, const QString& ARecurso)
{
    exibirLog(QStringLiteral("Buscando Ajudante"), ui::clBlack);
    verificaRecurso(AIdAPI, ARecurso, ARecurso);
    const QString prefixo = QStringLiteral("BuscarAjudante Romaneio:") + romaneioTexto();
    try {
        const QString url = urlRecurso()
            + monitoramento::codificaUrl(valor(Q_BuscaAjudanteRomaneio, "CPF_CNPJ_ENTREGADOR"));
        executa("GET", url, objetoVazio());
        respostaObjeto();
        ValidaStatusRetorno(m_statusRetorno);
        // Logged before the code is examined, so the reply is recorded whether or not the
        // assistant was found. It could not wait until after EnviarAjudante(), which makes its own
        // request and replaces m_textoRetorno and m_statusRetorno.
        GravaLogIntegracao(ARecurso, TipoOperacao::Consulta, prefixo, m_textoRetorno, url,
            valor(Q_BuscaAjudanteRomaneio, "ID_ENTIDADE_ENTREGADOR"), m_statusRetorno, AIdAPI);
        const QString codigo = monitoramento::getCamposJsonString(m_textoRetorno, QStringLiteral("codigo"));
        if (codigo.isEmpty()) {
            exibirLog(QStringLiteral("Ajudante não encontrado, iniciando inclusão do ajudante"), ui::clGreen);
            EnviarAjudante(AIdAPI, QStringLiteral("EnviarAjudante"));
            return true;
        }
        exibirLog(QStringLiteral("Ajudante encontrado, iniciando atualização do ajudante"), ui::clBlack);
        atualizaIdFuncionario(
            Q_BuscaAjudanteRomaneio.FieldByName(QStringLiteral("ID_ENTIDADE_ENTREGADOR"))->Value(), codigo);
        return true;
    } catch (const std::exception& e) {
        vStatusCode = m_statusRetorno;
        vRecurso = ARecurso;
        vIdentificador = prefixo;
        vJsonEnvio = objetoVazio();
        exibirLog(QStringLiteral("Atenção! Falha na Busca do Ajudante - ") + textoDoRetorno(e), ui::clRed);
        throw;
    }
}

// Depends on the same open query as the search. The code is expected under "codigo_embarcador", a
// different member from the ones read for vehicle, driver and carrier, and it is stored against
// the helper's entity.
bool TF_IntegracaoMonitoramentoViagens::EnviarAjudante(double AIdAPI, const QString& ARecurso)
{
    exibirLog(QStringLiteral("Enviando ajudante"), ui::clBlack);
    verificaRecurso(AIdAPI, ARecurso, ARecurso);
    Value ajudante = Value::object();
    ajudante.add(QStringLiteral("cpf_ajudante"), valor(Q_BuscaAjudanteRomaneio, "CPF_CNPJ_ENTREGADOR"));
    ajudante.add(QStringLiteral("nome"), valor(Q_BuscaAjudanteRomaneio, "ENTREGADOR_NOME"));
    const QString corpo = envolto("ajudante", ajudante);
    const QString prefixo = QStringLiteral("EnviarAjudante Romaneio: ") + romaneioTexto();
    const QString chave = valor(Q_BuscaAjudanteRomaneio, "ID_ENTIDADE_ENTREGADOR");
    try {
        executa("POST", urlRecurso(), corpo);
        respostaObjeto(true);
        GravaLogIntegracao(
            ARecurso, TipoOperacao::Inclusao, prefixo, m_textoRetorno, corpo, chave, m_statusRetorno, AIdAPI);
        const QString codigo
            = monitoramento::getCamposJsonString(m_textoRetorno, QStringLiteral("codigo_embarcador"));
        if (codigo.isEmpty()) {
            exibirLog(QStringLiteral("Falha! ")
                    + mascara(monitoramento::getCamposJsonString(m_textoRetorno, QStringLiteral("error"))),
                ui::clRed);
            GravaLogIntegracao(
                ARecurso, TipoOperacao::Inclusao, prefixo, m_textoRetorno, corpo, chave, 999, AIdAPI);
            return true;
        }
        atualizaIdFuncionario(
            Q_BuscaAjudanteRomaneio.FieldByName(QStringLiteral("ID_ENTIDADE_ENTREGADOR"))->Value(), codigo);
        exibirLog(QStringLiteral("Ajudante enviado com sucesso!"), ui::clGreen);
        return true;
    } catch (const std::exception& e) {
        exibirLog(QStringLiteral("Atenção! Falha no Envio do Ajudante - ") + textoDoErro(e), ui::clRed);
        throw ui::Abort();
    }
}

// Opens Q_InserirViagemTrafegus itself, because the carrier's document comes from the trip query
// and not from Q_Romaneio. Opening inside the try lets a database error follow the same failure
// path as a failed request.
bool TF_IntegracaoMonitoramentoViagens::BuscarTransportador(double AIdAPI, const QString& ARecurso)
{
    exibirLog(QStringLiteral("Buscando Transportador"), ui::clBlack);
    verificaRecurso(AIdAPI, ARecurso, ARecurso);
    const QString prefixo = QStringLiteral("BuscarTransportador Romaneio: ") + romaneioTexto();
    try {
        abreConsulta(Q_InserirViagemTrafegus);
        const QString documento = valor(Q_InserirViagemTrafegus, "DOCUMENTO_TRANSPORTADOR");
        const QString url = urlRecurso() + monitoramento::codificaUrl(documento);
        executa("GET", url, objetoVazio());
        respostaObjeto();
        ValidaStatusRetorno(m_statusRetorno);
        const QString codigo = monitoramento::getCamposJsonString(m_textoRetorno, QStringLiteral("codigo"));
        // Found or not, the carrier's code is not stored in the local tables, unlike those of
        // vehicle and driver. The search only makes sure that the carrier is known to the service,
        // since the trip refers to it by document.
        if (codigo.isEmpty()) {
            exibirLog(QStringLiteral("Transportador não encontrado, iniciando inclusão do transportador"),
                ui::clGreen);
            EnviarTransportador(AIdAPI, QStringLiteral("EnviarTransportador"));
            return true;
        }
        exibirLog(QStringLiteral("Transportador encontrado"), ui::clGreen);
        vMsgRetorno = QStringLiteral("Sucesso");
        GravaLogIntegracao(ARecurso, TipoOperacao::Consulta, prefixo, m_textoRetorno, url, documento,
            m_statusRetorno, AIdAPI);
        return true;
    } catch (const std::exception& e) {
        vStatusCode = m_statusRetorno;
        vRecurso = ARecurso;
        vIdentificador = prefixo;
        vJsonEnvio = objetoVazio();
        vMsgRetorno = QStringLiteral("Falha");
        exibirLog(
            QStringLiteral("Atenção! Falha na Busca do Transportador - ") + textoDoRetorno(e), ui::clRed);
        throw;
    }
}

// Relies on BuscarTransportador() having just opened Q_InserirViagemTrafegus and does not open it
// again, so calling it alone needs that query open first. The carrier is sent with the fixed
// person type "pjur", and RAZAO_SOCIAL fills both name members.
bool TF_IntegracaoMonitoramentoViagens::EnviarTransportador(double AIdAPI, const QString& ARecurso)
{
    exibirLog(QStringLiteral("Enviando Transportador"), ui::clBlack);
    verificaRecurso(AIdAPI, ARecurso, ARecurso);
    const QString documento = valor(Q_InserirViagemTrafegus, "DOCUMENTO_TRANSPORTADOR");
    Value transportador = Value::object();
    transportador.add(QStringLiteral("documento_transportador"), documento);
    transportador.add(QStringLiteral("tipo_pessoa"), QStringLiteral("pjur"));
    transportador.add(QStringLiteral("nome"), valor(Q_InserirViagemTrafegus, "RAZAO_SOCIAL"));
    transportador.add(QStringLiteral("razao_social"), valor(Q_InserirViagemTrafegus, "RAZAO_SOCIAL"));
    const QString corpo = envolto("transportador", transportador);
    const QString prefixo = QStringLiteral("EnviarTransportador Romaneio: ") + romaneioTexto();
    try {
        executa("POST", urlRecurso(), corpo);
        respostaObjeto(true);
        const QString codigo
            = monitoramento::getCamposJsonString(m_textoRetorno, QStringLiteral("codigo_transportador"));
        if (codigo.isEmpty()) {
            exibirLog(QStringLiteral("Falha! ")
                    + mascara(monitoramento::getCamposJsonString(m_textoRetorno, QStringLiteral("error"))),
                ui::clRed);
            vErro = true;
            vMsgRetorno = QStringLiteral("Falha");
            // The document is the key of the entry here, as in the search, so both steps for one
            // carrier can be found together in the log. The 999 marks the refusal, as it does for
            // the driver.
            GravaLogIntegracao(
                ARecurso, TipoOperacao::Inclusao, prefixo, m_textoRetorno, corpo, documento, 999, AIdAPI);
            return true;
        }
        exibirLog(QStringLiteral("Transportador enviado com sucesso!"), ui::clGreen);
        vMsgRetorno = QStringLiteral("Sucesso");
        GravaLogIntegracao(ARecurso, TipoOperacao::Inclusao, prefixo, m_textoRetorno, corpo, documento,
            m_statusRetorno, AIdAPI);
        return true;
    } catch (const std::exception& e) {
        exibirLog(QStringLiteral("Atenção! Falha no Envio do Transportador - ") + textoDoErro(e), ui::clRed);
        throw ui::Abort();
    }
}

namespace {

// The eleven members of a place of the trip.
Value local(
    const db::Query& q, const char* cidade, const char* uf, const char* latitude, const char* longitude)
{
    // Shared by origin, delivery places and destination. The city, state and coordinate columns
    // are parameters because the company query names them differently; the other names are fixed,
    // so each of the three queries has to expose NOME_FANTASIA, ENDERECO, CEP, NUMERO and BAIRRO.
    // "complemento" and "pais" are sent empty so that the members are still present.
    Value v = Value::object();
    v.add(QStringLiteral("vloc_descricao"), valor(q, "NOME_FANTASIA"));
    v.add(QStringLiteral("logradouro"), valor(q, "ENDERECO"));
    v.add(QStringLiteral("complemento"), QString());
    v.add(QStringLiteral("cep"), valor(q, "CEP"));
    v.add(QStringLiteral("numero"), valor(q, "NUMERO"));
    v.add(QStringLiteral("bairro"), valor(q, "BAIRRO"));
    v.add(QStringLiteral("cida_descricao_ibge"), valor(q, cidade));
    v.add(QStringLiteral("sigla_estado"), valor(q, uf));
    v.add(QStringLiteral("pais"), QString());
    v.add(QStringLiteral("refe_latitude"), valor(q, latitude));
    v.add(QStringLiteral("refe_longitude"), valor(q, longitude));
    return v;
}

} // namespace

// Builds the whole trip text from the database and sends nothing. It reopens the queries it needs,
// with one exception: Q_Romaneio is read for the route and must be open beforehand.
QString TF_IntegracaoMonitoramentoViagens::corpoViagem()
{
    for (db::Query* q : { &Q_InserirViagemTrafegus, &Q_VeiculoTrafegus, &Q_MotoristaTrafegus,
             &Q_OrigemEmpresaTrafegus, &Q_ClienteUltimaEntregaTrafegus })
        abreConsulta(*q);
    // CT-e of a customer (or the last delivery's one) with the NF-e it covers.
    const auto conhecimento = [this](const db::Query& cte) {
        Value c = Value::object();
        c.add(QStringLiteral("vlco_numero"), valor(cte, "NUMERO_DOCUMENTO"));
        c.add(QStringLiteral("vlco_valor"), valor(cte, "VALOR_PRESTACAO_SERVICO_TOTAL"));
        // The query is shared by all calls of this lambda and bound anew for each CT-e, so its
        // rows have to be copied into "notas" before the next call. ID_CTE is set after
        // vinculaConsulta(), which closes the query and fills only the common parameters.
        vinculaConsulta(Q_NFeConhecimentosTrafegus);
        Q_NFeConhecimentosTrafegus.ParamByName(QStringLiteral("ID_CTE"))
            ->SetAsFloat(cte.FieldByName(QStringLiteral("ID_CTE"))->AsFloat());
        Q_NFeConhecimentosTrafegus.Open();
        Value notas = Value::array();
        for (Q_NFeConhecimentosTrafegus.First(); !Q_NFeConhecimentosTrafegus.Eof();
             Q_NFeConhecimentosTrafegus.Next()) {
            Value n = Value::object();
            n.add(QStringLiteral("vnfi_numero"), valor(Q_NFeConhecimentosTrafegus, "VNFI_NUMERO"));
            n.add(QStringLiteral("vnfi_pedido"), valor(Q_NFeConhecimentosTrafegus, "VNFI_PEDIDO"));
            n.add(QStringLiteral("vnfi_valor"), valor(Q_NFeConhecimentosTrafegus, "VNFI_VALOR"));
            notas.append(std::move(n));
        }
        c.add(QStringLiteral("notas_fiscais"), std::move(notas));
        return c;
    };

    // Declared outside the loop, so it exists even when the trip query gives no row. The body then
    // holds one empty trip object, with no vehicles, places or destination.
    Value viagem = Value::object();
    for (Q_InserirViagemTrafegus.First(); !Q_InserirViagemTrafegus.Eof(); Q_InserirViagemTrafegus.Next()) {
        // The column alias in lower case is the JSON member name: VIAG_PGPG_CODIGO goes out as
        // "viag_pgpg_codigo". Renaming an alias in the SQL would therefore change what is sent.
        for (const char* coluna : { "VIAG_CODIGO_EXTERNO", "VIAG_TTRA_CODIGO", "VIAG_PGPG_CODIGO",
                 "DOCUMENTO_TRANSPORTADOR", "CNPJ_EMBA" })
            viagem.add(QString::fromLatin1(coluna).toLower(), valor(Q_InserirViagemTrafegus, coluna));
        // Kept out of the loop above because the SQL formats the total with the database session's
        // decimal sign, which may be a comma. A total of 1234.5 can arrive as "1234,50" and leaves
        // as "1234.50".
        viagem.add(QStringLiteral("viag_valor_carga"),
            primeiraVirgulaPorPonto(
                Q_InserirViagemTrafegus.FieldByName(QStringLiteral("VIAG_VALOR_CARGA"))->AsString()));

        Value veiculos = Value::array();
        for (Q_VeiculoTrafegus.First(); !Q_VeiculoTrafegus.Eof(); Q_VeiculoTrafegus.Next()) {
            Value v = Value::object();
            v.add(QStringLiteral("placa"), valor(Q_VeiculoTrafegus, "PLACA"));
            veiculos.append(std::move(v));
        }
        viagem.add(QStringLiteral("veiculos"), std::move(veiculos));
        Value motoristas = Value::array();
        for (Q_MotoristaTrafegus.First(); !Q_MotoristaTrafegus.Eof(); Q_MotoristaTrafegus.Next()) {
            Value m = Value::object();
            m.add(QStringLiteral("cpf_moto"), valor(Q_MotoristaTrafegus, "CPF_MOTO"));
            motoristas.append(std::move(m));
        }
        viagem.add(QStringLiteral("motoristas"), std::move(motoristas));

        // Read once so that both forecasts share the same base. At 08:00 the start is 08:10 (600
        // seconds later) and the end is 08:00 of the next day, a window of 23 h 50 min.
        const QDateTime agora = ui::Now();
        viagem.add(QStringLiteral("viag_previsao_inicio"), monitoramento::dataHoraIso(agora.addSecs(600)));
        viagem.add(QStringLiteral("viag_previsao_fim"), monitoramento::dataHoraIso(agora.addSecs(24 * 3600)));
        viagem.add(QStringLiteral("coordenadas"), valor(Q_Romaneio, "POLYLINE_ROTEIRIZADOR"));
        // The origin sends the company's CIDADE under "cida_descricao_ibge", while delivery places
        // and destination send CODIGO_MUNICIPIO_IBGE under the same member.
        viagem.add(QStringLiteral("origem"),
            local(Q_OrigemEmpresaTrafegus, "CIDADE", "UF", "REFE_LATITUDE", "REFE_LONGITUDE"));

        abreConsulta(Q_LocalEntregaTrafegus);
        Value locais = Value::array();
        for (Q_LocalEntregaTrafegus.First(); !Q_LocalEntregaTrafegus.Eof(); Q_LocalEntregaTrafegus.Next()) {
            Value l
                = local(Q_LocalEntregaTrafegus, "CODIGO_MUNICIPIO_IBGE", "ESTADO", "LATITUDE", "LONGITUDE");
            // Bound again for each place, since the customer changes with the row. The customer
            // code is set between binding and opening; with an Open before it, the place would get
            // the CT-es of the customer before.
            vinculaConsulta(Q_ConhecimentosTrafegus);
            Q_ConhecimentosTrafegus.ParamByName(QStringLiteral("CODIGO_CLIENTE"))
                ->SetAsFloat(Q_LocalEntregaTrafegus.FieldByName(QStringLiteral("CODIGO_CLIENTE"))->AsFloat());
            Q_ConhecimentosTrafegus.Open();
            // A place without a CT-e goes out with no "conhecimentos" member at all, not with an
            // empty list. The destination follows the same rule.
            if (!Q_ConhecimentosTrafegus.IsEmpty()) {
                Value ctes = Value::array();
                for (Q_ConhecimentosTrafegus.First(); !Q_ConhecimentosTrafegus.Eof();
                     Q_ConhecimentosTrafegus.Next())
                    ctes.append(conhecimento(Q_ConhecimentosTrafegus));
                l.add(QStringLiteral("conhecimentos"), std::move(ctes));
            }
            locais.append(std::move(l));
        }
        viagem.add(QStringLiteral("locais"), std::move(locais));

        Value destino = local(
            Q_ClienteUltimaEntregaTrafegus, "CODIGO_MUNICIPIO_IBGE", "ESTADO", "LATITUDE", "LONGITUDE");
        // The destination carries at most one CT-e, because its query stops at the first row; a
        // delivery place lists every CT-e found for its customer.
        abreConsulta(Q_ConhecimentoUltimaEntregaTrafegus);
        if (!Q_ConhecimentoUltimaEntregaTrafegus.IsEmpty()) {
            Value ctes = Value::array();
            ctes.append(conhecimento(Q_ConhecimentoUltimaEntregaTrafegus));
            destino.add(QStringLiteral("conhecimentos"), std::move(ctes));
        }
        viagem.add(QStringLiteral("destino"), std::move(destino));
    }
    // Wrapped by hand and not through envolto(), which writes the default layout; the trip is
    // written indented.
    Value viagens = Value::array();
    viagens.append(std::move(viagem));
    Value raiz = Value::object();
    raiz.add(QStringLiteral("viagem"), std::move(viagens));
    return QString::fromUtf8(net::json::write(raiz, net::json::Layout::Indented));
}

// Registers the trip and stores its id in the romaneio. The body is built before the try, so a
// database error while building it leaves directly, without touching the failure members set in
// the catch block.
bool TF_IntegracaoMonitoramentoViagens::InserirViagem(double AIdAPI, const QString& ARecurso)
{
    exibirLog(QStringLiteral("Enviando Viagem"), ui::clBlack);
    verificaRecurso(AIdAPI, ARecurso, ARecurso);
    const QString prefixo = QStringLiteral("InserirViagem Romaneio: ") + romaneioTexto();
    const QString corpo = corpoViagem();
    // Declared outside the try because the catch block prints it. It stays empty when the failure
    // comes before the reply has been read.
    QString mensagens;
    try {
        executa("POST", urlRecurso(), corpo);
        ValidaStatusRetorno(m_statusRetorno);
        respostaObjeto();
        // The service's text is looked for under "mensagem" first and under "error" only when that
        // is empty. It is collected before the trip code is checked, because the refusal branch
        // shows it.
        mensagens = membroJson(QStringLiteral("mensagem"));
        if (mensagens.isEmpty())
            mensagens = membroJson(QStringLiteral("error"));
        const QString codViagem
            = monitoramento::getCamposJsonString(m_textoRetorno, QStringLiteral("cod_viagem"));
        // A reply can pass the status check and still bring no trip code. It counts as a refusal:
        // the romaneio keeps its stage, vErro is raised, the log gets 999, and the method returns
        // true without throwing.
        if (codViagem.isEmpty()) {
            exibirLog(mascara(mensagens), ui::clRed);
            vErro = true;
            vMsgRetorno = QStringLiteral("Falha");
            GravaLogIntegracao(ARecurso, TipoOperacao::Inclusao, prefixo, m_textoRetorno, corpo,
                romaneioTexto(), 999, AIdAPI);
            return true;
        }
        vStatusCode = m_statusRetorno;
        // The trip id is saved together with stage 1, in one UPDATE. mudaStatusViagem() later
        // reads that id to address the trip, so without it the trip could be neither put into
        // effect nor cancelled.
        atualizaStatusRomaneio(1, &codViagem);
        exibirLog(QStringLiteral("Viagem enviado com sucesso!"), ui::clGreen);
        vMsgRetorno = QStringLiteral("Sucesso");
        GravaLogIntegracao(ARecurso, TipoOperacao::Inclusao, prefixo, m_textoRetorno, corpo, romaneioTexto(),
            m_statusRetorno, AIdAPI);
        return true;
    } catch (const std::exception&) {
        // Keeps the body that was sent along with the status and identifier, so the caller has the
        // details of the failed attempt, then passes the original exception on.
        vStatusCode = m_statusRetorno;
        vRecurso = QStringLiteral("InserirViagem");
        vJsonEnvio = corpo;
        vIdentificador = prefixo;
        vMsgRetorno = QStringLiteral("Falha");
        exibirLog(QStringLiteral("Atenção! Falha no Envio de Viagem - ") + mascara(mensagens), ui::clRed);
        throw;
    }
}

// Common road for putting a trip into effect (efetiva true) and cancelling it (false). The two
// differ in the number sent, in the local stage written and in how an exception ends: the first
// aborts, the second returns false.
bool TF_IntegracaoMonitoramentoViagens::mudaStatusViagem(double AIdAPI, const QString& ARecurso, bool efetiva)
{
    exibirLog(efetiva ? QStringLiteral("Efetivando Viagem") : QStringLiteral("CancelarViagem"), ui::clBlack);
    verificaRecurso(AIdAPI, ARecurso, ARecurso);
    // These numbers belong to the service, 1 for in effect and 2 for cancelled, and are not those
    // of STATUS_MONITORAMENTO, where the same outcomes are stored as 2 and 3. Keep the two scales
    // apart when changing either.
    const QString corpo = efetiva ? QStringLiteral(" {\"status_viagem\": {\"id_novo_status\": 1}}")
                                  : QStringLiteral(" {\"status_viagem\": {\"id_novo_status\": 2}}");
    const QString prefixo
        = efetiva ? QStringLiteral("Efetivando viagem") : QStringLiteral("Cancelamento viagem");
    try {
        // Reopened because InserirViagem() may have written ID_VIAGEM_TRAFEGUS after the query was
        // last read; the old row would not have the new id.
        abreConsulta(Q_Romaneio);
        QString url = urlRecurso();
        // Here the id goes inside the address, in place of the text ":id_viagem", where the
        // searches append their key at the end. A resource address without that marker would be
        // used unchanged, with no trip id in it.
        url.replace(QStringLiteral(":id_viagem"),
            monitoramento::codificaUrl(valor(Q_Romaneio, "ID_VIAGEM_TRAFEGUS")));
        executa("PUT", url, corpo);
        respostaObjeto();
        // Only 201 counts as done. Any other status, 200 included, goes to the lines below, where
        // the reply is shown in red and the romaneio keeps its stage.
        if (m_statusRetorno == 201) {
            vStatusCode = 201;
            // No trip id is passed, so the one stored at registration survives both changes and
            // the trip can still be cancelled after it was put into effect.
            atualizaStatusRomaneio(efetiva ? 2 : 3);
            exibirLog(efetiva ? QStringLiteral("Viagem Efetivada com sucesso!")
                              : QStringLiteral("Viagem Cancelada com sucesso!"),
                ui::clGreen);
            if (efetiva) {
                vMsgRetorno = QStringLiteral("Sucesso");
                // The send succeeded only now that the trip is in effect.
                vViagemFaturada = true;
            }
            GravaLogIntegracao(ARecurso, TipoOperacao::Inclusao, prefixo, m_textoRetorno, objetoVazio(),
                romaneioTexto(), 201, AIdAPI);
            return true;
        }
        exibirLog(mascara(m_textoRetorno), ui::clRed);
        if (efetiva) {
            vMsgRetorno = QStringLiteral("Falha");
            GravaLogIntegracao(ARecurso, TipoOperacao::Inclusao, prefixo, m_textoRetorno, objetoVazio(),
                romaneioTexto(), m_statusRetorno, AIdAPI);
        }
        return true;
    } catch (const std::exception& e) {
        // " Pendente" is added to the identifier on this path, so a failure while putting the trip
        // into effect is left as "Efetivando viagem Pendente", apart from the text used in the
        // normal log entries.
        vStatusCode = m_statusRetorno;
        vRecurso = efetiva ? QStringLiteral("AtualizarViagem") : QStringLiteral("CancelarViagem");
        vJsonEnvio = objetoVazio();
        vIdentificador = prefixo + QStringLiteral(" Pendente");
        if (efetiva) {
            vMsgRetorno = QStringLiteral("Falha");
            exibirLog(
                QStringLiteral("Atenção! Falha na efetivação da viagem - ") + textoDoRetorno(e), ui::clRed);
            // The cause has already been shown, so the sequence is stopped with an abort. A failed
            // cancellation does not stop the caller: it ends in a false result and a message
            // pointing to the integration console.
            throw ui::Abort();
        }
        exibirLog(QStringLiteral("Atenção! Falha no cancelamento da viagem - ") + textoDoRetorno(e)
                + QStringLiteral(", verique no console de integração"),
            ui::clRed);
        return false;
    }
}

// Despite the general name, the one change it makes is to put the trip into effect. It returns
// true even when the service refuses; vViagemFaturada becomes true only on a 201 and is the sign
// that it worked.
bool TF_IntegracaoMonitoramentoViagens::AtualizarViagem(double AIdAPI, const QString& ARecurso)
{
    return mudaStatusViagem(AIdAPI, ARecurso, true);
}

// A false result means that an exception was caught on the way. A refusal by the service, with any
// status but 201, still returns true and leaves the stage as it was, so true alone does not prove
// that the trip was cancelled.
bool TF_IntegracaoMonitoramentoViagens::CancelarViagem(double AIdAPI, const QString& ARecurso)
{
    return mudaStatusViagem(AIdAPI, ARecurso, false);
}
