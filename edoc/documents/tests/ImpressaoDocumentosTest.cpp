/*
 * Exercises the form that puts out the documents of a CT-e, whose list of rows comes from a
 * scripted query answered with what the test stored in reports. Templates are filled into real
 * files and handed to a recording shell, and the test reads them back; reports end in a recording
 * print host. The other two kinds go to a manager that only notes the request. The stored queries
 * of a template come from the same server, so a test can swap their text and see it refused.
 */
#include "edoc/documents/ImpressaoDocumentos.h"

#include <QDir>
#include <QTemporaryDir>

#include "edoc/documents/tests/OdtTeste.h"
#include "edoc/support/GerenciadorSubstituto.h"
#include "platform/db/Database.h"
#include "platform/db/scripted/Server.h"
#include "platform/report/Output.h"
#include "platform/sys/Paths.h"
#include "platform/sys/Programs.h"
#include "platform/sys/Shell.h"
#include "platform/ui/Application.h"
#include "platform/ui/Person.h"
#include "platform/ui/ScriptedHost.h"
#include "testing/ZipReader.h"

#include <gtest/gtest.h>

namespace {

using db::FieldType;
using db::scripted::Answer;
using db::scripted::Row;
using ui::person::click;

// One detail band with one field is enough to show that rows arrive. The pipeline must be called
// CTE, like the query scripted below, because the engine keeps each pipeline under its query's
// name.
const char* const kRelatorio
    = "<report name=\"Declaracao\" pipeline=\"CTE\">"
      "<band kind=\"detail\" name=\"ppDetailBand1\" height=\"8\">"
      "<element kind=\"dataText\" name=\"ppNumero\" left=\"0\" top=\"0\" width=\"60\" "
      "height=\"6\" pipeline=\"CTE\" field=\"NUMERO\"/>"
      "</band></report>";

// A manager that records the prints asked of it.
class GerenciadorTeste : public TGerenciadorSubstituto {
public:
    GerenciadorTeste()
        : TGerenciadorSubstituto(Variante::Servidor)
    {
    }
    // Notes the request and whether it was a print or a preview, and produces nothing.
    void imprimeCartaFrete(bool imprimir) override
    {
        pedidos << (imprimir ? "carta imprime" : "carta visualiza");
    }
    void previewAbastecimentoViagem(bool imprimir) override
    {
        pedidos << (imprimir ? "abastecimento imprime" : "abastecimento visualiza");
    }
    QStringList pedidos;
};

// Keeps the text lines of each previewed document, so a test can look for a value whatever its
// position on the page.
struct Relatorios : report::PrintHost {
    std::vector<QStringList> vistos;
    void previewed(const report::Document& d) override { vistos.push_back(report::textLines(d)); }
};

// CT-e 77 (number 1077) and 78 (1078). Template 5 (ODT) has the query CTE, whose rows are the two
// CT-e of key 17, and its detail ITENS; template 6 is a report over CTE.
class ImpressaoDocumentos : public ::testing::Test {
protected:
    db::scripted::Server server;
    db::scripted::Connection connection { server };
    db::Database database { QString::fromLatin1(kDataBase) };
    ui::ScriptedHost host;
    // Each guard refers to the recorder declared just before it, so the recorder has to be built
    // first and outlives its guard.
    sys::RecordingProgramHost programas;
    sys::ScopedProgramHost programasGuarda { programas };
    sys::RecordingShellHost shell;
    sys::ScopedShellHost shellGuarda { shell };
    Relatorios relatorios;
    report::ScopedPrintHost relatoriosGuarda { relatorios };
    GerenciadorTeste* gerenciador = new GerenciadorTeste;
    std::vector<Row> reports;
    // Read each time the template's queries are asked for, so a test can replace the stored
    // command before showing the form.
    QString comandoCte = QStringLiteral("SELECT NUMERO, TRANSPORTADORA, ID_CTE FROM TESTE_CTE");

