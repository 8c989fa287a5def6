// The manager form's log panel: 1,000 and 10,000 lines through exibirLog, pending messages processed
// after each, and the ratio of their time per line (goal: at most 1.5). The TX2 of a 990-item NF-e,
// each item with an import addition, a fuel origin and a payment, against a plain loop that opens the
// same queries and writes their rows as name=value lines (goal: at most 2). The NF-e batch send
// (LoteNFeBench.cpp): time per note at 50 notes against 5 (goal: at most 1.5). The in-process batch
// of 50 (LoteNativoBench.cpp) against a plain loop of the same calls (goal: at most 2). The
// in-process TX2 of the same note, with container rows, a drawback and card payments, against
// its own plain loop (goal: at most 2). The preview of 50 authorised NF-e (PreviewNFeBench.cpp)
// against a plain loop of the same requests, downloads and merge (goal: at most 1.5). The in-process
// preview of 50 (PreviewNativoBench.cpp) against the same exports and merge in a plain loop (goal:
// at most 1.5).
// The delivery receipts of 500 invoices of 20 items (ComprovantesBench.cpp) against a plain report
// of the same rows (goal: at most 2).
#include <algorithm>
#include <cstdio>

#include "bench/BancoAtivo.h"
#include "bench/MeanTimes.h"
#include "edoc/server/Tx2NFe.h"
#include "edoc/server/Tx2NFeConsultas.h"
#include "edoc/server/U_eDoc.h"
#include "frame/U_NORVA.h"
#include "platform/db/Database.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/db/scripted/Server.h"
#include "platform/ui/Application.h"

#include <benchmark/benchmark.h>

namespace {

// The log panel's world: a scripted server, a connection to it, a database and the form. Members
// are built in the order of declaration, so the server must stay above the connection, whose
// initialiser takes it by name.
struct Gerenciador {
    db::scripted::Server server;
    db::scripted::Connection connection { server };
    db::Database database { QString::fromLatin1(kDataBase) };
    TF_eDoc* form = nullptr;

