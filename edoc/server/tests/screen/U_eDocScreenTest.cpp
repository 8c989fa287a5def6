// The manager form on a real X server: it shows over the list that opened it with its record view's
// captions and values, its buttons' captions whole and the manager's status, and closing it gives
// the list back its activation.

#include <functional>
#include <memory>
#include <vector>

#include <QAbstractButton>
#include <QApplication>
#include <QHeaderView>
#include <QMessageBox>
#include <QTableView>
#include <QTest>
#include <QTimer>

#include "edoc/dialogs/CancelamentoEdoc.h"
#include "edoc/server/U_eDoc.h"
#include "edoc/server/tests/CenarioEnvio.h"
#include "framework/U_Preview.h"
#include "platform/ui/Application.h"
#include "platform/ui/Form.h"
#include "platform/ui/Screen.h"
#include "testing/Captions.h"
#include "testing/TelaTeste.h"

#include <gtest/gtest.h>

namespace {

// The list the manager opens over, on the scenario of the test.
template<class Cenario> class NaTela : public ::testing::Test, public Cenario {
protected:
    // The window under the manager. It is built in SetUp, must outlive the whole modal call, and
    // is what each test expects to be active again at the end.
    std::unique_ptr<ui::Form> lista;
    // Looks already spent by quandoAtiva. It is not reset, which holds because gtest builds a new
    // fixture for each test and each test calls quandoAtiva once.
    int m_tentativas = 0;
    // The poll is kept in the fixture because quandoAtiva returns before it runs, and because the
    // timers capture only `this` and call it again through this member.
    std::function<void()> m_confere;
    // An exception handed to this handler becomes a failure of the running test, with its text,
    // instead of passing unnoticed inside an event handler.
    ui::ScopedExceptionHandler tratador { [](const std::exception& error) {
        ADD_FAILURE() << error.what();
    } };

    void SetUp() override
    {
        // The skip returns from SetUp and gtest then leaves out the test body, but TearDown still
        // runs, with `lista` null.
        if (!ui::screenAvailable())
            GTEST_SKIP() << "no X display (DISPLAY unset or not answering): run under xvfb-run -a";
        lista = tela_teste::listaAtiva(QStringLiteral("Notas"));
        // A fatal failure here keeps the test body from running: unless the list was active to
        // begin with, the later checks that it gets its activation back would prove nothing.
        ASSERT_TRUE(QTest::qWaitForWindowActive(lista->widget()));
    }
    // Runs `acao` once the modal form is the active window, else fails and closes it.
    void quandoAtiva(ui::Form* f, std::function<void()> acao)
    {
        // This runs from a timer inside the form's own modal loop. It has three ways out: look
        // again later, give up and close the form, or run `acao` and close the form.
        m_confere = [this, f, acao = std::move(acao)] {
            auto* janela = QApplication::activeModalWidget();
            // The counter moves only while another window, or none, is on top. Attempts 1 to 99
            // each ask for another look 50 ms later and the 100th falls through to the failure
            // below, so the wait is about 5 seconds.
            if (janela != f->widget() && ++m_tentativas < 100) {
                QTimer::singleShot(50, [this] { m_confere(); });
                return;
            }
            // Reached with the right window on top or with the attempts used up. Being the modal
            // window is not enough: the X server must also have given it the activation, which
            // comes later.
            if (janela != f->widget() || !QTest::qWaitForWindowActive(janela)) {
                ADD_FAILURE() << "the manager never became active";
                // Without this the modal call in the test body would go on waiting and the test
                // would hang instead of failing.
                f->Close();
                return;
            }
            // An ASSERT inside `acao` returns only from `acao`, so the form is still closed on the
            // next line and the test body goes on.
            acao();
            f->Close();
        };
        // Only queues the first look. The test must call quandoAtiva before the gerenciar method,
        // because that call blocks and it is its event loop that fires this timer.
        QTimer::singleShot(100, [this] { m_confere(); });
    }
    void TearDown() override
    {
        // The list goes first, while the application is still whole. The tests create the manager
        // with new and never delete it, so the application's owned objects are released after it.
        lista.reset();
        ui::application().freeOwned();
    }
};

class GerenciadorNaTela : public NaTela<test::CenarioGerenciador> { };

// The checks in the callback run while gerenciarNFe is still blocked on the open form; those after
// the call run once the callback has returned and quandoAtiva has closed the form.
TEST_F(GerenciadorNaTela, ShowsTheRecordAndTheManagerOverTheList)
{
    auto* f = new TF_eDoc();
    f->fncSetIdentificador(kIdentificadorNotaEntrada.toString());
    // Set on the callback's last line, so it stays false both when the form never became active
    // and when the callback left early.
    bool visto = false;
    quandoAtiva(f, [&] {
        QWidget* janela = f->widget();
        tela_teste::confereJanela(janela);
        EXPECT_EQ(janela->windowTitle(), QStringLiteral("Gerenciador e-Doc"));
        // Label and value are both looked up by the field name, so the pair shows that the caption
        // "Razão Social" stands with the content of NOME_DEST and not with another field.
        EXPECT_EQ(f->legendaNFe(QStringLiteral("NOME_DEST"))->Caption(), QStringLiteral("Razão Social"));
        EXPECT_EQ(f->campoNFe(QStringLiteral("NOME_DEST"))->Caption(),
            QStringLiteral("Frigorífico Boi Gordo Ltda"));
        EXPECT_EQ(f->comboModo.Text(), QStringLiteral("Normal"));
        EXPECT_EQ(f->GroupBoxEdoc.Caption(), QStringLiteral("Gerenciador e-Doc"));
        EXPECT_EQ(f->GroupBoxProgresso.Caption(), QStringLiteral("Progresso"));
        for (ui::Button* b : { &f->btnEnvia, &f->btnResolve, &f->btnCancela, &f->btnAtualizaStatus })
            EXPECT_TRUE(b->Visible()) << b->Name().toStdString();
        // Compared with an empty list instead of testing for emptiness, so that a failure prints
        // the entries found.
        EXPECT_EQ(test::overlappingControls(f->Panel1), QStringList());
        visto = true;
    });
    // Blocks until the form is closed, then gives back the record; its id must still be the note
    // asked for.
    const TNFe r = f->gerenciarNFe(5101);
    EXPECT_TRUE(visto);
    EXPECT_EQ(r.id_nota, 5101);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    // The window manager hands the activation back some time after the form closes, so the test
    // waits for it before reading activeWindow below.
    EXPECT_TRUE(QTest::qWaitForWindowActive(lista->widget()));
    EXPECT_EQ(QApplication::activeWindow(), lista->widget());
}

} // namespace

