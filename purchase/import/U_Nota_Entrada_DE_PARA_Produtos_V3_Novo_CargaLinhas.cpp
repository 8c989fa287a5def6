// The look-ups of a line build by distinct key: the document's product codes in the mapping memory,
// then the materials found (direct application, name and units, stock room, conversion factors and
// units), each kind in blocks of keys (consultaPorChaves). Each answer carries its key column, so
// the rows are matched to the codes; the per-line rules read them where they ran their own statement.

#include <algorithm>
#include <array>
#include <set>
#include <unordered_map>

#include "frame/U_NORVA.h"
#include "platform/db/Field.h"
#include "platform/db/Param.h"
#include "purchase/import/ConsultaPorChaves.h"
#include "purchase/import/FilhosMapeamento.h"
#include "purchase/import/TextoAparado.h"
#include "purchase/import/U_Nota_Entrada_DE_PARA_Produtos_V3_Novo.h"

namespace {

using mapeamento::consultaPorChaves;
using mapeamento::marcadorChave;
using mapeamento::marcadoresChaves;
using mapeamento::UltimoBloco;

// A statement of fixed lines with one line built around its list of parameters.
std::unique_ptr<db::Query> consultaLote(
    std::initializer_list<const char*> antes, const QString& lista, std::initializer_list<const char*> depois)
{
    // The order of the lines is the order of the statement: the fixed start, the line with the
    // parameter list, then the fixed end. The caller therefore puts conditions that follow the
    // list in depois.
    auto q = NovaQuery(antes);
    q->SQL().Add(lista);
    for (const char* linha : depois)
        q->SQL().Add(QString::fromUtf8(linha));
    return q;
}

// A material code as the line rules read it: a whole number, or none.
std::optional<double> codigoMaterial(const QString& texto)
{
    // Text that is not entirely a whole number gives no code: " 42 " gives 42, while "12A", "10.5"
    // and an empty text give none.
    bool ok = false;
    const qlonglong codigo = texto.trimmed().toLongLong(&ok);
    return ok ? std::optional<double>(static_cast<double>(codigo)) : std::nullopt;
}

} // namespace

// The binary search needs materiais in ascending order. preparaCargaLinhas fills it from a
// std::set, which provides that order without duplicates.
bool TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::CargaLinhas::temMaterial(double material) const
{
    return std::binary_search(materiais.begin(), materiais.end(), material);
}

// Gives the code and unit of a line, from the texts already read by preparaCargaLinhas when this
// is the next item in document order, else from the elements themselves. The cursor moves only on
// a match, so lines asked for in another order are still answered correctly, just without the
// saving.
void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::textosDoItem(
    xml::ElementView codigo, xml::ElementView unidade, QString& textoCodigo, QString& textoUnidade)
{
    if (m_carga && m_carga->proximoItem < m_carga->itens.size()) {
        const CargaLinhas::TextosItem& lido = m_carga->itens[m_carga->proximoItem];
        // The same bytes are the same elements' texts.
        if (lido.bytesCodigo && lido.bytesUnidade && lido.bytesCodigo == codigo.textData()
            && lido.bytesUnidade == unidade.textData()) {
            ++m_carga->proximoItem;
            // materialFornecedorCarga uses this pointer to skip its map search. It points into the
            // vector of the current load, so it is valid only while that load exists and its items
            // are not added to.
            m_carga->itemDado = &lido;
            textoCodigo = lido.codigo;
            textoUnidade = lido.unidade;
            return;
        }
    }
    // The pointer to the previous item is dropped when this line was not matched, so that item's
    // answer cannot be taken for this line.
    if (m_carga)
        m_carga->itemDado = nullptr;
    // The same two readings are used when the load is built, so a line gets the same texts on
    // either path.
    textoCodigo = codigo.text();
    textoUnidade = mapeamento::CodigoDoElemento(unidade);
}

