// Converting 5,000 receivable-title rows into slip objects through the bank-slip field map against
// writing the same 59 values with the ordered JSON writer alone (goal: the map within 2 times the
// writer). The rows hold every column of the map, texts with accents and the amount as a float.
#include <cstdio>

#include "bench/MeanTimes.h"
#include "integrations/api/U_MapeamentoBoleto.h"
#include "platform/db/Field.h"
#include "platform/db/MemoryDataset.h"
#include "platform/net/Json.h"

#include <benchmark/benchmark.h>

namespace {

// Both benchmarks handle this many rows in each iteration, so their mean times can be divided
// directly.
constexpr int kRows = 5'000;

// The text varies by mapping and by row: row 3 of a mapping whose API name is X gives "Ágata
// Conceição X 3". The accented letters put non-ASCII characters through both writers.
QString valorDe(const TDeDadosParaJSON& m, int linha)
{
    return QStringLiteral("Ágata Conceição %1 %2").arg(m.NomeColunaAPI()).arg(linha);
}

// The titles: one column per mapping that names one.
db::MemoryDataset& titulos()
{
    static db::MemoryDataset q;
    // The initializer of this static runs the lambda once, on the first call, and so fills q;
    // later calls return the same filled dataset.
    static const bool cheio = [] {
        db::MemoryDataset* d = &q;
        const TListaMapeamento& mapa = MapeamentoBoleto();
        for (qsizetype i = 0; i < mapa.Count(); ++i) {
            const TDeDadosParaJSON& m = mapa.Objects(i);
            // A mapping without a dataset column gets no field, so the fill loop below has to skip
            // the same mappings before it looks a field up by name.
            if (m.NomeColunaDataSet().isEmpty())
                continue;
            // Money is stored as a float and booleans as an integer; every other type falls
            // through to a string. The fill loop makes the same choice, so each setter matches its
            // field's type.
            const db::FieldType tipo = m.TipoDoCampoJSON() == TJSONTipoCampo::tpMoney ? db::FieldType::Float
                : m.TipoDoCampoJSON() == TJSONTipoCampo::tpBoolean                    ? db::FieldType::Integer
                                                                                      : db::FieldType::String;
            d->AddField(m.NomeColunaDataSet(), tipo, 80);
        }
        d->CreateDataSet();
        for (int linha = 0; linha < kRows; ++linha) {
            d->Append();
            for (qsizetype i = 0; i < mapa.Count(); ++i) {
                const TDeDadosParaJSON& m = mapa.Objects(i);
                if (m.NomeColunaDataSet().isEmpty())
                    continue;
                db::Field* f = d->FieldByName(m.NomeColunaDataSet());
                // Row 10 holds 1244.5 in its money columns, and the boolean columns alternate 0
                // and 1 by row.
                if (m.TipoDoCampoJSON() == TJSONTipoCampo::tpMoney)
                    f->SetAsFloat(1234.5 + linha);
                else if (m.TipoDoCampoJSON() == TJSONTipoCampo::tpBoolean)
                    f->SetAsInteger(linha % 2);
                else
                    f->SetAsString(valorDe(m, linha));
            }
            d->Post();
        }
        return true;
    }();
    (void)cheio;
    return q;
}

void BM_MapeamentoBoleto(benchmark::State& state)
{
    // The dataset is fetched ahead of the loop, so building it is not timed. First() rewinds it in
    // each pass, because the pass before left it at the end.
    db::MemoryDataset& q = titulos();
    for (auto _ : state) {
        net::json::Value lista = net::json::Value::array();
        for (q.First(); !q.Eof(); q.Next())
            lista.append(ConverteLinhaInclusao(q, MapeamentoBoleto()));
        benchmark::DoNotOptimize(net::json::write(lista));
    }
    state.SetItemsProcessed(state.iterations() * kRows);
}
BENCHMARK(BM_MapeamentoBoleto)->Unit(benchmark::kMillisecond);

// The same 59 values, already at hand, written by the JSON writer.
void BM_OrderedJsonOnly(benchmark::State& state)
{
    const TListaMapeamento& mapa = MapeamentoBoleto();
    // One inner vector per row, indexed by the mapping's position. Mappings without a dataset
    // column still push an empty string, which keeps position i of a row in line with mapping i.
    std::vector<std::vector<QString>> valores(kRows);
    for (int linha = 0; linha < kRows; ++linha)
        for (qsizetype i = 0; i < mapa.Count(); ++i)
            valores[size_t(linha)].push_back(
                mapa.Objects(i).NomeColunaDataSet().isEmpty() ? QString() : valorDe(mapa.Objects(i), linha));
    for (auto _ : state) {
        net::json::Value lista = net::json::Value::array();
        for (int linha = 0; linha < kRows; ++linha) {
            net::json::Value objeto = net::json::Value::object();
            // Every value goes in as text here, money and booleans included; only building the
            // objects and writing them is timed.
            for (qsizetype i = 0; i < mapa.Count(); ++i)
                objeto.add(mapa.Objects(i).NomeColunaAPI(), valores[size_t(linha)][size_t(i)]);
            lista.append(std::move(objeto));
        }
        benchmark::DoNotOptimize(net::json::write(lista));
    }
    state.SetItemsProcessed(state.iterations() * kRows);
}
BENCHMARK(BM_OrderedJsonOnly)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    bench::MeanTimeReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    const double mapa = reporter.mean("BM_MapeamentoBoleto");
    const double json = reporter.mean("BM_OrderedJsonOnly");
    // The ratio is printed only when both means are positive, which also keeps the division away
    // from zero.
    if (mapa > 0 && json > 0)
        std::printf("slip map / ordered json = %.2f (goal <= 2.00; %d title rows of 59 fields)\n",
            mapa / json, kRows);
    return 0;
}
