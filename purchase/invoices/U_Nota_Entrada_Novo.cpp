/*
 * Runs the incoming-invoice list with its three pages: invoices, XML files awaiting import, and
 * freight documents of the Multi CTe integration. The constructor builds SQL and layout,
 * FormCreate keeps the unfiltered SQL texts and creates the detail form, and FormShow binds the
 * first list. Each later search restores a saved text, inserts one condition and rebinds the
 * parameters. Adding, changing and deleting are passed to the detail form, while the dataset
 * events here supply defaults, checks and follow-up updates.
 */
#include "purchase/invoices/U_Nota_Entrada_Novo.h"

#include <memory>
#include <set>
#include <tuple>
#include <utility>

#include "frame/Rotinas.h"
#include "frame/U_NORVA.h"
#include "frame/U_NORVA_Controles.h"
#include "framework/DialogosGlobais.h"
#include "platform/core/Abort.h"
#include "platform/db/Field.h"
#include "platform/text/Format.h"
#include "platform/ui/Application.h"
#include "platform/ui/Dialogs.h"
#include "purchase/import/U_Dados_XML_Novo.h"
#include "purchase/invoices/U_Nota_Entrada_Detalhe_Novo.h"

TF_Nota_Entrada_Novo* F_Nota_Entrada_Novo = nullptr;

namespace {

const QString kInformacao = QStringLiteral("Informação");
const QString kEmpresaNaoSelecionada = QStringLiteral("Empresa não foi selecionada.");
// The 1 in the middle section keeps the slashes in the edit's text, so an untouched edit is not an
// empty string; leDatas allows for that.
const QString kMascaraData = QStringLiteral("!99/99/9999;1;_");

// The fields of the search, in the order of "Campo".
enum CampoPesquisa { cpDocumento, cpChaveAcesso, cpCodigoEmitente, cpCnpjEmitente, cpNomeEmitente };

// The position of each caption is its CampoPesquisa value. The column arrays in btnLocalizaClick
// use the same index, so a new field needs an entry in the enum, here and in those arrays.
const QStringList& camposPesquisa()
{
    static const QStringList campos { QStringLiteral("Documento"), QStringLiteral("Chave de Acesso"),
        QStringLiteral("Código Emitente"), QStringLiteral("CPF/CNPJ Emitente"),
        QStringLiteral("Nome Emitente") };
    return campos;
}

// The first three are translated to LIKE patterns; the others are placed in the SQL exactly as
// written here. The search accepts an operator only if it is in this list, which keeps the
// inserted text to these values.
const QStringList& operadores()
{
    static const QStringList lista { QStringLiteral("Contendo"), QStringLiteral("Iniciado"),
        QStringLiteral("Finalizado"), QStringLiteral("="), QStringLiteral("<"), QStringLiteral("<="),
        QStringLiteral(">"), QStringLiteral(">="), QStringLiteral("<>") };
    return lista;
}

void info(const QString& texto)
{
    ui::application().MessageBox(texto, kInformacao, ui::MB_OK | ui::MB_ICONINFORMATION);
}

// Converts with the C locale whatever the user's settings are: "10.5" is a number, "10,5" is not.
// The value is written even on failure, when Qt gives 0, so callers must look at the result first.
bool numero(const QString& texto, double* valor = nullptr)
{
    bool ok = false;
    const double v = texto.toDouble(&ok);
    if (valor)
        *valor = v;
    return ok;
}

// The literals hold accented text such as 'DIVERGÊNCIAS', so they are decoded as UTF-8 and not as
// Latin-1.
void linhas(db::Lines& sql, std::initializer_list<const char*> texto)
{
    for (const char* linha : texto)
        sql.Add(QString::fromUtf8(linha));
}

// A column of the invoice's update statements and how a null is written.
struct ColunaNota {
    // Serves both as the column name and, with a colon in front, as the bind name, so the dataset
    // needs a field of the same name.
    const char* nome;
    bool zeroNaAlteracao = false; // a null becomes 0 on modify
    bool zeroNaInclusao = false; // a null becomes 0 on insert
};

// The columns that modify writes, in order; insert leaves some out and adds its own.
const std::vector<ColunaNota>& colunasAlteracao()
{
    // VALOR_TOTAL is the one column whose two flags differ: a null becomes 0 on modify but stays
    // null on insert. A column added here enters both statements unless montaSQL lists it in
    // foraDaInclusao.
    static const std::vector<ColunaNota> colunas {
        { "CODIGO_EMPRESA" },
        { "NOTA_ENTRADA" },
        { "SERIE" },
        { "ESPECIE" },
        { "DATA_EMISSAO" },
        { "DATA_ENTRADA" },
        { "USUARIO_BAIXA_DIVERGENCIA" },
        { "DATA_BAIXA_DIVERGENCIA" },
        { "JUSTIFICATIVA_BAIXA_DIVERGEN" },
        { "DESPESAS_ACESSORIAS", true, true },
        { "VALOR_TOTAL", true, false },
        { "DESCONTOS", true, true },
        { "TOTAL_PRODUTOS", true, true },
        { "NOTA_SAIDA" },
        { "ORIGEM" },
        { "CONFERIDA" },
        { "VALOR_IPI", true, true },
        { "OBSERVACOES" },
        { "FRETE", true, true },
        { "SITUACAO" },
        { "CODIGO_OBJETO_CUSTO" },
        { "CODIGO_EMPENHO" },
        { "SEQUENCIAL_CATEGORIA_ENTRADA" },
        { "DOCUMENTO" },
        { "SUBSTITUICAO_ICMS", true, true },
        { "CODIGO_CLIENTE" },
        { "SEQUENCIAL_TRANSPORTADORA" },
        { "CODIGO_FORNECEDOR" },
        { "VALOR_SERVICO", true, true },
        { "NUMERO_COMPLEMENTO" },
        { "CODIGO_INDICE" },
        { "ID_PROPRIEDADE_RURAL" },
        { "UF_DESTINO" },
        { "NOTA_COMPLEMENTO" },
        { "SERIE_COMPLEMENTO" },
        { "CODIGO_FUNCIONARIO" },
        { "CHAVE_ACESSO_NFE" },
        { "ID_BOLETIM_OCORRENCIA_DEV" },
        { "TIPO_FRETE" },
        { "UF_PLACA" },
        { "PLACA_VEICULO" },
        { "ID_RECEPCAO_PRODUTO" },
        { "ID_MODALIDADE_TRANSPORTE" },
        { "ID_CONTA_CORRENTE_AGENTE" },
        { "PESO_BRUTO" },
        { "PESO_LIQUIDO" },
        { "ID_ORDEM_COMPRA_ANIMAL" },
        { "VALOR_IMPOSTO_IMPORTACAO" },
        { "ID_MODELO_DOCUMENTO_EFD" },
        { "ESPECIE_VOLUMES" },
        { "QUANTIDADE_VOLUMES" },
        { "ID_CONTROLE_TIMBRADO" },
        { "FORMA_PAGAMENTO" },
        { "TIPO_DOCUMENTOS_RELACIONADOS" },
        { "RATEIO_MANUAL" },
        { "ID_CONTRATO" },
        { "SEQUENCIAL_TITULO_PAGAR" },
        { "VENCIMENTO_PARCELA" },
        { "CODIGO_TIPO_LIGACAO" },
        { "CODIGO_GRUPO_TENSAO" },
        { "ID_CONTA_CORRENTE_ENTIDADE" },
        { "IMPORTADA" },
        { "ORIGEM_FRETE" },
        { "DESTINO_FRETE" },
        { "REGRA_FINANCEIRA_DEVOLUCAO" },
        { "QBCMONORETEN" },
        { "VICMSMONORETEN" },
        { "VALOR_RESSARCIMENTO", true, true },
        { "INFORMACOES_ADICIONAIS_FISCO" },
        { "VALOR_FCP_ST" },
        { "VALOR_FCP_ST_RET" },
    };
    return colunas;
}

// The value an update statement writes for a column: nulls become 0 where the invoice needs it,
// CONFERIDA defaults to "N" and a customer code of 0 is no customer.
QString valorGravado(const ColunaNota& coluna, bool inclusao)
{
    const QString nome = QString::fromLatin1(coluna.nome);
    const QString param = QStringLiteral(":") + nome;
    // The zero rule is tried first. DESCONTOS gives NVL(:DESCONTOS, 0) in both statements,
    // VALOR_TOTAL gives that form on modify and plain :VALOR_TOTAL on insert.
    if (inclusao ? coluna.zeroNaInclusao : coluna.zeroNaAlteracao)
        return QStringLiteral("NVL(%1, 0)").arg(param);
    if (nome == QLatin1String("CONFERIDA"))
        return QStringLiteral("NVL(%1, 'N')").arg(param);
    // Both %1 markers are replaced by the one argument, giving DECODE(:CODIGO_CLIENTE, 0, NULL,
    // :CODIGO_CLIENTE).
    if (nome == QLatin1String("CODIGO_CLIENTE"))
        return QStringLiteral("DECODE(%1, 0, NULL, %1)").arg(param);
    // The supplier code gets the same treatment on insert alone; on modify a 0 is written as it
    // stands.
    if (inclusao && nome == QLatin1String("CODIGO_FORNECEDOR"))
        return QStringLiteral("DECODE(%1, 0, NULL, %1)").arg(param);
    return param;
}

// Today according to the database server, so a wrong clock on the workstation does not shift the
// periods.
QDate hoje()
{
    return RetornaDataHoraServidor().date();
}

// The format has to match the mask of the edits and the one leDatas parses with.
void mostraData(ui::MaskEdit& edit, const QDate& data)
{
    edit.SetText(data.toString(QStringLiteral("dd/MM/yyyy")));
}

// The situation letters and the check box that colours their rows.
struct CaixaSituacao {
    QChar situacao;
    // A pointer to member, not to an object, so the table can be constant and shared while the
    // drawing code applies it to its own form.
    ui::CheckBox TF_Nota_Entrada_Novo::*caixa;
};

// These are the letters stored in SITUACAO. They differ from the codes rotulosSituacao sends to
// the stored procedure, where "D" stands for the open box.
const CaixaSituacao kCaixasSituacao[] = {
    { u'D', &TF_Nota_Entrada_Novo::CkbDivergentes },
    { u'A', &TF_Nota_Entrada_Novo::CkbAbertas },
    { u'F', &TF_Nota_Entrada_Novo::CkbFechadas },
    { u'V', &TF_Nota_Entrada_Novo::CkbAdvertencia },
    { u'C', &TF_Nota_Entrada_Novo::CkbCanceladas },
    { u'R', &TF_Nota_Entrada_Novo::CkbDenegadas },
    { u'O', &TF_Nota_Entrada_Novo::ChkAgAnalise },
    { u'L', &TF_Nota_Entrada_Novo::ChkAnalisado },
};

} // namespace

// Returns the refusal text for a cancelled invoice and an empty string otherwise, so callers can
// test and show the same value. It expects the description, as in DESCRICAO_SITUACAO, not the
// letter C.
QString VerificaNotaCancelada(const QString& situacao)
{
    if (situacao.toUpper() == QLatin1String("CANCELADA"))
        return QStringLiteral("Operação não permitida, a Nota está Cancelada.");
    return {};
}

// The order matters: SQL and layout come first, then the handlers, then MainTable and the grid
// view for the base class, and DoCreate last. FormCreate copies the SQL texts, so they must be in
// place before it runs.
TF_Nota_Entrada_Novo::TF_Nota_Entrada_Novo(ui::Component* AOwner)
    : TF_EntryGrid2(AOwner, QStringLiteral("TF_Nota_Entrada_Novo"))
{
    SetCaption(QStringLiteral("Notas Entrada"));
    montaSQL();
    montaTela();

    OnCreate = [this](ui::Component* Sender) { FormCreate(Sender); };
    OnShow = [this](ui::Component* Sender) { FormShow(Sender); };
    OnClose = [this](ui::Component* Sender, ui::TCloseAction& Action) { FormClose(Sender, Action); };
    B_Novo.OnClick = ui::bind(this, &TF_Nota_Entrada_Novo::B_NovoClick);
    btnLocaliza.OnClick = ui::bind(this, &TF_Nota_Entrada_Novo::btnLocalizaClick);
    // The menu item runs the same search as the button; which list it fills depends on the active
    // page, not on the sender.
    ImportaXML1.OnClick = ui::bind(this, &TF_Nota_Entrada_Novo::btnLocalizaClick);
    Combo_Empresa.OnSelect = ui::bind(this, &TF_Nota_Entrada_Novo::Combo_EmpresaCloseUp);
    ComboCampo.OnSelect = ui::bind(this, &TF_Nota_Entrada_Novo::ComboCampoCloseUp);
    ComboOperador.OnSelect = ui::bind(this, &TF_Nota_Entrada_Novo::ComboOperadorCloseUp);
    Word_Search.OnChange = ui::bind(this, &TF_Nota_Entrada_Novo::Word_SearchChange);
    Word_Search.OnExit = ui::bind(this, &TF_Nota_Entrada_Novo::Word_SearchExit);
    Word_Search.OnKeyDown = ui::bind(this, &TF_Nota_Entrada_Novo::Word_SearchKeyDown);
    btnPesquisaEmitente.OnClick = ui::bind(this, &TF_Nota_Entrada_Novo::btnPesquisaEmitenteClick);
    pgPrincipal.OnChange = ui::bind(this, &TF_Nota_Entrada_Novo::pgPrincipalChange);
    view_NotasEntrada.OnCustomDrawCell
        = ui::bind(this, &TF_Nota_Entrada_Novo::view_NotasEntradaCustomDrawCell);
    view_NotasEntrada.OnDblClick = ui::bind(this, &TF_Nota_Entrada_Novo::view_NotasEntradaDblClick);
    btn_ExportaExcelNotaEntrada.OnClick = [this](ui::Component*) {
        // Exporting needs an open list with at least one row; otherwise the click does nothing.
        if (Q_Nota_Entrada.Active() && !Q_Nota_Entrada.IsEmpty())
            ExportaGridExcel(&grd_NotasEntrada);
    };
    eDoc1.OnClick = [this](ui::Component*) {
        // The menu item follows the button's state, so it does nothing on the pages where
        // pgPrincipalChange disables the button.
        if (BtneDoc.Enabled())
            BtneDoc.Click();
    };
    Q_Nota_Entrada.BeforeOpen = ui::bind(this, &TF_Nota_Entrada_Novo::Q_Nota_EntradaBeforeOpen);
    Q_Nota_Entrada.AfterOpen = ui::bind(this, &TF_Nota_Entrada_Novo::Q_Nota_EntradaAfterOpen);
    Q_Nota_Entrada.AfterScroll = ui::bind(this, &TF_Nota_Entrada_Novo::Q_Nota_EntradaAfterScroll);
    Q_Nota_Entrada.AfterInsert = ui::bind(this, &TF_Nota_Entrada_Novo::Q_Nota_EntradaAfterInsert);
    Q_Nota_Entrada.BeforePost = ui::bind(this, &TF_Nota_Entrada_Novo::Q_Nota_EntradaBeforePost);
    Q_Nota_Entrada.AfterPost = ui::bind(this, &TF_Nota_Entrada_Novo::Q_Nota_EntradaAfterPost);
    Q_Nota_Entrada.BeforeDelete = ui::bind(this, &TF_Nota_Entrada_Novo::Q_Nota_EntradaBeforeDelete);
    Q_ParametrosEDoc.BeforeOpen = ui::bind(this, &TF_Nota_Entrada_Novo::Q_ParametrosEDocBeforeOpen);

    MainTable = &Q_Nota_Entrada;
    cxGridBandTV = &view_NotasEntrada;
    DoCreate();
}

