// The purchase forms and dialogs opened from the incoming-invoice list, on a real X server over the
// production modal host: each shows over the list with its buttons' captions whole and its grids'
// column heads drawn, and closing it gives the list back its activation.

#include <functional>
#include <memory>
#include <set>
#include <utility>
#include <vector>

#include <QAbstractButton>
#include <QApplication>
#include <QHeaderView>
#include <QMenu>
#include <QPushButton>
#include <QTabBar>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QWindow>

#include "framework/TF_ProcessarContabilizacaoInconsistencia.h"
#include "payables/titles/U_Titulo_Pagar.h"
#include "payables/titles/U_Titulo_Pagar_Detalhe.h"
#include "platform/core/ScopedValue.h"
#include "platform/ui/Application.h"
#include "platform/ui/Person.h"
#include "platform/ui/Screen.h"
#include "printing/purchase/U_Nota_Entrada_Impressao.h"
#include "purchase/import/U_Dados_XML_Novo.h"
#include "purchase/invoices/detail/U_Nota_Entrada_Detalhe_Novo.h"
#include "purchase/invoices/list/U_HistoricoManifesto.h"
#include "purchase/invoices/list/U_Nota_Entrada_ExportarXml.h"
#include "purchase/invoices/list/U_Nota_Entrada_Novo.h"
#include "purchase/invoices/list/U_Notas_Destinadas_Mde.h"
#include "purchase/invoices/subforms/U_Nota_Entrada_Detalhe_Custo_Novo.h"
#include "purchase/invoices/subforms/U_Nota_Entrada_Detalhe_Titulo_Adiantamento.h"
#include "purchase/invoices/subforms/U_Nota_Entrada_Detalhe_Titulos_Compensacao.h"
#include "purchase/invoices/tests/screen/ApoioTela.h"
#include "testing/invoices/ServidorDetalheNota.h"
#include "testing/payables/ServidorTituloPagar.h"

#include <gtest/gtest.h>

namespace {

using namespace notas_teste;
using namespace tela_teste;

// The order of the members is the order they need: the server before the list that queries it, the
// global pointer after the list it leads to, and the forms of a case last, so that they are
// destroyed first.
struct Tela {
    ServidorDetalhe db;
    titulos_teste::ServidorTituloPagar titulos;
    TF_Nota_Entrada_Novo lista { nullptr };
    core::ScopedValue<TF_Nota_Entrada_Novo*> global { F_Nota_Entrada_Novo, &lista };
    // What a case made, gone before the list.
    std::vector<std::unique_ptr<ui::Form>> formularios;

