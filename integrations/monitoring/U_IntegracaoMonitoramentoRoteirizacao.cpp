// The order-routing buttons of the trip-monitoring form ("Envia Carga", "Envia Pedidos",
// "Processa Retorno", "Cancelar Rotas") and the Ravex routes: each planned route imported as a
// shipping list of the company with its vehicle, distance and orders in loading order, and a
// routing cancelled at the provider.

#include <cmath>

#include "frame/U_NORVA.h"
#include "integrations/monitoring/RavexComum.h"
#include "integrations/monitoring/U_IntegracaoMonitoramentoViagens.h"
#include "platform/core/Abort.h"
#include "platform/core/ModuleError.h"
#include "platform/db/Transaction.h"

namespace {

using monitoramento::TipoOperacao;
using net::json::Value;
using ravex::dataRavex;
using ravex::inteiroTexto;
using ravex::substitui;

using ravex::sufixoConsole;

// A member searched depth-first, as the replies are read: its text.
QString busca(const Value& v, const char* nome)
{
    // The value is written back to JSON text and searched from there, so the search covers only v
    // and what it contains. Passing the vehicle object instead of the whole route keeps a match
    // inside the vehicle.
    return monitoramento::getCamposJsonString(
        QString::fromUtf8(net::json::write(v)), QString::fromLatin1(nome));
}

// A number of the reply: as JSON writes it, or a text with "." or "," as its decimal mark.
double numeroDe(const QString& texto, const char* nome)
{
    bool ok = false;
    // "12,5" becomes "12.5" and is accepted. "1.234,5" becomes "1.234.5" and is refused, so a
    // number with thousands separators never passes silently with a wrong size. An empty text also
    // fails here.
    const double n = QString(texto).trimmed().replace(u',', u'.').toDouble(&ok);
    if (!ok || !std::isfinite(n))
        throw core::ModuleError(QStringLiteral("O valor de %1 na resposta não é um número: %2")
                                    .arg(QString::fromLatin1(nome), texto));
    return n;
}

// A member of an object, or null.
const Value* membro(const Value& v, const char* nome)
{
    // The pointer goes into v and is not owned by the caller, so it is good only while v lives and
    // stays unchanged. A v that is not an object gives null instead of an error, which lets
    // callers test one result for both cases.
    return v.isObject() ? v.find(QString::fromLatin1(nome)) : nullptr;
}

// The plate as the provider and the fleet table compare it: hyphens as blanks, no blanks.
QString placaNormalizada(const QString& placa)
{
    // "ABC-1234" becomes "ABC 1234" and then "ABC1234". The SQL in localizarVeiculoPlaca applies
    // the same steps to NUMERO_PLACA, so a change on one side must be made on the other or known
    // plates stop matching. Neither side changes the case of letters.
    return QString(placa).replace(u'-', u' ').trimmed().remove(u' ');
}

// The statement given must name its count QTDE and use both parameters, SEQUENCIAL_PEDIDO and
// CODIGO_EMPRESA. The result is true when at least one row meets its conditions.
bool conta(const char* sql, double pedido, int empresa)
{
    auto q = NovaQuery({ sql }, { { "SEQUENCIAL_PEDIDO", pedido }, { "CODIGO_EMPRESA", empresa } });
    q->Open();
    return q->FieldByName(QStringLiteral("QTDE"))->AsInteger() > 0;
}

} // namespace

void TF_IntegracaoMonitoramentoViagens::preparaConsultasRoteirizacao()
{
}

// Gate of the return and cancellation operations: anything but "X" ends it before a check or a
// request is made. The login is tried only after ValidaParametrizacao succeeds, because && stops
// at the first false.
bool TF_IntegracaoMonitoramentoViagens::validaELogin(const QString& AIntegracao)
{
    if (AIntegracao != u"X")
        return false;
    return ValidaParametrizacao(vIdApi, AIntegracao) && passoLogin(AIntegracao);
}

