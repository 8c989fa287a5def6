// The save's mapping memory and grouping: what the supplier's codes, units and situations were
// mapped to is remembered for the next import, and the mapped lines are grouped into the invoice's
// items. Runs inside the save's transaction.

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <string_view>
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
#include "purchase/import/CodigoNumerico.h"
#include "purchase/import/ConsultaPorChaves.h"
#include "purchase/import/ItemAgrupado.h"
#include "purchase/import/LinhasEmOrdem.h"
#include "purchase/import/ParametroLiteral.h"
#include "purchase/import/PorCento.h"
#include "purchase/import/PorCodigo.h"
#include "purchase/import/RegrasLinhaMapeamento.h"
#include "purchase/import/RolagemSuspensa.h"
#include "purchase/import/TextoAparado.h"
#include "purchase/import/U_Nota_Entrada_DE_PARA_Produtos_V3_Novo.h"

namespace {

using text::Decimal;

// Carries an import's mapped lines from the memory tables into the database's mapping tables and
// the invoice's items. The supplier step walks RxMemoryData itself, looks the materials up
// together, batches its inserts and runs its updates one by one. The grouping step walks the same
// table, fills RxMemoryDataAux with one row per item and returns the items with a record of each
// line. Those line records are the input of the DE/PARA step, so the grouping has to come before
// it; that step folds them into distinct keys and writes each key once. Both walks move the cursor
// of RxMemoryData.
db::Field* campo(const db::Dataset& d, const char* nome)
{
    return mapeamento::campo(d, nome);
}

// The fields of a table found by name once for a loop over its rows (the names are literals).
class Campos {
public:
    // Keeps a reference to the table, so the table must outlive this object; no field is looked up
    // until its name is first asked for.
    explicit Campos(const db::Dataset& tabela)
        : m_tabela(tabela)
    {
    }
    db::Field* operator()(const char* nome)
    {
        // The map is keyed by the literal's address, not by its letters. The same name written in
        // two places may be looked up twice, which does no harm, but a name built in a reused
        // buffer would get the field cached for the buffer's earlier text.
        db::Field*& f = m_campos[nome];
        if (!f)
            f = campo(m_tabela, nome);
        return f;
    }
    Decimal decimal(const char* nome) { return (*this)(nome)->AsDecimal(); }
    QString texto(const char* nome) { return mapeamento::aparado((*this)(nome)->AsString()); }

private:
    const db::Dataset& m_tabela;
    std::unordered_map<const char*, db::Field*> m_campos;
};

QString tresDigitos(const QString& codigo)
{
    // Blanks are trimmed first so that they don't count towards the width: " 5 " gives "005" and
    // an empty text gives "000". A code longer than three characters is left whole, since
    // rightJustified doesn't cut by default.
    return codigo.trimmed().rightJustified(3, QLatin1Char('0'));
}

// Whether a look-up finds a row.
bool existe(db::Query& q)
{
    // The query is left open; its row is not read here, which is why the look-ups passed in select
    // a constant.
    q.Open();
    return !q.IsEmpty();
}

// Updates the row of a memory table when the look-up finds it, else inserts it; only the write
// that runs is built.
template<class Altera, class Insere>
void lembra(std::unique_ptr<db::Query> busca, Altera altera, Insere insere)
{
    // Each callable hands back a query of its own, which lives until the end of its statement, so
    // nothing is kept from one key to the next.
    if (existe(*busca))
        altera()->ExecSQL();
    else
        insere()->ExecSQL();
}

// A number or a text bound as SetValue binds it, without a variant made for it where the
// parameter has the value's type already (or none yet).
void ligaNumero(db::Param* p, double valor)
{
    // A parameter with no type yet is made Float here. One that already has another type goes
    // through SetValue instead, so its type is not replaced by this call.
    if (p->DataType() == db::ParamType::Float || p->DataType() == db::ParamType::Unknown)
        p->SetAsFloat(valor);
    else
        p->SetValue(valor);
}

void ligaTexto(db::Param* p, const QString& valor)
{
    if (p->DataType() == db::ParamType::String || p->DataType() == db::ParamType::Unknown)
        p->SetAsString(valor);
    else
        p->SetValue(valor);
}

} // namespace

