#pragma once

// Set-up of the fiscal components for a company, or for a carrier that issues its own CT-e and
// MDF-e: the component's own settings file first (only when it exists; a missing file leaves the
// component as it was), then the issuer's tax number, state and certificate, then the logo.

#include <memory>

#include <QString>

#include "edoc/support/ParametrosEdoc.h"
#include "platform/fiscal/Component.h"

// Company configuration from "nfeConfig.ini" or "nfceConfig.ini" beside the host program.
void ConfiguraComponenteNFe(fiscal::NfeComponent& componente, const TParametrosEdocEmpresa& parametros);
void ConfiguraComponenteNFCe(fiscal::NfceComponent& componente, const TParametrosEdocEmpresa& parametros);
// With carrier 0 the company configuration from "cteConfig.ini" or "mdfeConfig.ini"; otherwise the
// carrier's certificate and settings files, whose missing register values throw core::ModuleError.
void ConfiguraComponenteCTe(
    fiscal::CteComponent& componente, int transportadora, const TParametrosEdocEmpresa& parametros);
void ConfiguraComponenteMDFe(
    fiscal::MdfeComponent& componente, int transportadora, const TParametrosEdocEmpresa& parametros);

// A new component configured for the company's parameters, loaded for that company; the caller
// owns it.
std::unique_ptr<fiscal::NfeComponent> CriaComponenteNFe(int empresa);
std::unique_ptr<fiscal::NfceComponent> CriaComponenteNFCe(int empresa);
std::unique_ptr<fiscal::CteComponent> CriaComponenteCTe(int empresa, int transportadora);

namespace edoc::detail {
// The folder of the components' settings files; empty means the host program's folder (tests point
// it elsewhere with a core::ScopedValue).
QString& pastaConfiguracaoComponentes();
} // namespace edoc::detail
