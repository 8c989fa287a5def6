#include "host/tests/HostRun.h"

#include <gtest/gtest.h>

namespace {

using namespace host_teste;

// The transcript's lines from the first one starting with `de` up to the next one starting with
// `ate` (exclusive).
QStringList trecho(const HostRun& run, const QString& de, const QString& ate)
{
    const QStringList out = lines(run.out);
    QStringList r;
    bool dentro = false;
    for (const QString& l : out) {
        if (!dentro && l.startsWith(de))
            dentro = true;
        else if (dentro && l.startsWith(ate))
            break;
        if (dentro)
            r << l;
    }
    return r;
}

int conta(const QStringList& linhas, const QString& inicio)
{
    int n = 0;
    for (const QString& l : linhas)
        n += l.startsWith(inicio) ? 1 : 0;
    return n;
}

// Company 3's load 975 in process: invoice 881 has two titles without a slip. "Gerar Boleto" on it
// generates, stores and e-mails them and prints them merged; "Documentos" then asks about the
// pending slips three times: "Não" prints the stored slips only, "Sim" generates what is missing
// and prints all, "Cancela" prints none; the other documents follow each time.
TEST(GerenciadorNativoBoletosHost, PendingSlipsGeneratedThenTheDocumentsAnsweredEachWay)
{
    const HostRun run = runNativeScenario(QStringLiteral("gerenciador-nativo-boletos.json"));
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString() << run.out.toStdString();
    const QString pergunta = QStringLiteral("SQL: SELECT /*PRG #2693*/");
    const QStringList found = linesInOrder(run,
        { "SQL: SELECT /*PRG #2841*/", "FORM TF_eDoc_Nativo (modal)", "SQL: SELECT /*PRG #2105*/",
            "SQL: SELECT /*PRG #4615*/", "FISCAL Slip#1.GerarPDF",
            "SQL: INSERT INTO NORVA_FIN.TITULO_RECEBER_BOLETO", "SHELL print", pergunta,
            "FORM TF_eDoc_MensagemBoleto closed: No", "SHELL print", "SQL: SELECT /*PRG #4618*/", pergunta,
            "FORM TF_eDoc_MensagemBoleto closed: Yes", "SHELL print", "SQL: SELECT /*PRG #4618*/", pergunta,
            "FORM TF_eDoc_MensagemBoleto closed: Cancel", "SQL: SELECT /*PRG #4618*/",
            "FORM TF_eDoc_Nativo closed" });
    ASSERT_EQ(found.size(), 19) << run.out.toStdString();
    EXPECT_TRUE(found[0].contains(QLatin1String("QUANTIDADE_BOLETOS_PENDENTES"))) << found[0].toStdString();
    // The pending-slip question reads the slips' key of the documents.
    EXPECT_TRUE(found[7].contains(QLatin1String("C.CHAVE = 9"))) << found[7].toStdString();
    // "Não" generates nothing, "Cancela" does not run the slips at all.
    EXPECT_EQ(conta(trecho(run, QStringLiteral("FORM TF_eDoc_MensagemBoleto closed: No"), pergunta),
                  QStringLiteral("FISCAL Slip#1.GerarPDF")),
        0);
    const QStringList cancela = trecho(run, QStringLiteral("FORM TF_eDoc_MensagemBoleto closed: Cancel"),
        QStringLiteral("FORM TF_eDoc_Nativo closed"));
    EXPECT_EQ(conta(cancela, QStringLiteral("SQL: SELECT T.* FROM")), 0);
    EXPECT_EQ(conta(cancela, QStringLiteral("SHELL print")), 0);
}

} // namespace
