// The arithmetic of an item's values: totals, discounts and the unit cost that enters the stock.

#include <set>

#include "frame/U_NORVA.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/ui/Dialogs.h"
#include "purchase/items/CadeiaNotaEntrada.h"
#include "purchase/items/RegrasItemEntrada.h"

namespace {

// Digits kept by divisions whose result the Part leaves unrounded.
constexpr int kDecimaisExatos = 20;

// A hundredth, made where it is used so that loading the module runs no code.
text::Decimal centesimo()
{
    // Multiplying a percentage by this gives its fraction with no division, so the step needs no
    // digit limit: 50 × 20 × 0.01 is 10.
    return text::Decimal::fromCoefficient(1, 2);
}

// A column the dataset lacks and a null column both read as zero, so a row missing one of the cost
// columns still gives a cost, with that part left out.
text::Decimal valor(const db::Dataset& linha, const char* campo)
{
    const db::Field* f = linha.FindField(QString::fromLatin1(campo));
    return f && !f->IsNull() ? f->AsDecimal() : text::Decimal();
}

// Exactly 1 counts as marked; null, 0 and an absent column do not.
bool marcado(const db::Dataset& linha, const char* campo)
{
    return valor(linha, campo) == text::Decimal(1);
}

// Cents as formatting with "0.00" gives them: halves away from zero.
text::Decimal r2(const text::Decimal& v)
{
    return v.roundAsText(2);
}

// A dataset without the column is left as it is, with no error.
void escreve(db::Dataset& linha, const char* campo, const text::Decimal& v)
{
    if (db::Field* f = linha.FindField(QString::fromLatin1(campo)))
        f->SetAsDecimal(v);
}

} // namespace

void RegrasItemEntrada::BuscaCreditoCategoria(int& creditaICMS, int& creditaIPI) const
{
    // Set before the query, so a category with no row gives 0 for both credits.
    creditaICMS = 0;
    creditaIPI = 0;
    auto q = NovaQuery({ "SELECT NVL(CREDITA_ICMS, 0) CREDITA_ICMS, NVL(CREDITA_IPI, 0) CREDITA_IPI",
                           "  FROM NORVA_MAT.CATEGORIA_NOTA_ENTRADA",
                           " WHERE SEQUENCIAL_CATEGORIA_ENTRADA = :SEQUENCIAL_CATEGORIA_ENTRADA" },
        { { "SEQUENCIAL_CATEGORIA_ENTRADA", cabecalho(QStringLiteral("SEQUENCIAL_CATEGORIA_ENTRADA")) } });
    q->Open();
    if (q->IsEmpty())
        return;
    creditaICMS = q->Fields(0)->AsInteger();
    creditaIPI = q->Fields(1)->AsInteger();
}

text::Decimal RegrasItemEntrada::SomaDescontosItens(double sequencialNota, double sequencialItemExcluido)
{
    // The outer NVL serves an invoice with no other items, where SUM gives null.
    auto q = NovaQuery(
        { "SELECT NVL(SUM(NVL(IE.VALOR_DESCONTO_ITEM, 0)), 0) DESCONTO", "  FROM NORVA_MAT.ITEM_ENTRADA IE",
            " WHERE IE.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA",
            "   AND IE.SEQUENCIAL_ITEM_ENTRADA <> :SEQUENCIAL_ITEM_ENTRADA" },
        { { "SEQUENCIAL_NOTA_ENTRADA", sequencialNota },
            { "SEQUENCIAL_ITEM_ENTRADA", sequencialItemExcluido } });
    q->Open();
    return q->IsEmpty() ? text::Decimal() : valor(*q, "DESCONTO");
}

