// 500 bank slips (bar code, typed line, Interleaved 2 of 5, the QR code of every other one) against
// a plain report laying out the same fields, one page per title, with the report layer: the slip
// should cost at most three times the plain report (goal: ratio <= 3).

#include <cstdio>
#include <vector>

#include <QGuiApplication>

#include "bench/MeanTimes.h"
#include "platform/fiscal/SlipCode.h"
#include "platform/fiscal/SlipRenderer.h"
#include "platform/report/Pipeline.h"
#include "platform/report/Report.h"

#include <benchmark/benchmark.h>

namespace {

// One count drives the titles, the slips drawn per iteration and the printed line; the plain
// report gets as many rows because rows() walks titles().
constexpr int kSlips = 500;

// The titles are made once by the lambda and kept for the whole run, so the references and
// pointers that BM_Slips takes into the vector stay valid.
const std::vector<fiscal::SlipTitle>& titles()
{
    static const std::vector<fiscal::SlipTitle> out = [] {
        std::vector<fiscal::SlipTitle> v;
        for (int i = 0; i < kSlips; ++i) {
            fiscal::SlipTitle t;
            t.bankCode = QStringLiteral("237");
            t.issuer.name = QStringLiteral("Frigorífico Boa Esperança Ltda");
            t.issuer.document = QStringLiteral("12345678000195");
            t.issuer.agency = QStringLiteral("1234");
            t.issuer.code = QStringLiteral("001234567");
            // The due dates cycle through 60 days: title 0 falls on 10 March 2025, title 59 on 8
            // May, and title 60 is back on 10 March. Together with the amount this varies what
            // goes into the slip codes.
            t.dueDate = QDate(2025, 3, 10).addDays(i % 60);
            t.documentDate = QDate(2025, 2, 10);
            t.documentNumber = QStringLiteral("%1/1").arg(47000 + i);
            t.slipNumber = QString::number(4711 + i);
            t.wallet = QStringLiteral("09");
            // The cast makes the product 64-bit before it is added. Title 499 has 12345600 +
            // 499000 = 12844600.
            t.amount = 12345600 + qint64(i) * 1000;
            t.instructions = { QStringLiteral("Após o vencimento cobrar multa de 2%."),
                QStringLiteral("Sujeito a protesto após 05 dias do vencimento.") };
            t.payer.name = QStringLiteral("Açougue e Mercearia Dois Irmãos");
            t.payer.document = QStringLiteral("98765432000110");
            t.payer.address = { QStringLiteral("Rua das Palmeiras, 120"), {}, QStringLiteral("13560000"),
                QStringLiteral("Centro"), QStringLiteral("São Carlos"), QStringLiteral("SP") };
            v.push_back(t);
        }
        return v;
    }();
    return out;
}

// The number is padded with zeros to 26 digits, so the codes differ from title to title while
// keeping one length.
QString pixCode(int i)
{
    return QStringLiteral("00020101021226850014br.gov.bcb.pix2563pix.example.com.br/qr/v2/cobv/%1"
                          "5204000053039865802BR5913NORVA SANDBOX6009SAO PAULO62070503***6304ABCD")
        .arg(i, 26, 10, QLatin1Char('0'));
}

// Every caption and value the slip shows, as a plain report lists them.
const QStringList kFields = { "banco", "linha", "beneficiario", "agencia", "nossoNumero", "documento",
    "vencimento", "valor", "pagador", "local", "emissao", "especie", "aceite", "processamento", "usoBanco",
    "carteira", "moeda", "quantidade", "valorUnitario", "instrucoes", "desconto", "deducoes", "mora",
    "acrescimos", "cobrado", "endereco", "cidade", "avalista", "autenticacao", "ficha", "aviso" };

// The same texts the slip shows, already at hand as rows.
const std::vector<QVariantList>& rows()
{
    // Each row's 31 cells follow the order of kFields, as the pipeline receives names and rows
    // separately. A cell added or moved here needs the same change there. The typed line is worked
    // out here, ahead of time, so the plain report only lays out text.
    static const std::vector<QVariantList> out = [] {
        std::vector<QVariantList> v;
        for (const fiscal::SlipTitle& t : titles()) {
            const auto code = fiscal::slipcode::build(t.bankCode, t.dueDate, t.amount,
                fiscal::slipcode::freeField(fiscal::slipcode::standInLayout(), t));
            v.push_back({ t.bankCode + "-2", code.typedLine, t.issuer.name + " - CNPJ/CPF 12.345.678/0001-95",
                t.issuer.agency + " / " + t.issuer.code, t.slipNumber, t.documentNumber,
                t.dueDate.toString("dd/MM/yyyy"), fiscal::slipMoney(t.amount),
                t.payer.name + " - CNPJ/CPF 98.765.432/0001-10", t.placeOfPayment,
                t.documentDate.toString("dd/MM/yyyy"), "RC", "N", t.documentDate.toString("dd/MM/yyyy"), "",
                t.wallet, "R$", "", "", t.instructions.join(u'\n'), "", "", "", "", "",
                t.payer.address.street, "13560000 - Centro - São Carlos / SP", "", "Autenticação mecânica",
                "FICHA DE COMPENSAÇÃO", "Campo livre simulado" });
        }
        return v;
    }();
    return out;
}

void BM_Slips(benchmark::State& state)
{
    const fiscal::SlipRenderer renderer;
    for (auto _ : state) {
        // A new document per iteration keeps pages from piling up from one pass to the next; the
        // renderer holds no page and is made once.
        report::Document document;
        for (int i = 0; i < kSlips; ++i) {
            const fiscal::SlipTitle& t = titles()[static_cast<size_t>(i)];
            // Built inside the timed loop because working out the bar code and the typed line is
            // part of what a slip costs.
            const auto code = fiscal::slipcode::build(t.bankCode, t.dueDate, t.amount,
                fiscal::slipcode::freeField(fiscal::slipcode::layoutFor(t.bankCode), t));
            // Even titles carry a QR code and odd ones an empty string, which makes 250 of the
            // 500. The renderer gets a pointer to the title, which the static vector keeps alive.
            renderer.append(document, { &t, code, i % 2 == 0 ? pixCode(i) : QString(), true });
        }
        benchmark::DoNotOptimize(document.pageCount());
    }
}
BENCHMARK(BM_Slips)->Unit(benchmark::kMillisecond);

void BM_PlainReport(benchmark::State& state)
{
    using namespace report;
    // Builds the rows, and the titles behind them if needed, before timing starts; otherwise the
    // first iteration would pay for them.
    rows();
    for (auto _ : state) {
        Report r(QStringLiteral("titulos"));
        r.pipelineName = QStringLiteral("titulos");
        // The height of 277 must hold the whole column of fields: 31 steps of 8 put the last one
        // at 240, ending at 244.
        Band& detail = r.addBand(BandKind::Detail, QStringLiteral("titulo"), 277);
        double top = 0;
        for (const QString& f : kFields) {
            // The "c" prefix keeps the caption's name apart from the value's, which is the bare
            // field name and is looked up by that name below.
            detail.add(ElementKind::Label, "c" + f, 0, top, 40, 4).caption = f;
            Element& e = detail.add(ElementKind::DataText, f, 40, top, 150, 4);
            e.field = f;
            top += 8;
        }
        // The instructions are two lines joined by a line break, so 4 is too low. As field 19 they
        // start at 152 and now end at 164, reaching into the value slot of desconto at 160, which
        // is empty in each row.
        detail.element(QStringLiteral("instrucoes"))->height = 12;
        PipelineRegistry pipelines;
        // The name must equal the report's pipelineName, which is how the report finds its rows.
        pipelines.add(std::make_unique<MemoryPipeline>(QStringLiteral("titulos"), kFields, rows()));
        benchmark::DoNotOptimize(r.run(pipelines).pageCount());
    }
}
BENCHMARK(BM_PlainReport)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    // Has to run before QGuiApplication is constructed, since that is when Qt picks its platform.
    // A platform already set in the environment is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    bench::MeanTimeReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const double slips = reporter.mean("BM_Slips");
    const double plain = reporter.mean("BM_PlainReport");
    // The means are in seconds, hence the factor of 1e3 for the milliseconds printed. The test
    // also keeps the division off zero.
    if (slips > 0 && plain > 0)
        std::printf("%d slips / plain report = %.2f (goal <= 3; %.1f ms / %.1f ms)\n", kSlips, slips / plain,
            slips * 1e3, plain * 1e3);
    benchmark::Shutdown();
    return 0;
}
