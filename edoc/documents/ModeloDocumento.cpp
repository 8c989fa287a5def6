/*
 * Reads document templates within the current user's access and turns their stored queries into
 * components that fill office files or feed a report. LeModeloDocumento fetches the template row;
 * CriaComponentesModelo then checks each stored command and builds a query and a data source for
 * it in m_componentes. PreencheDocumento walks those queries, so they have to be built before it,
 * while CarregaRelatorio only parses the template's text. A new build or the engine's destruction
 * drops the earlier components together with their pipelines.
 */
#include "edoc/documents/ModeloDocumento.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QUuid>

#include "frame/U_NORVA.h"
#include "platform/core/ModuleError.h"
#include "platform/db/Field.h"
#include "platform/db/SqlText.h"
#include "platform/report/DatasetPipeline.h"
#include "platform/report/ReportXml.h"
#include "platform/sys/OfficeTemplate.h"
#include "platform/sys/Paths.h"

namespace {

// Whether a ";" stands outside quotes and comments before the end (a trailing one is allowed).
bool variasInstrucoes(const QString& sql)
{
    QString texto = sql.trimmed();
    // Only an unbroken run at the end is dropped: "select 1 from dual;;" passes as one statement,
    // but in "select 1 from dual; ;" the first semicolon remains and is found by the scan.
    while (texto.endsWith(u';'))
        texto.chop(1);
    // One state per kind of text, so that a semicolon counts only in Codigo. A doubled quote
    // inside a string, as in 'it''s', closes and reopens it at once, which leaves the scan in the
    // right state.
    enum { Codigo, Aspas, Identificador, Linha, Bloco } estado = Codigo;
    for (qsizetype i = 0; i < texto.size(); ++i) {
        const QChar c = texto.at(i);
        const QChar proximo = i + 1 < texto.size() ? texto.at(i + 1) : QChar();
        switch (estado) {
        case Codigo:
            if (c == u'\'')
                estado = Aspas;
            else if (c == u'"')
                estado = Identificador;
            else if (c == u'-' && proximo == u'-')
                estado = Linha;
            else if (c == u'/' && proximo == u'*')
                estado = Bloco, ++i;
            else if (c == u';')
                return true;
            break;
        case Aspas:
            if (c == u'\'')
                estado = Codigo;
            break;
        case Identificador:
            if (c == u'"')
                estado = Codigo;
            break;
        case Linha:
            if (c == u'\n')
                estado = Codigo;
            break;
        case Bloco:
            if (c == u'*' && proximo == u'/')
                estado = Codigo, ++i;
            break;
        }
    }
    return false;
}

} // namespace

// A condition to append to a WHERE clause; the outer query must give NORVA.MODELO_DOCUMENTO the
// alias M. EXISTS keeps one row per template even when the user reaches it through several groups.
QString AcessoModeloDocumento()
{
    return QStringLiteral("EXISTS (SELECT 1 FROM NORVA.GRUPO_DOCUMENTO_PASTA GP, NORVA.GRUPO_DOCUMENTO G,\n"
                          "                       NORVA.GRUPO_DOCUMENTO_USUARIO GU\n"
                          "                 WHERE GP.ID_GRUPO_DOCUMENTO_PASTA = M.ID_GRUPO_DOCUMENTO_PASTA\n"
                          "                   AND G.ID_GRUPO_DOCUMENTO = GP.ID_GRUPO_DOCUMENTO\n"
                          "                   AND GU.ID_GRUPO_DOCUMENTO = G.ID_GRUPO_DOCUMENTO\n"
                          "                   AND GU.USUARIO = TRIM(USER))");
}

