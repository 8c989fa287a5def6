#pragma once

// The rules of a mapped line that need no window: the direction of its PARA CFOP, the keys its
// DE values look the mapping tables up with, and the PIS/COFINS value of a base at a rate.

#include <QString>

#include "platform/text/Decimal.h"

namespace mapeamento {

// Where the operation comes from, for the PARA CFOP's direction.
struct OperacaoCFOP {
    bool nfe = true;
    QString cfopDe;
    // CT-e: the category is exempt from the state rule for the company's state.
    bool excecaoUF = false;
    // CT-e: the issuer is in the company's state.
    bool mesmaUF = true;
};

// The error text when the PARA CFOP does not suit the operation; empty when it does (or no rule
// applies). The text begins with the document number, which the form never has.
QString ErroDirecaoCFOP(const OperacaoCFOP& operacao, const QString& cfopPara, const QString& numero = {});
// The older layouts' check of a PARA CFOP against the DE one of any document: a DE CFOP starting
// with 5, 6 or 7 wants a PARA starting with 1, 2 or 3; the text ("O CFOP informado ...") when the PARA
// does not, empty otherwise.
QString ErroTransformacaoCFOP(const QString& cfopDe, const QString& cfopPara);
// The first digit of an NF-e DE CFOP that restricts the PARA natures (5, 6 or 7 give 1, 2 or 3);
// 0 when none does.
int PrefixoNaturezaEntrada(const QString& cfopDe);

// A DE situation as the column shows it: without "-1".
QString SemMenosUm(const QString& situacao);
// The IPI DE key: without points, left-padded with "0" to three characters.
QString ChaveIPI(const QString& situacao);
// The ICMS ST retained form: 1 when the document's ST value is a number other than zero.
bool FormatoSTRetido(const QString& valorICMSST);
// base × rate / 100 at the cent, halves to even.
text::Decimal ValorContribuicao(const text::Decimal& base, const text::Decimal& aliquota);

} // namespace mapeamento
