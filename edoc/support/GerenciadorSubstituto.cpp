#include "edoc/support/GerenciadorSubstituto.h"

#include "edoc/support/RetornoSefaz.h"
#include "platform/core/ModuleError.h"
#include "platform/ui/Application.h"

namespace edoc::detail {

IGerenciadorEdoc*& variavelServidor()
{
    static IGerenciadorEdoc* formulario = nullptr;
    return formulario;
}

IGerenciadorEdoc*& variavelNativo()
{
    static IGerenciadorEdoc* formulario = nullptr;
    return formulario;
}

} // namespace edoc::detail

namespace {

IGerenciadorEdoc*& variavel(TGerenciadorSubstituto::Variante variante)
{
    return variante == TGerenciadorSubstituto::Variante::Servidor ? edoc::detail::variavelServidor()
                                                                  : edoc::detail::variavelNativo();
}

} // namespace

TGerenciadorSubstituto::TGerenciadorSubstituto(Variante variante, ui::Component* owner)
    : ui::Component(owner ? owner : &ui::application(), {},
        variante == Variante::Servidor ? QStringLiteral("TF_eDoc") : QStringLiteral("TF_eDoc_Nativo"))
    , m_variante(variante)
{
    if (variante == Variante::Nativo) {
        fcNFe = fiscal::factory().createNfe();
        fcCTe = fiscal::factory().createCte();
        fcMDFe = fiscal::factory().createMdfe();
    }
    variavel(m_variante) = this;
}

TGerenciadorSubstituto::~TGerenciadorSubstituto()
{
    IGerenciadorEdoc*& v = variavel(m_variante);
    if (v == this)
        v = nullptr;
}

void TGerenciadorSubstituto::SetAbasVisiveis(bool romaneio, bool nfe, bool nfse)
{
    m_abaRomaneio = romaneio;
    m_abaNFe = nfe;
    m_abaNFSe = nfse;
}

void TGerenciadorSubstituto::indisponivel() const
{
    throw core::ModuleError(
        QStringLiteral("O gerenciador de documentos eletrônicos (%1) não está disponível nesta versão do "
                       "módulo.")
            .arg(m_variante == Variante::Servidor ? QStringLiteral("servidor de documentos")
                                                  : QStringLiteral("componentes fiscais")));
}

void TGerenciadorSubstituto::parametroControleDataFaturamento(
    int pParametroDataFaturamento, const QString& pDataFaturamento, int pCodigoEmpresa)
{
    m_parametroDataFaturamento = pParametroDataFaturamento;
    m_dataFaturamento = pDataFaturamento;
    m_codigoEmpresa = pCodigoEmpresa;
}

void TGerenciadorSubstituto::gerenciarRomaneio()
{
    indisponivel();
}

void TGerenciadorSubstituto::gerenciarCTe()
{
    indisponivel();
}

void TGerenciadorSubstituto::gerenciarMDFe()
{
    indisponivel();
}

void TGerenciadorSubstituto::gerenciarViagem()
{
    indisponivel();
}

void TGerenciadorSubstituto::gerenciarNFSe(int)
{
    indisponivel();
}

void TGerenciadorSubstituto::gerenciarOrdemCompra(int)
{
    indisponivel();
}

TNFe TGerenciadorSubstituto::gerenciarNFe(int)
{
    indisponivel();
}

db::Query* TGerenciadorSubstituto::selecionarNFe()
{
    indisponivel();
}

db::Query* TGerenciadorSubstituto::selecionarCTe()
{
    indisponivel();
}

void TGerenciadorSubstituto::exibirLog(const QString& texto, ui::TColor cor)
{
    m_log.push_back({ texto, cor, cor != ui::clBlack });
    if (OnExibirLog)
        OnExibirLog(m_log.back());
}

void TGerenciadorSubstituto::dadosCancelamento(const QString& justificativa, const QString& motivo,
    int reimprime, int id_recepcao_produto, int sequencial_pedido_destino, bool cancelamento_nota)
{
    m_cancelamento = { justificativa, motivo, reimprime, id_recepcao_produto, sequencial_pedido_destino,
        cancelamento_nota };
}

void TGerenciadorSubstituto::InformacoesDoCancelamento(ui::Component* sender)
{
    if (const auto* dialogo = dynamic_cast<const IDialogoCancelamento*>(sender))
        m_cancelamento = dialogo->informacoesCancelamento();
}

void TGerenciadorSubstituto::InutilizarNFe(const QString& aAno, const QString& aCNPJCPF,
    TRetornoManager& result, const QString& aJustificativa, const QString& aNFFin, const QString& aNFIni,
    const QString& aSerie, const QString& aModelo)
{
    if (!fcNFe)
        indisponivel();
    fiscal::Disablement faixa;
    faixa.year = aAno;
    faixa.cnpj = aCNPJCPF;
    faixa.model = aModelo;
    faixa.series = aSerie;
    faixa.first = aNFIni;
    faixa.last = aNFFin;
    faixa.justification = aJustificativa;
    result = LeRetornoInutilizacao(fcNFe->disable(faixa));
}

void TGerenciadorSubstituto::resolverNFeFacade(db::Query&)
{
    indisponivel();
}

void TGerenciadorSubstituto::imprimeCartaFrete(bool)
{
    indisponivel();
}

void TGerenciadorSubstituto::previewAbastecimentoViagem(bool)
{
    indisponivel();
}

db::Query& TGerenciadorSubstituto::Q_NFeSelecionada()
{
    indisponivel();
}

db::Query& TGerenciadorSubstituto::Q_ParametrosVendas()
{
    indisponivel();
}

TDefinicaoQuery TGerenciadorSubstituto::Q_NotaFiscal() const
{
    indisponivel();
}

TDefinicaoQuery TGerenciadorSubstituto::Q_ItemNota() const
{
    indisponivel();
}
