#pragma once

// The columns a SELECT names in its select list, as a field of the opened dataset would be named:
// the alias when there is one, else the column without its table prefix, in upper case. A "*"
// item stands for "every column of the table" and is returned as "*".
//
// Scripted answers use it to answer only the columns the statement selects, as a real server does,
// so that a handler reading a column its query does not select fails in the tests too.

#include <vector>

#include <QRegularExpression>
#include <QStringList>
#include <QVariant>

#include "platform/db/scripted/Server.h"

namespace notas_teste {

inline QStringList colunasSelecionadas(const QString& sql)
{
    // Comments and quoted texts are blanked first, so that no comma or FROM inside them counts.
    QString texto = sql;
    texto.replace(
        QRegularExpression(QStringLiteral("/\\*.*?\\*/"), QRegularExpression::DotMatchesEverythingOption),
        QStringLiteral(" "));
    texto.replace(QRegularExpression(QStringLiteral("--[^\\n]*")), QStringLiteral(" "));
    texto.replace(QRegularExpression(QStringLiteral("'[^']*'")), QStringLiteral("''"));
    const qsizetype inicio = texto.indexOf(
        QRegularExpression(QStringLiteral("\\bSELECT\\b"), QRegularExpression::CaseInsensitiveOption));
    if (inicio < 0)
        return {};
    static const QRegularExpression from(
        QStringLiteral("^FROM\\b"), QRegularExpression::CaseInsensitiveOption);
    QStringList itens;
    QString atual;
    int nivel = 0;
    for (qsizetype i = inicio + 6; i < texto.size(); ++i) {
        const QChar c = texto.at(i);
        if (nivel == 0 && (i == 0 || !texto.at(i - 1).isLetterOrNumber())
            && from.match(QStringView(texto).mid(i)).hasMatch())
            break;
        if (c == u'(')
            ++nivel;
        else if (c == u')')
            --nivel;
        if (c == u',' && nivel == 0) {
            itens << atual;
            atual.clear();
        } else {
            atual += c;
        }
    }
    itens << atual;

    static const QRegularExpression distinto(
        QStringLiteral("^\\s*DISTINCT\\s+"), QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression nomeFinal(QStringLiteral("(\"[^\"]+\"|[A-Za-z_][A-Za-z_0-9$#]*)\\s*$"));
    QStringList colunas;
    for (QString item : itens) {
        item = item.trimmed();
        item.remove(distinto);
        if (item.endsWith(u'*')) {
            colunas << QStringLiteral("*");
            continue;
        }
        const QRegularExpressionMatch m = nomeFinal.match(item);
        if (!m.hasMatch())
            continue;
        QString nome = m.captured(1);
        if (nome.startsWith(u'"'))
            colunas << nome.mid(1, nome.size() - 2);
        else
            colunas << nome.toUpper();
    }
    return colunas;
}

// An answer of one row holding, of the given columns and values, those the statement selects.
inline db::scripted::Answer respostaSelecionada(
    const db::scripted::Call& call, const std::vector<std::pair<db::Column, QVariant>>& valores)
{
    const QStringList selecionadas = colunasSelecionadas(call.sql());
    std::vector<db::Column> colunas;
    db::scripted::Row linha;
    for (const auto& [coluna, valor] : valores) {
        if (!selecionadas.contains(coluna.name, Qt::CaseInsensitive))
            continue;
        colunas.push_back(coluna);
        linha.push_back(valor);
    }
    return db::scripted::Answer::result(colunas, { linha });
}

} // namespace notas_teste
