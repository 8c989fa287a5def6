#include "modules/purchase/tests/RoteiroTeste.h"

#include "platform/core/Export.h"

RoteiroTeste* g_roteiro = nullptr;
int g_pedidosRoteiro = 0;

// Looked up by the module in the process, as in the stand-in host.
NORVA_EXPORT void* NorvaHostUiScript()
{
    ++g_pedidosRoteiro;
    return g_roteiro;
}
