#pragma once

// "Integração Monioramento de Viagem": one shipping list of the company sent to the company's trip
// monitoring provider (layout_integracao "P" PathFind, "T" Trafegus, "X" Ravex, "A" ApisulLog).
// The manager forms drive it headless: they set vCodigoEmpresa and vSequencialRomaneio, call
// FormShow and btn_EnviaClick, read memoRetorno and take vViagemFaturada as the outcome. A person
// can show it and press "Envia", "Resolve" and "Cancela".

#include <memory>

#include <QString>

#include "frame/U_NORVA.h"
#include "integrations/monitoring/MonitoramentoRegras.h"
#include "integrations/monitoring/SMP.h"
#include "platform/db/DataSource.h"
#include "platform/db/Query.h"
#include "platform/net/Json.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DbControls.h"
#include "platform/ui/Form.h"
#include "platform/ui/Graphics.h"

namespace net {
class Client;
struct Response;
} // namespace net

class TF_IntegracaoMonitoramentoViagens : public ui::Form {
public:
    explicit TF_IntegracaoMonitoramentoViagens(ui::Component* AOwner);
    ~TF_IntegracaoMonitoramentoViagens() override;

    // Fields the callers and the operations share
    int token = 0;
    int vCodigoEmpresa = 0;
    int vIdApi = 0;
    int vStatusCode = 0;
    double vSequencialRomaneio = 0;
    double vSequencialPedido = 0;
    double vSequencialNota = 0;
    double vSequencialItemNota = 0;
    QString accessToken;
    QString actionButton;
    QString vRecurso;
    QString vJsonEnvio;
    QString vJsonRetorno;
    QString vIdentificador;
    QString vMsgRetorno;
    bool vErro = false;
    bool vViagemFaturada = false;
    // Ravex orders, fleet and routes: the cursors and flags of the operations.
    double vCodigoCliente = 0;
    double vSequencialTipoCliente = 0;
    double vSequencialProduto = 0;
    double vSequencialItemPedido = 0;
    QString vIdRota;
    bool vExisteTransportadora = false;
    bool vExistePontoReferencia = false;

    // What the order-routing form hands over when it opens this form for its hidden buttons (the
    // orders themselves go under key 1 of NORVA.CLAUSULA_IN):
    // the customer type's name of the current order ("Envia Pedidos"; empty: the type's own
    // description), the equipment code of the vehicle to register ("Envia Carga"), the company's
    // default freight modality (the routes imported by "Processa Retorno") and the routing return
    // to cancel ("Cancelar Rotas").
    QString vDescricaoTipoCliente;
    double vCodigoEquipamento = 0;
    QString vFretePadrao;
    double vidRetornoRoteirizador = 0;

