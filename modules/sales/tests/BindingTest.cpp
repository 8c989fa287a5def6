// The sales module's binding run in process: the start-up objects and their freeing, the guard
// before the hand-over, the clock check of the list's entry and the one open list.

#include "edoc/server/U_eDoc.h"
#include "edoc/support/GerenciadorEdoc.h"
#include "frame/DataModule_Library.h"
#include "framework/DialogosGlobais.h"
#include "framework/ModuleContext.h"
#include "framework/U_Erro.h"
#include "modules/sales/Biblioteca.h"
#include "platform/core/ModuleError.h"
#include "platform/db/scripted/Server.h"
#include "platform/text/Format.h"
#include "platform/ui/Application.h"
#include "platform/ui/Clock.h"
#include "platform/ui/ScriptedHost.h"
#include "sales/PesquisaGlobalXE.h"
#include "sales/invoices/U_NotasFiscais.h"
#include "testing/SessaoBDE.h"
#include "testing/sales/ServidorNotaSaida.h"

#include <gtest/gtest.h>

namespace {

using db::FieldType;

const QDateTime kServidor(QDate(2026, 12, 10), QTime(10, 0));

class SalesBinding : public ::testing::Test {
protected:
    db::scripted::Server server;
    db::scripted::Connection host { server };
    ui::ScriptedHost dialogs;

    SalesBinding()
    {
        dialogs.onFailure = [](const QString& f) { ADD_FAILURE() << f.toStdString(); };
        InstalaSessaoBDE(server);
        notas_saida_teste::instalaRegras(server);
        server.addHandler(QStringLiteral("SELECT SYSDATE FROM DUAL"), [](db::scripted::Call&) {
            return db::scripted::Answer::result({ { "SYSDATE", FieldType::DateTime } }, { { kServidor } });
        });
        sales::StartUp();
    }
    ~SalesBinding() override
    {
        sales::LibExit();
        EXPECT_TRUE(dialogs.pending().isEmpty()) << dialogs.pending().join(u'\n').toStdString();
    }
};

TEST_F(SalesBinding, StartUpHasTheSalesLookupAndFreesItInOrder)
{
    ASSERT_NE(sales::Contexto(), nullptr);
    EXPECT_EQ(text::formatSettings().shortDateFormat, "dd/mm/yyyy");
    ASSERT_NE(F_PesquisaGlobalXE.get(), nullptr);
    EXPECT_EQ(F_PesquisaGlobalXE->ClassName(), "TF_PesquisaGlobalXE");
    ASSERT_NE(&*F_Erro, nullptr);
    sales::LibExit();
    EXPECT_EQ(F_PesquisaGlobalXE, nullptr);
    EXPECT_EQ(F_PesquisaGlobal5, nullptr);
    EXPECT_EQ(F_Erro, nullptr);
    EXPECT_EQ(DataModule_Library, nullptr);
    sales::StartUp();
}

// Before the hand-over the list is refused with a message, not run on a detached database.
TEST_F(SalesBinding, TheListNeedsTheHandOver)
{
    QStringList erros;
    const ui::ScopedExceptionHandler tratador([&](const std::exception& e) {
        const auto* m = dynamic_cast<const core::ModuleError*>(&e);
        erros << (m ? m->text() : QString::fromUtf8(e.what()));
    });
    sales::Entrada([] { sales::AbreNotasFiscais(false); });
    ASSERT_EQ(erros.size(), 1);
    EXPECT_TRUE(erros.front().contains(QStringLiteral("DBSync")));
    EXPECT_EQ(F_NotasFiscais, nullptr);
    EXPECT_TRUE(server.statements(QStringLiteral("PRG #6751")).empty());
}

TEST_F(SalesBinding, ModalListWaitsForClocksWithinThreeHours)
{
    sales::DBSync(&host);
    struct Caso {
        int segundos; // server minus workstation
        bool abre;
    };
    const Caso casos[]
        = { { 3 * 3600, true }, { -3 * 3600, true }, { 3 * 3600 + 5, false }, { -(3 * 3600 + 5), false } };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.segundos);
        ui::FixedClock relogio(kServidor.addSecs(-c.segundos));
        bool mostrada = false;
        if (c.abre)
            dialogs.expectForm(QStringLiteral("TF_NotasFiscais"), [&](ui::Form& f) {
                mostrada = true;
                f.Close();
            });
        else
            dialogs.expectMessage(
                QStringLiteral("Data/hora do servidor é muito diferente do computador local."), ui::mrOk,
                ui::mtWarning);
        sales::AbreNotasFiscais(true);
        EXPECT_EQ(mostrada, c.abre);
        EXPECT_EQ(F_NotasFiscais, nullptr);
    }
}

// Modeless: no clock check; while the list is open a second call shows the same list.
TEST_F(SalesBinding, ModelessListIgnoresTheClocksAndStaysOne)
{
    sales::DBSync(&host);
    ui::FixedClock relogio(kServidor.addDays(2));
    sales::AbreNotasFiscais(false);
    TF_NotasFiscais* lista = F_NotasFiscais;
    ASSERT_NE(lista, nullptr);
    EXPECT_TRUE(lista->Showing());
    sales::AbreNotasFiscais(false);
    EXPECT_EQ(F_NotasFiscais, lista);
    // Closed, it is only hidden; the next call opens a fresh list.
    lista->Close();
    EXPECT_EQ(F_NotasFiscais, lista);
    sales::AbreNotasFiscais(false);
    ASSERT_NE(F_NotasFiscais, nullptr);
    EXPECT_TRUE(F_NotasFiscais->Showing());
}

// The start-up block registers the server variant's manager: a company whose messenger is "M"
// gets the manager form the list's "e&Doc" hands its NF-e to.
TEST_F(SalesBinding, StartUpRegistersTheServerManager)
{
    sales::DBSync(&host);
    server.addResult(QStringLiteral("FROM NORVA_NFE.PARAMETROS P, NORVA_FIS.EMPRESA E, NORVA_MAT.ESTADO ES"),
        { { "UF", FieldType::String }, { "CNPJ", FieldType::String },
            { "CaminhoCertificado", FieldType::String }, { "SenhaCertificado", FieldType::String },
            { "MENSAGEIRO", FieldType::String }, { "ARQUIVO_LOGO", FieldType::String } },
        { { QStringLiteral("MS"), QStringLiteral("11222333000181"), QVariant(), QVariant(),
            QStringLiteral("M"), QVariant() } });
    auto* gerenciador = dynamic_cast<TF_eDoc*>(CriaGerenciadorEdoc(0, 1));
    ASSERT_NE(gerenciador, nullptr);
    delete gerenciador;
}

} // namespace
