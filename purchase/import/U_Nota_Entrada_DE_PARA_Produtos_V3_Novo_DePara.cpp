// The resolution of the document's lines: one line per NF-e item (or the CT-e's freight line),
// mapped onto the company's material, CFOP and tax situations from the mapping memory, the
// category's DE→PARA tables or, while automatic entry taxes apply, the automatic rules. Every
// value is written through the line rules, which may refuse it and so stop the resolution.

#include <algorithm>
#include <array>
#include <cstring>
#include <string_view>

#include "frame/Rotinas.h"
#include "frame/U_NORVA.h"
#include "platform/core/Abort.h"
#include "platform/core/ModuleError.h"
#include "platform/db/Field.h"
#include "purchase/import/CamposMapeamento.h"
#include "purchase/import/FilhosMapeamento.h"
#include "purchase/import/ImpostosMapeamento.h"
#include "purchase/import/ParametroLiteral.h"
#include "purchase/import/RegrasLinhaMapeamento.h"
#include "purchase/import/RolagemSuspensa.h"
#include "purchase/import/U_Nota_Entrada_DE_PARA_Produtos_V3_Novo.h"

namespace {

// Separates the lines of the messages built here: blocoRegra puts it between its prefix and the
// cause, textoRegraNaoEncontrada between the details it lists.
const QChar kCR(u'\r');

db::Field* campo(db::Dataset& d, const char* nome)
{
    return mapeamento::campo(d, nome);
}

// A document text into a numeric field; an empty text leaves the field as it is.
void converte(db::Dataset& d, const char* nome, const QString& texto)
{
    // A text of blanks counts as empty too, so the conversion is not reached and the value already
    // in the field stands.
    if (!QStringView(texto).trimmed().isEmpty())
        campo(d, nome)->SetAsDecimal(mapeamento::valorDoXML(texto));
}

// A number of the document into a numeric field; an empty one leaves the field as it is.
void converte(db::Dataset& d, const char* nome, const mapeamento::NumeroDocumento& numero)
{
    if (const std::optional<text::Decimal> valor = numero.valorSeHouver())
        campo(d, nome)->SetAsDecimal(*valor);
}

// The fields an NF-e line writes, found once for each list of fields the table keeps; a name is
// turned into its place in the list when the code is compiled.
constexpr std::array kCamposNFe {
    "id_item",
    "ProdutoDe",
    "ProdutoDescricao",
    "UnidadeMedida",
    "ProdutoValor",
    "DescontoItem",
    "DespesasAcessorias",
    "ProdutoValorLiquido",
    "CfopDe",
    "ProdutoPara",
    "IcmsDe",
    "CfopPara",
    "IcmsPara",
    "IpiDe",
    "IpiPara",
    "CofinsDe",
    "CofinsPara",
    "FORMATO_ICMS_ST_RETIDO",
    "ValorIPI",
    "ALIQUOTA_ICMS_ST_RETIDO",
    "BASE_CALCULO_ICMS_ST_RETIDO",
    "ALIQUOTA_RED_ICMS_ST_RETIDO",
    "VALOR_ICMS_ST_RETIDO",
    "BASE_CALCULO_FCP_ST",
    "ALIQUOTA_CALCULO_FCP_ST",
    "VALOR_FCP_ST",
    "BASE_CALCULO_FCP_ST_RET",
    "ALIQUOTA_CALCULO_FCP_ST_RET",
    "VALOR_FCP_ST_RET",
    "AliquotaIcms",
    "AliquotaIcmsST",
    "AliquotaIPI",
    "ReducaoIcms",
    "BaseCalculoIcms",
    "BaseCalculoIcmsST",
    "BaseCalculoIPI",
    "ValorIcms",
    "ValorIcmsST",
    "ProdutoQtde",
    "ProdutoUnitario",
    "ValorFrete",
    "AliquotaCofins",
    "BaseCalculoCofins",
    "ValorCofins",
    "AliquotaPis",
    "BaseCalculoPIS",
    "ValorPIS",
    "DescricaoProdutoPara",
    "CodigoAlmoxarifado",
    "AplicacaoDireta",
};

// The result is a place in kCamposNFe, and so also in the array of field pointers that linhaNFe
// indexes. Being consteval, it takes constant names and costs nothing per line; entries of the
// list may be reordered freely as long as every access goes through here.
consteval std::size_t campoNFe(std::string_view nome)
{
    return mapeamento::lugarNaLista(kCamposNFe, nome);
}

// The children of a line's `prod` that it reads.
constexpr std::array kNomesProd { "cProd", "xProd", "qCom", "uCom", "vUnCom", "vProd", "vFrete", "vDesc",
    "vOutro", "CFOP" };
constexpr xml::ElementNames kProd(kNomesProd);

// Gives places for the texts read through kProd, which is built from the same list. These places
// and those of campoNFe are both plain std::size_t, so the compiler does not notice one used for
// the other.
consteval std::size_t prod(std::string_view nome)
{
    return mapeamento::lugarNaLista(kNomesProd, nome);
}

// The first value of a one-column look-up; empty without a row.
QString primeiro(db::Query& q)
{
    // Opens the query itself, so the builders below can hand theirs over unopened. The empty text
    // alone does not tell a missing row from a row with a blank value; callers that need the
    // difference keep the query and ask IsEmpty afterwards.
    q.Open();
    return q.IsEmpty() ? QString() : q.Fields(0)->AsString();
}

// Builds the look-up without opening it. The CFOP is bound as a number, so it goes through
// ConverteTextoNumero first, unlike the tax situations below, which are bound as text.
std::unique_ptr<db::Query> natOperacao(const QString& cfop, double categoria)
{
    return NovaQuery(
        { "SELECT /*PRG 1766*/ CODIGO_NATUREZA_OPERACAO_PARA FROM NORVA_MAT.DEPARA_NATUREZA_OPERACAO",
            " WHERE CODIGO_NATUREZA_OPERACAO_DE = :CODIGO_NATUREZA_OPERACAO_DE",
            "   AND SEQUENCIAL_CATEGORIA_ENTRADA = :SEQUENCIAL_CATEGORIA_ENTRADA" },
        { { "CODIGO_NATUREZA_OPERACAO_DE", ConverteTextoNumero(cfop, 0) },
            { "SEQUENCIAL_CATEGORIA_ENTRADA", categoria } });
}

// The situation is bound as text, so a code such as "060" keeps its leading zero in the
// comparison.
std::unique_ptr<db::Query> stIcmsPara(const QString& cst, double categoria)
{
    return NovaQuery({ "SELECT /*PRG 1766*/ CODIGO_ST_PARA FROM NORVA_MAT.DEPARA_SITUACAO_TRIBUTARIA",
                         " WHERE CODIGO_ST_DE = :CODIGO_ST_DE",
                         "   AND SEQUENCIAL_CATEGORIA_ENTRADA = :SEQUENCIAL_CATEGORIA_ENTRADA" },
        { { "CODIGO_ST_DE", cst }, { "SEQUENCIAL_CATEGORIA_ENTRADA", categoria } });
}

// The code is turned into the table's key by ChaveIPI here, so callers pass the situation as they
// have it, as linhaCTe does with "053", and must not convert it beforehand.
std::unique_ptr<db::Query> ipiPara(const QString& cst, double categoria)
{
    return NovaQuery(
        { "SELECT /*PRG 1766*/ CODIGO_SITUACAO_IPI_PARA FROM NORVA_MAT.DEPARA_SITUACAO_TRIBUTARIA_IPI",
            " WHERE CODIGO_SITUACAO_IPI_DE = :CODIGO_SITUACAO_IPI_DE",
            "   AND SEQUENCIAL_CATEGORIA_ENTRADA = :SEQUENCIAL_CATEGORIA_ENTRADA" },
        { { "CODIGO_SITUACAO_IPI_DE", mapeamento::ChaveIPI(cst) },
            { "SEQUENCIAL_CATEGORIA_ENTRADA", categoria } });
}

// Runs one automatic rule block; what fails inside it reaches the caller under the block's prefix.
template<class F> void blocoRegra(const char* prefixo, F&& bloco)
{
    // The handler for Abort has to stay ahead of the general one, so that a refusal already
    // explained to the clerk is passed on unchanged and not wrapped into a second message.
    try {
        bloco();
    } catch (const ui::Abort&) {
        // A line rule refused the value and has told the clerk why.
        throw;
    } catch (const std::exception& erro) {
        // The caller gets a ModuleError whatever the type of the cause: the prefix, a carriage
        // return, then the text of what() read as UTF-8. Something thrown that does not derive
        // from std::exception passes through without the prefix.
        throw core::ModuleError(QString::fromUtf8(prefixo) + kCR + QString::fromUtf8(erro.what()));
    }
}

} // namespace

