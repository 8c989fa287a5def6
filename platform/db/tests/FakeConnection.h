/*
 * Turns each executed statement into a cursor over canned rows or a thrown error. Tests register
 * rules through on() before the code under test runs; execute() logs the statement, then takes the
 * first rule that matches, in order of registration. Transactions are a single flag, so nothing is
 * undone by a rollback.
 */
#pragma once

#include <functional>
#include <vector>

#include <QRegularExpression>

#include "platform/db/Connection.h"

namespace dbtest {

// A small connection for tests: answers statements by regular expression with rows or an error,
// and records every statement with its parameters.
class FakeConnection : public db::Connection {
public:
    struct Answer {
        std::vector<db::Column> columns;
        std::vector<std::vector<QVariant>> rows;
        int affected = 1;
        // When not empty, it wins over the rows and the handler: execute() throws before reaching
        // either.
        QString error;
        std::function<void(const std::vector<db::BoundParam>&)> handler;
    };
    struct Call {
        QString sql;
        std::vector<db::BoundParam> params;
    };

    std::vector<Call> calls;
    bool transaction = false;

private:
    class FakeCursor : public db::Cursor {
        Answer m_a;
        // Starts before the first row, so next() must return true before value() may index the
        // rows.
        int m_row = -1;

    public:
        explicit FakeCursor(const Answer& a)
            : m_a(a)
        {
        }
        const std::vector<db::Column>& columns() const override { return m_a.columns; }
        bool next() override { return ++m_row < static_cast<int>(m_a.rows.size()); }
        QVariant value(int column) const override
        {
            return m_a.rows[static_cast<std::size_t>(m_row)][static_cast<std::size_t>(column)];
        }
        int rowsAffected() const override { return m_a.affected; }
    };
    std::vector<std::pair<QRegularExpression, Answer>> m_rules;

public:
    void on(const QString& pattern, Answer answer)
    {
        // The pattern is searched anywhere in the statement unless anchored: "from item" also
        // matches "SELECT * FROM ITEMS".
        m_rules.push_back(
            { QRegularExpression(pattern, QRegularExpression::CaseInsensitiveOption), std::move(answer) });
    }

    std::unique_ptr<db::Cursor> execute(
        const QString& sql, const std::vector<db::BoundParam>& params) override
    {
        // Logged before matching, so refused and unmatched statements are in calls too.
        calls.push_back({ sql, params });
        for (const auto& rule : m_rules) {
            if (!rule.first.match(sql).hasMatch())
                continue;
            if (!rule.second.error.isEmpty())
                throw db::Error(rule.second.error);
            if (rule.second.handler)
                rule.second.handler(params);
            // The cursor copies the answer, so a rule can answer repeatedly, from its first row
            // each time.
            return std::make_unique<FakeCursor>(rule.second);
        }
        throw db::Error(QStringLiteral("no rule for: ") + sql);
    }
    void startTransaction() override { transaction = true; }
    void commit() override { transaction = false; }
    void rollback() override { transaction = false; }
    bool inTransaction() const override { return transaction; }
    QString userName() const override { return QStringLiteral("TESTE"); }
};

} // namespace dbtest
