/*
 * Writes the text of the certificate report query into the given lines, replacing what they held.
 * An inner SELECT groups the invoice's goods and works out a lowest and a highest value for
 * number, consignee and destination; the outer one folds each pair into a single printable column.
 * The flag changes both the select list and the GROUP BY, and the two must stay in step. Nothing
 * is opened here, and NOTA_SAIDA has to be bound before the query runs.
 */
#include "edoc/documents/CertificadoNotaAvulsa.h"

// The report query over the invoice's goods: one row per goods line of the printed invoice,
// grouped by description, with the totals over all rows and the values common to all of them.
// The second variant leads with the product code and the company's inspection number and has no
// issue date.
void SqlRelatorioCertificado(db::Lines& sql, bool comCodigoSif)
{
    sql.Clear();
    sql.Add(QStringLiteral("--GESTÃO VENDAS"));
    sql.Add("SELECT R.*,");
    // Equal ends print once and different ends as a range: 120 and 120 give '120', 120 and 125
    // give '120 a 125'.
    sql.Add("       DECODE(R.NOTA_INI, R.NOTA_FIM, TO_CHAR(R.NOTA_INI), R.NOTA_INI || ' a ' || R.NOTA_FIM) "
            "NOTAS,");
    sql.Add("       DECODE(R.CONSIGNATARIO_INI, R.CONSIGNATARIO_FIM, R.CONSIGNATARIO_INI, 'DIVERSOS') "
            "CONSIGNATARIO,");
    sql.Add("       DECODE(R.DESTINO_INI, R.DESTINO_FIM, R.DESTINO_INI, 'DIVERSOS') DESTINO,");
    sql.Add(
        "       DECODE(R.ENDERECO_DESTINO_INI, R.ENDERECO_DESTINO_FIM, R.ENDERECO_DESTINO_INI, 'DIVERSOS')"
        " ENDERECO_DESTINO,");
    // A goods line without a product code takes its own unit; one with a code takes the product's
    // ESPECIE_VOLUME.
    sql.Add("       DECODE(R.PRODUTO, NULL, R.VOLUME1, R.VOLUME2) NATUREZA_VOLUME");
    sql.Add("  FROM (SELECT");
    if (comCodigoSif)
        sql.Add("               ITEM.CODIGO_PRODUTO || '/' || EMP.SIF CODIGO_PRODUTO_SIF,");
    sql.Add("               NVL(PROD.DESCRICAO_CERTIFICADO, ITEM.DESCRICAO) DESCRICAO,");
    sql.Add("               ITEM.UNIDADE VOLUME1,");
    sql.Add("               EMP.CIDADE || ' - ' || EMP.ESTADO PONTO_EMBARQUE,");
    sql.Add("               EMP.CIDADE,");
    sql.Add("               EMP.ENDERECO ENDERECO_ORIGEM,");
    sql.Add("               EMP.NOME_EMPRESA REMETENTE,");
    sql.Add("               EMP.NOME_EMPRESA EMBARCADOR,");
    sql.Add("               NVL(MAX(NOTA.MARCA), ' ') MARCA,");
    sql.Add("               MIN(CLI.NOME) CONSIGNATARIO_INI,");
    sql.Add("               MAX(CLI.NOME) CONSIGNATARIO_FIM,");
    sql.Add("               NOTA.ESTABELECIMENTO_ORIGEM,");
    sql.Add("               MIN(CLI.CIDADE || ' - ' || CLI.ESTADO) DESTINO_INI,");
    sql.Add("               MAX(CLI.CIDADE || ' - ' || CLI.ESTADO) DESTINO_FIM,");
    sql.Add("               MIN(CLI.ENDERECO || ' ' || CLI.NUMERO) ENDERECO_DESTINO_INI,");
    sql.Add("               MAX(CLI.ENDERECO || ' ' || CLI.NUMERO) ENDERECO_DESTINO_FIM,");
    // The inner MIN works within a group and the outer one, with its empty OVER, across all
    // groups, so each row carries the same value.
    sql.Add("               MIN(MIN(NOTA.NOTA_SAIDA)) OVER () NOTA_INI,");
    sql.Add("               MAX(MAX(NOTA.NOTA_SAIDA)) OVER () NOTA_FIM,");
    sql.Add("               SUM(ITEM.QUANTIDADE) QUANTIDADE,");
    sql.Add("               SUM(ITEM.PESO) PESO,");
    if (!comCodigoSif)
        sql.Add("               NOTA.DATA_EMISSAO,");
    sql.Add("               COUNT(*) OVER () QUANTIDADE_TOTAL,");
    // Groups weighing 100 and 50 both show 150 here, next to their own PESO.
    sql.Add("               SUM(SUM(ITEM.PESO)) OVER () PESO_TOTAL,");
    sql.Add("               PROD.ESPECIE_VOLUME VOLUME2,");
    sql.Add("               EMP.SIF,");
    sql.Add("               ITEM.CODIGO_PRODUTO PRODUTO,");
    sql.Add("               NOTA.NOTA_SAIDA");
    sql.Add("          FROM NORVA_MAT.NOTA_SAIDA NOTA,");
    sql.Add("               NORVA_FIN.CLIENTE CLI,");
    sql.Add("               NORVA_FIS.EMPRESA EMP,");
    sql.Add("               NORVA_MAT.ITEM_NOTA_SERVICO ITEM,");
    sql.Add("               NORVA_VEN.PRODUTO PROD");
    // The parameter is compared with the row's key, not with the invoice number its name suggests.
    sql.Add("         WHERE NOTA.SEQUENCIAL_NOTA_SAIDA = :NOTA_SAIDA");
    sql.Add("           AND NOTA.SITUACAO = 'I'");
    sql.Add("           AND CLI.CODIGO_CLIENTE = NOTA.CODIGO_CLIENTE");
    sql.Add("           AND EMP.CODIGO_EMPRESA = NOTA.CODIGO_EMPRESA");
    sql.Add("           AND ITEM.SEQUENCIAL_NOTA_SAIDA = NOTA.SEQUENCIAL_NOTA_SAIDA");
    // The outer join keeps goods that have no product row; their description then comes from the
    // line itself through NVL.
    sql.Add("           AND PROD.CODIGO_PRODUTO(+) = ITEM.CODIGO_PRODUTO");
    sql.Add("         GROUP BY NVL(PROD.DESCRICAO_CERTIFICADO, ITEM.DESCRICAO), PROD.DESCRICAO_CERTIFICADO,");
    sql.Add("                  ITEM.UNIDADE, EMP.CIDADE, EMP.ESTADO, EMP.ENDERECO, EMP.NOME_EMPRESA,");
    sql.Add("                  NOTA.ESTABELECIMENTO_ORIGEM, PROD.ESPECIE_VOLUME, ITEM.CODIGO_PRODUTO,");
    // Oracle rejects a selected column that is neither aggregated nor grouped, so this branch
    // mirrors the flag tests in the select list.
    if (comCodigoSif)
        sql.Add("                  ITEM.CODIGO_PRODUTO || '/' || EMP.SIF,");
    else
        sql.Add("                  NOTA.DATA_EMISSAO,");
    sql.Add("                  NOTA.NOTA_SAIDA, EMP.SIF) R");
    sql.Add(" ORDER BY R.DESCRICAO");
}
