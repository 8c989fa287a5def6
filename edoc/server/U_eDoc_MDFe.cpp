// The MDF-e tab: the manifests of key 16, the ticks and the working selection of key 1, the tab's
// modes and service status, and the batch send with the outcome of each manifest.

#include "edoc/server/U_eDoc_MDFe.h"

#include <QSet>

#include "edoc/server/ModosEmissao.h"
#include "edoc/server/U_eDoc.h"
#include "edoc/server/U_eDoc_Grade_p.h"
#include "edoc/server/U_eDoc_MDFe_p.h"
#include "platform/core/ScopeExit.h"
#include "platform/db/Field.h"
#include "platform/net/Encoding.h"

using namespace mdfe;

namespace {

const grade::ColunaGrade kColunas[] = {
    { "SEL", "" },
    { "MODELO_CODIGO_DOCUMENTO", "Mod" },
    { "ESPECIE", "Esp" },
    { "SERIE", "Série" },
    { "NUMERO_MDFE", "Documento" },
    { "ID_MDFE", "ID", false },
    { "DESCRICAO_SITUACAO", "Situação" },
    { "MODO", "Modo" },
    { "DESCRICAO_TIPO_EMITENTE", "Tipo MDFe" },
    { "EMITENTE_ID_ENTIDADE", "Emitente Id", false },
    { "EMITENTE_RAZAO_SOCIAL", "Emitente" },
    { "VEICULO1_PLACA", "Placa" },
    { "DATA_EMISSAO", "Emissão" },
    { "TOTAL_VALOR_MERCADORIA_TRANSP", "Valor Carga" },
    { "USUARIO_CRIACAO", "Usuário Criação" },
    { "TOTAL_QUANTIDADE_DOC", "Qtd Doc." },
    { "USUARIO_CANCELAMENTO", "Usuário Cancelamento" },
    { "DATA_CANCELAMENTO", "Data Cancelamento" },
    { "CHAVE_ACESSO", "Chave Acesso" },
};

bool chaveValida(const QString& chave)
{
    if (chave.size() != 44)
        return false;
    for (const QChar c : chave)
        if (c < u'0' || c > u'9')
            return false;
    return true;
}

QStringList linhasDe(const QString& texto)
{
    QStringList linhas;
    for (const QString& l : texto.split(u'\n'))
        if (const QString t = QString(l).remove(u'\r'); !t.trimmed().isEmpty())
            linhas << t;
    return linhas;
}

} // namespace

QString ChaveLinhaEnvioMDFe(const QString& linha, const QString& delimitador)
{
    QString resto = linha;
    const qsizetype p = delimitador.isEmpty() ? -1 : resto.indexOf(delimitador);
    if (p < 0)
        return {};
    resto.remove(0, p + delimitador.size());
    const qsizetype fim = resto.indexOf(delimitador);
    return (fim < 0 ? resto : resto.left(fim)).trimmed();
}

StatusMDFe LeStatusMDFe(const QString& retorno)
{
    const auto limpa = [](QString t) { return t.replace(u'|', u' ').replace(u';', u' ').trimmed(); };
    StatusMDFe s;
    QString t = retorno;
    if (const qsizetype p = t.indexOf(QStringLiteral("AMBIENTE=")); p >= 0)
        t.remove(0, p + 9);
    s.ambiente = limpa(t.left(t.indexOf(QStringLiteral("MODOATUAL"))));
    if (const qsizetype p = t.indexOf(QStringLiteral("MODOATUAL=")); p >= 0)
        t.remove(0, p + 10);
    s.modo = (modos::Maiusculas(t.left(10)).contains(QStringLiteral("NORMAL")) ? t.left(6) : t.left(12))
                 .trimmed();
    if (const qsizetype p = t.indexOf(QStringLiteral("NORMAL=")); p >= 0) {
        t.remove(0, p + 7 + 4);
        s.sefaz = limpa(t.left(t.indexOf(QStringLiteral("[Estatística]"))));
    }
    return s;
}