// The supplier's product code kept as the document sends it, so that the next import, which looks
// the code up as sent, finds the material.
void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::GravaMemoriaFornecedor()
{
    db::MemoryDataset& d = RxMemoryData;
    // A named local, so that it lasts until the method returns; as an unnamed temporary it would
    // end on this very line.
    const mapeamento::RolagemSuspensa rolagem(d);
    struct Linha {
        QString de;
        double material;
        QString descricao;
    };
    // The lines are copied out in one pass, so the queries further down work from this list and
    // the cursor isn't needed again.
    std::vector<Linha> linhas;
    Campos cd(d);
    for (d.First(); !d.Eof(); d.Next()) {
        // The test accepts the ASCII digits 0 to 9: "A1" is kept and "ABC" is skipped. An empty
        // code is skipped as well, because none_of is true for an empty range.
        QString de = cd.texto("ProdutoDe");
        // A code without a digit is not remembered.
        if (std::none_of(de.cbegin(), de.cend(), [](QChar c) { return c >= u'0' && c <= u'9'; }))
            continue;
        linhas.push_back({ std::move(de), mapeamento::numeroDoCodigo(cd.texto("ProdutoPara"), 0),
            cd.texto("DescricaoProdutoPara") });
    }
    // The supplier's row of each material, as its look-up finds it (the first row answered).
    struct Lembrado {
        QString codigo;
        // The key of the supplier's row, by which the update further down finds the one row to
        // change.
        double sequencial;
    };
    // What the save knows of each material: its row, and whether a line of this save wrote it
    // (escrito) and has it among the rows not sent yet (novo).
    struct Material {
        // Empty means the last look-up answered no row for this supplier and material, which is
        // what sends a line to the insert.
        std::optional<Lembrado> lembrado;
        bool escrito = false;
        bool novo = false;
    };
    std::unordered_map<double, Material> lembrados;
    // Looks up the supplier's rows for the given materials and stores them in lembrados. Each
    // asked material is reset first, so one that gets no answer ends up empty instead of keeping
    // what an earlier look-up found.
    const auto busca = [&](const std::vector<double>& materiais) {
        std::vector<QVariant> valores;
        for (const double m : materiais) {
            lembrados[m].lembrado.reset();
            valores.emplace_back(m);
        }
        mapeamento::consultaPorChaves(
            valores, 1,
            [this](int n) {
                // The join with MATERIAL means that a supplier row counts only when its material
                // is registered there. The IN list is added afterwards because its number of
                // markers depends on n.
                auto q = NovaQuery({ "SELECT /*PRG 1766*/ A.CODIGO_MATERIAL, M.NOME DESCRICAO, "
                                     "A.CODIGO_MATERIAL_FORNECEDOR,",
                                       "       A.SEQUENCIAL_MATERIAL_FORNECEDOR",
                                       "  FROM NORVA_MAT.MATERIAL_FORNECEDOR A, NORVA_MAT.MATERIAL M",
                                       " WHERE M.CODIGO_MATERIAL = A.CODIGO_MATERIAL",
                                       "   AND A.CODIGO_FORNECEDOR = :CODIGO_FORNECEDOR" },
                    { { "CODIGO_FORNECEDOR", codFornec } });
                q->SQL().Add(QStringLiteral("   AND A.CODIGO_MATERIAL IN (")
                    + mapeamento::marcadoresChaves(n, 1) + QLatin1Char(')'));
                return q;
            },
            { "CODIGO_MATERIAL", "CODIGO_MATERIAL_FORNECEDOR", "SEQUENCIAL_MATERIAL_FORNECEDOR" },
            [&](const db::ResultRow& r) {
                // When several rows answer for one material, the first fills the entry and the
                // later ones are passed over. The code is trimmed because it is compared further
                // down with the line's trimmed code.
                std::optional<Lembrado>& l = lembrados[r.number(0)].lembrado;
                if (!l)
                    l = Lembrado { r.text(1).trimmed(), r.number(2) };
            });
    };
    // The distinct materials in the order they first appear. Lines of materials 10, 20, 10 give
    // {10, 20} here, while daLinha gets three pointers, the first and third to the same entry.
    std::vector<double> materiais;
    // Each line's material, found once (the map's entries stay where they are).
    std::vector<Material*> daLinha;
    daLinha.reserve(linhas.size());
    for (const Linha& l : linhas) {
        // try_emplace leaves an existing entry alone and reports whether it made a new one, so a
        // repeated material is asked for once and its lines share one state.
        const auto [onde, novo] = lembrados.try_emplace(l.material);
        if (novo)
            materiais.push_back(l.material);
        daLinha.push_back(&onde->second);
    }
    // Runs before any write of this method, so that each material's first line is judged by what
    // earlier saves left.
    busca(materiais);

    // The new rows go to the server as one statement. A material this save wrote is looked up
    // again at its next line, the new rows kept until then sent first, so that the look-up finds
    // what the earlier line wrote, as line by line.
    std::vector<Material*> novos;
    // The unit is taken from the material's own row by the SELECT. A material that has no row in
    // MATERIAL therefore inserts nothing, rather than a row without a unit.
    db::Query& insere = consultaRepetida(QStringLiteral("memoria do fornecedor: insere"),
        { "INSERT /*PRG 1766*/ INTO NORVA_MAT.MATERIAL_FORNECEDOR",
            "  (SEQUENCIAL_MATERIAL_FORNECEDOR, CODIGO_FORNECEDOR, CODIGO_MATERIAL, DESCRICAO,",
            "   CODIGO_UNIDADE_MEDIDA, CODIGO_MATERIAL_FORNECEDOR)",
            "SELECT NORVA_MAT.SQ_MATERIAL_FORNECEDOR.NEXTVAL, :CODIGO_FORNECEDOR, :CODIGO_MATERIAL,",
            "       :DESCRICAO, M.CODIGO_UNIDADE_MEDIDA, :CODIGO_MATERIAL_FORNECEDOR",
            "  FROM NORVA_MAT.MATERIAL M WHERE M.CODIGO_MATERIAL = :CODIGO_MATERIAL" });
    // The parameters are found once, and each batch row rebinds material, description and code.
    // The supplier is bound a single time before the loop and has to stay bound for all the rows.
    db::Param* const fornecedor = mapeamento::parametro(insere, "CODIGO_FORNECEDOR");
    db::Param* const material = mapeamento::parametro(insere, "CODIGO_MATERIAL");
    db::Param* const descricao = mapeamento::parametro(insere, "DESCRICAO");
    db::Param* const codigo = mapeamento::parametro(insere, "CODIGO_MATERIAL_FORNECEDOR");
    // The supplier is every row's.
    ligaNumero(fornecedor, codFornec);
    // The last line of a material wins. Say material 10 has no row and comes with codes "A1" and
    // then "B2": the first line adds an insert, the second sends it, looks the material up again,
    // finds "A1" and updates that row to "B2".
    for (std::size_t k = 0; k < linhas.size(); ++k) {
        const Linha& l = linhas[k];
        Material& m = *daLinha[k];
        // The kept rows must reach the server before the look-up below. Otherwise it would find no
        // row for this material and a second one would be inserted. All the kept rows go together,
        // so the flag is cleared on each of their materials.
        if (m.novo) {
            insere.ExecBatch();
            for (Material* n : novos)
                n->novo = false;
            novos.clear();
        }
        // Refreshes the entry that m points to. A material this save has only read keeps its first
        // answer, so it costs no further query.
        if (m.escrito)
            busca({ l.material });
        const std::optional<Lembrado>& lembrado = m.lembrado;
        // No row is known, so one is added to the batch. The escrito flag stays set for the rest
        // of the save, while novo is cleared as soon as the batch is sent.
        if (!lembrado) {
            ligaNumero(material, l.material);
            ligaTexto(descricao, l.descricao);
            ligaTexto(codigo, l.de);
            insere.BatchAdd();
            m.novo = true;
            novos.push_back(&m);
            m.escrito = true;
        } else if (lembrado->codigo != l.de) {
            // The NOT EXISTS leaves the row as it is when another row of the same supplier and
            // material already has this code, so the update can't produce two rows with the same
            // three values. A line whose code equals the remembered one doesn't get here and
            // writes nothing.
            consultaRepetida(QStringLiteral("memoria do fornecedor: altera"),
                { "UPDATE /*PRG 1766*/ NORVA_MAT.MATERIAL_FORNECEDOR MF",
                    "   SET MF.CODIGO_MATERIAL_FORNECEDOR = :CODIGO_MATERIAL_FORNECEDOR",
                    " WHERE MF.SEQUENCIAL_MATERIAL_FORNECEDOR = :SEQUENCIAL_MATERIAL_FORNECEDOR",
                    "   AND NOT EXISTS (SELECT 1 FROM NORVA_MAT.MATERIAL_FORNECEDOR O",
                    "                    WHERE O.CODIGO_FORNECEDOR = MF.CODIGO_FORNECEDOR",
                    "                      AND O.CODIGO_MATERIAL = MF.CODIGO_MATERIAL",
                    "                      AND O.CODIGO_MATERIAL_FORNECEDOR = :CODIGO_MATERIAL_FORNECEDOR)" },
                { { "CODIGO_MATERIAL_FORNECEDOR", l.de },
                    { "SEQUENCIAL_MATERIAL_FORNECEDOR", lembrado->sequencial } })
                .ExecSQL();
            m.escrito = true;
        }
    }
    // Sends the rows added since the last send inside the loop; without it they would be lost,
    // since nothing later in this method runs the batch.
    insere.ExecBatch();
}

