/*
 * Keeps two tables behind one mutex: sizes by form name, and the chosen form's name by printer.
 * Setting a form writes both, and a printer's size is found through the name, so redefining a form
 * changes it for every printer that chose it.
 */
#include "platform/sys/PaperForms.h"

#include <QHash>
#include <QMutex>
#include <QMutexLocker>

namespace sys {

namespace {

struct PaperForms {
    QMutex mutex;
    QHash<QString, QSizeF> sizes;
    QHash<QString, QString> chosen; // form by printer
};

PaperForms& forms()
{
    // Made at the first call; C++ lets only one thread do that.
    static PaperForms forms;
    return forms;
}

} // namespace

void setPaperForm(const QString& printerName, const QString& formName, QSizeF sizeMm)
{
    PaperForms& f = forms();
    const QMutexLocker lock(&f.mutex);
    f.sizes.insert(formName, sizeMm);
    f.chosen.insert(printerName, formName);
}

std::optional<QSizeF> paperForm(const QString& formName)
{
    PaperForms& f = forms();
    const QMutexLocker lock(&f.mutex);
    const auto found = f.sizes.constFind(formName);
    return found == f.sizes.constEnd() ? std::nullopt : std::optional<QSizeF>(*found);
}

QString chosenPaperForm(const QString& printerName)
{
    PaperForms& f = forms();
    const QMutexLocker lock(&f.mutex);
    return f.chosen.value(printerName);
}

std::optional<QSizeF> chosenPaperFormSize(const QString& printerName)
{
    PaperForms& f = forms();
    const QMutexLocker lock(&f.mutex);
    // Both lookups run under one lock, so no other thread can change the choice between them.
    const auto chosen = f.chosen.constFind(printerName);
    if (chosen == f.chosen.constEnd())
        return std::nullopt;
    const auto found = f.sizes.constFind(*chosen);
    return found == f.sizes.constEnd() ? std::nullopt : std::optional<QSizeF>(*found);
}

} // namespace sys
