#pragma once

// The rules of the supplier-document queue that need no window: the colour of a queue row, the
// supplier's XML file read into the values a queue row stores, the recipient (or taker) of a
// document, and the documents of a distribution reply, each with its own schema.

#include <optional>

#include <QDateTime>
#include <QList>
#include <QString>

#include "platform/ui/Graphics.h"

namespace fila_documentos {

// The legend under the queue grid, whose colours the rows take.
enum class Legenda {
    Nenhuma,
    Pendente,
    Manifestado,
    ManifestadoConfirmado,
    ManifestadoDesconhecimento,
    XMLBaixadoAutomatico,
    XMLBaixadoManual,
};

ui::TColor corLegenda(Legenda legenda);

// The display texts of a queue row that its colour depends on.
struct TextosLinha {
    QString mde; // "Não", "Sim", "Sim/Confirmado"
    QString xml; // "Sim", "Não"
    QString cadastrado;
    QString evento; // the code of the key's last manifest event
    QString ciencia; // cienciaoperacao_confirmada
    QString origem; // "A" or "M"
    QString situacao;
};

struct DesenhoLinha {
    bool riscado = false; // a document that is not authorised: struck out and black
    Legenda legenda = Legenda::Nenhuma;
};

DesenhoLinha desenhoLinha(const TextosLinha& linha);

// A supplier's NF-e or CT-e read from its file.
struct ArquivoXML {
    QString texto; // the whole document, as stored
    QString tipo; // "NFe" or "CTe"
    QString chave; // of the authorisation protocol
    QString chaveDocumento; // of the document's Id, without its prefix
    QString dataHoraEmissaoTexto;
    QDateTime dataHoraEmissao;
    QString serie;
    QString numero;
    QString valorTotal;
    QString cnpjEmitente;
    QString nomeEmitente;
    QString cnpjTomador; // as RetornaCNPJTomador reads it, from the same reading
};

inline constexpr QStringView kErroEstrutura(u"Erro ao encontrar a estrutura do XML.");

// The document of the text, read once; empty when the text is no XML, lacks the document's
// information node or has it outside the document's namespace (the caller tells kErroEstrutura,
// followed by the reason given in `motivo`).
std::optional<ArquivoXML> leArquivoXML(const QString& texto, QString* motivo = nullptr);
// The same from a file's bytes, which must be UTF-8 and no larger than tamanhoMaximoArquivoXML().
std::optional<ArquivoXML> leArquivoXML(const QByteArray& bytes, QString* motivo = nullptr);
qint64 tamanhoMaximoArquivoXML();

// The access key of a document the distribution handed out ("NFE" or "CTE"): its Id's key, when the
// protocol it carries (if any) names the same one; empty otherwise, or when it cannot be read.
QString chaveDistribuida(const QString& xml, const QString& especie);
// The reason for a file larger than that.
QString tamanhoExcedido(qint64 bytes);

// Whether the protocol's key is the document's own: the Id's key, 44 digits and its check digit.
// A file whose protocol names another document must not be stored under that key.
bool chaveConfere(const ArquivoXML& arquivo);

// The recipient's CNPJ of an NF-e, or the taker's of a CT-e by its taker code (0 sender,
// 1 dispatcher, 2 receiver, 3 addressee, no toma3 the sender); empty when none is found, for
// another taker code and for another kind.
QString RetornaCNPJTomador(const QString& xml, const QString& tipo);

// One document of a distribution reply: the packed content with the schema named on its own
// docZip.
struct DocumentoDistribuido {
    QString nsu;
    QString schema;
    QString conteudo;
};

// The docZip elements of a distribution reply (NF-e or CT-e namespace, "NFE"/"CTE"), in order;
// none when the reply is no XML. Replies are read with a size cap and no DTD.
QList<DocumentoDistribuido> documentosDistribuidos(const QString& retorno, const QString& especie);

// The document of a reply that completes the queue row: the first complete document ("procNFe",
// "procCTe"); failing that the first summary ("resNFe", "resCTe"); none otherwise.
enum class TipoDistribuido { Nenhum, Completo, Resumo };
struct Escolha {
    TipoDistribuido tipo = TipoDistribuido::Nenhum;
    DocumentoDistribuido documento;
};
Escolha escolheDocumento(const QList<DocumentoDistribuido>& documentos, const QString& especie);

} // namespace fila_documentos
