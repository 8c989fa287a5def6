// The single-invoice report: the destination company's refusals, the page of an invoice with its
// materials, an invoice without materials, and a cancelled print dialog.

#include "frame/U_NORVA.h"
#include "framework/U_Preview.h"
#include "platform/db/Database.h"
#include "platform/db/Field.h"
#include "platform/db/MemoryDataset.h"
#include "platform/db/scripted/Server.h"
#include "platform/report/Output.h"
#include "platform/report/Report.h"
#include "platform/ui/Person.h"
#include "platform/ui/ScriptedHost.h"
#include "printing/purchase/U_Rel_Nota_Entrada_Unica.h"
#include "testing/Golden.h"

#include <gtest/gtest.h>

namespace {

using db::FieldType;
using db::scripted::Answer;
using db::scripted::Call;

// Stands in for the printer: it declines the dialog until a test sets confirma. Questions and
// printed documents are counted apart, so a declined dialog can be told from one that was never
// shown.
class ImpressoraRecusada : public report::PrintHost {
public:
    bool askPrinter(report::PrintJob&, int) override
    {
        ++perguntas;
        return confirma;
    }
    void print(const report::Document&, const report::PrintJob&) override { ++impressos; }
    bool confirma = false;
    int perguntas = 0;
    int impressos = 0;
};

// Each test starts with its own scripted server, one posted invoice row and a dialog already shown
// on that row.
class RelatorioNota : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The connection is attached before the dialog is built, so that the statements run on
        // banco reach the scripted server.
        banco.Attach(conexao);
        // A failure reported by the host fails the running test at once instead of passing
        // unnoticed.
        host.onFailure = [](const QString& falha) { ADD_FAILURE() << falha.toStdString(); };
        // The report clock stands still, so that a date or time taken from it is the same in the
        // golden page on every run. The previous clock is kept for TearDown.
        relogio = report::setClock([] { return QDateTime(QDate(2026, 12, 28), QTime(10, 15)); });
        for (const auto& [nome, tipo] : std::initializer_list<std::pair<const char*, FieldType>> {
                 { "SEQUENCIAL_NOTA_ENTRADA", FieldType::Float }, { "NOTA_ENTRADA", FieldType::Float },
                 { "CODIGO_EMPRESA", FieldType::Float }, { "RAZAO_SOCIAL_EMPRESA", FieldType::String },
                 { "DATA_ENTRADA", FieldType::DateTime }, { "DATA_EMISSAO", FieldType::DateTime },
                 { "TOTAL_PRODUTOS", FieldType::Float }, { "VALOR_TOTAL", FieldType::Float } })
            nota.AddField(QString::fromLatin1(nome), tipo, 60);
        nota.CreateDataSet();
        nota.Append();
        // Values are set by index, so this list must keep the order of the columns above: index 0
        // fills SEQUENCIAL_NOTA_ENTRADA with 3101, index 1 fills NOTA_ENTRADA with 1501. A column
        // added to one list needs its place in the other.
        const QVariantList valores { 3101.0, 1501.0, 1.0, QStringLiteral("FRIGORÍFICO SÃO JOÃO LTDA"),
            QDateTime(QDate(2026, 12, 21), QTime()), QDateTime(QDate(2026, 12, 20), QTime()), 3512.45,
            3612.45 };
        for (int i = 0; i < valores.size(); ++i)
            nota.Fields(i)->SetValue(valores[i]);
        nota.Post();
        server.addHandler(
            QStringLiteral("FROM NORVA_FIS.EMPRESA WHERE CODIGO_EMPRESA = :CodEmpresa"), [](Call& c) {
                std::vector<std::vector<QVariant>> linhas;
                // Company 2 is the one destination that exists. Another code gets an answer that
                // still has its columns but no row.
                if (c.value(QStringLiteral("CodEmpresa")).toInt() == 2)
                    linhas.push_back({ 2.0, QStringLiteral("FRIGORÍFICO FILIAL NORTE") });
                return Answer::result({ { QStringLiteral("CODIGO_EMPRESA"), FieldType::Float },
                                          { QStringLiteral("RAZAO_SOCIAL"), FieldType::String } },
                    linhas);
            });
        // The report's statement is recognised by the marker comment in its SQL; the asterisks are
        // escaped because the key is a pattern.
        server.addHandler(QStringLiteral("/\\*PRG #1922\\*/"), [this](Call&) {
            std::vector<std::vector<QVariant>> linhas;
            // The flag is read when the statement runs, not when the handler is added, so a test
            // can clear it after SetUp. The three line totals, 1500.00 + 1012.45 + 1000.00, give
            // the 3512.45 of TOTAL_PRODUTOS; keep them in step when changing a material.
            if (comItens)
                linhas
                    = { { 12.0, QStringLiteral("BOI GORDO"), 3.0, 10.0, QStringLiteral("CB"), 1500.0, 148.5 },
                          { 305.0, QStringLiteral("NOVILHA PRECOCE"), 3.0, 6.5, QStringLiteral("CB"), 1012.45,
                              151.25 },
                          { 4410.0, QStringLiteral("SAL MINERAL 25KG"), 12.0, 40.0, QStringLiteral("SC"),
                              1000.0, 24.9 } };
            return Answer::result({ { QStringLiteral("CODIGO_MATERIAL"), FieldType::Float },
                                      { QStringLiteral("NOME_MATERIAL"), FieldType::String },
                                      { QStringLiteral("CODIGO_ALMOXARIFADO"), FieldType::Float },
                                      { QStringLiteral("QUANTIDADE_UND"), FieldType::Float },
                                      { QStringLiteral("UNIDADE_ENTRADA"), FieldType::String },
                                      { QStringLiteral("VALOR_TOTAL"), FieldType::Float },
                                      { QStringLiteral("CUSTO_MEDIO"), FieldType::Float } },
                linhas);
        });
        // The logo query is answered with its column and no row, so the page is produced without
        // an image from the database.
        server.addResult(QStringLiteral("SELECT LOGOTIPO FROM NORVA_FIS.EMPRESA"),
            { { QStringLiteral("LOGOTIPO"), FieldType::Blob } }, std::vector<db::scripted::Row> {});
        // A statement that mentions one of these three words gets a single row with 1.
        server.addHandler(QStringLiteral("PERMISSAO|PRIVILEGIO|DIREITO"), [](Call&) {
            return Answer::result({ { QStringLiteral("N"), FieldType::Float } }, { { 1.0 } });
        });
        // Built last, when the row is posted and the answers are in place: the dialog shows the
        // invoice's number and company without further input.
        dialogo = std::make_unique<TF_Rel_Nota_Entrada_Unica>(nullptr, nota);
        dialogo->Show();
    }
    // The clock is global to the process, so it is put back for the tests that follow.
    void TearDown() override { report::setClock(relogio); }

    // The preview's page dump after the destination is typed and Visualiza pressed.
    QString previa(const QString& destino)
    {
        QString dump;
        // The expectation has to be set before the click, because the preview opens while the
        // click is being handled. The lambda writes to dump by reference, which is still alive
        // then.
        host.expectForm(QStringLiteral("TF_Preview"), [&](ui::Form& form) {
            auto& p = static_cast<TF_Preview&>(form);
            p.SetBounds(0, 0, 900, 700);
            p.layoutAll();
            // The text is taken before Close, while the viewer still has its document.
            dump = p.ppViewer1.document().dump();
            p.Close();
        });
        ui::person::fill(dialogo->EmpresaDestinoID, destino);
        ui::person::click(dialogo->B_Visualiza);
        host.verify();
        return dump;
    }

    // Counts the runs of the report's statement by the same marker as its handler; zero means that
    // no report was started.
    std::size_t relatorios() const { return server.statements(QStringLiteral("/\\*PRG #1922\\*/")).size(); }

    db::scripted::Server server;
    // Declaration order matters here: the connection needs the server already built, and the
    // dialog, declared after nota and banco, is destroyed before them.
    db::scripted::Connection conexao { server };
    db::Database banco { QString::fromLatin1(kDataBase) };
    ui::ScriptedHost host;
    db::MemoryDataset nota;
    std::function<QDateTime()> relogio;
    std::unique_ptr<TF_Rel_Nota_Entrada_Unica> dialogo;
    bool comItens = true;
};

