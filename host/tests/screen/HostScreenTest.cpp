// The host on a real X server: a person closes the module's list, and the host ends on its own.

#include <cstdio>
#include <optional>

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>

#include "platform/ui/Screen.h"
#include "testing/PdfReader.h"

#include <gtest/gtest.h>

namespace {

// Runs xdotool; its standard output, trimmed; nullopt when it fails.
std::optional<QString> xdotool(const QStringList& args, int timeoutMs = 20000)
{
    QProcess p;
    p.start(QStringLiteral("xdotool"), args);
    if (!p.waitForFinished(timeoutMs) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        p.kill();
        p.waitForFinished();
        return std::nullopt;
    }
    return QString::fromUtf8(p.readAllStandardOutput()).trimmed();
}

// The visible window of the process whose title is exactly this one, waiting up to 20 seconds for
// it to come up (a title pattern of xdotool's own does not match accented letters reliably).
std::optional<QString> janela(const QProcess& host, const QString& titulo)
{
    for (int tentativa = 0; tentativa < 100; ++tentativa) {
        const auto ids
            = xdotool({ QStringLiteral("search"), QStringLiteral("--onlyvisible"), QStringLiteral("--pid"),
                QString::number(host.processId()), QStringLiteral("--name"), QString() });
        for (const QString& id : ids ? ids->split(u'\n', Qt::SkipEmptyParts) : QStringList())
            if (xdotool({ QStringLiteral("getwindowname"), id }) == titulo)
                return id;
        QThread::msleep(200);
    }
    return std::nullopt;
}

// The titles of the process's visible windows, for a failure's message.
std::string titulos(const QProcess& host)
{
    QStringList nomes;
    const auto ids = xdotool({ QStringLiteral("search"), QStringLiteral("--onlyvisible"),
        QStringLiteral("--pid"), QString::number(host.processId()), QStringLiteral("--name"), QString() });
    for (const QString& id : ids ? ids->split(u'\n', Qt::SkipEmptyParts) : QStringList())
        if (const auto nome = xdotool({ QStringLiteral("getwindowname"), id }); nome && !nome->isEmpty())
            nomes << *nome;
    return nomes.join(QStringLiteral(", ")).toStdString();
}

// Brings the window to the front and types the keys into it.
bool tecla(const QString& id, const QString& teclas)
{
    const bool windowManager = xdotool({ QStringLiteral("getactivewindow") }).has_value();
    return xdotool({ windowManager ? QStringLiteral("windowactivate") : QStringLiteral("windowfocus"),
               QStringLiteral("--sync"), id })
        && xdotool({ QStringLiteral("key"), QStringLiteral("--clearmodifiers"), teclas });
}

class HostOnScreen : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!ui::screenAvailable())
            GTEST_SKIP() << "no X display (DISPLAY unset or not answering): run under xvfb-run -a";
        if (QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty())
            GTEST_SKIP() << "xdotool is not installed (scripts/setup.sh installs it)";
    }
};

TEST_F(HostOnScreen, ClosingTheListEndsTheHostWithStatusZero)
{
    const bool windowManager = xdotool({ QStringLiteral("getactivewindow") }).has_value();
    const struct {
        const char* how;
        const char* keys;
        bool needsWindowManager;
    } cases[] = {
        { "Sair", "alt+s", false },
        { "the window manager's close", "alt+F4", true },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.how);
        if (c.needsWindowManager && !windowManager) {
            std::printf("skipped closing by %s: no window manager runs on the display\n", c.how);
            continue;
        }
        QProcess host;
        host.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        host.start(QStringLiteral(HOST_PATH),
            { QStringLiteral("--scenario"), QStringLiteral(EXAMPLES_DIR "/notas-entrada.json"),
                QStringLiteral(PURCHASE_MODULE) });
        ASSERT_TRUE(host.waitForStarted());
        const auto window = xdotool({ QStringLiteral("search"), QStringLiteral("--sync"),
            QStringLiteral("--onlyvisible"), QStringLiteral("--pid"), QString::number(host.processId()),
            QStringLiteral("--name"), QStringLiteral("Notas Entrada") });
        ASSERT_TRUE(window && !window->isEmpty()) << "the list never came up";
        const QString id = window->split(u'\n').front();
        const QString focus
            = windowManager ? QStringLiteral("windowactivate") : QStringLiteral("windowfocus");
        EXPECT_TRUE(xdotool({ focus, QStringLiteral("--sync"), id }));
        EXPECT_TRUE(xdotool(
            { QStringLiteral("key"), QStringLiteral("--clearmodifiers"), QString::fromLatin1(c.keys) }));
        const bool ended = host.waitForFinished(20000);
        if (!ended) {
            host.kill();
            host.waitForFinished();
        }
        EXPECT_TRUE(ended) << "the host still waits after the list was closed";
        EXPECT_EQ(host.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(host.exitCode(), 0);
    }
}

