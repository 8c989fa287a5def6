#pragma once

// The template and certificate dialogs the manager's documents buttons open. They live in the
// document-template library, which is built on this one: it hands them over at start-up, and a
// manager without them says the operation is not available.

#include <functional>

#include <QString>
#include <QVariant>
#include <QVariantMap>

class IManagerCallbacks;

namespace ui {
class Component;
}

// The outgoing invoice the certificate and guide dialog prints.
struct TNotaCertificado {
    double sequencialNotaSaida = 0;
    double numero = 0;
    QVariant codigoEmpresa;
};

struct TDialogosDocumentos {
    // The transport documents of the CT-e under key 16, shown modally over the manager.
    std::function<void(IManagerCallbacks& gerenciador)> impressaoDocumentos;
    // The certificate and guide dialog of one invoice, shown modally and released.
    std::function<void(const TNotaCertificado& nota)> certificado;
    // A document template printed without its window, its parameters by name.
    std::function<void(double modelo, const QVariantMap& parametros)> imprimeDocumento;
};

void RegistraDialogosDocumentos(TDialogosDocumentos dialogos);
const TDialogosDocumentos& DialogosDocumentos();