TF_Nota_Entrada_Novo::~TF_Nota_Entrada_Novo()
{
    // The clean-up runs here too, and the flag it resets makes a second call return at once.
    FormDestroy(this);
    // The global is cleared only if it still points to this form, so a newer instance stays
    // reachable.
    if (F_Nota_Entrada_Novo == this)
        F_Nota_Entrada_Novo = nullptr;
}

// Fills the statements of the form's queries. The texts are templates: the FILTRO marker and the
// CHAVE and DATA blocks are comments that the search and BeforeOpen turn into conditions, so their
// spelling must stay as it is.
void TF_Nota_Entrada_Novo::montaSQL()
{
    Q_Nota_Entrada.SetName(QStringLiteral("Q_Nota_Entrada"));
    // Company 0 lists the companies the user is permitted to see, and a null
    // SEQUENCIAL_NOTA_ENTRADA drops out through NVL. CHAVE, the two dates and ELIMINAR_FILTRO_DATA
    // also stand in the select list, so these parameters exist even while their blocks are still
    // comments. An invoice with a settled divergence counts as closed whatever its letter: both
    // the description and the FECHADA condition test DATA_BAIXA_DIVERGENCIA.
    linhas(Q_Nota_Entrada.SQL(),
        {
            "SELECT /*PRG# 1753*/ N.*,",
            "       FU.NOME,",
            "       EM.DESCRICAO DESCRICAO_EMPENHO, OC.DESCRICAO DESCRICAO_OBJETO_CUSTO,",
            "       F.RAZAO_SOCIAL RAZAO_SOCIAL_FORNECEDOR, F.CGC CGC_FORNECEDOR, F.CGC_MATRIZ, F.UF "
            "UF_FORNECEDOR,",
            "       NVL(F.FORMA_CALCULO_DIFAL, 'U') FORMA_CALCULO_DIFAL,",
            "       NVL(F.NATUREZA_ESTABELECIMENTO, 0) NATUREZA_ESTABELECIMENTO,",
            "       NVL(F.LIMINAR_EXCLUIR_ICMS_BASE_PIS, 0) LIMINAR_EXCLUIR_ICMS_BASE_PIS,",
            "       E.RAZAO_SOCIAL RAZAO_SOCIAL_EMPRESA, E.UF UF_EMPRESA, E.CGC CGC_EMPRESA,",
            "       NVL(E.DEDUZ_ICMS_PIS, 0) DEDUZ_ICMS_PIS, NVL(E.DEDUZ_ICMS_COFINS, 0) DEDUZ_ICMS_COFINS,",
            "       NVL(E.DEDUZ_FECP_BASE_PIS, 0) DEDUZ_FECP_BASE_PIS, NVL(E.DEDUZ_FECP_BASE_COFINS, 0) "
            "DEDUZ_FECP_BASE_COFINS,",
            "       P.CODIGO_PAIS,",
            "       SUBSTR(CA.DESCRICAO, 1, 40) NOME_CATEGORIA, NVL(CA.OBRIGATORIO_TITULO_PAGAR, 0) "
            "OBRIGATORIO_TITULO_PAGAR,",
            "       CA.FRETE EH_FRETE, CA.IMPRIME_NOTA_DEVOLUCAO IMPRIME_NOTA, CA.REGISTRO_88_GRF, "
            "CA.CREDITO_CIAP,",
            "       NVL(CA.LIVRO_FISCAL, 0) LIVRO_FISCAL, NVL(CA.CONTABILIZAR, 0) CONTABILIZAR, "
            "CA.IMPORTACAO,",
            "       CA.EXIGE_ORDEM_COMPRA_ANIMAIS, CA.EXIGE_OS_MNT_APLICACAO_DIRETA,",
            "       CA.NOTA_COMPLEMENTO CATEGORIA_NOTA_COMPLEMENTO,",
            "       NVL(CA.REALIZAR_APONTAMENTO_RET_REM, 0) REALIZAR_APONTAMENTO_RET_REM, CA.DEVOLUCAO,",
            "       N.SITUACAO SITUACAO_NOTA,",
            "       CASE WHEN N.DATA_BAIXA_DIVERGENCIA IS NOT NULL THEN 'FECHADA'",
            "            ELSE DECODE(N.SITUACAO, 'A', 'ABERTA', 'C', 'CANCELADA', 'R', 'DENEGADA', 'D', "
            "'DIVERGÊNCIAS',",
            "                        'V', 'ADVERTÊNCIAS', 'O', 'AG. ANÁLISE', 'L', 'ANALISADO', 'FECHADA')",
            "       END DESCRICAO_SITUACAO,",
            "       C.RAZAO_SOCIAL RAZAO_SOCIAL_CLIENTE, C.CGC CGC_CLIENTE, C.ORGAO_PUBLICO, C.SUFRAMA, "
            "C.DATA_VALIDADE_SUFRAMA,",
            "       CASE WHEN CI.UF IS NOT NULL THEN CI.UF WHEN F.CGC IS NULL THEN C.UF ELSE F.UF END "
            "UF_CLIENTE_FORNECEDOR,",
            "       DECODE(F.CGC, NULL, N.CODIGO_CLIENTE, N.CODIGO_FORNECEDOR) CODIGO_CLIENTE_FORNECEDOR,",
            "       DECODE(F.CGC, NULL, C.RAZAO_SOCIAL, F.RAZAO_SOCIAL) NOME_CLIENTE_FORNECEDOR,",
            "       (SELECT COUNT(*) FROM NORVA_MAT.ENTRADA_TRANSFERENCIA ET",
            "         WHERE ET.SEQUENCIAL_NOTA_ENTRADA = N.SEQUENCIAL_NOTA_ENTRADA) TRANSFERENCIA,",
            "       I.DESCRICAO DESCRICAO_INDICE,",
            "       PR.DESCRICAO DESC_PROPRIEDADE_RURAL,",
            "       :CHAVE WP_CHAVE, :DATA_INICIAL WP_DATA_INICIAL, :DATA_FINAL WP_DATA_FINAL, "
            ":ELIMINAR_FILTRO_DATA,",
            "       T.RAZAO_SOCIAL,",
            "       DECODE(BO.ID_BOLETIM_OCORRENCIA_DEV, NULL, NULL,",
            "              'Pedido: ' || BO.SEQUENCIAL_PEDIDO || ' - ' || DECODE(BO.OPERACAO, 'I', "
            "'Integral', 'Parcial')) DESC_BOLETIM,",
            "       MT.CODIGO CODIGO_MODALIDADE_TRANSPORTE, MT.DESCRICAO DESCRICAO_MODALIDADE_TRANSP,",
            "       NVL(MT.UTILIZA_PLACA, 1) UTILIZA_PLACA,",
            "       NVL(MD.CODIGO, MDC.CODIGO) CODIGO_MODELO_DOCUMENTO, MD.DESCRICAO "
            "DESCRICAO_MODELO_DOCUMENTO,",
            "       CASE WHEN NVL(NF.EMITENTE, 1) = 0 THEN SUBSTR(NORVA_NFE.DESCRICAO_SITUACAO(NF.SITUACAO, "
            "'NF'), 1, 255)",
            "            ELSE NORVA_NFE.DESCRICAO_SITUACAO(N.SITUACAO, 'NE') END DESC_SITUACAO,",
            "       CASE WHEN NVL(NF.EMITENTE, 1) = 0",
            "            THEN SUBSTR(NORVA_NFE.DESCRICAO_FORMA_EMISSAO(NVL(NF.FORMA_EMISSAO, 1)), 1, 255) "
            "END DESC_FORMA_EMISSAO,",
            "       NF.USUARIO_CRIACAO || ' ' || TO_CHAR(NF.DATA_CRIACAO, 'DD/MM/YYYY HH24:MI') CRIACAO,",
            "       CT.NUMERO_TIMBRADO, CT.DATA_VALIDADE,",
            "       NVL(EF.TIPO_ENTIDADE, EC.TIPO_ENTIDADE) TIPO_ENTIDADE, C.ID_ENTIDADE,",
            "       CASE WHEN CA.DEVOLUCAO = 1",
            "            THEN CASE WHEN EC.SIMPLES_NACIONAL = 1 THEN 2 WHEN C.CONSUMIDOR_FINAL = 1 THEN 1 "
            "ELSE 0 END",
            "            ELSE CASE WHEN EF.SIMPLES_NACIONAL = 1 THEN 2 ELSE 0 END",
            "       END ENQUADRAMENTO,",
            "       TP.NUMERO_TITULO, TP.VALOR VALOR_TITULO,",
            "       UPPER(TRIM(RPAD(CO.DESCRICAO, 250))) DESCRICAO_CONTRATO,",
            "       TL.DESCRICAO DESC_TIPO_LIGACAO, GT.DESCRICAO DESC_GRUPO_TENSAO,",
            "       CORIG.NOME CID_ORIG_DESC, CDEST.NOME CID_DEST_DESC,",
            "       DECODE(NVL(N.IMPORTADA, 0), 1, 'Sim', 'Não') IMPORTADA_D,",
            "       DECODE(HM.EVENTO, 'CO', 'Sim/Confirmado', '1', 'Sim/Confirmado', NULL) MDE,",
            "       DECODE(HM.EVENTO, '1', 'Confirmação da Operação', 'CO', 'Confirmação da Operação',",
            "                         '2', 'Ciência da Operação', 'CC', 'Ciência da Operação',",
            "                         '3', 'Desconhecimento', 'DO', 'Desconhecimento',",
            "                         '4', 'Operação não Realizada', 'OR', 'Operação não Realizada',",
            "                         'X', 'Desacordo') ULTIMO_EVENTO,",
            "       MQ.SITUACAO_NFE SITUACAO_MDE, MQ.TIPO_CONSULTA ESPECIE_MDE, MQ.ARQUIVO_XML_INVALIDO "
            "ARQUIVO_XML_INVALIDO_MDE,",
            "       CASE WHEN EXISTS (SELECT 1 FROM NORVA_VEN.ITEM_MULTICTE IM WHERE IM.CTE_CHAVE_ACESSO = "
            "N.CHAVE_ACESSO_NFE)",
            "            THEN 'Sim' ELSE 'Não' END MULTICTE",
            "  FROM NORVA_MAT.NOTA_ENTRADA N",
            "  JOIN NORVA_FIS.EMPRESA E ON E.CODIGO_EMPRESA = N.CODIGO_EMPRESA",
            "  JOIN NORVA_FIS.PAIS P ON P.ID_PAIS = E.ID_PAIS",
            "  JOIN NORVA_MAT.CATEGORIA_NOTA_ENTRADA CA ON CA.SEQUENCIAL_CATEGORIA_ENTRADA = "
            "N.SEQUENCIAL_CATEGORIA_ENTRADA",
            "  JOIN NORVA_FIN.INDICE I ON I.CODIGO_INDICE = N.CODIGO_INDICE",
            "  LEFT JOIN NORVA_RH.FUNCIONARIO FU ON FU.CODIGO_FUNCIONARIO = N.CODIGO_FUNCIONARIO",
            "  LEFT JOIN NORVA_GER.EMPENHO EM ON EM.CODIGO_EMPENHO = N.CODIGO_EMPENHO",
            "  LEFT JOIN NORVA_GER.OBJETO_CUSTO OC ON OC.CODIGO_OBJETO_CUSTO = N.CODIGO_OBJETO_CUSTO",
            "  LEFT JOIN NORVA_MAT.FORNECEDOR F ON F.CODIGO_FORNECEDOR = N.CODIGO_FORNECEDOR",
            "  LEFT JOIN NORVA_FIN.CLIENTE C ON C.CODIGO_CLIENTE = N.CODIGO_CLIENTE",
            "  LEFT JOIN NORVA_VEN.V_PROPRIEDADE_RURAL PR ON PR.ID_PROPRIEDADE_RURAL = "
            "N.ID_PROPRIEDADE_RURAL",
            "  LEFT JOIN NORVA_FIN.CEP CE ON CE.CEP = PR.CEP",
            "  LEFT JOIN NORVA_FIN.CIDADE CI ON CI.CODIGO_CIDADE = CE.CODIGO_CIDADE",
            "  LEFT JOIN NORVA_VEN.TRANSPORTADORA T ON T.SEQUENCIAL_TRANSPORTADORA = "
            "N.SEQUENCIAL_TRANSPORTADORA",
            "  LEFT JOIN NORVA_VEN.BOLETIM_OCORRENCIA_DEV BO ON BO.ID_BOLETIM_OCORRENCIA_DEV = "
            "N.ID_BOLETIM_OCORRENCIA_DEV",
            "  LEFT JOIN NORVA_MAT.MODALIDADE_TRANSPORTE MT ON MT.ID_MODALIDADE_TRANSPORTE = "
            "N.ID_MODALIDADE_TRANSPORTE",
            "  LEFT JOIN NORVA_FIS.MODELO_DOCUMENTO_EFD MD ON MD.ID_MODELO_DOCUMENTO_EFD = "
            "N.ID_MODELO_DOCUMENTO_EFD",
            "  LEFT JOIN NORVA_FIS.MODELO_DOCUMENTO_EFD MDC ON MDC.ID_MODELO_DOCUMENTO_EFD = "
            "CA.ID_MODELO_DOCUMENTO_EFD",
            "  LEFT JOIN NORVA_NFE.NOTA_FISCAL NF ON NF.ID_NOTA_FISCAL = N.ID_NOTA_FISCAL",
            "  LEFT JOIN NORVA_FIS.CONTROLE_TIMBRADO CT ON CT.ID_CONTROLE_TIMBRADO = N.ID_CONTROLE_TIMBRADO",
            "  LEFT JOIN NORVA_VEN.ENTIDADE EF ON EF.ID_ENTIDADE = F.ID_ENTIDADE",
            "  LEFT JOIN NORVA_VEN.ENTIDADE EC ON EC.ID_ENTIDADE = C.ID_ENTIDADE",
            "  LEFT JOIN NORVA_FIN.TITULO_PAGAR TP ON TP.SEQUENCIAL_TITULO_PAGAR = N.SEQUENCIAL_TITULO_PAGAR",
            "  LEFT JOIN NORVA_FIN.CONTRATO CO ON CO.ID_CONTRATO = N.ID_CONTRATO",
            "  LEFT JOIN NORVA_FIS.V_TIPO_LIGACAO TL ON TL.CODIGO = N.CODIGO_TIPO_LIGACAO",
            "  LEFT JOIN NORVA_FIS.V_GRUPO_TENSAO GT ON GT.CODIGO = N.CODIGO_GRUPO_TENSAO",
            "  LEFT JOIN NORVA_FIN.CIDADE CORIG ON CORIG.CODIGO_CIDADE = N.ORIGEM_FRETE",
            "  LEFT JOIN NORVA_FIN.CIDADE CDEST ON CDEST.CODIGO_CIDADE = N.DESTINO_FRETE",
            "  LEFT JOIN (SELECT H.CHAVE_ACESSO, H.EVENTO",
            "               FROM NORVA_NFE.HISTORICO_MANIFESTO H",
            "              WHERE H.ID_HISTORICO_MANIFESTO = (SELECT MAX(H2.ID_HISTORICO_MANIFESTO)",
            "                                                  FROM NORVA_NFE.HISTORICO_MANIFESTO H2",
            "                                                 WHERE H2.CHAVE_ACESSO = H.CHAVE_ACESSO)) HM",
            "         ON HM.CHAVE_ACESSO = N.CHAVE_ACESSO_NFE",
            "  LEFT JOIN NORVA_FIS.MDE_CONSULTARETORNO MQ ON MQ.CHAVE = N.CHAVE_ACESSO_NFE",
            " WHERE N.SEQUENCIAL_NOTA_ENTRADA > 0",
            "   AND (N.CODIGO_EMPRESA = :CODIGO_EMPRESA OR :CODIGO_EMPRESA = 0)",
            "   AND N.CODIGO_EMPRESA IN (SELECT EP.CODIGO_EMPRESA FROM NORVA.EMPRESAS_PERMITIDAS EP)",
            "   AND N.ORIGEM IN ('M', 'D', 'R', 'A')",
            "   AND NOT EXISTS (SELECT 1 FROM NORVA_VEN.DEVOLUCAO_CLIENTE DC",
            "                    WHERE DC.SEQUENCIAL_NOTA_ENTRADA = N.SEQUENCIAL_NOTA_ENTRADA)",
            "   AND ((:ABERTA = 'S' AND N.SITUACAO = 'A') OR (:DIVERGENTE = 'S' AND N.SITUACAO = 'D')",
            "     OR (:ADVERTENCIA = 'S' AND N.SITUACAO = 'V') OR (:CANCELADA = 'S' AND N.SITUACAO = 'C')",
            "     OR (:DENEGADA = 'S' AND N.SITUACAO = 'R') OR (:AG_ANALISE = 'S' AND N.SITUACAO = 'O')",
            "     OR (:ANALISADO = 'S' AND N.SITUACAO = 'L')",
            "     OR (:FECHADA = 'S' AND (N.SITUACAO = 'F' OR N.DATA_BAIXA_DIVERGENCIA IS NOT NULL)))",
            "   AND (NVL(CA.UTILIZA_PERMISSAO_USUARIO, 0) = 0",
            "     OR EXISTS (SELECT 1 FROM NORVA_MAT.CATEGORIA_ENTRADA_USUARIO CU",
            "                 WHERE CU.SEQUENCIAL_CATEGORIA_ENTRADA = N.SEQUENCIAL_CATEGORIA_ENTRADA",
            "                   AND CU.USUARIO = USER))",
            "   AND N.SEQUENCIAL_NOTA_ENTRADA = NVL(:SEQUENCIAL_NOTA_ENTRADA, N.SEQUENCIAL_NOTA_ENTRADA)",
            "   /*FILTRO*/",
            "   /*CHAVE(R) AND (N.SEQUENCIAL_NOTA_ENTRADA = ::CHAVE OR ::CHAVE = 0) CHAVE(R)*/",
            "   /*DATA(R) AND (TRUNC(N.DATA_ENTRADA) BETWEEN ::DATA_INICIAL AND ::DATA_FINAL OR "
            "::ELIMINAR_FILTRO_DATA = 1) DATA(R)*/",
            " ORDER BY N.DATA_ENTRADA DESC, N.SEQUENCIAL_NOTA_ENTRADA DESC",
        });
    Q_Nota_Entrada.SetUpdateObject(&Upd_Nota_Entrada);
    // With cached updates the edits stay in the dataset until they are applied, and then go
    // through the statements assembled below.
    Q_Nota_Entrada.SetCachedUpdates(true);

    // Modify writes every column of the row; the access key only while the category prints no
    // invoice of its own and the stored invoice was not imported.
    QStringList sets;
    // IMPORTADA has no colon in this CASE, so it is the value stored before the update, even
    // though the same statement also sets that column. :IMPRIME_NOTA, in contrast, comes from the
    // dataset row.
    for (const ColunaNota& coluna : colunasAlteracao()) {
        const QString nome = QString::fromLatin1(coluna.nome);
        if (nome == QLatin1String("CHAVE_ACESSO_NFE"))
            sets << QStringLiteral(
                "       CHAVE_ACESSO_NFE = CASE WHEN NVL(:IMPRIME_NOTA, 0) = 0 AND NVL(IMPORTADA, 0) <> 1"
                " THEN :CHAVE_ACESSO_NFE ELSE CHAVE_ACESSO_NFE END");
        else
            sets << QStringLiteral("       %1 = %2").arg(nome, valorGravado(coluna, false));
    }
    Upd_Nota_Entrada.ModifySQL().Add(QStringLiteral("UPDATE /*PRG #1753*/ NORVA_MAT.NOTA_ENTRADA SET"));
    // The comma follows each assignment except the last, since one before WHERE would be a syntax
    // error.
    for (int i = 0; i < sets.size(); ++i)
        Upd_Nota_Entrada.ModifySQL().Add(sets[i] + (i + 1 < sets.size() ? QStringLiteral(",") : QString()));
    Upd_Nota_Entrada.ModifySQL().Add(
        QStringLiteral(" WHERE SEQUENCIAL_NOTA_ENTRADA = :OLD_SEQUENCIAL_NOTA_ENTRADA"));

    // CODIGO_FORNECEDOR is in this list because it is already placed second by hand below; Oracle
    // rejects an INSERT that names a column twice. The others are simply not written on insert.
    static const std::set<QString> foraDaInclusao { QStringLiteral("USUARIO_BAIXA_DIVERGENCIA"),
        QStringLiteral("DATA_BAIXA_DIVERGENCIA"), QStringLiteral("JUSTIFICATIVA_BAIXA_DIVERGEN"),
        QStringLiteral("SEQUENCIAL_TRANSPORTADORA"), QStringLiteral("QBCMONORETEN"),
        QStringLiteral("VICMSMONORETEN"), QStringLiteral("CODIGO_FORNECEDOR") };
    // The two lists run in parallel: position i of one names the column for position i of the
    // other, so whatever is added to one must be added to the other at the same place.
    QStringList colunas { QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"), QStringLiteral("CODIGO_FORNECEDOR") };
    QStringList valores { QStringLiteral(":SEQUENCIAL_NOTA_ENTRADA"),
        valorGravado({ "CODIGO_FORNECEDOR" }, true) };
    for (const ColunaNota& coluna : colunasAlteracao()) {
        const QString nome = QString::fromLatin1(coluna.nome);
        if (foraDaInclusao.count(nome))
            continue;
        colunas << nome;
        valores << valorGravado(coluna, true);
    }
    // These three are written at insert and appear nowhere in the modify statement, so a later
    // edit does not touch them.
    colunas << QStringLiteral("SENHA") << QStringLiteral("VOUCHER") << QStringLiteral("VOUCHER_UTILIZADO");
    valores << QStringLiteral("NVL(:SENHA, 0)") << QStringLiteral(":VOUCHER")
            << QStringLiteral(":VOUCHER_UTILIZADO");
    Upd_Nota_Entrada.InsertSQL().Add(QStringLiteral("INSERT /*PRG #1753*/ INTO NORVA_MAT.NOTA_ENTRADA ("));
    for (int i = 0; i < colunas.size(); ++i)
        Upd_Nota_Entrada.InsertSQL().Add(QStringLiteral("       ") + colunas[i]
            + (i + 1 < colunas.size() ? QStringLiteral(",") : QString()));
    Upd_Nota_Entrada.InsertSQL().Add(QStringLiteral(") VALUES ("));
    for (int i = 0; i < valores.size(); ++i)
        Upd_Nota_Entrada.InsertSQL().Add(QStringLiteral("       ") + valores[i]
            + (i + 1 < valores.size() ? QStringLiteral(",") : QString()));
    Upd_Nota_Entrada.InsertSQL().Add(QStringLiteral(")"));
    Upd_Nota_Entrada.DeleteSQL().Add(QStringLiteral("DELETE /*PRG #1753*/ FROM NORVA_MAT.NOTA_ENTRADA"));
    // The OLD_ prefix asks for the key as it was read, as in the modify statement, so the row is
    // found by its original value.
    Upd_Nota_Entrada.DeleteSQL().Add(
        QStringLiteral(" WHERE SEQUENCIAL_NOTA_ENTRADA = :OLD_SEQUENCIAL_NOTA_ENTRADA"));

    Q_Empresa.SetName(QStringLiteral("Q_Empresa"));
    // The list has one row per permitted company plus code 0, "<Todas>", which EmpresaEscolhida
    // returns as 0 and the invoice query reads as no company filter.
    linhas(Q_Empresa.SQL(),
        {
            "SELECT /*PRG #1753*/ E.CODIGO_EMPRESA,",
            "       '(' || TRIM(TO_CHAR(E.CODIGO_EMPRESA, '09')) || ') ' || E.RAZAO_SOCIAL RAZAO_SOCIAL,",
            "       E.CGC CNPJ",
            "  FROM NORVA_FIS.EMPRESA E",
            " WHERE NORVA.PERMISSAO_EMPRESA(E.CODIGO_EMPRESA) = 1",
            " UNION ALL",
            "SELECT 0, '<Todas>', NULL FROM DUAL",
            " ORDER BY 2",
        });
    Q_NotaEntradaParametro.SetName(QStringLiteral("Q_NotaEntradaParametro"));
    // One row per company, reopened through abreParametroEmpresa. It may be empty, so the code
    // that reads it tests for that first.
    linhas(Q_NotaEntradaParametro.SQL(),
        {
            "SELECT /*PRG #1753*/ MASCARA_NUMERO_DOCUMENTO, PERMITE_VARIAS_ORDENS_COMPRA, "
            "UTILIZA_CONSOLE_DIVERGENCIA",
            "  FROM NORVA_MAT.NOTA_ENTRADA_PARAMETROS",
            " WHERE CODIGO_EMPRESA = :CODIGO_EMPRESA",
        });
    Q_ConfigNorva.SetName(QStringLiteral("Q_ConfigNorva"));
    linhas(Q_ConfigNorva.SQL(),
        { "SELECT /*PRG #1753*/ CODIGO_PAIS_EMPRESA, CALCULO_FATURAMENTO FROM NORVA.CONFIG_NORVA" });
    qryFluxoEntrada.SetName(QStringLiteral("qryFluxoEntrada"));
    linhas(qryFluxoEntrada.SQL(),
        {
            "SELECT /*PRG #1753*/ FLUXO_ENTRADA FROM NORVA_VEN.PARAMETROS WHERE CODIGO_EMPRESA = "
            ":CODIGO_EMPRESA",
        });
    SP_DESCRICAO_SITUACAO_TELAS.SetStoredProcName(QStringLiteral("NORVA_NFE.DESCRICAO_SITUACAO_TELAS"));
    // SITUACAO travels both ways: the code goes in and the label for the check box comes back in
    // the same parameter, which is why it is set again before each call.
    SP_DESCRICAO_SITUACAO_TELAS.AddParam(
        QStringLiteral("SITUACAO"), db::ParamDirection::InputOutput, db::ParamType::String);
    SP_DESCRICAO_SITUACAO_TELAS.AddParam(
        QStringLiteral("COR_LABEL"), db::ParamDirection::Output, db::ParamType::String);
    Q_ParametrosEDoc.SetName(QStringLiteral("Q_ParametrosEDoc"));
    // The CNPJ is reduced to its digits. With company 0, meaning that no single company is chosen,
    // DECODE falls back to the current company of the NORVA package.
    linhas(Q_ParametrosEDoc.SQL(),
        {
            "SELECT /*PRG #1753*/ P.XML_USUARIO, LOWER(P.XML_HOST) XML_HOST, P.XML_PORTA, P.XML_GRUPO, "
            "P.XML_SENHA,",
            "       P.EDOC_SERIE_SCAN, P.EDOC_MOTIVOS_CONTINGENCIA, P.EDOC_DELIMITADOR,",
            "       REGEXP_REPLACE(E.CGC, '[^0-9]', '') CNPJ, P.IDENTIFICACAO_AMBIENTE_NFE, UF.FUSO_HORARIO, "
            "E.UF",
            "  FROM NORVA_NFE.PARAMETROS P, NORVA_FIS.EMPRESA E, NORVA_MAT.ESTADO UF",
            " WHERE E.CODIGO_EMPRESA = P.CODIGO_EMPRESA",
            "   AND UF.UF = E.UF",
            "   AND P.CODIGO_EMPRESA = DECODE(:CODIGO_EMPRESA, 0, NORVA.PKG_NORVA.GET_EMPRESA, "
            ":CODIGO_EMPRESA)",
        });
    // Prepares the SQL that BuscaNFOrigem runs at the end of this class.
    MontaBuscaNFOrigem(Q_BuscaNFOrigem);
    Q_ConsultaNota.SetName(QStringLiteral("Q_ConsultaNota"));
    Q_CNPJDestinatario.SetName(QStringLiteral("Q_CNPJDestinatario"));

    Q_ImportaXML.SetName(QStringLiteral("Q_ImportaXML"));
    // Lists received XML documents whose key is not yet in NOTA_ENTRADA, so a document leaves the
    // list once an invoice has its key; that is also why CADASTRADO can be the constant 'Não'. The
    // manifest join keeps the event with the highest id for each key. The issuer is matched to
    // suppliers and customers by CNPJ, with carriage returns removed, and DISTINCT merges
    // identical rows that these joins may produce.
    linhas(Q_ImportaXML.SQL(),
        {
            "SELECT /*PRG #1753*/ DISTINCT 0 \"CHECK\", MDE.ID_MDECONSULTARETORNO, MDE.CHAVE, "
            "MDE.SITUACAO_NFE SITUACAO,",
            "       MDE.SERIE, MDE.NNF, MDE.CNPJ_EMITENTE CNPJ,",
            "       NVL(MDE.NOME_EMITENTE, NVL(FO.RAZAO_SOCIAL, '<NÃO IDENTIFICADO>')) NOMEEMITENTE,",
            "       MDE.VALOR_TOTAL VALORTOTAL, MDE.DHEMI DTEMISSAO, MDE.HANDLE, MDE.TIPO_CONSULTA ESPECIE,",
            "       DECODE(MDE.XML_DOWNLOAD, 'S', 'Sim', 'Não') XML, 'Não' CADASTRADO,",
            "       MDE.ARQUIVO_XML_INVALIDO, MDE.CIENCIAOPERACAO_CONFIRMADA, NVL(MDE.IGNORAR_IMPORTACAO, 0) "
            "IGNORAR_IMPORTACAO,",
            "       MDE.NSU, LPAD(MDE.NSU, 15, '0') NSU_COMPLETO, MDE.CODIGO_EMPRESA, MDE.ORIGEM_XML,",
            "       HM.EVENTO,",
            "       DECODE(HM.EVENTO, '1', 'Confirmação da Operação', 'CO', 'Confirmação da Operação',",
            "                         '2', 'Ciência da Operação', 'CC', 'Ciência da Operação',",
            "                         '3', 'Desconhecimento', 'DO', 'Desconhecimento',",
            "                         '4', 'Operação não Realizada', 'OR', 'Operação não Realizada',",
            "                         'X', 'Desacordo', 'CX', 'Cancelamento Desacordo') MDEDESCRICAO,",
            "       CASE WHEN HM.EVENTO IS NULL THEN 'Não' WHEN HM.EVENTO = '1' THEN 'Sim/Confirmado' ELSE "
            "'Sim' END MDE,",
            "       CASE WHEN EXISTS (SELECT 1 FROM NORVA_VEN.ITEM_MULTICTE IM WHERE IM.CTE_CHAVE_ACESSO = "
            "MDE.CHAVE)",
            "            THEN 'Sim' ELSE 'Não' END MULTICTE",
            "  FROM NORVA_FIS.MDE_CONSULTARETORNO MDE",
            "  JOIN NORVA_FIS.EMPRESA E ON E.CODIGO_EMPRESA = MDE.CODIGO_EMPRESA",
            "  LEFT JOIN NORVA_MAT.FORNECEDOR FO ON FO.CGC = REPLACE(MDE.CNPJ_EMITENTE, CHR(13), '')",
            "  LEFT JOIN NORVA_FIN.CLIENTE CL ON CL.CGC = REPLACE(MDE.CNPJ_EMITENTE, CHR(13), '')",
            "  LEFT JOIN (SELECT H.CHAVE_ACESSO, H.EVENTO",
            "               FROM NORVA_NFE.HISTORICO_MANIFESTO H",
            "              WHERE H.ID_HISTORICO_MANIFESTO = (SELECT MAX(H2.ID_HISTORICO_MANIFESTO)",
            "                                                  FROM NORVA_NFE.HISTORICO_MANIFESTO H2",
            "                                                 WHERE H2.CHAVE_ACESSO = H.CHAVE_ACESSO)) HM",
            "         ON HM.CHAVE_ACESSO = MDE.CHAVE",
            " WHERE E.CGC = :CNPJ",
            "   AND (TRUNC(MDE.DHEMI) BETWEEN :DATA_INICIAL AND :DATA_FINAL OR :ELIMINAR_FILTRO_DATA = 1)",
            "   AND NOT EXISTS (SELECT 1 FROM NORVA_MAT.NOTA_ENTRADA NE WHERE NE.CHAVE_ACESSO_NFE = "
            "MDE.CHAVE)",
            "   AND NVL(MDE.IGNORAR_IMPORTACAO, 0) = :IGNORAR_IMPORTACAO",
            "   /*FILTRO*/",
            " ORDER BY MDE.ID_MDECONSULTARETORNO DESC",
        });
    // CHECK is selected as the constant 0 and has no column behind it, so changes to it can only
    // live in the cached rows.
    Q_ImportaXML.SetCachedUpdates(true);

    Q_MultiCTE.SetName(QStringLiteral("Q_MultiCTE"));
    // Joins ordinary and complementary freight documents that are not finished. The halves must
    // agree column by column, hence the NULLs where the complementary table has no counterpart.
    // Each half carries the FILTRO marker and uses the aliases I, F, C and N, so the same
    // condition text fits both. An ordinary document appears even without a received XML, a
    // complementary one needs it. ORDER BY 2 sorts on the id, the second column.
    linhas(Q_MultiCTE.SQL(),
        {
            "SELECT /*PRG #1753*/ 'MultiCTe' TIPO, I.ID_ITEM_MULTICTE, I.SEQUENCIAL_ROMANEIO, "
            "I.SEQUENCIAL_PEDIDO,",
            "       I.INTEGRADO, I.PROTOCOLO_INTEGRACAO, I.PROTOCOLO_INTEGRACAO_CARGA, I.TOKEN_NF, "
            "I.CTE_NUMERO, I.CTE_SERIE,",
            "       I.CTE_CHAVE_ACESSO, I.CTE_DATA_EMISSAO, I.CTE_SITUACAO, I.CTE_XML, I.CTE_PDF, "
            "I.CTE_LOG_ERROS,",
            "       I.CTE_FINALIZADO, MDE.ID_MDECONSULTARETORNO, MDE.CHAVE, MDE.SITUACAO_NFE SITUACAO, "
            "MDE.SERIE, MDE.NNF,",
            "       MDE.CNPJ_EMITENTE CNPJ, MDE.NOME_EMITENTE NOMEEMITENTE, MDE.VALOR_TOTAL VALORTOTAL, "
            "MDE.DHEMI DTEMISSAO,",
            "       MDE.HANDLE, MDE.TIPO_CONSULTA ESPECIE, DECODE(MDE.XML_DOWNLOAD, 'S', 'Sim', 'Não') XML,",
            "       MDE.ARQUIVO_XML_INVALIDO, MDE.CIENCIAOPERACAO_CONFIRMADA,",
            "       NVL(F.CODIGO_FORNECEDOR, C.CODIGO_CLIENTE) CODIGO_CLIENTE_FORNECEDOR,",
            "       DECODE(I.CTE_SITUACAO, 'A', 'Autorizada', 'C', 'Cancelada', 'G', 'Denegada', 'D', "
            "'Digitação',",
            "              'P', 'Processamento', 'R', 'Rejeitada', 'T', 'Transmitida', 'V', 'Validada', 'I', "
            "'Incompleta')",
            "              DESCRICAO_CTE_SITUACAO,",
            "       N.SEQUENCIAL_NOTA_ENTRADA, N.SITUACAO SITUACAO_NOTA_ENTRADA, N.NOTA_ENTRADA "
            "DOCUMENTO_NOTA_ENTRADA,",
            "       N.DATA_EMISSAO EMISSAO_NOTA_ENTRADA, N.SERIE SERIE_NOTA_ENTRADA",
            "  FROM NORVA_VEN.ITEM_MULTICTE I",
            "  LEFT JOIN NORVA_FIS.MDE_CONSULTARETORNO MDE ON MDE.CHAVE = I.CTE_CHAVE_ACESSO",
            "  LEFT JOIN NORVA_MAT.FORNECEDOR F ON F.CGC = MDE.CNPJ_EMITENTE",
            "  LEFT JOIN NORVA_FIN.CLIENTE C ON C.CGC = MDE.CNPJ_EMITENTE",
            "  LEFT JOIN NORVA_MAT.NOTA_ENTRADA N ON N.CHAVE_ACESSO_NFE = I.CTE_CHAVE_ACESSO",
            " WHERE I.CTE_FINALIZADO = 0",
            "   AND (TRUNC(I.CTE_DATA_EMISSAO) BETWEEN :DATA_INICIAL AND :DATA_FINAL OR "
            ":ELIMINAR_FILTRO_DATA = 1)",
            "   /*FILTRO*/",
            " UNION ALL",
            "SELECT 'MultiCTe Complementar' TIPO, I.ID_MULTICTE_COMPLEMENTAR, NULL, NULL,",
            "       I.INTEGRADO, I.PROTOCOLO_INTEGRACAO, NULL, NULL, I.CTE_NUMERO, I.CTE_SERIE,",
            "       I.CTE_CHAVE_ACESSO, I.CTE_DATA_EMISSAO, I.CTE_SITUACAO, I.CTE_XML, NULL, "
            "I.CTE_LOG_ERROS,",
            "       I.CTE_FINALIZADO, MDE.ID_MDECONSULTARETORNO, MDE.CHAVE, MDE.SITUACAO_NFE, MDE.SERIE, "
            "MDE.NNF,",
            "       MDE.CNPJ_EMITENTE, MDE.NOME_EMITENTE, MDE.VALOR_TOTAL, MDE.DHEMI,",
            "       MDE.HANDLE, MDE.TIPO_CONSULTA, DECODE(MDE.XML_DOWNLOAD, 'S', 'Sim', 'Não'),",
            "       MDE.ARQUIVO_XML_INVALIDO, MDE.CIENCIAOPERACAO_CONFIRMADA,",
            "       NVL(F.CODIGO_FORNECEDOR, C.CODIGO_CLIENTE),",
            "       DECODE(I.CTE_SITUACAO, 'A', 'Autorizada', 'C', 'Cancelada', 'G', 'Denegada', 'D', "
            "'Digitação',",
            "              'P', 'Processamento', 'R', 'Rejeitada', 'T', 'Transmitida', 'V', 'Validada', 'I', "
            "'Incompleta'),",
            "       N.SEQUENCIAL_NOTA_ENTRADA, N.SITUACAO, N.NOTA_ENTRADA, N.DATA_EMISSAO, N.SERIE",
            "  FROM NORVA_VEN.MULTICTE_COMPLEMENTAR I",
            "  JOIN NORVA_FIS.MDE_CONSULTARETORNO MDE ON MDE.CHAVE = I.CTE_CHAVE_ACESSO",
            "  LEFT JOIN NORVA_MAT.FORNECEDOR F ON F.CGC = MDE.CNPJ_EMITENTE",
            "  LEFT JOIN NORVA_FIN.CLIENTE C ON C.CGC = MDE.CNPJ_EMITENTE",
            "  LEFT JOIN NORVA_MAT.NOTA_ENTRADA N ON N.CHAVE_ACESSO_NFE = I.CTE_CHAVE_ACESSO",
            " WHERE I.CTE_FINALIZADO = 0",
            "   AND (TRUNC(I.CTE_DATA_EMISSAO) BETWEEN :DATA_INICIAL AND :DATA_FINAL OR "
            ":ELIMINAR_FILTRO_DATA = 1)",
            "   /*FILTRO*/",
            " ORDER BY 2 DESC",
        });
    Q_MultiCTE.SetCachedUpdates(true);
}

// Sets captions, sizes and bindings once, before any data is open. Some of it is provisional:
// FormShow narrows or hides search controls, rotulosSituacao rewrites the situation captions and
// ajustaCaixasAnalise moves a check box.
void TF_Nota_Entrada_Novo::montaTela()
{
    SetWindowState(ui::wsMaximized);
    ToolButton5.SetVisible(false);
    // The tags number the toolbar buttons; FormShow later hands the toolbar to
    // ReposicionaBotoesToolBar.
    const std::pair<ui::Control*, int> tags[] = { { &B_Novo, 0 }, { &B_Altera, 1 }, { &B_Exclui, 2 },
        { &ToolButton7, 3 }, { &btnLocaliza, 4 }, { &B_Filtro, 6 }, { &ToolButton6, 7 }, { &B_Sair, 8 },
        { &BtneDoc, 10 }, { &ToolButton2, 11 }, { &ToolButton5, 12 }, { &B_Print, 13 } };
    for (const auto& [controle, tag] : tags)
        controle->SetTag(tag);
    ToolButton7.SetStyle(ui::tbsDivider);
    ToolButton2.SetStyle(ui::tbsSeparator);
    btnLocaliza.SetCaption(QStringLiteral("&Localiza"));
    btnLocaliza.SetHint(QStringLiteral("Localizar os registros de Notas Fiscais"));
    btnLocaliza.SetShowHint(true);
    btnLocaliza.SetWidth(67);
    BtneDoc.SetCaption(QStringLiteral("e&Doc"));
    BtneDoc.SetHint(QStringLiteral("Abrir gerenciador eDoc"));
    BtneDoc.SetShowHint(true);
    BtneDoc.SetWidth(67);
    B_Print.SetCaption(QStringLiteral("&Imprimir"));
    B_Print.SetVisible(false);
    ExecutaConsulta1.SetCaption(QStringLiteral("Executa Consulta"));
    ExecutaConsulta1.SetShortCut(QStringLiteral("F9"));
    eDoc1.SetCaption(QStringLiteral("eDoc"));
    ImportaXML1.SetCaption(QStringLiteral("Importa XML"));
    Imprime1.SetVisible(false);
    Permisses1.SetVisible(false);

    Panel1.SetAlign(ui::alTop);
    Panel1.SetHeight(48);
    Label1.SetCaption(QStringLiteral("E&mpresa"));
    Label1.SetFocusControl(&Combo_Empresa);
    Label2.SetFocusControl(&ComboCampo);
    Label3.SetFocusControl(&ComboOperador);
    Label4.SetFocusControl(&Word_Search);
    Label1.SetBounds(8, 4, 60, 16);
    Combo_Empresa.SetBounds(8, 20, 300, 22);
    Combo_Empresa.SetListSource(&DS_Empresa);
    Combo_Empresa.SetKeyField(QStringLiteral("CODIGO_EMPRESA"));
    Combo_Empresa.SetListField(QStringLiteral("RAZAO_SOCIAL"));
    Label2.SetCaption(QStringLiteral("&Campo"));
    Label2.SetBounds(316, 4, 60, 16);
    ComboCampo.SetStyle(ui::csDropDownList);
    ComboCampo.SetItems(camposPesquisa());
    ComboCampo.SetItemIndex(cpDocumento);
    ComboCampo.SetBounds(316, 20, 140, 22);
    Label3.SetCaption(QStringLiteral("&Operador"));
    Label3.SetBounds(464, 4, 60, 16);
    ComboOperador.SetStyle(ui::csDropDownList);
    ComboOperador.SetItems(operadores());
    // The index is looked up by text, so reordering the operators does not change the default.
    ComboOperador.SetItemIndex(int(operadores().indexOf(QStringLiteral("="))));
    ComboOperador.SetBounds(464, 20, 90, 22);
    Label4.SetCaption(QStringLiteral("Con&teúdo"));
    Label4.SetBounds(562, 4, 60, 16);
    Word_Search.SetCharCase(ui::ecUpperCase);
    Word_Search.SetBounds(562, 20, 280, 22);
    btnPesquisaEmitente.SetHint(QStringLiteral("Pesquisar Emitente"));
    btnPesquisaEmitente.SetShowHint(true);
    btnPesquisaEmitente.SetCaption(QStringLiteral("..."));
    // The button lies over the search edit at its full width of 280. It is meant for the narrow
    // form: an edit starting at 562 with width 50 ends at 612, just before 616.
    btnPesquisaEmitente.SetBounds(616, 20, 24, 22);
    lbEmitente.Font().SetStyle(ui::fsBold);
    lbEmitente.Font().SetColor(ui::clNavy);
    lbEmitente.SetBounds(646, 24, 300, 16);

    pgPrincipal.SetAlign(ui::alClient);
    tsNotasEntrada.SetCaption(QStringLiteral("Notas de Entrada"));
    tsImportacaoXML.SetCaption(QStringLiteral("Importação XML"));
    tsMultiCte.SetCaption(QStringLiteral("Multi CTe"));

    Panel4.SetAlign(ui::alTop);
    Panel4.SetHeight(44);
    lblPeriodoEntrada.SetCaption(QStringLiteral("Período Entrada"));
    lblPeriodoEntrada.SetBounds(8, 2, 100, 16);
    // The date edits of the three pages share the mask because leDatas and mostraData handle them
    // alike.
    for (ui::MaskEdit* data : { &DataInicialEd, &DataFinalEd, &cxDataInicial, &cxDataFinal,
             &cxDataInicialMultiCte, &cxDataFinalMultiCte })
        data->SetEditMask(kMascaraData);
    DataInicialEd.SetBounds(8, 18, 90, 22);
    DataFinalEd.SetBounds(104, 18, 90, 22);
    lblSituacao.SetCaption(QStringLiteral("Situação"));
    lblSituacao.SetBounds(210, 2, 100, 16);
    // The ticks match the parameters FormShow binds for the first list: closed, cancelled and
    // denied start at "N", the others at "S". Change both together, or the first list will not
    // agree with the boxes. The 739 for the closed box is replaced in FormCreate.
    const std::tuple<ui::CheckBox*, const char*, bool, int> caixas[] = {
        { &CkbAbertas, "* Abertas", true, 210 },
        { &CkbAdvertencia, "* Advertências", true, 307 },
        { &CkbDivergentes, "* Divergentes", true, 418 },
        { &CkbCanceladas, "* Canceladas", false, 525 },
        { &CkbDenegadas, "* Denegadas", false, 632 },
        { &ChkAgAnalise, "* Ag. Análise", true, 897 },
        { &ChkAnalisado, "* Analisado", true, 988 },
        { &CkbFechadas, "* Fechadas", false, 739 },
    };
    for (const auto& [caixa, rotulo, marcada, esquerda] : caixas) {
        caixa->SetCaption(QString::fromUtf8(rotulo));
        caixa->SetChecked(marcada);
        caixa->SetBounds(esquerda, 20, 105, 18);
    }

    grd_NotasEntrada.SetAlign(ui::alClient);
    view_NotasEntrada.SetDataSource(&DS_Nota_Entrada);
    view_NotasEntrada.SetEditing(false);
    const std::tuple<ui::GridDBColumn*, const char*, const char*> colunas[] = {
        { &view_NotasEntradaCODIGO_EMPRESA, "Emp.", "CODIGO_EMPRESA" },
        { &view_NotasEntradaCODIGO_MODELO_DOCUMENTO, "Mod.", "CODIGO_MODELO_DOCUMENTO" },
        { &view_NotasEntradaESPECIE, "Esp.", "ESPECIE" },
        { &view_NotasEntradaSERIE, "Série", "SERIE" },
        { &view_NotasEntradaNOTA_ENTRADA, "Documento", "NOTA_ENTRADA" },
        { &view_NotasEntradaDESC_SITUACAO, "Situação", "DESC_SITUACAO" },
        { &view_NotasEntradaDESC_FORMA_EMISSAO, "Modo", "DESC_FORMA_EMISSAO" },
        { &view_NotasEntradaSEQUENCIAL_CATEGORIA_ENTRADA, "Categoria", "SEQUENCIAL_CATEGORIA_ENTRADA" },
        { &view_NotasEntradaCODIGO_CLIENTE_FORNECEDOR, "Remetente", "CODIGO_CLIENTE_FORNECEDOR" },
        { &view_NotasEntradaNOME_CLIENTE_FORNECEDOR, "Razão Social", "NOME_CLIENTE_FORNECEDOR" },
        { &view_NotasEntradaDATA_EMISSAO, "Emissão", "DATA_EMISSAO" },
        { &view_NotasEntradaDATA_ENTRADA, "Entrada", "DATA_ENTRADA" },
        { &view_NotasEntradaVALOR_TOTAL, "Valor Total", "VALOR_TOTAL" },
        { &view_NotasEntradaCHAVE_ACESSO_NFE, "Chave de Acesso", "CHAVE_ACESSO_NFE" },
        { &view_NotasEntradaIMPORTADA_D, "Importada", "IMPORTADA_D" },
        { &view_NotasEntradaCRIACAO, "Criação", "CRIACAO" },
        { &view_NotasEntradaSITUACAO, "Situação", "SITUACAO" },
        { &view_NotasEntradaSEQUENCIAL_NOTA_ENTRADA, "Sequencial", "SEQUENCIAL_NOTA_ENTRADA" },
        { &view_NotasEntradaULTIMO_EVENTO, "MDe", "ULTIMO_EVENTO" },
        { &view_NotasEntradaMDE, "MDE", "MDE" },
        { &view_NotasEntradaMultiCte, "Multi Cte", "MULTICTE" },
    };
    for (const auto& [coluna, titulo, campo] : colunas) {
        coluna->SetCaption(QString::fromUtf8(titulo));
        coluna->SetFieldName(QString::fromLatin1(campo));
        coluna->SetEditing(false);
    }
    // Hidden but needed: the row colour is taken from the SITUACAO column and the event button
    // from the MDE column, so these columns must stay in the view.
    view_NotasEntradaSITUACAO.SetVisible(false);
    view_NotasEntradaSEQUENCIAL_NOTA_ENTRADA.SetVisible(false);
    view_NotasEntradaMDE.SetVisible(false);
    btn_ExportaExcelNotaEntrada.SetHint(QStringLiteral("Exportar para Excel"));
    btn_ExportaExcelNotaEntrada.SetShowHint(true);
    btn_ExportaExcelNotaEntrada.SetCaption(QStringLiteral("Excel"));
    btn_ExportaExcelNotaEntrada.SetAlign(ui::alBottom);

    pnlImportacaoXML.SetAlign(ui::alTop);
    pnlImportacaoXML.SetHeight(44);
    lblPeriodoEmissao.SetCaption(QStringLiteral("Período Emissão"));
    lblPeriodoEmissao.SetBounds(8, 2, 100, 16);
    cxDataInicial.SetBounds(8, 18, 90, 22);
    cxDataFinal.SetBounds(104, 18, 90, 22);
    cbExibiDocumentosImportacaoXmllgnorada.SetCaption(
        QStringLiteral("Exibir documentos com importação de XML ignorada"));
    cbExibiDocumentosImportacaoXmllgnorada.SetBounds(210, 20, 320, 18);
    btnIgnorarImportacao.SetCaption(QStringLiteral("Ignorar importação"));
    btnIgnorarImportacao.SetBounds(540, 16, 150, 24);
    btnDesfazerIgnorarImportacao.SetCaption(QStringLiteral("Desfazer ignorar importação"));
    // Shares its place with the button before it, since FormShow makes one of the two visible
    // according to the check box.
    btnDesfazerIgnorarImportacao.SetBounds(540, 16, 180, 24);
    grd_ImportacaoXml.SetAlign(ui::alClient);
    view_ImportacaoXml.SetDataSource(&DS_ImportaXML);
    redtResultado.SetAlign(ui::alBottom);
    redtResultado.SetHeight(90);

    pnlMultiCte.SetAlign(ui::alTop);
    pnlMultiCte.SetHeight(44);
    lblPeriodoEmissaoMultiCte.SetCaption(QStringLiteral("Período Emissão"));
    lblPeriodoEmissaoMultiCte.SetBounds(8, 2, 100, 16);
    cxDataInicialMultiCte.SetBounds(8, 18, 90, 22);
    cxDataFinalMultiCte.SetBounds(104, 18, 90, 22);
    grd_MultiCTE.SetAlign(ui::alClient);
    view_MultiCTE.SetDataSource(&DS_MultiCTE);
    view_MultiCTE.SetEditing(false);
}

// Gives 0 both for "<Todas>" and for an empty combo, so callers can treat the two alike as no
// company chosen.
double TF_Nota_Entrada_Novo::EmpresaEscolhida() const
{
    const QVariant chave = Combo_Empresa.KeyValue();
    return chave.isNull() ? 0 : chave.toDouble();
}

// For work that needs one real company, such as a new invoice or the parameter row: a choice of 0
// is replaced by the user's current company.
double TF_Nota_Entrada_Novo::EmpresaEscolhidaOuAtual() const
{
    const double empresa = EmpresaEscolhida();
    return empresa > 0 ? empresa : RetornaEmpresaAtual().toDouble();
}

// The query is closed first so that Open reads again with the new company; it is left open for the
// caller.
void TF_Nota_Entrada_Novo::abreParametroEmpresa(double empresa)
{
    Q_NotaEntradaParametro.Close();
    Q_NotaEntradaParametro.ParamByName(QStringLiteral("CODIGO_EMPRESA"))->SetAsFloat(empresa);
    Q_NotaEntradaParametro.Open();
}

// The two analysis boxes appear only when the company uses the divergence console. They sit at 897
// and 988, so the closed box goes to 1079 after them, or takes 897 itself when they are hidden. A
// missing parameter row counts as not used.
void TF_Nota_Entrada_Novo::ajustaCaixasAnalise()
{
    const db::Field* console
        = Q_NotaEntradaParametro.FindField(QStringLiteral("UTILIZA_CONSOLE_DIVERGENCIA"));
    const bool utiliza = console && !Q_NotaEntradaParametro.IsEmpty() && console->AsFloat() == 1;
    CkbFechadas.SetLeft(utiliza ? 1079 : 897);
    ChkAgAnalise.SetVisible(utiliza);
    ChkAnalisado.SetVisible(utiliza);
}

// Creates the detail and XML forms if the system setting enables this screen. If it does not, the
// flag goes down, the user is told and the form is asked to close; m_detalhe is then not created
// here, which is why the handlers test it.
void TF_Nota_Entrada_Novo::FormCreate(ui::Component* Sender)
{
    TF_EntryGrid2::FormCreate(Sender);
    vAtivaCadNotaEntrada = true;
    // A setting that is absent counts the same as one that is not 1.
    const QVariant ativa = BuscaConfiguracao(QStringLiteral("ATIVA_NOTA_ENTRADA_UNIFICADA"));
    if (!ativa.isNull() && ativa.toDouble() == 1) {
        // The texts are kept before a search has altered them. btnLocalizaClick starts from these
        // copies each time; without them the conditions of one search would remain in the next.
        SQLOriginalNotaEntrada = Q_Nota_Entrada.SQL().Text();
        SQLOriginalImportaXML = Q_ImportaXML.SQL().Text();
        SQLOriginalMultiCTE = Q_MultiCTE.SQL().Text();
        MainTable = &Q_Nota_Entrada;
        // The detail form is kept in a member and in a global; FormDestroy has to deal with both.
        m_detalhe = new TF_Nota_Entrada_Detalhe_Novo(this);
        F_Nota_Entrada_Detalhe_Novo = m_detalhe;
        F_Dados_XML_Novo = new TF_Dados_XML_Novo(this);
    } else {
        vAtivaCadNotaEntrada = false;
        ui::MessageDlg(
            QStringLiteral("É necessário configurar o sistema para ativar a utilização da tela! Ative o "
                           "parâmetro \"Ativa Nota de Entrada Unificada\" nas Configurações do Sistema!\" "),
            ui::mtError, ui::mbOK);
        PostClose();
    }

    if (!Q_Empresa.Active())
        Q_Empresa.Open();
    // The first row may be "<Todas>" with code 0, or there may be no row at all. In either case
    // the current company decides the layout of the boxes.
    double empresa
        = Q_Empresa.IsEmpty() ? 0 : Q_Empresa.FieldByName(QStringLiteral("CODIGO_EMPRESA"))->AsFloat();
    if (empresa <= 0)
        empresa = RetornaEmpresaAtual().toDouble();
    abreParametroEmpresa(empresa);
    ajustaCaixasAnalise();
    // Both queries were opened just for the layout. FormShow opens the companies again and
    // AfterOpen the parameters.
    Q_Empresa.Close();
    Q_NotaEntradaParametro.Close();
}

// Invoices start with a window from sixty days ago through the given day, 61 days counting both
// ends; the two import pages start with that single day.
void TF_Nota_Entrada_Novo::defineDatas(const QDate& dia)
{
    mostraData(DataInicialEd, dia.addDays(-60));
    mostraData(DataFinalEd, dia);
    for (ui::MaskEdit* data : { &cxDataInicial, &cxDataFinal, &cxDataInicialMultiCte, &cxDataFinalMultiCte })
        mostraData(*data, dia);
}

// Lets the database supply the caption and colour of each situation box. The grid takes its row
// colours from these fonts, so a colour changed in the procedure shows in both places.
void TF_Nota_Entrada_Novo::rotulosSituacao()
{
    // These codes belong to the procedure and are not the letters of SITUACAO: the open box sends
    // "D" and the divergent one "I", while the rows carry A and D. Copying one table into the
    // other would swap labels and colours.
    const std::pair<ui::CheckBox*, const char*> codigos[]
        = { { &CkbAbertas, "D" }, { &CkbAdvertencia, "V" }, { &CkbDivergentes, "I" }, { &CkbCanceladas, "C" },
              { &CkbDenegadas, "R" }, { &CkbFechadas, "F" }, { &ChkAgAnalise, "O" }, { &ChkAnalisado, "L" } };
    for (const auto& [caixa, codigo] : codigos) {
        SP_DESCRICAO_SITUACAO_TELAS.ParamByName(QStringLiteral("SITUACAO"))
            ->SetAsString(QString::fromLatin1(codigo));
        // Emptied before each call so that a colour left from the previous box cannot be taken for
        // the answer.
        SP_DESCRICAO_SITUACAO_TELAS.ParamByName(QStringLiteral("COR_LABEL"))->Clear();
        SP_DESCRICAO_SITUACAO_TELAS.ExecProc();
        caixa->SetCaption(SP_DESCRICAO_SITUACAO_TELAS.ParamByName(QStringLiteral("SITUACAO"))->AsString());
        caixa->Font().SetColor(ui::StringToColor(
            SP_DESCRICAO_SITUACAO_TELAS.ParamByName(QStringLiteral("COR_LABEL"))->AsString()));
    }
}

// Puts the form in its starting state: first page, search by document, current company, open
// situations, last sixty days. It then loads the list and reads the sales parameters of the
// current company.
void TF_Nota_Entrada_Novo::FormShow(ui::Component* Sender)
{
    // A local object whose destructor sets the two import buttons, so they agree with the check
    // box on each way out, including the early return below and an exception.
    struct FechaProcedimento {
        TF_Nota_Entrada_Novo* form;
        ~FechaProcedimento()
        {
            form->btnIgnorarImportacao.SetVisible(!form->cbExibiDocumentosImportacaoXmllgnorada.Checked());
            form->btnDesfazerIgnorarImportacao.SetVisible(
                form->cbExibiDocumentosImportacaoXmllgnorada.Checked());
        }
    } sempre { this };
    if (!vAtivaCadNotaEntrada)
        return;

    vLimpaMemo = true;
    ReposicionaBotoesToolBar(&ToolBar1);
    pgPrincipal.SetActivePage(&tsNotasEntrada);
    // The issuer button and name go with the search by issuer code; the search starts by document,
    // so they are hidden and the edit gets its full width.
    lbEmitente.SetVisible(false);
    btnPesquisaEmitente.SetVisible(false);
    Word_Search.SetWidth(280);
    // One reading of the server's clock serves the edits and the first list.
    const QDate dia = hoje();
    defineDatas(dia);
    ComboCampo.SetItemIndex(cpDocumento);

    // Read before the list is loaded, so the value is there for the code that runs with it.
    vCalculoFaturamento = BuscaConfiguracao(QStringLiteral("CALCULO_FATURAMENTO")).toString();
    rotulosSituacao();

    Q_Empresa.Close();
    Q_Empresa.Open();
    // The company list must be open before the key is set, as the combo looks its text up there.
    Combo_Empresa.SetKeyValue(RetornaEmpresaAtual());

    // The parameters are bound before the base FormShow is called, because the lines right after
    // it already work with the loaded list.
    Q_Nota_Entrada.ParamByName(QStringLiteral("CODIGO_EMPRESA"))->SetAsFloat(EmpresaEscolhida());
    for (const char* nome : { "ABERTA", "DIVERGENTE", "ADVERTENCIA", "AG_ANALISE", "ANALISADO" })
        Q_Nota_Entrada.ParamByName(QString::fromLatin1(nome))->SetAsString(QStringLiteral("S"));
    for (const char* nome : { "FECHADA", "CANCELADA", "DENEGADA" })
        Q_Nota_Entrada.ParamByName(QString::fromLatin1(nome))->SetAsString(QStringLiteral("N"));
    // A CHAVE of 0 makes BeforeOpen choose the date block, so the first list is bounded by the
    // period and not by a single invoice.
    Q_Nota_Entrada.ParamByName(QStringLiteral("CHAVE"))->SetAsFloat(0);
    Q_Nota_Entrada.ParamByName(QStringLiteral("ELIMINAR_FILTRO_DATA"))->SetAsFloat(0);
    Q_Nota_Entrada.ParamByName(QStringLiteral("DATA_INICIAL"))->SetAsDate(dia.addDays(-60));
    Q_Nota_Entrada.ParamByName(QStringLiteral("DATA_FINAL"))->SetAsDate(dia);

    TF_EntryGrid2::FormShow(Sender);
    view_NotasEntrada.ApplyBestFit();
    // Puts the invoice package in its supplies mode; FormDestroy takes it out again with 0.
    executaSupressao(1);

    vFluxoEntrada.clear();
    // The flow comes from the company of the current invoice, which need not be the one in the
    // combo. An empty list, or a company without parameters, leaves it blank.
    if (!Q_Nota_Entrada.IsEmpty()) {
        qryFluxoEntrada.Close();
        qryFluxoEntrada.ParamByName(QStringLiteral("CODIGO_EMPRESA"))
            ->SetAsFloat(Q_Nota_Entrada.FieldByName(QStringLiteral("CODIGO_EMPRESA"))->AsFloat());
        qryFluxoEntrada.Open();
        if (!qryFluxoEntrada.IsEmpty())
            vFluxoEntrada = qryFluxoEntrada.FieldByName(QStringLiteral("FLUXO_ENTRADA"))->AsString();
        qryFluxoEntrada.Close();
    }
    v_AprovacaoTituloPagar = false;

    auto parametros = std::make_unique<db::Query>(QString::fromLatin1(kDataBase));
    parametros->SQL().Add(
        QStringLiteral("SELECT /*PRG #1753*/ UTILIZA_NFE, IDENTIFICACAO_AMBIENTE_NFE, TIPO_EMISSOR,"));
    parametros->SQL().Add(
        QStringLiteral("       NVL(ATIVAR_INTEGRACAO_MULTI_CTE, 0) ATIVAR_INTEGRACAO_MULTI_CTE"));
    parametros->SQL().Add(
        QStringLiteral("  FROM NORVA_VEN.PARAMETROS WHERE CODIGO_EMPRESA = :CODIGO_EMPRESA"));
    parametros->ParamByName(QStringLiteral("CODIGO_EMPRESA"))->SetValue(RetornaEmpresaAtual());
    parametros->Open();
    // A company without a parameter row reads as 0 for each setting, which also hides the Multi
    // CTe tab.
    auto inteiro = [&](const char* nome) {
        return parametros->IsEmpty() ? 0 : parametros->FieldByName(QString::fromLatin1(nome))->AsInteger();
    };
    utiliza_nfe = inteiro("UTILIZA_NFE");
    tipo_ambiente = inteiro("IDENTIFICACAO_AMBIENTE_NFE");
    tipo_emissor = inteiro("TIPO_EMISSOR");
    tsMultiCte.SetTabVisible(inteiro("ATIVAR_INTEGRACAO_MULTI_CTE") == 1);
}

// The mode is set in a PL/SQL block on the form's connection. Its COMMIT ends whatever transaction
// that session has open, so it should not be called while other changes are waiting. The argument
// is an int, so it can be written straight into the text.
void TF_Nota_Entrada_Novo::executaSupressao(int modo)
{
    auto bloco = std::make_unique<db::Query>(QString::fromLatin1(kDataBase));
    bloco->SQL().Add(QStringLiteral("BEGIN"));
    bloco->SQL().Add(QStringLiteral("  Norva_mat.pkg_nota_entrada.set_nota_suprimento(%1);").arg(modo));
    bloco->SQL().Add(QStringLiteral("  COMMIT;"));
    bloco->SQL().Add(QStringLiteral("END;"));
    bloco->ExecSQL();
}

// Closes the listed queries and keeps their SQL and the detail form; those last until FormDestroy.
void TF_Nota_Entrada_Novo::FormClose(ui::Component*, ui::TCloseAction&)
{
    for (db::Query* q : { &Q_BuscaNFOrigem, &Q_ConfigNorva, &Q_ConsultaNota, &Q_CNPJDestinatario, &Q_Empresa,
             &qryFluxoEntrada, &Q_ImportaXML, &Q_MultiCTE, &Q_Nota_Entrada, &Q_NotaEntradaParametro })
        q->Close();
}

// Undoes FormCreate and FormShow. The flag is lowered before anything else, so the call from the
// destructor does nothing if this has already run.
void TF_Nota_Entrada_Novo::FormDestroy(ui::Component* Sender)
{
    if (!vAtivaCadNotaEntrada)
        return;
    vAtivaCadNotaEntrada = false;
    TF_EntryGrid2::FormDestroy(Sender);
    // The invoice package leaves the supplies mode with the form; a failure here must not keep the
    // form and its detail form alive.
    try {
        executaSupressao(0);
    } catch (const std::exception&) {
        ui::application().handleException(std::current_exception());
    }
    // The global is cleared before the delete, and only if it is this form's own detail, so it
    // does not point to a destroyed form.
    if (F_Nota_Entrada_Detalhe_Novo == m_detalhe)
        F_Nota_Entrada_Detalhe_Novo = nullptr;
    // The member becomes null before the destruction starts. Handlers such as AfterScroll test it
    // and so return instead of reaching a half-destroyed form.
    delete std::exchange(m_detalhe, nullptr);
    // The XML form is deleted here only when this form owns it; one that has another owner is left
    // to that owner.
    if (F_Dados_XML_Novo && F_Dados_XML_Novo->Owner() == this)
        delete std::exchange(F_Dados_XML_Novo, nullptr);
}

// Called after a refusal for lack of a company, so the user is left with a valid choice in the
// combo.
void TF_Nota_Entrada_Novo::voltaEmpresaAtual()
{
    Combo_Empresa.SetKeyValue(RetornaEmpresaAtual());
    if (Combo_Empresa.CanFocus())
        Combo_Empresa.SetFocus();
}

// Reads a period into the two dates and returns false, with a message and the focus on the faulty
// edit, if one of them is not a date. On false the outputs must not be used.
bool TF_Nota_Entrada_Novo::leDatas(ui::MaskEdit& inicial, ui::MaskEdit& final, QDate& de, QDate& ate)
{
    for (auto [edit, data] : { std::pair { &inicial, &de }, std::pair { &final, &ate } }) {
        const QString texto = edit->Text().trimmed();
        // A mask may leave slashes, blanks or underscores in an edit with nothing typed. Text with
        // no digits is therefore blank, and blank means today, so clearing both edits searches the
        // current day.
        const bool vazia = texto.isEmpty() || texto == QLatin1String("/  /") || SoNumeros(texto).isEmpty();
        if (vazia) {
            *data = hoje();
            continue;
        }
        *data = QDate::fromString(texto, QStringLiteral("dd/MM/yyyy"));
        // Catches dates that fit the mask but do not exist, such as day 31 of a month with 30
        // days.
        if (!data->isValid()) {
            info(
                QStringLiteral("A data \"%1\" do período não é válida. Informe a data no formato dd/mm/aaaa.")
                    .arg(texto));
            if (edit->CanFocus())
                edit->SetFocus();
            return false;
        }
    }
    return true;
}

// One search for the three pages. It first turns field, operator and text into a condition and a
// value, then rebuilds and opens the query of the active page. No text means no condition, but
// company, period and situations still apply where the page has them. Invalid input returns before
// the list is closed, so the old rows stay.
void TF_Nota_Entrada_Novo::btnLocalizaClick(ui::Component* Sender)
{
    QString valor = Word_Search.Text().trimmed();
    const int campo = ComboCampo.ItemIndex();
    const QString operador = ComboOperador.Text();
    QString condicao;
    QVariant valorParametro;
    if (!valor.isEmpty()) {
        double numeroDigitado = 0;
        // Document and issuer code are numeric columns, so text that is not a number is refused
        // here rather than causing a conversion error in Oracle.
        if ((campo == cpDocumento || campo == cpCodigoEmitente) && !numero(valor, &numeroDigitado)) {
            info(QStringLiteral("Conteúdo digitado é inválido para pesquisar o campo \"%1\".")
                     .arg(camposPesquisa().value(campo)));
            if (Word_Search.CanFocus())
                Word_Search.SetFocus();
            return;
        }
        // Keys and CNPJs are compared by digits, so the user may paste them with dots, slashes and
        // dashes.
        if (campo == cpChaveAcesso || campo == cpCnpjEmitente)
            valor = SoNumeros(valor);
        const bool numerico = campo == cpDocumento || campo == cpCodigoEmitente;
        // For the document "12", Contendo gives %12% and finds 3125, Iniciado gives 12% and finds
        // 1250, Finalizado gives %12 and finds 312. The comparison operators bind the number
        // itself.
        if (operador == QLatin1String("Contendo"))
            condicao = QStringLiteral("LIKE"),
            valorParametro = QStringLiteral("%") + valor + QStringLiteral("%");
        else if (operador == QLatin1String("Iniciado"))
            condicao = QStringLiteral("LIKE"), valorParametro = valor + QStringLiteral("%");
        else if (operador == QLatin1String("Finalizado"))
            condicao = QStringLiteral("LIKE"), valorParametro = QStringLiteral("%") + valor;
        else if (operadores().contains(operador))
            condicao = operador, valorParametro = numerico ? QVariant(numeroDigitado) : QVariant(valor);
        else
            condicao = QStringLiteral("="),
            valorParametro = numerico ? QVariant(numeroDigitado) : QVariant(valor);
        // LIKE# is an internal mark, not SQL: it tells filtro to wrap the column in TO_CHAR, since
        // the pattern is text and the column is a number.
        if (condicao == QLatin1String("LIKE") && numerico)
            condicao = QStringLiteral("LIKE#");
    }
    // The column of the chosen field on the page; a numeric column compared by LIKE as text.
    auto filtro = [&](const QString& coluna) {
        // The marker is a comment in the SQL, so with no condition it can simply stay there.
        if (condicao.isEmpty())
            return QString();
        if (condicao == QLatin1String("LIKE#"))
            return QStringLiteral(" AND TO_CHAR(%1) LIKE :VALOR_PESQUISA").arg(coluna);
        return QStringLiteral(" AND %1 %2 :VALOR_PESQUISA").arg(coluna, condicao);
    };
    auto ligaValor = [&](db::Query& q) {
        // Without a condition the SQL has no VALOR_PESQUISA, so there is no parameter to bind.
        if (condicao.isEmpty())
            return;
        db::Param* p = q.ParamByName(QStringLiteral("VALOR_PESQUISA"));
        // A number is bound as a number and the rest as text, matching the comparison that filtro
        // wrote.
        if (valorParametro.typeId() == QMetaType::Double) {
            p->SetAsFloat(valorParametro.toDouble());
        } else {
            p->SetAsString(valorParametro.toString());
        }
    };
    // A key names one document, so the search by key drops period and situation; a user who has
    // the key finds the invoice without knowing its date or state.
    const bool buscaPorChave = campo == cpChaveAcesso && !valor.isEmpty();

    ui::TabSheet* pagina = pgPrincipal.ActivePage();
    if (pagina == &tsNotasEntrada) {
        QDate de, ate;
        if (!leDatas(DataInicialEd, DataFinalEd, de, ate))
            return;
        // Indexed by the chosen field, in the order of CampoPesquisa. When the supplier has no
        // CNPJ the invoice is taken as the customer's, the same rule the select list uses for its
        // columns.
        static const QString colunas[]
            = { QStringLiteral("N.NOTA_ENTRADA"), QStringLiteral("N.CHAVE_ACESSO_NFE"),
                  QStringLiteral("DECODE(F.CGC, NULL, N.CODIGO_CLIENTE, N.CODIGO_FORNECEDOR)"),
                  QStringLiteral("NVL(F.CGC, C.CGC)"),
                  QStringLiteral("DECODE(F.CGC, NULL, C.RAZAO_SOCIAL, F.RAZAO_SOCIAL)") };
        ui::HourGlass ampulheta;
        Q_Nota_Entrada.Close();
        // Restoring the text removes the condition of the previous search and turns the optional
        // blocks back into comments for BeforeOpen. The parameters are bound after it, as they
        // belong to the new text.
        Q_Nota_Entrada.SQL().SetText(SQLOriginalNotaEntrada);
        Q_Nota_Entrada.ParamByName(QStringLiteral("CODIGO_EMPRESA"))->SetAsFloat(EmpresaEscolhida());
        if (!condicao.isEmpty())
            SubstituiTextoSQL(Q_Nota_Entrada, QStringLiteral("/*FILTRO*/"), filtro(colunas[campo]));
        ligaValor(Q_Nota_Entrada);
        const std::pair<const char*, ui::CheckBox*> situacoes[] = { { "ABERTA", &CkbAbertas },
            { "DIVERGENTE", &CkbDivergentes }, { "FECHADA", &CkbFechadas },
            { "ADVERTENCIA", &CkbAdvertencia }, { "CANCELADA", &CkbCanceladas },
            { "DENEGADA", &CkbDenegadas }, { "AG_ANALISE", &ChkAgAnalise }, { "ANALISADO", &ChkAnalisado } };
        Q_Nota_Entrada.ParamByName(QStringLiteral("ELIMINAR_FILTRO_DATA"))->SetAsFloat(buscaPorChave ? 1 : 0);
        // A search by key sends "S" for each of the eight situations, whatever the boxes show.
        for (const auto& [nome, caixa] : situacoes)
            Q_Nota_Entrada.ParamByName(QString::fromLatin1(nome))
                ->SetAsString(buscaPorChave || caixa->Checked() ? QStringLiteral("S") : QStringLiteral("N"));
        // Set back to 0 so that the list is governed by the date block and not by one invoice's
        // key.
        Q_Nota_Entrada.ParamByName(QStringLiteral("CHAVE"))->SetAsFloat(0);
        Q_Nota_Entrada.ParamByName(QStringLiteral("DATA_INICIAL"))->SetAsDate(de);
        Q_Nota_Entrada.ParamByName(QStringLiteral("DATA_FINAL"))->SetAsDate(ate);
        Q_Nota_Entrada.Open();
        view_NotasEntrada.ApplyBestFit();
    } else if (pagina == &tsImportacaoXML || pagina == &tsMultiCte) {
        // These pages work for a single company, so "<Todas>" is refused and the combo goes back
        // to the current one.
        if (EmpresaEscolhida() == 0) {
            info(kEmpresaNaoSelecionada);
            voltaEmpresaAtual();
            return;
        }
        const bool fila = pagina == &tsImportacaoXML;
        QDate de, ate;
        if (fila ? !leDatas(cxDataInicial, cxDataFinal, de, ate)
                 : !leDatas(cxDataInicialMultiCte, cxDataFinalMultiCte, de, ate))
            return;
        ui::HourGlass ampulheta;
        db::Query& q = fila ? Q_ImportaXML : Q_MultiCTE;
        if (fila) {
            // The result text is kept when the call comes with a null sender or when vLimpaMemo
            // was lowered beforehand, so messages of an import can survive the refresh that
            // follows it.
            if (vLimpaMemo && Sender)
                redtResultado.Clear();
            static const QString colunas[] = { QStringLiteral("MDE.NNF"), QStringLiteral("MDE.CHAVE"),
                QStringLiteral("NVL(FO.CODIGO_FORNECEDOR, CL.CODIGO_CLIENTE)"),
                QStringLiteral("MDE.CNPJ_EMITENTE"), QStringLiteral("MDE.NOME_EMITENTE") };
            q.Close();
            q.SQL().SetText(SQLOriginalImportaXML);
            // The queue is selected by the company's CNPJ, taken from the current row of
            // Q_Empresa, and not by its code.
            q.ParamByName(QStringLiteral("CNPJ"))
                ->SetValue(Q_Empresa.FieldByName(QStringLiteral("CNPJ"))->Value());
            if (!condicao.isEmpty())
                SubstituiTextoSQL(q, QStringLiteral("/*FILTRO*/"), filtro(colunas[campo]));
            // The check box switches between two separate lists: with it on, the ignored documents
            // are shown instead of the pending ones, not along with them.
            q.ParamByName(QStringLiteral("IGNORAR_IMPORTACAO"))
                ->SetAsFloat(cbExibiDocumentosImportacaoXmllgnorada.Checked() ? 1 : 0);
        } else {
            static const QString colunas[]
                = { QStringLiteral("I.CTE_NUMERO"), QStringLiteral("I.CTE_CHAVE_ACESSO"),
                      QStringLiteral("DECODE(F.CGC, NULL, N.CODIGO_CLIENTE, N.CODIGO_FORNECEDOR)"),
                      QStringLiteral("C.CGC"),
                      QStringLiteral("DECODE(F.CGC, NULL, C.RAZAO_SOCIAL, F.RAZAO_SOCIAL)") };
            q.Close();
            // The union has two markers and the condition is written with aliases both halves
            // define.
            q.SQL().SetText(SQLOriginalMultiCTE);
            if (!condicao.isEmpty())
                SubstituiTextoSQL(q, QStringLiteral("/*FILTRO*/"), filtro(colunas[campo]));
        }
        ligaValor(q);
        q.ParamByName(QStringLiteral("DATA_INICIAL"))->SetAsDate(de);
        q.ParamByName(QStringLiteral("DATA_FINAL"))->SetAsDate(ate);
        // Searching by key lifts the period here as well, through the same parameter as on the
        // invoice page.
        q.ParamByName(QStringLiteral("ELIMINAR_FILTRO_DATA"))->SetAsFloat(buscaPorChave ? 1 : 0);
        q.Open();
        ui::GridDBTableView& visao = fila ? view_ImportacaoXml : view_MultiCTE;
        visao.ApplyBestFit();
        ui::Grid& grade = fila ? grd_ImportacaoXml : grd_MultiCTE;
        if (grade.CanFocus())
            grade.SetFocus();
    }
    // Raised again after a search that ran to its end, so keeping the text lasts for one search
    // only. The early returns above leave the flag as it was.
    vLimpaMemo = true;
}

// A new company takes effect at once, with the field, text and period already on the screen.
void TF_Nota_Entrada_Novo::Combo_EmpresaCloseUp(ui::Component* Sender)
{
    btnLocalizaClick(Sender);
}

// Prepares the search for the chosen field. The old text is cleared because it belongs to another
// kind of value, and the issuer button and name appear for the issuer code alone.
void TF_Nota_Entrada_Novo::ComboCampoCloseUp(ui::Component*)
{
    Word_Search.Clear();
    lbEmitente.SetCaption(QString());
    const bool codigo = ComboCampo.ItemIndex() == cpCodigoEmitente;
    lbEmitente.SetVisible(codigo);
    btnPesquisaEmitente.SetVisible(codigo);
    Word_Search.SetWidth(codigo ? 50 : 280);
    // Names start with "Contendo", as a full company name is seldom typed exactly; the other
    // fields start with equality.
    ComboOperador.SetItemIndex(int(operadores().indexOf(
        ComboCampo.ItemIndex() == cpNomeEmitente ? QStringLiteral("Contendo") : QStringLiteral("="))));
    if (Word_Search.CanFocus())
        Word_Search.SetFocus();
}

void TF_Nota_Entrada_Novo::ComboOperadorCloseUp(ui::Component*)
{
    if (Word_Search.CanFocus())
        Word_Search.SetFocus();
}

// While a key is typed, the situation and period controls are greyed, because btnLocalizaClick
// ignores them in that case. Erasing the text enables them again.
void TF_Nota_Entrada_Novo::Word_SearchChange(ui::Component*)
{
    const bool porChave = !Word_Search.Text().trimmed().isEmpty() && ComboCampo.ItemIndex() == cpChaveAcesso;
    for (ui::Control* c : std::initializer_list<ui::Control*> { &CkbAbertas, &CkbDivergentes, &CkbFechadas,
             &CkbAdvertencia, &CkbCanceladas, &CkbDenegadas, &DataInicialEd, &DataFinalEd, &cxDataInicial,
             &cxDataFinal, &cxDataInicialMultiCte, &cxDataFinalMultiCte, &lblPeriodoEmissao,
             &lblPeriodoEmissaoMultiCte, &lblSituacao, &lblPeriodoEntrada })
        c->SetEnabled(!porChave);
}

// For the issuer code, shows the supplier's name next to the edit. Blank text clears the name, and
// other search fields are left alone.
void TF_Nota_Entrada_Novo::Word_SearchExit(ui::Component*)
{
    if (ComboCampo.ItemIndex() != cpCodigoEmitente)
        return;
    const QString texto = Word_Search.Text().trimmed();
    if (texto.isEmpty()) {
        lbEmitente.SetCaption(QString());
        return;
    }
    // A code that is no number never reaches the database.
    double codigo = 0;
    if (!numero(texto, &codigo)) {
        lbEmitente.SetCaption(QString());
        info(QStringLiteral("Conteúdo digitado é inválido para pesquisar o campo \"%1\".")
                 .arg(camposPesquisa().value(cpCodigoEmitente)));
        if (Word_Search.CanFocus())
            Word_Search.SetFocus();
        // The exception stops whatever was to follow the exit, once the message has been shown and
        // the focus has returned to the edit.
        throw ui::Abort();
    }
    // The name is searched among suppliers. A null result becomes an empty caption.
    lbEmitente.SetCaption(BuscaValorCampo(QStringLiteral("NORVA_MAT.FORNECEDOR"),
        QStringLiteral("RAZAO_SOCIAL"), QStringLiteral("CODIGO_FORNECEDOR"), QString(), codigo)
                              .toString());
}

// Enter searches under the same condition as the button, so it does nothing while the button is
// disabled.
void TF_Nota_Entrada_Novo::Word_SearchKeyDown(ui::Component* Sender, ui::Word& Key, ui::ShiftState)
{
    if (Key == ui::VK_RETURN && btnLocaliza.Enabled())
        btnLocalizaClick(Sender);
}

void TF_Nota_Entrada_Novo::btnPesquisaEmitenteClick(ui::Component* Sender)
{
    if (Word_Search.CanFocus())
        Word_Search.SetFocus();
    // The global search form may not exist, so without it the button does nothing beyond moving
    // the focus.
    if (!F_PesquisaGlobal5Report)
        return;
    F_PesquisaGlobal5Report->parametrosPesquisa.Sql
        = QStringLiteral("SELECT CODIGO_FORNECEDOR \"Código\", RAZAO_SOCIAL \"Razão Social\", CGC \"CNPJ\" "
                         "FROM NORVA_MAT.FORNECEDOR");
    // No value, or an empty row, means nothing was picked; the text typed before is then kept.
    const std::optional<QStringList> escolhido = F_PesquisaGlobal5Report->Open();
    if (!escolhido || escolhido->isEmpty())
        return;
    Word_Search.SetText(escolhido->first());
    // The first column is the supplier code. The exit handler is called directly to fetch the
    // name, since setting the text does not leave the edit.
    Word_SearchExit(Sender);
}

// Loads the list of the page just opened. The import queue is searched again only when it has no
// rows, so work in progress there is kept; the other two pages are refreshed each time.
void TF_Nota_Entrada_Novo::pgPrincipalChange(ui::Component* Sender)
{
    ui::TabSheet* pagina = pgPrincipal.ActivePage();
    if (pagina == &tsImportacaoXML) {
        if (!Q_ImportaXML.Active() || Q_ImportaXML.IsEmpty())
            btnLocalizaClick(Sender);
    } else {
        btnLocalizaClick(Sender);
    }
    // These buttons act on an invoice from the first page and would have no target on the other
    // two.
    const bool notas = pgPrincipal.ActivePage() == &tsNotasEntrada;
    for (ui::Control* botao :
        std::initializer_list<ui::Control*> { &B_Novo, &B_Altera, &B_Exclui, &B_Filtro, &BtneDoc })
        botao->SetEnabled(notas);
}

// Colours a row by its situation, using the font of the matching check box. The defaults are set
// first, so an unknown or empty situation stays black on white.
void TF_Nota_Entrada_Novo::view_NotasEntradaCustomDrawCell(ui::GridDBTableView*, ui::GridCellDraw& Cell)
{
    Cell.FontColor = ui::clBlack;
    Cell.FontStyle = 0;
    Cell.Color = ui::clWindow;
    const QString situacao = Cell.Value(&view_NotasEntradaSITUACAO).toString();
    for (const CaixaSituacao& c : kCaixasSituacao)
        if (situacao.size() == 1 && situacao.front() == c.situacao)
            Cell.FontColor = (this->*c.caixa).Font().Color();
    // Comes last so that the selected row is readable whatever colour its situation has.
    if (Cell.Focused || Cell.Selected) {
        Cell.FontColor = ui::clWhite;
        Cell.Color = ui::clNavy;
    }
}

void TF_Nota_Entrada_Novo::view_NotasEntradaDblClick(ui::Component*)
{
    if (B_Altera.Enabled())
        B_Altera.Click();
}

// Chooses the editor for the last-event cell. An imported invoice whose event is already confirmed
// gets null, and the others get the button.
ui::Component* TF_Nota_Entrada_Novo::view_NotasEntradaULTIMO_EVENTOGetProperties(int row) const
{
    // Compares the displayed texts of IMPORTADA_D and MDE, so these literals must follow the
    // DECODEs in montaSQL, where events 'CO' and '1' both become "Sim/Confirmado".
    const bool confirmada
        = view_NotasEntrada.Value(row, &view_NotasEntradaIMPORTADA_D).toString() == QLatin1String("Sim")
        && view_NotasEntrada.Value(row, &view_NotasEntradaMDE).toString() == QLatin1String("Sim/Confirmado");
    // The method is const and the caller needs a non-const component, hence the cast; nothing is
    // changed here.
    return confirmada ? nullptr : const_cast<ui::Component*>(&cxEditRepository1ButtonItem1);
}

// Decides which optional block of the SQL becomes active. With CHAVE at 0 or null the period
// applies; with a value such as 5120 the list is reduced to that invoice.
void TF_Nota_Entrada_Novo::Q_Nota_EntradaBeforeOpen(db::Dataset&)
{
    // The date block is switched off first, since the text may still have it active from an
    // earlier opening and a search by key must not be limited by the period.
    AtivaBlocosSQL(Q_Nota_Entrada, { QStringLiteral("DATA") }, false);
    const db::Param* chave = Q_Nota_Entrada.ParamByName(QStringLiteral("CHAVE"));
    if (chave->IsNull() || chave->AsFloat() == 0)
        AtivaBlocosSQL(Q_Nota_Entrada, { QStringLiteral("DATA") }, true);
    else
        AtivaBlocosSQL(Q_Nota_Entrada, { QStringLiteral("CHAVE") }, true);
    db::Param* sequencial = Q_Nota_Entrada.ParamByName(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"));
    // Direction and type are stated because the parameter is usually null, and a null gives no
    // type to infer.
    sequencial->SetDirection(db::ParamDirection::Input);
    sequencial->SetDataType(db::ParamType::Float);
    // A value bound by a caller is kept. Otherwise the parameter is null and NVL compares the key
    // with itself, which lets the rows through.
    if (!sequencial->Bound())
        sequencial->Clear();
}

// Applies masks and number formats, which are lost when the query is closed and its fields are
// rebuilt. It also refreshes the company's parameter row.
void TF_Nota_Entrada_Novo::Q_Nota_EntradaAfterOpen(db::Dataset&)
{
    if (!Q_ConfigNorva.Active())
        Q_ConfigNorva.Open();
    // The row is left open, because AfterPost reads the console setting from it and skips that
    // step when the query is not active.
    abreParametroEmpresa(EmpresaEscolhidaOuAtual());
    const bool paraguai = !Q_ConfigNorva.IsEmpty()
        && Q_ConfigNorva.FieldByName(QStringLiteral("CODIGO_PAIS_EMPRESA"))->AsFloat() == 5860;
    // The document mask is used for country code 5860 alone, and only when the company has a
    // parameter row.
    if (paraguai && !Q_NotaEntradaParametro.IsEmpty()) {
        const QString mascara
            = Q_NotaEntradaParametro.FieldByName(QStringLiteral("MASCARA_NUMERO_DOCUMENTO"))->AsString();
        db::Field* numeroNota = Q_Nota_Entrada.FieldByName(QStringLiteral("NOTA_ENTRADA"));
        numeroNota->SetDisplayFormat(mascara);
        numeroNota->SetEditMask(mascara);
    }
    // Fields are looked up softly, so a column taken out of the select is skipped and does not
    // stop the list from opening.
    for (const char* campo : { "TOTAL_PRODUTOS", "DESCONTOS", "FRETE", "DESPESAS_ACESSORIAS", "VALOR_TOTAL",
             "VALOR_IPI", "VALOR_SERVICO", "VALOR_TITULO", "VALOR_FCP_ST" })
        if (db::Field* f = Q_Nota_Entrada.FindField(QString::fromLatin1(campo)))
            f->SetDisplayFormat(QStringLiteral("###,###,##0.00"));
    for (const char* campo : { "SUBSTITUICAO_ICMS", "PESO_BRUTO", "PESO_LIQUIDO", "QUANTIDADE_VOLUMES" })
        if (db::Field* f = Q_Nota_Entrada.FindField(QString::fromLatin1(campo)))
            f->SetDisplayFormat(QStringLiteral(",0.00"));
    // The 0 in the mask's second section keeps the separators out of the field: the user sees the
    // groups, while the field holds the 44 digits.
    if (db::Field* chave = Q_Nota_Entrada.FindField(QStringLiteral("CHAVE_ACESSO_NFE")))
        chave->SetEditMask(QStringLiteral("99-9999-99.999.999/9999-99-99-999-999999999-999999999-9;0;_"));
}

// Keeps the detail form's valid-key image in step with the current invoice: visible for an
// imported one, hidden for others and for an empty list. Scrolling can happen before the detail
// form exists, hence the first test.
void TF_Nota_Entrada_Novo::Q_Nota_EntradaAfterScroll(db::Dataset&)
{
    if (!m_detalhe || !Q_Nota_Entrada.Active())
        return;
    const db::Field* importada = Q_Nota_Entrada.FindField(QStringLiteral("IMPORTADA"));
    m_detalhe->imgChaveValidaSefaz.SetVisible(
        importada && !Q_Nota_Entrada.IsEmpty() && importada->AsFloat() == 1);
}

void TF_Nota_Entrada_Novo::Q_ParametrosEDocBeforeOpen(db::Dataset&)
{
    // A 0 from "<Todas>" is passed on as it is; the SQL resolves it to the current company.
    Q_ParametrosEDoc.ParamByName(QStringLiteral("CODIGO_EMPRESA"))->SetAsFloat(EmpresaEscolhida());
}

// A new invoice needs a definite company, so "<Todas>" is refused before the detail form is
// touched.
void TF_Nota_Entrada_Novo::B_NovoClick(ui::Component*)
{
    if (EmpresaEscolhida() == 0) {
        info(kEmpresaNaoSelecionada);
        voltaEmpresaAtual();
        return;
    }
    if (!m_detalhe)
        return;
    // The same detail form is reused for each invoice, so what an earlier change or post locked
    // must be unlocked here.
    m_detalhe->DBEdit5.SetEnabled(true);
    m_detalhe->DBEdit5.SetColor(ui::clWindow);
    m_detalhe->b_empresa.SetEnabled(true);
    m_detalhe->DBDateEdit1.SetEnabled(true);
    m_detalhe->dbDataEmissao.SetEnabled(true);
    m_detalhe->NovoRegistro(Q_Nota_Entrada);
}

void TF_Nota_Entrada_Novo::B_AlteraClick(ui::Component*)
{
    if (!m_detalhe)
        return;
    // Company and entry date are locked for an existing invoice; B_NovoClick is the counterpart
    // that opens them.
    m_detalhe->DBEdit5.SetEnabled(false);
    m_detalhe->DBEdit5.SetColor(ui::clMenu);
    m_detalhe->b_empresa.SetEnabled(false);
    m_detalhe->DBDateEdit1.SetEnabled(false);
    m_detalhe->PageControl1.SetActivePage(&m_detalhe->TabSheetItens);
    NotaGeradaPorImportacao = false;
    // The category's return flag decides whether supplier or customer is editable, and must be
    // applied before the record is shown.
    m_detalhe->HabilitaFornecedorOuCliente(
        Q_Nota_Entrada.FieldByName(QStringLiteral("DEVOLUCAO"))->AsInteger());
    m_detalhe->AlteraRegistro(Q_Nota_Entrada);
}

void TF_Nota_Entrada_Novo::B_ExcluiClick(ui::Component*)
{
    if (m_detalhe)
        m_detalhe->ExcluiRegistro(Q_Nota_Entrada);
}

// Fills a new invoice with its defaults. The joined columns have not been read from the database
// for this row, so the ones the form shows are written by hand along with the real ones.
void TF_Nota_Entrada_Novo::Q_Nota_EntradaAfterInsert(db::Dataset&)
{
    db::Query& q = Q_Nota_Entrada;
    auto campo = [&q](const char* nome) { return q.FieldByName(QString::fromLatin1(nome)); };
    campo("TIPO_FRETE")->SetAsString(QStringLiteral("C"));
    for (const char* nome : { "TOTAL_PRODUTOS", "VALOR_SERVICO", "VALOR_TOTAL" })
        campo(nome)->SetAsFloat(0);
    {
        // The key is taken from the sequence at insert time, so it is known before the invoice is
        // saved. A cancelled insert therefore leaves a gap in the numbers.
        auto sequencia = std::make_unique<db::Query>(QString::fromLatin1(kDataBase));
        sequencia->SQL().Add(
            QStringLiteral("SELECT /*PRG #1753*/ NORVA_MAT.SQ_NOTA_ENTRADA.NEXTVAL SEQUENCIAL FROM DUAL"));
        sequencia->Open();
        campo("SEQUENCIAL_NOTA_ENTRADA")
            ->SetAsFloat(sequencia->FieldByName(QStringLiteral("SEQUENCIAL"))->AsFloat());
    }
    const double empresa = EmpresaEscolhidaOuAtual();
    campo("CODIGO_EMPRESA")->SetAsFloat(empresa);
    {
        auto dados = std::make_unique<db::Query>(QString::fromLatin1(kDataBase));
        dados->SQL().Add(QStringLiteral("SELECT /*PRG #1753*/ E.RAZAO_SOCIAL, E.UF, P.CODIGO_PAIS"));
        dados->SQL().Add(QStringLiteral("  FROM NORVA_FIS.EMPRESA E, NORVA_FIS.PAIS P"));
        dados->SQL().Add(QStringLiteral(" WHERE P.ID_PAIS = E.ID_PAIS"));
        dados->SQL().Add(QStringLiteral("   AND E.CODIGO_EMPRESA = :CODIGO_EMPRESA"));
        dados->ParamByName(QStringLiteral("CODIGO_EMPRESA"))->SetAsFloat(empresa);
        dados->Open();
        // If the company is not found, name, state and country stay empty and the rest of the
        // defaults still apply.
        if (!dados->IsEmpty()) {
            campo("RAZAO_SOCIAL_EMPRESA")->SetValue(dados->FieldValues(QStringLiteral("RAZAO_SOCIAL")));
            campo("UF_EMPRESA")->SetValue(dados->FieldValues(QStringLiteral("UF")));
            campo("CODIGO_PAIS")->SetValue(dados->FieldValues(QStringLiteral("CODIGO_PAIS")));
        }
    }
    // Depends on the country written just above, so it must come after the company data.
    if (campo("CODIGO_PAIS")->AsFloat() == 598)
        campo("SERIE")->SetAsString(QStringLiteral("A"));
    campo("CONFERIDA")->SetAsString(QStringLiteral("N"));
    // The server's date at midnight: the inventory rules and the period search compare whole days,
    // and a time of day would upset an exact comparison.
    campo("DATA_ENTRADA")->SetAsDateTime(QDateTime(RetornaDataHoraServidor().date(), QTime(0, 0)));
    campo("SENHA")->SetAsFloat(ProximoSequencial(QStringLiteral("Norva_Mat.SQ_Senha_Nota")));
    for (const char* nome :
        { "SUBSTITUICAO_ICMS", "FRETE", "DESCONTOS", "DESPESAS_ACESSORIAS", "VALOR_IPI", "VALOR_SERVICO" })
        campo(nome)->SetAsFloat(0);
    // The letter and its description are set together, because the description normally comes from
    // the SELECT and later code tests that text.
    campo("SITUACAO")->SetAsString(QStringLiteral("A"));
    campo("DESCRICAO_SITUACAO")->SetAsString(QStringLiteral("ABERTA"));
    campo("ORIGEM")->SetAsString(QStringLiteral("M"));
    campo("TRANSFERENCIA")->SetAsFloat(0);
    // The query joins the index table with an inner join, so an invoice without CODIGO_INDICE
    // would not come back in the list.
    campo("CODIGO_INDICE")->SetAsFloat(1);
    campo("IMPORTADA")->SetAsFloat(0);
    campo("TIPO_DOCUMENTOS_RELACIONADOS")->SetAsString(QStringLiteral("NE"));
    for (const char* nome :
        { "RATEIO_MANUAL", "VOUCHER", "VOUCHER_UTILIZADO", "VALOR_RESSARCIMENTO", "VALOR_FCP_ST" })
        campo(nome)->SetAsFloat(0);
    // 0 is the value for an invoice that is not a return; no category has been chosen yet at this
    // point.
    if (m_detalhe)
        m_detalhe->HabilitaFornecedorOuCliente(0);
}

// After a save, locks category and company in the detail form, marks the return bulletin of a
// closed invoice and, with the divergence console in use, detaches occurrences. Both database
// steps run again on each post that meets their conditions.
void TF_Nota_Entrada_Novo::Q_Nota_EntradaAfterPost(db::Dataset&)
{
    db::Query& q = Q_Nota_Entrada;
    if (m_detalhe) {
        // The fields are locked once they hold a value, so a null category can still be filled in.
        if (!q.FieldByName(QStringLiteral("SEQUENCIAL_CATEGORIA_ENTRADA"))->IsNull()) {
            m_detalhe->DBEdit28.SetEnabled(false);
            m_detalhe->DBEdit28.SetColor(ui::clMenu);
            m_detalhe->b_categoria.SetEnabled(false);
        }
        if (!q.FieldByName(QStringLiteral("CODIGO_EMPRESA"))->IsNull()) {
            m_detalhe->DBEdit5.SetEnabled(false);
            m_detalhe->DBEdit5.SetColor(ui::clMenu);
            m_detalhe->b_empresa.SetEnabled(false);
        }
    }
    const db::Field* boletim = q.FieldByName(QStringLiteral("ID_BOLETIM_OCORRENCIA_DEV"));
    // Three conditions together: the invoice is closed, its category prints no invoice of its own,
    // and a bulletin is linked. The test uses the description, so an invoice closed by settling
    // its divergence counts as well.
    if (q.FieldByName(QStringLiteral("DESCRICAO_SITUACAO"))->AsString() == QLatin1String("FECHADA")
        && q.FieldByName(QStringLiteral("IMPRIME_NOTA"))->AsFloat() == 0 && !boletim->IsNull()) {
        auto atualiza = std::make_unique<db::Query>(QString::fromLatin1(kDataBase));
        atualiza->SQL().Add(QStringLiteral("UPDATE /*PRG #1753*/ norva_ven.boletim_ocorrencia_dev"));
        atualiza->SQL().Add(QStringLiteral("   SET situacao = 'I'"));
        atualiza->SQL().Add(QStringLiteral(" WHERE id_boletim_ocorrencia_dev = :ID_BOLETIM_OCORRENCIA_DEV"));
        atualiza->ParamByName(QStringLiteral("ID_BOLETIM_OCORRENCIA_DEV"))->AssignField(*boletim);
        atualiza->ExecSQL();
    }
    // The pointer stays null when the parameters are not open, and the step further down is then
    // skipped.
    const db::Field* console = Q_NotaEntradaParametro.Active()
        ? Q_NotaEntradaParametro.FindField(QStringLiteral("UTILIZA_CONSOLE_DIVERGENCIA"))
        : nullptr;
    // An invoice is a complement only when both number and series of the completed note are
    // present; such invoices skip the detaching.
    const bool complemento = !q.FieldByName(QStringLiteral("NOTA_COMPLEMENTO"))->IsNull()
        && !q.FieldByName(QStringLiteral("SERIE_COMPLEMENTO"))->IsNull();
    if (console && !Q_NotaEntradaParametro.IsEmpty() && console->AsFloat() == 1 && !complemento) {
        auto bloco = std::make_unique<db::Query>(QString::fromLatin1(kDataBase));
        bloco->SQL().Add(QStringLiteral("BEGIN"));
        bloco->SQL().Add(
            QStringLiteral("  norva_mat.pkg_nota_entrada.desvincular_ocorrencia(:SEQUENCIAL_NOTA_ENTRADA);"));
        bloco->SQL().Add(QStringLiteral("END;"));
        bloco->ParamByName(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"))
            ->SetAsFloat(q.FieldByName(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"))->AsFloat());
        bloco->ExecSQL();
    }
}

// Refuses to delete an invoice that still has purchase order deliveries attached; the user must
// remove the order first.
void TF_Nota_Entrada_Novo::Q_Nota_EntradaBeforeDelete(db::Dataset&)
{
    auto q = std::make_unique<db::Query>(QString::fromLatin1(kDataBase));
    q->SQL().Add(
        QStringLiteral("SELECT /*PRG #1753*/ COUNT(*) QUANTIDADE FROM norva_mat.ordem_compra_entregue"));
    q->SQL().Add(QStringLiteral(" WHERE sequencial_nota_entrada = :SEQUENCIAL_NOTA_ENTRADA"));
    q->ParamByName(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"))
        ->SetAsFloat(Q_Nota_Entrada.FieldByName(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"))->AsFloat());
    q->Open();
    if (q->FieldByName(QStringLiteral("QUANTIDADE"))->AsFloat() > 0) {
        ui::MessageDlg(
            QStringLiteral("NÃO FOI POSSÍVEL EXCLUIR A NOTA PORQUE POSSUI ORDEM DE COMPRA. EXCLUA A ORDEM "
                           "DE COMPRA ANTES DE EXCLUIR A NOTA"),
            ui::mtError, ui::mbOK);
        // Thrown from a before-event, so the deletion does not take place. The message has already
        // been shown.
        throw ui::Abort();
    }
}

TRetornoNFOrigem TF_Nota_Entrada_Novo::BuscaNFOrigem(const TRetornoNFOrigem& NF)
{
    // The leading :: is needed, since inside the class the plain name would find this method and
    // not the free function. The form contributes the query prepared in montaSQL.
    return ::BuscaNFOrigem(Q_BuscaNFOrigem, NF);
}
