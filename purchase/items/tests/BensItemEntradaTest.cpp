// The asset and CIAP rules of an item with no form: the code proposal and its uniqueness, the
// useful life, the instalment arithmetic and check, and what the asset packages are asked to do.

#include "purchase/items/BensItemEntrada.h"

#include "platform/db/Transaction.h"
#include "purchase/items/tests/ServidorBens.h"

#include <gtest/gtest.h>

namespace {

using namespace itens_teste;
using text::Decimal;

// The parse result is dereferenced unchecked, so a literal has to be plain decimal text with a
// point, such as "479.995". Writing amounts as text keeps their exact digits, which a double could
// not do for that value.
Decimal dec(const char* texto)
{
    return *Decimal::fromPlainText(QString::fromLatin1(texto));
}

// Each test works on one stored item: number 11 of invoice 1, company 3, three units, first asset
// code 40. GoogleTest builds the fixture anew for every test, so assets and edits of one case
// never reach the next.
class Bens : public ::testing::Test {
protected:
    Bens()
    {
        // Quantity 3 and initial code 40 lead to the codes 40, 41 and 42 expected after
        // generation. The two unit prices differ, so a result shows which one was read: the CIAP
        // limit is compared with 1500, the depreciation base starts from 1380.
        db.adicionaItem({ { "SEQUENCIAL_ITEM_ENTRADA", 11.0 }, { "SEQUENCIAL_NOTA_ENTRADA", 1.0 },
            { "CODIGO_EMPRESA", 3.0 }, { "QUANTIDADE_CONVERSAO", 3.0 }, { "QUANTIDADE_UND", 3.0 },
            { "VALOR_UNITARIO_ITEM", 1500.0 }, { "VALOR_UNITARIO", 1380.0 }, { "CODIGO_BEM_INICIAL", 40.0 },
            { "DESCRICAO_BEM", QStringLiteral("EMPILHADEIRA") }, { "ID_CATEGORIA_BEM", 7.0 },
            { "VALOR_BASE_CIAP_BEM", 120.0 }, { "GERAR_CIAP_BEM", 1.0 },
            { "NUMERO_PARCELA_CIAP_BEM", 48.0 } });
        db.Q_Item_Entrada.First();
    }

    // Builds a new rules object on each call over the same dataset and server, so it sees whatever
    // altera changed before. The defaults allow generation; operation "R" or a controle of 0 turns
    // it off.
    BensItemEntrada bens(const char* operacao = "A", int controle = 1)
    {
        return BensItemEntrada(db.Q_Item_Entrada, db, { controle, QString::fromLatin1(operacao) });
    }

    // Changes the item without posting it, so the rules are exercised on values still being
    // edited. An empty QVariant clears the field.
    void altera(const char* campo, const QVariant& valor)
    {
        // Edit is called only from Browse, so several changes in a row collect in the same pending
        // edit.
        if (db.Q_Item_Entrada.State() == db::DataSetState::Browse)
            db.Q_Item_Entrada.Edit();
        db.Q_Item_Entrada.FieldByName(QString::fromLatin1(campo))->SetValue(valor);
    }

