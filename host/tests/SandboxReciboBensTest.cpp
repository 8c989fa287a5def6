#include <map>
#include <string>

#include <QString>
#include <QStringList>

#include "host/tests/HostRun.h"

#include <gtest/gtest.h>

namespace {

using namespace host_teste;

// The README's first command, run once for the roads checked here.
class SandboxReciboBens : public MainSandboxRun { };

// The materials receipt of invoice 48213: the password check opens a connection of the module's
// own with the clerk's login, a wrong password is refused by the server and the clerk asked again,
// the right one lets the receipt print with the confirmed user as its receiver and the scenario's
// clock as its date. No password typed reaches the transcript.
TEST_F(SandboxReciboBens, TheReceiptChecksThePasswordOnAConnectionOfItsOwnBeforePrinting)
{
    ASSERT_EQ(run->exitCode, 0) << run->err.toStdString() << run->out.toStdString();
    const QStringList found = linesInOrder(*run,
        {
            "FORM TF_Login_Confirmacao (modal): Login",
            "CONNECT[Data_Base]: NORVA_PROD -> ORA-01017",
            "DIALOG error \"Erro\": Senha e usuário não combinam ! -> OK",
            "CONNECT[Data_Base]: NORVA_PROD",
            "FORM TF_Login_Confirmacao closed: OK",
            "DIALOG print \"Imprimir\": Impressora padrão -> OK impressora \"HP\" 1 cópia(s)",
            "SQL: SELECT /*PRG #1753*/ N.NOTA_ENTRADA",
            "PRINT: relatório \"Recibo Materiais\" 1 página(s) 1 cópia(s) impressora \"HP\"",
            "PRINT: text QRDBText1 ",
            "PRINT: text QRLabel9 ",
            "PRINT: text QRLabel22 ",
            "PRINT: text QRDBText6 ",
            "PRINT: text QRDBText6 ",
            "PRINT: text QRSysData1 ",
        });
    ASSERT_EQ(found.size(), 14);
    EXPECT_EQ(found[3], QStringLiteral("CONNECT[Data_Base]: NORVA_PROD")) << "the right login is let in";
    EXPECT_TRUE(found[6].endsWith("[SEQUENCIAL_NOTA=Float 10231]")) << found[6].toStdString();
    EXPECT_TRUE(found[8].endsWith("\"48213\"")) << found[8].toStdString();
    EXPECT_TRUE(found[9].endsWith("\"318/2024; \"")) << found[9].toStdString();
    EXPECT_TRUE(found[10].endsWith("\"ESTOQUE01\"")) << found[10].toStdString();
    EXPECT_TRUE(found[11].endsWith("\"BOI GORDO PARA ABATE\"")) << found[11].toStdString();
    EXPECT_TRUE(found[12].endsWith("\"VACA GORDA PARA ABATE\"")) << found[12].toStdString();
    EXPECT_TRUE(found[13].endsWith("\"10/05/2024 09:05:00\"")) << found[13].toStdString();
    for (const char* segredo : { "troque-esta-senha", "senha-errada" })
        EXPECT_FALSE((run->out + run->err).contains(QLatin1String(segredo))) << segredo;
}

// The asset hand-out of an asset-control item, closed as a clerk closes it: on item 5 of invoice
// 7420 the brand is typed on the asset page, the location rows (two assets to cost object 230, then
// a row of quantity 0) are confirmed and the item saved; the save writes the assets' data and the
// item in one transaction, and only after its commit the close hands the three assets out by the
// location rows, in order and in a transaction of its own, the row of 0 taking the last one.
// The asset roads, in their own sandbox and in the README's first command: each file is run once
// for both roads and gives them the same statements.
class SandboxBens : public testing::TestWithParam<const char*> {
protected:
    static const HostRun& runOf(const char* file)
    {
        static std::map<std::string, HostRun> runs;
        auto it = runs.find(file);
        if (it == runs.end())
            it = runs.emplace(file,
                         fromTheSearch(runHost({ "--batch", "--scenario",
                             QStringLiteral(EXAMPLES_DIR "/") + QString::fromUtf8(file), PURCHASE_MODULE })))
                     .first;
        return it->second;
    }
    // The transcript from the list's search for invoice 7420 on, where the asset roads begin (none
    // when the search is missing); the first command walks its other roads before it.
    static HostRun fromTheSearch(HostRun run)
    {
        const qsizetype at = run.out.indexOf(QLatin1String("VALOR_PESQUISA=Float 7420]"));
        run.out = at < 0 ? QString() : run.out.mid(run.out.lastIndexOf(QLatin1Char('\n'), at) + 1);
        return run;
    }
    const HostRun& run() const { return runOf(GetParam()); }
};

INSTANTIATE_TEST_SUITE_P(Sandboxes, SandboxBens,
    testing::Values("bens-patrimonio.json", "notas-entrada.json"),
    [](const testing::TestParamInfo<const char*>& info) {
        return info.index == 0 ? std::string("OwnFile") : std::string("FirstCommand");
    });

TEST_P(SandboxBens, TheItemsCloseHandsItsAssetsOutByTheLocationRowsAfterTheSave)
{
    const HostRun& run = this->run();
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString() << run.out.toStdString();
    const QStringList found = linesInOrder(run,
        {
            "FORM TF_Nota_Entrada_Detalhe_Item_Novo (modal)",
            "SQL: SELECT M.ID_MARCA_BEM, M.DESCRICAO FROM NORVA_FIS.MARCA_BEM M",
            "DIALOG confirmation \"Confirmação\": A soma das quantidades informada na aba "
            "Patrimônio->Localização->Objeto Custo",
            "DIALOG confirmation \"Confirmação\": Dados alterados. Deseja gravar o registro? -> Yes",
            "START TRANSACTION",
            "SQL: UPDATE NORVA_FIS.BEM /*PRG #1757*/ SET DESCRICAO = :DESCRICAO",
            "SQL: UPDATE /*PRG #1753*/ NORVA_MAT.ITEM_ENTRADA SET",
            "COMMIT",
            "SQL: SELECT L.CODIGO_OBJETO_CUSTO, L.QUANTIDADE FROM NORVA_FIS.LOCALIZACAO_BEM L",
            "SQL: SELECT B.ID_BEM FROM NORVA_FIS.BEM B",
            "START TRANSACTION",
            "SQL: UPDATE NORVA_FIS.BEM SET CODIGO_OBJETO_CUSTO",
            "SQL: UPDATE NORVA_FIS.BEM SET CODIGO_OBJETO_CUSTO",
            "SQL: UPDATE NORVA_FIS.BEM SET CODIGO_OBJETO_CUSTO",
            "COMMIT",
            "FORM TF_Nota_Entrada_Detalhe_Item_Novo closed",
        });
    ASSERT_EQ(found.size(), 16);
    EXPECT_TRUE(found[1].endsWith("[CODIGO_MARCA_BEM=Float 12]")) << found[1].toStdString();
    EXPECT_TRUE(found[5].contains("ID_MARCA_BEM=Float 41"));
    EXPECT_TRUE(found[5].endsWith("SEQUENCIAL_ITEM_ENTRADA=Float 5, CODIGO_EMPRESA=Float 3]"))
        << found[5].toStdString();
    EXPECT_TRUE(found[6].contains("ID_MARCA_BEM=Float 41")) << found[6].toStdString();
    EXPECT_TRUE(found[6].endsWith("OLD_SEQUENCIAL_ITEM_ENTRADA=Float 5]")) << found[6].toStdString();
    EXPECT_TRUE(found[8].endsWith("[SEQUENCIAL_ITEM_ENTRADA=Float 5]")) << found[8].toStdString();
    const char* const entregas[] = { "[CODIGO_OBJETO_CUSTO=Float 230, ID_BEM=Float 7101]",
        "[CODIGO_OBJETO_CUSTO=Float 230, ID_BEM=Float 7102]",
        "[CODIGO_OBJETO_CUSTO=Float 210, ID_BEM=Float 7103]" };
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(found[11 + i].endsWith(QLatin1String(entregas[i]))) << found[11 + i].toStdString();
    // Nothing else is written between the save's commit and the hand-out.
    const QStringList out = lines(run.out);
    for (qsizetype i = out.indexOf(found[7]) + 1; i < out.indexOf(found[10]); ++i)
        EXPECT_FALSE(out[i].startsWith(QLatin1String("SQL: UPDATE"))
            || out[i].startsWith(QLatin1String("SQL: INSERT")))
            << out[i].toStdString();
}

// A return from repair: on item 6 of invoice 7421 (category 181) the clerk types the asset's code
// on the asset page; leaving it reads the asset by that code and copies its data into the item,
// which the save then writes with the asset's key, and the asset's own row takes the item's data.
TEST_P(SandboxBens, AReturnFromRepairCopiesTheAssetTypedIntoTheItem)
{
    const HostRun& run = this->run();
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString() << run.out.toStdString();
    const QStringList found = linesInOrder(run,
        {
            "SQL: SELECT /*PRG #1757*/ B.ID_BEM, B.DESCRICAO, B.COMPLEMENTO",
            "DIALOG confirmation \"Confirmação\": Dados alterados. Deseja gravar o registro? -> Yes",
            "START TRANSACTION",
            "SQL: UPDATE NORVA_FIS.BEM /*PRG #1757*/ SET DESCRICAO = :DESCRICAO",
            "SQL: UPDATE /*PRG #1753*/ NORVA_MAT.ITEM_ENTRADA SET",
            "COMMIT",
            "FORM TF_Nota_Entrada_Detalhe_Item_Novo closed",
        });
    ASSERT_EQ(found.size(), 7);
    EXPECT_TRUE(found[0].endsWith("[CODIGO_BEM=Float 8800]")) << found[0].toStdString();
    EXPECT_TRUE(found[3].contains("DESCRICAO=String 'COMPRESSOR DE AMÔNIA 2'")) << found[3].toStdString();
    EXPECT_TRUE(found[3].endsWith("SEQUENCIAL_ITEM_ENTRADA=Float 6, CODIGO_EMPRESA=Float 3]"))
        << found[3].toStdString();
    for (const char* copiado : { "ID_BEM=Float 7201", "CODIGO_BEM=Float 8800", "ID_CATEGORIA_BEM=Float 14",
             "ID_MARCA_BEM=Float 41", "CODIGO_OBJETO_CUSTO_BEM=String '230'",
             "VALOR_BASE_DEPRECIACAO_BEM=Float 96000", "VALOR_DEPRECIACAO_ACUMULADA=Float 38400" })
        EXPECT_TRUE(found[4].contains(QLatin1String(copiado))) << copiado;
    EXPECT_TRUE(found[4].endsWith("OLD_SEQUENCIAL_ITEM_ENTRADA=Float 6]")) << found[4].toStdString();
}

} // namespace
