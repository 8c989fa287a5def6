/*
 * Drives one slip-printing form against a scripted database server, a recording shell and a
 * scripted message host, so what the form sends, prints, opens or says can be read back
 * afterwards. The fixture's query handlers read its members when a statement arrives, so a test
 * that changes the stored slips or the employee's mode between two calls changes what the same
 * form sees next. Files are written below a temporary folder made for each test, and the clock
 * stands still so that names built from the time can be predicted. The transaction tests read the
 * server's log, where the order of entries matters as much as the entries.
 */
#include <optional>

#include <QFileInfo>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>

#include "edoc/slips/U_EdocImpressaoBoleto.h"
#include "framework/ModuleContext.h"
#include "platform/db/Database.h"
#include "platform/db/scripted/Server.h"
#include "platform/sys/Paths.h"
#include "platform/sys/Shell.h"
#include "platform/sys/TextFile.h"
#include "platform/ui/Clock.h"
#include "platform/ui/ScriptedHost.h"
#include "testing/PdfReader.h"

#include <gtest/gtest.h>

namespace {

using db::FieldType;
using db::scripted::Answer;
using db::scripted::Call;
using db::scripted::LogEntry;
using db::scripted::Row;
using Verb = sys::RecordingShellHost::Verb;

// The stored slips of each title, newest first as the statement orders them.
struct Armazenado {
    QByteArray pdf;
    // A variant and not a string, so that a test can store a null name apart from a blank one;
    // both end in the generated name.
    QVariant nome;
};

// The order of the members matters: each host or connection takes the object declared before it,
// and destruction runs the other way round, so the temporary folder goes last.
struct ImpressaoBoleto : ::testing::Test {
    QTemporaryDir base;
    // Read by its initializer, before the constructor's body replaces the variable; later it would
    // hold the test's own folder.
    QByteArray tmpAnterior = qgetenv("TMPDIR");
    db::scripted::Server server;
    db::scripted::Connection sessao { server };
    ModuleContext contexto;
    ui::ScriptedHost host;
    sys::RecordingShellHost shell;
    sys::ScopedShellHost guarda { shell };
    // The time shows up in generated names: 20 May 2024, 10:15:30 becomes 20052024101530.
    ui::FixedClock relogio { QDateTime(QDate(2024, 5, 20), QTime(10, 15, 30)) };
    std::map<double, std::vector<Armazenado>> boletos;
    std::optional<QString> modo; // the employee's MODO_EMISSAO_DOCUMENTO_EDOC; none: no employee row
    std::unique_ptr<TF_eDocImpressaoBoleto> form;

    ImpressaoBoleto()
    {
        // Set before the form exists, so that a temporary folder looked up through this variable
        // lies inside base and is removed with it.
        qputenv("TMPDIR", base.path().toUtf8());
        contexto.database().Attach(sessao);
        // A complaint of the scripted host becomes a failure of the running test, but the test
        // goes on to its next line.
        host.onFailure = [](const QString& f) { ADD_FAILURE() << f.toStdString(); };
        // The configuration is answered with a column and no rows, so the form works here without
        // any configured value.
        server.addResult("FROM NORVA.CONFIG_NORVA", { { "VALOR", FieldType::String } }, {});
        server.addHandler(
            "FROM NORVA_FIN.TITULO_RECEBER_BOLETO WHERE SEQUENCIAL_TITULO_RECEBER", [this](Call& c) {
                std::vector<Row> linhas;
                // Rows leave in the order of the vector, without sorting, so a test must list the
                // newest slip first. Looking up an unknown title inserts an empty vector, which
                // answers with no rows.
                for (const Armazenado& a : boletos[c.value("SEQUENCIAL_TITULO_RECEBER").toDouble()])
                    linhas.push_back({ a.pdf, a.nome });
                return Answer::result(
                    { { "BOLETO_IMPRESSO", FieldType::Blob }, { "NOME_ARQUIVO", FieldType::String } },
                    linhas);
            });
        server.addHandler("FROM NORVA_RH.FUNCIONARIO", [this](Call&) {
            std::vector<Row> linhas;
            // No row at all is a case of its own, different from a row that holds a mode.
            if (modo)
                linhas.push_back({ *modo });
            return Answer::result({ { "MODO_EMISSAO_DOCUMENTO_EDOC", FieldType::String } }, linhas);
        });
        // Made last, when the connection is attached and the answers are registered, so that a
        // statement sent while the form is being built is already covered.
        form = std::make_unique<TF_eDocImpressaoBoleto>(nullptr);
    }
    ~ImpressaoBoleto() override
    {
        // The form goes first, while the connection, the hosts and the redirected folder still
        // exist; left to the members' own destruction it would outlive the folder setting.
        form.reset();
        qputenv("TMPDIR", tmpAnterior);
    }

