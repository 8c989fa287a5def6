// The processes dialog of an item's retention: the total returned, the refusal of a process without
// a value, the rows stored at once, and the look-up limited to the head office's valid processes.

#include "framework/C_PesquisaGlobal5.h"
#include "framework/DialogosGlobais.h"
#include "platform/core/ScopedValue.h"
#include "platform/ui/Application.h"
#include "platform/ui/Person.h"
#include "platform/ui/ScriptedHost.h"
#include "purchase/items/U_Nota_Entrada_Detalhe_Item_Processos.h"
#include "purchase/items/tests/ServidorItem.h"

#include <gtest/gtest.h>

namespace {

using namespace itens_teste;

// Plays the process table in memory for the dialog. The select handler returns the rows of one
// item and one kind, while each write is answered with a count of 1, so the tests read stored
// changes from the statements that db.enviados returns and totals from the dialog. What the user
// does is scripted on host before ShowModal, because the script runs inside that call.
class Processos : public ::testing::Test {
protected:
    Processos()
    {
        // ADD_FAILURE marks the running test as failed without stopping it, so a failure reported
        // by the host in the middle of a form script still lets the script finish.
        host.onFailure = [](const QString& failure) { ADD_FAILURE() << failure.toStdString(); };
        auto numero = [](const char* n) { return db::Column { QString::fromLatin1(n), FieldType::Float }; };
        auto texto = [](const char* n) {
            return db::Column { QString::fromLatin1(n), FieldType::String, 40 };
        };
        db.server.addTable({ QStringLiteral("ITEM_ENTRADA_PROCESSO"),
            { texto("NUMERO_PROCESSO"), numero("CODIGO_TIPO_PROCESSO"), texto("DESCRICAO_TIPO_PROCESSO"),
                texto("CODIGO_SUSPENSAO"), numero("CODIGO_INDICATIVO_SUSPENSAO"),
                texto("DESCRICAO_INDICATIVO_SUSPENSAO"),
                { QStringLiteral("DATA_DECISAO"), FieldType::DateTime }, numero("VALOR"),
                numero("ID_ITEM_ENTRADA_PROCESSO"), numero("ID_REINF_PROCESSO_SUSPENSAO"), texto("TIPO"),
                numero("SEQUENCIAL_ITEM_ENTRADA") },
            {} });
        // The alias IP at the end of the pattern ties this handler to the dialog's select. The
        // writes name the same table and are matched by their own anchored pattern below.
        db.server.addHandler(QStringLiteral("FROM NORVA_MAT\\.ITEM_ENTRADA_PROCESSO IP"), [](Call& c) {
            db::scripted::Table& t = c.table(QStringLiteral("ITEM_ENTRADA_PROCESSO"));
            const QVariant item = c.value(QStringLiteral("SEQUENCIAL_ITEM_ENTRADA"));
            const QVariant tipo = c.value(QStringLiteral("TIPO"));
            // Both the item and the kind must match. With rows of 300 and 50 in kind P and 999 in
            // kind A, a dialog opened for P receives two rows.
            return t.select(t.find([&](const Row& r) {
                return db::scripted::Table::sameValue(
                           r[t.column(QStringLiteral("SEQUENCIAL_ITEM_ENTRADA"))], item)
                    && db::scripted::Table::sameValue(r[t.column(QStringLiteral("TIPO"))], tipo);
            }));
        });
        db.server.addAffected(
            QStringLiteral("^(INSERT INTO|UPDATE|DELETE FROM) NORVA_MAT\\.ITEM_ENTRADA_PROCESSO"), 1);
        // The key offered to a new row is 901, well away from the ids 1 to 3 that the tests give
        // to their own rows.
        db.server.addResult(
            QStringLiteral("SQ_ITEM_ENTRADA_PROCESSO\\.NEXTVAL"), { numero("SEQUENCIAL") }, { { 901.0 } });
    }

    // Every row belongs to item 11, the item both tests open the dialog for; only the id, the
    // value and the kind vary.
    void processo(double id, double valor, const char* tipo = "P")
    {
        db.server.table(QStringLiteral("ITEM_ENTRADA_PROCESSO"))
            .insert({ { "NUMERO_PROCESSO", QStringLiteral("12345678920241000100") },
                { "DESCRICAO_TIPO_PROCESSO", QStringLiteral("Judicial") }, { "VALOR", valor },
                { "ID_ITEM_ENTRADA_PROCESSO", id }, { "ID_REINF_PROCESSO_SUSPENSAO", 70.0 },
                { "TIPO", QString::fromLatin1(tipo) }, { "SEQUENCIAL_ITEM_ENTRADA", 11.0 } });
    }

