// The save's items: each grouped item read once, its keys and look-ups asked for all the items at
// once, its taxes worked out and its row written. Runs inside the save's transaction.

#include <array>
#include <cmath>
#include <map>
#include <optional>
#include <set>
#include <type_traits>
#include <utility>
#include <vector>

#include "frame/Rotinas.h"
#include "frame/U_NORVA.h"
#include "frame/U_NORVA_Fiscal.h"
#include "platform/core/Abort.h"
#include "platform/core/ModuleError.h"
#include "platform/db/Field.h"
#include "purchase/import/CamposMapeamento.h"
#include "purchase/import/ItemAgrupado.h"
#include "purchase/import/ParametroLiteral.h"
#include "purchase/import/PorCento.h"
#include "purchase/import/PorCodigo.h"
#include "purchase/import/U_Nota_Entrada_DE_PARA_Produtos_V3_Novo.h"

namespace {

using text::Decimal;

// Short local name for the mapping helper's field look-up, used by the three situation readers at
// the end.
db::Field* campo(const db::Dataset& d, const char* nome)
{
    return mapeamento::campo(d, nome);
}

// Pads a situation code to the three digits used to look it up: " 5 " becomes "005" and an empty
// text "000". A longer code is not cut, so "1234" stays as it is.
QString tresDigitos(const QString& codigo)
{
    return codigo.trimmed().rightJustified(3, QLatin1Char('0'));
}

} // namespace

