// The record forms of the invoice's purchase orders and taxes on a real X server: each, opened
// from its button over the detail form, shows the caption or glyph of every button and the text of
// every label, and closing it gives the detail form back.

#include <functional>
#include <memory>
#include <optional>

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QTest>

#include "platform/core/ScopedValue.h"
#include "platform/ui/Person.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ScriptedHost.h"
#include "purchase/invoices/detail/U_Nota_Entrada_Detalhe_Novo.h"
#include "purchase/invoices/list/U_Nota_Entrada_Novo.h"
#include "testing/invoices/ServidorDetalheNota.h"

#include <gtest/gtest.h>

namespace {

using namespace notas_teste;

// Opens the detail form from the list, and from inside its handler opens three record forms one
// after another by their buttons. The handlers are nested: the one for a record form runs during
// the button's click, which itself runs during the click on B_Altera.
TEST(SubformulariosNaTela, EachRecordFormShowsItsButtonsAndLabelsAndGivesTheDetailFormBack)
{
    // The skip comes before any form is built, because the test waits for windows to be really
    // exposed.
    if (!ui::screenAvailable())
        GTEST_SKIP() << "no X display (DISPLAY unset or not answering): run under xvfb-run -a";
    ServidorDetalhe db;
    db.adiciona({ { "SEQUENCIAL_NOTA_ENTRADA", 1.0 }, { "CODIGO_EMPRESA", 3.0 }, { "NOTA_ENTRADA", 1501.0 },
        { "SERIE", QStringLiteral("1") }, { "ESPECIE", QStringLiteral("NFE") },
        { "SITUACAO", QStringLiteral("A") }, { "SITUACAO_NOTA", QStringLiteral("A") },
        { "DATA_ENTRADA", QDateTime(QDate(2024, 5, 8), QTime(0, 0)) },
        { "DATA_EMISSAO", QDateTime(QDate(2024, 5, 7), QTime(0, 0)) }, { "CODIGO_FORNECEDOR", 501.0 },
        { "CODIGO_MODELO_DOCUMENTO", QStringLiteral("55") }, { "VALOR_TOTAL", 1200.0 },
        { "TOTAL_PRODUTOS", 1200.0 }, { "DEVOLUCAO", 0.0 }, { "IMPRIME_NOTA", 0.0 }, { "IMPORTADA", 0.0 },
        { "EH_FRETE", 0.0 }, { "ORIGEM", QStringLiteral("M") }, { "SEQUENCIAL_CATEGORIA_ENTRADA", 10.0 },
        { "DESCRICAO_SITUACAO", QStringLiteral("ABERTA") },
        { "TIPO_DOCUMENTOS_RELACIONADOS", QStringLiteral("NE") }, { "RATEIO_MANUAL", 0.0 } });
    // The query patterns are regular expressions, hence the escaped dots and parentheses. The item
    // count is answered with 0.
    db.server.addResult(QStringLiteral("COUNT\\(\\*\\) ITENS FROM NORVA_MAT\\.ITEM_ENTRADA"),
        { { "ITENS", db::FieldType::Float } }, { { 0.0 } });
    // The key for a new tax row comes from this sequence; 880 is what the fake server hands out.
    db.server.addResult(QStringLiteral("NORVA_MAT\\.SQ_TRIBUTACAO_ENTRADA\\.NEXTVAL"),
        { { "SEQUENCIAL", db::FieldType::Float } }, { { 880.0 } });
    ui::ScriptedHost host;
    host.onFailure = [](const QString& failure) { ADD_FAILURE() << failure.toStdString(); };
    ui::ScopedExceptionHandler tratador { [](const std::exception& error) {
        ADD_FAILURE() << error.what();
    } };
    auto lista = std::make_unique<TF_Nota_Entrada_Novo>(nullptr);
    core::ScopedValue<TF_Nota_Entrada_Novo*> global(F_Nota_Entrada_Novo, lista.get());
    lista->Show();
    ui::person::click(lista->btnLocaliza);
    ASSERT_TRUE(lista->Q_Nota_Entrada.Locate(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"), 1.0));

    // Filled by the handlers of the record forms and counted after the outer click, so a form that
    // never opened is noticed even though its checks never ran.
    QStringList vistos;
    host.expectForm(QStringLiteral("TF_Nota_Entrada_Detalhe_Novo"), [&](ui::Form& form) {
        auto& d = static_cast<TF_Nota_Entrada_Detalhe_Novo&>(form);
        QWidget* janela = d.widget();
        janela->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(janela));
        ui::person::choose(d.PageControl1, d.Impostos.TabSheetImpostos);
        // Pairs the class name the host waits for with the button that must open it; a new record
        // form is covered by adding a row and raising the count expected at the end.
        const std::pair<const char*, ui::SpeedButton*> caminhos[] = {
            { "TF_Nota_Entrada_Detalhe_Ordem_Novo", &d.Documentos.b_add_ordem },
            { "TF_Nota_Entrada_Detalhe_Outra_Tributacao_Novo", &d.Impostos.b_add_tributacao },
            { "TF_Nota_Entrada_Detalhe_Tributacao_Novo", &d.Impostos.b_adiciona_tributacao },
        };
        for (const auto& [classe, botao] : caminhos) {
            SCOPED_TRACE(classe);
            host.expectForm(QString::fromLatin1(classe), [&](ui::Form& sub) {
                QWidget* w = sub.widget();
                w->show();
                // A failed ASSERT inside a lambda leaves that lambda only. The test goes on, and
                // the checks after the click still run.
                ASSERT_TRUE(QTest::qWaitForWindowExposed(w));
                vistos << sub.ClassName();
                // The search goes down through all levels of the form. Buttons hidden themselves
                // or by a parent are passed over, and so are those narrower than 8 pixels.
                for (QAbstractButton* b : w->findChildren<QAbstractButton*>()) {
                    // A check box shows its box; the release of the tax value has a hint only.
                    if (b->isVisible() && b->width() >= 8 && !qobject_cast<QCheckBox*>(b)) {
                        EXPECT_TRUE(!b->text().isEmpty() || !b->icon().isNull())
                            << b->objectName().toStdString() << " has neither caption nor glyph";
                    }
                }
                // Only labels whose object name starts with "Label" must have text; a label with
                // another name may be empty without failing the test.
                for (QLabel* l : w->findChildren<QLabel*>()) {
                    const QString nome = l->objectName();
                    if (l->isVisible() && nome.startsWith(QLatin1String("Label"))) {
                        EXPECT_FALSE(l->text().isEmpty()) << nome.toStdString();
                    }
                }
                // The new row holds the values its insert gave it: the close question is asked.
                host.expectMessage(QStringLiteral("Dados alterados. Deseja gravar o registro?"), ui::mrNo);
                // The result is set after the message is scripted, because closing is what raises
                // the question. Answering no leaves the new row unsaved.
                sub.SetModalResult(ui::mrCancel);
            });
            // The click returns once the record form has closed, so the next line checks that the
            // detail form is still on screen behind it.
            botao->Click();
            EXPECT_TRUE(janela->isVisible());
        }
        // The edit of the invoice is cancelled before closing, as no question is scripted for the
        // detail form itself.
        d.Lista.Q_Nota_Entrada.Cancel();
        d.Close();
    });
    ui::person::click(lista->B_Altera);
    EXPECT_EQ(vistos.size(), 3) << vistos.join(QLatin1Char(' ')).toStdString();
    EXPECT_TRUE(host.pending().isEmpty()) << host.pending().join(QLatin1Char('\n')).toStdString();
}

} // namespace
