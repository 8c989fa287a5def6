// The outgoing-invoice detail form opened from the list over a scripted server, driven as a clerk
// drives it: what the opening locks and shows, the save in one transaction, the close question,
// the transport and values tabs with the discounts, and the category and reference rules.

#include "sales/invoices/tests/DetalheNotaSaidaTeste.h"

namespace {

using namespace notas_saida_teste;
using ui::mrOk;
namespace person = ui::person;

// The opening's rules, one row per case, with the controls' states read back.
TEST_F(DetalheNotaSaida, OpeningLocksTheHeaderAndAppliesEachRule)
{
    // The first six members set up the scripted scenario and the last two hold the expected
    // result. The value edits follow direito: 1.0 enables them, while 0.0 and a null both leave
    // them disabled, so a missing right counts as a refusal.
    const struct Caso {
        bool arquivoTexto;
        const char* metodo;
        const char* ramo;
        QList<double> relacionamentos;
        QVariant direito;
        double utilizaNfe;
        bool propriedade;
        bool valores;
    } casos[] = {
        { false, "METODO_B", "FRIG", {}, 1.0, 0, false, true },
        { true, "METODO_C", "FRIG", { 5 }, 0.0, 1, true, false },
        { false, "METODO_A", "FRIG", { 5 }, QVariant(), 0, false, false },
        { false, "METODO_A", "OUTRO", { 9 }, 1.0, 1, true, true },
        { false, "METODO_B", "AGRI", {}, 1.0, 0, true, true },
        { false, "METODO_B", "SOAP", { 9 }, 1.0, 0, false, true },
    };
    abreLista();
    // The list is opened once and stays open. The scenario has to be changed before altera opens
    // the detail, because the form takes its rules from the server while it opens and the checks
    // run inside that opening.
    for (const Caso& c : casos) {
        SCOPED_TRACE(QStringLiteral("%1 %2")
                         .arg(QString::fromLatin1(c.metodo), QString::fromLatin1(c.ramo))
                         .toStdString());
        cenario.arquivoTextoNfe = c.arquivoTexto;
        cenario.metodo = QString::fromLatin1(c.metodo);
        cenario.ramo = QString::fromLatin1(c.ramo);
        cenario.relacionamentos = c.relacionamentos;
        cenario.alterarValorNota = c.direito;
        cenario.utilizaNfe = c.utilizaNfe;
        altera([&](TF_NotasFiscaisDetalhe& d) {
            EXPECT_EQ(d.Caption(), QStringLiteral("Detalhes Nota Fiscal"));
            EXPECT_EQ(d.DBEdit_ChaveAcessoNFe.ReadOnly(), c.arquivoTexto);
            // c.metodo is a char pointer, so it is turned into a std::string to compare the text
            // and not the address. The captions go through fromUtf8 because of the accent in
            // "Cálculo"; the plain ASCII codes above can use fromLatin1.
            EXPECT_EQ(d.Label16.Caption(),
                QString::fromUtf8(
                    std::string(c.metodo) == "METODO_C" ? "Base de Cálculo Frete" : "Valor Frete"));
            EXPECT_EQ(d.panel_propriedade.Visible(), c.propriedade);
            // The header grows by exactly the room of the property panel: 128 without it, 148 with
            // it.
            EXPECT_EQ(d.Panel1.Height(), c.propriedade ? 148 : 128);
            EXPECT_EQ(d.DBEdit40.Enabled(), c.valores);
            EXPECT_EQ(d.DBEdit41.Enabled(), c.valores);
            // Adding and removing taxation are locked together when utilizaNfe is 1, as in the
            // second and fourth rows.
            EXPECT_EQ(d.btnAdicionaTributacao.Enabled(), c.utilizaNfe != 1);
            EXPECT_EQ(d.btnExcluiTributacao.Enabled(), c.utilizaNfe != 1);
            // The header, the dates and the freight value and rate never change here.
            EXPECT_FALSE(d.Panel1.Enabled());
            EXPECT_FALSE(d.DBDateEdit1.Enabled());
            EXPECT_FALSE(d.DBEdit13.Enabled());
            EXPECT_FALSE(d.DBEdit29.Enabled());
            EXPECT_EQ(d.PageControl1.ActivePage(), &d.TbCorpoNota);
            // The two item tabs exclude each other: here the billing items show and the standalone
            // items stay hidden.
            EXPECT_TRUE(d.tbItensFaturamento.TabVisible());
            EXPECT_FALSE(d.tbItensAvulsa.TabVisible());
            EXPECT_EQ(d.Label_Cliente.Caption(), QStringLiteral("Cliente"));
            d.Close();
        });
    }
    EXPECT_TRUE(erros.isEmpty()) << erros.join(u'\n').toStdString();
}

TEST_F(DetalheNotaSaida, AReturnShowsTheSupplier)
{
    // Invoice 5002 is the return. The edits are the same controls as for a customer; the opening
    // points them at the supplier's columns, so both the label and the DataField have to change
    // together.
    abreLista(5002);
    altera([&](TF_NotasFiscaisDetalhe& d) {
        EXPECT_EQ(d.Label_Cliente.Caption(), QStringLiteral("Fornecedor"));
        EXPECT_EQ(d.DBEdit5.DataField(), QStringLiteral("CODIGO_FORNECEDOR"));
        EXPECT_EQ(d.DBText2.DataField(), QStringLiteral("RAZAO_SOCIAL_FORNECEDOR"));
        d.Close();
    });
    EXPECT_TRUE(erros.isEmpty()) << erros.join(u'\n').toStdString();
}

TEST_F(DetalheNotaSaida, NatureOfNonTaxedRevenueByTaxTypeAndZeroRate)
{
    // The text is a regular expression, hence the escaped dots. The handler answers from the bound
    // parameter, so one registration serves all the codes tried below.
    server.addHandler(
        QStringLiteral("FROM NORVA_FIS\\.SITUACAO_TRIBUTARIA_PIS_COFINS WHERE CODIGO = :1"), [](Call& call) {
            // Each pair is in the order of the two result columns: "04" is type 1 with the
            // zero-rate flag, "06" is type 2 without it, "01" is type 1 without it.
            static const QMap<QString, std::pair<double, double>> situacoes { { "04", { 1, 1 } },
                { "06", { 2, 0 } }, { "01", { 1, 0 } } };
            std::vector<std::vector<QVariant>> linhas;
            const QString codigo = call.value(QStringLiteral("1")).toString();
            // A code outside the map must give a result with columns and no row. Without this
            // check "99" would come back as a row of zeros, and the no-row path would go untested.
            if (situacoes.contains(codigo))
                linhas.push_back({ situacoes[codigo].first, situacoes[codigo].second });
            return Answer::result({ { "CODIGO_TIPO_TRIBUTACAO", FieldType::Float },
                                      { "TRIBUTADO_ALIQUOTA_ZERO", FieldType::Float } },
                linhas);
        });
    abreLista();
    altera([&](TF_NotasFiscaisDetalhe& d) {
        // "04" gets "O" through the zero-rate flag and "06" through type 2, so each condition is
        // enough alone. "01" meets neither, and "99" has no row; both give "N".
        const std::pair<const char*, const char*> casos[]
            = { { "04", "O" }, { "06", "O" }, { "01", "N" }, { "99", "N" }, { "", "N" } };
        for (const auto& [codigo, esperado] : casos)
            EXPECT_EQ(
                d.obrigaNaturezaReceitaNTributada(QString::fromLatin1(codigo)), QString::fromLatin1(esperado))
                << codigo;
        d.Close();
    });
    // 0.125 and 0.375 are exact in binary, so they are true ties and go to the even digit: 0.12
    // and 0.38.
    EXPECT_DOUBLE_EQ(TF_NotasFiscaisDetalhe::ArredondaValores(0.125, 2), 0.12);
    EXPECT_DOUBLE_EQ(TF_NotasFiscaisDetalhe::ArredondaValores(0.375, 2), 0.38);
    // The double nearest to 2.675 lies slightly below it, so rounding the raw binary value would
    // give 2.67. Expecting 2.68 requires the rounding to work on the decimal value, where the tie
    // goes to the even 8.
    EXPECT_DOUBLE_EQ(TF_NotasFiscaisDetalhe::ArredondaValores(2.675, 2), 2.68);
}

// The observations and the list's update in one transaction; marked rows of the list are not
// written.
TEST_F(DetalheNotaSaida, SaveWritesTheRowAndItsObservationsInOneTransaction)
{
    abreLista();
    // All rows are marked first, so that the transaction checked below would show any write caused
    // by a mark. Locate then makes 5001 the current row for the detail form.
    person::click(lista->btnSelecionarTodos);
    ASSERT_TRUE(lista->MainTable.Locate(QStringLiteral("NOTA_SAIDA"), 5001.0));
    // The log is emptied after the list is open, so the statements compared below are those of the
    // detail form alone.
    server.clearLog();
    altera([&](TF_NotasFiscaisDetalhe& d) {
        person::click(d.DBMemoCorpo);
        person::type(d.DBMemoCorpo, QStringLiteral("Entregar pela manhã"));
        person::click(d.B_Grava);
    });
    EXPECT_TRUE(erros.isEmpty()) << erros.join(u'\n').toStdString();
    // The observations go first, in their own UPDATE, and the list's row second. When no
    // observation was typed the first statement is absent, as the discount test below shows.
    EXPECT_EQ(transacao(),
        "START TRANSACTION | UPDATE /*PRG #6751*/ NORVA_MAT.NOTA_SAIDA NS | "
        "UPDATE /*PRG #6751*/ NORVA_MAT.Nota_Saida SET | COMMIT");
    // The text is read from the server's table and not from the form, which proves that it was
    // stored and not merely displayed.
    EXPECT_EQ(server.table(QStringLiteral("NOTA_SAIDA"))
                  .value(0, QStringLiteral("OBSERVACOES_CORPO"))
                  .toString()
                  .toStdString(),
        "Entregar pela manhã");
    // After the commit the list may hold no cached change, the marks included; a leftover could go
    // out with a later save.
    EXPECT_FALSE(lista->MainTable.UpdatesPending());
}

// A failing update rolls the observation back with it; the row is back in edit, the form open.
TEST_F(DetalheNotaSaida, AFailedSaveWritesNothingAndKeepsTheRowInEdit)
{
    // SET must directly follow the table name, so the pattern misses the observations' "NOTA_SAIDA
    // NS" statement. That one succeeds first and the second fails, which leaves something for the
    // rollback to undo.
    server.addError(QStringLiteral("^UPDATE /\\*PRG #6751\\*/ NORVA_MAT\\.Nota_Saida SET"),
        QStringLiteral("ORA-20001: Nota bloqueada"));
    abreLista();
    server.clearLog();
    altera([&](TF_NotasFiscaisDetalhe& d) {
        person::type(d.DBMemoCorpo, QStringLiteral("Nova observação"));
        person::click(d.B_Grava);
        // The server's error is collected in erros and does not leave the click, so these checks
        // still run with the form open.
        EXPECT_TRUE(d.Showing());
        EXPECT_EQ(lista->MainTable.State(), db::DataSetState::Edit);
        // The row is still in edit, so closing asks the question. The answer has to be registered
        // before Close, since the question appears during that call.
        host.expectMessage(QStringLiteral("Dados alterados. Deseja gravar o registro?"), ui::mrNo);
        d.Close();
    });
    ASSERT_EQ(erros.size(), 1);
    EXPECT_TRUE(erros.front().contains(QStringLiteral("ORA-20001"))) << erros.front().toStdString();
    EXPECT_TRUE(transacao().ends_with("ROLLBACK")) << transacao();
    EXPECT_EQ(commits(), 0);
    // The column was null before the save. Null here shows that the observation already sent was
    // undone and not just left uncommitted in the log.
    EXPECT_TRUE(
        server.table(QStringLiteral("NOTA_SAIDA")).value(0, QStringLiteral("OBSERVACOES_CORPO")).isNull());
}

// The close question's three answers; the database validates the invoice after a taxation change
// whatever the answer.
TEST_F(DetalheNotaSaida, CloseQuestionAndTheValidationAfterATaxationChange)
{
    abreLista();
    // resposta is the button pressed, fecha whether the form ends on it, and grava whether the row
    // is committed. Only Yes commits, and only Cancel keeps the form open.
    const struct {
        int resposta;
        bool fecha;
        bool grava;
    } casos[] = { { ui::mrYes, true, true }, { ui::mrNo, true, false }, { ui::mrCancel, false, false } };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.resposta);
        server.clearLog();
        altera([&](TF_NotasFiscaisDetalhe& d) {
            // The flag is set directly, without going through the taxation buttons. The typing on
            // the next line is a separate change: it puts the row in edit, which is what raises
            // the question.
            d.alterou_tributacao = true;
            person::type(d.DBEdit20, QStringLiteral("BOI"));
            host.expectMessage(QStringLiteral("Dados alterados. Deseja gravar o registro?"), c.resposta);
            d.Close();
            // A modal result other than zero means that the form is ending; after Cancel it must
            // still be zero.
            EXPECT_EQ(d.ModalResult() != 0, c.fecha);
            // After Cancel the form is still open, so a second close answered No is needed to let
            // altera return and the next case start.
            if (!c.fecha) {
                host.expectMessage(QStringLiteral("Dados alterados. Deseja gravar o registro?"), ui::mrNo);
                d.Close();
            }
        });
        EXPECT_EQ(commits(), c.grava ? 1 : 0);
        // The validation runs once for each attempt to close. Yes and No take one attempt; Cancel
        // takes two, the refused close and the one after it, hence 2.
        EXPECT_EQ(server.statements(QStringLiteral("VALIDAR_NOTA")).size(), c.fecha ? 1u : 2u);
    }
    EXPECT_TRUE(erros.isEmpty()) << erros.join(u'\n').toStdString();
}

