// Ravex order registration of the trip-monitoring form ("Envia Pedidos"): for each order under
// key 1 of NORVA.CLAUSULA_IN its customer type, state and city, customer, products, the order and
// its items, each sent only while it has no provider id, and the order marked as integrated once
// every item is registered.

#include <set>

#include "frame/U_NORVA.h"
#include "integrations/monitoring/RavexComum.h"
#include "integrations/monitoring/U_IntegracaoMonitoramentoViagens.h"
#include "platform/core/Abort.h"
#include "platform/core/ModuleError.h"

namespace {

using monitoramento::TipoOperacao;
using net::json::Value;
using ravex::dataRavex;
using ravex::inteiroTexto;
using ravex::nulo;
using ravex::numero;
using ravex::ponto;
using ravex::substitui;
using ravex::texto;

using ravex::sufixoConsole;

// A null date becomes an empty string, so no date is formatted from a column without a value.
QString data(const db::Query& q, const char* coluna)
{
    return nulo(q, coluna) ? QString() : dataRavex(q.FieldByName(QString::fromLatin1(coluna))->AsDateTime());
}

// The weight of an item: a shipped one (not by "B") by its weighed quantity, a unit product by its
// average or net weight, anything else by its quantity.
const char* const kPesoItem
    = "CASE WHEN NVL(IP.EXPEDIDO, 0) = 1 AND NVL(IP.MODO_EMBARQUE, ' ') <> 'B'"
      " THEN DECODE(NVL(IP.QUANTIDADE_PESO, 0), 0, IP.QUANTIDADE, IP.QUANTIDADE_PESO)"
      " WHEN PR.TIPO_UNIDADE = 'U' THEN IP.QUANTIDADE * NVL(IP.PESO_MEDIO_ESTOQUE, NVL(PR.PESO_LIQUIDO, 0))"
      " ELSE IP.QUANTIDADE END";

// Shared end of Q_ItemPedido, Q_Peso and Q_Peso_Alt, so that the rows sent and the weights and
// values summed come from the same items. It stops inside the WHERE clause: callers append further
// AND conditions, grouping or ordering. Its aliases IP and PR are the ones kPesoItem relies on.
const char* const kItensDoPedido
    = "  FROM NORVA_VEN.ITEM_PEDIDO IP"
      "  JOIN NORVA_VEN.PEDIDO P ON P.SEQUENCIAL_PEDIDO = IP.SEQUENCIAL_PEDIDO"
      "  JOIN NORVA_VEN.PRODUTO PR ON PR.SEQUENCIAL_PRODUTO = IP.SEQUENCIAL_PRODUTO"
      " WHERE P.CODIGO_EMPRESA = :CODIGO_EMPRESA"
      "   AND P.SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO";

// The delivery place's value when the order has one, else the customer's.
QString localOuCliente(const char* local, const char* cliente, const char* nome)
{
    // Oracle's DECODE matches NULL with NULL, so an order without a delivery place takes the
    // customer's value. The choice depends on the place's presence, not on its value: a place with
    // an empty district still wins. With "LE.CEP", "C.CEP" and an empty name the text ends in
    // "NULL, C.CEP, LE.CEP) ", and callers trim that last space before nesting it.
    return QStringLiteral("DECODE(P.SEQUENCIAL_LOCAL_ENTREGA, NULL, %1, %2) %3")
        .arg(QString::fromLatin1(cliente), QString::fromLatin1(local), QString::fromLatin1(nome));
}

} // namespace

