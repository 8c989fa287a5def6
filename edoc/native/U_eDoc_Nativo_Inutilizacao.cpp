// "Inutiliza" on the in-process form: the CT-e disablement is refused (the authority has turned the
// service off), the other kinds are the server form's.

#include "edoc/native/U_eDoc_Nativo.h"
#include "platform/ui/Dialogs.h"

void TF_eDoc_Nativo::inutilizarFacade()
{
    if (verificarAbaMDFeAtiva() || !verificarAbaCTeAtiva()) {
        TF_eDoc::inutilizarFacade();
        return;
    }
    ui::MessageDlg(QStringLiteral("A partir de 24/04/2023 para ambientes de homologação e 26/06/2023 para "
                                  "ambientes de produção o serviço de Inutilização de CT-e será desativado "
                                  "pela SEFAZ conforme Norma Técnica 2023.001"),
        ui::mtError, ui::mbOK);
}
