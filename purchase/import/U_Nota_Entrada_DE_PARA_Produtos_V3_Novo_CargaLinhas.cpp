// The look-ups of a line build by distinct key: the document's product codes in the mapping memory,
// then the materials found (direct application, name and units, stock room, conversion factors and
// units), each kind in statements of at most 500 bound keys. Each answer carries its key column, so
// the rows are matched to the codes; the per-line rules read them where they ran their own statement.

#include <algorithm>
#include <set>

#include "frame/U_NORVA.h"
#include "platform/db/Field.h"
#include "platform/db/Param.h"
#include "purchase/import/U_Nota_Entrada_DE_PARA_Produtos_V3_Novo.h"

namespace {

constexpr std::size_t kChavesPorConsulta = 500;

// ":P<inicio>, :P<inicio+1>, ..." for `quantos` parameters.
QString parametros(std::size_t inicio, std::size_t quantos)
{
    QString lista;
    for (std::size_t i = 0; i < quantos; ++i) {
        if (i != 0)
            lista += QStringLiteral(", ");
        lista += QStringLiteral(":P") + QString::number(inicio + i);
    }
    return lista;
}

// Runs `consulta` for each part of at most kChavesPorConsulta keys.
template<class Chave, class F> void emPartes(const std::vector<Chave>& chaves, F&& consulta)
{
    for (std::size_t i = 0; i < chaves.size(); i += kChavesPorConsulta)
        consulta(i, std::min(kChavesPorConsulta, chaves.size() - i));
}

// A statement of fixed lines with one line built around its list of parameters.
std::unique_ptr<db::Query> consultaLote(
    std::initializer_list<const char*> antes, const QString& lista, std::initializer_list<const char*> depois)
{
    auto q = NovaQuery(antes);
    q->SQL().Add(lista);
    for (const char* linha : depois)
        q->SQL().Add(QString::fromUtf8(linha));
    return q;
}

// The list's parameters :P1, :P2, ... in one pass over the statement's parameters: `liga` gets each
// with its position in the list (from 0).
template<class F> void ligaLista(db::Query& q, F&& liga)
{
    db::Params& todos = q.Params();
    for (int i = 0; i < todos.Count(); ++i) {
        db::Param* p = todos.Items(i);
        const QString& nome = p->Name();
        if (nome.size() < 2 || nome.front() != u'P')
            continue;
        bool ok = false;
        const int n = QStringView(nome).mid(1).toInt(&ok);
        if (ok && n > 0)
            liga(*p, std::size_t(n - 1));
    }
}

void ligaMateriais(db::Query& q, const std::vector<double>& materiais, std::size_t inicio, std::size_t)
{
    ligaLista(q, [&](db::Param& p, std::size_t i) { p.SetAsFloat(materiais[inicio + i]); });
}

// A material code as the line rules read it: a whole number, or none.
std::optional<double> codigoMaterial(const QString& texto)
{
    bool ok = false;
    const qlonglong codigo = texto.trimmed().toLongLong(&ok);
    return ok ? std::optional<double>(static_cast<double>(codigo)) : std::nullopt;
}

} // namespace

bool TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::CargaLinhas::temMaterial(double material) const
{
    return std::binary_search(materiais.begin(), materiais.end(), material);
}

