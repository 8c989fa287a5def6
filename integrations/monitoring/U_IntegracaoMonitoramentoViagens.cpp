/*
 * Runs a form that sends, resolves and cancels the monitoring of one romaneio's trip with an
 * external provider. FormShow loads the company parameters first, because their LAYOUT_INTEGRACAO
 * letter decides which provider steps run, and then the romaneio. A button press goes through
 * executaBotao to one of the Operacao methods, which validate (layout A skips this), log in and
 * then call the provider steps. Those methods return empty strings; the outcome travels in shared
 * members such as vErro, vStatusCode, vRecurso and vJsonRetorno. Exceptions end in executaBotao,
 * which shows them and writes the integration log.
 */
#include "integrations/monitoring/U_IntegracaoMonitoramentoViagens.h"

#include <QRegularExpression>

#include "edoc/support/GerenciadorEdoc.h"
#include "platform/core/Abort.h"
#include "platform/core/ModuleError.h"
#include "platform/db/Field.h"
#include "platform/net/Client.h"

// Global handle to the form; the destructor resets it, so it does not keep pointing at a destroyed
// instance.
TF_IntegracaoMonitoramentoViagens* F_IntegracaoMonitoramentoViagens = nullptr;

namespace {

using monitoramento::TipoOperacao;

// Decodes the SQL literals as UTF-8.
QString texto(const char* s)
{
    return QString::fromUtf8(s);
}

} // namespace

