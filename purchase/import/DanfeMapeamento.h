#pragma once

// The DANFE of an NF-e fetched from the electronic-document manager server: the server answers the
// print request with the address of the PDF, which is downloaded into the user's private temporary
// folder under the document's key.

#include <QString>

namespace net {
class Client;
}

namespace mapeamento {

// Asks the manager (through its client, which carries the server's address and login) for the
// DANFE of the key and writes the PDF into `pasta` as "<key>.pdf"; gives the file's path.
// Raises core::ModuleError before any request when the key is not 44 digits or there is no
// folder, and when the address answered is not http or https on the manager's own host, the
// download fails or what it brings is not a PDF (no file is then written). An error status of the
// print request passes on as it is.
QString BaixaDanfe(net::Client& gerenciador, const QString& chave, const QString& pasta);

} // namespace mapeamento
