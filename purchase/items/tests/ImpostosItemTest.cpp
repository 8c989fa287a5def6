// The item's other taxes without a window: the presumed PIS/COFINS credit, the default rates by the
// company's regime, the court-order exclusion of the ICMS from the PIS/COFINS bases (also through
// the tax engine), the FCP values, the single-phase fuel figures and the ICMS relief decisions.

#include <vector>

#include "platform/db/Field.h"
#include "purchase/items/DesoneracaoICMS.h"
#include "purchase/items/DifalItemEntrada.h"
#include "purchase/items/ImpostosItemEntrada.h"
#include "purchase/items/MonofasicoICMS.h"
#include "purchase/items/MotorICMSEntrada.h"
#include "purchase/items/RetencoesItemEntrada.h"
#include "purchase/items/tests/ServidorItem.h"

#include <gtest/gtest.h>

namespace {

using namespace itens_teste;
using text::Decimal;

// Runs the item's tax calculators straight on the query record, with no form open, and compares
// the fields they write or the decisions they return. Cases that need a record load it with
// item(), call the calculator, read back through campo or texto, and drop it with limpa before the
// next row. What the database answers is set in db.impostos before the call that asks for it, and
// the statement log shows what was sent. Expected decimals are parsed from text here, so 0.0099 is
// not first bent by a double; the parse result is dereferenced unchecked, so the text must be a
// valid number.
Decimal d(const char* texto)
{
    return *Decimal::fromPlainText(QString::fromLatin1(texto));
}

// Holds one item at a time, with key 11, open for editing. A case that loads a second one has to
// call limpa first, or two rows would share the key.
class Impostos : public ::testing::Test {
protected:
    // The edited item with these values.
    void item(const QVariantMap& valores)
    {
        // Defaults that the look-ups need: material, company and operation code. insert replaces
        // an existing key, so a value given by the case wins over the default.
        QVariantMap todos { { "SEQUENCIAL_ITEM_ENTRADA", 11.0 }, { "SEQUENCIAL_NOTA_ENTRADA", 1.0 },
            { "CODIGO_MATERIAL", 700.0 }, { "CODIGO_EMPRESA", 3.0 }, { "CODIGO_NATUREZA_OPERACAO", 1102.0 } };
        for (auto it = valores.begin(); it != valores.end(); ++it)
            todos.insert(it.key(), it.value());
        db.adicionaItem(todos);
        // The calculators write into the current record, so the query has to stand on the item and
        // be in edit mode before any of them runs.
        db.Q_Item_Entrada.First();
        db.Q_Item_Entrada.Edit();
    }

    // A null reads as 0 here; a case that has to tell the two apart asks the field for IsNull
    // instead.
    double campo(const char* nome) const
    {
        return db.Q_Item_Entrada.FieldByName(QString::fromLatin1(nome))->AsFloat();
    }

    QString texto(const char* nome) const
    {
        return db.Q_Item_Entrada.FieldByName(QString::fromLatin1(nome))->AsString();
    }

    // The next case starts from no item.
    void limpa()
    {
        // The edit is given up before the row is removed, so the query does not stay in edit mode
        // on an item that is gone.
        db.Q_Item_Entrada.Cancel();
        db.server.table(QStringLiteral("ITEM_ENTRADA"))
            .remove(QStringLiteral("SEQUENCIAL_ITEM_ENTRADA"), 11.0);
    }

    // The value a statement of the log received for a parameter.
    static QVariant parametro(const db::scripted::LogEntry& entrada, const char* nome)
    {
        // Compares names without regard to case and takes the first match. An unknown name gives
        // an invalid value, which converts to 0 or an empty text, so a misspelt name fails against
        // any other expectation.
        for (const db::BoundParam& p : entrada.params)
            if (p.name.compare(QString::fromLatin1(nome), Qt::CaseInsensitive) == 0)
                return p.value;
        return {};
    }

    // Made fresh at each call, so no state passes from one calculation to the next apart from the
    // record itself.
    ImpostosItemEntrada impostos() { return { db.Q_Item_Entrada, db.Q_Nota_Entrada }; }

    ServidorItem db;
};

// ---- PIS/COFINS

TEST_F(Impostos, ThePresumedCreditRateIsTheClassificationsShareOfTheObservationRate)
{
    // The result is a fraction, not a percentage: 60 % of 1.65 % is 0.99 %, written 0.0099.
    // Without a share the full 1.65 % remains, 0.0165. A failing look-up ends the same way and
    // must not throw.
    struct Caso {
        const char* nome;
        QVariant presumido;
        bool falha;
        const char* esperado;
    };
    const Caso casos[] = {
        { "60 % of 1.65 %", 60.0, false, "0.0099" },
        { "no presumed credit: the observation rate", QVariant(), false, "0.0165" },
        { "a failing look-up counts as no presumed credit", QVariant(), true, "0.0165" },
    };
    db.impostos.aliquotaObservacao = 1.65;
    // One item serves all rows, since the look-up reads the record and the rows differ just in
    // what the database answers.
    item({});
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        db.impostos.presumido = c.presumido;
        db.impostos.presumidoFalha = c.falha;
        // The 3 is the tax type and reaches the statement as CODIGO_TIPO_IMPOSTO, as the log check
        // at the end shows.
        EXPECT_EQ(ImpostosItemEntrada::BuscaAliquotaPisCofins(db.Q_Item_Entrada, 3), d(c.esperado));
    }
    // The detail form stores the rate times 100 for a PIS credit.
    db.impostos.presumido = 60.0;
    // Put back because the last row of the table left the look-up failing, which would give 1.65
    // in place of 0.99.
    db.impostos.presumidoFalha = false;
    EXPECT_EQ(ImpostosItemEntrada::BuscaAliquotaPisCofins(db.Q_Item_Entrada, 3) * Decimal(100), d("0.99"));
    const auto observacao = db.enviados(QStringLiteral("OBSERVACAO_IMPOSTO"));
    // Fatal, because back() on an empty log would be undefined.
    ASSERT_FALSE(observacao.empty());
    EXPECT_EQ(parametro(observacao.back(), "CODIGO_TIPO_IMPOSTO").toDouble(), 3);
    // The operation code comes from the item's CODIGO_NATUREZA_OPERACAO, one of the defaults of
    // item().
    EXPECT_EQ(parametro(observacao.back(), "CFOP").toDouble(), 1102);
}

