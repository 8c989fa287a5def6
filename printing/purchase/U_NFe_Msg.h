#pragma once

// The notes the NF-e generation could not build, each with its number, series and recipient, and
// a hint on the usual causes that opens below the list.

#include <vector>

#include <QStringList>

#include "platform/ui/Controls.h"
#include "platform/ui/Form.h"

class TF_NFe_Msg : public ui::Form {
public:
    ui::Panel Panel_Topo { this, QStringLiteral("Panel_Topo") };
    ui::Image Image1 { this, QStringLiteral("Image1"), &Panel_Topo };
    ui::Label Label1 { this, QStringLiteral("Label1"), &Panel_Topo };
    // Three columns, no heads to fix, whole rows chosen.
    ui::ListView StringGrid1 { this, QStringLiteral("StringGrid1") };
    ui::BitBtn BitBtn_Dica { this, QStringLiteral("BitBtn_Dica") };
    ui::BitBtn BitBtn_Ok { this, QStringLiteral("BitBtn_Ok") };
    ui::Panel Panel_Dica { this, QStringLiteral("Panel_Dica") };
    ui::GroupBox GroupBox1 { this, QStringLiteral("GroupBox1"), &Panel_Dica };
    ui::Memo Memo1 { this, QStringLiteral("Memo1"), &GroupBox1 };

    explicit TF_NFe_Msg(ui::Component* owner);

    // Rows of four texts: the note key (not shown), then the note, series and recipient texts.
    void preencher_grid(const std::vector<QStringList>& linhas, int quantidade);

    void FormShow(ui::Component* Sender);
    void BitBtn_DicaClick(ui::Component* Sender);
    void BitBtn_OkClick(ui::Component* Sender);

private:
    void mostraDica(bool mostra);
};
