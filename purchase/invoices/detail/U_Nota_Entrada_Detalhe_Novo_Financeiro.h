#pragma once

// The financial page of the incoming-invoice detail form: the distribution of the invoice's value
// over ledger accounts, its payable titles and the receivable titles compensated against it.

#include <memory>

#include <QDate>

#include "frame/U_NORVA_Controles.h"
#include "platform/db/DataSource.h"
#include "platform/db/UpdateSQL.h"
#include "platform/text/Decimal.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DbControls.h"
#include "platform/ui/GridView.h"
#include "platform/ui/Menus.h"
#include "purchase/invoices/detail/U_Nota_Entrada_Detalhe_Novo_Parte.h"
#include "purchase/invoices/rules/DistribuicaoCustoNota.h"
#include "purchase/invoices/subforms/U_Nota_Entrada_Detalhe_Custo_Novo.h"

class TF_Titulo_Pagar;

// The financial page.
class DetalheNotaFinanceiro : public ParteDetalheNotaEm<ui::PageControl> {
public:
    ui::TabSheet TabSheetCusto { m_dono, QStringLiteral("TabSheetCusto"), m_pai };
    ui::GroupBox GrCusto { m_dono, QStringLiteral("GrCusto"), &TabSheetCusto };
    ui::Panel pnDistribuicaoFinanceiraTopo { m_dono, QStringLiteral("pnDistribuicaoFinanceiraTopo"),
        &GrCusto };
    ui::Edit Edit2 { m_dono, QStringLiteral("Edit2"), &pnDistribuicaoFinanceiraTopo };
    ui::SpeedButton SpeedButton2 { m_dono, QStringLiteral("SpeedButton2"), &pnDistribuicaoFinanceiraTopo };
    ui::SpeedButton SpeedButton3 { m_dono, QStringLiteral("SpeedButton3"), &pnDistribuicaoFinanceiraTopo };
    ui::Label Label39 { m_dono, QStringLiteral("Label39"), &pnDistribuicaoFinanceiraTopo };
    ui::Panel Panel16 { m_dono, QStringLiteral("Panel16"), &GrCusto };
    ui::SpeedButton b_AdicionaCusto { m_dono, QStringLiteral("b_AdicionaCusto"), &Panel16 };
    ui::SpeedButton b_ModificaCusto { m_dono, QStringLiteral("b_ModificaCusto"), &Panel16 };
    ui::SpeedButton b_ExcluiCusto { m_dono, QStringLiteral("b_ExcluiCusto"), &Panel16 };
    ui::DBText DBTextADistribuir { m_dono, QStringLiteral("DBTextADistribuir"), &Panel16 };
    ui::DBText DBTextDistribuido { m_dono, QStringLiteral("DBTextDistribuido"), &Panel16 };
    ui::Grid grd_DistribuicaoCusto { m_dono, QStringLiteral("grd_DistribuicaoCusto"), &GrCusto };
    ui::GridDBTableView view_DistribuicaoCusto { m_dono, QStringLiteral("view_DistribuicaoCusto"),
        &grd_DistribuicaoCusto };
    ui::GridDBColumn view_DistribuicaoCustoDESCRICAO_EMPENHO { m_dono,
        QStringLiteral("view_DistribuicaoCustoDESCRICAO_EMPENHO"), &view_DistribuicaoCusto };
    ui::GridDBColumn view_DistribuicaoCustoCONTA { m_dono, QStringLiteral("view_DistribuicaoCustoCONTA"),
        &view_DistribuicaoCusto };
    ui::GridDBColumn view_DistribuicaoCustoDESCRICAO_CONTA_CONTABIL { m_dono,
        QStringLiteral("view_DistribuicaoCustoDESCRICAO_CONTA_CONTABIL"), &view_DistribuicaoCusto };
    ui::GridDBColumn view_DistribuicaoCustoVALOR { m_dono, QStringLiteral("view_DistribuicaoCustoVALOR"),
        &view_DistribuicaoCusto };
    ui::PopupMenu PopupMenu8 { m_dono, QStringLiteral("PopupMenu8") };
    ui::MenuItem MenuItem2 { m_dono, QStringLiteral("MenuItem2"), &PopupMenu8 };
    ui::MenuItem MenuItem4 { m_dono, QStringLiteral("MenuItem4"), &PopupMenu8 };
    ui::MenuItem MenuItem5 { m_dono, QStringLiteral("MenuItem5"), &PopupMenu8 };
    ui::PageControl pgcTitulos { m_dono, QStringLiteral("pgcTitulos"), &TabSheetCusto };
    ui::TabSheet tbsTituloPagar { m_dono, QStringLiteral("tbsTituloPagar"), &pgcTitulos };
    ui::TabSheet tbsTituloReceber { m_dono, QStringLiteral("tbsTituloReceber"), &pgcTitulos };
    ui::Grid grd_TituloCompensacao { m_dono, QStringLiteral("grd_TituloCompensacao"), &tbsTituloReceber };
    ui::GridDBTableView view_TituloCompensacao { m_dono, QStringLiteral("view_TituloCompensacao"),
        &grd_TituloCompensacao };
    ui::GroupBox GrTitulo { m_dono, QStringLiteral("GrTitulo"), &TabSheetCusto };
    ui::Panel Panel21 { m_dono, QStringLiteral("Panel21"), &GrTitulo };
    ui::SpeedButton b_add_vencimento { m_dono, QStringLiteral("b_add_vencimento"), &Panel21 };
    ui::SpeedButton b_modifica_vencimento { m_dono, QStringLiteral("b_modifica_vencimento"), &Panel21 };
    ui::SpeedButton b_exclui_vencimento { m_dono, QStringLiteral("b_exclui_vencimento"), &Panel21 };
    ui::Grid grd_Titulo_Pagar { m_dono, QStringLiteral("grd_Titulo_Pagar"), &GrTitulo };
    ui::GridDBTableView view_Titulo_Pagar { m_dono, QStringLiteral("view_Titulo_Pagar"), &grd_Titulo_Pagar };
    ui::PopupMenu PopupTitulo { m_dono, QStringLiteral("PopupTitulo") };
    ui::MenuItem Adiciona2 { m_dono, QStringLiteral("Adiciona2"), &PopupTitulo };
    ui::MenuItem Modifica2 { m_dono, QStringLiteral("Modifica2"), &PopupTitulo };
    ui::MenuItem Exclui2 { m_dono, QStringLiteral("Exclui2"), &PopupTitulo };
    OwnedQuery Q_Titulo_Pagar { m_dono, QStringLiteral("Q_Titulo_Pagar") };
    db::DataSource DS_Titulo_Pagar { &Q_Titulo_Pagar };
    OwnedQuery Q_DistribuicaoCusto { m_dono, QStringLiteral("Q_DistribuicaoCusto") };
    db::DataSource DS_DistribuicaoCusto { &Q_DistribuicaoCusto };
    OwnedQuery Q_Total_Custo { m_dono, QStringLiteral("Q_Total_Custo") };
    db::DataSource DS_Total_Custo { &Q_Total_Custo };
    OwnedQuery Q_Titulo_Compensacao { m_dono, QStringLiteral("Q_Titulo_Compensacao") };
    db::DataSource DS_Titulo_Compensacao { &Q_Titulo_Compensacao };

