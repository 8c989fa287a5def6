/*
 * Builds the server-side form that manages electronic fiscal documents, and runs it for one NF-e
 * at a time. The constructor sets up the queries, screen, tabs and event handlers in code;
 * gerenciarNFe then opens the note, reads the parameters of its company, arranges the controls and
 * shows the form modally. Button operations go through executaOperacao, which checks that they may
 * run and keeps the buttons disabled meanwhile, while exibirLog writes their progress. The open
 * datasets are the shared state: obterDataSetDocumento picks the current document from them, and
 * the company code, the parameters and much of the visibility follow from it. A document must
 * therefore be open before any parameters are read.
 */
#include "edoc/server/U_eDoc.h"

#include "edoc/server/ModosEmissao.h"
#include "edoc/server/U_eDoc_Expedicao.h"
#include "edoc/support/GerenciadorEdoc.h"
#include "platform/core/ModuleError.h"
#include "platform/core/ScopeExit.h"
#include "platform/db/Field.h"
#include "platform/ui/Application.h"
#include "platform/ui/Dialogs.h"

namespace {

// The NF-e record view: field, caption, left, top, width of the value.
struct CampoRegistro {
    // The field name does double duty: it is the data field to show and, behind a prefix, the name
    // of the component that campoNFe, campoDFe and legendaNFe search for.
    const char* campo;
    const char* legenda;
    int esquerda;
    int topo;
    int largura;
};

// Each name must be a column of Q_NFe, either from NF.* or one of its aliases such as TIPO, MODO
// and PROTOCOLO. Places are laid out by hand with a gap of 18: the ID starts at 12 and is 90 wide,
// so it ends at 102 and the next field starts at 120.
constexpr CampoRegistro kRegistroNFe[] = {
    { "ID_NOTA_FISCAL", "ID", 12, 12, 90 },
    { "TIPO", "Tipo", 120, 12, 90 },
    { "NUMERO_DOCUMENTO", "Documento", 228, 12, 100 },
    { "ID_ENTIDADE_DEST", "Entidade", 346, 12, 90 },
    { "NOME_DEST", "Razão Social", 454, 12, 420 },
    { "DATA_EMISSAO", "Data Emissão", 12, 56, 140 },
    { "VALOR_TOTAL", "Valor", 170, 56, 120 },
    { "CHAVE_ACESSO", "Chave de Acesso", 308, 56, 360 },
    { "SITUACAO_NOTA", "Situação", 12, 100, 260 },
    { "MODO", "Modo", 290, 100, 200 },
    { "PROTOCOLO", "Protocolo", 508, 100, 300 },
    { "USUARIO_CRIACAO", "Feito por", 12, 144, 200 },
};

// These places are relative to GroupCancelamento, which is the parent of these fields, and not to
// the tab sheet.
constexpr CampoRegistro kRegistroCancelamento[] = {
    { "PROTOCOLO_CANCELAMENTO", "Protocolo", 10, 20, 300 },
    { "USUARIO_CANCELAMENTO", "Usuário", 330, 20, 200 },
};

// These names are columns of Q_NotasDestinadas, where the access key is called CHAVE_ACESSO_NFE
// and the user USUARIO, unlike in the NF-e table.
constexpr CampoRegistro kRegistroDFe[] = {
    { "ID_NOTA_FISCAL", "ID", 12, 12, 90 },
    { "ESPECIE", "Espécie", 120, 12, 60 },
    { "NOTA_ENTRADA", "Documento", 198, 12, 100 },
    { "CODIGO_FORNECEDOR", "Entidade", 316, 12, 90 },
    { "RAZAO_SOCIAL", "Razão Social", 424, 12, 420 },
    { "DATA_EMISSAO", "Data Emissão", 12, 56, 140 },
    { "VALOR_TOTAL", "Valor", 170, 56, 120 },
    { "CHAVE_ACESSO_NFE", "Chave de Acesso", 308, 56, 360 },
    { "SITUACAO_NOTA", "Situação", 12, 100, 200 },
    { "MODO", "Modo", 230, 100, 200 },
    { "PROTOCOLO", "Protocolo", 448, 100, 200 },
    { "USUARIO", "Feito por", 12, 144, 200 },
};

QString nomeCampo(const char* prefixo, const char* campo)
{
    return QString::fromLatin1(prefixo) + QString::fromLatin1(campo);
}

} // namespace

// Creates the form itself, as opposed to a form derived from it. The delegated constructor has
// finished by the time this body runs, so an exception from DoCreate still runs the destructor,
// which clears the server variable again.
TF_eDoc::TF_eDoc(ui::Component* AOwner)
    : TF_eDoc(AOwner, QStringLiteral("TF_eDoc"))
{
    // Set before DoCreate so that code reached from FormCreate already finds this form through the
    // server variable.
    edoc::detail::variavelServidor() = this;
    DoCreate();
}

// For derived forms, which pass their own class name and must call DoCreate themselves. A null
// owner is replaced by the application, so the form has an owner in either case.
TF_eDoc::TF_eDoc(ui::Component* AOwner, const QString& classe)
    : TF_Single_Form5(AOwner ? AOwner : &ui::application(), classe)
{
    montaSQL();
    montaTela();
    montaAbas();
    montaRomaneio();
    montaViagem();
    montaOrdemCompra();
    montaCTe();
    montaNFSe();
    montaCancelamento();
    montaObservacoes();
    montaImpressao();
    montaDocumentoImportado();
    OnClose = ui::bind(this, &TF_eDoc::FormClose);
    OnCloseQuery = ui::bind(this, &TF_eDoc::FormCloseQuery);
    btnEnvia.OnClick = ui::bind(this, &TF_eDoc::btnEnviaClick);
    btnAtualizaStatus.OnClick = ui::bind(this, &TF_eDoc::btnAtualizaStatusClick);
    btnContingencia.OnClick = ui::bind(this, &TF_eDoc::btnContingenciaClick);
    CheckUtilizaImpressaoEdoc.OnClick = ui::bind(this, &TF_eDoc::CheckUtilizaImpressaoEdocClick);
    ComboBoxImpressoras.OnCloseUp = ui::bind(this, &TF_eDoc::ComboBoxImpressorasCloseUp);
    comboModo.OnChange = ui::bind(this, &TF_eDoc::comboModoChange);
    comboModo.OnCloseUp = ui::bind(this, &TF_eDoc::comboModoCloseUp);
    comboModo.OnDrawItem = [this](ui::ComboBox* s, int i, QPainter& c, const QRect& r, bool sel) {
        comboModoDrawItem(s, i, c, r, sel);
    };
    TimerAtualizaStatus.OnTimer = ui::bind(this, &TF_eDoc::TimerAtualizaStatusTimer);
    CopiarChaveAcesso1.OnClick = ui::bind(this, &TF_eDoc::CopiarChaveAcesso1Click);
    TimerStandBy.OnTimer = ui::bind(this, &TF_eDoc::TimerStandByTimer);
    btnResolve.OnClick = ui::bind(this, &TF_eDoc::btnResolveClick);
    btnReenvia.OnClick = ui::bind(this, &TF_eDoc::btnReenviaClick);
    btnCancela.OnClick = ui::bind(this, &TF_eDoc::btnCancelaClick);
    btnInutiliza.OnClick = ui::bind(this, &TF_eDoc::btnInutilizaClick);
    btnExporta.OnClick = ui::bind(this, &TF_eDoc::btnExportaClick);
    btnImprime.OnClick = ui::bind(this, &TF_eDoc::btnImprimeClick);
    btnPreview.OnClick = ui::bind(this, &TF_eDoc::btnPreviewClick);
    // Gives these buttons a handler that reports the operation as unavailable. The loop has to
    // stay ahead of the assignments below, which replace that handler for btnComprovante,
    // btnComprovanteImpressao and BtnMonitoramento; run later, it would undo them.
    for (ui::Button* b : { &btnDocumentos, &BtnCertificados, &btnTermoCompromisso, &btnComprovante,
             &BtnMonitoramento, &btnImprimeNota, &btnCancelaIntegral, &btnCancelaFormulario,
             &btnComprovanteImpressao, &btnDocumentosImpressao })
        b->OnClick = [this, b](ui::Component*) { operacaoIndisponivel(b->Caption()); };
    montaDocumentos();
    btnComprovante.OnClick = ui::bind(this, &TF_eDoc::btnComprovanteClick);
    btnComprovanteImpressao.OnClick = ui::bind(this, &TF_eDoc::btnComprovanteClick);
    BtnMonitoramento.OnClick = ui::bind(&integracoes, &TIntegracoesEnvioNFe::BtnMonitoramentoClick);
    // The most derived form's constructor runs the creation (DoCreate), so that its FormCreate runs.
}

