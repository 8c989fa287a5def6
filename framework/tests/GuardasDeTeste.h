#pragma once

// Scoped overrides of the report layer's seams for the tests of this folder: the seam is put back
// when the guard goes, also when a failed assertion leaves the scope early.

#include <functional>
#include <utility>

#include <QDateTime>

#include "platform/report/Output.h"
#include "platform/report/Report.h"

namespace teste {

// Installs a print host for the life of the guard.
using ImpressoraDoTeste = report::ScopedPrintHost;

// Fixes the reports' print date and time for the life of the guard; the clock before after.
class RelogioDosRelatorios {
private:
    std::function<QDateTime()> m_anterior;

public:
    explicit RelogioDosRelatorios(std::function<QDateTime()> relogio)
        : m_anterior(report::setClock(std::move(relogio)))
    {
    }
    ~RelogioDosRelatorios() { report::setClock(std::move(m_anterior)); }
    RelogioDosRelatorios(const RelogioDosRelatorios&) = delete;
    RelogioDosRelatorios& operator=(const RelogioDosRelatorios&) = delete;
};

} // namespace teste
