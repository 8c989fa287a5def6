// The lines of the mapping form: the resolution of a document's items from the mapping memory,
// the DE→PARA tables and the automatic rules, and the rules every PARA write runs.

#include <QSet>

#include "framework/DialogosGlobais.h"
#include "platform/core/ModuleError.h"
#include "platform/core/ScopedValue.h"
#include "platform/db/Field.h"
#include "platform/ui/Person.h"
#include "purchase/import/ConsultaPorChaves.h"
#include "purchase/import/RegrasLinhaMapeamento.h"
#include "purchase/import/U_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe_V3.h"
#include "purchase/import/tests/MapeamentoServidor.h"

namespace {

using namespace mapeamento_teste;
using Form = TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo;

// An NF-e item: product code, CFOP, the prod extras, ICMS CST, IPI and PIS/COFINS groups.
QString item(int n, const char* codigo, const char* cfop, const char* extras, const char* impostos)
{
    // The number fills %1 first, so the four texts then fill %2 to %5 in one pass, and a percent
    // sign inside one of them is not taken for a marker. %2 stands twice, so code "P1" also gives
    // the description "PRODUTO P1", which tests look for in messages. The extras land inside prod
    // and the taxes inside imposto. Quantity and price agree with the total: 2.5 × 40.00 = 100.00.
    return QStringLiteral(
        "<det nItem=\"%1\"><prod><cProd>%2</cProd><xProd>PRODUTO %2</xProd><CFOP>%3</CFOP>"
        "<uCom>kg</uCom><qCom>2.5</qCom><vUnCom>40.00</vUnCom><vProd>100.00</vProd>%4</prod>"
        "<imposto>%5</imposto></det>")
        .arg(n)
        .arg(QString::fromLatin1(codigo), QString::fromLatin1(cfop), QString::fromLatin1(extras),
            QString::fromLatin1(impostos));
}

// With a base of 100.00 in each group, a rate and its value are the same number: 12% gives 12.00,
// 5% gives 5.00, 1.65% gives 1.65. The codes are what the DE columns start from: origin 0 and CST
// 00 read as "000", the IPI as "50" and both contributions as "01". The tables seeded in SetUp
// hold a row for these codes, so changing one here leaves its PARA column without a match.
const char* const kImpostos
    = "<ICMS><ICMS00><orig>0</orig><CST>00</CST><vBC>100.00</vBC><pICMS>12.00</pICMS>"
      "<vICMS>12.00</vICMS></ICMS00></ICMS>"
      "<IPI><IPITrib><CST>50</CST><vBC>100.00</vBC><pIPI>5.00</pIPI><vIPI>5.00</vIPI></IPITrib></IPI>"
      "<PIS><PISAliq><CST>01</CST><vBC>100.00</vBC><pPIS>1.65</pPIS><vPIS>1.65</vPIS></PISAliq></PIS>"
      "<COFINS><COFINSAliq><CST>01</CST><vBC>100.00</vBC><pCOFINS>7.60</pCOFINS>"
      "<vCOFINS>7.60</vCOFINS></COFINSAliq></COFINS>";

// Fixture for tests that build a mapping form over a scripted server and scripted dialogs. A test
// changes the seeded tables, calls carrega or abre for a form with the document loaded, then
// categoria, which resolves the lines. The forms are locals of the tests or members of derived
// fixtures, so they are destroyed before the server and host they use.
class Linhas : public ::testing::Test {
protected:
    MapeamentoServidor db;
    ui::ScriptedHost host;
    // Turns an exception that reaches the handler into an error dialog with the exception's text.
    // A test can then announce a raised refusal through host.expectMessage with mtError, just as
    // it announces a dialog the form opens itself.
    ui::ScopedExceptionHandler tratador { [](const std::exception& error) {
        ui::MessageDlg(QString::fromUtf8(error.what()), ui::mtError, ui::mbOK);
    } };

    // Seeds one consistent path for an item P1 with CFOP 6102 and the common taxes: material 10,
    // factor 12, CFOP 2102, ICMS 000, IPI 49 and PIS/COFINS 50. Tests that need a miss use a key
    // left out here, such as product P9 or CFOP 5102. Derived fixtures must run this first, as it
    // assigns whole tables and would wipe what they had added.
    void SetUp() override
    {
        db.categorias = { { 30, { QStringLiteral("MERCADORIAS"), {} } } };
        // Material 11 differs from 10 by its third value, "B", which makes it the blocked one: it
        // exists, yet mapping to it or typing it is refused with the same text as a code that is
        // not registered.
        db.materiais = { { 10, { QStringLiteral("CARNE BOVINA"), QStringLiteral("KG") } },
            { 11, { QStringLiteral("CAIXA"), QStringLiteral("CX"), QStringLiteral("B") } } };
        // The key is the material with the unit in upper case, while the items carry "kg". A
        // quantity of 2.5 with this factor becomes 2.5 × 12 = 30.
        db.conversoes = { { { 10, QStringLiteral("KG") }, 12 } };
        db.mapeados = { { QStringLiteral("P1"), 10 } };
        // The codes beginning with 1 carry DE and those beginning with 2 carry FE. That split is
        // what lets CFOP 2102 be accepted on an item sent with 6102 and refused on one sent with
        // 5102, although it is registered in both cases.
        db.naturezas = { { 1102, QStringLiteral("DE") }, { 2102, QStringLiteral("FE") },
            { 1353, QStringLiteral("DE") }, { 2353, QStringLiteral("FE") } };
        // The second value is the tax type. Type 2, here on 040, holds the ICMS rate at zero and
        // locks its column, which the freight test relies on; 000 and 020 are of type 1 and differ
        // in whether a reduction may be given.
        db.situacoesICMS = { { QStringLiteral("000"), QStringLiteral("1") },
            { QStringLiteral("020"), QStringLiteral("1") }, { QStringLiteral("040"), QStringLiteral("2") } };
        db.situacoesIPI = { { QStringLiteral("49"), QStringLiteral("2") } };
        // After the tax type come two PIS rates and two COFINS rates. Lines take 1.65 and 7.6 when
        // incidenciaPisCofins is 1, and 0.65 and 3.0 when it is 2. Situation 70 has no rates and
        // type 2, so a line that takes it gets zero rates and values.
        db.situacoesPisCofins = { { QStringLiteral("50"), { QStringLiteral("1"), 1.65, 0.65, 7.6, 3.0 } },
            { QStringLiteral("70"), { QStringLiteral("2"), {}, {}, {}, {} } } };
        // This is the one CFOP translated, so an item with 5102 starts without 2102 in its PARA
        // cell. The tests of refused and accepted writes depend on that.
        db.deParaCfop = { { QStringLiteral("6102"), QStringLiteral("2102") } };
        db.deParaIcms = { { QStringLiteral("000"), QStringLiteral("000") } };
        db.deParaIpi = { { QStringLiteral("050"), QStringLiteral("49") } };
        db.deParaPisCofins = { { QStringLiteral("01"), QStringLiteral("50") } };
    }

    // Runs after each test, so a test calls verify itself just where the dialogs of one step must
    // be settled before the next step begins.
    void TearDown() override { host.verify(); }

    // The linked order is a direct one, its item of direct application in stock room 7, and no
    // purchase request has the orders' process.
    void ordemDireta()
    {
        // The first argument is a regular expression looked for in the statement sent, so the
        // brackets and dots of the SQL must be escaped. Unescaped, the brackets would form a group
        // and NVL(DIRETA, 0) would not match.
        db.server.addResult(QStringLiteral("NVL\\(DIRETA, 0\\) DIRETA FROM NORVA_MAT\\.ORDEM_COMPRA"),
            { { "DIRETA", FieldType::Float } }, { { 1.0 } });
        // Stock room 7 is chosen to differ from the 4 that material 10 gets without an order, so a
        // test can tell which of the two sources filled the line.
        db.server.addResult(QStringLiteral("DECODE\\(I\\.TIPO_APLICACAO"),
            { { "CODIGO_ALMOXARIFADO", FieldType::Float }, { "APLICACAO_DIRETA", FieldType::Float },
                { "CODIGO_EMPRESA", FieldType::Float } },
            { { 7.0, 1.0, 3.0 } });
        db.server.addResult(QStringLiteral("COUNT\\(\\*\\) QTDE FROM NORVA_MAT\\.SOLICITACAO_COMPRA"),
            { { "QTDE", FieldType::Float } }, { { 0.0 } });
    }

    // Takes the det elements already joined into one string. Their order is the order of the
    // lines, and an empty string gives a document without items, enough for tests that look at the
    // category alone.
    std::unique_ptr<Form> carrega(const QString& itens)
    {
        OpcoesNFe o;
        o.itens = itens;
        return abre(nfe(o), QStringLiteral("NFE"));
    }

    // Leaves the form with its document loaded and dated but without lines: resolution waits for
    // the category. Tests use this gap to clear the server's log, so that what they count
    // afterwards comes from the resolution and not from the loading.
    std::unique_ptr<Form> abre(const QString& texto, const QString& especie)
    {
        auto f = criaMapeamento(texto, especie);
        f->UfEmpresa = QStringLiteral("RS");
        f->HabilitaDesabilitaImpostoEntradaAutomatico();
        f->CarregaDadosNotaFiscal();
        f->edt_Data.SetChecked(true);
        // A fixed day keeps results independent of the day the tests run. The text for a missing
        // tax rule quotes it as 10/05/2024, and the automatic-rules test sets a start of 1 January
        // 2024, which lies before it.
        f->edt_Data.SetDate(QDate(2024, 5, 10));
        // Evaluated a second time because the first call ran while the entry date was still unset.
        // With the date in place, a start date seeded by a test can be weighed against it before
        // the category resolves the lines.
        f->HabilitaDesabilitaImpostoEntradaAutomatico();
        return f;
    }

