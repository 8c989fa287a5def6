#pragma once

// "Importação de XML CTe 2.00 e NFe 3.10": the product-mapping form of an NF-e 3.10 or a CT-e 2.00.
// A variant of the current layouts' form: it reads its document through the older layouts'
// adapter, builds the lines on the first valid entry category (from the category's DE/PARA tables
// or, while they apply, the automatic entry-tax rules, each rule step trapped on its own) and checks
// each PARA cell with this generation's rules, whose texts begin with " - ". Its save writes the
// invoice through the current form's steps, with this generation's checks and texts.

#include <QString>

#include "platform/text/Decimal.h"
#include "purchase/import/U_Nota_Entrada_DE_PARA_Produtos_V3_Novo.h"

class TF_Nota_Entrada_DE_PARA_Produtos_V2_Novo : public TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo {
public:
    explicit TF_Nota_Entrada_DE_PARA_Produtos_V2_Novo(ui::Component* AOwner);
    ~TF_Nota_Entrada_DE_PARA_Produtos_V2_Novo() override;

    // The show event, also run directly by a driver that shows no form: the automatic taxes'
    // switch, then the load.
    void FormShow(ui::Component* Sender);
    // The header, partner, transport, titles and (a CT-e) related documents; "Entidade não
    // cadastrada" and a silent stop when the issuer has no entity, Confere then staying false.
    void CarregaDadosDocumento();
    void CarregaDadosNotaFiscal() override { CarregaDadosDocumento(); }
    bool ParceiroEncontrado() const { return m_parceiroEncontrado; }
    // The category's label; the first valid category decides the automatic taxes again and builds
    // the lines.
    void edt_CategoriaEntradaExit(ui::Component* Sender) override;
    // The save: the dates and category, then the invoice in one transaction, then the hand-back.
    void B_GravaClick(ui::Component* Sender) override;
    // The orders the document's items reference (kept by the line build) merged into the order
    // list, each by its document number, the list's own lines kept; every line completed again.
    void consolidaOrdensCompra();
    // The distribution of the direct-application lines from the linked orders, when there is none.
    void GeraDistribuicaoCustoOrdens() { geraRateioOrdemCompra(); }
    void buscaDeParaCategoria();

    // The CFOP restriction of the current line by its DE CFOP (5, 6, 7: entry natures of 1, 2, 3).
    void montaRegraCFOP();
    void DefineRegraCFOP() override { montaRegraCFOP(); }
    // The PARA CFOP of the current line against its DE CFOP: the direction's warning and an abort.
    void validaTransformacaoCFOP();
    // The save's services: the unit's existence, and the quantity the save writes.
    void validaUnidadeMedida(const QString& unidade_medida) override;
    text::Decimal retornaQtd(const QString& unidade, const text::Decimal& qtdeConvertida,
        const text::Decimal& produtoQtde, double codigoMaterial);
    // The committed invoice handed to the incoming-invoice forms: the list shows it and the detail
    // form takes it as the import's.
    void posicionaNotaImportada(double nota);
    QString PesquisaPorTipo(int Tipo) override { return pesquisaGeracaoAnterior(Tipo); }

    // The category's INFORMAR_QTDE_AUX_MOV_ESTOQUE, read by the NF-e line build.
    double calcula_qtd = 0;

protected:
    void materialBloqueado(bool completando) override;
    text::Decimal quantidadeUnidade(const QString& unidade, const text::Decimal& qtdeConvertida,
        const text::Decimal& produtoQtde, double codigoMaterial) override
    {
        return retornaQtd(unidade, qtdeConvertida, produtoQtde, codigoMaterial);
    }
    void preparaQuantidadesUnidade(const std::vector<std::pair<double, QString>>& chaves) override;
    double especieTitulo() override;
    // The titles' supplier and the distribution's account and cost object refused with the
    // document-number prefix, in a box captioned "Títulos" or "Distribuição de Custo".
    void recusaRegraValor(RegraValor regra, const QString& texto) override;

private:
    // A text of this form's messages: the document number (never filled), " - " and the text.
    QString mensagem(const QString& texto) const;
    void ajustaTela();
    void defineRegrasLinhas();
    void validaCfopPara(const QString& valor);
    void linhaNFe(const xml::Node& det);
    void linhaCTe(const xml::Node& componente, int contador);
    // The three rule steps: each in its own trap, which tells what failed and closes the form once
    // the build has ended. nfe: the ICMS rule's reduction is taken too.
    void regraICMS(bool nfe);
    void regraIPI();
    void regraPISCOFINS();
    template<class Etapa> void etapaRegra(const char* imposto, Etapa&& etapa);
    // The save's steps.
    void aceitaCategoria();
    double gravaSegundaGeracao();
    void confereLinhasSegundaGeracao();
    void confereAplicacaoDiretaSegundaGeracao();
    void confereTitulosSegundaGeracao();
    void confereQuantidadesSegundaGeracao();
    void entregaNota(double nota);

    // The purchase factor of each (material, unit) the save asked for (null: the function gave none).
    std::map<std::pair<double, QString>, text::Decimal> m_fatoresCompra;
    void conheceFatoresCompra(const std::vector<std::pair<double, QString>>& chaves);
    bool m_parceiroEncontrado = false;
    // A rule step failed: the form's exit action runs once the build has ended.
    bool m_sairAposMontagem = false;
};

extern TF_Nota_Entrada_DE_PARA_Produtos_V2_Novo* F_Nota_Entrada_DE_PARA_Produtos_V2_Novo;
