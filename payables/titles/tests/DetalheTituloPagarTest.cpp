// The payable title's own form: opening in add and modify modes, saving and closing, the pages it
// shows by the title, the reload of the row, and the checks of its fields on leaving them.

#include <QDateTime>

#include "frame/U_NORVA.h"
#include "framework/DialogosGlobais.h"
#include "payables/titles/NotaEntradaTitulo.h"
#include "payables/titles/U_Titulo_Pagar.h"
#include "payables/titles/U_Titulo_Pagar_Detalhe.h"
#include "payables/titles/tests/NotaEntradaTeste.h"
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

using NotaTeste = titulos_teste::NotaEntradaTeste;

// The world is read again on each query, so a test may change mundo before the form opens or while
// it is open. altera() edits the title filled in here, and novo() adds one to an empty list.
class DetalheTituloPagar : public ::testing::Test {
protected:
    db::scripted::Server server;
    db::scripted::Connection connection { server };
    db::Database database { QString::fromLatin1(kDataBase) };
    ui::ScriptedHost host;
    QStringList erros;
    ui::ScopedExceptionHandler handler { [this](const std::exception& e) {
        erros << QString::fromUtf8(e.what());
    } };
    titulos_teste::ServidorTituloPagar mundo;
    // With the clock at 10/05/2024 the title, due on 07/06/2024, is not yet overdue.
    ui::Clock relogio = ui::setClock([] { return QDateTime(QDate(2024, 5, 10), QTime(9, 0)); });

    void SetUp() override
    {
        host.onFailure = [](const QString& f) { ADD_FAILURE() << f.toStdString(); };
        database.Attach(connection);
        mundo.campos = { { "NORVA_FIS.EMPRESA.RAZAO_SOCIAL", QStringLiteral("Frigorífico Filial Sul") },
            { "NORVA_FIS.EMPRESA.CODIGO_INDICE", 1.0 } };
        mundo.configuracao = { { "MOEDA_NACIONAL", 1.0 }, { "MOEDA_ESTRANGEIRA1", 2.0 } };
        mundo.titulo = { { "SEQUENCIAL_TITULO_PAGAR", 4711.0 }, { "NUMERO_TITULO", QStringLiteral("9120/1") },
            { "CODIGO_EMPRESA", 3.0 }, { "CODIGO_EMPRESA_LOCAL", 3.0 }, { "CODIGO_FORNECEDOR", 501.0 },
            { "RAZAO_SOCIAL_FORNECEDOR", QStringLiteral("TRANSPORTES RIO CLARO LTDA") },
            { "CODIGO_ESPECIE", QStringLiteral("DUP") }, { "ORIGEM", QStringLiteral("M") },
            { "CODIGO_INDICE", 1.0 }, { "VALOR", 1044.0 },
            { "DATA_EMISSAO", QDateTime(QDate(2024, 5, 8), QTime()) },
            { "DATA_VENCIMENTO_ORIGINAL", QDateTime(QDate(2024, 6, 7), QTime()) },
            { "DATA_VENCIMENTO", QDateTime(QDate(2024, 6, 7), QTime()) }, { "VALOR_FECHAMENTO_CAMBIO", 0.0 },
            { "EXISTE_APROVACAO", 0.0 }, { "EXISTE_VISTO", 0.0 } };
        // Zero keeps an approved or sighted title from being changed; the viewing test relies on
        // it.
        server.addHandler(QStringLiteral("P\\.ALTERA_TITULO_PAGAR"), [](Call&) {
            return Answer::result({ { "ALTERA_TITULO_PAGAR", FieldType::Float } }, { { 0.0 } });
        });
        mundo.instala(server);
    }
    void TearDown() override { ui::setClock(relogio); }

    // Opens the title in the form, as the invoice's modify button does.
    void altera(TF_Titulo_Pagar& lista, const ui::ScriptedHost::Play& play)
    {
        db::Query& q = lista.Q_TituloPagar;
        q.ParamByName(QStringLiteral("CHAVE"))->SetAsFloat(4711);
        q.Open();
        host.expectForm(QStringLiteral("TF_Titulo_Pagar_Detalhe"), play);
        lista.B_Altera.Click();
    }

