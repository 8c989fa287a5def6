/*
 * Drives a PreviewDialog over a recorded two-page job, checking the text grid, the page buttons at
 * both ends and the result of the print button.
 */
#include "platform/dotmatrix/Preview.h"

#include <QApplication>
#include <QPushButton>

#include "platform/dotmatrix/Printer.h"

#include <gtest/gtest.h>

namespace {

using namespace dotmatrix;

TEST(PreviewDialog, ShowsPagesAsCharacterGrid)
{
    // Qt keeps references to argc and argv, so they must outlive the application, which itself
    // must exist before the dialog is built.
    int argc = 1;
    char name[] = "preview";
    char* argv[] = { name, nullptr };
    QApplication app(argc, argv);

    auto recorder = std::make_shared<RecordingOutput>();
    Printer printer;
    printer.setOutput(recorder);
    printer.TamanhoQteLinhas = 4;
    printer.Abrir();
    printer.ImpF(2, 3, "primeira", TTipoFonte::negrito);
    printer.Novapagina();
    printer.Imp(1, 1, "segunda");
    printer.Fechar();

    PreviewDialog dialog(recorder->last());
    EXPECT_EQ(dialog.pageCount(), 2);
    EXPECT_EQ(dialog.shownText(), "\n  primeira\n\n"); // four grid lines
    EXPECT_FALSE(dialog.previousButton()->isEnabled());
    dialog.nextButton()->click();
    EXPECT_EQ(dialog.currentPage(), 2);
    EXPECT_EQ(dialog.shownText(), "segunda\n\n\n");
    EXPECT_FALSE(dialog.nextButton()->isEnabled());
    dialog.printButton()->click();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
}

} // namespace
