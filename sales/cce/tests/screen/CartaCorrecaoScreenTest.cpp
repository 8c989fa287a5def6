// The correction letters on a real X server, opened from the invoice list: the letters' list and
// the text form shown whole, a rejected letter's motive in bold red in the log, and each modal
// form giving back the one under it when it closes.

#include <functional>

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTimeZone>
#include <QTimer>

#include "edoc/support/ComponentesEdoc.h"
#include "frame/U_NORVA.h"
#include "platform/core/ScopedValue.h"
#include "platform/db/Database.h"
#include "platform/fiscal/Scripted.h"
#include "platform/ui/Application.h"
#include "platform/ui/Clock.h"
#include "platform/ui/Graphics.h"
#include "platform/ui/Person.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ScriptedHost.h"
#include "sales/cce/CartasCorrecao.h"
#include "sales/cce/U_CartaCorrecaoEletronica.h"
#include "sales/cce/U_CartaCorrecaoEletronicaComponente.h"
#include "sales/cce/U_CartaCorrecaoEletronicaDetalhe.h"
#include "sales/cce/U_CartaCorrecaoEletronicaImpressao.h"
#include "sales/cce/U_Consultar_Eventos_NFe.h"
#include "sales/cce/tests/ServidorCCe.h"
#include "sales/invoices/U_NotasFiscais.h"
#include "testing/TelaTeste.h"
#include "testing/sales/ServidorNotaSaida.h"

#include <gtest/gtest.h>

