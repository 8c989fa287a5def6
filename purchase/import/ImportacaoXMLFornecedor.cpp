/*
 * Turns a supplier document or a manager server's reply from raw text into checked values, with
 * functions that keep no state between calls. leDocumento parses the text, insists on the expected
 * root and collects both keys but does not compare them, so the caller must ask chaveConfere
 * before relying on the key. The request path begins with a slash and can directly follow the
 * server address, and erroRetorno tells an error reply from a usable one. retiraCaracteres stands
 * apart from these and rewrites text through an ordered table.
 */
#include "purchase/import/ImportacaoXMLFornecedor.h"

#include <algorithm>

#include "frame/Rotinas.h"
#include "platform/core/ModuleError.h"
#include "platform/net/Encoding.h"
#include "platform/xml/Document.h"
#include "platform/xml/Error.h"
#include "purchase/import/DocumentoMapeamento.h"
#include "purchase/import/DocumentoMapeamentoLegado.h"

namespace importacao_xml {

QString enderecoServidor(const QString& host, const QString& porta)
{
    if (host.trimmed().startsWith(QLatin1String("http")))
        return host + QLatin1Char(':') + porta;
    return QStringLiteral("http://") + host + QLatin1Char(':') + porta;
}

bool chaveAcessoValida(const QString& chave)
{
    // The length is settled first, so that the 43 digits and the last one taken below make up the
    // whole key. Comparing with '0' to '9' keeps out the digits of other scripts, which
    // QChar::isDigit would accept.
    if (chave.size() != 44
        || !std::all_of(chave.begin(), chave.end(), [](QChar c) { return c >= u'0' && c <= u'9'; }))
        return false;
    return chave.right(1) == CalculaModulo11(chave.left(43), 9, false);
}

QString comExtensaoXML(const QString& nome)
{
    // Only a dot after the last slash counts: "v4.0/nota" becomes "v4.0/nota.xml", while
    // "nota.txt" stays. Without a slash, lastIndexOf gives -1 and the search starts at 0.
    const qsizetype barra = nome.lastIndexOf(QLatin1Char('/'));
    return nome.indexOf(QLatin1Char('.'), barra + 1) < 0 ? nome + QStringLiteral(".xml") : nome;
}

QString caminhoXMLNFe(const QString& chave, const QString& grupo, const QString& cnpj)
{
    return QStringLiteral("/ManagerAPIWeb/nfe/xml?")
        + net::queryString(
            { { QStringLiteral("ChaveNota"), chave }, { QStringLiteral("encode"), QStringLiteral("true") },
                { QStringLiteral("grupo"), grupo }, { QStringLiteral("cnpj"), cnpj } });
}

QString textoNaoEncontrada()
{
    return QStringLiteral("Nota Fiscal não encontrada! \r\nPor favor, verifique estes passos:\r\n\r\n"
                          "1) Integridade do XML ( Pode estar corrompido).\r\n"
                          "2) Está salvo em formato ANSI.\r\n"
                          "Caso afirmativo siga os seguintes passos:\r\n"
                          "1) Descarte o XML enviado pelo fornecedor.\r\n"
                          "2) Efetue o download do XML no site da receita federal utilizando a chave de "
                          "acesso da nota e o Certificado Digital.\r\n"
                          "3) Salve em formato ANSI.\r\n"
                          "4) Importe novamente na pasta do edoc.\r\n"
                          "5) Tente novamente.");
}

std::optional<ErroGerenciador> erroRetorno(const QString& retorno, const QString& delimitador)
{
    // The upper-cased copy serves only the searches; the message is cut from the reply itself and
    // keeps its case.
    const QString maiusculo = retorno.toUpper();
    if (!maiusculo.contains(QLatin1String("EXCEPTION")))
        return std::nullopt;
    // This name also contains "EXCEPTION", so it has to be told apart before the general case.
    if (maiusculo.contains(QLatin1String("ESPDMANNFEHANDLENOTFOUNDEXCEPTION")))
        return ErroGerenciador { true, textoNaoEncontrada() };
    QString resto = retorno;
    // Each pass drops the text up to and including the next delimiter: with "|", "E|42|Falha
    // Exception" leaves "Falha Exception". With a single delimiter the second pass changes
    // nothing, and an empty one skips the loop.
    for (int campo = 0; campo < 2 && !delimitador.isEmpty(); ++campo) {
        const qsizetype at = resto.indexOf(delimitador);
        if (at >= 0)
            resto.remove(0, at + delimitador.size());
    }
    return ErroGerenciador { false, resto };
}

bool DocumentoFornecedor::chaveConfere() const
{
    // Since both keys must be equal, validating one covers the other. A missing protocol key, or
    // an Id without the expected prefix, gives false.
    return !chaveProtocolo.isEmpty() && chaveProtocolo == chave && chaveAcessoValida(chave);
}

DocumentoFornecedor leDocumento(const QString& texto, bool nfe)
{
    const QString processo = nfe ? QStringLiteral("nfeProc") : QStringLiteral("cteProc");
    xml::Document documento;
    try {
        documento = xml::Document::parse(texto);
    } catch (const xml::Error& erro) {
        throw core::ModuleError(erro.text());
    }
    if (documento.rootName() != processo)
        throw core::ModuleError(QStringLiteral("O XML não é um documento ") + processo + QLatin1Char('.'));
    const xml::Node info = mapeamento::InformacoesDocumento(documento, nfe);
    DocumentoFornecedor d;
    d.nfe = nfe;
    // The layout is the document's own attribute: a version quoted anywhere else in the text (a
    // product's description, an event) says nothing of it.
    d.versao = (nfe ? info.attribute(QStringLiteral("versao"))
                    : documento.root().attribute(QStringLiteral("versao")))
                   .trimmed();
    const QString prefixo = nfe ? QStringLiteral("NFe") : QStringLiteral("CTe");
    const QString id = info.attribute(QStringLiteral("Id")).trimmed();
    // An Id with another prefix leaves the key empty instead of raising an error here; "NFe"
    // followed by 44 digits gives the 44 digits.
    d.chave = id.startsWith(prefixo) ? id.mid(prefixo.size()).trimmed() : QString();
    d.chaveProtocolo = documento.root()
                           .childText(nfe ? QStringLiteral("protNFe/infProt/chNFe")
                                          : QStringLiteral("protCTe/infProt/chCTe"))
                           .trimmed();
    if (!nfe)
        d.cnpjTomador = mapeamento::LeTomadorCTe(info).cnpj;
    return d;
}

namespace {

// One replacement, as NUL-terminated UTF-16: `de` may span several characters, and an empty `para`
// deletes it.
struct Troca {
    const char16_t* de;
    const char16_t* para;
};

// In the unit's order: replacement runs left to right, case-sensitive, each pair over the result
// of the ones before.
constexpr Troca kTrocas[] = {
    { u"Á", u"A" },
    { u"À", u"A" },
    { u"Â", u"A" },
    { u"Ä", u"A" },
    { u"Ã", u"A" },
    { u"á", u"a" },
    { u"à", u"a" },
    { u"â", u"a" },
    { u"ä", u"a" },
    { u"ã", u"a" },
    { u"É", u"E" },
    { u"È", u"E" },
    { u"Ê", u"E" },
    { u"Ë", u"E" },
    { u"é", u"e" },
    { u"è", u"e" },
    { u"ê", u"e" },
    { u"ë", u"e" },
    { u"Í", u"I" },
    { u"Ì", u"I" },
    { u"Î", u"I" },
    { u"Ï", u"I" },
    { u"í", u"i" },
    { u"ì", u"i" },
    { u"î", u"i" },
    { u"ï", u"i" },
    { u"Ó", u"O" },
    { u"Ò", u"O" },
    { u"Ô", u"O" },
    { u"Ö", u"O" },
    { u"Õ", u"O" },
    { u"ó", u"o" },
    { u"ò", u"o" },
    { u"ô", u"o" },
    { u"ö", u"o" },
    { u"õ", u"o" },
    { u"Ú", u"U" },
    { u"Ù", u"U" },
    { u"Û", u"U" },
    { u"Ü", u"U" },
    { u"ú", u"u" },
    { u"ù", u"u" },
    { u"û", u"u" },
    { u"ü", u"u" },
    { u"Ç", u"C" },
    { u"ç", u"c" },
    { u"ý", u"y" },
    { u"Ý", u"Y" },
    { u"%", u"e" },
    { u"$", u"s" },
    { u"&", u"e" },
    { u"#", u"e" },
    { u"@", u"a" },
    { u"°", u"" },
    { u"º", u"" },
    { u"ª", u"" },
    { u"^", u"" },
    { u"~", u"" },
    { u"´", u"" },
    { u"`", u"" },
    { u"Å", u"A" },
    { u"Æ", u"A" },
    { u"Ð", u"D" },
    { u"Ø", u"O" },
    { u"Þ", u"P" },
    { u"ß", u"B" },
    { u"ð", u"O" },
    { u"ø", u"O" },
    { u"þ", u"P" },
    { u"ÿ", u"y" },
    { u"Ã‡Ãƒ", u"CA" },
    { u"*", u"" },
    { u"A‡", u"C" },
    { u"i»¿", u"" },
    { u"¿", u"" },
    { u"A§", u"C" },
    { u"A£", u"a" },
    { u"‡", u"" },
    { u"A£o", u"ao" },
    { u"A©", u"e" },
    { u"§", u"" },
    { u"£", u"" },
    { u"©", u"" },
};

} // namespace

QString retiraCaracteres(const QString& retorno)
{
    QString texto = retorno;
    // The order matters because later pairs match what earlier ones leave. "Ã§", a misread UTF-8
    // "ç", first becomes "A§" and then "C"; a byte-order mark read as "ï»¿" becomes "i»¿" and is
    // then removed. The lone "§" and "‡" come after the pairs that contain them, or those pairs
    // would no longer match.
    for (const Troca& t : kTrocas)
        texto.replace(QString::fromUtf16(t.de), QString::fromUtf16(t.para), Qt::CaseSensitive);
    // Trimming comes last because a removed sign can bare a space: "* ABC" becomes " ABC", then
    // "ABC".
    return texto.trimmed();
}

} // namespace importacao_xml
