// The detail form is reused from invoice to invoice: each one, opened after others, shows the
// same tabs, panels, buttons and captions as when it is the first one opened.

#include <map>
#include <vector>

#include <QApplication>
#include <QTest>
#include <QWidget>

#include "platform/core/ScopedValue.h"
#include "platform/ui/DbControls.h"
#include "platform/ui/Person.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ScriptedHost.h"
#include "purchase/invoices/detail/U_Nota_Entrada_Detalhe_Novo.h"
#include "purchase/invoices/list/U_Nota_Entrada_Novo.h"
#include "purchase/invoices/tests/screen/ApoioTela.h"
#include "testing/invoices/ServidorDetalheNota.h"

#include <gtest/gtest.h>

namespace {

using namespace notas_teste;

// What the screen shows of every control of the form: on or off the screen, open to input or
// typing, its caption where the caption is a face and not data, and the tabs of each page control.
QStringList leTela(const ui::Component& dono, const QString& caminho = {})
{
    // Each line starts with the control's path from the form down, then its state words. Two
    // readings can therefore be compared as plain lists, in which a difference in order or in any
    // word counts.
    QStringList linhas;
    int indice = 0;
    for (ui::Component* c : dono.components()) {
        // A component without a name is known by its place among its siblings. The count includes
        // the named ones, so a nameless third child is "#2", and two readings match only while the
        // components stand in the same order.
        const QString nome = caminho + QLatin1Char('/')
            + (c->Name().isEmpty() ? QStringLiteral("#%1").arg(indice) : c->Name());
        ++indice;
        if (auto* controle = dynamic_cast<ui::Control*>(c)) {
            QString linha = nome
                + (controle->Visible() ? QStringLiteral(" visível") : QStringLiteral(" oculto"))
                + (controle->Enabled() ? QStringLiteral(" ativo") : QStringLiteral(" inativo"));
            // The mark is added only to a read-only edit; an edit line without it accepts typing.
            if (auto* edit = dynamic_cast<ui::Edit*>(controle))
                linha += edit->ReadOnly() ? QStringLiteral(" só-leitura") : QString();
            // A label or button that is also bound to data is left out, since its caption comes
            // from the record.
            if (!dynamic_cast<ui::DataBinding*>(controle)
                && (dynamic_cast<ui::Label*>(controle) || dynamic_cast<ui::Button*>(controle)
                    || dynamic_cast<ui::TabSheet*>(controle) || dynamic_cast<ui::GroupBox*>(controle)))
                linha += QStringLiteral(" \"") + controle->Caption() + QLatin1Char('"');
            if (auto* aba = dynamic_cast<ui::TabSheet*>(controle))
                linha += aba->TabVisible() ? QStringLiteral(" aba") : QStringLiteral(" sem-aba");
            // A page control with no active page reads "-". This is the line that changes when the
            // form comes back on the page where the earlier invoice was left.
            if (auto* paginas = dynamic_cast<ui::PageControl*>(controle))
                linha += QStringLiteral(" na página ")
                    + (paginas->ActivePage() ? paginas->ActivePage()->Name() : QStringLiteral("-"));
            linhas << linha;
        }
        // The descent is made for non-visual components too: they give no line of their own, but
        // controls may hang below them.
        linhas << leTela(*c, nome);
    }
    return linhas;
}

// The lines of one reading that the other lacks, for a failure a person can read.
std::string diferencas(const QStringList& esperado, const QStringList& lido)
{
    // Only membership is compared, both ways, so lines that merely moved or repeat are not listed.
    // The verdict belongs to the == in the test; this text just explains it.
    QStringList saida;
    for (const QString& l : esperado)
        if (!lido.contains(l))
            saida << QStringLiteral("- ") + l;
    for (const QString& l : lido)
        if (!esperado.contains(l))
            saida << QStringLiteral("+ ") + l;
    return saida.join(QLatin1Char('\n')).toStdString();
}

// Holds the fake server, the scripted host and the exception handler for one test. They are
// declared in that order, so the server is destroyed last and outlives the two that come after it.
class ExibicaoSeguida : public ::testing::Test {
protected:
    void SetUp() override
    {
        host.onFailure = [](const QString& failure) { ADD_FAILURE() << failure.toStdString(); };
        // Category 10 shows every page; category 20 none of the optional ones.
        db.categoria.categorias.insert(10.0,
            { { "LIVRO_FISCAL", 1.0 }, { "CONTA_DEBITO", 1.0 }, { "INFORMAR_EQUIPAMENTO_ITEM", 1.0 },
                { "UTILIZA_INVOICE", 1.0 }, { "RELACIONAR_DOCUMENTOS", 1.0 },
                { "POSSUI_RECEPCAO_FISICA", 1.0 } });
        db.categoria.categorias.insert(20.0, { { "LIVRO_FISCAL", 1.0 } });
        // Invoices 1 and 3 share category 10 but differ in document model and in the imported
        // flag; invoice 2 differs from 1 by its category. A leftover of any of these settings has
        // a neighbour in which it would show.
        adiciona(1.0, 1501.0, 10.0, QStringLiteral("55"), 0.0);
        adiciona(2.0, 7702.0, 20.0, QStringLiteral("55"), 0.0);
        adiciona(3.0, 3303.0, 10.0, QStringLiteral("57"), 1.0);
    }

