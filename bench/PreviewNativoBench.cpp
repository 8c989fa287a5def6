// "Preview" of the in-process manager over 50 authorised NF-e with their stored XML: each note's
// DANFE exported by the form's NF-e component (the scripted stand-in with its report-layer
// renderer) into the user's temporary folder, the 50 files merged and the merged DANFE opened; the
// statements answered by the scripted server. The floor makes the same 50 exports on a component
// of the same stand-in in a plain loop over the same selection and merges the files with
// platform/sys. The ratio is printed by main.
#include <QDir>
#include <QTemporaryDir>

#include "bench/BancoAtivo.h"
#include "edoc/native/U_eDoc_Nativo.h"
#include "edoc/support/ComponentesEdoc.h"
#include "frame/U_NORVA.h"
#include "platform/core/ScopedValue.h"
#include "platform/db/Database.h"
#include "platform/db/Field.h"
#include "platform/db/scripted/Server.h"
#include "platform/fiscal/Scripted.h"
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
    fiscal::replies::KeyParts p;
    p.cnpj = QStringLiteral("11222333000343");
    p.number = 4000 + n;
    p.code = 4000 + n;
    return fiscal::replies::accessKey(p);
}

// In memory where the system offers a folder there, so that the figures measure the code and not
// the disk's discards of the files replaced at every run.
QString modeloPasta()
{
    return QDir(QStringLiteral("/dev/shm")).exists()
        ? QStringLiteral("/dev/shm/norva-preview-nativo-XXXXXX")
        : QDir::tempPath() + QStringLiteral("/norva-preview-nativo-XXXXXX");
}

struct PreviewNativo {
    QTemporaryDir temporaria { modeloPasta() };
    QTemporaryDir configuracao;
    db::scripted::Server server;
    db::scripted::Connection connection { server };
    db::Database database { QString::fromLatin1(kDataBase) };
    fiscal::scripted::Server fiscal;
    fiscal::ScopedFactory instalada { fiscal.factory() };
    core::ScopedValue<QString> pastaConfiguracao { edoc::detail::pastaConfiguracaoComponentes(),
        configuracao.path() + u'/' };
    ui::ScriptedHost dialogos;
    sys::RecordingShellHost shell;
    sys::ScopedShellHost usaShell { shell };
    std::vector<QString> xmls;
    TF_eDoc_Nativo* form = nullptr;

    PreviewNativo()
    {
        ui::ensureQt();
        qputenv("TMPDIR", temporaria.path().toLocal8Bit());
        database.Attach(connection);
        bench::ativa(database, QString::fromLatin1(kDataBase));
        fiscal.state.templatesFolder = temporaria.path() + u'/';
        for (int i = 0; i < kNotas; ++i)
            xmls.push_back(fiscal.replies().nfeProc(fiscal::scripted::tx2ToXml(
                fiscal::DocumentKind::Nfe, QStringLiteral("ID_A03=NFe") + chave(i))));
        server.addHandler("PRG #2105", [this](db::scripted::Call&) {
            std::vector<std::vector<QVariant>> linhas;
            for (int i = 0; i < kNotas; ++i)
                linhas.push_back(
                    { 8000 + i, 1, 4000 + i, QStringLiteral("A"), chave(i), 1, 0, 0, xmls[i], 3.0 });
            return Answer::result(
                { { "ID_NOTA_FISCAL", FieldType::Integer }, { "SERIE", FieldType::Integer },
                    { "NUMERO_DOCUMENTO", FieldType::Integer }, { "SITUACAO", FieldType::String },
                    { "CHAVE_ACESSO", FieldType::String }, { "FORMA_EMISSAO", FieldType::Integer },
                    { "IMPRIME_DOCUMENTO_PDF", FieldType::Integer },
                    { "NFE_TARJA_CANCELADA", FieldType::Integer }, { "ARQUIVO_NFE", FieldType::String },
                    { "CODIGO_EMPRESA", FieldType::Float } },
                linhas);
        });
        // Every note is authorised: the conference list under key 5 stays empty.
        server.addResult("PRG #2199", { { "ID_NOTA_FISCAL", FieldType::Integer } }, {});
        server.addAffected("^DELETE NORVA\\.CLAUSULA_IN", 0);
        server.addAffected("^INSERT INTO NORVA\\.CLAUSULA_IN", 1);

        form = new TF_eDoc_Nativo();
        for (ui::TabSheet* a :
            { &form->TabSheetDFe, &form->TabSheetMDFe, &form->TabSheetCTe, &form->TabSheetNFSe,
                &form->TabSheetOrdemCompra, &form->TabSheetViagem, &form->TabSheetRomaneio })
            a->SetTabVisible(false);
    }

    // Why the last preview failed: a red line of the log (a note the component could not render is
    // one), or the merged DANFE not opened; empty when every note was merged and the file opened.
    QString falha() const
    {
        for (int i = 0; i < form->RichProgresso.LineCount(); ++i)
            if (form->RichProgresso.LineColor(i) == ui::clRed && !form->RichProgresso.Line(i).isEmpty())
                return form->RichProgresso.Line(i);
        if (shell.requests.size() != 1)
            return QStringLiteral("the merged DANFE was not opened");
        return {};
    }
};

PreviewNativo& preview()
{
    static PreviewNativo p;
    bench::ativa(p.database, QString::fromLatin1(kDataBase));
    return p;
}

void BM_PreviewNativo50(benchmark::State& state)
{
    PreviewNativo& p = preview();
    for (auto _ : state) {
        state.PauseTiming();
        p.form->RichProgresso.Clear();
        p.shell.requests.clear();
        state.ResumeTiming();
        ui::person::click(p.form->btnPreview);
        state.PauseTiming();
        if (const QString f = p.falha(); !f.isEmpty()) {
            state.SkipWithError(f.toStdString().c_str());
            break;
        }
        state.ResumeTiming();
    }
}
BENCHMARK(BM_PreviewNativo50)->Unit(benchmark::kMillisecond);

// The floor: the selection opened, each note's DANFE exported by an NF-e component of the same
// stand-in with the same template, the files merged and the merged file opened.
void BM_PreviewNativo50LacoSimples(benchmark::State& state)
{
    PreviewNativo& p = preview();
    const auto componente = p.fiscal.factory()->createNfe();
    const QString pasta = p.temporaria.path() + QStringLiteral("/laco/");
    QDir().mkpath(pasta);
    db::Query selecao { QString::fromLatin1(kDataBase) };
    selecao.SQL().Assign(p.form->Q_NFeSelecionadaQ.SQL());
    selecao.ParamByName(QStringLiteral("CHAVE"))->SetAsInteger(1);
    const QString modelo = componente->templatesFolder() + QStringLiteral("Danfe/retrato.rtm");
    for (auto _ : state) {
        state.PauseTiming();
        p.shell.requests.clear();
        state.ResumeTiming();
        selecao.Close();
        selecao.Open();
        db::Field* k = selecao.FieldByName(QStringLiteral("CHAVE_ACESSO"));
        db::Field* xml = selecao.FieldByName(QStringLiteral("ARQUIVO_NFE"));
        QStringList arquivos;
        for (selecao.First(); !selecao.Eof(); selecao.Next()) {
            fiscal::Extract danfe;
            danfe.xml = xml->AsString();
            danfe.templatePath = modelo;
            danfe.outputFile = pasta + k->AsString() + QStringLiteral(".pdf");
            componente->exportExtract(danfe);
            arquivos << danfe.outputFile;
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
BENCHMARK(BM_PreviewNativo50LacoSimples)->Unit(benchmark::kMillisecond);

} // namespace
