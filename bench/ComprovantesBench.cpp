// The delivery receipts of a load of 500 invoices of 20 items each, laid out by the manager's
// receipt report (13 items a page, the items, titles and totals read per page, the page labels,
// copy label and space filler of its events) against the same 10,000 item rows laid out as a plain
// report of the report layer (a header per invoice on a new page, one line per item). The ratio
// is printed by main.
#include <vector>

#include "bench/BancoAtivo.h"
#include "edoc/server/U_eDoc.h"
#include "frame/U_NORVA.h"
#include "platform/db/Database.h"
#include "platform/db/scripted/Server.h"
#include "platform/report/Document.h"
#include "platform/report/Output.h"
#include "platform/report/Pipeline.h"
#include "platform/report/Report.h"
#include "platform/ui/Application.h"
#include "platform/ui/ScriptedHost.h"

#include <benchmark/benchmark.h>

namespace {

using db::FieldType;
using db::scripted::Answer;

constexpr int kNotas = 500;
constexpr int kItens = 20;
// Items per receipt page. The page-break rows are computed from it and the report is called with
// it, so both must use this one constant.
constexpr int kLinhas = 13;

// Lays the pages out and sends them nowhere.
class SemImpressora : public report::PrintHost {
public:
    // Accepting at once lets the report go on without asking anyone for a printer.
    bool askPrinter(report::PrintJob&, int) override { return true; }
    void print(const report::Document& document, const report::PrintJob&) override
    {
        // Only the page count is kept, and each print overwrites the one before, so the check
        // after the benchmark sees the last document laid out.
        paginas = document.pageCount();
    }
    QStringList printerNames() const override { return {}; }
    int paginas = 0;
};

// The order of these columns is the order of the values in linhaItem. The plain report takes its
// field names from here too, so a new column needs a value at the same place there.
const std::vector<db::Column>& colunasItem()
{
    static const std::vector<db::Column> colunas { { "SEQUENCIAL_PEDIDO", FieldType::Float },
        { "CODIGO_PRODUTO", FieldType::String }, { "DESCRICAO_PRODUTO", FieldType::String },
        { "VOLUMES", FieldType::Float }, { "PESO", FieldType::Float }, { "UNIDADE", FieldType::String },
        { "PRECO_UNITARIO", FieldType::Float }, { "VALOR_TOTAL", FieldType::Float },
        { "DOCUMENTO", FieldType::String }, { "EMPRESA", FieldType::String },
        { "DATA_EMISSAO", FieldType::String }, { "CLIENTE_CNPJ", FieldType::String },
        { "FANTASIA", FieldType::String }, { "ENDERECO", FieldType::String },
        { "ENDERECO_CEP", FieldType::String }, { "FONES", FieldType::String },
        { "PEDIDO", FieldType::String }, { "AGENTE", FieldType::String },
        { "CONDICAO_PAGAMENTO", FieldType::String }, { "MOTORISTA", FieldType::String },
        { "PLACA", FieldType::String }, { "ROMANEIO", FieldType::String } };
    return colunas;
}

// Invoices count from 0 and items from 1. Invoice 3, item 2 gives order 7003, product "1002",
// weight 12.5, total 263.45 and document "NFe 4003".
std::vector<QVariant> linhaItem(int nota, int item)
{
    const QString numero = QString::number(4000 + nota);
    return { double(7000 + nota), QString::number(1000 + item),
        QStringLiteral("Carne bovina corte %1").arg(item), 1.0, 10.5 + item, QStringLiteral("KG"), 24.9,
        261.45 + item, QStringLiteral("NFe ") + numero, QStringLiteral("1 - Frigorífico Exemplo"),
        QStringLiteral("20/05/2024"), QStringLiteral("Mercado Central Ltda (12.345.678/0001-95)"),
        QStringLiteral("Mercado Central"), QStringLiteral("Rua das Flores, 100"),
        QStringLiteral("CEP 90000-000 - Centro - Porto Alegre - RS"), QStringLiteral("Fone: 51 3333-0000"),
        QString::number(7000 + nota), QStringLiteral("12 - Representante Sul"), QStringLiteral("30 dias"),
        QStringLiteral("5 - José Motorista"), QStringLiteral("ABC1D23"), QStringLiteral("900") };
}

// The server is declared before the connection that refers to it, and the database is attached to
// that connection in the constructor. One rule below keeps a pointer to this object, so it must
// stay where it was built; comprovantes() holds it as a static.
struct Comprovantes {
    db::scripted::Server server;
    db::scripted::Connection connection { server };
    db::Database database { QString::fromLatin1(kDataBase) };
    ui::ScriptedHost host;
    SemImpressora impressora;
    // By invoice, its items in line order.
    std::vector<std::vector<std::vector<QVariant>>> itens;
    TF_eDoc* form = nullptr;

