#pragma once

// "Informe Chave NFSe": the clerk types the verification key of an NFS-e that the city hall
// accepted without returning it; the key is written into the manager server's own NFS-e table, so
// that the manager treats the rejected document of that RPS as sent.

#include "framework/TFilter.h"
#include "platform/db/Database.h"
#include "platform/ui/Controls.h"

class TF_eDocSetaChaveNFSe : public TFilter {
public:
    ui::Label Label1 { this, QStringLiteral("Label1") };
    ui::Edit edChave { this, QStringLiteral("edChave") };
    ui::Label Label3 { this, QStringLiteral("Label3") };
    ui::Label Label2 { this, QStringLiteral("Label2") };
    // The document's RPS number, filled by the opener.
    ui::Edit edNFSe { this, QStringLiteral("edNFSe") };
    // The manager server's database: the data source "EdocNFSe", committing each statement itself.
    db::Database Database1 { QStringLiteral("EdocNFSe") };

    explicit TF_eDocSetaChaveNFSe(ui::Component* AOwner);

    // Applies the key to the rejected NFS-e of the RPS; a refusal keeps the dialog open.
    void B_OKClick(ui::Component* Sender) override;
};

// The installation's seven-digit code that closes the protocol text (NORVA_NFSE_CODIGO_PROTOCOLO
// or NfseCodigoProtocolo); core::ModuleError when it is not set or not seven digits.
QString CodigoProtocoloNFSe();