TAbaMDFe::TAbaMDFe(TF_eDoc& form)
    : f(form)
    , pnlMDFe(&form, QStringLiteral("pnlMDFe"), &form.TabSheetMDFe)
    , btnObservacaoMDFe(&form, QStringLiteral("btnObservacaoMDFe"), &pnlMDFe)
    , btnInserirCondutor(&form, QStringLiteral("btnInserirCondutor"), &form.Panel1)
    , cxGridMDFe(&form, QStringLiteral("cxGridMDFe"), &form.TabSheetMDFe)
    , cxGridDBTVMDFe(&form, QStringLiteral("cxGridDBTVMDFe"), &cxGridMDFe)
{
    montaSQL();
    montaGrade();
}

TAbaMDFe::~TAbaMDFe() = default;

void TAbaMDFe::montaGrade()
{
    f.TabSheetMDFe.SetCaption(QStringLiteral("MDFe"));
    pnlMDFe.SetAlign(ui::alTop);
    pnlMDFe.SetHeight(33);
    btnObservacaoMDFe.SetBounds(4, 4, 110, 25);
    btnObservacaoMDFe.SetCaption(QStringLiteral("Observações"));
    btnObservacaoMDFe.OnClick = [this](ui::Component* s) { btnObservacaoMDFeClick(s); };
    btnInserirCondutor.SetCaption(QStringLiteral("Inserir Condutor"));
    btnInserirCondutor.SetVisible(false);
    btnInserirCondutor.OnClick = [this](ui::Component* s) { btnInserirCondutorClick(s); };
    f.btnEncerra.SetCaption(QStringLiteral("Encerra"));
    f.btnEncerra.OnClick = [this](ui::Component* s) { btnEncerraClick(s); };
    cxGridMDFe.SetAlign(ui::alClient);
    grade::montaGrade(&f, cxGridDBTVMDFe, f.DS_MDFe, kColunas);
    // The grid fits its columns when the list opens: the formats are the columns' own as well.
    if (ui::GridDBColumn* valor
        = cxGridDBTVMDFe.GetColumnByFieldName(QStringLiteral("TOTAL_VALOR_MERCADORIA_TRANSP")))
        valor->SetDisplayFormat(QStringLiteral("#,0.00"));
    if (ui::GridDBColumn* qtd = cxGridDBTVMDFe.GetColumnByFieldName(QStringLiteral("TOTAL_QUANTIDADE_DOC")))
        qtd->SetDisplayFormat(QStringLiteral("#,0"));
}