// Gives the code of the active vehicle with this plate. When several share it, the ORDER BY makes
// the lowest code win, so repeated runs choose the same one. With no match the method does not
// return: it stores an inconsistency row, shows a red line and throws Abort, which ends the import
// in obterRotas.
int TF_IntegracaoMonitoramentoViagens::localizarVeiculoPlaca(
    const QString& APlaca, int ACodigoEmpresa, double ASequencialRomaneio)
{
    auto q = NovaQuery({ "SELECT CODIGO_EQUIPAMENTO FROM NORVA_FRO.EQUIPAMENTO"
                         " WHERE ATIVO_INATIVO = 'A'"
                         "   AND REPLACE(TRIM(REPLACE(NUMERO_PLACA, '-', ' ')), ' ', '') = :PLACA"
                         " ORDER BY CODIGO_EQUIPAMENTO" },
        { { "PLACA", placaNormalizada(APlaca) } });
    q->Open();
    if (!q->IsEmpty())
        return q->FieldByName(QStringLiteral("CODIGO_EQUIPAMENTO"))->AsInteger();
    // The inconsistency stays stored whatever the import does next.
    db::Transaction transacao(q->database());
    NovaQuery(
        { "INSERT INTO NORVA_VEN.RETORNO_ROTEIRIZADOR_INCONSIS (ID_INCONSISTENCIA, SEQUENCIAL_ROMANEIO,"
          "       DESCRICAO_INCONSISTENCIA, CODIGO_EMPRESA, DATA_IMPORTACAO, SEQUENCIAL_PEDIDO, PLACA)"
          " VALUES (:ID_INCONSISTENCIA, :SEQUENCIAL_ROMANEIO, 'Veículo não cadastrado.', :CODIGO_EMPRESA,"
          "       :DATA_IMPORTACAO, 0, :PLACA)" },
        { { "ID_INCONSISTENCIA", Sequence(QStringLiteral("NORVA_VEN.SQ_RETORNO_ROTEIRIZADOR_INCON")) },
            { "SEQUENCIAL_ROMANEIO", ASequencialRomaneio }, { "CODIGO_EMPRESA", ACodigoEmpresa },
            { "DATA_IMPORTACAO", RetornaDataHoraServidor() }, { "PLACA", APlaca } })
        ->ExecSQL();
    // Committed before the throw below, and importaRota calls this method before opening its own
    // transaction. Calling it inside that transaction would tie this record to a route that is
    // about to be abandoned.
    transacao.commit();
    exibirLog(
        QStringLiteral("Atenção! Veículo não cadastrado, verifique no console de integração"), ui::clRed);
    throw ui::Abort();
}

// True whenever no row has both this order number and the current company, so an order that does
// not exist at all is also reported as belonging to another company.
bool TF_IntegracaoMonitoramentoViagens::pedidoDeOutraEmpresa(double APedido)
{
    const bool outra = !conta("SELECT COUNT(*) QTDE FROM NORVA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = "
                              ":SEQUENCIAL_PEDIDO AND CODIGO_EMPRESA = :CODIGO_EMPRESA",
        APedido, vCodigoEmpresa);
    if (outra)
        exibirLog(QStringLiteral("Pedido não é da empresa corrente"), ui::clRed);
    return outra;
}

// The join asks for a ROMANEIO row that really exists: a list number on the order that matches no
// list does not count as a link. An order repeated within one reply meets the link made by its
// first occurrence and is refused the second time.
bool TF_IntegracaoMonitoramentoViagens::pedidoJaVinculado(double APedido)
{
    const bool vinculado
        = conta("SELECT COUNT(*) QTDE FROM NORVA_VEN.PEDIDO P"
                "  JOIN NORVA_VEN.ROMANEIO R ON R.SEQUENCIAL_ROMANEIO = P.SEQUENCIAL_ROMANEIO"
                " WHERE P.SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO AND P.CODIGO_EMPRESA = "
                ":CODIGO_EMPRESA",
            APedido, vCodigoEmpresa);
    if (vinculado)
        exibirLog(QStringLiteral("Pedido já está vinculado a um romaneio"), ui::clRed);
    return vinculado;
}