TF_eDoc::~TF_eDoc()
{
    IGerenciadorEdoc*& v = edoc::detail::variavelServidor();
    // Cleared only while it still points here, so that destroying an older form does not drop a
    // newer one that has taken its place.
    if (v == this)
        v = nullptr;
}

void TF_eDoc::montaSQL()
{
    Q_NFe.SetName(QStringLiteral("Q_NFe"));
    // A TIPO_DOCUMENTO other than 1, null included, reads as Entrada. Oracle treats null as empty
    // text when joining strings, so a note without a protocol shows just the dash between number
    // and date. A note whose VISUALIZAR is not 1 gives no row unless the configured country code
    // is 5860, and gerenciarNFe then finds no document to manage.
    Q_NFe.SQL().Assign({
        QStringLiteral("SELECT /*PRG #2101*/ NF.*, 1 SEL, E.CGC CNPJ_EMIT,"),
        QStringLiteral("       DECODE(NF.TIPO_DOCUMENTO, 1, 'Saída', 'Entrada') TIPO,"),
        QStringLiteral("       SUBSTR(NORVA_NFE.DESCRICAO_SITUACAO(NF.SITUACAO), 1, 100) SITUACAO_NOTA,"),
        QStringLiteral("       SUBSTR(NORVA_NFE.DESCRICAO_FORMA_EMISSAO(NF.FORMA_EMISSAO), 1, 100) MODO,"),
        QStringLiteral("       NF.NUMERO_PROTOCOLO || ' - ' || TO_CHAR(NF.DATA_PROTOCOLO, 'dd/mm/yyyy "
                       "HH24:MI:SS') PROTOCOLO,"),
        QStringLiteral("       NF.NUMERO_PROTOCOLO_CANCELAMENTO || ' - ' ||"),
        QStringLiteral(
            "       TO_CHAR(NF.DATA_CANCELAMENTO, 'dd/mm/yyyy HH24:MI:SS') PROTOCOLO_CANCELAMENTO,"),
        QStringLiteral(
            "       NORVA_NFE.PKG_NOTA_FISCAL.LINHA_DIGITAVEL_NOTA(NF.ID_NOTA_FISCAL) LINHA_DIGITAVEL"),
        QStringLiteral("  FROM NORVA_NFE.VW_NFE2 NF, NORVA_FIS.EMPRESA E"),
        QStringLiteral(" WHERE NF.ID_NOTA_FISCAL = :ID_NOTA_FISCAL"),
        QStringLiteral("   AND E.CODIGO_EMPRESA = NF.CODIGO_EMPRESA"),
        QStringLiteral(
            "   AND (NF.VISUALIZAR = 1 OR (SELECT C.CODIGO_PAIS_EMPRESA FROM NORVA.CONFIG_NORVA C) = 5860)"),
    });
    Q_NFe.ParamByName(QStringLiteral("ID_NOTA_FISCAL"))->SetDataType(db::ParamType::Integer);
    // What the operations write into the shown row stays in the dataset.
    Q_NFe.SetCachedUpdates(true);

    Q_MDFeDocumentos.SetName(QStringLiteral("Q_MDFeDocumentos"));
    // The caller sets one of the two ids and passes zero for the other: with ID_CTE = 0 and
    // ID_NOTA_FISCAL = 500 the first branch matches note 500 and the second is off. The highest
    // ID_MDFE comes first, so the first row is the manifest with the latest id.
    Q_MDFeDocumentos.SQL().Assign({
        QStringLiteral("SELECT /*PRG #2121*/ M.ID_MDFE, M.SITUACAO SITUACAO_MDFE,"),
        QStringLiteral("       NORVA_FIS.PKG_MDFE.DESCRICAO_SITUACAO(M.SITUACAO) DESCRICAO_SITUACAO"),
        QStringLiteral("  FROM NORVA_FIS.MDFE M, NORVA_FIS.MDFE_DOCUMENTO D"),
        QStringLiteral(" WHERE D.ID_MDFE = M.ID_MDFE"),
        QStringLiteral("   AND ((:ID_CTE = 0 AND D.ID_NOTA_FISCAL = :ID_NOTA_FISCAL)"),
        QStringLiteral("        OR (:ID_NOTA_FISCAL = 0 AND D.ID_CTE = :ID_CTE))"),
        QStringLiteral(" ORDER BY M.ID_MDFE DESC"),
    });

    Q_NotasDestinadas.SetName(QStringLiteral("Q_NotasDestinadas"));
    // The code in CODIGO_FORNECEDOR is looked up among suppliers and clients with outer joins, so
    // the note appears even if neither matches. NVL2 shows the supplier's data when that supplier
    // has a CGC and the client's otherwise. MODO and PROTOCOLO are constants that give the DFe
    // page the columns its table binds to. Notes of companies outside EMPRESAS_PERMITIDAS give no
    // row.
    Q_NotasDestinadas.SQL().Assign({
        QStringLiteral("SELECT /*PRG #2102*/ NE.IMPORTADA, NE.ID_NOTA_FISCAL, NE.ESPECIE, NE.NOTA_ENTRADA,"),
        QStringLiteral("       NE.CHAVE_ACESSO_NFE, 1 SEL,"),
        QStringLiteral("       NVL2(F.CGC, F.CODIGO_FORNECEDOR, C.CODIGO_CLIENTE) CODIGO_FORNECEDOR,"),
        QStringLiteral("       NVL2(F.CGC, F.RAZAO_SOCIAL, C.RAZAO_SOCIAL) RAZAO_SOCIAL,"),
        QStringLiteral("       NE.DATA_EMISSAO, NE.VALOR_TOTAL,"),
        QStringLiteral(
            "       DECODE(NE.SITUACAO, 'A', 'Aberta', 'F', 'Fechada', 'C', 'Cancelada', 'R', 'Denegada',"),
        QStringLiteral(
            "              'D', 'Divergencias', 'V', 'Advertencias', 'O', 'Ag. Análise', 'L', 'Análisado',"),
        QStringLiteral("              'Desconhecida') SITUACAO_NOTA,"),
        QStringLiteral("       'Importação DFe' MODO, '-' PROTOCOLO, NE.USUARIO, NE.CODIGO_EMPRESA"),
        QStringLiteral("  FROM NORVA_MAT.NOTA_ENTRADA NE, NORVA_MAT.FORNECEDOR F, NORVA_VEN.CLIENTE C"),
        QStringLiteral(" WHERE NE.ID_NOTA_FISCAL = :ID_NOTA_FISCAL"),
        QStringLiteral("   AND F.CODIGO_FORNECEDOR(+) = NE.CODIGO_FORNECEDOR"),
        QStringLiteral("   AND C.CODIGO_CLIENTE(+) = NE.CODIGO_FORNECEDOR"),
        QStringLiteral(
            "   AND NE.CODIGO_EMPRESA IN (SELECT EP.CODIGO_EMPRESA FROM NORVA.EMPRESAS_PERMITIDAS EP)"),
    });
    Q_NotasDestinadas.ParamByName(QStringLiteral("ID_NOTA_FISCAL"))->SetDataType(db::ParamType::Integer);

    Q_Parametros.SetName(QStringLiteral("Q_Parametros"));
    // One row for the document's company, with defaults put in by NVL so that readers do not meet
    // a null in those columns. The SVC column follows from the company's state: MG gives SVC-AN,
    // while a state outside the list, such as BA, gives SVC-RS. The financial parameters are outer
    // joined, so a company without them still gets its row.
    Q_Parametros.SQL().Assign({
        QStringLiteral(
            "SELECT /*PRG #2103*/ P.EDOC_HOST, P.EDOC_PORTA, P.EDOC_GRUPO, P.EDOC_USUARIO, P.EDOC_SENHA,"),
        QStringLiteral("       P.EDOC_DELIMITADOR, NORVA.SO_NUMERO(E.CGC) CNPJ, P.EDOC_SERIE_SCAN,"),
        QStringLiteral("       P.EDOC_MOTIVOS_CONTINGENCIA, P.IMPRESSORAS_EDOC, P.VERSAO_CTE_MODAL,"),
        QStringLiteral(
            "       CASE WHEN E.UF IN ('AC', 'AL', 'AP', 'DF', 'ES', 'MG', 'PB', 'RJ', 'RN', 'RO', 'RR',"),
        QStringLiteral(
            "                          'RS', 'SC', 'SE', 'SP', 'TO') THEN 'SVC-AN' ELSE 'SVC-RS' END SVC,"),
        QStringLiteral("       NVL(P.ATIVA_CONTROLE_EPEC, 0) ATIVA_CONTROLE_EPEC,"),
        QStringLiteral("       NVL(P.CONTROLE_EPEC_INTERVALO, 0) CONTROLE_EPEC_INTERVALO,"),
        QStringLiteral("       NVL(FP.QTD_DIAS_NOTIFICACAO, 50) QTD_DIAS_NOTIFICACAO, FP.CIDADE,"),
        QStringLiteral("       NVL(FP.ENVIAR_EMAIL_BOLETO, 0) ENVIAR_EMAIL_BOLETO,"),
        QStringLiteral("       NVL(P.IDENTIFICACAO_AMBIENTE_NFE, 2) IDENTIFICACAO_AMBIENTE_NFE,"),
        QStringLiteral(
            "       P.ID_CSRT_RESP_TECNICO, NVL(P.ENVIA_HASH_RESP_TECNICO, 0) ENVIA_HASH_RESP_TECNICO,"),
        QStringLiteral("       P.CODIGO_EMPRESA"),
        QStringLiteral("  FROM NORVA_NFE.PARAMETROS P, NORVA_FIS.EMPRESA E, NORVA_FIN.PARAMETROS FP"),
        QStringLiteral(" WHERE E.CODIGO_EMPRESA = P.CODIGO_EMPRESA"),
        QStringLiteral("   AND FP.CODIGO_EMPRESA(+) = P.CODIGO_EMPRESA"),
        QStringLiteral("   AND P.CODIGO_EMPRESA = :CODIGO_EMPRESA"),
    });
    Q_Parametros.ParamByName(QStringLiteral("CODIGO_EMPRESA"))->SetDataType(db::ParamType::Float);

    Q_ParametrosVendasQ.SetName(QStringLiteral("Q_ParametrosVendas"));
    // The monitoring column is 1 only when monitoring is switched on and its layout is R; any
    // other layout counts as not used.
    Q_ParametrosVendasQ.SQL().Assign({
        QStringLiteral("SELECT /*PRG #2104*/ NVL(PV.UTILIZA_NFE, 0) UTILIZA_NFE,"),
        QStringLiteral("       CASE WHEN PV.UTILIZA_MONITORAMENTO_VIAGEM = 1 AND "
                       "PV.LAYOUT_INTEGRACAO_MONITORAMENTO = 'R'"),
        QStringLiteral("            THEN 1 ELSE 0 END UTILIZA_MONITORAMENTO_VIAGEM,"),
        QStringLiteral("       NVL(PV.INTEGRA_SAFE_TRACE, 0) INTEGRA_SAFE_TRACE"),
        QStringLiteral("  FROM NORVA_VEN.PARAMETROS PV"),
        QStringLiteral(" WHERE PV.CODIGO_EMPRESA = :CODIGO_EMPRESA"),
    });
    Q_ParametrosVendasQ.ParamByName(QStringLiteral("CODIGO_EMPRESA"))->SetDataType(db::ParamType::Float);

    Q_NFeSelecionadaQ.SetName(QStringLiteral("Q_NFeSelecionada"));
    // Reads the notes whose ids selecionarNFe has put into CLAUSULA_IN under key 1. The columns
    // selected as constant 0 exist so that the rows have fields of those names. REENTREGA takes
    // the greatest of Sim and Não, and since Sim sorts after Não, one redelivered order is enough
    // to give Sim. QTD_ITENS_LEITOR counts distinct orders that have at least one item with
    // MODO_EXPEDICAO L.
    Q_NFeSelecionadaQ.SQL().Assign({
        QStringLiteral("SELECT /*PRG #2105*/ NF.ID_NOTA_FISCAL, NF.SERIE, NF.ESPECIE, NF.NUMERO_DOCUMENTO, "
                       "NF.SITUACAO,"),
        QStringLiteral("       NF.CHAVE_ACESSO,"),
        QStringLiteral("       SUBSTR(NORVA_NFE.DESCRICAO_SITUACAO(NF.SITUACAO), 1, 100) SITUACAO_NOTA,"),
        QStringLiteral("       SUBSTR(NORVA_NFE.DESCRICAO_FORMA_EMISSAO(NF.FORMA_EMISSAO), 1, 100) MODO,"),
        QStringLiteral("       NF.ID_ENTIDADE_DEST, NF.NOME_DEST, NF.SEQUENCIAL_NOTA, NF.TIPO_DOCUMENTO,"),
        QStringLiteral(
            "       NF.FORMA_EMISSAO, E.RAZAO_SOCIAL NOME_EMPRESA, E.CIDADE || ' - ' || E.UF CIDADE,"),
        QStringLiteral("       NF.CODIGO_EMPRESA, NVL(PV.NFE_TARJA_CANCELADA, 0) NFE_TARJA_CANCELADA,"),
        QStringLiteral("       PV.IMPRIME_DOCUMENTO_PDF,"),
        QStringLiteral(
            "       NORVA_NFE.PKG_NOTA_FISCAL.LINHA_DIGITAVEL_NOTA(NF.ID_NOTA_FISCAL) LINHA_DIGITAVEL,"),
        QStringLiteral(
            "       NF.CTE_IMPORTADO_TERCEIRO, 0 ID_RECEPCAO_PRODUTO, 0 SEQUENCIAL_PEDIDO_DESTINO,"),
        QStringLiteral("       (SELECT COUNT(DISTINCT PNS.SEQUENCIAL_PEDIDO)"),
        QStringLiteral("          FROM NORVA_VEN.PEDIDO_NOTA_SAIDA PNS, NORVA_VEN.ITEM_PEDIDO IP"),
        QStringLiteral("         WHERE PNS.SEQUENCIAL_NOTA_SAIDA = NF.SEQUENCIAL_NOTA"),
        QStringLiteral("           AND IP.SEQUENCIAL_PEDIDO = PNS.SEQUENCIAL_PEDIDO"),
        QStringLiteral("           AND IP.MODO_EXPEDICAO = 'L') QTD_ITENS_LEITOR,"),
        QStringLiteral(
            "       (SELECT MAX(DECODE(PR.REENTREGA, 1, 'Sim', 'Não')) FROM NORVA_VEN.PEDIDO_ROMANEIO PR,"),
        QStringLiteral("               NORVA_VEN.PEDIDO_NOTA_SAIDA PNS"),
        QStringLiteral("         WHERE PNS.SEQUENCIAL_NOTA_SAIDA = NF.SEQUENCIAL_NOTA"),
        QStringLiteral("           AND PR.SEQUENCIAL_PEDIDO = PNS.SEQUENCIAL_PEDIDO) REENTREGA,"),
        QStringLiteral("       (SELECT MAX(PR.SEQUENCIAL_PEDIDO) FROM NORVA_VEN.PEDIDO_ROMANEIO PR,"),
        QStringLiteral("               NORVA_VEN.PEDIDO_NOTA_SAIDA PNS"),
        QStringLiteral("         WHERE PNS.SEQUENCIAL_NOTA_SAIDA = NF.SEQUENCIAL_NOTA"),
        QStringLiteral("           AND PR.SEQUENCIAL_PEDIDO = PNS.SEQUENCIAL_PEDIDO) SEQUENCIAL_PEDIDO,"),
        QStringLiteral("       0 FINALIZADA_TRANFERENCIA_PEDIDO, 0 BOTAO_TRANFERENCIA_PEDIDO, NF.ORIGEM"),
        QStringLiteral("  FROM NORVA_NFE.NOTA_FISCAL NF, NORVA_FIS.EMPRESA E, NORVA_VEN.PARAMETROS PV"),
        QStringLiteral(
            " WHERE NF.ID_NOTA_FISCAL IN (SELECT C.NUMERO FROM NORVA.CLAUSULA_IN C WHERE C.CHAVE = :CHAVE)"),
        QStringLiteral("   AND E.CODIGO_EMPRESA = NF.CODIGO_EMPRESA"),
        QStringLiteral("   AND PV.CODIGO_EMPRESA(+) = NF.CODIGO_EMPRESA"),
        QStringLiteral(" ORDER BY NF.DATA_CRIACAO, NF.SERIE, NF.ESPECIE, NF.NUMERO_DOCUMENTO"),
    });
    // The clause key bound, so that the server (and a sandbox's rules) reads the rows of that key.
    Q_NFeSelecionadaQ.ParamByName(QStringLiteral("CHAVE"))->SetAsInteger(1);
    // Values the operations write into the rows stay in the dataset and never reach the database.
    Q_NFeSelecionadaQ.SetCachedUpdates(true);
    UPD_NFeSelecionada.SetName(QStringLiteral("UPD_NFeSelecionada"));
    // A statement that selects nothing stands in as the update, so applying a changed row alters
    // no table.
    UPD_NFeSelecionada.ModifySQL().Assign({ QStringLiteral("SELECT 1 FROM DUAL WHERE 1 = 0") });
    Q_NFeSelecionadaQ.SetUpdateObject(&UPD_NFeSelecionada);

    Q_UsuarioPreferencias.SetName(QStringLiteral("Q_UsuarioPreferencias"));
    Q_UsuarioPreferencias.SQL().Assign({
        QStringLiteral(
            "SELECT /*PRG #2106*/ UP.ID_USUARIO_PREFERENCIAS, UP.UTILIZA_IMPRESSAO_EDOC, UP.IMPRESSORA,"),
        QStringLiteral("       UP.ID_ENTIDADE"),
        QStringLiteral("  FROM NORVA.USUARIO_PREFERENCIAS UP"),
        QStringLiteral(" WHERE UP.ID_ENTIDADE = :ID_ENTIDADE"),
    });
    Q_UsuarioPreferencias.ParamByName(QStringLiteral("ID_ENTIDADE"))->SetDataType(db::ParamType::Float);
    // Changes to the preferences wait in the dataset, and the statements of
    // UPD_UsuarioPreferencias are what write them when they are applied.
    Q_UsuarioPreferencias.SetCachedUpdates(true);
    UPD_UsuarioPreferencias.SetName(QStringLiteral("UPD_UsuarioPreferencias"));
    UPD_UsuarioPreferencias.ModifySQL().Assign({
        QStringLiteral("UPDATE NORVA.USUARIO_PREFERENCIAS"),
        QStringLiteral("   SET UTILIZA_IMPRESSAO_EDOC = :UTILIZA_IMPRESSAO_EDOC, IMPRESSORA = :IMPRESSORA"),
        QStringLiteral(" WHERE ID_USUARIO_PREFERENCIAS = :OLD_ID_USUARIO_PREFERENCIAS"),
    });
    UPD_UsuarioPreferencias.InsertSQL().Assign({
        QStringLiteral("INSERT INTO NORVA.USUARIO_PREFERENCIAS"),
        QStringLiteral("  (ID_USUARIO_PREFERENCIAS, UTILIZA_IMPRESSAO_EDOC, IMPRESSORA, ID_ENTIDADE)"),
        QStringLiteral("VALUES"),
        QStringLiteral("  (:ID_USUARIO_PREFERENCIAS, :UTILIZA_IMPRESSAO_EDOC, :IMPRESSORA, :ID_ENTIDADE)"),
    });
    Q_UsuarioPreferencias.SetUpdateObject(&UPD_UsuarioPreferencias);
    // The key comes from the database sequence as soon as a record is started, because the insert
    // statement binds ID_USUARIO_PREFERENCIAS and a user without stored preferences has no row to
    // take it from.
    Q_UsuarioPreferencias.OnNewRecord = [](db::Dataset& d) {
        d.FieldByName(QStringLiteral("ID_USUARIO_PREFERENCIAS"))
            ->SetAsFloat(ProximoSequencial(QStringLiteral("NORVA.SQ_USUARIO_PREFERENCIAS")));
    };
}

