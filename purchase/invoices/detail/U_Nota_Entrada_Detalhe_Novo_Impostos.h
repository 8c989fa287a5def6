#pragma once

// The taxes page of the incoming-invoice detail form: the ICMS, IPI, PIS, COFINS and ISS lines by
// nature of operation, and the other taxes.

#include <memory>

#include "frame/U_NORVA_Controles.h"
#include "platform/db/DataSource.h"
#include "platform/db/UpdateSQL.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DbControls.h"
#include "platform/ui/GridView.h"
#include "platform/ui/Menus.h"
#include "purchase/invoices/detail/U_Nota_Entrada_Detalhe_Novo_Parte.h"
#include "purchase/invoices/subforms/U_Nota_Entrada_Detalhe_Outra_Tributacao_Novo.h"
#include "purchase/invoices/subforms/U_Nota_Entrada_Detalhe_Tributacao_Novo.h"

// The taxes page.
class DetalheNotaImpostos : public ParteDetalheNotaEm<ui::PageControl> {
public:
    ui::TabSheet TabSheetImpostos { m_dono, QStringLiteral("TabSheetImpostos"), m_pai };
    ui::GroupBox GrIcmsIpi { m_dono, QStringLiteral("GrIcmsIpi"), &TabSheetImpostos };
    ui::Panel Panel13 { m_dono, QStringLiteral("Panel13"), &GrIcmsIpi };
    ui::ComboBox Edit1 { m_dono, QStringLiteral("Edit1"), &Panel13 };
    ui::SpeedButton SpeedButton1 { m_dono, QStringLiteral("SpeedButton1"), &Panel13 };
    ui::Label Label32 { m_dono, QStringLiteral("Label32"), &Panel13 };
    ui::SpeedButton b_gera_tributacao { m_dono, QStringLiteral("b_gera_tributacao"), &Panel13 };
    ui::SpeedButton b_adiciona_tributacao { m_dono, QStringLiteral("b_adiciona_tributacao"), &Panel13 };
    ui::SpeedButton b_exclui_tributacao { m_dono, QStringLiteral("b_exclui_tributacao"), &Panel13 };
    ui::Grid grd_Tributacao { m_dono, QStringLiteral("grd_Tributacao"), &GrIcmsIpi };
    ui::GridDBTableView view_Tributacao { m_dono, QStringLiteral("view_Tributacao"), &grd_Tributacao };
    ui::GridDBColumn view_TributacaoTIPO_IMPOSTO { m_dono, QStringLiteral("view_TributacaoTIPO_IMPOSTO"),
        &view_Tributacao };
    ui::GridDBColumn view_TributacaoCODIGO_NATUREZA_OPERACAO { m_dono,
        QStringLiteral("view_TributacaoCODIGO_NATUREZA_OPERACAO"), &view_Tributacao };
    ui::GridDBColumn view_TributacaoDESCRICAO_NATUREZA_OPERACAO { m_dono,
        QStringLiteral("view_TributacaoDESCRICAO_NATUREZA_OPERACAO"), &view_Tributacao };
    ui::GridDBColumn view_TributacaoTRIBUTACAO { m_dono, QStringLiteral("view_TributacaoTRIBUTACAO"),
        &view_Tributacao };
    ui::GridDBColumn view_TributacaoBASE_CALCULO { m_dono, QStringLiteral("view_TributacaoBASE_CALCULO"),
        &view_Tributacao };
    ui::GridDBColumn view_TributacaoALIQUOTA { m_dono, QStringLiteral("view_TributacaoALIQUOTA"),
        &view_Tributacao };
    ui::GridDBColumn view_TributacaoIMPOSTO_CREDITADO { m_dono,
        QStringLiteral("view_TributacaoIMPOSTO_CREDITADO"), &view_Tributacao };
    ui::GridDBColumn view_TributacaoOBSERVACOES { m_dono, QStringLiteral("view_TributacaoOBSERVACOES"),
        &view_Tributacao };
    ui::PopupMenu PopupTributacao { m_dono, QStringLiteral("PopupTributacao") };
    ui::MenuItem MenuItem1 { m_dono, QStringLiteral("MenuItem1"), &PopupTributacao };
    ui::MenuItem MenuItem3 { m_dono, QStringLiteral("MenuItem3"), &PopupTributacao };
    ui::MenuItem MenuItem9 { m_dono, QStringLiteral("MenuItem9"), &PopupTributacao };
    ui::MenuItem MenuItem11 { m_dono, QStringLiteral("MenuItem11"), &PopupTributacao };
    ui::GroupBox GrOutrosImpostos { m_dono, QStringLiteral("GrOutrosImpostos"), &TabSheetImpostos };
    ui::Panel Panel12 { m_dono, QStringLiteral("Panel12"), &GrOutrosImpostos };
    ui::SpeedButton b_add_tributacao { m_dono, QStringLiteral("b_add_tributacao"), &Panel12 };
    ui::SpeedButton b_modifica_tributacao { m_dono, QStringLiteral("b_modifica_tributacao"), &Panel12 };
    ui::SpeedButton b_del_tributacao { m_dono, QStringLiteral("b_del_tributacao"), &Panel12 };
    ui::Grid grd_OutrosImpostos { m_dono, QStringLiteral("grd_OutrosImpostos"), &GrOutrosImpostos };
    ui::GridDBTableView view_OutrosImpostos { m_dono, QStringLiteral("view_OutrosImpostos"),
        &grd_OutrosImpostos };
    ui::GridDBColumn view_OutrosImpostosNOME_IMPOSTO { m_dono,
        QStringLiteral("view_OutrosImpostosNOME_IMPOSTO"), &view_OutrosImpostos };
    ui::GridDBColumn view_OutrosImpostosBASE_CALCULO { m_dono,
        QStringLiteral("view_OutrosImpostosBASE_CALCULO"), &view_OutrosImpostos };
    ui::GridDBColumn view_OutrosImpostosALIQUOTA { m_dono, QStringLiteral("view_OutrosImpostosALIQUOTA"),
        &view_OutrosImpostos };
    ui::GridDBColumn view_OutrosImpostosIMPOSTO_CREDITADO { m_dono,
        QStringLiteral("view_OutrosImpostosIMPOSTO_CREDITADO"), &view_OutrosImpostos };
    OwnedQuery Q_Grid_Tributacao { m_dono, QStringLiteral("Q_Grid_Tributacao") };
    db::DataSource ds_grid_tributacao { &Q_Grid_Tributacao };
    OwnedQuery Q_Outra_Tributacao { m_dono, QStringLiteral("Q_Outra_Tributacao") };
    db::DataSource DS_Outra_Tributacao { &Q_Outra_Tributacao };

