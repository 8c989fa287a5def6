// The save's items and mapping memory: what the supplier's codes, units and situations were mapped
// to is remembered for the next import, and the mapped lines become the invoice's items. Runs
// inside the save's transaction.

#include <array>
#include <map>
#include <set>
#include <unordered_map>
#include <utility>
#include <vector>

#include "frame/Rotinas.h"
#include "frame/U_NORVA.h"
#include "frame/U_NORVA_Fiscal.h"
#include "platform/core/Abort.h"
#include "platform/core/ModuleError.h"
#include "platform/db/Field.h"
#include "purchase/import/CamposMapeamento.h"
#include "purchase/import/ParametroLiteral.h"
#include "purchase/import/RegrasLinhaMapeamento.h"
#include "purchase/import/RolagemSuspensa.h"
#include "purchase/import/U_Nota_Entrada_DE_PARA_Produtos_V3_Novo.h"

namespace {

using text::Decimal;

db::Field* campo(const db::Dataset& d, const char* nome)
{
    return mapeamento::campo(d, nome);
}

QString texto(const db::Dataset& d, const char* nome)
{
    return campo(d, nome)->AsString().trimmed();
}

Decimal decimal(const db::Dataset& d, const char* nome)
{
    return campo(d, nome)->AsDecimal();
}

// The fields of a table found by name once for a loop over its rows (the names are literals).
class Campos {
public:
    explicit Campos(const db::Dataset& tabela)
        : m_tabela(tabela)
    {
    }
    db::Field* operator()(const char* nome)
    {
        db::Field*& f = m_campos[nome];
        if (!f)
            f = campo(m_tabela, nome);
        return f;
    }
    Decimal decimal(const char* nome) { return (*this)(nome)->AsDecimal(); }
    QString texto(const char* nome) { return (*this)(nome)->AsString().trimmed(); }

private:
    const db::Dataset& m_tabela;
    std::unordered_map<const char*, db::Field*> m_campos;
};

QString tresDigitos(const QString& codigo)
{
    return codigo.trimmed().rightJustified(3, QLatin1Char('0'));
}

// Whether a look-up finds a row.
bool existe(db::Query& q)
{
    q.Open();
    return !q.IsEmpty();
}

// Updates the row of a memory table when the look-up finds it, else inserts it.
void lembra(
    std::unique_ptr<db::Query> busca, std::unique_ptr<db::Query> altera, std::unique_ptr<db::Query> insere)
{
    (existe(*busca) ? altera : insere)->ExecSQL();
}

QVariant nuloSeVazio(const db::Dataset& d, const char* nome)
{
    return campo(d, nome)->IsNull() ? QVariant(QMetaType(QMetaType::Double))
                                    : QVariant(campo(d, nome)->AsFloat());
}

// The default base of an item without one in the document: value less discount plus expenses and
// freight, each in cents.
Decimal basePadrao(const db::Dataset& i)
{
    return decimal(i, "ProdutoValor").roundHalfEven(2) - decimal(i, "DescontoItem").roundHalfEven(2)
        + decimal(i, "DespesasAcessorias").roundHalfEven(2) + decimal(i, "ValorFrete").roundHalfEven(2);
}

Decimal porCento(const Decimal& base, const Decimal& taxa)
{
    return (base * taxa).dividedBy(100, 10);
}

// With automatic taxes the ICMS base and value are computed for the item itself (its value net of
// its discount, with its expenses, freight and IPI) and kept in the item.
void calculaICMSAutomatico(
    db::Dataset& i, double nota, double item, int tipo, double totalProdutos, double pais)
{
    double aliquota = campo(i, "AliquotaIcms")->AsFloat();
    double reducao = campo(i, "ReducaoIcms")->AsFloat();
    double base = 0;
    double descontoItem = 0;
    double despesasItem = 0;
    double valorICMS = 0;
    const double valorItem
        = (decimal(i, "ProdutoValor") - decimal(i, "DescontoItem") + decimal(i, "DespesasAcessorias"))
              .toDouble();
    CalculaICMSItem(aliquota, reducao, base, 0, valorItem, totalProdutos, 0,
        campo(i, "ValorFrete")->AsFloat(), campo(i, "ValorIPI")->AsFloat(), tipo, 0, descontoItem,
        despesasItem, valorICMS, 1, 1, nota, item, 1, 0, 0, 0, 0, 0, pais);
    campo(i, "BaseCalculoIcms")->SetAsDecimal(Decimal::fromDouble(base));
    campo(i, "ValorIcms")->SetAsDecimal(Decimal::fromDouble(valorICMS));
}

} // namespace

