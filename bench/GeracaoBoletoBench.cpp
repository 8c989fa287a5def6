// A slip generation run over 50 and over 500 titles with no stored slip, on the scripted server and
// the slip component's stand-in: each title filled, checked, numbered, written to a PDF and stored
// (goal: the time per title at 500 at most 1.5 times the time per title at 50).
#include <cstdio>

#include <QTemporaryDir>

#include "bench/MeanTimes.h"
#include "edoc/slips/U_EdocImpressaoBoleto.h"
#include "framework/ModuleContext.h"
#include "platform/db/Database.h"
#include "platform/db/scripted/Server.h"
#include "platform/fiscal/Component.h"
#include "platform/fiscal/Scripted.h"
#include "platform/ui/Application.h"
#include "platform/ui/ScriptedHost.h"

#include <benchmark/benchmark.h>

namespace {

using db::FieldType;
using db::scripted::Answer;
using db::scripted::Call;
using db::scripted::Row;

db::Column texto(const char* nome)
{
    return { QString::fromLatin1(nome), FieldType::String };
}

// Float carries the keys and amounts of the run, which is why the rows below hold literals such as
// 237.0 for the bank.
db::Column numero(const char* nome)
{
    return { QString::fromLatin1(nome), FieldType::Float };
}

// The scripted database of a run over `titulos` titles of bank 237.
void preparaServidor(db::scripted::Server& s, int titulos)
{
    // Column order is a contract with the rows built below: values are matched by position alone.
    // These 19 columns are the ones that carry data, so a column inserted here needs its value
    // inserted at the same place in each row.
    std::vector<db::Column> colunas { numero("SEQUENCIAL_TITULO_RECEBER"), numero("CODIGO_EMPRESA"),
        numero("EMPRESA_LOCAL"), numero("ID_ESPECIE_COBRANCA"), numero("CODIGO_BANCO"),
        numero("SEQ_CONTA_CORRENTE_DEFAULT"), texto("CONTA_CORRENTE_DEFAULT"),
        texto("DIGITO_CONTA_CORRENTE_DEFAULT"), texto("SITUACAO_APROVACAO"), texto("CODIGO_CEDENTE"),
        texto("DIGITO_CEDENTE"), texto("CARTEIRA"),
        { QStringLiteral("DATA_VENCIMENTO"), FieldType::DateTime }, numero("VALOR"), numero("VALOR_MULTA"),
        texto("DIAS_PROTESTO"), texto("NOME_CLIENTE"), texto("CNPJ_CLIENTE"), texto("NUMERO_TITULO") };
    // The columns the homologation snapshot reads besides these, null here.
    const char* const outras[] = { "SEQ_CONTA_CORRESPONDENTE", "BANCO_CORRESPONDENTE",
        "NUMERO_DOCUMENTO_BOLETO", "IMPRESSAO_VENCIMENTO_FAT", "COMPLEMENTO_CEDENTE", "VALOR_MINIMO_BOLETO",
        "NAO_EMITE_BOLETO_FATURAMENTO", "TAXA_ADICIONAL", "PERCENTUAL_MORA_DIARIA", "LOCAL_PAGAMENTO",
        "CARTEIRA_IMPRESSAO", "ESPECIE_BOLETO", "NOME_CEDENTE", "IMPRIME_ENDERECO_CEDENTE",
        "ENDERECO_CEDENTE", "IMPRIME_SACADOR_AVALISTA", "USO_BANCO_COBRANCA", "IMPRIME_DIGITO_VERIFICADOR",
        "NOSSO_NUMERO_REGRA_PADRAO", "ACEITE_COBRANCA", "CODIGO_CEDENTE_FORMATADO", "CODIGO_EMPRESA_BANCO",
        "IDENTIFICACAO_EMPRESA_COBRANCA", "TIPO_CONTA", "MULTA", "TIPO_IDENTIFICADOR_BOLETO",
        "COBRANCA_REGISTRADA", "TIPO_COBRANCA_CARTEIRA", "CIP", "BOLETO_RESPONSABILIDADE",
        "CODIGO_CONVENIO_PAGAMENTO", "LINHA_DIGITAVEL_RECIB_PAGADOR", "OPERACAO_DAYCOVAL",
        "CODIGO_CEDENTE_DAYCOVAL", "DIGITO_CEDENTE_DAYCOVAL", "NOME_BENEFICIARIO", "NOSSO_NUMERO_INI",
        "NOSSO_NUMERO_FIM", "PREFIXO_BOLETO", "QUANTIDADE_RESTA_MSG", "FLAG_MENSAGEM" };
    // Appended after the filled columns, so the positions of the first 19 values do not move.
    for (const char* c : outras)
        colunas.push_back(texto(c));
    std::vector<Row> linhas;
    // Titles differ only in key, amount and number: for i = 7 the key is 10007, the amount 1007.00
    // and the number "7/1". All share one company, bank, account and due date, so the work per
    // title stays alike at both sizes.
    for (int i = 0; i < titulos; ++i)
        linhas.push_back({ 10000.0 + i, 1.0, 1.0, 3.0, 237.0, 77.0, "12345", "6", "A", "1234567", "0", "09",
            QDateTime(QDate(2027, 1, 31), {}), 1000.0 + i, 20.0, "5", "MERCADO BOM PREÇO", "44555666000190",
            QStringLiteral("%1/1").arg(i) });
    // Pads each row from its 19 values to the full 60 columns with invalid QVariants, which stand
    // for the nulls. Without it the rows would be shorter than the column list.
    for (Row& r : linhas)
        r.resize(colunas.size());
    s.addResult("^SELECT E\\.RAZAO_SOCIAL CEDENTE",
        { texto("CEDENTE"), texto("CGC"), texto("ENDERECO"), texto("CEP"), texto("BAIRRO"), texto("CIDADE"),
            texto("UF") },
        { { "FRIGORÍFICO SUL LTDA", "11222333000181", "RUA DAS INDÚSTRIAS", "89809000", "CENTRO", "CHAPECÓ",
            "SC" } });
    // An empty row list means the statement succeeds and finds nothing, so the form goes on
    // without a configured value.
    s.addResult("FROM NORVA\\.CONFIG_NORVA", { texto("VALOR") }, {});
    s.addResult("^SELECT T\\.\\* FROM", colunas, linhas);
    s.addResult("FROM NORVA_VEN\\.PARAMETROS WHERE", { texto("DESCONTO_ABATIMENTO_BOLETO") }, { { "0" } });
    s.addResult("FROM NORVA_FIN\\.PARAMETROS WHERE",
        { texto("IMPRIME_COMPROVANTE_ENTREGA"), texto("CAMINHO_IMAGENS_COBREBEMX") },
        { { "0", QVariant() } });
    s.addResult("FROM NORVA_FIN\\.CONTA_CORRENTE CC, NORVA_FIN\\.AGENCIA A",
        { texto("CODIGO_AGENCIA_DEFAULT"), texto("DIGITO_AGENCIA_DEFAULT"), texto("POSTO_AGENCIA") },
        { { "0450", "1", "0" } });
    s.addResult("FROM NORVA_FIN\\.PARAMETROS_COBRANCA", { texto("QR_CODE_GERAR"), texto("IMPRIME_BOLETO") },
        { { "0", "1" } });
    s.addResult("PRG# 4405", { texto("TIPO_NUMERACAO_BOLETO") }, {});
    s.addResult("FROM NORVA_FIN\\.BANCO B, NORVA_FIN\\.CONTA_CORRENTE CC",
        { texto("OBSERVACAO_BOLETO"), texto("GERAR_OBS_PADRAO_VARIAVEIS") },
        { { "Multa de R$ <valor_multa> após o vencimento. <dias protesto>.", "1" } });
    // No homologation row is found for the titles.
    s.addResult("FROM NORVA_FIN\\.HOMOLOGACAO_BOLETO", { numero("ID_HOMOLOGACAO_BOLETO") }, {});
    s.addAffected("^DELETE FROM NORVA_FIN\\.DIVERGENCIA", 0);
    // The count comes back as one row holding zero, unlike the empty results around it: a COUNT
    // yields a row even when nothing matches.
    s.addResult("COUNT\\(1\\) QUANTIDADE", { numero("QUANTIDADE") }, { { 0.0 } });
    s.addAffected("GERANOSSONUMERO", 1);
    // Echoes the first bound parameter as the bank's number, so the answer follows the title asked
    // for instead of being one fixed text. The statement must bind at least one parameter, since
    // front() is read unconditionally.
    s.addHandler("SELECT NUMERO_TITULO_BANCO FROM NORVA_FIN.TITULO_RECEBER", [](Call& c) {
        return Answer::result({ texto("NUMERO_TITULO_BANCO") }, { { c.params().front().value.toString() } });
    });
    // This and the next answer stay empty for the whole run. The insert below reports one row but
    // changes neither, so later iterations still meet titles without a stored slip.
    s.addResult("^SELECT 1 FROM NORVA_FIN\\.TITULO_RECEBER_BOLETO", { numero("1") }, {});
    s.addResult("FROM NORVA_FIN\\.TITULO_RECEBER_BOLETO WHERE",
        { { QStringLiteral("BOLETO_IMPRESSO"), FieldType::Blob }, texto("NOME_ARQUIVO") }, {});
    s.addAffected("^INSERT INTO NORVA_FIN\\.TITULO_RECEBER_BOLETO", 1);
    s.addAffected("^UPDATE NORVA_FIN\\.TITULO_RECEBER", 1);
    // The server's clock is fixed on the same day that is passed to GerarBoleto, ahead of the due
    // date of 31 January 2027, so results do not depend on the day of the run.
    s.addResult("^SELECT SYSDATE FROM DUAL", { { QStringLiteral("SYSDATE"), FieldType::DateTime } },
        { { QDateTime(QDate(2026, 12, 28), QTime(10, 0)) } });
}

// Everything before the loop is setup and stays out of the measured time. The library may call
// this function several times while it settles on an iteration count, and each call builds its own
// server, form and folder.
void BM_GeracaoBoletos(benchmark::State& state)
{
    ui::ensureQt();
    const int titulos = int(state.range(0));
    QTemporaryDir pasta;
    // On Unix, Qt takes its temporary path from TMPDIR, so files put there land in a folder that
    // QTemporaryDir deletes when the function ends. It has to be set before the form runs.
    qputenv("TMPDIR", pasta.path().toUtf8());
    db::scripted::Server server;
    db::scripted::Connection sessao { server };
    ModuleContext contexto;
    contexto.database().Attach(sessao);
    ui::ScriptedHost host;
    QString falha;
    // Failures reported through the host do not arrive as exceptions, so the text is kept here and
    // tested after each run.
    host.onFailure = [&falha](const QString& f) { falha = f; };
    preparaServidor(server, titulos);
    fiscal::scripted::Server fiscalServer;
    // Held in a named local so that it lasts through the loop; it is in place before the form is
    // created.
    fiscal::ScopedFactory instalada { fiscalServer.factory() };
    TF_eDocImpressaoBoleto form(nullptr);
    form.Faturamento = 1; // the merged print is not part of the measure
    for (auto _ : state) {
        try {
            benchmark::DoNotOptimize(
                form.GerarBoleto("M", "I", 0, QDate(2026, 12, 28), QString(), false, false, false, false));
        } catch (const std::exception& e) {
            // SkipWithError marks the result as failed, so an aborted run is not reported as a
            // fast one.
            state.SkipWithError(e.what());
            return;
        }
        if (!falha.isEmpty()) {
            state.SkipWithError(falha.toStdString().c_str());
            return;
        }
    }
    // One iteration handles the whole list, so the items are iterations times titles: 3 iterations
    // over 500 titles count as 1,500.
    state.SetItemsProcessed(state.iterations() * titulos);
}
// The arguments become part of the reported names, "BM_GeracaoBoletos/50" and "/500", which main
// looks up literally. Changing a size here means changing it there too, along with the divisors.
BENCHMARK(BM_GeracaoBoletos)->Arg(50)->Arg(500)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    // Passed to the run in place of the default reporter so that the means can be read back
    // afterwards.
    bench::MeanTimeReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    const double t50 = reporter.mean("BM_GeracaoBoletos/50");
    const double t500 = reporter.mean("BM_GeracaoBoletos/500");
    // Both means must be positive, as t50 ends up in the divisor. With 0.100 s for 50 titles and
    // 1.200 s for 500, the cost per title is 2.0 ms and 2.4 ms and the ratio 1.20. Purely linear
    // work gives 1.00, purely quadratic work 10.00.
    if (t50 > 0 && t500 > 0)
        std::printf(
            "slip run, per title at 500 / per title at 50 = %.2f (goal <= 1.50; %.1f ms and %.1f ms)\n",
            (t500 / 500) / (t50 / 50), t50 * 1e3, t500 * 1e3);
    // The goal is only printed: a ratio above it does not change the exit code.
    return 0;
}