// The workbench opened by the host over its sandbox, as the README says, comes up on the screen
// and gives the host back when the person leaves it.
TEST_F(HostOnScreen, TheWorkbenchOpensModallyAndEndsTheHostWhenLeft)
{
    QProcess host;
    host.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    host.start(QStringLiteral(HOST_PATH),
        { QStringLiteral("--scenario"), QStringLiteral(EXAMPLES_DIR "/workbench.json"),
            QStringLiteral(WORKBENCH_MODULE), QStringLiteral("Ex_Workbench=modal") });
    ASSERT_TRUE(host.waitForStarted());
    const auto window = xdotool({ QStringLiteral("search"), QStringLiteral("--sync"),
        QStringLiteral("--onlyvisible"), QStringLiteral("--pid"), QString::number(host.processId()),
        QStringLiteral("--name"), QStringLiteral("Bancada de rotinas") });
    ASSERT_TRUE(window && !window->isEmpty()) << "the workbench never came up";
    const bool windowManager = xdotool({ QStringLiteral("getactivewindow") }).has_value();
    EXPECT_TRUE(xdotool({ windowManager ? QStringLiteral("windowactivate") : QStringLiteral("windowfocus"),
        QStringLiteral("--sync"), window->split(u'\n').front() }));
    EXPECT_TRUE(
        xdotool({ QStringLiteral("key"), QStringLiteral("--clearmodifiers"), QStringLiteral("alt+s") }));
    const bool ended = host.waitForFinished(20000);
    if (!ended) {
        host.kill();
        host.waitForFinished();
    }
    EXPECT_TRUE(ended) << "the host still waits after the workbench was left";
    EXPECT_EQ(host.exitCode(), 0);
}

// A form's own dot-matrix job shows in the character-grid window; printed from there, it lands in
// the run's folder as its text and its ESC/P bytes, beside the report's PDF, and the host names
// the three files when it ends.
TEST_F(HostOnScreen, WhatAFormPrintsIsShownAndKeptInTheRunFolder)
{
    QTemporaryDir dir;
    const QString scenario = dir.filePath(QStringLiteral("s.json"));
    {
        QFile file(scenario);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(R"({"rules": [{"pattern": "^set role", "affected": 0},
            {"pattern": "from norva\\.itens", "columns": [{"name": "N", "type": "Integer"}], "rows": [[1]]},
            {"pattern": "norva\\.log", "affected": 1}],
            "calls": [{"export": "ex_imprime_nota_entrada_calundeCP", "key": 2}]})");
    }
    QProcess host;
    host.start(
        QStringLiteral(HOST_PATH), { QStringLiteral("--scenario"), scenario, QStringLiteral(TEST_MODULE) });
    ASSERT_TRUE(host.waitForStarted());
    const auto window = xdotool({ QStringLiteral("search"), QStringLiteral("--sync"),
        QStringLiteral("--onlyvisible"), QStringLiteral("--pid"), QString::number(host.processId()),
        QStringLiteral("--name"), QStringLiteral("Visualiza") });
    ASSERT_TRUE(window && !window->isEmpty()) << "the character-grid window never came up";
    const QString id = window->split(u'\n').front();
    const bool windowManager = xdotool({ QStringLiteral("getactivewindow") }).has_value();
    EXPECT_TRUE(xdotool({ windowManager ? QStringLiteral("windowactivate") : QStringLiteral("windowfocus"),
        QStringLiteral("--sync"), id }));
    EXPECT_TRUE(
        xdotool({ QStringLiteral("key"), QStringLiteral("--clearmodifiers"), QStringLiteral("alt+i") }));
    const bool ended = host.waitForFinished(30000);
    if (!ended) {
        host.kill();
        host.waitForFinished();
    }
    ASSERT_TRUE(ended) << "the host still waits after the job was printed";
    EXPECT_EQ(host.exitCode(), 0);

    const QStringList out = QString::fromUtf8(host.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
    const auto named = out.filter(QStringLiteral("run folder: "));
    ASSERT_EQ(named.size(), 1) << out.join(u'\n').toStdString();
    const QString folder = named.front().mid(QStringLiteral("run folder: ").size());
    const auto cleanUp = qScopeGuard([&] { QDir(folder).removeRecursively(); });
    for (const char* name : { "matricial-1.txt", "matricial-1.prn", "relatorio-1.pdf" })
        EXPECT_TRUE(out.contains(QStringLiteral("  ") + QDir(folder).filePath(QString::fromLatin1(name))))
            << name << "\n"
            << out.join(u'\n').toStdString();

    QFile text(QDir(folder).filePath(QStringLiteral("matricial-1.txt")));
    ASSERT_TRUE(text.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromUtf8(text.readAll()),
        QStringLiteral(
            "=== página 1 ===\nNOTA *8213\n              cortad\n=== página 2 ===\nTotal 1.044,00\n"));
    QFile bytes(QDir(folder).filePath(QStringLiteral("matricial-1.prn")));
    ASSERT_TRUE(bytes.open(QIODevice::ReadOnly));
    const QByteArray escp = bytes.readAll();
    EXPECT_TRUE(escp.startsWith("\x1b@"));
    EXPECT_TRUE(escp.contains("NOTA *8213"));
    EXPECT_TRUE(escp.contains("Total 1.044,00"));
    const QString pdf = test::pdfText(QDir(folder).filePath(QStringLiteral("relatorio-1.pdf")));
    EXPECT_TRUE(pdf.contains(QStringLiteral("Recibo de Materiais"))) << pdf.toStdString();
    EXPECT_TRUE(pdf.contains(QStringLiteral("Página 2 de 2"))) << pdf.toStdString();
}

