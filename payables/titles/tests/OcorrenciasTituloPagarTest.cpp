// A payable title's occurrences in its form: the complement each type stores, the refusals of a
// type the user may not use and of an empty complement, the rules that keep an occurrence from
// being deleted, and the title read again after each change.

#include <QDateTime>

#include "frame/U_NORVA.h"
#include "payables/titles/OcorrenciasTitulo.h"
#include "payables/titles/U_Titulo_Pagar.h"
#include "payables/titles/U_Titulo_Pagar_Detalhe.h"
#include "payables/titles/U_Titulo_Pagar_Detalhe_Ocorrencia.h"
#include "payables/titles/tests/AbaTituloTeste.h"
#include "platform/db/Database.h"
#include "platform/db/Field.h"
#include "platform/ui/Application.h"
#include "platform/ui/Clock.h"
#include "platform/ui/Person.h"
#include "platform/ui/ScriptedHost.h"
#include "testing/payables/ServidorOcorrencias.h"
#include "testing/payables/ServidorTituloPagar.h"

#include <gtest/gtest.h>

namespace {

using titulos_teste::OcorrenciaTeste;
using titulos_teste::TipoOcorrenciaTeste;

// These two moments give the occurrences their order of creation, on which the rule of deleting
// the newest first depends.
const QDateTime kOntem { QDate(2024, 5, 9), QTime(10, 0) };
const QDateTime kHoje { QDate(2024, 5, 10), QTime(8, 0) };

class OcorrenciasTituloPagar : public titulos_teste::AbaTituloPagar {
protected:
    // Holds the rows the form inserts and deletes, so the tests read the outcome from its list
    // instead of from the statements sent.
    titulos_teste::ServidorOcorrencias ocorrencias;

    void regras() override
    {
        // Four types, one for each behaviour tested: type 1 takes no complement, type 2 takes a
        // date, type 3 takes the title's number, and type 4, the only one whose last value is
        // given, as 0, is the one the user is refused.
        ocorrencias.tipos = { { 1, QStringLiteral("Protesto"), 0 },
            { 2, QStringLiteral("Prorrogação de vencimento"), 1, QStringLiteral("D"), QStringLiteral("V"),
                1 },
            { 3, QStringLiteral("Alteração do número"), 1, QStringLiteral("C"), QStringLiteral("U"), 1 },
            { 4, QStringLiteral("Baixa por acordo"), 0, QString(), QString(), 0, 0 } };
        ocorrencias.instala(server);
    }