// ARomaneio serves only the message; the decision rests on the order's SITUACAO being 'C' or 'R'
// within the current company.
bool TF_IntegracaoMonitoramentoViagens::pedidoCancelado(double APedido, double ARomaneio)
{
    const bool cancelado = conta("SELECT COUNT(*) QTDE FROM NORVA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = "
                                 ":SEQUENCIAL_PEDIDO AND CODIGO_EMPRESA = :CODIGO_EMPRESA AND SITUACAO IN "
                                 "('C', 'R')",
        APedido, vCodigoEmpresa);
    if (cancelado)
        exibirLog(QStringLiteral("O Pedido ") + inteiroTexto(APedido)
                + QStringLiteral(" está cancelado e não será vinculado ao Romaneio ")
                + inteiroTexto(ARomaneio),
            ui::clRed);
    return cancelado;
}

// The failure record and red line of a routing operation, then the silent abort.
void TF_IntegracaoMonitoramentoViagens::falhaRoteirizacao(
    const QString& rotulo, const QString& pendente, const QString& linha)
{
    // Abort is thrown without a text, so the details of the failure are left in these fields and
    // in the red line before it. The method never returns normally, and callers rely on that: the
    // code after their catch blocks runs only on success.
    vStatusCode = m_statusRetorno;
    vRecurso = rotulo;
    vJsonEnvio = QStringLiteral("{}");
    vIdentificador = pendente;
    exibirLog(linha, ui::clRed);
    throw ui::Abort();
}