    // Keeps the form until the Tela goes. The reference stays good when more forms are added,
    // since the vector moves the pointers and not the forms.
    template<class F, class... Args> F& cria(Args&&... args)
    {
        formularios.push_back(std::make_unique<F>(std::forward<Args>(args)...));
        return static_cast<F&>(*formularios.back());
    }
};

// The title form over one stored title of the open invoice, as its modify button shows it.
TF_Titulo_Pagar_Detalhe& abreTitulo(Tela& t)
{
    t.titulos.titulo = { { "SEQUENCIAL_TITULO_PAGAR", 4711.0 }, { "NUMERO_TITULO", QStringLiteral("1501/1") },
        { "CODIGO_EMPRESA", 3.0 }, { "CODIGO_EMPRESA_LOCAL", 3.0 }, { "CODIGO_FORNECEDOR", 501.0 },
        { "RAZAO_SOCIAL_FORNECEDOR", QStringLiteral("TRANSPORTES RIO CLARO LTDA") },
        { "RAZAO_SOCIAL_EMPRESA", QStringLiteral("FRIGORÍFICO FILIAL SUL LTDA") },
        { "CODIGO_ESPECIE", QStringLiteral("DUP") },
        { "DESCRICAO_ESPECIE_TITULO", QStringLiteral("Duplicata") }, { "ORIGEM", QStringLiteral("M") },
        { "CODIGO_INDICE", 1.0 }, { "DESCRICAO_INDICE", QStringLiteral("Real") }, { "VALOR", 1044.0 },
        { "DATA_EMISSAO", QDateTime(QDate(2024, 5, 8), QTime()) },
        { "DATA_VENCIMENTO_ORIGINAL", QDateTime(QDate(2024, 6, 7), QTime()) },
        { "DATA_VENCIMENTO", QDateTime(QDate(2024, 6, 7), QTime()) } };
    t.titulos.configuracao = { { "MOEDA_NACIONAL", 1.0 } };
    // The title's answers are put on the invoice's server, so both sets of forms talk to a single
    // one. This comes before the query below is opened.
    t.titulos.instala(t.db.server);
    // Made but never shown: it is only the way to the detail form, and it is kept in the Tela
    // because the detail is reached through it.
    auto& lista = t.cria<TF_Titulo_Pagar>(nullptr);
    // The key is the one stored above, and it must be set before Open runs the query.
    lista.Q_TituloPagar.ParamByName(QStringLiteral("CHAVE"))->SetAsFloat(4711);
    lista.Q_TituloPagar.Open();
    return lista.detalhe();
}

// A form of the table: how it is made over the list, and the form to walk.
struct Caso {
    // Becomes the end of the test's name, so it must be unique in the table and made of letters
    // and digits.
    const char* nome;
    // Called when the test runs. The table itself is filled before main, when there is no
    // application yet and no form could be built.
    std::function<ui::Form&(Tela&)> cria;
};

// Shared by plain tests and by the table's. GetParam may be called only in the TEST_P body; the
// TEST_F ones run without a case.
class DialogosNaTela : public ::testing::Test, public ::testing::WithParamInterface<Caso> {
protected:
    void SetUp() override
    {
        if (!ui::screenAvailable())
            GTEST_SKIP() << "no X display (DISPLAY unset or not answering): run under xvfb-run -a";
        // Built after the check above, since it holds a form.
        tela = std::make_unique<Tela>();
        adicionaNotaAberta(tela->db);
        tela->lista.Show();
        tela->lista.BringToFront();
        // A failure here is fatal, and googletest then leaves out the test body.
        ASSERT_TRUE(QTest::qWaitForWindowActive(tela->lista.widget()));
        ui::person::click(tela->lista.btnLocaliza);
        ASSERT_TRUE(tela->lista.Q_Nota_Entrada.Locate(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"), 1.0));
    }

    // Destroys the forms here, while the handler declared below is still in place to report an
    // exception from them.
    void TearDown() override { tela.reset(); }

    ui::ScopedExceptionHandler tratador { [](const std::exception& error) {
        ADD_FAILURE() << error.what();
    } };
    std::unique_ptr<Tela> tela;
};

// The list itself: its tool bar's buttons, the new ones among them, and its grid.
TEST_F(DialogosNaTela, TheListShowsItsButtonsWholeAndItsColumnHeads)
{
    confereJanela(tela->lista.widget());

    // Its menu pops up over it with every item's caption, no shortcut taken twice, and closing it
    // gives the list back.
    QStringList itens;
    // Queued before Popup, which does not return until the menu closes; the check therefore runs
    // from the menu's own event loop.
    QTimer::singleShot(0, [&] {
        QTest::qWait(50);
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!menu) {
            ADD_FAILURE() << "the menu did not pop up";
            return;
        }
        std::set<QString> atalhos;
        for (QAction* acao : menu->actions()) {
            if (!acao->isVisible() || acao->isSeparator())
                continue;
            EXPECT_FALSE(acao->text().isEmpty()) << acao->objectName().toStdString();
            // An item is not a widget of its own, so its rectangle is asked of the menu and that
            // part of the menu's picture is looked at.
            const QRect area = menu->actionGeometry(acao);
            EXPECT_TRUE(desenhado(daTela(menu, area.adjusted(2, 2, -2, -2)))) << acao->text().toStdString();
            if (!acao->shortcut().isEmpty()) {
                // insert tells whether the shortcut was new: a second item with the same one gets
                // false and fails.
                EXPECT_TRUE(atalhos.insert(acao->shortcut().toString()).second)
                    << acao->shortcut().toString().toStdString() << " twice";
            }
            itens << acao->text();
        }
        // Lets Popup return to the test.
        menu->close();
    });
    const QPoint canto = tela->lista.widget()->mapToGlobal(QPoint(200, 200));
    tela->lista.PopupMenu1.Popup(canto.x(), canto.y());
    // Also fails when the check above never ran or gave up, as the list of items is then empty.
    EXPECT_TRUE(itens.contains(QStringLiteral("Cancela Nota"))) << itens.join(QLatin1Char(',')).toStdString();
    EXPECT_TRUE(QTest::qWaitForWindowActive(tela->lista.widget()));
}

TEST_P(DialogosNaTela, ShowsOverTheListWholeAndGivesTheListBackOnClosing)
{
    // Kept as a pointer so that the two timers below can hold it by value or by reference while
    // the form is modal.
    ui::Form* form = &GetParam().cria(*tela);
    bool visto = false;
    // Queued before ShowModal, and run by its loop once the form is up.
    QTimer::singleShot(0, [&] {
        QWidget* janela = form->widget();
        if (!QTest::qWaitForWindowActive(janela)) {
            ADD_FAILURE() << "the form never became active";
            // Without a result the modal loop would go on for ever and hold the whole program.
            form->SetModalResult(ui::mrAbort);
            return;
        }
        QTest::qWait(50);
        confereJanela(janela);
        // Stays false when the form never became active, so that the test cannot pass without
        // having looked at it.
        visto = true;
        form->Close();
    });
    // A message nobody expected would hold the test: it is closed and reported.
    QTimer vigia;
    // The form under test is left alone by its address, so the same watch serves each case
    // whatever its title.
    QObject::connect(&vigia, &QTimer::timeout, [form] {
        if (QWidget* modal = QApplication::activeModalWidget(); modal && modal != form->widget()) {
            ADD_FAILURE() << "unexpected window: " << modal->windowTitle().toStdString();
            modal->close();
        }
    });
    vigia.start(3000);
    form->ShowModal();
    vigia.stop();
    EXPECT_TRUE(visto);
    EXPECT_FALSE(form->widget()->isVisible());
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    // Closing must leave no modal window behind and make the list the active window without any
    // click on it.
    EXPECT_TRUE(QTest::qWaitForWindowActive(tela->lista.widget()));
    EXPECT_EQ(QApplication::activeWindow(), tela->lista.widget());
}

// The title form shows every page's tab captioned and whole, and each page's buttons and heads.
TEST_F(DialogosNaTela, TheTitleFormShowsEachOfItsPagesCaptionedAndWhole)
{
    TF_Titulo_Pagar_Detalhe& form = abreTitulo(*tela);
    QStringList abas;
    QTimer::singleShot(0, [&] {
        if (!QTest::qWaitForWindowActive(form.widget())) {
            ADD_FAILURE() << "the title form never became active";
            form.SetModalResult(ui::mrAbort);
            return;
        }
        auto* barra = form.PageControl1.widget()->findChild<QTabBar*>();
        for (int i = 0; i < form.PageControl1.PageCount(); ++i) {
            ui::TabSheet* pagina = form.PageControl1.Pages(i);
            if (!pagina->TabVisible())
                continue;
            // The page is set directly, without a click on its tab; what is tested here is how the
            // page and the tab look.
            form.PageControl1.SetActivePage(pagina);
            QTest::qWait(30);
            // Asked of the tab bar and not taken from i, since hidden pages could make the two
            // numbers differ.
            const int indice = barra->currentIndex();
            abas << barra->tabText(indice);
            // A tab narrower than its text would show the caption cut.
            EXPECT_GE(barra->tabRect(indice).width(),
                barra->fontMetrics().horizontalAdvance(barra->tabText(indice)))
                << pagina->Name().toStdString();
            confereJanela(form.widget());
        }
        form.Close();
    });
    form.ShowModal();
    // The full list in order: a page added, hidden, renamed or moved has to be changed here as
    // well.
    EXPECT_EQ(abas,
        (QStringList { "Documento", "Distribuição Financeira", "Favorecido", "Modalidade Pagamento",
            "Histórico Pagamento", "Ocorrências", "Anexos", "Nota Entrada", "Hist. Cancelamento Baixa" }));
    EXPECT_TRUE(QTest::qWaitForWindowActive(tela->lista.widget()));
}

// Two modal levels: the cost row form over the invoice's detail form, itself over the list; each
// closing gives the window below its activation back.
TEST_F(DialogosNaTela, TheCostRowFormOverTheDetailGivesEachWindowBelowItBack)
{
    TF_Nota_Entrada_Detalhe_Novo& d = *tela->lista.Detalhe();
    bool detalheDeVolta = false;
    // Runs in the detail form's modal loop, which the click on B_Altera further down starts.
    QTimer::singleShot(0, [&] {
        if (!QTest::qWaitForWindowActive(d.widget())) {
            ADD_FAILURE() << "the detail form never became active";
            d.SetModalResult(ui::mrAbort);
            return;
        }
        ui::person::choose(d.PageControl1, d.Financeiro.TabSheetCusto);
        // Lives on this function's stack. ShowModal blocks until it closes, so the inner timer's
        // reference to it stays good.
        TF_Nota_Entrada_Detalhe_Custo_Novo custo(nullptr, d);
        // The same arrangement one level deeper: queued before the second ShowModal and run by
        // that loop.
        QTimer::singleShot(0, [&custo] {
            if (QTest::qWaitForWindowActive(custo.widget()))
                confereJanela(custo.widget());
            else
                ADD_FAILURE() << "the cost row form never became active";
            // Reached on both branches, so the inner loop ends even when the form never became
            // active.
            custo.Close();
        });
        custo.ShowModal();
        // Measured before the detail form closes too, and kept for the check after both loops have
        // ended.
        detalheDeVolta
            = QTest::qWaitForWindowActive(d.widget()) && QApplication::activeWindow() == d.widget();
        d.Lista.Q_Nota_Entrada.Cancel();
        d.Close();
    });
    QTimer vigia;
    QObject::connect(&vigia, &QTimer::timeout, [] {
        // Two windows are expected here: the detail form, known by its title, and the cost row
        // form, known by its object name.
        if (QWidget* modal = QApplication::activeModalWidget(); modal
            && modal->windowTitle() != QLatin1String("Detalhes Nota Entrada")
            && !modal->objectName().contains(QLatin1String("Custo"))) {
            ADD_FAILURE() << "unexpected window: " << modal->windowTitle().toStdString();
            modal->close();
        }
    });
    vigia.start(3000);
    ui::person::click(tela->lista.B_Altera);
    vigia.stop();
    EXPECT_TRUE(detalheDeVolta) << "closing the cost row form left the detail form inactive";
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    EXPECT_TRUE(QTest::qWaitForWindowActive(tela->lista.widget()));
    EXPECT_EQ(QApplication::activeWindow(), tela->lista.widget());
}

// Each entry gives the form to be shown; the parameterised test above does the showing, checking
// and closing. A new dialog needs just a new entry.
const Caso casos[] = {
    { "Manifestacao", [](Tela& t) -> ui::Form& { return t.cria<TF_Notas_Destinadas_Mde>(nullptr); } },
    { "ExportacaoXml", [](Tela& t) -> ui::Form& { return t.cria<TF_Nota_Entrada_ExportarXml>(nullptr); } },
    { "HistoricoManifesto", [](Tela& t) -> ui::Form& { return t.cria<TF_HistoricoManifesto>(nullptr); } },
    { "TituloAdiantamento",
        [](Tela& t) -> ui::Form& {
            return t.cria<TF_Nota_Entrada_Detalhe_Titulo_Adiantamento>(nullptr, 1, [] {});
        } },
    { "TitulosCompensacao",
        [](Tela& t) -> ui::Form& { return t.cria<TF_Nota_Entrada_Detalhe_Titulos_Compensacao>(nullptr); } },
    { "DistribuicaoCusto",
        [](Tela& t) -> ui::Form& {
            // The cost form is made over the detail form without that one being shown, so here it
            // stands directly over the list.
            return t.cria<TF_Nota_Entrada_Detalhe_Custo_Novo>(nullptr, *t.lista.Detalhe());
        } },
    { "InconsistenciasContabeis",
        [](Tela& t) -> ui::Form& {
            // The company's name is put on the server before the form is made.
            t.db.server.addResult(QStringLiteral("^SELECT RAZAO_SOCIAL FROM NORVA_FIS\\.EMPRESA"),
                { { "RAZAO_SOCIAL", db::FieldType::String, 60 } }, { { QStringLiteral("FRIGORÍFICO") } });
            return t.cria<TF_ProcessarContabilizacaoInconsistencia>(nullptr);
        } },
    { "TituloPagarDetalhe", [](Tela& t) -> ui::Form& { return abreTitulo(t); } },
    { "OpcoesImpressao", [](Tela& t) -> ui::Form& { return t.cria<TF_Nota_Entrada_Impressao>(t.lista); } },
    // The list's supplier-XML import dialog in its folder mode, where every control shows.
    { "ImportacaoXMLFornecedor",
        [](Tela&) -> ui::Form& {
            // This dialog is not made by the case: the global pointer must already lead to it once
            // the list has been built, and it is not among the forms the Tela keeps.
            TF_Dados_XML_Novo& d = *F_Dados_XML_Novo;
            d.RGPTIPO.SetItemIndex(1);
            d.RGTipoImportacao.SetItemIndex(1);
            return d;
        } },
};

// Names each test after its case, as in
// ShowsOverTheListWholeAndGivesTheListBackOnClosing/Manifestacao, so one dialog can be run alone
// with a filter.
INSTANTIATE_TEST_SUITE_P(Formularios, DialogosNaTela, ::testing::ValuesIn(casos),
    [](const ::testing::TestParamInfo<Caso>& info) { return std::string(info.param.nome); });

} // namespace
