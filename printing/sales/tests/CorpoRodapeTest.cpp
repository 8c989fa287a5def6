// The Mirvelo, Dravo and Mendraxa guides and the Mendraxa certificate: where item rows, the closing
// row and the observation land page by page, the data block each page ends with, the values handed
// to the form, the stamping, the memo left as it was, and golden dumps of each layout.

#include "printing/sales/LayoutsCertificado.h"
#include "printing/sales/tests/CenaCertificado.h"
#include "testing/Golden.h"

#include <gtest/gtest.h>

namespace {

using teste::celula;
using teste::Cena;
using teste::itensNumerados;

// What each line of the body holds: I an item, * the closing row, O a memo line after its "OBS : "
// label, o a memo line without it, P an observation piece, . none.
QString corpo(const dotmatrix::Page& p, int primeira, int n, int colunaItem)
{
    QString s;
    for (int l = primeira; l < primeira + n; ++l) {
        const QString t = p.text(l);
        s += t.mid(colunaItem - 1).startsWith(QLatin1String("ITEM"))                                  ? u'I'
            : t.contains(QLatin1String("*****"))                                                      ? u'*'
            : t.mid(5).startsWith(QLatin1String("OBS : "))                                            ? u'O'
            : t.mid(5).startsWith(QLatin1String("      ")) && !t.mid(11).startsWith(QLatin1Char(' ')) ? u'o'
            : t.mid(colunaItem - 6).startsWith(QLatin1String("obs"))                                  ? u'P'
            : t.isEmpty()                                                                             ? u'.'
                                                                                                      : u'?';
    }
    return s;
}

// The body of one layout: its first line, its number of lines and the column where an item's
// description starts. The range must end above the data block, or corpo would read the block's
// lines as well.
struct Corpo {
    LayoutCertificado layout;
    int primeira, n, coluna;
};
const Corpo kMirvelo { ImprimeGuiaTransitoMirvelo, 11, 12, 10 };
const Corpo kDravo { ImprimeGuiaTransitoDravo, 15, 12, 7 };
const Corpo kMendraxa { ImprimeGuiaTransitoMendraxa, 13, 9, 10 };
const Corpo kCertificado { ImprimeCertificadoSanitarioMendraxa, 12, 10, 20 };

TEST(CorpoRodape, RowsClosingRowAndObservationLandPageByPage)
{
    struct Caso {
        const char* nome;
        Corpo corpo;
        int itens;
        QString memo;
        std::vector<QString> paginas;
    };
    const QString duas = QStringLiteral("primeira linha\nsegunda linha");
    const QString uma = QStringLiteral("linha");
    const auto I = [](int n) { return QString(n, u'I'); };
    const auto ponto = [](int n) { return QString(n, u'.'); };
    // With seven items on the Mendraxa guide, the items, the closing row and one memo line make up
    // the 9 lines, and the other two memo lines open page 2. The label goes on the first memo line
    // of each page, hence "Oo" there and not "oo". Dravo departs from the free-line rule at nine
    // items: no closing row, although three lines stay empty.
    const Caso casos[] = {
        { "mirvelo: a full page has no closing row", kMirvelo, 12, {}, { I(12) } },
        { "mirvelo: the memo on the next page without a closing row", kMirvelo, 12, uma,
            { I(12), "O" + ponto(11) } },
        { "mirvelo: closing row, then the memo, the label on its first line", kMirvelo, 3, duas,
            { I(3) + "*Oo" + ponto(6) } },
        { "mirvelo: a page break", kMirvelo, 13, {}, { I(12), "I*" + ponto(10) } },
        { "mendraxa: ten items", kMendraxa, 10, {}, { I(9), "I*" + ponto(7) } },
        { "mendraxa: the memo continues on a new page with its label", kMendraxa, 7, duas + "\nterceira",
            { I(7) + "*O", "Oo" + ponto(7) } },
        { "dravo: nine items fill the body, no closing row", kDravo, 9, {}, { I(9) + ponto(3) } },
        { "dravo: twelve items fit above the data block", kDravo, 12, {}, { I(12) } },
        { "dravo: the thirteenth item goes to a new page", kDravo, 13, {}, { I(12), "I*" + ponto(10) } },
        { "dravo: memo lines break the page too", kDravo, 11, duas, { I(11) + "*", "Oo" + ponto(10) } },
        { "an empty item query: the memo alone", kMirvelo, 0, duas, { "Oo" + ponto(10) } },
        { "certificate: nine items and the closing row", kCertificado, 9, {}, { I(9) + "*" } },
        { "certificate: ten items fill the page", kCertificado, 10, {}, { I(10) } },
        { "certificate: eleven items", kCertificado, 11, {}, { I(10), "I*" + ponto(8) } },
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // Each case gets a new scene, so form values, memo and pages cannot carry over from the
        // case before.
        Cena cena;
        cena.itens = itensNumerados(c.itens);
        cena.form.memoProprio.texto = c.memo;
        const std::vector<dotmatrix::Page>& paginas = cena.imprime(c.corpo.layout);
        // A wrong page count ends the test here, because the loop below reads both vectors with
        // the same index.
        ASSERT_EQ(paginas.size(), c.paginas.size());
        for (std::size_t i = 0; i < paginas.size(); ++i)
            EXPECT_EQ(corpo(paginas[i], c.corpo.primeira, c.corpo.n, c.corpo.coluna), c.paginas[i]) << i;
    }
}

// The six blanks before a memo line leave the label readable.
TEST(CorpoRodape, TheMemoLineKeepsItsLabel)
{
    Cena cena;
    cena.form.memoProprio.texto = QStringLiteral("Carga lacrada.");
    const dotmatrix::Page& p = cena.imprime(ImprimeGuiaTransitoMendraxa).back();
    EXPECT_EQ(p.text(17).mid(5), QLatin1String("OBS : Carga lacrada."));
}

TEST(CorpoRodape, TheCertificateMarksContinuedAndFinishedPages)
{
    struct Caso {
        const char* nome;
        int itens;
        QString memo;
        QString calculo;
        std::vector<std::vector<std::pair<int, QString>>> marcas; // line and text from column 140 (130)
    };
    const QString c = QStringLiteral("METODO_C");
    const Caso casos[] = {
        { "nine items: no mark", 9, {}, {}, { { { 20, "" } } } },
        { "ten items: finished", 10, {}, {}, { { { 21, "FINALIZADO" } } } },
        { "eleven: continued, then finished", 11, {}, {},
            { { { 21, "CONTINUA..." } }, { { 12, "FINALIZADO" } } } },
        // The items end on the full page: it is finished; the observation follows on the next.
        { "ten items and a memo: finished, not continued", 10, teste::textoDe(20), {},
            { { { 21, "FINALIZADO" } }, { { 12, "" } } } },
        { "under METODO_C the marks move 10 columns left", 11, {}, c,
            { { { 21, "CONTINUA..." } }, { { 12, "FINALIZADO" } } } },
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nome);
        Cena cena;
        cena.itens = itensNumerados(k.itens);
        cena.form.memoProprio.texto = k.memo;
        cena.calculo = k.calculo;
        // METODO_C moves the item rows and the marks together, from columns 20 and 140 to 10 and
        // 130, while the data block checked below moves by 5 only, from 30 to 25.
        const int desloca = k.calculo.isEmpty() ? 0 : 10;
        const std::vector<dotmatrix::Page>& paginas = cena.imprime(ImprimeCertificadoSanitarioMendraxa);
        ASSERT_EQ(paginas.size(), k.marcas.size());
        for (std::size_t i = 0; i < paginas.size(); ++i)
            for (const auto& [linha, texto] : k.marcas[i]) {
                // An empty text asks for no mark at all. Both words are looked for on the whole
                // line, since a check of the one cell would miss a mark printed in another column.
                if (texto.isEmpty()) {
                    EXPECT_FALSE(paginas[i].text(linha).contains(QLatin1String("FINALIZADO"))) << i;
                    EXPECT_FALSE(paginas[i].text(linha).contains(QLatin1String("CONTINUA"))) << i;
                } else {
                    EXPECT_EQ(celula(paginas[i], linha, 140 - desloca, 15), texto) << i;
                }
            }
        EXPECT_EQ(celula(paginas[0], 12, 20 - desloca, 7), QLatin1String("ITEM 01"));
        // The data block keeps its own columns.
        EXPECT_EQ(celula(paginas[0], 23, k.calculo.isEmpty() ? 30 : 25, 4), QLatin1String("7001"));
    }
}

