#include "edoc/native/tests/CenarioNativo.h"

#include <gtest/gtest.h>

namespace {

using namespace nativo_teste;

class NFCeNativo : public ::testing::Test, public CenarioNativo { };

// A stored preference may still check the server form's hidden printing box and choose a printer:
// the in-process form's manager prints take the manager's default printer all the same.
TEST_F(NFCeNativo, ManagerPrintsTakeTheDefaultPrinterWhateverThePreferenceHolds)
{
    f = new FormNativo();
    TF_eDoc& comoServidor = *f;
    comoServidor.carregarImpressorasEdoc(
        QStringLiteral("Impressora Padrão eDoc;HP Fiscal;"), QStringLiteral("HP Fiscal"));
    comoServidor.CheckUtilizaImpressaoEdoc.SetChecked(true);
    ASSERT_EQ(comoServidor.ComboBoxImpressoras.Text(), QStringLiteral("HP Fiscal"));
    EXPECT_TRUE(comoServidor.buscarImpressoraManager().isEmpty());
}

} // namespace
