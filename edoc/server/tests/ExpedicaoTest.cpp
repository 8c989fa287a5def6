/*
 * Runs the manager form's two kinds of e-mail, the expedition file sent to a customer and the list
 * of a load's invoices sent to its carrier, against a scripted database. In each fixture, handlers
 * matched by a statement's tag build their answers from plain fields, so a test changes a field,
 * calls envia and then looks at what was recorded. The evidence is the server's statement log, the
 * form's progress log and, for files, the bytes taken from the attachment insert. Handlers have to
 * be registered before the query they answer is opened.
 */
#include <map>
#include <optional>
#include <set>

#include <QRegularExpression>

#include "edoc/server/U_eDoc.h"
#include "edoc/server/U_eDoc_Expedicao.h"
#include "edoc/server/tests/CenarioGerenciador.h"
#include "platform/sys/Files.h"
#include "platform/sys/Paths.h"
#include "platform/ui/Application.h"

#include <gtest/gtest.h>

namespace {

using namespace test;
using db::scripted::Call;

// One row of the customer's preferences, with 1 and 0 as flags. The defaults describe a customer
// who does get a file: sending on, layout 12 set, active and of the expedition kind. An empty
// layout is answered as a null column.
struct Preferencia {
    int enviar = 1;
    std::optional<int> layout = 12;
    int ativo = 1;
    int expedicao = 1;
};

// One field of a layout: the view's column to read, the title that error lines quote, and the
// mask.
struct CampoLayout {
    QString campo;
    QString descricao;
    QString formato;
};

// The manager form over the scripted database: the customers' preferences and layouts, their
// invoicing addresses, the view's rows of each invoice, the company's expedition auto text and the
// notifications recorded.
class Expedicao : public ::testing::Test, public CenarioGerenciador {
public:
    std::map<int, Preferencia> preferencias { { 320, {} } };
    // Keyed by layout id, not by customer; 12 is the layout the default preference points at.
    std::map<int, QString> formatoLayout { { 12, QStringLiteral("P") } };
    // The second field is named in lower case while the view answers DESCRICAO, so the default run
    // also shows that column names match whatever their case.
    std::vector<CampoLayout> campos { { QStringLiteral("CODIGO"), QStringLiteral("Código"),
                                          QStringLiteral("000000") },
        { QStringLiteral("descricao"), QStringLiteral("Descrição"), QStringLiteral("XXXXXXXX") },
        { QStringLiteral("QUANTIDADE"), QStringLiteral("Quantidade"), QStringLiteral("9999,99") } };
    // Two addresses, so an invoice that is sent produces two notifications and two attachments.
    std::map<int, QStringList> enderecos { { 320,
        { QStringLiteral("compras@mercado.com.br"), QStringLiteral("fiscal@mercado.com.br") } } };
    // Invoices outside this set get an empty answer from the view, which is how a test takes the
    // data away from one of them.
    std::set<int> notasComDados { 6101, 6102 };
    bool autoTexto = true;
    // How many of the next attachment inserts fail; the handler counts it down, and later inserts
    // succeed.
    int anexosComFalha = 0;
    double proximaNotificacao = 800;
    std::vector<QByteArray> anexos; // the attachments' bytes, as the file held them when recorded
    // Parallel to anexos: whether the temporary file was still on disk when that attachment was
    // inserted.
    std::vector<bool> arquivoExistia;
    // Built after the base classes, so the scenario is set up, but before the constructor body
    // adds the handlers. The application owns the form and frees it in the fixture's destructor,
    // so no test may delete it.
    TF_eDoc* f = new TF_eDoc();