TEST_F(DetalheNotaSaida, FreightModalitiesFollowTheLayoutVersion)
{
    abreLista();
    // Version "4.00" offers nine modalities and "3.10" six. An invoice without a version is
    // treated as "3.10", so it also gets six.
    const std::pair<QVariant, int> casos[]
        = { { QStringLiteral("4.00"), 9 }, { QStringLiteral("3.10"), 6 }, { QVariant(), 6 } };
    for (const auto& [versao, quantas] : casos) {
        cenario.versaoXml = versao;
        altera([&](TF_NotasFiscaisDetalhe& d) {
            EXPECT_EQ(d.Q_ModalidadeFrete.RecordCount(), quantas) << versao.toString().toStdString();
            d.Close();
        });
    }
    // The last opening was the one with the null version. Its bound parameter being "3.10" shows
    // that the default is applied before the query is sent. This is read before the next opening
    // adds another such statement.
    const auto parametro = server.statements(QStringLiteral("MODALIDADE_FRETE_NFE")).back().params;
    EXPECT_EQ(parametro.front().value.toString(), QStringLiteral("3.10"));
    altera([&](TF_NotasFiscaisDetalhe& d) {
        person::choose(d.PageControl1, d.tbTransporte);
        // The stored freight type is not simply the modality's number: 0 is stored as "C", while 9
        // is stored as "9".
        person::choose(d.DBLookupComboBox2, QStringLiteral("0 - Modalidade 0"));
        EXPECT_EQ(
            lista->MainTable.FieldByName(QStringLiteral("TIPO_FRETE"))->AsString(), QStringLiteral("C"));
        person::choose(d.DBLookupComboBox2, QStringLiteral("9 - Modalidade 9"));
        EXPECT_EQ(
            lista->MainTable.FieldByName(QStringLiteral("TIPO_FRETE"))->AsString(), QStringLiteral("9"));
        host.expectMessage(QStringLiteral("Dados alterados. Deseja gravar o registro?"), ui::mrNo);
        d.Close();
    });
}

