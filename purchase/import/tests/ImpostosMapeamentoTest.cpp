// The tax groups of a document line as the mapping reads them.

#include "purchase/import/ImpostosMapeamento.h"

#include <gtest/gtest.h>

namespace {

// Wraps the given groups in an imposto element with the NF-e namespace, which the children
// inherit. The CT-e cases use the same wrapper. An empty body gives an imposto without children,
// as the cases with missing taxes need.
xml::Document doc(const QString& corpo)
{
    return xml::Document::parse(
        QStringLiteral("<imposto xmlns=\"http://www.portalfiscal.inf.br/nfe\">%1</imposto>").arg(corpo));
}

// The reader tries the ICMS groups in its own fixed order and takes the first one that has a
// situation. The situation is orig followed by CST, for example 1 and 10 give 110, while a CSOSN
// stands alone, so orig 0 with CSOSN 101 gives 101.
TEST(ImpostosMapeamento, ICMSOfAnNFeByItsFirstFilledGroup)
{
    using I = mapeamento::ICMSDocumento;
    // Each case checks one number and the situation. Numbers are compared as text, so 12.00 must
    // keep its zeros and a value that was not read must be empty, not 0. Several fields take their
    // value from an element of another meaning, such as the base of ICMSSN500 from vBCSTRet.
    const struct {
        const char* caso;
        QString grupo;
        // A pointer to member lets one loop check a different field in each case.
        mapeamento::NumeroDocumento I::*campo;
        QString esperado;
        QString situacao;
    } casos[] = {
        { "00 rate",
            "<ICMS00><orig>0</orig><CST>00</CST><vBC>100.00</vBC><pICMS>12.00</pICMS><vICMS>12.00</vICMS></"
            "ICMS00>",
            &I::AliquotaICMS, "12.00", "000" },
        { "10 value ST stays the value",
            "<ICMS10><orig>1</orig><CST>10</CST><vICMSST>8.50</vICMSST><pRedBCST>20</pRedBCST></ICMS10>",
            &I::ValorICMSST, "8.50", "110" },
        { "20 reduction", "<ICMS20><orig>0</orig><CST>20</CST><pRedBC>33.33</pRedBC></ICMS20>",
            &I::AliquotaICMSReducao, "33.33", "020" },
        { "30 reads no own rate",
            "<ICMS30><orig>0</orig><CST>30</CST><pICMS>7</pICMS><pICMSST>18</pICMSST></ICMS30>",
            &I::AliquotaICMS, "", "030" },
        { "40 relief as the value",
            "<ICMS40><orig>0</orig><CST>40</CST><vICMSDeson>3.21</vICMSDeson></ICMS40>", &I::ValorICMS,
            "3.21", "040" },
        { "60 withheld FCP", "<ICMS60><orig>0</orig><CST>60</CST><vFCPSTRet>0.40</vFCPSTRet></ICMS60>",
            &I::ValoroFCPSTRet, "0.40", "060" },
        { "70 reduction too", "<ICMS70><orig>0</orig><CST>70</CST><pRedBC>10</pRedBC></ICMS70>",
            &I::AliquotaICMSReducao, "10", "070" },
        { "90 reads no reduction", "<ICMS90><orig>0</orig><CST>90</CST><pRedBC>10</pRedBC></ICMS90>",
            &I::AliquotaICMSReducao, "", "090" },
        { "SN101 credit as the rate",
            "<ICMSSN101><orig>0</orig><CSOSN>101</CSOSN><pCredSN>2.5</pCredSN></ICMSSN101>", &I::AliquotaICMS,
            "2.5", "101" },
        { "SN500 withheld base as the base",
            "<ICMSSN500><orig>0</orig><CSOSN>500</CSOSN><vBCSTRet>55</vBCSTRet></ICMSSN500>", &I::BaseICMS,
            "55", "500" },
        { "SN900 otherwise", "<ICMSSN900><orig>0</orig><CSOSN>900</CSOSN><vBCST>44</vBCST></ICMSSN900>",
            &I::BaseICMSST, "44", "900" },
        { "an empty group is passed over",
            "<ICMS00><orig>0</orig></ICMS00><ICMS20><orig>0</orig><CST>20</CST><vBC>70</vBC></ICMS20>",
            &I::BaseICMS, "70", "020" },
        { "the table's order decides between two filled groups",
            "<ICMS20><orig>0</orig><CST>20</CST><vBC>70</vBC></ICMS20>"
            "<ICMS00><orig>0</orig><CST>00</CST><vBC>100</vBC></ICMS00>",
            &I::BaseICMS, "100", "000" },
        { "a repeated group counts by its first occurrence",
            "<ICMS00><orig>0</orig></ICMS00><ICMS00><orig>0</orig><CST>00</CST><vBC>5</vBC></ICMS00>",
            &I::BaseICMS, "", "" },
        { "no group", "", &I::BaseICMS, "", "" },
        // The situation joins orig and CST as written: without orig, with white space kept, with a
        // text split by a comment, with one outside ASCII.
        { "CST without orig", "<ICMS00><CST>00</CST><vBC>1</vBC></ICMS00>", &I::BaseICMS, "1", "00" },
        { "orig and CST with their spaces", "<ICMS00><orig> 0</orig><CST>00 </CST></ICMS00>", &I::BaseICMS,
            "", " 000 " },
        { "orig split by a comment", "<ICMS00><orig>0<!--c-->1</orig><CST>00</CST></ICMS00>", &I::BaseICMS,
            "", "0100" },
        { "a CST outside ASCII", QString::fromUtf8("<ICMS00><orig>0</orig><CST>0\u00e9</CST></ICMS00>"),
            &I::BaseICMS, "", QString::fromUtf8("00\u00e9") },
    };
    for (const auto& c : casos) {
        // The wrapper element is added here, so a case lists only the groups inside ICMS; the case
        // without a group tests an empty ICMS element.
        const xml::Document d = doc(QStringLiteral("<ICMS>%1</ICMS>").arg(c.grupo));
        const I lido = mapeamento::LeICMSNFe(d.root().child(QStringLiteral("ICMS")));
        // The parentheses around the member access are needed, because the call to texto binds
        // tighter than the .* operator.
        EXPECT_EQ((lido.*(c.campo)).texto(), c.esperado) << c.caso;
        // The situation also shows which group was chosen, for example 000 for ICMS00 when ICMS20
        // is written before it.
        EXPECT_EQ(lido.situacao, c.situacao) << c.caso;
    }
}

// Within a group the first element of a name counts and later ones are ignored, so CST 00 with
// base 1 wins over CST 41 with base 2. A group whose situation is empty is passed over, even if it
// has a base.
TEST(ImpostosMapeamento, ElementsOfAGroupCountByTheirFirstOccurrence)
{
    const struct {
        const char* caso;
        const char* imposto;
        // An empty side of the bar is an expected result. In the last case IPINT has situation 53
        // and no base, and the base 1 of the IPITrib behind it must not be mixed in.
        const char* esperado; // ICMS situation|base, IPI situation|base, PIS situation|base
    } casos[] = {
        { "repeated elements",
            "<ICMS><ICMS00><orig>0</orig><CST>00</CST><vBC>1</vBC><CST>41</CST><vBC>2</vBC></ICMS00></ICMS>"
            "<IPI><IPITrib><CST>50</CST><vBC>3</vBC><vBC>4</vBC></IPITrib></IPI>"
            "<PIS><PISAliq><CST>01</CST><vBC>5</vBC><vBC>6</vBC></PISAliq></PIS>",
            "000|1,50|3,01|5" },
        { "an empty CST falls to the CSOSN; an empty IPINT to IPITrib",
            "<ICMS><ICMS00><orig>0</orig><CST/><CSOSN>102</CSOSN><vBC>7</vBC></ICMS00></ICMS>"
            "<IPI><IPINT><CST/></IPINT><IPITrib><CST>99</CST><vBC>8</vBC></IPITrib></IPI>",
            "102|7,99|8,|" },
        { "the Simples Nacional's 900 by its CSOSN only",
            "<ICMS><ICMSSN900><orig>0</orig><CST>90</CST><vBC>9</vBC></ICMSSN900></ICMS>"
            "<IPI><IPINT><CST>53</CST></IPINT><IPITrib><CST>50</CST><vBC>1</vBC></IPITrib></IPI>",
            "|,53|,|" },
    };
    // Some cases leave out a whole tax, so the readers also get the result of looking up a child
    // that is not there and must return empty fields.
    for (const auto& c : casos) {
        const xml::Document d = doc(QString::fromLatin1(c.imposto));
        const mapeamento::ICMSDocumento icms = mapeamento::LeICMSNFe(d.root().child(QStringLiteral("ICMS")));
        const mapeamento::IPIDocumento ipi = mapeamento::LeIPINFe(d.root().child(QStringLiteral("IPI")));
        const mapeamento::ContribuicaoDocumento pis
            = mapeamento::LePISNFe(d.root().child(QStringLiteral("PIS")));
        // Joining the three taxes in one string makes a failure show all of them together.
        EXPECT_EQ(icms.situacao + "|" + icms.BaseICMS + "," + ipi.situacao + "|" + ipi.BaseIPI + ","
                + pis.situacao + "|" + pis.base,
            QString::fromLatin1(c.esperado))
            << c.caso;
    }
}

// The CT-e reader is given the parent of ICMS, while the NF-e readers are given the tax element
// itself; passing the wrong level would find no group.
TEST(ImpostosMapeamento, ICMSOfACTeAndTheOtherTaxesOfAnNFe)
{
    const xml::Document cte = doc(QStringLiteral("<ICMS><ICMS90><CST>90</CST><pRedBC>20</pRedBC><vBC>800</"
                                                 "vBC><pICMS>12</pICMS><vICMS>96</vICMS><vCred>5</vCred>"
                                                 "</ICMS90></ICMS>"));
    // For ICMS90 the ST fields are reused: the rate field takes pRedBC (20), the base field
    // repeats vBC (800) and the value field takes vCred (5). The situation is the CST alone, since
    // a CT-e group has no orig.
    const mapeamento::ICMSDocumento icms = mapeamento::LeICMSCTe(cte.root());
    EXPECT_EQ(icms.situacao + "|" + icms.BaseICMS + "|" + icms.AliquotaICMSST + "|" + icms.BaseICMSST + "|"
            + icms.ValorICMSST,
        QStringLiteral("90|800|20|800|5"));
    // An ICMS45 has no value element, and its value is read as 0 and not as empty text.
    const xml::Document isento = doc(QStringLiteral("<ICMS><ICMS45><CST>40</CST></ICMS45></ICMS>"));
    EXPECT_EQ(mapeamento::LeICMSCTe(isento.root()).ValorICMS.texto(), QStringLiteral("0"));
    // ICMSOutraUF leaves the situation empty even though it has a CST of 90.
    const xml::Document outra = doc(QStringLiteral("<ICMS><ICMSOutraUF><CST>90</CST></ICMSOutraUF></ICMS>"));
    EXPECT_TRUE(mapeamento::LeICMSCTe(outra.root()).situacao.isEmpty());

    const xml::Document ipi = doc(QStringLiteral(
        "<IPI><IPITrib><CST>50</CST><vBC>100</vBC><pIPI>5</pIPI><vIPI>5.00</vIPI></IPITrib></IPI>"));
    const mapeamento::IPIDocumento i = mapeamento::LeIPINFe(ipi.root().child(QStringLiteral("IPI")));
    // The string lists rate, base and value, which is not the order of the elements in the XML.
    EXPECT_EQ(i.situacao + "|" + i.AliquotaIPI + "|" + i.BaseIPI + "|" + i.ValorIPI,
        QStringLiteral("50|5|100|5.00"));
    // IPINT carries no amounts, so only its situation is checked.
    const xml::Document ipiNT = doc(QStringLiteral("<IPI><IPINT><CST>53</CST></IPINT></IPI>"));
    EXPECT_EQ(mapeamento::LeIPINFe(ipiNT.root().child(QStringLiteral("IPI"))).situacao, QStringLiteral("53"));

    // One document holds both contributions in different groups, which shows that each reader
    // stays within its own element: PIS gives 06 without amounts and COFINS gives 01 with 7.6 on
    // 100.
    const xml::Document contrib
        = doc(QStringLiteral("<PIS><PISNT><CST>06</CST></PISNT></PIS><COFINS><COFINSAliq><CST>01</"
                             "CST><vBC>100</vBC><pCOFINS>7.6</pCOFINS>"
                             "<vCOFINS>7.60</vCOFINS></COFINSAliq></COFINS>"));
    const mapeamento::ContribuicaoDocumento pis
        = mapeamento::LePISNFe(contrib.root().child(QStringLiteral("PIS")));
    EXPECT_EQ(pis.situacao + "|" + pis.aliquota + "|" + pis.valor, QStringLiteral("06||"));
    const mapeamento::ContribuicaoDocumento cofins
        = mapeamento::LeCOFINSNFe(contrib.root().child(QStringLiteral("COFINS")));
    EXPECT_EQ(cofins.situacao + "|" + cofins.aliquota + "|" + cofins.base + "|" + cofins.valor,
        QStringLiteral("01|7.6|100|7.60"));
}

// The same rule as for the ICMS applies to the contributions: the reader's order of groups
// decides, and a group without CST is skipped together with its base.
TEST(ImpostosMapeamento, ContributionsByTheirFirstFilledGroupInOrder)
{
    // PISQtde gives its value 4.00 but neither its vBC of 9 nor its pPIS of 1. PISST is not among
    // the groups read, so its CST 75 leaves all four fields empty.
    const struct {
        const char* caso;
        const char* grupos;
        const char* esperado; // situation|rate|base|value
    } casos[] = {
        { "Aliq before Outr whatever the order written",
            "<PISOutr><CST>99</CST><vBC>10</vBC><pPIS>2</pPIS><vPIS>0.20</vPIS></PISOutr>"
            "<PISAliq><CST>01</CST><vBC>100</vBC><pPIS>1.65</pPIS><vPIS>1.65</vPIS></PISAliq>",
            "01|1.65|100|1.65" },
        { "Outr reads rate, base and value",
            "<PISOutr><CST>99</CST><vBC>10</vBC><pPIS>2</pPIS><vPIS>0.20</vPIS></PISOutr>", "99|2|10|0.20" },
        { "Qtde reads the value only",
            "<PISQtde><CST>03</CST><vBC>9</vBC><pPIS>1</pPIS><vPIS>4.00</vPIS></PISQtde>", "03|||4.00" },
        { "an empty group is passed over", "<PISAliq><vBC>1</vBC></PISAliq><PISNT><CST>07</CST></PISNT>",
            "07|||" },
        { "no group", "<PISST><CST>75</CST></PISST>", "|||" },
    };
    for (const auto& c : casos) {
        // The groups are wrapped in PIS here, so the cases list only what stands inside it.
        const xml::Document d = doc(QStringLiteral("<PIS>%1</PIS>").arg(QString::fromLatin1(c.grupos)));
        const mapeamento::ContribuicaoDocumento pis
            = mapeamento::LePISNFe(d.root().child(QStringLiteral("PIS")));
        // Three bars separate four fields, so a result with nothing read is three bars and not an
        // empty string.
        EXPECT_EQ(pis.situacao + "|" + pis.aliquota + "|" + pis.base + "|" + pis.valor,
            QString::fromLatin1(c.esperado))
            << c.caso;
    }
}

} // namespace
