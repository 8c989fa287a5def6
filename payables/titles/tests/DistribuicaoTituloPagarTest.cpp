// A payable title's cost lines in its form: the value a new line proposes, the rights over the
// lines, the checks of a line's post with and without the unified chart of accounts, the due-date
// release, the invoice's lock, the regeneration of an invoice's lines inside the title's save, and
// the instalment dialog opened from the form.

#include <QDateTime>
#include <QRegularExpression>

#include "frame/U_NORVA.h"
#include "payables/titles/U_GerarParcelasContasPagar.h"
#include "payables/titles/U_Titulo_Pagar.h"
#include "payables/titles/U_Titulo_Pagar_Detalhe.h"
#include "payables/titles/U_Titulo_Pagar_Detalhe_Custo.h"
#include "platform/core/Abort.h"
#include "platform/db/Database.h"
#include "platform/db/Field.h"
#include "platform/ui/Application.h"
#include "platform/ui/Clock.h"
#include "platform/ui/Person.h"
#include "platform/ui/ScriptedHost.h"
#include "testing/payables/ServidorTituloPagar.h"

#include <gtest/gtest.h>

namespace {

using db::FieldType;
using db::scripted::Answer;
using db::scripted::Call;
using db::scripted::LogEntry;

// GoogleTest builds a new fixture for each test, so the members below start from their defaults
// every time. The handlers capture this and read the members when a statement arrives, so a test
// changes an answer by assigning a member, even between two cases of one loop. Cases of one loop
// share the fixture, so each case has to set again whatever the previous one left behind.
class DistribuicaoTituloPagar : public ::testing::Test {
protected:
    // The declaration order matters: the connection is built on the server, and members are
    // destroyed in reverse order, so the server outlives what refers to it.
    db::scripted::Server server;
    db::scripted::Connection connection { server };
    db::Database database { QString::fromLatin1(kDataBase) };
    ui::ScriptedHost host;
    // Texts of the exceptions that reach the application's handler. Collecting one does not fail a
    // test by itself; a test that cares has to check that the list is empty.
    QStringList erros;
    ui::ScopedExceptionHandler handler { [this](const std::exception& e) {
        erros << QString::fromUtf8(e.what());
    } };
    // Rows that stand for the database: the title, its cost lines in custos, the configuration and
    // the user's rights. Lines saved by the forms show up in custos, so tests both seed it and
    // assert on it.
    titulos_teste::ServidorTituloPagar mundo;
    // Time is fixed at 10 May 2024, 09:00. The value setClock returns is kept so that TearDown can
    // hand it back.
    ui::Clock relogio = ui::setClock([] { return QDateTime(QDate(2024, 5, 10), QTime(9, 0)); });
    // The account and object checks whose text matches are answered with no row.
    QString recusada;
    // The account's ledger configuration: cost centre, configured objects and the single one.
    int centroCusto = 1;
    // A count, not a flag: 0, 1 and 2 lead to different checks when a line is posted under the
    // unified chart.
    int objetosConfigurados = 0;
    // Left empty, the parameters query returns no row at all, which is different from a row
    // holding null.
    std::optional<double> diasParametros;
    // A null here is still sent as a row, as SQL's MIN gives one row with null when nothing
    // matches.
    QVariant diasEmpenho;
    double liberado = 0;
    QStringList numerosExistentes;
    // Incremented before use, so the first key handed out is 701 and the third is 703, the value
    // the instalment test expects.
    double proximaChave = 700;
    bool falhaGeracao = false;

