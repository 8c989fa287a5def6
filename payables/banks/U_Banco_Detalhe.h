#pragma once

// "Detalhes do Banco": one bank of the registry, with its electronic-payment remittance settings.
// A stored bank keeps its number (modalities, bar-code types, branches and accounts name it); a
// bank whose slips are homologated also keeps its name and correspondent flag.

#include <memory>

#include "frame/U_NORVA_Controles.h"
#include "framework/C_DetailGrid2.h"
#include "platform/db/DataSource.h"
#include "platform/db/UpdateSQL.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DbControls.h"
#include "platform/ui/GridDB.h"
#include "platform/ui/Menus.h"

class TF_Banco;
class TF_Banco_Detalhe_Extrato_Bancario;
class TF_TipoCodBar;

class TF_Banco_Detalhe : public TF_DetailGrid2 {
public:
    TF_Banco_Detalhe(ui::Component* AOwner, TF_Banco& lista);

    ui::Panel Panel1 { this, QStringLiteral("Panel1") };
    ui::Label Label1 { this, QStringLiteral("Label1"), &Panel1 };
    ui::DBEdit DBEdit1 { this, QStringLiteral("DBEdit1"), &Panel1 };
    ui::Label Label2 { this, QStringLiteral("Label2"), &Panel1 };
    ui::DBEdit DBEdit2 { this, QStringLiteral("DBEdit2"), &Panel1 };
    ui::Label Label3 { this, QStringLiteral("Label3"), &Panel1 };
    ui::DBEdit DBEdit3 { this, QStringLiteral("DBEdit3"), &Panel1 };
    ui::DBCheckBox DBCheckBox1 { this, QStringLiteral("DBCheckBox1"), &Panel1 };

    ui::PageControl PageControl1 { this, QStringLiteral("PageControl1") };
    ui::TabSheet TabPagamentoEletronico { this, QStringLiteral("TabPagamentoEletronico"), &PageControl1 };
    ui::DBEdit edtGeraRemessa { this, QStringLiteral("edtGeraRemessa"), &TabPagamentoEletronico };
    ui::DBEdit edtProcessaRetorno { this, QStringLiteral("edtProcessaRetorno"), &TabPagamentoEletronico };
    ui::DBComboBox cbLeiaute { this, QStringLiteral("cbLeiaute"), &TabPagamentoEletronico };
    ui::DBEdit edtCodigoISPB { this, QStringLiteral("edtCodigoISPB"), &TabPagamentoEletronico };
    ui::DBEdit edtVersaoArquivo { this, QStringLiteral("edtVersaoArquivo"), &TabPagamentoEletronico };
    ui::DBEdit edtDensidade { this, QStringLiteral("edtDensidade"), &TabPagamentoEletronico };
    ui::DBEdit edtNumeroInicial { this, QStringLiteral("edtNumeroInicial"), &TabPagamentoEletronico };
    ui::DBEdit edtVersaoLote { this, QStringLiteral("edtVersaoLote"), &TabPagamentoEletronico };

    // The cheque: a picture whose printed elements open their position forms, and the sheet.
    ui::TabSheet TabCheque { this, QStringLiteral("TabCheque"), &PageControl1 };
    ui::Panel pnlCheque { this, QStringLiteral("pnlCheque"), &TabCheque };
    ui::Label lblPague { this, QStringLiteral("lblPague"), &pnlCheque };
    ui::Label lblNominal { this, QStringLiteral("lblNominal"), &pnlCheque };
    ui::Label lblAssinatura { this, QStringLiteral("lblAssinatura"), &pnlCheque };
    ui::SpeedButton b_valor { this, QStringLiteral("b_valor"), &pnlCheque };
    ui::SpeedButton b_extenso1 { this, QStringLiteral("b_extenso1"), &pnlCheque };
    ui::SpeedButton b_extenso2 { this, QStringLiteral("b_extenso2"), &pnlCheque };
    ui::SpeedButton b_nominal { this, QStringLiteral("b_nominal"), &pnlCheque };
    ui::SpeedButton b_cidade { this, QStringLiteral("b_cidade"), &pnlCheque };
    ui::SpeedButton b_ano { this, QStringLiteral("b_ano"), &pnlCheque };
    ui::SpeedButton btVencimento { this, QStringLiteral("btVencimento"), &pnlCheque };
    ui::DBEdit edtQuantidadeLinhas { this, QStringLiteral("edtQuantidadeLinhas"), &TabCheque };
    ui::DBEdit edtLargura { this, QStringLiteral("edtLargura"), &TabCheque };
    ui::DBEdit edtDigitoImpressora { this, QStringLiteral("edtDigitoImpressora"), &TabCheque };
    ui::DBEdit edtQuantidadeCheques { this, QStringLiteral("edtQuantidadeCheques"), &TabCheque };

