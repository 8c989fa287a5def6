// The invoiced and standalone item forms on a real X server, opened modally over the detail form:
// their tax pages captioned and shown whole, and the detail form given back on closing.

#include <QApplication>
#include <QTabBar>
#include <QTest>
#include <QTimer>

#include "platform/ui/Screen.h"
#include "sales/invoices/tests/DetalheNotaSaidaTeste.h"
#include "sales/items/U_NotasFiscaisAvulsasItensDetalhe.h"
#include "sales/items/U_NotasFiscaisFaturamentoItensDetalhe.h"
#include "testing/TelaTeste.h"
#include "testing/sales/ServidorItemAvulso.h"

namespace {

using namespace notas_saida_teste;

// Registered globally, so one skip in SetUp stands for both tests below; without a display their
// waits for active windows could only time out.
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
    // At most 100 rounds of 20 ms, about two seconds. Each round runs the event loop, so a form
    // that is still opening can finish doing so.
    for (int i = 0; i < 100 && !janela; ++i) {
        QTest::qWait(20);
        janela = QApplication::activeModalWidget();
    }
    // Null covers both a modal window that didn't appear and one that didn't become active in
    // time.
    return janela && QTest::qWaitForWindowActive(janela) ? janela : nullptr;
}

// "&Altera" on the list, the item tab, "&Modifica": every visible page of the item form shown and
// checked on the screen, the form closed. The pages' captions, and whether the detail form came
// back active.
template<typename ItemForm>
std::pair<QStringList, bool> percorrePaginas(TF_NotasFiscais& lista, TF_NotasFiscaisDetalhe& detalhe,
    ui::TabSheet& aba, ui::Button& modifica, const QString& nomeForm)
{
    // Filled in by the callbacks below. If one of them gives up early, the caller gets no
    // captions, or false for voltou, and its own expectations fail as well.
    QStringList paginas;
    bool voltou = false;
    // Queued before the click on B_Altera, which returns only when the detail form has closed.
    // That is also what makes capturing the locals by reference valid: the callbacks run while
    // this function is still waiting in the click.
    QTimer::singleShot(0, [&] {
        if (!QTest::qWaitForWindowActive(detalhe.widget())) {
            ADD_FAILURE() << "the detail form never became active";
            // Without a modal result the detail form would stay open and the click on B_Altera
            // would never come back.
            detalhe.SetModalResult(ui::mrAbort);
            return;
        }
        // The tab has to be in front before the modify button on it can be clicked; the short wait
        // lets the page be laid out and painted.
        ui::person::choose(detalhe.PageControl1, aba);
        QTest::qWait(30);
        // The same arrangement one level down: queued first, it runs inside the item form's modal
        // loop, started by the click on modifica.
        QTimer::singleShot(0, [&] {
            QWidget* janela = modalAtivo();
            if (!janela) {
                ADD_FAILURE() << "the item form never became active";
                return;
            }
            auto* form = detalhe.find<ItemForm>(nomeForm);
            // Guards against another modal window, such as a message, being on top. Its title goes
            // into the failure, and closing it returns control to the detail form.
            if (!form || form->widget() != janela) {
                ADD_FAILURE() << "the active form is not the item form: "
                              << janela->windowTitle().toStdString();
                janela->close();
                return;
            }
            // The form's type depends on ItemForm, so the template keyword is needed for the
            // compiler to read findChild<QTabBar*> as a template call.
            auto* barra = form->PageControl1.widget()->template findChild<QTabBar*>();
            for (int i = 0; i < form->PageControl1.PageCount(); ++i) {
                ui::TabSheet* pagina = form->PageControl1.Pages(i);
                // Hidden pages are left out of the result, so the list a test expects also checks
                // which pages are hidden.
                if (!pagina->TabVisible())
                    continue;
                form->PageControl1.SetActivePage(pagina);
                QTest::qWait(30);
                // The bar's own index, which need not equal i when a page before it is hidden.
                const int indice = barra->currentIndex();
                paginas << barra->tabText(indice);
                // The tab must be at least as wide as its caption measured in the bar's font, or
                // the text would be cut.
                EXPECT_GE(barra->tabRect(indice).width(),
                    barra->fontMetrics().horizontalAdvance(barra->tabText(indice)));
                tela_teste::confereJanela(janela);
            }
            form->Close();
        });
        ui::person::click(modifica);
        // Reached once the item form has closed. The activation is recorded before the detail form
        // is closed in turn, which is what releases the click on B_Altera.
        voltou = QTest::qWaitForWindowActive(detalhe.widget());
        detalhe.Close();
    });
    ui::person::click(lista.B_Altera);
    return { paginas, voltou };
}

