#include "host/tests/HostRun.h"

#include <gtest/gtest.h>

namespace {

using namespace host_teste;

class NotasEntradaBoletosNativo : public MainSandboxRun { };

// "Envia" on company 3's own NF-e 5301, whose title 53011 is collected through the slip web API:
// after the authorisation the note's title is included at the API, the API is given its time to
// render, the slip's PDF is fetched and stored, and the stored slip is printed; the slip lists are
// emptied at the end.
TEST_F(NotasEntradaBoletosNativo, TheSentNotesTitleGoesThroughTheSlipApiAndIsPrinted)
{
    ASSERT_EQ(run->exitCode, 0) << run->err.toStdString() << run->out.toStdString();
    const QStringList found = linesInOrder(*run,
        { "SQL: BEGIN /*PRG #2182*/", "SQL: SELECT /*PRG #4615*/", "SQL: SELECT /*PRG #3072*/",
            "SQL: INSERT INTO NORVA.CLAUSULA_IN", "SQL: SELECT /*PRG #2690*/",
            "HTTP BOLETO_API: POST /api/v1/boletos/lote",
            "SQL: UPDATE NORVA_FIN.TITULO_RECEBER SET ID_INTEGRACAO", "WAIT 3500 ms",
            "SQL: SELECT /*PRG #3073*/", "HTTP BOLETO_API: GET /api/v1/boletos?IdIntegracao=pb-53011",
            "HTTP BOLETO_PDF: GET /api/v1/boletos/impressao/lote/PR5301",
            "SQL: INSERT INTO NORVA_FIN.TITULO_RECEBER_BOLETO",
            "SQL: SELECT BOLETO_IMPRESSO, NOME_ARQUIVO FROM NORVA_FIN.TITULO_RECEBER_BOLETO", "SHELL print",
            "SQL: DELETE NORVA.CLAUSULA_IN WHERE CHAVE = :Chave [Chave=Integer 9]",
            "SQL: DELETE NORVA.CLAUSULA_IN WHERE CHAVE = :Chave [Chave=Integer 13]",
            "FORM TF_eDoc_Nativo closed" });
    ASSERT_EQ(found.size(), 17) << run->out.toStdString();
    EXPECT_TRUE(found[0].contains(QStringLiteral("ID_NOTA_FISCAL=Float 5301"))) << found[0].toStdString();
    EXPECT_TRUE(found[2].endsWith(QStringLiteral("[ID_NOTA_FISCAL=Float 5301]"))) << found[2].toStdString();
    EXPECT_TRUE(found[3].endsWith(QStringLiteral("[CHAVE=Integer 10, DADOS=Float 53011]")))
        << found[3].toStdString();
    EXPECT_TRUE(found[4].contains(QStringLiteral("/*CRITERIO-00(I)*/"))) << "the note's own titles";
    EXPECT_TRUE(found[5].contains(QStringLiteral("\"TituloNossoNumero\":\"000053011\"")))
        << found[5].toStdString();
    EXPECT_TRUE(found[13].contains(QStringLiteral("PDF"))) << found[13].toStdString();
    // Only the first note's send reaches the API.
    EXPECT_EQ(lines(run->out).filter(QStringLiteral("HTTP BOLETO_API: POST /api/v1/boletos/lote")).size(), 1);
}

} // namespace
