#pragma once

// "Detalhes Layout Nota Fiscal": one invoice layout's code and description, edited on the list's
// row; "Abrir Arquivo" saves the row first and opens the layout's report definition.

#include <functional>

#include "framework/C_DetailGrid5.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DbControls.h"

class TF_LayoutNotaFiscal;

class TF_LayoutNotaFiscalDetalhe : public TF_DetailGrid5 {
public:
    ui::Label Label1 { this, QStringLiteral("Label1") };
    ui::DBEdit DBEditCodigo { this, QStringLiteral("DBEditCodigo") };
    ui::Label Label2 { this, QStringLiteral("Label2") };
    ui::DBEdit DBEditDescricao { this, QStringLiteral("DBEditDescricao") };
    ui::GroupBox GroupBox1 { this, QStringLiteral("GroupBox1") };
    ui::Button B_AbrirArquivo { this, QStringLiteral("B_AbrirArquivo"), &GroupBox1 };

    // Opens the editor of the layout of that description (TF_EditorLayoutNotaFiscal); replaceable.
    std::function<void(const QString& descricao)> AbreEditor;

    explicit TF_LayoutNotaFiscalDetalhe(TF_LayoutNotaFiscal& lista);

    void B_AbrirArquivoClick(ui::Component* Sender);
};