// The totals come from the stored rows, "Especial" left out; an edited discount is written with
// the invoice and the total read again; the type keys and the kept "SF" type.
TEST_F(DetalheNotaSaida, AnEditedDiscountIsStoredAndTheTotalsReadAgain)
{
    abreLista();
    server.clearLog();
    altera([&](TF_NotasFiscaisDetalhe& d) {
        EXPECT_EQ(d.DBText5.Caption(), QStringLiteral("35,00"));
        EXPECT_TRUE(d.DBGrid3.Enabled());
        // The steps below work on the first and the last discount, so the test stops here if the
        // three rows are not there. The ASSERT leaves only this lambda, not the whole test.
        ASSERT_EQ(d.Q_Desconto_Nota.RecordCount(), 3);
        person::choose(d.PageControl1, d.tbValores);
        // "x" changes nothing, "t" sets "Troca"; a key in another column is left alone.
        d.DBGrid3.SetSelectedIndex(0);
        person::press(d.DBGrid3, QStringLiteral("x"));
        EXPECT_EQ(d.Q_Desconto_Nota.FieldByName(QStringLiteral("DESCRICAO_TIPO"))->AsString(), "Concedido");
        person::press(d.DBGrid3, QStringLiteral("t"));
        EXPECT_EQ(d.Q_Desconto_Nota.FieldByName(QStringLiteral("DESCRICAO_TIPO"))->AsString(), "Troca");
        // No Edit() is needed here because the accepted "t" already put the row in edit. The last
        // row, which receives no key, has to call Edit() itself.
        d.Q_Desconto_Nota.FieldByName(QStringLiteral("VALOR"))->SetAsFloat(40);
        d.Q_Desconto_Nota.Post();
        // The key changed only the description; the stored code is checked after Post, where
        // "Troca" has become "TR".
        EXPECT_EQ(d.Q_Desconto_Nota.FieldByName(QStringLiteral("TIPO"))->AsString(), "TR");
        // On the last row only the value changes. Its type "SF" must survive the Post, which would
        // be lost if the code were always derived again from the description.
        d.Q_Desconto_Nota.Last();
        d.Q_Desconto_Nota.Edit();
        d.Q_Desconto_Nota.FieldByName(QStringLiteral("VALOR"))->SetAsFloat(6);
        d.Q_Desconto_Nota.Post();
        EXPECT_EQ(d.Q_Desconto_Nota.FieldByName(QStringLiteral("TIPO"))->AsString(), "SF");
        person::click(d.B_Grava);
    });
    EXPECT_TRUE(erros.isEmpty()) << erros.join(u'\n').toStdString();
    // The invoice's own UPDATE comes first, then one UPDATE for each edited discount. Three
    // discounts exist and two were edited, so the untouched middle row must not appear.
    EXPECT_EQ(transacao(),
        "START TRANSACTION | UPDATE /*PRG #6751*/ NORVA_MAT.Nota_Saida SET | "
        "UPDATE /*PRG #6753*/ NORVA_MAT.Nota_Saida_Desconto SET | "
        "UPDATE /*PRG #6753*/ NORVA_MAT.Nota_Saida_Desconto SET | COMMIT");

    EXPECT_EQ(
        server.table(QStringLiteral("DESCONTO")).value(0, QStringLiteral("TIPO")).toString().toStdString(),
        "TR");
    EXPECT_EQ(valorNaTabela("DESCONTO", 0, "VALOR"), 40.0);
    EXPECT_EQ(
        server.table(QStringLiteral("DESCONTO")).value(2, QStringLiteral("TIPO")).toString().toStdString(),
        "SF");
    // The totals were read again after the commit.
    const auto totais = server.statements(QStringLiteral("TOTAL_NOTA"));
    // One read belongs to the opening, which came after clearLog, and one follows the commit.
    ASSERT_EQ(totais.size(), 2u);
}

