#pragma once

// Document templates kept in NORVA.MODELO_DOCUMENTO: word-processor files whose "<<COLUMN>>"
// markers are filled from the rows of the template's own queries, or report definitions in the
// report XML of platform/report. TMotorModelo builds a template's data queries, fills a copy of the
// file per row and previews or prints it, or runs the report over the queries' pipelines. It holds
// no window: the print forms hand it the template and the way out.

#include <map>
#include <memory>
#include <vector>

#include <QByteArray>
#include <QString>
#include <QStringList>

#include "platform/db/DataSource.h"
#include "platform/db/Query.h"
#include "platform/report/Pipeline.h"
#include "platform/report/Report.h"

// A template's row.
struct TModeloDocumento {
    double id = 0;
    QString descricao;
    QString tipo; // "R" a report definition; anything else a word-processor file
    QString nomeArquivo;
    QByteArray modelo;

    bool relatorio() const { return tipo == u"R"; }
};

// The template of the current row of a query that reads the template's columns by their names.
TModeloDocumento ModeloDaLinha(const db::Dataset& linha);

// The template of that id whose folder the database user may see; id 0 when there is none.
TModeloDocumento LeModeloDocumento(double idModelo);

// The condition, on a template aliased M, that its folder's group lists the database user (the
// user name compared as it stands, so "_" is no wildcard).
QString AcessoModeloDocumento();

// A template query's text may run only when it is one statement that reads (SELECT or WITH); any
// other text throws core::ModuleError naming the query and the template.
void ConfereComandoModelo(const QString& sql, const QString& consulta, const QString& modelo);

// A file name from the database as a plain name in our own folder: separators and ".." go, an empty
// name becomes "modelo".
QString NomeArquivoSeguro(const QString& nome);

class TMotorModelo {
public:
    // The two generations of the engine: the CT-e documents print names its queries "RBfc_" and
    // links a detail query to its master's row; the template print names them "RBqry_", leaves
    // details unlinked and types their parameters from the template's parameters.
    enum class Geracao { Documentos, Parametros };

    explicit TMotorModelo(Geracao geracao);
    ~TMotorModelo();

    // The data queries of the template (top-level first), each with its data source and, for a
    // report ('R'), its pipeline under the query's name. Replaces what was built before.
    void CriaComponentesModelo(double idModelo, char tipo);
    void DestroiComponentesModelo();

    // A query by its component name ("RBfc_NOME", "RBqry_NOME"); null when there is none.
    db::Query* consulta(const QString& nomeComponente) const;
    QStringList nomesComponentes() const;
    report::PipelineRegistry& pipelines() { return m_pipelines; }

    // One filled copy per row of each top-level data query, written in a private folder of this
    // run under the template's file name and numbered by row; returns their paths. `reabre` reopens
    // the queries (else they open when closed); `umaSemDados` writes one unfilled copy when the
    // template has no top-level query.
    QStringList PreencheDocumento(
        const TModeloDocumento& modelo, const QString& nomeArquivo, bool reabre, bool umaSemDados);

    // The report definition of a report template; a template in another format is refused
    // (core::ModuleError naming it).
    static std::unique_ptr<report::Report> CarregaRelatorio(const TModeloDocumento& modelo);

private:
    struct Componente {
        QString nome;
        QString master;
        std::unique_ptr<db::DataSource> fonte;
        std::unique_ptr<db::Query> query;
    };

    QString prefixo() const;
    void AtualizaConsultasDetalhe(const QString& master);

    Geracao m_geracao;
    std::vector<std::unique_ptr<Componente>> m_componentes;
    report::PipelineRegistry m_pipelines;
    QString m_pasta;
};
