// The in-process MDF-e tab on a real X server: it shows alone over the list that opened it, with its
// operation buttons in their places and captions whole, and closing it gives the list back.

#include <functional>
#include <memory>

#include <QApplication>
#include <QTest>
#include <QTimer>

#include "edoc/native/tests/CenarioMDFeNativo.h"
#include "platform/ui/Form.h"
#include "platform/ui/Screen.h"
#include "testing/TelaTeste.h"

#include <gtest/gtest.h>

namespace {

class MDFeNativoNaTela : public ::testing::Test, public mdfe_teste::CenarioMDFeNativo {
protected:
    std::unique_ptr<ui::Form> lista;
    int m_tentativas = 0;
    std::function<void()> m_confere;
    ui::ScopedExceptionHandler tratador { [](const std::exception& error) {
        ADD_FAILURE() << error.what();
    } };

    void SetUp() override
    {
        if (!ui::screenAvailable())
            GTEST_SKIP() << "no X display (DISPLAY unset or not answering): run under xvfb-run -a";
        lista = tela_teste::listaAtiva(QStringLiteral("Manifestos"));
        ASSERT_TRUE(QTest::qWaitForWindowActive(lista->widget()));
        // What the form's showing reads: the days to the certificate's expiry, the user's printing
        // preference (none, so one is inserted when it closes) and the company's sales parameters.
        using db::FieldType;
        server.addResult("PRG #2691", { { "DIAS", FieldType::Integer } }, { { 120 } });
        server.addResult("NORVA_RH.FUNCIONARIO", { { "ID_ENTIDADE", FieldType::Integer } }, { { 777 } });
        server.addResult("FROM NORVA.USUARIO_PREFERENCIAS UP",
            { { "ID_USUARIO_PREFERENCIAS", FieldType::Float },
                { "UTILIZA_IMPRESSAO_EDOC", FieldType::Integer }, { "IMPRESSORA", FieldType::String },
                { "ID_ENTIDADE", FieldType::Float } },
            {});
        server.addResult(
            "SQ_USUARIO_PREFERENCIAS.NEXTVAL", { { "SEQUENCIAL", FieldType::Float } }, { { 901.0 } });
        server.addAffected("INSERT INTO NORVA.USUARIO_PREFERENCIAS", 1);
        server.addResult("UTILIZA_NFE",
            { { "UTILIZA_NFE", FieldType::Integer }, { "UTILIZA_MONITORAMENTO_VIAGEM", FieldType::Integer },
                { "INTEGRA_SAFE_TRACE", FieldType::Integer } },
            { { 1, 0, 0 } });
        server.addResult("PERMITE_CONTIGENCIA_FSDA", { { "PERMITE", FieldType::Integer } }, { { 1 } });
        fiscal.expect(QStringLiteral("MDFe.StatusDoServicoMDFe"))
            .always()
            .reply(fiscal.replies().statusService(fiscal::DocumentKind::Mdfe, 107));
    }
    // Runs `acao` once the modal form is the active window, else fails; then closes it.
    void quandoAtiva(ui::Form* form, std::function<void()> acao)
    {
        m_confere = [this, form, acao = std::move(acao)] {
            auto* janela = QApplication::activeModalWidget();
            if (janela != form->widget() && ++m_tentativas < 100) {
                QTimer::singleShot(50, [this] { m_confere(); });
                return;
            }
            if (janela != form->widget() || !QTest::qWaitForWindowActive(janela)) {
                ADD_FAILURE() << "the manager never became active";
                form->Close();
                return;
            }
            acao();
            form->Close();
        };
        QTimer::singleShot(100, [this] { m_confere(); });
    }
    void TearDown() override
    {
        lista.reset();
        ui::application().freeOwned();
    }
};

// The tab alone, "DAMDFE" at 350 with Preview under it and Imprime five pixels after Preview; the
// tab's own buttons shown, the others of the bar hidden; the environment and status of the component.
TEST_F(MDFeNativoNaTela, TheTabShowsWithItsButtonsInTheirPlaces)
{
    f = new TF_eDoc_Nativo();
    f->fcMDFe->setUf(QStringLiteral("SP"));
    bool visto = false;
    quandoAtiva(f, [&] {
        tela_teste::confereJanela(f->widget());
        EXPECT_TRUE(f->TabSheetMDFe.TabVisible());
        for (ui::TabSheet* a : { &f->TabSheetNFe, &f->TabSheetCTe, &f->TabSheetNFSe, &f->TabSheetRomaneio })
            EXPECT_FALSE(a->TabVisible()) << a->Name().toStdString();
        EXPECT_EQ(f->LblDanfeDacte.Caption(), QStringLiteral("DAMDFE"));
        EXPECT_EQ(f->LblDanfeDacte.Left(), 350);
        EXPECT_EQ(f->btnPreview.Left(), 350);
        EXPECT_EQ(f->btnImprime.Left(), f->btnPreview.Left() + f->btnPreview.Width() + 5);
        for (ui::Button* b : { &f->btnEnvia, &f->btnResolve, &f->btnPreview, &f->btnImprime, &f->btnExporta,
                 &f->btnEncerra, &f->abaMDFe.btnObservacaoMDFe, &f->abaMDFe.btnInserirCondutor })
            EXPECT_TRUE(b->widget()->isVisible()) << b->Name().toStdString();
        for (ui::Button* b : { &f->btnInutiliza, &f->btnDocumentos, &f->BtnCertificados,
                 &f->btnTermoCompromisso, &f->btnComprovante })
            EXPECT_FALSE(b->widget()->isVisible()) << b->Name().toStdString();
        // Preview and Imprime side by side, neither over the other.
        EXPECT_FALSE(f->btnPreview.widget()->geometry().intersects(f->btnImprime.widget()->geometry()));
        for (ui::Button* b : { &f->btnEncerra, &f->btnReenvia, &f->btnImprime })
            EXPECT_FALSE(
                f->abaMDFe.btnInserirCondutor.widget()->geometry().intersects(b->widget()->geometry()))
                << b->Name().toStdString();
        EXPECT_EQ(f->lblAmbiente.Caption(), QStringLiteral("Homologação"));
        EXPECT_FALSE(f->GroupBoxMotivoContingencia.widget()->isVisible());
        EXPECT_EQ(
            f->comboModo.Items(), QStringList({ QStringLiteral("Normal"), QStringLiteral("Contingência") }));
        visto = true;
    });
    f->gerenciarMDFe();
    EXPECT_TRUE(visto);
    EXPECT_TRUE(QTest::qWaitForWindowActive(lista->widget()));
}

} // namespace
