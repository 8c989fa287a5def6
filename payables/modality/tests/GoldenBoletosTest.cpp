// The field layouts of the slip banks decoded against golden files beside the tests
// (NORVA_UPDATE_GOLDEN=1 writes the files instead): for each bank a bar-code type whose layout cuts
// the bank's free field into its parts, a sample slip read as its bar code and as its typed line
// giving the same columns, and Santander's typed line converted back into its bar code.

#include <QDir>
#include <QFile>

#include "frame/Rotinas.h"
#include "payables/modality/CodigoBoleto.h"
#include "platform/text/Decimal.h"

#include <gtest/gtest.h>

namespace {

using namespace boleto;

// A part of the free field (25 characters): the column it goes to, from where (1-based) and how long.
struct Parte {
    const char* nomeCampo;
    int inicio;
    int tamanho;
};

struct BancoBoleto {
    const char* arquivo;
    const char* banco;
    const char* campoLivre; // the sample slip's free field
    std::vector<Parte> partes;
};

const BancoBoleto kBancos[] = {
    { "bradesco", "237", "1234091234567890100567890", { { "CARTEIRA", 5, 2 }, { "NOSSO_NUMERO", 7, 11 } } },
    { "banco-do-brasil", "001", "0000001234567000000012317",
        { { "NOSSO_NUMERO", 7, 17 }, { "CARTEIRA", 24, 2 } } },
    { "itau", "341", "1091234567801234123456000", { { "CARTEIRA", 1, 3 }, { "NOSSO_NUMERO", 4, 8 } } },
    { "santander", "033", "9123456700000001234560101", { { "NOSSO_NUMERO", 9, 13 }, { "CARTEIRA", 23, 3 } } },
    { "real", "356", "1234567890150000000123456", { { "NOSSO_NUMERO", 13, 13 } } },
    { "unibanco", "409", "5123456700000000012345675", { { "NOSSO_NUMERO", 11, 14 } } },
    { "citibank", "745", "3123456789012800000123456", { { "CARTEIRA", 2, 3 }, { "NOSSO_NUMERO", 14, 12 } } },
    { "hsbc", "399", "1234567000000012345634562", { { "NOSSO_NUMERO", 8, 13 } } },
    { "sicoob", "756", "1305901012345600001234001", { { "CARTEIRA", 1, 1 }, { "NOSSO_NUMERO", 15, 8 } } },
    { "sicredi", "748", "1124123456701230012345105", { { "CARTEIRA", 2, 1 }, { "NOSSO_NUMERO", 3, 9 } } },
    { "banrisul", "041", "2112341234567123456784012", { { "NOSSO_NUMERO", 14, 8 } } },
    { "safra", "422", "7012340001234561234567892", { { "NOSSO_NUMERO", 16, 9 } } },
    { "sofisa", "637", "1120001234567800000000000", { { "CARTEIRA", 1, 3 }, { "NOSSO_NUMERO", 4, 11 } } },
};

// Due factor 9750 and 1.234,56.
const char* const kFatorValor = "97500000123456";

// Where a character of the free field stands in the typed line: its three fields hold 5, 10 and 10
// characters, each followed by the field's own digit.
int posicaoNaLinha(int livre)
{
    return livre <= 5 ? 4 + livre : livre <= 15 ? 5 + livre : 6 + livre;
}

// The layout of the bank's bar-code type for one reading: the slip's fixed parts, the whole free
// field and the bank's parts of it (a part spanning two fields of the typed line in two rows).
std::vector<CampoLeiaute> campos(const BancoBoleto& b, Leitura leitura)
{
    const bool barra = leitura == Leitura::CodigoBarra;
    std::vector<CampoLeiaute> r { { 1, QStringLiteral("CODIGO_BANCO"), QStringLiteral("Banco"), 1, 3 },
        { 2, QStringLiteral("MOEDA"), QStringLiteral("Moeda"), 4, 1 },
        { 3, QStringLiteral("DIGITO_CODIGO_BARRA"), QStringLiteral("Dígito"), barra ? 5 : 33, 1 },
        { 4, QStringLiteral("FATOR_VENCIMENTO"), QStringLiteral("Fator"), barra ? 6 : 34, 4 },
        { 5, QStringLiteral("VALOR_DOCUMENTO"), QStringLiteral("Valor"), barra ? 10 : 38, 10 } };
    std::vector<Parte> partes { { "CAMPO_LIVRE", 1, 25 } };
    partes.insert(partes.end(), b.partes.begin(), b.partes.end());
    int ordem = 10;
    for (const Parte& p : partes) {
        if (barra) {
            r.push_back({ ordem++, QLatin1String(p.nomeCampo), QString(), 19 + p.inicio, p.tamanho });
            continue;
        }
        // Cut where the typed line's field digits interrupt the free field.
        for (int i = p.inicio; i < p.inicio + p.tamanho;) {
            const int fimDoCampo = i <= 5 ? 5 : i <= 15 ? 15 : 25;
            const int n = std::min(p.inicio + p.tamanho, fimDoCampo + 1) - i;
            r.push_back({ ordem++, QLatin1String(p.nomeCampo), QString(), posicaoNaLinha(i), n });
            i += n;
        }
    }
    return r;
}

// The sample slip of a bank: its bar code with the general digit that makes it valid, and its typed
// line with each field's digit.
std::pair<QString, QString> amostra(const BancoBoleto& b)
{
    const QString inicio = QLatin1String(b.banco) + u'9';
    const QString livre = QLatin1String(b.campoLivre);
    QString codigo;
    for (char d = '0'; d <= '9'; ++d) {
        codigo = inicio + QLatin1Char(d) + QLatin1String(kFatorValor) + livre;
        if (ValidaCodigoBarras(codigo))
            break;
    }
    const auto campo = [](const QString& s) { return s + QString::number(CalculaDigitoVerificador(s, 10)); };
    const QString linha = campo(inicio + livre.left(5)) + campo(livre.mid(5, 10)) + campo(livre.mid(15, 10))
        + codigo[4] + QLatin1String(kFatorValor);
    return { codigo, linha };
}

QString texto(const QVariant& v)
{
    if (v.typeId() != QMetaType::QString)
        if (const auto d = text::Decimal::fromVariant(v))
            return d->toPlainString();
    return v.toString();
}

QString colunas(const Decodificacao& d)
{
    if (const auto* r = std::get_if<Recusa>(&d))
        return QStringLiteral("refused: ") + r->motivo;
    QString s;
    for (const ValorCampo& c : std::get<std::vector<ValorCampo>>(d))
        s += c.nomeCampo + u'=' + texto(c.valor) + u'\n';
    return s;
}

TEST(GoldenBoletos, EachBanksLayoutDecodesItsSlipAsBarCodeAndTypedLineToTheGoldenColumns)
{
    for (const BancoBoleto& b : kBancos) {
        SCOPED_TRACE(b.arquivo);
        const auto [codigo, linha] = amostra(b);
        ASSERT_TRUE(ValidaLinhaDigitavel(linha));
        const QString pelaBarra
            = colunas(leCodigo(codigo, Leiaute(campos(b, Leitura::CodigoBarra)), Leitura::CodigoBarra));
        const QString pelaLinha
            = colunas(leCodigo(linha, Leiaute(campos(b, Leitura::LinhaDigitavel)), Leitura::LinhaDigitavel));
        // The two readings of one slip are one set of columns.
        EXPECT_EQ(pelaBarra.toStdString(), pelaLinha.toStdString());
        QString atual = QStringLiteral("bar code: ") + codigo + QStringLiteral("\ntyped line: ") + linha
            + u'\n' + pelaBarra;
        EXPECT_EQ(converteLinhaDigitavelCodigoBarra(linha), codigo);
        if (qstrcmp(b.banco, "033") == 0)
            atual
                += QStringLiteral("CODIGO_BARRA_BOLETO=") + converteLinhaDigitavelCodigoBarra(linha) + u'\n';
        QFile arquivo(QDir::cleanPath(QStringLiteral(NORVA_TEST_DATA "/../../modality/tests/golden/boletos/")
            + QLatin1String(b.arquivo) + QStringLiteral(".txt")));
        if (qEnvironmentVariableIntValue("NORVA_UPDATE_GOLDEN") == 1) {
            QDir().mkpath(QFileInfo(arquivo).path());
            ASSERT_TRUE(arquivo.open(QIODevice::WriteOnly | QIODevice::Truncate));
            arquivo.write(atual.toUtf8());
            continue;
        }
        ASSERT_TRUE(arquivo.open(QIODevice::ReadOnly)) << arquivo.fileName().toStdString();
        EXPECT_EQ(atual.toStdString(), QString::fromUtf8(arquivo.readAll()).toStdString());
    }
}

} // namespace
