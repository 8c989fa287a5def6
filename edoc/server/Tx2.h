#pragma once

// The TX2 text every electronic document is written as before the manager (or the in-process
// component) takes it: field lines NAME=value grouped by marker lines.

#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>

namespace db {
class Dataset;
}

namespace tx2 {

// Markers of the NF-e text.
inline constexpr auto kIncluir = "INCLUIR";
inline constexpr auto kSalvar = "SALVAR";
inline constexpr auto kIncluirItem = "INCLUIRITEM";
inline constexpr auto kSalvarItem = "SALVARITEM";
inline constexpr auto kIncluirCobranca = "INCLUIRCOBRANCA";
inline constexpr auto kSalvarCobranca = "SALVARCOBRANCA";
QString IncluirParte(const QString& grupo);
QString SalvarParte(const QString& grupo);

// The field lines of the dataset's current row: every column but the last (the row's key), in
// column order, named as the database reports it; NULL leaves the field out, a blank writes
// "NAME=" and nothing, a value's lines are joined by single blanks and trimmed. A dataset of fewer
// than two columns writes nothing.
void adicionarCamposTX2(QStringList& linhas, const db::Dataset& query);

// One row of a field query taken out of its dataset so that the rules of a group can change it
// before it is written: the fields in column order, the key left out. Names are found without
// regard to case. Columns named AUX_… carry facts a rule reads; the rule takes them out (retira)
// so that only the group's own fields are written.
class Registro {
public:
    static Registro daLinha(const db::Dataset& query);

    bool tem(const QString& nome) const { return indice(nome) >= 0; }
    // The field's value; null when it is absent or NULL.
    QVariant valor(const QString& nome) const;
    QString texto(const QString& nome) const { return valor(nome).toString().trimmed(); }
    // Sets a field the row has (its place is kept); a field the row lacks stays absent.
    void define(const QString& nome, const QVariant& valor);
    void anula(const QString& nome) { define(nome, QVariant()); }
    // Removes the field and gives its value.
    QVariant retira(const QString& nome);

    // The field lines by the writer's rules.
    void escreve(QStringList& linhas) const;

private:
    int indice(const QString& nome) const;
    struct Campo {
        QString nome;
        QVariant valor;
    };
    QVector<Campo> m_campos;
};

} // namespace tx2
