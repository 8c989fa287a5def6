#pragma once

// The item's taxes beside its own ICMS, as rules that need no window: the presumed PIS/COFINS credit
// rate, the default PIS/COFINS rates and switches of a situation, the court-order exclusion of the
// ICMS (and of the poverty fund) from the PIS/COFINS bases, the FCP values and the copy of the
// retained ICMS ST. The item form, the tax engine and the invoice detail form's item save share them.

#include <optional>

#include <QString>

#include "platform/db/Dataset.h"
#include "platform/text/Decimal.h"

class ImpostosItemEntrada {
public:
    // The item row and its invoice header; both belong to the caller.
    ImpostosItemEntrada(db::Dataset& item, db::Dataset& cabecalho);

    // 1 when the supplier holds a court order excluding the ICMS from the PIS/COFINS base; 0 when
    // the order is not set or the supplier is unknown.
    static int BuscaLiminarFornecedor(double codigoFornecedor);
    // The rate of the CFOP's tax observation for the company and tax type (3 PIS, 4 COFINS); 0
    // when there is none or the query fails.
    static double BuscaAliquotaObservacaoImposto(double empresa, double cfop, double tipoImposto);
    // The presumed credit rate of the item as a fraction: the fiscal classification's presumed
    // credit share times the CFOP's observation rate, or that rate alone without a presumed credit.
    // Never raises: a failing look-up counts as no presumed credit.
    static text::Decimal BuscaAliquotaPisCofins(db::Dataset& QueryItem, int Imposto);

    // What a PIS/COFINS situation brings to an item of the company: its type, whether it enters the
    // average cost, the default rates by the company's regime and the base switches.
    struct PadraoPisCofins {
        int tipo = 0;
        int incideCustoMedio = 0;
        text::Decimal aliquotaPis;
        text::Decimal aliquotaCofins;
        int possuiExcecao = 0;
        int deduzIcmsPis = 0;
        int deduzIcmsCofins = 0;
        int deduzFecpPis = 0;
        int deduzFecpCofins = 0;
    };
    // None when the situation is unknown.
    static std::optional<PadraoPisCofins> BuscaPadraoPisCofins(const QString& situacao, double empresa);

    // For a supplier with the court order, the PIS and COFINS bases of the goods value, expenses,
    // discount and freight less the ICMS shown on the NF-e and the poverty fund, as the item's own
    // switches (when it has an exception) or the company's ask; never below 0.
    void DeduzICMSBasePisCofins(const text::Decimal& mercadoria, const text::Decimal& despesas,
        const text::Decimal& desconto, const text::Decimal& frete);

    // campo := base × rate / 100, rounded to the cent by the database.
    void CalculaValorPercentual(const char* campo, const char* aliquota, const char* base);
    // With a retained-ST format of 1 or 2 the retained value is the item's ST value.
    void PropagaICMSSTRetido();

private:
    db::Dataset& m_item;
    db::Dataset& m_cabecalho;

    text::Decimal valor(const char* campo) const;
    double doCabecalho(const char* campo) const;
};