TEST(CorpoRodape, TheCertificateObservationInPiecesOf126)
{
    struct Caso {
        int tamanho;
        int pecas;
    };
    // The sizes sit at the edges of the pieces: 126 fills one, 127 starts a second, and 253 = 2 ×
    // 126 + 1 needs a third for a single character. 400 exceeds 3 × 126 = 378, so its last 22
    // characters are dropped. A text of one character prints nothing.
    const Caso casos[] = { { 1, 0 }, { 2, 1 }, { 126, 1 }, { 127, 2 }, { 253, 3 }, { 400, 3 } };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.tamanho);
        Cena cena;
        const QString texto = QString(c.tamanho, u'a');
        cena.form.memoProprio.texto = texto;
        const dotmatrix::Page& p = cena.imprime(ImprimeCertificadoSanitarioMendraxa).back();
        QString impresso;
        for (int l = 16; l < 16 + c.pecas; ++l)
            impresso += celula(p, l, 15, 126);
        // The line below the last piece must be blank, which catches a piece too many; joining the
        // expected pieces alone would not. In Qt a null QString equals an empty one.
        EXPECT_EQ(celula(p, 16 + c.pecas, 15, 10), QString());
        // The whole text up to 378 characters, also a text of 253.
        EXPECT_EQ(impresso, c.tamanho > 1 ? texto.left(378) : QString());
    }
}

