// The second-generation mapping form (NF-e 3.10, CT-e 2.00): the load, the automatic taxes' switch,
// the line build on the first category with its DE/PARA and rule steps, the PARA cells' rules and
// the save's services; and the one table that routes every layout version to its form.

#include <QCheckBox>
#include <QDateTimeEdit>

#include "framework/DialogosGlobais.h"
#include "platform/core/ModuleError.h"
#include "platform/core/ScopedValue.h"
#include "platform/db/Field.h"
#include "purchase/import/RegrasLinhaMapeamento.h"
#include "purchase/import/RoteamentoLayout.h"
#include "purchase/import/U_Nota_Entrada_DE_PARA_Produtos_V2_Novo.h"
#include "purchase/import/tests/LayoutAntigoFixture.h"

namespace {

using namespace mapeamento_teste;
using Form = TF_Nota_Entrada_DE_PARA_Produtos_V2_Novo;
using mapeamento::GeracaoMapeamento;

// Each row pairs a document kind and a version text with the one form generation expected. The
// kind is looked up first, so 3.10 belongs to the NF-e and gives Nenhuma for a CT-e. Case and
// outer blanks do not matter ("cte", " 1.04 "), and missing decimals are filled in ("3" is read as
// 3.00), but an extra decimal ("2.000") or a letter ("v2.00") matches nothing.
TEST(RoteamentoLayout, EveryVersionOfEveryKindGoesToOneGeneration)
{
    const struct {
        const char* especie;
        const char* versao;
        GeracaoMapeamento geracao;
    } casos[] = {
        { "NFE", "4.00", GeracaoMapeamento::Atual },
        { "NFE", "3.10", GeracaoMapeamento::Segunda },
        { "NFE", "2.00", GeracaoMapeamento::Primeira },
        { "NFE", "1.10", GeracaoMapeamento::Nenhuma },
        { "CTE", "4.00", GeracaoMapeamento::Atual },
        { "CTE", "3.00", GeracaoMapeamento::Atual },
        { "CTE", "2.00", GeracaoMapeamento::Segunda },
        { "CTE", "1.04", GeracaoMapeamento::Primeira },
        // Written with fewer decimals: the published version it names.
        { "CTE", "2.0", GeracaoMapeamento::Segunda },
        { "CTE", "3", GeracaoMapeamento::Atual },
        { "cte", " 1.04 ", GeracaoMapeamento::Primeira },
        { "CTE", "3.10", GeracaoMapeamento::Nenhuma },
        { "CTE", "", GeracaoMapeamento::Nenhuma },
        { "CTE", "2.000", GeracaoMapeamento::Nenhuma },
        { "CTE", "v2.00", GeracaoMapeamento::Nenhuma },
        { "MDFE", "3.00", GeracaoMapeamento::Nenhuma },
    };
    // The kind and version are streamed into the failure text because EXPECT_EQ lets the loop go
    // on, and without them a failing row could not be told from the others.
    for (const auto& c : casos)
        EXPECT_EQ(mapeamento::GeracaoDoLayout(QString::fromLatin1(c.especie), QString::fromLatin1(c.versao)),
            c.geracao)
            << c.especie << " " << c.versao;
}

// The first digit of the DE CFOP decides which PARA codes pass: 5 asks for an entry starting with
// 1, 6 for one starting with 2, and 7 refuses one starting with 1. A DE code that is already an
// entry (1202) accepts itself, and an empty DE sets no rule, so 2102 passes beside it.
TEST(RegrasLinhaMapeamento, ThePARACFOPMustFollowTheDirectionOfTheDEOne)
{
    // Shared middle of the messages. It starts and ends with a blank because the code is put
    // before it and the direction after it; with an empty PARA the text therefore has two blanks
    // in a row.
    const QString fim = QStringLiteral(
        " está inválido para esta operação! Somente é permitido gravar CFOP de Entrada para utilização ");
    const struct {
        const char* de;
        const char* para;
        // Left empty when the pair is accepted, since the function returns its message as text
        // instead of showing it.
        QString erro;
    } casos[] = {
        { "5102", "2102",
            QStringLiteral("O CFOP informado 2102") + fim + "Dentro do Estado! Por favor, verifique!" },
        { "6102", "1102",
            QStringLiteral("O CFOP informado 1102") + fim + "Fora do Estado! Por favor, verifique!" },
        { "7101", "1101",
            QStringLiteral("O CFOP informado 1101") + fim
                + QStringLiteral("em Exportação! Por favor, verifique!") },
        { "5102", "", QStringLiteral("O CFOP informado ") + fim + "Dentro do Estado! Por favor, verifique!" },
        { "5102", "1102", {} },
        { "6353", "2353", {} },
        { "1202", "1202", {} },
        { "", "2102", {} },
    };
    for (const auto& c : casos)
        EXPECT_EQ(
            mapeamento::ErroTransformacaoCFOP(QString::fromLatin1(c.de), QString::fromLatin1(c.para)), c.erro)
            << c.de << " " << c.para;
}

// Fixture for the second-generation form: it opens the form on a document as a user would find it,
// types the entry date through the real widgets, and fills the database double with tax rules. The
// tests then drive the form through the category, which builds the lines.
class SegundaGeracao : public GeracaoAnteriorTeste<Form> {
protected:
    // Returns the form loaded but without lines, because those wait for an entry category. Company
    // 3 and state RS are set before the load, and later come back in the call to the invoice list
    // and as the destination state in the missing-rule warning.
    std::unique_ptr<Form> abre(const QString& texto, bool nfe)
    {
        auto f = std::make_unique<Form>(nullptr);
        f->CodigoEmpresa = 3;
        f->UfEmpresa = QStringLiteral("RS");
        f->nEspecie = nfe ? QStringLiteral("NFE") : QStringLiteral("CTE");
        f->XMLDocument1.XML.append(texto);
        // The XML text and the kind have to be in place before this call, and FormShow comes after
        // it. A refused load is thrown out of FormShow, so a test that expects one must not go
        // through this helper.
        f->ExecutaWS(f->nEspecie);
        f->FormShow(nullptr);
        return f;
    }