text::Decimal RegrasItemEntrada::CustoItemNota(db::Dataset& linha)
{
    const text::Decimal mercadoria = valor(linha, "VALOR_MERCADORIA");
    const text::Decimal totalProdutos = valor(linha, "TOTAL_PRODUTOS_NOTA");
    // The item's share of the invoice's goods, in percent: 200 of 1000 is 20. An invoice total of
    // zero gives a share of 0, which avoids the division and allots no invoice discount or
    // expenses to the item.
    const text::Decimal participacao = totalProdutos.isZero()
        ? text::Decimal()
        : (mercadoria * text::Decimal(100)).dividedBy(totalProdutos, kDecimaisExatos);
    // With a share of 20, an invoice discount of 50 puts 10.00 on this item.
    const text::Decimal desconto = r2(valor(linha, "DESCONTOS_NOTA") * participacao * centesimo());
    const text::Decimal despesas = r2(valor(linha, "DESPESAS_ACESSORIAS_NOTA") * participacao * centesimo());
    // Freight is the item's own amount, not a share of the invoice's.
    const text::Decimal frete = r2(valor(linha, "VALOR_FRETE"));

    text::Decimal creditoIPI;
    // The IPI credit is worked out on the goods value before the invoice discount, whereas the
    // ICMS credit below starts from the value after it.
    if (marcado(linha, "CREDITA_IPI"))
        creditoIPI = r2(valor(linha, "IPI") * mercadoria * centesimo());
    text::Decimal creditoICMS;
    // Goods of 200 less a discount of 10 leave 190. A reduction of 20% brings the base to 152, and
    // a rate of 18% gives a credit of 27.36. With a reduction of 100% the base is 0 and the credit
    // is 18% of 190, 34.20.
    if (marcado(linha, "CREDITA_ICMS")) {
        const text::Decimal liquido = r2(mercadoria) - desconto;
        const text::Decimal aliquota = r2(valor(linha, "ICMS"));
        const text::Decimal reduzida = r2(liquido - liquido * r2(valor(linha, "REDUCAO_ICMS")) * centesimo());
        // A base reduced to nothing takes the credit on the unreduced value.
        creditoICMS = !reduzida.isZero() ? r2(aliquota * reduzida * centesimo())
                                         : r2(liquido * aliquota * centesimo());
    }
    const text::Decimal creditoPIS
        = marcado(linha, "CREDITA_PIS") ? r2(valor(linha, "VALOR_PIS_NFE")) : text::Decimal();
    const text::Decimal creditoCOFINS
        = marcado(linha, "CREDITA_COFINS") ? r2(valor(linha, "VALOR_COFINS_NFE")) : text::Decimal();
    text::Decimal st;
    text::Decimal stRetido;
    // This flag adds to the cost, while those of ICMS, IPI, PIS and COFINS take away from it. The
    // retained amount counts only when the item's own ICMS ST is zero, so the two never enter
    // together.
    if (marcado(linha, "CREDITA_ICMS_ST")) {
        st = r2(valor(linha, "VALOR_ICMS_ST"));
        const text::Decimal retido = valor(linha, "VALOR_ICMS_ST_RETIDO");
        if (retido.sign() > 0 && valor(linha, "VALOR_ICMS_ST").isZero())
            stRetido = r2(retido);
    }
    // The DIFAL enters the cost only when the item says it does.
    const text::Decimal difal = marcado(linha, "CREDITA_DIFERENCIAL_ALIQUOTA")
        ? r2(valor(linha, "VALOR_DIFERENCIAL_ALIQUOTA"))
        : text::Decimal();
    // Every term is already in cents. Goods 200 and IPI 20, less credits of 20 and 27.36 and a
    // discount of 10, cost 162.64 when the other terms are zero.
    return r2(r2(mercadoria) + r2(valor(linha, "VALOR_IPI")) - creditoIPI - creditoICMS - creditoPIS
        - creditoCOFINS - desconto + despesas + frete + st + stRetido + difal);
}

void RegrasItemEntrada::Valor_Total()
{
    // The goods value already has the item discount taken off by AplicaDescontoItem, so that
    // method has to run first when price, quantity or discount changes.
    escreve(m_item, "VALOR_TOTAL",
        valor(m_item, "VALOR_MERCADORIA") + valor(m_item, "VALOR_IPI") + valor(m_item, "VALOR_ICMS_ST"));
}

