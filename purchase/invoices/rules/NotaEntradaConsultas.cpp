/*
 * Answers single questions about an incoming invoice, each with its own select or a one-column
 * lookup, and returns a finished value instead of a row. The methods are static and share no
 * state, so they can be called in any order. What stands for "nothing found" differs between them:
 * an empty text, the letter "D" or false, so a caller must test for the one that applies. One
 * due-date mode also depends on rows that must already be in NORVA.CLAUSULA_IN.
 */
#include "purchase/invoices/rules/NotaEntradaConsultas.h"

#include <memory>

#include "frame/U_NORVA.h"
#include "platform/db/Field.h"
#include "platform/text/Format.h"

// Goes from the invoice's items through material and product to the inventories that hold the same
// products, in warehouses of the invoice's company. Only inventories in situation 2 count, and
// only when the category has ATUALIZA_ESTOQUE_ENTRADA = 'N'; for other categories the result is
// empty.
QString NotaEntradaConsultas::inventarioFinalizado(const QVariant& sequencialNotaEntrada, bool fechar)
{
    auto q = NovaQuery({ "SELECT /*PRG #1753*/ DISTINCT I.ID_INVENTARIO",
        "  FROM NORVA_MAT.NOTA_ENTRADA N, NORVA_MAT.ITEM_ENTRADA IE, NORVA_MAT.MATERIAL M, NORVA_VEN.PRODUTO "
        "P,",
        "       NORVA_PCP.INVENTARIO_PRODUTO IP, NORVA_PCP.INVENTARIO I, NORVA_MAT.ALMOXARIFADO A,",
        "       NORVA_PCP.PARAMETROS PP, NORVA_MAT.CATEGORIA_NOTA_ENTRADA C",
        " WHERE IE.SEQUENCIAL_NOTA_ENTRADA = N.SEQUENCIAL_NOTA_ENTRADA",
        "   AND M.CODIGO_MATERIAL = IE.CODIGO_MATERIAL", "   AND P.CODIGO_MATERIAL = M.CODIGO_MATERIAL",
        "   AND IP.SEQUENCIAL_PRODUTO = P.SEQUENCIAL_PRODUTO", "   AND I.ID_INVENTARIO = IP.ID_INVENTARIO",
        "   AND A.CODIGO_ALMOXARIFADO = I.CODIGO_ALMOXARIFADO", "   AND A.CODIGO_EMPRESA = N.CODIGO_EMPRESA",
        "   AND PP.CODIGO_EMPRESA = N.CODIGO_EMPRESA",
        "   AND C.SEQUENCIAL_CATEGORIA_ENTRADA = N.SEQUENCIAL_CATEGORIA_ENTRADA",
        "   AND C.ATUALIZA_ESTOQUE_ENTRADA = 'N'", "   AND I.SITUACAO = 2",
        "   AND N.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA" });
    // The company's parameter chooses which inventory date is compared: the stock base date (1) or
    // the end of the count (0). Closing compares whole days: with a count ended on the 10th at
    // 15:00, an entry on the 9th blocks and one on the 10th does not. Otherwise the same day can
    // block too: an entry dated the 10th blocks if the invoice was created that day at 14:00, but
    // not at 16:00.
    if (fechar)
        q->SQL().Add(QStringLiteral("   AND ((PP.UTILIZA_DATA_BASE_INVENTARIO = 1 AND N.DATA_ENTRADA < "
                                    "TRUNC(I.DATA_BASE_ESTOQUE))"
                                    "     OR (PP.UTILIZA_DATA_BASE_INVENTARIO = 0 AND N.DATA_ENTRADA < "
                                    "TRUNC(I.DATA_FIM_CONTAGEM)))"));
    else
        q->SQL().Add(QStringLiteral(
            "   AND ((PP.UTILIZA_DATA_BASE_INVENTARIO = 1 AND N.DATA_ENTRADA <= I.DATA_BASE_ESTOQUE)"
            "     OR (PP.UTILIZA_DATA_BASE_INVENTARIO = 0 AND (N.DATA_ENTRADA < TRUNC(I.DATA_FIM_CONTAGEM)"
            "         OR (N.DATA_ENTRADA = TRUNC(N.DATA_CRIACAO) AND N.DATA_CRIACAO <= "
            "I.DATA_FIM_CONTAGEM))))"));
    // Added last because it must follow whichever condition was chosen. It makes the first row the
    // lowest ID_INVENTARIO, the one returned.
    q->SQL().Add(QStringLiteral(" ORDER BY I.ID_INVENTARIO"));
    q->ParamByName(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"))->SetValue(sequencialNotaEntrada);
    q->Open();
    return q->IsEmpty() ? QString() : q->Fields(0)->AsString();
}

// Mode 1 uses the purchase orders linked to the invoice; any other value uses the sales orders and
// ignores sequencialNotaEntrada and empresa. For those, the order keys are read from
// NORVA.CLAUSULA_IN under chave 70, so they must be there before the call.
QString NotaEntradaConsultas::vencimentoCondicaoPagamento(
    int modo, const QDateTime& emissao, const QVariant& sequencialNotaEntrada, const QVariant& empresa)
{
    std::unique_ptr<db::Query> q;
    if (modo == 1)
        q = NovaQuery({ "SELECT /*PRG #1753*/ :data_vencimento + fp.dias VENCIMENTO",
            "  FROM norva_mat.ordem_compra_entregue oce, norva_mat.ordem_compra oc,",
            "       norva_mat.pagamento_compra pc, norva_mat.forma_pagamento fp",
            " WHERE oc.ano_ordem_compra = oce.ano_ordem_compra",
            "   AND oc.numero_ordem_compra = oce.numero_ordem_compra",
            "   AND pc.ano_processo = oc.ano_processo", "   AND pc.numero_processo = oc.numero_processo",
            "   AND pc.codigo_fornecedor = oc.codigo_fornecedor",
            "   AND fp.codigo_forma_pagamento = pc.codigo_forma_pagamento", "   AND fp.dias >= 0",
            "   AND oce.sequencial_nota_entrada = :SEQUENCIAL_NOTA_ENTRADA",
            " ORDER BY pc.data_vencimento" });
    else
        q = NovaQuery({ "SELECT /*PRG #1753*/ :data_vencimento + pcp.quantidade_dias VENCIMENTO",
            "  FROM norva_ven.pedido p, norva_ven.condicao_pagamento cp, norva_ven.parcela_condicao pcp",
            " WHERE cp.codigo_condicao_pagamento = p.codigo_condicao_pagamento",
            "   AND pcp.codigo_condicao_pagamento = cp.codigo_condicao_pagamento",
            "   AND p.sequencial_pedido IN (SELECT valor FROM NORVA.CLAUSULA_IN WHERE chave = 70)",
            " ORDER BY pcp.quantidade_dias" });
    // Despite its name the parameter carries the issue date, to which the select adds days: an
    // issue on 10 March with 30 days gives 9 April.
    q->ParamByName(QStringLiteral("data_vencimento"))->SetAsDateTime(emissao);
    // Only the select of mode 1 has this parameter.
    if (modo == 1)
        q->ParamByName(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"))->SetValue(sequencialNotaEntrada);
    q->Open();
    QDateTime data;
    if (!q->IsEmpty()) {
        // Only the first row is read, so the ORDER BY of each select decides which term is used.
        data = q->Fields(0)->Value().toDateTime();
    } else if (modo == 1) {
        // Reached only in mode 1 when no payment term was found. A null or zero minimum leaves the
        // date invalid and the result empty; a fraction is cut, so 7.5 adds 7 days.
        const double dias = BuscaValorCampo(QStringLiteral("norva_fin.parametros"),
            QStringLiteral("dias_minimo_vencimento"), QStringLiteral("codigo_empresa"), QString(), empresa)
                                .toDouble();
        if (dias > 0)
            data = emissao.addDays(static_cast<qint64>(dias));
    }
    // The text follows the short date format of the current settings, so it is for display and not
    // for comparing dates.
    return data.isValid() ? text::formatDateTime(text::formatSettings().shortDateFormat, data) : QString();
}

QString NotaEntradaConsultas::codigoOrgaoSefaz(const QString& uf)
{
    return BuscaValorCampo(QStringLiteral("norva_mat.estado"), QStringLiteral("codigo_orgao_sefaz"),
        QStringLiteral("uf"), QString(), uf)
        .toString();
}

// The reverse of codigoOrgaoSefaz, over the same table. In both, a null value becomes an empty
// text.
QString NotaEntradaConsultas::ufOrgaoSefaz(int codigo)
{
    return BuscaValorCampo(QStringLiteral("norva_mat.estado"), QStringLiteral("uf"),
        QStringLiteral("codigo_orgao_sefaz"), QString(), codigo)
        .toString();
}

bool NotaEntradaConsultas::possuiBoletimPedidoCartao(double sequencialNotaEntrada)
{
    auto q = NovaQuery({ "SELECT /*PRG #1753*/ COUNT(*) QUANTIDADE",
        "  FROM norva_ven.boletim_ocorrencia_dev B, norva_ven.pedido P, norva_fin.especie_cobranca E",
        " WHERE P.sequencial_pedido = B.sequencial_pedido",
        "   AND E.id_especie_cobranca = P.id_especie_cobranca", "   AND E.tipo = 'CT'",
        "   AND B.sequencial_nota_entrada = :sequencial_nota_entrada" });
    q->ParamByName(QStringLiteral("sequencial_nota_entrada"))->SetAsFloat(sequencialNotaEntrada);
    q->Open();
    // COUNT(*) without grouping returns one row even when nothing matches, so no empty check is
    // needed.
    return q->FieldByName(QStringLiteral("QUANTIDADE"))->AsFloat() > 0;
}

// Only a stored 1 gives true; no category, a null column or any other number gives false.
bool NotaEntradaConsultas::validarEmissaoCompra(const QVariant& categoria)
{
    if (categoria.isNull())
        return false;
    const QVariant valida = BuscaValorCampo(QStringLiteral("NORVA_MAT.CATEGORIA_NOTA_ENTRADA"),
        QStringLiteral("VALIDAR_EMISSAO_ORDEM_COMPRA"), QStringLiteral("SEQUENCIAL_CATEGORIA_ENTRADA"),
        QString(), categoria);
    return !valida.isNull() && valida.toDouble() == 1;
}

QString NotaEntradaConsultas::situacaoNfe(double sequencialNotaEntrada)
{
    auto q = NovaQuery();
    q->SQL().Add(QStringLiteral("SELECT /*PRG #1753*/ NF.SITUACAO"));
    q->SQL().Add(QStringLiteral("  FROM NORVA_MAT.NOTA_ENTRADA N, NORVA_NFE.NOTA_FISCAL NF"));
    q->SQL().Add(QStringLiteral(" WHERE NF.ID_NOTA_FISCAL = N.ID_NOTA_FISCAL"));
    q->SQL().Add(QStringLiteral("   AND N.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA"));
    q->ParamByName(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"))->SetAsFloat(sequencialNotaEntrada);
    q->Open();
    // The inner join gives no row both for an invoice without a linked NF-e and for a key that
    // does not exist, so "D" covers the two cases.
    return q->IsEmpty() ? QStringLiteral("D") : q->FieldByName(QStringLiteral("SITUACAO"))->AsString();
}

QString NotaEntradaConsultas::ressarcimentoAutomatico(double empresa)
{
    auto q = NovaQuery();
    q->SQL().Add(
        QStringLiteral("SELECT /*PRG #1753*/ NVL(P.RESSARCIMENTO_AUTOMATICO, 'N') RESSARCIMENTO_AUTOMATICO"));
    q->SQL().Add(QStringLiteral("  FROM NORVA_MAT.PARAMETRO_MATERIAIS P"));
    q->SQL().Add(QStringLiteral(" WHERE P.CODIGO_EMPRESA = :CODIGO_EMPRESA"));
    q->ParamByName(QStringLiteral("CODIGO_EMPRESA"))->SetAsFloat(empresa);
    q->Open();
    const db::Field* f = q->FindField(QStringLiteral("RESSARCIMENTO_AUTOMATICO"));
    // Separates a company without a parameter row (empty text) from one whose rule is unset ("N").
    if (q->IsEmpty() || !f)
        return QString();
    return f->IsNull() ? QStringLiteral("N") : f->AsString();
}

// A row without a company applies to every company, so it matches beside the company's own. The
// result holds a string in either case, an empty one when no row matches.
QVariant NotaEntradaConsultas::observacaoImposto(
    double cfop, double tipoImposto, double tipoTributacao, double empresa)
{
    auto q = NovaQuery({ "SELECT /*PRG #1753*/ O.OBSERVACAO", "  FROM NORVA_MAT.OBSERVACAO_IMPOSTO O",
        " WHERE O.SEQUENCIAL_NATUREZA_OPERACAO = :CFOP", "   AND O.CODIGO_TIPO_IMPOSTO = :TIPO_IMPOSTO",
        "   AND O.CODIGO_TIPO_TRIBUTACAO = :TIPO_TRIBUTACAO",
        "   AND (O.CODIGO_EMPRESA = :CODIGO_EMPRESA OR O.CODIGO_EMPRESA IS NULL)" });
    q->ParamByName(QStringLiteral("CFOP"))->SetAsFloat(cfop);
    q->ParamByName(QStringLiteral("TIPO_IMPOSTO"))->SetAsFloat(tipoImposto);
    q->ParamByName(QStringLiteral("TIPO_TRIBUTACAO"))->SetAsFloat(tipoTributacao);
    q->ParamByName(QStringLiteral("CODIGO_EMPRESA"))->SetAsFloat(empresa);
    q->Open();
    return q->IsEmpty() ? QVariant(QString())
                        : QVariant(q->FieldByName(QStringLiteral("OBSERVACAO"))->AsString());
}