    // Adds an occurrence of the type through its record form, typing the complement when given.
    void adiciona(TF_Titulo_Pagar_Detalhe& t, const QString& tipo, const QString& complemento)
    {
        // The script must be registered before the click at the end, because that click opens the
        // form and runs it. The script captures the arguments by reference, which holds since it
        // has finished by the time the click returns.
        host.expectForm(QStringLiteral("TF_Titulo_Pagar_Detalhe_Ocorrencia"), [&](ui::Form& f) {
            auto& o = static_cast<TF_Titulo_Pagar_Detalhe_Ocorrencia&>(f);
            EXPECT_EQ(o.Caption(), QStringLiteral("Detalhes Ocorrências"));
            EXPECT_FALSE(o.AdrockDBDateTimeEdit1.Enabled());
            // The type goes in first because it decides how the complement field behaves.
            ui::person::fill(o.DBEdit1, tipo);
            if (!complemento.isEmpty())
                ui::person::fill(o.AdrockMaskEdit1, complemento);
            ui::person::fill(o.DBMemo1, QStringLiteral("Pedido do fornecedor"));
            ui::person::click(o.B_Grava);
            // Closes the form if the save left it open, so that the modal call ends either way.
            if (o.Visible())
                o.Close();
        });
        ui::person::click(t.b_add_ocorrencia);
    }
};

TEST_F(OcorrenciasTituloPagar, EachTypeStoresItsComplementAndTheTitleIsReadAgain)
{
    struct Caso {
        const char* tipo;
        const char* digitado;
        const char* gravado;
    };
    // Type 1 stores "." in place of a complement, type 2 stores the typed date without its
    // slashes, 25/12/2024 as 25122024, and type 3, left untouched, stores the title's own number,
    // 9120/1.
    const Caso casos[] = { { "1", "", "." }, { "2", "25/12/2024", "25122024" }, { "3", "", "9120/1" } };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.tipo);
        // The store outlives each pass, and the check below expects exactly one row.
        ocorrencias.ocorrencias.clear();
        // The table's logic moves the due date of the stored title.
        mundo.titulo.insert(QStringLiteral("DATA_VENCIMENTO"), QDateTime(QDate(2024, 6, 7), QTime()));
        // The hook moves the stored date for each type, not just for the date one, so all three
        // cases can show whether the form read the title again.
        ocorrencias.aoAlterar = [this] {
            mundo.titulo.insert(QStringLiteral("DATA_VENCIMENTO"), QDateTime(QDate(2024, 12, 25), QTime()));
        };
        TF_Titulo_Pagar lista(nullptr);
        altera(lista, [&](ui::Form& f) {
            auto& t = static_cast<TF_Titulo_Pagar_Detalhe&>(f);
            ui::person::choose(t.PageControl1, t.TabSheet5);
            adiciona(t, QString::fromLatin1(caso.tipo), QString::fromLatin1(caso.digitado));
            // Guards the index on the next line. A failed ASSERT leaves only this lambda, not the
            // whole test.
            ASSERT_EQ(ocorrencias.ocorrencias.size(), 1u);
            EXPECT_EQ(ocorrencias.ocorrencias[0].complemento, QString::fromLatin1(caso.gravado));
            // Nobody typed this date in the title's form; it went from 7 June to 25 December in
            // the store alone, so seeing it here proves the new read.
            EXPECT_EQ(t.MainTable->FieldByName(QStringLiteral("DATA_VENCIMENTO"))->AsDateTime().date(),
                QDate(2024, 12, 25));
            // Reading the title again must not drop the user out of editing it.
            EXPECT_EQ(t.MainTable->State(), db::DataSetState::Edit);
            EXPECT_EQ(t.Q_HistoricoOcorrencia.RecordCount(), 1);
            EXPECT_EQ(t.Q_HistoricoOcorrencia.FieldByName(QStringLiteral("DESCRICAO_OCORRENCIA"))->AsString(),
                ocorrencias.tipo(QString::fromLatin1(caso.tipo).toDouble())->descricao);
            fecha(t);
        });
    }
}

TEST_F(OcorrenciasTituloPagar, ATypeTheUserMayNotUseAndAnEmptyComplementAreRefused)
{
    TF_Titulo_Pagar lista(nullptr);
    altera(lista, [&](ui::Form& f) {
        auto& t = static_cast<TF_Titulo_Pagar_Detalhe&>(f);
        ui::person::choose(t.PageControl1, t.TabSheet5);
        host.expectForm(QStringLiteral("TF_Titulo_Pagar_Detalhe_Ocorrencia"), [&](ui::Form& f2) {
            auto& o = static_cast<TF_Titulo_Pagar_Detalhe_Ocorrencia&>(f2);
            // Expected before the type is typed, since the refusal is raised while the field is
            // filled and left, not at the save.
            host.expectMessage(QStringLiteral("Operação não permitida! Usuário: \"ESTOQUE01\", não tem "
                                              "permissão na oocorrencia a pagar: \"Baixa por acordo\".  Por "
                                              "favor, verifique!"),
                ui::mrOk, ui::mtError);
            ui::person::fill(o.DBEdit1, QStringLiteral("4"));
            // Moving on to the memo makes sure the type field has been left before the next type
            // is typed over the refused one.
            ui::person::focus(o.DBMemo1);
            // A date type whose complement is left empty.
            ui::person::fill(o.DBEdit1, QStringLiteral("2"));
            ui::person::focus(o.DBMemo1);
            // Queued only now, right before the save, because leaving the complement empty is
            // accepted until then.
            host.expectMessage(QStringLiteral("Por Favor informe o Complemento!"), ui::mrOk, ui::mtWarning);
            ui::person::click(o.B_Grava);
            // The refused save leaves the new record unposted, so it is discarded before the form
            // closes.
            o.MainTable->Cancel();
            o.Close();
        });
        ui::person::click(t.b_add_ocorrencia);
        // Neither refusal may leave a row behind.
        EXPECT_TRUE(ocorrencias.ocorrencias.empty());
        fecha(t);
    });
}

