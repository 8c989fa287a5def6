// The taxes of an incoming invoice entered by hand, driven from the detail form's taxes page: an
// other tax typed into its record form is stored as a manual line that no regeneration removes,
// its base is checked against the invoice's total at the cent, and the summary's record form
// offers only the exempt and "other" amounts.

#include "purchase/invoices/rules/TributacaoNota.h"

#include <functional>
#include <memory>
#include <optional>

#include <QApplication>
#include <QMouseEvent>
#include <QTableView>

#include "platform/core/ScopedValue.h"
#include "platform/db/Field.h"
#include "platform/ui/Person.h"
#include "purchase/invoices/detail/U_Nota_Entrada_Detalhe_Novo.h"
#include "purchase/invoices/list/U_Nota_Entrada_Novo.h"
#include "purchase/invoices/rules/ItensNotaEntrada.h"
#include "purchase/invoices/tests/ListaNotas.h"
#include "testing/invoices/ServidorDetalheNota.h"

#include <gtest/gtest.h>

namespace {

using namespace notas_teste;
using text::Decimal;

// What the item page does after an item is posted, with nothing else to follow.
class AcoesNenhuma : public AcoesItensNota {
public:
    // These overrides do nothing, so what a test sees after regeraTributacao() comes from the rule
    // object and the scripted database, not from a page reacting to it.
    bool descontoNotaBloqueado() override { return false; }
    void configurarCampoDesconto(double, double, const QString&) override { }
    void atualizaTotaisNota() override { }
    void verificaCFOP() override { }
    void materialEditavel(bool) override { }
    void dataEntradaHabilitada(bool) override { }
    void reabreSeriePlaca() override { }
    void excluirCiapItem(double) override { }
    void ExcluiTitulosDifal() override { }
};

// Fixture holding one stored invoice, number 1, and the scripted answers its taxes page needs. A
// test registers what it expects with host, drives the form through altera(), then reads the
// server's rows through linhas(); the destructor fails the test if an expected form or message
// never came.
class TributosNota : public ::testing::Test {
protected:
    TributosNota()
    {
        // ADD_FAILURE records the problem without leaving the current function, so an unexpected
        // dialog does not cut a modal form short halfway through a test.
        host.onFailure = [](const QString& failure) { ADD_FAILURE() << failure.toStdString(); };
        // VALOR_TOTAL of 1200 is the limit the form test relies on: it types a base of 1200,01,
        // one cent above it. The tests that need a freight invoice change EH_FRETE on this same
        // row.
        db.adiciona({ { "SEQUENCIAL_NOTA_ENTRADA", 1.0 }, { "CODIGO_EMPRESA", 3.0 },
            { "NOTA_ENTRADA", 1501.0 }, { "SERIE", QStringLiteral("1") },
            { "ESPECIE", QStringLiteral("NFE") }, { "SITUACAO", QStringLiteral("A") },
            { "SITUACAO_NOTA", QStringLiteral("A") },
            { "DATA_ENTRADA", QDateTime(QDate(2024, 5, 8), QTime(0, 0)) },
            { "DATA_EMISSAO", QDateTime(QDate(2024, 5, 7), QTime(0, 0)) }, { "CODIGO_FORNECEDOR", 501.0 },
            { "CODIGO_MODELO_DOCUMENTO", QStringLiteral("55") }, { "VALOR_TOTAL", 1200.0 },
            { "TOTAL_PRODUTOS", 1200.0 }, { "DEVOLUCAO", 0.0 }, { "IMPRIME_NOTA", 0.0 }, { "IMPORTADA", 0.0 },
            { "EH_FRETE", 0.0 }, { "ORIGEM", QStringLiteral("M") }, { "SEQUENCIAL_CATEGORIA_ENTRADA", 10.0 },
            { "TIPO_DOCUMENTOS_RELACIONADOS", QStringLiteral("NE") }, { "RATEIO_MANUAL", 0.0 },
            { "NOME_CATEGORIA", QStringLiteral("COMPRA DE INSUMOS") },
            { "RAZAO_SOCIAL_FORNECEDOR", QStringLiteral("AGROPECUÁRIA BOA VISTA") },
            { "NOME_CLIENTE_FORNECEDOR", QStringLiteral("AGROPECUÁRIA BOA VISTA") },
            { "RAZAO_SOCIAL_EMPRESA", QStringLiteral("Frigorífico Filial Sul") },
            { "DESCRICAO_SITUACAO", QStringLiteral("ABERTA") } });
        db.categoria.naturezas.insert(
            1.101, { QStringLiteral("DE"), QStringLiteral("Compra para industrialização") });
        instalaTributos();
    }

