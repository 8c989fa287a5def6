#pragma once

// The sandbox's workbench: a list of roads, the inputs they take, the manager variant and tabs the
// road stands in, "Executar", and the manager's log panel. While the form lives the stand-in manager
// of the chosen variant is what F_eDoc() or F_eDoc_Nativo() hands out; its log lines show in the
// panel (and, in the stand-in host, in its transcript as "LOG colour: text").

#include <memory>

#include "edoc/support/GerenciadorSubstituto.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Form.h"
#include "workbench/Rotinas.h"

class WorkbenchForm : public ui::Form {
public:
    explicit WorkbenchForm(ui::Component* AOwner);
    ~WorkbenchForm() override;

    ui::Panel PnEntradas { this, QStringLiteral("PnEntradas") };
    ui::Label LbRotina { this, QStringLiteral("LbRotina"), &PnEntradas };
    ui::ComboBox CB_Rotina { this, QStringLiteral("CB_Rotina"), &PnEntradas };
    ui::Label LbEmpresa { this, QStringLiteral("LbEmpresa"), &PnEntradas };
    ui::Edit E_Empresa { this, QStringLiteral("E_Empresa"), &PnEntradas };
    ui::Label LbRomaneio { this, QStringLiteral("LbRomaneio"), &PnEntradas };
    ui::Edit E_Romaneio { this, QStringLiteral("E_Romaneio"), &PnEntradas };
    ui::Label LbPedidos { this, QStringLiteral("LbPedidos"), &PnEntradas };
    ui::Edit E_Pedidos { this, QStringLiteral("E_Pedidos"), &PnEntradas };
    ui::Label LbTitulos { this, QStringLiteral("LbTitulos"), &PnEntradas };
    ui::Edit E_Titulos { this, QStringLiteral("E_Titulos"), &PnEntradas };
    ui::Label LbDocumentos { this, QStringLiteral("LbDocumentos"), &PnEntradas };
    ui::Edit E_Documentos { this, QStringLiteral("E_Documentos"), &PnEntradas };
    ui::Label LbOperacao { this, QStringLiteral("LbOperacao"), &PnEntradas };
    ui::Edit E_Operacao { this, QStringLiteral("E_Operacao"), &PnEntradas };
    ui::Label LbGerenciador { this, QStringLiteral("LbGerenciador"), &PnEntradas };
    ui::ComboBox CB_Gerenciador { this, QStringLiteral("CB_Gerenciador"), &PnEntradas };
    ui::CheckBox CB_AbaRomaneio { this, QStringLiteral("CB_AbaRomaneio"), &PnEntradas };
    ui::CheckBox CB_AbaNFe { this, QStringLiteral("CB_AbaNFe"), &PnEntradas };
    ui::CheckBox CB_AbaNFSe { this, QStringLiteral("CB_AbaNFSe"), &PnEntradas };
    ui::Button B_Executar { this, QStringLiteral("B_Executar"), &PnEntradas };
    ui::Button B_Sair { this, QStringLiteral("B_Sair"), &PnEntradas };
    ui::RichEdit RichProgresso { this, QStringLiteral("RichProgresso") };

    // The stand-in manager of the chosen variant while the form lives.
    TGerenciadorSubstituto& gerenciador() { return *m_gerenciador; }

    void FormShow(ui::Component* Sender);
    void FormClose(ui::Component* Sender, ui::TCloseAction& Action);
    void CB_RotinaChange(ui::Component* Sender);
    void CB_GerenciadorChange(ui::Component* Sender);
    void B_ExecutarClick(ui::Component* Sender);

private:
    std::unique_ptr<TGerenciadorSubstituto> m_gerenciador;

    void criaGerenciador();
    void mostraAbasDaRotina();
    workbench::Entradas leEntradas() const;
    void mostraLinha(const TGerenciadorSubstituto::LinhaLog& linha);
};

// Opens the workbench: modal (freed when it closes) or modeless (kept by the application object).
void AbreWorkbench(bool modal);
