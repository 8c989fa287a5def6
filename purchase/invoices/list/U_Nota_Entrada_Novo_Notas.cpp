/*
 * Lists the entry invoices with the names, descriptions and last manifest event that belong to
 * them, and supplies the statements that save an edited row. The constructor assembles the list
 * SQL from three parts, derives the update and insert from one column table, and then lays out the
 * page. A search restores the base SQL, applies the criterion and binds company, situations and
 * period. Just before the query opens, its BeforeOpen handler switches on either the period block
 * or the single-invoice block. The situation table is shared by the search and the cell drawing,
 * so the boxes both select the rows and give them their colour.
 */
#include "purchase/invoices/list/U_Nota_Entrada_Novo_Notas.h"

#include <set>
#include <tuple>
#include <vector>

#include "frame/U_NORVA_Controles.h"
#include "platform/db/Field.h"
#include "platform/ui/Application.h"

using namespace nota_entrada;

namespace {

// A column of the invoice's update statements and how a null is written.
struct ColunaNota {
    // Serves as the column name and, behind a colon, as the parameter name, so the two are the
    // same text.
    const char* nome;
    // Kept apart from the insert flag because the two can differ: VALOR_TOTAL turns a null into 0
    // on modify but stores the null on insert.
    bool zeroNaAlteracao = false; // a null becomes 0 on modify
    bool zeroNaInclusao = false; // a null becomes 0 on insert
};

// The columns that modify writes, in order; insert leaves some out and adds its own.
const std::vector<ColunaNota>& colunasAlteracao()
{
    // Built once, on first use, and then shared by both statements. A column added here goes into
    // the update and, unless foraDaInclusao names it, into the insert as well.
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
    // The rules are tried in order and the first match wins, so a column flagged for zero never
    // reaches the tests by name. With FRETE the result is NVL(:FRETE, 0), and with SERIE, which
    // matches no rule, it is plain :SERIE.
    const QString nome = QString::fromLatin1(coluna.nome);
    const QString param = QStringLiteral(":") + nome;
    if (inclusao ? coluna.zeroNaInclusao : coluna.zeroNaAlteracao)
        return QStringLiteral("NVL(%1, 0)").arg(param);
    if (nome == QLatin1String("CONFERIDA"))
        return QStringLiteral("NVL(%1, 'N')").arg(param);
    // arg replaces both places marked %1, giving DECODE(:CODIGO_CLIENTE, 0, NULL,
    // :CODIGO_CLIENTE): a 0 is stored as null and any other code as it is.
    if (nome == QLatin1String("CODIGO_CLIENTE"))
        return QStringLiteral("DECODE(%1, 0, NULL, %1)").arg(param);
    // Insert only: on modify the supplier code is written exactly as the row holds it.
    if (inclusao && nome == QLatin1String("CODIGO_FORNECEDOR"))
        return QStringLiteral("DECODE(%1, 0, NULL, %1)").arg(param);
    return param;
}

// The situation letters, the list's parameter of each and the box that selects and colours them.
struct CaixaSituacao {
    // The letter as stored in NOTA_ENTRADA.SITUACAO.
    QChar situacao;
    // Parameter of the list SQL that takes S or N for this situation.
    const char* parametro;
    // A pointer to a member and not to a control, so one constant table serves any instance of the
    // page, which applies it with this->*.
    ui::CheckBox PaginaNotasEntrada::*caixa;
};

// Each letter here has its own condition in condicoesDaLista. A new situation needs an entry here,
// a box and a line in that SQL, or its invoices will neither be selected nor coloured.
const CaixaSituacao kCaixasSituacao[] = {
    { u'D', "DIVERGENTE", &PaginaNotasEntrada::CkbDivergentes },
    { u'A', "ABERTA", &PaginaNotasEntrada::CkbAbertas },
    { u'F', "FECHADA", &PaginaNotasEntrada::CkbFechadas },
    { u'V', "ADVERTENCIA", &PaginaNotasEntrada::CkbAdvertencia },
    { u'C', "CANCELADA", &PaginaNotasEntrada::CkbCanceladas },
    { u'R', "DENEGADA", &PaginaNotasEntrada::CkbDenegadas },
    { u'O', "AG_ANALISE", &PaginaNotasEntrada::ChkAgAnalise },
    { u'L', "ANALISADO", &PaginaNotasEntrada::ChkAnalisado },
};

// The invoice with what the forms show of its company, partner, category, documents and manifest.
void colunasDaLista(db::Lines& sql)
{
    // The partner columns prefer the supplier: when the join finds no supplier CGC, the customer's
    // code and name are shown. The rural property's state, when there is one, overrides the state
    // of either. CHAVE, the two dates and ELIMINAR_FILTRO_DATA are also selected as plain values,
    // so the statement names these parameters even while the blocks that filter by them are
    // commented out. An invoice with DATA_BAIXA_DIVERGENCIA filled is described as FECHADA
    // whatever its letter. Manifest events have a digit code and a letter code, and both lead to
    // the same text.
    escreveSQL(sql,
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
        });
}