TEST_F(DetalheNotaSaida, WithoutDiscountsTheGridAndItsButtonAreDisabled)
{
    abreLista(5002);
    altera([&](TF_NotasFiscaisDetalhe& d) {
        // With no discount rows there is nothing to edit, so the grid and its button are locked,
        // and the total shows as "0,00" rather than blank.
        EXPECT_FALSE(d.DBGrid3.Enabled());
        EXPECT_FALSE(d.b_modifica_desconto.Enabled());
        EXPECT_EQ(d.DBText5.Caption(), QStringLiteral("0,00"));
        d.Close();
    });
}

// Both flags set, each alone, none: the panels, the height, the coupon columns and the tab.
TEST_F(DetalheNotaSaida, TheCategoryChoosesThePanelsAndClearsTheCoupon)
{
    // The first category flag brings the reference panel and the fourth the coupon panel; with
    // both set the reference wins. The coupon panel adds 40 to the height, 701 to 741. The coupon
    // columns are cleared in each case where its panel is hidden.
    const struct {
        CategoriaPedido categoria;
        int altura;
        bool referencia;
        bool cupom;
        bool documentos;
        bool cupomLimpo;
    } casos[] = {
        { { 1, 0, 0, 1, 0 }, 701, true, false, false, true },
        { { 1, 0, 0, 0, 0 }, 701, true, false, false, true },
        { { 0, 0, 0, 1, 0 }, 741, false, true, false, false },
        { { 0, 1, 1, 0, 1 }, 701, false, false, true, true },
    };
    // The invoice is tied to category 10 once, as the list opens. The loop then changes only what
    // category 10 means.
    abreLista(5001, [](db::scripted::Table& notas) {
        notas.setValue(0, QStringLiteral("SEQUENCIAL_CATEGORIA_PEDIDO"), 10.0);
    });
    for (const auto& c : casos) {
        cenario.categorias[10] = c.categoria;
        // The coupon number and the PDV code are filled again before each opening. Otherwise the
        // columns could be empty from the start, and the test could not tell a clearing from a
        // missing value.
        lista->MainTable.Edit();
        lista->MainTable.FieldByName(QStringLiteral("NUMERO_CUPOM_FISCAL"))->SetAsFloat(321);
        lista->MainTable.FieldByName(QStringLiteral("CODIGO_PDV"))->SetAsString(QStringLiteral("07"));
        lista->MainTable.Post();
        altera([&](TF_NotasFiscaisDetalhe& d) {
            EXPECT_EQ(d.Height(), c.altura);
            EXPECT_EQ(d.PainelNotaReferencia.Visible(), c.referencia);
            EXPECT_EQ(d.PainelCupomFiscal.Visible(), c.cupom);
            EXPECT_EQ(d.TabDocumentosReferenciados.TabVisible(), c.documentos);
            EXPECT_EQ(d.NFE_transferencia_icms, c.categoria.transferenciaIcms);
            EXPECT_EQ(
                lista->MainTable.FieldByName(QStringLiteral("NUMERO_CUPOM_FISCAL"))->IsNull(), c.cupomLimpo);
            EXPECT_EQ(lista->MainTable.FieldByName(QStringLiteral("CODIGO_PDV"))->IsNull(), c.cupomLimpo);
            EXPECT_EQ(
                lista->MainTable.FieldByName(QStringLiteral("GERA_ESTORNO_DEB_IND_DEVOLUCAO"))->AsFloat(),
                c.categoria.geraEstorno);
            // The opening itself may have changed the row, for example by clearing the coupon. The
            // answer is registered only when there is something to ask about, so that no expected
            // message is left unused.
            if (detailgrid::DadosAlterados(lista->MainTable))
                host.expectMessage(QStringLiteral("Dados alterados. Deseja gravar o registro?"), ui::mrNo);
            d.Close();
        });
        // Drops the coupon values posted above and whatever the opening changed, so the next case
        // starts from the stored row.
        lista->MainTable.CancelUpdates();
    }
    EXPECT_TRUE(erros.isEmpty()) << erros.join(u'\n').toStdString();
}