// The route's orders, in the reply's order: each accepted one linked to the list with its loading
// order counted from the end; a cancelled one left out with its log row; one of another company or
// already on a list left out too, and the result false (the import stops after this route). The
// caller's transaction holds the route's rows and links.
bool TF_IntegracaoMonitoramentoViagens::obterItensRota(
    double AIdAPI, const QString& ARecurso, const QString& APlaca, double idRetornoRoterizador)
{
    exibirLog(QStringLiteral("Localizando Ítens Rotas..."), ui::clBlack);
    // Before this call importaRota must have set vIdRota, which goes into the address of the
    // request, and vSequencialRomaneio, which the accepted orders are linked to. The ROMANEIO row
    // must already be inserted too.
    recursoRavex(AIdAPI, ARecurso, QStringLiteral("obterItensRotas"), true);
    const QString corpo = QStringLiteral("{}");
    Value itens;
    try {
        executa("GET", substitui(urlRecurso(), ":id_rota", vIdRota), corpo);
        const Value resposta = respostaObjeto(true);
        if (!aceitoRavex())
            throw core::ModuleError(mascara(m_textoRetorno));
        const Value* data = resposta.find(QStringLiteral("data"));
        if (!data || !data->isArray())
            throw core::ModuleError(
                QStringLiteral("A resposta não traz a lista de ítens da rota: ") + mascara(m_textoRetorno));
        // Copied out because data points into resposta, which ends with the try block, while the
        // loop below still needs the items.
        itens = *data;
    } catch (const ui::Abort&) {
        // Passed on unchanged; the handler below takes any std::exception and would otherwise
        // report the Abort as a second failure.
        throw;
    } catch (const std::exception& e) {
        falhaRoteirizacao(QStringLiteral("obterItensRotas"),
            QStringLiteral("Atualização de Ítens Rotas Pendente"),
            QStringLiteral("Atenção! Falha na Atualização de Ítens Rotas - ") + textoDoRetorno(e)
                + sufixoConsole());
    }
    vStatusCode = 200;
    // Reply text and key are kept once and repeated in the log row of each item, so every row
    // shows the whole reply that its order came from.
    const QString retorno = m_textoRetorno;
    const QString chave = idRavex("id");
    const auto log = [&](const QString& mensagem) {
        GravaLogIntegracao(ARecurso, TipoOperacao::Inclusao, mensagem, retorno, corpo, chave, 200, AIdAPI);
    };
    bool resultado = true;
    // Starts at the number of items and falls by one for each, skipped ones included. With three
    // items the orders get 3, 2 and 1, so the first in the reply carries the highest number. If
    // the second is cancelled, the others still get 3 and 1, leaving a gap.
    int contador = int(itens.size());
    for (qsizetype i = 0; i < itens.size(); ++i) {
        const Value& item = itens.at(i);
        const Value* pedidoObjeto = membro(item, "pedido");
        const Value* numero = pedidoObjeto ? membro(*pedidoObjeto, "numero") : nullptr;
        const Value* ordem = membro(item, "sequencia");
        // A missing "pedido" or "numero" arrives as an empty text, which numeroDe refuses. The
        // loop is outside the try block, so the error leaves through importaRota before its commit
        // and the route is not stored, even if earlier items were accepted.
        const double pedido = numeroDe(numero ? numero->text() : QString(), "pedido.numero");
        const double sequencia = numeroDe(ordem ? ordem->text() : QString(), "sequencia");
        // The order of the tests matters: an order that is both linked and cancelled counts as
        // linked and makes the result false, while one that is only cancelled leaves it untouched.
        // The loop goes on after a refusal, so the remaining orders are still linked.
        if (pedidoDeOutraEmpresa(pedido) || pedidoJaVinculado(pedido)) {
            resultado = false;
            log(QStringLiteral("Atualização de Ítens Rotas Pendente"));
        } else if (pedidoCancelado(pedido, vSequencialRomaneio)) {
            log(QStringLiteral("O Pedido ") + inteiroTexto(pedido)
                + QStringLiteral(" está cancelado e não será vinculado ao Romaneio ")
                + inteiroTexto(vSequencialRomaneio));
        } else {
            // This row keeps the position the provider sent, in "sequencia", whereas the UPDATE of
            // PEDIDO below stores the reversed counter. The two ORDEM_CARREGAMENTO columns
            // therefore differ for most orders of a route and must not be used for one another.
            NovaQuery({ "INSERT INTO NORVA_VEN.RETORNO_ROTEIRIZADOR_PEDIDO (ID_RETORNO_ROTEIRIZADOR_PEDIDO,"
                        "       ID_RETORNO_ROTEIRIZADOR, CODIGO_EMPRESA, PLACA, ORDEM_CARREGAMENTO, "
                        "SEQUENCIAL_PEDIDO)"
                        " VALUES (:ID_RETORNO_ROTEIRIZADOR_PEDIDO, :ID_RETORNO_ROTEIRIZADOR, "
                        ":CODIGO_EMPRESA, :PLACA,"
                        "       :ORDEM_CARREGAMENTO, :SEQUENCIAL_PEDIDO)" },
                { { "ID_RETORNO_ROTEIRIZADOR_PEDIDO",
                      Sequence(QStringLiteral("NORVA_VEN.SQ_RETORNO_ROTEIRIZADOR_PEDIDO")) },
                    { "ID_RETORNO_ROTEIRIZADOR", idRetornoRoterizador }, { "CODIGO_EMPRESA", vCodigoEmpresa },
                    { "PLACA", APlaca }, { "ORDEM_CARREGAMENTO", sequencia },
                    { "SEQUENCIAL_PEDIDO", pedido } })
                ->ExecSQL();
            NovaQuery({ "UPDATE NORVA_VEN.PEDIDO SET SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO,"
                        "       USUARIO_INCLUSAO_ROMANEIO = :USUARIO, DATA_INCLUSAO_ROMANEIO = :DATA,"
                        "       ORDEM_CARREGAMENTO = :ORDEM_CARREGAMENTO"
                        " WHERE SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO" },
                { { "SEQUENCIAL_ROMANEIO", vSequencialRomaneio }, { "USUARIO", RetornaUsuario() },
                    { "DATA", RetornaDataHoraServidor() }, { "ORDEM_CARREGAMENTO", contador },
                    { "SEQUENCIAL_PEDIDO", pedido } })
                ->ExecSQL();
            log(QStringLiteral("Atualização de Ítens Rotas Concluído"));
        }
        --contador;
    }
    return resultado;
}

