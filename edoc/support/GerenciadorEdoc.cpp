/*
 * Loads a company's electronic-document parameters and hands out the manager form its MENSAGEIRO
 * calls for. "M" takes the server branch, and any other value, an empty one included, takes the
 * in-process branch. Each branch prefers the creator registered for its variant and otherwise
 * builds a TGerenciadorSubstituto. The creators sit in statics shared by the whole module, so
 * registration must come before the first request for a manager to influence it.
 */
#include "edoc/support/GerenciadorEdoc.h"

#include <algorithm>

#include "edoc/support/ComponentesEdoc.h"
#include "edoc/support/GerenciadorSubstituto.h"
#include "frame/U_NORVA.h"
#include "platform/core/ModuleError.h"
#include "platform/sys/Paths.h"
#include "platform/ui/Application.h"

namespace {

// Accepts ASCII digits only, whereas QChar::isDigit would admit digits of other scripts. An empty
// text passes, so the caller checks the length itself.
bool SoDigitos(const QString& texto)
{
    return std::all_of(texto.begin(), texto.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

// Returns a reference so that registration writes the same slot CriaGerenciadorEdoc reads; null
// means nothing is registered.
CriadorGerenciador& criadorServidor()
{
    static CriadorGerenciador criador = nullptr;
    return criador;
}

CriadorGerenciadorNativo& criadorNativo()
{
    static CriadorGerenciadorNativo criador = nullptr;
    return criador;
}

} // namespace

void RegistraCriadorGerenciadorNativo(CriadorGerenciadorNativo criador)
{
    criadorNativo() = criador;
}

void RegistraCriadorGerenciador(TGerenciadorSubstituto::Variante variante, CriadorGerenciador criador)
{
    // The in-process form registers with its own creator (RegistraCriadorGerenciadorNativo).
    if (variante == TGerenciadorSubstituto::Variante::Servidor)
        criadorServidor() = criador;
}

// The outer join on ESTADO keeps a company whose UF has no row there. A company without a
// PARAMETROS row gets the record as default-constructed, not an exception.
TParametrosEdocEmpresa CarregaParametrosEdocEmpresa(double empresa)
{
    auto q = NovaQuery(
        {
            "SELECT E.UF,",
            "       NORVA.SO_NUMERO(E.CGC) CNPJ,",
            "       P.CAMINHO_CERTIFICADO CaminhoCertificado,",
            "       P.SENHA_CERTIFICADO SenhaCertificado,",
            "       P.MENSAGEIRO,",
            "       P.ARQUIVO_LOGO",
            "  FROM NORVA_NFE.PARAMETROS P, NORVA_FIS.EMPRESA E, NORVA_MAT.ESTADO ES",
            " WHERE P.CODIGO_EMPRESA = E.CODIGO_EMPRESA",
            "   AND E.UF = ES.UF(+)",
            "   AND P.CODIGO_EMPRESA = :P_CODIGO_EMPRESA",
        },
        { { "P_CODIGO_EMPRESA", empresa } });
    q->Open();
    TParametrosEdocEmpresa p;
    if (q->IsEmpty())
        return p;
    p.MENSAGEIRO = q->FieldByName("MENSAGEIRO")->AsString();
    p.CNPJ = q->FieldByName("CNPJ")->AsString();
    p.UF = q->FieldByName("UF")->AsString();
    p.CaminhoCertificado = q->FieldByName("CaminhoCertificado")->AsString();
    p.SenhaCertificado = fiscal::Secret(q->FieldByName("SenhaCertificado")->AsString());
    p.arquivo_logo = q->FieldByName("ARQUIVO_LOGO")->AsString();
    return p;
}

QString RetornaParametroMensageiro(int empresa)
{
    return CarregaParametrosEdocEmpresa(empresa).MENSAGEIRO;
}

IImplementsEdoc* CriaGerenciadorEdoc(int transportadora, double empresa)
{
    const TParametrosEdocEmpresa parametros = CarregaParametrosEdocEmpresa(empresa);
    // The server creator takes no arguments, so neither the carrier nor the parameters reach that
    // form.
    if (parametros.MENSAGEIRO == u"M" && criadorServidor())
        return criadorServidor()();
    if (parametros.MENSAGEIRO == u"M")
        return new TGerenciadorSubstituto(TGerenciadorSubstituto::Variante::Servidor);

    // The earlier in-process form freed itself when it was closed; it is not freed here.
    edoc::detail::variavelNativo() = nullptr;
    if (criadorNativo())
        return criadorNativo()(transportadora, parametros);
    auto* formulario = new TGerenciadorSubstituto(TGerenciadorSubstituto::Variante::Nativo);
    // The carrier matters to CT-e and MDF-e only; NF-e is configured from the company's parameters
    // whatever the carrier.
    ConfiguraComponenteNFe(*formulario->fcNFe, parametros);
    ConfiguraComponenteCTe(*formulario->fcCTe, transportadora, parametros);
    ConfiguraComponenteMDFe(*formulario->fcMDFe, transportadora, parametros);
    return formulario;
}

IGerenciadorEdoc* F_eDoc()
{
    return edoc::detail::variavelServidor();
}

IGerenciadorEdoc* F_eDoc_Nativo()
{
    return edoc::detail::variavelNativo();
}

QString RetornaDiretorioTemp()
{
    return sys::privateTempFolder();
}

QString CaminhoArquivoChave(const QString& pasta, const QString& chave, const QString& sufixo)
{
    // Only the key is checked: pasta and sufixo are joined as they come, so pasta must bring its
    // closing "/". A key of 43 digits, or of 44 characters with one letter, throws, and the
    // message quotes at most 60 characters of it.
    if (chave.size() != 44 || !SoDigitos(chave))
        throw core::ModuleError(
            QStringLiteral("Chave de acesso inválida: \"%1\" (são 44 dígitos).").arg(chave.left(60)));
    return pasta + chave + sufixo;
}
