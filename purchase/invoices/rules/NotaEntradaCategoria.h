#pragma once

// The entry category of an incoming invoice as the detail form applies it, read from the server
// once for each application. No window is needed: an import applies the same category rules.

#include <QString>
#include <QVariant>

// What the category decides for the invoice's pages, defaults and rules. A column the row lacks
// reads as 0 (or empty), as a null flag does; with no row every flag is 0.
struct CategoriaNotaEntrada {
    bool existe = false;
    int devolucao = 0;
    int exigeOrdemCompraAnimais = 0;
    int imprimeNotaDevolucao = 0;
    int notaTransferenciaIcms = 0;
    int nfeEstorno = 0;
    int frete = 0;
    int estoque = 0;
    int livroFiscal = 0;
    int contaDebito = 0;
    int incluirEscPisCofins = 0;
    int solicitaNumeroRecepcao = 0;
    int efdRegistroC100 = 0;
    int obrigatorioTituloPagar = 0;
    int realizarApontamentoRetRem = 0;
    int utilizaQuantidadeCaixa = 0;
    int nfeProdutorRural = 0;
    int informarQtdeAuxMovEstoque = 0;
    int validaComissao = 0;
    int validaComissaoCompra = 0;
    int validaFechamentoFreteCompra = 0;
    int solicitarBoletimOcorrencia = 0;
    int exigeOrdemAbastecimento = 0;
    int contratoDespesa = 0;
    int informarEquipamentoItem = 0;
    int utilizaInvoice = 0;
    int relacionarDocumentos = 0;
    int registro88Grf = 0;
    int importacao = 0;
    int portariaCat108 = 0;
    int creditoIcmsAtivoPermanente = 0;
    int creditoCiap = 0;
    int exigeOsMntAplicacaoDireta = 0;
    int possuiRecepcaoFisica = 0;
    int possuiRecepcaoMaterial = 0;
    // Null when the category leaves it unset.
    QVariant obrigatorioOrdemCompra;
    // The category's document model and its default series.
    QVariant idModeloDocumentoEfd;
    QVariant codigoModelo;
    QVariant descricaoModelo;
    QVariant seriePadrao;
    QString formatoSerie;
};

// The category's purchase-flow flags, read again each time an invoice is shown.
struct FluxoCategoriaNota {
    bool existe = false;
    // Null when the category leaves it unset (or there is no category).
    QVariant obrigatorioOrdemCompra;
    int contratoDespesa = 0;
    int solicitarBoletimOcorrencia = 0;
    int exigeOrdemAbastecimento = 0;
    int efdRegistroC100 = 0;
    int obrigatorioTituloPagar = 0;
    int realizarApontamentoRetRem = 0;
    int validaComissao = 0;
    int validaComissaoCompra = 0;
    int validaFechamentoFreteCompra = 0;
};

// The name of a category the session's user may use, and its complement flag.
struct NomeCategoriaNota {
    bool permitida = false;
    QVariant descricao;
    QVariant notaComplemento;
};

// Reads an entry category by its key (a bound value).
class LeitorCategoriaNota {
public:
    static CategoriaNotaEntrada le(const QVariant& sequencial);
    static FluxoCategoriaNota leFluxo(const QVariant& sequencial);
    // Only active categories, of no user permission or listing the session's user, are permitted.
    static NomeCategoriaNota leNome(const QVariant& sequencial);
    // The condition that keeps a category list to the permitted ones (C is the category).
    static QString condicaoPermitida();
};