// No item is loaded: the rates depend on the situation code, the company and its regime, not on a
// record.
TEST_F(Impostos, TheDefaultRatesFollowTheCompanysRegime)
{
    struct Caso {
        const char* nome;
        QVariant incidencia;
        double pis, cofins;
    };
    // An empty regime is treated like 1, so a company without the setting gets the higher pair of
    // rates.
    const Caso casos[] = {
        { "empty regime: non-cumulative", QVariant(), 1.65, 7.6 },
        { "regime 1: non-cumulative", 1.0, 1.65, 7.6 },
        { "regime 2: cumulative", 2.0, 0.65, 3 },
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        db.impostos.incidencia = c.incidencia;
        const auto p = ImpostosItemEntrada::BuscaPadraoPisCofins(QStringLiteral("50"), 3);
        // Fatal, since the result is dereferenced in the next lines.
        ASSERT_TRUE(p);
        EXPECT_EQ(p->aliquotaPis, Decimal::fromDouble(c.pis));
        EXPECT_EQ(p->aliquotaCofins, Decimal::fromDouble(c.cofins));
    }
    // A situation without default rates gives an empty result and not a pair of zeros, so the
    // caller can tell "no default" from "rate 0".
    EXPECT_FALSE(ImpostosItemEntrada::BuscaPadraoPisCofins(QStringLiteral("99"), 3));
    // The situation's code is sent as a number.
    EXPECT_EQ(parametro(db.enviados(QStringLiteral("SITUACAO_TRIBUTARIA_PIS_COFINS S")).back(),
                  "CODIGO_SITUACAO_PIS_COFINS")
                  .typeId(),
        QMetaType::Double);
}

TEST_F(Impostos, TheCourtOrderTakesTheICMSShownOutOfTheBasesTheSwitchesName)
{
    // The base is rebuilt from goods and freight, 1050. The company's switches take 120 and 10
    // from PIS, giving 920, and leave COFINS at 1050. The item's exception takes just the 10 from
    // PIS, giving 1040, and 120 from COFINS, giving 930. Without a court order the 500 already
    // stored stay. With ICMS of 2000 the PIS base would be negative and is held at 0.
    struct Caso {
        const char* nome;
        double liminar;
        double excecao;
        double icmsMostrado;
        double pis, cofins;
    };
    // Goods 1000.00, freight 50.00; the company deducts ICMS from PIS only, the item's exception
    // from COFINS only; the poverty fund of 10.00 from PIS for both.
    const Caso casos[] = {
        { "the company's switches", 1, 0, 120, 920, 1050 },
        { "the item's exception", 1, 1, 120, 1040, 930 },
        { "no court order: the bases stay", 0, 0, 120, 500, 500 },
        { "an ICMS above the base gives 0", 1, 0, 2000, 0, 1050 },
    };
    // The company's switches stay the same for all rows; the ones it leaves out are the COFINS
    // ones.
    db.impostos.deduzIcmsPis = 1;
    db.impostos.deduzFecpPis = 1;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        db.impostos.liminar[501] = c.liminar;
        // The item carries its own switches in all rows, yet with the exception at 0 they have no
        // effect. That the company's and the item's switches name different taxes makes a mix-up
        // visible.
        item({ { "VALOR_ICMS_DESTACADO_NFE", c.icmsMostrado }, { "DIFAL_VALOR_COMBATE_POBREZA", 10.0 },
            { "POSSUI_EXCECAO_BASE_PIS_COFINS", c.excecao }, { "DEDUZ_ICMS_BASE_COFINS", 1.0 },
            { "DEDUZ_FECP_BASE_PIS", 1.0 }, { "BASE_CALCULO_PIS", 500.0 },
            { "BASE_CALCULO_COFINS", 500.0 } });
        // Goods first and freight last; the two amounts between them are empty and add nothing.
        impostos().DeduzICMSBasePisCofins(Decimal(1000), Decimal(), Decimal(), Decimal(50));
        EXPECT_DOUBLE_EQ(campo("BASE_CALCULO_PIS"), c.pis);
        EXPECT_DOUBLE_EQ(campo("BASE_CALCULO_COFINS"), c.cofins);
        limpa();
    }
}

// The same deduction reached through the full calculation, which also has to run it before the
// values are worked out: PIS is 1.65 % of the reduced 930 and COFINS 7.6 % of the full 1050.
TEST_F(Impostos, TheEngineRunsTheCourtOrderDeductionWhenTheNFeShowsICMS)
{
    // Merchandise 1000.00, freight 50.00, ICMS on the NF-e 120.00, only the ICMS-PIS switch.
    db.impostos.liminar[501] = 1;
    db.impostos.deduzIcmsPis = 1;
    // The note's product total equals this item's merchandise, so the item makes up the whole
    // note.
    db.cabecalho("TOTAL_PRODUTOS", 1000.0);
    item({ { "VALOR_MERCADORIA", 1000.0 }, { "VALOR_FRETE", 50.0 }, { "VALOR_ICMS_DESTACADO_NFE", 120.0 },
        { "CODIGO_SITUACAO_TRIBUTARIA", QStringLiteral("000") }, { "ICMS", 12.0 },
        { "ALIQUOTA_PERCENTUAL_PIS", 1.65 }, { "ALIQUOTA_PERCENTUAL_COFINS", 7.6 } });
    MotorICMSEntrada motor(db.Q_Item_Entrada, db.Q_Nota_Entrada);
    MotorICMSEntrada::Entrada e;
    e.situacaoIcms = QStringLiteral("000");
    e.situacaoIpi = QStringLiteral("50");
    e.situacaoPisCofins = QStringLiteral("50");
    // Just these three steps are switched on; the remaining switches keep their defaults.
    e.chaves.atualiza_base_pis_cofins = e.chaves.atualiza_valor_pis = e.chaves.atualiza_valor_cofins = true;
    motor.Calcula(e);
    // No fund switch is set here, so the 120 alone leave 1050 - 120 = 930.
    EXPECT_DOUBLE_EQ(campo("BASE_CALCULO_PIS"), 930);
    EXPECT_DOUBLE_EQ(campo("BASE_CALCULO_COFINS"), 1050);
    // 930 x 1.65 % is 15.345, kept with its third decimal place.
    EXPECT_DOUBLE_EQ(campo("VALOR_PIS_NFE"), 15.345);
    EXPECT_DOUBLE_EQ(campo("VALOR_COFINS_NFE"), 79.8);
}

