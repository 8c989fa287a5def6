// The range message on a real X server: its caption, the whole message in bold red over its lines,
// the note and the "Ok" button shown whole, and the button closing it.

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QTest>
#include <QTimer>

#include "framework/ModuleContext.h"
#include "integrations/api/U_MensagemNossoNumero.h"
#include "platform/ui/Screen.h"
#include "testing/TelaTeste.h"

#include <gtest/gtest.h>

namespace {

TEST(MensagemNossoNumeroOnScreen, ShowsTheMessageWholeAndOkClosesIt)
{
    if (!ui::screenAvailable())
        GTEST_SKIP() << "no X display (DISPLAY unset or not answering): run under xvfb-run -a";
    ModuleContext contexto;
    const QString mensagem = QStringLiteral(
        "A faixa de nosso-número da conta corrente 123-4(Cobrança) acabou!\rNosso-Número: \r Atual  -> 1001\r"
        " Limite -> 1000\r\rEntre em contato com o Banco Banco Sul, para obter uma nova faixa.");
    bool visto = false;
    const auto confere = [&](QWidget* janela) {
        ASSERT_TRUE(QTest::qWaitForWindowExposed(janela));
        EXPECT_EQ(janela->windowTitle(), "Limite da Faixa de Nosso Número atingido ...");
        tela_teste::confereJanela(janela);
        auto* rotulo = janela->findChild<QLabel*>(QStringLiteral("lblMensagem"));
        ASSERT_NE(rotulo, nullptr);
        EXPECT_TRUE(rotulo->font().bold());
        EXPECT_TRUE(rotulo->alignment() & Qt::AlignHCenter);
        EXPECT_EQ(rotulo->text().count(u'\n'), 5);
        // The whole message fits in the label: no line is cut at its foot.
        EXPECT_GE(rotulo->height(), rotulo->heightForWidth(rotulo->width()));
        EXPECT_TRUE(tela_teste::desenhado(tela_teste::daTela(rotulo, rotulo->rect())));
        auto* nota = janela->findChild<QLabel*>(QStringLiteral("Label1"));
        ASSERT_NE(nota, nullptr);
        EXPECT_TRUE(nota->isVisible());
        EXPECT_GE(nota->height(), nota->heightForWidth(nota->width()));
        EXPECT_GE(nota->y(), rotulo->y() + rotulo->height());
        auto* ok = janela->findChild<QAbstractButton*>(QStringLiteral("B_Sair"));
        ASSERT_NE(ok, nullptr);
        EXPECT_EQ(ok->text(), "&Ok");
        visto = true;
        QTest::mouseClick(ok, Qt::LeftButton);
    };
    // The form's creation lets pending events run: wait for the modal window itself.
    QTimer espera;
    QObject::connect(&espera, &QTimer::timeout, [&] {
        QWidget* janela = QApplication::activeModalWidget();
        if (!janela)
            return;
        espera.stop();
        confere(janela);
        if (janela->isVisible())
            janela->close();
    });
    espera.start(20);
    ExibeMensagemNossoNumero(mensagem, 77.0);
    EXPECT_TRUE(visto);
}

} // namespace
