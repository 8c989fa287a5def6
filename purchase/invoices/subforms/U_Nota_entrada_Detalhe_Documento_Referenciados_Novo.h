#pragma once

// "Detalhes Documentos Relacionados": the record form of one document the open incoming invoice
// refers to, with one tab per kind of document: another incoming invoice, an outgoing invoice
// (found through its load), a cattle receipt with its producer note, a producer note typed by hand
// and a CT-e. It edits the detail form's q_DocumentosRelacionados; the posting check of that
// dataset reads the keys chosen here.

#include <QString>
#include <QVariant>

#include "framework/C_DetailGrid5.h"
#include "framework/PesquisaComum.h"
#include "platform/db/DataSource.h"
#include "platform/db/MemoryDataset.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DbControls.h"

class TF_Nota_entrada_Detalhe_Documento_Referenciados_Novo : public TF_DetailGrid5 {
private:
    db::DataSource& m_registro;
    // The list form's invoice: key, kind of related documents, manual shares, supplier, company.
    const db::Dataset& m_nota;

public:
    ui::PageControl pc_Notas { this, QStringLiteral("pc_Notas") };

    ui::TabSheet ts_nota_entrada { this, QStringLiteral("ts_nota_entrada"), &pc_Notas };
    ui::Label lblEmpresaNE { this, QStringLiteral("lblEmpresaNE"), &ts_nota_entrada };
    ui::DBEdit edt_fornecedor_cliente_ne { this, QStringLiteral("edt_fornecedor_cliente_ne"),
        &ts_nota_entrada };
    ui::SpeedButton b_fornecedor_cliente_ne { this, QStringLiteral("b_fornecedor_cliente_ne"),
        &ts_nota_entrada };
    ui::DBText txt_fornecedor_cliente_ne { this, QStringLiteral("txt_fornecedor_cliente_ne"),
        &ts_nota_entrada };
    ui::DBEdit edt_numero_nota_ne { this, QStringLiteral("edt_numero_nota_ne"), &ts_nota_entrada };
    ui::SpeedButton b_numero_nota_ne { this, QStringLiteral("b_numero_nota_ne"), &ts_nota_entrada };
    ui::DBEdit edt_serie_ne { this, QStringLiteral("edt_serie_ne"), &ts_nota_entrada };
    ui::DBEdit edt_especie_ne { this, QStringLiteral("edt_especie_ne"), &ts_nota_entrada };
    ui::DBEdit DBEditChaveAcessoNE { this, QStringLiteral("DBEditChaveAcessoNE"), &ts_nota_entrada };
    ui::DBEdit edt_data_entrada_ne { this, QStringLiteral("edt_data_entrada_ne"), &ts_nota_entrada };
    ui::Label lblValorRateio { this, QStringLiteral("lblValorRateio"), &ts_nota_entrada };
    ui::DBEdit DBEditValorRateio { this, QStringLiteral("DBEditValorRateio"), &ts_nota_entrada };

    ui::TabSheet ts_nota_saida { this, QStringLiteral("ts_nota_saida"), &pc_Notas };
    ui::Label lblEmpresaNS { this, QStringLiteral("lblEmpresaNS"), &ts_nota_saida };
    ui::DBEdit edt_romaneio_ns { this, QStringLiteral("edt_romaneio_ns"), &ts_nota_saida };
    ui::SpeedButton b_romaneio_ns { this, QStringLiteral("b_romaneio_ns"), &ts_nota_saida };
    ui::DBEdit edt_numero_nota_ns { this, QStringLiteral("edt_numero_nota_ns"), &ts_nota_saida };
    ui::SpeedButton b_numero_nota_ns { this, QStringLiteral("b_numero_nota_ns"), &ts_nota_saida };
    ui::DBText txt_numero_documento_ns { this, QStringLiteral("txt_numero_documento_ns"), &ts_nota_saida };
    ui::DBEdit edt_serie_ns { this, QStringLiteral("edt_serie_ns"), &ts_nota_saida };
    ui::DBEdit edt_especie_ns { this, QStringLiteral("edt_especie_ns"), &ts_nota_saida };
    ui::DBEdit dbeditChaveAcessoNS { this, QStringLiteral("dbeditChaveAcessoNS"), &ts_nota_saida };

