#include "host/tests/HostRun.h"

#include <gtest/gtest.h>

namespace {

using namespace host_teste;

// Through the door, on company 3's CT-e tab: "Imprime" prints the two authorised CT-e by the CT-e
// component and names the one in typing; "Preview" exports both DACTEs, opens the merged "Dactes"
// and shows the one in typing in the conference DACTE.
TEST(GerenciadorNativoImpressaoHost, CTeArePrintedAndPreviewedThroughTheCTeComponent)
{
    const HostRun run = runNativeScenario(QStringLiteral("gerenciador-nativo-impressao.json"));
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString() << run.out.toStdString();
    const QStringList found = linesInOrder(run,
        { "FORM TF_eDoc_Nativo (modal)",
            "FISCAL CTe#1.ImprimirDACTE key=35240511222333000343570010000004050000000405",
            "FISCAL CTe#1.ImprimirDACTE key=35240511222333000343570010000004060000000406",
            "DIALOG warning \"Aviso\": Os Documentos 400 não serão impressos",
            "FISCAL CTe#1.ExportarDACTEParaPDF key=35240511222333000343570010000004050000000405",
            "FISCAL CTe#1.ExportarDACTEParaPDF key=35240511222333000343570010000004060000000406",
            "SHELL open", "FORM TF_Preview (modal)", "FORM TF_eDoc_Nativo closed" });
    ASSERT_EQ(found.size(), 9) << run.out.toStdString();
    EXPECT_TRUE(found[6].contains(QStringLiteral("/Dactes"))) << found[6].toStdString();
    EXPECT_FALSE(run.out.contains(QStringLiteral("\nHTTP ")));
    // The company's certificate and manager passwords show nowhere.
    for (const char* senha : { "c3rt-s3nh4", "m4n&ger;1" })
        EXPECT_FALSE(run.out.contains(QString::fromLatin1(senha))) << senha;
}

} // namespace