// Builds the controls, binds the handlers and sets the SQL text, but opens none of the queries set
// up here: their parameters depend on vCodigoEmpresa and vSequencialRomaneio, which are read when
// the form is shown or a button is pressed.
TF_IntegracaoMonitoramentoViagens::TF_IntegracaoMonitoramentoViagens(ui::Component* AOwner)
    : ui::Form(AOwner, QStringLiteral("TF_IntegracaoMonitoramentoViagens"))
{
    montaTela();
    OnShow = ui::bind(this, &TF_IntegracaoMonitoramentoViagens::FormShow);
    btn_Envia.OnClick = ui::bind(this, &TF_IntegracaoMonitoramentoViagens::btn_EnviaClick);
    btnCorrige.OnClick = ui::bind(this, &TF_IntegracaoMonitoramentoViagens::btnCorrigeClick);
    btnCancela.OnClick = ui::bind(this, &TF_IntegracaoMonitoramentoViagens::btnCancelaClick);
    btnApisulEnvia.OnClick = ui::bind(this, &TF_IntegracaoMonitoramentoViagens::btnApisulEnviaClick);
    btnApisulBusca.OnClick = ui::bind(this, &TF_IntegracaoMonitoramentoViagens::btnApisulBuscaClick);
    btnApisulCancela.OnClick = ui::bind(this, &TF_IntegracaoMonitoramentoViagens::btnApisulCancelaClick);
    btnEnviaCarga.OnClick = ui::bind(this, &TF_IntegracaoMonitoramentoViagens::btnEnviaCargaClick);
    btnEnviaPedidos.OnClick = ui::bind(this, &TF_IntegracaoMonitoramentoViagens::btnEnviaPedidosClick);
    btnProcessaRetorno.OnClick = ui::bind(this, &TF_IntegracaoMonitoramentoViagens::btnProcessaRetornoClick);
    btnCancelaRota.OnClick = ui::bind(this, &TF_IntegracaoMonitoramentoViagens::btnCancelaRotaClick);

    // Holds the API id columns of several providers side by side; FormShow picks the one that
    // belongs to the active layout, and ValidaParametrizacao tests some of them for null.
    Q_Parametros.SQL().Assign({
        texto("SELECT LAYOUT_INTEGRACAO, ID_API_CARGA_PATHFIND, ID_API_CARGA_TRAFEGUS, CODIGO_PGR_PADRAO,"),
        texto("       ID_API_RAVEX, ID_EMPRESA_RAVEX, ID_EMBARCADOR_RAVEX, ID_API_APISUL,"),
        texto("       CNPJ_EMBARCADOR_APISULLOG"),
        texto("  FROM NORVA_VEN.PARAMETROS"),
        texto(" WHERE CODIGO_EMPRESA = :CODIGO_EMPRESA"),
    });
    // Yields one row per order of the romaneio. The inner joins mean that a romaneio without
    // orders, or whose vehicle has no EQUIPAMENTO record, gives no row at all, while a missing
    // driver just leaves the driver columns null. LPAD brings the order number to 15 characters,
    // so 1234 becomes 000000000001234. ROTA_MONITORAMENTO_PENDENTE keeps the difference between a
    // null route id and a stored 0, which the NVL above it hides.
    Q_Romaneio.SQL().Assign({
        texto("SELECT NVL(R.ID_VIAGEM_TRAFEGUS, 0) ID_VIAGEM_TRAFEGUS,"),
        texto("       NVL(P.ROTA_MONITORAMENTO_ID, 0) ROTA_MONITORAMENTO_ID,"),
        texto("       LPAD(P.SEQUENCIAL_PEDIDO, 15, '0') SEQUENCIAL_PEDIDO,"),
        texto("       NVL(R.STATUS_MONITORAMENTO, 0) STATUS_MONITORAMENTO, R.SEQUENCIAL_ROMANEIO,"),
        texto("       DECODE(P.ROTA_MONITORAMENTO_ID, NULL, 1, 0) ROTA_MONITORAMENTO_PENDENTE,"),
        texto(
            "       R.CODIGO_VEICULO, R.CODIGO_MOTORISTA, REPLACE(R.PLACA_VEICULO, ' ', '') PLACA_VEICULO,"),
        texto("       DECODE(EQ.TIPO_RODADO, '00', 1, '03', 2, '01', 3, '04', 5, '05', 6, '02', 7, NULL) "
              "TIPO_RODADO,"),
        texto("       EN.CPF_CNPJ CPF_CNPJ_MOTORISTA, F.NOME, F.ID_ENTIDADE ID_ENTIDADE_MOTORISTA,"),
        texto("       F.ID_MOTORISTA_TRAFEGUS, R.POLYLINE_ROTEIRIZADOR"),
        texto("  FROM NORVA_VEN.ROMANEIO R"),
        texto("  JOIN NORVA_VEN.PEDIDO P ON P.SEQUENCIAL_ROMANEIO = R.SEQUENCIAL_ROMANEIO"),
        texto("  JOIN NORVA_FRO.EQUIPAMENTO EQ ON EQ.CODIGO_EQUIPAMENTO = R.CODIGO_VEICULO"),
        texto("  LEFT JOIN NORVA_RH.FUNCIONARIO F ON F.CODIGO_FUNCIONARIO = R.CODIGO_MOTORISTA"),
        texto("  LEFT JOIN NORVA_VEN.ENTIDADE EN ON EN.ID_ENTIDADE = F.ID_ENTIDADE"),
        texto(" WHERE R.CODIGO_EMPRESA = :CODIGO_EMPRESA"),
        texto("   AND R.SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO"),
        texto(" ORDER BY P.SEQUENCIAL_PEDIDO"),
    });
    // ID_INTEGRACAO_APISUL is split at its first slash: 1234/2024 gives NUMEROSMP 1234 and ANOSMP
    // 2024. Without a slash INSTR is 0, so NUMEROSMP is null and ANOSMP receives the whole text.
    Q_ValidaStatusRomaneio.SQL().Assign({
        texto("SELECT NVL(STATUS_MONITORAMENTO, 0) STATUS_MONITORAMENTO,"),
        texto("       SUBSTR(ID_INTEGRACAO_APISUL, 1, INSTR(ID_INTEGRACAO_APISUL, '/') - 1) NUMEROSMP,"),
        texto("       SUBSTR(ID_INTEGRACAO_APISUL, INSTR(ID_INTEGRACAO_APISUL, '/') + 1) ANOSMP"),
        texto("  FROM NORVA_VEN.ROMANEIO"),
        texto(" WHERE SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO"),
    });
    // Finds the orders that still lack a route id, so an empty result is the good case. The
    // ordering makes the first row the lowest order number, which is the one named in the refusal
    // message.
    Q_ValidaRotaIdRomaneio.SQL().Assign({
        texto("SELECT ROTA_MONITORAMENTO_ID, SEQUENCIAL_PEDIDO"),
        texto("  FROM NORVA_VEN.PEDIDO"),
        texto(" WHERE SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO"),
        texto("   AND ROTA_MONITORAMENTO_ID IS NULL"),
        texto(" ORDER BY SEQUENCIAL_PEDIDO"),
    });
    // Works the other way round from the query above: it lists the points that do exist, so an
    // empty result is the bad case.
    Q_ValidaRotaMonitoramentoPOI.SQL().Assign({
        texto("SELECT DISTINCT ROTA_MONITORAMENTO_POI, ROTA_MONITORAMENTO_ID"),
        texto("  FROM NORVA_VEN.PEDIDO"),
        texto(" WHERE SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO"),
        texto("   AND ROTA_MONITORAMENTO_POI IS NOT NULL"),
        texto(" ORDER BY ROTA_MONITORAMENTO_ID, ROTA_MONITORAMENTO_POI"),
    });
    preparaConsultasTrafegus();
    preparaConsultasApisul();
    preparaConsultasRavex();
    preparaConsultasPedidos();
    preparaConsultasFrota();
    preparaConsultasRoteirizacao();
    // Comes last, so that anything it triggers finds the controls, handlers and SQL already in
    // place.
    DoCreate();
}

