// The incoming-invoice detail form on a real X server: each page, as the screen shows it, has the
// heads of its grids' columns and the caption or glyph of its buttons.

#include <memory>
#include <optional>

#include <QAbstractButton>
#include <QApplication>
#include <QHeaderView>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include "platform/core/ScopedValue.h"
#include "platform/ui/Application.h"
#include "platform/ui/Person.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ScriptedHost.h"
#include "purchase/invoices/detail/U_Nota_Entrada_Detalhe_Novo.h"
#include "purchase/invoices/list/U_Nota_Entrada_Novo.h"
#include "purchase/invoices/tests/screen/ApoioTela.h"
#include "testing/invoices/ServidorDetalheNota.h"

#include <gtest/gtest.h>

namespace {

using namespace notas_teste;
using namespace tela_teste;

// The detail form is shown for real but driven by a scripted host, so the test can walk its pages
// inside the click that opens it. The list is built in the test body and not as a plain member,
// because members are built before SetUp can skip.
class DetalheNaTela : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A skip here keeps the test body from running, but googletest still calls TearDown, which
        // is why that one asks about the screen again.
        if (!ui::screenAvailable())
            GTEST_SKIP() << "no X display (DISPLAY unset or not answering): run under xvfb-run -a";
        host.onFailure = [](const QString& failure) { ADD_FAILURE() << failure.toStdString(); };
        // A category that shows every page of the form.
        db.categoria.categorias.insert(10.0,
            { { "LIVRO_FISCAL", 1.0 }, { "CONTA_DEBITO", 1.0 }, { "INFORMAR_EQUIPAMENTO_ITEM", 1.0 },
                { "UTILIZA_INVOICE", 1.0 }, { "RELACIONAR_DOCUMENTOS", 1.0 },
                { "POSSUI_RECEPCAO_FISICA", 1.0 } });
        // Category 10 of this row is the one described just above; with another key the form would
        // not get those flags.
        db.adiciona(
            { { "SEQUENCIAL_NOTA_ENTRADA", 1.0 }, { "CODIGO_EMPRESA", 3.0 }, { "NOTA_ENTRADA", 1501.0 },
                { "SERIE", QStringLiteral("1") }, { "ESPECIE", QStringLiteral("NFE") },
                { "SITUACAO", QStringLiteral("A") }, { "SITUACAO_NOTA", QStringLiteral("A") },
                { "DATA_ENTRADA", QDateTime(QDate(2024, 5, 8), QTime(0, 0)) },
                { "DATA_EMISSAO", QDateTime(QDate(2024, 5, 7), QTime(0, 0)) }, { "CODIGO_FORNECEDOR", 501.0 },
                { "RAZAO_SOCIAL_FORNECEDOR", QStringLiteral("AGROPECUÁRIA BOA VISTA") },
                { "CODIGO_MODELO_DOCUMENTO", QStringLiteral("55") }, { "VALOR_TOTAL", 1200.0 },
                { "TOTAL_PRODUTOS", 1200.0 }, { "DEVOLUCAO", 0.0 }, { "IMPRIME_NOTA", 0.0 },
                { "IMPORTADA", 0.0 }, { "EH_FRETE", 0.0 }, { "ORIGEM", QStringLiteral("M") },
                { "SEQUENCIAL_CATEGORIA_ENTRADA", 10.0 }, { "DESCRICAO_SITUACAO", QStringLiteral("ABERTA") },
                { "TIPO_DOCUMENTOS_RELACIONADOS", QStringLiteral("NE") }, { "RATEIO_MANUAL", 0.0 } });
    }

    void TearDown() override
    {
        // The list is destroyed while the server and the host still exist.
        lista.reset();
        if (ui::screenAvailable()) {
            EXPECT_TRUE(host.pending().isEmpty()) << host.pending().join(QLatin1Char('\n')).toStdString();
        }
    }

    ServidorDetalhe db;
    ui::ScriptedHost host;
    // An exception that reaches the application's handler becomes a test failure with its text.
    ui::ScopedExceptionHandler tratador { [](const std::exception& error) {
        ADD_FAILURE() << error.what();
    } };
    std::unique_ptr<TF_Nota_Entrada_Novo> lista;
    // Filled once the list exists; while it lives, the program's global pointer leads to this
    // list.
    std::optional<core::ScopedValue<TF_Nota_Entrada_Novo*>> listaGlobal;
};

