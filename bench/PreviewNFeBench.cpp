// "Preview" of the manager form over 50 authorised NF-e: each note's PDF asked of a local fake
// manager (which answers an address on itself) and downloaded, the 50 files merged and the merged
// DANFE opened; the statements answered by the scripted server. The floor makes the same requests
// with platform/net in a plain loop over the same selection and merges the files with platform/sys.
// The ratio is printed by main.
#include <httplib.h>
#include <string>
#include <thread>

#include <QDir>
#include <QFile>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>

#include "bench/BancoAtivo.h"
#include "edoc/server/U_eDoc.h"
#include "edoc/support/SAT.h"
#include "frame/U_NORVA.h"
#include "platform/db/Database.h"
#include "platform/db/Field.h"
#include "platform/db/scripted/Server.h"
#include "platform/net/Client.h"
#include "platform/net/Request.h"
#include "platform/sys/PdfMerge.h"
#include "platform/sys/Shell.h"
#include "platform/ui/Application.h"
#include "platform/ui/Person.h"
#include "platform/ui/ScriptedHost.h"

#include <benchmark/benchmark.h>

namespace {

using db::FieldType;
using db::scripted::Answer;

constexpr int kNotas = 50;

QString chave(int n)
{
    return QStringLiteral("3524121122233300018155001") + QStringLiteral("%1").arg(n, 9, 10, QChar(u'0'))
        + u'1' + QStringLiteral("%1").arg(n, 8, 10, QChar(u'0')) + u'7';
}

// One A4 page with a line of text, as the manager renders a DANFE.
std::string danfe(const QString& pasta)
{
    const QString caminho = pasta + QStringLiteral("/modelo.pdf");
    {
        QPdfWriter writer(caminho);
        writer.setPageSize(QPageSize(QPageSize::A4));
        QPainter painter(&writer);
        painter.drawText(200, 400, QStringLiteral("DANFE - Documento Auxiliar da Nota Fiscal Eletrônica"));
    }
    QFile f(caminho);
    f.open(QIODevice::ReadOnly);
    return f.readAll().toStdString();
}

// The user's temporary folder, where the form and the floor write the downloads and the merge: in
// memory where the system offers a folder there, so that the figures measure the code and not the
// disk's discards of the files replaced at every run.
QString modeloPasta()
{
    return QDir(QStringLiteral("/dev/shm")).exists()
        ? QStringLiteral("/dev/shm/norva-preview-XXXXXX")
        : QDir::tempPath() + QStringLiteral("/norva-preview-XXXXXX");
}

struct PreviewNFe {
    QTemporaryDir temporaria { modeloPasta() };
    db::scripted::Server server;
    db::scripted::Connection connection { server };
    db::Database database { QString::fromLatin1(kDataBase) };
    ui::ScriptedHost dialogos;
    sys::RecordingShellHost shell;
    sys::ScopedShellHost usaShell { shell };
    httplib::Server manager;
    std::thread thread;
    int porta = 0;
    std::string pdf;
    TF_eDoc* form = nullptr;

    PreviewNFe()
    {
        ui::ensureQt();
        qputenv("TMPDIR", temporaria.path().toLocal8Bit());
        database.Attach(connection);
        bench::ativa(database, QString::fromLatin1(kDataBase));
        pdf = danfe(temporaria.path());
        manager.Get(".*", [this](const httplib::Request& r, httplib::Response& resposta) {
            if (r.path == "/ManagerAPIWeb/nfe/imprime") {
                const std::string k = r.get_param_value("ChaveNota");
                resposta.set_content(
                    "http://127.0.0.1:" + std::to_string(porta) + "/pdf/" + k + ".pdf", "text/plain");
            } else if (r.path.rfind("/pdf/", 0) == 0) {
                resposta.set_content(pdf, "application/pdf");
            } else {
                resposta.set_content("OK", "text/plain");
            }
        });
        // Replies go out at once, not held back for the peer's acknowledgement.
        manager.set_tcp_nodelay(true);
        porta = manager.bind_to_any_port("127.0.0.1");
        thread = std::thread([this] { manager.listen_after_bind(); });

        server.addHandler("PRG #2105", [](db::scripted::Call&) {
            std::vector<std::vector<QVariant>> linhas;
            for (int i = 0; i < kNotas; ++i)
                linhas.push_back({ 8000 + i, 1, QStringLiteral("NFE"), 4000 + i, QStringLiteral("A"),
                    chave(i), 1, 1, 1.0, QStringLiteral("Mercado Central Ltda"), 0, 0 });
            return Answer::result(
                { { "ID_NOTA_FISCAL", FieldType::Integer }, { "SERIE", FieldType::Integer },
                    { "ESPECIE", FieldType::String }, { "NUMERO_DOCUMENTO", FieldType::Integer },
                    { "SITUACAO", FieldType::String }, { "CHAVE_ACESSO", FieldType::String },
                    { "FORMA_EMISSAO", FieldType::Integer }, { "TIPO_DOCUMENTO", FieldType::Integer },
                    { "CODIGO_EMPRESA", FieldType::Float }, { "NOME_DEST", FieldType::String },
                    { "NFE_TARJA_CANCELADA", FieldType::Integer },
                    { "IMPRIME_DOCUMENTO_PDF", FieldType::Integer } },
                linhas);
        });
        server.addResult("FROM NORVA_NFE.VW_NFE2",
            { { "ID_NOTA_FISCAL", FieldType::Integer }, { "NUMERO_DOCUMENTO", FieldType::Integer },
                { "CHAVE_ACESSO", FieldType::String }, { "SITUACAO", FieldType::String },
                { "CODIGO_EMPRESA", FieldType::Float }, { "SEL", FieldType::Integer } },
            { { 8000, 4000, chave(0), QStringLiteral("A"), 1.0, 1 } });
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
        server.addResult("PRG #2198", { { "QTD", FieldType::Integer } }, { { 0 } });
        // Every note is authorised: the conference list under key 5 stays empty.
        server.addResult("PRG #2199",
            { { "ID_NOTA_FISCAL", FieldType::Integer }, { "NUMERO_DOCUMENTO", FieldType::Integer },
                { "CHAVE_ACESSO", FieldType::String }, { "SITUACAO", FieldType::String } },
            {});
        server.addResult("SELECT USER FROM DUAL", { { "USER", FieldType::String } },
            { { QStringLiteral("FATURAMENTO01") } });
        server.addAffected("^DELETE NORVA\\.CLAUSULA_IN", 0);
        server.addAffected("^INSERT INTO NORVA\\.CLAUSULA_IN", 1);

        form = new TF_eDoc();
        form->Q_NFe.ParamByName(QStringLiteral("ID_NOTA_FISCAL"))->SetAsInteger(8000);
        form->Q_NFe.Open();
        for (ui::TabSheet* a :
            { &form->TabSheetDFe, &form->TabSheetMDFe, &form->TabSheetCTe, &form->TabSheetNFSe,
                &form->TabSheetOrdemCompra, &form->TabSheetViagem, &form->TabSheetRomaneio })
            a->SetTabVisible(false);
        form->configurarParametrosEdoc();
    }
    ~PreviewNFe()
    {
        manager.stop();
        thread.join();
    }