TF_IntegracaoMonitoramentoViagens::~TF_IntegracaoMonitoramentoViagens()
{
    // The comparison matters when more than one instance exists: destroying another one must not
    // clear the handle to the instance still registered.
    if (F_IntegracaoMonitoramentoViagens == this)
        F_IntegracaoMonitoramentoViagens = nullptr;
}

// Places the controls at fixed coordinates and binds the header fields to DS_Romaneio. It opens no
// data, so the header has nothing to show until CarregaDadosRomaneio runs.
void TF_IntegracaoMonitoramentoViagens::montaTela()
{
    SetCaption(QStringLiteral("Integração Monioramento de Viagem"));
    SetPosition(ui::poScreenCenter);
    SetWidth(820);
    SetHeight(520);

    PnCabecalho.SetAlign(ui::alTop);
    PnCabecalho.SetHeight(64);
    LbRomaneio.SetCaption(QStringLiteral("Romaneio"));
    LbRomaneio.SetBounds(12, 8, 120, 18);
    DBRomaneio.SetBounds(12, 28, 120, 22);
    LbMotorista.SetCaption(QStringLiteral("Motorista"));
    LbMotorista.SetBounds(144, 8, 380, 18);
    DBCodigoMotorista.SetBounds(144, 28, 80, 22);
    DBNomeMotorista.SetBounds(230, 28, 300, 22);
    LbPlaca.SetCaption(QStringLiteral("Placa"));
    LbPlaca.SetBounds(544, 8, 120, 18);
    DBPlaca.SetBounds(544, 28, 120, 22);
    for (ui::DBText* campo : { &DBRomaneio, &DBCodigoMotorista, &DBNomeMotorista, &DBPlaca })
        campo->SetDataSource(&DS_Romaneio);
    DBRomaneio.SetDataField(QStringLiteral("SEQUENCIAL_ROMANEIO"));
    // This is the starting choice; CarregaDadosRomaneio switches the field to CODIGO_MOTORISTA for
    // layout P.
    DBCodigoMotorista.SetDataField(QStringLiteral("ID_ENTIDADE_MOTORISTA"));
    DBNomeMotorista.SetDataField(QStringLiteral("NOME"));
    DBPlaca.SetDataField(QStringLiteral("PLACA_VEICULO"));

    PnOperacoes.SetAlign(ui::alBottom);
    PnOperacoes.SetHeight(48);
    btn_Envia.SetCaption(QStringLiteral("Envia"));
    btn_Envia.SetBounds(12, 10, 110, 28);
    btnCorrige.SetCaption(QStringLiteral("Resolve"));
    btnCorrige.SetBounds(132, 10, 110, 28);
    btnCancela.SetCaption(QStringLiteral("Cancela"));
    btnCancela.SetBounds(252, 10, 110, 28);

    GbProgresso.SetCaption(QStringLiteral("Progresso"));
    GbProgresso.SetAlign(ui::alClient);
    memoRetorno.SetAlign(ui::alClient);
    mmRequest.SetVisible(false);
    // These buttons stay hidden, yet their handlers are still used: the Operacao methods call them
    // directly for layout A and pass the matching button as sender.
    for (ui::Button* b : { &btnApisulEnvia, &btnApisulCancela, &btnApisulBusca })
        b->SetVisible(false);
    // The order-routing buttons: hidden until an opener shows them.
    const std::pair<ui::Button*, const char*> roteirizacao[]
        = { { &btnEnviaCarga, "Envia Carga" }, { &btnProcessaRetorno, "Processa Retorno" },
              { &btnCancelaRota, "Cancelar Rotas" }, { &btnEnviaPedidos, "Envia Pedidos" } };
    // Starts 10 pixels after the Cancela button, which ends at 252 + 110 = 362. Steps of 104 leave
    // a gap of 4 between buttons 100 wide, giving left edges 372, 476, 580 and 684; the last
    // button ends at 784, inside the form width of 820.
    int esquerda = 372;
    for (const auto& [botao, legenda] : roteirizacao) {
        botao->SetCaption(QString::fromUtf8(legenda));
        botao->SetBounds(esquerda, 10, 100, 28);
        botao->SetVisible(false);
        esquerda += 104;
    }
}

// Returns an empty string while the parameters are closed or have no row. That matches none of the
// layout letters, so the Operacao methods then reach no provider step.
QString TF_IntegracaoMonitoramentoViagens::layout() const
{
    if (!Q_Parametros.Active() || Q_Parametros.IsEmpty())
        return {};
    return Q_Parametros.FieldByName(QStringLiteral("LAYOUT_INTEGRACAO"))->AsString();
}

