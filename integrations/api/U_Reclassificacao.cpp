/*
 * Builds the JSON of one reclassification from two database queries and posts it through the
 * connection class. The constructor fixes the SQL of a header query and an item query; the post
 * method binds the same id and type to both, opens them in turn and turns their rows into JSON.
 * The column aliases of the SQL become the keys of the message, so the queries also define its
 * format. Results and failures alike come back to the caller as text, with "OK" also standing for
 * nothing to send.
 */
#include "integrations/api/U_Reclassificacao.h"

#include "frame/U_NORVA.h"
#include "integrations/api/U_Conexao.h"
#include "platform/core/ModuleError.h"
#include "platform/db/Field.h"
#include "platform/net/Error.h"

namespace {

// Numbers as JSON numbers, texts as strings, dates and times as "yyyy-mm-dd hh:nn:ss".
net::json::Value valorJson(const db::Field& campo)
{
    // A null column is sent as JSON null, so the receiver can tell it from zero or an empty text.
    if (campo.IsNull())
        return nullptr;
    switch (campo.DataType()) {
    case db::FieldType::Integer:
    case db::FieldType::SmallInt:
    case db::FieldType::LargeInt:
    case db::FieldType::Float:
    case db::FieldType::Currency:
    case db::FieldType::BCD:
        // Fifteen significant digits drop the noise of binary fractions: 0.30000000000000004 is
        // written as 0.3. Integer fields pass through a double as well, so they are exact up to 15
        // digits; a value of 1000000000000000, with 16, is written in exponent form as 1e+15.
        return net::json::Value::number(QString::number(campo.AsFloat(), 'g', 15));
    case db::FieldType::Date:
    case db::FieldType::DateTime:
        // Without an AM/PM mark Qt's hh counts from 00 to 23. A pure date is sent with the time
        // 00:00:00.
        return campo.AsDateTime().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
    default:
        return campo.AsString();
    }
}

// Converts the query's current row, using field names as keys. The aliases are quoted in the SQL
// because Oracle would otherwise return them in upper case; changing an alias changes the message.
net::json::Value linhaJson(const db::Dataset& q)
{
    net::json::Value linha = net::json::Value::object();
    for (int i = 0; i < q.FieldCount(); ++i)
        linha.add(q.Fields(i)->FieldName(), valorJson(*q.Fields(i)));
    return linha;
}

} // namespace

