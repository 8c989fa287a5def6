// The NF-e import text: the records of a note with their variants by tax code, the carrier and
// kind rules, the file frame and its single-byte bytes.

#include "printing/purchase/TextoNFe.h"

#include <memory>
#include <utility>
#include <vector>

#include "platform/db/Field.h"
#include "platform/db/MemoryDataset.h"
#include "platform/sys/Error.h"
#include "printing/purchase/tests/NFeDados.h"
#include "testing/Golden.h"

#include <gtest/gtest.h>

namespace {

using namespace nfe_dados;

// A dataset of text columns, the columns of the first row, one row per entry.
std::unique_ptr<db::MemoryDataset> conjunto(
    const std::vector<Valores>& linhas, const QStringList& colunas = {})
{
    auto dados = std::make_unique<db::MemoryDataset>();
    QStringList nomes = colunas;
    // Without a column list the first row decides the fields, so it must name every column that a
    // later row uses. With no rows and no list the dataset has no fields.
    if (nomes.isEmpty() && !linhas.empty())
        for (const auto& [nome, valor] : linhas.front())
            nomes << nome;
    for (const QString& nome : nomes)
        dados->AddField(nome, db::FieldType::String, 300);
    dados->CreateDataSet();
    for (const Valores& linha : linhas) {
        dados->Append();
        // A row may name fewer columns than the first one; the others are left unset, as in the
        // second referenced note below.
        for (const auto& [nome, valor] : linha)
            dados->FieldByName(nome)->SetAsString(valor);
        dados->Post();
    }
    // Appending leaves the cursor at the last row, so it goes back for code that reads from the
    // current row onwards.
    dados->First();
    return dados;
}

QString bloco(const Valores& cabecalho, const std::vector<Valores>& itens,
    const QString& tipo = QStringLiteral("ES"), db::Dataset* titulos = nullptr,
    db::Dataset* referencias = nullptr)
{
    // Both datasets are passed on by reference and live until the return is finished, so the text
    // has to be complete by then.
    const auto nota = conjunto({ cabecalho });
    const auto linhas = conjunto(itens);
    // Going through an integer drops leading zeros: "0007" would become "7", and text that is no
    // number becomes "0".
    const QString numero = QString::number(nota->FieldByName(QStringLiteral("cNF"))->AsString().toInt());
    return texto_nfe::blocoNota(
        { *nota, *linhas, titulos, referencias, tipo, numero, QStringLiteral(" COMPLEMENTO") });
}

// Two invoices: the first with a person as carrier, "ISENTO" and IPI records, the second from a
// legal entity with RECUPERA_IPI 0; between them every ICMS group, PIS codes 01, 03, 99 and none.
QString duasNotas()
{
    Valores primeira = cabecalhoES(QStringLiteral("1501"));
    // The value carries its own record tag and separator, so the choice of a person as carrier
    // lies in the field's content.
    troca(primeira, QStringLiteral("CPF_CNPJ_TRANS"), QStringLiteral("X05|01234567890"));
    const QString a = bloco(primeira,
        { item(1, "00", "02", "01", "02", true), item(2, "10", "03", "07", "04", true),
            item(3, "20", "04", "99", "05", true), item(4, "30", "05", "03", "03", true),
            item(5, "40", "06", "07", "04", true) });

    // A fresh header, so the carrier set for the first note does not carry over to this one.
    Valores segunda = cabecalhoES(QStringLiteral("1502"));
    troca(segunda, QStringLiteral("IE_TRANS"), QStringLiteral("104455667"));
    troca(segunda, QStringLiteral("TAG_E02_03"), QStringLiteral("02"));
    troca(segunda, QStringLiteral("CNPJdest"), QStringLiteral("07888999000140"));
    troca(segunda, QStringLiteral("xNomedest"), QStringLiteral("COOPERATIVA DO VALE"));
    const QString b = bloco(segunda,
        { item(1, "41", "06", "02", "02", false), item(2, "50", "06", "07", "04", false),
            item(3, "51", "07", "07", "04", false), item(4, "60", "08", "07", "04", false),
            item(5, "70", "09", "07", "04", false), item(6, "90", "10", "07", "04", false) });
    return texto_nfe::textoArquivo({ a, b });
}

QString comoLinhas(QString texto)
{
    // The golden is kept with line feeds, one record a line. Each carriage return becomes one line
    // feed, so a missing or doubled separator still shows as a difference.
    return texto.replace(u'\r', u'\n');
}

TEST(TextoNFe, TwoInvoicesMatchTheirGoldenWhole)
{
    QByteArray golden;
    // An assertion rather than an expectation: without the file, the comparison below would say
    // nothing about the text.
    ASSERT_TRUE(test::readGoldenFile(NORVA_GOLDEN("nfe-duas-notas.txt"), golden));
    EXPECT_EQ(comoLinhas(duasNotas()), QString::fromUtf8(golden));
}

TEST(TextoNFe, FileBytesAreSingleByteWithLoneCarriageReturns)
{
    const QString texto = duasNotas();
    const QByteArray bytes = texto_nfe::bytesArquivo(texto);
    EXPECT_EQ(bytes.size(), texto.size()); // one byte a character
    EXPECT_FALSE(bytes.contains('\n'));
    EXPECT_TRUE(bytes.startsWith("NOTA FISCAL|2|\r"));
    EXPECT_TRUE(bytes.endsWith("|\r"));
    // The final carriage return is cut off first, since splitting "A|\rB|\r" as it stands would
    // give an empty last piece that fails the check.
    for (const QByteArray& registro : bytes.chopped(1).split('\r'))
        EXPECT_TRUE(registro.endsWith('|')) << registro.constData();
    // Accents, tilde and cedilla plain; an apostrophe a blank.
    EXPECT_TRUE(bytes.contains("|Goiania|GO|"));
    EXPECT_TRUE(bytes.contains("E|JOSE D AVILA|"));
    // The cast is needed where char is signed: a byte such as 0xE9 would be negative there and
    // pass as less than 0x80.
    for (char c : bytes)
        EXPECT_TRUE(uchar(c) < 0x80) << int(uchar(c));
}

TEST(TextoNFe, DatabaseCopyHoldsOneNote)
{
    // The stored copy gets its own heading with a count of 1, whereas textoArquivo counts its
    // blocks, down to 0 for an empty list.
    EXPECT_EQ(
        texto_nfe::textoBanco(QStringLiteral("A|2.00|x|\r")), QStringLiteral("NOTA FISCAL|1|\rA|2.00|x|\r"));
    EXPECT_EQ(texto_nfe::textoArquivo({}), QStringLiteral("NOTA FISCAL|0|\r"));
}

TEST(TextoNFe, ACharacterOutsideTheCodePageIsNamed)
{
    // An empty answer means that every character fits the code page, which includes the euro sign;
    // otherwise the offending character comes back.
    EXPECT_TRUE(texto_nfe::caractereForaDoCodigo(QStringLiteral("PLAIN € text")).isEmpty());
    EXPECT_EQ(texto_nfe::caractereForaDoCodigo(QStringLiteral("A ≥ B")), QStringLiteral("≥"));
    // The exception is caught by hand so that its text can be checked. This character takes two
    // UTF-16 units, so the message must name the whole code point and not one half of the pair.
    try {
        texto_nfe::bytesArquivo(QStringLiteral("FAZENDA \U0001F402"));
        FAIL() << "no error";
    } catch (const sys::Error& erro) {
        EXPECT_TRUE(erro.text().contains(QStringLiteral("U+1F402"))) << erro.text().toStdString();
    }
}

// The records only some kinds write: delivery place, seals and billing for "F"; billing and
// referenced notes for "A".
TEST(TextoNFe, KindsAddTheirRecords)
{
    Valores cabecalho = cabecalhoES(QStringLiteral("7"));
    // Each field is filled with the first four characters of its own name, so the expected record
    // shows which field went where: "CNPJentr" gives "CNPJ" and "nLacre" gives "nLac".
    for (const char* campo : { "CNPJentr", "xLgrentr", "nroentr", "xCplentr", "xBairroentr", "cMunentr",
             "xMunentr", "UFentr", "nLacre" })
        troca(cabecalho, QString::fromLatin1(campo), QString::fromLatin1(campo).left(4));
    troca(cabecalho, QStringLiteral("sequencial_local_entrega"), QStringLiteral("3"));
    // Both rows repeat the invoice's totals and differ in the instalment. Y02 is expected once,
    // and Y07 once for each row.
    const auto titulos
        = conjunto({ { { "NFAT", "7" }, { "VOrig", "100.00" }, { "VDesc", "0.00" }, { "VLiq", "100.00" },
                         { "NDup", "7/1" }, { "DVenc", "2027-01-20" }, { "VDup", "50.00" } },
            { { "NFAT", "7" }, { "VOrig", "100.00" }, { "VDesc", "0.00" }, { "VLiq", "100.00" },
                { "NDup", "7/2" }, { "DVenc", "2027-02-20" }, { "VDup", "50.00" } } });
    // The blank refNFe makes the first row a B14 record built from its parts; the second has a key
    // and becomes B13. The records follow the rows, so B14 comes first.
    const auto referencias
        = conjunto({ { { "refNFe", "  " }, { "cUF", "52" }, { "AAMM", "2612" }, { "CNPJ", "11222333000181" },
                         { "mod", "01" }, { "serie", "1" }, { "nNF", "88" } },
            { { "refNFe", "52261211222333000181550010000000891000000891" } } });
    const std::vector<Valores> itens { item(1, "00", "02", "01", "02", false) };

    // The referenced notes are passed for "F" too, so the missing B13 is due to the kind and not
    // to missing data.
    const QString f = bloco(cabecalho, itens, QStringLiteral("F"), titulos.get(), referencias.get());
    EXPECT_TRUE(f.contains(QStringLiteral("\rG|CNPJ|xLgr|nroe|xCpl|xBai|cMun|xMun|UFen|\r")));
    EXPECT_TRUE(
        f.contains(QStringLiteral("\rX33|nLac|\rY|\rY02|7|100.00|0.00|100.00|\rY07|7/1|2027-01-20|50.00|\r"
                                  "Y07|7/2|2027-02-20|50.00|\rZ|")));
    EXPECT_FALSE(f.contains(QStringLiteral("\rB13|")));

    const QString a = bloco(cabecalho, itens, QStringLiteral("A"), titulos.get(), referencias.get());
    EXPECT_TRUE(a.contains(QStringLiteral("\rB14|52|2612|11222333000181|01|1|88|\r"
                                          "B13|52261211222333000181550010000000891000000891|\rC|")));
    EXPECT_TRUE(a.contains(QStringLiteral("\rY|\rY02|")));
    // The header still holds the delivery place and the seal, so here too the kind alone leaves
    // these records out.
    EXPECT_FALSE(a.contains(QStringLiteral("\rG|")));
    EXPECT_FALSE(a.contains(QStringLiteral("\rX33|")));

    // A delivery place is written for "F" only when the note names one.
    troca(cabecalho, QStringLiteral("sequencial_local_entrega"), QString());
    // The address fields are still filled; the empty sequential alone drops the record.
    EXPECT_FALSE(
        bloco(cabecalho, itens, QStringLiteral("F"), titulos.get()).contains(QStringLiteral("\rG|")));
}

} // namespace