QString TF_IntegracaoMonitoramentoViagens::romaneioTexto() const
{
    // Fixed notation without decimals keeps the number readable as an identifier; the default
    // formatting of a double would turn 1234567 into 1.23457e+06.
    return QString::number(vSequencialRomaneio, 'f', 0);
}

// The opener must set vCodigoEmpresa and vSequencialRomaneio before showing the form. Parameters
// are closed and reopened on each show, so changed settings are picked up, and they must be open
// before CarregaDadosRomaneio, which asks for the layout.
void TF_IntegracaoMonitoramentoViagens::FormShow(ui::Component*)
{
    Q_Parametros.Close();
    Q_Parametros.ParamByName(QStringLiteral("CODIGO_EMPRESA"))->SetAsInteger(vCodigoEmpresa);
    Q_Parametros.Open();
    const QString l = layout();
    const QString coluna = monitoramento::colunaApiLayout(l);
    // A layout with no API column leaves vIdApi and the caption as they were.
    if (!coluna.isEmpty()) {
        vIdApi = Q_Parametros.FieldByName(coluna)->AsInteger();
        SetCaption(monitoramento::legendaLayout(l));
    }
    CarregaDadosRomaneio(vCodigoEmpresa, vSequencialRomaneio);
}

// Both arguments are ignored; the query is filled from the members, so a caller has to set those
// to load another romaneio.
void TF_IntegracaoMonitoramentoViagens::CarregaDadosRomaneio(double, double)
{
    Q_Romaneio.Close();
    Q_Romaneio.ParamByName(QStringLiteral("CODIGO_EMPRESA"))->SetAsInteger(vCodigoEmpresa);
    Q_Romaneio.ParamByName(QStringLiteral("SEQUENCIAL_ROMANEIO"))->SetAsFloat(vSequencialRomaneio);
    Q_Romaneio.Open();
    const QString l = layout();
    if (l == u"P")
        DBCodigoMotorista.SetDataField(QStringLiteral("CODIGO_MOTORISTA"));
    // OperacaoEnvia later reads Q_BuscaAjudanteRomaneio to decide on the helper step and treats a
    // closed query as no helper, so it has to be opened here.
    if (l == u"T") {
        abreConsulta(Q_BuscaAjudanteRomaneio);
        abreConsulta(Q_InserirViagemTrafegus);
    }
}

// Progress lines go to the server manager's log while that form shows, else to the form's own.
void TF_IntegracaoMonitoramentoViagens::exibirLog(const QString& linha, ui::TColor cor)
{
    IGerenciadorEdoc* gerenciador = F_eDoc();
    // The cast also covers the absence of a manager: a null pointer casts to null, and the line
    // falls through to this form's memo.
    const auto* formulario = dynamic_cast<const ui::Form*>(gerenciador);
    if (formulario && formulario->Showing()) {
        gerenciador->exibirLog(linha, cor);
        return;
    }
    memoRetorno.Append(linha, cor, cor != ui::clBlack);
}

// Draws the next value of a database sequence. A successful call consumes a number even if the
// caller then fails, so gaps are normal. A rejected name and a failing query end in the same
// ModuleError, so callers have one error to handle.
double TF_IntegracaoMonitoramentoViagens::Sequence(const QString& ANome_Sequence)
{
    const QString nome = ANome_Sequence.trimmed();
    const QString falha = QStringLiteral("Sequence ") + nome + QStringLiteral(" não existe!");
    // The name is written into the statement: only a plain (schema-qualified) identifier goes.
    static const QRegularExpression identificador(
        QStringLiteral("^[A-Za-z][A-Za-z0-9_$#]*(\\.[A-Za-z][A-Za-z0-9_$#]*)?$"));
    // SCHEMA.SEQ_X passes, while a name with a space, a semicolon or two dots is refused before
    // any SQL is built.
    if (!identificador.match(nome).hasMatch())
        throw core::ModuleError(falha);
    try {
        db::Query q(QString::fromLatin1(kDataBase));
        q.SQL().Add(QStringLiteral("SELECT ") + nome + QStringLiteral(".NEXTVAL SEQUENCIAL FROM DUAL"));
        q.Open();
        return q.FieldByName(QStringLiteral("SEQUENCIAL"))->AsFloat();
    } catch (const std::exception&) {
        throw core::ModuleError(falha);
    }
}

// Reads the row that ValidaParametrizacao last loaded and does not query again, so a status
// changed by a step in the same run is not seen here. No row counts as 0, the same value the query
// gives for a null status.
int TF_IntegracaoMonitoramentoViagens::statusRomaneio()
{
    if (!Q_ValidaStatusRomaneio.Active() || Q_ValidaStatusRomaneio.IsEmpty())
        return 0;
    return Q_ValidaStatusRomaneio.FieldByName(QStringLiteral("STATUS_MONITORAMENTO"))->AsInteger();
}

