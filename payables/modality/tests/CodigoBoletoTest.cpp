// The slip and collection codes checked and decoded without a form: one slip read as its bar code
// and as its printed typed line decoding to the same columns, the refusals that leave nothing
// decoded, the collection codes' amount, due date and blocks, and a stream of lines split as
// packets arrive.

#include "payables/modality/CodigoBoleto.h"

#include "frame/Rotinas.h"
#include "platform/text/Decimal.h"

#include <gtest/gtest.h>

namespace {

using namespace boleto;

// Bank 237, due factor 1000, 123,45, free field 1234567890123456789012345.
const QString kCodigoBarra = QStringLiteral("23791100000000123451234567890123456789012345");
const QString kLinhaImpressa = QStringLiteral("23791.23454 67890.123457 67890.123457 1 10000000012345");
// A collection code with check digits by modulo 10 (character 3 is 6), due 2024-06-15 at 20.
const QString kArrecadacao10 = QStringLiteral("82610000001234500012024061500000000000000000");
// Segment 6 (free field at 24) with modulo 11 (character 3 is 8), due 2025-01-10.
const QString kArrecadacao11 = QStringLiteral("86890000009990000012345202501101111111111111");

// The fields of one bar-code type: the bar code (kind 0) and the typed line (kind 1), the free
// field of the typed line in three pieces.
std::vector<CampoLeiaute> campos(Leitura leitura)
{
    if (leitura == Leitura::CodigoBarra)
        return { { 4, QStringLiteral("CAMPO_LIVRE"), QStringLiteral("Campo Livre"), 20, 25 },
            { 1, QStringLiteral("CODIGO_BANCO_FAVORECIDO"), QStringLiteral("Banco"), 1, 3 },
            { 2, QStringLiteral("FATOR_VENCIMENTO"), QStringLiteral("Fator"), 6, 4 },
            { 3, QStringLiteral("VALOR_DOCUMENTO"), QStringLiteral("Valor"), 10, 10 } };
    return { { 1, QStringLiteral("CODIGO_BANCO_FAVORECIDO"), QStringLiteral("Banco"), 1, 3 },
        { 6, QStringLiteral("CAMPO_LIVRE"), QStringLiteral("Campo Livre"), 22, 10 },
        { 4, QStringLiteral("CAMPO_LIVRE"), QStringLiteral("Campo Livre"), 5, 5 },
        { 5, QStringLiteral("CAMPO_LIVRE"), QStringLiteral("Campo Livre"), 11, 10 },
        { 2, QStringLiteral("FATOR_VENCIMENTO"), QStringLiteral("Fator"), 34, 4 },
        { 3, QStringLiteral("VALOR_DOCUMENTO"), QStringLiteral("Valor"), 38, 10 } };
}

Leiaute leiaute(Leitura leitura)
{
    return Leiaute(campos(leitura));
}

QMap<QString, QVariant> porColuna(const Decodificacao& d)
{
    QMap<QString, QVariant> r;
    if (const auto* campos = std::get_if<std::vector<ValorCampo>>(&d))
        for (const ValorCampo& c : *campos)
            r.insert(c.nomeCampo, c.valor);
    return r;
}

// Every check digit these codes rely on, in one table: the routine's answer for a text and the
// answer expected.
TEST(CodigoBoleto, TheCheckDigitsOfSlipsAndCollectionCodes)
{
    const QString linha = QStringLiteral("23791234546789012345767890123457110000000012345");
    const auto trocado = [](QString texto, int posicao) {
        texto[posicao - 1] = texto[posicao - 1] == u'0' ? u'1' : u'0';
        return texto;
    };
    const auto febraban = [](const QString& codigo) {
        return std::holds_alternative<CodBarFEBRABAN>(DecompoeCodBarFEBRABAN(codigo, {})) ? 1 : 0;
    };
    const auto bloco = [](const char* b1, const char* b) {
        const QString blocos[4] = { QString::fromLatin1(b1), QString::fromLatin1(b), {}, {} };
        return verificaBloco(blocos, 2) ? 0 : 1;
    };
    QString codigo10Como7 = kArrecadacao10;
    codigo10Como7[2] = u'7';
    struct Caso {
        const char* caso;
        int obtido;
        int esperado;
    };
    const Caso casos[] = {
        // Modulo 10: 5 x 2 = 10 adds 1 + 0; a dot takes no weight; remainder 0; a sum of 0.
        { "mod 10, a product above 9", CalculaDigitoVerificador(QStringLiteral("5"), 10), 9 },
        { "mod 10, a non-digit skipped", CalculaDigitoVerificador(QStringLiteral("1.2"), 10),
            CalculaDigitoVerificador(QStringLiteral("12"), 10) },
        { "mod 10, remainder 0", CalculaDigitoVerificador(QStringLiteral("19"), 10), 0 },
        { "mod 10, a sum of 0", CalculaDigitoVerificador(QStringLiteral("000"), 10), 0 },
        // Modulo 11: remainders 0 and 1 give 0, 10 gives 1.
        { "mod 11, remainder 0", CalculaDigitoVerificador(QStringLiteral("31"), 11), 0 },
        { "mod 11, remainder 1", CalculaDigitoVerificador(QStringLiteral("6"), 11), 0 },
        { "mod 11, remainder 10", CalculaDigitoVerificador(QStringLiteral("5"), 11), 1 },
        { "mod 11, a non-digit skipped", CalculaDigitoVerificador(QStringLiteral("3-1"), 11), 0 },
        { "mod 11, a sum of 0", CalculaDigitoVerificador(QStringLiteral("0000"), 11), 0 },
        // The slip's general digit at position 5: remainders 0, 1 and 10 give 1.
        { "slip, remainder 0",
            ValidaCodigoBarras(QStringLiteral("84931072247045585304352056174833801412690604")), 1 },
        { "slip, remainder 1",
            ValidaCodigoBarras(QStringLiteral("81811414333776174093192544992070741374847771")), 1 },
        { "slip, remainder 10",
            ValidaCodigoBarras(QStringLiteral("67931144494544373233249351643883170107375043")), 1 },
        { "slip, another remainder", ValidaCodigoBarras(kCodigoBarra), 1 },
        { "slip, a wrong general digit", ValidaCodigoBarras(trocado(kCodigoBarra, 5)), 0 },
        { "slip, shorter than 5", ValidaCodigoBarras(QStringLiteral("2379")), 0 },
        // The typed line's field digits at 10, 21 and 32; the general digit at 33 is not checked.
        { "typed line", ValidaLinhaDigitavel(linha), 1 },
        { "typed line, digit 10", ValidaLinhaDigitavel(trocado(linha, 10)), 0 },
        { "typed line, digit 21", ValidaLinhaDigitavel(trocado(linha, 21)), 0 },
        { "typed line, digit 32", ValidaLinhaDigitavel(trocado(linha, 32)), 0 },
        { "typed line, digit 33", ValidaLinhaDigitavel(trocado(linha, 33)), 1 },
        { "typed line, shorter than 32", ValidaLinhaDigitavel(linha.left(31)), 0 },
        // The collection code's general digit at 4, by modulo 10 for a 6 or 7 at 3, else 11.
        { "collection, 6 at 3", febraban(kArrecadacao10), 1 },
        { "collection, 7 at 3", febraban(QStringLiteral("83750000000500000012024062011111111111111111")), 1 },
        { "collection, 7 at 3 with the digit of a 6", febraban(codigo10Como7), 0 },
        { "collection, 8 at 3", febraban(kArrecadacao11), 1 },
        { "collection, a wrong general digit", febraban(trocado(kArrecadacao11, 4)), 0 },
        // Each block's own digit by block 1's modulus.
        { "block, modulo 10", bloco("826100000015", "234500012021"), 1 },
        { "block, modulo 10, wrong", bloco("826100000015", "234500012020"), 0 },
        { "block, modulo 11", bloco("868900000090", "990000012346"), 1 },
        { "block, modulo 11, wrong", bloco("868900000090", "990000012341"), 0 },
    };
    for (const Caso& c : casos)
        EXPECT_EQ(c.obtido, c.esperado) << c.caso;
}

TEST(CodigoBoleto, OneSlipAsBarCodeAndAsPrintedTypedLineDecodesToTheSameColumns)
{
    const auto barra = leCodigo(kCodigoBarra, leiaute(Leitura::CodigoBarra), Leitura::CodigoBarra);
    const auto linha = leCodigo(kLinhaImpressa, leiaute(Leitura::LinhaDigitavel), Leitura::LinhaDigitavel);
    ASSERT_TRUE(std::holds_alternative<std::vector<ValorCampo>>(barra))
        << std::get<Recusa>(barra).motivo.toStdString();
    ASSERT_TRUE(std::holds_alternative<std::vector<ValorCampo>>(linha))
        << std::get<Recusa>(linha).motivo.toStdString();
    const auto colunas = porColuna(barra);
    EXPECT_EQ(colunas, porColuna(linha));
    EXPECT_EQ(colunas.value("CODIGO_BANCO_FAVORECIDO").toString(), QStringLiteral("237"));
    EXPECT_EQ(colunas.value("FATOR_VENCIMENTO").toString(), QStringLiteral("1000"));
    EXPECT_EQ(colunas.value("CAMPO_LIVRE").toString(), QStringLiteral("1234567890123456789012345"));
    EXPECT_EQ(text::Decimal::fromVariant(colunas.value("VALOR_DOCUMENTO")),
        text::Decimal::fromCoefficient(12345, 2));
    // The layout's first naming of each column gives the order of the answer.
    EXPECT_EQ(std::get<std::vector<ValorCampo>>(barra).front().nomeCampo,
        QStringLiteral("CODIGO_BANCO_FAVORECIDO"));
    EXPECT_EQ(converteLinhaDigitavelCodigoBarra(semSeparadores(kLinhaImpressa)), kCodigoBarra);
}

TEST(CodigoBoleto, AMalformedSlipCodeIsRefusedWithItsText)
{
    QString digitoErrado = kCodigoBarra;
    digitoErrado[20] = u'9';
    QString letra = kCodigoBarra;
    letra[20] = u'A';
    QString linhaErrada = semSeparadores(kLinhaImpressa);
    linhaErrada[12] = u'0';
    struct Caso {
        QString codigo;
        Leitura leitura;
        const char* recusa;
    };
    const Caso casos[] = {
        { kCodigoBarra + u'1', Leitura::CodigoBarra, kQuantidadeCodigoBarra },
        { digitoErrado, Leitura::CodigoBarra, kCodigoBarraIncorreto },
        { letra, Leitura::CodigoBarra, kCodigoBarraIncorreto },
        { semSeparadores(kLinhaImpressa) + u'0', Leitura::LinhaDigitavel, kQuantidadeLinhaDigitavel },
        { linhaErrada, Leitura::LinhaDigitavel, kLinhaDigitavelIncorreta },
        { kLinhaImpressa.left(20) + u'-' + kLinhaImpressa.mid(21), Leitura::LinhaDigitavel,
            kLinhaDigitavelIncorreta },
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.codigo.toStdString());
        const auto r = leCodigo(c.codigo, leiaute(c.leitura), c.leitura);
        ASSERT_TRUE(std::holds_alternative<Recusa>(r));
        EXPECT_EQ(std::get<Recusa>(r).motivo, QString::fromUtf8(c.recusa));
    }
}