void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::preparaCargaLinhas(const xml::Node& info, GeracaoCarga geracao)
{
    m_carga.reset();
    auto carga = std::make_unique<CargaLinhas>();
    carga->geracao = geracao;
    const bool atual = geracao == GeracaoCarga::Atual;

    // The distinct product codes and, per code, the document's units in capitals.
    std::vector<QString> codigos;
    std::map<QString, std::set<QString>> unidadesDoCodigo;
    for (const xml::Node& det : info.children(QStringLiteral("det"))) {
        const xml::Node prod = det.child(QStringLiteral("prod"));
        const QString codigo = prod.childText(QStringLiteral("cProd"));
        if (codigo.isEmpty())
            continue;
        auto [u, novo] = unidadesDoCodigo.try_emplace(codigo);
        if (novo)
            codigos.push_back(codigo);
        u->second.insert(prod.childText(QStringLiteral("uCom")).toUpper());
    }

    emPartes(codigos, [&](std::size_t inicio, std::size_t quantos) {
        const QString lista = parametros(1, quantos);
        std::unique_ptr<db::Query> q = atual
            ? consultaLote({ "SELECT /*PRG 1766*/ MF.CODIGO_MATERIAL_FORNECEDOR, MF.CODIGO_MATERIAL, M.NOME "
                             "DESCRICAO,",
                               "       MF.CODIGO_FORNECEDOR, M.ID_CLASSIFICACAO_FISCAL",
                               "  FROM NORVA_MAT.MATERIAL_FORNECEDOR MF, NORVA_MAT.MATERIAL M",
                               " WHERE M.CODIGO_MATERIAL = MF.CODIGO_MATERIAL" },
                QStringLiteral("   AND MF.CODIGO_MATERIAL_FORNECEDOR IN (") + lista + u')',
                { "   AND MF.CODIGO_FORNECEDOR IN (SELECT F.CODIGO_FORNECEDOR FROM NORVA_MAT.FORNECEDOR F",
                    "                                 WHERE F.CGC = :CGC)" })
            : consultaLote({ "SELECT /*PRG 1765*/ MF.CODIGO_MATERIAL_FORNECEDOR, MF.CODIGO_MATERIAL, "
                             "M.ID_CLASSIFICACAO_FISCAL",
                               "  FROM NORVA_MAT.MATERIAL_FORNECEDOR MF, NORVA_MAT.MATERIAL M, "
                               "NORVA_MAT.FORNECEDOR F",
                               " WHERE M.CODIGO_MATERIAL = MF.CODIGO_MATERIAL AND F.CODIGO_FORNECEDOR = "
                               "MF.CODIGO_FORNECEDOR" },
                QStringLiteral("   AND F.CGC = :CGC AND MF.CODIGO_MATERIAL_FORNECEDOR IN (") + lista + u')',
                {});
        q->ParamByName(QStringLiteral("CGC"))->SetAsString(CNPJEmitente);
        ligaLista(*q, [&](db::Param& p, std::size_t i) { p.SetAsString(codigos[inicio + i]); });
        q->Open();
        const db::Field* chave = q->FieldByName(QStringLiteral("CODIGO_MATERIAL_FORNECEDOR"));
        const db::Field* material = q->FieldByName(QStringLiteral("CODIGO_MATERIAL"));
        const db::Field* classificacao = q->FieldByName(QStringLiteral("ID_CLASSIFICACAO_FISCAL"));
        const db::Field* fornecedor = atual ? q->FieldByName(QStringLiteral("CODIGO_FORNECEDOR")) : nullptr;
        // The first row of a code is the one its own look-up would take.
        for (q->First(); !q->Eof(); q->Next())
            carga->fornecedor.try_emplace(chave->AsString(),
                MaterialFornecedorCarga { material->AsString(), material->AsFloat(),
                    fornecedor ? fornecedor->AsFloat() : 0, classificacao->AsFloat() });
        for (std::size_t i = 0; i < quantos; ++i)
            carga->fornecedor.try_emplace(codigos[inicio + i], std::nullopt);
    });

    // The materials found and, for the name and units, each with the document's units of its codes.
    std::set<double> materiais;
    std::set<std::pair<double, QString>> pares;
    for (const auto& [codigo, achado] : carga->fornecedor) {
        if (!achado)
            continue;
        const std::optional<double> material = codigoMaterial(achado->codigo);
        if (!material)
            continue;
        materiais.insert(*material);
        for (const QString& unidade : unidadesDoCodigo[codigo])
            pares.emplace(*material, unidade);
    }
    carga->materiais.assign(materiais.begin(), materiais.end());
    const std::vector<double>& lista = carga->materiais;

    if (atual) {
        emPartes(lista, [&](std::size_t inicio, std::size_t quantos) {
            auto q = consultaLote(
                { "SELECT /*PRG 1766*/ CODIGO_MATERIAL, NVL(APLICACAO_DIRETA, 0) APLICACAO_DIRETA FROM "
                  "NORVA_MAT.MATERIAL" },
                QStringLiteral(" WHERE CODIGO_MATERIAL IN (") + parametros(1, quantos) + u')', {});
            ligaMateriais(*q, lista, inicio, quantos);
            q->Open();
            const db::Field* material = q->FieldByName(QStringLiteral("CODIGO_MATERIAL"));
            const db::Field* direta = q->FieldByName(QStringLiteral("APLICACAO_DIRETA"));
            for (q->First(); !q->Eof(); q->Next())
                carga->aplicacaoDireta.try_emplace(material->AsFloat(), direta->AsInteger());
            for (std::size_t i = 0; i < quantos; ++i)
                carga->aplicacaoDireta.try_emplace(lista[inicio + i], 0);
        });
        emPartes(lista, [&](std::size_t inicio, std::size_t quantos) {
            auto q = consultaLote({ "SELECT /*PRG 1766*/ CODIGO_MATERIAL, UNIDADE_MEDIDA_CONVERSAO FROM "
                                    "NORVA_MAT.CONVERSAO_UNIDADE" },
                QStringLiteral(" WHERE CODIGO_MATERIAL IN (") + parametros(1, quantos) + u')', {});
            ligaMateriais(*q, lista, inicio, quantos);
            q->Open();
            const db::Field* material = q->FieldByName(QStringLiteral("CODIGO_MATERIAL"));
            const db::Field* unidade = q->FieldByName(QStringLiteral("UNIDADE_MEDIDA_CONVERSAO"));
            for (q->First(); !q->Eof(); q->Next())
                carga->conversoes.try_emplace({ material->AsFloat(), unidade->AsString() }, true);
        });
    }

    if (geracao == GeracaoCarga::Primeira) {
        emPartes(lista, [&](std::size_t inicio, std::size_t quantos) {
            auto q = consultaLote(
                { "SELECT /*PRG 1765*/ M.CODIGO_MATERIAL, M.NOME, M.CODIGO_UNIDADE_MEDIDA FROM "
                  "NORVA_MAT.V_MATERIAL M" },
                QStringLiteral(" WHERE M.CODIGO_MATERIAL IN (") + parametros(1, quantos)
                    + QStringLiteral(") AND M.SITUACAO = 'D'"),
                {});
            ligaMateriais(*q, lista, inicio, quantos);
            q->Open();
            const db::Field* material = q->FieldByName(QStringLiteral("CODIGO_MATERIAL"));
            const db::Field* nome = q->FieldByName(QStringLiteral("NOME"));
            const db::Field* unidade = q->FieldByName(QStringLiteral("CODIGO_UNIDADE_MEDIDA"));
            for (q->First(); !q->Eof(); q->Next())
                carga->nomeUnidade.try_emplace(
                    material->AsFloat(), std::pair { nome->AsString(), unidade->AsString() });
            for (std::size_t i = 0; i < quantos; ++i)
                carga->nomeUnidade.try_emplace(lista[inicio + i], std::nullopt);
        });
    } else {
        // The unit of use: the document's unit when the material converts it, else its own.
        const std::vector<std::pair<double, QString>> chaves(pares.begin(), pares.end());
        emPartes(chaves, [&](std::size_t inicio, std::size_t quantos) {
            QString linhas;
            for (std::size_t i = 0; i < quantos; ++i)
                linhas += (i == 0 ? QStringLiteral(
                               "       (SELECT :P%1 CODIGO_MATERIAL, :P%2 UNIDADE_FORNECEDOR "
                               "FROM DUAL")
                                  : QStringLiteral("        UNION ALL SELECT :P%1, :P%2 FROM DUAL"))
                              .arg(2 * i + 1)
                              .arg(2 * i + 2)
                    + (i + 1 == quantos ? QStringLiteral(") K") : QStringLiteral("\n"));
            auto q = consultaLote(
                { "SELECT /*PRG 1766*/ K.CODIGO_MATERIAL, K.UNIDADE_FORNECEDOR, M.NOME, "
                  "M.CODIGO_UNIDADE_MEDIDA,",
                    "       NVL((SELECT C.UNIDADE_MEDIDA_CONVERSAO FROM NORVA_MAT.CONVERSAO_UNIDADE C, "
                    "NORVA_MAT.UNIDADE_MEDIDA U",
                    "             WHERE C.CODIGO_MATERIAL = M.CODIGO_MATERIAL AND U.CODIGO_UNIDADE_MEDIDA = "
                    "C.UNIDADE_MEDIDA_CONVERSAO",
                    "               AND C.UNIDADE_MEDIDA_CONVERSAO = K.UNIDADE_FORNECEDOR AND ROWNUM = 1),",
                    "           M.CODIGO_UNIDADE_MEDIDA) UNIDADE_USO", "  FROM NORVA_MAT.V_MATERIAL M," },
                linhas, { " WHERE M.CODIGO_MATERIAL = K.CODIGO_MATERIAL AND M.SITUACAO = 'D'" });
            ligaLista(*q, [&](db::Param& p, std::size_t i) {
                const auto& [material, unidade] = chaves[inicio + i / 2];
                if (i % 2 == 0)
                    p.SetAsFloat(material);
                else
                    p.SetAsString(unidade);
            });
            q->Open();
            const db::Field* material = q->FieldByName(QStringLiteral("CODIGO_MATERIAL"));
            const db::Field* unidadeFornecedor = q->FieldByName(QStringLiteral("UNIDADE_FORNECEDOR"));
            const db::Field* nome = q->FieldByName(QStringLiteral("NOME"));
            const db::Field* unidade = q->FieldByName(QStringLiteral("CODIGO_UNIDADE_MEDIDA"));
            const db::Field* uso = q->FieldByName(QStringLiteral("UNIDADE_USO"));
            for (q->First(); !q->Eof(); q->Next())
                carga->dados.try_emplace({ material->AsFloat(), unidadeFornecedor->AsString() },
                    DadosMaterialCarga { nome->AsString(), unidade->AsString(), uso->AsString() });
            for (std::size_t i = 0; i < quantos; ++i)
                carga->dados.try_emplace(chaves[inicio + i], std::nullopt);
        });
    }

    // The material's own stock room, which a line takes while no order is linked.
    if (Memo_OrdemCompra.isEmpty()) {
        emPartes(lista, [&](std::size_t inicio, std::size_t quantos) {
            auto q = consultaLote(
                { "SELECT /*PRG 1766*/ M.CODIGO_MATERIAL, M.CODIGO_ALMOXARIFADO, NVL(M.APLICACAO_DIRETA, 0) "
                  "APLICACAO_DIRETA,",
                    "       A.CODIGO_EMPRESA", "  FROM NORVA_MAT.MATERIAL M, norva_mat.v_almoxarifado A" },
                QStringLiteral(" WHERE M.CODIGO_MATERIAL IN (") + parametros(1, quantos) + u')',
                { "   AND A.CODIGO_ALMOXARIFADO (+) = M.CODIGO_ALMOXARIFADO" });
            ligaMateriais(*q, lista, inicio, quantos);
            q->Open();
            const db::Field* material = q->FieldByName(QStringLiteral("CODIGO_MATERIAL"));
            const db::Field* almoxarifado = q->FieldByName(QStringLiteral("CODIGO_ALMOXARIFADO"));
            const db::Field* direta = q->FieldByName(QStringLiteral("APLICACAO_DIRETA"));
            const db::Field* empresa = q->FieldByName(QStringLiteral("CODIGO_EMPRESA"));
            for (q->First(); !q->Eof(); q->Next())
                carga->almoxarifado.try_emplace(material->AsFloat(),
                    AlmoxarifadoCarga { almoxarifado->Value(), direta->AsInteger(), empresa->Value() });
            for (std::size_t i = 0; i < quantos; ++i)
                carga->almoxarifado.try_emplace(lista[inicio + i], std::nullopt);
        });
    }

    // Every conversion factor of the materials: a unit absent has none.
    emPartes(lista, [&](std::size_t inicio, std::size_t quantos) {
        auto q
            = consultaLote({ "SELECT /*PRG 1766*/ CODIGO_MATERIAL, UNIDADE_MEDIDA_CONVERSAO, FATOR_CONVERSAO",
                               "  FROM NORVA_MAT.V_CONVERSAO_UNIDADE" },
                QStringLiteral(" WHERE CODIGO_MATERIAL IN (") + parametros(1, quantos) + u')', {});
        ligaMateriais(*q, lista, inicio, quantos);
        q->Open();
        const db::Field* material = q->FieldByName(QStringLiteral("CODIGO_MATERIAL"));
        const db::Field* unidade = q->FieldByName(QStringLiteral("UNIDADE_MEDIDA_CONVERSAO"));
        const db::Field* fator = q->FieldByName(QStringLiteral("FATOR_CONVERSAO"));
        for (q->First(); !q->Eof(); q->Next())
            carga->fatores.try_emplace({ material->AsFloat(), unidade->AsString() }, fator->Value());
    });

    m_carga = std::move(carga);
}

std::optional<TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::MaterialFornecedorCarga>
TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::materialFornecedorCarga(const QString& cProd, bool legado)
{
    if (m_carga) {
        const auto achado = m_carga->fornecedor.find(cProd);
        if (achado != m_carga->fornecedor.end())
            return achado->second;
    }
    const bool atual = !legado;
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
    if (m->IsEmpty())
        return std::nullopt;
    const db::Field* material = m->FieldByName(QStringLiteral("CODIGO_MATERIAL"));
    const db::Field* fornecedor = atual ? m->FieldByName(QStringLiteral("CODIGO_FORNECEDOR")) : nullptr;
    return MaterialFornecedorCarga { material->AsString(), material->AsFloat(),
        fornecedor ? fornecedor->AsFloat() : 0,
        m->FieldByName(QStringLiteral("ID_CLASSIFICACAO_FISCAL"))->AsFloat() };
}
