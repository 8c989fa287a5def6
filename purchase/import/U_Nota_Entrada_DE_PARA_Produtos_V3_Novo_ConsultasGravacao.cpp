// The save's look-ups by key asked for every item at once: the item keys, and the stock rooms the
// items' materials are allowed in. The answers are consulted item by item, where each item's own
// look-up ran, so the first item refused still stops the save with its message.

#include "frame/U_NORVA.h"
#include "platform/core/ModuleError.h"
#include "purchase/import/ConsultaPorChaves.h"
#include "purchase/import/U_Nota_Entrada_DE_PARA_Produtos_V3_Novo.h"

std::vector<double> TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::proximosItens(int quantidade)
{
    std::vector<double> chaves;
    if (quantidade <= 0)
        return chaves;
    db::Query& q = consultaRepetida(QStringLiteral("item: sequencias"),
        { "SELECT NORVA_MAT.SQ_ITEM_ENTRADA.NEXTVAL SEQUENCIAL FROM DUAL CONNECT BY LEVEL <= :QUANTIDADE" },
        { { "QUANTIDADE", quantidade } });
    chaves.reserve(std::size_t(quantidade));
    try {
        q.ReadRows({ "SEQUENCIAL" }, [&](const db::ResultRow& r) {
            if (int(chaves.size()) < quantidade)
                chaves.push_back(r.number(0));
        });
    } catch (const db::Error& e) {
        if (e.text().contains(QLatin1String("ORA-02289")))
            throw core::ModuleError(QStringLiteral("Sequence NORVA_MAT.SQ_ITEM_ENTRADA não existe!"));
        throw;
    }
    // An item without a key of its own would be written under another's.
    if (int(chaves.size()) < quantidade)
        throw core::ModuleError(
            QStringLiteral("A sequência NORVA_MAT.SQ_ITEM_ENTRADA deu %1 chaves para %2 itens.")
                .arg(chaves.size())
                .arg(quantidade));
    return chaves;
}

void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::conheceEstoques(
    const std::vector<std::pair<double, double>>& chaves)
{
    std::vector<QVariant> valores;
    valores.reserve(chaves.size() * 2);
    for (const auto& [almoxarifado, material] : chaves)
        if (m_estoquesPermitidos.try_emplace({ almoxarifado, material }, false).second) {
            valores.emplace_back(almoxarifado);
            valores.emplace_back(material);
        }
    mapeamento::consultaPorChaves(
        valores, 2,
        [](int n) {
            auto q = NovaQuery({ "SELECT /*PRG 1766*/ E.CODIGO_ALMOXARIFADO, E.CODIGO_MATERIAL",
                "  FROM NORVA_MAT.ESTOQUE E" });
            q->SQL().Add(QStringLiteral(" WHERE (E.CODIGO_ALMOXARIFADO, E.CODIGO_MATERIAL) IN (")
                + mapeamento::marcadoresChaves(n, 2) + QLatin1Char(')'));
            return q;
        },
        { "CODIGO_ALMOXARIFADO", "CODIGO_MATERIAL" },
        [this](const db::ResultRow& l) {
            const auto k = m_estoquesPermitidos.find({ l.number(0), l.number(1) });
            if (k != m_estoquesPermitidos.end())
                k->second = true;
        });
}

void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::preparaQuantidadesUnidade(
    const std::vector<std::pair<double, QString>>&)
{
}
