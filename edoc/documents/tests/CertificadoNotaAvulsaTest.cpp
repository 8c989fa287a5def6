/*
 * Exercises the dialog that prints an invoice's transit guide or sanitary certificate, from the
 * click down to the layout routine found by its name. A scripted server answers the dialog's
 * queries from fixture members, which a test may change before showing the dialog or between
 * clicks. The export table hands out a layout that records in a global list what it could see
 * through the form. Expected forms and messages are queued in the host before the action that
 * raises them; the tests then compare the recorded calls, the server's statement log and the print
 * output.
 */
#include "edoc/documents/CertificadoNotaAvulsa.h"

#include "edoc/documents/GeometriaCertificado.h"
#include "platform/db/Database.h"
#include "platform/db/Field.h"
#include "platform/db/scripted/Server.h"
#include "platform/dotmatrix/Defaults.h"
#include "platform/ui/Application.h"
#include "platform/ui/Person.h"
#include "platform/ui/ScriptedHost.h"

#include <gtest/gtest.h>

namespace {

using db::FieldType;
using db::scripted::Answer;
using db::scripted::Row;
using dotmatrix::TLpp;
using dotmatrix::TTamanhoFonte;
using ui::person::choose;
using ui::person::click;
using Dialogo = TF_Rel_Nota_Avulsa_Certificado_Inspecao;

// What the test layout saw of the dialog when it was called.
struct Chamada {
    QString exportacao;
    bool documentoAberto = false;
    // True when the address handed to the layout is that of the dialog's own form member.
    bool formularioDoDialogo = false;
    int linhas = 0, colunas = 0;
    TLpp lpp = TLpp::Seis;
    TTamanhoFonte fonte = TTamanhoFonte::S10cpp;
    QString serie;
    // -1 is also what the radio group gives with nothing chosen, so a record left unset cannot
    // pass for a guide (0) or a certificate (1).
    int tipo = -1;
    QStringList produtos;
};
// Global because the layout is a plain function that cannot reach the fixture; the fixture's
// constructor empties it before each test.
std::vector<Chamada> chamadas;
// Borrowed, not owned: dialogo() sets it and the fixture's destructor resets it. The layout
// compares the address it receives with a member of this dialog.
Dialogo* dialogoAtual = nullptr;

// The layout of the test module: reads the dialog through the certificate form behind the address
// it receives and prints the products of the report query.
template<const char* Nome> void layoutTeste(HostFormRef* ref)
{
    // The first dereference gives the form reference the dialog holds, the second the form. The
    // static_cast checks nothing at run time, so this layout may only be called with a form that
    // is an ICertificadoInspecao.
    auto& form = static_cast<ICertificadoInspecao&>(**ref);
    dotmatrix::Printer& p = form.ImpressoraMatricial1();
    // The values follow the order of the fields, so a field added to Chamada needs its value at
    // the same place here. They are taken before the loop prints, as the dialog left them for the
    // call.
    Chamada c { QString::fromLatin1(Nome), p.aberto(),
        dialogoAtual && ref == &dialogoAtual->F_Rel_Nota_Avulsa_Certificado_Inspecao, p.TamanhoQteLinhas,
        p.TamanhoQteColunas, p.TamanhoQteLPP, p.FonteTamanhoPadrao, form.edSerie(),
        form.AdrockRadioGroup1_ItemIndex(), {} };
    db::Query& itens = form.Q_RelatorioFrig();
    for (itens.First(); !itens.Eof(); itens.Next()) {
        c.produtos << itens.FieldByName(QStringLiteral("DESCRICAO"))->AsString();
        p.Imp(itens.RecNo(), 1, c.produtos.last());
    }
    chamadas.push_back(c);
}

// Named arrays, because a string literal cannot be a template argument. Each name makes its own
// layoutTeste, which is how a record tells which export ran.
constexpr char kGuiaTeste[] = "ex_impressao_guia_transito_teste";
constexpr char kCertificadoTeste[] = "ex_impressao_certificado_sanitario_teste";

// The test module's own export table: its two exports and, for the geometry cases, every name the
// cases configure, forwarded to the guide's routine.
ExportacaoCertificadoModulo tabela(const QString& nome)
{
    // Tested before the prefix, since this name starts with "ex_" too and would otherwise get the
    // guide's routine.
    if (nome == QLatin1String(kCertificadoTeste))
        return &layoutTeste<kCertificadoTeste>;
    if (nome.startsWith(QLatin1String("ex_")))
        return &layoutTeste<kGuiaTeste>;
    // A name without the prefix, such as "guia_inexistente", has no export.
    return nullptr;
}

struct Visualizacoes : dotmatrix::PreviewHost {
    int vistas = 0;
    bool preview(const dotmatrix::Document&) override
    {
        // Counts the preview and declines it, which is why a preview adds no job to the recorded
        // output.
        ++vistas;
        return false;
    }
};

// Invoice 501 (key) number 9001 of company 3, two goods lines; the session's company is 7.
class CertificadoNotaAvulsa : public ::testing::Test {
protected:
    // The order of the members matters: connection refers to server, and impressao takes saida and
    // visualizacoes, so those must be built first.
    db::scripted::Server server;
    db::scripted::Connection connection { server };
    db::Database database { QString::fromLatin1(kDataBase) };
    ui::ScriptedHost host;
    std::shared_ptr<dotmatrix::RecordingOutput> saida = std::make_shared<dotmatrix::RecordingOutput>();
    std::shared_ptr<Visualizacoes> visualizacoes = std::make_shared<Visualizacoes>();
    dotmatrix::ScopedDefaults impressao { { saida, nullptr, visualizacoes, false } };
    // The handlers read these members when a query runs, not when they are registered, so a new
    // value counts from the next query on.
    QVariant guia = QString::fromLatin1(kGuiaTeste);
    QVariant certificado = QString::fromLatin1(kCertificadoTeste);
    QVariant informaSif = 0;
    QVariant sif = QStringLiteral("1234");
    std::vector<Row> produtos { { QStringLiteral("CARNE BOVINA") }, { QStringLiteral("MIUDOS") } };
    QVariant comestivel = 1;