    void SetUp() override
    {
        // Turns what the scripted host reports into a test failure. ADD_FAILURE is not fatal, so
        // the play goes on and can still close its forms.
        host.onFailure = [](const QString& f) { ADD_FAILURE() << f.toStdString(); };
        database.Attach(connection);
        mundo.configuracao = { { "MOEDA_NACIONAL", 1.0 }, { "MOEDA_ESTRANGEIRA1", 2.0 } };
        mundo.campos = { { "NORVA_GER.EMPENHO.DESCRICAO", QStringLiteral("Fretes sobre compras") } };
        // The base title the tests rely on: value 1044, issued on 8 May 2024 and due on 7 June
        // 2024, which is a term of 30 days. Changing the value or these dates changes the expected
        // amounts, the due-date cases and the instalment dates.
        mundo.titulo = { { "SEQUENCIAL_TITULO_PAGAR", 4711.0 }, { "NUMERO_TITULO", QStringLiteral("9120/1") },
            { "CODIGO_EMPRESA", 3.0 }, { "CODIGO_EMPRESA_LOCAL", 3.0 }, { "CODIGO_FORNECEDOR", 501.0 },
            { "RAZAO_SOCIAL_FORNECEDOR", QStringLiteral("TRANSPORTES RIO CLARO LTDA") },
            { "CODIGO_ESPECIE", QStringLiteral("DUP") }, { "ORIGEM", QStringLiteral("M") },
            { "CODIGO_INDICE", 1.0 }, { "VALOR", 1044.0 },
            { "DATA_EMISSAO", QDateTime(QDate(2024, 5, 8), QTime()) },
            { "DATA_VENCIMENTO_ORIGINAL", QDateTime(QDate(2024, 6, 7), QTime()) },
            { "DATA_VENCIMENTO", QDateTime(QDate(2024, 6, 7), QTime()) }, { "VALOR_FECHAMENTO_CAMBIO", 0.0 },
            { "EXISTE_APROVACAO", 0.0 }, { "EXISTE_VISTO", 0.0 } };
        server.addHandler(QStringLiteral("P\\.ALTERA_TITULO_PAGAR"), [](Call&) {
            return Answer::result({ { "ALTERA_TITULO_PAGAR", FieldType::Float } }, { { 0.0 } });
        });
        // One handler answers the existence checks that share this prefix: a row means accepted,
        // no row means refused. The isEmpty test is needed because an empty pattern matches any
        // text and would refuse them all. Since the prefix is matched first, a broad pattern such
        // as FROM DUAL cannot touch the key query further down.
        server.addHandler(QStringLiteral("^SELECT /\\*PRG #4044\\*/ 1 FROM"), [this](Call& c) {
            const bool recusa = !recusada.isEmpty() && QRegularExpression(recusada).match(c.sql()).hasMatch();
            return Answer::result({ { "X", FieldType::Float } },
                recusa ? std::vector<db::scripted::Row> {} : std::vector<db::scripted::Row> { { 1.0 } });
        });
        // The look-ups' texts restricted to the code typed: the code is accepted.
        server.addHandler(QStringLiteral("^SELECT /\\*PRG #4046\\*/ [EO]\\.DESCRICAO"), [](Call& c) {
            // Sends back the code that was asked for, so whichever code is typed is found.
            return Answer::result({ { "DESCRICAO", FieldType::String, 60 }, { "CODIGO", FieldType::Float } },
                { { QStringLiteral("Fretes"), c.value(QStringLiteral("CODIGO_PROCURADO")) } });
        });
        // POSSUI_OBJETO_CUSTO carries the number of configured objects, and CODIGO_OBJETO_CUSTO is
        // filled only when that number is exactly one. With 1 the row carries object 230; with 0
        // or 2 it carries null.
        server.addHandler(QStringLiteral("^SELECT /\\*PRG #4046\\*/ X\\.\\*"), [this](Call&) {
            return Answer::result(
                { { "CODIGO_EMPENHO", FieldType::Float }, { "POSSUI_CENTRO_CUSTO", FieldType::Float },
                    { "POSSUI_OBJETO_CUSTO", FieldType::Float }, { "CODIGO_OBJETO_CUSTO", FieldType::Float },
                    { "CODIGO_CONTA_CONTABIL", FieldType::Float }, { "CONTA", FieldType::String, 20 },
                    { "DESCRICAO", FieldType::String, 60 } },
                { { 4102.0, double(centroCusto), double(objetosConfigurados),
                    objetosConfigurados == 1 ? QVariant(230.0) : QVariant(), 88.0, QStringLiteral("4102"),
                    QStringLiteral("Fretes") } });
        });
        server.addHandler(
            QStringLiteral("^SELECT /\\*PRG #4044\\*/ P\\.DIAS_MINIMO_VENCIMENTO FROM"), [this](Call&) {
                std::vector<db::scripted::Row> linhas;
                if (diasParametros)
                    linhas.push_back({ *diasParametros });
                return Answer::result({ { "DIAS_MINIMO_VENCIMENTO", FieldType::Float } }, linhas);
            });
        server.addHandler(QStringLiteral("MIN\\(PE\\.DIAS_MINIMO_VENCIMENTO\\) DIAS"), [this](Call&) {
            return Answer::result({ { "DIAS", FieldType::Float } }, { { diasEmpenho } });
        });
        server.addHandler(QStringLiteral("LiberacaoVencimentoPagar"), [this](Call&) {
            return Answer::result({ { "LIBERADO", FieldType::Float } }, { { liberado } });
        });
        server.addResult(QStringLiteral("PROCURA_CONTA_EMPENHO"), { { "CONTA", FieldType::String, 60 } },
            { { QStringLiteral("4.1.2.02 - Fretes") } });
        // The instalment generator's reads and writes.
        server.addResult(QStringLiteral("^SELECT /\\*PRG #6123\\*/ NUMERO_TITULO"),
            { { "NUMERO_TITULO", FieldType::String, 20 }, { "ORIGEM", FieldType::String, 1 },
                { "CODIGO_EMPRESA", FieldType::Float }, { "SEQUENCIAL_ESPECIE_TITULO", FieldType::Float },
                { "CODIGO_FORNECEDOR", FieldType::Float }, { "VALOR", FieldType::Float },
                { "SEQUENCIAL_NOTA_ENTRADA", FieldType::Float } },
            { { QStringLiteral("9120/1"), QStringLiteral("M"), 3.0, 12.0, 501.0, 1044.0, QVariant() } });
        server.addResult(QStringLiteral("^SELECT /\\*PRG#6123\\*/ CODIGO_OBJETO_CUSTO"),
            { { "CODIGO_OBJETO_CUSTO", FieldType::Float }, { "CODIGO_EMPENHO", FieldType::Float },
                { "ORIGEM", FieldType::String, 1 }, { "ID_HISTORICO", FieldType::Float },
                { "VALOR", FieldType::Float } },
            { { 230.0, 4102.0, QStringLiteral("M"), QVariant(), 1044.0 } });
        // One counter serves all statements matching this text, whichever sequence they name, so
        // keys drawn for different tables interleave and a title's key depends on how many draws
        // came before it.
        server.addHandler(QStringLiteral("NEXTVAL SEQ FROM DUAL"), [this](Call&) {
            return Answer::result({ { "SEQ", FieldType::Float } }, { { ++proximaChave } });
        });
        // Tells whether a title number is already taken. With numerosExistentes empty, each number
        // asked about is free.
        server.addHandler(QStringLiteral("COUNT\\(\\*\\) QTDE"), [this](Call& c) {
            const bool existe = numerosExistentes.contains(c.value(QStringLiteral("NUMERO")).toString());
            return Answer::result({ { "QTDE", FieldType::Float } }, { { existe ? 1.0 : 0.0 } });
        });
        server.addAffected(QStringLiteral("^INSERT /\\*PRG#6123\\*/"), 1);
        // The flag is read at the call, so one test can run the rebuild with success and then with
        // the database error without registering a second handler.
        server.addHandler(QStringLiteral("GERA_CUSTO_TITULO_PAGAR"), [this](Call&) {
            return falhaGeracao ? Answer::failure(QStringLiteral("ORA-20001: Nota sem distribuição"))
                                : Answer::affected(1);
        });
        mundo.instala(server);
    }
    // Restores the earlier clock so that the fixed time does not carry over into later tests.
    void TearDown() override { ui::setClock(relogio); }

