#pragma once

// The rules of an incoming invoice's related documents that need no window: the typed document
// resolved into an invoice key, the duplicate and freight checks, the outgoing invoices of a whole
// load, the manual apportionment and the producer invoice's access key. Each check answers the text
// of its refusal (empty when it passes); the form shows it.

#include <vector>

#include <QDateTime>
#include <QString>
#include <QVariant>

namespace documentosrelacionados {

enum class TTipo_Nota { tn_Entrada, tn_Saida };

// The document typed on a tab of the record form.
struct DocumentoDigitado {
    QVariant numero;
    QVariant serie;
    QVariant especie;
    // The load of an outgoing invoice.
    QVariant romaneio;
    // The partner's tax number of an incoming invoice; any partner when empty.
    QString cgc;
};

// The key of the one invoice the typed data names, or the refusal when none, several, the invoice
// being edited or a cancelled or denied one is named.
struct NotaLocalizada {
    double chave = -1;
    QString recusa;
};
NotaLocalizada sequencial_nota(TTipo_Nota tipo, const DocumentoDigitado& documento, double notaEditada);

// True when another row of the invoice than `propriaChave` already relates that incoming (entrada)
// or outgoing invoice.
bool jaRelacionada(double notaEntrada, bool entrada, double relacionada, const QVariant& propriaChave);
inline constexpr QStringView kJaRelacionado { u"Documento já relacionado!" };

// The outgoing invoice to relate as one row of a whole load, and the load the row keeps.
struct NotaDoRomaneio {
    double notaSaida = 0;
    QVariant romaneio;
};
// The outgoing invoices of the load and of the loads whose master it is, not yet related to the
// invoice, neither cancelled nor denied and, for a freight invoice, related by no other freight
// invoice.
std::vector<NotaDoRomaneio> notasDoRomaneio(double notaEntrada, double romaneio, bool notaFrete);
// Stores one row of a whole load (Q_InsereNotasRomaneioRef).
void insereNotaRomaneio(double notaEntrada, const NotaDoRomaneio& nota);

// The refusal when another freight invoice relates the outgoing invoice already.
QString recusaFreteReferenciado(double notaEntrada, double notaSaida);

// The stored invoice value not yet apportioned over its related documents; 0 when nothing is left.
double retornaValorPendenteRel(double notaEntrada);
// The refusal when the other rows' shares and this one's exceed the invoice's total.
QString recusaValorRateio(
    double notaEntrada, const QVariant& propriaChave, double valorRateio, double valorTotal);

// The property belongs to the cattle farmer of that entity code.
bool propriedadeDoPecuarista(double codigoEntidade, double propriedade);

// The typed NF-e producer invoice: its key's tax number against the property's, the farmer's or
// the entity's, then the key against the typed data.
struct NotaProdutor {
    QString chave;
    double propriedade = 0;
    double codigoEntidade = 0;
    QDateTime emissao;
    int serie = 0;
    int numero = 0;
};
QString recusaChaveProdutor(const NotaProdutor& nota);

} // namespace documentosrelacionados
