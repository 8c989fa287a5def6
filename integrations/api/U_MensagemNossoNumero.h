#pragma once

// The bank-slip number range check of a collection account, run before slips are generated for
// it: a modal message tells the user that the account's range has run out or is about to.

#include <QString>
#include <QVariant>

#include "framework/TF_Single_Form5.h"
#include "platform/ui/Controls.h"

class TF_MensagemNossoNumero : public TF_Single_Form5 {
public:
    // The account the message is about; kept for the opener, the form does nothing with it.
    QVariant SeqNumeroConta;

    ui::Label lblMensagem { this, QStringLiteral("lblMensagem") };
    ui::Label Label1 { this, QStringLiteral("Label1") };

    explicit TF_MensagemNossoNumero(ui::Component* AOwner);
};

// True only when the range of the bank's account has run out (its next number lies beyond the
// range's end); shows the range's message when there is one. A failure answers what was decided
// before it, else false, and shows nothing.
bool VerificaFaixaNossoNumero(const QVariant& ACodigoBanco, const QVariant& ASeqNumeroConta);
// Shows the message form modally over the application and frees it, also when showing fails.
void ExibeMensagemNossoNumero(const QString& AMensagem, const QVariant& ASeqNumeroConta);