    // The static functions of BensItemEntrada take no server argument, yet they answer from the
    // rows added here.
    ServidorBens db;
};

TEST(ParcelasCiap, TheInstalmentValueHasThreeDecimals)
{
    // Rounding shows in the uneven cases: 100 / 3 gives 33.333, 200 / 3 goes up to 66.667, and
    // 0.05 / 48 = 0.00104 ends as 0.001. Zero instalments give 0 instead of a division by zero.
    const struct {
        const char* credito;
        int parcelas;
        const char* parcela;
    } casos[] = { { "480.00", 48, "10" }, { "120.00", 12, "10" }, { "100", 3, "33.333" },
        { "200", 3, "66.667" }, { "0.05", 48, "0.001" }, { "480", 0, "0" } };
    for (const auto& c : casos)
        EXPECT_EQ(BensItemEntrada::ValorParcelaCiap(dec(c.credito), c.parcelas), dec(c.parcela))
            << c.credito << " / " << c.parcelas;
}

TEST(ParcelasCiap, TheCheckComparesTheNumberAndTheSumAtFourDecimals)
{
    // This ending is shared by the two messages about the count. The message about the sum has its
    // own wording ("verifique os valores") and is written out in full.
    const QString aba = QStringLiteral("\r\nPor favor, verifique na aba CIAP dentro da aba Patrimônio!");
    // The count is judged before the sum: 47 of 48 instalments worth 470 against 480 fails both
    // ways but reports the count. 479.995 differs from 480 at four decimals although the message
    // prints both as 480,00, while 480.00004 rounds to 480.0000 and passes. A null message means
    // the instalments agree.
    const struct {
        int informadas;
        int geradas;
        const char* total;
        const char* credito;
        QString mensagem;
    } casos[] = {
        { 48, 0, "0", "480", QStringLiteral("As parcelas do CIAP não foram geradas. ") + aba },
        { 48, 47, "470", "480",
            QStringLiteral(
                "A quantidade de parcelas do CIAP não confere com o número de parcelas informado. ")
                + aba },
        { 48, 48, "479.995", "480",
            QStringLiteral(
                "A Soma das parcelas do CIAP (R$ 480,00) não confere com o valor do Crédito (R$ 480,00). "
                "\r\nPor favor, verifique os valores na aba CIAP dentro da aba Patrimônio!") },
        { 12, 12, "1234.5", "1234.56",
            QStringLiteral(
                "A Soma das parcelas do CIAP (R$ 1.234,50) não confere com o valor do Crédito (R$ "
                "1.234,56). \r\nPor favor, verifique os valores na aba CIAP dentro da aba Patrimônio!") },
        { 48, 48, "480.00004", "480", QString() },
        { 3, 3, "100.0000", "100", QString() },
    };
    for (const auto& c : casos)
        EXPECT_EQ(BensItemEntrada::DivergenciaParcelasCiap(
                      c.informadas, { c.geradas, dec(c.total) }, dec(c.credito)),
            c.mensagem)
            << c.geradas << " instalments of " << c.total;
}

TEST(VidaUtilBem, TheUsefulLifeIsAHundredOverTheRate)
{
    // 100 / 12.5 = 8 and 100 / 20 = 5; 100 / 3 stops at ten decimals. A default rate gives back a
    // default life, so a missing rate never reaches the division.
    EXPECT_EQ(BensItemEntrada::VidaUtil(dec("12.5")), dec("8"));
    EXPECT_EQ(BensItemEntrada::VidaUtil(dec("20")), dec("5"));
    EXPECT_EQ(BensItemEntrada::VidaUtil(dec("3")), dec("33.3333333333"));
    EXPECT_EQ(BensItemEntrada::VidaUtil(Decimal()), Decimal());
}

TEST_F(Bens, TheNextCodeFollowsTheGreatestOfEveryCompany)
{
    // With no asset stored the numbering starts at 1.
    EXPECT_EQ(BensItemEntrada::ProximoCodigoBem(), 1);
    // The arguments are asset id, code, company and item. Code 90 belongs to company 8, yet the
    // proposal for everyone becomes 91, because the maximum is taken over all companies.
    db.adicionaBem(1, 17, 3, 5.0);
    db.adicionaBem(2, 90, 8, 6.0);
    EXPECT_EQ(BensItemEntrada::ProximoCodigoBem(), 91);
}

TEST_F(Bens, ACodeIsInUseWhenAnotherItemOfTheSameCompanyHoldsIt)
{
    // Four assets around item 11 of company 3: its own, one of item 5, one in company 8, and one
    // that has no item at all.
    db.adicionaBem(1, 40, 3, 11.0);
    db.adicionaBem(2, 41, 3, 5.0);
    db.adicionaBem(3, 42, 8, 5.0);
    // In SQL a comparison of NULL with 11 is not true, so an asset without an item has to be
    // counted apart for code 43 to be reported as in use.
    db.adicionaBem(4, 43, 3, QVariant());
    EXPECT_FALSE(BensItemEntrada::CodigoBemEmUso(QStringLiteral("40"), 3.0, 11)) << "the item's own asset";
    EXPECT_TRUE(BensItemEntrada::CodigoBemEmUso(QStringLiteral("41"), 3.0, 11));
    EXPECT_FALSE(BensItemEntrada::CodigoBemEmUso(QStringLiteral("42"), 3.0, 11)) << "another company's";
    EXPECT_TRUE(BensItemEntrada::CodigoBemEmUso(QStringLiteral("43"), 3.0, 11)) << "an asset of no item";
    EXPECT_FALSE(BensItemEntrada::CodigoBemEmUso(QString(), 3.0, 11));
    // The lookup takes code and company together and answers 0 when nothing matches: code 42
    // exists, but only in company 8.
    EXPECT_EQ(BensItemEntrada::BuscaIdBem(41.0, 3.0), 2);
    EXPECT_EQ(BensItemEntrada::BuscaIdBem(42.0, 3.0), 0);
}

TEST_F(Bens, GenerationCallsThePackagesWithTheirParametersInOrder)
{
    // GerarBem returns the initial code it really used, as text. Here 40 is free, so it comes back
    // unchanged.
    EXPECT_EQ(bens().GerarBem(), QStringLiteral("40"));
    const QStringList chamadas = db.chamadasPacote();
    // The fatal form of the check is needed because the lines below index the list. The order
    // matters too: EXCLUIR_BEM is keyed by the item alone, so called after INCLUIR_BEM it would
    // also address the new assets.
    ASSERT_EQ(chamadas.size(), 3);
    EXPECT_EQ(chamadas[0],
        QStringLiteral(
            "NORVA_MAT.PKG_ITEM_ENTRADA.GERA_ITEM_ENTRADA_BEM(SEQUENCIAL_ITEM_ENTRADA=11,QUANTIDADE_NEW=3)"));
    EXPECT_EQ(
        chamadas[1], QStringLiteral("NORVA_MAT.PKG_ITEM_ENTRADA.EXCLUIR_BEM(SEQUENCIAL_ITEM_ENTRADA=11)"));
    // Names, values and order are compared as one string. Nothing after the equals sign means that
    // the item has no value for that parameter; it is still passed.
    EXPECT_EQ(chamadas[2],
        QStringLiteral(
            "NORVA_MAT.PKG_ITEM_ENTRADA.INCLUIR_BEM(SEQUENCIAL_NOTA_ENTRADA=1,QUANTIDADE=3,"
            "SEQUENCIAL_ITEM_ENTRADA=11,DESCRICAO_BEM=EMPILHADEIRA,COMPLEMENTO_BEM=,ID_CATEGORIA_BEM=7,"
            "ID_MARCA_BEM=,ID_MODELO_BEM=,VALOR_TOTAL=1500,VALOR_BASE_DEPRECIACAO_BEM=,VIDA_UTIL_BEM=,"
            "TAXA_DEPRECIACAO_BEM=,VALOR_DEPRECIACAO_ACUMULADA=,CODIGO_OBJETO_CUSTO_BEM=,ID_LOCAL_BEM=,"
            "RESPONSAVEL_BEM=,ID_BEM=,OBSERVACAO_LOCAL_BEM=,CODIGO_BEM_INICIAL=40,VALOR_BASE_CIAP=120,"
            "CREDITA_PIS=,ALIQUOTA_PIS=,CREDITA_COFINS=,ALIQUOTA_COFINS=,ID_AGREGADO=,"
            "NUMERO_PARCELA_CIAP_BEM=48,VALOR_ORIGINAL_CIAP_BEM=)"));
    // Positions count from 0 in the INCLUIR_BEM list above: 3 is DESCRICAO_BEM, 8 is VALOR_TOTAL
    // and 18 is CODIGO_BEM_INICIAL.
    const auto texto = db.server.statements(QStringLiteral("INCLUIR_BEM")).front().params;
    EXPECT_EQ(texto[3].type, db::ParamType::String);
    EXPECT_EQ(texto[18].type, db::ParamType::String) << "the initial code goes as text";
    EXPECT_EQ(texto[8].type, db::ParamType::Float);
    EXPECT_EQ(db.codigosDoItem(11), (std::vector<double> { 40, 41, 42 }));
}

TEST_F(Bens, RenumberingTakesTheNextCodeUnderTheLockAndCreatesEveryAssetAgain)
{
    db.adicionaBem(1, 40, 3, 5.0); // the code was taken by another item of the company
    db.adicionaBem(2, 70, 8, 6.0);
    db.adicionaBem(3, 12, 3, 11.0); // the item's assets of an earlier generation
    db.adicionaBem(4, 13, 3, 11.0);
    altera("CODIGO_BEM_INICIAL", 40.0);
    // Code 40 is held by item 5 of the same company, so a new one is taken: the greatest code
    // anywhere is 70, in company 8, which makes it 71.
    EXPECT_EQ(bens().GerarBem(), QStringLiteral("71"));
    EXPECT_EQ(db.Q_Item_Entrada.FieldByName(QStringLiteral("CODIGO_BEM_INICIAL"))->AsFloat(), 71);
    // The earlier codes 12 and 13 are gone; the three units now hold consecutive codes from the
    // new initial one.
    EXPECT_EQ(db.codigosDoItem(11), (std::vector<double> { 71, 72, 73 }));
    // The log is reduced to the steps whose order counts. An asterisk stands for an entry that is
    // neither a statement nor a commit, and statements keep only their first two words.
    QStringList ordem;
    for (const auto& e : db.server.log())
        if (e.kind != db::scripted::LogEntry::Kind::Statement)
            ordem << (e.kind == db::scripted::LogEntry::Kind::Commit ? QStringLiteral("COMMIT")
                                                                     : QStringLiteral("*"));
        else if (e.text.contains(QLatin1String("LOCK TABLE"))
            || e.text.contains(QLatin1String("MAX(B.CODIGO_BEM)"))
            || e.text.contains(QLatin1String("INCLUIR_BEM")))
            ordem << e.text.section(u' ', 0, 1);
    // The lock has to precede the MAX query, or two sessions could read the same greatest code. It
    // has to last until the assets are inserted, hence a single commit at the very end.
    EXPECT_EQ(ordem,
        QStringList({ "*", "LOCK TABLE", "SELECT NVL(MAX(B.CODIGO_BEM),",
            "BEGIN NORVA_MAT.PKG_ITEM_ENTRADA.INCLUIR_BEM(:SEQUENCIAL_NOTA_ENTRADA,", "COMMIT" }));
}

TEST_F(Bens, ACodeHeldOnlyByAnotherCompanyIsKeptAtGeneration)
{
    // The same code in company 8 does not force a renumbering, although the proposal of a new code
    // does look across companies.
    db.adicionaBem(1, 40, 8, 5.0);
    EXPECT_EQ(bens().GerarBem(), QStringLiteral("40")) << "the field's rule: codes are unique per company";
    EXPECT_EQ(db.codigosDoItem(11), (std::vector<double> { 40, 41, 42 }));
}

TEST_F(Bens, GenerationJoinsTheSavesTransaction)
{
    // With a transaction already open, GerarBem must leave the commit to its owner. The log is
    // therefore searched before salvamento commits.
    db::Transaction salvamento(db.database);
    bens().GerarBem();
    for (const auto& e : db.server.log())
        EXPECT_NE(e.kind, db::scripted::LogEntry::Kind::Commit);
    salvamento.commit();
}

TEST_F(Bens, NothingIsGeneratedWithoutAssetDataOrOutsideAcquisitionAndTransfer)
{
    EXPECT_TRUE(bens("R").GerarBem().isEmpty());
    EXPECT_TRUE(bens("A", 0).GerarBem().isEmpty());
    // Description, category and the CIAP mark are each enough to ask for assets, so all three are
    // cleared before expecting nothing, even for operation "T".
    for (const char* campo : { "DESCRICAO_BEM", "ID_CATEGORIA_BEM", "GERAR_CIAP_BEM" })
        altera(campo, QVariant());
    EXPECT_TRUE(bens("T").GerarBem().isEmpty());
    // Covers the three refused attempts together: none of them reached a package.
    EXPECT_TRUE(db.chamadasPacote().isEmpty());
    altera("GERAR_CIAP_BEM", 1.0);
    EXPECT_FALSE(bens("T").GerarBem().isEmpty()) << "the CIAP alone generates";
}

TEST_F(Bens, AChangedItemUpdatesEveryOneOfItsAssetsAndKeepsTheirSplitCostObjects)
{
    db.adicionaBem(1, 40, 3, 11.0);
    db.adicionaBem(2, 41, 3, 11.0);
    db.adicionaBem(3, 42, 3, 11.0);
    db.adicionaBem(4, 43, 3, 12.0);
    // The second asset gets a cost object of its own, which the update of the item's data must not
    // overwrite.
    db.bem().setValue(1, QStringLiteral("CODIGO_OBJETO_CUSTO"), QStringLiteral("OC-2"));
    altera("DESCRICAO_BEM", QStringLiteral("EMPILHADEIRA ELÉTRICA"));
    bens().atualizaDadosBemPatrimonio();
    for (int r = 0; r < 3; ++r)
        EXPECT_EQ(db.bem().value(r, QStringLiteral("DESCRICAO")).toString(),
            QStringLiteral("EMPILHADEIRA ELÉTRICA"));
    EXPECT_TRUE(db.bem().value(3, QStringLiteral("DESCRICAO")).isNull()) << "another item's asset";
    EXPECT_EQ(db.bem().value(1, QStringLiteral("CODIGO_OBJETO_CUSTO")).toString(), QStringLiteral("OC-2"));
    // A single UPDATE serves all three assets; row 3 belongs to item 12 and stays untouched.
    const auto envio = db.server.statements(QStringLiteral("^UPDATE NORVA_FIS\\.BEM /\\*PRG #1757\\*/"));
    ASSERT_EQ(envio.size(), 1u);
    EXPECT_TRUE(envio.front().text.contains(QLatin1String("VALOR_AQUISICAO = :VALOR_AQUISICAO")));
}

TEST_F(Bens, TheCiapValueMustStayBelowTheUnitPrice)
{
    EXPECT_TRUE(bens().VerificaValorCiap().isEmpty());
    // Equality is already refused: 1500 is not below VALOR_UNITARIO_ITEM, while the 120 of the
    // fixture was.
    altera("VALOR_BASE_CIAP_BEM", 1500.0);
    EXPECT_EQ(bens().VerificaValorCiap(),
        QStringLiteral(
            "ATENÇÃO! O valor ICMS unitário do CIAP 1.500,00 (Aba Patrimônio) deve ser menor que o valor "
            "unitário do item 1.500,00"));
    // The difference is returned as it is, negative included, and not raised to zero.
    EXPECT_EQ(bens().BaseDepreciacao(), dec("-120")) << "VALOR_UNITARIO 1380 less the CIAP of 1500";
}

TEST_F(Bens, TheInstalmentsAreCheckedAgainstTheItemAndDeletedInTheCallersTransaction)
{
    EXPECT_EQ(bens().VerificaParcelasCiap(),
        QStringLiteral(
            "As parcelas do CIAP não foram geradas. \r\nPor favor, verifique na aba CIAP dentro da aba "
            "Patrimônio!"));
    // 48 instalments of 2.5 add up to 120, the item's CIAP value, and match its 48 instalments, so
    // count and sum both agree.
    db.adicionaParcelas(11, std::vector<double>(48, 2.5));
    EXPECT_TRUE(bens().VerificaParcelasCiap().isEmpty());
    EXPECT_TRUE(bens("R").VerificaParcelasCiap().isEmpty());
    {
        // This transaction leaves its block without a commit and so rolls back. The deletion
        // inside must not have committed by itself, or the 48 rows would be lost.
        db::Transaction exclusao(db.database);
        BensItemEntrada::excluirCiapItem(11);
        EXPECT_TRUE(db.server.statements(QStringLiteral("^COMMIT")).empty());
        for (const auto& e : db.server.log())
            EXPECT_NE(e.kind, db::scripted::LogEntry::Kind::Commit);
    }
    EXPECT_EQ(db.ciap().rowCount(), 48) << "rolled back with the caller's transaction";
    // With no transaction around it, the same call commits its own work.
    BensItemEntrada::excluirCiapItem(11);
    EXPECT_EQ(db.ciap().rowCount(), 0);
    EXPECT_EQ(db.server.log().back().kind, db::scripted::LogEntry::Kind::Commit);
}

} // namespace
