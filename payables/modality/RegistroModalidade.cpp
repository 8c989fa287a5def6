/*
 * Builds the SQL text for reading and writing a title's payment modalities, and for copying bank
 * or PIX data back to the supplier. One column table drives the query and the insert and modify
 * statements, so a column added there reaches all three at once. A second, smaller table marks the
 * columns whose empty values the query fills from the supplier or from its entity's account.
 * Nothing is executed here: callers receive lists of SQL lines, or a filled update object, and
 * bind the parameters by name.
 */
#include "payables/modality/RegistroModalidade.h"

#include <array>

#include "platform/db/UpdateSQL.h"

namespace modalidade {

namespace {

// Each name serves both as the column and as its bind parameter, so it must match the database
// spelling exactly. The declared size has to follow the list: a name too many does not compile,
// while a name too few leaves a null pointer at the end and so a nameless column in the
// statements.
constexpr std::array<const char*, 73> kColunas { "ID_TITULO_PAGAR_MODALIDADE", "SEQUENCIAL_TITULO_PAGAR",
    "VALOR", "CODIGO_EMPRESA_LOCAL", "CODIGO_INDICE", "CODIGO_BANCO_MODALIDADE", "MODALIDADE_PAGAMENTO",
    "DESCRICAO_MODALIDADE", "RAZAO_SOCIAL_FAVORECIDO", "TIPO_PESSOA_FAVORECIDO", "CNPJ_CPF_FAVORECIDO",
    "CODIGO_BANCO_FORNECEDOR", "CODIGO_AGENCIA_FORNECEDOR", "DIGITO_AGENCIA_FORNECEDOR",
    "CONTA_CORRENTE_FORNECEDOR", "DIGITO_CONTA_FORNECEDOR", "TIPO_CONTA", "CODIGO_COMPENSACAO",
    "FINALIDADE_DOC", "FINALIDADE_TED", "COMP_TIPO_SERVICO", "INDICATIVO_FORMA_PAGAMENTO", "CAMPO_LIVRE",
    "TIPO_DOCUMENTO", "INSTRUCAO", "HORA_CONSULTA_SALDO", "CODIGO_FILIAL", "ID_TIPO_CODBAR",
    "CODIGO_BARRA_BOLETO", "LINHA_DIGITAVEL_BOLETO", "CODIGO_BANCO", "MOEDA", "DIGITO_CODIGO_BARRA",
    "FATOR_VENCIMENTO", "VALOR_DOCUMENTO", "NOSSO_NUMERO", "CARTEIRA", "DATA_VENCIMENTO_BOLETO",
    "DATA_PAGAMENTO_BOLETO", "CODIGO_RASTREAMENTO", "RECONHECIMENTO_DIVIDA", "CODIGO_MOTIVO_ALEGACAO",
    "RAZAO_SOCIAL_PAGADOR", "TIPO_PESSOA_PAGADOR", "CNPJ_CPF_PAGADOR", "RAZAO_SOCIAL_SACADOR",
    "TIPO_PESSOA_SACADOR", "CNPJ_CPF_SACADOR", "TIPO_CONTRIBUINTE", "ID_CONTRIBUINTE", "NOME_CONTRIBUINTE",
    "CODIGO_RECEITA_TRIBUTO", "NUMERO_REFERENCIA_TRIBUTO", "CODIGO_DIVIDA_ATIVA", "INSCRICAO_ESTADUAL",
    "NUMERO_PARCELA_NOTIFICACAO", "EXERCICIO", "VALOR_RECEITA_BRUTA_ACUMULADA", "VALOR_HONORARIO",
    "VALOR_OUTRAS_ENTIDADES", "ID_PARAMETRO_PAGAMENTO_INSS", "PAGAMENTO_FGTS", "ID_FGTS",
    "NUMERO_LACRE_CONECT_SOCIAL", "DIGITO_LACRE_CONECT_SOCIAL", "RENAVAM", "NOVO_RENAVAM",
    "UNIDADE_FEDERATIVA", "CODIGO_MUNICIPIO", "PLACA", "TIPO_CHAVE", "CHAVE_PIX", "PIX_QRCODE" };

// The columns the query answers with the supplier's values when the modality has none.
struct Padrao {
    const char* coluna;
    // Both defaults are SQL expressions pasted into the query as they stand, so they may use just
    // the aliases that its FROM clause defines: F for the supplier, CC for the entity's account.
    const char* doFornecedor;
    const char* daConta; // nullptr: the supplier's only
};
// The defaults of bank, agency and account number are wrapped in TO_CHAR because the query turns
// the modality's own column into text as well, and both arguments of an NVL should have one type.
// The digits, the person type and the PIX fields are used unconverted.
constexpr std::array<Padrao, 8> kPadroes { {
    { "CODIGO_BANCO_FORNECEDOR", "TO_CHAR(F.CODIGO_BANCO)", "TO_CHAR(CC.CODIGO_BANCO)" },
    { "CODIGO_AGENCIA_FORNECEDOR", "TO_CHAR(F.CODIGO_AGENCIA)", "TO_CHAR(CC.AGENCIA)" },
    { "DIGITO_AGENCIA_FORNECEDOR", "F.DIGITO_AGENCIA", "CC.DIGITO_AGENCIA" },
    { "CONTA_CORRENTE_FORNECEDOR", "TO_CHAR(F.CONTA_CORRENTE_FORNECEDOR)", "TO_CHAR(CC.CONTA)" },
    { "DIGITO_CONTA_FORNECEDOR", "F.DIGITO_CONTA_CORRENTE", "CC.DIGITO_CONTA" },
    { "TIPO_PESSOA_FAVORECIDO", "F.TIPO_PESSOA", nullptr },
    { "TIPO_CHAVE", "F.TIPO_CHAVE", nullptr },
    { "CHAVE_PIX", "F.CHAVE_PIX", nullptr },
} };

// Compares the text, not the pointers, and returns a pointer into the constant table, which stays
// valid for the whole run. A null result is the ordinary case: it means that the column is read
// from the modality alone.
const Padrao* padrao(const char* coluna)
{
    for (const Padrao& p : kPadroes)
        if (qstrcmp(p.coluna, coluna) == 0)
            return &p;
    return nullptr;
}

// Sums the title's modalities that have at least one electronic payment item with the given return
// code. EXISTS rather than a join keeps a modality with several such items from being counted more
// than once, and NVL gives 0 when none matches. The text refers to the outer alias M, so it fits
// just inside a query that defines it. The code is pasted between quotes, not bound; the callers
// here pass the literals O and R.
QString totalRetorno(const char* retorno)
{
    return QStringLiteral("       NVL((SELECT SUM(M2.VALOR) FROM NORVA_FIN.TITULO_PAGAR_MODALIDADE M2"
                          " WHERE M2.SEQUENCIAL_TITULO_PAGAR = M.SEQUENCIAL_TITULO_PAGAR"
                          " AND EXISTS (SELECT 1 FROM NORVA_FIN.ITEM_PAGAMENTO_ELETRONICO I"
                          " WHERE I.ID_TITULO_PAGAR_MODALIDADE = M2.ID_TITULO_PAGAR_MODALIDADE"
                          " AND I.RETORNO = '%1')), 0)")
        .arg(QLatin1String(retorno));
}

} // namespace

std::span<const char* const> colunasModalidade()
{
    return kColunas;
}

// The same bind name appears twice, in the account subquery and in the main WHERE, and both must
// receive the same title. Supplier, bank, INSS parameter and account are outer joined, so a
// modality lacking any of them still gives its row; the title itself is required.
QStringList sqlTituloModalidade()
{
    QStringList sql { QStringLiteral("SELECT /*PRG #4044*/") };
    for (const char* c : kColunas) {
        const QString nome = QString::fromLatin1(c);
        if (const Padrao* p = padrao(c)) {
            const QString fornecedor = QString::fromLatin1(p->doFornecedor);
            // The supplier's own value wins over the entity's account. For CODIGO_BANCO_FORNECEDOR
            // the finished line is NVL(TO_CHAR(M.CODIGO_BANCO_FORNECEDOR),
            // NVL(TO_CHAR(F.CODIGO_BANCO), TO_CHAR(CC.CODIGO_BANCO))), under the column's own
            // name.
            const QString alternativa = p->daConta
                ? QStringLiteral("NVL(%1, %2)").arg(fornecedor, QString::fromLatin1(p->daConta))
                : fornecedor;
            // Oracle converts the second argument of NVL to the type of the first, so a numeric
            // column must become text before it meets a text default. Among the columns with
            // defaults the two prefixes pick out bank, agency and account; a new numeric one with
            // another prefix would need its own test here.
            const bool numero
                = nome.startsWith(QLatin1String("CODIGO_")) || nome.startsWith(QLatin1String("CONTA_"));
            sql << QStringLiteral("       NVL(%1, %2) %3,")
                       .arg(numero ? QStringLiteral("TO_CHAR(M.%1)").arg(nome) : QStringLiteral("M.") + nome,
                           alternativa, nome);
        } else {
            sql << QStringLiteral("       M.%1,").arg(nome);
        }
    }
    // BANCO_CREDITO repeats the fallback chain of CODIGO_BANCO_FORNECEDOR, so a change to that
    // chain has to be made here too, or the name and the code would disagree. In the account
    // subquery the ordering sits one level deeper than ROWNUM = 1, because Oracle numbers rows
    // before it sorts them; the single row also keeps the join from multiplying modalities. The
    // digitable line is cut into four blocks of 12 characters, starting at 1, 13, 25 and 37.
    sql << QStringLiteral("       (SELECT B.NOME FROM NORVA_FIN.BANCO B WHERE TO_CHAR(B.CODIGO_BANCO) ="
                          " NVL(TO_CHAR(M.CODIGO_BANCO_FORNECEDOR), NVL(TO_CHAR(F.CODIGO_BANCO),"
                          " TO_CHAR(CC.CODIGO_BANCO)))) BANCO_CREDITO,")
        << QStringLiteral("       BM.NOME BANCO_MODALIDADE, BM.LEIAUTE_PAGFOR,")
        << QStringLiteral("       PI.CODIGO CODIGO_PARAMETRO_PAG_INSS,"
                          " SUBSTR(PI.DESCRICAO, 1, 250) DESCRICAO_PARAMETRO_PAG_INSS,")
        << totalRetorno("O") + QStringLiteral(" VALOR_TOTAL_LIQUIDADO,")
        << totalRetorno("R") + QStringLiteral(" VALOR_TOTAL_REJEITADO,")
        << QStringLiteral(
               "       (SELECT SUM(M3.VALOR) FROM NORVA_FIN.TITULO_PAGAR_MODALIDADE M3"
               " WHERE M3.SEQUENCIAL_TITULO_PAGAR = M.SEQUENCIAL_TITULO_PAGAR) VALOR_TOTAL_LANCADO,")
        << QStringLiteral("       SUBSTR(M.LINHA_DIGITAVEL_BOLETO, 1, 12) LINHA_DIGITAVEL_BLOCO1,")
        << QStringLiteral("       SUBSTR(M.LINHA_DIGITAVEL_BOLETO, 13, 12) LINHA_DIGITAVEL_BLOCO2,")
        << QStringLiteral("       SUBSTR(M.LINHA_DIGITAVEL_BOLETO, 25, 12) LINHA_DIGITAVEL_BLOCO3,")
        << QStringLiteral("       SUBSTR(M.LINHA_DIGITAVEL_BOLETO, 37, 12) LINHA_DIGITAVEL_BLOCO4")
        << QStringLiteral("  FROM NORVA_FIN.TITULO_PAGAR_MODALIDADE M, NORVA_FIN.TITULO_PAGAR T,")
        << QStringLiteral(
               "       NORVA_MAT.FORNECEDOR F, NORVA_FIN.BANCO BM, NORVA_RH.PARAMETRO_PAGAMENTO_INSS PI,")
        << QStringLiteral("       (SELECT * FROM (SELECT C.* FROM NORVA_FIN.CONTA_CORRENTE_ENTIDADE C,")
        << QStringLiteral("                              NORVA_MAT.FORNECEDOR F1, NORVA_FIN.TITULO_PAGAR T1")
        << QStringLiteral(
               "                        WHERE T1.SEQUENCIAL_TITULO_PAGAR = :SEQUENCIAL_TITULO_PAGAR")
        << QStringLiteral("                          AND F1.CODIGO_FORNECEDOR = T1.CODIGO_FORNECEDOR")
        << QStringLiteral("                          AND C.ID_ENTIDADE = F1.ID_ENTIDADE AND C.ATIVA = 1")
        << QStringLiteral("                        ORDER BY C.ID_CONTA_CORRENTE_ENTIDADE)")
        << QStringLiteral("         WHERE ROWNUM = 1) CC")
        << QStringLiteral(" WHERE M.SEQUENCIAL_TITULO_PAGAR = :SEQUENCIAL_TITULO_PAGAR")
        << QStringLiteral("   AND T.SEQUENCIAL_TITULO_PAGAR = M.SEQUENCIAL_TITULO_PAGAR")
        << QStringLiteral("   AND F.CODIGO_FORNECEDOR(+) = T.CODIGO_FORNECEDOR")
        << QStringLiteral("   AND CC.ID_ENTIDADE(+) = F.ID_ENTIDADE")
        << QStringLiteral("   AND BM.CODIGO_BANCO(+) = M.CODIGO_BANCO_MODALIDADE")
        << QStringLiteral("   AND PI.ID_PARAMETRO_PAGAMENTO_INSS(+) = M.ID_PARAMETRO_PAGAMENTO_INSS")
        << QStringLiteral(" ORDER BY M.ID_TITULO_PAGAR_MODALIDADE");
    return sql;
}

// The three lists grow in one pass, which keeps the insert's columns and values in the same order.
// The key is inserted but left out of the SET list, and the row is found through the OLD_
// parameter, apart from the key's current value.
void montaUpdTituloModalidade(db::UpdateSQL& upd)
{
    QStringList colunas;
    QStringList valores;
    QStringList atribuicoes;
    for (const char* c : kColunas) {
        const QString nome = QString::fromLatin1(c);
        colunas << nome;
        valores << QLatin1Char(':') + nome;
        if (nome != QLatin1String("ID_TITULO_PAGAR_MODALIDADE"))
            atribuicoes << QStringLiteral("       %1 = :%1").arg(nome);
    }
    upd.SetName(QStringLiteral("Upd_Titulo_Modalidade"));
    upd.InsertSQL().Assign({ QStringLiteral("INSERT /*PRG #4044*/ INTO NORVA_FIN.TITULO_PAGAR_MODALIDADE"),
        QStringLiteral("  (") + colunas.join(QStringLiteral(", ")) + QLatin1Char(')'),
        QStringLiteral("VALUES (") + valores.join(QStringLiteral(", ")) + QLatin1Char(')') });
    QStringList modifica { QStringLiteral("UPDATE /*PRG #4044*/ NORVA_FIN.TITULO_PAGAR_MODALIDADE"),
        QStringLiteral("   SET") };
    // Joining with a comma and a line break and then splitting at the break leaves a comma on each
    // assignment except the last, one assignment per line.
    modifica << atribuicoes.join(QStringLiteral(",\n")).split(QLatin1Char('\n'));
    modifica << QStringLiteral(" WHERE ID_TITULO_PAGAR_MODALIDADE = :OLD_ID_TITULO_PAGAR_MODALIDADE");
    upd.ModifySQL().Assign(modifica);
    upd.DeleteSQL().Assign({ QStringLiteral("DELETE /*PRG #4044*/ FROM NORVA_FIN.TITULO_PAGAR_MODALIDADE"),
        QStringLiteral(" WHERE ID_TITULO_PAGAR_MODALIDADE = :OLD_ID_TITULO_PAGAR_MODALIDADE") });
}

// Gives one row per modality, each repeating the figures of the whole title. With modalities of
// 100, 50 and 30, the 30 rejected and the 50 having a payment record, VALOR_TOTAL is 180 - 30 =
// 150 and VALOR_MODALIDADE_BAIXADA is 50. The second and third strings form a single expression,
// so no comma may come between them.
QStringList sqlTotalModalidade()
{
    return { QStringLiteral("SELECT /*PRG #4044*/ M.ID_TITULO_PAGAR_MODALIDADE,"),
        QStringLiteral("       (SELECT SUM(A.VALOR) FROM NORVA_FIN.TITULO_PAGAR_MODALIDADE A"
                       " WHERE A.SEQUENCIAL_TITULO_PAGAR = M.SEQUENCIAL_TITULO_PAGAR)"),
        QStringLiteral("     - NVL((SELECT SUM(R.VALOR) FROM NORVA_FIN.TITULO_PAGAR_MODALIDADE R"
                       " WHERE R.SEQUENCIAL_TITULO_PAGAR = M.SEQUENCIAL_TITULO_PAGAR"
                       " AND EXISTS (SELECT 1 FROM NORVA_FIN.ITEM_PAGAMENTO_ELETRONICO I"
                       " WHERE I.ID_TITULO_PAGAR_MODALIDADE = R.ID_TITULO_PAGAR_MODALIDADE"
                       " AND I.RETORNO = 'R')), 0) VALOR_TOTAL,"),
        QStringLiteral("       NVL((SELECT SUM(B.VALOR) FROM NORVA_FIN.TITULO_PAGAR_MODALIDADE B"
                       " WHERE B.SEQUENCIAL_TITULO_PAGAR = M.SEQUENCIAL_TITULO_PAGAR"
                       " AND EXISTS (SELECT 1 FROM NORVA_FIN.PAGAMENTO_TITULO P"
                       " WHERE P.ID_TITULO_PAGAR_MODALIDADE = B.ID_TITULO_PAGAR_MODALIDADE)), 0)"
                       " VALOR_MODALIDADE_BAIXADA"),
        QStringLiteral("  FROM NORVA_FIN.TITULO_PAGAR_MODALIDADE M"),
        QStringLiteral(" WHERE M.SEQUENCIAL_TITULO_PAGAR = :SEQUENCIAL_TITULO_PAGAR") };
}

// Writes the same supplier columns that the title query falls back on, so modalities without an
// account of their own show the new one at the next read. All five are set together: a parameter
// bound as null clears its column.
QStringList sqlAtualizaContaFornecedor()
{
    return { QStringLiteral("UPDATE /*PRG #6018 */ norva_mat.fornecedor"),
        QStringLiteral("   set codigo_banco = :banco,"), QStringLiteral("       codigo_agencia = :agencia,"),
        QStringLiteral("       digito_agencia = :digito_agencia,"),
        QStringLiteral("       conta_corrente_fornecedor = :conta,"),
        QStringLiteral("       digito_conta_corrente = :digito_conta"),
        QStringLiteral(" where codigo_fornecedor = :fornecedor") };
}

// Key type and key change together, since one describes the other. They too are defaults of the
// title query, here with no entity account behind them.
QStringList sqlAtualizaChavePixFornecedor()
{
    return { QStringLiteral("UPDATE /*PRG #6018 */ norva_mat.fornecedor"),
        QStringLiteral("   set tipo_chave = :tipo_chave,"), QStringLiteral("       chave_pix = :chave_pix"),
        QStringLiteral(" where codigo_fornecedor = :fornecedor") };
}

} // namespace modalidade
