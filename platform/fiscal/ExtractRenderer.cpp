/*
 * Lays out the printable extract of a fiscal document from its XML and writes it as a PDF.
 * layout() picks danfe(), dacte() or damdfe() by kind; each parses the text, finds the document's
 * main element, paints bands at fixed coordinates and lets run() produce the pages. The two with
 * item lists feed them from an in-memory pipeline named "itens", whose column names must match the
 * fields that itemBands() binds. layoutCorrectionLetter() follows the same course for event XML.
 * Parse, report and writing errors are turned into ComponentError on the way out.
 */
#include "platform/fiscal/ExtractRenderer.h"

#include <optional>

#include "platform/fiscal/ReportBoxes_p.h"
#include "platform/report/Output.h"
#include "platform/report/Report.h"
#include "platform/text/Decimal.h"
#include "platform/xml/Document.h"

namespace fiscal {

namespace {

using report::Alignment;
using report::Band;
using report::BandKind;
using report::Element;
using report::ElementKind;
using reportboxes::cnpjText;
using reportboxes::kWidth;
using reportboxes::Painter;

// Text that does not parse as a decimal comes back as it stands, so an odd value in the XML is
// still printed instead of stopping the extract.
QString money(const QString& plain, const QString& mask = QStringLiteral("#,##0.00"))
{
    const std::optional<text::Decimal> value = text::Decimal::fromPlainText(plain);
    return value ? value->format(mask) : plain;
}

// Cuts by fixed position and does not check the separators. Seconds and offset are dropped with no
// conversion, so the time printed is the local time written in the document. A bare date such as
// 2024-05-16 has 10 characters and comes back unchanged.
QString dateText(const QString& isoDateTime)
{
    // 2024-05-16T14:05:00-03:00 → 16/05/2024 14:05
    if (isoDateTime.size() < 16)
        return isoDateTime;
    return QStringLiteral("%1/%2/%3 %4")
        .arg(isoDateTime.mid(8, 2), isoDateTime.mid(5, 2), isoDateTime.left(4), isoDateTime.mid(11, 5));
}

// partyOf() fills this by position, and since all the fields are strings, a change in their order
// would swap values without a compile error.
struct Party {
    QString name, document, stateRegistration, street, district, city, uf, zip;
};

// The address element's name is a parameter because it differs by role: enderEmit for the issuer,
// enderDest for the recipient, enderReme for the sender of a CT-e.
Party partyOf(const xml::Node& node, const QString& addressElement)
{
    const xml::Node address = node.child(addressElement);
    // A party carries either a CNPJ or a CPF; the CPF is read only when the CNPJ is empty, and
    // both go through the same formatter.
    QString document = node.childText(QStringLiteral("CNPJ"));
    if (document.isEmpty())
        document = node.childText(QStringLiteral("CPF"));
    // The number joins the street as "Rua A, 12"; without one the comma is left out too.
    const QString number = address.childText(QStringLiteral("nro"));
    return { node.childText(QStringLiteral("xNome")), cnpjText(document),
        node.childText(QStringLiteral("IE")),
        address.childText(QStringLiteral("xLgr"))
            + (number.isEmpty() ? QString() : QStringLiteral(", ") + number),
        address.childText(QStringLiteral("xBairro")), address.childText(QStringLiteral("xMun")),
        address.childText(QStringLiteral("UF")), address.childText(QStringLiteral("CEP")) };
}

// The authorisation as printed, for example "135240000000001 - 16/05/2024 14:05". An empty number
// alone decides that there is no protocol; the time is then ignored.
struct Protocol {
    QString number, received;
    QString text() const
    {
        return number.isEmpty() ? QStringLiteral("Sem protocolo de autorização")
                                : number + QStringLiteral(" - ") + dateText(received);
    }
};

// The header every page repeats: issuer, the extract's name and number, the key with its bar code,
// the nature of the operation and the protocol.
void header(Band& band, const QString& title, const QString& subtitle, const Party& issuer,
    const QString& number, const QString& series, const QString& key, const Protocol& protocol,
    const QString& nature)
{
    // Fills the band from 0 to 39: three boxes side by side (0 to 80, 80 to 112, 112 to 190), then
    // a row of two fields from 31 to 39. Callers place their own content from 40 downwards, so a
    // taller header means moving theirs as well.
    Painter p { band };
    p.box(0, 0, 80, 30);
    p.text(2, 2, 76, 6, issuer.name, 10.5, true);
    p.text(2, 9, 76, 4, issuer.street, 7.5);
    // Printed as "Centro - Campinas / SP", or as "Campinas / SP" when the address has no district.
    const QString place = issuer.city + QStringLiteral(" / ") + issuer.uf;
    p.text(2, 13, 76, 4, issuer.district.isEmpty() ? place : issuer.district + QStringLiteral(" - ") + place,
        7.5);
    if (!issuer.zip.isEmpty())
        p.text(2, 17, 76, 4, QStringLiteral("CEP ") + issuer.zip, 7.5);
    p.text(2, 22, 76, 4,
        QStringLiteral("CNPJ ") + issuer.document + QStringLiteral("   IE ") + issuer.stateRegistration, 7.5);

    p.box(80, 0, 32, 30);
    p.text(81, 1.5, 30, 6, title, 12, true, Alignment::Center);
    // The subtitle is a wrapping memo because its sentence is too long for one line in a cell 30
    // wide.
    Element& sub = band.add(ElementKind::Memo, QStringLiteral("subtitulo"), 81, 8, 30, 8);
    sub.lines = QStringList { subtitle };
    sub.font.size = 5.5;
    sub.alignment = Alignment::Center;
    sub.wordWrap = true;
    p.text(81, 17, 30, 4, QStringLiteral("Nº ") + number, 8, true, Alignment::Center);
    p.text(81, 21, 30, 4, QStringLiteral("Série ") + series, 8, false, Alignment::Center);
    // The number of pages is not known while the bands are being built, so the element names a
    // system value for the report to fill in.
    Element& page = band.add(ElementKind::SystemValue, QStringLiteral("folha"), 81, 25, 30, 4);
    page.systemValue = report::SystemValue::PageNofM;
    page.font.size = 7;
    page.alignment = Alignment::Center;

    p.box(112, 0, 78, 30);
    Element& bars = band.add(ElementKind::Barcode, QStringLiteral("codigoBarras"), 115, 1.5, 72, 11);
    // The bar code takes the bare key. The spaces that groupedKey() adds are only for the readable
    // line below it.
    bars.caption = key;
    p.text(114, 14, 74, 3, QStringLiteral("CHAVE DE ACESSO"), 5.5);
    p.text(114, 17, 74, 4.5, groupedKey(key), 8, true, Alignment::Center);
    p.text(114, 22.5, 74, 3,
        QStringLiteral("Consulta de autenticidade no portal nacional ou da Sefaz autorizadora"), 5.5);

    p.field(0, 31, 112, 8, QStringLiteral("NATUREZA DA OPERAÇÃO"), nature);
    p.field(112, 31, 78, 8, QStringLiteral("PROTOCOLO DE AUTORIZAÇÃO DE USO"), protocol.text());
}

// Takes 19.5 units from its top: 3.5 for the title and two rows of 8. dacte() stacks two blocks,
// at 49 and 69, so the first ends at 68.5, just above the second. Without the extra caption and
// value the third cell of the first row has no text.
void partyBlock(Band& band, double top, const QString& caption, const Party& party,
    const QString& extraCaption = {}, const QString& extraValue = {})
{
    Painter p { band };
    p.title(top, caption);
    top += 3.5;
    p.field(0, top, 120, 8, QStringLiteral("NOME / RAZÃO SOCIAL"), party.name);
    p.field(120, top, 40, 8, QStringLiteral("CNPJ / CPF"), party.document);
    p.field(160, top, 30, 8, extraCaption, extraValue);
    top += 8;
    p.field(0, top, 80, 8, QStringLiteral("ENDEREÇO"), party.street);
    p.field(80, top, 35, 8, QStringLiteral("BAIRRO"), party.district);
    p.field(115, top, 38, 8, QStringLiteral("MUNICÍPIO"), party.city);
    p.field(153, top, 9, 8, QStringLiteral("UF"), party.uf);
    p.field(162, top, 28, 8, QStringLiteral("INSCRIÇÃO ESTADUAL"), party.stateRegistration);
}

// The field serves as the name of the detail element and as the pipeline column it reads, so it
// must be spelt as in the pipeline's column list.
struct Column {
    QString field;
    QString caption;
    double width;
    Alignment alignment;
};

// Column header and detail band over the "itens" pipeline.
void itemBands(report::Report& r, const QList<Column>& columns, const QString& caption)
{
    // The caption boxes start at 4 and are 5 high, which fills the band's 9 exactly.
    Band& head = r.addBand(BandKind::ColumnHeader, QStringLiteral("cabecalhoItens"), 9);
    Painter h { head };
    h.title(0.5, caption);
    Band& detail = r.addBand(BandKind::Detail, QStringLiteral("itens"), 4.2);
    // Caption and data of a column share this running offset, which keeps them aligned. Both
    // callers' widths add up to 190, the span of the header's boxes: 18 + 74 + 16 + 11 + 9 + 20 +
    // 20 + 22 for the notes, 150 + 40 for the CT-e.
    double left = 0;
    for (const Column& c : columns) {
        h.box(left, 4, c.width, 5);
        h.text(left + 0.5, 4.8, c.width - 1, 3.5, c.caption, 5.5, true, c.alignment);
        Element& e = detail.add(ElementKind::DataText, c.field, left + 0.5, 0.3, c.width - 1, 3.8);
        e.field = c.field;
        e.font.size = 7;
        e.alignment = c.alignment;
        left += c.width;
    }
    // The rule lies at 4.1, just inside the detail band's height of 4.2, so it closes each row
    // under the text.
    Element& line = detail.add(ElementKind::Line, QStringLiteral("divisoria"), 0, 4.1, kWidth, 0);
    line.penWidth = 0.1;
}

// Common start of the four layouts, so that they share the same margins.
std::unique_ptr<report::Report> newReport(const QString& name)
{
    auto r = std::make_unique<report::Report>(name);
    r->page.marginLeft = r->page.marginRight = 10;
    r->page.marginTop = r->page.marginBottom = 8;
    return r;
}

// Accepts the bare document, whose root has the wanted name, or a wrapper such as nfeProc that
// holds it as a child. Any other XML is turned away later, when the caller finds no main element.
xml::Node documentNode(const xml::Document& doc, const QString& name)
{
    if (doc.rootName() == name)
        return doc.root();
    return doc.root().child(name);
}

// The protocol is a sibling of the document inside the wrapper, so it is looked up from the root.
// A bare NFe has none there, and the extract then prints the text for a missing protocol.
Protocol protocolOf(const xml::Document& doc, const QString& name)
{
    const xml::Node inf = doc.root().child(name + QStringLiteral("/infProt"));
    return { inf.childText(QStringLiteral("nProt")), inf.childText(QStringLiteral("dhRecbto")) };
}

// Catches whatever standard exception the parser raises, so that callers have a single error type
// to handle.
xml::Document parse(const QString& xml)
{
    try {
        return xml::Document::parse(xml);
    } catch (const std::exception& e) {
        throw ComponentError(QStringLiteral("Extrato: XML ilegível: ") + QString::fromUtf8(e.what()));
    }
}

// The Id is the key behind a prefix: "NFe3524..." gives "3524...". An Id without the prefix is
// used whole, and the key's length and digits are not checked.
QString keyFromId(const xml::Node& inf, const QString& prefix)
{
    const QString id = inf.attribute(QStringLiteral("Id"));
    return id.startsWith(prefix) ? id.mid(prefix.size()) : id;
}

// Report errors are rethrown as ComponentError, with the report's own text kept in the message.
report::Document run(report::Report& r, report::PipelineRegistry& pipelines)
{
    try {
        return r.run(pipelines);
    } catch (const report::Error& e) {
        throw ComponentError(QStringLiteral("Extrato: ") + e.text());
    }
}

// One layout serves models 55 and 65; the consumer flag changes only the title.
report::Document danfe(const QString& text, bool consumer)
{
    const xml::Document doc = parse(text);
    const xml::Node nfe = documentNode(doc, QStringLiteral("NFe"));
    const xml::Node inf = nfe.child(QStringLiteral("infNFe"));
    // This is the check that rejects XML of another kind, since documentNode() does not complain
    // itself.
    if (inf.isNull())
        throw ComponentError(QStringLiteral("Extrato: o XML não é uma NF-e"));
    const QString key = keyFromId(inf, QStringLiteral("NFe"));
    const xml::Node ide = inf.child(QStringLiteral("ide"));
    const Party issuer = partyOf(inf.child(QStringLiteral("emit")), QStringLiteral("enderEmit"));
    const Party recipient = partyOf(inf.child(QStringLiteral("dest")), QStringLiteral("enderDest"));
    const xml::Node totals = inf.child(QStringLiteral("total/ICMSTot"));

    auto r = newReport(QStringLiteral("DANFE"));
    // Must equal the name of the MemoryPipeline registered at the end of this method, which is how
    // the detail band gets its rows.
    r->pipelineName = QStringLiteral("itens");
    // The height of 70 holds the header down to 39, the recipient from 40 to 59.5 and the
    // operation line from 64.5 to 68.5. As a page header it is repeated on each page.
    Band& top = r->addBand(BandKind::PageHeader, QStringLiteral("cabecalho"), 70);
    // Number and series are padded with zeros: 1234 prints as 000001234 and series 1 as 001.
    // Missing or non-numeric text converts to 0 and prints as zeros.
    header(top, consumer ? QStringLiteral("DANFE NFC-e") : QStringLiteral("DANFE"),
        QStringLiteral("Documento Auxiliar da Nota Fiscal Eletrônica"), issuer,
        QStringLiteral("%1").arg(ide.childText(QStringLiteral("nNF")).toLongLong(), 9, 10, QLatin1Char('0')),
        QStringLiteral("%1").arg(ide.childText(QStringLiteral("serie")).toInt(), 3, 10, QLatin1Char('0')),
        key, protocolOf(doc, QStringLiteral("protNFe")), ide.childText(QStringLiteral("natOp")));
    // The first 10 characters of the formatted date and time are the date alone, 16/05/2024.
    partyBlock(top, 40, QStringLiteral("DESTINATÁRIO / REMETENTE"), recipient,
        QStringLiteral("DATA DE EMISSÃO"), dateText(ide.childText(QStringLiteral("dhEmi"))).left(10));
    Painter { top }.text(0, 64.5, kWidth, 4,
        ide.childText(QStringLiteral("tpNF")) == u"0" ? QStringLiteral("Operação: 0 - Entrada")
                                                      : QStringLiteral("Operação: 1 - Saída"),
        7);

    itemBands(*r,
        { { "cProd", "CÓDIGO", 18, Alignment::Left },
            { "xProd", "DESCRIÇÃO DO PRODUTO", 74, Alignment::Left }, { "NCM", "NCM", 16, Alignment::Center },
            { "CFOP", "CFOP", 11, Alignment::Center }, { "uCom", "UN", 9, Alignment::Center },
            { "qCom", "QUANTIDADE", 20, Alignment::Right }, { "vUnCom", "VALOR UNIT.", 20, Alignment::Right },
            { "vProd", "VALOR TOTAL", 22, Alignment::Right } },
        QStringLiteral("DADOS DOS PRODUTOS / SERVIÇOS"));

    std::vector<QVariantList> rows;
    for (const xml::Node& det : inf.children(QStringLiteral("det"))) {
        const xml::Node prod = det.child(QStringLiteral("prod"));
        // Values go in by position, in the order of the column list given to the pipeline below; a
        // new column needs its place in the bands, here and in that list. Amounts are formatted
        // now, so the rows hold finished text.
        rows.push_back({ prod.childText(QStringLiteral("cProd")), prod.childText(QStringLiteral("xProd")),
            prod.childText(QStringLiteral("NCM")), prod.childText(QStringLiteral("CFOP")),
            prod.childText(QStringLiteral("uCom")),
            money(prod.childText(QStringLiteral("qCom")), QStringLiteral("#,##0.000")),
            money(prod.childText(QStringLiteral("vUnCom"))),
            money(prod.childText(QStringLiteral("vProd"))) });
    }

    Band& summary = r->addBand(BandKind::Summary, QStringLiteral("totais"), 40);
    Painter s { summary };
    s.title(1, QStringLiteral("CÁLCULO DO IMPOSTO"));
    // Pairs of caption and ICMSTot element. The loop gives each a sixth of the width, so adding or
    // removing a pair means changing the divisor as well.
    const QList<std::pair<QString, QString>> values = { { "BASE DE CÁLCULO DO ICMS", "vBC" },
        { "VALOR DO ICMS", "vICMS" }, { "VALOR DOS PRODUTOS", "vProd" }, { "VALOR DO FRETE", "vFrete" },
        { "DESCONTO", "vDesc" }, { "VALOR TOTAL DA NOTA", "vNF" } };
    double left = 0;
    for (const auto& [caption, name] : values) {
        s.field(left, 4.5, kWidth / 6, 8, caption, money(totals.childText(name)), Alignment::Right);
        left += kWidth / 6;
    }
    s.title(14, QStringLiteral("DADOS ADICIONAIS"));
    s.box(0, 18, kWidth, 20);
    Element& info = summary.add(ElementKind::Memo, QStringLiteral("infCpl"), 1, 19, kWidth - 2, 18);
    info.lines = QStringList { inf.childText(QStringLiteral("infAdic/infCpl")),
        QStringLiteral("Protocolo de autorização: ") + protocolOf(doc, QStringLiteral("protNFe")).text() };
    // The additional information is free text of any length, so it wraps inside its box.
    info.wordWrap = true;
    info.font.size = 7;

    report::PipelineRegistry pipelines;
    // The rows are moved into the pipeline, so the vector must not be used after this statement.
    pipelines.add(std::make_unique<report::MemoryPipeline>(QStringLiteral("itens"),
        QStringList { "cProd", "xProd", "NCM", "CFOP", "uCom", "qCom", "vUnCom", "vProd" }, std::move(rows)));
    return run(*r, pipelines);
}

report::Document dacte(const QString& text)
{
    const xml::Document doc = parse(text);
    const xml::Node cte = documentNode(doc, QStringLiteral("CTe"));
    const xml::Node inf = cte.child(QStringLiteral("infCte"));
    if (inf.isNull())
        throw ComponentError(QStringLiteral("Extrato: o XML não é um CT-e"));
    const QString key = keyFromId(inf, QStringLiteral("CTe"));
    const xml::Node ide = inf.child(QStringLiteral("ide"));

    auto r = newReport(QStringLiteral("DACTE"));
    r->pipelineName = QStringLiteral("itens");
    // The height of 108 is shared out by hand: header to 39, route 40 to 48, sender 49 to 68.5,
    // recipient 69 to 88.5, cargo 89 to 100.5. Moving one part means checking those below it.
    Band& top = r->addBand(BandKind::PageHeader, QStringLiteral("cabecalho"), 108);
    header(top, QStringLiteral("DACTE"),
        QStringLiteral("Documento Auxiliar do Conhecimento de Transporte Eletrônico"),
        partyOf(inf.child(QStringLiteral("emit")), QStringLiteral("enderEmit")),
        QStringLiteral("%1").arg(ide.childText(QStringLiteral("nCT")).toLongLong(), 9, 10, QLatin1Char('0')),
        QStringLiteral("%1").arg(ide.childText(QStringLiteral("serie")).toInt(), 3, 10, QLatin1Char('0')),
        key, protocolOf(doc, QStringLiteral("protCTe")),
        ide.childText(QStringLiteral("CFOP")) + QStringLiteral(" - ")
            + ide.childText(QStringLiteral("natOp")));
    Painter p { top };
    p.field(0, 40, 95, 8, QStringLiteral("INÍCIO DA PRESTAÇÃO"),
        ide.childText(QStringLiteral("xMunIni")) + QStringLiteral(" / ")
            + ide.childText(QStringLiteral("UFIni")));
    p.field(95, 40, 95, 8, QStringLiteral("TÉRMINO DA PRESTAÇÃO"),
        ide.childText(QStringLiteral("xMunFim")) + QStringLiteral(" / ")
            + ide.childText(QStringLiteral("UFFim")));
    partyBlock(top, 49, QStringLiteral("REMETENTE"),
        partyOf(inf.child(QStringLiteral("rem")), QStringLiteral("enderReme")), QStringLiteral("EMISSÃO"),
        dateText(ide.childText(QStringLiteral("dhEmi"))).left(10));
    partyBlock(top, 69, QStringLiteral("DESTINATÁRIO"),
        partyOf(inf.child(QStringLiteral("dest")), QStringLiteral("enderDest")));
    const xml::Node cargo = inf.child(QStringLiteral("infCTeNorm/infCarga"));
    p.title(89, QStringLiteral("INFORMAÇÕES DA CARGA"));
    p.field(
        0, 92.5, 90, 8, QStringLiteral("PRODUTO PREDOMINANTE"), cargo.childText(QStringLiteral("proPred")));
    p.field(90, 92.5, 50, 8, QStringLiteral("VALOR DA CARGA"),
        money(cargo.childText(QStringLiteral("vCarga"))), Alignment::Right);
    // A single quantity is shown, and the caption of its field is the measure's name taken from
    // the document itself.
    const xml::Node quantity = cargo.child(QStringLiteral("infQ"));
    p.field(140, 92.5, 50, 8, quantity.childText(QStringLiteral("tpMed")),
        money(quantity.childText(QStringLiteral("qCarga")), QStringLiteral("#,##0.0000")), Alignment::Right);

    itemBands(*r,
        { { "xNome", "COMPONENTE DO VALOR DA PRESTAÇÃO", 150, Alignment::Left },
            { "vComp", "VALOR", 40, Alignment::Right } },
        QStringLiteral("COMPONENTES DO VALOR DA PRESTAÇÃO DO SERVIÇO"));
    std::vector<QVariantList> rows;
    const xml::Node prest = inf.child(QStringLiteral("vPrest"));
    // Each Comp becomes one row of name and amount, matching the pipeline's two columns.
    for (const xml::Node& comp : prest.children(QStringLiteral("Comp")))
        rows.push_back(
            { comp.childText(QStringLiteral("xNome")), money(comp.childText(QStringLiteral("vComp"))) });

    Band& summary = r->addBand(BandKind::Summary, QStringLiteral("totais"), 12);
    Painter s { summary };
    // Both totals are read from the document and not summed from the rows above, so they print
    // what the issuer declared.
    s.field(0, 2, 95, 8, QStringLiteral("VALOR TOTAL DA PRESTAÇÃO DO SERVIÇO"),
        money(prest.childText(QStringLiteral("vTPrest"))), Alignment::Right);
    s.field(95, 2, 95, 8, QStringLiteral("VALOR A RECEBER"), money(prest.childText(QStringLiteral("vRec"))),
        Alignment::Right);

    report::PipelineRegistry pipelines;
    pipelines.add(std::make_unique<report::MemoryPipeline>(
        QStringLiteral("itens"), QStringList { "xNome", "vComp" }, std::move(rows)));
    return run(*r, pipelines);
}

// MDF-e and other kinds: the header and the document's key facts, no item list.
report::Document damdfe(const QString& text)
{
    const xml::Document doc = parse(text);
    const xml::Node mdfe = documentNode(doc, QStringLiteral("MDFe"));
    const xml::Node inf = mdfe.child(QStringLiteral("infMDFe"));
    if (inf.isNull())
        throw ComponentError(QStringLiteral("Extrato: o XML não é um MDF-e"));
    const xml::Node ide = inf.child(QStringLiteral("ide"));
    auto r = newReport(QStringLiteral("DAMDFE"));
    // The whole page is this one detail band. No pipeline is named and the registry passed to
    // run() stays empty, because every text is placed here directly.
    Band& top = r->addBand(BandKind::Detail, QStringLiteral("cabecalho"), 60);
    header(top, QStringLiteral("DAMDFE"),
        QStringLiteral("Documento Auxiliar do Manifesto Eletrônico de Documentos Fiscais"),
        partyOf(inf.child(QStringLiteral("emit")), QStringLiteral("enderEmit")),
        QStringLiteral("%1").arg(ide.childText(QStringLiteral("nMDF")).toLongLong(), 9, 10, QLatin1Char('0')),
        QStringLiteral("%1").arg(ide.childText(QStringLiteral("serie")).toInt(), 3, 10, QLatin1Char('0')),
        keyFromId(inf, QStringLiteral("MDFe")), protocolOf(doc, QStringLiteral("protMDFe")),
        QStringLiteral("Carregamento ") + ide.childText(QStringLiteral("UFIni")) + QStringLiteral(" → ")
            + ide.childText(QStringLiteral("UFFim")));
    const xml::Node totals = inf.child(QStringLiteral("tot"));
    Painter p { top };
    p.field(0, 41, 63, 8, QStringLiteral("QUANTIDADE DE DOCUMENTOS"),
        totals.childText(QStringLiteral("qNFe")) + totals.childText(QStringLiteral("qCTe")));
    p.field(63, 41, 63, 8, QStringLiteral("VALOR DA CARGA"),
        money(totals.childText(QStringLiteral("vCarga"))), Alignment::Right);
    p.field(126, 41, 64, 8, QStringLiteral("PESO BRUTO"),
        money(totals.childText(QStringLiteral("qCarga")), QStringLiteral("#,##0.0000")), Alignment::Right);
    report::PipelineRegistry pipelines;
    return run(*r, pipelines);
}

} // namespace

// A key of 44 digits gives 11 groups of four. When the length is no multiple of four the last
// group is shorter, so "123456" gives "1234 56", and an empty key gives an empty text.
QString groupedKey(const QString& key)
{
    QStringList groups;
    for (qsizetype i = 0; i < key.size(); i += 4)
        groups << key.mid(i, 4);
    return groups.join(u' ');
}

report::Document ReportExtractRenderer::layout(DocumentKind kind, const QString& xml) const
{
    switch (kind) {
    case DocumentKind::Nfe:
        return danfe(xml, false);
    case DocumentKind::Nfce:
        return danfe(xml, true);
    case DocumentKind::Cte:
        return dacte(xml);
    // MDF-e leaves the switch for the final return, which also takes any value outside the
    // enumeration; damdfe() then throws unless the XML holds an infMDFe.
    case DocumentKind::Mdfe:
        break;
    }
    return damdfe(xml);
}

report::Document ReportExtractRenderer::layoutCorrectionLetter(const QString& text) const
{
    const xml::Document doc = parse(text);
    // Both the event sent and the authority's answer have an infEvento; only the one with a
    // detEvento child carries the correction. Matching on local-name() finds it whatever the
    // namespace or the wrapper around it.
    const QList<xml::Node> found
        = doc.select(QStringLiteral("//*[local-name()='infEvento'][*[local-name()='detEvento']]"));
    if (found.isEmpty())
        throw ComponentError(QStringLiteral("Extrato: o XML não é uma carta de correção"));
    const xml::Node inf = found.first();
    const QString key = inf.childText(QStringLiteral("chNFe"));
    // The answer's infEvento, found under retEvento, holds the registration number and time. It is
    // optional: a letter without an answer still prints, with a text saying that it has no
    // protocol.
    const QList<xml::Node> registered
        = doc.select(QStringLiteral("//*[local-name()='retEvento']/*[local-name()='infEvento']"));
    const xml::Node ret = registered.isEmpty() ? xml::Node() : registered.first();

    auto r = newReport(QStringLiteral("CCe"));
    Band& band = r->addBand(BandKind::Detail, QStringLiteral("carta"), 120);
    Painter p { band };
    p.box(0, 0, kWidth, 26);
    p.text(2, 2, 110, 7, QStringLiteral("CARTA DE CORREÇÃO ELETRÔNICA"), 12, true);
    p.text(2, 10, 110, 4, QStringLiteral("CNPJ do autor: ") + cnpjText(inf.childText(QStringLiteral("CNPJ"))),
        8);
    p.text(2, 15, 110, 4,
        QStringLiteral("Sequência do evento: ") + inf.childText(QStringLiteral("nSeqEvento")), 8);
    Element& bars = band.add(ElementKind::Barcode, QStringLiteral("codigoBarras"), 115, 2, 72, 11);
    bars.caption = key;
    p.text(114, 15, 74, 4.5, groupedKey(key), 8, true, Alignment::Center);
    p.field(0, 27, kWidth, 8, QStringLiteral("PROTOCOLO DE REGISTRO"),
        ret.isNull() ? QStringLiteral("Sem protocolo de registro")
                     : ret.childText(QStringLiteral("nProt")) + QStringLiteral(" - ")
                + dateText(ret.childText(QStringLiteral("dhRegEvento"))));
    p.title(37, QStringLiteral("CORREÇÃO"));
    p.box(0, 41, kWidth, 40);
    // The correction's memo sits inside a box of fixed height, 41 to 81, and the terms of use
    // start below it at 83, so longer text does not push them down.
    Element& correction = band.add(ElementKind::Memo, QStringLiteral("xCorrecao"), 1, 42, kWidth - 2, 38);
    correction.lines = QStringList { inf.childText(QStringLiteral("detEvento/xCorrecao")) };
    correction.wordWrap = true;
    correction.font.size = 9;
    p.title(83, QStringLiteral("CONDIÇÕES DE USO"));
    Element& terms = band.add(ElementKind::Memo, QStringLiteral("xCondUso"), 1, 87, kWidth - 2, 30);
    terms.lines = QStringList { inf.childText(QStringLiteral("detEvento/xCondUso")) };
    terms.wordWrap = true;
    terms.font.size = 7;
    report::PipelineRegistry pipelines;
    return run(*r, pipelines);
}

namespace {

// Does for the file what run() does for the layout, so an output error reaches the caller as
// ComponentError too.
void write(const report::Document& document, const QString& pdfFile)
{
    try {
        report::writePdf(document, pdfFile);
    } catch (const report::Error& e) {
        throw ComponentError(QStringLiteral("Extrato: ") + e.text());
    }
}

} // namespace

void ReportExtractRenderer::render(DocumentKind kind, const QString& xml, const QString& pdfFile)
{
    // The layout is complete before writing starts, so XML of the wrong kind throws without
    // touching an existing PDF.
    write(layout(kind, xml), pdfFile);
}

void ReportExtractRenderer::renderCorrectionLetter(const QString& xml, const QString& pdfFile)
{
    write(layoutCorrectionLetter(xml), pdfFile);
}

} // namespace fiscal
