#pragma once

#include <memory>
#include <vector>

#include <QString>
#include <QVariant>

namespace db {
class Dataset;
}

namespace db::detail {

// A parsed local filter expression.
class FilterExpr {
public:
    // Throws DatasetError (through the dataset) naming the problem.
    static std::unique_ptr<FilterExpr> parse(const QString& text, const Dataset& dataset);
    virtual ~FilterExpr() = default;
    virtual bool eval(const std::vector<QVariant>& row) const = 0;
};

} // namespace db::detail