// One route in one transaction: its routing return, its list and the links of its accepted orders
// commit together. A route already imported is passed over. False: the import stops here.
bool TF_IntegracaoMonitoramentoViagens::importaRota(double AIdAPI, const Value& rota, double)
{
    exibirLog(QStringLiteral("Iniciando Roteirização"), ui::clBlack);
    const Value* veiculo = membro(rota, "veiculo");
    if (!veiculo || !veiculo->isObject())
        throw core::ModuleError(QStringLiteral("A rota não traz o veículo: ")
            + mascara(QString::fromUtf8(net::json::write(rota))));
    const QString id = busca(rota, "id");
    // This check makes a window repeatable. After a stopped or failed import the pointer has not
    // moved, so the next run receives the same routes again; those already committed are passed
    // over here, and true lets the loop go on to the rest.
    auto importada = NovaQuery(
        { "SELECT COUNT(*) QTDE FROM NORVA_VEN.ROMANEIO"
          " WHERE ID_INTEGRACAO_RAVEX = :ID_INTEGRACAO_RAVEX AND CODIGO_EMPRESA = :CODIGO_EMPRESA" },
        { { "ID_INTEGRACAO_RAVEX", id }, { "CODIGO_EMPRESA", vCodigoEmpresa } });
    importada->Open();
    if (importada->FieldByName(QStringLiteral("QTDE"))->AsInteger() > 0) {
        exibirLog(QStringLiteral("Rota ") + id + QStringLiteral(" já importada"), ui::clHighlight);
        return true;
    }
    // Drawn before the vehicle is looked up, because localizarVeiculoPlaca writes this number into
    // the inconsistency row. If the plate is unknown, the number is used up without a list being
    // created.
    vSequencialRomaneio = Sequence(QStringLiteral("NORVA_VEN.SQ_ROMANEIO"));
    const QString placa = busca(*veiculo, "Placa");
    // The reply gives metres and the list stores kilometres: 12500 becomes 12.5. A distance that
    // is not a number throws here, before the vehicle lookup can store an inconsistency.
    const double km = numeroDe(busca(rota, "distanciaAjustadaemMetros"), "distanciaAjustadaemMetros") / 1000;
    const int equipamento = localizarVeiculoPlaca(placa, vCodigoEmpresa, vSequencialRomaneio);
    vIdRota = id;
    exibirLog(QStringLiteral("Rota ") + id, ui::clBlue);

    // From here to the commit, an exception leaves the block with nothing committed: the return
    // row, the list and the order links stand or fall together.
    db::Transaction transacao(Q_Parametros.database());
    const QDateTime agora = RetornaDataHoraServidor();
    const double retorno = Sequence(QStringLiteral("NORVA_VEN.SQ_RETORNO_ROTEIRIZADOR"));
    NovaQuery({ "INSERT INTO NORVA_VEN.RETORNO_ROTEIRIZADOR (ID_RETORNO_ROTEIRIZADOR, CODIGO_EMPRESA, "
                "DATA_IMPORTACAO,"
                "       NOME_ARQUIVO, SITUACAO)"
                " VALUES (:ID_RETORNO_ROTEIRIZADOR, :CODIGO_EMPRESA, :DATA_IMPORTACAO, 'Retorno Integração "
                "RAVEX', 'F')" },
        { { "ID_RETORNO_ROTEIRIZADOR", retorno }, { "CODIGO_EMPRESA", vCodigoEmpresa },
            { "DATA_IMPORTACAO", agora } })
        ->ExecSQL();
    // The planned distance fills both KM_FINAL and KM_TOTAL_VIAGEM_ROTEIRIZACAO, with KM_INICIAL
    // at 0, and one server time fills DATA and DATA_SAIDA. The row must precede obterItensRota,
    // which links orders to it and whose pedidoJaVinculado joins to this table. An empty
    // vFretePadrao is stored as "0".
    NovaQuery(
        { "INSERT INTO NORVA_VEN.ROMANEIO (ID_INTEGRACAO_RAVEX, ID_RETORNO_ROTEIRIZADOR, SEQUENCIAL_ROMANEIO,"
          "       CODIGO_EMPRESA, EXPORTACAO, TIPO_TRANSPORTE, EXPEDIDO, LIBERADO, VALOR_FRETE, "
          "LOCAL_EXPEDICAO,"
          "       POSSUI_ROMANEIO_TRANSBORDO, CODIGO_MODALIDADE_FRETE, FRETE, DATA, DATA_SAIDA, KM_FINAL,"
          "       KM_INICIAL, VALE, SOBRA, EM_EXPEDICAO, IMPRESSO_FATURAMENTO, IMPRESSO_ESTOQUE, "
          "NAO_POSSUI_BO,"
          "       NAO_POSSUI_CHEQUE, PAGAR_DESCARGA, PAGAR_ENTREGA, DESPESA_ADICIONAL_FRETE, EXPEDICAO_PALM,"
          "       USUARIO_VISTO, CODIGO_VEICULO, VALOR_PEDAGIO, KM_TOTAL_VIAGEM_ROTEIRIZACAO)"
          " VALUES (:ID_INTEGRACAO_RAVEX, :ID_RETORNO_ROTEIRIZADOR, :SEQUENCIAL_ROMANEIO, :CODIGO_EMPRESA, 0,"
          "       'PR', 1, 1, 0, 'L', 0, :CODIGO_MODALIDADE_FRETE, 'E', :DATA, :DATA, :KM, 0, 0, 0, 0, 0, 0, "
          "0,"
          "       0, 0, 0, 0, 0, :USUARIO_VISTO, :CODIGO_VEICULO, 0, :KM)" },
        { { "ID_INTEGRACAO_RAVEX", id }, { "ID_RETORNO_ROTEIRIZADOR", retorno },
            { "SEQUENCIAL_ROMANEIO", vSequencialRomaneio }, { "CODIGO_EMPRESA", vCodigoEmpresa },
            { "CODIGO_MODALIDADE_FRETE",
                vFretePadrao.trimmed().isEmpty() ? QStringLiteral("0") : vFretePadrao.trimmed() },
            { "DATA", agora }, { "KM", km }, { "USUARIO_VISTO", RetornaUsuario() },
            { "CODIGO_VEICULO", equipamento } })
        ->ExecSQL();
    // The request for the orders is made while the transaction is open, so the transaction lasts
    // at least as long as the provider takes to answer.
    const bool continua = obterItensRota(AIdAPI, QStringLiteral("obterItensRota"), placa, retorno);
    // Reached with continua false as well: a refused order stops the import after this route, but
    // the route and its accepted orders are kept. Only an exception prevents the commit.
    transacao.commit();
    exibirLog(QStringLiteral("Roteirização id: ") + id + QStringLiteral(" concluída..."), ui::clGreen);
    return continua;
}

