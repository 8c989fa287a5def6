#include <algorithm>
#include <stdexcept>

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

void Server::updateCandidates(Shape& shape)
{
    if (shape.rulesSeen >= m_rules.size())
        return;
    // The rules whose required text the statement contains, found by the text's first four
    // characters at each place of the statement, and the rules without such a text; a statement
    // the upper-cased text cannot stand for is searched with every rule. They are searched with
    // later, as runs need them.
    const std::size_t from = shape.rulesSeen;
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
    shape.rulesSeen = m_rules.size();
    for (std::size_t rule = from; rule < m_rules.size(); ++rule)
        if (picked[rule - from])
            shape.pending.push_back(rule);
}

bool Server::searchNextCandidate(Shape& shape)
{
    while (shape.pendingFrom < shape.pending.size()) {
        const std::size_t rule = shape.pending[shape.pendingFrom++];
        RuleState& state = m_rules[rule];
        if (!state.code) {
            state.code = patterns::code(state.rule.pattern);
            if (!state.code)
                throw std::invalid_argument(
                    QStringLiteral("Invalid rule pattern \"%1\"").arg(state.rule.pattern).toStdString());
        }
        if (patterns::finds(*state.code, shape.text)) {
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
