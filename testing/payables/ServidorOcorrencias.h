/*
 * Plays the occurrence tables of a payable title from in-memory vectors, so a form can run against
 * a scripted server. instala registers one handler per statement pattern; the reading handlers
 * build their rows when called, and the insert and delete handlers change ocorrencias, so a later
 * read sees an earlier write. The handlers capture this, so the object must stay at the same
 * address while the server can call them, but a test may change its members between calls.
 */
#pragma once

// A scripted NORVA_FIN of a payable title's occurrences: the type catalogue with the user's
// permission on each type, the title's occurrences as the table holds them, and the user's right
// to delete occurrences. Installed before ServidorTituloPagar, whose rules it precedes.

#include <functional>
#include <vector>

#include <QDateTime>
#include <QVariant>

#include "platform/db/scripted/Server.h"

namespace titulos_teste {

struct TipoOcorrenciaTeste {
    double id;
    QString descricao;
    int complemento = 0;
    QString tipoComplemento = {};
    QString campoModificacao = {};
    // Only the value 1 lets occurrences of this type count in the latest-date query.
    int atualizaTitulo = 0;
    int permitido = 1;
};

struct OcorrenciaTeste {
    double id;
    double tipo;
    QString complemento;
    QString observacao = {};
    QDateTime criacao = {};
    QVariant nota = {};
    QString origem = {};
    QVariant logistica = {};
};

struct ServidorOcorrencias {
    using FieldType = db::FieldType;
    using Answer = db::scripted::Answer;
    using Call = db::scripted::Call;

    // The same key as ServidorTituloPagar::tituloFrete, so both servers describe one title.
    double titulo = 4711;
    std::vector<TipoOcorrenciaTeste> tipos;
    std::vector<OcorrenciaTeste> ocorrencias;
    // PERMITE_EXCLUIR_OCORRENCIA of the user's employee row; null for no row.
    QVariant permiteExcluir = 1.0;
    // What the table's database logic does to the title when an occurrence is written or deleted.
    std::function<void()> aoAlterar;

    // Returns a pointer into tipos, valid until that vector changes, or nullptr for an unknown id,
    // which the callers test for. With duplicate ids the first one wins.
    const TipoOcorrenciaTeste* tipo(double id) const
    {
        for (const auto& t : tipos)
            if (t.id == id)
                return &t;
        return nullptr;
    }