namespace {

using mapeamento::porCento;
using mapeamento::PorCodigo;

// The insert of one item, its SQL built once for the form.
void montaInsercaoItem(db::Query* q)
{
    // Each name here serves twice, as a column of the insert and as the parameter of the same name
    // in the SELECT, so the two lists can't drift apart. A column added here must also be bound
    // for each item in GravaItens.
    const QStringList colunas { "SEQUENCIAL_ITEM_ENTRADA", "SEQUENCIAL_NOTA_ENTRADA", "CODIGO_MATERIAL",
        "CODIGO_ALMOXARIFADO", "APLICACAO_DIRETA", "CODIGO_UNIDADE_MEDIDA", "UNIDADE_ENTRADA", "QUANTIDADE",
        "QUANTIDADE_UND", "QUANTIDADE_CONVERSAO", "VALOR_UNITARIO", "VALOR_UNITARIO_ITEM", "VALOR_MERCADORIA",
        "VALOR_TOTAL", "VALOR_IPI", "IPI", "ALIQUOTA_IPI_NFE", "BASE_CALCULO_IPI", "VALOR_IPI_NFE",
        "CREDITA_IPI", "SITUACAO_TRIBUTARIA_IPI", "ICMS", "ALIQUOTA_ICMS_NFE", "VALOR_ICMS_NFE",
        "BASE_CALCULO_ICMS", "CREDITA_ICMS_ST", "CREDITA_ICMS", "REDUCAO_ICMS", "ALIQUOTA_REDUCAO_ICMS_ST",
        "CODIGO_NATUREZA_OPERACAO", "CODIGO_SITUACAO_TRIBUTARIA", "BASE_CALCULO_ICMS_ST", "ALIQUOTA_ICMS_ST",
        "VALOR_ICMS_ST", "SITUACAO_TRIBUTARIA_PIS", "SITUACAO_TRIBUTARIA_COFINS", "ALIQUOTA_PIS",
        "ALIQUOTA_COFINS", "ALIQUOTA_PERCENTUAL_PIS", "ALIQUOTA_PERCENTUAL_COFINS", "VALOR_PIS_NFE",
        "VALOR_COFINS_NFE", "BASE_CALCULO_PIS", "BASE_CALCULO_COFINS", "CREDITA_PIS", "CREDITA_COFINS",
        "VALOR_DESCONTO_ITEM", "DESPESAS_ACESSORIAS", "VALOR_FRETE", "QUANTIDADE_CAIXA",
        "SEQUENCIAL_NOTA_SAIDA", "LIBERADO_VALOR_ICMS_NFE", "LIBERADO_VALOR_IPI_NFE", "LIBERADO_VALOR_ISS",
        "ID_PARAMETRO_IMP_ENT_ICMS", "ID_PARAMETRO_IMP_ENT_IPI", "ID_PARAMETRO_IMP_ENT_PISCOFINS",
        "FORMATO_ICMS_ST_RETIDO", "VALOR_ICMS_ST_RETIDO", "BASE_CALCULO_ICMS_ST_RETIDO",
        "ALIQUOTA_ICMS_ST_RETIDO", "ALIQUOTA_RED_ICMS_ST_RETIDO", "BASE_CALCULO_FCP_ST",
        "ALIQUOTA_CALCULO_FCP_ST", "VALOR_FCP_ST", "BASE_CALCULO_FCP_ST_RET", "ALIQUOTA_CALCULO_FCP_ST_RET",
        "VALOR_FCP_ST_RET" };
    q->SQL().Add(QStringLiteral("INSERT /*PRG 1766*/ INTO NORVA_MAT.ITEM_ENTRADA"));
    // The columns from here on have no parameter. They pair by position with the constants,
    // subqueries and view column that close the SELECT, so both ends must change together.
    q->SQL().Add(QStringLiteral("  (") + colunas.join(QStringLiteral(", "))
        + QStringLiteral(
            ", SITUACAO_TRIBUTARIA_ICMS, DESCONTO_NOTA, CODIGO_TIPO_CREDITO, CODIGO_BASE_CREDITO,"));
    q->SQL().Add(
        QStringLiteral("   DESTACA_IPI_BASE_CALCULO_ICMS, PERCENTUAL_DESCONTO, PERCENTUAL_ACRESCIMO, "
                       "VALOR_DESCONTO, VALOR_ACRESCIMO,"));
    q->SQL().Add(QStringLiteral("   PERCENTUAL_DESCONTO_ITEM, ACRESCIMO_NOTA, CREDITO_PRESUMIDO_PIS_COFINS, "
                                "BASE_CALCULO_ISS, ALIQUOTA_ISS, VALOR_ISS,"));
    q->SQL().Add(
        QStringLiteral("   TRIBUTACAO_ALTERADA_MANUAL, NUMERO_PARCELA_CIAP_BEM, VALOR_ORIGINAL_CIAP_BEM, "
                       "DESPESAS_ADUANEIRAS, BASE_CALCULO_IMPORTACAO,"));
    q->SQL().Add(QStringLiteral(
        "   VALOR_IMPOSTO_IMPORTACAO, IOF, LIBERADO_VALOR_PIS_NFE, LIBERADO_VALOR_COFINS_NFE)"));
    // The closing NULL goes to SITUACAO_TRIBUTARIA_ICMS and the 0 to DESCONTO_NOTA, the first two
    // columns after the shared list.
    q->SQL().Add(
        QStringLiteral("SELECT :") + colunas.join(QStringLiteral(", :")) + QStringLiteral(", NULL, 0,"));
    // MIN makes the subquery give exactly one value: the lowest code when the operation has
    // several, NULL when it has none. Without it, a second row would make the statement fail.
    q->SQL().Add(QStringLiteral("  (SELECT MIN(T.CODIGO_TIPO_CREDITO) FROM NORVA_FIS.TIPO_CREDITO_CFOP T "
                                "WHERE T.CODIGO_NATUREZA_OPERACAO "
                                "= :CODIGO_NATUREZA_OPERACAO),"));
    q->SQL().Add(QStringLiteral("  (SELECT MIN(B.CODIGO_BASE_CREDITO) FROM NORVA_FIS.BASE_CREDITO_CFOP B "
                                "WHERE B.CODIGO_NATUREZA_OPERACAO "
                                "= :CODIGO_NATUREZA_OPERACAO),"));
    // The zeros fill, in order, the 19 columns from PERCENTUAL_DESCONTO to
    // LIBERADO_VALOR_COFINS_NFE.
    q->SQL().Add(
        QStringLiteral("  V.DESTACA_IPI_BASE_CALCULO_ICMS, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, "
                       "0, 0, 0, 0"));
    // The row is selected from the material's view instead of a VALUES list so that
    // DESTACA_IPI_BASE_CALCULO_ICMS comes from the material itself. The number of rows inserted
    // therefore follows the number the view has for that code.
    q->SQL().Add(QStringLiteral("  FROM NORVA_MAT.V_MATERIAL V WHERE V.CODIGO_MATERIAL = :CODIGO_MATERIAL"));
}

} // namespace

