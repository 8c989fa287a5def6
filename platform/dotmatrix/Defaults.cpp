/*
 * Holds the one set of defaults the module uses, lets a guard swap it for a time, and supplies the
 * built-in output and dialogs. It also words a job's and a printer's page geometry as text.
 */
#include "platform/dotmatrix/Defaults.h"

#include "platform/dotmatrix/EscP.h"
#include "platform/dotmatrix/Preview.h"
#include "platform/dotmatrix/Printer.h"

namespace dotmatrix {

namespace {

// Made on first use, so that loading a module runs no code, and never destroyed, so that a guard
// ending while the module unloads still has somewhere to give the defaults back to.
Defaults& installed()
{
    static auto* current = new Defaults();
    return *current;
}

QString pitchName(TTamanhoFonte size)
{
    switch (size) {
    case TTamanhoFonte::S05cpp:
        return QStringLiteral("S05cpp");
    case TTamanhoFonte::S10cpp:
        return QStringLiteral("S10cpp");
    case TTamanhoFonte::S12cpp:
        return QStringLiteral("S12cpp");
    case TTamanhoFonte::S15cpp:
        return QStringLiteral("S15cpp");
    case TTamanhoFonte::S17cpp:
        return QStringLiteral("S17cpp");
    case TTamanhoFonte::S20cpp:
        return QStringLiteral("S20cpp");
    }
    return QString();
}

} // namespace

// Refers to the live set, not a copy: a reference kept across a ScopedDefaults shows the replaced
// values.
const Defaults& defaults()
{
    return installed();
}

ScopedDefaults::ScopedDefaults(Defaults replacement)
    : m_previous(std::exchange(installed(), std::move(replacement)))
{
}

// Guards must end in the reverse order of their creation. If an outer one ended first, the inner
// one would afterwards put the outer one's defaults back.
ScopedDefaults::~ScopedDefaults()
{
    installed() = std::move(m_previous);
}

Output& builtInOutput()
{
    // Built on the first call and shared by all callers, as are the two hosts below.
    static EscPOutput output;
    return output;
}

SetupHost& builtInSetupHost()
{
    static DialogSetupHost host;
    return host;
}

PreviewHost& builtInPreviewHost()
{
    static DialogPreviewHost host;
    return host;
}

QString describeJob(const Document& document)
{
    // A job without pages is described with the values of a default Page.
    static const Page unset;
    const Page& first = document.pages.empty() ? unset : document.pages.front();
    return QStringLiteral("matricial %1x%2 %3lpp %4 %5")
        .arg(first.linhas)
        .arg(first.colunas)
        .arg(first.lpp == TLpp::Oito ? 8 : 6)
        .arg(pitchName(first.fontePadrao),
            document.usaGerenciadorImpr ? QStringLiteral("fila") : QStringLiteral("porta"));
}

QString describeSetup(const Printer& printer)
{
    return QStringLiteral("Página de %1 linhas por %2 colunas, %3 linhas por polegada.")
        .arg(printer.TamanhoQteLinhas)
        .arg(printer.TamanhoQteColunas)
        .arg(printer.TamanhoQteLPP == TLpp::Oito ? 8 : 6);
}

} // namespace dotmatrix