TEST_F(RelatorioNota, TheDialogShowsTheInvoiceAndItsCompany)
{
    EXPECT_EQ(dialogo->Caption(), QStringLiteral("Nota de Entrada"));
    EXPECT_EQ(dialogo->NotaEntradaID.Text(), QStringLiteral("1501"));
    EXPECT_EQ(dialogo->EmpresaOrigemID.Text(), QStringLiteral("1"));
    EXPECT_EQ(dialogo->EmpresaOrigemRazaoSocial.Text(), QStringLiteral("FRIGORÍFICO SÃO JOÃO LTDA"));
    EXPECT_FALSE(dialogo->EmpresaOrigemID.Enabled());
}

// An empty destination, one that does not exist and one that is no number are refused with the
// focus back on the edit and no report.
TEST_F(RelatorioNota, DestinationRefusalsMakeNoReport)
{
    const struct {
        const char* destino;
        const char* texto;
        ui::MsgDlgType tipo;
    } casos[] = {
        { "  ", "A empresa destino deve ser informada!", ui::mtError },
        { "99", "A empresa 99 não existe.", ui::mtWarning },
        { "1x", "A empresa 1x não existe.", ui::mtWarning },
    };
    // One dialog serves all three cases, so each refusal must also leave it ready for the next
    // code.
    for (const auto& caso : casos) {
        host.expectMessage(QString::fromUtf8(caso.texto), ui::mrOk, caso.tipo);
        ui::person::fill(dialogo->EmpresaDestinoID, QString::fromLatin1(caso.destino));
        ui::person::click(dialogo->B_Visualiza);
        host.verify();
        EXPECT_EQ(dialogo->ActiveControl(), &dialogo->EmpresaDestinoID) << caso.destino;
        // No valid company has been typed yet, so a name here could only come from a refused code.
        EXPECT_TRUE(dialogo->EmpresaDestinoRazaoSocial.Text().isEmpty()) << caso.destino;
    }
    EXPECT_EQ(relatorios(), 0u);
    // The look-up statement was prepared once for every code typed.
    EXPECT_EQ(server.statements(QStringLiteral("WHERE CODIGO_EMPRESA = :CodEmpresa")).size(), 1u);
}

