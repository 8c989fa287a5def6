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

// Waits the milliseconds as the forms do between two calls to an outside service: windows keep
// painting and timers run, but input waits until the end, as during platform/net's calls. Under a
// fixed clock (FixedClock, the host's unattended runs) the clock moves by the wait and it returns at
// once.
void Wait(int milliseconds);

// Takes a wait instead of the real one; true when it did (the clock moved). An empty one gives back
// the real wait; returns the one installed before.
using Waiter = std::function<bool(int milliseconds)>;
Waiter setWaiter(Waiter waiter);

// A fixed clock while alive; waits move it.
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
    Waiter m_previousWaiter;
};

} // namespace ui