// The supplier's product code kept as the document sends it, so that the next import, which looks
// the code up as sent, finds the material.
void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::GravaMemoriaFornecedor()
{
    db::MemoryDataset& d = RxMemoryData;
    const mapeamento::RolagemSuspensa rolagem(d);
    // The new rows go to the server as one statement; a material met again sends those kept first,
    // so that its look-up finds the row the earlier line added, as line by line.
    std::set<double> novos;
    db::Query& insere = consultaRepetida(QStringLiteral("memoria do fornecedor: insere"),
        { "INSERT /*PRG 1766*/ INTO NORVA_MAT.MATERIAL_FORNECEDOR",
            "  (SEQUENCIAL_MATERIAL_FORNECEDOR, CODIGO_FORNECEDOR, CODIGO_MATERIAL, DESCRICAO,",
            "   CODIGO_UNIDADE_MEDIDA, CODIGO_MATERIAL_FORNECEDOR)",
            "SELECT NORVA_MAT.SQ_MATERIAL_FORNECEDOR.NEXTVAL, :CODIGO_FORNECEDOR, :CODIGO_MATERIAL,",
            "       :DESCRICAO, M.CODIGO_UNIDADE_MEDIDA, :CODIGO_MATERIAL_FORNECEDOR",
            "  FROM NORVA_MAT.MATERIAL M WHERE M.CODIGO_MATERIAL = :CODIGO_MATERIAL" });
    Campos cd(d);
    for (d.First(); !d.Eof(); d.Next()) {
        const QString de = cd.texto("ProdutoDe");
        if (SoNumeros(de).isEmpty())
            continue;
        const double material = ConverteTextoNumero(cd.texto("ProdutoPara"), 0);
        if (novos.count(material)) {
            insere.ExecBatch();
            novos.clear();
        }
        db::Query& busca = consultaRepetida(QStringLiteral("memoria do fornecedor: busca"),
            { "SELECT /*PRG 1766*/ A.CODIGO_MATERIAL, M.NOME DESCRICAO, A.CODIGO_MATERIAL_FORNECEDOR,",
                "       A.SEQUENCIAL_MATERIAL_FORNECEDOR",
                "  FROM NORVA_MAT.MATERIAL_FORNECEDOR A, NORVA_MAT.MATERIAL M",
                " WHERE M.CODIGO_MATERIAL = A.CODIGO_MATERIAL",
                "   AND A.CODIGO_FORNECEDOR = :CODIGO_FORNECEDOR",
                "   AND A.CODIGO_MATERIAL = :CODIGO_MATERIAL" },
            { { "CODIGO_FORNECEDOR", codFornec }, { "CODIGO_MATERIAL", material } });
        busca.Open();
        if (busca.IsEmpty()) {
            for (const ParametroConsulta& p : { ParametroConsulta { "CODIGO_FORNECEDOR", codFornec },
                     ParametroConsulta { "CODIGO_MATERIAL", material },
                     ParametroConsulta { "DESCRICAO", cd.texto("DescricaoProdutoPara") },
                     ParametroConsulta { "CODIGO_MATERIAL_FORNECEDOR", de } })
                mapeamento::parametro(insere, p.nome)->SetValue(p.valor);
            insere.BatchAdd();
            novos.insert(material);
        } else if (texto(busca, "CODIGO_MATERIAL_FORNECEDOR") != de) {
            consultaRepetida(QStringLiteral("memoria do fornecedor: altera"),
                { "UPDATE /*PRG 1766*/ NORVA_MAT.MATERIAL_FORNECEDOR MF",
                    "   SET MF.CODIGO_MATERIAL_FORNECEDOR = :CODIGO_MATERIAL_FORNECEDOR",
                    " WHERE MF.SEQUENCIAL_MATERIAL_FORNECEDOR = :SEQUENCIAL_MATERIAL_FORNECEDOR",
                    "   AND NOT EXISTS (SELECT 1 FROM NORVA_MAT.MATERIAL_FORNECEDOR O",
                    "                    WHERE O.CODIGO_FORNECEDOR = MF.CODIGO_FORNECEDOR",
                    "                      AND O.CODIGO_MATERIAL = MF.CODIGO_MATERIAL",
                    "                      AND O.CODIGO_MATERIAL_FORNECEDOR = :CODIGO_MATERIAL_FORNECEDOR)" },
                { { "CODIGO_MATERIAL_FORNECEDOR", de },
                    { "SEQUENCIAL_MATERIAL_FORNECEDOR",
                        campo(busca, "SEQUENCIAL_MATERIAL_FORNECEDOR")->AsFloat() } })
                .ExecSQL();
        }
    }
    insere.ExecBatch();
}

