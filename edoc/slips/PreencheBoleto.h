#pragma once

// The rules by which one receivable title's slip is filled that need no form: the observation's
// tags, the guarantor's tax number, the instruction lines cut from the observation and the amounts
// in the slip component's ten-thousandths.

#include <QDate>
#include <QString>
#include <QStringList>

#include "platform/fiscal/Slip.h"
#include "platform/text/Decimal.h"

namespace boleto {

// An amount as the slip component takes it: ten-thousandths of a real, rounded half away from zero.
fiscal::SlipAmount DecimosMilesimos(const text::Decimal& valor);

// The title's values the observation's tags are replaced with.
struct ValoresObservacao {
    double titulo = 0; // SEQUENCIAL_TITULO_RECEBER, for the invoice and order look-ups
    QString codigoCliente;
    QString codigoRepresentante;
    text::Decimal descontoAbatimento;
    text::Decimal valorMulta;
    text::Decimal multa;
    text::Decimal moraDiaria;
    text::Decimal percentualMoraDiaria;
    text::Decimal valorDesconto;
    text::Decimal desconto;
    QString diasProtesto; // the column's text; empty when null
    QString dataDesconto; // the column's text; empty when null
    QString dataProtesto;
    bool variaveisPadrao = false; // GERAR_OBS_PADRAO_VARIAVEIS = 1
    int opcaoValor = 0;
};

// The observation after its tags, and whether the rebate and the protest days were written into it.
struct ObservacaoSubstituida {
    QString texto;
    bool carregaAbatimento = false; // ObservacaoValorAbatimento
    bool carregaDiasProtesto = false; // ObservacaoDiasProtesto
};

// Each replacer changes every occurrence of its tags; one whose look-up fails (a database error, a
// date that does not convert) answers the text as it was.
QString SubstituiNumeroNota(const QString& texto, double titulo);
QString SubstituiNumeroPedido(const QString& texto, double titulo);
QString SubstituiCodigoClienteAgente(const QString& texto, const QString& cliente, const QString& agente);
QString SubstituiValorAbatimento(const QString& texto, const ValoresObservacao& v, bool& substituiu);
QString SubstituiValorMultaTitulo(const QString& texto, const text::Decimal& valorMulta);
QString SubstituiDiasProtesto(const QString& texto, const ValoresObservacao& v, bool& substituiu);
QString SubstituiMulta(const QString& texto, const text::Decimal& valorMulta, const text::Decimal& multa);
QString SubstituiMoraDiaria(const QString& texto, const text::Decimal& mora, const text::Decimal& percentual);
QString SubstituiDesconto(const QString& texto, const text::Decimal& valor, const text::Decimal& percentual);
QString SubstituiDataDesconto(const QString& texto, const QString& data);
QString SubstituiDataProtesto(const QString& texto, const QString& data);

// All the tags in their order.
ObservacaoSubstituida SubstituiTagsObservacao(const QString& observacao, const ValoresObservacao& v);

// The digits of a tax number with at least 14 places; 14 zeros when it holds none.
QString FormataCNPJAvalista(const QString& texto);

// Eight instruction lines from an observation: line breaks dropped, each line the next sentence
// (up to a full stop followed by a blank or the end of the text, so an amount's thousands point
// stays inside), trimmed and cut to 70 characters; the rest after the last full stop is a line of
// its own and the lines after the text are empty.
QStringList LinhasInstrucaoObservacao(const QString& observacao);

// TempoExpiracao of a slip's PIX code: the whole days from the server's time to the due date, in
// seconds, and two days more.
qint64 TempoExpiracaoPix(const QDateTime& agoraServidor, const QDate& vencimento);

} // namespace boleto
