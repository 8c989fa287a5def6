#pragma once

// Creates the instalments of a payable title: every number is checked before anything is written,
// and the titles and their cost lines are written in one transaction, so a set is created whole or
// not at all.

#include <optional>
#include <stdexcept>
#include <vector>

#include <QDate>
#include <QString>

#include "payables/titles/ParcelasTituloPagar.h"

namespace titulos {

// A refusal with the text to show the user; nothing was written.
class ParcelasRecusadas : public std::runtime_error {
public:
    explicit ParcelasRecusadas(const QString& mensagem)
        : std::runtime_error(mensagem.toStdString())
        , m_mensagem(mensagem)
    {
    }
    const QString& mensagem() const { return m_mensagem; }

private:
    QString m_mensagem;
};

struct PedidoParcelas {
    double sequencialOrigem = 0;
    int quantidade = 0;
    RegraVencimento regra = RegraVencimento::ProjecaoDias;
    QDate inicio;
    int dias = 30;
    std::optional<int> diaFixo;
    // True for forecasts: origin "P" with the issue date and billing location given here.
    bool previsao = false;
    std::optional<QDate> emissaoPrevisao;
    std::optional<double> empresaLocalPrevisao;
    // Contract mode: the title is the first of `quantidade` instalments of this value, the last one
    // created taking what the count times the title's value leaves of it.
    std::optional<text::Decimal> valorContrato;
};

struct ParcelaGerada {
    double chave = 0;
    QString numero;
    QDate vencimento;
    text::Decimal valor;
};

// Creates the instalments over the database `baseDados`. Throws ParcelasRecusadas for a refusal
// and the database's error for a failure, leaving the database as it was in both cases.
std::vector<ParcelaGerada> geraParcelas(const QString& baseDados, const PedidoParcelas& pedido);

} // namespace titulos