    // The handlers capture the fixture and read its fields when a statement arrives, so a test may
    // change those fields after construction. The escaped star in each tag pattern is the one that
    // closes the tag, which keeps a tag from matching a longer number that begins alike.
    Expedicao()
    {
        server.addHandler("PRG #3970\\*", [this](Call& c) {
            std::vector<std::vector<QVariant>> r;
            // A customer without an entry gets no row at all, which differs from a row whose
            // layout is null.
            if (const auto p = preferencias.find(c.value(QStringLiteral("ID_ENTIDADE")).toInt());
                p != preferencias.end())
                r.push_back({ p->second.enviar, p->second.layout ? QVariant(*p->second.layout) : QVariant(),
                    p->second.ativo, p->second.expedicao });
            return Answer::result({ { "ENVIAR_ARQUIVO_EXPEDICAO_EMAIL", FieldType::Float },
                                      { "ID_LAYOUT_ARQUIVO_EXP_REC", FieldType::Float },
                                      { "ATIVO", FieldType::Float }, { "EXPEDICAO", FieldType::Float } },
                r);
        });
        server.addHandler("PRG #3971\\*", [this](Call&) {
            std::vector<std::vector<QVariant>> r;
            // ORDEM counts from 1, in line with the refusals, where campos[2] is reported as
            // "campo 3".
            for (std::size_t i = 0; i < campos.size(); ++i)
                r.push_back({ int(i) + 1, campos[i].campo, campos[i].descricao, campos[i].formato });
            return Answer::result({ { "ORDEM", FieldType::Float }, { "CAMPO", FieldType::String },
                                      { "DESCRICAO", FieldType::String }, { "FORMATO", FieldType::String } },
                r);
        });
        server.addHandler("PRG #3972\\*", [this](Call& c) {
            std::vector<std::vector<QVariant>> r;
            // The map's operator[] adds an empty list for an unknown customer, so the answer is
            // then no rows and not an exception.
            for (const QString& e : enderecos[c.value(QStringLiteral("ID_ENTIDADE")).toInt()])
                r.push_back({ e });
            return Answer::result({ { "EMAIL", FieldType::String } }, r);
        });
        server.addHandler("PRG #3973\\*", [this](Call& c) {
            const int nota = c.value(QStringLiteral("ID_NOTA_FISCAL")).toInt();
            std::vector<std::vector<QVariant>> r;
            // Two rows per invoice, the second with a null quantity, to show how an empty number
            // is written in the file.
            if (notasComDados.count(nota)) {
                r.push_back({ nota, 5.0, QStringLiteral("Picanha Especial"), 12.5 });
                r.push_back({ nota, 17.0, QStringLiteral("Acém"), QVariant() });
            }
            return Answer::result(
                { { "ID_NOTA_FISCAL", FieldType::Float }, { "CODIGO", FieldType::Float },
                    { "DESCRICAO", FieldType::String }, { "QUANTIDADE", FieldType::Float } },
                r);
        });
        server.addHandler("PRG #2120\\*", [this](Call& c) {
            std::vector<std::vector<QVariant>> r;
            if (const auto l = formatoLayout.find(c.value(QStringLiteral("ID_LAYOUT")).toInt());
                l != formatoLayout.end())
                r.push_back({ l->second });
            return Answer::result({ { "FORMATO", FieldType::String } }, r);
        });
        server.addHandler("PRG #3974\\*", [this](Call&) {
            std::vector<std::vector<QVariant>> r;
            // The placeholder is spelled in mixed case in the subject and in capitals in the
            // message. Both must be replaced, so the match cannot depend on case.
            if (autoTexto)
                r.push_back({ QStringLiteral("Expedição do pedido <Numero_Pedido>"),
                    QStringLiteral("Segue o arquivo do pedido <NUMERO_PEDIDO>."),
                    QStringLiteral("expedicao@frigorifico.com.br") });
            return Answer::result({ { "ASSUNTO", FieldType::String }, { "MENSAGEM", FieldType::String },
                                      { "REMETENTE_DEFAULT", FieldType::String } },
                r);
        });
        server.addHandler("NORVA.SQ_NOTIFICACAO.NEXTVAL", [this](Call&) {
            // Hands out the current number and then advances: the first notification of a test is
            // 800, the second 801.
            return Answer::result({ { "SEQUENCIAL", FieldType::Float } }, { { proximaNotificacao++ } });
        });
        server.addAffected("PRG #3975\\*", 1);
        server.addHandler("PRG #3976\\*", [this](Call& c) {
            // The decrement runs only while the counter is above zero and then yields its old,
            // non-zero value, so exactly that many calls fail. A failing call leaves anexos and
            // arquivoExistia untouched, which keeps the two lists the same length.
            if (anexosComFalha > 0 && anexosComFalha--)
                return Answer::failure(QStringLiteral("ORA-01400: não é possível inserir NULL"));
            anexos.push_back(c.value(QStringLiteral("ANEXO")).toByteArray());
            // This has to be looked up during the insert, because the file is deleted by the end
            // of the run and a later check could not tell whether it had been there.
            arquivoExistia.push_back(
                sys::fileExists(arquivo(c.value(QStringLiteral("NOME_ARQUIVO")).toString())));
            return Answer::affected(1);
        });
        // The load tab's row of each invoice, with its order.
        server.addResult("PRG #2841\\*",
            { { "SEQUENCIAL_ROMANEIO", FieldType::Integer }, { "ID_NOTA_FISCAL", FieldType::Integer },
                { "NUMERO_PEDIDO", FieldType::Integer } },
            { { 900, 6102, 7702 }, { 900, 6101, 7701 } });
        // Opened after its result is registered, or the query would find no answer. Invoice 6102
        // is listed first on purpose for the checks: 6101 must find order 7701 by its id, and
        // taking the first row would give 7702.
        f->Q_Romaneio.Open();
    }
    // Frees the form while the fixture's own members still exist, so a handler called during the
    // form's destruction would still find its fields.
    ~Expedicao() override { ui::application().freeOwned(); }

    static QString arquivo(const QString& nome) { return sys::privateTempFolder() + nome; }

    // The selection of the invoices given, as the load tab hands it over.
    std::unique_ptr<db::Query> selecao(std::vector<std::pair<int, int>> notas) // id, number
    {
        // The rows are captured by value in the handler, which outlives this call. The customer is
        // fixed at 320, the key used by the default preferences and addresses.
        std::vector<std::vector<QVariant>> r;
        for (const auto& [id, numero] : notas)
            r.push_back(
                { id, numero, 320, QStringLiteral("Mercado Central Ltda"), 1.0, QStringLiteral("A") });
        server.addHandler(
            "SELECT /\\*SELECAO\\*/",
            [r](Call&) {
                return Answer::result(
                    { { "ID_NOTA_FISCAL", FieldType::Float }, { "NUMERO_DOCUMENTO", FieldType::Float },
                        { "ID_ENTIDADE_DEST", FieldType::Float }, { "NOME_DEST", FieldType::String },
                        { "CODIGO_EMPRESA", FieldType::Float }, { "SITUACAO", FieldType::String } },
                    r);
            },
            1);
        auto q = NovaQuery({ "SELECT /*SELECAO*/ * FROM NOTAS" });
        q->Open();
        return q;
    }