// The customer's CGC goes bound under key 0; the dialog's size comes back also when the lookup
// fails.
TEST_F(DetalheNotaSaida, ReferenceLookupBindsTheCgcAndRestoresTheDialog)
{
    server.addResult(QStringLiteral("^SELECT CGC FROM NORVA_FIN\\.CLIENTE WHERE CODIGO_CLIENTE = :1"),
        { { "CGC", FieldType::String } }, { { QStringLiteral("11.222.333/0001-81") } });
    // The failure is planted in the lookup's own query, after the CGC has been fetched, so the
    // dialog's size has to be restored on the error path.
    server.addError(QStringLiteral("PRG#4331\\*/ N\\.ESPECIE \"Espécie\""),
        QStringLiteral("ORA-00942: tabela inexistente"));
    cenario.categorias[10] = { 1, 0, 0, 0, 0 };
    abreLista(5001, [](db::scripted::Table& notas) {
        notas.setValue(0, QStringLiteral("SEQUENCIAL_CATEGORIA_PEDIDO"), 10.0);
    });
    TF_PesquisaGlobal5& dialogo = *F_PesquisaGlobal5;
    // The dialog is shared through a global pointer and outlives this form, so a size left changed
    // would carry over to its next user. Both sizes are taken before the click.
    const int altura = dialogo.Height();
    const int largura = dialogo.Width();
    altera([&](TF_NotasFiscaisDetalhe& d) {
        person::click(d.B_Nota_Referencia);
        d.Close();
    });
    ASSERT_EQ(erros.size(), 1);
    EXPECT_TRUE(erros.front().contains(QStringLiteral("ORA-00942"))) << erros.front().toStdString();
    EXPECT_EQ(dialogo.Height(), altura);
    EXPECT_EQ(dialogo.Width(), largura);
    // The CGC reaches the query through a row in this table and not as text inside the SQL.
    // Exactly one row may exist under key 0; a second would widen the search.
    const auto& clausula = server.table(QStringLiteral("CLAUSULA_IN"));
    const auto chave0 = clausula.find(QStringLiteral("CHAVE"), 0.0);
    ASSERT_EQ(chave0.size(), 1u);
    EXPECT_EQ(clausula.value(chave0[0], QStringLiteral("CARACTER")).toString(), "11.222.333/0001-81");
    const auto cgc = server.statements(QStringLiteral("^SELECT CGC FROM NORVA_FIN\\.CLIENTE"));
    ASSERT_EQ(cgc.size(), 1u);
    // This 10 is the customer's code bound to :1, not the category 10 set up above.
    EXPECT_EQ(cgc[0].params[0].value.toString(), QStringLiteral("10"));
}

