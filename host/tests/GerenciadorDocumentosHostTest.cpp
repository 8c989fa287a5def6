#include <QFile>
#include <QTemporaryDir>

#include "host/tests/HostRun.h"

#include <gtest/gtest.h>

namespace {

using namespace host_teste;

// Load 901 of company 1, all three invoices ticked: "Documentos" previews the duplicates of the two
// of charge kind "CA", warns that the third's titles are settled, then previews the return voucher,
// the pending stubs and the pallet voucher's four copies; "Termo Compromisso" prints the template
// over the load.
TEST(GerenciadorDocumentosHost, TheLoadsDocumentsAndCommitmentTerm)
{
    QTemporaryDir pasta;
    QFile exemplo(QStringLiteral(EXAMPLES_DIR "/gerenciador-documentos.json"));
    ASSERT_TRUE(exemplo.open(QIODevice::ReadOnly));
    const QString texto
        = QString::fromUtf8(exemplo.readAll()).replace(QStringLiteral("19470"), QStringLiteral("19471"));
    const HostRun run = runHost({ "--batch", "--scenario",
        writeFile(pasta, "documentos.json", texto.toUtf8()), WORKBENCH_MODULE, "Ex_Gerenciador_eDoc=modal" });
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString() << run.out.toStdString();
    const QStringList found = linesInOrder(run,
        { "FORM TF_eDoc (modal)", "SQL: SELECT /*PRG #2105*/", "SQL: SELECT /*PRG #4611*/",
            "SQL: SELECT E.RAZAO_SOCIAL EMPRESA",
            "PREVIEW: text ppDBNUMERO_DUPLICATA 75.6 52.1 22.0 4.5 \"4653/1\"",
            "PREVIEW: text ppDBNUMERO_DUPLICATA 75.6 52.1 22.0 4.5 \"4654/1\"", "FORM TF_Preview closed",
            "DIALOG warning \"Aviso\": Os Títulos a Receber estão baixados!", "SQL: SELECT /*PRG #4616*/",
            "PREVIEW: text ppDBNOTA_ENTRADA", "FORM TF_Preview closed", "SQL: SELECT /*PRG #4617*/",
            "PREVIEW: text ppDBNOME_CLIENTE", "FORM TF_Preview closed", "SQL: SELECT /*PRG #4618*/",
            "PREVIEW: text DBVia", "PREVIEW: text DBVia", "PREVIEW: text DBVia", "PREVIEW: text DBVia",
            "FORM TF_Preview closed", "SQL: SELECT /*PRG #4619*/", "SQL: SELECT /*PRG #4620*/",
            "PRINT: relatório \"Termo Compromisso\"", "FORM TF_eDoc closed" });
    ASSERT_EQ(found.size(), 24) << run.out.toStdString();
    const QStringList vias { QStringLiteral("1º Via: Cliente"), QStringLiteral("2º Via: Cliente"),
        QStringLiteral("1º Via: Transportadora"), QStringLiteral("2º Via: Transportadora") };
    for (int i = 0; i < 4; ++i)
        EXPECT_TRUE(found[15 + i].endsWith(u'"' + vias[i] + u'"')) << found[15 + i].toStdString();
    // Only the two duplicates' invoices went into key 8; the slips' run never started.
    EXPECT_EQ(lines(run.out).filter(QStringLiteral("[CHAVE=Integer 8, DADOS=")).size(), 2);
    EXPECT_TRUE(lines(run.out).filter(QStringLiteral("Impressão de Boletos")).isEmpty());
}

} // namespace