    // The pair is id and document number: the data, the order and the notification's key go by
    // 6101, while the file name goes by 501, as in EXPEDICAO_NF501.txt.
    void envia(std::vector<std::pair<int, int>> notas = { { 6101, 501 } })
    {
        auto q = selecao(std::move(notas));
        TArquivoExpedicao(*f).enviarArquivoExpedicao(*q);
    }

    QStringList log() const { return f->logGerenciador().texto.split(u'\n', Qt::SkipEmptyParts); }
};

TEST_F(Expedicao, TheCustomersFileGoesToEachAddressWithItsBytesAndIsDeleted)
{
    envia();
    // Format P separates with ';' and ends lines with CR LF. Code 5 under 000000 gives 000005, and
    // 12.5 under 9999,99 loses its last zero and gives 12,5. The description is not cut to its
    // eight X, as a delimited file has no fixed widths. The null quantity leaves nothing after the
    // last ';', and the accented letter is the single byte E9, not its two-byte UTF-8 form.
    const QByteArray esperado = QByteArray("000005;Picanha Especial;12,5\r\n000017;Ac\xE9m;\r\n");
    // Stops the test on a wrong count, since the lines below index both lists.
    ASSERT_EQ(anexos.size(), 2u);
    for (std::size_t i = 0; i < anexos.size(); ++i) {
        EXPECT_EQ(anexos[i], esperado);
        EXPECT_TRUE(arquivoExistia[i]);
    }
    EXPECT_FALSE(sys::fileExists(arquivo(QStringLiteral("EXPEDICAO_NF501.txt"))));

    const auto notificacoes = server.statements("PRG #3975");
    ASSERT_EQ(notificacoes.size(), 2u);
    const QString primeira = notificacoes[0].line();
    for (const char* parte : { "ID_NOTIFICACAO=Float 800", "REMETENTE=String 'expedicao@frigorifico.com.br'",
             "DESTINATARIO=String 'compras@mercado.com.br'", "ASSUNTO=String 'Expedição do pedido 7701'",
             "MENSAGEM=CLOB 'Segue o arquivo do pedido 7701.'", "CHAVE=String '6101'",
             "CODIGO_EMPRESA=Float 1" })
        EXPECT_TRUE(primeira.contains(QString::fromUtf8(parte))) << parte << "\n" << primeira.toStdString();
    EXPECT_TRUE(
        notificacoes[1].line().contains(QStringLiteral("DESTINATARIO=String 'fiscal@mercado.com.br'")));
    // The attachment carries the number of its own notification, so the second one must bind 801
    // and not reuse 800.
    const auto anexo = server.statements("PRG #3976");
    EXPECT_TRUE(anexo[1].line().contains(QStringLiteral("ID_NOTIFICACAO=Float 801")));
    EXPECT_TRUE(anexo[1].line().contains(QStringLiteral("NOME_ARQUIVO=String 'EXPEDICAO_NF501.txt'")));

    // Each notification and its attachment in one transaction of their own.
    QStringList eventos;
    // Keeps the transaction events and, among the statements, just the notification and attachment
    // inserts. Cutting each line at 26 characters ends it right after the tag and its blank, so
    // the bound values stay out of the comparison.
    for (const auto& e : server.log())
        if (e.kind != db::scripted::LogEntry::Kind::Statement
            || e.text.contains(QLatin1String("INSERT /*PRG #397")))
            eventos << e.line().left(26);
    // Starts at the first transaction, so whatever was logged before it does not count.
    EXPECT_EQ(eventos.mid(eventos.indexOf(QStringLiteral("START TRANSACTION"))),
        QStringList(
            { "START TRANSACTION", "SQL: INSERT /*PRG #3975*/ ", "SQL: INSERT /*PRG #3976*/ ", "COMMIT",
                "START TRANSACTION", "SQL: INSERT /*PRG #3975*/ ", "SQL: INSERT /*PRG #3976*/ ", "COMMIT" }));

    // The layout's fields are read in C++: the one data statement binds the invoice and names none.
    const auto dados = server.statements("PRG #3973");
    // One read for two addresses: the file's data is fetched once per invoice, not once per
    // message.
    ASSERT_EQ(dados.size(), 1u);
    EXPECT_TRUE(dados[0].line().endsWith(QLatin1String("[ID_NOTA_FISCAL=Float 6101]")))
        << dados[0].line().toStdString();
    EXPECT_FALSE(dados[0].text.contains(QLatin1String("Quantidade")));

    EXPECT_EQ(log(),
        QStringList({ "Configurando Layout Da Expedição para envio de email...", "Carregando parâmetros...",
            "Envio de email com o Layout da Expedição finalizado." }));
}

// Each case spoils one part of a setup that would otherwise send, then compares the red lines of
// the progress box exactly. An empty list means the invoice is passed over without a refusal line,
// as for a customer who asks for no file.
TEST_F(Expedicao, EachRefusalIsLoggedAndNothingIsRecorded)
{
    const QString semArquivo = QStringLiteral(
        "Arquivo Layout Da Expedição não foi gerado, pois não existe dados de Expedição por Leitora para "
        "envio do Arquivo por E-mail!");
    const QString semEndereco = QStringLiteral("Este cliente não possui email parametrizado no cadastro de "
                                               "entidade, para o recebimento do documento 501!");
    struct Caso {
        const char* descricao;
        std::function<void(Expedicao&)> prepara;
        QStringList linhas; // the red lines
    };
    // The two cases with layout code X belong together: alone it adds no line, but with the
    // addresses gone as well the missing address is still reported, so the unknown code does not
    // suppress that check. The missing auto text is found once per address, hence its line twice.
    // The last case gives a field name that is SQL text; it has to be refused as no column of the
    // view.
    const Caso casos[] = {
        { "an inactive layout", [](Expedicao& t) { t.preferencias[320].ativo = 0; },
            { QStringLiteral(
                "Arquivo Expedição não enviado porque o Layout 12 parametrizado nas Preferências do "
                "Cliente 320 não está Ativo.") } },
        { "a layout of another kind", [](Expedicao& t) { t.preferencias[320].expedicao = 0; },
            { QStringLiteral(
                "Arquivo Expedição não enviado porque o Layout 12 parametrizado nas Preferências do "
                "Cliente 320 não é do tipo Expedição.") } },
        { "a customer who asks for no file", [](Expedicao& t) { t.preferencias[320].enviar = 0; }, {} },
        { "a layout code of no format", [](Expedicao& t) { t.formatoLayout[12] = QStringLiteral("X"); }, {} },
        { "a layout code of no format, no address",
            [](Expedicao& t) {
                t.formatoLayout[12] = QStringLiteral("X");
                t.enderecos.clear();
            },
            { semEndereco } },
        { "no address", [](Expedicao& t) { t.enderecos.clear(); }, { semEndereco } },
        { "no data for the invoice", [](Expedicao& t) { t.notasComDados.clear(); }, { semArquivo } },
        { "no auto text: a line per address", [](Expedicao& t) { t.autoTexto = false; },
            QStringList(2,
                QStringLiteral(
                    "Não foi possível enviar o arquivo da Expedição por E-mail, porque o Auto Texto não foi "
                    "configurado! Por favor, verifique os Parâmetros Comerciais, aba Faturamento / Arquivo "
                    "Expedição!")) },
        { "a mask the rules cannot write", [](Expedicao& t) { t.campos[2].formato = QStringLiteral("99X9"); },
            { QStringLiteral(
                "Este cliente está configurado para enviar arquivo da Expedição por e-mail e o Layout "
                "configurado possui o campo 3 - Quantidade com problema de formato. Por favor, verifique "
                "o Cadastro de Layout de Arquivo Expedição/Recepção! ORA-01481: modelo de formato de "
                "número inválido") } },
        { "a field that is no column of the view",
            [](Expedicao& t) { t.campos[1].campo = QStringLiteral("CODIGO FROM DUAL --"); },
            { QStringLiteral(
                "Este cliente está configurado para enviar arquivo da Expedição por e-mail e o Layout "
                "configurado possui o campo 2 - Descrição com problema de formato. Por favor, verifique "
                "o Cadastro de Layout de Arquivo Expedição/Recepção! O campo \"CODIGO FROM DUAL --\" "
                "não é uma coluna de NORVA_VEN.V_DADOS_LAYOUT_ARQUIVO_EXP_REC.") } },
    };
    for (const Caso& c : casos) {
        Expedicao& t = *this;
        // The cases share one fixture, so the maps, sets and lists they may change are copied here
        // and put back at the end of the turn. The EXPECT checks do not leave the loop body, so
        // the restoring lines are reached even after a mismatch.
        const auto preferencias0 = t.preferencias;
        const auto formato0 = t.formatoLayout;
        const auto campos0 = t.campos;
        const auto enderecos0 = t.enderecos;
        const auto dados0 = t.notasComDados;
        c.prepara(t);
        // Both logs are emptied before the run; otherwise the red lines and statements of the
        // preceding case would be counted again.
        f->RichProgresso.Clear();
        server.clearLog();
        envia();
        QStringList vermelhas;
        // Progress lines in other colours are ignored, so a case lists nothing but its refusals.
        for (int i = 0; i < f->RichProgresso.LineCount(); ++i)
            if (f->RichProgresso.LineColor(i) == ui::clRed)
                vermelhas << f->RichProgresso.Line(i);
        EXPECT_EQ(vermelhas, c.linhas) << c.descricao;
        // With nothing recorded, the closing line must be absent too.
        EXPECT_FALSE(log().contains(QStringLiteral("Envio de email com o Layout da Expedição finalizado.")))
            << c.descricao;
        EXPECT_TRUE(server.statements("PRG #3976").empty()) << c.descricao;
        // The layout's field text must not reach a statement at all, not even one that goes on to
        // fail.
        for (const auto& e : server.statements())
            EXPECT_FALSE(e.text.contains(QLatin1String("DUAL --"))) << c.descricao;
        // Holds for the mask and column errors as well: a file that could not be completed leaves
        // nothing behind in the temporary folder.
        EXPECT_FALSE(sys::fileExists(arquivo(QStringLiteral("EXPEDICAO_NF501.txt")))) << c.descricao;
        t.preferencias = preferencias0;
        t.formatoLayout = formato0;
        t.campos = campos0;
        t.enderecos = enderecos0;
        t.notasComDados = dados0;
        // No copy was kept of this flag; true is its initial value.
        t.autoTexto = true;
    }
}

// Three of the formats share the .txt name with T, so it is the attached name that is checked
// here, with a look at the content just to see that it is not empty.
TEST_F(Expedicao, EachLayoutCodeNamesItsFileByItsExtension)
{
    const std::pair<const char*, const char*> codigos[] = { { "T", "EXPEDICAO_NF501.txt" },
        { "P", "EXPEDICAO_NF501.txt" }, { "F", "EXPEDICAO_NF501.txt" }, { "I", "EXPEDICAO_NF501.txt" },
        { "J", "EXPEDICAO_NF501.json" }, { "E", "EXPEDICAO_NF501.csv" } };
    for (const auto& [codigo, nome] : codigos) {
        formatoLayout[12] = QString::fromLatin1(codigo);
        // The statements and attachments of the code before are dropped, so the count of two below
        // belongs to this code alone.
        server.clearLog();
        anexos.clear();
        envia();
        const auto anexo = server.statements("PRG #3976");
        ASSERT_EQ(anexo.size(), 2u) << codigo;
        // Matching the end of the line, closing bracket included, makes the name the last bound
        // value and rules out a longer one.
        EXPECT_TRUE(
            anexo[0].line().endsWith(QStringLiteral("NOME_ARQUIVO=String '%1']").arg(QLatin1String(nome))))
            << codigo << " " << anexo[0].line().toStdString();
        EXPECT_FALSE(anexos[0].isEmpty()) << codigo;
        EXPECT_FALSE(sys::fileExists(arquivo(QLatin1String(nome)))) << codigo;
    }
}

// The closing line follows what the run recorded, not what its last invoice met.
TEST_F(Expedicao, TheClosingLineFollowsAnyFileRecordedInTheRun)
{
    // The invoice without data comes second, so the run ends on a refusal after 6101 has gone to
    // both addresses. A closing line decided by the last invoice would be missing here.
    notasComDados = { 6101 };
    envia({ { 6101, 501 }, { 6102, 502 } });
    EXPECT_EQ(server.statements("PRG #3976").size(), 2u);
    const QStringList l = log();
    ASSERT_FALSE(l.isEmpty());
    EXPECT_TRUE(
        l.contains(QStringLiteral("Arquivo Layout Da Expedição não foi gerado, pois não existe dados de "
                                  "Expedição por Leitora para envio do Arquivo por E-mail!")));
    EXPECT_EQ(l.back(), QStringLiteral("Envio de email com o Layout da Expedição finalizado."));
    // The opening line is written once for the run, not once per invoice.
    EXPECT_EQ(l.filter(QStringLiteral("Configurando Layout")).size(), 1);
}

TEST_F(Expedicao, AFailedAttachmentRollsItsNotificationBackAndTheNextAddressFollows)
{
    // Fails the first address's attachment; the second address must still be served.
    anexosComFalha = 1;
    envia();
    EXPECT_EQ(anexos.size(), 1u);
    EXPECT_FALSE(sys::fileExists(arquivo(QStringLiteral("EXPEDICAO_NF501.txt"))));
    // Anchored at the start of the line, so the words cannot match inside a statement's text.
    const QStringList eventos
        = server.transcript().filter(QRegularExpression(QStringLiteral("^(START|COMMIT|ROLLBACK)")));
    // The notification insert had already succeeded when its attachment failed, so the rollback is
    // what removes it. The second address then gets a transaction of its own and commits.
    EXPECT_EQ(eventos, QStringList({ "START TRANSACTION", "ROLLBACK", "START TRANSACTION", "COMMIT" }));
    EXPECT_TRUE(
        log().contains(QStringLiteral("ocorreu um erro e não foi possível gerar na Notificação o Layout da "
                                      "Expedição Verifique: ORA-01400: não é possível inserir NULL")));
    // One file did get recorded, which is enough for the closing line despite the error before it.
    EXPECT_EQ(log().back(), QStringLiteral("Envio de email com o Layout da Expedição finalizado."));
}

// An invoice of a load. selecionada decides whether envia puts it in the selection; cargas lists
// it either way once its load is chosen.
struct NotaCarga {
    int id;
    int numero;
    int romaneio;
    QString situacao = QStringLiteral("D");
    bool selecionada = false;
};

// The loads' outgoing invoices, their carriers (55 marked, 56 not), the carriers' auto texts and
// addresses, and the notifications recorded.
class EmailTransportadora : public ::testing::Test, public CenarioGerenciador {
public:
    std::vector<NotaCarga> notas;
    // From load to carrier. A load used in a test needs an entry, as cargas looks it up with at(),
    // which throws on a missing key.
    std::map<int, int> transportadoraDoRomaneio { { 900, 55 }, { 901, 56 } };
    std::set<int> transportadorasMarcadas { 55 };
    std::map<int, QStringList> enderecos { { 55,
        { QStringLiteral("logistica@rapidos.com.br"), QStringLiteral("sac@rapidos.com.br") } } };
    bool autoTexto = true;
    // How many of the next notification inserts fail, counted down as they arrive.
    int insercoesComFalha = 0;
    double proximaNotificacao = 1;
    TF_eDoc* f = new TF_eDoc();