TEST(CorpoRodape, EachPageEndsWithTheBlockTheParametersChoose)
{
    struct Caso {
        const char* nome;
        LayoutCertificado layout;
        int imprimeDados, somaFrete;
        int linha, coluna;
        const char* esperado;
    };
    const Caso casos[] = {
        { "mirvelo: the short block", ImprimeGuiaTransitoMirvelo, 1, 0, 26, 31, "MENDRAXA" },
        { "mirvelo: freight added", ImprimeGuiaTransitoMirvelo, 1, 1, 23, 25, "7001" },
        { "mirvelo: no certificate data", ImprimeGuiaTransitoMirvelo, 0, 0, 23, 25, "7001" },
        { "mendraxa: the short block", ImprimeGuiaTransitoMendraxa, 1, 0, 26, 31, "MENDRAXA" },
        { "mendraxa: its own", ImprimeGuiaTransitoMendraxa, 0, 0, 27, 28, "NORVA" },
        { "dravo: always its own", ImprimeGuiaTransitoDravo, 1, 0, 27, 26, "7001" },
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        Cena cena;
        // Thirteen items break after 12 on the Mirvelo and Dravo guides and after 9 on the
        // Mendraxa guide, so the block is checked both on a full page and on the last one.
        cena.itens = itensNumerados(13);
        cena.imprimeDados = c.imprimeDados;
        cena.somaFrete = c.somaFrete;
        const std::vector<dotmatrix::Page>& paginas = cena.imprime(c.layout);
        ASSERT_EQ(paginas.size(), 2u);
        for (const dotmatrix::Page& p : paginas)
            EXPECT_EQ(celula(p, c.linha, c.coluna, 8), QLatin1String(c.esperado));
    }
}

