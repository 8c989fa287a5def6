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

class SemTela : public ::testing::Environment {
public:
    void SetUp() override
    {
        if (!ui::screenAvailable())
            GTEST_SKIP() << "no X display (DISPLAY unset or not answering): run under xvfb-run -a";
    }
};
::testing::Environment* const semTela = ::testing::AddGlobalTestEnvironment(new SemTela);

const QDate kHoje(2026, 12, 10);

TEST(NotasFiscaisTela, TheListShowsItsHeadsBoxesAndButtonsWhole)
{
    db::scripted::Server server;
    db::scripted::Connection connection(server);
    db::Database database(QString::fromLatin1(kDataBase));
    database.Attach(connection);
    instalaRegras(server);
    for (int i = 0; i < 12; ++i)
        server.table(QStringLiteral("NOTA_SAIDA"))
            .insert(linha({ 10.0 + i, 500.0 + i, 1, 7000.0 + i, kHoje.addDays(-i % 3), i % 4 ? "I" : "C",
                i % 2 ? "Faturamento" : "Devolução", i % 3 ? "55" : "65", i % 4 ? "Autorizada" : "Cancelada",
                QStringLiteral("Frigorífico Cliente %1 Comércio de Carnes Ltda").arg(i),
                12345.67 * (i + 1) }));
    ui::FixedClock relogio(QDateTime(kHoje, QTime(9, 0)));

    TF_NotasFiscais lista(nullptr);
    QWidget* janela = lista.widget();
    lista.Show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(janela));
    // The list shows on the screen; its one message is answered.
    ui::ScriptedHost host;
    ui::person::click(lista.CkbEmitidas);
    ui::person::click(lista.CkbCanceladas);
    lista.AdrockDateTimeEdit1.SetDate(kHoje.addDays(-30));
    ui::person::click(lista.B_Localiza);
    QApplication::processEvents();
    ASSERT_EQ(lista.cxDBTNotas.RowCount(), 12);

    tela_teste::confereJanela(janela);
    for (ui::CheckBox* caixa :
        { &lista.CkbEmEmissao, &lista.CkbEmitidas, &lista.CkbCanceladas, &lista.CkbDenegadas }) {
        auto* widget = qobject_cast<QCheckBox*>(caixa->widget());
        ASSERT_NE(widget, nullptr);
        EXPECT_GE(widget->width(), widget->sizeHint().width()) << widget->text().toStdString();
    }
    // The filter drop-downs stand on the visible heads while the period is shorter than a year.
    ui::GridDBColumn* razao
        = lista.cxDBTNotas.GetColumnByFieldName(QStringLiteral("NOME_CLIENTE_FORNECEDOR"));
    QWidget* filtro = lista.cxDBTNotas.filterButton(razao);
    ASSERT_NE(filtro, nullptr);
    EXPECT_TRUE(filtro->isVisible());
    EXPECT_TRUE(tela_teste::desenhado(tela_teste::daTela(filtro, filtro->rect())));

    host.expectMessage(
        QStringLiteral("Os filtros do Grid serão desabilitados pois o período selecionado é maior que "
                       "365 dias. Neste caso utilize o botão de filtro da barra de botões superior."),
        ui::mrOk);
    lista.AdrockDateTimeEdit1.SetDate(kHoje.addDays(-400));
    ui::person::click(lista.B_Localiza);
    QApplication::processEvents();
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
    cenario.categorias[10] = { 0, 1, 0, 0, 0 };
    instalaRegras(server);
    instalaRegrasDetalhe(server, cenario);
    auto& notas = server.table(QStringLiteral("NOTA_SAIDA"));
    notas.insert(linha({ 1, 101, 1, 5001, kHoje, "I", "Faturamento", "55", "Autorizada",
        QStringLiteral("Frigorífico Cliente Comércio de Carnes Ltda"), 12345.67 }));
    notas.setValue(0, QStringLiteral("SEQUENCIAL_CATEGORIA_PEDIDO"), 10.0);
    notas.setValue(0, QStringLiteral("GERA_ESTORNO_DEB_IND_DEVOLUCAO"), 0.0);
    server.table(QStringLiteral("DESCONTO"))
        .insert(Row { 71.0, 1.0, QStringLiteral("CO"), 30.0, 3.0, QStringLiteral("Concedido") });
    ui::FixedClock relogio(QDateTime(kHoje, QTime(9, 0)));

    TF_NotasFiscais lista(nullptr);
    lista.Show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(lista.widget()));
    ui::person::click(lista.CkbEmitidas);
    ui::person::click(lista.B_Localiza);
    ASSERT_EQ(lista.cxDBTNotas.RowCount(), 1);
    ASSERT_NE(F_NotasFiscaisDetalhe, nullptr);
    TF_NotasFiscaisDetalhe& detalhe = *F_NotasFiscaisDetalhe;

    QStringList abas;
    int itens = 0;
    QTimer::singleShot(0, [&] {
        if (!QTest::qWaitForWindowActive(detalhe.widget())) {
            ADD_FAILURE() << "the detail form never became active";
            detalhe.SetModalResult(ui::mrAbort);
            return;
        }
        auto* barra = detalhe.PageControl1.widget()->findChild<QTabBar*>();
        for (int i = 0; i < detalhe.PageControl1.PageCount(); ++i) {
            ui::TabSheet* pagina = detalhe.PageControl1.Pages(i);
            if (!pagina->TabVisible())
                continue;
            if (pagina->Name().startsWith(QLatin1String("tbItens")))
                ++itens;
            detalhe.PageControl1.SetActivePage(pagina);
            QTest::qWait(30);
            const int indice = barra->currentIndex();
            abas << barra->tabText(indice);
            EXPECT_GE(barra->tabRect(indice).width(),
                barra->fontMetrics().horizontalAdvance(barra->tabText(indice)))
                << pagina->Name().toStdString();
            tela_teste::confereJanela(detalhe.widget());
        }
        detalhe.Close();
    });
    ui::person::click(lista.B_Altera);
    EXPECT_EQ(abas,
        (QStringList { "Corpo da Nota", "&Itens", "Trans&porte", "&Valores", "Documentos Referenciados" }));
    EXPECT_EQ(itens, 1);
    EXPECT_FALSE(detalhe.widget()->isVisible());
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    EXPECT_TRUE(QTest::qWaitForWindowActive(lista.widget()));
}

} // namespace