    EmailTransportadora()
    {
        server.addHandler("PRG #3977\\*", [this](Call& c) { return cargas(c); });
        server.addHandler("PRG #3978\\*", [this](Call&) {
            // The mixed spelling of the placeholders shows that their case does not matter. The 21
            // is expected back as the notification's ID_PROCESSO_NOTIFICACAO.
            std::vector<std::vector<QVariant>> r;
            if (autoTexto)
                r.push_back({ QStringLiteral("Romaneio <SEQUENCIAL_ROMANEIO> - <Placa_Veiculo>"),
                    QStringLiteral("<razao_social_transportadora>, notas de <razao_social_empresa>:\r\n"
                                   "<lista_dados_notas>"),
                    21 });
            return Answer::result({ { "ASSUNTO", FieldType::String }, { "MENSAGEM", FieldType::String },
                                      { "ID_PROCESSO_NOTIFICACAO", FieldType::Float } },
                r);
        });
        server.addHandler("PRG #3979\\*", [this](Call& c) {
            std::vector<std::vector<QVariant>> r;
            // One row per address, each repeating the sender and the company name. A carrier
            // without addresses therefore yields no row, and no sender either.
            for (const QString& e : enderecos[c.value(QStringLiteral("SEQUENCIAL_TRANSPORTADORA")).toInt()])
                r.push_back({ e, QStringLiteral("faturamento@frigorifico.com.br"),
                    QStringLiteral("Frigorífico Boi Gordo Ltda") });
            return Answer::result({ { "DESTINO", FieldType::String }, { "REMETENTE", FieldType::String },
                                      { "RAZAO_SOCIAL", FieldType::String } },
                r);
        });
        server.addHandler("NORVA.SQ_NOTIFICACAO.NEXTVAL", [this](Call&) {
            return Answer::result({ { "SEQUENCIAL", FieldType::Float } }, { { proximaNotificacao++ } });
        });
        server.addHandler("PRG #3980\\*", [this](Call&) {
            if (insercoesComFalha > 0 && insercoesComFalha--)
                return Answer::failure(QStringLiteral("ORA-02291: restrição de integridade violada"));
            return Answer::affected(1);
        });
    }
    ~EmailTransportadora() override { ui::application().freeOwned(); }

