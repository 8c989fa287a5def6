/*
 * Runs the layout text writer against a scripted database and an in-memory dataset, then compares
 * the bytes of the file it leaves on disk. One list, colunas, feeds both sides: consulta() turns
 * it into the rows to export, and the PRG #4091 handler answers the masks from it. A test
 * therefore fills colunas first, then lets the writer run into the temporary folder and reads the
 * file back. The tests cover single pieces, whole files against stored ones, the starting row,
 * refused format letters, a failure in mid-file and the padding helper on its own.
 */
#include "edoc/native/ExpedicaoNativo.h"

#include <optional>

#include <QDate>
#include <QDateTime>
#include <QFile>
#include <QTemporaryDir>

#include "frame/U_NORVA.h"
#include "platform/db/Database.h"
#include "platform/db/Field.h"
#include "platform/db/MemoryDataset.h"
#include "platform/db/scripted/Server.h"
#include "platform/sys/Files.h"
#include "platform/sys/TextFile.h"

#include <gtest/gtest.h>

namespace {

using db::FieldType;
using db::scripted::Answer;

// One column of the query: its name (the field's description), its kind, the layout field's mask
// and its value on each row (an invalid QVariant: null).
struct ColunaTeste {
    QString nome;
    FieldType tipo;
    QString mascara;
    std::vector<QVariant> valores;
};

// The writer over the scripted database, which answers each column's mask by its position.
class ExpedicaoNativo : public ::testing::Test {
protected:
    // Declaration order matters here: the connection is built from the server, and members are
    // destroyed in reverse, so the server outlives it. In the same way avisos exists before
    // escritor, whose callback appends to it.
    db::scripted::Server server;
    db::scripted::Connection connection { server };
    db::Database database { QString::fromLatin1(kDataBase) };
    QTemporaryDir pasta;
    std::vector<ColunaTeste> colunas;
    QStringList avisos;
    TExpedicaoNativo escritor { [this](const QString& t) { avisos << t; } };

    ExpedicaoNativo()
    {
        database.Attach(connection);
        // The handler captures the fixture and reads colunas when a query arrives, not when it is
        // registered, so a test or a derived constructor can replace the columns afterwards.
        server.addHandler("PRG #4091\\*", [this](db::scripted::Call& c) {
            EXPECT_EQ(c.value(QStringLiteral("ID_LAYOUT")).toInt(), 12);
            const int p = c.value(QStringLiteral("VALOR")).toInt();
            std::vector<std::vector<QVariant>> r;
            // VALOR counts columns from 1: a 2 is answered from colunas[1], as CAMPO_2 with ORDEM
            // 2. A position outside the list gets a result with no rows instead of an index past
            // the end.
            if (p >= 1 && p <= int(colunas.size()))
                r.push_back({ QStringLiteral("CAMPO_%1").arg(p), colunas[std::size_t(p - 1)].mascara, p,
                    colunas[std::size_t(p - 1)].nome, 0 });
            // The values pushed above must keep the order of these column headings, since they are
            // matched by position.
            return Answer::result({ { "CAMPO", FieldType::String }, { "FORMATO", FieldType::String },
                                      { "ORDEM", FieldType::Float }, { "DESCRICAO", FieldType::String },
                                      { "PERMITE_EDICAO", FieldType::Float } },
                r);
        });
    }

    // The query's rows as the dataset the writer reads, on its first row.
    std::unique_ptr<db::MemoryDataset> consulta() const
    {
        auto d = std::make_unique<db::MemoryDataset>();
        for (const ColunaTeste& c : colunas)
            d->AddField(c.nome, c.tipo, c.tipo == FieldType::String ? 40 : 0);
        d->CreateDataSet();
        // The first column decides the number of rows, and the loop indexes the others without a
        // check, so each column needs at least as many values as the first.
        const std::size_t linhas = colunas.empty() ? 0 : colunas[0].valores.size();
        for (std::size_t l = 0; l < linhas; ++l) {
            d->Append();
            // An invalid QVariant is skipped, which leaves the field of the appended row unset;
            // this is how a null reaches the writer.
            for (int i = 0; i < int(colunas.size()); ++i)
                if (colunas[std::size_t(i)].valores[l].isValid())
                    d->Fields(i)->SetValue(colunas[std::size_t(i)].valores[l]);
            d->Post();
        }
        // The writer starts at the dataset's current row, so without this rewind rows appended
        // earlier could be missing from the file.
        d->First();
        return d;
    }

