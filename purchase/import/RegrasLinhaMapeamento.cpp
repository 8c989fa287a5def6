#include "purchase/import/RegrasLinhaMapeamento.h"

#include <cstdint>

#include "purchase/import/DocumentoMapeamento.h"

namespace mapeamento {

namespace {

// The first character of a CFOP read as a number and written back ("" for none).
QChar primeiroDigito(const QString& cfop)
{
    const QString t = cfop.trimmed();
    return t.isEmpty() ? QChar() : t.at(0);
}

const char* const kFimDentro
    = " está inválido para esta operação! Somente é permitido gravar CFOP de Entrada "
      "para utilização Dentro do Estado! Por favor, verifique!";
const char* const kFimFora = " está inválido para esta operação! Somente é permitido gravar CFOP de Entrada "
                             "para utilização Fora do Estado! Por favor, verifique!";
const char* const kFimExportacao = " está inválido para esta operação! Somente é permitido gravar CFOP de "
                                   "Entrada para utilização em Exportação! Por favor, verifique!";

} // namespace

int PrefixoNaturezaEntrada(const QString& cfopDe)
{
    const QChar d = primeiroDigito(cfopDe);
    if (d == QLatin1Char('5'))
        return 1;
    if (d == QLatin1Char('6'))
        return 2;
    if (d == QLatin1Char('7'))
        return 3;
    return 0;
}

QString ErroDirecaoCFOP(const OperacaoCFOP& operacao, const QString& cfopPara, const QString& numero)
{
    int exigido = 0;
    const char* fim = nullptr;
    if (operacao.nfe) {
        exigido = PrefixoNaturezaEntrada(operacao.cfopDe);
        fim = exigido == 1 ? kFimDentro : exigido == 2 ? kFimFora : kFimExportacao;
    } else if (!operacao.excecaoUF) {
        exigido = operacao.mesmaUF ? 1 : 2;
        fim = operacao.mesmaUF ? kFimDentro : kFimFora;
    }
    if (exigido == 0 || primeiroDigito(cfopPara) == QChar(u'0' + exigido))
        return {};
    return numero + QStringLiteral(" - O CFOP informado ") + cfopPara + QString::fromUtf8(fim);
}

QString ErroTransformacaoCFOP(const QString& cfopDe, const QString& cfopPara)
{
    const int exigido = PrefixoNaturezaEntrada(cfopDe);
    if (exigido == 0 || primeiroDigito(cfopPara) == QChar(u'0' + exigido))
        return {};
    const char* fim = exigido == 1 ? kFimDentro : exigido == 2 ? kFimFora : kFimExportacao;
    return QStringLiteral("O CFOP informado ") + cfopPara + QString::fromUtf8(fim);
}

QString SemMenosUm(const QString& situacao)
{
    // Most situations carry no "-1": they are given back shared, not copied.
    bool menosUm = false;
    for (qsizetype i = 1; i < situacao.size() && !menosUm; ++i)
        menosUm = situacao[i - 1] == u'-' && situacao[i] == u'1';
    if (!menosUm)
        return situacao;
    QString s = situacao;
    return s.remove(QStringLiteral("-1"));
}

QString ChaveIPI(const QString& situacao)
{
    // A situation of three or more places and no point is its own key; a shorter one is padded
    // in one step.
    if (!situacao.contains(u'.'))
        return situacao.size() >= 3 ? situacao : situacao.rightJustified(3, QLatin1Char('0'));
    QString s = situacao;
    return s.remove(QLatin1Char('.')).rightJustified(3, QLatin1Char('0'));
}

bool FormatoSTRetido(const QString& valorICMSST)
{
    return !valorICMSST.trimmed().isEmpty() && valorDoXML(valorICMSST) != text::Decimal();
}

text::Decimal ValorContribuicao(const text::Decimal& base, const text::Decimal& aliquota)
{
    const text::Decimal produto = base * aliquota;
    // A hundredth of the product at two places is its coefficient rid of its own places, halves to
    // even, over a scale of two: done in one integer step when the coefficient has up to 18 digits.
    constexpr text::Decimal::Coefficient kLimite = 1'000'000'000'000'000'000;
    const text::Decimal::Coefficient c = produto.coefficient();
    const int casas = produto.scale();
    if (casas <= 18 && c > -kLimite && c < kLimite) {
        const std::uint64_t m = c < 0 ? std::uint64_t(-c) : std::uint64_t(c);
        std::uint64_t passo = 1;
        for (int i = 0; i < casas; ++i)
            passo *= 10;
        std::uint64_t q = m / passo;
        const std::uint64_t resto = m % passo;
        if (resto * 2 > passo || (resto * 2 == passo && (q & 1) != 0))
            ++q;
        const auto v = static_cast<std::int64_t>(q);
        return text::Decimal::fromCoefficient(c < 0 ? -v : v, 2);
    }
    return produto.dividedBy(text::Decimal::fromCoefficient(100, 0), 2, text::Decimal::Rounding::HalfEven);
}

} // namespace mapeamento