// The print sandbox with the system parameter naming one layout for every print, and without the
// batch run's forms and answers: the person on the screen plays them.
QJsonObject sandboxDeImpressao(const QString& exportacao)
{
    QFile exemplo(QStringLiteral(EXAMPLES_DIR "/impressao-notas.json"));
    if (!exemplo.open(QIODevice::ReadOnly))
        return {};
    QJsonObject cenario = QJsonDocument::fromJson(exemplo.readAll()).object();
    cenario.remove(QStringLiteral("forms"));
    cenario.remove(QStringLiteral("dialogs"));
    QJsonArray regras;
    regras.append(QJsonObject { { "pattern", "^SELECT imprime_nota_entrada FROM NORVA\\.CONFIG_NORVA$" },
        { "columns", QJsonArray { QJsonObject { { "name", "IMPRIME_NOTA_ENTRADA" } } } },
        { "rows", QJsonArray { QJsonArray { QLatin1Char(' ') + exportacao + QLatin1Char(' ') } } } });
    for (const QJsonValue& regra : cenario.value(QStringLiteral("rules")).toArray())
        if (!regra.toObject()
                 .value(QStringLiteral("pattern"))
                 .toString()
                 .contains(QStringLiteral("imprime_nota_entrada")))
            regras.append(regra);
    cenario.insert(QStringLiteral("rules"), regras);
    return cenario;
}

QString grava(const QTemporaryDir& dir, const QJsonObject& cenario)
{
    const QString caminho = dir.filePath(QStringLiteral("cenario.json"));
    QFile file(caminho);
    if (file.open(QIODevice::WriteOnly))
        file.write(QJsonDocument(cenario).toJson());
    return caminho;
}

