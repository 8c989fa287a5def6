/*
 * Decides, from the values the caller passes in, whether an integration step of an invoice or a
 * load goes ahead. Nothing is read from a database or kept between calls, and text codes are
 * trimmed before they are compared.
 */
#include "edoc/server/U_eDoc_RegrasIntegracoes.h"

bool notaFaturavelSupplierPay(const QString& situacao, int formaEmissao, int enviaFSDA)
{
    const QString s = situacao.trimmed();
    if (formaEmissao != 5)
        return s == u"A";
    if (enviaFSDA == 1)
        return s == u"A" || s == u"P";
    return s == u"A";
}

QString avaliaPreAutorizacaoCartao(const TPreAutorizacaoCartao& autorizacao, const QDateTime& agora,
    const text::Decimal& totalNota, const QString& pedido)
{
    const QString inicio = QStringLiteral("A Pré Autorização do Cartão de Crédito do Pedido ") + pedido;
    // A missing pre-authorisation or an invalid date counts as expired. This test comes first, so
    // status and amount are judged on a current authorisation; a moment equal to the limit still
    // passes.
    if (!autorizacao.existe || !autorizacao.vigencia.isValid() || agora > autorizacao.vigencia)
        return inicio + QStringLiteral(" expirou!");
    if (autorizacao.status != 2 && autorizacao.status != 7)
        return inicio + QStringLiteral(" está com status (") + autorizacao.descricaoStatus + u')';
    if (totalNota > autorizacao.valor)
        return QStringLiteral("O Valor da Nota Fiscal (") + totalNota.format(QStringLiteral("#,##0.00"))
            + QStringLiteral(") ultrapassa o valor Pré Autorizado no Cartão de Crédito (")
            + autorizacao.valor.format(QStringLiteral("#,##0.00")) + u')';
    return {};
}

bool layoutFormularioMonitoramento(const QString& layout)
{
    const QString l = layout.trimmed();
    return l == u"T" || l == u"A";
}

std::optional<bool> statusMonitoramentoEnvia(const QString& status)
{
    const QString s = status.trimmed();
    if (s == u"P")
        return true;
    bool numero = false;
    // "0" and "0.0" both give true and "3" gives false, while an empty text fails the conversion
    // and gives none.
    const double valor = s.toDouble(&numero);
    if (!numero)
        return std::nullopt;
    return valor == 0;
}

QString tipoRemessaBoleto(const QString& tipo)
{
    const QString t = tipo.trimmed();
    return t.isEmpty() ? QStringLiteral("SM") : t;
}