void TF_IntegracaoMonitoramentoViagens::preencheFalha(const QString& rotulo, const QString& identificador)
{
    // 999 lies outside the 200 to 299 range that executaBotao treats as success, so this record
    // cannot pass for a concluded call.
    vStatusCode = 999;
    vRecurso = rotulo;
    vJsonEnvio.clear();
    vIdentificador = identificador;
}

// Records, displays and flags one refusal. It never sets resultado back to true, so several checks
// can run in a row and one refusal is enough to fail them all; the failure record keeps the last
// one. It raises nothing, so the caller must look at resultado or vErro.
void TF_IntegracaoMonitoramentoViagens::recusa(
    const QString& rotulo, const QString& identificador, const QString& mensagem, bool& resultado)
{
    preencheFalha(rotulo, identificador);
    exibirLog(mensagem, ui::clRed);
    vErro = true;
    resultado = false;
}

// Decides whether the pressed button is allowed for the layout and the stored status. It reads
// actionButton, which must be set beforehand, and reloads the status that statusRomaneio serves to
// the Operacao methods afterwards. The first argument is not used. Going by the messages, 0 is not
// sent and 1 is scheduled; 2 is being released for P and sent for T; 3 is released for P but
// cancelled for T.
bool TF_IntegracaoMonitoramentoViagens::ValidaParametrizacao(double, const QString& AIntegracao)
{
    Q_ValidaStatusRomaneio.Close();
    Q_ValidaStatusRomaneio.ParamByName(QStringLiteral("SEQUENCIAL_ROMANEIO"))
        ->SetAsFloat(vSequencialRomaneio);
    Q_ValidaStatusRomaneio.Open();
    const int status = statusRomaneio();
    const QString lista = romaneioTexto();
    // A closed or empty parameter query counts as null, so a company without parameters gets the
    // ordinary "not parametrized" refusal instead of a field access on no row.
    const auto nulo = [this](const char* coluna) {
        return !Q_Parametros.Active() || Q_Parametros.IsEmpty()
            || Q_Parametros.FieldByName(QString::fromLatin1(coluna))->IsNull();
    };
    const QString semApi = QStringLiteral("Atenção, API para comunicação com sistema de monitoramento não "
                                          "parametrizada. Verifique nos Parâmetros Comerciais, aba Sistema "
                                          "Monitoramento");
    const QString parametrizacao = QStringLiteral("Parametrização");
    const QString apiNaoEncontrada = QStringLiteral("API não encontrada");
    bool resultado = true;

    if (AIntegracao == u"P") {
        // For P, a cancellation reverts a release, so it is accepted at status 3 and refused at
        // the others. The missing API is tested first and hides this second message.
        if (nulo("ID_API_CARGA_PATHFIND"))
            recusa(parametrizacao, apiNaoEncontrada, semApi, resultado);
        else if (status != 3 && actionButton == u"Cancela")
            recusa(QStringLiteral("Validação Romaneio "), QStringLiteral("Viagem não liberada"),
                QStringLiteral("Atenção viagem não liberada!"), resultado);
    }
    if (AIntegracao == u"T") {
        if (nulo("ID_API_CARGA_TRAFEGUS")) {
            recusa(parametrizacao, apiNaoEncontrada, semApi, resultado);
        } else if (nulo("CODIGO_PGR_PADRAO")) {
            recusa(parametrizacao, QStringLiteral("Código PGR Padrão não encontrada"),
                QStringLiteral(
                    "Atenção, Código PGR Padrão para comunicação com sistema de monitoramento não "
                    "parametrizada. Verifique nos Parâmetros Comerciais, aba Sistema Monitoramento"),
                resultado);
        }
        const QString rotulo = QStringLiteral("Validação Romaneio Trafegus");
        // Status 1 means the trip is already inserted but not finished, so T is directed to
        // Resolve, which continues with AtualizarViagem instead of inserting again.
        if (status == 1 && actionButton == u"Envia")
            recusa(rotulo, lista, QStringLiteral("Atenção Viagem Agendada, utilize a opção resolve!"),
                resultado);
        if (status == 3 && actionButton == u"Cancela")
            recusa(rotulo, lista, QStringLiteral("Atenção, Viagem Cancelada"), resultado);
    }
    if (AIntegracao == u"X" && nulo("ID_API_RAVEX"))
        recusa(parametrizacao, apiNaoEncontrada, semApi, resultado);

    // Layout X has no status rules here; its one check is the API id above.
    if (AIntegracao != u"X") {
        const bool p = AIntegracao == u"P";
        const bool t = AIntegracao == u"T";
        const QString rotulo = p ? QStringLiteral("Validação Romaneio Pathfind")
                                 : (t ? QStringLiteral("Validação Romaneio Trafegus") : vRecurso);
        // Another layout only fills the failure record and passes.
        const auto passo = [&](const QString& mensagem) {
            // For T with status 2 and Envia this refuses with "Atenção Viagem Enviada!" and the
            // result becomes false. For a layout other than P or T the result and vErro stay
            // untouched, so the operation continues.
            if (p || t)
                recusa(rotulo, lista, mensagem, resultado);
            else
                preencheFalha(rotulo, lista);
        };
        // Calls recusa directly, not passo, so an unsent trip stops Resolve for every layout that
        // gets this far.
        if (status == 0 && actionButton == u"Resolve")
            recusa(rotulo, lista, QStringLiteral("Atenção, viagem não enviada, utilize o botão Envia"),
                resultado);
        if (status == 3 && (actionButton == u"Envia" || actionButton == u"Resolve"))
            passo(p ? QStringLiteral("Viagem Liberada") : QStringLiteral("Atenção Viagem Cancelada"));
        if (status == 2 && actionButton == u"Envia")
            passo(p ? QStringLiteral("Viagem em Liberação, utilize a opção Resolve")
                    : QStringLiteral("Atenção Viagem Enviada!"));
    }

    // The remaining checks concern route ids and points of the orders, which are required for P
    // alone. They apply to all three buttons, not just to sending.
    if (AIntegracao != u"P")
        return resultado;
    Q_ValidaRotaIdRomaneio.Close();
    Q_ValidaRotaIdRomaneio.ParamByName(QStringLiteral("SEQUENCIAL_ROMANEIO"))
        ->SetAsFloat(vSequencialRomaneio);
    Q_ValidaRotaIdRomaneio.Open();
    // One order without a route id is enough to refuse the whole romaneio.
    if (!Q_ValidaRotaIdRomaneio.IsEmpty())
        recusa(QStringLiteral("Validação Romaneio"), QStringLiteral("Pedido sem id de monitoramento"),
            QStringLiteral("Atenção, pedido ")
                + Q_ValidaRotaIdRomaneio.FieldByName(QStringLiteral("SEQUENCIAL_PEDIDO"))->AsString()
                + QStringLiteral(" não possui id de monitoramento informado "),
            resultado);
    // Stops here after any earlier refusal, so the point check does not overwrite the failure
    // record already filled.
    if (!resultado)
        return false;
    Q_ValidaRotaMonitoramentoPOI.Close();
    Q_ValidaRotaMonitoramentoPOI.ParamByName(QStringLiteral("SEQUENCIAL_ROMANEIO"))
        ->SetAsFloat(vSequencialRomaneio);
    Q_ValidaRotaMonitoramentoPOI.Open();
    // A single order with a point satisfies this check. The query returns no row when it fails, so
    // there is no order number to put in the message.
    if (Q_ValidaRotaMonitoramentoPOI.IsEmpty())
        recusa(QStringLiteral("Validação Romaneio"), QStringLiteral("Pedido sem poi de monitoramento"),
            QStringLiteral("Atenção, pedido ")
                + QStringLiteral(" não possui poi de monitoramento informado "),
            resultado);
    return resultado;
}