// The import window: from the pointer the last complete import left, to the server's clock plus a
// day; the pointer moves to the server's clock only when every route of the window is imported.
bool TF_IntegracaoMonitoramentoViagens::obterRotas(double AIdAPI, const QString& ARecurso)
{
    exibirLog(QStringLiteral("Localizando Rotas"), ui::clBlack);
    recursoRavex(AIdAPI, ARecurso, QStringLiteral("obterRotas"), true);
    // Kept in a local variable because the pointer is updated after the loop, and by then
    // obterItensRota has called recursoRavex again for another resource.
    const double idRecurso
        = Q_ParametrosIntegracao.FieldByName(QStringLiteral("ID_INTEGRACAO_RECURSO"))->AsFloat();
    auto ponteiro = NovaQuery({ "SELECT PONTEIRO_INTEGRACAO FROM NORVA_MAT.INTEGRACAO_RECURSO"
                                " WHERE ID_INTEGRACAO_RECURSO = :ID_INTEGRACAO_RECURSO" },
        { { "ID_INTEGRACAO_RECURSO", idRecurso } });
    ponteiro->Open();
    // Without a starting point there is no window to ask for, so a missing row, a null pointer
    // and, below, an invalid date all end the import before any request is sent.
    if (ponteiro->IsEmpty() || ponteiro->FieldByName(QStringLiteral("PONTEIRO_INTEGRACAO"))->IsNull())
        throw core::ModuleError(
            QStringLiteral("O recurso obterRotas não tem data de integração (ponteiro) válida."));
    const QDateTime inicio = ponteiro->FieldByName(QStringLiteral("PONTEIRO_INTEGRACAO"))->AsDateTime();
    if (!inicio.isValid())
        throw core::ModuleError(
            QStringLiteral("O recurso obterRotas não tem data de integração (ponteiro) válida."));
    // Read before the request and used again for the pointer. With the pointer at Monday 08:00 and
    // the clock at Tuesday 10:00, the request covers Monday 08:00 to Wednesday 10:00 and the
    // pointer moves to Tuesday 10:00. The extra day is asked for again next time, and importaRota
    // passes over what it already holds.
    const QDateTime servidor = RetornaDataHoraServidor();
    const QString url = urlRecurso() + QStringLiteral("pDataInicial=")
        + monitoramento::codificaUrl(dataRavex(inicio)) + QStringLiteral("&pDataFinal=")
        + monitoramento::codificaUrl(dataRavex(servidor.addDays(1)));
    const QString corpo = QStringLiteral("{}");
    try {
        executa("GET", url, corpo);
        const Value resposta = respostaObjeto(true);
        if (!aceitoRavex())
            throw core::ModuleError(mascara(m_textoRetorno));
        vStatusCode = 200;
        const Value* data = resposta.find(QStringLiteral("data"));
        if (!data || !data->isArray())
            throw core::ModuleError(
                QStringLiteral("A resposta não traz a lista de rotas: ") + mascara(m_textoRetorno));
        // Taken before the loop, since each route's own request for its orders replaces the text
        // in m_textoRetorno, and the final log row must carry the reply with the routes.
        const QString retorno = m_textoRetorno;
        const QString chave = idRavex("id");
        if (data->size() == 0) {
            exibirLog(QStringLiteral("Nenhuma Roteirização Disponível..."), ui::clHighlight);
        } else {
            exibirLog(QStringLiteral("Rotas Localizadas"), ui::clBlack);
            for (qsizetype i = 0; i < data->size(); ++i) {
                // Leaves without moving the pointer or writing the final log row, so the next run
                // starts from the same date. True is returned all the same, because a refused
                // order is not treated as a failure of the request.
                if (!importaRota(AIdAPI, data->at(i), idRecurso))
                    return true;
            }
        }
        // Also runs when the list was empty, so a quiet period moves the window forward. Moving
        // the pointer earlier would lose the routes left over when a later one stops the import.
        NovaQuery({ "UPDATE NORVA_MAT.INTEGRACAO_RECURSO SET PONTEIRO_INTEGRACAO = :PONTEIRO_INTEGRACAO"
                    " WHERE ID_INTEGRACAO_RECURSO = :ID_INTEGRACAO_RECURSO" },
            { { "PONTEIRO_INTEGRACAO", servidor }, { "ID_INTEGRACAO_RECURSO", idRecurso } })
            ->ExecSQL();
        GravaLogIntegracao(ARecurso, TipoOperacao::Inclusao,
            QStringLiteral("Roteirização id: ") + vIdRota + QStringLiteral(" concluída..."), retorno, corpo,
            chave, 200, AIdAPI);
        return true;
    } catch (const std::exception& e) {
        // An Abort from the vehicle lookup or from obterItensRota is caught here too, and the
        // failure fields then take the labels of obterRotas. Routes committed before the failing
        // one remain, and the pointer stays where it was.
        falhaRoteirizacao(QStringLiteral("obterRotas"), QStringLiteral("Atualização de Rotas Pendente"),
            QStringLiteral("Atenção! Falha na Atualização de Rotas"));
    }
    return false;
}

