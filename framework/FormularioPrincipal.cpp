/*
 * Shows the main form, in modal mode only after comparing the server's clock with the local one.
 */
#include "framework/FormularioPrincipal.h"

#include <memory>

#include <QDateTime>

#include "frame/U_NORVA.h"
#include "platform/ui/Clock.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Form.h"

void ExibeFormularioPrincipal(ui::Form* form, bool modal)
{
    // Owns the form before the clocks are read, so a failure there frees it too; in modeless mode
    // it holds null.
    std::unique_ptr<ui::Form> modalForm(modal ? form : nullptr);
    const QDateTime servidor = RetornaDataHoraServidor();
    const QDateTime local = ui::Now();
    if (!modal) {
        form->Show();
        return;
    }
    if (!servidor.isValid()) {
        ui::MessageDlg(
            QStringLiteral("Não foi possível ler a data e hora do servidor."), ui::mtError, ui::mbOK);
        return;
    }
    constexpr qint64 tresHoras = 3 * 60 * 60 * 1000;
    // Positive when the server is ahead: local 10:00 and server 13:00 give 10,800,000, which still
    // passes.
    const qint64 diferenca = local.msecsTo(servidor);
    if (diferenca > tresHoras || diferenca < -tresHoras) {
        ui::MessageDlg(QStringLiteral("Data/hora do servidor é muito diferente do computador local."),
            ui::mtWarning, ui::mbOK);
        return;
    }
    modalForm->ShowModal();
}