    // The members above already exist when this body runs. The rest goes in sequence: Qt is
    // brought up, the database gets its connection and is made the active one, and the form is
    // created last, with all of that in place.
    Gerenciador()
    {
        ui::ensureQt();
        database.Attach(connection);
        bench::ativa(database, QString::fromLatin1(kDataBase));
        form = new TF_eDoc();
    }
};

// Builds the form on the first call and hands the same one back afterwards. Google Benchmark calls
// a benchmark function several times while it looks for an iteration count, and once more per
// argument, so the form's construction is paid once, outside the timed loop.
Gerenciador& gerenciador()
{
    static Gerenciador g;
    // Repeated on each call, although the constructor has done it too: the note fixtures below
    // activate databases of their own under the same name, and the static's constructor will not
    // run again to take the place back.
    bench::ativa(g.database, QString::fromLatin1(kDataBase));
    return g;
}

// Times a whole fill of the panel, from empty to the number of lines in the argument. The division
// by the line count happens in main, so both sizes have to be registered for the ratio to appear.
void BM_LogPanel(benchmark::State& state)
{
    TF_eDoc& f = *gerenciador().form;
    const int linhas = static_cast<int>(state.range(0));
    for (auto _ : state) {
        // The clearing is kept out of the measured time, but it must happen in each iteration:
        // without it the panel would go on growing, and the time would depend on how many
        // iterations were run rather than on the argument.
        state.PauseTiming();
        f.RichProgresso.Clear();
        state.ResumeTiming();
        // One line in ten is green (i = 0, 10, 20 and so on, 100 of the 1,000), so the panel also
        // has to deal with changes of colour.
        for (int i = 0; i < linhas; ++i)
            f.exibirLog(QStringLiteral("NFe: %1 : Lote 4471 recebido com sucesso").arg(i),
                i % 10 ? ui::clBlack : ui::clGreen);
    }
}
// The arguments become part of the reported names, BM_LogPanel/1000 and BM_LogPanel/10000, and
// main looks the means up by exactly these strings.
BENCHMARK(BM_LogPanel)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

using db::FieldType;
using db::scripted::Answer;

// Sets the number of item rows, and also that of the payment rows and the card rows, so all three
// grow together if it is changed.
constexpr int kItens = 990;

// A text column. The scripted answers give even amounts and quantities as strings; a column of
// another type is written out with its FieldType instead.
db::Column coluna(const char* nome)
{
    return { QString::fromLatin1(nome), FieldType::String };
}

// The scripted database of the big note: every field query answers with small fixed rows.
void preparaNota(db::scripted::Server& s)
{
    // Each entry pairs a pattern for the SQL text with columns and rows. Values are matched to
    // columns by position, so a column added to one list needs its value at the same place in each
    // row.
    s.addResult(QStringLiteral("PRG #2122"), { coluna("MODELO") }, { { QStringLiteral("55") } });
    s.addResult(QStringLiteral("PRG #2123"), { { QStringLiteral("DATA_VIGENCIA"), FieldType::DateTime } },
        { { QDateTime(QDate(2020, 1, 1), QTime()) } });
    // The plain loop passes the same company, 1, as its EMPRESA parameter.
    s.addResult(
        QStringLiteral("PRG #2128"), { { QStringLiteral("CODIGO_EMPRESA"), FieldType::Float } }, { { 1.0 } });
    // One row holding a null is not the same as no rows: the query is not at its end after
    // opening, and the code reading it meets a null field. An empty row list, as for PRG #2161
    // below, covers the other case.
    s.addResult(QStringLiteral("PRG #2125"), { coluna("CNPJ_INTERMEDIADOR") }, { { QVariant() } });
    s.addResult(QStringLiteral("PRG #2119"), { coluna("IDENTIFICACAO_PERFIL") }, { { QVariant() } });
    s.addResult(
        QStringLiteral("PRG #2168"), { { QStringLiteral("TIPO_DOCUMENTO"), FieldType::Integer } }, { { 1 } });
    s.addResult(QStringLiteral("PRG #2166"), { { QStringLiteral("ID_NOTA_FISCAL"), FieldType::Float } },
        { { QVariant() } });
    s.addResult(QStringLiteral("PRG #2167"),
        { coluna("NAO_ENVIAR_TRANSP_OP_INTERMUN"), coluna("TIPO_PESSOA") },
        { { QStringLiteral("0"), QStringLiteral("J") } });
    // A statement that changes data gets a count of affected rows, here 1, instead of a result
    // set.
    s.addAffected(QStringLiteral("PRG #2169"), 1);
    // The last column is the row's key and not part of the text. The plain loop relies on this in
    // the header, item, detail and payment answers: it skips the last column, so a new column
    // belongs before the key.
    s.addResult(QStringLiteral("PRG #2140"),
        { coluna("versao_A02"), coluna("ID_A03"), coluna("tpNF_B11"), coluna("finNFe_B25"),
            coluna("indPres_B25b"), coluna("UF_E12"), coluna("vBC_W03"), coluna("vNF_W16"),
            coluna("AUX_UF_EMITENTE"), coluna("AUX_DOCUMENTO_DEST"),
            { QStringLiteral("id_nota"), FieldType::Float } },
        { { QStringLiteral("4.00"), QStringLiteral("NFe35261211222333000181550010000044711000044712"),
            QStringLiteral("1"), QStringLiteral("1"), QVariant(), QStringLiteral("SP"),
            QStringLiteral("1000.00"), QStringLiteral("1000.00"), QStringLiteral("SP"),
            QStringLiteral("44555666000172"), 5101.0 } });
    // The rows differ only in the item number and in the id at the end: item 1 has id 9001 and
    // item 990 has id 9990. The null in third place is cEAN_I03, which the plain loop leaves out.
    std::vector<db::scripted::Row> itens;
    for (int i = 1; i <= kItens; ++i)
        itens.push_back({ QString::number(i), QStringLiteral("1050"), QVariant(),
            QStringLiteral("CONTRAFILE BOVINO"), QStringLiteral("02013000"), QStringLiteral("5101"),
            QStringLiteral("KG"), QStringLiteral("100.0000"), QStringLiteral("10.0000000000"),
            QStringLiteral("1000.00"), QStringLiteral("0"), QStringLiteral("00"), QStringLiteral("1000.00"),
            QStringLiteral("12.00"), QStringLiteral("120.00"), double(9000 + i) });
    s.addResult(QStringLiteral("PRG #2155"),
        { coluna("nItem_H02"), coluna("cProd_I02"), coluna("cEAN_I03"), coluna("xProd_I04"),
            coluna("NCM_I05"), coluna("CFOP_I08"), coluna("uCom_I09"), coluna("qCom_I10"),
            coluna("vUnCom_I10a"), coluna("vProd_I11"), coluna("orig_N11"), coluna("CST_N12"),
            coluna("vBC_N15"), coluna("pICMS_N16"), coluna("vICMS_N17"),
            { QStringLiteral("id_item_nota"), FieldType::Float } },
        itens);
    // The answer is tied to the query and not to the item's id, so the same single row comes back
    // for each of the 990 items. The same holds for the additions and the fuel origin below.
    s.addResult(QStringLiteral("PRG #2156"),
        { coluna("nDI_I19"), coluna("dDI_I20"), coluna("UFDesemb_I22"), coluna("CHAVE") },
        { { QStringLiteral("2612345678"), QStringLiteral("2026-11-30"), QStringLiteral("SP"),
            QStringLiteral("1") } });
    s.addResult(QStringLiteral("PRG #2157"),
        { coluna("nAdicao_I26"), coluna("nSeqAdic_I27"), coluna("cFabricante_I28"), coluna("CHAVE") },
        { { QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("FAB-9"), QStringLiteral("1") } });
    s.addResult(QStringLiteral("PRG #2162"),
        { coluna("indImport_LA19"), coluna("cUFOrig_LA20"), coluna("pOrig_LA21"), coluna("CHAVE") },
        { { QStringLiteral("1"), QStringLiteral("35"), QStringLiteral("100.0000"), QStringLiteral("1") } });
    // No drawback in the form's note: the query is still opened for each item but finds no rows.
    // The in-process note registers a row for the same pattern before this one.
    s.addResult(QStringLiteral("PRG #2161"), { coluna("NUMERO_DRAWNBACK"), coluna("CHAVE") }, {});
    // All the payments carry the id of the one note, 5101, the id that the benchmarks ask for.
    std::vector<db::scripted::Row> pagamentos;
    for (int i = 1; i <= kItens; ++i)
        pagamentos.push_back({ QStringLiteral("15"), QStringLiteral("1.01"), QStringLiteral("1"),
            QStringLiteral("1"), QStringLiteral("CO"), 5101.0 });
    s.addResult(QStringLiteral("PRG #2164"),
        { coluna("TPAG_YA02"), coluna("VPAG_YA03"), coluna("AUX_TPNF"), coluna("AUX_FINNFE"),
            coluna("AUX_TIPO_COBRANCA"), { QStringLiteral("ID_NOTA_FISCAL"), FieldType::Float } },
        pagamentos);
    // This pattern also fits the longer numbers above, such as PRG #2140, so it has to come last:
    // the earlier, more specific entry is meant to win. It gives an empty result to the remaining
    // queries whose number begins with 21.
    s.addResult(QStringLiteral("PRG #21"), { coluna("CHAVE") }, {});
}

// Scripted database for the form's text and its plain loop, without a form. Each benchmark call
// builds its own and drops it on return, and the benchmark calls ensureQt beforehand because this
// constructor does not.
struct NotaGrande {
    db::scripted::Server server;
    db::scripted::Connection connection { server };
    db::Database database { QString::fromLatin1(kDataBase) };

