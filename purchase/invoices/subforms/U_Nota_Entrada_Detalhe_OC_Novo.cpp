/*
 * Shows one purchase-order item above a grid of the invoices linked to its order. The constructor
 * writes the SQL of Q_Notas and lays out the screen, but the grid stays empty until abreNotas
 * binds the order and material and opens the query. The header follows the current row of the data
 * source passed in, while the grid follows the last abreNotas call, so the caller keeps both on
 * the same item.
 */
#include "purchase/invoices/subforms/U_Nota_Entrada_Detalhe_OC_Novo.h"

#include <utility>

#include "platform/db/Param.h"
#include "purchase/invoices/list/U_Nota_Entrada_Novo_Pesquisa.h"
#include "purchase/invoices/subforms/GradeNota.h"

TF_Nota_Entrada_Detalhe_OC_Novo::TF_Nota_Entrada_Detalhe_OC_Novo(ui::Component* AOwner, db::DataSource& item)
    : TF_DetailGrid5(AOwner, QStringLiteral("TF_Nota_Entrada_Detalhe_OC_Novo"))
{
    SetName(QStringLiteral("F_Nota_Entrada_Detalhe_OC_Novo"));
    Q_Notas.SetName(QStringLiteral("Q_Notas"));
    // The invoice's own document model wins over its category's. A filled DATA_BAIXA_DIVERGENCIA
    // gives FECHADA whatever SITUACAO says: 'D' without that date reads DIVERGÊNCIAS, with it
    // FECHADA, and a letter not listed also falls to FECHADA. The (+) joins keep invoices that
    // have no category or supplier row. Quantity, unit and values are read from ITEM_COMPRA, the
    // order's item.
    nota_entrada::escreveSQL(Q_Notas.SQL(),
        {
            "SELECT /*PRG #1753*/ NVL(N.CODIGO_MODELO_DOCUMENTO, C.CODIGO_MODELO) MODELO, N.ESPECIE, "
            "N.SERIE,",
            "       N.NOTA_ENTRADA, N.DATA_EMISSAO, N.DATA_ENTRADA,",
            "       DECODE(N.DATA_BAIXA_DIVERGENCIA, NULL, DECODE(N.SITUACAO, 'A', 'ABERTA', 'C', "
            "'CANCELADA',",
            "              'R', 'DENEGADA', 'D', 'DIVERGÊNCIAS', 'V', 'ADVERTÊNCIAS', 'FECHADA'), 'FECHADA') "
            "DESC_SITUACAO,",
            "       N.CODIGO_FORNECEDOR, F.RAZAO_SOCIAL, IC.QUANTIDADE, IC.CODIGO_UNIDADE_MEDIDA, "
            "IC.VALOR_UNITARIO,",
            "       IC.VALOR_TOTAL",
            "  FROM NORVA_MAT.NOTA_ENTRADA N, NORVA_MAT.V_ORDEM_COMPRA_ENTREGUE OC,",
            "       NORVA_MAT.CATEGORIA_NOTA_ENTRADA C, NORVA_MAT.FORNECEDOR F, NORVA_MAT.ITEM_COMPRA IC",
            " WHERE N.SEQUENCIAL_NOTA_ENTRADA = OC.SEQUENCIAL_NOTA_ENTRADA",
            "   AND C.SEQUENCIAL_CATEGORIA_ENTRADA(+) = N.SEQUENCIAL_CATEGORIA_ENTRADA",
            "   AND F.CODIGO_FORNECEDOR(+) = N.CODIGO_FORNECEDOR",
            "   AND IC.ANO_ORDEM_COMPRA = OC.ANO_ORDEM_COMPRA",
            "   AND IC.NUMERO_ORDEM_COMPRA = OC.NUMERO_ORDEM_COMPRA",
            "   AND IC.CODIGO_MATERIAL = :CODIGO_MATERIAL",
            "   AND OC.ANO_ORDEM_COMPRA = :ANO_ORDEM_COMPRA",
            "   AND OC.NUMERO_ORDEM_COMPRA = :NUMERO_ORDEM_COMPRA",
            " ORDER BY N.NOTA_ENTRADA DESC",
        });
    montaTela(item);
    DoCreate();
}

