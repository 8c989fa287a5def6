// The return item form on a real X server, opened modally over the detail form: its five tax
// pages captioned and shown whole, the DIFAL calculated from its tab, and the detail form given
// back on closing.

#include <QApplication>
#include <QTabBar>
#include <QTest>
#include <QTimer>

#include "platform/ui/Screen.h"
#include "sales/invoices/tests/DetalheNotaSaidaTeste.h"
#include "sales/invoices/tests/ServidorItemDevolucao.h"
#include "sales/items/U_NotasFiscaisDevolucaoItensDetalhe.h"
#include "testing/TelaTeste.h"

namespace {

using namespace notas_saida_teste;

// Raising the skip in a global environment covers every test of the program, so a machine without
// a display reports them as skipped instead of failing on window waits. GoogleTest takes ownership
// of the object registered below, which is why nothing deletes it.
class SemTela : public ::testing::Environment {
public:
    void SetUp() override
    {
        if (!ui::screenAvailable())
            GTEST_SKIP() << "no X display (DISPLAY unset or not answering): run under xvfb-run -a";
    }
};
::testing::Environment* const semTela = ::testing::AddGlobalTestEnvironment(new SemTela);

// Polls up to 100 times 20 ms, about two seconds, for a modal window, then waits for it to become
// active. Returns null if either wait runs out. It takes whatever modal window is on top, so the
// caller has to check which form it got.
QWidget* modalAtivo()
{
    QWidget* janela = QApplication::activeModalWidget();
    for (int i = 0; i < 100 && !janela; ++i) {
        // qWait keeps the event loop running while it waits, which the form needs in order to
        // open.
        QTest::qWait(20);
        janela = QApplication::activeModalWidget();
    }
    return janela && QTest::qWaitForWindowActive(janela) ? janela : nullptr;
}

// Each click that opens a modal form returns only after that form closes. What has to happen
// inside a form is therefore queued on a timer before the click: the outer callback runs over the
// detail form, the inner one over the item form.
TEST(NotasFiscaisItemDevolucaoTela, TheFivePagesShowWholeAndTheDetailComesBack)
{
    db::scripted::Server server;
    db::scripted::Connection connection(server);
    db::Database database(QString::fromLatin1(kDataBase));
    database.Attach(connection);
    Cenario cenario;
    // The key has to match the SEQUENCIAL_CATEGORIA_PEDIDO of 10 given to the invoice below.
    cenario.categorias[10] = {};
    cenario.ramo = QStringLiteral("OUTRO");
    // Left at its defaults, of which the DIFAL value of 60 is the one checked at the end.
    CenarioDevolucao dev;
    instalaRegrasItemDevolucao(server, dev);
    instalaRegras(server);
    instalaRegrasDetalhe(server, cenario);
    instalaTabelaItemSaida(server);
    auto& notas = server.table(QStringLiteral("NOTA_SAIDA"));
    notas.insert(linha({ 2, 102, 1, 5002, kHoje, "I", "Devolução", "55", "Autorizada",
        QStringLiteral("Fazenda Boa Vista Agropecuária Ltda"), 1000.0 }));
    // Set by name on row 0, the invoice just inserted. ID_NOTA_DEVOLUCAO 7 is what ties it to the
    // return item below.
    for (const auto& [coluna, valor] : { std::pair { "GERA_ESTORNO_DEB_IND_DEVOLUCAO", QVariant(0.0) },
             std::pair { "UF_EMPRESA", QVariant(QStringLiteral("SP")) },
             std::pair { "UF_CLIENTE_FORNECEDOR", QVariant(QStringLiteral("MG")) },
             std::pair { "SEQUENCIAL_CATEGORIA_PEDIDO", QVariant(10.0) },
             std::pair { "ID_NOTA_DEVOLUCAO", QVariant(7.0) },
             std::pair { "CODIGO_FORNECEDOR", QVariant(900.0) } })
        notas.setValue(0, QString::fromLatin1(coluna), valor);
    // The amounts agree with one another: 1234.5 × 48.9 = 60367.05, and 12% of that, rounded to
    // cents, is 7244.05.
    server.table(QStringLiteral("ITEM_DEVOLUCAO"))
        .insert(QVariantMap { { "ID_ITEM_NOTA_DEVOLUCAO", 81.0 }, { "ID_NOTA_DEVOLUCAO", 7.0 },
            { "SEQUENCIAL_NOTA_SAIDA", 2.0 }, { "NOTA_ENTRADA", 334455.0 },
            { "CODIGO_MATERIAL", QStringLiteral("4410") },
            { "NOME_MATERIAL", QStringLiteral("Sal mineral proteinado para bovinos 25 kg") },
            { "CODIGO_ALMOXARIFADO", 1.0 }, { "NOME_ALMOXARIFADO", QStringLiteral("Almoxarifado central") },
            { "QUANTIDADE_DIGITADA", 1234.5 }, { "CODIGO_UNIDADE_DIGITADA", QStringLiteral("SC") },
            { "UNIDADE_MEDIDA", QStringLiteral("Saco") }, { "QUANTIDADE", 1234.5 },
            { "VALOR_UNITARIO", 48.9 }, { "VALOR_TOTAL", 60367.05 }, { "VALOR_MERCADORIA", 60367.05 },
            { "CODIGO_NATUREZA_DEVOLUCAO", 6202.0 }, { "CODIGO_NATUREZA_OPERACAO", 6202.0 },
            { "DESCRICAO_NATUREZA_OPERACAO", QStringLiteral("Devolução de compra fora do estado") },
            { "OPERACAO", QStringLiteral("S") }, { "TIPO_NATUREZA", QStringLiteral("FE") },
            { "NCM", QStringLiteral("23099090") }, { "SITUACAO_TRIBUTARIA_ICMS", QStringLiteral("000") },
            { "DESCRICAO_SITUACAO_ICMS", QStringLiteral("Tributada integralmente") },
            { "CODIGO_TIPO_TRIBUTACAO_ICMS", 1.0 }, { "SITUACAO_TRIBUTARIA_PIS", QStringLiteral("01") },
            { "BASE_CALCULO_ICMS", 60367.05 }, { "ALIQUOTA_ICMS_NFE", 12.0 }, { "VALOR_ICMS_NFE", 7244.05 },
            { "VALOR_ICMS_DESTACADO_NFE", 7244.05 }, { "DIFAL_ALIQUOTA_ICMS_DESTINO", 18.0 },
            { "DIFAL_ALIQUOTA_INTERESTADUAL", 12.0 }, { "MOTREDADREM", 9.0 } });
    ui::FixedClock relogio(QDateTime(kHoje, QTime(9, 0)));

    TF_NotasFiscais lista(nullptr);
    lista.Show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(lista.widget()));
    ui::person::click(lista.CkbEmitidas);
    ui::person::click(lista.B_Localiza);
    ASSERT_EQ(lista.cxDBTNotas.RowCount(), 1);
    // The detail form's object must exist before it is shown, because the callbacks below hold a
    // reference to it. Stopping here avoids dereferencing null.
    ASSERT_NE(F_NotasFiscaisDetalhe, nullptr);
    TF_NotasFiscaisDetalhe& detalhe = *F_NotasFiscaisDetalhe;