void TAbaMDFe::montaSQL()
{
    // Ticks stay in the list: the update object holds no statements.
    f.Q_MDFe.SetUpdateObject(&UpdMDFe);
    f.Q_MDFe.AfterOpen = [this](db::Dataset& d) { Q_MDFeAfterOpen(d); };

    Q_MDFeSelecionado.SetName(QStringLiteral("Q_MDFeSelecionado"));
    Q_MDFeSelecionado.SQL().Assign({
        QStringLiteral("SELECT /*PRG #2930*/ 1 SEL, 'MDF' ESPECIE, M.*,"),
        QStringLiteral("       SUBSTR(NORVA_FIS.PKG_MDFE.DESCRICAO_SITUACAO(M.SITUACAO_MDFE), 1, 100)"),
        QStringLiteral("         DESCRICAO_SITUACAO,"),
        QStringLiteral(
            "       SUBSTR(NORVA_FIS.PKG_MDFE.DESCRICAO_FORMA_EMISSAO(M.FORMA_EMISSAO), 1, 100) MODO,"),
        QStringLiteral("       NVL(M.TOTAL_QUANTIDADE_CTE, 0) + NVL(M.TOTAL_QUANTIDADE_CT, 0) +"),
        QStringLiteral(
            "       NVL(M.TOTAL_QUANTIDADE_NFE, 0) + NVL(M.TOTAL_QUANTIDADE_NF, 0) TOTAL_QUANTIDADE_DOC,"),
        QStringLiteral("       TO_CHAR(M.DATA_AUTORIZACAO, 'YYYY-MM-DD\"T\"HH24:MI:SS') DATA_HORA_EVENTO,"),
        QStringLiteral("       CAST(NULL AS VARCHAR2(100)) LINHA_DIGITAVEL"),
        QStringLiteral("  FROM NORVA_FIS.MDFE M"),
        QStringLiteral(
            " WHERE M.ID_MDFE IN (SELECT C.NUMERO FROM NORVA.CLAUSULA_IN C WHERE C.CHAVE = :CHAVE)"),
        QStringLiteral(" ORDER BY M.NUMERO_MDFE"),
    });
    Q_MDFeSelecionado.ParamByName(QStringLiteral("CHAVE"))->SetAsInteger(kChaveSelecao);

    const char* const evento
        = "TO_CHAR(SYSTIMESTAMP, 'YYYY-MM-DD\"T\"HH24:MI:SS') || "
          "TO_CHAR(SYSTIMESTAMP AT TIME ZONE SESSIONTIMEZONE, 'TZH:TZM') DATA_HORA_EVENTO";
    Q_CancelamentoMDFe.SetName(QStringLiteral("Q_CancelamentoMDFe"));
    Q_CancelamentoMDFe.SQL().Assign({
        QStringLiteral("SELECT /*PRG #2931*/ M.ID_MDFE, M.JUSTIFICATIVA_CANCELAMENTO, M.DATA_CANCELAMENTO,"),
        QStringLiteral("       M.SITUACAO_MDFE, M.CHAVE_ACESSO, M.EMITENTE_CNPJ CNPJ,"),
        QStringLiteral("       NVL(M.DATA_CANCELAMENTO, SYSDATE) DATA_CANCELAMENTO_MDFE,"),
        QStringLiteral("       ") + QString::fromLatin1(evento),
        QStringLiteral("  FROM NORVA_FIS.MDFE M WHERE M.ID_MDFE = :ID_MDFE"),
    });
    Q_EncerramentoMDFe.SetName(QStringLiteral("Q_EncerramentoMDFe"));
    Q_EncerramentoMDFe.SQL().Assign({
        QStringLiteral(
            "SELECT /*PRG #2932*/ M.ID_MDFE, M.DATA_ENCERRAMENTO, M.SITUACAO_MDFE, M.CHAVE_ACESSO,"),
        QStringLiteral("       M.EMITENTE_CNPJ CNPJ,"),
        QStringLiteral("       ") + QString::fromLatin1(evento) + u',',
        QStringLiteral(
            "       TO_CHAR(NVL(M.DATA_ENCERRAMENTO, SYSDATE), 'YYYY-MM-DD') DATA_ENCERRAMENTO_MDFE,"),
        QStringLiteral("       M.NUMERO_PROTOCOLO, M.EMITENTE_UF_CODIGO_IBGE, M.EMITENTE_MUNICIPIO_CODIGO"),
        QStringLiteral("  FROM NORVA_FIS.MDFE M WHERE M.ID_MDFE = :ID_MDFE"),
    });
    Q_DadosCondutorMDFe.SetName(QStringLiteral("Q_DadosCondutorMDFe"));
    Q_DadosCondutorMDFe.SQL().Assign({
        QStringLiteral("SELECT /*PRG #2933*/ E.ID_ENTIDADE, E.CPF_CNPJ, F.NOME"),
        QStringLiteral("  FROM NORVA_RH.FUNCIONARIO F"),
        QStringLiteral("  JOIN NORVA_VEN.ENTIDADE E ON E.ID_ENTIDADE = F.ID_ENTIDADE"),
        QStringLiteral(" WHERE F.CODIGO = :CODIGO"),
    });
    Q_MDFeEmail.SetName(QStringLiteral("Q_MDFeEmail"));
    Q_MDFeEmail.SQL().Assign(QStringList {
                                 QStringLiteral("SELECT /*PRG #2934*/ DISTINCT EE.EMAIL"),
                                 QStringLiteral("  FROM NORVA_VEN.ENTIDADE_EMAIL EE"),
                                 QStringLiteral(" WHERE EE.TIPO_MAIL = 'FA'"),
                             }
        + destinatariosEmailMDFe() + QStringList { QStringLiteral(" ORDER BY EE.EMAIL") });
}