// Sets captions, places and starting visibility in code. The visibility given here is only a
// starting point: gerenciarNFe and FormShow change much of it according to the document and the
// company.
void TF_eDoc::montaTela()
{
    SetCaption(QStringLiteral("Gerenciador e-Doc"));
    SetBounds(0, 0, 1010, 605);
    SetPosition(ui::poScreenCenter);
    ToolBar1.SetVisible(false);

    pnlVerificaCertificado.SetAlign(ui::alTop);
    pnlVerificaCertificado.SetHeight(28);
    lblInfoCertificado.SetBounds(10, 6, 460, 16);
    lblInfoCertificado.Font().SetStyle(ui::fsBold);
    lblInfoDataCertificado.SetBounds(480, 6, 300, 16);
    pnlAlerta.SetAlign(ui::alTop);
    pnlAlerta.SetHeight(32);
    lblTextoDocumentosPendentes.SetBounds(10, 8, 520, 16);
    lblTextoDocumentosPendentes.Font().SetStyle(ui::fsBold);
    lblTextoDocumentosPendentes.Font().SetColor(ui::clRed);
    btnContingencia.SetCaption(QStringLiteral("Transmitir"));
    btnContingencia.SetBounds(540, 4, 100, 24);

    Panel1.SetAlign(ui::alBottom);
    // exibirPainelImpressao subtracts this height from the form's when it hides the panel, so a
    // change here also changes the height of the print-only layout.
    Panel1.SetHeight(300);
    lblOperacoes.SetCaption(QStringLiteral("Operações"));
    lblOperacoes.SetBounds(14, 4, 120, 16);
    LblDanfeDacte.SetCaption(QStringLiteral("DANFE"));
    LblDanfeDacte.SetBounds(400, 4, 80, 16);
    lblExtras.SetCaption(QStringLiteral("Extras"));
    lblExtras.SetBounds(660, 4, 80, 16);
    for (ui::Label* l : { &lblOperacoes, &LblDanfeDacte, &lblExtras })
        l->Font().SetStyle(ui::fsBold);
    // Widths that hold each caption whole; the print group keeps the narrow buttons its places
    // for an imported document assume.
    const struct {
        ui::Button* botao;
        const char* legenda;
        int esquerda;
        int topo;
        int largura;
    } botoes[] = {
        { &btnEnvia, "Envia", 11, 22, 90 },
        { &btnResolve, "Resolve", 105, 22, 90 },
        { &btnCancela, "Cancela", 199, 22, 90 },
        { &btnReenvia, "Reenvia Email", 293, 22, 90 },
        { &btnInutiliza, "Inutiliza", 11, 50, 90 },
        { &btnEncerra, "Encerra", 105, 50, 90 },
        { &btnObservacoesRomaneio, "Observações", 199, 50, 90 },
        { &btnObservacoesCompraGado, "Observações", 293, 50, 90 },
        { &btnImprime, "Imprime", 400, 22, 77 },
        { &btnPreview, "Preview", 479, 22, 77 },
        { &btnExporta, "Exporta XML", 558, 22, 77 },
        { &btnDocumentos, "Documentos", 660, 22, 100 },
        { &BtnCertificados, "Certificados", 764, 22, 100 },
        { &btnComprovante, "Comprovantes", 660, 50, 100 },
        { &BtnMonitoramento, "Monitoramento", 764, 50, 100 },
        { &btnTermoCompromisso, "Termo Compromisso", 868, 22, 130 },
    };
    // The captions are UTF-8 literals and have to be decoded as such, or accented ones such as
    // Observações would come out garbled.
    for (const auto& b : botoes) {
        b.botao->SetCaption(QString::fromUtf8(b.legenda));
        b.botao->SetBounds(b.esquerda, b.topo, b.largura, 25);
    }
    btnEncerra.SetVisible(false);
    btnObservacoesRomaneio.SetVisible(false);
    btnObservacoesCompraGado.SetVisible(false);

    pnlGerenciador.SetAlign(ui::alBottom);
    pnlGerenciador.SetHeight(216);
    pnlStatusComunicacaoManager.SetAlign(ui::alClient);
    pnlStatusComunicacaoManager.SetVisible(false);
    MemoMensagemFalhaComunicacao.SetAlign(ui::alClient);
    MemoMensagemFalhaComunicacao.SetReadOnly(true);
    MemoMensagemFalhaComunicacao.SetWordWrap(true);
    MemoMensagemFalhaComunicacao.Font().SetColor(ui::clRed);
    GroupBoxProgresso.SetCaption(QStringLiteral("Progresso"));
    GroupBoxProgresso.SetAlign(ui::alClient);
    RichProgresso.SetAlign(ui::alClient);
    GroupBoxEdoc.SetCaption(QStringLiteral("Gerenciador e-Doc"));
    GroupBoxEdoc.SetAlign(ui::alRight);
    GroupBoxEdoc.SetWidth(430);
    lblTituloAmbiente.SetCaption(QStringLiteral("Ambiente"));
    lblTituloAmbiente.SetBounds(10, 20, 90, 16);
    lblAmbiente.SetBounds(104, 20, 310, 16);
    lblTituloModo.SetCaption(QStringLiteral("Modo"));
    lblTituloModo.SetBounds(10, 46, 90, 16);
    comboModo.SetBounds(104, 42, 180, 22);
    comboModo.SetStyle(ui::csDropDownList);
    btnAtualizaStatus.SetCaption(QStringLiteral("Atualiza"));
    btnAtualizaStatus.SetBounds(296, 40, 80, 25);
    LBLSituacao.SetCaption(QStringLiteral("Situação SEFAZ"));
    LBLSituacao.SetBounds(10, 72, 90, 16);
    lblSefaz.SetBounds(104, 72, 310, 16);
    lblTituloScan.SetCaption(QStringLiteral("Situação SCAN"));
    lblTituloScan.SetBounds(10, 94, 90, 16);
    lblScan.SetBounds(104, 94, 310, 16);
    for (ui::Label* l : { &lblAmbiente, &lblSefaz, &lblScan })
        l->Font().SetStyle(ui::fsBold);
    GroupBoxMotivoContingencia.SetCaption(QStringLiteral("Motivo da Contingência"));
    // The groups are stacked by hand within the 216 of pnlGerenciador: this one covers 114 to 160
    // and the printing group 162 to 210. Making either taller means moving the other and raising
    // the panel.
    GroupBoxMotivoContingencia.SetBounds(10, 114, 410, 46);
    GroupBoxMotivoContingencia.SetVisible(false);
    ComboBoxMotivoContingencia.SetBounds(8, 18, 394, 22);
    ComboBoxMotivoContingencia.SetStyle(ui::csDropDownList);
    GroupBoxImpressao.SetCaption(QStringLiteral("Impressão"));
    GroupBoxImpressao.SetBounds(10, 162, 410, 48);
    CheckUtilizaImpressaoEdoc.SetCaption(QStringLiteral("Utilizar Gerenciador eDoc"));
    CheckUtilizaImpressaoEdoc.SetBounds(8, 20, 170, 18);
    ComboBoxImpressoras.SetBounds(184, 18, 218, 22);
    ComboBoxImpressoras.SetStyle(ui::csDropDownList);
    // The list starts with the default printer entry alone.
    ComboBoxImpressoras.SetItems({ QStringLiteral("Impressora Padrão eDoc") });

    Panel4.SetAlign(ui::alBottom);
    Panel4.SetHeight(34);
    b_SelecionarTodos.SetCaption(QStringLiteral("Selecionar Todos"));
    b_SelecionarTodos.SetBounds(8, 5, 120, 24);
    b_DesmarcarTodos.SetCaption(QStringLiteral("Desmarcar Todos"));
    b_DesmarcarTodos.SetBounds(134, 5, 120, 24);
    b_InverterSelecao.SetCaption(QStringLiteral("Inverter Seleção"));
    b_InverterSelecao.SetBounds(260, 5, 120, 24);
    btnExportaRomaneioExcel.SetCaption(QStringLiteral("Exportar para Excel"));
    btnExportaRomaneioExcel.SetBounds(386, 5, 130, 24);
    btnExportaRomaneioExcel.SetVisible(false);

    Pnl_Impressao.SetAlign(ui::alBottom);
    Pnl_Impressao.SetHeight(40);
    Pnl_Impressao.SetVisible(false);
    const struct {
        ui::Button* botao;
        const char* legenda;
    } impressao[] = { { &btnImprimeNota, "Imprime" }, { &btnCancelaIntegral, "Integral" },
        { &btnCancelaFormulario, "Formulário" }, { &btnComprovanteImpressao, "Comprovante" },
        { &btnDocumentosImpressao, "Documentos" } };
    // Buttons are 90 wide and 96 apart, which leaves a gap of 6: they start at 11, 107, 203, 299
    // and 395.
    int esquerda = 11;
    for (const auto& b : impressao) {
        b.botao->SetCaption(QString::fromUtf8(b.legenda));
        b.botao->SetBounds(esquerda, 8, 90, 25);
        esquerda += 96;
    }

    PageControl1.SetAlign(ui::alClient);
    // The DFe caption is provisional, since gerenciarNFe changes it to NFe or CTe once the species
    // of the imported document is known.
    const struct {
        ui::TabSheet* aba;
        const char* legenda;
    } abas[] = { { &TabSheetNFe, "NFe" }, { &TabSheetCTe, "CTe" }, { &TabSheetNFSe, "NFSe" },
        { &TabSheetRomaneio, "Romaneio" }, { &TabSheetOrdemCompra, "Ordem de Compra" },
        { &TabSheetViagem, "Viagem" }, { &TabSheetMDFe, "MDFe" }, { &TabSheetDFe, " DFe " } };
    for (const auto& a : abas)
        a.aba->SetCaption(QString::fromUtf8(a.legenda));
    // Both record views are built here, before montaSQL's queries are opened; their fields fill in
    // when the note is loaded.
    montaRegistroNFe();
    montaRegistroDFe();

    TimerAtualizaStatus.SetInterval(180000);
    // The status timer is on from the start, while the standby timer has its interval set but
    // stays off until other code enables it.
    TimerAtualizaStatus.SetEnabled(true);
    TimerStandBy.SetInterval(60000);
    TimerStandBy.SetEnabled(false);
}