namespace {

using mapeamento::kRetidos;
using ItemLido = mapeamento::ItemAgrupado;

// The ICMS figures an item ends with: those of the grouping, or those calculaICMSAutomatico puts
// in their place.
struct IcmsCalculado {
    Decimal base;
    Decimal valor;
};

// With automatic taxes the ICMS base and value are computed for the item itself: its value net of
// its discount, with its expenses, freight and the IPI the item ends with.
IcmsCalculado calculaICMSAutomatico(
    const ItemLido& i, double nota, double item, int tipo, double totalProdutos, double pais, double valorIpi)
{
    // These locals are passed to the calculation by name, and only base and valorICMS are read
    // afterwards. The rest are dropped, so the item's own rate, reduction, discount and expenses
    // stay untouched.
    double aliquota = i.aliquotaIcmsNumero;
    double reducao = i.reducaoIcmsNumero;
    double base = 0;
    double descontoItem = 0;
    double despesasItem = 0;
    double valorICMS = 0;
    // Goods of 100 with a discount of 10 and expenses of 5 enter the calculation as 95. Freight
    // and IPI are not in this sum because they go as arguments of their own.
    const double valorItem = (i.produtoValor - i.descontoItem + i.despesas).toDouble();
    CalculaICMSItem(aliquota, reducao, base, 0, valorItem, totalProdutos, 0, i.valorFreteNumero, valorIpi,
        tipo, 0, descontoItem, despesasItem, valorICMS, 1, 1, nota, item, 1, 0, 0, 0, 0, 0, pais);
    return { Decimal::fromDouble(base), Decimal::fromDouble(valorICMS) };
}

} // namespace

