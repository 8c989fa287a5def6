// The host form's five data blocks: where each value lands under the two billing methods and with
// a column origin, the running totals taken under "METODO_C", the plants' numbers list and the
// column origin it gives back, the observation lines and golden dumps of every arrangement.

#include "printing/sales/RodapesCertificado.h"

#include "printing/sales/Convencoes.h"
#include "printing/sales/tests/CenaCertificado.h"
#include "testing/Golden.h"

#include <gtest/gtest.h>

namespace {

using teste::celula;
using teste::Cena;

using Rodape = void (*)(ICertificadoInspecao&);

// Opens what the block expects the calling layout to have opened and prints it on the first item.
const dotmatrix::Page& imprimeBloco(Cena& cena, Rodape rodape)
{
    cena.form.empresa.Open();
    cena.form.parametros.Open();
    cena.form.itens.Open();
    cena.form.impressora1.Abrir();
    rodape(cena.form);
    // The page is returned by reference, so each caller keeps its Cena alive for as long as it
    // reads cells from it.
    return cena.form.impressora1.paginas().front();
}

// Every edit typed, totals on the form and running totals that differ from them.
void preparaBloco(Cena& cena)
{
    // The common values go in first because the assignments below replace some of them; calling
    // this last could undo them.
    cena.preencheFormulario();
    cena.form.obsGeral = QStringLiteral("TRANSPORTE REFRIGERADO");
    // A non-zero origin shifts every printed column, which is why the checks add 3 to each column.
    // A block that ignored the origin would put its values three cells too far left.
    cena.form.ColunaBase = 3;
    // The two pairs of totals differ so that a printed figure tells which pair was read:
    // "12.006,000" comes from the form's totals and "3.001,500" from the running ones.
    cena.form.QuantidadeTotal = 12;
    cena.form.PesoTotal = 12006;
    cena.form.QuantidadeAcumulada = 3;
    cena.form.PesoAcumulado = 3001.5;
    cena.form.ConsignatarioReferencia = QStringLiteral("CONSIGNATARIO DE REFERENCIA");
    cena.observacao = teste::textoDe(200);
}

TEST(RodapesCertificado, ObservationTakesTwoLinesOf82)
{
    using layout::Apara;
    const QString duzentos = teste::textoDe(200);
    const QStringList linhas = ObservacaoRodape(duzentos);
    // This is an ASSERT because the at(0) and at(1) below need both lines to exist.
    ASSERT_EQ(linhas.size(), 2);
    // With 200 characters the lines hold characters 0 to 81 and 82 to 163; the last 36 are
    // dropped. The expected slices go through Apara too, so the comparison holds whatever
    // characters fall at the cuts.
    EXPECT_EQ(linhas.at(0), Apara(duzentos.left(82)));
    EXPECT_EQ(linhas.at(1), Apara(duzentos.mid(82, 82)));
    // Each character of the line break becomes one blank, so "\r\n" leaves two between a and b,
    // while the outer blanks go.
    EXPECT_EQ(ObservacaoRodape(QStringLiteral("  a\r\nb  ")), QStringList { QStringLiteral("a  b") });
    // Blanks after the first 82 characters make no second line.
    EXPECT_EQ(ObservacaoRodape(QString(82, u'z') + QStringLiteral("   ")).size(), 1);
    // Text made only of blanks and line breaks gives an empty list, not a list with one empty
    // line.
    EXPECT_TRUE(ObservacaoRodape(QStringLiteral(" \n ")).isEmpty());
}

TEST(RodapesCertificado, TotalsUnderMetodoCComeFromTheRunningOnes)
{
    struct Caso {
        const char* nome;
        Rodape rodape;
        QString calculo;
        // Columns are counted from the origin: a weight at 71 is looked for at 3 + 71 = 74.
        int linha, colunaPeso;
        const char* peso;
        // The form's QuantidadeTotal after printing. Under "METODO_C" three of the blocks
        // overwrite it with the running quantity, so 12 becomes 3; the other two leave it at 12
        // even then.
        double quantidadeFinal;
    };
    const Caso casos[] = {
        { "mirvelo under C", ImprimeRodapeGuiaMirvelo, QStringLiteral("METODO_C"), 23, 71, "3.001,500", 3 },
        { "mirvelo otherwise", ImprimeRodapeGuiaMirvelo, QString(), 23, 71, "12.006,000", 12 },
        { "mendraxa under C", ImprimeRodapeGuiaMendraxa, QStringLiteral("METODO_C"), 23, 71, "3.001,500", 3 },
        { "certificate under C", ImprimeRodapeCertificadoMendraxa, QStringLiteral("METODO_C"), 22, 88,
            "3.001,500", 3 },
        { "simples never", ImprimeRodapeGuiaSimples, QStringLiteral("METODO_C"), 22, 71, "12.006,000", 12 },
        { "dravo never", ImprimeRodapeGuiaDravo, QStringLiteral("METODO_C"), 27, 80, "12.006,000", 12 },
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // A new scene for each case, since a block may change the form: a QuantidadeTotal left at
        // 3 by one case would spoil the next.
        Cena cena;
        preparaBloco(cena);
        cena.calculo = c.calculo;
        const dotmatrix::Page& p = imprimeBloco(cena, c.rodape);
        EXPECT_EQ(celula(p, c.linha, 3 + c.colunaPeso, 15), QLatin1String(c.peso));
        EXPECT_EQ(cena.form.QuantidadeTotal, c.quantidadeFinal);
    }
}

TEST(RodapesCertificado, PlantNumbersStandFiveColumnsApartAndTheOriginComesBack)
{
    struct Caso {
        const char* nome;
        Rodape rodape;
        QString calculo;
        std::vector<QString> sifs;
        int linha;
        int coluna; // of the list's first cell
        QString esperado;
    };
    const QString c = QStringLiteral("METODO_C");
    // Each number takes five cells, one for the separator and four for the number. So "567" is
    // padded to "567 " before the next comma, and "123456" loses its "56" to the entry that starts
    // five cells later.
    const Caso casos[] = {
        { "mirvelo under C: a comma before each", ImprimeRodapeGuiaMirvelo, c, { "1234", "567", "89" }, 26,
            52, QStringLiteral(",1234,567 ,89") },
        { "mirvelo otherwise: the label, a blank before each", ImprimeRodapeGuiaMirvelo, {},
            { "1234", "567" }, 26, 45, QStringLiteral("S.I.F.1234 567") },
        { "mirvelo otherwise, no plant: the label alone", ImprimeRodapeGuiaMirvelo, {}, {}, 26, 45,
            QStringLiteral("S.I.F.") },
        // A number longer than four characters runs into the next one.
        { "mendraxa under C", ImprimeRodapeGuiaMendraxa, c, { "123456", "7" }, 28, 52,
            QStringLiteral(",1234,7") },
        { "certificate otherwise: no label", ImprimeRodapeCertificadoMendraxa, {}, { "11", "22" }, 28, 52,
            QStringLiteral("11   22") },
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nome);
        Cena cena;
        preparaBloco(cena);
        cena.calculo = k.calculo;
        cena.sifs = QStringList(k.sifs.begin(), k.sifs.end());
        const dotmatrix::Page& p = imprimeBloco(cena, k.rodape);
        // Print columns count from 1 and QString positions from 0, hence the - 1: column 52 with
        // origin 3 is read from position 54. Trimming removes the blank that precedes the first
        // number when no comma is used, but keeps the blanks between numbers, which show the
        // spacing.
        EXPECT_EQ(p.text(k.linha).mid(3 + k.coluna - 1, 20).trimmed(), k.esperado)
            << p.text(k.linha).toStdString();
        // The origin must be the same after the block as before it, or whatever prints next from
        // ColunaBase would be displaced.
        EXPECT_EQ(cena.form.ColunaBase, 3);
    }
}

