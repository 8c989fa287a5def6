#pragma once

// The sales module's main form: the outgoing and return invoices of one company issued in a period
// and in the ticked situations; from it the clerk exports the XML or the DANFE of the selected
// invoices, hands an invoice's NF-e to the electronic-document manager and reads its alteration
// history.
//
// The selection marks and the correction-letter counts are the form's, held by ID_NOTA_FISCAL and
// shown through the grid's check column and CCE column: marking rows changes nothing in MainTable's
// cache, so applying its updates writes only rows a person changed.

#include <unordered_map>
#include <unordered_set>

#include <QString>

#include "frame/U_NORVA.h"
#include "framework/C_EntryGrid5.h"
#include "platform/db/DataSource.h"
#include "platform/db/Query.h"
#include "platform/db/StoredProc.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DbControls.h"
#include "platform/ui/GridView.h"

class TF_NotasFiscais : public TF_EntryGrid5 {
public:
    // The search panel.
    ui::Panel pnlPesquisa { this, QStringLiteral("pnlPesquisa") };
    ui::Label lblEmpresa { this, QStringLiteral("lblEmpresa"), &pnlPesquisa };
    ui::DBLookupComboBox combo_empresas { this, QStringLiteral("combo_empresas"), &pnlPesquisa };
    ui::Label lblPeriodo { this, QStringLiteral("lblPeriodo"), &pnlPesquisa };
    ui::DateTimePicker AdrockDateTimeEdit1 { this, QStringLiteral("AdrockDateTimeEdit1"), &pnlPesquisa };
    ui::DateTimePicker AdrockDateTimeEdit2 { this, QStringLiteral("AdrockDateTimeEdit2"), &pnlPesquisa };
    ui::GroupBox gbSituacao { this, QStringLiteral("gbSituacao"), &pnlPesquisa };
    ui::CheckBox CkbEmEmissao { this, QStringLiteral("CkbEmEmissao"), &gbSituacao };
    ui::CheckBox CkbEmitidas { this, QStringLiteral("CkbEmitidas"), &gbSituacao };
    ui::CheckBox CkbCanceladas { this, QStringLiteral("CkbCanceladas"), &gbSituacao };
    ui::CheckBox CkbDenegadas { this, QStringLiteral("CkbDenegadas"), &gbSituacao };
    ui::GroupBox gbExportar { this, QStringLiteral("gbExportar"), &pnlPesquisa };
    ui::Button btnXML { this, QStringLiteral("btnXML"), &gbExportar };
    ui::Button btnDanfe { this, QStringLiteral("btnDanfe"), &gbExportar };

    // Tool bar buttons of this form.
    ui::SpeedButton Btn_Edoc { this, QStringLiteral("Btn_Edoc"), &ToolBar1 };
    ui::SpeedButton btnCartaCorrecao { this, QStringLiteral("btnCartaCorrecao"), &ToolBar1 };
    ui::SpeedButton btnHistorico { this, QStringLiteral("btnHistorico"), &ToolBar1 };
    ui::SpeedButton btnEventos { this, QStringLiteral("btnEventos"), &ToolBar1 };

    // The list and the selection buttons under it.
    ui::Panel pnlSelecao { this, QStringLiteral("pnlSelecao") };
    ui::Button btnSelecionarTodos { this, QStringLiteral("btnSelecionarTodos"), &pnlSelecao };
    ui::Button btnDesmarcarTodos { this, QStringLiteral("btnDesmarcarTodos"), &pnlSelecao };
    ui::Button btnInverterSelecao { this, QStringLiteral("btnInverterSelecao"), &pnlSelecao };
    ui::Grid cxGridNotas { this, QStringLiteral("cxGridNotas") };
    ui::GridDBTableView cxDBTNotas { this, QStringLiteral("cxDBTNotas"), &cxGridNotas };

    db::Query Q_Empresa { QString::fromLatin1(kDataBase) };
    db::DataSource DS_Empresa { &Q_Empresa };
    db::StoredProc SP_DESCRICAO_SITUACAO_TELAS { QString::fromLatin1(kDataBase) };
    db::Query Q_ParametrosNFe { QString::fromLatin1(kDataBase) };

    explicit TF_NotasFiscais(ui::Component* AOwner);
    ~TF_NotasFiscais() override;

    void FormShow(ui::Component* Sender) override;
    void FormDestroy(ui::Component* Sender) override;
    void MainTableBeforeOpen(db::Dataset& DataSet);
    void MainTableAfterOpen(db::Dataset& DataSet) override;
    void MainTableAfterPost(db::Dataset& DataSet) override;
    void B_LocalizaClick(ui::Component* Sender) override;
    void B_AlteraClick(ui::Component* Sender) override;
    void btnXMLClick(ui::Component* Sender);
    void btnDanfeClick(ui::Component* Sender);
    void btnSelecionarTodosClick(ui::Component* Sender);
    void btnDesmarcarTodosClick(ui::Component* Sender);
    void btnInverterSelecaoClick(ui::Component* Sender);
    void Btn_EdocClick(ui::Component* Sender);
    void btnCartaCorrecaoClick(ui::Component* Sender);
    void btnEventosClick(ui::Component* Sender);
    void btnHistoricoClick(ui::Component* Sender);

    // The marks: 1 set, 0 cleared, 2 inverted, over every row the grid shows.
    enum class ModoSelecao { Desmarca = 0, Marca = 1, Inverte = 2 };
    void Selecao(ModoSelecao modo);
    // The number of rows in view that are marked.
    int QuantidadeSelecionada() const;
    // Whether the invoice of this ID_NOTA_FISCAL is marked.
    bool Selecionada(qint64 idNotaFiscal) const { return m_marcadas.count(idNotaFiscal) > 0; }
    // The correction letters counted for an invoice: the list's, or the one written back since.
    int QuantidadeCCe(int registro) const;
    void DefineQuantidadeCCe(qint64 idNotaFiscal, int quantidade);

    enum class ModoExportacao { XML, DANFE };
    void Exporta(ModoExportacao modo);

private:
    void montaConsultas();
    void montaGravacao();
    void montaTela();
    void montaColunas();
    void rotulosSituacao();
    // The ID_NOTA_FISCAL of a dataset row; 0 when it has none.
    qint64 idNotaFiscal(int registro) const;
    qint64 idDaLinha(int linha) const;
    int empresaEscolhida() const;
    // The observation columns the detail form changed, written inside the caller's transaction.
    void gravaObservacoes();

    std::unordered_set<qint64> m_marcadas;
    std::unordered_map<qint64, int> m_cce;
};

extern TF_NotasFiscais* F_NotasFiscais;

// "Histórico de alterações Efetuadas..." of one outgoing invoice, opened by "&Histórico".
void MostraHistoricoNotaSaida(ui::Component* dono, double sequencialNota);
