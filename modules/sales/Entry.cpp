#include "modules/sales/P71503_KT38716_2.h"

void DBSync(void* /*ignored1*/, void* /*databaseHandle*/, void* /*ignored3*/) noexcept
{
}

void LibExit() noexcept
{
}