    // The list rule that ServidorTituloPagar has for HISTORICO_OCORRENCIA fits the delete
    // statement below too, which is why these rules must be installed first.
    void instala(db::scripted::Server& s)
    {
        s.addHandler(QStringLiteral("O\\.DESCRICAO DESCRICAO_OCORRENCIA"), [this](Call&) {
            std::vector<db::scripted::Row> linhas;
            for (const auto& o : ocorrencias) {
                const auto* t = tipo(o.tipo);
                // The values follow the column order below. An occurrence of an unknown type is
                // still listed, with null description and modification field. DATA is the creation
                // date at midnight.
                linhas.push_back({ o.id, o.tipo, titulo, QDateTime(o.criacao.date(), QTime()),
                    QStringLiteral("ESTOQUE01"), o.complemento, o.observacao, o.criacao, o.nota, o.origem,
                    t ? QVariant(t->descricao) : QVariant(), t ? QVariant(t->campoModificacao) : QVariant(),
                    o.observacao.left(250), o.logistica });
            }
            return Answer::result(
                { { "ID_HISTORICO_OCORRENCIA", FieldType::Float },
                    { "ID_OCORRENCIA_PAGAR", FieldType::Float },
                    { "SEQUENCIAL_TITULO_PAGAR", FieldType::Float }, { "DATA", FieldType::DateTime },
                    { "USUARIO", FieldType::String, 30 }, { "COMPLEMENTO", FieldType::String, 100 },
                    { "OBSERVACAO", FieldType::String, 1024 }, { "DATA_CRIACAO", FieldType::DateTime },
                    { "SEQUENCIAL_NOTA_ENTRADA", FieldType::Float }, { "ORIGEM", FieldType::String, 1 },
                    { "DESCRICAO_OCORRENCIA", FieldType::String, 60 },
                    { "CAMPO_MODIFICACAO", FieldType::String, 1 },
                    { "OBSERVACAO_MOSTRAR", FieldType::String, 250 },
                    { "ID_OCORRENCIA_LOGISTICA", FieldType::Float } },
                linhas);
        });
        s.addHandler(
            QStringLiteral("PERMISSAO_USUARIO\\(O\\.ID_OCORRENCIA_PAGAR\\)\\s+PERMISSAO"), [this](Call& c) {
                std::vector<db::scripted::Row> linhas;
                // An unknown type gives no row here, not a row with permission 0.
                if (const auto* t = tipo(c.value(QStringLiteral("ID_OCORRENCIA_PAGAR")).toDouble()))
                    linhas.push_back({ t->descricao, double(t->complemento), t->tipoComplemento,
                        t->campoModificacao, double(t->atualizaTitulo), double(t->permitido) });
                return Answer::result(
                    { { "DESCRICAO", FieldType::String, 60 }, { "COMPLEMENTO", FieldType::Float },
                        { "TIPO_COMPLEMENTO", FieldType::String, 1 },
                        { "CAMPO_MODIFICACAO", FieldType::String, 1 },
                        { "ATUALIZA_TITULO", FieldType::Float }, { "PERMISSAO", FieldType::Float } },
                    linhas);
            });
        s.addHandler(QStringLiteral("PERMITE_EXCLUIR_OCORRENCIA"), [this](Call& c) {
            const auto* t = tipo(c.value(QStringLiteral("ID_OCORRENCIA_PAGAR")).toDouble());
            // One row in any case: permiteExcluir goes out as set, null included, and an unknown
            // type has permission 0.
            return Answer::result({ { "PERMITE", FieldType::Float }, { "PERMISSAO", FieldType::Float } },
                { { permiteExcluir, t ? double(t->permitido) : 0.0 } });
        });
        s.addHandler(QStringLiteral("MAX\\(H\\.DATA_CRIACAO\\) DATA_CRIACAO"), [this](Call&) {
            // Stays null if no type with atualizaTitulo 1 occurs, so the answer is one row with a
            // null date, as MAX over no rows gives. Occurrences at 10:00 and 12:00 of such a type
            // and one at 15:00 of another type give 12:00.
            QVariant ultima;
            for (const auto& o : ocorrencias) {
                const auto* t = tipo(o.tipo);
                if (t && t->atualizaTitulo == 1 && (ultima.isNull() || o.criacao > ultima.toDateTime()))
                    ultima = o.criacao;
            }
            return Answer::result({ { "DATA_CRIACAO", FieldType::DateTime } }, { { ultima } });
        });
        s.addHandler(QStringLiteral("INTO NORVA_FIN\\.HISTORICO_OCORRENCIA"), [this](Call& c) {
            // The stored fields end at criacao; nota, origem and logistica keep their empty
            // defaults. The push comes before the hook so that aoAlterar sees the new occurrence.
            ocorrencias.push_back({ c.value(QStringLiteral("ID_HISTORICO_OCORRENCIA")).toDouble(),
                c.value(QStringLiteral("ID_OCORRENCIA_PAGAR")).toDouble(),
                c.value(QStringLiteral("COMPLEMENTO")).toString(),
                c.value(QStringLiteral("OBSERVACAO")).toString(),
                c.value(QStringLiteral("DATA_CRIACAO")).toDateTime() });
            if (aoAlterar)
                aoAlterar();
            return Answer::affected(1);
        });
        s.addHandler(QStringLiteral("FROM NORVA_FIN\\.HISTORICO_OCORRENCIA\\s+WHERE ID_HISTORICO_OCORRENCIA"),
            [this](Call& c) {
                const double id = c.value(QStringLiteral("OLD_ID_HISTORICO_OCORRENCIA")).toDouble();
                // Erased before the hook runs, so aoAlterar works on the list without this
                // occurrence.
                std::erase_if(ocorrencias, [id](const OcorrenciaTeste& o) { return o.id == id; });
                if (aoAlterar)
                    aoAlterar();
                return Answer::affected(1);
            });
    }
};

} // namespace titulos_teste
