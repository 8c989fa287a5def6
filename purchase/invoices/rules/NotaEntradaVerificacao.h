#pragma once

// The checks every post of an incoming-invoice header runs before it reaches the database, one
// method per check with its SQL beside it. They read the invoice from its dataset and reach the
// person and the detail form only through TelaVerificacaoNota, so that an import can run them
// without a window.

#include <QString>
#include <QVariant>

#include "platform/ui/Dialogs.h"

namespace db {
class Dataset;
class Field;
class Query;
} // namespace db

// What the checks read of the detail form, taken once before they run. Without a detail form the
// checks that depend on it are skipped.
struct EstadoDetalheNota {
    bool existe = false;
    // The invoice is being created by an import (NotaGeradaPorImportacao).
    bool geradaPorImportacao = false;
    // On the screen; an import posts while it is hidden.
    bool mostrando = false;
    QString erroChaveAcessoSefaz;
    int nfeProdutorRural = 0;
    int planoContasUnificado = 0;
    int contratoDespesa = 0;
    bool validaOrdemCompraAnimais = false;
    // The field of the partner edit and the caption of its label ("Fornecedor" or "Cliente").
    QString campoParceiro;
    QString rotuloParceiro;
    // The access-key edit is enabled.
    bool chaveAcessoHabilitada = false;
    // The save took the invoice's own number under the numbering lock: that number is stored.
    bool numeroTomadoSobBloqueio = false;
};

// What the checks read of the invoice list.
struct ParametrosListaNota {
    int utilizaNfe = 0;
    int tipoAmbiente = 0;
    QString fluxoEntrada;
    // The digits of the tax number of the company chosen in the list; empty for "<Todas>".
    QString cnpjEmpresaEscolhida;
    // Q_ConfigNorva, opened when the stamped-document check needs it.
    db::Query* configuracao = nullptr;
    // A query built by MontaBuscaNFOrigem, for the origin of a complement.
    db::Query* buscaOrigem = nullptr;
};

// The person and the detail form as the checks reach them: the dialogs, the focus and the detail
// form's own queries.
class TelaVerificacaoNota {
public:
    virtual ~TelaVerificacaoNota() = default;

    virtual EstadoDetalheNota estado() const = 0;

    virtual int mensagem(const QString& texto, ui::MsgDlgType tipo, ui::MsgDlgButtons botoes) = 0;
    // The warning box titled ".:: Advertência ::.".
    virtual void advertencia(const QString& texto) = 0;
    // A post made while the detail form is hidden shows no access-key divergence and goes on: the
    // divergence is handed here instead.
    virtual void divergenciaChaveAceita(const QString& divergencia) = 0;

    // Each focuses its edit when the edit can take the focus.
    virtual void focaParceiro() = 0;
    virtual void focaModelo() = 0;
    virtual void focaSerie() = 0;
    virtual void focaChaveAcesso() = 0;
    // Brings the detail form's data page to the front.
    virtual void mostraPaginaDados() = 0;

    // The category asks that no purchase order be issued after the invoice.
    virtual bool validarEmissaoCompra() = 0;
    // The situation letter of the invoice's own NF-e.
    virtual QString situacaoNfe(double sequencialNotaEntrada) = 0;
    // Reads the commitment's ledger account (and sets or clears the cost object): the account's
    // dataset, possibly closed or empty.
    virtual db::Query& contaContabil(const QVariant& codigoEmpenho) = 0;
    // The next own NF-e number of the company for the note type.
    virtual QVariant proximoNumeroNFe(const db::Field& empresa, const QString& tipoNota) = 0;
    // The detail form's animal purchase orders of the invoice, open once it has read them.
    virtual db::Query& ordensCompraAnimais() = 0;
};

class NotaEntradaVerificacao {
public:
    NotaEntradaVerificacao(db::Dataset& nota, const ParametrosListaNota& lista, TelaVerificacaoNota& tela);

    // Runs every check in order; a refusal shows its message and throws ui::Abort.
    void executa();

private:
    // The invoice's entry category, read once for every check that asks for it; a missing category
    // reads as all zeros.
    struct Categoria {
        bool existe = false;
        int devolucao = 0;
        int exigeOrdemCompraAnimais = 0;
        int ativa = 0;
        int imprimeNotaDevolucao = 0;
        QString atualizaEstoqueEntrada;
        int notaComplemento = 0;
        int solicitaNumeroRecepcao = 0;
        int utilizaPermissaoUsuario = 0;
        int possuiRecepcaoFisica = 0;
    };

    db::Dataset& m_nota;
    const ParametrosListaNota& m_lista;
    TelaVerificacaoNota& m_tela;
    const EstadoDetalheNota m_detalhe;
    const bool m_inserindo;
    Categoria m_categoria;

    db::Field* campo(const char* nome) const;
    bool fechada() const;
    bool fechandoAgora() const;
    [[noreturn]] void recusa(const QString& texto, ui::MsgDlgType tipo = ui::mtError);
    [[noreturn]] void adverte(const QString& texto);
    void leCategoria();

    void apiContabil();
    void chaveRecusadaSefaz();
    void serieProdutorRural();
    void parceiroInformado();
    void possivelDuplicata();
    void entidadesAtivas();
    void modeloInformado();
    void categoriaEFornecedor();
    QString documentoParceiro();
    bool ModeloDocumentoEletronico();
    bool modeloEletronico();
    void retiraChaveAcesso(db::Field& chave);
    static bool chaveDocumentoEletronico(const QString& chave);
    int orgaoSefaz(const QString& uf);
    void chaveAcesso();
    void complementoDeSiMesma();
    void emissaoOrdensCompra();
    void origemDevolucao();
    void recepcoes();
    void planoContasUnificado();
    void origemComplementoDevolvido();
    void bloqueiaNumeracaoDevolucao();
    void nfeCancelada();
    void numeroNFePropria();
    void ordensCompraAnimais();
    void totalNegativo();
    void controleTimbrado();
    void parcelaContrato();
    void permissaoCategoria();
    void recepcaoFisica();
    void municipiosFrete();
    void equipamentos();
};
