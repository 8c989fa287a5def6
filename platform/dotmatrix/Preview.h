#pragma once

// The on-screen set-up dialog and preview window of the printer (the default hosts).

#include <QDialog>

#include "platform/dotmatrix/Output.h"

class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace dotmatrix {

// Shows the pages as a monospace character grid, one page at a time. Accepted = "Imprimir".
class PreviewDialog : public QDialog {
    Q_OBJECT
public:
    explicit PreviewDialog(const Document& document, QWidget* parent = nullptr);

    int currentPage() const { return current_; } // from 1
    int pageCount() const { return int(document_.pages.size()); }
    void showPage(int number);
    QString shownText() const;
    QPushButton* previousButton() const { return previous_; }
    QPushButton* nextButton() const { return next_; }
    QPushButton* printButton() const { return print_; }

private:
    const Document& document_;
    int current_ = 0;
    QPlainTextEdit* grid_ = nullptr;
    QLabel* pageLabel_ = nullptr;
    QPushButton* previous_ = nullptr;
    QPushButton* next_ = nullptr;
    QPushButton* print_ = nullptr;
};

// Asks with a modal PreviewDialog.
class DialogPreviewHost : public PreviewHost {
public:
    bool preview(const Document& document) override;
};

// A modal confirmation of the page settings with OK and "Cancelar".
class DialogSetupHost : public SetupHost {
public:
    bool setup(Printer& printer) override;
};

} // namespace dotmatrix
