// The outgoing-invoice list on a real X server: its column heads, situation boxes and buttons shown
// whole, and the column filter drop-downs present while the period allows them; the detail form
// opened from it modally, every tab whole, and the list given back on closing.

#include <QApplication>
#include <QCheckBox>
#include <QTabBar>
#include <QTest>
#include <QTimer>

#include "frame/U_NORVA.h"
#include "platform/db/Database.h"
#include "platform/ui/Clock.h"
#include "platform/ui/Person.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ScriptedHost.h"
#include "sales/invoices/U_NotasFiscais.h"
#include "sales/invoices/U_NotasFiscaisDetalhe.h"
#include "testing/TelaTeste.h"
#include "testing/sales/ServidorDetalheNotaSaida.h"

#include <gtest/gtest.h>

namespace {

using namespace notas_saida_teste;

// googletest takes ownership of a registered environment and deletes it, so nothing here deletes
// semTela. Registration happens while the globals are initialised, before the tests start.
class SemTela : public ::testing::Environment {
public:
    // A skip raised in a global environment stops the tests from running at all, so a missing
    // display is reported as a skip and not as a series of failed windows.
    void SetUp() override
    {
        if (!ui::screenAvailable())
            GTEST_SKIP() << "no X display (DISPLAY unset or not answering): run under xvfb-run -a";
    }
};
::testing::Environment* const semTela = ::testing::AddGlobalTestEnvironment(new SemTela);

// A fixed day keeps the period arithmetic independent of the real calendar: 30 days back is 10
// November 2026, 400 days back is 5 November 2025.
const QDate kHoje(2026, 12, 10);

TEST(NotasFiscaisTela, TheListShowsItsHeadsBoxesAndButtonsWhole)
{
    // The server, connection and database are declared before the form, so they are destroyed
    // after it and the form has its data until its end.
    db::scripted::Server server;
    db::scripted::Connection connection(server);
    db::Database database(QString::fromLatin1(kDataBase));
    database.Attach(connection);
    instalaRegras(server);
    // Twelve rows dated from kHoje to two days before. Rows 0, 4 and 8 get situation "C" and the
    // other nine "I"; the long names and amounts up to 148148.04 put the column widths to the
    // test.
    for (int i = 0; i < 12; ++i)
        server.table(QStringLiteral("NOTA_SAIDA"))
            .insert(linha({ 10.0 + i, 500.0 + i, 1, 7000.0 + i, kHoje.addDays(-i % 3), i % 4 ? "I" : "C",
                i % 2 ? "Faturamento" : "Devolução", i % 3 ? "55" : "65", i % 4 ? "Autorizada" : "Cancelada",
                QStringLiteral("Frigorífico Cliente %1 Comércio de Carnes Ltda").arg(i),
                12345.67 * (i + 1) }));
    // Fixed before the list is built, so what the form reads of the clock from its construction on
    // is 9:00 on kHoje.
    ui::FixedClock relogio(QDateTime(kHoje, QTime(9, 0)));

    TF_NotasFiscais lista(nullptr);
    QWidget* janela = lista.widget();
    lista.Show();
    // An assertion, not an expectation: the sizes and the drawing checked below mean nothing until
    // the window is exposed.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(janela));
    // The list shows on the screen; its one message is answered.
    ui::ScriptedHost host;
    ui::person::click(lista.CkbEmitidas);
    ui::person::click(lista.CkbCanceladas);
    // The newest and oldest rows are at most two days old, so this start date keeps them all in
    // the period while staying well under a year.
    lista.AdrockDateTimeEdit1.SetDate(kHoje.addDays(-30));
    ui::person::click(lista.B_Localiza);
    QApplication::processEvents();
    // Nine "I" rows and three "C" rows: both situations have to be in the search for the count to
    // reach 12.
    ASSERT_EQ(lista.cxDBTNotas.RowCount(), 12);

    tela_teste::confereJanela(janela);
    for (ui::CheckBox* caixa :
        { &lista.CkbEmEmissao, &lista.CkbEmitidas, &lista.CkbCanceladas, &lista.CkbDenegadas }) {
        auto* widget = qobject_cast<QCheckBox*>(caixa->widget());
        ASSERT_NE(widget, nullptr);
        // The size hint is the width Qt needs for the box and its whole caption; anything narrower
        // cuts the text.
        EXPECT_GE(widget->width(), widget->sizeHint().width()) << widget->text().toStdString();
    }
    // The filter drop-downs stand on the visible heads while the period is shorter than a year.
    ui::GridDBColumn* razao
        = lista.cxDBTNotas.GetColumnByFieldName(QStringLiteral("NOME_CLIENTE_FORNECEDOR"));
    QWidget* filtro = lista.cxDBTNotas.filterButton(razao);
    ASSERT_NE(filtro, nullptr);
    // isVisible() reports only the widget's own state and stays true when something covers it, so
    // what is drawn is checked as well.
    EXPECT_TRUE(filtro->isVisible());
    EXPECT_TRUE(tela_teste::desenhado(tela_teste::daTela(filtro, filtro->rect())));

    // The answer has to be scripted before the search that raises the message; the empty pending
    // list at the end then proves that the message was really shown.
    host.expectMessage(
        QStringLiteral("Os filtros do Grid serão desabilitados pois o período selecionado é maior que "
                       "365 dias. Neste caso utilize o botão de filtro da barra de botões superior."),
        ui::mrOk);
    // 400 days exceed the 365 named in the message, which is what takes the filters away.
    lista.AdrockDateTimeEdit1.SetDate(kHoje.addDays(-400));
    ui::person::click(lista.B_Localiza);
    QApplication::processEvents();
    // The button is asked for again by its column, since the earlier pointer need not be valid
    // once the filters are gone.
    EXPECT_EQ(lista.cxDBTNotas.filterButton(razao), nullptr);
    EXPECT_TRUE(host.pending().isEmpty());
}

TEST(NotasFiscaisDetalheTela, EveryTabShowsWholeAndTheListComesBack)
{
    db::scripted::Server server;
    db::scripted::Connection connection(server);
    db::Database database(QString::fromLatin1(kDataBase));
    database.Attach(connection);
    Cenario cenario;
    // Key 10 is the order category given to the invoice row below; the two must stay equal for the
    // row to find these settings.
    cenario.categorias[10] = { 0, 1, 0, 0, 0 };
    instalaRegras(server);
    instalaRegrasDetalhe(server, cenario);
    auto& notas = server.table(QStringLiteral("NOTA_SAIDA"));
    notas.insert(linha({ 1, 101, 1, 5001, kHoje, "I", "Faturamento", "55", "Autorizada",
        QStringLiteral("Frigorífico Cliente Comércio de Carnes Ltda"), 12345.67 }));
    // linha() does not take these fields, so they are set by name on row 0, the only one inserted.
    notas.setValue(0, QStringLiteral("SEQUENCIAL_CATEGORIA_PEDIDO"), 10.0);
    notas.setValue(0, QStringLiteral("GERA_ESTORNO_DEB_IND_DEVOLUCAO"), 0.0);
    server.table(QStringLiteral("DESCONTO"))
        .insert(Row { 71.0, 1.0, QStringLiteral("CO"), 30.0, 3.0, QStringLiteral("Concedido") });
    ui::FixedClock relogio(QDateTime(kHoje, QTime(9, 0)));

    TF_NotasFiscais lista(nullptr);
    lista.Show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(lista.widget()));
    // One situation box is enough here, as the single row has situation "I".
    ui::person::click(lista.CkbEmitidas);
    ui::person::click(lista.B_Localiza);
    ASSERT_EQ(lista.cxDBTNotas.RowCount(), 1);
    // Checked before the reference is taken: the detail form is reached through a global pointer
    // and must exist before the button opens it.
    ASSERT_NE(F_NotasFiscaisDetalhe, nullptr);
    TF_NotasFiscaisDetalhe& detalhe = *F_NotasFiscaisDetalhe;