// A category marked as a return (DEVOLUCAO = 1) has the other party as a customer, any other
// category as a supplier. The answer comes from the current row of q_CategoriaEntrada, so that
// query must stand on the category being resolved.
int TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::enquadramento() const
{
    return q_CategoriaEntrada.FieldByName(QStringLiteral("DEVOLUCAO"))->AsInteger() == 1
        ? EnquadramentoCliente
        : EnquadramentoFornecedor;
}

// Repeats the test of enquadramento() for the message text. The two have to change together, or
// the message would name another classification than the one the rule was searched with.
QString TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::enquadramentoDescricao() const
{
    return q_CategoriaEntrada.FieldByName(QStringLiteral("DEVOLUCAO"))->AsInteger() == 1
        ? EnquadramentoClienteDescricao
        : EnquadramentoFornecedorDescricao;
}

QString TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::textoRegraNaoEncontrada(
    const QString& imposto, bool ipi) const
{
    // Finding a field needs a non-const dataset; the fields are only read here, so the line stays
    // unchanged.
    db::MemoryDataset& d = const_cast<db::MemoryDataset&>(RxMemoryData);
    // The product code is the one already written to the line, so the rule methods have to run
    // after ProdutoPara is settled. For an unmapped item the code is blank and the document's
    // description identifies the product.
    QString t = QStringLiteral("Não foi encontrado uma Regra de impostos de ") + imposto
        + QStringLiteral(" para entrada desse produto: ") + kCR + QStringLiteral(" Produto: ")
        + campo(d, "ProdutoPara")->AsString() + QStringLiteral(" - ")
        + campo(d, "ProdutoDescricao")->AsString() + kCR + QStringLiteral(" Categoria: ")
        + QString::number(old_Categoria, 'g', 15) + QStringLiteral(" - ")
        + q_CategoriaEntrada.FieldByName(QStringLiteral("Descrição"))->AsString() + kCR;
    // With the date box unchecked the message shows no date.
    const QString data
        = edt_Data.Checked() ? edt_Data.Date().toString(QStringLiteral("dd/MM/yyyy")) : QString();
    // The IPI rule is searched by category, supplier, entry date and fiscal classification,
    // without the states, so its message ends with those details and leaves before the states are
    // added.
    if (ipi)
        return t + QStringLiteral(" Fornecedor: ") + QString::number(IdEntidade, 'g', 15)
            + QStringLiteral(" - ") + L_Remetente.Caption() + kCR + QStringLiteral(" Data Entrada: ") + data
            + kCR + QStringLiteral("Classificação Fiscal: ")
            + QString::number(IdClassificacaoFiscal, 'g', 15);
    t += QStringLiteral(" UF Origem: ") + UF + kCR + QStringLiteral(" UF Destino: ") + UfEmpresa + kCR
        + QStringLiteral(" Natureza: ") + QString::number(NaturezaEstabelecimento) + kCR
        + QStringLiteral(" Enquadramento: ") + enquadramentoDescricao();
    // The tax name passed by the caller also decides the content: the text "ICMS" must match
    // exactly for the entry date to be added.
    if (imposto == QLatin1String("ICMS"))
        t += kCR + QStringLiteral(" Data Entrada: ") + data;
    return t;
}