namespace {

// Drives the correction-letter forms on a live X display, with a scripted database and, where a
// letter is sent, a scripted fiscal server behind them. Opening a modal form blocks the caller, so
// a test first arms quandoModal, whose timer fires inside the form's own event loop and hands the
// form to a step. Steps nest: the step for a lower form arms another before it clicks the button
// that opens the next one. They record what they saw in the test's locals, which are checked once
// the outermost click or call has returned. Without a display the environment skips the run before
// a form is built.
class SemTela : public ::testing::Environment {
public:
    // A skip raised in a global environment's SetUp stops GoogleTest from running the tests
    // themselves, so none of them needs its own display check.
    void SetUp() override
    {
        if (!ui::screenAvailable())
            GTEST_SKIP() << "no X display (DISPLAY unset or not answering): run under xvfb-run -a";
    }
};
::testing::Environment* const semTela = ::testing::AddGlobalTestEnvironment(new SemTela);

// Runs `passo` with the modal form on top once one other than `alemDe` is active, looking again
// from the event loop (a form not shown yet is shown once this returns); null after two seconds.
void quandoModal(QWidget* alemDe, std::function<void(QWidget*)> passo, int tentativas = 100)
{
    // Returns at once and leaves the work to the timer, so it has to be called before the action
    // that blocks. Counting down from 100 to 0 gives 101 looks 20 ms apart, about two seconds;
    // time spent waiting for a window to become active comes on top.
    QTimer::singleShot(20, [alemDe, passo = std::move(passo), tentativas]() mutable {
        QWidget* janela = QApplication::activeModalWidget();
        // The order of the tests matters: the wait, which itself runs the event loop, starts only
        // for a modal form other than `alemDe`. A form that does not become active in time counts
        // as a failed look and is tried again.
        if (janela && janela != alemDe && QTest::qWaitForWindowActive(janela)) {
            // The step runs inside the modal loop of `janela`, so it may click its controls and
            // close it.
            passo(janela);
            return;
        }
        // Null tells the step that its form never came; a step must test its argument before using
        // it.
        if (tentativas == 0) {
            passo(nullptr);
            return;
        }
        // Re-arms with one try less. Moving `passo` out of the capture is why the lambda is
        // mutable; this copy is not used again.
        quandoModal(alemDe, std::move(passo), tentativas - 1);
    });
}

// Control nests three deep: the click on btnCartaCorrecao waits in the list's loop, the outer
// step's click on B_Novo waits in the text form's loop, and the inner step saves, reads the log
// and leaves. The waits then unwind in reverse, and the flags set on the way are checked at the
// end.
TEST(CartaCorrecaoTela, TheListAndTheTextFormShowWholeAndGiveBackTheFormsUnder)
{
    const QDate hoje(2024, 5, 10);
    db::scripted::Server server;
    db::scripted::Connection connection(server);
    db::Database database(QString::fromLatin1(kDataBase));
    database.Attach(connection);
    cce_teste::instalaRegrasCCe(server, QDateTime(hoje, QTime(13, 0), QTimeZone::utc()));
    notas_saida_teste::instalaRegras(server);
    // The row is dated today and carries "I", the code the CkbEmitidas box filters by, so the
    // search made below has to bring back exactly this invoice.
    server.table(QStringLiteral("NOTA_SAIDA"))
        .insert(notas_saida_teste::linha({ 1, 1.0, 1, 7001, hoje, "I", "Faturamento", "55", "Autorizada",
            QStringLiteral("Açougue Bom Corte Comércio de Carnes Ltda"), 1234.5 }));
    server.table(QStringLiteral("NOTA_FISCAL")).insert(cce_teste::linhaNota({ 1, QStringLiteral("A") }));
    fiscal::scripted::Server fiscalServer;
    fiscal::ScopedFactory installed { fiscalServer.factory() };
    // The fiscal exchanges are scripted ahead of the forms: first the query on the invoice's key,
    // answered with situation 100, then the sending of the letter.
    fiscalServer.expect(QStringLiteral("NFe.ConsultarNF"))
        .reply(fiscalServer.replies().situation(fiscal::DocumentKind::Nfe, cce_teste::chave(1), 100));
    // The letter is refused. The red bold log line, the scripted error message and the empty
    // NOTA_FISCAL_CCE table checked below all follow from this reply.
    fiscalServer.expect(QStringLiteral("NFe.EnviarCCe"))
        .reply(fiscalServer.replies().eventBatch(fiscal::DocumentKind::Nfe,
            { { cce_teste::chave(1), QStringLiteral("110110"), 490,
                QStringLiteral("Rejeicao: Texto invalido"), 1 } }));
    // Declared before the value that points at it, so the folder still exists until that value has
    // gone: a QTemporaryDir deletes its folder when destroyed, and locals are destroyed in reverse
    // order.
    QTemporaryDir pasta;
    core::ScopedValue<QString> pastaConfiguracao { edoc::detail::pastaConfiguracaoComponentes(),
        pasta.path() + u'/' };
    ui::FixedClock relogio(QDateTime(hoje, QTime(10, 0)));

    // Declared after the servers, connection and database, so it is destroyed before the objects
    // its queries use.
    TF_NotasFiscais notas(nullptr);
    notas.Show();
    // Mouse clicks need a window that is really on the screen, so the test stops here if it is not
    // exposed.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(notas.widget()));
    ui::person::click(notas.CkbEmitidas);
    // Set after Show, because FormShow puts today in both dates. The period becomes 5 to 10 May
    // 2024; five days is far below the 366 at which B_LocalizaClick opens a message box.
    notas.AdrockDateTimeEdit1.SetDate(hoje.addDays(-5));
    ui::person::click(notas.B_Localiza);
    // Fatal on purpose: with an empty list btnCartaCorrecaoClick returns at once, and the steps
    // below would wait for a form that does not come.
    ASSERT_EQ(notas.cxDBTNotas.RowCount(), 1);

    // Dialogs are answered by the script; the forms run their own modal loops on the screen.
    ui::ScriptedHost host;
    // Turns a complaint of the dialog script into a failure of this test.
    host.onFailure = [](const QString& f) { ADD_FAILURE() << f.toStdString(); };
    ui::setModalHost(nullptr);
    host.expectMessage(QStringLiteral("Ocorreu um erro durante a transmissão da CCe.\rVerifique a mensagem "
                                      "destacada em vermelho no campo \"Progresso da Operação\" !"),
        ui::mrOk);

    // The flags, colour and weight start at values the checks at the end reject, so a step that
    // did not run cannot pass unnoticed.
    bool listaVista = false;
    bool textoVisto = false;
    bool listaDeVolta = false;
    ui::TColor cor = ui::clBlack;
    bool negrito = false;
    // Armed before the click that opens the list, since that click returns only after the list has
    // closed. Capturing the locals by reference relies on the same wait.
    quandoModal(nullptr, [&](QWidget* lista) {
        if (!lista) {
            ADD_FAILURE() << "the letters' list never became active";
            return;
        }
        listaVista = true;
        tela_teste::confereJanela(lista);
        // Read while the list is on top, and it may be null: the inner step and the cast below
        // both test it.
        auto* form = F_CartaCorrecaoEletronicaDetalhe;
        // The list is passed as the form to look past; it is still the active modal form when the
        // timer starts, and would otherwise be taken for the text form.
        quandoModal(lista, [&, form](QWidget* texto) {
            if (!texto || !form) {
                ADD_FAILURE() << "the text form never became active";
                return;
            }
            textoVisto = true;
            tela_teste::confereJanela(texto);
            ui::person::fill(form->cxMemoTextoCorrecao, QStringLiteral("Correção do endereço de entrega"));
            // The click saves and sends within the call, so the log can be read on the next line
            // without waiting.
            ui::person::click(form->B_Grava);
            // Line indexes start at 0, so the newest line, where the motive is expected, is the
            // count less one.
            const int ultima = form->logProgresso.LineCount() - 1;
            cor = form->logProgresso.LineColor(ultima);
            negrito = form->logProgresso.LineBold(ultima);
            // Closing the text form is what lets the click on B_Novo in the outer step return.
            ui::person::click(form->B_Sair);
        });
        // Gives null both when the detail form is missing and when its list is of another type.
        auto* cartas = dynamic_cast<TF_CartaCorrecaoEletronicaComponente*>(form ? form->Lista : nullptr);
        if (!cartas) {
            ADD_FAILURE() << "no letters' list behind the text form";
            // The list must be closed on this path too, or the click that opened it would keep
            // waiting and the test would hang.
            lista->close();
            return;
        }
        // Waits here until the inner step has left the text form; the next line then checks that
        // the list became active again.
        ui::person::click(cartas->B_Novo);
        listaDeVolta = QTest::qWaitForWindowActive(lista);
        // Ends the list's modal loop and gives control back to the test body.
        cartas->Close();
    });
    ui::person::click(notas.btnCartaCorrecao);
    EXPECT_TRUE(listaVista);
    EXPECT_TRUE(textoVisto);
    EXPECT_TRUE(listaDeVolta);
    EXPECT_EQ(cor, ui::clRed);
    EXPECT_TRUE(negrito);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    EXPECT_TRUE(QTest::qWaitForWindowActive(notas.widget()));
    // Nothing pending means the transmission error message was shown and answered.
    EXPECT_TRUE(host.pending().isEmpty());
    // A rejected letter must leave no row behind.
    EXPECT_EQ(server.table(QStringLiteral("NOTA_FISCAL_CCE")).rowCount(), 0);
}

// The print dialog of the manager server's letters, shown whole with its printers, giving back the
// letters' list when it closes.
TEST(CartaCorrecaoTela, ThePrintDialogShowsWholeAndGivesBackTheList)
{
    using db::FieldType;
    const QDateTime agora(QDate(2024, 5, 10), QTime(13, 0), QTimeZone::utc());
    db::scripted::Server server;
    db::scripted::Connection connection(server);
    db::Database database(QString::fromLatin1(kDataBase));
    database.Attach(connection);
    server.addResult(
        QStringLiteral("FROM NORVA_NFE\\.PARAMETROS P, NORVA_FIS\\.EMPRESA E, NORVA_MAT\\.ESTADO ES"),
        { { "UF", FieldType::String }, { "CNPJ", FieldType::String },
            { "CaminhoCertificado", FieldType::String }, { "SenhaCertificado", FieldType::String },
            { "MENSAGEIRO", FieldType::String }, { "ARQUIVO_LOGO", FieldType::String } },
        { { QStringLiteral("SP"), QStringLiteral("11222333000181"), QString(), QString(), QStringLiteral("M"),
            QString() } });
    // IMPRESSORAS_EDOC holds the printers in one string parted by semicolons; this one has to
    // become the two entries compared at the end, accents, spaces and hyphen kept.
    server.addResult(QStringLiteral("^SELECT /\\*PRG# 8994\\*/ P\\.\\* FROM NORVA_NFE\\.PARAMETROS P"),
        { { "CODIGO_EMPRESA", FieldType::Float }, { "MENSAGEIRO", FieldType::String, 1 },
            { "IMPRESSORAS_EDOC", FieldType::String, 400 } },
        { { 1.0, QStringLiteral("M"), QStringLiteral("Expedição - Câmara Fria 2;Faturamento") } });
    // The user's preferred printer is one of the two in the list above.
    server.addResult(QStringLiteral("FROM NORVA\\.USUARIO_PREFERENCIAS UP, NORVA_RH\\.FUNCIONARIO F"),
        { { "ID_USUARIO_PREFERENCIAS", FieldType::Float }, { "UTILIZA_IMPRESSAO_EDOC", FieldType::String, 1 },
            { "IMPRESSORA", FieldType::String, 80 }, { "ID_ENTIDADE", FieldType::Float } },
        { { 1.0, QStringLiteral("1"), QStringLiteral("Expedição - Câmara Fria 2"), 77.0 } });
    cce_teste::instalaRegrasCCe(server, agora);
    server.table(QStringLiteral("NOTA_FISCAL")).insert(cce_teste::linhaNota({ 1, QStringLiteral("A") }));
    // One stored letter, tied to invoice 1 by ID_NOTA_FISCAL, gives the list a row to print.
    server.table(QStringLiteral("NOTA_FISCAL_CCE"))
        .insert(QVariantMap { { "ID_NOTA_FISCAL_CCE", 901.0 }, { "ID_NOTA_FISCAL", 1.0 },
            { "TEXTO_CORRECAO", QStringLiteral("Correção do endereço de entrega") },
            { "SEQUENCIAL_EVENTO", 1.0 }, { "NUMERO_PROTOCOLO", QStringLiteral("135240000000001") },
            { "DATA_CRIACAO", agora }, { "USUARIO_CRIACAO", QStringLiteral("ANA") } });
    ui::FixedClock relogio(agora);
    // The application (and its event loop's timers) before the first form.
    ui::application();
    ui::setModalHost(nullptr);

    bool dialogoVisto = false;
    bool listaDeVolta = false;
    QStringList impressoras;
    // Armed before GerenciaCartasCorrecao, which does not return while the letters' list is open.
    quandoModal(nullptr, [&](QWidget* lista) {
        if (!lista) {
            ADD_FAILURE() << "the letters' list never became active";
            return;
        }
        tela_teste::confereJanela(lista);
        quandoModal(lista, [&](QWidget* dialogo) {
            if (!dialogo) {
                ADD_FAILURE() << "the print dialog never became active";
                return;
            }
            dialogoVisto = true;
            tela_teste::confereJanela(dialogo);
            // Inside this `if` the name `lista` means the combo box and hides the outer form of
            // the same name.
            if (auto* lista = dialogo->findChild<QComboBox*>(QStringLiteral("ComboBoxImpressoras")))
                for (int i = 0; i < lista->count(); ++i)
                    impressoras << lista->itemText(i);
            // Ends the dialog's loop, so the click on B_Print can return.
            dialogo->close();
        });
        // The step gets a plain widget, so the button is looked up by its object name instead of
        // through the form's class.
        auto* imprime = lista->findChild<QAbstractButton*>(QStringLiteral("B_Print"));
        if (!imprime) {
            ADD_FAILURE() << "no print button on the letters' list";
            lista->close();
            return;
        }
        QTest::mouseClick(imprime, Qt::LeftButton);
        // Runs after the print dialog has closed and proves that the list under it is usable
        // again.
        listaDeVolta = QTest::qWaitForWindowActive(lista);
        lista->close();
    });
    // Opens the letters directly, without the invoice list, for company 1 and invoice 1, and
    // returns when the step closes the list.
    GerenciaCartasCorrecao(nullptr, 1, 1);
    EXPECT_TRUE(dialogoVisto);
    EXPECT_EQ(impressoras, QStringList({ "Expedição - Câmara Fria 2", "Faturamento" }));
    EXPECT_TRUE(listaDeVolta);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

// The event query opened from the invoice list: its header, grid heads and buttons shown whole, and
// the list given back when "&Sair" closes it.
TEST(CartaCorrecaoTela, TheEventQueryShowsWholeAndGivesBackTheInvoiceList)
{
    using db::FieldType;
    const QDate hoje(2024, 5, 10);
    db::scripted::Server server;
    db::scripted::Connection connection(server);
    db::Database database(QString::fromLatin1(kDataBase));
    database.Attach(connection);
    server.addResult(QStringLiteral("FROM NORVA_NFE\\.NOTA_FISCAL N, NORVA_NFE\\.VW_NFE2 V"),
        { { "ID_NOTA_FISCAL", FieldType::Float }, { "TIPO", FieldType::String, 10 },
            { "NUMERO_DOCUMENTO", FieldType::Float }, { "CHAVE_ACESSO", FieldType::String, 44 },
            { "NOME_DEST", FieldType::String, 60 }, { "VALOR_TOTAL", FieldType::Float },
            { "SITUACAO_NOTA", FieldType::String, 100 }, { "PROTOCOLO", FieldType::String, 60 },
            { "CODIGO_EMPRESA", FieldType::Float } },
        { { 1.0, QStringLiteral("Saída"), 7001.0, cce_teste::chave(1),
            QStringLiteral("Açougue Bom Corte Comércio de Carnes Ltda"), 1234.5, QStringLiteral("Autorizada"),
            QStringLiteral("135240000000001 - 10/05/2024 08:05:00"), 1.0 } });
    // The scripted event has eight fields, while the check at the end expects six visible heads.
    server.addResult(QStringLiteral("FROM NORVA_NFE\\.NOTA_FISCAL_EVENTOS E WHERE E\\.ID_NOTA_FISCAL"),
        { { "CHECK", FieldType::Float }, { "ID_NOTA_FISCAL_EVENTOS", FieldType::Float },
            { "DATA_HORA", FieldType::DateTime }, { "TIPO", FieldType::String, 60 },
            { "PROTOCOLO", FieldType::String, 20 }, { "SITUACAO", FieldType::String, 20 },
            { "MOTIVO", FieldType::String, 255 }, { "XML", FieldType::String } },
        { { 0.0, 1.0, QDateTime(hoje, QTime(9, 0)), QStringLiteral("Carta de Correção"),
            QStringLiteral("135240000000002"), QStringLiteral("135"),
            QStringLiteral("Evento registrado e vinculado a NF-e"), QStringLiteral("<procEventoNFe/>") } });
    cce_teste::instalaRegrasCCe(server, QDateTime(hoje, QTime(13, 0), QTimeZone::utc()));
    notas_saida_teste::instalaRegras(server);
    server.table(QStringLiteral("NOTA_SAIDA"))
        .insert(notas_saida_teste::linha({ 1, 1.0, 1, 7001, hoje, "I", "Faturamento", "55", "Autorizada",
            QStringLiteral("Açougue Bom Corte Comércio de Carnes Ltda"), 1234.5 }));
    ui::FixedClock relogio(QDateTime(hoje, QTime(10, 0)));

    TF_NotasFiscais notas(nullptr);
    notas.Show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(notas.widget()));
    ui::person::click(notas.CkbEmitidas);
    notas.AdrockDateTimeEdit1.SetDate(hoje.addDays(-5));
    ui::person::click(notas.B_Localiza);
    // btnEventosClick does nothing on an empty list, so the invoice has to be there before going
    // on.
    ASSERT_EQ(notas.cxDBTNotas.RowCount(), 1);
    ui::setModalHost(nullptr);

    bool vista = false;
    QStringList cabecas;
    quandoModal(nullptr, [&](QWidget* consulta) {
        if (!consulta) {
            ADD_FAILURE() << "the event query never became active";
            return;
        }
        vista = true;
        tela_teste::confereJanela(consulta);
        // Collects the heads of the visible columns from left to right. Trimming turns a head made
        // of blanks into the empty string that opens the expected list.
        if (auto* grade = consulta->findChild<QTableView*>()) {
            for (int c = 0; c < grade->model()->columnCount(); ++c)
                if (!grade->horizontalHeader()->isSectionHidden(c))
                    cabecas << grade->model()->headerData(c, Qt::Horizontal).toString().trimmed();
        }
        // The button that closes the form has the object name B_Visualiza. If it is not found the
        // form is closed directly, so that its modal loop still ends.
        if (auto* sair = consulta->findChild<QAbstractButton*>(QStringLiteral("B_Visualiza")))
            QTest::mouseClick(sair, Qt::LeftButton);
        else
            consulta->close();
    });
    // Returns once the step above has closed the event query.
    ui::person::click(notas.btnEventos);
    EXPECT_TRUE(vista);
    EXPECT_EQ(cabecas, QStringList({ "", "Data Hora", "Evento", "Protocolo", "Situação", "Retorno SEFAZ" }));
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    EXPECT_TRUE(QTest::qWaitForWindowActive(notas.widget()));
}

} // namespace