    // Calls the exit handler straight after setting the text, as leaving the edit would. This is
    // the step that resolves the items into RxMemoryData. Exceptions pass through to the caller,
    // so a test that expects a refusal either wraps the call in ui::guarded or catches the error
    // to read its text.
    static void categoria(Form& f, const QString& numero = QStringLiteral("30"))
    {
        f.edt_CategoriaEntrada.SetText(numero);
        f.edt_CategoriaEntradaExit(&f.edt_CategoriaEntrada);
    }

    // Reads the current row, as n and c do, so the table must be placed first with First, Next or
    // SetRecNo. Where null has to be told from an empty text or a zero, the tests go through c and
    // IsNull.
    static QString t(Form& f, const char* campo)
    {
        return f.RxMemoryData.FieldByName(QString::fromLatin1(campo))->AsString();
    }
    static double n(Form& f, const char* campo)
    {
        return f.RxMemoryData.FieldByName(QString::fromLatin1(campo))->AsFloat();
    }
    static db::Field* c(Form& f, const char* campo)
    {
        return f.RxMemoryData.FieldByName(QString::fromLatin1(campo));
    }

    // Writes a PARA cell as the grid does; the text of the refusal, when one was shown, is expected.
    static void escreve(Form& f, const char* campo, const QString& valor)
    {
        // A row already being edited or inserted is left in that state, so several cells can be
        // written in a row. The row is not posted here: a test that needs it stored, or moves on
        // to another row, posts it itself.
        if (f.RxMemoryData.State() == db::DataSetState::Browse)
            f.RxMemoryData.Edit();
        // A refusal that has shown its own message ends in Abort, which carries nothing to check,
        // so it stops here. Other exceptions go on to the caller, and those are the ones
        // ui::guarded hands to the fixture's handler.
        try {
            c(f, campo)->SetAsString(valor);
        } catch (const ui::Abort&) {
        }
    }
};

TEST_F(Linhas, NFeItemsMappedFromMemoryAndTheCategoryTables)
{
    // The two items share CFOP and taxes and differ in the product code and the extras. What
    // differs between the two rows therefore comes from the mapping memory or from the discount
    // and expenses, not from the tax tables.
    auto f = carrega(item(1, "P1", "6102", "<vDesc>10.00</vDesc><vOutro>2.50</vOutro>", kImpostos)
        + item(2, "P9", "6102", "", kImpostos));
    categoria(*f);
    ASSERT_EQ(f->RxMemoryData.RecordCount(), 2);
    EXPECT_EQ(f->old_Categoria, 30);
    f->RxMemoryData.First();
    // Mapped: completed from the material, the supplier's unit registered in upper case.
    EXPECT_EQ(t(*f, "ProdutoPara"), QStringLiteral("10"));
    EXPECT_EQ(t(*f, "DescricaoProdutoPara"), QStringLiteral("CARNE BOVINA"));
    EXPECT_EQ(t(*f, "UnidadeMaterial"), QStringLiteral("KG"));
    EXPECT_EQ(n(*f, "FatorConversao"), 12);
    EXPECT_EQ(n(*f, "QuantidadeCompra"), 2.5);
    // 2.5 bought × factor 12 = 30 in the material's unit. The bought quantity above stays as the
    // document gave it.
    EXPECT_EQ(n(*f, "QuantidadeConvertida"), 30);
    EXPECT_EQ(n(*f, "CodigoAlmoxarifado"), 4);
    EXPECT_EQ(t(*f, "CfopPara"), QStringLiteral("2102"));
    EXPECT_EQ(t(*f, "IcmsDe"), QStringLiteral("000"));
    EXPECT_EQ(t(*f, "IcmsPara"), QStringLiteral("000"));
    // "50" looks the IPI table up as "050".
    EXPECT_EQ(t(*f, "IpiDe"), QStringLiteral("50"));
    EXPECT_EQ(t(*f, "IpiPara"), QStringLiteral("49"));
    EXPECT_EQ(t(*f, "CofinsPara"), QStringLiteral("50"));
    // 100 − 10 + 2.50, then the IPI of 5.00; both contribution bases take the IPI.
    EXPECT_EQ(n(*f, "ProdutoValorLiquido"), 97.5);
    // The discount of 10.00 and the expenses of 2.50 change the net value but not these bases:
    // 100.00 + 5.00 of IPI = 105 here, and the unmapped second item would have the same tax
    // figures.
    EXPECT_EQ(n(*f, "BaseCalculoPIS"), 105);
    EXPECT_EQ(n(*f, "BaseCalculoCofins"), 105);
    EXPECT_EQ(n(*f, "AliquotaIcms"), 12);
    // The situation's rates (1.65 / 7.6) and their values from the document's base.
    EXPECT_EQ(n(*f, "AliquotaPis"), 1.65);
    // The value is 1.65% of 100.00 and not of the 105 shown as the base, which would give 1.73.
    // Base and value on the row are thus not meant to multiply out once there is IPI.
    EXPECT_EQ(n(*f, "ValorPIS"), 1.65);
    EXPECT_EQ(n(*f, "ValorCofins"), 7.6);
    f->RxMemoryData.Next();
    // Unmapped: no material, no discount or expenses.
    EXPECT_TRUE(t(*f, "ProdutoPara").isEmpty());
    EXPECT_TRUE(c(*f, "DescontoItem")->IsNull());
    EXPECT_TRUE(c(*f, "DespesasAcessorias")->IsNull());
    EXPECT_EQ(n(*f, "ProdutoValorLiquido"), 105);
    // A second category is refused and the lines stay as they are.
    db.categorias[31] = { QStringLiteral("OUTRA"), {} };
    // Category 31 is registered just above, so the refusal can come from nothing but the lines
    // already mapped. The dialog is announced before the call that opens it, as the host answers
    // from what it has been told beforehand.
    host.expectMessage(
        QStringLiteral("A categoria não pode ser alterada depois que os itens foram mapeados."), ui::mrOk);
    ui::guarded([&] { categoria(*f, QStringLiteral("31")); });
    EXPECT_EQ(f->RxMemoryData.RecordCount(), 2);
}

TEST_F(Linhas, EachLineTakesItsOwnCodeAndUnitWhateverShapeTheirTextsHave)
{
    // A code split by a comment and an entity, a unit in CDATA, then plain texts: every line holds
    // the texts of its own item, and the mapped code still finds its material.
    auto f = carrega(QStringLiteral("<det nItem=\"1\"><prod><cProd>P<!-- x -->9</cProd><xProd>A</xProd>"
                                    "<CFOP>6102</CFOP><uCom><![CDATA[cx]]></uCom><qCom>1</qCom>"
                                    "<vUnCom>1</vUnCom><vProd>1.00</vProd></prod><imposto/></det>")
        + item(2, "P1", "6102", "", kImpostos) + item(3, "P&#57;", "6102", "", kImpostos));
    categoria(*f);
    ASSERT_EQ(f->RxMemoryData.RecordCount(), 3);
    // The comment inside the first code is dropped and its two pieces join as P9. In the third,
    // &#57; is the character 9, so it reads P9 too. P1 stands between them, in plain text, and has
    // to keep its own material 10: a text carried over from a neighbouring line would show in
    // code, unit or material.
    const struct {
        const char* codigo;
        const char* unidade;
        const char* material;
    } linhas[] = { { "P9", "cx", "" }, { "P1", "kg", "10" }, { "P9", "kg", "" } };
    f->RxMemoryData.First();
    for (const auto& linha : linhas) {
        SCOPED_TRACE(linha.codigo);
        EXPECT_EQ(t(*f, "ProdutoDe"), QString::fromLatin1(linha.codigo));
        EXPECT_EQ(t(*f, "UnidadeMedida"), QString::fromLatin1(linha.unidade));
        EXPECT_EQ(t(*f, "ProdutoPara"), QString::fromLatin1(linha.material));
        f->RxMemoryData.Next();
    }
}

TEST_F(Linhas, ABlockedMaterialStopsTheResolutionOnItsLineWrittenWithoutTheMaterial)
{
    db.mapeados[QStringLiteral("P2")] = 11; // material 11 is blocked
    auto f = carrega(item(1, "P1", "6102", "", kImpostos) + item(2, "P2", "6102", "", kImpostos)
        + item(3, "P1", "6102", "", kImpostos));
    host.expectMessage(QStringLiteral("Material não existe ou está bloqueado!"), ui::mrOk, ui::mtInformation);
    ui::guarded([&] { categoria(*f); });
    // The line it stopped on is in the table, posted, without the material; the one before whole.
    EXPECT_EQ(f->RxMemoryData.State(), db::DataSetState::Browse);
    // Item 3 has the mapped code P1 and would resolve, yet it gets no row, since the resolution
    // ends at the blocked material. The cursor stays on the line it stopped at, which is why the
    // checks below read P2 without moving.
    ASSERT_EQ(f->RxMemoryData.RecordCount(), 2);
    EXPECT_EQ(t(*f, "ProdutoDe"), QStringLiteral("P2"));
    EXPECT_TRUE(t(*f, "ProdutoPara").isEmpty());
    EXPECT_TRUE(t(*f, "DescricaoProdutoPara").isEmpty());
    f->RxMemoryData.First();
    EXPECT_EQ(t(*f, "ProdutoPara"), QStringLiteral("10"));
    EXPECT_EQ(n(*f, "FatorConversao"), 12);
    EXPECT_EQ(n(*f, "QuantidadeConvertida"), 30);
    EXPECT_EQ(n(*f, "CodigoAlmoxarifado"), 4);
    EXPECT_EQ(n(*f, "AliquotaIcms"), 12);
}

TEST_F(Linhas, EachReferenceKeyIsReadOnceWhileTheLinesResolveAndAfreshAfterwards)
{
    auto f = carrega(item(1, "P1", "6102", "", kImpostos) + item(2, "P2", "6102", "", kImpostos)
        + item(3, "P3", "6102", "", kImpostos));
    // Loading the document sends statements of its own. Clearing the log here leaves just those
    // sent while the category resolves the lines.
    db.server.clearLog();
    categoria(*f);
    ASSERT_EQ(f->RxMemoryData.RecordCount(), 3);
    // The patterns need their endings. DEPARA_SITUACAO_TRIBUTARIA is also the start of the IPI
    // table's name, so it is followed by a blank, and the last three end in WHERE for the same
    // reason. Without that, statements on a longer-named table would be counted too and the count
    // of one would fail.
    for (const char* tabela :
        { "FROM NORVA_MAT\\.DEPARA_NATUREZA_OPERACAO", "FROM NORVA_MAT\\.DEPARA_SITUACAO_TRIBUTARIA\\s",
            "FROM NORVA_MAT\\.DEPARA_SITUACAO_TRIBUTARIA_IPI", "FROM NORVA_MAT\\.DEPARA_ST_PIS_COFINS",
            "FROM NORVA_MAT\\.NATUREZA_OPERACAO WHERE", "FROM NORVA_FIS\\.SITUACAO_TRIBUTARIA WHERE",
            "FROM NORVA_FIS\\.SITUACAO_TRIBUTARIA_PIS_COFINS WHERE" })
        EXPECT_EQ(db.enviados(QString::fromLatin1(tabela)).size(), 1U) << tabela;
    // The memory is asked for the document's codes in one statement.
    const auto memoria = db.enviados(QStringLiteral("FROM NORVA_MAT\\.MATERIAL_FORNECEDOR MF"));
    ASSERT_EQ(memoria.size(), 1U);
    // Bind names and values happen to read alike. P1 to P3 are the places in the block, numbered
    // from 1, and the items' codes are also P1 to P3 in document order, so the name asked for is
    // also the value expected.
    for (const char* codigo : { "P1", "P2", "P3" })
        EXPECT_EQ(parametro(memoria[0], QString::fromLatin1(codigo)).toString(), QString::fromLatin1(codigo));
    for (int linha = 0; linha < 3; ++linha) {
        f->RxMemoryData.SetRecNo(linha + 1);
        EXPECT_EQ(t(*f, "CfopPara"), QStringLiteral("2102"));
        EXPECT_EQ(t(*f, "IcmsPara"), QStringLiteral("000"));
        EXPECT_EQ(t(*f, "CofinsPara"), QStringLiteral("50"));
    }
    // A clerk's change after the resolution reads the table again.
    db.server.clearLog();
    f->RxMemoryData.First();
    escreve(*f, "IcmsPara", QStringLiteral("020"));
    EXPECT_EQ(db.enviados(QStringLiteral("FROM NORVA_FIS\\.SITUACAO_TRIBUTARIA WHERE")).size(), 1U);
    // The count runs on from the write before, hence two. Situation 000 is the one the resolution
    // had read, while 020 was new, so it is this write that shows an answer from the resolution is
    // not used again for a later change.
    escreve(*f, "IcmsPara", QStringLiteral("000"));
    EXPECT_EQ(db.enviados(QStringLiteral("FROM NORVA_FIS\\.SITUACAO_TRIBUTARIA WHERE")).size(), 2U);
}

// The factors of the document's materials are asked once for all of them while the lines resolve,
// and every line of a material takes that material's own.
TEST_F(Linhas, ConversionFactorsAskedOnceForTheMaterialsWhileTheLinesResolve)
{
    // A second material with the same unit but factor 3 instead of 12. With one material, or with
    // equal factors, a line that took the other material's factor would go unseen.
    db.materiais[12] = { QStringLiteral("COSTELA"), QStringLiteral("KG") };
    db.conversoes[{ 12, QStringLiteral("KG") }] = 3;
    db.mapeados[QStringLiteral("P4")] = 12;
    auto f = carrega(item(1, "P1", "6102", "", kImpostos) + item(2, "P4", "6102", "", kImpostos)
        + item(3, "P1", "6102", "", kImpostos) + item(4, "P4", "6102", "", kImpostos));
    db.server.clearLog();
    categoria(*f);
    ASSERT_EQ(f->RxMemoryData.RecordCount(), 4);
    const auto pedidos = db.enviados(QStringLiteral("FROM NORVA_MAT\\.V_CONVERSAO_UNIDADE"));
    ASSERT_EQ(pedidos.size(), 1U);
    // P1 and P2 are bind names here, not product codes: they hold the distinct materials 10 and 12
    // in the order the lines first use them. Four lines thus need two values.
    EXPECT_EQ(parametro(pedidos[0], QStringLiteral("P1")).toDouble(), 10);
    EXPECT_EQ(parametro(pedidos[0], QStringLiteral("P2")).toDouble(), 12);
    for (const auto& [linha, fator] : { std::pair { 1, 12 }, { 2, 3 }, { 3, 12 }, { 4, 3 } }) {
        f->RxMemoryData.SetRecNo(linha);
        EXPECT_EQ(n(*f, "FatorConversao"), fator) << linha;
    }
}

// A document of more codes than one block holds: the memory is asked in blocks of distinct codes
// (the last one's places left over bound to NULL, so both blocks send one text), a code on several
// lines is bound once, and each line takes its own code's row, in either block. A material the
// clerk types after the build runs its own look-ups again.
TEST_F(Linhas, TheMemoryIsAskedInBlocksOfDistinctCodesAndTheAnswersServeOnlyTheBuild)
{
    // Taken from the production constant, so the document overflows a block by one code whatever
    // its size. With a block of 3 the codes would be C1, C2, C3, C4 and again C3: the first
    // statement binds C1, C2, C3 and the second C4, NULL, NULL.
    constexpr int bloco = mapeamento::kChavesPorBloco;
    QString itens;
    for (int i = 1; i <= bloco + 1; ++i) {
        const QString codigo = QStringLiteral("C%1").arg(i);
        // Maps just the last code of the first block and the first code of the second, the two
        // places where a slip in splitting the codes would show. The other codes have no material,
        // which also keeps the material look-ups down to one.
        if (i == bloco || i == bloco + 1)
            db.mapeados[codigo] = 10;
        itens += item(i, codigo.toLatin1().constData(), "6102", "", kImpostos);
    }
    // Repeats the last code of the first block on an extra line. There are now two lines more than
    // a block holds but one distinct code more, so the rows count bloco + 2 while the second block
    // still has a single code to ask for.
    itens += item(bloco + 2, QStringLiteral("C%1").arg(bloco).toLatin1().constData(), "6102", "", kImpostos);
    auto f = carrega(itens);
    db.server.clearLog();
    categoria(*f);
    ASSERT_EQ(f->RxMemoryData.RecordCount(), bloco + 2);
    const auto memoria = db.enviados(QStringLiteral("FROM NORVA_MAT\\.MATERIAL_FORNECEDOR MF"));
    ASSERT_EQ(memoria.size(), 2U);
    EXPECT_EQ(memoria[0].params.size(), std::size_t(bloco + 1)); // the codes and the issuer's CNPJ
    EXPECT_EQ(memoria[1].sql, memoria[0].sql);
    EXPECT_EQ(memoria[1].params.size(), memoria[0].params.size());
    EXPECT_EQ(parametro(memoria[1], QStringLiteral("P1")).toString(), QStringLiteral("C%1").arg(bloco + 1));
    EXPECT_TRUE(parametro(memoria[1], QStringLiteral("P2")).isNull());
    for (const auto& [linha, para] :
        { std::pair { 1, "" }, { bloco, "10" }, { bloco + 1, "10" }, { bloco + 2, "10" } }) {
        f->RxMemoryData.SetRecNo(linha);
        EXPECT_EQ(t(*f, "ProdutoPara"), QString::fromLatin1(para)) << linha;
    }
    // One statement per kind for the one material found.
    for (const char* kind : { "APLICACAO_DIRETA FROM NORVA_MAT\\.MATERIAL", "UNIDADE_USO",
             "FROM NORVA_MAT\\.MATERIAL M, norva_mat\\.v_almoxarifado A",
             "FROM NORVA_MAT\\.V_CONVERSAO_UNIDADE", "FROM NORVA_MAT\\.CONVERSAO_UNIDADE\\s+WHERE" })
        EXPECT_EQ(db.enviados(QString::fromLatin1(kind)).size(), 1U) << kind;

    db.server.clearLog();
    f->RxMemoryData.SetRecNo(1);
    escreve(*f, "ProdutoPara", QStringLiteral("10"));
    EXPECT_EQ(t(*f, "DescricaoProdutoPara"), QStringLiteral("CARNE BOVINA"));
    EXPECT_EQ(db.enviados(QStringLiteral("UNIDADE_USO")).size(), 1U);
    EXPECT_EQ(db.enviados(QStringLiteral("FROM NORVA_MAT\\.V_CONVERSAO_UNIDADE")).size(), 1U);
}

TEST_F(Linhas, ParaWritesWithTheirOutcomeAndTextTheOldValueKeptOnARefusal)
{
    // CFOP 5102 makes this an entry from inside the state and has no translation, which is what
    // the first three cases turn on: 2102 is registered but for the wrong side, 1999 is not
    // registered, and 1102 fits both.
    auto f = carrega(item(1, "P1", "5102", "", kImpostos));
    categoria(*f);
    f->RxMemoryData.First();
    const QString cfop = t(*f, "CfopPara");
    // The cases run on one row in this order, and later ones build on earlier ones. "ABC" must
    // come while the row still has material 10, to show that it is kept; 11 then empties the cell,
    // so the remittance case runs on a line without material.
    const struct {
        const char* campo;
        const char* valor;
        const char* mensagem; // empty: accepted
        ui::MsgDlgType tipo;
    } casos[] = {
        { "CfopPara", "2102",
            " - O CFOP informado 2102 está inválido para esta operação! Somente é permitido gravar CFOP de "
            "Entrada para utilização Dentro do Estado! Por favor, verifique!",
            ui::mtError },
        { "CfopPara", "1999", "CFOP Inválido, ou não cadastrado!", ui::mtWarning },
        { "CfopPara", "1102", "", ui::mtWarning },
        { "IcmsPara", "999", "ICMS inválido.", ui::mtInformation },
        { "IpiPara", "98", "IPI inválido.", ui::mtInformation },
        { "CofinsPara", "99", "PIS/Cofins inválido.", ui::mtInformation },
        { "UnidadeMaterial", "CX", "Unidade de Medida não cadastrada para este material!",
            ui::mtInformation },
        { "ProdutoPara", "ABC", "Material não existe ou está bloqueado!", ui::mtInformation },
        { "ProdutoPara", "11", "Material não existe ou está bloqueado!", ui::mtInformation },
        { "NotaRemessa", "555", "Nota Remessa inválido ou não localizada.", ui::mtInformation },
    };
    for (const auto& k : casos) {
        const QString antes = t(*f, k.campo);
        if (*k.mensagem)
            host.expectMessage(QString::fromUtf8(k.mensagem), ui::mrOk, k.tipo);
        // The two ways of refusing meet here. A message followed by Abort ends inside escreve,
        // while a raised error passes through it and becomes an mtError dialog in guarded. The
        // case table lists the dialog type each one gives.
        ui::guarded([&] { escreve(*f, k.campo, QString::fromLatin1(k.valor)); });
        // Closing the row each time makes the check below read what is stored, not what an open
        // edit shows, and lets the next case begin from Browse.
        if (f->RxMemoryData.State() != db::DataSetState::Browse)
            f->RxMemoryData.Post();
        // A blocked material is the one refusal that does not bring the old value back: the cell
        // ends empty. "ABC", with the very same message, leaves the earlier material in place.
        const bool inativo = QLatin1String(k.valor) == QLatin1String("11");
        if (*k.mensagem && !inativo)
            EXPECT_EQ(t(*f, k.campo), antes) << k.campo << " " << k.valor;
        else if (!inativo)
            EXPECT_EQ(t(*f, k.campo), QString::fromLatin1(k.valor));
        else
            EXPECT_TRUE(t(*f, k.campo).isEmpty());
        // Settles the dialogs case by case, so an announced message that did not appear is laid to
        // its own case and cannot answer for a later one.
        host.verify();
    }
    // Guards the first case: had the line started with 2102, keeping the old value and accepting
    // the refused one would look the same.
    EXPECT_NE(cfop, QStringLiteral("2102"));
}

TEST_F(Linhas, ReductionOnlyForSituations020And070)
{
    auto f = carrega(item(1, "P1", "5102", "", kImpostos));
    categoria(*f);
    const QString texto
        = QStringLiteral("Não é possível informar o % Redução para o ICMS Informado. Por Favor, Verifique!");
    host.expectMessage(texto, ui::mrOk, ui::mtError);
    // The line's ICMS is 000 from the translation table, so the validation raises the text. It
    // also moves the focus to the ICMS column, which is the cell to change before a reduction can
    // be given, and leaves the reduction null.
    ui::guarded([&] { f->cxGrid1DBBandedTableView1ReducaoIcmsPropertiesValidate(10.0); });
    EXPECT_TRUE(c(*f, "ReducaoIcms")->IsNull());
    EXPECT_EQ(f->cxGrid1DBBandedTableView1.FocusedColumn()->FieldName(), QStringLiteral("IcmsPara"));
    escreve(*f, "IcmsPara", QStringLiteral("020"));
    // Called without guarded, as no error is expected with 020 in place. The validation itself
    // writes the value to the row, which the next check reads; the grid is not involved.
    f->cxGrid1DBBandedTableView1ReducaoIcmsPropertiesValidate(10.0);
    EXPECT_EQ(n(*f, "ReducaoIcms"), 10);
    // Driven by the multi-CT-e import the same text is raised.
    escreve(*f, "IcmsPara", QStringLiteral("000"));
    // The flag is a global read by the form, so it has to be put back or later tests would run as
    // if driven by the import. EXPECT_THROW does not leave the test when it fails, so the reset
    // below is reached either way.
    vImportacaoMultiCTe = true;
    EXPECT_THROW(f->cxGrid1DBBandedTableView1ReducaoIcmsPropertiesValidate(10.0), core::ModuleError);
    vImportacaoMultiCTe = false;
}

TEST_F(Linhas, DefaultPisCofinsRatesFollowTheCompanysRegime)
{
    // The groups sent here have a CST but no base, rate or value, so the figures cannot come from
    // the document. The base becomes the item's 100, and the value follows the rate: 7.6 under
    // regime 1 and 3.0 under regime 2. A new form is built per pass, since the regime is seeded
    // before loading.
    for (const int incidencia : { 1, 2 }) {
        db.incidenciaPisCofins = incidencia;
        auto f = carrega(item(1, "P9", "6102", "",
            "<PIS><PISNT><CST>01</CST></PISNT></PIS>"
            "<COFINS><COFINSNT><CST>01</CST></COFINSNT></COFINS>"));
        categoria(*f);
        EXPECT_EQ(n(*f, "AliquotaPis"), incidencia == 1 ? 1.65 : 0.65);
        EXPECT_EQ(n(*f, "AliquotaCofins"), incidencia == 1 ? 7.6 : 3.0);
        EXPECT_EQ(n(*f, "BaseCalculoPIS"), 100);
        EXPECT_EQ(n(*f, "ValorCofins"), incidencia == 1 ? 7.6 : 3.0);
        EXPECT_TRUE(f->permiteAlterarAliqPISCOFINS);
        EXPECT_TRUE(
            f->cxGrid1DBBandedTableView1.GetColumnByFieldName(QStringLiteral("AliquotaPis"))->Editing());
    }
}

TEST_F(Linhas, ThePisCofinsSituationsRatesStandOverTheDocumentsAndTheDefaultsWhereItGivesThem)
{
    // The document's rates and values differ from every situation's. A situation with rates
    // writes them and their values from the document's base; one taxed without rates leaves the
    // document's; one not taxed without rates writes zero.
    db.situacoesPisCofins[QStringLiteral("80")] = { QStringLiteral("1"), {}, {}, {}, {} };
    // The document's own figures do not multiply out on purpose: 2% of 100 is 2.00, but it states
    // 2.50, and for COFINS 9.00 against 9.50. In case 80 the value 2.5 therefore shows that the
    // document's value was kept; recalculating it from the rate would have given 2.
    const struct {
        const char* para;
        double aliquotaPis, valorPis, aliquotaCofins, valorCofins;
    } casos[] = { { "50", 1.65, 1.65, 7.6, 7.6 }, { "80", 2, 2.5, 9, 9.5 }, { "70", 0, 0, 0, 0 } };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.para);
        // Points the same document code 01 at another situation each time, so the item stays
        // unchanged and the differences in the results come from the situation alone. It must be
        // set before the category resolves the lines.
        db.deParaPisCofins = { { QStringLiteral("01"), QString::fromLatin1(caso.para) } };
        auto f = carrega(item(1, "P9", "6102", "",
            "<PIS><PISAliq><CST>01</CST><vBC>100.00</vBC><pPIS>2.00</pPIS><vPIS>2.50</vPIS></PISAliq></PIS>"
            "<COFINS><COFINSAliq><CST>01</CST><vBC>100.00</vBC><pCOFINS>9.00</pCOFINS>"
            "<vCOFINS>9.50</vCOFINS></COFINSAliq></COFINS>"));
        categoria(*f);
        EXPECT_EQ(t(*f, "CofinsPara"), QString::fromLatin1(caso.para));
        EXPECT_EQ(n(*f, "AliquotaPis"), caso.aliquotaPis);
        EXPECT_EQ(n(*f, "ValorPIS"), caso.valorPis);
        EXPECT_EQ(n(*f, "AliquotaCofins"), caso.aliquotaCofins);
        EXPECT_EQ(n(*f, "ValorCofins"), caso.valorCofins);
        EXPECT_EQ(n(*f, "BaseCalculoPIS"), 100);
        EXPECT_EQ(n(*f, "BaseCalculoCofins"), 100);
    }
}

