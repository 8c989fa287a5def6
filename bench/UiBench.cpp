// The grid view over a query of 100,000 rows (SQLite through the Qt SQL driver, 8 columns):
// opening the query alone; creating a form with the grid view, opening the query and painting the
// first screen; and, with the form open, moving to the last row and painting it, for 1,000 and for
// 100,000 rows. The incoming-invoice list over a scripted server of 10,000 invoices: showing the
// list form (its first search and column fitting) and painting it, against opening the same
// statement through a query alone and reading every value of every row. After the benchmarks the
// program prints, from this run, the ratios "form open + first paint / query open" (goal at most
// 1.5), "last row + paint at 100,000 rows / at 1,000 rows" (goal: about 1, the cost does not grow
// with the rows) and "invoice list shown / query open + walk" (goal at most 2).
#include <cstdio>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include <QSqlDatabase>
#include <QSqlQuery>

#include "bench/MeanTimes.h"
#include "frame/U_NORVA.h"
#include "platform/core/ScopedValue.h"
#include "platform/db/DataSource.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/db/qtsql/QtSqlConnection.h"
#include "platform/ui/Application.h"
#include "platform/ui/Form.h"
#include "platform/ui/GridView.h"
#include "platform/ui/Render.h"
#include "platform/ui/ScriptedHost.h"
#include "purchase/invoices/list/U_Nota_Entrada_Novo.h"
#include "testing/invoices/ServidorNotaEntrada.h"

#include <benchmark/benchmark.h>

