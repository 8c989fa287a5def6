/*
 * Runs the form's slip generation against a scripted database, with the web API replaced by two
 * recording calls. The fixture keeps the titles in memory: the statement handlers filter them by
 * the key lists, which are rebuilt from the log of statements already sent, and the bank number
 * handler writes back to them, so a later opening sees what an earlier step changed. Tests change
 * the fixture's fields, call the form and then look at the recorded titles, the shell's requests,
 * the coloured log lines and the cleanup. The handlers read those fields at each call, so they can
 * also be changed between two runs of one form.
 */
#include <algorithm>
#include <set>

#include <QRegularExpression>

#include "edoc/dialogs/MensagemBoleto.h"
#include "edoc/native/tests/CenarioNativo.h"
#include "edoc/slips/U_EdocImpressaoBoleto.h"
#include "platform/sys/Shell.h"
#include "platform/ui/Person.h"

#include <gtest/gtest.h>

namespace {

using namespace nativo_teste;

struct Titulo {
    int id;
    int notaSaida; // 8101 is note 5101's outgoing invoice
    // "." is a title that still lacks its bank number: the run asks for one for such titles, and
    // for none when the field holds "0001".
    QString nossoNumero = QStringLiteral(".");
};

// A one-page PDF, as the API's stored slip.
QByteArray umPdf()
{
    // The stream's length is taken from this text further down, so the text can change without
    // making /Length wrong.
    const QByteArray corpo = "BT /F1 24 Tf 72 720 Td (Boleto) Tj ET";
    return "%PDF-1.4\n1 0 obj\n<< /Type /Catalog /Pages 2 0 R >>\nendobj\n2 0 obj\n<< /Type /Pages "
           "/Kids [3 0 R] /Count 1 >>\nendobj\n3 0 obj\n<< /Type /Page /Parent 2 0 R /MediaBox [0 0 595 "
           "842] /Contents 4 0 R /Resources << /Font << /F1 5 0 R >> >> >>\nendobj\n4 0 obj\n<< /Length "
        + QByteArray::number(corpo.size()) + " >>\nstream\n" + corpo
        + "\nendstream\nendobj\n5 0 obj\n<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>\nendobj\n"
          "trailer\n<< /Size 6 /Root 1 0 R >>\n%%EOF\n";
}

// Note 5101 authorised on the NF-e tab, its outgoing invoice's titles and those of a second
// invoice of the same loads; the web API and the PDFs' fetch stand in as calls.
class BoletosNativo : public ::testing::Test, public CenarioNativo {
protected:
    // Two titles on the current note's invoice and one on another, so that a run by note (91 and
    // 92) can be told from a run by load (91, 92 and 93).
    std::vector<Titulo> titulos { { 91, 8101 }, { 92, 8101 }, { 93, 8102 } };
    // Titles whose bank number the database refuses.
    std::set<int> falhaNossoNumero;
    // A null string makes the account's query return no row at all, which is not the same as a row
    // with an empty type.
    QString remessa = QStringLiteral("PG");
    QVariant pendentes = 0;
    std::vector<int> incluidos;
    int processados = 0;
    sys::RecordingShellHost shell;
    // Declared after the recorder it installs, so it is destroyed first and the recorder outlives
    // its use.
    sys::ScopedShellHost usaShell { shell };