// Only sets the SQL texts; the parameters are bound and the queries opened by abrePedidoRavex,
// abreItensPedido, abrePeso and marcaPedidoIntegrado.
void TF_IntegracaoMonitoramentoViagens::preparaConsultasPedidos()
{
    // The customer is the one of CODIGO_CLIENTE_REMESSA when the order has it, else the ordering
    // one. Address, district and postal code follow the delivery place's presence, but the state,
    // the city and their ids follow the place's city: a place without a city gives its own address
    // together with the customer's state, and IDENTIFICAUF reads 'cliente'. The postal code keeps
    // only digits, so "12.345-678" is sent as "12345678".
    Q_Pedido.SQL().Assign({
        QStringLiteral("SELECT P.SEQUENCIAL_PEDIDO, P.DATA_ENTREGA, P.DATA_EMISSAO, P.VALOR, P.OBSERVACAO,"),
        QStringLiteral("       C.CODIGO_CLIENTE, C.CGC, C.INSCRICAO_ESTADUAL, C.RAZAO_SOCIAL,"),
        QStringLiteral(
            "       SUBSTR(REGEXP_REPLACE(NORVA_VEN.PKG_ENTIDADE.TELEFONE_ENTIDADE(C.ID_ENTIDADE), "
            "'[^0-9]', ''), 1, 20) TELEFONE,"),
        QStringLiteral("       C.E_MAIL, C.CONTATO,"),
        QStringLiteral("       ")
            + localOuCliente("LE.ENDERECO || ', ' || LE.NUMERO", "C.ENDERECO || ', ' || C.NUMERO", "ENDERECO")
            + u',',
        QStringLiteral("       NVL(") + localOuCliente("LE.BAIRRO", "C.BAIRRO", "").trimmed()
            + QStringLiteral(", ' ') BAIRRO,"),
        QStringLiteral("       SUBSTR(REGEXP_REPLACE(") + localOuCliente("LE.CEP", "C.CEP", "").trimmed()
            + QStringLiteral(", '[^0-9]', ''), 1, 10) CEP,"),
        QStringLiteral("       NVL(LE.LONGITUDE, NVL(C.LONGITUDE, 0)) LONGITUDE,"),
        QStringLiteral("       NVL(LE.LATITUDE, NVL(C.LATITUDE, 0)) LATITUDE,"),
        QStringLiteral("       NVL(CL.UF, CC.UF) UF, NVL(CL.NOME, CC.NOME) CIDADE,"),
        QStringLiteral("       DECODE(CL.UF, NULL, 'cliente', 'localEntrega') IDENTIFICAUF,"),
        // The ids are read from where the look-ups store them.
        QStringLiteral("       DECODE(CL.UF, NULL, C.ID_CIDADE_RAVEX, LE.ID_CIDADE_RAVEX) ID_CIDADE_RAVEX,"),
        QStringLiteral("       DECODE(CL.UF, NULL, C.ID_UF_RAVEX, LE.ID_UF_RAVEX) ID_UF_RAVEX,"),
        QStringLiteral("       P.SEQUENCIAL_LOCAL_ENTREGA, TC.ID_INTEGRACAO_RAVEX GRUPOREFERENCIAID,"),
        QStringLiteral(
            "       C.ID_INTEGRACAO_RAVEX PONTOREFERENCIAID, P.ID_INTEGRACAO_RAVEX PED_INTEGRACAO_RAVEX"),
        QStringLiteral("  FROM NORVA_VEN.PEDIDO P"),
        QStringLiteral("  JOIN NORVA_FIN.CLIENTE C ON C.CODIGO_CLIENTE = NVL(P.CODIGO_CLIENTE_REMESSA, "
                       "P.CODIGO_CLIENTE)"),
        QStringLiteral("  LEFT JOIN NORVA_FIN.LOCAL_ENTREGA LE ON LE.SEQUENCIAL_LOCAL_ENTREGA = "
                       "P.SEQUENCIAL_LOCAL_ENTREGA"),
        QStringLiteral("  LEFT JOIN NORVA_FIN.CIDADE CL ON CL.CODIGO_CIDADE = LE.CODIGO_CIDADE"),
        QStringLiteral("  LEFT JOIN NORVA_FIN.CIDADE CC ON CC.CODIGO_CIDADE = C.CODIGO_CIDADE"),
        QStringLiteral("  LEFT JOIN NORVA_FIN.TIPO_CLIENTE TC ON TC.SEQUENCIAL_TIPO_CLIENTE = "
                       "C.SEQUENCIAL_TIPO_CLIENTE"),
        QStringLiteral(" WHERE P.CODIGO_EMPRESA = :CODIGO_EMPRESA"),
        QStringLiteral("   AND P.SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO"),
    });
    // Kept apart from Q_Pedido because it is bound by the customer's code. It supplies the ids
    // that decide whether the customer and its type still have to be registered.
    Q_ValidaClienteRavex.SQL().Assign({
        QStringLiteral("SELECT C.CODIGO_CLIENTE, C.SEQUENCIAL_TIPO_CLIENTE,"),
        QStringLiteral("       C.ID_INTEGRACAO_RAVEX CLIENTE_INTEGRACAO_RAVEX,"),
        QStringLiteral(
            "       TC.ID_INTEGRACAO_RAVEX TIPO_CLIENTE_INTEGRACAO_RAVEX, TC.DESCRICAO DESCRICAO_TIPO"),
        QStringLiteral("  FROM NORVA_FIN.CLIENTE C"),
        QStringLiteral("  LEFT JOIN NORVA_FIN.TIPO_CLIENTE TC ON TC.SEQUENCIAL_TIPO_CLIENTE = "
                       "C.SEQUENCIAL_TIPO_CLIENTE"),
        QStringLiteral(" WHERE C.CODIGO_CLIENTE = :CODIGO_CLIENTE"),
    });
    // COUNT(*) OVER () repeats the number of items on every row: with three items each row reads
    // TOTAL_REGISTRO = 3, which enviaPedidoRavex compares with its own count. The order, product
    // and item ids come along so that each step can tell what is already registered.
    Q_ItemPedido.SQL().Assign({
        QStringLiteral("SELECT IP.QUANTIDADE, IP.VALOR_UNITARIO, IP.SEQUENCIAL_ITEM_PEDIDO,"),
        QStringLiteral("       IP.ID_INTEGRACAO_RAVEX ITEM_INTEGRACAO_RAVEX, P.ID_INTEGRACAO_RAVEX "
                       "PED_INTEGRACAO_RAVEX,"),
        QStringLiteral("       PR.ID_INTEGRACAO_RAVEX PROD_INTEGRACAO_RAVEX, PR.CODIGO_PRODUTO, "
                       "PR.SEQUENCIAL_PRODUTO,"),
        QStringLiteral("       PR.DESCRICAO, PR.UNIDADE_MEDIDA_INDEA, PR.PESO_BRUTO, PR.PESO_LIQUIDO, "
                       "PR.PRECO_VENDA,"),
        QStringLiteral("       COUNT(*) OVER () TOTAL_REGISTRO"),
        QString::fromLatin1(kItensDoPedido),
        QStringLiteral(" ORDER BY IP.SEQUENCIAL_ITEM_PEDIDO"),
    });
    // ROLLUP adds a grand-total row whose null product code is shown as 'TOTAL', and NULLS LAST
    // puts it after the products. For kPesoItem, a shipped item of quantity 10 with a weighed
    // 250.5 counts 250.5, and with a weighed 0 counts 10; an unshipped unit product of quantity 10
    // with no average and a net weight of 2.5 counts 25. The format fixes the point as decimal
    // separator whatever the session uses: 1234.5 becomes "1234.50".
    Q_Peso.SQL().Assign({
        QStringLiteral("SELECT NVL(TO_CHAR(PR.CODIGO_PRODUTO), 'TOTAL') CODIGO_PRODUTO,"),
        QStringLiteral("       TRIM(TO_CHAR(SUM(") + QString::fromLatin1(kPesoItem)
            + QStringLiteral("), 'FM999999999990.00', 'NLS_NUMERIC_CHARACTERS=''.,''')) PESO_BRUTO"),
        QString::fromLatin1(kItensDoPedido),
        QStringLiteral("   AND (PR.CODIGO_PRODUTO = :CODIGO_PRODUTO OR :CODIGO_PRODUTO = '0')"),
        QStringLiteral(" GROUP BY ROLLUP(PR.CODIGO_PRODUTO)"),
        QStringLiteral(" ORDER BY PR.CODIGO_PRODUTO NULLS LAST"),
    });
    // Multiplies each item's weight, not its plain quantity, by the unit price: an item weighing
    // 25 at a price of 4 adds 100.00. With no GROUP BY the query gives one row, whose sum is null
    // when no item matches.
    Q_Peso_Alt.SQL().Assign({
        QStringLiteral("SELECT TRIM(TO_CHAR(SUM((") + QString::fromLatin1(kPesoItem)
            + QStringLiteral(") * IP.VALOR_UNITARIO), 'FM999999999990.00', 'NLS_NUMERIC_CHARACTERS=''.,''')) "
                             "VALOR_TOTAL_GERAL"),
        QString::fromLatin1(kItensDoPedido),
        QStringLiteral("   AND (PR.CODIGO_PRODUTO = :CODIGO_PRODUTO OR :CODIGO_PRODUTO = '0')"),
    });
    // Both columns matter to marcaPedidoIntegrado: the situation tells whether a change is needed,
    // the id names the row to change.
    Q_PedidoIntegracao.SQL().Assign({
        QStringLiteral("SELECT ID_PEDIDO_INTEGRACAO, SITUACAO_INTEGRACAO"),
        QStringLiteral("  FROM NORVA_VEN.PEDIDO_INTEGRACAO"),
        QStringLiteral(" WHERE SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO"),
    });
}

