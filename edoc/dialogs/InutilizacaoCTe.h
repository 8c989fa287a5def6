#pragma once

// "Inutilização CTe": disables a range of CT-e numbers of one issuing carrier of a company through
// the document manager server and records the accepted range with its protocol.

#include <optional>

#include <QString>

#include "edoc/dialogs/InutilizacaoEdoc.h"
#include "edoc/support/EdocTipos.h"
#include "frame/U_NORVA.h"
#include "framework/C_DetailGrid5.h"
#include "framework/NumEdit.h"
#include "platform/db/DataSource.h"
#include "platform/db/Query.h"
#include "platform/db/UpdateSQL.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DbControls.h"
#include "platform/ui/GridDB.h"

namespace inutilizacao {

// The CT-e reply: the protocol before the first blank (once "|" and ";" are blanks), the next word
// dropped, the rest the message.
Protocolo LeRespostaCTe(const QString& resposta);

// The manager's `arquivo` field: the lines "name=value" of the fields before it, each ended by a
// line break, percent-encoded as the manager's bodies are.
QString CampoArquivo(const QList<std::pair<QString, QString>>& campos);

} // namespace inutilizacao

namespace inutilizacao {

// A CT-e carrier entity; empty when none.
struct Emitente {
    QVariant id, codigo;
    QString nome;
};

} // namespace inutilizacao

class TF_Inutilizacao_CTe : public TF_DetailGrid5 {
public:
    // The one new row being entered (selected by an id never bound, so it opens empty).
    db::Query Q_inutilizacaoCTe { QString::fromLatin1(kDataBase) };
    db::UpdateSQL Up_inutilizacaoCTe;
    db::DataSource DS_inutilizacaoCTe { &Q_inutilizacaoCTe };
    // The emitter's earlier disablements, newest first.
    db::Query Q_Inutilizacoes { QString::fromLatin1(kDataBase) };
    db::DataSource DS_Inutilizacoes { &Q_Inutilizacoes };
    // The permitted companies.
    db::Query Q_Empresa { QString::fromLatin1(kDataBase) };
    db::DataSource DS_Empresa { &Q_Empresa };
    // An entity's tax digits and name by its id.
    db::Query Q_BuscaEntidade { QString::fromLatin1(kDataBase) };

    ui::Panel Panel1 { this, QStringLiteral("Panel1") };
    ui::Label Label6 { this, QStringLiteral("Label6"), &Panel1 };
    ui::DBLookupComboBox DBLookupComboBox1 { this, QStringLiteral("DBLookupComboBox1"), &Panel1 };
    ui::Label Label7 { this, QStringLiteral("Label7"), &Panel1 };
    TNumEdit edtEmitente { this, QStringLiteral("edtEmitente"), &Panel1 };
    ui::SpeedButton btnPesquisaEmitente { this, QStringLiteral("btnPesquisaEmitente"), &Panel1 };
    ui::Label Label8 { this, QStringLiteral("Label8"), &Panel1 };
    ui::DBEdit E_NomeEmitente { this, QStringLiteral("E_NomeEmitente"), &Panel1 };
    ui::Label Label1 { this, QStringLiteral("Label1"), &Panel1 };
    ui::DBEdit E_Serie { this, QStringLiteral("E_Serie"), &Panel1 };
    ui::Label Label2 { this, QStringLiteral("Label2"), &Panel1 };
    ui::DBEdit E_NumeroInicial { this, QStringLiteral("E_NumeroInicial"), &Panel1 };
    ui::Label Label3 { this, QStringLiteral("Label3"), &Panel1 };
    ui::DBEdit E_NumeroFinal { this, QStringLiteral("E_NumeroFinal"), &Panel1 };
    ui::Label Label4 { this, QStringLiteral("Label4"), &Panel1 };
    ui::DBEdit E_Motivo { this, QStringLiteral("E_Motivo"), &Panel1 };
    ui::DBGrid DBGrid1 { this, QStringLiteral("DBGrid1") };

    // The emitter the opener handed over (an entity id; 0: the company's own carrier).
    double vEmitente = 0;
    QString ServerURL;
    // A disablement handler the opener may set; the dialog's own send does not call it.
    TEventoInutilizacao vInutilizarCTe;

    explicit TF_Inutilizacao_CTe(ui::Component* AOwner);

    void fncSetEmitente(double emitente) { vEmitente = emitente; }
    void FormShow(ui::Component* Sender);
    void DBLookupComboBox1CloseUp(ui::Component* Sender);
    void btnPesquisaEmitenteClick(ui::Component* Sender);
    void edtEmitenteKeyDown(ui::Component* Sender, ui::Word& Key, ui::ShiftState Shift);
    void edtEmitenteExit(ui::Component* Sender);
    // Asks for confirmation, then disables the range.
    void B_GravaClick(ui::Component* Sender);
    void inutiliza();
    void EnviaInutilizacaoCTe(const QString& numeroInicial, const QString& numeroFinal, double empresa,
        const QString& serie, const QString& motivo);

private:
    // The company's own carrier entity found by the default search (0 when none).
    double m_emitenteEmpresa = 0;

    void montaTela();
    double empresaEscolhida() const;
    void abreLista();
    void novaLinha();
    // The company's carrier by its tax digits; `substitui` puts it into the edit even when the edit
    // holds another emitter (a company chosen in the box).
    void BuscaEmitentePadrao(bool substitui);
    // The company's own CT-e carrier: the one with the company's tax digits.
    inutilizacao::Emitente TransportadoraDaEmpresa() const;
    void gravaLinha(const QString& protocolo);
};