    BoletosNativo()
    {
        notas = { { 5101, chave(5101), QStringLiteral("A") } };
        server.addResult("pkg_erro.MENSAGEM_PKG", { { "mensagem", FieldType::String } }, {});
        server.addResult(
            "CALCULO_FATURAMENTO", { { "VALOR", FieldType::String } }, { { QStringLiteral("N") } });
        server.addResult("calculo_mora FROM", { { "calculo_mora", FieldType::String } }, { { QString() } });
        server.addResult("calculo_multa FROM", { { "calculo_multa", FieldType::String } }, { { QString() } });
        server.addHandler("PRG #4615\\*", [this](db::scripted::Call&) {
            std::vector<std::vector<QVariant>> r;
            if (!remessa.isNull())
                r.push_back({ remessa });
            return Answer::result({ { "TIPO_REMESSA", FieldType::String } }, r);
        });
        server.addResult("PRG #4611\\*", { { "SEQUENCIAL_NOTA_SAIDA", FieldType::Integer } }, {});
        server.addResult(
            "DEVOLUCAO_ENTRADA_BOLETO", { { "DEVOLUCAO_ENTRADA_BOLETO", FieldType::Integer } }, {});
        // Answers for the current note only, hence the fixed invoice 8101; title 93 can reach a
        // run only through the load's invoices.
        server.addHandler("PRG #3072\\*", [this](db::scripted::Call& c) {
            EXPECT_EQ(c.value(QStringLiteral("ID_NOTA_FISCAL")).toInt(), 5101);
            std::vector<std::vector<QVariant>> r;
            for (const Titulo& t : titulos)
                if (t.notaSaida == 8101)
                    r.push_back({ t.id });
            return Answer::result({ { "SEQUENCIAL_TITULO_RECEBER", FieldType::Integer } }, r);
        });
        // Load 901 comes unticked (SEL 0), yet the load tab's run is expected to take both loads,
        // so the tick must not limit it.
        server.addResult("PRG #2841\\*",
            { { "SEL", FieldType::Integer }, { "SEQUENCIAL_ROMANEIO", FieldType::Integer },
                { "ID_NOTA_FISCAL", FieldType::Integer } },
            { { 1, 900, 5101 }, { 0, 901, 5102 } });
        // Leads from the notes to the invoices that the titles carry: 5101 to 8101 and 5102 to
        // 8102.
        server.addResult("PRG #3071\\*",
            { { "ID_NOTA_FISCAL", FieldType::Integer }, { "SEQUENCIAL_NOTA_SAIDA", FieldType::Integer } },
            { { 5101, 8101 }, { 5102, 8102 } });
        // Plays the WHERE clause of the titles' query. A criterion marked "(I)" in the SQL text is
        // applied, the first through the title ids of key 10 and the second through the invoice
        // ids of key 9; without the mark it filters nothing. With only the second applied and key
        // 9 holding 8101 and 8102, titles 91, 92 and 93 come back; with key 9 empty, none does.
        server.addHandler("PRG #2690\\*", [this](db::scripted::Call& c) {
            const bool porTitulo = c.sql().contains(QStringLiteral("/*CRITERIO-00(I)*/"));
            const bool porNota = c.sql().contains(QStringLiteral("/*CRITERIO-01(I)*/"));
            // Both lists are rebuilt from the whole statement log, so they are read once here and
            // not for each title.
            const std::vector<int> k10 = lista(10);
            const std::vector<int> k9 = lista(9);
            std::vector<std::vector<QVariant>> r;
            for (const Titulo& t : titulos)
                if ((!porTitulo || std::count(k10.begin(), k10.end(), t.id))
                    && (!porNota || std::count(k9.begin(), k9.end(), t.notaSaida)))
                    r.push_back({ t.id, t.notaSaida, t.nossoNumero, QStringLiteral("237"), 55.0, 1.0 });
            return Answer::result(
                { { "SEQUENCIAL_TITULO_RECEBER", FieldType::Integer },
                    { "SEQUENCIAL_NOTA_SAIDA", FieldType::Integer },
                    { "NUMERO_TITULO_BANCO", FieldType::String }, { "CODIGO_BANCO", FieldType::String },
                    { "SEQ_CONTA_CORRENTE_DEFAULT", FieldType::Float },
                    { "CODIGO_EMPRESA", FieldType::Float } },
                r);
        });
        // A refused title answers with a database error and keeps its "."; any other gets its
        // number stored, 91 becoming "00091", so that the next opening of the titles' query
        // returns it.
        server.addHandler("GERANOSSONUMERO", [this](db::scripted::Call& c) {
            const int t = c.value(QStringLiteral("P_SEQUENCIAL_TITULO_RECEBER")).toInt();
            if (falhaNossoNumero.count(t))
                return Answer::failure(QStringLiteral("ORA-20020: faixa de nosso número esgotada"));
            for (Titulo& ti : titulos)
                if (ti.id == t)
                    ti.nossoNumero = QStringLiteral("000%1").arg(t);
            return Answer::affected(1);
        });
        // Returns whatever key 12 holds at that moment, so the form has to fill that key before it
        // opens this query.
        server.addHandler("PRG #3073\\*", [this](db::scripted::Call&) {
            std::vector<std::vector<QVariant>> r;
            for (const int t : lista(12))
                r.push_back({ t });
            return Answer::result({ { "SEQUENCIAL_TITULO_RECEBER", FieldType::Integer } }, r);
        });
        server.addResult("PRG #3074\\*", { { "OBSERVACAO_BOLETO", FieldType::String } }, { { QString() } });
        // Every title has a stored PDF, named after its id, such as pb_91.pdf, so the fetch
        // succeeds at the first try.
        server.addHandler("^SELECT BOLETO_IMPRESSO", [](db::scripted::Call& c) {
            return Answer::result(
                { { "BOLETO_IMPRESSO", FieldType::Blob }, { "NOME_ARQUIVO", FieldType::String } },
                std::vector<std::vector<QVariant>> { { umPdf(),
                    QStringLiteral("pb_%1.pdf")
                        .arg(c.value(QStringLiteral("SEQUENCIAL_TITULO_RECEBER")).toInt()) } });
        });
        server.addHandler("PRG #2693\\*", [this](db::scripted::Call&) {
            return Answer::result({ { "PENDENTES", FieldType::Integer } },
                std::vector<std::vector<QVariant>> { { pendentes } });
        });
    }