// The order row and its customer ("EnviaPedidoRavex" of openQuerys).
void TF_IntegracaoMonitoramentoViagens::abrePedidoRavex()
{
    // Binds the order from vSequencialPedido, so that member must be set before the call.
    Q_Pedido.Close();
    Q_Pedido.ParamByName(QStringLiteral("CODIGO_EMPRESA"))->SetAsInteger(vCodigoEmpresa);
    Q_Pedido.ParamByName(QStringLiteral("SEQUENCIAL_PEDIDO"))->SetAsFloat(vSequencialPedido);
    Q_Pedido.Open();
    Q_ValidaClienteRavex.Close();
    // The customer code comes from the order row just opened, which is why the two queries are
    // opened in this order.
    Q_ValidaClienteRavex.ParamByName(QStringLiteral("CODIGO_CLIENTE"))
        ->SetAsFloat(numero(Q_Pedido, "CODIGO_CLIENTE"));
    Q_ValidaClienteRavex.Open();
    // These two members are the keys under which the customer's and its type's provider ids are
    // stored later, so they have to follow the current order.
    vCodigoCliente = numero(Q_ValidaClienteRavex, "CODIGO_CLIENTE");
    vSequencialTipoCliente = numero(Q_ValidaClienteRavex, "SEQUENCIAL_TIPO_CLIENTE");
}

void TF_IntegracaoMonitoramentoViagens::abreItensPedido()
{
    // Running the query again brings in the product and order ids stored since the last opening,
    // and puts the cursor back at the start, so it must not be called from inside a loop over
    // these items.
    Q_ItemPedido.Close();
    Q_ItemPedido.ParamByName(QStringLiteral("CODIGO_EMPRESA"))->SetAsInteger(vCodigoEmpresa);
    Q_ItemPedido.ParamByName(QStringLiteral("SEQUENCIAL_PEDIDO"))->SetAsFloat(vSequencialPedido);
    Q_ItemPedido.Open();
}

void TF_IntegracaoMonitoramentoViagens::abrePeso(const QString& codigoProduto)
{
    // Both queries take the same three parameters and are opened together, so the weight and the
    // value describe the same selection. The product code "0" selects all products of the order.
    for (db::Query* q : { &Q_Peso, &Q_Peso_Alt }) {
        q->Close();
        q->ParamByName(QStringLiteral("CODIGO_PRODUTO"))->SetAsString(codigoProduto);
        q->ParamByName(QStringLiteral("CODIGO_EMPRESA"))->SetAsInteger(vCodigoEmpresa);
        q->ParamByName(QStringLiteral("SEQUENCIAL_PEDIDO"))->SetAsFloat(vSequencialPedido);
        q->Open();
    }
}

// The state and city ids go to the delivery place when its city gave the state, else to the customer.
void TF_IntegracaoMonitoramentoViagens::gravaLocalRavex(const char* coluna, const QString& id)
{
    // Must write where Q_Pedido reads: the same test on the place's city picks the column there.
    // Stored on the other row, the id would still read as null at the next opening, and the
    // look-up would be made again. A place without a city therefore leaves the id on the customer.
    if (texto(Q_Pedido, "IDENTIFICAUF") == u"localEntrega" && !nulo(Q_Pedido, "SEQUENCIAL_LOCAL_ENTREGA"))
        gravaIdRavex("NORVA_FIN.LOCAL_ENTREGA", coluna, "SEQUENCIAL_LOCAL_ENTREGA",
            numero(Q_Pedido, "SEQUENCIAL_LOCAL_ENTREGA"), id);
    else
        gravaIdRavex("NORVA_FIN.CLIENTE", coluna, "CODIGO_CLIENTE", numero(Q_Pedido, "CODIGO_CLIENTE"), id);
}

