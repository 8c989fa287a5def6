#pragma once

// The homologation check of a bank slip's configuration. Once a bank account's slips are certified
// with the bank for a collection species, the configuration that shapes them must not change
// silently: per account and species NORVA_FIN.HOMOLOGACAO_BOLETO keeps a scrambled snapshot (the key)
// of the 58 values that go into a slip. While the account is in homologation every check refreshes
// the key; once it is homologated every check compares the slip's values with the key and records
// each difference in NORVA_FIN.DIVERGENCIA_HOMOLOGACAO_BOLETO for the divergence report.

#include <QString>
#include <QStringList>

class TF_eDocImpressaoBoleto;

// The key of the title last checked; the divergence rows written belong to it alone.
struct ChaveDivergencia {
    double conta = 0;
    double especie = 0;
    double titulo = 0;
};

// Checks the current row of the form's title selection, with its parameter rows and the three
// agency texts the slip fill left. Replaces only the divergence rows of the account, species and
// title checked. Database errors propagate.
void VerificaHomologacaoBoleto(TF_eDocImpressaoBoleto& form);
// True when the last check found differences (rows of its account, species and title).
bool ContaDivergenciasHomologacao();
// The account, species and title of the last check; zeros before any.
ChaveDivergencia UltimaVerificacaoHomologacao();

// The label each snapshot value is compared under, in snapshot order.
const QStringList& RotulosChaveHomologacao();
// The values joined with "|", each "|" and "\" inside a value preceded by "\" so that a value
// holding the separator keeps the later values in place.
QString JuntaChaveHomologacao(const QStringList& valores);
// The inverse: split at each "|" not escaped. A "\" before any other character stays as it is, so a
// key written without escapes reads as it always did. An empty text gives no values.
QStringList DivideChaveHomologacao(const QString& chave);