    ~TributosNota() override
    {
        // The list goes first, while the host, the exception handler and the server it was working
        // with still exist. Only then is the script inspected, so an expectation met during that
        // teardown is not reported as left over.
        lista.reset();
        EXPECT_TRUE(host.pending().isEmpty()) << host.pending().join(QLatin1Char('\n')).toStdString();
    }

    // Opens invoice 1 from the list on its taxes page; play runs on the detail form.
    void altera(const ListaNotas::Jogada& play)
    {
        // Shown again on each call, so a test that changes the stored invoice between two calls,
        // as the freight loop does, opens the form from the list afresh.
        lista.mostra();
        lista.altera(1.0, [play](TF_Nota_Entrada_Detalhe_Novo& d) {
            ui::person::choose(d.PageControl1, d.Impostos.TabSheetImpostos);
            d.Impostos.Panel12.SetVisible(true);
            play(d);
            // A play may have closed the form itself; Close() is only for one that is still
            // showing.
            if (d.Visible())
                d.Close();
        });
    }

    // Returns the positions of the tax lines with the given origin, "M" for manual or "A" for
    // automatic. A null argument does not mean every line: it selects those whose ORIGEM is null,
    // which a correct save should never leave. The positions index the table as it is now, so they
    // are asked for again after each step that inserts or deletes.
    std::vector<int> linhas(const char* origem)
    {
        auto& t = db.server.table(QStringLiteral("TRIBUTACAO_ENTRADA"));
        return t.find([&](const Row& r) {
            const QVariant o = r[t.column(QStringLiteral("ORIGEM"))];
            return origem ? o.toString() == QLatin1String(origem) : o.isNull();
        });
    }