QStringList TAbaMDFe::destinatariosEmailMDFe()
{
    return {
        QStringLiteral("   AND EE.ID_ENTIDADE IN ("),
        QStringLiteral("       SELECT C.DESTINATARIO_ID_ENTIDADE FROM NORVA_FIS.MDFE_DOCUMENTO D"),
        QStringLiteral("         JOIN NORVA_FIS.CTE C ON C.ID_CTE = D.ID_CTE WHERE D.ID_MDFE = :ID_MDFE"),
        QStringLiteral("       UNION"),
        QStringLiteral("       SELECT N.ID_ENTIDADE_DEST FROM NORVA_FIS.MDFE_DOCUMENTO D"),
        QStringLiteral("         JOIN NORVA_NFE.NOTA_FISCAL N ON N.ID_NOTA_FISCAL = D.ID_NOTA_FISCAL"),
        QStringLiteral("        WHERE D.ID_MDFE = :ID_MDFE"),
        QStringLiteral("       UNION"),
        QStringLiteral("       SELECT D.DESTINATARIO_ID_ENTIDADE FROM NORVA_FIS.MDFE_DOCUMENTO D"),
        QStringLiteral(
            "        WHERE D.ID_MDFE = :ID_MDFE AND D.ID_CTE IS NULL AND D.ID_NOTA_FISCAL IS NULL"),
        QStringLiteral("       UNION"),
        QStringLiteral(
            "       SELECT M.EMITENTE_ID_ENTIDADE FROM NORVA_FIS.MDFE M WHERE M.ID_MDFE = :ID_MDFE)"),
    };
}

void TAbaMDFe::Q_MDFeAfterOpen(db::Dataset& DataSet)
{
    if (db::Field* v = DataSet.FindField(QStringLiteral("TOTAL_VALOR_MERCADORIA_TRANSP")))
        v->SetDisplayFormat(QStringLiteral("#,0.00"));
    if (db::Field* q = DataSet.FindField(QStringLiteral("TOTAL_QUANTIDADE_DOC")))
        q->SetDisplayFormat(QStringLiteral("#,0"));
}

QString TAbaMDFe::consultaManager(const QString& c, const QString& query)
{
    return f.manager.consulta(c, query);
}

QString TAbaMDFe::postaManager(const QString& c, const QStringList& linhas)
{
    return f.manager.posta(c, linhas);
}

void TAbaMDFe::logPreto(const QString& texto)
{
    f.exibirLog(texto, ui::clBlack);
}

void TAbaMDFe::gerenciarMDFe()
{
    // The caller is done with the form once this returns: it goes when the caller's handler ends.
    struct Libera {
        TF_eDoc& f;
        ~Libera() { f.Release(); }
    } libera { f };

    for (ui::TabSheet* a : { &f.TabSheetNFe, &f.TabSheetCTe, &f.TabSheetNFSe, &f.TabSheetRomaneio,
             &f.TabSheetOrdemCompra, &f.TabSheetViagem, &f.TabSheetDFe })
        a->SetTabVisible(false);
    f.TabSheetMDFe.SetTabVisible(true);
    f.PageControl1.SetActivePage(&f.TabSheetMDFe);
    f.Panel4.SetVisible(true);
    f.btnExportaRomaneioExcel.SetVisible(false);
    f.barraDaAba(false, false, false, true, true, true, false, false);
    btnInserirCondutor.SetVisible(false);
    f.LblDanfeDacte.SetCaption(QStringLiteral("DAMDFE"));
    f.LblDanfeDacte.SetLeft(350);
    f.btnPreview.SetLeft(351);
    f.btnImprime.SetLeft(429);

    f.Q_MDFe.Close();
    f.Q_MDFe.Open();
    if (f.Q_MDFe.IsEmpty()) {
        ui::MessageDlg(QStringLiteral("Nenhum documento eletrônico (Próprio) a ser gerenciado"),
            ui::mtWarning, ui::mbOK);
        return;
    }
    f.Q_MDFe.First();
    f.configurarParametrosEdoc(f.Q_MDFe.FieldByName(QStringLiteral("EMITENTE_CNPJ"))->Value());
    f.VerificaVencimentoCertificado(QStringLiteral("mdfe"));
    f.carregarMotivosContingencia(
        f.Q_Parametros.FieldByName(QStringLiteral("EDOC_MOTIVOS_CONTINGENCIA"))->AsString());
    carregarModosMDFe();
    f.ShowModal();
}

