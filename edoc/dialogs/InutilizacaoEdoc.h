#pragma once

// "Inutilização": disables a range of NF-e (model 55) or NFS-e numbers that will never be used,
// through the opener's NF-e component or the document manager server, records the accepted range
// with its protocol and lists the ranges disabled before.

#include <QString>

#include "frame/U_NORVA.h"
#include "framework/C_DetailGrid5.h"
#include "platform/db/DataSource.h"
#include "platform/db/Query.h"
#include "platform/db/UpdateSQL.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DbControls.h"
#include "platform/ui/GridDB.h"

class IManagerCallbacks;

namespace inutilizacao {

// The manager server's answer: accepted only with "|102|" and without "EXCEPTION" (this case) nor
// "REJEICAO" or "Rejeição" (any case).
bool RespostaAceita(const QString& resposta);
// What a refusal raises: the text after the reply's second comma.
QString TextoRecusa(const QString& resposta);
struct Protocolo {
    QString numero;
    QString mensagem;
};
// The protocol before the first blank (once "|" and ";" are blanks), and the text after the
// following comma.
Protocolo LeResposta(const QString& resposta);

// The range's checks in order, each showing its message and refusing: first and last number,
// series, the emitter when `exigeEmitente` (the column ID_ENTIDADE_EMIT), the order of the numbers,
// the motive's length.
bool ConfereFaixa(const db::Dataset& registro, bool exigeEmitente);
// An error's text as the dialogs show it (a network failure's own text).
QString TextoDaFalha(const std::exception& e);

// The record of the one new range: reopened by a null id, which matches no row, and appended to.
void AbreLinhaNova(db::Query& registro, const QString& parametroId);

// The clerk's confirmation before a range is sent.
bool ConfirmaInutilizacao();

} // namespace inutilizacao

class TF_Inutilizacao_eDoc : public TF_DetailGrid5 {
public:
    // The one new row being entered (selected by an id never bound, so it opens empty).
    db::Query Q_inutilizacaoEdoc { QString::fromLatin1(kDataBase) };
    db::UpdateSQL Up_inutilizacaoEdoc;
    db::DataSource DS_inutilizacaoEdoc { &Q_inutilizacaoEdoc };
    // The company's earlier disablements of the document kind, newest first.
    db::Query Q_Inutilizacoes { QString::fromLatin1(kDataBase) };
    db::DataSource DS_Inutilizacoes { &Q_Inutilizacoes };

    ui::Panel Panel1 { this, QStringLiteral("Panel1") };
    ui::Label Label1 { this, QStringLiteral("Label1"), &Panel1 };
    ui::DBEdit E_Serie { this, QStringLiteral("E_Serie"), &Panel1 };
    ui::Label Label2 { this, QStringLiteral("Label2"), &Panel1 };
    ui::DBEdit E_NumeroInicial { this, QStringLiteral("E_NumeroInicial"), &Panel1 };
    ui::Label Label3 { this, QStringLiteral("Label3"), &Panel1 };
    ui::DBEdit E_NumeroFinal { this, QStringLiteral("E_NumeroFinal"), &Panel1 };
    ui::Label Label4 { this, QStringLiteral("Label4"), &Panel1 };
    ui::DBEdit E_Motivo { this, QStringLiteral("E_Motivo"), &Panel1 };
    ui::Label Label5 { this, QStringLiteral("Label5"), &Panel1 };
    ui::ComboBox cmbOperacao { this, QStringLiteral("cmbOperacao"), &Panel1 };
    ui::DBGrid DBGrid1 { this, QStringLiteral("DBGrid1") };

    // The opener's call-backs reach its NF-e component; null when none opened it.
    TF_Inutilizacao_eDoc(ui::Component* AOwner, IManagerCallbacks* gerenciador);

    // Non-zero: NFS-e; zero: NF-e. Kept by this dialog alone.
    void setarTipoInutilizacao(double pnota_servico_eletronica);
    void FormShow(ui::Component* Sender);
    // Asks for confirmation, then disables the range.
    void B_GravaClick(ui::Component* Sender);
    void inutiliza();
    void EnviaInutilizacao(const QString& numeroInicial, const QString& numeroFinal, double empresa,
        const QString& serie, const QString& motivo);

private:
    IManagerCallbacks* m_gerenciador;
    double m_notaServico = 0;

    void montaTela();
    void abreLista();
    void novaLinha();
    void gravaLinha(const QString& protocolo, const QStringList* xml);
    void GravaXMLInutilizacao(double id, const QString& xml);
};