    // The form has to exist before its API calls can be replaced, so a test that reaches the API
    // starts here and not with abreForm alone.
    void abre()
    {
        abreForm();
        TServicosEnvioNFe& s = f->integracoes.servicos;
        s.incluiBoletos = [this](db::Dataset& t, db::Dataset&, ui::RichEdit*) {
            // Walks the dataset from its first row, so the ids recorded are all those the form
            // left in it, in their order, wherever the cursor stood.
            for (t.First(); !t.Eof(); t.Next())
                incluidos.push_back(t.FieldByName(QStringLiteral("SEQUENCIAL_TITULO_RECEBER"))->AsInteger());
        };
        s.processaBoletos = [this](ui::Component* form, db::Dataset&, ui::RichEdit*) {
            // The processing call must receive the form itself as its component.
            EXPECT_EQ(form, f);
            ++processados;
        };
    }

    // A key list as the statements sent so far left it.
    std::vector<int> lista(int n) const
    {
        // Replays the log in order: an insert adds its value and a delete of the same key empties
        // the list. Inserts of 8101 and 8102 under key 9 give both ids, and a later delete of key
        // 9 gives none. The comma after the key here, and the bracket in the delete's pattern,
        // keep key 1 from matching key 10 or 12. Clearing the server's log also empties what this
        // returns.
        const QRegularExpression insercao(QStringLiteral("\\[CHAVE=Integer %1, DADOS=\\w+ (\\d+)").arg(n));
        std::vector<int> ids;
        for (const auto& e : server.statements("CLAUSULA_IN")) {
            const QString l = e.line();
            if (l.startsWith(QLatin1String("SQL: DELETE"))
                && l.contains(QRegularExpression(QStringLiteral("\\[CHAVE=Integer %1\\]").arg(n),
                    QRegularExpression::CaseInsensitiveOption)))
                ids.clear();
            else if (const auto m = insercao.match(l); m.hasMatch())
                ids.push_back(m.captured(1).toInt());
        }
        return ids;
    }

