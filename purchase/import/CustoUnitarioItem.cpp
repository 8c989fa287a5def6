/*
 * Recomputes the unit cost of the item being edited by walking its chain of complementary invoices
 * twice: forward to find the last one, then back to the first while adding up costs and
 * quantities. CalculaCustoUnitarioItem drives the walk and calls CustoItemNota on each item row.
 * That method also adds to m_quantidade, the divisor read once the walk ends. The result goes into
 * the item row, and its values before and after go into the shared EstadoItemCusto, which
 * AtualizaBaseDepreciacao then compares. The row must already be in edit or insert state.
 */
#include "purchase/import/CustoUnitarioItem.h"

#include <set>

#include "frame/U_NORVA.h"
#include "platform/db/Field.h"
#include "purchase/items/CadeiaNotaEntrada.h"
#include "purchase/items/DifalItemEntrada.h"

namespace {

using text::Decimal;

// Digits kept by the divisions the cost leaves unrounded.
constexpr int kDecimaisExatos = 20;

Decimal valor(const db::Dataset& linha, const char* campo)
{
    // A field that is absent or null reads as zero, so rows with different column sets can go
    // through the same cost formula.
    const db::Field* f = linha.FindField(QString::fromLatin1(campo));
    return f && !f->IsNull() ? f->AsDecimal() : Decimal();
}

double numero(const db::Dataset& linha, const char* campo)
{
    const db::Field* f = linha.FindField(QString::fromLatin1(campo));
    return f && !f->IsNull() ? f->AsFloat() : 0.0;
}

bool marcado(const db::Dataset& linha, const char* campo)
{
    return valor(linha, campo) == Decimal(1);
}

void escreve(db::Dataset& linha, const char* campo, const Decimal& v)
{
    if (db::Field* f = linha.FindField(QString::fromLatin1(campo)))
        f->SetAsDecimal(v);
}

// Formatting with "0.00" and reading the text back: cents, halves away from zero.
Decimal r2(const Decimal& v)
{
    return v.roundAsText(2);
}

Decimal porCento(const Decimal& a, const Decimal& b)
{
    // Left unrounded, so each caller decides where the cents are fixed.
    return (a * b).dividedBy(Decimal(100), kDecimaisExatos);
}

// The value cut to that many places toward zero.
Decimal trunca(const Decimal& v, int casas)
{
    if (v.scale() <= casas)
        return v;
    // Each division by ten drops one decimal place: 12.345 cut to 2 places goes from coefficient
    // 12345 to 1234, which is 12.34.
    Decimal::Coefficient c = v.coefficient();
    for (int k = v.scale(); k > casas; --k)
        c /= 10;
    return Decimal::fromCoefficient(c, casas);
}

bool emEdicao(const db::Dataset& d)
{
    return d.Active() && (d.State() == db::DataSetState::Edit || d.State() == db::DataSetState::Insert);
}

} // namespace

// Keeps references to all three arguments, so they must outlive this object.
CustoUnitarioItem::CustoUnitarioItem(db::Dataset& nota, db::Dataset& item, EstadoItemCusto& estado)
    : m_nota(nota)
    , m_item(item)
    , m_estado(estado)
{
}

Decimal CustoUnitarioItem::TruncaDuasCasas(const Decimal& x)
{
    const Decimal inteiro = trunca(x, 0);
    // The added 0.0001 is in units of a cent: it lifts 28.9999999 to 29.0000999 before the cut,
    // while 33.3333 stays at 33.
    const Decimal centavos = trunca((x - inteiro) * Decimal(100) + Decimal::fromCoefficient(1, 4), 0);
    return inteiro + centavos.dividedBy(Decimal(100), 2);
}