// The run folder the host names when it ends, and the text of the job written there.
QString pastaDaExecucao(QProcess& host)
{
    const QStringList out = QString::fromUtf8(host.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
    const auto named = out.filter(QStringLiteral("run folder: "));
    return named.size() == 1 ? named.front().mid(QStringLiteral("run folder: ").size()) : QString();
}

QString textoDoTrabalho(const QString& pasta, int trabalho)
{
    QFile text(QDir(pasta).filePath(QStringLiteral("matricial-%1.txt").arg(trabalho)));
    return text.open(QIODevice::ReadOnly) ? QString::fromUtf8(text.readAll()) : QString();
}

// The host over a print sandbox on the screen, and the clerk's steps on its list.
class ImpressaoNaTela : public HostOnScreen {
protected:
    ~ImpressaoNaTela() override
    {
        if (host.state() != QProcess::NotRunning) {
            host.kill();
            host.waitForFinished();
        }
    }

    // Starts the host over the scenario and searches the list's invoices; the list's window.
    std::optional<QString> abreLista(const QString& caminho)
    {
        host.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        host.start(QStringLiteral(HOST_PATH),
            { QStringLiteral("--scenario"), caminho, QStringLiteral(PURCHASE_MODULE) });
        if (!host.waitForStarted())
            return std::nullopt;
        const auto lista = janela(host, QStringLiteral("Notas Entrada"));
        if (!lista || !tecla(*lista, QStringLiteral("alt+l")))
            return std::nullopt;
        QThread::msleep(1000); // the search fills the grid
        return lista;
    }

    // "Im&prime" on the list's invoice, OK in "Impressão" and "&Imprimir" in the job's preview.
    ::testing::AssertionResult imprime(const QString& lista)
    {
        if (!tecla(lista, QStringLiteral("alt+p")))
            return ::testing::AssertionFailure() << "Im&prime could not be pressed";
        const auto opcoes = janela(host, QStringLiteral("Impressão"));
        if (!opcoes || !tecla(*opcoes, QStringLiteral("alt+o")))
            return ::testing::AssertionFailure()
                << "the print options never came up; shown: " << titulos(host);
        const auto preview = janela(host, QStringLiteral("Visualização da impressão"));
        if (!preview || !tecla(*preview, QStringLiteral("alt+i")))
            return ::testing::AssertionFailure() << "the preview never came up; shown: " << titulos(host);
        for (int i = 0; i < 100; ++i) {
            if (!QString::fromStdString(titulos(host)).contains(QStringLiteral("Visualização da impressão")))
                return ::testing::AssertionSuccess();
            QThread::msleep(100);
        }
        return ::testing::AssertionFailure() << "the preview stays after its print";
    }

    // Closes the list; the run folder the host names when it ends (empty when it does not end).
    QString fechaLista(const QString& lista)
    {
        if (!tecla(lista, QStringLiteral("alt+s")) || !host.waitForFinished(30000))
            return QString();
        EXPECT_EQ(host.exitCode(), 0);
        return pastaDaExecucao(host);
    }

    QProcess host;
};

// The clerk's print road over the print sandbox, with the system parameter naming Vescolar's
// layout: "&Localiza" and "Im&prime" on the list, OK in "Impressão", then "&Imprimir" in the
// preview of the two forms (Vescolar's layout offers no set-up). The list has its activation back,
// and the forms land in the run folder when it is closed.
TEST_F(ImpressaoNaTela, TheClerkPrintsVescolarsFormsFromTheList)
{
    QTemporaryDir dir;
    const auto lista
        = abreLista(grava(dir, sandboxDeImpressao(QStringLiteral("ex_imprime_nota_entrada_vescolar"))));
    ASSERT_TRUE(lista) << "the list never came up";
    ASSERT_TRUE(imprime(*lista));
    if (xdotool({ QStringLiteral("getactivewindow") })) {
        // The list has its activation back once the preview is gone.
        bool ativa = false;
        for (int i = 0; i < 50 && !ativa; ++i) {
            ativa = xdotool({ QStringLiteral("getactivewindow") }) == lista;
            if (!ativa)
                QThread::msleep(100);
        }
        EXPECT_TRUE(ativa) << "the list did not get its activation back";
    }
    const QString folder = fechaLista(*lista);
    ASSERT_FALSE(folder.isEmpty());
    const auto cleanUp = qScopeGuard([&] { QDir(folder).removeRecursively(); });
    const QString paginas = textoDoTrabalho(folder, 1);
    EXPECT_TRUE(paginas.contains(QStringLiteral("=== página 2 ==="))) << paginas.toStdString();
    EXPECT_TRUE(paginas.contains(QStringLiteral("ROLAMENTO 11 DA LINHA"))) << paginas.toStdString();
    EXPECT_TRUE(paginas.contains(QStringLiteral("TROCA DAS CORREIAS DA NORIA"))) << paginas.toStdString();
}

// The number an own-issue invoice draws at its first print on Ditrevia's form is posted into the
// list's record: printed again from the list, it shows that number, although the sequence would
// now hand out another.
TEST_F(ImpressaoNaTela, TheNumberDrawnAtTheFirstPrintStaysOnTheListsInvoice)
{
    QJsonObject cenario = sandboxDeImpressao(QStringLiteral("ex_imprime_nota_entrada_ditrevia"));
    QJsonArray regras;
    for (const QJsonValue& regra : cenario.value(QStringLiteral("rules")).toArray()) {
        QJsonObject r = regra.toObject();
        if (!r.value(QStringLiteral("pattern")).toString().contains(QStringLiteral("proxima_nota"))) {
            regras.append(r);
            continue;
        }
        r.insert(QStringLiteral("limit"), 1);
        regras.append(r);
        r.remove(QStringLiteral("limit"));
        r.insert(QStringLiteral("rows"), QJsonArray { QJsonArray { 9999 } });
        regras.append(r);
    }
    cenario.insert(QStringLiteral("rules"), regras);
    QTemporaryDir dir;
    const auto lista = abreLista(grava(dir, cenario));
    ASSERT_TRUE(lista) << "the list never came up";
    // The sandbox previews every job; the clerk prints each from there.
    ASSERT_TRUE(imprime(*lista));
    ASSERT_TRUE(imprime(*lista));
    const QString folder = fechaLista(*lista);
    ASSERT_FALSE(folder.isEmpty());
    const auto cleanUp = qScopeGuard([&] { QDir(folder).removeRecursively(); });
    for (int trabalho = 1; trabalho <= 2; ++trabalho) {
        const QString paginas = textoDoTrabalho(folder, trabalho);
        EXPECT_TRUE(paginas.contains(QStringLiteral("X                 1235\n")))
            << trabalho << paginas.toStdString();
        EXPECT_FALSE(paginas.contains(QStringLiteral("9999"))) << trabalho;
    }
}

// A certificate export on the screen: the host previews each job its form's printer components
// received, and "&Imprimir" writes the page into the run folder (no job goes to a printer queue).
TEST_F(HostOnScreen, ACertificatesJobsArePreviewedAndPrintedIntoTheRunFolder)
{
    QTemporaryDir dir;
    const QString scenario = dir.filePath(QStringLiteral("s.json"));
    {
        QFile file(scenario);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(R"({"rules": [{"pattern": "^set role", "affected": 0},
            {"pattern": "from norva\\.itens", "columns": [{"name": "N", "type": "Integer"}], "rows": [[1]]},
            {"pattern": "CLAUSULA_IN", "affected": 1},
            {"pattern": "FROM NORVA_VEN\\.V_PEDIDO", "columns": [{"name": "SEQUENCIAL_PEDIDO", "type": "Integer"}],
             "rows": [[501]]},
            {"pattern": "PRG# 247", "columns": [{"name": "DESCRICAO"}, {"name": "QUANTIDADE", "type": "Float"},
             {"name": "CONSIGNATARIO"}], "rows": [["CARNE BOVINA", 12, "FRIGO SUL"]]},
            {"pattern": "FROM NORVA_FIS\\.EMPRESA", "columns": [{"name": "NOME_EMPRESA"}], "rows": [["FRIG MATRIZ"]]}],
            "certificate_form": {"class": "TF_CertificadoInspecao", "edits": {"edSerie": "A", "edVias": "1"},
              "selected_orders": [0],
              "queries": {"Q_Pedidos": "SELECT SEQUENCIAL_PEDIDO FROM NORVA_VEN.V_PEDIDO",
                          "Q_RelatorioFrig": "SELECT /* PRG# 247 */ DESCRICAO FROM DUAL",
                          "Q_Empresa": "SELECT NOME_EMPRESA FROM NORVA_FIS.EMPRESA"}},
            "calls": [{"export": "ex_impressao_guia_transito_norbesca"}]})");
    }
    QProcess host;
    host.start(
        QStringLiteral(HOST_PATH), { QStringLiteral("--scenario"), scenario, QStringLiteral(TEST_MODULE) });
    ASSERT_TRUE(host.waitForStarted());
    const auto cleanUp = qScopeGuard([&] {
        if (host.state() != QProcess::NotRunning) {
            host.kill();
            host.waitForFinished();
        }
    });
    // One preview per component the layout printed on, one after the other.
    std::optional<QString> anterior;
    for (int trabalho = 1; trabalho <= 2; ++trabalho) {
        std::optional<QString> preview = janela(host, QStringLiteral("Visualização da impressão"));
        for (int i = 0; i < 50 && preview && preview == anterior; ++i) {
            QThread::msleep(100);
            preview = janela(host, QStringLiteral("Visualização da impressão"));
        }
        ASSERT_TRUE(preview && preview != anterior && tecla(*preview, QStringLiteral("alt+i")))
            << "preview " << trabalho << " never came up; shown: " << titulos(host);
        anterior = preview;
    }
    ASSERT_TRUE(host.waitForFinished(30000)) << "the host still waits; shown: " << titulos(host);
    EXPECT_EQ(host.exitCode(), 0);
    const QString folder = pastaDaExecucao(host);
    ASSERT_FALSE(folder.isEmpty());
    const auto removeFolder = qScopeGuard([&] { QDir(folder).removeRecursively(); });
    QFile guia(QDir(folder).filePath(QStringLiteral("ImpressoraMatricial1-1.txt")));
    ASSERT_TRUE(guia.open(QIODevice::ReadOnly));
    const QString pagina = QString::fromUtf8(guia.readAll());
    EXPECT_TRUE(pagina.contains(QStringLiteral("GUIA A VIAS 1 TIPO C"))) << pagina.toStdString();
    EXPECT_TRUE(pagina.contains(QStringLiteral("CARNE BOVINA 12"))) << pagina.toStdString();
    QFile empresa(QDir(folder).filePath(QStringLiteral("ImpressoraMatricial2-1.txt")));
    ASSERT_TRUE(empresa.open(QIODevice::ReadOnly));
    EXPECT_TRUE(QString::fromUtf8(empresa.readAll()).contains(QStringLiteral("FRIG MATRIZ")));
}