    QStringList paginas;
    bool voltou = false;
    // Starts at a value the calculation isn't expected to give, so a callback that returns early
    // can't pass for a result.
    double destino = -1;
    QTimer::singleShot(0, [&] {
        if (!QTest::qWaitForWindowActive(detalhe.widget())) {
            ADD_FAILURE() << "the detail form never became active";
            // Ends the modal form; otherwise the click on B_Altera would not return and the test
            // would hang.
            detalhe.SetModalResult(ui::mrAbort);
            return;
        }
        detalhe.PageControl1.SetActivePage(&detalhe.tbItensDevolucao);
        QTest::qWait(30);
        QTimer::singleShot(0, [&] {
            QWidget* janela = modalAtivo();
            if (!janela) {
                ADD_FAILURE() << "the return item form never became active";
                return;
            }
            auto* form = detalhe.find<TF_NotasFiscaisDevolucaoItensDetalhe>(
                QStringLiteral("F_NotasFiscaisDevolucaoItensDetalhe"));
            // A message box could be the active modal window instead, so the form found by name is
            // compared with the window on top. If they differ, closing that window lets the detail
            // form go on.
            if (!form || form->widget() != janela) {
                ADD_FAILURE() << "the active form is not the return item form: "
                              << janela->windowTitle().toStdString();
                janela->close();
                return;
            }
            auto* barra = form->PageControl3.widget()->findChild<QTabBar*>();
            for (int i = 0; i < form->PageControl3.PageCount(); ++i) {
                ui::TabSheet* pagina = form->PageControl3.Pages(i);
                if (!pagina->TabVisible())
                    continue;
                form->PageControl3.SetActivePage(pagina);
                QTest::qWait(30);
                // Asked of the bar instead of using i, so the check doesn't depend on how hidden
                // pages are counted among the tabs.
                const int indice = barra->currentIndex();
                paginas << barra->tabText(indice);
                // A tab narrower than its text would show the caption cut short.
                EXPECT_GE(barra->tabRect(indice).width(),
                    barra->fontMetrics().horizontalAdvance(barra->tabText(indice)));
                tela_teste::confereJanela(janela);
            }
            // The loop ends on the last visible page, DIFAL, so its button is on screen for the
            // click.
            ui::person::click(form->btnCalculoDifal);
            destino = form->MainTable->FieldByName(QStringLiteral("DIFAL_VALOR_ICMS_DESTINO"))->AsFloat();
            // Comes after the value is read, since cancelling drops the calculated edit, and
            // before Close, so the form isn't closed with changes pending.
            form->MainTable->Cancel();
            form->Close();
        });
        ui::person::click(detalhe.b_modifica_item_devolucao);
        voltou = QTest::qWaitForWindowActive(detalhe.widget());
        detalhe.Close();
    });
    ui::person::click(lista.B_Altera);
    EXPECT_EQ(paginas, (QStringList { "ICMS", "ICMS ST", "IPI", "PIS/COFINS", "DIFAL" }));
    // The sandbox's value function answers 60,00, all of it to the destination.
    EXPECT_EQ(destino, 60);
    EXPECT_TRUE(voltou);
    // The detail form is hidden on closing, not destroyed, so the reference is still good here.
    EXPECT_FALSE(detalhe.widget()->isVisible());
    EXPECT_TRUE(QTest::qWaitForWindowActive(lista.widget()));
}

} // namespace
