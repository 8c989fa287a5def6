// The load tab of the manager form over 1,000 and 10,000 invoices of loads of 500 invoices each: the
// list opened, every row ticked ("Selecionar Todos", all rows, not only the first 50), the ticked
// rows written under key 1 with the redeliveries counted, and ticked again after the list is read
// anew. The ratio is printed by main.
#include "bench/BancoAtivo.h"
#include "edoc/server/U_eDoc.h"
#include "frame/U_NORVA.h"
#include "platform/db/Database.h"
#include "platform/db/scripted/Server.h"
#include "platform/ui/Application.h"
#include "platform/ui/Person.h"
#include "platform/ui/ScriptedHost.h"

#include <benchmark/benchmark.h>

namespace {

using db::FieldType;
using db::scripted::Answer;

// Fixture shared by both sizes. The form is built once, and only the rows behind its statements
// are exchanged between runs.
struct GradeRomaneio {
    db::scripted::Server server;
    // Declared after the server because it is initialised from it; members are built in
    // declaration order.
    db::scripted::Connection connection { server };
    db::Database database { QString::fromLatin1(kDataBase) };
    ui::ScriptedHost host;
    // Read by the handlers at each call, so refilling it changes what the next Open returns
    // without registering anything again.
    std::vector<std::vector<QVariant>> linhas;
    TF_eDoc* form = nullptr;

    GradeRomaneio()
    {
        ui::ensureQt();
        database.Attach(connection);
        bench::ativa(database, QString::fromLatin1(kDataBase));
        const std::vector<db::Column> colunas { { "SEL", FieldType::Integer },
            { "MODELO", FieldType::String }, { "ESPECIE", FieldType::String },
            { "SERIE", FieldType::Integer }, { "NUMERO_DOCUMENTO", FieldType::Integer },
            { "SEQUENCIAL_ROMANEIO", FieldType::Integer }, { "SITUACAO_NOTA", FieldType::String },
            { "NOME_DEST", FieldType::String }, { "VALOR_TOTAL", FieldType::Float },
            { "PESO_BRUTO", FieldType::Float }, { "REENTREGA", FieldType::String },
            { "ID_NOTA_FISCAL", FieldType::Integer }, { "SITUACAO", FieldType::String },
            { "CODIGO_EMPRESA", FieldType::Float }, { "QTDE_REENTREGA", FieldType::Integer } };
        // The columns are captured by value because they are local to this constructor, while the
        // rows are reached through this.
        server.addHandler(
            "PRG #2841", [this, colunas](db::scripted::Call&) { return Answer::result(colunas, linhas); });
        server.addResult("PRG #284[23]", { { "ID", FieldType::Integer } }, {});
        // Every invoice ticked: the selection holds them all.
        server.addHandler("PRG #2105", [this](db::scripted::Call&) {
            std::vector<std::vector<QVariant>> ids;
            ids.reserve(linhas.size());
            for (const auto& l : linhas)
                ids.push_back({ l[11] });
            // Index 11 is ID_NOTA_FISCAL in the column list above; moving a column there means
            // changing this index.
            return Answer::result({ { "ID_NOTA_FISCAL", FieldType::Integer } }, ids);
        });
        server.addAffected("^DELETE NORVA\\.CLAUSULA_IN", 0);
        server.addAffected("^INSERT INTO NORVA\\.CLAUSULA_IN", 1);
        // Created after the database is active and the answers are registered, so statements run
        // by the form find both.
        form = new TF_eDoc();
        // Leaves the load tab as the only one of these eight showing, then makes it the active
        // page.
        for (ui::TabSheet* a : { &form->TabSheetNFe, &form->TabSheetCTe, &form->TabSheetOrdemCompra,
                 &form->TabSheetViagem, &form->TabSheetDFe, &form->TabSheetMDFe, &form->TabSheetNFSe })
            a->SetTabVisible(false);
        form->TabSheetRomaneio.SetTabVisible(true);
        form->PageControl1.SetActivePage(&form->TabSheetRomaneio);
    }

    void prepara(int n)
    {
        linhas.clear();
        linhas.reserve(std::size_t(n));
        // With n = 1000, i / 500 puts the rows in loads 900 and 901. Every twentieth row is a
        // redelivery, 50 in all, and the last column repeats that total, n / 20 = 50, on each row.
        for (int i = 0; i < n; ++i)
            linhas.push_back({ 0, QStringLiteral("55"), QStringLiteral("NFe"), 1, 4000 + i, 900 + i / 500,
                QStringLiteral("Em Digitação"), QStringLiteral("Mercado Central Ltda"), 1500.0 + i, 812.5 + i,
                i % 20 == 0 ? QStringLiteral("Sim") : QStringLiteral("Não"), 60000 + i, QStringLiteral("D"),
                1.0, n / 20 });
    }
};

GradeRomaneio& grade()
{
    static GradeRomaneio g;
    // Repeated on each call, not just at construction, because the CT-e fixture activates a
    // database of its own under the same name.
    bench::ativa(g.database, QString::fromLatin1(kDataBase));
    return g;
}

void BM_GradeRomaneio(benchmark::State& state)
{
    GradeRomaneio& g = grade();
    g.prepara(static_cast<int>(state.range(0)));
    TF_eDoc& f = *g.form;
    for (auto _ : state) {
        state.PauseTiming();
        g.server.clearLog();
        // One answer is queued per iteration, since each click on the button asks again. Answering
        // No is what makes all rows ticked instead of the first 50.
        g.host.expectMessage(
            QStringLiteral("Deseja selecionar apenas as 50 primeiras NFe´s ?"), ui::mrNo, ui::mtConfirmation);
        state.ResumeTiming();
        // Closing first forces the rows to be read anew, which also drops the ticks of the
        // previous iteration.
        f.Q_Romaneio.Close();
        f.Q_Romaneio.Open();
        ui::person::click(f.b_SelecionarTodos);
        // The selection returned here feeds the re-ticking that follows, so the order of the two
        // calls matters.
        db::Query& selecao = *f.selecionarNFe();
        f.remarcarSelecao(selecao);
        benchmark::DoNotOptimize(f.V_QtdeReentradaSelecionado);
    }
}
BENCHMARK(BM_GradeRomaneio)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

} // namespace
