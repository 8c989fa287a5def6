#include "platform/ui/Clock.h"

namespace ui {

namespace {
Clock& current()
{
    static Clock clock;
    return clock;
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

FixedClock::FixedClock(const QDateTime& now)
    : m_now(now)
    , m_previous(setClock([this] { return m_now; }))
{
}

FixedClock::~FixedClock()
{
    setClock(std::move(m_previous));
}

} // namespace ui
