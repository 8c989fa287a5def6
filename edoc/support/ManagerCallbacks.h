#pragma once

// What the dialogs and workers of the electronic-document support reach of the manager form that
// opened them. Both manager variants implement it, so a dialog never needs the form's class.

#include <utility>
#include <vector>

#include <QString>

#include "frame/U_NORVA.h"
#include "platform/db/Connection.h"
#include "platform/ui/Graphics.h"

namespace db {
class Query;
}

namespace ui {
class Component;
}

// The manager's cancellation values, as the cancellation dialogs hand them over.
struct TDadosCancelamento {
    QString justificativa;
    QString motivo; // "D" or "N"
    int reimprime = 0;
    int id_recepcao_produto = 0;
    int sequencial_pedido_destino = 0;
    bool cancelamento_nota = false;
};

// The in-process cancellation dialog, as the manager reads it back when it calls
// InformacoesDoCancelamento with itself.
class IDialogoCancelamento {
public:
    virtual TDadosCancelamento informacoesCancelamento() const = 0;

protected:
    ~IDialogoCancelamento() = default;
};

// A query's definition as a designer copies it: the SQL text and its parameters with their types.
struct TDefinicaoQuery {
    QString sql;
    std::vector<std::pair<QString, db::ParamType>> parametros;
};

// The manager's log panel as it stands: its whole text and the colour and style it writes in.
struct TLogGerenciador {
    QString texto;
    ui::TColor cor = ui::clBlack;
    bool negrito = false;
};

class IManagerCallbacks {
public:
    // Appends one line to the manager's log panel in that colour (bold unless black).
    virtual void exibirLog(const QString& texto, ui::TColor cor) = 0;
    // What the log panel holds, for a dialog that shows the manager's progress as its own.
    virtual TLogGerenciador logGerenciador() const = 0;
    // The server variant: replaces the six cancellation values.
    virtual void dadosCancelamento(const QString& justificativa, const QString& motivo, int reimprime,
        int id_recepcao_produto, int sequencial_pedido_destino, bool cancelamento_nota)
        = 0;
    // The in-process variant: copies the values of the cancellation dialog `sender`; a sender that
    // is no such dialog changes nothing.
    virtual void InformacoesDoCancelamento(ui::Component* sender) = 0;
    // Disables the number range through the NF-e component; every argument is text. The tax
    // authority's answer as LeRetornoInutilizacao reads it ("102" when accepted) lands in `result`.
    virtual void InutilizarNFe(const QString& aAno, const QString& aCNPJCPF, TRetornoManager& result,
        const QString& aJustificativa, const QString& aNFFin, const QString& aNFIni, const QString& aSerie,
        const QString& aModelo)
        = 0;
    virtual void resolverNFeFacade(db::Query& Q_Notas) = 0;
    virtual void imprimeCartaFrete(bool p_imprimir) = 0;
    virtual void previewAbastecimentoViagem(bool p_imprimir) = 0;

    // The selected documents (id_nota_fiscal, serie, especie, numero_documento, situacao,
    // sequencial_nota, codigo_empresa, nome_empresa, cidade, sequencial_pedido, qtd_itens_leitor,
    // id_recepcao_produto, sequencial_pedido_destino, finalizada_tranferencia_pedido,
    // botao_tranferencia_pedido), with cached updates.
    virtual db::Query& Q_NFeSelecionada() = 0;
    // The company's open sales parameters (utiliza_nfe).
    virtual db::Query& Q_ParametrosVendas() = 0;

    // Whether the form is on the screen, and which of its tabs show.
    virtual bool Showing() const = 0;
    virtual bool TabSheetRomaneioVisivel() const = 0;
    virtual bool TabSheetNFeVisivel() const = 0;
    virtual bool TabSheetNFSeVisivel() const = 0;

    // The invoice and item queries of the manager's invoice report (parameter id_nota_fiscal).
    virtual TDefinicaoQuery Q_NotaFiscal() const = 0;
    virtual TDefinicaoQuery Q_ItemNota() const = 0;

protected:
    ~IManagerCallbacks() = default;
};