    DetalheNotaImpostos(TF_Nota_Entrada_Detalhe_Novo& form, ui::Component* dono, ui::PageControl* pai);
    // Positions of the part's controls.
    void posiciona();
    // Captions, data bindings, the SQL of the part's queries and its handlers.
    void monta();
    void Edit1Exit(ui::Component* Sender);
    // The invoice's automatic tax lines generated again from its items; lines added by hand stay.
    void b_gera_tributacaoClick(ui::Component* Sender);
    // A click on a summary row brings its CFOP into the chooser, with the CFOP's name.
    void view_TributacaoCellClick(ui::GridDBTableView* Sender, ui::GridDBColumn* Column);
    // The look-up of the entry natures of operation that fit the invoice's partner and freight.
    void SpeedButton1Click(ui::Component* Sender);
    void AtualizaGradeTributacao();
    QVariant Observacao_Imposto(
        double CFOP, double Tipo_Imposto, double Tipo_Tributacao, double Codigo_empresa);
    // The ICMS, IPI, PIS, COFINS and ISS lines of the invoice, with the names of the company's
    // country.
    void abre(double codigoPais);
    // The other taxes of the invoice, of the company's country.
    void abreOutros(double codigoPais);
    // The other taxes read again.
    void reabreOutros();
    // The tax buttons by the origin of the line.
    void habilitaBotoes();
    // The referenced invoices read again; the taxes page generates the invoice's tax lines once and lists
    // their natures of operation.
    void ativa(ui::TabSheet* pagina);
    // The formats of the tax lines, and the nature of operation of the first line.
    void exibeTributacao();
    // Other taxes generated by the system are neither changed nor deleted by hand.
    void habilitaOutros();

    // The lines added, changed and deleted by hand: the update objects, the two record forms, the
    // events of both lists and the checks of an other tax before it is posted.
    ui::PopupMenu PopupMenu7 { m_dono, QStringLiteral("PopupMenu7") };
    ui::MenuItem Adiciona5 { m_dono, QStringLiteral("Adiciona5"), &PopupMenu7 };
    ui::MenuItem Modifica5 { m_dono, QStringLiteral("Modifica5"), &PopupMenu7 };
    ui::MenuItem Exclui5 { m_dono, QStringLiteral("Exclui5"), &PopupMenu7 };
    db::UpdateSQL UpdateSQL1;
    db::UpdateSQL Upd_Outra_Tributacao;
    std::unique_ptr<TF_Nota_Entrada_Detalhe_Tributacao_Novo> F_Nota_Entrada_Detalhe_Tributacao_Novo;
    std::unique_ptr<TF_Nota_Entrada_Detalhe_Outra_Tributacao_Novo>
        F_Nota_Entrada_Detalhe_Outra_Tributacao_Novo;
    // The company's country, as the lists were last opened with.
    double codigoPais = 0;
    // The update objects, the events and the record forms.
    void montaEdicao();
    void b_adiciona_tributacaoClick(ui::Component* Sender);
    void b_exclui_tributacaoClick(ui::Component* Sender);
    void b_add_tributacaoClick(ui::Component* Sender);
    void b_modifica_tributacaoClick(ui::Component* Sender);
    void b_del_tributacaoClick(ui::Component* Sender);
    void Q_Grid_TributacaoAfterInsert(db::Dataset& DataSet);
    void Q_Grid_TributacaoBeforePost(db::Dataset& DataSet);
    void Q_Outra_TributacaoAfterInsert(db::Dataset& DataSet);
    void Q_Outra_TributacaoBeforePost(db::Dataset& DataSet);
    void Q_Outra_TributacaoAfterPost(db::Dataset& DataSet);
    // The invoice's automatic lines deleted and generated again from its items; lines entered by
    // hand stay.
    void regeraAutomaticas(double chave);
};