    NotaGrande()
    {
        database.Attach(connection);
        bench::ativa(database, QString::fromLatin1(kDataBase));
        preparaNota(server);
    }
};

// The fixture is set up before the loop and so is not timed. What is timed is a new generator and
// a new TNFe per iteration, so no text is carried over from the previous one.
void BM_Tx2NFe990Itens(benchmark::State& state)
{
    ui::ensureQt();
    NotaGrande nota;
    for (auto _ : state) {
        TNFe nfe;
        nfe.id_nota = 5101;
        tx2::GeradorTX2NFe(tx2::AmbienteTX2NFe {}).gerarTX2NFe(nfe);
        benchmark::DoNotOptimize(nfe.NFe.size());
    }
}
BENCHMARK(BM_Tx2NFe990Itens)->Unit(benchmark::kMillisecond);

// The floor: the same queries opened with the same keys, every column of every row written; the
// in-process text reads its own indirect-export rows and its card payments.
void lacoSimplesTx2(benchmark::State& state, bool nativo)
{
    // Writes the non-null fields of all rows, leaving out the last column, the key. The fuel row,
    // for example, gives indImport_LA19=1, cUFOrig_LA20=35 and pOrig_LA21=100.0000, and its CHAVE
    // is dropped.
    const auto escreve = [](QStringList& l, db::Query& q) {
        for (q.First(); !q.Eof(); q.Next())
            for (int i = 0; i + 1 < q.FieldCount(); ++i)
                if (!q.Fields(i)->IsNull())
                    l << q.Fields(i)->FieldName() + u'=' + q.Fields(i)->AsString();
    };
    // Returns a query that is filled but not yet open, so that the caller can set its parameters
    // first. No database is named here; the fixture of the calling benchmark has made its own the
    // active one.
    const auto consulta = [](const QStringList& sql) {
        auto q = NovaQuery();
        q->SQL().Assign(sql);
        return q;
    };
    for (auto _ : state) {
        QStringList l;
        auto cabecalho = consulta(tx2::sql::TagsNFe());
        cabecalho->ParamByName(QStringLiteral("ID_NOTA"))->SetAsFloat(5101);
        cabecalho->ParamByName(QStringLiteral("IMPRESSORA_EDOC"))->SetAsString({});
        cabecalho->ParamByName(QStringLiteral("NAO_ENVIA_TRANSP"))->SetAsInteger(0);
        cabecalho->Open();
        escreve(l, *cabecalho);
        auto itens = consulta(tx2::sql::TagsNFeItem());
        itens->ParamByName(QStringLiteral("ID_NOTA_FISCAL"))->SetAsFloat(5101);
        itens->ParamByName(QStringLiteral("EMPRESA"))->SetAsFloat(1);
        itens->Open();
        // Seven detail queries, created once per note and reopened for each item. With 990 items
        // that makes 6,930 openings, which together with the header, the items and the payments is
        // the bulk of the floor's work.
        std::vector<std::unique_ptr<db::Query>> partes;
        for (const QStringList& sql : { tx2::sql::TagsNFeItemDI(), tx2::sql::TagsNFeItemDIAdicoes(),
                 tx2::sql::TagsNFeItemCredPresumido(), tx2::sql::TagsNFeItemExportacao(),
                 tx2::sql::BuscaDrawBack(),
                 nativo ? tx2::sql::DetExportIndiretaNativo() : tx2::sql::DetExportIndireta(),
                 tx2::sql::TagsNFeItemIndicadorOrigemCombustivel() })
            partes.push_back(consulta(sql));
        // The fields are written here rather than through escreve, because escreve would run the
        // cursor to the end, while the details have to be fetched between one item row and the
        // next.
        for (itens->First(); !itens->Eof(); itens->Next()) {
            for (int i = 0; i + 1 < itens->FieldCount(); ++i)
                if (!itens->Fields(i)->IsNull())
                    l << itens->Fields(i)->FieldName() + u'=' + itens->Fields(i)->AsString();
            // The key column skipped above is the item's id, 9001 for the first item, and becomes
            // the parameter of the detail queries.
            const double id = itens->Fields(itens->FieldCount() - 1)->AsFloat();
            for (auto& q : partes) {
                // The previous item's result is closed first, so that Open runs the query again
                // with the new id.
                q->Close();
                q->ParamByName(QStringLiteral("ID_ITEM_NOTA"))->SetAsFloat(id);
                q->Open();
                escreve(l, *q);
            }
        }
        // The two payment queries take different parameters: the card query also wants the
        // company, which is set only in that case.
        auto pagamentos = consulta(nativo ? tx2::sql::TagsNFePagamentoCartao() : tx2::sql::ParteNFe());
        pagamentos->ParamByName(QStringLiteral("ID_NOTA"))->SetAsFloat(5101);
        if (nativo)
            pagamentos->ParamByName(QStringLiteral("EMPRESA"))->SetAsFloat(1);
        pagamentos->Open();
        escreve(l, *pagamentos);
        benchmark::DoNotOptimize(l.size());
    }
}

// Uses the same fixture as BM_Tx2NFe990Itens, so both sides of the ratio read identical rows.
void BM_Tx2NFe990ItensLacoSimples(benchmark::State& state)
{
    ui::ensureQt();
    NotaGrande nota;
    lacoSimplesTx2(state, false);
}
BENCHMARK(BM_Tx2NFe990ItensLacoSimples)->Unit(benchmark::kMillisecond);

// The in-process text of the same note: each item also with a drawback and two container rows
// sharing its quantity, the payments as card rows (brand and acquirer rules), dates the server's.
void preparaNotaNativa(db::scripted::Server& s)
{
    // The pattern is anchored at both ends and fits this exact statement only. A fixed answer
    // gives each run the same server time.
    s.addResult(QStringLiteral("^SELECT SYSDATE FROM DUAL$"),
        { { QStringLiteral("SYSDATE"), FieldType::DateTime } },
        { { QDateTime(QDate(2026, 12, 28), QTime(10, 0)) } });
    // Must be registered before preparaNota adds its empty answer for the same pattern; with the
    // order reversed the drawback would be lost.
    s.addResult(QStringLiteral("PRG #2161"), { coluna("NUMERO_DRAWNBACK"), coluna("CHAVE") },
        { { QStringLiteral("20260000123"), QStringLiteral("1") } });
    // Two rows per item with different keys. Their own quantity is null, and both carry the item's
    // 100 together with the sharing mark. In the form's note this query has no entry of its own
    // and falls to the empty PRG #21 answer.
    s.addResult(QStringLiteral("PRG #2160"),
        { coluna("nRE_I53"), coluna("chNFe_I54"), coluna("qExport_I55"), coluna("AUX_RATEIO"),
            coluna("AUX_QUANTIDADE_ITEM"), coluna("chave") },
        { { QStringLiteral("2612345678"), QStringLiteral("35261211222333000181550010000047101000047105"),
              QVariant(), QStringLiteral("1"), QStringLiteral("100"), QStringLiteral("1") },
            { QStringLiteral("2612345679"), QStringLiteral("35261211222333000181550010000047111000047110"),
                QVariant(), QStringLiteral("1"), QStringLiteral("100"), QStringLiteral("2") } });
    // Unlike the plain payments, which share the note's id, each card row has a key of its own,
    // from 1 to 990.
    std::vector<db::scripted::Row> cartoes;
    for (int i = 1; i <= kItens; ++i)
        cartoes.push_back({ QStringLiteral("03"), QStringLiteral("1.01"), QStringLiteral("A1B2C3"),
            QStringLiteral("1"), QStringLiteral("MASTERCARD"), QStringLiteral("01027058000191"),
            QStringLiteral("11222333000181"), QStringLiteral("J"), QStringLiteral("1058"),
            QStringLiteral("SP"), double(i) });
    s.addResult(QStringLiteral("PRG #2163"),
        { coluna("TPAG_YA02"), coluna("VPAG_YA03"), coluna("CAUT_YA07"), coluna("AUX_TPNF"),
            coluna("AUX_BANDEIRA"), coluna("AUX_CNPJ_CREDENCIADORA"), coluna("AUX_CNPJ_EMPRESA"),
            coluna("AUX_TIPO_PESSOA"), coluna("AUX_PAIS"), coluna("AUX_UF_CREDENCIADORA"),
            { QStringLiteral("chave"), FieldType::Float } },
        cartoes);
    // Covers PRG #2871 and PRG #2872, which report one affected row. It stands before the general
    // PRG #28 entry, which fits them too but would answer with an empty result set.
    s.addAffected(QStringLiteral("PRG #287[12]"), 1);
    s.addResult(QStringLiteral("PRG #28"), { coluna("CHAVE") }, {});
    // The shared answers come last, so that the entries above take precedence over them and over
    // their closing PRG #21 pattern.
    preparaNota(s);
}

// Same make-up as NotaGrande, but with the in-process answers registered ahead of the shared ones.
struct NotaGrandeNativa {
    db::scripted::Server server;
    db::scripted::Connection connection { server };
    db::Database database { QString::fromLatin1(kDataBase) };

