/*
 * Builds a scripted database and user interface around one title, and gives a test helpers to open
 * that title in its form, read a preview and close the form again. SetUp fills the world, adds the
 * fixture's rule, calls regras() and installs the world's rules last. A test then calls altera()
 * with a play, which runs while the form is open. Exceptions reaching the handler collect in
 * erros, and TearDown fails the test if there are any.
 */
#pragma once

// The fixture of the title form's page tests: the scripted NORVA_FIN with title 4711 (9120/1 of
// TRANSPORTES RIO CLARO, 1.044,00 due 07/06/2024) opened in its form to edit, as the invoice's
// modify button does. A test adds its own rules in regras(), which precede the world's.

#include <functional>

#include <QDateTime>

#include "frame/U_NORVA.h"
#include "framework/U_Preview.h"
#include "payables/titles/U_Titulo_Pagar.h"
#include "payables/titles/U_Titulo_Pagar_Detalhe.h"
#include "platform/db/Database.h"
#include "platform/db/Field.h"
#include "platform/ui/Application.h"
#include "platform/ui/Clock.h"
#include "platform/ui/ScriptedHost.h"
#include "testing/payables/ServidorTituloPagar.h"

#include <gtest/gtest.h>

namespace titulos_teste {

class AbaTituloPagar : public ::testing::Test {
protected:
    db::scripted::Server server;
    db::scripted::Connection connection { server };
    db::Database database { QString::fromLatin1(kDataBase) };
    ui::ScriptedHost host;
    QStringList erros;
    // Declared after erros, which it writes to, so the list outlives the handler.
    ui::ScopedExceptionHandler handler { [this](const std::exception& e) {
        erros << QString::fromUtf8(e.what());
    } };
    ServidorTituloPagar mundo;
    // Keeps what setClock returned, to be put back in TearDown; without that the fixed date would
    // leak into later tests.
    ui::Clock relogio = ui::setClock([] { return QDateTime(QDate(2024, 5, 10), QTime(9, 0)); });

    virtual void regras() { }

    void SetUp() override
    {
        host.onFailure = [](const QString& f) { ADD_FAILURE() << f.toStdString(); };
        database.Attach(connection);
        mundo.configuracao = { { "MOEDA_NACIONAL", 1.0 }, { "MOEDA_ESTRANGEIRA1", 2.0 } };
        mundo.titulo = { { "SEQUENCIAL_TITULO_PAGAR", 4711.0 }, { "NUMERO_TITULO", QStringLiteral("9120/1") },
            { "NUMERO_TITULO_BANCO", QStringLiteral("00912001") }, { "CODIGO_EMPRESA", 3.0 },
            { "CODIGO_EMPRESA_LOCAL", 3.0 }, { "CODIGO_FORNECEDOR", 501.0 },
            { "RAZAO_SOCIAL_FORNECEDOR", QStringLiteral("TRANSPORTES RIO CLARO LTDA") },
            { "CODIGO_ESPECIE", QStringLiteral("DUP") }, { "ORIGEM", QStringLiteral("M") },
            { "CODIGO_INDICE", 1.0 }, { "VALOR", 1044.0 },
            { "DATA_EMISSAO", QDateTime(QDate(2024, 5, 8), QTime()) },
            { "DATA_VENCIMENTO_ORIGINAL", QDateTime(QDate(2024, 6, 7), QTime()) },
            { "DATA_VENCIMENTO", QDateTime(QDate(2024, 6, 7), QTime()) }, { "VALOR_FECHAMENTO_CAMBIO", 0.0 },
            { "EXISTE_APROVACAO", 0.0 }, { "EXISTE_VISTO", 0.0 } };
        // Zero means that the company does not let an approved or sighted title change, so a test
        // that sets EXISTE_APROVACAO or EXISTE_VISTO above zero gets the form to view.
        server.addHandler(QStringLiteral("P\\.ALTERA_TITULO_PAGAR"), [](db::scripted::Call&) {
            return db::scripted::Answer::result(
                { { "ALTERA_TITULO_PAGAR", db::FieldType::Float } }, { { 0.0 } });
        });
        regras();
        mundo.instala(server);
    }
    void TearDown() override
    {
        ui::setClock(relogio);
        EXPECT_TRUE(erros.isEmpty()) << erros.join(QLatin1Char('\n')).toStdString();
    }

    // The page dump of the preview that `abre` opens; the preview is closed once read.
    QString previa(const std::function<void()>& abre)
    {
        QString dump;
        // Scripted before abre() runs, because the play is carried out inside that call; the text
        // is copied to dump before the preview closes.
        host.expectForm(QStringLiteral("TF_Preview"), [&](ui::Form& f) {
            auto& p = static_cast<TF_Preview&>(f);
            p.SetBounds(0, 0, 900, 700);
            p.layoutAll();
            dump = p.ppViewer1.document().dump();
            p.Close();
        });
        abre();
        return dump;
    }

    void altera(TF_Titulo_Pagar& lista, const ui::ScriptedHost::Play& play)
    {
        db::Query& q = lista.Q_TituloPagar;
        q.ParamByName(QStringLiteral("CHAVE"))->SetAsFloat(4711);
        q.Open();
        // Must come before the click, which opens the form and returns after the play has ended.
        host.expectForm(QStringLiteral("TF_Titulo_Pagar_Detalhe"), play);
        lista.B_Altera.Click();
    }

    static void fecha(TF_Titulo_Pagar_Detalhe& t)
    {
        // Cancelling first leaves no changed row, so Close does not ask whether to save.
        t.MainTable->Cancel();
        t.Close();
    }
};

} // namespace titulos_teste
