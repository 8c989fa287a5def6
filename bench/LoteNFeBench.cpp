// The NF-e batch send through the manager form: 5 and 50 notes in typing, each one's TX2 handed
// over as built, posted to a local fake manager whose result line authorises every note; the
// statements answered by the scripted server. The ratio of time per note is printed by main.
#include <httplib.h>
#include <string>
#include <thread>

#include "bench/BancoAtivo.h"
#include "edoc/server/U_eDoc.h"
#include "frame/U_NORVA.h"
#include "platform/db/Database.h"
#include "platform/db/scripted/Server.h"
#include "platform/ui/Application.h"

#include <benchmark/benchmark.h>

namespace {

using db::FieldType;
using db::scripted::Answer;

QString chave(int n)
{
    return QStringLiteral("3524121122233300018155001") + QStringLiteral("%1").arg(n, 9, 10, QChar(u'0'))
        + u'1' + QStringLiteral("%1").arg(n, 8, 10, QChar(u'0')) + u'7';
}

// The TX2 a note's builder hands over, of a plain note's size.
class FormLote : public TF_eDoc {
public:
    void gerarTX2NFe(TNFe& nfe) override
    {
        nfe.NFe.clear();
        nfe.NFe << QStringLiteral("INCLUIR") << QStringLiteral("Id_nota=") + QString::number(nfe.id_nota);
        for (int i = 0; i < 120; ++i)
            nfe.NFe << QStringLiteral("campo_%1=valor do campo %1 da nota").arg(i);
        adicionarEmailTX2NFe(nfe);
        nfe.NFe << QStringLiteral("SALVAR");
    }
};

struct Lote {
    db::scripted::Server server;
    db::scripted::Connection connection { server };
    db::Database database { QString::fromLatin1(kDataBase) };
    httplib::Server manager;
    std::thread thread;
    int porta = 0;
    int notas = 0;
    std::string resultado;
    FormLote* form = nullptr;

    Lote()
    {
        ui::ensureQt();
        database.Attach(connection);
        bench::ativa(database, QString::fromLatin1(kDataBase));
        manager.Get(".*", [this](const httplib::Request& r, httplib::Response& resposta) {
            if (r.target.rfind("/ManagerAPIWeb/nfe/modo", 0) == 0)
                resposta.set_content("NumeroAutomatico=0\r\n", "text/plain");
            else
                resposta.set_content(resultado, "text/plain; charset=utf-8");
        });
        // The batch is read as it streams in: a whole batch is larger than the library's limit for a
        // form body it reads itself.
        manager.Post(".*",
            [](const httplib::Request&, httplib::Response& resposta, const httplib::ContentReader& leitor) {
                leitor([](const char*, size_t) { return true; });
                resposta.set_content("OK|Lote recebido|", "text/plain");
            });
        // Replies go out at once, not held back for the peer's acknowledgement.
        manager.set_tcp_nodelay(true);
        porta = manager.bind_to_any_port("127.0.0.1");
        thread = std::thread([this] { manager.listen_after_bind(); });

        server.addHandler("PRG #2105", [this](db::scripted::Call&) {
            std::vector<std::vector<QVariant>> linhas;
            for (int i = 0; i < notas; ++i)
                linhas.push_back(
                    { 8000 + i, 1, QStringLiteral("NFE"), i, QStringLiteral("D"), chave(i), 1, 1, 1.0 });
            return Answer::result(
                { { "ID_NOTA_FISCAL", FieldType::Integer }, { "SERIE", FieldType::Integer },
                    { "ESPECIE", FieldType::String }, { "NUMERO_DOCUMENTO", FieldType::Integer },
                    { "SITUACAO", FieldType::String }, { "CHAVE_ACESSO", FieldType::String },
                    { "FORMA_EMISSAO", FieldType::Integer }, { "TIPO_DOCUMENTO", FieldType::Integer },
                    { "CODIGO_EMPRESA", FieldType::Float } },
                linhas);
        });
        server.addHandler("PRG #2118", [](db::scripted::Call& c) {
            const int id = c.value(QStringLiteral("ID_NOTA_FISCAL")).toInt();
            return Answer::result(
                { { "NUMERO_DOCUMENTO", FieldType::Integer }, { "SERIE", FieldType::Integer },
                    { "CHAVE_ACESSO", FieldType::String } },
                std::vector<std::vector<QVariant>> { { id - 8000, 1, chave(id - 8000) } });
        });
        server.addHandler("P.EDOC_HOST", [this](db::scripted::Call&) {
            return Answer::result(
                { { "EDOC_HOST", FieldType::String }, { "EDOC_PORTA", FieldType::String },
                    { "EDOC_GRUPO", FieldType::String }, { "EDOC_USUARIO", FieldType::String },
                    { "EDOC_SENHA", FieldType::String }, { "EDOC_DELIMITADOR", FieldType::String },
                    { "CNPJ", FieldType::String } },
                std::vector<std::vector<QVariant>> { { QStringLiteral("127.0.0.1"), QString::number(porta),
                    QStringLiteral("FRIGO"), QStringLiteral("fiscal"), QStringLiteral("senha"),
                    QStringLiteral("|"), QStringLiteral("11222333000181") } });
        });
        server.addResult("PRG #2188",
            { { "TIPO", FieldType::String }, { "EMAIL", FieldType::String },
                { "NUMERO_DOCUMENTO", FieldType::Integer } },
            { { QStringLiteral("D"), QStringLiteral("compras@cliente.com"), 1 } });
        server.addResult(
            "PRG #2130", { { "DESCRICAO", FieldType::String } }, { { QStringLiteral("Autorizada") } });
        server.addResult("SQ_NUMERO_LOTE.NEXTVAL", { { "SEQUENCIAL", FieldType::Float } }, { { 3001.0 } });
        server.addResult(
            "CODIGO_PAIS_EMPRESA", { { "CODIGO_PAIS_EMPRESA", FieldType::Integer } }, { { 1058 } });
        server.addAffected("PRG #21(10|8[1-6])", 1);
        server.addResult("SELECT USER FROM DUAL", { { "USER", FieldType::String } },
            { { QStringLiteral("FATURAMENTO01") } });

        form = new FormLote();
        form->configurarParametrosEdoc();
        form->comboModo.AddItem(QStringLiteral("Normal"));
        form->comboModo.SetItemIndex(0);
    }
    ~Lote()
    {
        manager.stop();
        thread.join();
    }

    void prepara(int n)
    {
        notas = n;
        resultado.clear();
        for (int i = 0; i < n; ++i)
            resultado += QStringLiteral(
                "135240000%1|%2|100|Autorizado o uso da NF-e|AUTORIZADA|S||||%3|1||000000000"
                "<nfeProc><NFe Id=\"%2\"/></nfeProc>\r\n")
                             .arg(i, 6, 10, QChar(u'0'))
                             .arg(chave(i))
                             .arg(i)
                             .toStdString();
    }
};

Lote& lote()
{
    static Lote l;
    bench::ativa(l.database, QString::fromLatin1(kDataBase));
    return l;
}

void BM_LoteNFe(benchmark::State& state)
{
    Lote& l = lote();
    const int n = static_cast<int>(state.range(0));
    l.prepara(n);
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
    }
}
BENCHMARK(BM_LoteNFe)->Arg(5)->Arg(50)->Unit(benchmark::kMillisecond);

} // namespace