// A layout reaching past the code, or an amount piece that is no number, decodes nothing at all.
TEST(CodigoBoleto, ALayoutTheCodeCannotFillDecodesNothing)
{
    auto longo = campos(Leitura::CodigoBarra);
    longo.push_back({ 5, QStringLiteral("NOSSO_NUMERO"), QStringLiteral("Nosso Número"), 40, 10 });
    const auto curto = decodifica(kCodigoBarra, Leiaute(longo), Leitura::CodigoBarra);
    ASSERT_TRUE(std::holds_alternative<Recusa>(curto));
    EXPECT_EQ(std::get<Recusa>(curto).motivo,
        QStringLiteral(
            "Atenção! Quantidade de dígitos do Código de Barra é insuficiente para a parametrização desse "
            "banco!\rExistem campos parametrizados que vão até a posição 49 e o código de barras informado "
            "possui apenas 44 posições."));
    auto valorNoCampoLivre = campos(Leitura::CodigoBarra);
    valorNoCampoLivre[3].posicao = 1;
    valorNoCampoLivre[3].tamanho = 44;
    const QString comLetra = kCodigoBarra.left(30) + u'X' + kCodigoBarra.mid(31);
    const auto r = decodifica(comLetra, Leiaute(valorNoCampoLivre), Leitura::CodigoBarra);
    ASSERT_TRUE(std::holds_alternative<Recusa>(r));
    EXPECT_EQ(std::get<Recusa>(r).motivo, QString::fromUtf8(kCodigoBarraIncorreto));
}