    // Writes a one-page PDF with the given text and returns its path. The file is complete when
    // the function returns, because the painter is destroyed before the writer it draws on.
    QString pdf(const QString& nome, const QString& texto) const
    {
        const QString caminho = base.filePath(nome);
        QPdfWriter writer(caminho);
        QPainter painter(&writer);
        painter.setFont(QFont("Liberation Sans", 24));
        painter.drawText(200, 400, texto);
        return caminho;
    }
};

TEST_F(ImpressaoBoleto, SelectionTakesTheTextAndBlockOfTheRunsOrigin)
{
    server.addResult(
        "^SELECT T\\.\\* FROM", { { "SEQUENCIAL_TITULO_RECEBER", FieldType::Float } }, { { 4711.0 } });
    // Each origin is paired with a different value of the second argument: A with the full text,
    // filtered by invoice under key 9, and M with the single-slip text, filtered by title under
    // key 10.
    const struct {
        const char* origem;
        bool avulsa;
        const char* criterio;
        const char* ordem;
        const char* cnpj;
    } casos[] = {
        { "A", false, "AND T.SEQUENCIAL_NOTA_SAIDA IN (SELECT NUMERO FROM NORVA.CLAUSULA_IN WHERE CHAVE = 9)",
            "ORDER BY t.nota_saida, t.sequencial_titulo_receber",
            "REPLACE(REPLACE(REPLACE(C.CGC_CPF, '.', ''), '/', ''), '-', '') CNPJ_CLIENTE" },
        { "M", true,
            "AND T.SEQUENCIAL_TITULO_RECEBER IN (SELECT NUMERO FROM NORVA.CLAUSULA_IN WHERE CHAVE = 10)",
            "ORDER BY t.sequencial_titulo_receber", "C.CGC_CPF CNPJ_CLIENTE" },
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.origem);
        form->PreparaSelecao(c.origem, c.avulsa);
        // Parameters are bound after PreparaSelecao, since they belong to the text it has just
        // chosen, and before Open, which sends it.
        form->Q_Impressao_Boleto_Laser.ParamByName("OPCAO_VALOR")->SetAsInteger(0);
        // An empty time beside a valid date means midnight, so the base date goes without a time
        // of day.
        form->Q_Impressao_Boleto_Laser.ParamByName("DATA_BASE")
            ->SetAsDateTime(QDateTime(QDate(2024, 5, 20), {}));
        form->Q_Impressao_Boleto_Laser.Open();
        const QString enviado = server.statements("^SELECT T\\.\\* FROM").back().text;
        // For A the block that must stay closed is 00, for M it is 01. The comment mark still
        // standing in front of the tag shows that it was not opened.
        const QString outro = QString::fromLatin1(c.origem) == u"A" ? "/*CRITERIO-00(R)" : "/*CRITERIO-01(R)";
        EXPECT_TRUE(enviado.contains(QString::fromLatin1(c.criterio))) << enviado.toStdString();
        EXPECT_TRUE(enviado.contains(outro)) << "the other block stays commented out";
        // The order clause must come last; trimming only forgives blanks or line breaks after it.
        EXPECT_TRUE(enviado.trimmed().endsWith(QString::fromLatin1(c.ordem)));
        EXPECT_TRUE(enviado.contains(QString::fromLatin1(c.cnpj)));
        // These two pieces tell the texts apart: the full one has them and the single-slip one
        // does not.
        EXPECT_EQ(enviado.contains("TIPO_IMPRESSAO_PLUGBOLETO"), !c.avulsa);
        EXPECT_EQ(enviado.contains("LEFT JOIN NORVA_FIN.BANCO B ON"), !c.avulsa);
        EXPECT_EQ(form->Q_Impressao_Boleto_Laser.FieldByName("SEQUENCIAL_TITULO_RECEBER")->AsFloat(), 4711);
    }
    // The texts copied at creation stay as they were: each run starts from them again.
    EXPECT_FALSE(form->sql_boleto_laser.contains("(I)*/"));
    // An order clause left in the copied text would be followed by a second one on the next run.
    EXPECT_FALSE(form->sql_boleto_laser.contains("ORDER BY"));
}