// Has its own request handling instead of postaRavex, because a refusal here does not stop the
// order.
bool TF_IntegracaoMonitoramentoViagens::enviarGrupoReferencia(double AIdAPI, const QString& ARecurso)
{
    exibirLog(QStringLiteral("Enviando Tipo de Cliente..."), ui::clBlack);
    recursoRavex(AIdAPI, ARecurso, QStringLiteral("enviarGrupoReferencia"), true);
    const QString chave = texto(Q_ValidaClienteRavex, "TIPO_CLIENTE_INTEGRACAO_RAVEX");
    Value v = Value::object();
    // A description held in vDescricaoTipoCliente takes precedence over the one read from the
    // customer's type.
    v.add(QStringLiteral("nome"),
        vDescricaoTipoCliente.isEmpty() ? texto(Q_ValidaClienteRavex, "DESCRICAO_TIPO")
                                        : vDescricaoTipoCliente);
    const QString corpo = QString::fromUtf8(net::json::write(v));
    try {
        executa("POST", urlRecurso(), corpo);
        respostaObjeto();
        // Nothing is stored on a refusal, so the type's id stays null and the next order of a
        // customer of that type tries again.
        if (!aceitoRavex())
            return true;
        vStatusCode = m_statusRetorno;
        // The key was set by abrePedidoRavex for the current order's customer; the id then serves
        // every customer of the type.
        gravaIdRavex("NORVA_FIN.TIPO_CLIENTE", "ID_INTEGRACAO_RAVEX", "SEQUENCIAL_TIPO_CLIENTE",
            vSequencialTipoCliente, idRavex("data"));
        exibirLog(QStringLiteral("Tipo de Cliente enviado com sucesso..."), ui::clGreen);
        GravaLogIntegracao(ARecurso, TipoOperacao::Inclusao,
            QStringLiteral("Confirmação de Envio do Grupo de Referência Concluído"), m_textoRetorno, corpo,
            chave, m_statusRetorno, AIdAPI);
        return true;
    } catch (const ui::Abort&) {
        // An abort goes on as it is and does not get recorded again by the handler below.
        throw;
    } catch (const std::exception& e) {
        abortaRavex(e, QStringLiteral("enviarGrupoReferencia"),
            QStringLiteral("Envio de Grupo de Referência Pendente"),
            QStringLiteral("Atenção! Falha no Envio do Grupo de Referência - "), sufixoConsole(), corpo);
    }
    // abortaRavex throws, so this line only satisfies the compiler.
    return false;
}

// The state or city look-up: found, stored; not found, a notice; a failure, false with vErro.
bool TF_IntegracaoMonitoramentoViagens::localizaLocal(double AIdAPI, const QString& ARecurso, bool cidade)
{
    // One routine serves both look-ups; the flag changes the texts, the address and the column,
    // while the handling of the reply stays the same.
    const QString rotulo = cidade ? QStringLiteral("obterCidade") : QStringLiteral("ObterEstado");
    if (!cidade)
        exibirLog(QStringLiteral("Buscando Estado..."), ui::clBlack);
    // Unlike the registrations, the look-ups pass false here and check the result, ending the step
    // when the resource could not be set up.
    if (!recursoRavex(AIdAPI, ARecurso, rotulo, false))
        return false;
    if (cidade)
        exibirLog(QStringLiteral("Buscando Cidade..."), ui::clBlack);
    // With an error already flagged no request is made, yet the step counts as passed. The id
    // stays missing, and enviarPontoReferencia stops later if it needs the city.
    if (vErro)
        return true;
    const QString corpo = QStringLiteral("{}");
    QString url = urlRecurso();
    if (cidade) {
        // The city is searched within its state, so Q_Pedido must have been opened again after the
        // state's id was stored.
        url = substitui(url, ":estadoId", texto(Q_Pedido, "ID_UF_RAVEX"));
        url = substitui(url, ":nome", texto(Q_Pedido, "CIDADE"));
    } else {
        // The state is searched by its abbreviation together with the fixed country name, and both
        // placeholders are filled before the request.
        url = substitui(url, ":sigla", texto(Q_Pedido, "UF"));
        url = substitui(url, ":pais", QStringLiteral("Brasil"));
    }
    try {
        executa("GET", url, corpo);
        respostaObjeto();
        // Not finding the place is no failure: the notice is shown and the caller goes on with the
        // id still null.
        if (!aceitoRavex()) {
            exibirLog(
                cidade ? QStringLiteral("Cidade não encontrada") : QStringLiteral("Estado não encontrada"),
                ui::clHighlight);
            return true;
        }
        vStatusCode = m_statusRetorno;
        // The id goes to the row that supplied the state, which is not necessarily the customer's.
        gravaLocalRavex(cidade ? "ID_CIDADE_RAVEX" : "ID_UF_RAVEX", idRavex("id"));
        exibirLog(cidade ? QStringLiteral("Cidade encontrado com sucesso...")
                         : QStringLiteral("Estado encontrado com sucesso..."),
            ui::clGreen);
        // The order number serves as the log key, since the look-up belongs to the order and not
        // to a record of its own.
        GravaLogIntegracao(ARecurso, TipoOperacao::Inclusao, cidade ? QStringLiteral("ObterCidade") : rotulo,
            m_textoRetorno, corpo, inteiroTexto(vSequencialPedido), m_statusRetorno, AIdAPI);
        return true;
    } catch (const ui::Abort&) {
        throw;
    } catch (const std::exception& e) {
        const QString nome = cidade ? QStringLiteral("ObterCidade") : QStringLiteral("ObterEstado");
        // A failure is returned, not thrown: enviaPedidoRavex passes the false on, and
        // OperacaoEnviaPedido turns it into the abort.
        return falhaRavex(e, rotulo, QStringLiteral("Localiza ") + nome + QStringLiteral(" Pendente"),
            QStringLiteral("Atenção! Falha no ") + nome + QStringLiteral(" - "), sufixoConsole(), corpo,
            true);
    }
}

bool TF_IntegracaoMonitoramentoViagens::ObterEstado(double AIdAPI, const QString& ARecurso)
{
    return localizaLocal(AIdAPI, ARecurso, false);
}

bool TF_IntegracaoMonitoramentoViagens::ObterCidade(double AIdAPI, const QString& ARecurso)
{
    return localizaLocal(AIdAPI, ARecurso, true);
}