// The sandbox's Norbesca guide on the screen: its page comes up in the preview and "&Imprimir"
// writes it into the run folder.
TEST_F(HostOnScreen, TheSandboxsNorbescaGuideIsPreviewedAndPrinted)
{
    QFile exemplo(QStringLiteral(EXAMPLES_DIR "/certificados.json"));
    ASSERT_TRUE(exemplo.open(QIODevice::ReadOnly));
    QJsonObject s = QJsonDocument::fromJson(exemplo.readAll()).object();
    s["calls"] = QJsonArray { QJsonObject { { "export", "DBSync" } },
        QJsonObject { { "export", "ex_impressao_guia_transito_norbesca" } } };
    s["forms"] = QJsonArray {};
    QTemporaryDir dir;
    const QString scenario = dir.filePath(QStringLiteral("s.json"));
    {
        QFile file(scenario);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(QJsonDocument(s).toJson());
    }
    QProcess host;
    host.start(
        QStringLiteral(HOST_PATH), { QStringLiteral("--scenario"), scenario, QStringLiteral(SALES_MODULE) });
    ASSERT_TRUE(host.waitForStarted());
    const auto cleanUp = qScopeGuard([&] {
        if (host.state() != QProcess::NotRunning) {
            host.kill();
            host.waitForFinished();
        }
    });
    const std::optional<QString> preview = janela(host, QStringLiteral("Visualização da impressão"));
    ASSERT_TRUE(preview && tecla(*preview, QStringLiteral("alt+i")))
        << "no preview; shown: " << titulos(host);
    ASSERT_TRUE(host.waitForFinished(30000)) << "the host still waits; shown: " << titulos(host);
    EXPECT_EQ(host.exitCode(), 0);
    const QString folder = pastaDaExecucao(host);
    ASSERT_FALSE(folder.isEmpty());
    const auto removeFolder = qScopeGuard([&] { QDir(folder).removeRecursively(); });
    QFile guia(QDir(folder).filePath(QStringLiteral("ImpressoraMatricial1-1.txt")));
    ASSERT_TRUE(guia.open(QIODevice::ReadOnly));
    const QString pagina = QString::fromUtf8(guia.readAll());
    EXPECT_TRUE(pagina.contains(QStringLiteral("CARNE BOVINA DESOSSADA RESFRIADA"))) << pagina.toStdString();
    EXPECT_TRUE(pagina.contains(QStringLiteral("ROD: QRS4F21"))) << pagina.toStdString();
}

} // namespace