    // Opens the form on a new title. The world's title is cleared first so that the query comes
    // back empty, and it stays cleared, so a test that calls this cannot edit the fixture's title
    // afterwards.
    void novo(TF_Titulo_Pagar& lista, const ui::ScriptedHost::Play& play)
    {
        db::Query& q = lista.Q_TituloPagar;
        q.ParamByName(QStringLiteral("CHAVE"))->SetAsFloat(1);
        mundo.titulo.clear();
        q.Open();
        host.expectForm(QStringLiteral("TF_Titulo_Pagar_Detalhe"), play);
        lista.B_Novo.Click();
    }

    // Counts the statements that match a regular expression, leaving out log entries of other
    // kinds. The pattern matches anywhere in the text unless it is anchored with ^.
    int enviados(const QString& padrao) const
    {
        int n = 0;
        const QRegularExpression re(padrao);
        for (const auto& e : server.log())
            n += e.kind == db::scripted::LogEntry::Kind::Statement && re.match(e.text).hasMatch() ? 1 : 0;
        return n;
    }
};

// The two passes differ in insereData alone: empty, the form must wipe the due dates that the
// insert filled in; with "S" it must keep them.
TEST_F(DetalheTituloPagar, AnAddWithoutTheInvoicesDueDateOpensWithEmptyDueDatesAndTheFocusOnTheOriginalOne)
{
    NotaTeste nota;
    // Built from nota and declared after it, so it is destroyed first.
    const titulos::RegistroNotaEntrada registro(nota);
    for (const QString& insere : { QString(), QStringLiteral("S") }) {
        SCOPED_TRACE(insere.toStdString());
        nota.insereData = insere;
        TF_Titulo_Pagar lista(nullptr);
        // Assigning the event replaces the list's own handler, so that one is called by name first
        // and its defaults are kept. The dates are written after it and are in the row before the
        // form shows it.
        lista.Q_TituloPagar.AfterInsert = [&](db::Dataset& d) {
            lista.Q_TituloPagarAfterInsert(d);
            d.FieldByName(QStringLiteral("DATA_VENCIMENTO"))->SetAsDateTime(QDate(2024, 6, 7).startOfDay());
            d.FieldByName(QStringLiteral("DATA_VENCIMENTO_ORIGINAL"))
                ->SetAsDateTime(QDate(2024, 6, 7).startOfDay());
        };
        novo(lista, [&](ui::Form& f) {
            auto& t = static_cast<TF_Titulo_Pagar_Detalhe&>(f);
            EXPECT_EQ(t.Caption(), QStringLiteral("Título Pagar Detalhe"));
            // Null exactly in the pass with the empty setting; the other pass still shows
            // 07/06/2024.
            EXPECT_EQ(t.DBDateEdit2.date().isNull(), insere.isEmpty());
            EXPECT_EQ(t.DBDateEdit3.date().isNull(), insere.isEmpty());
            // The focus is the same in both passes, whether or not the date was kept.
            EXPECT_TRUE(t.DBDateEdit2.Focused());
            t.MainTable->Cancel();
            t.Close();
        });
    }
}

TEST_F(DetalheTituloPagar, SaveRefusesAnEmptyNumberOrSpecies)
{
    // This text for the species differs from the one shown on leaving the field, which has a small
    // "t" in "título", ends in a single check and is an information message, not an error.
    const std::pair<const char*, const char*> casos[]
        = { { "NUMERO_TITULO", "Numero do Titulo Precisa Ser Preenchido !" },
              { "CODIGO_ESPECIE", "Espécie de Título não permitida para o usuário! Por favor, verifique!" } };
    for (const auto& [coluna, texto] : casos) {
        SCOPED_TRACE(coluna);
        TF_Titulo_Pagar lista(nullptr);
        altera(lista, [&](ui::Form& f) {
            auto& t = static_cast<TF_Titulo_Pagar_Detalhe&>(f);
            // Cleared straight in the row, without entering the field, so the message can come
            // just from the save and not from an exit check.
            t.MainTable->FieldByName(QString::fromLatin1(coluna))->Clear();
            host.expectMessage(QString::fromUtf8(texto), ui::mrOk, ui::mtError);
            ui::person::click(t.B_Grava);
            EXPECT_TRUE(t.Showing());
            t.MainTable->Cancel();
            t.Close();
        });
        // The log is not cleared between the two cases, which does no harm because the count has
        // to stay at zero.
        EXPECT_EQ(enviados(QStringLiteral("^UPDATE /\\*PRG #4043\\*/")), 0);
    }
}

