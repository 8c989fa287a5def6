// The sales module's list over the sandbox of outgoing invoices, unattended: the situations ticked,
// the search, an invoice opened in the detail form and saved in one transaction, every row
// selected, the XML and DANFE archives written beside the scenario, "e&Doc" and the history.

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include "host/tests/HostRun.h"

#include <gtest/gtest.h>

namespace {

using namespace host_teste;

TEST(NotasSaidaHost, TheBatchRunWalksTheListsRoads)
{
    // The scenario runs from a copy, so that its export folder is the test's own.
    QTemporaryDir dir;
    const QString cenario = dir.filePath(QStringLiteral("notas-saida.json"));
    ASSERT_TRUE(QFile::copy(QStringLiteral(EXAMPLES_DIR "/notas-saida.json"), cenario));
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("notas-saida-exportacao")));
    const HostRun run = runHost({ "--batch", "--scenario", cenario, SALES_MODULE });
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString() << run.out.toStdString();
    const QStringList found = linesInOrder(run,
        { "called DBSync", "SQL: BEGIN NORVA_NFE.DESCRICAO_SITUACAO_TELAS",
            "FORM TF_NotasFiscais (modal): Notas Fiscais", "SQL: SELECT trunc( (:data1 - :data2) ) as dias",
            "SQL: SELECT /*PRG #6751*/ W.*", "FORM TF_NotasFiscaisDetalhe (modal): Detalhes Nota Fiscal",
            "START TRANSACTION", "SQL: UPDATE /*PRG #6751*/ NORVA_MAT.NOTA_SAIDA NS SET NS.OBSERVACOES_CORPO",
            "SQL: UPDATE /*PRG #6751*/ NORVA_MAT.Nota_Saida SET",
            "SQL: UPDATE /*PRG #6753*/ NORVA_MAT.Nota_Saida_Desconto", "COMMIT",
            "DIALOG folder \"Selecione a pasta\"",
            "DIALOG information \"Informação\": XML(s) exportado(s) com sucesso!",
            "FISCAL NFe#2.ExportarDanfe", "FISCAL NFCe#2.ExportarDanfce", "FISCAL CTe#2.ExportarDACTEParaPDF",
            "DIALOG information \"Informação\": Danfe(s) exportado(s) com sucesso!",
            "FORM TF_eDoc_Nativo (modal)",
            "FORM TF_HistoricoAlteracaoNFSaida (modal): Histórico de alterações Efetuadas...",
            "called Ex_F_NotasFiscais(modal)", "called LibExit" });
    ASSERT_EQ(found.size(), 21);
    // The detail form's save is the run's one transaction.
    EXPECT_EQ(
        lines(run.out).filter(QRegularExpression(QStringLiteral("^(START TRANSACTION|COMMIT|ROLLBACK)"))),
        (QStringList { "START TRANSACTION", "COMMIT" }));
    // Only the two archives reach the folder; the extracts went into a folder of their own.
    EXPECT_EQ(QDir(dir.filePath(QStringLiteral("notas-saida-exportacao"))).entryList(QDir::Files),
        (QStringList { "ArquivosCompactados - Danfe.zip", "ArquivosCompactados - XML.zip" }));
    for (const QString& line : lines(run.out))
        if (line.startsWith(QLatin1String("FISCAL")) && line.contains(QLatin1String("outputFile="))) {
            const QString arquivo = line.section(QStringLiteral("outputFile="), 1).section(u' ', 0, 0);
            EXPECT_FALSE(QFile::exists(arquivo)) << arquivo.toStdString();
        }
    // The components' password stays out of the transcript.
    EXPECT_FALSE(run.out.contains(QLatin1String("troque-esta-senha")));
}

} // namespace