// Needs the line in edition and IdClassificacaoFiscal already set for its product, since the
// search uses both the category and that classification. Both linhaNFe and linhaCTe settle the
// product first for this reason.
void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::regraICMS()
{
    blocoRegra("Ocorreu um erro ao buscar as Regras de Impostos de ICMS: ", [this] {
        const TRetornaRegra& r = m_regrasAutomaticas->BuscaRegraImpostoEntradaICMS(int(old_Categoria), UF,
            UfEmpresa, NaturezaEstabelecimento, enquadramento(), int(IdClassificacaoFiscal), edt_Data.Date());
        // Raised before the first write, so a missing rule leaves the fields of this tax as they
        // were. The exception starts inside the block and therefore passes through blocoRegra.
        if (!RegraEncontrada(r))
            throw core::ModuleError(textoRegraNaoEncontrada(QStringLiteral("ICMS"), false));
        // The identifier of the rule stays on the line beside the values it gave. Rates are handed
        // on as the rule returned them, while CFOP and situation are written as text.
        campo(RxMemoryData, "id_parametro_imp_ent_ICMS")->SetValue(r[regra_icms::kId]);
        campo(RxMemoryData, "CfopPara")->SetAsString(r[regra_icms::kCfop].toString());
        campo(RxMemoryData, "IcmsPara")->SetAsString(r[regra_icms::kSituacao].toString());
        campo(RxMemoryData, "AliquotaIcms")->SetValue(r[regra_icms::kAliquota]);
        campo(RxMemoryData, "ReducaoIcms")->SetValue(r[regra_icms::kReducao]);
        campo(RxMemoryData, "FORMATO_ICMS_ST_RETIDO")->SetValue(r[regra_icms::kFormatoStRetido]);
    });
}

// Unlike the ICMS search, this one takes the supplier (IdEntidade) and neither states nor the
// customer or supplier classification.
void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::regraIPI()
{
    blocoRegra("Ocorreu um erro ao buscar as Regras de Impostos de IPI: ", [this] {
        const TRetornaRegra& r = m_regrasAutomaticas->BuscaRegraImpostoEntradaIPI(
            int(old_Categoria), int(IdClassificacaoFiscal), int(IdEntidade), edt_Data.Date());
        if (!RegraEncontrada(r))
            throw core::ModuleError(textoRegraNaoEncontrada(QStringLiteral("IPI"), true));
        campo(RxMemoryData, "id_parametro_imp_ent_IPI")->SetValue(r[regra_ipi::kId]);
        campo(RxMemoryData, "IpiPara")->SetAsString(r[regra_ipi::kSituacao].toString());
        campo(RxMemoryData, "AliquotaIPI")->SetValue(r[regra_ipi::kAliquota]);
    });
}

// One rule serves both contributions: a single situation goes to CofinsPara, with separate rates
// for PIS and COFINS.
void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::regraPISCOFINS()
{
    blocoRegra("Ocorreu um erro ao buscar as Regras de Impostos de PISCOFINS: ", [this] {
        const TRetornaRegra& r = m_regrasAutomaticas->BuscaRegraImpostoEntradaPISCOFINS(int(old_Categoria),
            int(IdClassificacaoFiscal), enquadramento(), int(IdEntidade), edt_Data.Date());
        if (!RegraEncontrada(r))
            throw core::ModuleError(textoRegraNaoEncontrada(QStringLiteral("PISCOFINS"), false));
        campo(RxMemoryData, "id_parametro_imp_ent_PISCOFINS")->SetValue(r[regra_piscofins::kId]);
        campo(RxMemoryData, "CofinsPara")->SetAsString(r[regra_piscofins::kSituacao].toString());
        campo(RxMemoryData, "AliquotaPis")->SetValue(r[regra_piscofins::kAliquotaPis]);
        campo(RxMemoryData, "AliquotaCofins")->SetValue(r[regra_piscofins::kAliquotaCofins]);
    });
}

// Gives an open query. The key has to hold everything that tells one look-up from another, its
// kind and its parameter values, because on a repeated key the creating function is not called and
// the earlier result is returned.
std::shared_ptr<db::Query> TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::consultaReferencia(
    const QString& chave, const std::function<std::unique_ptr<db::Query>()>& cria)
{
    // Outside a period of kept references each call makes and opens a query of its own, so a
    // change in the tables is seen at once and nothing is stored.
    if (!m_referenciasUmaVez) {
        std::shared_ptr<db::Query> q = cria();
        q->Open();
        return q;
    }
    // The reference is to the slot in the map, so assigning to it stores the query for the next
    // caller. A result without rows is kept too, which spares asking again for a code that has no
    // mapping. Holders share one cursor and should not move it.
    std::shared_ptr<db::Query>& q = m_consultasResolucao[chave];
    if (!q) {
        q = cria();
        q->Open();
    }
    return q;
}

mapeamento::PorTexto<std::shared_ptr<db::Query>>& TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::referenciasDoTipo(
    const char* tipo, double escopo)
{
    // The same literal is usually the same pointer; the bytes decide otherwise.
    for (TipoReferencia& t : m_referenciasPorTipo)
        if (t.tipo == tipo && t.escopo == escopo)
            return t.consultas;
    // Second pass, for a literal with the same text at another address. Without it, the same kind
    // of look-up could end up with two separate sets of queries.
    for (TipoReferencia& t : m_referenciasPorTipo)
        if (t.escopo == escopo && std::strcmp(t.tipo, tipo) == 0)
            return t.consultas;
    // The pointer is stored, not the characters, so the kind has to outlive the entry; a string
    // literal does.
    return m_referenciasPorTipo.emplace_back(TipoReferencia { tipo, escopo, {} }).consultas;
}

// The result has three states: a null pointer means texts are not being kept, an empty optional
// means this value was not read yet, and a filled one means it was read, even if the text found
// was empty.
std::optional<QString>* TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::textoLido(
    const char* tipo, double escopo, const QString& valor)
{
    if (!m_referenciasUmaVez)
        return nullptr;
    const auto doTipo = [&](const TextosLidos& t) { return t.tipo == tipo && t.escopo == escopo; };
    auto t = std::find_if(m_textosLidos.begin(), m_textosLidos.end(), doTipo);
    // The iterator returned by insert is used from here on, because adding an element can
    // invalidate the one the search gave.
    if (t == m_textosLidos.end())
        t = m_textosLidos.insert(t, TextosLidos { tipo, escopo, {} });
    // Asking for an unknown value creates its empty slot, which the caller is expected to fill.
    return &t->textos[valor];
}