// Asks whether the provider already knows the customer by its local code, so that an existing
// reference point is adopted instead of registered a second time. The answer is left in
// vExistePontoReferencia; the result only says that the question could be asked.
bool TF_IntegracaoMonitoramentoViagens::validarPontoReferencia(double AIdAPI, const QString& ARecurso)
{
    exibirLog(QStringLiteral("Alterando Ponto de Referência..."), ui::clBlack);
    recursoRavex(AIdAPI, ARecurso, QStringLiteral("ValidarPontoReferencia"), true);
    const QString corpo = QStringLiteral("{}");
    try {
        executa("GET", urlRecurso() + monitoramento::codificaUrl(texto(Q_Pedido, "CODIGO_CLIENTE")), corpo);
        respostaObjeto(true);
        // Unlike in the carrier look-up, a refusal is a failure here. Throwing hands the masked
        // reply to the handler below, which records it and aborts.
        if (!aceitoRavex())
            throw core::ModuleError(mascara(m_textoRetorno));
        vStatusCode = m_statusRetorno;
        // The request succeeded but the customer is unknown. Returning true with the flag cleared
        // makes enviaPedidoRavex go on to enviarPontoReferencia.
        if (idRavex("data") == u"null") {
            vExistePontoReferencia = false;
            return true;
        }
        const QString id = idRavex("id");
        // Storing the id on the customer makes later orders skip both the check and the
        // registration.
        gravaIdRavex("NORVA_FIN.CLIENTE", "ID_INTEGRACAO_RAVEX", "CODIGO_CLIENTE", vCodigoCliente, id);
        vExistePontoReferencia = true;
        exibirLog(QStringLiteral("Ponto de Referência validado com sucesso..."), ui::clGreen);
        GravaLogIntegracao(ARecurso, TipoOperacao::Inclusao,
            QStringLiteral("Update de Ponto de Referência Concluído"), m_textoRetorno, corpo, id,
            m_statusRetorno, AIdAPI);
        return true;
    } catch (const ui::Abort&) {
        throw;
    } catch (const std::exception& e) {
        abortaRavex(e, QStringLiteral("ValidarPontoReferencia"), romaneioTexto(),
            QStringLiteral("Atenção! Falha na Validação do Ponto de Referência - "), QString(), corpo);
    }
    // Reached by no path at run time, because abortaRavex throws.
    return false;
}

// Needs the order row opened after the state, city and customer type steps, because the body takes
// their provider ids from it.
bool TF_IntegracaoMonitoramentoViagens::enviarPontoReferencia(double AIdAPI, const QString& ARecurso)
{
    exibirLog(QStringLiteral("Enviando Ponto de Referencia..."), ui::clBlack);
    recursoRavex(AIdAPI, ARecurso, QStringLiteral("enviarPontoReferencia"), true);
    const db::Query& q = Q_Pedido;
    // Checked before the body is built, because a look-up that finds no city only shows a notice
    // and lets the order come this far. The failure record is filled and the reason shown before
    // the abort, as that abort has no text of its own.
    if (nulo(q, "ID_CIDADE_RAVEX")) {
        preencheFalha(
            QStringLiteral("enviarPontoReferencia"), QStringLiteral("Envio de Ponto de Referência Pendente"));
        exibirLog(QStringLiteral("cidadeId não encontrada, verifique se a cidade informada do cliente possui "
                                 "cadastro na plataforma Ravex e envie novamente."),
            ui::clRed);
        throw ui::Abort();
    }
    Value v = Value::object();
    v.add(QStringLiteral("codigo"), texto(q, "CODIGO_CLIENTE"));
    v.add(QStringLiteral("tipoPessoa"), QStringLiteral("F"));
    v.add(QStringLiteral("cnPjCpf"), texto(q, "CGC"));
    v.add(QStringLiteral("numeroIdentificacao"), texto(q, "INSCRICAO_ESTADUAL"));
    v.add(QStringLiteral("nome"), texto(q, "RAZAO_SOCIAL"));
    v.add(QStringLiteral("telefone"), texto(q, "TELEFONE"));
    v.add(QStringLiteral("email"), texto(q, "E_MAIL"));
    v.add(QStringLiteral("contato"), texto(q, "CONTATO"));
    v.add(QStringLiteral("endereco"), texto(q, "ENDERECO"));
    v.add(QStringLiteral("complemento"), QString());
    v.add(QStringLiteral("bairro"), texto(q, "BAIRRO"));
    v.add(QStringLiteral("cep"), texto(q, "CEP"));
    v.add(QStringLiteral("latitude"), texto(q, "LATITUDE"));
    v.add(QStringLiteral("longitude"), texto(q, "LONGITUDE"));
    v.add(QStringLiteral("grupoReferenciaId"), texto(q, "GRUPOREFERENCIAID"));
    v.add(QStringLiteral("cidadeId"), texto(q, "ID_CIDADE_RAVEX"));
    // The empty log key makes postaRavex use the new provider id as the key. The customer row is
    // found by vCodigoCliente, set together with the order row.
    return postaRavex(AIdAPI, ARecurso,
        { urlRecurso(), QString::fromUtf8(net::json::write(v)), "NORVA_FIN.CLIENTE", "CODIGO_CLIENTE",
            vCodigoCliente, QStringLiteral("Ponto de Referência enviado com sucesso..."),
            QStringLiteral("Envio de Ponto de Referência Concluído"), QString(),
            QStringLiteral("enviarPontoReferencia"), QStringLiteral("Envio de Ponto de Referência Pendente"),
            QStringLiteral("Atenção! Falha no Envio do Ponto de Referência - "), sufixoConsole(), "POST",
            true });
}