    // Opens the title in its form to edit, as the invoice's modify button does.
    void altera(TF_Titulo_Pagar& lista, const ui::ScriptedHost::Play& play)
    {
        // The list has to be open on title 4711 before the click, because the button works on its
        // current record. The play is queued first as well, since the form is shown and played
        // from inside Click; when this method returns, the form has been dealt with and the caller
        // can assert on the results.
        db::Query& q = lista.Q_TituloPagar;
        q.ParamByName(QStringLiteral("CHAVE"))->SetAsFloat(4711);
        q.Open();
        host.expectForm(QStringLiteral("TF_Titulo_Pagar_Detalhe"), play);
        lista.B_Altera.Click();
    }

    // Leaves the form without saving. Cancel drops the edit in progress, but title changes still
    // pending make the form ask whether to save, so a test that leaves such changes must queue the
    // answer before calling this.
    static void fecha(TF_Titulo_Pagar_Detalhe& t)
    {
        t.MainTable->Cancel();
        t.Close();
    }

    // Returns the logged statements whose text matches the pattern, in the order they were sent,
    // leaving out commits and rollbacks. The pointers refer to entries of the server's log, so
    // they must not be kept across a clearLog.
    std::vector<const LogEntry*> enviados(const QString& padrao) const
    {
        std::vector<const LogEntry*> r;
        const QRegularExpression re(padrao);
        for (const auto& e : server.log())
            if (e.kind == LogEntry::Kind::Statement && re.match(e.text).hasMatch())
                r.push_back(&e);
        return r;
    }