TEST(CodigoBoleto, ACollectionCodeTellsItsAmountDueDateAndBlocks)
{
    struct Caso {
        QString codigo;
        QDate emissao;
        qint64 centavos;
        QDate vencimento;
        QString blocos[4];
    };
    const Caso casos[] = {
        { kArrecadacao10, QDate(2024, 6, 1), 12345, QDate(2024, 6, 15),
            { "826100000015", "234500012021", "406150000007", "000000000000" } },
        // A due date before the title's issue is not taken.
        { kArrecadacao10, QDate(2024, 7, 1), 12345, QDate(),
            { "826100000015", "234500012021", "406150000007", "000000000000" } },
        { kArrecadacao11, QDate(2024, 12, 20), 99900, QDate(2025, 1, 10),
            { "868900000090", "990000012346", "520250110110", "111111111112" } },
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.codigo.toStdString() + " " + c.emissao.toString(Qt::ISODate).toStdString());
        const auto r = DecompoeCodBarFEBRABAN(c.codigo, c.emissao);
        ASSERT_TRUE(std::holds_alternative<CodBarFEBRABAN>(r)) << std::get<Recusa>(r).motivo.toStdString();
        const CodBarFEBRABAN& d = std::get<CodBarFEBRABAN>(r);
        EXPECT_EQ(d.valorCentavos, c.centavos);
        EXPECT_EQ(d.dataVencimento, c.vencimento);
        EXPECT_EQ(PossuiVencimentoCodBarFEBRABAN(c.codigo, c.emissao), c.vencimento.isValid());
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(d.bloco(i), c.blocos[i]) << i;
        EXPECT_EQ(d.linhaDigitavel().size(), 48);
    }
    // The same code read with the other modulus fails its general digit.
    QString outroModulo = kArrecadacao10;
    outroModulo[2] = u'8';
    QString letra = kArrecadacao11;
    letra[30] = u'x';
    for (const QString& c : { outroModulo, letra })
        EXPECT_EQ(
            std::get<Recusa>(DecompoeCodBarFEBRABAN(c, {})).motivo, QString::fromUtf8(kDigitoVerificador));
    for (const QString& c : { kArrecadacao10 + u'0', kArrecadacao10.left(43) })
        EXPECT_EQ(std::get<Recusa>(DecompoeCodBarFEBRABAN(c, {})).motivo,
            QString::fromUtf8(kQuantidadeCodigoBarra));
}

