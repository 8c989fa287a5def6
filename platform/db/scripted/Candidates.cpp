#include <algorithm>
#include <atomic>
#include <stdexcept>

#include <QMutex>
#include <QMutexLocker>

#include "platform/db/TextCache_p.h"
#include "platform/db/scripted/Patterns_p.h"
#include "platform/db/scripted/Server.h"

// How the server finds the rules that answer a statement: the rules whose required texts the
// statement holds, searched with in rule order as far as a run needs.
namespace db::scripted {

quint64 Server::startKey(const QString& text, qsizetype at)
{
    const char16_t* c = reinterpret_cast<const char16_t*>(text.utf16()) + at;
    return quint64(c[0]) << 48 | quint64(c[1]) << 32 | quint64(c[2]) << 16 | quint64(c[3]);
}

std::size_t Server::startBit(quint64 key)
{
    return std::size_t((key * 0x9E3779B97F4A7C15ULL) >> 48); // 16 bits: the 1024 words of m_startBits
}

// What the servers holding one list of patterns found for one statement text.
struct SearchedText {
    explicit SearchedText(std::vector<std::size_t> rules)
        : pending(std::move(rules))
        , finds(std::make_unique<std::atomic<signed char>[]>(pending.size()))
    {
        for (std::size_t k = 0; k < pending.size(); ++k)
            finds[k].store(kUnknown, std::memory_order_relaxed);
    }
    static constexpr signed char kUnknown = -1;
    const std::vector<std::size_t> pending; // as rulesRequiredIn gives them, from the first rule
    // Whether the pattern of each pending rule finds the text (0 or 1), once a search told it.
    const std::unique_ptr<std::atomic<signed char>[]> finds;
};

namespace {

// The searches of one statement text, by the identity of the patterns searched with. Few servers'
// lists meet one text; the oldest is let go past a handful.
struct SearchedByPatterns {
    QMutex lock;
    std::vector<std::pair<quint64, std::shared_ptr<const SearchedText>>> known;
};

} // namespace

quint64 Server::patternsIdentity()
{
    if (m_patternsIdentityOf == m_rules.size() && m_patternsIdentity != 0)
        return m_patternsIdentity;
    // Each pattern with its length before it, so that no two lists give one text.
    QString patterns;
    qsizetype length = 0;
    for (const RuleState& state : m_rules)
        length += state.rule.pattern.size() + 12;
    patterns.reserve(length);
    for (const RuleState& state : m_rules) {
        patterns += QString::number(state.rule.pattern.size());
        patterns += u':';
        patterns += state.rule.pattern;
    }
    static std::atomic<quint64> last { 0 };
    static detail::TextCache<quint64> identities(256); // a list of patterns is long: few kept
    m_patternsIdentity = identities.get(patterns, [] { return ++last; });
    m_patternsIdentityOf = m_rules.size();
    return m_patternsIdentity;
}

std::vector<std::size_t> Server::rulesRequiredIn(const Shape& shape, std::size_t from) const
{
    // The rules whose required text the statement contains, found by the text's first four
    // characters at each place of the statement, and the rules without such a text; a statement
    // the upper-cased text cannot stand for is searched with every rule.
    std::vector<char> picked(m_rules.size() - from, 0);
    if (shape.upper.isEmpty()) {
        std::fill(picked.begin(), picked.end(), 1);
    } else {
        for (const std::size_t rule : m_rulesUnindexed) {
            const QString& required = m_rules[rule].required;
            if (rule >= from && (required.isEmpty() || shape.upper.contains(required)))
                picked[rule - from] = 1;
        }
        const QString& upper = shape.upper;
        const char16_t* c = reinterpret_cast<const char16_t*>(upper.utf16());
        quint64 key = 0;
        for (qsizetype at = 0; at < upper.size(); ++at) {
            key = key << 16 | quint64(c[at]);
            if (at < 3)
                continue;
            const std::size_t bit = startBit(key);
            if (!(m_startBits[bit / 64] & quint64(1) << (bit % 64)))
                continue;
            const auto found = m_rulesByStart.constFind(key);
            if (found == m_rulesByStart.cend())
                continue;
            // The first four characters are the key's; the rest is compared here.
            const qsizetype start = at - 3;
            for (const std::size_t rule : *found) {
                if (rule < from || picked[rule - from])
                    continue;
                const QString& required = m_rules[rule].required;
                const qsizetype length = required.size();
                if (start + length > upper.size())
                    continue;
                const char16_t* r = reinterpret_cast<const char16_t*>(required.utf16());
                qsizetype k = 4;
                while (k < length && r[k] == c[start + k])
                    ++k;
                if (k == length)
                    picked[rule - from] = 1;
            }
        }
    }
    std::vector<std::size_t> rules;
    for (std::size_t rule = from; rule < m_rules.size(); ++rule)
        if (picked[rule - from])
            rules.push_back(rule);
    return rules;
}

void Server::updateCandidates(Shape& shape)
{
    if (shape.rulesSeen >= m_rules.size())
        return;
    // The rules are searched with later, as runs need them. A text met first is looked up among
    // what servers with the same patterns found for it, since every test and import makes its
    // server anew with the same rules; rules added later are read off the text here.
    if (shape.rulesSeen == 0) {
        static detail::TextCache<std::shared_ptr<SearchedByPatterns>> texts(4096);
        const std::shared_ptr<SearchedByPatterns> byPatterns
            = texts.get(shape.text, [] { return std::make_shared<SearchedByPatterns>(); });
        const quint64 identity = patternsIdentity();
        {
            const QMutexLocker locked(&byPatterns->lock);
            for (const auto& [patterns, searched] : byPatterns->known)
                if (patterns == identity)
                    shape.searched = searched;
        }
        if (!shape.searched) {
            auto searched = std::make_shared<const SearchedText>(rulesRequiredIn(shape, 0));
            const QMutexLocker locked(&byPatterns->lock);
            constexpr std::size_t kKept = 8;
            if (byPatterns->known.size() >= kKept)
                byPatterns->known.erase(byPatterns->known.begin());
            byPatterns->known.emplace_back(identity, searched);
            shape.searched = std::move(searched);
        }
        shape.pending = shape.searched->pending;
        shape.rulesSeen = m_rules.size();
        return;
    }
    const std::vector<std::size_t> added = rulesRequiredIn(shape, shape.rulesSeen);
    shape.pending.insert(shape.pending.end(), added.begin(), added.end());
    shape.rulesSeen = m_rules.size();
}

bool Server::searchNextCandidate(Shape& shape)
{
    while (shape.pendingFrom < shape.pending.size()) {
        const std::size_t at = shape.pendingFrom++;
        const std::size_t rule = shape.pending[at];
        RuleState& state = m_rules[rule];
        // What a search with the same pattern found in the same text, when one did.
        std::atomic<signed char>* told
            = shape.searched && at < shape.searched->pending.size() ? &shape.searched->finds[at] : nullptr;
        signed char finds = told ? told->load(std::memory_order_relaxed) : SearchedText::kUnknown;
        if (finds == SearchedText::kUnknown) {
            if (!state.code) {
                state.code = patterns::code(state.rule.pattern);
                if (!state.code)
                    throw std::invalid_argument(
                        QStringLiteral("Invalid rule pattern \"%1\"").arg(state.rule.pattern).toStdString());
            }
            finds = patterns::finds(*state.code, shape.text) ? 1 : 0;
            if (told)
                told->store(finds, std::memory_order_relaxed);
        }
        if (finds) {
            shape.candidates.push_back(rule);
            return true;
        }
    }
    return false;
}

Server::RuleState* Server::chosenRule(Shape& shape, const std::vector<BoundParam>& params)
{
    updateCandidates(shape);
    for (std::size_t i = 0; i < shape.candidates.size() || searchNextCandidate(shape); ++i) {
        RuleState& state = m_rules[shape.candidates[i]];
        if (state.rule.limit > 0 && state.hits >= state.rule.limit)
            continue;
        if (!state.rule.when || state.rule.when(params))
            return &state;
    }
    return nullptr;
}

} // namespace db::scripted
