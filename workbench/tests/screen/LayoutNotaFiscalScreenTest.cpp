// The invoice layouts on a real X server over the workbench: the list, its record form and the
// report designer each show over the window that opened it, captioned, with their buttons whole and
// the list's column heads, and closing each gives that window back its activation.

#include <functional>
#include <memory>

#include <QAbstractButton>
#include <QApplication>
#include <QTableView>
#include <QTest>
#include <QTimer>

#include "edoc/documents/LayoutNotaFiscal.h"
#include "edoc/documents/LayoutNotaFiscalDetalhe.h"
#include "framework/ModuleContext.h"
#include "platform/db/Database.h"
#include "platform/db/scripted/Server.h"
#include "platform/fiscal/Scripted.h"
#include "platform/ui/Application.h"
#include "platform/ui/Person.h"
#include "platform/ui/Screen.h"
#include "testing/TelaTeste.h"
#include "workbench/WorkbenchForm.h"

#include <gtest/gtest.h>

namespace {

using db::FieldType;

// Heads of the first table found under the window, in model order. A window without a table gives
// an empty list, so the comparison fails instead of crashing.
QStringList cabecalhos(QWidget* janela)
{
    QStringList r;
    auto* tabela = janela->findChild<QTableView*>();
    if (!tabela)
        return r;
    for (int i = 0; i < tabela->model()->columnCount(); ++i)
        r << tabela->model()->headerData(i, Qt::Horizontal).toString();
    return r;
}

// Runs `abre`, which shows a modal window; once the window with `caption` is active it is checked
// and `fecha` closes it. True when `pai` is the active window again afterwards.
bool sobre(QWidget* pai, const QString& caption, const std::function<void()>& abre,
    const std::function<void(QWidget*)>& fecha)
{
    // State shared between sobre and its timer callbacks. tenta looks for the window once and
    // re-arms itself, and ativa turns false when the search is over.
    struct Busca {
        bool ativa = true;
        // At 10 ms between looks, 500 of them give the window about five seconds.
        int tentativas = 500;
        std::function<void()> tenta;
    };
    auto busca = std::make_shared<Busca>();
    // tenta is stored inside Busca, so capturing the shared_ptr there would form a cycle and never
    // free it. The weak pointer also guards late timers: once sobre has returned the lock fails,
    // before the captured references are touched.
    std::weak_ptr<Busca> fraca = busca;
    busca->tenta = [fraca, &caption, &fecha] {
        const auto b = fraca.lock();
        if (!b || !b->ativa)
            return;
        QWidget* janela = QApplication::activeModalWidget();
        // The title is compared because calls are nested: while the designer is opening, the
        // active modal window may still be the record form. When the looks run out with another
        // window on top, the title check further down reports it.
        if ((!janela || janela->windowTitle() != caption) && --b->tentativas > 0) {
            QTimer::singleShot(10, b->tenta);
            return;
        }
        // Cleared before the waits below, which run the event loop, so that the search cannot
        // start a second time.
        b->ativa = false;
        if (!janela || !QTest::qWaitForWindowActive(janela)) {
            ADD_FAILURE() << caption.toStdString() << " never became active";
            if (janela)
                janela->close();
            return;
        }
        EXPECT_EQ(janela->windowTitle(), caption);
        QTest::qWait(50);
        tela_teste::confereJanela(janela);
        fecha(janela);
    };
    // Queued first, since abre blocks for as long as its modal window is open.
    QTimer::singleShot(0, busca->tenta);
    abre();
    // Stops a search still pending when abre returned without the window ever being found.
    busca->ativa = false;
    return QTest::qWaitForWindowActive(pai) && QApplication::activeWindow() == pai;
}

// Clicks the first visible button whose text matches exactly, the "&" of its shortcut included,
// and fails when there is none.
void clicaBotao(QWidget* janela, const QString& texto)
{
    for (QAbstractButton* botao : janela->findChildren<QAbstractButton*>())
        if (botao->text() == texto && botao->isVisible()) {
            // Returns right after the click, which may close the window that holds the remaining
            // buttons.
            botao->click();
            return;
        }
    ADD_FAILURE() << "no button " << texto.toStdString();
}

// Three calls of sobre, one inside the other: list, record form, designer. Each inner window is
// opened and closed within the closing step of the outer one, so the windows go away in the
// reverse of the order they came.
TEST(LayoutNotaFiscalNaTela, TheListItsRecordAndTheDesignerShowOverTheWorkbenchAndGiveItBack)
{
    if (!ui::screenAvailable())
        GTEST_SKIP() << "no X display (DISPLAY unset or not answering): run under xvfb-run -a";
    db::scripted::Server server;
    db::scripted::Connection connection { server };
    fiscal::scripted::Server fiscalServer;
    fiscal::ScopedFactory installed { fiscalServer.factory() };
    ModuleContext contexto;
    contexto.database().Attach(connection);
    ui::ScopedExceptionHandler tratador { [](const std::exception& error) {
        ADD_FAILURE() << error.what();
    } };
    // The list's row has a null LAYOUT; the report text itself comes from the separate query for
    // the same id 3 below.
    server.addResult("^select \\* from norva_fis\\.layout_nota_fiscal",
        { { "ID_LAYOUT_NOTA_FISCAL", FieldType::Float }, { "DESCRICAO" }, { "LAYOUT", FieldType::Blob } },
        { { 3.0, QStringLiteral("DANFE LASER"), QVariant() } });
    server.addResult("^SELECT CAST\\(NULL AS VARCHAR2\\(2\\)\\) CONECTOR",
        { { "CONECTOR" }, { "CAMPO" }, { "OPERADOR" }, { "VALOR1" }, { "VALOR2" } },
        std::vector<db::scripted::Row> {});
    server.addResult("get_NO_INSERT",
        { { "NO_INSERT", FieldType::Float }, { "NO_UPDATE", FieldType::Float },
            { "NO_DELETE", FieldType::Float } },
        { { 0.0, 0.0, 0.0 } });
    server.addAffected("^update NORVA_FIS\\.LAYOUT_NOTA_FISCAL", 1);
    server.addResult("^SELECT ID_LAYOUT_NOTA_FISCAL, DESCRICAO, LAYOUT",
        { { "ID_LAYOUT_NOTA_FISCAL", FieldType::Float }, { "DESCRICAO" }, { "LAYOUT", FieldType::Blob } },
        { { 3.0, QStringLiteral("DANFE LASER"),
            QByteArray("<report name=\"DANFE LASER\" pipeline=\"RBpp_NotaFiscal\"></report>") } });

    WorkbenchForm bancada(nullptr);
    bancada.Show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(bancada.widget()));
    TF_LayoutNotaFiscal lista(&bancada);
    // Both flags start false and are set only inside the nested steps, so a window that never
    // opened fails its check at the end.
    bool detalheDevolve = false;
    bool editorDevolve = false;
    const bool listaDevolve = sobre(
        bancada.widget(), QStringLiteral("Layout Nota Fiscal"), [&] { lista.ShowModal(); },
        [&](QWidget* janelaLista) {
            QTest::qWait(30);
            EXPECT_EQ(cabecalhos(janelaLista),
                (QStringList { QStringLiteral("Código"), QStringLiteral("Descrição") }));
            detalheDevolve = sobre(
                janelaLista, lista.Detalhe().Caption(), [&] { ui::person::click(lista.B_Altera); },
                [&](QWidget* janelaDetalhe) {
                    EXPECT_EQ(lista.Detalhe().DBEditDescricao.Text(), u"DANFE LASER");
                    // Runs while the record form is still modal, so that form is the one that must
                    // be active again once "&Sair" closes the designer.
                    editorDevolve = sobre(
                        janelaDetalhe, QStringLiteral("Gerador de Relatórios"),
                        [&] { ui::person::click(lista.Detalhe().B_AbrirArquivo); },
                        [](QWidget* editor) { clicaBotao(editor, QStringLiteral("&Sair")); });
                    // Drops any change pending on the record before the form is left, so B_Sair
                    // does not meet a table in edit.
                    lista.MainTable.Cancel();
                    ui::person::click(lista.Detalhe().B_Sair);
                });
            ui::person::click(lista.B_Sair);
        });
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    // The results are checked from the outermost window inwards, each with its own message, so a
    // failure names the window that did not get its activation back.
    EXPECT_TRUE(listaDevolve) << "closing the list left the workbench inactive";
    EXPECT_TRUE(detalheDevolve) << "closing the record form left the list inactive";
    EXPECT_TRUE(editorDevolve) << "closing the designer left the record form inactive";
}

} // namespace
