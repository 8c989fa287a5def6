// The title form's cost-line form, instalment dialog and modality form on a real X server: each opens over
// the title form captioned, with its boxes titled and its texts and buttons whole, and closing it gives the
// title form back its activation.

#include <QApplication>
#include <QDateTime>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QRadioButton>
#include <QTableView>
#include <QTest>
#include <QTimer>

#include "frame/U_NORVA.h"
#include "payables/modality/AbasLeiaute.h"
#include "payables/modality/BancoModalidade.h"
#include "payables/modality/TiposModalidade.h"
#include "payables/modality/U_Titulo_Pagar_Detalhe_Modalidade.h"
#include "payables/titles/IconesPagFor.h"
#include "payables/titles/U_GerarParcelasContasPagar.h"
#include "payables/titles/U_Titulo_Pagar.h"
#include "payables/titles/U_Titulo_Pagar_Detalhe.h"
#include "payables/titles/U_Titulo_Pagar_Detalhe_Custo.h"
#include "platform/db/Database.h"
#include "platform/ui/Application.h"
#include "platform/ui/Person.h"
#include "platform/ui/Screen.h"
#include "testing/TelaTeste.h"
#include "testing/payables/ServidorTituloPagar.h"

#include <gtest/gtest.h>

namespace {

using namespace tela_teste;

// Every visible label shows its text whole and every visible group box has its caption.
void confereTextos(QWidget* janela)
{
    // isVisibleTo asks whether the label would show if the window did, so labels on the hidden
    // pages of a tab control are passed over. A form with tabs therefore has to be checked again
    // for each page chosen.
    for (QLabel* rotulo : janela->findChildren<QLabel*>()) {
        if (!rotulo->isVisibleTo(janela) || rotulo->text().isEmpty())
            continue;
        // The text is measured as a single line in the label's own font: a text 120 pixels long in
        // a label 118 wide fails. The object name and the text in the message tell which label it
        // was.
        EXPECT_GE(rotulo->width(), rotulo->fontMetrics().horizontalAdvance(rotulo->text()))
            << rotulo->objectName().toStdString() << " \"" << rotulo->text().toStdString() << "\"";
    }
    for (QGroupBox* caixa : janela->findChildren<QGroupBox*>()) {
        // The title is trimmed first, so a caption made of blanks counts as missing.
        if (caixa->isVisibleTo(janela)) {
            EXPECT_FALSE(caixa->title().trimmed().isEmpty()) << caixa->objectName().toStdString();
        }
    }
}

// Every radio group of a sub-tab on the screen shows the captions of its value list, in order.
void confereListas(TF_Titulo_Pagar_Detalhe_Modalidade& modalidade, const modalidade::SubAba& s)
{
    // The value list in the layout table is what the screen is compared with, so a new entry there
    // needs its radio button on the form too. Fields without a list are not radio groups and are
    // skipped.
    for (const modalidade::CampoAba& c : s.campos) {
        if (c.lista.empty())
            continue;
        // The component name in the table has to be the name of a control of the form, since the
        // result is used at once.
        auto* grupo = modalidade.find<ui::Control>(QLatin1String(c.componente));
        // Unlike the isVisibleTo used for labels, this asks whether the group is really on the
        // screen now; one on a page not shown is left for the call made when its page is chosen.
        if (!grupo->widget()->isVisible())
            continue;
        QStringList vistos;
        // findChildren gives the buttons in the order of the group's children, and the list
        // comparison below covers their number, their order and their texts together.
        for (QRadioButton* b : grupo->widget()->findChildren<QRadioButton*>())
            vistos << b->text();
        QStringList esperados;
        for (const modalidade::ValorLista& v : c.lista)
            esperados << QString::fromUtf8(v.caption);
        EXPECT_EQ(vistos, esperados) << c.componente;
    }
}

// Gives each test a scripted database with one title and the two helpers that drive the nested
// modal forms: naAba opens the title form on a tab, and confereSobre, called from its `play`,
// opens a second form over it. The server is declared before the connection made from it, so that
// it outlives it.
class TituloNaTela : public ::testing::Test {
protected:
    db::scripted::Server server;
    db::scripted::Connection connection { server };
    db::Database database { QString::fromLatin1(kDataBase) };
    titulos_teste::ServidorTituloPagar mundo;
    // Exceptions thrown inside clicks and timers arrive here and are recorded as failures with
    // their text.
    ui::ScopedExceptionHandler tratador { [](const std::exception& error) {
        ADD_FAILURE() << error.what();
    } };

