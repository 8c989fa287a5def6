#pragma once

// The rules of an incoming-invoice item that need no window: the item form and the supplier-document
// import both run them on the current row of the invoice's item dataset.

#include <optional>

#include <QString>
#include <QVariant>

#include "platform/db/Dataset.h"
#include "platform/text/Decimal.h"
#include "purchase/items/ContextoItemNota.h"

class RegrasItemEntrada {
public:
    // The item row the rules read and write, and its invoice; both belong to the caller.
    RegrasItemEntrada(db::Dataset& item, ContextoItemNota& nota);

    // The value rounded by the database (halves away from zero).
    static text::Decimal Redonda(const text::Decimal& VR, int casasDecimais);
    // SEQUENCIAL_PRODUTO of the material's first product; 0 when it has none.
    static double BuscaSequencialProduto(double codigoMaterial);
    // SITUACAO of the material ("D" unblocked, "B" blocked); empty when there is no such material.
    static QString BuscaSituacaoMaterial(const QString& codigoMaterial);
    // The stock room's name when it may receive the material for the company; otherwise an empty
    // text after the error message.
    static QString ValidaAlmoxarifado(double CodigoAlmoxarifado, double CodigoEmpresa, double CodigoMaterial);
    // An approved item of the material on a purchase order delivered on the invoice.
    static bool ExisteOrdemCompraMaterial(double codigoMaterial, double sequencialNotaEntrada);
    // The stock room a new item of the material takes in the company: the material's own when it
    // belongs to the company, else the lowest with an active stock row of the material in the
    // company or in no company, else the material's own; null when there is none.
    static QVariant AlmoxarifadoPadrao(double codigoMaterial, double codigoEmpresa);
    // The factor from the purchase unit to the material's stock unit; none when the database gives none.
    static std::optional<text::Decimal> FatorConversaoCompra(double codigoMaterial, const QString& unidade);
    // A stock quantity in the item's unit expressed in the product's taxable unit.
    static text::Decimal QuantidadeNaUnidadeTributavel(
        const QString& unidadeItem, const QString& unidadeTributavel, const text::Decimal& quantidade);

    // The item's stock quantity in the taxable unit of the material's product.
    text::Decimal QuantidadeUnidadeTributavel(double codigoMaterial) const;
    // QUANTIDADE_UND := QUANTIDADE_CONVERSAO times the conversion factor of the purchase unit (0
    // when there is no factor).
    void CalculaQuantidadeEstoque();
    // The item's stock room against that of the stored item of the same material on the invoice's
    // physical receipt; false after the divergence message. The stock room is named as the form
    // shows it (code and name).
    bool ValidaNotaAlmoxarifado(const QString& codigoAlmoxarifado, const QString& nomeAlmoxarifado);
    // Sum of the quantities of the item's asset location rows.
    text::Decimal QuantidadeLocalizacaoBens() const;
    // Gives the item's assets, in their order, the cost objects of its location rows, each row to
    // as many assets as its quantity; the number of assets updated. Runs inside the caller's
    // transaction.
    int DistribuiObjetoCustoBens();

private:
    db::Dataset& m_item;
    ContextoItemNota& m_nota;

    double numero(const QString& campo) const;
    text::Decimal decimal(const QString& campo) const;
    double cabecalho(const QString& campo) const;
};
