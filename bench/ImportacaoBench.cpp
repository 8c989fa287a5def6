// The import of a 990-item NF-e 4.00 through the mapping form on the scripted database: loading the
// document and its header, the DE/PARA resolution of the entry category and the save of the invoice
// with its items, taxes and mapping memory. Half of the supplier's product codes are already in the
// mapping memory; the clerk's mapping of the other half is not timed. The floor is parsing the same
// document with platform/xml and reading, for every item, its product elements and the first ICMS,
// IPI, PIS and COFINS group. The same document written as an NF-e 3.10 is imported through the
// second-generation form, and written as an NF-e 2.00 through the first-generation form, against the
// same floor. After the benchmarks the program prints the ratios, each the median of rounds of one import
// followed by one walk, and the statements one import sends.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <vector>

#include <QApplication>
#include <QFile>
#include <QRegularExpression>

#include "bench/MeanTimes.h"
#include "platform/xml/Document.h"
#include "purchase/import/U_Nota_Entrada_DE_PARA_Produtos.h"
#include "purchase/import/U_Nota_Entrada_DE_PARA_Produtos_V2_Novo.h"
#include "purchase/import/tests/GravacaoCenario.h"
#include "purchase/import/tests/LayoutAntigoFixture.h"

#include <benchmark/benchmark.h>

namespace {

using namespace mapeamento_teste;

constexpr int kItens = 990;

const QString& documento()
{
    static const QString texto = [] {
        QFile f(QStringLiteral(NFE_990));
        if (!f.open(QIODevice::ReadOnly))
            qFatal("the benchmark document is missing: %s", NFE_990);
        return QString::fromUtf8(f.readAll());
    }();
    return texto;
}

// The same items in the layout of version 3.10, which the second-generation form reads.
const QString& documento310()
{
    static const QString texto
        = QString(documento()).replace(QStringLiteral("versao=\"4.00\""), QStringLiteral("versao=\"3.10\""));
    return texto;
}

// The same items in the layout of version 2.00, which the first-generation form reads: its issue
// date is the day of dEmi.
const QString& documento200()
{
    static const QString texto
        = QString(documento())
              .replace(QStringLiteral("versao=\"4.00\""), QStringLiteral("versao=\"2.00\""))
              .replace(QRegularExpression(QStringLiteral("<dhEmi>(\\d{4}-\\d{2}-\\d{2})[^<]*</dhEmi>")),
                  QStringLiteral("<dEmi>\\1</dEmi>"));
    return texto;
}

QString codigo(int n)
{
    return QStringLiteral("P-%1").arg(n, 4, 10, QLatin1Char('0'));
}

// The server of one import: one material per product code, the odd codes already mapped, the
// category's DE/PARA tables for the document's CFOPs and situations.
void preparaServidor(Cenario& t)
{
    MapeamentoServidor& s = t.db;
    for (int n = 1; n <= kItens; ++n) {
        s.materiais[1000 + n] = { QStringLiteral("MATERIAL %1").arg(n), QStringLiteral("KG") };
        s.conversoes[{ 1000.0 + n, QStringLiteral("KG") }] = 1;
        if (n % 2 == 1)
            s.mapeados[codigo(n)] = 1000 + n;
    }
    s.deParaCfop = { { "6102", "2102" }, { "6101", "2101" }, { "5102", "1102" } };
    s.naturezas = { { 2102, "DE" }, { 2101, "DE" }, { 1102, "DE" } };
    s.deParaIcms = { { "000", "000" }, { "020", "020" }, { "040", "040" } };
    s.situacoesICMS = { { "000", "1" }, { "020", "1" }, { "040", "2" } };
    s.deParaIpi = { { "050", "049" }, { "053", "053" } };
    s.situacoesIPI = { { "049", "1" }, { "050", "1" }, { "053", "2" } };
    s.situacoesPisCofins
        = { { "50", { "1", 1.65, 0.65, 7.6, 3.0 } }, { "01", { "1", 1.65, 0.65, 7.6, 3.0 } } };
    s.deParaPisCofins = { { "01", "50" } };
    t.semConfirmacao();
}

// The clerk maps each line the memory did not know to its material.
void mapeiaRestantes(TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo& f)
{
    db::MemoryDataset& d = f.RxMemoryData;
    d.DisableControls();
    for (d.First(); !d.Eof(); d.Next()) {
        db::Field* para = d.FieldByName(QStringLiteral("ProdutoPara"));
        if (!para->AsString().isEmpty())
            continue;
        const int n = d.FieldByName(QStringLiteral("ProdutoDe"))->AsString().mid(2).toInt();
        d.Edit();
        para->SetAsString(QString::number(1000 + n));
        d.Post();
    }
    d.EnableControls();
}

struct Importacao {
    Cenario cenario;
    std::unique_ptr<Form> form;

    Importacao() { preparaServidor(cenario); }

