/*
 * Implements the manager form used when a variant has no registered creator. It stores what
 * callers and dialogs hand over, builds the NF-e and CT-e selection datasets, passes number-range
 * disablement to the NF-e component, and sends the remaining form operations to one helper that
 * throws. Both selections go through the same rows of NORVA.CLAUSULA_IN, so the ids under key 1
 * are those of the latest selection, whichever document type it was for. SetDocumentosSelecionados
 * has to be called before a selection is asked for.
 */
#include "edoc/support/GerenciadorSubstituto.h"

#include <span>

#include <QStringList>

#include "edoc/support/RetornoSefaz.h"
#include "platform/core/ModuleError.h"
#include "platform/db/Query.h"
#include "platform/ui/Application.h"

namespace edoc::detail {

// A reference to the pointer, so that the constructor, the destructor and CriaGerenciadorEdoc can
// assign it. The variable does not own the form.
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

// An absent owner becomes the application object, which then deletes the form. The server variant
// leaves the three component pointers null.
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
    // A newer form of the same variant simply replaces the older one here; the older form is not
    // deleted.
    variavel(m_variante) = this;
}

TGerenciadorSubstituto::~TGerenciadorSubstituto()
{
    // Clears the variable only while it still points to this form. If form A is created and then
    // form B, the variable holds B, and destroying A must not wipe it.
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

// Being [[noreturn]], it lets gerenciarNFe, Q_NotaFiscal and Q_ItemNota end without returning a
// value.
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

namespace {

// The selected NF-e as the manager lists them, ordered by creation, series, species and number.
constexpr const char* kNFeSelecionada[] = {
    "SELECT NF.ID_NOTA_FISCAL, NF.SERIE, NF.ESPECIE, NF.NUMERO_DOCUMENTO, NF.SITUACAO, NF.CHAVE_ACESSO,",
    "       SUBSTR(NORVA_NFE.DESCRICAO_SITUACAO(NF.SITUACAO), 1, 100) SITUACAO_NOTA,",
    "       SUBSTR(NORVA_NFE.DESCRICAO_FORMA_EMISSAO(NF.FORMA_EMISSAO), 1, 100) MODO,",
    "       NF.SEQUENCIAL_NOTA, NF.TIPO_DOCUMENTO, NF.FORMA_EMISSAO, NF.CODIGO_EMPRESA,",
    "       E.RAZAO_SOCIAL NOME_EMPRESA, E.CIDADE || ' - ' || E.UF CIDADE,",
    "       (SELECT MAX(NS.SEQUENCIAL_PEDIDO) FROM NORVA_MAT.NOTA_SAIDA NS",
    "         WHERE NS.SEQUENCIAL_NOTA_SAIDA = NF.SEQUENCIAL_NOTA) SEQUENCIAL_PEDIDO,",
    "       (SELECT COUNT(DISTINCT I.SEQUENCIAL_PEDIDO) FROM NORVA_MAT.NOTA_SAIDA NS, NORVA_VEN.ITEM_PEDIDO "
    "I",
    "         WHERE NS.SEQUENCIAL_NOTA_SAIDA = NF.SEQUENCIAL_NOTA AND I.SEQUENCIAL_PEDIDO = "
    "NS.SEQUENCIAL_PEDIDO",
    "           AND I.MODO_EXPEDICAO = 'L') QTD_ITENS_LEITOR,",
    "       0 ID_RECEPCAO_PRODUTO, 0 SEQUENCIAL_PEDIDO_DESTINO,",
    "       0 FINALIZADA_TRANFERENCIA_PEDIDO, 0 BOTAO_TRANFERENCIA_PEDIDO, NF.ORIGEM",
    "  FROM NORVA_NFE.NOTA_FISCAL NF, NORVA_FIS.EMPRESA E",
    " WHERE NF.CODIGO_EMPRESA = E.CODIGO_EMPRESA",
    "   AND NF.ID_NOTA_FISCAL IN (SELECT C.NUMERO FROM NORVA.CLAUSULA_IN C WHERE C.CHAVE = 1)",
    " ORDER BY NF.DATA_CRIACAO, NF.SERIE, NF.ESPECIE, NF.NUMERO_DOCUMENTO",
};

constexpr const char* kCTeSelecionado[] = {
    "SELECT C.ID_CTE, C.SERIE, C.NUMERO_DOCUMENTO, C.SITUACAO, C.CHAVE_ACESSO, C.CODIGO_EMPRESA",
    "  FROM NORVA_FIS.CTE C",
    " WHERE C.ID_CTE IN (SELECT K.NUMERO FROM NORVA.CLAUSULA_IN K WHERE K.CHAVE = 1)",
    " ORDER BY C.SERIE, C.NUMERO_DOCUMENTO",
};

// Returns the query closed. Its rows depend on the ids stored under key 1 at the moment it is
// opened, so opening is left to the caller.
std::unique_ptr<db::Query> novaSelecao(std::span<const char* const> sql)
{
    auto query = NovaQuery();
    for (const char* linha : sql)
        query->SQL().Add(QString::fromLatin1(linha));
    // The cancellation dialogs mark rows of the selection; nothing goes back to the database.
    query->SetCachedUpdates(true);
    return query;
}

} // namespace

// Common path of selecionarNFe and selecionarCTe; `query` is the member that caches the dataset
// for that document type. A list that was never set is refused, while a list set but empty goes
// through and selects no rows.
db::Query& TGerenciadorSubstituto::selecao(
    std::unique_ptr<db::Query>& query, std::span<const char* const> sql)
{
    if (!m_documentos)
        indisponivel();
    // Clearing comes before inserting, or ids of the previous selection would stay selected: after
    // {5}, ticking {7, 9} must leave only 7 and 9 under key 1. Key 10 is cleared as well, though
    // neither selection query reads it.
    LimpaClausulaIn(1);
    LimpaClausulaIn(10);
    for (double id : *m_documentos)
        InsereClausulaIn(1, id);
    if (!query)
        query = novaSelecao(sql);
    // The query object is reused between selections, so closing it first makes Open run the SQL
    // again for the new ids. A pointer returned earlier refers to this same dataset and sees its
    // rows change.
    query->Close();
    query->Open();
    return *query;
}

db::Query* TGerenciadorSubstituto::selecionarNFe()
{
    return &selecao(m_qNFeSelecionada, kNFeSelecionada);
}

db::Query* TGerenciadorSubstituto::selecionarCTe()
{
    return &selecao(m_qCTeSelecionado, kCTeSelecionado);
}

void TGerenciadorSubstituto::exibirLog(const QString& texto, ui::TColor cor)
{
    // The line is stored before the call-back runs, so logGerenciador already includes it. The
    // call-back gets a reference into the vector, which a later line may invalidate; a handler
    // should copy what it wants to keep.
    m_log.push_back({ texto, cor, cor != ui::clBlack });
    if (OnExibirLog)
        OnExibirLog(m_log.back());
}

// A black "A" followed by a red "B" gives "A" and "B" on two lines, all red and bold. An empty log
// keeps the defaults, black and not bold.
TLogGerenciador TGerenciadorSubstituto::logGerenciador() const
{
    TLogGerenciador log;
    QStringList linhas;
    for (const LinhaLog& linha : m_log)
        linhas << linha.texto;
    log.texto = linhas.join(u'\n');
    if (!m_log.empty()) {
        log.cor = m_log.back().cor;
        log.negrito = m_log.back().negrito;
    }
    return log;
}

void TGerenciadorSubstituto::dadosCancelamento(const QString& justificativa, const QString& motivo,
    int reimprime, int id_recepcao_produto, int sequencial_pedido_destino, bool cancelamento_nota)
{
    // The values are matched by position to the fields of TDadosCancelamento. Reordering its three
    // int fields would still compile and would silently swap these values.
    m_cancelamento = { justificativa, motivo, reimprime, id_recepcao_produto, sequencial_pedido_destino,
        cancelamento_nota };
}

void TGerenciadorSubstituto::InformacoesDoCancelamento(ui::Component* sender)
{
    // Casts sideways from ui::Component to an interface unrelated to it, which works only when the
    // dialog's class derives from both. A null sender yields null and leaves the values alone.
    if (const auto* dialogo = dynamic_cast<const IDialogoCancelamento*>(sender))
        m_cancelamento = dialogo->informacoesCancelamento();
}

// The last number comes before the first in the argument list: to disable 10 to 15, aNFFin is "15"
// and aNFIni is "10". Filling the Disablement by field name keeps the two apart.
void TGerenciadorSubstituto::InutilizarNFe(const QString& aAno, const QString& aCNPJCPF,
    TRetornoManager& result, const QString& aJustificativa, const QString& aNFFin, const QString& aNFIni,
    const QString& aSerie, const QString& aModelo)
{
    // The server variant has no NF-e component: a company whose NF-e do not go through the server
    // disables its ranges from the in-process manager.
    if (m_variante == Variante::Servidor)
        throw core::ModuleError(QStringLiteral(
            "A empresa não envia NF-e pelo servidor de documentos eletrônicos: inutilize a faixa pelo "
            "gerenciador de documentos local."));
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
    // Assigned only after disable has returned, so an exception from it leaves the caller's
    // `result` as it was.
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

// The query reads key 1 as whoever calls it left it; the caller reopens it.
db::Query& TGerenciadorSubstituto::Q_NFeSelecionada()
{
    if (!m_documentos)
        indisponivel();
    // This is the member selecionarNFe fills, so after a selection the caller gets that same
    // dataset; before one, it gets a new, closed query.
    if (!m_qNFeSelecionada)
        m_qNFeSelecionada = novaSelecao(kNFeSelecionada);
    return *m_qNFeSelecionada;
}

db::Query& TGerenciadorSubstituto::Q_ParametrosVendas()
{
    // Opened by the caller for the company of the selection.
    if (!m_qParametrosVendas)
        m_qParametrosVendas = NovaQuery(
            { "SELECT P.UTILIZA_NFE FROM NORVA_VEN.PARAMETROS P WHERE P.CODIGO_EMPRESA = :CODIGO_EMPRESA" });
    // The same object is returned on each call. CODIGO_EMPRESA must be set before opening, and
    // changing company means closing and opening it again.
    return *m_qParametrosVendas;
}

TDefinicaoQuery TGerenciadorSubstituto::Q_NotaFiscal() const
{
    indisponivel();
}

TDefinicaoQuery TGerenciadorSubstituto::Q_ItemNota() const
{
    indisponivel();
}
