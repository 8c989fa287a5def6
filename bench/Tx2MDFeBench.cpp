// The TX2 of a manifest carrying 5,000 CT-e and NF-e over 100 unloading municipalities, as the
// builder writes it, against a floor that opens the same queries and writes the same rows in a
// plain loop. The ratio is printed by main (EdocBench.cpp).
#include <map>
#include <memory>

#include <QTemporaryDir>

#include "bench/BancoAtivo.h"
#include "edoc/native/U_eDoc_Nativo.h"
#include "edoc/server/Tx2MDFe.h"
#include "edoc/server/Tx2MDFeConsultas.h"
#include "edoc/support/ComponentesEdoc.h"
#include "frame/U_NORVA.h"
#include "platform/core/ScopedValue.h"
#include "platform/db/Database.h"
#include "platform/db/Field.h"
#include "platform/db/Param.h"
#include "platform/db/Query.h"
#include "platform/db/scripted/Server.h"
#include "platform/fiscal/Scripted.h"
#include "platform/ui/Application.h"

#include <benchmark/benchmark.h>

namespace {

using db::FieldType;
using db::scripted::Answer;
using Grupo = tx2::sql::mdfe::Grupo;

// Times the building of one manifest's text three ways over the same scripted answers: through
// GeradorTX2MDFe, through the native form's tab and through a hand-written loop. Each benchmark
// constructs its own Manifesto, which attaches a scripted server to the database named kDataBase
// and picks an answer by the group tag found in the statement. The answers ignore the bound
// values, so one small set of document rows is served again for every municipality. That setup
// stays outside the timed loops.
constexpr int kMunicipios = 100;
// Manifesto halves this in integers, 25 rows per kind, so it has to stay even: 100 municipalities
// x (25 + 25) gives the 5,000 documents.
constexpr int kPorMunicipio = 50; // half CT-e, half NF-e

const QString kChave = QStringLiteral("43241211222333000181580010000007011000007016");

std::vector<db::Column> colunas(Grupo g)
{
    std::vector<db::Column> c;
    const QStringList nomes = tx2::sql::mdfe::campos(g);
    // The last name of a group is taken as its numeric key and the others as text; linha fills its
    // values in the same order, so the two must change together.
    for (int i = 0; i < nomes.size(); ++i)
        c.push_back({ nomes[i], i + 1 == nomes.size() ? FieldType::Float : FieldType::String });
    return c;
}

// Every column of a row filled, the key last.
std::vector<QVariant> linha(Grupo g, double chave, const QString& primeiro = {})
{
    // With names A, B, K and key 7 the row is "valor 0", "valor 1", 7. A non-empty primeiro
    // replaces only the value of A.
    std::vector<QVariant> v;
    const QStringList nomes = tx2::sql::mdfe::campos(g);
    for (int i = 0; i + 1 < nomes.size(); ++i)
        v.push_back(
            i == 0 && !primeiro.isEmpty() ? QVariant(primeiro) : QVariant(QStringLiteral("valor %1").arg(i)));
    v.push_back(chave);
    return v;
}

struct Manifesto {
    // Declaration order matters: the connection is built on the server, and destruction runs in
    // reverse, so the database goes before the connection attached to it.
    db::scripted::Server server;
    db::scripted::Connection connection { server };
    db::Database database { QString::fromLatin1(kDataBase) };
    std::map<Grupo, Answer> respostas;

