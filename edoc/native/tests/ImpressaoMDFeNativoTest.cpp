#include "edoc/native/tests/CenarioMDFeNativo.h"
#include "platform/ui/Person.h"
#include "platform/ui/ScriptedHost.h"

#include <gtest/gtest.h>

namespace {

using namespace mdfe_teste;
using ui::person::click;

class ImpressaoMDFeNativo : public ::testing::Test, public CenarioMDFeNativo {
protected:
    ui::ScriptedHost host;

    ImpressaoMDFeNativo()
    {
        host.onFailure = [](const QString& m) { ADD_FAILURE() << m.toStdString(); };
    }
};

// "Imprime" on the MDF-e tab: each printable manifest (authorised, or in contingency processing)
// printed by the MDF-e component from its stored XML on the form's printer; the one in typing named.
TEST_F(ImpressaoMDFeNativo, PrintableManifestsArePrintedByTheComponentOnTheChosenPrinter)
{
    manifestos = { { 701, 10, QStringLiteral("A") }, { 702, 11 }, { 703, 12, QStringLiteral("P"), 2 } };
    manifesto(701).xml = xmlMDFe(10);
    manifesto(703).xml = xmlMDFe(12);
    abreAba();
    f->FNomeImpressora = QStringLiteral("Epson Expedição");
    host.expectMessage(
        QStringLiteral("Os Documentos 11 não serão impressos pois não se encontram Autorizados, "
                       "Cancelados ou Denegados!\nOS outros Documentos Selecionados foram impressos!"),
        ui::mrOk, ui::mtWarning);
    click(f->btnImprime);
    EXPECT_TRUE(host.pending().isEmpty());
    const auto& impressos = fiscal.prints();
    ASSERT_EQ(impressos.size(), 2);
    for (const auto& [i, numero] : { std::pair { 0, 10 }, std::pair { 1, 12 } }) {
        EXPECT_EQ(impressos[i].operation, QStringLiteral("ImprimirMDFe"));
        EXPECT_EQ(impressos[i].printer, QStringLiteral("Epson Expedição"));
        EXPECT_EQ(impressos[i].xml, xmlMDFe(numero));
    }
}

} // namespace
