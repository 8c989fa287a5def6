// The layouts' printing rules: formats whatever the workstation's settings, trimming, the two
// tests of an edit, the observation kinds and the order of the step to the next item.

#include "printing/sales/Convencoes.h"

#include "platform/db/Database.h"
#include "platform/db/scripted/Server.h"
#include "platform/text/Format.h"
#include "printing/sales/tests/FormularioTeste.h"

#include <gtest/gtest.h>

namespace {

using namespace layout;

// Separators of another locale on the module's settings, for as long as it lives.
class OutroLocal {
public:
    OutroLocal()
        : m_antes(text::formatSettings())
    {
        text::formatSettings().decimalSeparator = u'.';
        text::formatSettings().thousandSeparator = u',';
        text::formatSettings().longTimeFormat = QStringLiteral("h:nn am/pm");
    }
    ~OutroLocal() { text::formatSettings() = m_antes; }

private:
    text::FormatSettings m_antes;
};

TEST(Convencoes, NumbersAndDatesPrintTheBrazilianWayWhateverTheSettings)
{
    OutroLocal local;
    struct Caso {
        QString obtido;
        QString esperado;
    };
    const PartesData data = DecompoeData(QDate(2026, 3, 5));
    const Caso casos[] = {
        { Peso(1234567.8915, 15), "  1.234.567,892" },
        { Peso(0, 15), "          0,000" },
        { Peso(-2.5, 8), "  -2,500" },
        { Quantidade(1234.005, 10), "  1.234,01" },
        { Quantidade(12345678, 9), "12.345.678,00" }, // wider than its width: neither cut nor padded
        { Contagem(2), "02" },
        { Contagem(12), "12" },
        { data.dia, "05" },
        { data.mes, "Março" },
        { data.ano, "2026" },
        { data.anoCurto, "26" },
        { HoraLacre(QTime(18, 40, 5)), "18:40:05" },
        { HoraLacre(QTime(0, 0)), "" },
        { HoraLacre(QTime()), "" },
    };
    for (const Caso& c : casos)
        EXPECT_EQ(c.obtido, c.esperado);
}

TEST(Convencoes, TrimmingAndTheTwoTestsOfAnEdit)
{
    struct Caso {
        QString edit;
        QString aparado;
        QString porA;
        QString porB;
    };
    const Caso casos[] = {
        { "", "", "coluna", "coluna" },
        // Blanks only: empty for test (a), not for test (b).
        { "   ", "", "coluna", "   " },
        { "\t\r\n", "", "coluna", "\t\r\n" },
        { " ab c\x01", "ab c", " ab c\x01", " ab c\x01" },
    };
    for (const Caso& c : casos) {
        EXPECT_EQ(Apara(c.edit), c.aparado);
        EXPECT_EQ(EditOuA(c.edit, "coluna"), c.porA);
        EXPECT_EQ(EditOuB(c.edit, "coluna"), c.porB);
    }
    EXPECT_EQ(Apara(QStringLiteral("\u00a0x\u00a0")),
        QStringLiteral("\u00a0x\u00a0")); // only codes up to the blank
}

TEST(Convencoes, ObservationKinds)
{
    const QString texto
        = QStringLiteral("  primeira\r\nlinha   ") + QString(8, u'b') + QStringLiteral(" fim");
    EXPECT_EQ(ObservacaoEmPedacos(texto, 10), (QStringList { "primeira", "linha", "bbbbbbbb f", "im" }));
    EXPECT_TRUE(ObservacaoEmPedacos(QString(), 120).isEmpty());
    EXPECT_EQ(ObservacaoEmPedacos(QString(241, u'a'), 120).size(), 3);

    const int limiares[3] = { 0, 10, 20 };
    EXPECT_EQ(ObservacaoEmFatias(QStringLiteral("abcdefghij"), 5, limiares), (QStringList { "abcde" }));
    EXPECT_EQ(
        ObservacaoEmFatias(QStringLiteral("abcdefghij k"), 5, limiares), (QStringList { "abcde", "fghij" }));
    EXPECT_EQ(ObservacaoEmFatias(QString(30, u'z'), 5, limiares).size(), 3);

    teste::MemoTeste memo;
    memo.texto = QStringLiteral("um\ndois");
    EXPECT_EQ(ObservacaoLinhasMemo(memo), (QStringList { "      um", "      dois" }));
}

TEST(Convencoes, FillLines)
{
    EXPECT_EQ(LinhaPreenchimento(u'x', 120), QString(120, u'x'));
    EXPECT_EQ(LinhaPreenchimento(u'*', 0), QString());
}

// The step to the next item: the hand-over, when the layout makes it, lands before the check, which
// reads the new current record.
TEST(Convencoes, TheHandOverComesBeforeTheCheck)
{
    db::scripted::Server server;
    db::scripted::Connection conexao { server };
    db::Database banco { QString::fromLatin1(kDataBase) };
    banco.Attach(conexao);
    server.addHandler(QStringLiteral("FROM NORVA\\.CONFIG_NORVA"), [](db::scripted::Call&) {
        return db::scripted::Answer::result(
            { { "CALCULO_FATURAMENTO", db::FieldType::String, 20 } }, { { "METODO_C" } });
    });
    server.addHandler(QStringLiteral("FROM ITENS_CERTIFICADO"), [](db::scripted::Call&) {
        return db::scripted::Answer::result(
            { { "CONSIGNATARIO", db::FieldType::String, 60 }, { "DESTINO", db::FieldType::String, 60 } },
            { { "A", "X" }, { "B", "Y" } });
    });
    struct Caso {
        std::optional<Passagem> passagem;
        QString referencia; // what METODO_C takes from the hand-over
        bool diversos;
    };
    const Caso casos[] = {
        { Passagem { "A", "X", 3, 40.5 }, "A", true },
        { std::nullopt, "", true },
        { Passagem { "B", "Y", 0, 0 }, "B", false },
    };
    for (const Caso& c : casos) {
        teste::Formulario form;
        form.QuantidadeSelecionada = 2;
        form.itens.Open();
        ProximoItem(form, c.passagem);
        EXPECT_EQ(form.ConsignatarioAtual, "B");
        EXPECT_EQ(form.ConsignatarioReferencia, c.referencia);
        EXPECT_EQ(form.ImprimeDiversos, c.diversos);
        if (c.passagem) {
            EXPECT_EQ(form.PesoAcumulado, c.passagem->peso);
        }
    }
}

} // namespace