text::Decimal RegrasItemEntrada::TotalBrutoItem() const
{
    // A price of 3.333 for 3 units makes 9.999, which becomes 10.00.
    return Redonda(valor(m_item, "VALOR_UNITARIO_ITEM") * valor(m_item, "QUANTIDADE_CONVERSAO"), 2);
}

void RegrasItemEntrada::AplicaDescontoItem(const text::Decimal& bruto)
{
    const text::Decimal percentual = valor(m_item, "PERCENTUAL_DESCONTO_ITEM");
    // A percentage other than zero wins over the discount amount, which is neither read nor
    // updated then. A gross value of 200 at 5% leaves 190.
    const text::Decimal desconto
        = percentual.isZero() ? valor(m_item, "VALOR_DESCONTO_ITEM") : bruto * percentual * centesimo();
    // A row without a price has a gross value of 0. Writing then would wipe out the goods value
    // from which Valor_Unitario_Item derives the price.
    if (!bruto.isZero())
        escreve(m_item, "VALOR_MERCADORIA", bruto - desconto);
}

bool RegrasItemEntrada::Valor_Unitario_Item()
{
    const text::Decimal mercadoria = valor(m_item, "VALOR_MERCADORIA");
    // True also means there was nothing to do: a price above zero is never replaced, and goods of
    // zero or less give none.
    if (mercadoria.sign() <= 0 || valor(m_item, "VALOR_UNITARIO_ITEM").sign() > 0)
        return true;
    const text::Decimal percentual = valor(m_item, "PERCENTUAL_DESCONTO_ITEM");
    const text::Decimal quantidade = valor(m_item, "QUANTIDADE_CONVERSAO");
    // Neither can give a price: the division would be by zero.
    if (percentual >= text::Decimal(100)) {
        ui::MessageDlg(
            QStringLiteral("O Percentual de Desconto do item deve ser menor que 100%. Por favor verifique!"),
            ui::mtWarning, ui::mbOK);
        return false;
    }
    if (quantidade.isZero()) {
        ui::MessageDlg(
            QStringLiteral("Informe a Quantidade Compra do item para calcular o Valor Unitário. Por "
                           "favor verifique!"),
            ui::mtWarning, ui::mbOK);
        return false;
    }
    // Undoes the discount of AplicaDescontoItem: goods of 190 at 5% give 190 × 100 / 95 = 200, and
    // goods of 190 with a discount amount of 10 give 200 as well.
    const text::Decimal bruto = percentual.sign() > 0
        ? (mercadoria * text::Decimal(100)).dividedBy(text::Decimal(100) - percentual, kDecimaisExatos)
        : mercadoria + valor(m_item, "VALOR_DESCONTO_ITEM");
    // The long quotient lets TotalBrutoItem get back to the gross value: 100 over 3 units,
    // multiplied again by 3, rounds to 100.00, while a price cut to 33.33 would give 99.99.
    escreve(m_item, "VALOR_UNITARIO_ITEM", bruto.dividedBy(quantidade, kDecimaisExatos));
    return true;
}