TEST_F(ImpressaoBoleto, BothTextsGiveEveryColumnTheSlipIsFilledFrom)
{
    const char* colunas[] = { "SEQUENCIAL_TITULO_RECEBER", "NUMERO_TITULO", "NUMERO_DOCUMENTO",
        "DATA_VENCIMENTO", "VALOR", "CNPJ_CLIENTE", "ENDERECO", "CEP", "CIDADE", "UF", "MORA", "CODIGO_BANCO",
        "LOCAL_PAGAMENTO", "CONTA_CORRENTE_DEFAULT", "CODIGO_CEDENTE", "CODIGO_CEDENTE_FORMATADO",
        "ENDERECO_CEDENTE", "SACADOR_AVALISTA_CNPJ", "CIP", "BOLETO_RESPONSABILIDADE", "OPERACAO_DAYCOVAL",
        "DESCONTO_ABATIMENTO", "PARCELA", "SITUACAO_APROVACAO", "QR_CODE_ID_TX", "DATA_PROTESTO",
        "VALOR_DESCONTO", "VENCIMENTO_JULIANO", "VALOR_MULTA", "NOSSO_NUMERO_FIM", "FLAG_MENSAGEM" };
    // A name counts when a blank or a dot stands before it and a comma, a line break or the end of
    // the text after it. So VALOR is not satisfied by VALOR_MULTA, where an underscore follows.
    for (const QString& texto : { form->sql_boleto_laser, form->sql_boleto_avulso })
        for (const char* coluna : colunas)
            EXPECT_TRUE(texto.contains(QRegularExpression(QStringLiteral("[ .]%1(,|\\n|$)").arg(coluna))))
                << coluna;
}

TEST_F(ImpressaoBoleto, LoadsTheNewestSlipUnderAPlainFileNameInThePrivateFolder)
{
    // The folder comes with its closing slash, which is why the expected names are simply appended
    // to it.
    const QString pasta = sys::privateTempFolder();
    ASSERT_FALSE(pasta.isEmpty());
    // Stored names are trimmed, lose any folder part in either slash style, and have forbidden
    // characters replaced by hyphens. When nothing usable is left, the name is Tit, the title, the
    // date and the time: Tit, 4711, 20052024, 101530.
    const struct {
        const char* nome;
        QVariant armazenado;
        QString esperado;
    } casos[] = {
        { "nome guardado", "  boleto-4711.pdf ", "boleto-4711.pdf" },
        { "em branco", "   ", "Tit471120052024101530.pdf" },
        { "nulo", QVariant(), "Tit471120052024101530.pdf" },
        { "caminho de outra máquina", "C:\\Temp\\Boletos\\b.pdf", "b.pdf" },
        { "caminho que sobe", "../../../home/outro/.bashrc", ".bashrc" },
        { "só pontos", "..", "Tit471120052024101530.pdf" },
        { "caracteres proibidos", "a:b?c.pdf", "a-b-c.pdf" },
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        // Two slips for one title, newest first; reading NOVO back proves that the first row was
        // taken.
        boletos[4711] = { { "NOVO", c.armazenado }, { "ANTIGO", "antigo.pdf" } };
        const QString caminho = form->carregarBoleto(4711);
        EXPECT_EQ(caminho, pasta + c.esperado);
        EXPECT_EQ(sys::readFileBytes(caminho), "NOVO");
    }
    // The scripted server does not sort, so the order can only be checked in the text of the
    // statement.
    EXPECT_TRUE(server.statements("FROM NORVA_FIN.TITULO_RECEBER_BOLETO")
                    .back()
                    .text.endsWith("ORDER BY DATA_CRIACAO DESC"));
    EXPECT_EQ(form->carregarBoleto(4712), QString()) << "a title without a slip";
}

TEST_F(ImpressaoBoleto, PrintsOrOpensOneStoredSlip)
{
    boletos[4711] = { { "PDF", "b.pdf" } };
    // The second argument chooses between opening (true) and printing (false). Title 4712 has no
    // slip, answers false and leaves no request, as the list of exactly two below shows.
    EXPECT_TRUE(form->ImprimeBoletoGerado(4711, true));
    EXPECT_TRUE(form->ImprimeBoletoGerado(4711, false));
    EXPECT_FALSE(form->ImprimeBoletoGerado(4712, false));
    const QString caminho = sys::privateTempFolder() + "b.pdf";
    EXPECT_EQ(shell.requests,
        (std::vector<sys::RecordingShellHost::Request> {
            { Verb::Open, caminho }, { Verb::Print, caminho } }));
}

