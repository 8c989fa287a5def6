#pragma once

// The rules of the item list of an incoming invoice that need no window: the defaults of a new
// item, what follows the post of an item (it reaches the database, the automatic tax summary is
// built again, the header's sums follow), the deletion of the ticked items with their child rows,
// and which items need their average unit cost recomputed.

#include <QString>
#include <QVariant>

#include "platform/db/Dataset.h"

// What the rules ask of the detail form and of the item form.
class AcoesItensNota {
public:
    virtual ~AcoesItensNota() = default;

    // The invoice's discount edit is closed (the items carry the discount).
    virtual bool descontoNotaBloqueado() = 0;
    virtual void configurarCampoDesconto(double sequencialItem, double descontoItem, const QString& gravar)
        = 0;
    // The header's sums from its items, then its total.
    virtual void atualizaTotaisNota() = 0;
    // The item form checks the CFOP just copied into a new item.
    virtual void verificaCFOP() = 0;
    // The material of an item may still change (purchase by grid).
    virtual void materialEditavel(bool editavel) = 0;
    virtual void dataEntradaHabilitada(bool habilitada) = 0;
    virtual void reabreSeriePlaca() = 0;
    virtual void excluirCiapItem(double sequencialItem) = 0;
    // The invoice's DIFAL payable titles removed (its last item is gone).
    virtual void ExcluiTitulosDifal() = 0;
};

class ItensNotaEntrada {
public:
    // The item list, the invoice's header and the company's country code.
    ItensNotaEntrada(db::Dataset& itens, db::Dataset& nota, int paisEmpresa, AcoesItensNota& acoes);

    // The values a new item starts with.
    void preencheNovoItem();
    // The values an item being edited takes.
    void preparaEdicao();
    // After an item is posted: it reaches the database and the invoice follows. A post that only
    // changed the tick does nothing.
    void aposGravar(bool somenteSelecao);
    // The invoice's automatic tax summary built again from its items.
    void regeraTributacao();
    // Deletes the ticked items, each with its child rows in one transaction; the refusals and
    // questions of the deletion come first.
    void excluiSelecionados();
    // The current item's tax situations make its average unit cost depend on the invoice.
    bool custoMedioDependeImpostos() const;

private:
    db::Dataset& m_itens;
    db::Dataset& m_nota;
    int m_paisEmpresa;
    AcoesItensNota& m_acoes;

    // The current item, its child rows and its CIAP instalments, removed in one transaction; a
    // refused question leaves everything.
    void excluiItem();
    bool confirmaExclusao() const;
    void aplica();
    double item(const char* campo) const;
    double nota(const char* campo) const;
    void define(const char* campo, const QVariant& valor);
};