// Returns a closed query with its parameters bound; the caller opens it. The statement lines are
// used on the first call for a key, so a key must stand for one statement text. The same object
// comes back each time, so results have to be read before the next call with that key.
db::Query& TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::consultaRepetida(const QString& chave,
    std::initializer_list<const char*> linhas, std::initializer_list<ParametroConsulta> parametros)
{
    std::unique_ptr<db::Query>& q = m_consultasRepetidas[chave];
    if (!q) {
        q = NovaQuery(linhas);
        q->Prepare();
    }
    // The previous use is closed before new values are bound, so its rows are not taken for those
    // of the new parameters.
    q->Close();
    q->BatchClear();
    for (const ParametroConsulta& parametro : parametros)
        mapeamento::parametro(*q, parametro.nome)->SetValue(parametro.valor);
    return *q;
}

// Entry point of the resolution: it fixes the category, then appends the lines of the document.
// The look-ups and rules of the line methods read old_Categoria, so it has to be set before the
// first line.
void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::buscaDeParaCategoria()
{
    const double categoria = ConverteTextoNumero(edt_CategoriaEntrada.Text(), 0);
    // A category of zero or below leaves everything as it is, including old_Categoria and the
    // lines.
    if (categoria <= 0)
        return;
    old_Categoria = categoria;
    m_regrasAutomaticas->Esquece();
    // Lives until the method ends, by return or by exception, so both kinds of document are built
    // under it. It is destroyed last, after the guards declared below it.
    const ReferenciasUmaVez referencias(*this);
    // What the grid sets up for the line reached is set up once, for the line the build leaves current.
    const mapeamento::RolagemSuspensa rolagem(RxMemoryData);
    // A CT-e gives one freight line; a document of any other type is read as an NF-e.
    if (tipoDocumentoXML() == QLatin1String("CTe")) {
        linhaCTe();
        return;
    }
    const xml::Node info = mapeamento::InformacoesDocumento(m_documento, true);
    // Built after the CT-e exit, so a freight document does not pay for it, and kept for the whole
    // loop, so the items share it.
    const CargaDaMontagem carga(*this, info, GeracaoCarga::Atual);
    // Items become lines in document order. An exception from one of them leaves the loop, and the
    // items after it are not read.
    for (const xml::Node& det : info.children(QStringLiteral("det")))
        linhaNFe(det);
}