    void SetUp() override
    {
        // Skipping here leaves the database unattached, and the test body does not run.
        if (!ui::screenAvailable())
            GTEST_SKIP() << "no X display (DISPLAY unset or not answering): run under xvfb-run -a";
        database.Attach(connection);
        mundo.configuracao = { { "MOEDA_NACIONAL", 1.0 } };
        mundo.titulo = titulos_teste::ServidorTituloPagar::tituloFrete();
        // Answers the statements that match this pattern with a single 0; the dot is escaped
        // because the key is a regular expression.
        server.addResult(QStringLiteral("P\\.ALTERA_TITULO_PAGAR"),
            { { "ALTERA_TITULO_PAGAR", db::FieldType::Float } }, { { 0.0 } });
        mundo.instala(server);
    }

    // Opens the form's dialog with `abre`, checks it over the title form and closes it with `fecha`;
    // true when the title form is active again afterwards.
    static bool confereSobre(TF_Titulo_Pagar_Detalhe& titulo, ui::Form& dialogo, const QString& caption,
        const std::function<void()>& abre, const std::function<void()>& fecha)
    {
        // The checks are queued before `abre`, which returns when the dialog has closed; they run
        // inside the dialog's event loop. Calling `abre` first would leave nobody to close the
        // dialog.
        QTimer::singleShot(0, [&] {
            if (!QTest::qWaitForWindowActive(dialogo.widget())) {
                ADD_FAILURE() << caption.toStdString() << " never became active";
                // Ends the dialog's loop so that `abre` returns and the test goes on to report the
                // failure instead of hanging.
                dialogo.SetModalResult(ui::mrAbort);
                return;
            }
            EXPECT_EQ(dialogo.widget()->windowTitle(), caption);
            confereJanela(dialogo.widget());
            confereTextos(dialogo.widget());
            // `fecha` has to close the dialog, since `abre` below waits for that.
            fecha();
        });
        abre();
        // Both conditions count: the first waits for the activation to come back, the second makes
        // sure that the application's active window is the title form and no other.
        return QTest::qWaitForWindowActive(titulo.widget())
            && QApplication::activeWindow() == titulo.widget();
    }