// A typed reference not found and an ECF of another company, with their texts.
TEST_F(DetalheNotaSaida, TypedReferenceAndEcfRefusals)
{
    // Both lookups answer with their columns but no row. That is the "not found" path, which
    // differs from a failing query.
    server.addResult(QStringLiteral("WHERE N\\.NOTA_SAIDA = :NOTA_SAIDA"),
        { { "ESPECIE", FieldType::String }, { "SERIE", FieldType::String },
            { "NOTA_SAIDA", FieldType::Float }, { "ID_NOTA_FISCAL", FieldType::Float },
            { "DATA_EMISSAO", FieldType::DateTime } },
        {});
    server.addResult(QStringLiteral("P\\.SEQUENCIAL_PDV, P\\.NOME FROM NORVA_FIN\\.PDV"),
        { { "SEQUENCIAL_PDV", FieldType::Float }, { "NOME", FieldType::String } }, {});
    cenario.categorias[10] = { 1, 0, 0, 0, 0 };
    abreLista(5001, [](db::scripted::Table& notas) {
        notas.setValue(0, QStringLiteral("SEQUENCIAL_CATEGORIA_PEDIDO"), 10.0);
    });
    altera([&](TF_NotasFiscaisDetalhe& d) {
        // Species and series are given values so that the later check can tell whether emptying
        // the reference kept them.
        lista->MainTable.FieldByName(QStringLiteral("ESPECIE_REFERENCIADA"))
            ->SetAsString(QStringLiteral("NF"));
        lista->MainTable.FieldByName(QStringLiteral("SERIE_REFERENCIADA"))->SetAsString(QStringLiteral("1"));
        host.expectMessage(QStringLiteral("Nota de Referência não encontrada!"), mrOk, ui::mtInformation);
        // Filling the edit is not enough: the lookup runs when the focus leaves it, so the
        // expected message is registered first and the focus moved last.
        person::fill(d.DBEdtNotaRef, QStringLiteral("4999"));
        person::focus(d.DBEdit27);
        // Emptied, the reference loses its id and date but keeps species and series.
        lista->MainTable.FieldByName(QStringLiteral("ID_NOTA_FISCAL_REFERENCIA"))->SetAsFloat(9);
        person::fill(d.DBEdtNotaRef, QString());
        person::focus(d.DBEdit27);
        EXPECT_TRUE(lista->MainTable.FieldByName(QStringLiteral("ID_NOTA_FISCAL_REFERENCIA"))->IsNull());
        EXPECT_EQ(lista->MainTable.FieldByName(QStringLiteral("ESPECIE_REFERENCIADA"))->AsString(), "NF");

        // The name is planted beside the code so that its clearing after the refusal can be seen.
        lista->MainTable.FieldByName(QStringLiteral("CODIGO_PDV"))->SetAsString(QStringLiteral("99"));
        lista->MainTable.FieldByName(QStringLiteral("NOME_PDV"))->SetAsString(QStringLiteral("Caixa"));
        host.expectMessage(QStringLiteral("ATENÇÃO: Equipamento ECF não cadastro. Por favor verifique!"),
            mrOk, ui::mtWarning);
        // The exit handler is called directly so that the Abort can be caught here. Abort stops
        // the exit silently after the warning, which is why erros must still be empty at the end.
        EXPECT_THROW(d.DBEdit8Exit(&d.DBEdit8), ui::Abort);
        EXPECT_TRUE(lista->MainTable.FieldByName(QStringLiteral("NOME_PDV"))->IsNull());
        host.expectMessage(QStringLiteral("Dados alterados. Deseja gravar o registro?"), ui::mrNo);
        d.Close();
    });
    ASSERT_EQ(erros.size(), 0) << erros.join(u'\n').toStdString();
    const auto pdv = server.statements(QStringLiteral("FROM NORVA_FIN\\.PDV P WHERE"));
    ASSERT_EQ(pdv.size(), 1u);
    EXPECT_EQ(pdv[0].params[0].value.toString(), QStringLiteral("1"));
}

