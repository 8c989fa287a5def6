#pragma once

// "Documentos em Contingência EPEC não Autorizados": the NF-e issued in EPEC contingency that are
// still pending or rejected, and those handled since the dialog opened; the ticked ones are handed
// to the opening manager's resolution, optionally after being generated again in the database.

#include <QString>

#include "edoc/support/ManagerCallbacks.h"
#include "framework/C_DetailGrid5.h"
#include "platform/db/DataSource.h"
#include "platform/db/Query.h"
#include "platform/ui/Controls.h"
#include "platform/ui/GridView.h"

class TF_eDocContingenciaEPEC : public TF_DetailGrid5 {
public:
    // AOwner is the manager that opens the dialog: the resolution goes through its call-backs.
    explicit TF_eDocContingenciaEPEC(ui::Component* AOwner);

    db::Query Q_Nota { QString::fromLatin1(kDataBase) };
    db::DataSource DS_Nota { &Q_Nota };

    ui::SpeedButton b_Resolver { this, QStringLiteral("b_Resolver"), &ToolBar1 };
    ui::SpeedButton b_localiza { this, QStringLiteral("b_localiza"), &ToolBar1 };
    ui::SpeedButton b_Exportar { this, QStringLiteral("b_Exportar"), &ToolBar1 };

    ui::Panel pnlSelecao { this, QStringLiteral("pnlSelecao") };
    ui::Button b_SelecionarTodos { this, QStringLiteral("b_SelecionarTodos"), &pnlSelecao };
    ui::Button b_DesmarcarTodos { this, QStringLiteral("b_DesmarcarTodos"), &pnlSelecao };
    ui::Button b_InverterSelecao { this, QStringLiteral("b_InverterSelecao"), &pnlSelecao };
    ui::Label lblTransm { this, QStringLiteral("lblTransm"), &pnlSelecao };
    ui::Label lblTransmQTD { this, QStringLiteral("lblTransmQTD"), &pnlSelecao };
    ui::Label lblAutorizados { this, QStringLiteral("lblAutorizados"), &pnlSelecao };
    ui::Label lblAutorizadosQTD { this, QStringLiteral("lblAutorizadosQTD"), &pnlSelecao };
    ui::Label lblErros { this, QStringLiteral("lblErros"), &pnlSelecao };
    ui::Label lblErrosQTD { this, QStringLiteral("lblErrosQTD"), &pnlSelecao };

    ui::Grid cxGridNFe { this, QStringLiteral("cxGridNFe") };
    ui::GridDBTableView cxGridNFeDBTableView1 { this, QStringLiteral("cxGridNFeDBTableView1"), &cxGridNFe };

    ui::GroupBox gbProgresso { this, QStringLiteral("gbProgresso") };
    ui::RichEdit RichProgresso { this, QStringLiteral("RichProgresso"), &gbProgresso };

    // True while a run is in progress; the documents passed during the run.
    bool vEnviandoSefaz = false;
    int qtdEnvio = 0;

    void FormShow(ui::Component* Sender);
    void B_GravaClick(ui::Component* Sender);
    void b_ResolverClick(ui::Component* Sender);
    void b_localizaClick(ui::Component* Sender);
    void b_ExportarClick(ui::Component* Sender);
    void Q_NotaAfterOpen(db::Dataset& DataSet);
    void Q_NotaAfterScroll(db::Dataset& DataSet);

    // 0 clears, 1 ticks, 2 inverts every row, in the grid's order.
    void MarcaNotas(int modo);
    void ProcessaNotasSelecionadas(bool regerar);
    // Generates the NF-e and its items again in the database, by the note's origin.
    void TransmiteNotaEPEC(double id_nota_fiscal);

private:
    IManagerCallbacks* m_gerenciador;

    void montaSQL();
    void montaTela();
    void reabreNotas();
    void HabilitaControles(bool habilitar);
    void mostraEnviados();
    void CopiaLogGerenciador();
    IManagerCallbacks& gerenciador() const;
};