    // Declaration order matters here: members are destroyed in reverse, so the server and the host
    // outlive the handler and the list declared after them.
    ServidorDetalhe db;
    ui::ScriptedHost host;
    // An exception that escapes an event handler becomes an error dialog, which goes through the
    // same script as any other message. A test that provokes a failure from a button therefore
    // expects a message instead of catching an exception.
    ui::ScopedExceptionHandler tratador { [](const std::exception& error) {
        ui::MessageDlg(QString::fromUtf8(error.what()), ui::mtError, ui::mbOK);
    } };
    ListaNotas lista { host };
    // BASE_CALCULO_CUMULATIVA of the withholding's tax type.
    double cumulativa = 0;

private:
    void instalaTributos()
    {
        db::scripted::Server& s = db.server;
        // One scripted key, 880, is enough because no test here saves more than one manual line.
        s.addResult(QStringLiteral("NORVA_MAT\\.SQ_TRIBUTACAO_ENTRADA\\.NEXTVAL"),
            { { "SEQUENCIAL", FieldType::Float } }, { { 880.0 } });
        // Tax type 15, a withholding outside the withholding return.
        s.addResult(QStringLiteral("FROM NORVA_FIS\\.TIPO_IMPOSTO T WHERE T\\.CODIGO_TIPO_IMPOSTO"),
            { { "DESCRICAO", FieldType::String, 40 }, { "RETENCAO_FONTE", FieldType::Float },
                { "INCLUIR_DIRF", FieldType::Float }, { "TIPO_ALIQUOTA_IMP_RETENCAO", FieldType::String, 1 },
                { "ALIQUOTA_FIXA_IMP_RETENCAO", FieldType::Float },
                { "PERMITIR_TODAS_CATEGORIAS", FieldType::Float }, { "POSSUI_CATEGORIA", FieldType::Float } },
            { { QStringLiteral("INSS RETIDO"), 1.0, 0.0, QStringLiteral("V"), QVariant(), 1.0, 0.0 } });
        // A handler instead of a fixed result, so cumulativa is read when the query runs and a
        // test can change it after construction. At its default of 0 the base is held to the
        // invoice's total.
        s.addHandler(
            QStringLiteral("FROM NORVA_FIS\\.PAIS P, NORVA_FIS\\.PAIS_TIPO_IMPOSTO PT"), [this](Call&) {
                return Answer::result({ { "RETENCAO_FONTE", FieldType::Float },
                                          { "BASE_CALCULO_CUMULATIVA", FieldType::Float } },
                    { { 1.0, cumulativa } });
            });
        // The line inserted takes only what the statement names: a column it leaves out is null.
        s.addHandler(QStringLiteral("^INSERT INTO NORVA_MAT\\.TRIBUTACAO_ENTRADA"), [](Call& call) {
            // The columns are copied by name from the statement's parameters, so the assertions on
            // the stored row check what the save really sent.
            QVariantMap linha;
            for (const char* c : { "SEQUENCIAL_TRIBUTACAO_ENTRADA", "SEQUENCIAL_NOTA_ENTRADA",
                     "CODIGO_TIPO_IMPOSTO", "BASE_CALCULO", "ALIQUOTA", "IMPOSTO_CREDITADO", "DESTACADO",
                     "LIBERADO_IMPOSTO_CREDITADO" })
                linha.insert(QString::fromLatin1(c), call.value(QString::fromLatin1(c)));
            // The origin may come as a literal in the SQL or as a parameter. With neither, the key
            // is not set at all, the stored ORIGEM stays null and linhas(nullptr) finds the line.
            if (call.text().contains(QStringLiteral("'M')")))
                linha.insert(QStringLiteral("ORIGEM"), QStringLiteral("M"));
            else if (call.hasParam(QStringLiteral("ORIGEM")))
                linha.insert(QStringLiteral("ORIGEM"), call.value(QStringLiteral("ORIGEM")));
            call.table(QStringLiteral("TRIBUTACAO_ENTRADA")).insert(linha);
            return Answer::affected(1);
        });
    }
};

// A click on a summary row of another CFOP brings that CFOP into the chooser with its name; a row of
// the CFOP already chosen changes nothing.
TEST_F(TributosNota, AClickOnASummaryRowCopiesItsCfop)
{
    auto& t = db.server.table(QStringLiteral("TRIBUTACAO_ENTRADA"));
    db.categoria.naturezas.insert(
        1.102, { QStringLiteral("DE"), QStringLiteral("Compra para comercialização") });
    // The two lines differ only in key and CFOP, so the CFOP is what tells one summary row from
    // the other.
    for (const auto& [seq, cfop] : { std::pair { 901.0, "1.101" }, std::pair { 902.0, "1.102" } })
        t.insert(QVariantMap { { "SEQUENCIAL_TRIBUTACAO_ENTRADA", seq }, { "SEQUENCIAL_NOTA_ENTRADA", 1.0 },
            { "CODIGO_TIPO_IMPOSTO", 1.0 }, { "CODIGO_NATUREZA_OPERACAO", QString::fromLatin1(cfop) },
            { "ORIGEM", QStringLiteral("A") } });
    // The answer is keyed by table and column, not by code: a lookup made for 1.101 would get this
    // same name. That is why the test below marks the label before clicking the first row.
    db.detalhe.consultas.insert(
        QStringLiteral("NORVA_MAT.Natureza_Operacao|NOME"), QStringLiteral("Compra para comercialização"));
    altera([&](TF_Nota_Entrada_Detalhe_Novo& d) {
        DetalheNotaImpostos& p = d.Impostos;
        QTableView* grade = p.view_Tributacao.view();
        // Sends a real press and release to the viewport at the centre of the cell, so the grid's
        // own mouse handling selects the row. The release reports no button still held, as Qt does
        // for a physical click.
        const auto clica = [grade](int linha) {
            const QPoint em = grade->visualRect(grade->model()->index(linha, 1)).center();
            for (QEvent::Type tipo : { QEvent::MouseButtonPress, QEvent::MouseButtonRelease }) {
                QMouseEvent e(tipo, em, grade->viewport()->mapToGlobal(em), Qt::LeftButton,
                    tipo == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
                QApplication::sendEvent(grade->viewport(), &e);
            }
        };
        ASSERT_EQ(p.Edit1.Text(), QStringLiteral("1.101")) << "the first row's CFOP on showing";
        // A marker no lookup could return. If clicking the row of the current CFOP fetched the
        // name again, the marker would be overwritten and the next check would fail.
        p.Label32.SetCaption(QStringLiteral("como estava"));
        clica(0);
        EXPECT_EQ(p.Label32.Caption(), QStringLiteral("como estava")) << "the same CFOP";
        clica(1);
        EXPECT_EQ(p.Edit1.Text(), QStringLiteral("1.102"));
        EXPECT_EQ(p.Label32.Caption(), QStringLiteral("Compra para comercialização"));
    });
}

// A withholding typed by hand keeps its line through the regeneration after its own post, through
// "Processar" and through an item post, while the automatic lines are replaced and never doubled.
TEST_F(TributosNota, AManualWithholdingSurvivesEveryRegeneration)
{
    altera([&](TF_Nota_Entrada_Detalhe_Novo& d) {
        // The form is modal, so its script has to be registered before the click that opens it;
        // the lambda runs inside that click, and the lines after the click see the result of the
        // save.
        host.expectForm(QStringLiteral("TF_Nota_Entrada_Detalhe_Outra_Tributacao_Novo"), [&](ui::Form& form) {
            auto& f = static_cast<TF_Nota_Entrada_Detalhe_Outra_Tributacao_Novo&>(form);
            ui::person::fill(f.DBEdit4, QStringLiteral("15"));
            // Leaving the field is what brings the tax type's description, so the Tab is part of
            // the input and not decoration. The base and the rate are left the same way before the
            // computed amount is read.
            ui::person::press(f.DBEdit4, QStringLiteral("Tab"));
            EXPECT_EQ(f.DBText3.Caption(), QStringLiteral("INSS RETIDO"));
            EXPECT_FALSE(f.PanelCodigoRetencao.Visible());
            ui::person::fill(f.DBEdit1, QStringLiteral("1000,10"));
            ui::person::press(f.DBEdit1, QStringLiteral("Tab"));
            ui::person::fill(f.DBEdit2, QStringLiteral("11"));
            // 1000.10 at 11% is 110.011. The comparison is made in Decimal and expects the third
            // decimal place to be kept, so rounding to 110.01 would fail here.
            ui::person::press(f.DBEdit2, QStringLiteral("Tab"));
            EXPECT_EQ(
                d.Impostos.Q_Outra_Tributacao.FieldByName(QStringLiteral("IMPOSTO_CREDITADO"))->AsDecimal(),
                Decimal::fromDouble(110.011));
            ui::person::click(f.B_Grava);
        });
        // Empties the log so that the order checked below starts with the statements of this save.
        db.server.clearLog();
        ui::person::click(d.Impostos.b_add_tributacao);
        ASSERT_EQ(linhas("M").size(), 1u);
        // The line is written before the automatic ones are generated again.
        QStringList ordem;
        // Keeps the first word of each statement that touches the tax lines or their generation,
        // leaving out the reads. What remains is the order of the writes.
        for (const auto& e : db.server.statements(QStringLiteral("TRIBUTACAO_ENTRADA|GERA_TRIBUTACAO_ITEM")))
            if (!e.text.startsWith(QLatin1String("SELECT")))
                ordem << e.text.section(QLatin1Char(' '), 0, 0);
        // INSERT is the manual line, DELETE removes the old automatic ones and BEGIN is the block
        // that generates them. Only the first three are compared, so later statements do not
        // matter.
        EXPECT_EQ(ordem.mid(0, 3), (QStringList { "INSERT", "DELETE", "BEGIN" }))
            << ordem.join(u' ').toStdString();
        EXPECT_TRUE(linhas(nullptr).empty());
        auto& t = db.server.table(QStringLiteral("TRIBUTACAO_ENTRADA"));
        EXPECT_EQ(t.value(linhas("M")[0], QStringLiteral("DESTACADO")).toDouble(), 0);
        // Two is what one generation yields for this invoice. The counts below stay at two only if
        // each run deletes before it generates: without the DELETE, two more runs would add to
        // them, and a DELETE that ignored the origin would take the manual line as well.
        EXPECT_EQ(linhas("A").size(), 2u);
        d.Impostos.b_gera_tributacao.Click();
        AcoesNenhuma acoes;
        ItensNotaEntrada(d.Itens.Q_Item_Entrada, d.Lista.Q_Nota_Entrada, 1058, acoes).regeraTributacao();
        EXPECT_EQ(linhas("M").size(), 1u);
        EXPECT_EQ(linhas("A").size(), 2u);
        // The page's own dataset is checked besides the table, since it has to be showing the line
        // after the regenerations.
        EXPECT_EQ(d.Impostos.Q_Outra_Tributacao.RecordCount(), 1);
    });
}

// The automatic lines go only together with their regeneration: a commit that fails or a connection
// lost at the generation leaves the lines as they were, from the page's
// button and from the item's regeneration, and the next regeneration replaces them.
TEST_F(TributosNota, AFailedRegenerationKeepsTheAutomaticLines)
{
    altera([&](TF_Nota_Entrada_Detalhe_Novo& d) {
        // A successful run first, so that there are automatic lines to lose; with none stored, the
        // checks after each failure would prove nothing.
        d.Impostos.b_gera_tributacao.Click();
        ASSERT_EQ(linhas("A").size(), 2u);
        const QString geracao = QStringLiteral("GERA_TRIBUTACAO_ITEM");
        const struct {
            const char* caso;
            std::function<void()> falha;
            QString erro;
        } casos[] = {
            { "commit",
                [&] {
                    db.server.addCommitError(geracao, QStringLiteral("ORA-02091: transação revertida"), 1);
                },
                QStringLiteral("ORA-02091: transação revertida") },
            { "conexão", [&] { db.server.dropConnectionAt(geracao); },
                db::scripted::Server::kConnectionLost },
        };
        AcoesNenhuma acoes;
        for (const auto& c : casos) {
            for (const bool doItem : { false, true }) {
                SCOPED_TRACE(std::string(c.caso) + (doItem ? " (item)" : " (página)"));
                // The fault is armed again before each of the four runs: the failed commit and the
                // lost connection, each from the page and from the item.
                c.falha();
                // The two callers report differently. The item's regeneration lets db::Error out
                // to whoever called it, while a failure under the button ends as an error message
                // on the screen.
                if (doItem) {
                    EXPECT_THROW(ItensNotaEntrada(d.Itens.Q_Item_Entrada, d.Lista.Q_Nota_Entrada, 1058, acoes)
                                     .regeraTributacao(),
                        db::Error);
                } else {
                    host.expectMessage(c.erro, ui::mrOk, ui::mtError);
                    d.Impostos.b_gera_tributacao.Click();
                }
                // Restores the connection for the next run.
                db.server.reconnect();
                EXPECT_EQ(linhas("A").size(), 2u);
                // A transaction left open after the failure would swallow the next regeneration
                // into it, so the form's connection must be out of it whichever way the run
                // failed.
                EXPECT_FALSE(d.Lista.Q_Nota_Entrada.database().InTransaction());
            }
        }
        // With no fault armed the run must succeed, and the count of two shows that the surviving
        // lines were replaced, not added to.
        ItensNotaEntrada(d.Itens.Q_Item_Entrada, d.Lista.Q_Nota_Entrada, 1058, acoes).regeraTributacao();
        EXPECT_EQ(linhas("A").size(), 2u);
        EXPECT_TRUE(host.pending().isEmpty());
    });
}

// The base of a tax whose base is not cumulative may not pass the invoice's total, both at the cent.
TEST(BaseOutraTributacao, TheBaseIsComparedWithTheTotalAtTheCent)
{
    struct Caso {
        double base;
        bool cumulativa;
        const char* recusa;
    };
    // A null recusa means the base is accepted. Against a total of 100, 100.004 rounds to 100.00
    // and passes, while 100.01 is one cent above and is refused; the same 100.01 passes when the
    // base is cumulative, because the limit does not apply then.
    const Caso casos[] = {
        { 100.004, false, nullptr },
        { 100.005, false, nullptr }, // to the even cent: 100.00
        { 100.01, false,
            "ATENÇÃO: a base de cálculo informada (100,01) está maior que o total da nota (100,00)" },
        { 100.01, true, nullptr },
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.base);
        const auto recusa
            = tributacao::baseAcimaDoTotal(Decimal::fromDouble(c.base), Decimal(100), c.cumulativa);
        EXPECT_EQ(recusa.has_value(), c.recusa != nullptr);
        // Both are tested because EXPECT_EQ does not stop the test: a missing refusal has already
        // been reported and must not be dereferenced here.
        if (c.recusa && recusa) {
            EXPECT_EQ(*recusa, QString::fromUtf8(c.recusa));
        }
    }
}

// The same limit seen from the record form, with cumulativa left at 0 so that it applies: 1200,01
// against 1200,00 warns, stores nothing and keeps the form open for correction.
TEST_F(TributosNota, ABaseAboveTheInvoicesTotalIsRefusedInTheForm)
{
    altera([&](TF_Nota_Entrada_Detalhe_Novo& d) {
        host.expectForm(QStringLiteral("TF_Nota_Entrada_Detalhe_Outra_Tributacao_Novo"), [&](ui::Form& form) {
            auto& f = static_cast<TF_Nota_Entrada_Detalhe_Outra_Tributacao_Novo&>(form);
            ui::person::fill(f.DBEdit4, QStringLiteral("15"));
            ui::person::press(f.DBEdit4, QStringLiteral("Tab"));
            ui::person::fill(f.DBEdit1, QStringLiteral("1200,01"));
            ui::person::press(f.DBEdit1, QStringLiteral("Tab"));
            host.expectMessage(
                QStringLiteral("ATENÇÃO: a base de cálculo informada (1200,01) está maior que o "
                               "total da nota (1200,00)"),
                ui::mrOk, ui::mtWarning);
            ui::person::click(f.B_Grava);
            // After the refusal the focus is back on the base, the field to be corrected, although
            // the click was on the save button.
            EXPECT_EQ(f.ActiveControl(), &f.DBEdit1);
            // The refused line is still being edited, so leaving by cancel asks whether to save
            // it. Answering No drops it, which the empty list of manual lines confirms afterwards.
            host.expectMessage(QStringLiteral("Dados alterados. Deseja gravar o registro?"), ui::mrNo);
            f.SetModalResult(ui::mrCancel);
        });
        ui::person::click(d.Impostos.b_add_tributacao);
        EXPECT_TRUE(linhas("M").empty());
    });
}

// A new summary line starts as ICMS and exempt, and only the exempt and "other" types can be
// chosen; a freight invoice's summary is locked; an empty summary has nothing to delete.
TEST_F(TributosNota, TheSummaryFormOffersOnlyExemptAndOtherAmounts)
{
    for (const double frete : { 0.0, 1.0 }) {
        SCOPED_TRACE(frete);
        // Stored before the form is opened, because the lock is checked on a form that loaded the
        // invoice as freight or not.
        db.notas().update(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"), 1.0, { { "EH_FRETE", frete } });
        altera([&](TF_Nota_Entrada_Detalhe_Novo& d) {
            host.expectForm(QStringLiteral("TF_Nota_Entrada_Detalhe_Tributacao_Novo"), [&](ui::Form& form) {
                auto& f = static_cast<TF_Nota_Entrada_Detalhe_Tributacao_Novo&>(form);
                // The new line is read from the page's dataset while the record form is open, so
                // these are the starting values before anything is typed.
                const db::Query& q = d.Impostos.Q_Grid_Tributacao;
                EXPECT_EQ(q.FieldByName(QStringLiteral("ORIGEM"))->AsString(), QStringLiteral("M"));
                EXPECT_EQ(q.FieldByName(QStringLiteral("CODIGO_TIPO_IMPOSTO"))->AsFloat(), 1);
                EXPECT_EQ(f.DBEdit1.Enabled(), frete == 0);
                EXPECT_EQ(f.cx.Enabled(), frete == 0);
                EXPECT_FALSE(f.DBEdit2.Enabled());
                if (frete == 0) {
                    // Type 2 is the exempt one the line starts with. It is checked only for an
                    // ordinary invoice, as are the choices offered.
                    EXPECT_EQ(q.FieldByName(QStringLiteral("CODIGO_TIPO_TRIBUTACAO"))->AsFloat(), 2);
                    // The positions count from zero, so the second and third buttons are open and
                    // the others are shown but disabled.
                    for (int i = 0; i < f.cx.Items().size(); ++i)
                        EXPECT_EQ(f.cx.button(i)->isEnabled(), i == 1 || i == 2) << i;
                }
                // Nothing was typed, yet the question comes: the values the new line starts with
                // already count as changes. This holds for the locked freight form too.
                host.expectMessage(QStringLiteral("Dados alterados. Deseja gravar o registro?"), ui::mrNo);
                f.SetModalResult(ui::mrCancel);
            });
            ui::person::click(d.Impostos.b_adiciona_tributacao);
            // Closing and opening reads the summary again from the server, without the line just
            // abandoned.
            d.Impostos.Q_Grid_Tributacao.Close();
            d.Impostos.Q_Grid_Tributacao.Open();
            if (frete == 0) {
                // The rows are removed behind the page's back and abre() loads the now empty
                // summary, so the click below meets a dataset with no line to delete.
                db.server.table(QStringLiteral("TRIBUTACAO_ENTRADA")).rows().clear();
                d.Impostos.abre(1058);
                // The button's state follows the lines' origin, which the page's own tests cover.
                d.Impostos.b_exclui_tributacao.SetEnabled(true);
                host.expectMessage(
                    QStringLiteral("Não existe Tributação gerada para ser removida!"), ui::mrOk);
                // Click() runs the button's handler directly. The only message expected is the
                // notice that there is nothing to remove, so a confirmation question here would be
                // reported as a failure.
                d.Impostos.b_exclui_tributacao.Click();
            }
        });
    }
}

} // namespace