// One item per run of lines of one material and remittance invoice, and, within a run, per rate:
// lines of different ICMS, IPI, PIS or COFINS rates stay apart, so no line is taxed at another's rate.
// Each line's fields are read once and the item's fields written once, when its run ends; the items
// are also given back as the insert reads them, each value as its field in the item table holds it,
// with the lines as the mapping memory takes them.
mapeamento::Agrupamento TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::AgrupaItens()
{
    // From here on d is the table of mapped lines and i the table of items. The same prefixes mark
    // the field pointers: dValor is read from a line, iValor belongs to the item.
    db::MemoryDataset& d = RxMemoryData;
    db::MemoryDataset& i = RxMemoryDataAux;
    const mapeamento::RolagemSuspensa rolagem(d);
    // These two flags of the entry category let a line through without a converted quantity, in
    // the check at the head of each item.
    const bool devolucao = campo(q_CategoriaEntrada, "DEVOLUCAO")->AsInteger() == 1;
    const bool complemento = campo(q_CategoriaEntrada, "NOTA_COMPLEMENTO")->AsInteger() == 1;
    // Resolves a list of names into fields in the list's own order. The d and i vectors made from
    // one list therefore match by position, and the loops below copy from dX[k] to iX[k].
    const auto campos = [](const db::Dataset& t, const auto& nomes) {
        std::vector<db::Field*> f;
        f.reserve(std::size(nomes));
        for (const char* n : nomes)
            f.push_back(campo(t, n));
        return f;
    };
    // These rates are part of the item's key, so all lines of an item share them and they are
    // neither summed nor overwritten.
    static constexpr const char* aliquotas[]
        = { "AliquotaIPI", "AliquotaPis", "AliquotaCofins", "AliquotaIcms", "AliquotaIcmsST" };
    // Added up over the lines of an item. The first thirteen are also read by position further
    // down, so a new column is best added at the end.
    static constexpr const char* somados[] = { "ValorFrete", "DescontoItem", "DespesasAcessorias",
        "BaseCalculoIcms", "ValorIcms", "BaseCalculoIcmsST", "ValorIcmsST", "BaseCalculoIPI", "ValorIPI",
        "BaseCalculoPIS", "BaseCalculoCofins", "ValorPIS", "ValorCofins", "BASE_CALCULO_ICMS_ST_RETIDO",
        "VALOR_ICMS_ST_RETIDO", "BASE_CALCULO_FCP_ST", "VALOR_FCP_ST", "BASE_CALCULO_FCP_ST_RET",
        "VALOR_FCP_ST_RET" };
    // For these the last line of the item decides: each line overwrites the value of the one
    // before it.
    static constexpr const char* ultimos[] = { "ReducaoIcms", "ALIQUOTA_ICMS_ST_RETIDO",
        "ALIQUOTA_RED_ICMS_ST_RETIDO", "ALIQUOTA_CALCULO_FCP_ST", "ALIQUOTA_CALCULO_FCP_ST_RET" };
    // Taken from the line that opens the item; the later lines of the same item don't change them.
    static constexpr const char* copiados[] = { "id_item", "DescricaoProdutoPara", "FatorConversao",
        "QuantidadeCompra", "AplicacaoDireta", "QtdeCxPc", "ProdutoDe", "ProdutoDescricao" };
    // Also taken from the opening line, but only when the tax is automatic. The order matters:
    // item.parametrosImposto is filled from the front of this list, and the format is found by its
    // position, 3.
    static constexpr const char* parametros[] = { "id_parametro_imp_ent_ICMS", "id_parametro_imp_ent_IPI",
        "id_parametro_imp_ent_PISCOFINS", "FORMATO_ICMS_ST_RETIDO" };
    // The units a marked line sets only when it has them; the line of a summed quantity sets them
    // and its fiscal mapping.
    static constexpr const char* unidades[] = { "UnidadeMedida", "UnidadeMaterial", "UnidadeEstoque" };
    static constexpr const char* fiscais[] = { "CfopPara", "IcmsPara", "CofinsPara", "IpiPara" };
    const std::vector<db::Field*> dTaxas = campos(d, aliquotas), iTaxas = campos(i, aliquotas);
    const std::vector<db::Field*> dSomados = campos(d, somados), iSomados = campos(i, somados);
    const std::vector<db::Field*> dUltimos = campos(d, ultimos), iUltimos = campos(i, ultimos);
    const std::vector<db::Field*> dCopiados = campos(d, copiados), iCopiados = campos(i, copiados);
    const std::vector<db::Field*> dParametros = campos(d, parametros), iParametros = campos(i, parametros);
    const std::vector<db::Field*> dUnidades = campos(d, unidades), iUnidades = campos(i, unidades);
    const std::vector<db::Field*> dFiscais = campos(d, fiscais), iFiscais = campos(i, fiscais);
    db::Field* const dPara = campo(d, "ProdutoPara");
    db::Field* const dRemessa = campo(d, "SequencialNotaSaida");
    db::Field* const dConvertida = campo(d, "QuantidadeConvertida");
    db::Field* const dAgrupar = campo(d, "AgruparMaterial");
    db::Field* const dValor = campo(d, "ProdutoValor");
    db::Field* const dQtde = campo(d, "ProdutoQtde");
    db::Field* const dAlmoxarifado = campo(d, "CodigoAlmoxarifado");
    db::Field* const dAplicacao = campo(d, "AplicacaoDireta");
    db::Field* const dCaixas = campo(d, "QtdeCxPc");
    db::Field* const dFator = campo(d, "FatorConversao");
    db::Field* const dCfopDe = campo(d, "CfopDe");
    db::Field* const dIcmsDe = campo(d, "IcmsDe");
    db::Field* const dIpiDe = campo(d, "IpiDe");
    db::Field* const dCofinsDe = campo(d, "CofinsDe");
    db::Field* const iAlmoxarifado = campo(i, "CodigoAlmoxarifado");
    db::Field* const iPara = campo(i, "ProdutoPara");
    db::Field* const iRemessa = campo(i, "SequencialNotaSaida");
    db::Field* const iValor = campo(i, "ProdutoValor");
    db::Field* const iQtde = campo(i, "ProdutoQtde");
    db::Field* const iConvertida = campo(i, "QuantidadeConvertida");
    db::Field* const iUnitario = campo(i, "ProdutoUnitario");
    db::Field* const iFormatoST = campo(i, "FORMATO_ICMS_ST_RETIDO");
    db::Field* const iPis = campo(i, "ValorPIS");
    db::Field* const iCofins = campo(i, "ValorCofins");
    db::Field* const iBasePis = campo(i, "BaseCalculoPIS");
    db::Field* const iBaseCofins = campo(i, "BaseCalculoCofins");
    db::Field* const iAliquotaPis = campo(i, "AliquotaPis");
    db::Field* const iAliquotaCofins = campo(i, "AliquotaCofins");
    db::Field* const iReducaoIcms = campo(i, "ReducaoIcms");
    db::Field* const iAliquotaIcms = campo(i, "AliquotaIcms");
    db::Field* const iValorFrete = campo(i, "ValorFrete");
    const auto texto = [](const db::Field* f) { return mapeamento::aparado(f->AsString()); };

    // A line's item key, read once per line: its material, remittance invoice and rates.
    struct Chave {
        // An item is made of neighbouring lines with equal keys, so ICMS rates of 18, 18, 12, 18
        // within one material give three items, not two. The remittance invoice takes part in the
        // comparison even when the setting tested below keeps it out of the item.
        double material = 0;
        double remessa = 0;
        std::array<Decimal, std::size(aliquotas)> taxas;
        bool operator==(const Chave&) const = default;
    };
    // The walk tells the lines' material order from the texts it reads; a line out of order leaves
    // it off, for the lines to be sorted and walked again.
    mapeamento::OrdemDasLinhas ordem(d, "ProdutoPara", "AgruparMaterial");
    bool foraDeOrdem = false;
    // The material's text is kept beside the key: the item writes it back when it is the code's
    // own text.
    QString paraSeguinte;
    bool marcadaSeguinte = false;
    // Reads the key of the row under the cursor and, as side effects, its text, its mark and
    // whether it breaks the order. The walk calls it once per row as the cursor arrives, because
    // the order is followed from one call to the next. The order check gets the texts as stored,
    // before trimming.
    const auto chaveDaLinha = [&] {
        const QString para = dPara->AsString();
        const QString marca = dAgrupar->AsString();
        if (!ordem.segue(para, marca))
            foraDeOrdem = true;
        paraSeguinte = mapeamento::aparado(para);
        marcadaSeguinte = mapeamento::aparado(marca) == QLatin1String("S");
        Chave c { mapeamento::numeroDoCodigo(paraSeguinte, 0), dRemessa->AsFloat(), {} };
        for (size_t k = 0; k < c.taxas.size(); ++k)
            c.taxas[k] = dTaxas[k]->AsDecimal();
        return c;
    };
    // The positions, in the lists above, of the sums and rates the item's taxes are checked by.
    constexpr std::size_t kValorFrete = 0, kDescontoItem = 1, kDespesas = 2, kBaseIcms = 3, kValorIcms = 4,
                          kBaseIcmsST = 5, kValorIcmsST = 6, kBaseIPI = 7, kValorIPI = 8, kBasePIS = 9,
                          kBaseCofins = 10, kValorPIS = 11, kValorCofins = 12;
    constexpr std::size_t kAliquotaIPI = 0, kAliquotaPis = 1, kAliquotaCofins = 2, kAliquotaIcms = 3,
                          kAliquotaIcmsST = 4;
    constexpr std::size_t kUnidadeMedida = 0, kUnidadeMaterial = 1, kUnidadeEstoque = 2;
    constexpr std::size_t kCfopPara = 0, kIcmsPara = 1, kCofinsPara = 2, kIpiPara = 3;
    // Ties each position to its name at build time. If a list is reordered without its constants,
    // the build stops, where otherwise one tax would silently be read as another.
    static_assert(std::string_view(somados[kValorFrete]) == "ValorFrete"
        && std::string_view(somados[kDescontoItem]) == "DescontoItem"
        && std::string_view(somados[kDespesas]) == "DespesasAcessorias"
        && std::string_view(somados[kBaseIcms]) == "BaseCalculoIcms"
        && std::string_view(somados[kValorIcms]) == "ValorIcms"
        && std::string_view(somados[kBaseIcmsST]) == "BaseCalculoIcmsST"
        && std::string_view(somados[kValorIcmsST]) == "ValorIcmsST"
        && std::string_view(somados[kBaseIPI]) == "BaseCalculoIPI"
        && std::string_view(somados[kValorIPI]) == "ValorIPI"
        && std::string_view(somados[kBasePIS]) == "BaseCalculoPIS"
        && std::string_view(somados[kBaseCofins]) == "BaseCalculoCofins"
        && std::string_view(somados[kValorPIS]) == "ValorPIS"
        && std::string_view(somados[kValorCofins]) == "ValorCofins");
    static_assert(std::string_view(aliquotas[kAliquotaIPI]) == "AliquotaIPI"
        && std::string_view(aliquotas[kAliquotaPis]) == "AliquotaPis"
        && std::string_view(aliquotas[kAliquotaCofins]) == "AliquotaCofins"
        && std::string_view(aliquotas[kAliquotaIcms]) == "AliquotaIcms"
        && std::string_view(aliquotas[kAliquotaIcmsST]) == "AliquotaIcmsST");
    static_assert(std::string_view(unidades[kUnidadeMedida]) == "UnidadeMedida"
        && std::string_view(unidades[kUnidadeMaterial]) == "UnidadeMaterial"
        && std::string_view(unidades[kUnidadeEstoque]) == "UnidadeEstoque");
    static_assert(std::string_view(fiscais[kCfopPara]) == "CfopPara"
        && std::string_view(fiscais[kIcmsPara]) == "IcmsPara"
        && std::string_view(fiscais[kCofinsPara]) == "CofinsPara"
        && std::string_view(fiscais[kIpiPara]) == "IpiPara");
    std::array<Decimal, std::size(somados)> somas;
    // An empty optional means that no line of the item set the column. That differs from an empty
    // text, which a summed line does set and which is then written to the item.
    std::array<std::optional<QString>, std::size(unidades)> textosUnidades;
    std::array<std::optional<QString>, std::size(fiscais)> textosFiscais;
    std::vector<QVariant> valoresUltimos(dUltimos.size());
    // Where each withheld column of the items comes from: a sum of the run's lines (its value is
    // the item's), the run's last line (read back from the item, as the table keeps it), or, for
    // the format, the first line or the ST the run withheld.
    constexpr std::size_t kNenhum = std::size_t(-1);
    struct Origem {
        std::size_t somado = kNenhum;
        std::size_t ultimo = kNenhum;
    };
    // Worked out by name once, so that each item only follows positions. An entry of kRetidos
    // named VALOR_ICMS_ST_RETIDO, for example, gets somado 14, its place in somados. kNenhum is
    // the largest size_t and so can't be mistaken for a place in either list.
    std::array<Origem, std::size(mapeamento::kRetidos)> origens {};
    for (std::size_t r = 0; r < origens.size(); ++r) {
        const std::string_view nome = mapeamento::kRetidos[r];
        for (std::size_t k = 0; k < std::size(somados); ++k)
            if (nome == somados[k])
                origens[r].somado = k;
        for (std::size_t k = 0; k < std::size(ultimos); ++k)
            if (nome == ultimos[k])
                origens[r].ultimo = k;
    }
    // Ties the format both to its place in parametros and to the first entry of kRetidos, since
    // the code below writes it straight to item.retidos[0].
    constexpr std::size_t kFormatoST = 3;
    static_assert(std::string_view(parametros[kFormatoST]) == mapeamento::kRetidos[0]);
    std::vector<mapeamento::ItemAgrupado> itens;
    std::vector<mapeamento::LinhaAgrupada> linhas;
    // The record count is enough for both vectors: each line gives one line record, and an item
    // needs at least one line.
    linhas.reserve(std::size_t(d.RecordCount()));
    itens.reserve(std::size_t(d.RecordCount()));
    // The item's row, by field position, appended in one step when its run ends.
    std::vector<QVariant> valores(std::size_t(i.FieldCount()));
    const auto valor
        = [&valores](const db::Field* f) -> QVariant& { return valores[std::size_t(f->Index())]; };
    const auto decimal
        = [&valor](const db::Field* f, const Decimal& v) { db::Field::AssignDecimal(valor(f), v); };
    // A null that still carries the type double, so a tax parameter the line lacks stays typed for
    // whoever reads the item.
    const QVariant semParametro(QMetaType(QMetaType::Double));
    // The walk changes this member as it goes, so its starting value is kept to be put back if the
    // walk has to begin again.
    const double almoxarifadoAntes = m_ultimoAlmoxarifado;
    // One pass is one walk over the lines, and it ends the loop when no line was out of order.
    // Otherwise desordenada() runs and the walk starts over, so everything a walk fills is reset
    // at the top; anything left behind would count the lines already seen twice.
    for (ordem.ordena();; ordem.desordenada()) {
        i.EmptyTable();
        itens.clear();
        linhas.clear();
        valores.assign(valores.size(), QVariant());
        m_ultimoAlmoxarifado = almoxarifadoAntes;
        foraDeOrdem = false;
        d.First();
        // The walk reads one key ahead: an item ends when the next line's key differs, and that
        // key then opens the following item. With no lines at all the inner loop is skipped, and
        // the method returns two empty lists with the item table emptied.
        Chave seguinte = d.Eof() ? Chave {} : chaveDaLinha();
        while (!d.Eof()) {
            const Chave chave = seguinte;
            const QString textoPara = paraSeguinte;
            // The converted quantity and the mark belong to the current line and have to be moved
            // on together with the cursor; the end of the inner loop does that while the item goes
            // on.
            Decimal convertida = dConvertida->AsDecimal();
            bool marcada = marcadaSeguinte;
            // Returns, complementary invoices and marked lines are exempt, so a zero converted
            // quantity stops the save just in the remaining case.
            if (!devolucao && !complemento && convertida.isZero() && !marcada) {
                // The refusal waits until the rest of the lines is known to be in order. If it
                // isn't, this walk is dropped and done again in order, since sorting can change
                // which line opens an item.
                if (!ordem.restoEmOrdem()) {
                    foraDeOrdem = true;
                    break;
                }
                throw core::ModuleError(
                    QStringLiteral("Atenção! Existem itens sem quantidade informada!\nPara gravar o item "
                                   "é necessário que a quantidade esteja preenchida! Por Favor "
                                   "Verifique os itens!"));
            }
            // Must be done while the cursor is still on the item's first line; the inner loop
            // moves it on.
            for (size_t k = 0; k < dCopiados.size(); ++k)
                dCopiados[k]->CopyValueTo(valor(iCopiados[k]));
            mapeamento::ItemAgrupado& item = itens.emplace_back();
            // A positive whole code is written as the integer it is.
            const bool inteiro
                = chave.material > 0 && chave.material < 1e15 && std::trunc(chave.material) == chave.material;
            // The line's text, when it is the code as the number writes it, is written as it is.
            const QString para = inteiro && mapeamento::escritaDoCodigo(textoPara)
                ? textoPara
                : (inteiro ? QString::number(qint64(chave.material))
                           : QString::number(chave.material, 'f', 0));
            // The bound of 1e15 lies below 2^53, so a double holds such whole codes exactly and
            // the cast to qint64 loses nothing. Any other number is written without decimals: 12.6
            // becomes "13" and 0 becomes "0".
            valor(iPara) = para;
            // A whole code reads back as itself; any other as its text does.
            item.material = inteiro ? chave.material : ConverteTextoNumero(para, 0);
            item.aplicacaoDireta = dAplicacao->AsInteger();
            item.qtdeCx = dCaixas->AsInteger();
            // Every parameter starts as the typed null, and the automatic tax then replaces those
            // that the opening line has.
            item.parametrosImposto.fill(semParametro);
            if (vImpostoEntradaAutomatico) {
                for (size_t k = 0; k < dParametros.size(); ++k)
                    dParametros[k]->CopyValueTo(valor(iParametros[k]));
                for (size_t k = 0; k < item.parametrosImposto.size(); ++k)
                    if (!dParametros[k]->IsNull())
                        item.parametrosImposto[k] = dParametros[k]->AsFloat();
                // With automatic tax the format comes from the opening line. Without it, the
                // format is decided at the end of the item from the summed ST, so just one of the
                // two places sets it.
                if (!dParametros[kFormatoST]->IsNull())
                    item.retidos[0] = dParametros[kFormatoST]->AsDecimal();
            }
            if (vRealizaApontamentoRetornoNotaRemessa == 1) {
                dRemessa->CopyValueTo(valor(iRemessa));
                item.remessa = dRemessa->AsFloat();
            }
            // Taken from the key rather than from the table, as every line of the item has these
            // same rates.
            for (size_t k = 0; k < iTaxas.size(); ++k)
                decimal(iTaxas[k], chave.taxas[k]);
            // What the run's lines set, the last line's value kept: written once at the run's end.
            Decimal total, quantidade, somaConvertida;
            // The sums live outside the walk to avoid being made anew for each item, so they must
            // be cleared before the first line is added; the optionals below are cleared for the
            // same reason.
            somas.fill(Decimal());
            std::optional<QVariant> almoxarifado;
            double almoxarifadoNumero = 0;
            textosUnidades.fill(std::nullopt);
            textosFiscais.fill(std::nullopt);
            // Takes in the lines of one item, the opening line included, which is why the
            // condition starts as true.
            for (bool mesmoItem = true; mesmoItem;) {
                // The value is added for marked and unmarked lines alike; the two kinds differ in
                // how they treat the quantity.
                total += dValor->AsDecimal();
                const double codigoAlmoxarifado = dAlmoxarifado->AsFloat();
                if (marcada) {
                    // A marked line sets the quantity instead of adding to it. Three marked lines
                    // worth 100, 50 and 30, each with quantity 20, make an item worth 180 with
                    // quantity 20, so its unit value is 9. An unmarked line after them would add
                    // to the 20, so the order of the two kinds changes the result.
                    quantidade = dQtde->AsDecimal();
                    somaConvertida = convertida;
                    // A marked line without a warehouse leaves the one an earlier line gave,
                    // whereas an unmarked line below replaces it whatever its value.
                    if (codigoAlmoxarifado > 0) {
                        almoxarifado = dAlmoxarifado->Value();
                        almoxarifadoNumero = codigoAlmoxarifado;
                        m_ultimoAlmoxarifado = codigoAlmoxarifado;
                    }
                    for (size_t k = 0; k < dUnidades.size(); ++k)
                        if (QString u = texto(dUnidades[k]); !u.isEmpty())
                            textosUnidades[k] = std::move(u);
                    // A marked line is recorded with its unit and factor but without fiscal codes,
                    // since the DE/PARA step takes just the conversion from it. The unit is the
                    // line's own text, even when it is empty and so left the item's unit alone.
                    mapeamento::LinhaAgrupada& linha = linhas.emplace_back();
                    linha.material = chave.material;
                    linha.marcada = true;
                    linha.unidade = texto(dUnidades[kUnidadeMedida]);
                    linha.fator = dFator->AsDecimal();
                } else {
                    quantidade += dQtde->AsDecimal();
                    somaConvertida += convertida;
                    almoxarifado = dAlmoxarifado->Value();
                    almoxarifadoNumero = codigoAlmoxarifado;
                    m_ultimoAlmoxarifado = codigoAlmoxarifado;
                    for (size_t k = 0; k < dUnidades.size(); ++k)
                        textosUnidades[k] = texto(dUnidades[k]);
                    for (size_t k = 0; k < dFiscais.size(); ++k)
                        textosFiscais[k] = texto(dFiscais[k]);
                    mapeamento::LinhaAgrupada& linha = linhas.emplace_back();
                    linha.material = chave.material;
                    // The optional can be dereferenced here because the loop above has just set
                    // every unit from this same line; the fiscal texts below rely on their loop in
                    // the same way.
                    linha.unidade = *textosUnidades[kUnidadeMedida];
                    linha.fator = dFator->AsDecimal();
                    linha.cfopDe = texto(dCfopDe);
                    linha.cfopPara = *textosFiscais[kCfopPara];
                    linha.icmsDe = texto(dIcmsDe);
                    linha.icmsPara = *textosFiscais[kIcmsPara];
                    linha.ipiDe = texto(dIpiDe);
                    linha.ipiPara = *textosFiscais[kIpiPara];
                    linha.cofinsDe = texto(dCofinsDe);
                    linha.cofinsPara = *textosFiscais[kCofinsPara];
                }
                for (size_t k = 0; k < dUltimos.size(); ++k)
                    dUltimos[k]->CopyValueTo(valoresUltimos[k]);
                for (size_t k = 0; k < dSomados.size(); ++k)
                    somas[k] += dSomados[k]->AsDecimal();
                // Everything needed from the current line must have been read by now, because the
                // cursor and the look-ahead key both move on here.
                d.Next();
                if (!d.Eof())
                    seguinte = chaveDaLinha();
                // The item ends at the last line, at a line out of order or at a different key. In
                // the last case the look-ahead values are left for the outer loop to pick up.
                mesmoItem = !d.Eof() && !foraDeOrdem && seguinte == chave;
                if (mesmoItem) {
                    convertida = dConvertida->AsDecimal();
                    marcada = marcadaSeguinte;
                }
            }
            // The item is incomplete and has no row in the table yet. Its entry in itens is
            // dropped when the next walk clears the list.
            if (foraDeOrdem)
                break;
            if (almoxarifado) {
                valor(iAlmoxarifado) = *almoxarifado;
                item.almoxarifado = almoxarifadoNumero;
            }
            for (size_t k = 0; k < iUnidades.size(); ++k)
                if (textosUnidades[k])
                    valor(iUnidades[k]) = *textosUnidades[k];
            for (size_t k = 0; k < iFiscais.size(); ++k)
                if (textosFiscais[k])
                    valor(iFiscais[k]) = *textosFiscais[k];
            // Moving the values out is fine: the first line of the next item writes each of them
            // again before it is read.
            for (size_t k = 0; k < iUltimos.size(); ++k)
                valor(iUltimos[k]) = std::move(valoresUltimos[k]);
            // A zero or negative quantity gives a unit value of zero, which also keeps the
            // division from a zero divisor.
            const Decimal unitario = quantidade.sign() > 0 ? total.dividedBy(quantidade, 10) : Decimal();
            decimal(iValor, total);
            decimal(iQtde, quantidade);
            decimal(iConvertida, somaConvertida);
            decimal(iUnitario, unitario);
            for (size_t k = 0; k < iSomados.size(); ++k)
                decimal(iSomados[k], somas[k]);
            // Without automatic tax the format is 1 when the item's ST sum is positive and null
            // otherwise. The null is assigned explicitly because the valores buffer is used for
            // one item after another.
            if (!vImpostoEntradaAutomatico) {
                if (somas[kValorIcmsST].sign() > 0) {
                    valor(iFormatoST) = 1.0;
                    item.retidos[0] = Decimal::fromDouble(1);
                } else {
                    valor(iFormatoST) = QVariant();
                }
            }
            // The row has to exist before the steps below, which read rates, bases and last-line
            // values back through the item table's fields.
            i.AppendRecord(valores);
            item.valorPis = somas[kValorPIS];
            item.valorCofins = somas[kValorCofins];
            // The tax the document left out is worked out from the rate and base as the item keeps them.
            const bool semPis = somas[kValorPIS].isZero() && chave.taxas[kAliquotaPis].sign() > 0;
            const bool semCofins = somas[kValorCofins].isZero() && chave.taxas[kAliquotaCofins].sign() > 0;
            // Both taxes share one edit, so the row is posted once at most, and not at all when
            // the document gave the values.
            if (semPis || semCofins) {
                i.Edit();
                if (semPis) {
                    item.valorPis = mapeamento::porCento(iAliquotaPis->AsDecimal(), iBasePis->AsDecimal());
                    iPis->SetAsDecimal(item.valorPis);
                }
                if (semCofins) {
                    item.valorCofins
                        = mapeamento::porCento(iAliquotaCofins->AsDecimal(), iBaseCofins->AsDecimal());
                    iCofins->SetAsDecimal(item.valorCofins);
                }
                i.Post();
            }

            // The item as the insert reads it. The last line's values are read back from the item,
            // where the table has given them its own type.
            item.unidadeMaterial = textosUnidades[kUnidadeMaterial].value_or(QString());
            item.unidadeEstoque = textosUnidades[kUnidadeEstoque].value_or(QString());
            item.cfopPara = textosFiscais[kCfopPara].value_or(QString());
            item.icmsPara = textosFiscais[kIcmsPara].value_or(QString());
            item.cofinsPara = textosFiscais[kCofinsPara].value_or(QString());
            item.ipiPara = textosFiscais[kIpiPara].value_or(QString());
            item.produtoValor = total;
            item.produtoQtde = quantidade;
            item.convertida = somaConvertida;
            item.produtoUnitario = unitario;
            item.aliquotaIpi = chave.taxas[kAliquotaIPI];
            item.aliquotaPis = chave.taxas[kAliquotaPis];
            item.aliquotaCofins = chave.taxas[kAliquotaCofins];
            item.aliquotaIcms = chave.taxas[kAliquotaIcms];
            item.aliquotaIcmsSt = chave.taxas[kAliquotaIcmsST];
            item.valorFrete = somas[kValorFrete];
            item.descontoItem = somas[kDescontoItem];
            item.despesas = somas[kDespesas];
            item.baseIcms = somas[kBaseIcms];
            item.valorIcms = somas[kValorIcms];
            item.baseIcmsSt = somas[kBaseIcmsST];
            item.valorIcmsSt = somas[kValorIcmsST];
            item.baseIpi = somas[kBaseIPI];
            item.valorIpi = somas[kValorIPI];
            item.basePis = somas[kBasePIS];
            item.baseCofins = somas[kBaseCofins];
            item.reducaoIcms = iReducaoIcms->AsDecimal();
            // A sum goes first, then the last line's value if the table holds one. A null leaves
            // the entry as it was, and so does a column with no source, which keeps the format set
            // earlier in retidos[0].
            for (std::size_t r = 0; r < origens.size(); ++r) {
                if (origens[r].somado != kNenhum)
                    item.retidos[r] = somas[origens[r].somado];
                else if (origens[r].ultimo != kNenhum && !iUltimos[origens[r].ultimo]->IsNull())
                    item.retidos[r] = iUltimos[origens[r].ultimo]->AsDecimal();
            }
            // The same figures again as doubles, read from the item's row; they are filled for the
            // automatic tax alone.
            if (vImpostoEntradaAutomatico) {
                item.aliquotaIcmsNumero = iAliquotaIcms->AsFloat();
                item.reducaoIcmsNumero = iReducaoIcms->AsFloat();
                item.valorFreteNumero = iValorFrete->AsFloat();
            }
        }
        if (!foraDeOrdem)
            break;
    }
    // The moves are needed: naming the vectors inside the braces would copy them. The line records
    // follow the walk's order, which the DE/PARA step depends on to let the last line win.
    return { std::move(itens), std::move(linhas) };
}