TEST_F(Linhas, AutomaticRulesFoundAndMissingGiveTheWrappedTextsLineByLine)
{
    db.inicioImpostoAuto = QDateTime(QDate(2024, 1, 1), QTime(0, 0));
    // A rule is a row of values reached by column index, sized by its tax's own kColunas. Place 0
    // holds the rule's number, later found in the id_parametro columns as 5 and 6, and place 1 the
    // category 30. The indexes of one tax must not be used on another's row.
    TRetornaRegra icms(regra_icms::kColunas), ipi(regra_ipi::kColunas), pis(regra_piscofins::kColunas);
    icms[0] = 5.0, icms[1] = 30.0, icms[regra_icms::kCfop] = 2102.0,
    icms[regra_icms::kSituacao] = QStringLiteral("000");
    icms[regra_icms::kAliquota] = 12.0;
    ipi[0] = 6.0, ipi[1] = 30.0, ipi[regra_ipi::kSituacao] = QStringLiteral("49");
    pis[0] = 7.0, pis[1] = 30.0, pis[regra_piscofins::kSituacao] = QStringLiteral("50");
    pis[regra_piscofins::kAliquotaPis] = 1.65, pis[regra_piscofins::kAliquotaCofins] = 7.6;
    db.regrasICMS = { icms };
    db.regrasIPI = { ipi };
    db.regrasPISCOFINS = { pis };
    auto f = carrega(item(1, "P1", "6102", "", kImpostos));
    categoria(*f);
    ASSERT_TRUE(f->vImpostoEntradaAutomatico);
    EXPECT_EQ(t(*f, "CfopPara"), QStringLiteral("2102"));
    EXPECT_EQ(n(*f, "id_parametro_imp_ent_ICMS"), 5);
    EXPECT_EQ(n(*f, "id_parametro_imp_ent_IPI"), 6);
    EXPECT_EQ(t(*f, "CofinsPara"), QStringLiteral("50"));
    EXPECT_TRUE(f->btnVisualizaRegrasImpostos.Visible());

    // No IPI rule for an unmapped product: the wrapped text, lines joined by a bare CR.
    db.regrasIPI.clear();
    // A second form is needed because the first has resolved its lines. P9 has no material, so the
    // code in the text is blank and two spaces stand between "Produto:" and the dash.
    auto g = carrega(item(1, "P9", "6102", "", kImpostos));
    QString erro;
    // Caught here and not through guarded, because the exact text matters: its start, its end and
    // the absence of line feeds. Start and end are checked apart, leaving the lines between them
    // open.
    try {
        categoria(*g);
    } catch (const core::ModuleError& e) {
        erro = e.text();
    }
    EXPECT_TRUE(
        erro.startsWith(QStringLiteral("Ocorreu um erro ao buscar as Regras de Impostos de IPI: \rNão foi "
                                       "encontrado uma Regra de impostos de IPI para entrada desse produto: "
                                       "\r Produto:  - PRODUTO P9\r Categoria: 30 - MERCADORIAS\r")))
        << erro.toStdString();
    EXPECT_TRUE(erro.endsWith(QStringLiteral("\r Data Entrada: 10/05/2024\rClassificação Fiscal: 0")))
        << erro.toStdString();
    EXPECT_FALSE(erro.contains(u'\n'));
}

