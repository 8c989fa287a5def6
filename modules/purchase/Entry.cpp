#include "modules/purchase/P71503_KT38716.h"

void DBSync(void* /*ignored1*/, void* /*databaseHandle*/, void* /*ignored3*/)
{
}

void LibExit()
{
}