// ---- FCP and retained ST

TEST_F(Impostos, TheFCPValueIsBaseTimesRateRoundedHalfAwayFromZero)
{
    struct Caso {
        double base, aliquota, valor;
    };
    // The middle row is the tie: 1 x 0.5 % is 0.005, which goes up to 0.01. Rounding half to even
    // would give 0.00.
    const Caso casos[] = { { 1000, 2, 20 }, { 1, 0.5, 0.01 }, { 0, 2, 0 } };
    item({});
    for (const Caso& c : casos) {
        db.Q_Item_Entrada.FieldByName(QStringLiteral("BASE_CALCULO_FCP_ST"))->SetAsFloat(c.base);
        db.Q_Item_Entrada.FieldByName(QStringLiteral("ALIQUOTA_CALCULO_FCP_ST"))->SetAsFloat(c.aliquota);
        // The target field comes first, then the rate in percent, then the base.
        impostos().CalculaValorPercentual("VALOR_FCP_ST", "ALIQUOTA_CALCULO_FCP_ST", "BASE_CALCULO_FCP_ST");
        EXPECT_DOUBLE_EQ(campo("VALOR_FCP_ST"), c.valor) << c.base << " x " << c.aliquota;
    }
}

// The retained 150 and the present 7 differ, so a copy that should not happen is visible at once.
TEST_F(Impostos, OnlyARetainedFormatOf1Or2CopiesTheRetainedValue)
{
    item({ { "VALOR_ICMS_ST_RETIDO", 150.0 }, { "VALOR_ICMS_ST", 7.0 } });
    // An empty format and one outside the range are tried first, while the 7 is still there.
    for (const QVariant& formato : { QVariant(), QVariant(3.0) }) {
        db.Q_Item_Entrada.FieldByName(QStringLiteral("FORMATO_ICMS_ST_RETIDO"))->SetValue(formato);
        impostos().PropagaICMSSTRetido();
        EXPECT_DOUBLE_EQ(campo("VALOR_ICMS_ST"), 7);
    }
    // Comes last because the copy overwrites the 7 the earlier steps rely on.
    db.Q_Item_Entrada.FieldByName(QStringLiteral("FORMATO_ICMS_ST_RETIDO"))->SetAsFloat(2);
    impostos().PropagaICMSSTRetido();
    EXPECT_DOUBLE_EQ(campo("VALOR_ICMS_ST"), 150);
}

// ---- Single-phase fuel

TEST_F(Impostos, SinglePhaseFiguresFollowTheSituationsLastDigits)
{
    // A row gives its extra item values, which figures are released for typing, and the fields it
    // cares about. Blend of 12 %: the base is 1000 less 12 %, 880, worth 1320 at 1.5; the retained
    // quantity is 120, worth 144 at 1.2. A destination factor of 2 doubles that to 288. With 40 %
    // deferred, 1500 splits into 600 deferred and 900 due. The earlier rate of 1.1 on 1000 litres
    // gives 1100.
    struct Caso {
        const char* nome;
        const char* cst;
        QVariantMap item;
        MonofasicoICMS::Liberados liberados;
        std::vector<std::pair<const char*, double>> esperado;
    };
    // 1000 litres at 1.5 per litre.
    const Caso casos[] = {
        { "02: the quantity is the base", "002", {}, {},
            { { "BASE_CALCULO_ICMS", 1000 }, { "VALOR_ICMS_NFE", 1500 } } },
        { "15 with a blend of 12 % and a retention rate of 1.2", "015",
            { { "PERCENTUAL_INDICE_MISTURA", 12.0 }, { "ADREMICMSRETEN", 1.2 } }, {},
            { { "BASE_CALCULO_ICMS", 880 }, { "VALOR_ICMS_NFE", 1320 }, { "QBCMONORETEN", 120 },
                { "VICMSMONORETEN", 144 } } },
        { "15 on a destination fuel: a percentage of 2 reads as a factor", "015",
            { { "PERCENTUAL_INDICE_MISTURA", 12.0 }, { "ADREMICMSRETEN", 1.2 }, { "PERCENTUAL_DESTINO", 2.0 },
                { "CODIGO_PRODUTO_ANP", QStringLiteral("420102004") } },
            {}, { { "VICMSMONORETEN", 288 } } },
        { "15 with released retained values keeps them", "015",
            { { "PERCENTUAL_INDICE_MISTURA", 12.0 }, { "QBCMONORETEN", 7.0 }, { "VICMSMONORETEN", 8.0 } },
            { false, false, true, true, false, false }, { { "QBCMONORETEN", 7 }, { "VICMSMONORETEN", 8 } } },
        { "15 with a blend of 100 %: no division, the retained quantity stays", "015",
            { { "PERCENTUAL_INDICE_MISTURA", 100.0 }, { "QBCMONORETEN", 5.0 } }, {},
            { { "BASE_CALCULO_ICMS", 0 }, { "QBCMONORETEN", 5 } } },
        { "53 with 40 % deferred", "053", { { "ICMS_DIFERIDO", 40.0 } }, {},
            { { "VICMSMONOOP", 1500 }, { "VICMSMONODIF", 600 }, { "VALOR_ICMS_NFE", 900 } } },
        { "61 zeroes base and value whatever the boxes say", "061",
            { { "ADREMICMSRET", 1.1 }, { "BASE_CALCULO_ICMS", 99.0 }, { "VALOR_ICMS_NFE", 99.0 } },
            { true, true, false, false, false, false },
            { { "BASE_CALCULO_ICMS", 0 }, { "VALOR_ICMS_NFE", 0 }, { "QBCMONORET", 1000 },
                { "VICMSMONORET", 1100 } } },
        { "a released base and value are kept", "002",
            { { "BASE_CALCULO_ICMS", 10.0 }, { "VALOR_ICMS_NFE", 11.0 } }, { true, true },
            { { "BASE_CALCULO_ICMS", 10 }, { "VALOR_ICMS_NFE", 11 } } },
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // Copied because the row is const and the common values are added to it.
        QVariantMap valores = c.item;
        valores.insert(QStringLiteral("ICMS"), 1.5);
        // A non-zero amount to start with, so the zero expected after each row proves that the
        // calculation clears it.
        valores.insert(QStringLiteral("VALOR_ICMS_DESTACADO_NFE"), 30.0);
        item(valores);
        // The quantity is passed in and not read from the record. Releases not named in a row are
        // false, so those figures are computed.
        MonofasicoICMS(db.Q_Item_Entrada).Calcula(QString::fromLatin1(c.cst), Decimal(1000), c.liberados);
        for (const auto& [nome, valor] : c.esperado)
            EXPECT_DOUBLE_EQ(campo(nome), valor) << nome;
        EXPECT_DOUBLE_EQ(campo("VALOR_ICMS_DESTACADO_NFE"), 0);
        limpa();
    }
}

