/*
 * Runs GerarBoleto over a selection of four titles and checks which slips are stored, in which
 * order, and how many pages reach the shell. The tests change titulos, armazenados or the
 * parameter maps, script the dialogs they expect, start the run and then read gravados and
 * shell.requests. Dialogs have to be scripted before the run, since it shows them while it works.
 * Two kinds of refusal appear: one throws ui::Abort, while a homologation divergence returns
 * normally with a flag set on the form.
 */
#include "edoc/slips/tests/FixtureBoleto.h"
#include "platform/core/Abort.h"
#include "platform/sys/Paths.h"
#include "testing/PdfReader.h"

#include <gtest/gtest.h>

namespace {

using namespace boleto_teste;

// A run over four titles of the fixture's account, 1001 to 1004.
struct GeracaoBoleto : FixtureBoleto {
    GeracaoBoleto()
    {
        // These columns go into titulo before the copies are made, so the four rows share one set
        // of keys, as linhas needs. The copies are independent: a later change to titulo does not
        // reach titulos.
        titulo["SITUACAO_APROVACAO"] = "A";
        titulo["CODIGO_EMPRESA"] = 1.0;
        titulo["NAO_EMITE_BOLETO_FATURAMENTO"] = 0.0;
        titulo["SUPPLIER_CODIGO_AUTORIZACAO"] = QVariant();
        for (double t : { 1001.0, 1002.0, 1003.0, 1004.0 }) {
            QVariantMap m = titulo;
            m["SEQUENCIAL_TITULO_RECEBER"] = t;
            titulos.push_back(m);
        }
    }

    // A one-page PDF holding the text, as a stored slip.
    QByteArray umPdf(const QString& texto)
    {
        // The text sits inside a PDF string, so it must hold no unbalanced parentheses and no
        // backslash.
        const QString corpo = QStringLiteral("BT /F1 24 Tf 72 720 Td (%1) Tj ET").arg(texto);
        QByteArray p
            = "%PDF-1.4\n1 0 obj\n<< /Type /Catalog /Pages 2 0 R >>\nendobj\n2 0 obj\n<< /Type /Pages "
              "/Kids [3 0 R] /Count 1 >>\nendobj\n3 0 obj\n<< /Type /Page /Parent 2 0 R /MediaBox [0 0 595 "
              "842] /Contents 4 0 R /Resources << /Font << /F1 5 0 R >> >> >>\nendobj\n4 0 obj\n<< /Length ";
        // Length has to be the stream's size in bytes. Counting characters works because Latin-1
        // uses one byte for each: "GUARDADO 1001" gives 24 + 13 + 7 = 44. There is no
        // cross-reference table, so no offsets change with the text.
        p += QByteArray::number(corpo.size()) + " >>\nstream\n" + corpo.toLatin1()
            + "\nendstream\nendobj\n5 0 obj\n<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>\nendobj\n"
              "trailer\n<< /Size 6 /Root 1 0 R >>\n%%EOF\n";
        return p;
    }