namespace {

class EnvioNaTela : public NaTela<test::CenarioEnvio> { };

// "Envia" pressed on the screen: the note goes out, the log panel shows the authorisation in green,
// the buttons are enabled again and the form stays active over the list until it is closed.
TEST_F(EnvioNaTela, SendingShowsTheOutcomeInTheLogPanel)
{
    notas = { { 5101, test::chave(1) } };
    // The reply has to be in place before the click below. Its text "Autorizado o uso da NF-e" is
    // what the log line must carry after the "NFe: 1 : " prefix.
    manager.responde("/ManagerAPIWeb/nfe/consulta?Campos=",
        linha(test::chave(1), "100", QStringLiteral("Autorizado o uso da NF-e"), "AUTORIZADA").toStdString());
    auto* f = new test::FormEnvio();
    bool visto = false;
    quandoAtiva(f, [&] {
        // mouseClick delivers press and release directly and returns after the button's handler,
        // so the log is read on the next line without waiting. A send that finished later, from
        // the event loop, would need a wait here.
        QTest::mouseClick(f->btnEnvia.widget(), Qt::LeftButton);
        const QString log = f->logGerenciador().texto;
        EXPECT_TRUE(log.contains(QStringLiteral("NFe: 1 : Autorizado o uso da NF-e"))) << log.toStdString();
        // The outcome's line is green; the send's later steps write theirs after it.
        int linhaAutorizada = -1;
        // There is no break, so the last matching line wins; -1 stays when no line matches.
        for (int i = 0; i < f->RichProgresso.LineCount(); ++i)
            if (f->RichProgresso.Line(i).contains(QStringLiteral("NFe: 1 : Autorizado o uso da NF-e")))
                linhaAutorizada = i;
        // Stops the callback when the line was not found, so that LineColor is not asked for line
        // -1.
        ASSERT_GE(linhaAutorizada, 0);
        EXPECT_EQ(f->RichProgresso.LineColor(linhaAutorizada), ui::clGreen);
        EXPECT_TRUE(f->btnEnvia.Enabled());
        // The manager is again the top modal window: the send left no message box or other dialog
        // open over it.
        EXPECT_EQ(QApplication::activeModalWidget(), f->widget());
        visto = true;
    });
    f->gerenciarNFe(5101);
    EXPECT_TRUE(visto);
    EXPECT_EQ(ids("PRG #2182").size(), 1u);
    EXPECT_TRUE(QTest::qWaitForWindowActive(lista->widget()));
}

} // namespace

