/*
 * Checks how a column's value becomes text under its mask, and then how a dataset and a list of
 * columns become the bytes of a file in a given layout format. The table-driven tests pair a
 * Coluna and a Valor with the rule to run, and aplica turns them into a call on RegraColuna. The
 * fixture further down holds two rows in memory and a column list over them, which conteudoArquivo
 * writes and a test compares with stored files. What cannot be written is expected as an
 * exception: ErroFormato from a single rule, ErroCampo with the column's position from a whole
 * file.
 */
#include "edoc/server/ExpedicaoFormato.h"

#include <optional>

#include <QDate>
#include <QDateTime>
#include <QFile>

#include "platform/db/Field.h"
#include "platform/db/MemoryDataset.h"

#include <gtest/gtest.h>

namespace {

using expedicao::Coluna;
using expedicao::Formato;
using expedicao::RegraColuna;
using expedicao::Valor;
using text::Decimal;

// The number is read from a literal with a decimal point and the text is derived from it, so both
// forms agree. The parse result is dereferenced unchecked, so the literal has to be a valid
// number.
Valor numero(const char* texto)
{
    Valor v;
    v.nulo = false;
    v.numero = *Decimal::fromPlainText(QString::fromLatin1(texto));
    v.texto = v.numero.toString();
    return v;
}

// Leaves numero at its default, so a numeric mask on such a value has to work from the text: "42"
// under 000000 must come out as "000042".
Valor texto(const QString& t)
{
    Valor v;
    v.nulo = false;
    v.texto = t;
    return v;
}

// The helpers above clear the nulo flag themselves; the null cases rely on a default-built Valor
// having it set.
const Valor nulo {};

// How a column is written: by the numeric rule, the fixed-text rules or a format's delimited rules.
enum class Regra { Numerica, TextoFixo, DelimitadaP, DelimitadaI, DelimitadaT };

struct Caso {
    const char* descricao;
    Coluna coluna;
    Valor valor;
    Regra regra;
    QString esperado;
};

// The column rule is built inside the call, so EXPECT_THROW around aplica accepts a mask refused
// on construction as well as one refused while writing.
QString aplica(const Caso& c)
{
    const RegraColuna r(c.coluna);
    switch (c.regra) {
    case Regra::Numerica:
        return r.valorNumerico(c.valor);
    case Regra::TextoFixo:
        return r.valorTextoFixo(c.valor);
    case Regra::DelimitadaP:
        return r.valorDelimitado(Formato::P, c.valor);
    case Regra::DelimitadaI:
        return r.valorDelimitado(Formato::I, c.valor);
    case Regra::DelimitadaT:
        return r.valorDelimitado(Formato::T, c.valor);
    }
    return {};
}

Coluna num(const char* mascara)
{
    return { QStringLiteral("Quantidade"), {}, QString::fromLatin1(mascara), true };
}

// The name matters here as well as the mask: under "Texto Fixo 1" the mask itself is written,
// under "Descricao" the value is. Names carry accents, hence UTF-8.
Coluna txt(const char* nome, const QString& mascara)
{
    return { QString::fromUtf8(nome), {}, mascara, false };
}

TEST(ExpedicaoFormato, ValueRulesByMaskAndColumnKind)
{
    // Zeros pad and nines do not: 12.5 under 0000,00 gives four whole digits and two decimals,
    // "0012,50", while 5 under 999999 stays "5". A number wider than its mask becomes as many '#'
    // as the mask has digits, so 123 under 99 is "##". 2.25 under 0.0 tells the rounding apart,
    // since rounding halves to even would give 2.2. On a text column the nines do fill: "42" gets
    // four blanks to reach six characters.
    const Caso casos[] = {
        { "zeros mask on an integer", num("000000"), numero("5"), Regra::Numerica, "000005" },
        { "nines mask on an integer", num("999999"), numero("5"), Regra::Numerica, "5" },
        { "decimal mask with a comma", num("0000,00"), numero("12.5"), Regra::Numerica, "0012,50" },
        { "decimal mask with a point", num("0000.00"), numero("12.5"), Regra::Numerica, "0012.50" },
        { "fill-mode prefix ignored", num("FM0000.00"), numero("12.5"), Regra::Numerica, "0012.50" },
        { "nine decimals drop their zeros, the point stays", num("9999.99"), numero("12"), Regra::Numerica,
            "12." },
        { "halves away from zero", num("0.0"), numero("2.25"), Regra::Numerica, "2.3" },
        { "too long for the mask", num("99"), numero("123"), Regra::Numerica, "##" },
        { "null under nines: a blank", num("999999"), nulo, Regra::Numerica, " " },
        { "null under zeros: zero", num("000000"), nulo, Regra::Numerica, "000000" },
        { "X mask cuts a long text", txt("Descricao", "XXXXX"), texto("ABCDEFGH"), Regra::TextoFixo,
            "ABCDE" },
        { "X mask pads a short text", txt("Descricao", "XXXXX"), texto("AB"), Regra::TextoFixo, "AB   " },
        { "X mask on a null: blanks", txt("Descricao", "XXX"), nulo, Regra::TextoFixo, "   " },
        { "Data by DDMMYYYY", txt("Data Emissão", "DDMMYYYY"), texto("20/05/2024"), Regra::TextoFixo,
            "20052024" },
        { "HORA by its mask", txt("HORA Saída", "HH24:MI"), texto("20/05/2024 08:05:09"), Regra::TextoFixo,
            "08:05" },
        { "HORA of a 12-hour clock", txt("HORA Saída", "HH.MI.SS"), texto("20/05/2024 14:05:09"),
            Regra::TextoFixo, "02.05.09" },
        { "number mask on a text column", txt("Código", "000000"), texto("42"), Regra::TextoFixo, "000042" },
        { "nines mask on a text column: edit mask fills with blanks", txt("Código", "999999"), texto("42"),
            Regra::TextoFixo, "42    " },
        { "fixed text is the mask itself", txt("Texto Fixo 1", "ABC;9"), texto("x"), Regra::TextoFixo,
            "ABC;9" },
        { "fixed text in P: its ';' blanked", txt("Texto Fixo 1", "A;B|C"), nulo, Regra::DelimitadaP,
            "A B|C" },
        { "fixed text in I: its '|' blanked", txt("Texto Fixo 1", "A;B|C"), nulo, Regra::DelimitadaI,
            "A;B C" },
        { "fixed text in T unchanged", txt("Texto Fixo 1", "A;B|C"), nulo, Regra::DelimitadaT, "A;B|C" },
        { "Zeros in P", txt("Zeros", "0000"), nulo, Regra::DelimitadaP, "0000" },
        { "text in P: ',' made '.'", txt("Peso", "XXXX"), texto("1,5"), Regra::DelimitadaP, "1.5" },
        { "date in T by the mask", txt("Descricao", "YYYYMMDD"), texto("20/05/2024"), Regra::DelimitadaT,
            "20240520" },
    };
    for (const Caso& c : casos)
        EXPECT_EQ(aplica(c), c.esperado) << c.descricao;
}

TEST(ExpedicaoFormato, MasksAndValuesTheRulesCannotWrite)
{
    // These must throw instead of writing a substitute, unlike the number that is merely too wide.
    // In "9.999,99" the point and the comma both count as decimal marks, so the point is no
    // thousands separator. The expected text is left empty because the throw test does not read
    // it.
    const Caso casos[] = {
        { "letters in a number mask", num("99X9"), numero("5"), Regra::Numerica, {} },
        { "two decimal points", num("9.999,99"), numero("5"), Regra::Numerica, {} },
        { "a text that is no number", txt("Código", "000000"), texto("abc"), Regra::TextoFixo, {} },
        { "an hour that is no date", txt("HORA", "HH24MI"), texto("25:00"), Regra::TextoFixo, {} },
        { "an unknown date mask", txt("HORA", "HH24QQ"), texto("20/05/2024 08:00:00"), Regra::TextoFixo, {} },
    };
    for (const Caso& c : casos)
        EXPECT_THROW(aplica(c), expedicao::ErroFormato) << c.descricao;
}

TEST(ExpedicaoFormato, LayoutCodesAreComparedExactly)
{
    EXPECT_EQ(expedicao::formatoPorCodigo(QStringLiteral("P")), Formato::P);
    EXPECT_EQ(expedicao::formatoPorCodigo(QStringLiteral("J")), Formato::J);
    for (const char* outro : { "p", "X", "", " P", "PP" })
        EXPECT_EQ(expedicao::formatoPorCodigo(QString::fromLatin1(outro)), Formato::Nenhum) << outro;
    EXPECT_EQ(expedicao::extensaoArquivo(Formato::E), QStringLiteral(".csv"));
    EXPECT_EQ(expedicao::extensaoArquivo(Formato::J), QStringLiteral(".json"));
    EXPECT_EQ(expedicao::extensaoArquivo(Formato::I), QStringLiteral(".txt"));
}

// A small layout over two rows: a code, a description (with a letter outside ASCII), a quantity
// (null on the second row), a date, a fixed text holding every delimiter and a time.
class ArquivoExpedicao : public ::testing::Test {
protected:
    db::MemoryDataset dados;
    // The order here is the order in the file, and error positions count it from 1. The mask of
    // "Texto Fixo 1" is its content, so the FIXO field can stay unset in both rows.
    std::vector<Coluna> colunas {
        { QStringLiteral("Código"), QStringLiteral("CODIGO"), QStringLiteral("000000"), true },
        { QStringLiteral("Descrição"), QStringLiteral("DESCRICAO"), QStringLiteral("XXXXXXXXXX"), false },
        { QStringLiteral("Quantidade"), QStringLiteral("QUANTIDADE"), QStringLiteral("9999,99"), true },
        { QStringLiteral("Data Emissão"), QStringLiteral("DATA_EMISSAO"), QStringLiteral("DDMMYYYY"), false },
        { QStringLiteral("Texto Fixo 1"), QStringLiteral("FIXO"), QStringLiteral("A;B|C,D"), false },
        { QStringLiteral("HORA Saída"), QStringLiteral("SAIDA"), QStringLiteral("HH24MI"), false },
    };

