// 1,000 Norbesca certificates of 18 items over the scripted server (the edibility test and the
// stamping answered by rules), against a replay that sends the same statements with the same
// parameters and places the same texts at the same cells in the same fonts, taken from the first
// certificate's statement log and recording. After the benchmarks the program prints
// "certificates / replay = R (goal <= 2)".

#include <cstdio>
#include <memory>
#include <vector>

#include "bench/MeanTimes.h"
#include "frame/U_NORVA.h"
#include "platform/db/Database.h"
#include "platform/db/Param.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"
#include "platform/db/scripted/Server.h"
#include "platform/dotmatrix/Printer.h"
#include "printing/sales/LayoutsCertificado.h"
#include "printing/sales/tests/FormularioTeste.h"

#include <benchmark/benchmark.h>

namespace {

using db::FieldType;
using db::scripted::Answer;
using db::scripted::LogEntry;

// One iteration of either benchmark prints this many certificates, so the ratio of the means is
// also the ratio per certificate.
constexpr int kCertificados = 1000;
constexpr int kItens = 18;

// The members are built in the order they are declared: the connection needs the server, and the
// constructor body then attaches the database to the connection. Reordering them would hand the
// connection a server not yet built.
struct Banco {
    Banco()
    {
        banco.Attach(conexao);
        std::vector<db::scripted::Row> linhas;
        // The values are positional and must follow the column list given to addResult below. Item
        // 3 weighs 1203.5, has quantity 43 and product number 3103, while the order number 90501
        // is the same for all items.
        for (int i = 0; i < kItens; ++i)
            linhas.push_back({ QStringLiteral("CARNE BOVINA CORTE %1 RESFRIADA").arg(i), 1200.5 + i, 40.0 + i,
                "CAIXA", "SUPERMERCADO BOA MESA LTDA", "FRIGORIFICO NORVA S.A.", "NORVA TRANSPORTES",
                "SAO PAULO - SP", "Produção 20/12/2026", "7001 a 7002", "CUIABA - MT", "NORVA",
                "FRIGORIFICO NORVA - MATRIZ", "1234", "QRS4F21", "QRS4F21", "778812", 90501.0, 3100.0 + i,
                QDateTime(QDate(2026, 12, 20), QTime(0, 0)) });
        server.addResult(QStringLiteral("FROM ITENS_CERTIFICADO"),
            { { "DESCRICAO", FieldType::String, 60 }, { "PESO", FieldType::Float },
                { "QUANTIDADE", FieldType::Float }, { "NATUREZA_VOLUME", FieldType::String, 20 },
                { "CONSIGNATARIO", FieldType::String, 60 }, { "REMETENTE", FieldType::String, 60 },
                { "EMBARCADOR", FieldType::String, 60 }, { "DESTINO", FieldType::String, 60 },
                { "OBSERVACAO_CERTIFICADO", FieldType::String, 400 }, { "NOTAS", FieldType::String, 60 },
                { "PONTO_EMBARQUE", FieldType::String, 60 }, { "MARCA", FieldType::String, 60 },
                { "ESTABELECIMENTO_ORIGEM", FieldType::String, 60 }, { "SIF", FieldType::String, 10 },
                { "PLACAS", FieldType::String, 30 }, { "PLACA_VEICULO", FieldType::String, 30 },
                { "NUMERO_LACRE", FieldType::String, 30 }, { "SEQUENCIAL_PEDIDO", FieldType::Float },
                { "SEQUENCIAL_PRODUTO", FieldType::Float }, { "DATA_EMISSAO", FieldType::DateTime } },
            linhas);
        // The rule texts are patterns, hence the escaped parentheses and dots. Each edibility
        // look-up it matches gets 1, whichever product is asked for.
        server.addResult(QStringLiteral("NVL\\(PROD\\.COMESTIVEL,0\\)"),
            { { "COMESTIVEL", FieldType::Float } }, { { 1.0 } });
        // The configuration query is answered with its column but no row.
        server.addResult(QStringLiteral("FROM NORVA\\.CONFIG_NORVA"),
            { { "CALCULO_FATURAMENTO", FieldType::String, 20 } }, {});
        // Statements that name this table are answered as having changed one row.
        server.addAffected(QStringLiteral("NORVA_PCP\\.LOTE_ENTRADA"), 1);
        server.addResult(QStringLiteral("FROM EMPRESA_TESTE"), { { "CIDADE", FieldType::String, 40 } },
            { { "CUIABA - MT" } });
        server.addResult(QStringLiteral("FROM PARAMETROS_TESTE"),
            { { "IMPRIME_DADOS_CERTIFICADO", FieldType::Float } }, { { 0.0 } });
    }
    db::scripted::Server server;
    db::scripted::Connection conexao { server };
    db::Database banco { QString::fromLatin1(kDataBase) };
};

// The host's form as a site sets it: the Norbesca page, the edits typed, its queries.
struct Formulario : teste::Formulario {
    // The constructor sets the query texts once and fills the edits with constants, dates and
    // times included, rather than reading the clock. The recording of a single certificate can
    // then stand for the whole run.
    Formulario()
    {
        empresa.SQL().Add("SELECT CIDADE FROM EMPRESA_TESTE");
        parametros.SQL().Add("SELECT IMPRIME_DADOS_CERTIFICADO FROM PARAMETROS_TESTE");
        impressora1.TamanhoQteLinhas = 57;
        impressora1.TamanhoQteColunas = 155;
        impressora1.TamanhoQteLPP = dotmatrix::TLpp::Oito;
        impressora1.FonteTamanhoPadrao = dotmatrix::TTamanhoFonte::S20cpp;
        serie = QStringLiteral("A");
        vias = 2;
        horaLacre = QTime(18, 40);
        emissao = QDate(2026, 12, 28);
        memoProprio.texto = QStringLiteral("Carga lacrada.");
        NumeroCertificado = 5512;
    }
};

// One certificate as the host prints it: the queries opened, the job around the call.
void imprime(Formulario& form)
{
    // The three queries are closed first, so each certificate opens them anew and bears the cost
    // of its own statements.
    form.empresa.Close();
    form.parametros.Close();
    form.itens.Close();
    form.empresa.Open();
    form.parametros.Open();
    form.itens.Open();
    // The print job is opened and closed around the call, so every certificate becomes a job of
    // its own, and grava can read the last job once this function returns.
    form.impressora1.Abrir();
    HostFormRef ref = &form;
    ChamadaCertificado::executa(&ref, ClasseCertificado::Inspecao, ImprimeCertificadoSanitarioNorbesca);
    form.impressora1.Fechar();
}

// The scripted database is built outside the timed loop, but the form is built inside it, once per
// 1,000 certificates. BM_Replay does the same, so that cost weighs equally on both sides.
void BM_Certificates(benchmark::State& state)
{
    Banco banco;
    for (auto _ : state) {
        Formulario form;
        for (int i = 0; i < kCertificados; ++i)
            imprime(form);
        benchmark::DoNotOptimize(form.saida->jobs().size());
    }
}

// What the first certificate sent and printed.
struct Gravacao {
    std::vector<LogEntry> log;
    std::vector<dotmatrix::Page> paginas;
};

// The log is cleared after the form is built, so it holds only what imprime sends. Log and pages
// are returned as copies, since the form is local and ends with this function.
Gravacao grava(Banco& banco)
{
    Formulario form;
    banco.server.clearLog();
    imprime(form);
    return { banco.server.log(), form.saida->last().pages };
}

// Sets a parameter through the setter of its recorded type, so that the replay binds as the log
// says: a Float entry of 1200.5 goes through SetAsFloat. Types without a case of their own are
// bound as text.
void bind(db::Query& q, const db::BoundParam& p)
{
    db::Param* param = q.ParamByName(p.name);
    switch (p.type) {
    case db::ParamType::Integer:
        param->SetAsInteger(p.value.toInt());
        break;
    case db::ParamType::Float:
        param->SetAsFloat(p.value.toDouble());
        break;
    case db::ParamType::DateTime:
        param->SetAsDateTime(p.value.toDateTime());
        break;
    default:
        param->SetAsString(p.value.toString());
    }
}

// Sends the recorded statements in log order, then places the recorded texts page by page. Entries
// that are neither a transaction start nor a commit are taken as statements.
void replay(const Gravacao& g, Formulario& form)
{
    // Held outside the loop because a transaction spans several log entries: the start entry
    // creates it, the statements between run inside it, and the commit entry ends it. A commit
    // entry therefore needs a start entry before it.
    std::unique_ptr<db::Transaction> transacao;
    for (const LogEntry& e : g.log) {
        if (e.kind == LogEntry::Kind::StartTransaction) {
            transacao
                = std::make_unique<db::Transaction>(db::Database::byName(QString::fromLatin1(kDataBase)));
            continue;
        }
        if (e.kind == LogEntry::Kind::Commit) {
            transacao->commit();
            transacao.reset();
            continue;
        }
        auto q = NovaQuery();
        q->SQL().Add(e.sql);
        for (const db::BoundParam& p : e.params)
            bind(*q, p);
        // A text that begins with SELECT, in any letter case, is opened and read to its last row;
        // anything else is executed without a result.
        if (e.sql.startsWith(QLatin1String("SELECT"), Qt::CaseInsensitive)) {
            q->Open();
            for (; !q->Eof(); q->Next())
                benchmark::DoNotOptimize(q->Eof());
        } else {
            q->ExecSQL();
        }
    }
    dotmatrix::Printer& p = form.impressora1;
    p.Abrir();
    for (std::size_t i = 0; i < g.paginas.size(); ++i) {
        // Novapagina goes between pages and not before the first: three recorded pages give two
        // calls.
        if (i > 0)
            p.Novapagina();
        const dotmatrix::Page& pagina = g.paginas[i];
        // Lines count from 1 up to and including lastLine(). A line without runs prints nothing,
        // and each run keeps its recorded column and font.
        for (int linha = 1; linha <= pagina.lastLine(); ++linha)
            for (const dotmatrix::Run& r : pagina.runs(linha))
                p.ImpF(linha, r.column, r.text, r.font);
    }
    p.Fechar();
}

void BM_Replay(benchmark::State& state)
{
    Banco banco;
    // The recording is made before the loop, so the certificate printed to obtain it is not part
    // of the replay's time.
    const Gravacao g = grava(banco);
    for (auto _ : state) {
        Formulario form;
        for (int i = 0; i < kCertificados; ++i)
            replay(g, form);
        benchmark::DoNotOptimize(form.saida->jobs().size());
    }
}

BENCHMARK(BM_Replay)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Certificates)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    bench::MeanTimeReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const double replay = reporter.mean("BM_Replay");
    const double certificados = reporter.mean("BM_Certificates");
    // The means are in seconds, hence the factor 1e3: 0.25 prints as 250.0 ms. If either mean is
    // not positive, no ratio is printed.
    if (replay > 0 && certificados > 0)
        std::printf(
            "%d certificates of %d items: certificates / replay = %.2f (goal <= 2; %.1f ms / %.1f ms)\n",
            kCertificados, kItens, certificados / replay, certificados * 1e3, replay * 1e3);
    benchmark::Shutdown();
    return 0;
}
