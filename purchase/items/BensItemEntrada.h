#pragma once

// The fixed assets an incoming-invoice item brings into the asset register and the CIAP credit
// instalments of those assets: the rules that need no window. The item form and the invoice's
// item save both run them on the current row of the invoice's item dataset.

#include <QString>
#include <QVariant>

#include "platform/db/Dataset.h"
#include "platform/text/Decimal.h"
#include "purchase/items/ContextoItemNota.h"

// How the entry category treats the assets of its items.
struct ControlePatrimonialItem {
    // 1: the category has asset control.
    int controle = 0;
    // "A" acquisition, "T" transfer, "R" return from repair; empty without asset control.
    QString operacao;

    // Asset control with the operation "A" or "T": the item generates assets.
    bool geraBens() const;
};

// The CIAP instalments of an item as the database holds them.
struct ParcelasCiap {
    int quantidade = 0;
    text::Decimal total;
};

class BensItemEntrada {
public:
    // The item row and its invoice belong to the caller.
    BensItemEntrada(db::Dataset& item, ContextoItemNota& nota, ControlePatrimonialItem controle);

    // The code proposed for a new asset: 1 for an empty register, else the greatest code of every
    // company plus 1, so that it is free in every company.
    static double ProximoCodigoBem();
    // Whether an asset of the company with that code belongs to another item (an asset with no
    // item counts as another's).
    static bool CodigoBemEmUso(const QString& codigo, const QVariant& empresa, double sequencialItem);
    // ID_BEM of the company's asset with that code; 0 when there is none.
    static double BuscaIdBem(const QVariant& codigo, const QVariant& empresa);
    // The useful life in years of an annual depreciation rate in percent; 0 for a rate of 0.
    static text::Decimal VidaUtil(const text::Decimal& taxa);
    // The value of one CIAP instalment, with the three decimals of its edit; 0 without a number.
    static text::Decimal ValorParcelaCiap(const text::Decimal& credito, int parcelas);
    // Why the generated instalments do not agree with the item (their number and the credit, each
    // sum compared at four decimals); empty when they agree.
    static QString DivergenciaParcelasCiap(
        int parcelasInformadas, const ParcelasCiap& geradas, const text::Decimal& credito);
    // Deletes every CIAP instalment of the item, inside the caller's transaction when one is open
    // and committed at once otherwise.
    static void excluirCiapItem(double sequencialItem);

    const ControlePatrimonialItem& controle() const { return m_controle; }

    // The depreciation base of one unit: the unit cost entering stock less the unit ICMS credited
    // through the CIAP.
    text::Decimal BaseDepreciacao() const;
    // The unit ICMS of the CIAP must stay below the item's unit price; otherwise the refusal's text.
    QString VerificaValorCiap() const;

    // Generates the assets of a new item from its asset data, after the item row was written, inside
    // the caller's transaction (one of its own when none is open). The initial code is checked again
    // under the register's lock and replaced by the next free code when another item took it meanwhile;
    // returns the code the assets were given (empty when nothing was generated).
    QString GerarBem();
    // Copies the item's asset data into every asset generated from it.
    void atualizaDadosBemPatrimonio();

    // The instalments the database holds for the item.
    ParcelasCiap LeParcelasCiap() const;
    // Asks the database package to generate the item's instalments.
    void GerarParcelasCiap(const text::Decimal& valorParcela);
    // The instalments against the item's figures; empty when they agree or the item takes no CIAP.
    QString VerificaParcelasCiap() const;

private:
    db::Dataset& m_item;
    ContextoItemNota& m_nota;
    ControlePatrimonialItem m_controle;

    double sequencial() const;
    QVariant valor(const char* campo) const;
    text::Decimal decimal(const char* campo) const;
    bool vazio(const char* campo) const;
    void incluiBens(const QString& codigo);
};