// Writes the items in the order given, in three stages: the look-ups for the whole list, then the
// values bound alike for all the items, then a pass per item that checks, computes and binds. A
// failed check leaves by exception, so for an NF-e nothing has been sent by then, while a CT-e may
// already have inserted its earlier items and depends on the surrounding transaction to undo them.
// Besides the rows, it leaves geraCustoMedio raised when an item's taxes call for it.
void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::GravaItens(double nota, const std::vector<ItemLido>& itens)
{
    // Copied once, so all the items of a save follow the same policy.
    const PoliticaItens politica = politicaItens;
    const bool cte = !m_nfe;
    // Keeping the document's values, a CT-e's item keeps its own bases as an NF-e's does.
    const bool baseDaNota = cte && !politica.valoresDoDocumento;
    // Keeping the document's values wins over the automatic taxes: the ICMS is then taken as
    // grouped even when vImpostoEntradaAutomatico is on.
    const bool icmsAutomatico = vImpostoEntradaAutomatico && !politica.valoresDoDocumento;
    // Used as a tax base only when baseDaNota holds; the other items use their own bases.
    const Decimal totalNota = mapeamento::valorDoXML(Cabecalho.ValorTotal);
    // Only the automatic ICMS needs the company's country, so the setting is not read without
    // automatic taxes.
    const double pais
        = vImpostoEntradaAutomatico ? BuscaConfiguracao(QStringLiteral("codigo_pais_empresa")).toDouble() : 0;

    // The keys and the look-ups of every item at once, consulted item by item below.
    const std::vector<double> chaves = proximosItens(int(itens.size()));
    // Empties the warehouse answers on each way out, exceptions included, so that one save never
    // decides by what an earlier one learned.
    struct Esquece {
        std::map<std::pair<double, double>, bool>& estoques;
        ~Esquece() { estoques.clear(); }
    } esquece { m_estoquesPermitidos };
    // Also emptied on entry, before conheceEstoques is called, to drop anything other code left in
    // the map.
    m_estoquesPermitidos.clear();
    std::vector<std::pair<double, double>> estoques;
    std::vector<std::pair<double, QString>> unidades;
    for (const ItemLido& it : itens) {
        estoques.emplace_back(it.almoxarifado, it.material);
        // The same test as comQuantidade in the loop: an item without a positive converted
        // quantity never asks for its unit quantity, so its unit is not prepared.
        if (it.convertida.sign() > 0)
            unidades.emplace_back(it.material, it.unidadeMaterial);
    }
    conheceEstoques(estoques);
    preparaQuantidadesUnidade(unidades);

    // The items go to the server as one statement once every item passed its checks; a CT-e's
    // item is sent at once, its import parameters following it.
    std::unique_ptr<db::Query>& insercao = m_consultasRepetidas[QStringLiteral("item: insere")];
    // insercao is a reference to the entry kept in m_consultasRepetidas, so the query created here
    // outlives the call and later saves skip building and preparing it.
    if (!insercao) {
        insercao = NovaQuery();
        montaInsercaoItem(insercao.get());
        insercao->Prepare();
    }
    // The query outlives a save, so rows batched before an exception could still be in it. Without
    // this, they would go out with the present items.
    insercao->BatchClear();
    db::Query* const q = insercao.get();
    // The insert's parameters in the order an item binds them, found by name at the first item and
    // taken by position at the next ones (a name met at another position is looked up again).
    std::vector<std::pair<const char*, db::Param*>> parametros;
    // Index of the next binding. It is correct only while each item binds the same parameters in
    // the same order, which is why the optional values below are bound to NULL instead of being
    // skipped.
    std::size_t posicao = 0;
    // Inlined at each of the item's bindings, so that taking a parameter costs a comparison.
    const auto parametro = [&](const char* nome) __attribute__((always_inline))
    {
        // The names are compared by address, not by text. The same binding passes the same literal
        // each time, so it matches; two addresses for equal texts would only cost another look-up
        // by name.
        if (posicao == parametros.size())
            parametros.emplace_back(nome, mapeamento::parametro(*q, nome));
        else if (parametros[posicao].first != nome)
            parametros[posicao] = { nome, mapeamento::parametro(*q, nome) };
        return parametros[posicao++].second;
    };
    // A zero, the most frequent value, is the double 0 SetAsDecimal would bind, without converting
    // it; a parameter that holds that 0 from the item before keeps it.
    const auto liga = [&](const char* nome, const Decimal& v) __attribute__((always_inline))
    {
        db::Param* const p = parametro(nome);
        if (!v.isZero())
            return p->SetAsDecimal(v);
        // The order of the tests matters: the type is checked before the content is read as a
        // double. The null test is needed because a null double also reads as 0, and signbit
        // because -0.0 equals 0 in a comparison but is not the zero wanted.
        const QVariant& atual = p->Value();
        if (p->DataType() != db::ParamType::Float || atual.typeId() != QMetaType::Double
            || atual.data_ptr().is_null || *static_cast<const double*>(atual.constData()) != 0
            || std::signbit(*static_cast<const double*>(atual.constData())))
            p->SetAsFloat(0);
    };
    // A number or a text is bound as SetValue binds it, without a variant made for it where the
    // parameter has the value's type already (or none yet).
    const auto ligaValor = [&](const char* nome, const auto& v) __attribute__((always_inline))
    {
        db::Param* const p = parametro(nome);
        using Valor = std::decay_t<decltype(v)>;
        // Unknown is the state before a first value. When the parameter holds another type, the
        // value falls through to SetValue at the end, which takes it as a variant.
        const db::ParamType tipo = p->DataType();
        if constexpr (std::is_same_v<Valor, double>) {
            if (tipo == db::ParamType::Float || tipo == db::ParamType::Unknown)
                return p->SetAsFloat(v);
        } else if constexpr (std::is_same_v<Valor, int>) {
            if (tipo == db::ParamType::Integer || tipo == db::ParamType::Unknown)
                return p->SetAsInteger(v);
        } else if constexpr (std::is_same_v<Valor, QString>) {
            if (tipo == db::ParamType::String || tipo == db::ParamType::Unknown)
                return p->SetAsString(v);
        } else if constexpr (std::is_same_v<Valor, QVariant>) {
            return p->SetValue(v);
        }
        p->SetValue(QVariant(v));
    };
    // A null number: a parameter that holds it from the item before keeps it, as SetValue would.
    const QVariant nulo(QMetaType(QMetaType::Double));
    const auto ligaNulo = [&](const char* nome) __attribute__((always_inline))
    {
        // Bound is tested first because a parameter never given a value may look null without
        // having been set.
        db::Param* const p = parametro(nome);
        if (!p->Bound() || !p->Value().data_ptr().is_null || p->Value().typeId() != QMetaType::Double)
            p->SetValue(nulo);
    };
    // What every item of the save binds alike is bound once, ahead of the items' own values.
    ligaValor("SEQUENCIAL_NOTA_ENTRADA", nota);
    // With automatic taxes the three flags go as 0, otherwise as 1.
    for (const char* c : { "LIBERADO_VALOR_ICMS_NFE", "LIBERADO_VALOR_IPI_NFE", "LIBERADO_VALOR_ISS" })
        ligaValor(c, vImpostoEntradaAutomatico ? 0 : 1);
    const char* const parametrosImposto[]
        = { "ID_PARAMETRO_IMP_ENT_ICMS", "ID_PARAMETRO_IMP_ENT_IPI", "ID_PARAMETRO_IMP_ENT_PISCOFINS" };
    // Without automatic taxes no item has import parameters, so their NULL belongs to the shared
    // values. With them, the loop binds each item's own.
    if (!vImpostoEntradaAutomatico)
        for (const char* c : parametrosImposto)
            ligaValor(c, nulo);
    // Marks where the items' own parameters begin: 4 with automatic taxes (the note and three
    // flags), 7 without, as the three import parameters join them.
    const std::size_t comuns = posicao;
    // By the item's own text: texts of one code find its situation once more, among the save's
    // look-ups kept by code.
    PorCodigo<Situacao> situacoesIpi, situacoesIcms, situacoesPisCofins;
    // Spares converting the same operation text to a number again for each item that repeats it.
    PorCodigo<double> cfops;
    // A unit is checked at its first item; the save writes no unit, so the answer holds for the rest.
    std::set<QString> unidadesConferidas;
    for (std::size_t k = 0; k < itens.size(); ++k) {
        const ItemLido& it = itens[k];
        const double item = chaves[k];
        // Back to the first parameter after the shared ones, whose values stay bound from one item
        // to the next.
        posicao = comuns;
        const double material = it.material;
        // Checked before anything of the item is computed or bound.
        if (!ValidaAlmoxarifadoMaterial(it.almoxarifado, material))
            throw ui::Abort();
        // The unit is recorded only after its validation returns, so one that fails by exception
        // is never taken as checked.
        if (!unidadesConferidas.count(it.unidadeMaterial)) {
            validaUnidadeMedida(it.unidadeMaterial);
            unidadesConferidas.insert(it.unidadeMaterial);
        }
        // The item's taxes are worked out in values of their own: the item table is not written,
        // what it holds is the grouping's and the insert binds the item's.

        // IPI.
        const Situacao sIpi
            = situacoesIpi(it.ipiPara, [this](const QString& c) { return situacaoIPI(tresDigitos(c)); });
        Decimal aliquotaIpi, baseIpi;
        // Two IPI values go on from here. The grouped one fills VALOR_IPI and may enter the item's
        // total; valorIpi may be recalculated below and feeds the automatic ICMS and
        // VALOR_IPI_NFE.
        const Decimal valorIpiAgrupado = it.valorIpi;
        Decimal valorIpi = valorIpiAgrupado;
        // Only type 1 gives the item an IPI rate and base; for other types both keep their initial
        // value.
        if (sIpi.tipo == 1) {
            aliquotaIpi = it.aliquotaIpi;
            if (baseDaNota) {
                baseIpi = totalNota;
            } else {
                baseIpi = it.baseIpi;
                // A missing base falls back to the item's standard one, so that a rate is not
                // applied to zero.
                if (baseIpi.isZero())
                    baseIpi = it.basePadrao();
            }
            // Raised here and in the ICMS and PIS/COFINS steps, never lowered by this method: one
            // qualifying item is enough for the whole save.
            geraCustoMedio = true;
        }
        // A base of 200 at 5% gives 10. Without a rate, or when the document's values are kept,
        // the grouped value stands.
        if (aliquotaIpi.sign() > 0 && !politica.valoresDoDocumento)
            valorIpi = porCento(baseIpi, aliquotaIpi);

        // ICMS.
        const Situacao sIcms
            = situacoesIcms(it.icmsPara, [this](const QString& c) { return situacaoICMS(tresDigitos(c)); });
        // Starts from the grouped figures. The automatic calculation has to come after the IPI
        // step because it takes the resulting valorIpi.
        IcmsCalculado icmsItem { it.baseIcms, it.valorIcms };
        if (icmsAutomatico)
            icmsItem = calculaICMSAutomatico(it, nota, item, sIcms.tipo,
                mapeamento::valorDoXML(Cabecalho.TotalProdutos).toDouble(), pais, valorIpi.toDouble());
        Decimal aliquotaIcms, valorIcms;
        // The type governs the rate and the value, but not the base: baseIcms is filled below for
        // the other types too.
        if (sIcms.tipo == 1) {
            aliquotaIcms = it.aliquotaIcms;
            valorIcms = icmsItem.valor;
            geraCustoMedio = true;
        }
        // Tax substitution raises the flag by itself, even for an item whose type is not 1.
        if (sIcms.substituicao == 1)
            geraCustoMedio = true;
        Decimal baseIcms;
        if (baseDaNota)
            baseIcms = totalNota;
        else
            baseIcms = icmsItem.base.isZero() ? it.basePadrao() : icmsItem.base;

        // PIS/COFINS.
        const Situacao sPis
            = situacoesPisCofins(it.cofinsPara, [this](const QString& c) { return situacaoPisCofins(c); });
        // An item goes without contributions when its situation is of another type, or of type 1
        // but marked as zero rate. Type 1 without that mark keeps the rates and values of the
        // item.
        const bool semContribuicao = sPis.encontrada && (sPis.tipo != 1 || sPis.aliquotaZero == 1);
        Decimal aliquotaPis, aliquotaCofins, valorPis, valorCofins;
        int credita = 0;
        if (!semContribuicao) {
            aliquotaPis = it.aliquotaPis;
            aliquotaCofins = it.aliquotaCofins;
            valorPis = it.valorPis;
            valorCofins = it.valorCofins;
            // The default credit asks for type 1 and for the situation to enter the average cost.
            // A policy that credits by situation replaces this answer just before it is bound.
            credita = sPis.tipo == 1 && sPis.custoMedio == 1 ? 1 : 0;
            geraCustoMedio = true;
        }
        // The bases are kept even when the item has no contributions; only rates, values and
        // credit are then withheld. With baseDaNota, a zero base stays zero.
        Decimal basePis = it.basePis;
        Decimal baseCofins = it.baseCofins;
        if (!baseDaNota) {
            if (basePis.isZero())
                basePis = it.basePadrao();
            if (baseCofins.isZero())
                baseCofins = it.basePadrao();
        }
        // Recalculated from the base settled just above, so this has to follow the fallback. Each
        // contribution is tested by its own rate, and one without a rate keeps the value it has.
        if (aliquotaPis.sign() > 0 && !politica.valoresDoDocumento)
            valorPis = porCento(basePis, aliquotaPis);
        if (aliquotaCofins.sign() > 0 && !politica.valoresDoDocumento)
            valorCofins = porCento(baseCofins, aliquotaCofins);

        const Decimal& convertida = it.convertida;
        // Without a positive converted quantity the three quantities go without a value and the
        // unit value stays the item's own, which also keeps the division below away from a zero
        // divisor. For an item worth 120 with quantity 10 converted to 240, the unit value becomes
        // 120 / 240 = 0.5.
        const bool comQuantidade = convertida.sign() > 0;
        // Goods net of the item's discount; expenses and freight stay out and go to columns of
        // their own.
        const Decimal mercadoria = it.produtoValor - it.descontoItem;
        const Decimal valorIpiItem = valorIpiAgrupado;
        ligaValor("SEQUENCIAL_ITEM_ENTRADA", item);
        ligaValor("CODIGO_MATERIAL", material);
        ligaValor("CODIGO_ALMOXARIFADO", it.almoxarifado);
        ligaValor("APLICACAO_DIRETA", it.aplicacaoDireta);
        ligaValor("CODIGO_UNIDADE_MEDIDA", it.unidadeMaterial);
        ligaValor(
            "UNIDADE_ENTRADA", politica.unidadeEntradaDoMaterial ? it.unidadeMaterial : it.unidadeEstoque);
        liga("QUANTIDADE", comQuantidade ? convertida : Decimal());
        liga("QUANTIDADE_UND",
            comQuantidade ? quantidadeUnidade(it.unidadeMaterial, convertida, it.produtoQtde, material)
                          : Decimal());
        liga("QUANTIDADE_CONVERSAO", comQuantidade ? it.produtoQtde : Decimal());
        // Over the item's own quantity the unit value is the one the grouping worked out.
        liga("VALOR_UNITARIO",
            comQuantidade && convertida != it.produtoQtde ? it.produtoValor.dividedBy(convertida, 10)
                                                          : it.produtoUnitario);
        liga("VALOR_UNITARIO_ITEM", it.produtoUnitario);
        liga("VALOR_MERCADORIA", mercadoria);
        // Goods of 90 with an IPI of 9 total 99, or stay at 90 when the policy credits by
        // situation.
        liga("VALOR_TOTAL",
            valorIpiItem.sign() > 0 && !politica.creditosPelaSituacao ? mercadoria + valorIpiItem
                                                                      : mercadoria);
        liga("VALOR_IPI", valorIpiItem);
        // Here the rate goes as the item has it, whatever its situation; ALIQUOTA_IPI_NFE next to
        // it gets a rate only for type 1.
        liga("IPI", it.aliquotaIpi);
        liga("ALIQUOTA_IPI_NFE", aliquotaIpi);
        liga("BASE_CALCULO_IPI", baseIpi);
        liga("VALOR_IPI_NFE", sIpi.tipo == 1 ? valorIpi : Decimal());
        // The credit follows either the item's own situation or, without that policy, one setting
        // shared by all the items.
        ligaValor(
            "CREDITA_IPI", politica.creditosPelaSituacao ? (sIpi.tipo == 1 ? 1 : 0) : V_Categoria_CreditaIPI);
        // Stored as the item carries it: the padding to three digits serves the look-up only.
        ligaValor("SITUACAO_TRIBUTARIA_IPI", it.ipiPara);
        liga("ICMS", aliquotaIcms);
        liga("ALIQUOTA_ICMS_NFE", aliquotaIcms);
        liga("VALOR_ICMS_NFE", valorIcms);
        liga("BASE_CALCULO_ICMS", baseIcms);
        ligaValor("CREDITA_ICMS_ST", sIcms.substituicao == 1 ? 1 : 0);
        ligaValor("CREDITA_ICMS",
            politica.creditosPelaSituacao ? (sIcms.tipo == 1 ? 1 : 0) : V_Categoria_CreditaICMS);
        liga("REDUCAO_ICMS", it.reducaoIcms);
        liga("ALIQUOTA_REDUCAO_ICMS_ST", it.reducaoIcms);
        // The statement uses this name three times, so the operation's number also decides the
        // credit type and credit base that the subqueries find.
        ligaValor("CODIGO_NATUREZA_OPERACAO",
            cfops(it.cfopPara, [](const QString& c) { return ConverteTextoNumero(c, 0); }));
        ligaValor("CODIGO_SITUACAO_TRIBUTARIA", it.icmsPara);
        liga("BASE_CALCULO_ICMS_ST", it.baseIcmsSt);
        liga("ALIQUOTA_ICMS_ST", it.aliquotaIcmsSt);
        liga("VALOR_ICMS_ST", it.valorIcmsSt);
        // Both contributions share one situation code, which is why a single look-up settles the
        // two.
        ligaValor("SITUACAO_TRIBUTARIA_PIS", it.cofinsPara);
        ligaValor("SITUACAO_TRIBUTARIA_COFINS", it.cofinsPara);
        liga("ALIQUOTA_PIS", aliquotaPis);
        liga("ALIQUOTA_COFINS", aliquotaCofins);
        liga("ALIQUOTA_PERCENTUAL_PIS", aliquotaPis);
        liga("ALIQUOTA_PERCENTUAL_COFINS", aliquotaCofins);
        liga("VALOR_PIS_NFE", valorPis);
        liga("VALOR_COFINS_NFE", valorCofins);
        liga("BASE_CALCULO_PIS", basePis);
        liga("BASE_CALCULO_COFINS", baseCofins);
        // Under this policy the average cost mark no longer counts: an item that has contributions
        // is credited.
        if (politica.creditosPelaSituacao)
            credita = semContribuicao ? 0 : 1;
        ligaValor("CREDITA_PIS", credita);
        ligaValor("CREDITA_COFINS", credita);
        liga("VALOR_DESCONTO_ITEM", it.descontoItem);
        liga("DESPESAS_ACESSORIAS", it.despesas);
        liga("VALOR_FRETE", it.valorFrete);
        ligaValor("QUANTIDADE_CAIXA", it.qtdeCx);
        // A remessa of 0 means there is no outgoing note to point to, so the column goes as NULL
        // and not as 0.
        if (vRealizaApontamentoRetornoNotaRemessa == 1 && it.remessa != 0)
            ligaValor("SEQUENCIAL_NOTA_SAIDA", QVariant(it.remessa));
        else
            ligaNulo("SEQUENCIAL_NOTA_SAIDA");
        if (vImpostoEntradaAutomatico)
            for (std::size_t p = 0; p < std::size(parametrosImposto); ++p)
                ligaValor(parametrosImposto[p], it.parametrosImposto[p]);
        // retidos runs parallel to kRetidos, index by index. An absent value is written as NULL,
        // which keeps it apart from a withheld value of zero.
        for (std::size_t r = 0; r < std::size(kRetidos); ++r) {
            if (!it.retidos[r])
                ligaNulo(kRetidos[r]);
            else
                liga(kRetidos[r], *it.retidos[r]);
        }
        // gravaParametrosCte reads the parameters of the item just inserted, so it has to run
        // before the next pass binds over them.
        if (cte) {
            q->ExecSQL();
            gravaParametrosCte(q->Params());
        } else {
            q->BatchAdd();
        }
    }
    // Reached only when no item raised an exception. A CT-e added nothing to the batch, its rows
    // having been inserted one by one.
    insercao->ExecBatch();
}