// One item per run of lines of one material and remittance invoice, and, within a run, per rate:
// lines of different ICMS, IPI, PIS or COFINS rates stay apart, so no line is taxed at another's rate.
void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::AgrupaItens()
{
    db::MemoryDataset& d = RxMemoryData;
    db::MemoryDataset& i = RxMemoryDataAux;
    const mapeamento::RolagemSuspensa rolagem(d);
    d.SortOnFields(QStringLiteral("ProdutoPara;AgruparMaterial"));
    i.EmptyTable();
    Campos cd(d), ci(i);
    const bool devolucao = campo(q_CategoriaEntrada, "DEVOLUCAO")->AsInteger() == 1;
    const bool complemento = campo(q_CategoriaEntrada, "NOTA_COMPLEMENTO")->AsInteger() == 1;
    const char* const aliquotas[]
        = { "AliquotaIPI", "AliquotaPis", "AliquotaCofins", "AliquotaIcms", "AliquotaIcmsST" };
    const char* const somados[] = { "ValorFrete", "DescontoItem", "DespesasAcessorias", "BaseCalculoIcms",
        "ValorIcms", "BaseCalculoIcmsST", "ValorIcmsST", "BaseCalculoIPI", "ValorIPI", "BaseCalculoPIS",
        "BaseCalculoCofins", "ValorPIS", "ValorCofins", "BASE_CALCULO_ICMS_ST_RETIDO", "VALOR_ICMS_ST_RETIDO",
        "BASE_CALCULO_FCP_ST", "VALOR_FCP_ST", "BASE_CALCULO_FCP_ST_RET", "VALOR_FCP_ST_RET" };
    const char* const ultimos[] = { "ReducaoIcms", "ALIQUOTA_ICMS_ST_RETIDO", "ALIQUOTA_RED_ICMS_ST_RETIDO",
        "ALIQUOTA_CALCULO_FCP_ST", "ALIQUOTA_CALCULO_FCP_ST_RET" };
    // A line's item key, read once per line: its material, remittance invoice and rates.
    struct Chave {
        double material = 0;
        double remessa = 0;
        std::array<Decimal, std::size(aliquotas)> taxas;
        bool operator==(const Chave&) const = default;
    };
    const auto chaveDaLinha = [&] {
        Chave c { ConverteTextoNumero(cd.texto("ProdutoPara"), 0), cd("SequencialNotaSaida")->AsFloat(), {} };
        for (size_t k = 0; k < std::size(aliquotas); ++k)
            c.taxas[k] = cd.decimal(aliquotas[k]);
        return c;
    };
    d.First();
    Chave seguinte = d.Eof() ? Chave {} : chaveDaLinha();
    while (!d.Eof()) {
        if (!devolucao && !complemento && cd.decimal("QuantidadeConvertida") == Decimal()
            && !(cd.texto("AgruparMaterial") == QLatin1String("S")))
            throw core::ModuleError(
                QStringLiteral("Atenção! Existem itens sem quantidade informada!\nPara gravar o item "
                               "é necessário que a quantidade esteja preenchida! Por Favor "
                               "Verifique os itens!"));
        const Chave chave = seguinte;
        i.Append();
        for (const char* c : { "id_item", "DescricaoProdutoPara", "FatorConversao", "QuantidadeConvertida",
                 "QuantidadeCompra", "AplicacaoDireta", "QtdeCxPc", "ProdutoDe", "ProdutoDescricao" })
            ci(c)->SetValue(cd(c)->Value());
        ci("ProdutoPara")->SetAsString(QString::number(chave.material, 'f', 0));
        if (vImpostoEntradaAutomatico)
            for (const char* c : { "id_parametro_imp_ent_ICMS", "id_parametro_imp_ent_IPI",
                     "id_parametro_imp_ent_PISCOFINS", "FORMATO_ICMS_ST_RETIDO" })
                ci(c)->SetValue(cd(c)->Value());
        if (vRealizaApontamentoRetornoNotaRemessa == 1)
            ci("SequencialNotaSaida")->SetValue(cd("SequencialNotaSaida")->Value());
        for (size_t k = 0; k < std::size(aliquotas); ++k)
            ci(aliquotas[k])->SetAsDecimal(chave.taxas[k]);
        Decimal valor, quantidade, convertida;
        std::vector<Decimal> somas(std::size(somados));
        for (bool mesmoItem = true; mesmoItem;) {
            valor += cd.decimal("ProdutoValor");
            const bool marcada = (cd.texto("AgruparMaterial") == QLatin1String("S"));
            if (marcada) {
                quantidade = cd.decimal("ProdutoQtde");
                convertida = cd.decimal("QuantidadeConvertida");
                if (cd("CodigoAlmoxarifado")->AsFloat() > 0) {
                    ci("CodigoAlmoxarifado")->SetValue(cd("CodigoAlmoxarifado")->Value());
                    m_ultimoAlmoxarifado = cd("CodigoAlmoxarifado")->AsFloat();
                }
                for (const char* c : { "UnidadeMedida", "UnidadeMaterial", "UnidadeEstoque" })
                    if (!cd.texto(c).isEmpty())
                        ci(c)->SetAsString(cd.texto(c));
            } else {
                quantidade += cd.decimal("ProdutoQtde");
                convertida += cd.decimal("QuantidadeConvertida");
                ci("CodigoAlmoxarifado")->SetValue(cd("CodigoAlmoxarifado")->Value());
                m_ultimoAlmoxarifado = cd("CodigoAlmoxarifado")->AsFloat();
                for (const char* c : { "UnidadeMedida", "UnidadeMaterial", "UnidadeEstoque", "CfopPara",
                         "IcmsPara", "CofinsPara", "IpiPara" })
                    ci(c)->SetAsString(cd.texto(c));
            }
            for (const char* c : ultimos)
                ci(c)->SetValue(cd(c)->Value());
            for (size_t k = 0; k < std::size(somados); ++k)
                somas[k] += cd.decimal(somados[k]);
            d.Next();
            if (!d.Eof())
                seguinte = chaveDaLinha();
            mesmoItem = !d.Eof() && seguinte == chave;
        }
        ci("ProdutoValor")->SetAsDecimal(valor);
        ci("ProdutoQtde")->SetAsDecimal(quantidade);
        ci("QuantidadeConvertida")->SetAsDecimal(convertida);
        ci("ProdutoUnitario")
            ->SetAsDecimal(quantidade > Decimal() ? valor.dividedBy(quantidade, 10) : Decimal());
        for (size_t k = 0; k < std::size(somados); ++k)
            ci(somados[k])->SetAsDecimal(somas[k]);
        if (!vImpostoEntradaAutomatico) {
            if (ci.decimal("ValorIcmsST") > Decimal())
                ci("FORMATO_ICMS_ST_RETIDO")->SetAsFloat(1);
            else
                ci("FORMATO_ICMS_ST_RETIDO")->Clear();
        }
        if (ci.decimal("ValorPIS") == Decimal() && ci.decimal("AliquotaPis") > Decimal())
            ci("ValorPIS")->SetAsDecimal(porCento(ci.decimal("AliquotaPis"), ci.decimal("BaseCalculoPIS")));
        if (ci.decimal("ValorCofins") == Decimal() && ci.decimal("AliquotaCofins") > Decimal())
            ci("ValorCofins")
                ->SetAsDecimal(porCento(ci.decimal("AliquotaCofins"), ci.decimal("BaseCalculoCofins")));
        i.Post();
    }
}

namespace {

// What the lines mapped each key to, in the order the keys first appear; a later line's value
// replaces an earlier one's.
template<class Chave, class Valor> class Memoria {
public:
    void lembra(const Chave& chave, const Valor& valor)
    {
        const auto [onde, nova] = m_posicao.try_emplace(chave, m_itens.size());
        if (nova)
            m_itens.emplace_back(chave, valor);
        else
            m_itens[onde->second].second = valor;
    }
    const std::vector<std::pair<Chave, Valor>>& itens() const { return m_itens; }

private:
    std::map<Chave, std::size_t> m_posicao;
    std::vector<std::pair<Chave, Valor>> m_itens;
};

} // namespace

