/*
 * Turns a load or a single order into the XML text the traceability service receives. The
 * SerializaObjetoXML overloads nest: a load calls the order's, which calls those for quarters and
 * boxes, each appending one element under the parent it is given. monta builds the tree inside a
 * temporary wrapper, serializes it and cuts the wrapper's text away, so the two public functions
 * differ only in how much of it they remove. Elements come out in the order of the calls, so
 * moving a line changes the document.
 */
#include "integrations/services/SafeTraceTipos.h"

#include "platform/xml/Document.h"

namespace safetrace {

namespace {

// Writes a property as a child element of the node it was made for. It holds only a reference, so
// the node must outlive it; the overload is picked by whether the property is text or a number.
class Escritor {
    xml::Node& m_no;

public:
    explicit Escritor(xml::Node& no)
        : m_no(no)
    {
    }
    void operator()(const char* nome, const Texto& valor)
    {
        m_no.appendElement(QString::fromLatin1(nome), valor.value_or(QString()));
    }
    void operator()(const char* nome, const Numero& valor)
    {
        // A missing number becomes empty text, not zero: a stored 0 writes the digit 0, while no
        // value leaves the element empty.
        m_no.appendElement(QString::fromLatin1(nome), valor ? QString::number(*valor) : QString());
    }
};

void SerializaObjetoXML(xml::Node& pai, const caixa& c)
{
    xml::Node no = pai.appendElement(QStringLiteral("caixa"));
    Escritor e(no);
    e("codigoArquivo", c.codigoArquivo);
    e("numeroPedido", c.numeroPedido);
    e("codigoProduto", c.codigoProduto);
    e("nomeProduto", c.nomeProduto);
    e("pesoLiquidoProduto", c.pesoLiquidoProduto);
    e("idCaixa", c.idCaixa);
    e("dataDesossa", c.dataDesossa);
    // The nested element is appended here, between dataDesossa and sifFrigorifico, to keep its
    // place; it needs a writer of its own because e keeps writing to the box.
    xml::Node lote = no.appendElement(QStringLiteral("loteDesossa"));
    Escritor escritorLote(lote);
    escritorLote("inter", c.loteDesossa_.inter);
    e("sifFrigorifico", c.sifFrigorifico);
    e("numeroNota", c.numeroNota);
    e("palete", c.palete);
    e("cnpjDestino", c.cnpjDestino);
}

void SerializaObjetoXML(xml::Node& pai, const entrada& en)
{
    xml::Node no = pai.appendElement(QStringLiteral("entrada"));
    Escritor e(no);
    e("codigoArquivo", en.codigoArquivo);
    e("numeroPedido", en.numeroPedido);
    e("dataAbate", en.dataAbate);
    e("loteAbate", en.loteAbate);
    e("sequencialAbateLote", en.sequencialAbateLote);
    e("sexo", en.sexo);
    e("idBanda", en.idBanda);
    e("qtdeDentes", en.qtdeDentes);
    e("acabamento", en.acabamento);
    e("pesoCarcacaQuente", en.pesoCarcacaQuente);
    e("dataDesossa", en.dataDesossa);
    e("loteDesossa", en.loteDesossa);
    e("nomeQuarto", en.nomeQuarto);
    e("sifFrigorifico", en.sifFrigorifico);
    e("razaosocialFrigorifico", en.razaosocialFrigorifico);
    e("cnpjFrigorifico", en.cnpjFrigorifico);
    e("ufFrigorifico", en.ufFrigorifico);
    e("municipioFrigorifico", en.municipioFrigorifico);
    e("nomePropriedade", en.nomePropriedade);
    e("razaoSocialPropriedade", en.razaoSocialPropriedade);
    e("cnpjPropriedade", en.cnpjPropriedade);
    e("ufPropriedade", en.ufPropriedade);
    e("nirfPropriedade", en.nirfPropriedade);
    e("municipioPropriedade", en.municipioPropriedade);
    e("latitudePropriedade", en.latitudePropriedade);
    e("longitudePropriedade", en.longitudePropriedade);
    e("CAR", en.CAR);
    e("codPropriedade", en.codPropriedade);
    e("nfPropriedade", en.nfPropriedade);
    e("GTA", en.GTA);
    e("sifDesossa", en.sifDesossa);
}

void SerializaObjetoXML(xml::Node& pai, const pedido& p)
{
    xml::Node no = pai.appendElement(QStringLiteral("pedido"));
    Escritor e(no);
    e("tipoProteina", p.tipoProteina);
    e("numeroPedido", p.numeroPedido);
    e("emailRetorno", p.emailRetorno);
    e("sifFrigorifico", p.sifFrigorifico);
    e("siglaWebService", p.siglaWebService);
    // The list element is appended before its entries are known, so an order without quarters or
    // boxes still carries both list elements, empty.
    xml::Node entradas = no.appendElement(QStringLiteral("entradas"));
    for (const entrada& en : p.entradas)
        SerializaObjetoXML(entradas, en);
    xml::Node caixas = no.appendElement(QStringLiteral("caixas"));
    for (const caixa& c : p.caixas)
        SerializaObjetoXML(caixas, c);
}

void SerializaObjetoXML(xml::Node& pai, const romaneio& r)
{
    xml::Node no = pai.appendElement(QStringLiteral("romaneio"));
    xml::Node pedidos = no.appendElement(QStringLiteral("pedidos"));
    for (const pedido& p : r.pedidos)
        SerializaObjetoXML(pedidos, p);
}

template<typename T> QString monta(const T& objeto, const QString& inicio, const QString& fim)
{
    xml::Document doc = xml::Document::create(QStringLiteral("Envelope"));
    xml::Node body = doc.root().appendElement(QStringLiteral("Body"));
    SerializaObjetoXML(body, objeto);
    QString texto = doc.toString();
    // Both cuts match literal text, so they depend on the serializer putting no space or line
    // break between the wrapper's tags; otherwise nothing would be removed. The XML declaration
    // stands before the opening text and stays.
    texto.remove(inicio);
    texto.remove(fim);
    return texto;
}

} // namespace

QString MontaXMLSafeTrace(const romaneio& objeto)
{
    return monta(objeto, QStringLiteral("<Envelope><Body><romaneio>"),
        QStringLiteral("</romaneio></Body></Envelope>"));
}

QString MontaXMLSafeTrace(const pedido& objeto)
{
    return monta(objeto, QStringLiteral("<Envelope><Body>"), QStringLiteral("</Body></Envelope>"));
}

} // namespace safetrace
