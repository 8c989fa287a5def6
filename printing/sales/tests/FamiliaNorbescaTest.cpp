// The Norbesca family of transit guides over the scripted server: where items, fill lines and the
// observation land page by page, the data block of each page, the stamping of every printed item,
// and golden dumps and ESC/P streams of whole guides.

#include "printing/sales/FamiliaNorbesca.h"

#include <functional>
#include <map>
#include <optional>

#include <QFile>

#include "platform/core/Abort.h"
#include "platform/db/Database.h"
#include "platform/db/scripted/Server.h"
#include "platform/dotmatrix/EscP.h"
#include "platform/ui/Clock.h"
#include "platform/ui/ScriptedHost.h"
#include "printing/sales/LayoutsCertificado.h"
#include "printing/sales/tests/CenaCertificado.h"
#include "testing/Golden.h"

#include <gtest/gtest.h>

namespace {

using db::scripted::LogEntry;
using teste::area;
using teste::celula;
using teste::Cena;
using teste::itensNumerados;
using teste::textoDe;

TEST(Guias, ItemsFillLinesAndTheObservationLandPageByPage)
{
    struct Caso {
        const char* nome;
        LayoutCertificado layout;
        int comestivel;
        int itens;
        // A length of 0 leaves the observation a null QString instead of asking textoDe for an
        // empty text.
        int observacao; // characters
        // First line of the item area, counted on the page. The line above it must stay blank,
        // which the loop checks separately.
        int primeira;
        int n;
        // One string per expected page, n letters long, so its size is also the expected page
        // count.
        std::vector<QString> paginas;
    };
    const QString cheia = QString(18, u'I');
    // Observation lines are taken from the bottom of the area and leave fewer for items. With 18
    // lines and 100 characters (one line), 20 items split into 17 and 3, and the second page is
    // filled with 15 x. With 1,000 characters, eight lines go under three items and seven fills;
    // the ninth ends a second page that has no items, 17 x and one O.
    const Caso casos[] = {
        { "no observation, fewer items: fill lines down to the area's end", ImprimeGuiaTransitoNorbesca, 1, 3,
            0, 17, 18, { "III" + QString(15, u'x') } },
        { "exactly a page's items: one page, no fill", ImprimeGuiaTransitoNorbesca, 1, 18, 0, 17, 18,
            { cheia } },
        { "one item more: a second page", ImprimeGuiaTransitoNorbesca, 1, 19, 0, 17, 18,
            { cheia, "I" + QString(17, u'x') } },
        { "N - 1 items and one observation line: no fill", ImprimeGuiaTransitoNorbesca, 1, 17, 100, 17, 18,
            { QString(17, u'I') + "O" } },
        { "two observation lines under three items", ImprimeGuiaTransitoNorbesca, 1, 3, 200, 17, 18,
            { "III" + QString(13, u'x') + "OO" } },
        // The observation is printed once: the later pages are for items.
        { "observation on the first page only", ImprimeGuiaTransitoNorbesca, 1, 20, 100, 17, 18,
            { QString(17, u'I') + "O", "III" + QString(15, u'x') } },
        { "inedible: 17 lines", ImprimeGuiaTransitoNorbesca, 0, 20, 0, 17, 17,
            { QString(17, u'I'), "III" + QString(14, u'x') } },
        // Beyond eight lines the observation goes on at the bottom of the next page.
        { "an observation of 1,000 characters continues", ImprimeGuiaTransitoNorbesca, 1, 3, 1000, 17, 18,
            { "III" + QString(7, u'x') + QString(8, u'O'), QString(17, u'x') + "O" } },
        { "cobrelli: a page of 12 items", ImprimeGuiaTransitoNorbescaCobrelli, 1, 12, 0, 17, 12,
            { QString(12, u'I') } },
        { "cobrelli: five items and two observation lines", ImprimeGuiaTransitoNorbescaCobrelli, 0, 5, 130,
            17, 12, { "IIIII" + QString(5, u'x') + "OO" } },
        { "dravo: 18 lines from line 16 on an inedible load", ImprimeGuiaTransitoNorbescaDravo, 0, 19, 0, 16,
            18, { cheia, "I" + QString(17, u'x') } },
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        Cena cena;
        cena.comestivel = c.comestivel;
        cena.itens = itensNumerados(c.itens);
        cena.observacao = c.observacao ? textoDe(c.observacao) : QString();
        const std::vector<dotmatrix::Page>& paginas = cena.imprime(c.layout);
        // An assertion that stops the test, because the loop below indexes c.paginas by the
        // printed page number. A wrong page count therefore also ends the run before the remaining
        // cases.
        ASSERT_EQ(paginas.size(), c.paginas.size());
        for (std::size_t i = 0; i < paginas.size(); ++i) {
            EXPECT_EQ(area(paginas[i], c.primeira, c.n), c.paginas[i]) << "página " << i + 1;
            // Catches an area that starts one line too early, which the comparison above would not
            // see when the rest still fits.
            EXPECT_TRUE(paginas[i].text(c.primeira - 1).isEmpty());
        }
    }
}

// Totals restart on each page and the vehicle and destination come from the last item of that
// page, not of the document. The items are numbered so that item k has quantity k and weight k ×
// 1000.5, which makes every expected sum easy to work out by hand.
TEST(Guias, EachPagesDataBlockShowsThatPagesTotalsAndItsOwnLastItem)
{
    Cena cena;
    cena.itens = itensNumerados(20);
    // One observation line cuts the first page from 18 items to 17. Without it the split would be
    // 18 and 2, and all the expected totals below would change.
    cena.observacao = textoDe(100);
    const std::vector<dotmatrix::Page>& p = cena.imprime(ImprimeGuiaTransitoNorbesca);
    ASSERT_EQ(p.size(), 2u);
    // Page 1: items 1 to 17 (weights 1000.5 × 153, quantities 153).
    EXPECT_EQ(celula(p[0], 36, 80, 15), "153.076,500");
    // 153 is the sum 1 + 2 + … + 17. Numbers print with a dot for thousands and a comma for
    // decimals, three decimals for the weight and two for the quantity.
    EXPECT_EQ(celula(p[0], 36, 103, 10), "153,00");
    EXPECT_EQ(celula(p[0], 44, 37, 20), "ROD: PLC17");
    EXPECT_EQ(celula(p[0], 44, 107, 20), "DESTINO 17");
    // Page 2: items 18 to 20.
    EXPECT_EQ(celula(p[1], 36, 80, 15), "57.028,500");
    // 18 + 19 + 20 = 57, and 57 × 1000.5 = 57,028.5. A total carried over from page 1 would show
    // 210 here.
    EXPECT_EQ(celula(p[1], 36, 103, 10), "57,00");
    EXPECT_EQ(celula(p[1], 44, 37, 20), "ROD: PLC20");
}

// Every case changes one thing in a fresh scene, prints the edible guide and reads back a single
// cell, given by its line, first column and width. The expected text has no trailing padding, so a
// blank cell compares equal to an empty string.
TEST(Guias, TheDataBlockFollowsTheEditsAndTheirTests)
{
    struct Caso {
        const char* nome;
        // Runs on the scene's defaults just before printing; a case that does nothing here pins
        // what the defaults print.
        std::function<void(Cena&)> prepara;
        int linha;
        int coluna;
        int largura;
        QString esperado;
    };
    // The issue date is one row with three fields: the day padded to 14 and the month to 35 put
    // the year at column 101 + 14 + 35 = 150. The last case expects it at 148 instead, two columns
    // to the left.
    const Caso casos[] = {
        { "a consignee edit of blanks prints blanks", [](Cena& g) { g.form.consignatario = "   "; }, 40, 107,
            30, "" },
        { "no edit: the first record's consignee", [](Cena&) {}, 40, 107, 30, "SUPERMERCADO BOA MESA" },
        { "several consignees: DIVERSOS", [](Cena& g) { g.variosDestinos(); }, 40, 107, 30, "DIVERSOS" },
        { "several destinations: DIVERSOS", [](Cena& g) { g.variosDestinos(); }, 44, 107, 30, "DIVERSOS" },
        { "a destination edit wins over DIVERSOS",
            [](Cena& g) {
                // Several destinations are set up first, so the cell would read DIVERSOS as in the
                // case before; the typed destination then has to replace it.
                g.variosDestinos();
                g.form.destino = "RECIFE - PE";
            },
            44, 107, 30, "RECIFE - PE" },
        { "no copies at 0", [](Cena& g) { g.form.vias = 0; }, 49, 104, 4, "" },
        { "copies in two digits", [](Cena& g) { g.form.vias = 2; }, 49, 104, 4, "02" },
        { "a temperature of exactly 0 prints nothing", [](Cena& g) { g.form.grau1 = "0"; }, 36, 122, 20, "" },
        { "any other temperature with its unit",
            [](Cena& g) {
                // Numerically zero too, yet it prints: what is suppressed is the text "0", not the
                // value. The unit from the second edit follows after one blank.
                g.form.grau1 = "00";
                g.form.grau2 = "C";
            },
            36, 122, 20, "00 C" },
        { "no seal time at midnight", [](Cena&) {}, 47, 49, 10, "" },
        { "the seal time", [](Cena& g) { g.form.horaLacre = QTime(18, 40); }, 47, 49, 10, "18:40:00" },
        { "origin: the column", [](Cena&) {}, 42, 49, 20, "NORVA MATRIZ" },
        { "origin: the SIF edit",
            [](Cena& g) {
                // With the origin column empty the cell falls back to a SIF number: the typed 4321
                // here, and the column's 1234 in the next case, where nothing is typed.
                g.origem.clear();
                g.form.edtSif = "4321";
            },
            42, 49, 20, "SIF - 4321" },
        { "origin: the SIF column", [](Cena& g) { g.origem.clear(); }, 42, 49, 20, "SIF - 1234" },
        { "transfer: the edits, even empty",
            [](Cena& g) {
                // The flag makes the transfer edits the source of these cells without a fallback.
                // In the next case the flag alone leaves the origin blank, although the origin
                // column still holds NORVA MATRIZ.
                g.form.comTransferencia = true;
                g.form.transferencia[2] = "";
                g.form.transferencia[3] = "FILIAL SUL";
            },
            38, 107, 20, "FILIAL SUL" },
        { "transfer: an empty origin edit prints nothing", [](Cena& g) { g.form.comTransferencia = true; },
            42, 49, 20, "" },
        { "notes: the edit", [](Cena& g) { g.form.notas = "7001 a 7003"; }, 36, 30, 20, "7001 a 7003" },
        { "the issue date", [](Cena&) {}, 51, 101, 60,
            QStringLiteral("28").leftJustified(14) + QStringLiteral("Dezembro").leftJustified(35) + "2026" },
        { "today without a typed date", [](Cena& g) { g.form.emissao = QDate(); }, 51, 101, 2, "30" },
        { "the year moves on an edible guide printing certificate data", [](Cena& g) { g.imprimeDados = 1; },
            51, 148, 4, "2026" },
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        Cena cena;
        c.prepara(cena);
        const std::vector<dotmatrix::Page>& p = cena.imprime(ImprimeGuiaTransitoNorbesca);
        // Guards p[0] below, and keeps a case from passing on the first of several pages, where
        // the block could show other values than on the last.
        ASSERT_EQ(p.size(), 1u);
        EXPECT_EQ(celula(p[0], c.linha, c.coluna, c.largura), c.esperado);
    }
}

// What the certificate members print differently.
TEST(Certificados, TheMembersDifferences)
{
    // Same scheme as the guides' table, with the layout and the kind of load added, since the
    // position of a field depends on both.
    struct Caso {
        const char* nome;
        LayoutCertificado layout;
        int comestivel;
        std::function<void(Cena&)> prepara;
        int linha;
        int coluna;
        int largura;
        QString esperado;
    };
    const auto nada = [](Cena&) {};
    // An invalid QDate stands for no typed date. What replaces it differs by member, and the days
    // are kept apart to tell which source was used: 20 is the first row's issue date, 30 is the
    // scene's today, and 28 is the typed date of the guides' table.
    const auto semData = [](Cena& g) { g.form.emissao = QDate(); };
    // 44 characters long, so the limit of 36 falls inside CENTRO and leaves "CE". The cell is read
    // 60 wide, so text printed past the limit would show up in the comparison.
    const auto consignatarioLongo = [](Cena& g) {
        g.form.consignatario = QStringLiteral("SUPERMERCADO BOA MESA LTDA FILIAL CENTRO SUL");
    };
    // The Tolvessa moves are three columns to the right, from 112 to 115. Reading at 115 a text
    // that had stayed at 112 would return it without its first three letters, so the case would
    // fail. PLC3 and DESTINO 3 belong to the last of the scene's default items.
    const Caso casos[] = {
        { "norbesca: the first row's issue date", ImprimeCertificadoSanitarioNorbesca, 1, semData, 50, 101, 2,
            "20" },
        { "cobrelli: today", ImprimeCertificadoSanitarioNorbescaCobrelli, 1, semData, 47, 101, 2, "30" },
        { "cobrelli: the vehicle plate", ImprimeCertificadoSanitarioNorbescaCobrelli, 1, nada, 39, 34, 12,
            "ROD: PLC3" },
        { "norbesca inedible: footer B", ImprimeCertificadoSanitarioNorbesca, 0, nada, 42, 36, 12,
            "ROD: PLC3" },
        { "tolvessa: the consignee cut to 36", ImprimeCertificadoSanitarioNorbescaTolvessa, 1,
            consignatarioLongo, 42, 112, 60, "SUPERMERCADO BOA MESA LTDA FILIAL CE" },
        { "tolvessa: XXXXXX for no seal time", ImprimeCertificadoSanitarioNorbescaTolvessa, 1, nada, 48, 49,
            10, "XXXXXX" },
        { "tolvessa: a two-digit year", ImprimeCertificadoSanitarioNorbescaTolvessa, 1, nada, 53, 150, 4,
            "26" },
        // The last page's exceptions of footer D.
        { "tolvessa edible: the destination moves", ImprimeCertificadoSanitarioNorbescaTolvessa, 1, nada, 46,
            115, 12, "DESTINO 3" },
        { "tolvessa edible: a typed destination stays", ImprimeCertificadoSanitarioNorbescaTolvessa, 1,
            [](Cena& g) { g.form.destino = QStringLiteral("RECIFE - PE"); }, 46, 112, 12, "RECIFE - PE" },
        { "tolvessa edible: the seal number moves", ImprimeCertificadoSanitarioNorbescaTolvessa, 1, nada, 48,
            115, 10, "LACRE 55" },
        { "tolvessa inedible: the consignee moves", ImprimeCertificadoSanitarioNorbescaTolvessa, 0, nada, 42,
            115, 30, "SUPERMERCADO BOA MESA" },
        { "tolvessa inedible: the seal number stays on the last page",
            ImprimeCertificadoSanitarioNorbescaTolvessa, 0, nada, 48, 112, 10, "LACRE 55" },
        { "tolvessa inedible: the temperature column", ImprimeCertificadoSanitarioNorbescaTolvessa, 0,
            [](Cena& g) { g.form.grau1 = QStringLiteral("5"); }, 38, 130, 6, "5" },
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        Cena cena;
        cena.comestivel = c.comestivel;
        c.prepara(cena);
        const std::vector<dotmatrix::Page>& p = cena.imprime(c.layout);
        ASSERT_EQ(p.size(), 1u);
        EXPECT_EQ(celula(p[0], c.linha, c.coluna, c.largura), c.esperado);
    }
}

// Counterpart of the table's inedible case, where the seal number stays at column 112 on the last
// page. On a page closed by a break it belongs at 115, so both columns are checked within one
// document.
TEST(Certificados, TolvessaMovesTheSealNumberOnAPageEndedByABreakOfAnInedibleLoad)
{
    Cena cena;
    cena.comestivel = 0;
    // More than one page of this layout holds, which gives a page ended by a break and a last page
    // after it.
    cena.itens = itensNumerados(17);
    const std::vector<dotmatrix::Page>& p = cena.imprime(ImprimeCertificadoSanitarioNorbescaTolvessa);
    ASSERT_EQ(p.size(), 2u);
    EXPECT_EQ(celula(p[0], 48, 115, 10), "LACRE 55");
    EXPECT_EQ(celula(p[1], 48, 112, 10), "LACRE 55");
}

// Printing ends by marking the items in the database, one parameterised block per item. The cases
// pin the SQL text with its tags, the parameters of all 13 blocks and the single transaction.
TEST(Guias, EveryPrintedItemIsStampedInOneTransactionAfterThePages)
{
    struct Caso {
        const char* nome;
        LayoutCertificado layout;
        // Document type of the form: 0 is stamped as G, while 1 and 2 are both stamped as C.
        int tipo;
        // Tags expected right after the verb of the edible test, the stamping select and the
        // stamping update. An empty string means no tag, and since the text that follows is
        // matched directly behind it, an unexpected tag fails the case too.
        const char* tagComestivel;
        const char* tagSelect;
        const char* tagUpdate;
        QString documento;
    };
    const Caso casos[] = {
        { "a guide", ImprimeGuiaTransitoNorbesca, 0, "", "", "", "G" },
        { "an additional certificate stamps C", ImprimeGuiaTransitoNorbescaCobrelli, 2, "", "", "", "C" },
        { "the dravo guide tags its three statements", ImprimeGuiaTransitoNorbescaDravo, 1, "/*PRG# 8273*/ ",
            "/*PRG# 8273*/ ", "/*PRG# 8273*/ ", "C" },
        { "a certificate tags its stamping select", ImprimeCertificadoSanitarioNorbescaTolvessa, 1, "",
            "/*PRG# 6111*/ ", "", "C" },
        { "the dravo certificate tags select and update", ImprimeCertificadoSanitarioNorbescaDravo, 1, "",
            "/*PRG# 8274*/ ", "/*PRG# 8274*/ ", "C" },
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        Cena cena;
        cena.form.tipo = c.tipo;
        cena.itens = itensNumerados(13); // two pages of the Cobrelli guide
        cena.imprime(c.layout);
        const std::vector<LogEntry> teste = cena.server.statements(QStringLiteral("COMESTIVEL"));
        // Whether the load is edible is asked once per document, not per page or per item, even
        // with 13 items.
        ASSERT_EQ(teste.size(), 1u);
        EXPECT_TRUE(teste[0].sql.startsWith(
            "SELECT " + QString::fromLatin1(c.tagComestivel) + "DISTINCT NVL(PROD.COMESTIVEL,0) COMESTIVEL"))
            << teste[0].sql.toStdString();
        const std::vector<LogEntry> carimbos = cena.carimbos();
        ASSERT_EQ(carimbos.size(), 13u);
        EXPECT_TRUE(carimbos[0].sql.contains(
            "FOR R IN (SELECT " + QString::fromLatin1(c.tagSelect) + "LE.ID_LOTE_ENTRADA"));
        EXPECT_TRUE(carimbos[0].sql.contains(
            "UPDATE " + QString::fromLatin1(c.tagUpdate) + "NORVA_PCP.LOTE_ENTRADA"));
        for (int i = 0; i < 13; ++i) {
            // Collected by name, so the order in which parameters are bound is not pinned. A
            // missing parameter reads as an empty string and fails its comparison.
            std::map<QString, QString> p;
            for (const auto& param : carimbos[std::size_t(i)].params)
                p[param.name] = param.value.toString();
            // Items are stamped in printing order: the first has order sequence 901 and product
            // sequence 71, the thirteenth 913 and 83.
            EXPECT_EQ(p["SEQUENCIAL_PEDIDO"], QString::number(901 + i));
            EXPECT_EQ(p["SEQUENCIAL_PRODUTO"], QString::number(71 + i));
            EXPECT_EQ(p["TIPO_DOCUMENTO"], c.documento);
            EXPECT_EQ(p["NUMERO_DOCUMENTO"], "5512");
        }
        // One transaction around the stamps, after the last page was placed.
        std::vector<LogEntry::Kind> kinds;
        for (const LogEntry& e : cena.server.log())
            if (e.kind != LogEntry::Kind::Statement)
                kinds.push_back(e.kind);
        // The whole list is compared, so a rollback or a second transaction would fail as well.
        // The extra parentheses keep the comma inside the braces from splitting the macro's
        // arguments.
        EXPECT_EQ(kinds, (std::vector { LogEntry::Kind::StartTransaction, LogEntry::Kind::Commit }));
    }
}

TEST(Guias, NoProductPrintsAndStampsNothing)
{
    Cena cena;
    // An empty optional is not the same as 0: 0 is an inedible load and prints, while no value at
    // all means there is no product.
    cena.comestivel.reset();
    // Registered before printing, because the message comes up during the call and the abort
    // leaves it by exception.
    cena.host.expectMessage(QStringLiteral("Não há produtos para imprimir!"), ui::mrOk, ui::mtError);
    EXPECT_THROW(cena.imprime(ImprimeGuiaTransitoNorbesca), ui::Abort);
    // Read from the form's printer, since the aborted call returned no pages.
    EXPECT_TRUE(cena.form.impressora1.paginas().empty());
    EXPECT_TRUE(cena.carimbos().empty());
}

// Golden dumps of each guide in each geometry it has, read by eye: a guide over two pages with
// its observation, fill lines and every field of the data block.
TEST(Guias, GoldenPages)
{
    struct Caso {
        const char* golden;
        LayoutCertificado layout;
        int comestivel;
        int itens;
        int observacao;
        int imprimeDados; // 1: the year of the last block of an edible guide moves
    };
    // Sizes are picked to cross page ends as well as to stay within them. In the first case 200
    // characters take two of the 18 lines, so 16 items go on page 1 and 4 on page 2; the Cobrelli
    // guide's 13 items are one more than its 12 lines.
    const Caso casos[] = {
        { "guia-norbesca-comestivel.txt", ImprimeGuiaTransitoNorbesca, 1, 20, 200, 0 },
        { "guia-norbesca-nao-comestivel.txt", ImprimeGuiaTransitoNorbesca, 0, 3, 130, 1 },
        { "guia-norbesca-cobrelli-comestivel.txt", ImprimeGuiaTransitoNorbescaCobrelli, 1, 5, 130, 0 },
        { "guia-norbesca-cobrelli-nao-comestivel.txt", ImprimeGuiaTransitoNorbescaCobrelli, 0, 13, 0, 0 },
        { "guia-norbesca-dravo.txt", ImprimeGuiaTransitoNorbescaDravo, 1, 4, 60, 1 },
        { "certificado-norbesca-comestivel.txt", ImprimeCertificadoSanitarioNorbesca, 1, 19, 130, 1 },
        { "certificado-norbesca-nao-comestivel.txt", ImprimeCertificadoSanitarioNorbesca, 0, 3, 0, 0 },
        { "certificado-norbesca-cobrelli-comestivel.txt", ImprimeCertificadoSanitarioNorbescaCobrelli, 1, 4,
            100, 0 },
        { "certificado-norbesca-cobrelli-nao-comestivel.txt", ImprimeCertificadoSanitarioNorbescaCobrelli, 0,
            12, 0, 0 },
        { "certificado-norbesca-tolvessa-comestivel.txt", ImprimeCertificadoSanitarioNorbescaTolvessa, 1, 17,
            0, 0 },
        { "certificado-norbesca-tolvessa-nao-comestivel.txt", ImprimeCertificadoSanitarioNorbescaTolvessa, 0,
            17, 0, 0 },
        { "certificado-norbesca-dravo.txt", ImprimeCertificadoSanitarioNorbescaDravo, 0, 5, 250, 0 },
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.golden);
        Cena cena;
        // Comes before the case's own settings, so those have the last word over whatever the
        // filled form brings.
        cena.preencheFormulario();
        cena.comestivel = c.comestivel;
        cena.imprimeDados = c.imprimeDados;
        cena.itens = itensNumerados(c.itens);
        cena.observacao = c.observacao ? textoDe(c.observacao) : QString();
        cena.imprime(c.layout);
        const QString dump = cena.documento();
        // NORVA_TEST_DATA has to be a string literal, because it is joined to "/" when compiled.
        EXPECT_TRUE(test::matchesDumpGolden(
            dump, QStringLiteral(NORVA_TEST_DATA "/") + QString::fromLatin1(c.golden)));
    }
}