// A cancellation at the provider; only log rows are written.
bool TF_IntegracaoMonitoramentoViagens::cancelaRoteirizacao(
    double AIdAPI, const QString& ARecurso, bool pedidos)
{
    // With pedidos false the route is cancelled first and, once the provider accepts,
    // cancelarPedido calls this same method with pedidos true. That inner call does not call
    // further, so the depth is at most two. Both requests use vidRetornoRoteirizador as their key,
    // which must be set beforehand.
    exibirLog(pedidos ? QStringLiteral("Cancelando Pedidos...") : QStringLiteral("Cancelando Rota..."),
        ui::clBlack);
    const QString rotulo = pedidos ? QStringLiteral("cancelarPedido") : QStringLiteral("cancelarRota");
    recursoRavex(AIdAPI, ARecurso, rotulo, true);
    const QString corpo = QStringLiteral("{}");
    const QString chave = inteiroTexto(vidRetornoRoteirizador);
    try {
        executa("PUT", substitui(urlRecurso(), ":roteiro_integracao_ravex", chave), corpo);
        respostaObjeto(true);
        if (!aceitoRavex())
            throw core::ModuleError(mascara(m_textoRetorno));
        vStatusCode = 200;
        // Reply and message are saved before the nested cancellation sends its own request. The
        // route's log row is written after it and would otherwise show the reply about the orders.
        const QString retorno = m_textoRetorno;
        const QString mensagem = idRavex("data");
        // The success line belongs to the orders' step, so cancelling a route shows it once, after
        // both requests were accepted.
        if (pedidos)
            exibirLog(QStringLiteral("Roteirização Cancelada com sucesso..."), ui::clGreen);
        else if (!cancelarPedido(AIdAPI, QStringLiteral("cancelarPedido")))
            return false;
        GravaLogIntegracao(ARecurso, TipoOperacao::Inclusao, mensagem, retorno, corpo, chave, 200, AIdAPI);
        return true;
    } catch (const std::exception& e) {
        // An Abort here comes from the nested cancellation, which has already shown its reason, so
        // the outer red line leaves the text empty. By then the provider has accepted the
        // cancellation of the route itself, and that is not undone.
        const QString texto = dynamic_cast<const ui::Abort*>(&e) ? QString() : textoDoRetorno(e);
        falhaRoteirizacao(rotulo, QStringLiteral("Cancelamento da Roteirização Pendente"),
            QStringLiteral("Atenção! Falha no Cancelamento da Roteirização - ") + texto + sufixoConsole());
    }
    return false;
}