TEST_F(ImpressaoBoleto, MergesTheListIntoAFileOfTheRunAndPrintsOrOpensIt)
{
    const QStringList lista = { pdf("1.pdf", "PRIMEIRO"), pdf("2.pdf", "SEGUNDO") };
    // Printing needs both Imprimir at 1 and a mode other than V. A missing employee row counts as
    // printing, while mode V or Imprimir 0 turns the same list into a file to open.
    const struct {
        const char* nome;
        std::optional<QString> modo;
        int imprimir;
        Verb verbo;
    } casos[] = {
        { "sem funcionário", std::nullopt, 1, Verb::Print },
        { "modo de impressão", QStringLiteral("I"), 1, Verb::Print },
        { "modo de visualização", QStringLiteral("V"), 1, Verb::Open },
        { "Imprimir 0", QStringLiteral("I"), 0, Verb::Open },
    };
    QStringList juntados;
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        modo = c.modo;
        form->Imprimir = c.imprimir;
        // Emptied for each case, so that entry 0 below belongs to this run.
        shell.requests.clear();
        EXPECT_TRUE(form->ImprimeBoletosGerados(lista));
        ASSERT_EQ(shell.requests.size(), 1u);
        EXPECT_EQ(shell.requests[0].verb, c.verbo);
        const QString juntado = shell.requests[0].path;
        // absolutePath leaves out the closing slash, so it is added before comparing with the
        // private folder.
        EXPECT_EQ(QFileInfo(juntado).absolutePath() + '/', sys::privateTempFolder());
        EXPECT_EQ(test::pdfPages(juntado), 2);
        // The words must come in the order of the list, which shows that merging keeps it.
        EXPECT_TRUE(test::pdfText(juntado).simplified().startsWith("PRIMEIRO SEGUNDO"));
        juntados << juntado;
    }
    // The fixture's clock does not move, so names made from its time alone would collapse into one
    // here.
    juntados.removeDuplicates();
    EXPECT_EQ(juntados.size(), 4) << "every run merges into a file of its own";
}

TEST_F(ImpressaoBoleto, AnEmptyListIsToldAndAnUnreadableFileAnswersFalseSilently)
{
    // An empty list counts as handled: the user is told and the answer is true. A file that cannot
    // be read answers false with no message expected, and neither case reaches the shell.
    host.expectMessage("Nenhum Boleto a Ser Impresso!", ui::mrOk, ui::mtInformation);
    EXPECT_TRUE(form->ImprimeBoletosGerados({}));
    EXPECT_FALSE(form->ImprimeBoletosGerados({ base.filePath("nao-existe.pdf") }));
    EXPECT_TRUE(shell.requests.empty());
    host.verify();
}

TEST_F(ImpressaoBoleto, SlipNumberIsGeneratedInItsOwnTransactionAndRolledBackOnError)
{
    server.addResult(
        "^SELECT T\\.\\* FROM", { { "SEQUENCIAL_TITULO_RECEBER", FieldType::Float } }, { { 4711.0 } });
    server.addResult("SELECT NUMERO_TITULO_BANCO FROM NORVA_FIN.TITULO_RECEBER",
        { { "NUMERO_TITULO_BANCO", FieldType::String } }, { { "00012345" } });
    // The handler holds a reference to this local, so setting it to true turns the next call into
    // a database error without registering anything new.
    bool falha = false;
    server.addHandler("GERANOSSONUMERO", [&falha](Call& c) {
        EXPECT_EQ(c.value("P_SEQUENCIAL_TITULO_RECEBER").toDouble(), 4711);
        return falha ? Answer::failure("ORA-20001: faixa esgotada") : Answer::affected(1);
    });
    form->PreparaSelecao("M", false);
    form->Q_Impressao_Boleto_Laser.ParamByName("OPCAO_VALOR")->SetAsInteger(0);
    form->Q_Impressao_Boleto_Laser.ParamByName("DATA_BASE")->SetAsDateTime(QDateTime(QDate(2024, 5, 20), {}));
    // The number is generated for the title in the open row; the handler checks that 4711 arrives
    // from there.
    form->Q_Impressao_Boleto_Laser.Open();
    EXPECT_EQ(form->GeraNossoNumero(), "00012345");
    falha = true;
    EXPECT_THROW(form->GeraNossoNumero(), std::exception);
    // Reduces the log to the transaction marks and the number generation; other statements are
    // dropped, so they may change without disturbing the expected order.
    QStringList eventos;
    for (const LogEntry& e : server.log())
        if (e.kind != LogEntry::Kind::Statement)
            eventos << e.line();
        else if (e.text.contains("GERANOSSONUMERO"))
            eventos << "GERA";
    EXPECT_EQ(eventos,
        QStringList({ "START TRANSACTION", "GERA", "COMMIT", "START TRANSACTION", "GERA", "ROLLBACK" }));
    // The connection must be free again after the exception, or the next transaction would find
    // the failed one still open.
    EXPECT_FALSE(contexto.database().InTransaction());
}

