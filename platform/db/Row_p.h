#pragma once

#include "platform/db/Dataset.h"

#include <QVariant>

#include <vector>

namespace db::detail {

// One row of a dataset: its values by field position, and while it holds a cached change, the
// values it had before the cache.
struct Row {
    std::vector<QVariant> values;
    std::vector<QVariant> original;
    UpdateStatus status = UpdateStatus::Unmodified;
    quint64 id = 0;
};

} // namespace db::detail