    // Key 15 as the statements sent so far left it.
    std::set<int> autorizadas() const
    {
        // Reads the invoice id out of an insert's logged parameters, whatever type name the DADOS
        // value was bound with.
        static const QRegularExpression insercao(QStringLiteral("\\[CHAVE=Integer 15, DADOS=\\w+ (\\d+)"));
        std::set<int> ids;
        // Replays the logged statements in order: a delete for key 15 empties the set and an
        // insert adds its id. Clearing the server's log therefore also empties the key, so tests
        // clear it before envia and not between the inserts and the query.
        for (const auto& e : server.statements("CLAUSULA_IN")) {
            const QString l = e.line();
            if (l.startsWith(QLatin1String("SQL: DELETE")) && l.endsWith(QLatin1String("[Chave=Integer 15]")))
                ids.clear();
            else if (const auto m = insercao.match(l); m.hasMatch())
                ids.insert(m.captured(1).toInt());
        }
        return ids;
    }

    // Every invoice of the loads holding an invoice of key 15, loads in descending order; the
    // carriers not marked only when the statement does not ask for the marked ones.
    Answer cargas(Call& c) const
    {
        // Works in two steps: the authorised ids pick the loads, then every invoice of those loads
        // is returned. With 6101 authorised in a load of 25, the answer has 25 rows.
        const std::set<int> ids = autorizadas();
        // The carrier filter is applied only if the statement asks for it, so code that drops the
        // condition would send to carrier 56 and fail the test on unmarked carriers.
        const bool soMarcadas = c.sql().contains(QLatin1String("T.ENVIAR_EMAIL_TRANSPORTADORA = 1"));
        // A set names a load once however many of its invoices are authorised, and the comparator
        // gives the descending order.
        std::set<int, std::greater<int>> romaneios;
        for (const NotaCarga& n : notas)
            if (ids.count(n.id))
                romaneios.insert(n.romaneio);
        std::vector<std::vector<QVariant>> r;
        for (const int romaneio : romaneios) {
            const int transportadora = transportadoraDoRomaneio.at(romaneio);
            if (soMarcadas && !transportadorasMarcadas.count(transportadora))
                continue;
            // The order number is the invoice number plus 6000, so invoice 100 goes with order
            // 6100. The access key ends in the invoice number padded to four digits, here 0100.
            for (const NotaCarga& n : notas)
                if (n.romaneio == romaneio)
                    r.push_back({ romaneio, transportadora, 31, n.numero + 6000, n.numero,
                        QDateTime(QDate(2024, 5, 20), QTime(9, 30)),
                        QStringLiteral("352405112223330001815500100000%1")
                            .arg(n.numero, 4, 10, QLatin1Char('0')),
                        1530.25, 2480.5, QStringLiteral("ABC1D23"), QStringLiteral("Transportes Rápidos"),
                        n.id, 1.0 });
        }
        return Answer::result(
            { { "SEQUENCIAL_ROMANEIO", FieldType::Float }, { "SEQUENCIAL_TRANSPORTADORA", FieldType::Float },
                { "ID_AUTO_TEXTO", FieldType::Float }, { "SEQUENCIAL_PEDIDO", FieldType::Float },
                { "NOTA_SAIDA", FieldType::Float }, { "DATA_EMISSAO", FieldType::DateTime },
                { "CHAVE_ACESSO", FieldType::String }, { "PESO_BRUTO", FieldType::Float },
                { "VALOR_TOTAL", FieldType::Float }, { "PLACA_VEICULO", FieldType::String },
                { "RAZAO_SOCIAL", FieldType::String }, { "ID_NOTA_FISCAL", FieldType::Float },
                { "CODIGO_EMPRESA", FieldType::Float } },
            r);
    }