// The stages depend on their order. The material comes first because the tax rules use its fiscal
// classification; the net value is ready before PIS and COFINS, which may take it as their base;
// the IPI value is added last, on top of bases already written.
void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::linhaNFe(const xml::Node& det)
{
    // The PARA text of a line's look-up, read once per kind and value of the document.
    const auto primeiroLido = [this](const char* tipo, const QString& valor, const auto& le) {
        // The slot is held by pointer while the reading function runs, so that function must not
        // call textoLido itself, which might move the slots.
        std::optional<QString>* const lido = textoLido(tipo, 0, valor);
        if (!lido)
            return le();
        if (!*lido)
            *lido = le();
        return **lido;
    };
    db::MemoryDataset& d = RxMemoryData;
    // The names are bound by position, so they have to follow the order of kFilhosDet and, below,
    // of kGruposImposto.
    const auto [prodXml, imposto] = mapeamento::PrimeirosFilhos(det, mapeamento::kFilhosDet);
    const auto [icmsXml, ipiXml, cofinsXml, pisXml]
        = mapeamento::PrimeirosFilhos(imposto, mapeamento::kGruposImposto);
    // The product's texts that the line reads, in one walk over its elements.
    const mapeamento::TextosDoElemento p(prodXml, kProd);
    d.Append();
    // Covers the line from just after Append until termina() at the end. If a write is refused in
    // between, the object is destroyed without termina() having been called.
    LinhaEmMontagem montagem(*this);
    // Kept per thread between calls, so the search for fields by name is not repeated for each
    // item. The pointers in f belong to the dataset passed to it.
    thread_local mapeamento::CamposFixos<kCamposNFe.size()> camposNFe(kCamposNFe);
    const std::array<db::Field*, kCamposNFe.size()>& f = camposNFe.de(d);
    f[campoNFe("id_item")]->SetAsInteger(mapeamento::InteiroDoAtributo(det, "nItem"));
    QString cProd, uCom;
    // Fills both texts in one call. cProd is then used twice: shown as ProdutoDe and used as the
    // key to the supplier's earlier mapping.
    textosDoItem(p.elemento(prod("cProd")), p.elemento(prod("uCom")), cProd, uCom);
    f[campoNFe("ProdutoDe")]->SetAsString(cProd);
    f[campoNFe("ProdutoDescricao")]->SetAsString(p.texto(prod("xProd")));
    mapeamento::escreveNumero(f[campoNFe("ProdutoQtde")], p.numero(prod("qCom")));
    f[campoNFe("UnidadeMedida")]->SetAsString(uCom);
    mapeamento::escreveNumero(f[campoNFe("ProdutoUnitario")], p.numero(prod("vUnCom")));
    mapeamento::escreveNumero(f[campoNFe("ProdutoValor")], p.numero(prod("vProd")));
    // Freight, discount and other expenses are optional in an item: one that is absent is not
    // written at all, and its field keeps what Append left there.
    for (auto [elemento, destino] : { std::pair { prod("vFrete"), campoNFe("ValorFrete") },
             std::pair { prod("vDesc"), campoNFe("DescontoItem") },
             std::pair { prod("vOutro"), campoNFe("DespesasAcessorias") } })
        if (const mapeamento::NumeroDocumento n = p.numero(elemento); !n.isNull())
            mapeamento::escreveNumero(f[destino], n);
    // Net value is total less discount plus other expenses: 1000.00 with a discount of 50.00 and
    // expenses of 20.00 gives 970.00. Discounts or expenses of zero or below are ignored, and
    // freight takes no part. The amounts are read back from the fields, so they are the ones the
    // line holds.
    text::Decimal liquido = f[campoNFe("ProdutoValor")]->AsDecimal();
    if (const text::Decimal desconto = f[campoNFe("DescontoItem")]->AsDecimal(); desconto > text::Decimal())
        liquido -= desconto;
    if (const text::Decimal despesas = f[campoNFe("DespesasAcessorias")]->AsDecimal();
        despesas > text::Decimal())
        liquido += despesas;
    f[campoNFe("ProdutoValorLiquido")]->SetAsDecimal(liquido);
    const QString cfop = mapeamento::CodigoDoElemento(p.elemento(prod("CFOP")));
    f[campoNFe("CfopDe")]->SetAsString(cfop);

    // The material of an earlier mapping of the supplier's product code.
    const std::optional<MaterialFornecedorCarga> material = materialFornecedorCarga(cProd, false);
    const bool mapeado = material.has_value();
    // The classification is set before ProdutoPara is written and editaLinha() runs, and stays in
    // the member for the rule searches of this same line.
    if (mapeado) {
        IdClassificacaoFiscal = material->classificacao;
        f[campoNFe("ProdutoPara")]->SetAsString(material->codigo);
        editaLinha();
    } else {
        // The member outlives the line, so it is reset; otherwise an unmapped item would be taxed
        // under the classification of the item before it.
        IdClassificacaoFiscal = 0;
        for (const std::size_t c : { campoNFe("ProdutoPara"), campoNFe("DescricaoProdutoPara"),
                 campoNFe("CodigoAlmoxarifado"), campoNFe("AplicacaoDireta") })
            mapeamento::limpa(f[c]);
    }

    // ICMS.
    const QString cfopPara = primeiroLido("cfop", cfop, [&] {
        // Besides filling CfopPara, this result is a search key further down, when the IPI
        // situation is looked for in earlier entries.
        return primeiro(*consultaReferencia("cfop", cfop, [&] { return natOperacao(cfop, old_Categoria); }));
    });
    const mapeamento::ICMSDocumento icms = mapeamento::LeICMSNFe(icmsXml);
    // The field shows the situation as SemMenosUm returns it, while the look-up below is keyed by
    // the value as read from the document.
    f[campoNFe("IcmsDe")]->SetAsString(mapeamento::SemMenosUm(icms.situacao));
    const QString icmsPara = primeiroLido("icms", icms.situacao, [&] {
        return primeiro(*consultaReferencia(
            "icms", icms.situacao, [&] { return stIcmsPara(icms.situacao, old_Categoria); }));
    });
    // The table holds references into icms and not copies, so icms has to live as long as it does.
    // It is declared once because both modes write it, at different moments.
    const struct {
        std::size_t campo;
        const mapeamento::NumeroDocumento& texto;
    } retido[] = { { campoNFe("ALIQUOTA_ICMS_ST_RETIDO"), icms.AliquotaICMSST },
        { campoNFe("BASE_CALCULO_ICMS_ST_RETIDO"), icms.BaseICMSST },
        { campoNFe("ALIQUOTA_RED_ICMS_ST_RETIDO"), icms.AliquotaICMSReducaoST },
        { campoNFe("VALOR_ICMS_ST_RETIDO"), icms.ValorICMSST },
        { campoNFe("BASE_CALCULO_FCP_ST"), icms.BaseCalculoFCPST },
        { campoNFe("ALIQUOTA_CALCULO_FCP_ST"), icms.AliquotaCalculoFCPST },
        { campoNFe("VALOR_FCP_ST"), icms.ValorFCPST },
        { campoNFe("BASE_CALCULO_FCP_ST_RET"), icms.BaseCalculoFCPSTRet },
        { campoNFe("ALIQUOTA_CALCULO_FCP_ST_RET"), icms.AliquotaCalculooFCPSTRet },
        { campoNFe("VALOR_FCP_ST_RET"), icms.ValoroFCPSTRet } };
    // The rule gives CFOP, situation, rate, reduction and ST format; the retained ST and FCP
    // numbers still come from the document and are written after it.
    if (vImpostoEntradaAutomatico) {
        regraICMS();
        for (const auto& r : retido)
            mapeamento::escreveNumero(f[r.campo], r.texto);
    } else {
        // Without a mapping row these texts are empty, so the fields are written blank and the
        // document's own codes are not taken over as PARA values.
        f[campoNFe("CfopPara")]->SetAsString(cfopPara);
        f[campoNFe("IcmsPara")]->SetAsString(icmsPara);
    }

    // IPI.
    const mapeamento::IPIDocumento ipi = mapeamento::LeIPINFe(ipiXml);
    f[campoNFe("IpiDe")]->SetAsString(mapeamento::SemMenosUm(ipi.situacao));
    const QString ipiDePara = primeiroLido("ipi", ipi.situacao, [&] {
        return primeiro(
            *consultaReferencia("ipi", ipi.situacao, [&] { return ipiPara(ipi.situacao, old_Categoria); }));
    });
    if (vImpostoEntradaAutomatico) {
        regraIPI();
    } else {
        f[campoNFe("IpiPara")]->SetAsString(ipiDePara);
        // Used where the document states no IPI situation and the material is known. A situation
        // found here replaces the mapped one just written; if there was no earlier entry, the
        // mapped one stays.
        if (ipi.situacao.isEmpty() && mapeado) {
            // The IPI situation of the latest entry of the material from that supplier under the CFOP.
            auto ultimo = NovaQuery(
                { "SELECT /*PRG 1766*/ situacao_tributaria_ipi FROM (",
                    "SELECT I.situacao_tributaria_ipi, I.situacao_tributaria_icms, I.situacao_tributaria_pis",
                    "  FROM NORVA_MAT.ITEM_ENTRADA I, NORVA_MAT.NOTA_ENTRADA N",
                    " WHERE N.SEQUENCIAL_NOTA_ENTRADA = I.SEQUENCIAL_NOTA_ENTRADA",
                    "   AND I.codigo_material = :codigo_material",
                    "   AND I.codigo_natureza_operacao = :codigo_natureza_operacao",
                    "   AND N.codigo_fornecedor = :codigo_fornecedor", " ORDER BY N.DATA_ENTRADA DESC)",
                    " WHERE ROWNUM = 1" },
                { { "codigo_material", material->codigoNumero },
                    { "codigo_natureza_operacao", ConverteTextoNumero(cfopPara, 0) },
                    { "codigo_fornecedor", material->fornecedor } });
            // The ordering is in the inner query and ROWNUM in the outer one because Oracle
            // numbers rows before it sorts them; on one level, the row kept would not be sure to
            // be the latest.
            const QString anterior = primeiro(*ultimo);
            // The test is on the row and not on the text: an earlier entry with a blank situation
            // still replaces the mapped value.
            if (!ultimo->IsEmpty())
                f[campoNFe("IpiPara")]->SetAsString(anterior);
        }
    }

    // PIS/COFINS: the column shows the PIS situation; the table is keyed by the COFINS one.
    const mapeamento::ContribuicaoDocumento cofins = mapeamento::LeCOFINSNFe(cofinsXml);
    const mapeamento::ContribuicaoDocumento pis = mapeamento::LePISNFe(pisXml);
    f[campoNFe("CofinsDe")]->SetAsString(mapeamento::SemMenosUm(pis.situacao));
    if (vImpostoEntradaAutomatico) {
        regraPISCOFINS();
        btnVisualizaRegrasImpostos.Show();
    } else {
        // The category's default situation and rates of the COFINS situation, read once per
        // situation of the document.
        const auto lePadrao = [&] {
            std::shared_ptr<db::Query> q = consultaReferencia("piscofins", cofins.situacao, [&] {
                // A company without a stated incidence counts as 1 and gets the non-cumulative
                // rates; a value other than 1 gets the cumulative ones. The outer join keeps the
                // mapping row when its PARA code has no entry among the situations: the code is
                // still returned, with null rates.
                return NovaQuery(
                    { "SELECT /*PRG 1766*/ D.CODIGO_ST_PIS_COFINS_PARA,",
                        "       DECODE(NVL(E.INCIDENCIA_TRIB_PIS_COFINS, 1), 1, S.ALIQ_PIS_NAO_CUMULATIVO, "
                        "S.ALIQ_PIS_CUMULATIVO)"
                        " ALIQ_PIS_DEFAULT,",
                        "       DECODE(NVL(E.INCIDENCIA_TRIB_PIS_COFINS, 1), 1, "
                        "S.ALIQ_COFINS_NAO_CUMULATIVO, "
                        "S.ALIQ_COFINS_CUMULATIVO) ALIQ_COFINS_DEFAULT",
                        "  FROM NORVA_MAT.DEPARA_ST_PIS_COFINS D, NORVA_FIS.EMPRESA E, "
                        "NORVA_FIS.SITUACAO_TRIBUTARIA_PIS_COFINS S",
                        " WHERE D.CODIGO_ST_PIS_COFINS_DE = :CODIGO_ST_PIS_COFINS_DE",
                        "   AND D.SEQUENCIAL_CATEGORIA_ENTRADA = :SEQUENCIAL_CATEGORIA_ENTRADA",
                        "   AND E.CODIGO_EMPRESA = :CODIGO_EMPRESA",
                        "   AND S.CODIGO_SITUACAO_PIS_COFINS (+) = D.CODIGO_ST_PIS_COFINS_PARA" },
                    { { "CODIGO_ST_PIS_COFINS_DE", cofins.situacao },
                        { "SEQUENCIAL_CATEGORIA_ENTRADA", old_Categoria },
                        { "CODIGO_EMPRESA", CodigoEmpresa } });
            });
            // The values are copied out of the query so that later items need not read its fields
            // again. The flag vazio keeps a situation without a mapping row apart from one whose
            // row has no rates.
            PadraoPisCofins lido;
            lido.vazio = q->IsEmpty();
            if (!lido.vazio) {
                lido.pis = mapeamento::campo(*q, "ALIQ_PIS_DEFAULT")->AsDecimal();
                lido.cofins = mapeamento::campo(*q, "ALIQ_COFINS_DEFAULT")->AsDecimal();
                lido.para = mapeamento::campo(*q, "CODIGO_ST_PIS_COFINS_PARA")->AsString();
            }
            return lido;
        };
        std::optional<PadraoPisCofins> semGuardar;
        std::optional<PadraoPisCofins>& guardado
            = m_referenciasUmaVez ? m_padroesPisCofins[cofins.situacao] : semGuardar;
        if (!guardado)
            guardado = lePadrao();
        const PadraoPisCofins& padrao = *guardado;
        // Writing the PARA situation sets the rate and value of each contribution its row gives
        // (validaCofinsPara), over what the document and the default wrote: those are not written
        // first. Only while the rows are kept, so that the row is read once, and never for a
        // situation without a row, which is refused after the writes.
        std::optional<AliquotasPisCofins> daSituacao;
        if (Confere && m_referenciasUmaVez && !padrao.vazio && !padrao.para.isEmpty())
            daSituacao = aliquotasPisCofins(padrao.para);
        // Decided separately for each contribution: the situation may give PIS and not COFINS, and
        // then the document's COFINS rate and value are still written. Without a situation row
        // both are false and the document's numbers are used.
        const bool pisDaSituacao = daSituacao && daSituacao->pis;
        const bool cofinsDaSituacao = daSituacao && daSituacao->cofins;
        // A number not written is still read: a text that is no number stops the line as before.
        const auto escreveSe = [&](bool escreve, std::size_t campo, const mapeamento::NumeroDocumento& n) {
            if (escreve)
                mapeamento::escreveNumero(f[campo], n);
            else
                n.valorSeHouver();
        };
        escreveSe(!cofinsDaSituacao, campoNFe("AliquotaCofins"), cofins.aliquota);
        // The bases are written in either case, since the situation replaces just rate and value,
        // and aplica below starts from the base.
        mapeamento::escreveNumero(f[campoNFe("BaseCalculoCofins")], cofins.base);
        escreveSe(!cofinsDaSituacao, campoNFe("ValorCofins"), cofins.valor);
        escreveSe(!pisDaSituacao, campoNFe("AliquotaPis"), pis.aliquota);
        mapeamento::escreveNumero(f[campoNFe("BaseCalculoPIS")], pis.base);
        escreveSe(!pisDaSituacao, campoNFe("ValorPIS"), pis.valor);
        if (padrao.vazio) {
            f[campoNFe("CofinsPara")]->SetAsString(QString());
        } else {
            // Applies one contribution's default rate over what the document gave. Inside it,
            // daSituacao is the flag of that contribution and hides the optional of the same name.
            const auto aplica = [&](const text::Decimal& taxa, bool daSituacao, std::size_t aliquota,
                                    std::size_t base, std::size_t valor) {
                // Without a default above zero, the document's rate, base and value stand.
                if (taxa <= text::Decimal())
                    return;
                if (!daSituacao)
                    f[aliquota]->SetAsDecimal(taxa);
                db::Field* const campoBase = f[base];
                text::Decimal valorBase = campoBase->AsDecimal();
                // A document without a base gets the net value: with base 0 and a net value of
                // 970.00, the base becomes 970.00 and the contribution is worked out on that. It
                // is read back after the write, so the calculation uses what the field really
                // holds.
                if (valorBase == text::Decimal()) {
                    campoBase->SetAsDecimal(f[campoNFe("ProdutoValorLiquido")]->AsDecimal());
                    valorBase = campoBase->AsDecimal();
                }
                if (!daSituacao)
                    f[valor]->SetAsDecimal(mapeamento::ValorContribuicao(valorBase, taxa));
                permiteAlterarAliqPISCOFINS = true;
            };
            aplica(padrao.pis, pisDaSituacao, campoNFe("AliquotaPis"), campoNFe("BaseCalculoPIS"),
                campoNFe("ValorPIS"));
            aplica(padrao.cofins, cofinsDaSituacao, campoNFe("AliquotaCofins"), campoNFe("BaseCalculoCofins"),
                campoNFe("ValorCofins"));
            // Written after rates, bases and values because validaCofinsPara acts on this write;
            // done earlier, its results would be overwritten by the document's numbers.
            f[campoNFe("CofinsPara")]->SetAsString(padrao.para);
        }
    }

    // The document's own ICMS and IPI numbers are for the manual mode; in automatic mode the rates
    // written by the rules must not be replaced by them.
    if (!vImpostoEntradaAutomatico) {
        const struct {
            std::size_t campo;
            const mapeamento::NumeroDocumento& texto;
        } valores[] = { { campoNFe("AliquotaIcms"), icms.AliquotaICMS },
            { campoNFe("AliquotaIcmsST"), icms.AliquotaICMSST }, { campoNFe("AliquotaIPI"), ipi.AliquotaIPI },
            { campoNFe("ReducaoIcms"), icms.AliquotaICMSReducao },
            { campoNFe("BaseCalculoIcms"), icms.BaseICMS },
            { campoNFe("BaseCalculoIcmsST"), icms.BaseICMSST }, { campoNFe("BaseCalculoIPI"), ipi.BaseIPI },
            { campoNFe("ValorIcms"), icms.ValorICMS }, { campoNFe("ValorIcmsST"), icms.ValorICMSST } };
        for (const auto& v : valores)
            mapeamento::escreveNumero(f[v.campo], v.texto);
        // The same table as in the automatic branch, so the two modes fill the retained ST and FCP
        // fields from the same sources.
        for (const auto& r : retido)
            mapeamento::escreveNumero(f[r.campo], r.texto);
        // Decided from the text of the ST value. Otherwise the field is cleared and not set to 0,
        // so it holds no format at all.
        if (mapeamento::FormatoSTRetido(icms.ValorICMSST.texto()))
            f[campoNFe("FORMATO_ICMS_ST_RETIDO")]->SetAsFloat(1);
        else
            mapeamento::limpa(f[campoNFe("FORMATO_ICMS_ST_RETIDO")]);
        // An item without an IPI value changes neither the net value nor the bases.
        if (const std::optional<text::Decimal> lido = ipi.ValorIPI.valorSeHouver()) {
            // PIS and COFINS share one base: the IPI joins both.
            const text::Decimal valorIPI = *lido;
            f[campoNFe("ValorIPI")]->SetAsDecimal(valorIPI);
            // This must stay after the PIS and COFINS block. There the net value may have become a
            // base without IPI; raised earlier, it would bring the IPI into that base and the loop
            // below would add it a second time.
            f[campoNFe("ProdutoValorLiquido")]->SetAsDecimal(
                f[campoNFe("ProdutoValorLiquido")]->AsDecimal() + valorIPI);
            // With an IPI of 50.00, a base of 970.00 becomes 1020.00, while a base of zero stays
            // zero and does not become 50.00.
            for (const std::size_t base : { campoNFe("BaseCalculoPIS"), campoNFe("BaseCalculoCofins") })
                if (const text::Decimal valorBase = f[base]->AsDecimal(); valorBase != text::Decimal())
                    f[base]->SetAsDecimal(valorBase + valorIPI);
        }
        btnVisualizaRegrasImpostos.Hide();
    }
    // Reached once every write of the line was accepted; an exception on the way skips it.
    montagem.termina();
}