namespace {

// Adds a second kind of wait to NaTela. quandoAtiva has room for one poll, the one that is running
// when a test presses a button, so windows that open over the manager need polls of their own that
// can be started from inside it.
class CancelaNaTela : public NaTela<test::CenarioEnvio> {
protected:
    // Each poll lives here, so that a poll may start the next one while it runs.
    std::vector<std::shared_ptr<std::function<void()>>> m_sondas;

    // Polls the modal window on top until `pronto` takes it (true), at most 100 times.
    void quandoModal(std::function<bool(QWidget*)> pronto)
    {
        // The poll is allocated on the heap so that its address stays the same while timers and
        // other polls come and go.
        auto sonda = std::make_shared<std::function<void()>>();
        // The closure refers to itself through a weak pointer. With a shared one it would own
        // itself and never be freed; the one owner is m_sondas.
        std::weak_ptr<std::function<void()>> fraca = sonda;
        // Held through a pointer because the lambda is not mutable and could not change an int
        // captured by value.
        auto tentativas = std::make_shared<int>(0);
        *sonda = [fraca, tentativas, pronto = std::move(pronto)] {
            // `pronto` sees whichever modal window is on top, which may still be the one before
            // the expected one. It must answer false to a window it does not want, and the poll
            // then looks again.
            QWidget* janela = QApplication::activeModalWidget();
            if (janela && pronto(janela))
                return;
            // Each look without a taker counts once. The 100th reports the failure and starts no
            // further timer, so the poll ends after about 5 seconds plus the time `pronto` itself
            // spends waiting.
            if (++*tentativas >= 100) {
                ADD_FAILURE() << "the expected window never came up";
                return;
            }
            QTimer::singleShot(50, [fraca] {
                // When the fixture is gone the lock fails and a timer still pending does nothing;
                // when it succeeds, the shared pointer keeps the closure alive for as long as it
                // runs.
                if (auto s = fraca.lock())
                    (*s)();
            });
        };
        // A nested call may make this vector grow while an outer poll is running. Only the
        // pointers move then; the running closure stays where it is.
        m_sondas.push_back(sonda);
        // The first look also comes from the event loop, so quandoModal has to be called before
        // the click that opens the window.
        QTimer::singleShot(50, [fraca] {
            if (auto s = fraca.lock())
                (*s)();
        });
    }
};

// "Cancela" on the screen: the question, then the cancellation dialog over the manager as the active
// window; its "OK" gives the manager back, which shows the cancellation.
TEST_F(CancelaNaTela, TheDialogShowsOverTheManagerAndGivesItBack)
{
    notas = { { 5101, test::chave(1), 1, 1, QStringLiteral("A") } };
    server.addResult("PRG #2117", { { "QTD", db::FieldType::Integer } }, { { 0 } });
    // The answer declares its columns but has no row: the query succeeds and finds no MDF-e.
    server.addResult("PRG #2121",
        { { "ID_MDFE", db::FieldType::Integer }, { "SITUACAO_MDFE", db::FieldType::String },
            { "DESCRICAO_SITUACAO", db::FieldType::String } },
        {});
    server.addResult("EXIGE_RECEPCAO_CANCELAMENTO, REALIZA_RECEPCAO_AUTO",
        { { "EXIGE_RECEPCAO_CANCELAMENTO", db::FieldType::Float },
            { "REALIZA_RECEPCAO_AUTO", db::FieldType::Float } },
        { { 0.0, 0.0 } });
    // The manager answers twice: first the cancellation itself, then the consultation registered
    // below, which reports the note as cancelled. Both are registered before the button is
    // pressed.
    manager.responde("/ManagerAPIWeb/nfe/cancela", "OK|101|Cancelamento de NF-e homologado");
    manager.responde("/ManagerAPIWeb/nfe/consulta?limite=1&Campos=nprotenvio",
        linha(test::chave(1), "101", QStringLiteral("Cancelamento homologado"), "CANCELADA").toStdString());
    auto* f = new test::FormEnvio();
    bool dialogoVisto = false;
    // The waits are nested in the order the windows appear: manager, question, dialog. Each is
    // started before the step that opens its window.
    quandoAtiva(f, [&] {
        quandoModal([&](QWidget* janela) {
            auto* pergunta = qobject_cast<QMessageBox*>(janela);
            // At the first looks the manager itself may still be the top modal window; the cast
            // then fails and the poll tries again.
            if (!pergunta)
                return false;
            // Started from within the first poll because the click on btnCancela does not return
            // until the question and the dialog are both closed.
            quandoModal([&](QWidget* outra) {
                auto* d = dynamic_cast<TF_eDocCancelamento*>(ui::Control::of(outra));
                // Rejects the question while it is still closing, and the dialog until it is
                // active, so that the checks and the click below run once, on a window that is
                // ready.
                if (!d || !QTest::qWaitForWindowActive(outra))
                    return false;
                tela_teste::confereJanela(outra);
                EXPECT_EQ(QApplication::activeWindow(), outra);
                // The justification goes in before "OK" is pressed, since that click ends the
                // dialog.
                d->MemoJustificativaCancelamento.SetText(QStringLiteral("Venda desfeita pelo cliente"));
                QTest::mouseClick(d->B_OK.widget(), Qt::LeftButton);
                dialogoVisto = true;
                return true;
            });
            pergunta->button(QMessageBox::Yes)->click();
            return true;
        });
        // Both windows open and close inside this call, which is why dialogoVisto can be checked
        // right after it.
        QTest::mouseClick(f->btnCancela.widget(), Qt::LeftButton);
        EXPECT_TRUE(dialogoVisto);
        EXPECT_EQ(QApplication::activeModalWidget(), f->widget());
        EXPECT_TRUE(QTest::qWaitForWindowActive(f->widget()));
        // The cancellation sent the statement tagged PRG #2184 exactly once.
        EXPECT_EQ(server.statements("PRG #2184").size(), 1u);
    });
    f->gerenciarNFe(5101);
    EXPECT_TRUE(dialogoVisto);
    // Checked after the manager has closed as well, so the activation is followed down both steps:
    // dialog to manager, then manager to list.
    EXPECT_TRUE(QTest::qWaitForWindowActive(lista->widget()));
}

} // namespace

