#pragma once

// What "Imprime" and "Preview" of both manager forms share, whoever renders the documents (the
// manager server or the in-process form's fiscal components): the outcome box of a print run, the
// NFS-e's print request to the manager, and the conference reports shown after the PDFs.

#include <exception>
#include <functional>

#include <QString>
#include <QStringList>

class TF_eDoc;
namespace db {
class Query;
}

namespace impressao_edoc {

// The box after a print run: the documents refused (neither authorised, cancelled nor denied), the
// ones that failed with their reasons ("N (text)"), or the success text when everything printed.
void avisaResultado(const QStringList& naoImpressos, const QStringList& falhas, bool impresso);

// The manager's identification of an NFS-e to print: its city, RPS number and series, its key.
QString documentoNFSe(TF_eDoc& f, const QString& numero, const QString& serie, const QString& chave);

// How a form makes the PDF of each document a preview shows: written into `arquivo` with the
// selection on the document's row (throws when it cannot be made); the red line of a failure is
// `falha` + number + ": " + the error's text.
struct PdfPreview {
    std::function<void(db::Query& selecao, const QString& arquivo)> gerar;
    QString falha;
    std::function<QString(const std::exception&)> textoErro;
};

// "Preview" of the NF-e of the selection: each authorised or contingency note's PDF into the
// user's temporary folder under its key, merged into "Danfe" and opened (a note whose PDF failed is
// a red line and left out); the others in the conference DANFE of the preview window, a cancelled
// note without its stamp refused. `preparar` runs once the selection is known not to be empty.
void previewNFe(TF_eDoc& f, const std::function<void()>& preparar, const PdfPreview& pdf);

// "Preview" of the CT-e of the selection: the authorised and cancelled ones and those of emission
// mode 5 merged into "Dactes" and opened; the others in the conference DACTE (key 5) or, issued on
// paper, in the receipt report (key 25), each in the preview window.
void previewCTe(TF_eDoc& f, const PdfPreview& pdf);

} // namespace impressao_edoc