// F3 on the carrier asks the lookup with "Iniciado" on its first column; the chosen code goes to
// the invoice and the exit fills the name. A cancelled lookup changes nothing.
TEST_F(DetalheNotaSaida, CarrierLookupFillsTheCodeAndTheName)
{
    server.addResult(QStringLiteral("FROM NORVA_VEN\\.Transportadora T"),
        { { "Razão Social", FieldType::String }, { "Código", FieldType::Float } },
        { { QStringLiteral("Transportes Pantanal"), 12.0 }, { QStringLiteral("Rodo Cargas"), 14.0 } });
    abreLista();
    altera([&](TF_NotasFiscaisDetalhe& d) {
        person::choose(d.PageControl1, d.tbTransporte);
        // The cancelled lookup runs first, while the carrier is still null, so any value written
        // by it would show.
        host.expectForm(QStringLiteral("TF_PesquisaGlobal5"), ui::mrCancel);
        person::press(d.DBEdit12, QStringLiteral("F3"));
        EXPECT_TRUE(lista->MainTable.FieldByName(QStringLiteral("SEQUENCIAL_TRANSPORTADORA"))->IsNull());
        // This time the dialog gets a script in place of a fixed answer. Code 14 is the second
        // row, so the test fails if the form merely takes the first one.
        host.expectForm(QStringLiteral("TF_PesquisaGlobal5"), [this](ui::Form&) {
            EXPECT_EQ(pesquisa.ComboBox2.Text(), QStringLiteral("Iniciado"));
            ASSERT_TRUE(pesquisa.Query.Locate(QStringLiteral("Código"), 14.0));
            person::click(pesquisa.B_OK);
        });
        person::press(d.DBEdit12, QStringLiteral("F3"));
        EXPECT_EQ(lista->MainTable.FieldByName(QStringLiteral("SEQUENCIAL_TRANSPORTADORA"))->AsFloat(), 14.0);
        // The lookup's row for 14 reads "Rodo Cargas", yet the expected name is "Descrição 14".
        // The name therefore comes from the exit's own query by code, not from the row chosen in
        // the dialog.
        EXPECT_EQ(lista->MainTable.FieldByName(QStringLiteral("RAZAO_SOCIAL_TRANSPORTADORA"))->AsString(),
            QStringLiteral("Descrição 14"));
        host.expectMessage(QStringLiteral("Dados alterados. Deseja gravar o registro?"), ui::mrNo);
        d.Close();
    });
    EXPECT_TRUE(erros.isEmpty()) << erros.join(u'\n').toStdString();
}

