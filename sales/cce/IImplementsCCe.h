#pragma once

// What both correction-letter forms offer their callers: the invoice's letters opened modally,
// the send of a new letter from the text form, the e-mail of a letter's XML and the outcome of
// the last send.

#include <QString>

namespace ui {
class Component;
}

class IImplementsCCe {
public:
    virtual ~IImplementsCCe() = default;
    // Shows the invoice's letters modally; qtdeCCe then holds the number of letters stored.
    virtual void gerenciarCCE(int id_nota_fiscal, qint16& qtdeCCe) = 0;
    // Sends a new letter with the text of the text form (Sender).
    virtual void enviarCCE(ui::Component* Sender) = 0;
    // Kept for the contract's callers of CT-e letters; does nothing here.
    virtual void enviarCCE(double idCTeCCe, QString& vMensagem, bool& vErro) = 0;
    virtual void EnviarXMLCCeDestinatario(bool reenviandoEmail) = 0;
    virtual void SetParametroMensageiro(const QString& vparam) = 0;
    // The status code of the last send's answer ("135" registered), empty when it got none.
    virtual QString getcStat() const = 0;
    // Whether the last send's letter went out by e-mail.
    virtual bool getcStatusEmail() const = 0;
};
