#pragma once

#include "platform/db/Cells_p.h"
#include "platform/db/Dataset.h"

namespace db::detail {

// One row of a dataset: its values by field position, and while it holds a cached change, the
// values it had before the cache.
struct Row {
    Cells values;
    Cells original; // empty unless the row holds a cached change
    UpdateStatus status = UpdateStatus::Unmodified;
    quint64 id = 0;
};

} // namespace db::detail
