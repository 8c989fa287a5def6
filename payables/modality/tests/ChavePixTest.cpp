// The rules of a PIX key by its type: its length, what typing keeps, the refusals on leaving it and
// the form it is stored in.

#include "payables/modality/ChavePix.h"

#include <gtest/gtest.h>

namespace {

using namespace modalidade::pix;

// The key is built as typing builds it: each call gets the key so far and one character, and its
// result goes into the next call. Eleven digits end as 14 characters, the three of +55 and the
// digits, which is exactly the limit for type 01.
TEST(ChavePix, APhoneKeyTakesPlus55BeforeItsFirstDigitAndOnlyDigits)
{
    QString chave;
    for (QChar c : QStringLiteral("11987654321")) {
        const auto novo = digita(QStringLiteral("01"), chave, c);
        // A refused character gives an empty optional, so the test must stop here before the
        // dereference.
        ASSERT_TRUE(novo.has_value());
        chave = *novo;
    }
    EXPECT_EQ(chave, QStringLiteral("+5511987654321"));
    EXPECT_EQ(chave.size(), limiteChave(QStringLiteral("01")));
    EXPECT_FALSE(digita(QStringLiteral("01"), QStringLiteral("+551"), QLatin1Char('a')).has_value());
    EXPECT_FALSE(digita(QStringLiteral("03"), QStringLiteral("123"), QLatin1Char('.')).has_value());
    EXPECT_EQ(digita(QStringLiteral("02"), QStringLiteral("a"), QLatin1Char('@')), QStringLiteral("a@"));
}

TEST(ChavePix, LeavingAKeyRefusesAMalformedEmailOrDocumentAndStoresWhatIsRegistered)
{
    struct Caso {
        const char* tipo;
        const char* chave;
        bool recusada;
        // Null for a refused key, whose stored form is not compared. An empty string is still
        // compared, so a blank e-mail must be accepted and stay blank.
        const char* guardada;
    };
    // The masked document is accepted and stored as its 11 digits, while 112223330001 has 12,
    // neither 11 nor 14, and is refused.
    const Caso casos[] = {
        { "02", "Fornecedor@Exemplo.com.br", false, "Fornecedor@Exemplo.com.br" },
        { "02", "fornecedor.exemplo.com.br", true, nullptr },
        { "02", "", false, "" },
        { "03", "123.456.789-09", false, "12345678909" },
        { "03", "12345678909", false, "12345678909" },
        { "03", "11222333000181", false, "11222333000181" },
        { "03", "112223330001", true, nullptr },
        { "04", "7d9f0a1e-aaaa-bbbb-cccc-0123456789ab", false, "7d9f0a1e-aaaa-bbbb-cccc-0123456789ab" },
        { "01", "+5511987654321", false, "+5511987654321" },
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.chave);
        const QString tipo = QLatin1String(c.tipo);
        const QString chave = QString::fromUtf8(c.chave);
        EXPECT_EQ(erroChave(tipo, chave).has_value(), c.recusada);
        if (c.guardada) {
            EXPECT_EQ(normaliza(tipo, chave), QString::fromUtf8(c.guardada));
        }
    }
    // An e-mail may have 77 characters; with no key type chosen the limit is 40.
    EXPECT_EQ(limiteChave(QStringLiteral("02")), 77);
    EXPECT_EQ(limiteChave(QString()), 40);
}

} // namespace