// The common path of the registrations: send, read the reply, store the provider id on the row
// named by tabela, colunaChave and valorChave, show the success line and write the log. Callers
// differ only in the record they pass, so a change here affects vehicles, customers, products,
// orders and items alike.
bool TF_IntegracaoMonitoramentoViagens::postaRavex(
    double AIdAPI, const QString& ARecurso, const PostaRavex& p)
{
    try {
        executa(p.metodo, p.url, p.corpo);
        respostaObjeto(true);
        // A refusal is turned into an exception so that it takes the same way out as a failed
        // connection, with the reply masked before it becomes the message.
        if (!aceitoRavex())
            throw core::ModuleError(mascara(m_textoRetorno));
        vStatusCode = m_statusRetorno;
        const QString id = idRavex("data");
        // Stored before the success line and the log, because this id is what keeps a later run
        // from sending the same record again.
        gravaIdRavex(p.tabela, "ID_INTEGRACAO_RAVEX", p.colunaChave, p.valorChave, id);
        if (!p.sucesso.isEmpty())
            exibirLog(p.sucesso, ui::clGreen);
        // Empty fields fall back to the new id: an order passes no key and is logged under its
        // provider id, an item passes its own number and is logged under that.
        GravaLogIntegracao(ARecurso, TipoOperacao::Inclusao, p.mensagemLog.isEmpty() ? id : p.mensagemLog,
            m_textoRetorno, p.corpo, p.chaveLog.isEmpty() ? id : p.chaveLog, m_statusRetorno, AIdAPI);
        return true;
    } catch (const ui::Abort&) {
        // Rethrown first, so that an abort from a step inside is not treated as a new failure.
        throw;
    } catch (const std::exception& e) {
        // With aborta set the failure leaves as ui::Abort; without it falhaRavex gives the result,
        // and the caller decides whether to go on.
        if (p.aborta)
            abortaRavex(e, p.rotulo, p.pendente, p.prefixo, p.sufixo, p.corpo);
        return falhaRavex(e, p.rotulo, p.pendente, p.prefixo, p.sufixo, p.corpo, false);
    }
}

// Works on the current row of Q_ItemPedido and on vSequencialProduto, which the loop in
// enviaPedidoRavex sets just before the call. The id is stored on the product itself, so later
// orders with the same product skip it.
bool TF_IntegracaoMonitoramentoViagens::enviarProdutos(double AIdAPI, const QString& ARecurso)
{
    const QString produto = inteiroTexto(vSequencialProduto);
    exibirLog(QStringLiteral("Enviando Produto: ") + produto, ui::clBlack);
    recursoRavex(AIdAPI, ARecurso, QStringLiteral("enviarProdutos"), true);
    const db::Query& q = Q_ItemPedido;
    Value v = Value::object();
    v.add(QStringLiteral("codigo"), texto(q, "CODIGO_PRODUTO"));
    v.add(QStringLiteral("descricao"), texto(q, "DESCRICAO"));
    v.add(QStringLiteral("unidade"), texto(q, "UNIDADE_MEDIDA_INDEA"));
    v.add(QStringLiteral("pesoLiquido"), texto(q, "PESO_LIQUIDO"));
    v.add(QStringLiteral("pesoBruto"), texto(q, "PESO_BRUTO"));
    // The verb and the abort flag are left out of the record and take their defaults.
    return postaRavex(AIdAPI, ARecurso,
        { urlRecurso(), QString::fromUtf8(net::json::write(v)), "NORVA_VEN.PRODUTO", "SEQUENCIAL_PRODUTO",
            vSequencialProduto,
            QStringLiteral("Produto: ") + produto + QStringLiteral(" enviado com sucesso!"),
            QStringLiteral("Envio de Produto Concluído"), produto, QStringLiteral("enviarProdutos"),
            QStringLiteral("Envio de Produto Pendente"),
            QStringLiteral("Atenção! Falha no Envio do Produto - "), sufixoConsole() });
}

// Needs Q_Pedido opened after the customer was registered, because pontoReferenciaId is the
// provider's id of that customer.
bool TF_IntegracaoMonitoramentoViagens::enviarPedido(double AIdAPI, const QString& ARecurso)
{
    exibirLog(QStringLiteral("Enviando Pedido"), ui::clBlack);
    recursoRavex(AIdAPI, ARecurso, QStringLiteral("enviarPedido"), true);
    // "0" opens the weights for all products, so the grand total covers the whole order.
    abrePeso(QStringLiteral("0"));
    QString pesoTotal;
    // Only the total row is wanted: with two products of 25.00 and 10.50 the rows read 25.00,
    // 10.50 and TOTAL 35.50, and pesoTotal ends as 35.50. Without a total row it stays empty.
    for (Q_Peso.First(); !Q_Peso.Eof(); Q_Peso.Next()) {
        if (texto(Q_Peso, "CODIGO_PRODUTO") == u"TOTAL")
            pesoTotal = ponto(Q_Peso, "PESO_BRUTO");
    }
    Q_Peso_Alt.First();
    const db::Query& q = Q_Pedido;
    Value v = Value::object();
    v.add(QStringLiteral("numero"), texto(q, "SEQUENCIAL_PEDIDO"));
    v.add(QStringLiteral("estimativaEntrega"), data(q, "DATA_ENTREGA"));
    v.add(QStringLiteral("dataPedido"), data(q, "DATA_EMISSAO"));
    v.add(QStringLiteral("pesoBruto"), pesoTotal);
    v.add(QStringLiteral("pesoLiquido"), pesoTotal);
    // The value is the sum of weight times unit price from Q_Peso_Alt, in line with the weights
    // sent, and not the VALOR column of the order row.
    v.add(QStringLiteral("valorPedido"),
        Q_Peso_Alt.IsEmpty() ? QString() : ponto(Q_Peso_Alt, "VALOR_TOTAL_GERAL"));
    v.add(QStringLiteral("observacoes"), texto(q, "OBSERVACAO"));
    v.add(QStringLiteral("unidadeId"), texto(Q_Parametros, "ID_EMPRESA_RAVEX"));
    v.add(QStringLiteral("pontoReferenciaId"), texto(q, "PONTOREFERENCIAID"));
    // No success line is passed, so postaRavex shows none; the line for the order comes from
    // enviaPedidoRavex after its items are through.
    return postaRavex(AIdAPI, ARecurso,
        { urlRecurso(), QString::fromUtf8(net::json::write(v)), "NORVA_VEN.PEDIDO", "SEQUENCIAL_PEDIDO",
            vSequencialPedido, QString(), QStringLiteral("Confirmação de Envio do Pedido Concluído"),
            QString(), QStringLiteral("enviarPedido"), QStringLiteral("Envio de Pedido Pendente"),
            QStringLiteral("Atenção! Falha no Envio do Pedido - "),
            QStringLiteral(", verique no console de integração") });
}

