/*
 * Builds the components that handle fiscal documents and gives each its ini file, issuer and
 * certificate. The settings come from one of two sources: the company's parameters with a fixed
 * ini name in a common folder, or, for CT-e and MDF-e with a nonzero carrier, that carrier's
 * database row with its own ini path. The Cria functions make a component through the factory,
 * load the company's parameters and pass both to the matching Configura function. The folder is
 * process-wide state, read at each company set-up, so an override must be in place before that. An
 * ini file that does not exist ends the set-up without an error.
 */
#include "edoc/support/ComponentesEdoc.h"

#include "frame/U_NORVA.h"
#include "platform/core/ModuleError.h"
#include "platform/sys/Files.h"
#include "platform/sys/Paths.h"

namespace edoc::detail {

// Hands out a reference to the one stored folder, so callers change it by assigning through the
// result. While it is empty, PastaConfiguracao falls back to the host program's folder.
QString& pastaConfiguracaoComponentes()
{
    static QString pasta;
    return pasta;
}

} // namespace edoc::detail

namespace {

QString PastaConfiguracao()
{
    const QString& pasta = edoc::detail::pastaConfiguracaoComponentes();
    return pasta.isEmpty() ? sys::hostProgramFolder() : pasta;
}

void ConfiguraEmpresa(fiscal::Component& componente, const QString& arquivo, const TParametrosEdocEmpresa& p)
{
    // The name is joined directly to the folder, so an override must end with its separator.
    const QString caminho = PastaConfiguracao() + arquivo;
    // Returning here leaves the issuer and logo unset as well, not just the ini settings.
    if (!sys::fileExists(caminho))
        return;
    componente.setAutoUpdateServerList(false);
    componente.loadConfig(caminho);
    // The parameters are const and keep their own password, so the component gets a clone.
    componente.setIssuer({ p.CNPJ, p.UF, p.CaminhoCertificado, p.SenhaCertificado.clone() });
    if (!p.arquivo_logo.isEmpty())
        componente.setIssuerLogo(p.arquivo_logo);
}

// The carrier's own certificate and settings files (entity register, electronic-documents tab). Both
// ini paths are required whichever component is set up.
void ConfiguraTransportadora(fiscal::Component& componente, int transportadora, bool cte)
{
    auto q = NovaQuery(
        {
            "SELECT T.SEQUENCIAL_TRANSPORTADORA, T.RAZAO_SOCIAL, T.CGC CNPJ, T.UF,",
            "       T.CAMINHO_CERTIFICADO, T.SENHA_CERTIFICADO, T.CAMINHO_INI_CTE, T.CAMINHO_INI_MDFE",
            "  FROM NORVA_VEN.TRANSPORTADORA T",
            " WHERE T.SEQUENCIAL_TRANSPORTADORA = :SEQUENCIAL_TRANSPORTADORA",
        },
        {});
    q->ParamByName("SEQUENCIAL_TRANSPORTADORA")->SetAsInteger(transportadora);
    q->Open();
    // An unknown carrier yields empty strings, so it is reported below as a missing certificate
    // path. Trimming makes a field of blanks count as missing too.
    const auto valor = [&q](const char* campo) {
        return q->IsEmpty() ? QString() : q->FieldByName(QString::fromLatin1(campo))->AsString().trimmed();
    };
    const QString certificado = valor("CAMINHO_CERTIFICADO");
    const QString iniCte = valor("CAMINHO_INI_CTE");
    const QString iniMdfe = valor("CAMINHO_INI_MDFE");
    fiscal::Secret senha(valor("SENHA_CERTIFICADO"));
    // The checks run in the order certificate, password, CT-e ini, MDF-e ini, and the first gap is
    // the one reported. All come before the component is touched, so a throw leaves it as it was.
    if (certificado.isEmpty())
        throw core::ModuleError(QStringLiteral("Atenção! Caminho do Certificado não Informado no Cadastro de "
                                               "Entidades - Transportadora - Aba Documentos Eletrônicos - "
                                               "Configurações"));
    if (senha.isEmpty())
        throw core::ModuleError(QStringLiteral("Atenção! Senha do Certificado não Informada no Cadastro de "
                                               "Entidades - Transportadora - Aba Documentos Eletrônicos - "
                                               "Configurações"));
    if (iniCte.isEmpty())
        throw core::ModuleError(QStringLiteral("Atenção! Caminho INI CT-e  não Informado no Cadastro de "
                                               "Entidades - Transportadora - Aba Documentos Eletrônicos - "
                                               "Configurações"));
    if (iniMdfe.isEmpty())
        throw core::ModuleError(QStringLiteral("Atenção! Caminho INI MDF-e  não Informado no Cadastro de "
                                               "Entidades - Transportadora - Aba Documentos Eletrônicos - "
                                               "Configurações"));

    // The register's path is used as it stands; PastaConfiguracao plays no part for a carrier.
    const QString ini = cte ? iniCte : iniMdfe;
    if (!sys::fileExists(ini))
        return;
    componente.setAutoUpdateServerList(false);
    componente.loadConfig(ini);
    // The query is still open and on its row, so CNPJ (the CGC column under an alias) and UF can
    // be read now. The password is local and not needed again, hence the move instead of a clone.
    componente.setIssuer({ valor("CNPJ"), valor("UF"), certificado, std::move(senha) });
}

} // namespace