TEST_F(Linhas, CTeFreightLineWithAndWithoutAnImportParameter)
{
    for (const bool parametro : { true, false }) {
        db.parametroCTe.clear();
        // The parameter supplies what the tables would otherwise give: material 10, its unit and
        // text, ICMS 040, IPI 49 and PIS/COFINS 70. Its text "FRETE DE COMPRA" differs from
        // material 10's own "CARNE BOVINA", so the check on the description shows that the
        // parameter's wording prevails.
        if (parametro)
            db.parametroCTe.push_back({ 10.0, QStringLiteral("KG"), QStringLiteral("FRETE DE COMPRA"),
                QStringLiteral("040"), 0.0, QStringLiteral("49"), 0.0, QStringLiteral("70"), 0.0, 0.0, 0.0 });
        auto f = abre(cte(), QStringLiteral("CTE"));
        categoria(*f);
        ASSERT_EQ(f->RxMemoryData.RecordCount(), 1);
        EXPECT_EQ(t(*f, "ProdutoDescricao"), QStringLiteral("FRETE"));
        EXPECT_EQ(n(*f, "ProdutoValor"), 1000);
        if (parametro) {
            EXPECT_EQ(t(*f, "DescricaoProdutoPara"), QStringLiteral("FRETE DE COMPRA"));
            EXPECT_EQ(t(*f, "IcmsPara"), QStringLiteral("040"));
            // With a parameter the row is left open for editing, and without one it is posted, as
            // the other branch checks. Code that goes on from here has to allow for both states.
            EXPECT_EQ(f->RxMemoryData.State(), db::DataSetState::Edit);
            // Tax type 2 keeps the ICMS rate at 0 and its column locked.
            EXPECT_FALSE(
                f->cxGrid1DBBandedTableView1.GetColumnByFieldName(QStringLiteral("AliquotaIcms"))->Editing());
        } else {
            EXPECT_TRUE(t(*f, "ProdutoPara").isEmpty());
            EXPECT_EQ(t(*f, "IpiDe"), QStringLiteral("053"));
            EXPECT_TRUE(t(*f, "UnidadeMedida").isEmpty());
            EXPECT_EQ(n(*f, "DescontoItem"), 0);
            EXPECT_EQ(f->RxMemoryData.State(), db::DataSetState::Browse);
        }
    }
}