    // Datasets
    db::Query Q_Parametros { QString::fromLatin1(kDataBase) };
    db::Query Q_Romaneio { QString::fromLatin1(kDataBase) };
    db::DataSource DS_Romaneio { &Q_Romaneio };
    db::Query Q_ValidaStatusRomaneio { QString::fromLatin1(kDataBase) };
    db::Query Q_ValidaRotaIdRomaneio { QString::fromLatin1(kDataBase) };
    db::Query Q_ValidaRotaMonitoramentoPOI { QString::fromLatin1(kDataBase) };
    db::Query Q_ParametrosIntegracao { QString::fromLatin1(kDataBase) };
    db::Query Q_ValidaToken { QString::fromLatin1(kDataBase) };
    db::Query Q_BuscaAjudanteRomaneio { QString::fromLatin1(kDataBase) };
    db::Query Q_InserirViagemTrafegus { QString::fromLatin1(kDataBase) };
    db::Query Q_VeiculoTrafegus { QString::fromLatin1(kDataBase) };
    db::Query Q_MotoristaTrafegus { QString::fromLatin1(kDataBase) };
    db::Query Q_OrigemEmpresaTrafegus { QString::fromLatin1(kDataBase) };
    db::Query Q_LocalEntregaTrafegus { QString::fromLatin1(kDataBase) };
    db::Query Q_ConhecimentosTrafegus { QString::fromLatin1(kDataBase) };
    db::Query Q_NFeConhecimentosTrafegus { QString::fromLatin1(kDataBase) };
    db::Query Q_ClienteUltimaEntregaTrafegus { QString::fromLatin1(kDataBase) };
    db::Query Q_ConhecimentoUltimaEntregaTrafegus { QString::fromLatin1(kDataBase) };
    db::Query Q_ViagemFaturada { QString::fromLatin1(kDataBase) };
    db::Query Q_Entregas { QString::fromLatin1(kDataBase) };
    db::Query Q_NotasFiscais { QString::fromLatin1(kDataBase) };
    db::Query Q_ItensNotasFiscais { QString::fromLatin1(kDataBase) };
    db::Query Q_RomaneioApisul { QString::fromLatin1(kDataBase) };
    db::Query Q_TipoOPeracaoApisul { QString::fromLatin1(kDataBase) };
    db::Query Q_VeiculoApisul { QString::fromLatin1(kDataBase) };
    db::Query Q_MotoristaApisul { QString::fromLatin1(kDataBase) };
    db::Query Q_LocalEntregaApisul { QString::fromLatin1(kDataBase) };
    db::Query Q_Pedido { QString::fromLatin1(kDataBase) };
    db::Query Q_ValidaClienteRavex { QString::fromLatin1(kDataBase) };
    db::Query Q_ItemPedido { QString::fromLatin1(kDataBase) };
    db::Query Q_Peso { QString::fromLatin1(kDataBase) };
    db::Query Q_Peso_Alt { QString::fromLatin1(kDataBase) };
    db::Query Q_PedidoIntegracao { QString::fromLatin1(kDataBase) };
    db::Query Q_TipoVeiculo { QString::fromLatin1(kDataBase) };
    db::Query Q_Veiculo { QString::fromLatin1(kDataBase) };

    // Header
    ui::Panel PnCabecalho { this, QStringLiteral("PnCabecalho") };
    ui::Label LbRomaneio { this, QStringLiteral("LbRomaneio"), &PnCabecalho };
    ui::DBText DBRomaneio { this, QStringLiteral("DBRomaneio"), &PnCabecalho };
    ui::Label LbMotorista { this, QStringLiteral("LbMotorista"), &PnCabecalho };
    ui::DBText DBCodigoMotorista { this, QStringLiteral("DBCodigoMotorista"), &PnCabecalho };
    ui::DBText DBNomeMotorista { this, QStringLiteral("DBNomeMotorista"), &PnCabecalho };
    ui::Label LbPlaca { this, QStringLiteral("LbPlaca"), &PnCabecalho };
    ui::DBText DBPlaca { this, QStringLiteral("DBPlaca"), &PnCabecalho };
    // Progress
    ui::GroupBox GbProgresso { this, QStringLiteral("GbProgresso") };
    ui::RichEdit memoRetorno { this, QStringLiteral("memoRetorno"), &GbProgresso };
    ui::Memo mmRequest { this, QStringLiteral("mmRequest"), &GbProgresso };
    // Operations
    ui::Panel PnOperacoes { this, QStringLiteral("PnOperacoes") };
    ui::Button btn_Envia { this, QStringLiteral("btn_Envia"), &PnOperacoes };
    ui::Button btnCorrige { this, QStringLiteral("btnCorrige"), &PnOperacoes };
    ui::Button btnCancela { this, QStringLiteral("btnCancela"), &PnOperacoes };
    // Pressed by the dispatchers for ApisulLog; never shown.
    ui::Button btnApisulEnvia { this, QStringLiteral("btnApisulEnvia"), &PnOperacoes };
    ui::Button btnApisulCancela { this, QStringLiteral("btnApisulCancela"), &PnOperacoes };
    ui::Button btnApisulBusca { this, QStringLiteral("btnApisulBusca"), &PnOperacoes };
    // Shown only by an opener that wants them (the order-routing form; the workbench here).
    ui::Button btnEnviaCarga { this, QStringLiteral("btnEnviaCarga"), &PnOperacoes };
    ui::Button btnProcessaRetorno { this, QStringLiteral("btnProcessaRetorno"), &PnOperacoes };
    ui::Button btnCancelaRota { this, QStringLiteral("btnCancelaRota"), &PnOperacoes };
    ui::Button btnEnviaPedidos { this, QStringLiteral("btnEnviaPedidos"), &PnOperacoes };

