// The header of the incoming-invoice detail form over a scripted database: the nature of
// operation's state rules, the entry category (a return numbered by the company), the totals, the
// save with its audit text and its rollback, a new invoice after a save, and the inventory block.

#include "purchase/invoices/tests/CabecalhoNota.h"

namespace {

using namespace notas_teste;

// Runs a table of cases through the CFOP box of the tax page. The code is checked when the box
// loses the focus, so a case types it and then moves to another field. A refusal shows as a
// message, the divergence flag and the focus back in the box; an accepted code puts its name in
// Label32.
TEST_F(CabecalhoNota, TheNatureOfOperationFollowsThePartnersState)
{
    // One row of the table. A refused row leaves nome empty too, because Label32 must stay blank
    // when the code is not taken.
    struct Caso {
        const char* ufParceiro;
        const char* cfop;
        double frete;
        const char* recusa; // empty: accepted
        const char* nome;
    };
    // The rows make RS the company's own state: RS takes 1102 and refuses 2102, while SC does the
    // reverse. EX is a partner abroad and has a refusal text of its own. The last two rows set the
    // freight flag, so RS with 2102 passes although the second row refuses it.
    const Caso casos[] = {
        { "RS", "1102", 0, "", "Compra para comercialização" },
        { "RS", "2102", 0, "Não pode utilizar esta CFOP, pois não é de Dentro do Estado!", "" },
        { "EX", "2102", 0, "Não pode utilizar esta CFOP, pois não é Exportação/Importação !", "" },
        { "SC", "1102", 0, "Não pode utilizar esta CFOP, pois não é Fora do Estado!", "" },
        { "SC", "2102", 0, "", "Compra de fora do estado" },
        // A freight invoice skips the state rules but not the existence of the code.
        { "RS", "2102", 1, "", "Compra de fora do estado" },
        { "RS", "9999", 1, "CFOP inexistente !", "" },
    };
    // The nature of the lines the page generates, which the page checks as it refreshes.
    db.categoria.naturezas.insert(
        1.101, { QStringLiteral("DE"), QStringLiteral("Compra para industrialização") });
    mostra();
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.ufParceiro) + " " + c.cfop);
        altera(1, [&](TF_Nota_Entrada_Detalhe_Novo& d) {
            // The tax page is chosen first, because the box and the button are checked for being
            // within reach and the box then takes the focus.
            ui::person::choose(d.PageControl1, d.Impostos.TabSheetImpostos);
            poe("UF_CLIENTE_FORNECEDOR", QString::fromLatin1(c.ufParceiro));
            poe("EH_FRETE", c.frete);
            // Blanked beforehand, so that a name found in the label afterwards was put there by
            // this check and not by the opening of the invoice.
            d.Impostos.Label32.SetCaption(QString());
            // The CFOP chooser and "Processar" stay within reach on the page.
            EXPECT_TRUE(d.Impostos.Edit1.reachable());
            EXPECT_TRUE(d.Impostos.b_gera_tributacao.reachable());
            ui::person::focus(d.Impostos.Edit1);
            d.Impostos.Edit1.SetText(QString::fromLatin1(c.cfop));
            const bool recusa = *c.recusa != 0;
            // The message is scripted before the focus moves, since the move itself raises it. An
            // accepted code scripts none.
            if (recusa)
                host.expectMessage(QString::fromUtf8(c.recusa), ui::mrOk, ui::mtError);
            // Leaving the box is what starts the check; setting its text alone does not stand for
            // a person finishing the field.
            ui::person::focus(d.Identificacao.DBEdit4);
            EXPECT_EQ(d.exibicao.encontrouDivergencia, recusa);
            // A refused code brings the focus back to the box, and an accepted one lets it go on
            // to DBEdit4. The cast gives both arms of the conditional the same pointer type.
            EXPECT_EQ(d.ActiveControl(),
                recusa ? static_cast<ui::Control*>(&d.Impostos.Edit1) : &d.Identificacao.DBEdit4);
            EXPECT_EQ(d.Impostos.Label32.Caption(), QString::fromUtf8(c.nome));
            const auto grade = db.enviados(QStringLiteral("FROM norva_mat\\.v_tributacao_entrada T WHERE"));
            // An accepted code refreshes the tax grid, and the latest such query must carry the
            // freight flag of the case: 1 for SC's 2102 used by an RS freight partner, 0 for the
            // plain rows.
            if (!recusa) {
                EXPECT_EQ(parametro(grade.back(), "frete").toDouble(), c.frete);
            }
            d.Impostos.Edit1.SetText(QString());
            // Cancelling drops the values put in the record. With changes pending, closing would
            // ask whether to save, and no answer is scripted for that here.
            d.Lista.Q_Nota_Entrada.Cancel();
            d.Close();
        });
    }
}

// Category 20 is a sales return. Leaving the category field rebinds the partner fields from
// supplier to customer, drops the supplier already chosen and fetches the invoice number from the
// server, all before anything is saved.
TEST_F(CabecalhoNota, AReturnTheCompanyIssuesTakesACustomerAndItsNumberFromTheReturnSeries)
{
    auto& f = mostra();
    // The log is emptied before the new invoice, so that the number requests counted further down
    // belong to it alone.
    db.server.clearLog();
    noDetalhe(f.B_Novo, [&](TF_Nota_Entrada_Detalhe_Novo& d) {
        EXPECT_EQ(d.Label1.Caption(), QStringLiteral("Fornecedor"));
        // A supplier is set on purpose before the category is typed: the null check below would
        // prove nothing if the field had been empty from the start.
        poe("CODIGO_FORNECEDOR", 501.0);
        ui::person::fill(d.DBEdit28, QStringLiteral("20"));
        // Tab leaves the category field, which is when the category is looked up and applied.
        ui::person::press(d.DBEdit28, QStringLiteral("Tab"));
        EXPECT_EQ(d.Label1.Caption(), QStringLiteral("Cliente"));
        // The same edit boxes serve both kinds of partner. The category changes the column they
        // are bound to, so code that reads them must go by DataField and not by the control.
        EXPECT_EQ(d.DBEdit1.DataField(), QStringLiteral("CODIGO_CLIENTE"));
        EXPECT_EQ(d.Identificacao.DBEdtCNPJPessoa.DataField(), QStringLiteral("CGC_CLIENTE"));
        EXPECT_EQ(d.Identificacao.DBText1.DataField(), QStringLiteral("RAZAO_SOCIAL_CLIENTE"));
        EXPECT_TRUE(campo("CODIGO_FORNECEDOR").isNull());
        EXPECT_EQ(campo("NOME_CATEGORIA").toString(), QStringLiteral("DEVOLUÇÃO DE VENDA"));
        EXPECT_TRUE(d.Transporte.tbsTransporte.TabVisible());
        const auto numeros = db.enviados(QStringLiteral("GERAR_NUMERO_NFE"));
        // An assertion and not an expectation, since the first element is read next. Inside a
        // lambda it leaves just the lambda, and the test body goes on after noDetalhe.
        ASSERT_EQ(numeros.size(), 1u);
        EXPECT_EQ(parametro(numeros[0], "TIPO_NOTA").toString(), QStringLiteral("DS"));
        EXPECT_EQ(parametro(numeros[0], "CODIGO_EMPRESA").toDouble(), 3);
        // 3001 is what the scripted server answers. The origin D and the print flag below go with
        // a number given this way; the return numbered without NF-e in the next test keeps origin
        // M.
        EXPECT_EQ(campo("NOTA_ENTRADA").toDouble(), 3001);
        EXPECT_EQ(campo("ESPECIE").toString(), QStringLiteral("NFe"));
        EXPECT_EQ(campo("SERIE").toString(), QStringLiteral("3"));
        EXPECT_EQ(campo("ORIGEM").toString(), QStringLiteral("D"));
        EXPECT_EQ(campo("IMPRIME_NOTA").toDouble(), 1);
        // With the number given by the server, the number in DBEdit4 and the series in DBEdit3 are
        // closed to typing, and so is DBEdit2.
        for (ui::Control* c : std::initializer_list<ui::Control*> {
                 &d.Identificacao.DBEdit2, &d.DBEdit3, &d.Identificacao.DBEdit4 })
            EXPECT_FALSE(c->Enabled()) << c->Name().toStdString();
        EXPECT_EQ(d.ActiveControl(), &d.Identificacao.DBEdtCNPJPessoa);
        // F3 on the category opens the category look-up while its button is enabled.
        host.expectForm(QStringLiteral("TF_PesquisaGlobal"), ui::mrCancel);
        ui::person::press(d.DBEdit28, QStringLiteral("F3"));
        // The new invoice is still unsaved, so closing asks about it; the answer No throws it
        // away.
        host.expectMessage(QStringLiteral("Dados alterados. Deseja gravar o registro?"), ui::mrNo);
        d.Close();
    });
}

