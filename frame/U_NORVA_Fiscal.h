#pragma once

// Tax and finance rules shared by several forms: an incoming-invoice item's ICMS with its shares of
// the invoice's discount and accessory expenses, the access-key check against the typed invoice
// data, the bank-slip certification check, and the fiscal look-ups. They read the module's database
// kDataBase; database errors reach the caller.

#include <optional>
#include <unordered_map>

#include <QDateTime>
#include <QString>
#include <QVariant>

#include "platform/text/Decimal.h"

// The rounding residue of an invoice's discount and expenses shared over its items: the item stored
// with the largest total takes what the shares of all items leave over, so that they add up to the
// invoice's amounts. The stored items' shares are read once per invoice in one statement and kept
// while the database writes nothing, so that the items of one invoice run without a look-up each.
class ResiduoRateio {
public:
    // Adds the residue to this item's shares when it is the invoice's largest item; the other
    // items' stored shares and this item's new ones make the residue.
    void ajusta(double& descontoItem, double& despesasItem, double descontoNota, double despesasNota,
        double sequencialNota, double sequencialItem);
    // The items are read again at the next use.
    void esquece() { m_lida = false; }

private:
    struct Partes {
        text::Decimal desconto;
        text::Decimal despesas;
        int itens = 0;
    };
    void le(double sequencialNota);

    bool m_lida = false;
    double m_nota = 0;
    quint64 m_versao = 0;
    Partes m_total; // every stored item of the invoice
    std::unordered_map<double, Partes> m_porItem; // by item sequence
    std::optional<double> m_maior; // the first item, by sequence, of the largest total
};

// ICMS base and value of an incoming-invoice item, and its shares of the invoice's discount and
// accessory expenses. Flags are doubles, 1 meaning set. Amounts are rounded to the cent half to even
// on their decimal value. A products total of 0 gives shares of 0. The company's country is read from
// the configuration unless the caller gives it (one that runs every item of an invoice reads it once),
// and the residue of the shares through `residuo` when given (one that runs every item of an invoice
// keeps one), else through one of its own.
void CalculaICMSItem(double& aliquota, double& reducao, double& baseICMS, double descontoNota,
    double valorItem, double totalProdutos, double despesasNota, double freteItem, double valorIPI,
    double tipoTributacao, double ajustaResiduo, double& descontoItem, double& despesasItem,
    double& valorICMS, double atualizaBase, double calculaValor, double sequencialNotaEntrada,
    double sequencialItemEntrada, double ignoraDesconto, double transferencia, double diferimento,
    double descontoProprio, double modoBase, double valorPauta,
    std::optional<double> codigoPaisEmpresa = std::nullopt, ResiduoRateio* residuo = nullptr);

// The differences between a 44-digit access key and the typed invoice data as one message text;
// empty when they agree.
QString ValidaChaveAcesso(const QString& chave, int codigoEstado, const QString& cnpj,
    const QDateTime& dataEmissao, int modelo, int serie, int numero, const QString& segundoDocumento);

// True when bank-slip printing is certified for the charge kind and bank account. Otherwise, with
// `avisa`, a warning names the account and the charge kind.
bool BoletoHomologado(
    const QString& conta, bool avisa, double idEspecieCobranca, double sequencialContaCorrente);

// `operacao_st_dief_sem` (tax value 0) or `operacao_st_dief` of the nature of operation with that code
// whose type is in `tiposNatureza`, a list of quoted codes such as "'DE','FE'" (each code is bound,
// never pasted; a malformed list raises core::ModuleError). Null when there is no row.
void BuscaOperacaoSTDief(
    const QString& tiposNatureza, QVariant& resultado, double valorImposto, const QVariant& codigoNatureza);

// The answer of norva_fin.pkg_titulo_pagar.LiberacaoVencimentoPagar for the title.
int VerificaLiberacaoVencimento(const QString& numeroTitulo, const QString& usuarioLiberado,
    double codigoEmpresa, double codigoFornecedor, const QDateTime& dataVencimento);

// True when the tax situation is single-phase and its last two characters are 02, 15, 53 or 61.
bool SituacaoTributariaMonofasica(const QString& codigoSituacaoTributaria);
// The answer of norva_ven.pkg_produto_origem_combustivel.produto_tributacao_monofasica; 0 without a row.
int ProdutoTributacaoMonofasica(const QString& tipo, double sequencialProduto);
// The taxable unit of the product's fiscal classification; empty when there is none.
QString RetornaUnidadeTributavel(double sequencialProduto);
// The ad-rem ICMS rate and blend index of the material's fuel product valid on the entry date; both
// 0 when there is none.
void BuscaAdRemCombustivel(double& aliquotaAdRem, double& indiceMistura, const QDateTime& dataEntrada,
    const QString& codigoMaterial);
// The region of the customer's state; empty when the customer has no state or the state is unknown.
void RetornaRegiaoUFCliente(QString& regiao, double codigoCliente);