void TAbaMDFe::marcarTodosMDFe(int valor)
{
    f.Q_MDFe.DisableControls();
    const core::ScopeExit reativa([this] { f.Q_MDFe.EnableControls(); });
    f.marcaLinhas(f.Q_MDFe, cxGridDBTVMDFe, valor, true);
}

void TAbaMDFe::inverterSelecaoMDFe()
{
    f.Q_MDFe.DisableControls();
    const core::ScopeExit reativa([this] { f.Q_MDFe.EnableControls(); });
    f.marcaLinhas(f.Q_MDFe, cxGridDBTVMDFe, -1, false);
}

db::Query& TAbaMDFe::selecionarMDFe()
{
    LimpaClausulaIn(kChaveSelecao);
    const ui::GridDBColumn* sel = cxGridDBTVMDFe.GetColumnByFieldName(QStringLiteral("SEL"));
    const ui::GridDBColumn* id = cxGridDBTVMDFe.GetColumnByFieldName(QStringLiteral("ID_MDFE"));
    const int n = cxGridDBTVMDFe.RowCount();
    for (int linha = 0; linha < n; ++linha)
        if (cxGridDBTVMDFe.RecordIndex(linha) >= 0 && cxGridDBTVMDFe.DisplayText(linha, sel) == u"1")
            InsereClausulaIn(kChaveSelecao, cxGridDBTVMDFe.Value(linha, id).toDouble());
    Q_MDFeSelecionado.Close();
    Q_MDFeSelecionado.Open();
    return Q_MDFeSelecionado;
}

void TAbaMDFe::carregarModosMDFe()
{
    f.comboModo.Clear();
    f.comboModo.AddItem(QStringLiteral("Normal"));
    f.comboModo.AddItem(QStringLiteral("Contingência"));
    f.comboModo.SetItemIndex(0);
}

TFormaEmissao TAbaMDFe::retornaFormaEmissaoMDFe() const
{
    TFormaEmissao forma;
    if (f.comboModo.ItemIndex() == 1) {
        forma.codigo = 2;
        forma.descricao = QStringLiteral("CONTINGENCIA");
    } else {
        forma.codigo = 1;
        forma.descricao = QStringLiteral("NORMAL");
    }
    forma.MotivoContingencia = f.buscarMotivoContingencia();
    return forma;
}

void TAbaMDFe::atualizarStatusMDFe()
{
    if (!f.btnAtualizaStatus.Enabled())
        return;
    f.btnAtualizaStatus.SetEnabled(false);
    logPreto(QStringLiteral("Consultando Status do Serviço..."));
    try {
        const QString retorno = consultaManager(caminho("status"), {});
        if (f.verificarCertificadoVencido(retorno))
            return;
        f.btnAtualizaStatus.SetEnabled(false);
        f.validaException(retorno);
        validarStatusMDFe(retorno);
        f.RichProgresso.Clear();
        // The button comes back with its timer.
        f.TimerAtualizaStatus.SetEnabled(false);
        f.TimerAtualizaStatus.SetEnabled(true);
    } catch (const ui::Abort&) {
        throw;
    } catch (const std::exception& e) {
        throw core::ModuleError(TConexaoManager::textoErro(e));
    }
}

