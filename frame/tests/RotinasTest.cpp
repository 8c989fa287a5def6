#include "frame/Rotinas.h"

#include <cmath>

#include "frame/U_NORVA_Texto.h"
#include "platform/core/ScopedValue.h"
#include "platform/text/Format.h"

#include <gtest/gtest.h>

namespace {

TEST(Rotinas, TrimmingAndPaddingTouchOnlyBlanks)
{
    EXPECT_EQ(RetiraBrancosEsquerda("    x"), "x");
    EXPECT_EQ(RetiraBrancosDireita("  a b  "), "  a b");
    EXPECT_EQ(RetiraBrancos("  a b  "), "a b");
    EXPECT_EQ(RetiraBrancos("\ta\t"), "\ta\t");
    EXPECT_EQ(RetiraBrancos("   "), "");

    EXPECT_EQ(ReplicaCaractere(u'-', 3), "---");
    EXPECT_EQ(ReplicaCaractere(u'-', 0), "");
    EXPECT_EQ(ReplicaCaractere(u'-', -2), "");

    struct Caso {
        const char* texto;
        int largura;
        const char* direita;
        const char* zeros;
    };
    const Caso casos[] = {
        { " 12", 5, "  12", "0012" }, // the leading blank counts in the width but is removed
        { "123", 14, "           123", "00000000000123" },
        { "123456", 3, "123456", "123456" }, // longer: neither cut nor padded
        { "", 3, "   ", "000" },
        { "7 ", 2, "7", "7" },
    };
    for (const Caso& c : casos) {
        EXPECT_EQ(AlinhaDireita(c.texto, c.largura), c.direita) << c.texto;
        EXPECT_EQ(CompletaZerosEsquerda(c.texto, c.largura), c.zeros) << c.texto;
    }
}

TEST(Rotinas, CharacterAndStretchEdits)
{
    EXPECT_EQ(SoNumeros("12.345.678/0001-90"), "12345678000190");
    EXPECT_EQ(SoNumeros("abc"), "");
    EXPECT_EQ(SubstituiCaractere("a.b.c", u'.', u','), "a,b,c");

    EXPECT_EQ(ApagaTrecho("abcdef", 2, 3), "aef");
    EXPECT_EQ(ApagaTrecho("abcdef", 5, 10), "abcd");
    EXPECT_EQ(ApagaTrecho("abcdef", 0, 2), "abcdef");
    EXPECT_EQ(ApagaTrecho("abcdef", 7, 1), "abcdef");
    EXPECT_EQ(ApagaTrecho("abcdef", 1, 0), "abcdef");

    EXPECT_EQ(SubstituiTexto("aaa", "aa", "b"), "ba");
    EXPECT_EQ(SubstituiTexto("abab", "a", "aa"), "aabaab"); // the replacement is not searched again
    EXPECT_EQ(SubstituiTexto("Aa", "a", "x"), "Ax");
    EXPECT_EQ(SubstituiTexto("abc", "", "x"), "abc");
}

TEST(Rotinas, RetiraAcentosFollowsItsTable)
{
    EXPECT_EQ(RetiraAcentos(""), "");
    EXPECT_EQ(RetiraAcentos("Ação Fígado Pão ÇÉ"), "Acao Figado Pao CE");
    EXPECT_EQ(RetiraAcentos("àáâãäåæ¦ª ÀÁÂÃÄÅÆ"), "aaaaaaaaa AAAAAAA");
    EXPECT_EQ(RetiraAcentos("ç¢ èéêë ÈÉÊË ìíîï ÌÍÎÏ¡"), "cc eeee EEEE iiii IIIII");
    EXPECT_EQ(RetiraAcentos("òóôõöø§°º ÒÓÔÕÖØ ùúûµ ÙÚÛ"), "ooooooooo OOOOOO uuuu UUU");
    EXPECT_EQ(RetiraAcentos("ýÿ¥ ÝŸ ñÑ Ð ß ² ³ Œ œŠ Ž ž ƒ"), "yyy YY nN D b 2 3 R SS Z z f");
    EXPECT_EQ(RetiraAcentos("a\"b'c£¤©¬±¶¼½¾¿Þ÷þ”†‡d"), "a b c" + QString(16, u' ') + "d");
    // Outside the table: unchanged.
    EXPECT_EQ(RetiraAcentos("üÜ€ð-/"), "üÜ€ð-/");
}

TEST(Rotinas, JoiningAndSplitting)
{
    EXPECT_EQ(JuntaLinhas("a\r\n\r\nb"), "a  b");
    EXPECT_EQ(JuntaLinhas("  um  \ndois\rtres  "), "um dois tres");
    EXPECT_EQ(JuntaLinhas(""), "");

    EXPECT_EQ(DivideTexto("a\r\n;b", ";"), QStringList({ "a", "b" }));
    EXPECT_EQ(DivideTexto("a;;b,c", ";,"), QStringList({ "a", "", "b", "c" }));
    EXPECT_EQ(DivideTexto("a;", ";"), QStringList({ "a", "" }));
    EXPECT_TRUE(DivideTexto("", ";").isEmpty());
    EXPECT_TRUE(DivideTexto("\r\n", ";").isEmpty());
}

TEST(Rotinas, ValuesAndMonthNames)
{
    EXPECT_EQ(RetornaMesPorExtenso(1), "Janeiro");
    EXPECT_EQ(RetornaMesPorExtenso(3), "Março");
    EXPECT_EQ(RetornaMesPorExtenso(12), "Dezembro");
    EXPECT_EQ(RetornaMesPorExtenso(13), "");

    EXPECT_EQ(RetornaValorNaoNulo(QVariant(), 5).toInt(), 5);
    EXPECT_EQ(RetornaValorNaoNulo(0, 5).toInt(), 0);
    EXPECT_EQ(RetornaValorNaoNulo(QString(), "x").toString(), "");

    EXPECT_EQ(IIf(true, "a", "b").toString(), "a");
    EXPECT_EQ(IIf(0.0, "a", "b").toString(), "b");
    EXPECT_EQ(IIf(2, "a", "b").toString(), "a");
    EXPECT_EQ(IIf(QString("TRUE"), "a", "b").toString(), "a");
    EXPECT_EQ(IIf(QString("0"), "a", "b").toString(), "b");
    EXPECT_THROW(IIf(QVariant(), "a", "b"), text::ConvertError);
    EXPECT_THROW(IIf(QString("talvez"), "a", "b"), text::ConvertError);

    EXPECT_EQ(DecodificaDataHora(QDateTime(QDate(2024, 2, 29), QTime(23, 59, 58, 765))),
        (TDataHoraDecodificada { 2024, 2, 29, 23, 59, 58, 765 }));
}

TEST(Rotinas, NumbersFromText)
{
    EXPECT_EQ(FormataDigitosCNPJ("12.345.678/0001-90"), "12345678000190");
    EXPECT_EQ(FormataDigitosCNPJ("CNPJ 1.234"), "00000000001234");
    EXPECT_EQ(FormataDigitosCNPJ("sem"), "00000000000000");
    EXPECT_EQ(FormataDigitosCNPJ("000"), "00000000000000");

    EXPECT_DOUBLE_EQ(ConverteTextoNumero("1.234,56", -1), 1234.56);
    EXPECT_DOUBLE_EQ(ConverteTextoNumero("-0,5", -1), -0.5);
    EXPECT_DOUBLE_EQ(ConverteTextoNumero("abc", -1), -1);
    EXPECT_DOUBLE_EQ(ConverteTextoNumero("", -1), -1);

    const core::ScopedValue ponto(text::formatSettings().decimalSeparator, u'.');
    EXPECT_DOUBLE_EQ(ConverteTextoNumero("12", -1), -1); // no conversion without a comma separator
}

TEST(Rotinas, ArredondaDecimaisRoundsTheDecimalValueHalfToEven)
{
    struct Caso {
        int decimais;
        double valor;
        double esperado;
    };
    const Caso casos[] = {
        { 2, 0.125, 0.12 },
        { 2, 0.135, 0.14 },
        { 2, 2.675, 2.68 },
        { 2, 2.665, 2.66 },
        { 2, 1.005, 1.0 },
        { 2, 1.015, 1.02 },
        { 2, -0.125, -0.12 },
        { 2, -2.675, -2.68 },
        { 2, 0.1251, 0.13 },
        { 0, 0.5, 0 },
        { 0, 1.5, 2 },
        { 0, 2.5, 2 },
        { 0, 99.5, 100 },
        { 0, 0.49, 0 },
        { 2, 9.995, 10.0 },
        { 2, 0.004, 0 },
        { 2, 0.005, 0 },
        { 2, 0.0051, 0.01 },
        { 3, 1234.5675, 1234.568 },
        { 2, 12.3, 12.3 },
        { 2, 1e20, 1e20 },
        { 2, 90.94545454545455, 90.95 },
        { 4, 0.00005, 0 },
        { 4, 0.00015, 0.0002 },
        { 255, 0.1, 0.1 },
    };
    for (const Caso& c : casos)
        EXPECT_EQ(ArredondaDecimais(c.decimais, c.valor), c.esperado) << c.decimais << " " << c.valor;
    EXPECT_TRUE(std::isnan(ArredondaDecimais(2, NAN)));
}

TEST(Rotinas, Modulo11AndCheckDigits)
{
    EXPECT_EQ(CalculaModulo11("0", 9, false), "0");
    EXPECT_EQ(CalculaModulo11("0", 9, true), "0");
    // An access key's 43 digits and its check digit.
    EXPECT_EQ(CalculaModulo11("3519031234567800019055001000000001100000001", 9, false), "8");
    EXPECT_EQ(CalculaModulo11("12345678", 9, true), "2");
    EXPECT_EQ(CalculaModulo11("12345678", 9, false), "9");
    EXPECT_EQ(CalculaModulo11("12345678", 4, true), "3"); // weights 2,3,4,2,3,4,2,3
    EXPECT_THROW(CalculaModulo11("12a4", 9, false), text::ConvertError);

    struct Caso {
        const char* digitos;
        int modulo10;
        int modulo11;
    };
    const Caso casos[] = {
        { "001905009", 5, 7 },
        { "0.019-05009", 5, 7 },
        { "4014481606", 9, 6 },
        { "0680935031", 4, 8 },
        { "261533", 4, 9 },
        { "1", 8, 9 },
        { "0", 0, 0 },
        { "", 0, 0 },
    };
    for (const Caso& c : casos) {
        EXPECT_EQ(CalculaDigitoVerificador(c.digitos, 10), c.modulo10) << c.digitos;
        EXPECT_EQ(CalculaDigitoVerificador(c.digitos, 11), c.modulo11) << c.digitos;
    }
    EXPECT_EQ(CalculaDigitoVerificador("261533", 7), 0);
    EXPECT_EQ(CalculaDigitoVerificador("261533", 0), 0);

    EXPECT_EQ(CalculaDigitoAgenciaConta("1"), "9");
    EXPECT_EQ(CalculaDigitoAgenciaConta("1234567"), "4");
    EXPECT_EQ(CalculaDigitoAgenciaConta("0"), "0");
    EXPECT_THROW(CalculaDigitoAgenciaConta("12-4"), text::ConvertError);
}

TEST(Rotinas, BankSlipBarCodeAndTypedLine)
{
    const QString codigo = "00193373700000001000500940144816060680935031";
    const QString linha = "00190500954014481606906809350314337370000000100";
    EXPECT_TRUE(ValidaCodigoBarras(codigo));
    EXPECT_TRUE(ValidaLinhaDigitavel(linha));

    QString digitoErrado = codigo;
    digitoErrado[4] = u'4';
    EXPECT_FALSE(ValidaCodigoBarras(digitoErrado));
    QString outroValor = codigo;
    outroValor[20] = u'9';
    EXPECT_FALSE(ValidaCodigoBarras(outroValor));

    // Each field's check digit is checked; the general digit and the rest are not.
    for (int posicao : { 10, 21, 32 }) {
        QString errada = linha;
        errada[posicao - 1] = errada[posicao - 1] == u'0' ? u'1' : u'0';
        EXPECT_FALSE(ValidaLinhaDigitavel(errada)) << posicao;
    }
    QString semGeral = linha;
    semGeral[32] = u'0';
    semGeral[46] = u'9';
    EXPECT_TRUE(ValidaLinhaDigitavel(semGeral));
    EXPECT_TRUE(ValidaLinhaDigitavel(linha.left(32)));

    EXPECT_FALSE(ValidaCodigoBarras("0019"));
    EXPECT_FALSE(ValidaCodigoBarras(codigo + "1"));
    EXPECT_FALSE(ValidaLinhaDigitavel(linha.left(31)));
    EXPECT_THROW(ValidaCodigoBarras("0019337370000000100050094014481606068093503X"), text::ConvertError);
    EXPECT_THROW(
        ValidaLinhaDigitavel("00190.50095 40144.816069 06809.350314 3 37370000000100"), text::ConvertError);
}

} // namespace