    ImpressaoDocumentos()
    {
        host.onFailure = [](const QString& f) { ADD_FAILURE() << f.toStdString(); };
        database.Attach(connection);
        programas.programs = QStringList { QStringLiteral("soffice") };
        server.addHandler("'CO' TIPO", [this](db::scripted::Call&) {
            return Answer::result(
                { { "ID_MODELO_DOCUMENTO", FieldType::Float }, { "TIPO" }, { "NOME_ARQUIVO" },
                    { "MODELO", FieldType::Blob }, { "TIPO_DOCUMENTO" }, { "DESCRICAO" },
                    { "ID_CTE", FieldType::Float }, { "SITUACAO" }, { "FORMA_EMISSAO", FieldType::Float },
                    { "NUMERO_DOCUMENTO", FieldType::Float } },
                reports);
        });
        // Any template gets these two queries. CTE has a null master and is top-level; ITENS names
        // CTE as its master and takes ID_CTE as a parameter. Copies are written per top-level row,
        // so only the rows of CTE count for the number of files.
        server.addHandler("FROM NORVA.MODELO_DOCUMENTO_QUERY Q", [this](db::scripted::Call&) {
            return Answer::result({ { "NOME" }, { "COMANDO_SQL" }, { "MASTER" }, { "DESCRICAO" } },
                { { QStringLiteral("CTE"), comandoCte, QVariant(), QStringLiteral("Contrato") },
                    { QStringLiteral("ITENS"),
                        QStringLiteral("SELECT * FROM TESTE_ITENS WHERE ID_CTE = :ID_CTE"),
                        QStringLiteral("CTE"), QStringLiteral("Contrato") } });
        });
        server.addResult("FROM TESTE_CTE",
            { { "NUMERO", FieldType::Float }, { "TRANSPORTADORA" }, { "ID_CTE", FieldType::Float } },
            { { 1077.0, QStringLiteral("RODO CARGAS"), 77.0 },
                { 1078.0, QStringLiteral("RODO CARGAS"), 78.0 } });
        server.addResult("FROM TESTE_ITENS", { { "ITEM" } }, { { QStringLiteral("BOI") } });
        // The insert of the chosen keys is answered with one row affected.
        server.addAffected("CLAUSULA_IN", 1);
    }
    ~ImpressaoDocumentos() override { ui::application().freeOwned(); }