TEST_F(Linhas, StockRoomCheckOfTheSave)
{
    auto f = carrega(item(1, "P1", "6102", "", kImpostos));
    // The stock room comes first and the material second. Swapping the two would still compile, so
    // the refused call below also checks their places through the text, which names 3 as the stock
    // room and 1050 as the material.
    EXPECT_TRUE(f->ValidaAlmoxarifadoMaterial(4, 1050));
    const QString texto
        = QStringLiteral("ATENÇÃO: O almoxarifado 3 não está permitido para o material/produto 1050!\r\n"
                         "Verifique no Cadastro de Materiais, aba Estoque, os almoxarifados permitidos.");
    host.expectMessage(texto, ui::mrOk, ui::mtInformation);
    EXPECT_FALSE(f->ValidaAlmoxarifadoMaterial(3, 1050));
    EXPECT_THROW(f->validaUnidadeMedida(QStringLiteral("zz")), core::ModuleError);
    // No assertion is needed: a unit that is not accepted raises, as "zz" does above, and an
    // exception escaping here fails the test.
    f->validaUnidadeMedida(QStringLiteral("kg"));
}

} // namespace

namespace {

class BotoesLinhas : public Linhas {
protected:
    // The order of these two members matters. The second points the global F_PesquisaGlobal5 at
    // this form and puts the earlier value back when destroyed, which happens first as members go
    // in reverse order, so the global does not outlast the form it names.
    std::unique_ptr<TF_PesquisaGlobal5> pesquisa5 = std::make_unique<TF_PesquisaGlobal5>(nullptr);
    core::ScopedValue<GlobalForm<TF_PesquisaGlobal5>> pesquisa5Global { F_PesquisaGlobal5, pesquisa5.get() };

