/*
 * Reads from NF-e and CT-e trees the parts that older layouts place elsewhere, and returns plain
 * structs of texts. The header starts from LeCabecalho and then has its issue date replaced where
 * the older element holds it. The two public readers of a CT-e's listed documents each choose the
 * node lists of their layout and pass them to one shared builder, so the caller has to pick the
 * reader that fits the layout.
 */
#include "purchase/import/DocumentoMapeamentoLegado.h"

namespace mapeamento {

TomadorCTe LeTomadorCTe(const xml::Node& infCte)
{
    const xml::Node ide = infCte.child(QStringLiteral("ide"));
    // A document written with the later element name is read as toma03.
    QString toma = ide.childText(QStringLiteral("toma3/toma"));
    if (toma.isEmpty())
        toma = ide.childText(QStringLiteral("toma03/toma"));
    struct Papel {
        const char* toma;
        const char* caminho;
        const char* papel;
    };
    static const Papel papeis[] = { { "1", "exped/CNPJ", "Expedidor" }, { "2", "receb/CNPJ", "Recebedor" },
        { "3", "dest/CNPJ", "Destinatario" }, { "4", "ide/toma4/CNPJ", "Tomador" } };
    // The match is on the exact text: "3" gives dest/CNPJ with "Destinatario", while "0", "03" or
    // an empty code matches no row and falls through to the sender. The role is set even when the
    // CNPJ is missing.
    for (const Papel& p : papeis)
        if (toma == QLatin1String(p.toma))
            return { infCte.childText(QString::fromLatin1(p.caminho)), QString::fromLatin1(p.papel) };
    return { infCte.childText(QStringLiteral("rem/CNPJ")), QStringLiteral("Remetente") };
}

CabecalhoDocumento LeCabecalhoLegado(const xml::Node& info, bool nfe)
{
    CabecalhoDocumento c = LeCabecalho(info, nfe);
    const xml::Node ide = info.child(QStringLiteral("ide"));
    // With only a dEmi of "2012-03-05" the date becomes "05/03/2012"; a filled dhEmi, or a CT-e,
    // keeps what LeCabecalho read.
    if (nfe && ide.childText(QStringLiteral("dhEmi")).isEmpty())
        c.DataEmissao = DataDoXML(ide.childText(QStringLiteral("dEmi")));
    return c;
}

namespace {

QString especieModelo(const QString& modelo)
{
    if (modelo == QLatin1String("01") || modelo == QLatin1String("1"))
        return QStringLiteral("NF");
    if (modelo == QLatin1String("04") || modelo == QLatin1String("4"))
        return QStringLiteral("NFP");
    return {};
}

} // namespace

namespace {

std::vector<DocumentoRemetente> documentos(const QList<xml::Node>& notas, const QList<xml::Node>& nfes)
{
    std::vector<DocumentoRemetente> lidos;
    for (const xml::Node& nf : notas) {
        DocumentoRemetente d;
        d.DataEmissao = DataDoXML(nf.childText(QStringLiteral("dEmi")));
        d.serie = nf.childText(QStringLiteral("serie"));
        d.numero = nf.childText(QStringLiteral("nDoc"));
        d.modelo = nf.childText(QStringLiteral("mod"));
        d.valor = nf.childText(QStringLiteral("vNF"));
        d.especie = especieModelo(d.modelo);
        lidos.push_back(d);
    }
    // These entries follow the paper invoices and carry just the key: date, series, number and
    // value stay empty, so test nfe before using them.
    for (const xml::Node& nfe : nfes) {
        DocumentoRemetente d;
        d.nfe = true;
        d.chave = nfe.childText(QStringLiteral("chave"));
        d.especie = d.modelo = QStringLiteral("NFe");
        lidos.push_back(d);
    }
    return lidos;
}

} // namespace

std::vector<DocumentoRemetente> DocumentosRemetente(const xml::Node& infCte)
{
    const xml::Node rem = infCte.child(QStringLiteral("rem"));
    QList<xml::Node> notas = rem.children(QStringLiteral("infNF"));
    // The fallback replaces an empty list and never adds to a filled one: one infNF under rem
    // hides two under infCTeNorm.
    if (notas.isEmpty())
        notas = infCte.child(QStringLiteral("infCTeNorm")).children(QStringLiteral("infNF"));
    return documentos(notas, rem.children(QStringLiteral("infNFe")));
}

std::vector<DocumentoRemetente> DocumentosInfDoc(const xml::Node& infCte)
{
    const xml::Node infDoc = infCte.child(QStringLiteral("infCTeNorm/infDoc"));
    return documentos(infDoc.children(QStringLiteral("infNF")), infDoc.children(QStringLiteral("infNFe")));
}

} // namespace mapeamento
