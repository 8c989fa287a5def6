// The lines' sort left out when they are in order already: the order told as the table's sort
// tells it (nulls first, texts with case, not as numbers), and a walk that stands in for the sort
// leaving the rows as SortOnFields leaves them.

#include "purchase/import/LinhasEmOrdem.h"

#include <utility>
#include <vector>

#include "platform/db/Field.h"

#include <gtest/gtest.h>

namespace {

using Linhas = std::vector<std::pair<QString, QString>>;

void preenche(db::MemoryDataset& d, const Linhas& linhas)
{
    d.AddField(QStringLiteral("ProdutoPara"), db::FieldType::String, 20);
    d.AddField(QStringLiteral("AgruparMaterial"), db::FieldType::String, 1);
    d.CreateDataSet();
    for (const auto& [material, agrupar] : linhas) {
        d.Append();
        d.FieldByName(QStringLiteral("ProdutoPara"))->SetAsString(material);
        d.FieldByName(QStringLiteral("AgruparMaterial"))->SetAsString(agrupar);
        d.Post();
    }
}

Linhas lidas(db::MemoryDataset& d)
{
    Linhas l;
    for (d.First(); !d.Eof(); d.Next())
        l.emplace_back(d.FieldByName(QStringLiteral("ProdutoPara"))->AsString(),
            d.FieldByName(QStringLiteral("AgruparMaterial"))->AsString());
    return l;
}

TEST(LinhasEmOrdem, TellsTheOrderAsTheSortDoesAndSortsOnlyLinesOutOfIt)
{
    const struct {
        const char* caso;
        Linhas linhas;
        bool emOrdem;
    } casos[] = {
        { "distinct materials", { { "1", "S" }, { "2", "" }, { "3", "" } }, true },
        { "a material's summed line before its marked one", { { "7", "" }, { "7", "S" } }, true },
        { "a marked line before the summed one", { { "7", "S" }, { "7", "" } }, false },
        { "codes compare as texts", { { "10", "" }, { "2", "" } }, true },
        { "not as numbers", { { "2", "" }, { "10", "" } }, false },
        { "capitals before small letters", { { "B", "" }, { "a", "" } }, true },
        { "small letters after capitals", { { "a", "" }, { "B", "" } }, false },
        { "an empty material first", { { "", "" }, { "1", "" } }, true },
        { "an empty material last", { { "1", "" }, { "", "" } }, false },
        { "no lines", {}, true },
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        db::MemoryDataset d;
        preenche(d, c.linhas);
        EXPECT_EQ(mapeamento::linhasEmOrdem(d, { "ProdutoPara", "AgruparMaterial" }), c.emOrdem);
        db::MemoryDataset ordenada;
        preenche(ordenada, c.linhas);
        ordenada.SortOnFields(QStringLiteral("ProdutoPara;AgruparMaterial"));
        if (c.emOrdem) {
            EXPECT_EQ(lidas(ordenada), c.linhas);
        }
        // A walk left off at the line out of order, and the one a table sorted first needs.
        mapeamento::OrdemDasLinhas ordem(d, "ProdutoPara", "AgruparMaterial");
        int caminhadas = 1;
        const auto caminha = [&] {
            for (d.First(); !d.Eof(); d.Next())
                if (!ordem.segue(d.FieldByName(QStringLiteral("ProdutoPara"))->AsString(),
                        d.FieldByName(QStringLiteral("AgruparMaterial"))->AsString()))
                    return false;
            return true;
        };
        for (ordem.ordena(); !caminha(); ordem.desordenada())
            ++caminhadas;
        EXPECT_EQ(caminhadas, c.emOrdem ? 1 : 2);
        EXPECT_EQ(lidas(d), lidas(ordenada));
        db::MemoryDataset percorrida;
        preenche(percorrida, c.linhas);
        mapeamento::OrdemDasLinhas(percorrida, "ProdutoPara", "AgruparMaterial").ordenaSeFora();
        EXPECT_EQ(lidas(percorrida), lidas(ordenada));
    }
}

TEST(LinhasEmOrdem, TheLinesFromOneOnAreToldApart)
{
    db::MemoryDataset d;
    preenche(d, { { "2", "" }, { "1", "" }, { "3", "" }, { "4", "" } });
    EXPECT_FALSE(mapeamento::linhasEmOrdem(d, { "ProdutoPara" }));
    EXPECT_TRUE(mapeamento::linhasEmOrdem(d, { "ProdutoPara" }, 1));
}

TEST(LinhasEmOrdem, AFilteredTableIsAlwaysSorted)
{
    // The rows a filter hides are sorted too, and cannot be told from the rows shown.
    db::MemoryDataset d;
    preenche(d, { { "1", "" }, { "3", "" }, { "2", "" } });
    d.SetFilter(QStringLiteral("ProdutoPara <> '3'"));
    d.SetFiltered(true);
    EXPECT_FALSE(mapeamento::linhasEmOrdem(d, { "ProdutoPara" }));
    mapeamento::OrdemDasLinhas(d, "ProdutoPara", "AgruparMaterial").ordena();
    d.SetFiltered(false);
    EXPECT_EQ(lidas(d), Linhas({ { "1", "" }, { "2", "" }, { "3", "" } }));
}

} // namespace
