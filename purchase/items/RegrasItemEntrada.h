#pragma once

// The rules of an incoming-invoice item that need no window: the item form and the supplier-document
// import both run them on the current row of the invoice's item dataset.

#include <functional>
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
    // as many assets as its whole quantity (a row of 0 to every asset left); the number of assets
    // updated. One transaction, or the caller's.
    int DistribuiObjetoCustoBens();

    // ---- Item values
    // The cost credits of the invoice's entry category: ICMS and IPI, 0 when not set.
    void BuscaCreditoCategoria(int& creditaICMS, int& creditaIPI) const;
    // Sum of the stored item discounts of the invoice but the given item's (all of them for 0).
    static text::Decimal SomaDescontosItens(double sequencialNota, double sequencialItemExcluido);
    // The cost of the item on one invoice, from the figures of that row: the edited item or a stored
    // item of another invoice of the purchase.
    static text::Decimal CustoItemNota(db::Dataset& linha);
    // VALOR_TOTAL := goods value + IPI + ICMS ST.
    void Valor_Total();
    // Price times purchase quantity, rounded by the database to cents.
    text::Decimal TotalBrutoItem() const;
    // The goods value: the gross value less the item discount (by its percentage when one is
    // given). A zero gross value leaves the goods value as it is.
    void AplicaDescontoItem(const text::Decimal& bruto);
    // The unit price from the goods value, when the item has none. False after a message when the
    // purchase quantity is zero or the discount percentage takes the whole value.
    bool Valor_Unitario_Item();
    // The cost per stock unit: the item's costs on the first invoice of the purchase and on each
    // complementary invoice that carries the material, over the first invoice's stock quantity.
    // calculaDifal runs just before the edited row is costed.
    text::Decimal CustoUnitario(const std::function<void()>& calculaDifal = {});
    // The cost credits the item's tax situations give: ICMS with the category's ICMS credit and a
    // taxed ICMS situation, ICMS ST with substitution, IPI likewise, PIS and COFINS with a taxed
    // situation that enters the average cost.
    void MarcaCreditosCusto(int tipoICMS, int substituicao, int tipoIPI, int tipoPisCofins,
        int incideCustoMedio, int categoriaCreditaICMS, int categoriaCreditaIPI);

private:
    db::Dataset& m_item;
    ContextoItemNota& m_nota;

    double numero(const QString& campo) const;
    text::Decimal decimal(const QString& campo) const;
    double cabecalho(const QString& campo) const;
};
