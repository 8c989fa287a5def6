/*
 * Gives the module its file and workstation helpers, passing the work on files, the shell and
 * libraries on to the sys functions. What is added here is the choice of the workstation's name,
 * the cleaning of file names, absolute paths for the desktop, and plain messages or empty answers
 * where there is nothing to do.
 */
#include "frame/U_NORVA_Arquivos.h"

#include <QDir>

#include "platform/sys/Files.h"
#include "platform/sys/Paths.h"
#include "platform/sys/PdfMerge.h"
#include "platform/sys/Shell.h"
#include "platform/ui/Dialogs.h"

namespace {

bool NomeClienteValido(const QString& nome)
{
    const QString limpo = nome.trimmed();
    return !limpo.isEmpty() && limpo != QLatin1String("Console") && limpo != QLatin1String("MS Sans Serif")
        && limpo.size() >= 4 && !nome.contains(u'?') && !nome.contains(u'ÿ');
}

// The path handed to the desktop: absolute, so that it never reads as an option.
QString CaminhoAbsoluto(const QString& arquivo)
{
    // With /tmp as the current folder, "-a.pdf" becomes "/tmp/-a.pdf"; cleanPath also resolves "."
    // and ".." parts.
    return QDir::cleanPath(
        QDir::isAbsolutePath(arquivo) ? arquivo : QDir::current().absoluteFilePath(arquivo));
}

} // namespace

void RetornaNomeComputador(QString& nome)
{
    const QString cliente = sys::environmentValue("ClientName");
    // Only the local name is cut to 15 characters; an accepted client name is used at full length,
    // outer spaces included.
    nome = (NomeClienteValido(cliente) ? cliente : sys::localComputerName().left(15)).toUpper();
}

QString RetornaNomeModulo()
{
    return sys::moduleFilePath();
}

void RetornaDiretorioSistema(QString& caminho)
{
    caminho.clear();
}

void RetornaPastaEspecial(int pasta, QString& caminho)
{
    caminho = pasta == CSIDL_COMMON_APPDATA ? sys::commonAppDataFolder() : QString();
}

void RetornaPastaDadosComuns(QString& caminho)
{
    RetornaPastaEspecial(CSIDL_COMMON_APPDATA, caminho);
}

void AjustaNomeArquivo(const QString& texto, QString& resultado)
{
    // The slash is among the replaced characters, so the input has to be a bare file name, not a
    // path: "a/b:c.pdf" gives "a-b-c.pdf".
    static const QString invalidos = QStringLiteral("\"*/:<>?\\|");
    resultado = texto;
    for (QChar& c : resultado)
        if (invalidos.contains(c))
            c = u'-';
}

void JuntaArquivosPDF(const QStringList& arquivos, const QString& nomeSaida, QString& caminho)
{
    // Joined without a separator, so the folder text has to end with one.
    const QString saida = sys::tempFolder() + nomeSaida;
    sys::mergePdfFiles(arquivos, saida);
    caminho = saida;
}

bool AbreArquivo(const QString& arquivo)
{
    return sys::fileExists(arquivo) && sys::shellHost().open(CaminhoAbsoluto(arquivo));
}

bool ImprimeArquivo(const QString& arquivo)
{
    return sys::fileExists(arquivo) && sys::shellHost().print(CaminhoAbsoluto(arquivo));
}

bool ExecutaComoAdministrador(const QString&, const QString&)
{
    return false;
}

bool BibliotecaDisponivel(const QString& biblioteca)
{
    return sys::libraryAvailable(biblioteca);
}

void RegistraDLL(const QString&, const QString& biblioteca, bool, bool mostraMensagem)
{
    if (mostraMensagem)
        ui::MessageDlg(QStringLiteral("Não é necessário registrar a DLL %1: nada é registrado neste sistema.")
                           .arg(biblioteca),
            ui::mtInformation, ui::mbOK);
}

void RetornaCaminhoRegsvr32(QString& caminho)
{
    caminho.clear();
}

void InstalaBibliotecasPDF(bool mostraMensagem)
{
    if (mostraMensagem)
        ui::MessageDlg(
            QStringLiteral("Não é necessário instalar bibliotecas: a junção de arquivos PDF faz parte "
                           "do sistema."),
            ui::mtInformation, ui::mbOK);
}
