#pragma once

// File, shell and library helpers: the workstation's name, special folders, opening and printing
// files with the desktop's programs, merging PDF files, and the library checks. The PDF merge is
// built in (platform/sys), so there is no component to install or register: the routines that did
// that keep their names and do nothing that could fail.

#include <QString>
#include <QStringList>

// The workstation's name in upper case: the remote-desktop client's name (environment variable
// "ClientName") unless, trimmed, it is empty, "Console", "MS Sans Serif" or shorter than 4
// characters, or it holds "?" or "ÿ"; then the local computer name (at most 15 characters).
void RetornaNomeComputador(QString& nome);
// The full path of the module's own library file.
QString RetornaNomeModulo();
// The folder of the system's programs; empty on Linux, where no program of it is needed.
void RetornaDiretorioSistema(QString& caminho);
// Special folder identifiers (shell CSIDL values) that have a counterpart here.
inline constexpr int CSIDL_COMMON_APPDATA = 0x0023;
// The folder of a special folder identifier, with a closing "/"; empty for one without counterpart.
void RetornaPastaEspecial(int pasta, QString& caminho);
// The application-data folder shared by all users, with a closing "/".
void RetornaPastaDadosComuns(QString& caminho);
// The text with each of  " * / : < > ? \ |  replaced by "-".
void AjustaNomeArquivo(const QString& texto, QString& resultado);
// Merges the PDF files, in list order, into `nomeSaida` in the user's temporary folder and gives
// its full path. Raises sys::Error (naming the file) when an input cannot be read or the output
// cannot be written; `caminho` is then left unchanged.
void JuntaArquivosPDF(const QStringList& arquivos, const QString& nomeSaida, QString& caminho);
// Opens (prints) an existing file with the program the desktop associates with it. False when the
// file does not exist or the program could not be started.
bool AbreArquivo(const QString& arquivo);
bool ImprimeArquivo(const QString& arquivo);
// Starting a program with raised rights has no use here: nothing is started and the answer is false.
bool ExecutaComoAdministrador(const QString& programa, const QString& parametros);
// True when the shared library can be loaded (it is loaded and released at once).
bool BibliotecaDisponivel(const QString& biblioteca);
// Nothing is registered on Linux. With `mostraMensagem` an information message says so.
void RegistraDLL(const QString& caminho, const QString& biblioteca, bool registrar, bool mostraMensagem);
// Empty: there is no registration program.
void RetornaCaminhoRegsvr32(QString& caminho);
// The PDF merge needs no library to install. With `mostraMensagem` an information message says so.
void InstalaBibliotecasPDF(bool mostraMensagem);