void CustoUnitarioItem::CalculaCustoUnitarioItem()
{
    if (!emEdicao(m_item))
        return;
    const double propria = numero(m_nota, "SEQUENCIAL_NOTA_ENTRADA");
    NotaCadeia nota { propria, numero(m_nota, "CODIGO_EMPRESA"), 0, 0 };
    if (propria != 0)
        nota.devolucao = BuscaValorCampo(QStringLiteral("NORVA_MAT.CATEGORIA_NOTA_ENTRADA"),
            QStringLiteral("DEVOLUCAO"), QStringLiteral("SEQUENCIAL_CATEGORIA_ENTRADA"), QString(),
            numero(m_nota, "SEQUENCIAL_CATEGORIA_ENTRADA"))
                             .toDouble();
    // A return is matched by its client, any other invoice by its supplier. An invoice without a
    // number skips the category look-up and so counts as no return.
    nota.cliFor = numero(m_nota, nota.devolucao != 0 ? "CODIGO_CLIENTE" : "CODIGO_FORNECEDOR");

    // Forward to the last complement of the chain.
    std::set<double> vistas { nota.sequencial };
    while (const std::optional<NotaCadeia> seguinte = NotaComplementar(nota)) {
        if (!vistas.insert(seguinte->sequencial).second)
            break;
        nota = *seguinte;
    }

    // Back to the first invoice, adding the item's cost on each.
    const double material = numero(m_item, "CODIGO_MATERIAL");
    Decimal custo;
    // CustoItemNota adds to this total, so a second run on the same object would otherwise count
    // the quantities twice.
    m_quantidade = Decimal();
    // The way back meets the same invoices again. Without this clear, the first insert would fail
    // and no cost would be added.
    vistas.clear();
    while (vistas.insert(nota.sequencial).second) {
        if (nota.sequencial != propria) {
            // Other invoices of the chain contribute their stored item. One without this material
            // adds neither cost nor quantity, and the walk goes on past it.
            const auto item = ItemDaNota(nota.sequencial, material);
            if (!item->IsEmpty())
                custo = r2(custo + CustoItemNota(*item));
        } else {
            // CustoItemNota reads the invoice totals from the item row, so they are copied there
            // before the call. A field missing on either side is skipped.
            const std::pair<const char*, const char*> copias[] = { { "CODIGO_EMPRESA", "CODIGO_EMPRESA" },
                { "TOTAL_PRODUTOS_NOTA", "TOTAL_PRODUTOS" }, { "DESCONTOS_NOTA", "DESCONTOS" },
                { "DESPESAS_ACESSORIAS_NOTA", "DESPESAS_ACESSORIAS" }, { "FRETE_NOTA", "FRETE" } };
            for (const auto& [destino, origem] : copias)
                if (db::Field* f = m_item.FindField(QString::fromLatin1(destino)))
                    if (const db::Field* c = m_nota.FindField(QString::fromLatin1(origem)))
                        f->SetValue(c->Value());
            custo = r2(custo + CustoItemNota(m_item));
        }
        const std::optional<NotaCadeia> origem = NotaOrigem(nota);
        if (!origem)
            break;
        nota = *origem;
    }

    // An item without a quantity takes the chain's cost.
    const Decimal quantidade = m_quantidade.isZero() ? Decimal(1) : m_quantidade;
    // Read before the write below, and read back from the field after it, so both sides of the
    // later comparison pass through the same field and conversion.
    m_estado.custoAntes = numero(m_item, "VALOR_UNITARIO");
    const Decimal unitario = custo.dividedBy(quantidade, kDecimaisExatos);
    escreve(m_item, "VALOR_UNITARIO", unitario);
    m_estado.custoDepois = numero(m_item, "VALOR_UNITARIO");
    if (unitario.sign() > 0)
        AtualizaBaseDepreciacao();
}

