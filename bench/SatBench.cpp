// The TX2 of a CF-e of 2,000 items built from its tag queries and encoded for the SAT manager,
// against writing the same lines from the same values with a plain loop and encoding them (goal:
// at most 2 times the plain loop).
#include <cstdio>

#include "bench/MeanTimes.h"
#include "edoc/support/SAT.h"
#include "frame/U_NORVA_Texto.h"
#include "platform/db/Database.h"
#include "platform/db/scripted/Server.h"

#include <benchmark/benchmark.h>

namespace {

using db::FieldType;

// Sets the size of both measured texts, since itens() builds the rows that the two benchmarks
// share. The closing report prints it too, so changing it here keeps them in step.
constexpr int kItens = 2000;
// The order matters: itens() fills one cell per name in this order, and Cupom builds its column
// list from the same array, so colunas[i] names cell i of a row. FIM has to stay last because the
// plain loop leaves out the final cell.
const char* const kColunasItem[] = { "nItem_H02", "cProd_I02", "xProd_I04", "NCM_I05", "CFOP_I06", "uCom_I07",
    "qCom_I08", "vUnCom_I09", "indRegra_I11", "vDesc_I12", "Orig_N06", "CST_N07", "pICMS_N08", "CST_Q07",
    "vBC_Q08", "pPIS_Q09", "CST_S07", "vBC_S08", "pCOFINS_S09", "VITEM12741_M02", "FIM" };

// Builds the item rows that the scripted server answers with and that the plain loop reads
// directly. Cells without a special case hold the item number and its last two digits: item 7
// gives "7,07" and item 1234 gives "1234,34".
std::vector<db::scripted::Row> itens()
{
    std::vector<db::scripted::Row> linhas;
    for (int i = 1; i <= kItens; ++i) {
        db::scripted::Row r;
        for (const char* coluna : kColunasItem) {
            const QString nome = QString::fromLatin1(coluna);
            // The cases are tried in order. Odd items get a null discount, so half the rows have a
            // value that the plain loop must skip; the accented product name gives the text
            // clean-up and the encoding something to work on.
            if (nome == u"FIM")
                r.push_back(QStringLiteral("#FIM TAGS#"));
            else if (nome == u"vDesc_I12" && i % 2)
                r.push_back(QVariant());
            else if (nome == u"xProd_I04")
                r.push_back(QStringLiteral("Linguiça Toscana Peça nº %1").arg(i));
            else
                r.push_back(QStringLiteral("%1,%2").arg(i).arg(i % 100, 2, 10, QLatin1Char('0')));
        }
        linhas.push_back(std::move(r));
    }
    return linhas;
}

// Member order is construction order: the connection takes the server by reference, so the server
// must come first. The rows are kept here as well as in the server, which lets BM_LinhasSimples
// use the same values without a query.
struct Cupom {
    db::scripted::Server server;
    db::scripted::Connection connection { server };
    db::Database database { QString::fromLatin1(kDataBase) };
    std::vector<db::Column> colunas;
    std::vector<db::scripted::Row> linhas = itens();