// Each situation takes its own part of the same set of values and clears what belongs to the
// others.
TEST_F(Impostos, TheAdRemDefaultsBySituation)
{
    // Situation 15 stores a rate already reduced, 1.5 less 20 % = 1.2, and rounds the retention
    // rate 1.23456 to 1.2346. Situation 53 stores the full 1.5 and keeps the 20 % as a separate
    // field.
    MonofasicoICMS::ValoresAdRem v;
    v.adRem = d("1.5");
    v.retencao = d("1.23456");
    v.retencaoAnterior = d("1.1");
    v.reducao = Decimal(20);
    v.diferimento = Decimal(40);
    v.destino = Decimal(3);
    v.mistura = Decimal(12);
    v.motivo = 1;
    // Starts with the retention fields filled, so a 0 afterwards means cleared and an unchanged
    // figure means kept. ADREMICMSRET starts at 4, which tells the new 1.1 apart from a value left
    // over.
    const QVariantMap cheio { { "QBCMONORETEN", 5.0 }, { "VICMSMONORETEN", 6.0 }, { "QBCMONORET", 7.0 },
        { "VICMSMONORET", 8.0 }, { "VICMSMONOOP", 9.0 }, { "ADREMICMSRET", 4.0 }, { "MOTREDADREM", 1.0 } };
    struct Caso {
        const char* nome;
        const char* cst;
        bool monofasica;
        std::vector<std::pair<const char*, double>> esperado;
    };
    // The motive given is 1, but just situation 15 takes it; the unmarked item and situation 53
    // get 9.
    const Caso casos[] = {
        { "not marked single-phase: all 0, motive 9", "015", false,
            { { "ICMS", 0 }, { "MOTREDADREM", 9 }, { "QBCMONORETEN", 0 }, { "VICMSMONORET", 0 } } },
        { "15: the reduced rate, the retention rate to 4 places, the kept retention values", "015", true,
            { { "ICMS", 1.2 }, { "ADREMICMSRETEN", 1.2346 }, { "REDUCAO_ICMS", 20 }, { "MOTREDADREM", 1 },
                { "PERCENTUAL_INDICE_MISTURA", 12 }, { "PERCENTUAL_DESTINO", 3 }, { "QBCMONORETEN", 5 },
                { "VICMSMONORETEN", 6 }, { "QBCMONORET", 0 }, { "ADREMICMSRET", 0 }, { "VICMSMONOOP", 0 } } },
        { "53: rate, reduction and deferral", "053", true,
            { { "ICMS", 1.5 }, { "REDUCAO_ICMS", 20 }, { "ICMS_DIFERIDO", 40 }, { "MOTREDADREM", 9 },
                { "QBCMONORETEN", 0 } } },
        { "61: no own rate, the earlier rate, the kept earlier values", "061", true,
            { { "ICMS", 0 }, { "ADREMICMSRET", 1.1 }, { "QBCMONORET", 7 }, { "VICMSMONORET", 8 },
                { "QBCMONORETEN", 0 }, { "VICMSMONOOP", 0 } } },
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        item(cheio);
        // True means accepted, and that includes the item not marked as single-phase, whose fields
        // are set to 0.
        EXPECT_TRUE(MonofasicoICMS(db.Q_Item_Entrada)
                        .AplicaValoresAdRem(QString::fromLatin1(c.cst), c.monofasica, v));
        for (const auto& [nome, valor] : c.esperado)
            EXPECT_DOUBLE_EQ(campo(nome), valor) << nome;
        limpa();
    }
    // A blend of 100 % is refused and does not enter the item.
    item({});
    v.mistura = Decimal(100);
    // The percentage reads 0 afterwards, so the refusal comes before the blend is written. At 100
    // % nothing of the quantity would be left to divide by.
    EXPECT_FALSE(MonofasicoICMS(db.Q_Item_Entrada).AplicaValoresAdRem(QStringLiteral("015"), true, v));
    EXPECT_DOUBLE_EQ(campo("PERCENTUAL_INDICE_MISTURA"), 0);
}

// The group has one rate of its own and the earlier one, so the retention rate is taken to be the
// same as the first, 1.5.
TEST_F(Impostos, TheSalesTaxGroupOfAReturnReadsAMissingMotiveAs9)
{
    // The order of the values is that of the columns in the answer. The null in fourth place is
    // the motive.
    db.impostos.grupoIcms = std::vector<QVariant> { 1.5, 1.1, 20.0, QVariant(), 0.0, 3.0, 12.0 };
    const auto v = MonofasicoICMS::BuscaGrupoICMS(700, QStringLiteral("S"), QStringLiteral("015"));
    ASSERT_TRUE(v);
    EXPECT_EQ(v->motivo, 9);
    EXPECT_EQ(v->retencao, v->adRem);
    EXPECT_EQ(v->retencaoAnterior, d("1.1"));
    // No row for the material and situation gives an empty result, so the caller can tell it from
    // a group of zeros.
    db.impostos.grupoIcms.reset();
    EXPECT_FALSE(MonofasicoICMS::BuscaGrupoICMS(700, QStringLiteral("S"), QStringLiteral("015")));
}

