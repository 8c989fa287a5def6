// The approval workflow of an invoice's warnings on its detail form: the latest request locks or
// unlocks the form, the reopening of the divergences, and the sending of the divergences to the
// purchasing console for analysis.

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <optional>

#include "framework/DialogosGlobais.h"
#include "platform/core/ScopedValue.h"
#include "platform/db/Field.h"
#include "platform/ui/Person.h"
#include "purchase/invoices/detail/U_Nota_Entrada_Detalhe_Novo.h"
#include "purchase/invoices/list/U_Nota_Entrada_Novo.h"
#include "purchase/invoices/subforms/U_Consulta_Divergencia_Baixar.h"
#include "purchase/invoices/tests/ListaNotas.h"
#include "testing/invoices/ServidorDetalheNota.h"

#include <gtest/gtest.h>

namespace {

using namespace notas_teste;
using db::FieldType;
using db::scripted::Answer;
using db::scripted::Call;
using db::scripted::Row;

// An approval request of invoice 1: its situation letter and the day of June 2024 it was filed.
struct Pedido {
    // Compared as text by the scripted query: "R", "A" and "V" have a description of their own,
    // and a letter outside those three, such as "P" or the made-up "X", reads "Pendente".
    const char* situacao;
    // Serves three ends at once: the day of the request's date, its key and its place in the
    // order. It must be a valid day of June, and two requests of one test need different days for
    // their order to be settled.
    int dia;
};

// Each test runs over one invoice, key 1, held by a scripted server. A test sets the stored
// requests and, if it wants the workflow, the parameter, then calls altera with a play that acts
// on the open detail form. The handlers set up in the constructor read the fixture's members when
// a statement arrives, so a play can change what the next query returns while the form is still
// open.
class WorkflowNota : public ::testing::Test {
protected:
    WorkflowNota()
    {
        // ADD_FAILURE does not end the test, so a dialog the host did not expect is reported and
        // the play goes on.
        host.onFailure = [](const QString& failure) { ADD_FAILURE() << failure.toStdString(); };
        // The invoice starts in situation "V" in both SITUACAO and SITUACAO_NOTA. The handlers
        // below write the two columns together, so they stay equal through a sending and its
        // undoing.
        db.adiciona({ { "SEQUENCIAL_NOTA_ENTRADA", 1.0 }, { "CODIGO_EMPRESA", 3.0 },
            { "NOTA_ENTRADA", 1501.0 }, { "SERIE", QStringLiteral("1") },
            { "ESPECIE", QStringLiteral("NFE") }, { "SITUACAO", QStringLiteral("V") },
            { "SITUACAO_NOTA", QStringLiteral("V") },
            { "DESCRICAO_SITUACAO", QStringLiteral("ADVERTÊNCIAS") },
            { "DATA_ENTRADA", QDateTime(QDate(2024, 5, 8), QTime(0, 0)) },
            { "DATA_EMISSAO", QDateTime(QDate(2024, 5, 7), QTime(0, 0)) }, { "CODIGO_FORNECEDOR", 501.0 },
            { "NOME_CLIENTE_FORNECEDOR", QStringLiteral("AGROPECUÁRIA BOA VISTA") },
            { "CODIGO_MODELO_DOCUMENTO", QStringLiteral("55") }, { "VALOR_TOTAL", 1200.0 },
            { "TOTAL_PRODUTOS", 1200.0 }, { "DEVOLUCAO", 0.0 }, { "IMPRIME_NOTA", 0.0 }, { "IMPORTADA", 0.0 },
            { "EH_FRETE", 0.0 }, { "ORIGEM", QStringLiteral("M") }, { "SEQUENCIAL_CATEGORIA_ENTRADA", 10.0 },
            { "NOME_CATEGORIA", QStringLiteral("COMPRA DE INSUMOS") },
            { "TIPO_DOCUMENTOS_RELACIONADOS", QStringLiteral("NE") }, { "RATEIO_MANUAL", 0.0 } });
        db.detalhe.configuracao.insert(QStringLiteral("ATIVA_LOG_AUDITORIA"), 0.0);
        // This query and the next are answered with their column but no rows.
        db.server.addResult(QStringLiteral("^SELECT /\\*PRG #1753\\*/ DISTINCT I\\.ID_INVENTARIO"),
            { { "ID_INVENTARIO", FieldType::Float } }, {});
        db.server.addResult(QStringLiteral("^select 1 from norva_mat\\.integracao_api api"),
            { { "EXISTE", FieldType::Float } }, {});
        // The requests, latest first as the query orders them; one filed in this run comes last.
        db.server.addHandler(
            QStringLiteral("FROM NORVA_MAT\\.APROVACAO_DIVERGENCIA_WORKFLOW W"), [this](Call&) {
                // A copy, so the requests filed by the form are worked out again for each query
                // and never pile up in the member.
                std::vector<Pedido> todos = pedidos;
                // The form's own inserts are recognised in the server's log. Clearing the log
                // therefore also makes the requests filed so far disappear from the next answer.
                const auto filados
                    = db.enviados(QStringLiteral("INTO NORVA_MAT\\.APROVACAO_DIVERGENCIA_WORKFLOW"));
                // The first insert gets day 20, the second day 21. A test that wants its own
                // request to be older uses a day below 20; one that wants to follow a single filed
                // request uses a day above 20.
                for (std::size_t i = 0; i < filados.size(); ++i)
                    todos.push_back({ "P", 20 + int(i) });
                // The form takes the first row as the latest request. The sort is not stable, so
                // equal days would come out in no fixed order.
                std::sort(todos.begin(), todos.end(),
                    [](const Pedido& a, const Pedido& b) { return a.dia > b.dia; });
                // "P" is left out on purpose of the lookup below: what is not found here becomes
                // "Pendente".
                static const std::map<QString, QString> descricao { { "R", "Reprovado" }, { "A", "Aprovado" },
                    { "V", "Vistado" } };
                std::vector<Row> linhas;
                for (const Pedido& p : todos) {
                    const QString sit = QString::fromLatin1(p.situacao);
                    const auto d = descricao.find(sit);
                    // The values follow the order of the columns declared in the answer below; a
                    // column added to one must be added at the same place in the other.
                    linhas.push_back({ double(p.dia), 1.0, QDateTime(QDate(2024, 6, p.dia), QTime(9, 0)),
                        QStringLiteral("ESTOQUE01"), sit, QStringLiteral("Preço negociado"),
                        d == descricao.end() ? QStringLiteral("Pendente") : d->second });
                }
                return Answer::result(
                    { { "ID_APROVACAO_DIVERG_WORKFLOW", FieldType::Float },
                        { "SEQUENCIAL_NOTA_ENTRADA", FieldType::Float }, { "DATA", FieldType::DateTime },
                        { "USUARIO", FieldType::String, 30 }, { "SITUACAO", FieldType::String, 1 },
                        { "JUSTIFICATIVA", FieldType::String, 200 },
                        { "DESCRICAO_SITUACAO", FieldType::String, 9 } },
                    linhas);
            });
        // The sending for analysis and its undoing, on the invoice's row.
        db.server.addHandler(
            QStringLiteral("NOTA_ENTRADA N\\s+SET N\\.SITUACAO_ANTERIOR = N\\.SITUACAO"), [this](Call& call) {
                // Read before the update, which overwrites the letter. An invoice in "V" leaves
                // "V" here and "O" in its row.
                situacaoAnterior = gravado("SITUACAO");
                return Answer::affected(db.notas().update(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"),
                    call.value(QStringLiteral("id_nota_entrada")),
                    { { "SITUACAO", QStringLiteral("O") }, { "SITUACAO_NOTA", QStringLiteral("O") } }));
            });
        // The text after SET tells the two handlers apart: the sending assigns SITUACAO_ANTERIOR
        // first, the undoing assigns SITUACAO.
        db.server.addHandler(
            QStringLiteral("NOTA_ENTRADA N\\s+SET N\\.SITUACAO = N\\.SITUACAO_ANTERIOR"), [this](Call& call) {
                // Puts back the letter kept by the sending, so it depends on that handler having
                // run earlier in the same test; before that the member is empty.
                return Answer::affected(db.notas().update(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"),
                    call.value(QStringLiteral("id_nota_entrada")),
                    { { "SITUACAO", situacaoAnterior }, { "SITUACAO_NOTA", situacaoAnterior } }));
            });
        // Answers one row for each divergence of the invoice whose situation is not "P". No row at
        // all is what lets the sending be undone.
        db.server.addHandler(QStringLiteral("AND SITUACAO <> 'P'"), [this](Call& call) {
            const auto& t = db.server.table(QStringLiteral("NOTA_ENTRADA_DIVERGENCIA"));
            std::vector<Row> linhas;
            for (int i = 0; i < t.rowCount(); ++i)
                if (t.value(i, QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"))
                        == call.value(QStringLiteral("SequencialNotaEntrada"))
                    && t.value(i, QStringLiteral("SITUACAO")).toString() != QLatin1String("P"))
                    linhas.push_back({ 1.0 });
            return Answer::result({ { "1", FieldType::Float } }, linhas);
        });
    }

    ~WorkflowNota() override
    {
        // The list goes first, while the server and the host it works with are still alive.
        lista.reset();
        // A form or message that a test announced and that never came is still pending here, and
        // fails the test with its description.
        EXPECT_TRUE(host.pending().isEmpty()) << host.pending().join(QLatin1Char('\n')).toStdString();
    }

    // Sets the parameter that turns the workflow on. It has to be called before altera for the
    // form to open with it; a test that leaves it out sees Panel36 in place of pnlWorkflow.
    void workflow(double forma = 1)
    {
        db.detalhe.consultas.insert(
            QStringLiteral("NORVA_MAT.NOTA_ENTRADA_PARAMETROS|FORMA_BAIXAR_DIVERGENCIA"), forma);
    }

    // Opens invoice 1 from the list and plays on its detail form.
    void altera(const ListaNotas::Jogada& play)
    {
        // The list is shown on the first call only, so a test can open the invoice several times
        // from the same list.
        if (!lista)
            lista.mostra();
        // Cleared just before the opening, so the counts taken in a play cover this opening alone,
        // and requests filed in an earlier one are forgotten.
        db.server.clearLog();
        lista.altera(1.0, play);
    }

    static void sai(TF_Nota_Entrada_Detalhe_Novo& d)
    {
        // Cancel drops the record's unsaved edit before the form closes, so the play itself leaves
        // nothing to be saved.
        d.Lista.Q_Nota_Entrada.Cancel();
        d.Close();
    }

    // The clerk turns to the conference page, whose change runs the workflow's check last.
    static void conferencia(TF_Nota_Entrada_Detalhe_Novo& d)
    {
        ui::person::choose(d.PageControl1, d.Conferencia.TabSheetConferencia);
    }

    // Reads the server's row, not the form's data set, so it shows what the statements really
    // stored. The first match is taken, which relies on the invoice added by the constructor.
    QString gravado(const char* coluna)
    {
        return db.notas()
            .value(db.notas().find(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"), 1.0)[0],
                QString::fromLatin1(coluna))
            .toString();
    }

    static ui::Control& controle(TF_Nota_Entrada_Detalhe_Novo& d, const char* nome)
    {
        auto* c = d.find<ui::Control>(QString::fromLatin1(nome));
        EXPECT_NE(c, nullptr) << nome;
        return *c;
    }

    // The speed buttons of the form that are enabled.
    static QStringList botoesRapidosHabilitados(TF_Nota_Entrada_Detalhe_Novo& d)
    {
        QStringList nomes;
        for (ui::Component* c : d.components())
            if (auto* b = dynamic_cast<ui::Control*>(c);
                b && b->ClassName() == QLatin1String("TSpeedButton") && b->Enabled())
                nomes << b->Name();
        // Sorted so that the comparison does not hang on the order in which the form holds its
        // components. The list it is compared with must be in alphabetical order too.
        nomes.sort();
        return nomes;
    }

    // What a waiting request leaves: fields closed and in the menu colour, settlement, sending and
    // closing disabled, and the reopening enabled both as button and as menu item.
    static void esperaTravada(TF_Nota_Entrada_Detalhe_Novo& d)
    {
        for (const char* nome :
            { "DBEdit4", "DBEdit5", "DBEdit1", "DBEdtCNPJPessoa", "DBDateEdit1", "dbDataEmissao" }) {
            EXPECT_FALSE(controle(d, nome).Enabled()) << nome;
            EXPECT_EQ(controle(d, nome).Color(), ui::clMenu) << nome;
        }
        // The whole list is compared, so a speed button left enabled by mistake fails here just as
        // one of these three being disabled does.
        EXPECT_EQ(botoesRapidosHabilitados(d), QStringList({ "B_Grava", "B_Novo", "B_Sair" }));
        EXPECT_TRUE(d.Conferencia.b_reabrir.Enabled());
        EXPECT_FALSE(d.Conferencia.b_baixar.Enabled());
        EXPECT_FALSE(d.Conferencia.b_EnviarAnalise.Enabled());
        EXPECT_FALSE(d.FecharNota1.Enabled());
        EXPECT_FALSE(d.BaixarDivergncias1.Enabled());
        EXPECT_TRUE(d.ReabrirDivergncias1.Enabled());
    }

    // Unlocked: the identifying fields stay closed, the others open, the settlement by situation.
    static void esperaLiberada(TF_Nota_Entrada_Detalhe_Novo& d)
    {
        // DBEdit4 is closed in both states, and its colour alone tells them apart: clMenu when
        // locked, clWindow here.
        for (const char* nome : { "DBEdit4", "DBEdit25", "DBEdit30", "DBEdit32", "DBEdit2", "DBEdit3" }) {
            EXPECT_FALSE(controle(d, nome).Enabled()) << nome;
            EXPECT_EQ(controle(d, nome).Color(), ui::clWindow) << nome;
        }
        // These two look the same locked and unlocked; they open while an invoice is being
        // inserted.
        for (const char* nome : { "DBDateEdit1", "dbDataEmissao" }) {
            EXPECT_FALSE(controle(d, nome).Enabled()) << nome;
            EXPECT_EQ(controle(d, nome).Color(), ui::clMenu) << nome;
        }
        EXPECT_FALSE(d.Conferencia.b_reabrir.Enabled());
        EXPECT_TRUE(d.Conferencia.b_baixar.Enabled()); // "V" while editing
        EXPECT_TRUE(d.FecharNota1.Enabled());
        EXPECT_TRUE(d.BaixarDivergncias1.Enabled());
        EXPECT_FALSE(d.ReabrirDivergncias1.Enabled());
    }

    // Counts the statements matching the regular expression since altera last cleared the log.
    int vezes(const char* padrao) const { return int(db.enviados(QString::fromLatin1(padrao)).size()); }

    // The members below are destroyed in reverse order, the list first and the server last. The
    // list is also built from the host, which must stay declared before it.
    ServidorDetalhe db;
    ui::ScriptedHost host;
    ui::ScopedExceptionHandler tratador { erroComoDialogo };
    // Read at each query, so adding to it in the middle of a play stands for somebody else acting
    // while the form is open.
    std::vector<Pedido> pedidos;
    QString situacaoAnterior;
    ListaNotas lista { host };
};

TEST_F(WorkflowNota, AJustifiedSettlementFilesOnePendingRequestThatLocksTheFormUntilRejected)
{
    workflow();
    db.fechamento.divergencia(1, "A");
    altera([&](TF_Nota_Entrada_Detalhe_Novo& d) {
        conferencia(d);
        EXPECT_TRUE(d.Conferencia.pnlWorkflow.Visible());
        EXPECT_FALSE(d.Conferencia.Panel36.Visible());
        esperaLiberada(d);
        // Announced before the click, because the click opens the justification form and comes
        // back only after the host has played it.
        host.expectForm(QStringLiteral("TF_Consulta_Divergencia_Baixar"), [](ui::Form& f) {
            auto& j = static_cast<TF_Consulta_Divergencia_Baixar&>(f);
            ui::person::fill(j.Memo1, QStringLiteral("Preço negociado com o comprador"));
            ui::person::click(j.B_OK);
        });
        ui::person::click(d.Conferencia.b_baixar);
        EXPECT_EQ(vezes("INTO NORVA_MAT\\.APROVACAO_DIVERGENCIA_WORKFLOW"), 1);
        esperaTravada(d);
        // The filed request has letter "P", which has no description of its own in the handler.
        EXPECT_EQ(d.Conferencia.qryWorkflow.FieldByName(QStringLiteral("DESCRICAO_SITUACAO"))->AsString(),
            QStringLiteral("Pendente"));

        // Reopening the divergences validates the invoice again; the request still waits.
        ui::person::click(d.ReabrirDivergncias1);
        // The count runs from the opening of the form, not from this click.
        EXPECT_EQ(vezes("VALIDAR_NOTA\\("), 2);
        esperaTravada(d);

        // The approver rejects it: the reopening unlocks the form.
        pedidos.push_back({ "R", 25 });
        // Day 25 comes after day 20, the one given to the request filed above, so the rejection is
        // now the first row of the answer.
        ui::person::click(d.Conferencia.b_reabrir);
        esperaLiberada(d);
        sai(d);
    });
}

// The latest request decides; an approved one leaves every control as the rest of the form set it.
TEST_F(WorkflowNota, TheLatestRequestDecidesTheLock)
{
    struct Caso {
        std::vector<Pedido> pedidos;
        bool travada;
    };
    // With no request, or with "R" as the latest, the form is free; "P", "V" and a letter it does
    // not know lock it. The last two cases hold the same letters in swapped order, which proves
    // that the date decides and not the mere presence of a letter. "A" has a test of its own
    // below.
    const Caso casos[] = {
        { {}, false },
        { { { "R", 2 } }, false },
        { { { "P", 2 } }, true },
        { { { "V", 2 } }, true },
        { { { "X", 2 } }, true },
        { { { "R", 1 }, { "P", 2 } }, true },
        { { { "P", 1 }, { "R", 2 } }, false },
    };
    workflow();
    for (const Caso& c : casos) {
        // The last request listed is also the latest one in each of these cases, so its letter
        // names the case in a failure.
        SCOPED_TRACE(c.pedidos.empty() ? "none" : c.pedidos.back().situacao);
        pedidos = c.pedidos;
        altera([&](TF_Nota_Entrada_Detalhe_Novo& d) {
            // Locked as soon as shown, closing button included, and again on every page.
            if (c.travada) {
                esperaTravada(d);
                EXPECT_FALSE(d.b_conferir_nota.Enabled());
            }
            conferencia(d);
            if (c.travada)
                esperaTravada(d);
            else
                esperaLiberada(d);
            sai(d);
        });
    }
}

TEST_F(WorkflowNota, AnApprovedRequestLeavesTheControlsAsTheFormSetThem)
{
    using Estado = std::map<QString, std::pair<bool, ui::TColor>>;
    // Notes whether each named control is enabled and its colour. The two controls left out may
    // differ between the openings without failing the test.
    auto estado = [](TF_Nota_Entrada_Detalhe_Novo& d) {
        Estado e;
        for (ui::Component* c : d.components())
            if (auto* controle = dynamic_cast<ui::Control*>(c);
                controle && controle != &d.Conferencia.b_reabrir && controle != &d.btnProtocolo)
                e[c->Name()] = { controle->Enabled(), controle->Color() };
        return e;
    };
    Estado direto;
    // The reference is taken first, while the parameter is still unset; once workflow() has run,
    // it stays set for the rest of the test.
    altera([&](TF_Nota_Entrada_Detalhe_Novo& d) {
        conferencia(d);
        direto = estado(d);
        EXPECT_FALSE(d.Conferencia.pnlWorkflow.Visible());
        EXPECT_TRUE(d.Conferencia.Panel36.Visible());
        EXPECT_FALSE(d.Conferencia.b_reabrir.Visible());
        sai(d);
    });
    workflow();
    pedidos = { { "P", 1 }, { "A", 2 } };
    altera([&](TF_Nota_Entrada_Detalhe_Novo& d) {
        conferencia(d);
        Estado aprovado = estado(d);
        // One panel takes the place of the other when the workflow is on, so both are taken out of
        // both maps before comparing.
        for (const char* painel : { "pnlWorkflow", "Panel36" })
            aprovado.erase(QString::fromLatin1(painel)), direto.erase(QString::fromLatin1(painel));
        EXPECT_EQ(aprovado, direto);
        sai(d);
    });
}

TEST_F(WorkflowNota, WhileInsertingThePartnerAndBothDatesAreOpened)
{
    workflow();
    altera([&](TF_Nota_Entrada_Detalhe_Novo& d) {
        d.Lista.Q_Nota_Entrada.Cancel();
        d.Lista.Q_Nota_Entrada.Append();
        // Called directly, since no page is changed here. It must come after Append, because the
        // same check gives closed dates when the invoice is only being edited.
        d.Conferencia.verificaWorkflow();
        for (const char* nome : { "DBEdit1", "DBEdtCNPJPessoa", "DBDateEdit1", "dbDataEmissao" }) {
            EXPECT_TRUE(controle(d, nome).Enabled()) << nome;
            EXPECT_EQ(controle(d, nome).Color(), ui::clWindow) << nome;
        }
        EXPECT_FALSE(controle(d, "DBEdit4").Enabled());
        d.Lista.Q_Nota_Entrada.Cancel();
        d.Close();
    });
}

// The workflow parameter is not set here: the sending works on the invoice's own situation. One
// button does both the sending and the undoing, and its caption tells which of them the next click
// means.
TEST_F(WorkflowNota, DivergencesAreSentForAnalysisAndTheSendingUndoneOnceTheConsoleReleasesThem)
{
    db.fechamento.divergencia(1, "A", "R");
    const QString envio
        = QStringLiteral("Confirma o envio das divergências da Nota Fiscal de Entrada para Análise?");
    const QString desfaz = QStringLiteral(
        "Deseja \"desfazer\" o envio das divergências da Nota Fiscal de Entrada para Análise?");
    altera([&](TF_Nota_Entrada_Detalhe_Novo& d) {
        ui::Button& b = d.Conferencia.b_EnviarAnalise;
        conferencia(d);
        // The console's page offers the sending while the invoice has divergences with the order.
        b.SetEnabled(true);
        host.expectMessage(envio, ui::mrNo, ui::mtConfirmation);
        ui::person::click(b);
        // A refused confirmation sends nothing to the server.
        EXPECT_EQ(vezes("SITUACAO_ANTERIOR"), 0);

        host.expectMessage(envio, ui::mrYes, ui::mtConfirmation);
        ui::person::click(b);
        EXPECT_EQ(gravado("SITUACAO"), QStringLiteral("O"));
        const auto envios = db.enviados(QStringLiteral("N\\.SITUACAO = 'O'"));
        ASSERT_FALSE(envios.empty());
        // The first parameter of the sending is the invoice's key.
        EXPECT_EQ(envios[0].params[0].value.toDouble(), 1.0);
        EXPECT_EQ(b.Caption(), QStringLiteral("Desfazer Envio"));
        EXPECT_EQ(d.situacao(), QStringLiteral("O"));
        EXPECT_FALSE(d.B_Grava.Enabled());
        EXPECT_FALSE(d.b_conferir_nota.Enabled());
        EXPECT_TRUE(b.Enabled());
        EXPECT_EQ(d.b_conferir_nota.Caption(), QStringLiteral("&Fechar Nota"));

        // The console resolved a divergence: the sending stays.
        host.expectMessage(desfaz, ui::mrYes, ui::mtConfirmation);
        // Two messages follow one click, and they are announced in the order they appear: the
        // confirmation first, then the refusal, because the handler still finds a divergence
        // outside "P".
        host.expectMessage(
            QStringLiteral("É necessário desfazer a Resolução no Console de Divergências Compras "
                           "Suprimentos antes de Desfazer o Envio!"),
            ui::mrOk, ui::mtError);
        ui::person::click(b);
        EXPECT_EQ(gravado("SITUACAO"), QStringLiteral("O"));
        EXPECT_EQ(b.Caption(), QStringLiteral("Desfazer Envio"));

        // Written by position: index 3 has to be the SITUACAO column that the handler reads. With
        // it at "P" the handler answers no rows and the undoing goes through.
        db.server.table(QStringLiteral("NOTA_ENTRADA_DIVERGENCIA")).rows()[0][3] = QStringLiteral("P");
        host.expectMessage(desfaz, ui::mrYes, ui::mtConfirmation);
        ui::person::click(b);
        // "V" is the letter kept when the invoice was sent.
        EXPECT_EQ(gravado("SITUACAO"), QStringLiteral("V"));
        EXPECT_EQ(b.Caption(), QStringLiteral("Enviar para Análise"));
        EXPECT_TRUE(d.B_Grava.Enabled());

        // A caption set elsewhere only resets the closing captions.
        d.b_conferir_nota.SetCaption(QStringLiteral("&Reabrir Nota"));
        b.SetCaption(QStringLiteral("Outra"));
        ui::person::click(b);
        EXPECT_EQ(d.b_conferir_nota.Caption(), QStringLiteral("&Fechar Nota"));
        EXPECT_EQ(d.FecharNota1.Caption(), QStringLiteral("Fechar Nota"));
        sai(d);
    });
    // Checked again after the form is gone, since leaving it must not write an old situation back.
    EXPECT_EQ(gravado("SITUACAO"), QStringLiteral("V"));
}

} // namespace