void TF_eDoc::montaRegistroNFe()
{
    // Creates one caption with its value 18 below it: a caption at 12 has its value from 30 to 48,
    // clear of the next row at 56. Both components are owned by the form, which is why the raw
    // pointers are not kept or deleted here. The parent is a parameter so that the same code can
    // fill the tab sheet and the cancellation group.
    const auto cria = [this](const CampoRegistro& c, ui::Control* pai) {
        auto* legenda = new ui::Label(this, nomeCampo("lblNFe_", c.campo), pai);
        legenda->SetCaption(QString::fromUtf8(c.legenda));
        legenda->SetBounds(c.esquerda, c.topo, c.largura, 16);
        auto* valor = new ui::DBText(this, nomeCampo("DBTextNFe_", c.campo), pai);
        valor->SetDataSource(&DS_NFE);
        valor->SetDataField(QString::fromLatin1(c.campo));
        valor->SetBounds(c.esquerda, c.topo + 18, c.largura, 18);
        valor->Font().SetStyle(ui::fsBold);
    };
    for (const CampoRegistro& c : kRegistroNFe)
        cria(c, &TabSheetNFe);
    CopiarChaveAcesso1.SetCaption(QStringLiteral("Copiar Chave Acesso"));
    // This lookup goes by component name, so it has to come after the loop that creates the
    // fields, and CHAVE_ACESSO must stay in the table.
    campoNFe(QStringLiteral("CHAVE_ACESSO"))->SetPopupMenu(&ppChaveAcesso);
    campoNFe(QStringLiteral("CHAVE_ACESSO"))->OnClick = ui::bind(this, &TF_eDoc::DBText4Click);
    GroupCancelamento.SetCaption(QStringLiteral("Cancelamento"));
    GroupCancelamento.SetBounds(230, 140, 560, 56);
    // Stays hidden until gerenciarNFe opens a note whose SITUACAO is C.
    GroupCancelamento.SetVisible(false);
    for (const CampoRegistro& c : kRegistroCancelamento)
        cria(c, &GroupCancelamento);
}

