// The trip-monitoring form as the in-process manager's road for one load of a send.

#include <memory>

#include "edoc/native/U_eDoc_Nativo.h"
#include "integrations/monitoring/U_IntegracaoMonitoramentoViagens.h"

namespace {

// The form owned by the manager, as a person would find it: its company and load set, its show and
// send handlers run, its outcome and reply read.
TF_eDoc_Nativo::TEnvioMonitoramento enviaPeloFormulario(
    ui::Component* gerenciador, int empresa, double romaneio)
{
    auto form = std::make_unique<TF_IntegracaoMonitoramentoViagens>(gerenciador);
    form->vCodigoEmpresa = empresa;
    form->vSequencialRomaneio = romaneio;
    form->FormShow(form.get());
    form->btn_EnviaClick(&form->btn_Envia);
    return { form->vViagemFaturada, form->memoRetorno.Text() };
}

} // namespace

void InstalaEnvioMonitoramentoViagem()
{
    TF_eDoc_Nativo::envioMonitoramentoViagem() = &enviaPeloFormulario;
}
