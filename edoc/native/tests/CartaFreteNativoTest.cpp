#include "edoc/native/tests/CenarioAbasNativo.h"
#include "platform/ui/ScriptedHost.h"
#include "testing/Golden.h"

namespace {

using namespace abas_nativo;

class CartaFreteNativo : public ::testing::Test, public CenarioAbasNativo {
protected:
    ui::ScriptedHost host;
    CartaFreteNativo()
    {
        host.onFailure = [](const QString& m) { ADD_FAILURE() << m.toStdString(); };
    }
    std::vector<double> notasGeradas() const
    {
        std::vector<double> r;
        for (const auto& e : server.statements("PRG #2875"))
            r.push_back(parametro(e, QStringLiteral("ID_CTE")).toDouble());
        return r;
    }
};

// The whole page of a letter: with a CIOT the contract and its second line, without one the
// exchange notices and no second line, and the carrier's header rule taking the issuer away from a
// letter without CIOT (the contract label goes in both cases). The third copy's title keeps its text.
TEST_F(CartaFreteNativo, ThePageFollowsTheCiotAndTheCarriersHeaderRule)
{
    const struct {
        const char* golden;
        QString ciot;
        int retirarCabecalho;
    } casos[] = {
        { "carta_frete_ciot.txt", QStringLiteral("123456789012"), 0 },
        { "carta_frete_sem_ciot.txt", QString(), 0 },
        { "carta_frete_sem_cabecalho.txt", QString(), 1 },
        { "carta_frete_ciot_cabecalho.txt", QStringLiteral("123456789012"), 1 },
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.golden);
        impressora.paginas.clear();
        retirarCabecalho = c.retirarCabecalho;
        cartas = { { 8201, 311, 11, false, false, c.ciot } };
        imprimeCartas();
        ASSERT_EQ(impressora.paginas.size(), 1);
        EXPECT_TRUE(test::matchesDumpGolden(
            impressora.paginas.first(), QStringLiteral(NORVA_TEST_DATA "/") + QString::fromLatin1(c.golden)));
    }
}

// The reprint under the in-process names: a listed user clearing "Modo Rascunho." records one more
// print, so a letter printed once and reprinted as an official copy has two records; ticked, a
// draft without a record; outside the list, a draft at once.
TEST_F(CartaFreteNativo, AnOfficialReprintAddsARecordAndADraftNone)
{
    cartas = { { 8201, 311, 11, false } };
    imprimeCartas();
    cartas = { { 8201, 311, 11, true } };
    host.expectCheckBox(QString::fromUtf8(kPergunta).arg(9011), ui::mrYes, false);
    imprimeCartas();
    EXPECT_EQ(registros(), (std::vector<double> { 11, 11 }));
    ASSERT_EQ(impressora.impressos.size(), 2);
    EXPECT_FALSE(impressora.impressos.at(1).contains(QStringLiteral("Sem Valor")));

    // The rule itself, asked by its own name over the letters of the last run.
    server.clearLog();
    impressora.impressos.clear();
    host.expectCheckBox(QString::fromUtf8(kPergunta).arg(9011), ui::mrYes, true);
    f->reimprimeCartaFrete(true);
    usuarioSegundaVia = false;
    f->reimprimeCartaFrete(true);
    EXPECT_TRUE(host.pending().isEmpty());
    EXPECT_TRUE(registros().empty());
    ASSERT_EQ(impressora.impressos.size(), 2);
    EXPECT_EQ(impressora.impressos.at(0).count(QStringLiteral("Sem Valor")), 3);
    EXPECT_EQ(impressora.impressos.at(1).count(QStringLiteral("Sem Valor")), 3);

    f->registraImpressaoCartaFrete(11);
    EXPECT_EQ(registros(), (std::vector<double> { 11 }));
}

// After the documents dialog every letter of the run, new or reprinted, gets its incoming invoice
// only while no invoice refers to it: a letter never has two.
TEST_F(CartaFreteNativo, IncomingInvoicesOnlyForLettersWithoutOne)
{
    cartas = { { 8201, 311, 11, false, false }, { 8202, 312, 12, false, true }, { 8203, 313, 13, true, true },
        { 8204, 314, 14, true, false } };
    host.expectCheckBox(QString::fromUtf8(kPergunta).arg(QStringLiteral("9013, 9014")), ui::mrYes);
    imprimeCartas();
    f->geraNotaEntradaCartaFrete();
    EXPECT_EQ(notasGeradas(), (std::vector<double> { 8201, 8204 }));
    EXPECT_EQ(server.statements("PRG #2876").size(), 4u);
}

} // namespace