    CertificadoNotaAvulsa()
    {
        host.onFailure = [](const QString& f) { ADD_FAILURE() << f.toStdString(); };
        database.Attach(connection);
        chamadas.clear();
        server.addHandler(
            "^SELECT imprime_guia_transito FROM NORVA.CONFIG_NORVA", [this](db::scripted::Call&) {
                return Answer::result({ { "imprime_guia_transito" } }, { { guia } });
            });
        server.addHandler(
            "^SELECT imprime_certificado_inspecao FROM NORVA.CONFIG_NORVA", [this](db::scripted::Call&) {
                return Answer::result({ { "imprime_certificado_inspecao" } }, { { certificado } });
            });
        server.addResult("SELECT IMPRIME_DADOS_CERTIFICADO, CODIGO_EMPRESA",
            { { "IMPRIME_DADOS_CERTIFICADO", FieldType::Float }, { "CODIGO_EMPRESA", FieldType::Float } },
            { { 1.0, 3.0 } });
        // The print parameters are asked for with the invoice's company, 3, and the inspection
        // number below with the session's, 7. As the two differ, mixing them up fails the test.
        server.addHandler("PRG#6005", [this](db::scripted::Call& c) {
            EXPECT_EQ(c.value("CODIGO_EMPRESA").toInt(), 3);
            return Answer::result(
                { { "SERIE", FieldType::Float }, { "GRAUS", FieldType::Float }, { "VIAS", FieldType::Float },
                    { "INFORMAR_NUMERO_SIF", FieldType::Float } },
                { { 2.0, 4.0, 5.0, informaSif } });
        });
        server.addResult("PKG_NORVA.Get_Empresa", { { "EMPRESA", FieldType::Float } }, { { 7.0 } });
        server.addHandler("^SELECT SIF FROM NORVA_FIS.EMPRESA", [this](db::scripted::Call& c) {
            EXPECT_EQ(c.value("CODIGO_EMPRESA").toInt(), 7);
            return Answer::result({ { "SIF" } }, { { sif } });
        });
        server.addHandler("--GESTÃO VENDAS", [this](db::scripted::Call& c) {
            // Both queries name their parameter NOTA_SAIDA, but the report takes the invoice's
            // key, 501, and the edible check further down its number, 9001.
            EXPECT_EQ(c.value("NOTA_SAIDA").toDouble(), 501.0);
            return Answer::result({ { "DESCRICAO" } }, produtos);
        });
        server.addHandler("PRG#8939", [this](db::scripted::Call& c) {
            EXPECT_EQ(c.value("NOTA_SAIDA").toDouble(), 9001.0);
            std::vector<Row> linhas;
            // An invalid value gives no row at all, which is not the same as a row holding 0:
            // without a row the check aborts the print, with 0 the print goes on.
            if (comestivel.isValid())
                linhas.push_back({ comestivel });
            return Answer::result({ { "COMESTIVEL", FieldType::Float } }, linhas);
        });
    }
    ~CertificadoNotaAvulsa() override
    {
        // The body of a destructor runs before the members go, so forms still owned by the
        // application are freed while the database and the server exist.
        dialogoAtual = nullptr;
        ui::application().freeOwned();
    }