    // The pages of the merged file the run printed; empty when it printed nothing.
    QString impresso() const
    {
        if (shell.requests.empty())
            return {};
        return test::pdfText(shell.requests.back().path).simplified();
    }
};

TEST_F(GeracaoBoleto, StoredSlipsAreReusedMissingOnesGeneratedAndTheRunPrintsWhatItAskedFor)
{
    const struct Caso {
        const char* nome;
        std::vector<double> comBoleto;
        int apenasSeNaoExistir;
        bool somenteGerado;
        int faturamento;
        std::vector<double> geradosEsperados;
        int paginasImpressas; // -1: nothing printed
    } casos[] = {
        { "all stored, send only when missing", { 1001, 1002, 1003, 1004 }, 1, false, 0, {}, -1 },
        { "one new last: only it prints", { 1001, 1002, 1003 }, 1, false, 0, { 1004 }, 1 },
        { "new first: it prints though later titles do not ask", { 1002, 1003, 1004 }, 1, false, 0, { 1001 },
            1 },
        { "print everything", { 1001, 1003 }, 0, false, 0, { 1002, 1004 }, 4 },
        { "stored only", { 1001, 1003 }, 0, true, 0, {}, 2 },
        { "invoicing prints nothing", { 1001 }, 0, false, 1, { 1002, 1003, 1004 }, -1 },
    };
    // The cases share one form and one server. Slips generated in one case would count as stored
    // in the next, and both form settings would carry over, so each round clears the maps and sets
    // both again.
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        armazenados.clear();
        gravados.clear();
        shell.requests.clear();
        for (double t : c.comBoleto)
            armazenados[t] = umPdf(QStringLiteral("GUARDADO %1").arg(t));
        form->SetEnviaBoletoApenasSeNaoExistir(c.apenasSeNaoExistir);
        form->Faturamento = c.faturamento;
        // The result is true even when nothing was generated or printed. In "print everything" two
        // stored and two new slips make four pages; in "stored only" the two missing titles are
        // passed over, which leaves two.
        EXPECT_TRUE(
            form->GerarBoleto("M", "N", 0, QDate(2026, 12, 28), "", false, false, false, c.somenteGerado));
        EXPECT_EQ(gravados, c.geradosEsperados);
        if (c.paginasImpressas < 0) {
            EXPECT_TRUE(shell.requests.empty());
        } else {
            // One request for the whole run, since the slips are merged into one file; the
            // assertion also guards the index below.
            ASSERT_EQ(shell.requests.size(), 1u);
            EXPECT_EQ(test::pdfPages(shell.requests[0].path), c.paginasImpressas);
        }
    }
}

TEST_F(GeracaoBoleto, APixFailureLeavesOnlyItsTitleWithoutASlip)
{
    cobranca = { { "QR_CODE_GERAR", "1" }, { "IMPRIME_BOLETO", "1" },
        { "QR_CODE_CHAVE_PIX", "pix@frigorifico" }, { "QR_CODE_CLIENT_SECRET", "s3gr3d0" } };
    // The replies are used in order: 1001 takes the first, 1002 the second with its empty QrCode,
    // and the one marked always serves both 1003 and 1004.
    fiscalServer.expect("Slip.GerarLocationPix")
        .reply(R"({"QrCode":"000201PIX1","idLocation":"1","Location":"loc/1","IdTX":"TX1"})");
    fiscalServer.expect("Slip.GerarLocationPix")
        .reply(R"({"QrCode":"","idLocation":"","Location":"","IdTX":""})");
    fiscalServer.expect("Slip.GerarLocationPix")
        .always()
        .reply(R"({"QrCode":"000201PIX3","idLocation":"3","Location":"loc/3","IdTX":"TX3"})");
    host.expectMessage(
        "ATENÇÃO! O PIX do título 1002 não foi gerado: o título ficou sem boleto.", ui::mrOk, ui::mtWarning);
    EXPECT_TRUE(form->GerarBoleto("M", "I", 0, QDate(2026, 12, 28), "", false, false, false, false));
    // The run goes on past 1002, and the printed file holds just the three slips that were made.
    EXPECT_EQ(gravados, std::vector<double>({ 1001, 1003, 1004 }));
    ASSERT_EQ(shell.requests.size(), 1u);
    EXPECT_EQ(test::pdfPages(shell.requests[0].path), 3);
    // The client secret is among the parameters of this run, so each logged component call is
    // searched for it.
    for (const auto& c : fiscalServer.log())
        EXPECT_FALSE(c.text().contains("s3gr3d0")) << c.text().toStdString();
}