    // The clerk ticks the entry date and types it.
    static void dataEntrada(Form& f, const QDate& data)
    {
        // A click toggles the box, so it is sent only while the box is clear; a second call for
        // the same form would otherwise untick the date it is about to change.
        if (!f.edt_Data.Checked())
            f.edt_Data.checkBox()->click();
        // The date is set on the Qt editor and not on the form's wrapper, so the editor's own
        // change signal fires and the form reacts as it does to typing.
        static_cast<QDateTimeEdit*>(f.edt_Data.widget())->setDate(data);
    }

    // Automatic entry taxes from 2024, with an ICMS, IPI and PIS/COFINS rule for category 30.
    void regrasAutomaticas(bool comICMS = true)
    {
        // First day on which entry taxes are taken from the rules. An entry date of 31/12/2023
        // falls one day short and leaves them off.
        db.inicioImpostoAuto = QDateTime(QDate(2024, 1, 1), QTime(0, 0));
        // Rule rows are positional. Column 0 is the rule's id, which ends up in the line's
        // id_parametro_imp_ent_ fields (5, 6 and 7 here), and column 1 is the entry category it
        // applies to; the other columns are reached through the named indexes.
        TRetornaRegra icms(regra_icms::kColunas), ipi(regra_ipi::kColunas), pis(regra_piscofins::kColunas);
        icms[0] = 5.0, icms[1] = 30.0, icms[regra_icms::kCfop] = 2353.0;
        icms[regra_icms::kSituacao] = QStringLiteral("000"), icms[regra_icms::kAliquota] = 12.0;
        ipi[0] = 6.0, ipi[1] = 30.0, ipi[regra_ipi::kSituacao] = QStringLiteral("49");
        pis[0] = 7.0, pis[1] = 30.0, pis[regra_piscofins::kSituacao] = QStringLiteral("50");
        pis[regra_piscofins::kAliquotaPis] = 1.65, pis[regra_piscofins::kAliquotaCofins] = 7.6;
        // Leaving the ICMS rule out while the other two stay lets a test see that one missing rule
        // does not keep the IPI and PIS/COFINS steps from running.
        if (comICMS)
            db.regrasICMS = { icms };
        db.regrasIPI = { ipi };
        db.regrasPISCOFINS = { pis };
    }

