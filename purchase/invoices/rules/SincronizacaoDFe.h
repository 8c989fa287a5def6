#pragma once

// The synchronisation of the company's destined documents through the electronic-document manager
// server: its login from the company's settings, the request that asks it to fetch the newest
// documents from the tax authority, and the reading of its reply. No window is needed; the detail
// form shows what these give.

#include <QString>
#include <QVariant>

#include "platform/net/Request.h"
#include "platform/ui/Graphics.h"

namespace db {
class Dataset;
}

// The manager settings of a company as its electronic-document parameters hold them; null where a
// setting is missing.
struct ParametrosManager {
    QVariant host;
    QVariant porta;
    QVariant grupo;
    QVariant usuario;
    QVariant senha;
    QVariant delimitador;
    QString cnpj;

    // From the current row of the parameters query (columns XML_HOST ... EDOC_DELIMITADOR, CNPJ).
    static ParametrosManager de(const db::Dataset& parametros);
    // Null or empty: the database keeps no empty text apart from null.
    bool semDelimitador() const;
    bool completos() const;
};

// Where the manager is and who the company is there.
struct AcessoManager {
    QString ServerURL; // "http://" + host + ":" + port
    QString cookie; // the one custom header line of every request
};

// The manager's reply to a synchronisation as the header shows it.
struct RespostaSincronizacao {
    enum class Situacao { MaisDocumentos, Sincronizado, ConsumoIndevido, Falha };
    Situacao situacao;
    QString texto;
    ui::TColor cor;
    // A reply that fetched documents is followed by the key query; a failure shows the error icon.
    bool consultaChave() const
    {
        return situacao == Situacao::MaisDocumentos || situacao == Situacao::Sincronizado;
    }
    bool falha() const { return situacao == Situacao::Falha; }
};

class SincronizacaoDFe {
public:
    static constexpr QLatin1StringView kCaminho { "/ManagerAPIWeb/nfe/envia" };

    // The address and login line; a missing setting raises "Atenção! Host não configurado para CNPJ "
    // + the company's CNPJ. Each value is percent-encoded, so that a password holding "&", ";" or
    // "=" stays one value and no value can end the line or start another cookie.
    static AcessoManager acesso(const ParametrosManager& parametros);
    // The request asking the manager to fetch the company's destined documents: one form field
    // "arquivo" = "Documento=dfe", sent URL-encoded.
    static net::Request pedido();
    // The first status found followed by the delimiter wins: 138, then 137, then 656; any other
    // reply is a failure shown as it came (the manager's authentication prefix removed from an
    // exception, the delimiters of other replies turned into line breaks).
    static RespostaSincronizacao interpreta(const QString& resposta, const QString& delimitador);
};
