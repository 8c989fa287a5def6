// The correction text as the authority receives it, one row per rule, and the limits checked
// before a letter goes out.

#include "sales/cce/TextoCCe.h"

#include <gtest/gtest.h>

namespace {

// The texts are UTF-8 and are decoded with fromUtf8 before the comparison; regra is printed when a
// row fails.
struct Caso {
    const char* regra;
    const char* digitado;
    const char* enviado;
};

TEST(TextoCCe, LimpezaDoTexto)
{
    // Order matters in the line-break rows: "\r\n" becomes two blanks inside the text, yet at the
    // ends those blanks are trimmed away.
    const Caso casos[] = {
        { "only the first ç and Ç lose the cedilla", "Correção çç Çalçada Ç", "Correcão çç Calçada Ç" },
        { "accented letters and digits stay", "Água nº 12 ÉÍÕü", "Água nº 12 ÉÍÕü" },
        { "the allowed symbols stay", "<>!@#$%¨&*()_-+={}[]?;:,.|/~^´\"`",
            "<>!@#$%¨&*()_-+={}[]?;:,.|/~^´\"`" },
        { "apostrophe, backslash and other symbols go", "d'água \\ € § ª", "dágua    ª" },
        { "a carriage return is two blanks, the line feed goes", "Correção do endereço\r\nRua 1",
            "Correcão do endereço  Rua 1" },
        { "tabs and a lone line feed go", "a\tb\nc", "abc" },
        { "blanks at both ends are trimmed", "  \r\n texto \r\n", "texto" },
        { "blanks and line breaks only give nothing", " \r\n \r\n ", "" },
    };
    // EXPECT_EQ lets the loop continue after a failure, so one run reports every broken rule.
    for (const Caso& c : casos)
        EXPECT_EQ(cce::removeCaracteresEnter(QString::fromUtf8(c.digitado)), QString::fromUtf8(c.enviado))
            << c.regra;
}

// Tests both sides of each limit: lengths 15 and 1000 pass while 14, 1001 and empty are refused,
// and event 20 passes while 21 is refused. An empty return value means accepted.
TEST(TextoCCe, LimitesDaSefaz)
{
    const QString quinze(15, u'a');
    EXPECT_TRUE(cce::RecusaCCe(quinze, 1).isEmpty());
    EXPECT_TRUE(cce::RecusaCCe(QString(1000, u'a'), 20).isEmpty());
    EXPECT_FALSE(cce::RecusaCCe(QString(14, u'a'), 1).isEmpty());
    EXPECT_FALSE(cce::RecusaCCe(QString(1001, u'a'), 1).isEmpty());
    EXPECT_FALSE(cce::RecusaCCe(QString(), 1).isEmpty());
    EXPECT_FALSE(cce::RecusaCCe(quinze, 21).isEmpty());
}

TEST(TextoCCe, SituacaoDoEvento)
{
    EXPECT_EQ(cce::ConverteCStatCartaCorrecao(135), QStringLiteral("A"));
    // Covers neighbours of 135 and zero, so a range check or a default of "A" would fail here.
    for (int codigo : { 128, 136, 573, 0 })
        EXPECT_EQ(cce::ConverteCStatCartaCorrecao(codigo), QStringLiteral("P")) << codigo;
}

} // namespace