// Yes sends one UPDATE and closes, No closes without writing and sets nao_gravou, and Cancel
// leaves the form open with the row still changed.
TEST_F(DetalheTituloPagar, TheCloseQuestionSavesDiscardsOrKeepsTheFormOpen)
{
    for (const int resposta : { ui::mrYes, ui::mrNo, ui::mrCancel }) {
        SCOPED_TRACE(resposta);
        server.clearLog();
        TF_Titulo_Pagar lista(nullptr);
        // Taken from the list before the form opens, because nao_gravou is read after the form has
        // closed.
        TF_Titulo_Pagar_Detalhe& detalhe = lista.detalhe();
        altera(lista, [&](ui::Form& f) {
            auto& t = static_cast<TF_Titulo_Pagar_Detalhe&>(f);
            // Without a changed field Close would have nothing to ask about.
            ui::person::fill(t.DBEdit11, QStringLiteral("BANCO-77"));
            host.expectMessage(QStringLiteral("Dados alterados. Deseja gravar o registro?"), resposta);
            t.Close();
            EXPECT_EQ(t.closedModal(), resposta != ui::mrCancel);
            // After the answer Cancel the row is still changed, so the edit is dropped before
            // closing again; otherwise the question would come a second time.
            if (!t.closedModal()) {
                t.MainTable->Cancel();
                t.Close();
            }
        });
        EXPECT_EQ(enviados(QStringLiteral("^UPDATE /\\*PRG #4043\\*/")), resposta == ui::mrYes ? 1 : 0);
        // Stays false after Cancel too, although that pass also ends without a write: the flag
        // follows the answer No.
        EXPECT_EQ(detalhe.nao_gravou, resposta == ui::mrNo);
    }
}

TEST_F(DetalheTituloPagar, ADueTermShorterThanTheCompanysMinimumIsRefusedBeforeThePost)
{
    // The title is issued on 08/05/2024 and due on 07/06/2024, which is 30 days, or 28 from the
    // fixed current date. Both fall short of 45.
    mundo.diasMinimoVencimento = 45;
    TF_Titulo_Pagar lista(nullptr);
    altera(lista, [&](ui::Form& f) {
        auto& t = static_cast<TF_Titulo_Pagar_Detalhe&>(f);
        ui::person::fill(t.DBEdit11, QStringLiteral("BANCO-77"));
        // Another page is put in front first, so that the checks below can show the refusal
        // bringing back the page with the due date.
        t.PageControl1.SetActivePage(&t.tbFavorecido);
        host.expectMessage(
            QStringLiteral("O prazo de vencimento deve ser maior que 45 dias!"), ui::mrOk, ui::mtInformation);
        ui::person::click(t.B_Grava);
        EXPECT_TRUE(t.Showing());
        EXPECT_EQ(t.PageControl1.ActivePage(), &t.TabSheet1);
        EXPECT_TRUE(t.DBDateEdit2.Focused());
        // The refusal comes before the post, so the row is still in edit and what was typed is not
        // lost.
        EXPECT_EQ(t.MainTable->State(), db::DataSetState::Edit);
        t.MainTable->Cancel();
        t.Close();
    });
    EXPECT_EQ(enviados(QStringLiteral("^UPDATE /\\*PRG #4043\\*/")), 0);
}

// One approval together with the company's answer of 0 opens the form to view. Even with a cheque
// notice and an empty VALOR_FECHAMENTO_CAMBIO, the row must stay in browse and nothing may be
// written.
TEST_F(DetalheTituloPagar, ViewingATitleChangesNothingAndAsksNothing)
{
    mundo.titulo.insert(QStringLiteral("EXISTE_APROVACAO"), 1.0);
    mundo.titulo.remove(QStringLiteral("VALOR_FECHAMENTO_CAMBIO"));
    mundo.titulo.insert(QStringLiteral("PEDIDO_CHEQUE"), 1.0);
    mundo.campos.insert(QStringLiteral("NORVA_FIN.TITULO_PAGAR.PEDIDO_CHEQUE"), 1.0);
    TF_Titulo_Pagar lista(nullptr);
    // Scripted before the form opens, because the notice appears during the opening and not in the
    // play.
    host.expectMessage(QStringLiteral("ATENÇÃO: Já foi efetuado um pedido de cheque para este título !"),
        ui::mrOk, ui::mtInformation);
    altera(lista, [&](ui::Form& f) {
        auto& t = static_cast<TF_Titulo_Pagar_Detalhe&>(f);
        EXPECT_FALSE(t.AtivaOuDesativa);
        EXPECT_EQ(t.MainTable->State(), db::DataSetState::Browse);
        EXPECT_FALSE(t.pnlFechamentoCambio.Visible());
        // No cancel is needed here: the row is not in edit, so Close asks nothing.
        t.Close();
    });
    EXPECT_EQ(enviados(QStringLiteral("^(UPDATE|INSERT|DELETE)")), 0);
}

