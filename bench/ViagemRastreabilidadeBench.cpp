// The trip of a load of 300 invoices of 30 items each, built and written as the SOAP send writes its
// body, and the traceability document of an order of 5,000 boxes, each against writing the same
// element tree with platform/xml alone (the tree read back once from our own output).

#include <cstdio>

#include "bench/MeanTimes.h"
#include "integrations/monitoring/SiviraFullWebService.h"
#include "integrations/services/SafeTraceTipos.h"
#include "platform/xml/Document.h"

namespace {

// kNotas has to stay a multiple of kEntregas. viagem() gives each delivery kNotas / kEntregas
// invoices, here 300 / 30 = 10, while the item counters and the printed line use kNotas itself:
// with 310 the trip would still hold 300 invoices but be reported as 310.
constexpr int kEntregas = 30;
constexpr int kNotas = 300;
// At most 255, because item.Sequencia is a quint8 filled with i + 1.
constexpr int kItens = 30;
constexpr int kCaixas = 5000;
constexpr int kEntradas = 200;

// Takes the value in hundredths, so 1825050 stands for 18250.50 and -2759 for -27.59, with no
// double and its rounding on the way.
text::Decimal decimal(qint64 centesimos)
{
    return text::Decimal::fromCoefficient(centesimos, 2);
}

// Returns the same trip on each call, with fixed dates and texts, so that runs can be compared.
// Its own cost matters: BM_ViagemConstruidaEEscrita calls it inside the timed loop, BM_ViagemSoXml
// once before it.
sivira::Viagem viagem()
{
    const QDateTime quando(QDate(2026, 12, 29), QTime(8, 0));
    sivira::Viagem v;
    v.Identificador = QStringLiteral("900");
    v.EstimativaInicio = quando;
    v.EstimativaFim = quando;
    v.CNPJUnidade = QStringLiteral("11222333000181");
    v.Motorista = QStringLiteral("JOÃO MOTORISTA");
    v.Placa = QStringLiteral("ABC1D23");
    v.Peso = decimal(1825050);
    v.Valor = decimal(99900000);
    v.Cubagem = text::Decimal();
    // The nested lists of the trip are set to an empty list before the loops append to them
    // through the arrow; the same is done below for NotasFiscais and Itens.
    v.Entregas = QList<sivira::Entrega>();
    for (int e = 0; e < kEntregas; ++e) {
        sivira::Entrega entrega;
        entrega.Sequencia = qint16(e + 1);
        entrega.Codigo = QStringLiteral("LOC-%1").arg(e);
        entrega.Referencia = QStringLiteral("CLIENTE %1 LTDA").arg(e);
        entrega.Latitude = decimal(-2759);
        entrega.Longitude = decimal(-4854);
        entrega.EstimativaInicio = quando;
        entrega.EstimativaFim = quando;
        entrega.Endereco = QStringLiteral("AV BRASIL %1").arg(e);
        entrega.NotasFiscais = QList<sivira::NotaFiscal>();
        for (int n = 0; n < kNotas / kEntregas; ++n) {
            sivira::NotaFiscal nota;
            nota.Sequencia = qint16(n + 1);
            // The step of 10 equals the invoices per delivery, so numbers do not repeat: delivery
            // 2, invoice 3 gives 1500 + 20 + 3 = 1523. More than 10 invoices per delivery would
            // make them overlap.
            nota.Numero = QString::number(1500 + e * 10 + n);
            nota.Serie = 1;
            nota.TipoOperacao = QStringLiteral("E");
            nota.EstimativaInicio = quando;
            nota.EstimativaFim = quando;
            nota.Peso = decimal(121025);
            nota.Valor = decimal(1523055);
            nota.NomeVendedor = QStringLiteral("ANA VENDAS");
            nota.Itens = QList<sivira::Item>();
            for (int i = 0; i < kItens; ++i) {
                sivira::Item item;
                item.Sequencia = quint8(i + 1);
                item.Codigo = QString::number(1000 + i);
                item.Descricao = QStringLiteral("PICANHA RESFRIADA");
                item.Unidade = QStringLiteral("KG");
                item.Quantidade = decimal(60000);
                item.ValorUnitario = decimal(4590);
                item.PesoUnitario = decimal(60000);
                item.PesoTotalBruto = decimal(61025);
                item.PesoTotalLiquido = decimal(60000);
                item.ValidoAte = quando.addDays(30);
                nota.Itens->append(std::move(item));
            }
            entrega.NotasFiscais->append(std::move(nota));
        }
        v.Entregas->append(std::move(entrega));
    }
    return v;
}

// Both callers build the order before their timed loop, so unlike the trip its construction is not
// part of the measured time.
safetrace::pedido pedido()
{
    safetrace::pedido p;
    p.tipoProteina = QStringLiteral("BOVINO");
    p.numeroPedido = QStringLiteral("P-7001");
    p.siglaWebService = QStringLiteral("SAFETRACE");
    // The 200 entries are part of the written document, but the items-per-second figure counts
    // boxes alone.
    for (int i = 0; i < kEntradas; ++i) {
        safetrace::entrada e;
        e.codigoArquivo = 1;
        e.numeroPedido = QStringLiteral("55");
        e.dataAbate = QStringLiteral("2026-12-18 07:30:00 UTC");
        e.sequencialAbateLote = QString::number(i);
        e.pesoCarcacaQuente = QStringLiteral("262.400");
        e.nomePropriedade = QStringLiteral("FAZENDA SANTA RITA");
        e.cnpjPropriedade = 98765432000110;
        p.entradas.append(std::move(e));
    }
    for (int i = 0; i < kCaixas; ++i) {
        safetrace::caixa c;
        c.codigoArquivo = 2;
        c.numeroPedido = QStringLiteral("P-7001");
        c.codigoProduto = 7891234567895;
        c.nomeProduto = QStringLiteral("CONTRA FILE RESFRIADO");
        c.pesoLiquidoProduto = QStringLiteral("18.250");
        c.idCaixa = QStringLiteral("CX%1").arg(i);
        c.dataDesossa = QStringLiteral("2026-12-20 06:15:00 UTC");
        c.loteDesossa_.inter = QStringLiteral("2026-12-18 UTC");
        c.numeroNota = QStringLiteral("1501");
        c.cnpjDestino = 33444555000166;
        p.caixas.append(std::move(c));
    }
    return p;
}

// The same elements, names, namespaces and texts, appended one by one.
void copia(const xml::Node& de, xml::Node& para)
{
    // Walks depth first and keeps the order of siblings. Text is taken from leaves only; an
    // element with children is appended empty and then filled by the recursive call. Attributes
    // are not copied, so a tree that carried them would make the baseline lighter than the real
    // output.
    for (const xml::Node& filho : de.children()) {
        const bool folha = filho.children().isEmpty();
        xml::Node novo
            = para.appendElementNS(filho.namespaceUri(), filho.name(), folha ? filho.text() : QString());
        if (!folha)
            copia(filho, novo);
    }
}

// The root is created apart because copia only appends below a node it is given. Creating the
// document and turning it into UTF-8 bytes are both inside the baseline time.
QByteArray reescreve(const xml::Document& modelo)
{
    const xml::Node raiz = modelo.root();
    xml::Document doc = xml::Document::createNS(raiz.namespaceUri(), raiz.name());
    xml::Node destino = doc.root();
    copia(raiz, destino);
    return doc.toUtf8({ .declaration = false });
}

void BM_ViagemConstruidaEEscrita(benchmark::State& state)
{
    for (auto _ : state) {
        // Building the structs and writing them are timed together, so a slower viagem() raises
        // the ratio as much as a slower writer does.
        const QByteArray corpo
            = sivira::corpoImportarViagem(QStringLiteral("norva"), QStringLiteral("x"), viagem());
        benchmark::DoNotOptimize(corpo.data());
    }
    state.SetItemsProcessed(state.iterations() * kNotas * kItens);
}
BENCHMARK(BM_ViagemConstruidaEEscrita)->Unit(benchmark::kMillisecond);

void BM_ViagemSoXml(benchmark::State& state)
{
    // Parsing happens once, ahead of the loop, so the baseline holds no parse time, only the walk
    // over the model and the writing.
    const xml::Document modelo = xml::Document::parse(
        sivira::corpoImportarViagem(QStringLiteral("norva"), QStringLiteral("x"), viagem()));
    for (auto _ : state) {
        const QByteArray corpo = reescreve(modelo);
        benchmark::DoNotOptimize(corpo.data());
    }
    state.SetItemsProcessed(state.iterations() * kNotas * kItens);
}
BENCHMARK(BM_ViagemSoXml)->Unit(benchmark::kMillisecond);

void BM_PedidoSafeTrace(benchmark::State& state)
{
    const safetrace::pedido p = pedido();
    for (auto _ : state) {
        // The result is kept as a QString, while the baseline for the same order ends in a UTF-8
        // QByteArray.
        const QString texto = safetrace::MontaXMLSafeTrace(p);
        benchmark::DoNotOptimize(texto.data());
    }
    state.SetItemsProcessed(state.iterations() * kCaixas);
}
BENCHMARK(BM_PedidoSafeTrace)->Unit(benchmark::kMillisecond);

void BM_PedidoSoXml(benchmark::State& state)
{
    const xml::Document modelo = xml::Document::parse(safetrace::MontaXMLSafeTrace(pedido()));
    for (auto _ : state) {
        const QByteArray texto = reescreve(modelo);
        benchmark::DoNotOptimize(texto.data());
    }
    state.SetItemsProcessed(state.iterations() * kCaixas);
}
BENCHMARK(BM_PedidoSoXml)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    // Initialize comes before the run because it reads the benchmark flags from the command line;
    // the means exist only after RunSpecifiedBenchmarks has filled the reporter.
    benchmark::Initialize(&argc, argv);
    bench::MeanTimeReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    // The texts must match the names of the registered functions, so renaming a benchmark means
    // changing them here too. The local viagem and pedido hide the builder functions inside main.
    const double viagem = reporter.mean("BM_ViagemConstruidaEEscrita");
    const double viagemXml = reporter.mean("BM_ViagemSoXml");
    // Both means must be above zero, which also keeps the division defined. Means of 30 and 20
    // print 1.50; a ratio over the goal is only printed, and the exit code stays 0.
    if (viagem > 0 && viagemXml > 0)
        std::printf("trip built and written / platform xml = %.2f (goal <= 2.00; %d invoices of %d items)\n",
            viagem / viagemXml, kNotas, kItens);
    const double pedido = reporter.mean("BM_PedidoSafeTrace");
    const double pedidoXml = reporter.mean("BM_PedidoSoXml");
    if (pedido > 0 && pedidoXml > 0)
        std::printf("traceability order / platform xml = %.2f (goal <= 2.00; %d boxes)\n", pedido / pedidoXml,
            kCaixas);
    return 0;
}