    ui::TabSheet TabNFP { this, QStringLiteral("TabNFP"), &pc_Notas };
    ui::Label lblEmpresaNFP { this, QStringLiteral("lblEmpresaNFP"), &TabNFP };
    ui::DBEdit edtforn { this, QStringLiteral("edtforn"), &TabNFP };
    ui::SpeedButton B_FORN { this, QStringLiteral("B_FORN"), &TabNFP };
    ui::DBText txtDescricaoFornecedor { this, QStringLiteral("txtDescricaoFornecedor"), &TabNFP };
    ui::DBEdit EDTnfp { this, QStringLiteral("EDTnfp"), &TabNFP };
    ui::SpeedButton BT_NFP { this, QStringLiteral("BT_NFP"), &TabNFP };
    ui::DBText txtDescricaoNota { this, QStringLiteral("txtDescricaoNota"), &TabNFP };
    ui::DBEdit edtRecebimento { this, QStringLiteral("edtRecebimento"), &TabNFP };
    ui::SpeedButton b_recebimento { this, QStringLiteral("b_recebimento"), &TabNFP };
    ui::DBEdit edtSerie { this, QStringLiteral("edtSerie"), &TabNFP };
    ui::DBEdit Editvalor { this, QStringLiteral("Editvalor"), &TabNFP };
    ui::DBEdit edtValorFrete { this, QStringLiteral("edtValorFrete"), &TabNFP };

    ui::TabSheet TabNP { this, QStringLiteral("TabNP"), &pc_Notas };
    ui::Label lblEmpresaNP { this, QStringLiteral("lblEmpresaNP"), &TabNP };
    ui::DBLookupComboBox DBLookupComboBox1 { this, QStringLiteral("DBLookupComboBox1"), &TabNP };
    ui::DBComboBox DBComboBox1 { this, QStringLiteral("DBComboBox1"), &TabNP };
    ui::DBEdit DBEdit10ChaveAcesso { this, QStringLiteral("DBEdit10ChaveAcesso"), &TabNP };
    ui::DBEdit DBEdit1 { this, QStringLiteral("DBEdit1"), &TabNP };
    ui::DBEdit DBEdit8 { this, QStringLiteral("DBEdit8"), &TabNP };
    ui::DBEdit DBEdit2 { this, QStringLiteral("DBEdit2"), &TabNP };
    ui::SpeedButton SpeedButton3 { this, QStringLiteral("SpeedButton3"), &TabNP };
    ui::DBText DBText1 { this, QStringLiteral("DBText1"), &TabNP };
    ui::DBEdit DBEdit3 { this, QStringLiteral("DBEdit3"), &TabNP };
    ui::SpeedButton SpeedButton12 { this, QStringLiteral("SpeedButton12"), &TabNP };
    ui::DBText DBText2 { this, QStringLiteral("DBText2"), &TabNP };
    ui::DBDateEdit AdrockDBDateTimeEdit2 { this, QStringLiteral("AdrockDBDateTimeEdit2"), &TabNP };

    ui::TabSheet TabCTe { this, QStringLiteral("TabCTe"), &pc_Notas };
    ui::Label lblEmpresaCTe { this, QStringLiteral("lblEmpresaCTe"), &TabCTe };
    ui::DBEdit edtNumeroCTe { this, QStringLiteral("edtNumeroCTe"), &TabCTe };
    ui::SpeedButton spbBuscaCTe { this, QStringLiteral("spbBuscaCTe"), &TabCTe };
    ui::DBEdit edtEspecieCTe { this, QStringLiteral("edtEspecieCTe"), &TabCTe };
    ui::DBEdit edtSerieCTe { this, QStringLiteral("edtSerieCTe"), &TabCTe };
    ui::DBEdit edtChaveAcessoCTe { this, QStringLiteral("edtChaveAcessoCTe"), &TabCTe };

    // The fiscal document models of a producer note (code, text).
    db::MemoryDataset Q_modeloDocumentoFiscal;
    db::DataSource DS_modeloDocumentoFiscal { &Q_modeloDocumentoFiscal };

