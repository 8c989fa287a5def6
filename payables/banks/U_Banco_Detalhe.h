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

class TF_Banco;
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
    // Leaving "Banco": the name and web page stored for that number, empty for a new number.
    void DBEdit1Exit(ui::Component* Sender);
    // "Codigo ISPB" takes digits only, at most eight.
    void edtCodigoISPBKeyPress(ui::Component* Sender, QChar& Key);
    // Whether a slip of the bank is homologated for one of its accounts.
    bool BancoPossuiHomologacaoBoleto();

private:
    TF_Banco& m_lista;
    std::unique_ptr<TF_TipoCodBar> F_TipoCodBar;

    void montaTiposCodBar();
    void reabreTipos();
    void gravaBancoAntes();
    double codigoBanco() const;

    void HabilitaDadosBanco(bool numero, bool dados);
};
