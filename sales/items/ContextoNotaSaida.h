#pragma once

// What the outgoing invoice's item and taxation forms need of the detail form that opens them: the
// invoice row, the clerk's right over values, the document model's CFOP validation and the flag
// that has the database validate the invoice when the detail form closes; the ICMS calculation and
// the nature-of-revenue rule of the invoice.

#include <QString>

namespace db {
class Dataset;
}

// The in/out values of the database's ICMS calculation of an item.
struct ValoresIcmsItem {
    double p_aliquota_icms = 0;
    double p_reducao_icms = 0;
    double p_base_calculo_icms = 0;
    double p_valor_desconto = 0;
    double p_despesas_acessorias_item = 0;
    double p_valor_icms_nfe = 0;
};

class ContextoNotaSaida {
public:
    virtual ~ContextoNotaSaida() = default;

    // The invoice row (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, UF_EMPRESA, ESTADO_CLIENTE, ...).
    virtual db::Dataset& NotaSaida() = 0;
    // The clerk may change quantities and values of the invoice.
    virtual bool UsuarioAutorizadoAlterarNotas() = 0;
    // VALIDA_CFOP of the invoice's document model: 1 checks a CFOP against the states.
    virtual int ValidaCfop() const = 0;
    // The invoice's order category transfers ICMS (NOTA_TRANSFERENCIA_ICMS 1).
    virtual bool NotaTransferenciaIcms() const = 0;
    // The clerk changed taxation rows by hand.
    virtual void MarcaTributacaoAlterada() = 0;
    // The database's ICMS calculation of an item (base and value updated as asked).
    virtual void CalculoIcms(double p_descontos, double p_valor_mercadoria, double p_total_produtos,
        double p_despesas_acessorias_nota, double p_valor_frete, double p_valor_ipi,
        double p_tipo_tributacao_icms, bool p_atualiza_base, bool p_atualiza_valor_imposto,
        ValoresIcmsItem& valores)
        = 0;
    // "O" when the PIS/COFINS situation requires a nature of non-taxed revenue, else "N".
    virtual QString obrigaNaturezaReceitaNTributada(const QString& codigoSituacaoPisCofins) = 0;
};
