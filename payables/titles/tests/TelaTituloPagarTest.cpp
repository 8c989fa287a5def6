// The payable-title list form shown as a screen (no form of these modules shows it): it opens on the
// open titles of every permitted company, its status boxes steer each other, the operators follow the
// search field, F9 searches, a company change keeps the last search, and the grid's colours.

#include <QCoreApplication>
#include <QHeaderView>
#include <QMouseEvent>
#include <QTableView>

#include "frame/U_NORVA.h"
#include "framework/U_Preview.h"
#include "payables/titles/IconesPagFor.h"
#include "payables/titles/U_Titulo_Pagar.h"
#include "payables/titles/tests/AbaTituloTeste.h"
#include "platform/ui/Person.h"

#include <gtest/gtest.h>

namespace {

using db::FieldType;

// Shows the list form over the scripted server and acts on it as a user would: clicks, choices,
// typing and keys. What the screen asked for is read from the server's log: ultimaLista gives the
// last list query with its bound values, and listas counts such queries, so a test can tell
// whether an action searched at all. The remaining tests read what is drawn, in the printed
// listing, in the grid's cells and in the colour function, which needs no form.
class TelaTituloPagar : public titulos_teste::AbaTituloPagar {
protected:
    void regras() override
    {
        // The companies come back as 3 and then 1, while the combo is expected to list 01 before
        // 03, so the order on screen cannot be that of the answer.
        server.addResult(QStringLiteral("FROM NORVA_FIS\\.EMPRESA E WHERE NORVA\\.PERMISSAO_EMPRESA"),
            { { "CODIGO_EMPRESA", FieldType::Float }, { "RAZAO_SOCIAL", FieldType::String, 60 } },
            { { 3.0, QStringLiteral("FRIGORÍFICO FILIAL") }, { 1.0, QStringLiteral("FRIGORÍFICO MATRIZ") } });
    }