void TF_eDoc::montaRegistroDFe()
{
    // Fields such as ID_NOTA_FISCAL and VALOR_TOTAL occur in both record views, so this one uses
    // its own name prefixes; with shared ones a search by name could return the field of the other
    // page.
    for (const CampoRegistro& c : kRegistroDFe) {
        auto* legenda = new ui::Label(this, nomeCampo("lblDFe_", c.campo), &TabSheetDFe);
        legenda->SetCaption(QString::fromUtf8(c.legenda));
        legenda->SetBounds(c.esquerda, c.topo, c.largura, 16);
        auto* valor = new ui::DBText(this, nomeCampo("DBTextDFe_", c.campo), &TabSheetDFe);
        valor->SetDataSource(&DS_NotasDestinadas);
        valor->SetDataField(QString::fromLatin1(c.campo));
        valor->SetBounds(c.esquerda, c.topo + 18, c.largura, 18);
        valor->Font().SetStyle(ui::fsBold);
    }
}

ui::DBText* TF_eDoc::campoNFe(const QString& campo) const
{
    // The name is the prefix plus the column, so CHAVE_ACESSO is found as DBTextNFe_CHAVE_ACESSO.
    // Only columns listed in the NF-e or cancellation table have such a component.
    return find<ui::DBText>(QStringLiteral("DBTextNFe_") + campo);
}

