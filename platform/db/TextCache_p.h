#pragma once

// What the statement layers work out from a text alone (a statement's parameter names, the facts
// the scripted server reads off a statement, a compiled pattern), kept once per process.

#include <QHash>
#include <QMutex>
#include <QMutexLocker>
#include <QString>

namespace db::detail {

// Values by their text, shared by every thread: looked up and filled under a lock, made outside it.
// It is emptied whole once it holds `bound` texts, so that texts built from varying values (lists
// of keys) cannot grow it without end.
template<typename Value> class TextCache {
public:
    explicit TextCache(qsizetype bound)
        : m_bound(bound)
    {
    }
    TextCache(const TextCache&) = delete;
    TextCache& operator=(const TextCache&) = delete;

    // The value kept for `text`, or the one `make()` gives, kept from then on (nothing is kept
    // when it throws).
    template<typename Make> Value get(const QString& text, Make&& make)
    {
        {
            const QMutexLocker locked(&m_lock);
            const auto found = m_known.constFind(text);
            if (found != m_known.constEnd())
                return *found;
        }
        Value value = make();
        const QMutexLocker locked(&m_lock);
        if (m_known.size() >= m_bound)
            m_known.clear();
        m_known.insert(text, value);
        return value;
    }

private:
    QMutex m_lock;
    QHash<QString, Value> m_known;
    const qsizetype m_bound;
};

} // namespace db::detail
