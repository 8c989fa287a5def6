#pragma once

// The invoice list's actions on the current invoice and the current queue or multi-CT-e row: the
// e-document manager of the invoice's NF-e, the grid exports, positioning on a multi-CT-e row,
// cancelling, the goods receipt, printing and the single-invoice report. Cancel, receipt, print
// and report have tool bar buttons and pop-up menu items of their own here.

#include <functional>
#include <memory>

#include <QString>

#include "edoc/support/EdocTipos.h"
#include "platform/dotmatrix/Printer.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Menus.h"

class TF_Nota_Entrada_Novo;

// Built inside the form's own construction: it reaches the form's base and the pages built before it.
class AcoesNotaEntrada {
private:
    TF_Nota_Entrada_Novo& m_form;

public:
    ui::ToolButton ToolButton8;
    ui::SpeedButton b_cancela_nota;
    ui::SpeedButton b_recibo;
    ui::SpeedButton b_imprime_nota;
    ui::SpeedButton BtnImprime1;
    ui::MenuItem N4;
    ui::MenuItem CancelaNota1;
    ui::MenuItem ReciboMateriais1;
    ui::MenuItem ImprimeNota1;
    ui::MenuItem RelatorioNota1;
    // The queue grid's export and the multi-CT-e page's positioning.
    ui::Panel pnlExportaExcel;
    ui::SpeedButton btnExportaExcel;
    ui::Button btnPosicinarInconcistencia;
    // The dot-matrix printer the customer layouts print on.
    dotmatrix::Printer ImpressoraMatricial;

    // The manager of a company's e-documents (carrier 0); tests put their own in its place.
    std::function<IImplementsEdoc*(int transportadora, double empresa)> CriaGerenciador;
    // The print options of the invoice (client, carrier, rural property) in their dialog: true to
    // go on printing.
    std::function<bool()> MostraOpcoesImpressao;
    // Writes the NF-e text file of the invoices (keys, count, issuer function, first number, kind).
    std::function<void(
        const std::vector<int>& notas, int quantidade, int funcaoEmissor, double nfini, const QString& tpnf)>
        GeraArquivoNFe;
    // Shows the single-invoice report modally.
    std::function<void()> MostraRelatorioNota;

    explicit AcoesNotaEntrada(TF_Nota_Entrada_Novo& form);

    // Lays the buttons into the form's tool bar and menu and binds every action; the form calls it
    // once its own tool bar is laid out.
    void liga();

    void BtneDocClick(ui::Component* Sender);
    void btnExportaExcelClick(ui::Component* Sender);
    void btnPosicinarInconcistenciaClick(ui::Component* Sender);
    void b_cancela_notaClick(ui::Component* Sender);
    void b_reciboClick(ui::Component* Sender);
    void b_imprime_notaClick(ui::Component* Sender);
    void BtnImprime1Click(ui::Component* Sender);

private:
    void montaBotoes();
    void imprimeLayoutCliente(double sequencial);
};