// Works on the current row of Q_ItemPedido, with vSequencialItemPedido as the key for storing the
// id.
bool TF_IntegracaoMonitoramentoViagens::enviarItensPedido(double AIdAPI, const QString& ARecurso)
{
    const QString item = inteiroTexto(vSequencialItemPedido);
    exibirLog(QStringLiteral("Enviando Item: ") + item, ui::clBlack);
    recursoRavex(AIdAPI, ARecurso, QStringLiteral("enviarItensPedido"), true);
    const db::Query& q = Q_ItemPedido;
    const QString produto = texto(q, "CODIGO_PRODUTO");
    // The address contains the order's provider id, taken from the item row. The items must
    // therefore have been opened after the order was registered, or this column would still be
    // null.
    const QString url = substitui(urlRecurso(), ":id_pedido", texto(q, "PED_INTEGRACAO_RAVEX"));
    // Opens Q_Peso and Q_Peso_Alt again for this product alone, replacing the rows enviarPedido
    // used.
    abrePeso(produto);
    // The first row is the product's own, since the total row sorts last. With a single product
    // selected the two carry the same weight anyway.
    const QString peso = Q_Peso.IsEmpty() ? QString() : ponto(Q_Peso, "PESO_BRUTO");
    Value v = Value::object();
    v.add(QStringLiteral("quantidade"), texto(q, "QUANTIDADE"));
    v.add(QStringLiteral("valorUnitario"), ponto(q, "VALOR_UNITARIO"));
    v.add(QStringLiteral("produtoId"), texto(q, "PROD_INTEGRACAO_RAVEX"));
    v.add(QStringLiteral("pesoBruto"), peso);
    v.add(QStringLiteral("pesoLiquido"), peso);
    // A refused item shows its reply in red, as every other refusal does.
    return postaRavex(AIdAPI, ARecurso,
        { url, QString::fromUtf8(net::json::write(v)), "NORVA_VEN.ITEM_PEDIDO", "SEQUENCIAL_ITEM_PEDIDO",
            vSequencialItemPedido,
            QStringLiteral("Itens do Pedido: ") + item + QStringLiteral(" enviado com sucesso..."),
            QStringLiteral("Confirmação de Envio de Itens do Pedido Concluído"), item,
            QStringLiteral("enviarItensPedido"), QStringLiteral("Envio de Itens do Pedido Pendente"),
            QStringLiteral("Atenção! Falha no Envio de Itens do Pedido - "), sufixoConsole() });
}

// Marks the order as integrated: an existing row moves to "E", else one is inserted.
void TF_IntegracaoMonitoramentoViagens::marcaPedidoIntegrado()
{
    // Read afresh, because whether to update, insert or do nothing depends on the row as it is
    // now.
    Q_PedidoIntegracao.Close();
    Q_PedidoIntegracao.ParamByName(QStringLiteral("SEQUENCIAL_PEDIDO"))->SetAsFloat(vSequencialPedido);
    Q_PedidoIntegracao.Open();
    if (!Q_PedidoIntegracao.IsEmpty()) {
        // An order already marked is left untouched, so running the operation again on a finished
        // order writes nothing here.
        if (texto(Q_PedidoIntegracao, "SITUACAO_INTEGRACAO") == u"E")
            return;
        auto q = NovaQuery({ "UPDATE NORVA_VEN.PEDIDO_INTEGRACAO SET SITUACAO_INTEGRACAO = 'E'"
                             " WHERE ID_PEDIDO_INTEGRACAO = :ID_PEDIDO_INTEGRACAO" });
        q->ParamByName(QStringLiteral("ID_PEDIDO_INTEGRACAO"))
            ->SetAsFloat(numero(Q_PedidoIntegracao, "ID_PEDIDO_INTEGRACAO"));
        q->ExecSQL();
        return;
    }
    // The key is drawn from the sequence only when a row is really inserted.
    const double id = Sequence(QStringLiteral("norva_ven.sq_pedido_integracao"));
    auto q = NovaQuery({ "INSERT INTO NORVA_VEN.PEDIDO_INTEGRACAO (ID_PEDIDO_INTEGRACAO, SEQUENCIAL_PEDIDO,"
                         " SITUACAO_PEDIDO, SITUACAO_INTEGRACAO, NOME_ARQUIVO)"
                         " VALUES (:ID_PEDIDO_INTEGRACAO, :SEQUENCIAL_PEDIDO, 'F', 'E', 'API')" });
    q->ParamByName(QStringLiteral("ID_PEDIDO_INTEGRACAO"))->SetAsFloat(id);
    q->ParamByName(QStringLiteral("SEQUENCIAL_PEDIDO"))->SetAsFloat(vSequencialPedido);
    q->ExecSQL();
}

