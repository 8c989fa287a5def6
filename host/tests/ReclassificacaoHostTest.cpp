#include <QString>
#include <QStringList>

#include "host/tests/HostRun.h"

#include <gtest/gtest.h>

namespace {

using namespace host_teste;

// The sandbox of the README's first command closes invoice 6610, whose received products are
// composed of others: the save posts its reclassification notice to the fake webhook API (its
// address a row of the integration catalogue) inside the invoice's transaction, and the call's log
// row is written in one transaction of the module's own connection. No credential reaches the
// transcript.
TEST(ReclassificacaoHost, InvoiceSandboxPostsTheReclassificationWhenTheInvoiceCloses)
{
    const HostRun run
        = runHost({ "--batch", "--scenario", EXAMPLES_DIR "/notas-entrada.json", PURCHASE_MODULE });
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString() << run.out.toStdString();
    const QStringList found = linesInOrder(run,
        {
            "HTTP WEBHOOK: POST /webhooks/reclassificacao",
            "HTTP WEBHOOK: -> 200",
            "START TRANSACTION[Conexao]",
            "SQL[Conexao]: INSERT INTO NORVA_MAT.INTEGRACAO_LOG",
            "COMMIT[Conexao]",
            "COMMIT",
        });
    ASSERT_EQ(found.size(), 6);
    // The post follows the invoice's update to closed, in the same transaction.
    const QStringList out = lines(run.out);
    qsizetype grava = out.indexOf(found[0]);
    while (grava > 0
        && !out[grava].startsWith(QLatin1String("SQL: UPDATE /*PRG #1753*/ NORVA_MAT.NOTA_ENTRADA SET")))
        --grava;
    EXPECT_TRUE(out[grava].contains("SITUACAO=String 'F'")) << out[grava].toStdString();
    EXPECT_TRUE(out[grava].contains("OLD_SEQUENCIAL_NOTA_ENTRADA=Float 10290")) << out[grava].toStdString();
    for (qsizetype i = grava; i < out.indexOf(found[0]); ++i)
        EXPECT_NE(out[i], QStringLiteral("COMMIT")) << "the invoice was committed before its notice";
    EXPECT_TRUE(found[0].contains("Authorization: Basic ***")) << found[0].toStdString();
    EXPECT_TRUE(
        found[0].contains(R"({"documento":"Reclassificacao","operacao":"insert","id_integracao":10290,)"
                          R"("dados":{"codigo_empresa":3,"data":"2024-05-09 00:00:00","documento":"NE10290",)"
                          R"("itens":[{"codigo_produto_origem":"2210")"))
        << found[0].toStdString();
    EXPECT_TRUE(found[3].contains("identificador=String 'INCLUSÃO', chave=String '10290', "
                                  "situacao=String 'Integração Concluida'"))
        << found[3].toStdString();
    for (const char* segredo : { "w3bh00k-s3nh4", "troque-esta-senha", "papel-do-sandbox" })
        EXPECT_FALSE((run.out + run.err).contains(QLatin1String(segredo))) << segredo;
}

} // namespace