    // Form and buttons
    void FormShow(ui::Component* Sender);
    void btn_EnviaClick(ui::Component* Sender);
    void btnCorrigeClick(ui::Component* Sender);
    void btnCancelaClick(ui::Component* Sender);
    void btnEnviaCargaClick(ui::Component* Sender);
    void btnEnviaPedidosClick(ui::Component* Sender);
    void btnProcessaRetornoClick(ui::Component* Sender);
    void btnCancelaRotaClick(ui::Component* Sender);

    void CarregaDadosRomaneio(double CodigoEmpresa, double SequencialRomaneio);
    bool ValidaParametrizacao(double AIdAPI, const QString& AIntegracao);
    QString OperacaoEnvia(double AIdAPI, const QString& AIntegracao);
    QString OperacaoResolve(double AIdAPI, const QString& AIntegracao);
    QString OperacaoCancela(double AIdAPI, const QString& AIntegracao);
    QString OperacaoEnviaCarga(double AIdAPI, const QString& AIntegracao);
    QString OperacaoEnviaPedido(double AIdAPI, const QString& AIntegracao);
    QString OperacaoRoteirizadorRetorno(double AIdAPI, const QString& AIntegracao);
    QString OperacaoRoteirizadorCancelaRotas(double AIdAPI, const QString& AIntegracao);
    QString OperacaoRoteirizadorCancelaPedidos(double AIdAPI, const QString& AIntegracao);
    void exibirLog(const QString& texto, ui::TColor cor);
    double Sequence(const QString& ANome_Sequence);

    // The call frame
    bool Autenticacao(double AIdAPI, const QString& ARecurso);
    void GravaLogIntegracao(const QString& ARecurso, monitoramento::TipoOperacao tipo, const QString& prefixo,
        const QString& retorno, const QString& envio, const QString& chave, int status, double AIdAPI);

    // Trafegus
    bool BuscarVeiculoTrafegus(double AIdAPI, const QString& ARecurso);
    bool EnviarVeiculoTrafegus(double AIdAPI, const QString& ARecurso);
    bool BuscarMotorista(double AIdAPI, const QString& ARecurso);
    bool EnviarMotorista(double AIdAPI, const QString& ARecurso);
    bool BuscarAjudante(double AIdAPI, const QString& ARecurso);
    bool EnviarAjudante(double AIdAPI, const QString& ARecurso);
    bool BuscarTransportador(double AIdAPI, const QString& ARecurso);
    bool EnviarTransportador(double AIdAPI, const QString& ARecurso);
    bool InserirViagem(double AIdAPI, const QString& ARecurso);
    bool AtualizarViagem(double AIdAPI, const QString& ARecurso);
    bool CancelarViagem(double AIdAPI, const QString& ARecurso);

    // Ravex
    // "MonitoramentoRavex" reopens the trip, its deliveries and its invoices (layout "X" only).
    void openQuerys(const QString& vProcesso);
    bool localizarViagemFaturadaIdentificador(double AIdApi, const QString& ARecurso);
    bool enviarViagemFaturada(double AIdAPI, const QString& ARecurso);
    bool localizarEntrega(double AIdApi, const QString& ARecurso);
    bool enviarEntrega(double AIdAPI, const QString& ARecurso);
    bool enviarNotasFiscais(double AIdAPI, const QString& ARecurso);
    bool enviarItensNotasFiscais(double AIdAPI, const QString& ARecurso);
    bool cancelarViagemFaturada(double AIdAPI, const QString& ARecurso);

    // Ravex orders
    bool enviarGrupoReferencia(double AIdAPI, const QString& ARecurso);
    bool ObterEstado(double AIdAPI, const QString& ARecurso);
    bool ObterCidade(double AIdAPI, const QString& ARecurso);
    bool validarPontoReferencia(double AIdAPI, const QString& ARecurso);
    bool enviarPontoReferencia(double AIdAPI, const QString& ARecurso);
    bool enviarProdutos(double AIdAPI, const QString& ARecurso);
    bool enviarPedido(double AIdAPI, const QString& ARecurso);
    bool enviarItensPedido(double AIdAPI, const QString& ARecurso);