    ServidorItem db;
    ui::ScriptedHost host;
    // Turns an exception that reaches the application's handler into an error box, so a test can
    // expect it with expectMessage. Declared after host, it is destroyed first and never outlives
    // the host that answers the box.
    ui::ScopedExceptionHandler tratador { [](const std::exception& error) {
        ui::MessageDlg(QString::fromUtf8(error.what()), ui::mtError, ui::mbOK);
    } };
};

TEST_F(Processos, TheTotalIsTheSumOfTheKindsRowsAndAProcessWithoutValueIsRefused)
{
    processo(1, 300);
    processo(2, 50);
    // A row of the other kind on the same item: if the kind were ignored, the total would be 1349
    // instead of 350.
    processo(3, 999, "A");
    TF_Nota_Entrada_Detalhe_Item_Processos dialogo(nullptr, 3, QStringLiteral("P"), 11);
    host.expectForm(QStringLiteral("TF_Nota_Entrada_Detalhe_Item_Processos"), [&](ui::Form& f) {
        auto& d = static_cast<TF_Nota_Entrada_Detalhe_Item_Processos&>(f);
        EXPECT_DOUBLE_EQ(d.valorTotalDosProcessos(), 350);
        EXPECT_EQ(d.LabelTotal.Caption(), QStringLiteral("R$ 350,00"));
        d.qryItemProcesso.First();
        d.qryItemProcesso.Edit();
        d.qryItemProcesso.FieldByName(QStringLiteral("VALOR"))->SetAsFloat(0);
        // The answer is queued before the click because the message appears while the click is
        // still being handled.
        host.expectMessage(QStringLiteral("O valor retido não foi informado"), ui::mrOk, ui::mtError);
        ui::person::click(d.B_Sair);
        EXPECT_FALSE(d.closedModal()) << "the row stays in edit";
        // No second Edit is needed, since the refused close left the row in edit state with the
        // form open.
        d.qryItemProcesso.FieldByName(QStringLiteral("VALOR"))->SetAsFloat(120);
        ui::person::click(d.B_Sair);
        EXPECT_TRUE(d.closedModal());
    });
    dialogo.ShowModal();
    // The dialog is a local object, so its total can still be read after it closes: 120 + 50 =
    // 170.
    EXPECT_DOUBLE_EQ(dialogo.valorTotalDosProcessos(), 170);
    const auto alteracoes = db.enviados(QStringLiteral("^UPDATE NORVA_MAT\\.ITEM_ENTRADA_PROCESSO"));
    ASSERT_EQ(alteracoes.size(), 1u) << "stored at once, and only the accepted value";
    const auto consulta = db.enviados(QStringLiteral("FROM NORVA_MAT\\.ITEM_ENTRADA_PROCESSO IP"));
    ASSERT_FALSE(consulta.empty());
    EXPECT_TRUE(consulta.back().text.contains(QStringLiteral("NORVA_FIS.FILIAL")))
        << "the head office's processes";
}

TEST_F(Processos, TheLookupOffersOnlyTheHeadOfficesValidProcessesAndCancellingDropsTheNewRow)
{
    TF_PesquisaGlobal5 pesquisa5 { nullptr };
    // Points the global search form at the local one for this scope. It is declared after
    // pesquisa5, so the global is put back before the form it points to is destroyed.
    core::ScopedValue<GlobalForm<TF_PesquisaGlobal5>> global5 { F_PesquisaGlobal5, &pesquisa5 };
    // The list needs columns but no rows, because the search is cancelled and only the text and
    // parameters of its query are examined.
    db.server.addResult(
        QStringLiteral("FROM NORVA_FIS\\.REINF_PROCESSO_SUSPENSAO S, NORVA_FIS\\.REINF_PROCESSO P"),
        { { QStringLiteral("ID"), FieldType::Float },
            { QStringLiteral("Numero Processo"), FieldType::String, 20 } },
        {});
    TF_Nota_Entrada_Detalhe_Item_Processos dialogo(nullptr, 3, QStringLiteral("A"), 11);
    host.expectForm(QStringLiteral("TF_Nota_Entrada_Detalhe_Item_Processos"), [&](ui::Form& f) {
        auto& d = static_cast<TF_Nota_Entrada_Detalhe_Item_Processos&>(f);
        // The search form opens inside the click on B_Adiciona, so its cancel has to be queued
        // first. No row was inserted for this test, which means that an empty query afterwards
        // proves the appended row was dropped.
        host.expectForm(QStringLiteral("TF_PesquisaGlobal5"), ui::mrCancel);
        ui::person::click(d.B_Adiciona);
        EXPECT_TRUE(d.qryItemProcesso.IsEmpty()) << "the appended row is gone";
        ui::person::click(d.B_Sair);
    });
    dialogo.ShowModal();
    const auto listas = db.enviados(QStringLiteral("FROM NORVA_FIS\\.REINF_PROCESSO_SUSPENSAO S"));
    ASSERT_FALSE(listas.empty());
    EXPECT_TRUE(listas.front().text.contains(QStringLiteral("NORVA_FIS.FILIAL")));
    // The comparison is on literal text: today's date without the hour, next to the end of
    // validity. Reformatting the SQL breaks this check even if the filter stays the same.
    EXPECT_TRUE(listas.front().text.contains(QStringLiteral("FIM_VALIDADE), TRUNC(SYSDATE)")));
    // The company arrives bound, not written into the text.
    ASSERT_EQ(listas.front().params.size(), 1u) << listas.front().line().toStdString();
    EXPECT_EQ(listas.front().params[0].name, QStringLiteral("pEmpresa"));
    EXPECT_EQ(listas.front().params[0].value.toDouble(), 3.0);
    EXPECT_DOUBLE_EQ(dialogo.valorTotalDosProcessos(), 0);
}

} // namespace