    QString arquivo() const { return pasta.path() + QStringLiteral("/EXPEDICAO_NF501.txt"); }

    // Every call within a test writes to the same path, so the bytes returned match one case only
    // if the writer replaces the previous file. The check is an EXPECT because ASSERT macros need
    // a function returning void; after a failed write the read still happens.
    QByteArray escreve(const QString& formato)
    {
        auto d = consulta();
        EXPECT_TRUE(escritor.geraArquivoLayoutTexto(*d, formato, 12, arquivo())) << formato.toStdString();
        return sys::readFileBytes(arquivo());
    }
};

TEST_F(ExpedicaoNativo, PiecesByFormatAndColumnClass)
{
    const QVariant nulo;
    // linha holds the expected row without its line end, which the loop adds.
    struct Caso {
        const char* descricao;
        const char* formato;
        std::vector<ColunaTeste> colunas;
        QByteArray linha;
    };
    const Caso casos[] = {
        { "text padded to ten X", "F",
            { { QStringLiteral("Descrição"), FieldType::String, QStringLiteral("XXXXXXXXXX"),
                { QStringLiteral("ABC") } } },
            "ABC       " },
        { "twelve characters cut to ten", "F",
            { { QStringLiteral("Descrição"), FieldType::String, QStringLiteral("XXXXXXXXXX"),
                { QStringLiteral("ABCDEFGHIJKL") } } },
            "ABCDEFGHIJ" },
        { "number in ten zeros", "F",
            { { QStringLiteral("Código"), FieldType::Float, QStringLiteral("0000000000"), { 123.0 } } },
            "0000000123" },
        { "null under six nines is a blank in F", "F",
            { { QStringLiteral("Peso"), FieldType::Float, QStringLiteral("999999"), { nulo } },
                { QStringLiteral("Lote"), FieldType::String, QStringLiteral("XX"),
                    { QStringLiteral("L1") } } },
            " L1" },
        { "null under six nines is an empty field in P", "P",
            { { QStringLiteral("Lote"), FieldType::String, QStringLiteral("XX"), { QStringLiteral("L1") } },
                { QStringLiteral("Peso"), FieldType::Float, QStringLiteral("999999"), { nulo } } },
            "L1;" },
        { "decimal comma, separator in fixed text, trailing empty field", "P",
            { { QStringLiteral("Quantidade"), FieldType::Float, QStringLiteral("990,00"), { 1.5 } },
                { QStringLiteral("Texto Fixo Marca"), FieldType::String, QStringLiteral("H;1"), { nulo } },
                { QStringLiteral("Observação"), FieldType::String, QStringLiteral("XXXX"),
                    { QStringLiteral("") } } },
            "1,50;H 1;" },
        { "commas of a later T column made points", "T",
            { { QStringLiteral("Lote"), FieldType::String, QStringLiteral("XX"), { QStringLiteral("L1") } },
                { QStringLiteral("Observação"), FieldType::String, QStringLiteral("XXXX"),
                    { QStringLiteral("a,b") } } },
            "L1,a.b" },
        { "separator in fixed text of I", "I",
            { { QStringLiteral("Lote"), FieldType::String, QStringLiteral("XX"), { QStringLiteral("L1") } },
                { QStringLiteral("Texto Fixo"), FieldType::String, QStringLiteral("A|B"), { nulo } } },
            "L1|A B" },
        { "zeros after the first column of P", "P",
            { { QStringLiteral("Lote"), FieldType::String, QStringLiteral("XX"), { QStringLiteral("L1") } },
                { QStringLiteral("Zeros"), FieldType::String, QStringLiteral("000"), { nulo } } },
            "L1;000" },
        { "zeros as the first column of P, by its mask", "P",
            { { QStringLiteral("Zeros"), FieldType::String, QStringLiteral("000"),
                { QStringLiteral("7") } } },
            "007" },
        { "a time named in any case", "P",
            { { QStringLiteral("Lote"), FieldType::String, QStringLiteral("XX"), { QStringLiteral("L1") } },
                { QStringLiteral("Hora Saída"), FieldType::DateTime, QStringLiteral("HH24MI"),
                    { QDateTime(QDate(2024, 5, 20), QTime(8, 5)) } } },
            "L1;0805" },
    };
    for (const Caso& c : casos) {
        // Must come before escreve(), because both the dataset and the mask answers are taken from
        // colunas.
        colunas = c.colunas;
        EXPECT_EQ(escreve(QString::fromLatin1(c.formato)), c.linha + "\r\n") << c.descricao;
    }
    // A date column by "yyyymmdd" in every text format.
    colunas = { { QStringLiteral("Data Emissão"), FieldType::Date, QStringLiteral("yyyymmdd"),
        { QDate(2024, 5, 20) } } };
    // With a single column no separator is written, so the four formats must give the same eight
    // digits.
    for (const char* formato : { "F", "P", "T", "I" })
        EXPECT_EQ(escreve(QString::fromLatin1(formato)), QByteArray("20240520\r\n")) << formato;
}

// A small layout over two rows: a code, a description with a letter outside ASCII, a quantity (null
// on the second row), a date, a fixed text holding every separator, a time and a filler.
class ArquivoNativo : public ExpedicaoNativo {
protected:
    ArquivoNativo()
    {
        const QVariant nulo;
        // Both descriptions are longer than their ten-character mask, and the comma of the second
        // falls within the first ten, so it is still there after the cut. Every column carries two
        // values, as consulta() needs.
        colunas = {
            { QStringLiteral("Código"), FieldType::Float, QStringLiteral("000000"), { 5.0, 17.0 } },
            { QStringLiteral("Descrição"), FieldType::String, QStringLiteral("XXXXXXXXXX"),
                { QStringLiteral("Picanha Especial"), QStringLiteral("Acém, dianteiro") } },
            { QStringLiteral("Quantidade"), FieldType::Float, QStringLiteral("9999,99"), { 12.5, nulo } },
            { QStringLiteral("Data Emissão"), FieldType::Date, QStringLiteral("DDMMYYYY"),
                { QDate(2024, 5, 20), QDate(2024, 5, 21) } },
            { QStringLiteral("Texto Fixo 1"), FieldType::String, QStringLiteral("A;B|C,D"), { nulo, nulo } },
            { QStringLiteral("Hora Saída"), FieldType::DateTime, QStringLiteral("HH24:MI"),
                { QDateTime(QDate(2024, 5, 20), QTime(8, 5)),
                    QDateTime(QDate(2024, 5, 21), QTime(14, 30)) } },
            { QStringLiteral("Zeros Reserva"), FieldType::String, QStringLiteral("0000"), { nulo, nulo } },
        };
    }

