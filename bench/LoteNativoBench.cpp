// The in-process NF-e batch send: 50 notes in typing through the manager form, their TX2 converted,
// signed and sent by the scripted NF-e component, the receipt read after the waits of a fixed clock,
// every note authorised with its file; against a plain loop making the same component calls and the
// same setter statements. The ratio is printed by main.
#include <algorithm>

#include <QDir>
#include <QTemporaryDir>

#include "bench/BancoAtivo.h"
#include "edoc/native/U_eDoc_Nativo.h"
#include "edoc/support/ComponentesEdoc.h"
#include "edoc/support/GerenciadorEdoc.h"
#include "edoc/support/RetornoSefaz.h"
#include "frame/U_NORVA.h"
#include "platform/core/ScopedValue.h"
#include "platform/db/Database.h"
#include "platform/db/Field.h"
#include "platform/db/scripted/Server.h"
#include "platform/fiscal/Autopilot.h"
#include "platform/fiscal/Scripted.h"
#include "platform/sys/TextFile.h"
#include "platform/ui/Application.h"
#include "platform/ui/Clock.h"

#include <benchmark/benchmark.h>

namespace {

using db::FieldType;
using db::scripted::Answer;

constexpr int kNotas = 50;

QString chaveNativa(int n)
{
    fiscal::replies::KeyParts p;
    p.cnpj = QStringLiteral("11222333000181");
    p.number = n;
    p.code = n;
    return fiscal::replies::accessKey(p);
}

// The TX2 a note's builder hands over, of a plain note's size, with its key.
QStringList tx2Nota(int id)
{
    QStringList t { QStringLiteral("INCLUIR"), QStringLiteral("ID_A03=NFe") + chaveNativa(id) };
    for (int i = 0; i < 120; ++i)
        t << QStringLiteral("campo_%1=valor do campo %1 da nota").arg(i);
    t << QStringLiteral("SALVAR");
    return t;
}

class FormLoteNativo : public TF_eDoc_Nativo {
public:
    void gerarTX2NFe(TNFe& nfe) override { nfe.NFe = tx2Nota(nfe.id_nota); }
};

struct LoteNativo {
    db::scripted::Server server;
    db::scripted::Connection connection { server };
    db::Database database { QString::fromLatin1(kDataBase) };
    fiscal::scripted::Server fiscal;
    fiscal::scripted::Autopilot autopilot { fiscal };
    fiscal::ScopedFactory instalada { fiscal.factory() };
    QTemporaryDir pasta;
    core::ScopedValue<QString> pastaConfiguracao { edoc::detail::pastaConfiguracaoComponentes(),
        pasta.path() + u'/' };
    ui::FixedClock relogio { QDateTime(QDate(2024, 5, 20), QTime(10, 0)) };
    FormLoteNativo* form = nullptr;