    void carregaEResolve()
    {
        form = criaMapeamento(documento(), QStringLiteral("NFE"));
        form->UfEmpresa = QStringLiteral("RS");
        form->ListaNotas = &cenario.lista;
        form->Show();
        form->edt_Data.SetChecked(true);
        form->edt_Data.SetDate(QDate(2024, 5, 10));
        form->edt_CategoriaEntrada.SetText(QStringLiteral("30"));
        form->edt_CategoriaEntradaExit(&form->edt_CategoriaEntrada);
    }

    void grava() { cenario.gravaComSucesso(*form); }
};

struct Importacao310 {
    Cenario cenario;
    std::unique_ptr<TF_Nota_Entrada_DE_PARA_Produtos_V2_Novo> form;

    Importacao310()
    {
        preparaServidor(cenario);
        regrasGravacaoSegundaGeracao(cenario.db);
    }

    void carregaEResolve()
    {
        form = std::make_unique<TF_Nota_Entrada_DE_PARA_Produtos_V2_Novo>(nullptr);
        form->CodigoEmpresa = 3;
        form->UfEmpresa = QStringLiteral("RS");
        form->nEspecie = QStringLiteral("NFE");
        form->nChaveAcesso = kChaveNFe;
        form->XMLDocument1.XML.append(documento310());
        form->ExecutaWS(form->nEspecie);
        form->ListaNotas = &cenario.lista;
        form->Show();
        form->edt_Data.SetChecked(true);
        form->edt_Data.SetDate(QDate(2024, 5, 10));
        form->edt_CategoriaEntrada.SetText(QStringLiteral("30"));
        form->edt_CategoriaEntradaExit(&form->edt_CategoriaEntrada);
    }

    void grava()
    {
        cenario.host.expectMessage(
            QStringLiteral("Documento 4711 - Dados Importados com sucesso."), ui::mrOk);
        form->B_GravaClick(&form->B_Grava);
        if (form->NotaGravada() == 0)
            qFatal("the 3.10 import did not save");
    }
};

struct Importacao200 {
    Cenario cenario;
    std::unique_ptr<TF_Nota_Entrada_DE_PARA_Produtos> form;

    Importacao200()
    {
        preparaServidor(cenario);
        regrasGravacaoSegundaGeracao(cenario.db);
        // The first generation takes the entry natures of the issuer's state kind (the document's
        // CFOPs map to natures within the state) and completes a line from the material's name and unit.
        MapeamentoServidor& s = cenario.db;
        s.ufFornecedor = QStringLiteral("RS");
        s.server.addHandler(QStringLiteral("M\\.NOME, M\\.CODIGO_UNIDADE_MEDIDA FROM NORVA_MAT\\.V_MATERIAL"),
            [&s](Call& call) {
                const auto m = s.materiais.find(call.value(QStringLiteral("CODIGO_MATERIAL")).toDouble());
                std::vector<Row> rows;
                if (m != s.materiais.end())
                    rows.push_back({ m->second.nome, m->second.unidade });
                return Answer::result(
                    { { "NOME", FieldType::String, 60 }, { "CODIGO_UNIDADE_MEDIDA", FieldType::String, 6 } },
                    rows);
            });
    }

    void carregaEResolve()
    {
        form = std::make_unique<TF_Nota_Entrada_DE_PARA_Produtos>(nullptr, true, 3);
        form->UfEmpresa = QStringLiteral("RS");
        form->nChaveAcesso = kChaveNFe;
        form->XMLDocument1.XML.append(documento200());
        form->ExecutaWS();
        form->ListaNotas = &cenario.lista;
        form->Show();
        form->edt_Data.SetChecked(true);
        form->edt_Data.SetDate(QDate(2024, 5, 10));
        form->edt_CategoriaEntrada.SetText(QStringLiteral("30"));
        form->edt_CategoriaEntradaExit(&form->edt_CategoriaEntrada);
    }

    void grava()
    {
        cenario.host.expectMessage(QStringLiteral("Dados Importados com sucesso."), ui::mrOk);
        form->B_GravaClick(&form->B_Grava);
        if (form->NotaGravada() == 0)
            qFatal("the 2.00 import did not save");
    }
};

// One import: loading and resolution timed, the clerk's mapping not, the save timed; in seconds.
template<class Tipo> double umaImportacao()
{
    using Clock = std::chrono::steady_clock;
    auto i = std::make_unique<Tipo>();
    const auto t0 = Clock::now();
    i->carregaEResolve();
    const auto t1 = Clock::now();
    mapeiaRestantes(*i->form);
    i->cenario.db.server.clearLog();
    const auto t2 = Clock::now();
    i->grava();
    const auto t3 = Clock::now();
    return std::chrono::duration<double>((t1 - t0) + (t3 - t2)).count();
}

template<class Tipo> void importa(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        auto i = std::make_unique<Tipo>();
        state.ResumeTiming();
        i->carregaEResolve();
        state.PauseTiming();
        mapeiaRestantes(*i->form);
        i->cenario.db.server.clearLog();
        state.ResumeTiming();
        i->grava();
        state.PauseTiming();
        i.reset();
        state.ResumeTiming();
    }
}