    // Opens title 4711 in its form as a clerk does, moves to `aba` and runs `play` there; the form
    // is closed without saving afterwards.
    static void naAba(
        ui::TabSheet TF_Titulo_Pagar_Detalhe::*aba, const std::function<void(TF_Titulo_Pagar_Detalhe&)>& play)
    {
        // The list is created for this call alone and goes at its end, together with the reference
        // to its form, so `play` must not keep `titulo` for later.
        TF_Titulo_Pagar lista(nullptr);
        lista.Q_TituloPagar.ParamByName(QStringLiteral("CHAVE"))->SetAsFloat(4711);
        lista.Q_TituloPagar.Open();
        TF_Titulo_Pagar_Detalhe& titulo = lista.detalhe();
        // The click on B_Altera blocks while the title form is open, so the whole play is queued
        // first. The lambda holds references to locals of this function, which is still waiting in
        // the click when it runs.
        QTimer::singleShot(0, [&] {
            if (!QTest::qWaitForWindowActive(titulo.widget())) {
                ADD_FAILURE() << "the title form never became active";
                titulo.SetModalResult(ui::mrAbort);
                return;
            }
            ui::person::choose(titulo.PageControl1, titulo.*aba);
            // Lets the chosen page lay itself out and paint before `play` measures its texts.
            QTest::qWait(30);
            play(titulo);
            // The edit is cancelled before the form closes, so nothing of the play is saved.
            titulo.MainTable->Cancel();
            titulo.Close();
        });
        ui::person::click(lista.B_Altera);
        // The click has returned, so a modal window found here was left open by `play`.
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    }
};

TEST_F(TituloNaTela, TheCostLineFormAndTheInstalmentDialogShowWholeAndGiveTheTitleFormBack)
{
    // Both start as false and are set inside the play; if the title form never becomes active, the
    // expectations at the end still fail.
    bool linhaDevolve = false;
    bool parcelasDevolve = false;
    naAba(&TF_Titulo_Pagar_Detalhe::TabSheet2, [&](TF_Titulo_Pagar_Detalhe& titulo) {
        confereJanela(titulo.widget());
        TF_Titulo_Pagar_Detalhe_Custo& linha = titulo.subformCusto();
        linhaDevolve = confereSobre(
            titulo, linha, QStringLiteral("Distribuição Financeira"),
            [&] { ui::person::click(titulo.b_adiciona); },
            [&] {
                // The amount is already in the field when the new line opens, written with a point
                // for thousands and a comma for decimals.
                EXPECT_EQ(linha.DBEdit1.Text(), QStringLiteral("1.044,00"));
                linha.MainTable->Cancel();
                linha.Close();
            });
        // Opened after the cost line has given the title form back. This dialog is left through
        // its own exit button, so that the button is tried as well.
        TF_GerarParcelasContasPagar& gerador = titulo.geradorParcelas();
        parcelasDevolve = confereSobre(
            titulo, gerador, QStringLiteral("Gerar Parcelas Contas Pagar"),
            [&] { ui::person::click(titulo.b_parcela); }, [&] { ui::person::click(gerador.B_Sair); });
    });
    EXPECT_TRUE(linhaDevolve) << "closing the cost line form left the title form inactive";
    EXPECT_TRUE(parcelasDevolve) << "closing the instalment dialog left the title form inactive";
}

TEST_F(TituloNaTela, TheModalityFormShowsItsBanksTabOverTheTitleFormAndGivesItBack)
{
    // Set inside the nested loops and read after they have ended.
    bool devolve = false;
    naAba(&TF_Titulo_Pagar_Detalhe::TabSheet4, [&](TF_Titulo_Pagar_Detalhe& titulo) {
        confereJanela(titulo.widget());
        confereTextos(titulo.widget());
        TF_Titulo_Pagar_Detalhe_Modalidade& modalidade = titulo.formModalidade();
        devolve = confereSobre(
            titulo, modalidade, QStringLiteral("Modalidade de Pagamento"),
            [&] { ui::person::click(titulo.SpeedButton1); },
            [&] {
                // Typing the bank is not enough: the focus has to leave the field before the form
                // takes 237 and shows that bank's tab. The short wait lets the tab appear.
                ui::person::fill(modalidade.DBEdit2, QStringLiteral("237"));
                ui::person::focus(modalidade.DBEdit1);
                QTest::qWait(30);
                // Compares the form's own idea of the visible tab with the page control's active
                // page, so the two cannot drift apart unnoticed.
                EXPECT_EQ(modalidade.abaVisivel(), &modalidade.TabBradesco);
                EXPECT_EQ(modalidade.PageControl1.ActivePage(), &modalidade.TabBradesco);
                EXPECT_EQ(modalidade.TabBradesco.Caption(), QStringLiteral("Bradesco"));
                // confereSobre looked at the labels before the bank was typed; this second pass
                // covers those of the tab that has just appeared.
                confereTextos(modalidade.widget());
                modalidade.MainTable->Cancel();
                modalidade.Close();
            });
    });
    EXPECT_TRUE(devolve) << "closing the modality form left the title form inactive";
}

// The Bradesco PAGFOR and HSBC tabs on the X server: each kind picked from the list shows its
// sub-tab alone with its caption, every label of it whole, and its radio groups with the captions
// of their value lists.
TEST_F(TituloNaTela, TheLayoutTabsShowEachKindsSubTabWithItsCaptionsAndValueLists)
{
    // Bank 237 is not added, as the test before this one already uses it without doing so. The
    // banks have to be in place before the form looks one up.
    mundo.bancos.insert(399, { QStringLiteral("HSBC BANK BRASIL S.A."), QStringLiteral("CNAB 240") });
    naAba(&TF_Titulo_Pagar_Detalhe::TabSheet4, [&](TF_Titulo_Pagar_Detalhe& titulo) {
        TF_Titulo_Pagar_Detalhe_Modalidade& modalidade = titulo.formModalidade();
        confereSobre(
            titulo, modalidade, QStringLiteral("Modalidade de Pagamento"),
            [&] { ui::person::click(titulo.SpeedButton1); },
            [&] {
                // Pairs the bank typed with the layout tab it has to bring up. Both pairs are
                // tried in the same open form, so the second also shows that changing the bank
                // changes the tab.
                const std::pair<const char*, const modalidade::AbaLeiaute*> bancos[]
                    = { { "237", &modalidade::abaPagfor() }, { "399", &modalidade::abaHsbc() } };
                for (const auto& [banco, aba] : bancos) {
                    SCOPED_TRACE(banco);
                    ui::person::fill(modalidade.DBEdit2, QString::fromLatin1(banco));
                    ui::person::focus(modalidade.DBEdit1);
                    // Compared by address, which works because the pair above holds the pointer to
                    // that same layout object. The result picks both the combo box and the list of
                    // kinds, and these have to belong together.
                    const bool hsbc = aba == &modalidade::abaHsbc();
                    auto& tipos = *modalidade.find<ui::ComboBox>(
                        QString::fromLatin1(hsbc ? "DBComboBox2" : "DBComboBox1"));
                    for (const modalidade::TipoPagamento& t :
                        hsbc ? modalidade::tiposHsbc() : modalidade::tiposPagfor()) {
                        // With the bank traced above, a failure names both the bank and the kind
                        // it happened with.
                        SCOPED_TRACE(t.codigo);
                        ui::person::choose(tipos, QString::fromUtf8(t.texto));
                        QTest::qWait(20);
                        const ui::TabSheet* sub = modalidade.subAbaAtiva(*aba);
                        // Checked with ASSERT because the lines after it use the pointer.
                        ASSERT_NE(sub, nullptr);
                        EXPECT_EQ(sub->Name(), QLatin1String(t.subAba));
                        EXPECT_TRUE(sub->widget()->isVisible()) << "the kind's sub-tab is on the screen";
                        // A kind without a caption in the table has nothing to compare, so it is
                        // skipped and not treated as an empty caption.
                        if (t.caption) {
                            EXPECT_EQ(sub->Caption(), QString::fromUtf8(t.caption));
                        }
                        confereTextos(modalidade.widget());
                        // The kind knows its sub-tab by name, while the fields with their value
                        // lists stand in the layout. The loop joins the two and checks the one
                        // sub-tab whose name matches.
                        for (const modalidade::SubAba& s : aba->subAbas) {
                            if (qstrcmp(s.nome, t.subAba) != 0)
                                continue;
                            confereListas(modalidade, s);
                        }
                    }
                }
                modalidade.MainTable->Cancel();
                modalidade.Close();
            });
    });
}

// Every bank-layout tab on the X server: the paying bank shows its tab, and each of its sub-tabs
// shows with its caption, its labels whole and its radio groups with the captions of their value
// lists.
TEST_F(TituloNaTela, EveryLayoutTabShowsItsSubTabsWithTheirCaptionsAndValueLists)
{
    // Bank 237 is missing from this list because the server already has it; its layout is changed
    // in the loop below.
    const std::pair<int, const char*> bancos[] = { { 33, "BANCO SANTANDER S.A." }, { 356, "BANCO REAL S.A." },
        { 399, "HSBC BANK BRASIL S.A." }, { 409, "UNIBANCO S.A." }, { 745, "BANCO CITIBANK S.A." },
        { 41, "BANRISUL S.A." }, { 422, "BANCO SAFRA S.A." }, { 637, "BANCO SOFISA S.A." },
        { 748, "BANCO SICREDI S.A." }, { 756, "BANCOOB S.A." } };
    for (const auto& [codigo, nome] : bancos)
        mundo.bancos.insert(codigo, { QString::fromLatin1(nome), QStringLiteral("CNAB 240") });
    naAba(&TF_Titulo_Pagar_Detalhe::TabSheet4, [&](TF_Titulo_Pagar_Detalhe& titulo) {
        TF_Titulo_Pagar_Detalhe_Modalidade& modalidade = titulo.formModalidade();
        confereSobre(
            titulo, modalidade, QStringLiteral("Modalidade de Pagamento"),
            [&] { ui::person::click(titulo.SpeedButton1); },
            [&] {
                // Walks the table of bank tabs itself, so a tab added there is tried here too and
                // needs its bank on the server.
                for (const modalidade::AbaBanco& banco : modalidade::abasBanco()) {
                    SCOPED_TRACE(banco.aba);
                    const modalidade::AbaLeiaute* aba = modalidade::abaLeiaute(banco.aba);
                    ASSERT_NE(aba, nullptr);
                    // Bank 237 has more than one tab, and the layout stored with the bank decides
                    // which is shown: "CNAB 240" for TabBradescoCNAB240, "PAGFOR" otherwise. It
                    // has to be set before the code is typed, since that is when the form reads
                    // the bank.
                    mundo.bancos[237].leiaute = QString::fromLatin1(
                        qstrcmp(banco.aba, "TabBradescoCNAB240") == 0 ? "CNAB 240" : "PAGFOR");
                    // Going from one bank straight to the next in the same form also checks that
                    // the former tab gives way to the new one.
                    ui::person::fill(modalidade.DBEdit2, QString::number(banco.banco));
                    ui::person::focus(modalidade.DBEdit1);
                    QTest::qWait(20);
                    ASSERT_EQ(
                        modalidade.abaVisivel(), modalidade.find<ui::TabSheet>(QLatin1String(banco.aba)));
                    auto& paginas = *modalidade.find<ui::PageControl>(QLatin1String(aba->paginas));
                    // No kind of payment is picked in this test, so the page control and the
                    // sub-tab are made visible by hand. That lets each sub-tab be looked at
                    // whatever the kinds would show.
                    paginas.SetVisible(true);
                    for (const modalidade::SubAba& s : aba->subAbas) {
                        SCOPED_TRACE(s.nome);
                        auto& sub = *modalidade.find<ui::TabSheet>(QLatin1String(s.nome));
                        sub.SetTabVisible(true);
                        ui::person::choose(paginas, sub);
                        QTest::qWait(20);
                        EXPECT_TRUE(sub.widget()->isVisible()) << "the sub-tab is on the screen";
                        // Santander's sub-tabs are captioned with the kind picked; the others keep
                        // their own caption.
                        if (qstrcmp(banco.aba, "TabSantander") == 0)
                            EXPECT_FALSE(sub.Caption().trimmed().isEmpty());
                        else
                            EXPECT_EQ(sub.Caption(), QString::fromUtf8(s.caption));
                        confereTextos(modalidade.widget());
                        // Nothing of the page lies beyond its bottom, where the clerk could not see it.
                        for (QWidget* w : sub.widget()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
                            // Children hidden on purpose may lie anywhere, so they are not
                            // measured.
                            if (w->isVisibleTo(sub.widget())) {
                                // Both numbers are in the sub-tab's own coordinates. A control at
                                // 100 with a height of 50 has its bottom at 149 and fits a page
                                // 150 high.
                                EXPECT_LE(w->geometry().bottom(), sub.widget()->height())
                                    << w->objectName().toStdString();
                            }
                        }
                        confereListas(modalidade, s);
                    }
                }
                modalidade.MainTable->Cancel();
                modalidade.Close();
            });
    });
}

// The titles list on the screen: the "PagFor" column shows the picture of a title with a return in
// its cell, and a column the clerk drags wider goes back to 40 when the mouse is released.
TEST_F(TituloNaTela, TheTitlesListShowsThePagForPictureAndTheColumnGoesBackTo40)
{
    // The return mark is what gives the title its picture. It has to be set before the list is
    // shown and reads its rows.
    mundo.titulo.insert(QStringLiteral("RETORNO"), 1.0);
    server.addResult(QStringLiteral("FROM NORVA_FIS\\.EMPRESA E WHERE NORVA\\.PERMISSAO_EMPRESA"),
        { { "CODIGO_EMPRESA", db::FieldType::Float }, { "RAZAO_SOCIAL", db::FieldType::String, 60 } },
        { { 3.0, QStringLiteral("FRIGORÍFICO FILIAL") } });
    TF_Titulo_Pagar lista(nullptr);
    // Wide enough for the PagFor column to fit whole once it is scrolled to.
    lista.SetBounds(0, 0, 1200, 600);
    lista.Show();
    // The list is shown without a modal loop, so no timer is needed. It must be exposed before its
    // viewport is grabbed and its columns are measured.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(lista.widget()));
    QTableView* grade = lista.DBGrid1.view();
    grade->scrollTo(grade->model()->index(0, 10));
    QTest::qWait(30);
    const QRect celula = grade->visualRect(grade->model()->index(0, 10));
    // The whole cell has to be inside the viewport, or the pixels read below would lie outside the
    // grabbed image.
    ASSERT_TRUE(grade->viewport()->rect().contains(celula)) << "the PagFor cell is off the screen";
    const QImage tela = grade->viewport()->grab().toImage();
    const QImage icone = titulos::iconePagFor(true);
    // The disc's opaque pixels, where it stands 14 right and 2 down from the cell's corner.
    const QPoint canto = celula.topLeft() + QPoint(14, 2);
    // The grab is in device pixels while the cell is in logical ones. With a ratio of 2 and the
    // disc's corner at (514, 22), the point (8, 3) is read at (1044, 50).
    const double escala = tela.devicePixelRatio();
    // These points are opaque in the icon, so the cell's background does not mix into the colour
    // and the comparison can be exact.
    for (const QPoint p : { QPoint(8, 3), QPoint(3, 6), QPoint(13, 9) }) {
        const QColor visto = tela.pixelColor(((canto + p) * escala));
        EXPECT_EQ(visto, icone.pixelColor(p)) << p.x() << "," << p.y();
    }

    QHeaderView* titulos = grade->horizontalHeader();
    // The last pixel of the column, where the header takes hold of its edge: a column starting at
    // 400 and 40 wide gives 439. The presses and moves below use viewport coordinates, as this
    // value does.
    const int borda = titulos->sectionViewportPosition(10) + titulos->sectionSize(10) - 1;
    QTest::mousePress(titulos->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(borda, 5));
    QTest::mouseMove(titulos->viewport(), QPoint(borda + 50, 5));
    // Proves that the drag really widened the column; without it the last check would also pass if
    // the mouse had missed the edge.
    EXPECT_GT(titulos->sectionSize(10), 40);
    // The width goes back on the release and not during the drag, so this step cannot be left out.
    QTest::mouseRelease(titulos->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(borda + 50, 5));
    EXPECT_EQ(titulos->sectionSize(10), 40);
    lista.Close();
}

} // namespace
