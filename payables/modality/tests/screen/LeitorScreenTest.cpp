// The bar-code reader's lights on a real X server: the modality form over the title form, every
// light of the slip and bills sub-tabs lit with "Leitor CodBar ativado" while the station's port is
// open and dark with "Leitor CodBar desativado" once it closes, the light of the sub-tab that shows
// drawn in its colour on the screen and its label shown whole.

#include <QApplication>
#include <QDateTime>
#include <QFontMetrics>
#include <QLabel>
#include <QTest>
#include <QTimer>

#include "frame/U_NORVA.h"
#include "payables/modality/AbasLeiaute.h"
#include "payables/modality/U_Titulo_Pagar_Detalhe_Modalidade.h"
#include "payables/titles/U_Titulo_Pagar.h"
#include "payables/titles/U_Titulo_Pagar_Detalhe.h"
#include "platform/db/Database.h"
#include "platform/sys/Serial.h"
#include "platform/ui/Application.h"
#include "platform/ui/ComPort.h"
#include "platform/ui/Person.h"
#include "platform/ui/Screen.h"
#include "testing/TelaTeste.h"
#include "testing/payables/ServidorTituloPagar.h"

#include <gtest/gtest.h>

namespace {

using namespace tela_teste;

// Every reader light the tabs are built with.
QStringList luzes()
{
    // Read from the layout tables the form is built from, so a light added to a sub-tab joins the
    // checks without being named here.
    QStringList r;
    for (const modalidade::AbaLeiaute* aba : modalidade::abasLeiaute())
        for (const modalidade::SubAba& s : aba->subAbas)
            for (const modalidade::CampoAba& c : s.campos)
                if (c.tipo == modalidade::TipoCampo::Indicador)
                    r << QLatin1String(c.componente);
    return r;
}

// Members are built in declaration order and destroyed in reverse, so the server exists before the
// connection made on it and outlives it.
class LeitorNaTela : public ::testing::Test {
protected:
    db::scripted::Server server;
    db::scripted::Connection connection { server };
    db::Database database { QString::fromLatin1(kDataBase) };
    titulos_teste::ServidorTituloPagar mundo;
    // An exception that reaches the application's handler becomes a failure of the running test.
    ui::ScopedExceptionHandler tratador { [](const std::exception& error) {
        ADD_FAILURE() << error.what();
    } };
    // Whichever port asks gets a scripted link, so the form can open its reader's port on a
    // machine without one.
    ui::ScopedSerialLinks ligacoes { [](ui::ComPort&) {
        return std::make_unique<sys::ScriptedSerialLink>();
    } };

    void SetUp() override
    {
        if (!ui::screenAvailable())
            GTEST_SKIP() << "no X display (DISPLAY unset or not answering): run under xvfb-run -a";
        database.Attach(connection);
        // This belongs to the whole process, so TearDown removes it before another test can see
        // it.
        qputenv("ClientName", "caixa07");
        mundo.configuracao = { { "MOEDA_NACIONAL", 1.0 } };
        mundo.titulo = { { "SEQUENCIAL_TITULO_PAGAR", 4711.0 }, { "NUMERO_TITULO", QStringLiteral("9120/1") },
            { "CODIGO_EMPRESA", 3.0 }, { "CODIGO_EMPRESA_LOCAL", 3.0 }, { "CODIGO_FORNECEDOR", 501.0 },
            { "CODIGO_ESPECIE", QStringLiteral("DUP") }, { "ORIGEM", QStringLiteral("M") },
            { "CODIGO_INDICE", 1.0 }, { "VALOR", 1044.0 },
            { "DATA_EMISSAO", QDateTime(QDate(2024, 5, 8), QTime()) },
            { "DATA_VENCIMENTO_ORIGINAL", QDateTime(QDate(2024, 6, 7), QTime()) },
            { "DATA_VENCIMENTO", QDateTime(QDate(2024, 6, 7), QTime()) } };
        mundo.estacoesLeitor = { { QStringLiteral("COM2"), 9600.0, 8.0, 1.0, QStringLiteral("Nenhum"),
            QStringLiteral("Nenhum") } };
        mundo.instala(server);
    }
    void TearDown() override { qunsetenv("ClientName"); }