// Conversions by material and unit, and the category's DE/PARA of CFOP and situations. A situation
// the document left empty is not remembered (there is nothing to find it by); an IPI situation the
// tax tables do not know is refused.
void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::GravaMemoriaDePara()
{
    db::MemoryDataset& d = RxMemoryData;
    const mapeamento::RolagemSuspensa rolagem(d);
    const double categoria = ConverteTextoNumero(edt_CategoriaEntrada.Text().trimmed(), 0);
    // Each key is written once, with what its last line mapped it to, as writing it line by line
    // would leave it.
    Memoria<std::pair<double, QString>, Decimal> conversoes;
    Memoria<double, double> cfops;
    Memoria<QString, QString> icms, ipi, cofins;
    Campos cd(d);
    for (d.First(); !d.Eof(); d.Next()) {
        const QString unidade = cd.texto("UnidadeMedida").toUpper();
        if (!unidade.isEmpty())
            conversoes.lembra(
                { ConverteTextoNumero(cd.texto("ProdutoPara"), 0), unidade }, cd.decimal("FatorConversao"));
        if (cd.texto("AgruparMaterial") == QLatin1String("S"))
            continue;
        cfops.lembra(
            ConverteTextoNumero(cd.texto("CfopDe"), 0), ConverteTextoNumero(cd.texto("CfopPara"), 0));
        if (const QString de = cd.texto("IcmsDe"); !de.isEmpty())
            icms.lembra(de, cd.texto("IcmsPara"));
        if (const QString de = cd.texto("IpiDe"); !de.isEmpty())
            ipi.lembra(mapeamento::ChaveIPI(de), tresDigitos(cd.texto("IpiPara")));
        if (const QString de = cd.texto("CofinsDe"); !de.isEmpty())
            cofins.lembra(de, cd.texto("CofinsPara"));
    }

    // Each key is looked up on its own; the updates and the inserts go as one statement each (the
    // keys are distinct, so no write changes another key's look-up).
    db::Query& insereConversao = consultaRepetida(QStringLiteral("conversao: insere"),
        { "INSERT /*PRG 1766*/ INTO norva_mat.conversao_unidade",
            "  (codigo_material, unidade_medida_conversao, fator_conversao, unidade_default)",
            "VALUES (:codigo_material, :unidade_medida_conversao, :fator_conversao, 0)" });
    db::Query& alteraConversao = consultaRepetida(QStringLiteral("conversao: altera"),
        { "UPDATE /*PRG 1766*/ norva_mat.conversao_unidade C", "   SET C.fator_conversao = :fator_conversao",
            " WHERE C.codigo_material = :codigo_material",
            "   AND C.unidade_medida_conversao = :unidade_medida_conversao",
            "   AND NOT EXISTS (SELECT 1 FROM norva_mat.conversao_unidade D",
            "                    WHERE D.codigo_material = C.codigo_material",
            "                      AND D.unidade_medida_conversao = C.unidade_medida_conversao",
            "                      AND D.unidade_default = 1)" });
    for (const auto& [chave, fator] : conversoes.itens()) {
        const auto& [material, unidade] = chave;
        db::Query& busca = consultaRepetida(QStringLiteral("conversao: busca"),
            { "SELECT /*PRG 1766*/ 1 FROM NORVA_MAT.CONVERSAO_UNIDADE",
                " WHERE CODIGO_MATERIAL = :CODIGO_MATERIAL",
                "   AND UNIDADE_MEDIDA_CONVERSAO = :UNIDADE_MEDIDA_CONVERSAO" },
            { { "CODIGO_MATERIAL", material }, { "UNIDADE_MEDIDA_CONVERSAO", unidade } });
        db::Query& escrita = existe(busca) ? alteraConversao : insereConversao;
        escrita.ParamByName(QStringLiteral("codigo_material"))->SetValue(material);
        escrita.ParamByName(QStringLiteral("unidade_medida_conversao"))->SetValue(unidade);
        escrita.ParamByName(QStringLiteral("fator_conversao"))->SetAsDecimal(fator);
        escrita.BatchAdd();
    }
    alteraConversao.ExecBatch();
    insereConversao.ExecBatch();
    for (const auto& [cfopDe, cfopPara] : cfops.itens())
        lembra(
            NovaQuery({ "SELECT /*PRG 1766*/ 1 FROM NORVA_MAT.DEPARA_NATUREZA_OPERACAO",
                          " WHERE SEQUENCIAL_CATEGORIA_ENTRADA = :SEQUENCIAL_CATEGORIA_ENTRADA AND "
                          "CODIGO_NATUREZA_OPERACAO_DE = :CODIGO_NATUREZA_OPERACAO_DE" },
                { { "SEQUENCIAL_CATEGORIA_ENTRADA", categoria }, { "CODIGO_NATUREZA_OPERACAO_DE", cfopDe } }),
            NovaQuery({ "UPDATE /*PRG 1766*/ NORVA_MAT.DEPARA_NATUREZA_OPERACAO SET "
                        "CODIGO_NATUREZA_OPERACAO_PARA = :PARA",
                          " WHERE SEQUENCIAL_CATEGORIA_ENTRADA = :SEQUENCIAL_CATEGORIA_ENTRADA AND "
                          "CODIGO_NATUREZA_OPERACAO_DE "
                          "= :CODIGO_NATUREZA_OPERACAO_DE" },
                { { "SEQUENCIAL_CATEGORIA_ENTRADA", categoria }, { "CODIGO_NATUREZA_OPERACAO_DE", cfopDe },
                    { "PARA", cfopPara } }),
            NovaQuery({ "INSERT /*PRG 1766*/ INTO NORVA_MAT.DEPARA_NATUREZA_OPERACAO",
                          "  (ID_DEPARA_NATUREZA_OPERACAO, SEQUENCIAL_CATEGORIA_ENTRADA, "
                          "CODIGO_NATUREZA_OPERACAO_DE,",
                          "   CODIGO_NATUREZA_OPERACAO_PARA)",
                          "VALUES (NORVA_MAT.SQ_DEPARA_NATUREZA_OPERACAO.NEXTVAL, "
                          ":SEQUENCIAL_CATEGORIA_ENTRADA, :CODIGO_NATUREZA_OPERACAO_DE, :PARA)" },
                { { "SEQUENCIAL_CATEGORIA_ENTRADA", categoria }, { "CODIGO_NATUREZA_OPERACAO_DE", cfopDe },
                    { "PARA", cfopPara } }));

    for (const auto& [icmsDe, icmsPara] : icms.itens()) {
        lembra(NovaQuery({ "SELECT /*PRG 1766*/ 1 FROM NORVA_MAT.DEPARA_SITUACAO_TRIBUTARIA",
                             " WHERE SEQUENCIAL_CATEGORIA_ENTRADA = :SEQUENCIAL_CATEGORIA_ENTRADA AND "
                             "CODIGO_ST_DE = :CODIGO_ST_DE" },
                   { { "SEQUENCIAL_CATEGORIA_ENTRADA", categoria }, { "CODIGO_ST_DE", icmsDe } }),
            NovaQuery({ "UPDATE /*PRG 1766*/ NORVA_MAT.DEPARA_SITUACAO_TRIBUTARIA SET CODIGO_ST_PARA = :PARA",
                          " WHERE SEQUENCIAL_CATEGORIA_ENTRADA = :SEQUENCIAL_CATEGORIA_ENTRADA AND "
                          "CODIGO_ST_DE = :CODIGO_ST_DE" },
                { { "SEQUENCIAL_CATEGORIA_ENTRADA", categoria }, { "CODIGO_ST_DE", icmsDe },
                    { "PARA", icmsPara } }),
            NovaQuery({ "INSERT /*PRG 1766*/ INTO NORVA_MAT.DEPARA_SITUACAO_TRIBUTARIA",
                          "  (SEQUENCIAL_CATEGORIA_ENTRADA, CODIGO_ST_DE, CODIGO_ST_PARA, ID_DEPARA_ST)",
                          "VALUES (:SEQUENCIAL_CATEGORIA_ENTRADA, :CODIGO_ST_DE, :PARA, "
                          "NORVA_MAT.SQ_DEPARA_SITUACAO_TRIBUTARIA.NEXTVAL)" },
                { { "SEQUENCIAL_CATEGORIA_ENTRADA", categoria }, { "CODIGO_ST_DE", icmsDe },
                    { "PARA", icmsPara } }));
    }

    for (const auto& [ipiDe, ipiPara] : ipi.itens()) {
        auto busca = NovaQuery({ "SELECT /*PRG 1766*/ 1 FROM NORVA_MAT.DEPARA_SITUACAO_TRIBUTARIA_IPI",
                                   " WHERE SEQUENCIAL_CATEGORIA_ENTRADA = :SEQUENCIAL_CATEGORIA_ENTRADA "
                                   "AND CODIGO_SITUACAO_IPI_DE = :CODIGO_SITUACAO_IPI_DE" },
            { { "SEQUENCIAL_CATEGORIA_ENTRADA", categoria }, { "CODIGO_SITUACAO_IPI_DE", ipiDe } });
        if (!existe(*busca)) {
            auto conhecida = NovaQuery({ "SELECT /*PRG 1766*/ 1 FROM NORVA_FIS.SITUACAO_TRIBUTARIA_IPI",
                                           " WHERE CODIGO_SITUACAO_IPI = :CODIGO_SITUACAO_IPI" },
                { { "CODIGO_SITUACAO_IPI", ipiDe } });
            if (!existe(*conhecida))
                throw core::ModuleError(
                    QStringLiteral(" - Operação não realizada! A situaçao tributária de IPI(") + ipiDe
                    + QStringLiteral(") nao esta cadastrada!"));
        }
        lembra(std::move(busca),
            NovaQuery({ "UPDATE /*PRG 1766*/ NORVA_MAT.DEPARA_SITUACAO_TRIBUTARIA_IPI SET "
                        "CODIGO_SITUACAO_IPI_PARA = :PARA",
                          " WHERE SEQUENCIAL_CATEGORIA_ENTRADA = :SEQUENCIAL_CATEGORIA_ENTRADA AND "
                          "CODIGO_SITUACAO_IPI_DE = :CODIGO_SITUACAO_IPI_DE" },
                { { "SEQUENCIAL_CATEGORIA_ENTRADA", categoria }, { "CODIGO_SITUACAO_IPI_DE", ipiDe },
                    { "PARA", ipiPara } }),
            NovaQuery(
                { "INSERT /*PRG 1766*/ INTO NORVA_MAT.DEPARA_SITUACAO_TRIBUTARIA_IPI",
                    "  (SEQUENCIAL_CATEGORIA_ENTRADA, CODIGO_SITUACAO_IPI_DE, CODIGO_SITUACAO_IPI_PARA,",
                    "   ID_DEPARA_ST_IPI)",
                    "VALUES (:SEQUENCIAL_CATEGORIA_ENTRADA, :CODIGO_SITUACAO_IPI_DE, :PARA, "
                    "NORVA_MAT.SQ_DEPARA_ST_IPI.NEXTVAL)" },
                { { "SEQUENCIAL_CATEGORIA_ENTRADA", categoria }, { "CODIGO_SITUACAO_IPI_DE", ipiDe },
                    { "PARA", ipiPara } }));
    }

    for (const auto& [cofinsDe, cofinsPara] : cofins.itens()) {
        lembra(
            NovaQuery({ "SELECT /*PRG 1766*/ 1 FROM NORVA_MAT.DEPARA_ST_PIS_COFINS",
                          " WHERE SEQUENCIAL_CATEGORIA_ENTRADA = :SEQUENCIAL_CATEGORIA_ENTRADA AND "
                          "CODIGO_ST_PIS_COFINS_DE = :CODIGO_ST_PIS_COFINS_DE" },
                { { "SEQUENCIAL_CATEGORIA_ENTRADA", categoria }, { "CODIGO_ST_PIS_COFINS_DE", cofinsDe } }),
            NovaQuery({ "UPDATE /*PRG 1766*/ NORVA_MAT.DEPARA_ST_PIS_COFINS SET "
                        "CODIGO_ST_PIS_COFINS_PARA = :PARA",
                          " WHERE SEQUENCIAL_CATEGORIA_ENTRADA = :SEQUENCIAL_CATEGORIA_ENTRADA AND "
                          "CODIGO_ST_PIS_COFINS_DE "
                          "= :CODIGO_ST_PIS_COFINS_DE" },
                { { "SEQUENCIAL_CATEGORIA_ENTRADA", categoria }, { "CODIGO_ST_PIS_COFINS_DE", cofinsDe },
                    { "PARA", cofinsPara } }),
            NovaQuery({ "INSERT /*PRG 1766*/ INTO NORVA_MAT.DEPARA_ST_PIS_COFINS",
                          "  (SEQUENCIAL_CATEGORIA_ENTRADA, CODIGO_ST_PIS_COFINS_DE, "
                          "CODIGO_ST_PIS_COFINS_PARA,",
                          "   ID_DEPARA_ST_PIS_COFINS)",
                          "VALUES (:SEQUENCIAL_CATEGORIA_ENTRADA, :CODIGO_ST_PIS_COFINS_DE, :PARA, "
                          "NORVA_MAT.SQ_DEPARA_ST_PIS_COFINS.NEXTVAL)" },
                { { "SEQUENCIAL_CATEGORIA_ENTRADA", categoria }, { "CODIGO_ST_PIS_COFINS_DE", cofinsDe },
                    { "PARA", cofinsPara } }));
    }
}

