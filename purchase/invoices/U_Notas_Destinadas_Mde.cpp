/*
 * Builds the dialog entirely in code: the constructor lays out five labelled rows, loads the event
 * choices from the queue module and raises the create event, whose handler stamps the current date
 * and time. Nothing is validated or sent here; whoever opens the dialog reads its controls
 * afterwards.
 */
#include "purchase/invoices/U_Notas_Destinadas_Mde.h"

#include "platform/ui/Clock.h"
#include "purchase/invoices/ManifestacaoFila.h"

TF_Notas_Destinadas_Mde* F_Notas_Destinadas_Mde = nullptr;

TF_Notas_Destinadas_Mde::TF_Notas_Destinadas_Mde(ui::Component* AOwner)
    : TFilter5(AOwner, QStringLiteral("TF_Notas_Destinadas_Mde"))
{
    SetCaption(QStringLiteral("Manifestação do Destinatário"));
    SetBorderStyle(ui::bsSingle);
    SetPosition(ui::poScreenCenter);
    SpeedButton2.SetCaption(QStringLiteral("Envia"));
    Panel1.SetAlign(ui::alClient);
    struct Rotulo {
        ui::Label* rotulo;
        const char* texto;
        ui::Control* controle;
        int topo;
        int altura;
    };
    // Tops and heights are pixels and must not overlap: the date row starts at 136 and is 22 high,
    // so it ends at 158, six above the time zone row at 164.
    const Rotulo rotulos[] = { { &Label1, "Chaves", &Memo1, 8, 120 },
        { &Label2, "Data Evento", &cxDataEvento, 136, 22 }, { &Label3, "Fuso", &edFuso, 164, 22 },
        { &Label4, "Evento", &ComboBox1, 192, 22 }, { &Label5, "Justificativa", &Memo2, 220, 80 } };
    for (const Rotulo& r : rotulos) {
        r.rotulo->SetCaption(QString::fromUtf8(r.texto));
        r.rotulo->SetBounds(8, r.topo + 3, 80, 16);
        r.rotulo->SetFocusControl(r.controle);
        r.controle->SetBounds(96, r.topo, 380, r.altura);
    }
    Memo1.SetReadOnly(true);
    Memo1.SetColor(ui::clMenu);
    edFuso.SetText(QStringLiteral("-03:00"));
    ComboBox1.SetStyle(ui::csDropDownList);
    ComboBox1.SetItems(manifestacao_fila::textosEscolha());
    ComboBox1.SetTabOrder(0);
    SetBounds(0, 0, 500, 350);
    // Bound before DoCreate, so the handler is in place when the create event comes.
    OnCreate = ui::bind(this, &TF_Notas_Destinadas_Mde::FormCreate);
    DoCreate();
    SetActiveControl(&ComboBox1);
}

void TF_Notas_Destinadas_Mde::FormCreate(ui::Component*)
{
    cxDataEvento.SetDateTime(ui::Now());
}