// Logs in with the resource that fits the layout, "SMP" for A and "Authenticate" for the rest. The
// Operacao methods call it before any provider step and stop when it returns false.
bool TF_IntegracaoMonitoramentoViagens::passoLogin(const QString& AIntegracao)
{
    return Autenticacao(vIdApi, AIntegracao == u"A" ? QStringLiteral("SMP") : QStringLiteral("Authenticate"));
}

// Runs the whole send for one layout. AIdAPI goes no further than the validation; login and
// provider steps use vIdApi, which FormShow loaded.
QString TF_IntegracaoMonitoramentoViagens::OperacaoEnvia(double AIdAPI, const QString& AIntegracao)
{
    // Clears what an earlier attempt left behind; a vErro still set from a refused send would
    // otherwise stop this one at the login.
    vViagemFaturada = false;
    vErro = false;
    if (AIntegracao != u"A" && !ValidaParametrizacao(AIdAPI, AIntegracao))
        return {};
    if (vErro || !passoLogin(AIntegracao))
        return {};
    // Tested again because the login can report success and still have set vErro.
    if (vErro)
        return {};
    if (AIntegracao == u"A") {
        btnApisulEnviaClick(&btnApisulEnvia);
        return {};
    }
    if (AIntegracao == u"X") {
        enviaRavex();
        return {};
    }
    if (AIntegracao == u"P") {
        exibirLog(QStringLiteral("Integração Monitoramento de Viagens.."), ui::clBlack);
        // The release is asked with the same resource as "Resolve" asks it.
        if (ConfirmarCarregamento(vIdApi, QStringLiteral("confirmarCarregamento")))
            LiberarViagem(vIdApi, QStringLiteral("liberarViagem"));
        return {};
    }
    if (AIntegracao != u"T")
        return {};
    // Each step only while the previous went on and nothing refused.
    const auto passo = [this](bool (TF_IntegracaoMonitoramentoViagens::*metodo)(double, const QString&),
                           const char* recurso) {
        // vErro is tested on both sides of the call because a step may return true and yet have
        // refused something through that flag.
        return !vErro && (this->*metodo)(vIdApi, QString::fromLatin1(recurso)) && !vErro;
    };
    // The T steps run in a fixed order: vehicle, driver, helper if there is one, carrier,
    // insertion, update. If the driver lookup fails, for example, nothing is inserted.
    if (!passo(&TF_IntegracaoMonitoramentoViagens::BuscarVeiculoTrafegus, "BuscarVeiculo"))
        return {};
    if (!passo(&TF_IntegracaoMonitoramentoViagens::BuscarMotorista, "BuscarMotorista"))
        return {};
    // The helper is looked up when POSSUI_ENTREGADOR is 1; a closed or empty query skips the step
    // without stopping the send.
    const bool possuiAjudante = Q_BuscaAjudanteRomaneio.Active() && !Q_BuscaAjudanteRomaneio.IsEmpty()
        && Q_BuscaAjudanteRomaneio.FieldByName(QStringLiteral("POSSUI_ENTREGADOR"))->AsInteger() == 1;
    if (possuiAjudante && !passo(&TF_IntegracaoMonitoramentoViagens::BuscarAjudante, "BuscarAjudante"))
        return {};
    if (!passo(&TF_IntegracaoMonitoramentoViagens::BuscarTransportador, "BuscarTransportador"))
        return {};
    if (!passo(&TF_IntegracaoMonitoramentoViagens::InserirViagem, "InserirViagem"))
        return {};
    // The result is not needed, since no step follows.
    passo(&TF_IntegracaoMonitoramentoViagens::AtualizarViagem, "AtualizarViagem");
    return {};
}

