// The e-Doc button of the incoming-invoice list over the main sandbox, unattended: on the return
// invoice 3301, issued by company 3 itself, the in-process manager opens on its NF-e; the NF-e
// component's certificate expires 49 days after the scenario's day, which the database counts for
// the warning line before the form shows, and no box comes up. The certificate's password, stored
// with the company's NF-e parameters, is in no line of the transcript.

#include "host/tests/HostRun.h"

#include <gtest/gtest.h>

namespace {

using namespace host_teste;

TEST(NotasEntradaEdocHost, TheOwnNFeOpensTheInProcessManagerWithItsCertificatesDaysCounted)
{
    const HostRun run
        = runHost({ "--batch", "--scenario", EXAMPLES_DIR "/notas-entrada.json", PURCHASE_MODULE });
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString() << run.out.toStdString();
    // The first press finds no NF-e on the row; the one on 3301 reaches the manager.
    const QStringList found = linesInOrder(run,
        { "DIALOG information \"Informação\": Nenhum Documento Selecionado ou Documento Não Possui Uma NFe "
          "Correspondente!",
            "SQL: SELECT E.UF, NORVA.SO_NUMERO(E.CGC) CNPJ, P.CAMINHO_CERTIFICADO",
            "SQL: SELECT /*PRG #2101*/", "SQL: SELECT /*PRG #2691*/", "FORM TF_eDoc_Nativo (modal)",
            "FORM TF_eDoc_Nativo closed" });
    ASSERT_EQ(found.size(), 6);
    EXPECT_TRUE(found[1].endsWith(QStringLiteral("[P_CODIGO_EMPRESA=Float 3]"))) << found[1].toStdString();
    EXPECT_TRUE(found[2].endsWith(QStringLiteral("[ID_NOTA_FISCAL=Integer 5340]"))) << found[2].toStdString();
    EXPECT_TRUE(found[3].endsWith(QStringLiteral("[VENCIMENTO=String '28/06/2024']")))
        << found[3].toStdString();

    // Nothing asks the clerk between the manager's opening and its form.
    const qsizetype abertura = run.out.lastIndexOf(QStringLiteral("SQL: SELECT /*PRG #2101*/"));
    const qsizetype form = run.out.indexOf(QStringLiteral("FORM TF_eDoc_Nativo (modal)"), abertura);
    EXPECT_FALSE(run.out.mid(abertura, form - abertura).contains(QStringLiteral("DIALOG")))
        << run.out.mid(abertura, form - abertura).toStdString();
    EXPECT_FALSE(run.out.contains(QStringLiteral("f1l1al-c3rt-s3nh4")))
        << "the certificate password reached the transcript";
    EXPECT_FALSE(run.err.contains(QStringLiteral("f1l1al-c3rt-s3nh4")));
}

// Company 3 keeps the EPEC control on (every 15 minutes): its manager counts the note pending in
// EPEC as it shows and the alert's "Transmitir" opens the list of those notes. On the cattle
// settlement invoice 3390, whose order has ICMS collection guides, "Cancela" is refused.
TEST(NotasEntradaEdocHost, TheEpecAlertAndTheSettlementInvoicesGuides)
{
    const HostRun run
        = runHost({ "--batch", "--scenario", EXAMPLES_DIR "/notas-entrada.json", PURCHASE_MODULE });
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString() << run.out.toStdString();
    const QStringList found = linesInOrder(run,
        { "SQL: SELECT /*PRG #2111*/ COUNT(*) QTD FROM NORVA_NFE.NOTA_FISCAL NF",
            "FORM TF_eDoc_Nativo (modal)",
            "FORM TF_eDocContingenciaEPEC (modal): Documentos em Contingência EPEC não Autorizados",
            "FORM TF_eDocContingenciaEPEC closed", "FORM TF_eDoc_Nativo closed", "SQL: SELECT /*PRG #2101*/",
            "SQL: SELECT /*PRG #2190*/ COUNT(G.NUMERO_GUIA) QTD", "FORM TF_eDoc_Nativo (modal)",
            "DIALOG warning \"Aviso\": Atenção! Operação não permitida, Nota(s) de Entrada de Acerto "
            "selecionada(s) possui(em) Guia(s) de Recolhimento de ICMS vinculada(s). Deverá excluir todas as "
            "Guia Recolhimento ICMS Antes de prosseguir com o cancelamento.",
            "FORM TF_eDoc_Nativo closed" });
    ASSERT_EQ(found.size(), 10) << run.out.toStdString();
    EXPECT_TRUE(found[0].endsWith(QStringLiteral("[CODIGO_EMPRESA=Float 3]"))) << found[0].toStdString();
    EXPECT_TRUE(found[5].endsWith(QStringLiteral("[ID_NOTA_FISCAL=Integer 5345]"))) << found[5].toStdString();
    EXPECT_TRUE(found[6].endsWith(QStringLiteral("[ID_ORDEM_COMPRA_GADO=Float 88]")))
        << found[6].toStdString();
    // The refused cancellation asks the fiscal components nothing.
    EXPECT_FALSE(run.out.mid(run.out.indexOf(found[8])).contains(QStringLiteral("Cancelar")));
}

} // namespace
