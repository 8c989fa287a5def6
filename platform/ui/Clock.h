#pragma once

#include <functional>

#include <QDate>
#include <QDateTime>
#include <QTime>

namespace ui {

// The workstation's date and time. Tests and the stand-in host fix it with setClock.
QDateTime Now();
QDate Date();
QTime Time();

using Clock = std::function<QDateTime()>;
// Installs a clock (an empty one gives back the real clock); returns the one installed before.
Clock setClock(Clock clock);

// A fixed clock while alive.
class FixedClock {
public:
    explicit FixedClock(const QDateTime& now);
    ~FixedClock();
    FixedClock(const FixedClock&) = delete;
    FixedClock& operator=(const FixedClock&) = delete;
    void set(const QDateTime& now) { m_now = now; }

private:
    QDateTime m_now;
    Clock m_previous;
};

} // namespace ui
