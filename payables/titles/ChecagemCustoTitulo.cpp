/*
 * Decides whether a cost line of a payable title may be kept, by asking the database a series of
 * yes-or-no questions. Each check builds a SELECT and passes it to `existe`; the first one that
 * fails ends the call with a message and its dialog type, and an empty optional means that the
 * line is accepted. `unificado` chooses the tables: the links in EMPENHO_CONTA without it, the
 * ledger accounts and their configured cost objects with it. The user's own cost objects are found
 * through the database session's USER.
 */
#include "payables/titles/ChecagemCustoTitulo.h"

#include <QStringList>

#include "frame/U_NORVA.h"
#include "platform/db/Query.h"

namespace titulos {

namespace {

// The cost objects assigned to the current database user.
constexpr auto kObjetoDoUsuario
    = "SELECT OCF.CODIGO_OBJETO_CUSTO FROM NORVA_GER.OBJETO_CUSTO_FUNCIONARIO OCF, NORVA_RH.FUNCIONARIO F"
      " WHERE F.CODIGO_FUNCIONARIO = OCF.CODIGO_FUNCIONARIO AND F.USERNAME = USER";

// The ledger account whose CONTA is the line's account code, of the company or its parent.
QString contaDoEmpenho(const QString& alias)
{
    // CONTA is compared as text, hence the TO_CHAR. The key is selected so that the same text
    // serves inside both IN (...) and EXISTS (...).
    return QStringLiteral("SELECT %1.CODIGO_CONTA_CONTABIL FROM NORVA_FIS.CONTA_CONTABIL %1"
                          " WHERE %1.CONTA = TO_CHAR(:CODIGO_EMPENHO) AND ")
               .arg(alias)
        + empresaOuMatriz(alias + QStringLiteral(".CODIGO_EMPRESA"));
}

// True when the query returns at least one row; the values selected are never read.
bool existe(const QStringList& sql, const LinhaCustoTitulo& l)
{
    db::Query q { QString::fromLatin1(kDataBase) };
    q.SQL().Assign(sql);
    // A line without a cost object asks for object 0, so a query that names the object then looks
    // for links to code 0.
    const std::pair<const char*, double> valores[] = { { "CODIGO_EMPENHO", l.empenho },
        { "CODIGO_EMPRESA", l.empresa }, { "CODIGO_OBJETO_CUSTO", l.objeto.value_or(0) } };
    q.Prepare();
    for (const auto& [nome, valor] : valores)
        if (db::Param* p = q.Params().FindParam(QString::fromLatin1(nome)))
            p->SetAsFloat(valor);
    q.Open();
    return !q.IsEmpty();
}

// Refusals are warnings unless told otherwise; the group check and both ledger account refusals
// pass mtError.
std::optional<RecusaLinhaCusto> recusa(const char16_t* mensagem, ui::MsgDlgType tipo = ui::mtWarning)
{
    return RecusaLinhaCusto { QString::fromUtf16(mensagem), tipo };
}

// The account linked, for the company, to a cost object of the user (not unified).
bool empenhoDoUsuario(const LinhaCustoTitulo& l)
{
    return existe({ QStringLiteral("SELECT /*PRG #4044*/ 1 FROM NORVA_GER.EMPENHO_CONTA EC"),
                      QStringLiteral(" WHERE EC.CODIGO_EMPENHO = :CODIGO_EMPENHO"),
                      QStringLiteral("   AND EC.CODIGO_EMPRESA = :CODIGO_EMPRESA"),
                      QStringLiteral("   AND EC.CODIGO_OBJETO_CUSTO IN (") + QLatin1String(kObjetoDoUsuario)
                          + QStringLiteral(")") },
        l);
}

// The object the user's, linked to the account and the company (not unified).
bool objetoDoUsuarioNoEmpenho(const LinhaCustoTitulo& l)
{
    // The object must be the line's and also among the user's, so a link through another of the
    // user's objects is not enough.
    return existe({ QStringLiteral("SELECT /*PRG #4044*/ 1 FROM NORVA_GER.EMPENHO_CONTA EC"),
                      QStringLiteral(" WHERE EC.CODIGO_EMPENHO = :CODIGO_EMPENHO"),
                      QStringLiteral("   AND EC.CODIGO_EMPRESA = :CODIGO_EMPRESA"),
                      QStringLiteral("   AND EC.CODIGO_OBJETO_CUSTO = :CODIGO_OBJETO_CUSTO"),
                      QStringLiteral("   AND EC.CODIGO_OBJETO_CUSTO IN (") + QLatin1String(kObjetoDoUsuario)
                          + QStringLiteral(")") },
        l);
}

// The object active and the user's; with `configurado`, configured for the account's ledger
// account, else the account itself a ledger account (unified).
bool objetoDoUsuarioNaConta(const LinhaCustoTitulo& l, bool configurado)
{
    QStringList sql { QStringLiteral("SELECT /*PRG #4044*/ 1 FROM NORVA_GER.OBJETO_CUSTO O"),
        QStringLiteral(" WHERE O.CODIGO_OBJETO_CUSTO = :CODIGO_OBJETO_CUSTO"),
        QStringLiteral("   AND O.ATIVO = 1"),
        QStringLiteral("   AND O.CODIGO_OBJETO_CUSTO IN (") + QLatin1String(kObjetoDoUsuario)
            + QStringLiteral(")") };
    if (configurado)
        sql << QStringLiteral("   AND EXISTS (SELECT 1 FROM NORVA_FIS.CONTA_CONTABIL_OBJETO_CUSTO CO")
            << QStringLiteral("                WHERE CO.CODIGO_OBJETO_CUSTO = O.CODIGO_OBJETO_CUSTO")
            << QStringLiteral("                  AND CO.CODIGO_CONTA_CONTABIL IN (")
                + contaDoEmpenho(QStringLiteral("CC")) + QStringLiteral("))");
    else
        sql << QStringLiteral("   AND EXISTS (") + contaDoEmpenho(QStringLiteral("CC")) + QStringLiteral(")");
    return existe(sql, l);
}

// The object configured for the account's ledger account (unified).
bool objetoConfiguradoNaConta(const LinhaCustoTitulo& l, bool ativo)
{
    QStringList sql { QStringLiteral("SELECT /*PRG #4044*/ 1 FROM NORVA_FIS.CONTA_CONTABIL_OBJETO_CUSTO CO"),
        QStringLiteral(" WHERE CO.CODIGO_OBJETO_CUSTO = :CODIGO_OBJETO_CUSTO"),
        QStringLiteral("   AND CO.CODIGO_CONTA_CONTABIL IN (") + contaDoEmpenho(QStringLiteral("CC"))
            + QStringLiteral(")") };
    // The line check passes false and accepts an inactive object here; the ledger account check
    // passes true.
    if (ativo)
        sql << QStringLiteral("   AND EXISTS (SELECT 1 FROM NORVA_GER.OBJETO_CUSTO O")
            << QStringLiteral(
                   "                WHERE O.CODIGO_OBJETO_CUSTO = CO.CODIGO_OBJETO_CUSTO AND O.ATIVO = 1)");
    return existe(sql, l);
}

} // namespace

QString empresaOuMatriz(const QString& coluna)
{
    // The outer parentheses keep the OR together when callers append this after an AND. If company
    // 5 is registered as a branch of 3, a row of either 5 or 3 matches. The caller's query has to
    // supply :CODIGO_EMPRESA.
    return QStringLiteral("(%1 = :CODIGO_EMPRESA OR %1 IN (SELECT FI.CODIGO_EMPRESA FROM NORVA_FIS.FILIAL FI"
                          " WHERE FI.CODIGO_EMPRESA_FILIAL = :CODIGO_EMPRESA))")
        .arg(coluna);
}

QString mensagemRateioDaNota()
{
    return QStringLiteral(
        "Operação não permitida ! Para ajustar a Distribuição Financeira de Títulos "
        "originados de Notas de Entrada, é necessário ajustar a Distribuição Financeira da Nota!");
}

// The order decides which message the user sees when several rules fail: the user's permissions
// first, then the link between account and object, last the account's group.
std::optional<RecusaLinhaCusto> recusaLinhaCusto(const LinhaCustoTitulo& l)
{
    // With the unified plan, every check but the last depends on this. For one configured object,
    // or none, a unified line is judged by its account group alone.
    const bool varios = l.objetosConfigurados > 1;
    if (l.porUsuario) {
        if (!l.unificado && !empenhoDoUsuario(l))
            return recusa(u"Empenho Inexistente ou não permitido para o usuário!");
        // DUAL yields a single row if both conditions hold. They are independent: the account must
        // exist, and the user must have some active object, not necessarily one configured for
        // that account.
        if (l.unificado && varios
            && !existe(
                { QStringLiteral("SELECT /*PRG #4044*/ 1 FROM DUAL"),
                    QStringLiteral(" WHERE EXISTS (") + contaDoEmpenho(QStringLiteral("CC"))
                        + QStringLiteral(")"),
                    QStringLiteral("   AND EXISTS (SELECT 1 FROM NORVA_GER.OBJETO_CUSTO O WHERE O.ATIVO = 1"),
                    QStringLiteral("                  AND O.CODIGO_OBJETO_CUSTO IN (")
                        + QLatin1String(kObjetoDoUsuario) + QStringLiteral("))") },
                l))
            return recusa(u"Conta Contábil Inexistente ou não permitida para o usuário!");
        // A line without an object passes here; the link query further down still runs for it,
        // with object 0.
        if (l.objeto && !l.unificado && !objetoDoUsuarioNoEmpenho(l))
            return recusa(u"Objeto Custo Inexistente ou não permitido para o usuário!");
        if (l.objeto && l.unificado && varios && !objetoDoUsuarioNaConta(l, true))
            return recusa(
                u"Objeto Custo não permitido para o usuário ou Objeto de Custo não configurado para a "
                u"conta, verifique no Plano de Contas Unificado, aba Objeto Custo!");
    }
    // Runs for every line outside the unified plan, with or without `porUsuario`. The link alone
    // is not enough: the account must also be active and have TIPO_EMPENHO_FINANCEIRO 1.
    if (!l.unificado
        && !existe(
            { QStringLiteral("SELECT /*PRG #4044*/ 1 FROM NORVA_GER.EMPENHO_CONTA EC, NORVA_GER.EMPENHO E"),
                QStringLiteral(" WHERE EC.CODIGO_EMPENHO = :CODIGO_EMPENHO"),
                QStringLiteral("   AND EC.CODIGO_EMPRESA = :CODIGO_EMPRESA"),
                QStringLiteral("   AND EC.CODIGO_OBJETO_CUSTO = :CODIGO_OBJETO_CUSTO"),
                QStringLiteral("   AND E.CODIGO_EMPENHO = EC.CODIGO_EMPENHO"),
                QStringLiteral("   AND E.ATIVO = 1 AND E.TIPO_EMPENHO_FINANCEIRO = 1") },
            l))
        return recusa(u"Empenho não cadastrado ou não permitido para o objeto de custo!");
    // Not guarded by `objeto`, so a line without one is looked up as object 0. An inactive object
    // passes this query and is caught by the next check, which requires ATIVO = 1.
    if (l.unificado && varios && !objetoConfiguradoNaConta(l, false))
        return recusa(u"Conta Contábil não cadastrada ou não permitida para o objeto de custo!");
    if (l.objeto) {
        // The conditional binds last: a unified line fails only with several configured objects,
        // any other line whenever the link is missing. For lines without `porUsuario` this is the
        // first check against the user's own objects.
        const bool falha
            = l.unificado ? varios && !objetoDoUsuarioNaConta(l, false) : !objetoDoUsuarioNoEmpenho(l);
        if (falha)
            return recusa(u"Objeto Custo não cadastrado ou não permitido para o usuário!");
    }
    // The only check that no flag or count can skip, so every line that gets this far must have an
    // account in a group of type D or I.
    if (!existe(
            { QStringLiteral("SELECT /*PRG #4044*/ 1 FROM NORVA_GER.EMPENHO E, NORVA_GER.GRUPO_EMPENHO G"),
                QStringLiteral(" WHERE E.CODIGO_EMPENHO = :CODIGO_EMPENHO"),
                QStringLiteral("   AND G.CODIGO_GRUPO_EMPENHO = E.CODIGO_GRUPO_EMPENHO"),
                QStringLiteral("   AND G.TIPO IN ('D', 'I')") },
            l))
        return recusa(
            u"O empenho deve pertencer a um grupo de empenho do tipo 'Despesas' ou 'Não Operacionais' !",
            ui::mtError);
    return std::nullopt;
}

// Here the ledger account itself is judged, whatever `unificado` and `porUsuario` say.
std::optional<RecusaLinhaCusto> recusaContaContabil(const LinhaCustoTitulo& l)
{
    // One configured object is enough to require the match here, while the line check above starts
    // at two. With none configured, the object is not examined.
    if (l.objetosConfigurados >= 1 && !objetoConfiguradoNaConta(l, true))
        return recusa(u"Objeto de Custo não permitido para esta Conta Contábil! Verificar Tabela de Rateio!",
            ui::mtError);
    // A single query joins all the conditions, so one message covers them all: account active and
    // of financial type 1, group D or I, and a ledger account with the same code in the company or
    // its parent for which POSSUI_FILHOS returns 0.
    if (!existe(
            { QStringLiteral("SELECT /*PRG #4044*/ 1 FROM NORVA_GER.EMPENHO E, NORVA_GER.GRUPO_EMPENHO G,"),
                QStringLiteral("       NORVA_FIS.CONTA_CONTABIL CC"),
                QStringLiteral(" WHERE E.CODIGO_EMPENHO = :CODIGO_EMPENHO AND E.ATIVO = 1"),
                QStringLiteral("   AND E.TIPO_EMPENHO_FINANCEIRO = 1"),
                QStringLiteral(
                    "   AND G.CODIGO_GRUPO_EMPENHO = E.CODIGO_GRUPO_EMPENHO AND G.TIPO IN ('D', 'I')"),
                QStringLiteral("   AND CC.CONTA = TO_CHAR(E.CODIGO_EMPENHO) AND ")
                    + empresaOuMatriz(QStringLiteral("CC.CODIGO_EMPRESA")),
                QStringLiteral(
                    "   AND NORVA_FIS.PKG_CONTA_CONTABIL.POSSUI_FILHOS(CC.CODIGO_CONTA_CONTABIL) = 0") },
            l))
        return recusa(
            u"Conta Contábil inválida ou não visível no Módulo Financeiro! É necessário configurá-la no "
            u"cadastro de Plano de Contas!",
            ui::mtError);
    return std::nullopt;
}

} // namespace titulos
