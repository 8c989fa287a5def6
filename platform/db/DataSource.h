#pragma once

// db::DataSource and db::DataLink are declared with the dataset (see the notes at the top of Dataset.h).
#include "platform/db/Dataset.h"