    // Builds the dialog for key 501, number 9001, company 3 and notes it as the current one. The
    // caller owns it and must keep it alive while layouts may run.
    std::unique_ptr<Dialogo> dialogo(TabelaExportacoesModulo exportacoes = &tabela)
    {
        auto d = std::make_unique<Dialogo>(
            nullptr, NotaAvulsaCertificado { 501, 9001, 3 }, std::move(exportacoes));
        dialogoAtual = d.get();
        return d;
    }

    // Shows the dialog and runs the person's part on it; the dialog is closed afterwards.
    void mostra(Dialogo& d, const std::function<void()>& pessoa)
    {
        // The expectation only queues the handler; ShowModal runs it and returns after Close, so
        // the captured references stay valid. Anything still pending afterwards, such as a message
        // that was expected and never shown, fails the test.
        host.expectForm(QStringLiteral("TF_Rel_Nota_Avulsa_Certificado_Inspecao"), [&](ui::Form&) {
            pessoa();
            d.Close();
        });
        d.ShowModal();
        EXPECT_TRUE(host.pending().isEmpty()) << host.pending().join(u'\n').toStdString();
    }

    // How many times the report query has run in this test so far.
    int relatorios() const { return int(server.statements("--GESTÃO VENDAS").size()); }
};

// An INFORMAR_NUMERO_SIF of 1 shows the number's box and label and loads the number, or an empty
// text when the company has none; 0 and null hide both and leave the text empty.
TEST_F(CertificadoNotaAvulsa, ShowingTakesTheCompanysParametersAndTheInspectionNumberWhenAsked)
{
    const struct {
        QVariant informa, sif;
        bool visivel;
        QString texto;
    } casos[] = {
        { 1, QStringLiteral("1234"), true, QStringLiteral("1234") },
        { 1, QVariant(), true, QString() },
        { 0, QStringLiteral("1234"), false, QString() },
        { QVariant(), QStringLiteral("1234"), false, QString() },
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.informa.toString().toStdString());
        informaSif = c.informa;
        sif = c.sif;
        auto d = dialogo();
        // A leftover text, so that an empty box afterwards proves it was cleared and not merely
        // never filled.
        d->EdtSif.SetText(QStringLiteral("antigo"));
        mostra(*d, [&] {
            EXPECT_EQ(d->edSerie.Text(), u"2");
            EXPECT_EQ(d->edGrau1.Text(), u"4");
            EXPECT_EQ(d->edVias.Value(), 5);
            EXPECT_EQ(d->EdtSif.Visible(), c.visivel);
            EXPECT_EQ(d->LblSIF.Visible(), c.visivel);
            EXPECT_EQ(d->EdtSif.Text(), c.texto);
            EXPECT_EQ(d->rgTipoDocumento.ItemIndex(), -1);
            // The print parameters are closed again, the printed-data check stays open for the layouts.
            EXPECT_FALSE(d->Q_Parametro_Impressao.Active());
            EXPECT_TRUE(d->Q_Verifica_Imprime_Dados.Active());
        });
    }
}