    LoteNativo()
    {
        ui::ensureQt();
        database.Attach(connection);
        bench::ativa(database, QString::fromLatin1(kDataBase));
        fiscal.state.xmlOutputFolder = pasta.path();
        server.addHandler("PRG #2105", [](db::scripted::Call&) {
            std::vector<std::vector<QVariant>> linhas;
            for (int i = 0; i < kNotas; ++i)
                linhas.push_back(
                    { i, 1, i, QStringLiteral("D"), chaveNativa(i), 1, 1, 1.0, QString(), QString() });
            return Answer::result(
                { { "ID_NOTA_FISCAL", FieldType::Integer }, { "SERIE", FieldType::Integer },
                    { "NUMERO_DOCUMENTO", FieldType::Integer }, { "SITUACAO", FieldType::String },
                    { "CHAVE_ACESSO", FieldType::String }, { "FORMA_EMISSAO", FieldType::Integer },
                    { "TIPO_DOCUMENTO", FieldType::Integer }, { "CODIGO_EMPRESA", FieldType::Float },
                    { "NUMERO_RECIBO", FieldType::String }, { "ARQUIVO_NFE", FieldType::String } },
                linhas);
        });
        server.addHandler("PRG #2118", [](db::scripted::Call& c) {
            const int id = c.value(QStringLiteral("ID_NOTA_FISCAL")).toInt();
            return Answer::result(
                { { "NUMERO_DOCUMENTO", FieldType::Integer }, { "SERIE", FieldType::Integer },
                    { "CHAVE_ACESSO", FieldType::String } },
                std::vector<std::vector<QVariant>> { { id, 1, chaveNativa(id) } });
        });
        server.addResult("P.EDOC_HOST", { { "CODIGO_EMPRESA", FieldType::Float } }, { { 1.0 } });
        server.addResult("PRG #2128", { { "CODIGO_EMPRESA", FieldType::Float } }, { { 1.0 } });
        server.addResult("PRG #2122", { { "MODELO", FieldType::String } }, { { QStringLiteral("55") } });
        server.addResult("PRG #2123", { { "DATA_VIGENCIA", FieldType::DateTime } },
            { { QDateTime(QDate(2020, 1, 1), QTime(0, 0)) } });
        server.addResult(
            "PRG #2130", { { "DESCRICAO", FieldType::String } }, { { QStringLiteral("Autorizada") } });
        server.addResult(
            "CODIGO_PAIS_EMPRESA", { { "CODIGO_PAIS_EMPRESA", FieldType::Integer } }, { { 1058 } });
        server.addResult("SELECT USER FROM DUAL", { { "USER", FieldType::String } },
            { { QStringLiteral("FATURAMENTO01") } });
        server.addResult("SELECT SYSDATE FROM DUAL", { { "SYSDATE", FieldType::DateTime } },
            { { QDateTime(QDate(2024, 5, 20), QTime(10, 0)) } });
        server.addAffected("PRG #2(1(10|8[1-6])|601)", 1);
        server.addAffected("^DELETE NORVA\\.CLAUSULA_IN", 0);
        server.addAffected("^INSERT INTO NORVA\\.CLAUSULA_IN", 1);

        form = new FormLoteNativo();
        form->carregarModosNFe();
        form->comboModo.SetItemIndex(0);
    }
};

LoteNativo& loteNativo()
{
    static LoteNativo l;
    bench::ativa(l.database, QString::fromLatin1(kDataBase));
    return l;
}

void BM_LoteNativo50(benchmark::State& state)
{
    LoteNativo& l = loteNativo();
    for (auto _ : state) {
        state.PauseTiming();
        l.form->RichProgresso.Clear();
        db::Query& selecao = l.form->Q_NFeSelecionadaQ;
        selecao.Close();
        selecao.Open();
        l.server.clearLog();
        state.ResumeTiming();
        TRetornoManager r;
        l.form->enviarLoteNFe(selecao, r);
        benchmark::DoNotOptimize(r.situacao.size());
        state.PauseTiming();
        // Every note of the batch must come back authorised, or the figure measures a failure.
        const auto autorizadas = std::count_if(l.server.log().begin(), l.server.log().end(),
            [](const db::scripted::LogEntry& e) { return e.sql.contains(QLatin1String("PRG #2182")); });
        if (autorizadas != kNotas)
            state.SkipWithError("not every note of the batch was authorised");
        state.ResumeTiming();
    }
}
BENCHMARK(BM_LoteNativo50)->Unit(benchmark::kMillisecond);

void executa(std::initializer_list<const char*> sql, std::initializer_list<ParametroConsulta> params)
{
    NovaQuery(sql, params)->ExecSQL();
}

// The floor: the statements and component calls of the send, in a plain loop.
void BM_LoteNativoLacoSimples(benchmark::State& state)
{
    LoteNativo& l = loteNativo();
    auto nfe = fiscal::factory().createNfe();
    for (auto _ : state) {
        state.PauseTiming();
        l.server.clearLog();
        state.ResumeTiming();
        QStringList lote;
        for (int id = 0; id < kNotas; ++id) {
            executa({ "BEGIN /*PRG #2110*/ NORVA_NFE.PKG_NOTA_FISCAL.SETARFORMAEMISSAO(:P_ID_NOTA, "
                      ":P_FORMA_EMISSAO, "
                      ":P_JUSTIFICATIVA); COMMIT; END;" },
                { { "P_ID_NOTA", id }, { "P_FORMA_EMISSAO", 1 }, { "P_JUSTIFICATIVA", QString() } });
            executa({ "BEGIN /*PRG #2181*/ UPDATE NORVA_NFE.NOTA_FISCAL SET SITUACAO = 'P' WHERE "
                      "ID_NOTA_FISCAL = "
                      ":ID_NOTA_FISCAL; COMMIT; END;" },
                { { "ID_NOTA_FISCAL", double(id) } });
            executa({ "BEGIN /*PRG #2185*/ "
                      "NORVA_NFE.PKG_NOTA_FISCAL.VALIDAREGRATRANSPORTADORA(:ID_NOTA_FISCAL); END;" },
                { { "ID_NOTA_FISCAL", double(id) } });
            lote << tx2Nota(id);
        }
        const QString envio = nfe->send(QStringLiteral("1"),
            nfe->sign(nfe->batchToXml(lote.join(QStringLiteral("\r\n")), QStringLiteral("pl_009o"))), false);
        const TRetornoManager e = LeRetornoEnvio(envio);
        ui::Wait(5000);
        const TRetornoRecibo recibo = LeRetornoConsultaRecibo(nfe->queryReceipt(e.recibo), kNotas);
        for (int id = 0; id < kNotas; ++id) {
            executa(
                { "BEGIN /*PRG #2601*/ UPDATE NORVA_NFE.NOTA_FISCAL SET NUMERO_RECIBO = :NUMERO_RECIBO WHERE "
                  "ID_NOTA_FISCAL = :ID_NOTA_FISCAL; COMMIT; END;" },
                { { "NUMERO_RECIBO", e.recibo }, { "ID_NOTA_FISCAL", double(id) } });
            const QString xml
                = sys::readTextFile(l.pasta.path() + u'/' + chaveNativa(id) + QStringLiteral("-nfe.xml"));
            executa({ "UPDATE /*PRG #2186*/ NORVA_NFE.NOTA_FISCAL SET ARQUIVO_NFE = :ARQUIVO_NFE WHERE "
                      "ID_NOTA_FISCAL = "
                      ":ID_NOTA_FISCAL" },
                { { "ARQUIVO_NFE", xml }, { "ID_NOTA_FISCAL", double(id) } });
        }
        for (const TRetornoManager& p : recibo.protNFe)
            executa(
                { "BEGIN /*PRG #2182*/ UPDATE NORVA_NFE.NOTA_FISCAL SET SITUACAO = 'A', NUMERO_PROTOCOLO = "
                  ":NUMERO_PROTOCOLO WHERE ID_NOTA_FISCAL = :ID_NOTA_FISCAL; COMMIT; END;" },
                { { "NUMERO_PROTOCOLO", p.protocolo }, { "ID_NOTA_FISCAL", 0.0 } });
        benchmark::DoNotOptimize(recibo.protNFe.size());
    }
}
BENCHMARK(BM_LoteNativoLacoSimples)->Unit(benchmark::kMillisecond);

} // namespace