// Values whose rule depends on the edits: the consignee of reference, "DIVERSOS", the transfer
// tab, the copies and the seal time.
TEST(RodapesCertificado, EditsReplaceTheItemsValuesByTheBlocksRules)
{
    {
        SCOPED_TRACE("no edit typed: consignee of reference and the item's destination");
        Cena cena;
        preparaBloco(cena);
        const dotmatrix::Page& p = imprimeBloco(cena, ImprimeRodapeGuiaMirvelo);
        EXPECT_EQ(celula(p, 25, 3 + 98, 40), QLatin1String("CONSIGNATARIO DE REFERENCIA"));
        EXPECT_EQ(celula(p, 27, 3 + 92, 20), QLatin1String("DESTINO 1"));
        // Without "METODO_C" the guide prints no origin.
        EXPECT_EQ(celula(p, 26, 3 + 39, 6), QString());
    }
    {
        SCOPED_TRACE("several consignees: DIVERSOS; the transfer tab, also empty");
        Cena cena;
        preparaBloco(cena);
        cena.form.ImprimeDiversos = true;
        cena.form.comTransferencia = true;
        cena.form.transferencia[1] = QStringLiteral("MARCA DIGITADA");
        const dotmatrix::Page& p = imprimeBloco(cena, ImprimeRodapeGuiaDravo);
        EXPECT_EQ(celula(p, 30, 3 + 104, 20), QLatin1String("DIVERSOS"));
        EXPECT_EQ(celula(p, 32, 3 + 104, 20), QLatin1String("DIVERSOS"));
        EXPECT_EQ(celula(p, 30, 3 + 40, 20), QLatin1String("MARCA DIGITADA"));
        // The Dravo block takes only the brand from the transfer tab.
        EXPECT_EQ(celula(p, 29, 3 + 40, 20), QLatin1String("CUIABA - MT"));
    }
    {
        SCOPED_TRACE("the transfer tab replaces the item's values also when empty");
        Cena outra;
        preparaBloco(outra);
        outra.form.comTransferencia = true;
        const dotmatrix::Page& q = imprimeBloco(outra, ImprimeRodapeGuiaMirvelo);
        // The tab is on with nothing typed here, so these cells must stay blank instead of falling
        // back to the item's values.
        EXPECT_EQ(celula(q, 24, 3 + 31, 20), QString());
        EXPECT_EQ(celula(q, 24, 3 + 95, 20), QString());
    }
    {
        SCOPED_TRACE("no copies, no seal time");
        for (const Rodape r : { ImprimeRodapeGuiaSimples, ImprimeRodapeCertificadoMendraxa }) {
            Cena cena;
            preparaBloco(cena);
            cena.form.vias = 0;
            // Midnight is a valid QTime, not a null one, and it is the value that counts as no
            // seal time here.
            cena.form.horaLacre = QTime(0, 0);
            const dotmatrix::Page& p = imprimeBloco(cena, r);
            if (r == ImprimeRodapeGuiaSimples) {
                EXPECT_EQ(celula(p, 33, 3 + 71, 2), QLatin1String("00"));
                EXPECT_EQ(celula(p, 30, 3 + 40, 8), QLatin1String("17:15"));
                EXPECT_EQ(celula(p, 31, 3 + 40, 8), QString());
            } else {
                EXPECT_EQ(celula(p, 31, 3 + 87, 2), QString());
            }
        }
    }
}

