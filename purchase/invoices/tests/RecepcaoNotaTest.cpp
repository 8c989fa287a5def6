// The physical reception and the conference page: a reception another invoice uses refused, the
// console's tabs, the drawing of the weight difference and of a disregarded row, and the payment
// protocol printed through the preview.

#include <QFile>

#include "framework/U_Preview.h"
#include "platform/db/Field.h"
#include "platform/report/Document.h"
#include "purchase/invoices/tests/CabecalhoNota.h"

namespace {

using namespace notas_teste;

// Answers the reception lookup from a script and keeps the parameters it was sent, so a test can
// check both whether the typed reception was taken and which supplier and company it was searched
// for.
class RecepcaoNota : public CabecalhoNota {
protected:
    RecepcaoNota()
    {
        // Receptions: 601 free, 602 bears the number and series of another invoice, 603 is linked to
        // invoice 2 by its key.
        db.server.addHandler(QStringLiteral("FROM NORVA_VEN\\.RECEPCAO_PRODUTO R, NORVA_MAT\\.FORNECEDOR F"),
            [this](Call& call) {
                // Each lookup overwrites the list, so a test reads the parameters of the most
                // recent one.
                parametrosRecepcao = call.params();
                const double id = call.value(QStringLiteral("ID_RECEPCAO_PRODUTO")).toDouble();
                // The answer depends on the statement's own text: with this join condition in it
                // the lookup excludes receptions linked to an invoice, without it linked ones
                // count too.
                const bool semVinculo
                    = call.text().contains(QStringLiteral("N.ID_RECEPCAO_PRODUTO = R.ID_RECEPCAO_PRODUTO"));
                // 601 is found under either form of the statement and 602 under neither. 603 is
                // found only when the link condition is left out, which is how the invoice that
                // already holds 603 can have it accepted.
                const bool livre = id == 601 || (id == 603 && !semVinculo);
                // A reception that is not free gives a result with its column but no rows, so the
                // form sees an empty lookup and not a database error.
                return Answer::result({ { "ID_RECEPCAO_PRODUTO", FieldType::Float } },
                    livre ? std::vector<Row> { { id } } : std::vector<Row> {});
            });
    }

