// The list's statements: MainTable's two-branch union of sales and return invoices, its update
// object, and the companies, the situation captions and the DANFE template it reads.

#include "platform/db/UpdateSQL.h"
#include "sales/invoices/U_NotasFiscais.h"

namespace {

// Adds each text as one entry of the statement. The conversion from UTF-8 matters for literals
// with accents, such as 'Devolução'.
void escreve(db::Lines& sql, std::initializer_list<const char*> linhas)
{
    for (const char* linha : linhas)
        sql.Add(QString::fromUtf8(linha));
}

// The columns read from the invoice N and the derived columns, alike in both branches.
void colunasComuns(db::Lines& sql)
{
    // UNION ALL pairs columns by position, so both branches take this block from one place and a
    // column added here stays aligned. The block ends with a comma: the branch's own columns must
    // follow it. It also reads C, the customer, which juncoesComuns does not join by itself, so
    // the tables given by each branch must define that alias.
    escreve(sql,
        {
            "       N.SEQUENCIAL_NOTA_SAIDA, N.SEQUENCIAL_LANCAMENTO, N.NOTA_SAIDA, N.SEQUENCIAL_PEDIDO,",
            "       N.CODIGO_EMPRESA, N.ESPECIE, N.SERIE, N.DATA_SAIDA, N.DATA_EMISSAO, N.TOTAL_PRODUTOS,",
            "       N.VALOR_TOTAL, N.DESCONTO, N.FRETE, N.DESPESAS_ACESSORIAS, N.OBSERVACOES_LIVROS_FISCAIS,",
            "       N.OBSERVACAO_MANUAL_LIVRO, N.QUANTIDADE_VOLUMES, N.ESPECIE_VOLUMES, N.MARCA, N.SITUACAO,",
            "       N.PRORROGACAO_VENCIMENTO, N.DESCONTO_VALOR, N.SEQUENCIAL_ROMANEIO, N.TIPO_FRETE,",
            "       N.SEQUENCIAL_TIPO_TRANSFERENCIA, N.NUMERO_LIVROS, N.CODIGO_EMPRESA_ORIGEM,",
            "       N.SEQUENCIAL_DISPLAY, N.DATA_CANCELAMENTO, N.SEQUENCIAL_TRANSPORTADORA,",
            "       N.USUARIO_CANCELAMENTO, N.SEQUENCIAL_CATEGORIA_PEDIDO, N.PESO_BRUTO, N.PESO_LIQUIDO,",
            "       N.PLACA_VEICULO, N.UF_PLACA, N.UF, N.ID_PROPRIEDADE_RURAL, N.NOTA_MANUAL, N.VALOR_IPI,",
            "       N.SELO_FISCAL, N.ID_ESPECIE_COBRANCA, N.SEQUENCIAL_CONDICAO_PAGAMENTO,",
            "       N.BLOQUEIA_INTEGRACAO, N.NUMERO_COMPLEMENTO, N.CODIGO_CLIENTE, N.CODIGO_FORNECEDOR,",
            "       N.CHAVE_ACESSO_NFE, N.CODIGO_INDICE, N.ID_NOTA_FISCAL_REFERENCIA, N.SEQUENCIAL_PDV,",
            "       N.NUMERO_CUPOM_FISCAL, N.DATA_EMISSAO_CUPOM_FISCAL, N.ID_NOTA_FISCAL,",
            "       N.SELO_FISCAL_NUMERO, N.SELO_FISCAL_DIGITO, N.SELO_FISCAL_SERIE, N.OBSERVACOES,",
            "       N.OBSERVACOES_CORPO, N.OBSERVACOES_ADICIONAIS,",
            "       DECODE(N.FRETE, NULL, 0, N.ALIQUOTA_FRETE) ALIQUOTA_FRETE,",
            "       ROUND(N.FRETE * N.ALIQUOTA_FRETE / 100, 2) VALOR_ICMS_FRETE,",
            "       (SELECT DECODE(COUNT(1), 0, 0, 1) FROM NORVA_MAT.HISTORICO_ALTERACAO_NF_SAIDA H",
            "         WHERE H.SEQUENCIAL_NOTA_SAIDA = N.SEQUENCIAL_NOTA_SAIDA AND ROWNUM = 1) HISTORICO,",
            "       NVL(N.SITUACAO, (SELECT DECODE(COUNT(1), 0, 'P', 'D') FROM "
            "NORVA_MAT.NOTA_SAIDA_DIVERGENCIA D",
            "                         WHERE D.SEQUENCIAL_NOTA_SAIDA = N.SEQUENCIAL_NOTA_SAIDA)) "
            "SITUACAO_NOTA,",
            "       SUBSTR(CASE WHEN NF.SITUACAO IS NOT NULL AND NF.EMITENTE = 0",
            "                   THEN NORVA_NFE.DESCRICAO_SITUACAO(NF.SITUACAO, 'NF')",
            "                   ELSE NORVA_NFE.DESCRICAO_SITUACAO(N.SITUACAO, 'NS') END, 1, 255) "
            "DESC_SITUACAO,",
            "       SUBSTR(CASE WHEN NF.SITUACAO IS NOT NULL AND NF.EMITENTE = 0",
            "                   THEN NORVA_NFE.DESCRICAO_FORMA_EMISSAO(NVL(NF.FORMA_EMISSAO, 1))",
            "                   ELSE NULL END, 1, 255) DESC_FORMA_EMISSAO,",
            "       NVL(MD.CODIGO, MC.CODIGO) MODELO_DOCUMENTO, NVL(MD.VALIDA_CFOP, MC.VALIDA_CFOP) "
            "VALIDA_CFOP,",
            "       NF.USUARIO_CRIACAO || ' ' || TO_CHAR(NF.DATA_CRIACAO, 'DD/MM/YYYY HH:MI') CRIACAO,",
            "       CP.DESCRICAO DESCRICAO_CATEGORIA, CP.OPERACAO, CP.CODIGO_OBJETO_CUSTO,",
            "       NVL(CP.GERA_ESTORNO_DEB_IND_DEVOLUCAO, 0) GERA_ESTORNO_DEB_IND_DEVOLUCAO,",
            "       T.RAZAO_SOCIAL RAZAO_SOCIAL_TRANSPORTADORA, PR.DESCRICAO,",
            "       CPG.CODIGO_CONDICAO_PAGAMENTO, CPG.DESCRICAO DESCRICAO_CONDICAO_PAGAMENTO,",
            "       EC.DESCRICAO DESCRICAO_ESPECIE_COBRANCA, P.NUMERO_PEDIDO, P.DATA_EMISSAO EMISSAO_PEDIDO,",
            "       E.RAZAO_SOCIAL, E.UF UF_EMPRESA, NVL(E.EXIGE_BENEFICIO_FISCAL_ICMS, 0) "
            "EXIGE_BENEFICIO_FISCAL_ICMS,",
            "       UF.NOME DESCRICAO_UF, I.DESCRICAO DESCRICAO_INDICE,",
            "       NR.NOTA_SAIDA NUMERO_NOTA_REFERENCIADA, NR.ESPECIE ESPECIE_REFERENCIADA,",
            "       NR.SERIE SERIE_REFERENCIADA, NR.DATA_EMISSAO DATA_EMISSAO_REFERENCIADA,",
            "       PDV.CODIGO_PDV, PDV.NOME NOME_PDV, EMP.DESCRICAO DESCRICAO_EMPENHO, "
            "EMP.CODIGO_CONTA_CONTABIL,",
            "       OC.DESCRICAO DESCRICAO_OBJETO_CUSTO, C.ORGAO_PUBLICO, C.SUFRAMA, "
            "C.DATA_VALIDADE_SUFRAMA,",
        });
}

// The outer joins of both branches and the conditions they share, with the branch's own tables.
void juncoesComuns(db::Lines& sql, const char* tabelasDoRamo)
{
    // The branch's tables come straight after N, so their joins may refer to N and to one another
    // but not to the aliases below. The index and the company are inner joins: an invoice without
    // either is not listed, while the other missing relations only leave null columns. The text
    // stops inside the WHERE, so a branch can go on with its own AND. BETWEEN includes both dates.
    escreve(sql,
        {
            "  FROM NORVA_MAT.NOTA_SAIDA N",
            tabelasDoRamo,
            "  JOIN NORVA_FIN.INDICE I ON I.CODIGO_INDICE = N.CODIGO_INDICE",
            "  JOIN NORVA_FIS.EMPRESA E ON E.CODIGO_EMPRESA = N.CODIGO_EMPRESA",
            "  LEFT JOIN NORVA_NFE.NOTA_FISCAL NF ON NF.ID_NOTA_FISCAL = N.ID_NOTA_FISCAL",
            "  LEFT JOIN NORVA_FIS.MODELO_DOCUMENTO_EFD MD ON MD.ID_MODELO_DOCUMENTO_EFD = "
            "NF.ID_MODELO_DOCUMENTO_EFD",
            "  LEFT JOIN NORVA_VEN.CATEGORIA_PEDIDO CP ON CP.SEQUENCIAL_CATEGORIA_PEDIDO = "
            "N.SEQUENCIAL_CATEGORIA_PEDIDO",
            "  LEFT JOIN NORVA_FIS.MODELO_DOCUMENTO_EFD MC ON MC.ID_MODELO_DOCUMENTO_EFD = "
            "CP.ID_MODELO_DOCUMENTO_EFD",
            "  LEFT JOIN NORVA_VEN.TRANSPORTADORA T ON T.SEQUENCIAL_TRANSPORTADORA = "
            "N.SEQUENCIAL_TRANSPORTADORA",
            "  LEFT JOIN NORVA_VEN.V_PROPRIEDADE_RURAL PR ON PR.ID_PROPRIEDADE_RURAL = "
            "N.ID_PROPRIEDADE_RURAL",
            "  LEFT JOIN NORVA_VEN.CONDICAO_PAGAMENTO CPG",
            "         ON CPG.SEQUENCIAL_CONDICAO_PAGAMENTO = N.SEQUENCIAL_CONDICAO_PAGAMENTO",
            "  LEFT JOIN NORVA_FIN.ESPECIE_COBRANCA EC ON EC.ID_ESPECIE_COBRANCA = N.ID_ESPECIE_COBRANCA",
            "  LEFT JOIN NORVA_VEN.PEDIDO P ON P.SEQUENCIAL_PEDIDO = N.SEQUENCIAL_PEDIDO",
            "  LEFT JOIN NORVA_MAT.ESTADO UF ON UF.UF = N.UF",
            "  LEFT JOIN NORVA_MAT.NOTA_SAIDA NR ON NR.ID_NOTA_FISCAL = N.ID_NOTA_FISCAL_REFERENCIA",
            "  LEFT JOIN NORVA_FIN.PDV PDV ON PDV.SEQUENCIAL_PDV = N.SEQUENCIAL_PDV",
            "  LEFT JOIN NORVA_GER.EMPENHO EMP ON EMP.CODIGO_EMPENHO = CP.CODIGO_EMPENHO",
            "  LEFT JOIN NORVA_GER.OBJETO_CUSTO OC ON OC.CODIGO_OBJETO_CUSTO = CP.CODIGO_OBJETO_CUSTO",
            " WHERE N.CODIGO_EMPRESA = :EMPRESA",
            "   AND N.DATA_EMISSAO BETWEEN :DATA_INICIAL AND :DATA_FINAL",
        });
}

} // namespace

