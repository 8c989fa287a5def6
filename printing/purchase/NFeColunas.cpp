/*
 * Builds fragments of Oracle SELECT statements as lists of text lines; nothing here runs a query
 * or keeps state. The column blocks read aliases (EMP, CID_EMP, PR, CID_EN, T, ET) that the join
 * blocks introduce, so a statement that takes one needs its partner. EN comes from neither and
 * must be joined by the caller. `concatena` then strings the chosen blocks together in clause
 * order.
 */
#include "printing/purchase/NFeColunas.h"

namespace nfe_tipos::colunas {

// Each line ends in a comma, so another column must follow the block. Oracle treats an empty
// string as null, so a blank address falls through NVL to ' ' and a blank number to 'SN'.
QStringList emitente()
{
    // The phone is padded to 11 places and loses the first: '01133334444' gives '1133334444', and
    // a shorter number has its padding removed.
    return {
        QStringLiteral("       TRIM(EMP.RAZAO_SOCIAL) xNome,"),
        QStringLiteral("       TRIM(EMP.NOME_FANTASIA) xFant,"),
        QStringLiteral("       NORVA.COMPLETAR_IE(EMP.INSCRICAO_ESTADUAL, EMP.ESTADO, EMP.TIPO_PESSOA) IE,"),
        QStringLiteral("       ' ' IEST,"),
        QStringLiteral("       NVL(EMP.INSCRICAO_MUNICIPAL, ' ') IM,"),
        QStringLiteral("       DECODE(EMP.INSCRICAO_MUNICIPAL, NULL, ' ', EMP.CNAE) CNAE,"),
        QStringLiteral("       LPAD(NORVA.SO_NUMERO(EMP.CGC), 14, '0') CNPJ,"),
        QStringLiteral("       NVL(TRIM(EMP.ENDERECO), ' ') xLgr,"),
        QStringLiteral("       NVL(TRIM(EMP.NUMERO), 'SN') nro,"),
        QStringLiteral("       ' ' xCpl,"),
        QStringLiteral("       NVL(TRIM(EMP.BAIRRO), ' ') xBairro,"),
        QStringLiteral("       CID_EMP.CODIGO_MUNICIPIO_IBGE cMun,"),
        QStringLiteral("       INITCAP(TRIM(EMP.CIDADE)) xMun,"),
        QStringLiteral("       EMP.ESTADO UF,"),
        QStringLiteral("       REPLACE(EMP.CEP, '-', '') CEP,"),
        QStringLiteral("       '1058' cPais,"),
        QStringLiteral("       'BRASIL' xPais,"),
        QStringLiteral(
            "       NVL(REPLACE(SUBSTR(LPAD(NORVA.SO_NUMERO(EMP.FONE), 11, ' '), 2), ' ', ''), ' ') fone,"),
    };
}

// DECODE matches null with null, so a note without a rural property takes the entity's own
// registration. When the property supplies the street, the number becomes 'SN', since the entity's
// number belongs to another address. TAG_E02_03 and CNPJdest must branch alike: 'J' gives '02'
// with 14 digits, anything else '03' with 11.
QStringList destinatario()
{
    return {
        QStringLiteral("       TRIM(SUBSTR(EN.NOME, 1, 60)) xNomedest,"),
        QStringLiteral("       DECODE(PR.ID_PROPRIEDADE_RURAL, NULL,"),
        QStringLiteral("              NORVA.COMPLETAR_IE(EN.RG_INSCRICAO, EN.ESTADO, EN.TIPO_PESSOA),"),
        QStringLiteral(
            "              NORVA.COMPLETAR_IE(PR.INSCRICAO_PRODUTOR, NVL(CID_EN.ESTADO, EN.ESTADO), "
            "'P')) IEdest,"),
        QStringLiteral("       ' ' ISUF,"),
        QStringLiteral("       DECODE(TRIM(EN.TIPO_PESSOA), 'J', '02', '03') TAG_E02_03,"),
        QStringLiteral(
            "       DECODE(TRIM(EN.TIPO_PESSOA), 'J', LPAD(NORVA.SO_NUMERO(EN.CPF_CNPJ), 14, '0'),"),
        QStringLiteral("              LPAD(NORVA.SO_NUMERO(EN.CPF_CNPJ), 11, '0')) CNPJdest,"),
        QStringLiteral("       NVL(TRIM(NVL(PR.ENDERECO, EN.ENDERECO)), ' ') xLgrdest,"),
        QStringLiteral("       DECODE(PR.ENDERECO, NULL, NVL(TRIM(EN.NUMERO), 'SN'), 'SN') nrodest,"),
        QStringLiteral("       ' ' xCpldest,"),
        QStringLiteral("       NVL(TRIM(NVL(PR.BAIRRO, EN.BAIRRO)), ' ') xBairrodest,"),
        QStringLiteral("       CID_EN.CODIGO_MUNICIPIO_IBGE cMundest,"),
        QStringLiteral("       INITCAP(TRIM(NVL(CID_EN.NOME, EN.CIDADE))) xMundest,"),
        QStringLiteral("       NVL(CID_EN.ESTADO, EN.ESTADO) UFdest,"),
        QStringLiteral("       REPLACE(NVL(PR.CEP, EN.CEP), '-', '') CEPdest,"),
        QStringLiteral("       '1058' cPaisdest,"),
        QStringLiteral("       'BRASIL' xPaisdest,"),
        QStringLiteral("       NVL(REPLACE(SUBSTR(LPAD(NORVA.SO_NUMERO(NVL(EN.FONE, PR.FONE)), 11, ' '), 2), "
                       "' ', ''), ' ') "
                       "fonedest,"),
    };
}

// CPF_CNPJ_TRANS carries its own record tag: 'X04|' before a company's 14 digits, 'X05|' before a
// person's 11. Freight type 'C' gives 0; any other value, null included, gives 1.
QStringList transporte(const QString& nota)
{
    return {
        QStringLiteral("       DECODE(%1.TIPO_FRETE, 'C', 0, 1) modFrete,").arg(nota),
        QStringLiteral(
            "       DECODE(TRIM(ET.TIPO_PESSOA), 'J', 'X04|'||LPAD(NORVA.SO_NUMERO(T.CGC), 14, '0'),"),
        QStringLiteral("              'X05|'||LPAD(NORVA.SO_NUMERO(ET.CPF_CNPJ), 11, '0')) CPF_CNPJ_TRANS,"),
        QStringLiteral("       NVL(TRIM(T.RAZAO_SOCIAL), ' ') xNome_TRANS,"),
        QStringLiteral("       DECODE(TRIM(ET.TIPO_PESSOA), 'J', NORVA.COMPLETAR_IE(T.INSCRICAO_ESTADUAL, "
                       "T.ESTADO, 'J'), ' ') "
                       "IE_TRANS,"),
        QStringLiteral("       NVL(TRIM(T.ENDERECO||' '||T.NUMERO), ' ') xEnder_TRANS,"),
        QStringLiteral("       NVL(T.ESTADO, ' ') UF_TRANS,"),
        QStringLiteral("       NVL(TRIM(T.CIDADE), ' ') xMun_TRANS,"),
        QStringLiteral("       NVL(REPLACE(REPLACE(REPLACE(NVL(T.PLACA_VEICULO, %1.PLACA_VEICULO), ' ', ''), "
                       "'-', ''), '.', ''), "
                       "' ') placa,")
            .arg(nota),
        QStringLiteral("       NVL(NVL(T.UF_PLACA, %1.UF_PLACA), ' ') UF_placa,").arg(nota),
        QStringLiteral("       ' ' RNTC,"),
    };
}

// The last column has no comma, so the caller's FROM, with the item query aliased X, follows
// directly. CST '20' gives TAG_N '04'; an unlisted code such as '41' takes the closing default
// '06', as '40' does.
QStringList etiquetasItem()
{
    return {
        QStringLiteral("SELECT /*PRG #8110*/ X.*,"),
        QStringLiteral(
            "       DECODE(X.CST, '00', '02', '10', '03', '20', '04', '30', '05', '40', '06', '51', '07',"),
        QStringLiteral("              '60', '08', '70', '09', '90', '10', '06') TAG_N,"),
        QStringLiteral(
            "       DECODE(X.CST_IPI, '00', '07', '49', '07', '50', '07', '99', '07', '08') TAG_O07_O08,"),
        QStringLiteral(
            "       DECODE(X.CST_PIS, '01', '02', '02', '02', '03', '03', '99', '05', '04') TAG_Q,"),
        QStringLiteral(
            "       DECODE(X.CST_CONFINS, '01', '02', '02', '02', '03', '03', '99', '05', '04') TAG_S"),
    };
}

// These are inner joins, so a note whose company's postal code or city has no row drops out of the
// result.
QStringList juncoesEmitente(const QString& nota)
{
    return {
        QStringLiteral("  JOIN NORVA_FIS.EMPRESA EMP ON EMP.CODIGO_EMPRESA = %1.CODIGO_EMPRESA").arg(nota),
        QStringLiteral("  JOIN NORVA_FIN.CEP CEP_EMP ON CEP_EMP.CEP = EMP.CEP"),
        QStringLiteral("  JOIN NORVA_FIN.CIDADE CID_EMP ON CID_EMP.CODIGO_CIDADE = CEP_EMP.CODIGO_CIDADE"),
    };
}

// EN must be joined before this block, because CEP_EN reads its postal code. Only the property is
// optional.
QStringList juncoesDestinatario(const QString& nota, const QString& propriedades)
{
    // The two-argument arg fills both places in one pass, so a %1 inside `propriedades` is left
    // untouched.
    return {
        QStringLiteral("  LEFT JOIN %1 PR ON PR.ID_PROPRIEDADE_RURAL = %2.ID_PROPRIEDADE_RURAL")
            .arg(propriedades, nota),
        QStringLiteral("  JOIN NORVA_FIN.CEP CEP_EN ON CEP_EN.CEP = EN.CEP"),
        QStringLiteral("  JOIN NORVA_FIN.CIDADE CID_EN ON CID_EN.CODIGO_CIDADE = CEP_EN.CODIGO_CIDADE"),
    };
}

// Left joins keep a note that has no carrier. ET is reached through T, so the order matters.
QStringList juncoesTransporte(const QString& nota)
{
    return {
        QStringLiteral(
            "  LEFT JOIN NORVA_VEN.TRANSPORTADORA T ON T.CODIGO_TRANSPORTADORA = %1.CODIGO_TRANSPORTADORA")
            .arg(nota),
        QStringLiteral("  LEFT JOIN NORVA_VEN.ENTIDADE ET ON ET.ID_ENTIDADE = T.ID_ENTIDADE"),
    };
}

// Brings both the WHERE and the ORDER BY, so it must be the statement's last block.
QStringList notasSolicitadas(const QString& chave, const QString& numero)
{
    return {
        QStringLiteral(" WHERE %1 IN (SELECT CI.NUMERO FROM NORVA.CLAUSULA_IN CI WHERE CI.CHAVE = 1)")
            .arg(chave),
        QStringLiteral(" ORDER BY %1").arg(numero),
    };
}

QStringList concatena(std::initializer_list<QStringList> blocos)
{
    QStringList linhas;
    // Blocks are appended in the order given, with no separator; an empty one adds nothing.
    for (const QStringList& bloco : blocos)
        linhas += bloco;
    return linhas;
}

} // namespace nfe_tipos::colunas
