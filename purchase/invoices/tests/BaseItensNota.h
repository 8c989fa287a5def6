/*
 * Gives every test a fresh environment in which database statements and dialogs are answered by
 * scripts. The constructor attaches the scripted connection under the name the queries use and
 * posts one invoice row, which a test can change through define before running the rules.
 * Afterwards the test reads what happened from the statements the server received and the dialogs
 * the host showed. A dialog that was expected but never appeared fails the test on destruction.
 */
#pragma once

// A scripted module database, a dialog host and an invoice header in memory: what the rules of the
// invoice's item list run on.

#include <initializer_list>

#include <QDateTime>
#include <QString>

#include "frame/U_NORVA.h"
#include "platform/db/Database.h"
#include "platform/db/Field.h"
#include "platform/db/MemoryDataset.h"
#include "platform/db/scripted/Server.h"
#include "platform/ui/ScriptedHost.h"

#include <gtest/gtest.h>

namespace itens_nota_teste {

using db::FieldType;
using db::scripted::Answer;
using db::scripted::Call;
using db::scripted::Row;

// Adds the fields (numbers, texts, dates) to a dataset that is closed.
inline void campos(db::MemoryDataset& d, std::initializer_list<const char*> numeros,
    std::initializer_list<const char*> textos = {}, std::initializer_list<const char*> datas = {})
{
    for (const char* n : numeros)
        d.AddField(QString::fromLatin1(n), FieldType::Float);
    for (const char* n : textos)
        d.AddField(QString::fromLatin1(n), FieldType::String, 60);
    for (const char* n : datas)
        d.AddField(QString::fromLatin1(n), FieldType::DateTime);
}

// The dataset has to be in insert or edit state, as the constructor's is between Append and Post.
inline void define(db::Dataset& d, const char* campo, const QVariant& valor)
{
    d.FieldByName(QString::fromLatin1(campo))->SetValue(valor);
}

class BaseItensNota : public ::testing::Test {
public:
    BaseItensNota()
        : connection(server)
        , database(QString::fromLatin1(kDataBase))
    {
        database.Attach(connection);
        host.onFailure = [](const QString& f) { ADD_FAILURE() << f.toStdString(); };
        campos(nota,
            { "SEQUENCIAL_NOTA_ENTRADA", "CODIGO_EMPRESA", "CODIGO_PAIS", "CODIGO_FORNECEDOR",
                "SEQUENCIAL_CATEGORIA_ENTRADA", "DESCONTOS", "TOTAL_PRODUTOS", "VALOR_SERVICO",
                "EXIGE_OS_MNT_APLICACAO_DIRETA", "IMPORTADA", "IMPORTACAO" },
            { "SITUACAO", "FORMA_CALCULO_DIFAL" }, { "DATA_ENTRADA" });
        // The fields must all be added by now, since campos works on a closed dataset.
        nota.CreateDataSet();
        nota.Append();
        define(nota, "SEQUENCIAL_NOTA_ENTRADA", 900.0);
        define(nota, "CODIGO_EMPRESA", 3.0);
        define(nota, "CODIGO_PAIS", 55.0);
        define(nota, "CODIGO_FORNECEDOR", 501.0);
        define(nota, "SEQUENCIAL_CATEGORIA_ENTRADA", 10.0);
        define(nota, "TOTAL_PRODUTOS", 1000.0);
        define(nota, "SITUACAO", QStringLiteral("A"));
        define(nota, "DATA_ENTRADA", QDateTime(QDate(2024, 5, 8), QTime(0, 0)));
        nota.Post();
    }

    // Checked here so that each derived test gets it without asking.
    ~BaseItensNota() override
    {
        EXPECT_TRUE(host.pending().isEmpty()) << host.pending().join(QLatin1Char('\n')).toStdString();
    }

    // The texts of the dialogs shown, in order.
    QStringList mensagens() const
    {
        QStringList textos;
        for (const ui::ScriptedHost::Shown& s : host.shown())
            textos << s.text;
        return textos;
    }

    // Counts the statements received that match the pattern; 0 proves that none was sent.
    int vezes(const QString& padrao) const { return int(server.statements(padrao).size()); }

    // The order of these members matters: connection is built from server, so server must be
    // declared first, and destruction then runs in reverse.
    db::scripted::Server server;
    db::scripted::Connection connection;
    db::Database database;
    ui::ScriptedHost host;
    db::MemoryDataset nota;
};

} // namespace itens_nota_teste
