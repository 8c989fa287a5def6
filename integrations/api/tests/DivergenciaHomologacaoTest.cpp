/*
 * Prints the report of changed bank-slip settings into a preview and compares the pages as text.
 * Each test scripts its query rows with `linhas`, creates the form and calls `previa`, which
 * captures the pages while the preview is open and then closes it. The clock is fixed and the logo
 * is drawn in memory, so the dump is the same on every run.
 */
#include <QBuffer>
#include <QImage>

#include "framework/ModuleContext.h"
#include "framework/U_Preview.h"
#include "integrations/api/U_Rel_DivergenciaHomologacao.h"
#include "platform/db/Database.h"
#include "platform/db/scripted/Server.h"
#include "platform/report/Document.h"
#include "platform/ui/Person.h"
#include "platform/ui/ScriptedHost.h"
#include "testing/Golden.h"

#include <gtest/gtest.h>

namespace {

using db::FieldType;

// Builds a small one-colour PNG in memory, so the logo query has a real image to return and the
// test depends on no image file.
QByteArray logotipo()
{
    QImage imagem(40, 20, QImage::Format_RGB32);
    imagem.fill(Qt::darkBlue);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    imagem.save(&buffer, "PNG");
    return bytes;
}

struct Divergencia : ::testing::Test {
    db::scripted::Server server;
    // Declared after `server` because it is built on it; members are destroyed in reverse order,
    // so the session goes first.
    db::scripted::Connection sessao { server };
    ModuleContext contexto;
    ui::ScriptedHost host;
    // `setClock` hands back the clock it replaces. Keeping that value here installs the fixed time
    // before any form exists and lets the destructor put the old clock back.
    std::function<QDateTime()> relogioAnterior
        = report::setClock([] { return QDateTime(QDate(2024, 5, 20), QTime(10, 15)); });

    Divergencia()
    {
        contexto.database().Attach(sessao);
        // Turns a failure reported by the scripted host into a test failure, which would otherwise
        // not reach the test framework.
        host.onFailure = [](const QString& f) { ADD_FAILURE() << f.toStdString(); };
        server.addResult(
            "^SELECT USER FROM DUAL", { { "USER", FieldType::String } }, { { "FATURAMENTO01" } });
        server.addResult("^SELECT LOGOTIPO FROM NORVA_FIS.EMPRESA", { { "LOGOTIPO", FieldType::Blob } },
            { { logotipo() } });
    }
    // The clock is shared by the whole process, so tests that run later would keep the fixed time
    // without this.
    ~Divergencia() override { report::setClock(relogioAnterior); }

    // The values of a row are matched to the columns by position, so each row needs all ten in
    // this order. Call it before `previa`, since the query runs during printing.
    void linhas(std::vector<db::scripted::Row> rows)
    {
        server.addResult("FROM NORVA_FIN.DIVERGENCIA_HOMOLOGACAO_BOLETO D",
            { { "SEQUENCIAL_CONTA_CORRENTE", FieldType::Float },
                { "ESPECIE_COBRANCA_DESCRICAO", FieldType::String },
                { "SEQUENCIAL_TITULO_RECEBER", FieldType::Float }, { "RAZAO_SOCIAL", FieldType::String },
                { "BANCO_DESCRICAO", FieldType::String }, { "AGENCIA_DESCRICAO", FieldType::String },
                { "CONTA_DESCRICAO", FieldType::String }, { "CAMPO_ALTERADO", FieldType::String },
                { "VALOR_ANTIGO", FieldType::Memo }, { "VALOR_NOVO", FieldType::Memo } },
            std::move(rows));
    }

    // Previews the report as the generation run does and answers the pages shown.
    QString previa(TF_Rel_DivergenciaHomologacao& form)
    {
        QString paginas;
        // The handler is registered first and runs when the report opens its preview. It captures
        // locals by reference, which works because the preview opens and closes inside the print
        // call below.
        host.expectForm(QStringLiteral("TF_Preview"), [&](ui::Form& f) {
            auto& p = static_cast<TF_Preview&>(f);
            // The fixed size comes before the layout, so the viewer does not depend on the size of
            // a real screen.
            p.SetBounds(0, 0, 900, 700);
            p.layoutAll();
            // The pages must be read before Esc closes the preview.
            paginas = p.ppViewer1.document().dump();
            ui::person::press(p, "Esc");
        });
        form.Pr_ImprimeDivergenciaHomologacao();
        host.verify();
        // Printing has to leave the query closed, so that the next print on the same form reads
        // its rows again.
        EXPECT_FALSE(form.Q_DivergenciaHomologacaoBoleto.Active());
        return paginas;
    }
};

TEST_F(Divergencia, PreviewsTheChangedSettingsUnderTheFirstRowsAccount)
{
    // Two rows share account 77 and the third belongs to 78, which shows whose account the header
    // takes. The data also covers a new value of three lines and an empty old value.
    linhas({ { 77.0, "3 - Cobrança Simples", 90112.0, "(01)FRIGORÍFICO SUL LTDA", "41 - BANCO DO SUL",
                 "0450 - CENTRO", "12345-6 - COBRANÇA", "CARTEIRA", "17", "19" },
        { 77.0, "3 - Cobrança Simples", 90112.0, "(01)FRIGORÍFICO SUL LTDA", "41 - BANCO DO SUL",
            "0450 - CENTRO", "12345-6 - COBRANÇA", "OBSERVACAO_BOLETO", "Não receber após o vencimento.",
            "Não receber após o vencimento.\nCobrar multa de 2% após o vencimento.\nJuros de 0,33% ao dia." },
        { 78.0, "4 - Cobrança Registrada", 90113.0, "(01)FRIGORÍFICO SUL LTDA", "1 - BANCO NACIONAL",
            "1200 - PORTO", "555-0 - REGISTRADA", "PREFIXO_BOLETO", "", "09" } });
    TF_Rel_DivergenciaHomologacao form(nullptr);
    const QString paginas = previa(form);
    EXPECT_TRUE(test::matchesDumpGolden(paginas, NORVA_GOLDEN("divergencia-homologacao.txt")));
}

TEST_F(Divergencia, WithoutRowsTheHeaderShowsAloneAndTheLogoLoadsOnceOverTwoPrints)
{
    linhas({});
    TF_Rel_DivergenciaHomologacao form(nullptr);
    const QString primeira = previa(form);
    // The second print uses the same form, so it shows both that nothing is left over from the
    // first and that the logo is kept: one logo query serves two previews.
    const QString segunda = previa(form);
    EXPECT_EQ(primeira, segunda);
    EXPECT_TRUE(primeira.contains("Divergências Homologação Boleto"));
    EXPECT_TRUE(primeira.contains("Espécie Cobrança:"));
    EXPECT_TRUE(primeira.contains("Campo Alterado"));
    EXPECT_EQ(server.statements("^SELECT LOGOTIPO").size(), 1u);
}

} // namespace