TEST(NotasFiscaisItemFaturadoTela, TheFivePagesShowWholeAndTheDetailComesBack)
{
    db::scripted::Server server;
    db::scripted::Connection connection(server);
    db::Database database(QString::fromLatin1(kDataBase));
    database.Attach(connection);
    Cenario cenario;
    // Category 10 is the one the invoice's SEQUENCIAL_CATEGORIA_PEDIDO points to below.
    cenario.categorias[10] = {};
    CenarioItem item;
    instalaRegrasItemFaturado(server, item);
    instalaRegras(server);
    instalaRegrasDetalhe(server, cenario);
    instalaTabelaItemSaida(server);
    auto& notas = server.table(QStringLiteral("NOTA_SAIDA"));
    notas.insert(linha({ 1, 101, 1, 5001, kHoje, "I", "Faturamento", "55", "Autorizada",
        QStringLiteral("Frigorífico Cliente Comércio de Carnes Ltda"), 12345.67 }));
    // Row 0 is the invoice just inserted, the only one in the list, as the row count checked later
    // confirms.
    notas.setValue(0, QStringLiteral("GERA_ESTORNO_DEB_IND_DEVOLUCAO"), 0.0);
    notas.setValue(0, QStringLiteral("UF_EMPRESA"), QStringLiteral("SP"));
    notas.setValue(0, QStringLiteral("SEQUENCIAL_CATEGORIA_PEDIDO"), 10.0);
    // Tied to the invoice by SEQUENCIAL_NOTA_SAIDA 1. The long description and the large amounts
    // give the fields wide contents to show: 1234.5 × 48.9 = 60367.05, with ICMS at 12% of
    // 7244.05.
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
    // Holds the time at nine o'clock on kHoje, the invoice's own date, so the run doesn't depend
    // on the day it is made.
    ui::FixedClock relogio(QDateTime(kHoje, QTime(9, 0)));

    TF_NotasFiscais lista(nullptr);
    lista.Show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(lista.widget()));
    ui::person::click(lista.CkbEmitidas);
    ui::person::click(lista.B_Localiza);
    ASSERT_EQ(lista.cxDBTNotas.RowCount(), 1);
    // The detail form must already exist here, though not yet shown, for its tab and button to be
    // handed to percorrePaginas.
    ASSERT_NE(F_NotasFiscaisDetalhe, nullptr);
    TF_NotasFiscaisDetalhe& detalhe = *F_NotasFiscaisDetalhe;

    const auto [paginas, voltou]
        = percorrePaginas<TF_NotasFiscaisFaturamentoItensDetalhe>(lista, detalhe, detalhe.tbItensFaturamento,
            detalhe.B_Modifica, QStringLiteral("F_NotasFiscaisFaturamentoItensDetalhe"));
    // Compares order as well as captions, since the pages are visited from first to last.
    EXPECT_EQ(paginas, (QStringList { "ICMS", "ICMS ST", "IPI", "PIS/COFINS", "DIFAL" }));
    EXPECT_TRUE(voltou);
    // Read after the form was closed: it is only hidden, and its object remains.
    EXPECT_FALSE(detalhe.widget()->isVisible());
    EXPECT_TRUE(QTest::qWaitForWindowActive(lista.widget()));
}

