// The Kurvela and Pivanto certificates and the Gomblera guide as entries of the Norbesca engine:
// where items, fill lines and the observation land page by page, what their data blocks print
// differently, the page set-up each leaves on the printer, the stamping of every printed item,
// and golden dumps of each geometry.

#include <functional>
#include <map>

#include "platform/core/Abort.h"
#include "platform/dotmatrix/EscP.h"
#include "printing/sales/tests/CenaCertificado.h"
#include "testing/Golden.h"

#include <gtest/gtest.h>

namespace {

using db::scripted::LogEntry;
using teste::area;
using teste::celula;
using teste::Cena;
using teste::itensNumerados;

// A page set-up other than the ones the layouts set, to see which of them change it.
void paginaDoHost(dotmatrix::Printer& p)
{
    // Pivanto sets 57 lines and Gomblera 48, both at eight lines per inch, so 66 lines at six show
    // at once whether a layout touched the page.
    p.TamanhoQteLinhas = 66;
    p.TamanhoQteColunas = 136;
    p.TamanhoQteLPP = dotmatrix::TLpp::Seis;
    p.FonteTamanhoPadrao = dotmatrix::TTamanhoFonte::S17cpp;
}

// Reads the body of each page as one letter per line, which makes the order of items, fill lines
// and observation visible, as well as the point where a page breaks.
TEST(KurvelaPivantoGomblera, ItemsFillLinesAndTheObservationLandPageByPage)
{
    struct Caso {
        const char* nome;
        LayoutCertificado layout;
        // 1 for edible and 0 for inedible products. It changes the geometry: Kurvela has 16 body
        // lines for edible and 14 for inedible, Pivanto 16 and 11, Gomblera 14 for both.
        int comestivel;
        int itens;
        int observacao; // characters
        // First body line, number of body lines and the column where their text begins.
        int primeira;
        int n;
        int coluna;
        std::vector<QString> paginas;
    };
    const auto I = [](int n) { return QString(n, u'I'); };
    const auto x = [](int n) { return QString(n, u'x'); };
    const auto O = [](int n) { return QString(n, u'O'); };
    const LayoutCertificado kurvela = ImprimeCertificadoSanitarioKurvela;
    const LayoutCertificado pivanto = ImprimeCertificadoSanitarioPivanto;
    const LayoutCertificado gomblera = ImprimeGuiaTransitoGomblera;
    // The observation takes its lines from the foot of the body. Kurvela with 20 edible items and
    // 200 characters needs two lines of 120, so 14 of the 16 lines are left for items; the other 6
    // items go to the second page, followed by 10 fill lines. In Gomblera 1100 characters make
    // eight full pieces of 131 (1048) and a ninth of 52.
    const Caso casos[] = {
        { "kurvela edible: two observation lines right after the 14th item", kurvela, 1, 14, 200, 18, 16, 12,
            { I(14) + O(2) } },
        // The observation is printed once: the last page's reserved lines take fill lines.
        { "kurvela edible: 20 items, the observation once", kurvela, 1, 20, 200, 18, 16, 12,
            { I(14) + O(2), I(6) + x(10) } },
        { "kurvela edible: 17 items cross a page", kurvela, 1, 17, 0, 18, 16, 12, { I(16), I(1) + x(15) } },
        { "kurvela inedible: 14 body lines", kurvela, 0, 3, 1, 18, 14, 12, { I(3) + x(10) + O(1) } },
        { "kurvela: 121 characters take two lines", kurvela, 0, 3, 121, 18, 14, 12, { I(3) + x(9) + O(2) } },
        { "pivanto edible: one observation line", pivanto, 1, 3, 100, 20, 16, 8, { I(3) + x(12) + O(1) } },
        { "pivanto inedible: 12 items cross a page", pivanto, 0, 12, 0, 24, 11, 8, { I(11), I(1) + x(10) } },
        { "pivanto inedible: 15 items, the observation once", pivanto, 0, 15, 200, 24, 11, 8,
            { I(9) + O(2), I(6) + x(5) } },
        { "gomblera: 14 items fill a page", gomblera, 1, 14, 0, 17, 14, 1, { I(14) } },
        { "gomblera: 15 items", gomblera, 0, 15, 0, 17, 14, 1, { I(14), I(1) + x(13) } },
        { "gomblera: 131 characters take one line", gomblera, 1, 5, 131, 17, 14, 1, { I(5) + x(8) + O(1) } },
        { "gomblera: 132 characters take two", gomblera, 1, 5, 132, 17, 14, 1, { I(5) + x(7) + O(2) } },
        { "gomblera: 13 items and two observation lines", gomblera, 1, 13, 200, 17, 14, 1,
            { I(12) + O(2), I(1) + x(13) } },
        // Nine pieces: eight at the foot of the first page, the last one at the foot of the next.
        { "gomblera: an observation over eight lines continues", gomblera, 1, 3, 1100, 17, 14, 1,
            { I(3) + x(3) + O(8), x(13) + O(1) } },
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        Cena cena;
        cena.comestivel = c.comestivel;
        cena.itens = itensNumerados(c.itens);
        // The width at which the observation is cut, which is also the width of a fill line: 121
        // characters need a second line in Kurvela, 132 in Gomblera.
        const int largura = c.layout == gomblera ? 131 : 120;
        // Made only of the letter that is handed to area below as the mark of an observation line.
        cena.observacao = QString(c.observacao, u'O');
        const std::vector<dotmatrix::Page>& paginas = cena.imprime(c.layout);
        // Stops the test before the loop could index an expected page that does not exist.
        ASSERT_EQ(paginas.size(), c.paginas.size());
        for (std::size_t i = 0; i < paginas.size(); ++i) {
            EXPECT_EQ(area(paginas[i], c.primeira, c.n, c.coluna, "O"), c.paginas[i]) << "página " << i + 1;
            // The line above the body must be empty on every page, so a body that began one line
            // too early would be noticed.
            EXPECT_TRUE(paginas[i].text(c.primeira - 1).isEmpty());
        }
        // A fill line is as wide as an observation line.
        const qsizetype preenchimento = c.paginas.back().lastIndexOf(u'x');
        if (preenchimento >= 0) {
            // Takes the line through to its end, so a fill line that is too long fails as well as
            // one that is too short.
            EXPECT_EQ(paginas.back().text(c.primeira + int(preenchimento)).mid(c.coluna - 1),
                QString(largura, u'x'));
        }
    }
}

// A line break typed in the memo counts as its two characters and prints as two blanks; the
// pieces are cut through the joined text.
TEST(KurvelaPivantoGomblera, GombleraCutsTheJoinedObservationEvery131Characters)
{
    Cena cena;
    // 60 letters, the two characters of the break and 100 letters, after which the print adds a
    // blank and FIM.
    cena.form.memoProprio.texto = QString(60, u'a') + QStringLiteral("\r\n") + QString(100, u'b');
    cena.observacao = QStringLiteral("FIM");
    const std::vector<dotmatrix::Page>& p = cena.imprime(ImprimeGuiaTransitoGomblera);
    ASSERT_EQ(p.size(), 1u);
    // 60 + 2 + 69 is 131, so the cut falls inside the run of b. The remaining 31 open the next
    // line, the last of the body, and the observation follows them without starting a line of its
    // own.
    EXPECT_EQ(p[0].text(29), QString(60, u'a') + QStringLiteral("  ") + QString(69, u'b'));
    EXPECT_EQ(p[0].text(30), QString(31, u'b') + QStringLiteral(" FIM"));
}

// Each case changes the scene in one respect and reads one field of the data block, mostly where
// two layouts or two geometries treat the same input differently.
TEST(KurvelaPivantoGomblera, TheDataBlocksDifferences)
{
    struct Caso {
        const char* nome;
        LayoutCertificado layout;
        int comestivel;
        std::function<void(Cena&)> prepara;
        int linha;
        int coluna;
        int largura;
        // What the field shows at that line and column; an empty string means that it must print
        // as blank.
        QString esperado;
    };
    const auto nada = [](Cena&) {};
    // Returns the set-up as a function that holds its own copy of codigo, since it is called long
    // after this lambda has returned. The shipper is always typed too, so the result shows whether
    // the company or the edit won.
    const auto empresa = [](int codigo) {
        return [codigo](Cena& g) {
            g.empresa = codigo;
            g.form.embarcador = QStringLiteral("EMBARCADOR DIGITADO");
        };
    };
    const LayoutCertificado kurvela = ImprimeCertificadoSanitarioKurvela;
    const LayoutCertificado pivanto = ImprimeCertificadoSanitarioPivanto;
    const LayoutCertificado gomblera = ImprimeGuiaTransitoGomblera;
    const Caso casos[] = {
        { "kurvela inedible, company 2: its shipper over the edit", kurvela, 0, empresa(2), 40, 110, 40,
            "FRIGORIFICO DROVANTIS S/A" },
        { "kurvela inedible, company 6", kurvela, 0, empresa(6), 40, 110, 40,
            "IND. COM. ALIM. PELMARUNE LTDA" },
        { "kurvela inedible, another company: the edit", kurvela, 0, empresa(3), 40, 110, 40,
            "EMBARCADOR DIGITADO" },
        { "kurvela edible, company 2: the edit", kurvela, 1, empresa(2), 41, 110, 40, "EMBARCADOR DIGITADO" },
        { "kurvela inedible, company 2, transfer: the transfer edit", kurvela, 0,
            [](Cena& g) {
                // Company 2 has a fixed shipper, so this shows the order of precedence: the
                // transfer edit first, then the company's own name, then the ordinary edit.
                g.empresa = 2;
                g.form.comTransferencia = true;
                g.form.transferencia[4] = QStringLiteral("TRANSFERIDOR");
            },
            40, 110, 40, "TRANSFERIDOR" },
        { "kurvela: today without certificate data", kurvela, 1, nada, 49, 96, 2, "30" },
        { "kurvela: the issue date with certificate data", kurvela, 0, [](Cena& g) { g.imprimeDados = 1; },
            49, 105, 2, "28" },
        { "kurvela: the first row's issue date", kurvela, 0,
            [](Cena& g) {
                // With certificate data requested and no typed date, the date has to come from the
                // first item row.
                g.imprimeDados = 1;
                g.form.emissao = QDate();
            },
            49, 105, 2, "20" },
        { "kurvela: the year", kurvela, 1, nada, 49, 146, 4, "2026" },
        { "kurvela: origin from the SIF edit", kurvela, 1,
            [](Cena& g) {
                // Without an origin from the database Kurvela falls back to the edit. Pivanto gets
                // the same input further down and must go on printing 1234.
                g.origem.clear();
                g.form.edtSif = QStringLiteral("4321");
            },
            41, 53, 20, "SIF - 4321" },
        { "pivanto: its sender over the edit", pivanto, 1,
            [](Cena& g) { g.form.remetente = QStringLiteral("OUTRO REMETENTE"); }, 40, 106, 40,
            "FRIGORIFICO PIVANTO LTDA" },
        { "pivanto: the transfer sender", pivanto, 0,
            [](Cena& g) {
                // The transfer is the one thing that replaces Pivanto's own sender; the ordinary
                // edit does not.
                g.form.comTransferencia = true;
                g.form.transferencia[3] = QStringLiteral("FILIAL SUL");
            },
            39, 106, 40, "FILIAL SUL" },
        { "pivanto: no origin from the SIF edit", pivanto, 1,
            [](Cena& g) {
                g.origem.clear();
                g.form.edtSif = QStringLiteral("4321");
            },
            43, 49, 20, "SIF - 1234" },
        { "pivanto edible: the plate and the seal time share line 44", pivanto, 1,
            [](Cena& g) { g.form.horaLacre = QTime(18, 40); }, 44, 36, 21, "ROD: PLC3    18:40:00" },
        { "pivanto inedible: the seal number", pivanto, 0, nada, 47, 110, 10, "LACRE 55" },
        { "pivanto inedible: the issue date without certificate data", pivanto, 0, nada, 53, 86, 2, "28" },
        { "pivanto edible: the last block's issue date", pivanto, 1, nada, 53, 101, 2, "28" },
        { "gomblera: the notes", gomblera, 1, [](Cena& g) { g.form.notas = QStringLiteral("7001 a 7003"); },
            33, 18, 20, "7001 a 7003" },
        { "gomblera: the temperature", gomblera, 1,
            [](Cena& g) {
                // With the first temperature edit empty, the second must stand alone, with no
                // blank or sign left in front of it.
                g.form.grau1 = QString();
                g.form.grau2 = QStringLiteral("C");
            },
            33, 115, 10, "C" },
        { "gomblera: copies", gomblera, 1, [](Cena& g) { g.form.vias = 3; }, 46, 81, 2, "03" },
        { "gomblera: blanks typed as consignee print as blanks", gomblera, 1,
            [](Cena& g) { g.form.consignatario = QStringLiteral("   "); }, 38, 83, 30, "" },
        { "gomblera: the consignee", gomblera, 1, nada, 38, 83, 30, "SUPERMERCADO BOA MESA" },
        { "gomblera: the issue date whatever the parameter", gomblera, 1, nada, 49, 73, 60,
            QStringLiteral("28").leftJustified(10) + QStringLiteral("Dezembro").leftJustified(40) + "2026" },
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        Cena cena;
        cena.comestivel = c.comestivel;
        // Called after comestivel is set, so a case can still override it.
        c.prepara(cena);
        const std::vector<dotmatrix::Page>& p = cena.imprime(c.layout);
        // A single page means that page 0 carries the last data block, the one these cases
        // describe.
        ASSERT_EQ(p.size(), 1u);
        EXPECT_EQ(celula(p[0], c.linha, c.coluna, c.largura), c.esperado);
    }
}

// An edible Pivanto certificate prints the certificate date by the parameter only in the blocks
// ended by a page break; its last block carries the issue date.
TEST(KurvelaPivantoGomblera, PivantoDatesItsEdibleBlocksByTheirPlace)
{
    // Both values of the parameter are needed: with 1 alone the two pages show the same day, and
    // the difference between the blocks would stay hidden.
    for (const int imprimeDados : { 0, 1 }) {
        SCOPED_TRACE(imprimeDados);
        Cena cena;
        cena.imprimeDados = imprimeDados;
        // One more than the 16 body lines of an edible Pivanto page, so the first block is ended
        // by a page break and the second closes the document.
        cena.itens = itensNumerados(17);
        const std::vector<dotmatrix::Page>& p = cena.imprime(ImprimeCertificadoSanitarioPivanto);
        ASSERT_EQ(p.size(), 2u);
        // Only this block follows the parameter: today (30) without certificate data, the issue
        // date (28) with it. The block on the next page shows 28 in both runs.
        EXPECT_EQ(celula(p[0], 53, 101, 2), imprimeDados ? "28" : "30");
        EXPECT_EQ(celula(p[1], 53, 101, 2), "28");
    }
}

// Pivanto sets its page once it found a product, Gomblera before the test; Kurvela keeps the
// host's. A refused print leaves what was set up to then.
TEST(KurvelaPivantoGomblera, ThePageSetUpEachLayoutLeaves)
{
    struct Caso {
        const char* nome;
        LayoutCertificado layout;
        // False makes the layout find no product and refuse to print.
        bool produto;
        int linhas;
        int colunas;
        dotmatrix::TLpp lpp;
        dotmatrix::TTamanhoFonte fonte;
    };
    using dotmatrix::TLpp;
    using dotmatrix::TTamanhoFonte;
    // Moving the set-up before or after the product test changes one of the refused rows: Pivanto
    // must still have the host's 66 lines there, while Gomblera already has its 48.
    const Caso casos[] = {
        { "kurvela", ImprimeCertificadoSanitarioKurvela, true, 66, 136, TLpp::Seis, TTamanhoFonte::S17cpp },
        { "pivanto", ImprimeCertificadoSanitarioPivanto, true, 57, 155, TLpp::Oito, TTamanhoFonte::S20cpp },
        { "pivanto without a product", ImprimeCertificadoSanitarioPivanto, false, 66, 136, TLpp::Seis,
            TTamanhoFonte::S17cpp },
        { "gomblera", ImprimeGuiaTransitoGomblera, true, 48, 136, TLpp::Oito, TTamanhoFonte::S17cpp },
        { "gomblera without a product", ImprimeGuiaTransitoGomblera, false, 48, 136, TLpp::Oito,
            TTamanhoFonte::S17cpp },
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        Cena cena;
        // Done before printing, so what is read afterwards is either this set-up or what the
        // layout put over it.
        paginaDoHost(cena.form.impressora1);
        if (c.produto) {
            cena.imprime(c.layout);
        } else {
            // An empty optional stands for no product found, unlike 0, which is an inedible one.
            cena.comestivel.reset();
            // Has to be announced before the print, because the message appears while imprime is
            // running.
            cena.host.expectMessage(QStringLiteral("Não há produtos para imprimir!"), ui::mrOk, ui::mtError);
            EXPECT_THROW(cena.imprime(c.layout), ui::Abort);
            EXPECT_TRUE(cena.form.impressora1.paginas().empty());
            // A refused print must not mark any lot as documented.
            EXPECT_TRUE(cena.carimbos().empty());
        }
        const dotmatrix::Printer& p = cena.form.impressora1;
        EXPECT_EQ(p.TamanhoQteLinhas, c.linhas);
        EXPECT_EQ(p.TamanhoQteColunas, c.colunas);
        EXPECT_EQ(p.TamanhoQteLPP, c.lpp);
        EXPECT_EQ(p.FonteTamanhoPadrao, c.fonte);
    }
}

TEST(KurvelaPivantoGomblera, EveryPrintedItemIsStampedInOneTransaction)
{
    struct Caso {
        const char* nome;
        LayoutCertificado layout;
        // A comment expected inside the stamping statement, right after its SELECT.
        const char* tag;
    };
    const Caso casos[] = {
        { "kurvela", ImprimeCertificadoSanitarioKurvela, "/*PRG# 8159*/ " },
        { "pivanto", ImprimeCertificadoSanitarioPivanto, "/*PRG# 8165*/ " },
        { "gomblera: every item, not only the first", ImprimeGuiaTransitoGomblera, "" },
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        Cena cena;
        // This document type has to reach the stamps as G, which is checked for every item below.
        cena.form.tipo = 0;
        cena.itens = itensNumerados(17); // two pages of each
        cena.imprime(c.layout);
        const std::vector<LogEntry> carimbos = cena.carimbos();
        // Items and stamps match one to one over both pages; a layout that stamped just the items
        // of the last page would stop here.
        ASSERT_EQ(carimbos.size(), 17u);
        EXPECT_TRUE(carimbos[0].sql.contains(
            "FOR R IN (SELECT " + QString::fromLatin1(c.tag) + "LE.ID_LOTE_ENTRADA"));
        EXPECT_TRUE(carimbos[0].sql.contains("UPDATE NORVA_PCP.LOTE_ENTRADA"));
        for (int i = 0; i < 17; ++i) {
            // Collected by name, so the order in which the parameters are bound does not matter. A
            // missing one reads as an empty string and fails its comparison.
            std::map<QString, QString> p;
            for (const auto& param : carimbos[std::size_t(i)].params)
                p[param.name] = param.value.toString();
            // The stamps must follow the order of the items: the first carries 901 and 71, the
            // seventeenth 917 and 87.
            EXPECT_EQ(p["SEQUENCIAL_PEDIDO"], QString::number(901 + i));
            EXPECT_EQ(p["SEQUENCIAL_PRODUTO"], QString::number(71 + i));
            EXPECT_EQ(p["TIPO_DOCUMENTO"], "G");
            EXPECT_EQ(p["NUMERO_DOCUMENTO"], "5512");
        }
        // Statements are left out, so only the transaction's own steps remain. A commit per item
        // or per page would make the list longer, and a rollback would show in it.
        std::vector<LogEntry::Kind> kinds;
        for (const LogEntry& e : cena.server.log())
            if (e.kind != LogEntry::Kind::Statement)
                kinds.push_back(e.kind);
        EXPECT_EQ(kinds, (std::vector { LogEntry::Kind::StartTransaction, LogEntry::Kind::Commit }));
    }
}

// Golden dumps of each layout in each geometry, read by eye: two pages with the observation,
// fill lines and every field of the data block, on the sandbox's page (Kurvela sets none); the
// Gomblera guide's ESC/P stream on the page it sets.
TEST(KurvelaPivantoGomblera, GoldenPages)
{
    struct Caso {
        const char* golden;
        LayoutCertificado layout;
        int comestivel;
        int itens;
        int observacao;
        // Company 2 in the inedible Kurvela dump brings in the shipper that is fixed for that
        // company.
        int empresa;
    };
    // Each row has more items than one body page holds, so every dump shows both a block ended by
    // a page break and the closing one.
    const Caso casos[] = {
        { "certificado-kurvela-comestivel.txt", ImprimeCertificadoSanitarioKurvela, 1, 20, 200, 1 },
        { "certificado-kurvela-nao-comestivel.txt", ImprimeCertificadoSanitarioKurvela, 0, 15, 130, 2 },
        { "certificado-pivanto-comestivel.txt", ImprimeCertificadoSanitarioPivanto, 1, 17, 100, 1 },
        { "certificado-pivanto-nao-comestivel.txt", ImprimeCertificadoSanitarioPivanto, 0, 12, 250, 1 },
        { "guia-gomblera.txt", ImprimeGuiaTransitoGomblera, 1, 15, 200, 1 },
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.golden);
        Cena cena;
        cena.preencheFormulario();
        cena.comestivel = c.comestivel;
        cena.empresa = c.empresa;
        cena.itens = itensNumerados(c.itens);
        cena.observacao = c.observacao ? teste::textoDe(c.observacao) : QString();
        cena.imprime(c.layout);
        const QString documento = cena.documento();
        EXPECT_TRUE(test::matchesDumpGolden(
            documento, QStringLiteral(NORVA_TEST_DATA "/") + QString::fromLatin1(c.golden)));
    }
    // A separate scene for the byte stream: it keeps the scene's own items, and nothing printed in
    // the loop is recorded in its output.
    Cena cena;
    cena.preencheFormulario();
    cena.imprime(ImprimeGuiaTransitoGomblera);
    // Closing comes before the encoding, which works on the last print the output has recorded.
    cena.form.impressora1.Fechar();
    EXPECT_TRUE(test::matchesBytesGolden(
        dotmatrix::EscPOutput::encode(cena.form.saida->last()), NORVA_GOLDEN("guia-gomblera-48x136.escp")));
}

} // namespace