    // Fields are declared first, CreateDataSet builds the dataset from them, and the rows come
    // last. "Picanha Especial" has 16 characters against a mask of ten X, and "Acém" has four, so
    // the rows offer both a text to cut and one to pad.
    ArquivoExpedicao()
    {
        dados.AddField(QStringLiteral("ID_NOTA_FISCAL"), db::FieldType::Float);
        dados.AddField(QStringLiteral("CODIGO"), db::FieldType::Float);
        dados.AddField(QStringLiteral("DESCRICAO"), db::FieldType::String, 40);
        dados.AddField(QStringLiteral("QUANTIDADE"), db::FieldType::Float);
        dados.AddField(QStringLiteral("DATA_EMISSAO"), db::FieldType::Date);
        dados.AddField(QStringLiteral("FIXO"), db::FieldType::String, 10);
        dados.AddField(QStringLiteral("SAIDA"), db::FieldType::DateTime);
        dados.CreateDataSet();
        linha(5, QStringLiteral("Picanha Especial"), 12.5, QDate(2024, 5, 20), QTime(8, 5));
        linha(17, QStringLiteral("Acém"), std::nullopt, QDate(2024, 5, 21), QTime(14, 30));
    }

    void linha(int codigo, const QString& descricao, std::optional<double> quantidade, QDate data, QTime hora)
    {
        dados.Append();
        dados.FieldByName(QStringLiteral("ID_NOTA_FISCAL"))->SetAsFloat(6101);
        dados.FieldByName(QStringLiteral("CODIGO"))->SetAsFloat(codigo);
        dados.FieldByName(QStringLiteral("DESCRICAO"))->SetAsString(descricao);
        // Skipping the assignment between Append and Post leaves the field null, which is not the
        // same as a quantity of zero.
        if (quantidade)
            dados.FieldByName(QStringLiteral("QUANTIDADE"))->SetAsFloat(*quantidade);
        dados.FieldByName(QStringLiteral("DATA_EMISSAO"))->SetValue(data);
        dados.FieldByName(QStringLiteral("SAIDA"))->SetValue(QDateTime(data, hora));
        dados.Post();
    }