TEST(CodigoBoleto, ATypedBlockIsCheckedByTheFirstBlocksModulus)
{
    struct Caso {
        std::array<const char*, 4> blocos;
        int bloco;
        const char* recusa;
    };
    const Caso casos[] = {
        { { "826100000015", "234500012021", "406150000007", "000000000000" }, 4, nullptr },
        { { "82610000001", "", "", "" }, 1, kBlocoDozeDigitos },
        { { "82610000001", "", "406150000007", "" }, 3, kBlocoUmPrimeiro },
        { { "826100000015", "234500012022", "", "" }, 2, kDigitoBloco },
        // The 12th character read as 0 when it is no digit: right only where the digit is 0.
        { { "826100000015", "", "", "00000000000X" }, 4, nullptr },
        { { "826100000015", "23450001202X", "", "" }, 2, kDigitoBloco },
        { { "868900000090", "990000012346", "", "" }, 2, nullptr },
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.bloco);
        const QString blocos[4] = { QString::fromLatin1(c.blocos[0]), QString::fromLatin1(c.blocos[1]),
            QString::fromLatin1(c.blocos[2]), QString::fromLatin1(c.blocos[3]) };
        const auto r = verificaBloco(blocos, c.bloco);
        EXPECT_EQ(r.has_value(), c.recusa != nullptr);
        if (r && c.recusa) {
            EXPECT_EQ(r->motivo, QString::fromUtf8(c.recusa));
        }
    }
}