// Gives the IPI tax type of a code already padded by the caller. The text before the code in the
// cache key keeps equal codes of the three taxes apart, and an unregistered code stops the save
// with a message that names it.
TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::Situacao TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::situacaoIPI(
    const QString& codigo)
{
    auto q = consultaReferencia(QStringLiteral("tributacao ipi ") + codigo, [&] {
        return NovaQuery(
            { "SELECT /*PRG 1766*/ CODIGO_TIPO_TRIBUTACAO FROM NORVA_FIS.SITUACAO_TRIBUTARIA_IPI",
                " WHERE CODIGO_SITUACAO_IPI = :CODIGO_SITUACAO_IPI" },
            { { "CODIGO_SITUACAO_IPI", codigo } });
    });
    if (q->IsEmpty())
        throw core::ModuleError(QStringLiteral(" - Operação não realizada! A situação tributária de IPI(")
            + codigo + QStringLiteral(") do material não está cadastrada!"));
    return { true, campo(*q, "CODIGO_TIPO_TRIBUTACAO")->AsInteger() };
}

TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::Situacao TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::situacaoICMS(
    const QString& codigo)
{
    auto q = consultaReferencia(QStringLiteral("tributacao icms ") + codigo, [&] {
        return NovaQuery(
            { "SELECT /*PRG 1766*/ CODIGO_TIPO_TRIBUTACAO, SUBSTITUICAO_TRIBUTARIA, CODIGO_TIPO_REDUCAO",
                "  FROM NORVA_FIS.SITUACAO_TRIBUTARIA WHERE CODIGO_SITUACAO_TRIBUTARIA = :CODIGO" },
            { { "CODIGO", codigo } });
    });
    if (q->IsEmpty())
        throw core::ModuleError(QStringLiteral(" - Operação não realizada! A situação tributária de ICMS(")
            + codigo + QStringLiteral(") do material não está cadastrada!"));
    // The values fill Situacao by position: found, type, substitution.
    return { true, campo(*q, "CODIGO_TIPO_TRIBUTACAO")->AsInteger(),
        campo(*q, "SUBSTITUICAO_TRIBUTARIA")->AsInteger() };
}