    // Why the last preview failed: a red line of the log (a note that did not arrive is one), or the
    // merged DANFE not opened; empty when every note was merged and the file opened.
    QString falha(int abertos) const
    {
        for (int i = 0; i < form->RichProgresso.LineCount(); ++i)
            if (form->RichProgresso.LineColor(i) == ui::clRed && !form->RichProgresso.Line(i).isEmpty())
                return form->RichProgresso.Line(i);
        if (int(shell.requests.size()) != abertos)
            return QStringLiteral("the merged DANFE was not opened");
        return {};
    }
};

PreviewNFe& preview()
{
    static PreviewNFe p;
    bench::ativa(p.database, QString::fromLatin1(kDataBase));
    return p;
}

void BM_PreviewNFe50(benchmark::State& state)
{
    PreviewNFe& p = preview();
    for (auto _ : state) {
        state.PauseTiming();
        p.form->RichProgresso.Clear();
        p.shell.requests.clear();
        state.ResumeTiming();
        ui::person::click(p.form->btnPreview);
        state.PauseTiming();
        if (const QString f = p.falha(1); !f.isEmpty()) {
            state.SkipWithError(f.toStdString().c_str());
            break;
        }
        state.ResumeTiming();
    }
}
BENCHMARK(BM_PreviewNFe50)->Unit(benchmark::kMillisecond);

// The floor: the selection opened, the manager asked for each note's address and the PDF fetched
// from it with the same client settings, the files merged and the merged file opened.
void BM_PreviewNFe50LacoSimples(benchmark::State& state)
{
    PreviewNFe& p = preview();
    net::Client cliente;
    cliente.setBaseUrl(QStringLiteral("http://127.0.0.1:%1").arg(p.porta));
    cliente.setHeaderLine(sat::LinhaCookie(QStringLiteral("11222333000181"), QStringLiteral("FRIGO"),
        QStringLiteral("fiscal"), QStringLiteral("senha")));
    const QString pasta = p.temporaria.path() + QStringLiteral("/laco/");
    QDir().mkpath(pasta);
    db::Query selecao { QString::fromLatin1(kDataBase) };
    selecao.SQL().Assign(p.form->Q_NFeSelecionadaQ.SQL());
    selecao.ParamByName(QStringLiteral("CHAVE"))->SetAsInteger(1);
    for (auto _ : state) {
        state.PauseTiming();
        p.shell.requests.clear();
        state.ResumeTiming();
        cliente.send(net::Request::get(QStringLiteral("/ManagerAPIWeb/nfe/modo?ImprimirUnidadeTributada=0"))
                         .setContentType("text/html")
                         .setAccept("*/*"));
        selecao.Close();
        selecao.Open();
        db::Field* k = selecao.FieldByName(QStringLiteral("CHAVE_ACESSO"));
        QStringList arquivos;
        for (selecao.First(); !selecao.Eof(); selecao.Next()) {
            net::Request pedido = net::Request::get(QStringLiteral("/ManagerAPIWeb/nfe/imprime?ChaveNota=")
                + k->AsString() + QStringLiteral("&url=1&ModoImpressao=PDF"));
            pedido.setContentType("text/html");
            pedido.setAccept("*/*");
            const QString endereco = cliente.send(pedido).text();
            const QString arquivo = pasta + k->AsString() + QStringLiteral(".pdf");
            cliente.download(endereco, arquivo, net::Client::Download::Pdf);
            arquivos << arquivo;
        }
        const QString junto = pasta + QStringLiteral("Danfe.pdf");
        sys::mergePdfFiles(arquivos, junto);
        sys::openFile(junto);
        state.PauseTiming();
        if (p.shell.requests.size() != 1) {
            state.SkipWithError("the merged DANFE was not opened");
            break;
        }
        state.ResumeTiming();
    }
}
BENCHMARK(BM_PreviewNFe50LacoSimples)->Unit(benchmark::kMillisecond);

} // namespace
