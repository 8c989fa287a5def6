// Opening an invoice of 10, 100 and 1,000 items in the detail form from the incoming-invoice list,
// as a clerk does ("Altera" on the listed invoice), over the scripted server: the form shown with
// its items page and painted once. The list itself is shown, and the form closed, outside the
// timing. After the benchmarks the program prints the time per item at 1,000 items against the
// time per item at 100, "per item at 1,000 / per item at 100" (goal at most 1.3).
#include <cstdio>
#include <memory>
#include <string>

#include "bench/MeanTimes.h"
#include "platform/core/ScopedValue.h"
#include "platform/ui/Application.h"
#include "platform/ui/Person.h"
#include "platform/ui/Render.h"
#include "platform/ui/ScriptedHost.h"
#include "purchase/invoices/detail/U_Nota_Entrada_Detalhe_Novo.h"
#include "purchase/invoices/list/U_Nota_Entrada_Novo.h"
#include "testing/invoices/ServidorDetalheNota.h"

#include <benchmark/benchmark.h>

namespace {

using db::FieldType;

constexpr double kInvoice = 2;

// The server with one open invoice of `items` items.
std::unique_ptr<notas_teste::ServidorDetalhe> server(int items)
{
    auto db = std::make_unique<notas_teste::ServidorDetalhe>();
    db->adiciona({ { "SEQUENCIAL_NOTA_ENTRADA", kInvoice }, { "CODIGO_EMPRESA", 3.0 },
        { "NOTA_ENTRADA", 1502.0 }, { "SERIE", QStringLiteral("1") }, { "ESPECIE", QStringLiteral("NFE") },
        { "SITUACAO", QStringLiteral("A") }, { "SITUACAO_NOTA", QStringLiteral("A") },
        { "DATA_ENTRADA", QDateTime(QDate(2024, 5, 8), QTime(0, 0)) },
        { "DATA_EMISSAO", QDateTime(QDate(2024, 5, 7), QTime(0, 0)) }, { "CODIGO_FORNECEDOR", 501.0 },
        { "RAZAO_SOCIAL_FORNECEDOR", QStringLiteral("AGROPECUÁRIA BOA VISTA") },
        { "CGC_FORNECEDOR", QStringLiteral("11222333000181") },
        { "NOME_CLIENTE_FORNECEDOR", QStringLiteral("AGROPECUÁRIA BOA VISTA") },
        { "CODIGO_MODELO_DOCUMENTO", QStringLiteral("55") }, { "VALOR_TOTAL", 100.0 * items },
        { "TOTAL_PRODUTOS", 100.0 * items }, { "DEVOLUCAO", 0.0 }, { "IMPRIME_NOTA", 0.0 },
        { "IMPORTADA", 0.0 }, { "EH_FRETE", 0.0 }, { "ORIGEM", QStringLiteral("M") },
        { "SEQUENCIAL_CATEGORIA_ENTRADA", 10.0 }, { "NOME_CATEGORIA", QStringLiteral("COMPRA DE INSUMOS") },
        { "RAZAO_SOCIAL_EMPRESA", QStringLiteral("Frigorífico Filial Sul") },
        { "DESCRICAO_SITUACAO", QStringLiteral("ABERTA") },
        { "TIPO_DOCUMENTOS_RELACIONADOS", QStringLiteral("NE") }, { "RATEIO_MANUAL", 0.0 } });
    std::vector<db::Column> columns = db->server.table(QStringLiteral("ITEM_ENTRADA")).columns();
    columns.push_back({ "SELECIONADO", FieldType::Float });
    columns.push_back({ "NOME_MATERIAL", FieldType::String, 60 });
    auto& table = db->server.addTable({ QStringLiteral("ITEM_ENTRADA"), columns, {} });
    for (int i = 0; i < items; ++i)
        table.insert(
            { { "SEQUENCIAL_ITEM_ENTRADA", double(1000 + i) }, { "SEQUENCIAL_NOTA_ENTRADA", kInvoice },
                { "CODIGO_MATERIAL", double(3100 + i % 40) }, { "VALOR_TOTAL", 100.0 },
                { "SELECIONADO", 0.0 }, { "NOME_MATERIAL", QStringLiteral("MATERIAL %1").arg(i % 40) } });
    return db;
}

void BM_OpenInvoice(benchmark::State& state)
{
    ui::ensureQt();
    const int items = int(state.range(0));
    std::unique_ptr<notas_teste::ServidorDetalhe> db = server(items);
    ui::ScriptedHost host;
    QString failure;
    host.onFailure = [&failure](const QString& what) { failure = what; };
    ui::ScopedExceptionHandler handler { [&failure](const std::exception& e) {
        failure = QString::fromUtf8(e.what());
    } };
    auto lista = std::make_unique<TF_Nota_Entrada_Novo>(nullptr);
    core::ScopedValue<TF_Nota_Entrada_Novo*> global(F_Nota_Entrada_Novo, lista.get());
    lista->Show();
    ui::person::click(lista->btnLocaliza);
    if (!lista->Q_Nota_Entrada.Locate(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"), kInvoice)) {
        state.SkipWithError("the invoice is not listed");
        return;
    }
    for (auto _ : state) {
        int shown = -1;
        host.expectForm(QStringLiteral("TF_Nota_Entrada_Detalhe_Novo"), [&shown, &state](ui::Form& form) {
            auto& detail = static_cast<TF_Nota_Entrada_Detalhe_Novo&>(form);
            detail.PageControl1.SetActivePage(&detail.TabSheetItens);
            benchmark::DoNotOptimize(ui::renderImage(form).constBits());
            shown = detail.Itens.Q_Item_Entrada.RecordCount();
            state.PauseTiming(); // closing is not part of opening
            detail.Close();
        });
        ui::person::click(lista->B_Altera);
        state.ResumeTiming();
        if (shown != items && failure.isEmpty())
            failure = QStringLiteral("the items page showed %1 items").arg(shown);
        if (!failure.isEmpty()) {
            state.SkipWithError(failure.toStdString().c_str());
            break;
        }
    }
}
BENCHMARK(BM_OpenInvoice)->Arg(10)->Arg(100)->Arg(1000)->MinTime(2.0)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    bench::MeanTimeReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const double t10 = reporter.mean("BM_OpenInvoice/10");
    const double t100 = reporter.mean("BM_OpenInvoice/100");
    const double t1000 = reporter.mean("BM_OpenInvoice/1000");
    if (t10 > 0 && t100 > 0 && t1000 > 0)
        std::printf(
            "open invoice, per item at 1,000 / per item at 100 = %.2f (goal <= 1.30; %.1f ms, %.1f ms and "
            "%.1f ms for 10, 100 and 1,000 items)\n",
            (t1000 / 1000) / (t100 / 100), t10 * 1e3, t100 * 1e3, t1000 * 1e3);
    benchmark::Shutdown();
    return 0;
}
