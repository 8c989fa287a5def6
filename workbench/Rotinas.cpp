#include "workbench/Rotinas.h"

namespace workbench {

const std::vector<Rotina>& rotinas()
{
    static const std::vector<Rotina> lista = {
        { QStringLiteral("ConsultaNotasDestinadas"), false, true, false, &ConsultaNotasDestinadas },
    };
    return lista;
}

} // namespace workbench
