// The conference print of the NF-e generation for 1,000 notes (a page group each, with its items
// and invoices) over the scripted server, against a floor laid out by the same report layer: one
// plain banded report over the same header and item rows, read by one statement, a group a page
// with every header column and a detail line with every item column. The program of bench_layouts
// prints "conference 1000 notes: report / plain report = X.XX (goal <= 2)".

#include <QList>
#include <QString>

#include "frame/U_NORVA.h"
#include "platform/db/Database.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/db/scripted/Server.h"
#include "platform/report/DatasetPipeline.h"
#include "platform/report/Document.h"
#include "platform/report/Report.h"
#include "printing/purchase/U_NFe.h"
#include "printing/purchase/tests/ConferenciaDados.h"

#include <benchmark/benchmark.h>

namespace {

using db::FieldType;
using db::scripted::Answer;

// Both benchmarks draw on these two counts, so they print the same load: 1,000 notes of 3 items,
// or 3,000 item rows.
constexpr int kNotas = 1000;
constexpr int kItensNota = 3;

// Note keys 700 to 1699, as doubles.
QList<double> chaves()
{
    QList<double> lista;
    for (int n = 0; n < kNotas; ++n)
        lista << 700.0 + n;
    return lista;
}

// The scripted database both benchmarks run on. The connection holds on to the server and is
// attached to the database, so the members are declared in that order and destroyed in reverse.
struct Banco {
    Banco()
    {
        banco.Attach(conexao);
        // Gives all 1,000 notes whatever the call's parameters hold; the predicate accepts every
        // key.
        server.addHandler(QStringLiteral("FROM NORVA_NFE.VW_NFE2 N"), [](db::scripted::Call&) {
            return conferencia_dados::notas(chaves(), [](double) { return true; });
        });
        // Items are made for the one note bound to the parameter "nota", and the invoice handler
        // below works the same way.
        server.addHandler(QStringLiteral("from norva_nfe.vw_item_nfe2 i"), [](db::scripted::Call& c) {
            return conferencia_dados::itens(c.value(QStringLiteral("nota")).toInt(), kItensNota);
        });
        server.addHandler(QStringLiteral("from norva_nfe.vw_fatura2 f"), [](db::scripted::Call& c) {
            return conferencia_dados::faturas(c.value(QStringLiteral("nota")).toInt(), 1);
        });
        // Columns but no rows: the logo look-up succeeds and finds nothing.
        server.addResult(QStringLiteral("SELECT LOGOTIPO FROM NORVA_FIS.EMPRESA"),
            { { QStringLiteral("LOGOTIPO"), FieldType::Blob } }, std::vector<db::scripted::Row> {});
        // The floor's one statement: every header row joined with each of its item rows.
        server.addHandler(QStringLiteral("^SELECT NOTAS_E_ITENS"), [](db::scripted::Call&) {
            const Answer notas = conferencia_dados::notas(chaves(), [](double) { return true; });
            std::vector<db::Column> colunas = notas.columns;
            // Asked for one row only to learn the item columns.
            const Answer modelo = conferencia_dados::itens(0, 1);
            // ID_NOTA_FISCAL already comes with the header columns, so the item's copy is dropped.
            // It is dropped by name here and by position below, where the cells start at 1;
            // columns and cells line up only while it is the item's first column.
            for (const db::Column& c : modelo.columns)
                if (c.name != u"ID_NOTA_FISCAL")
                    colunas.push_back(c);
            std::vector<db::scripted::Row> linhas;
            for (const db::scripted::Row& nota : notas.rows) {
                // The second cell of a header row is the number its items are made from. A note's
                // 3 rows come out one after the other, as the report's group on ID_NOTA_FISCAL
                // needs.
                const Answer itens = conferencia_dados::itens(nota[1].toInt(), kItensNota);
                for (const db::scripted::Row& item : itens.rows) {
                    db::scripted::Row linha = nota;
                    for (std::size_t c = 1; c < item.size(); ++c)
                        linha.push_back(item[c]);
                    linhas.push_back(std::move(linha));
                }
            }
            return Answer::result(colunas, linhas);
        });
    }
    db::scripted::Server server;
    db::scripted::Connection conexao { server };
    db::Database banco { QString::fromLatin1(kDataBase) };
};

void BM_ConferenciaRelatorio(benchmark::State& state)
{
    // Declared before the form, so the database is there when the form is built and outlives it.
    // None of this set-up is timed.
    Banco banco;
    TF_NFe nfe(nullptr);
    int paginas = 0;
    for (auto _ : state) {
        // The document lives inside the loop body, so freeing it is timed along with building it.
        const report::Document documento = nfe.Conferencia();
        paginas = documento.pageCount();
        benchmark::DoNotOptimize(paginas);
    }
    state.counters["pages"] = paginas;
    // The library multiplies the value by the iterations and divides by the time: 10 rounds in 2
    // seconds give 5,000 notes/s.
    state.counters["notes/s"]
        = benchmark::Counter(double(kNotas), benchmark::Counter::kIsIterationInvariantRate);
}

void BM_ConferenciaRelatorioSimples(benchmark::State& state)
{
    Banco banco;
    db::Query dados(QString::fromLatin1(kDataBase));
    dados.SQL().Add(QStringLiteral("SELECT NOTAS_E_ITENS"));
    report::PipelineRegistry pipelines;
    // The report finds its rows by this name, so it must equal pipelineName below.
    pipelines.add(std::make_unique<report::DatasetPipeline>(QStringLiteral("dados"), dados));
    report::Report relatorio(QStringLiteral("simples"));
    relatorio.pipelineName = QStringLiteral("dados");
    relatorio.page.paper = report::PaperSize::A4;
    report::Group& grupo = relatorio.addGroup(QStringLiteral("nota"), QStringLiteral("ID_NOTA_FISCAL"));
    grupo.newPage = true;
    report::Band& detalhe = relatorio.addBand(report::BandKind::Detail, QStringLiteral("item"), 4);
    // Opened once, untimed, because the layout is built from the field list.
    dados.Open();
    // The joined statement puts the header columns first, so this count is the index of the first
    // item field.
    const int camposNota = int(conferencia_dados::notas({ 700 }, [](double) { return true; }).columns.size());
    for (int f = 0; f < dados.FieldCount(); ++f) {
        const QString nome = dados.Fields(f)->FieldName();
        const bool daNota = f < camposNota;
        report::Band& banda = daNota ? grupo.header() : detalhe;
        const int posicao = daNota ? f : f - camposNota;
        // Six fields to a line, 32 apart and 30 wide. Header field 8 goes to x = 64, y = 4; item
        // fields count from 0 again and all stay at y = 0.
        report::Element& e
            = banda.add(report::ElementKind::DataText, QStringLiteral("e") + QString::number(f),
                (posicao % 6) * 32.0, daNota ? (posicao / 6) * 4.0 : 0, 30, 4);
        e.field = nome;
        e.font.size = 8;
    }
    // Room for ten header lines of 4, or 60 fields.
    grupo.header().height = 40;
    dados.Close();
    int paginas = 0;
    for (auto _ : state) {
        // Each round starts from a closed dataset, so no rows are carried over from the round
        // before.
        dados.Close();
        const report::Document documento = relatorio.run(pipelines);
        paginas = documento.pageCount();
        benchmark::DoNotOptimize(paginas);
    }
    state.counters["pages"] = paginas;
    state.counters["notes/s"]
        = benchmark::Counter(double(kNotas), benchmark::Counter::kIsIterationInvariantRate);
}

BENCHMARK(BM_ConferenciaRelatorioSimples)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ConferenciaRelatorio)->Unit(benchmark::kMillisecond);

} // namespace
