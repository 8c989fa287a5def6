/*
 * Builds fiscal documents as XML text and scripts the server's answers for them, so that tests can
 * load, map and save a document without a database. The document builders put a test's fragments
 * into a fixed frame whose amounts agree with each other. The rule functions register answers on a
 * MapeamentoServidor, and some of these read its maps when a statement arrives. The fixture
 * template fills those maps, registers the shared rules and checks the scripted dialogs after each
 * test; the save tests add their own rules through regrasGravacaoSegundaGeracao.
 */
#pragma once

// Small documents of the older layouts (a CT-e 1.04 and 2.00, an NF-e 3.10) as suppliers wrote
// them, and the reads both older generations of the mapping form make, for their tests.

#include "purchase/import/tests/MapeamentoServidor.h"

namespace mapeamento_teste {

// The parts of the CT-e 1.04 that tests vary. With the defaults the document is complete, so a
// test sets just the part it is about.
struct OpcoesCTe104 {
    // cte104 writes a fixed toma4 after this fragment, so replacing it with empty text still
    // leaves that element in ide.
    QString tomador = QStringLiteral("<toma03><toma>0</toma></toma03>");
    QString componentes; // the Comp elements of vPrest
    // The default lists one paper invoice with its data and one NF-e given by key alone; the data
    // of the latter comes from the NOTA_FISCAL answer below.
    QString rem = QStringLiteral(
        "<infNF><mod>01</mod><serie>2</serie><nDoc>345</nDoc><dEmi>2012-03-01</dEmi>"
        "<vNF>800.00</vNF></infNF><infNFe><chave>43120311222333000181550010000099991000099990"
        "</chave></infNFe>");
    // This is placed before cobr inside infCTeNorm.
    QString norm; // extra content of infCTeNorm
    QString cobr = QStringLiteral("<fat><nFat>512</nFat><vOrig>1500.00</vOrig><vLiq>1500.00</vLiq></fat>");
};

// The amounts agree: 12 percent of the base 1500.00 is the 180.00 of ICMS, and the fat element has
// the same 1500.00 as vTPrest.
inline QString cte104(const OpcoesCTe104& o = {})
{
    // The arg call with several values fills the markers in one pass, so a percent sign inside a
    // fragment is not taken for a marker. The arguments must stay in the order %1 to %8.
    return QStringLiteral(
        "<cteProc xmlns=\"http://www.portalfiscal.inf.br/cte\" versao=\"1.04\"><CTe><infCte Id=\"CTe%1\" "
        "versao=\"1.04\"><ide><CFOP>6353</CFOP><serie>1</serie><nCT>512</nCT><dhEmi>2012-03-05T10:00:00</"
        "dhEmi>"
        "%2<toma4><CNPJ>44444444000144</CNPJ></toma4></ide>"
        "<emit><CNPJ>%3</CNPJ></emit><rem><CNPJ>00000000000100</CNPJ>%4</rem>"
        "<exped><CNPJ>11111111000111</CNPJ></exped><receb><CNPJ>22222222000122</CNPJ></receb>"
        "<dest><CNPJ>%5</CNPJ></dest>"
        "<vPrest><vTPrest>1500.00</vTPrest><vRec>1500.00</vRec>%6</vPrest>"
        "<imp><ICMS><ICMS00><CST>00</CST><vBC>1500.00</vBC><pICMS>12.00</pICMS><vICMS>180.00</vICMS></ICMS00>"
        "</ICMS></imp><infCTeNorm>%7<cobr>%8</cobr></infCTeNorm></infCte></CTe></cteProc>")
        .arg(kChaveCTe, o.tomador, kCnpjEmitente, o.rem, kCnpjEmpresa, o.componentes, o.norm, o.cobr);
}

// The reads of the older generations' own statements: the PIS/COFINS DE/PARA and situations, and
// the company's issued NF-e of a related key (number 9999 of 02/03/2012).
inline void regrasGeracoesAnteriores(MapeamentoServidor& db)
{
    // The handler holds db by reference and looks the code up when the statement arrives, so a
    // test may change deParaPisCofins after registering the rules. db must therefore outlive its
    // use by the server.
    db.server.addHandler(QStringLiteral("FROM NORVA_MAT\\.DEPARA_ST_PIS_COFINS\\s+WHERE"), [&db](Call& call) {
        const auto d
            = db.deParaPisCofins.find(call.value(QStringLiteral("CODIGO_ST_PIS_COFINS_DE")).toString());
        // An unknown code gives a result without rows, not a row with an empty value; 01 gives one
        // row with 50 when the fixture's maps are in place.
        return Answer::result({ { "CODIGO_ST_PIS_COFINS_PARA", FieldType::String, 3 } },
            d == db.deParaPisCofins.end() ? std::vector<Row> {} : std::vector<Row> { { d->second } });
    });
    db.server.addHandler(
        QStringLiteral("CODIGO_SITUACAO_PIS_COFINS FROM NORVA_FIS\\.SITUACAO_TRIBUTARIA_PIS_COFINS"),
        [&db](Call& call) {
            // The code asked for is returned as it came if it is listed; otherwise there is no
            // row, which reads as a situation that does not exist.
            const QString s = call.value(QStringLiteral("CODIGO_SITUACAO_PIS_COFINS")).toString();
            return Answer::result({ { "CODIGO_SITUACAO_PIS_COFINS", FieldType::String, 3 } },
                db.situacoesPisCofins.count(s) ? std::vector<Row> { { s } } : std::vector<Row> {});
        });
    // This answer is fixed and does not look at the key that was asked for. The values of the row
    // follow the order of the columns above them.
    db.server.addResult(QStringLiteral("FROM NORVA_NFE\\.NOTA_FISCAL"),
        { { "ID_NOTA_FISCAL", FieldType::Float }, { "TIPO_DOCUMENTO", FieldType::String, 1 },
            { "SEQUENCIAL_NOTA", FieldType::Float }, { "ESPECIE", FieldType::String, 5 },
            { "SERIE", FieldType::String, 3 }, { "NUMERO_DOCUMENTO", FieldType::Float },
            { "DATA_EMISSAO", FieldType::DateTime } },
        { { 1.0, QStringLiteral("S"), 77.0, QStringLiteral("NFE"), QStringLiteral("1"), 9999.0,
            QDate(2012, 3, 2) } });
}

// A listed order that is no direct one, whose item of the material sets stock room 6.
inline void ordemDoMaterial(MapeamentoServidor& db)
{
    db.server.addResult(QStringLiteral("NVL\\(DIRETA, 0\\) DIRETA FROM NORVA_MAT\\.ORDEM_COMPRA"),
        { { "DIRETA", FieldType::Float } }, { { 0.0 } });
    // The row reads stock room 6, no direct application, company 3, in the order of the columns.
    db.server.addResult(QStringLiteral("DECODE\\(S\\.TIPO, 2, 1, 0\\) APLICACAO_DIRETA"),
        { { "CODIGO_ALMOXARIFADO", FieldType::Float }, { "APLICACAO_DIRETA", FieldType::Float },
            { "CODIGO_EMPRESA", FieldType::Float } },
        { { 6.0, 0.0, 3.0 } });
}

// What the second generation's save reads besides the current form's: the category's quantity
// rule, the units and their purchase factor (1).
inline void regrasGravacaoSegundaGeracao(MapeamentoServidor& db)
{
    regrasGeracoesAnteriores(db);
    // Zero switches the category's rule off.
    db.server.addResult(QStringLiteral("^SELECT INFORMAR_QTDE_AUX_MOV_ESTOQUE FROM"),
        { { "INFORMAR_QTDE_AUX_MOV_ESTOQUE", FieldType::Float } }, { { 0.0 } });
    // With factor 1 a quantity passes through unchanged: 7 purchased units are saved as 7.
    db.fatorCompra(1.0);
    // The answer repeats the unit that was asked for, so whatever unit a line carries exists.
    db.server.addHandler(
        QStringLiteral("CODIGO_UNIDADE_MEDIDA FROM NORVA_MAT\\.UNIDADE_MEDIDA"), [](Call& call) {
            return Answer::result({ { "CODIGO_UNIDADE_MEDIDA", FieldType::String, 6 } },
                { { call.value(QStringLiteral("CODIGO_UNIDADE_MEDIDA")) } });
        });
}

// What the tests of both older generations start from: two categories, an active and a blocked
// material, the natures, situations and DE/PARA rows of a freight from another state, and the
// reads of the older generations' own statements; a line cell read or written as the grid does.
template<class Form> class GeracaoAnteriorTeste : public ::testing::Test {
protected:
    // The handlers registered in the constructor refer to this db and to the fixture itself, so a
    // test changes an answer by changing the maps here.
    MapeamentoServidor db;
    ui::ScriptedHost host;

    GeracaoAnteriorTeste()
    {
        db.categorias = { { 30, { QStringLiteral("FRETES"), {} } }, { 31, { QStringLiteral("OUTRA"), {} } } };
        // Material 11 has situation B and is therefore refused by the material handler below; 10
        // keeps the default situation.
        db.materiais = { { 10, { QStringLiteral("CARNE BOVINA"), QStringLiteral("KG") } },
            { 11, { QStringLiteral("CAIXA"), QStringLiteral("CX"), QStringLiteral("B") } } };
        db.naturezas = { { 1353, QStringLiteral("DE") }, { 2353, QStringLiteral("FE") },
            { 2102, QStringLiteral("FE") }, { 1102, QStringLiteral("DE") } };
        // Both 00 and 000 are listed because a CT-e gives the CST alone, while an NF-e puts the
        // orig in front of it.
        db.situacoesICMS = { { QStringLiteral("00"), QStringLiteral("1") },
            { QStringLiteral("000"), QStringLiteral("1") }, { QStringLiteral("040"), QStringLiteral("2") } };
        db.situacoesIPI = { { QStringLiteral("49"), QStringLiteral("2") } };
        db.situacoesPisCofins = { { QStringLiteral("50"), { QStringLiteral("1"), {}, {}, {}, {} } } };
        // The targets 2353 and 2102 are also in naturezas, so a translated CFOP is found there. A
        // new pair needs its target added to that map as well.
        db.deParaCfop = { { QStringLiteral("6353"), QStringLiteral("2353") },
            { QStringLiteral("6102"), QStringLiteral("2102") } };
        db.deParaIcms = { { QStringLiteral("040"), QStringLiteral("040") } };
        db.deParaIpi = { { QStringLiteral("053"), QStringLiteral("49") } };
        // The target 50 is in situacoesPisCofins, so the translated situation is also found when
        // it is looked up.
        db.deParaPisCofins = { { QStringLiteral("01"), QStringLiteral("50") } };
        db.server.addHandler(
            QStringLiteral("M\\.NOME, M\\.CODIGO_UNIDADE_MEDIDA FROM NORVA_MAT\\.V_MATERIAL"),
            [this](Call& call) {
                // The parameter is turned into a number to match the keys of the map.
                const auto m = db.materiais.find(call.value(QStringLiteral("CODIGO_MATERIAL")).toDouble());
                std::vector<Row> rows;
                if (m != db.materiais.end() && m->second.situacao == QLatin1String("D"))
                    rows.push_back({ m->second.nome, m->second.unidade });
                // An unknown material and a blocked one look the same to the form: both give no
                // row, and only situation D gives name and unit.
                return Answer::result(
                    { { "NOME", FieldType::String, 60 }, { "CODIGO_UNIDADE_MEDIDA", FieldType::String, 6 } },
                    rows);
            });
        db.server.addResult(QStringLiteral("^SELECT INFORMAR_QTDE_AUX_MOV_ESTOQUE FROM"),
            { { "INFORMAR_QTDE_AUX_MOV_ESTOQUE", FieldType::Float } }, { { 0.0 } });
        regrasGeracoesAnteriores(db);
    }

    // Scripted messages are checked here for each test; a derived fixture that overrides TearDown
    // has to call this one to keep the check.
    void TearDown() override { host.verify(); }

    // The exit handler is called as well, because setting the text alone does not run it.
    static void categoria(Form& f, const char* numero)
    {
        f.edt_CategoriaEntrada.SetText(QString::fromLatin1(numero));
        f.edt_CategoriaEntradaExit(&f.edt_CategoriaEntrada);
    }

    // Reads from the current row, so the test has to move the cursor first if it wants another
    // line.
    static QString t(Form& f, const char* campo)
    {
        return f.RxMemoryData.FieldByName(QString::fromLatin1(campo))->AsString();
    }
    static double n(Form& f, const char* campo)
    {
        return f.RxMemoryData.FieldByName(QString::fromLatin1(campo))->AsFloat();
    }

    // Writes a PARA cell as the grid does; a refusal ends the write silently.
    static void escreve(Form& f, const char* campo, const QString& valor)
    {
        // Edit is called only from Browse, so several cells can be written in the same edit. The
        // row is not posted here and stays in edit afterwards.
        if (f.RxMemoryData.State() == db::DataSetState::Browse)
            f.RxMemoryData.Edit();
        // Only ui::Abort is swallowed; any other exception still fails the test.
        try {
            f.RxMemoryData.FieldByName(QString::fromLatin1(campo))->SetAsString(valor);
        } catch (const ui::Abort&) {
        }
    }
};

// The parts of the CT-e 2.00 that tests vary, with defaults that again give a complete document.
struct OpcoesCTe200 {
    QString componentes; // the Comp elements of vPrest
    // The defaults mix models 1, 4 and 55 with an NF-e given by key. Only the first infNF has a
    // date and a value; the other two lack them, so reading has to cope with missing elements.
    QString infDoc = QStringLiteral(
        "<infNF><mod>1</mod><serie>2</serie><nDoc>345</nDoc><dEmi>2014-03-01</dEmi><vNF>800.00</vNF></infNF>"
        "<infNF><mod>4</mod><nDoc>346</nDoc></infNF><infNF><mod>55</mod><nDoc>347</nDoc></infNF>"
        "<infNFe><chave>43140311222333000181550010000099991000099990</chave></infNFe>");
    QString cobr = QStringLiteral("<fat><nFat>612</nFat><vOrig>1500.00</vOrig><vLiq>1500.00</vLiq></fat>");
    // Only the group is given here; cte200 adds the ICMS element around it.
    QString icms = QStringLiteral(
        "<ICMS00><CST>00</CST><vBC>1500.00</vBC><pICMS>12.00</pICMS><vICMS>180.00</vICMS></ICMS00>");
};

// Unlike the 1.04 builder, this one places the related documents under infDoc in infCTeNorm and
// has the document number 612, against 512 there.
inline QString cte200(const OpcoesCTe200& o = {})
{
    return QStringLiteral(
        "<cteProc xmlns=\"http://www.portalfiscal.inf.br/cte\" versao=\"2.00\"><CTe><infCte Id=\"CTe%1\" "
        "versao=\"2.00\"><ide><CFOP>6353</CFOP><serie>1</serie><nCT>612</nCT>"
        "<dhEmi>2014-03-05T10:00:00</dhEmi><cMunIni>4314902</cMunIni><cMunFim>4205407</cMunFim>"
        "<toma03><toma>3</toma></toma03></ide><emit><CNPJ>%2</CNPJ></emit><dest><CNPJ>%3</CNPJ></dest>"
        "<vPrest><vTPrest>1500.00</vTPrest><vRec>1500.00</vRec>%4</vPrest><imp><ICMS>%5</ICMS></imp>"
        "<infCTeNorm><infDoc>%6</infDoc><cobr>%7</cobr></infCTeNorm></infCte></CTe></cteProc>")
        .arg(kChaveCTe, kCnpjEmitente, kCnpjEmpresa, o.componentes, o.icms, o.infDoc, o.cobr);
}

// An NF-e 3.10 with its items (det elements), two volumes and three duplicates.
inline QString nfe310(const QString& itens)
{
    // The totals agree: 100.00 + 7.00 - 10.00 + 5.00 = 102.00 = 3 x 34.00, so a change to one
    // amount needs the others adjusted. The two volumes differ in kind and weight, net 9.5 + 90.0
    // = 99.5 and gross 10.5 + 95.0 = 105.5, so taking one volume and adding both give different
    // results. Empty itens leaves the document without det elements.
    return QStringLiteral(
        "<nfeProc xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"3.10\"><NFe><infNFe Id=\"NFe%1\" "
        "versao=\"3.10\"><ide><mod>55</mod><serie>1</serie><nNF>4711</nNF>"
        "<dhEmi>2015-05-09T14:30:00-03:00</dhEmi></ide><emit><CNPJ>%2</CNPJ></emit><dest><CNPJ>%3</CNPJ></"
        "dest>%4"
        "<total><ICMSTot><vProd>100.00</vProd><vFrete>7.00</vFrete><vDesc>10.00</vDesc><vOutro>5.00</vOutro>"
        "<vNF>102.00</vNF></ICMSTot></total><transp><transporta><UF>SC</UF></transporta>"
        "<veicTransp><placa>ABC1234</placa></veicTransp>"
        "<vol><esp>CX</esp><pesoL>9.5</pesoL><pesoB>10.5</pesoB></vol>"
        "<vol><esp>PALETE</esp><pesoL>90.0</pesoL><pesoB>95.0</pesoB></vol></transp>"
        "<cobr><dup><nDup>001</nDup><dVenc>2015-06-09</dVenc><vDup>34.00</vDup></dup>"
        "<dup><nDup>002</nDup><dVenc>2015-07-09</dVenc><vDup>34.00</vDup></dup>"
        "<dup><nDup>003</nDup><dVenc>2015-08-09</dVenc><vDup>34.00</vDup></dup></cobr>"
        "</infNFe></NFe></nfeProc>")
        .arg(kChaveNFe, kCnpjEmitente, kCnpjEmpresa, itens);
}

} // namespace mapeamento_teste