// Continues a trip that was started but not finished, choosing the step from the status loaded by
// the validation. Statuses 0 and 3 never get this far for P and T, because the validation refuses
// them for Resolve.
QString TF_IntegracaoMonitoramentoViagens::OperacaoResolve(double AIdAPI, const QString& AIntegracao)
{
    if (AIntegracao != u"A" && !ValidaParametrizacao(AIdAPI, AIntegracao))
        return {};
    if (!passoLogin(AIntegracao))
        return {};
    if (AIntegracao == u"T") {
        // Status 1 resumes at the update, the last step of a send. With status 2 nothing is left
        // to do, and the method ends after the login.
        if (statusRomaneio() == 1)
            AtualizarViagem(vIdApi, QStringLiteral("AtualizarViagem"));
        return {};
    }
    if (AIntegracao == u"A") {
        btnApisulBuscaClick(&btnApisulBusca);
        return {};
    }
    if (AIntegracao == u"P") {
        // At 1 the release is still to be requested; at 2 it has been requested, so its outcome is
        // queried instead of asking twice.
        const int status = statusRomaneio();
        if (status == 1)
            LiberarViagem(vIdApi, QStringLiteral("liberarViagem"));
        else if (status == 2)
            ConsultarLiberacaoViagem(vIdApi, QStringLiteral("consultaliberacaoViagem"));
        return {};
    }
    return {};
}

// Undoes the trip at the provider. The user's confirmation is taken earlier, in btnCancelaClick,
// so calling this directly cancels without asking.
QString TF_IntegracaoMonitoramentoViagens::OperacaoCancela(double AIdAPI, const QString& AIntegracao)
{
    if (AIntegracao != u"A" && !ValidaParametrizacao(AIdAPI, AIntegracao))
        return {};
    if (vErro || !passoLogin(AIntegracao))
        return {};
    if (AIntegracao == u"T") {
        const int status = statusRomaneio();
        // Status 3 was already refused by the validation, and at status 0 there is no trip to
        // cancel, so the method ends without a request.
        if (status == 1 || status == 2)
            CancelarViagem(vIdApi, QStringLiteral("cancelarViagem"));
        return {};
    }
    if (AIntegracao == u"A") {
        btnApisulCancelaClick(&btnApisulCancela);
        return {};
    }
    if (AIntegracao == u"P") {
        // No status test is needed here, because the validation lets a P cancellation through at
        // status 3 and no other.
        ReverterLiberacaoViagem(vIdApi, QStringLiteral("reverterliberacaoViagem"));
        return {};
    }
    if (AIntegracao == u"X") {
        cancelarViagemFaturada(vIdApi, QStringLiteral("cancelarViagemFaturada"));
        return {};
    }
    return {};
}

