// The in-process manager on a real X server: "Imprime" on an authorised note and one in typing
// prints the first through the NF-e component and brings the outcome box up over the manager with
// its text whole; "OK" gives the manager back, and closing the manager gives the list back.

#include <memory>

#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "edoc/native/tests/CenarioImpressaoNativo.h"
#include "platform/ui/Form.h"
#include "platform/ui/Screen.h"
#include "testing/TelaTeste.h"

#include <gtest/gtest.h>

namespace {

using tela_teste::modalAtiva;

using namespace impressao_nativo;

// Joins the scripted printing scenario to a real list window. It needs more answers than the
// scenario gives, because showing the manager reads settings of its own, and those are scripted in
// SetUp before a test opens it.
class ImpressaoNativoNaTela : public ::testing::Test, public CenarioImpressaoNativo {
protected:
    std::unique_ptr<ui::Form> lista;
    // Reports as a failure any exception that reaches the interface's handler, such as one from
    // the "Imprime" click.
    ui::ScopedExceptionHandler tratador { [](const std::exception& error) {
        ADD_FAILURE() << error.what();
    } };

    void SetUp() override
    {
        // Leaves SetUp before the list and the extra answers are made; TearDown copes, as
        // resetting an empty pointer does nothing.
        if (!ui::screenAvailable())
            GTEST_SKIP() << "no X display (DISPLAY unset or not answering): run under xvfb-run -a";
        lista = tela_teste::listaAtiva(QStringLiteral("Notas de Entrada"));
        ASSERT_TRUE(QTest::qWaitForWindowActive(lista->widget()));
        // What showing the manager reads: the user and the printing preference (none kept).
        server.addResult(
            "SELECT USER FROM DUAL", { { "USER", FieldType::String } }, { { QStringLiteral("ESTOQUE01") } });
        server.addResult("NORVA_RH.FUNCIONARIO", { { "ID_ENTIDADE", FieldType::Integer } }, { { 777 } });
        // The columns are described but there are no rows, which is how a user without a stored
        // preference looks to the code.
        server.addResult("FROM NORVA.USUARIO_PREFERENCIAS UP",
            { { "ID_USUARIO_PREFERENCIAS", FieldType::Float },
                { "UTILIZA_IMPRESSAO_EDOC", FieldType::Integer }, { "IMPRESSORA", FieldType::String },
                { "ID_ENTIDADE", FieldType::Float } },
            {});
        // The next sequence value, 901, for a user who has no preference row yet.
        server.addResult(
            "SQ_USUARIO_PREFERENCIAS.NEXTVAL", { { "SEQUENCIAL", FieldType::Float } }, { { 901.0 } });
        // The cells follow the order of the columns: company 3 is the fifth, the 50 days of
        // notification the sixth, and the two file names at the end are null. Changing one list
        // means changing the other.
        server.addResult("P.EDOC_HOST",
            { { "CNPJ", FieldType::String }, { "EDOC_MOTIVOS_CONTINGENCIA", FieldType::String },
                { "ATIVA_CONTROLE_EPEC", FieldType::Integer },
                { "CONTROLE_EPEC_INTERVALO", FieldType::Integer }, { "CODIGO_EMPRESA", FieldType::Float },
                { "QTD_DIAS_NOTIFICACAO", FieldType::Integer }, { "ARQUIVO_LOGO", FieldType::String },
                { "ARQUIVO_RTM", FieldType::String } },
            { { QStringLiteral("11222333000343"), QStringLiteral("Falha na SEFAZ"), 0, 0, 3.0, 50, QVariant(),
                QVariant() } });
        server.addResult("PERMITE_CONTIGENCIA_FSDA", { { "PERMITE", FieldType::Integer } }, { { 1 } });
        server.addResult("UTILIZA_NFE",
            { { "UTILIZA_NFE", FieldType::Integer }, { "UTILIZA_MONITORAMENTO_VIAGEM", FieldType::Integer },
                { "INTEGRA_SAFE_TRACE", FieldType::Integer } },
            { { 1, 0, 0 } });
        server.addResult("PRG #2111", { { "QTD", FieldType::Integer } }, { { 0 } });
        server.addResult("PRG #2691", { { "DIAS", FieldType::Integer } }, { { 200 } });
        fiscal.state.certificateExpiry = QDateTime(QDate(2030, 1, 1), QTime(0, 0));
        // Replies to the NF-e status query every time it is asked, so extra queries do not fail
        // the test.
        fiscal.expect(QStringLiteral("NFe.StatusDoServico"))
            .always()
            .reply(fiscal.replies().statusService(fiscal::DocumentKind::Nfe, 107));
    }
    void TearDown() override { lista.reset(); }
};

TEST_F(ImpressaoNativoNaTela, ThePrintOutcomeShowsOverTheManagerAndGivesItBack)
{
    // Only the first note carries an XML. The second has status "D" and none, so it is the one
    // refused, and the message names it by its number, 2002, and not by its id, 7002.
    notas = { { 7001, 2001, QStringLiteral("A"), nfeXml(2001) }, { 7002, 2002, QStringLiteral("D") } };
    const QString texto
        = kRecusa.arg(2002) + QStringLiteral("\r\nOS outros Documentos Selecionados foram impressos!");
    struct Visto {
        bool textoInteiro = false;
        QStringList botoes;
        bool gerenciadorDeVolta = false;
    } visto;
    // Set before ShowModal, which does not return until the manager closes, so that it runs while
    // the manager is on screen.
    QTimer::singleShot(0, [&] {
        QWidget* gerenciador = modalAtiva(nullptr);
        if (!gerenciador) {
            ADD_FAILURE() << "the manager never became active";
            return;
        }
        // Waits for the outcome box. It is queued before the click on "Imprime" because that click
        // stays blocked until the box is answered.
        QTimer::singleShot(0, [&, gerenciador] {
            QWidget* caixa = modalAtiva(gerenciador);
            if (!caixa) {
                ADD_FAILURE() << "the outcome box never showed";
                return;
            }
            // The carriage return shows as a line break.
            const auto linhas = [](QString t) { return t.remove(u'\r'); };
            // Carriage returns are dropped on both sides, so "\r\n" and "\n" compare equal. The
            // flag becomes true only if the matching label is visible and at least as wide as its
            // minimum hint.
            for (QLabel* l : caixa->findChildren<QLabel*>())
                if (linhas(l->text()) == linhas(texto))
                    visto.textoInteiro = l->isVisible() && l->width() >= l->minimumSizeHint().width();
            QPushButton* ok = nullptr;
            // Keeps the last visible button as the one to click. The later check that the captions
            // are exactly one "OK" confirms that there was no other choice.
            for (QPushButton* b : caixa->findChildren<QPushButton*>())
                if (b->isVisible()) {
                    visto.botoes << b->text().remove(u'&');
                    ok = b;
                }
            // With no visible button the box is closed directly, so the blocked click still
            // returns and the checks report the problem.
            if (ok)
                QTest::mouseClick(ok, Qt::LeftButton);
            else
                caixa->close();
        });
        QTest::mouseClick(f->btnImprime.widget(), Qt::LeftButton);
        // Compared before Close, while the manager is still open: the box must have handed
        // activity back to the same window.
        visto.gerenciadorDeVolta = modalAtiva(nullptr) == gerenciador;
        f->Close();
    });
    f->ShowModal();
    EXPECT_TRUE(visto.textoInteiro);
    EXPECT_EQ(visto.botoes, QStringList { QStringLiteral("OK") });
    EXPECT_TRUE(visto.gerenciadorDeVolta);
    // Two notes were selected but one print reached the component, so the refused note did not
    // stop the authorised one. The assertion guards the index used next.
    ASSERT_EQ(fiscal.prints().size(), 1);
    EXPECT_EQ(fiscal.prints()[0].printer, QStringLiteral("HP Fiscal"));
    // After the manager closes, the list must become the active window again by itself.
    EXPECT_TRUE(QTest::qWaitForWindowActive(lista->widget()));
}

} // namespace
