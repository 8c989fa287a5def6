#pragma once

// What the in-process form's component e-mails share: the recipient's invoicing addresses, each row
// with the company's mail settings, and the message to one of those addresses.

#include <memory>

#include "platform/fiscal/Component.h"

namespace db {
class Query;
}

namespace email_nativo {

// Q_email: the entity's "FA" addresses (EMAIL) in their order, with the company's SMTP server, port,
// sender, user and TLS opt-out; the password is not selected here. `selecao` is the statement's first
// line, which tags it for the kind of document mailed.
std::unique_ptr<db::Query> enderecosEmail(const char* selecao, double id_entidade, double codigo_empresa);
// The company's SMTP password, read at use (`selecao` the statement's first line, as above).
fiscal::Secret senhaEmpresa(const char* selecao, double codigo_empresa);

// The current row's settings, its address as the only recipient (no copies) and the password given;
// TLS unless the company's parameters turn it off.
fiscal::MailMessage mensagemEndereco(db::Query& Q_email, fiscal::Secret senha);

} // namespace email_nativo