TModeloDocumento LeModeloDocumento(double idModelo)
{
    auto q = NovaQuery();
    q->SQL().Add(
        QStringLiteral("SELECT /*PRG #7730*/ M.ID_MODELO_DOCUMENTO, M.DESCRICAO, M.TIPO, M.NOME_ARQUIVO, "
                       "M.MODELO\n"
                       "  FROM NORVA.MODELO_DOCUMENTO M\n"
                       " WHERE M.ID_MODELO_DOCUMENTO = :ID_MODELO_DOCUMENTO\n"
                       "   AND ")
        + AcessoModeloDocumento());
    q->ParamByName(QStringLiteral("ID_MODELO_DOCUMENTO"))->SetAsFloat(idModelo);
    q->Open();
    // An unknown number and a template outside the user's groups give the same default-built
    // result, so the caller cannot tell them apart.
    return q->IsEmpty() ? TModeloDocumento() : ModeloDaLinha(*q);
}

// Reads the row the dataset stands on, which must carry all five columns named here.
TModeloDocumento ModeloDaLinha(const db::Dataset& linha)
{
    TModeloDocumento m;
    m.id = linha.FieldByName(QStringLiteral("ID_MODELO_DOCUMENTO"))->AsFloat();
    m.descricao = linha.FieldByName(QStringLiteral("DESCRICAO"))->AsString();
    m.tipo = linha.FieldByName(QStringLiteral("TIPO"))->AsString();
    m.nomeArquivo = linha.FieldByName(QStringLiteral("NOME_ARQUIVO"))->AsString();
    m.modelo = linha.FieldByName(QStringLiteral("MODELO"))->AsBytes();
    return m;
}

// Returns quietly for a single statement that starts with SELECT or WITH and throws otherwise. The
// query and template names serve only the message.
void ConfereComandoModelo(const QString& sql, const QString& consulta, const QString& modelo)
{
    const QString primeira = db::sqltext::firstWord(sql);
    if ((primeira == u"SELECT" || primeira == u"WITH") && !variasInstrucoes(sql))
        return;
    throw core::ModuleError(QStringLiteral("A consulta \"%1\" do modelo \"%2\" não é uma única consulta de "
                                           "leitura (SELECT) e não será executada. Verifique o cadastro de "
                                           "modelos!")
                                .arg(consulta, modelo));
}

// Keeps the last part of a path, with backslashes read as separators on every platform:
// "C:\docs\contrato.docx" gives "contrato.docx". A name with nothing left, such as ".." or one
// ending in a slash, becomes "modelo".
QString NomeArquivoSeguro(const QString& nome)
{
    QString plano = QFileInfo(QString(nome).replace(u'\\', u'/')).fileName();
    plano.remove(QStringLiteral(".."));
    plano = plano.trimmed();
    return plano.isEmpty() ? QStringLiteral("modelo") : plano;
}

TMotorModelo::TMotorModelo(Geracao geracao)
    : m_geracao(geracao)
{
}

TMotorModelo::~TMotorModelo()
{
    DestroiComponentesModelo();
}

// The same prefix names a query and looks up its master, so both uses must agree. A query CLIENTE
// is found as RBfc_CLIENTE under Documentos and as RBqry_CLIENTE under Parametros.
QString TMotorModelo::prefixo() const
{
    return m_geracao == Geracao::Documentos ? QStringLiteral("RBfc_") : QStringLiteral("RBqry_");
}

