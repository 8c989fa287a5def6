// The CT-e send of layout 4.00, one CT-e at a time, for 5 and 50 CT-e in typing: through the manager
// form to a local fake manager that receives each file, answers each consult by key authorised and
// hands out its XML; and through the in-process form to the scripted CT-e component, every CT-e
// converted, signed, sent and authorised with its file. The statements are answered by the scripted
// server. The ratios of time per CT-e are printed by main.
#include <algorithm>
#include <exception>
#include <httplib.h>
#include <map>
#include <string>
#include <thread>

#include <QTemporaryDir>

#include "bench/BancoAtivo.h"
#include "edoc/native/U_eDoc_Nativo.h"
#include "edoc/server/ConexaoManager.h"
#include "edoc/server/Tx2CTeConsultas.h"
#include "edoc/server/U_eDoc.h"
#include "edoc/support/ComponentesEdoc.h"
#include "frame/U_NORVA.h"
#include "platform/core/ScopedValue.h"
#include "platform/db/Database.h"
#include "platform/db/Field.h"
#include "platform/db/scripted/Server.h"
#include "platform/fiscal/Autopilot.h"
#include "platform/fiscal/Scripted.h"
#include "platform/ui/Application.h"
#include "platform/ui/Clock.h"

#include <benchmark/benchmark.h>