namespace {

// Derives from CancelaNaTela for its quandoModal; nothing of the cancellation is set up here.
class PreviewNaTela : public CancelaNaTela { };

// "Preview" on a note in typing, on the screen: the conference DANFE in the preview window over the
// manager as the active window; closing it gives the manager back.
TEST_F(PreviewNaTela, TheConferencePreviewShowsOverTheManagerAndGivesItBack)
{
    notas = { { 5101, test::chave(1), 1, 1, QStringLiteral("D") } };
    server.addResult("PRG #2198", { { "QTD", db::FieldType::Integer } }, { { 0 } });
    // Values are matched to columns by position, so a column added to the list needs its value at
    // the same place in the row. The id, the key and the situation "D" repeat those given in
    // `notas`.
    server.addResult("PRG #2199",
        { { "ID_NOTA_FISCAL", db::FieldType::Integer }, { "NUMERO_DOCUMENTO", db::FieldType::Integer },
            { "SERIE", db::FieldType::Integer }, { "CHAVE_ACESSO", db::FieldType::String },
            { "NOME_DEST", db::FieldType::String }, { "VALOR_TOTAL", db::FieldType::Float },
            { "SITUACAO", db::FieldType::String } },
        { { 5101, 101, 1, test::chave(1), QStringLiteral("Frigorífico Boi Gordo Ltda"), 15230.5,
            QStringLiteral("D") } });
    // The note's items and duplicates: none.
    server.addResult("PRG #2877", { { "CODIGO_PRODUTO", db::FieldType::String } }, {});
    server.addResult("PRG #2878", { { "NDUP", db::FieldType::String } }, {});
    manager.responde("/ManagerAPIWeb/nfe/modo?ImprimirUnidadeTributada=", "OK");
    auto* f = new test::FormEnvio();
    bool vista = false;
    quandoAtiva(f, [&] {
        quandoModal([&](QWidget* janela) {
            // Control::of leads from the Qt widget back to the form that owns it; the cast is null
            // for any other window, the manager included, and the poll goes on.
            auto* p = dynamic_cast<TF_Preview*>(ui::Control::of(janela));
            if (!p || !QTest::qWaitForWindowActive(janela))
                return false;
            // The window manager may hand the focus back to the manager for a moment before the
            // preview keeps it.
            EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == janela; }));
            // One page is what the conference gives for a note whose items and duplicates are both
            // empty.
            EXPECT_EQ(p->ppViewer1.PageCount(), 1);
            vista = true;
            // Ends the preview's modal loop from inside it. Until then the click on btnPreview
            // below does not return.
            p->Close();
            return true;
        });
        QTest::mouseClick(f->btnPreview.widget(), Qt::LeftButton);
        EXPECT_TRUE(vista);
        EXPECT_EQ(QApplication::activeModalWidget(), f->widget());
        EXPECT_TRUE(QTest::qWaitForWindowActive(f->widget()));
        // The button must be usable again once the preview is closed, so that the user can ask for
        // another.
        EXPECT_TRUE(f->btnPreview.Enabled());
    });
    f->gerenciarNFe(5101);
    EXPECT_TRUE(vista);
    EXPECT_TRUE(QTest::qWaitForWindowActive(lista->widget()));
}

} // namespace