    // `quantas` invoices of a load; the first selected and authorised, the others not selected.
    void carga(int romaneio, int quantas, int primeiroId)
    {
        // Invoice numbers continue from the size of the list, so they start at 100 again after
        // notas is cleared, whereas the ids start at the value given.
        for (int i = 0; i < quantas; ++i)
            notas.push_back({ primeiroId + i, 100 + int(notas.size()), romaneio,
                i == 0 ? QStringLiteral("A") : QStringLiteral("D"), i == 0 });
    }

    void envia()
    {
        std::vector<std::vector<QVariant>> r;
        // Just the selected invoices reach the sender. The others of the load can come in solely
        // through the answer of cargas.
        for (const NotaCarga& n : notas)
            if (n.selecionada)
                r.push_back({ n.id, n.situacao });
        server.addHandler(
            "SELECT /\\*SELECAO\\*/",
            [r](Call&) {
                return Answer::result(
                    { { "ID_NOTA_FISCAL", FieldType::Float }, { "SITUACAO", FieldType::String } }, r);
            },
            1);
        auto q = NovaQuery({ "SELECT /*SELECAO*/ * FROM NOTAS" });
        q->Open();
        TEmailTransportadora(*f).EnviarEmailTransportadora(*q);
    }

    QStringList log() const { return f->logGerenciador().texto.split(u'\n', Qt::SkipEmptyParts); }