    Manifesto()
    {
        ui::ensureQt();
        database.Attach(connection);
        bench::ativa(database, QString::fromLatin1(kDataBase));
        // Every group first gets a result with its columns and no rows, so the handlers' at()
        // finds an entry even for groups that are not filled below, such as CT and NF.
        for (int g = 0; g < Grupo::kGrupos; ++g)
            respostas.emplace(Grupo(g), Answer::result(colunas(Grupo(g)), {}));
        std::vector<QVariant> cabecalho = linha(Grupo::Cabecalho, 701);
        const QStringList nomes = tx2::sql::mdfe::campos(Grupo::Cabecalho);
        // The position is looked up by name, so a reordered column list does no harm, but both
        // names must stay in campos(Cabecalho) because the index is not checked.
        cabecalho[std::size_t(nomes.indexOf(QStringLiteral("id_3")))] = QStringLiteral("MDFe") + kChave;
        cabecalho[std::size_t(nomes.indexOf(QStringLiteral("AUX_ENVIA_HASH")))] = QStringLiteral("0");
        respostas[Grupo::Cabecalho] = Answer::result(colunas(Grupo::Cabecalho), { cabecalho });
        std::vector<std::vector<QVariant>> municipios;
        // For m = 7 the row is "3500007", "MUNICIPIO 7", 3500007.0. The plain loop reads the
        // number back from the third column to bind it to the document queries.
        for (int m = 0; m < kMunicipios; ++m)
            municipios.push_back(
                { QString::number(3500000 + m), QStringLiteral("MUNICIPIO %1").arg(m), 3500000.0 + m });
        respostas[Grupo::MunicipioDescarga] = Answer::result(colunas(Grupo::MunicipioDescarga), municipios);
        for (Grupo g : { Grupo::CTe, Grupo::NFe }) {
            std::vector<std::vector<QVariant>> docs;
            for (int d = 0; d < kPorMunicipio / 2; ++d)
                docs.push_back(linha(g, d + 1.0, kChave));
            respostas[g] = Answer::result(colunas(g), docs);
        }
        for (Grupo g : { Grupo::MunicipioCarregamento, Grupo::Percurso, Grupo::ModalRodoviario,
                 Grupo::Condutor, Grupo::Seguro, Grupo::InfPag, Grupo::Comp, Grupo::InfPrazo })
            respostas[g] = Answer::result(colunas(g), { linha(g, 1) });
        // The escaped asterisk closes the number in the pattern, so a tag does not also match a
        // longer one that starts with the same digits. The lambda keeps this, so a Manifesto must
        // stay where it was built.
        for (int g = 0; g < Grupo::kGrupos; ++g)
            server.addHandler(QStringLiteral("PRG #%1\\*").arg(tx2::sql::mdfe::tag(Grupo(g))),
                [this, g](db::scripted::Call&) { return respostas.at(Grupo(g)); });
        server.addAffected(QStringLiteral("PRG #2921\\*"), 1);
    }
};

void BM_Tx2MDFe5000Documentos(benchmark::State& state)
{
    Manifesto manifesto;
    tx2::AmbienteTX2MDFe ambiente;
    // Both technical notes are answered as not in force without a query; the plain loop binds 0 to
    // its NT_ parameters to the same effect.
    ambiente.notaTecnicaVigente = [](const QString&, double, double) { return false; };
    ambiente.notaTecnica2021001Vigente = [](double) { return false; };
    for (auto _ : state) {
        TMDFe mdfe;
        mdfe.id_mdfe = 701;
        tx2::GeradorTX2MDFe(ambiente).gerarTX2MDFe(mdfe, 3001);
        benchmark::DoNotOptimize(mdfe.MDFe.size());
    }
}
BENCHMARK(BM_Tx2MDFe5000Documentos)->Unit(benchmark::kMillisecond);

// The in-process form's builder over the same manifest: the technical notes asked of the database
// (in force), a failed store told in the log panel.
void BM_Tx2MDFeNativo5000Documentos(benchmark::State& state)
{
    Manifesto manifesto;
    manifesto.server.addResult(QStringLiteral("NVL\\(M.MODELO_CODIGO_DOCUMENTO, '58'\\) MODELO"),
        { { "CODIGO_EMPRESA", FieldType::Float }, { "MODELO", FieldType::String } },
        { { 1.0, QStringLiteral("58") } });
    manifesto.server.addResult(QStringLiteral("datavigencianotatecnica"),
        { { "DATA_VIGENCIA", FieldType::DateTime } }, { { QDateTime(QDate(2022, 1, 1), QTime(0, 0)) } });
    // The server's date, 2024-12-20, falls after the 2022-01-01 start given above, which is what
    // puts the notes in force here.
    manifesto.server.addResult(QStringLiteral("SELECT SYSDATE FROM DUAL"),
        { { "SYSDATE", FieldType::DateTime } }, { { QDateTime(QDate(2024, 12, 20), QTime(10, 0)) } });
    fiscal::scripted::Server fiscal;
    const fiscal::ScopedFactory instalada { fiscal.factory() };
    const QTemporaryDir pasta;
    // Declared after pasta, so this guard is destroyed before the temporary directory is removed.
    const core::ScopedValue<QString> configuracao { edoc::detail::pastaConfiguracaoComponentes(),
        pasta.path() + u'/' };
    // One form serves all iterations, which keeps its construction out of the measured time.
    auto* form = new TF_eDoc_Nativo();
    for (auto _ : state) {
        TMDFe mdfe;
        mdfe.id_mdfe = 701;
        form->abaMDFeNativo.gerarTX2MDFe(mdfe, 3001);
        benchmark::DoNotOptimize(mdfe.MDFe.size());
    }
    // Called while the manifest's database, the fiscal factory and the folder still exist, so
    // anything released here can still reach them.
    ui::application().freeOwned();
}
BENCHMARK(BM_Tx2MDFeNativo5000Documentos)->Unit(benchmark::kMillisecond);

// The floor: the same queries opened with the same keys, every column of every row written
// between its two marker lines, the text stored.
void BM_Tx2MDFe5000DocumentosLacoSimples(benchmark::State& state)
{
    Manifesto manifesto;
    // Writes all rows of an open query, rewinding it first. The last field, the key, is left out
    // and null fields give no line; a query without rows adds nothing, not even the markers.
    const auto escreve = [](QStringList& l, db::Query& q) {
        for (q.First(); !q.Eof(); q.Next()) {
            l << QStringLiteral("incluir");
            for (int i = 0; i + 1 < q.FieldCount(); ++i)
                if (!q.Fields(i)->IsNull())
                    l << q.Fields(i)->FieldName() + u'=' + q.Fields(i)->AsString();
            l << QStringLiteral("salvar");
        }
    };
    // One query per group, indexed by the group's number. The SQL is assigned once, before timing,
    // and each iteration only rebinds and reopens.
    std::vector<std::unique_ptr<db::Query>> q(Grupo::kGrupos);
    for (int g = 0; g < Grupo::kGrupos; ++g) {
        q[std::size_t(g)] = NovaQuery();
        q[std::size_t(g)]->SQL().Assign(tx2::sql::mdfe::texto(Grupo(g)));
    }
    // Returns the query closed and bound but not open, so the caller can still set
    // CODIGO_MUNICIPIO_IBGE before Open.
    const auto abre = [&q](Grupo g) -> db::Query& {
        db::Query& c = *q[std::size_t(g)];
        c.Close();
        // Statements take different subsets of these parameters, so absent ones are skipped. The
        // first letter decides the value: ID_MDFE gets 701, the NT_ ones get 0.
        for (const char* p : { "ID_MDFE", "NT_2021_001", "NT_2021_002", "NT_2022_001" })
            if (db::Param* param = c.Params().FindParam(QString::fromLatin1(p)))
                param->SetAsFloat(p[0] == 'I' ? 701 : 0);
        return c;
    };
    for (auto _ : state) {
        QStringList l;
        for (int g = 0; g < Grupo::kGrupos; ++g) {
            const Grupo grupo = Grupo(g);
            // The four document groups depend on a municipality and are opened inside the loop
            // below; Averbacao is not opened here at all.
            if (grupo == Grupo::CTe || grupo == Grupo::CT || grupo == Grupo::NFe || grupo == Grupo::NF
                || grupo == Grupo::Averbacao)
                continue;
            db::Query& c = abre(grupo);
            c.Open();
            if (grupo != Grupo::MunicipioDescarga) {
                escreve(l, c);
                continue;
            }
            for (c.First(); !c.Eof(); c.Next()) {
                // Four queries are opened per municipality, 400 per iteration. CT and NF return no
                // rows but still cost their opening. Each has its own query object, so the cursor
                // of c is not disturbed.
                for (Grupo d : { Grupo::CTe, Grupo::CT, Grupo::NFe, Grupo::NF }) {
                    db::Query& docs = abre(d);
                    docs.ParamByName(QStringLiteral("CODIGO_MUNICIPIO_IBGE"))
                        ->SetAsFloat(c.Fields(2)->AsFloat());
                    docs.Open();
                    escreve(l, docs);
                }
            }
        }
        // The store is part of the measured time, as is joining the lines into a single text.
        auto grava = NovaQuery();
        grava->SQL().Assign(tx2::sql::mdfe::GravaTX2MDFe());
        grava->ParamByName(QStringLiteral("ARQUIVO_TX2"))->SetAsMemo(l.join(QStringLiteral("\r\n")));
        grava->ParamByName(QStringLiteral("ID_MDFE"))->SetAsFloat(701);
        grava->ExecSQL();
        benchmark::DoNotOptimize(l.size());
    }
}
BENCHMARK(BM_Tx2MDFe5000DocumentosLacoSimples)->Unit(benchmark::kMillisecond);

} // namespace
