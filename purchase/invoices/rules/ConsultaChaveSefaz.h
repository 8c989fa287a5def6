#pragma once

// The rules of the access-key check at the central XML document service, apart from the form: which
// keys may be asked for, the date window and filter of the query, and what the service's list says
// of the key.

#include <QDate>
#include <QString>

#include "integrations/sdm/U_SDM.h"

struct ConsultaChaveSefaz {
    // What the service's list says of the key.
    enum class Resultado {
        Autorizada, // listed as "AUTORIZADA"
        Recusada, // listed with another situation
        Vazia, // the service knows no document
        OutrasChaves, // documents listed, none with the key: nothing changes
    };
    struct Resposta {
        Resultado resultado = Resultado::Vazia;
        QString situacao;
    };

    // The service is asked only for a key of exactly 44 digits: anything else would reach its
    // filter as text.
    static bool chaveValida(const QString& chave);
    // "dd/mm/yyyy" from the emission to the entry date when both are known; otherwise the 15 days
    // before the entry date.
    static QString dataInicial(const QDate& entrada, const QDate& emissao);
    static QString dataFinal(const QDate& entrada);
    // The condition the service adds to its selection: the key as a quoted literal.
    static QString filtro(const QString& chave);
    // The last listed document with the key decides.
    static Resposta interpreta(const NFeStructArray& lista, const QString& chave);
    // The result line of a situation other than "AUTORIZADA", one text per situation.
    static QString linhaResultado(const QString& situacao);
    static QString mensagemRecusa(const QString& situacao);

    static constexpr int kLimite = 50;
};
