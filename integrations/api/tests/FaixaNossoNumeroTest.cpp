/*
 * Tests the warning for a range of bank-slip numbers that is running out or used up. `verifica`
 * takes a `Faixa` and answers with an end flag and a message, which is empty when there is nothing
 * to say.
 */
#include "integrations/api/FaixaNossoNumero.h"

#include <gtest/gtest.h>

namespace {

using faixa::Faixa;

// The placeholder takes the next number, not the last one used: with 998 used, the message shows
// 999. The limit is written into the text, so it must match the 1000 given to each `Faixa`.
const QString kResto1000
    = QStringLiteral("\rNosso-Número: \r Atual  -> %1\r Limite -> 1000\r\r"
                     "Entre em contato com o Banco Banco Sul, para obter uma nova faixa.");

struct Caso {
    const char* nome;
    const char* tipo;
    int ultimo;
    bool aviso;
    bool acabou;
    QString mensagem;
};

TEST(FaixaNossoNumero, AnswersAndMessagesPerKindFlagAndPosition)
{
    const QString acabando = "A faixa de nosso-número atual está acabando!!" + kResto1000;
    // Kind "C" names the current account in the message; kind "B" leaves it out.
    const QString acabandoC = "A faixa de nosso-número atual da conta corrente 123-4(Cobrança) "
                              "está acabando!!"
        + kResto1000;
    // The flag matters only inside the margin: at 998 the message depends on it, but at 999, where
    // the next number is the limit itself, it appears either way. From 1000 on the next number is
    // past the limit and `acabou` turns true.
    const Caso casos[] = {
        { "margem com aviso", "B", 998, true, false, acabando.arg(999) },
        { "margem sem aviso", "B", 998, false, false, {} },
        { "fora da margem", "B", 900, true, false, {} },
        { "último número, sem aviso", "B", 999, false, false, acabando.arg(1000) },
        { "último número, conta", "C", 999, true, false, acabandoC.arg(1000) },
        { "passou do fim", "B", 1000, false, true, "A faixa de nosso-número acabou!" + kResto1000.arg(1001) },
        { "passou do fim, conta", "C", 1005, true, true,
            "A faixa de nosso-número da conta corrente 123-4(Cobrança) acabou!" + kResto1000.arg(1006) },
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // Filled by position, so the order must follow the fields of `Faixa`.
        const Faixa f { c.tipo, c.ultimo, "Banco Sul", "123-4(Cobrança)", text::Decimal(1000), c.aviso, 5 };
        const faixa::Verificacao v = faixa::verifica(f);
        EXPECT_EQ(v.acabou, c.acabou);
        EXPECT_EQ(v.mensagem, c.mensagem);
    }
}

// Without a limit even a high number with the warning on gives no message and no end.
TEST(FaixaNossoNumero, NoRangeEndShowsNothing)
{
    const faixa::Verificacao v = faixa::verifica({ "B", 5000, "Banco", "1-2(X)", std::nullopt, true, 5 });
    EXPECT_FALSE(v.acabou);
    EXPECT_TRUE(v.mensagem.isEmpty());
}

} // namespace
