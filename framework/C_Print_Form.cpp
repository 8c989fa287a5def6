/*
 * Sets up the toolbar, menu captions and shortcuts of a report form once, at construction. Whether
 * the two report buttons can be used is decided later, when the form is shown, because that
 * depends on a permission lookup.
 */
#include "framework/C_Print_Form.h"

#include "frame/U_NORVA.h"

TF_Print_Form::TF_Print_Form(ui::Component* AOwner, const QString& className, const QString& name)
    : TPrintFormBase(AOwner, className, name,
        {
            .dicaVisualiza = QStringLiteral("Exibe o relatório no vídeo"),
            .dicaImprime = QStringLiteral("Imprime o relatório"),
            .dicaSair = QStringLiteral("Fecha a tela"),
            .larguraBotao = 80,
            .regraEnter = TRegraEnter::Single_Form,
        })
{
    configuraBotoes();
    ToolButton7.SetStyle(ui::tbsDivider);
    Visualiza1.SetCaption(QStringLiteral("Visualiza"));
    Visualiza1.SetShortCut(QStringLiteral("Ctrl+L"));
    Imprime1.SetCaption(QStringLiteral("Imprime"));
    Imprime1.SetShortCut(QStringLiteral("Ctrl+P"));
    N1.SetCaption(QStringLiteral("-"));
    Sair1.SetCaption(QStringLiteral("Sair"));
    Sair1.SetShortCut(QStringLiteral("Esc"));
    SetPopupMenu(&PopupMenu1);
}

void TF_Print_Form::FormShow(ui::Component*)
{
    // The right is looked up under Name(), so a form that carries another name is checked under
    // that name.
    B_Imprime.SetEnabled(PossuiPermissao(QStringLiteral("print"), Name()));
    B_Visualiza.SetEnabled(PossuiPermissao(QStringLiteral("print"), Name()));
}
