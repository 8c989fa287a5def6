/*
 * Checks the dialog that asks for an invoice number and closes with OK when it equals
 * v_numero_nota. The click handler is called directly on a form that is not shown, and the outcome
 * is read from its modal result and the messages announced to the host.
 */
#include "edoc/dialogs/ValidaNumeroNota.h"

#include "platform/ui/Person.h"
#include "platform/ui/ScriptedHost.h"

#include <gtest/gtest.h>

namespace {

using ui::person::fill;

class ValidaNumeroNota : public ::testing::Test {
protected:
    ValidaNumeroNota()
    {
        host.onFailure = [](const QString& f) { ADD_FAILURE() << f.toStdString(); };
    }
    ui::ScriptedHost host;
};

TEST_F(ValidaNumeroNota, ClosesWithOkOnlyForTheExpectedNumberLeadingZerosAccepted)
{
    struct Caso {
        QString digitado;
        // Doubles as the expected result: with a text, the error must be shown and the form must
        // keep mrNone.
        QString mensagem; // empty: accepted
    };
    // 001234 passes because the comparison is by value, not by text. 1235 is refused with a
    // message quoting both the typed and the expected number.
    const Caso casos[] = {
        { QStringLiteral("1234"), {} },
        { QStringLiteral("001234"), {} },
        { QString(), QStringLiteral("É necessário informar o número da Nota!") },
        { QStringLiteral("1235"),
            QStringLiteral("O Número de Documento informado (1235) não corresponde com a Sequencia "
                           "correta de Numeração das Notas (1234). Por favor, verifique!") },
    };
    for (const Caso& c : casos) {
        // A new form per case starts again from mrNone, so an accepted number cannot colour the
        // next result.
        TF_eDocValidaNumeroNota f(nullptr);
        f.v_numero_nota = 1234;
        if (!c.mensagem.isEmpty())
            host.expectMessage(c.mensagem, ui::mrOk, ui::mtError);
        fill(f.Edit1, c.digitado);
        f.SpeedButton2Click(&f.SpeedButton2);
        EXPECT_EQ(f.ModalResult(), c.mensagem.isEmpty() ? ui::mrOk : ui::mrNone) << c.digitado.toStdString();
    }
    EXPECT_TRUE(host.pending().isEmpty()) << host.pending().join(u'\n').toStdString();
}

TEST_F(ValidaNumeroNota, ATextThatIsNoNumberRaisesTheConversionErrorAndStays)
{
    TF_eDocValidaNumeroNota f(nullptr);
    f.v_numero_nota = 1234;
    fill(f.Edit1, QStringLiteral("12a"));
    // 12a is neither empty nor a wrong number, so no message is announced: the conversion error
    // itself leaves the handler before a modal result is set.
    EXPECT_ANY_THROW(f.SpeedButton2Click(&f.SpeedButton2));
    EXPECT_EQ(f.ModalResult(), ui::mrNone);
}

} // namespace