// The refusals come at different depths. Without a document type the report query does not run at
// all (count 0); without products it runs once and its empty result ends the print (count 1).
// Neither reaches a layout or leaves a job.
TEST_F(CertificadoNotaAvulsa, RefusesAPrintWithoutDocumentTypeOrWithoutProducts)
{
    auto d = dialogo();
    mostra(*d, [&] {
        host.expectMessage(
            QStringLiteral("Informe o tipo de Documento para imprimir!"), ui::mrOk, ui::mtInformation);
        click(d->B_Imprime);
        EXPECT_EQ(relatorios(), 0);

        // A invoice not issued ('I') has no report rows.
        produtos.clear();
        choose(d->rgTipoDocumento, 1);
        host.expectMessage(QStringLiteral("Não há produtos para imprimir!"), ui::mrOk, ui::mtError);
        click(d->B_Visualiza);
        EXPECT_EQ(relatorios(), 1);
        EXPECT_FALSE(d->ImpressoraMatricial1.aberto());
    });
    EXPECT_TRUE(chamadas.empty());
    EXPECT_TRUE(saida->jobs().empty());
}

// Prints the certificate (1) and then previews the guide (0), so the first record is the
// certificate's and the last the guide's. The printer is open inside the layout and closed at the
// end, so opening and closing are the dialog's work, not the layout's.
TEST_F(CertificadoNotaAvulsa, TheLayoutReadsTheDialogThroughTheAddressItIsGivenWithTheDocumentOpen)
{
    auto d = dialogo();
    mostra(*d, [&] {
        choose(d->rgTipoDocumento, 1);
        click(d->B_Imprime);
        // A failed ASSERT leaves only this lambda; mostra still closes the dialog, and the test
        // goes on after it.
        ASSERT_EQ(chamadas.size(), 1u);
        EXPECT_EQ(visualizacoes->vistas, 0);
        choose(d->rgTipoDocumento, 0);
        click(d->B_Visualiza);
        EXPECT_EQ(visualizacoes->vistas, 1);
    });
    ASSERT_EQ(chamadas.size(), 2u);
    const Chamada& c = chamadas.front();
    EXPECT_EQ(c.exportacao, QLatin1String(kCertificadoTeste));
    EXPECT_TRUE(c.documentoAberto);
    EXPECT_TRUE(c.formularioDoDialogo);
    EXPECT_EQ(c.serie, u"2");
    EXPECT_EQ(c.tipo, 1);
    EXPECT_EQ(c.produtos, QStringList({ "CARNE BOVINA", "MIUDOS" }));
    EXPECT_EQ(chamadas.back().exportacao, QLatin1String(kGuiaTeste));
    EXPECT_EQ(chamadas.back().tipo, 0);
    // The printed job was closed after the call and reached the output; the preview was declined.
    ASSERT_EQ(saida->jobs().size(), 1u);
    EXPECT_TRUE(saida->dump().contains(u"CARNE BOVINA"));
    EXPECT_FALSE(d->ImpressoraMatricial1.aberto());
}