TEST_F(ImpressaoBoleto, StoresTheSlipAndTheTitlesTypedLineInOneTransaction)
{
    // Each map keeps the bound values by parameter name; a repeated statement overwrites the
    // values of the one before.
    QVariantMap inserido;
    QVariantMap titulo;
    QVariantMap item;
    server.addHandler("^INSERT INTO NORVA_FIN.TITULO_RECEBER_BOLETO", [&](Call& c) {
        for (const auto& p : c.params())
            inserido[p.name] = p.value;
        return Answer::affected(1);
    });
    // The blank after the table name keeps statements on TITULO_RECEBER_BOLETO out of this
    // handler.
    server.addHandler("^UPDATE NORVA_FIN.TITULO_RECEBER ", [&](Call& c) {
        for (const auto& p : c.params())
            titulo[p.name] = p.value;
        return Answer::affected(1);
    });
    server.addHandler("^UPDATE NORVA_FIN.SERASA_PEFIN_ITEM", [&](Call& c) {
        for (const auto& p : c.params())
            item[p.name] = p.value;
        return Answer::affected(1);
    });
    const QString arquivo = base.filePath("Tit4711.pdf");
    // The record carries just a path, so the file must exist with known bytes before storing;
    // those bytes are compared with the blob below.
    sys::writeFileBytes(arquivo, "%PDF-boleto");
    BoletoGerado b;
    b.caminho = arquivo;
    b.origem = "A";
    b.mensagens = { "Linha 1", "Linha 2" };
    b.linhasInstrucao = { "Não receber após o vencimento" };
    b.linhaDigitavel = "00190.00009 01234.567890";
    b.copiaColaPix = "000201PIX";
    b.valor = *text::Decimal::fromPlainText(u"1234.56");
    b.titulo = 4711;
    EXPECT_TRUE(form->GravaBoletoGerado(b));
    // The folder is dropped: only the file's own name is stored.
    EXPECT_EQ(inserido.value("NOME_ARQUIVO"), "Tit4711.pdf");
    EXPECT_EQ(inserido.value("BOLETO_IMPRESSO").toByteArray(), "%PDF-boleto");
    EXPECT_EQ(inserido.value("MENSAGEM_COMPLETA"), "Linha 1\r\nLinha 2");
    EXPECT_EQ(inserido.value("LINHA_INSTRUCAO_1"), "Não receber após o vencimento");
    // One instruction line was given, yet the eighth is compared as well: the unused ones are
    // stored empty.
    EXPECT_EQ(inserido.value("LINHA_INSTRUCAO_8"), "");
    EXPECT_EQ(inserido.value("VALOR_BOLETO").toString(), "1234.56");
    EXPECT_EQ(titulo.value("LINHA_DIGITAVEL_BOLETO"), "00190.00009 01234.567890");
    EXPECT_EQ(titulo.value("QR_CODE_COPIA_COLA"), "000201PIX");
    const auto& linhas = server.log();
    ASSERT_GE(linhas.size(), 4u);
    // The last four entries are the start, the two writes and the commit, which places both writes
    // inside one transaction.
    EXPECT_EQ(linhas[linhas.size() - 4].kind, LogEntry::Kind::StartTransaction);
    EXPECT_EQ(linhas.back().kind, LogEntry::Kind::Commit);

    // With an item set, the typed line goes to that item and not to the title. The map is emptied
    // next, or values from the first run would hide a wrong update.
    form->ID_SERASA_PEFIN_ITEM = 88;
    titulo.clear();
    EXPECT_TRUE(form->GravaBoletoGerado(b));
    EXPECT_EQ(item.value("ID_SERASA_PEFIN_ITEM").toDouble(), 88);
    EXPECT_EQ(item.value("LINHA_DIGITAVEL"), "00190.00009 01234.567890");
    EXPECT_TRUE(titulo.isEmpty()) << "a credit-bureau item's slip leaves the title alone";
}

} // namespace
