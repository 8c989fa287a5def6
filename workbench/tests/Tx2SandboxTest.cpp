// The manager's sandbox scenario carries the rows the NF-e TX2 reads, so that a send over the
// sandbox builds the text of its notes.

#include "edoc/server/Tx2NFe.h"
#include "frame/U_NORVA.h"
#include "host/Sandbox.h"
#include "host/Scenario.h"
#include "platform/db/Database.h"
#include "platform/db/scripted/Server.h"
#include "platform/ui/Clock.h"
#include "testing/Printers.h"

#include <gtest/gtest.h>

namespace {

// Runs the real text generator over the sandbox's scripted database for two notes, one outgoing
// and one incoming by their tpNF_B11 values, and checks the key, the order of chosen lines and the
// single write of the text.
TEST(SandboxTx2, TheManagerScenarioBuildsTheTextOfItsNotes)
{
    host::Scenario cenario = host::loadScenario(QStringLiteral(EXAMPLES_DIR "/gerenciador-nfe.json"));
    // The clock is held at the scenario's own time, so the result does not depend on the day the
    // test runs. The scenario must therefore carry a clock.
    ui::FixedClock relogio(*cenario.clock);
    db::scripted::Server server;
    host::fillServer(server, cenario);
    // Declared after the server and before the database, so destruction runs the other way and
    // neither is left pointing at something gone.
    db::scripted::Connection connection { server };
    db::Database database { QString::fromLatin1(kDataBase) };
    database.Attach(connection);

    struct Caso {
        int id;
        const char* chave;
        QStringList linhas; // in this order among the text's lines
    };
    const Caso casos[] = {
        { 5101, "35240511222333000181550010000044711000044712",
            { "INCLUIR", "tpNF_B11=1", "CNPJ_E02=44555666000172",
                "xNome_E04=NF-E EMITIDA EM AMBIENTE DE HOMOLOGACAO - SEM VALOR FISCAL", "idDest_B11a=1",
                "INCLUIRCOBRANCA", "nDup_Y08=001", "INCLUIRITEM", "cEAN_I03=SEM GTIN", "SALVARITEM",
                "INCLUIRPARTE=YA", "TPAG_YA02=01", "SALVAR" } },
        { 5102, "35240511222333000181550010000044721000044727",
            { "INCLUIR", "tpNF_B11=0", "CPF_E03=12345678901", "INCLUIRITEM", "uCom_I09=CB", "SALVARITEM",
                "INCLUIRPARTE=YA", "TPAG_YA02=99", "SALVAR" } },
    };
    for (const Caso& c : casos) {
        // Clears the statements of the previous note; otherwise the count of one at the end would
        // be two for the second.
        server.clearLog();
        TNFe nfe;
        nfe.id_nota = c.id;
        tx2::GeradorTX2NFe(tx2::AmbienteTX2NFe {}).gerarTX2NFe(nfe);
        EXPECT_EQ(nfe.chave_acesso, QString::fromLatin1(c.chave));
        qsizetype de = 0;
        for (const QString& linha : c.linhas) {
            const qsizetype em = nfe.NFe.indexOf(linha, de);
            EXPECT_GE(em, 0) << c.id << ": " << linha.toStdString() << "\n"
                             << nfe.NFe.join(u'\n').toStdString();
            // The next search starts where this line was found, which is what checks the order.
            // When a line is missing the position stays put, so one absence does not disturb the
            // search for the rest.
            de = em < 0 ? de : em;
        }
        EXPECT_FALSE(nfe.NFe.join(u'\n').contains(QStringLiteral("AUX_"))) << c.id;
        EXPECT_EQ(server.statements(QStringLiteral("SET ARQUIVO_TX2")).size(), 1u) << c.id;
    }
}

} // namespace