void ConfiguraComponenteNFe(fiscal::NfeComponent& componente, const TParametrosEdocEmpresa& parametros)
{
    ConfiguraEmpresa(componente, QStringLiteral("nfeConfig.ini"), parametros);
}

void ConfiguraComponenteNFCe(fiscal::NfceComponent& componente, const TParametrosEdocEmpresa& parametros)
{
    ConfiguraEmpresa(componente, QStringLiteral("nfceConfig.ini"), parametros);
}

// Carrier 0 means the company itself issues. With a carrier, parametros is ignored and everything
// comes from the carrier's row.
void ConfiguraComponenteCTe(
    fiscal::CteComponent& componente, int transportadora, const TParametrosEdocEmpresa& parametros)
{
    if (transportadora != 0)
        ConfiguraTransportadora(componente, transportadora, true);
    else
        ConfiguraEmpresa(componente, QStringLiteral("cteConfig.ini"), parametros);
}

// Follows the same rule as the CT-e version; false selects CAMINHO_INI_MDFE, though a carrier
// without a CT-e path is still refused.
void ConfiguraComponenteMDFe(
    fiscal::MdfeComponent& componente, int transportadora, const TParametrosEdocEmpresa& parametros)
{
    if (transportadora != 0)
        ConfiguraTransportadora(componente, transportadora, false);
    else
        ConfiguraEmpresa(componente, QStringLiteral("mdfeConfig.ini"), parametros);
}

// The caller owns the component. If loading the parameters or the set-up throws, the local pointer
// frees it on the way out.
std::unique_ptr<fiscal::NfeComponent> CriaComponenteNFe(int empresa)
{
    auto componente = fiscal::factory().createNfe();
    ConfiguraComponenteNFe(*componente, CarregaParametrosEdocEmpresa(empresa));
    return componente;
}

std::unique_ptr<fiscal::NfceComponent> CriaComponenteNFCe(int empresa)
{
    auto componente = fiscal::factory().createNfce();
    ConfiguraComponenteNFCe(*componente, CarregaParametrosEdocEmpresa(empresa));
    return componente;
}

// The company's parameters are loaded even when a carrier is given, so empresa must be passed in
// both cases. A carrier with incomplete data makes this throw core::ModuleError instead of
// returning a component.
std::unique_ptr<fiscal::CteComponent> CriaComponenteCTe(int empresa, int transportadora)
{
    auto componente = fiscal::factory().createCte();
    ConfiguraComponenteCTe(*componente, transportadora, CarregaParametrosEdocEmpresa(empresa));
    return componente;
}
