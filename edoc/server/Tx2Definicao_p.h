#pragma once

// A TX2 field query held as data: its program tag, its columns (name and expression, the key last)
// and the lines after the column list. The CT-e and MDF-e queries are written from it.

#include <utility>
#include <vector>

#include <QString>
#include <QStringList>

namespace tx2::sql {

using Coluna = std::pair<const char*, const char*>; // name, expression

struct Definicao {
    int tag;
    std::vector<Coluna> colunas; // the fields, the AUX columns, the key last
    std::vector<const char*> resto;
};

inline QStringList camposDe(const Definicao& d)
{
    QStringList nomes;
    for (const Coluna& c : d.colunas)
        nomes << QString::fromLatin1(c.first);
    return nomes;
}

inline QStringList textoDe(const Definicao& d)
{
    QStringList linhas { QStringLiteral("SELECT /*PRG #%1*/").arg(d.tag) };
    for (std::size_t i = 0; i < d.colunas.size(); ++i)
        // Quoted aliases keep the names' case, as the field lines need them.
        linhas << QStringLiteral("       %1 \"%2\"%3")
                      .arg(QString::fromUtf8(d.colunas[i].second), QString::fromLatin1(d.colunas[i].first),
                          i + 1 < d.colunas.size() ? QStringLiteral(",") : QString());
    for (const char* l : d.resto)
        linhas << QString::fromUtf8(l);
    return linhas;
}

} // namespace tx2::sql