// Sets the statements and parameters without opening anything. MainTable's text is built in order,
// from the outer select, through the sales branch and the return branch, to the closing of both
// subqueries. Each call continues the text of the one before, so moving one breaks the SQL.
void TF_NotasFiscais::montaConsultas()
{
    MainTable.SetName(QStringLiteral("MainTable"));
    db::Lines& sql = MainTable.SQL();
    // Opens the two nested selects that the last block closes. CCE counts the rows tied to the
    // fiscal document and is 0 when there are none, and SELECAO_EDOC starts at 0 on each row. Only
    // origin 'M' reads as 'Avulsa'; another value, or a null one, reads as 'Faturamento'.
    escreve(sql,
        {
            "SELECT /*PRG #6751*/ W.*",
            "  FROM (SELECT DISTINCT V.*,",
            "               NVL((SELECT COUNT(1) FROM NORVA_NFE.NOTA_FISCAL_CCE CC",
            "                     WHERE CC.ID_NOTA_FISCAL = V.ID_NOTA_FISCAL), 0) CCE,",
            "               0 SELECAO_EDOC",
            "          FROM (",
            // Sales invoices: those with no return row, of an existing customer.
            "SELECT DECODE(N.ORIGEM, 'M', 'Avulsa', 'Faturamento') DESC_ORIGEM, N.ORIGEM,",
        });
    // Among the shared columns, freight of 200 at 12 gives a VALOR_ICMS_FRETE of 24, and 33.33 at
    // 7 gives 2.33. Null freight shows a rate of 0 but leaves that amount null. SITUACAO_NOTA is
    // the invoice's own situation; when that is null it becomes 'P' with no divergence recorded
    // and 'D' with at least one. DESC_SITUACAO describes the fiscal document's situation if it has
    // one and EMITENTE is 0, and otherwise the invoice's.
    colunasComuns(sql);
    // The sales branch's own columns. A union takes its column names from the first branch, so
    // these aliases are the field names MainTable shows. The constants at the end hold the places
    // of columns that only a return can fill; both lists must keep the same number and order.
    escreve(sql,
        {
            "       N.CODIGO_CLIENTE CODIGO_CLIENTE_FORNECEDOR, C.RAZAO_SOCIAL NOME_CLIENTE_FORNECEDOR,",
            "       C.RAZAO_SOCIAL RAZAO_SOCIAL_CLIENTE, C.CGC CGC_CLIENTE, C.UF ESTADO_CLIENTE,",
            "       C.ENDERECO || ' ' || C.NUMERO ENDERECO_CLIENTE, C.CIDADE CIDADE_CLIENTE,",
            "       C.BAIRRO BAIRRO_CLIENTE, C.CEP CEP_CLIENTE, C.INSCRICAO_ESTADUAL INSCRICAO_CLIENTE,",
            "       C.ENDERECO_COBRANCA || ' ' || C.NUMERO_COBRANCA ENDERECO_COBRANCA_CLIENTE,",
            "       C.CEP_COBRANCA CEP_COBRANCA_CLIENTE, '' RAZAO_SOCIAL_FORNECEDOR,",
            "       0 ID_NOTA_DEVOLUCAO, 0 SITUACAO_DEV, NULL UF_CLIENTE_FORNECEDOR, NULL ENQUADRAMENTO,",
            "       NULL NATUREZA_ESTABELECIMENTO, NULL SEQUENCIAL_CATEGORIA_ENTRADA",
        });
    // An inner join, so an invoice whose customer code matches no customer is left out of this
    // branch.
    juncoesComuns(sql, "  JOIN NORVA_FIN.CLIENTE C ON C.CODIGO_CLIENTE = N.CODIGO_CLIENTE");
    // Keeps the branches apart. Without the NOT EXISTS an invoice with a return would be listed
    // twice, because its two rows differ in DESC_ORIGEM and the outer DISTINCT would not merge
    // them.
    escreve(sql,
        {
            "   AND NOT EXISTS (SELECT 1 FROM NORVA_MAT.NOTA_DEVOLUCAO ND",
            "                    WHERE ND.SEQUENCIAL_NOTA_SAIDA = N.SEQUENCIAL_NOTA_SAIDA)",
            "UNION ALL",
            // Return invoices: one row per return, of an existing supplier.
            "SELECT 'Devolução' DESC_ORIGEM, 'D' ORIGEM,",
        });
    // Placed after two columns, as in the first branch, so that the shared block starts at the
    // same position in both.
    colunasComuns(sql);
    // The other party is the customer when the invoice has no supplier code, and the supplier
    // otherwise; the billing address exists for the customer alone. SITUACAO_DEV counts the items
    // of the return's entries. UF_CLIENTE_FORNECEDOR is first looked up by the postal code of the
    // rural property, then taken from the supplier if it has a CGC, and last from the customer. In
    // ENQUADRAMENTO, with DEVOLUCAO at 1, a customer with both SIMPLES_NACIONAL and
    // CONSUMIDOR_FINAL at 1 gives 2, since the first test wins.
    escreve(sql,
        {
            "       DECODE(N.CODIGO_FORNECEDOR, NULL, N.CODIGO_CLIENTE, N.CODIGO_FORNECEDOR) "
            "CODIGO_CLIENTE_FORNECEDOR,",
            "       DECODE(N.CODIGO_FORNECEDOR, NULL, C.RAZAO_SOCIAL, F.RAZAO_SOCIAL) "
            "NOME_CLIENTE_FORNECEDOR,",
            "       DECODE(N.CODIGO_FORNECEDOR, NULL, C.RAZAO_SOCIAL, F.RAZAO_SOCIAL) RAZAO_SOCIAL_CLIENTE,",
            "       DECODE(N.CODIGO_FORNECEDOR, NULL, C.CGC, F.CGC) CGC_CLIENTE,",
            "       DECODE(N.CODIGO_FORNECEDOR, NULL, C.UF, F.UF) ESTADO_CLIENTE,",
            "       DECODE(N.CODIGO_FORNECEDOR, NULL, C.ENDERECO || ' ' || C.NUMERO,",
            "              F.ENDERECO || ' ' || F.NUMERO) ENDERECO_CLIENTE,",
            "       DECODE(N.CODIGO_FORNECEDOR, NULL, C.CIDADE, F.CIDADE) CIDADE_CLIENTE,",
            "       DECODE(N.CODIGO_FORNECEDOR, NULL, C.BAIRRO, F.BAIRRO) BAIRRO_CLIENTE,",
            "       DECODE(N.CODIGO_FORNECEDOR, NULL, C.CEP, F.CEP) CEP_CLIENTE,",
            "       DECODE(N.CODIGO_FORNECEDOR, NULL, C.INSCRICAO_ESTADUAL, F.INSCRICAO_ESTADUAL) "
            "INSCRICAO_CLIENTE,",
            "       DECODE(N.CODIGO_FORNECEDOR, NULL, C.ENDERECO_COBRANCA || ' ' || C.NUMERO_COBRANCA, NULL)",
            "              ENDERECO_COBRANCA_CLIENTE,",
            "       DECODE(N.CODIGO_FORNECEDOR, NULL, C.CEP_COBRANCA, NULL) CEP_COBRANCA_CLIENTE,",
            "       F.RAZAO_SOCIAL RAZAO_SOCIAL_FORNECEDOR, ND.ID_NOTA_DEVOLUCAO,",
            "       (SELECT COUNT(1) FROM NORVA_MAT.ENTRADA_NOTA_DEVOLUCAO END_",
            "          JOIN NORVA_MAT.ITEM_NOTA_DEVOLUCAO IND ON IND.ID_ENTRADA_NOTA_DEVOLUCAO = "
            "END_.ID_ENTRADA_NOTA_DEVOLUCAO",
            "         WHERE END_.ID_NOTA_DEVOLUCAO = ND.ID_NOTA_DEVOLUCAO) SITUACAO_DEV,",
            "       NVL((SELECT CI.UF FROM NORVA_FIN.CEP CE JOIN NORVA_FIN.CIDADE CI ON CI.CODIGO_CIDADE = "
            "CE.CODIGO_CIDADE",
            "             WHERE CE.CEP = PR.CEP AND ROWNUM = 1),",
            "           DECODE(F.CGC, NULL, C.UF, F.UF)) UF_CLIENTE_FORNECEDOR,",
            "       CASE WHEN CNE.DEVOLUCAO = 1",
            "            THEN CASE WHEN EN_C.SIMPLES_NACIONAL = 1 THEN 2 WHEN C.CONSUMIDOR_FINAL = 1 THEN 1 "
            "ELSE 0 END",
            "            ELSE CASE WHEN EN_F.SIMPLES_NACIONAL = 1 THEN 2 ELSE 0 END END ENQUADRAMENTO,",
            "       NVL(F.NATUREZA_ESTABELECIMENTO, 0) NATUREZA_ESTABELECIMENTO,",
            "       CNE.SEQUENCIAL_CATEGORIA_ENTRADA",
        });
    // Passed as one string with line breaks, because juncoesComuns takes the branch's tables as a
    // single entry. F is the supplier named by the return, not by the invoice. NEV reduces the
    // entries of a return to their distinct categories, so three entries of one category add one
    // row and not three. A return with no entry keeps its row, and its null CNE sends
    // ENQUADRAMENTO to the supplier's side.
    juncoesComuns(sql,
        "  JOIN NORVA_MAT.NOTA_DEVOLUCAO ND ON ND.SEQUENCIAL_NOTA_SAIDA = N.SEQUENCIAL_NOTA_SAIDA\n"
        "  JOIN NORVA_MAT.FORNECEDOR F ON F.CODIGO_FORNECEDOR = ND.CODIGO_FORNECEDOR\n"
        "  LEFT JOIN NORVA_FIN.CLIENTE C ON C.CODIGO_CLIENTE = N.CODIGO_CLIENTE\n"
        "  LEFT JOIN NORVA_VEN.ENTIDADE EN_C ON EN_C.ID_ENTIDADE = C.ID_ENTIDADE\n"
        "  LEFT JOIN NORVA_VEN.ENTIDADE EN_F ON EN_F.ID_ENTIDADE = F.ID_ENTIDADE\n"
        "  LEFT JOIN (SELECT DISTINCT ENDV.ID_NOTA_DEVOLUCAO, NE.SEQUENCIAL_CATEGORIA_ENTRADA\n"
        "               FROM NORVA_MAT.ENTRADA_NOTA_DEVOLUCAO ENDV\n"
        "               JOIN NORVA_MAT.NOTA_ENTRADA NE ON NE.SEQUENCIAL_NOTA_ENTRADA = "
        "ENDV.SEQUENCIAL_NOTA_ENTRADA) NEV\n"
        "         ON NEV.ID_NOTA_DEVOLUCAO = ND.ID_NOTA_DEVOLUCAO\n"
        "  LEFT JOIN NORVA_MAT.CATEGORIA_NOTA_ENTRADA CNE\n"
        "         ON CNE.SEQUENCIAL_CATEGORIA_ENTRADA = NEV.SEQUENCIAL_CATEGORIA_ENTRADA");
    // The situation is tested out here because SITUACAO_NOTA is computed inside V and cannot be
    // used in the WHERE of the select that defines it. The wanted situations must be under key 0
    // before MainTable opens; with none there, the list comes back empty.
    escreve(sql,
        {
            "               ) V",
            "         WHERE V.SITUACAO_NOTA IN (SELECT CI.CARACTER FROM NORVA.CLAUSULA_IN CI WHERE CI.CHAVE "
            "= 0)) W",
            " ORDER BY W.DATA_EMISSAO DESC, W.NOTA_SAIDA DESC",
        });
    // The rows come from a union over many tables, so an edited row is written by the update
    // object's own statement, the one montaGravacao builds.
    MainTable.SetUpdateObject(&UPD_MainTable);
    // Edits stay in the dataset until they are applied.
    MainTable.SetCachedUpdates(true);

    Q_Empresa.SetName(QStringLiteral("Q_Empresa"));
    // The label puts the code before the name: company 7 shows as '(07) ' and its name. ORDER BY 2
    // sorts by that label, and the leading zero keeps codes up to 99 in numeric order. Only
    // companies the session has permission for are returned.
    escreve(Q_Empresa.SQL(),
        {
            "SELECT /*PRG #6751*/ E.CODIGO_EMPRESA,",
            "       '(' || TO_CHAR(E.CODIGO_EMPRESA, 'FM09') || ') ' || E.RAZAO_SOCIAL RAZAO_SOCIAL,",
            "       E.UF, E.CIDADE || ' - ' || E.UF CIDADE, E.NOME_EMPRESA",
            "  FROM NORVA_FIS.EMPRESA E",
            " WHERE NORVA.PERMISSAO_EMPRESA(E.CODIGO_EMPRESA) = 1",
            " ORDER BY 2",
        });
    SP_DESCRICAO_SITUACAO_TELAS.SetStoredProcName(QStringLiteral("NORVA_NFE.DESCRICAO_SITUACAO_TELAS"));
    // The same parameter takes the situation in and brings the answer back, so its value must be
    // set again before each call.
    SP_DESCRICAO_SITUACAO_TELAS.AddParam(
        QStringLiteral("SITUACAO"), db::ParamDirection::InputOutput, db::ParamType::String);
    SP_DESCRICAO_SITUACAO_TELAS.AddParam(
        QStringLiteral("COR_LABEL"), db::ParamDirection::Output, db::ParamType::String);
    // Only the template is read: the rest of the components' set-up (passwords among it) stays
    // on the server.
    Q_ParametrosNFe.SetName(QStringLiteral("Q_ParametrosNFe"));
    // Exporta binds the company and reads the template from here. It has its own fallback, so no
    // row and a null template are both valid answers.
    escreve(Q_ParametrosNFe.SQL(),
        {
            "SELECT /*PRG #6751*/ NP.ARQUIVO_RTM",
            "  FROM NORVA_NFE.PARAMETROS NP",
            " WHERE NP.CODIGO_EMPRESA = :CODIGO_EMPRESA",
        });
}

