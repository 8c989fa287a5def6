// The manager's small dialogs on a real X server over the workbench: captioned, their buttons and
// grid heads whole, and the workbench active again once each is closed.

#include <functional>
#include <memory>

#include <QApplication>
#include <QTest>
#include <QTimer>

#include "edoc/dialogs/ContingenciaEPEC.h"
#include "edoc/dialogs/ImpressaoComprovantes.h"
#include "edoc/dialogs/MensagemBoleto.h"
#include "edoc/dialogs/Observacao.h"
#include "framework/ModuleContext.h"
#include "platform/db/Database.h"
#include "platform/db/MemoryDataset.h"
#include "platform/db/scripted/Server.h"
#include "platform/fiscal/Scripted.h"
#include "platform/ui/Person.h"
#include "platform/ui/Screen.h"
#include "testing/TelaTeste.h"
#include "workbench/WorkbenchForm.h"

#include <gtest/gtest.h>

namespace {

using db::FieldType;

// One row of the parameter table. The test body calls cria while the workbench is already on
// screen, and calls fecha from inside the dialog's modal loop. nome ends up as the suffix of the
// test's name, so it must be unique in the table and hold only letters, digits or underscores.
struct Dialogo {
    const char* nome;
    // The caller owns the form. The test body declares it after the workbench, so it is destroyed
    // first.
    std::function<std::unique_ptr<ui::Form>(WorkbenchForm&)> cria;
    std::function<void(ui::Form&)> fecha;
};

class DialogosEdocNaTela : public ::testing::TestWithParam<Dialogo> {
protected:
    db::scripted::Server server;
    db::scripted::Connection connection { server };
    fiscal::scripted::Server fiscalServer;
    // Built from fiscalServer's factory, hence declared after it: destruction runs in reverse and
    // the server outlives this member.
    fiscal::ScopedFactory installed { fiscalServer.factory() };
    ModuleContext contexto;