    NotaGrandeNativa()
    {
        database.Attach(connection);
        bench::ativa(database, QString::fromLatin1(kDataBase));
        preparaNotaNativa(server);
    }
};

// The environment with varianteNativa set is what separates this run from BM_Tx2NFe990Itens. It is
// prepared once outside the loop, while generator and note are new in each iteration.
void BM_Tx2Nativo990Itens(benchmark::State& state)
{
    ui::ensureQt();
    NotaGrandeNativa nota;
    tx2::AmbienteTX2NFe ambiente;
    ambiente.varianteNativa = true;
    for (auto _ : state) {
        TNFe nfe;
        nfe.id_nota = 5101;
        tx2::GeradorTX2NFe(ambiente).gerarTX2NFe(nfe);
        benchmark::DoNotOptimize(nfe.NFe.size());
    }
}
BENCHMARK(BM_Tx2Nativo990Itens)->Unit(benchmark::kMillisecond);

// The floor of the in-process text.
void BM_Tx2Nativo990ItensLacoSimples(benchmark::State& state)
{
    ui::ensureQt();
    NotaGrandeNativa nota;
    // The flag makes the loop open the in-process indirect-export query and the card payments, to
    // match what the measured side reads.
    lacoSimplesTx2(state, true);
}
BENCHMARK(BM_Tx2Nativo990ItensLacoSimples)->Unit(benchmark::kMillisecond);

} // namespace