namespace {

using db::FieldType;
using db::scripted::Answer;
using Grupo = tx2::sql::cte::Grupo;

// The key is 44 digits: a 25-digit prefix shared by the whole batch, the number padded to nine
// digits, then the number again padded to ten. For 300 the tail is 0000003000000000300. The fake
// manager cuts the number back out at offset 25, so the prefix length and the padding must stay as
// they are.
QString chaveCTe(int numero)
{
    return QStringLiteral("3524051122233300018157001%1%2")
        .arg(numero, 9, 10, QChar(u'0'))
        .arg(numero, 10, 10, QChar(u'0'));
}

constexpr int kPrimeiroId = 8000;

// Maps an id to its document number: 8000 gives 300 and 8049, the last of a batch of 50, gives
// 349. The id is a double because ID_CTE is a Float column.
int numeroDe(double id)
{
    return static_cast<int>(id) - kPrimeiroId + 300;
}

// The statements both forms send: the list and the selection of `*n` CT-e in typing, the TX2 groups
// (a header with the CT-e's key and one vehicle) and the setters.
void respondeCTe(db::scripted::Server& server, const int* n)
{
    // Captures the pointer, not the count, so each query answers with the value it holds at that
    // moment and one set of handlers serves both batch sizes. The integer must live as long as the
    // handlers; the fixtures keep it as a member beside the server.
    const auto linhas = [n](db::scripted::Call&) {
        std::vector<std::vector<QVariant>> r;
        for (int i = 0; i < *n; ++i) {
            const int id = kPrimeiroId + i;
            // Values and columns are matched by position, 22 of each, so a column added to the
            // list below needs its value at the same place here. For i = 2 the row has id 8002,
            // number 302 and tomador 702.
            r.push_back({ double(id), 1.0, QStringLiteral("57"), QStringLiteral("CTe"), 1, numeroDe(id),
                QStringLiteral("D"), 1, 4, QStringLiteral("Digitação"), QStringLiteral("Normal"),
                QStringLiteral("Normal"), 1234567.5, 1234567.5, 980.25, QStringLiteral("11222333000181"), 1,
                double(id), chaveCTe(numeroDe(id)), 700.0 + i,
                QStringLiteral("Tomador ") + QString::number(id), 0 });
        }
        return Answer::result(
            { { "ID_CTE", FieldType::Float }, { "CODIGO_EMPRESA", FieldType::Float },
                { "MODELO_DOCUMENTO_FISCAL", FieldType::String }, { "ESPECIE", FieldType::String },
                { "SERIE", FieldType::Integer }, { "NUMERO_DOCUMENTO", FieldType::Integer },
                { "SITUACAO", FieldType::String }, { "FORMA_EMISSAO", FieldType::Integer },
                { "TOMADOR_PAPEL", FieldType::Integer }, { "SITUACAO_NOTA", FieldType::String },
                { "MODO", FieldType::String }, { "DESCRICAO_TIPO_CTE", FieldType::String },
                { "VALOR_PRESTACAO_SERVICO_TOTAL", FieldType::Float },
                { "VALOR_PREST_SERVICO_TOTAL", FieldType::Float }, { "VALOR_TOTAL_CARGA", FieldType::Float },
                { "CNPJ", FieldType::String }, { "SEL", FieldType::Integer },
                { "ID_NOTA_FISCAL", FieldType::Float }, { "CHAVE_ACESSO", FieldType::String },
                { "TOMADOR_ID_ENTIDADE", FieldType::Float }, { "TOMADOR_RAZAO_SOCIAL", FieldType::String },
                { "DOCUMENTO_MANUAL", FieldType::Integer } },
            r);
    };
    // The patterns are regular expressions, with the star escaped to match the one that closes the
    // tag in the statement. List and selection get the same rows, so what is listed is also what
    // is sent.
    server.addHandler("PRG #2601\\*", linhas);
    server.addHandler("PRG #2602\\*", linhas);
    for (int g = 0; g < Grupo::kGrupos; ++g) {
        const auto grupo = Grupo(g);
        server.addHandler(
            QStringLiteral("PRG #%1\\*").arg(tx2::sql::cte::tag(grupo)), [grupo](db::scripted::Call& c) {
                const QStringList nomes = tx2::sql::cte::campos(grupo);
                std::vector<db::Column> colunas;
                for (int i = 0; i < nomes.size(); ++i)
                    colunas.push_back(
                        { nomes[i], i + 1 == nomes.size() ? FieldType::Float : FieldType::String });
                // The bound ID_CTE tells which CT-e the group is asked for, so the header carries
                // the same number and key as that CT-e's row in the list.
                const int numero = numeroDe(c.value(QStringLiteral("ID_CTE")).toDouble());
                // Holds the filled fields by name. A group other than the header and the vehicles
                // leaves it empty and is answered with its columns and no rows.
                std::map<QString, QVariant> linha;
                if (grupo == Grupo::Cabecalho)
                    linha = { { "versao_2", "4.00" }, { "id_3", QStringLiteral("CTe") + chaveCTe(numero) },
                        { "nCT_12", QString::number(numero) }, { "AUX_VERSAO_MODAL", "4.00" } };
                else if (grupo == Grupo::Veiculos)
                    linha
                        = { { "placa_334", "IAB1C23" }, { "uf_342", "SP" }, { "AUX_VERSAO_MODAL", "4.00" } };
                std::vector<std::vector<QVariant>> valores;
                if (!linha.empty()) {
                    std::vector<QVariant> v;
                    // Lays the map out in the group's field order. A field missing from the map
                    // becomes a null value, and the count test keeps operator[] from inserting it.
                    for (const QString& nome : nomes)
                        v.push_back(linha.count(nome) ? linha[nome] : QVariant());
                    valores.push_back(v);
                }
                return Answer::result(colunas, valores);
            });
    }
    server.addResult("PRG #2670", { { "ID_CTE", FieldType::Float } }, {});
    server.addResult(
        "PRG #2130", { { "DESCRICAO", FieldType::String } }, { { QStringLiteral("Autorizada") } });
    server.addResult("UTILIZA_NFE",
        { { "UTILIZA_NFE", FieldType::Integer }, { "UTILIZA_MONITORAMENTO_VIAGEM", FieldType::Integer },
            { "INTEGRA_SAFE_TRACE", FieldType::Integer } },
        { { 1, 0, 0 } });
    server.addResult("PERMITE_CONTIGENCIA_FSDA", { { "PERMITE", FieldType::Integer } }, { { 1 } });
    server.addResult(
        "FROM NORVA.CONFIG_NORVA", { { "CODIGO_PAIS_EMPRESA", FieldType::Integer } }, { { 1058 } });
    server.addResult(
        "SELECT USER FROM DUAL", { { "USER", FieldType::String } }, { { QStringLiteral("FATURAMENTO01") } });
    // SYSDATE is 10:00 and the UTC answer 13:00 of the same day, a fixed three-hour difference.
    // The in-process fixture freezes its clock at this same 10:00, so database and program agree.
    server.addResult("SELECT SYSDATE FROM DUAL", { { "SYSDATE", FieldType::DateTime } },
        { { QDateTime(QDate(2024, 5, 20), QTime(10, 0)) } });
    server.addResult("SYS_EXTRACT_UTC", { { "DATA_HORA_UTC", FieldType::String } },
        { { QStringLiteral("2024-05-20T13:00:00") } });
    // Statements that write: each match reports one row affected. The range 261[1-7] covers PRG
    // #2613, the statement autorizadas counts.
    for (const char* bloco : { "PRG #2645", "PRG #261[1-7]", "PRG #267[12]", "DELETE NORVA.CLAUSULA_IN",
             "INSERT INTO NORVA.CLAUSULA_IN" })
        server.addAffected(QString::fromLatin1(bloco), 1);
}

// Opens the CT-e tab of `form` on the list of CT-e, as the tab's own opening leaves it.
void abreAba(TF_eDoc& form)
{
    for (ui::TabSheet* a : { &form.TabSheetNFe, &form.TabSheetRomaneio, &form.TabSheetOrdemCompra,
             &form.TabSheetViagem, &form.TabSheetDFe, &form.TabSheetMDFe, &form.TabSheetNFSe })
        a->SetTabVisible(false);
    form.TabSheetCTe.SetTabVisible(true);
    form.PageControl1.SetActivePage(&form.TabSheetCTe);
    // The form is shared by the runs, so the list may still hold the previous batch; reopening it
    // queries again with the present count, which the caller must already have set.
    form.Q_Cte.Close();
    form.Q_Cte.Open();
}

// Counts the PRG #2613 statements in the server's log. The result speaks for a single send only if
// the log was cleared just before it, as envia does.
int autorizadas(const db::scripted::Server& server)
{
    return static_cast<int>(std::count_if(server.log().begin(), server.log().end(),
        [](const db::scripted::LogEntry& e) { return e.sql.contains(QLatin1String("PRG #2613")); }));
}

// One send of the selection, timed; the batch must come back authorised whole, or the figure measures
// a failure.
void envia(benchmark::State& state, TF_eDoc& form, db::scripted::Server& server, int n)
{
    for (auto _ : state) {
        state.PauseTiming();
        form.RichProgresso.Clear();
        db::Query& selecao = form.Q_CTeSelecionado;
        selecao.Close();
        selecao.Open();
        // Cleared after the selection is reopened and before the send, so that the log holds what
        // the send itself executed.
        server.clearLog();
        state.ResumeTiming();
        TRetornoManager r;
        try {
            form.enviarCTe(selecao, r);
        } catch (const std::exception& e) {
            // An exception ends the benchmark with its text as the error; the break is needed
            // because SkipWithError does not leave the loop.
            state.SkipWithError(TConexaoManager::textoErro(e).toStdString().c_str());
            break;
        }
        benchmark::DoNotOptimize(r.situacao.size());
        state.PauseTiming();
        if (autorizadas(server) != n) {
            // The log panel's lines name what went wrong.
            QStringList linhas;
            for (int i = 0; i < form.RichProgresso.LineCount(); ++i)
                linhas << form.RichProgresso.Line(i);
            const std::string texto
                = "not every CT-e was authorised: " + linhas.join(QStringLiteral(" / ")).toStdString();
            state.SkipWithError(texto.c_str());
            break;
        }
        // The clock must be running again here, because the next PauseTiming, or the end of the
        // loop, stops it.
        state.ResumeTiming();
    }
}

// The manager form over a local fake manager.
struct EnvioManager {
    db::scripted::Server server;
    db::scripted::Connection connection { server };
    db::Database database { QString::fromLatin1(kDataBase) };
    httplib::Server manager;
    std::thread thread;
    int porta = 0;
    int ctes = 0;
    TF_eDoc* form = nullptr;

