#pragma once

// The correction letters of an invoice sent through the manager server of the electronic documents
// (a company whose MENSAGEIRO is "M"): the situation query, the event, the e-mails, the preview and
// the print are requests to the server, which keeps the letter; the row stored holds no XML.

#include <memory>

#include <QString>

#include "sales/cce/CartaCorrecaoLista.h"
#include "sales/cce/ManagerCCe.h"

namespace sys {
class ScopedFolder;
}

class TF_CartaCorrecaoEletronica : public TF_CartaCorrecaoEletronicaBase {
public:
    QString v_mensageiro;

    explicit TF_CartaCorrecaoEletronica(ui::Component* AOwner);
    ~TF_CartaCorrecaoEletronica() override;

    void SetParametroMensageiro(const QString& vparam) override { v_mensageiro = vparam; }
    // Preview: the server's PDF of the invoice's letter, fetched and opened; print: the print dialog.
    void B_FiltroClick(ui::Component* Sender) override;
    void B_PrintClick(ui::Component* Sender) override;

    // The address, login line and delimiter, read again from the company's parameters.
    void setarParametrosCookie();
    cce::ConexaoCCe& Conexao() { return m_conexao; }
    QString chaveNota() const;
    // The server's PDF of the invoice's letter, fetched into `pasta` as the key followed by ".pdf".
    QString baixaPdf(const QString& pasta);

protected:
    void consultarSituacaoNFe() override;
    QString situacaoAutorizada() const override { return QStringLiteral("AUTORIZADA"); }
    void enviarEvento(const fiscal::CorrectionLetter& carta) override;
    void gravaCarta(double idCarta, const QString& textoDigitado) override;
    void enviaEmail() override;

private:
    cce::ConexaoCCe m_conexao;
    QString m_resposta; // the last send's whole reply
    std::unique_ptr<sys::ScopedFolder> m_pastaPreview;
};