// Collects the distinct codes of the document, asks for their materials, then asks for everything
// else by the materials found. The result is built in a local object and becomes m_carga only at
// the end, so an exception halfway leaves no half-filled load and the supplier look-up falls back
// to its own query.
void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::preparaCargaLinhas(const xml::Node& info, GeracaoCarga geracao)
{
    // The old load goes first, so nothing of an earlier document can be read while the new one is
    // being built.
    m_carga.reset();
    auto carga = std::make_unique<CargaLinhas>();
    carga->geracao = geracao;
    const bool atual = geracao == GeracaoCarga::Atual;

    // The distinct product codes and, per code, the document's units in capitals.
    // Each code is hashed once here, once for its answer and once for its line.
    std::vector<QVariant> codigos;
    // One list of units per distinct code, found through the index kept in that code's entry.
    std::vector<std::vector<QString>> unidadesDoCodigo;
    static constexpr xml::ElementNames kProd(std::array { "prod" });
    static constexpr xml::ElementNames kCodigoUnidade(std::array { "cProd", "uCom" });
    for (const xml::ElementView det : info.elements()) {
        if (!det.hasName("det"))
            continue;
        std::array<xml::ElementView, 1> prod;
        det.firstChildren(kProd, prod);
        std::array<xml::ElementView, 2> campos;
        prod[0].firstChildren(kCodigoUnidade, campos);
        // An entry is added for each det, even one with an empty code, so the cursor of
        // textosDoItem keeps step with the document's lines. The reference is used only within
        // this pass, as the next emplace_back may move the items.
        CargaLinhas::TextosItem& textos
            = carga->itens.emplace_back(CargaLinhas::TextosItem { campos[0].textData(), campos[1].textData(),
                campos[0].text(), mapeamento::CodigoDoElemento(campos[1]), nullptr });
        const QString& codigo = textos.codigo;
        // An empty code is not looked up, and its item keeps a null supplier entry.
        if (codigo.isEmpty())
            continue;
        // A code that appears again finds its existing entry and novo is false: two lines with
        // code "A1" give two items but one key for the query.
        auto [c, novo] = carga->fornecedor.try_emplace(codigo);
        // The map's entries stay where they are as others are added.
        textos.fornecedor = &c->second;
        if (novo) {
            codigos.emplace_back(codigo);
            // The index is taken before the empty list is added, so the first code gets 0 and its
            // list is element 0.
            c->second.unidades = int(unidadesDoCodigo.size());
            unidadesDoCodigo.emplace_back();
        }
        std::vector<QString>& unidades = unidadesDoCodigo[std::size_t(c->second.unidades)];
        QString unidade = mapeamento::maiusculo(textos.unidade);
        // Units are compared in capitals and kept once per code: lines with "cx", "CX" and "un"
        // leave CX and UN.
        if (std::find(unidades.begin(), unidades.end(), unidade) == unidades.end())
            unidades.push_back(std::move(unidade));
    }

    // Builds the statement for a block of n codes. Both forms return the supplier's product code
    // as a column, because a block's rows come back together and need it to find their entry. Only
    // the Atual form also returns the supplier's code.
    const auto montaFornecedor = [&](int n) {
        const QString lista = marcadoresChaves(n, 1);
        std::unique_ptr<db::Query> q = atual
            ? consultaLote({ "SELECT /*PRG 1766*/ MF.CODIGO_MATERIAL_FORNECEDOR, MF.CODIGO_MATERIAL, "
                             "M.NOME DESCRICAO,",
                               "       MF.CODIGO_FORNECEDOR, M.ID_CLASSIFICACAO_FISCAL",
                               "  FROM NORVA_MAT.MATERIAL_FORNECEDOR MF, NORVA_MAT.MATERIAL M",
                               " WHERE M.CODIGO_MATERIAL = MF.CODIGO_MATERIAL" },
                QStringLiteral("   AND MF.CODIGO_MATERIAL_FORNECEDOR IN (") + lista + u')',
                { "   AND MF.CODIGO_FORNECEDOR IN (SELECT F.CODIGO_FORNECEDOR FROM NORVA_MAT.FORNECEDOR "
                  "F",
                    "                                 WHERE F.CGC = :CGC)" })
            : consultaLote({ "SELECT /*PRG 1765*/ MF.CODIGO_MATERIAL_FORNECEDOR, MF.CODIGO_MATERIAL, "
                             "M.ID_CLASSIFICACAO_FISCAL",
                               "  FROM NORVA_MAT.MATERIAL_FORNECEDOR MF, NORVA_MAT.MATERIAL M, "
                               "NORVA_MAT.FORNECEDOR F",
                               " WHERE M.CODIGO_MATERIAL = MF.CODIGO_MATERIAL AND F.CODIGO_FORNECEDOR = "
                               "MF.CODIGO_FORNECEDOR" },
                QStringLiteral("   AND F.CGC = :CGC AND MF.CODIGO_MATERIAL_FORNECEDOR IN (") + lista + u')',
                {});
        // The tax number is a single named parameter beside the list of codes, so it is set here
        // for every block.
        q->ParamByName(QStringLiteral("CGC"))->SetAsString(CNPJEmitente);
        return q;
    };
    // The first row of a code is the one its own look-up would take.
    const auto fornecedorDaLinha = [&](const db::ResultRow& l, double fornecedor) {
        // Rows are matched by the code text they return, and the numbers given to l follow the
        // order of the column names passed to consultaPorChaves. A change to that list must be
        // made here too.
        std::optional<MaterialFornecedorCarga>& achado = carga->fornecedor[l.text(0)].achado;
        if (!achado)
            achado = MaterialFornecedorCarga { l.text(1), l.number(1), fornecedor, l.number(2) };
    };
    if (atual)
        consultaPorChaves(
            codigos, 1, montaFornecedor,
            { "CODIGO_MATERIAL_FORNECEDOR", "CODIGO_MATERIAL", "ID_CLASSIFICACAO_FISCAL",
                "CODIGO_FORNECEDOR" },
            [&](const db::ResultRow& l) { fornecedorDaLinha(l, l.number(3)); },
            UltimoBloco::CompletoComNulos);
    else
        consultaPorChaves(
            codigos, 1, montaFornecedor,
            { "CODIGO_MATERIAL_FORNECEDOR", "CODIGO_MATERIAL", "ID_CLASSIFICACAO_FISCAL" },
            [&](const db::ResultRow& l) { fornecedorDaLinha(l, 0); }, UltimoBloco::CompletoComNulos);
    // A code the memory does not hold stays known to have no material.

    // The materials found and, for the name and units, each with the document's units of its codes.
    std::set<double> materiais;
    // The pairs are kept in a set because several product codes may lead to one material: two
    // codes of material 10, both in CX, give the single pair (10, CX).
    std::set<std::pair<double, QString>> pares;
    for (const auto& [codigo, f] : carga->fornecedor) {
        if (!f.achado)
            continue;
        const std::optional<double> material = codigoMaterial(f.achado->codigo);
        // A material code that is not a whole number is left out of all the look-ups below.
        if (!material)
            continue;
        materiais.insert(*material);
        // An entry with no list of units would give an invalid index, so the sign is tested before
        // the conversion to size_t.
        if (f.unidades >= 0)
            for (const QString& unidade : unidadesDoCodigo[std::size_t(f.unidades)])
                pares.emplace(*material, unidade);
    }
    // The set delivers the materials in ascending order, which temMaterial relies on.
    carga->materiais.assign(materiais.begin(), materiais.end());
    const std::vector<QVariant> lista(carga->materiais.begin(), carga->materiais.end());

    if (atual) {
        consultaPorChaves(
            lista, 1,
            [](int n) {
                return consultaLote({ "SELECT /*PRG 1766*/ CODIGO_MATERIAL, NVL(APLICACAO_DIRETA, 0) "
                                      "APLICACAO_DIRETA FROM NORVA_MAT.MATERIAL" },
                    QStringLiteral(" WHERE CODIGO_MATERIAL IN (") + marcadoresChaves(n, 1) + u')', {});
            },
            { "CODIGO_MATERIAL", "APLICACAO_DIRETA" },
            [&](const db::ResultRow& l) { carga->aplicacaoDireta.try_emplace(l.number(0), l.integer(1)); },
            UltimoBloco::CompletoComNulos);
        // try_emplace leaves the values already read alone, so only a material the query did not
        // return gets 0, meaning no direct application.
        for (const double material : carga->materiais)
            carga->aplicacaoDireta.try_emplace(material, 0);
        consultaPorChaves(
            lista, 1,
            [](int n) {
                // This asks only which units each material converts. The factors come from another
                // view further down, so true here just marks that the conversion exists.
                return consultaLote({ "SELECT /*PRG 1766*/ CODIGO_MATERIAL, UNIDADE_MEDIDA_CONVERSAO FROM "
                                      "NORVA_MAT.CONVERSAO_UNIDADE" },
                    QStringLiteral(" WHERE CODIGO_MATERIAL IN (") + marcadoresChaves(n, 1) + u')', {});
            },
            { "CODIGO_MATERIAL", "UNIDADE_MEDIDA_CONVERSAO" },
            [&](const db::ResultRow& l) { carga->conversoes.insere(l.number(0), l.text(1), true); },
            UltimoBloco::CompletoComNulos);
    }

    if (geracao == GeracaoCarga::Primeira) {
        consultaPorChaves(
            lista, 1,
            [](int n) {
                // Here the name and unit do not depend on the document's unit, so the material
                // alone is the key. Only materials in situation 'D' are returned.
                return consultaLote(
                    { "SELECT /*PRG 1765*/ M.CODIGO_MATERIAL, M.NOME, M.CODIGO_UNIDADE_MEDIDA "
                      "FROM NORVA_MAT.V_MATERIAL M" },
                    QStringLiteral(" WHERE M.CODIGO_MATERIAL IN (") + marcadoresChaves(n, 1)
                        + QStringLiteral(") AND M.SITUACAO = 'D'"),
                    {});
            },
            { "CODIGO_MATERIAL", "NOME", "CODIGO_UNIDADE_MEDIDA" },
            [&](const db::ResultRow& l) {
                carga->nomeUnidade.try_emplace(l.number(0), std::pair { l.text(1), l.text(2) });
            },
            UltimoBloco::CompletoComNulos);
        // A material without a row is entered with an empty answer. That keeps "asked and not
        // found" apart from "never asked", which has no entry at all.
        for (const double material : carga->materiais)
            carga->nomeUnidade.try_emplace(material, std::nullopt);
    } else {
        // The unit of use: the document's unit when the material converts it, else its own.
        std::vector<QVariant> chaves;
        // Each key takes two places in the flat list, material then unit, and consultaPorChaves is
        // told so by the 2. The order must match the columns of the inline table built below.
        chaves.reserve(pares.size() * 2);
        for (const auto& [material, unidade] : pares) {
            chaves.emplace_back(material);
            chaves.emplace_back(unidade);
        }
        consultaPorChaves(
            chaves, 2,
            [](int n) {
                // Builds a small inline table K with one row per pair. Only the first SELECT names
                // the columns, as a UNION takes its names from there. For n = 2 it is one SELECT
                // with a line break, then one UNION ALL SELECT closed by ") K".
                QString linhas;
                for (int i = 0; i < n; ++i)
                    linhas += (i == 0 ? QStringLiteral(
                                   "       (SELECT %1 CODIGO_MATERIAL, %2 UNIDADE_FORNECEDOR "
                                   "FROM DUAL")
                                      : QStringLiteral("        UNION ALL SELECT %1, %2 FROM DUAL"))
                                  .arg(marcadorChave(i, 0, 2), marcadorChave(i, 1, 2))
                        + (i + 1 == n ? QStringLiteral(") K") : QStringLiteral("\n"));
                // For a document line in CX, UNIDADE_USO is CX when the material has a conversion
                // to CX, and otherwise the material's own unit, say UN. ROWNUM = 1 keeps the
                // sub-select to one row, since Oracle raises an error when a scalar sub-select
                // returns more.
                return consultaLote(
                    { "SELECT /*PRG 1766*/ K.CODIGO_MATERIAL, K.UNIDADE_FORNECEDOR, M.NOME, "
                      "M.CODIGO_UNIDADE_MEDIDA,",
                        "       NVL((SELECT C.UNIDADE_MEDIDA_CONVERSAO FROM NORVA_MAT.CONVERSAO_UNIDADE C, "
                        "NORVA_MAT.UNIDADE_MEDIDA U",
                        "             WHERE C.CODIGO_MATERIAL = M.CODIGO_MATERIAL AND "
                        "U.CODIGO_UNIDADE_MEDIDA = "
                        "C.UNIDADE_MEDIDA_CONVERSAO",
                        "               AND C.UNIDADE_MEDIDA_CONVERSAO = K.UNIDADE_FORNECEDOR AND ROWNUM = "
                        "1),",
                        "           M.CODIGO_UNIDADE_MEDIDA) UNIDADE_USO", "  FROM NORVA_MAT.V_MATERIAL M," },
                    linhas, { " WHERE M.CODIGO_MATERIAL = K.CODIGO_MATERIAL AND M.SITUACAO = 'D'" });
            },
            { "CODIGO_MATERIAL", "UNIDADE_FORNECEDOR", "NOME", "CODIGO_UNIDADE_MEDIDA", "UNIDADE_USO" },
            [&](const db::ResultRow& l) {
                // The answer is stored under material and document unit together, because the same
                // material may have a different unit of use for each unit it is sold in.
                carga->dados.insere(
                    l.number(0), l.text(1), DadosMaterialCarga { l.text(2), l.text(3), l.text(4) });
            },
            UltimoBloco::CompletoComNulos);
        for (const auto& [material, unidade] : pares)
            carga->dados.insere(material, unidade, std::nullopt);
    }

    // The material's own stock room, which a line takes while no order is linked.
    if (Memo_OrdemCompra.isEmpty()) {
        // This look-up is skipped when an order is linked, and almoxarifado then stays empty for
        // the whole load.
        consultaPorChaves(
            lista, 1,
            [](int n) {
                // The outer join keeps a material whose stock room has no row in the view. Its
                // company is then null, but the material itself still counts as found.
                return consultaLote({ "SELECT /*PRG 1766*/ M.CODIGO_MATERIAL, M.CODIGO_ALMOXARIFADO, "
                                      "NVL(M.APLICACAO_DIRETA, 0) "
                                      "APLICACAO_DIRETA,",
                                        "       A.CODIGO_EMPRESA",
                                        "  FROM NORVA_MAT.MATERIAL M, norva_mat.v_almoxarifado A" },
                    QStringLiteral(" WHERE M.CODIGO_MATERIAL IN (") + marcadoresChaves(n, 1) + u')',
                    { "   AND A.CODIGO_ALMOXARIFADO (+) = M.CODIGO_ALMOXARIFADO" });
            },
            { "CODIGO_MATERIAL", "CODIGO_ALMOXARIFADO", "APLICACAO_DIRETA", "CODIGO_EMPRESA" },
            [&](const db::ResultRow& l) {
                carga->almoxarifado.try_emplace(
                    l.number(0), AlmoxarifadoCarga { l.value(1), l.integer(2), l.value(3) });
            },
            UltimoBloco::CompletoComNulos);
        // Materials the query did not return get an empty answer, so a reader of the load can tell
        // that they were asked for.
        for (const double material : carga->materiais)
            carga->almoxarifado.try_emplace(material, std::nullopt);
    }

    // Every conversion factor of the materials: a unit absent has none.
    consultaPorChaves(
        lista, 1,
        [](int n) {
            // The factors are read for every generation and without regard to the document's
            // units, so one material may bring several rows, each stored under its own unit.
            return consultaLote(
                { "SELECT /*PRG 1766*/ CODIGO_MATERIAL, UNIDADE_MEDIDA_CONVERSAO, FATOR_CONVERSAO",
                    "  FROM NORVA_MAT.V_CONVERSAO_UNIDADE" },
                QStringLiteral(" WHERE CODIGO_MATERIAL IN (") + marcadoresChaves(n, 1) + u')', {});
        },
        { "CODIGO_MATERIAL", "UNIDADE_MEDIDA_CONVERSAO", "FATOR_CONVERSAO" },
        [&](const db::ResultRow& l) { carga->fatores.insere(l.number(0), l.text(1), l.value(2)); },
        UltimoBloco::CompletoComNulos);

    // The three tables filled through insere are closed after their last entry and before m_carga
    // makes them readable. An insere added to this method belongs above these lines.
    carga->dados.fecha();
    carga->conversoes.fecha();
    carga->fatores.fecha();
    // Moving the unique_ptr hands over the object without relocating it, so the pointers from the
    // items to the supplier entries remain valid.
    m_carga = std::move(carga);
}