// Builds the UPDATE from a list of names, one assignment per line. Each name serves both as a
// column of the table and as the parameter that carries the edited value.
void TF_NotasFiscais::montaGravacao()
{
    // Only these columns are saved. SITUACAO, OBSERVACOES and ID_NOTA_FISCAL are read by MainTable
    // but are not here, so this statement leaves them untouched. A name added here must also be a
    // column of MainTable's select, where its value comes from.
    static const char* const colunas[] = { "SEQUENCIAL_LANCAMENTO", "NOTA_SAIDA", "SEQUENCIAL_PEDIDO",
        "CODIGO_FORNECEDOR", "CODIGO_EMPRESA", "ESPECIE", "SERIE", "DATA_SAIDA", "DATA_EMISSAO",
        "TOTAL_PRODUTOS", "VALOR_TOTAL", "DESCONTO", "FRETE", "DESPESAS_ACESSORIAS",
        "OBSERVACOES_LIVROS_FISCAIS", "QUANTIDADE_VOLUMES", "ESPECIE_VOLUMES", "MARCA",
        "PRORROGACAO_VENCIMENTO", "DESCONTO_VALOR", "SEQUENCIAL_ROMANEIO", "TIPO_FRETE",
        "SEQUENCIAL_TIPO_TRANSFERENCIA", "NUMERO_LIVROS", "CODIGO_CLIENTE", "CODIGO_EMPRESA_ORIGEM",
        "SEQUENCIAL_DISPLAY", "DATA_CANCELAMENTO", "SEQUENCIAL_TRANSPORTADORA", "USUARIO_CANCELAMENTO",
        "SEQUENCIAL_CATEGORIA_PEDIDO", "PESO_BRUTO", "PESO_LIQUIDO", "ORIGEM", "PLACA_VEICULO", "UF_PLACA",
        "ID_PROPRIEDADE_RURAL", "NOTA_MANUAL", "VALOR_IPI", "ALIQUOTA_FRETE", "ID_ESPECIE_COBRANCA",
        "SEQUENCIAL_CONDICAO_PAGAMENTO", "UF", "NUMERO_COMPLEMENTO", "CODIGO_INDICE", "CHAVE_ACESSO_NFE",
        "SEQUENCIAL_PDV", "NUMERO_CUPOM_FISCAL", "DATA_EMISSAO_CUPOM_FISCAL", "ID_NOTA_FISCAL_REFERENCIA",
        "OBSERVACAO_MANUAL_LIVRO", "SELO_FISCAL_NUMERO", "SELO_FISCAL_DIGITO", "SELO_FISCAL_SERIE" };
    db::Lines& modifica = UPD_MainTable.ModifySQL();
    modifica.Add(QStringLiteral("UPDATE /*PRG #6751*/ NORVA_MAT.Nota_Saida SET"));
    const int total = int(std::size(colunas));
    for (int i = 0; i < total; ++i) {
        const QString nome = QString::fromLatin1(colunas[i]);
        QString valor = u':' + nome;
        // These two are stored as 0 when the field is null: VALOR_IPI gives 'VALOR_IPI =
        // NVL(:VALOR_IPI, 0)'. The others keep the null.
        if (nome == QLatin1String("PRORROGACAO_VENCIMENTO") || nome == QLatin1String("VALOR_IPI"))
            valor = QStringLiteral("NVL(:%1, 0)").arg(nome);
        // The comma goes after each assignment but the last, which stands directly before the
        // WHERE. For NOTA_SAIDA the line is 'NOTA_SAIDA = :NOTA_SAIDA,'.
        modifica.Add(QStringLiteral("       %1 = %2%3")
                         .arg(nome, valor, i + 1 < total ? QStringLiteral(",") : QString()));
    }
    // The key is matched here and is absent from the list above, so a save cannot renumber the
    // invoice.
    modifica.Add(QStringLiteral(" WHERE SEQUENCIAL_NOTA_SAIDA = :OLD_SEQUENCIAL_NOTA_SAIDA"));
    // A cached insert or delete changes nothing.
    UPD_MainTable.InsertSQL().Add(QStringLiteral("SELECT 1 FROM DUAL"));
    UPD_MainTable.DeleteSQL().Add(QStringLiteral("SELECT 1 FROM DUAL"));
}
