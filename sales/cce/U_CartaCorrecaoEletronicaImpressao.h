#pragma once

// "Carta de Correção Eletrônica - Impressão": prints the invoice's correction letter on a printer
// of the manager server, or its PDF on this workstation's default printer.

#include <memory>

#include <QString>

#include "framework/TF_Single_Form5.h"
#include "platform/ui/Controls.h"

class TF_CartaCorrecaoEletronica;

namespace sys {
class ScopedFolder;
}

class TF_CartaCorrecaoEletronicaImpressao : public TF_Single_Form5 {
public:
    ui::SpeedButton B_Print { this, QStringLiteral("B_Print"), &ToolBar1 };
    ui::GroupBox GroupBox1 { this, QStringLiteral("GroupBox1") };
    ui::Label Label1 { this, QStringLiteral("Label1"), &GroupBox1 };
    ui::CheckBox CheckUtilizaImpressaoEdoc { this, QStringLiteral("CheckUtilizaImpressaoEdoc"), &GroupBox1 };
    ui::ComboBox ComboBoxImpressoras { this, QStringLiteral("ComboBoxImpressoras"), &GroupBox1 };

    int vEmpresa = 0;

    // The letters' form whose datasets and server connection the dialog uses.
    TF_CartaCorrecaoEletronicaImpressao(ui::Component* AOwner, TF_CartaCorrecaoEletronica& cartas);
    ~TF_CartaCorrecaoEletronicaImpressao() override;

    void FormShow(ui::Component* Sender) override;
    void CheckUtilizaImpressaoEdocClick(ui::Component* Sender);
    void B_PrintClick(ui::Component* Sender);

    // The printer the server prints on: empty unless the box is ticked and an entry other than the
    // first is chosen.
    QString impressoraEscolhida() const;

private:
    void imprimeNoServidor();
    void imprimePdfDoServidor();
    void imprimePdfDoComponente();
    QString pastaTemporaria();

    TF_CartaCorrecaoEletronica& m_cartas;
    QString m_mensageiro;
    std::unique_ptr<sys::ScopedFolder> m_pasta;
};
