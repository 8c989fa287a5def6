#pragma once

// The correction letters of an invoice sent through the NF-e component of the fiscal components
// in process: the situation query and the event go to the authority through it, the letter's PDF
// comes from it and its e-mails go out through it.

#include <memory>

#include <QString>

#include "platform/fiscal/Component.h"
#include "sales/cce/CartaCorrecaoLista.h"

namespace sys {
class ScopedFolder;
}

class TF_CartaCorrecaoEletronicaComponente : public TF_CartaCorrecaoEletronicaBase {
public:
    // The form's NF-e component, made at each show for the invoice's company.
    std::unique_ptr<fiscal::NfeComponent> fcNFe;
    QString v_mensageiro;
    // Stays empty: nothing of a reply is stripped before its check.
    QString Delimitador;

    explicit TF_CartaCorrecaoEletronicaComponente(ui::Component* AOwner);
    ~TF_CartaCorrecaoEletronicaComponente() override;

    void SetParametroMensageiro(const QString& vparam) override { v_mensageiro = vparam; }
    void FormShow(ui::Component* Sender) override;
    void B_NovoClick(ui::Component* Sender);
    // Preview: the selected letter exported to a PDF and opened; print: the selected letter printed.
    void B_FiltroClick(ui::Component* Sender) override;
    void B_PrintClick(ui::Component* Sender) override;

    // A reply that reports a failure of the component becomes an error with its text.
    void validaException(const QString& retorno) const;

protected:
    void consultarSituacaoNFe() override;
    QString situacaoAutorizada() const override { return QStringLiteral("Autorizada"); }
    void enviarEvento(const fiscal::CorrectionLetter& carta) override;
    void preparaEmail() override;
    void encerraEmail() override;
    void enviaEmail() override;

private:
    // The selected row's access key, checked before it names a file.
    QString chaveSelecionada() const;
    QString xmlSelecionado() const;

    std::unique_ptr<sys::ScopedFolder> m_pastaEmail;
    std::unique_ptr<sys::ScopedFolder> m_pastaPreview;
    QString m_pdfEmail;
    QString m_xmlEmail;
};
