// The conference print of the NF-e generation: one page group per registry key with its invoices and
// items, nothing for a key without registry row, the logo read once, and the printed PDF.

#include <QTemporaryDir>

#include "frame/U_NORVA.h"
#include "framework/U_Preview.h"
#include "platform/db/Database.h"
#include "platform/db/scripted/Server.h"
#include "platform/report/Output.h"
#include "platform/ui/Person.h"
#include "platform/ui/ScriptedHost.h"
#include "printing/purchase/U_NFe.h"
#include "printing/purchase/tests/ConferenciaDados.h"
#include "testing/Golden.h"
#include "testing/PdfReader.h"

#include <gtest/gtest.h>

namespace {

using db::FieldType;
using db::scripted::Answer;
using db::scripted::Call;

// Records what is printed instead of sending it to a queue; a file job writes its PDF.
class ImpressoraGravada : public report::PrintHost {
public:
    bool askPrinter(report::PrintJob& job, int) override
    {
        job.outputFile = arquivo;
        return true;
    }
    void print(const report::Document& document, const report::PrintJob& job) override
    {
        ++impressos;
        if (!job.outputFile.isEmpty())
            report::writePdf(document, job.outputFile);
    }
    QString arquivo;
    int impressos = 0;
};

class Conferencia : public ::testing::Test {
protected:
    void SetUp() override
    {
        banco.Attach(conexao);
        host.onFailure = [](const QString& falha) { ADD_FAILURE() << falha.toStdString(); };
        server.addHandler(QStringLiteral("FROM NORVA_NFE.VW_NFE2 N"), [this](Call&) { return notas(); });
        server.addHandler(QStringLiteral("from norva_nfe.vw_item_nfe2 i"), [](Call& c) {
            const int nota = c.value(QStringLiteral("nota")).toInt();
            return conferencia_dados::itens(nota, nota == 700 ? 2 : 3);
        });
        server.addHandler(QStringLiteral("from norva_nfe.vw_fatura2 f"), [](Call& c) {
            const int nota = c.value(QStringLiteral("nota")).toInt();
            return conferencia_dados::faturas(nota, nota == 700 ? 1 : 2);
        });
        server.addResult(QStringLiteral("SELECT LOGOTIPO FROM NORVA_FIS.EMPRESA"),
            { { QStringLiteral("LOGOTIPO"), FieldType::Blob } }, std::vector<db::scripted::Row> {});
    }

    // The registry rows of the keys under key 2 that have one (700 and 701).
    Answer notas() const
    {
        return conferencia_dados::notas(chaves, [](double chave) { return chave == 700 || chave == 701; });
    }

    // Previews the conference print; the page dump of what the preview laid out.
    QString previa(TF_NFe& nfe, bool& achou, const std::function<void(TF_Preview&)>& joga = {})
    {
        QString dump;
        host.expectForm(QStringLiteral("TF_Preview"), [&](ui::Form& form) {
            auto& p = static_cast<TF_Preview&>(form);
            p.SetBounds(0, 0, 900, 700);
            p.layoutAll();
            dump = p.ppViewer1.document().dump();
            if (joga)
                joga(p);
            else
                p.Close();
        });
        achou = nfe.ImprimeConferencia();
        host.verify();
        return dump;
    }

    std::size_t logos() const { return server.statements(QStringLiteral("SELECT LOGOTIPO FROM")).size(); }

    db::scripted::Server server;
    db::scripted::Connection conexao { server };
    db::Database banco { QString::fromLatin1(kDataBase) };
    ui::ScriptedHost host;
    QList<double> chaves { 700, 0, 701 };
};

TEST_F(Conferencia, TwoNotesPrintTwoGroupsEachOnItsPage)
{
    TF_NFe nfe(nullptr);
    bool achou = false;
    const QString dump = previa(nfe, achou);
    EXPECT_TRUE(achou);
    EXPECT_TRUE(test::matchesDumpGolden(dump, NORVA_GOLDEN("conferencia-duas-notas.txt")));
    EXPECT_TRUE(dump.contains(QStringLiteral("page 2 of 2")));
    // Each group read its own invoices and items.
    EXPECT_EQ(server.statements(QStringLiteral("from norva_nfe.vw_fatura2 f")).size(), 2u);
    EXPECT_EQ(server.statements(QStringLiteral("from norva_nfe.vw_item_nfe2 i")).size(), 2u);

    // The logo is read for the first print only.
    EXPECT_EQ(logos(), 1u);
    previa(nfe, achou);
    EXPECT_EQ(logos(), 1u);
}

TEST_F(Conferencia, AKeyWithoutRegistryRowMakesNoGroup)
{
    chaves = { 0 };
    TF_NFe nfe(nullptr);
    bool achou = true;
    const QString dump = previa(nfe, achou);
    EXPECT_FALSE(achou);
    EXPECT_FALSE(dump.contains(QStringLiteral("Destinatário/Remetente")));
}

TEST_F(Conferencia, PrintedToAFileGivesAPdfWithBothNotes)
{
    QTemporaryDir pasta;
    ImpressoraGravada impressora;
    impressora.arquivo = pasta.filePath(QStringLiteral("conferencia.pdf"));
    report::ScopedPrintHost instalada(impressora);
    TF_NFe nfe(nullptr);
    bool achou = false;
    previa(nfe, achou, [](TF_Preview& p) {
        ui::person::click(p.B_Imprime);
        if (p.Showing())
            p.Close();
    });
    EXPECT_EQ(impressora.impressos, 1);
    const QString texto = test::pdfText(impressora.arquivo);
    EXPECT_TRUE(texto.contains(QStringLiteral("1500"))) << texto.toStdString();
    EXPECT_TRUE(texto.contains(QStringLiteral("1501"))) << texto.toStdString();
}

} // namespace