// Lines arrive in packets cut anywhere, CR LF included; each line is answered with its number, the
// good ones decoded whole and the malformed ones refused with their reason.
TEST(CodigoBoleto, AStreamOfLinesIsAnsweredLineByLine)
{
    QString errado = kCodigoBarra;
    errado[43] = u'6';
    const QByteArray arquivo = (kCodigoBarra + QStringLiteral("\r\n\r\n") + errado + QStringLiteral("\r\n")
        + kCodigoBarra.left(30) + QStringLiteral("\r\n") + kCodigoBarra)
                                   .toLatin1();
    // Packets of one byte split every CR LF; of 7, lines in the middle of a packet; the whole file.
    const auto divide = [&](qsizetype tamanho) {
        LeitorLinhas leitor;
        std::vector<LeitorLinhas::Linha> lidas;
        for (qsizetype i = 0; i < arquivo.size(); i += tamanho)
            for (auto& l : leitor.acrescenta(
                     QByteArrayView(arquivo).sliced(i, std::min<qsizetype>(tamanho, arquivo.size() - i))))
                lidas.push_back(l);
        if (auto ultima = leitor.termina())
            lidas.push_back(*ultima);
        return lidas;
    };
    const std::vector<LeitorLinhas::Linha> linhas = divide(7);
    for (qsizetype tamanho : { qsizetype(1), arquivo.size() }) {
        const auto outras = divide(tamanho);
        ASSERT_EQ(outras.size(), linhas.size()) << tamanho;
        for (size_t i = 0; i < linhas.size(); ++i) {
            EXPECT_EQ(outras[i].numero, linhas[i].numero) << tamanho;
            EXPECT_EQ(outras[i].texto, linhas[i].texto) << tamanho;
        }
    }
    ASSERT_EQ(linhas.size(), 5u);
    std::vector<std::pair<int, QString>> recusas;
    int boas = 0;
    for (const auto& l : linhas) {
        EXPECT_FALSE(l.texto.contains(u'\r'));
        const auto r = leCodigo(l.texto, leiaute(Leitura::CodigoBarra), Leitura::CodigoBarra);
        if (const auto* recusa = std::get_if<Recusa>(&r))
            recusas.emplace_back(l.numero, recusa->motivo);
        else
            boas += porColuna(r).size() == 4 ? 1 : 0;
    }
    EXPECT_EQ(boas, 2);
    const QString incorreto = QString::fromUtf8(kCodigoBarraIncorreto);
    // A short code whose digit happens to hold is refused by the layout it cannot fill.
    const QString curto
        = QStringLiteral("Atenção! Quantidade de dígitos do Código de Barra é insuficiente para a "
                         "parametrização desse banco!\rExistem campos parametrizados que vão até a "
                         "posição 44 e o código de barras informado possui apenas 30 posições.");
    EXPECT_EQ(
        recusas, (std::vector<std::pair<int, QString>> { { 2, incorreto }, { 3, incorreto }, { 4, curto } }));
}

} // namespace