    // The bank's bar-code types.
    ui::TabSheet TabTiposCodBar { this, QStringLiteral("TabTiposCodBar"), &PageControl1 };
    ui::Panel pnlBotoesTpCodBar { this, QStringLiteral("pnlBotoesTpCodBar"), &TabTiposCodBar };
    ui::SpeedButton bt_AdicionaTpCodBar { this, QStringLiteral("bt_AdicionaTpCodBar"), &pnlBotoesTpCodBar };
    ui::SpeedButton bt_ModificaTpCodBar { this, QStringLiteral("bt_ModificaTpCodBar"), &pnlBotoesTpCodBar };
    ui::SpeedButton bt_ExcluirTpCodBar { this, QStringLiteral("bt_ExcluirTpCodBar"), &pnlBotoesTpCodBar };
    ui::SpeedButton b_copiaTpCodBar { this, QStringLiteral("b_copiaTpCodBar"), &pnlBotoesTpCodBar };
    ui::Label lblPadrao { this, QStringLiteral("lblPadrao"), &pnlBotoesTpCodBar };
    ui::DBGrid DBGrid1 { this, QStringLiteral("DBGrid1"), &TabTiposCodBar };
    OwnedQuery Q_TipoCodBar { this, QStringLiteral("Q_TipoCodBar") };
    db::UpdateSQL Upd_TipoCodBar;
    db::DataSource DS_TipoCodBar { &Q_TipoCodBar };

    // The bank's statement texts and the histories they stand for.
    ui::TabSheet TabExtrato { this, QStringLiteral("TabExtrato"), &PageControl1 };
    ui::Panel pnlBotoesExtrato { this, QStringLiteral("pnlBotoesExtrato"), &TabExtrato };
    ui::SpeedButton b_adiciona { this, QStringLiteral("b_adiciona"), &pnlBotoesExtrato };
    ui::SpeedButton b_modifica { this, QStringLiteral("b_modifica"), &pnlBotoesExtrato };
    ui::SpeedButton b_exclui { this, QStringLiteral("b_exclui"), &pnlBotoesExtrato };
    ui::DBGrid DBGrid2 { this, QStringLiteral("DBGrid2"), &TabExtrato };
    ui::PopupMenu PopupExtrato { this, QStringLiteral("PopupExtrato") };
    ui::MenuItem Adiciona2 { this, QStringLiteral("Adiciona2"), &PopupExtrato };
    ui::MenuItem Modifica2 { this, QStringLiteral("Modifica2"), &PopupExtrato };
    ui::MenuItem Exclui2 { this, QStringLiteral("Exclui2"), &PopupExtrato };
    OwnedQuery Q_HistConcBanco { this, QStringLiteral("Q_HistConcBanco") };
    db::UpdateSQL Upd_HistConcBanco;
    db::DataSource DS_HistConcBanco { &Q_HistConcBanco };