// What the layout hands to the form after every item: its consignee, the first destination and the
// page's totals, which the Mendraxa block prints under "METODO_C".
TEST(CorpoRodape, HandOverAndPageTotals)
{
    struct Caso {
        const char* nome;
        LayoutCertificado layout;
        QString edit;
        QString consignatario;
    };
    const QString primeiro = QStringLiteral("SUPERMERCADO BOA MESA");
    // The same edit is read in three ways: Mirvelo ignores it, Dravo trims it and Mendraxa keeps
    // its blanks. An edit of blanks only falls back to the first record in the two layouts that
    // read it.
    const Caso casos[] = {
        { "mirvelo: the first record's", ImprimeGuiaTransitoMirvelo, QStringLiteral(" X "), primeiro },
        { "dravo: the edit trimmed", ImprimeGuiaTransitoDravo, QStringLiteral(" X "), QStringLiteral("X") },
        { "mendraxa: the edit as typed", ImprimeGuiaTransitoMendraxa, QStringLiteral(" X "),
            QStringLiteral(" X ") },
        { "mendraxa: blanks are no edit", ImprimeGuiaTransitoMendraxa, QStringLiteral("   "), primeiro },
        { "dravo: blanks are no edit", ImprimeGuiaTransitoDravo, QStringLiteral("   "), primeiro },
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        Cena cena;
        cena.itens = itensNumerados(10);
        cena.form.consignatario = c.edit;
        cena.calculo = QStringLiteral("METODO_C");
        const std::vector<dotmatrix::Page>& paginas = cena.imprime(c.layout);
        EXPECT_EQ(cena.form.ConsignatarioLido, c.consignatario);
        EXPECT_EQ(cena.form.DestinoLido, QLatin1String("DESTINO 1"));
        if (c.layout == ImprimeGuiaTransitoMendraxa) {
            ASSERT_EQ(paginas.size(), 2u);
            // Nine items of 1000,5 × i, then the tenth alone.
            EXPECT_EQ(celula(paginas[0], 23, 71, 15), QLatin1String("45.022,500"));
            // Item i has quantity i, so the first page adds up to 1 + 2 + ... + 9 = 45.
            EXPECT_EQ(celula(paginas[0], 23, 92, 9), QLatin1String("45,00"));
            EXPECT_EQ(celula(paginas[1], 23, 71, 15), QLatin1String("10.005,000"));
            // The form is left with the last page's total, 10 for the tenth item alone and not 55
            // for the whole print, because the totals start again on each page.
            EXPECT_EQ(cena.form.QuantidadeAcumulada, 10);
        }
    }
}

TEST(CorpoRodape, StampsOnceAndLeavesTheMemoAsItWas)
{
    struct Caso {
        const char* nome;
        LayoutCertificado layout;
        int itens;
        std::size_t carimbos;
        const char* tag;
    };
    // The Mirvelo case (12 + 1 items) and the certificate case (10 + 1) run over two pages and
    // still expect one stamp: it belongs to the print, not to the page.
    const Caso casos[] = {
        { "mirvelo", ImprimeGuiaTransitoMirvelo, 13, 1, "" },
        { "dravo", ImprimeGuiaTransitoDravo, 3, 1, "" },
        { "certificate", ImprimeCertificadoSanitarioMendraxa, 11, 1, "/*PRG# 6111*/ " },
        { "no item: no stamp", ImprimeGuiaTransitoDravo, 0, 0, "" },
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        Cena cena;
        cena.itens = itensNumerados(c.itens);
        cena.observacao = QStringLiteral("Produção 20/12/2026");
        // The blanks at both ends would be lost if a trimmed text were written back to the form.
        const QString memo = QStringLiteral("  primeira\nsegunda  ");
        cena.form.memoProprio.texto = memo;
        cena.imprime(c.layout);
        EXPECT_EQ(cena.form.memoProprio.texto, memo);
        const std::vector<db::scripted::LogEntry> carimbos = cena.carimbos();
        ASSERT_EQ(carimbos.size(), c.carimbos);
        // The tag must stand directly between SELECT and "LE.", so with an empty tag the search
        // also fails if some tag is there. Without a stamp there is no element 0 to read.
        if (c.carimbos) {
            EXPECT_TRUE(carimbos[0].sql.contains("FOR R IN (SELECT " + QString::fromLatin1(c.tag) + "LE."))
                << carimbos[0].sql.toStdString();
        }
    }
}

// The Dravo guide prints the memo joined with the order's observation, on a copy: a print that
// fails also leaves the memo as it was.
TEST(CorpoRodape, DravoJoinsTheOrdersObservationOnACopy)
{
    {
        Cena cena;
        cena.observacao = QStringLiteral("Produção 20/12/2026");
        cena.form.memoProprio.texto = QStringLiteral(" Carga lacrada. ");
        const dotmatrix::Page& p = cena.imprime(ImprimeGuiaTransitoDravo).back();
        EXPECT_EQ(p.text(19).mid(5), QStringLiteral("OBS : Carga lacrada. Produção 20/12/2026"));
        EXPECT_EQ(cena.form.memoProprio.texto, QLatin1String(" Carga lacrada. "));
    }
    {
        Cena cena;
        cena.observacao = QStringLiteral("Produção 20/12/2026");
        cena.form.memoProprio.texto = QStringLiteral("Carga lacrada.");
        // The connection drops at the statement that names CONFIG_NORVA, and the print must throw.
        // A joined text set on the form for the length of the print, and not put back on this
        // path, would show in the comparison that follows.
        cena.server.dropConnectionAt(QStringLiteral("CONFIG_NORVA"));
        EXPECT_ANY_THROW(cena.imprime(ImprimeGuiaTransitoDravo));
        EXPECT_EQ(cena.form.memoProprio.texto, QLatin1String("Carga lacrada."));
    }
}