    // Sets the parts up in the order they depend on one another: Qt and the database, then the
    // HTTP server, whose port goes into the P.EDOC_HOST answer, then the statement answers, and
    // last the form, whose setup calls can query them.
    EnvioManager()
    {
        ui::ensureQt();
        database.Attach(connection);
        bench::ativa(database, QString::fromLatin1(kDataBase));
        // One handler takes every GET and chooses the reply by the raw target, which includes the
        // query string. A consult without the key filter falls through to the empty reply at the
        // end.
        manager.Get(".*", [](const httplib::Request& r, httplib::Response& resposta) {
            const std::string& alvo = r.target;
            static const std::string filtro = "Filtro=chave=";
            if (alvo.rfind("/ManagerAPIWeb/cte/consulta", 0) == 0 && alvo.find(filtro) != std::string::npos) {
                // The key is the 44 characters after the filter, and the nine from offset 25 are
                // the number. stoi drops the leading zeros: 000000300 becomes 300, so the reply
                // starts with 14324000300.
                const std::string chave = alvo.substr(alvo.find(filtro) + filtro.size(), 44);
                const std::string numero = std::to_string(std::stoi(chave.substr(25, 9)));
                resposta.set_content("14324000" + numero + "|" + chave
                        + "|100|Autorizado o uso do CT-e|AUTORIZADA||||20/05/2024 10:01:00|" + numero + "|1",
                    "text/plain; charset=utf-8");
            } else if (alvo.rfind("/ManagerAPIWeb/cte/xml", 0) == 0) {
                resposta.set_content(
                    "<cteProc versao=\"4.00\"><CTe/><protCTe/></cteProc>", "text/plain; charset=utf-8");
            } else if (alvo.rfind("/ManagerAPIWeb/cte/modo?GetConfig", 0) == 0) {
                resposta.set_content("NumeroAutomatico=0\r\n", "text/plain");
            } else {
                resposta.set_content("", "text/plain");
            }
        });
        manager.Post(".*",
            [](const httplib::Request&, httplib::Response& resposta, const httplib::ContentReader& leitor) {
                // This kind of handler is given a reader in place of a body already read, so the
                // upload has to be drained here; each chunk is dropped and true asks for the next.
                leitor([](const char*, size_t) { return true; });
                resposta.set_content("OK|Arquivo recebido|", "text/plain");
            });
        // Replies go out at once, not held back for the peer's acknowledgement.
        manager.set_tcp_nodelay(true);
        // Binding comes before the thread starts, so the port the system picked is known here and
        // can be handed to the form.
        porta = manager.bind_to_any_port("127.0.0.1");
        thread = std::thread([this] { manager.listen_after_bind(); });

        respondeCTe(server, &ctes);
        server.addHandler("P.EDOC_HOST", [this](db::scripted::Call&) {
            return Answer::result(
                { { "EDOC_HOST", FieldType::String }, { "EDOC_PORTA", FieldType::String },
                    { "EDOC_GRUPO", FieldType::String }, { "EDOC_USUARIO", FieldType::String },
                    { "EDOC_SENHA", FieldType::String }, { "EDOC_DELIMITADOR", FieldType::String },
                    { "CNPJ", FieldType::String }, { "EDOC_MOTIVOS_CONTINGENCIA", FieldType::String },
                    { "CODIGO_EMPRESA", FieldType::Float }, { "VERSAO_CTE_MODAL", FieldType::String } },
                std::vector<std::vector<QVariant>> { { QStringLiteral("127.0.0.1"), QString::number(porta),
                    QStringLiteral("FRIGO"), QStringLiteral("fiscal"), QStringLiteral("senha"),
                    QStringLiteral("|"), QStringLiteral("11222333000181"), QStringLiteral("Falha na SEFAZ"),
                    1.0, QStringLiteral("4.00") } });
        });

        form = new TF_eDoc();
        form->configurarParametrosEdoc(QStringLiteral("11222333000181"));
        form->carregarModosCTe();
        form->comboModo.SetItemIndex(0);
    }
    ~EnvioManager()
    {
        // stop makes listen_after_bind return and lets the thread end; the join must follow,
        // because destroying a std::thread that is still joinable terminates the program.
        manager.stop();
        thread.join();
    }
};

EnvioManager& envioManager()
{
    // Built on first use and kept, so both batch sizes share one server and form, and the setup
    // falls outside the timed loop. The database is activated at each call because another fixture
    // may have activated its own since.
    static EnvioManager e;
    bench::ativa(e.database, QString::fromLatin1(kDataBase));
    return e;
}

void BM_EnvioCTeManager(benchmark::State& state)
{
    EnvioManager& e = envioManager();
    // Set before abreAba, whose query already answers with this many rows.
    e.ctes = static_cast<int>(state.range(0));
    abreAba(*e.form);
    envia(state, *e.form, e.server, e.ctes);
}
BENCHMARK(BM_EnvioCTeManager)->Arg(5)->Arg(50)->Unit(benchmark::kMillisecond);

// The in-process form over the scripted CT-e component of state SP, answering every send authorised
// and leaving each CT-e's file in the output folder.
struct EnvioNativo {
    db::scripted::Server server;
    db::scripted::Connection connection { server };
    db::Database database { QString::fromLatin1(kDataBase) };
    // Order matters here: the autopilot and the factory are built over this server, and the
    // factory is installed before the constructor creates the form.
    fiscal::scripted::Server fiscal;
    fiscal::scripted::Autopilot autopilot { fiscal };
    fiscal::ScopedFactory instalada { fiscal.factory() };
    QTemporaryDir pasta;
    QTemporaryDir xmls;
    // Uses pasta, so it is declared after it. QTemporaryDir gives its path without a final slash,
    // which is added here.
    core::ScopedValue<QString> pastaConfiguracao { edoc::detail::pastaConfiguracaoComponentes(),
        pasta.path() + u'/' };
    ui::FixedClock relogio { QDateTime(QDate(2024, 5, 20), QTime(10, 0)) };
    int ctes = 0;
    TF_eDoc_Nativo* form = nullptr;