void TAbaMDFe::validarStatusMDFe(const QString& retorno)
{
    const StatusMDFe s = LeStatusMDFe(retorno);
    f.lblAmbiente.SetCaption(s.ambiente);
    f.comboModo.SetItemIndex(s.modo == u"Normal" ? 0 : 1);
    f.GroupBoxMotivoContingencia.SetVisible(f.comboModo.ItemIndex() == 1);
    f.lblSefaz.SetCaption(s.sefaz);
}

void TAbaMDFe::alterarModoMDFe(const QString& modo)
{
    try {
        f.RichProgresso.Clear();
        logPreto(QStringLiteral("Solicitando alteração de modo ..."));
        const QString retorno = consultaManager(
            caminho("modo"), QStringLiteral("Modo=") + QString::fromLatin1(net::urlEncoded(modo)));
        logPreto(QStringLiteral("recuperando retorno ..."));
        f.validaException(retorno);
        f.validarModo(retorno);
        if (modos::Maiusculas(modo) != u"NORMAL") {
            f.GroupBoxMotivoContingencia.SetVisible(true);
            ui::MessageDlg(QStringLiteral("Modo de Emissão alterado com sucesso para Contingência \n"
                                          "Informe o Motivo da Contingência."),
                ui::mtInformation, ui::mbOK);
        } else {
            f.GroupBoxMotivoContingencia.SetVisible(false);
            ui::MessageDlg(QStringLiteral("Modo de Emissão alterado com sucesso para Normal"),
                ui::mtInformation, ui::mbOK);
        }
    } catch (const ui::Abort&) {
        throw;
    } catch (const std::exception& e) {
        TF_eDoc::avisaFalhaModo(TConexaoManager::textoErro(e));
    }
    atualizarStatusMDFe();
}

// Every selected manifest's load is checked: one with an invoice not yet authorised, cancelled or in
// contingency typing stops the whole send, naming each refused manifest.
void TAbaMDFe::verificaNotasRomaneioMDFe(db::Query& selecao)
{
    QStringList recusados;
    for (selecao.First(); !selecao.Eof(); selecao.Next()) {
        auto q = NovaQuery({ "SELECT /*PRG #2935*/ COUNT(*) QTD", "  FROM NORVA_MAT.NOTA_SAIDA NS",
                               "  JOIN NORVA_NFE.NOTA_FISCAL NF ON NF.ID_NOTA_FISCAL = NS.ID_NOTA_FISCAL",
                               " WHERE NS.SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO",
                               "   AND NVL(NF.SITUACAO, ' ') NOT IN ('A', 'T', 'C')",
                               "   AND NOT (NF.SITUACAO = 'D' AND NF.FORMA_EMISSAO = 2)" },
            { { "SEQUENCIAL_ROMANEIO",
                selecao.FieldByName(QStringLiteral("SEQUENCIAL_ROMANEIO"))->AsFloat() } });
        q->Open();
        if (q->FieldByName(QStringLiteral("QTD"))->AsInteger() > 0)
            recusados << texto(selecao, "NUMERO_MDFE");
    }
    if (!recusados.isEmpty())
        recusa(QStringLiteral("Atenção! Não foi possível transmitir MDFe: Documento ")
            + recusados.join(QStringLiteral(", "))
            + QStringLiteral(
                "\nPossui nota(s) em que a situação não está Autorizada, Cancelada ou Contingência."));
    selecao.First();
}

void TAbaMDFe::transmitirMDFe(db::Query& selecao)
{
    try {
        verificaNotasRomaneioMDFe(selecao);
        if (!verificaSelecaoEnvioMDFe(QStringLiteral("E")))
            return;
        if (!selecao.IsEmpty())
            atualizarStatusMDFe();
        f.RichProgresso.Clear();
        enviarLoteMDFe(selecao);
        logPreto(QString());
        remarcarSelecaoMDFe(selecao);
    } catch (const ui::Abort&) {
        throw;
    } catch (const std::exception& e) {
        remarcarSelecaoMDFe(selecao);
        f.exibirLog(TConexaoManager::textoErro(e), ui::clRed);
    }
}