void BM_Importacao310(benchmark::State& state)
{
    importa<Importacao310>(state);
}
BENCHMARK(BM_Importacao310)->MinTime(3.0)->Unit(benchmark::kMillisecond);

void BM_Importacao200(benchmark::State& state)
{
    importa<Importacao200>(state);
}
BENCHMARK(BM_Importacao200)->MinTime(3.0)->Unit(benchmark::kMillisecond);

void BM_Importacao(benchmark::State& state)
{
    importa<Importacao>(state);
}
BENCHMARK(BM_Importacao)->MinTime(3.0)->Unit(benchmark::kMillisecond);

// Parses the document and reads what the import reads of every item.
qsizetype percorre(const QString& texto)
{
    const xml::Document doc = xml::Document::parse(texto);
    const xml::Node info = doc.root().child(QStringLiteral("NFe/infNFe"));
    qsizetype soma = 0;
    for (const xml::Node& det : info.children(QStringLiteral("det"))) {
        const xml::Node prod = det.child(QStringLiteral("prod"));
        for (const char* e :
            { "cProd", "xProd", "CFOP", "uCom", "qCom", "vUnCom", "vProd", "vFrete", "vDesc", "vOutro" })
            soma += prod.childText(QString::fromLatin1(e)).size();
        const xml::Node imposto = det.child(QStringLiteral("imposto"));
        for (const char* g : { "ICMS", "IPI", "PIS", "COFINS" }) {
            const xml::Node grupo = imposto.child(QString::fromLatin1(g));
            for (const xml::Node& tipo : grupo.children()) {
                for (const xml::Node& v : tipo.children())
                    soma += v.text().size();
                break;
            }
        }
    }
    return soma;
}

void BM_PercursoDOM(benchmark::State& state)
{
    const QString& texto = documento();
    for (auto _ : state)
        benchmark::DoNotOptimize(percorre(texto));
}
BENCHMARK(BM_PercursoDOM)->MinTime(1.0)->Unit(benchmark::kMillisecond);

// The ratio measured in rounds of one import followed by one DOM walk, so that both sides of each
// round see the same load on the machine and the same state of the heap: the median of the rounds'
// ratios.
template<class Tipo> double razaoPareada(int rondas)
{
    using Clock = std::chrono::steady_clock;
    const QString& texto = documento();
    std::vector<double> razoes;
    for (int r = 0; r < rondas; ++r) {
        const double importacao = umaImportacao<Tipo>();
        const auto t0 = Clock::now();
        benchmark::DoNotOptimize(percorre(texto));
        const double dom = std::chrono::duration<double>(Clock::now() - t0).count();
        razoes.push_back(importacao / dom);
    }
    std::sort(razoes.begin(), razoes.end());
    return razoes[razoes.size() / 2];
}

// The statements of one import: loading and resolution, and the save.
template<class Tipo = Importacao> std::pair<std::size_t, std::size_t> enviados()
{
    Tipo i;
    i.cenario.db.server.clearLog();
    i.carregaEResolve();
    const std::size_t resolucao = i.cenario.db.server.log().size();
    mapeiaRestantes(*i.form);
    i.cenario.db.server.clearLog();
    i.grava();
    return { resolucao, i.cenario.db.server.log().size() };
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    const auto [resolucao, gravacao] = enviados();
    const auto [resolucao310, gravacao310] = enviados<Importacao310>();
    const auto [resolucao200, gravacao200] = enviados<Importacao200>();
    bench::MeanTimeReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const double dom = reporter.mean("BM_PercursoDOM");
    const struct {
        const char* nome;
        double media;
        double (*pareada)(int);
        std::size_t resolucao, gravacao;
    } formas[] = {
        { "import", reporter.mean("BM_Importacao"), razaoPareada<Importacao>, resolucao, gravacao },
        { "import 3.10", reporter.mean("BM_Importacao310"), razaoPareada<Importacao310>, resolucao310,
            gravacao310 },
        { "import 2.00", reporter.mean("BM_Importacao200"), razaoPareada<Importacao200>, resolucao200,
            gravacao200 },
    };
    constexpr int kRondas = 15;
    for (const auto& f : formas)
        if (f.media > 0 && dom > 0) {
            std::printf(
                "%s / DOM walk = %.2f (goal <= 2.00; median of %d paired rounds; %d items; statements: "
                "%zu loading and resolution, %zu save)\n",
                f.nome, f.pareada(kRondas), kRondas, kItens, f.resolucao, f.gravacao);
            std::printf("  (the benchmarks above, run one after the other: %.2f = %.1f ms / %.1f ms)\n",
                f.media / dom, f.media * 1e3, dom * 1e3);
        }
    benchmark::Shutdown();
    return 0;
}