// Three ways to have no layout: a blank or null name, a name the table does not know, and good
// names with no table behind them. Each document type ends in its own message, with the printer
// closed and the dialog still on screen.
TEST_F(CertificadoNotaAvulsa, AMissingLayoutEndsInTheDocumentsMessageAndTheDialogStays)
{
    const struct {
        QVariant guia, certificado;
        bool comTabela;
    } casos[] = {
        { QStringLiteral("  "), QVariant(), true },
        { QStringLiteral("guia_inexistente"), QStringLiteral("certificado_inexistente"), true },
        // The purchase module exports no layout: every print ends in its message.
        { QString::fromLatin1(kGuiaTeste), QString::fromLatin1(kCertificadoTeste), false },
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.guia.toString().toStdString());
        guia = c.guia;
        certificado = c.certificado;
        auto d = dialogo(c.comTabela ? TabelaExportacoesModulo(&tabela) : TabelaExportacoesModulo());
        mostra(*d, [&] {
            choose(d->rgTipoDocumento, 0);
            host.expectMessage(
                QStringLiteral("Não foi possível executar a impressão da(s) guia(s) de transito!"), ui::mrOk,
                ui::mtError);
            click(d->B_Imprime);
            choose(d->rgTipoDocumento, 1);
            host.expectMessage(
                QStringLiteral("Não foi possível executar a impressão do(s) certificado(s) sanitário!"),
                ui::mrOk, ui::mtError);
            click(d->B_Imprime);
            EXPECT_TRUE(d->Visible());
            EXPECT_FALSE(d->ImpressoraMatricial1.aberto());
        });
    }
    EXPECT_TRUE(chamadas.empty());
}

// The geometry is read from the layout's record, so it is what the printer held at the call. Case
// counts in a name: "Celtrine" gives 48 by 133, "CelTrine" the guide's default of 44 by 136. For
// "skel_davor" the edible answer decides as well: 1 gives 63 by 140 at Oito, 0 the default.
TEST_F(CertificadoNotaAvulsa, TheLayoutNamedSetsThePageGeometryByItsExactName)
{
    using G = GeometriaPagina;
    const struct {
        int tipo;
        const char* nome;
        QVariant comestivel; // the edible check's row; invalid: not asked
        G esperada; // as the component holds it when the layout runs (design: 44, 142, 6, 17)
    } casos[] = {
        { 0, "ex_impressao_guia_transito_norbesca_cobrelli", {},
            { 57, 155, TLpp::Oito, TTamanhoFonte::S20cpp } },
        { 0, "ex_ImpressaoGuiaTransitoCeltrine", {}, { 48, 133, TLpp::Seis, TTamanhoFonte::S17cpp } },
        // The sales module's own spellings match no row: the default geometry.
        { 0, "ex_ImpressaoGuiaTransitoCelTrine", {}, { 44, 136, TLpp::Seis, TTamanhoFonte::S17cpp } },
        { 0, "ex_impressao_guia_transito_skeldavor", {}, { 44, 136, TLpp::Seis, TTamanhoFonte::S17cpp } },
        { 0, "ex_impressao_guia_transito_calunde_para", {}, { 51, 136, TLpp::Seis, TTamanhoFonte::S17cpp } },
        { 0, "ex_impressao_guia_transito_skel_davor", 1, { 63, 140, TLpp::Oito, TTamanhoFonte::S17cpp } },
        { 0, "ex_impressao_guia_transito_skel_davor", 0, { 44, 136, TLpp::Seis, TTamanhoFonte::S17cpp } },
        { 0, "ex_impressao_guia_transito_pimbor_alimentos", 0,
            { 44, 136, TLpp::Seis, TTamanhoFonte::S17cpp } },
        { 1, "ex_impressao_certificado_sanitario_calunde_para", {},
            { 51, 142, TLpp::Seis, TTamanhoFonte::S17cpp } },
        { 1, "ex_impressao_certificado_sanitario_orquendo", {},
            { 64, 160, TLpp::Oito, TTamanhoFonte::S17cpp } },
        { 1, "ex_impressao_certificado_sanitario_skeldavor", {},
            { 44, 142, TLpp::Seis, TTamanhoFonte::S17cpp } },
        { 1, "ex_impressao_certificado_sanitario_Orquendo", {},
            { 44, 142, TLpp::Seis, TTamanhoFonte::S17cpp } },
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        // Emptied for each case, so that front() below is this case's call.
        chamadas.clear();
        (c.tipo == 0 ? guia : certificado) = QString::fromLatin1(c.nome);
        comestivel = c.comestivel;
        // The statement log runs on over the cases, so the edible check is counted as a
        // difference: one more when the name asks for it, otherwise none.
        const auto edible = server.statements("PRG#8939").size();
        // A new dialog for each case, because the geometry set by one print stays on the dialog's
        // printer for the next.
        auto d = dialogo();
        mostra(*d, [&] {
            choose(d->rgTipoDocumento, c.tipo);
            click(d->B_Imprime);
        });
        ASSERT_EQ(chamadas.size(), 1u);
        const Chamada& r = chamadas.front();
        // The extra parentheses keep the macro from splitting its arguments at the commas inside
        // the braces.
        EXPECT_EQ((G { r.linhas, r.colunas, r.lpp, r.fonte }), c.esperada);
        EXPECT_EQ(server.statements("PRG#8939").size() - edible, c.comestivel.isValid() ? 1u : 0u);
    }
}

