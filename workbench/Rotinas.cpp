#include "workbench/Rotinas.h"

namespace workbench {

const std::vector<Rotina>& rotinas()
{
    static const std::vector<Rotina> lista = {
        { QStringLiteral("ConsultaNotasDestinadas"), false, true, false, &ConsultaNotasDestinadas },
        { QStringLiteral("Post_Reclassificacao FAT"), true, true, false,
            [](const Entradas& e, IManagerCallbacks& g) {
                Post_Reclassificacao(e, g, QStringLiteral("FAT"));
            } },
        { QStringLiteral("Post_Reclassificacao OP"), false, false, false,
            [](const Entradas& e, IManagerCallbacks& g) {
                Post_Reclassificacao(e, g, QStringLiteral("OP"));
            } },
        { QStringLiteral("Post_Reclassificacao EP"), false, false, false,
            [](const Entradas& e, IManagerCallbacks& g) {
                Post_Reclassificacao(e, g, QStringLiteral("EP"));
            } },
        { QStringLiteral("IncluiBoletosPlugBoleto"), false, true, false, &IncluiBoletosPlugBoleto },
    };
    return lista;
}

} // namespace workbench