namespace {

// The hash of the save's keys: a code, a text, or a material with a unit.
struct HashChave {
    // One functor with three overloads, so the same map type serves every kind of key; the
    // standard library has no hash for a pair.
    std::size_t operator()(double codigo) const { return qHash(codigo); }
    std::size_t operator()(const QString& texto) const { return qHash(texto); }
    std::size_t operator()(const std::pair<double, QString>& chave) const
    {
        // Mixes both halves, so one material with two units gives two different inputs to the hash
        // rather than one.
        return qHashMulti(0, chave.first, chave.second);
    }
};

// What the lines mapped each key to, in the order the keys first appear; a later line's value
// replaces an earlier one's.
template<class Chave, class Valor> class Memoria {
public:
    // Stores or replaces the value of a key without changing its place. Remembering A as 1, B as 2
    // and then A as 3 leaves A with 3 in first place and B with 2 in second.
    void lembra(const Chave& chave, const Valor& valor)
    {
        // Lines in a row mostly repeat their key.
        if (!m_itens.empty() && m_itens[m_ultima].first == chave) {
            m_itens[m_ultima].second = valor;
            return;
        }
        // The size before the insertion is the place the new pair is about to take. For a known
        // key try_emplace ignores it and gives back the place already held.
        const auto [onde, nova] = m_posicao.try_emplace(chave, m_itens.size());
        m_ultima = onde->second;
        if (nova)
            m_itens.emplace_back(chave, valor);
        else
            m_itens[onde->second].second = valor;
    }
    // Pairs are never removed or moved to another place, so an index into this list stays good and
    // other vectors can run parallel to it.
    const std::vector<std::pair<Chave, Valor>>& itens() const { return m_itens; }
    // The place of a key in itens(), or itens().size() for a key no line gave.
    std::size_t posicao(const Chave& chave) const
    {
        const auto onde = m_posicao.find(chave);
        return onde == m_posicao.end() ? m_itens.size() : onde->second;
    }

private:
    // Maps each key to its index in m_itens. The two must grow together: an entry here without its
    // pair there would point past the end.
    std::unordered_map<Chave, std::size_t, HashChave> m_posicao;
    std::vector<std::pair<Chave, Valor>> m_itens;
    std::size_t m_ultima = 0;
};

} // namespace