namespace {

class CTeNaTela : public NaTela<test::CenarioGerenciador> { };

// The CT-e tab on the screen: its grid's heads read back from the shown table, each head and the
// money value whole in its column.
TEST_F(CTeNaTela, TheGridShowsItsHeadsAndValuesWhole)
{
    // One row of fifteen values in the order of the fifteen columns. The amount 1234567.5 is the
    // value whose formatted text is checked further down.
    server.addResult("PRG #2601",
        { { "ID_CTE", db::FieldType::Float }, { "CODIGO_EMPRESA", db::FieldType::Float },
            { "MODELO_DOCUMENTO_FISCAL", db::FieldType::String }, { "ESPECIE", db::FieldType::String },
            { "SERIE", db::FieldType::Integer }, { "NUMERO_DOCUMENTO", db::FieldType::Integer },
            { "SITUACAO_NOTA", db::FieldType::String }, { "MODO", db::FieldType::String },
            { "DESCRICAO_TIPO_CTE", db::FieldType::String },
            { "DESTINATARIO_RAZAO_SOCIAL", db::FieldType::String },
            { "VALOR_PRESTACAO_SERVICO_TOTAL", db::FieldType::Float },
            { "CHAVE_ACESSO", db::FieldType::String }, { "CNPJ", db::FieldType::String },
            { "SEL", db::FieldType::Integer }, { "ID_NOTA_FISCAL", db::FieldType::Float } },
        { { 8101.0, 1.0, QStringLiteral("57"), QStringLiteral("CTe"), 1, 300, QStringLiteral("Em Digitação"),
            QStringLiteral("Normal"), QStringLiteral("Complemento de Valores"),
            QStringLiteral("Mercado Central Ltda"), 1234567.5,
            QStringLiteral("43240511222333000181570010000003001000003004"), QStringLiteral("11222333000181"),
            1, 8101.0 } });
    manager.responde("/ManagerAPIWeb/cte/modo?GETVENCIMENTOCERTIFICADO", "20/02/2027 23:59:59");
    auto* f = new TF_eDoc();
    bool visto = false;
    quandoAtiva(f, [&] {
        tela_teste::confereJanela(f->widget());
        // The table is reached through the Qt widget below the grid, so heads and widths are those
        // of the shown table and not the grid object's own settings.
        auto* grade = f->cxGridCTeAvulso.widget()->findChild<QTableView*>();
        ASSERT_NE(grade, nullptr);
        QStringList cabecas;
        for (int c = 0; c < grade->model()->columnCount(); ++c) {
            // Hidden columns have no width to check, and their heads must stay out of the list
            // compared below.
            if (grade->horizontalHeader()->isSectionHidden(c))
                continue;
            const QString cabeca = grade->model()->headerData(c, Qt::Horizontal).toString();
            cabecas << cabeca;
            // A lower bound: the width of the text alone, without margins, measured in the table's
            // font.
            EXPECT_GE(grade->columnWidth(c), grade->fontMetrics().horizontalAdvance(cabeca))
                << cabeca.toStdString();
        }
        // The first visible head is left out. The others are compared in screen order, so moving a
        // column fails here too; heads such as "Averbação" and "Emissão" are expected although the
        // answer above carries no such field.
        EXPECT_EQ(cabecas.mid(1),
            QStringList({ "Mod", "Esp", "Série", "Documento", "Situação", "Modo", "Tipo Cte", "Averbação",
                "Sit", "Destinatário", "Razão Social", "Emissão", "Valor Total", "Usuário Criação",
                "Chave Acesso" }));
        ui::GridDBTableView& v = f->cxGridDBTCTeAvulso;
        const ui::GridDBColumn* valor
            = v.GetColumnByFieldName(QStringLiteral("VALOR_PRESTACAO_SERVICO_TOTAL"));
        // Row 0 formatted as the grid shows it: 1234567.5 becomes "1.234.567,50", with two
        // decimals, a point for thousands and a comma for decimals.
        const QString texto = v.DisplayText(0, valor);
        EXPECT_EQ(texto, QStringLiteral("1.234.567,50"));
        // Here the column is found by its head, because columnWidth needs the position in the Qt
        // model.
        for (int c = 0; c < grade->model()->columnCount(); ++c)
            if (grade->model()->headerData(c, Qt::Horizontal).toString() == u"Valor Total") {
                // The text and the cell's margins.
                EXPECT_GE(grade->columnWidth(c), grade->fontMetrics().horizontalAdvance(texto) + 8);
            }
        visto = true;
    });
    f->gerenciarCTe();
    EXPECT_TRUE(visto);
    EXPECT_TRUE(QTest::qWaitForWindowActive(lista->widget()));
}

} // namespace