    static void f3(Form& f, const char* campo)
    {
        // The key handler is given no column, so the focused one is what tells it which search to
        // open. Setting the focus first stands in for the clerk's cursor.
        f.cxGrid1DBBandedTableView1.SetFocusedColumn(
            f.cxGrid1DBBandedTableView1.GetColumnByFieldName(QString::fromLatin1(campo)));
        ui::Word tecla = ui::VK_F3;
        ui::guarded([&] { f.cxGrid1DBBandedTableView1EditKeyDown(nullptr, tecla, {}); });
    }
};

TEST_F(BotoesLinhas, F3OpensTheColumnsSearchAndTaxSearchesStopWhileAutomaticTaxesApply)
{
    auto f = carrega(item(1, "P1", "6102", "", kImpostos));
    categoria(*f);
    // F3 in a column without a search: nothing.
    f3(*f, "ProdutoDescricao");
    // F3 in the CFOP column: the natures of another state's entries, the choice stored through the rule.
    db.server.addResult(
        QStringLiteral("FROM NORVA_MAT\\.NATUREZA_OPERACAO\\s+WHERE OPERACAO = 'E'\\s+AND SUBSTR"),
        { { "Código", FieldType::String, 20 } }, {}, 1);
    host.expectForm(QStringLiteral("TF_PesquisaGlobal5"), ui::mrCancel);
    f3(*f, "CfopPara");
    // The item came with 6102, from another state, so the search must be narrowed to natures whose
    // first digit is 2.
    EXPECT_EQ(f->SQLRegraCFOPNFE.contains(QStringLiteral("= '2'")), true);
    host.verify();
    // Automatic taxes: F3 does nothing and the tax buttons stop before any search; the material's opens.
    f->vImpostoEntradaAutomatico = true;
    // No form is announced for this key press, so a search opening here would be unexpected. The
    // buttons below are checked in another way: guarded's result tells a call that was stopped
    // from one that ran through, as the material's does at the end.
    f3(*f, "CfopPara");
    for (const char* campo : { "CfopPara", "IcmsPara", "IpiPara", "CofinsPara" })
        EXPECT_FALSE(ui::guarded([&] { f->BotaoPesquisaLinha(QString::fromLatin1(campo)); })) << campo;
    db.server.addResult(QStringLiteral("FROM NORVA_MAT\\.V_MATERIAL M\\s+WHERE M\\.SITUACAO = 'D'"),
        { { "Código Material", FieldType::String, 20 } }, {}, 1);
    host.expectForm(QStringLiteral("TF_PesquisaGlobal5"), ui::mrCancel);
    EXPECT_TRUE(ui::guarded([&] { f->BotaoPesquisaLinha(QStringLiteral("ProdutoPara")); }));
}

TEST_F(BotoesLinhas, MaterialSearchFollowsTheLinkedOrdersOrTheReturnBulletin)
{
    auto f = carrega(item(1, "P1", "6102", "", kImpostos));
    categoria(*f);
    // Two orders are linked so that the count of bound values below can show one per order. The
    // statement's text must not contain the order numbers themselves.
    f->Memo_OrdemCompra = { QStringLiteral("2024/330"), QStringLiteral("2024/331") };
    db.server.addResult(QStringLiteral("FROM NORVA_MAT\\.ITEM_COMPRA I, NORVA_MAT\\.V_MATERIAL M"),
        { { "Código", FieldType::String, 20 } }, {}, 1);
    host.expectForm(QStringLiteral("TF_PesquisaGlobal5"), ui::mrCancel);
    EXPECT_TRUE(f->PesquisaPorTipo(0).isEmpty());
    auto enviado
        = db.enviados(QStringLiteral("FROM NORVA_MAT\\.ITEM_COMPRA I, NORVA_MAT\\.V_MATERIAL M")).back();
    EXPECT_FALSE(enviado.text.contains(QStringLiteral("2024/330")));
    ASSERT_EQ(enviado.params.size(), 2u);
    host.verify();

    // The orders are taken away first so that the bulletin is what the search has to follow. Its
    // number 5 then has to appear as the statement's first bound value.
    f->Memo_OrdemCompra.clear();
    f->solicita_boletim_ocorrencia = 1;
    f->RxMemoryBO.Append();
    f->RxMemoryBO.FieldByName(QStringLiteral("ID_BOLETIM_OCORRENCIA_DEV"))->SetAsFloat(5);
    f->RxMemoryBO.Post();
    db.server.addResult(
        QStringLiteral("BOLETIM_OCORRENCIA_DEV_ITEM B"), { { "Código", FieldType::String, 20 } }, {}, 1);
    host.expectForm(QStringLiteral("TF_PesquisaGlobal5"), ui::mrCancel);
    EXPECT_TRUE(f->PesquisaPorTipo(0).isEmpty());
    EXPECT_EQ(db.enviados(QStringLiteral("BOLETIM_OCORRENCIA_DEV_ITEM B")).back().params.at(0).value,
        QVariant(5.0));
}

TEST_F(Linhas, RefreshRemovesAMaterialTheReturnBulletinDoesNotHold)
{
    auto f = carrega(item(1, "P1", "6102", "", kImpostos));
    categoria(*f);
    f->solicita_boletim_ocorrencia = 1;
    f->RxMemoryBO.Append();
    f->RxMemoryBO.FieldByName(QStringLiteral("ID_BOLETIM_OCORRENCIA_DEV"))->SetAsFloat(5);
    f->RxMemoryBO.Post();
    // The line was mapped to material 10 before the bulletin was asked for, and the scripted
    // bulletin holds no material yet. The refresh is therefore what finds the mismatch and empties
    // the cell.
    host.expectMessage(QStringLiteral("Material não existe ou está bloqueado!"), ui::mrOk, ui::mtInformation);
    f->BuscaDadosMaterialItens();
    EXPECT_TRUE(t(*f, "ProdutoPara").isEmpty());
    host.verify();
    // Driven by the multi-CT-e import the refresh raises the text instead.
    db.materiaisBoletim = { 10 };
    f->RxMemoryData.Edit();
    c(*f, "ProdutoPara")->SetAsString(QStringLiteral("10"));
    f->BuscaDadosMaterialItens();
    EXPECT_EQ(t(*f, "DescricaoProdutoPara"), QStringLiteral("CARNE BOVINA"));
    db.materiaisBoletim.clear();
    // With the bulletin emptied again the same mismatch arises, now raised as an error for the
    // caller to handle. The scoped value restores the global on leaving the test, even if it ends
    // early.
    const core::ScopedValue conduzido(vImportacaoMultiCTe, true);
    EXPECT_THROW(f->BuscaDadosMaterialItens(), core::ModuleError);
}

TEST_F(Linhas, RemittanceInvoiceOfTheLinesMaterial)
{
    db.remessas = { { 555, 9001 } };
    auto f = carrega(item(1, "P1", "6102", "", kImpostos) + item(2, "P9", "6102", "", kImpostos));
    categoria(*f);
    f->RxMemoryData.First();
    // The clerk types the invoice number 555 and the line also stores the outgoing invoice's
    // sequence, 9001. The two belong together: emptying the number below must empty the sequence
    // as well, or the line would keep pointing at an invoice it no longer names.
    escreve(*f, "NotaRemessa", QStringLiteral("555"));
    EXPECT_EQ(n(*f, "SequencialNotaSaida"), 9001);
    escreve(*f, "NotaRemessa", QString());
    EXPECT_TRUE(c(*f, "SequencialNotaSaida")->IsNull());
    f->RxMemoryData.Post();
    // A line without a material matches no remittance invoice.
    f->RxMemoryData.Next();
    host.expectMessage(
        QStringLiteral("Nota Remessa inválido ou não localizada."), ui::mrOk, ui::mtInformation);
    ui::guarded([&] { escreve(*f, "NotaRemessa", QStringLiteral("555")); });
    EXPECT_TRUE(c(*f, "SequencialNotaSaida")->IsNull());
}

TEST_F(Linhas, DistributionColumnsFollowTheCategorysTravelExpenses)
{
    db.categorias[32] = { QStringLiteral("VIAGENS"), { { "UTILIZA_DESPESA_VIAGEM", 1 } } };
    // Category 30 has no flags and leaves the columns editable; 32 carries the travel-expense flag
    // and locks them. The document has no items, as the columns follow the category alone.
    for (const auto& [numero, edita] : { std::pair { "30", true }, std::pair { "32", false } }) {
        auto f = carrega(QString());
        categoria(*f, QString::fromLatin1(numero));
        for (const char* campo : { "CodigoContaContabil", "CodigoObjetoCusto", "Valor" })
            EXPECT_EQ(
                f->cxGrid5DBTableView1.GetColumnByFieldName(QString::fromLatin1(campo))->Editing(), edita)
                << numero << campo;
        // An empty category leaves them as the last category row gave them.
        categoria(*f, QString());
        EXPECT_EQ(f->cxGrid5DBTableView1.GetColumnByFieldName(QStringLiteral("Valor"))->Editing(), edita);
    }
}

TEST_F(Linhas, CompletionTakesStockRoomAndApplicationFromALinkedDirectOrder)
{
    ordemDireta();
    // The cost query is answered with its column but no rows, so completing the material generates
    // no distribution and the test can keep to the stock room and the application.
    db.server.addResult(QStringLiteral("C\\.VALOR VALOR_TOTAL"), { { "VALOR_TOTAL", FieldType::Float } }, {});
    auto f = carrega(item(1, "P9", "6102", "", kImpostos));
    categoria(*f);
    // The order must be linked before the material is typed, because the write of the material is
    // what looks the orders up. The item is unmapped for the same reason: a mapped one would have
    // been completed before any order was there.
    f->Memo_OrdemCompra = { QStringLiteral("2024/330") };
    escreve(*f, "ProdutoPara", QStringLiteral("10"));
    EXPECT_TRUE(f->ordemCompraDireta);
    EXPECT_EQ(n(*f, "CodigoAlmoxarifado"), 7);
    EXPECT_EQ(n(*f, "AplicacaoDireta"), 1);
    EXPECT_FALSE(
        f->cxGrid1DBBandedTableView1.GetColumnByFieldName(QStringLiteral("AplicacaoDireta"))->Editing());
    const auto enviado = db.enviados(QStringLiteral("DECODE\\(I\\.TIPO_APLICACAO")).back();
    EXPECT_FALSE(enviado.text.contains(QStringLiteral("2024/330")));
    const auto ordem = std::find_if(enviado.params.begin(), enviado.params.end(),
        [](const auto& p) { return p.name == QLatin1String("ORDEM0"); });
    ASSERT_NE(ordem, enviado.params.end());
    EXPECT_EQ(ordem->value, QVariant(QStringLiteral("2024/330")));
}

} // namespace

namespace {

// A direct-application line whose linked order carries two cost rows: the line's value, discount
// and freight are shared by the rows' order values and the rows add up to the line at the cent.
TEST_F(Linhas, DirectLineTakesItsOrdersCostRowsOnceWithDiscountAndFreightShared)
{
    ordemDireta();
    // The order's rows add up to 33.33 + 66.67 = 100.00, the same as the item's value, so the
    // value itself needs no rescaling and the rounding to watch lies in the discount, freight and
    // IPI. The second row has cost object 0, which must become null on the line and not the number
    // 0.
    db.server.addResult(QStringLiteral("C\\.VALOR VALOR_TOTAL"),
        { { "CODIGO_EMPENHO", FieldType::Float }, { "CODIGO_OBJETO_CUSTO", FieldType::Float },
            { "DESCRICAO_EMPENHO", FieldType::String, 50 },
            { "DESCRICAO_OBJETO_CUSTO", FieldType::String, 40 }, { "VALOR_TOTAL", FieldType::Float } },
        { { 410.0, 21.0, QStringLiteral("MANUTENÇÃO"), QStringLiteral("ABATE"), 33.33 },
            { 420.0, 0.0, QStringLiteral("LIMPEZA"), QString(), 66.67 } });
    auto f = carrega(item(1, "P9", "6102", "<vFrete>10.01</vFrete><vDesc>3.00</vDesc>", kImpostos));
    categoria(*f);
    f->Memo_OrdemCompra = { QStringLiteral("2024/330") };
    escreve(*f, "ProdutoPara", QStringLiteral("10"));
    f->RxMemoryData.Post();

    ASSERT_EQ(f->RxMDistribuicaoCusto.RecordCount(), 2);
    f->RxMDistribuicaoCusto.First();
    const auto valor
        = [&] { return f->RxMDistribuicaoCusto.FieldByName(QStringLiteral("Valor"))->AsDecimal(); };
    // 33.33 − 1.00 (a third of the discount) + 3.34 (of the freight) + 1.67 (of the IPI); the last
    // row takes the rest of each, so the rows add up to the line's 112.01.
    EXPECT_EQ(valor(), text::Decimal::fromCoefficient(3734, 2));
    EXPECT_EQ(f->RxMDistribuicaoCusto.FieldByName(QStringLiteral("CodigoObjetoCusto"))->AsString(),
        QStringLiteral("21"));
    f->RxMDistribuicaoCusto.Next();
    // The rest of each amount: 66.67 − 2.00 of the discount + 6.67 of the freight + 3.33 of the
    // IPI = 74.67. With the first row's 37.34 that is 112.01, or 100.00 − 3.00 + 10.01 + 5.00.
    EXPECT_EQ(valor(), text::Decimal::fromCoefficient(7467, 2));
    EXPECT_TRUE(f->RxMDistribuicaoCusto.FieldByName(QStringLiteral("CodigoObjetoCusto"))->IsNull());
    EXPECT_EQ(f->RxMDistribuicaoCusto.FieldByName(QStringLiteral("ContaContabil"))->AsString(),
        QStringLiteral("LIMPEZA"));

    // A material that has rows keeps them.
    f->buscaRateioOrdemCompra(10);
    // Calling the generator again for material 10 does not double the rows, so it can run each
    // time a line is completed without overwriting amounts already there.
    EXPECT_EQ(f->RxMDistribuicaoCusto.RecordCount(), 2);
    for (const auto& e : db.enviados(QStringLiteral("ITEM_COMPRA_CUSTO")))
        EXPECT_FALSE(e.text.contains(QStringLiteral("2024/330"))) << e.text.toStdString();
}

} // namespace

namespace {

// Fixture for the cost distribution, with one posted line of material 10 marked for direct
// application. No order is linked, so no row is generated and each test starts from an empty
// distribution.
class Distribuicao : public Linhas {
protected:
    std::unique_ptr<Form> f;