// Without NF-e the company numbers its own returns: one more than its highest outgoing or own
// incoming number of the species and series. The number is taken again when the invoice is
// saved, inside the saving transaction and after both tables are locked, so that a clerk saving
// another return at the same moment waits for this save instead of reading the same highest
// number. A number typed over it is not the company's: the checks before the post give the invoice
// the server's number, as every new invoice the company prints.
TEST_F(CabecalhoNota, AnOwnNumberIsTakenAgainUnderTheTableLockWhenTheReturnIsSaved)
{
    // Says for each case whether the save has to take the number again. That is so only while the
    // number proposed by the form is still in place.
    struct Caso {
        const char* digitado; // typed over the own number; empty: kept
        bool retoma;
    };
    // Followed through with its numbers: the highest stored number is 141, so the form proposes
    // 142. Another clerk then saves 142. If the proposal was kept, the save reads 142 under the
    // lock and stores 143. If 500 was typed over it, the save asks the server instead and stores
    // 3001.
    for (const Caso& c : { Caso { "", true }, Caso { "500", false } }) {
        SCOPED_TRACE(c.digitado);
        db.categoria.controlaNumeracao = 1;
        // Set back in each round, because the previous one left the highest number at 142 and the
        // proposal would then be 143.
        db.categoria.maiorNumeroProprio = 141;
        // The second round reuses the list already on screen instead of showing another.
        auto& f = lista ? *lista : mostra();
        db.server.clearLog();
        noDetalhe(f.B_Novo, [&](TF_Nota_Entrada_Detalhe_Novo& d) {
            // Has to be switched off before the category is left, as that is the moment when the
            // form chooses between the server's number and the company's own.
            f.utiliza_nfe = 0;
            ui::person::fill(d.DBEdit28, QStringLiteral("20"));
            ui::person::press(d.DBEdit28, QStringLiteral("Tab"));
            EXPECT_EQ(campo("NOTA_ENTRADA").toDouble(), 142);
            EXPECT_EQ(campo("ORIGEM").toString(), QStringLiteral("M"));
            // Unlike a number given by the server, the company's own number stays open to typing,
            // which is what the second case makes use of.
            EXPECT_TRUE(d.Identificacao.DBEdit4.Enabled());
            EXPECT_EQ(db.enviados(QStringLiteral("GERAR_NUMERO_NFE")).size(), 0u);
            const auto maior = db.enviados(QStringLiteral("NVL\\(MAX\\(X\\.NUMERO\\), 0\\) \\+ 1 NUMERO"));
            // The highest number is sought for one species, one series and one company, so returns
            // of another series do not push the count up.
            ASSERT_EQ(maior.size(), 1u);
            EXPECT_EQ(parametro(maior[0], "SERIE").toString(), QStringLiteral("2"));
            EXPECT_EQ(parametro(maior[0], "ESPECIE").toString(), QStringLiteral("NFE"));
            EXPECT_EQ(parametro(maior[0], "CODIGO_EMPRESA").toDouble(), 3);
            if (*c.digitado)
                ui::person::fill(d.Identificacao.DBEdit4, QString::fromLatin1(c.digitado));
            poe("CODIGO_CLIENTE", 77.0);
            poe("CGC_CLIENTE", QStringLiteral("88999000000155"));
            // Another clerk saved number 142 in the meantime.
            db.categoria.maiorNumeroProprio = 142;
            // The proposal has already sent the same query for the highest number. Left in the
            // log, it would be found ahead of the lock and break the order checked below, and the
            // case with a typed number could not expect to find no such query.
            db.server.clearLog();
            ui::person::click(d.B_Grava);
            // The mark of a provisional number is gone after the save in both cases, whether the
            // number was taken again or replaced.
            EXPECT_TRUE(d.exibicao.numeroProprioProvisorio.isNull());
        });
        // The places of these entries in the log show the order of the save. A search that finds
        // nothing gives -1.
        const int inicio
            = posicao([](const auto& e) { return e.kind == db::scripted::LogEntry::Kind::StartTransaction; });
        const int trava = posicaoDe(QStringLiteral("LOCK TABLE norva_mat\\.nota_saida IN EXCLUSIVE MODE"));
        const int numero = posicaoDe(QStringLiteral("NVL\\(MAX\\(X\\.NUMERO\\), 0\\) \\+ 1 NUMERO"));
        const int insere = posicaoDe(QStringLiteral("^INSERT /\\*PRG #1753\\*/ INTO NORVA_MAT.NOTA_ENTRADA"));
        const int fim = posicao([](const auto& e) { return e.kind == db::scripted::LogEntry::Kind::Commit; });
        // Checked first because -1 is less than any real place: without these two lines, a missing
        // transaction or insert would slip through the comparisons that follow.
        ASSERT_GE(inicio, 0);
        ASSERT_GE(insere, 0);
        EXPECT_LT(insere, fim);
        if (c.retoma) {
            // Start, lock, number, insert, commit. If the number were read ahead of the lock, two
            // clerks could read the same highest number; if the lock came before the transaction,
            // it would not belong to the save that needs it.
            EXPECT_LT(inicio, trava);
            EXPECT_LT(trava, numero);
            EXPECT_LT(numero, insere);
            // A single statement takes the lock, so there is no moment of the save at which one
            // table is held and the other still waited for.
            EXPECT_EQ(db.enviados(QStringLiteral("LOCK TABLE")).size(), 1u);
        } else {
            // A typed number needs neither the lock nor the highest number, so the save must not
            // make other clerks wait for it.
            EXPECT_EQ(trava, -1);
            EXPECT_EQ(numero, -1);
        }
        // The number taken under the lock is the one stored, never replaced at the post.
        const auto insercao
            = db.enviados(QStringLiteral("^INSERT /\\*PRG #1753\\*/ INTO NORVA_MAT.NOTA_ENTRADA"));
        ASSERT_FALSE(insercao.empty());
        // The value bound to the insert is compared, not the one on the form: 142 + 1 = 143 under
        // the lock, or the server's 3001.
        EXPECT_EQ(parametro(insercao.back(), "NOTA_ENTRADA").toDouble(), c.retoma ? 143 : 3001);
        EXPECT_EQ(db.enviados(QStringLiteral("GERAR_NUMERO_NFE")).size(), c.retoma ? 0u : 1u);
    }
}

// A number the lock could not take leaves nothing written and the own number still pending.
TEST_F(CabecalhoNota, ALockTheServerRefusesRollsTheSaveBack)
{
    db.categoria.controlaNumeracao = 1;
    db.categoria.maiorNumeroProprio = 141;
    // Makes the scripted lock statement fail with the error that Oracle gives when the wait for a
    // lock runs out.
    db.categoria.erroTrava = QStringLiteral("ORA-30006: resource busy; acquire with WAIT timeout expired");
    auto& f = mostra();
    noDetalhe(f.B_Novo, [&](TF_Nota_Entrada_Detalhe_Novo& d) {
        f.utiliza_nfe = 0;
        ui::person::fill(d.DBEdit28, QStringLiteral("20"));
        ui::person::press(d.DBEdit28, QStringLiteral("Tab"));
        poe("CODIGO_CLIENTE", 77.0);
        // Emptied just before the save, so that the rollback and the missing insert are read from
        // the save alone.
        db.server.clearLog();
        host.expectMessage(QStringLiteral("ORA-30006: resource busy; acquire with WAIT timeout expired"),
            ui::mrOk, ui::mtError);
        ui::person::click(d.B_Grava);
        EXPECT_TRUE(d.Showing());
        // The record is still being inserted and the form still open, so the clerk can press the
        // save button again without typing anything a second time.
        EXPECT_EQ(d.Lista.Q_Nota_Entrada.State(), db::DataSetState::Insert);
        EXPECT_GE(posicao([](const auto& e) { return e.kind == db::scripted::LogEntry::Kind::Rollback; }), 0);
        EXPECT_EQ(
            db.enviados(QStringLiteral("^INSERT /\\*PRG #1753\\*/ INTO NORVA_MAT.NOTA_ENTRADA")).size(), 0u);
        EXPECT_EQ(campo("NOTA_ENTRADA").toDouble(), 142);
        // The mark has to outlive the failure. It is what tells the next attempt that 142 is only
        // a proposal to be taken again under the lock; were it cleared, 142 could be stored though
        // another return has it by then.
        EXPECT_FALSE(d.exibicao.numeroProprioProvisorio.isNull());
        host.expectMessage(QStringLiteral("Dados alterados. Deseja gravar o registro?"), ui::mrNo);
        d.Close();
    });
}

