/*
 * Spreads an invoice's header discount and accessory expenses over its items and recomputes their
 * ICMS, with one read of the items feeding the calculation. recalculaRateioItens loads the rows
 * into a vector of Item, computes the shares in memory, lets itemDoResiduo settle the leftover
 * cents and then writes. The order matters: the residue has to be placed before the item rows are
 * written, and the cost objects and unit values are touched after them. tributacaoManual and
 * pesoNota are independent reads of the same item table, and no state is kept between calls.
 */
#include "purchase/invoices/rules/NotaEntradaRateio.h"

#include <memory>

#include "frame/U_NORVA.h"
#include "frame/U_NORVA_Fiscal.h"
#include "platform/core/ModuleError.h"
#include "platform/db/Field.h"
#include "platform/text/Decimal.h"

namespace rateio {

namespace {

using text::Decimal;

// Money is compared and added as decimals of two places, so sums of cents match exactly where sums
// of doubles might not. A tie goes to the even cent: 0.125 becomes 0.12 and 0.375 becomes 0.38.
Decimal centavos(double valor)
{
    return Decimal::fromDouble(valor).roundHalfEven(2);
}

// One item as the apportionment reads it, and what it computes for it.
struct Item {
    // The key of the item's row: gravaItem updates by it, while ajustaObjetoCusto finds the cost
    // objects by material and warehouse.
    double sequencial = 0;
    double material = 0;
    double almoxarifado = 0;
    double valorMercadoria = 0;
    double valorTotal = 0;
    double valorFrete = 0;
    // Holds the IPI only when the item's IPI enters the ICMS base; otherwise leItens leaves 0
    // here, even if the row has an IPI value.
    double valorIPI = 0;
    double tipoTributacao = 0;
    double naoConsideraDesconto = 0;
    double icmsStRetido = 0;
    // The shares stored before this run, kept because gravaItem overwrites the columns they came
    // from.
    double descontoAnterior = 0;
    double despesasAnteriores = 0;
    double aliquota = 0;
    double reducao = 0;
    double base = 0;
    double valorICMS = 0;
    // The new shares. They are not read from the row and start at 0 until CalculaICMSItem has run.
    double desconto = 0;
    double despesas = 0;
};

// The order by the item's key makes the result repeatable: itemDoResiduo takes the first read
// among equal totals, so the same item gets the leftover cents on every run.
std::vector<Item> leItens(double sequencialNota)
{
    auto q = NovaQuery(
        { "SELECT /*PRG #1753*/ I.SEQUENCIAL_ITEM_ENTRADA, I.CODIGO_MATERIAL, I.CODIGO_ALMOXARIFADO,",
            "       I.VALOR_MERCADORIA, I.VALOR_TOTAL, I.VALOR_FRETE, I.VALOR_IPI,",
            "       I.DESTACA_IPI_BASE_CALCULO_ICMS, I.CODIGO_TIPO_TRIBUTACAO, I.NAO_CONSIDERA_DESCONTO,",
            "       I.ICMS, I.REDUCAO_ICMS, I.BASE_CALCULO_ICMS, I.VALOR_ICMS_NFE, I.DESCONTO_NOTA,",
            "       I.DESPESAS_ACESSORIAS, I.VALOR_ICMS_ST_RETIDO", "  FROM NORVA_MAT.ITEM_ENTRADA I",
            " WHERE I.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA",
            " ORDER BY I.SEQUENCIAL_ITEM_ENTRADA" },
        { { "SEQUENCIAL_NOTA_ENTRADA", sequencialNota } });
    std::vector<Item> itens;
    const auto v = [&q](const char* campo) { return q->FieldByName(QString::fromLatin1(campo))->AsFloat(); };
    for (q->Open(); !q->Eof(); q->Next()) {
        Item i;
        i.sequencial = v("SEQUENCIAL_ITEM_ENTRADA");
        i.material = v("CODIGO_MATERIAL");
        i.almoxarifado = v("CODIGO_ALMOXARIFADO");
        i.valorMercadoria = v("VALOR_MERCADORIA");
        i.valorTotal = v("VALOR_TOTAL");
        i.valorFrete = v("VALOR_FRETE");
        // The flag decides here, once, so the calculation can use valorIPI without knowing about
        // it: an IPI of 30 with the flag at 0 is read as 0.
        i.valorIPI = v("DESTACA_IPI_BASE_CALCULO_ICMS") == 1 ? v("VALOR_IPI") : 0;
        i.tipoTributacao = v("CODIGO_TIPO_TRIBUTACAO");
        i.naoConsideraDesconto = v("NAO_CONSIDERA_DESCONTO");
        i.icmsStRetido = v("VALOR_ICMS_ST_RETIDO");
        i.aliquota = v("ICMS");
        i.reducao = v("REDUCAO_ICMS");
        i.base = v("BASE_CALCULO_ICMS");
        i.valorICMS = v("VALOR_ICMS_NFE");
        i.descontoAnterior = v("DESCONTO_NOTA");
        i.despesasAnteriores = v("DESPESAS_ACESSORIAS");
        itens.push_back(i);
    }
    return itens;
}

// The sum tells recalculaRateioItens whether the items already carry discounts of their own. NVL
// turns an invoice without items, or with null discounts, into 0.
double descontoProprioItens(double sequencialNota)
{
    auto q = NovaQuery({ "SELECT /*PRG #1753*/ NVL(SUM(I.VALOR_DESCONTO_ITEM), 0) DESCONTO_ITENS",
                           "  FROM NORVA_MAT.ITEM_ENTRADA I",
                           " WHERE I.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA" },
        { { "SEQUENCIAL_NOTA_ENTRADA", sequencialNota } });
    q->Open();
    return q->Fields(0)->AsFloat();
}

// The item's new shares and ICMS; the update must find the item.
void gravaItem(const Item& i)
{
    // One parameter fills both DESPESAS_ACESSORIAS and ACRESCIMO_NOTA, so the two columns stay
    // equal. The update also resets the manual-taxation flag and the release flags, so a caller
    // that needs the answer of tributacaoManual must ask before the apportionment runs.
    auto q = NovaQuery(
        { "UPDATE /*PRG #1753*/ NORVA_MAT.ITEM_ENTRADA",
            "   SET DESPESAS_ACESSORIAS = :despesas_acessorias, ACRESCIMO_NOTA = :despesas_acessorias,",
            "       ICMS = :icms, REDUCAO_ICMS = :reducao_icms, BASE_CALCULO_ICMS = :base_calculo_icms,",
            "       VALOR_ICMS_NFE = :valor_icms_nfe, TRIBUTACAO_ALTERADA_MANUAL = 0, DESCONTO_NOTA = "
            ":desconto_nota,",
            "       LIBERADO_VALOR_ICMS_NFE = 0, LIBERADO_VALOR_IPI_NFE = 0, LIBERADO_VALOR_PIS_NFE = 0,",
            "       LIBERADO_VALOR_COFINS_NFE = 0, LIBERADO_VALOR_ISS = 0",
            " WHERE SEQUENCIAL_ITEM_ENTRADA = :sequencial_item_entrada" },
        { { "despesas_acessorias", i.despesas }, { "icms", i.aliquota }, { "reducao_icms", i.reducao },
            { "base_calculo_icms", i.base }, { "valor_icms_nfe", i.valorICMS },
            { "desconto_nota", i.desconto }, { "sequencial_item_entrada", i.sequencial } });
    q->ExecSQL();
    // An item deleted since leItens read it updates no row. The exception then stops the run
    // before later items are written, and the caller's transaction undoes the earlier ones.
    if (q->RowsAffected() != 1)
        throw core::ModuleError(
            QStringLiteral("O item %1 da nota não foi encontrado para o rateio.").arg(i.sequencial));
}

// Hands the database procedure the old and new shares together. The old ones come from the Item in
// memory, since by now gravaItem has replaced them in the row.
void atualizaDistribuicaoFinanceira(const Item& i)
{
    auto bloco = NovaQuery(
        { "BEGIN",
            "  NORVA_MAT.PKG_ITEM_ENTRADA.atualizar_distribuicao_financ(:SEQUENCIAL_ITEM_ENTRADA, "
            ":OLD_DESCONTO_NOTA, :OLD_DESPESAS_ACESSORIAS, :NEW_DESCONTO_NOTA, :NEW_DESPESAS_ACESSORIAS);",
            "END;" },
        { { "SEQUENCIAL_ITEM_ENTRADA", i.sequencial }, { "OLD_DESCONTO_NOTA", i.descontoAnterior },
            { "OLD_DESPESAS_ACESSORIAS", i.despesasAnteriores }, { "NEW_DESCONTO_NOTA", i.desconto },
            { "NEW_DESPESAS_ACESSORIAS", i.despesas } });
    bloco->ExecSQL();
}

// The cents the rounding of the shares left over go to the item of the largest total (the first
// read among equals), when the items add up to the header's products and services.
Item* itemDoResiduo(std::vector<Item>& itens, const CabecalhoRateio& nota)
{
    // The first pass does two things: it adds up the item totals in cents and finds the largest.
    // The comparison is strict, so a later item with an equal total does not replace the first.
    Decimal soma;
    Item* maior = nullptr;
    for (Item& i : itens) {
        soma += centavos(i.valorTotal);
        if (!maior || i.valorTotal > maior->valorTotal)
            maior = &i;
    }
    // No residue is placed when there are no items, when the item totals differ from the header
    // (99.99 against 100.00, say), or when there is nothing to spread. A difference could then
    // come from missing items and not from rounding.
    if (!maior || soma != centavos(nota.totalProdutos + nota.valorServico)
        || (nota.descontos <= 0 && nota.despesasAcessorias <= 0))
        return nullptr;
    Decimal descontos;
    Decimal despesas;
    for (const Item& i : itens) {
        descontos += centavos(i.desconto);
        despesas += centavos(i.despesas);
    }
    // What the header asks for less what the rounded shares add up to. A discount of 10.00 over
    // shares of 3.33, 3.33 and 3.33 leaves 0.01; shares that add up to too much give a negative
    // difference.
    const Decimal diferencaDesconto = centavos(nota.descontos > 0 ? nota.descontos : 0) - descontos;
    const Decimal diferencaDespesas
        = centavos(nota.despesasAcessorias > 0 ? nota.despesasAcessorias : 0) - despesas;
    if (diferencaDesconto == Decimal() && diferencaDespesas == Decimal())
        return nullptr;
    // Each difference is applied only when the header has that value. In the example above the
    // largest item goes from 3.33 to 3.34, and the shares then add up to 10.00.
    if (nota.descontos > 0)
        maior->desconto = (centavos(maior->desconto) + diferencaDesconto).toDouble();
    if (nota.despesasAcessorias > 0)
        maior->despesas = (centavos(maior->despesas) + diferencaDespesas).toDouble();
    // The pointer refers to an element of the caller's vector, so the vector must not grow or be
    // reordered while it is in use.
    return maior;
}

// The adjusted item's cost objects take the same cents, on their last row.
void ajustaObjetoCusto(double sequencialNota, const Item& i)
{
    auto q = NovaQuery(
        { "SELECT /*PRG #1753*/ MAX(O.ID_OBJETO_CUSTO_ITEM_ENTRADA) ID_OBJETO_CUSTO_ITEM_ENTRADA,",
            "       NVL(SUM(O.VALOR), 0) VALOR", "  FROM NORVA_MAT.OBJETO_CUSTO_ITEM_ENTRADA O",
            " WHERE O.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA",
            "   AND O.CODIGO_MATERIAL = :CODIGO_MATERIAL",
            "   AND O.CODIGO_ALMOXARIFADO = :CODIGO_ALMOXARIFADO" },
        { { "SEQUENCIAL_NOTA_ENTRADA", sequencialNota }, { "CODIGO_MATERIAL", i.material },
            { "CODIGO_ALMOXARIFADO", i.almoxarifado } });
    q->Open();
    // An aggregate without GROUP BY gives one row even when nothing matches, so it is the null key
    // that shows that the item has no cost objects.
    if (q->IsEmpty() || q->FieldByName(QStringLiteral("ID_OBJETO_CUSTO_ITEM_ENTRADA"))->IsNull())
        return;
    const Decimal distribuido = centavos(q->FieldByName(QStringLiteral("VALOR"))->AsFloat());
    // The item's cost is its total plus expenses less discount: 100.00 + 5.00 - 3.34 gives 101.66.
    // When the cost objects already add up to that, nothing is written.
    const Decimal devido = centavos(i.valorTotal) + centavos(i.despesas) - centavos(i.desconto);
    if (devido == distribuido)
        return;
    const Decimal diferenca = devido + centavos(i.icmsStRetido) - distribuido;
    auto ajusta = NovaQuery(
        { "UPDATE /*PRG #1753*/ NORVA_MAT.OBJETO_CUSTO_ITEM_ENTRADA", "   SET VALOR = VALOR + :DIFERENCA",
            " WHERE ID_OBJETO_CUSTO_ITEM_ENTRADA = :ID_OBJETO_CUSTO_ITEM_ENTRADA" },
        { { "DIFERENCA", diferenca.toDouble() },
            { "ID_OBJETO_CUSTO_ITEM_ENTRADA",
                q->FieldByName(QStringLiteral("ID_OBJETO_CUSTO_ITEM_ENTRADA"))->AsFloat() } });
    ajusta->ExecSQL();
}

// With a header discount the unit values follow the discounted merchandise.
void corrigeValoresUnitarios(const CabecalhoRateio& nota)
{
    if (nota.descontos <= 0)
        return;
    // The function's result is divided by the item's quantity in units; DECODE puts 1 in place of
    // a null or zero quantity, so the division cannot fail on it.
    auto q = NovaQuery(
        { "SELECT /*PRG #1753*/ I.SEQUENCIAL_ITEM_ENTRADA,",
            "       NORVA_MAT.CALCULA_VALOR_UNITARIO(I.SEQUENCIAL_NOTA_ENTRADA, I.CODIGO_MATERIAL, "
            ":DESCONTO_NOTA, :TOTAL_PRODUTOS)",
            "       / DECODE(NVL(I.QUANTIDADE_UND, 0), 0, 1, I.QUANTIDADE_UND) VALOR_UNITARIO_CORRIGIDO",
            "  FROM NORVA_MAT.ITEM_ENTRADA I",
            " WHERE I.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA" },
        { { "DESCONTO_NOTA", nota.descontos }, { "TOTAL_PRODUTOS", nota.totalProdutos },
            { "SEQUENCIAL_NOTA_ENTRADA", nota.sequencial } });
    for (q->Open(); !q->Eof(); q->Next()) {
        auto u
            = NovaQuery({ "UPDATE /*PRG #1753*/ NORVA_MAT.ITEM_ENTRADA SET VALOR_UNITARIO = :VALOR_UNITARIO",
                            " WHERE SEQUENCIAL_ITEM_ENTRADA = :SEQUENCIAL_ITEM_ENTRADA" },
                { { "VALOR_UNITARIO", q->FieldByName(QStringLiteral("VALOR_UNITARIO_CORRIGIDO"))->AsFloat() },
                    { "SEQUENCIAL_ITEM_ENTRADA",
                        q->FieldByName(QStringLiteral("SEQUENCIAL_ITEM_ENTRADA"))->AsFloat() } });
        u->ExecSQL();
    }
}

} // namespace

// The aggregate gives a row even for an invoice without items, which comes back as 0 items and a
// flag of 0. The result is built by position, so the count must stay first here, although the
// query selects the maximum first.
TributacaoManual tributacaoManual(double sequencialNota)
{
    auto q = NovaQuery(
        { "SELECT /*PRG #1753*/ NVL(MAX(NVL(I.TRIBUTACAO_ALTERADA_MANUAL, 0)), 0) MAXIMO, COUNT(*) QTD_ITENS",
            "  FROM NORVA_MAT.ITEM_ENTRADA I",
            " WHERE I.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA" },
        { { "SEQUENCIAL_NOTA_ENTRADA", sequencialNota } });
    q->Open();
    if (q->IsEmpty())
        return {};
    return { q->FieldByName(QStringLiteral("QTD_ITENS"))->AsInteger(),
        q->FieldByName(QStringLiteral("MAXIMO"))->AsInteger() };
}

// Expects to run inside the caller's transaction. It overwrites the shares and ICMS stored in the
// item rows, so running it again starts from the rates and bases the last run left there.
void recalculaRateioItens(const CabecalhoRateio& nota)
{
    std::vector<Item> itens = leItens(nota.sequencial);
    // If the items' own discounts add up to anything but 0, the header discount is not spread a
    // second time: with 50.00 in the header and 5.00 on one item, the calculation gets a discount
    // of 0.
    const double desconto = descontoProprioItens(nota.sequencial) == 0 ? nota.descontos : 0;
    const double total = nota.totalProdutos + nota.valorServico;
    for (Item& i : itens) {
        CalculaICMSItem(i.aliquota, i.reducao, i.base, desconto, i.valorMercadoria, total,
            nota.despesasAcessorias, i.valorFrete, i.valorIPI, i.tipoTributacao, 0, i.desconto, i.despesas,
            i.valorICMS, 1, 1, nota.sequencial, i.sequencial, i.naoConsideraDesconto, 0, 0, 0, 0, 0);
    }
    // Takes the discount actually spread and not nota.descontos. With the header's 50.00
    // suppressed above, the shares add up to 0, and passing 50.00 would put the whole discount on
    // the largest item as if it were rounding.
    const Item* ajustado = itemDoResiduo(
        itens, { nota.sequencial, nota.totalProdutos, nota.valorServico, desconto, nota.despesasAcessorias });
    // The writes start only after every item is computed and the residue is placed, so the rows
    // and the financial distribution both receive the final shares.
    for (const Item& i : itens) {
        gravaItem(i);
        atualizaDistribuicaoFinanceira(i);
    }
    // Runs after the loop, so the sum it reads includes whatever the distribution procedure has
    // done to the cost objects.
    if (ajustado)
        ajustaObjetoCusto(nota.sequencial, *ajustado);
    corrigeValoresUnitarios(nota);
}

// An item in KG weighs its quantity; otherwise the product's setting decides between boxes times
// unit weight and the quantity itself. Ten boxes of 2.5 weigh 25 net; with 4 individual packages
// of 0.05, a packaging of 0.5 and a collective one of 0.3 the tare is 1, so the gross is 26. The
// outer join keeps products without packaging. An item whose net weight is null adds to neither
// sum.
PesoItens pesoNota(double sequencialNota)
{
    auto q = NovaQuery(
        { "SELECT /*PRG #1753*/ NVL(SUM(X.PESO_LIQUIDO), 0) PESO_LIQUIDO_NOTA,",
            "       NVL(SUM(X.PESO_LIQUIDO + X.TARA), 0) PESO_BRUTO_NOTA",
            "  FROM (SELECT CASE WHEN I.CODIGO_UNIDADE_MEDIDA = 'KG' THEN I.QUANTIDADE",
            "                    WHEN P.APURACAO_QUANTIDADE_EXPEDIDA = 0",
            "                    THEN NVL(I.QUANTIDADE_CAIXA, I.QUANTIDADE) * P.PESO_LIQUIDO",
            "                    ELSE I.QUANTIDADE END PESO_LIQUIDO,",
            "               NVL(P.QUANTIDADE_EMBALAGEM, 1) * NVL(P.EMBALAGEM_INDIVIDUAL, 0) + NVL(E.PESO, 0)",
            "               + NVL(P.EMBALAGEM_COLETIVA, 0) TARA",
            "          FROM NORVA_MAT.ITEM_ENTRADA I, NORVA_VEN.PRODUTO P, NORVA_VEN.EMBALAGEM E",
            "         WHERE P.CODIGO_MATERIAL = I.CODIGO_MATERIAL",
            "           AND E.ID_EMBALAGEM(+) = P.ID_EMBALAGEM",
            "           AND I.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA) X" },
        { { "SEQUENCIAL_NOTA_ENTRADA", sequencialNota } });
    q->Open();
    if (q->IsEmpty())
        return {};
    return { q->FieldByName(QStringLiteral("PESO_LIQUIDO_NOTA"))->AsFloat(),
        q->FieldByName(QStringLiteral("PESO_BRUTO_NOTA"))->AsFloat() };
}

} // namespace rateio