// Both queries belong to the component and keep their SQL for its whole life; a call only closes
// them, sets the parameters and opens them again.
TReclassificacao::TReclassificacao(ui::Component* AOwner)
    : ui::Component(AOwner, QStringLiteral("Reclassificacao"), QStringLiteral("TReclassificacao"))
    , TReclassificacaoCabecalho(QString::fromLatin1(kDataBase))
    , TItemReclassificacao(QString::fromLatin1(kDataBase))
{
    // The header query joins four sources with UNION ALL, and each branch compares :tipo with its
    // own constant, so at most one branch gives rows and an unknown type gives none. The prefix of
    // the document tells the source: id 25 gives OP25 for "OP", NE25 for "NF", ROM25 for "FAT" and
    // EP25 for "EP". Branches must keep the same column order, since the names come from the first
    // one.
    TReclassificacaoCabecalho.SetName(QStringLiteral("TReclassificacao"));
    // The related tables are tested inside EXISTS and not joined, so a header is not repeated for
    // each of its lots or items. A record without such related rows gives no header, and the post
    // then ends without sending. The tests do not compare origin with destination products; that
    // is left to the item query. The order is by date and then by document.
    TReclassificacaoCabecalho.SQL().Assign({
        QStringLiteral("SELECT X.\"codigo_empresa\", X.\"data\", X.\"documento\""),
        QStringLiteral("  FROM (SELECT T.CODIGO_EMPRESA \"codigo_empresa\", T.DATA_CRIACAO \"data\","),
        QStringLiteral("               'OP' || T.ID_TABELA_PCP \"documento\""),
        QStringLiteral("          FROM NORVA_PCP.TABELA_PCP T"),
        QStringLiteral("         WHERE :tipo = 'OP'"),
        QStringLiteral("           AND T.OPERACAO = 'C'"),
        QStringLiteral("           AND T.ID_TABELA_PCP = :id_reclassificacao"),
        QStringLiteral("           AND EXISTS (SELECT 1"),
        QStringLiteral("                         FROM NORVA_PCP.ORDEM_PRODUCAO O, NORVA_VEN.PRODUTO P,"),
        QStringLiteral("                              NORVA_MAT.MATERIAL M, NORVA_FIS.TIPO_ITEM_EFD TI,"),
        QStringLiteral(
            "                              NORVA_PCP.ITEM_TABELA_PCP IT, NORVA_PCP.LOTE_ENTRADA L"),
        QStringLiteral("                        WHERE O.ID_TABELA_PCP = T.ID_TABELA_PCP"),
        QStringLiteral("                          AND P.CODIGO_PRODUTO = O.CODIGO_PRODUTO"),
        QStringLiteral("                          AND M.CODIGO_MATERIAL = P.CODIGO_MATERIAL"),
        QStringLiteral("                          AND TI.ID_TIPO_ITEM_EFD = M.ID_TIPO_ITEM_EFD"),
        QStringLiteral("                          AND IT.ID_TABELA_PCP = T.ID_TABELA_PCP"),
        QStringLiteral("                          AND L.ID_TABELA_PCP = T.ID_TABELA_PCP)"),
        QStringLiteral("        UNION ALL"),
        QStringLiteral("        SELECT N.CODIGO_EMPRESA, N.DATA_ENTRADA, 'NE' || N.SEQUENCIAL_NOTA_ENTRADA"),
        QStringLiteral("          FROM NORVA_MAT.NOTA_ENTRADA N"),
        QStringLiteral("         WHERE :tipo = 'NF'"),
        QStringLiteral("           AND N.SEQUENCIAL_NOTA_ENTRADA = :id_reclassificacao"),
        QStringLiteral("           AND EXISTS (SELECT 1"),
        QStringLiteral("                         FROM NORVA_VEN.RECEPCAO_PRODUTO R, "
                       "NORVA_VEN.ITEM_RECEPCAO_PRODUTO IR,"),
        QStringLiteral("                              NORVA_MAT.FORNECEDOR F, NORVA_VEN.PRODUTO P, "
                       "NORVA_VEN.COMPOSICAO C,"),
        QStringLiteral("                              NORVA_VEN.PRODUTO PP, NORVA_MAT.ITEM_ENTRADA I"),
        QStringLiteral("                        WHERE R.NOTA_FISCAL = N.NOTA_ENTRADA"),
        QStringLiteral("                          AND R.SERIE = N.SERIE"),
        QStringLiteral("                          AND F.CODIGO_FORNECEDOR = N.CODIGO_FORNECEDOR"),
        QStringLiteral("                          AND R.ID_ENTIDADE = F.ID_ENTIDADE"),
        QStringLiteral("                          AND IR.ID_RECEPCAO_PRODUTO = R.ID_RECEPCAO_PRODUTO"),
        QStringLiteral("                          AND P.CODIGO_PRODUTO = IR.CODIGO_PRODUTO"),
        QStringLiteral(
            "                          AND (C.CODIGO_PRODUTO_FILHO = P.CODIGO_PRODUTO OR C.CODIGO_PRODUTO = "
            "P.CODIGO_PRODUTO)"),
        QStringLiteral("                          AND PP.CODIGO_PRODUTO = C.CODIGO_PRODUTO"),
        QStringLiteral("                          AND I.SEQUENCIAL_NOTA_ENTRADA = N.SEQUENCIAL_NOTA_ENTRADA"),
        QStringLiteral("                          AND I.CODIGO_MATERIAL = PP.CODIGO_MATERIAL)"),
        QStringLiteral("        UNION ALL"),
        QStringLiteral("        SELECT PE.CODIGO_EMPRESA, PE.DATA_EMISSAO, 'ROM' || PE.SEQUENCIAL_ROMANEIO"),
        QStringLiteral("          FROM NORVA_VEN.PEDIDO PE"),
        QStringLiteral("         WHERE :tipo = 'FAT'"),
        QStringLiteral("           AND PE.SEQUENCIAL_ROMANEIO = :id_reclassificacao"),
        QStringLiteral("           AND EXISTS (SELECT 1"),
        QStringLiteral(
            "                         FROM NORVA_VEN.ITEM_PEDIDO IP, NORVA_VEN.CONTA_CORRENTE_PRODUTO CC,"),
        QStringLiteral("                              NORVA_VEN.PRODUTO P, NORVA_MAT.MATERIAL M, "
                       "NORVA_FIS.TIPO_ITEM_EFD TI,"),
        QStringLiteral("                              NORVA_VEN.ITEM_PEDIDO_LOTE IL"),
        QStringLiteral("                        WHERE IP.SEQUENCIAL_PEDIDO = PE.SEQUENCIAL_PEDIDO"),
        QStringLiteral("                          AND CC.SEQ_CONTA_CORRENTE = IP.SEQ_CONTA_CORRENTE_ENTRADA"),
        QStringLiteral("                          AND P.CODIGO_PRODUTO = CC.CODIGO_PRODUTO"),
        QStringLiteral("                          AND M.CODIGO_MATERIAL = P.CODIGO_MATERIAL"),
        QStringLiteral("                          AND TI.ID_TIPO_ITEM_EFD = M.ID_TIPO_ITEM_EFD"),
        QStringLiteral(
            "                          AND IL.SEQUENCIAL_ITEM_PEDIDO = IP.SEQUENCIAL_ITEM_PEDIDO)"),
        QStringLiteral("        UNION ALL"),
        QStringLiteral("        SELECT T.CODIGO_EMPRESA, T.DATA_CRIACAO, 'EP' || T.ID_TABELA_PCP"),
        QStringLiteral("          FROM NORVA_PCP.TABELA_PCP T"),
        QStringLiteral("         WHERE :tipo = 'EP'"),
        QStringLiteral("           AND T.ID_TABELA_PCP = :id_reclassificacao"),
        QStringLiteral("           AND EXISTS (SELECT 1"),
        QStringLiteral(
            "                         FROM NORVA_PCP.ORDEM_PRODUCAO O, NORVA_PEC.PESAGEM_DESOSSA PD,"),
        QStringLiteral("                              NORVA_VEN.COMPOSICAO C"),
        QStringLiteral("                        WHERE O.ID_TABELA_PCP = T.ID_TABELA_PCP"),
        QStringLiteral("                          AND PD.ID_ORDEM_PRODUCAO = O.ID_ORDEM_PRODUCAO"),
        QStringLiteral("                          AND C.CODIGO_PRODUTO = O.CODIGO_PRODUTO)) X"),
        QStringLiteral(" ORDER BY 2, 3"),
    });

    // The item query has the same four branches and the same two parameters, so both queries must
    // be given the same values. The outer condition removes rows whose origin and destination
    // codes are equal, and also rows where either is null, since the comparison is then not true.
    // Addresses are a single blank because Oracle treats an empty string as null, which would
    // reach the message as JSON null.
    TItemReclassificacao.SetName(QStringLiteral("TItemReclassificacao"));
    // Quantity depends on the type: "OP" and "FAT" count lots, "EP" counts joined weighing rows,
    // and "NF" sums a value per joined row. That value is the composition's total when
    // ROMANEIO_COMPOSICAO is 1, else 1 when APURACAO_QUANTIDADE_EXPEDIDA is null or 0, else the
    // received quantity, with null or 0 taken as 1. With that last rule, rows of 4, 0 and null
    // give 4 + 1 + 1 = 6. "OP", "NF" and "FAT" use one warehouse for both sides; "EP" takes the
    // origin's from the composition and the destination's from the product.
    TItemReclassificacao.SQL().Assign({
        QStringLiteral("SELECT X.*"),
        QStringLiteral("  FROM (SELECT O.CODIGO_PRODUTO \"codigo_produto_origem\","),
        QStringLiteral("               L.CODIGO_ALMOXARIFADO \"codigo_almoxarifado_origem\", ' ' "
                       "\"id_endereco_origem\","),
        QStringLiteral("               IT.CODIGO_PRODUTO \"codigo_produto_destino\","),
        QStringLiteral("               L.CODIGO_ALMOXARIFADO \"codigo_almoxarifado_destino\", ' ' "
                       "\"id_endereco_destino\","),
        QStringLiteral("               COUNT(L.ID_LOTE_ENTRADA) \"quantidade\", SUM(L.PESO) \"peso\""),
        QStringLiteral(
            "          FROM NORVA_PCP.TABELA_PCP T, NORVA_PCP.ORDEM_PRODUCAO O, NORVA_VEN.PRODUTO P,"),
        QStringLiteral(
            "               NORVA_MAT.MATERIAL M, NORVA_FIS.TIPO_ITEM_EFD TI, NORVA_PCP.ITEM_TABELA_PCP IT,"),
        QStringLiteral("               NORVA_PCP.LOTE_ENTRADA L"),
        QStringLiteral("         WHERE :tipo = 'OP'"),
        QStringLiteral("           AND T.OPERACAO = 'C'"),
        QStringLiteral("           AND T.ID_TABELA_PCP = :id_reclassificacao"),
        QStringLiteral("           AND O.ID_TABELA_PCP = T.ID_TABELA_PCP"),
        QStringLiteral("           AND P.CODIGO_PRODUTO = O.CODIGO_PRODUTO"),
        QStringLiteral("           AND M.CODIGO_MATERIAL = P.CODIGO_MATERIAL"),
        QStringLiteral("           AND TI.ID_TIPO_ITEM_EFD = M.ID_TIPO_ITEM_EFD"),
        QStringLiteral("           AND IT.ID_TABELA_PCP = T.ID_TABELA_PCP"),
        QStringLiteral("           AND L.ID_TABELA_PCP = T.ID_TABELA_PCP"),
        QStringLiteral("           AND L.ID_ITEM_TABELA_PCP = IT.ID_ITEM_TABELA_PCP"),
        QStringLiteral("         GROUP BY O.CODIGO_PRODUTO, IT.CODIGO_PRODUTO, L.CODIGO_ALMOXARIFADO"),
        QStringLiteral("        UNION ALL"),
        QStringLiteral("        SELECT TO_CHAR(PP.CODIGO_MATERIAL), IR.CODIGO_ALMOXARIFADO, ' ',"),
        QStringLiteral("               TO_CHAR(P.CODIGO_MATERIAL), IR.CODIGO_ALMOXARIFADO, ' ',"),
        QStringLiteral("               SUM(CASE WHEN P.ROMANEIO_COMPOSICAO = 1 THEN C.QUANTIDADE_TOTAL"),
        QStringLiteral("                        WHEN NVL(P.APURACAO_QUANTIDADE_EXPEDIDA, 0) = 0 THEN 1"),
        QStringLiteral(
            "                        ELSE DECODE(NVL(IR.QUANTIDADE, 0), 0, 1, IR.QUANTIDADE) END),"),
        QStringLiteral("               SUM(IR.PESO)"),
        QStringLiteral(
            "          FROM NORVA_MAT.NOTA_ENTRADA N, NORVA_MAT.FORNECEDOR F, NORVA_VEN.RECEPCAO_PRODUTO R,"),
        QStringLiteral("               NORVA_VEN.ITEM_RECEPCAO_PRODUTO IR, NORVA_VEN.PRODUTO P, "
                       "NORVA_VEN.COMPOSICAO C,"),
        QStringLiteral("               NORVA_VEN.PRODUTO PP"),
        QStringLiteral("         WHERE :tipo = 'NF'"),
        QStringLiteral("           AND N.SEQUENCIAL_NOTA_ENTRADA = :id_reclassificacao"),
        QStringLiteral("           AND R.NOTA_FISCAL = N.NOTA_ENTRADA"),
        QStringLiteral("           AND R.SERIE = N.SERIE"),
        QStringLiteral("           AND F.CODIGO_FORNECEDOR = N.CODIGO_FORNECEDOR"),
        QStringLiteral("           AND R.ID_ENTIDADE = F.ID_ENTIDADE"),
        QStringLiteral("           AND IR.ID_RECEPCAO_PRODUTO = R.ID_RECEPCAO_PRODUTO"),
        QStringLiteral("           AND P.CODIGO_PRODUTO = IR.CODIGO_PRODUTO"),
        QStringLiteral("           AND (C.CODIGO_PRODUTO_FILHO = P.CODIGO_PRODUTO OR C.CODIGO_PRODUTO = "
                       "P.CODIGO_PRODUTO)"),
        QStringLiteral("           AND PP.CODIGO_PRODUTO = C.CODIGO_PRODUTO"),
        QStringLiteral("           AND EXISTS (SELECT 1 FROM NORVA_MAT.ITEM_ENTRADA I"),
        QStringLiteral("                        WHERE I.SEQUENCIAL_NOTA_ENTRADA = N.SEQUENCIAL_NOTA_ENTRADA"),
        QStringLiteral("                          AND I.CODIGO_MATERIAL = PP.CODIGO_MATERIAL)"),
        QStringLiteral("         GROUP BY PP.CODIGO_MATERIAL, P.CODIGO_MATERIAL, IR.CODIGO_ALMOXARIFADO"),
        QStringLiteral("        UNION ALL"),
        QStringLiteral("        SELECT IL.CODIGO_PRODUTO, IL.CODIGO_ALMOXARIFADO, ' ', CC.CODIGO_PRODUTO,"),
        QStringLiteral(
            "               IL.CODIGO_ALMOXARIFADO, ' ', COUNT(IL.ID_ITEM_PEDIDO_LOTE), SUM(IL.PESO)"),
        QStringLiteral("          FROM NORVA_VEN.PEDIDO PE, NORVA_VEN.ITEM_PEDIDO IP, "
                       "NORVA_VEN.CONTA_CORRENTE_PRODUTO CC,"),
        QStringLiteral(
            "               NORVA_VEN.PRODUTO P, NORVA_MAT.MATERIAL M, NORVA_FIS.TIPO_ITEM_EFD TI,"),
        QStringLiteral("               NORVA_VEN.ITEM_PEDIDO_LOTE IL"),
        QStringLiteral("         WHERE :tipo = 'FAT'"),
        QStringLiteral("           AND PE.SEQUENCIAL_ROMANEIO = :id_reclassificacao"),
        QStringLiteral("           AND IP.SEQUENCIAL_PEDIDO = PE.SEQUENCIAL_PEDIDO"),
        QStringLiteral("           AND CC.SEQ_CONTA_CORRENTE = IP.SEQ_CONTA_CORRENTE_ENTRADA"),
        QStringLiteral("           AND P.CODIGO_PRODUTO = CC.CODIGO_PRODUTO"),
        QStringLiteral("           AND M.CODIGO_MATERIAL = P.CODIGO_MATERIAL"),
        QStringLiteral("           AND TI.ID_TIPO_ITEM_EFD = M.ID_TIPO_ITEM_EFD"),
        QStringLiteral("           AND IL.SEQUENCIAL_ITEM_PEDIDO = IP.SEQUENCIAL_ITEM_PEDIDO"),
        QStringLiteral("         GROUP BY IL.CODIGO_PRODUTO, CC.CODIGO_PRODUTO, IL.CODIGO_ALMOXARIFADO"),
        QStringLiteral("        UNION ALL"),
        QStringLiteral("        SELECT TO_CHAR(MF.CODIGO_MATERIAL), C.CODIGO_ALMOXARIFADO, ' ', "
                       "TO_CHAR(O.CODIGO_PRODUTO),"),
        QStringLiteral("               P.CODIGO_ALMOXARIFADO, ' ', COUNT(*), SUM(PD.PESO)"),
        QStringLiteral(
            "          FROM NORVA_PCP.TABELA_PCP T, NORVA_PCP.ORDEM_PRODUCAO O, NORVA_VEN.PRODUTO P,"),
        QStringLiteral("               NORVA_VEN.COMPOSICAO C, NORVA_VEN.PRODUTO MF, "
                       "NORVA_VEN.CONTA_CORRENTE_PRODUTO CC,"),
        QStringLiteral("               NORVA_MAT.TIPO_MOVIMENTACAO TM, NORVA_PEC.PESAGEM_DESOSSA PD"),
        QStringLiteral("         WHERE :tipo = 'EP'"),
        QStringLiteral("           AND T.ID_TABELA_PCP = :id_reclassificacao"),
        QStringLiteral("           AND O.ID_TABELA_PCP = T.ID_TABELA_PCP"),
        QStringLiteral("           AND P.CODIGO_PRODUTO = O.CODIGO_PRODUTO"),
        QStringLiteral("           AND C.CODIGO_PRODUTO = O.CODIGO_PRODUTO"),
        QStringLiteral("           AND MF.CODIGO_PRODUTO = C.CODIGO_PRODUTO_FILHO"),
        QStringLiteral("           AND CC.CODIGO_PRODUTO = C.CODIGO_PRODUTO_FILHO"),
        QStringLiteral("           AND CC.DOCUMENTO = T.ID_TABELA_PCP"),
        QStringLiteral("           AND TM.CODIGO_TIPO_MOVIMENTACAO = CC.CODIGO_TIPO_MOVIMENTACAO"),
        QStringLiteral("           AND TM.CLASSIFICACAO = 'R'"),
        QStringLiteral("           AND CC.OPERACAO = 'S'"),
        QStringLiteral("           AND CC.QUANTIDADE > 0"),
        QStringLiteral("           AND CC.QUANTIDADE_SECUNDARIA > 0"),
        QStringLiteral("           AND PD.ID_PESAGEM_DESOSSA = CC.ID_PESAGEM_DESOSSA"),
        QStringLiteral("           AND PD.ID_ORDEM_PRODUCAO = O.ID_ORDEM_PRODUCAO"),
        QStringLiteral("         GROUP BY MF.CODIGO_MATERIAL, C.CODIGO_ALMOXARIFADO, O.CODIGO_PRODUTO, "
                       "P.CODIGO_ALMOXARIFADO) X"),
        QStringLiteral(" WHERE X.\"codigo_produto_origem\" <> X.\"codigo_produto_destino\""),
        QStringLiteral(" ORDER BY 1, 4"),
    });
}

