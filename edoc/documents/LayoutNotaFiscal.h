#pragma once

// "Layout Nota Fiscal": the invoice print layouts kept in NORVA_FIS.LAYOUT_NOTA_FISCAL, listed by
// code and description. The list also carries SetCustomForm, with which the electronic-document
// managers choose the paper form of their dot-matrix prints.

#include <QString>

#include "framework/C_EntryGrid5.h"
#include "platform/ui/GridDB.h"

class TF_LayoutNotaFiscal : public TF_EntryGrid5 {
public:
    ui::DBGrid DBGrid1 { this, QStringLiteral("DBGrid1") };

    explicit TF_LayoutNotaFiscal(ui::Component* AOwner);

    void FormShow(ui::Component* Sender) override;

    // Defines a paper form of width × height whole centimetres by name and chooses it for the
    // default printer. It is a form of our own print jobs only: the system's printers and their
    // forms stay as they are, and a second call with the same name replaces the first form.
    // Without any printer installed nothing happens.
    void SetCustomForm(const QString& FormName, int width, int height);
};
