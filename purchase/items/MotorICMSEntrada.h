#pragma once

// The tax engine of an incoming item: from the item's ICMS, IPI and PIS/COFINS situations it writes
// the ICMS rate, reduction, base and value with the item's shares of the invoice's discount and
// accessory expenses, the IPI, PIS/COFINS and ISS bases and values, and the ICMS relief of a
// special-regime category. It needs no window: the item form sets its controls from the result, and
// the invoice detail form runs it for each item it posts.
//
// The reference rows it reads (tax situations, the nature of operation, the entry category, whether
// the category takes the base as typed) are kept for the engine's life: an item's edits run it many
// times, and the items of one invoice share their rows.

#include <functional>
#include <map>
#include <optional>
#include <utility>
#include <vector>

#include <QString>

#include "frame/U_NORVA_Fiscal.h"
#include "platform/db/Dataset.h"
#include "platform/text/Decimal.h"

// Which values a run recomputes; every switch false still writes what does not depend on one.
struct ChavesICMS {
    bool atualiza_base = false;
    bool atualiza_valor_imposto = false;
    bool atualiza_base_ipi = false;
    bool atualiza_valor_ipi = false;
    bool atualiza_base_pis_cofins = false;
    bool atualiza_base_iss = false;
    bool atualiza_valor_pis = false;
    bool atualiza_valor_cofins = false;
    bool atualiza_valor_iss = false;
    bool atualiza_valor_desoneracao = false;
};

class MotorICMSEntrada {
public:
    // The ICMS situation's row; every flag 0 for an unknown code.
    struct SituacaoICMS {
        int tipo = 0;
        int substituicao = 0;
        int tipoReducao = 0;
        int diferimento = 0;
    };
    struct SituacaoPisCofins {
        int tipo = 0;
        int incideCustoMedio = 0;
    };
    struct Categoria {
        bool transferencia = false;
        bool regime = false;
    };

    struct Entrada {
        QString situacaoIcms;
        QString situacaoIpi;
        QString situacaoPisCofins;
        ChavesICMS chaves;
        // The rate last typed in the ICMS rate edit: situation 090 of a transfer or special-regime
        // category takes it.
        double aliquotaDigitada = 0;
        // Automatic entry taxes fill the rate and the reduction from their rules.
        bool impostoAutomatico = false;
        // The invoice's discount enters the shares (the detail form's discount edit is open).
        bool descontoNota = true;
        // The item is a transport document with DIFAL.
        bool cteDifal = false;
        // Run after the ICMS amounts are written (the item's DIFAL).
        std::function<void()> recalculaDifal;
        // Run last for a single-phase situation (the item's single-phase quantities and values).
        std::function<void()> calculaMonofasico;
    };

    struct Resultado {
        SituacaoICMS icms;
        int tipoIPI = 0;
        SituacaoPisCofins pisCofins;
        Categoria categoria;
        bool monofasica = false;
        QString tipoNatureza;
        // The DIFAL fields apply (an interstate entry, or a transport document with DIFAL).
        bool difal = false;
        // The category takes CIAP credit: the ICMS amounts were left as they were.
        bool ciap = false;
        // The relief computed by this run, when it ran.
        std::optional<text::Decimal> icmsDesonerado;
        std::optional<text::Decimal> valorDesonerado;
    };

    // The item row and its invoice header; both belong to the caller. The item row must be in edit
    // or insert state.
    MotorICMSEntrada(db::Dataset& item, db::Dataset& cabecalho);

    Resultado Calcula(const Entrada& entrada);

    // Reference rows, read once each.
    SituacaoICMS situacaoICMS(const QString& codigo);
    int tipoIPI(const QString& codigo);
    SituacaoPisCofins situacaoPisCofins(const QString& codigo);
    QString tipoNatureza(double cfop);
    Categoria categoria(double sequencialCategoria);
    // False for an import or complement category: a base already typed stays.
    bool BuscaBaseICMS(double sequencialNota);
    // The rows, and the invoice's stored shares, are read again at the next run.
    void Esquece();

    // The situations whose ICMS is single-phase.
    static bool Monofasica(const QString& situacao);

private:
    db::Dataset& m_item;
    db::Dataset& m_cabecalho;
    std::map<QString, SituacaoICMS> m_icms;
    std::map<QString, int> m_ipi;
    std::map<QString, SituacaoPisCofins> m_pisCofins;
    std::map<double, QString> m_natureza;
    std::map<double, Categoria> m_categoria;
    std::map<double, bool> m_buscaBase;
    // The invoice's stored shares, read once for all its items.
    ResiduoRateio m_residuo;
    // The company's country, read once: it decides the tax-included form of every taxed item.
    std::optional<double> m_codigoPaisEmpresa;
    double codigoPaisEmpresa();
    // The item's shares of the invoice's expenses and discount that the IPI, PIS/COFINS and ISS bases
    // take: those just stored, or 0 for a category with CIAP credit.
    text::Decimal m_despesas;
    text::Decimal m_desconto;

    // The item's fields by name, found once per run: a run reads some of them many times. Names are
    // the engine's own literals, compared by address.
    // The fields found by name, kept over the items while the datasets' field lists stay the same.
    mutable std::vector<std::pair<const char*, db::Field*>> m_campos;
    mutable quint64 m_camposVersao = 0;
    mutable std::vector<std::pair<const char*, const db::Field*>> m_camposCabecalho;
    mutable quint64 m_cabecalhoVersao = 0;
    db::Field* campoItem(const char* campo) const;
    text::Decimal valor(const char* campo) const;
    double numero(const char* campo) const;
    double doCabecalho(const char* campo) const;
    void poe(const char* campo, const text::Decimal& v);
    void poe(const char* campo, double v);

    void escreveReducao(const Entrada& e, const Resultado& r, double aliquotaPadrao);
    void escreveSubstituicao(const Resultado& r);
    void escreveICMS(const Entrada& e, Resultado& r, bool flag090);
    void escreveIPI(const Entrada& e, const Resultado& r);
    void escrevePisCofins(const Entrada& e, const Resultado& r);
    void escreveISS(const Entrada& e);
    void escreveDesoneracao(const Entrada& e, Resultado& r);
};