// The total is worked out again when certain money fields are left, not when a value is written to
// the record. The test therefore sets the parts first and then walks the focus through a field.
TEST_F(CabecalhoNota, TheTotalIsTheSumOfItsPartsLessTheDiscounts)
{
    mostra();
    altera(1, [&](TF_Nota_Entrada_Detalhe_Novo& d) {
        // 100 + 10 + 5 + 7 + 1 + 2 + 3 + 20 = 148, and less the discount of 8 that makes 140. The
        // values differ enough for a part left out or counted with the wrong sign to show in the
        // sum.
        const std::pair<const char*, double> partes[] = { { "TOTAL_PRODUTOS", 100 }, { "FRETE", 10 },
            { "DESPESAS_ACESSORIAS", 5 }, { "VALOR_IPI", 7 }, { "VALOR_FCP_ST", 1 }, { "VICMSMONORETEN", 2 },
            { "SUBSTITUICAO_ICMS", 3 }, { "VALOR_SERVICO", 20 }, { "DESCONTOS", 8 } };
        for (const auto& [nome, valor] : partes)
            poe(nome, valor);
        // Entering DBEdit6 and leaving it for DBEdit20 is what starts the sum.
        ui::person::focus(d.Totais.DBEdit6);
        ui::person::focus(d.Totais.DBEdit20);
        EXPECT_DOUBLE_EQ(campo("VALOR_TOTAL").toDouble(), 140);
        // Leaving the FCP-ST value adds it again.
        poe("VALOR_FCP_ST", 4.0);
        ui::person::focus(d.Totais.Edt_VAlorFCPST);
        ui::person::focus(d.Totais.DBEdit20);
        // FCP-ST went from 1 to 4, so the total grows by 3, from 140 to 143. The whole sum is made
        // afresh; adding the 4 to the old total would give 144.
        EXPECT_DOUBLE_EQ(campo("VALOR_TOTAL").toDouble(), 143);

        // An import under CAT 108 keeps the total as typed.
        poe("VALOR_TOTAL", 999.0);
        // The rule is switched on directly, without a category that brings it, so the check
        // depends on the flag alone.
        d.regrasCategoria.v_nf_importacao_cat108 = true;
        for (ui::Control* c : std::initializer_list<ui::Control*> {
                 &d.Totais.DBEdit6, &d.Totais.DBEdit29, &d.Totais.DBEdit10 }) {
            // Three different fields are entered and left, since each of them could start the sum;
            // a single one that overlooked the flag would turn 999 back into 143.
            ui::person::focus(*c);
            ui::person::focus(d.Totais.DBEdit20);
        }
        EXPECT_DOUBLE_EQ(campo("VALOR_TOTAL").toDouble(), 999);
        // Switched off again so that the next step does try to write the total. With the flag on,
        // nothing would be written and no error could appear.
        d.regrasCategoria.v_nf_importacao_cat108 = false;

        // A total that cannot be written shows why and keeps the total it had.
        d.Lista.Q_Nota_Entrada.FieldByName(QStringLiteral("VALOR_TOTAL"))->SetReadOnly(true);
        // The failed write is reported and goes no further: the text names the dataset and the
        // field, and the form carries on with 999.
        host.expectMessage(QStringLiteral("Q_Nota_Entrada: o campo 'VALOR_TOTAL' não pode ser modificado"),
            ui::mrOk, ui::mtError);
        ui::person::focus(d.Totais.DBEdit6);
        ui::person::focus(d.Totais.DBEdit20);
        // Made writable again before the value is read and the edit cancelled, so that the rest of
        // the test works on an ordinary field.
        d.Lista.Q_Nota_Entrada.FieldByName(QStringLiteral("VALOR_TOTAL"))->SetReadOnly(false);
        EXPECT_DOUBLE_EQ(campo("VALOR_TOTAL").toDouble(), 999);
        d.Lista.Q_Nota_Entrada.Cancel();
        d.Close();
    });
}