// The first pass gives the lists no rows and the second gives them one, and the pages must follow.
TEST_F(DetalheTituloPagar, TheConditionalPagesShowOnlyWhenTheTitleHasTheirRows)
{
    for (const int linhas : { 0, 1 }) {
        SCOPED_TRACE(linhas);
        for (const char* tabela :
            { "HISTORICO_CANCELAMENTO_PAGFOR", "ITEM_CONVERSAO_PAGAR", "PAGAMENTO_TIT_COM_ADIANTAMENTO" })
            mundo.linhasListas[QString::fromLatin1(tabela)] = linhas;
        // The approval history depends on this parameter and not on rows of its own: 1 + 0 = 1
        // hides the page and 1 + 1 = 2 shows it.
        mundo.campos.insert(QStringLiteral("NORVA_FIN.PARAMETROS.QTDE_APROVACAO_FINANCEIRA"), 1.0 + linhas);
        TF_Titulo_Pagar lista(nullptr);
        altera(lista, [&](ui::Form& f) {
            auto& t = static_cast<TF_Titulo_Pagar_Detalhe&>(f);
            for (ui::TabSheet* aba :
                { &t.TabSheet7, &t.tbs_Conversao, &t.tabTitulosAdiantamento, &t.tbsHistoricoAprovacao })
                EXPECT_EQ(aba->TabVisible(), linhas == 1) << aba->Name().toStdString();
            EXPECT_TRUE(t.TabSheet1.TabVisible());
            EXPECT_EQ(t.TabSheet6.Caption(), QStringLiteral("Nota Entrada"));
            t.Close();
        });
    }
}

TEST_F(DetalheTituloPagar, AReloadReadsTheTitleAgainAndWritesNothing)
{
    TF_Titulo_Pagar lista(nullptr);
    altera(lista, [&](ui::Form& f) {
        auto& t = static_cast<TF_Titulo_Pagar_Detalhe&>(f);
        // Changed on the server's side while the form is open, so the form can learn of the 30
        // just by reading the title again.
        mundo.titulo.insert(QStringLiteral("ABATIMENTO"), 30.0);
        t.RecarregaTituloPagar();
        EXPECT_EQ(t.MainTable->FieldByName(QStringLiteral("ABATIMENTO"))->AsFloat(), 30);
        // The new value must arrive as data read and not as an edit, or closing would offer to
        // save it.
        EXPECT_FALSE(t.MainTable->UpdatesPending());
        t.MainTable->Cancel();
        t.Close();
    });
    // The (?i) covers both halves of the pattern, so besides the writes it rules out a statement
    // that mentions CLAUSULA_IN in any case.
    EXPECT_EQ(enviados(QStringLiteral("(?i)CLAUSULA_IN|^(UPDATE|INSERT|DELETE)")), 0);
}

