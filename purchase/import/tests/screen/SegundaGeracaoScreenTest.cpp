// The second-generation mapping form on a real X server: its line grid, built on the category,
// its title buttons and its related documents show whole.

#include <QApplication>
#include <QTest>
#include <QTimer>

#include "platform/ui/Application.h"
#include "platform/ui/Screen.h"
#include "purchase/import/U_Nota_Entrada_DE_PARA_Produtos_V2_Novo.h"
#include "purchase/import/tests/LayoutAntigoFixture.h"
#include "testing/TelaTeste.h"

namespace {

using namespace mapeamento_teste;
using namespace tela_teste;

// The form is loaded from a CT-e first and shown afterwards. The category is typed only once the
// window is active, and the grid, titles and related documents are then counted and the window
// measured.
TEST(SegundaGeracaoNaTela, TheLinesGridAndTheTitleButtonsShowWhole)
{
    if (!ui::screenAvailable())
        GTEST_SKIP() << "no X display (DISPLAY unset or not answering): run under xvfb-run -a";
    MapeamentoServidor db;
    db.categorias = { { 30, { QStringLiteral("FRETES"), {} } } };
    // The codes form a chain: 6353 on the document becomes 2353, which is the nature registered
    // below. Category 30 is the one typed into the form later.
    db.deParaCfop = { { QStringLiteral("6353"), QStringLiteral("2353") } };
    db.naturezas = { { 2353, QStringLiteral("FE") } };
    regrasGeracoesAnteriores(db);
    const ui::ScopedExceptionHandler tratador([](const std::exception& e) { ADD_FAILURE() << e.what(); });
    OpcoesCTe200 o;
    // Two freight components, 1200.00 and 300.00, for the two lines expected in the grid.
    o.componentes = QStringLiteral("<Comp><xNome>FRETE PESO</xNome><vComp>1200.00</vComp></Comp>"
                                   "<Comp><xNome>PEDAGIO</xNome><vComp>300.00</vComp></Comp>");
    TF_Nota_Entrada_DE_PARA_Produtos_V2_Novo form(nullptr);
    form.CodigoEmpresa = 3;
    form.UfEmpresa = QStringLiteral("RS");
    form.nEspecie = QStringLiteral("CTE");
    form.XMLDocument1.XML.append(cte200(o));
    form.ExecutaWS(form.nEspecie);
    bool visto = false;
    QTimer::singleShot(0, [&] {
        QWidget* janela = form.widget();
        if (!QTest::qWaitForWindowActive(janela)) {
            ADD_FAILURE() << "the mapping form never became active";
            // Ends ShowModal below, which would otherwise not return.
            form.SetModalResult(ui::mrAbort);
            return;
        }
        form.edt_CategoriaEntrada.SetText(QStringLiteral("30"));
        // Setting the text from code moves no focus, so the exit handler is called by hand to make
        // the form react to the category.
        form.edt_CategoriaEntradaExit(&form.edt_CategoriaEntrada);
        QTest::qWait(50);
        EXPECT_EQ(form.RxMemoryData.RecordCount(), 2);
        EXPECT_EQ(form.RxMTitulos.RecordCount(), 1);
        EXPECT_TRUE(form.sbInserirTitulo.Visible());
        EXPECT_TRUE(form.sbExcluirTitulo.Visible());
        EXPECT_TRUE(form.gbDocRelacionados.Visible());
        EXPECT_EQ(form.RxMemoryDocRelacionados.RecordCount(), 4);
        EXPECT_FALSE(form.btnVisualizaRegrasImpostos.Visible());
        confereJanela(janela);
        visto = true;
        form.Close();
    });
    form.ShowModal();
    EXPECT_TRUE(visto);
    // Read after closing: the form has to keep the maximized state it was shown in.
    EXPECT_EQ(form.WindowState(), ui::wsMaximized);
}

} // namespace