// Answers which material the supplier's code stands for, trying the cheapest source first: the
// item just given, the load's map, then a query of its own. No value means the code has no
// material.
std::optional<TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::MaterialFornecedorCarga>
TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::materialFornecedorCarga(const QString& cProd, bool legado)
{
    if (m_carga) {
        // The code of the item textosDoItem just gave (the same text) has its entry at hand.
        if (const CargaLinhas::TextosItem* item = m_carga->itemDado;
            item && item->fornecedor && cProd.isSharedWith(item->codigo))
            return item->fornecedor->achado;
        // An entry found here is final even when its achado is empty: the load already asked for
        // that code, so it is not queried again. Only a code the load never saw goes on to the
        // statement below.
        const auto achado = m_carga->fornecedor.find(cProd);
        if (achado != m_carga->fornecedor.end())
            return achado->second.achado;
    }
    const bool atual = !legado;
    // The parameter legado matters only from here on, as the load was already built for one
    // generation. Each form has its own name in consultaRepetida, because their texts and columns
    // differ.
    db::Query* const m = atual
        ? &consultaRepetida(QStringLiteral("material do fornecedor"),
            { "SELECT /*PRG 1766*/ MF.CODIGO_MATERIAL, M.NOME DESCRICAO, MF.CODIGO_FORNECEDOR,",
                "       M.ID_CLASSIFICACAO_FISCAL",
                "  FROM NORVA_MAT.MATERIAL_FORNECEDOR MF, NORVA_MAT.MATERIAL M",
                " WHERE M.CODIGO_MATERIAL = MF.CODIGO_MATERIAL",
                "   AND MF.CODIGO_MATERIAL_FORNECEDOR = :CODIGO_MATERIAL_FORNECEDOR",
                "   AND MF.CODIGO_FORNECEDOR IN (SELECT F.CODIGO_FORNECEDOR FROM NORVA_MAT.FORNECEDOR F",
                "                                 WHERE F.CGC = :CGC)" },
            { { "CODIGO_MATERIAL_FORNECEDOR", cProd }, { "CGC", CNPJEmitente } })
        : &consultaRepetida(QStringLiteral("material do fornecedor: legado"),
            { "SELECT /*PRG 1765*/ MF.CODIGO_MATERIAL, M.ID_CLASSIFICACAO_FISCAL",
                "  FROM NORVA_MAT.MATERIAL_FORNECEDOR MF, NORVA_MAT.MATERIAL M, NORVA_MAT.FORNECEDOR F",
                " WHERE M.CODIGO_MATERIAL = MF.CODIGO_MATERIAL AND F.CODIGO_FORNECEDOR = "
                "MF.CODIGO_FORNECEDOR",
                "   AND F.CGC = :CGC AND MF.CODIGO_MATERIAL_FORNECEDOR = :CODIGO_MATERIAL_FORNECEDOR" },
            { { "CGC", CNPJEmitente }, { "CODIGO_MATERIAL_FORNECEDOR", cProd } });
    m->Open();
    // When several rows match, only the first is used, as in the load, where the first row of a
    // code wins.
    if (m->IsEmpty())
        return std::nullopt;
    const db::Field* material = m->FieldByName(QStringLiteral("CODIGO_MATERIAL"));
    // The legacy statement does not select the supplier's code, so the field is not asked for and
    // 0 is returned in its place, the same value the load stores for that form.
    const db::Field* fornecedor = atual ? m->FieldByName(QStringLiteral("CODIGO_FORNECEDOR")) : nullptr;
    return MaterialFornecedorCarga { material->AsString(), material->AsFloat(),
        fornecedor ? fornecedor->AsFloat() : 0,
        m->FieldByName(QStringLiteral("ID_CLASSIFICACAO_FISCAL"))->AsFloat() };
}