    // A stored file that cannot be opened fails the test and yields an empty array, so the
    // comparison fails as well.
    static QByteArray golden(const char* nome)
    {
        QFile f(QStringLiteral(NORVA_TEST_DATA "/expedicao-nativo/") + QString::fromLatin1(nome));
        EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << nome;
        return f.readAll();
    }
};

TEST_F(ArquivoNativo, EachTextFormatWritesItsGoldenFileLookingEachMaskUpOnce)
{
    for (const char* formato : { "F", "P", "T", "I" }) {
        // Clearing the log makes the count below belong to one format: seven columns over two rows
        // must give 7 mask queries, not 14.
        server.clearLog();
        const QByteArray nome = QByteArray("layout-") + formato + ".txt";
        EXPECT_EQ(escreve(QString::fromLatin1(formato)), golden(nome.constData())) << formato;
        EXPECT_EQ(server.statements("PRG #4091").size(), colunas.size()) << formato;
    }
    EXPECT_TRUE(avisos.isEmpty());
}

TEST_F(ArquivoNativo, RowsAreReadFromTheCurrentOne)
{
    auto d = consulta();
    // Moves to the second row before writing: a writer that rewound would give two lines, the
    // first starting with 000005 instead of 000017.
    d->Next();
    ASSERT_TRUE(escritor.geraArquivoLayoutTexto(*d, QStringLiteral("P"), 12, arquivo()));
    const QByteArray texto = sys::readFileBytes(arquivo());
    EXPECT_EQ(texto.count("\r\n"), 1);
    EXPECT_TRUE(texto.startsWith("000017;")) << texto.toStdString();
}

TEST_F(ArquivoNativo, AnUnknownLetterIsRefusedWithNoFile)
{
    // The lower-case "p" shows that the letter is matched by case, and the empty text is refused
    // like an unknown letter.
    for (const char* formato : { "X", "J", "E", "", "p" }) {
        // Each refusal must give exactly one message, so those of the previous letter are dropped
        // first.
        avisos.clear();
        auto d = consulta();
        EXPECT_FALSE(escritor.geraArquivoLayoutTexto(*d, QString::fromLatin1(formato), 12, arquivo()))
            << formato;
        EXPECT_FALSE(QFile::exists(arquivo())) << formato;
        ASSERT_EQ(avisos.size(), 1) << formato;
        EXPECT_TRUE(avisos[0].contains(QStringLiteral("Layout 12"))) << avisos[0].toStdString();
    }
    // No mask was asked for in any of the runs, so the refusal comes before the columns are looked
    // up.
    EXPECT_TRUE(server.statements("PRG #4091").empty());
}

TEST_F(ArquivoNativo, AFailingColumnIsNamedAndTheRowsBeforeItStayWritten)
{
    // The second row's time is no date: the first row stays in the file.
    colunas[5].tipo = FieldType::String;
    colunas[5].valores = { QStringLiteral("20/05/2024 08:05:00"), QStringLiteral("às oito") };
    auto d = consulta();
    EXPECT_THROW(
        escritor.geraArquivoLayoutTexto(*d, QStringLiteral("P"), 12, arquivo()), expedicao::ErroCampo);
    // The position in the name counts from 1, so colunas[5] is reported as 6.
    EXPECT_EQ(escritor.campoAtual(), QStringLiteral("6 - Hora Saída"));
    // Only the first row got its line end; the failing row never reached its own.
    EXPECT_EQ(sys::readFileBytes(arquivo()).count("\r\n"), 1);
}

// The mask counts only by its length here: five characters widen "AB" with three blanks, three cut
// "ABCDE" to "ABC". A null value gives blanks for the whole width, and a number is turned into
// text before it is padded on the right.
TEST(ExpedicaoNativoRpad, ValuePaddedOrCutToTheMask)
{
    EXPECT_EQ(TExpedicaoNativo::completaTextoRPAD(QStringLiteral("XXXXX"), QStringLiteral("AB")),
        QStringLiteral("AB   "));
    EXPECT_EQ(TExpedicaoNativo::completaTextoRPAD(QStringLiteral("XXX"), QStringLiteral("ABCDE")),
        QStringLiteral("ABC"));
    EXPECT_EQ(TExpedicaoNativo::completaTextoRPAD(QStringLiteral("XXX"), QVariant()), QStringLiteral("   "));
    EXPECT_EQ(TExpedicaoNativo::completaTextoRPAD(QStringLiteral("XXXX"), 12), QStringLiteral("12  "));
}

} // namespace