    // One row of the form's list, in the column order of the handler above. The document's number
    // is the key plus 1000, so 77 shows as 1077. The defaults, "A" and 1, pass the situation
    // check; a modelo of 0 leaves the file empty, for the kinds that have no template.
    Row linha(const char* tipo, double modelo, const QString& tipoDocumento, double cte,
        const char* situacao = "A", double forma = 1)
    {
        // The markers are written as entities because they stand inside the XML text of the
        // document, where a bare "<" would open a tag.
        const QByteArray corpo = tipoDocumento == u"R"
            ? QByteArray(kRelatorio)
            : teste::odt("Contrato do CT-e &lt;&lt;NUMERO&gt;&gt; com &lt;&lt;TRANSPORTADORA&gt;&gt;.");
        // The stored name carries folders on purpose: the filled copy must not follow them.
        return { modelo, QString::fromLatin1(tipo), QStringLiteral("..\\modelos\\contrato.odt"),
            modelo ? corpo : QByteArray(), tipoDocumento, QStringLiteral("Contrato"), cte,
            QString::fromLatin1(situacao), forma, cte + 1000 };
    }
};

// A box is enabled only when a row of its kind was found. Situation "E" with form 1 stops the
// print and names the document, 1077; the same situation with form 4 goes through. With the last
// box unchecked, the form asks for a type instead.
TEST_F(ImpressaoDocumentos, TheKindsFoundEnableTheirBoxesAndTheSituationIsChecked)
{
    const QString concluido = QStringLiteral("Processo Concluído!");
    const struct {
        std::vector<Row> linhas;
        bool contrato, declaracao, carta, abastecimento;
        bool desmarca; // every box unchecked before the click
        QString mensagem;
    } casos[] = {
        { { linha("CO", 5, "D", 77), linha("DE", 5, "D", 77), linha("CA", 0, {}, 77),
              linha("AB", 0, {}, 77) },
            true, true, true, true, false, concluido },
        { { linha("CA", 0, {}, 77) }, false, false, true, false, true,
            QStringLiteral("É Necessário Informar um Tipo de Documento!") },
        { { linha("CA", 0, {}, 77, "E", 1) }, false, false, true, false, false,
            QStringLiteral("O CT-e 1077 Não esta com situação Autorizada! Por favor Verifique.") },
        // Issued in contingency, it passes unauthorised.
        { { linha("AB", 0, {}, 77, "E", 4) }, false, false, false, true, false, concluido },
    };
    // One manager serves every case, so its requests add up over the loop and are compared once
    // after it: two from the first case, none from the middle two, one from the last.
    for (const auto& c : casos) {
        SCOPED_TRACE(c.mensagem.toStdString());
        reports = c.linhas;
        TF_eDocImpressaoDocumentos f(gerenciador, gerenciador);
        host.expectForm(QStringLiteral("TF_eDocImpressaoDocumentos"), [&](ui::Form&) {
            EXPECT_EQ(f.chkContrato.Enabled(), c.contrato);
            EXPECT_EQ(f.chkContrato.Checked(), c.contrato);
            EXPECT_EQ(f.chkDeclaracao.Enabled(), c.declaracao);
            EXPECT_EQ(f.chkCartaFrete.Enabled(), c.carta);
            EXPECT_EQ(f.chkAbastecimento.Enabled(), c.abastecimento);
            // The templates are another test's; here only the manager's prints run.
            f.chkContrato.SetChecked(false);
            f.chkDeclaracao.SetChecked(false);
            if (c.desmarca)
                f.chkCartaFrete.SetChecked(false);
            host.expectMessage(c.mensagem, ui::mrOk);
            click(f.B_Visualiza);
            f.Close();
        });
        f.ShowModal();
        EXPECT_TRUE(host.pending().isEmpty()) << host.pending().join(u'\n').toStdString();
    }
    // The first and the last case's prints went to the manager, as previews; no office program ran.
    EXPECT_EQ(gerenciador->pedidos,
        QStringList({ "carta visualiza", "abastecimento visualiza", "abastecimento visualiza" }));
    EXPECT_TRUE(programas.runs.empty());
}

// The contract's copy is filled once per row of its top-level query, under a plain name in our
// own folder; the report template is previewed over the query's pipeline.
TEST_F(ImpressaoDocumentos, TemplatesAreFilledPerRowAndReportsPreviewed)
{
    // Three kinds, three ways out: the contract is filled into files, the declaration is previewed
    // as a report, and the third is asked of the manager.
    reports = { linha("CO", 5, "D", 77), linha("DE", 6, "R", 77), linha("CA", 0, {}, 77) };
    TF_eDocImpressaoDocumentos f(gerenciador, gerenciador);
    host.expectForm(QStringLiteral("TF_eDocImpressaoDocumentos"), [&](ui::Form&) {
        // The preview opens while the click is still being handled, so it is expected from inside
        // the form's handler. It closes at once, which lets the click go on to its final message.
        host.expectForm(QStringLiteral("TF_Preview"), [](ui::Form& p) { p.Close(); });
        host.expectMessage(QStringLiteral("Processo Concluído!"), ui::mrOk);
        click(f.B_Visualiza);
        f.Close();
    });
    f.ShowModal();
    EXPECT_TRUE(host.pending().isEmpty()) << host.pending().join(u'\n').toStdString();
    // CTE answers two rows, so two copies are opened; the detail query ITENS adds none.
    ASSERT_EQ(shell.requests.size(), 2u);
    QStringList textos;
    for (const auto& r : shell.requests) {
        EXPECT_EQ(r.verb, sys::RecordingShellHost::Verb::Open);
        const QFileInfo arquivo(r.path);
        // The stored "..\modelos\contrato.odt" is down to its plain name, followed by the key 77.
        EXPECT_TRUE(arquivo.fileName().startsWith(u"contrato-77-")) << r.path.toStdString();
        EXPECT_TRUE(arquivo.absolutePath().startsWith(QDir::cleanPath(sys::privateTempFolder())));
        // An ODT file is a zip archive with its text in content.xml. The tag "<text:p>" is 8
        // characters long, so the cut below keeps what lies between the first opening and closing
        // tags.
        const QByteArray xml = test::readZip(r.path).at(QStringLiteral("content.xml")).data;
        textos << QString::fromUtf8(
            xml.mid(xml.indexOf("<text:p>") + 8, xml.indexOf("</text:p>") - xml.indexOf("<text:p>") - 8));
    }
    EXPECT_EQ(textos,
        QStringList({ "Contrato do CT-e 1077 com RODO CARGAS.", "Contrato do CT-e 1078 com RODO CARGAS." }));
    ASSERT_EQ(relatorios.vistos.size(), 1u);
    // 1078 is in the second row, so finding it shows that the report went past the first.
    EXPECT_TRUE(relatorios.vistos[0].join(u'\n').contains(u"1078"))
        << relatorios.vistos[0].join(u'\n').toStdString();
    EXPECT_EQ(gerenciador->pedidos, QStringList({ "carta visualiza" }));
    // The insert carries the key 77, not the number 1077.
    for (const auto& e : server.statements("INSERT INTO NORVA.CLAUSULA_IN"))
        EXPECT_EQ(e.params.at(0).value.toDouble(), 77);
}

// A stored command that is not one reading query never runs; a report template in another format
// is refused whole.
TEST_F(ImpressaoDocumentos, StoredCommandsAndFormatsAreChecked)
{
    // The second command starts with SELECT and is refused all the same, because another statement
    // follows it. The third is a good query, so there the refusal comes from the report's bytes
    // alone.
    const struct {
        QString comando;
        QByteArray relatorio;
        QString mensagem;
    } casos[] = {
        { QStringLiteral("DELETE FROM NORVA_FIS.CTE"), kRelatorio,
            QStringLiteral(
                "A consulta \"CTE\" do modelo \"Contrato\" não é uma única consulta de leitura (SELECT) "
                "e não será executada. Verifique o cadastro de modelos!") },
        { QStringLiteral("SELECT 1 FROM DUAL; DROP TABLE X"), kRelatorio,
            QStringLiteral(
                "A consulta \"CTE\" do modelo \"Contrato\" não é uma única consulta de leitura (SELECT) "
                "e não será executada. Verifique o cadastro de modelos!") },
        { QStringLiteral("SELECT NUMERO, TRANSPORTADORA, ID_CTE FROM TESTE_CTE"),
            QByteArray("TPF0\x01ppReport"),
            QStringLiteral("O modelo \"Contrato\" não está no formato de relatório deste sistema e não pode "
                           "ser lido.") },
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.comando.toStdString());
        comandoCte = c.comando;
        Row r = linha("DE", 6, "R", 77);
        // Index 3 is the MODELO column in the order linha uses.
        r[3] = c.relatorio;
        reports = { r };
        // Empties the log, so the last check sees only this case's statements.
        server.clearLog();
        TF_eDocImpressaoDocumentos f(gerenciador, gerenciador);
        host.expectForm(QStringLiteral("TF_eDocImpressaoDocumentos"), [&](ui::Form&) {
            host.expectMessage(c.mensagem, ui::mrOk, ui::mtError);
            click(f.B_Visualiza);
            f.Close();
        });
        f.ShowModal();
        EXPECT_TRUE(host.pending().isEmpty()) << host.pending().join(u'\n').toStdString();
        // Showing the message is not enough: neither refused command may have reached the server.
        EXPECT_TRUE(server.statements("DROP TABLE|DELETE FROM NORVA_FIS").empty());
    }
}

// Both kinds of separator count, and only what follows the last one stays: "/etc/passwd" gives
// "passwd". When nothing usable is left, as for ".." or an empty name, the result is "modelo", so
// a caller always gets a name it can write to.
TEST(NomeArquivoSeguro, KeepsOnlyAPlainName)
{
    EXPECT_EQ(NomeArquivoSeguro(QStringLiteral("..\\..\\Windows\\contrato.odt")), "contrato.odt");
    EXPECT_EQ(NomeArquivoSeguro(QStringLiteral("/etc/passwd")), "passwd");
    EXPECT_EQ(NomeArquivoSeguro(QStringLiteral("..")), "modelo");
    EXPECT_EQ(NomeArquivoSeguro(QString()), "modelo");
}

} // namespace
