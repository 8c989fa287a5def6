// The incoming-invoice list form, driven as a clerk drives it over a scripted database.

#include <functional>
#include <memory>
#include <optional>

#include <QApplication>
#include <QImage>
#include <QMouseEvent>
#include <QTableView>
#include <QTemporaryDir>

#include "frame/U_NORVA.h"
#include "platform/core/Abort.h"
#include "platform/core/ScopedValue.h"
#include "platform/db/Field.h"
#include "platform/ui/Person.h"
#include "platform/ui/Render.h"
#include "purchase/invoices/detail/U_Nota_Entrada_Detalhe_Novo.h"
#include "purchase/invoices/list/U_Nota_Entrada_Novo.h"
#include "testing/invoices/ServidorNotaEntrada.h"

#include <gtest/gtest.h>

namespace {

using namespace notas_teste;

const QString kMensagemConfiguracao = QStringLiteral(
    "É necessário configurar o sistema para ativar a utilização da tela! Ative o parâmetro \"Ativa Nota de "
    "Entrada Unificada\" nas Configurações do Sistema!\" ");

// A click of the left mouse button at a point of the table's cells, as a person makes it.
void clica(QTableView* tabela, const QPoint& ponto)
{
    // The events go to the viewport, not to the table itself, because a QTableView takes its mouse
    // input there. The point must therefore be in viewport coordinates, which is what visualRect
    // returns.
    QWidget* area = tabela->viewport();
    for (QEvent::Type tipo : { QEvent::MouseButtonPress, QEvent::MouseButtonRelease }) {
        // Qt reports in buttons() what is held after the event, so the press carries the left
        // button and the release carries none, while button() names the left one in both.
        QMouseEvent evento(tipo, ponto, area->mapToGlobal(ponto), Qt::LeftButton,
            tipo == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
        // sendEvent delivers synchronously: the event can live on the stack, and whatever the
        // click triggers has already run when this function returns.
        QApplication::sendEvent(area, &evento);
    }
}

// Midnight of a day in 2024, in May unless a month is given: dia(8) is 8 May, dia(1, 2) is 1
// February. The invoices below are placed inside or outside the listed period with it.
QDateTime dia(int d, int m = 5)
{
    return QDateTime(QDate(2024, m, d), QTime(0, 0));
}

// Holds the scripted database, the scripted dialogue host and the form under test. The constructor
// seeds six invoices but opens nothing, so a test can still change the data or settings before
// calling mostra(). Expected dialogues are queued on the host before the action that raises them,
// and the statements sent are then read from the log of db.
class ListaNotas : public ::testing::Test {
protected:
    ListaNotas()
    {
        // What the host reports here becomes a non-fatal failure, so the test runs on and its
        // later checks still report.
        host.onFailure = [](const QString& failure) { ADD_FAILURE() << failure.toStdString(); };
        // Builds one invoice row. The emitter code and the total follow from the sequence number
        // (row 1 gets 501 and 1000.0, row 2 gets 502 and 2000.0), and the issue date equals the
        // entry date.
        const auto linha = [](double seq, double empresa, double numero, const char* situacao,
                               QDateTime entrada, const char* chave, const char* nome) {
            return QVariantMap { { "SEQUENCIAL_NOTA_ENTRADA", seq }, { "CODIGO_EMPRESA", empresa },
                { "NOTA_ENTRADA", numero }, { "SERIE", QStringLiteral("1") },
                { "ESPECIE", QStringLiteral("NFE") }, { "SITUACAO", QString::fromLatin1(situacao) },
                { "DATA_ENTRADA", entrada }, { "DATA_EMISSAO", entrada },
                { "CHAVE_ACESSO_NFE", QString::fromLatin1(chave) },
                { "NOME_CLIENTE_FORNECEDOR", QString::fromUtf8(nome) },
                { "CODIGO_CLIENTE_FORNECEDOR", 500.0 + seq }, { "VALOR_TOTAL", 1000.0 * seq },
                { "DEVOLUCAO", 0.0 }, { "IMPRIME_NOTA", 0.0 }, { "SEQUENCIAL_CATEGORIA_ENTRADA", 10.0 },
                { "IMPORTADA_D", QStringLiteral("Não") } };
        };
        // With the default filters rows 1 and 2 are listed. Row 3 (F) and row 4 (C) fall out by
        // situation, row 5 by its February date and row 6 by its company. Tests rely on these
        // differences and on the order of insertion as row order, so a new row here changes many
        // expectations.
        db.adiciona(linha(1, 3, 1501, "A", dia(8), "43240511222333000181550010000015011000015010",
            "AGROPECUÁRIA BOA VISTA"));
        db.adiciona(linha(
            2, 3, 1502, "D", dia(2), "43240511222333000181550010000015021000015020", "FAZENDA SÃO JOÃO"));
        db.adiciona(linha(3, 3, 1503, "F", dia(3), "43240511222333000181550010000015031000015030",
            "TRANSPORTES RIO GRANDE"));
        db.adiciona(linha(
            4, 3, 1504, "C", dia(4), "43240511222333000181550010000015041000015040", "EMBALAGENS PAMPA"));
        db.adiciona(linha(5, 3, 1400, "A", dia(1, 2), "43240211222333000181550010000014001000014000",
            "AGROPECUÁRIA BOA VISTA"));
        db.adiciona(linha(
            6, 1, 2001, "V", dia(7), "50240511222333000181550010000020011000020010", "CURTUME CENTRAL"));
    }

    ~ListaNotas() override
    {
        // The form goes first, while the database and the host still exist, so a dialogue raised
        // during its destruction can still use up an expectation. Whatever is left in pending()
        // was expected but never shown, and fails the test.
        lista.reset();
        EXPECT_TRUE(host.pending().isEmpty()) << host.pending().join(QLatin1Char('\n')).toStdString();
    }

    // Builds and shows a fresh form. The reference is valid until lista is reset or mostra() is
    // called again.
    TF_Nota_Entrada_Novo& mostra()
    {
        // The scoped global is released before the old form is replaced, and set again between
        // construction and Show(), so that code run while the form opens finds F_Nota_Entrada_Novo
        // pointing at this form.
        global.reset();
        lista = std::make_unique<TF_Nota_Entrada_Novo>(nullptr);
        global.emplace(F_Nota_Entrada_Novo, lista.get());
        lista->Show();
        return *lista;
    }

    // The last invoice list sent, with its parameters.
    db::scripted::LogEntry ultimaLista() const
    {
        // The pattern is a regular expression, hence the escaped asterisks and dot. Without a
        // match an empty entry comes back, whose parameters then all read as "<ausente>".
        const auto listas = db.enviados(QStringLiteral("^SELECT /\\*PRG# 1753\\*/ N\\.\\*"));
        return listas.empty() ? db::scripted::LogEntry {} : listas.back();
    }

    // Finds a parameter by name, ignoring case. One that was not bound gives the text "<ausente>"
    // instead of a null, so a check with isNull() passes just when the parameter was bound and its
    // value is null.
    QVariant parametro(const db::scripted::LogEntry& e, const char* nome) const
    {
        for (const db::BoundParam& p : e.params)
            if (p.name.compare(QLatin1String(nome), Qt::CaseInsensitive) == 0)
                return p.value;
        return QVariant(QStringLiteral("<ausente>"));
    }

    // Reads the key of each listed row by row index, without moving the query's current row, on
    // which colours and deletions depend.
    QList<double> sequenciais() const
    {
        QList<double> out;
        db::Query& q = lista->Q_Nota_Entrada;
        for (int i = 0; i < q.RecordCount(); ++i)
            out << q.RowValue(i, q.FieldByName(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"))->Index())
                       .toDouble();
        return out;
    }

    // Members are destroyed in reverse order: the global is released first, then the form, and the
    // handler, host and database last. The form uses these, so they must stay declared above it.
    ServidorNotaEntrada db { QString::fromLatin1(kDataBase) };
    ui::ScriptedHost host;
    ui::ScopedExceptionHandler tratador { erroComoDialogo };
    std::unique_ptr<TF_Nota_Entrada_Novo> lista;
    std::optional<core::ScopedValue<TF_Nota_Entrada_Novo*>> global;
};

TEST_F(ListaNotas, WithoutTheUnifiedInvoiceParameterTheFormExplainsAndClosesWithoutReadingInvoices)
{
    // A parameter of zero and one that is null must both count as switched off.
    for (const QVariant& valor : { QVariant(0.0), QVariant() }) {
        db.ativaNotaEntradaUnificada = valor;
        // The log is emptied on each pass, so the checks below see just the statements of this
        // opening.
        db.server.clearLog();
        // Queued before mostra(), because the message appears while the form is being shown.
        host.expectMessage(kMensagemConfiguracao, ui::mrOk);
        auto& f = mostra();
        EXPECT_FALSE(f.Showing());
        EXPECT_FALSE(f.Ativa());
        EXPECT_EQ(f.Detalhe(), nullptr);
        EXPECT_TRUE(db.enviados(QStringLiteral("PRG# 1753")).empty());
        EXPECT_TRUE(db.enviados(QStringLiteral("set_nota_suprimento")).empty());
        // Closing must not send the call either: the supplies mode was never switched on, so there
        // is nothing to switch back.
        lista.reset();
        EXPECT_TRUE(db.enviados(QStringLiteral("set_nota_suprimento")).empty());
    }
}

TEST_F(ListaNotas, FirstListCoversSixtyDaysOfTheSessionCompanyAndTheOpenSituations)
{
    auto& f = mostra();
    ASSERT_TRUE(f.Showing());
    const auto e = ultimaLista();
    EXPECT_EQ(parametro(e, "CODIGO_EMPRESA").toDouble(), 3);
    // Sixty days back from 10 May 2024: thirty lead to 10 April and thirty more to 11 March.
    EXPECT_EQ(parametro(e, "DATA_INICIAL").toDate(), QDate(2024, 3, 11));
    EXPECT_EQ(parametro(e, "DATA_FINAL").toDate(), QDate(2024, 5, 10));
    for (const char* s : { "ABERTA", "DIVERGENTE", "ADVERTENCIA", "AG_ANALISE", "ANALISADO" })
        EXPECT_EQ(parametro(e, s).toString(), QStringLiteral("S")) << s;
    for (const char* s : { "FECHADA", "CANCELADA", "DENEGADA" })
        EXPECT_EQ(parametro(e, s).toString(), QStringLiteral("N")) << s;
    EXPECT_TRUE(e.text.contains(QLatin1String("/*DATA(I)*/"))) << e.text.toStdString();
    // This holds just for a parameter that is bound with a null value; an unbound one would give
    // "<ausente>", which is not null.
    EXPECT_TRUE(parametro(e, "SEQUENCIAL_NOTA_ENTRADA").isNull());
    EXPECT_EQ(sequenciais(), (QList<double> { 1, 2 }));
    EXPECT_EQ(f.DataInicialEd.Text(), QStringLiteral("11/03/2024"));
    EXPECT_EQ(f.Combo_Empresa.KeyValue().toDouble(), 3);
    // The supplies mode of the invoice package while the form lives.
    const auto modo = db.enviados(QStringLiteral("set_nota_suprimento"));
    // The log is not cleared in this test, so the count is cumulative: one call with 1 after
    // opening, then a second with 0 once the form is destroyed.
    ASSERT_EQ(modo.size(), 1u);
    EXPECT_TRUE(modo[0].text.contains(QLatin1String("set_nota_suprimento(1)")));
    EXPECT_EQ(f.vFluxoEntrada, QStringLiteral("EN"));
    lista.reset();
    const auto depois = db.enviados(QStringLiteral("set_nota_suprimento"));
    ASSERT_EQ(depois.size(), 2u);
    EXPECT_TRUE(depois[1].text.contains(QLatin1String("set_nota_suprimento(0)")));
}

TEST_F(ListaNotas, KeySearchIgnoresPeriodAndSituationAndComparesDigits)
{
    auto& f = mostra();
    ui::person::choose(f.ComboCampo, QStringLiteral("Chave de Acesso"));
    // Dots, dashes, a slash and spaces are mixed in on purpose. Stripped of them the text leaves
    // the 44 digits of invoice 3, which is what must be bound.
    ui::person::fill(f.Word_Search, QStringLiteral("4324.0511-222333/0001-81 55001000001503 1000015030"));
    // Choosing the key field disables the box of open invoices, while the analysed box stays
    // usable; the search still sends all eight situations as "S".
    EXPECT_FALSE(f.CkbAbertas.Enabled());
    EXPECT_TRUE(f.ChkAnalisado.Enabled());
    ui::person::click(f.btnLocaliza);
    const auto e = ultimaLista();
    EXPECT_TRUE(e.text.contains(QLatin1String("AND N.CHAVE_ACESSO_NFE = :VALOR_PESQUISA")))
        << e.text.toStdString();
    EXPECT_EQ(parametro(e, "VALOR_PESQUISA").toString(),
        QStringLiteral("43240511222333000181550010000015031000015030"));
    // The value 1 lifts the period filter; searches by other fields send 0.
    EXPECT_EQ(parametro(e, "ELIMINAR_FILTRO_DATA").toDouble(), 1);
    for (const char* s : { "ABERTA", "DIVERGENTE", "ADVERTENCIA", "CANCELADA", "DENEGADA", "AG_ANALISE",
             "ANALISADO", "FECHADA" })
        EXPECT_EQ(parametro(e, s).toString(), QStringLiteral("S")) << s;
    // Invoice 3 is closed (F), which the first list leaves out, so finding it shows that the
    // situation boxes were overridden.
    EXPECT_EQ(sequenciais(), (QList<double> { 3 }));
    // The typed value never enters the statement.
    EXPECT_FALSE(e.text.contains(QLatin1String("4324")));
}

TEST_F(ListaNotas, SearchConditionsBindTheValueWithTheFieldsColumnAndOperator)
{
    struct Caso {
        const char* campo;
        const char* operador;
        const char* digitado;
        const char* condicao;
        QVariant valor;
    };
    // Comparison operators bind a number, text operators bind a pattern whose percent sign depends
    // on the operator: "Iniciado" turns 15 into 15%, "Finalizado" turns 000.181 into %000181 with
    // the dot removed, and "Contendo" turns boa vista into %BOA VISTA% in capitals. A text search
    // on the numeric document column goes through TO_CHAR.
    const Caso casos[] = {
        { "Documento", "=", "1502", "AND N.NOTA_ENTRADA = :VALOR_PESQUISA", 1502.0 },
        { "Documento", ">=", "1500", "AND N.NOTA_ENTRADA >= :VALOR_PESQUISA", 1500.0 },
        { "Documento", "Iniciado", "15", "AND TO_CHAR(N.NOTA_ENTRADA) LIKE :VALOR_PESQUISA",
            QStringLiteral("15%") },
        { "Código Emitente", "<>", "501",
            "AND DECODE(F.CGC, NULL, N.CODIGO_CLIENTE, N.CODIGO_FORNECEDOR) <> :VALOR_PESQUISA", 501.0 },
        { "CPF/CNPJ Emitente", "Finalizado", "000.181", "AND NVL(F.CGC, C.CGC) LIKE :VALOR_PESQUISA",
            QStringLiteral("%000181") },
        { "Nome Emitente", "Contendo", "boa vista",
            "AND DECODE(F.CGC, NULL, C.RAZAO_SOCIAL, F.RAZAO_SOCIAL) LIKE :VALOR_PESQUISA",
            QStringLiteral("%BOA VISTA%") },
    };
    auto& f = mostra();
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.condicao);
        ui::person::choose(f.ComboCampo, QString::fromUtf8(c.campo));
        // Choosing the name field preselects "Contendo" by itself. This is also why the field is
        // chosen before the operator: the other way round, the field would replace the operator
        // just picked.
        if (QString::fromUtf8(c.campo) == QLatin1String("Nome Emitente")) {
            EXPECT_EQ(f.ComboOperador.Text(), QStringLiteral("Contendo"));
        }
        ui::person::choose(f.ComboOperador, QString::fromUtf8(c.operador));
        ui::person::type(f.Word_Search, QString::fromUtf8(c.digitado));
        ui::person::click(f.btnLocaliza);
        const auto e = ultimaLista();
        EXPECT_TRUE(e.text.contains(QString::fromUtf8(c.condicao))) << e.text.toStdString();
        EXPECT_EQ(parametro(e, "VALOR_PESQUISA"), c.valor);
        EXPECT_EQ(parametro(e, "ELIMINAR_FILTRO_DATA").toDouble(), 0);
    }
}

TEST_F(ListaNotas, UnreadableInputIsRefusedBeforeAnythingIsSent)
{
    auto& f = mostra();
    // The list as it stood before the bad input, compared again at the end to show that no refusal
    // emptied or reloaded it.
    const QList<double> antes = sequenciais();
    db.server.clearLog();

    for (const char* digitado : { "15A2", "inf", "nan" }) {
        ui::person::fill(f.Word_Search, QString::fromUtf8(digitado));
        host.expectMessage(
            QStringLiteral("Conteúdo digitado é inválido para pesquisar o campo \"Documento\"."), ui::mrOk);
        ui::person::click(f.btnLocaliza);
    }

    // A supplier code that is no number is refused when the field is left.
    ui::person::choose(f.ComboCampo, QStringLiteral("Código Emitente"));
    EXPECT_TRUE(f.lbEmitente.Visible());
    ui::person::type(f.Word_Search, QStringLiteral("12X"));
    host.expectMessage(
        QStringLiteral("Conteúdo digitado é inválido para pesquisar o campo \"Código Emitente\"."), ui::mrOk);
    // Moving the focus to another field is what triggers this check; no search is clicked.
    ui::person::focus(f.DataInicialEd);
    ui::person::fill(f.Word_Search, QString());

    // An unreadable date keeps the list as it was.
    ui::person::choose(f.ComboCampo, QStringLiteral("Documento"));
    // The text has the right shape but February has no 31st, so a check of the format alone would
    // let it pass. The search box was emptied before, which leaves the date as the one thing to
    // refuse.
    ui::person::fill(f.DataFinalEd, QStringLiteral("31/02/2024"));
    host.expectMessage(
        QStringLiteral("A data \"31/02/2024\" do período não é válida. Informe a data no formato "
                       "dd/mm/aaaa."),
        ui::mrOk);
    ui::person::click(f.btnLocaliza);

    // The alternation covers both the invoice list and a lookup of the supplier, so neither may
    // have been sent for any of the refused inputs.
    EXPECT_TRUE(db.enviados(QStringLiteral("NOTA_ENTRADA|FORNECEDOR")).empty());
    EXPECT_TRUE(f.Q_Nota_Entrada.Active());
    EXPECT_EQ(sequenciais(), antes);
}

TEST_F(ListaNotas, QueueAndNewNeedAChosenCompany)
{
    auto& f = mostra();
    ui::person::choose(f.Combo_Empresa, QStringLiteral("<Todas>"));
    // Choosing a company reloads the list without a click on the search button. "<Todas>" is sent
    // as 0, and invoice 6 of company 1 joins the two of company 3.
    EXPECT_EQ(parametro(ultimaLista(), "CODIGO_EMPRESA").toDouble(), 0);
    EXPECT_EQ(sequenciais(), (QList<double> { 1, 2, 6 }));

    host.expectMessage(QStringLiteral("Empresa não foi selecionada."), ui::mrOk);
    ui::person::click(f.B_Novo);
    // After the refusal the combo is back on the session's company, so "<Todas>" has to be chosen
    // again before the second half.
    EXPECT_EQ(f.Combo_Empresa.KeyValue().toDouble(), 3);

    ui::person::choose(f.Combo_Empresa, QStringLiteral("<Todas>"));
    db.server.clearLog();
    host.expectMessage(QStringLiteral("Empresa não foi selecionada."), ui::mrOk);
    // Switching to the import page is refused in the same way: the queue is not queried and the
    // company goes back to 3, but the buttons checked below are disabled for that page.
    ui::person::choose(f.pgPrincipal, f.tsImportacaoXML);
    EXPECT_TRUE(db.enviados(QStringLiteral("MDE_CONSULTARETORNO MDE")).empty());
    EXPECT_EQ(f.Combo_Empresa.KeyValue().toDouble(), 3);
    EXPECT_FALSE(f.B_Novo.Enabled());
    EXPECT_FALSE(f.BtneDoc.Enabled());
}

TEST_F(ListaNotas, RowsTakeTheColourOfTheirSituationBox)
{
    // This row is fifth in the list and serves as the focused one; its date of 9 May keeps it
    // inside the default period.
    db.adiciona(
        { { "SEQUENCIAL_NOTA_ENTRADA", 7.0 }, { "CODIGO_EMPRESA", 3.0 }, { "SITUACAO", QStringLiteral("A") },
            { "DATA_ENTRADA", dia(9) }, { "DATA_BAIXA_DIVERGENCIA", dia(9) } });
    auto& f = mostra();
    EXPECT_EQ(f.CkbDivergentes.Caption(), QStringLiteral("* Divergentes"));
    // Cancelled and closed invoices are off by default, so these two clicks switch them on and
    // bring in rows 3 and 4.
    ui::person::click(f.CkbCanceladas);
    ui::person::click(f.CkbFechadas);
    ui::person::click(f.btnLocaliza);
    ASSERT_EQ(sequenciais(), (QList<double> { 1, 2, 3, 4, 7 }));
    auto& v = f.view_NotasEntrada;
    // Makes row index 4 current. The current row is drawn white whatever its situation, so moving
    // it to the end lets rows 0 to 3 show their own colours: A as window text, D red, F blue, C
    // gray.
    f.Q_Nota_Entrada.Last();
    const struct {
        int linha;
        ui::TColor cor;
    } casos[] = { { 0, ui::clWindowText }, { 1, ui::clRed }, { 2, ui::clBlue }, { 3, ui::clGray },
        { 4, ui::clWhite } };
    for (const auto& c : casos) {
        const ui::GridCellDraw cell = v.cellDraw(c.linha, &f.Notas.view_NotasEntradaNOTA_ENTRADA);
        EXPECT_EQ(cell.FontColor, c.cor) << c.linha;
    }
    // The focused row: white on navy.
    EXPECT_EQ(v.cellDraw(4, &f.Notas.view_NotasEntradaNOTA_ENTRADA).Color, ui::clNavy);
    EXPECT_EQ(v.cellDraw(3, &f.Notas.view_NotasEntradaNOTA_ENTRADA).Color, ui::clWindow);
}

TEST_F(ListaNotas, ManifestButtonShowsExceptOnConfirmedImportsAndItsClickOpensTheRowsHistory)
{
    // Removes the six invoices of the fixture, so that row indexes 0 to 2 are exactly the three
    // cases below.
    db.notas().rows().clear();
    // The button is hidden just when both conditions hold. The second case is imported but not
    // confirmed, the third confirmed but not imported, and both keep it.
    const std::tuple<const char*, const char*, const char*> linhas[]
        = { { "Sim", "Sim/Confirmado", "4324-A" }, { "Sim", "", "4324-B" },
              { "Não", "Sim/Confirmado", "4324-C" } };
    double seq = 10;
    for (const auto& [importada, mde, chave] : linhas)
        db.adiciona({ { "SEQUENCIAL_NOTA_ENTRADA", seq-- }, { "CODIGO_EMPRESA", 3.0 },
            { "SITUACAO", QStringLiteral("A") }, { "DATA_ENTRADA", dia(9) },
            { "ESPECIE", QStringLiteral("NFE") }, { "CHAVE_ACESSO_NFE", QString::fromLatin1(chave) },
            { "IMPORTADA_D", QString::fromUtf8(importada) }, { "MDE", QString::fromUtf8(mde) } });
    auto& f = mostra();
    ASSERT_EQ(f.Q_Nota_Entrada.RecordCount(), 3);
    ui::GridDBTableView& v = f.view_NotasEntrada;
    ui::GridDBColumn& mde = f.Notas.view_NotasEntradaULTIMO_EVENTO;
    // Null properties mean that the cell has no editor of its own, and so no button to click.
    EXPECT_EQ(v.cellProperties(0, &mde), nullptr);
    EXPECT_EQ(v.cellProperties(1, &mde), &f.cxEditRepository1ButtonItem1.Properties());
    EXPECT_EQ(v.cellProperties(2, &mde), &f.cxEditRepository1ButtonItem1.Properties());
    EXPECT_EQ(v.cellHint(2, &mde), QStringLiteral("Histórico de Manifesto"));

    // A clerk clicks the button of the last row: its key, species and the chosen company go to
    // the history, which may be synchronised from the invoice page.
    std::vector<TF_Nota_Entrada_Novo::PedidoHistoricoManifesto> pedidos;
    f.AbreHistoricoManifesto
        = [&](const TF_Nota_Entrada_Novo::PedidoHistoricoManifesto& p) { pedidos.push_back(p); };
    // Cell rectangles follow from the layout, so the form gets its size before visualRect is asked
    // for the point to click.
    f.SetBounds(0, 0, 1280, 800);
    QTableView* tabela = v.view();
    const QRect celula = tabela->visualRect(tabela->model()->index(2, mde.Index()));
    // Six pixels inside the right edge and halfway down, where the cell's button is drawn.
    clica(tabela, QPoint(celula.right() - 6, celula.center().y()));
    ASSERT_EQ(pedidos.size(), 1u);
    EXPECT_EQ(pedidos[0].chave, QStringLiteral("4324-C"));
    EXPECT_EQ(pedidos[0].especie, QStringLiteral("NFE"));
    EXPECT_EQ(pedidos[0].empresa, QStringLiteral("3"));
    EXPECT_TRUE(pedidos[0].sincroniza);
    // The confirmed import's cell has no button: a click there opens nothing.
    const QRect semBotao = tabela->visualRect(tabela->model()->index(0, mde.Index()));
    clica(tabela, QPoint(semBotao.right() - 6, semBotao.center().y()));
    EXPECT_EQ(pedidos.size(), 1u);
}

// The queue's "MDe" description cell offers the same history, of the queue row's key, where the key
// has a history; the history opened from the queue cannot be synchronised.
TEST_F(ListaNotas, TheQueuesManifestCellOpensTheHistoryOfItsKey)
{
    // The queue's answer is registered before the form opens. Its first row has a manifest with a
    // description, the second has "Não" and a null description, which is the case without a
    // button.
    db.server.addResult(QStringLiteral("FROM NORVA_FIS\\.MDE_CONSULTARETORNO MDE"),
        { { "CHAVE", FieldType::String, 44 }, { "MDE", FieldType::String, 20 },
            { "MDEDESCRICAO", FieldType::String, 40 } },
        { { QStringLiteral("4324-Q1"), QStringLiteral("Sim"), QStringLiteral("Ciência da Operação") },
            { QStringLiteral("4324-Q2"), QStringLiteral("Não"), QVariant() } });
    auto& f = mostra();
    std::vector<TF_Nota_Entrada_Novo::PedidoHistoricoManifesto> pedidos;
    f.AbreHistoricoManifesto
        = [&](const TF_Nota_Entrada_Novo::PedidoHistoricoManifesto& p) { pedidos.push_back(p); };
    ui::person::choose(f.pgPrincipal, f.tsImportacaoXML);
    ui::person::click(f.btnLocaliza);
    ui::GridDBTableView& v = f.ImportacaoXML.view_ImportacaoXml;
    ASSERT_EQ(v.RowCount(), 2);
    ui::GridDBColumn* mde = v.GetColumnByFieldName(QStringLiteral("MdeDescricao"));
    EXPECT_EQ(v.cellProperties(0, mde), &f.cxEditRepository1ButtonItem1.Properties());
    EXPECT_EQ(v.cellProperties(1, mde), nullptr);
    // The hint does not depend on the button: it is given on the second row too, whose cell has
    // none.
    EXPECT_EQ(v.cellHint(1, mde), QStringLiteral("Clique aqui para visualizar os Detalhes da Manifestação"));
    v.clickCellButton(0, mde);
    ASSERT_EQ(pedidos.size(), 1u);
    EXPECT_EQ(pedidos[0].chave, QStringLiteral("4324-Q1"));
    EXPECT_FALSE(pedidos[0].sincroniza);
}

TEST_F(ListaNotas, TheManifestCellButtonShowsTheHistoryOfTheRowsKey)
{
    db.adiciona({ { "SEQUENCIAL_NOTA_ENTRADA", 20.0 }, { "CODIGO_EMPRESA", 3.0 },
        { "SITUACAO", QStringLiteral("A") }, { "DATA_ENTRADA", dia(9) },
        { "CHAVE_ACESSO_NFE", QStringLiteral("43240511222333000181550010000015091000015090") },
        { "IMPORTADA_D", QStringLiteral("Não") } });
    // The history statement is answered with its column but no rows; the test needs just the key
    // that was bound.
    db.server.addResult(QStringLiteral("FROM NORVA_NFE.HISTORICO_MANIFESTO H WHERE H.CHAVE_ACESSO = :CHAVE"),
        { { "CHAVE_ACESSO", FieldType::String, 44 } }, {});
    auto& f = mostra();
    // AbreHistoricoManifesto is left as the form sets it here, so the click opens the history
    // form, which the host then closes with mrCancel.
    host.expectForm(QStringLiteral("TF_HistoricoManifesto"), ui::mrCancel);
    // Row 0 is also the current row, so the key bound by the click can be compared with the one
    // FieldByName reads from the query.
    f.view_NotasEntrada.clickCellButton(0, &f.Notas.view_NotasEntradaULTIMO_EVENTO);
    const auto historico = db.enviados(QStringLiteral("WHERE H.CHAVE_ACESSO = :CHAVE"));
    ASSERT_EQ(historico.size(), 1u);
    EXPECT_EQ(historico[0].params[0].value.toString(),
        f.Q_Nota_Entrada.FieldByName(QStringLiteral("CHAVE_ACESSO_NFE"))->AsString());
}

TEST_F(ListaNotas, ANewInvoiceGetsItsKeyAndDefaults)
{
    auto& f = mostra();
    db::Query& q = f.Q_Nota_Entrada;
    q.Insert();
    // Reads the field when it is called, not when it is defined, so the same helper serves the
    // second Insert further down.
    auto v = [&](const char* campo) { return q.FieldByName(QString::fromLatin1(campo))->Value(); };
    // The key is present right after Insert, before anything is posted.
    EXPECT_EQ(v("SEQUENCIAL_NOTA_ENTRADA").toDouble(), 9001);
    EXPECT_EQ(v("CODIGO_EMPRESA").toDouble(), 3);
    EXPECT_EQ(v("RAZAO_SOCIAL_EMPRESA").toString(), QStringLiteral("Frigorífico Filial Sul"));
    EXPECT_EQ(v("UF_EMPRESA").toString(), QStringLiteral("RS"));
    EXPECT_TRUE(v("SERIE").isNull());
    EXPECT_EQ(v("SITUACAO").toString(), QStringLiteral("A"));
    EXPECT_EQ(v("DESCRICAO_SITUACAO").toString(), QStringLiteral("ABERTA"));
    EXPECT_EQ(v("ORIGEM").toString(), QStringLiteral("M"));
    EXPECT_EQ(v("TIPO_FRETE").toString(), QStringLiteral("C"));
    EXPECT_EQ(v("CONFERIDA").toString(), QStringLiteral("N"));
    EXPECT_EQ(v("TIPO_DOCUMENTOS_RELACIONADOS").toString(), QStringLiteral("NE"));
    EXPECT_EQ(v("DATA_ENTRADA").toDateTime(), dia(10));
    EXPECT_EQ(v("SENHA").toDouble(), 77);
    EXPECT_EQ(v("CODIGO_INDICE").toDouble(), 1);
    for (const char* zero : { "TOTAL_PRODUTOS", "VALOR_SERVICO", "VALOR_TOTAL", "SUBSTITUICAO_ICMS", "FRETE",
             "DESCONTOS", "DESPESAS_ACESSORIAS", "VALOR_IPI", "TRANSFERENCIA", "IMPORTADA", "RATEIO_MANUAL",
             "VOUCHER", "VOUCHER_UTILIZADO", "VALOR_RESSARCIMENTO", "VALOR_FCP_ST" })
        EXPECT_EQ(v(zero), QVariant(0.0)) << zero;
    EXPECT_EQ(f.Detalhe()->Label1.Caption(), QStringLiteral("Fornecedor"));
    // Drops the unfinished record, so that the next Insert starts from a new one and its defaults
    // can be checked for another company.
    q.Cancel();

    // "<Todas>" takes the session's company; a company of country 598 starts with series "A".
    db.empresaAtual = 7;
    ui::person::choose(f.Combo_Empresa, QStringLiteral("<Todas>"));
    q.Insert();
    EXPECT_EQ(v("CODIGO_EMPRESA").toDouble(), 7);
    EXPECT_EQ(v("SERIE").toString(), QStringLiteral("A"));
    q.Cancel();
}

TEST_F(ListaNotas, AnInvoiceWithPurchaseOrdersIsNotDeleted)
{
    auto& f = mostra();
    db::Query& q = f.Q_Nota_Entrada;
    db.ordensDeCompra = 1;
    host.expectMessage(
        QStringLiteral("NÃO FOI POSSÍVEL EXCLUIR A NOTA PORQUE POSSUI ORDEM DE COMPRA. EXCLUA A "
                       "ORDEM DE COMPRA ANTES DE EXCLUIR A NOTA"),
        ui::mrOk, ui::mtError);
    // The refusal shows its message and then leaves Delete through ui::Abort. Both rows must still
    // be there, with no deletion waiting among the cached updates.
    EXPECT_THROW(q.Delete(), ui::Abort);
    EXPECT_EQ(q.RecordCount(), 2);
    EXPECT_FALSE(q.UpdatesPending());
    const auto consulta = db.enviados(QStringLiteral("ordem_compra_entregue"));
    ASSERT_EQ(consulta.size(), 1u);
    EXPECT_EQ(parametro(consulta[0], "SEQUENCIAL_NOTA_ENTRADA").toDouble(), 1);
}

TEST_F(ListaNotas, AfterAPostTheHeaderIsLockedAndTheReturnBulletinClosed)
{
    db.utilizaConsoleDivergencia = 1;
    // Registers the number of affected rows for the bulletin's update, which the post is going to
    // send.
    db.server.addAffected(QStringLiteral("UPDATE /\\*PRG #1753\\*/ norva_ven.boletim_ocorrencia_dev"), 1);
    db.server.addAffected(QStringLiteral("desvincular_ocorrencia"), 0);
    auto& f = mostra();
    db::Query& q = f.Q_Nota_Entrada;
    // Only the steps after the post: the checks before it have their own tests.
    q.BeforePost = nullptr;
    q.Edit();
    // The header controls checked below must be disabled once the record is posted with this
    // description.
    q.FieldByName(QStringLiteral("DESCRICAO_SITUACAO"))->SetAsString(QStringLiteral("FECHADA"));
    q.FieldByName(QStringLiteral("ID_BOLETIM_OCORRENCIA_DEV"))->SetAsFloat(44);
    q.Post();
    EXPECT_FALSE(f.Detalhe()->DBEdit28.Enabled());
    EXPECT_FALSE(f.Detalhe()->b_categoria.Enabled());
    EXPECT_FALSE(f.Detalhe()->DBEdit5.Enabled());
    EXPECT_EQ(f.Detalhe()->DBEdit5.Color(), ui::clMenu);
    const auto boletim = db.enviados(QStringLiteral("^UPDATE .*boletim_ocorrencia_dev"));
    ASSERT_EQ(boletim.size(), 1u);
    EXPECT_EQ(parametro(boletim[0], "ID_BOLETIM_OCORRENCIA_DEV").toDouble(), 44);
    const auto ocorrencia = db.enviados(QStringLiteral("desvincular_ocorrencia"));
    ASSERT_EQ(ocorrencia.size(), 1u);
    EXPECT_EQ(parametro(ocorrencia[0], "SEQUENCIAL_NOTA_ENTRADA").toDouble(), 1);
    // Discards the cached edit, so the form is destroyed without pending changes.
    q.CancelUpdates();
}

TEST_F(ListaNotas, TheOriginOfAComplementChainIsItsFirstInvoiceAndACycleEnds)
{
    auto& f = mostra();
    // 30 complements 20, which complements 10; 10 complements nothing that exists.
    db.origens = { { 20, 3, 200, QStringLiteral("1"), 100.0, QStringLiteral("1"), 501, 0 },
        { 10, 3, 100, QStringLiteral("1"), 55.0, QStringLiteral("9"), 501, 0 } };
    TRetornoNFOrigem nf;
    nf.sequencial_nota_entrada = 30;
    nf.codigo_empresa = 3;
    nf.Nota_Entrada = 300;
    nf.Serie = QStringLiteral("1");
    nf.Nota_Complemento = 200;
    nf.Serie_Complemento = QStringLiteral("1");
    nf.cod_cli_for = 501;
    // The walk goes from number 200 to invoice 20, from its 100 to invoice 10, and from its 55 to
    // nothing, so invoice 10 is returned with its own complement fields still filled in.
    TRetornoNFOrigem origem = f.BuscaNFOrigem(nf);
    EXPECT_EQ(origem.sequencial_nota_entrada, 10);
    EXPECT_EQ(origem.Nota_Entrada, 100);
    EXPECT_EQ(origem.Nota_Complemento, 55);
    EXPECT_EQ(origem.Serie_Complemento, QStringLiteral("9"));

    // Pointing nowhere: the invoice itself.
    nf.Nota_Complemento = 999;
    EXPECT_EQ(f.BuscaNFOrigem(nf).sequencial_nota_entrada, 30);

    // 40 and 41 complement each other: the search stops at the first invoice seen again.
    db.origens = { { 41, 3, 410, QStringLiteral("1"), 400.0, QStringLiteral("1"), 501, 0 },
        { 40, 3, 400, QStringLiteral("1"), 410.0, QStringLiteral("1"), 501, 0 } };
    // Just these three fields change; company, series and emitter carry over from above. The walk
    // goes from 410 to invoice 41 and from its 400 back to invoice 40, where it started, so 41 is
    // the answer.
    nf.sequencial_nota_entrada = 40;
    nf.Nota_Entrada = 400;
    nf.Nota_Complemento = 410;
    origem = f.BuscaNFOrigem(nf);
    EXPECT_EQ(origem.sequencial_nota_entrada, 41);
    // The count covers all three searches, as the log is not cleared between them. At one lookup
    // per step they need 3 + 1 + 2 = 6, so a cycle that went round again would exceed the limit.
    EXPECT_LE(db.enviados(QStringLiteral("FROM NORVA_MAT.NOTA_ENTRADA N, NORVA_MAT.CATEGORIA_NOTA_ENTRADA C"))
                  .size(),
        7u);
}

// A free function, tested without form or database. It returns the refusal text for a cancelled
// document and an empty string when the operation may go on, which includes a null situation.
TEST(VerificaNotaCancelada, RefusesACancelledDocumentInAnyCase)
{
    const QString recusa = QStringLiteral("Operação não permitida, a Nota está Cancelada.");
    EXPECT_EQ(VerificaNotaCancelada(QStringLiteral("CANCELADA")), recusa);
    EXPECT_EQ(VerificaNotaCancelada(QStringLiteral("cancelada")), recusa);
    EXPECT_EQ(VerificaNotaCancelada(QStringLiteral("Cancelada")), recusa);
    EXPECT_TRUE(VerificaNotaCancelada(QStringLiteral("AUTORIZADA")).isEmpty());
    EXPECT_TRUE(VerificaNotaCancelada(QString()).isEmpty());
}

TEST_F(ListaNotas, ScreenshotShowsTheListAsAClerkSeesIt)
{
    auto& f = mostra();
    f.SetBounds(0, 0, 1280, 720);
    QTemporaryDir pasta;
    ASSERT_TRUE(pasta.isValid());
    const QString arquivo = pasta.filePath(QStringLiteral("lista_notas_entrada.png"));
    ASSERT_TRUE(ui::renderToPng(f, arquivo));
    const QImage imagem(arquivo);
    // The image must have exactly the size of the form, because the checks below use widget
    // coordinates directly as pixel coordinates.
    ASSERT_EQ(imagem.size(), QSize(1280, 720));
    EXPECT_EQ(f.Caption(), QStringLiteral("Notas Entrada"));

    // The "Documento" column of the first two rows: invoice 1501, the current row, white on navy;
    // invoice 1502, divergent, in the red of its situation box.
    QTableView* tabela = f.view_NotasEntrada.view();
    ASSERT_NE(tabela, nullptr);
    const QAbstractItemModel* modelo = tabela->model();
    // The column is looked up by its heading, so moving it does not break the test; -1 remains if
    // no heading matches, and the assertion stops there.
    int documento = -1;
    for (int c = 0; c < modelo->columnCount(); ++c)
        if (modelo->headerData(c, Qt::Horizontal).toString() == QLatin1String("Documento"))
            documento = c;
    ASSERT_GE(documento, 0);
    EXPECT_EQ(modelo->index(0, documento).data().toString(), QStringLiteral("1501"));
    EXPECT_EQ(modelo->index(1, documento).data().toString(), QStringLiteral("1502"));
    // visualRect is relative to the viewport, while the image shows the whole form, so the corner
    // is mapped to the form's widget before pixels are read.
    auto celula = [&](int linha) {
        const QRect r = tabela->visualRect(modelo->index(linha, documento));
        return QRect(tabela->viewport()->mapTo(f.widget(), r.topLeft()), r.size());
    };
    auto pixels = [&](const QRect& area, const std::function<bool(const QColor&)>& teste) {
        int n = 0;
        // bottom() and right() of a QRect are the last pixels inside it, hence the inclusive
        // comparisons.
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x)
                n += teste(imagem.pixelColor(x, y)) ? 1 : 0;
        return n;
    };
    const QRect atual = celula(0);
    ASSERT_TRUE(QRect(QPoint(0, 0), imagem.size()).contains(atual));
    // The background must be exact navy over more than half of the cell; the rest is left for the
    // digits and their smoothed edges.
    EXPECT_GT(pixels(atual, [](const QColor& c) { return c == QColor(0, 0, 128); }),
        atual.width() * atual.height() / 2);
    // Text is drawn with blended edges, so its colour is matched by range and a single pixel is
    // enough. The red of the divergent row is tested in the same way.
    EXPECT_GT(
        pixels(atual, [](const QColor& c) { return c.red() > 200 && c.green() > 200 && c.blue() > 200; }), 0);
    const QRect divergente = celula(1);
    EXPECT_GT(
        pixels(divergente, [](const QColor& c) { return c.red() > 150 && c.green() < 90 && c.blue() < 90; }),
        0);
    // No navy at all in the second row: the highlight belongs to the current row alone.
    EXPECT_EQ(pixels(divergente, [](const QColor& c) { return c == QColor(0, 0, 128); }), 0);
}

TEST_F(ListaNotas, AnEmptyPeriodStopsWhenTheServerClockCannotBeRead)
{
    auto& f = mostra();
    // Set after mostra(), so the form has opened and listed with a working clock, and just the
    // search below meets the null.
    db.agora = QDateTime(); // SYSDATE answers null
    // An empty start date is what makes the search ask for the server's time.
    ui::person::fill(f.DataInicialEd, QString());
    // Opening the form has already sent one list statement; without this the check at the end
    // would find it.
    db.server.clearLog();
    host.expectMessage(
        QStringLiteral("Não foi possível ler a data e hora do servidor."), ui::mrOk, ui::mtError);
    ui::person::click(f.btnLocaliza);
    EXPECT_TRUE(db.enviados(QStringLiteral("^SELECT /\\*PRG# 1753\\*/ N\\.\\*")).empty());
}

} // namespace