    // The messages recorded, in order.
    QStringList mensagens() const
    {
        QStringList m;
        // The log keeps failed inserts too, so this lists the messages attempted as well as those
        // stored.
        for (const auto& e : server.statements("PRG #3980"))
            for (const auto& p : e.params)
                if (p.name == u"MENSAGEM")
                    m << p.value.toString();
        return m;
    }
};

TEST_F(EmailTransportadora, ALoadsInvoicesGoInGroupsOfTenToEachAddress)
{
    struct Caso {
        int notas;
        std::vector<int> grupos; // invoices per notification, for each address
    };
    // The sizes sit around the limit of ten: 25 splits into 10, 10 and 5, exactly 10 must not
    // produce an empty second group, and 11 leaves a group of one.
    for (const Caso& c : { Caso { 25, { 10, 10, 5 } }, Caso { 10, { 10 } }, Caso { 11, { 10, 1 } } }) {
        notas.clear();
        server.clearLog();
        f->RichProgresso.Clear();
        carga(900, c.notas, 6101);
        envia();
        const QStringList m = mensagens();
        // Two addresses per carrier, so 25 invoices make three groups and six messages.
        ASSERT_EQ(m.size(), c.grupos.size() * 2) << c.notas;
        // A group goes to both addresses before the next one starts: group g is found at 2g and 2g
        // + 1, so group 1 is at messages 2 and 3.
        for (std::size_t g = 0; g < c.grupos.size(); ++g)
            for (const qsizetype k : { qsizetype(2 * g), qsizetype(2 * g + 1) }) {
                EXPECT_EQ(m[k].count(QStringLiteral("     Nota: ")), c.grupos[g])
                    << c.notas << " group " << g;
                // Every group but the last ends by announcing a continuation; with a single group
                // the mark must not appear.
                EXPECT_EQ(m[k].endsWith(QLatin1String("CONTINUE...")), g + 1 < c.grupos.size())
                    << c.notas << " group " << g;
            }
        // The progress line is written per group and not per address: three lines for 25 invoices,
        // although six messages went out.
        EXPECT_EQ(
            log().filter(QStringLiteral("E-mail do Romaneio (900) enviado para Transportadora (55).")).size(),
            qsizetype(c.grupos.size()))
            << c.notas;
    }
}

// Follows one message from the auto text to the insert. The notification's key is the load's first
// invoice, and amounts appear with a decimal comma, no thousands separator and no trailing zeros,
// so 2480.5 reads 2480,5.
TEST_F(EmailTransportadora, TheNotificationListsTheLoadsInvoicesWithTheAutoTextsPlaceholders)
{
    carga(900, 2, 6101);
    envia();
    const auto inseridas = server.statements("PRG #3980");
    ASSERT_EQ(inseridas.size(), 2u);
    const QString linha = inseridas[0].line();
    for (const char* parte : { "ID_NOTIFICACAO=Float 1", "ID_PROCESSO_NOTIFICACAO=Float 21",
             "REMETENTE=String 'faturamento@frigorifico.com.br'",
             "DESTINATARIO=String 'logistica@rapidos.com.br'", "ASSUNTO=String 'Romaneio 900 - ABC1D23'",
             "CHAVE=String '6101'", "CODIGO_EMPRESA=Float 1" })
        EXPECT_TRUE(linha.contains(QString::fromUtf8(parte))) << parte << "\n" << linha.toStdString();
    // The date, the user and the 'E' stand in the statement's text and are not bound, so they are
    // looked for there and not among the parameters.
    EXPECT_TRUE(linha.contains(QLatin1String("TRUNC(SYSDATE), TRIM(USER), 'E'")));
    // The second invoice was not selected: it is listed as well.
    EXPECT_EQ(mensagens()[0],
        QStringLiteral("Transportes Rápidos, notas de Frigorífico Boi Gordo Ltda:\r\n"
                       "     Pedido: 6100\r\n     Nota: 100\r\n     Data: 20/05/2024\r\n"
                       "     Chave de Acesso: 3524051122233300018155001000000100\r\n"
                       "     Peso Bruto: 1530,25 Kg \r\n     Valor Total: R$ 2480,5\r\n\r\n"
                       "     Pedido: 6101\r\n     Nota: 101\r\n     Data: 20/05/2024\r\n"
                       "     Chave de Acesso: 3524051122233300018155001000000101\r\n"
                       "     Peso Bruto: 1530,25 Kg \r\n     Valor Total: R$ 2480,5\r\n\r\n"));
    EXPECT_EQ(log(),
        QStringList({ "Enviando e-mail para Transportadora ...",
            "E-mail do Romaneio (900) enviado para Transportadora (55).",
            "Envio de email para Transportadora finalizado." }));
    // A run without errors leaves every progress line black.
    for (int i = 0; i < f->RichProgresso.LineCount(); ++i)
        EXPECT_EQ(f->RichProgresso.LineColor(i), ui::clBlack) << i;
}

TEST_F(EmailTransportadora, NothingIsWrittenWithoutAnAuthorisedInvoiceOrToACarrierNotMarked)
{
    carga(900, 3, 6101);
    // carga selects just the first invoice, so taking its authorised status away leaves nothing
    // for key 15.
    notas[0].situacao = QStringLiteral("P");
    envia();
    // Not even the opening line is written when there is nothing to send.
    EXPECT_TRUE(log().isEmpty());
    EXPECT_TRUE(server.statements("PRG #3980").empty());

    // Load 901 belongs to carrier 56, which is not marked. Its first invoice is authorised, so
    // here it is the carrier that stops the run. The logs were not cleared in between and must
    // still be empty.
    notas.clear();
    carga(901, 3, 6201);
    envia();
    EXPECT_TRUE(log().isEmpty());
    EXPECT_TRUE(server.statements("PRG #3980").empty());
}

TEST_F(EmailTransportadora, AMissingAutoTextAddressOrInsertIsLoggedAndTheRunGoesOn)
{
    // linhas leaves out the opening and closing lines, which are the same in every case; inseridas
    // counts the inserts that succeeded.
    struct Caso {
        const char* descricao;
        std::function<void(EmailTransportadora&)> prepara;
        QStringList linhas; // between the first and the last line
        std::size_t inseridas;
    };
    // Two invoices make one group for two addresses. With one failure the error line comes first
    // and the success line still follows for the group; with two, one for each address, no success
    // line remains. A missing auto text or address ends before any insert.
    const Caso casos[] = {
        { "no auto text", [](EmailTransportadora& t) { t.autoTexto = false; },
            { "Texto de E-mail da Transportadora (55) não configurado!" }, 0 },
        { "no address", [](EmailTransportadora& t) { t.enderecos.clear(); },
            { "Nenhum e-mail da Transportadora (55) configurado!" }, 0 },
        { "the first address's insert fails", [](EmailTransportadora& t) { t.insercoesComFalha = 1; },
            { "Erro ao enviar email. Verifique os dados do Remetente e/ou Destinatário",
                "E-mail do Romaneio (900) enviado para Transportadora (55)." },
            1 },
        { "every insert fails", [](EmailTransportadora& t) { t.insercoesComFalha = 2; },
            { "Erro ao enviar email. Verifique os dados do Remetente e/ou Destinatário",
                "Erro ao enviar email. Verifique os dados do Remetente e/ou Destinatário" },
            0 },
    };
    for (const Caso& c : casos) {
        EmailTransportadora& t = *this;
        // Every field a case may change is set back before the next one is prepared. prepara runs
        // after that and after carga, or its change would be overwritten.
        notas.clear();
        autoTexto = true;
        insercoesComFalha = 0;
        enderecos = { { 55,
            { QStringLiteral("logistica@rapidos.com.br"), QStringLiteral("sac@rapidos.com.br") } } };
        server.clearLog();
        f->RichProgresso.Clear();
        t.carga(900, 2, 6101);
        c.prepara(t);
        t.envia();
        QStringList esperado { QStringLiteral("Enviando e-mail para Transportadora ...") };
        esperado << c.linhas << QStringLiteral("Envio de email para Transportadora finalizado.");
        EXPECT_EQ(t.log(), esperado) << c.descricao;
        std::size_t gravadas = 0;
        // The server logs a failed insert with its error, so the ones that went in are those
        // without one.
        for (const auto& e : t.server.statements("PRG #3980"))
            gravadas += e.error.isEmpty() ? 1 : 0;
        EXPECT_EQ(gravadas, c.inseridas) << c.descricao;
        // One rollback per failed insert: attempts minus successes, which is 2 - 1 = 1 when just
        // the first address fails.
        EXPECT_EQ(t.server.transcript().filter(QStringLiteral("ROLLBACK")).size(),
            qsizetype(t.server.statements("PRG #3980").size() - gravadas))
            << c.descricao;
    }
}

} // namespace