// Builds the queries without opening them, which leaves the caller room to set parameters. Queries
// marked PESQUISA are left out. If a command is refused midway, those already built stay until the
// next build or the destructor clears them.
void TMotorModelo::CriaComponentesModelo(double idModelo, char tipo)
{
    DestroiComponentesModelo();
    // The outer join keeps queries without a master, whose MASTER then reads as empty. The
    // ordering puts them first, so they are already in m_componentes when their details look for
    // them.
    auto q = NovaQuery(
        { "SELECT /*PRG #7730*/ Q.NOME, Q.COMANDO_SQL, QM.NOME MASTER, M.DESCRICAO",
            "  FROM NORVA.MODELO_DOCUMENTO_QUERY Q, NORVA.MODELO_DOCUMENTO_QUERY QM,",
            "       NORVA.MODELO_DOCUMENTO M", " WHERE Q.ID_MODELO_DOCUMENTO = :ID_MODELO_DOCUMENTO",
            "   AND M.ID_MODELO_DOCUMENTO = Q.ID_MODELO_DOCUMENTO", "   AND NVL(Q.PESQUISA, 0) = 0",
            "   AND QM.ID_MODELO_DOCUMENTO_QUERY(+) = Q.ID_QUERY_MASTER",
            " ORDER BY NVL(Q.ID_QUERY_MASTER, 0), Q.ID_MODELO_DOCUMENTO_QUERY" },
        { { "ID_MODELO_DOCUMENTO", idModelo } });
    q->Open();
    for (; !q->Eof(); q->Next()) {
        auto c = std::make_unique<Componente>();
        c->nome = q->FieldByName(QStringLiteral("NOME"))->AsString();
        c->master = q->FieldByName(QStringLiteral("MASTER"))->AsString();
        const QString sql = q->FieldByName(QStringLiteral("COMANDO_SQL"))->AsString();
        ConfereComandoModelo(sql, c->nome, q->FieldByName(QStringLiteral("DESCRICAO"))->AsString());
        c->query = std::make_unique<db::Query>(QString::fromLatin1(kDataBase));
        c->query->SetName(prefixo() + c->nome);
        c->query->SQL().Add(sql);
        c->fonte = std::make_unique<db::DataSource>(c->query.get());
        if (m_geracao == Geracao::Documentos && !c->master.isEmpty()) {
            // A detail reads its parameters from the master's row of the same names.
            if (db::Query* master = consulta(prefixo() + c->master))
                for (const auto& m : m_componentes)
                    if (m->query.get() == master)
                        c->query->SetDataSource(m->fonte.get());
        } else if (m_geracao == Geracao::Documentos) {
            // The handler needs its own copy of the name, because c is moved into m_componentes at
            // the end of this round.
            const QString nome = c->nome;
            c->query->AfterScroll = [this, nome](db::Dataset&) { AtualizaConsultasDetalhe(nome); };
        }
        // The pipeline goes by the plain name without prefix, and DestroiComponentesModelo removes
        // it by that same name.
        if (tipo == 'R')
            m_pipelines.add(std::make_unique<report::DatasetPipeline>(c->nome, *c->fonte));
        m_componentes.push_back(std::move(c));
    }
}

void TMotorModelo::DestroiComponentesModelo()
{
    // Pipelines go first, since each was built on the data source of a component destroyed below.
    for (const auto& c : m_componentes)
        m_pipelines.remove(c->nome);
    // Details first: they point at their master's data source.
    while (!m_componentes.empty())
        m_componentes.pop_back();
}

// Expects the full name with its prefix, ignores case and returns null when nothing matches. The
// engine keeps ownership, so the pointer lasts only until the components are next destroyed.
db::Query* TMotorModelo::consulta(const QString& nomeComponente) const
{
    for (const auto& c : m_componentes)
        if (c->query->Name().compare(nomeComponente, Qt::CaseInsensitive) == 0)
            return c->query.get();
    return nullptr;
}

QStringList TMotorModelo::nomesComponentes() const
{
    QStringList nomes;
    for (const auto& c : m_componentes)
        nomes << c->query->Name();
    return nomes;
}

// Called from a master's AfterScroll with the plain name, which is also how c->master is stored; a
// prefixed name would match nothing.
void TMotorModelo::AtualizaConsultasDetalhe(const QString& master)
{
    for (const auto& c : m_componentes) {
        if (c->master.compare(master, Qt::CaseInsensitive) != 0)
            continue;
        // A linked detail reopens itself when its master scrolls; one left closed opens now.
        try {
            if (!c->query->Active())
                c->query->Open();
        } catch (const std::exception&) {
            // A detail that cannot be read leaves the master's document as it is.
        }
    }
}