// Each case puts a value that the check rejects into the row, enters the field and leaves it, then
// compares the message, its kind and where the focus ends up.
TEST_F(DetalheTituloPagar, LeavingAFieldChecksItWithItsTextKindAndFocus)
{
    struct Caso {
        // More than a label: "contract", "inactive entity" and "favoured party" are compared in
        // the loop below, so renaming a case changes how it is run.
        const char* nome;
        std::function<ui::Control&(TF_Titulo_Pagar_Detalhe&)> campo;
        const char* texto; // typed, empty for a value set in the row
        std::function<void(db::Query&, titulos_teste::ServidorTituloPagar&)> prepara;
        const char* mensagem;
        ui::MsgDlgType tipo;
        // The caption of the message, checked just where a case gives one.
        const char* titulo = nullptr;
    };
    // Makes a preparation that sets one column of the open row. An invalid QVariant empties the
    // column, as the due date case does. The column name is held as a pointer, so it must be a
    // literal.
    const auto poe = [](const char* coluna, const QVariant& v) {
        return [coluna, v](db::Query& q, auto&) { q.FieldByName(QString::fromLatin1(coluna))->SetValue(v); };
    };
    const Caso casos[] = {
        { "company", [](auto& t) -> ui::Control& { return t.DBEdit20; }, "9", poe("CODIGO_EMPRESA", 9.0),
            "Empresa não permitida!", ui::mtError },
        { "collection place", [](auto& t) -> ui::Control& { return t.DBEdit13; }, "8",
            poe("CODIGO_EMPRESA_LOCAL", 8.0), "Empresa não permitida!", ui::mtError },
        { "species", [](auto& t) -> ui::Control& { return t.DBEdit15; }, "XYZ",
            poe("CODIGO_ESPECIE", QStringLiteral("XYZ")),
            "Espécie de título não permitida para o usuário! Por favor, verifique!", ui::mtInformation },
        { "inactive entity", [](auto& t) -> ui::Control& { return t.DBEdit2; }, "501",
            [](db::Query&, auto& m) {
                m.fornecedores[501].idEntidade = 66.0;
                m.fornecedores[501].entidadeAtiva = false;
            },
            "Atenção! Esse Fornecedor encontra-se inativado no Sistema. Verificar o Cadastro de Entidades! ",
            ui::mtError },
        { "blocked supplier", [](auto& t) -> ui::Control& { return t.DBEdit2; }, "501",
            [](db::Query&, auto& m) { m.fornecedores[501].situacao = QStringLiteral("B"); },
            "Não é possível realizar esta operação com um fornecedor bloqueado", ui::mtWarning,
            "Fornecedor bloqueado" },
        { "contract", [](auto& t) -> ui::Control& { return t.DBEdit18; }, "610",
            [](db::Query& q, auto&) {
                q.FieldByName(QStringLiteral("ORIGEM"))->SetAsString(QStringLiteral("T"));
                q.FieldByName(QStringLiteral("ID_CONTRATO"))->SetAsFloat(610);
            },
            "Este contrato não pertence a este fornecedor !", ui::mtWarning },
        { "due date", [](auto& t) -> ui::Control& { return t.DBDateEdit3; }, "",
            poe("DATA_VENCIMENTO", QVariant()), "Atenção! Informe a data de vencimento! ",
            ui::mtInformation },
        { "favoured party", [](auto& t) -> ui::Control& { return t.edtFavorecido; }, "502",
            poe("CODIGO_FAVORECIDO", 502.0), "Favorecido inválido, ou não ativo no Sistema!", ui::mtWarning },
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // The inactive entity and blocked supplier cases both change supplier 501. Without going
        // back to this copy, the entity would still be inactive when the blocked supplier is
        // tried, and the other message could come first.
        const titulos_teste::ServidorTituloPagar antes = mundo;
        TF_Titulo_Pagar lista(nullptr);
        altera(lista, [&](ui::Form& f) {
            auto& t = static_cast<TF_Titulo_Pagar_Detalhe&>(f);
            ui::Control& campo = c.campo(t);
            // This field is made visible and the origin choice set before the field can be
            // entered; the case sets the row's ORIGEM to "T" as well.
            if (c.nome == std::string("contract")) {
                t.DBEdit18.SetVisible(true);
                t.RG_Origem.SetItemIndex(1);
            }
            // The row is prepared before the field gets the focus, so the bad value is already
            // there when the field is left.
            c.prepara(*t.MainTable, mundo);
            // This field sits on another page, which has to be in front before the field can take
            // the focus.
            if (&campo == &t.edtFavorecido)
                t.PageControl1.SetActivePage(&t.tbFavorecido);
            ui::person::focus(campo);
            host.expectMessage(QString::fromUtf8(c.mensagem), ui::mrOk, c.tipo);
            // Leaving the field for this one is what runs the check, so the message is scripted
            // just before.
            ui::person::focus(t.DBEdit7);
            // Shows that the message did come, since a message still waited for would be listed
            // here.
            EXPECT_TRUE(host.pending().isEmpty());
            if (c.titulo) {
                EXPECT_EQ(host.shown().back().caption, QString::fromUtf8(c.titulo));
            }
            // The focus must return to the rejected field, except in the two cases named, where it
            // is not required to.
            EXPECT_TRUE(campo.Focused() || c.nome == std::string("inactive entity")
                || c.nome == std::string("favoured party"));
            t.MainTable->Cancel();
            t.Close();
        });
        mundo = antes;
    }
}