    Cupom()
    {
        database.Attach(connection);
        for (const char* c : kColunasItem)
            colunas.push_back({ QString::fromLatin1(c), FieldType::String });
        const auto texto = [](const char* n) {
            return db::Column { QString::fromLatin1(n), FieldType::String };
        };
        // The first argument picks the statement by a piece of its text, and the cells are matched
        // to the columns by position: twelve of each here. Adding a column means adding its value
        // at the same place.
        server.addResult("INFORMADO_CLIENTE",
            { { "SEQUENCIAL_PDV", FieldType::Float }, texto("SAT_PORTA"), texto("SAT_IP"), texto("SAT_SERIE"),
                texto("NFCE_IMPRESSORA"), texto("FORMA_IMPRESSAO"), texto("SAT_DELIMITADOR"),
                texto("CNPJ_SOFTWARE_HOUSE"), texto("SAT_VERSAO"), texto("SAT_ID_MODELO_DOCUMENTO"),
                texto("SAT_SIGN_AC"), { "INFORMADO_CLIENTE", FieldType::Float } },
            { { 7.0, "8080", "127.0.0.1", "900123", "Caixa", "E", "|", "16716114000172", "0.08", "59", "SGR",
                0.0 } });
        server.addResult("versaoDadosEnt_A03",
            { texto("versaoDadosEnt_A03"), texto("CNPJ_B11"), texto("FIM") },
            { { "0.08", "16716114000172", "#FIM TAGS#" } });
        server.addResult("nItem_H02", colunas, linhas);
        server.addResult("cMP_WA03", { texto("cMP_WA03"), texto("vMP_WA04"), texto("FIM") },
            { { "01", "100,00", "#FIM TAGS#" }, { "03", "50,00", "#FIM TAGS#" } });
        server.addResult("FROM PARAMETROS_NFCE", { texto("FORMA_IMPRESSAO"), texto("NFCE_IMPRESSORA") },
            { { "E", "Caixa" } });
    }
};

// The object is built on the first call and kept until the program ends, so both benchmarks work
// on the same rows and the building is paid for once, before either timed loop.
Cupom& cupom()
{
    static Cupom c;
    return c;
}

void BM_Tx2DoCupom(benchmark::State& state)
{
    // Must come before the query below: the Cupom constructor attaches the scripted connection to
    // the database that the query looks for by name.
    Cupom& c = cupom();
    TSAT sat(501, tcDBE);
    db::Query parametros(QString::fromLatin1(kDataBase));
    parametros.SQL().Add(QStringLiteral("SELECT * FROM PARAMETROS_NFCE"));
    // Opened outside the loop, so the time measured covers building and encoding the text but not
    // reading these parameters.
    parametros.Open();
    TNFCe cfe;
    cfe.id_NFCe = 501;
    for (auto _ : state) {
        const QStringList tx2 = sat.GerarTX2Sat(0, cfe, parametros);
        benchmark::DoNotOptimize(
            sat::CodificaCorpo(tx2.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")));
    }
    benchmark::DoNotOptimize(c.linhas.size());
}
BENCHMARK(BM_Tx2DoCupom)->Unit(benchmark::kMillisecond);

// The same lines from the same values in memory.
void BM_LinhasSimples(benchmark::State& state)
{
    Cupom& c = cupom();
    for (auto _ : state) {
        QStringList tx2 { QStringLiteral("Formato=tx2"), QStringLiteral("IdIntegracao=501"),
            QStringLiteral("INCLUIR"), QStringLiteral("versaoDadosEnt_A03=0.08"),
            QStringLiteral("CNPJ_B11=16716114000172") };
        for (const db::scripted::Row& r : c.linhas) {
            tx2 << QStringLiteral("INCLUIRITEM");
            // Stops one cell early to leave out the FIM marker: 21 cells give at most 20 lines. An
            // odd item writes 19, as its discount is null. Writing the test as i + 1 < size also
            // keeps an empty row from wrapping the unsigned subtraction.
            for (std::size_t i = 0; i + 1 < r.size(); ++i)
                if (!r[i].isNull())
                    tx2 << c.colunas[i].name + u'=' + TF_SAT::ReplaceCaracteres(r[i].toString());
            tx2 << QStringLiteral("SALVARITEM");
        }
        for (const char* valor : { "01", "03" })
            tx2 << QStringLiteral("INCLUIRPARTE=PAGAMENTO")
                << QStringLiteral("cMP_WA03=") + QLatin1StringView(valor) << QStringLiteral("vMP_WA04=100,00")
                << QStringLiteral("SALVARPARTE=PAGAMENTO");
        tx2 << QStringLiteral("Impressora=Caixa") << QStringLiteral("SALVAR");
        // Joins and encodes exactly as BM_Tx2DoCupom does, so the ratio compares how the lines are
        // made and not how they are encoded.
        benchmark::DoNotOptimize(
            sat::CodificaCorpo(tx2.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")));
    }
}
BENCHMARK(BM_LinhasSimples)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    bench::MeanTimeReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    // These names must match the registered function names, because the reporter looks the means
    // up by them.
    const double tx2 = reporter.mean("BM_Tx2DoCupom");
    const double simples = reporter.mean("BM_LinhasSimples");
    // Both means must be positive, so a run that leaves one benchmark without a time prints no
    // ratio and never divides by zero.
    if (tx2 > 0 && simples > 0)
        std::printf("tx2 / plain lines = %.2f (goal <= 2.00; a coupon of %d items, built and encoded)\n",
            tx2 / simples, kItens);
    return 0;
}