// Golden dumps of each layout, read by eye: one page, a page break, memo lines continuing on a
// new page, and an empty item query.
TEST(CorpoRodape, GoldenPages)
{
    struct Caso {
        const char* golden;
        LayoutCertificado layout;
        int itens;
        int linhasMemo;
        bool metodoC;
    };
    // The "quebra" cases exceed the body by one or two items: 13 over 12, 10 over 9, 14 over 12
    // and 11 over 10. In the Mirvelo memo case 10 items, the closing row and one memo line fill
    // the 12 lines, and two memo lines go on to page 2; in the Mendraxa one 7 items do the same
    // with 9 lines.
    const Caso casos[] = {
        { "guia-mirvelo-uma-pagina.txt", ImprimeGuiaTransitoMirvelo, 3, 2, false },
        { "guia-mirvelo-quebra.txt", ImprimeGuiaTransitoMirvelo, 13, 0, true },
        { "guia-mirvelo-memo.txt", ImprimeGuiaTransitoMirvelo, 10, 3, false },
        { "guia-mirvelo-vazia.txt", ImprimeGuiaTransitoMirvelo, 0, 1, false },
        { "guia-mendraxa-uma-pagina.txt", ImprimeGuiaTransitoMendraxa, 3, 2, true },
        { "guia-mendraxa-quebra.txt", ImprimeGuiaTransitoMendraxa, 10, 0, false },
        { "guia-mendraxa-memo.txt", ImprimeGuiaTransitoMendraxa, 7, 3, true },
        { "guia-mendraxa-vazia.txt", ImprimeGuiaTransitoMendraxa, 0, 1, false },
        { "guia-dravo-uma-pagina.txt", ImprimeGuiaTransitoDravo, 3, 2, false },
        { "guia-dravo-quebra.txt", ImprimeGuiaTransitoDravo, 14, 0, false },
        { "guia-dravo-memo.txt", ImprimeGuiaTransitoDravo, 10, 3, false },
        { "guia-dravo-vazia.txt", ImprimeGuiaTransitoDravo, 0, 1, false },
        { "certificado-mendraxa-uma-pagina.txt", ImprimeCertificadoSanitarioMendraxa, 3, 2, false },
        { "certificado-mendraxa-quebra.txt", ImprimeCertificadoSanitarioMendraxa, 11, 0, true },
        { "certificado-mendraxa-memo.txt", ImprimeCertificadoSanitarioMendraxa, 10, 3, false },
        { "certificado-mendraxa-vazia.txt", ImprimeCertificadoSanitarioMendraxa, 0, 1, false },
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.golden);
        Cena cena;
        cena.preencheFormulario();
        cena.itens = itensNumerados(c.itens);
        cena.observacao = teste::textoDe(120);
        cena.calculo = c.metodoC ? QStringLiteral("METODO_C") : QString();
        QStringList memo;
        // With linhasMemo 0 the loop adds nothing and the join gives an empty memo.
        for (int i = 1; i <= c.linhasMemo; ++i)
            memo << QStringLiteral("observacao do corpo, linha %1").arg(i);
        cena.form.memoProprio.texto = memo.join(QLatin1Char('\n'));
        cena.imprime(c.layout);
        const QString doc = cena.documento();
        // NORVA_TEST_DATA is joined to the slash by the compiler, so it must be defined as a
        // quoted string literal.
        EXPECT_TRUE(test::matchesDumpGolden(
            doc, QStringLiteral(NORVA_TEST_DATA "/") + QString::fromLatin1(c.golden)));
    }
}

} // namespace
