// The Ditrevia and Gessaldo guides and the Zantorel certificate: body rows page by page, the
// billing date asked of the database with the company bound, the plants' inspection numbers from
// the settings, the component settings each leaves, the memo left as it was, and golden dumps.

#include "platform/core/ModuleError.h"
#include "printing/sales/LayoutsCertificado.h"
#include "printing/sales/tests/CenaPaginaPropria.h"

#include <gtest/gtest.h>

namespace {

using teste::celula;
using teste::CenaPropria;
using teste::corpo;
using teste::itensNumerados;
using teste::linhasCorpo;
using teste::Matricial;
using teste::textoDe;

// Ties a print function to the component it prints on and to its body area, so a table row names a
// layout once. Pairing a layout with the other component would make the tests look for its pages
// on the wrong printer.
struct Layout {
    LayoutCertificado layout;
    Matricial componente;
    // The body begins at printed line primeira and runs for linhas lines, so its last line is
    // primeira + linhas - 1.
    int primeira, linhas;
};
const Layout kDitrevia { ImprimeGuiaTransitoDitrevia, Matricial::Dois, 19, 19 };
const Layout kGessaldo { ImprimeGuiaTransitoGessaldo, Matricial::Dois, 14, 10 };
const Layout kZantorel { ImprimeCertificadoSanitarioZantorel, Matricial::Um, 12, 10 };

// A memo text of words, which the memo wraps, with the order's observation appended to it.
const QString kProsa = QStringLiteral("Carga acompanhada de lacre numerado. Transporte em veiculo isotermico "
                                      "com temperatura controlada de -18 graus.");

// Builds a run of equal body lines for an expected page. The runs of a page must add up to the
// layout's linhas: III, *, O, o and 13 dots make Ditrevia's 19.
QString vezes(int n, char16_t c)
{
    return QString(n, QChar(c));
}

// Compares nothing but the body area, one character per body line, so a line that slips to another
// row or page shows as a shifted letter.
TEST(Faturamento, BodyRowsLandPageByPage)
{
    struct Caso {
        const char* nome;
        Layout layout;
        int itens;
        QString memo;
        QString pedido; // the order's observation of Q_Pedidos (Zantorel)
        std::vector<QString> paginas;
    };
    // Worked example for one item and 25 memo lines in Ditrevia: the item and the separator take
    // two of the 19 lines, 17 memo lines fill the page, and the other 8 go to a second page that
    // ends in 11 unused lines. In Zantorel, 200 characters after eight items make three pieces:
    // one fits below the separator and two move on.
    const Caso casos[] = {
        { "ditrevia: a full body, no separator", kDitrevia, 19, {}, {}, { vezes(19, u'I') } },
        { "ditrevia: the separator on the last line", kDitrevia, 18, {}, {}, { vezes(18, u'I') + "*" } },
        { "ditrevia: a memo line after a full body", kDitrevia, 19, linhasCorpo(1), {},
            { vezes(19, u'I'), "O" + vezes(18, u'.') } },
        { "ditrevia: separator, then the label on the first line only", kDitrevia, 3, linhasCorpo(2), {},
            { "III*Oo" + vezes(13, u'.') } },
        { "ditrevia: the label again on the next page", kDitrevia, 1, linhasCorpo(25), {},
            { "I*O" + vezes(16, u'o'), "O" + vezes(7, u'o') + vezes(11, u'.') } },
        { "ditrevia: no item at all", kDitrevia, 0, {}, {}, { vezes(19, u'.') } },
        { "gessaldo: ten items", kGessaldo, 10, {}, {}, { vezes(10, u'I') } },
        { "gessaldo: ten items and two memo lines", kGessaldo, 10, linhasCorpo(2), {},
            { vezes(10, u'I'), "Oo" + vezes(8, u'.') } },
        { "gessaldo: nine items, the closing line fills the page", kGessaldo, 9, linhasCorpo(3), {},
            { vezes(9, u'I') + "*", "Ooo" + vezes(7, u'.') } },
        { "zantorel: ten items, no observation", kZantorel, 10, {}, {}, { vezes(10, u'I') } },
        { "zantorel: ten items and an observation", kZantorel, 10, {}, textoDe(20),
            { vezes(10, u'I'), "P" + vezes(9, u'.') } },
        { "zantorel: eight items and 200 characters", kZantorel, 8, {}, textoDe(200),
            { vezes(8, u'I') + "*P", "PP" + vezes(8, u'.') } },
        { "zantorel: one character prints no piece", kZantorel, 3, {}, QStringLiteral("x"),
            { "III*" + vezes(6, u'.') } },
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // A new scene for each case keeps the items, the memo and the printed pages of one case
        // out of the next.
        CenaPropria cena;
        cena.itens = itensNumerados(c.itens);
        cena.form.memoProprio.texto = c.memo;
        cena.observacaoPedido = c.pedido;
        const std::vector<dotmatrix::Page>& paginas = cena.imprime(c.layout.layout, c.layout.componente);
        // Must be an ASSERT: the loop below indexes the expected pages by the printed ones, and an
        // extra page would read past their end. A wrong count therefore ends the whole test, not
        // just its case.
        ASSERT_EQ(paginas.size(), c.paginas.size());
        for (std::size_t i = 0; i < paginas.size(); ++i)
            EXPECT_EQ(corpo(paginas[i], c.layout.primeira, c.layout.linhas), c.paginas[i]) << i;
    }
}

// Without a typed date the company's billing date is asked for with the company bound; Gessaldo
// always asks and prints the date the function gives.
TEST(Faturamento, TheBillingDateFromTheDatabase)
{
    struct Caso {
        const char* nome;
        Layout layout;
        // A null date stands for an edit left empty.
        QDate digitada;
        // Two kinds of absence are told apart: nullopt makes the statement give no row, while a
        // null QDate gives a row without a date. Zantorel has to fall back to today for both.
        std::optional<QDate> faturamento;
        // Whether the statement must run. It is checked apart from the printed day, since Ditrevia
        // with a typed date must not ask at all.
        bool consulta;
        int linha, coluna;
        const char* dia;
    };
    // Each source has its own day, so the printed number tells where it came from: 22 is the
    // database, 28 the typed date and 30 today. Gessaldo with 28 typed must still show 22.
    const QDate dia22(2026, 12, 22);
    const Caso casos[] = {
        { "ditrevia: the billing date", kDitrevia, {}, dia22, true, 54, 97, "22" },
        { "ditrevia: a typed date", kDitrevia, QDate(2026, 12, 28), dia22, false, 54, 97, "28" },
        { "zantorel: the billing date", kZantorel, {}, dia22, true, 34, 66, "22" },
        { "zantorel: no row gives today", kZantorel, {}, std::nullopt, true, 34, 66, "30" },
        { "zantorel: no date gives today", kZantorel, {}, QDate(), true, 34, 66, "30" },
        { "gessaldo: the function's date, not the first record's", kGessaldo, {}, dia22, true, 35, 88, "22" },
        { "gessaldo: asks even with a typed date", kGessaldo, QDate(2026, 12, 28), dia22, true, 35, 88,
            "22" },
        { "gessaldo: no row gives today", kGessaldo, {}, std::nullopt, true, 35, 88, "30" },
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        CenaPropria cena;
        // This number has to come back as the value of the bound parameter checked below.
        cena.empresa = 7;
        // Assigned even when null, so that a case without a typed date does not depend on what the
        // scene starts with.
        cena.form.emissao = c.digitada;
        cena.faturamento = c.faturamento;
        const dotmatrix::Page& p = cena.imprime(c.layout.layout, c.layout.componente).back();
        EXPECT_EQ(celula(p, c.linha, c.coluna, 2), QLatin1String(c.dia));
        const std::vector<teste::LogEntry> consultas = cena.faturamentos();
        // Also guards the access to the first entry below. One entry is the limit, so a layout
        // that asked for the date once per page or per item would fail here.
        ASSERT_EQ(consultas.size(), c.consulta ? 1u : 0u);
        if (c.consulta) {
            // The text is compared whole, blanks included: the two literals join with three blanks
            // before FROM. The company must stay a named parameter; writing its number into the
            // text would fail this line.
            EXPECT_EQ(consultas[0].sql,
                QLatin1String("SELECT Norva_ven.pkg_nota_saida.data_faturamento(:empresa) Data_Faturamento "
                              "  FROM dual "));
            ASSERT_EQ(consultas[0].params.size(), 1u);
            EXPECT_EQ(consultas[0].params[0].name, QLatin1String("empresa"));
            // Compared as text, so the check holds whether the layout binds the company as a
            // number or as a string.
            EXPECT_EQ(consultas[0].params[0].value.toString(), QLatin1String("7"));
        }
    }
}

// An error of the billing-date statement, or a plant number missing from the settings, ends the
// print before its first text, with the reason for the error form.
TEST(Faturamento, AFailureBeforeTheFirstTextPrintsNothing)
{
    struct Caso {
        const char* nome;
        Layout layout;
        // Breaks exactly one thing in a scene that is otherwise ready to print.
        std::function<void(CenaPropria&)> prepara;
        // A fragment the exception's message must contain: the database's error code, or the name
        // of the setting that could not be used.
        const char* texto;
    };
    // A plant number has to be exactly four digits. The cases cover a variable that is not set,
    // one that is too short (432), one of blanks only and one with a character other than a digit
    // (24-68).
    const Caso casos[] = {
        { "ditrevia: the statement fails", kDitrevia,
            [](CenaPropria& c) { c.faturamentoErro = QStringLiteral("ORA-06550: pkg_nota_saida inválido"); },
            "ORA-06550" },
        { "gessaldo: the statement fails", kGessaldo,
            [](CenaPropria& c) { c.faturamentoErro = QStringLiteral("ORA-06550: pkg_nota_saida inválido"); },
            "ORA-06550" },
        { "zantorel: the statement fails", kZantorel,
            [](CenaPropria& c) { c.faturamentoErro = QStringLiteral("ORA-06550: pkg_nota_saida inválido"); },
            "ORA-06550" },
        { "ditrevia: no plant number", kDitrevia, [](CenaPropria&) { qunsetenv("NORVA_SIF_DITREVIA"); },
            "SifDitrevia" },
        { "ditrevia: not four digits", kDitrevia, [](CenaPropria&) { qputenv("NORVA_SIF_DITREVIA", "432"); },
            "SifDitrevia" },
        { "gessaldo: no plant number", kGessaldo, [](CenaPropria&) { qputenv("NORVA_SIF_GESSALDO", "  "); },
            "SifGessaldo" },
        { "gessaldo: not digits", kGessaldo, [](CenaPropria&) { qputenv("NORVA_SIF_GESSALDO", "24-68"); },
            "SifGessaldo" },
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        CenaPropria cena;
        // With a typed date Ditrevia would skip the statement, and its scripted error would never
        // be raised.
        cena.form.emissao = QDate();
        // The memo and the observation hold different texts, so an observation left appended to
        // the memo after the failure would show in the last check of the loop.
        cena.form.memoProprio.texto = QStringLiteral("Carga lacrada.");
        cena.observacao = QStringLiteral("lote 5");
        // Runs after the common set-up so that the case's own change has the last word.
        c.prepara(cena);
        try {
            cena.imprime(c.layout.layout, c.layout.componente);
            // Reached only if nothing was thrown. ADD_FAILURE records the failure and goes on, so
            // the checks on pages and memo still run.
            ADD_FAILURE() << "printed";
        } catch (const std::exception& e) {
            EXPECT_TRUE(QString::fromUtf8(e.what()).contains(QLatin1String(c.texto))) << e.what();
        }
        // No page may exist on the layout's own component: the date and the plant number are
        // needed before any text is sent, otherwise half a form would be left on the paper.
        EXPECT_TRUE(cena.impressora(c.layout.componente).paginas().empty());
        EXPECT_EQ(cena.form.memoProprio.texto, QLatin1String("Carga lacrada."));
    }
}

TEST(Faturamento, FooterValues)
{
    struct Caso {
        const char* nome;
        Layout layout;
        // Changes the filled scene just before printing; what a case does not touch keeps the
        // scene's values.
        std::function<void(CenaPropria&)> prepara;
        std::vector<std::tuple<int, int, const char*>> celulas; // line, column, text from there
    };
    // Zero copies tell the layouts apart: Ditrevia prints 00, Gessaldo 0 and Zantorel nothing. The
    // city is expected with a trailing blank, a 21st character, which proves that the name was cut
    // after 20.
    const Caso casos[] = {
        { "ditrevia: fixed texts, the plant's number, copies, the city's first 20", kDitrevia,
            [](CenaPropria& c) { c.form.vias = 0; },
            { { 44, 23, "DITREVIA" }, { 46, 33, "S.I.F.: 4321" }, { 51, 71, "00" },
                { 54, 66, "VARZEA GRANDE DO SUL " }, { 50, 84, "LACRE 55 / S.I.F 1234" },
                { 48, 26, "RODOVIARIO" }, { 54, 127, "2026" } } },
        { "ditrevia: DIVERSOS unless the consignee is typed", kDitrevia,
            [](CenaPropria& c) {
                c.variosDestinos();
                c.form.consignatario = QStringLiteral("ATACADO SUL");
            },
            { { 44, 88, "ATACADO SUL" }, { 48, 84, "DIVERSOS" } } },
        { "gessaldo: the plant in the brand position, the consignee of the first record", kGessaldo,
            [](CenaPropria& c) {
                // Both typed texts must be ignored here: the consignee comes from the first
                // record, and the sender stays FRIGORIFICO NORVA because this case does not turn
                // the transfer on.
                c.form.consignatario = QStringLiteral("ATACADO SUL");
                c.form.transferencia[3] = QStringLiteral("REMETENTE DIGITADO");
            },
            { { 28, 25, "GESSALDO - S.I.F.: 2468" }, { 28, 90, "SUPERMERCADO BOA MESA" },
                { 27, 90, "FRIGORIFICO NORVA" }, { 32, 80, "1" }, { 35, 126, "26" } } },
        { "gessaldo: a transfer edit replaces its column only when it holds text", kGessaldo,
            [](CenaPropria& c) {
                c.form.comTransferencia = true;
                c.form.transferencia[1] = QString();
                c.form.transferencia[3] = QStringLiteral("REMETENTE DIGITADO");
                c.form.vias = 0;
            },
            { { 28, 25, "GESSALDO - S.I.F.: 2468" }, { 27, 90, "REMETENTE DIGITADO" },
                { 29, 90, "NORVA TRANSPORTES" }, { 32, 80, "0" } } },
        { "zantorel: fixed texts, the company, a blank consignee edit", kZantorel,
            [](CenaPropria& c) { c.form.consignatario = QStringLiteral("   "); },
            { { 26, 56, "SUPERMERCADO BOA MESA" }, { 27, 17, "ZANTOREL - SIF 1234" }, { 28, 23, "ZANTOREL" },
                { 28, 56, "FRIGORIFICO NORVA LTDA" }, { 32, 55, "1" }, { 34, 47, "CUIABA - MT" } } },
        { "zantorel: no copies, no seal time", kZantorel,
            [](CenaPropria& c) {
                // For Zantorel zero copies and midnight both mean that nothing was given, and both
                // places must stay blank.
                c.form.vias = 0;
                c.form.horaLacre = QTime(0, 0);
            },
            { { 32, 50, "" }, { 30, 20, "" } } },
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        CenaPropria cena;
        cena.itens = itensNumerados(1);
        c.prepara(cena);
        const dotmatrix::Page& p = cena.imprime(c.layout.layout, c.layout.componente).back();
        for (const auto& [linha, coluna, texto] : c.celulas) {
            const QString esperado = QString::fromUtf8(texto);
            // An empty expectation means that the 30 columns from there are blank. Otherwise only
            // as many characters as expected are compared, so text further right goes unnoticed
            // unless the expectation ends in a blank. Columns count from 1 and mid from 0, hence
            // the - 1.
            EXPECT_EQ(esperado.isEmpty() ? p.text(linha).mid(coluna - 1, 30).trimmed()
                                         : p.text(linha).mid(coluna - 1, esperado.size()),
                esperado)
                << linha << ":" << coluna << " " << p.text(linha).toStdString();
        }
    }
    // Zantorel prints the description's first 50 characters.
    CenaPropria cena;
    cena.itens = itensNumerados(1);
    cena.itens[0].descricao = QString(60, u'D');
    const dotmatrix::Page& p = cena.imprime(ImprimeCertificadoSanitarioZantorel, Matricial::Um).front();
    // Columns 4 to 53 hold the 50 characters kept out of 60. The 51st character read, at column
    // 54, must be a blank, which shows the cut.
    EXPECT_EQ(p.text(12).mid(3, 51), QString(50, u'D') + QLatin1Char(' '));
}

// The settings each layout leaves on its component, the memo as it was, and Ditrevia's consignee
// check cleared for the next print.
TEST(Faturamento, ComponentSettingsAndTheFormLeft)
{
    struct Caso {
        const char* nome;
        Layout layout;
        int linhas, colunas;
        dotmatrix::TLpp lpp;
        dotmatrix::TTamanhoFonte fonte;
    };
    // Gessaldo's 50 lines and 120 columns are the values put on the component before printing, so
    // they prove that it leaves the page size alone. The other two must end with sizes of their
    // own.
    const Caso casos[] = {
        { "ditrevia", kDitrevia, 68, 136, dotmatrix::TLpp::Oito, dotmatrix::TTamanhoFonte::S17cpp },
        { "gessaldo: only the pitch", kGessaldo, 50, 120, dotmatrix::TLpp::Seis,
            dotmatrix::TTamanhoFonte::S17cpp },
        { "zantorel", kZantorel, 44, 94, dotmatrix::TLpp::Oito, dotmatrix::TTamanhoFonte::S10cpp },
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        CenaPropria cena;
        cena.form.impressora2.TamanhoQteLinhas = 50;
        // Ditrevia starts from 92 columns, fewer than its texts need, so the year at columns 127
        // to 130 survives only if the layout widens the page before it prints.
        cena.form.impressora2.TamanhoQteColunas = c.layout.layout == ImprimeGuiaTransitoDitrevia ? 92 : 120;
        cena.itens = itensNumerados(4);
        // Several destinations bring Ditrevia's consignee check into play, whose two flags are
        // examined below.
        cena.variosDestinos();
        // The leading blanks and the final line break are there to catch a layout that trims the
        // memo or rebuilds it from its lines when putting it back.
        const QString memo = QStringLiteral("  Carga lacrada.\n");
        cena.form.memoProprio.texto = memo;
        cena.observacao = QStringLiteral("Produção 20/12/2026");
        // Zantorel takes its observation from the order while the others use the scene's, so both
        // are filled and each layout has one to print.
        cena.observacaoPedido = cena.observacao;
        const std::vector<dotmatrix::Page>& paginas = cena.imprime(c.layout.layout, c.layout.componente);
        const dotmatrix::Printer& p = cena.impressora(c.layout.componente);
        EXPECT_EQ(p.TamanhoQteLinhas, c.linhas);
        EXPECT_EQ(p.TamanhoQteColunas, c.colunas);
        EXPECT_EQ(p.TamanhoQteLPP, c.lpp);
        EXPECT_EQ(p.FonteTamanhoPadrao, c.fonte);
        EXPECT_EQ(cena.form.memoProprio.texto, memo);
        // The comparison yields false for Ditrevia alone: it must clear both flags, and the other
        // layouts must leave them set. A flag left behind by Ditrevia would carry this print's
        // answer into the next one.
        EXPECT_EQ(cena.form.DiversosVerificado, c.layout.layout != ImprimeGuiaTransitoDitrevia);
        EXPECT_EQ(cena.form.ImprimeDiversos, c.layout.layout != ImprimeGuiaTransitoDitrevia);
        // Ditrevia's texts out to column 130 are kept.
        if (c.layout.layout == ImprimeGuiaTransitoDitrevia) {
            EXPECT_EQ(celula(paginas.back(), 54, 127, 4), QLatin1String("2026"));
        }
    }
}

// Golden dumps of each layout, read by eye: one page with memo lines justified or cut, a full body
// with the observation on a new page, an empty item query.
TEST(Faturamento, GoldenPages)
{
    struct Caso {
        const char* golden;
        Layout layout;
        int itens;
        int linhasMemo; // -1: a memo of prose that wraps at 60 columns
    };
    // The item counts pick the page geometry: 3 items stay on one page with the memo, 19 in
    // Ditrevia and 10 in the others fill the body and push the text to a new page, and 0 prints
    // the form without any item.
    const Caso casos[] = {
        { "guia-ditrevia-uma-pagina.txt", kDitrevia, 3, 2 },
        { "guia-ditrevia-memo.txt", kDitrevia, 19, 3 },
        { "guia-ditrevia-vazia.txt", kDitrevia, 0, 1 },
        { "guia-ditrevia-largura.txt", kDitrevia, 2, -1 },
        { "guia-gessaldo-uma-pagina.txt", kGessaldo, 3, 2 },
        { "guia-gessaldo-memo.txt", kGessaldo, 10, 3 },
        { "guia-gessaldo-vazia.txt", kGessaldo, 0, 1 },
        { "guia-gessaldo-largura.txt", kGessaldo, 2, -1 },
        { "certificado-zantorel-uma-pagina.txt", kZantorel, 3, 2 },
        { "certificado-zantorel-memo.txt", kZantorel, 10, 3 },
        { "certificado-zantorel-vazia.txt", kZantorel, 0, 1 },
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.golden);
        CenaPropria cena;
        cena.preencheFormulario();
        // Leaves the issue date untyped, so the dumps show the date that came from the billing
        // statement.
        cena.form.emissao = QDate();
        cena.itens = itensNumerados(c.itens);
        cena.observacao = textoDe(140);
        cena.observacaoPedido = textoDe(140);
        // A memo line longer than the width, one with blanks, one without.
        QString memo = linhasCorpo(c.linhasMemo);
        // Adds the long and the short line only to memos of two or more lines: a count of 2 gives
        // four lines in the end, while 1 stays a single line.
        if (c.linhasMemo > 1)
            memo += QLatin1Char('\n') + QString(80, u'm') + QStringLiteral("\ncurta");
        cena.form.memoProprio.texto = memo;
        // Declared outside the condition because the form keeps a plain pointer to it, which has
        // to stay valid until the printing is over.
        teste::MemoLargura largura;
        if (c.linhasMemo < 0) {
            largura.texto = kProsa;
            // From here the form hands out this memo, and the text stored in memoProprio above is
            // no longer what the layout reads.
            cena.form.memo = &largura;
        }
        cena.imprime(c.layout.layout, c.layout.componente);
        EXPECT_TRUE(
            test::matchesDumpGolden(cena.documento(c.layout.componente), NORVA_GOLDEN("") + c.golden));
    }
}

} // namespace