    // One NF-e item whose values tell the sources apart: the PIS says CST 50 and the COFINS 01,
    // the IPI code has a single digit, the unit is in lower case, and the freight of 7.00 would
    // show up in the net value if it were added.
    static QString item(const char* cProd, const char* cfop)
    {
        // Both placeholders are filled by one arg call, which replaces them in a single pass, so a
        // percent sign in the product code could not be taken for the second one. The code is read
        // as UTF-8 because a test passes accented letters.
        return QStringLiteral(
            "<det nItem=\"1\"><prod><cProd>%1</cProd><xProd>CARNE</xProd><CFOP>%2</CFOP><uCom>cx</uCom>"
            "<qCom>3</qCom><vUnCom>33.3333</vUnCom><vProd>100.00</vProd><vFrete>7.00</vFrete>"
            "<vDesc>10.00</vDesc><vOutro>5.00</vOutro><xPed>2015/77</xPed></prod><imposto>"
            "<ICMS><ICMS40><orig>0</orig><CST>40</CST><vICMSDeson>3.00</vICMSDeson></ICMS40></ICMS>"
            "<IPI><IPINT><CST>5</CST></IPINT></IPI><PIS><PISNT><CST>50</CST></PISNT></PIS>"
            "<COFINS><COFINSAliq><CST>01</CST><vBC>100.00</vBC><pCOFINS>7.60</pCOFINS><vCOFINS>7.60</vCOFINS>"
            "</COFINSAliq></COFINS></imposto></det>")
            .arg(QString::fromUtf8(cProd), QString::fromLatin1(cfop));
    }
};

// Checks what the load alone produces for a CT-e: header, labels, the panels shown for this kind,
// one title and the related documents. The lines table is still empty at this point, and the hint
// that asks for the category is visible.
TEST_F(SegundaGeracao, ACTe200LoadsItsHeaderTransportInvoiceTitleAndDocuments)
{
    auto f = abre(cte200(), false);
    EXPECT_EQ(f->Caption(), QStringLiteral("Importação de XML CTe 2.00 e NFe 3.10"));
    EXPECT_EQ(f->ClassName(), QStringLiteral("TF_Nota_Entrada_DE_PARA_Produtos_V2_Novo"));
    EXPECT_EQ(f->WindowState(), ui::wsMaximized);
    EXPECT_EQ(tipoDocumentoXML(), QStringLiteral("CTe"));
    EXPECT_EQ(f->CNPJEmitente, kCnpjEmitente);
    EXPECT_EQ(f->Cabecalho.ChaveAcessoNFe, kChaveCTe);
    EXPECT_EQ(f->Cabecalho.cMunicipioOrigem, QStringLiteral("4314902"));
    EXPECT_EQ(f->Cabecalho.PesoBruto, QStringLiteral("0"));
    EXPECT_TRUE(f->Cabecalho.PlacaTransporte.isEmpty());
    EXPECT_TRUE(f->Confere);
    EXPECT_EQ(f->L_Remetente.Caption(), QStringLiteral("FAZENDA BOA VISTA LTDA"));
    EXPECT_EQ(f->L_Documento.Caption(), QStringLiteral("612"));
    EXPECT_EQ(f->L_Valor.Caption(), QStringLiteral("1500.00"));
    EXPECT_EQ(f->edt_DataEmi.Date(), QDate(2014, 3, 5));
    EXPECT_FALSE(f->edt_DataEmi.Enabled());
    EXPECT_EQ(f->cxGrid1.Height(), 135);
    EXPECT_TRUE(f->pTituloPagar.Visible());
    EXPECT_TRUE(f->gbDocRelacionados.Visible());
    EXPECT_FALSE(f->gbOrdemCompra.Visible());
    EXPECT_FALSE(f->btnPreview.Visible());
    EXPECT_TRUE(f->lbPreenchimento.Visible());
    EXPECT_TRUE(f->RxMemoryData.IsEmpty());

    db::MemoryDataset& titulos = f->RxMTitulos;
    ASSERT_EQ(titulos.RecordCount(), 1);
    titulos.First();
    // Compared as a decimal, so the amount must be exact and not merely close as a floating-point
    // value.
    EXPECT_EQ(
        titulos.FieldByName(QStringLiteral("Valor"))->AsDecimal(), *text::Decimal::fromPlainText(u"1500.00"));
    EXPECT_EQ(titulos.FieldByName(QStringLiteral("NumeroDuplicata"))->AsString(), QStringLiteral("612"));
    // The title falls due on the issue date, 05/03/2014, the same date shown in edt_DataEmi.
    EXPECT_EQ(titulos.FieldByName(QStringLiteral("DataVencimento"))->AsDateTime().date(), QDate(2014, 3, 5));
    EXPECT_EQ(titulos.FieldByName(QStringLiteral("Fornecedor"))->AsFloat(), 700);

    db::MemoryDataset& docs = f->RxMemoryDocRelacionados;
    ASSERT_EQ(docs.RecordCount(), 4);
    // Expected rows in the order they were loaded, which the loop follows with Next. The date is
    // held as text, so a row can carry just the separators "//" where a date field could not.
    const struct {
        const char* especie;
        double nota;
        const char* emissao;
    } esperados[] = { { "NF", 345, "01/03/2014" }, { "NFP", 346, "//" }, { "", 347, "//" },
        { "NFe", 9999, "02/03/2012" } };
    docs.First();
    for (const auto& e : esperados) {
        EXPECT_EQ(docs.FieldByName(QStringLiteral("especie"))->AsString(), QString::fromLatin1(e.especie));
        EXPECT_EQ(docs.FieldByName(QStringLiteral("Nota"))->AsFloat(), e.nota) << e.especie;
        EXPECT_EQ(
            docs.FieldByName(QStringLiteral("DataEmissao"))->AsString(), QString::fromLatin1(e.emissao));
        docs.Next();
    }
    // Of the four related documents just one leads to a search by access key. Digits 26 to 34 of
    // that key are 000009999, the number 9999 listed in the NFe row.
    const auto busca = db.enviados(QStringLiteral("FROM NORVA_NFE\\.NOTA_FISCAL"));
    ASSERT_EQ(busca.size(), 1U);
    EXPECT_EQ(parametro(busca[0], QStringLiteral("chave_acesso")).toString(),
        QStringLiteral("43140311222333000181550010000099991000099990"));
}

// The duplicates replace the title made from the invoice and are not added to it: 1000.00 and
// 500.00 make up the 1500.00 of the fat element, and a third title would count the debt twice.
TEST_F(SegundaGeracao, ACTeWithDuplicatesAfterItsInvoiceGivesATitlePerDuplicate)
{
    OpcoesCTe200 o;
    o.cobr = QStringLiteral("<fat><nFat>612</nFat><vOrig>1500.00</vOrig></fat><dup><vDup>1000.00</vDup></dup>"
                            "<dup><vDup>500.00</vDup></dup>");
    auto f = abre(cte200(o), false);
    ASSERT_EQ(f->RxMTitulos.RecordCount(), 2);
    f->RxMTitulos.First();
    EXPECT_EQ(f->RxMTitulos.FieldByName(QStringLiteral("Valor"))->AsFloat(), 1000);
    f->RxMTitulos.Last();
    EXPECT_EQ(f->RxMTitulos.FieldByName(QStringLiteral("Valor"))->AsFloat(), 500);
}

// The header has room for one volume, so with several in the document the last one's weights and
// kind remain. An NF-e also swaps the panels: the purchase order box is shown, and the title and
// related-document boxes used for a CT-e are hidden.
TEST_F(SegundaGeracao, AnNFe310LoadsItsLastVolumeAndEachDuplicate)
{
    auto f = abre(nfe310({}), true);
    EXPECT_EQ(tipoDocumentoXML(), QStringLiteral("NFe"));
    EXPECT_EQ(f->edt_DataEmi.Date(), QDate(2015, 5, 9));
    EXPECT_EQ(f->Cabecalho.PesoBruto, QStringLiteral("95.0"));
    EXPECT_EQ(f->Cabecalho.PesoLiquido, QStringLiteral("90.0"));
    EXPECT_EQ(f->Cabecalho.EspVol, QStringLiteral("PALETE"));
    EXPECT_EQ(f->Cabecalho.PlacaTransporte, QStringLiteral("ABC1234"));
    EXPECT_EQ(f->Cabecalho.UFTransportadora, QStringLiteral("SC"));
    EXPECT_EQ(f->cxGrid1.Height(), 262);
    EXPECT_FALSE(f->pTituloPagar.Visible());
    EXPECT_FALSE(f->gbDocRelacionados.Visible());
    EXPECT_TRUE(f->gbOrdemCompra.Visible());
    db::MemoryDataset& titulos = f->RxMTitulos;
    ASSERT_EQ(titulos.RecordCount(), 3);
    // Sequencial counts from 1, and the duplicate's number is the same counter with two zeros in
    // front, 001 to 003, so one variable checks both.
    int i = 1;
    for (titulos.First(); !titulos.Eof(); titulos.Next(), ++i) {
        EXPECT_EQ(titulos.FieldByName(QStringLiteral("Sequencial"))->AsInteger(), i);
        EXPECT_EQ(titulos.FieldByName(QStringLiteral("NumeroDuplicata"))->AsString(),
            QStringLiteral("00%1").arg(i));
        EXPECT_EQ(titulos.FieldByName(QStringLiteral("Valor"))->AsFloat(), 34);
    }
}

TEST_F(SegundaGeracao, AnIssuerWithoutEntityStopsTheLoadAndBlocksTheSave)
{
    // With no partners in the database the issuer's CNPJ finds no entity. The form is built by
    // hand here because FormShow is expected to throw, and the message has to be announced to the
    // host before that call.
    db.parceiros.clear();
    auto f = std::make_unique<Form>(nullptr);
    f->nEspecie = QStringLiteral("CTE");
    f->XMLDocument1.XML.append(cte200());
    f->ExecutaWS(f->nEspecie);
    host.expectMessage(QStringLiteral("Entidade não cadastrada"), ui::mrOk);
    EXPECT_THROW(f->FormShow(nullptr), ui::Abort);
    EXPECT_EQ(host.shown().back().caption, QStringLiteral("Importação XML"));
    // Confere stays false after the stopped load. The tables are empty too, so nothing half loaded
    // is left behind.
    EXPECT_FALSE(f->Confere);
    EXPECT_TRUE(f->RxMTitulos.IsEmpty());
    EXPECT_TRUE(f->RxMemoryDocRelacionados.IsEmpty());
    // The save repeats the same message and stops, so dismissing it once at the load does not open
    // the way to saving.
    host.expectMessage(QStringLiteral("Entidade não cadastrada"), ui::mrOk);
    EXPECT_THROW(f->B_GravaClick(nullptr), ui::Abort);
}

TEST_F(SegundaGeracao, TheAutomaticTaxesFollowTheEntryDateTypedAfterTheFormOpened)
{
    regrasAutomaticas();
    auto f = abre(cte200(), false);
    // Shown with no entry date: off.
    EXPECT_FALSE(f->vImpostoEntradaAutomatico);
    EXPECT_FALSE(f->btnVisualizaRegrasImpostos.Visible());
    // The change of date alone turns the switch on and shows the rules button; the form is not
    // opened again.
    dataEntrada(*f, QDate(2024, 5, 10));
    EXPECT_TRUE(f->vImpostoEntradaAutomatico);
    EXPECT_TRUE(f->btnVisualizaRegrasImpostos.Visible());
    // The lines are built only now, with the switch on, so the PARA values come from the rules.
    // The date has to be typed before the category for this to happen.
    categoria(*f, "30");
    ASSERT_EQ(f->RxMemoryData.RecordCount(), 1);
    f->RxMemoryData.First();
    EXPECT_EQ(t(*f, "CfopPara"), QStringLiteral("2353"));
    EXPECT_EQ(t(*f, "IcmsPara"), QStringLiteral("000"));
    EXPECT_EQ(n(*f, "AliquotaIcms"), 12);
    EXPECT_EQ(n(*f, "id_parametro_imp_ent_ICMS"), 5);
    EXPECT_EQ(t(*f, "IpiPara"), QStringLiteral("49"));
    EXPECT_EQ(t(*f, "CofinsPara"), QStringLiteral("50"));
    // The combined PIS/COFINS rule holds two rates, 1.65 and 7.6; this field takes the COFINS one.
    EXPECT_EQ(n(*f, "AliquotaCofins"), 7.6);
    // With automatic taxes the IPI DE stays empty, while the same kind of document built without
    // them gets "053".
    EXPECT_TRUE(t(*f, "IpiDe").isEmpty());
    // A date before the start turns them off again.
    dataEntrada(*f, QDate(2023, 12, 31));
    EXPECT_FALSE(f->vImpostoEntradaAutomatico);
    EXPECT_FALSE(f->btnVisualizaRegrasImpostos.Visible());
}

TEST_F(SegundaGeracao, AMissingRuleIsWarnedThenTrappedAndTheFormClosesAfterTheBuild)
{
    regrasAutomaticas(false);
    auto f = abre(cte200(), false);
    dataEntrada(*f, QDate(2024, 5, 10));
    bool fechou = false;
    // Closing is recorded through the event, since the form object itself lives on in the test
    // after it closes.
    f->OnClose = [&fechou](ui::Component*, ui::TCloseAction&) { fechou = true; };
    // The warning lists what the search was made with. The product code before the dash is blank
    // because the freight line has none, RS is the company's state, and the date is the one typed
    // as day/month/year.
    const QString aviso = QStringLiteral(
        "Não foi encontrado uma Regra de impostos de ICMS para entrada desse produto: \r Produto:  - FRETE\r"
        " Categoria: 30 - FRETES\r UF Origem: SC\r UF Destino: RS\r Natureza: 2\r Enquadramento: Nulo\r"
        " Data Entrada: 10/05/2024");
    host.expectMessage(aviso, ui::mrOk, ui::mtWarning);
    // The warning is raised inside the ICMS step, which catches it and shows it again inside an
    // error message. Both are announced in that order before the category is entered.
    host.expectMessage(QStringLiteral("Ocorreu um erro ao buscar as Regras de Impostos de ICMS: \r") + aviso,
        ui::mrOk, ui::mtError);
    categoria(*f, "30");
    // The IPI and PIS/COFINS steps still ran, and the form closed once the build ended.
    ASSERT_EQ(f->RxMemoryData.RecordCount(), 1);
    EXPECT_EQ(n(*f, "id_parametro_imp_ent_IPI"), 6);
    EXPECT_EQ(n(*f, "id_parametro_imp_ent_PISCOFINS"), 7);
    EXPECT_TRUE(fechou);
}

// Follows one item from the XML to a finished line and then tries to change it. The mapping,
// conversion and order answers must be in place before the category is entered, because that
// single step builds everything checked below.
TEST_F(SegundaGeracao, TheNFeLinesAreBuiltOnceFromTheCodesAsWrittenAndCompletedFromTheMaterial)
{
    db.mapeados = { { QString::fromUtf8("AÇÚCAR-Ç1"), 10 } };
    // The factor is stored under unit CX while the item says cx, so finding it also shows that
    // case does not matter for the unit.
    db.conversoes = { { { 10, QStringLiteral("CX") }, 0.3333 } };
    // The order the item references, found by its year and number.
    db.server.addResult(QStringLiteral("NUMERO_ORDEM FROM NORVA_MAT\\.ORDEM_COMPRA"),
        { { "NUMERO_ORDEM", FieldType::String, 15 } }, { { QStringLiteral("2015/77") } });
    db.server.addResult(QStringLiteral("DISTINCT C\\.CARACTER FROM NORVA\\.CLAUSULA_IN"),
        { { "CARACTER", FieldType::String, 60 } }, { { QStringLiteral("2015/77") } });
    ordemDoMaterial(db);
    auto f = abre(nfe310(item("AÇÚCAR-Ç1", "6102")), true);
    categoria(*f, "30");
    ASSERT_EQ(f->RxMemoryData.RecordCount(), 1);
    f->RxMemoryData.First();
    EXPECT_EQ(t(*f, "ProdutoDe"), QString::fromUtf8("AÇÚCAR-Ç1"));
    const auto mapeado = db.enviados(QStringLiteral("FROM NORVA_MAT\\.MATERIAL_FORNECEDOR MF"));
    ASSERT_EQ(mapeado.size(), 1U);
    // The supplier's code goes to the search with its accents and cedilla untouched; a cleaned-up
    // code would not match the stored mapping.
    EXPECT_EQ(parametro(mapeado[0], QStringLiteral("P1")).toString(), QString::fromUtf8("AÇÚCAR-Ç1"));
    EXPECT_EQ(t(*f, "ProdutoPara"), QStringLiteral("10"));
    EXPECT_EQ(t(*f, "DescricaoProdutoPara"), QStringLiteral("CARNE BOVINA"));
    EXPECT_EQ(n(*f, "FatorConversao"), 0.3333);
    // 3 units times 0.3333 give 0.9999, which is kept as 1.000 with three decimals.
    EXPECT_EQ(f->RxMemoryData.FieldByName(QStringLiteral("QuantidadeConvertida"))->AsDecimal(),
        *text::Decimal::fromPlainText(u"1.000"));
    // Freight is not part of the net value.
    EXPECT_EQ(n(*f, "ProdutoValorLiquido"), 95);
    EXPECT_EQ(t(*f, "CfopPara"), QStringLiteral("2102"));
    // The origin digit 0 is put in front of CST 40, giving the three-digit code 040.
    EXPECT_EQ(t(*f, "IcmsDe"), QStringLiteral("040"));
    EXPECT_EQ(t(*f, "IcmsPara"), QStringLiteral("040"));
    // CST 40 carries no regular ICMS amount in this item, so the value comes from the relieved
    // ICMS, vICMSDeson.
    EXPECT_EQ(n(*f, "ValorIcms"), 3);
    EXPECT_EQ(t(*f, "IpiDe"), QStringLiteral("5"));
    // The line keeps the code as the document wrote it, "5", but the DE/PARA search gets it padded
    // to three digits.
    EXPECT_EQ(parametro(db.enviados(QStringLiteral("FROM NORVA_MAT\\.DEPARA_SITUACAO_TRIBUTARIA_IPI")).back(),
                  QStringLiteral("CODIGO_SITUACAO_IPI_DE"))
                  .toString(),
        QStringLiteral("005"));
    // The shared PIS/COFINS situation is taken from the PIS group; the COFINS group says 01. The
    // amount 7.6 does come from the COFINS group.
    EXPECT_EQ(t(*f, "CofinsDe"), QStringLiteral("50"));
    EXPECT_EQ(t(*f, "CofinsPara"), QStringLiteral("50"));
    EXPECT_EQ(n(*f, "ValorCofins"), 7.6);
    // The referenced order merged into the list by its document number, under key 99.
    const auto numero = db.enviados(QStringLiteral("NUMERO_ORDEM FROM NORVA_MAT\\.ORDEM_COMPRA"));
    ASSERT_EQ(numero.size(), 1U);
    // The item's order reference 2015/77 is split at the slash into year and number for this
    // search.
    EXPECT_EQ(parametro(numero[0], QStringLiteral("ANO")).toDouble(), 2015);
    EXPECT_EQ(parametro(numero[0], QStringLiteral("NUMERO")).toDouble(), 77);
    const auto chaves = db.enviados(QStringLiteral("^INSERT INTO NORVA\\.CLAUSULA_IN"));
    ASSERT_EQ(chaves.size(), 1U);
    EXPECT_EQ(chaves[0].params.front().value.toDouble(), 99);
    EXPECT_EQ(f->Memo_OrdemCompra, QStringList { QStringLiteral("2015/77") });
    ASSERT_EQ(f->RxMemoryOrdemCompra.RecordCount(), 1);
    EXPECT_EQ(f->RxMemoryOrdemCompra.FieldByName(QStringLiteral("ANO_ORDEM_COMPRA"))->AsString(),
        QStringLiteral("2015"));

    // Another category after the lines exist: refused, and nothing is built again.
    db.server.clearLog();
    try {
        categoria(*f, "31");
        ADD_FAILURE() << "the category changed";
    } catch (const core::ModuleError& e) {
        EXPECT_EQ(e.text(),
            QStringLiteral(" - A categoria não pode ser alterada depois que os itens foram mapeados."));
    }
    // The refusal puts back both the text in the editor and the stored category, so the two cannot
    // disagree.
    EXPECT_EQ(f->edt_CategoriaEntrada.Text(), QStringLiteral("30"));
    EXPECT_EQ(f->SeqCategoriaEntrada.toDouble(), 30);
    EXPECT_EQ(f->RxMemoryData.RecordCount(), 1);
    EXPECT_TRUE(db.enviados(QStringLiteral("MATERIAL_FORNECEDOR")).empty());

    // A material that is blocked: told with the prefix, the cell emptied, no stop.
    host.expectMessage(QStringLiteral(" - Material não existe ou está bloqueado!"), ui::mrOk);
    // Material 11 is not usable, so the cell and its description are emptied together. No
    // exception leaves the assignment, unlike the unknown category, which aborts.
    escreve(*f, "ProdutoPara", QStringLiteral("11"));
    EXPECT_EQ(host.shown().back().caption, QStringLiteral("Material"));
    EXPECT_TRUE(t(*f, "ProdutoPara").isEmpty());
    EXPECT_TRUE(t(*f, "DescricaoProdutoPara").isEmpty());
}

TEST_F(SegundaGeracao, AnUnknownCategoryIsToldWithThePrefixAndBuildsNothing)
{
    auto f = abre(cte200(), false);
    host.expectMessage(QStringLiteral(" - Categoria de entrada não cadastrada"), ui::mrOk);
    EXPECT_THROW(categoria(*f, "99"), ui::Abort);
    EXPECT_EQ(host.shown().back().caption, QStringLiteral(".:: Informação ::."));
    EXPECT_TRUE(f->RxMemoryData.IsEmpty());
    // Nothing but the label and the hint for a category that is no positive number.
    for (const char* nada : { "0", "-3", "abc" })
        categoria(*f, nada);
    EXPECT_TRUE(f->RxMemoryData.IsEmpty());
    EXPECT_TRUE(f->lbPreenchimento.Visible());
}

TEST_F(SegundaGeracao, TheCTeComponentsAreTheLinesAndEachRefusedParaValueKeepsTheOldOne)
{
    OpcoesCTe200 o;
    // Each Comp element becomes one line, here 1200.00 and 300.00.
    o.componentes = QStringLiteral("<Comp><xNome>Frete Peso</xNome><vComp>1200.00</vComp></Comp>"
                                   "<Comp><xNome>Pedagio</xNome><vComp>300.00</vComp></Comp>");
    auto f = abre(cte200(o), false);
    categoria(*f, "30");
    ASSERT_EQ(f->RxMemoryData.RecordCount(), 2);
    f->RxMemoryData.Last();
    EXPECT_EQ(t(*f, "ProdutoDescricao"), QStringLiteral("Pedagio"));
    // id_item counts from zero, so the second component has 1. A component has no quantity of its
    // own and is entered as 1.
    EXPECT_EQ(n(*f, "id_item"), 1);
    EXPECT_EQ(n(*f, "ProdutoValor"), 300);
    EXPECT_EQ(n(*f, "ProdutoQtde"), 1);
    EXPECT_EQ(t(*f, "CfopPara"), QStringLiteral("2353"));
    // Without a parameter: IPI "053" mapped, no PIS/COFINS, no unit, the document's ICMS.
    EXPECT_EQ(t(*f, "IpiDe"), QStringLiteral("053"));
    EXPECT_EQ(t(*f, "IpiPara"), QStringLiteral("49"));
    EXPECT_TRUE(t(*f, "CofinsDe").isEmpty());
    EXPECT_TRUE(t(*f, "UnidadeMedida").isEmpty());
    EXPECT_EQ(n(*f, "AliquotaIcms"), 12);

    const QString fora = QStringLiteral(" está inválido para esta operação! Somente é permitido gravar CFOP "
                                        "de Entrada para utilização Fora do "
                                        "Estado! Por favor, verifique!");
    // One refused value per row. An empty tipo expects the message without a dialog type, and a
    // null titulo means the caption is not checked.
    const struct {
        const char* campo;
        const char* valor;
        QString texto;
        std::optional<ui::MsgDlgType> tipo;
        const char* titulo;
    } casos[] = {
        { "CfopPara", "1353", QStringLiteral("O CFOP informado 1353") + fora, ui::mtWarning, nullptr },
        { "CfopPara", "2999", QStringLiteral("CFOP Inválido, ou não cadastrado!"), ui::mtWarning, nullptr },
        { "IcmsPara", "999", QStringLiteral(" - ICMS inválido."), std::nullopt, "ICMS" },
        { "IpiPara", "99", QStringLiteral(" - IPI inválido."), std::nullopt, "IPI" },
        { "CofinsPara", "99", QStringLiteral(" - PIS/Cofins inválido."), std::nullopt, "PIS/Cofins" },
    };
    // The CFOP rows reach different rules: 1353 has the wrong first digit for a DE of 6353, while
    // 2999 passes the direction check and fails because it is not registered. In every row the
    // cell must go back to the value read before the attempt.
    for (const auto& c : casos) {
        const QString antes = t(*f, c.campo);
        host.expectMessage(c.texto, ui::mrOk, c.tipo);
        escreve(*f, c.campo, QString::fromLatin1(c.valor));
        if (c.titulo) {
            EXPECT_EQ(host.shown().back().caption, QString::fromUtf8(c.titulo)) << c.campo;
        }
        EXPECT_EQ(t(*f, c.campo), antes) << c.campo << " " << c.valor;
    }
    // An accepted value stays and an empty one passes; the save's check of the stored CFOP.
    escreve(*f, "IcmsPara", QStringLiteral("000"));
    EXPECT_EQ(t(*f, "IcmsPara"), QStringLiteral("000"));
    // The cell lets an empty CFOP through so it can be cleared, but the save's check refuses it,
    // and its message then has no code between the words.
    escreve(*f, "CfopPara", QString());
    EXPECT_TRUE(t(*f, "CfopPara").isEmpty());
    host.expectMessage(QStringLiteral("O CFOP informado ") + fora, ui::mrOk, ui::mtWarning);
    EXPECT_THROW(f->validaTransformacaoCFOP(), ui::Abort);
}

TEST_F(SegundaGeracao, TheDistributionsAccountAndCostObjectAreRefusedWithThePrefix)
{
    db.contas = { { 410, QStringLiteral("FRETES SOBRE COMPRAS") } };
    db.objetos = { { 31, QStringLiteral("FROTA") } };
    OpcoesCTe200 o;
    o.componentes = QStringLiteral("<Comp><xNome>Frete Peso</xNome><vComp>1500.00</vComp></Comp>");
    auto f = abre(cte200(o), false);
    categoria(*f, "30");
    f->RxMemoryData.First();
    // The button adds the distribution row that the rest of the test edits; a line has to be
    // current before it is pressed.
    f->BIncluirDistribuicaoClick(&f->BIncluirDistribuicao);
    db::MemoryDataset& d = f->RxMDistribuicaoCusto;
    const auto valor = [&d](const char* campo) { return d.FieldByName(QString::fromLatin1(campo)); };
    const struct {
        const char* campo;
        const char* valor;
        const char* texto;
    } recusas[] = {
        { "CodigoContaContabil", "999", " - Conta Contábil não existe!" },
        { "CodigoObjetoCusto", "77", " - Objeto de Custo não existe!" },
    };
    for (const auto& r : recusas) {
        // Edit and Cancel enclose each attempt because a refused value leaves the row in edit
        // state, and the next case must start from the unchanged row.
        d.Edit();
        host.expectMessage(QString::fromUtf8(r.texto), ui::mrOk);
        // The exception comes out of the assignment itself, so a wrong code is stopped before the
        // row is ever posted.
        EXPECT_THROW(valor(r.campo)->SetAsString(QString::fromLatin1(r.valor)), ui::Abort) << r.campo;
        EXPECT_EQ(host.shown().back().caption, QStringLiteral("Distribuição de Custo"));
        d.Cancel();
    }
    // Known codes bring their descriptions; an account without a value is not posted.
    d.Edit();
    valor("CodigoContaContabil")->SetAsFloat(410);
    valor("CodigoObjetoCusto")->SetAsString(QStringLiteral("31"));
    EXPECT_EQ(valor("ContaContabil")->AsString(), QStringLiteral("FRETES SOBRE COMPRAS"));
    EXPECT_EQ(valor("ObjetoCusto")->AsString(), QStringLiteral("FROTA"));
    // The message is compared, so the exception is caught by hand; ADD_FAILURE covers the case
    // where Post succeeds and nothing is thrown.
    try {
        d.Post();
        ADD_FAILURE() << "posted without a value";
    } catch (const core::ModuleError& e) {
        EXPECT_EQ(e.text(), QStringLiteral("É necessário informar o Valor! "));
    }
}

TEST_F(SegundaGeracao, TheSavesServices)
{
    auto f = abre(cte200(), false);
    // An empty answer to the unit search stands for a unit that is not registered.
    db.server.addResult(QStringLiteral("FROM NORVA_MAT\\.UNIDADE_MEDIDA"),
        { { "CODIGO_UNIDADE_MEDIDA", FieldType::String, 6 } }, {});
    host.expectMessage(
        QStringLiteral(" - Unidade de Medida informada não existe! Por Favor verifique!"), ui::mrOk);
    EXPECT_THROW(f->validaUnidadeMedida(QStringLiteral("ZZ")), ui::Abort);
    EXPECT_EQ(host.shown().back().caption, QStringLiteral("Nota Entrada"));

    db.fatorCompra(12.0);
    const text::Decimal tres = *text::Decimal::fromPlainText(u"3");
    const text::Decimal convertida = *text::Decimal::fromPlainText(u"5.5");
    // calcula_qtd chooses the source of the quantity. At 0 the document's 3 is multiplied by the
    // purchase factor 12, giving 36, and the converted 5.5 is ignored; at 1 the converted quantity
    // is returned as it is.
    f->calcula_qtd = 0;
    EXPECT_EQ(
        f->retornaQtd(QStringLiteral("CX"), convertida, tres, 10), *text::Decimal::fromPlainText(u"36"));
    f->calcula_qtd = 1;
    EXPECT_EQ(f->retornaQtd(QStringLiteral("CX"), convertida, tres, 10), convertida);
}

TEST_F(SegundaGeracao, TheCommittedInvoiceIsHandedToTheListWhenItIsOpen)
{
    // Records the calls in place of the real list. It is declared before the form, so it outlives
    // the pointer the form holds to it.
    struct Lista : ListaNotasMapeamento {
        std::vector<std::pair<double, double>> mostradas;
        void DefineNumeroTitulo(const QString&) override { }
        void MostraNotaImportada(double nota, double empresa) override
        {
            mostradas.emplace_back(nota, empresa);
        }
    } lista;
    auto f = abre(cte200(), false);
    // The flag is global, so its value is put back at the end and cannot leak into other tests.
    const core::ScopedValue importada(vNotaImportadaXML, false);
    // With no list attached the call only raises the flag, which is why the recorder later holds
    // one entry, for 813, and none for 812.
    f->posicionaNotaImportada(812);
    EXPECT_TRUE(vNotaImportadaXML);
    f->ListaNotas = &lista;
    f->posicionaNotaImportada(813);
    ASSERT_EQ(lista.mostradas.size(), 1U);
    // The second number is the company code 3 that the fixture gave the form.
    EXPECT_EQ(lista.mostradas[0], std::make_pair(813.0, 3.0));
}

TEST_F(SegundaGeracao, TheCFOPLookUpOffersTheNaturesOfTheDEDirectionAndTaxLookUpsStopWithAutomaticTaxes)
{
    // The look-up form is reached through a global pointer. The scoped value is declared after the
    // owner, so it is undone first and the global never points to a destroyed form.
    std::unique_ptr<TF_PesquisaGlobal5> pesquisa5 = std::make_unique<TF_PesquisaGlobal5>(nullptr);
    const core::ScopedValue<GlobalForm<TF_PesquisaGlobal5>> global { F_PesquisaGlobal5, pesquisa5.get() };
    auto f = abre(cte200(), false);
    categoria(*f, "30");
    f->RxMemoryData.First();
    const QString regra
        = QStringLiteral("FROM NORVA_MAT\\.NATUREZA_OPERACAO\\s+WHERE OPERACAO = 'E'\\s+AND SUBSTR");
    db.server.addResult(regra, { { "Código", FieldType::String, 20 } }, {}, 1);
    // The search is answered with a cancel, so the test looks at the query offered and not at a
    // chosen value.
    host.expectForm(QStringLiteral("TF_PesquisaGlobal5"), ui::mrCancel);
    f->BotaoPesquisaLinha(QStringLiteral("CfopPara"));
    // A CT-e's DE CFOP 6353 restricts the PARA ones to entries from another state.
    EXPECT_TRUE(f->ExisteRegraNFE);
    // DE 6353 starts with 6, so the query must keep just the codes whose first digit is 2.
    ASSERT_EQ(db.enviados(regra).size(), 1U);
    EXPECT_TRUE(db.enviados(regra)[0].text.contains(QStringLiteral("= '2'")));
    host.verify();
    const QString materiais = QStringLiteral("M\\.DESCRICAO \"Descrição\"\\s+FROM NORVA_MAT\\.V_MATERIAL M");
    db.server.addResult(materiais, { { "Código", FieldType::String, 20 } }, {}, 1);
    host.expectForm(QStringLiteral("TF_PesquisaGlobal5"), ui::mrCancel);
    EXPECT_TRUE(f->PesquisaPorTipo(0).isEmpty());
    EXPECT_EQ(db.enviados(materiais).size(), 1U);
    host.verify();
    // The switch is set directly, without date or rules, because only its effect on the four tax
    // cells is of interest. Each look-up must stop, which guarded reports as false.
    f->vImpostoEntradaAutomatico = true;
    for (const char* campo : { "CfopPara", "IcmsPara", "IpiPara", "CofinsPara" })
        EXPECT_FALSE(ui::guarded([&] { f->BotaoPesquisaLinha(QString::fromLatin1(campo)); })) << campo;
}

} // namespace