namespace {

// What a look-up gave for each code met in one save, so that a code shared by many items is read
// once.
template<class Valor> class PorCodigo {
public:
    template<class Busca> const Valor& operator()(const QString& codigo, Busca&& busca)
    {
        auto onde = m_vistos.find(codigo);
        if (onde == m_vistos.end())
            onde = m_vistos.emplace(codigo, busca(codigo)).first;
        return onde->second;
    }

private:
    std::map<QString, Valor> m_vistos;
};

// The insert of one item, its SQL built once for the form.
void montaInsercaoItem(db::Query* q)
{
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
    q->SQL().Add(
        QStringLiteral("SELECT :") + colunas.join(QStringLiteral(", :")) + QStringLiteral(", NULL, 0,"));
    q->SQL().Add(QStringLiteral("  (SELECT MIN(T.CODIGO_TIPO_CREDITO) FROM NORVA_FIS.TIPO_CREDITO_CFOP T "
                                "WHERE T.CODIGO_NATUREZA_OPERACAO "
                                "= :CODIGO_NATUREZA_OPERACAO),"));
    q->SQL().Add(QStringLiteral("  (SELECT MIN(B.CODIGO_BASE_CREDITO) FROM NORVA_FIS.BASE_CREDITO_CFOP B "
                                "WHERE B.CODIGO_NATUREZA_OPERACAO "
                                "= :CODIGO_NATUREZA_OPERACAO),"));
    q->SQL().Add(
        QStringLiteral("  V.DESTACA_IPI_BASE_CALCULO_ICMS, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, "
                       "0, 0, 0, 0"));
    q->SQL().Add(QStringLiteral("  FROM NORVA_MAT.V_MATERIAL V WHERE V.CODIGO_MATERIAL = :CODIGO_MATERIAL"));
}

} // namespace

