#pragma once

// The rules of the supplier-XML import dialog that need no window: the manager server's address
// and the path that asks it for an NF-e by key, its error replies, the access key of a document
// and its layout version, and the text cleaning of the dialog's unit.

#include <optional>

#include <QString>

namespace importacao_xml {

// "http://" + host + ":" + port, or host + ":" + port when the trimmed host already begins with
// the lower-case "http".
QString enderecoServidor(const QString& host, const QString& porta);

// An access key that may be used in a request, a statement or a file name: 44 digits whose last
// one is the modulus-11 check digit of the 43 before it.
bool chaveAcessoValida(const QString& chave);

// A file name without an extension is taken as an XML file's.
QString comExtensaoXML(const QString& nome);

// The manager's path of an NF-e's XML by key: every value URL-encoded.
QString caminhoXMLNFe(const QString& chave, const QString& grupo, const QString& cnpj);

// What the manager's reply says when it is an error: any reply whose upper-cased text holds
// "EXCEPTION". The not-found exception has its own text; any other is the reply without its first
// two fields cut at the delimiter (nothing is cut where the delimiter does not occur).
struct ErroGerenciador {
    bool naoEncontrada = false;
    QString mensagem;
};
std::optional<ErroGerenciador> erroRetorno(const QString& retorno, const QString& delimitador);
QString textoNaoEncontrada();

// A supplier's processed NF-e (nfeProc) or CT-e (cteProc) as the dialog reads it before any form.
struct DocumentoFornecedor {
    bool nfe = true;
    // The NF-e's infNFe version; the CT-e's cteProc version.
    QString versao;
    // The key of the document's own Id, without its "NFe"/"CTe" prefix, trimmed.
    QString chave;
    // The key of its authorisation protocol.
    QString chaveProtocolo;
    // The CT-e's taker, by its taker code (an NF-e's recipient is read by the mapping form).
    QString cnpjTomador;

    // The protocol's key is the document's own and its check digit holds.
    bool chaveConfere() const;
};

// The text as a document of the kind ("NFE" or "CTE"); a core::ModuleError with the reason when it
// is no XML or no processed document of that kind.
DocumentoFornecedor leDocumento(const QString& texto, bool nfe);

// The text with accented letters replaced by plain ones, the listed signs replaced or removed, and
// the left-overs of UTF-8 text read as Windows-1252 mended, in the unit's order; trimmed.
QString retiraCaracteres(const QString& retorno);

} // namespace importacao_xml