    // Each light's state and label, and for the one on the screen its colour and whole caption.
    static void confereLuzes(TF_Titulo_Pagar_Detalhe_Modalidade& m, bool acesas, const QString& naTela)
    {
        const QString texto
            = acesas ? QStringLiteral("Leitor CodBar ativado") : QStringLiteral("Leitor CodBar desativado");
        const QStringList todas = luzes();
        // An empty list would let the loop below pass without checking anything. The number has to
        // change whenever a light joins or leaves the layout.
        EXPECT_EQ(todas.size(), 18);
        for (const QString& nome : todas) {
            SCOPED_TRACE(nome.toStdString());
            auto* luz = m.find<ui::ComLed>(nome);
            // A fatal failure returns from this helper only; the caller goes on and still closes
            // its forms.
            ASSERT_NE(luz, nullptr);
            EXPECT_EQ(luz->State(), acesas);
            EXPECT_EQ(m.find<ui::Label>(QStringLiteral("lbl") + nome)->Caption(), texto);
        }
        auto* luz = m.find<ui::ComLed>(naTela);
        auto* rotulo = m.find<ui::Label>(QStringLiteral("lbl") + naTela);
        // Qt calls a widget visible only when its ancestors are too, so this also proves that the
        // light's sub-tab is the one on show.
        ASSERT_TRUE(luz->widget()->isVisible());
        ASSERT_TRUE(rotulo->widget()->isVisible());
        // Events run for 50 ms so that the repaint reaches the screen before its pixels are read.
        QTest::qWait(50);
        const QImage imagem = daTela(luz->widget(), QRect(QPoint(0, 0), luz->widget()->size()));
        // The centre avoids the light's border. Lit means clearly green: green 200 with red 100
        // passes, while white, with both at 255, fails the margin of 60. Dark means green below
        // 100.
        const QColor centro = imagem.pixelColor(imagem.width() / 2, imagem.height() / 2);
        if (acesas)
            EXPECT_TRUE(centro.green() > 150 && centro.green() > centro.red() + 60)
                << centro.name().toStdString();
        else
            EXPECT_LT(centro.green(), 100) << centro.name().toStdString();
        auto* label = qobject_cast<QLabel*>(rotulo->widget());
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->text(), texto);
        // A label narrower than its text's advance would show it cut, even though text() still
        // returns it whole.
        EXPECT_GE(label->width(), QFontMetrics(label->font()).horizontalAdvance(texto));
        EXPECT_TRUE(desenhado(daTela(label, QRect(QPoint(0, 0), label->size()))));
    }
};

TEST_F(LeitorNaTela, TheLightsAndTheirLabelsFollowTheReadersPort)
{
    // Set only after both rounds of checks, so a callback that gives up early or never runs fails
    // the test at the end.
    bool conferido = false;
    TF_Titulo_Pagar lista(nullptr);
    lista.Q_TituloPagar.ParamByName(QStringLiteral("CHAVE"))->SetAsFloat(4711);
    lista.Q_TituloPagar.Open();
    TF_Titulo_Pagar_Detalhe& titulo = lista.detalhe();
    // Queued before the click on B_Altera, which does not return until the title form closes; the
    // callback runs inside that form's event loop. The modality form is handled the same way one
    // level down.
    QTimer::singleShot(0, [&] {
        if (!QTest::qWaitForWindowActive(titulo.widget())) {
            ADD_FAILURE() << "the title form never became active";
            // Ends the modal form so that the click that opened it returns instead of hanging the
            // test.
            titulo.SetModalResult(ui::mrAbort);
            return;
        }
        ui::person::choose(titulo.PageControl1, titulo.TabSheet4);
        TF_Titulo_Pagar_Detalhe_Modalidade& m = titulo.formModalidade();
        QTimer::singleShot(0, [&] {
            if (!QTest::qWaitForWindowActive(m.widget())) {
                ADD_FAILURE() << "the modality form never became active";
                m.SetModalResult(ui::mrAbort);
                return;
            }
            ui::person::fill(m.DBEdit2, QStringLiteral("1"));
            // Moving the focus away ends the typing in DBEdit2 before the combo box is used.
            ui::person::focus(m.DBEdit1);
            ui::person::choose(*m.find<ui::ComboBox>(QStringLiteral("dbFormaLancamento")),
                QStringLiteral("Liquidação de Títulos do próprio Banco"));
            EXPECT_TRUE(m.ComPortLeitor.Connected());
            confereLuzes(m, true, QStringLiteral("imgLeitorBB"));
            // The port is closed directly, with no other action on the form, so the lights must
            // follow the port itself.
            m.ComPortLeitor.Close();
            confereLuzes(m, false, QStringLiteral("imgLeitorBB"));
            conferido = true;
            // The values typed above are dropped before closing; the title form does likewise once
            // the click that opened this form returns.
            m.MainTable->Cancel();
            m.Close();
        });
        ui::person::click(titulo.SpeedButton1);
        titulo.MainTable->Cancel();
        titulo.Close();
    });
    ui::person::click(lista.B_Altera);
    EXPECT_TRUE(conferido);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

} // namespace