void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::GravaItens(double nota)
{
    db::MemoryDataset& i = RxMemoryDataAux;
    const PoliticaItens politica = politicaItens;
    const bool cte = !m_nfe;
    // Keeping the document's values, a CT-e's item keeps its own bases as an NF-e's does.
    const bool baseDaNota = cte && !politica.valoresDoDocumento;
    const Decimal totalNota = mapeamento::valorDoXML(Cabecalho.ValorTotal);
    const double pais
        = vImpostoEntradaAutomatico ? BuscaConfiguracao(QStringLiteral("codigo_pais_empresa")).toDouble() : 0;
    // The items go to the server as one statement once every item passed its checks; a CT-e's
    // item is sent at once, its import parameters following it.
    std::unique_ptr<db::Query>& insercao = m_consultasRepetidas[QStringLiteral("item: insere")];
    if (!insercao) {
        insercao = NovaQuery();
        montaInsercaoItem(insercao.get());
        insercao->Prepare();
    }
    insercao->BatchClear();
    Campos ci(i);
    // The insert's parameters, found by name once.
    std::unordered_map<const char*, db::Param*> parametros;
    PorCodigo<Situacao> situacoesIpi, situacoesIcms, situacoesPisCofins;
    // A unit is checked at its first item; the save writes no unit, so the answer holds for the rest.
    std::set<QString> unidadesConferidas;
    for (i.First(); !i.Eof(); i.Next()) {
        const double item = proximoItem();
        const double material = ConverteTextoNumero(ci.texto("ProdutoPara"), 0);
        if (!ValidaAlmoxarifadoMaterial(ci("CodigoAlmoxarifado")->AsFloat(), material))
            throw ui::Abort();
        if (const QString unidade = ci.texto("UnidadeMaterial"); !unidadesConferidas.count(unidade)) {
            validaUnidadeMedida(unidade);
            unidadesConferidas.insert(unidade);
        }
        i.Edit();
        db::Query* const q = insercao.get();
        const auto parametro = [&](const char* nome) {
            db::Param*& p = parametros[nome];
            if (!p)
                p = mapeamento::parametro(*q, nome);
            return p;
        };
        const auto liga = [&](const char* nome, const Decimal& v) { parametro(nome)->SetAsDecimal(v); };
        const auto ligaValor = [&](const char* nome, const QVariant& v) { parametro(nome)->SetValue(v); };

        // IPI.
        const QString ipi = tresDigitos(ci.texto("IpiPara"));
        const Situacao sIpi = situacoesIpi(ipi, [this](const QString& c) { return situacaoIPI(c); });
        Decimal aliquotaIpi, baseIpi;
        const Decimal valorIpiAgrupado = ci.decimal("ValorIPI");
        if (sIpi.tipo == 1) {
            aliquotaIpi = ci.decimal("AliquotaIPI");
            if (baseDaNota) {
                baseIpi = totalNota;
            } else {
                if (ci.decimal("BaseCalculoIPI") == Decimal())
                    ci("BaseCalculoIPI")->SetAsDecimal(basePadrao(i));
                baseIpi = ci.decimal("BaseCalculoIPI");
            }
            geraCustoMedio = true;
        }
        if (aliquotaIpi > Decimal() && !politica.valoresDoDocumento)
            ci("ValorIPI")->SetAsDecimal(porCento(baseIpi, aliquotaIpi));

        // ICMS.
        const Situacao sIcms = situacoesIcms(
            tresDigitos(ci.texto("IcmsPara")), [this](const QString& c) { return situacaoICMS(c); });
        if (vImpostoEntradaAutomatico && !politica.valoresDoDocumento)
            calculaICMSAutomatico(
                i, nota, item, sIcms.tipo, mapeamento::valorDoXML(Cabecalho.TotalProdutos).toDouble(), pais);
        Decimal aliquotaIcms, valorIcms;
        if (sIcms.tipo == 1) {
            aliquotaIcms = ci.decimal("AliquotaIcms");
            valorIcms = ci.decimal("ValorIcms");
            geraCustoMedio = true;
        }
        if (sIcms.substituicao == 1)
            geraCustoMedio = true;
        Decimal baseIcms;
        if (baseDaNota) {
            baseIcms = totalNota;
        } else {
            if (ci.decimal("BaseCalculoIcms") == Decimal())
                ci("BaseCalculoIcms")->SetAsDecimal(basePadrao(i));
            baseIcms = ci.decimal("BaseCalculoIcms");
        }

        // PIS/COFINS.
        const Situacao sPis = situacoesPisCofins(
            ci.texto("CofinsPara"), [this](const QString& c) { return situacaoPisCofins(c); });
        const bool semContribuicao = sPis.encontrada && (sPis.tipo != 1 || sPis.aliquotaZero == 1);
        Decimal aliquotaPis, aliquotaCofins, valorPis, valorCofins;
        int credita = 0;
        if (!semContribuicao) {
            aliquotaPis = ci.decimal("AliquotaPis");
            aliquotaCofins = ci.decimal("AliquotaCofins");
            valorPis = ci.decimal("ValorPIS");
            valorCofins = ci.decimal("ValorCofins");
            credita = sPis.tipo == 1 && sPis.custoMedio == 1 ? 1 : 0;
            geraCustoMedio = true;
        }
        Decimal basePis = ci.decimal("BaseCalculoPIS");
        Decimal baseCofins = ci.decimal("BaseCalculoCofins");
        if (!baseDaNota) {
            if (basePis == Decimal())
                basePis = basePadrao(i);
            if (baseCofins == Decimal())
                baseCofins = basePadrao(i);
        }
        if (aliquotaPis > Decimal() && !politica.valoresDoDocumento) {
            valorPis = porCento(basePis, aliquotaPis);
            ci("ValorPIS")->SetAsDecimal(valorPis);
        }
        if (aliquotaCofins > Decimal() && !politica.valoresDoDocumento) {
            valorCofins = porCento(baseCofins, aliquotaCofins);
            ci("ValorCofins")->SetAsDecimal(valorCofins);
        }
        i.Post();

        const Decimal convertida = ci.decimal("QuantidadeConvertida");
        const bool comQuantidade = convertida > Decimal();
        const Decimal mercadoria = ci.decimal("ProdutoValor") - ci.decimal("DescontoItem");
        const Decimal valorIpiItem = valorIpiAgrupado;
        ligaValor("SEQUENCIAL_ITEM_ENTRADA", item);
        ligaValor("SEQUENCIAL_NOTA_ENTRADA", nota);
        ligaValor("CODIGO_MATERIAL", material);
        ligaValor("CODIGO_ALMOXARIFADO", ci("CodigoAlmoxarifado")->AsFloat());
        ligaValor("APLICACAO_DIRETA", ci("AplicacaoDireta")->AsInteger());
        ligaValor("CODIGO_UNIDADE_MEDIDA", ci.texto("UnidadeMaterial"));
        ligaValor("UNIDADE_ENTRADA",
            ci.texto(politica.unidadeEntradaDoMaterial ? "UnidadeMaterial" : "UnidadeEstoque"));
        liga("QUANTIDADE", comQuantidade ? convertida : Decimal());
        liga("QUANTIDADE_UND",
            comQuantidade ? quantidadeUnidade(
                ci.texto("UnidadeMaterial"), convertida, ci.decimal("ProdutoQtde"), material)
                          : Decimal());
        liga("QUANTIDADE_CONVERSAO", comQuantidade ? ci.decimal("ProdutoQtde") : Decimal());
        liga("VALOR_UNITARIO",
            comQuantidade ? ci.decimal("ProdutoValor").dividedBy(convertida, 10)
                          : ci.decimal("ProdutoUnitario"));
        liga("VALOR_UNITARIO_ITEM", ci.decimal("ProdutoUnitario"));
        liga("VALOR_MERCADORIA", mercadoria);
        liga("VALOR_TOTAL",
            valorIpiItem > Decimal() && !politica.creditosPelaSituacao ? mercadoria + valorIpiItem
                                                                       : mercadoria);
        liga("VALOR_IPI", valorIpiItem);
        liga("IPI", ci.decimal("AliquotaIPI"));
        liga("ALIQUOTA_IPI_NFE", aliquotaIpi);
        liga("BASE_CALCULO_IPI", baseIpi);
        liga("VALOR_IPI_NFE", sIpi.tipo == 1 ? ci.decimal("ValorIPI") : Decimal());
        ligaValor(
            "CREDITA_IPI", politica.creditosPelaSituacao ? (sIpi.tipo == 1 ? 1 : 0) : V_Categoria_CreditaIPI);
        ligaValor("SITUACAO_TRIBUTARIA_IPI", ci.texto("IpiPara"));
        liga("ICMS", aliquotaIcms);
        liga("ALIQUOTA_ICMS_NFE", aliquotaIcms);
        liga("VALOR_ICMS_NFE", valorIcms);
        liga("BASE_CALCULO_ICMS", baseIcms);
        ligaValor("CREDITA_ICMS_ST", sIcms.substituicao == 1 ? 1 : 0);
        ligaValor("CREDITA_ICMS",
            politica.creditosPelaSituacao ? (sIcms.tipo == 1 ? 1 : 0) : V_Categoria_CreditaICMS);
        liga("REDUCAO_ICMS", ci.decimal("ReducaoIcms"));
        liga("ALIQUOTA_REDUCAO_ICMS_ST", ci.decimal("ReducaoIcms"));
        ligaValor("CODIGO_NATUREZA_OPERACAO", ConverteTextoNumero(ci.texto("CfopPara"), 0));
        ligaValor("CODIGO_SITUACAO_TRIBUTARIA", ci.texto("IcmsPara"));
        liga("BASE_CALCULO_ICMS_ST", ci.decimal("BaseCalculoIcmsST"));
        liga("ALIQUOTA_ICMS_ST", ci.decimal("AliquotaIcmsST"));
        liga("VALOR_ICMS_ST", ci.decimal("ValorIcmsST"));
        ligaValor("SITUACAO_TRIBUTARIA_PIS", ci.texto("CofinsPara"));
        ligaValor("SITUACAO_TRIBUTARIA_COFINS", ci.texto("CofinsPara"));
        liga("ALIQUOTA_PIS", aliquotaPis);
        liga("ALIQUOTA_COFINS", aliquotaCofins);
        liga("ALIQUOTA_PERCENTUAL_PIS", aliquotaPis);
        liga("ALIQUOTA_PERCENTUAL_COFINS", aliquotaCofins);
        liga("VALOR_PIS_NFE", valorPis);
        liga("VALOR_COFINS_NFE", valorCofins);
        liga("BASE_CALCULO_PIS", basePis);
        liga("BASE_CALCULO_COFINS", baseCofins);
        if (politica.creditosPelaSituacao)
            credita = semContribuicao ? 0 : 1;
        ligaValor("CREDITA_PIS", credita);
        ligaValor("CREDITA_COFINS", credita);
        liga("VALOR_DESCONTO_ITEM", ci.decimal("DescontoItem"));
        liga("DESPESAS_ACESSORIAS", ci.decimal("DespesasAcessorias"));
        liga("VALOR_FRETE", ci.decimal("ValorFrete"));
        ligaValor("QUANTIDADE_CAIXA", ci("QtdeCxPc")->AsInteger());
        const double remessa = ci("SequencialNotaSaida")->AsFloat();
        ligaValor("SEQUENCIAL_NOTA_SAIDA",
            vRealizaApontamentoRetornoNotaRemessa == 1 && remessa != 0
                ? QVariant(remessa)
                : QVariant(QMetaType(QMetaType::Double)));
        for (const char* c : { "LIBERADO_VALOR_ICMS_NFE", "LIBERADO_VALOR_IPI_NFE", "LIBERADO_VALOR_ISS" })
            ligaValor(c, vImpostoEntradaAutomatico ? 0 : 1);
        for (const auto& [coluna, origem] :
            { std::pair { "ID_PARAMETRO_IMP_ENT_ICMS", "id_parametro_imp_ent_ICMS" },
                std::pair { "ID_PARAMETRO_IMP_ENT_IPI", "id_parametro_imp_ent_IPI" },
                std::pair { "ID_PARAMETRO_IMP_ENT_PISCOFINS", "id_parametro_imp_ent_PISCOFINS" } })
            ligaValor(coluna,
                vImpostoEntradaAutomatico ? nuloSeVazio(i, origem) : QVariant(QMetaType(QMetaType::Double)));
        for (const char* c : { "FORMATO_ICMS_ST_RETIDO", "VALOR_ICMS_ST_RETIDO",
                 "BASE_CALCULO_ICMS_ST_RETIDO", "ALIQUOTA_ICMS_ST_RETIDO", "ALIQUOTA_RED_ICMS_ST_RETIDO",
                 "BASE_CALCULO_FCP_ST", "ALIQUOTA_CALCULO_FCP_ST", "VALOR_FCP_ST", "BASE_CALCULO_FCP_ST_RET",
                 "ALIQUOTA_CALCULO_FCP_ST_RET", "VALOR_FCP_ST_RET" }) {
            if (ci(c)->IsNull())
                ligaValor(c, QVariant(QMetaType(QMetaType::Double)));
            else
                liga(c, ci.decimal(c));
        }
        if (cte) {
            q->ExecSQL();
            gravaParametrosCte(q->Params());
        } else {
            q->BatchAdd();
        }
    }
    insercao->ExecBatch();
}