TEST_F(RelatorioNota, AnInvoiceWithThreeMaterialsPrintsItsPage)
{
    const QString dump = previa(QStringLiteral("2"));
    EXPECT_EQ(dialogo->EmpresaDestinoRazaoSocial.Text(), QStringLiteral("FRIGORÍFICO FILIAL NORTE"));
    // The golden holds the whole page, so a change to the fixture's row, materials or clock can
    // require a new golden.
    EXPECT_TRUE(test::matchesDumpGolden(dump, NORVA_GOLDEN("nota-entrada-unica.txt")));
    EXPECT_EQ(relatorios(), 1u);
}

TEST_F(RelatorioNota, AnInvoiceWithoutMaterialsShowsItsHeaderAlone)
{
    comItens = false;
    const QString dump = previa(QStringLiteral("2"));
    EXPECT_TRUE(dump.contains(QStringLiteral("\"M A T E R I A I S\"")));
    // The number is accepted with or without a thousands separator.
    EXPECT_TRUE(dump.contains(QStringLiteral("\"1.501\"")) || dump.contains(QStringLiteral("\"1501\"")));
    // The materials heading is printed even without rows; the absence of this field from the dump
    // shows that no material line followed it.
    EXPECT_FALSE(dump.contains(QStringLiteral("QRDBText1")));
}

TEST_F(RelatorioNota, ACancelledPrintDialogPrintsNothing)
{
    ImpressoraRecusada impressora;
    // The host is installed for this scope. impressora is declared first and so outlives the
    // installation.
    report::ScopedPrintHost instalada(impressora);
    ui::person::fill(dialogo->EmpresaDestinoID, QStringLiteral("2"));
    ui::person::click(dialogo->B_Imprime);
    EXPECT_EQ(impressora.perguntas, 1);
    EXPECT_EQ(impressora.impressos, 0);
    // The second click uses the same dialog, which shows that a cancelled print leaves it usable.
    // The counter still stood at 0, so 1 means exactly this print.
    impressora.confirma = true;
    ui::person::click(dialogo->B_Imprime);
    EXPECT_EQ(impressora.impressos, 1);
}

} // namespace