// The standalone item form likewise, over a standalone invoice: its pages (the DIFAL hidden
// for a CFOP of the state) and the account panel with its captions.
TEST(NotasFiscaisItemAvulsoTela, ThePagesShowWholeAndTheDetailComesBack)
{
    db::scripted::Server server;
    db::scripted::Connection connection(server);
    db::Database database(QString::fromLatin1(kDataBase));
    database.Attach(connection);
    Cenario cenario;
    cenario.categorias[10] = {};
    CenarioItem item;
    CenarioAvulso avulso;
    // The account the item below refers to with code 901. The description, number and cost flags
    // are repeated in the item's row and should be kept the same in both places.
    avulso.conta = { { "CODIGO_CONTA_CONTABIL", 901.0 },
        { "DESCRICAO", QStringLiteral("Receita de serviços de desossa") },
        { "CONTA", QStringLiteral("3.1.02.004") }, { "POSSUI_CENTRO_CUSTO", 1.0 },
        { "POSSUI_OBJETO_CUSTO", 0.0 } };
    // The standalone rules take both the item scenario and the account's, and the item table must
    // be installed before its row is inserted below.
    instalaRegrasItemAvulso(server, item, avulso);
    instalaTabelaItemAvulso(server);
    instalaRegras(server);
    instalaRegrasDetalhe(server, cenario);
    instalaTabelaItemSaida(server);
    auto& notas = server.table(QStringLiteral("NOTA_SAIDA"));
    notas.insert(linha({ 1, 101, 1, 5001, kHoje, "I", "Avulsa", "55", "Autorizada",
        QStringLiteral("Frigorífico Cliente Comércio de Carnes Ltda"), 1000.0 }));
    // Marks the invoice as standalone by its origin, matching the type given in the row above.
    notas.setValue(0, QStringLiteral("DESC_ORIGEM"), QStringLiteral("Avulsa"));
    notas.setValue(0, QStringLiteral("GERA_ESTORNO_DEB_IND_DEVOLUCAO"), 0.0);
    notas.setValue(0, QStringLiteral("UF_EMPRESA"), QStringLiteral("SP"));
    notas.setValue(0, QStringLiteral("SEQUENCIAL_CATEGORIA_PEDIDO"), 10.0);
    // The figures agree: 500 × 2 = 1000, and 12% ICMS on that base is 120. The nature 5101, of
    // type DE, is the one inside the state that keeps the DIFAL page out of the expected list.
    server.table(QStringLiteral("ITEM_AVULSO"))
        .insert(QVariantMap { { "SEQUENCIAL_ITEM_NOTA_SERVICO", 61.0 }, { "SEQUENCIAL_NOTA_SAIDA", 1.0 },
            { "TIPO", QStringLiteral("S") }, { "CODIGO_MATERIAL", 4501.0 },
            { "DESCRICAO_CURTA", QStringLiteral("Serviço de desossa por encomenda") },
            { "CODIGO_UNIDADE_MEDIDA", QStringLiteral("KG") }, { "QUANTIDADE", 500.0 },
            { "VALOR_UNITARIO", 2.0 }, { "VALOR_TOTAL", 1000.0 }, { "CODIGO_NATUREZA_OPERACAO", 5101.0 },
            { "DESCRICAO_NATUREZA_OPERACAO", QStringLiteral("Venda dentro do estado") },
            { "OPERACAO", QStringLiteral("S") }, { "TIPO_NATUREZA", QStringLiteral("DE") },
            { "CODIGO_SITUACAO_TRIBUTARIA", QStringLiteral("000") },
            { "DESCRICAO_SITUACAO_TRIBUTARIA", QStringLiteral("Tributada integralmente") },
            { "SITUACAO_TRIBUTARIA_PIS", QStringLiteral("01") }, { "ALIQUOTA_ICMS_NFE", 12.0 },
            { "BASE_CALCULO_ICMS", 1000.0 }, { "VALOR_ICMS_NFE", 120.0 }, { "CODIGO_CONTA_CONTABIL", 901.0 },
            { "CONTA", QStringLiteral("3.1.02.004") },
            { "DESCRICAO_CONTA_CONTABIL", QStringLiteral("Receita de serviços de desossa") },
            { "POSSUI_CENTRO_CUSTO", 1.0 }, { "POSSUI_OBJETO_CUSTO", 0.0 } });
    ui::FixedClock relogio(QDateTime(kHoje, QTime(9, 0)));

    TF_NotasFiscais lista(nullptr);
    lista.Show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(lista.widget()));
    ui::person::click(lista.CkbEmitidas);
    ui::person::click(lista.B_Localiza);
    ASSERT_EQ(lista.cxDBTNotas.RowCount(), 1);
    ASSERT_NE(F_NotasFiscaisDetalhe, nullptr);
    TF_NotasFiscaisDetalhe& detalhe = *F_NotasFiscaisDetalhe;
    // Same walk as for the invoiced item, with the standalone tab and its own modify button; the
    // name must be the one the detail form knows the item form by, or find won't match the active
    // window.
    const auto [paginas, voltou] = percorrePaginas<TF_NotasFiscaisAvulsasItensDetalhe>(lista, detalhe,
        detalhe.tbItensAvulsa, detalhe.b_modifica_item, QStringLiteral("F_NotasFiscaisAvulsasItensDetalhe"));
    EXPECT_EQ(paginas, (QStringList { "ICMS", "ICMS ST", "IPI", "PIS/COFINS", "Outros Impostos" }));
    EXPECT_TRUE(voltou);
    EXPECT_FALSE(detalhe.widget()->isVisible());
    EXPECT_TRUE(QTest::qWaitForWindowActive(lista.widget()));
}

} // namespace