    // The financial products the bank offers.
    ui::TabSheet TabProdutos { this, QStringLiteral("TabProdutos"), &PageControl1 };
    ui::Panel pnlBotoesProdutos { this, QStringLiteral("pnlBotoesProdutos"), &TabProdutos };
    ui::SpeedButton SpeedButton2 { this, QStringLiteral("SpeedButton2"), &pnlBotoesProdutos };
    ui::SpeedButton SpeedButton4 { this, QStringLiteral("SpeedButton4"), &pnlBotoesProdutos };
    ui::DBGrid DBGrid3 { this, QStringLiteral("DBGrid3"), &TabProdutos };
    OwnedQuery Q_ProdutoFinanceiro { this, QStringLiteral("Q_ProdutoFinanceiro") };
    db::UpdateSQL Upd_ProdutoFinanceiro;
    db::DataSource DS_ProdutoFinanceiro { &Q_ProdutoFinanceiro };

    ~TF_Banco_Detalhe() override;

    void FormShow(ui::Component* Sender);
    // The type buttons: a bank being edited is saved first and stays in edit.
    void bt_AdicionaTpCodBarClick(ui::Component* Sender);
    void bt_ModificaTpCodBarClick(ui::Component* Sender);
    // One question, then the type and its field rows go in one transaction.
    void bt_ExcluirTpCodBarClick(ui::Component* Sender);
    // The current type copied to another bank; the list read again on the same type.
    void b_copiaTpCodBarClick(ui::Component* Sender);
    void Q_TipoCodBarAfterInsert(db::Dataset& DataSet);
    // A second default type of the bank is refused.
    void Q_TipoCodBarBeforePost(db::Dataset& DataSet);
    TF_TipoCodBar& tipoCodBar() { return *F_TipoCodBar; }
    TF_Banco_Detalhe_Extrato_Bancario& extratoBancario() { return *F_Banco_Detalhe_Extrato_Bancario; }

    // The cheque's elements: each opens its position form modally, released also when that fails.
    void b_valorClick(ui::Component* Sender);
    void b_extenso1Click(ui::Component* Sender);
    void b_extenso2Click(ui::Component* Sender);
    void b_nominalClick(ui::Component* Sender);
    void b_cidadeClick(ui::Component* Sender);
    void b_anoClick(ui::Component* Sender);
    void btVencimentoClick(ui::Component* Sender);

    // The statement list: a bank being edited is saved first and stays in edit.
    void b_adicionaClick(ui::Component* Sender);
    void b_modificaClick(ui::Component* Sender);
    void b_excluiClick(ui::Component* Sender);
    // A new mapping: the next key, the bank, updating the statement, the exact text.
    void Q_HistConcBancoAfterInsert(db::Dataset& DataSet);
    // A mapping without its statement text is not stored.
    void Q_HistConcBancoBeforePost(db::Dataset& DataSet);

    // Adds a product the bank does not offer yet, chosen in a look-up; stored at once.
    void SpeedButton2Click(ui::Component* Sender);
    // Removes the current product after a question; stored at once.
    void SpeedButton4Click(ui::Component* Sender);
    void Q_ProdutoFinanceiroAfterPost(db::Dataset& DataSet);
    // Leaving "Banco": the name and web page stored for that number, empty for a new number.
    void DBEdit1Exit(ui::Component* Sender);
    // "Codigo ISPB" takes digits only, at most eight.
    void edtCodigoISPBKeyPress(ui::Component* Sender, QChar& Key);
    // Whether a slip of the bank is homologated for one of its accounts.
    bool BancoPossuiHomologacaoBoleto();

private:
    TF_Banco& m_lista;
    std::unique_ptr<TF_TipoCodBar> F_TipoCodBar;
    std::unique_ptr<TF_Banco_Detalhe_Extrato_Bancario> F_Banco_Detalhe_Extrato_Bancario;

    void montaTiposCodBar();
    void montaCheque();
    void montaExtrato();
    void montaProdutos();
    void abrePosicao(int elemento);
    void reabreTipos();
    void reabreExtratoEProdutos();
    void aplicaProdutos();
    void gravaBancoAntes();
    double codigoBanco() const;

    void HabilitaDadosBanco(bool numero, bool dados);
};