    // The keys of the incoming or outgoing invoice chosen here; null when none.
    QVariant nota_entrada_relacionada;
    QVariant nota_saida_relacionada;
    // The last look-up answer.
    QVariant result;
    QString sql_busca;
    QString seq_anterior, seq_atual, cgc_anterior, cgc_atual, rom_anterior, rom_atual;
    double vPecuaristaOld = 0;
    double CODIGO_PECUARISTA_NOTA = 0;

    // registro: the data source of q_DocumentosRelacionados; nota: the list form's invoice.
    TF_Nota_entrada_Detalhe_Documento_Referenciados_Novo(
        ui::Component* AOwner, db::DataSource& registro, const db::Dataset& nota);

    void FormShow(ui::Component* Sender);
    void pc_NotasChange(ui::Component* Sender);
    void limparCampos();
    void B_NovoClick(ui::Component* Sender);
    void B_GravaClick(ui::Component* Sender);
    // The lookup step of every lookup button: the answer goes into the edit's field and the edit's
    // exit rule runs with sender; a cancel empties the edit.
    void b_pesquisaClick(ui::DBEdit& edt_resultado, const QString& sql, int return_field,
        ui::Component* sender, const ValoresPesquisa& valores = {});

    void edt_fornecedor_cliente_neEnter(ui::Component* Sender);
    void edt_fornecedor_cliente_neExit(ui::Component* Sender);
    void b_fornecedor_cliente_neClick(ui::Component* Sender);
    void edt_numero_nota_neEnter(ui::Component* Sender);
    void edt_numero_nota_neExit(ui::Component* Sender);
    void b_numero_nota_neClick(ui::Component* Sender);

    void edt_romaneio_nsEnter(ui::Component* Sender);
    void edt_romaneio_nsExit(ui::Component* Sender);
    void b_romaneio_nsClick(ui::Component* Sender);
    void edt_numero_nota_nsEnter(ui::Component* Sender);
    void edt_numero_nota_nsExit(ui::Component* Sender);
    void b_numero_nota_nsClick(ui::Component* Sender);

    void B_FORNClick(ui::Component* Sender);
    void edtfornExit(ui::Component* Sender);
    void BT_NFPClick(ui::Component* Sender);
    void EDTnfpExit(ui::Component* Sender);
    void b_recebimentoClick(ui::Component* Sender);
    void edtRecebimentoExit(ui::Component* Sender);

    void DBLookupComboBox1CloseUp(ui::Component* Sender);
    void DBLookupComboBox1Exit(ui::Component* Sender);
    void SpeedButton3Click(ui::Component* Sender);
    void DBEdit2Enter(ui::Component* Sender);
    void DBEdit2Exit(ui::Component* Sender);
    void SpeedButton12Click(ui::Component* Sender);
    void DBEdit3Exit(ui::Component* Sender);

    void spbBuscaCTeClick(ui::Component* Sender);
    void edtNumeroCTeEnter(ui::Component* Sender);
    void edtNumeroCTeExit(ui::Component* Sender);

private:
    void montaTela();
    void montaModelos();
    // The producer-note tab chosen at show: the models, today's date and model 4 on a new row.
    void preparaNotaProdutor();
    // The access key and species that go with the chosen model.
    void aplicaModelo();
    // Focus on the first edit of the active invoice or cattle tab when it can take it.
    void focaPrimeiroCampo();
    ui::DBEdit* primeiroCampo() const;
    void limpa(std::initializer_list<const char*> campos);
    QString tipoDocumentos() const;
    double chaveNota() const;
    double fornecedorNota() const;
    // The entity of the invoice's supplier, or else of its client; 0 for none.
    double entidadeNota() const;
    // The loads the invoice's supplier may have: carried by his carrier, or of his outgoing invoices;
    // the supplier goes into valores as :pFornecedor.
    QString romaneiosFornecedor(ValoresPesquisa& valores) const;
    // The load of the row or, when the row has none, of the edit; 0 for none.
    double romaneioInformado() const;
    // The outgoing invoices admitted by the load, or by the supplier when no load is given; the
    // values it names go into valores.
    QString condicaoNotaSaida(double romaneio, ValoresPesquisa& valores) const;
};
