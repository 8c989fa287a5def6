// The save's walks over the lines: the scroll handler is left out while the walk reads the rows,
// runs once for the row the walk leaves current (also when the walk stops on an error), and is
// back on the table afterwards.

#include "purchase/import/RolagemSuspensa.h"

#include <stdexcept>
#include <vector>

#include "platform/db/Field.h"
#include "platform/db/MemoryDataset.h"

#include <gtest/gtest.h>

namespace {

struct PercursoSemRolagem : ::testing::Test {
    db::MemoryDataset linhas;
    std::vector<int> vistas;

    void SetUp() override
    {
        linhas.AddField(QStringLiteral("CODIGO"), db::FieldType::Integer);
        linhas.CreateDataSet();
        for (int codigo : { 1, 2, 3 }) {
            linhas.Append();
            linhas.FieldByName(QStringLiteral("CODIGO"))->SetAsInteger(codigo);
            linhas.Post();
        }
        linhas.AfterScroll = [this](db::Dataset& d) {
            vistas.push_back(d.FieldByName(QStringLiteral("CODIGO"))->AsInteger());
        };
        vistas.clear();
    }

    // Walks every row, or stops on the row `paraEm` with an error.
    void percorre(int paraEm = 0)
    {
        const mapeamento::RolagemSuspensa rolagem(linhas);
        for (linhas.First(); !linhas.Eof(); linhas.Next())
            if (linhas.FieldByName(QStringLiteral("CODIGO"))->AsInteger() == paraEm)
                throw std::runtime_error("recusada");
    }
};

TEST_F(PercursoSemRolagem, TheHandlerRunsOnceForTheRowTheWalkLeavesCurrentAndIsRestored)
{
    percorre();
    EXPECT_EQ(vistas, std::vector<int>({ 3 }));
    linhas.First();
    EXPECT_EQ(vistas, std::vector<int>({ 3, 1 }));
}

TEST_F(PercursoSemRolagem, AWalkStoppedByAnErrorShowsTheRowItStoppedOnAndKeepsTheError)
{
    EXPECT_THROW(percorre(2), std::runtime_error);
    EXPECT_EQ(vistas, std::vector<int>({ 2 }));
    linhas.Last();
    EXPECT_EQ(vistas, std::vector<int>({ 2, 3 }));
}

TEST_F(PercursoSemRolagem, AnEmptyTableRunsNoHandler)
{
    linhas.EmptyTable();
    vistas.clear();
    percorre();
    EXPECT_TRUE(vistas.empty());
    EXPECT_TRUE(static_cast<bool>(linhas.AfterScroll));
}

} // namespace
