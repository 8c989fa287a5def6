#pragma once

// "Importação de XML": the product-mapping form of the older layouts, an NF-e 2.00 or a CT-e 1.04.
// A variant of the current layouts' form: it reads its document through the older layouts'
// adapter, builds the lines on the first valid entry category and checks each PARA cell with its
// own, plainer rules; its orders list their items. Its save writes the invoice through the current
// form's steps, with this generation's checks, texts and item taxes; after the commit the items'
// unit costs are recomputed by this generation's own routine.

#include <QString>

#include "purchase/import/DocumentoMapeamentoLegado.h"
#include "purchase/import/U_Nota_Entrada_DE_PARA_Produtos_V3_Novo.h"

class TF_Nota_Entrada_DE_PARA_Produtos : public TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo {
public:
    // The creator says what the document is (an NF-e or a CT-e) and for which company.
    TF_Nota_Entrada_DE_PARA_Produtos(ui::Component* AOwner, bool nfe, double empresa);
    ~TF_Nota_Entrada_DE_PARA_Produtos() override;

    // Set by ExecutaWS for a CT-e: the taker's CNPJ and role.
    QString CNPJEmitenteCTe;
    QString CNPJTipoCTe;
    // The partner's entity was found by the load.
    bool ParceiroEncontrado() const { return m_parceiroEncontrado; }

    // Parses the text placed in XMLDocument1 as the kind given at creation.
    void ExecutaWS();
    // The show event, also run directly by a driver that shows no form.
    void FormShow(ui::Component* Sender);
    // The header, partner, titles and (a CT-e) related documents; "Entidade não cadastrada" and an
    // abort when the partner has no entity, Confere then staying false.
    void CarregaDadosNotaFiscal() override;
    // The category's label; the first valid category builds the lines.
    void edt_CategoriaEntradaExit(ui::Component* Sender) override;
    // The save: the header, lines, titles and partner checked, then in one transaction the invoice
    // with its supplier codes, items, mapping memory, taxes, cost rows, orders, titles, related
    // documents and text; after the commit the items' unit costs, the clerk told, the form closed.
    void B_GravaClick(ui::Component* Sender) override;
    // After the commit, when an item credits a tax: the unit cost of every item of the invoice
    // recomputed over its chain of complementary invoices, through the list form's invoice and
    // detail forms. Without a list form nothing runs: the stored cost stays until the invoice is
    // closed in the detail form, whose close costs its items again.
    void atualizaDadosCustoMedioUnitario(double SQ_NotaEntrada);
    // This form has no automatic tax rules.
    void HabilitaDesabilitaImpostoEntradaAutomatico() override { }

    // The line build on the first category, and the completion of a line from its PARA material.
    void buscaDeParaCategoria();
    void BuscaDadosMaterial();
    // The save's check of a unit: "Unidade de Medida informada não existe! ..." and an abort.
    void validaUnidadeMedida(const QString& unidade_medida);

    // The grid's look-ups: the materials (those of the listed orders first), the entry natures of
    // the issuer's state kind, the situations, stock rooms and units; a choice is written into the
    // cell, and posted but for the material and the stock room.
    QString PesquisaPorTipo(int Tipo) override { return pesquisaGeracaoAnterior(Tipo); }
    void BotaoPesquisaLinha(const QString& campo) override;
    // The CFOP of this form follows the issuer's state alone.
    void DefineRegraCFOP() override { ExisteRegraNFE = false; }

    // The purchase orders: an order chosen completes the current line; the list, mirrored under key
    // 0 of the selection list, gives the items of the orders shown in "Itens Compra".
    void B_OrdemCompraClick(ui::Component* Sender);
    void B_LimpaOCClick(ui::Component* Sender);
    void AtualizaItensCompra();
    ui::SpeedButton B_LimpaOC { this, QStringLiteral("B_LimpaOC"), &gbOrdemCompra };
    ui::GroupBox gbItensCompra { this, QStringLiteral("gbItensCompra"), &pnlRodape };
    ui::Grid cxGridItensCompra { this, QStringLiteral("cxGridItensCompra"), &gbItensCompra };
    ui::GridDBTableView viewItensCompra { this, QStringLiteral("viewItensCompra"), &cxGridItensCompra };
    OwnedQuery qryItensCompra { this, QStringLiteral("qryItensCompra") };
    db::DataSource dsItensCompra { &qryItensCompra };

protected:
    // The titles' supplier refused in a box captioned "Títulos".
    void recusaRegraValor(RegraValor regra, const QString& texto) override;
    // The company's default species.
    double especieTitulo() override;

private:
    void ajustaTela();
    void montaOrdens();
    void defineRegrasLinhas();
    void insereTitulos();
    void linhaNFe(const xml::Node& det);
    void linhaCTe(const xml::Node& componente);
    void validaCfopPara(const QString& valor);

    // The save's steps.
    void aceitaCategoria();
    void confereCamposPara();
    void confereTitulos();
    void confereParceiro();
    double gravaPrimeiraGeracao();
    void confereQuantidades();
    void geraTributacaoItem(double nota);
    void concluiGravacao(double nota);

    bool m_nfeCriado = true;
    bool m_parceiroEncontrado = false;
    // A saved item has direct application: the clerk is told to distribute its cost.
    bool m_aplicacaoDireta = false;
};

extern TF_Nota_Entrada_DE_PARA_Produtos* F_Nota_Entrada_DE_PARA_Produtos;