    // Ravex fleet
    bool enviarTipoVeiculo(double AIdAPI, const QString& ARecurso);
    bool localizarTransportadora(double AIdAPI, const QString& ARecurso);
    bool enviarVeiculoRavex(double AIdAPI, const QString& ARecurso);
    // Stands as an operation of the form; no road calls it.
    bool alterarVeiculoRavex(double AIdAPI, const QString& ARecurso);

    // Ravex routes
    bool obterRotas(double AIdAPI, const QString& ARecurso);
    bool obterItensRota(
        double AIdAPI, const QString& ARecurso, const QString& APlaca, double idRetornoRoterizador);
    int localizarVeiculoPlaca(const QString& APlaca, int ACodigoEmpresa, double ASequencialRomaneio);
    bool pedidoDeOutraEmpresa(double APedido);
    bool pedidoJaVinculado(double APedido);
    bool pedidoCancelado(double APedido, double ARomaneio);
    bool cancelarRota(double AIdAPI, const QString& ARecurso);
    bool cancelarPedido(double AIdAPI, const QString& ARecurso);

    // PathFind
    bool ConfirmarCarregamento(double AIdAPI, const QString& ARecurso);
    bool LiberarViagem(double AIdAPI, const QString& ARecurso);
    bool ConsultarLiberacaoViagem(double AIdAPI, const QString& ARecurso);
    bool ReverterLiberacaoViagem(double AIdAPI, const QString& ARecurso);

    // ApisulLog
    void btnApisulEnviaClick(ui::Component* Sender);
    void btnApisulBuscaClick(ui::Component* Sender);
    void btnApisulCancelaClick(ui::Component* Sender);
    // Keeps the request of each SMP call (the token masked) in mmRequest.
    void HTTPRIOBeforeExecute(const QString& MethodName, const QString& SOAPRequest);

    // The company's layout as FormShow read it.
    QString layout() const;

private:
    std::unique_ptr<net::Client> m_cliente;
    // How the login set the client up: basic credentials ("T") or the bearer token ("P", "X").
    QString m_usuario;
    QString m_senha;
    bool m_basica = false;
    bool m_portador = false;
    // The status and text of the last reply.
    int m_statusRetorno = 0;
    QString m_textoRetorno;
    // The catalogue's passwords and tokens seen by this form: never in a log row or a line.
    QStringList m_segredos;

    void montaTela();
    void preparaConsultasTrafegus();
    // Binds the company and the list to the parameters the query has, and opens it again.
    void abreConsulta(db::Query& consulta);
    void vinculaConsulta(db::Query& consulta);
    // For a failure line: the reply's text, or the error's when there was no reply (masked).
    QString textoDoRetorno(const std::exception& erro) const;
    QString textoDoErro(const std::exception& erro) const;
    // The reply as a JSON object: nothing when it is no JSON at all (an error when the JSON is
    // required); an error when it is JSON of another kind.
    net::json::Value respostaObjeto(bool exigeJson = false) const;
    // The text of the reply's member as JSON ("" when it has none).
    QString membroJson(const QString& nome) const;
    void ValidaStatusRetorno(int status);
    QString romaneioTexto() const;
    int statusRomaneio();
    void recusa(
        const QString& rotulo, const QString& identificador, const QString& mensagem, bool& resultado);
    void preencheFalha(const QString& rotulo, const QString& identificador);
    QString textoFalha(const std::exception_ptr& erro, bool mapeia, bool com404 = true) const;
    void executaBotao(const QString& acao,
        QString (TF_IntegracaoMonitoramentoViagens::*dispatcher)(double, const QString&), bool mapeia,
        ui::TColor cor, bool com404 = true);
    bool passoLogin(const QString& AIntegracao);

    // Frame steps
    void abreRecurso(double AIdAPI, const QString& ARecurso);
    void verificaRecurso(double AIdAPI, const QString& ARecurso, const QString& rotulo, bool lanca = false);
    QString urlRecurso() const;
    // Sends the request to the URL with the layout's headers and login; keeps the status and text of
    // the reply. Statuses of 500 and above and transport failures raise; a 4xx is returned.
    void executa(const QByteArray& metodo, const QString& url, const QString& corpo);
    QStringList segredos() const;
    QString mascara(const QString& texto) const;