    // Finds a parameter by name regardless of case. A missing name gives an invalid QVariant,
    // which converts to 0 or an empty value, so comparing it with a real key fails the expectation
    // instead of crashing.
    static QVariant param(const LogEntry& e, const char* nome)
    {
        for (const auto& p : e.params)
            if (p.name.compare(QString::fromLatin1(nome), Qt::CaseInsensitive) == 0)
                return p.value;
        return {};
    }
};

// Follows the undistributed amount: 1.044,00 at first, 444,00 after a line of 600 is saved, and
// 1.044,00 again once that line is deleted.
TEST_F(DistribuicaoTituloPagar, ANewLineProposesTheTitleThenTheRemainderAndADeleteWarnsOfWhatIsLeft)
{
    TF_Titulo_Pagar lista(nullptr);
    altera(lista, [&](ui::Form& f) {
        auto& t = static_cast<TF_Titulo_Pagar_Detalhe&>(f);
        t.PageControl1.SetActivePage(&t.TabSheet2);
        EXPECT_EQ(t.L_A_Distribuir.Caption(), QStringLiteral("1.044,00"));
        // Expected forms are queued before the click that opens them, because the line's dialog is
        // played while the click is still running.
        host.expectForm(QStringLiteral("TF_Titulo_Pagar_Detalhe_Custo"), [&](ui::Form& s) {
            auto& c = static_cast<TF_Titulo_Pagar_Detalhe_Custo&>(s);
            EXPECT_EQ(c.Caption(), QStringLiteral("Distribuição Financeira"));
            EXPECT_EQ(c.DBEdit1.Text(), QStringLiteral("1.044,00"));
            EXPECT_EQ(c.Label3.Caption(), QStringLiteral("Empenho"));
            ui::person::fill(c.DBEdit1, QStringLiteral("600"));
            ui::person::fill(c.DBEdit3, QStringLiteral("4102"));
            ui::person::click(c.B_Grava);
        });
        ui::person::click(t.b_adiciona);
        // Guards the index on the next line. Inside a lambda, ASSERT_EQ returns from the lambda
        // only, not from the test.
        ASSERT_EQ(mundo.custos.size(), 1u);
        EXPECT_EQ(mundo.custos[0].valor, 600.0);
        EXPECT_EQ(t.L_A_Distribuir.Caption(), QStringLiteral("444,00"));
        // The second line proposes what is left, 1044 - 600 = 444. It is cancelled, so the 600
        // line remains the only one and is the one deleted below.
        host.expectForm(QStringLiteral("TF_Titulo_Pagar_Detalhe_Custo"), [&](ui::Form& s) {
            auto& c = static_cast<TF_Titulo_Pagar_Detalhe_Custo&>(s);
            EXPECT_EQ(c.DBEdit1.Text(), QStringLiteral("444,00"));
            c.MainTable->Cancel();
            c.Close();
        });
        ui::person::click(t.b_adiciona);

        // Messages are queued in the order they appear: first the confirmation, then the warning
        // raised after the delete. The warning names the full 1.044,00 because no line remains.
        host.expectMessage(QStringLiteral("Deseja excluir registro?"), ui::mrYes);
        host.expectMessage(
            QStringLiteral("Atenção! Faltam 1.044,00 a serem distribuídos na apuração dos custos!!!"),
            ui::mrOk, ui::mtWarning);
        ui::person::click(t.b_exclui);
        EXPECT_TRUE(mundo.custos.empty());
        fecha(t);
    });
    EXPECT_TRUE(erros.isEmpty()) << erros.join(QLatin1Char('\n')).toStdString();
}

TEST_F(DistribuicaoTituloPagar, TheLinesTakeNoChangeWithoutTheUsersRight)
{
    struct Caso {
        const char* nome;
        // No value means the user has no employee row; a pair gives the row's two rights, either
        // of which may be null. The second case leaves the first right empty on an unapproved
        // title, and the third leaves the second right empty on an approved one.
        std::optional<std::pair<QVariant, QVariant>> direitos;
        bool aprovado;
        const char* botao;
        const char* mensagem;
    };
    const Caso casos[] = {
        { "no employee row", std::nullopt, false, "b_adiciona",
            "Usuário não possui permissão para adicionar a Distribuição Financeira !" },
        { "delete right empty", std::pair<QVariant, QVariant> { QVariant(), 1.0 }, false, "b_modifica",
            "Usuário não possui permissão para alterar a Distribuição Financeira !" },
        { "approved title", std::pair<QVariant, QVariant> { 1.0, QVariant() }, true, "b_exclui",
            "Usuário não possui permissão para excluir a Distribuição Financeira de Títulos Aprovados ou "
            "Vistados !" },
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        mundo.direitosDistribuicao = caso.direitos;
        mundo.configuracao.insert(QStringLiteral("APROVACAO_PAGAMENTO"), caso.aprovado ? 1.0 : 0.0);
        // One existing line gives the modify and delete buttons something to act on. Its count is
        // checked after the form closes, so it also shows that the refused add stored nothing.
        mundo.custos = { { 91, 4102, 230.0, 1044, QString(), QString(), QVariant() } };
        TF_Titulo_Pagar lista(nullptr);
        altera(lista, [&](ui::Form& f) {
            auto& t = static_cast<TF_Titulo_Pagar_Detalhe&>(f);
            t.PageControl1.SetActivePage(&t.TabSheet2);
            // The approval is written to the open record rather than to the seeded title, and the
            // Cancel in fecha discards it.
            t.MainTable->FieldByName(QStringLiteral("SITUACAO_APROVACAO"))
                ->SetAsString(caso.aprovado ? QStringLiteral("A") : QString());
            // This is the only message queued, so the refusal has to come before the delete
            // confirmation that the first test answers.
            host.expectMessage(QString::fromUtf8(caso.mensagem), ui::mrOk, ui::mtInformation);
            ui::person::click(*t.find<ui::SpeedButton>(QString::fromLatin1(caso.botao)));
            fecha(t);
        });
        EXPECT_EQ(mundo.custos.size(), 1u);
    }
}

TEST_F(DistribuicaoTituloPagar, ALinesPostChecksTheAccountAndObjectWithAndWithoutTheUnifiedChart)
{
    struct Caso {
        bool unificado;
        bool metodoC;
        int objetos;
        std::optional<double> objeto;
        // A pattern matched against the check's SQL; the check it hits is answered with no row,
        // while the others pass. This is how each case reaches one particular message.
        const char* recusada;
        const char* mensagem; // empty: the line posts
        ui::MsgDlgType tipo;
    };
    // Some cases differ in one input only. The second and third refuse the same SQL, but METODO_C
    // changes which message appears. The two FROM DUAL cases differ only in the number of
    // configured objects: 2 is refused, 1 posts. The (?s) in one pattern lets the dot cross line
    // breaks in the SQL.
    const Caso casos[] = {
        { false, false, 0, std::nullopt,
            "EC\\.CODIGO_EMPRESA = :CODIGO_EMPRESA\\s+AND EC\\.CODIGO_OBJETO_CUSTO IN",
            "Empenho Inexistente ou não permitido para o usuário!", ui::mtWarning },
        { false, false, 0, 230.0, "= :CODIGO_OBJETO_CUSTO\\s+AND EC\\.CODIGO_OBJETO_CUSTO IN",
            "Objeto Custo Inexistente ou não permitido para o usuário!", ui::mtWarning },
        // Under "METODO_C" only the user's checks are skipped: the object is still refused later.
        { false, true, 0, 230.0, "= :CODIGO_OBJETO_CUSTO\\s+AND EC\\.CODIGO_OBJETO_CUSTO IN",
            "Objeto Custo não cadastrado ou não permitido para o usuário!", ui::mtWarning },
        { false, false, 0, std::nullopt, "E\\.TIPO_EMPENHO_FINANCEIRO = 1",
            "Empenho não cadastrado ou não permitido para o objeto de custo!", ui::mtWarning },
        { false, false, 0, std::nullopt, "G\\.TIPO IN",
            "O empenho deve pertencer a um grupo de empenho do tipo 'Despesas' ou 'Não Operacionais' !",
            ui::mtError },
        { true, false, 2, std::nullopt, "FROM DUAL",
            "Conta Contábil Inexistente ou não permitida para o usuário!", ui::mtWarning },
        // With one configured object the user's account check passes.
        { true, false, 1, std::nullopt, "FROM DUAL", "", ui::mtWarning },
        { true, false, 2, 230.0,
            "(?s)O\\.ATIVO = 1\\s+AND O\\.CODIGO_OBJETO_CUSTO IN .*CONTA_CONTABIL_OBJETO_CUSTO",
            "Objeto Custo não permitido para o usuário ou Objeto de Custo não configurado para a conta, "
            "verifique no "
            "Plano de Contas Unificado, aba Objeto Custo!",
            ui::mtWarning },
        { true, false, 1, 230.0, "FROM NORVA_FIS\\.CONTA_CONTABIL_OBJETO_CUSTO CO\\s+WHERE",
            "Objeto de Custo não permitido para esta Conta Contábil! Verificar Tabela de Rateio!",
            ui::mtError },
        { true, false, 0, std::nullopt, "POSSUI_FILHOS",
            "Conta Contábil inválida ou não visível no Módulo Financeiro! É necessário configurá-la no "
            "cadastro "
            "de Plano de Contas!",
            ui::mtError },
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(std::string(caso.recusada) + (caso.unificado ? " unified" : ""));
        // Both settings are written in each case, since insert replaces the value left by the
        // previous one.
        mundo.configuracao.insert(QStringLiteral("PLANO_CONTAS_UNIFICADO"), caso.unificado ? 1.0 : 0.0);
        mundo.configuracao.insert(QStringLiteral("CALCULO_FATURAMENTO"),
            caso.metodoC ? QStringLiteral("METODO_C") : QStringLiteral("METODO_A"));
        recusada = QString::fromLatin1(caso.recusada);
        objetosConfigurados = caso.objetos;
        mundo.custos.clear();
        TF_Titulo_Pagar lista(nullptr);
        altera(lista, [&](ui::Form& f) {
            auto& t = static_cast<TF_Titulo_Pagar_Detalhe&>(f);
            // The line is posted straight on the form's query, without showing the dialog, so the
            // dialog's state is set by hand: the chart flag here and, under the unified chart, the
            // account check before the post.
            t.subformCusto().plano_contas_unificado = caso.unificado ? 1 : 0;
            db::Query& linhas = t.Q_Custo_Titulo_Pagar;
            linhas.Insert();
            linhas.FieldByName(QStringLiteral("CODIGO_EMPENHO"))->SetAsFloat(4102);
            if (caso.objeto)
                linhas.FieldByName(QStringLiteral("CODIGO_OBJETO_CUSTO"))->SetAsFloat(*caso.objeto);
            if (caso.unificado)
                t.subformCusto().verifica_conta_contabil(4102);
            const QString mensagem = QString::fromUtf8(caso.mensagem);
            if (mensagem.isEmpty()) {
                EXPECT_NO_THROW(linhas.Post());
            } else {
                host.expectMessage(mensagem, ui::mrOk, caso.tipo);
                EXPECT_THROW(linhas.Post(), ui::Abort);
                // A refused post leaves the line in insert state, so the values entered are still
                // there to correct.
                EXPECT_EQ(linhas.State(), db::DataSetState::Insert);
            }
            // Drops both a line that was refused and one that was posted but is still cached, so
            // that closing the form has no cost line left to save.
            linhas.CancelUpdates();
            fecha(t);
        });
    }
}

TEST_F(DistribuicaoTituloPagar, TheDueDateReleaseIsAskedOnlyWhenTheTitlesOwnTermIsShort)
{
    // No parameters row for the billing location: the term still counts from the title's dates
    // (30 days here), so an account minimum within it asks for nothing.
    struct Caso {
        QVariant minimoEmpenho;
        double liberado;
        const char* mensagem;
    };
    const Caso casos[] = { { 20.0, 0, "" }, { 45.0, 1, "" },
        { 45.0, 0, "O prazo de vencimento deve ser maior que 45 dias!" } };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.minimoEmpenho.toInt());
        // The release queries are counted per case after the form closes, so entries from the
        // previous case must be gone.
        server.clearLog();
        diasEmpenho = caso.minimoEmpenho;
        liberado = caso.liberado;
        TF_Titulo_Pagar lista(nullptr);
        altera(lista, [&](ui::Form& f) {
            auto& t = static_cast<TF_Titulo_Pagar_Detalhe&>(f);
            db::Query& linhas = t.Q_Custo_Titulo_Pagar;
            linhas.Insert();
            linhas.FieldByName(QStringLiteral("CODIGO_EMPENHO"))->SetAsFloat(4102);
            // An empty message marks a case where the line must post. With a term of 30 days, a
            // minimum of 20 passes directly, 45 passes when the release is granted, and 45 without
            // a release is refused.
            if (*caso.mensagem) {
                host.expectMessage(QString::fromUtf8(caso.mensagem), ui::mrOk, ui::mtInformation);
                EXPECT_THROW(linhas.Post(), ui::Abort);
            } else {
                EXPECT_NO_THROW(linhas.Post());
            }
            linhas.CancelUpdates();
            fecha(t);
        });
        // The release is looked up once when the account's minimum exceeds the 30-day term,
        // whether or not it is granted, and not at all for 20.
        EXPECT_EQ(enviados(QStringLiteral("LiberacaoVencimentoPagar")).size(),
            caso.minimoEmpenho.toInt() > 30 ? 1u : 0u);
    }
}

