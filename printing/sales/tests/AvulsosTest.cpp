// The standalone invoice's certificate and guide: where products, the "*" row, the observation and
// the "X" lines land page by page, the breaks with and without "CONTINUA...", an observation that
// the products leave no room for, and golden dumps of both layouts.

#include "platform/db/Database.h"
#include "platform/db/scripted/Server.h"
#include "platform/ui/Clock.h"
#include "printing/sales/LayoutsCertificado.h"
#include "printing/sales/tests/CenaCertificado.h"
#include "printing/sales/tests/FormularioTeste.h"
#include "testing/Golden.h"

#include <gtest/gtest.h>

namespace {

using db::FieldType;
using db::scripted::Answer;
using db::scripted::Call;
using db::scripted::Row;
using teste::textoDe;

// Form double for both layouts: the edits return fixed texts, so between cases only the memo text
// and the product rows served by the scene change what is printed. It owns its queries, its
// printer and the recording that the dumps are read from.
class FormularioAvulsa : public ICertificadoInspecaoAvulsa {
public:
    FormularioAvulsa()
    {
        // The "FROM ..." part of each query's text is the key under which CenaAvulsa registers its
        // handlers, so a table name must change in both places.
        itens.SQL().Add("SELECT * FROM TEMP_AVULSA");
        empresa.SQL().Add("SELECT * FROM EMPRESA_AVULSA");
        // The form keeps its own share of the output it gives the printer, so that the dump can
        // still be read from it after the printer is closed.
        saida = std::make_shared<dotmatrix::RecordingOutput>();
        impressora.setOutput(saida);
        impressora.TamanhoQteLinhas = 44;
        impressora.TamanhoQteColunas = 136;
    }
    QString Edit2() const override { return QStringLiteral("CURTUME VALE VERDE LTDA"); }
    QString Edit3() const override { return QStringLiteral("PLACA: QRS4F21"); }
    QString Edit4() const override { return QStringLiteral("FRANCA - SP"); }
    QString Edit5() const override { return QStringLiteral("18:40"); }
    QString Edit6() const override { return QStringLiteral("778813"); }
    QString Edit7() const override { return QStringLiteral("2"); }
    db::Query& Q_Certificado_Avulsa() override { return itens; }
    dotmatrix::Printer& ImpressoraMatricial1() override { return impressora; }
    QString Edit9() const override { return QStringLiteral("A"); }
    QString Edit8() const override { return QStringLiteral("7003"); }
    db::Query& Q_Empresa() override { return empresa; }
    QString Edit10() const override { return QStringLiteral("10"); }
    QString Edit11() const override { return QStringLiteral("GRAUS"); }
    QString Edit12() const override { return QStringLiteral("CUIABA - MT"); }
    QString Edit13() const override { return QStringLiteral("FRIGORIFICO NORVA S.A."); }
    QString Edit14() const override { return QStringLiteral("SIF 1234"); }
    QString Edit15() const override { return QStringLiteral("NORVA TRANSPORTES"); }
    ICertificadoMemo& Memo1() override { return memo; }

    db::Query itens { QString::fromLatin1(kDataBase) };
    db::Query empresa { QString::fromLatin1(kDataBase) };
    dotmatrix::Printer impressora;
    std::shared_ptr<dotmatrix::RecordingOutput> saida;
    teste::MemoTeste memo;
};

// One print from a scripted database to recorded pages. Set the product count and the memo before
// imprime, which opens the queries and runs the layout; documento comes after it. Each print in
// these tests gets a fresh scene, so no pages or rows carry over.
class CenaAvulsa {
public:
    CenaAvulsa()
    {
        banco.Attach(conexao);
        // The handler captures the scene and reads the product count when the query runs, not when
        // it is registered, so a test can still set the count after construction. With 0 the
        // answer has its columns but no rows.
        server.addHandler(QStringLiteral("FROM TEMP_AVULSA"), [this](Call&) {
            std::vector<Row> linhas;
            // Row 3, for example, is "ITEM 03" with weight 3001.5 and volume 3. The leading "ITEM"
            // is what area recognises as a product line.
            for (int i = 1; i <= itens; ++i)
                linhas.push_back({ QStringLiteral("ITEM %1").arg(i, 2, 10, QLatin1Char('0')), 1000.5 * i,
                    double(i), "FARDO" });
            return Answer::result({ { "DESCRICAO", FieldType::String, 60 }, { "PESO", FieldType::Float },
                                      { "VOLUME", FieldType::Float }, { "NATUREZA", FieldType::String, 20 } },
                linhas);
        });
        // The city contains "VARZEA GRANDE", the text area searches for to set its "c" mark.
        server.addHandler(QStringLiteral("FROM EMPRESA_AVULSA"), [](Call&) {
            return Answer::result(
                { { "DESCRICAO_CIDADE", FieldType::String, 40 } }, { { "VARZEA GRANDE - MT" } });
        });
        ref = &form;
    }

