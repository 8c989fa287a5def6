// The Calunde certificates and guides of the base and the Pará plant: where items, the fill line,
// the observation and the temperature land page by page, the footer's totals and first-row values,
// the observation kinds at their limits, the form left as it was, and golden dumps.

#include "printing/sales/LayoutsCertificado.h"
#include "printing/sales/tests/CenaPaginaPropria.h"

#include <gtest/gtest.h>

namespace {

using teste::celula;
using teste::CenaPropria;
using teste::corpo;
using teste::itensNumerados;
using teste::Matricial;
using teste::textoDe;

struct Calunde {
    LayoutCertificado layout;
    Matricial componente;
    int linhas; // body rows a page, from line 15
};
const Calunde kCertificado { ImprimeCertificadoSanitarioCalunde, Matricial::Um, 10 };
const Calunde kCertificadoPara { ImprimeCertificadoSanitarioCalundePara, Matricial::Dois, 14 };
const Calunde kGuia { ImprimeGuiaTransitoCalunde, Matricial::Dois, 10 };
const Calunde kGuiaPara { ImprimeGuiaTransitoCalundePara, Matricial::Dois, 14 };

// A memo text of words, which the memo wraps, with the order's observation appended to it.
const QString kProsa = QStringLiteral("Carga acompanhada de lacre numerado. Transporte em veiculo isotermico "
                                      "com temperatura controlada de -18 graus.");

// Writes a run of equal rows in an expected page, so n counts print lines: vezes(4, u'.') stands
// for four empty ones.
QString vezes(int n, char16_t c)
{
    return QString(n, QChar(c));
}

// Each expected page is a string with one letter for each body row, in the code that corpo
// returns, and as long as the body is high: "III*PT" and four dots make the ten rows of a
// certificate. A row that slips, a missing fill line or an early break changes a string; an extra
// page changes the count.
TEST(Calunde, BodyRowsLandPageByPage)
{
    struct Caso {
        const char* nome;
        Calunde calunde;
        int itens;
        QString memo;
        QString pedido; // the order's observation: Q_Pedidos for the certificates, the item query's for the
                        // guides
        std::vector<QString> paginas;
    };
    const QString I10 = vezes(10, u'I');
    const QString I14 = vezes(14, u'I');
    // The item counts sit around the page limit. Eight items, the fill line and one piece use up
    // ten rows, so the temperature moves to page two. Eleven items leave one for page two,
    // followed by the fill line, the temperature and seven empty rows. On the Pará certificate the
    // same happens at 14 rows: twelve items, fill line and piece fill the page.
    const Caso casos[] = {
        { "certificate: fill line, one piece, the temperature", kCertificado, 3, textoDe(20), {},
            { "III*PT" + vezes(4, u'.') } },
        // Memo lines after a full page: the page breaks after the loop, no fill line on the next.
        { "certificate: a full body and memo lines", kCertificado, 10, textoDe(20), {},
            { I10, "PT" + vezes(8, u'.') } },
        { "certificate: one item more", kCertificado, 11, {}, {}, { I10, "I*T" + vezes(7, u'.') } },
        { "certificate: only the order's observation after a full body", kCertificado, 10, {}, textoDe(30),
            { I10, "PT" + vezes(8, u'.') } },
        { "certificate: an empty item query", kCertificado, 0, {}, {}, { "T" + vezes(9, u'.') } },
        // The rows before it fill the page: the temperature opens the next one.
        { "certificate: the temperature never on the footer", kCertificado, 8, textoDe(20), {},
            { vezes(8, u'I') + "*P", "T" + vezes(9, u'.') } },
        { "certificate: a full body without observation", kCertificado, 10, {}, {},
            { I10, "T" + vezes(9, u'.') } },
        { "pará certificate: fourteen items", kCertificadoPara, 14, {}, {}, { I14, "T" + vezes(13, u'.') } },
        { "pará certificate: the temperature never above the footer", kCertificadoPara, 12, {}, textoDe(20),
            { vezes(12, u'I') + "*P", "T" + vezes(13, u'.') } },
        { "pará certificate: one item more", kCertificadoPara, 15, {}, {}, { I14, "I*T" + vezes(11, u'.') } },
        { "guide: a full body", kGuia, 10, {}, {}, { I10 } },
        { "guide: memo lines after a full body", kGuia, 10, teste::linhasCorpo(1), {},
            { I10, "O" + vezes(9, u'.') } },
        { "guide: the order's observation makes a memo line", kGuia, 3, {}, QStringLiteral("observacao lote"),
            { "III*O" + vezes(5, u'.') } },
        { "guide: the label on the first row of every page", kGuia, 0, teste::linhasCorpo(12), {},
            { "O" + vezes(9, u'o'), "Oo" + vezes(8, u'.') } },
        { "guide: nothing at all", kGuia, 0, {}, QStringLiteral("   "), { vezes(10, u'.') } },
        { "pará guide: fill line and memo lines", kGuiaPara, 3, teste::linhasCorpo(2), {},
            { "III*Oo" + vezes(8, u'.') } },
        { "pará guide: fourteen items and a memo line", kGuiaPara, 14, teste::linhasCorpo(1), {},
            { I14, "O" + vezes(13, u'.') } },
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        CenaPropria cena;
        cena.itens = itensNumerados(c.itens);
        cena.form.memoProprio.texto = c.memo;
        // Both sources get the same text, so one table serves certificates and guides although
        // they take the order's observation from different queries.
        cena.observacaoPedido = c.pedido;
        cena.observacao = c.pedido;
        const std::vector<dotmatrix::Page>& paginas = cena.imprime(c.calunde.layout, c.calunde.componente);
        // An assertion, because the loop below indexes c.paginas by printed page and would run
        // past its end if more pages came out than are listed. A failure here leaves the whole
        // test, so the cases after it don't run.
        ASSERT_EQ(paginas.size(), c.paginas.size());
        for (std::size_t i = 0; i < paginas.size(); ++i)
            EXPECT_EQ(corpo(paginas[i], 15, c.calunde.linhas), c.paginas[i]) << i;
    }
}

// The certificate prints its totals on the last page only, the others on every page; a page that
// holds no item shows zero totals. "CONTINUA..." stands at the last item line, on certificates only.
TEST(Calunde, FooterTotalsAndContinuedMark)
{
    struct Caso {
        const char* nome;
        Calunde calunde;
        int itens;
        // Line and columns count from 1. The weight is read over 15 columns in each layout; the
        // quantity brings its own width.
        int linha, colunaPeso, colunaQuantidade, larguraQuantidade;
        std::vector<std::pair<const char*, const char*>> totais; // weight and quantity of each page
        int colunaContinua; // 0: none
    };
    // Item i weighs 1000.5 * i and has quantity i, so a total tells which items it covers. Items 1
    // to 10 sum to 55, giving 55 * 1000.5 = 55.027,500; item 11 alone gives 11.005,500. Items 1 to
    // 14 sum to 105, giving 105.052,500. The second page's figures are therefore that page's own,
    // not a running total, and this holds for the certificate's last page too.
    const Caso casos[] = {
        { "certificate", kCertificado, 11, 25, 68, 92, 10, { { "", "" }, { "11.005,500", "11,00" } }, 124 },
        { "pará certificate", kCertificadoPara, 15, 30, 66, 85, 10,
            { { "105.052,500", "105,00" }, { "15.007,500", "15,00" } }, 122 },
        { "guide", kGuia, 11, 25, 70, 90, 9, { { "55.027,500", "55,00" }, { "11.005,500", "11,00" } }, 0 },
        { "pará guide", kGuiaPara, 15, 30, 66, 85, 10,
            { { "105.052,500", "105,00" }, { "15.007,500", "15,00" } }, 0 },
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        CenaPropria cena;
        cena.itens = itensNumerados(c.itens);
        const std::vector<dotmatrix::Page>& paginas = cena.imprime(c.calunde.layout, c.calunde.componente);
        ASSERT_EQ(paginas.size(), c.totais.size());
        for (std::size_t i = 0; i < paginas.size(); ++i) {
            // celula trims what it reads, so an empty expected text means that the place is blank,
            // as on the base certificate's first page.
            EXPECT_EQ(celula(paginas[i], c.linha, c.colunaPeso, 15), QLatin1String(c.totais[i].first)) << i;
            EXPECT_EQ(celula(paginas[i], c.linha, c.colunaQuantidade, c.larguraQuantidade),
                QLatin1String(c.totais[i].second))
                << i;
        }
        // The last row of the body: 15 + 10 - 1 = 24, or 15 + 14 - 1 = 28 on the Pará layouts.
        const int ultimaItem = 15 + c.calunde.linhas - 1;
        // Columns 120 to 139 hold the mark wherever a layout puts it, and they must be blank on
        // the guides.
        EXPECT_EQ(celula(paginas[0], ultimaItem, 120, 20),
            c.colunaContinua ? QStringLiteral("CONTINUA...") : QString());
        // The trimmed read above accepts the mark anywhere in its 20 columns; this one takes the
        // 11 characters from the exact column and so pins the position.
        if (c.colunaContinua) {
            EXPECT_EQ(
                paginas[0].text(ultimaItem).mid(c.colunaContinua - 1, 11), QLatin1String("CONTINUA..."));
        }
    }
    // The memo's page after a full body shows zero totals.
    CenaPropria cena;
    // Ten items fill the guide's body, which pushes the single memo line to a second page without
    // items.
    cena.itens = itensNumerados(10);
    cena.form.memoProprio.texto = teste::linhasCorpo(1);
    const std::vector<dotmatrix::Page>& paginas = cena.imprime(ImprimeGuiaTransitoCalunde, Matricial::Dois);
    ASSERT_EQ(paginas.size(), 2u);
    EXPECT_EQ(celula(paginas[1], 25, 70, 15), QLatin1String("0,000"));
}

// A text of the letter a is cut into rows of 126 characters. The rows are read back and joined,
// then compared with the part of the text that should be printed, so a lost or doubled character
// at a cut shows up.
TEST(Calunde, ObservationPiecesAndSlicesAtTheirLimits)
{
    struct Caso {
        Calunde calunde;
        int tamanho;
        int linhas;
        int impressos; // characters printed
    };
    // The lengths lie next to the cuts: 126 fits one row, 127 needs a second one for its last
    // character. At 400 the base certificate prints three full rows and one of 22 characters; the
    // Pará certificate stops after three, which is 3 * 126 = 378 characters. A one-character text
    // takes no row at all.
    const Caso casos[] = {
        { kCertificado, 1, 0, 0 },
        { kCertificado, 2, 1, 2 },
        { kCertificado, 126, 1, 126 },
        { kCertificado, 127, 2, 127 },
        { kCertificado, 400, 4, 400 },
        { kCertificadoPara, 1, 0, 0 },
        { kCertificadoPara, 127, 2, 127 },
        // A text of 253 keeps its last character.
        { kCertificadoPara, 253, 3, 253 },
        { kCertificadoPara, 400, 3, 378 },
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(testing::Message() << c.calunde.linhas << " rows, " << c.tamanho);
        CenaPropria cena;
        cena.itens = itensNumerados(1);
        // Without blanks in the text, the trimming in celula can't remove any of it, and the
        // joined rows can be compared character by character.
        const QString texto = QString(c.tamanho, u'a');
        cena.observacaoPedido = texto;
        // The body height tells the two certificates apart here: pieces begin at column 6 on the
        // base layout and at column 4 on the Pará one.
        const int coluna = c.calunde.linhas == 10 ? 6 : 4;
        const dotmatrix::Page& p = cena.imprime(c.calunde.layout, c.calunde.componente).back();
        QString impresso;
        for (int l = 17; l < 17 + c.linhas; ++l)
            impresso += celula(p, l, coluna, 126);
        EXPECT_EQ(impresso, texto.left(c.impressos));
        // The temperature follows the last row, also on the Pará layout's longest text.
        EXPECT_TRUE(p.text(17 + c.linhas).trimmed().startsWith(QLatin1String("Temp.:")));
    }
}

// The memo's lines as the memo holds them: a line of 72 or more cut, a shorter one with blanks
// widened to 72, one without blanks as it is; the text begins one column after the label's place.
TEST(Calunde, GuideMemoLinesJustifiedTo72)
{
    // 80 characters against the limit of 72: the last eight must go.
    const QString longa = QString(80, u'b');
    const QString curta = QStringLiteral("carne bovina resfriada");
    CenaPropria cena;
    cena.itens = {};
    cena.form.memoProprio.texto = longa + "\n" + curta + "\nsemblanco";
    const dotmatrix::Page& p = cena.imprime(ImprimeGuiaTransitoCalunde, Matricial::Dois).front();
    EXPECT_EQ(p.text(15).mid(5, 4), QLatin1String("OBS:"));
    // Compared up to the end of the line, so this proves both the cut at 72 and that nothing is
    // printed to the right of the text.
    EXPECT_EQ(p.text(15).mid(12), QString(72, u'b'));
    EXPECT_EQ(p.text(16).mid(12).size(), 72);
    // Two blanks after the first word show that the 22-character line grew in its gaps; the next
    // check shows that it wasn't padded at the end.
    EXPECT_TRUE(p.text(16).mid(12).startsWith(QLatin1String("carne  ")));
    EXPECT_TRUE(p.text(16).mid(12).endsWith(QLatin1String("resfriada")));
    EXPECT_EQ(p.text(17).mid(12), QLatin1String("semblanco"));

    CenaPropria para;
    para.form.memoProprio.texto = curta;
    para.itens = {};
    const dotmatrix::Page& q = para.imprime(ImprimeGuiaTransitoCalundePara, Matricial::Dois).front();
    EXPECT_EQ(q.text(15).mid(3, 4), QLatin1String("OBS:"));
    EXPECT_EQ(q.text(15).mid(10).size(), 72);
}

TEST(Calunde, FooterValuesFromTheFirstRowAndTheEdits)
{
    struct Caso {
        const char* nome;
        Calunde calunde;
        std::function<void(CenaPropria&)> prepara;
        // An empty text asks for 30 blank columns from that position; any other text has to stand
        // exactly there.
        std::vector<std::tuple<int, int, const char*>> celulas; // line, column, text from there
    };
    const auto nada = [](CenaPropria&) {};
    // The scene's item rows carry 4455 as SIF_EMPRESA, FRIGORIFICO NORVA as REMETENTE and NORVA
    // TRANSPORTES as EMBARCADOR, so "4455 - FRIGORIFICO NORVA" and "4455 - NORVA TRANSPORTES"
    // reveal which column a layout took the shipper from.
    const Caso casos[] = {
        { "certificate: sender and shipper headed by SIF_EMPRESA, the shipper from REMETENTE", kCertificado,
            nada,
            { { 27, 90, "4455 - FRIGORIFICO NORVA" }, { 29, 90, "4455 - FRIGORIFICO NORVA" },
                { 28, 28, "NORVA CARNES - S.I.F.: 4455" }, { 28, 90, "SUPERMERCADO BOA MESA" },
                { 35, 92, "20" }, { 35, 102, "Dezembro" }, { 35, 132, "26" }, { 33, 71, "01" } } },
        { "certificate: the consignee edit trimmed", kCertificado,
            [](CenaPropria& c) { c.form.consignatario = QStringLiteral("  ATACADO SUL "); },
            { { 28, 90, "ATACADO SUL" } } },
        { "guide: the consignee edit as typed; the shipper from EMBARCADOR", kGuia,
            [](CenaPropria& c) { c.form.consignatario = QStringLiteral("  ATACADO SUL "); },
            { { 28, 90, "  ATACADO SUL" }, { 29, 90, "4455 - NORVA TRANSPORTES" },
                { 31, 90, "LACRE 55 / S.I.F 1234" }, { 25, 110, "Temp.:" } } },
        { "several consignees and destinations: DIVERSOS", kGuia, [](CenaPropria& c) { c.variosDestinos(); },
            { { 28, 90, "DIVERSOS" }, { 30, 90, "DIVERSOS" } } },
        { "a typed consignee stays over DIVERSOS", kCertificadoPara,
            [](CenaPropria& c) {
                c.variosDestinos();
                c.form.consignatario = QStringLiteral("ATACADO SUL");
            },
            { { 33, 88, "ATACADO SUL" }, { 35, 88, "DIVERSOS" } } },
        { "the transfer tab with empty edits leaves its places empty", kCertificado,
            [](CenaPropria& c) { c.form.comTransferencia = true; },
            { { 27, 80, "" }, { 28, 20, "" }, { 29, 30, "" }, { 35, 50, "" } } },
        { "a typed issue date; a four-digit year on the Pará plant", kCertificadoPara,
            [](CenaPropria& c) {
                c.form.emissao = QDate(2027, 1, 5);
                c.form.horaLacre = QTime(18, 40);
            },
            { { 40, 75, "05" }, { 40, 98, "Janeiro" }, { 40, 125, "2027" }, { 36, 35, "18:40:00" } } },
        { "no copies, no seal time", kCertificado,
            [](CenaPropria& c) {
                c.form.vias = 0;
                // Midnight counts as no seal time here: the place stays blank instead of showing
                // 00:00:00.
                c.form.horaLacre = QTime(0, 0);
            },
            { { 33, 60, "" }, { 31, 30, "" } } },
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        CenaPropria cena;
        // Clears the issue date that the scene sets, so the layouts fall back on the first row's
        // date: day 20, where the form had 28, the billing query gives 22 and the clock stands at
        // 30. It has to come before prepara, which types a date of its own in one case.
        cena.form.emissao = QDate();
        c.prepara(cena);
        const dotmatrix::Page& p = cena.imprime(c.calunde.layout, c.calunde.componente).back();
        for (const auto& [linha, coluna, texto] : c.celulas) {
            const QString esperado = QString::fromUtf8(texto);
            // A text is compared untrimmed, so the two leading blanks of "  ATACADO SUL" count on
            // the guide. Only as many characters as expected are taken; what follows them on the
            // line isn't looked at.
            EXPECT_EQ(esperado.isEmpty() ? p.text(linha).mid(coluna - 1, 30).trimmed()
                                         : p.text(linha).mid(coluna - 1, esperado.size()),
                esperado)
                << linha << ":" << coluna << " " << p.text(linha).toStdString();
        }
    }
}

// Each layout leaves its component at 17 characters an inch and the memo as it was; a second print
// is the first one again.
TEST(Calunde, LeavesThePitchAndTheMemoAndPrintsTheSameTwice)
{
    for (const Calunde& c : { kCertificado, kCertificadoPara, kGuia, kGuiaPara }) {
        SCOPED_TRACE(c.linhas);
        CenaPropria cena;
        // Twelve items break the page on the ten-row layouts and fit on one page of the
        // fourteen-row ones.
        cena.itens = itensNumerados(12);
        // The leading blanks and the final line break would be lost if a layout wrote a trimmed or
        // rejoined text back to the memo.
        const QString memo = QStringLiteral("  Carga lacrada.\n");
        cena.form.memoProprio.texto = memo;
        cena.observacao = QStringLiteral("Produção 20/12/2026");
        cena.observacaoPedido = cena.observacao;
        cena.imprime(c.layout, c.componente);
        // Closes the first job before the second print opens another on the same component. The
        // copy is kept for the comparison of both dumps.
        const QString primeira = cena.documento(c.componente);
        EXPECT_EQ(cena.form.memoProprio.texto, memo);
        // The scene sets the first component to 20 characters an inch, so for the base certificate
        // this value can only come from the print.
        EXPECT_EQ(cena.impressora(c.componente).FonteTamanhoPadrao, dotmatrix::TTamanhoFonte::S17cpp);
        cena.imprime(c.layout, c.componente);
        EXPECT_EQ(cena.documento(c.componente), primeira);
        EXPECT_EQ(cena.form.memoProprio.texto, memo);
        EXPECT_TRUE(primeira.contains(QStringLiteral("Produção"))) << primeira.toStdString();
    }
}

// Golden dumps of each layout, read by eye: one page, a body and one item more, a full body with
// its observation on a new page, an empty item query.
TEST(Calunde, GoldenPages)
{
    struct Caso {
        const char* golden;
        Calunde calunde;
        int itens;
        int linhasMemo; // -1: a memo of prose that wraps at 60 columns
    };
    // Each layout runs with three items, with one more than its body holds, with exactly a full
    // body and with none; only the guides also print the wrapped memo.
    const Caso casos[] = {
        { "certificado-calunde-uma-pagina.txt", kCertificado, 3, 2 },
        { "certificado-calunde-quebra.txt", kCertificado, 11, 0 },
        { "certificado-calunde-memo.txt", kCertificado, 10, 3 },
        { "certificado-calunde-vazia.txt", kCertificado, 0, 1 },
        { "certificado-calunde-para-uma-pagina.txt", kCertificadoPara, 3, 2 },
        { "certificado-calunde-para-quebra.txt", kCertificadoPara, 15, 0 },
        { "certificado-calunde-para-memo.txt", kCertificadoPara, 14, 3 },
        { "certificado-calunde-para-vazia.txt", kCertificadoPara, 0, 1 },
        { "guia-calunde-uma-pagina.txt", kGuia, 3, 2 },
        { "guia-calunde-quebra.txt", kGuia, 11, 0 },
        { "guia-calunde-memo.txt", kGuia, 10, 3 },
        { "guia-calunde-vazia.txt", kGuia, 0, 1 },
        { "guia-calunde-largura.txt", kGuia, 2, -1 },
        { "guia-calunde-para-uma-pagina.txt", kGuiaPara, 3, 2 },
        { "guia-calunde-para-quebra.txt", kGuiaPara, 15, 0 },
        { "guia-calunde-para-memo.txt", kGuiaPara, 14, 3 },
        { "guia-calunde-para-vazia.txt", kGuiaPara, 0, 1 },
        { "guia-calunde-para-largura.txt", kGuiaPara, 2, -1 },
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.golden);
        CenaPropria cena;
        cena.preencheFormulario();
        cena.itens = itensNumerados(c.itens);
        cena.observacao = textoDe(140);
        cena.observacaoPedido = textoDe(140);
        // Has to follow preencheFormulario, which types a memo text of its own; with 0 lines the
        // memo must really be empty. A count of -1 also gives an empty text, as the loop in
        // linhasCorpo doesn't run.
        cena.form.memoProprio.texto = teste::linhasCorpo(c.linhasMemo);
        // Declared outside the if because the form gets only its address: it must still exist when
        // the layout reads the memo during the print.
        teste::MemoLargura largura;
        if (c.linhasMemo < 0) {
            largura.texto = kProsa;
            cena.form.memo = &largura;
        }
        cena.imprime(c.calunde.layout, c.calunde.componente);
        EXPECT_TRUE(
            test::matchesDumpGolden(cena.documento(c.calunde.componente), NORVA_GOLDEN("") + c.golden));
    }
}

} // namespace
