#pragma once

// The return occurrence bulletins of the incoming-invoice detail form: attaching one to the return
// invoice (its customer, emission date and product value), detaching it, the locks of the products
// value and the dates while bulletins are attached, and the financial rule a card-paid order forces.

#include <vector>

#include "platform/ui/Menus.h"
#include "purchase/invoices/detail/U_Nota_Entrada_Detalhe_Novo_Parte.h"
#include "purchase/invoices/rules/ValorBoletim.h"

class DetalheNotaBoletim : public ParteDetalheNota {
public:
    ui::PopupMenu PopupMenu10 { m_dono, QStringLiteral("PopupMenu10") };
    ui::MenuItem Adiciona10 { m_dono, QStringLiteral("Adiciona10"), &PopupMenu10 };
    ui::MenuItem Exclui10 { m_dono, QStringLiteral("Exclui10"), &PopupMenu10 };

    DetalheNotaBoletim(TF_Nota_Entrada_Detalhe_Novo& form, ui::Component* dono);
    // Handlers of the bulletin buttons and of the locked edits; after the other parts' wiring.
    void monta();

    // Attaching saves the invoice: its new totals and the bulletin's link are written in one
    // transaction, so that neither stays without the other.
    void SpeedButton8Click(ui::Component* Sender);
    // Detaching likewise saves the invoice with its reduced totals and the link removed.
    void SpeedButton9Click(ui::Component* Sender);
    // Adds (true) or subtracts (false) the bulletin's product value to or from the header totals;
    // the first bulletin also gives the customer and, when empty, the emission date.
    void PreencherDados(bool Adiciona, double BO, const std::vector<ItemBoletim>& itens);
    // The items of a bulletin that can be attached (none for an "R" bulletin).
    static std::vector<ItemBoletim> itensBoletim(double BO);

    void DBEdit7Enter(ui::Component* Sender);
    void DBDateEdit1Enter(ui::Component* Sender);
    // "Regra Financeira" shows for the date typed in the entry-date edit when it is on or after the
    // start of the new return rules.
    void DBDateEdit1Exit(ui::Component* Sender);
    void dbDataEmissaoEnter(ui::Component* Sender);

private:
    // The header totals and the items after an attach, whatever its outcome, and the financial rule.
    void atualizaAposVinculo();
    void regraFinanceira(bool travaSeCartao);
    // Saves the header with the bulletin's link written inside the same transaction.
    void gravaComVinculo(double BO, bool vincula);
    bool possuiBoletins();
    void travaData(ui::DBDateEdit& edit, const QString& nome);
};
