// What the working row's update object writes: the columns of each statement with their
// conversions, the old key, and a long observation kept whole.

#include <QDateTime>

#include "frame/U_NORVA.h"
#include "payables/titles/U_Titulo_Pagar.h"
#include "platform/db/Database.h"
#include "platform/db/Field.h"
#include "platform/db/scripted/Server.h"
#include "testing/payables/ServidorTituloPagar.h"
#include "testing/payables/TituloPagar.h"

#include <gtest/gtest.h>

namespace {

using db::FieldType;
using db::scripted::Answer;
using db::scripted::Call;

// Checks the statements that save a payable title from two sides. One test reads the insert,
// update and delete texts straight from the list form's UpdateSQL1, without opening a query. The
// other opens title 4711 through Q_TituloPagar, edits and then deletes it, and looks in the
// server's log for the values that were bound. Together they show where conversion happens: values
// are bound as the row holds them, and TRUNC and NVL in the statement text do the rest.
class GravacaoTituloPagar : public ::testing::Test {
protected:
    db::scripted::Server server;
    db::scripted::Connection connection { server };
    db::Database database { QString::fromLatin1(kDataBase) };
    // 303 characters with a distinct ending, so a cut at any point makes the comparison fail.
    const QString observacao = QString(300, QLatin1Char('x')) + QStringLiteral("fim");

    titulos_teste::ServidorTituloPagar mundo;

    void SetUp() override
    {
        database.Attach(connection);
        server.addResult(QStringLiteral("^SELECT USER FROM DUAL$"), { { "USER", FieldType::String, 30 } },
            { { QStringLiteral("ESTOQUE01") } });
        server.addResult(QStringLiteral("^SELECT SYSDATE FROM DUAL$"), { { "SYSDATE", FieldType::DateTime } },
            { { QDateTime(QDate(2024, 5, 10), QTime(15, 45)) } });
        server.addResult(QStringLiteral("FROM NORVA_RH\\.FUNCIONARIO"),
            { { "VISUALIZAR_TITULO_PAGAR", FieldType::Float } }, { { 1.0 } });
        // MULTA and NUMERO_TITULO_BANCO start with values so that clearing them is a real change,
        // and CODIGO_CLIENTE is filled so that its absence from the update means something.
        server.addResult(QStringLiteral("^SELECT /\\*PRG #4043\\*/ T\\.\\*"),
            titulos_teste::colunasTituloPagar(),
            { titulos_teste::linhaTituloPagar(
                { { "SEQUENCIAL_TITULO_PAGAR", 4711.0 }, { "VALOR", 100.0 }, { "MULTA", 2.5 },
                    { "CODIGO_CLIENTE", 88.0 }, { "NUMERO_TITULO_BANCO", QStringLiteral("B-1") },
                    { "OBSERVACAO", observacao }, { "CODIGO_EMPRESA", 3.0 }, { "CODIGO_EMPRESA_LOCAL", 3.0 },
                    { "CODIGO_ESPECIE", QStringLiteral("DUP") },
                    { "RAZAO_SOCIAL_FORNECEDOR", QStringLiteral("FRIGO") } }) });
        server.addResult(QStringLiteral("^SELECT APROVACAO_PAGAMENTO FROM NORVA\\.CONFIG_NORVA$"),
            { { "APROVACAO_PAGAMENTO", FieldType::Float } }, { { 0.0 } });
        server.addAffected(QStringLiteral("^(UPDATE|DELETE|INSERT) /\\*PRG #4043\\*/"), 1);
        mundo.instala(server);
    }

    // The key has to be bound before the query is opened.
    void abre(TF_Titulo_Pagar& lista)
    {
        db::Query& q = lista.Q_TituloPagar;
        q.ParamByName(QStringLiteral("CHAVE"))->SetAsFloat(4711);
        q.Open();
    }

    // Searches from the end, so it finds the newest match when several were sent. Throws when
    // there is none, since a reference must refer to an entry.
    const db::scripted::LogEntry& ultimo(const char* inicio)
    {
        for (auto it = server.log().rbegin(); it != server.log().rend(); ++it)
            if (it->text.startsWith(QLatin1String(inicio)))
                return *it;
        throw std::runtime_error(std::string("nothing sent starting ") + inicio);
    }