    // The slip run leaves its key lists empty and its datasets closed.
    void verificaLimpeza()
    {
        // The keys are shared by later runs, so an id left behind would slip into the next run's
        // titles.
        for (const int k : { 9, 10, 12, 13 })
            EXPECT_TRUE(lista(k).empty()) << "key " << k;
        for (db::Query* q : { &f->Q_ParametrosPlugBoleto, &f->Q_NotasPlugBoleto, &f->Q_NotaSaidaPlugBoleto,
                 &f->Q_SolicitaPlugBoleto, &f->Q_Obs_Bancos })
            EXPECT_FALSE(q->Active()) << q->Name().toStdString();
    }
};

// After the NF-e tab's send of an account registered at the API: the current note's titles get
// their bank numbers (one refused: its red line, and it stays out), are included, their PDFs
// fetched and printed in one file; the dataset is opened twice from its design text with one
// order clause each time, and the API's rendering wait moves the clock without sleeping.
TEST_F(BoletosNativo, TheCurrentNotesTitlesReachTheApiAndARefusedBankNumberStaysOut)
{
    falhaNossoNumero = { 92 };
    abre();
    const QDateTime inicio = ui::Now();
    f->geraBoletosAposEnvio(selecao());

    // The number is asked for both titles of the note, although 92 is refused: one failure does
    // not stop the titles after it.
    EXPECT_EQ(valores(QStringLiteral("GERANOSSONUMERO"), 0), (std::vector<QVariant> { 91.0, 92.0 }));
    EXPECT_EQ(incluidos, std::vector<int> { 91 });
    EXPECT_EQ(processados, 1);
    // However many titles go, the shell gets one print request, because the PDFs are joined before
    // printing.
    ASSERT_EQ(shell.requests.size(), 1u);
    EXPECT_EQ(shell.requests[0].verb, sys::RecordingShellHost::Verb::Print);
    EXPECT_EQ(inicio.msecsTo(ui::Now()), 3500);

    const auto aberturas = server.statements(QStringLiteral("PRG #2690"));
    // Generating bank numbers costs a second opening. The order clause is counted because it is
    // added to the query's text: if the second opening started from the text already changed by
    // the first, the clause would stand there twice.
    ASSERT_EQ(aberturas.size(), 2u);
    for (const auto& a : aberturas) {
        EXPECT_EQ(a.sql.count(QStringLiteral("ORDER BY T.NOTA_SAIDA, T.SEQUENCIAL_TITULO_RECEBER")), 1);
        EXPECT_TRUE(a.sql.contains(QStringLiteral("/*CRITERIO-00(I)*/")));
        // "(R)" marks the criterion that is not applied, so this run goes by the titles of key 10
        // and not by invoices.
        EXPECT_TRUE(a.sql.contains(QStringLiteral("/*CRITERIO-01(R)")));
        for (const auto& p : a.params) {
            if (p.name.compare(QStringLiteral("OPCAO_VALOR"), Qt::CaseInsensitive) == 0) {
                EXPECT_EQ(p.value.toInt(), 0);
            }
            if (p.name.compare(QStringLiteral("DATA_BASE"), Qt::CaseInsensitive) == 0) {
                // The base date is bound at midnight, without the time of day.
                EXPECT_EQ(p.value.toDateTime(), QDateTime(QDate(2025, 6, 2), QTime(0, 0)));
            }
        }
    }
    const QStringList vermelhas = linhas(ui::clRed);
    ASSERT_EQ(vermelhas.size(), 1) << vermelhas.join(u'\n').toStdString();
    // Only the start of the line is compared, since the rest carries the database's own message.
    EXPECT_TRUE(vermelhas[0].startsWith(QStringLiteral("Falha ao gerar o nosso número do título 92: ")));
    const QStringList pretas = linhas(ui::clBlack);
    EXPECT_TRUE(pretas.contains(QStringLiteral("Integração PlugBoleto. Incluindo boletos, Aguarde...")));
    EXPECT_TRUE(pretas.contains(QStringLiteral("Integração PlugBoleto. Processando boletos...")));
    verificaLimpeza();
}

// On the load tab every title of the loads' invoices goes, by the invoices of key 9; titles that
// have their bank numbers get none again.
TEST_F(BoletosNativo, TheLoadTabSendsEveryTitleOfTheLoadsInvoices)
{
    // All titles already have a number here, which is what leaves the generator without calls
    // below.
    for (Titulo& t : titulos)
        t.nossoNumero = QStringLiteral("0001");
    abre();
    // The run is called directly, so the test itself puts the load tab and its rows in the state
    // the run reads.
    f->TabSheetRomaneio.SetTabVisible(true);
    f->Q_Romaneio.AfterScroll = nullptr; // the manifests of the load are not this test's
    f->Q_Romaneio.Open();
    f->processaPlugBoleto();
    EXPECT_EQ(incluidos, (std::vector<int> { 91, 92, 93 }));
    EXPECT_TRUE(server.statements(QStringLiteral("GERANOSSONUMERO")).empty());
    EXPECT_EQ(valores(QStringLiteral("INSERT INTO NORVA.CLAUSULA_IN"), 1).size(), 2u + 2u + 3u)
        << "loads 900 and 901, invoices 8101 and 8102, the three titles";
    const auto aberturas = server.statements(QStringLiteral("PRG #2690"));
    // With no bank number to generate, the titles are opened once, against twice in the test
    // before.
    ASSERT_EQ(aberturas.size(), 1u);
    EXPECT_TRUE(aberturas[0].sql.contains(QStringLiteral("/*CRITERIO-01(I)*/")));
    EXPECT_TRUE(aberturas[0].sql.contains(QStringLiteral("/*CRITERIO-00(R)")));
    verificaLimpeza();
}

// Without titles nothing is included nor printed, and the keys and datasets are still cleaned.
TEST_F(BoletosNativo, ARunWithoutTitlesPrintsNothingAndStillCleansUp)
{
    titulos.clear();
    abre();
    const QDateTime inicio = ui::Now();
    f->processaPlugBoleto();
    EXPECT_TRUE(incluidos.empty());
    EXPECT_EQ(processados, 0);
    EXPECT_TRUE(shell.requests.empty());
    // The rendering wait belongs to the printing, so a run without titles must leave the clock
    // where it was.
    EXPECT_EQ(inicio.msecsTo(ui::Now()), 0);
    EXPECT_FALSE(
        linhas(ui::clBlack).contains(QStringLiteral("Integração PlugBoleto. Incluindo boletos, Aguarde...")));
    verificaLimpeza();
}

// The remittance type picks the road after a send: the web API for "PG", "PM" and "PA", the
// own generation for "SM" (and no type), nothing for any other.
TEST_F(BoletosNativo, TheRemittanceTypeChoosesTheRoad)
{
    // The null string is an account without a row, which has to behave as "SM" does. "XX" takes
    // neither road, so it must send neither the titles' query nor the documents' one.
    const struct {
        QString remessa;
        bool webApi;
    } casos[] = {
        { QStringLiteral("PG"), true },
        { QStringLiteral("PM"), true },
        { QStringLiteral("PA"), true },
        { QStringLiteral("SM"), false },
        { QString(), false },
        { QStringLiteral("XX"), false },
    };
    // One form serves all the cases, as in a real session, so the statement log and the recorded
    // titles are emptied before each of them.
    abre();
    for (const auto& c : casos) {
        SCOPED_TRACE(c.remessa.toStdString());
        server.clearLog();
        incluidos.clear();
        remessa = c.remessa;
        f->geraBoletosAposEnvio(selecao());
        EXPECT_EQ(f->retornaTipoRemessaConta(), c.remessa.isEmpty() ? QStringLiteral("SM") : c.remessa);
        EXPECT_EQ(!incluidos.empty(), c.webApi);
        EXPECT_EQ(!server.statements(QStringLiteral("PRG #2690")).empty(), c.webApi);
        EXPECT_EQ(!server.statements(QStringLiteral("PRG #4611")).empty(),
            c.remessa == u"SM" || c.remessa.isEmpty())
            << "the own generation lists the invoices' documents";
        // The panel is not cleared between cases, so a red line from an earlier case would show
        // here too.
        EXPECT_TRUE(linhas(ui::clRed).isEmpty()) << linhas(ui::clRed).join(u'\n').toStdString();
    }
}

// Before the documents button generates slips: no question when none is pending; otherwise the
// "Alerta" form's answer, false only for its Cancel; a form that fails answers true.
TEST_F(BoletosNativo, TheQuestionBeforeTheSlipsAnswersByTheButtonPressed)
{
    // The answer is 6 for btnSim, 7 for btnNao and 2 for btnCancela. With nothing pending, or when
    // the form fails, it is 6 as well, so the generation goes on as if confirmed.
    const struct {
        int pendentes;
        const char* botao;
        bool resultado;
        int resposta;
    } casos[] = {
        { 0, nullptr, true, 6 },
        { 2, "btnSim", true, 6 },
        { 2, "btnNao", true, 7 },
        { 2, "btnCancela", false, 2 },
        { 2, "falha", true, 6 },
    };
    abre();
    for (const auto& c : casos) {
        SCOPED_TRACE(c.botao ? c.botao : "none");
        pendentes = c.pendentes;
        // The case without pending slips registers no form, since no question is expected there.
        if (c.botao)
            host.expectForm(QStringLiteral("TF_eDoc_MensagemBoleto"), [&c](ui::Form& form) {
                auto& alerta = static_cast<TF_eDoc_MensagemBoleto&>(form);
                EXPECT_EQ(alerta.Caption(), QStringLiteral("Alerta"));
                const QString botao = QString::fromLatin1(c.botao);
                // Thrown from inside the form's run, before any button is pressed, to play a form
                // that breaks.
                if (botao == u"falha")
                    throw std::runtime_error("form failed");
                ui::person::click(botao == u"btnSim" ? alerta.btnSim
                        : botao == u"btnNao"         ? alerta.btnNao
                                                     : alerta.btnCancela);
            });
        // 0 is the answer of no case, so the comparison below also proves that the call sets it on
        // every road.
        int resposta = 0;
        EXPECT_EQ(f->confirmaGeracaoBoleto(resposta), c.resultado);
        EXPECT_EQ(resposta, c.resposta);
        // Verified inside the loop, so that a form that never opened is charged to its own case.
        host.verify();
    }
}

} // namespace