// ---- ICMS relief

TEST_F(Impostos, TheReliefByMethodAndTaxType)
{
    using A = DesoneracaoICMS::Acao;
    // The last two columns are the expected decision. A motive of 0 means that there is none to
    // check.
    struct Caso {
        const char* metodo;
        int tipo;
        bool gate;
        int sefaz;
        A acao;
        int motivo;
    };
    // With the benefit in place, METODO_M gives relief in each of its rows and the resolution
    // merely picks the formula: F1 at 0, F2 otherwise. The other methods listed need a resolution
    // of exactly 1 and leave the item alone if it is missing. A missing benefit clears the relief
    // whatever the resolution says. An empty or unknown method does nothing.
    const Caso casos[] = {
        { "METODO_M", 2, true, 0, A::F1, 9 },
        { "METODO_M", 2, true, 1, A::F2, 9 },
        { "METODO_M", 2, true, 2, A::F2, 9 }, // any non-zero resolution counts under M
        { "METODO_M", 1, true, 0, A::F1, 9 },
        { "METODO_M", 1, true, 1, A::F2, 9 }, // the deferral rule with deferral 1
        { "METODO_M", 3, true, 0, A::F1, 9 },
        { "METODO_M", 3, true, 1, A::F2, 9 },
        { "METODO_M", 2, false, 1, A::Limpa, 0 },
        { "METODO_E", 2, true, 0, A::Nada, 0 },
        { "METODO_E", 2, true, 1, A::F2, 9 },
        { "METODO_H", 2, true, 2, A::Nada, 0 }, // only 1 counts outside M
        { "METODO_O", 1, true, 1, A::F2, 9 },
        { "METODO_P", 3, true, 1, A::F2, 9 },
        { "METODO_P", 3, false, 0, A::Limpa, 0 },
        { "", 2, true, 1, A::Nada, 0 },
        { "OUTRO", 2, true, 1, A::Nada, 0 },
    };
    for (const Caso& c : casos) {
        // The rows have no names, so the trace is put together from their inputs to identify a
        // failing one.
        SCOPED_TRACE(std::string(c.metodo) + " type " + std::to_string(c.tipo) + (c.gate ? " gate" : "")
            + " sefaz " + std::to_string(c.sefaz));
        DesoneracaoICMS::Entrada e;
        e.metodo = QString::fromLatin1(c.metodo);
        e.tipoTributacao = c.tipo;
        // The benefit is required in all rows, which makes possuiBeneficio the gate that opens or
        // closes the relief.
        e.exigeBeneficio = 1;
        e.possuiBeneficio = c.gate;
        e.resolucaoSefaz = c.sefaz;
        e.diferimento = 1;
        e.aliquota = Decimal(10);
        const DesoneracaoICMS::Decisao r = DesoneracaoICMS::Decide(e);
        EXPECT_EQ(r.acao, c.acao);
        // The adjustment code goes with F2 and not with F1, so a caller has to ask comCodigo
        // before storing one.
        if (c.motivo != 0) {
            EXPECT_EQ(r.motivo, c.motivo);
            EXPECT_EQ(r.comCodigo, c.acao != A::F1);
        }
    }
}

TEST_F(Impostos, SufremaValidUntilTheEndOfTheEntryDayOrAPublicBodyGiveF1)
{
    using A = DesoneracaoICMS::Acao;
    // Midnight at the start of the entry day. The validity ends at 23:59 of the same date, so this
    // day is still covered, while the next midnight is one minute too late.
    const QDateTime dia(QDate(2024, 5, 8), QTime(0, 0));
    struct Caso {
        const char* nome;
        const char* metodo;
        const char* suframa;
        QDateTime entrada;
        int orgao;
        A acao;
        int motivo;
    };
    // A valid registration outranks the public body: with both present the motive is 7, not 8.
    // Where neither applies, the decision falls through to the tax-type rules. Clearing and
    // leaving alone are different results: Limpa empties the relief fields, Nada keeps what they
    // hold.
    const Caso casos[] = {
        { "valid until 23:59 of the entry day", "METODO_M", "123456789", dia, 0, A::F1, 7 },
        { "one day later the tax-type rules apply", "METODO_M", "123456789", dia.addDays(1), 0, A::Limpa, 0 },
        { "public body without SUFRAMA", "METODO_H", "", dia, 1, A::F1, 8 },
        { "public body with a valid SUFRAMA", "METODO_M", "123456789", dia, 1, A::F1, 7 },
        { "METODO_E does not look at SUFRAMA", "METODO_E", "123456789", dia, 0, A::Limpa, 0 },
        { "METODO_O with SUFRAMA leaves the fields", "METODO_O", "123456789", dia, 0, A::Nada, 0 },
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        DesoneracaoICMS::Entrada e;
        e.metodo = QString::fromLatin1(c.metodo);
        e.suframa = QString::fromLatin1(c.suframa);
        e.validadeSuframa = QDateTime(QDate(2024, 5, 8), QTime(23, 59));
        e.dataEntrada = c.entrada;
        e.orgaoPublico = c.orgao;
        e.tipoTributacao = 2;
        e.aliquota = Decimal(10);
        const DesoneracaoICMS::Decisao r = DesoneracaoICMS::Decide(e);
        EXPECT_EQ(r.acao, c.acao);
        EXPECT_EQ(r.motivo, c.motivo);
    }
}