// The ICMS service: the procedure's inputs in their order, the flags as 1 or 0, the invoice's
// ICMS-transfer flag, and the six values written back.
TEST_F(DetalheNotaSaida, IcmsCalculationRunsTheProcedureAndReadsItsValuesBack)
{
    // The base is returned as a copy of the goods value received. The 100 checked later thus
    // proves both that the input was bound and that the output was read back.
    server.addHandler(QStringLiteral("NORVA_MAT\\.PKG_NOTA_ENTRADA\\.CALCULOICMS"), [](Call& call) {
        call.setOutValue(QStringLiteral("p_aliquota_icms"), 12.0);
        call.setOutValue(QStringLiteral("p_reducao_icms"), 0.0);
        call.setOutValue(
            QStringLiteral("p_base_calculo_icms"), call.value(QStringLiteral("p_valor_mercadoria")));
        call.setOutValue(QStringLiteral("p_valor_desconto"), 1.5);
        call.setOutValue(QStringLiteral("p_despesas_acessorias_item"), 0.0);
        call.setOutValue(QStringLiteral("p_valor_icms_nfe"), 12.0);
        return Answer::affected(0);
    });
    // The third flag marks the category as an ICMS transfer; it must arrive as
    // p_transferencia_icms although CalculoIcms is not given it as an argument.
    cenario.categorias[10] = { 0, 0, 1, 0, 0 };
    abreLista(5001, [](db::scripted::Table& notas) {
        notas.setValue(0, QStringLiteral("SEQUENCIAL_CATEGORIA_PEDIDO"), 10.0);
    });
    altera([&](TF_NotasFiscaisDetalhe& d) {
        TF_NotasFiscaisDetalhe::ValoresIcms v;
        // The rate travels both ways: 7 goes in, as the bound parameters show at the end, and the
        // procedure's 12 replaces it in v.
        v.p_aliquota_icms = 7;
        // The arguments are positional, so their order matters: 100 is the goods value, 10 the
        // freight, true the update of the base and false the update of the tax value.
        d.CalculoIcms(3, 100, 1000, 0, 10, 0, 1, true, false, v);
        EXPECT_EQ(v.p_aliquota_icms, 12.0);
        EXPECT_EQ(v.p_base_calculo_icms, 100.0);
        EXPECT_EQ(v.p_valor_desconto, 1.5);
        EXPECT_EQ(v.p_valor_icms_nfe, 12.0);
        d.Close();
    });
    const auto chamadas = server.statements(QStringLiteral("CALCULOICMS"));
    ASSERT_EQ(chamadas.size(), 1u);
    // The parameters are gathered by name so that each check below states which input it means.
    // The booleans arrive as numbers, true as 1 and false as 0.
    QMap<QString, QVariant> valores;
    for (const db::BoundParam& p : chamadas[0].params)
        valores[p.name] = p.value;
    EXPECT_EQ(valores.value(QStringLiteral("p_atualiza_base")).toDouble(), 1.0);
    EXPECT_EQ(valores.value(QStringLiteral("p_atualiza_valor_imposto")).toDouble(), 0.0);
    EXPECT_EQ(valores.value(QStringLiteral("p_transferencia_icms")).toDouble(), 1.0);
    EXPECT_EQ(valores.value(QStringLiteral("p_aliquota_icms")).toDouble(), 7.0);
    EXPECT_EQ(valores.value(QStringLiteral("p_valor_frete")).toDouble(), 10.0);
}

} // namespace