    DetalheNotaFinanceiro(TF_Nota_Entrada_Detalhe_Novo& form, ui::Component* dono, ui::PageControl* pai);
    // Positions of the part's controls.
    void posiciona();
    // Captions, data bindings, the SQL of the part's queries and its handlers.
    void monta();
    void Edit2Exit(ui::Component* Sender);
    void SpeedButton3Click(ui::Component* Sender);
    void controlaBotoesTitulosPagar();
    // The payable titles of the invoice.
    void abreTitulos();
    // The distribution of the invoice's value.
    void abreDistribuicao();
    // What is distributed and what is left.
    void abreTotalCusto();
    // The receivable titles compensated against the invoice.
    void abreCompensacao();
    // The receivable titles compensated against the invoice.
    void exibeCompensacao();
    // The financial distribution from the date the system starts keeping it.
    void exibeDistribuicao();
    // The page chosen: the header saved (unless closed), the freight costs distributed from the
    // date the system keeps them, the distribution and compensations read.
    void ativa(const QString& sit);
    // A distribution the system generated is not deleted by hand.
    void exibeOrigemCusto();

    // The financial distribution's rows (U_Nota_Entrada_Detalhe_Novo_Distribuicao.cpp): the totals
    // beside the buttons (the invoice's value, what is distributed and what is left), the rows'
    // record form, update object and events, the buttons that add, modify and delete them, and the
    // rate-table look-up.
    ui::Label lblValorNota { m_dono, QStringLiteral("lblValorNota"), &Panel16 };
    ui::DBText DBTextValorNota { m_dono, QStringLiteral("DBTextValorNota"), &Panel16 };
    ui::Label lblDistribuido { m_dono, QStringLiteral("lblDistribuido"), &Panel16 };
    ui::Label lblADistribuir { m_dono, QStringLiteral("lblADistribuir"), &Panel16 };
    db::UpdateSQL Upd_DistribuicaoCusto;
    std::unique_ptr<TF_Nota_Entrada_Detalhe_Custo_Novo> F_Nota_Entrada_Detalhe_Custo_Novo;
    // The SQL and events of the distribution and its totals, and the handlers of its buttons.
    void montaDistribuicao();
    void posicionaTotaisDistribuicao();
    // What is distributed and left, as the totals last read it.
    SaldoDistribuicaoNota Saldo() const;
    void b_AdicionaCustoClick(ui::Component* Sender);
    void b_ModificaCustoClick(ui::Component* Sender);
    void b_ExcluiCustoClick(ui::Component* Sender);
    void SpeedButton2Click(ui::Component* Sender);
    void Q_DistribuicaoCustoAfterOpen(db::Dataset& DataSet);
    void Q_DistribuicaoCustoAfterInsert(db::Dataset& DataSet);
    void Q_DistribuicaoCustoBeforePost(db::Dataset& DataSet);
    void Q_DistribuicaoCustoAfterScroll(db::Dataset& DataSet);
    void Q_Total_CustoAfterOpen(db::Dataset& DataSet);
    // The checks before a row is posted, in their order; each refusal tells why and stops.
    void verificaObjetoCustoPermitido(db::Dataset& linha);
    void verificaGrupoEmpenho(db::Dataset& linha);
    void verificaContaContabil(db::Dataset& linha);
    void verificaPlanoUnificado(db::Dataset& linha);
    // The entry date is not before the date the system keeps costs from; refused otherwise.
    void verificaDataSistemaCusto();
    // A title approved or visaed needs the alter right; `mensagem` tells the refusal.
    void verificaTitulosAprovados(const DireitosDistribuicao& direitos, const QString& mensagem);
    // The payable titles: adding, changing and deleting them, their events and the routines on
    // them (U_Nota_Entrada_Detalhe_Novo_Titulos.cpp).
    db::UpdateSQL Upd_Titulo_Pagar;
    // The carrier's instalment plan of a freight invoice (one row with the flag 0 when none).
    OwnedQuery Q_VerificaTransportadora { m_dono, QStringLiteral("Q_VerificaTransportadora") };
    OwnedQuery Q_Empenho { m_dono, QStringLiteral("Q_Empenho") };
    // The supplier's advances with a balance left to compensate.
    OwnedQuery Qr_Ressarcimento { m_dono, QStringLiteral("Qr_Ressarcimento") };
    // The SQL and handlers of the titles, from monta.
    void montaTitulos();
    void b_add_vencimentoClick(ui::Component* Sender);
    void b_modifica_vencimentoClick(ui::Component* Sender);
    void b_exclui_vencimentoClick(ui::Component* Sender);
    void view_Titulo_PagarDblClick(ui::Component* Sender);
    void Q_Titulo_PagarAfterOpen(db::Dataset& DataSet);
    void Q_Titulo_PagarAfterInsert(db::Dataset& DataSet);
    void Q_Titulo_PagarBeforePost(db::Dataset& DataSet);
    void Q_Titulo_PagarAfterScroll(db::Dataset& DataSet);
    void Q_Titulo_CompensacaoAfterOpen(db::Dataset& DataSet);
    void Qr_RessarcimentoBeforeOpen(db::Dataset& DataSet);
    // True when every withheld tax of the invoice that generates a payable title is configured for it.
    bool Valida_GeracaoTitPagar_ImpostosRetidos(double sequencialNotaEntrada);
    void AtualizaValorRessarcimento();
    void ExcluiTitulosDifal(double codigoEmpresa, double sequencialNotaEntrada);
    // The due dates add up to the invoice's total.
    void Verifica_Vencimento();

private:
    // The steps of adding a due date.
    void ofereceAdiantamentos(const text::Decimal& total);
    void ofereceCompensacao(int compensacao);
    double empresaLocal();
    double fornecedorTitulo();
    void geraParcelasFrete(
        const text::Decimal& restante, const text::Decimal& retido, double fornecedor, double empresaLocal);
    // Returns the key of the title created, 0 when none was.
    double adicionaTituloManual(const text::Decimal& total, const text::Decimal& restante,
        const text::Decimal& retido, double fornecedor, double empresaLocal);
    void preencheTituloManual(TF_Titulo_Pagar& titulos, const text::Decimal& total,
        const text::Decimal& valor, double fornecedor, const QDate& vencimento);
    void ligaCompensacao(double chaveTitulo);
    // Opens the title list on the current title; false when the user's rights hide it.
    bool abreTituloAtual(TF_Titulo_Pagar& titulos);
    void excluiTituloPeloFormulario();
    void desvinculaTitulo(const QString& origem);
    bool freteAutomatico();
    void fimExclusao();
};
