#pragma once

// "Layout Nota Fiscal": the invoice print layouts kept in NORVA_FIS.LAYOUT_NOTA_FISCAL, listed by
// code and description. The list also carries SetCustomForm, with which the electronic-document
// managers choose the paper form of their dot-matrix prints.

#include <memory>

#include <QString>

#include "framework/C_EntryGrid5.h"
#include "platform/ui/GridDB.h"

class TF_LayoutNotaFiscalDetalhe;

class TF_LayoutNotaFiscal : public TF_EntryGrid5 {
public:
    ui::DBGrid DBGrid1 { this, QStringLiteral("DBGrid1") };

    explicit TF_LayoutNotaFiscal(ui::Component* AOwner);
    ~TF_LayoutNotaFiscal() override;

    // The record form, created with the list and released with it.
    TF_LayoutNotaFiscalDetalhe& Detalhe() { return *m_detalhe; }

    void FormShow(ui::Component* Sender) override;
    void B_NovoClick(ui::Component* Sender);
    void B_AlteraClick(ui::Component* Sender) override;
    void B_ExcluiClick(ui::Component* Sender) override;
    // A new layout takes the next number of the layouts' sequence.
    void MainTableNewRecord(db::Dataset& DataSet);

    // Defines a paper form of width × height whole centimetres by name and chooses it for the
    // default printer. It is a form of our own print jobs only: the system's printers and their
    // forms stay as they are, and a second call with the same name replaces the first form.
    // Without any printer installed nothing happens.
    void SetCustomForm(const QString& FormName, int width, int height);

private:
    std::unique_ptr<TF_LayoutNotaFiscalDetalhe> m_detalhe;
};