    // Only the arguments vary between the invoices; the fixed columns keep other differences out
    // of the comparison.
    void adiciona(double chave, double numero, double categoria, const QString& modelo, double importada)
    {
        db.adiciona({ { "SEQUENCIAL_NOTA_ENTRADA", chave }, { "CODIGO_EMPRESA", 3.0 },
            { "NOTA_ENTRADA", numero }, { "SERIE", QStringLiteral("1") },
            { "ESPECIE", QStringLiteral("NFE") }, { "SITUACAO", QStringLiteral("A") },
            { "SITUACAO_NOTA", QStringLiteral("A") },
            { "DATA_ENTRADA", QDateTime(QDate(2024, 5, 8), QTime(0, 0)) },
            { "DATA_EMISSAO", QDateTime(QDate(2024, 5, 7), QTime(0, 0)) }, { "CODIGO_FORNECEDOR", 501.0 },
            { "RAZAO_SOCIAL_FORNECEDOR", QStringLiteral("AGROPECUÁRIA BOA VISTA") },
            { "CODIGO_MODELO_DOCUMENTO", modelo }, { "VALOR_TOTAL", 1200.0 }, { "TOTAL_PRODUTOS", 1200.0 },
            { "DEVOLUCAO", 0.0 }, { "IMPRIME_NOTA", 0.0 }, { "IMPORTADA", importada }, { "EH_FRETE", 0.0 },
            { "ORIGEM", QStringLiteral("M") }, { "SEQUENCIAL_CATEGORIA_ENTRADA", categoria },
            { "DESCRICAO_SITUACAO", QStringLiteral("ABERTA") },
            { "TIPO_DOCUMENTOS_RELACIONADOS", QStringLiteral("NE") }, { "RATEIO_MANUAL", 0.0 } });
    }

    // Opens the invoice of the key from the list on the screen and reads the detail form shown.
    QStringList abre(TF_Nota_Entrada_Novo& lista, double chave)
    {
        // EXPECT is used here because the ASSERT macros return without a value and cannot stand in
        // a function that returns the reading.
        EXPECT_TRUE(lista.Q_Nota_Entrada.Locate(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"), chave));
        QStringList lido;
        // The handler must be registered before the click on B_Altera, because it runs while that
        // click is still in progress. That is also why it can fill the local reading by reference.
        host.expectForm(QStringLiteral("TF_Nota_Entrada_Detalhe_Novo"), [&](ui::Form& form) {
            auto& d = static_cast<TF_Nota_Entrada_Detalhe_Novo&>(form);
            d.SetBounds(0, 0, 1280, 1000);
            QWidget* janela = d.widget();
            janela->show();
            EXPECT_TRUE(QTest::qWaitForWindowExposed(janela));
            // Events still queued by the showing are handled first, so the reading sees the
            // settled form.
            QApplication::processEvents();
            lido = leTela(d);
            // The clerk leaves on another page, as one who checked the invoice would.
            if (d.Conferencia.TabSheetConferencia.TabVisible())
                ui::person::choose(d.PageControl1, d.Conferencia.TabSheetConferencia);
            // The list's dataset is shared by the openings that follow, so the edit is dropped
            // before closing and the next opening starts from the seeded values.
            d.Lista.Q_Nota_Entrada.Cancel();
            // The question is expected only when the invoice tab is on show. An expectation that
            // nothing answers would stay in the host's pending list and fail the check at the end
            // of the test.
            if (d.Invoices.TabInvoice.TabVisible())
                host.expectMessage(
                    QStringLiteral("A soma das despesas por Invoices deverá ser igual ao Valor "
                                   "total da Nota! Deseja continuar?"),
                    ui::mrYes);
            d.Close();
        });
        ui::person::click(lista.B_Altera);
        return lido;
    }

    // The invoice opened first, in a list of its own.
    QStringList abreSozinha(double chave)
    {
        // The list is new for each call, so nothing from an earlier list is carried in. The global
        // pointer is set after the list is built and restored before the list is destroyed, as
        // locals end in reverse order.
        TF_Nota_Entrada_Novo lista(nullptr);
        core::ScopedValue<TF_Nota_Entrada_Novo*> global(F_Nota_Entrada_Novo, &lista);
        lista.Show();
        ui::person::click(lista.btnLocaliza);
        return abre(lista, chave);
    }

    ServidorDetalhe db;
    ui::ScriptedHost host;
    ui::ScopedExceptionHandler tratador { [](const std::exception& error) {
        ADD_FAILURE() << error.what();
    } };
};

TEST_F(ExibicaoSeguida, EachInvoiceShowsWhatItShowsWhenOpenedFirst)
{
    const std::vector<double> chaves { 1.0, 2.0, 3.0 };
    std::map<double, QStringList> sozinha;
    for (double chave : chaves)
        sozinha[chave] = abreSozinha(chave);
    // Stops before the second half if the category 10 and category 20 invoices read the same,
    // since a form that kept its old state could then pass unnoticed.
    ASSERT_TRUE(sozinha[1.0] != sozinha[2.0])
        << "the invoices chosen show alike: the test would prove nothing";

    TF_Nota_Entrada_Novo lista(nullptr);
    core::ScopedValue<TF_Nota_Entrada_Novo*> global(F_Nota_Entrada_Novo, &lista);
    lista.Show();
    ui::person::click(lista.btnLocaliza);
    // One list serves the whole sequence. After the first round each invoice comes back behind a
    // different neighbour: 1 follows 3, 3 follows 1, and 2, which first followed 1, now follows 3.
    for (double chave : { 1.0, 2.0, 3.0, 1.0, 3.0, 2.0 }) {
        SCOPED_TRACE(chave);
        const QStringList lido = abre(lista, chave);
        EXPECT_TRUE(lido == sozinha[chave]) << diferencas(sozinha[chave], lido);
    }
    // A form or message that was expected but never appeared is still pending here and is named in
    // the failure.
    EXPECT_TRUE(host.pending().isEmpty()) << host.pending().join(QLatin1Char('\n')).toStdString();
}

} // namespace