void TF_Nota_Entrada_Detalhe_OC_Novo::montaTela(db::DataSource& item)
{
    SetCaption(QStringLiteral("Notas de Entrada vinculadas ao Item da Ordem de Compra"));
    SetBounds(0, 0, 960, 520);
    SetPosition(ui::poScreenCenter);
    // Insert and save are each reachable by a button and by a menu item, so both have to be
    // hidden.
    for (ui::Control* c : { static_cast<ui::Control*>(&B_Novo), static_cast<ui::Control*>(&B_Grava) })
        c->SetVisible(false);
    Novo1.SetVisible(false);
    Grava1.SetVisible(false);

    pnlItem.SetAlign(ui::alTop);
    pnlItem.SetHeight(112);
    lblMaterial.SetBounds(8, 8, 600, 17);
    // Each value of the order item under its caption, left to right.
    const std::pair<ui::DBText*, std::pair<const char*, const char*>> valores[] = {
        { &txtOrdemCompra, { "Ano / Ordem Compra", "ANO_NUMERO_ORDEM_COMPRA" } },
        { &txtValorUnitario, { "Valor Unitário", "VALOR_UNITARIO" } },
        { &txtImpostos, { "Impostos", "VALOR_IMPOSTOS" } },
        { &txtFrete, { "Frete", "FRETE" } },
        { &txtAcrescimos, { "Acréscimos", "ACRESCIMO_VALOR" } },
        { &txtDescontos, { "Descontos", "DESCONTO_VALOR" } },
        { &txtValorTotal, { "Valor Total", "VALOR_TOTAL" } },
    };
    // Seven columns of 110 with a gap of 6: they start at 8, 124, 240 and so on up to 704, and the
    // last ends at 814, inside the form's 960.
    int left = 8;
    for (const auto& [texto, campo] : valores) {
        // The captions have no member of their own; the form is their owner and pnlItem their
        // parent.
        auto* rotulo = new ui::Label(this, QString(), &pnlItem);
        // Captions carry accented letters, as in "Unitário", and need UTF-8; the field names are
        // plain ASCII.
        rotulo->SetCaption(QString::fromUtf8(campo.first));
        rotulo->SetBounds(left, 32, 110, 17);
        texto->SetDataSource(&item);
        texto->SetDataField(QString::fromLatin1(campo.second));
        texto->SetBounds(left, 50, 110, 17);
        left += 116;
    }
    gbQuantidades.SetCaption(QStringLiteral(" Quantidades "));
    gbQuantidades.SetBounds(8, 70, 600, 40);
    const std::pair<ui::DBText*, std::pair<const char*, const char*>> quantidades[] = {
        { &txtQuantidade, { "Quantidade Comprada", "QUANTIDADE" } },
        { &txtQuantidadeRecebida, { "Quantidade Recebida", "QUANTIDADE_RECEBIDA" } },
        { &txtSaldo, { "Saldo", "QUANTIDADE_SALDO" } },
    };
    // Here the caption stands beside its value: 120 for the caption, the value at +124 with 60,
    // then a gap of 12, which makes the step 196. The third value ends at 584, inside the box's
    // 600.
    left = 8;
    for (const auto& [texto, campo] : quantidades) {
        auto* rotulo = new ui::Label(this, QString(), &gbQuantidades);
        rotulo->SetCaption(QString::fromUtf8(campo.first));
        rotulo->SetBounds(left, 18, 120, 17);
        texto->SetDataSource(&item);
        texto->SetDataField(QString::fromLatin1(campo.second));
        texto->SetBounds(left + 124, 18, 60, 17);
        left += 196;
    }

    gbNotas.SetCaption(QStringLiteral(" Notas de Entrada "));
    // pnlItem keeps its 112 at the top and the invoices take whatever height is left.
    gbNotas.SetAlign(ui::alClient);
    grd_Notas.SetAlign(ui::alClient);
    view_Notas.SetDataSource(&DS_Notas);
    // The optional third entry is the number format: four decimals for quantity and unit price,
    // two for the total.
    nota_entrada::montaColunas(view_Notas,
        { { "MODELO", "Mod." }, { "ESPECIE", "Esp." }, { "SERIE", "Série" }, { "NOTA_ENTRADA", "Documento" },
            { "DATA_EMISSAO", "Emissão" }, { "DATA_ENTRADA", "Entrada" }, { "DESC_SITUACAO", "Situação" },
            { "CODIGO_FORNECEDOR", "Remetente" }, { "RAZAO_SOCIAL", "Razão Social" },
            { "QUANTIDADE", "Quantidade", ",0.0000" }, { "CODIGO_UNIDADE_MEDIDA", "Unid." },
            { "VALOR_UNITARIO", "Unitário", ",0.0000" }, { "VALOR_TOTAL", "Valor Total", ",0.00" } });
    view_Notas.SetFooter(true);
    // The footers look their columns up by field name, so montaColunas must have created them
    // first.
    view_Notas.AddFooterSummary(
        view_Notas.GetColumnByFieldName(QStringLiteral("QUANTIDADE")), ui::skSum, QStringLiteral(",0.0000"));
    view_Notas.AddFooterSummary(
        view_Notas.GetColumnByFieldName(QStringLiteral("VALOR_TOTAL")), ui::skSum, QStringLiteral(",0.00"));
}

void TF_Nota_Entrada_Detalhe_OC_Novo::abreNotas(
    const QVariant& ano, const QVariant& numero, const QVariant& material)
{
    // Closed before the new values are bound, so the method can be called again for another item
    // and Open runs the query afresh. A null value matches no row because an SQL comparison with
    // NULL is never true.
    Q_Notas.Close();
    Q_Notas.ParamByName(QStringLiteral("ANO_ORDEM_COMPRA"))->SetValue(ano);
    Q_Notas.ParamByName(QStringLiteral("NUMERO_ORDEM_COMPRA"))->SetValue(numero);
    Q_Notas.ParamByName(QStringLiteral("CODIGO_MATERIAL"))->SetValue(material);
    Q_Notas.Open();
}