ui::DBText* TF_eDoc::campoDFe(const QString& campo) const
{
    return find<ui::DBText>(QStringLiteral("DBTextDFe_") + campo);
}

ui::Label* TF_eDoc::legendaNFe(const QString& campo) const
{
    return find<ui::Label>(QStringLiteral("lblNFe_") + campo);
}

void TF_eDoc::FormCreate(ui::Component* Sender)
{
    TF_Single_Form5::FormCreate(Sender);
    // Puts the per-document state back to neutral, so that no billing date or missing-control mark
    // is in force until a caller sets one.
    FSemControle = false;
    vParametroDataFaturamento = 0;
    vDataFaturamento.clear();
    V_ValidaSigSifApuracaoFechamentoAbate = false;
    V_ExistGuiaRecolhimento = false;
    // The imported-document page starts hidden, and gerenciarNFe shows it only when
    // documentoImportado() is true.
    TabSheetDFe.SetTabVisible(false);
}

int TF_eDoc::paisEmpresa() const
{
    // A setting that is not a number reads as 0, which does not match the country code that
    // exibirLog compares with.
    return BuscaConfiguracao(QStringLiteral("CODIGO_PAIS_EMPRESA")).toInt();
}

bool TF_eDoc::documentoImportado() const
{
    // The order of the conditions matters: IMPORTADA is read only once the query is known to be
    // open and to hold a row. The identifier has to say incoming note as well, so an open query
    // alone is not enough.
    return vIdentificador == kIdentificadorNotaEntrada && Q_NotasDestinadas.Active()
        && !Q_NotasDestinadas.IsEmpty()
        && Q_NotasDestinadas.FieldByName(QStringLiteral("IMPORTADA"))->AsInteger() == 1;
}

db::Query* TF_eDoc::obterDataSetDocumento()
{
    // The first open query with a row wins, so the order is a priority: for an incoming note whose
    // NF-e row is also open, Q_NFe is returned and not Q_NotasDestinadas. A null result means
    // there is no document, and callers have to allow for it.
    for (db::Query* q : { &Q_NFe, &Q_Romaneio, &Q_OrdemCompra, &Q_Cte, &Q_Viagem })
        if (q->Active() && !q->IsEmpty())
            return q;
    if (Q_NFSe.Active() && !Q_NFSe.IsEmpty())
        return &Q_NFSe;
    if (Q_MDFe.Active() && !Q_MDFe.IsEmpty())
        return &Q_MDFe;
    if (vIdentificador == kIdentificadorNotaEntrada && Q_NotasDestinadas.Active()
        && !Q_NotasDestinadas.IsEmpty())
        return &Q_NotasDestinadas;
    return nullptr;
}

double TF_eDoc::empresaDocumento()
{
    // Every query that obterDataSetDocumento can return must have a CODIGO_EMPRESA column. Without
    // a document the result is 0.
    db::Query* q = obterDataSetDocumento();
    return q ? q->FieldByName(QStringLiteral("CODIGO_EMPRESA"))->AsFloat() : 0.0;
}

void TF_eDoc::reabreParametros()
{
    // The company is worked out at this moment from the open document, so call this after the
    // document's query is opened, and again when another document takes its place.
    Q_Parametros.Close();
    Q_Parametros.ParamByName(QStringLiteral("CODIGO_EMPRESA"))->SetAsFloat(empresaDocumento());
    Q_Parametros.Open();
}

// The manager shows the NF-e page only, with the note and (for an incoming note) its received
// document open.
void TF_eDoc::abrirNotaGerenciada(int id_nota_fiscal)
{
    // Hides the pages of the other document kinds first, because visible tabs are not just
    // display: selecionarNFe and FormShow use them to decide which document they are dealing with.
    for (ui::TabSheet* a : { &TabSheetDFe, &TabSheetMDFe, &TabSheetCTe, &TabSheetNFSe, &TabSheetOrdemCompra,
             &TabSheetViagem, &TabSheetRomaneio })
        a->SetTabVisible(false);
    btnExportaRomaneioExcel.SetVisible(false);
    Panel4.SetVisible(false);
    TabSheetNFe.SetTabVisible(true);
    PageControl1.SetActivePage(&TabSheetNFe);
    btnComprovante.SetVisible(true);

    Q_NFe.Close();
    Q_NFe.ParamByName(QStringLiteral("ID_NOTA_FISCAL"))->SetAsInteger(id_nota_fiscal);
    Q_NFe.Open();
    // Closed for every note, not just incoming ones, so that a row left from an earlier document
    // cannot make documentoImportado() answer for this one.
    Q_NotasDestinadas.Close();
    if (vIdentificador == kIdentificadorNotaEntrada) {
        Q_NotasDestinadas.ParamByName(QStringLiteral("ID_NOTA_FISCAL"))->SetAsInteger(id_nota_fiscal);
        Q_NotasDestinadas.Open();
    }
}

// The sales parameters of the document's company; true when it issues NF-e.
bool TF_eDoc::lerParametrosVendasNFe()
{
    Q_ParametrosVendasQ.Close();
    Q_ParametrosVendasQ.ParamByName(QStringLiteral("CODIGO_EMPRESA"))->SetAsFloat(empresaDocumento());
    Q_ParametrosVendasQ.Open();
    // Keeps the two integration flags in members, because FormShow needs the monitoring one later
    // to decide whether its button appears.
    utilizaSistemaMonitoramento
        = Q_ParametrosVendasQ.FieldByName(QStringLiteral("UTILIZA_MONITORAMENTO_VIAGEM"))->AsInteger() == 1;
    utilizaIntegracaoSafeTrace
        = Q_ParametrosVendasQ.FieldByName(QStringLiteral("INTEGRA_SAFE_TRACE"))->AsInteger() == 1;
    return Q_ParametrosVendasQ.FieldByName(QStringLiteral("UTILIZA_NFE"))->AsInteger() == 1;
}

// The open note's id and state, empty when none is open.
TNFe TF_eDoc::registroNFe()
{
    // gerenciarNFe calls this after ShowModal, so the caller receives the situation the dataset
    // holds once the user has finished.
    TNFe r;
    if (Q_NFe.Active() && !Q_NFe.IsEmpty()) {
        r.id_nota = Q_NFe.FieldByName(QStringLiteral("ID_NOTA_FISCAL"))->AsInteger();
        r.situacao = Q_NFe.FieldByName(QStringLiteral("SITUACAO"))->AsString();
        r.descricao_situacao = Q_NFe.FieldByName(QStringLiteral("SITUACAO_NOTA"))->AsString();
    }
    return r;
}