    EnvioNativo()
    {
        ui::ensureQt();
        database.Attach(connection);
        bench::ativa(database, QString::fromLatin1(kDataBase));
        fiscal.state.xmlOutputFolder = xmls.path();
        respondeCTe(server, &ctes);
        // A shorter row than the manager form's: no host, port, user or delimiter, since this form
        // sends through the component in its own process.
        server.addResult("P.EDOC_HOST",
            { { "CNPJ", FieldType::String }, { "EDOC_MOTIVOS_CONTINGENCIA", FieldType::String },
                { "VERSAO_CTE_MODAL", FieldType::String }, { "CODIGO_EMPRESA", FieldType::Float } },
            { { QStringLiteral("11222333000181"), QStringLiteral("Falha na SEFAZ"), QStringLiteral("4.00"),
                3.0 } });

        form = new TF_eDoc_Nativo();
        form->fcCTe->setUf(QStringLiteral("SP"));
        form->reabrirParametrosEdoc();
        form->carregarModosCTe();
        form->comboModo.SetItemIndex(0);
    }
};

EnvioNativo& envioNativo()
{
    static EnvioNativo e;
    bench::ativa(e.database, QString::fromLatin1(kDataBase));
    return e;
}

void BM_EnvioCTeNativo(benchmark::State& state)
{
    EnvioNativo& e = envioNativo();
    e.ctes = static_cast<int>(state.range(0));
    abreAba(*e.form);
    envia(state, *e.form, e.server, e.ctes);
}
BENCHMARK(BM_EnvioCTeNativo)->Arg(5)->Arg(50)->Unit(benchmark::kMillisecond);

} // namespace
