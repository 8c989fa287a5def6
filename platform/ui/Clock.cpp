/*
 * Answers the current date and time and carries out waits through two replaceable functions, one
 * for the clock and one for the waiter. Empty ones, a clock giving an invalid time or a waiter
 * returning false lead to the real thing. FixedClock installs both and puts the previous pair
 * back, so nested ones must end in reverse order.
 */
#include "platform/ui/Clock.h"

#include <chrono>
#include <thread>

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>

namespace ui {

namespace {
Clock& current()
{
    static Clock clock;
    return clock;
}

Waiter& currentWaiter()
{
    static Waiter waiter;
    return waiter;
}
} // namespace

QDateTime Now()
{
    const Clock& clock = current();
    if (clock) {
        const QDateTime now = clock();
        if (now.isValid())
            return now;
    }
    return QDateTime::currentDateTime();
}

QDate Date()
{
    return Now().date();
}

QTime Time()
{
    return Now().time();
}

Clock setClock(Clock clock)
{
    Clock previous = std::move(current());
    current() = std::move(clock);
    return previous;
}

Waiter setWaiter(Waiter waiter)
{
    Waiter previous = std::move(currentWaiter());
    currentWaiter() = std::move(waiter);
    return previous;
}

void Wait(int milliseconds)
{
    if (milliseconds <= 0)
        return;
    if (const Waiter& waiter = currentWaiter(); waiter && waiter(milliseconds))
        return;
    if (!QCoreApplication::instance()) {
        // Without a Qt application there are no events to handle, so the thread just sleeps.
        std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
        return;
    }
    QEventLoop loop;
    QTimer::singleShot(milliseconds, &loop, &QEventLoop::quit);
    loop.exec(QEventLoop::ExcludeUserInputEvents);
}

FixedClock::FixedClock(const QDateTime& now)
    : m_now(now)
    , m_previous(setClock([this] { return m_now; }))
    , m_previousWaiter(setWaiter([this](int milliseconds) {
        m_now = m_now.addMSecs(milliseconds);
        return true;
    }))
{
}

FixedClock::~FixedClock()
{
    setWaiter(std::move(m_previousWaiter));
    setClock(std::move(m_previous));
}

} // namespace ui