    void SetUp() override
    {
        Linhas::SetUp();
        // Set after the base's SetUp, which would overwrite it, and before the material is typed
        // below, since the completion copies it to the line.
        db.materiais[10].aplicacaoDireta = 1;
        f = carrega(item(1, "P9", "6102", "", kImpostos));
        categoria(*f);
        escreve(*f, "ProdutoPara", QStringLiteral("10"));
        if (f->RxMemoryData.State() != db::DataSetState::Browse)
            f->RxMemoryData.Post();
        // A fatal failure in SetUp keeps the test body from running, so a line that did not become
        // a direct one is reported here and not as a string of distribution errors.
        ASSERT_EQ(n(*f, "AplicacaoDireta"), 1);
    }

    db::Field* d(const char* campo)
    {
        return f->RxMDistribuicaoCusto.FieldByName(QString::fromLatin1(campo));
    }
    // Writes a distribution cell; the error it raised, empty when none.
    QString escreveLinha(const char* campo, const QVariant& valor)
    {
        if (f->RxMDistribuicaoCusto.State() == db::DataSetState::Browse)
            f->RxMDistribuicaoCusto.Edit();
        // Keeps the two kinds of refusal apart: a raised error gives its text, while one that has
        // already shown a message gives "abort". Unlike escreve, it reports Abort to the caller,
        // which lets a test assert which of the two happened.
        try {
            d(campo)->SetValue(valor);
        } catch (const core::ModuleError& e) {
            return QString::fromUtf8(e.what());
        } catch (const ui::Abort&) {
            return QStringLiteral("abort");
        }
        return {};
    }
    std::vector<std::pair<QVariant, text::Decimal>> linhas()
    {
        std::vector<std::pair<QVariant, text::Decimal>> l;
        // The filter is taken off so that the rows of other materials would be counted too. It is
        // not put back, and the walk ends past the last row, so a test that needs a certain row or
        // the filter afterwards has to set it again.
        f->RxMDistribuicaoCusto.SetFiltered(false);
        for (f->RxMDistribuicaoCusto.First(); !f->RxMDistribuicaoCusto.Eof(); f->RxMDistribuicaoCusto.Next())
            l.emplace_back(d("CodigoContaContabil")->Value(), d("Valor")->AsDecimal());
        return l;
    }
};

TEST_F(Distribuicao, AddedRowIsCheckedByItsAccountCostObjectAndValueAndRemoved)
{
    ui::person::click(f->BIncluirDistribuicao);
    ASSERT_EQ(f->RxMDistribuicaoCusto.RecordCount(), 1);
    EXPECT_EQ(d("ProdutoPara")->AsString(), QStringLiteral("10"));
    EXPECT_EQ(d("Valor")->AsFloat(), 0);

    host.expectMessage(QStringLiteral("Conta Contábil não existe!"), ui::mrOk);
    // An unknown account shows its message and aborts, while an unknown cost object below raises
    // its text without a dialog. Under the multi-CT-e flag, later in this test, the account too is
    // raised.
    EXPECT_EQ(escreveLinha("CodigoContaContabil", 999.0), QStringLiteral("abort"));
    EXPECT_EQ(escreveLinha("CodigoContaContabil", 410.0), QString());
    EXPECT_EQ(d("ContaContabil")->AsString(), QStringLiteral("MANUTENÇÃO"));
    EXPECT_EQ(escreveLinha("CodigoObjetoCusto", QStringLiteral("99")),
        QStringLiteral("Objeto de Custo não existe!"));
    EXPECT_EQ(escreveLinha("CodigoObjetoCusto", QStringLiteral("21")), QString());
    EXPECT_EQ(d("ObjetoCusto")->AsString(), QStringLiteral("ABATE"));
    // The inner try checks the wording and throws again, so the macro can still see that an error
    // came. The failed post leaves the row open, which is why the value can be written next
    // without a new Edit.
    EXPECT_THROW(
        {
            try {
                f->RxMDistribuicaoCusto.Post();
            } catch (const core::ModuleError& e) {
                EXPECT_EQ(QString::fromUtf8(e.what()), QStringLiteral("É necessário informar o Valor! "));
                throw;
            }
        },
        core::ModuleError);
    d("Valor")->SetAsFloat(50);
    f->RxMDistribuicaoCusto.Post();

    // Driven by the multi-CT-e import, an unknown account is raised.
    core::ScopedValue<bool> driven { vImportacaoMultiCTe, true };
    EXPECT_EQ(escreveLinha("CodigoContaContabil", 999.0), QStringLiteral("Conta Contábil não existe!"));
    // Drops the edit begun by the refused account, so the delete that follows acts on the posted
    // row.
    f->RxMDistribuicaoCusto.Cancel();
    ui::person::click(f->BExcluirDistribuicao);
    EXPECT_TRUE(f->RxMDistribuicaoCusto.IsEmpty());
}

TEST_F(Distribuicao, MultiCteRowOnlyForALineWithoutRows)
{
    core::ScopedValue<bool> driven { vImportacaoMultiCTe, true };
    f->MultiCte_CONTA = 420;
    f->MultiCte_OBJETO_CUSTO = 21;
    f->MultiCte_DESCR_OBJETO_CUSTO_MC = QStringLiteral("ABATE BOVINO");
    // Takes the account, cost object and description from the form's MultiCte fields, so these
    // must be filled first. The row receives 100, the item's own product value without the 5.00 of
    // IPI, and the description given here instead of the "ABATE" registered for object 21.
    f->geraRateioMultiCte();
    ASSERT_EQ(linhas().size(), 1u);
    EXPECT_EQ(linhas()[0].second, text::Decimal(100));
    EXPECT_EQ(d("ObjetoCusto")->AsString(), QStringLiteral("ABATE BOVINO"));
    f->geraRateioMultiCte();
    EXPECT_EQ(linhas().size(), 1u);
}

TEST_F(Distribuicao, OrderGeneratorRefusesOrdersThatAddUpToZero)
{
    db.server.addResult(QStringLiteral("SUM\\(I\\.VALOR_TOTAL\\) VALOR_TOTAL"),
        { { "CODIGO_EMPENHO", FieldType::Float }, { "CODIGO_OBJETO_CUSTO", FieldType::Float },
            { "DESCRICAO_EMPENHO", FieldType::String, 50 },
            { "DESCRICAO_OBJETO_CUSTO", FieldType::String, 40 }, { "VALOR_TOTAL", FieldType::Float } },
        { { 410.0, 0.0, QStringLiteral("MANUTENÇÃO"), QString(), 0.0 } });
    f->Memo_OrdemCompra = { QStringLiteral("2024/330") };
    // Orders whose cost rows total zero give no proportion by which to share the line, so the
    // generator raises an error and leaves no row behind.
    EXPECT_THROW(f->geraRateioOrdemCompra(), core::ModuleError);
    EXPECT_TRUE(linhas().empty());
    // Rows the clerk gave are left as they are.
    ui::person::click(f->BIncluirDistribuicao);
    // The linked orders still total zero and would raise again. That the call passes shows that
    // existing rows are looked at before the orders are.
    f->geraRateioOrdemCompra();
    EXPECT_EQ(linhas().size(), 1u);
}

// A freight category takes the stock accounts of every related incoming invoice's items, the
// lines' net value shared by the items' values, the last row taking the rounding's rest.
TEST_F(Distribuicao, FreightGeneratorSharesTheLinesOverTheRelatedInvoicesItems)
{
    db.categorias[30].flags = { { "FRETE", 1 }, { "OBTER_CONTA_DOC_REFERENCIADO", 1 } };
    // The query is already open with the category as it was when chosen. Closing and opening it
    // makes the form see the flags just changed; without that the freight flag would go unnoticed.
    f->q_CategoriaEntrada.Close();
    f->q_CategoriaEntrada.Open();
    // Answers by the invoice number bound to the statement. An outgoing invoice, if asked for by
    // mistake, would get the same row as 5002, and both the row count and the count of two
    // statements at the end would show it.
    db.server.addHandler(
        QStringLiteral("SELECT /\\*PRG 1766\\*/ CC\\.CONTA, I\\.VALOR_TOTAL"), [](Call& call) {
            std::vector<Row> rows;
            if (call.value(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA")).toDouble() == 5001)
                rows = { { 410.0, 30.0 }, { 420.0, 30.0 } };
            else
                rows = { { 410.0, 40.0 } };
            return Answer::result(
                { { "CONTA", FieldType::Float }, { "VALOR_TOTAL", FieldType::Float } }, rows);
        });
    for (auto [tipo, nota] :
        { std::pair { "Entrada", 5001.0 }, std::pair { "Saida", 7000.0 }, std::pair { "Entrada", 5002.0 } }) {
        f->RxMemoryDocRelacionados.Append();
        f->RxMemoryDocRelacionados.FieldByName(QStringLiteral("tipo_doc"))
            ->SetAsString(QString::fromLatin1(tipo));
        f->RxMemoryDocRelacionados.FieldByName(QStringLiteral("sequencial_nota"))->SetAsFloat(nota);
        f->RxMemoryDocRelacionados.Post();
    }
    f->RxMemoryData.Edit();
    c(*f, "ProdutoValorLiquido")->SetAsFloat(100.01);
    f->RxMemoryData.Post();
    // The items' values total 30 + 30 + 40 = 100. The first two rows get 100.01 × 30 / 100 =
    // 30.003, rounded to 30.00. The last is not rounded from its own 40.004 but takes what is
    // left, 100.01 − 60.00 = 40.01.
    f->geraRateioFrete();
    const auto l = linhas();
    ASSERT_EQ(l.size(), 3u);
    EXPECT_EQ(l[0].second, text::Decimal::fromCoefficient(3000, 2));
    EXPECT_EQ(l[1].second, text::Decimal::fromCoefficient(3000, 2));
    EXPECT_EQ(l[2].second, text::Decimal::fromCoefficient(4001, 2));
    EXPECT_EQ(l[1].first.toDouble(), 420);
    EXPECT_EQ(db.enviados(QStringLiteral("CC\\.CONTA, I\\.VALOR_TOTAL")).size(), 2u);
}

// A travel-expense category: each added row is completed in the detail dialog.
class DespesaViagem : public Distribuicao {
protected:
    using Dialogo = TF_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe_V3;
    const QString kDialogo = QStringLiteral("TF_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe_V3");

    void SetUp() override
    {
        Distribuicao::SetUp();
        db.categorias[30].flags = { { "UTILIZA_DESPESA_VIAGEM", 1 } };
        f->q_CategoriaEntrada.Close();
        f->q_CategoriaEntrada.Open();
        // A round 250 makes the dialog's remaining amount easy to follow: 250,00 for the first row
        // and 150,00 once 100 has been given out.
        f->RxMemoryData.Edit();
        c(*f, "ProdutoValorLiquido")->SetAsFloat(250);
        f->RxMemoryData.Post();
        db.regrasDespesaViagem();
    }

    // Types into the edit and leaves it for the value edit (or the trip edit from there).
    static void sai(Dialogo& d, ui::DBEdit& edit, const QString& valor)
    {
        ui::person::fill(edit, valor);
        // The checks run when the edit is left, so the focus has to move to a different control.
        // From the value edit itself it goes to the trip edit, since focusing the same edit again
        // would not leave it. The cast gives both branches one type.
        ui::person::focus(
            &edit == &d.DBEditValor ? static_cast<ui::Control&>(d.DBEditViagem) : d.DBEditValor);
    }

    int linhasGravadas()
    {
        f->RxMDistribuicaoCusto.SetFiltered(false);
        return f->RxMDistribuicaoCusto.RecordCount();
    }
};

TEST_F(DespesaViagem, TheDialogCompletesTheNewRowAndItsChecksKeepWhatWasTyped)
{
    // The block runs while the dialog is open, inside the click near the end of the test, so it
    // must be registered before that click. The dialog edits the row the button inserted, which is
    // why d can read the row from within the block.
    host.expectForm(kDialogo, [&](ui::Form& form) {
        auto& dlg = static_cast<Dialogo&>(form);
        EXPECT_EQ(dlg.Caption(), QStringLiteral("Detalhes da Distribuição Financeira"));
        EXPECT_EQ(dlg.ActiveControl(), &dlg.DBEditValor);
        EXPECT_FALSE(dlg.B_Novo.Visible());
        EXPECT_EQ(dlg.DBTextADistribuir.Caption(), QStringLiteral("250,00"));

        // The save checks one thing at a time and puts the cursor on the cell at fault: the value
        // first, then the account once a value is there. After each refusal the dialog stays open
        // with the typed data.
        host.expectMessage(QStringLiteral("É necessário informar o Valor!"), ui::mrOk, ui::mtWarning);
        ui::person::click(dlg.B_Grava);
        EXPECT_EQ(dlg.ActiveControl(), &dlg.DBEditValor);
        sai(dlg, dlg.DBEditValor, QStringLiteral("300"));
        host.expectMessage(
            QStringLiteral("É necessário informar a Conta Contábil!"), ui::mrOk, ui::mtWarning);
        ui::person::click(dlg.B_Grava);
        EXPECT_EQ(dlg.ActiveControl(), &dlg.DBEditConta);

        host.expectMessage(QStringLiteral("Viagem inválida ou não cadastrada."), ui::mrOk, ui::mtWarning);
        // An unknown trip disables the cells that depend on it until the trip is settled. The
        // closed trip 11 is refused as well and leaves the row's trip null; with trip 10 accepted
        // the account can be entered again.
        sai(dlg, dlg.DBEditViagem, QStringLiteral("12"));
        for (ui::Control* c : std::initializer_list<ui::Control*> { &dlg.DBEditBem, &dlg.DBEditConta,
                 &dlg.DBEditObjetoCusto, &dlg.DBEditQuantidade, &dlg.cbDeduzirComissao })
            EXPECT_FALSE(c->Enabled()) << c->Name().toStdString();
        host.expectMessage(QStringLiteral("Atenção! Viagem 11 está fechada,  por favor verifique!"), ui::mrOk,
            ui::mtWarning);
        sai(dlg, dlg.DBEditViagem, QStringLiteral("11"));
        EXPECT_TRUE(d("ID_VIAGEM")->IsNull());
        sai(dlg, dlg.DBEditViagem, QStringLiteral("10"));
        EXPECT_EQ(
            dlg.LabelDescricaoViagem.Caption(), QStringLiteral("Emissão: 02/05/2024 - Entrega: 06/05/2024"));
        EXPECT_TRUE(dlg.DBEditConta.Enabled());

        host.expectMessage(QStringLiteral("ATENÇÃO: O Bem não foi localizado !"), ui::mrOk, ui::mtWarning);
        sai(dlg, dlg.DBEditBem, QStringLiteral("9999"));
        EXPECT_EQ(d("CODIGO_BEM")->AsString(), QStringLiteral("9999")) << "the row keeps what was typed";
        // The clerk types the equipment's code, 7700, and the row also stores its internal number,
        // 77. The unknown 9999 stayed in the code cell, so it has to be overwritten before going
        // on.
        sai(dlg, dlg.DBEditBem, QStringLiteral("7700"));
        EXPECT_EQ(d("ID_BEM")->AsFloat(), 77);

        // The listed account ticks the commission box and takes the equipment's cost object.
        host.expectMessage(
            QStringLiteral("ATENÇÃO: Conta Contábil informada inválida!"), ui::mrOk, ui::mtWarning);
        sai(dlg, dlg.DBEditConta, QStringLiteral("499"));
        sai(dlg, dlg.DBEditConta, QStringLiteral("410"));
        EXPECT_EQ(d("VIAGEM_DESCONTAR_COMISSAO")->AsFloat(), 1);
        EXPECT_EQ(d("CODIGO_OBJETO_CUSTO")->AsFloat(), 31);
        EXPECT_EQ(d("CodigoCC")->AsFloat(), 55);
        EXPECT_EQ(d("ContaContabil")->AsString(), QStringLiteral("DESPESA 410"));
        ui::person::click(dlg.B_Grava);
    });
    ui::person::click(f->BIncluirDistribuicao);
    ASSERT_EQ(linhasGravadas(), 1) << "a value above what is left to distribute is accepted";
    // The row keeps the full 300, although the line has just 250 to distribute. The dialog does
    // not cap the value, so code that reads these rows cannot count on their sum staying within
    // the line.
    EXPECT_EQ(d("Valor")->AsDecimal(), text::Decimal::fromCoefficient(300, 0));
    EXPECT_EQ(d("CodigoContaContabil")->AsFloat(), 410);
    EXPECT_EQ(d("CodigoObjetoCusto")->AsString(), QStringLiteral("31"));
    EXPECT_EQ(d("ObjetoCusto")->AsString(), QStringLiteral("FROTA"));
    for (const db::scripted::LogEntry& e : db.enviados(QStringLiteral("POSSUI_FILHOS")))
        EXPECT_FALSE(e.text.contains(QStringLiteral("410"))) << e.text.toStdString();
}

// Leaving, or closing the window, cancels the insertion; an account without cost centre empties
// and disables the cost object.
TEST_F(DespesaViagem, LeavingOrClosingCancelsTheRow)
{
    host.expectForm(kDialogo, [&](ui::Form& form) {
        auto& dlg = static_cast<Dialogo&>(form);
        sai(dlg, dlg.DBEditValor, QStringLiteral("100"));
        sai(dlg, dlg.DBEditConta, QStringLiteral("410"));
        ui::person::click(dlg.B_Grava);
    });
    ui::person::click(f->BIncluirDistribuicao);
    // The pattern matches any non-empty statement, so the whole log is searched for statements the
    // scripted server failed. They are listed before the row count is asserted, because a missing
    // row would otherwise not say which statement was at fault.
    for (const auto& e : db.enviados(QStringLiteral(".")))
        if (!e.error.isEmpty())
            ADD_FAILURE() << e.text.toStdString() << " -> " << e.error.toStdString();
    ASSERT_EQ(linhasGravadas(), 1);

    host.expectForm(kDialogo, [&](ui::Form& form) {
        auto& dlg = static_cast<Dialogo&>(form);
        // The row saved by the first dialog is counted: 100 distributed and 250 − 100 = 150 left.
        EXPECT_EQ(dlg.DBTextDistribuido.Caption(), QStringLiteral("100,00"));
        EXPECT_EQ(dlg.DBTextADistribuir.Caption(), QStringLiteral("150,00"));
        sai(dlg, dlg.DBEditValor, QStringLiteral("50"));
        sai(dlg, dlg.DBEditBem, QStringLiteral("7700"));
        sai(dlg, dlg.DBEditConta, QStringLiteral("420"));
        EXPECT_TRUE(d("CODIGO_OBJETO_CUSTO")->IsNull());
        EXPECT_FALSE(dlg.DBEditObjetoCusto.Enabled());
        ui::person::click(dlg.B_Sair);
    });
    ui::person::click(f->BIncluirDistribuicao);
    EXPECT_EQ(linhasGravadas(), 1);

    // Closing the window takes another path than the exit button, so it is tried apart, with a row
    // that is complete enough to be saved. It must be discarded all the same, as it was not
    // confirmed with the save button.
    host.expectForm(kDialogo, [&](ui::Form& form) {
        auto& dlg = static_cast<Dialogo&>(form);
        sai(dlg, dlg.DBEditValor, QStringLiteral("50"));
        sai(dlg, dlg.DBEditConta, QStringLiteral("410"));
        dlg.Close();
    });
    ui::person::click(f->BIncluirDistribuicao);
    EXPECT_EQ(linhasGravadas(), 1);
    // The row count alone would not show an insertion still pending; the table being back in
    // Browse does.
    EXPECT_EQ(f->RxMDistribuicaoCusto.State(), db::DataSetState::Browse);
}

} // namespace
