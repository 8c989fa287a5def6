/*
 * Builds the modal windows behind the default preview and set-up hosts. PreviewDialog reads the
 * caller's Document and redraws one page at a time into a read-only text grid through showPage(),
 * which also sets the page label and the navigation buttons. Both hosts run their dialog with
 * exec() and report whether it was accepted.
 */
#include "platform/dotmatrix/Preview.h"

#include <QDialogButtonBox>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QVBoxLayout>

#include "platform/dotmatrix/Defaults.h"
#include "platform/dotmatrix/Printer.h"

namespace dotmatrix {

// The document is held by reference, not copied, so it must outlive the dialog; DialogPreviewHost
// meets this by finishing exec() before it returns to the caller.
PreviewDialog::PreviewDialog(const Document& document, QWidget* parent)
    : QDialog(parent)
    , document_(document)
{
    setWindowTitle(QStringLiteral("Visualização da impressão"));
    grid_ = new QPlainTextEdit(this);
    grid_->setReadOnly(true);
    grid_->setLineWrapMode(QPlainTextEdit::NoWrap);
    grid_->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    pageLabel_ = new QLabel(this);
    previous_ = new QPushButton(QStringLiteral("< Anterior"), this);
    next_ = new QPushButton(QStringLiteral("Próxima >"), this);
    print_ = new QPushButton(QStringLiteral("&Imprimir"), this);
    print_->setDefault(true);
    auto* close = new QPushButton(QStringLiteral("Fechar"), this);

    auto* bar = new QHBoxLayout;
    bar->addWidget(previous_);
    bar->addWidget(pageLabel_);
    bar->addWidget(next_);
    bar->addStretch();
    bar->addWidget(print_);
    bar->addWidget(close);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(bar);
    layout->addWidget(grid_);
    resize(1000, 700);

    connect(previous_, &QPushButton::clicked, this, [this] { showPage(current_ - 1); });
    connect(next_, &QPushButton::clicked, this, [this] { showPage(current_ + 1); });
    connect(print_, &QPushButton::clicked, this, &QDialog::accept);
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    // Comes last, as showPage() uses the grid, the label and both navigation buttons.
    showPage(1);
}

void PreviewDialog::showPage(int number)
{
    // Handled before the clamp below, whose upper bound would otherwise be 0, less than its lower
    // bound of 1.
    if (pageCount() == 0) {
        current_ = 0;
        pageLabel_->setText(QStringLiteral("Nenhuma página"));
        previous_->setEnabled(false);
        next_->setEnabled(false);
        return;
    }
    current_ = std::clamp(number, 1, pageCount());
    const Page& page = document_.pages[std::size_t(current_ - 1)];
    grid_->clear();
    QTextCursor cursor(grid_->document());
    const int lines = std::max(page.lastLine(), page.linhas);
    for (int line = 1; line <= lines; ++line) {
        if (line > 1)
            cursor.insertBlock();
        // `column` is the next cell to fill. After a run of 3 characters at column 5 it is 8, so a
        // run at column 10 is preceded by 2 blanks.
        int column = 1;
        for (const Run& run : page.runs(line)) {
            // The gap gets a plain format of its own; otherwise it could take on the underline of
            // the run before it.
            cursor.insertText(QString(run.column - column, u' '), QTextCharFormat());
            QTextCharFormat format;
            // Bold, italic and underline are shown; pitch and expanded width are not, so each
            // character takes one place in the grid.
            format.setFontWeight(run.font.has(TTipoFonte::negrito) ? QFont::Bold : QFont::Normal);
            format.setFontItalic(run.font.has(TTipoFonte::italico));
            format.setFontUnderline(run.font.has(TTipoFonte::sublinhado));
            cursor.insertText(run.text, format);
            column = run.column + int(run.text.size());
        }
    }
    pageLabel_->setText(QStringLiteral("Página %1 de %2").arg(current_).arg(pageCount()));
    previous_->setEnabled(current_ > 1);
    next_->setEnabled(current_ < pageCount());
}

QString PreviewDialog::shownText() const
{
    return grid_->toPlainText();
}

bool DialogPreviewHost::preview(const Document& document)
{
    PreviewDialog dialog(document);
    return dialog.exec() == QDialog::Accepted;
}

// The settings are shown as text to confirm, not to edit. Closing the window without OK counts as
// a refusal, which makes Printer::Setup() abandon the job.
bool DialogSetupHost::setup(Printer& printer)
{
    QDialog dialog;
    dialog.setWindowTitle(QStringLiteral("Configurar impressão"));
    auto* layout = new QVBoxLayout(&dialog);
    layout->addWidget(new QLabel(describeSetup(printer), &dialog));
    auto* buttons = new QDialogButtonBox(&dialog);
    buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
    buttons->addButton(QStringLiteral("Cancelar"), QDialogButtonBox::RejectRole);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    layout->addWidget(buttons);
    return dialog.exec() == QDialog::Accepted;
}

} // namespace dotmatrix
