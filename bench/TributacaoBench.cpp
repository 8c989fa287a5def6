// The automatic entry-tax rules and the ICMS engine over the 990 items of a large invoice, on the
// scripted database, against as many plain rule look-ups through the dataset layer (one query
// reopened with new parameters and its first row read per item). After the benchmarks the program
// prints the ratios to the look-ups without and with a discount and expenses shared over the items.
#include <cstdio>
#include <memory>
#include <vector>

#include <QDate>
#include <QDateTime>

#include "bench/MeanTimes.h"
#include "frame/U_NORVA.h"
#include "platform/db/Database.h"
#include "platform/db/Field.h"
#include "platform/db/MemoryDataset.h"
#include "platform/db/Query.h"
#include "platform/db/scripted/Server.h"
#include "purchase/items/MotorICMSEntrada.h"
#include "purchase/items/RegrasTributacaoAutomatica.h"

#include <benchmark/benchmark.h>

namespace {

using db::FieldType;
using db::scripted::Answer;
using db::scripted::Call;
using db::scripted::Row;

// Besides the number of items, this fixes the stored shares, the header's product total and the
// look-ups of the plain loop, so the two sides of the ratio do equal numbers of items.
constexpr int kItens = 990;
constexpr int kClassificacoes = 30;
// The entry date passed to each rule look-up, and to the plain query as midnight of that day.
const QDate kEntrada(2024, 5, 8);

db::Column numero(const char* n)
{
    return { QString::fromLatin1(n), FieldType::Float };
}

db::Column texto(const char* n)
{
    return { QString::fromLatin1(n), FieldType::String, 20 };
}

// A rule table of `colunas` columns with one rule per fiscal classification and a fallback.
Answer regras(int colunas, int posClassificacao, int posSituacao, const QString& situacao)
{
    // Columns 2 and 3 are text in each table because the ICMS rules keep two states there. The
    // names are just C0, C1 and so on, as the benchmark reads the rules by position.
    std::vector<db::Column> c;
    for (int i = 0; i < colunas; ++i)
        c.push_back(i == posSituacao || i == 2 || i == 3 ? texto("C") : numero("C"));
    for (int i = 0; i < colunas; ++i)
        c[static_cast<size_t>(i)].name = QStringLiteral("C%1").arg(i);
    std::vector<Row> linhas;
    // The loop includes kClassificacoes itself, giving 31 rules. k = 0 is rule 1 for
    // classification 100, k = 29 is rule 30 for 129, and k = 30 is rule 31 with a null
    // classification, the fallback.
    for (int k = 0; k <= kClassificacoes; ++k) {
        Row r(static_cast<size_t>(colunas));
        r[0] = double(k + 1);
        // The same 10 that the benchmark passes as the first argument of its look-ups and that the
        // invoice carries as its category.
        r[1] = 10.0;
        r[static_cast<size_t>(posClassificacao)]
            = k == kClassificacoes ? QVariant() : QVariant(double(100 + k));
        r[static_cast<size_t>(posSituacao)] = situacao;
        linhas.push_back(r);
    }
    // The ICMS table is recognised by its number of columns, so another table of the same width
    // would get these values too. SP and PR are the states the benchmark asks for.
    if (colunas == regra_icms::kColunas)
        for (Row& r : linhas) {
            r[2] = QStringLiteral("SP");
            r[3] = QStringLiteral("PR");
            r[regra_icms::kAliquota] = 12.0;
        }
    return Answer::result(c, linhas);
}

// The scripted database of a large invoice: rule tables, fiscal situations, category, and the
// engine's share residue and configuration.
struct Base {
    // The server comes before the connection that refers to it. The two datasets below stand for
    // the invoice header and its items, and both are filled in the constructor.
    db::scripted::Server server;
    db::scripted::Connection connection { server };
    db::Database database { QString::fromLatin1(kDataBase) };
    db::MemoryDataset nota;
    db::MemoryDataset itens;