    // Parameters bound to the last reception lookup, empty until the first one runs.
    std::vector<db::BoundParam> parametrosRecepcao;
};

// Four cases: an invoice without a reception takes 601 and is refused 602 and 603, while an
// invoice that already stores 603 may have 603 typed again. The last two type the same number, so
// only the stored value can make the difference.
TEST_F(RecepcaoNota, AReceptionAnotherInvoiceUsesIsRefusedAndTheInvoiceKeepsItsOwn)
{
    const struct {
        // The reception in the invoice's row before the form opens; 0 stands for null.
        double armazenada;
        const char* digitada;
        bool aceita;
    } casos[] = { { 0, "601", true }, { 0, "602", false }, { 0, "603", false }, { 603, "603", true } };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.digitada);
        // The stored row is changed directly in the scripted table, before the form opens, so the
        // form reads the reception as one already saved.
        db.notas().rows()[db.notas().find(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"), 1.0)[0]]
                         [db.notas().column(QStringLiteral("ID_RECEPCAO_PRODUTO"))]
            = c.armazenada ? QVariant(c.armazenada) : QVariant();
        // The list form left by the previous case is dropped, so this case does not work on rows
        // read before the change above.
        lista.reset();
        altera(1, [&](TF_Nota_Entrada_Detalhe_Novo& d) {
            d.Documentos.PnRecepcao.SetVisible(true);
            ui::person::fill(d.Documentos.DBEdit16, QString::fromLatin1(c.digitada));
            // The warning has to be expected before the focus moves on, because leaving the edit
            // is what ends the typing and lets the number be judged.
            if (!c.aceita)
                host.expectMessage(
                    QStringLiteral("Recepção do Produto não informada no Sistema!"), ui::mrOk, ui::mtWarning);
            ui::person::focus(d.DBEdit3);
            // Nothing may still be waiting here: for a refused number this shows that the warning
            // really appeared.
            EXPECT_TRUE(host.pending().isEmpty());
            // A refused number is cleared from the field and does not stay as typed; an accepted
            // one remains.
            EXPECT_EQ(campo("ID_RECEPCAO_PRODUTO").isNull(), !c.aceita);
            QStringList ligados;
            // Names are put in upper case so that the spelling of the bound parameters does not
            // matter. A supplier code of 501.0 becomes the text "CODIGO_FORNECEDOR=501".
            for (const db::BoundParam& p : parametrosRecepcao)
                ligados << p.name.toUpper() + u'=' + p.value.toString();
            EXPECT_TRUE(ligados.contains(QStringLiteral("CODIGO_FORNECEDOR=501")))
                << ligados.join(u' ').toStdString();
            EXPECT_TRUE(ligados.contains(QStringLiteral("CODIGO_EMPRESA=3")));
            // Cancelling before closing drops the edit, so the reception typed in this case is not
            // posted to the invoice.
            d.Lista.Q_Nota_Entrada.Cancel();
            d.Close();
        });
    }
}

// The invoice's own divergence page is shown with or without the console; the purchase and
// resolved pages only when the console is in use.
TEST_F(RecepcaoNota, ThePurchaseOrderAndResolvedTabsFollowTheConsole)
{
    for (const double console : { 0.0, 1.0 }) {
        SCOPED_TRACE(console);
        // The setting is changed before the form is opened, and the former list form is dropped
        // with it, so nothing built under the other value is reused.
        db.utilizaConsoleDivergencia = console;
        lista.reset();
        altera(1, [&](TF_Nota_Entrada_Detalhe_Novo& d) {
            // The page's show handler is called directly, so the visibility of the tabs is tested
            // without choosing the page first.
            d.Recepcao.TabSheetConferenciaShow(&d.Conferencia.TabSheetConferencia);
            EXPECT_TRUE(d.Conferencia.tbsDivergenciaNota.TabVisible());
            EXPECT_EQ(d.Conferencia.tbsDivergenciaCompra.TabVisible(), console == 1);
            EXPECT_EQ(d.Conferencia.tbsDivergenciaResolvida.TabVisible(), console == 1);
            d.Lista.Q_Nota_Entrada.Cancel();
            d.Close();
        });
    }
}

// The statements sent since the log was last cleared that hold the text, with their parameters.
QStringList enviadas(const db::scripted::Server& server, const QString& trecho)
{
    // The text is matched literally and with its case, so dots need no escape here, unlike in the
    // patterns given to the handlers. No match gives an empty list.
    QStringList linhas;
    for (const db::scripted::LogEntry& e : server.log())
        if (e.text.contains(trecho))
            linhas << e.line();
    return linhas;
}

// With the console, each inner page reads its own divergences for the invoice: the invoice's own,
// those sent to the console (the analysis button follows them and the invoice's situation) and
// those it resolved, grouped and open; without it the inner pages read nothing.
TEST_F(RecepcaoNota, EachInnerConferencePageReadsItsDivergencesWithTheConsole)
{
    // Three resolved items under two occurrences: 701 has two and 702 has one. The row count of
    // the grouped view further down rests on these numbers.
    db.server.addHandler(
        QStringLiteral("FROM NORVA_MAT\\.NOTA_ENTRADA_OCORR_ITEM I, NORVA_MAT\\.NOTA_ENTRADA_DIVERGENCIA D"),
        [](Call&) {
            return Answer::result({ { "ID_NOTA_ENTRADA_OCORRENCIA", FieldType::Float },
                                      { "SITUACAO_OCORRENCIA", FieldType::String, 20 },
                                      { "DIVERGENCIA", FieldType::String, 60 } },
                { { 701.0, QStringLiteral("Resolvida"), QStringLiteral("Preço divergente") },
                    { 701.0, QStringLiteral("Resolvida"), QStringLiteral("Quantidade divergente") },
                    { 702.0, QStringLiteral("Resolvida"), QStringLiteral("Frete divergente") } });
        });
    // With the console, the first two cases differ only in having a divergence, which decides
    // whether the button is enabled. The first and third differ only in the invoice's situation,
    // which decides its caption. The last turns the console off, so its button values are not
    // checked.
    const struct {
        double console;
        const char* situacao;
        bool divergencias;
        bool analiseHabilitada;
        const char* legenda;
    } casos[]
        = { { 1, "A", true, true, "Enviar para Análise" }, { 1, "A", false, false, "Enviar para Análise" },
              { 1, "O", true, true, "Desfazer Envio" }, { 0, "A", true, true, "Enviar para Análise" } };
    for (const auto& c : casos) {
        SCOPED_TRACE(testing::Message() << c.console << c.situacao << c.divergencias);
        db.utilizaConsoleDivergencia = c.console;
        db.detalhe.divergencias.clear();
        // One divergence is enough to enable the button; the list is emptied first so that none is
        // carried over from the case before.
        if (c.divergencias)
            db.detalhe.divergencias = { { 1.0, QStringLiteral("Preço divergente"), QStringLiteral("O") } };
        auto& notas = db.notas();
        notas.rows()[notas.find(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"), 1.0)[0]]
                    [notas.column(QStringLiteral("SITUACAO"))]
            = QString::fromLatin1(c.situacao);
        lista.reset();
        altera(1, [&](TF_Nota_Entrada_Detalhe_Novo& d) {
            DetalheNotaConferencia& conf = d.Conferencia;
            // Without the console the inner pages are hidden: the change runs as the main page's does.
            const auto escolhe = [&](ui::TabSheet& pagina) {
                if (c.console == 1) {
                    conf.pgcConferencia.selectByPerson(&pagina);
                } else {
                    conf.pgcConferencia.SetActivePage(&pagina);
                    conf.pgcConferenciaChange(&conf.pgcConferencia);
                }
            };
            // The log is cleared before each page is chosen, so the statements found afterwards
            // belong to that page alone.
            db.server.clearLog();
            ui::person::choose(d.PageControl1, conf.TabSheetConferencia);
            // This fragment picks out the query of the invoice's own divergences. It may be sent
            // more than once, so the last one is checked, and its console parameter must carry the
            // case's setting, for example "console=Integer 1".
            const QStringList notaPropria = enviadas(db.server, QStringLiteral("OR NOT EXISTS"));
            ASSERT_FALSE(notaPropria.isEmpty());
            EXPECT_TRUE(notaPropria.last().contains(
                QStringLiteral("console=Integer %1").arg(c.console), Qt::CaseInsensitive))
                << notaPropria.last().toStdString();

            db.server.clearLog();
            escolhe(conf.tbsDivergenciaCompra);
            const QStringList compra
                = enviadas(db.server, QStringLiteral("NORVA_MAT.NOTA_ENTRADA_OCORRENCIA O"));
            // Exactly one read with the console: a second would mean that the page loads twice.
            // Without it, the page change must send none.
            EXPECT_EQ(compra.size(), c.console == 1 ? 1 : 0);
            EXPECT_FALSE(conf.Q_Compra.Filtered());
            if (c.console == 1) {
                EXPECT_TRUE(compra.first().contains(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA=Float 1")))
                    << compra.first().toStdString();
                EXPECT_EQ(conf.b_EnviarAnalise.Enabled(), c.analiseHabilitada);
                EXPECT_EQ(conf.b_EnviarAnalise.Caption(), QString::fromUtf8(c.legenda));
            }

            db.server.clearLog();
            escolhe(conf.tbsDivergenciaResolvida);
            // The resolved items are opened only with the console; without it the dataset stays
            // closed even though its page was made active.
            EXPECT_EQ(conf.Q_ItensOcorencias.Active(), c.console == 1);
            if (c.console == 1) {
                const ui::GridDBTableView& v = conf.view_ItensOcorrencias;
                EXPECT_EQ(v.GroupedColumnCount(), 2);
                // Two occurrences, each with its situation, and the three items under them.
                EXPECT_EQ(v.RowCount(), 2 + 2 + 3);
            }
            d.Lista.Q_Nota_Entrada.Cancel();
            d.Close();
        });
    }
}

// The difference as shown, rounded halves to even, decides: -0,6 is a loss, -0,5 and -0,4 are not.
TEST_F(RecepcaoNota, AWeightDifferenceIsRedAndBoldOnlyWhenItRoundsBelowZero)
{
    // Rounding to whole numbers gives -1 for -0.6, 0 for -0.5 and -0.4, and -2 for -1.5. Rounding
    // halves away from zero would turn the second row red. The last field marks the row drawn
    // struck out, here only the third.
    db.detalhe.recepcao = { { 3101.0, QStringLiteral("3101 - CARNE"), QString(), -0.6, QStringLiteral("0") },
        { 3102.0, QStringLiteral("3102 - OSSO"), QString(), -0.5, QStringLiteral("0") },
        { 3103.0, QStringLiteral("3103 - SEBO"), QString(), -0.4, QStringLiteral("1") },
        { 3104.0, QStringLiteral("3104 - COURO"), QString(), -1.5, QStringLiteral("0") } };
    altera(1, [&](TF_Nota_Entrada_Detalhe_Novo& d) {
        DetalheNotaConferencia& c = d.Conferencia;
        c.abre();
        const struct {
            int linha;
            ui::TColor cor;
            bool negrito;
        } casos[] = { { 0, ui::clRed, true }, { 1, ui::clBlack, false }, { 2, ui::clBlack, false },
            { 3, ui::clRed, true } };
        for (const auto& caso : casos) {
            SCOPED_TRACE(caso.linha);
            // Set once a reception row was chosen: the selection keeps the row's own colours.
            d.Recepcao.itemRecepcaoSelect = true;
            // The cell's drawing is asked for by row and column, so colour and style are checked
            // without painting the grid.
            const ui::GridCellDraw cell
                = c.view_RecepcaoFisica.cellDraw(caso.linha, &c.RecepcaoFisicaDBDifPeso);
            EXPECT_EQ(cell.FontColor, caso.cor);
            EXPECT_EQ((cell.FontStyle & ui::fsBold) != 0, caso.negrito);
        }
        // The strike-out follows the row's mark and not its weight: the second row has the larger
        // loss but no mark, and the third is struck out in its product column.
        EXPECT_EQ(
            c.view_RecepcaoFisica.cellDraw(1, &c.RecepcaoFisicaDBDifPeso).FontStyle & ui::fsStrikeOut, 0u);
        EXPECT_NE(
            c.view_RecepcaoFisica.cellDraw(2, &c.RecepcaoFisicaDBProduto).FontStyle & ui::fsStrikeOut, 0u);
        d.Lista.Q_Nota_Entrada.Cancel();
        d.Close();
    });
}

// A divergence of type "O" is drawn red, the others black; the selected row white on dark blue.
TEST_F(RecepcaoNota, ADivergenceOfTypeOIsDrawnRed)
{
    db.detalhe.divergencias = { { 1.0, QStringLiteral("Preço divergente"), QStringLiteral("O") },
        { 1.0, QStringLiteral("Quantidade divergente"), QStringLiteral("N") } };
    altera(1, [&](TF_Nota_Entrada_Detalhe_Novo& d) {
        DetalheNotaConferencia& c = d.Conferencia;
        c.abre();
        ui::GridDBTableView& v = c.view_Conferencia;
        ASSERT_EQ(c.Q_Compra.RecordCount(), 2);
        // The focus on the second row: the first is drawn as it is, the second as the selection.
        c.Q_Compra.Last();
        EXPECT_EQ(v.cellDraw(0, v.Columns(0)).FontColor, ui::clRed);
        const ui::GridCellDraw selecionada = v.cellDraw(1, v.Columns(0));
        EXPECT_TRUE(selecionada.Selected);
        EXPECT_EQ(selecionada.FontColor, ui::clWhite);
        EXPECT_EQ(selecionada.Color, DetalheNotaRecepcao::kSelecao);
        // Moving the cursor to the first row frees the second from the selection colours, so its
        // own black can be seen.
        c.Q_Compra.First();
        EXPECT_EQ(v.cellDraw(1, v.Columns(0)).FontColor, ui::clBlack);
        d.Lista.Q_Nota_Entrada.Cancel();
        d.Close();
    });
}

// Adds the titles payable of the invoice to the reception script. A test sets how many there are
// before it asks for the protocol.
class ProtocoloNota : public RecepcaoNota {
protected:
    ProtocoloNota()
    {
        db.server.addHandler(
            QStringLiteral("FROM NORVA_MAT\\.NOTA_ENTRADA N, NORVA_FIN\\.V_TITULO_PAGAR T"), [this](Call&) {
                // The rows are built when the statement runs, not when the fixture is constructed,
                // so the number a test sets in its body is the one used.
                std::vector<Row> linhas;
                // Titles fall due 30 days apart: 7 June, 7 July and 6 August 2024 for three. Only
                // the first has a seller and a bank for the payee and a positive value, 700; the
                // others have nulls there and -500, which covers the optional lines and the
                // negative format.
                for (int i = 0; i < titulos; ++i)
                    linhas.push_back({ 9001.0 + i, QStringLiteral("DP"), 15010.0 + i,
                        QDateTime(QDate(2024, 6, 7).addDays(30 * i), QTime()),
                        QDateTime(QDate(2024, 5, 8), QTime()), 3.0, 3.0, QStringLiteral("001"),
                        QStringLiteral("34191.79001"), QStringLiteral("11.222.333/0001-81"), 501.0,
                        QStringLiteral("AGROPECUÁRIA BOA VISTA"), QStringLiteral("BOA VISTA"),
                        QStringLiteral("RUA DAS PALMEIRAS, 120"), QStringLiteral("CENTRO - PELOTAS/RS"),
                        QStringLiteral("NFE"), 1501.0, QDateTime(QDate(2024, 5, 8), QTime()),
                        QStringLiteral("COMPRA DE INSUMOS"), 1200.0, i == 0 ? 700.0 : -500.0,
                        QStringLiteral("Parcela %1").arg(i + 1),
                        i == 0 ? QVariant(QStringLiteral("CARLOS ROCHA")) : QVariant(),
                        i == 0 ? QVariant(QStringLiteral("001 - BANCO DO BRASIL")) : QVariant(),
                        QStringLiteral("1234"), QStringLiteral("5"), QStringLiteral("99887"),
                        QStringLiteral("0") });
                const auto texto = [](const char* n) { return db::Column { n, FieldType::String, 60 }; };
                const auto numero = [](const char* n) { return db::Column { n, FieldType::Float }; };
                const auto data = [](const char* n) { return db::Column { n, FieldType::DateTime }; };
                // Columns and row values are matched by position, so a column added, removed or
                // moved here needs the same change in the rows above.
                return Answer::result(
                    { numero("CHAVE"), texto("ESPECIE"), numero("TITULO"), data("VENCIMENTO"),
                        data("EMISSAO"), numero("CODIGO_EMPRESA"), numero("CODIGO_EMPRESA_LOCAL"),
                        texto("BANCO"), texto("NUMERO_TITULO_BANCO"), texto("CNPJ"),
                        numero("CODIGO_FORNECEDOR"), texto("RAZAO_SOCIAL"), texto("NOME_FANTASIA"),
                        texto("ENDERECO1"), texto("ENDERECO2"), texto("ESPECIE_NOTA"), numero("NOTA_ENTRADA"),
                        data("DATA_ENTRADA"), texto("CATEGORIA"), numero("VALOR_NOTA"),
                        numero("VALOR_TITULO"), texto("OBSERVACAO"), texto("NOME_VENDEDOR_FAV"),
                        texto("BANCO_FAV"), texto("AGENCIA_FAV"), texto("DIGITO_AGENCIA_FAV"),
                        texto("CONTA_FAV"), texto("DIGITO_CONTA_FAV") },
                    linhas);
            });
    }

    // Number of titles the script returns; 0 makes the protocol query come back empty.
    int titulos = 0;
};

// The count stays at its default of 0. The warning takes the place of the preview, and the query
// must be closed again on this path as well.
TEST_F(ProtocoloNota, WithoutTitlesThereIsNoProtocol)
{
    altera(1, [&](TF_Nota_Entrada_Detalhe_Novo& d) {
        host.expectMessage(QStringLiteral("Não existe Protocolo a ser impresso!"), ui::mrOk, ui::mtWarning);
        d.Recepcao.btnProtocoloClick(&d.btnProtocolo);
        EXPECT_FALSE(d.Recepcao.Q_Protocolo.Active());
        d.Lista.Q_Nota_Entrada.Cancel();
        d.Close();
    });
}

// Three titles: two protocols on the first A4 page, the second without its cut line; the payee's
// bank and seller only where the title has them; negative values in parentheses.
TEST_F(ProtocoloNota, EachTitlePrintsItsProtocolTwoToAPage)
{
    titulos = 3;
    QString paginas;
    altera(1, [&](TF_Nota_Entrada_Detalhe_Novo& d) {
        host.expectForm(QStringLiteral("TF_Preview"), [&](ui::Form& form) {
            auto& preview = static_cast<TF_Preview&>(form);
            // Three titles at two to a page need two pages, the second holding a single protocol.
            EXPECT_EQ(preview.ppViewer1.PageCount(), 2);
            // The pages are copied out as text while the preview is still open; the comparison
            // runs after both forms are closed.
            paginas = preview.ppViewer1.document().dump();
            ui::person::click(preview.B_Sair);
        });
        d.Recepcao.btnProtocoloClick(&d.btnProtocolo);
        EXPECT_FALSE(d.Recepcao.Q_Protocolo.Active());
        d.Lista.Q_Nota_Entrada.Cancel();
        d.Close();
    });
    QFile golden(QStringLiteral(NORVA_TEST_DATA "/protocolo_pagamento.txt"));
    // With the environment variable set, the expected file is rewritten from this run and nothing
    // is compared. If it cannot be opened for writing, the test falls back to the comparison.
    if (qEnvironmentVariableIsSet("NORVA_UPDATE_GOLDEN") && golden.open(QIODevice::WriteOnly))
        golden.write(paginas.toUtf8());
    else {
        ASSERT_TRUE(golden.open(QIODevice::ReadOnly)) << golden.fileName().toStdString();
        EXPECT_EQ(paginas, QString::fromUtf8(golden.readAll()));
    }
}

} // namespace