// Writes one file per row of each query without a master and returns the paths in order. The
// number runs on across queries: two rows from one and three from the next give files 1 to 5.
QStringList TMotorModelo::PreencheDocumento(
    const TModeloDocumento& modelo, const QString& nomeArquivo, bool reabre, bool umaSemDados)
{
    const sys::OfficeTemplate documento(modelo.modelo);
    if (m_pasta.isEmpty()) {
        const QString privada = sys::privateTempFolder();
        if (privada.isEmpty())
            throw core::ModuleError(
                QStringLiteral("Não há pasta temporária própria do usuário para o modelo."));
        // Made once per engine and reused by later calls. The random part keeps two engines from
        // writing into the same folder.
        m_pasta = privada + QStringLiteral("modelos-") + QUuid::createUuid().toString(QUuid::WithoutBraces)
            + u'/';
        QDir().mkpath(m_pasta);
    }
    const QFileInfo nome(NomeArquivoSeguro(nomeArquivo));
    const QString extensao = documento.format() == sys::OfficeTemplate::Format::Odt ? QStringLiteral(".odt")
                                                                                    : QStringLiteral(".docx");
    // The extension is dropped only if it fits the template's format: for a docx template
    // "contrato.docx" becomes "contrato-1.docx", while "contrato.v2" becomes "contrato.v2-1.docx".
    const QString base = nome.suffix().compare(extensao.mid(1), Qt::CaseInsensitive) == 0
        ? nome.completeBaseName()
        : nome.fileName();
    QStringList arquivos;
    const auto escreve = [&](const QHash<QString, QString>& valores) {
        const QString caminho
            = QStringLiteral("%1%2-%3%4").arg(m_pasta, base).arg(arquivos.size() + 1).arg(extensao);
        // A later call with the same name starts again at 1, so the file of the earlier call is
        // removed first.
        QFile::remove(caminho);
        documento.fillTo(caminho, valores);
        arquivos << caminho;
    };
    bool temConsulta = false;
    for (const auto& c : m_componentes) {
        if (!c->master.isEmpty())
            continue;
        temConsulta = true;
        db::Query& q = *c->query;
        // Closing makes the query run again with its present parameter values; without reabre an
        // open result is reused and merely rewound by First.
        if (reabre)
            q.Close();
        if (!q.Active())
            q.Open();
        for (q.First(); !q.Eof(); q.Next()) {
            QHash<QString, QString> valores;
            // Keys are upper case whatever the column's spelling; if two columns end up with the
            // same key, the later one wins.
            for (int i = 0; i < q.FieldCount(); ++i)
                valores.insert(q.Fields(i)->FieldName().toUpper(), q.Fields(i)->AsString());
            escreve(valores);
        }
    }
    // A query that returned no rows still counts as a query, so the list stays empty in that case.
    // The single file without values is only for a template that has no master query at all.
    if (!temConsulta && umaSemDados)
        escreve({});
    return arquivos;
}

// The caller owns the report returned. An empty template fails the first test, as its text does
// not start with "<".
std::unique_ptr<report::Report> TMotorModelo::CarregaRelatorio(const TModeloDocumento& modelo)
{
    const QString texto = QString::fromUtf8(modelo.modelo).trimmed();
    if (!texto.startsWith(u'<'))
        throw core::ModuleError(
            QStringLiteral("O modelo \"%1\" não está no formato de relatório deste sistema e "
                           "não pode ser lido.")
                .arg(modelo.descricao));
    try {
        return report::reportFromXml(texto);
    } catch (const report::Error& e) {
        // The parser's error is turned into a ModuleError that names the template, so both kinds
        // of unreadable template reach the caller as the same type.
        throw core::ModuleError(
            QStringLiteral("O modelo \"%1\" não está no formato de relatório deste sistema: %2")
                .arg(modelo.descricao, QString::fromUtf8(e.what())));
    }
}
