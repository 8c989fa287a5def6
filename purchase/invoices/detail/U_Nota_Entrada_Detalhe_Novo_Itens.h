#pragma once

// The items page of the incoming-invoice detail form: the invoice's item list with its update
// object, its banded grid, its search and buttons, and the item form that edits the current row.
// The page is what the item form knows of the invoice (ContextoItemNota); the checks before a post
// and the rules of the list are plain classes (VerificacaoItemEntrada, ItensNotaEntrada).

#include <memory>
#include <vector>

#include "frame/U_NORVA_Controles.h"
#include "platform/db/DataSource.h"
#include "platform/db/UpdateSQL.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DbControls.h"
#include "platform/ui/GridView.h"
#include "platform/ui/Menus.h"
#include "purchase/invoices/detail/U_Nota_Entrada_Detalhe_Novo_Parte.h"
#include "purchase/invoices/rules/ItensNotaEntrada.h"
#include "purchase/invoices/rules/VerificacaoItemEntrada.h"
#include "purchase/items/ContextoItemNota.h"

class TF_Nota_Entrada_Detalhe_Item_Novo;

class DetalheNotaItens : public ParteDetalheNotaEm<ui::PageControl>,
                         public ContextoItemNota,
                         private AcoesItensNota,
                         private FormularioItemVerificado {
public:
    ui::TabSheet TabSheetItens { m_dono, QStringLiteral("TabSheetItens"), m_pai };
    ui::Panel Panel8 { m_dono, QStringLiteral("Panel8"), &TabSheetItens };
    ui::ComboBox cbCampoPesq { m_dono, QStringLiteral("cbCampoPesq"), &Panel8 };
    ui::Edit edtPesq { m_dono, QStringLiteral("edtPesq"), &Panel8 };
    ui::SpeedButton b_MarcarTodos { m_dono, QStringLiteral("b_MarcarTodos"), &Panel8 };
    ui::SpeedButton b_DesmarcarTodos { m_dono, QStringLiteral("b_DesmarcarTodos"), &Panel8 };
    ui::SpeedButton b_add_item { m_dono, QStringLiteral("b_add_item"), &Panel8 };
    ui::SpeedButton b_modifica_item { m_dono, QStringLiteral("b_modifica_item"), &Panel8 };
    ui::SpeedButton b_exclui_item { m_dono, QStringLiteral("b_exclui_item"), &Panel8 };
    ui::SpeedButton b_Historico_OC { m_dono, QStringLiteral("b_Historico_OC"), &Panel8 };
    ui::Grid grd_ItensEntrada { m_dono, QStringLiteral("grd_ItensEntrada"), &TabSheetItens };
    ui::GridDBBandedTableView view_ItensEntrada { m_dono, QStringLiteral("view_ItensEntrada"),
        &grd_ItensEntrada };
    // The columns the form itself names; the others are made from the table of columns.
    ui::GridDBBandedColumn view_ItensEntradaSELECIONADO { m_dono,
        QStringLiteral("view_ItensEntradaSELECIONADO"), &view_ItensEntrada };
    ui::GridDBBandedColumn view_ItensEntradaCODIGO_MATERIAL { m_dono,
        QStringLiteral("view_ItensEntradaCODIGO_MATERIAL"), &view_ItensEntrada };
    ui::GridDBBandedColumn view_ItensEntradaNOME_MATERIAL { m_dono,
        QStringLiteral("view_ItensEntradaNOME_MATERIAL"), &view_ItensEntrada };
    ui::GridDBBandedColumn view_ItensEntradaNOTA_REMESSA { m_dono,
        QStringLiteral("view_ItensEntradaNOTA_REMESSA"), &view_ItensEntrada };
    ui::GridDBBandedColumn view_ItensEntradaVALOR_TOTAL { m_dono,
        QStringLiteral("view_ItensEntradaVALOR_TOTAL"), &view_ItensEntrada };
    ui::PopupMenu PopupMenu4 { m_dono, QStringLiteral("PopupMenu4") };
    ui::MenuItem Adiciona3 { m_dono, QStringLiteral("Adiciona3"), &PopupMenu4 };
    ui::MenuItem Modifica3 { m_dono, QStringLiteral("Modifica3"), &PopupMenu4 };
    ui::MenuItem Exclui3 { m_dono, QStringLiteral("Exclui3"), &PopupMenu4 };

    OwnedQuery Q_Item_Entrada { m_dono, QStringLiteral("Q_Item_Entrada") };
    db::UpdateSQL Upd_Item_Entrada;
    db::DataSource DS_Item_Entrada { &Q_Item_Entrada };

    DetalheNotaItens(TF_Nota_Entrada_Detalhe_Novo& form, ui::Component* dono, ui::PageControl* pai);
    ~DetalheNotaItens() override;
    // Positions of the part's controls.
    void posiciona();
    // Captions, the grid, the SQL of the list and its update object, and the handlers.
    void monta();
    // The invoice's items read again.
    void reabre();
    // The items read while the showing selects them: the selection flag is down again also when the
    // read fails.
    void abre();
    // An invoice without items takes them from its documents when the system asks for it.
    void ativa(ui::TabSheet* pagina, const QString& sit);

    // The item form, made the first time it is needed and kept with the detail form.
    TF_Nota_Entrada_Detalhe_Item_Novo& F_Nota_Entrada_Detalhe_Item_Novo();

    void ExibeBotaoHistoricoOC();
    // Recomputes the average unit cost of each item whose tax situations make it depend on the
    // invoice.
    void atualizaDadosCustoMedioUnitario();
    // Every item of the invoice the form heads costed again by the item form, in one transaction.
    void recalculaCustoItens();
    void MarcaItens(int valor);
    void BeforePostItemEntrada();
    bool Verifica_RateioItem();

    void b_add_itemClick(ui::Component* Sender);
    void b_modifica_itemClick(ui::Component* Sender);
    void b_exclui_itemClick(ui::Component* Sender);
    void edtPesqChange(ui::Component* Sender);
    void cbCampoPesqClick(ui::Component* Sender);

    void Q_Item_EntradaAfterOpen(db::Dataset& DataSet);
    void Q_Item_EntradaAfterInsert(db::Dataset& DataSet);
    void Q_Item_EntradaAfterEdit(db::Dataset& DataSet);
    void Q_Item_EntradaBeforePost(db::Dataset& DataSet);
    void Q_Item_EntradaAfterPost(db::Dataset& DataSet);
    void Q_Item_EntradaBeforeScroll(db::Dataset& DataSet);
    void Q_Item_EntradaAfterScroll(db::Dataset& DataSet);

    // ContextoItemNota
    db::Dataset& Cabecalho() override;
    int CodigoPaisEmpresa() const override;
    int Estoque() const override;
    int InformarQtdeAuxMovEstoque() const override;
    int RealizaApontamentoRetornoNotaRemessa() const override;
    int SolicitaBoletimOcorrencia() const override;
    bool PossuiOrdemCompraEntregue() override;
    bool PossuiBoletimOcorrencia() override;
    bool PossuiItemBoletimEmbarqueSolto() override;
    bool VerificaRateioItem() override;
    ui::DBEdit* DescontoNota() override;

private:
    std::unique_ptr<TF_Nota_Entrada_Detalhe_Item_Novo> m_itemForm;
    // The tick of the current post changed (the post is the tick alone).
    bool m_somenteSelecao = false;
    // Nothing waited in the cache before the current post.
    bool m_cacheVazio = true;

    void montaGrade();
    void montaConsulta();
    void montaAtualizacao();
    void ligaEventos();
    NotaItemVerificado notaVerificada();
    ItensNotaEntrada regras();
    bool selecaoMudou() const;

    // AcoesItensNota
    bool descontoNotaBloqueado() override;
    void configurarCampoDesconto(double sequencialItem, double descontoItem, const QString& gravar) override;
    void atualizaTotaisNota() override;
    void verificaCFOP() override;
    void materialEditavel(bool editavel) override;
    void dataEntradaHabilitada(bool habilitada) override;
    void reabreSeriePlaca() override;
    void excluirCiapItem(double sequencialItem) override;
    void ExcluiTitulosDifal() override;

    // FormularioItemVerificado
    void foca(Campo campo) override;
    double categoria(const char* coluna) override;
    bool ValidaCFOPEntrada(double cfop) override;
    bool ValidaBaseCreditoCFOP(double cfop, double base) override;
    bool ValidaTipoCreditoCFOP(double cfop, double tipo) override;
    bool ValidaTributacaoICMSEntrada(
        const QString& situacao, double transferenciaICMS, const QString& categoria) override;
    bool ValidaTributacaoIPIEntrada(const QString& situacao) override;
    bool ValidaTributacaoPISCOFINSEntrada(const QString& situacao) override;
    bool ValidaSituacaoPISCOFINSPessoaFisica(const QString& situacao, double fornecedor) override;
    bool validaSomaParcelaCIAPBem() override;
    void atualizaDadosBemPatrimonio() override;
    bool GerarBem() override;
    void recalculaValores() override;
    QString ValidaAlmoxarifado(double almoxarifado, double empresa, double material) override;
    bool ClickAdiciona() override;
    int controle_patrimonial() override;
    QString operacaoControlePatrimonial() override;
    QVariant totalLote(double sequencialItem) override;
    void habilitaCodigoBem(bool habilita) override;
    std::optional<ChaveRateio> chaveRateio() override;
    bool possuiRateio() override;
};
