#pragma once

// "Detalhes do Banco": one bank of the registry, with its electronic-payment remittance settings.
// A stored bank keeps its number (modalities, bar-code types, branches and accounts name it); a
// bank whose slips are homologated also keeps its name and correspondent flag.

#include "framework/C_DetailGrid2.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DbControls.h"

class TF_Banco;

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

    void FormShow(ui::Component* Sender);
    // Leaving "Banco": the name and web page stored for that number, empty for a new number.
    void DBEdit1Exit(ui::Component* Sender);
    // "Codigo ISPB" takes digits only, at most eight.
    void edtCodigoISPBKeyPress(ui::Component* Sender, QChar& Key);
    // Whether a slip of the bank is homologated for one of its accounts.
    bool BancoPossuiHomologacaoBoleto();

private:
    TF_Banco& m_lista;

    void HabilitaDadosBanco(bool numero, bool dados);
};
