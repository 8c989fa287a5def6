#pragma once

// "Gerador de Relatórios": the editor of an invoice layout, the report definition (this system's
// report XML) kept in LAYOUT of its NORVA_FIS.LAYOUT_NOTA_FISCAL row. The definition is edited as
// text and previewed over an invoice chosen by its id, through the electronic-document manager's
// invoice and item queries (pipelines "RBpp_NotaFiscal" and "RBpp_ItemNota"), and over a VAT
// withholding receipt chosen by its id ("RBpp_Imprime_Comprovante_Retencao"). No transaction is
// open while the editor shows; a save writes the layout in a short transaction of its own. A layout
// kept in another format is refused before the editor opens.

#include <QString>

#include "edoc/support/ManagerCallbacks.h"
#include "frame/U_NORVA.h"
#include "platform/db/DataSource.h"
#include "platform/db/Query.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Form.h"

class TF_EditorLayoutNotaFiscal : public ui::Form {
public:
    ui::Panel PnTopo { this, QStringLiteral("PnTopo") };
    ui::Label LbNotaFiscal { this, QStringLiteral("LbNotaFiscal"), &PnTopo };
    ui::Edit edNotaFiscal { this, QStringLiteral("edNotaFiscal"), &PnTopo };
    ui::Label LbRetencao { this, QStringLiteral("LbRetencao"), &PnTopo };
    ui::Edit edRetencao { this, QStringLiteral("edRetencao"), &PnTopo };
    ui::Button B_Visualiza { this, QStringLiteral("B_Visualiza"), &PnTopo };
    ui::Button B_Grava { this, QStringLiteral("B_Grava"), &PnTopo };
    ui::Button B_Sair { this, QStringLiteral("B_Sair"), &PnTopo };
    ui::Memo MemoLayout { this, QStringLiteral("MemoLayout") };

    db::Query Q_NotaFiscal { QString::fromLatin1(kDataBase) };
    db::Query Q_ItemNota { QString::fromLatin1(kDataBase) };
    db::DataSource DS_NotaFiscal { &Q_NotaFiscal };
    db::DataSource DS_ItemNota { &Q_ItemNota };
    // A VAT withholding receipt with its supplier, currency and the company's withholding parameters.
    db::Query Q_Imprime_Comprovante_Retencao { QString::fromLatin1(kDataBase) };
    db::DataSource DS_Imprime_Comprovante_Retencao { &Q_Imprime_Comprovante_Retencao };
    db::Query ppQ_Reports { QString::fromLatin1(kDataBase) };

    // The queries' SQL text, parameter names and types are the manager's.
    TF_EditorLayoutNotaFiscal(ui::Component* AOwner, const IManagerCallbacks& gerenciador, QString descricao);

    // Shows the editor of the layout of that description modally, once it is read, over the
    // queries of the server-variant manager, made for this and released.
    static void Abre(ui::Component* AOwner, const QString& descricao);

    // Reads the layout; false (the person told why) when it is kept in another format.
    bool Carrega();

    void B_VisualizaClick(ui::Component* Sender);
    void B_GravaClick(ui::Component* Sender);
    void FormClose(ui::Component* Sender, ui::TCloseAction& Action);

    bool Alterado() const { return MemoLayout.Text() != m_gravado; }

private:
    void grava();

    QString m_descricao;
    QString m_gravado;
};
