// A file of 100,000 codes, one a line ended by CR LF (bank-slip bar codes and typed lines of four
// banks with their field layouts, collection codes of bills and taxes, one line in ten malformed),
// split into lines as packets arrive, checked and decoded into modality records, against a plain
// loop over the same file that splits the lines and computes the same check digits (goal: within
// 2 times the plain loop). The file is written at build time by scripts/codigos-boleto.py.

#include <algorithm>
#include <cstdio>

#include <QFile>
#include <QVariantMap>

#include "bench/MeanTimes.h"
#include "frame/Rotinas.h"
#include "payables/modality/CodigoBoleto.h"

namespace {

using namespace boleto;

const QByteArray& arquivo()
{
    static const QByteArray dados = [] {
        QFile f(QStringLiteral(CODIGOS_BOLETO));
        if (!f.open(QIODevice::ReadOnly))
            std::fprintf(stderr, "cannot read %s\n", CODIGOS_BOLETO);
        return f.readAll();
    }();
    return dados;
}

// Two field layouts by reading: the banks' common one, and Itaú's, which also cuts its slip number.
Leiaute leiaute(bool itau, Leitura leitura)
{
    std::vector<CampoLeiaute> l;
    if (leitura == Leitura::CodigoBarra) {
        l = { { 1, QStringLiteral("CODIGO_BANCO_FAVORECIDO"), QStringLiteral("Banco"), 1, 3 },
            { 2, QStringLiteral("FATOR_VENCIMENTO"), QStringLiteral("Fator"), 6, 4 },
            { 3, QStringLiteral("VALOR_DOCUMENTO"), QStringLiteral("Valor"), 10, 10 },
            { 4, QStringLiteral("CAMPO_LIVRE"), QStringLiteral("Campo Livre"), 20, 25 } };
        if (itau)
            l.push_back({ 5, QStringLiteral("NOSSO_NUMERO"), QStringLiteral("Nosso Número"), 23, 8 });
    } else {
        l = { { 1, QStringLiteral("CODIGO_BANCO_FAVORECIDO"), QStringLiteral("Banco"), 1, 3 },
            { 2, QStringLiteral("FATOR_VENCIMENTO"), QStringLiteral("Fator"), 34, 4 },
            { 3, QStringLiteral("VALOR_DOCUMENTO"), QStringLiteral("Valor"), 38, 10 },
            { 4, QStringLiteral("CAMPO_LIVRE"), QStringLiteral("Campo Livre"), 5, 5 },
            { 5, QStringLiteral("CAMPO_LIVRE"), QStringLiteral("Campo Livre"), 11, 10 },
            { 6, QStringLiteral("CAMPO_LIVRE"), QStringLiteral("Campo Livre"), 22, 10 } };
        if (itau)
            l.push_back({ 7, QStringLiteral("NOSSO_NUMERO"), QStringLiteral("Nosso Número"), 14, 7 });
    }
    return Leiaute(l);
}

struct Contagem {
    int registros = 0;
    int recusas = 0;
};

// The modality record the lines are decoded into: one value per column the layouts name.
const QStringList kColunas
    = { QStringLiteral("CODIGO_BARRA_BOLETO"), QStringLiteral("LINHA_DIGITAVEL_BOLETO"),
          QStringLiteral("VALOR"), QStringLiteral("DATA_VENCIMENTO_BOLETO"),
          QStringLiteral("CODIGO_BANCO_FAVORECIDO"), QStringLiteral("FATOR_VENCIMENTO"),
          QStringLiteral("VALOR_DOCUMENTO"), QStringLiteral("CAMPO_LIVRE"), QStringLiteral("NOSSO_NUMERO") };
using Registro = std::vector<QVariant>;

// A layout with the record's place of each of its columns, found once.
struct LeiauteRegistro {
    Leiaute leiaute;
    std::vector<int> posicoes;
    explicit LeiauteRegistro(Leiaute l)
        : leiaute(std::move(l))
    {
        for (const Leiaute::Coluna& c : leiaute.colunas())
            posicoes.push_back(int(kColunas.indexOf(c.nomeCampo)));
    }
};

// One line into the modality record: a collection code by the banking standard, a slip code by its
// bank's layout. A refused line leaves the record as it was.
void registra(const QString& linha, Registro& registro, Contagem& c)
{
    static const LeiauteRegistro leiautes[2][2]
        = { { LeiauteRegistro(leiaute(false, Leitura::CodigoBarra)),
                LeiauteRegistro(leiaute(false, Leitura::LinhaDigitavel)) },
              { LeiauteRegistro(leiaute(true, Leitura::CodigoBarra)),
                  LeiauteRegistro(leiaute(true, Leitura::LinhaDigitavel)) } };
    if (linha.size() == 44 && linha.startsWith(u'8')) {
        static const QDate emissao(2025, 1, 1);
        const auto d = DecompoeCodBarFEBRABAN(linha, emissao);
        if (const auto* f = std::get_if<CodBarFEBRABAN>(&d)) {
            registro[0] = f->codigoBarra;
            registro[1] = f->linhaDigitavel();
            registro[2] = f->valorCentavos;
            registro[3] = f->dataVencimento;
            ++c.registros;
        } else {
            ++c.recusas;
        }
        return;
    }
    const Leitura leitura = linha.size() > 44 ? Leitura::LinhaDigitavel : Leitura::CodigoBarra;
    const LeiauteRegistro& l = leiautes[linha.startsWith(QLatin1String("341"))][int(leitura)];
    static std::vector<QVariant> valores;
    if (leCodigo(linha, l.leiaute, leitura, valores)) {
        ++c.recusas;
        return;
    }
    for (size_t i = 0; i < valores.size(); ++i)
        registro[size_t(l.posicoes[i])].swap(valores[i]);
    ++c.registros;
}

Contagem g_contagem;

void BM_CodigosBoleto(benchmark::State& state)
{
    const QByteArray& dados = arquivo();
    for (auto _ : state) {
        Contagem c;
        Registro registro(size_t(kColunas.size()));
        LeitorLinhas leitor;
        // The file arrives as a serial reader's packets would.
        for (qsizetype i = 0; i < dados.size(); i += 64)
            leitor.acrescenta(QByteArrayView(dados).sliced(i, std::min<qsizetype>(64, dados.size() - i)),
                [&](LeitorLinhas::Linha&& l) { registra(l.texto, registro, c); });
        if (auto l = leitor.termina())
            registra(l->texto, registro, c);
        benchmark::DoNotOptimize(registro);
        g_contagem = c;
    }
    state.SetItemsProcessed(state.iterations() * (g_contagem.registros + g_contagem.recusas));
}
BENCHMARK(BM_CodigosBoleto)->Unit(benchmark::kMillisecond);

// The floor: the lines split in one pass and the same check digits computed on each.
void BM_PlainLineParse(benchmark::State& state)
{
    const QByteArray& dados = arquivo();
    for (auto _ : state) {
        int certos = 0;
        qsizetype inicio = 0;
        for (qsizetype fim; (fim = dados.indexOf("\r\n", inicio)) >= 0; inicio = fim + 2) {
            const QString linha = QString::fromLatin1(dados.constData() + inicio, fim - inicio);
            // The check routines take digits only.
            if (!std::all_of(linha.begin(), linha.end(), [](QChar c) { return c.isDigit(); }))
                continue;
            if (linha.size() == 44 && linha.startsWith(u'8')) {
                const int modulo = moduloFEBRABAN(linha);
                bool ok
                    = CalculaDigitoVerificador(linha.left(3) + linha.mid(4), modulo) == linha[3].digitValue();
                for (int b = 0; b < 4; ++b)
                    ok = CalculaDigitoVerificador(linha.mid(11 * b, 11), modulo) >= 0 && ok;
                certos += ok;
            } else if (linha.size() > 44) {
                certos += ValidaLinhaDigitavel(linha);
            } else {
                certos += ValidaCodigoBarras(linha);
            }
        }
        benchmark::DoNotOptimize(certos);
    }
}
BENCHMARK(BM_PlainLineParse)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    bench::MeanTimeReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    const double codigos = reporter.mean("BM_CodigosBoleto");
    const double plano = reporter.mean("BM_PlainLineParse");
    if (codigos > 0 && plano > 0)
        std::printf("codes / plain line parse = %.2f (goal <= 2.00; %d lines, %d refused)\n", codigos / plano,
            g_contagem.registros + g_contagem.recusas, g_contagem.recusas);
    return 0;
}