    // Trafegus steps
    void atualizaIdEquipamento(const QString& codigo);
    void atualizaIdFuncionario(const QVariant& idEntidade, const QString& codigo);
    void atualizaStatusRomaneio(int status, const QString* idViagem = nullptr);
    QString corpoViagem();
    bool mudaStatusViagem(double AIdAPI, const QString& ARecurso, bool efetiva);

    // Ravex steps
    void preparaConsultasRavex();
    void enviaRavex();
    bool enviaItensPendentes(double AIdAPI);
    bool localizaRavex(double AIdApi, const QString& ARecurso, const QString& url, const QString& encontrado,
        const QString& naoEncontrado, const QString& mensagemLog, const QString& rotulo,
        const QString& pendente, const QString& prefixo);
    void abreItensNota(double idNota);
    bool posicionaNota(double idNota);
    bool aceitoRavex() const;
    bool recursoRavex(double AIdAPI, const QString& ARecurso, const QString& rotulo, bool aborta);
    bool falhaRavex(const std::exception& e, const QString& rotulo, const QString& pendente,
        const QString& prefixo, const QString& sufixo, const QString& corpo, bool marcaErro);
    void gravaIdRavex(const char* tabela, const char* coluna, const char* chave, const QVariant& valorChave,
        const QVariant& id);
    QString urlNotaRavex() const;

    // Ravex order, fleet and route steps
    void preparaConsultasRoteirizacao();
    void preparaConsultasFrota();
    void preparaConsultasPedidos();
    void gravaLocalRavex(const char* coluna, const QString& id);
    bool localizaLocal(double AIdAPI, const QString& ARecurso, bool cidade);
    struct PostaRavex {
        QString url;
        QString corpo;
        const char* tabela;
        const char* colunaChave;
        double valorChave;
        QString sucesso; // the green line; none when empty
        QString mensagemLog;
        QString chaveLog;
        QString rotulo;
        QString pendente;
        QString prefixo;
        QString sufixo;
        const char* metodo = "POST";
        bool aborta = false; // a failure ends with the silent abort instead of false
    };
    // A registration at Ravex: accepted, its "data" stored on the row, the green line and the log
    // row (message and key empty: the reply's "data"); else the failure record and red line.
    bool postaRavex(double AIdAPI, const QString& ARecurso, const PostaRavex& p);
    void marcaPedidoIntegrado();
    bool enviaPedidoRavex(double AIdAPI);
    void abreVeiculo(db::Query& consulta);
    bool enviaVeiculo(double AIdAPI, const QString& ARecurso, bool altera);
    [[noreturn]] void abortaRavex(const std::exception& e, const QString& rotulo, const QString& pendente,
        const QString& prefixo, const QString& sufixo, const QString& corpo);
    void abrePedidoRavex();
    void abreItensPedido();
    void abrePeso(const QString& codigoProduto);
    bool validaELogin(const QString& AIntegracao);
    // The provider's reply: accepted, and its "data" or "id" as text.
    QString idRavex(const char* membro) const;
    [[noreturn]] void falhaRoteirizacao(const QString& rotulo, const QString& pendente, const QString& linha);
    bool importaRota(double AIdAPI, const net::json::Value& rota, double idRecurso);
    bool cancelaRoteirizacao(double AIdAPI, const QString& ARecurso, bool pedidos);

    // PathFind steps
    QString urlRota() const;
    QString corpoConfirmacao();
    // The reply's top-level "status"; an error when it has none.
    QString statusResposta() const;

    // ApisulLog steps
    void preparaConsultasApisul();
    int tokenApisul() const;
    void gravaLogApisul(const QString& prefixo, const QString& retorno, const QString& corpo, int status);
    void mostraErrosSMP(const QList<smp::RetornoMensagem>& erros);
    void atualizaSMPRomaneio(int status, const QVariant& idIntegracao);
    QDateTime inicioViagemApisul();
};

// The form the manager forms create; null when none lives.
extern TF_IntegracaoMonitoramentoViagens* F_IntegracaoMonitoramentoViagens;
