#pragma once

#include <QString>
#include <QStringList>

// The note kinds the NF-e generation reads: the statements of a kind and where its texts are kept.
namespace nfe_tipos {

struct TipoNota {
    QString codigo; // "ES", "F", "A", "DE", "DS", "FE", "EC"
    QStringList lista; // one row (NOTA, SERIE, DESTINATARIO) for :SEQUENCIAL_NOTA
    QStringList cabecalho; // the notes whose keys stand in NORVA.CLAUSULA_IN under key 1
    QStringList itens; // the items of :SEQUENCIAL_NOTA
    QString tabelaTexto; // the table that keeps each note's text
    QString chaveTexto; // its key column
    QStringList referenciadas = {}; // the notes :SEQUENCIAL_NOTA refers to; empty when the kind has none
    bool complemento = false; // the additional-information statement feeds the complement
    bool cobranca = false; // the billing records from the note's titles
};

// The kind by its code; null when the generation does not know it.
const TipoNota* tipoNota(const QString& codigo);

// The complement's rows (OBSERVACAO) of :SEQUENCIAL_NOTA of :CODIGO_EMPRESA for the kind :TPNF.
QStringList informacoesAdicionais();
// NFP_VALOR_TOTAL: the producer notes of the cattle order :ID_ORDEM_COMPRA_GADO and property
// :ID_PROPRIEDADE_RURAL (:SEQUENCIAL_NOTA is the settlement's note).
QStringList totalNotasProdutor();
// NPR: one row per instalment of the settlement :ID_ACERTO, by date.
QStringList parcelasAcerto();
// The receivable titles of :SEQUENCIAL_NOTA numbered :NFAT: NFAT, VORIG, VDESC, VLIQ and per title
// NDUP, DVENC, VDUP.
QStringList titulos();

} // namespace nfe_tipos