    void SetUp() override
    {
        // A skip raised in SetUp also keeps the test body from running, so no form is created
        // without a display.
        if (!ui::screenAvailable())
            GTEST_SKIP() << "no X display (DISPLAY unset or not answering): run under xvfb-run -a";
        contexto.database().Attach(connection);
        server.addAffected("^DELETE NORVA\\.CLAUSULA_IN", 0);
        // The column order fixes how the row below is read: first the 12 text columns, then the 9
        // numeric ones. Thus "R" lands in SITUACAO, 5101 in ID_NOTA_FISCAL and 18420.5 in
        // VALOR_TOTAL. A name added to either loop needs its value at the same position in the
        // row.
        std::vector<db::Column> colunas;
        for (const char* c : { "MODELO", "ESPECIE", "SERIE", "MODO", "SITUACAO_NOTA", "RAZAO", "CATEGORIA",
                 "CRIACAO", "CHAVE_ACESSO", "DATA_EMISSAO", "DATA_SAIDA_ENTRADA", "SITUACAO" })
            colunas.push_back({ c, FieldType::String, 60 });
        for (const char* c : { "SEL", "ID_NOTA_FISCAL", "NUMERO_DOCUMENTO", "ID_ENTIDADE_DEST", "VALOR_TOTAL",
                 "CODIGO_EMPRESA", "QTD_ERROS", "QTD_AUTORIZADOS", "QTD_TOTAL" })
            colunas.push_back({ c, FieldType::Float });
        server.addResult("FROM NORVA_NFE\\.NOTA_FISCAL NF, NORVA_VEN\\.ENTIDADE ENT", colunas,
            { { "55", "NFE", "1", "Contingência EPEC", "Rejeitada", "Mercado Bom Preço Ltda", "Venda",
                "FATURAMENTO01 19/05/2024 16:02", "43240511222333000181550010000016101000016105",
                "19/05/2024", "19/05/2024", "R", 1.0, 5101.0, 1610.0, 301.0, 18420.5, 1.0, 1.0, 0.0, 1.0 } });
    }
};

TEST_P(DialogosEdocNaTela, ShowsOverTheWorkbenchWholeAndGivesItBack)
{
    WorkbenchForm bancada(nullptr);
    bancada.Show();
    // Asserted before any dialog opens, because the last check, that activation comes back, means
    // nothing if the workbench never had it.
    ASSERT_TRUE(QTest::qWaitForWindowActive(bancada.widget()));
    const std::unique_ptr<ui::Form> form = GetParam().cria(bancada);
    bool visto = false;
    // ShowModal blocks until the dialog closes, so the checks are queued first and run inside its
    // event loop.
    QTimer::singleShot(0, [&] {
        QWidget* janela = form->widget();
        if (!QTest::qWaitForWindowActive(janela)) {
            ADD_FAILURE() << "the dialog never became active";
            // Ends the modal loop on failure; otherwise ShowModal would go on waiting for a
            // person.
            form->SetModalResult(ui::mrAbort);
            return;
        }
        QTest::qWait(50);
        EXPECT_FALSE(janela->windowTitle().isEmpty());
        tela_teste::confereJanela(janela);
        // Set only once the checks have been reached and passed through, so a timer that gave up
        // early still fails the test after ShowModal.
        visto = true;
        GetParam().fecha(*form);
    });
    form->ShowModal();
    EXPECT_TRUE(visto);
    EXPECT_FALSE(form->widget()->isVisible());
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    EXPECT_TRUE(QTest::qWaitForWindowActive(bancada.widget()));
}

// One dataset for the whole process, filled on the first call and left on its single posted row.
// It is never deleted, so the static data source that points to it can't outlive it.
db::MemoryDataset& textoDoDocumento()
{
    static db::MemoryDataset* texto = [] {
        auto* t = new db::MemoryDataset;
        t->AddField(QStringLiteral("OBSERVACOES"), FieldType::String, 4000);
        t->Open();
        t->Append();
        t->FieldByName(QStringLiteral("OBSERVACOES"))
            ->SetAsString(QStringLiteral("Mercadoria conferida na doca 3"));
        t->Post();
        return t;
    }();
    return *texto;
}

const Dialogo kDialogos[] = {
    { "Observacao",
        [](WorkbenchForm& b) -> std::unique_ptr<ui::Form> {
            auto f = std::make_unique<TF_eDocObservacao>(&b.gerenciador());
            // Static because the form receives its address and is still in use after this lambda
            // has returned.
            static db::DataSource ds(&textoDoDocumento());
            f->prc_set_dsObservacoes(&ds);
            f->prc_set_telaEdoc(&b.gerenciador());
            return f;
        },
        [](ui::Form& f) { f.Close(); } },
    { "ContingenciaEPEC",
        [](WorkbenchForm& b) -> std::unique_ptr<ui::Form> {
            return std::make_unique<TF_eDocContingenciaEPEC>(&b.gerenciador());
        },
        [](ui::Form& f) { ui::person::click(static_cast<TF_eDocContingenciaEPEC&>(f).B_Sair); } },
    { "ImpressaoComprovantes",
        [](WorkbenchForm& b) -> std::unique_ptr<ui::Form> {
            return std::make_unique<TF_eDoc_Impressao_Comprovantes>(&b.gerenciador());
        },
        [](ui::Form& f) { ui::person::click(static_cast<TF_eDoc_Impressao_Comprovantes&>(f).B_Sair); } },
    { "MensagemBoleto",
        [](WorkbenchForm& b) -> std::unique_ptr<ui::Form> {
            return std::make_unique<TF_eDoc_MensagemBoleto>(&b.gerenciador());
        },
        [](ui::Form& f) {
            // Its frame does not close it; only a button does.
            f.Close();
            // Read straight after Close, with the modal loop still running: the dialog must have
            // ignored the request. The click on btnCancela then ends the loop, without which
            // ShowModal would not return.
            EXPECT_TRUE(f.widget()->isVisible());
            ui::person::click(static_cast<TF_eDoc_MensagemBoleto&>(f).btnCancela);
        } },
};

// The generator replaces the numeric suffix with nome, giving for instance
// Dialogos/DialogosEdocNaTela.ShowsOverTheWorkbenchWholeAndGivesItBack/Observacao.
INSTANTIATE_TEST_SUITE_P(Dialogos, DialogosEdocNaTela, ::testing::ValuesIn(kDialogos),
    [](const ::testing::TestParamInfo<Dialogo>& info) { return std::string(info.param.nome); });

} // namespace
