#include "edoc/support/GerenciadorEdoc.h"

#include <algorithm>
#include <memory>

#include "edoc/support/ComponentesEdoc.h"
#include "frame/U_NORVA.h"
#include "platform/core/ModuleError.h"
#include "platform/sys/Paths.h"
#include "platform/ui/Application.h"

namespace {

IImplementsEdoc*& VariavelServidor()
{
    static IImplementsEdoc* formulario = nullptr;
    return formulario;
}

IImplementsEdoc*& VariavelNativo()
{
    static IImplementsEdoc* formulario = nullptr;
    return formulario;
}

// What a manager form of this build answers: the variant chosen and configured, its forms not
// built. The setters keep their values as the forms will.
class GerenciadorIndisponivel : public ui::Component, public IImplementsEdoc {
private:
    QString m_variante;
    IImplementsEdoc*& m_variavel;
    QString m_identificador;
    double m_emitenteCTe = 0;
    int m_parametroDataFaturamento = 0;
    QString m_dataFaturamento;
    int m_codigoEmpresa = 0;

public:
    GerenciadorIndisponivel(const QString& nome, QString variante, IImplementsEdoc*& variavel)
        : ui::Component(&ui::application(), {}, nome)
        , m_variante(std::move(variante))
        , m_variavel(variavel)
    {
        m_variavel = this;
    }
    ~GerenciadorIndisponivel() override
    {
        if (m_variavel == this)
            m_variavel = nullptr;
    }

    void parametroControleDataFaturamento(
        int pParametroDataFaturamento, const QString& pDataFaturamento, int pCodigoEmpresa) override
    {
        m_parametroDataFaturamento = pParametroDataFaturamento;
        m_dataFaturamento = pDataFaturamento;
        m_codigoEmpresa = pCodigoEmpresa;
    }
    void gerenciarRomaneio() override { indisponivel(); }
    void gerenciarCTe() override { indisponivel(); }
    void gerenciarMDFe() override { indisponivel(); }
    void gerenciarViagem() override { indisponivel(); }
    void gerenciarNFSe(int) override { indisponivel(); }
    void gerenciarOrdemCompra(int) override { indisponivel(); }
    TNFe gerenciarNFe(int) override
    {
        indisponivel();
        return {};
    }
    void fncSetIdentificador(const QString& pIdentificador) override { m_identificador = pIdentificador; }
    void fncSetEmitenteCTe(double pEmitente) override { m_emitenteCTe = pEmitente; }
    db::Query* selecionarNFe() override
    {
        indisponivel();
        return nullptr;
    }
    db::Query* selecionarCTe() override
    {
        indisponivel();
        return nullptr;
    }

private:
    [[noreturn]] void indisponivel() const
    {
        throw core::ModuleError(
            QStringLiteral("O gerenciador de documentos eletrônicos (%1) não está disponível nesta versão do "
                           "módulo.")
                .arg(m_variante));
    }
};

// The in-process variant owns its three components, configured by the factory.
class GerenciadorNativoIndisponivel : public GerenciadorIndisponivel {
public:
    std::unique_ptr<fiscal::NfeComponent> fcNFe;
    std::unique_ptr<fiscal::CteComponent> fcCTe;
    std::unique_ptr<fiscal::MdfeComponent> fcMDFe;

    GerenciadorNativoIndisponivel()
        : GerenciadorIndisponivel(
            QStringLiteral("TF_eDoc_Nativo"), QStringLiteral("componentes fiscais"), VariavelNativo())
        , fcNFe(fiscal::factory().createNfe())
        , fcCTe(fiscal::factory().createCte())
        , fcMDFe(fiscal::factory().createMdfe())
    {
    }
};

bool SoDigitos(const QString& texto)
{
    return std::all_of(texto.begin(), texto.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

} // namespace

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
    if (parametros.MENSAGEIRO == u"M")
        return new GerenciadorIndisponivel(
            QStringLiteral("TF_eDoc"), QStringLiteral("servidor de documentos"), VariavelServidor());

    // The earlier in-process form freed itself when it was closed; it is not freed here.
    VariavelNativo() = nullptr;
    auto* formulario = new GerenciadorNativoIndisponivel();
    ConfiguraComponenteNFe(*formulario->fcNFe, parametros);
    ConfiguraComponenteCTe(*formulario->fcCTe, transportadora, parametros);
    ConfiguraComponenteMDFe(*formulario->fcMDFe, transportadora, parametros);
    return formulario;
}

IImplementsEdoc* F_eDoc()
{
    return VariavelServidor();
}

IImplementsEdoc* F_eDoc_Nativo()
{
    return VariavelNativo();
}

QString RetornaDiretorioTemp()
{
    return sys::privateTempFolder();
}

QString CaminhoArquivoChave(const QString& pasta, const QString& chave, const QString& sufixo)
{
    if (chave.size() != 44 || !SoDigitos(chave))
        throw core::ModuleError(
            QStringLiteral("Chave de acesso inválida: \"%1\" (são 44 dígitos).").arg(chave.left(60)));
    return pasta + chave + sufixo;
}