    QStringList abas;
    int itens = 0;
    // The click on B_Altera does not return while the detail form is modal, so the checks are
    // queued beforehand and run inside its event loop. Capturing by reference is sound because
    // that click outlasts the lambda.
    QTimer::singleShot(0, [&] {
        if (!QTest::qWaitForWindowActive(detalhe.widget())) {
            ADD_FAILURE() << "the detail form never became active";
            // Ends the modal loop on failure too; a plain return would leave the form open and the
            // click on B_Altera waiting.
            detalhe.SetModalResult(ui::mrAbort);
            return;
        }
        auto* barra = detalhe.PageControl1.widget()->findChild<QTabBar*>();
        for (int i = 0; i < detalhe.PageControl1.PageCount(); ++i) {
            ui::TabSheet* pagina = detalhe.PageControl1.Pages(i);
            if (!pagina->TabVisible())
                continue;
            // Counts the visible item pages by name, because the expected captions alone do not
            // tell which item page was shown.
            if (pagina->Name().startsWith(QLatin1String("tbItens")))
                ++itens;
            detalhe.PageControl1.SetActivePage(pagina);
            // Gives the newly chosen page time to be laid out and painted before it is measured.
            QTest::qWait(30);
            // The bar's own index is read instead of i, so the check does not depend on pages and
            // tabs being numbered alike when some are hidden.
            const int indice = barra->currentIndex();
            abas << barra->tabText(indice);
            // The caption is measured with its "&" mnemonic sign included, so "&Itens" asks for
            // slightly more room than it is drawn with.
            EXPECT_GE(barra->tabRect(indice).width(),
                barra->fontMetrics().horizontalAdvance(barra->tabText(indice)))
                << pagina->Name().toStdString();
            tela_teste::confereJanela(detalhe.widget());
        }
        // Closing the form is what lets the click below return.
        detalhe.Close();
    });
    ui::person::click(lista.B_Altera);
    // Reached only after the modal form has closed, so abas and itens are already filled.
    EXPECT_EQ(abas,
        (QStringList { "Corpo da Nota", "&Itens", "Trans&porte", "&Valores", "Documentos Referenciados" }));
    EXPECT_EQ(itens, 1);
    EXPECT_FALSE(detalhe.widget()->isVisible());
    // A modal left behind would still block input to the list, even with the detail form hidden.
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    EXPECT_TRUE(QTest::qWaitForWindowActive(lista.widget()));
}