// One input is altered from step to step, so later figures build on the earlier settings. F2 works
// on the merchandise: 900 / 0.90 x 10 % = 100. F1 works on the base: 500 x 10 % = 50.
TEST_F(Impostos, TheReliefFormulas)
{
    DesoneracaoICMS::Entrada e;
    e.aliquota = Decimal(10);
    e.mercadoria = Decimal(900);
    e.base = Decimal(500);
    // Rounded before the comparison because the division need not end, and an exact comparison
    // could fail in the last place.
    EXPECT_EQ(DesoneracaoICMS::Valor(DesoneracaoICMS::Acao::F2, e).roundHalfEven(10), Decimal(100));
    EXPECT_EQ(DesoneracaoICMS::Valor(DesoneracaoICMS::Acao::F1, e), Decimal(50));
    e.aliquota = Decimal(18);
    e.reducao = Decimal(20);
    e.mercadoria = Decimal(1000);
    // 1000 / 0.82 x 18 % x 20 % is 43.902, so 43.90 to two places.
    EXPECT_EQ(DesoneracaoICMS::Valor(DesoneracaoICMS::Acao::F3, e).roundHalfEven(2), d("43.90"));
    // A rate of 100 % has no divisor: no relief rather than a division by zero.
    e.aliquota = Decimal(100);
    EXPECT_TRUE(DesoneracaoICMS::Valor(DesoneracaoICMS::Acao::F2, e).isZero());
    EXPECT_TRUE(DesoneracaoICMS::Valor(DesoneracaoICMS::Acao::F3, e).isZero());
    // The bound itself is refused; just below it, at 99.99, there is still a divisor.
    EXPECT_FALSE(DesoneracaoICMS::AliquotaValida(Decimal(100)));
    EXPECT_TRUE(DesoneracaoICMS::AliquotaValida(d("99.99")));
}

// Runs the whole path on a record: configuration, benefit and category code are looked up, the
// decision is made and three fields are written.
TEST_F(Impostos, TheItemsReliefTakesTheCategorysCodeAndAClosedGateClearsIt)
{
    db.configuracaoTexto[QStringLiteral("CALCULO_FATURAMENTO")] = QStringLiteral("METODO_E");
    // The benefit is required and granted for situation 040 alone. That is what lets the second
    // call, with 020, find the gate closed on the same item.
    db.impostos.exigeBeneficio = 1;
    db.impostos.beneficios = { QStringLiteral("040") };
    db.impostos.codigoAjuste = QStringLiteral("PR10000001");
    db.cabecalho("UF_EMPRESA", QStringLiteral("PR"));
    item({ { "ALIQUOTA_DESONERACAO", 10.0 }, { "VALOR_MERCADORIA", 900.0 },
        { "POSSUI_RESOLUCAO_ICMS_SEFAZ", 1.0 } });
    // The situation is passed in and not taken from the record, so the case can change it without
    // touching the item.
    DesoneracaoICMS::CalculaDesoneracaoICMS(
        db.Q_Item_Entrada, db.Q_Nota_Entrada, QStringLiteral("040"), 2, 0, 0);
    // 900 / 0.90 x 10 %; a tolerance is needed because of the division.
    EXPECT_NEAR(campo("VALOR_DESONERACAO"), 100, 1e-9);
    EXPECT_DOUBLE_EQ(campo("MOTIVO_DESONERACAO_ICMS"), 9);
    EXPECT_EQ(texto("COD_AJUSTE_ICMS_DESONERADO"), QStringLiteral("PR10000001"));
    EXPECT_EQ(parametro(db.enviados(QStringLiteral("CATEGORIA_AJUSTES_EFD")).back(), "UF").toString(),
        QStringLiteral("PR"));

    // Without the benefit for the situation the relief is cleared.
    DesoneracaoICMS::CalculaDesoneracaoICMS(
        db.Q_Item_Entrada, db.Q_Nota_Entrada, QStringLiteral("020"), 2, 0, 0);
    // The first call filled all three fields, so this shows them being cleared. The value goes to
    // 0, the motive to null and the code to empty.
    EXPECT_DOUBLE_EQ(campo("VALOR_DESONERACAO"), 0);
    EXPECT_TRUE(db.Q_Item_Entrada.FieldByName(QStringLiteral("MOTIVO_DESONERACAO_ICMS"))->IsNull());
    EXPECT_TRUE(texto("COD_AJUSTE_ICMS_DESONERADO").isEmpty());
}

// ---- DIFAL

TEST_F(Impostos, TheDifalSplitByForm)
{
    using E = DifalItemEntrada::EntradaPartilha;
    // First row: (1000 - 120) / (1 - 0.20) = 1100. 20 % of that less the 120 is 100, of which 20
    // goes to the fund, 2 % of 1000, and 80 is split. Third row: 90 + 10 would leave no divisor,
    // so 880 / 0.10 = 8800; 90 % of that less 120 is 7800, and less the fund of 100 it is 7700.
    // Last row: the 60 is split 24 to 36 and the fund of 20 comes on top.
    struct Caso {
        const char* nome;
        E entrada;
        const char *base, *inicio, *destino, *pobreza;
    };
    // B = 1000; the database's single-form base and value are 1000 and 60.
    const Caso casos[] = {
        { "double base with the poverty fund",
            { "D", d("18"), d("12"), d("100"), d("2"), {}, d("1000"), {}, {} }, "1100", "0", "80", "20" },
        { "double base, half the split to each state",
            { "D", d("18"), d("12"), d("50"), d("2"), {}, d("1000"), {}, {} }, "1100", "40", "40", "20" },
        { "double base with D + Q at 100 takes D alone",
            { "D", d("90"), d("12"), d("100"), d("10"), {}, d("1000"), {}, {} }, "8800", "0", "7700", "100" },
        { "double base without reduction or fund keeps the database's figures",
            { "D", d("18"), d("12"), d("100"), {}, {}, d("1000"), d("1063.83"), d("63.83") }, "1063.83", "0",
            "63.83", "0" },
        { "single base with a fund",
            { "U", d("18"), d("12"), d("60"), d("2"), {}, d("1000"), d("1000"), d("60") }, "1000", "24", "36",
            "20" },
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // Works on plain values, without a record or a query, so the arithmetic is tested apart
        // from the look-ups.
        const DifalItemEntrada::ResultadoPartilha r = DifalItemEntrada::Reparte(c.entrada);
        EXPECT_EQ(r.base, d(c.base));
        EXPECT_EQ(r.inicio, d(c.inicio));
        EXPECT_EQ(r.destino, d(c.destino));
        EXPECT_EQ(r.pobreza, d(c.pobreza));
    }
    // A destination rate of 100 % or more with the fund leaves no divisor.
    EXPECT_FALSE(DifalItemEntrada::AliquotasValidas(d("100"), d("2")));
    // 99 and 5 exceed 100 together but are accepted: the destination rate alone still leaves a
    // divisor of 1 %.
    EXPECT_TRUE(DifalItemEntrada::AliquotasValidas(d("99"), d("5")));
}

