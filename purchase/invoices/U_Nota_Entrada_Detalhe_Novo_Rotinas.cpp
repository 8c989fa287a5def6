// Small routines of the incoming-invoice detail form used by the closing, the payable titles and
// the category: the inventory block, advances of purchase orders, the first due date, the SEFAZ
// state codes, the card-payment return bulletin and the transport page rule.

#include <initializer_list>
#include <memory>

#include "frame/U_NORVA.h"
#include "frame/U_NORVA_Controles.h"
#include "platform/core/Abort.h"
#include "platform/db/Field.h"
#include "platform/text/Format.h"
#include "platform/ui/Dialogs.h"
#include "purchase/invoices/U_Nota_Entrada_Detalhe_Novo.h"
#include "purchase/invoices/U_Nota_Entrada_Detalhe_Novo_Parte.h"
#include "purchase/invoices/U_Nota_Entrada_Novo.h"
using namespace detalhenota;

// Returns true when a finished inventory blocks the action, after telling the user which one. The
// action text does double duty: it selects the date rule and is placed in the message, so a word
// other than "Fechar" or "Reabrir" returns false without querying.
bool TF_Nota_Entrada_Detalhe_Novo::VerificaInventarioFinalizado(const QString& acao)
{
    const bool fechar = acao == QLatin1String("Fechar");
    if (!fechar && acao != QLatin1String("Reabrir"))
        return false;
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
    // Closing compares whole days strictly. With a stock base date on the 10th, an invoice entered
    // on the 9th is blocked and one entered on the 10th is not. UTILIZA_DATA_BASE_INVENTARIO
    // chooses between the base date and the end of the count. The text is appended while the
    // statement still ends in its WHERE clause.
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
    // The order makes the message name the lowest inventory number when several of them block the
    // invoice.
    q->SQL().Add(QStringLiteral(" ORDER BY I.ID_INVENTARIO"));
    q->ParamByName(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"))
        ->SetValue(Lista.Q_Nota_Entrada.FieldValues(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA")));
    q->Open();
    if (q->IsEmpty())
        return false;
    ui::MessageDlg(QStringLiteral("Atenção! Não é possível ") + acao
            + QStringLiteral(" a Nota pois existe o Inventário ") + q->Fields(0)->AsString()
            + QStringLiteral(" finalizado com data posterior a data de Entrada da Nota."),
        ui::mtError, ui::mbOK);
    return true;
}

// Walks the purchase orders of the invoice and links their settled advance titles to it, as long
// as the amount already compensated is below the invoice total. The caller passes both datasets
// open; the advances are left unfiltered and freshly reopened, while the orders end past their
// last row.
void TF_Nota_Entrada_Detalhe_Novo::IncluiAdiantamentoOrdemCompra(
    db::Dataset& adiantamentos, db::Dataset& ordens, double valorTotal, double sequencialNotaEntrada)
{
    // Sums what VENCIMENTOS_NOTA records as paid for this invoice, or for one title when a value
    // is given. A null argument leaves the title condition out, and NVL turns an invoice without
    // instalments into 0.
    auto soma = [sequencialNotaEntrada](const QVariant& titulo) {
        auto q = NovaQuery({ "SELECT /*PRG #1753*/ NVL(SUM(VN.VALOR_PAGO), 0) valor_adiantamento",
            "  FROM NORVA_MAT.VENCIMENTOS_NOTA VN",
            " WHERE VN.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA" });
        if (!titulo.isNull()) {
            q->SQL().Add(QStringLiteral("   AND VN.SEQUENCIAL_TITULO_PAGAR = :SEQUENCIAL_TITULO_PAGAR"));
            q->ParamByName(QStringLiteral("SEQUENCIAL_TITULO_PAGAR"))->SetValue(titulo);
        }
        q->ParamByName(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"))->SetAsFloat(sequencialNotaEntrada);
        q->Open();
        return q->Fields(0)->AsFloat();
    };
    for (ordens.First(); !ordens.Eof(); ordens.Next()) {
        // The total is read again for each order, because the previous pass may have added to it.
        // With a total of 1000 and 400 compensated the next advance is tried; at 1000 the
        // remaining orders are passed over.
        if (soma(QVariant()) < valorTotal) {
            const QString ano = ordens.FieldByName(QStringLiteral("ano_ordem_compra"))->AsString();
            const QString numero = ordens.FieldByName(QStringLiteral("numero_ordem_compra"))->AsString();
            adiantamentos.SetFilter(QStringLiteral("ano_ordem_compra = ") + ano
                + QStringLiteral(" and numero_ordem_compra = ") + numero);
            adiantamentos.SetFiltered(true);
            // An advance with no settlement date has not been paid yet, so its title is not
            // linked.
            if (!adiantamentos.IsEmpty()
                && !adiantamentos.FieldByName(QStringLiteral("data_baixa"))->IsNull()) {
                const QVariant titulo = adiantamentos.FieldValues(QStringLiteral("SEQUENCIAL_TITULO_PAGAR"));
                auto liga = NovaQuery({ "UPDATE /*PRG #1753*/ NORVA_FIN.TITULO_PAGAR",
                    "   SET SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA",
                    " WHERE SEQUENCIAL_TITULO_PAGAR = :SEQUENCIAL_TITULO_PAGAR" });
                liga->ParamByName(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"))
                    ->SetAsFloat(sequencialNotaEntrada);
                liga->ParamByName(QStringLiteral("SEQUENCIAL_TITULO_PAGAR"))->SetValue(titulo);
                liga->ExecSQL();
                // The sum is taken after the update, so the message reports what is recorded for
                // the title once it belongs to the invoice.
                const double compensado = soma(titulo);
                ui::MessageDlg(QStringLiteral("Atenção! Adiantamento gerado a partir da Ordem de Compra ")
                        + ano + QLatin1Char('/') + numero + QStringLiteral(" incluído automaticamente.")
                        + QLatin1Char('\r') + QStringLiteral("Título: ")
                        + adiantamentos.FieldByName(QStringLiteral("NUMERO_TITULO"))->AsString()
                        + QStringLiteral(" Valor Compensado: ")
                        + text::formatFloat(QStringLiteral("0.00"), compensado),
                    ui::mtInformation, ui::mbOK);
            }
        }
        // The filter names a single order and must be removed before the next pass. Closing and
        // reopening also brings in the title that was just changed.
        adiantamentos.SetFiltered(false);
        adiantamentos.SetFilter(QString());
        adiantamentos.Close();
        adiantamentos.Open();
    }
}

// Works out the first due date as issue date plus payment-term days and hands the same text back
// as result and through the reference. Mode 1 follows the purchase orders delivered with the
// invoice; other modes follow the sales orders whose keys stand in CLAUSULA_IN under key 70, a
// list that must be filled beforehand. Without a date the text is empty.
QString TF_Nota_Entrada_Detalhe_Novo::BuscaVencimentoCondicaoPagamento(int modo, QString& vencimento)
{
    db::Query& nota = Lista.Q_Nota_Entrada;
    vencimento.clear();
    const QDateTime emissao = nota.FieldValues(QStringLiteral("DATA_EMISSAO")).toDateTime();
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
    // Adding a number to a date in Oracle adds days. In the sales branch, terms of 30 and 60 days
    // sort 30 first, so the first row is the issue date plus 30.
    q->ParamByName(QStringLiteral("data_vencimento"))->SetAsDateTime(emissao);
    if (modo == 1)
        q->ParamByName(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"))
            ->SetValue(nota.FieldValues(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA")));
    q->Open();
    QDateTime data;
    if (!q->IsEmpty()) {
        data = q->Fields(0)->Value().toDateTime();
    } else if (modo == 1) {
        // Orders without a usable term fall back to the company's minimum number of days, counted
        // from the issue date. A minimum of 0 leaves the date invalid and so the text empty.
        const double dias = BuscaValorCampo(QStringLiteral("norva_fin.parametros"),
            QStringLiteral("dias_minimo_vencimento"), QStringLiteral("codigo_empresa"), QString(),
            nota.FieldValues(QStringLiteral("CODIGO_EMPRESA")))
                                .toDouble();
        if (dias > 0)
            data = emissao.addDays(static_cast<qint64>(dias));
    }
    if (data.isValid())
        vencimento = text::formatDateTime(text::formatSettings().shortDateFormat, data);
    return vencimento;
}

// Looks up the SEFAZ code by state; RetornaUFOrgaoSefaz makes the inverse search in the same
// table.
QString TF_Nota_Entrada_Detalhe_Novo::RetornaCodigoOrgaoSefaz(const QString& uf)
{
    return BuscaValorCampo(QStringLiteral("norva_mat.estado"), QStringLiteral("codigo_orgao_sefaz"),
        QStringLiteral("uf"), QString(), uf)
        .toString();
}

QString TF_Nota_Entrada_Detalhe_Novo::RetornaUFOrgaoSefaz(int codigo)
{
    return BuscaValorCampo(QStringLiteral("norva_mat.estado"), QStringLiteral("uf"),
        QStringLiteral("codigo_orgao_sefaz"), QString(), codigo)
        .toString();
}

// Tells whether the invoice has a return bulletin whose order was charged under a collection kind
// of type CT. COUNT yields one row even without matches, so the field can be read with no check
// for an empty result.
bool TF_Nota_Entrada_Detalhe_Novo::PossuiBoletimPedidoCartao(double sequencialNotaEntrada)
{
    auto q = NovaQuery({ "SELECT /*PRG #1753*/ COUNT(*) QUANTIDADE",
        "  FROM norva_ven.boletim_ocorrencia_dev B, norva_ven.pedido P, norva_fin.especie_cobranca E",
        " WHERE P.sequencial_pedido = B.sequencial_pedido",
        "   AND E.id_especie_cobranca = P.id_especie_cobranca", "   AND E.tipo = 'CT'",
        "   AND B.sequencial_nota_entrada = :sequencial_nota_entrada" });
    q->ParamByName(QStringLiteral("sequencial_nota_entrada"))->SetAsFloat(sequencialNotaEntrada);
    q->Open();
    return q->FieldByName(QStringLiteral("QUANTIDADE"))->AsFloat() > 0;
}
