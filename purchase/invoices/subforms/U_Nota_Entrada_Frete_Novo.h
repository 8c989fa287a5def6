#pragma once

// "Rateio de Frete": the record form of one freight link of a freight invoice. The user names the
// goods invoice by its supplier and number; the form finds the invoice's key before saving.

#include <QString>

#include "framework/C_DetailGrid2.h"
#include "platform/db/DataSource.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DbControls.h"

class TF_Nota_Entrada_Frete_Novo : public TF_DetailGrid2 {
private:
    // The freight invoice (its company limits every search).
    const db::Dataset& m_nota;

public:
    ui::Label Label1 { this, QStringLiteral("Label1") };
    ui::DBEdit DBEdit1 { this, QStringLiteral("DBEdit1") };
    ui::SpeedButton b_fornecedor { this, QStringLiteral("b_fornecedor") };
    ui::DBText DBText1 { this, QStringLiteral("DBText1") };
    ui::Label Label2 { this, QStringLiteral("Label2") };
    ui::DBEdit DBEdit2 { this, QStringLiteral("DBEdit2") };
    ui::SpeedButton b_Nota { this, QStringLiteral("b_Nota") };

    // registro: the data source of the links (Q_Frete_Nota); nota: the freight invoice's header.
    TF_Nota_Entrada_Frete_Novo(ui::Component* AOwner, db::DataSource& registro, const db::Dataset& nota);

    void FormShow(ui::Component* Sender);
    void b_fornecedorClick(ui::Component* Sender);
    void DBEdit1Exit(ui::Component* Sender);
    void b_NotaClick(ui::Component* Sender);
    void B_GravaClick(ui::Component* Sender);
    void B_NovoClick(ui::Component* Sender);
    // Finds the goods invoice of the typed supplier and number in the invoice's company and sets
    // the link's SEQUENCIAL_NOTA_ENTRADA; a number that is no integer is refused.
    void ObtemSequencialNota();

private:
    double empresa() const;
};

// The form's text for a number of the goods invoice that is not an integer.
QString MensagemNumeroNotaInvalido(const QString& numero);