// The bytes of the two page set-ups the guides print on, pinned once: the form's design set-up of
// ImpressoraMatricial1 and the Norbesca page.
TEST(Guias, GoldenEscPStreams)
{
    struct Caso {
        const char* golden;
        // True keeps the printer as the scene sets it up; false replaces that with the design
        // set-up below.
        bool paginaNorbesca;
    };
    const Caso casos[] = { { "guia-norbesca-projeto.escp", false }, { "guia-norbesca-57x155.escp", true } };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.golden);
        Cena cena;
        // Has to happen before the print, so that the pages are made with these dimensions, pitch
        // and font.
        if (!c.paginaNorbesca) {
            cena.form.impressora1.TamanhoQteLinhas = 44;
            cena.form.impressora1.TamanhoQteColunas = 136;
            cena.form.impressora1.TamanhoQteLPP = dotmatrix::TLpp::Seis;
            cena.form.impressora1.FonteTamanhoPadrao = dotmatrix::TTamanhoFonte::S17cpp;
        }
        cena.preencheFormulario();
        cena.imprime(ImprimeGuiaTransitoNorbesca);
        // The printer is closed before the document is fetched from the output and encoded. The
        // dumps above compare text, whereas this compares the exact bytes sent for the page set-up
        // and the content.
        cena.form.impressora1.Fechar();
        const QByteArray bytes = dotmatrix::EscPOutput::encode(cena.form.saida->last());
        EXPECT_TRUE(test::matchesBytesGolden(
            bytes, QStringLiteral(NORVA_TEST_DATA "/") + QString::fromLatin1(c.golden)));
    }
}

} // namespace
