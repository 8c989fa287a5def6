#pragma once

// "Detalhes Anexos": the record form of one attachment of the invoice, a file with a description.
// The form keeps the chosen file's path; once the row is posted the detail form stores the file
// itself (see GravaArquivoAnexo).

#include <QString>

#include "framework/C_DetailGrid5.h"
#include "platform/db/DataSource.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DbControls.h"

class TF_Nota_Entrada_Detalhe_Anexos_Novo : public TF_DetailGrid5 {
public:
    ui::Label Label1 { this, QStringLiteral("Label1") };
    ui::DBEdit edtArquivo { this, QStringLiteral("edtArquivo") };
    ui::SpeedButton B_Anexo { this, QStringLiteral("B_Anexo") };
    ui::Label Label2 { this, QStringLiteral("Label2") };
    ui::DBMemo edtDescricao { this, QStringLiteral("edtDescricao") };

    // The full path of the file chosen for the row being edited; empty when none was chosen.
    QString arquivoAnexado;

    // registro: the data source of the invoice's attachments (Q_NotaEntradaAnexos).
    TF_Nota_Entrada_Detalhe_Anexos_Novo(ui::Component* AOwner, db::DataSource& registro);

    void FormShow(ui::Component* Sender);
    void B_AnexoClick(ui::Component* Sender);
    void B_NovoClick(ui::Component* Sender);
};

// The file name of a path without its folders ("/tmp/a/nota.pdf" and "C:\a\nota.pdf" give "nota.pdf").
QString NomeArquivoSemPasta(const QString& caminho);

// Stores the chosen file in the ARQUIVO column of the saved attachment and empties the path; the
// attachment keeps its stored file when no file was chosen. An attachment not found, or a file over
// the size cap of attachments, is an error.
void GravaArquivoAnexo(double idNotaEntradaAnexos, QString& arquivoAnexado);