    // Reads without text translation, so line ends and the encoding of accented letters take part
    // in the comparison. A file that does not open is reported here and then compared as empty;
    // ASSERT_TRUE is not possible in a function that returns a value.
    static QByteArray golden(const char* nome)
    {
        QFile f(QStringLiteral(NORVA_TEST_DATA "/expedicao/") + QString::fromLatin1(nome));
        EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << nome;
        return f.readAll();
    }
};

TEST_F(ArquivoExpedicao, EachFormatWritesItsGoldenFile)
{
    const std::pair<Formato, const char*> formatos[] = { { Formato::T, "layout-T.txt" },
        { Formato::P, "layout-P.txt" }, { Formato::F, "layout-F.txt" }, { Formato::J, "layout-J.json" },
        { Formato::E, "layout-E.csv" }, { Formato::I, "layout-I.txt" } };
    for (const auto& [formato, arquivo] : formatos)
        EXPECT_EQ(expedicao::conteudoArquivo(formato, dados, colunas), golden(arquivo)) << arquivo;
    // An unknown format yields no content and does not throw.
    EXPECT_TRUE(expedicao::conteudoArquivo(Formato::Nenhum, dados, colunas).isEmpty());
}

TEST_F(ArquivoExpedicao, AFieldThatCannotBeWrittenNamesItsPositionAndName)
{
    // Spoils the third column, index 2, so the reported position must be 3. The fixture is built
    // anew for each test, so the change does not spread.
    colunas[2].mascara = QStringLiteral("99X9");
    try {
        expedicao::conteudoArquivo(Formato::P, dados, colunas);
        FAIL() << "no error";
    } catch (const expedicao::ErroCampo& e) {
        EXPECT_EQ(e.posicao, 3);
        EXPECT_EQ(e.nome, QStringLiteral("Quantidade"));
        EXPECT_TRUE(e.mensagem.startsWith(QLatin1String("ORA-01481"))) << e.mensagem.toStdString();
    }
}

} // namespace