TEST_F(OcorrenciasTituloPagar, AnOccurrenceIsDeletedOnlyWhereTheRulesAllow)
{
    struct Caso {
        const char* nome;
        OcorrenciaTeste selecionada;
        // Null stands for a user without an employee row, 1.0 for one allowed to delete.
        QVariant permiteExcluir;
        const char* mensagem; // empty: the row is deleted
        ui::MsgDlgType tipo;
        // False where the refusal comes at once, before the user is asked anything.
        bool pergunta = true; // the refusal comes after the question
    };
    // Both rows are of types that update the title, 801 from the day before and 802 the newer, so
    // only 802 may go first.
    const OcorrenciaTeste antiga { 801, 2, QStringLiteral("07062024"), QString(), kOntem };
    const OcorrenciaTeste nova { 802, 3, QStringLiteral("9120/1A"), QString(), kHoje };
    // Each row but the last breaks one rule. The first selects the row that could otherwise be
    // deleted, so only the missing right stops it. The logistics row carries 55, which the message
    // must quote, and the fixed-day row carries the "(CVF)" description.
    const Caso casos[] = {
        { "no employee row", nova, QVariant(), "Usuário não possui permissão para excluir a Ocorrência !",
            ui::mtInformation, false },
        { "logistics", { 803, 1, QStringLiteral("."), QString(), kOntem, {}, {}, 55.0 }, 1.0,
            "Operação não permitida! A Ocorrência pertence a Ocorrência de Logística (55). Por favor, efetue "
            "a "
            "exclusão pela tela de Ocorrência de Logística.",
            ui::mtInformation, false },
        { "fixed-day rule",
            { 803, 1, QStringLiteral("."), QStringLiteral("(CVF) vencimento dia 10"), kOntem, 9120.0,
                QStringLiteral("A") },
            1.0,
            "Operação não Permitida. A Ocorrência foi gerada automaticamente conforme Regra de Vencimento em "
            "dias Fixo. Por favor verifique.",
            ui::mtError },
        { "older title update", antiga, 1.0,
            "Exclusão Não Permitida! As instruções que estão configuradas para atualizar dados do titulo "
            "devem "
            "ser excluídas de acordo com a ordem de criação das mesmas, a última criada deverá ser a "
            "primeira "
            "a ser excluída.",
            ui::mtError },
        { "newest title update", nova, 1.0, "", ui::mtConfirmation },
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        ocorrencias.ocorrencias = { antiga, nova };
        // The logistics and fixed-day rows are not part of the basic pair, so they are added as a
        // third.
        if (caso.selecionada.id == 803)
            ocorrencias.ocorrencias.push_back(caso.selecionada);
        ocorrencias.permiteExcluir = caso.permiteExcluir;
        TF_Titulo_Pagar lista(nullptr);
        altera(lista, [&](ui::Form& f) {
            auto& t = static_cast<TF_Titulo_Pagar_Detalhe&>(f);
            ui::person::choose(t.PageControl1, t.TabSheet5);
            // Without the right row selected the click would act on another occurrence and the
            // case would prove nothing.
            ASSERT_TRUE(t.Q_HistoricoOcorrencia.Locate(
                QStringLiteral("ID_HISTORICO_OCORRENCIA"), caso.selecionada.id, {}));
            // Both messages are queued before the click, in the order the user meets them: the
            // question, then the refusal.
            if (caso.pergunta)
                host.expectMessage(QStringLiteral("Deseja excluir registro?"), ui::mrYes);
            if (*caso.mensagem)
                host.expectMessage(QString::fromUtf8(caso.mensagem), ui::mrOk, caso.tipo);
            ui::person::click(t.b_del_ocorrencia);
            fecha(t);
        });
        const size_t restantes = ocorrencias.ocorrencias.size();
        // Three rows when 803 was added, otherwise two, less one when no refusal is expected: the
        // fixed-day case keeps 3 - 0 = 3 and the newest update leaves 2 - 1 = 1.
        EXPECT_EQ(restantes, (caso.selecionada.id == 803 ? 3u : 2u) - (*caso.mensagem ? 0u : 1u));
    }
}

