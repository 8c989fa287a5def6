#pragma once

// The rules of the queue's manifestation events and of importing a queued document that need no
// window: the events the clerk may choose, the replies that count as registered, the event time
// in the state's offset, the document's situation read from the tax authority's reply and the
// layout version of a document.

#include <QDateTime>
#include <QString>
#include <QStringList>

namespace manifestacao_fila {

// The choices of the manifestation dialog, by item index.
enum Escolha {
    ConhecimentoOperacao = 0,
    ConfirmacaoOperacao = 1,
    DesconhecimentoOperacao = 2,
    OperacaoNaoRealizada = 3,
    Desacordo = 4,
    CancelamentoDesacordo = 5,
};

QStringList textosEscolha();
// The NF-e event kind sent for a choice (2 awareness, 1 confirmation, 3 unawareness, 4 not
// performed); 0 for the CT-e choices.
int tipoEventoNFe(int escolha);
// The code the history row keeps: "1" to "4" for the NF-e events, "X" for a disagreement.
QString codigoHistorico(int escolha);
// Unawareness, operation not performed and disagreement carry the typed justification.
bool levaJustificativa(int escolha);

inline constexpr int kMaximoChaves = 50;

// Whether the authority registered the event or had it already: 135, and 573 (NF-e) or 631 (CT-e).
bool eventoRegistrado(const QString& especie, const QString& situacao);

// The last events of the marked CT-es must agree: mixing a disagreement with any other state is
// refused. The reference is the first row's description, empty or not, so that the order of the
// rows does not decide.
class ReferenciaMDe {
private:
    QString m_referencia;
    bool m_primeira = true;
    bool m_misto = false;

public:
    void adiciona(const QString& descricao);
    const QString& referencia() const { return m_referencia; }
    bool misto() const { return m_misto; }
    bool emDesacordo() const { return m_referencia == QLatin1String("DESACORDO"); }
};

// "yyyy-mm-ddThh:nn:ss" of the server's UTC time in the state's offset ("-03:00"), the offset not
// appended. An unreadable offset leaves the time in UTC.
QString dataHoraEvento(const QDateTime& utc, const QString& fuso);

// What the tax authority says of a document, on evidence only: a reply that shows neither the
// authorisation, nor a cancellation, nor a denial leaves the situation unknown.
enum class Situacao { Autorizada, Cancelada, Denegada, Desconhecida };
struct SituacaoSefaz {
    Situacao situacao = Situacao::Desconhecida;
    QString motivo; // the authority's text, for an unknown situation
};

// An NF-e's distribution reply by key, with its documents unpacked by the caller (in reply order):
// a cancellation event anywhere cancels; otherwise the complete document's protocol or the
// summary's cSitNFe decide; without documents 653 is cancelled and 654 denied. Only documents of
// the key asked for count: one whose Id or any key it names is another says nothing of it.
SituacaoSefaz situacaoNFe(const QString& retorno, const QStringList& documentos, const QString& chave);
// A CT-e's situation query: 100 authorised, 101 or a registered cancellation event cancelled, 110,
// 301 and 302 denied.
SituacaoSefaz situacaoCTe(const QString& retorno);

// The layout version of an NF-e: the versao of its infNFe element; empty when the text is no NF-e.
QString versaoNFe(const QString& texto);

// An access key as it may be used in a file name or a statement: 44 digits.
bool chaveValida(const QString& chave);

} // namespace manifestacao_fila