// One order: each registration only while its id is missing, the order row read again after each
// store so that the next step sees it; false when a step ended the road.
bool TF_IntegracaoMonitoramentoViagens::enviaPedidoRavex(double AIdAPI)
{
    // Opens the order and customer rows and sets the customer keys for vSequencialPedido. The
    // later calls repeat it to pick up the ids stored in between.
    openQuerys(QStringLiteral("EnviaPedidoRavex"));
    // An order that yields no row, for instance one of another company, is passed over without
    // stopping the rest.
    if (Q_Pedido.IsEmpty())
        return true;
    if (nulo(Q_ValidaClienteRavex, "TIPO_CLIENTE_INTEGRACAO_RAVEX")
        && !enviarGrupoReferencia(AIdAPI, QStringLiteral("enviarGrupoReferencia")))
        return false;
    // The type's new id is read here as GRUPOREFERENCIAID, which the customer's registration
    // sends.
    openQuerys(QStringLiteral("EnviaPedidoRavex"));
    if (nulo(Q_Pedido, "ID_CIDADE_RAVEX")) {
        // The state matters only while the city is unknown: it is there to narrow the city's
        // search.
        if (nulo(Q_Pedido, "ID_UF_RAVEX")) {
            if (!ObterEstado(AIdAPI, QStringLiteral("obterEstado")))
                return false;
            // ObterCidade puts the state's id in its address, so the row has to show the id that
            // was just stored.
            openQuerys(QStringLiteral("EnviaPedidoRavex"));
        }
        if (!ObterCidade(AIdAPI, QStringLiteral("obterCidade")))
            return false;
    } else {
        exibirLog(QStringLiteral("Cidade e Estado já parametrizados..."), ui::clBlack);
    }
    // An already registered customer skips both the check and the registration.
    if (nulo(Q_ValidaClienteRavex, "CLIENTE_INTEGRACAO_RAVEX")) {
        // Shows the city id that ObterCidade may have stored; without it enviarPontoReferencia
        // would stop the order for lack of a city.
        openQuerys(QStringLiteral("EnviaPedidoRavex"));
        vExistePontoReferencia = false;
        if (!validarPontoReferencia(AIdAPI, QStringLiteral("validarPontoReferencia")))
            return false;
        // The customer is created only when the check found it unknown; a found one had its id
        // stored by the check.
        if (!vExistePontoReferencia
            && !enviarPontoReferencia(AIdAPI, QStringLiteral("enviarPontoReferencia")))
            return false;
    }
    abreItensPedido();
    // A product on two items is registered once.
    std::set<double> produtosEnviados;
    // The rows are not read again inside this loop, so a product just registered still shows a
    // null id on its next item. The set is what prevents the second sending: items with products
    // 7, 7 and 9 lead to two requests.
    for (Q_ItemPedido.First(); !Q_ItemPedido.Eof(); Q_ItemPedido.Next()) {
        vSequencialProduto = numero(Q_ItemPedido, "SEQUENCIAL_PRODUTO");
        if (!nulo(Q_ItemPedido, "PROD_INTEGRACAO_RAVEX") || produtosEnviados.count(vSequencialProduto))
            continue;
        if (!enviarProdutos(AIdAPI, QStringLiteral("enviarProdutos")))
            return false;
        produtosEnviados.insert(vSequencialProduto);
    }
    // Brings in the customer's id for pontoReferenciaId, and shows whether the order was
    // registered by an earlier run.
    openQuerys(QStringLiteral("EnviaPedidoRavex"));
    if (nulo(Q_Pedido, "PED_INTEGRACAO_RAVEX") && !enviarPedido(AIdAPI, QStringLiteral("enviarPedido")))
        return false;
    // Opened again so that each item row carries the order's and the products' new ids, which
    // enviarItensPedido sends.
    abreItensPedido();
    int contador = 0;
    const int total = Q_ItemPedido.IsEmpty()
        ? 0
        : Q_ItemPedido.FieldByName(QStringLiteral("TOTAL_REGISTRO"))->AsInteger();
    for (Q_ItemPedido.First(); !Q_ItemPedido.Eof(); Q_ItemPedido.Next()) {
        ++contador;
        vSequencialItemPedido = numero(Q_ItemPedido, "SEQUENCIAL_ITEM_PEDIDO");
        // An item with an id is counted but not sent. After a failure on the second of three
        // items, the next run skips the first and resumes at the second.
        if (nulo(Q_ItemPedido, "ITEM_INTEGRACAO_RAVEX")
            && !enviarItensPedido(AIdAPI, QStringLiteral("enviarItensPedido")))
            return false;
    }
    // The loop ends early when an item fails, so a full count means that no item stopped it. With
    // three items, one of them registered earlier, contador reaches 3 and equals the total.
    if (contador == total) {
        marcaPedidoIntegrado();
        exibirLog(QStringLiteral("Pedido ") + inteiroTexto(vSequencialPedido)
                + QStringLiteral(" integrado com sucesso..."),
            ui::clGreen);
    }
    return true;
}

// The result is an empty string whenever the method returns; a step that ends an order leaves as
// ui::Abort.
QString TF_IntegracaoMonitoramentoViagens::OperacaoEnviaPedido(double AIdAPI, const QString& AIntegracao)
{
    // A refusal left by an earlier run must not silence this one's look-ups.
    vErro = false;
    if (!validaELogin(AIntegracao))
        return {};
    // The selection is taken from key 1 of the number list. EXISTS gives each order once even if
    // its number is listed twice.
    auto selecao = NovaQuery({ "SELECT P.SEQUENCIAL_PEDIDO FROM NORVA_VEN.PEDIDO P"
                               " WHERE EXISTS (SELECT 1 FROM NORVA.CLAUSULA_IN CI"
                               "                WHERE CI.CHAVE = 1 AND CI.NUMERO = P.SEQUENCIAL_PEDIDO)" });
    selecao->Open();
    // The numbers are copied out first, so the loop does not depend on a cursor held open while
    // the steps read and write the same order table.
    std::vector<double> pedidos;
    for (selecao->First(); !selecao->Eof(); selecao->Next())
        pedidos.push_back(selecao->FieldByName(QStringLiteral("SEQUENCIAL_PEDIDO"))->AsFloat());
    for (const double pedido : pedidos) {
        // Every query and store of the order steps works from this member, so it must be set
        // before enviaPedidoRavex is called.
        vSequencialPedido = pedido;
        exibirLog(
            QStringLiteral("Integrando Pedido ") + inteiroTexto(pedido) + QStringLiteral("..."), ui::clBlack);
        // A step that failed has shown its line and filled the failure record: the silent abort
        // has the button log it, and the remaining orders wait for the next run.
        if (!enviaPedidoRavex(AIdAPI))
            throw ui::Abort();
        exibirLog(QString(36, u'.'), ui::clBlack);
    }
    return {};
}