text::Decimal RegrasItemEntrada::CustoUnitario(const std::function<void()>& calculaDifal)
{
    db::Dataset& cab = m_nota.Cabecalho();
    const double editada = cabecalho(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"));
    NotaCadeia nota { editada, cabecalho(QStringLiteral("CODIGO_EMPRESA")), 0, 0 };
    // The return flag must be known before the partner is chosen below, because it decides between
    // the customer's and the supplier's code. An invoice with no number yet skips the lookup and
    // counts as no return.
    if (editada != 0)
        nota.devolucao = BuscaValorCampo(QStringLiteral("NORVA_MAT.CATEGORIA_NOTA_ENTRADA"),
            QStringLiteral("DEVOLUCAO"), QStringLiteral("SEQUENCIAL_CATEGORIA_ENTRADA"), QString(),
            cabecalho(QStringLiteral("SEQUENCIAL_CATEGORIA_ENTRADA")))
                             .toDouble();
    nota.cliFor = cabecalho(
        nota.devolucao != 0 ? QStringLiteral("CODIGO_CLIENTE") : QStringLiteral("CODIGO_FORNECEDOR"));

    // Forward to the last complementary invoice; an invoice met twice ends the walk.
    std::set<double> vistas { nota.sequencial };
    while (const std::optional<NotaCadeia> seguinte = NotaComplementar(nota)) {
        if (!vistas.insert(seguinte->sequencial).second)
            break;
        nota = *seguinte;
    }

    // Back to the first invoice, adding the item's cost on each.
    const double material = numero(QStringLiteral("CODIGO_MATERIAL"));
    text::Decimal total;
    text::Decimal quantidade;
    // The way back passes the same invoices again; without this the first insert would fail and
    // the total would stay 0.
    vistas.clear();
    for (;;) {
        if (!vistas.insert(nota.sequencial).second)
            break;
        // Other invoices are costed from their stored item, the edited one from the row as it
        // stands now.
        if (nota.sequencial != editada) {
            auto item = ItemDaNota(nota.sequencial, material);
            // An invoice without the material adds no cost and keeps the quantity found so far.
            // Since each quantity replaces the previous one, the one nearest the start of the
            // chain remains.
            if (!item->IsEmpty()) {
                total = r2(total + CustoItemNota(*item));
                quantidade = valor(*item, "QUANTIDADE_UND");
            }
        } else {
            // CustoItemNota reads the invoice totals from the item row, so the header's current
            // ones are copied there first; otherwise the share would rest on old totals.
            const std::pair<const char*, const char*> copias[] = { { "CODIGO_EMPRESA", "CODIGO_EMPRESA" },
                { "TOTAL_PRODUTOS_NOTA", "TOTAL_PRODUTOS" }, { "DESCONTOS_NOTA", "DESCONTOS" },
                { "DESPESAS_ACESSORIAS_NOTA", "DESPESAS_ACESSORIAS" }, { "FRETE_NOTA", "FRETE" } };
            for (const auto& [destino, origem] : copias)
                if (db::Field* f = m_item.FindField(QString::fromLatin1(destino)))
                    if (const db::Field* c = cab.FindField(QString::fromLatin1(origem)))
                        f->SetValue(c->Value());
            // Runs after the totals are copied and before the cost is taken, so a DIFAL it writes
            // to the row is counted. Calling an empty function would throw, hence the test.
            if (calculaDifal)
                calculaDifal();
            total = r2(total + CustoItemNota(m_item));
            quantidade = valor(m_item, "QUANTIDADE_UND");
        }
        const std::optional<NotaCadeia> origem = NotaOrigem(nota);
        if (!origem)
            break;
        nota = *origem;
    }
    // With no quantity the whole cost is returned as that of one unit, and the division by zero is
    // avoided.
    if (quantidade.isZero())
        quantidade = text::Decimal(1);
    // Costs of 162.64 and 17.36 over 8 stock units give 22.50.
    return total.dividedBy(quantidade, kDecimaisExatos);
}

void RegrasItemEntrada::MarcaCreditosCusto(int tipoICMS, int substituicao, int tipoIPI, int tipoPisCofins,
    int incideCustoMedio, int categoriaCreditaICMS, int categoriaCreditaIPI)
{
    // Writes 0 as well as 1, so a mark left by an earlier tax situation is cleared. CustoItemNota
    // reads these marks, so they must be set before the cost is computed.
    auto marca = [this](const char* campo, bool sim) { escreve(m_item, campo, text::Decimal(sim ? 1 : 0)); };
    marca("CREDITA_ICMS", categoriaCreditaICMS == 1 && tipoICMS == 1);
    marca("CREDITA_ICMS_ST", substituicao == 1);
    marca("CREDITA_IPI", categoriaCreditaIPI == 1 && tipoIPI == 1);
    const bool pisCofins = tipoPisCofins == 1 && incideCustoMedio == 1;
    marca("CREDITA_PIS", pisCofins);
    marca("CREDITA_COFINS", pisCofins);
}