    // Gives a marker text for a name that was not bound, so a missing parameter cannot pass for a
    // null one.
    static QVariant param(const db::scripted::LogEntry& e, const char* nome)
    {
        for (const auto& p : e.params)
            if (p.name == QLatin1String(nome))
                return p.value;
        return QVariant(QStringLiteral("<none>"));
    }
};

TEST_F(GravacaoTituloPagar, StatementsWriteTheirColumnsWithTheTablesConversions)
{
    TF_Titulo_Pagar lista(nullptr);
    // simplified() turns line breaks and runs of spaces into single spaces, so the layout of the
    // SQL does not affect the matches.
    const QString insert = lista.UpdateSQL1.InsertSQL().Text().simplified();
    const QString modify = lista.UpdateSQL1.ModifySQL().Text().simplified();
    struct Caso {
        const char* escrito;
        bool naInclusao;
        bool naAlteracao;
    };
    // Each row holds a fragment and whether the insert and the update must contain it. The closing
    // bracket matters: TRUNC(:DATA_VENCIMENTO) does not match inside
    // TRUNC(:DATA_VENCIMENTO_ORIGINAL). The last four fragments must appear in neither statement.
    const Caso casos[] = {
        { "TRUNC(:DATA_EMISSAO)", true, true },
        { "TRUNC(:DATA_VENCIMENTO_ORIGINAL)", true, true },
        { "TRUNC(:DATA_VENCIMENTO)", true, true },
        { "TRUNC(:DATA_DESCONTO)", true, true },
        { "NVL(:MULTA, 0)", true, true },
        { "NVL(:MORA_DIARIA, 0)", true, true },
        { "NVL(:ABATIMENTO, 0)", true, true },
        { "NVL(:DESPESAS, 0)", true, true },
        { "NVL(:DESCONTO_DIARIO, 0)", true, true },
        { "NVL(:JUROS_MULTA, 0)", true, true },
        { "NVL(:JUROS_MORA, 0)", true, true },
        { "NVL(:VALOR_JUROS, 0)", true, true },
        { "NVL(:VALOR_DOCUMENTO, 0)", true, false },
        { "NVL(:VALOR_FECHAMENTO_CAMBIO, 0)", false, true },
        { "NVL(:NUMERO_TITULO_BANCO, '.')", true, true },
        { ":CODIGO_USUARIO", true, false },
        { ":SEQUENCIAL_NOTA_ENTRADA", true, false },
        { ":ID_ADIANTAMENTO_FORNECEDOR", true, false },
        { ":SEQUENCIAL_ROMANEIO", true, false },
        { ":OBSERVACAO,", true, true },
        { ":CODIGO_CLIENTE", false, false },
        { ":DATA_BAIXA", false, false },
        { ":VALOR_PAGO", false, false },
        { ":SITUACAO_APROVACAO", false, false },
    };
    for (const Caso& c : casos) {
        // Comparing with the flag also tests absence: NVL(:VALOR_DOCUMENTO, 0) has to be in the
        // insert and must not be in the update.
        EXPECT_EQ(insert.contains(QLatin1String(c.escrito)), c.naInclusao) << c.escrito;
        EXPECT_EQ(modify.contains(QLatin1String(c.escrito)), c.naAlteracao) << c.escrito;
    }
    EXPECT_TRUE(insert.startsWith(QLatin1String("INSERT /*PRG #4043*/ INTO NORVA_FIN.TITULO_PAGAR")));
    // Matching the end proves that no further condition follows the old key.
    EXPECT_TRUE(
        modify.endsWith(QLatin1String("WHERE SEQUENCIAL_TITULO_PAGAR = :OLD_SEQUENCIAL_TITULO_PAGAR")));
    EXPECT_EQ(lista.UpdateSQL1.DeleteSQL().Text().simplified(),
        "DELETE /*PRG #4043*/ FROM NORVA_FIN.TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR = "
        ":OLD_SEQUENCIAL_TITULO_PAGAR");
}

TEST_F(GravacaoTituloPagar, ASaveBindsTheRowAndTheOldKeyAndKeepsALongObservationWhole)
{
    TF_Titulo_Pagar lista(nullptr);
    abre(lista);
    db::Query& q = lista.Q_TituloPagar;
    ASSERT_EQ(q.FieldByName(QStringLiteral("OBSERVACAO"))->AsString(), observacao);
    q.Edit();
    // A time of 17:30 is set on purpose; it must still be there in the bound value, because
    // dropping it is left to TRUNC in the statement.
    q.FieldByName(QStringLiteral("DATA_VENCIMENTO"))
        ->SetAsDateTime(QDateTime(QDate(2024, 6, 1), QTime(17, 30)));
    // Cleared fields are bound as null, and NVL in the statement turns them into 0 and '.'.
    q.FieldByName(QStringLiteral("MULTA"))->Clear();
    q.FieldByName(QStringLiteral("NUMERO_TITULO_BANCO"))->Clear();
    q.Post();
    q.ApplyUpdates();
    // Read before the delete below adds its own entries to the log.
    const db::scripted::LogEntry& update = ultimo("UPDATE /*PRG #4043*/");
    EXPECT_EQ(param(update, "OLD_SEQUENCIAL_TITULO_PAGAR"), 4711.0);
    EXPECT_EQ(param(update, "OBSERVACAO"), observacao);
    EXPECT_TRUE(param(update, "MULTA").isNull());
    EXPECT_TRUE(param(update, "NUMERO_TITULO_BANCO").isNull());
    EXPECT_EQ(param(update, "DATA_VENCIMENTO"), QDateTime(QDate(2024, 6, 1), QTime(17, 30)));
    // The marker shows that the update has no such parameter, although the row holds 88.
    EXPECT_EQ(param(update, "CODIGO_CLIENTE"), "<none>");
    // Closes the round of the edit before the deletion starts the next one.
    q.CommitUpdates();

    q.Delete();
    q.ApplyUpdates();
    const db::scripted::LogEntry& apagado = ultimo("DELETE /*PRG #4043*/");
    // The old key is the one value a delete binds.
    EXPECT_EQ(apagado.params.size(), 1u);
    EXPECT_EQ(param(apagado, "OLD_SEQUENCIAL_TITULO_PAGAR"), 4711.0);
}

} // namespace