    // The bound values of the last list query sent, by name.
    QMap<QString, QString> ultimaLista() const
    {
        // Reads the whole log and starts again at each match, so the last query wins. If no list
        // was sent the map is empty, and a missing number then reads as 0: check a text value such
        // as ABERTO too before trusting a 0.
        QMap<QString, QString> r;
        for (const auto& e : server.log())
            if (e.text.startsWith(QLatin1String("SELECT /*PRG #4043*/ T.*"))) {
                r.clear();
                r.insert(QStringLiteral("SQL"), e.text);
                for (const auto& p : e.params)
                    r.insert(p.name, p.value.toString());
            }
        return r;
    }
    int listas() const
    {
        int n = 0;
        for (const auto& e : server.log())
            if (e.text.startsWith(QLatin1String("SELECT /*PRG #4043*/ T.*")))
                ++n;
        return n;
    }
};

TEST_F(TelaTituloPagar, TheScreenOpensOnTheOpenTitlesOfEveryPermittedCompany)
{
    for (const double recibo : { 0.0, 1.0 }) {
        SCOPED_TRACE(recibo);
        // Set before the form is made, so that the receipt button can follow it by the time the
        // screen shows.
        mundo.configuracao.insert(QStringLiteral("RECIBO_TITULO_PAGAR"), recibo);
        TF_Titulo_Pagar lista(nullptr);
        lista.Show();
        EXPECT_EQ(lista.Combo_Empresa.Items(),
            (QStringList { "<Todas>", "( 01) FRIGORÍFICO MATRIZ", "( 03) FRIGORÍFICO FILIAL" }));
        EXPECT_EQ(lista.Combo_Empresa.Text(), QStringLiteral("<Todas>"));
        const auto p = ultimaLista();
        EXPECT_EQ(p.value(QStringLiteral("ABERTO")), QStringLiteral("S"));
        EXPECT_EQ(p.value(QStringLiteral("LIQUIDADO")), QStringLiteral("N"));
        EXPECT_EQ(p.value(QStringLiteral("VENCIDO")), QStringLiteral("N"));
        EXPECT_EQ(p.value(QStringLiteral("RETORNO_PAGFOR")).toDouble(), 0);
        // 0 is how "<Todas>" reaches the query: no single company is chosen.
        EXPECT_EQ(p.value(QStringLiteral("EMPRESA")).toDouble(), 0);
        EXPECT_EQ(lista.B_Recibo.Visible(), recibo == 1);
        EXPECT_FALSE(lista.b_solicitacao.Visible());
        EXPECT_EQ(lista.v_origem, QStringLiteral("T"));
        EXPECT_EQ(lista.DBGrid1.rowCount(), 1);
        lista.Close();
    }
}

TEST_F(TelaTituloPagar, PagForChecksOpenAndOverdueAndSettledUnchecksIt)
{
    TF_Titulo_Pagar lista(nullptr);
    lista.Show();
    // Set beforehand so that its clearing by the click on CheckBox4 can be seen. CheckBox1 needs
    // no such step, as the screen opens with the open titles selected.
    lista.CheckBox2.SetChecked(true);
    ui::person::click(lista.CheckBox4);
    EXPECT_TRUE(lista.CheckBox4.Checked());
    EXPECT_TRUE(lista.CheckBox1.Checked());
    EXPECT_TRUE(lista.CheckBox3.Checked());
    EXPECT_FALSE(lista.CheckBox2.Checked());
    // The way back: settled titles and PagFor exclude each other whichever of the two is clicked
    // last.
    ui::person::click(lista.CheckBox2);
    EXPECT_FALSE(lista.CheckBox4.Checked());
    lista.Close();
}

TEST_F(TelaTituloPagar, TheOperatorsFollowTheFieldAndACompanyChangeKeepsTheLastSearch)
{
    TF_Titulo_Pagar lista(nullptr);
    lista.Show();
    ui::person::choose(lista.ComboBox1, QStringLiteral("Valor"));
    // "Contendo" makes no sense for an amount, so it leaves the list and the operator falls back
    // to "=".
    EXPECT_FALSE(lista.ComboBox2.Items().contains(QStringLiteral("Contendo")));
    EXPECT_EQ(lista.ComboBox2.Text(), QStringLiteral("="));
    ui::person::choose(lista.ComboBox2, QStringLiteral("<"));
    ui::person::type(lista.Word_Search, QStringLiteral("100"));
    // Counted after the choices and the typing, so the one extra query can only come from F9.
    const int antes = listas();
    ui::person::press(lista, QStringLiteral("F9"));
    EXPECT_EQ(listas(), antes + 1);
    EXPECT_TRUE(ultimaLista().value(QStringLiteral("SQL")).contains(QLatin1String("< :VALOR")))
        << ultimaLista().value(QStringLiteral("SQL")).toStdString();
    // No F9 follows: choosing a company searches by itself. It must bind the new company and still
    // carry the "< :VALOR" condition of the last search.
    ui::person::choose(lista.Combo_Empresa, QStringLiteral("( 03) FRIGORÍFICO FILIAL"));
    const auto p = ultimaLista();
    EXPECT_EQ(p.value(QStringLiteral("EMPRESA")).toDouble(), 3);
    EXPECT_TRUE(p.value(QStringLiteral("SQL")).contains(QLatin1String("< :VALOR")));
    lista.Close();
}

TEST_F(TelaTituloPagar, TheListingShowsTheStatusBoxesAsTheScreenHadThemAndTheUser)
{
    TF_Titulo_Pagar lista(nullptr);
    lista.Show();
    lista.CheckBox3.SetChecked(true);
    const QString dump = previa([&lista] { ui::person::click(lista.B_Print); });
    EXPECT_TRUE(dump.contains(QStringLiteral("Listagem de Títulos a Pagar"))) << dump.toStdString();
    EXPECT_TRUE(dump.contains(QStringLiteral("Usuário: ") + RetornaUsuario().trimmed()))
        << dump.toStdString();
    // "Abertos" and "Vencidos" on, "Liquidados" and "PagFor" off: each box captioned, only the two
    // crossed.
    const std::pair<const char*, bool> caixas[]
        = { { "Abertos", true }, { "Liquidados", false }, { "Vencidos", true }, { "PagFor", false } };
    int n = 1;
    for (const auto& [caption, marcada] : caixas) {
        SCOPED_TRACE(caption);
        const QString s = QString::number(n++);
        // The blank after the number ends the name, so ppCheckBox1 cannot be found inside a longer
        // one such as ppCheckBox10.
        EXPECT_TRUE(dump.contains(QStringLiteral("rect ppCheckBox") + s + QLatin1Char(' ')));
        EXPECT_TRUE(dump.contains(QStringLiteral("\"%1\"").arg(QString::fromLatin1(caption))));
        // The box is drawn in either state; only the mark inside it depends on the status.
        EXPECT_EQ(dump.contains(QStringLiteral("text ppMarca") + s + QLatin1Char(' ')), marcada);
    }
    lista.Close();
}

// The "PagFor" column draws the second picture for a title with an electronic-payment return and
// the first otherwise (no return, or none read), 14 pixels right and 2 down; no other column draws
// one. Releasing the mouse on the grid gives the column its width of 40 back.
TEST_F(TelaTituloPagar, ThePagForColumnShowsTheReturnsPictureAndGetsItsWidthBack)
{
    // The 3 shows that the picture does not hang on the value 1, and the empty value that a
    // missing return counts like 0.
    const struct {
        QVariant retorno;
        bool comRetorno;
    } casos[] = { { QVariant(), false }, { 0.0, false }, { 1.0, true }, { 3.0, true } };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.retorno.toString().toStdString());
        mundo.titulo.insert(QStringLiteral("RETORNO"), c.retorno);
        TF_Titulo_Pagar lista(nullptr);
        lista.Show();
        ASSERT_EQ(lista.DBGrid1.rowCount(), 1);
        // The cells are addressed by position, so this makes sure column 10 is still the return's;
        // if columns move, the test stops here and does not go on to check the wrong cell.
        ASSERT_EQ(lista.DBGrid1.Columns(10)->FieldName(), u"RETORNO");
        const ui::DBGridCellDraw pagFor = lista.DBGrid1.cellDraw(0, 10);
        EXPECT_EQ(pagFor.Image, titulos::iconePagFor(c.comRetorno));
        // Were both pictures the same, the line above would pass whichever one was drawn.
        EXPECT_NE(pagFor.Image, titulos::iconePagFor(!c.comRetorno));
        EXPECT_EQ(pagFor.Image.size(), QSize(17, 16));
        EXPECT_EQ(pagFor.ImageOffset, QPoint(14, 2));
        EXPECT_TRUE(lista.DBGrid1.cellDraw(0, 9).Image.isNull());
        lista.Close();
    }

    TF_Titulo_Pagar lista(nullptr);
    lista.Show();
    QHeaderView* titulos = lista.DBGrid1.view()->horizontalHeader();
    titulos->resizeSection(10, 95);
    // Without a width that really changed, finding 40 at the end would prove nothing.
    ASSERT_EQ(titulos->sectionSize(10), 95);
    QMouseEvent solta(QEvent::MouseButtonRelease, QPointF(5, 5), QPointF(5, 5), Qt::LeftButton, Qt::NoButton,
        Qt::NoModifier);
    // Sent to the viewport, since that is where a header view, being a scroll area, receives its
    // mouse events.
    QCoreApplication::sendEvent(titulos->viewport(), &solta);
    EXPECT_EQ(titulos->sectionSize(10), 40);
    lista.Close();
}

TEST(CorTituloPagar, SelectedWhiteOverdueOpenRedOtherOpenBlueSettledAsTheGrid)
{
    const QDate hoje(2024, 5, 10);
    struct Caso {
        bool selecionada, focada, liquidado;
        QDate vencimento;
        ui::TColor cor;
    };
    // The same overdue title is white only when selected and focused; selected without focus it
    // stays red. Due today is not overdue yet, so it is blue, and a settled title takes the grid's
    // colour passed in, however old its due date.
    const Caso casos[] = {
        { true, true, false, QDate(2024, 5, 1), ui::clWhite },
        { true, false, false, QDate(2024, 5, 1), ui::clRed },
        { false, false, false, QDate(2024, 5, 9), ui::clRed },
        { false, false, false, hoje, ui::clBlue },
        { false, false, true, QDate(2024, 5, 1), ui::clWindowText },
    };
    for (const Caso& c : casos)
        EXPECT_EQ(TF_Titulo_Pagar::corTitulo(
                      c.selecionada, c.focada, c.liquidado, c.vencimento, hoje, ui::clWindowText),
            c.cor)
            << c.vencimento.toString().toStdString() << c.liquidado;
}

} // namespace