// Choosing in the look-up must do the same as typing the code and leaving the field: the company's
// code is set and its name is filled in with it.
TEST_F(DetalheTituloPagar, F3OpensTheLookUpWhoseChoiceRunsTheFieldsExitRule)
{
    server.addResult(QStringLiteral("\"Código Empresa\""),
        { { "Código Empresa", FieldType::Float }, { "Razão Social", FieldType::String, 60 } },
        { { 7.0, QStringLiteral("Frigorífico Matriz") } });
    // The chosen company 7 has to be allowed, or the exit rule would refuse it with "Empresa não
    // permitida!".
    mundo.empresasPermitidas = { 3, 7 };
    mundo.campos.insert(
        QStringLiteral("NORVA_FIS.EMPRESA.RAZAO_SOCIAL"), QStringLiteral("Frigorífico Matriz"));
    TF_PesquisaGlobal5 pesquisa(nullptr);
    // The form reaches the look-up through this global pointer, which here points to a local
    // object.
    F_PesquisaGlobal5 = &pesquisa;
    // Sets the pointer back to null on every way out of the test. Declared after pesquisa, it runs
    // before that object is destroyed, so the global is not left pointing at a dead form.
    struct Devolve {
        ~Devolve() { F_PesquisaGlobal5 = nullptr; }
    } devolve;
    TF_Titulo_Pagar lista(nullptr);
    altera(lista, [&](ui::Form& f) {
        auto& t = static_cast<TF_Titulo_Pagar_Detalhe&>(f);
        // Scripted before the key press, which opens the look-up and returns with the choice
        // already made.
        host.expectForm(QStringLiteral("TF_PesquisaGlobal5"),
            [](ui::Form& p) { ui::person::click(static_cast<TF_PesquisaGlobal5&>(p).B_OK); });
        ui::person::focus(t.DBEdit20);
        ui::person::press(t.DBEdit20, QStringLiteral("F3"));
        EXPECT_EQ(t.MainTable->FieldByName(QStringLiteral("CODIGO_EMPRESA"))->AsFloat(), 7);
        EXPECT_EQ(t.MainTable->FieldByName(QStringLiteral("RAZAO_SOCIAL_EMPRESA"))->AsString(),
            QStringLiteral("Frigorífico Matriz"));
        // The favoured party's look-up asks for the supplier first.
        t.MainTable->FieldByName(QStringLiteral("CODIGO_FORNECEDOR"))->Clear();
        t.PageControl1.SetActivePage(&t.tbFavorecido);
        // With the supplier cleared the button must stop at this message, so no look-up form is
        // scripted for it.
        host.expectMessage(QStringLiteral("Informe o Fornecedor!"), ui::mrOk, ui::mtError);
        ui::person::click(t.btnFavorecido);
        t.MainTable->Cancel();
        t.Close();
    });
}

// The amounts must follow whichever changes, the percentage or the title's value, and typed
// interest must replace the daily interest.
TEST_F(DetalheTituloPagar, FineAndInterestFollowTheirPercentagesOfTheValue)
{
    TF_Titulo_Pagar lista(nullptr);
    altera(lista, [&](ui::Form& f) {
        auto& t = static_cast<TF_Titulo_Pagar_Detalhe&>(f);
        db::Query& q = *t.MainTable;
        // Typed while the value is still 1044, of which 2% is 20.88. The 20 expected below
        // therefore proves that the fine is worked out again when the value becomes 1000.
        ui::person::fill(t.dbMultaPerc, QStringLiteral("2"));
        ui::person::fill(t.DBEdit7, QStringLiteral("1000"));
        ui::person::fill(t.dbMoraPerc, QStringLiteral("0,1"));
        // Leaving the percentage field applies its rule: 0,1% of 1000 is a daily interest of 1.
        ui::person::focus(t.DBEdit12);
        EXPECT_EQ(q.FieldByName(QStringLiteral("MULTA"))->AsFloat(), 20);
        EXPECT_EQ(q.FieldByName(QStringLiteral("MORA_DIARIA"))->AsFloat(), 1);
        // An interest value clears the daily interest and its percentage.
        ui::person::fill(t.DBEdit12, QStringLiteral("15"));
        ui::person::focus(t.DBEdit7);
        EXPECT_EQ(q.FieldByName(QStringLiteral("MORA_DIARIA"))->AsFloat(), 0);
        EXPECT_EQ(q.FieldByName(QStringLiteral("JUROS_MORA"))->AsFloat(), 0);
        // 1000 plus the 15 of interest. The fine of 20 is not part of it, as that would give 1035;
        // on the fixed date the title is not yet due.
        EXPECT_EQ(q.FieldByName(QStringLiteral("VALOR_LIQUIDO"))->AsFloat(), 1015);
        q.Cancel();
        t.Close();
    });
}

} // namespace