TEST_F(DistribuicaoTituloPagar, AnInvoicesLinesTakeOnlyValueChanges)
{
    const QString trava = QStringLiteral("Operação não permitida ! Para ajustar a Distribuição Financeira de "
                                         "Títulos originados de Notas de Entrada, é necessário ajustar a "
                                         "Distribuição Financeira da Nota!");
    // Giving the title an invoice key turns the lock on its lines on. The configured date, 1
    // January 2024, falls before the invoice's entry date of 8 May 2024 answered below.
    mundo.titulo.insert(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"), 9120.0);
    mundo.configuracao.insert(QStringLiteral("DATA_SISTEMA_CUSTO_NE"), QDateTime(QDate(2024, 1, 1), QTime()));
    server.addResult(QStringLiteral("N\\.ORIGEM, N\\.DATA_ENTRADA FROM NORVA_MAT\\.NOTA_ENTRADA"),
        { { "ORIGEM", FieldType::String, 1 }, { "DATA_ENTRADA", FieldType::DateTime } },
        { { QStringLiteral("M"), QDateTime(QDate(2024, 5, 8), QTime()) } });
    // The title has lines, so the invoice's regeneration leaves them.
    mundo.custos = { { 91, 4102, 230.0, 1044, QString(), QString(), QVariant() } };
    TF_Titulo_Pagar lista(nullptr);
    altera(lista, [&](ui::Form& f) {
        auto& t = static_cast<TF_Titulo_Pagar_Detalhe&>(f);
        db::Query& linhas = t.Q_Custo_Titulo_Pagar;
        // Three changes are tried on the lines: a new line is refused, a change of cost object
        // from 230 to 231 is refused, and a change of value and note is accepted. Each refusal
        // leaves the query in insert or edit state, so Cancel is needed before the next attempt.
        linhas.Insert();
        linhas.FieldByName(QStringLiteral("CODIGO_EMPENHO"))->SetAsFloat(4102);
        host.expectMessage(trava, ui::mrOk, ui::mtError);
        EXPECT_THROW(linhas.Post(), ui::Abort);
        linhas.Cancel();

        linhas.Edit();
        linhas.FieldByName(QStringLiteral("CODIGO_OBJETO_CUSTO"))->SetAsFloat(231);
        host.expectMessage(trava, ui::mrOk, ui::mtError);
        EXPECT_THROW(linhas.Post(), ui::Abort);
        linhas.Cancel();

        linhas.Edit();
        linhas.FieldByName(QStringLiteral("VALOR"))->SetAsFloat(1000);
        linhas.FieldByName(QStringLiteral("OBSERVACAO"))->SetAsString(QStringLiteral("ajuste"));
        EXPECT_NO_THROW(linhas.Post());
        linhas.CancelUpdates();

        // Here the lock answers after the user has confirmed the delete, so two messages are
        // queued. The line must still be in custos after the form closes.
        host.expectMessage(QStringLiteral("Deseja excluir registro?"), ui::mrYes);
        host.expectMessage(trava, ui::mrOk, ui::mtError);
        ui::person::click(t.b_exclui);
        fecha(t);
    });
    EXPECT_EQ(mundo.custos.size(), 1u);
}

TEST_F(DistribuicaoTituloPagar, TheInvoicesLinesAreRebuiltInsideTheTitlesSaveAndAFailureUndoesBoth)
{
    mundo.titulo.insert(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"), 9120.0);
    mundo.configuracao.insert(QStringLiteral("DATA_SISTEMA_CUSTO_NE"), QDateTime(QDate(2024, 1, 1), QTime()));
    // The title has no cost lines in this test, so the rebuild has work to do. The log is cleared
    // in each pass because the statements and their order are checked for that pass alone.
    for (const bool falha : { false, true }) {
        SCOPED_TRACE(falha);
        server.clearLog();
        falhaGeracao = falha;
        TF_Titulo_Pagar lista(nullptr);
        altera(lista, [&](ui::Form& f) {
            auto& t = static_cast<TF_Titulo_Pagar_Detalhe&>(f);
            // Changes the title so that there is an update to send ahead of the rebuild; without
            // it the order checked below would lack its first entry.
            t.MainTable->FieldByName(QStringLiteral("VALOR"))->SetAsFloat(1000);
            if (falha) {
                host.expectMessage(
                    QStringLiteral("Erro ao atualizar a Distribuição Financeira. (ORA-20001: Nota "
                                   "sem distribuição)"),
                    ui::mrOk, ui::mtError);
                EXPECT_THROW(t.GeraCustoTituloPagar(), ui::Abort);
                EXPECT_EQ(t.MainTable->State(), db::DataSetState::Edit);
                // The title's change is still there to save or give up.
                EXPECT_TRUE(t.MainTable->UpdatesPending());
                // Queued only after the abort, because the question belongs to closing the form.
                // The rollback kept the title's edit pending, and the answer No gives it up.
                host.expectMessage(QStringLiteral("Dados alterados. Deseja gravar o registro?"), ui::mrNo);
            } else {
                t.GeraCustoTituloPagar();
            }
            fecha(t);
        });
        const auto gera = enviados(QStringLiteral("GERA_CUSTO_TITULO_PAGAR"));
        ASSERT_EQ(gera.size(), 1u);
        EXPECT_EQ(param(*gera[0], "SEQUENCIAL_NOTA_ENTRADA").toDouble(), 9120.0);
        EXPECT_EQ(param(*gera[0], "SEQUENCIAL_TITULO_PAGAR").toDouble(), 4711.0);
        EXPECT_EQ(param(*gera[0], "DATA_VENCIMENTO").toDate(), QDate(2024, 6, 7));
        // The title's update and the rebuild in one transaction, committed or rolled back whole.
        QStringList ordem;
        for (const auto& e : server.log()) {
            if (e.kind == LogEntry::Kind::Statement
                && e.text.startsWith(QLatin1String("UPDATE /*PRG #4043*/")))
                ordem << QStringLiteral("update");
            else if (e.kind == LogEntry::Kind::Statement && e.text.contains(QLatin1String("GERA_CUSTO")))
                ordem << QStringLiteral("gera");
            else if (e.kind == LogEntry::Kind::Commit)
                ordem << QStringLiteral("commit");
            else if (e.kind == LogEntry::Kind::Rollback)
                ordem << QStringLiteral("rollback");
        }
        // Only the first three entries are compared, so later commits or rollbacks do not matter.
        // If fewer were logged, mid returns a shorter list and the comparison fails without
        // reading past the end.
        EXPECT_EQ(ordem.mid(0, 3),
            (QStringList { QStringLiteral("update"), QStringLiteral("gera"),
                falha ? QStringLiteral("rollback") : QStringLiteral("commit") }));
    }
}

TEST_F(DistribuicaoTituloPagar, TheInstalmentButtonGeneratesThroughTheDialogAndOpensTheLastOne)
{
    struct Caso {
        double obrigatorio;
        const char* mensagem;
        size_t criadas;
    };
    // When the cost split is not mandatory, two instalments are created. When it is, the title's
    // split of 0,00 does not match its value of 1.044,00 and nothing is inserted.
    const Caso casos[] = { { 0, "Parcelas geradas com sucesso !", 2 },
        { 1, "O total do rateio custo ( 0,00 ) não confere com o \nvalor do título ( 1.044,00 ) !", 0 } };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.obrigatorio);
        server.clearLog();
        mundo.campos.insert(
            QStringLiteral("NORVA_FIN.ESPECIE_TITULO.OBRIGATORIO_RATEIO_CUSTO_PAGAR"), caso.obrigatorio);
        TF_Titulo_Pagar lista(nullptr);
        altera(lista, [&](ui::Form& f) {
            auto& t = static_cast<TF_Titulo_Pagar_Detalhe&>(f);
            // The dialog's play is nested in the form's play and queued before b_parcela is
            // clicked. The first expectations check what the dialog proposes: one instalment, the
            // title's full value and its own due date.
            host.expectForm(QStringLiteral("TF_GerarParcelasContasPagar"), [&](ui::Form& d) {
                auto& g = static_cast<TF_GerarParcelasContasPagar&>(d);
                EXPECT_EQ(g.Caption(), QStringLiteral("Gerar Parcelas Contas Pagar"));
                EXPECT_EQ(g.Edit1.Text(), QStringLiteral("1"));
                EXPECT_EQ(g.AdrockRadioGroup1.ItemIndex(), 2);
                EXPECT_EQ(g.Label7.Caption(), QStringLiteral("1.044,00"));
                EXPECT_EQ(g.cxDateEdit1.Date(), QDate(2024, 6, 7));
                ui::person::fill(g.Edit1, QStringLiteral("2"));
                // Both messages appear during the click on B_OK. The confirmation comes first even
                // in the case that is then refused.
                host.expectMessage(
                    QStringLiteral("Confirma a criação das parcelas?"), ui::mrYes, ui::mtInformation);
                host.expectMessage(QString::fromUtf8(caso.mensagem), ui::mrOk);
                ui::person::click(g.B_OK);
                // Holds the key of the last title created, here the third draw from the shared
                // counter, or 0 when none was created.
                EXPECT_EQ(g.v_new_sequencial, caso.criadas ? 703.0 : 0.0);
                ui::person::click(g.B_Sair);
            });
            ui::person::click(t.b_parcela);
            // The flag and the return to the first tab are expected in the refused case too, so
            // they do not depend on instalments having been created.
            EXPECT_EQ(t.gerou_parcela, 1);
            EXPECT_EQ(t.PageControl1.ActivePage(), &t.TabSheet1);
            fecha(t);
        });
        const auto titulos
            = enviados(QStringLiteral("^INSERT /\\*PRG#6123\\*/ INTO NORVA_FIN\\.TITULO_PAGAR"));
        ASSERT_EQ(titulos.size(), caso.criadas);
        // Nothing was inserted in the refused case, so there are no entries to index.
        if (caso.criadas) {
            // Numbering continues from the title's own: 9120/1 leads to 9120-2 and 9120-3. The
            // second instalment falls due on 6 August 2024, 60 days after 7 June.
            EXPECT_EQ(param(*titulos[0], "NUMERO").toString(), QStringLiteral("9120-2"));
            EXPECT_EQ(param(*titulos[1], "NUMERO").toString(), QStringLiteral("9120-3"));
            EXPECT_EQ(param(*titulos[1], "VENCIMENTO").toDate(), QDate(2024, 8, 6));
            // The form reopened the title list on the last instalment.
            const auto aberturas = enviados(QStringLiteral("^SELECT /\\*PRG #4043\\*/ T\\.\\*"));
            ASSERT_FALSE(aberturas.empty());
            // The last opening is the one that counts, because altera had already opened the list
            // on 4711.
            EXPECT_EQ(param(*aberturas.back(), "CHAVE").toDouble(), 703.0);
        }
    }
}

} // namespace