// The guide previewed first sets 155 columns and Oito. The certificate's name has no geometry of
// its own, so it sets 44 lines and leaves the rest: 44, 155, Oito, where a fresh dialog would give
// 44, 142, Seis.
TEST_F(CertificadoNotaAvulsa, TheCertificateKeepsWhatTheGuideSetAndTheEdibleCheckCanAbort)
{
    certificado = QStringLiteral("ex_impressao_certificado_sanitario_outro");
    guia = QStringLiteral("ex_impressao_guia_transito_norbesca");
    auto d = dialogo();
    mostra(*d, [&] {
        choose(d->rgTipoDocumento, 0);
        click(d->B_Visualiza);
        choose(d->rgTipoDocumento, 1);
        click(d->B_Imprime);
        // No product row for the edible check: nothing more is printed.
        guia = QStringLiteral("ex_impressao_guia_transito_skel_davor");
        comestivel = QVariant();
        choose(d->rgTipoDocumento, 0);
        host.expectMessage(QStringLiteral("Não há produtos para imprimir!"), ui::mrOk, ui::mtError);
        click(d->B_Imprime);
    });
    // Still two after three clicks: the last one ended in the message before any layout was
    // called.
    ASSERT_EQ(chamadas.size(), 2u);
    EXPECT_EQ(chamadas[1].linhas, 44);
    EXPECT_EQ(chamadas[1].colunas, 155);
    EXPECT_EQ(chamadas[1].lpp, TLpp::Oito);
}

// The guide's name decides the query even though a certificate is printed, and the blanks around
// it do not matter. Once guia is back to the plain name, a second print from the same dialog still
// runs the query with CODIGO_PRODUTO_SIF, so both logged statements must carry it.
TEST_F(CertificadoNotaAvulsa, TheDravoGuideSwitchesTheReportToTheQueryWithTheProductCodeForGood)
{
    guia = QStringLiteral(" ex_impressao_guia_transito_dravo ");
    auto d = dialogo();
    mostra(*d, [&] {
        choose(d->rgTipoDocumento, 1);
        click(d->B_Imprime);
        guia = QString::fromLatin1(kGuiaTeste);
        click(d->B_Imprime);
    });
    const auto relatorio = server.statements("--GESTÃO VENDAS");
    ASSERT_EQ(relatorio.size(), 2u);
    for (const auto& s : relatorio) {
        EXPECT_TRUE(s.text.contains(u"CODIGO_PRODUTO_SIF"));
        EXPECT_FALSE(s.text.contains(u"DATA_EMISSAO"));
    }
}

} // namespace
