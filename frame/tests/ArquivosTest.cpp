/*
 * Tests of the file helpers: computer name, file-name cleaning, special folders, PDF merging, and
 * opening or printing through the shell. The tests that need files use the fixture
 * ArquivosEmPasta, which points TMPDIR at a folder of its own and puts a recording HostShell in
 * the shell's place, so requests can be counted and no program starts. PDFs are drawn on the spot
 * and read back as text.
 */
#include <optional>

#include <QFile>
#include <QPainter>
#include <QPdfWriter>
#include <QSysInfo>
#include <QTemporaryDir>

#include "frame/U_NORVA_Arquivos.h"
#include "frame/tests/Ambiente.h"
#include "platform/sys/Error.h"
#include "platform/sys/Shell.h"
#include "platform/ui/Application.h"
#include "testing/PdfReader.h"

#include <gtest/gtest.h>

namespace {

TEST(Arquivos, RetornaNomeComputadorPrefersAUsableClientName)
{
    // What every refused client name must fall back to: the machine's host name cut to 15
    // characters, in capitals.
    const QString local = QSysInfo::machineHostName().left(15).toUpper();
    struct Caso {
        const char* cliente;
        QString esperado;
    };
    const Caso casos[] = {
        { "caixa", "CAIXA" }, { "estacao-07", "ESTACAO-07" }, { "Console", local }, { "  ", local },
        { "abc", local }, { "MS Sans Serif", local }, { "pc?1", local }, { "pcÿ1", local },
        { " abc ", local }, // trimmed it is too short
    };
    for (const Caso& c : casos) {
        // Lives for one turn of the loop, so the variable is back in its old state before the next
        // case sets it.
        const Ambiente ambiente("ClientName", c.cliente);
        QString nome;
        RetornaNomeComputador(nome);
        EXPECT_EQ(nome, c.esperado) << c.cliente;
    }
    const Ambiente semCliente("ClientName", std::nullopt);
    QString nome;
    RetornaNomeComputador(nome);
    EXPECT_EQ(nome, local);
}

TEST(Arquivos, AjustaNomeArquivoReplacesEveryInvalidCharacter)
{
    QString resultado;
    AjustaNomeArquivo("NF 12:3/4?.pdf", resultado);
    EXPECT_EQ(resultado, "NF 12-3-4-.pdf");
    // With the colon, slash and question mark above, this covers nine characters, each becoming
    // one hyphen; blanks and accented letters are kept.
    AjustaNomeArquivo("a\"b*c<d>e\\f|g", resultado);
    EXPECT_EQ(resultado, "a-b-c-d-e-f-g");
    AjustaNomeArquivo("Título 1.pdf", resultado);
    EXPECT_EQ(resultado, "Título 1.pdf");
}

TEST(Arquivos, NothingToRegisterOrInstall)
{
    // Starts non-empty so that the empty result proves the helper wrote to it.
    QString caminho = "x";
    RetornaCaminhoRegsvr32(caminho);
    EXPECT_EQ(caminho, "");
    EXPECT_FALSE(ExecutaComoAdministrador("regsvr32", "/s x.dll"));
    EXPECT_NO_THROW(RegistraDLL("", "PDFSplitMerge.DLL", true, false));
    EXPECT_NO_THROW(InstalaBibliotecasPDF(false));
    EXPECT_FALSE(BibliotecaDisponivel("PDFSplitMerge.DLL"));
    // A library that glibc systems have, which shows that the check can also answer true.
    EXPECT_TRUE(BibliotecaDisponivel("libc.so.6"));

    RetornaPastaEspecial(CSIDL_COMMON_APPDATA, caminho);
    EXPECT_TRUE(caminho.endsWith('/'));
    QString comuns;
    RetornaPastaDadosComuns(comuns);
    EXPECT_EQ(comuns, caminho);
    RetornaPastaEspecial(0x0005, caminho);
    EXPECT_EQ(caminho, "");
}

// A shell host that records requests and answers as told.
class HostShell : public sys::RecordingShellHost {
public:
    bool inicia = true;

    // The base call comes first, so a request is recorded even when inicia makes the start fail.
    bool open(const QString& path) override { return RecordingShellHost::open(path) && inicia; }
    bool print(const QString& path) override { return RecordingShellHost::print(path) && inicia; }
};

class ArquivosEmPasta : public ::testing::Test {
protected:
    // The order of the members matters: temporaria needs the path of pasta, and guarda refers to
    // shell, so it must be built after it and destroyed before it.
    QTemporaryDir pasta;
    Ambiente temporaria;
    HostShell shell;
    sys::ScopedShellHost guarda;

    static void SetUpTestSuite() { ui::ensureQt(); }

    ArquivosEmPasta()
        : temporaria("TMPDIR", pasta.path().toUtf8())
        , guarda(shell)
    {
    }

    // The painter and the writer end with this method, which completes the PDF before the caller
    // reads it.
    QString Pdf(const QString& nome, const QString& texto)
    {
        const QString caminho = pasta.filePath(nome);
        QPdfWriter writer(caminho);
        QPainter painter(&writer);
        painter.setFont(QFont("Liberation Sans", 24));
        painter.drawText(200, 400, texto);
        return caminho;
    }

    static QString Texto(const QString& pdf) { return test::pdfText(pdf).simplified(); }
};

TEST_F(ArquivosEmPasta, JuntaArquivosPdfMergesInListOrderIntoTheTemporaryFolder)
{
    const QString a = Pdf("a.pdf", "PRIMEIRA");
    const QString b = Pdf("b.pdf", "SEGUNDA");
    QString caminho;
    // The list runs against the order of names and of creation, so only the list order can give
    // this text.
    JuntaArquivosPDF({ b, a }, "Merge.pdf", caminho);
    EXPECT_EQ(caminho, pasta.path() + "/Merge.pdf");
    EXPECT_EQ(Texto(caminho), "SEGUNDA PRIMEIRA");

    JuntaArquivosPDF({ a }, "Copia.pdf", caminho);
    EXPECT_EQ(Texto(caminho), "PRIMEIRA");

    QString inalterado = "antes";
    // One missing source fails the whole merge: the output parameter keeps its value and no
    // partial file is left.
    EXPECT_THROW(JuntaArquivosPDF({ a, pasta.filePath("falta.pdf") }, "Falha.pdf", inalterado), sys::Error);
    EXPECT_EQ(inalterado, "antes");
    EXPECT_FALSE(QFile::exists(pasta.filePath("Falha.pdf")));
}

TEST_F(ArquivosEmPasta, OpenAndPrintReportAMissingFileAndAFailedStart)
{
    const QString a = Pdf("a.pdf", "A");
    EXPECT_TRUE(AbreArquivo(a));
    EXPECT_TRUE(ImprimeArquivo(a));
    ASSERT_EQ(shell.requests.size(), 2u);
    EXPECT_EQ(
        shell.requests[0], (sys::RecordingShellHost::Request { sys::RecordingShellHost::Verb::Open, a }));
    EXPECT_EQ(shell.requests[1].verb, sys::RecordingShellHost::Verb::Print);

    EXPECT_FALSE(AbreArquivo(pasta.filePath("falta.pdf")));
    // A folder is not accepted as a file. The count of requests stays at 2, so both refusals come
    // before the shell is asked.
    EXPECT_FALSE(ImprimeArquivo(pasta.path()));
    EXPECT_EQ(shell.requests.size(), 2u);

    // Now the file exists but the shell refuses, and that too must come back as false.
    shell.inicia = false;
    EXPECT_FALSE(AbreArquivo(a));
    EXPECT_FALSE(ImprimeArquivo(a));
}

} // namespace
