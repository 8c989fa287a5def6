// Showing an invoice on the detail form changes nothing of it: a stored series stays, leaving
// without a change asks nothing and writes nothing, and the list is given back on the row opened.

#include "purchase/invoices/tests/CabecalhoNota.h"

namespace {

using namespace notas_teste;

class ExibicaoNota : public CabecalhoNota { };

// The model's default series is 1: an invoice of series 2 keeps it, and an empty series takes it.
TEST_F(ExibicaoNota, AStoredSeriesStaysAndLeavingUnchangedAsksNothing)
{
    db.notas().update(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"), 1.0, { { "SERIE", QStringLiteral("2") } });
    db.notas().update(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"), 2.0, { { "SERIE", QVariant() } });
    mostra();
    altera(1, [&](TF_Nota_Entrada_Detalhe_Novo& d) {
        EXPECT_EQ(
            d.Lista.Q_Nota_Entrada.FieldByName(QStringLiteral("SERIE"))->AsString(), QStringLiteral("2"));
        d.Close();
    });
    EXPECT_FALSE(lista->Detalhe()->Showing());
    EXPECT_TRUE(db.enviados(QStringLiteral("^UPDATE .*NOTA_ENTRADA SET")).empty());
    EXPECT_EQ(lista->Q_Nota_Entrada.FieldByName(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"))->AsFloat(), 1);

    altera(2, [&](TF_Nota_Entrada_Detalhe_Novo& d) {
        EXPECT_EQ(
            d.Lista.Q_Nota_Entrada.FieldByName(QStringLiteral("SERIE"))->AsString(), QStringLiteral("1"));
        host.expectMessage(QStringLiteral("Dados alterados. Deseja gravar o registro?"), ui::mrNo);
        d.Close();
    });
    EXPECT_EQ(lista->Q_Nota_Entrada.FieldByName(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"))->AsFloat(), 2);
}

} // namespace