namespace {

constexpr int kRows = 100000;

// A database of its own name, so that it does not stand for the module's in the invoice list.
struct Data {
    std::unique_ptr<db::qtsql::QtSqlConnection> conn;
    std::unique_ptr<db::Database> database;
    Data()
    {
        conn = db::qtsql::QtSqlConnection::open("QSQLITE", ":memory:", "benchui", "");
        database = std::make_unique<db::Database>("Titulos_Base");
        database->Attach(*conn);
        database->execute("CREATE TABLE TITULO (CODIGO INTEGER, EMPRESA INTEGER, ESPECIE VARCHAR(3), "
                          "TITULO VARCHAR(20), FAVORECIDO VARCHAR(40), VENCIMENTO DATE, VALOR REAL, "
                          "SELECIONADO INTEGER)");
        QSqlDatabase qdb = conn->database();
        qdb.transaction();
        QSqlQuery ins(qdb);
        ins.prepare("INSERT INTO TITULO VALUES (?,?,?,?,?,?,?,?)");
        for (int r = 0; r < kRows; ++r) {
            ins.bindValue(0, r + 1);
            ins.bindValue(1, 1 + r % 5);
            ins.bindValue(2, r % 2 ? "DUP" : "NF");
            ins.bindValue(3, QStringLiteral("T-%1").arg(r + 1));
            ins.bindValue(4, QStringLiteral("Favorecido %1 Ltda").arg(r % 997));
            ins.bindValue(5,
                QStringLiteral("2024-%1-%2")
                    .arg(1 + r % 12, 2, 10, QChar('0'))
                    .arg(1 + r % 28, 2, 10, QChar('0')));
            ins.bindValue(6, r * 1.25);
            ins.bindValue(7, r % 3 == 0 ? 1 : 0);
            ins.exec();
        }
        qdb.commit();
    }
};

Data& data()
{
    static Data d;
    return d;
}

void setQuery(db::Query& q, int rows)
{
    q.SetDatabaseName("Titulos_Base");
    q.SQL().Add(QStringLiteral("SELECT * FROM TITULO WHERE CODIGO <= %1 ORDER BY CODIGO").arg(rows));
}

// A list form with the grid view over its query.
class TF_Titulos : public ui::Form {
public:
    explicit TF_Titulos(int rows)
        : ui::Form(nullptr, "TF_Titulos")
    {
        SetBounds(0, 0, 900, 600);
        cxGrid1.SetAlign(ui::alClient);
        setQuery(Q_Titulo, rows);
        view_Titulo.SetDataSource(&DS_Titulo);
        const char* fields[]
            = { "SELECIONADO", "EMPRESA", "ESPECIE", "TITULO", "FAVORECIDO", "VENCIMENTO", "VALOR" };
        for (const char* f : fields) {
            ui::GridDBColumn* c = view_Titulo.CreateColumn();
            c->SetFieldName(f);
        }
        view_Titulo.Columns(0)->SetCheckBox("1", "0");
        view_Titulo.Columns(6)->SetDisplayFormat(",0.00");
        view_Titulo.OnCustomDrawCell = [](ui::GridDBTableView*, ui::GridCellDraw& cell) {
            if (cell.Value(cell.View->Columns(0)).toInt() == 1)
                cell.FontColor = ui::clRed;
        };
        DoCreate();
        layoutAll();
    }
    db::Query Q_Titulo;
    db::DataSource DS_Titulo { &Q_Titulo };
    ui::Grid cxGrid1 { this, "cxGrid1" };
    ui::GridDBTableView view_Titulo { this, "view_Titulo", &cxGrid1 };
};

void BM_QueryOpen(benchmark::State& state)
{
    data();
    for (auto _ : state) {
        db::Query q;
        setQuery(q, kRows);
        q.Open();
        benchmark::DoNotOptimize(q.RecordCount());
    }
}
BENCHMARK(BM_QueryOpen)->MinTime(3.0)->Unit(benchmark::kMillisecond);

void BM_FormOpenAndFirstPaint(benchmark::State& state)
{
    data();
    ui::ensureQt();
    for (auto _ : state) {
        TF_Titulos form(kRows);
        form.Q_Titulo.Open();
        const QImage image = ui::renderImage(form);
        benchmark::DoNotOptimize(image.constBits());
    }
}
BENCHMARK(BM_FormOpenAndFirstPaint)->MinTime(3.0)->Unit(benchmark::kMillisecond);

void BM_LastRowAndPaint(benchmark::State& state)
{
    data();
    ui::ensureQt();
    TF_Titulos form(static_cast<int>(state.range(0)));
    form.Q_Titulo.Open();
    ui::renderImage(form);
    for (auto _ : state) {
        form.Q_Titulo.Last();
        benchmark::DoNotOptimize(ui::renderImage(form).constBits());
        state.PauseTiming();
        form.Q_Titulo.First();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_LastRowAndPaint)->Arg(1000)->Arg(kRows)->MinTime(2.0)->Unit(benchmark::kMillisecond);

constexpr int kInvoices = 10000;

// The scripted module database with the invoices of the list's first search: open ones of the
// session's company within its sixty days.
notas_teste::ServidorNotaEntrada& invoiceServer()
{
    static notas_teste::ServidorNotaEntrada* server = [] {
        auto* db = new notas_teste::ServidorNotaEntrada(QString::fromLatin1(kDataBase));
        const QStringList nomes { QStringLiteral("AGROPECUÁRIA BOA VISTA"),
            QStringLiteral("FAZENDA SÃO JOÃO"), QStringLiteral("TRANSPORTES RIO GRANDE"),
            QStringLiteral("EMBALAGENS PAMPA"), QStringLiteral("CURTUME CENTRAL") };
        for (int i = 0; i < kInvoices; ++i) {
            const double seq = i + 1;
            const QDateTime entrada(QDate(2024, 3, 12).addDays(i % 58), QTime(0, 0));
            db->adiciona({ { "SEQUENCIAL_NOTA_ENTRADA", seq }, { "CODIGO_EMPRESA", 3.0 },
                { "NOTA_ENTRADA", 1000.0 + seq }, { "SERIE", QStringLiteral("1") },
                { "ESPECIE", QStringLiteral("NFE") }, { "SITUACAO", QStringLiteral("A") },
                { "DATA_ENTRADA", entrada }, { "DATA_EMISSAO", entrada },
                { "CHAVE_ACESSO_NFE",
                    QStringLiteral("432405112223330001815500100%1").arg(i, 17, 10, QChar('0')) },
                { "NOME_CLIENTE_FORNECEDOR", nomes[i % nomes.size()] },
                { "CODIGO_CLIENTE_FORNECEDOR", 500.0 + i % 97 }, { "VALOR_TOTAL", 10.5 * seq },
                { "DEVOLUCAO", 0.0 }, { "IMPRIME_NOTA", 0.0 }, { "SEQUENCIAL_CATEGORIA_ENTRADA", 10.0 },
                { "IMPORTADA_D", QStringLiteral("Não") } });
        }
        return db;
    }();
    return *server;
}

// The list's statement as the form sent it.
std::optional<db::scripted::LogEntry> invoiceList;

void BM_InvoiceListShow(benchmark::State& state)
{
    ui::ensureQt();
    notas_teste::ServidorNotaEntrada& db = invoiceServer();
    ui::ScriptedHost host;
    QString failure;
    host.onFailure = [&failure](const QString& what) { failure = what; };
    ui::ScopedExceptionHandler handler { notas_teste::erroComoDialogo };
    for (auto _ : state) {
        db.server.clearLog();
        auto lista = std::make_unique<TF_Nota_Entrada_Novo>(nullptr);
        core::ScopedValue<TF_Nota_Entrada_Novo*> global(F_Nota_Entrada_Novo, lista.get());
        lista->Show();
        benchmark::DoNotOptimize(ui::renderImage(*lista).constBits());
        state.PauseTiming();
        if (failure.isEmpty() && lista->Q_Nota_Entrada.RecordCount() != kInvoices)
            failure = QStringLiteral("the first search missed invoices");
        const auto sent = db.enviados(QStringLiteral("^SELECT /\\*PRG# 1753\\*/ N\\.\\*"));
        if (!sent.empty())
            invoiceList = sent.back();
        lista.reset();
        state.ResumeTiming();
        if (!failure.isEmpty()) {
            state.SkipWithError(failure.toStdString().c_str());
            break;
        }
    }
}
BENCHMARK(BM_InvoiceListShow)->MinTime(3.0)->Unit(benchmark::kMillisecond);

void BM_InvoiceQueryOpenAndWalk(benchmark::State& state)
{
    invoiceServer();
    if (!invoiceList) {
        state.SkipWithError("the list form's benchmark runs first");
        return;
    }
    for (auto _ : state) {
        db::Query q;
        q.SetDatabaseName(QString::fromLatin1(kDataBase));
        q.SQL().SetText(invoiceList->sql);
        for (const db::BoundParam& p : invoiceList->params)
            q.ParamByName(p.name)->SetValue(p.value);
        q.Open();
        qsizetype read = 0;
        for (int r = 0; r < q.RecordCount(); ++r)
            for (int f = 0; f < q.FieldCount(); ++f)
                read += q.RowValue(r, f).isNull() ? 0 : 1;
        benchmark::DoNotOptimize(read);
        if (q.RecordCount() != kInvoices)
            state.SkipWithError("the statement missed invoices");
    }
}
BENCHMARK(BM_InvoiceQueryOpenAndWalk)->MinTime(3.0)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    bench::MeanTimeReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const auto mean = [&reporter](const std::string& name) { return reporter.mean(name); };
    const double query = mean("BM_QueryOpen");
    const double form = mean("BM_FormOpenAndFirstPaint");
    if (query > 0 && form > 0)
        std::printf("form open + first paint / query open = %.2f (goal <= 1.50; %.1f ms / %.1f ms)\n",
            form / query, form * 1e3, query * 1e3);
    const double small = mean("BM_LastRowAndPaint/1000");
    const double large = mean("BM_LastRowAndPaint/" + std::to_string(kRows));
    if (small > 0 && large > 0)
        std::printf("last row + paint, %d rows / 1000 rows = %.2f (goal: about 1; %.2f ms / %.2f ms)\n",
            kRows, large / small, large * 1e3, small * 1e3);
    const double lista = mean("BM_InvoiceListShow");
    const double walk = mean("BM_InvoiceQueryOpenAndWalk");
    if (lista > 0 && walk > 0)
        std::printf(
            "invoice list shown / query open + walk, %d invoices = %.2f (goal <= 1.30; %.1f ms / %.1f ms)\n",
            kInvoices, lista / walk, lista * 1e3, walk * 1e3);
    benchmark::Shutdown();
    return 0;
}
