// The NF-e generation over the scripted server: the text file and the stored texts of issuer 2,
// the notes the header does not find, the failures by stage, and the web offer of issuer 1.

#include <QDir>
#include <QTemporaryDir>

#include "frame/U_NORVA.h"
#include "platform/db/Database.h"
#include "platform/db/scripted/Server.h"
#include "platform/sys/Files.h"
#include "platform/sys/Shell.h"
#include "platform/sys/TextFile.h"
#include "platform/ui/ScriptedHost.h"
#include "printing/purchase/U_NFe.h"
#include "printing/purchase/U_NFe_Msg.h"
#include "printing/purchase/tests/NFeDados.h"

#include <gtest/gtest.h>

namespace {

using db::FieldType;
using db::scripted::Answer;
using db::scripted::Call;
using namespace nfe_dados;

// Answers the statements of a generation run from the members below. The handlers capture this and
// read those members when a statement arrives, so a test changes parametros, falha, usuario or the
// note lists first and then calls gera; several runs in one test can each see different settings.
// Texts already stored and the clausula lists carry over from one run to the next within a test.
class NFe : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A fatal failure in SetUp keeps the test body from running, so no test writes to a folder
        // that was not created.
        ASSERT_TRUE(pasta.isValid());
        banco.Attach(conexao);
        // The default is issuer 2, which writes the file, in environment 2 and without the
        // conference print. It is filled here because pasta is declared after parametros and has
        // no path yet when parametros is initialised.
        parametros = { pasta.path(), 2, QStringLiteral("10.1.2.3"), QStringLiteral("8080"), 2, 0 };
        server.addTable(db::scripted::Table(QStringLiteral("ARQUIVO_TEXTO_NFE_ENTRADA"),
            { { QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"), FieldType::Float },
                { QStringLiteral("NFE"), FieldType::Memo },
                { QStringLiteral("DATA_CRIACAO"), FieldType::DateTime } }));
        server.addResult(QStringLiteral("PKG_NORVA.Get_Empresa"),
            { { QStringLiteral("EMPRESA"), FieldType::Float } }, { { 1.0 } });
        // A handler and not a fixed result, so that a changed usuario reaches the next run's file
        // name.
        server.addHandler(QStringLiteral("^SELECT USER FROM DUAL"), [this](Call&) {
            return Answer::result({ { QStringLiteral("USER"), FieldType::String } }, { { usuario } });
        });
        // The fixed clock makes file names predictable: 28/12/2026 10:15:30 becomes
        // "28122026101530".
        server.addResult(QStringLiteral("^SELECT SYSDATE FROM DUAL"),
            { { QStringLiteral("SYSDATE"), FieldType::DateTime } },
            { { QDateTime(QDate(2026, 12, 28), QTime(10, 15, 30)) } });
        // This handler and the next one stand for the key table that the statements join with.
        // List 1 holds the note keys the header statement reads, and list 2 holds the
        // ID_NOTA_FISCAL values for the conference print.
        server.addHandler(QStringLiteral("DELETE NORVA.CLAUSULA_IN WHERE CHAVE"), [this](Call& c) {
            clausula[c.value(QStringLiteral("Chave")).toInt()].clear();
            return Answer::affected(1);
        });
        // The first parameter chooses the list and the second is the key appended to it. Keys keep
        // the order of insertion, and the header rows below follow that order.
        server.addHandler(QStringLiteral("INSERT INTO NORVA.CLAUSULA_IN"), [this](Call& c) {
            clausula[c.param(0).value.toInt()] << c.param(1).value.toDouble();
            return Answer::affected(1);
        });
        // The values must stand in the same order as the columns. Reading parametros on each call
        // lets a test change the folder, port or issuer between two runs.
        server.addHandler(QStringLiteral("PRG #8110\\*/ P.PASTA_DESTINO_NFE"), [this](Call&) {
            const auto& p = parametros;
            return Answer::result({ { QStringLiteral("PASTA_DESTINO_NFE"), FieldType::String },
                                      { QStringLiteral("IDENTIFICACAO_AMBIENTE_NFE"), FieldType::Float },
                                      { QStringLiteral("IP_NFE"), FieldType::String },
                                      { QStringLiteral("PORTA_NFE"), FieldType::String },
                                      { QStringLiteral("TIPO_EMISSOR"), FieldType::Float },
                                      { QStringLiteral("IMPRIME_DANFE_CONFERENCIA"), FieldType::Float } },
                { { p.pasta, p.ambiente, p.ip, p.porta, p.tipoEmissor, p.conferencia } });
        });
        // The number, series and recipient of one note, for the message grid. Key 123 gives
        // "000000123", "001" and "7123 - JOSÉ D'ÁVILA"; a key outside listadas gives no row.
        server.addHandler(QStringLiteral("TO_CHAR\\(N.NOTA_ENTRADA,'FM000000000'\\) NOTA"), [this](Call& c) {
            const int chave = c.value(QStringLiteral("SEQUENCIAL_NOTA")).toInt();
            std::vector<std::vector<QVariant>> linhas;
            if (listadas.contains(chave))
                linhas.push_back({ QString::number(chave).rightJustified(9, u'0'), QStringLiteral("001"),
                    QStringLiteral("%1 - JOSÉ D'ÁVILA").arg(chave + 7000) });
            return Answer::result({ { QStringLiteral("NOTA"), FieldType::String },
                                      { QStringLiteral("SERIE"), FieldType::String },
                                      { QStringLiteral("DESTINATARIO"), FieldType::String } },
                linhas);
        });
        server.addHandler(QStringLiteral("FROM NORVA_MAT.NOTA_ENTRADA NE"), [this](Call&) {
            if (falha == u"cabecalho")
                return Answer::failure(QStringLiteral("ORA-01722: invalid number"));
            std::vector<Valores> linhas;
            // Keys arrive as doubles and are cast to int for the lookup. Only keys in cabecalhos
            // get a row, which is how a requested note comes to be missing from the header.
            for (double chave : clausula[1])
                if (cabecalhos.contains(int(chave)))
                    linhas.push_back(cabecalho(int(chave)));
            // resposta takes the column names from a row, so a row for key 0 lends them when
            // nothing matches. That row is dropped again below.
            if (linhas.empty())
                linhas.push_back(cabecalho(0));
            Answer a = resposta(linhas);
            // When no key matches, the rows are cleared and the columns stay, as a statement that
            // finds nothing would answer. With an empty list none_of is true as well.
            if (clausula[1].isEmpty()
                || std::none_of(clausula[1].begin(), clausula[1].end(),
                    [this](double k) { return cabecalhos.contains(int(k)); }))
                a.rows.clear();
            return a;
        });
        server.addHandler(QStringLiteral("FROM NORVA_MAT.ITEM_ENTRADA IE"), [this](Call&) {
            if (falha == u"itens")
                return Answer::failure(QStringLiteral("ORA-01722: invalid number"));
            // Each note gets the same two items whatever its key. They differ in ICMS code, in the
            // PIS and COFINS group and, through their parity, in the IPI group.
            return resposta({ item(1, "00", "02", "01", "02", true), item(2, "40", "06", "07", "04", true) });
        });
        server.addHandler(QStringLiteral("FROM NORVA_MAT.ARQUIVO_TEXTO_NFE_ENTRADA WHERE"), [this](Call& c) {
            if (falha == u"texto")
                return Answer::failure(QStringLiteral("ORA-01722: invalid number"));
            auto& tabela = c.table(QStringLiteral("ARQUIVO_TEXTO_NFE_ENTRADA"));
            const QVariant chave = c.value(QStringLiteral("SEQUENCIAL_NOTA"));
            const auto achadas = tabela.find(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"), chave);
            // Keeps one row per note key: the first store inserts it and a later one replaces only
            // the text, leaving DATA_CRIACAO as it was.
            if (achadas.empty())
                tabela.insert({ { QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"), chave },
                    { QStringLiteral("NFE"), c.value(QStringLiteral("NOTA")) },
                    { QStringLiteral("DATA_CRIACAO"), QDateTime(QDate(2026, 12, 28), QTime(10, 15, 30)) } });
            else
                tabela.setValue(achadas.front(), QStringLiteral("NFE"), c.value(QStringLiteral("NOTA")));
            return Answer::affected(1);
        });
    }

    // Puts the keys that the generation needs in front of the shared header fields. The invoice id
    // is the key plus 90000, so 1501 gives 91501 and a test can tell which of the two went into a
    // clausula list.
    Valores cabecalho(int chave) const
    {
        Valores linha = cabecalhoES(QString::number(chave));
        // The sign ≥ has no Latin-1 code, so this recipient name cannot be written to the file.
        if (falha == u"caractere")
            troca(linha, QStringLiteral("xNomedest"), QStringLiteral("FAZENDA ≥ 10 HA"));
        linha.insert(linha.begin(),
            { { QStringLiteral("SEQUENCIAL_NOTA"), QString::number(chave) },
                { QStringLiteral("CODIGO_EMPRESA"), QStringLiteral("1") },
                { QStringLiteral("ID_NOTA_FISCAL"), QString::number(chave + 90000) },
                { QStringLiteral("nNF"), QString::number(chave) } });
        return linha;
    }

    // Runs one generation with a new form, so nothing held by the form passes from run to run.
    // Errors leave this method as exceptions for the test to catch.
    void gera(std::vector<int> notas, int funcao = 1)
    {
        TF_NFe nfe(nullptr);
        // Called from inside gerarNFe. List 2 is copied at that moment because a finished run
        // empties it, and a check made afterwards would find no keys.
        nfe.MostraConferencia = [this] {
            ++conferencias;
            conferenciaChaves = clausula[2];
            return conferenciaAchou;
        };
        // The -1 says that there is no test number, so the notes keep their own numbers.
        nfe.gerarNFe(notas, int(notas.size()), funcao, -1, QStringLiteral("ES"));
    }

    QStringList arquivos() const { return QDir(pasta.path()).entryList(QDir::Files); }
    const db::scripted::Table& textos() { return server.table(QStringLiteral("ARQUIVO_TEXTO_NFE_ENTRADA")); }

    struct Parametros {
        QString pasta;
        int ambiente;
        QString ip;
        QString porta;
        int tipoEmissor;
        int conferencia;
    } parametros;

    // Members are built in this order and destroyed in reverse. The server must come before the
    // connection made from it, and the recording shell before the scope that installs it.
    QTemporaryDir pasta;
    db::scripted::Server server;
    db::scripted::Connection conexao { server };
    db::Database banco { QString::fromLatin1(kDataBase) };
    ui::ScriptedHost host;
    sys::RecordingShellHost shell;
    sys::ScopedShellHost shellInstalado { shell };
    QString usuario = QStringLiteral("NORVA_COMPRAS");
    // Key 123 is in listadas but not in cabecalhos: the note exists for the message grid, but the
    // header does not find it.
    QList<int> listadas { 1501, 1502, 123 };
    QList<int> cabecalhos { 1501, 1502 };
    std::map<int, QList<double>> clausula;
    int conferencias = 0;
    QList<double> conferenciaChaves;
    // What the conference print reports back; false means that it had no note to show.
    bool conferenciaAchou = true;
    QString falha; // the stage that fails: cabecalho, itens, texto, caractere
};

// The lines of the message are parted by a carriage return alone, as in the generated text.
QString sucesso(const QString& nome, const QString& pasta)
{
    return QStringLiteral("Arquivo ") + nome + QStringLiteral(" gerado com sucesso!\rSalvo em: ") + pasta;
}

// The file and the stored text of one note; a second run replaces the stored text.
TEST_F(NFe, OneInvoiceWritesTheFileAndKeepsItsText)
{
    // The name joins the first and last note number, the user, and the server's date and time down
    // to the second.
    const QString nome = QStringLiteral("NFe_1501-1501_NORVA_COMPRAS_28122026101530.txt");
    // The expected dialog is queued before the run and verify checks afterwards that it was shown,
    // so this order matters in every test here.
    host.expectMessage(sucesso(nome, pasta.path()), ui::mrOk, ui::mtInformation);
    gera({ 1501 });
    host.verify();
    ASSERT_EQ(arquivos(), QStringList { nome });
    const QByteArray bytes = sys::readFileBytes(pasta.filePath(nome));
    // The first record carries the number of notes. Records are parted by "\r" alone, so the
    // checks look for "\r" before a record's letter and for no "\n" anywhere.
    EXPECT_TRUE(bytes.startsWith("NOTA FISCAL|1|\rA|2.00|"));
    EXPECT_EQ(bytes.count("\rA|"), 1);
    EXPECT_TRUE(bytes.contains("\rB|52|000001501|"));
    EXPECT_FALSE(bytes.contains('\n'));
    ASSERT_EQ(textos().rowCount(), 1);
    // The stored text is converted to Latin-1 before the comparison, since the file holds one byte
    // for each character, accented letters included.
    EXPECT_EQ(textos().rows()[0][1].toString().toLatin1(), bytes);
    EXPECT_TRUE(clausula[2].isEmpty()); // emptied at the end
    EXPECT_EQ(clausula[1], QList<double> { 1501 });

    // Both runs share the same second, so the first file is removed to leave only the second run's
    // file in the listing.
    ASSERT_TRUE(sys::removeFile(pasta.filePath(nome)));
    // A backslash and a colon cannot stand in a Windows file name, so they are dropped:
    // "DOM\JO:AO" becomes "DOMJOAO".
    usuario = QStringLiteral("DOM\\JO:AO");
    const QString outro = QStringLiteral("NFe_1501-1501_DOMJOAO_28122026101530.txt");
    host.expectMessage(sucesso(outro, pasta.path()), ui::mrOk);
    gera({ 1501 });
    host.verify();
    EXPECT_EQ(arquivos(), QStringList { outro });
    EXPECT_EQ(textos().rowCount(), 1); // updated, not added
    // Both runs send the same statement with its UPDATE, the first one included, although only the
    // second run finds a row to replace.
    EXPECT_EQ(
        server.statements(QStringLiteral("UPDATE /\\*PRG #8110\\*/ NORVA_MAT.ARQUIVO_TEXTO_NFE_ENTRADA"))
            .size(),
        2u);
}

// A note the header does not find goes to the message grid; the hint opens on request.
TEST_F(NFe, NotesTheHeaderMissesAreListed)
{
    // The range in the name runs from 1501 to 1502. Note 123 was requested but not found, so it
    // does not lower the first number.
    host.expectMessage(
        sucesso(QStringLiteral("NFe_1501-1502_NORVA_COMPRAS_28122026101530.txt"), pasta.path()), ui::mrOk);
    QStringList linhas;
    // The lambda runs while the form is open and gathers the grid into linhas, which is compared
    // after the run. If the form never opened, linhas would stay empty and that comparison would
    // fail too.
    host.expectForm(QStringLiteral("TF_NFe_Msg"), [&](ui::Form& form) {
        auto& msg = static_cast<TF_NFe_Msg&>(form);
        EXPECT_FALSE(msg.Panel_Dica.Visible());
        EXPECT_EQ(msg.Height(), 233);
        EXPECT_EQ(msg.BitBtn_Dica.Caption(), QStringLiteral("Dica >>"));
        for (int i = 0; i < msg.StringGrid1.ItemCount(); ++i)
            linhas << msg.StringGrid1.Items(i)->Caption() + u'|'
                    + msg.StringGrid1.Items(i)->SubItems().join(u'|');
        // The button works as a toggle: the first click shows the hint and grows the form from 233
        // to 370, and the second brings it back to 233.
        msg.BitBtn_Dica.Click();
        EXPECT_TRUE(msg.Panel_Dica.Visible());
        EXPECT_EQ(msg.Height(), 370);
        EXPECT_EQ(msg.BitBtn_Dica.Caption(), QStringLiteral("Dica <<"));
        msg.BitBtn_Dica.Click();
        EXPECT_EQ(msg.Height(), 233);
        msg.BitBtn_Ok.Click();
    });
    gera({ 1501, 123, 1502 });
    host.verify();
    EXPECT_EQ(linhas,
        QStringList { QStringLiteral("Nota: 000000123|Série: 001|Destinatário: 7123 - JOSÉ D'ÁVILA") });
    EXPECT_EQ(textos().rowCount(), 2);
    const QByteArray bytes = sys::readFileBytes(pasta.filePath(arquivos().value(0)));
    // Three notes were requested and two found, and the count in the first record is that of the
    // notes written.
    EXPECT_TRUE(bytes.startsWith("NOTA FISCAL|2|\r"));
}

// Nothing the header finds: no file, no success; the grid lists every requested note.
TEST_F(NFe, NoNoteFoundWritesNothing)
{
    // listadas still holds 123, so the grid can describe the note although the header finds
    // nothing.
    cabecalhos.clear();
    host.expectForm(QStringLiteral("TF_NFe_Msg"), ui::mrOk);
    gera({ 123 });
    host.verify();
    EXPECT_TRUE(arquivos().isEmpty());
    EXPECT_EQ(textos().rowCount(), 0);
}

// A folder that is missing fails the save stage with the texts already stored; one not configured
// is refused before anything is written.
TEST_F(NFe, FolderFailuresStopBeforeTheFile)
{
    const QString nome = QStringLiteral("NFe_1501-1501_NORVA_COMPRAS_28122026101530.txt");
    // A path inside the temporary folder that is never created, so the save fails in the same way
    // on any machine.
    const QString falta = pasta.filePath(QStringLiteral("nao-existe"));
    parametros.pasta = falta;
    try {
        gera({ 1501 });
        FAIL() << "no error";
    } catch (const std::exception& erro) {
        const QString texto = QString::fromUtf8(erro.what());
        // Only the start of the message is compared; what follows the last "\r" is left open.
        EXPECT_TRUE(texto.startsWith(QStringLiteral(" - Erro ao salvar o arquivo: ") + nome + u'\r'
            + QStringLiteral("Verifique se o caminho ") + falta + QStringLiteral(" está acessível.\r")))
            << texto.toStdString();
    }
    // The failed run must not create the missing folder by itself.
    EXPECT_FALSE(sys::folderExists(falta));
    EXPECT_EQ(textos().rowCount(), 1);
    // The key is 1501 + 90000. A successful run empties this list at its end, and the error leaves
    // before that point.
    EXPECT_EQ(clausula[2], QList<double> { 91501 }); // left until the next call

    parametros.pasta.clear();
    EXPECT_THROW(gera({ 1501 }), std::runtime_error);
    EXPECT_TRUE(arquivos().isEmpty());
}

// Each stage's error carries its prefix; a character the file cannot hold stops the note; no file
// is written after a failure.
TEST_F(NFe, StagesPrefixTheirErrors)
{
    // Each case pairs a value of falha with the start of the error it must cause. The first three
    // are database errors behind their stage's prefix; the last has no prefix and names the note
    // and the character.
    const struct {
        const char* falha;
        QString inicio;
    } casos[] = {
        { "cabecalho", QStringLiteral(" - Erro ao selecionar os dados da(s) nota(s): \rORA-01722") },
        { "itens", QStringLiteral(" - Erro ao selecionar os dados do(s) item(ns) da nota: \rORA-01722") },
        { "texto", QStringLiteral(" - Erro ao registro de log: \rORA-01722") },
        { "caractere", QStringLiteral("A nota 1501 tem o caractere \"≥\"") },
    };
    for (const auto& caso : casos) {
        // The handlers compare falha on each statement, so a round fails in one stage and the
        // stages before it answer normally.
        falha = QString::fromLatin1(caso.falha);
        try {
            gera({ 1501 });
            ADD_FAILURE() << caso.falha << ": no error";
        } catch (const std::exception& erro) {
            EXPECT_TRUE(QString::fromUtf8(erro.what()).startsWith(caso.inicio))
                << caso.falha << ": " << erro.what();
        }
        EXPECT_TRUE(arquivos().isEmpty()) << caso.falha;
        // Not even the case "caractere" leaves a stored text, so the character is refused before
        // the text is kept.
        EXPECT_EQ(textos().rowCount(), 0) << caso.falha;
    }
}

// Issuer 1: the registry keys for the conference print, then the offer to open the web application.
TEST_F(NFe, WebIssuerOffersTheCheckedAddress)
{
    // Issuer 1 writes no file and stores no text. The offer to open the address depends on the
    // conference print, so both settings are needed here.
    parametros.tipoEmissor = 1;
    parametros.conferencia = 1;
    host.expectMessage(QStringLiteral("NF-e(s) gerada(s) com sucesso!\rDeseja transmití-la(s)?"), ui::mrYes,
        ui::mtConfirmation);
    gera({ 1501, 1502 });
    host.verify();
    // The callback sees the invoice ids, 1501 + 90000 and 1502 + 90000, in the order of the
    // request.
    EXPECT_EQ(conferenciaChaves, (QList<double> { 91501, 91502 }));
    ASSERT_EQ(shell.requests.size(), 1u);
    EXPECT_EQ(shell.requests[0].path, QStringLiteral("http://10.1.2.3:8080/norva-nfe/"));
    EXPECT_TRUE(arquivos().isEmpty());
    EXPECT_EQ(textos().rowCount(), 0);

    // No note in the conference print: no offer.
    conferenciaAchou = false;
    gera({ 1501 });
    host.verify();
    // The count is still the one from the first run, so this run opened nothing.
    EXPECT_EQ(shell.requests.size(), 1u);

    // A port out of range: a warning and nothing opened.
    conferenciaAchou = true;
    // 65535 is the highest port, so 70000 is refused. The question still comes first, and the
    // warning appears only after the answer is yes.
    parametros.porta = QStringLiteral("70000");
    host.expectMessage(QStringLiteral("NF-e(s) gerada(s) com sucesso!\rDeseja transmití-la(s)?"), ui::mrYes);
    host.expectMessage(
        QStringLiteral("O endereço da aplicação NF-e (10.1.2.3:70000) não é válido. Verifique o IP e a "
                       "porta nos parâmetros de vendas."),
        ui::mrOk, ui::mtWarning);
    gera({ 1501 });
    host.verify();
    EXPECT_EQ(shell.requests.size(), 1u);

    // Without the conference print neither is shown; another issuer writes nothing either.
    parametros.conferencia = 0;
    gera({ 1501 });
    parametros.tipoEmissor = 0;
    gera({ 1501 });
    host.verify();
    // The conference print ran for the first three calls: the accepted offer, the one without a
    // note, and the one with the bad port. The last two calls had it switched off.
    EXPECT_EQ(conferencias, 3);
    EXPECT_TRUE(arquivos().isEmpty());
}

TEST(EnderecoNFe, OnlyAHostAndAPortMakeAnAddress)
{
    // An empty address means a refusal. The refused rows cover a number above 255 in an IP, signs
    // that would change how the URL is split ("/" and "@"), the ports on either side of 1 to
    // 65535, a port with a letter, and an empty host.
    const struct {
        const char* ip;
        const char* porta;
        const char* endereco;
    } casos[] = {
        { "10.1.2.3", "8080", "http://10.1.2.3:8080/norva-nfe/" },
        { "nfe.planta.local", "80", "http://nfe.planta.local:80/norva-nfe/" },
        { "10.1.2.300", "8080", "" },
        { "host/evil", "8080", "" },
        { "a@b", "8080", "" },
        { "10.1.2.3", "0", "" },
        { "10.1.2.3", "65536", "" },
        { "10.1.2.3", "80x", "" },
        { "", "8080", "" },
    };
    for (const auto& caso : casos)
        EXPECT_EQ(
            enderecoAplicacaoNFe(QString::fromLatin1(caso.ip), QString::fromLatin1(caso.porta)).toString(),
            QString::fromLatin1(caso.endereco))
            << caso.ip << ":" << caso.porta;
}

} // namespace