// Runs one whole session with a note and returns its id and situation. It opens the note, loads
// the parameters of its company, and then takes one of three layouts: an imported document to
// view, print or export; the print-only panel when the company does not issue NF-e; or the full
// manager. Since the form releases itself on the way out, a caller must not use it for a second
// note.
TNFe TF_eDoc::gerenciarNFe(int id_nota_fiscal)
{
    // The caller is done with the form once this returns: it goes when the caller's handler ends.
    struct Libera {
        TF_eDoc& f;
        // Being in a destructor, the release happens on every way out: the early return without a
        // document, the normal returns and any exception. The return value is already built by
        // then, so registroNFe() still reads from a live form.
        ~Libera() { f.Release(); }
    } libera { *this };

    abrirNotaGerenciada(id_nota_fiscal);
    if (!obterDataSetDocumento()) {
        ui::MessageDlg(QStringLiteral("Nenhum documento eletrônico (Próprio) a ser gerenciado"),
            ui::mtWarning, ui::mbOK);
        // An empty result tells the caller that nothing was managed; the form is never shown in
        // this case.
        return {};
    }

    // Both parameter reads need the document opened above, since they take the company from it.
    // Q_Parametros must also be open before the contingency reasons are read from it further down.
    reabreParametros();
    const bool utilizaNFe = lerParametrosVendasNFe();

    // An imported document was issued by someone else, so the controls for sending, cancelling,
    // voiding and certificates go away, and preview, print and XML export stay.
    if (documentoImportado()) {
        TabSheetNFe.SetTabVisible(false);
        TabSheetDFe.SetTabVisible(true);
        PageControl1.SetActivePage(&TabSheetDFe);
        comboModo.SetEnabled(false);
        Panel1.SetVisible(true);
        for (ui::Control* c : std::initializer_list<ui::Control*> { &pnlVerificaCertificado, &Pnl_Impressao,
                 &GroupCancelamento, &GroupBoxEdoc, &lblOperacoes, &lblExtras, &btnEnvia, &btnResolve,
                 &btnComprovante, &btnDocumentos, &btnTermoCompromisso, &btnEncerra, &btnInutiliza,
                 &BtnCertificados, &btnCancela, &btnReenvia, &BtnMonitoramento })
            c->SetVisible(false);
        for (ui::Control* c : std::initializer_list<ui::Control*> { &btnPreview, &btnImprime, &btnExporta })
            c->SetVisible(true);
        const QString especie
            = modos::Maiusculas(Q_NotasDestinadas.FieldByName(QStringLiteral("ESPECIE"))->AsString());
        // The species is put in upper case before it is compared. A species that is neither NFE
        // nor CTE keeps the captions set in montaTela.
        if (especie == u"NFE") {
            LblDanfeDacte.SetCaption(QStringLiteral("DANFE"));
            TabSheetDFe.SetCaption(QStringLiteral(" NFe "));
        } else if (especie == u"CTE") {
            LblDanfeDacte.SetCaption(QStringLiteral("DACTE"));
            TabSheetDFe.SetCaption(QStringLiteral(" CTe "));
        }
        // With the operations group hidden, the print group moves to the left edge. The places
        // rely on the width of 77 from montaTela: Imprime covers 11 to 88, Preview 90 to 167, and
        // Exporta starts at 169.
        LblDanfeDacte.SetLeft(14);
        btnImprime.SetLeft(11);
        btnPreview.SetLeft(90);
        btnExporta.SetWidth(75);
        btnExporta.SetLeft(169);
        if (utilizaNFe) {
            configurarParametrosEdoc();
            Pnl_Impressao.SetVisible(false);
            SetHeight(531);
        }
        // Hidden again after the configuration step, and FormShow does the same after consulting
        // the manager mode, so the group stays out of view for an imported document.
        GroupBoxEdoc.SetVisible(false);
        ShowModal();
        return registroNFe();
    }

    GroupCancelamento.SetVisible(Q_NFe.FieldByName(QStringLiteral("SITUACAO"))->AsString() == u"C");
    // A company that does not issue NF-e has no use for the manager's configuration, certificate
    // check or modes, so it gets only the print panel.
    if (!utilizaNFe) {
        exibirPainelImpressao();
    } else {
        configurarParametrosEdoc();
        VerificaVencimentoCertificado(QStringLiteral("nfe"));
        pnlVerificaCertificado.SetVisible(true);
        // Reads the reasons from the parameters row of the document's company, which
        // reabreParametros opened.
        carregarMotivosContingencia(
            Q_Parametros.FieldByName(QStringLiteral("EDOC_MOTIVOS_CONTINGENCIA"))->AsString());
        carregarModosNFe();
        Panel1.SetVisible(true);
        Pnl_Impressao.SetVisible(false);
        SetHeight(605);
    }
    // The flag holds only for the time the form is shown: it is worked out just before ShowModal
    // and cleared after it. It can become true only for a note with ORIGEM FE that has a purchase
    // order; a null order leaves it false.
    V_ExistGuiaRecolhimento = false;
    if (Q_NFe.FieldByName(QStringLiteral("ORIGEM"))->AsString() == u"FE") {
        const QVariant ordem = buscarOrdemCompraGadoNFe(id_nota_fiscal);
        if (!ordem.isNull())
            V_ExistGuiaRecolhimento = verificarGuiaRecolhimento(ordem.toDouble(), empresaDocumento());
    }
    ShowModal();
    // Taken after the modal loop ends, so it reflects what was done to the note in the meantime.
    const TNFe r = registroNFe();
    V_ExistGuiaRecolhimento = false;
    return r;
}

void TF_eDoc::exibirPainelImpressao()
{
    Panel1.SetVisible(false);
    pnlVerificaCertificado.SetVisible(false);
    Pnl_Impressao.SetVisible(true);
    // Panel1 keeps its height while hidden, so the height of 300 from montaTela gives a form 307
    // high.
    SetHeight(607 - Panel1.Height());
    btnCancelaFormulario.SetEnabled(false);
}

void TF_eDoc::FormShow(ui::Component* Sender)
{
    // Runs as part of ShowModal, after gerenciarNFe has set tabs and parameters, and so has the
    // last word on the visibility of the buttons it touches.
    TF_Single_Form5::FormShow(Sender);
    pnlAlerta.SetVisible(false);
    pnlAlerta.SetEnabled(false);
    carregarPreferenciasUsuario();
    consultarModoManager();
    // Leaves early because the steps below would bring back controls that gerenciarNFe has hidden;
    // BtnMonitoramento, for one, would reappear for a company that uses monitoring.
    if (documentoImportado()) {
        GroupBoxEdoc.SetVisible(false);
        return;
    }
    db::Query* documento = obterDataSetDocumento();
    // Certificates are offered only for a note with both ORIGEM and SITUACAO equal to A. The
    // comparison with Q_NFe comes before the field reads, so they run only when that query is open
    // and has a row.
    BtnCertificados.SetVisible(TabSheetNFe.TabVisible() && documento == &Q_NFe
        && Q_NFe.FieldByName(QStringLiteral("ORIGEM"))->AsString() == u"A"
        && Q_NFe.FieldByName(QStringLiteral("SITUACAO"))->AsString() == u"A");
    btnDocumentos.SetVisible(TabSheetNFe.TabVisible() || TabSheetRomaneio.TabVisible()
        || TabSheetViagem.TabVisible() || TabSheetCTe.TabVisible() || TabSheetNFSe.TabVisible());
    btnTermoCompromisso.SetVisible(TabSheetRomaneio.TabVisible());
    btnImprimeNota.SetEnabled(true);
    BtnMonitoramento.SetVisible(utilizaSistemaMonitoramento);
    HabilitarControleContingenciaEPEC(true);
    TrataIndicadoresContingencia(retornaFormaEmissaoNFe());
    vPermiteContigenciaFSDA = permiteContingenciaFSDA(empresaDocumento());
    // An ordinary drop-down list cannot show a single entry as disabled. Where FSDA contingency is
    // not allowed, the combo is therefore owner-drawn, which sends its painting to
    // comboModoDrawItem, and the entry is marked as disabled.
    if (vPermiteContigenciaFSDA) {
        comboModo.SetStyle(ui::csDropDownList);
    } else {
        comboModo.SetStyle(ui::csOwnerDrawFixed);
        comboModo.SetItemHeight(16);
        desabilitarItemCombo(&comboModo, 1, true);
    }
}

void TF_eDoc::FormClose(ui::Component*, ui::TCloseAction&)
{
    // The log is emptied when the form closes, so anyone who wants logGerenciador() has to read it
    // before that.
    RichProgresso.Clear();
}

