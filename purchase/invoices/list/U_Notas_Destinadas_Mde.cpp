/*
 * Lays out the manifestation dialog in its constructor and, as the last step of creation, sets the
 * event's date and time; the listed keys are left for the caller to fill.
 */
#include "purchase/invoices/list/U_Notas_Destinadas_Mde.h"

#include "platform/ui/Clock.h"

// Null until a caller creates the form and assigns it; the constructor does not set it.
TF_Notas_Destinadas_Mde* F_Notas_Destinadas_Mde = nullptr;

TF_Notas_Destinadas_Mde::TF_Notas_Destinadas_Mde(ui::Component* AOwner)
    : TFilter5(AOwner, QStringLiteral("TF_Notas_Destinadas_Mde"), QStringLiteral("F_Notas_Destinadas_Mde"))
{
    SetCaption(QStringLiteral("Manifestação do Destinatário"));
    SetBorderStyle(ui::bsSingle);
    SetPosition(ui::poScreenCenter);
    SetBounds(0, 0, 520, 330);
    SpeedButton2.SetCaption(QStringLiteral("Envia"));
    SpeedButton1.SetCaption(QStringLiteral("&Cancela"));

    Label1.SetCaption(QStringLiteral("Chaves"));
    Label1.SetBounds(8, 40, 90, 16);
    Memo1.SetBounds(100, 36, 400, 80);
    // The keys are for display only. Without word wrap each stays on a line of its own.
    Memo1.SetReadOnly(true);
    Memo1.SetColor(ui::clMenu);
    Memo1.SetWordWrap(false);
    Label2.SetCaption(QStringLiteral("Data Evento"));
    Label2.SetBounds(8, 126, 90, 16);
    cxDataEvento.SetBounds(100, 122, 160, 22);
    Label3.SetCaption(QStringLiteral("Fuso"));
    Label3.SetBounds(280, 126, 40, 16);
    // A preset that the user can change, kept apart from the date because the picker holds no
    // offset.
    edFuso.SetText(QStringLiteral("-03:00"));
    edFuso.SetBounds(320, 122, 60, 22);
    Label4.SetCaption(QStringLiteral("Evento"));
    Label4.SetBounds(8, 156, 90, 16);
    ComboBox1.SetStyle(ui::csDropDownList);
    ComboBox1.SetItems(
        { QStringLiteral("Conhecimento da Operação"), QStringLiteral("Confirmação da Operação"),
            QStringLiteral("Desconhecimento da Operação"), QStringLiteral("Operação não realizada"),
            QStringLiteral("Desacordo"), QStringLiteral("Cancelamento Desacordo") });
    ComboBox1.SetBounds(100, 152, 280, 22);
    Label5.SetCaption(QStringLiteral("Justificativa"));
    Label5.SetBounds(8, 186, 90, 16);
    Memo2.SetBounds(100, 182, 400, 100);
    Label2.SetFocusControl(&cxDataEvento);
    Label3.SetFocusControl(&edFuso);
    Label4.SetFocusControl(&ComboBox1);
    Label5.SetFocusControl(&Memo2);
    // The event box takes the focus first; no event is chosen here.
    SetActiveControl(&ComboBox1);
    // Must be bound before DoCreate, which fires it; bound later, the date would not be set.
    OnCreate = ui::bind(this, &TF_Notas_Destinadas_Mde::FormCreate);
    DoCreate();
}

void TF_Notas_Destinadas_Mde::FormCreate(ui::Component*)
{
    cxDataEvento.SetDateTime(ui::Now());
}