TEST_F(OcorrenciasTituloPagar, TitleUpdatesAreUndoneNewestFirstAndANoStillReadsTheTitleAgain)
{
    ocorrencias.ocorrencias = { { 801, 2, QStringLiteral("07062024"), QString(), kOntem },
        { 802, 3, QStringLiteral("9120/1A"), QString(), kHoje } };
    TF_Titulo_Pagar lista(nullptr);
    altera(lista, [&](ui::Form& f) {
        auto& t = static_cast<TF_Titulo_Pagar_Detalhe&>(f);
        ui::person::choose(t.PageControl1, t.TabSheet5);
        // The stored title changed meanwhile: a No to the question still shows it.
        mundo.titulo.insert(QStringLiteral("NUMERO_TITULO"), QStringLiteral("9120/1A"));
        ASSERT_TRUE(t.Q_HistoricoOcorrencia.Locate(QStringLiteral("ID_HISTORICO_OCORRENCIA"), 802.0, {}));
        // Answering No deletes nothing, yet the title must still be read again; the number changed
        // in the store above is what shows it.
        host.expectMessage(QStringLiteral("Deseja excluir registro?"), ui::mrNo);
        ui::person::click(t.b_del_ocorrencia);
        EXPECT_EQ(
            t.MainTable->FieldByName(QStringLiteral("NUMERO_TITULO"))->AsString(), QStringLiteral("9120/1A"));
        EXPECT_EQ(ocorrencias.ocorrencias.size(), 2u);
        // Once 802 is gone, 801 is the newest and may be deleted too, though it is refused while
        // 802 exists. Each pass locates its row anew, because the previous deletion changed the
        // list.
        for (const double id : { 802.0, 801.0 }) {
            ASSERT_TRUE(t.Q_HistoricoOcorrencia.Locate(QStringLiteral("ID_HISTORICO_OCORRENCIA"), id, {}));
            host.expectMessage(QStringLiteral("Deseja excluir registro?"), ui::mrYes);
            ui::person::click(t.b_del_ocorrencia);
        }
        EXPECT_TRUE(ocorrencias.ocorrencias.empty());
        fecha(t);
    });
}

TEST(RegrasOcorrencia, AComplementFollowsItsTypesKindAndTheTitlesField)
{
    using ocorrencias::configuraComplemento;
    using ocorrencias::TipoOcorrencia;
    // The two numbers differ so that a result shows which of them was taken.
    const QString numero = QStringLiteral("9120/1");
    const QString banco = QStringLiteral("00912001");
    // Kind C with field G has nothing to copy: the edit is disabled and shows "."; with field R
    // the second number is shown instead.
    const auto g = configuraComplemento(
        TipoOcorrencia { true, QStringLiteral("C"), QStringLiteral("G") }, numero, banco);
    EXPECT_FALSE(g.habilitado);
    EXPECT_EQ(g.textoEdit, QStringLiteral("."));
    EXPECT_EQ(
        configuraComplemento(TipoOcorrencia { true, QStringLiteral("C"), QStringLiteral("R") }, numero, banco)
            .textoEdit,
        banco);
    // Kind V is also disabled with ".", but here the check is on the value rather than on the
    // edit's text.
    const auto v
        = configuraComplemento(TipoOcorrencia { true, QStringLiteral("V"), QString() }, numero, banco);
    EXPECT_FALSE(v.habilitado);
    EXPECT_EQ(v.valor, QStringLiteral("."));
    // A kind the rules do not know falls back to free typing: the edit is enabled and has no mask.
    const auto outro
        = configuraComplemento(TipoOcorrencia { true, QStringLiteral("X"), QString() }, numero, banco);
    EXPECT_TRUE(outro.habilitado);
    EXPECT_FALSE(outro.mascara.has_value());
}

} // namespace
