/*
 * Answers the questions asked while the cost lines of a payable title are edited and posted. The
 * functions returning an optional text use an empty result for "go ahead" and a text for what the
 * user must be told. pedeLiberacaoVencimento builds on diasMinimoVencimento; the others are
 * independent, and nothing is stored between calls.
 */
#include "payables/titles/RateioTituloPagar.h"

#include <algorithm>

namespace titulos {

namespace {

QString palavra(OperacaoDistribuicao operacao)
{
    switch (operacao) {
    case OperacaoDistribuicao::Adicionar:
        return QStringLiteral("adicionar");
    case OperacaoDistribuicao::Alterar:
        return QStringLiteral("alterar");
    case OperacaoDistribuicao::Excluir:
        return QStringLiteral("excluir");
    }
    return {};
}

} // namespace

std::optional<QString> recusaDistribuicao(OperacaoDistribuicao operacao,
    const std::optional<FuncionarioDistribuicao>& funcionario, const TituloDistribuicao& titulo)
{
    // No employee row and a right without a value both count as 0, so either one refuses the
    // operation.
    if (!funcionario || funcionario->permiteExcluirDistribuicao.value_or(0) == 0)
        return QStringLiteral("Usuário não possui permissão para %1 a Distribuição Financeira !")
            .arg(palavra(operacao));
    const bool aprovadoOuVistado = titulo.situacaoAprovacao == u"A" || titulo.situacaoAprovacao == u"V";
    if (!titulo.aprovacaoPagamento || !aprovadoOuVistado || titulo.origem == u"P")
        return std::nullopt;
    if (funcionario->alterarDistribuicao.value_or(0) == 0)
        return QStringLiteral("Usuário não possui permissão para %1 a Distribuição Financeira de "
                              "Títulos Aprovados ou Vistados !")
            .arg(palavra(operacao));
    return std::nullopt;
}

text::Decimal valorPropostoLinha(
    const text::Decimal& valorTitulo, const std::optional<text::Decimal>& aDistribuir)
{
    return aDistribuir.value_or(valorTitulo);
}

std::optional<QString> avisoFaltaDistribuir(
    const text::Decimal& valorTitulo, const std::optional<text::Decimal>& aDistribuir, const QString& mascara)
{
    const text::Decimal falta = aDistribuir.value_or(valorTitulo);
    // Without a remaining amount the warning always appears, showing the whole title value. With
    // one, exactly 0 or a negative amount stays silent.
    if (aDistribuir && !(falta > text::Decimal()))
        return std::nullopt;
    return QStringLiteral("Atenção! Faltam ") + falta.format(mascara)
        + QStringLiteral(" a serem distribuídos na apuração dos custos!!!");
}

std::optional<QString> recusaRateio(const text::Decimal& valorTitulo, const text::Decimal& somaLinhas)
{
    // The mask is fixed here because it decides the outcome: both sides are compared as formatted,
    // so a difference that does not show in two decimals is accepted.
    const QString mascara = QStringLiteral("##,###,###,##0.00");
    const QString valor = valorTitulo.format(mascara);
    const QString soma = somaLinhas.format(mascara);
    if (valor == soma)
        return std::nullopt;
    return QStringLiteral("O total do rateio custo ( ") + soma + QStringLiteral(" ) não confere com o ")
        + QLatin1Char('\n') + QStringLiteral("valor do título ( ") + valor + QStringLiteral(" ) !");
}

int diasMinimoVencimento(const PrazoLinha& prazo)
{
    int dias = prazo.baixado ? 0 : prazo.diasMinimoEmpresa.value_or(0);
    // The account's minimum is applied last and wins, even on a settled line. With a company
    // minimum of 5, an account minimum of 0 gives 0 and one of -1 is ignored, giving 5.
    if (prazo.diasMinimoEmpenho && *prazo.diasMinimoEmpenho >= 0)
        dias = *prazo.diasMinimoEmpenho;
    return dias;
}

bool pedeLiberacaoVencimento(const PrazoLinha& prazo)
{
    const int minimo = diasMinimoVencimento(prazo);
    if (minimo <= 0)
        return false;
    // A missing date makes the term 0, so release is asked for whenever a minimum exists. Issued
    // on 1 March and due on the 4th is a term of 3: a minimum of 3 passes, 4 asks.
    const qint64 prazoTitulo
        = prazo.emissao.isValid() && prazo.vencimento.isValid() ? prazo.emissao.daysTo(prazo.vencimento) : 0;
    return prazoTitulo < minimo;
}

bool rateioTravadoPelaNota(const NotaDoTitulo& nota)
{
    // Both dates are tested for presence before they are read, and a missing one means no lock.
    // Equal dates do lock.
    return nota.temNota && nota.origemTitulo == u"M" && nota.origemNota == u"M" && nota.dataSistemaCusto
        && nota.dataEntrada && *nota.dataSistemaCusto <= *nota.dataEntrada;
}

} // namespace titulos
