#pragma once

// "Título Pagar Detalhe Anexos": the record form of one file attached to a payable title, over the
// title form's Q_TituloPagarAnexos. It keeps the chosen file's path; the title form stores the file
// itself in the save's transaction.

#include <QString>

#include "frame/U_NORVA_Controles.h"
#include "framework/C_DetailGrid5.h"
#include "framework/TF_Single_Form.h"
#include "platform/db/DataSource.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DbControls.h"
#include "platform/ui/GridView.h"

class TF_Titulo_Pagar_Detalhe_Anexos : public TF_DetailGrid5 {
public:
    ui::Label Label1 { this, QStringLiteral("Label1") };
    ui::DBEdit edtArquivo { this, QStringLiteral("edtArquivo") };
    ui::SpeedButton B_Anexo { this, QStringLiteral("B_Anexo") };
    ui::Label Label2 { this, QStringLiteral("Label2") };
    ui::DBMemo edtDescricao { this, QStringLiteral("edtDescricao") };

    // The full path of the file chosen in this opening of the form; empty when none was chosen.
    QString arquivoAnexado;

    // registro: the data source of the title's attachments.
    TF_Titulo_Pagar_Detalhe_Anexos(ui::Component* AOwner, db::DataSource& registro);

    void FormShow(ui::Component* Sender);
    void B_AnexoClick(ui::Component* Sender);
    void B_NovoClick(ui::Component* Sender);
};

// Stores the chosen file in ARQUIVO of the saved attachment and empties the path; nothing when no
// file was chosen. A file over the attachments' size cap, or an attachment not found, is an error.
void GravaArquivoAnexoTitulo(double idTituloPagarAnexos, QString& arquivoAnexado);

// "Titulo Pagar Detalhe Anexos Nota Entrada": the attachments of an incoming invoice and of its
// payable titles, each opened from its file name.
class TF_Titulo_Pagar_Detalhe_Anexos_Nota_Entrada : public TF_Single_Form {
public:
    explicit TF_Titulo_Pagar_Detalhe_Anexos_Nota_Entrada(ui::Component* AOwner);
    ui::Grid cxGridAnexos { this, QStringLiteral("cxGridAnexos") };
    ui::GridDBTableView cxGridAnexosDBTV { this, QStringLiteral("cxGridAnexosDBTV"), &cxGridAnexos };
    ui::GridDBColumn cxGridAnexosDBTVORIGEM { this, QStringLiteral("cxGridAnexosDBTVORIGEM"),
        &cxGridAnexosDBTV };
    ui::GridDBColumn cxGridAnexosDBTVDESCRICAO { this, QStringLiteral("cxGridAnexosDBTVDESCRICAO"),
        &cxGridAnexosDBTV };
    ui::GridDBColumn cxGridAnexosDBTVNOME_ARQUIVO { this, QStringLiteral("cxGridAnexosDBTVNOME_ARQUIVO"),
        &cxGridAnexosDBTV };
    OwnedQuery Q_NotaEntradaAnexos { this, QStringLiteral("Q_NotaEntradaAnexos") };
    db::DataSource DS_NotaEntradaAnexos { &Q_NotaEntradaAnexos };

    // Opens the attachments of the invoice; false when it has none.
    bool abre(double sequencialNotaEntrada);
    void cxGridAnexosDBTVNOME_ARQUIVOPropertiesStartClick(ui::Component* Sender);

private:
    ui::MemoEditProperties m_memoDescricao;
    ui::HyperLinkEditProperties m_linkArquivo;
};