void TF_eDoc::FormCloseQuery(ui::Component*, bool& CanClose)
{
    // Saves what carregarPreferenciasUsuario loaded in FormShow and the user may have changed.
    // Closing is never refused here.
    gravarPreferenciasUsuario();
    CanClose = true;
}

void TF_eDoc::btnEnviaClick(ui::Component*)
{
    // The shipment notice follows the sending within the same operation, so it is skipped when
    // enviarFacade throws, and the buttons stay disabled until both are done.
    executaOperacao(QStringLiteral("Envio do Documento Fiscal"), [this] {
        enviarFacade();
        notificarEnvioRomaneio(*this);
    });
}

// The common frame for operations started from the form. The checks come first and leave by
// exception, so a refused operation never runs and the buttons are not touched. The event text is
// only used in the refusal message.
void TF_eDoc::executaOperacao(const QString& evento, const std::function<void()>& operacao)
{
    if (Q_Romaneio.Active())
        validarDataFaturamentoRomaneio(Q_Romaneio);
    if (FSemControle) {
        ui::MessageDlg(
            QStringLiteral("Atenção! \"Não poder ser efetuado o %1\"! Processo sem Controle.").arg(evento),
            ui::mtWarning, ui::mbOK);
        // The user has already seen the reason in the message box, so an Abort is thrown to stop
        // the action instead of an error with a text of its own.
        throw ui::Abort();
    }
    habilitarBotoes(false, false);
    // The guard re-enables the buttons when the operation ends, also when it ends with an
    // exception; a plain call after operacao() would be skipped then and leave the form locked.
    const core::ScopeExit reabilita([this] { habilitarBotoes(true, false); });
    operacao();
}

void TF_eDoc::exibirLog(const QString& texto, ui::TColor cor)
{
    // Any colour other than black also makes the line bold, so warnings and errors stand out from
    // ordinary progress.
    RichProgresso.Append(texto, cor, cor != ui::clBlack);
    if (RichProgresso.CanFocus())
        RichProgresso.SetFocus();
    // Only the error lines open the box under that country code, not every progress line.
    if (cor == ui::clRed && !texto.isEmpty() && paisEmpresa() == 5860)
        ui::MessageDlg(
            QStringLiteral("Ocorreu um erro ao tentar executar o processo solicitado. Segue abaixo o erro "
                           "retornado.\n")
                + texto,
            ui::mtWarning, ui::mbOK);
    // Lets the window repaint during a long operation, so the line is seen at once. It also lets
    // clicks and timers through, which is one reason why executaOperacao keeps the buttons
    // disabled while it works.
    ui::application().ProcessMessages();
}

TLogGerenciador TF_eDoc::logGerenciador() const
{
    // Returns the whole log as one text, but colour and boldness come from the last line alone, as
    // the sign of how the operation ended. With an empty log those two keep the defaults of
    // TLogGerenciador.
    TLogGerenciador r;
    const int n = RichProgresso.LineCount();
    QStringList linhas;
    for (int i = 0; i < n; ++i)
        linhas << RichProgresso.Line(i);
    r.texto = linhas.join(u'\n');
    if (n > 0) {
        r.cor = RichProgresso.LineColor(n - 1);
        r.negrito = RichProgresso.LineBold(n - 1);
    }
    return r;
}

db::Query* TF_eDoc::selecionarNFe()
{
    // Both keys are cleared first because they are shared with earlier selections: key 1 holds
    // note ids and key 10 receivable titles, and leftovers would add documents the user did not
    // choose.
    LimpaClausulaIn(1);
    LimpaClausulaIn(10);
    // At most one branch runs, and the visible tab decides which. If none applies, no ids are
    // added, and the caller gets a query without rows, not a null pointer.
    if (TabSheetNFe.TabVisible() && Q_NFe.Active() && !Q_NFe.IsEmpty()) {
        InsereClausulaIn(1, Q_NFe.FieldByName(QStringLiteral("ID_NOTA_FISCAL"))->Value());
    } else if (TabSheetNFSe.TabVisible() && Q_NFSe.Active() && !Q_NFSe.IsEmpty()) {
        // The current service invoice and its receivable title (the slip's key).
        InsereClausulaIn(1, Q_NFSe.FieldByName(QStringLiteral("ID_NOTA_FISCAL"))->AsFloat());
        InsereClausulaIn(10, Q_NFSe.FieldByName(QStringLiteral("SEQUENCIAL_TITULO_RECEBER"))->AsFloat());
    } else if (TabSheetOrdemCompra.TabVisible())
        selecionarOrdemCompra();
    else if (TabSheetRomaneio.TabVisible())
        selecionarRomaneio();
    // The bound key stays 1 and only the rows behind it have changed, so the query has to be
    // closed and opened again to see the new ids.
    Q_NFeSelecionadaQ.Close();
    Q_NFeSelecionadaQ.Open();
    return &Q_NFeSelecionadaQ;
}

void TF_eDoc::parametroControleDataFaturamento(
    int pParametroDataFaturamento, const QString& pDataFaturamento, int pCodigoEmpresa)
{
    // Just stores the values for later use. FormCreate resets the first two, so a caller has to
    // set them after the form has been created.
    vParametroDataFaturamento = pParametroDataFaturamento;
    vDataFaturamento = pDataFaturamento;
    vCodigoEmpresa = pCodigoEmpresa;
}

void TF_eDoc::operacaoIndisponivel(const QString& operacao) const
{
    // Always throws, so nothing placed after a call to it runs. The caption passes through with
    // its accelerator mark removed: &Documentos is reported as Documentos.
    throw core::ModuleError(QStringLiteral(
        "A operação \"%1\" do gerenciador de documentos eletrônicos não está disponível nesta versão "
        "do módulo.")
                                .arg(QString(operacao).remove(u'&')));
}

void TF_eDoc::gerenciarMDFe()
{
    // The work for MDF-e is done by the abaMDFe member; this form only passes the call on.
    abaMDFe.gerenciarMDFe();
}

db::Query* TF_eDoc::selecionarMDFe()
{
    // Returns the address of a query that belongs to abaMDFe, so the caller must not delete it or
    // keep it after the form is gone.
    return &abaMDFe.selecionarMDFe();
}

void TF_eDoc::dadosCancelamento(const QString& justificativa, const QString& motivo, int reimprime,
    int id_recepcao_produto, int sequencial_pedido_destino, bool cancelamento_nota)
{
    // The values are matched by position, so their order here must follow the order of the members
    // in the type of cancelamento.
    cancelamento = { justificativa, motivo, reimprime, id_recepcao_produto, sequencial_pedido_destino,
        cancelamento_nota };
}

// Deliberately does nothing when called; the cancellation data enter this form through
// dadosCancelamento.
void TF_eDoc::InformacoesDoCancelamento(ui::Component*)
{
}

void TF_eDoc::InutilizarNFe(const QString&, const QString&, TRetornoManager&, const QString&, const QString&,
    const QString&, const QString&, const QString&)
{
    // Refuses every call by exception, so the TRetornoManager argument is left as the caller
    // passed it.
    throw core::ModuleError(QStringLiteral("A inutilização pelo componente de NF-e é do gerenciador local; o "
                                           "gerenciador servidor inutiliza pelo Manager eDoc."));
}

void TF_eDoc::previewAbastecimentoViagem(bool p_imprimir)
{
    // Handed over to the reports object, which must exist by the time this is called.
    relatorios->previewAbastecimentoViagem(p_imprimir);
}

// The layout editor previews with the data the printed-invoice panel prints.
TDefinicaoQuery TF_eDoc::Q_NotaFiscal() const
{
    return TImpressaoFormulario::definicaoNotaFiscal();
}

TDefinicaoQuery TF_eDoc::Q_ItemNota() const
{
    return TImpressaoFormulario::definicaoItemNota();
}

namespace {

IGerenciadorEdoc* criaTF_eDoc()
{
    // Creates the form through the public constructor, so it is registered in the server variable
    // and its FormCreate has run before the pointer is returned. For a note, gerenciarNFe later
    // releases the form itself.
    return new TF_eDoc();
}

} // namespace

void RegistraGerenciadorServidor()
{
    // Until this has been called, the server variant has no creator from this code, so it belongs
    // in the start-up sequence ahead of the first request for a manager.
    RegistraCriadorGerenciador(TGerenciadorSubstituto::Variante::Servidor, &criaTF_eDoc);
}