    Comprovantes()
    {
        ui::ensureQt();
        database.Attach(connection);
        // Takes the module's database name for this fixture before the form is created, so queries
        // by that name reach the scripted server.
        bench::ativa(database, QString::fromLatin1(kDataBase));
        for (int n = 0; n < kNotas; ++n) {
            itens.emplace_back();
            for (int i = 1; i <= kItens; ++i)
                itens.back().push_back(linhaItem(n, i));
        }
        std::vector<std::vector<QVariant>> quebras;
        // Division rounded up: 20 items at 13 a page give (20 + 12) / 13 = 2 pages.
        const int paginas = (kItens + kLinhas - 1) / kLinhas;
        // One row per page, with its first and last item counted from 1. Invoice 3 gives (60003,
        // 1, 2, 1, 13) and (60003, 2, 2, 14, 26). The last range may run past the 20 items; the
        // item rule below cuts it.
        for (int n = 0; n < kNotas; ++n)
            for (int q = 1; q <= paginas; ++q)
                quebras.push_back({ double(60000 + n), q, paginas, (q - 1) * kLinhas + 1, q * kLinhas });
        // The rows are captured by value, because the local vector ends with the constructor while
        // the rule goes on answering.
        server.addHandler("PRG #2881", [quebras](db::scripted::Call&) {
            return Answer::result(
                { { "ID_NOTA_FISCAL", FieldType::Float }, { "QUEBRA", FieldType::Integer },
                    { "QUEBRA_FINAL", FieldType::Integer }, { "INICIO_SELECAO", FieldType::Integer },
                    { "FIM_SELECAO", FieldType::Integer } },
                quebras);
        });
        // Answers one page of one invoice. The ID less 60000 indexes itens directly, so it must be
        // one that the page-break rows gave out. For items 14 to 26, the end is cut to 20 and the
        // rows at indexes 13 to 19 are returned, seven in all.
        server.addHandler("PRG #2882", [this](db::scripted::Call& c) {
            const auto& daNota
                = itens[std::size_t(c.value(QStringLiteral("ID_NOTA_FISCAL")).toInt() - 60000)];
            const int inicio = c.value(QStringLiteral("INICIO")).toInt();
            const int fim = std::min<int>(c.value(QStringLiteral("FIM")).toInt(), int(daNota.size()));
            return Answer::result(colunasItem(),
                std::vector<std::vector<QVariant>>(daNota.begin() + (inicio - 1), daNota.begin() + fim));
        });
        server.addResult("PRG #2883",
            { { "NUMERO_TITULO", FieldType::String }, { "DATA_VENCIMENTO", FieldType::DateTime },
                { "VALOR", FieldType::Float } },
            { { QStringLiteral("4601/1"), QDateTime(QDate(2024, 6, 19), QTime()), 5300.7 } });
        // The same totals answer for every invoice, and they agree with the generated items: the
        // weights add up to 20 × 10.5 + 210 = 420 and the values to 20 × 261.45 + 210 = 5439. A
        // change in linhaItem or kItens has to be carried over here.
        server.addResult("PRG #2884",
            { { "QTD_ITENS", FieldType::Float }, { "TOTAL_VOLUMES", FieldType::Float },
                { "TOTAL_PESO", FieldType::Float }, { "TOTAL_VALOR", FieldType::Float },
                { "NOME_CLIENTE", FieldType::String }, { "CNPJ_CLIENTE", FieldType::String },
                { "DOCUMENTO", FieldType::String }, { "DATA_EMISSAO", FieldType::DateTime },
                { "PEDIDO", FieldType::Float } },
            { { 20.0, 20.0, 420.0, 5439.0, QStringLiteral("Mercado Central Ltda"),
                QStringLiteral("12.345.678/0001-95"), QStringLiteral("NFe 4601"),
                QDateTime(QDate(2024, 5, 20), QTime(8, 0)), 7001.0 } });
        server.addResult("PRG #2885", { { "CLIENTE", FieldType::String } }, {});
        server.addAffected("^DELETE NORVA\\.CLAUSULA_IN", 0);
        server.addAffected("^INSERT INTO NORVA\\.CLAUSULA_IN", 1);
        // Created last, so that any statement its construction sends finds the database attached
        // and the rules in place.
        form = new TF_eDoc();
    }
};

// The fixture is built on the first call and shared by both benchmarks. The database name is
// claimed again on each call, since another fixture may have taken it in between.
Comprovantes& comprovantes()
{
    static Comprovantes c;
    bench::ativa(c.database, QString::fromLatin1(kDataBase));
    return c;
}

void BM_ComprovantesEntrega500Notas(benchmark::State& state)
{
    Comprovantes& c = comprovantes();
    // While this object lives, print jobs go to the host that only counts pages.
    const report::ScopedPrintHost semImpressora(c.impressora);
    for (auto _ : state) {
        // Emptying the statement log is kept out of the measured time; it stops the log from
        // growing from one iteration to the next.
        state.PauseTiming();
        c.server.clearLog();
        state.ResumeTiming();
        c.form->comprovantes.imprimeComprovante(kLinhas, false);
    }
    // With 20 items an invoice takes two pages, 1,000 in all. Any other count means the report
    // laid out something else, and the time is reported as an error instead of a result.
    if (c.impressora.paginas != kNotas * 2)
        state.SkipWithError("the receipts did not lay out two pages an invoice");
}
BENCHMARK(BM_ComprovantesEntrega500Notas)->Unit(benchmark::kMillisecond);

// The same item rows as one plain report: the invoice's header fields on a new page, then a line
// for each item with the receipt's columns and formats.
void BM_ComprovantesEntrega500NotasRelatorioSimples(benchmark::State& state)
{
    // Only the item rows are taken from the fixture; this report reads them from memory and sends
    // no statement.
    Comprovantes& c = comprovantes();
    // The invoice ID comes first and the item columns follow; each row below is filled in that
    // same order, since values and names are matched by position.
    QStringList campos { QStringLiteral("ID_NOTA_FISCAL") };
    for (const db::Column& col : colunasItem())
        campos << col.name;
    std::vector<QVariantList> linhas;
    for (std::size_t n = 0; n < c.itens.size(); ++n)
        for (const auto& item : c.itens[n]) {
            QVariantList l { double(60000 + n) };
            for (const QVariant& v : item)
                l << v;
            linhas.push_back(l);
        }
    report::PipelineRegistry pipelines;
    pipelines.add(
        std::make_unique<report::MemoryPipeline>(QStringLiteral("ppItens"), campos, std::move(linhas)));
    report::Report r(QStringLiteral("ppComprovanteSimples"));
    r.pipelineName = QStringLiteral("ppItens");
    // A change of ID_NOTA_FISCAL starts a new group. The rows were added invoice by invoice, so
    // each invoice forms a single group and starts on a page of its own.
    report::Group& nota = r.addGroup(QStringLiteral("ppGroupNota"), QStringLiteral("ID_NOTA_FISCAL"));
    nota.newPage = true;
    nota.header().height = 30;
    int y = 0;
    for (const char* campo :
        { "EMPRESA", "DOCUMENTO", "DATA_EMISSAO", "CLIENTE_CNPJ", "FANTASIA", "ENDERECO", "ENDERECO_CEP",
            "FONES", "PEDIDO", "AGENTE", "CONDICAO_PAGAMENTO", "MOTORISTA", "PLACA", "ROMANEIO" }) {
        // Header fields fill two columns, left to right and then down: field 5 lands at x = 95, y
        // = 8. The fourteen fields take seven rows of 4, ending at 28 within the header's height
        // of 30.
        auto& e = nota.header().add(report::ElementKind::DataText,
            QStringLiteral("ppDB") + QString::fromLatin1(campo), (y % 2) * 95, (y / 2) * 4, 90, 4);
        e.field = QString::fromLatin1(campo);
        ++y;
    }
    auto& item = r.addBand(report::BandKind::Detail, QStringLiteral("ppItem"), 4.5);
    // Each column starts 1 after the end of the one before: the first spans 0 to 18 and the next
    // starts at 19. Texts carry an empty format; the numeric columns name theirs.
    const struct {
        const char* campo;
        double x, w;
        const char* formato;
    } colunas[] = { { "CODIGO_PRODUTO", 0, 18, "" }, { "DESCRICAO_PRODUTO", 19, 75, "" },
        { "VOLUMES", 95, 15, "#,0" }, { "PESO", 111, 20, "#,0.000" }, { "UNIDADE", 132, 10, "" },
        { "PRECO_UNITARIO", 143, 20, "#,0.00" }, { "VALOR_TOTAL", 164, 26, "#,0.00" } };
    for (const auto& col : colunas) {
        auto& e = item.add(report::ElementKind::DataText,
            QStringLiteral("ppDB") + QString::fromLatin1(col.campo), col.x, 0, col.w, 4);
        e.field = QString::fromLatin1(col.campo);
        e.displayFormat = QString::fromLatin1(col.formato);
    }
    int paginas = 0;
    for (auto _ : state) {
        // Rows, pipeline and report are set up before the loop, so only the layout run is timed.
        const report::Document d = r.run(pipelines);
        paginas = d.pageCount();
        benchmark::DoNotOptimize(paginas);
    }
    // A lower bound, not an exact count: each invoice starts a new page, so fewer pages than
    // invoices means that groups were lost.
    if (paginas < kNotas)
        state.SkipWithError("the plain report did not lay out a page an invoice");
}
BENCHMARK(BM_ComprovantesEntrega500NotasRelatorioSimples)->Unit(benchmark::kMillisecond);

} // namespace