TEST_F(GeracaoBoleto, EachTitleIsCheckedOnItsOwnRowAndARefusalEndsTheRun)
{
    // Index 2 is title 1003, so two titles pass before the refusal. Their slips are already
    // stored, but printing comes after the loop over the titles and is never reached.
    titulos[2]["CONTA_CORRENTE_DEFAULT"] = QVariant();
    host.expectMessage("Não existe Conta Corrente cadastrada no título e nenhuma conta default neste banco!",
        ui::mrOk, ui::mtError);
    EXPECT_THROW(
        form->GerarBoleto("M", "I", 0, QDate(2026, 12, 28), "", false, false, false, false), ui::Abort);
    EXPECT_EQ(gravados, std::vector<double>({ 1001, 1002 })) << "the slips before the refusal stay stored";
    EXPECT_TRUE(shell.requests.empty());
    // A title of an invoice not authorized.
    gravados.clear();
    // The stored slips of the first part are dropped, so 1001 would have to be generated again and
    // its approval state matters. The account of 1003 is restored to leave a single reason for
    // refusal.
    armazenados.clear();
    titulos[2]["CONTA_CORRENTE_DEFAULT"] = "12345";
    titulos[0]["SITUACAO_APROVACAO"] = "P";
    host.expectMessage(
        "Atenção! Não é permitido gerar Boleto de Títulos a Receber originados de Notas de Saída não "
        "autorizada!",
        ui::mrOk, ui::mtError);
    EXPECT_THROW(
        form->GerarBoleto("M", "I", 0, QDate(2026, 12, 28), "", false, false, false, false), ui::Abort);
    EXPECT_TRUE(gravados.empty());
    // None at all.
    titulos.clear();
    host.expectMessage("Não há boletos a serem impressos!", ui::mrOk, ui::mtError);
    EXPECT_THROW(
        form->GerarBoleto("M", "I", 0, QDate(2026, 12, 28), "", false, false, false, false), ui::Abort);
}

TEST_F(GeracaoBoleto, AChangedHomologatedConfigurationRefusesTheTitleBeforeItsNumber)
{
    titulos.resize(1);
    // The count query now answers 2, which is what makes the form treat the title as diverging.
    divergencias = 2;
    host.expectMessage(
        "Chave inválida! Não é possível gerar o boleto porque a parametrização homologada foi alterada!",
        ui::mrOk, ui::mtError);
    // The divergence report opens in a preview, which the script closes with cancel. The user and
    // logo answers below serve that report.
    host.expectForm("TF_Preview", ui::mrCancel);
    server.addResult("^SELECT USER FROM DUAL", { { "USER", FieldType::String } }, { { "CLARA" } });
    server.addResult(
        "^SELECT LOGOTIPO FROM NORVA_FIS", { { "LOGOTIPO", FieldType::Blob } }, { { QVariant() } });
    server.addHandler("FROM NORVA_FIN\\.DIVERGENCIA_HOMOLOGACAO_BOLETO D", [](Call& c) {
        // The report reads the rows of this check only.
        EXPECT_EQ(c.value("SEQUENCIAL_TITULO_RECEBER").toDouble(), 1001);
        EXPECT_EQ(c.value("SEQUENCIAL_CONTA_CORRENTE").toDouble(), 77);
        std::vector<db::Column> colunas;
        Row linha;
        // Each cell holds its own column's name, which is enough for a report of one row. Inside
        // the loop c is the column name and hides the call.
        for (const char* c : { "SEQUENCIAL_CONTA_CORRENTE", "ESPECIE_COBRANCA_DESCRICAO",
                 "SEQUENCIAL_TITULO_RECEBER", "RAZAO_SOCIAL", "BANCO_DESCRICAO", "AGENCIA_DESCRICAO",
                 "CONTA_DESCRICAO", "CAMPO_ALTERADO", "VALOR_ANTIGO", "VALOR_NOVO" }) {
            colunas.push_back({ QString::fromLatin1(c), FieldType::String });
            linha.push_back(QString::fromLatin1(c));
        }
        return Answer::result(colunas, { linha });
    });
    // Unlike the refusals that throw, this one returns true; VDivergenciaHomologacao carries the
    // outcome.
    EXPECT_TRUE(form->GerarBoleto("M", "I", 0, QDate(2026, 12, 28), "", false, false, false, false));
    EXPECT_TRUE(form->VDivergenciaHomologacao);
    EXPECT_TRUE(gravados.empty());
    // The check comes before the number is drawn, so a refused title uses up no slip number.
    EXPECT_EQ(numerosSorteados, 0);
}

} // namespace