bool TAbaMDFe::verificaSelecaoEnvioMDFe(const QString& operacao)
{
    bool ok = true;
    const auto aviso = [&ok](const QString& t) {
        ui::MessageDlg(t, ui::mtWarning, ui::mbOK);
        ok = false;
    };
    const bool envio = operacao == u"E";
    if (!Q_MDFeSelecionado.Active() || Q_MDFeSelecionado.IsEmpty())
        aviso(QStringLiteral("Atenção! Selecione um MDFe para prosseguir! "));
    auto q = NovaQuery(
        { "SELECT /*PRG #2936*/ COUNT(*) QTD", "  FROM NORVA_FIS.MDFE M",
            " WHERE M.ID_MDFE IN (SELECT C.NUMERO FROM NORVA.CLAUSULA_IN C WHERE C.CHAVE = :CHAVE)",
            "   AND NVL(M.SITUACAO_MDFE, ' ') <> :SITUACAO" },
        { { "CHAVE", kChaveSelecao }, { "SITUACAO", envio ? QStringLiteral("D") : QStringLiteral("P") } });
    q->Open();
    if (q->FieldByName(QStringLiteral("QTD"))->AsInteger() > 0)
        aviso(envio
                ? QStringLiteral("Atenção! Somente é permitido enviar MDFe em Digitação!\nUtilize o botão "
                                 "resolver caso tenha MDFe em Processamento.")
                : QStringLiteral("Atenção! Somente é permitido resolver MDFe em Processamento!\nUtilize o "
                                 "botão enviar caso tenha MDFe em Digitação."));
    if (envio && retornaFormaEmissaoMDFe().codigo == 2 && f.buscarMotivoContingencia().trimmed().isEmpty())
        aviso(QStringLiteral("Atenção! Informe o motivo da Contingência para prosseguir! "));
    return ok;
}

double TAbaMDFe::gerarNumeroLoteMDFe()
{
    return ProximoSequencial(QStringLiteral("norva_fis.sq_mdfe_numero_lote"));
}

