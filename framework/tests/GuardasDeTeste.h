#pragma once

// Scoped overrides of the report layer's process-wide seams for the tests of this folder: the seam
// is put back when the guard goes, also when a failed assertion leaves the scope early.

#include <functional>
#include <utility>

#include <QDateTime>

#include "platform/report/Output.h"
#include "platform/report/Report.h"

namespace teste {

// Installs a print host for the life of the guard; Qt's print system drives printing again after.
class ImpressoraDoTeste {
public:
    explicit ImpressoraDoTeste(report::PrintHost& host) { report::setPrintHost(&host); }
    ~ImpressoraDoTeste() { report::setPrintHost(nullptr); }
    ImpressoraDoTeste(const ImpressoraDoTeste&) = delete;
    ImpressoraDoTeste& operator=(const ImpressoraDoTeste&) = delete;
};

// Fixes the reports' print date and time for the life of the guard; the system clock after.
class RelogioDosRelatorios {
public:
    explicit RelogioDosRelatorios(std::function<QDateTime()> relogio)
    {
        report::setClock(std::move(relogio));
    }
    ~RelogioDosRelatorios() { report::setClock({}); }
    RelogioDosRelatorios(const RelogioDosRelatorios&) = delete;
    RelogioDosRelatorios& operator=(const RelogioDosRelatorios&) = delete;
};

} // namespace teste
