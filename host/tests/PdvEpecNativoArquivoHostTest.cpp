/*
 * Runs a native scenario once and compares the XML stored for two notes of the same batch. The
 * ordered steps prove that both updates happened, and the text bound in each one shows where its
 * XML came from.
 */
#include "host/tests/HostRun.h"

#include <gtest/gtest.h>

namespace {

using namespace host_teste;

// Two EPEC notes completed in one batch, both authorised: the component leaves no file for 5321,
// which stores its own NFe with the receipt's protocol as its nfeProc; 5322 stores the component's.
TEST(PdvEpecNativoArquivoHost, AnAuthorisedNoteWithoutTheComponentsFileStoresItsOwnProcessedXml)
{
    const HostRun run = runNativeScenario(QStringLiteral("pdv-epec-nativo-arquivo.json"));
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString() << run.out.toStdString();
    const QString chave = QStringLiteral("35240511222333000343550010000053214000053215");
    const QString guardado
        = QStringLiteral("SQL: UPDATE /*PRG #2186*/ NORVA_NFE.NOTA_FISCAL SET ARQUIVO_NFE");
    // Positions matter: found[4] and found[6] below are the two matches of the same update prefix,
    // for 5321 and then 5322. A step inserted before them shifts both indexes.
    const QStringList passos { "FORM TF_PDV_NFCe (modal)", "FISCAL NFe#1.EnviarNF key=" + chave + " → 103",
        "FISCAL NFe#1.ConsultarRecibo", "SQL: BEGIN /*PRG #2182*/", guardado, "SQL: BEGIN /*PRG #2182*/",
        guardado, "FITA green: NFe: 000005321 : Autorizado o uso da NF-e",
        "FITA green: NFe: 000005322 : Autorizado o uso da NF-e", "FORM TF_PDV_NFCe closed" };
    const QStringList found = linesInOrder(run, passos);
    // Stops the test here when a step is missing, because the fixed indexes below would otherwise
    // read past the end of the list.
    ASSERT_EQ(found.size(), passos.size()) << run.out.toStdString();

    const QString proprio = found[4];
    // The XML declaration before nfeProc tells the note's own document from the component's, which
    // starts directly at nfeProc.
    EXPECT_TRUE(
        proprio.contains(QStringLiteral("[ARQUIVO_NFE=CLOB '<?xml version=\"1.0\" encoding=\"UTF-8\"?>"
                                        "<nfeProc xmlns=\"http://www.portalfiscal.inf.br/nfe\" "
                                        "versao=\"4.00\"><NFe ")))
        << proprio.toStdString();
    EXPECT_TRUE(proprio.contains(QStringLiteral("<infNFe Id=\"NFe") + chave + u'"')) << proprio.toStdString();
    EXPECT_TRUE(proprio.contains(QStringLiteral("</NFe><protNFe versao=\"4.00\"><infProt>")))
        << proprio.toStdString();
    // The key in the protocol must equal the one in the infNFe Id, so the receipt's answer is
    // joined to the right note.
    EXPECT_TRUE(proprio.contains(QStringLiteral("<chNFe>") + chave + QStringLiteral("</chNFe>")));
    EXPECT_TRUE(proprio.contains(QStringLiteral("<cStat>100</cStat>")));
    EXPECT_TRUE(proprio.endsWith(QStringLiteral("</nfeProc>', ID_NOTA_FISCAL=Float 5321]")))
        << proprio.toStdString();
    // The component's own file for the other note.
    EXPECT_TRUE(found[6].contains(QStringLiteral("[ARQUIVO_NFE=CLOB '<nfeProc ")));
    EXPECT_TRUE(found[6].endsWith(QStringLiteral("ID_NOTA_FISCAL=Float 5322]")));
}

} // namespace