// Runs the registered benchmarks, then turns their mean times into ratios. A goal is only printed
// beside its ratio: the exit code is 0 even when a ratio is above it. Several names belong to
// benchmarks registered outside this source, and the strings must match the registered names
// exactly.
int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    bench::MeanTimeReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    const double mil = reporter.mean("BM_LogPanel/1000");
    const double dezMil = reporter.mean("BM_LogPanel/10000");
    // The check on both means keeps a filtered run from dividing by zero: a ratio with a missing
    // side is simply not printed. The same guard precedes each ratio below.
    if (mil > 0 && dezMil > 0)
        std::printf("log panel: per line at 10000 / per line at 1000 = %.2f (goal <= 1.5)\n",
            (dezMil / 10000) / (mil / 1000));
    const double tx2 = reporter.mean("BM_Tx2NFe990Itens");
    const double laco = reporter.mean("BM_Tx2NFe990ItensLacoSimples");
    if (tx2 > 0 && laco > 0)
        std::printf("tx2 990 items: form / plain loop = %.2f (goal <= 2)\n", tx2 / laco);
    const double mdfe = reporter.mean("BM_Tx2MDFe5000Documentos");
    const double lacoMDFe = reporter.mean("BM_Tx2MDFe5000DocumentosLacoSimples");
    if (mdfe > 0 && lacoMDFe > 0)
        std::printf("mdfe tx2 5000 documents: form / plain loop = %.2f (goal <= 2)\n", mdfe / lacoMDFe);
    // The in-process manifest text is held against the same plain loop as the form's, so that loop
    // has to run for either line to appear.
    const double mdfeNativo = reporter.mean("BM_Tx2MDFeNativo5000Documentos");
    if (mdfeNativo > 0 && lacoMDFe > 0)
        std::printf("mdfe tx2 5000 documents in-process: form / plain loop = %.2f (goal <= 2)\n",
            mdfeNativo / lacoMDFe);
    const double nativoTx2 = reporter.mean("BM_Tx2Nativo990Itens");
    const double lacoNativoTx2 = reporter.mean("BM_Tx2Nativo990ItensLacoSimples");
    if (nativoTx2 > 0 && lacoNativoTx2 > 0)
        std::printf(
            "tx2 990 items in-process: form / plain loop = %.2f (goal <= 2)\n", nativoTx2 / lacoNativoTx2);
    const double nfce = reporter.mean("BM_Tx2NFCe500Itens");
    const double lacoNFCe = reporter.mean("BM_Tx2NFCe500ItensLacoSimples");
    if (nfce > 0 && lacoNFCe > 0)
        std::printf("nfce tx2 500 items: form / plain loop = %.2f (goal <= 2)\n", nfce / lacoNFCe);
    // The whole batch is timed, so each mean is divided by its notes first. If 5 notes took 100 ms
    // and 50 took 1,200 ms, that would be 20 ms against 24 ms per note, a ratio of 1.20.
    const double cinco = reporter.mean("BM_LoteNFe/5");
    const double cinquenta = reporter.mean("BM_LoteNFe/50");
    if (cinco > 0 && cinquenta > 0)
        std::printf("nfe batch: per note at 50 / per note at 5 = %.2f (goal <= 1.5)\n",
            (cinquenta / 50) / (cinco / 5));
    const double cteMil = reporter.mean("BM_GradeCTe/1000");
    const double cteDezMil = reporter.mean("BM_GradeCTe/10000");
    if (cteMil > 0 && cteDezMil > 0)
        std::printf("cte grid: per row at 10000 / per row at 1000 = %.2f (goal <= 1.5)\n",
            (cteDezMil / 10000) / (cteMil / 1000));
    const double romaneioMil = reporter.mean("BM_GradeRomaneio/1000");
    const double romaneioDezMil = reporter.mean("BM_GradeRomaneio/10000");
    if (romaneioMil > 0 && romaneioDezMil > 0)
        std::printf("load grid: per row at 10000 / per row at 1000 = %.2f (goal <= 1.5)\n",
            (romaneioDezMil / 10000) / (romaneioMil / 1000));
    // Compares the 10,000-row mean read above with a plain loop of the same size, as total times,
    // since the row counts cancel out.
    const double cteLaco = reporter.mean("BM_GradeCTeLacoSimples/10000");
    if (cteDezMil > 0 && cteLaco > 0)
        std::printf("cte grid 10000: form / plain loop = %.2f (goal <= 2)\n", cteDezMil / cteLaco);
    const double nativo = reporter.mean("BM_LoteNativo50");
    const double lacoNativo = reporter.mean("BM_LoteNativoLacoSimples");
    if (nativo > 0 && lacoNativo > 0)
        std::printf("in-process batch 50: form / plain loop = %.2f (goal <= 2)\n", nativo / lacoNativo);
    const double preview = reporter.mean("BM_PreviewNFe50");
    const double lacoPreview = reporter.mean("BM_PreviewNFe50LacoSimples");
    if (preview > 0 && lacoPreview > 0)
        std::printf("nfe preview 50: form / plain loop = %.2f (goal <= 1.5)\n", preview / lacoPreview);
    const double previewNativo = reporter.mean("BM_PreviewNativo50");
    const double lacoPreviewNativo = reporter.mean("BM_PreviewNativo50LacoSimples");
    if (previewNativo > 0 && lacoPreviewNativo > 0)
        std::printf("in-process preview 50: form / plain loop = %.2f (goal <= 1.5)\n",
            previewNativo / lacoPreviewNativo);
    // std::pair deduces const char* for both literals, so the two pairs have one type despite
    // their different lengths and can stand in one braced list. The first text is for the printed
    // line, the second is the stem of the benchmark name.
    for (const auto& [variante, nome] :
        { std::pair { "manager", "BM_EnvioCTeManager" }, std::pair { "in-process", "BM_EnvioCTeNativo" } }) {
        const double cteCinco = reporter.mean(std::string(nome) + "/5");
        const double cteCinquenta = reporter.mean(std::string(nome) + "/50");
        if (cteCinco > 0 && cteCinquenta > 0)
            std::printf("cte send %s: per CT-e at 50 / per CT-e at 5 = %.2f (goal <= 1.5)\n", variante,
                (cteCinquenta / 50) / (cteCinco / 5));
    }
    // Keeps the worst ratio of the formats: 1.4, 1.8 and 1.6 would print 1.80. If one format has
    // no time the value becomes -1, and the test for >= 0 then holds it there for the remaining
    // formats, so nothing is printed from a partial run.
    double expedicao = 0;
    for (const char* formato : { "F", "P", "J" }) {
        const double arquivo = reporter.mean(std::string("BM_Expedicao/") + formato);
        const double laco = reporter.mean(std::string("BM_ExpedicaoLacoSimples/") + formato);
        expedicao = arquivo > 0 && laco > 0 && expedicao >= 0 ? std::max(expedicao, arquivo / laco) : -1;
    }
    if (expedicao > 0)
        std::printf("expedition 10000 lines: form / plain loop = %.2f (goal <= 2)\n", expedicao);
    const double comprovantes = reporter.mean("BM_ComprovantesEntrega500Notas");
    const double comprovantesSimples = reporter.mean("BM_ComprovantesEntrega500NotasRelatorioSimples");
    if (comprovantes > 0 && comprovantesSimples > 0)
        std::printf("receipts 500 invoices: form / plain report = %.2f (goal <= 2)\n",
            comprovantes / comprovantesSimples);
    // Same rule as above with the in-process formats. The divisor is again
    // BM_ExpedicaoLacoSimples, so that loop must also have run for T and I, which the form's ratio
    // does not use.
    double expedicaoNativo = 0;
    for (const char* formato : { "F", "P", "T", "I" }) {
        const double arquivo = reporter.mean(std::string("BM_ExpedicaoNativo/") + formato);
        const double laco = reporter.mean(std::string("BM_ExpedicaoLacoSimples/") + formato);
        expedicaoNativo = arquivo > 0 && laco > 0 && expedicaoNativo >= 0
            ? std::max(expedicaoNativo, arquivo / laco)
            : -1;
    }
    if (expedicaoNativo > 0)
        std::printf(
            "expedition 10000 lines in-process: form / plain loop = %.2f (goal <= 2)\n", expedicaoNativo);
    return 0;
}