// Unlike the other two, this code arrives as the item has it, without padding. The company table
// adds a condition but no column, so a row comes back only if the company exists too.
TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::Situacao
TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::situacaoPisCofins(const QString& codigo)
{
    auto q = consultaReferencia(QStringLiteral("tributacao pis/cofins ") + codigo, [&] {
        return NovaQuery(
            { "SELECT /*PRG 1766*/ S.CODIGO_TIPO_TRIBUTACAO, S.TRIBUTADO_ALIQUOTA_ZERO, S.INCIDE_CUSTO_MEDIO",
                "  FROM NORVA_FIS.SITUACAO_TRIBUTARIA_PIS_COFINS S, NORVA_FIS.EMPRESA E",
                " WHERE S.CODIGO_SITUACAO_PIS_COFINS = :CODIGO AND E.CODIGO_EMPRESA = :CODIGO_EMPRESA" },
            { { "CODIGO", codigo }, { "CODIGO_EMPRESA", CodigoEmpresa } });
    });
    if (q->IsEmpty())
        throw core::ModuleError(
            QStringLiteral(" - Operação não realizada! A situação tributária de PIS/COFINS(") + codigo
            + QStringLiteral(") do material não está cadastrada!"));
    // The 0 holds the place of the substitution mark, which PIS/COFINS does not have, so that the
    // zero rate and average cost marks land in their own fields.
    return { true, campo(*q, "CODIGO_TIPO_TRIBUTACAO")->AsInteger(), 0,
        campo(*q, "TRIBUTADO_ALIQUOTA_ZERO")->AsInteger(), campo(*q, "INCIDE_CUSTO_MEDIO")->AsInteger() };
}

// Gives back the converted quantity whatever the unit, document quantity or material, so here
// QUANTIDADE_UND equals QUANTIDADE.
text::Decimal TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::quantidadeUnidade(
    const QString&, const text::Decimal& qtdeConvertida, const text::Decimal&, double)
{
    return qtdeConvertida;
}
