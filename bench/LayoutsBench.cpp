// A 10,000-item invoice printed on Norbesca's continuous form over the scripted server, against a
// floor that walks the same item rows through the dataset layer and places the same texts, already
// formatted, at the same cells with Imp into the same recording output. After the benchmarks the
// program prints "continuous 10000 items: layout / engine floor = X.XX (goal <= 2)".

#include <array>
#include <cstdio>
#include <memory>
#include <vector>

#include <QApplication>
#include <QString>

#include "bench/MeanTimes.h"
#include "frame/U_NORVA.h"
#include "platform/db/Database.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/db/scripted/Server.h"
#include "platform/dotmatrix/Printer.h"
#include "platform/text/Format.h"
#include "printing/purchase/LayoutsNotaEntrada.h"
#include "printing/purchase/tests/CabecalhoContinuo.h"

#include <benchmark/benchmark.h>

namespace {

using db::FieldType;
using db::scripted::Answer;

constexpr int kItens = 10000;
// Continuo's item cells: first item line, slots a page, and the columns of an item line.
constexpr int kPrimeiraLinha = 28;
constexpr int kItensPorPagina = 25;
constexpr std::array<int, 7> kColunas { 2, 14, 89, 100, 120, 140, 153 };

double valorItem(int i)
{
    return 100.0 + i % 97;
}

const std::vector<db::scripted::Row>& linhasItens()
{
    static const std::vector<db::scripted::Row> linhas = [] {
        std::vector<db::scripted::Row> l;
        l.reserve(kItens);
        for (int i = 0; i < kItens; ++i)
            l.push_back({ 10.0, QStringLiteral("KG"), valorItem(i) / 10.0, valorItem(i), 4100.0 + i,
                QStringLiteral("CORTE BOVINO %1 RESFRIADO A VACUO").arg(i), QStringLiteral("02013000"),
                QStringLiteral("000"), 0.0, 12.0, double(kItens) });
        return l;
    }();
    return linhas;
}

Answer itens()
{
    return Answer::result(
        { { "QUANTIDADE_UND", FieldType::Float }, { "UNIDADE_ENTRADA", FieldType::String, 6 },
            { "VALOR_UNITARIO", FieldType::Float }, { "VALOR_TOTAL", FieldType::Float },
            { "CODIGO_MATERIAL", FieldType::Float }, { "DESCRICAO", FieldType::String, 100 },
            { "CODIGO_NCM", FieldType::String, 10 }, { "CODIGO_SITUACAO_TRIBUTARIA", FieldType::String, 3 },
            { "DESCONTO", FieldType::Float }, { "ALIQUOTA_ICMS", FieldType::Float },
            { "QTD_ITENS", FieldType::Float } },
        linhasItens());
}

// The scripted server of both benchmarks: the invoice of company 1, its items and the mark.
struct Banco {
    Banco()
    {
        banco.Attach(conexao);
        server.addResult(
            QStringLiteral("codigo_empresa FROM"), { { "CODIGO_EMPRESA", FieldType::Float } }, { { 1.0 } });
        server.addHandler(QStringLiteral("RAZAO_SOCIAL_FORNECEDOR"),
            [](db::scripted::Call&) { return layout_teste::cabecalhoContinuo(QString()); });
        server.addHandler(QStringLiteral("QTD_ITENS"), [](db::scripted::Call&) { return itens(); });
        server.addAffected(QStringLiteral("UPDATE"), 1);
    }
    db::scripted::Server server;
    db::scripted::Connection conexao { server };
    db::Database banco { QString::fromLatin1(kDataBase) };
};

dotmatrix::Printer& impressora(const std::shared_ptr<dotmatrix::RecordingOutput>& saida)
{
    static dotmatrix::Printer p;
    p.setOutput(saida);
    p.Tag = 1; // the set-up was offered on an earlier print
    return p;
}

void BM_ContinuoLayout(benchmark::State& state)
{
    Banco banco;
    for (auto _ : state) {
        auto saida = std::make_shared<dotmatrix::RecordingOutput>();
        ImprimeNotaEntradaNorbescaContinuo(nullptr, &impressora(saida), 77);
        benchmark::DoNotOptimize(saida->last().pages.size());
    }
    state.counters["items/s"]
        = benchmark::Counter(double(kItens), benchmark::Counter::kIsIterationInvariantRate);
}

// The same rows read through a query and the same item texts, formatted beforehand, placed at the
// same cells page by page.
void BM_ContinuoEngineFloor(benchmark::State& state)
{
    Banco banco;
    std::vector<std::array<QString, 7>> textos;
    for (const db::scripted::Row& r : linhasItens())
        textos.push_back({ r[4].toString(), r[5].toString().left(40), r[1].toString(),
            text::formatFloat(QStringLiteral("00#.###"), r[0].toDouble()),
            text::formatFloat(QStringLiteral("###,###,##0.00"), r[2].toDouble()),
            text::formatFloat(QStringLiteral("###,###,##0.00"), r[3].toDouble()),
            text::formatFloat(QStringLiteral("#0.0"), r[9].toDouble()) });
    for (auto _ : state) {
        auto saida = std::make_shared<dotmatrix::RecordingOutput>();
        dotmatrix::Printer& p = impressora(saida);
        p.TamanhoQteLinhas = 88;
        p.TamanhoQteColunas = 160;
        p.TamanhoQteLPP = dotmatrix::TLpp::Oito;
        p.FonteTamanhoPadrao = dotmatrix::TTamanhoFonte::S20cpp;
        p.Abrir();
        auto q = NovaQuery();
        q->SQL().Add(QStringLiteral("SELECT QTD_ITENS"));
        q->Open();
        std::size_t i = 0;
        for (q->First(); !q->Eof(); q->Next(), ++i) {
            benchmark::DoNotOptimize(q->FieldByName(QStringLiteral("VALOR_TOTAL"))->AsFloat());
            if (i > 0 && i % kItensPorPagina == 0)
                p.Novapagina();
            const int linha = kPrimeiraLinha + int(i % kItensPorPagina);
            for (std::size_t c = 0; c < kColunas.size(); ++c)
                p.Imp(linha, kColunas[c], textos[i][c]);
        }
        p.Fechar();
        benchmark::DoNotOptimize(saida->last().pages.size());
    }
    state.counters["items/s"]
        = benchmark::Counter(double(kItens), benchmark::Counter::kIsIterationInvariantRate);
}

BENCHMARK(BM_ContinuoEngineFloor)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ContinuoLayout)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    // The conference print lays out with fonts and builds its form.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    bench::MeanTimeReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const double floor = reporter.mean("BM_ContinuoEngineFloor");
    const double layout = reporter.mean("BM_ContinuoLayout");
    if (floor > 0 && layout > 0)
        std::printf("continuous %d items: layout / engine floor = %.2f (goal <= 2; %.1f ms / %.1f ms)\n",
            kItens, layout / floor, layout * 1e3, floor * 1e3);
    const double lacoSimples = reporter.mean("BM_TextoNFePlainLoop");
    const double textoNFe = reporter.mean("BM_TextoNFeBuild");
    if (lacoSimples > 0 && textoNFe > 0)
        std::printf("nfe text 200 notes: build / plain loop = %.2f (goal <= 2; %.1f ms / %.1f ms)\n",
            textoNFe / lacoSimples, textoNFe * 1e3, lacoSimples * 1e3);
    const double simples = reporter.mean("BM_ConferenciaRelatorioSimples");
    const double conferencia = reporter.mean("BM_ConferenciaRelatorio");
    if (simples > 0 && conferencia > 0)
        std::printf("conference 1000 notes: report / plain report = %.2f (goal <= 2; %.1f ms / %.1f ms)\n",
            conferencia / simples, conferencia * 1e3, simples * 1e3);
    benchmark::Shutdown();
    return 0;
}
