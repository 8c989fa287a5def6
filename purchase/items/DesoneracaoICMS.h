#pragma once

// The ICMS relief of an incoming item, as rules that need no window: which formula and motive the
// billing calculation method, the SUFRAMA registration or public body, the tax type, the company's
// tax benefit and the item's SEFAZ resolution give, the three formulas, and the look-ups they use.

#include <QDateTime>
#include <QString>

#include "platform/db/Dataset.h"
#include "platform/text/Decimal.h"

class DesoneracaoICMS {
public:
    enum class Acao {
        Nada, // the relief fields keep their values
        Limpa, // a relief above 0 becomes 0, its motive and code emptied
        F1, // rate × base
        F2, // goods value grossed up by the rate, times the rate
        F3, // the reduced form of F2
    };
    struct Decisao {
        Acao acao = Acao::Nada;
        int motivo = 0;
        // The adjustment code is written with the motive.
        bool comCodigo = false;
    };

    struct Entrada {
        QString metodo; // calculo_faturamento: "METODO_M", "METODO_E", "METODO_H", "METODO_O", "METODO_P"
        QString suframa;
        QDateTime validadeSuframa;
        QDateTime dataEntrada;
        int orgaoPublico = 0;
        int tipoTributacao = 0;
        int exigeBeneficio = 0;
        bool possuiBeneficio = false;
        int resolucaoSefaz = 0;
        int diferimento = 0;
        int tipoReducao = 0;
        text::Decimal aliquota; // A
        text::Decimal base; // B
        text::Decimal mercadoria; // V
        text::Decimal reducao; // R
    };

    // A relief rate of 100 % or more leaves no divisor for F2 and F3.
    static bool AliquotaValida(const text::Decimal& aliquota);

    static Decisao Decide(const Entrada& e);
    // The value of a formula; unrounded. 0 for F2 and F3 with a rate the entry refuses.
    static text::Decimal Valor(Acao formula, const Entrada& e);

    // exige_beneficio_fiscal_icms of the company; 0 without a row.
    static int ExigeBeneficioFiscalICMS(double codigoEmpresa);
    static bool PossuiBeneficioICMS(const QString& situacao, double codigoEmpresa);
    // The relief adjustment code of the state and entry category; empty when none.
    static QString BuscaCodigoAjusteDesonerado(const QString& uf, double sequencialCategoria);

    // Recomputes VALOR_DESONERACAO, MOTIVO_DESONERACAO_ICMS and COD_AJUSTE_ICMS_DESONERADO of the item
    // row from its header and the situation's tax type, deferral and reduction type.
    static void CalculaDesoneracaoICMS(db::Dataset& item, db::Dataset& cabecalho, const QString& situacao,
        int tipoTributacao, int diferimento, int tipoReducao);
};