// Conversions by material and unit, and the category's DE/PARA of CFOP and situations. A situation
// the document left empty is not remembered (there is nothing to find it by); an IPI situation the
// tax tables do not know is refused.
void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::GravaMemoriaDePara(
    const std::vector<mapeamento::LinhaAgrupada>& linhas)
{
    // Read once, because the four DE/PARA tables below are all keyed by this category; the unit
    // conversions don't depend on it.
    const double categoria = ConverteTextoNumero(edt_CategoriaEntrada.Text().trimmed(), 0);
    // Each key is written once, with what its last line mapped it to, as writing it line by line
    // would leave it.
    Memoria<std::pair<double, QString>, Decimal> conversoes;
    Memoria<double, double> cfops;
    Memoria<QString, QString> icms, ipi, cofins;
    // The lines share few codes: each text is converted once.
    mapeamento::PorCodigo<double> cfopsDe, cfopsPara;
    mapeamento::PorCodigo<QString> chavesIpi;
    // Converts a code's text through the given cache, so a text seen before isn't parsed again.
    // The two CFOP directions have a cache each.
    const auto numero = [](mapeamento::PorCodigo<double>& lidos, const QString& texto) {
        return lidos(texto, [](const QString& t) { return mapeamento::numeroDoCodigo(t, 0); });
    };
    for (const mapeamento::LinhaAgrupada& l : linhas) {
        // The unit is normalised before it becomes part of the key, so that spellings differing
        // just in case share one conversion. A line without a unit has nothing to convert and is
        // left out.
        const QString unidade = mapeamento::maiusculo(l.unidade);
        if (!unidade.isEmpty())
            conversoes.lembra({ l.material, unidade }, l.fator);
        // Stands after the conversion on purpose: a marked line still teaches its factor, but it
        // has no fiscal codes to remember.
        if (l.marcada)
            continue;
        cfops.lembra(numero(cfopsDe, l.cfopDe), numero(cfopsPara, l.cfopPara));
        if (!l.icmsDe.isEmpty())
            icms.lembra(l.icmsDe, l.icmsPara);
        // The IPI code goes through ChaveIPI before it is used as a key, and its target is padded
        // to three digits, so "50" is stored as "050". The ICMS and COFINS codes are stored as the
        // lines give them.
        if (!l.ipiDe.isEmpty())
            ipi.lembra(chavesIpi(l.ipiDe, [](const QString& t) { return mapeamento::ChaveIPI(t); }),
                tresDigitos(l.ipiPara));
        if (!l.cofinsDe.isEmpty())
            cofins.lembra(l.cofinsDe, l.cofinsPara);
    }

    // Each key is looked up on its own; the updates and the inserts go as one statement each (the
    // keys are distinct, so no write changes another key's look-up).
    db::Query& insereConversao = consultaRepetida(QStringLiteral("conversao: insere"),
        { "INSERT /*PRG 1766*/ INTO norva_mat.conversao_unidade",
            "  (codigo_material, unidade_medida_conversao, fator_conversao, unidade_default)",
            "VALUES (:codigo_material, :unidade_medida_conversao, :fator_conversao, 0)" });
    // A factor is left alone when the pair of material and unit has a row marked as default. Such
    // a pair counts as registered, so it isn't inserted either and the line's factor has no effect
    // on it.
    db::Query& alteraConversao = consultaRepetida(QStringLiteral("conversao: altera"),
        { "UPDATE /*PRG 1766*/ norva_mat.conversao_unidade C", "   SET C.fator_conversao = :fator_conversao",
            " WHERE C.codigo_material = :codigo_material",
            "   AND C.unidade_medida_conversao = :unidade_medida_conversao",
            "   AND NOT EXISTS (SELECT 1 FROM norva_mat.conversao_unidade D",
            "                    WHERE D.codigo_material = C.codigo_material",
            "                      AND D.unidade_medida_conversao = C.unidade_medida_conversao",
            "                      AND D.unidade_default = 1)" });
    // The conversions already registered, asked for all the keys at once.
    std::vector<char> registradas(conversoes.itens().size() + 1, 0);
    std::vector<QVariant> chaves;
    // Two values per key, material and then unit. This order must match the column pair in the IN
    // list and the 2 given as the size of a key.
    chaves.reserve(conversoes.itens().size() * 2);
    for (const auto& [chave, fator] : conversoes.itens()) {
        chaves.emplace_back(chave.first);
        chaves.emplace_back(chave.second);
    }
    mapeamento::consultaPorChaves(
        chaves, 2,
        [](int n) {
            auto q = NovaQuery({ "SELECT /*PRG 1766*/ C.CODIGO_MATERIAL, C.UNIDADE_MEDIDA_CONVERSAO",
                "  FROM NORVA_MAT.CONVERSAO_UNIDADE C" });
            q->SQL().Add(QStringLiteral(" WHERE (C.CODIGO_MATERIAL, C.UNIDADE_MEDIDA_CONVERSAO) IN (")
                + mapeamento::marcadoresChaves(n, 2) + QLatin1Char(')'));
            return q;
        },
        { "CODIGO_MATERIAL", "UNIDADE_MEDIDA_CONVERSAO" },
        [&](const db::ResultRow& r) {
            // The answered pair is matched to its index in the list. A pair that matches no key
            // gets the index one past the last, and the extra slot of registradas takes it: with
            // three keys it lands in slot 3, which the loop below doesn't read.
            registradas[conversoes.posicao({ r.number(0), r.text(1).trimmed() })] = 1;
        });
    // Each write's parameters, found by name once.
    struct Escrita {
        db::Query& q;
        db::Param* material;
        db::Param* unidade;
        db::Param* fator;
    };
    // Both statements use the same three parameter names, so one helper serves the two of them and
    // the loop can treat them alike.
    const auto escrita = [](db::Query& q) {
        return Escrita { q, q.ParamByName(QStringLiteral("codigo_material")),
            q.ParamByName(QStringLiteral("unidade_medida_conversao")),
            q.ParamByName(QStringLiteral("fator_conversao")) };
    };
    const Escrita altera = escrita(alteraConversao), insere = escrita(insereConversao);
    // The index k runs over the keys and registradas together, which holds because nothing is
    // added to conversoes after the look-up.
    for (std::size_t k = 0; k < conversoes.itens().size(); ++k) {
        const auto& [chave, fatorConversao] = conversoes.itens()[k];
        const auto& [material, unidade] = chave;
        const Escrita& e = registradas[k] ? altera : insere;
        ligaNumero(e.material, material);
        ligaTexto(e.unidade, unidade);
        e.fator->SetAsDecimal(fatorConversao);
        e.q.BatchAdd();
    }
    alteraConversao.ExecBatch();
    insereConversao.ExecBatch();
    // From here on each key has its own look-up and its own write. A known CFOP is updated even
    // when its target hasn't changed, so the table ends with what this save used.
    for (const auto& [cfopDe, cfopPara] : cfops.itens())
        lembra(
            NovaQuery({ "SELECT /*PRG 1766*/ 1 FROM NORVA_MAT.DEPARA_NATUREZA_OPERACAO",
                          " WHERE SEQUENCIAL_CATEGORIA_ENTRADA = :SEQUENCIAL_CATEGORIA_ENTRADA AND "
                          "CODIGO_NATUREZA_OPERACAO_DE = :CODIGO_NATUREZA_OPERACAO_DE" },
                { { "SEQUENCIAL_CATEGORIA_ENTRADA", categoria }, { "CODIGO_NATUREZA_OPERACAO_DE", cfopDe } }),
            [&] {
                return NovaQuery(
                    { "UPDATE /*PRG 1766*/ NORVA_MAT.DEPARA_NATUREZA_OPERACAO SET "
                      "CODIGO_NATUREZA_OPERACAO_PARA = :PARA",
                        " WHERE SEQUENCIAL_CATEGORIA_ENTRADA = :SEQUENCIAL_CATEGORIA_ENTRADA AND "
                        "CODIGO_NATUREZA_OPERACAO_DE "
                        "= :CODIGO_NATUREZA_OPERACAO_DE" },
                    { { "SEQUENCIAL_CATEGORIA_ENTRADA", categoria },
                        { "CODIGO_NATUREZA_OPERACAO_DE", cfopDe }, { "PARA", cfopPara } });
            },
            [&] {
                return NovaQuery({ "INSERT /*PRG 1766*/ INTO NORVA_MAT.DEPARA_NATUREZA_OPERACAO",
                                     "  (ID_DEPARA_NATUREZA_OPERACAO, SEQUENCIAL_CATEGORIA_ENTRADA, "
                                     "CODIGO_NATUREZA_OPERACAO_DE,",
                                     "   CODIGO_NATUREZA_OPERACAO_PARA)",
                                     "VALUES (NORVA_MAT.SQ_DEPARA_NATUREZA_OPERACAO.NEXTVAL, "
                                     ":SEQUENCIAL_CATEGORIA_ENTRADA, :CODIGO_NATUREZA_OPERACAO_DE, :PARA)" },
                    { { "SEQUENCIAL_CATEGORIA_ENTRADA", categoria },
                        { "CODIGO_NATUREZA_OPERACAO_DE", cfopDe }, { "PARA", cfopPara } });
            });

    // Works as the CFOP loop does, but with text keys; empty ICMS codes were left out when the
    // lines were gathered.
    for (const auto& [icmsDe, icmsPara] : icms.itens()) {
        lembra(
            NovaQuery({ "SELECT /*PRG 1766*/ 1 FROM NORVA_MAT.DEPARA_SITUACAO_TRIBUTARIA",
                          " WHERE SEQUENCIAL_CATEGORIA_ENTRADA = :SEQUENCIAL_CATEGORIA_ENTRADA AND "
                          "CODIGO_ST_DE = :CODIGO_ST_DE" },
                { { "SEQUENCIAL_CATEGORIA_ENTRADA", categoria }, { "CODIGO_ST_DE", icmsDe } }),
            [&] {
                return NovaQuery(
                    { "UPDATE /*PRG 1766*/ NORVA_MAT.DEPARA_SITUACAO_TRIBUTARIA SET CODIGO_ST_PARA = :PARA",
                        " WHERE SEQUENCIAL_CATEGORIA_ENTRADA = :SEQUENCIAL_CATEGORIA_ENTRADA AND "
                        "CODIGO_ST_DE = :CODIGO_ST_DE" },
                    { { "SEQUENCIAL_CATEGORIA_ENTRADA", categoria }, { "CODIGO_ST_DE", icmsDe },
                        { "PARA", icmsPara } });
            },
            [&] {
                return NovaQuery(
                    { "INSERT /*PRG 1766*/ INTO NORVA_MAT.DEPARA_SITUACAO_TRIBUTARIA",
                        "  (SEQUENCIAL_CATEGORIA_ENTRADA, CODIGO_ST_DE, CODIGO_ST_PARA, ID_DEPARA_ST)",
                        "VALUES (:SEQUENCIAL_CATEGORIA_ENTRADA, :CODIGO_ST_DE, :PARA, "
                        "NORVA_MAT.SQ_DEPARA_SITUACAO_TRIBUTARIA.NEXTVAL)" },
                    { { "SEQUENCIAL_CATEGORIA_ENTRADA", categoria }, { "CODIGO_ST_DE", icmsDe },
                        { "PARA", icmsPara } });
            });
    }

    for (const auto& [ipiDe, ipiPara] : ipi.itens()) {
        auto busca = NovaQuery({ "SELECT /*PRG 1766*/ 1 FROM NORVA_MAT.DEPARA_SITUACAO_TRIBUTARIA_IPI",
                                   " WHERE SEQUENCIAL_CATEGORIA_ENTRADA = :SEQUENCIAL_CATEGORIA_ENTRADA "
                                   "AND CODIGO_SITUACAO_IPI_DE = :CODIGO_SITUACAO_IPI_DE" },
            { { "SEQUENCIAL_CATEGORIA_ENTRADA", categoria }, { "CODIGO_SITUACAO_IPI_DE", ipiDe } });
        // The tax table is consulted just for a code this category hasn't mapped yet; one that is
        // already mapped goes straight to the update. The check covers the document's code, not
        // the code it is mapped to.
        if (!existe(*busca)) {
            auto conhecida = NovaQuery({ "SELECT /*PRG 1766*/ 1 FROM NORVA_FIS.SITUACAO_TRIBUTARIA_IPI",
                                           " WHERE CODIGO_SITUACAO_IPI = :CODIGO_SITUACAO_IPI" },
                { { "CODIGO_SITUACAO_IPI", ipiDe } });
            // By now the conversions, the CFOPs, the ICMS situations and any earlier IPI codes
            // have been written. Undoing them is left to the save's transaction, as nothing here
            // takes them back.
            if (!existe(*conhecida))
                throw core::ModuleError(
                    QStringLiteral(" - Operação não realizada! A situaçao tributária de IPI(") + ipiDe
                    + QStringLiteral(") nao esta cadastrada!"));
        }
        // The look-up query is handed over, and lembra puts the same question to it again to
        // choose between the update and the insert. busca must not be used after the move.
        lembra(
            std::move(busca),
            [&] {
                return NovaQuery(
                    { "UPDATE /*PRG 1766*/ NORVA_MAT.DEPARA_SITUACAO_TRIBUTARIA_IPI SET "
                      "CODIGO_SITUACAO_IPI_PARA = :PARA",
                        " WHERE SEQUENCIAL_CATEGORIA_ENTRADA = :SEQUENCIAL_CATEGORIA_ENTRADA AND "
                        "CODIGO_SITUACAO_IPI_DE = :CODIGO_SITUACAO_IPI_DE" },
                    { { "SEQUENCIAL_CATEGORIA_ENTRADA", categoria }, { "CODIGO_SITUACAO_IPI_DE", ipiDe },
                        { "PARA", ipiPara } });
            },
            [&] {
                return NovaQuery(
                    { "INSERT /*PRG 1766*/ INTO NORVA_MAT.DEPARA_SITUACAO_TRIBUTARIA_IPI",
                        "  (SEQUENCIAL_CATEGORIA_ENTRADA, CODIGO_SITUACAO_IPI_DE, CODIGO_SITUACAO_IPI_PARA,",
                        "   ID_DEPARA_ST_IPI)",
                        "VALUES (:SEQUENCIAL_CATEGORIA_ENTRADA, :CODIGO_SITUACAO_IPI_DE, :PARA, "
                        "NORVA_MAT.SQ_DEPARA_ST_IPI.NEXTVAL)" },
                    { { "SEQUENCIAL_CATEGORIA_ENTRADA", categoria }, { "CODIGO_SITUACAO_IPI_DE", ipiDe },
                        { "PARA", ipiPara } });
            });
    }

    // One table serves PIS and COFINS together, and the key is the line's COFINS situation. Unlike
    // IPI, a new code is inserted without being checked against a tax table first.
    for (const auto& [cofinsDe, cofinsPara] : cofins.itens()) {
        lembra(
            NovaQuery({ "SELECT /*PRG 1766*/ 1 FROM NORVA_MAT.DEPARA_ST_PIS_COFINS",
                          " WHERE SEQUENCIAL_CATEGORIA_ENTRADA = :SEQUENCIAL_CATEGORIA_ENTRADA AND "
                          "CODIGO_ST_PIS_COFINS_DE = :CODIGO_ST_PIS_COFINS_DE" },
                { { "SEQUENCIAL_CATEGORIA_ENTRADA", categoria }, { "CODIGO_ST_PIS_COFINS_DE", cofinsDe } }),
            [&] {
                return NovaQuery(
                    { "UPDATE /*PRG 1766*/ NORVA_MAT.DEPARA_ST_PIS_COFINS SET "
                      "CODIGO_ST_PIS_COFINS_PARA = :PARA",
                        " WHERE SEQUENCIAL_CATEGORIA_ENTRADA = :SEQUENCIAL_CATEGORIA_ENTRADA AND "
                        "CODIGO_ST_PIS_COFINS_DE "
                        "= :CODIGO_ST_PIS_COFINS_DE" },
                    { { "SEQUENCIAL_CATEGORIA_ENTRADA", categoria }, { "CODIGO_ST_PIS_COFINS_DE", cofinsDe },
                        { "PARA", cofinsPara } });
            },
            [&] {
                return NovaQuery(
                    { "INSERT /*PRG 1766*/ INTO NORVA_MAT.DEPARA_ST_PIS_COFINS",
                        "  (SEQUENCIAL_CATEGORIA_ENTRADA, CODIGO_ST_PIS_COFINS_DE, "
                        "CODIGO_ST_PIS_COFINS_PARA,",
                        "   ID_DEPARA_ST_PIS_COFINS)",
                        "VALUES (:SEQUENCIAL_CATEGORIA_ENTRADA, :CODIGO_ST_PIS_COFINS_DE, :PARA, "
                        "NORVA_MAT.SQ_DEPARA_ST_PIS_COFINS.NEXTVAL)" },
                    { { "SEQUENCIAL_CATEGORIA_ENTRADA", categoria }, { "CODIGO_ST_PIS_COFINS_DE", cofinsDe },
                        { "PARA", cofinsPara } });
            });
    }
}
