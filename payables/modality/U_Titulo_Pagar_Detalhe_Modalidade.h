#pragma once

// "Modalidade de Pagamento": the record form of one payment modality of a payable title, over the
// title form's Q_Titulo_Modalidade. The paying bank at the top chooses the one bank-layout tab that
// shows; the tool bar writes the modality's bank account, or PIX key, into the supplier's registry
// with the modality's save.

#include <optional>

#include <QString>

#include "framework/C_DetailGrid2.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DbControls.h"

class TF_Titulo_Pagar_Detalhe;

class TF_Titulo_Pagar_Detalhe_Modalidade : public TF_DetailGrid2 {
public:
    TF_Titulo_Pagar_Detalhe_Modalidade(ui::Component* AOwner, TF_Titulo_Pagar_Detalhe& detalhe);

    // The paying bank's layout name: tells Bradesco PAGFOR from Bradesco "CNAB 240".
    QString leiaute_pagfor;
    // The favoured bank a default bar-code type was last applied for.
    QVariant NovoCodBanco;

    ui::SpeedButton B_AtualizaCadForn { this, QStringLiteral("B_AtualizaCadForn"), &ToolBar1 };
    ui::SpeedButton B_Leitor { this, QStringLiteral("B_Leitor"), &ToolBar1 };

    ui::Panel Panel1 { this, QStringLiteral("Panel1") };
    ui::Label Label1 { this, QStringLiteral("Label1"), &Panel1 };
    ui::DBEdit DBEdit2 { this, QStringLiteral("DBEdit2"), &Panel1 };
    ui::SpeedButton SpeedButton6 { this, QStringLiteral("SpeedButton6"), &Panel1 };
    ui::SpeedButton SpeedButton7 { this, QStringLiteral("SpeedButton7"), &Panel1 };
    ui::DBText DBText1 { this, QStringLiteral("DBText1"), &Panel1 };
    ui::Label Label2 { this, QStringLiteral("Label2"), &Panel1 };
    ui::DBEdit DBEdit1 { this, QStringLiteral("DBEdit1"), &Panel1 };

    // One tab per bank layout; only the paying bank's shows.
    ui::PageControl PageControl1 { this, QStringLiteral("PageControl1") };
    ui::TabSheet TabBrasil { this, QStringLiteral("TabBrasil"), &PageControl1 };
    ui::TabSheet TabSantander { this, QStringLiteral("TabSantander"), &PageControl1 };
    ui::TabSheet tabBanrisul { this, QStringLiteral("tabBanrisul"), &PageControl1 };
    ui::TabSheet TabBradesco { this, QStringLiteral("TabBradesco"), &PageControl1 };
    ui::TabSheet TabBradescoCNAB240 { this, QStringLiteral("TabBradescoCNAB240"), &PageControl1 };
    ui::TabSheet TabItau { this, QStringLiteral("TabItau"), &PageControl1 };
    ui::TabSheet TabReal { this, QStringLiteral("TabReal"), &PageControl1 };
    ui::TabSheet TabHSBC { this, QStringLiteral("TabHSBC"), &PageControl1 };
    ui::TabSheet TabUnibanco { this, QStringLiteral("TabUnibanco"), &PageControl1 };
    ui::TabSheet tabSafra { this, QStringLiteral("tabSafra"), &PageControl1 };
    ui::TabSheet tabSofisa { this, QStringLiteral("tabSofisa"), &PageControl1 };
    ui::TabSheet TabCitibank { this, QStringLiteral("TabCitibank"), &PageControl1 };
    ui::TabSheet TabSicredi { this, QStringLiteral("TabSicredi"), &PageControl1 };
    ui::TabSheet TbSSicoob { this, QStringLiteral("TbSSicoob"), &PageControl1 };

    void FormShow(ui::Component* Sender);
    // Shows exactly the paying bank's tab; none while the modality is closed or the bank has none.
    void MostraTabBanco();
    void Grava() override;
    void B_GravaClick(ui::Component* Sender);
    void DBEdit2Exit(ui::Component* Sender);
    void DBEdit2KeyDown(ui::Component* Sender, ui::Word& Key, ui::ShiftState Shift);
    // Asks, then keeps the supplier's update for the modality's save, which runs it in its
    // transaction.
    void B_AtualizaCadFornClick(ui::Component* Sender);
    // The tab showing, if any.
    ui::TabSheet* abaVisivel() const;
    bool atualizacaoFornecedorPendente() const { return m_atualizaFornecedor.has_value(); }

private:
    struct AtualizacaoFornecedor {
        bool chavePix = false;
    };
    TF_Titulo_Pagar_Detalhe& m_detalhe;
    std::optional<AtualizacaoFornecedor> m_atualizaFornecedor;
    QString V_ModalidadePagamento;
    QString SQL_FilialCitiBank;
    // The favoured-party locks of a title with a favoured party stay for the form's life.
    bool m_favorecidoTravado = false;

    db::Query& modalidade() const;
    QVariant valor(const char* coluna) const;
    void poe(const char* coluna, const QVariant& valor);
    void montaTela();
    void escondeAbas();
    void padroesDoFornecedor();
    void limpaContaPix();
    void travaFavorecido();
    // The favoured bank the modality would have: its stored one, the supplier's, the entity's.
    QVariant bancoFavorecido();
    void AtualizaContaFornecedor();
    void atualizaFornecedor();
    void gravaDevolucao();
};
