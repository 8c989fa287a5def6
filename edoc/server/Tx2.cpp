#include "edoc/server/Tx2.h"

#include "frame/U_NORVA_Texto.h"
#include "platform/db/Dataset.h"
#include "platform/db/Field.h"

namespace tx2 {

namespace {

QString linhaCampo(const QString& nome, const QString& valor)
{
    // A value of one line only needs its blanks trimmed.
    const bool variasLinhas = valor.contains(u'\n') || valor.contains(u'\r');
    return nome + u'=' + (variasLinhas ? JuntaLinhas(valor).trimmed() : valor.trimmed());
}

} // namespace

QString IncluirParte(const QString& grupo)
{
    return QStringLiteral("INCLUIRPARTE=") + grupo;
}

QString SalvarParte(const QString& grupo)
{
    return QStringLiteral("SALVARPARTE=") + grupo;
}

void adicionarCamposTX2(QStringList& linhas, const db::Dataset& query)
{
    const int colunas = query.FieldCount();
    if (colunas < 2)
        return;
    for (int i = 0; i < colunas - 1; ++i) {
        const db::Field* campo = query.Fields(i);
        if (campo->IsNull())
            continue;
        linhas << linhaCampo(campo->FieldName(), campo->AsString());
    }
}

Registro Registro::daLinha(const db::Dataset& query)
{
    Registro r;
    const int colunas = query.FieldCount();
    r.m_campos.reserve(colunas > 0 ? colunas - 1 : 0);
    for (int i = 0; i < colunas - 1; ++i) {
        const db::Field* campo = query.Fields(i);
        r.m_campos.push_back(
            { campo->FieldName(), campo->IsNull() ? QVariant() : QVariant(campo->AsString()) });
    }
    return r;
}

int Registro::indice(const QString& nome) const
{
    // Field names are plain ASCII: names of another length never match, so most are passed over
    // without a comparison.
    for (int i = 0; i < m_campos.size(); ++i) {
        const QString& n = m_campos[i].nome;
        if (n.size() == nome.size() && n.compare(nome, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

QVariant Registro::valor(const QString& nome) const
{
    const int i = indice(nome);
    return i < 0 ? QVariant() : m_campos[i].valor;
}

void Registro::define(const QString& nome, const QVariant& valor)
{
    const int i = indice(nome);
    if (i >= 0)
        m_campos[i].valor = valor.isNull() ? QVariant() : QVariant(valor.toString());
}

QVariant Registro::retira(const QString& nome)
{
    const int i = indice(nome);
    if (i < 0)
        return {};
    QVariant v = m_campos[i].valor;
    m_campos.remove(i);
    return v;
}

void Registro::escreve(QStringList& linhas) const
{
    for (const Campo& c : m_campos)
        if (!c.valor.isNull())
            linhas << linhaCampo(c.nome, c.valor.toString());
}

} // namespace tx2
