#include "edoc/documents/LayoutNotaFiscal.h"

#include "platform/report/Output.h"
#include "platform/ui/Application.h"

#include <gtest/gtest.h>

namespace {

struct Impressoras : report::PrintHost {
    QStringList nomes;
    QStringList printerNames() const override { return nomes; }
};

TEST(LayoutNotaFiscal, TheCustomFormIsOurJobsOwnAndReplacedByASecondOfTheSameName)
{
    Impressoras impressoras;
    report::ScopedPrintHost guarda { impressoras };
    {
        TF_LayoutNotaFiscal lista(nullptr);
        // Without any printer nothing is defined.
        lista.SetCustomForm(QStringLiteral("SemImpressora"), 18, 18);
        EXPECT_FALSE(report::customForm(QStringLiteral("SemImpressora")));

        impressoras.nomes = QStringList { QStringLiteral("Epson LX-300") };
        lista.SetCustomForm(QStringLiteral("Custom"), 18, 18);
        EXPECT_EQ(report::customForm(QStringLiteral("Custom")), QSizeF(180, 180));
        EXPECT_EQ(report::chosenForm(QString()), u"Custom");
        lista.SetCustomForm(QStringLiteral("Custom"), 21, 30);
        EXPECT_EQ(report::customForm(QStringLiteral("Custom")), QSizeF(210, 300));
        EXPECT_EQ(report::chosenForm(QString()), u"Custom");
    }
    ui::application().freeOwned();
}

} // namespace