// The next key of NORVA_MAT.SQ_ITEM_ENTRADA, as ProximoSequencial reads it, on a statement kept for
// the form.
double TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::proximoItem()
{
    db::Query& q = consultaRepetida(QStringLiteral("item: sequencia"),
        { "SELECT NORVA_MAT.SQ_ITEM_ENTRADA.NEXTVAL SEQUENCIAL FROM DUAL" });
    try {
        q.Open();
    } catch (const db::Error& e) {
        if (e.text().contains(QLatin1String("ORA-02289")))
            throw core::ModuleError(QStringLiteral("Sequence NORVA_MAT.SQ_ITEM_ENTRADA não existe!"));
        throw;
    }
    return q.FieldByName(QStringLiteral("SEQUENCIAL"))->AsFloat();
}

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
    return { true, campo(*q, "CODIGO_TIPO_TRIBUTACAO")->AsInteger(),
        campo(*q, "SUBSTITUICAO_TRIBUTARIA")->AsInteger() };
}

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
    return { true, campo(*q, "CODIGO_TIPO_TRIBUTACAO")->AsInteger(), 0,
        campo(*q, "TRIBUTADO_ALIQUOTA_ZERO")->AsInteger(), campo(*q, "INCIDE_CUSTO_MEDIO")->AsInteger() };
}

text::Decimal TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::quantidadeUnidade(
    const QString&, const text::Decimal& qtdeConvertida, const text::Decimal&, double)
{
    return qtdeConvertida;
}