// The three calls build on each other: the first stores figures, the second has to keep them and
// the third has to zero them.
TEST_F(Impostos, TheDifalTabOfAnItemTakesAnEmptySplitAs100AndZeroesWithoutADestinationRate)
{
    db.impostos.formaDifal = QStringLiteral("D");
    // The item has no percentage for the split. Taken as 100, it gives the destination state the
    // full 80 and the state of origin 0.
    item({ { "VALOR_MERCADORIA", 1000.0 }, { "BASE_CALCULO_ICMS", 1000.0 },
        { "DIFAL_ALIQUOTA_ICMS_DESTINO", 18.0 }, { "DIFAL_ALIQUOTA_INTERESTADUAL", 12.0 },
        { "DIFAL_PERCENTUAL_POBREZA", 2.0 } });
    DifalItemEntrada difal(db.Q_Item_Entrada, db.Q_Nota_Entrada);
    EXPECT_EQ(difal.CalculaDifalPartilha(false), DifalItemEntrada::Partilha::Calculada);
    EXPECT_DOUBLE_EQ(campo("DIFAL_BASE_ICMS_DESTINO"), 1100);
    EXPECT_DOUBLE_EQ(campo("DIFAL_VALOR_ICMS_DESTINO"), 80);
    EXPECT_DOUBLE_EQ(campo("DIFAL_VALOR_ICMS_INICIO"), 0);
    EXPECT_DOUBLE_EQ(campo("DIFAL_VALOR_COMBATE_POBREZA"), 20);
    EXPECT_EQ(texto("FORMA_CALCULO_DIFAL"), QStringLiteral("D"));

    // The refused pair is a destination rate of 100 with a fund, so the check has to come before
    // the first field is written.
    db.Q_Item_Entrada.FieldByName(QStringLiteral("DIFAL_PERCENTUAL_POBREZA"))->SetAsFloat(95);
    db.Q_Item_Entrada.FieldByName(QStringLiteral("DIFAL_ALIQUOTA_ICMS_DESTINO"))->SetAsFloat(100);
    EXPECT_EQ(difal.CalculaDifalPartilha(false), DifalItemEntrada::Partilha::AliquotasInvalidas);
    EXPECT_DOUBLE_EQ(campo("DIFAL_BASE_ICMS_DESTINO"), 1100) << "a refused computation changes nothing";

    // A missing destination rate is not the same as an invalid one: it has its own result and
    // zeroes the figures, while the invalid one leaves them.
    db.Q_Item_Entrada.FieldByName(QStringLiteral("DIFAL_ALIQUOTA_ICMS_DESTINO"))->SetAsFloat(0);
    EXPECT_EQ(difal.CalculaDifalPartilha(false), DifalItemEntrada::Partilha::SemAliquotaDestino);
    for (const char* c : { "DIFAL_BASE_ICMS_DESTINO", "DIFAL_VALOR_ICMS_DESTINO", "DIFAL_VALOR_ICMS_INICIO",
             "DIFAL_VALOR_COMBATE_POBREZA" })
        EXPECT_DOUBLE_EQ(campo(c), 0) << c;
}

// The record starts with 5 and 7, figures that match neither the database's answer nor 0, so both
// a skipped and a cleared calculation would be recognised.
TEST_F(Impostos, TheItemsDifalIsTheDatabasesOnTheICMSBaseUnlessSinglePhase)
{
    db.impostos.baseDifal = 1063.83;
    db.impostos.valorDifal = 63.83;
    item({ { "VALOR_MERCADORIA", 1000.0 }, { "BASE_CALCULO_ICMS", 1000.0 }, { "DIFERENCIAL_ALIQUOTA", 6.0 },
        { "BASE_DIFERENCIAL_ALIQUOTA", 5.0 }, { "VALOR_DIFERENCIAL_ALIQUOTA", 7.0 } });
    DifalItemEntrada difal(db.Q_Item_Entrada, db.Q_Nota_Entrada);
    // The second argument marks the item as single-phase, and the calculation then leaves its
    // fields as they are. This call has to come first, while 5 and 7 are still there.
    difal.CalculaDifalItem(false, true, false);
    EXPECT_DOUBLE_EQ(campo("BASE_DIFERENCIAL_ALIQUOTA"), 5);
    EXPECT_DOUBLE_EQ(campo("VALOR_DIFERENCIAL_ALIQUOTA"), 7);
    // Now both figures are taken over from the database as they come, without further arithmetic.
    difal.CalculaDifalItem(false, false, false);
    EXPECT_DOUBLE_EQ(campo("BASE_DIFERENCIAL_ALIQUOTA"), 1063.83);
    EXPECT_DOUBLE_EQ(campo("VALOR_DIFERENCIAL_ALIQUOTA"), 63.83);
    const auto base = db.enviados(QStringLiteral("CALCULA_BASE_DIF_ALIQUOTA"));
    ASSERT_FALSE(base.empty());
    EXPECT_EQ(parametro(base.back(), "p_forma_calculo_difal").toString(), QStringLiteral("D"));
    EXPECT_DOUBLE_EQ(parametro(base.back(), "p_valor_mercadoria").toDouble(), 1000);
}

// ---- Social-security retentions