// Returns the text of the request's answer, "OK" when the resource is disabled or no header is
// found, or the message of whatever error was caught. The caller must therefore look at the text,
// since a failure is not raised as an exception.
QString TReclassificacao::Post_Reclassificacao(const QString& AId_Reclassificacao, const QString& AOperacao,
    const QString& ATipoReclassificacao, const QString& AJsonRetorno)
{
    try {
        TConexao conexao;
        if (!conexao.RecursoHabilitado(QString(kApi), QString(kRecurso)))
            return QStringLiteral("OK");
        bool numero = false;
        // The conversion follows the C locale, so "25" and " 25 " are accepted while an empty text
        // or "2,5" is not. A refused id is searched as 0 and goes into the message head as "0";
        // the error text and the request still get the caller's own text.
        double id = AId_Reclassificacao.trimmed().toDouble(&numero);
        if (!numero)
            id = 0;
        // The queries may still be open from an earlier call, as this method does not close them
        // after use; closing first makes the new parameters take effect at the next Open.
        for (db::Query* q : { &TReclassificacaoCabecalho, &TItemReclassificacao }) {
            q->Close();
            q->ParamByName(QStringLiteral("id_reclassificacao"))->SetAsFloat(id);
            q->ParamByName(QStringLiteral("tipo"))->SetAsString(ATipoReclassificacao);
        }
        TReclassificacaoCabecalho.Open();
        // No header means this record has nothing to reclassify, which counts as done.
        if (TReclassificacaoCabecalho.IsEmpty())
            return QStringLiteral("OK");
        TItemReclassificacao.Open();
        // A header without items is an error and not "OK". It happens, for example, when all the
        // item rows have the same product as origin and destination, because the outer filter then
        // removes them all.
        if (TItemReclassificacao.IsEmpty())
            throw core::ModuleError(
                QStringLiteral("Não foi encontrado o item para a Reclassificacao informada: ")
                + AId_Reclassificacao);

        // The head carries the resource, the translated operation and the id; the record itself is
        // added under "dados" below.
        net::json::Value corpo = RetornaHeadJson(
            QString(kRecurso), RetornaOperacao(AOperacao), numero ? AId_Reclassificacao : "0");
        // One header row is sent, the first in the query's order, even if more were found. The
        // items are gathered from the whole item query.
        net::json::Value dados = linhaJson(TReclassificacaoCabecalho);
        net::json::Value itens = net::json::Value::array();
        for (TItemReclassificacao.First(); !TItemReclassificacao.Eof(); TItemReclassificacao.Next())
            itens.append(linhaJson(TItemReclassificacao));
        // The list is moved into the record and the record into the body, so each must be complete
        // before its move.
        dados.add(QStringLiteral("itens"), std::move(itens));
        corpo.add(QStringLiteral("dados"), std::move(dados));

        const QString servico = conexao.RetornaNomeServico(QString(kApi), QString(kRecurso));
        int status = 0;
        // Always a POST; the caller's letter chooses the log word.
        return conexao.RequestJson(QString(kApi), QStringLiteral("I"), servico, AId_Reclassificacao, corpo,
            status, AOperacao, AJsonRetorno);
    } catch (const core::ModuleError& e) {
        // The specific types come before std::exception so that their own QString text is used.
        // The missing-item error raised above also ends here and is returned as text.
        return e.text();
    } catch (const net::Error& e) {
        return e.text();
    } catch (const db::Error& e) {
        return e.text();
    } catch (const std::exception& e) {
        return QString::fromUtf8(e.what());
    }
}
