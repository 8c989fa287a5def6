#pragma once

// The checks an item of an incoming invoice passes before it enters the item cache: its CFOP and tax
// situations, quantities, asset and CIAP data, import data, return-bulletin rules, the stock room, and
// the values derived from the others (converted quantity, PIS/COFINS rates, ST fields). The detail
// form's item list runs them before every post; the imports that drive the forms without a person run
// them too. Each refusal shows its message and ends the post with a silent abort, the row left in edit.

#include <functional>
#include <optional>

#include <QString>
#include <QVariant>

#include "platform/db/Dataset.h"
#include "purchase/invoices/detail/U_Nota_Entrada_Detalhe_Novo_Estado.h"

// A multi-CT-e import in progress. While one lives, the checks marked for it raise
// kMultiCTeInconsistente instead of showing their message, and the lot check records the divergence
// through `registra` and goes on. It ends with the import's scope, so a later post by a person is
// checked as usual.
class EscopoImportacaoMultiCTe {
public:
    explicit EscopoImportacaoMultiCTe(std::function<void(const QString&)> registra);
    ~EscopoImportacaoMultiCTe();
    EscopoImportacaoMultiCTe(const EscopoImportacaoMultiCTe&) = delete;
    EscopoImportacaoMultiCTe& operator=(const EscopoImportacaoMultiCTe&) = delete;

    // The import running now; null when none is.
    static EscopoImportacaoMultiCTe* atual();
    void registra(const QString& texto) const;

private:
    std::function<void(const QString&)> m_registra;
    EscopoImportacaoMultiCTe* m_anterior;
};

inline constexpr QStringView kMultiCTeInconsistente = u"Multi CTe importado com inconsistências.";

// What the checks need of the item form (and of the item routines it calls): the routines that show
// their own message and answer false when they refuse, the state of the form, and the controls a
// refusal focuses.
class FormularioItemVerificado {
public:
    virtual ~FormularioItemVerificado() = default;

    enum class Campo {
        QuantidadeConversao,
        UfDesembaraco,
        AbaImportacao,
        Intermediador,
        NotaRemessa,
        ReducaoICMS,
        AliquotaInterna,
        BaseICMSST,
        AliquotaICMSST,
        ValorICMSST,
        FormatoICMSST,
    };
    virtual void foca(Campo campo) = 0;

    // A column of the item form's entry-category row (NOTA_COMPLEMENTO, NOTA_TRANSFERENCIA_ICMS).
    virtual double categoria(const char* coluna) = 0;
    virtual bool ValidaCFOPEntrada(double cfop) = 0;
    virtual bool ValidaBaseCreditoCFOP(double cfop, double base) = 0;
    virtual bool ValidaTipoCreditoCFOP(double cfop, double tipo) = 0;
    virtual bool ValidaTributacaoICMSEntrada(
        const QString& situacao, double transferenciaICMS, const QString& categoria)
        = 0;
    virtual bool ValidaTributacaoIPIEntrada(const QString& situacao) = 0;
    virtual bool ValidaTributacaoPISCOFINSEntrada(const QString& situacao) = 0;
    virtual bool ValidaSituacaoPISCOFINSPessoaFisica(const QString& situacao, double fornecedor) = 0;
    virtual bool validaSomaParcelaCIAPBem() = 0;
    virtual void atualizaDadosBemPatrimonio() = 0;
    virtual bool GerarBem() = 0;
    // VALOR_UNITARIO recomputed and the item's tax situations applied to its tax fields.
    virtual void recalculaValores() = 0;
    // The stock room's name; empty after its own message when it refuses.
    virtual QString ValidaAlmoxarifado(double almoxarifado, double empresa, double material) = 0;

    // A lot is being added on the form.
    virtual bool ClickAdiciona() = 0;
    virtual int controle_patrimonial() = 0;
    // "A", "T" or "R": the category's asset-control operation.
    virtual QString operacaoControlePatrimonial() = 0;
    // The item's lot quantity total; null without lots.
    virtual QVariant totalLote(double sequencialItem) = 0;
    // The asset-code edit and its look-up button open (true) or closed.
    virtual void habilitaCodigoBem(bool habilita) = 0;
    // The key of the item's cost-object distribution when the form's distribution query is open
    // (material, stock room, invoice), and whether it has rows.
    struct ChaveRateio {
        QVariant material;
        QVariant almoxarifado;
        QVariant nota;
    };
    virtual std::optional<ChaveRateio> chaveRateio() = 0;
    virtual bool possuiRateio() = 0;
};

// What the checks read of the invoice beside its header row.
struct NotaItemVerificado {
    db::Dataset& cabecalho;
    const EstadoCategoriaNota& categoria;
    // The item list is being ticked or reopened in bulk: no check runs.
    bool vSelecao = false;
    // The invoice is being created by a supplier-document import.
    bool notaGeradaPorImportacao = false;
    // The product-mapping form of the older document layouts is showing.
    bool mapeamentoProdutosVisivel = false;
};

class VerificacaoItemEntrada {
public:
    VerificacaoItemEntrada(db::Dataset& item, const NotaItemVerificado& nota, FormularioItemVerificado& form);

    // The whole chain of a post of the item row.
    void Q_Item_EntradaBeforePost();
    // Completes and checks the row: converted quantity, lots, asset brand and model, ST, PIS/COFINS.
    void BeforePostItemEntrada();
    // The item's cost-object distribution against its value; false stops the post.
    bool Verifica_RateioItem();
    // The weight-loss flag of the return motive the last chain read (0 when none).
    int quebraPeso() const { return m_quebraPeso; }

private:
    db::Dataset& m_item;
    const NotaItemVerificado& m_nota;
    FormularioItemVerificado& m_form;
    int m_quebraPeso = 0;

    using Campo = FormularioItemVerificado::Campo;
    // The message (the import's error while a multi-CT-e import runs and the check is marked for
    // it), the focus, and the silent abort.
    [[noreturn]] void recusa(
        const QString& texto, bool multi, std::optional<Campo> foco = std::nullopt, int tipo = 1) const;
    [[noreturn]] void para() const;

    bool somenteSelecao() const;
    void quantidadeEstoque();
    void fiscalBrasil();
    void diferimento();
    void registraBens();
    void rateio();
    void agregado();
    void importacao();
    void custoNegativo();
    void boletim();
    void ciap();
    void observacaoLivros();
    void caixas();
    void almoxarifado();
    void intermediador();
    void notaRemessa();
    void operacaoST();
    void situacaoICMS();
    void difalDupla();

    void quantidadeConvertida();
    void lotes();
    void marcaModelo();
    void patrimonio();
    void ressarcimentoST();
    void pisCofins();

    // A column of the header's entry category.
    QVariant categoriaNota(const char* coluna) const;
    double numero(const char* campo) const;
    QString texto(const char* campo) const;
    bool nulo(const char* campo) const;
    void define(const char* campo, const QVariant& valor);
    double cabecalho(const char* campo) const;
};
