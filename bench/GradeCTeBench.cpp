// The CT-e tab of the manager form over 1,000 and 10,000 CT-e: the list opened, every row ticked,
// the ticks inverted twice, the ticked rows written under key 1 and ticked again after the list is
// read anew; and the floor, the same statement opened on a dataset no grid shows, SEL set on every row and
// the key-1 rows written in a plain loop. The ratios are printed by main.
#include "bench/BancoAtivo.h"
#include "edoc/server/U_eDoc.h"
#include "frame/U_NORVA.h"
#include "platform/db/Database.h"
#include "platform/db/Field.h"
#include "platform/db/scripted/Server.h"
#include "platform/ui/Application.h"
#include "platform/ui/Person.h"

#include <benchmark/benchmark.h>

namespace {

using db::FieldType;
using db::scripted::Answer;

struct GradeCTe {
    db::scripted::Server server;
    db::scripted::Connection connection { server };
    db::Database database { QString::fromLatin1(kDataBase) };
    // Built once for each size: the list's statement answers these rows every time it is opened.
    std::vector<db::scripted::Row> linhas;
    TF_eDoc* form = nullptr;

    GradeCTe()
    {
        ui::ensureQt();
        database.Attach(connection);
        bench::ativa(database, QString::fromLatin1(kDataBase));
        const std::vector<db::Column> colunas { { "ID_CTE", FieldType::Float },
            { "CODIGO_EMPRESA", FieldType::Float }, { "MODELO_DOCUMENTO_FISCAL", FieldType::String },
            { "ESPECIE", FieldType::String }, { "SERIE", FieldType::Integer },
            { "NUMERO_DOCUMENTO", FieldType::Integer }, { "SITUACAO", FieldType::String },
            { "SITUACAO_NOTA", FieldType::String }, { "MODO", FieldType::String },
            { "DESCRICAO_TIPO_CTE", FieldType::String }, { "DESTINATARIO_RAZAO_SOCIAL", FieldType::String },
            { "VALOR_PRESTACAO_SERVICO_TOTAL", FieldType::Float }, { "CHAVE_ACESSO", FieldType::String },
            { "SEL", FieldType::Integer }, { "ID_NOTA_FISCAL", FieldType::Float } };
        server.addHandler(
            "PRG #260[12]", [this, colunas](db::scripted::Call&) { return Answer::result(colunas, linhas); });
        server.addAffected("^DELETE NORVA\\.CLAUSULA_IN", 0);
        server.addAffected("^INSERT INTO NORVA\\.CLAUSULA_IN", 1);
        form = new TF_eDoc();
        for (ui::TabSheet* a : { &form->TabSheetNFe, &form->TabSheetRomaneio, &form->TabSheetOrdemCompra,
                 &form->TabSheetViagem, &form->TabSheetDFe, &form->TabSheetMDFe, &form->TabSheetNFSe })
            a->SetTabVisible(false);
        form->TabSheetCTe.SetTabVisible(true);
        form->PageControl1.SetActivePage(&form->TabSheetCTe);
    }

    void prepara(int n)
    {
        linhas.clear();
        linhas.reserve(std::size_t(n));
        for (int i = 0; i < n; ++i)
            linhas.push_back(db::scripted::Row { 10000.0 + i, 1.0, QStringLiteral("57"),
                QStringLiteral("CTe"), 1 + i % 3, 300 + i / 3,
                i % 2 ? QStringLiteral("D") : QStringLiteral("A"), QStringLiteral("Em Digitação"),
                QStringLiteral("Normal"), QStringLiteral("Normal"), QStringLiteral("Mercado Central Ltda"),
                1500.0 + i, QStringLiteral("4324051122233300018157001000000300100000300%1").arg(i % 10),
                i % 2, 10000.0 + i });
    }
};

GradeCTe& grade()
{
    static GradeCTe g;
    bench::ativa(g.database, QString::fromLatin1(kDataBase));
    return g;
}

void BM_GradeCTe(benchmark::State& state)
{
    GradeCTe& g = grade();
    g.prepara(static_cast<int>(state.range(0)));
    TF_eDoc& f = *g.form;
    for (auto _ : state) {
        state.PauseTiming();
        g.server.clearLog();
        state.ResumeTiming();
        f.Q_Cte.Close();
        f.Q_Cte.Open();
        ui::person::click(f.b_SelecionarTodos);
        ui::person::click(f.b_InverterSelecao);
        ui::person::click(f.b_InverterSelecao);
        db::Query& selecao = *f.selecionarCTe();
        f.remarcarSelecaoCTe(selecao);
        benchmark::DoNotOptimize(selecao.RecordCount());
    }
}
BENCHMARK(BM_GradeCTe)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

void BM_GradeCTeLacoSimples(benchmark::State& state)
{
    GradeCTe& g = grade();
    g.prepara(static_cast<int>(state.range(0)));
    // The same statement on a dataset of its own, shown by no grid.
    db::Query q { QString::fromLatin1(kDataBase) };
    q.SetCachedUpdates(true);
    q.SQL().Assign(g.form->Q_Cte.SQL());
    q.ParamByName(QStringLiteral("CHAVE"))->SetAsInteger(15);
    for (auto _ : state) {
        state.PauseTiming();
        g.server.clearLog();
        state.ResumeTiming();
        q.Close();
        q.Open();
        db::Field* sel = q.FieldByName(QStringLiteral("SEL"));
        db::Field* id = q.FieldByName(QStringLiteral("ID_CTE"));
        LimpaClausulaIn(1);
        for (q.First(); !q.Eof(); q.Next()) {
            q.Edit();
            sel->SetAsInteger(1);
            q.Post();
            InsereClausulaIn(1, id->Value());
        }
        benchmark::DoNotOptimize(q.RecordCount());
    }
}
BENCHMARK(BM_GradeCTeLacoSimples)->Arg(10000)->Unit(benchmark::kMillisecond);

} // namespace