// Closes the modal form on top once it is active, after checking it shows whole; returns what
// the check found through `aberto`.
void fechaModalAtivo(bool& aberto)
{
    // Call it right before the click that opens the form, with no events run in between:
    // activeModalWidget() answers with whichever modal is on top, and here the detail form is
    // already one. The flag is held by reference and must outlive the opened form.
    QTimer::singleShot(0, [&aberto] {
        QWidget* janela = QApplication::activeModalWidget();
        // Waits up to 100 rounds of 20 ms, about two seconds, for a modal to appear.
        for (int i = 0; i < 100 && !janela; ++i) {
            QTest::qWait(20);
            janela = QApplication::activeModalWidget();
        }
        if (!janela || !QTest::qWaitForWindowActive(janela)) {
            ADD_FAILURE() << "no modal form became active";
            return;
        }
        // Set only once the form is active, so a form that never opened leaves the flag false and
        // fails the caller's expectation.
        aberto = true;
        tela_teste::confereJanela(janela);
        janela->close();
    });
}

TEST(NotasFiscaisDetalheTela, TheItemGridsAndTheCattleAndTaxationFormsComeBackToTheDetail)
{
    db::scripted::Server server;
    db::scripted::Connection connection(server);
    db::Database database(QString::fromLatin1(kDataBase));
    database.Attach(connection);
    Cenario cenario;
    instalaRegras(server);
    instalaRegrasDetalhe(server, cenario);
    auto& notas = server.table(QStringLiteral("NOTA_SAIDA"));
    notas.insert(linha({ 2, 102, 1, 5002, kHoje, "I", "Devolução", "55", "Autorizada",
        QStringLiteral("Fazenda Boa Vista"), 20000.0 }));
    notas.setValue(0, QStringLiteral("GERA_ESTORNO_DEB_IND_DEVOLUCAO"), 0.0);
    // 300 links the invoice to the ITEM_GADO row below, which carries the same ID_NOTA_DEVOLUCAO.
    notas.setValue(0, QStringLiteral("ID_NOTA_DEVOLUCAO"), 300.0);
    notas.setValue(0, QStringLiteral("SITUACAO_DEV"), 0.0);
    // The amounts agree with each other and with the invoice: 10 head at 2000.00 make its
    // 20000.00.
    server.table(QStringLiteral("ITEM_GADO"))
        .insert(QVariantMap { { "ID_ITEM_NOTA_DEVOLUCAO", 41.0 }, { "ID_NOTA_DEVOLUCAO", 300.0 },
            { "NOTA_ENTRADA", 777.0 }, { "DESCRICAO", QStringLiteral("Boi gordo") },
            { "CODIGO_UNIDADE_MEDIDA", QStringLiteral("CB") }, { "UNIDADE_MEDIDA", QStringLiteral("Cabeça") },
            { "QUANTIDADE", 10.0 }, { "VALOR_UNITARIO", 2000.0 }, { "VALOR_TOTAL", 20000.0 },
            { "SEQUENCIAL_NOTA_SAIDA", 2.0 }, { "SEQUENCIAL_ITEM_NOTA_SERVICO", 61.0 },
            { "PAREAMENTOS", 1.0 } });
    // Linked to invoice 2, with figures that agree: 12% of 1000.00 is 120.00.
    server.table(QStringLiteral("TRIBUTACAO"))
        .insert(QVariantMap { { "SEQUENCIAL_TRIBUTACAO_SAIDA", 8001.0 }, { "SEQUENCIAL_NOTA_SAIDA", 2.0 },
            { "CODIGO_NATUREZA_OPERACAO", 5101.0 }, { "CODIGO_TIPO_IMPOSTO", 1.0 },
            { "CODIGO_TIPO_TRIBUTACAO", 1.0 }, { "BASE_CALCULO", 1000.0 }, { "ALIQUOTA", 12.0 },
            { "IMPOSTO_DEBITADO", 120.0 }, { "NOME", QStringLiteral("Venda dentro do estado") },
            { "DESCRICAO_TIPO_IMPOSTO", QStringLiteral("ICMS") },
            { "TIPO_TRIBUTACAO", QStringLiteral("Tributado") } });
    ui::FixedClock relogio(QDateTime(kHoje, QTime(9, 0)));

    TF_NotasFiscais lista(nullptr);
    lista.Show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(lista.widget()));
    ui::person::click(lista.CkbEmitidas);
    ui::person::click(lista.B_Localiza);
    ASSERT_EQ(lista.cxDBTNotas.RowCount(), 1);
    ASSERT_NE(F_NotasFiscaisDetalhe, nullptr);
    TF_NotasFiscaisDetalhe& detalhe = *F_NotasFiscaisDetalhe;

    // The heads of the four item grids, whichever tab shows.
    const auto cabecas = [](const ui::DBGrid& grade) {
        QStringList t;
        for (int i = 0; i < grade.ColumnCount(); ++i)
            t << grade.Columns(i)->Title();
        return t;
    };
    EXPECT_EQ(cabecas(detalhe.DBGrid4),
        (QStringList { "Descrição", "Quantidade", "Peso", "Valor Unitário", "Valor Unit. Pauta",
            "Valor Total", "CFOP", "INSS", "IRRF", "ISS", "IPI", "ICMS", "Redução" }));
    EXPECT_EQ(cabecas(detalhe.DBGrid1),
        (QStringList { "Produto", "Descrição", "Qtde", "Peso", "Unidade", "Valor Unitário",
            "Valor Unit. Pauta", "Desc. (%)", "Valor Total", "CFOP", "Alíquota ICMS", "Alíquota IPI",
            "Alíquota Redução", "Base Cálculo" }));
    // "Und." stands twice, once after each quantity, so the heads are compared by position as well
    // as by text.
    EXPECT_EQ(cabecas(detalhe.DBGrid6),
        (QStringList { "Nota Entrada", "Material", "Nome", "Almox.", "Quantidade", "Und.", "Qtd. Principal",
            "Und.", "Valor Unitário", "Valor Total" }));
    EXPECT_EQ(cabecas(detalhe.DBGrid5),
        (QStringList { "Nota Entrada", "Descrição", "Quantidade", "Und.", "Valor Unitário", "Valor Total" }));

    bool gado = false;
    bool tributacao = false;
    QTimer::singleShot(0, [&] {
        if (!QTest::qWaitForWindowActive(detalhe.widget())) {
            ADD_FAILURE() << "the detail form never became active";
            detalhe.SetModalResult(ui::mrAbort);
            return;
        }
        // The cattle page has to be visible for this invoice before it can be made the active one.
        EXPECT_TRUE(detalhe.tbItensGado.TabVisible());
        detalhe.PageControl1.SetActivePage(&detalhe.tbItensGado);
        QTest::qWait(30);
        tela_teste::confereJanela(detalhe.widget());
        // Queued first, because the next click returns only when the form it opens has been
        // closed.
        fechaModalAtivo(gado);
        ui::person::click(detalhe.b_modifica_item_gado);
        // The detail form must be active again before the next page is shown and its button
        // clicked.
        EXPECT_TRUE(QTest::qWaitForWindowActive(detalhe.widget()));
        detalhe.PageControl1.SetActivePage(&detalhe.tbValores);
        QTest::qWait(30);
        tela_teste::confereJanela(detalhe.widget());
        fechaModalAtivo(tributacao);
        ui::person::click(detalhe.btnModificaTributacao);
        EXPECT_TRUE(QTest::qWaitForWindowActive(detalhe.widget()));
        detalhe.Close();
    });
    // Blocks until the queued steps have closed the detail form, after which both flags are final.
    ui::person::click(lista.B_Altera);
    EXPECT_TRUE(gado);
    EXPECT_TRUE(tributacao);
    EXPECT_FALSE(detalhe.widget()->isVisible());
    EXPECT_TRUE(QTest::qWaitForWindowActive(lista.widget()));
}

} // namespace