bool TF_IntegracaoMonitoramentoViagens::cancelarRota(double AIdAPI, const QString& ARecurso)
{
    return cancelaRoteirizacao(AIdAPI, ARecurso, false);
}

bool TF_IntegracaoMonitoramentoViagens::cancelarPedido(double AIdAPI, const QString& ARecurso)
{
    return cancelaRoteirizacao(AIdAPI, ARecurso, true);
}

QString TF_IntegracaoMonitoramentoViagens::OperacaoRoteirizadorRetorno(
    double AIdAPI, const QString& AIntegracao)
{
    // The result of obterRotas is not used: failures leave as an Abort, and a stop caused by a
    // refused order has already been shown on screen. The empty text is returned in either case.
    if (validaELogin(AIntegracao))
        obterRotas(AIdAPI, QStringLiteral("obterRotas"));
    return {};
}

QString TF_IntegracaoMonitoramentoViagens::OperacaoRoteirizadorCancelaRotas(
    double AIdAPI, const QString& AIntegracao)
{
    // Starts with the route only; the cancellation of its orders follows from inside
    // cancelaRoteirizacao.
    if (validaELogin(AIntegracao))
        cancelarRota(AIdAPI, QStringLiteral("cancelarRota"));
    return {};
}

QString TF_IntegracaoMonitoramentoViagens::OperacaoRoteirizadorCancelaPedidos(double, const QString&)
{
    return {};
}

void TF_IntegracaoMonitoramentoViagens::btnEnviaCargaClick(ui::Component*)
{
    // The operation is passed as a member pointer, so it must keep the form shared by the
    // operations here: an API id and an integration mark in, a text out.
    executaBotao(QStringLiteral("Envia Carga"), &TF_IntegracaoMonitoramentoViagens::OperacaoEnviaCarga, true,
        ui::clRed, false);
}

void TF_IntegracaoMonitoramentoViagens::btnEnviaPedidosClick(ui::Component*)
{
    executaBotao(QStringLiteral("Envia Pedido"), &TF_IntegracaoMonitoramentoViagens::OperacaoEnviaPedido,
        false, ui::clBlack);
}

void TF_IntegracaoMonitoramentoViagens::btnProcessaRetornoClick(ui::Component*)
{
    executaBotao(QStringLiteral("Processa Retorno"),
        &TF_IntegracaoMonitoramentoViagens::OperacaoRoteirizadorRetorno, false, ui::clBlack);
}

void TF_IntegracaoMonitoramentoViagens::btnCancelaRotaClick(ui::Component*)
{
    executaBotao(QStringLiteral("Cancela Rota"),
        &TF_IntegracaoMonitoramentoViagens::OperacaoRoteirizadorCancelaRotas, false, ui::clBlack);
}