TRetornoManager TAbaMDFe::enviarLoteMDFe(db::Query& selecao)
{
    if (f.consultarNumeracaoAutomatica(QStringLiteral("MDFE")) == u"1")
        throw core::ModuleError(
            QStringLiteral("Atenção! Operação não permitida!\n    O ducumento MDF-e está com "
                           "numeração\n      automática ativa no ManagerEdoc."));
    logPreto(QStringLiteral("Montando lote de envio MDFe..."));
    const double numero = gerarNumeroLoteMDFe();
    QStringList lote { QStringLiteral("Formato=tx2") };
    for (selecao.First(); !selecao.Eof(); selecao.Next()) {
        TMDFe m;
        m.id_mdfe = selecao.FieldByName(QStringLiteral("ID_MDFE"))->AsInteger();
        setarFormaEmissaoMDFe(m);
        setarSituacaoMDFeProcessamento(m.id_mdfe);
        gerarTX2MDFe(m, numero);
        lote << m.MDFe;
        logPreto(
            QStringLiteral("MDFe ") + texto(selecao, "NUMERO_MDFE") + QStringLiteral(" adicionado ao lote."));
    }
    selecao.Last();
    const QString numeroMDFe = texto(selecao, "NUMERO_MDFE");

    // From the POST on the manifests stay "P" whatever happens: the resolve finishes them.
    logPreto(QStringLiteral("Enviando Lote...aguardando retorno da SEFAZ"));
    const QString retorno = postaManager(caminho("envia"),
        { QStringLiteral("arquivo=")
            + QString::fromLatin1(net::urlEncoded(lote.join(QStringLiteral("\r\n")))) });
    f.Registra_Log_Retorno(QStringLiteral("F_eDoc"), QStringLiteral("insert"),
        (QStringLiteral("Retorno MDFE - ") + numeroMDFe + QStringLiteral(" - ") + retorno.left(1800))
            .trimmed());
    f.validaException(retorno);

    const QString& d = f.manager.delimitador();
    QStringList resultados;
    for (const QString& linha : linhasDe(retorno)) {
        const QString chave = ChaveLinhaEnvioMDFe(linha, d);
        if (!chaveValida(chave))
            continue;
        resultados << linhasDe(consultaManager(caminho("consulta"),
            QStringLiteral(
                "Campos=nprotenvio,chave,motivo,situacao,envemail,email,dtCancelamento,dtAutorizacao,"
                "nmdf,serie,nprotcanc,dtEncerramento,nprotenc,nlote&Filtro=chave=")
                + chave));
        f.Registra_Log_Retorno(QStringLiteral("F_eDoc"), QStringLiteral("insert"),
            (QStringLiteral("Consulta MDFE - ") + numeroMDFe + QStringLiteral(" - ")
                + resultados.join(QStringLiteral("\r\n")).left(1800))
                .trimmed());
    }

    TRetornoManager result;
    const QString modo = retornaFormaEmissaoMDFe().descricao;
    for (const QString& linha : resultados) {
        const QString chave = ChaveLinhaEnvioMDFe(linha, d);
        if (chave.isEmpty() || !selecao.Locate(QStringLiteral("CHAVE_ACESSO"), chave))
            continue;
        const int id = selecao.FieldByName(QStringLiteral("ID_MDFE"))->AsInteger();
        try {
            TRetornoManager r;
            f.tratarRetornoContingencia(id, chave, r, false, modo, linha);
            aplicarSituacaoMDFe(r, false);
            exibirLogRetornoMDFe(r);
            result = r;
        } catch (const ui::Abort&) {
            throw;
        } catch (const std::exception& e) {
            try {
                TMDFe m;
                m.id_mdfe = id;
                setarFormaEmissaoMDFe(m);
            } catch (const std::exception&) {
                // The line's own error is the one shown.
            }
            f.exibirLog(TConexaoManager::textoErro(e), ui::clRed);
        }
    }
    return result;
}

void TAbaMDFe::setarFormaEmissaoMDFe(TMDFe& mdfe)
{
    const TFormaEmissao forma = retornaFormaEmissaoMDFe();
    mdfe.descricaoFormaEmissao = forma.descricao;
    const bool contingencia = forma.codigo == 2;
    try {
        auto q = NovaQuery({ "BEGIN /*PRG #2937*/", "  UPDATE NORVA_FIS.MDFE",
            "     SET FORMA_EMISSAO = :FORMA_EMISSAO, CONTINGENCIA_DATA = :CONTINGENCIA_DATA,",
            "         CONTINGENCIA_JUSTIFICATIVA = :CONTINGENCIA_JUSTIFICATIVA",
            "   WHERE ID_MDFE = :ID_MDFE;", "  COMMIT;", "END;" });
        q->ParamByName(QStringLiteral("FORMA_EMISSAO"))->SetAsInteger(forma.codigo);
        // The server's date and time of the contingency, kept whole.
        db::Param* data = q->ParamByName(QStringLiteral("CONTINGENCIA_DATA"));
        data->SetDataType(db::ParamType::DateTime);
        if (contingencia)
            data->SetAsDateTime(RetornaDataHoraServidor());
        else
            data->Clear();
        db::Param* motivo = q->ParamByName(QStringLiteral("CONTINGENCIA_JUSTIFICATIVA"));
        motivo->SetDataType(db::ParamType::String);
        if (contingencia)
            motivo->SetAsString(forma.MotivoContingencia);
        else
            motivo->Clear();
        q->ParamByName(QStringLiteral("ID_MDFE"))->SetAsFloat(mdfe.id_mdfe);
        q->ExecSQL();
    } catch (const std::exception& e) {
        throw core::ModuleError(QStringLiteral("Problemas ao setar a forma de Emissão do MDFe! ")
            + TConexaoManager::textoErro(e));
    }
}