TEST_F(DetalheNaTela, EveryPageShowsTheHeadsOfItsGridsAndTheFaceOfItsButtons)
{
    lista = std::make_unique<TF_Nota_Entrada_Novo>(nullptr);
    listaGlobal.emplace(F_Nota_Entrada_Novo, lista.get());
    lista->Show();
    ui::person::click(lista->btnLocaliza);
    // The search has filled the list; Locate then puts its cursor on the invoice that the modify
    // button will open.
    ASSERT_TRUE(lista->Q_Nota_Entrada.Locate(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"), 1.0));
    // The page pictures go here and are deleted with the directory when the test ends.
    QTemporaryDir pasta;
    ASSERT_TRUE(pasta.isValid());
    QStringList paginasVistas;
    // Runs inside the click on B_Altera further down. An ASSERT in it leaves only this function,
    // and the count of pages at the end then shows that the walk was cut short.
    host.expectForm(QStringLiteral("TF_Nota_Entrada_Detalhe_Novo"), [&](ui::Form& form) {
        auto& d = static_cast<TF_Nota_Entrada_Detalhe_Novo&>(form);
        d.SetBounds(0, 0, 1280, 1000);
        QWidget* janela = d.widget();
        janela->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(janela));
        for (int i = 0; i < d.PageControl1.PageCount(); ++i) {
            ui::TabSheet* pagina = d.PageControl1.Pages(i);
            // The rendering is checked on every page, also those this category leaves out.
            pagina->SetTabVisible(true);
            ui::person::choose(d.PageControl1, *pagina);
            QApplication::processEvents();
            // Gives the server time to show the new page before its picture is read back.
            QTest::qWait(50);
            SCOPED_TRACE(pagina->Name().toStdString());
            paginasVistas << pagina->Name();
            daTela(janela, janela->rect()).save(pasta.filePath(pagina->Name() + QStringLiteral(".png")));
            QWidget* area = pagina->widget();
            int cabecalhos = 0;
            for (QTableView* tabela : area->findChildren<QTableView*>()) {
                if (!tabela->isVisible() || tabela->width() < 40)
                    continue;
                QHeaderView* cabeca = tabela->horizontalHeader();
                ASSERT_TRUE(cabeca->isVisible()) << tabela->objectName().toStdString();
                for (int c = 0; c < cabeca->count(); ++c) {
                    // Columns scrolled out past the right edge have no pixels to check.
                    if (cabeca->isSectionHidden(c) || cabeca->sectionViewportPosition(c) >= cabeca->width())
                        continue;
                    const QString titulo = tabela->model()->headerData(c, Qt::Horizontal).toString();
                    const int x = cabeca->sectionViewportPosition(c);
                    // Cut to the part that shows: a column 200 wide starting at 900 in a head 1000
                    // wide is checked over 100 pixels.
                    const QRect secao(
                        x, 0, std::min(cabeca->sectionSize(c), cabeca->width() - x), cabeca->height());
                    if (titulo.isEmpty() || secao.width() < 8)
                        continue; // a tick column has no caption
                    // Two pixels are taken off each side so that the section's border does not
                    // pass for a caption.
                    EXPECT_TRUE(desenhado(daTela(cabeca, secao.adjusted(2, 2, -2, -2))))
                        << tabela->objectName().toStdString() << " \"" << titulo.toStdString() << "\"";
                    ++cabecalhos;
                }
            }
            // Without this, a page whose grids were all skipped above would pass with nothing
            // checked.
            EXPECT_GT(cabecalhos, 0) << "no column head shows on the page";
            for (QAbstractButton* botao : area->findChildren<QAbstractButton*>()) {
                // With three pixels taken off each side below, a button 8 pixels wide still leaves
                // 2 to look at.
                if (!botao->isVisible() || botao->width() < 8 || botao->height() < 8)
                    continue;
                EXPECT_TRUE(!botao->text().isEmpty() || !botao->icon().isNull())
                    << botao->objectName().toStdString() << " has neither caption nor glyph";
                EXPECT_TRUE(desenhado(daTela(botao, botao->rect().adjusted(3, 3, -3, -3))))
                    << botao->objectName().toStdString();
            }
        }
        d.Lista.Q_Nota_Entrada.Cancel();
        // Announced before Close, which raises the question; the answer lets the form go on
        // closing.
        host.expectMessage(
            QStringLiteral("A soma das despesas por Invoices deverá ser igual ao Valor total da Nota! "
                           "Deseja continuar?"),
            ui::mrYes);
        d.Close();
    });
    ui::person::click(lista->B_Altera);
    // The loop made every page visible, so all nine are expected, whatever the category would
    // show.
    EXPECT_EQ(paginasVistas.size(), 9) << paginasVistas.join(QLatin1Char(' ')).toStdString();
}

// A click as the window system delivers it, so that a window Qt holds blocked never sees it.
void clicaNaTela(ui::Control& control)
{
    // The click goes to the top-level window, with the control's centre turned into that window's
    // coordinates. The window must already have been shown, or it may have no handle yet.
    QWidget* w = control.widget();
    QTest::mouseClick(
        w->window()->windowHandle(), Qt::LeftButton, {}, w->mapTo(w->window(), w->rect().center()));
}

// The same road over the production modal host: the clerk opens an invoice from the list, walks
// every page, saves, leaves, and the list takes a click and a key again.
TEST(DetalheNaTelaReal, AnInvoiceOpenedSavedAndClosedGivesTheListItsInputBack)
{
    // Stands before the first form is built, as there is no fixture to do it.
    if (!ui::screenAvailable())
        GTEST_SKIP() << "no X display (DISPLAY unset or not answering): run under xvfb-run -a";
    ServidorDetalhe db;
    adicionaNotaAberta(db);
    ui::ScopedExceptionHandler tratador { [](const std::exception& error) {
        ADD_FAILURE() << error.what();
    } };
    TF_Nota_Entrada_Novo lista(nullptr);
    core::ScopedValue<TF_Nota_Entrada_Novo*> global(F_Nota_Entrada_Novo, &lista);
    lista.Show();
    lista.BringToFront();
    ASSERT_TRUE(QTest::qWaitForWindowActive(lista.widget()));
    ui::person::click(lista.btnLocaliza);
    ASSERT_TRUE(lista.Q_Nota_Entrada.Locate(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"), 1.0));

    // The same form that the modify button shows, taken beforehand so the timer below can act on
    // it.
    TF_Nota_Entrada_Detalhe_Novo& d = *lista.Detalhe();
    QStringList paginas;
    bool gravou = false;
    // Queued before the click, because the click does not return while the detail form is modal.
    // The timer fires inside that modal loop.
    QTimer::singleShot(0, [&] {
        if (!QTest::qWaitForWindowActive(d.widget())) {
            ADD_FAILURE() << "the detail form never became active";
            // Ends the modal loop; otherwise the click on B_Altera would never return and the test
            // would hang.
            d.SetModalResult(ui::mrAbort);
            return;
        }
        // Only the pages this category shows are visited, as a clerk would find them.
        for (int i = 0; i < d.PageControl1.PageCount(); ++i)
            if (ui::TabSheet* pagina = d.PageControl1.Pages(i); pagina->TabVisible()) {
                ui::person::choose(d.PageControl1, *pagina);
                paginas << pagina->Name();
            }
        // Cleared so that the update looked for below can only come from this save.
        db.server.clearLog();
        clicaNaTela(d.B_Grava);
        gravou = !db.enviados(QStringLiteral("^UPDATE /\\*PRG #1753\\*/ NORVA_MAT\\.NOTA_ENTRADA")).empty();
        clicaNaTela(d.B_Sair);
    });
    // A message box nobody expected would hold the test: it is closed and reported.
    QTimer vigia;
    // Fires again every three seconds inside the modal loops. The detail form is known by its
    // title and left alone.
    QObject::connect(&vigia, &QTimer::timeout, [] {
        if (QWidget* modal = QApplication::activeModalWidget();
            modal && modal->windowTitle() != QLatin1String("Detalhes Nota Entrada")) {
            ADD_FAILURE() << "unexpected window: " << modal->windowTitle().toStdString();
            modal->close();
        }
    });
    vigia.start(3000);
    ui::person::click(lista.B_Altera);
    vigia.stop();
    EXPECT_TRUE(gravou) << "the save sent no update of the invoice";
    EXPECT_GE(paginas.size(), 2) << paginas.join(QLatin1Char(' ')).toStdString();
    EXPECT_FALSE(d.widget()->isVisible());
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);

    // The list takes a click and a key again.
    ASSERT_TRUE(QTest::qWaitForWindowActive(lista.widget()));
    // Cleared so that the query found next proves this very click reached the list.
    db.server.clearLog();
    clicaNaTela(lista.btnLocaliza);
    EXPECT_FALSE(db.enviados(QStringLiteral("^SELECT /\\*PRG# 1753\\*/ N\\.\\*")).empty());
    // The keys are sent to the window, and Qt passes them to the widget with the focus, so the
    // search box must have it first.
    lista.Word_Search.SetFocus();
    for (const char tecla : { '1', '5' })
        QTest::keyClick(lista.widget()->windowHandle(), tecla);
    EXPECT_EQ(lista.Word_Search.Text(), QStringLiteral("15"));
}

} // namespace