    // Scripts the server's replies first, then fills the header and the items. The replies, the
    // header totals and the item values depend on one another, so a change to one amount usually
    // needs the others changed as well.
    Base()
    {
        database.Attach(connection);
        const Answer icms = regras(
            regra_icms::kColunas, regra_icms::kClassificacao, regra_icms::kSituacao, QStringLiteral("000"));
        const Answer ipi = regras(
            regra_ipi::kColunas, regra_ipi::kClassificacao, regra_ipi::kSituacao, QStringLiteral("50"));
        const Answer pis = regras(regra_piscofins::kColunas, regra_piscofins::kClassificacao,
            regra_piscofins::kSituacao, QStringLiteral("50"));
        // The first argument is a pattern matched against the statement's text, and the replies
        // reuse the columns and rows that regras() made.
        server.addResult(QStringLiteral("PARAMETRO_IMP_ENT_ICMS"), icms.columns, icms.rows);
        server.addResult(QStringLiteral("PARAMETRO_IMP_ENT_IPI"), ipi.columns, ipi.rows);
        server.addResult(QStringLiteral("PARAMETRO_IMP_ENT_PISCOFINS"), pis.columns, pis.rows);
        // The alias " S" after the table name belongs to the pattern: it keeps this reply from
        // also matching the IPI and PIS_COFINS tables, whose names begin the same way.
        server.addResult(QStringLiteral("FROM NORVA_FIS\\.SITUACAO_TRIBUTARIA S"),
            { numero("CODIGO_TIPO_TRIBUTACAO"), numero("SUBSTITUICAO_TRIBUTARIA"),
                numero("CODIGO_TIPO_REDUCAO"), numero("DIFERIMENTO") },
            { { 1.0, 0.0, 0.0, 0.0 } });
        server.addResult(QStringLiteral("FROM NORVA_FIS\\.SITUACAO_TRIBUTARIA_IPI S"),
            { numero("CODIGO_TIPO_TRIBUTACAO") }, { { 1.0 } });
        server.addResult(QStringLiteral("FROM NORVA_FIS\\.SITUACAO_TRIBUTARIA_PIS_COFINS S"),
            { numero("CODIGO_TIPO_TRIBUTACAO"), numero("INCIDE_CUSTO_MEDIO") }, { { 1.0, 1.0 } });
        server.addResult(QStringLiteral("FROM NORVA_MAT\\.NATUREZA_OPERACAO N"), { texto("TIPO_NATUREZA") },
            { { QStringLiteral("FE") } });
        server.addResult(QStringLiteral("FROM NORVA_MAT\\.CATEGORIA_NOTA_ENTRADA C"),
            { numero("NOTA_TRANSFERENCIA_ICMS"), numero("POSSUI_REGIME_ESPECIAL") }, { { 0.0, 0.0 } });
        server.addResult(QStringLiteral("BUSCA_BASE_ICMS"), { numero("BUSCA_BASE_ICMS") }, { { 1.0 } });
        // The invoice's items as stored, with the shares they took: nothing left over.
        std::vector<Row> armazenados;
        // The shares add up to the header's amounts: 990 x 1.00 = 990 of discount and 990 x 0.50 =
        // 495 of expenses, which leaves no residue. Item 1 alone has the highest total, 101
        // against 100.
        for (int i = 0; i < kItens; ++i)
            armazenados.push_back({ double(i + 1), 1.0, 0.5, i == 0 ? 101.0 : 100.0 });
        // The caret ties the pattern to the start of the statement, so a query that merely
        // contains these columns further on does not get this reply.
        server.addResult(QStringLiteral("^SELECT SEQUENCIAL_ITEM_ENTRADA, DESCONTO_NOTA"),
            { numero("SEQUENCIAL_ITEM_ENTRADA"), numero("DESCONTO_NOTA"), numero("DESPESAS_ACESSORIAS"),
                numero("VALOR_TOTAL") },
            armazenados);
        server.addResult(
            QStringLiteral("FROM NORVA\\.CONFIG_NORVA"), { numero("CODIGO_PAIS_EMPRESA") }, { { 55.0 } });
        // The plain look-up: the ICMS rule of one item in one statement.
        server.addResult(QStringLiteral("^SELECT R\\.\\* FROM NORVA_FIS\\.REGRA_ITEM"), icms.columns,
            { icms.rows.front() });

        for (const char* n : { "SEQUENCIAL_NOTA_ENTRADA", "SEQUENCIAL_CATEGORIA_ENTRADA", "TOTAL_PRODUTOS",
                 "DESCONTOS", "DESPESAS_ACESSORIAS" })
            nota.AddField(QString::fromLatin1(n), FieldType::Float);
        // Fields first, then CreateDataSet, then Append: records can only be added once the
        // dataset has been created from its fields.
        nota.CreateDataSet();
        nota.Append();
        nota.FieldByName(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"))->SetAsFloat(1);
        nota.FieldByName(QStringLiteral("SEQUENCIAL_CATEGORIA_ENTRADA"))->SetAsFloat(10);
        // 990 items of 100 each, matching the VALOR_MERCADORIA given to the items below.
        nota.FieldByName(QStringLiteral("TOTAL_PRODUTOS"))->SetAsFloat(kItens * 100.0);
        // The discount and the expenses set here are starting values; BM_RegrasEMotor overwrites
        // both according to its argument.
        nota.FieldByName(QStringLiteral("DESCONTOS"))->SetAsFloat(990);
        nota.FieldByName(QStringLiteral("DESPESAS_ACESSORIAS"))->SetAsFloat(495);
        nota.Post();

        // The numeric fields hold the inputs filled below as well as the results that the
        // benchmark and the engine write, so a field that either of them uses has to be listed
        // here.
        for (const char* n :
            { "SEQUENCIAL_ITEM_ENTRADA", "ID_CLASSIFICACAO_FISCAL", "CODIGO_NATUREZA_OPERACAO",
                "VALOR_MERCADORIA", "VALOR_FRETE", "ICMS", "REDUCAO_ICMS", "BASE_CALCULO_ICMS",
                "VALOR_ICMS_NFE", "IPI", "BASE_CALCULO_IPI", "VALOR_IPI_NFE", "ALIQUOTA_PERCENTUAL_PIS",
                "ALIQUOTA_PERCENTUAL_COFINS", "BASE_CALCULO_PIS", "BASE_CALCULO_COFINS", "VALOR_PIS_NFE",
                "VALOR_COFINS_NFE", "DESPESAS_ACESSORIAS", "DESCONTO_NOTA", "CODIGO_TIPO_TRIBUTACAO",
                "ID_PARAMETRO_IMP_ENT_ICMS", "ID_PARAMETRO_IMP_ENT_IPI", "ID_PARAMETRO_IMP_ENT_PISCOFINS" })
            itens.AddField(QString::fromLatin1(n), FieldType::Float);
        for (const char* n :
            { "CODIGO_SITUACAO_TRIBUTARIA", "SITUACAO_TRIBUTARIA_IPI", "SITUACAO_TRIBUTARIA_PIS" })
            itens.AddField(QString::fromLatin1(n), FieldType::String, 3);
        itens.CreateDataSet();
        for (int i = 0; i < kItens; ++i) {
            itens.Append();
            itens.FieldByName(QStringLiteral("SEQUENCIAL_ITEM_ENTRADA"))->SetAsFloat(i + 1);
            // Classifications run from 100 to 134 in a cycle of 35, while the rules cover 100 to
            // 129. The last five of each cycle have no rule of their own, which sends 140 of the
            // 990 items to the fallback.
            itens.FieldByName(QStringLiteral("ID_CLASSIFICACAO_FISCAL"))
                ->SetAsFloat(100 + i % (kClassificacoes + 5));
            itens.FieldByName(QStringLiteral("CODIGO_NATUREZA_OPERACAO"))->SetAsFloat(2102);
            itens.FieldByName(QStringLiteral("VALOR_MERCADORIA"))->SetAsFloat(100);
            itens.Post();
        }
    }
};

// Built once and shared by both benchmarks. The datasets are changed in place, so a run finds the
// items as the previous one left them.
Base& base()
{
    static Base b;
    return b;
}

// Reads a numeric field through its floating-point value and drops any fraction; the fields it is
// used on hold whole numbers.
int inteiro(db::Dataset& d, const char* campo)
{
    return static_cast<int>(d.FieldByName(QString::fromLatin1(campo))->AsFloat());
}

// Argument 1: the invoice shares a discount and accessory expenses over its items (each item then
// also looks for the rounding residue); 0: it has none.
void BM_RegrasEMotor(benchmark::State& state)
{
    Base& b = base();
    // The header is changed and posted before the loop, so the engine finds it settled and the
    // change is not timed. The amounts 990 and 495 agree with the shares stored in Base; with
    // argument 0 there is nothing to share.
    b.nota.Edit();
    b.nota.FieldByName(QStringLiteral("DESCONTOS"))->SetAsFloat(state.range(0) ? 990 : 0);
    b.nota.FieldByName(QStringLiteral("DESPESAS_ACESSORIAS"))->SetAsFloat(state.range(0) ? 495 : 0);
    b.nota.Post();
    for (auto _ : state) {
        // Both objects are made anew in each iteration, so rules remembered from an earlier pass
        // cannot shorten a later one. They live as long as the walk over the items, which lets
        // them reuse work from item to item as on a real invoice.
        RegrasTributacaoAutomatica regras;
        MotorICMSEntrada motor(b.itens, b.nota);
        for (b.itens.First(); !b.itens.Eof(); b.itens.Next()) {
            // The item is put in edit mode before its fields are set and is posted before Next()
            // moves the cursor on.
            b.itens.Edit();
            const int classificacao = inteiro(b.itens, "ID_CLASSIFICACAO_FISCAL");
            // The three results are held as references until the item is finished, so regras has
            // to outlive them.
            const TRetornaRegra& icms = regras.BuscaRegraImpostoEntradaICMS(
                10, QStringLiteral("SP"), QStringLiteral("PR"), 2, 1, classificacao, kEntrada);
            const TRetornaRegra& ipi = regras.BuscaRegraImpostoEntradaIPI(10, classificacao, 77, kEntrada);
            const TRetornaRegra& pis
                = regras.BuscaRegraImpostoEntradaPISCOFINS(10, classificacao, 1, 77, kEntrada);
            // Position 0 holds the rule's number, so the item records which rule it was given: 1
            // to 30, or 31 for the fallback.
            b.itens.FieldByName(QStringLiteral("ID_PARAMETRO_IMP_ENT_ICMS"))->SetValue(icms[0]);
            b.itens.FieldByName(QStringLiteral("ID_PARAMETRO_IMP_ENT_IPI"))->SetValue(ipi[0]);
            b.itens.FieldByName(QStringLiteral("ID_PARAMETRO_IMP_ENT_PISCOFINS"))->SetValue(pis[0]);
            // The situation and the rate go onto the item before the engine is called, because the
            // engine was built over this same dataset and is given only the situations and
            // switches in e.
            b.itens.FieldByName(QStringLiteral("CODIGO_SITUACAO_TRIBUTARIA"))
                ->SetValue(icms[regra_icms::kSituacao]);
            b.itens.FieldByName(QStringLiteral("ICMS"))->SetValue(icms[regra_icms::kAliquota]);
            MotorICMSEntrada::Entrada e;
            e.situacaoIcms = icms[regra_icms::kSituacao].toString();
            e.situacaoIpi = ipi[regra_ipi::kSituacao].toString();
            e.situacaoPisCofins = pis[regra_piscofins::kSituacao].toString();
            // Filled by position: the first nine switches are on and the last is off. Adding or
            // reordering a member of chaves changes what these values mean.
            e.chaves = { true, true, true, true, true, true, true, true, true, false };
            motor.Calcula(e);
            b.itens.Post();
        }
        // Hands a computed value to the benchmark library, so the compiler cannot treat the work
        // as unused.
        benchmark::DoNotOptimize(b.itens.FieldByName(QStringLiteral("VALOR_ICMS_NFE"))->AsFloat());
    }
}
// The two arguments register as BM_RegrasEMotor/0 and BM_RegrasEMotor/1, the names that main asks
// for.
BENCHMARK(BM_RegrasEMotor)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The floor: the plain way to look the rule up per item, one query whose parameters are set anew
// and which is opened again for each item.
void BM_ConsultasSimples(benchmark::State& state)
{
    // Fetched for its effect: the first call attaches the scripted database, which must happen
    // before the query is made and opened.
    Base& b = base();
    // The first line must keep matching the REGRA_ITEM pattern registered in Base, or the query
    // would get no scripted reply.
    auto q = NovaQuery({ "SELECT R.* FROM NORVA_FIS.REGRA_ITEM R",
        " WHERE R.SEQUENCIAL_CATEGORIA_ENTRADA = :SEQUENCIAL_CATEGORIA_ENTRADA",
        "   AND R.ID_CLASSIFICACAO_FISCAL = :ID_CLASSIFICACAO_FISCAL",
        "   AND R.DATA_INICIAL <= :DATA_ENTRADA" });
    // The parameters are looked up by name once, outside the loop, so an item costs only setting
    // them and reopening the query.
    db::Param* categoria = q->ParamByName(QStringLiteral("SEQUENCIAL_CATEGORIA_ENTRADA"));
    db::Param* classificacao = q->ParamByName(QStringLiteral("ID_CLASSIFICACAO_FISCAL"));
    db::Param* entrada = q->ParamByName(QStringLiteral("DATA_ENTRADA"));
    for (auto _ : state) {
        double soma = 0;
        for (int i = 0; i < kItens; ++i) {
            // The query is closed before its parameters change; opening it again then sends the
            // statement with the new values.
            q->Close();
            categoria->SetAsInteger(10);
            // The same cycle of 35 classifications that Base gives the items. The scripted reply
            // is one fixed row whatever the values, so this measures the trip through the dataset
            // layer and not a search.
            classificacao->SetAsInteger(100 + i % 35);
            entrada->SetAsDateTime(QDateTime(kEntrada, QTime(0, 0)));
            q->Open();
            // Reads a field of the first row, so fetching it is part of the cost. That field is 1
            // in the scripted row, so the sum reaches 990 per iteration.
            soma += q->Fields(0)->AsFloat();
        }
        benchmark::DoNotOptimize(soma);
    }
    (void)b;
}
BENCHMARK(BM_ConsultasSimples)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    bench::MeanTimeReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    // Both ratios share this mean as their divisor, so a change in the plain look-up moves the two
    // of them together.
    const double simples = reporter.mean("BM_ConsultasSimples");
    const double semRateio = reporter.mean("BM_RegrasEMotor/0");
    const double comRateio = reporter.mean("BM_RegrasEMotor/1");
    // Each ratio is tested and printed on its own, so a run limited to one argument still reports
    // it. The means are in seconds: 0.011 against 0.010 prints as 1.10 with 11.0 ms / 10.0 ms.
    if (semRateio > 0 && simples > 0)
        std::printf("rules + engine / plain look-ups = %.2f (goal <= 1.10; %.1f ms / %.1f ms for %d items)\n",
            semRateio / simples, semRateio * 1e3, simples * 1e3, kItens);
    if (comRateio > 0 && simples > 0)
        std::printf(
            "ICMS with discount+expenses shared / plain look-ups = %.2f (goal <= 1.50; %.1f ms / %.1f ms "
            "for %d items)\n",
            comRateio / simples, comRateio * 1e3, simples * 1e3, kItens);
    benchmark::Shutdown();
    return 0;
}
