// The bar-code types' rules over a scripted server: the other default type found by bank and type
// bound, the next field order, the field names a layout may use (bound as typed, the modality's key,
// title and amount refused), and the copy and the deletion of a type, each in one transaction.

#include "payables/banks/TiposCodBar.h"

#include "platform/db/Database.h"
#include "platform/db/scripted/Server.h"

#include <gtest/gtest.h>

namespace {

using db::FieldType;
using db::scripted::Answer;
using db::scripted::Call;
using db::scripted::LogEntry;

// The connection is built on the server, so the server is declared first and destroyed after it.
// GoogleTest makes a new fixture for each test, so no rule or log entry carries over.
class TiposCodBar : public ::testing::Test {
protected:
    db::scripted::Server server;
    db::scripted::Connection connection { server };
    db::Database database { QStringLiteral("Data_Base") };

    void SetUp() override { database.Attach(connection); }

    QVariant param(const LogEntry& e, const char* nome) const
    {
        for (const auto& p : e.params)
            if (p.name.compare(QLatin1String(nome), Qt::CaseInsensitive) == 0)
                return p.value;
        return {};
    }
    std::vector<LogEntry::Kind> transacoes() const
    {
        std::vector<LogEntry::Kind> r;
        for (const auto& e : server.log())
            if (e.kind != LogEntry::Kind::Statement)
                r.push_back(e.kind);
        return r;
    }
    // Gives the first logged statement that contains the fragment, case included; a later one with
    // the same fragment is not reached.
    const LogEntry* enviado(const char* trecho) const
    {
        for (const auto& e : server.log())
            if (e.kind == LogEntry::Kind::Statement && e.text.contains(QLatin1String(trecho)))
                return &e;
        return nullptr;
    }
};

TEST_F(TiposCodBar, AnotherDefaultTypeIsLookedForByTheBankAndTheTypeBound)
{
    // Bank 237's default is type 10.
    server.addHandler(QStringLiteral("CODIGO_BARRA_PADRAO = 1"), [](Call& c) {
        // Answers from the bound values: 237 with type 11 gets a row, 237 with type 10 gets none
        // because the default is that type itself, and 341 gets none because of the bank.
        const bool outro = c.value(QStringLiteral("codigo_banco")).toDouble() == 237
            && c.value(QStringLiteral("id_tipo_codbar")).toDouble() != 10;
        return Answer::result({ { "1", FieldType::Float } },
            outro ? std::vector<std::vector<QVariant>> { { 1.0 } } : std::vector<std::vector<QVariant>> {});
    });
    EXPECT_TRUE(banco::ExisteOutroTipoCodBarPadrao(database, 237, 11));
    EXPECT_FALSE(banco::ExisteOutroTipoCodBarPadrao(database, 237, 10));
    EXPECT_FALSE(banco::ExisteOutroTipoCodBarPadrao(database, 341, 11));
}

TEST_F(TiposCodBar, ANewBarCodeFieldFollowsTheHighestOrderOfItsTypeAndTheFirstIsOne)
{
    // The pattern is a regular expression, hence the escaped brackets and dots. The scripted 4 is
    // the value after the statement's own + 1, so the method must return 4 and not 5.
    const int regra = server.addResult(
        QStringLiteral(
            "NVL\\(MAX\\(ORDEM\\), 0\\) \\+ 1 ORDEM FROM Norva_Fin\\.Config_Boleto WHERE ID_TIPO_CODBAR = "
            ":id_tipo_codbar AND TIPO = 0"),
        { { "ORDEM", FieldType::Float } }, { { 4.0 } }, 1);
    EXPECT_EQ(banco::proximaOrdem(database, 12), 4.0);
    EXPECT_EQ(param(*enviado("Config_Boleto"), "id_tipo_codbar").toDouble(), 12.0);
    EXPECT_EQ(server.timesMatched(regra), 1);
    // No row at all is a case apart from the NVL in the statement and must still give 1.
    server.addResult(QStringLiteral("FROM Norva_Fin\\.Config_Boleto"), { { "ORDEM", FieldType::Float } }, {});
    EXPECT_EQ(banco::proximaOrdem(database, 13), 1.0);
}

TEST_F(TiposCodBar, AFieldNamesAModalityColumnAsTypedButNotItsKeyTitleOrAmount)
{
    // The key, title and amount columns are listed as existing, so their refusal below cannot come
    // from the dictionary query.
    const QStringList colunas = { "CODIGO_BARRA_BOLETO", "VALOR_DOCUMENTO", "ID_TITULO_PAGAR_MODALIDADE",
        "SEQUENCIAL_TITULO_PAGAR", "VALOR" };
    server.addHandler(QStringLiteral("FROM ALL_TAB_COLUMNS"), [&](Call& c) {
        // The comparison keeps case: codigo_barra_boleto would be found only if the name had been
        // turned into capitals before it was bound.
        const bool existe = colunas.contains(c.value(QStringLiteral("nome_campo")).toString());
        return Answer::result({ { "1", FieldType::Float } },
            existe ? std::vector<std::vector<QVariant>> { { 1.0 } } : std::vector<std::vector<QVariant>> {});
    });
    // VALOR_DOCUMENTO beside VALOR shows that the refusal goes by the whole name, not by a prefix.
    const std::pair<const char*, bool> casos[]
        = { { "CODIGO_BARRA_BOLETO", true }, { "VALOR_DOCUMENTO", true }, { "codigo_barra_boleto", false },
              { "CAMPO_QUALQUER", false }, { "X' OR '1'='1", false }, { "ID_TITULO_PAGAR_MODALIDADE", false },
              { "SEQUENCIAL_TITULO_PAGAR", false }, { "VALOR", false } };
    for (const auto& [nome, valido] : casos)
        EXPECT_EQ(banco::campoValido(database, QString::fromLatin1(nome)), valido) << nome;
    for (const auto& e : server.log())
        EXPECT_FALSE(e.text.contains(QLatin1String("OR '1'"))) << e.text.toStdString();
}

TEST_F(TiposCodBar, ACopyIsOneBlockInOneTransactionAndAFailureLeavesNothing)
{
    server.addAffected(QStringLiteral("^DECLARE"), 1, 1);
    EXPECT_EQ(banco::copiaTipo(database, 10, 341), std::nullopt);
    const LogEntry* bloco = enviado("SQ_TIPO_CODBAR");
    ASSERT_NE(bloco, nullptr);
    EXPECT_EQ(param(*bloco, "id_tipo_codbar_origem").toDouble(), 10.0);
    EXPECT_EQ(param(*bloco, "Codigo_Banco_Destino").toDouble(), 341.0);
    // Naming the default flag in the block would let a copy carry it over to the new type.
    EXPECT_FALSE(bloco->text.contains(QLatin1String("CODIGO_BARRA_PADRAO")));
    EXPECT_EQ(transacoes(),
        (std::vector<LogEntry::Kind> { LogEntry::Kind::StartTransaction, LogEntry::Kind::Commit }));

    server.addError(QStringLiteral("^DECLARE"), QStringLiteral("ORA-00001: restrição exclusiva violada"));
    const auto erro = banco::copiaTipo(database, 10, 341);
    ASSERT_TRUE(erro.has_value());
    EXPECT_TRUE(erro->contains(QLatin1String("ORA-00001"))) << erro->toStdString();
    // The log still holds the start and commit of the first copy, so the last entry is the one
    // that tells how the failed copy ended.
    EXPECT_EQ(transacoes().back(), LogEntry::Kind::Rollback);
}

TEST_F(TiposCodBar, ATypeAndItsFieldsAreDeletedTogether)
{
    server.addAffected(QStringLiteral("^DELETE FROM NORVA_FIN\\.(CONFIG_BOLETO|TIPO_CODBAR)"), 1);
    banco::excluiTipo(database, 12);
    std::vector<QString> ordem;
    // The third word of "DELETE FROM table" is the table name, and a transaction entry shows as
    // its enum number. One list of both proves that the fields go before the type and that both
    // lie between start and commit.
    for (const auto& e : server.log())
        ordem.push_back(e.kind == LogEntry::Kind::Statement ? e.text.section(QLatin1Char(' '), 2, 2)
                                                            : QString::number(int(e.kind)));
    EXPECT_EQ(ordem,
        (std::vector<QString> { QString::number(int(LogEntry::Kind::StartTransaction)),
            QStringLiteral("NORVA_FIN.CONFIG_BOLETO"), QStringLiteral("NORVA_FIN.TIPO_CODBAR"),
            QString::number(int(LogEntry::Kind::Commit)) }));
}

} // namespace
