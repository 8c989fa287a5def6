// The NF-e import text of 200 notes of 50 items each, against a plain loop that walks the same
// header and item rows through the dataset layer and joins the same values with "|". The program
// of bench_layouts prints "nfe text 200 notes: build / plain loop = X.XX (goal <= 2)".

#include <memory>

#include <QString>
#include <QStringList>

#include "platform/db/Field.h"
#include "platform/db/MemoryDataset.h"
#include "printing/purchase/TextoNFe.h"
#include "printing/purchase/tests/NFeDados.h"

#include <benchmark/benchmark.h>

namespace {

using nfe_dados::Valores;

// With 50 items per note, one pass of either benchmark handles 200 x 50 = 10,000 items.
constexpr int kNotas = 200;
constexpr int kItens = 50;

// Turns lists of name and value pairs into a dataset. The fields come from the first row alone, so
// the list must not be empty and later rows may use only names found in that row.
std::unique_ptr<db::MemoryDataset> conjunto(const std::vector<Valores>& linhas)
{
    auto dados = std::make_unique<db::MemoryDataset>();
    for (const auto& [nome, valor] : linhas.front())
        dados->AddField(nome, db::FieldType::String, 300);
    // The fields must be defined before the dataset is created, and it must exist before the first
    // Append.
    dados->CreateDataSet();
    for (const Valores& linha : linhas) {
        dados->Append();
        for (const auto& [nome, valor] : linha)
            dados->FieldByName(nome)->SetAsString(valor);
        dados->Post();
    }
    return dados;
}

struct Dados {
    std::unique_ptr<db::MemoryDataset> notas;
    std::unique_ptr<db::MemoryDataset> itens;
};

Dados& dados()
{
    // Built on the first call and shared afterwards. Both benchmarks call it before their loops,
    // so filling the datasets is not timed. They also share the cursors, which is why each loop
    // starts with First().
    static Dados d = [] {
        std::vector<Valores> notas;
        for (int n = 0; n < kNotas; ++n)
            notas.push_back(nfe_dados::cabecalhoES(QString::number(1000 + n)));
        std::vector<Valores> itens;
        const char* codigos[][4] = { { "00", "02", "01", "02" }, { "40", "06", "07", "04" },
            { "20", "04", "99", "05" }, { "60", "08", "03", "03" } };
        for (int i = 1; i <= kItens; ++i) {
            // Spreads the four sets of codes over the items: item 1 takes the second set, item 4
            // the first, item 5 the second again.
            const auto& c = codigos[i % 4];
            itens.push_back(nfe_dados::item(i, c[0], c[1], c[2], c[3], i % 2 == 0));
        }
        return Dados { conjunto(notas), conjunto(itens) };
    }();
    return d;
}

void BM_TextoNFeBuild(benchmark::State& state)
{
    Dados& d = dados();
    for (auto _ : state) {
        QStringList blocos;
        // The cursor is the input: each block is built from the note the dataset currently stands
        // on, with the same 50 items for each.
        for (d.notas->First(); !d.notas->Eof(); d.notas->Next())
            blocos << texto_nfe::blocoNota({ *d.notas, *d.itens, nullptr, nullptr, QStringLiteral("ES"),
                d.notas->FieldByName(QStringLiteral("cNF"))->AsString(), QStringLiteral(" COMPLEMENTO") });
        benchmark::DoNotOptimize(texto_nfe::bytesArquivo(texto_nfe::textoArquivo(blocos)).size());
    }
    // An iteration-invariant rate multiplies the 200 notes by the iterations and divides by the
    // time, giving notes per second.
    state.counters["notes/s"]
        = benchmark::Counter(double(kNotas), benchmark::Counter::kIsIterationInvariantRate);
}

// The same rows and values joined with "|", with no records, variants or accents.
void BM_TextoNFePlainLoop(benchmark::State& state)
{
    Dados& d = dados();
    const int camposNota = d.notas->FieldCount();
    const int camposItem = d.itens->FieldCount();
    for (auto _ : state) {
        QString texto;
        for (d.notas->First(); !d.notas->Eof(); d.notas->Next()) {
            for (int f = 0; f < camposNota; ++f)
                texto += d.notas->Fields(f)->AsString() + u'|';
            // The items must be rewound for each note; without First() the second note would find
            // the cursor at the end and add no items.
            for (d.itens->First(); !d.itens->Eof(); d.itens->Next())
                for (int f = 0; f < camposItem; ++f)
                    texto += d.itens->Fields(f)->AsString() + u'|';
            texto += u'\r';
        }
        benchmark::DoNotOptimize(texto.toLatin1().size());
    }
    state.counters["notes/s"]
        = benchmark::Counter(double(kNotas), benchmark::Counter::kIsIterationInvariantRate);
}

BENCHMARK(BM_TextoNFePlainLoop)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TextoNFeBuild)->Unit(benchmark::kMillisecond);

} // namespace