TEST_F(Impostos, ATaxTypeGivesItsRatesAndASupplierOnGrossRevenueTheCPRBRate)
{
    // Six different rates, so a rate put into the wrong field cannot go unnoticed. The first is
    // the general one, the second the one for suppliers on gross revenue.
    db.impostos.tipoImposto = std::vector<double> { 11, 3.5, 4, 3, 2, 1 };
    // The supplier's status decides just PREV_ALIQUOTA, 11 or 3.5; the rate for 25 years is 2 in
    // both rounds.
    for (const double cprb : { 0.0, 1.0 }) {
        SCOPED_TRACE(cprb);
        db.impostos.cprb = cprb;
        item({});
        const auto tipo = RetencoesItemEntrada::BuscaTipoImposto(1701, 10);
        // Fatal, because the value is dereferenced in the next call.
        ASSERT_TRUE(tipo);
        RetencoesItemEntrada(db.Q_Item_Entrada)
            .AplicaTipoImposto(*tipo, RetencoesItemEntrada::FornecedorCPRB(501));
        EXPECT_DOUBLE_EQ(campo("PREV_ALIQUOTA"), cprb == 1 ? 3.5 : 11);
        EXPECT_DOUBLE_EQ(campo("PREV_ALIQUOTA_25_ANOS"), 2);
        EXPECT_EQ(texto("DESCRICAO_TIPO_IMPOSTO"), QStringLiteral("SERVIÇOS DE LIMPEZA"));
        // Applying the type also fills the contribution base, so the item does not stay with a
        // rate but no base.
        EXPECT_FALSE(db.Q_Item_Entrada.FieldByName(QStringLiteral("PREV_BASE_CALCULO"))->IsNull());
        limpa();
    }
    // Without a row the look-up gives an empty result, which the caller reads as a type that may
    // not be used.
    db.impostos.tipoImposto.reset();
    EXPECT_FALSE(RetencoesItemEntrada::BuscaTipoImposto(1701, 10)) << "not allowed for the category";
}

TEST_F(Impostos, TheContributionBaseLeavesTheDiscountOutOnlyWhenTheTaxesTakeIt)
{
    struct Caso {
        double naoConsideraDesconto;
        double base;
    };
    // 1000 + 50 - 30 = 1020 with the flag at 0. With the flag at 1 the discount is ignored and
    // 1050 remains.
    for (const Caso& c : { Caso { 0, 1020 }, Caso { 1, 1050 } }) {
        item({ { "VALOR_MERCADORIA", 1000.0 }, { "DESPESAS_ACESSORIAS", 50.0 }, { "DESCONTO_NOTA", 30.0 },
            { "NAO_CONSIDERA_DESCONTO", c.naoConsideraDesconto } });
        EXPECT_EQ(RetencoesItemEntrada(db.Q_Item_Entrada).BaseContribuicao(), Decimal::fromDouble(c.base));
        limpa();
    }
}

// First with the main retention released, then without, on the same record: the typed 500 has to
// survive the first call and give way in the second.
TEST_F(Impostos, TheProcedureGivesTheRetentionsInDecimalsAndAReleasedOneStays)
{
    // 21 significant digits, more than a double can hold, so a conversion on the way to the field
    // would change the value.
    db.impostos.retencaoPrincipal = d("110.123456789012345678").toVariant();
    db.impostos.retencaoAdicional = 40.0;
    // Both totals are net of what is deducted: 500 - 100 - 50 = 350 for the main one, and 40 - 15
    // = 25 for the additional one. Together they make 375.
    item({ { "PREV_BASE_CALCULO", 1000.1 }, { "PREV_ALIQUOTA", 11.0 }, { "PREV_RETENCAO_PRINCIPAL", 500.0 },
        { "PREV_RETENCAO_SUBCONTRATADO", 100.0 }, { "PREV_VALOR_PROCESSO_PRINCIPAL", 50.0 },
        { "PREV_VALOR_PROCESSO_ADICIONAL", 15.0 } });
    RetencoesItemEntrada retencoes(db.Q_Item_Entrada);
    // The first flag releases the main retention and the second the additional one, so the
    // procedure's 40 is taken over while its 110.12 is not.
    retencoes.CalculaPrevidencia(true, false);
    EXPECT_DOUBLE_EQ(campo("PREV_RETENCAO_PRINCIPAL"), 500) << "released: as typed";
    EXPECT_DOUBLE_EQ(campo("PREV_TOTAL_PRINCIPAL"), 350);
    EXPECT_DOUBLE_EQ(campo("PREV_RETENCAO_ADICIONAL"), 40);
    EXPECT_DOUBLE_EQ(campo("PREV_TOTAL_ADICIONAL"), 25);
    EXPECT_DOUBLE_EQ(campo("PREV_TOTAL_GERAL"), 375);

    retencoes.CalculaPrevidencia(false, false);
    EXPECT_EQ(db.Q_Item_Entrada.FieldByName(QStringLiteral("PREV_RETENCAO_PRINCIPAL"))->AsDecimal(),
        d("110.123456789012345678"))
        << "no double on the way back";
    // There are two calls in the log by now; back() is the second.
    const auto chamadas = db.enviados(QStringLiteral("CALCULAR_IMPOSTOS_PREVIDENCIA"));
    ASSERT_FALSE(chamadas.empty());
    QStringList ordem;
    for (const db::BoundParam& p : chamadas.back().params)
        ordem << p.name.toLower();
    // The order is part of the expectation, not just the set of names. The two amounts the
    // procedure gives back stand third and last, among the inputs.
    EXPECT_EQ(ordem,
        QStringList({ "p_prev_base_calculo", "p_prev_aliquota", "p_valor_principal", "p_prev_base_15_anos",
            "p_prev_aliquota_15_anos", "p_prev_base_20_anos", "p_prev_aliquota_20_anos",
            "p_prev_base_25_anos", "p_prev_aliquota_25_anos", "p_valor_adicional" }));
    // 1000.1 has no exact binary form, so the base is compared as a decimal.
    EXPECT_EQ(Decimal::fromVariant(parametro(chamadas.back(), "p_prev_base_calculo")), d("1000.1"));
}

} // namespace
