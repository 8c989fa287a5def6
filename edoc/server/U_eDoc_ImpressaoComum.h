#pragma once

// What "Imprime" and "Preview" of both manager forms share, whoever renders the documents (the
// manager server or the in-process form's fiscal components): the outcome box of a print run, the
// NFS-e's print request to the manager, and the conference reports shown after the PDFs.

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

// After the NF-e PDFs: the notes under key 5 in the conference DANFE of the preview window; a
// cancelled note without its stamp is refused. Nothing when the selection is empty.
void conferenciaNFe(TF_eDoc& f, db::Query* selecao);

// After the CT-e PDFs: the CT-e under key 5 in the conference DACTE, the paper ones under key 25 in
// the receipt report, each in the preview window.
void conferenciaCTe(TF_eDoc& f, bool conferencia, bool manuais);

} // namespace impressao_edoc