Decimal CustoUnitarioItem::CustoItemNota(db::Dataset& linha)
{
    m_quantidade += valor(linha, "QUANTIDADE_UND");
    const Decimal mercadoria = valor(linha, "VALOR_MERCADORIA");
    // The item's discount is added back, so the share is taken on the gross value. With 50 of 300
    // in products the share is 16.66 percent, and 120 of accessory expenses give the item 19.99.
    const Decimal bruto = mercadoria + valor(linha, "VALOR_DESCONTO_ITEM");
    const Decimal totalProdutos = valor(linha, "TOTAL_PRODUTOS_NOTA");
    // The item's percentage of the invoice's products.
    const Decimal participacao = totalProdutos.isZero()
        ? Decimal()
        : TruncaDuasCasas((bruto * Decimal(100)).dividedBy(totalProdutos, kDecimaisExatos));
    const Decimal desconto = r2(porCento(valor(linha, "DESCONTOS_NOTA"), participacao));
    const Decimal despesas = r2(porCento(valor(linha, "DESPESAS_ACESSORIAS_NOTA"), participacao));
    const Decimal frete = r2(valor(linha, "VALOR_FRETE"));

    const Decimal creditoIPI
        = marcado(linha, "CREDITA_IPI") ? r2(porCento(valor(linha, "IPI"), mercadoria)) : Decimal();
    Decimal creditoICMS;
    if (marcado(linha, "CREDITA_ICMS")) {
        // With a gross value of 1000, a discount of 100, a reduction of 20 and a rate of 18, the
        // net is 900, the base 720 and the credit 129.60.
        const Decimal liquido = r2(bruto) - desconto;
        const Decimal base = r2(liquido - porCento(r2(valor(linha, "REDUCAO_ICMS")), liquido));
        // A base reduced to nothing gives no credit.
        creditoICMS = r2(porCento(r2(valor(linha, "ICMS")), base));
    }
    const Decimal creditoPIS = marcado(linha, "CREDITA_PIS") ? r2(valor(linha, "VALOR_PIS_NFE")) : Decimal();
    const Decimal creditoCOFINS
        = marcado(linha, "CREDITA_COFINS") ? r2(valor(linha, "VALOR_COFINS_NFE")) : Decimal();
    Decimal st;
    Decimal stRetido;
    if (marcado(linha, "CREDITA_ICMS_ST")) {
        st = r2(valor(linha, "VALOR_ICMS_ST"));
        // The retained amount counts just when the row has no ST of its own, so the two are never
        // added together.
        if (valor(linha, "VALOR_ICMS_ST_RETIDO").sign() > 0 && valor(linha, "VALOR_ICMS_ST").isZero())
            stRetido = r2(valor(linha, "VALOR_ICMS_ST_RETIDO"));
    }
    // Runs before the read below, so that when `linha` is the edited item its DIFAL value is
    // already recomputed.
    CalculaDifalItem();
    const Decimal difal = r2(valor(linha, "VALOR_DIFERENCIAL_ALIQUOTA"));
    return r2(r2(valor(linha, "VALOR_IPI")) + r2(bruto) - creditoIPI - creditoICMS - creditoPIS
        - creditoCOFINS - desconto + despesas + frete + st + stRetido + difal);
}

void CustoUnitarioItem::CalculaDifalItem()
{
    // The form is always the one the rules give: the caller takes none from the item.
    DifalItemEntrada(m_item, m_nota).CalculaDifalItem(false, false, m_estado.baseDifalLiberada);
}

void CustoUnitarioItem::AtualizaBaseDepreciacao()
{
    db::Field* base = m_item.FindField(QStringLiteral("VALOR_BASE_DEPRECIACAO_BEM"));
    if (!m_estado.bem || !base)
        return;
    const EstadoItemCusto& e = m_estado;
    // A null or zero base is recomputed even when nothing changed. The cost pair is current
    // because CalculaCustoUnitarioItem fills it before calling here.
    const bool inalterado = e.custoAntes == e.custoDepois && e.valorUnitarioAntes == e.valorUnitarioDepois
        && e.quantidadeAntes == e.quantidadeDepois && e.baseCiapAntes == e.baseCiapDepois;
    if (!base->IsNull() && !base->AsDecimal().isZero() && inalterado)
        return;
    base->SetAsDecimal(valor(m_item, "VALOR_UNITARIO") - valor(m_item, "VALOR_BASE_CIAP_BEM"));
}