namespace {

class RomaneioNaTela : public NaTela<test::CenarioGerenciador> { };

// The load tab on the screen: the grid's heads read back from the shown table, each whole in its
// column, the tick column a check box per row, the value and weight whole; closing gives the list back.
TEST_F(RomaneioNaTela, TheLoadGridShowsItsHeadsAndTicks)
{
    // Two rows that differ in SEL, 1 and 0, so that the tick column is checked in both states.
    // Both belong to load 900.
    server.addResult("PRG #2841",
        { { "SEL", db::FieldType::Integer }, { "MODELO", db::FieldType::String },
            { "ESPECIE", db::FieldType::String }, { "SERIE", db::FieldType::Integer },
            { "NUMERO_DOCUMENTO", db::FieldType::Integer }, { "SEQUENCIAL_ROMANEIO", db::FieldType::Integer },
            { "SITUACAO_NOTA", db::FieldType::String }, { "NOME_DEST", db::FieldType::String },
            { "VALOR_TOTAL", db::FieldType::Float }, { "PESO_BRUTO", db::FieldType::Float },
            { "REENTREGA", db::FieldType::String }, { "ID_NOTA_FISCAL", db::FieldType::Integer },
            { "CODIGO_EMPRESA", db::FieldType::Float }, { "QTDE_REENTREGA", db::FieldType::Integer } },
        { { 1, QStringLiteral("55"), QStringLiteral("NFe"), 1, 4601, 900, QStringLiteral("Em Digitação"),
              QStringLiteral("Mercado Central Ltda"), 1234567.5, 12812.125, QStringLiteral("Não"), 6601, 1.0,
              0 },
            { 0, QStringLiteral("55"), QStringLiteral("NFe"), 1, 4602, 900, QStringLiteral("Autorizado"),
                QStringLiteral("Açougue Boi Bom"), 880.0, 15.5, QStringLiteral("Não"), 6602, 1.0, 0 } });
    // One answer serves two statements: the bracket makes the key match both PRG #2842 and PRG
    // #2843, and both find nothing.
    server.addResult("PRG #284[23]", { { "ID", db::FieldType::Integer } }, {});
    auto* f = new TF_eDoc();
    bool visto = false;
    quandoAtiva(f, [&] {
        tela_teste::confereJanela(f->widget());
        auto* grade = f->cxGridRomaneio.widget()->findChild<QTableView*>();
        ASSERT_NE(grade, nullptr);
        QStringList cabecas;
        for (int c = 0; c < grade->model()->columnCount(); ++c) {
            if (grade->horizontalHeader()->isSectionHidden(c))
                continue;
            const QString cabeca = grade->model()->headerData(c, Qt::Horizontal).toString();
            cabecas << cabeca;
            // Column 0 is the tick column; it has no part in the width check and its head is
            // dropped by mid(1) below.
            if (c > 0) {
                EXPECT_GE(grade->columnWidth(c), grade->fontMetrics().horizontalAdvance(cabeca))
                    << cabeca.toStdString();
            }
        }
        EXPECT_EQ(cabecas.mid(1),
            QStringList({ "Mod", "Esp", "Série", "Documento", "Romaneio", "Situação", "Modo", "Pedido",
                "Reentrega", "Destinatário", "Razão Social", "Emissão", "Movimento", "Valor Total",
                "Esp. Cob", "Banco", "Categoria", "Usuário Criação", "Chave de Acesso", "Peso Bruto",
                "Transportadora" }));
        // The tick column: a check box per row, as the list ticked it.
        QAbstractItemModel* modelo = grade->model();
        // The flag is what makes Qt treat the cell as a check box; the state comes from SEL, so
        // row 0 is checked and row 1 is not.
        EXPECT_TRUE(modelo->flags(modelo->index(0, 0)) & Qt::ItemIsUserCheckable);
        EXPECT_EQ(modelo->data(modelo->index(0, 0), Qt::CheckStateRole).toInt(), Qt::Checked);
        EXPECT_EQ(modelo->data(modelo->index(1, 0), Qt::CheckStateRole).toInt(), Qt::Unchecked);
        ui::GridDBTableView& v = f->DBTVRomaneio;
        // The two columns differ in decimals: the amount shows two and the weight three, so
        // 12812.125 keeps its last digit as "12.812,125".
        for (const auto& [campo, esperado] :
            { std::pair { "VALOR_TOTAL", "1.234.567,50" }, std::pair { "PESO_BRUTO", "12.812,125" } }) {
            const QString texto = v.DisplayText(0, v.GetColumnByFieldName(QString::fromLatin1(campo)));
            EXPECT_EQ(texto, QString::fromLatin1(esperado));
            // The grid column's Index is used as the section number of the Qt table, so both must
            // count the columns alike, hidden ones included.
            const int c = v.GetColumnByFieldName(QString::fromLatin1(campo))->Index();
            EXPECT_GE(grade->columnWidth(c), grade->fontMetrics().horizontalAdvance(texto) + 8) << campo;
        }
        EXPECT_TRUE(f->btnExportaRomaneioExcel.Visible());
        EXPECT_TRUE(f->btnDesfazer.Visible());
        visto = true;
    });
    // Load 900, the SEQUENCIAL_ROMANEIO of both rows, goes in under key 14 before the tab is
    // opened.
    InsereClausulaIn(14, 900);
    f->gerenciarRomaneio();
    EXPECT_TRUE(visto);
    EXPECT_TRUE(QTest::qWaitForWindowActive(lista->widget()));
}

} // namespace