// Where those columns come from: the invoice's required rows, then the optional ones.
void tabelasDaLista(db::Lines& sql)
{
    // An invoice needs its company, country, category and index to appear at all. The other joins
    // are outer, so a missing partner, contract or title only leaves blanks. The manifest history
    // is reduced to the row with the highest ID_HISTORICO_MANIFESTO for each key. Without that, an
    // invoice with three events would be listed three times. The document model is joined twice,
    // as MD from the invoice and as MDC from its category, and the category's code is used when
    // the invoice has none.
    escreveSQL(sql,
        {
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
        });
}

// The companies and categories the user may see, the situations chosen and the blocks that the
// search, a key or the period turn on.
void condicoesDaLista(db::Lines& sql)
{
    // Company 0 means all companies, but still only those in EMPRESAS_PERMITIDAS. An invoice D
    // with DATA_BAIXA_DIVERGENCIA filled answers to both the divergent and the closed box.
    // Categories that use permissions show only to users listed for them. A null
    // SEQUENCIAL_NOTA_ENTRADA compares the column with itself and so filters nothing. The CHAVE
    // and DATA blocks are SQL comments until AtivaBlocosSQL turns them on, and the doubled colons
    // belong to that commented form. FILTRO marks a place of its own, apart from both blocks.
    escreveSQL(sql,
        {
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
}

} // namespace

// Prepares the page without querying. The button editor belongs to the caller and is held by
// reference, so it has to outlive the page.
PaginaNotasEntrada::PaginaNotasEntrada(
    ui::Component& dono, ui::PageControl& paginas, ui::EditRepositoryButtonItem& editorMDe)
    : m_dono(dono)
    , m_paginas(paginas)
    , m_editorMDe(editorMDe)
{
    montaSQL();
    montaGravacao();
    montaTela();
    // The handlers are attached last, once the SQL and the columns they work on are in place.
    view_NotasEntrada.OnCustomDrawCell = ui::bind(this, &PaginaNotasEntrada::view_NotasEntradaCustomDrawCell);
    Q_Nota_Entrada.BeforeOpen = ui::bind(this, &PaginaNotasEntrada::Q_Nota_EntradaBeforeOpen);
    // Does nothing until a search has been opened and has rows. Active is tested first, so IsEmpty
    // is only asked of an open query.
    btn_ExportaExcelNotaEntrada.OnClick = [this](ui::Component*) {
        if (Q_Nota_Entrada.Active() && !Q_Nota_Entrada.IsEmpty())
            ExportaGridExcel(&grd_NotasEntrada);
    };
}

void PaginaNotasEntrada::montaSQL()
{
    Q_Nota_Entrada.SetName(QStringLiteral("Q_Nota_Entrada"));
    // The three calls write consecutive parts of one statement, so their order is the order of the
    // SQL clauses: select, from, then where and order by.
    colunasDaLista(Q_Nota_Entrada.SQL());
    tabelasDaLista(Q_Nota_Entrada.SQL());
    condicoesDaLista(Q_Nota_Entrada.SQL());
    // The list is a join, so saving a row goes through the statements of Upd_Nota_Entrada, which
    // write to NOTA_ENTRADA alone. Their text is filled in by montaGravacao, which the constructor
    // calls next.
    Q_Nota_Entrada.SetUpdateObject(&Upd_Nota_Entrada);
    Q_Nota_Entrada.SetCachedUpdates(true);
    SP_DESCRICAO_SITUACAO_TELAS.SetStoredProcName(QStringLiteral("NORVA_NFE.DESCRICAO_SITUACAO_TELAS"));
    // One parameter for both directions: the situation code goes in and its description comes back
    // in the same place.
    SP_DESCRICAO_SITUACAO_TELAS.AddParam(
        QStringLiteral("SITUACAO"), db::ParamDirection::InputOutput, db::ParamType::String);
    SP_DESCRICAO_SITUACAO_TELAS.AddParam(
        QStringLiteral("COR_LABEL"), db::ParamDirection::Output, db::ParamType::String);
}

// Generates the update, insert and delete from the column table, so a column is declared once. The
// insert differs in three ways: it skips some columns, it puts the sequence and the supplier
// first, and it adds the password and voucher columns at the end.
void PaginaNotasEntrada::montaGravacao()
{
    // Modify writes every column of the row; the access key only while the category prints no
    // invoice of its own and the stored invoice was not imported.
    QStringList sets;
    for (const ColunaNota& coluna : colunasAlteracao()) {
        const QString nome = QString::fromLatin1(coluna.nome);
        // IMPORTADA without a colon is the value already stored in the table, even though the same
        // statement also sets that column. When the test fails, the column is assigned to itself
        // and keeps its key. IMPRIME_NOTA is no column of the invoice but comes from the category
        // through the list query.
        if (nome == QLatin1String("CHAVE_ACESSO_NFE"))
            sets << QStringLiteral(
                "       CHAVE_ACESSO_NFE = CASE WHEN NVL(:IMPRIME_NOTA, 0) = 0 AND NVL(IMPORTADA, 0) <> 1"
                " THEN :CHAVE_ACESSO_NFE ELSE CHAVE_ACESSO_NFE END");
        else
            sets << QStringLiteral("       %1 = %2").arg(nome, valorGravado(coluna, false));
    }
    Upd_Nota_Entrada.ModifySQL().Add(QStringLiteral("UPDATE /*PRG #1753*/ NORVA_MAT.NOTA_ENTRADA SET"));
    // A comma follows each assignment except the last, since one before WHERE would be a syntax
    // error.
    for (int i = 0; i < sets.size(); ++i)
        Upd_Nota_Entrada.ModifySQL().Add(sets[i] + (i + 1 < sets.size() ? QStringLiteral(",") : QString()));
    // The row is found by the OLD_ parameter of its sequence. The sequence itself is not among the
    // columns written, so an edit cannot renumber an invoice.
    Upd_Nota_Entrada.ModifySQL().Add(
        QStringLiteral(" WHERE SEQUENCIAL_NOTA_ENTRADA = :OLD_SEQUENCIAL_NOTA_ENTRADA"));

    // A new invoice gets none of the divergence settlement columns, nor the carrier and
    // single-phase columns listed here. CODIGO_FORNECEDOR is in the set for another reason: it is
    // placed by hand below and would otherwise appear twice in the insert, which the database
    // rejects.
    static const std::set<QString> foraDaInclusao { QStringLiteral("USUARIO_BAIXA_DIVERGENCIA"),
        QStringLiteral("DATA_BAIXA_DIVERGENCIA"), QStringLiteral("JUSTIFICATIVA_BAIXA_DIVERGEN"),
        QStringLiteral("SEQUENCIAL_TRANSPORTADORA"), QStringLiteral("QBCMONORETEN"),
        QStringLiteral("VICMSMONORETEN"), QStringLiteral("CODIGO_FORNECEDOR") };
    QStringList colunas { QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"), QStringLiteral("CODIGO_FORNECEDOR") };
    // Passing true chooses the insert rule, which stores a supplier code of 0 as null.
    QStringList valores { QStringLiteral(":SEQUENCIAL_NOTA_ENTRADA"),
        valorGravado({ "CODIGO_FORNECEDOR" }, true) };
    // Names and values are matched by position, so a column must be added to both lists or to
    // neither. The skip above the two appends keeps them in step.
    for (const ColunaNota& coluna : colunasAlteracao()) {
        const QString nome = QString::fromLatin1(coluna.nome);
        if (foraDaInclusao.count(nome))
            continue;
        colunas << nome;
        valores << valorGravado(coluna, true);
    }
    // These exist only in the insert, so a later modify leaves the password and the voucher as
    // they were. A null password is stored as 0.
    colunas << QStringLiteral("SENHA") << QStringLiteral("VOUCHER") << QStringLiteral("VOUCHER_UTILIZADO");
    valores << QStringLiteral("NVL(:SENHA, 0)") << QStringLiteral(":VOUCHER")
            << QStringLiteral(":VOUCHER_UTILIZADO");
    Upd_Nota_Entrada.InsertSQL().Add(QStringLiteral("INSERT /*PRG #1753*/ INTO NORVA_MAT.NOTA_ENTRADA ("));
    // The same comma rule as in the update, applied to the names and then to the values. Both
    // loops walk their list in the order it was filled.
    for (int i = 0; i < colunas.size(); ++i)
        Upd_Nota_Entrada.InsertSQL().Add(QStringLiteral("       ") + colunas[i]
            + (i + 1 < colunas.size() ? QStringLiteral(",") : QString()));
    Upd_Nota_Entrada.InsertSQL().Add(QStringLiteral(") VALUES ("));
    for (int i = 0; i < valores.size(); ++i)
        Upd_Nota_Entrada.InsertSQL().Add(QStringLiteral("       ") + valores[i]
            + (i + 1 < valores.size() ? QStringLiteral(",") : QString()));
    Upd_Nota_Entrada.InsertSQL().Add(QStringLiteral(")"));
    // Deletes by the same OLD_ sequence that the update uses.
    Upd_Nota_Entrada.DeleteSQL().Add(QStringLiteral("DELETE /*PRG #1753*/ FROM NORVA_MAT.NOTA_ENTRADA"));
    Upd_Nota_Entrada.DeleteSQL().Add(
        QStringLiteral(" WHERE SEQUENCIAL_NOTA_ENTRADA = :OLD_SEQUENCIAL_NOTA_ENTRADA"));
}

// Sets captions, positions and the boxes' first ticks. The captions are provisional, as
// rotulosSituacao replaces them with the texts the database returns.
void PaginaNotasEntrada::montaTela()
{
    tsNotasEntrada.SetCaption(QStringLiteral("Notas de Entrada"));
    Panel4.SetAlign(ui::alTop);
    Panel4.SetHeight(44);
    lblPeriodoEntrada.SetCaption(QStringLiteral("Período Entrada"));
    lblPeriodoEntrada.SetBounds(8, 2, 100, 16);
    for (ui::MaskEdit* data : { &DataInicialEd, &DataFinalEd })
        data->SetEditMask(kMascaraData);
    DataInicialEd.SetBounds(8, 18, 90, 22);
    DataFinalEd.SetBounds(104, 18, 90, 22);
    lblSituacao.SetCaption(QStringLiteral("Situação"));
    lblSituacao.SetBounds(210, 2, 100, 16);
    // Caption, first tick and left edge of each box. The ticks must agree with
    // preparaPrimeiraLista, which writes the same selection straight into the parameters: closed,
    // cancelled and denied start unticked.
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
    montaColunas();
}

// Ties the columns declared in the class to their fields and captions. The grid is read-only as a
// whole and column by column.
void PaginaNotasEntrada::montaColunas()
{
    grd_NotasEntrada.SetAlign(ui::alClient);
    view_NotasEntrada.SetDataSource(&DS_Nota_Entrada);
    view_NotasEntrada.SetEditing(false);
    // Each field name has to be a column or an alias of the list query, such as MULTICTE or
    // CRIACAO, which are computed there and do not exist in the invoice table.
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
    // Hidden but still needed: the drawing handler reads the situation letter from this column to
    // choose the row's colour.
    view_NotasEntradaSITUACAO.SetVisible(false);
    view_NotasEntradaSEQUENCIAL_NOTA_ENTRADA.SetVisible(false);
    // Also hidden and still read, by the handler that decides whether the MDe cell gets its
    // button.
    view_NotasEntradaMDE.SetVisible(false);
    // Changes the button of the editor handed to the constructor, so the hint shows wherever that
    // editor is used.
    m_editorMDe.Properties().Buttons(0).Hint = QStringLiteral("Histórico de Manifesto");
    view_NotasEntradaULTIMO_EVENTO.OnGetProperties
        = ui::bind(this, &PaginaNotasEntrada::view_NotasEntradaULTIMO_EVENTOGetProperties);
    btn_ExportaExcelNotaEntrada.SetHint(QStringLiteral("Exportar para Excel"));
    btn_ExportaExcelNotaEntrada.SetShowHint(true);
    btn_ExportaExcelNotaEntrada.SetCaption(QStringLiteral("Excel"));
    pnlExportaExcelNotaEntrada.SetAlign(ui::alBottom);
    pnlExportaExcelNotaEntrada.SetHeight(30);
    btn_ExportaExcelNotaEntrada.SetBounds(4, 3, 90, 24);
    view_NotasEntrada.EndUpdate();
}

// The period runs from 60 days before the given day up to that day, 61 calendar days with both
// ends counted. preparaPrimeiraLista binds the same range, so the boxes show what the first list
// used.
void PaginaNotasEntrada::definePeriodo(const QDate& dia)
{
    mostraData(DataInicialEd, dia.addDays(-60));
    mostraData(DataFinalEd, dia);
}

void PaginaNotasEntrada::habilitaFiltros(bool habilita)
{
    for (ui::Control* c :
        std::initializer_list<ui::Control*> { &CkbAbertas, &CkbDivergentes, &CkbFechadas, &CkbAdvertencia,
            &CkbCanceladas, &CkbDenegadas, &DataInicialEd, &DataFinalEd, &lblSituacao, &lblPeriodoEntrada })
        c->SetEnabled(habilita);
}

// Asks the database for the caption and colour of each situation box, one call per box. The
// colours matter beyond the boxes: the grid paints its rows with them, so until this has run the
// rows take whatever font colour the boxes start with.
void PaginaNotasEntrada::rotulosSituacao()
{
    // These are the codes the procedure expects and not always the letters stored in the invoice:
    // the open box asks with D and the divergent box with I, where kCaixasSituacao has A and D.
    // The two tables cannot be merged.
    const std::pair<ui::CheckBox*, const char*> codigos[]
        = { { &CkbAbertas, "D" }, { &CkbAdvertencia, "V" }, { &CkbDivergentes, "I" }, { &CkbCanceladas, "C" },
              { &CkbDenegadas, "R" }, { &CkbFechadas, "F" }, { &ChkAgAnalise, "O" }, { &ChkAnalisado, "L" } };
    for (const auto& [caixa, codigo] : codigos) {
        // Written again on each pass, because the previous call left its description in this same
        // parameter.
        SP_DESCRICAO_SITUACAO_TELAS.ParamByName(QStringLiteral("SITUACAO"))
            ->SetAsString(QString::fromLatin1(codigo));
        // Cleared so that a colour returned for the previous box cannot be taken for this one's.
        SP_DESCRICAO_SITUACAO_TELAS.ParamByName(QStringLiteral("COR_LABEL"))->Clear();
        SP_DESCRICAO_SITUACAO_TELAS.ExecProc();
        caixa->SetCaption(SP_DESCRICAO_SITUACAO_TELAS.ParamByName(QStringLiteral("SITUACAO"))->AsString());
        caixa->Font().SetColor(ui::StringToColor(
            SP_DESCRICAO_SITUACAO_TELAS.ParamByName(QStringLiteral("COR_LABEL"))->AsString()));
    }
}

// Shows the two analysis boxes only where the parameter turns the divergence console on, and moves
// the closed box to fit.
void PaginaNotasEntrada::ajustaCaixasAnalise(db::Query& parametro)
{
    // FindField gives null when the query has no such column, and that is treated as the console
    // being off. So is a query without rows.
    const db::Field* console = parametro.FindField(QStringLiteral("UTILIZA_CONSOLE_DIVERGENCIA"));
    const bool utiliza = console && !parametro.IsEmpty() && console->AsFloat() == 1;
    // With the console, the closed box goes to the right of the analysis boxes. Without it, the
    // box takes 897, the place montaTela gave to the first of the two.
    CkbFechadas.SetLeft(utiliza ? 1079 : 897);
    // Hiding a box does not untick it. localiza reads only the tick, so invoices O and L go on
    // being selected where the boxes are not shown.
    ChkAgAnalise.SetVisible(utiliza);
    ChkAnalisado.SetVisible(utiliza);
}

// Binds the parameters of the first list directly, without reading the controls, and leaves the
// opening of the query to the caller.
void PaginaNotasEntrada::preparaPrimeiraLista(double empresa, const QDate& dia)
{
    Q_Nota_Entrada.ParamByName(QStringLiteral("CODIGO_EMPRESA"))->SetAsFloat(empresa);
    for (const char* nome : { "ABERTA", "DIVERGENTE", "ADVERTENCIA", "AG_ANALISE", "ANALISADO" })
        Q_Nota_Entrada.ParamByName(QString::fromLatin1(nome))->SetAsString(QStringLiteral("S"));
    for (const char* nome : { "FECHADA", "CANCELADA", "DENEGADA" })
        Q_Nota_Entrada.ParamByName(QString::fromLatin1(nome))->SetAsString(QStringLiteral("N"));
    // The 0 makes Q_Nota_EntradaBeforeOpen choose the period block, and ELIMINAR_FILTRO_DATA at 0
    // lets that block filter by the dates bound below.
    Q_Nota_Entrada.ParamByName(QStringLiteral("CHAVE"))->SetAsFloat(0);
    Q_Nota_Entrada.ParamByName(QStringLiteral("ELIMINAR_FILTRO_DATA"))->SetAsFloat(0);
    Q_Nota_Entrada.ParamByName(QStringLiteral("DATA_INICIAL"))->SetAsDate(dia.addDays(-60));
    Q_Nota_Entrada.ParamByName(QStringLiteral("DATA_FINAL"))->SetAsDate(dia);
}

// Rebuilds the list from the criterion and the controls, and returns true once the query is open,
// even when it found no rows. Company 0 searches all the permitted companies. The entries of
// colunas are matched to the search fields by position.
bool PaginaNotasEntrada::localiza(const CriterioPesquisa& criterio, double empresa)
{
    // The column of each search field in the list.
    static const QString colunas[] = { QStringLiteral("N.NOTA_ENTRADA"), QStringLiteral("N.CHAVE_ACESSO_NFE"),
        QStringLiteral("DECODE(F.CGC, NULL, N.CODIGO_CLIENTE, N.CODIGO_FORNECEDOR)"),
        QStringLiteral("NVL(F.CGC, C.CGC)"),
        QStringLiteral("DECODE(F.CGC, NULL, C.RAZAO_SOCIAL, F.RAZAO_SOCIAL)") };
    QDate de, ate;
    // Comes before the query is closed, so an unreadable date leaves the current list untouched.
    if (!lePeriodo(DataInicialEd, DataFinalEd, de, ate))
        return false;
    ui::HourGlass ampulheta;
    Q_Nota_Entrada.Close();
    // The text now holds the last criterion and the block turned on when it was opened. Going back
    // to the base text removes both before the new criterion is applied.
    Q_Nota_Entrada.SQL().SetText(SQLOriginalNotaEntrada);
    Q_Nota_Entrada.ParamByName(QStringLiteral("CODIGO_EMPRESA"))->SetAsFloat(empresa);
    criterio.aplica(Q_Nota_Entrada, colunas);
    // A key search finds the invoice whatever its period and situation.
    Q_Nota_Entrada.ParamByName(QStringLiteral("ELIMINAR_FILTRO_DATA"))->SetAsFloat(criterio.porChave ? 1 : 0);
    // A key search sends S for each situation and ignores the ticks. Otherwise each box answers
    // for its own parameter, and with all of them unticked the list comes back empty.
    for (const CaixaSituacao& c : kCaixasSituacao)
        Q_Nota_Entrada.ParamByName(QString::fromLatin1(c.parametro))
            ->SetAsString(
                criterio.porChave || (this->*c.caixa).Checked() ? QStringLiteral("S") : QStringLiteral("N"));
    // Despite its name this is not the access key: the SQL compares it with the invoice's
    // sequence. It stays at 0 here even in a key search, which goes through the criterion, so the
    // period block is the one turned on.
    Q_Nota_Entrada.ParamByName(QStringLiteral("CHAVE"))->SetAsFloat(0);
    Q_Nota_Entrada.ParamByName(QStringLiteral("DATA_INICIAL"))->SetAsDate(de);
    Q_Nota_Entrada.ParamByName(QStringLiteral("DATA_FINAL"))->SetAsDate(ate);
    // Runs Q_Nota_EntradaBeforeOpen first, which reads the CHAVE value bound above, so the
    // parameters have to be set before this call.
    Q_Nota_Entrada.Open();
    view_NotasEntrada.ApplyBestFit();
    return true;
}

// Colours each cell by the situation of its row, whichever column the cell is in, using the font
// colour of the matching box.
void PaginaNotasEntrada::view_NotasEntradaCustomDrawCell(ui::GridDBTableView*, ui::GridCellDraw& Cell)
{
    // Starts from plain black on the window colour, so a row whose letter is not in the table is
    // still drawn legibly.
    Cell.FontColor = ui::clBlack;
    Cell.FontStyle = 0;
    Cell.Color = ui::clWindow;
    const QString situacao = Cell.Value(&view_NotasEntradaSITUACAO).toString();
    // The length is tested before front, which may not be called on an empty string. A null
    // situation gives such a string and keeps the black text.
    for (const CaixaSituacao& c : kCaixasSituacao)
        if (situacao.size() == 1 && situacao.front() == c.situacao)
            Cell.FontColor = (this->*c.caixa).Font().Color();
    // Applied last so that it wins over the situation colour: the selected or focused cell is
    // white on navy in any situation.
    if (Cell.Focused || Cell.Selected) {
        Cell.FontColor = ui::clWhite;
        Cell.Color = ui::clNavy;
    }
}

// Gives the MDe cell the button that opens the manifest history. Leaving AProperties alone keeps
// the column's ordinary display.
void PaginaNotasEntrada::view_NotasEntradaULTIMO_EVENTOGetProperties(
    ui::GridDBColumn*, const ui::GridRecord& ARecord, ui::EditProperties*& AProperties)
{
    // Both must hold: the invoice was imported and its last event is the confirmation. An imported
    // invoice whose last event is only Ciência da Operação has an empty MDE and so gets the
    // button.
    const bool confirmada = ARecord.Values(&view_NotasEntradaIMPORTADA_D).toString() == QLatin1String("Sim")
        && ARecord.Values(&view_NotasEntradaMDE).toString() == QLatin1String("Sim/Confirmado");
    if (!confirmada)
        AProperties = &m_editorMDe.Properties();
}

// Chooses how the list is limited, just before each opening: by period when CHAVE is null or 0,
// otherwise by that one invoice. It also covers openings that do not come from localiza, where the
// text may still have a block on from the time before.
void PaginaNotasEntrada::Q_Nota_EntradaBeforeOpen(db::Dataset&)
{
    // The period is turned off first so that an opening by sequence is not also limited by the
    // dates of an earlier list. With CHAVE at 123, only the CHAVE block filters.
    AtivaBlocosSQL(Q_Nota_Entrada, { QStringLiteral("DATA") }, false);
    const db::Param* chave = Q_Nota_Entrada.ParamByName(QStringLiteral("CHAVE"));
    // The CHAVE block is not turned off here. If it is still on from an earlier opening it does no
    // harm, as its own condition accepts each row when CHAVE is 0.
    if (chave->IsNull() || chave->AsFloat() == 0)
        AtivaBlocosSQL(Q_Nota_Entrada, { QStringLiteral("DATA") }, true);
    else
        AtivaBlocosSQL(Q_Nota_Entrada, { QStringLiteral("CHAVE") }, true);
    // Direction and type are stated here because the parameter may never have been given a value
    // from which they could be taken.
    db::Param* sequencial = Q_Nota_Entrada.ParamByName(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"));
    sequencial->SetDirection(db::ParamDirection::Input);
    sequencial->SetDataType(db::ParamType::Float);
    // An unbound parameter becomes an explicit null, which the NVL in the SQL turns into no
    // restriction. A value already bound by a caller is kept and narrows the list to that invoice.
    if (!sequencial->Bound())
        sequencial->Clear();
}
