/*
 * Compiles patterns with PCRE2, keeps the results in a table shared by the process and searches
 * texts with them. code() hands out shared ownership of a compiled pattern, which finds() then
 * only reads. certainlyValid() stands apart: it scans the characters itself, without PCRE2 or the
 * table.
 */
#include <new>

#include <QHash>
#include <QMutex>
#include <QMutexLocker>

#include "platform/db/scripted/Patterns_p.h"

// pcre2.h requires this width before it is included; 16 matches QString's UTF-16 units.
#define PCRE2_CODE_UNIT_WIDTH 16
#include <pcre2.h>

namespace db::scripted::patterns {

// Sole owner of one PCRE2 code block. Copying is deleted because two owners would free the same
// block twice.
class Compiled {
public:
    explicit Compiled(pcre2_code_16* code)
        : m_code(code)
    {
    }
    ~Compiled() { pcre2_code_free_16(m_code); }
    Compiled(const Compiled&) = delete;
    Compiled& operator=(const Compiled&) = delete;
    const pcre2_code_16* get() const { return m_code; }

private:
    pcre2_code_16* m_code;
};

namespace {

QString errorText(int code)
{
    // The size passed below is in 16-bit units, not bytes. A negative length means that PCRE2 gave
    // no complete text, so the number is shown instead.
    PCRE2_UCHAR16 message[256];
    const int length = pcre2_get_error_message_16(code, message, sizeof message / sizeof message[0]);
    return length < 0 ? QStringLiteral("error %1").arg(code)
                      : QString::fromUtf16(reinterpret_cast<const char16_t*>(message), length);
}

} // namespace

std::shared_ptr<const Compiled> code(const QString& pattern, QString* error)
{
    // Servers of one process meet the same patterns again (a test's fixture builds a server per
    // case). Bounded, for patterns built from varying values.
    static QMutex lock;
    static QHash<QString, std::shared_ptr<const Compiled>> known;
    {
        const QMutexLocker locked(&lock);
        const auto found = known.constFind(pattern);
        if (found != known.constEnd())
            return *found;
    }
    // Compiled with the lock released, so a slow pattern holds up nobody. Two threads may compile
    // the same pattern at once; the later insert replaces the earlier entry, and both results stay
    // usable.
    int status = 0;
    PCRE2_SIZE offset = 0;
    pcre2_code_16* compiled = pcre2_compile_16(reinterpret_cast<PCRE2_SPTR16>(pattern.utf16()),
        PCRE2_SIZE(pattern.size()), PCRE2_UTF | PCRE2_CASELESS, &status, &offset, nullptr);
    if (!compiled) {
        if (error)
            *error = errorText(status);
        return nullptr;
    }
    auto made = std::make_shared<const Compiled>(compiled);
    const QMutexLocker locked(&lock);
    // Clearing drops only the table's references: code that a caller still holds lives until its
    // last shared_ptr goes.
    if (known.size() >= 16384)
        known.clear();
    known.insert(pattern, made);
    return made;
}

bool certainlyValid(const QString& pattern)
{
    if (pattern.size() > 4096)
        return false;
    auto isAsciiLetterOrDigit = [](char16_t c) {
        return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9');
    };
    // What the last item was: a quantifier may follow a character, and one lazy or possessive
    // mark may follow a quantifier.
    enum class Last { None, Character, Quantifier, Mark } last = Last::None;
    const qsizetype n = pattern.size();
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t c = pattern[i].unicode();
        switch (c) {
        case u'\\': {
            if (i + 1 >= n)
                return false;
            const char16_t d = pattern[++i].unicode();
            const bool punctuation = d > 32 && d < 127 && !isAsciiLetterOrDigit(d);
            const bool characterClass
                = d == u's' || d == u'S' || d == u'd' || d == u'D' || d == u'w' || d == u'W';
            if (!punctuation && !characterClass)
                return false;
            last = Last::Character;
            break;
        }
        case u'*':
        case u'+':
        // "a+?" passes as Character, Quantifier, Mark. "a+*" fails because a star is no mark, and
        // "^*" fails because an anchor leaves None.
        case u'?':
            if (last == Last::Character)
                last = Last::Quantifier;
            else if (last == Last::Quantifier && c != u'*')
                last = Last::Mark;
            else
                return false;
            break;
        case u'^':
        case u'$':
            last = Last::None;
            break;
        case u'.':
            last = Last::Character;
            break;
        case u'[':
        case u']':
        case u'(':
        case u')':
        case u'{':
        case u'}':
        case u'|':
            return false;
        default:
            // Control characters and surrogate halves are left to the real compile, so even a
            // well-formed surrogate pair gives false.
            if (c < 32 || (c >= 0xD800 && c <= 0xDFFF))
                return false;
            last = Last::Character;
        }
    }
    return true;
}

bool finds(const Compiled& code, const QString& text)
{
    // Match data is made per call, so searches sharing one compiled pattern share no result
    // storage.
    pcre2_match_data_16* data = pcre2_match_data_create_16(1, nullptr);
    if (!data)
        throw std::bad_alloc();
    const int result = pcre2_match_16(code.get(), reinterpret_cast<PCRE2_SPTR16>(text.utf16()),
        PCRE2_SIZE(text.size()), 0, 0, data, nullptr);
    // Freed before the result is judged; a negative result, be it no match or a matching error,
    // counts as not found.
    pcre2_match_data_free_16(data);
    // 0: found, with more groups than the one pair of offsets asked for.
    return result >= 0;
}

} // namespace db::scripted::patterns
