// The first-generation mapping form of the older layouts (NF-e 2.00, CT-e 1.04): what its adapter
// reads, the load, the line build on the first category and the rules of its PARA cells.

#include "framework/C_PesquisaGlobal.h"
#include "framework/DialogosGlobais.h"
#include "platform/core/ModuleError.h"
#include "platform/core/ScopedValue.h"
#include "platform/db/Field.h"
#include "platform/ui/Person.h"
#include "purchase/import/DocumentoMapeamentoLegado.h"
#include "purchase/import/U_Nota_Entrada_DE_PARA_Produtos.h"
#include "purchase/import/tests/LayoutAntigoFixture.h"

namespace {

using namespace mapeamento_teste;
using Form = TF_Nota_Entrada_DE_PARA_Produtos;

// Finds the information node of a parsed CT-e; the false asks for the CT-e, where the NF-e tests
// pass true. The node is found in the document given, so each caller keeps that document in a
// named local for as long as it reads from the node.
xml::Node infCte(const xml::Document& d)
{
    return mapeamento::InformacoesDocumento(d, false);
}

// Builds a small NF-e 2.00 around two fragments: the det elements, which go between dest and
// total, and the tail of ide, which holds the issue date unless the caller gives another. An empty
// second argument therefore makes a document without dEmi. The five values are filled in by one
// call of arg, so a percent sign followed by a digit inside the items is not taken for a further
// place.
QString nfe200(const QString& itens, const QString& ide = QStringLiteral("<dEmi>2011-05-09</dEmi>"))
{
    return QStringLiteral(
        "<nfeProc xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"2.00\"><NFe><infNFe Id=\"NFe%1\" "
        "versao=\"2.00\"><ide><mod>55</mod><serie>1</serie><nNF>4711</nNF>%2</ide>"
        "<emit><CNPJ>%3</CNPJ></emit><dest><CNPJ>%4</CNPJ></dest>%5"
        "<total><ICMSTot><vProd>100.00</vProd><vNF>100.00</vNF></ICMSTot></total>"
        "<cobr><dup><nDup>1</nDup><dVenc>2011-06-09</dVenc><vDup>100.00</vDup></dup></cobr>"
        "</infNFe></NFe></nfeProc>")
        .arg(kChaveNFe, ide, kCnpjEmitente, kCnpjEmpresa, itens);
}

// Goes through the roles one by one. Codes 0 to 4 choose sender, dispatcher, receiver, addressee
// and the separate taker; an unknown code (7) and an empty one both fall back to the sender. The
// last two rows use the later toma3 element: it is read when it stands alone, and it wins when
// toma03 is there too, so 0 in toma03 with 3 in toma3 gives the addressee.
TEST(LayoutAntigo, TheTakerFollowsTheRoleOfTomaOrOfTheLaterToma3)
{
    const struct {
        const char* tomador;
        const char* cnpj;
        const char* papel;
    } casos[] = {
        { "<toma03><toma>0</toma></toma03>", "00000000000100", "Remetente" },
        { "<toma03><toma>1</toma></toma03>", "11111111000111", "Expedidor" },
        { "<toma03><toma>2</toma></toma03>", "22222222000122", "Recebedor" },
        { "<toma03><toma>3</toma></toma03>", "11222333000343", "Destinatario" },
        { "<toma03><toma>4</toma></toma03>", "44444444000144", "Tomador" },
        { "<toma03><toma>7</toma></toma03>", "00000000000100", "Remetente" },
        { "<toma03><toma></toma></toma03>", "00000000000100", "Remetente" },
        { "<toma3><toma>2</toma></toma3>", "22222222000122", "Recebedor" },
        { "<toma03><toma>0</toma></toma03><toma3><toma>3</toma></toma3>", "11222333000343", "Destinatario" },
    };
    // Only the taker block changes from case to case. Since the CNPJ and the role name are checked
    // separately, a role chosen rightly but read from the wrong party still fails.
    for (const auto& c : casos) {
        OpcoesCTe104 o;
        o.tomador = QString::fromLatin1(c.tomador);
        const xml::Document d = xml::Document::parse(cte104(o));
        const mapeamento::TomadorCTe t = mapeamento::LeTomadorCTe(infCte(d));
        EXPECT_EQ(t.cnpj, QString::fromLatin1(c.cnpj)) << c.tomador;
        EXPECT_EQ(t.papel, QString::fromLatin1(c.papel)) << c.tomador;
    }
}

// The header gives the date as text, day first: 2011-05-09 becomes 09/05/2011.
TEST(LayoutAntigo, AnNFe200ReadsItsIssueDateFromDEmi)
{
    const xml::Document d = xml::Document::parse(nfe200({}));
    EXPECT_EQ(mapeamento::LeCabecalhoLegado(mapeamento::InformacoesDocumento(d, true), true).DataEmissao,
        QStringLiteral("09/05/2011"));
    // Without dEmi the three parts of the date are empty and only the separators remain, so a
    // missing date is the text "//" and not an empty one. Code that tests for a missing date must
    // know this.
    const xml::Document sem = xml::Document::parse(nfe200({}, {}));
    EXPECT_EQ(mapeamento::LeCabecalhoLegado(mapeamento::InformacoesDocumento(sem, true), true).DataEmissao,
        QStringLiteral("//"));
}

TEST(LayoutAntigo, TheCTeDocumentsAreReadUnderItsSenderOrElseUnderInfCTeNorm)
{
    const xml::Document d = xml::Document::parse(cte104());
    const std::vector<mapeamento::DocumentoRemetente> docs = mapeamento::DocumentosRemetente(infCte(d));
    // The sender of the default CT-e lists one plain invoice and one NF-e. The plain one brings
    // its own date, number and value; the electronic one is told apart by the nfe flag and carries
    // its 44-character key.
    ASSERT_EQ(docs.size(), 2U);
    EXPECT_FALSE(docs[0].nfe);
    EXPECT_EQ(docs[0].DataEmissao, QStringLiteral("01/03/2012"));
    EXPECT_EQ(docs[0].numero, QStringLiteral("345"));
    EXPECT_EQ(docs[0].especie, QStringLiteral("NF"));
    EXPECT_EQ(docs[0].valor, QStringLiteral("800.00"));
    EXPECT_TRUE(docs[1].nfe);
    EXPECT_EQ(docs[1].especie, QStringLiteral("NFe"));
    EXPECT_EQ(docs[1].chave.size(), 44);

    // The fallback is reached only with the sender's own list out of the way, so that list is
    // cleared before the documents are put into the other block.
    OpcoesCTe104 o;
    o.rem.clear();
    // Two infNF entries that differ in their model: 04 is named NFP, while 55 inside an infNF gets
    // no kind at all. An empty kind is thus a possible result that users of the list must accept.
    o.norm = QStringLiteral(
        "<infNF><mod>04</mod><nDoc>9</nDoc></infNF><infNF><mod>55</mod><nDoc>10</nDoc></infNF>");
    const xml::Document n = xml::Document::parse(cte104(o));
    const std::vector<mapeamento::DocumentoRemetente> norm = mapeamento::DocumentosRemetente(infCte(n));
    ASSERT_EQ(norm.size(), 2U);
    EXPECT_EQ(norm[0].especie, QStringLiteral("NFP"));
    EXPECT_TRUE(norm[1].especie.isEmpty());
}

// Opens the older form on a document text in the way the tests below need it, on top of the fake
// database and dialog host that the base fixture supplies.
class PrimeiraGeracao : public GeracaoAnteriorTeste<Form> {
protected:
    // Puts the text into the form's XML component, has ExecutaWS take it up and only then loads
    // the invoice data, because the load works on what the earlier two steps left in the form. If
    // the load throws, the unique_ptr destroys the form on the way out and the caller gets none; a
    // test that wants to look at the form after a failed load must build it by hand.
    std::unique_ptr<Form> abre(const QString& texto, bool nfe)
    {
        // The flag tells an NF-e from a CT-e. The 3 is the company, which the load test finds
        // again as codigo_empresa in a query.
        auto f = std::make_unique<Form>(nullptr, nfe, 3);
        f->XMLDocument1.XML.append(texto);
        f->ExecutaWS();
        f->CarregaDadosNotaFiscal();
        return f;
    }
};

TEST_F(PrimeiraGeracao, ACTe104LoadsItsTakerHeaderInvoiceTitleAndSenderDocuments)
{
    auto f = abre(cte104(), false);
    EXPECT_EQ(f->Caption(), QStringLiteral("Importação de XML"));
    EXPECT_EQ(f->ClassName(), QStringLiteral("TF_Nota_Entrada_DE_PARA_Produtos"));
    EXPECT_EQ(tipoDocumentoXML(), QStringLiteral("CTe"));
    EXPECT_EQ(f->CNPJEmitenteCTe, QStringLiteral("00000000000100"));
    EXPECT_EQ(f->CNPJTipoCTe, QStringLiteral("Remetente"));
    EXPECT_EQ(f->Cabecalho.ChaveAcessoNFe, kChaveCTe);
    EXPECT_TRUE(f->Confere);
    EXPECT_EQ(f->L_Remetente.Caption(), QStringLiteral("FAZENDA BOA VISTA LTDA"));
    // The date comes from the document, so the field is filled and then locked against editing.
    EXPECT_EQ(f->edt_DataEmi.Date(), QDate(2012, 3, 5));
    EXPECT_FALSE(f->edt_DataEmi.Enabled());
    // Loading gives header, titles and related documents, but no product lines: these are built
    // when an entry category is chosen.
    EXPECT_TRUE(f->RxMemoryData.IsEmpty());

    // This CT-e has an invoice block without duplicates, which still gives one title: the full
    // 1500.00 under the invoice number 512, falling due on the issue date, 5 March 2012.
    db::MemoryDataset& titulos = f->RxMTitulos;
    ASSERT_EQ(titulos.RecordCount(), 1);
    titulos.First();
    // Compared as a decimal, so that the amount is checked exactly and not through a
    // floating-point value.
    EXPECT_EQ(
        titulos.FieldByName(QStringLiteral("Valor"))->AsDecimal(), *text::Decimal::fromPlainText(u"1500.00"));
    EXPECT_EQ(titulos.FieldByName(QStringLiteral("NumeroDuplicata"))->AsString(), QStringLiteral("512"));
    EXPECT_EQ(titulos.FieldByName(QStringLiteral("DataVencimento"))->AsDateTime().date(), QDate(2012, 3, 5));
    EXPECT_EQ(titulos.FieldByName(QStringLiteral("Fornecedor"))->AsFloat(), 700);

    // The rows keep the order of the document, so First and Next meet the plain invoice and then
    // the NF-e. The plain one has an empty access key, which is a valid state of this table.
    db::MemoryDataset& docs = f->RxMemoryDocRelacionados;
    ASSERT_EQ(docs.RecordCount(), 2);
    docs.First();
    EXPECT_EQ(docs.FieldByName(QStringLiteral("Nota"))->AsFloat(), 345);
    EXPECT_EQ(docs.FieldByName(QStringLiteral("DataEmissao"))->AsString(), QStringLiteral("01/03/2012"));
    EXPECT_EQ(docs.FieldByName(QStringLiteral("especie"))->AsString(), QStringLiteral("NF"));
    EXPECT_TRUE(docs.FieldByName(QStringLiteral("chaveacesso"))->AsString().isEmpty());
    docs.Next();
    EXPECT_EQ(docs.FieldByName(QStringLiteral("Nota"))->AsFloat(), 9999);
    EXPECT_EQ(docs.FieldByName(QStringLiteral("DataEmissao"))->AsString(), QStringLiteral("02/03/2012"));
    EXPECT_EQ(docs.FieldByName(QStringLiteral("Mod"))->AsString(), QStringLiteral("NFe"));
    // One search of NOTA_FISCAL is expected for the whole load, although two related documents are
    // listed.
    const auto busca = db.enviados(QStringLiteral("FROM NORVA_NFE\\.NOTA_FISCAL"));
    ASSERT_EQ(busca.size(), 1U);
    EXPECT_EQ(parametro(busca[0], QStringLiteral("codigo_empresa")).toDouble(), 3);
}

TEST_F(PrimeiraGeracao, ACTeWithDuplicatesAfterItsInvoiceGivesATitlePerDuplicate)
{
    OpcoesCTe104 o;
    // The two duplicates add up to the 1500.00 of the invoice block. Exactly two titles must come
    // out: once there are duplicates, the block itself may not add a third, or the amount would be
    // counted twice.
    o.cobr = QStringLiteral("<fat><nFat>512</nFat><vOrig>1500.00</vOrig></fat><dup><vDup>1000.00</vDup></dup>"
                            "<dup><vDup>500.00</vDup></dup>");
    auto f = abre(cte104(o), false);
    ASSERT_EQ(f->RxMTitulos.RecordCount(), 2);
    f->RxMTitulos.Last();
    EXPECT_EQ(f->RxMTitulos.FieldByName(QStringLiteral("Valor"))->AsFloat(), 500);
}

// The NF-e goes through the same load as the CT-e, but its date is read from dEmi and its single
// title from the one duplicate in the text, numbered 1.
TEST_F(PrimeiraGeracao, AnNFe200OpensWithItsDEmiDate)
{
    auto f = abre(nfe200({}), true);
    EXPECT_EQ(tipoDocumentoXML(), QStringLiteral("NFe"));
    EXPECT_EQ(f->edt_DataEmi.Date(), QDate(2011, 5, 9));
    EXPECT_FALSE(f->edt_DataEmi.Enabled());
    ASSERT_EQ(f->RxMTitulos.RecordCount(), 1);
    EXPECT_EQ(f->RxMTitulos.FieldByName(QStringLiteral("NumeroDuplicata"))->AsString(), QStringLiteral("1"));
}

TEST_F(PrimeiraGeracao, APartnerNotFoundStopsTheLoadAndBlocksTheSave)
{
    // With no partner in the fake database the search for the issuer finds nothing. Each step that
    // is refused shows its own message, so one has to be queued before each of the three calls
    // below.
    db.parceiros.clear();
    host.expectMessage(QStringLiteral("Entidade não cadastrada"), ui::mrOk);
    EXPECT_THROW(abre(cte104(), false), ui::Abort);
    // The form built inside abre is gone once its load has thrown. This one is taken through the
    // same steps by hand, so that it outlives the exception and its state can be read.
    auto f = std::make_unique<Form>(nullptr, false, 3);
    f->XMLDocument1.XML.append(cte104());
    f->ExecutaWS();
    host.expectMessage(QStringLiteral("Entidade não cadastrada"), ui::mrOk);
    EXPECT_THROW(f->CarregaDadosNotaFiscal(), ui::Abort);
    // The aborted load leaves Confere false and no titles.
    EXPECT_FALSE(f->Confere);
    EXPECT_TRUE(f->RxMTitulos.IsEmpty());
    // Saving after the failed load does not go on with half-loaded data: the same message appears
    // again, now under the caption checked below, and the save ends in Abort.
    host.expectMessage(QStringLiteral("Entidade não cadastrada"), ui::mrOk);
    EXPECT_THROW(f->B_GravaClick(nullptr), ui::Abort);
    EXPECT_EQ(host.shown().back().caption, QStringLiteral("Importação XML"));
}

TEST_F(PrimeiraGeracao, TheCTeLinesAreBuiltOnTheFirstCategoryOnly)
{
    OpcoesCTe104 o;
    // Two freight components that add up to the 1500.00 of the CT-e, so that a line's own value
    // can be told from the document's total.
    o.componentes = QStringLiteral("<Comp><xNome>Frete Peso</xNome><vComp>1200.00</vComp></Comp>"
                                   "<Comp><xNome>Pedagio</xNome><vComp>300.00</vComp></Comp>");
    auto f = abre(cte104(o), false);
    // Choosing the category is what builds the lines, one per component, and records 30 as the
    // category they were built on.
    categoria(*f, "30");
    ASSERT_EQ(f->RxMemoryData.RecordCount(), 2);
    EXPECT_EQ(f->SeqCategoriaEntrada.toDouble(), 30);
    f->RxMemoryData.First();
    EXPECT_EQ(t(*f, "ProdutoDescricao"), QStringLiteral("Frete Peso"));
    EXPECT_EQ(n(*f, "ProdutoQtde"), 1);
    EXPECT_EQ(n(*f, "ProdutoValor"), 1200);
    // The supplier's outgoing nature 6353 is mapped to the incoming 2353: the first digit changes
    // from 6 to 2 and the rest stays.
    EXPECT_EQ(t(*f, "CfopDe"), QStringLiteral("6353"));
    EXPECT_EQ(t(*f, "CfopPara"), QStringLiteral("2353"));
    EXPECT_EQ(t(*f, "IcmsDe"), QStringLiteral("00"));
    // Without a parameter: IPI "053" mapped, no PIS/COFINS, no unit.
    EXPECT_EQ(t(*f, "IpiDe"), QStringLiteral("053"));
    EXPECT_EQ(t(*f, "IpiPara"), QStringLiteral("49"));
    EXPECT_TRUE(t(*f, "CofinsDe").isEmpty());
    EXPECT_TRUE(t(*f, "UnidadeMedida").isEmpty());
    // The tax amount on this line is that of the whole document: 12% of 1500.00 is 180, while 12%
    // of the line's own 1200.00 would be 144.
    EXPECT_EQ(n(*f, "AliquotaIcms"), 12);
    EXPECT_EQ(n(*f, "ValorIcms"), 180);

    // The log is emptied so that the last check sees only what the second choice sends. That
    // choice changes the caption to the new category, but the lines, the recorded category 30 and
    // the parameters stay as the first one left them.
    db.server.clearLog();
    categoria(*f, "31");
    EXPECT_EQ(f->lblCategoria.Caption(), QStringLiteral("OUTRA"));
    EXPECT_EQ(f->RxMemoryData.RecordCount(), 2);
    EXPECT_EQ(f->SeqCategoriaEntrada.toDouble(), 30);
    EXPECT_TRUE(db.enviados(QStringLiteral("PARAMETRO_IMPORT_XML_CTE")).empty());
}

TEST_F(PrimeiraGeracao, ACTeWithoutComponentsIsOneFreightLineAndAParameterGivesItsMaterial)
{
    // One import parameter, in the order material, unit, description, then ICMS situation and
    // rate, IPI situation and rate, PIS/COFINS situation and the two rates. It is found by the
    // description, so "FRETE" has to match the name given to the line.
    db.parametroCTe = { { 10.0, QStringLiteral("KG"), QStringLiteral("FRETE"), QStringLiteral("000"), 12.0,
        QStringLiteral("49"), 0.0, QStringLiteral("50"), 1.65, 7.6, QVariant() } };
    auto f = abre(cte104(), false);
    categoria(*f, "30");
    // Without components the document still needs a line to be entered on. It gets one, named
    // FRETE, that carries the full 1500.00.
    ASSERT_EQ(f->RxMemoryData.RecordCount(), 1);
    f->RxMemoryData.First();
    EXPECT_EQ(t(*f, "ProdutoDescricao"), QStringLiteral("FRETE"));
    EXPECT_EQ(n(*f, "ProdutoValor"), 1500);
    EXPECT_EQ(t(*f, "ProdutoPara"), QStringLiteral("10"));
    EXPECT_EQ(t(*f, "DescricaoProdutoPara"), QStringLiteral("FRETE"));
    EXPECT_EQ(t(*f, "UnidadeMaterial"), QStringLiteral("KG"));
    EXPECT_EQ(t(*f, "IcmsPara"), QStringLiteral("000"));
    EXPECT_EQ(t(*f, "CofinsPara"), QStringLiteral("50"));
    EXPECT_EQ(n(*f, "AliquotaCofins"), 7.6);
    // The stock room is not among the values of the parameter row above; it is filled in along
    // with them.
    EXPECT_EQ(n(*f, "CodigoAlmoxarifado"), 4);
    const auto par = db.enviados(QStringLiteral("PARAMETRO_IMPORT_XML_CTE"));
    ASSERT_EQ(par.size(), 1U);
    EXPECT_EQ(parametro(par[0], QStringLiteral("MATERIAL_DESCRICAO_DE")).toString(), QStringLiteral("FRETE"));
}

TEST_F(PrimeiraGeracao, EachRefusedParaValueIsToldAndTheOldValueStays)
{
    OpcoesCTe104 o;
    o.componentes = QStringLiteral("<Comp><xNome>Frete</xNome><vComp>1500.00</vComp></Comp>");
    auto f = abre(cte104(o), false);
    categoria(*f, "30");
    f->RxMemoryData.First();
    // Each row writes a value its cell must refuse. Text and caption differ by kind of tax, so
    // both are checked.
    const struct {
        const char* campo;
        const char* valor;
        const char* texto;
        const char* titulo;
    } casos[] = {
        { "CfopPara", "1353", "CFOP inválido.", "CFOP" }, // a 'DE' nature for a supplier of another state
        { "CfopPara", "9999", "CFOP inválido.", "CFOP" },
        { "IcmsPara", "999", "ICMS inválido.", "ICMS" },
        { "IpiPara", "99", "IPI inválido.", "IPI" },
        { "CofinsPara", "99", "PIS/Cofins inválido.", "PIS/Cofins" },
    };
    for (const auto& c : casos) {
        // The old value is read before the write, since a refusal has to leave the cell exactly as
        // it was. The message is queued before the write too, because the check runs while the
        // value is being set.
        const QString antes = t(*f, c.campo);
        host.expectMessage(QString::fromUtf8(c.texto), ui::mrOk);
        escreve(*f, c.campo, QString::fromLatin1(c.valor));
        EXPECT_EQ(host.shown().back().caption, QString::fromUtf8(c.titulo)) << c.campo;
        EXPECT_EQ(t(*f, c.campo), antes) << c.campo << " " << c.valor;
    }
    // An accepted value stays; an empty one always passes.
    escreve(*f, "IcmsPara", QStringLiteral("000"));
    EXPECT_EQ(t(*f, "IcmsPara"), QStringLiteral("000"));
    // No message is queued for this write or the one before it. Clearing a cell has to stay
    // possible, so the empty value skips the check that refused 9999.
    escreve(*f, "CfopPara", QString());
    EXPECT_TRUE(t(*f, "CfopPara").isEmpty());
}

TEST_F(PrimeiraGeracao, AnNFeLineIsCompletedFromItsMaterialAndAnUnknownMaterialIsEmptied)
{
    // The supplier's product P1 leads to material 10, and the conversion is kept under material
    // and unit. Its unit is written CX while the document says cx, so the factor is found only if
    // case is ignored.
    db.mapeados = { { QStringLiteral("P1"), 10 } };
    db.conversoes = { { { 10, QStringLiteral("CX") }, 0.3333 } };
    const QString item = QStringLiteral(
        "<det nItem=\"1\"><prod><cProd>P1</cProd><xProd>CARNE</xProd><CFOP>6102</CFOP><uCom>cx</uCom>"
        "<qCom>3</qCom><vUnCom>10.00</vUnCom><vProd>30.00</vProd></prod><imposto>"
        "<ICMS><ICMS40><orig>0</orig><CST>40</CST></ICMS40></ICMS>"
        "<IPI><IPINT><CST>53</CST></IPINT></IPI>"
        "<PIS><PISNT><CST>50</CST></PISNT></PIS>"
        "<COFINS><COFINSAliq><CST>01</CST><vBC>30.00</vBC><pCOFINS>7.60</pCOFINS><vCOFINS>2.28</vCOFINS>"
        "</COFINSAliq></COFINS></imposto></det>");
    auto f = abre(nfe200(item), true);
    categoria(*f, "30");
    ASSERT_EQ(f->RxMemoryData.RecordCount(), 1);
    f->RxMemoryData.First();
    EXPECT_EQ(t(*f, "ProdutoPara"), QStringLiteral("10"));
    EXPECT_EQ(t(*f, "DescricaoProdutoPara"), QStringLiteral("CARNE BOVINA"));
    EXPECT_EQ(t(*f, "UnidadeMaterial"), QStringLiteral("KG"));
    EXPECT_EQ(n(*f, "CodigoAlmoxarifado"), 4);
    EXPECT_EQ(n(*f, "FatorConversao"), 0.3333);
    // 3 times 0.3333 is 0.9999, which becomes 1.000 at three decimal places. The converted
    // quantity is therefore rounded and not cut, which would give 0.999.
    EXPECT_EQ(f->RxMemoryData.FieldByName(QStringLiteral("QuantidadeConvertida"))->AsDecimal(),
        *text::Decimal::fromPlainText(u"1.000"));
    EXPECT_EQ(t(*f, "CfopPara"), QStringLiteral("2102"));
    // The origin digit 0 is put before the two-digit situation 40, which gives the three-digit
    // code that the ICMS columns use.
    EXPECT_EQ(t(*f, "IcmsDe"), QStringLiteral("040"));
    // The PIS situation is shown; the COFINS one is mapped.
    EXPECT_EQ(t(*f, "CofinsDe"), QStringLiteral("50"));
    EXPECT_EQ(t(*f, "CofinsPara"), QStringLiteral("50"));
    EXPECT_EQ(n(*f, "ValorCofins"), 2.28);

    host.expectMessage(QStringLiteral("Material não existe ou está bloqueado!"), ui::mrOk);
    // Unlike a refused tax code, a refused material does not bring the old value back: the
    // material 10 that stood there is lost, and its description goes with it so that the two
    // cannot disagree.
    escreve(*f, "ProdutoPara", QStringLiteral("11"));
    EXPECT_EQ(host.shown().back().caption, QStringLiteral("Material"));
    EXPECT_TRUE(t(*f, "ProdutoPara").isEmpty());
    EXPECT_TRUE(t(*f, "DescricaoProdutoPara").isEmpty());
}

TEST_F(PrimeiraGeracao, AnOrderChosenCompletesTheCurrentLineAndListsItsItemsUnderKeyZero)
{
    // The form reaches the search dialog through the global F_PesquisaGlobal, so the test has to
    // put an instance there. The scoped value is declared after the dialog and so is destroyed
    // before it.
    const auto pesquisa = std::make_unique<TF_PesquisaGlobal>(nullptr);
    const core::ScopedValue<GlobalForm<TF_PesquisaGlobal>> global(F_PesquisaGlobal, pesquisa.get());
    db.mapeados = { { QStringLiteral("P1"), 10 } };
    db.server.addResult(QStringLiteral("\"Ordem Compra\""),
        { { "Ordem Compra", FieldType::String, 12 }, { "Documento", FieldType::String, 20 } },
        { { QStringLiteral("2011/15"), QStringLiteral("2011/15") } });
    db.server.addResult(QStringLiteral("PRAZO_PAGAMENTO"),
        { { "ANO_ORDEM_COMPRA", FieldType::Float }, { "NUMERO_ORDEM_COMPRA", FieldType::Float },
            { "CODIGO_EMPENHO", FieldType::Float }, { "PRAZO_PAGAMENTO", FieldType::String, 40 } },
        { { 2011.0, 15.0, 310.0, QStringLiteral("30 DIAS") } });
    ordemDoMaterial(db);
    db.server.addResult(
        QStringLiteral("FROM NORVA_MAT\\.ITEM_COMPRA I, NORVA_MAT\\.V_MATERIAL M, NORVA\\.CLAUSULA_IN C"),
        { { "ORDEM_COMPRA", FieldType::String, 12 }, { "CODIGO_MATERIAL", FieldType::Float },
            { "DESCRICAO", FieldType::String, 60 }, { "QUANTIDADE", FieldType::Float },
            { "UNIDADE", FieldType::String, 6 }, { "VALOR_UNITARIO", FieldType::Float },
            { "VALOR_TOTAL", FieldType::Float } },
        { { QStringLiteral("2011/15"), 10.0, QStringLiteral("CARNE BOVINA"), 3.0, QStringLiteral("KG"), 10.5,
            31.5 } });
    const QString item = QStringLiteral(
        "<det nItem=\"1\"><prod><cProd>P1</cProd><xProd>CARNE</xProd><CFOP>6102</CFOP><uCom>kg</uCom>"
        "<qCom>3</qCom><vUnCom>10.50</vUnCom><vProd>31.50</vProd></prod><imposto>"
        "<ICMS><ICMS40><orig>0</orig><CST>40</CST></ICMS40></ICMS><IPI><IPINT><CST>53</CST></IPINT></IPI>"
        "<PIS><PISNT><CST>50</CST></PISNT></PIS><COFINS><COFINSNT><CST>01</CST></COFINSNT></COFINS></imposto>"
        "</det>");
    auto f = abre(nfe200(item), true);
    categoria(*f, "30");
    EXPECT_TRUE(f->gbItensCompra.Visible());
    f->RxMemoryData.First();
    // Emptied after the category has built the lines, because that step sends statements as well
    // and would disturb the order checked below.
    db.server.clearLog();
    // The dialog runs inside the click on the next line, so what the user does in it is queued
    // first: accepting with OK the one order found.
    host.expectForm(
        QStringLiteral("TF_PesquisaGlobal"), [](ui::Form&) { ui::person::click(F_PesquisaGlobal->B_OK); });
    ui::person::click(f->b_add_ordem);
    EXPECT_EQ(f->Memo_OrdemCompra, QStringList { QStringLiteral("2011/15") });
    // The current line completed from its material, then the list under key 0 and its items.
    const QStringList passos = { QStringLiteral("M.NOME, M.CODIGO_UNIDADE_MEDIDA FROM NORVA_MAT.V_MATERIAL"),
        QStringLiteral("DELETE NORVA.CLAUSULA_IN"), QStringLiteral("INSERT INTO NORVA.CLAUSULA_IN"),
        QStringLiteral("NORVA.CLAUSULA_IN C") };
    // Counts how many of the expected steps were met in order: k moves on only when a statement
    // contains the fragment that is due next. Other statements may come between, but a step that
    // comes too early is not counted, and k then ends below four.
    int k = 0;
    for (const auto& e : db.server.statements(QStringLiteral(".")))
        if (k < passos.size() && e.text.contains(passos[k]))
            ++k;
    EXPECT_EQ(k, passos.size());
    const auto chave = db.enviados(QStringLiteral("^INSERT INTO NORVA\\.CLAUSULA_IN"));
    // The list holds one order, so one row is inserted. Its first value is the list's key, 0, and
    // its second the order. The items query then joins on that table.
    ASSERT_EQ(chave.size(), 1U);
    EXPECT_EQ(chave[0].params[0].value.toDouble(), 0);
    EXPECT_EQ(chave[0].params[1].value.toString(), QStringLiteral("2011/15"));
    ASSERT_EQ(f->qryItensCompra.RecordCount(), 1);
    EXPECT_EQ(
        f->qryItensCompra.FieldByName(QStringLiteral("QUANTIDADE"))->DisplayText(), QStringLiteral("3,00"));
    EXPECT_EQ(
        f->qryItensCompra.FieldByName(QStringLiteral("VALOR_TOTAL"))->DisplayText(), QStringLiteral("31,50"));

    // "Limpar" empties the list and key 0.
    db.server.clearLog();
    // Clearing deletes the rows of the list without inserting new ones, so that the items query
    // has no order left to find.
    ui::person::click(f->B_LimpaOC);
    EXPECT_TRUE(f->Memo_OrdemCompra.isEmpty());
    EXPECT_EQ(db.enviados(QStringLiteral("^DELETE NORVA\\.CLAUSULA_IN")).size(), 1U);
    EXPECT_TRUE(db.enviados(QStringLiteral("^INSERT INTO NORVA\\.CLAUSULA_IN")).empty());
}

TEST_F(PrimeiraGeracao, TheSavesChecksOfAUnitAndAStockRoom)
{
    auto f = abre(cte104(), false);
    // No rows: ZZ is a unit the system does not know.
    db.server.addResult(QStringLiteral("FROM NORVA_MAT\\.UNIDADE_MEDIDA"),
        { { "CODIGO_UNIDADE_MEDIDA", FieldType::String, 6 } }, {});
    host.expectMessage(
        QStringLiteral("Unidade de Medida informada não existe! Por Favor verifique!"), ui::mrOk);
    EXPECT_THROW(f->validaUnidadeMedida(QStringLiteral("ZZ")), ui::Abort);
    EXPECT_EQ(host.shown().back().caption, QStringLiteral("Nota Entrada"));

    // The two checks refuse in different ways. An unknown unit shows its message and throws Abort;
    // a stock room that is not permitted shows its message and returns false, so the caller itself
    // has to stop.
    EXPECT_TRUE(f->ValidaAlmoxarifadoMaterial(4, 10));
    host.expectMessage(
        QStringLiteral("ATENÇÃO: O almoxarifado 7 não está permitido para o material/produto 10!\r\n"
                       "Verifique no Cadastro de Materiais, aba Estoque, os almoxarifados permitidos."),
        ui::mrOk, ui::mtInformation);
    EXPECT_FALSE(f->ValidaAlmoxarifadoMaterial(7, 10));
}

TEST_F(PrimeiraGeracao, EachGridLookUpOffersItsOwnRowsWithTheLinesValuesBound)
{
    std::unique_ptr<TF_PesquisaGlobal5> pesquisa5 = std::make_unique<TF_PesquisaGlobal5>(nullptr);
    const core::ScopedValue<GlobalForm<TF_PesquisaGlobal5>> global { F_PesquisaGlobal5, pesquisa5.get() };
    db.mapeados = { { QStringLiteral("P1"), 10 } };
    // The line has a supplier's nature of 5102 and no taxes. Its material comes from P1, and the
    // stock room and unit look-ups below depend on that material.
    const QString item = QStringLiteral(
        "<det nItem=\"1\"><prod><cProd>P1</cProd><xProd>CARNE</xProd><CFOP>5102</CFOP><uCom>KG</uCom>"
        "<qCom>3</qCom><vUnCom>10.00</vUnCom><vProd>30.00</vProd></prod><imposto></imposto></det>");
    auto f = abre(nfe200(item), true);
    categoria(*f, "30");
    f->RxMemoryData.First();
    // For each cell: the pattern its query must match, a fragment that must not occur in it, or
    // null, and the values that must be bound to it.
    const struct {
        const char* campo;
        const char* padrao;
        const char* ausente; // what the current form's look-up of that kind has and this one has not
        std::vector<std::pair<const char*, QVariant>> valores;
    } casos[] = {
        { "ProdutoPara", "M\\.DESCRICAO \"Descrição\"\\s+FROM NORVA_MAT\\.V_MATERIAL M", "Código Produto",
            {} },
        // The issuer's state kind alone: a DE CFOP of 5 does not restrict this form's natures.
        { "CfopPara", "N\\.TIPO_NATUREZA = :TIPO_NATUREZA", "SUBSTR",
            { { "TIPO_NATUREZA", QStringLiteral("FE") } } },
        { "IcmsPara", "FROM norva_fis\\.situacao_tributaria\\s", nullptr, {} },
        { "IpiPara", "FROM norva_fis\\.situacao_tributaria_ipi", nullptr, {} },
        { "CofinsPara", "FROM norva_fis\\.situacao_tributaria_pis_cofins", nullptr, {} },
        { "CodigoAlmoxarifado", "FROM norva_mat\\.v_almoxarifado A", nullptr,
            { { "CODIGO_EMPRESA", 3.0 }, { "CODIGO_MATERIAL", QStringLiteral("10") } } },
        { "UnidadeMaterial", "FROM NORVA_MAT\\.Unidade_Medida U", nullptr,
            { { "CODIGO_MATERIAL", QStringLiteral("10") } } },
    };
    // Each look-up is cancelled, so the line stays unchanged from case to case and material 10 is
    // still there for the later rows.
    for (const auto& c : casos) {
        db.server.clearLog();
        const QString padrao = QString::fromUtf8(c.padrao);
        db.server.addResult(padrao, { { "Código", FieldType::String, 20 } }, {}, 1);
        host.expectForm(QStringLiteral("TF_PesquisaGlobal5"), ui::mrCancel);
        f->BotaoPesquisaLinha(QString::fromLatin1(c.campo));
        // Exactly one query of the expected kind proves that the cell opened its own look-up and
        // not that of another column.
        const auto enviados = db.enviados(padrao);
        ASSERT_EQ(enviados.size(), 1U) << c.campo;
        if (c.ausente) {
            EXPECT_FALSE(enviados[0].text.contains(QString::fromUtf8(c.ausente))) << c.campo;
        }
        // Compared as variants, so the type matters too: the company is bound as a number and the
        // material as the text of its cell.
        for (const auto& [nome, valor] : c.valores)
            EXPECT_EQ(parametro(enviados[0], QString::fromLatin1(nome)), valor) << c.campo << " " << nome;
        // Verified within the loop, so that a dialog that did not open is reported in its own case
        // and is not left in the queue for the next.
        host.verify();
    }
    // Nothing chosen changes nothing.
    EXPECT_EQ(t(*f, "ProdutoPara"), QStringLiteral("10"));
}

} // namespace
