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
        { QStringLiteral("TF_eDocObservacao"), false, true, false, &ObservacaoDocumento },
        { QStringLiteral("TF_eDocContingenciaEPEC"), false, true, false, &ContingenciaEPEC },
        { QStringLiteral("TF_eDoc_Impressao_Comprovantes"), true, true, false, &ImpressaoComprovantes },
        { QStringLiteral("TF_eDoc_MensagemBoleto"), false, true, false, &MensagemBoleto },
    };
    return lista;
}

} // namespace workbench