// Golden dumps of every arrangement, read by eye, with the column origin 3.
TEST(RodapesCertificado, GoldenBlocks)
{
    struct Caso {
        const char* golden;
        Rodape rodape;
        bool metodoC;
        // Varied only for the certificate block, which has a golden for 0 and for 1 under each
        // method.
        int imprimeDados;
    };
    const Caso casos[] = {
        { "rodape-guia-mirvelo-c.txt", ImprimeRodapeGuiaMirvelo, true, 0 },
        { "rodape-guia-mirvelo.txt", ImprimeRodapeGuiaMirvelo, false, 0 },
        { "rodape-guia-mendraxa-c.txt", ImprimeRodapeGuiaMendraxa, true, 0 },
        { "rodape-guia-mendraxa.txt", ImprimeRodapeGuiaMendraxa, false, 0 },
        { "rodape-certificado-mendraxa-c.txt", ImprimeRodapeCertificadoMendraxa, true, 0 },
        { "rodape-certificado-mendraxa-c-dados.txt", ImprimeRodapeCertificadoMendraxa, true, 1 },
        { "rodape-certificado-mendraxa.txt", ImprimeRodapeCertificadoMendraxa, false, 0 },
        { "rodape-certificado-mendraxa-dados.txt", ImprimeRodapeCertificadoMendraxa, false, 1 },
        { "rodape-guia-simples-c.txt", ImprimeRodapeGuiaSimples, true, 0 },
        { "rodape-guia-simples.txt", ImprimeRodapeGuiaSimples, false, 0 },
        { "rodape-guia-dravo-c.txt", ImprimeRodapeGuiaDravo, true, 0 },
        { "rodape-guia-dravo.txt", ImprimeRodapeGuiaDravo, false, 0 },
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.golden);
        Cena cena;
        preparaBloco(cena);
        cena.calculo = c.metodoC ? QStringLiteral("METODO_C") : QString();
        cena.imprimeDados = c.imprimeDados;
        // A default QDate is null; it is assigned after preparaBloco so that it replaces any issue
        // date set there.
        cena.form.emissao = QDate();
        imprimeBloco(cena, c.rodape);
        // Taken after printing; the dump covers the whole document, so the page returned by
        // imprimeBloco is not needed.
        const QString doc = cena.documento();
        // The macro has to expand to a string literal, as it is joined to "/" at compile time.
        // EXPECT lets the loop continue, so one run reports every arrangement that differs.
        EXPECT_TRUE(test::matchesDumpGolden(
            doc, QStringLiteral(NORVA_TEST_DATA "/") + QString::fromLatin1(c.golden)));
    }
}

} // namespace