    // The queries and the printer are opened here, before the layout runs. The pages are returned
    // by reference and belong to the scene's printer, so the scene must outlive their use.
    const std::vector<dotmatrix::Page>& imprime(LayoutCertificado layout)
    {
        form.empresa.Open();
        form.itens.Open();
        form.impressora.Abrir();
        ChamadaCertificado::executa(&ref, ClasseCertificado::InspecaoAvulsa, layout);
        return form.impressora.paginas();
    }
    QString documento()
    {
        // The print is closed before the dump is taken, so the recording holds the finished
        // document.
        form.impressora.Fechar();
        return form.saida->dump();
    }

    // Members are destroyed in reverse order, so the form and its queries go before the database,
    // the connection and the server they depend on.
    db::scripted::Server server;
    db::scripted::Connection conexao { server };
    db::Database banco { QString::fromLatin1(kDataBase) };
    // A fixed clock keeps any printed current date the same on each run, which the golden
    // comparison needs.
    ui::FixedClock relogio { QDateTime(QDate(2026, 12, 30), QTime(9, 0)) };
    FormularioAvulsa form;
    HostFormRef ref = nullptr;
    int itens = 3;
};

// What each line of the product area holds: I a product, * the closing row, X a line of "X",
// . nothing, O any other text (the observation); then "+" when the page carries "CONTINUA..." and "c" when
// its block prints the company's city.
QString area(const dotmatrix::Page& p, int primeira, int n, int coluna, int linhaCidade)
{
    QString s;
    bool continua = false;
    for (int l = primeira; l < primeira + n; ++l) {
        // Columns count from 1 and string positions from 0: column 5 drops four characters. A line
        // that ends before the column gives an empty text and so a ".".
        const QString t = p.text(l).mid(coluna - 1);
        continua = continua || t.contains(QLatin1String("CONTINUA..."));
        // The fill test wants exactly 126 "X". The last line of an observation, padded with fewer,
        // counts as "O". "CONTINUA..." to the right of a product leaves the line an "I", as only
        // the start is compared.
        s += t.startsWith(QLatin1String("ITEM")) ? u'I'
            : t.startsWith(u'*')                 ? u'*'
            : t == QString(126, u'X')            ? u'X'
            : t.isEmpty()                        ? u'.'
                                                 : u'O';
    }
    if (continua)
        s += u'+';
    // A city line of 0 turns the search off, as for the certificate.
    if (linhaCidade > 0 && p.text(linhaCidade).contains(QLatin1String("VARZEA GRANDE")))
        s += u'c';
    return s;
}

TEST(Avulsos, ProductsTheObservationAndTheFillLinesLandPageByPage)
{
    struct Caso {
        const char* nome;
        LayoutCertificado layout;
        int itens;
        int memo; // characters
        // One string per expected page, in the letters and marks of area.
        std::vector<QString> paginas;
    };
    const LayoutCertificado certificado = ImprimeCertificadoSanitarioAvulsoOstravel;
    const LayoutCertificado guia = ImprimeGuiaTransitoAvulsoOstravel;
    const auto r = [](int n, char16_t c) { return QString(n, QChar(c)); };
    // Before the marks a certificate string has 12 letters and a guide string 15, one per line of
    // the area. So 13 certificate products give 12 "I", then "I*" and ten "X" on the second page.
    // The guide's fill lines stop one line short of the area's end, hence the "." after them.
    const Caso casos[] = {
        { "certificate: 5 products, no memo", certificado, 5, 0, { r(5, 'I') + u'*' + r(6, 'X') } },
        { "certificate: 11 products fill the area with the closing row", certificado, 11, 0,
            { r(11, 'I') + u'*' } },
        { "certificate: 12 products continue on a page of fill lines", certificado, 12, 0,
            { r(12, 'I') + u'+', r(12, 'X') } },
        { "certificate: 13 products break without a mark", certificado, 13, 0,
            { r(12, 'I'), QStringLiteral("I*") + r(10, 'X') } },
        { "certificate: no products, two observation lines", certificado, 0, 200,
            { QStringLiteral("OO") + r(10, 'X') } },
        // The products leave no line for the memo: it goes on to the next page.
        { "certificate: 11 products and a memo", certificado, 11, 100,
            { r(11, 'I') + u'*' + u'+', QStringLiteral("O") + r(11, 'X') } },
        { "guide: 3 products and a memo", guia, 3, 100,
            { QStringLiteral("III*O") + r(9, 'X') + u'.' + u'c' } },
        { "guide: no products, no memo", guia, 0, 0, { r(14, 'X') + u'.' + u'c' } },
        { "guide: 14 products, no memo", guia, 14, 0, { r(14, 'I') + u'*' + u'c' } },
        { "guide: 15 products, no memo", guia, 15, 0, { r(15, 'I') + u'c' } },
        { "guide: 15 products and a memo, the first block without the city", guia, 15, 100,
            { r(15, 'I'), QStringLiteral("O") + r(13, 'X') + u'.' + u'c' } },
        { "guide: 13 products and a memo", guia, 13, 100,
            { r(13, 'I') + u'*' + u'.' + u'c', QStringLiteral("O") + r(13, 'X') + u'.' + u'c' } },
        // "OBS:" and the text make 15 lines; ten follow the products, the page breaks at line 26.
        { "guide: a memo longer than the free lines", guia, 3, 126 * 15 - 4,
            { QStringLiteral("III*") + r(10, 'O') + u'.' + u'c', r(5, 'O') + r(9, 'X') + u'.' + u'c' } },
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        CenaAvulsa cena;
        cena.itens = c.itens;
        cena.form.memo.texto = c.memo > 0 ? textoDe(c.memo) : QString();
        const std::vector<dotmatrix::Page>& paginas = cena.imprime(c.layout);
        const bool ehGuia = c.layout == guia;
        // The page count must match before the expected strings are indexed. A failure here ends
        // the whole test, so the cases after it do not run.
        ASSERT_EQ(paginas.size(), c.paginas.size());
        for (std::size_t i = 0; i < paginas.size(); ++i)
            EXPECT_EQ(area(paginas[i], ehGuia ? 12 : 11, ehGuia ? 15 : 12, ehGuia ? 5 : 9, ehGuia ? 39 : 0),
                c.paginas[i])
                << "página " << i + 1;
    }
}

// The observation is the memo trimmed, cut every 126 characters; a line break prints as a blank
// and each line is trimmed. The guide puts "OBS:" in front of it.
TEST(Avulsos, TheObservationIsCutEvery126CharactersOfTheTrimmedMemo)
{
    CenaAvulsa cena;
    cena.itens = 0;
    // Trimming leaves 60 "a", the two characters of the line break and 100 "b". The first cut
    // takes 60 + 2 + 64 = 126 characters and leaves 36 "b", which 90 "X" fill up to 126.
    cena.form.memo.texto = QStringLiteral("  ") + QString(60, u'a') + QStringLiteral("\r\n")
        + QString(100, u'b') + QStringLiteral("  \n");
    const std::vector<dotmatrix::Page>& c = cena.imprime(ImprimeCertificadoSanitarioAvulsoOstravel);
    EXPECT_EQ(c[0].text(11).mid(8), QString(60, u'a') + QStringLiteral("  ") + QString(64, u'b'));
    EXPECT_EQ(c[0].text(12).mid(8), QString(36, u'b') + QString(90, u'X'));
    // The line after the observation's last one is a full fill line, so the padding does not
    // shorten the fill below it.
    EXPECT_EQ(c[0].text(13).mid(8), QString(126, u'X'));

    CenaAvulsa guia;
    guia.itens = 0;
    // With the four characters of "OBS:" the text is 134 long: 122 "a" fit on the first line, and
    // the other 8 are followed by 118 "X".
    guia.form.memo.texto = QString(130, u'a');
    const std::vector<dotmatrix::Page>& g = guia.imprime(ImprimeGuiaTransitoAvulsoOstravel);
    EXPECT_EQ(g[0].text(12).mid(4), QStringLiteral("OBS:") + QString(122, u'a'));
    EXPECT_EQ(g[0].text(13).mid(4), QString(8, u'a') + QString(118, u'X'));
}

// Golden dumps of both layouts, read by eye: one page with its data block, and a print over two
// pages with the page totals of each.
TEST(Avulsos, GoldenPages)
{
    struct Caso {
        const char* golden;
        LayoutCertificado layout;
        int itens;
        int memo;
    };
    // The two "quebra" rows have as many products as the area has lines, 12 and 15, so the memo
    // has to go to a second page.
    const Caso casos[] = {
        { "certificado-avulso-ostravel.txt", ImprimeCertificadoSanitarioAvulsoOstravel, 3, 150 },
        { "certificado-avulso-ostravel-quebra.txt", ImprimeCertificadoSanitarioAvulsoOstravel, 12, 60 },
        { "guia-avulsa-ostravel.txt", ImprimeGuiaTransitoAvulsoOstravel, 3, 150 },
        { "guia-avulsa-ostravel-quebra.txt", ImprimeGuiaTransitoAvulsoOstravel, 15, 60 },
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.golden);
        CenaAvulsa cena;
        cena.itens = c.itens;
        cena.form.memo.texto = textoDe(c.memo);
        cena.imprime(c.layout);
        // A mismatch is reported without ending the loop, so the other dumps are still compared.
        // NORVA_TEST_DATA must be a string literal, as it is joined with "/" at compile time.
        EXPECT_TRUE(test::matchesDumpGolden(
            cena.documento(), QStringLiteral(NORVA_TEST_DATA "/") + QString::fromLatin1(c.golden)));
    }
}

} // namespace
