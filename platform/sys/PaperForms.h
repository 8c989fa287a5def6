#pragma once

#include <optional>

#include <QSizeF>
#include <QString>

namespace sys {

// Paper forms of our own print jobs, the counterpart of a custom form added to a printer: a size in
// millimetres by name, chosen for a printer ("" for the default one). Report and dot-matrix jobs on
// that printer take the chosen form's page; a later form of the same name replaces it. The system's
// printers and their own forms are never changed. Safe to use from any thread.
void setPaperForm(const QString& printerName, const QString& formName, QSizeF sizeMm);
// The size of a form by name; empty when no form has that name.
std::optional<QSizeF> paperForm(const QString& formName);
// The form chosen for a printer; empty when none was.
QString chosenPaperForm(const QString& printerName);
// The size of the form chosen for a printer; empty when none was.
std::optional<QSizeF> chosenPaperFormSize(const QString& printerName);

} // namespace sys