// Invoice 2 is stored with number 1502. Typing 1600 and saving must leave one audit row with both
// numbers, and a save that does not touch the number must leave none.
TEST_F(CabecalhoNota, ANewNumberIsAuditedWithTheOldOneWhenTheInvoiceIsSaved)
{
    // Warnings (tied to item occurrences, so the list has none to show) keep the invoices open, so
    // that the save audits them.
    db.fechamento.divergencia(1, "A", "P", "NF", 1);
    // Both invoices saved in this test get a divergence of their own, as the second save is also
    // expected to leave its invoice open.
    db.fechamento.divergencia(2, "A", "P", "NF", 2);
    db.fechamento.comOcorrencia = { 1, 2 };
    mostra();
    altera(2, [&](TF_Nota_Entrada_Detalhe_Novo& d) {
        ui::person::fill(d.Identificacao.DBEdit4, QStringLiteral("1600"));
        ui::person::click(d.B_Grava);
    });
    const auto auditoria = db.enviados(QStringLiteral("INSERT INTO NORVA.LOG_NORVA"));
    // The audit is counted before it is read. This also makes sure that the comparison of places
    // further down is about an entry that exists.
    ASSERT_EQ(auditoria.size(), 1u);
    // The whole text is compared, user and date included, so a change in its wording or in the
    // date format is noticed here.
    EXPECT_EQ(parametro(auditoria[0], "log").toString(),
        QStringLiteral(
            "(Alteração) Numero Antigo da Nota: 1502 - Numero Novo da Nota: 1600 - Usuário: ESTOQUE01 - "
            "Data: 10/05/2024"));
    EXPECT_EQ(parametro(auditoria[0], "action").toString(), QStringLiteral("update"));
    EXPECT_EQ(parametro(auditoria[0], "form").toString(), QStringLiteral("F_Nota_Entrada_Detalhe"));
    // Written before the saving transaction, which it does not share.
    const auto& log = db.server.log();
    // The last start of a transaction is wanted, because earlier steps may have opened others.
    // With none at all the value stays at -1 and the comparison fails, as it should.
    int ultimoInicio = -1;
    for (std::size_t i = 0; i < log.size(); ++i)
        if (log[i].kind == db::scripted::LogEntry::Kind::StartTransaction)
            ultimoInicio = int(i);
    EXPECT_LT(posicaoDe(QStringLiteral("INSERT INTO NORVA.LOG_NORVA")), ultimoInicio);
    // Read from the stored row and not from the form, which shows that the new number did reach
    // the table.
    EXPECT_EQ(db.notas()
                  .value(db.notas().find(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"), 2.0)[0],
                      QStringLiteral("NOTA_ENTRADA"))
                  .toDouble(),
        1600);

    // An unchanged number is not audited.
    altera(1, [&](TF_Nota_Entrada_Detalhe_Novo& d) {
        // Only the remarks are changed, so the save has something to write while the number stays
        // as it was.
        ui::person::fill(d.Totais.DBMemo1, QStringLiteral("conferida"));
        ui::person::click(d.B_Grava);
    });
    // The audit of invoice 2 is no longer counted, since the log starts afresh with the second
    // opening. Anything found here would come from this save.
    EXPECT_EQ(db.enviados(QStringLiteral("INSERT INTO NORVA.LOG_NORVA")).size(), 0u);
}

// The counterpart of the test above, without divergences. The save then also sets the situation to
// F, and the audit must not depend on the invoice staying open.
TEST_F(CabecalhoNota, ANewNumberIsAuditedAlsoWhenTheSaveClosesTheInvoice)
{
    // No divergence: the check at the save closes the invoice, and the new number is still audited.
    mostra();
    altera(2, [&](TF_Nota_Entrada_Detalhe_Novo& d) {
        ui::person::fill(d.Identificacao.DBEdit4, QStringLiteral("1601"));
        ui::person::click(d.B_Grava);
    });
    const auto nota = db.notas().find(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"), 2.0)[0];
    EXPECT_EQ(db.notas().value(nota, QStringLiteral("SITUACAO")).toString(), QStringLiteral("F"));
    const auto auditoria = db.enviados(QStringLiteral("INSERT INTO NORVA.LOG_NORVA"));
    ASSERT_EQ(auditoria.size(), 1u);
    // Only the start of the text is compared, up to the new number; the user and the date are
    // covered by the test above.
    EXPECT_TRUE(parametro(auditoria[0], "log")
                    .toString()
                    .startsWith(QStringLiteral(
                        "(Alteração) Numero Antigo da Nota: 1502 - Numero Novo da Nota: 1601 - ")));
}

// The refusal comes from the server while the save is being written. Nothing may reach the table,
// and the form must keep both typed values and its edit state so that the same save can be tried
// again.
TEST_F(CabecalhoNota, ASaveTheServerRefusesRollsBackAndKeepsWhatWasTyped)
{
    mostra();
    altera(1, [&](TF_Nota_Entrada_Detalhe_Novo& d) {
        ui::person::fill(d.Identificacao.DBEdit4, QStringLiteral("1777"));
        ui::person::fill(d.Totais.DBMemo1, QStringLiteral("carga conferida"));
        // From here on the scripted server turns the write down with this text, which has to reach
        // the clerk unchanged.
        db.recusaGravacao = QStringLiteral("ORA-20050: Fornecedor bloqueado pelo financeiro");
        host.expectMessage(
            QStringLiteral("ORA-20050: Fornecedor bloqueado pelo financeiro"), ui::mrOk, ui::mtError);
        ui::person::click(d.B_Grava);
        EXPECT_TRUE(d.Showing());
        // Still in edit, not back to browse: that is what keeps 1777 and the remarks on the form
        // and allows another save.
        EXPECT_EQ(d.Lista.Q_Nota_Entrada.State(), db::DataSetState::Edit);
        EXPECT_EQ(campo("NOTA_ENTRADA").toDouble(), 1777);
        EXPECT_EQ(campo("OBSERVACOES").toString(), QStringLiteral("carga conferida"));
        EXPECT_GE(posicao([](const auto& e) { return e.kind == db::scripted::LogEntry::Kind::Rollback; }), 0);
        // A place below zero means that no commit was found, so the rollback above was the only
        // end the transaction had.
        EXPECT_LT(posicao([](const auto& e) { return e.kind == db::scripted::LogEntry::Kind::Commit; }), 0);
        // The stored row still has 1501, while the form shows 1777.
        EXPECT_EQ(db.notas()
                      .value(db.notas().find(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"), 1.0)[0],
                          QStringLiteral("NOTA_ENTRADA"))
                      .toDouble(),
            1501);

        // Once the server accepts it, the same values are saved.
        db.recusaGravacao.clear();
        // Pressed again with nothing retyped. The remarks found in the table afterwards are
        // therefore the ones kept through the failure.
        ui::person::click(d.B_Grava);
    });
    EXPECT_EQ(db.notas()
                  .value(db.notas().find(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"), 1.0)[0],
                      QStringLiteral("OBSERVACOES"))
                  .toString(),
        QStringLiteral("carga conferida"));
}

// The new-invoice button is pressed while invoice 2 has unsaved remarks. The changes are saved
// first, with no question asked, and then an empty record is opened in the same form.
TEST_F(CabecalhoNota, ANewInvoiceAfterASaveStartsClean)
{
    mostra();
    altera(2, [&](TF_Nota_Entrada_Detalhe_Novo& d) {
        // The CFOP box is filled although its text is not part of the record. A new record does
        // not empty it by itself, so the form has to.
        d.Impostos.Edit1.SetText(QStringLiteral("1102"));
        ui::person::fill(d.Totais.DBMemo1, QStringLiteral("primeira"));
        ui::person::click(d.B_Novo);
        EXPECT_EQ(d.Lista.Q_Nota_Entrada.State(), db::DataSetState::Insert);
        // The new record has its key as soon as it is opened, before any save.
        EXPECT_EQ(campo("SEQUENCIAL_NOTA_ENTRADA").toDouble(), 9001);
        for (const char* nome : { "NOTA_ENTRADA", "CODIGO_FORNECEDOR", "OBSERVACOES", "CODIGO_FUNCIONARIO" })
            EXPECT_TRUE(campo(nome).isNull()) << nome;
        EXPECT_TRUE(d.Impostos.Edit1.Text().isEmpty());
        // Colour and enabling are left over from the invoice shown before unless the form resets
        // them, so they are checked apart from the data.
        EXPECT_EQ(d.DBEdit5.Color(), ui::clWindow);
        EXPECT_TRUE(d.DBEdit28.Enabled());
        host.expectMessage(QStringLiteral("Dados alterados. Deseja gravar o registro?"), ui::mrNo);
        d.Close();
    });
    // The remarks of the first invoice are in the table although the second one was thrown away:
    // they were saved by the new-invoice button.
    EXPECT_EQ(db.notas()
                  .value(db.notas().find(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"), 2.0)[0],
                      QStringLiteral("OBSERVACOES"))
                  .toString(),
        QStringLiteral("primeira"));
}

// The routine returns true when the action is blocked. The word passed to it goes into the message
// and also chooses how the dates are compared.
TEST_F(CabecalhoNota, AFinalisedInventoryBlocksClosingAndReopening)
{
    mostra();
    altera(1, [&](TF_Nota_Entrada_Detalhe_Novo& d) {
        // Two inventories are found, yet the message names just the first, 12.
        db.inventarios = { 12, 15 };
        host.expectMessage(
            QStringLiteral("Atenção! Não é possível Fechar a Nota pois existe o Inventário 12 finalizado "
                           "com data posterior a data de Entrada da Nota."),
            ui::mrOk, ui::mtError);
        EXPECT_TRUE(d.VerificaInventarioFinalizado(QStringLiteral("Fechar")));
        const auto fechar = db.enviados(QStringLiteral("DISTINCT I\\.ID_INVENTARIO"));
        ASSERT_EQ(fechar.size(), 1u);
        EXPECT_EQ(parametro(fechar[0], "SEQUENCIAL_NOTA_ENTRADA").toDouble(), 1);
        // Closing compares with the day of the inventory, and reopening with its full date and
        // time. Take an invoice entered on 10 May at midnight and an inventory based on 10 May at
        // 08:00: closing is allowed, as the day is not earlier than itself, but reopening is
        // blocked, as midnight comes before 08:00.
        EXPECT_TRUE(fechar[0].text.contains(QLatin1String("N.DATA_ENTRADA < TRUNC(I.DATA_BASE_ESTOQUE)")));
        host.expectMessage(
            QStringLiteral("Atenção! Não é possível Reabrir a Nota pois existe o Inventário 12 finalizado "
                           "com data posterior a data de Entrada da Nota."),
            ui::mrOk, ui::mtError);
        EXPECT_TRUE(d.VerificaInventarioFinalizado(QStringLiteral("Reabrir")));
        EXPECT_TRUE(db.enviados(QStringLiteral("DISTINCT I\\.ID_INVENTARIO"))
                        .back()
                        .text.contains(QLatin1String("N.DATA_ENTRADA <= I.DATA_BASE_ESTOQUE")));
        db.inventarios.clear();
        EXPECT_FALSE(d.VerificaInventarioFinalizado(QStringLiteral("Fechar")));
        // Any inventory would be beside the point here: for this word the routine answers false
        // without asking the database, as the count below shows.
        EXPECT_FALSE(d.VerificaInventarioFinalizado(QStringLiteral("Cancelar")));
        // Three queries for four calls: closing, reopening and closing again. The last call sent
        // none.
        EXPECT_EQ(db.enviados(QStringLiteral("DISTINCT I\\.ID_INVENTARIO")).size(), 3u);
        d.Lista.Q_Nota_Entrada.Cancel();
        d.Close();
    });
}

} // namespace

namespace {

// Types a category into a new invoice and checks what the form locks, hides or zeroes for it. A
// fresh invoice is opened for each case, so a layout must be set both ways and not just switched
// on.
TEST_F(CabecalhoNota, ACategoryLaysOutTheHeaderOfANewInvoice)
{
    // Categories 30 and 40 are added for this test, each with the flag that matters to its case;
    // 10 is expected to be there already.
    db.categoria.categorias.insert(30,
        { { "DESCRICAO", QStringLiteral("ATIVO IMOBILIZADO") }, { "CREDITO_ICMS_ATIVO_PERMANENTE", 1.0 },
            { "LIVRO_FISCAL", 1.0 } });
    db.categoria.categorias.insert(40,
        { { "DESCRICAO", QStringLiteral("FRETE SOBRE COMPRAS") }, { "FRETE", 1.0 },
            { "CONTA_DEBITO", 1.0 } });
    // dinheiroLivre tells whether the money fields stay open and keep their value, and fretes
    // whether the freight layout applies.
    struct Caso {
        const char* categoria;
        const char* nome;
        bool dinheiroLivre;
        bool fretes;
    };
    const Caso casos[] = {
        { "10", "COMPRA DE INSUMOS", true, false },
        // A fixed-asset ICMS credit zeroes and locks the money fields and the due dates.
        { "30", "ATIVO IMOBILIZADO", false, false },
        // A freight category asks for the destination state and hides the carrier and plate.
        { "40", "FRETE SOBRE COMPRAS", true, true },
    };
    auto& f = mostra();
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.categoria);
        noDetalhe(f.B_Novo, [&](TF_Nota_Entrada_Detalhe_Novo& d) {
            // Put in before the category, so that the zeroing can be seen: 250 must survive
            // categories 10 and 40 and become 0 under 30.
            poe("TOTAL_PRODUTOS", 250.0);
            ui::person::fill(d.DBEdit28, QString::fromLatin1(c.categoria));
            ui::person::press(d.DBEdit28, QStringLiteral("Tab"));
            EXPECT_EQ(campo("NOME_CATEGORIA").toString(), QString::fromUtf8(c.nome));
            EXPECT_EQ(campo("TOTAL_PRODUTOS").toDouble(), c.dinheiroLivre ? 250 : 0);
            for (ui::DBEdit* e : { &d.Totais.DBEdit7, &d.Totais.DBEdit8, &d.Totais.DBEdit9,
                     &d.Totais.DBEdit29, &d.Totais.DBEdit10 }) {
                EXPECT_EQ(e->Enabled(), c.dinheiroLivre) << e->Name().toStdString();
                // The colour goes with the enabling: a locked field takes the menu colour.
                // Changing one without the other would mislead the clerk.
                EXPECT_EQ(e->Color(), c.dinheiroLivre ? ui::clWindow : ui::clMenu) << e->Name().toStdString();
            }
            EXPECT_EQ(d.Financeiro.b_add_vencimento.Enabled(), c.dinheiroLivre);
            EXPECT_EQ(d.Financeiro.Adiciona2.Enabled(), c.dinheiroLivre);
            EXPECT_EQ(campo("EH_FRETE").toDouble(), c.fretes ? 1 : 0);
            EXPECT_EQ(d.Identificacao.DBLookupComboBox1.Visible(), c.fretes);
            // Hidden for all three categories, in contrast to the sales return of category 20,
            // which shows this page.
            EXPECT_FALSE(d.Transporte.tbsTransporte.TabVisible());
            // This reads the control's own setting and not whether it can be seen, so it tells the
            // cases apart even though the page that holds it is hidden.
            EXPECT_EQ(d.Transporte.DBEdit13.Visible(), !c.fretes);
            if (c.fretes) {
                EXPECT_FALSE(d.Transporte.lblPlaca.Visible());
                EXPECT_FALSE(d.Transporte.DBEdit14.Visible());
            }
            EXPECT_EQ(d.Label1.Caption(), QStringLiteral("Fornecedor"));
            EXPECT_EQ(campo("ORIGEM").toString(), QStringLiteral("M"));
            host.expectMessage(QStringLiteral("Dados alterados. Deseja gravar o registro?"), ui::mrNo);
            d.Close();
        });
    }

    // An unknown category clears the name and keeps the layout it found.
    noDetalhe(f.B_Novo, [&](TF_Nota_Entrada_Detalhe_Novo& d) {
        // Category 40 goes first because its layout is easy to tell from the default one. After
        // the unknown 99 the destination state is still visible, so the earlier layout was neither
        // reset nor replaced.
        ui::person::fill(d.DBEdit28, QStringLiteral("40"));
        ui::person::press(d.DBEdit28, QStringLiteral("Tab"));
        ui::person::fill(d.DBEdit28, QStringLiteral("99"));
        ui::person::press(d.DBEdit28, QStringLiteral("Tab"));
        EXPECT_EQ(campo("NOME_CATEGORIA").toString(), QString());
        EXPECT_TRUE(d.Identificacao.DBLookupComboBox1.Visible());
        host.expectMessage(QStringLiteral("Dados alterados. Deseja gravar o registro?"), ui::mrNo);
        d.Close();
    });
}

TEST_F(CabecalhoNota, ShowingAnInvoiceKeepsBothPartnersAndACategoryWithoutTheFlagObligesOrders)
{
    // A purchase that also names a customer: showing it applies its category and keeps both.
    db.notas().update(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"), 1.0, { { "CODIGO_CLIENTE", 77.0 } });
    // Applying a category to a new invoice may drop the other partner, as the sales return does.
    // Merely showing a stored invoice must not, or opening it would lose data.
    altera(1, [&](TF_Nota_Entrada_Detalhe_Novo& d) {
        EXPECT_EQ(campo("CODIGO_CLIENTE").toDouble(), 77);
        EXPECT_EQ(campo("CODIGO_FORNECEDOR").toDouble(), 501);
        // No question is scripted for this close, so the showing must not have left the record
        // changed.
        d.Close();
    });

    // Category 60 says outright that orders are not obligatory, while 61 below has no value for
    // the flag at all.
    db.categoria.categorias.insert(60,
        { { "DESCRICAO", QStringLiteral("USO E CONSUMO") }, { "LIVRO_FISCAL", 1.0 },
            { "OBRIGATORIO_ORDEM_COMPRA", 0.0 } });
    db.categoria.categorias.insert(
        61, { { "DESCRICAO", QStringLiteral("BRINDES") }, { "LIVRO_FISCAL", 1.0 } });
    // The list may already be on screen from the opening above, and is shown here only if it is
    // not.
    auto& f = lista ? *lista : mostra();
    noDetalhe(f.B_Novo, [&](TF_Nota_Entrada_Detalhe_Novo& d) {
        // A category without the flag obliges orders, as the showing reads it.
        for (const auto& [categoria, obriga] : { std::pair { "60", 0 }, std::pair { "61", 1 } }) {
            SCOPED_TRACE(categoria);
            ui::person::fill(d.DBEdit28, QString::fromLatin1(categoria));
            ui::person::press(d.DBEdit28, QStringLiteral("Tab"));
            // 60 comes before 61 for a reason: the rule goes to 0 first, so the 1 for the missing
            // flag has to be set by 61 and cannot be a leftover.
            EXPECT_EQ(d.regrasCategoria.obriga_ordem_compra, obriga);
        }
        host.expectMessage(QStringLiteral("Dados alterados. Deseja gravar o registro?"), ui::mrNo);
        d.Close();
    });
}

// The series is reformatted by the database when the field is left. With the format 000, a typed 1
// comes back as 001.
TEST_F(CabecalhoNota, LeavingTheSeriesPutsItInTheModelsFormat)
{
    db.categoria.formatoSerie = QStringLiteral("000");
    // Stands in for Oracle's conversion: a series that is not a number fails as TO_NUMBER does,
    // and a number is padded with zeros to three digits, so 12 gives 012.
    db.server.addHandler(
        QStringLiteral("TO_CHAR\\(TO_NUMBER\\(:SERIE\\), E\\.FORMATO_SERIE\\)"), [](Call& c) {
            bool numero = false;
            const int serie = c.value(QStringLiteral("SERIE")).toString().trimmed().toInt(&numero);
            if (!numero)
                return Answer::failure(QStringLiteral("ORA-01722: invalid number"));
            return Answer::result({ { "SERIE_FORMATADA", FieldType::String, 5 } },
                { { QStringLiteral("%1").arg(serie, 3, 10, QLatin1Char('0')) } });
        });
    // Holds what is typed, what the field must show after it is left, and the error expected on
    // the way.
    struct Caso {
        const char* digitada;
        const char* fica;
        const char* erro; // empty: none
    };
    const Caso casos[] = {
        { "1", "001", "" },
        { "12", "012", "" },
        { "", "", "" }, // an empty series is left alone
        { "A", "A", "ORA-01722: invalid number" },
    };
    altera(1, [&](TF_Nota_Entrada_Detalhe_Novo& d) {
        for (const Caso& c : casos) {
            SCOPED_TRACE(c.digitada);
            ui::person::fill(d.DBEdit3, QString::fromLatin1(c.digitada));
            if (*c.erro)
                host.expectMessage(QString::fromLatin1(c.erro), ui::mrOk, ui::mtError);
            ui::person::focus(d.Identificacao.DBEdit4);
            // The edit box and the record are both compared, as the formatted series has to reach
            // both. After the error they keep the A that was typed.
            EXPECT_EQ(d.DBEdit3.Text(), QString::fromLatin1(c.fica));
            EXPECT_EQ(campo("SERIE").toString(), QString::fromLatin1(c.fica));
        }
        d.Lista.Q_Nota_Entrada.Cancel();
        d.Close();
    });
    // Four cases but three queries, because the empty series is never sent to the database.
    EXPECT_EQ(db.enviados(QStringLiteral("TO_NUMBER\\(:SERIE\\)")).size(), 3u) << "not for the empty series";
}

// A producer's own invoice takes species and series from the company's producer parameters when it
// is new; an existing one is shown with the series it has, and leaving it asks nothing.
TEST_F(CabecalhoNota, AProducerCategoryTakesTheProducerSpeciesAndSeries)
{
    db.categoria.categorias.insert(
        50, { { "DESCRICAO", QStringLiteral("NF-E DE PRODUTOR RURAL") }, { "NFE_PRODUTOR_RURAL", 1.0 } });
    // The stored invoice gets the producer category as well, so the same category is met once on a
    // new invoice and once on an existing one.
    db.notas().update(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"), 1.0,
        { { "SEQUENCIAL_CATEGORIA_ENTRADA", 50.0 }, { "CODIGO_CLIENTE_FORNECEDOR", 501.0 },
            { "NOME_CLIENTE_FORNECEDOR", QStringLiteral("AGROPECUÁRIA BOA VISTA") } });
    auto& f = mostra();
    noDetalhe(f.B_Novo, [&](TF_Nota_Entrada_Detalhe_Novo& d) {
        ui::person::fill(d.DBEdit28, QStringLiteral("50"));
        ui::person::press(d.DBEdit28, QStringLiteral("Tab"));
        EXPECT_EQ(d.vNFE_Produtor_Rural, 1);
        // Species and series are filled in as soon as the category is left, before the partner is
        // known.
        EXPECT_EQ(campo("ESPECIE").toString(), QStringLiteral("NFP"));
        EXPECT_EQ(campo("SERIE").toString(), QStringLiteral("920"));
        host.expectMessage(QStringLiteral("Dados alterados. Deseja gravar o registro?"), ui::mrNo);
        d.Close();
    });
    altera(1, [&](TF_Nota_Entrada_Detalhe_Novo& d) {
        // The stored series 1 is kept. If showing the invoice applied the producer's parameters as
        // a new one does, 920 would be found here.
        EXPECT_EQ(campo("SERIE").toString(), QStringLiteral("1"));
        d.Close();
    });
    // Goes through all that was shown during the test, since an error raised in passing would not
    // disturb the values checked above.
    for (const ui::ScriptedHost::Shown& s : host.shown())
        EXPECT_NE(s.kind, QStringLiteral("error")) << s.text.toStdString();
}

// Each column a handler of the two invoice forms reads from one of their datasets is named in that
// dataset's select list (a column the server does not return is an error at run time).
TEST_F(CabecalhoNota, EveryColumnAHandlerReadsIsSelectedByItsQuery)
{
    mostra();
    altera(1, [&](TF_Nota_Entrada_Detalhe_Novo& d) {
        TF_Nota_Entrada_Novo& l = d.Lista;
        // Kept by hand: the check knows only the names written here. A handler that starts to read
        // another column needs it added to its query's list, or a missing column will go unnoticed
        // until run time.
        const std::pair<const db::Query*, QStringList> leituras[] = {
            { &d.Q_Parametros,
                { "CONTROLA_NUMERACAO_NOTA", "SERIE_MATERIA_PRIMA", "ESPECIE_MATERIA_PRIMA",
                    "ESPECIE_DEVOLUCAO_SAIDA", "SERIE_DEVOLUCAO_SAIDA", "ESPECIE_NFE_ENT_PRODUTOR_RURAL",
                    "SERIE_NFE_ENT_PRODUTOR_RURAL", "FECHAMENTO_FRETE_FATURAMENTO", "VERSAO_XML_NFE",
                    "UTILIZA_COMPENSACAO_FINANCEIRA" } },
            { &d.Q_NumeroNFe, { "NUMERO_NOTA" } },
            { &l.Q_ConfigNorva, { "CALCULO_FATURAMENTO", "CODIGO_PAIS_EMPRESA" } },
            { &l.Q_Empresa, { "CNPJ", "CODIGO_EMPRESA" } },
            { &d.Impostos.Q_Grid_Tributacao, { "ALIQUOTA", "CODIGO_NATUREZA_OPERACAO", "ORIGEM" } },
            { &d.Itens.Q_Item_Entrada, { "VALOR_DESCONTO_ITEM" } },
            { &d.Transporte.Q_ModalidadeTransporte, { "ID_MODALIDADE_TRANSPORTE", "TIPO_FRETE" } },
            { &d.Transporte.Q_ModalidadeFrete, { "CODIGO", "DESCRICAO" } },
            { &d.Anexos.Q_NotaEntradaAnexos, { "TIPO" } },
            { &l.Q_NotaEntradaParametro, { "MASCARA_NUMERO_DOCUMENTO", "UTILIZA_CONSOLE_DIVERGENCIA" } },
            { &d.Impostos.Q_Outra_Tributacao, { "ORIGEM" } },
            { &l.qryFluxoEntrada, { "FLUXO_ENTRADA" } },
            { &l.Q_Nota_Entrada,
                { "CHAVE_ACESSO_NFE", "CODIGO_EMPENHO", "CODIGO_EMPRESA", "CODIGO_FORNECEDOR",
                    "CODIGO_FUNCIONARIO", "CODIGO_INDICE", "CODIGO_MODELO_DOCUMENTO", "CODIGO_OBJETO_CUSTO",
                    "DATA_BAIXA_DIVERGENCIA", "DATA_EMISSAO", "DATA_ENTRADA", "DESCONTOS",
                    "DESPESAS_ACESSORIAS", "DESTINO_FRETE", "DEVOLUCAO", "EH_FRETE", "ESPECIE",
                    "FORMA_CALCULO_DIFAL", "ID_CONTRATO", "ID_CONTROLE_TIMBRADO", "ID_MODALIDADE_TRANSPORTE",
                    "ID_MODELO_DOCUMENTO_EFD", "ID_PROPRIEDADE_RURAL", "ID_RECEPCAO_PRODUTO",
                    "IMPORTACAO_VELMARTO_API", "IMPRIME_NOTA", "NOME_CATEGORIA", "NOTA_COMPLEMENTO",
                    "NOTA_ENTRADA", "NUMERO_TIMBRADO", "ORIGEM", "ORIGEM_FRETE",
                    "SEQUENCIAL_CATEGORIA_ENTRADA", "SEQUENCIAL_NOTA_ENTRADA", "SERIE", "SERIE_COMPLEMENTO",
                    "SITUACAO", "TOTAL_PRODUTOS", "UF_CLIENTE_FORNECEDOR", "VALOR_SERVICO", "VALOR_TOTAL",
                    "VENCIMENTO_PARCELA" } },
        };
        for (const auto& [q, campos] : leituras) {
            SCOPED_TRACE(q->SQL().Text().left(120).toStdString());
            const QStringList selecionadas = colunasSelecionadas(q->SQL().Text());
            // An empty list would mean that no select list was recognised in the text. It is
            // reported by itself, apart from the columns that would then be missing too.
            EXPECT_FALSE(selecionadas.isEmpty()) << q->SQL().Text().toStdString();
            // A star returns every column of its source, so there is no list of names to compare
            // with.
            if (selecionadas.contains(QStringLiteral("*")))
                continue;
            // Compared without regard to case, as Oracle treats unquoted names. The loop variable
            // hides the fixture's campo() inside this loop.
            for (const QString& campo : campos)
                EXPECT_TRUE(selecionadas.contains(campo, Qt::CaseInsensitive))
                    << campo.toStdString() << " não está em " << selecionadas.join(u',').toStdString();
        }
        d.Lista.Q_Nota_Entrada.Cancel();
        d.Close();
    });
}

TEST_F(CabecalhoNota, SupportRoutinesAnswerFromTheirOwnReads)
{
    // The keys are made of the table and the column being read, so the two look-ups between state
    // and tax office code get separate answers.
    db.detalhe.consultas.insert(QStringLiteral("norva_mat.estado|codigo_orgao_sefaz"), QStringLiteral("43"));
    db.detalhe.consultas.insert(QStringLiteral("norva_mat.estado|uf"), QStringLiteral("RS"));
    // An empty result on purpose: the due-date routine has to cope with a payment condition that
    // yields no rows.
    db.server.addResult(
        QStringLiteral("norva_mat\\.pagamento_compra pc"), { { "VENCIMENTO", FieldType::DateTime } }, {});
    // Answers 61.2 for invoice 5 and 0 for any other, so the value returned below also proves that
    // the routine passed on the number it was given.
    db.server.addHandler(QStringLiteral("SUM\\(T\\.imposto_creditado\\)"), [](Call& call) {
        return Answer::result({ { "VALOR", FieldType::Float } },
            { { call.value(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA")).toDouble() == 5 ? 61.2 : 0.0 } });
    });
    mostra();
    altera(1, [&](TF_Nota_Entrada_Detalhe_Novo& d) {
        EXPECT_EQ(d.RetornaCodigoOrgaoSefaz(QStringLiteral("RS")), QStringLiteral("43"));
        EXPECT_EQ(d.RetornaUFOrgaoSefaz(43), QStringLiteral("RS"));
        db.detalhe.consultas.clear();
        // With the answers removed, an unknown state gives an empty text and raises no error.
        EXPECT_EQ(d.RetornaCodigoOrgaoSefaz(QStringLiteral("XX")), QString());
        db.server.clearLog();
        EXPECT_EQ(d.ValorNotaTransferenciaICMS(0), 0);
        // For invoice 0 the routine returns 0 without a statement. The log was emptied just
        // before, so that even one would be noticed.
        EXPECT_EQ(db.server.statements().size(), 0u);
        EXPECT_DOUBLE_EQ(d.ValorNotaTransferenciaICMS(5), 61.2);
        // Starts with a value so that the emptiness checked afterwards is the routine's doing; a
        // caller's old text must not pass for a due date.
        QString vencimento = QStringLiteral("x");
        EXPECT_EQ(d.BuscaVencimentoCondicaoPagamento(1, vencimento), QString());
        EXPECT_TRUE(vencimento.isEmpty());
        d.Lista.Q_Nota_Entrada.Cancel();
        d.Close();
    });
}

} // namespace

namespace {

// The look-up is opened in two ways, by F3 in the field and by the button beside it. Cancelled, it
// must leave the property empty; confirmed, it fills the code, the description and the partner's
// state.
TEST_F(CabecalhoNota, ThePropertyLookUpBindsThePartnerAndFillsTheProperty)
{
    usaPesquisa5();
    // Gives its one row only when the partner bound to the query is 501, the supplier of the
    // invoice. A look-up that bound nothing, or another partner, would open empty.
    db.server.addHandler(
        QStringLiteral("FROM norva_ven\\.v_propriedade_rural P WHERE P\\.CODIGO_FORNECEDOR = "),
        [](Call& call) {
            std::vector<Row> linhas;
            if (call.value(QStringLiteral("CODIGO_PARCEIRO")).toDouble() == 501)
                linhas.push_back({ 88.0, QStringLiteral("123"), QStringLiteral("Fazenda Boa Vista"),
                    QStringLiteral("BR 101") });
            return Answer::result(
                { { "Código", FieldType::Float }, { "Inscrição", FieldType::String, 20 },
                    { "Nome", FieldType::String, 40 }, { "Endereço", FieldType::String, 40 } },
                linhas);
        });
    // The description and the state come from a second query, made once a property has been
    // chosen.
    db.server.addResult(QStringLiteral("P\\.DESCRICAO, C\\.UF FROM norva_ven\\.v_propriedade_rural P"),
        { { "DESCRICAO", FieldType::String, 40 }, { "UF", FieldType::String, 2 } },
        { { QStringLiteral("Fazenda Boa Vista"), QStringLiteral("SC") } });
    // The supplier owns a rural property, so the form shows the property's panel.
    db.detalhe.fornecedores[501].propriedade = 88.0;
    mostra();
    altera(1, [&](TF_Nota_Entrada_Detalhe_Novo& d) {
        EXPECT_TRUE(d.Identificacao.panel_propriedade.Visible());
        host.expectForm(QStringLiteral("TF_PesquisaGlobal5"), ui::mrCancel);
        ui::person::press(d.Identificacao.DBEdit32, QStringLiteral("F3"));
        EXPECT_TRUE(campo("ID_PROPRIEDADE_RURAL").isNull());
        // This script runs while the look-up is open: it counts the rows and then confirms the
        // current one.
        host.expectForm(QStringLiteral("TF_PesquisaGlobal5"), [&](ui::Form&) {
            EXPECT_EQ(pesquisa5->Query.RecordCount(), 1);
            ui::person::click(pesquisa5->B_OK);
        });
        ui::person::click(d.Identificacao.b_propriedade);
        EXPECT_EQ(campo("ID_PROPRIEDADE_RURAL").toDouble(), 88);
        EXPECT_EQ(campo("DESC_PROPRIEDADE_RURAL").toString(), QStringLiteral("Fazenda Boa Vista"));
        // The state is taken over from the property, SC, and that is the state the CFOP check goes
        // by.
        EXPECT_EQ(campo("UF_CLIENTE_FORNECEDOR").toString(), QStringLiteral("SC"));
        d.Lista.Q_Nota_Entrada.Cancel();
        d.Close();
    });
}

// Products, discount and accessory expenses of an invoice with items are typed and left like any
// other field; only accessory expenses without products or services to spread them over are refused.
TEST_F(CabecalhoNota, TheMoneyFieldsOfAnInvoiceWithItemsAreLeftFreely)
{
    // The item adds up to 240 with no discount, while 300 and 12 are typed below. If leaving the
    // fields held the header to the sums of its items, the difference would show.
    db.server.table(QStringLiteral("ITEM_ENTRADA"))
        .insert(QVariantMap { { "SEQUENCIAL_ITEM_ENTRADA", 71.0 }, { "SEQUENCIAL_NOTA_ENTRADA", 1.0 },
            { "CODIGO_MATERIAL", 3101.0 }, { "DESCRICAO_MATERIAL", QStringLiteral("SAL GROSSO") },
            { "QUANTIDADE", 12.0 }, { "VALOR_TOTAL", 240.0 }, { "VALOR_DESCONTO_ITEM", 0.0 } });
    mostra();
    altera(1, [&](TF_Nota_Entrada_Detalhe_Novo& d) {
        const std::pair<ui::DBEdit*, const char*> digitados[]
            = { { &d.Totais.DBEdit7, "300" }, { &d.Totais.DBEdit8, "12" }, { &d.Totais.DBEdit9, "6" } };
        // Each field is left before the next is typed, because it is on leaving that a refusal or
        // a correction would come.
        for (const auto& [edit, texto] : digitados) {
            ui::person::fill(*edit, QString::fromLatin1(texto));
            ui::person::focus(d.Totais.DBEdit20);
        }
        // Opening the invoice counts as a form shown, and nothing else may appear: no error,
        // warning or question from any of the three fields.
        for (const ui::ScriptedHost::Shown& s : host.shown())
            EXPECT_EQ(s.kind, QStringLiteral("form")) << s.text.toStdString();
        EXPECT_EQ(d.ActiveControl(), &d.Totais.DBEdit20);
        EXPECT_DOUBLE_EQ(campo("TOTAL_PRODUTOS").toDouble(), 300);
        EXPECT_DOUBLE_EQ(campo("DESCONTOS").toDouble(), 12);
        EXPECT_DOUBLE_EQ(campo("DESPESAS_ACESSORIAS").toDouble(), 6);

        // Services alone carry the expenses as well as products do.
        poe("TOTAL_PRODUTOS", 0.0);
        poe("VALOR_SERVICO", 50.0);
        ui::person::fill(d.Totais.DBEdit9, QStringLiteral("7"));
        ui::person::focus(d.Totais.DBEdit20);
        EXPECT_EQ(d.ActiveControl(), &d.Totais.DBEdit20);
        EXPECT_DOUBLE_EQ(campo("DESPESAS_ACESSORIAS").toDouble(), 7);
        d.Lista.Q_Nota_Entrada.Cancel();
        d.Close();
    });
}

// AtualizaValorNota reads the sums of the items in one query, writes them to the header and saves
// it, without a click on the save button.
TEST_F(CabecalhoNota, ItemSumsAreCopiedIntoTheHeaderAndSaved)
{
    // Two of the sums go to fields with other names: valor_icms_st to SUBSTITUICAO_ICMS and
    // valor_frete to FRETE. The numbers are mostly different from one another, so a swapped pair
    // of columns would be noticed.
    db.server.addResult(QStringLiteral("NVL\\(SUM\\(I\\.valor_icms_st\\), 0\\) valor_icms_st"),
        { { "valor_icms_st", FieldType::Float }, { "valor_frete", FieldType::Float },
            { "valor_imposto_importacao", FieldType::Float }, { "QBCMONORETEN", FieldType::Float },
            { "VICMSMONORETEN", FieldType::Float }, { "VALOR_FCP_ST", FieldType::Float },
            { "VALOR_FCP_ST_RET", FieldType::Float } },
        { { 3.0, 10.0, 0.0, 50.0, 2.0, 1.0, 0.5 } });
    mostra();
    altera(1, [&](TF_Nota_Entrada_Detalhe_Novo& d) {
        d.AtualizaValorNota();
        // The form is back in edit after the save, so the clerk can go on typing where the routine
        // interrupted.
        EXPECT_EQ(d.Lista.Q_Nota_Entrada.State(), db::DataSetState::Edit);
        const int linha = db.notas().find(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"), 1.0)[0];
        const std::pair<const char*, double> esperados[]
            = { { "SUBSTITUICAO_ICMS", 3 }, { "FRETE", 10 }, { "QBCMONORETEN", 50 }, { "VICMSMONORETEN", 2 },
                  { "VALOR_FCP_ST", 1 }, { "VALOR_FCP_ST_RET", 0.5 }, { "VALOR_TOTAL", 1200 } };
        // Compared with the stored row, as the values on the form alone would not show that they
        // had been saved.
        for (const auto& [nome, valor] : esperados)
            EXPECT_DOUBLE_EQ(db.notas().value(linha, QString::fromLatin1(nome)).toDouble(), valor) << nome;

        // Accessory expenses need a products total.
        poe("TOTAL_PRODUTOS", 0.0);
        poe("DESPESAS_ACESSORIAS", 4.0);
        host.expectMessage(
            QStringLiteral(
                "Para informar despesas acessórias o campo Valor Produtos deve ser maior que zero!"),
            ui::mrOk, ui::mtError);
        // The values were put in the record directly, so the field has to be entered and left for
        // the rule to run.
        ui::person::focus(d.Totais.DBEdit9);
        ui::person::focus(d.Totais.DBEdit20);
        // The focus goes to the products total, DBEdit7, the field that has to be filled before
        // the expenses can be accepted.
        EXPECT_EQ(d.ActiveControl(), &d.Totais.DBEdit7);
        d.Lista.Q_Nota_Entrada.Cancel();
        d.Close();
    });
}

} // namespace

namespace {

// Every showing applies the invoice's category again; an unchanged one alters nothing.
TEST_F(CabecalhoNota, ReapplyingTheCategoryOfAnExistingInvoiceChangesNothing)
{
    mostra();
    altera(2, [&](TF_Nota_Entrada_Detalhe_Novo& d) {
        // The category is already known from the stored invoice, so showing it again must send
        // neither the category query nor a request for a number. A second number here would
        // replace 1502.
        EXPECT_EQ(db.enviados(QStringLiteral("C\\.DESCRICAO, C\\.NOTA_COMPLEMENTO")).size(), 0u);
        EXPECT_EQ(db.enviados(QStringLiteral("GERAR_NUMERO_NFE")).size(), 0u);
        EXPECT_EQ(campo("NOME_CATEGORIA").toString(), QStringLiteral("COMPRA DE INSUMOS"));
        EXPECT_EQ(campo("NOTA_ENTRADA").toDouble(), 1502);
        EXPECT_EQ(campo("CODIGO_MODELO_DOCUMENTO").toString(), QStringLiteral("55"));
        EXPECT_EQ(d.Label1.Caption(), QStringLiteral("Fornecedor"));
        EXPECT_TRUE(d.Impostos.TabSheetImpostos.TabVisible());
        d.Close();
    });
    // Browse after the close means that the showing never left the record in edit; otherwise a
    // clerk who only looked would be asked to save.
    EXPECT_EQ(lista->Q_Nota_Entrada.State(), db::DataSetState::Browse);
}

} // namespace

namespace {

// An advance is linked to the invoice by an update of its payable title. The routine gets the
// advances and the orders as open datasets, so the test feeds it two small queries of its own.
TEST_F(CabecalhoNota, OnlyPaidAdvancesOfTheOrdersAreLinkedWhileTheInvoiceIsNotPaid)
{
    // Captured by reference in the handler below, so changing it later changes the answer without
    // scripting the query again.
    double pagoNaNota = 0;
    // Order 7 has a payment date and order 8 has none. Both belong to the orders passed in, so the
    // payment date is what separates title 900, which is linked, from 901, which is not.
    db.server.addResult(QStringLiteral("FROM TESTE\\.ADIANTAMENTOS"),
        { { "ANO_ORDEM_COMPRA", FieldType::Float }, { "NUMERO_ORDEM_COMPRA", FieldType::Float },
            { "DATA_BAIXA", FieldType::DateTime }, { "SEQUENCIAL_TITULO_PAGAR", FieldType::Float },
            { "NUMERO_TITULO", FieldType::String, 20 } },
        { { 2024.0, 7.0, QDateTime(QDate(2024, 4, 2), QTime(0, 0)), 900.0, QStringLiteral("AD-7") },
            { 2024.0, 8.0, QVariant(), 901.0, QStringLiteral("AD-8") } });
    db.server.addResult(QStringLiteral("FROM TESTE\\.ORDENS"),
        { { "ANO_ORDEM_COMPRA", FieldType::Float }, { "NUMERO_ORDEM_COMPRA", FieldType::Float } },
        { { 2024.0, 7.0 }, { 2024.0, 8.0 } });
    // The same piece of SQL serves two questions. With a title bound it asks for that title's
    // compensated value, here 150; without one it asks how much the due dates of the invoice
    // already pay.
    db.server.addHandler(
        QStringLiteral("valor_adiantamento FROM NORVA_MAT\\.VENCIMENTOS_NOTA VN"), [&](Call& call) {
            const bool doTitulo = call.hasParam(QStringLiteral("SEQUENCIAL_TITULO_PAGAR"));
            return Answer::result(
                { { "VALOR_ADIANTAMENTO", FieldType::Float } }, { { doTitulo ? 150.0 : pagoNaNota } });
        });
    db.server.addAffected(QStringLiteral("^UPDATE /\\*PRG #1753\\*/ NORVA_FIN\\.TITULO_PAGAR"), 1);
    db::Query adiantamentos { QString::fromLatin1(kDataBase) };
    adiantamentos.SQL().Add(QStringLiteral("SELECT * FROM TESTE.ADIANTAMENTOS"));
    db::Query ordens { QString::fromLatin1(kDataBase) };
    ordens.SQL().Add(QStringLiteral("SELECT * FROM TESTE.ORDENS"));
    mostra();
    altera(1, [&](TF_Nota_Entrada_Detalhe_Novo& d) {
        // Both are opened before the call, which works through the datasets as it receives them.
        adiantamentos.Open();
        ordens.Open();
        // A single message is scripted: the routine reports title AD-7 with its 150,00, and a
        // second report for AD-8 would find no script.
        host.expectMessage(
            QStringLiteral("Atenção! Adiantamento gerado a partir da Ordem de Compra 2024/7 incluído "
                           "automaticamente.\rTítulo: AD-7 Valor Compensado: 150,00"),
            ui::mrOk, ui::mtInformation);
        d.IncluiAdiantamentoOrdemCompra(adiantamentos, ordens, 1000, 1);
        auto ligados = db.enviados(QStringLiteral("^UPDATE /\\*PRG #1753\\*/ NORVA_FIN\\.TITULO_PAGAR"));
        ASSERT_EQ(ligados.size(), 1u);
        EXPECT_EQ(parametro(ligados[0], "SEQUENCIAL_TITULO_PAGAR").toDouble(), 900);
        EXPECT_EQ(parametro(ligados[0], "SEQUENCIAL_NOTA_ENTRADA").toDouble(), 1);
        // The caller's dataset comes back without a filter, so whoever reads it next sees both
        // advances again.
        EXPECT_FALSE(adiantamentos.Filtered());

        // An invoice whose due dates already pay its total takes no advance.
        pagoNaNota = 1000;
        // Drops the update of the first call from the log; otherwise it would be counted against
        // the second.
        db.server.clearLog();
        // The due dates now pay 1000 of a total of 1000, so nothing is left for an advance to
        // cover. The first call had 0 of 1000 paid. No message is scripted this time either.
        d.IncluiAdiantamentoOrdemCompra(adiantamentos, ordens, 1000, 1);
        EXPECT_EQ(
            db.enviados(QStringLiteral("^UPDATE /\\*PRG #1753\\*/ NORVA_FIN\\.TITULO_PAGAR")).size(), 0u);
        d.Lista.Q_Nota_Entrada.Cancel();
        d.Close();
    });
}

} // namespace