// Turns a caught exception into text for the screen and the log. It rethrows the pointer to
// recover the type; the last handler covers thrown values that are not standard exceptions, so no
// failure leaves without a text.
QString TF_IntegracaoMonitoramentoViagens::textoFalha(
    const std::exception_ptr& erro, bool mapeia, bool com404) const
{
    QString texto;
    try {
        std::rethrow_exception(erro);
    } catch (const core::ModuleError& e) {
        texto = e.text();
    } catch (const std::exception& e) {
        texto = QString::fromUtf8(e.what());
    } catch (...) {
        texto = QStringLiteral("Erro desconhecido");
    }
    // Masking comes before the mapping, so both the plain and the mapped result are built from
    // masked text.
    texto = mascara(texto);
    return mapeia ? monitoramento::textoFalhaMapeado(m_statusRetorno, texto, com404) : texto;
}

// Common frame of the three main buttons: resets the shared fields, locks the buttons, runs the
// dispatcher and handles whatever it throws. Exceptions from the dispatcher are not passed on. A
// refusal made through recusa is not an exception, so it is displayed but not logged here.
void TF_IntegracaoMonitoramentoViagens::executaBotao(const QString& acao,
    QString (TF_IntegracaoMonitoramentoViagens::*dispatcher)(double, const QString&), bool mapeia,
    ui::TColor cor, bool com404)
{
    // Must be set before the dispatcher runs, since ValidaParametrizacao compares it with Envia,
    // Resolve and Cancela. The fields after it are emptied so that a failure early in this run is
    // not logged with the request or reply of the previous one.
    actionButton = acao;
    vRecurso.clear();
    vJsonEnvio.clear();
    vJsonRetorno.clear();
    vIdentificador.clear();
    m_statusRetorno = 0;
    // A second press while a send runs must not start another.
    const auto botoes = { &btn_Envia, &btnCorrige, &btnCancela, &btnEnviaCarga, &btnEnviaPedidos,
        &btnProcessaRetorno, &btnCancelaRota };
    for (ui::Button* b : botoes)
        b->SetEnabled(false);
    // Re-enables the buttons in its destructor, so they come back on every way out, even if the
    // logging in the catch block throws. It must stay declared after botoes: the copied list
    // shares the array that lives as long as botoes, and reverse destruction order runs this
    // destructor first.
    struct Reabilita {
        std::initializer_list<ui::Button*> botoes;
        ~Reabilita()
        {
            for (ui::Button* b : botoes)
                b->SetEnabled(true);
        }
    } reabilita { botoes };
    try {
        (this->*dispatcher)(vIdApi, layout());
    } catch (...) {
        // Stored before the logging call below, which writes this text as the reply.
        vJsonRetorno = textoFalha(std::current_exception(), mapeia, com404);
        exibirLog(vJsonRetorno, cor);
        QString recurso = vRecurso;
        // Sending logs the resource that the steps left in vRecurso; the other two actions take
        // the name from the integration parameters, or log an empty one when that query is closed
        // or has no row.
        if (acao != u"Envia")
            recurso = Q_ParametrosIntegracao.Active() && !Q_ParametrosIntegracao.IsEmpty()
                ? Q_ParametrosIntegracao.FieldByName(QStringLiteral("NOME_RECURSO"))->AsString()
                : QString();
        // A failure is never logged as concluded, whatever status its last reply had.
        const int status = vStatusCode >= 200 && vStatusCode <= 299 ? 999 : vStatusCode;
        GravaLogIntegracao(recurso, TipoOperacao::Inclusao, vIdentificador, vJsonRetorno, vJsonEnvio,
            romaneioTexto(), status, vIdApi);
    }
}

// Sending shows failures in red and translates them using the reply status.
void TF_IntegracaoMonitoramentoViagens::btn_EnviaClick(ui::Component*)
{
    executaBotao(QStringLiteral("Envia"), &TF_IntegracaoMonitoramentoViagens::OperacaoEnvia, true, ui::clRed);
}

// Resolve shows the masked failure text as it came, in black and without the status mapping.
void TF_IntegracaoMonitoramentoViagens::btnCorrigeClick(ui::Component*)
{
    executaBotao(
        QStringLiteral("Resolve"), &TF_IntegracaoMonitoramentoViagens::OperacaoResolve, false, ui::clBlack);
}

void TF_IntegracaoMonitoramentoViagens::btnCancelaClick(ui::Component*)
{
    // Any answer but Yes, including closing the dialog, returns before executaBotao, so no shared
    // field is changed and nothing is sent.
    if (ui::MessageDlg(
            QStringLiteral("Atenção! Confirma o cancelamento?!"), ui::mtConfirmation, ui::mbYes | ui::mbNo)
        != ui::mrYes)
        return;
    executaBotao(
        QStringLiteral("Cancela"), &TF_IntegracaoMonitoramentoViagens::OperacaoCancela, false, ui::clBlack);
}
