// The invoiced item form on a real X server, opened modally over the detail form: its five tax
// pages captioned and shown whole, and the detail form given back on closing.

#include <QApplication>
#include <QTabBar>
#include <QTest>
#include <QTimer>

#include "platform/ui/Screen.h"
#include "sales/invoices/tests/DetalheNotaSaidaTeste.h"
#include "sales/items/U_NotasFiscaisFaturamentoItensDetalhe.h"
#include "testing/TelaTeste.h"
#include "testing/sales/ServidorItemFaturado.h"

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

// Waits for the modal form on top to be active.
QWidget* modalAtivo()
{
    QWidget* janela = QApplication::activeModalWidget();
    for (int i = 0; i < 100 && !janela; ++i) {
        QTest::qWait(20);
        janela = QApplication::activeModalWidget();
    }
    return janela && QTest::qWaitForWindowActive(janela) ? janela : nullptr;
}

TEST(NotasFiscaisItemFaturadoTela, TheFivePagesShowWholeAndTheDetailComesBack)
{
    db::scripted::Server server;
    db::scripted::Connection connection(server);
    db::Database database(QString::fromLatin1(kDataBase));
    database.Attach(connection);
    Cenario cenario;
    cenario.categorias[10] = {};
    CenarioItem item;
    instalaRegrasItemFaturado(server, item);
    instalaRegras(server);
    instalaRegrasDetalhe(server, cenario);
    instalaTabelaItemSaida(server);
    auto& notas = server.table(QStringLiteral("NOTA_SAIDA"));
    notas.insert(linha({ 1, 101, 1, 5001, kHoje, "I", "Faturamento", "55", "Autorizada",
        QStringLiteral("Frigorífico Cliente Comércio de Carnes Ltda"), 12345.67 }));
    notas.setValue(0, QStringLiteral("GERA_ESTORNO_DEB_IND_DEVOLUCAO"), 0.0);
    notas.setValue(0, QStringLiteral("UF_EMPRESA"), QStringLiteral("SP"));
    notas.setValue(0, QStringLiteral("SEQUENCIAL_CATEGORIA_PEDIDO"), 10.0);
    server.table(QStringLiteral("ITEM_SAIDA"))
        .insert(QVariantMap { { "ID_ITEM_SAIDA_PRODUTO", 91.0 }, { "SEQUENCIAL_NOTA_SAIDA", 1.0 },
            { "CODIGO_PRODUTO", QStringLiteral("P01") },
            { "DESCRICAO_PRODUTO", QStringLiteral("Picanha bovina resfriada embalada a vácuo") },
            { "QUANTIDADE", 1234.5 }, { "PESO", 1234.5 }, { "VALOR_UNITARIO", 48.9 },
            { "VALOR_TOTAL", 60367.05 }, { "TIPO_UNIDADE_MEDIDA", QStringLiteral("P") },
            { "CODIGO_NCM", QStringLiteral("0201.30.00") }, { "CODIGO_NATUREZA_OPERACAO", 6101.0 },
            { "NATUREZA_OPERACAO", QStringLiteral("Venda fora do estado") },
            { "OPERACAO", QStringLiteral("S") }, { "TIPO_NATUREZA", QStringLiteral("FE") },
            { "SITUACAO_TRIBUTARIA_ICMS", QStringLiteral("000") }, { "CODIGO_TIPO_TRIBUTACAO_ICMS", 1.0 },
            { "DESCRICAO_SITUACAO_TRIBUTARIA", QStringLiteral("Tributada integralmente") },
            { "SITUACAO_TRIBUTARIA_PIS", QStringLiteral("01") }, { "ALIQUOTA_ICMS_NFE", 12.0 },
            { "ALIQUOTA_REDUCAO", 0.0 }, { "BASE_CALCULO_ICMS", 60367.05 }, { "VALOR_ICMS_NFE", 7244.05 } });
    ui::FixedClock relogio(QDateTime(kHoje, QTime(9, 0)));

    TF_NotasFiscais lista(nullptr);
    lista.Show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(lista.widget()));
    ui::person::click(lista.CkbEmitidas);
    ui::person::click(lista.B_Localiza);
    ASSERT_EQ(lista.cxDBTNotas.RowCount(), 1);
    ASSERT_NE(F_NotasFiscaisDetalhe, nullptr);
    TF_NotasFiscaisDetalhe& detalhe = *F_NotasFiscaisDetalhe;

    QStringList paginas;
    bool voltou = false;
    QTimer::singleShot(0, [&] {
        if (!QTest::qWaitForWindowActive(detalhe.widget())) {
            ADD_FAILURE() << "the detail form never became active";
            detalhe.SetModalResult(ui::mrAbort);
            return;
        }
        detalhe.PageControl1.SetActivePage(&detalhe.tbItensFaturamento);
        QTest::qWait(30);
        QTimer::singleShot(0, [&] {
            QWidget* janela = modalAtivo();
            if (!janela) {
                ADD_FAILURE() << "the item form never became active";
                return;
            }
            auto* form = detalhe.find<TF_NotasFiscaisFaturamentoItensDetalhe>(
                QStringLiteral("F_NotasFiscaisFaturamentoItensDetalhe"));
            if (!form || form->widget() != janela) {
                ADD_FAILURE() << "the active form is not the invoiced item form: "
                              << janela->windowTitle().toStdString();
                janela->close();
                return;
            }
            auto* barra = form->PageControl1.widget()->findChild<QTabBar*>();
            for (int i = 0; i < form->PageControl1.PageCount(); ++i) {
                ui::TabSheet* pagina = form->PageControl1.Pages(i);
                if (!pagina->TabVisible())
                    continue;
                form->PageControl1.SetActivePage(pagina);
                QTest::qWait(30);
                const int indice = barra->currentIndex();
                paginas << barra->tabText(indice);
                EXPECT_GE(barra->tabRect(indice).width(),
                    barra->fontMetrics().horizontalAdvance(barra->tabText(indice)));
                tela_teste::confereJanela(janela);
            }
            form->Close();
        });
        ui::person::click(detalhe.B_Modifica);
        voltou = QTest::qWaitForWindowActive(detalhe.widget());
        detalhe.Close();
    });
    ui::person::click(lista.B_Altera);
    EXPECT_EQ(paginas, (QStringList { "ICMS", "ICMS ST", "IPI", "PIS/COFINS", "DIFAL" }));
    EXPECT_TRUE(voltou);
    EXPECT_FALSE(detalhe.widget()->isVisible());
    EXPECT_TRUE(QTest::qWaitForWindowActive(lista.widget()));
}

} // namespace
