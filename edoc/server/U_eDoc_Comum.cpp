/*
 * Reads rows from the caller's queries and turns them into what the document operations need:
 * request text, a list of refused numbers, restored ticks or the party behind a role code. The
 * functions keep no state between calls and do not call one another, but they move the cursors of
 * the queries they walk. The refusal check starts at the current row and ends past the last one,
 * so a caller that needs the rows again must go back to the first.
 */
#include <utility>

#include <QSet>

#include "edoc/server/U_eDoc_Comum_p.h"
#include "platform/core/ScopeExit.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"

namespace comum {

QString linhasEmail(
    const QString& destinatario, const QString& chave, const QString& assunto, const QString& texto)
{
    // Both copy fields are fixed to empty text, so the loop below drops their lines, while
    // AnexaPDF=1 goes into each request.
    const std::pair<const char*, QString> campos[] = {
        { "EmailDestinatario", destinatario },
        { "ChaveNota", chave },
        { "EmailCCo", QString() },
        { "EmailCC", QString() },
        { "Assunto", assunto },
        { "Texto", texto },
        { "AnexaPDF", QStringLiteral("1") },
    };
    QStringList linhas;
    for (const auto& [nome, valor] : campos)
        if (!valor.isEmpty())
            linhas << QString::fromLatin1(nome) + u'=' + valor;
    return linhas.join(QStringLiteral("\r\n"));
}

Recusadas naoAutorizadasNemCanceladas(db::Query& query)
{
    Recusadas r;
    // There is no First() here: rows before the cursor are not judged. An empty situation starts
    // with neither letter, so its number is refused as well.
    for (; !query.Eof(); query.Next()) {
        r.vazia = false;
        const QString s = query.FieldByName(QStringLiteral("SITUACAO"))->AsString();
        if (!s.startsWith(u'A') && !s.startsWith(u'C'))
            r.numeros << query.FieldByName(QStringLiteral("NUMERO_DOCUMENTO"))->AsString();
    }
    return r;
}

void remarcaPorId(db::Query& lista, db::Query& processados, const QString& campo)
{
    lista.DisableControls();
    // The controls come back on each way out, including the early return and an exception from a
    // reopen or a post.
    const core::ScopeExit reativa([&lista] { lista.EnableControls(); });
    lista.Close();
    lista.Open();
    // Ids are read as floating point and cut to qint64, so both sides compare as whole numbers and
    // a repeated id counts once.
    QSet<qint64> ids;
    for (processados.First(); !processados.Eof(); processados.Next())
        ids.insert(qint64(processados.FieldByName(campo)->AsFloat()));
    if (ids.isEmpty())
        return;
    // The list's ids read cell by cell: only the rows ticked again are visited whole.
    const int id = lista.FieldByName(campo)->Index();
    db::Field* sel = lista.FieldByName(QStringLiteral("SEL"));
    const int linhas = lista.RecordCount();
    for (int r = 0; r < linhas; ++r) {
        if (!ids.contains(qint64(lista.RowValue(r, id).toDouble())))
            continue;
        // RowValue counts rows from 0 and SetRecNo from 1, so the match at r = 4 is record 5.
        lista.SetRecNo(r + 1);
        lista.Edit();
        sel->SetAsInteger(1);
        lista.Post();
    }
    lista.First();
}

namespace {

// The column prefix of the party a taker role names; none for any other role.
const char* prefixoTomador(int papel)
{
    switch (papel) {
    case 0:
        return "REMETENTE";
    case 1:
        return "EXPEDIDOR";
    case 2:
        return "RECEBEDOR";
    case 3:
        return "DESTINATARIO";
    case 4:
        return "TOMADOR";
    default:
        return nullptr;
    }
}

} // namespace

TomadorCTe tomadorCTe(db::Query& query)
{
    TomadorCTe r;
    // The role picks the columns: 3 reads DESTINATARIO_ID_ENTIDADE and DESTINATARIO_RAZAO_SOCIAL.
    // A null prefix skips both reads and leaves the defaults.
    if (const char* parte = prefixoTomador(query.FieldByName(QStringLiteral("TOMADOR_PAPEL"))->AsInteger())) {
        const QString prefixo = QString::fromLatin1(parte);
        r.entidade = query.FieldByName(prefixo + QStringLiteral("_ID_ENTIDADE"))->AsFloat();
        r.nome = query.FieldByName(prefixo + QStringLiteral("_RAZAO_SOCIAL"))->AsString();
    }
    return r;
}

} // namespace comum