// Builds the single freight line. A parameter row of the category for "FRETE" supplies product,
// situations and rates where there is one; otherwise the DE→PARA tables and the document do.
// Automatic taxes, when active, take the place of both for the tax part.
void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::linhaCTe()
{
    db::MemoryDataset& d = RxMemoryData;
    const xml::Node info = mapeamento::InformacoesDocumento(m_documento, false);
    d.Append();
    campo(d, "ProdutoDe")->SetAsString(QString());
    campo(d, "id_item")->SetAsInteger(0);
    campo(d, "ProdutoDescricao")->SetAsString(QStringLiteral("FRETE"));
    // Unit price and total come from the same amount because the quantity is fixed at 1: a service
    // of 350.00 gives 350.00 in both.
    converte(d, "ProdutoUnitario", info.childText(QStringLiteral("vPrest/vTPrest")));
    converte(d, "ProdutoValor", info.childText(QStringLiteral("vPrest/vTPrest")));
    // Copied as a value and not as a number, so a total left without content gives a net value in
    // the same state.
    campo(d, "ProdutoValorLiquido")->SetValue(campo(d, "ProdutoValor")->Value());
    auto parametro = Q_parametros_cte(old_Categoria, QStringLiteral("FRETE"));
    // The query comes back already open, so it can be asked for rows straight away.
    const bool comParametro = !parametro->IsEmpty();
    const auto par
        = [&parametro](const char* nome) { return parametro->FieldByName(QString::fromLatin1(nome)); };
    campo(d, "ProdutoQtde")->SetAsFloat(1);
    if (comParametro) {
        IdClassificacaoFiscal = par("ID_CLASSIFICACAO_FISCAL")->AsFloat();
        campo(d, "UnidadeMedida")->SetAsString(par("UNIDADE_MEDIDA")->AsString());
        campo(d, "ProdutoPara")->SetAsString(par("CODIGO_MATERIAL")->AsString());
        editaLinha();
        // Written after editaLinha(), so the description of the parameter is the one that remains
        // on the line.
        campo(d, "DescricaoProdutoPara")->SetAsString(par("MATERIAL_DESCRICAO_DE")->AsString());
    } else {
        // As for an unmapped NF-e item, no classification may remain from an earlier line;
        // automatic rules are then searched with 0.
        IdClassificacaoFiscal = 0;
        for (const char* c : { "UnidadeMedida", "ProdutoPara", "DescricaoProdutoPara", "AplicacaoDireta" })
            campo(d, c)->Clear();
    }
    const QString cfop = info.childText(QStringLiteral("ide/CFOP"));
    campo(d, "CfopDe")->SetAsString(cfop);
    // Asked directly, without the kept references, since a CT-e has one line and nothing to share.
    const QString cfopPara = primeiro(*natOperacao(cfop, old_Categoria));
    const mapeamento::ICMSDocumento icms = mapeamento::LeICMSCTe(info.child(QStringLiteral("imp")));
    campo(d, "IcmsDe")->SetAsString(mapeamento::SemMenosUm(icms.situacao));
    // The query itself is kept beside its text because the parameter branch has to know whether a
    // mapping row exists.
    auto st = stIcmsPara(icms.situacao, old_Categoria);
    // This call is what opens st, so it must come before st->IsEmpty() is asked.
    const QString icmsPara = primeiro(*st);

    if (vImpostoEntradaAutomatico) {
        // Each rule method throws when it finds nothing, so a missing ICMS rule stops the line
        // before IPI and PIS/COFINS are tried.
        regraICMS();
        regraIPI();
        regraPISCOFINS();
        // Without a parameter row, bases and values of both contributions are set to zero; the
        // rates from the rule stay on the line.
        if (!comParametro) {
            for (const char* c : { "BaseCalculoCofins", "ValorCofins", "BaseCalculoPIS", "ValorPIS" })
                campo(d, c)->SetAsFloat(0);
        }
        btnVisualizaRegrasImpostos.Show();
    } else if (comParametro) {
        campo(d, "IcmsPara")->SetAsString(par("CST_ICMS")->AsString());
        campo(d, "IpiPara")->SetAsString(par("CST_IPI")->AsString());
        campo(d, "CofinsPara")->SetAsString(par("CST_PIS_COFINS")->AsString());
        campo(d, "AliquotaIPI")->SetValue(par("ALIQUOTA_IPI")->Value());
        campo(d, "AliquotaPis")->SetValue(par("ALIQUOTA_PIS")->Value());
        campo(d, "AliquotaCofins")->SetValue(par("ALIQUOTA_COFINS")->Value());
        campo(d, "AliquotaIcms")->SetValue(par("ALIQUOTA_ICMS")->Value());
        campo(d, "CfopPara")->SetAsString(cfopPara);
        // The situation of the parameter was written above as the fallback; a mapping row for the
        // document's situation takes precedence over it.
        if (!st->IsEmpty())
            campo(d, "IcmsPara")->SetAsString(icmsPara);
        btnVisualizaRegrasImpostos.Hide();
    } else {
        campo(d, "CfopPara")->SetAsString(cfopPara);
        campo(d, "IcmsPara")->SetAsString(icmsPara);
        // A CT-e carries no IPI: the situation "053" stands for it.
        campo(d, "IpiDe")->SetAsString(QStringLiteral("053"));
        campo(d, "IpiPara")->SetAsString(primeiro(*ipiPara(QStringLiteral("053"), old_Categoria)));
        for (const char* c : { "CofinsDe", "CofinsPara" })
            campo(d, c)->SetAsString(QString());
        // Set to 0 and not cleared, so the line states that these taxes amount to nothing.
        for (const char* c : { "AliquotaCofins", "BaseCalculoCofins", "ValorCofins", "AliquotaPis",
                 "BaseCalculoPIS", "ValorPIS", "AliquotaIPI", "BaseCalculoIPI", "ValorIPI" })
            campo(d, c)->SetAsFloat(0);
        // ICMS numbers are the ones taken from the freight document here. One that is absent is
        // skipped by converte and leaves its field as it is.
        const struct {
            const char* nome;
            const mapeamento::NumeroDocumento& texto;
        } valores[] = { { "AliquotaIcms", icms.AliquotaICMS }, { "AliquotaIcmsST", icms.AliquotaICMSST },
            { "BaseCalculoIcms", icms.BaseICMS }, { "BaseCalculoIcmsST", icms.BaseICMSST },
            { "ValorIcms", icms.ValorICMS }, { "ValorIcmsST", icms.ValorICMSST } };
        for (const auto& v : valores)
            converte(d, v.nome, v.texto);
        btnVisualizaRegrasImpostos.Hide();
    }
    // With a parameter row the method ends without posting the line here; without one, the
    // remaining amounts are set to zero first and the line is then posted complete.
    if (!comParametro) {
        for (const char* c : { "ValorFrete", "DescontoItem", "DespesasAcessorias" })
            campo(d, c)->SetAsFloat(0);
        campo(d, "UnidadeMedida")->SetAsString(QString());
        postaLinha();
    }
}
