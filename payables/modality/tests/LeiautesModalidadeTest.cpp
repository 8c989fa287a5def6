// The bank-layout tabs of the modality form walked as a clerk picks the kinds: every kind of the
// fixed lists with its code, text, sub-tab and presets on a new modality; the database-list banks
// over the rows of their views; Santander's credit rule and note warning, Banrisul's PIX refusal,
// and the small switches of the kind pages.

#include "payables/modality/tests/LeiautesTeste.h"

namespace {

using modalidade::Leiaute;
using modalidade::Pagina;
using modalidade_teste::bancoDe;

// Each test prepares mundo (bank layouts, supplier fields, stored modalities), and naModalidade
// then opens the form for a paying bank and runs the lambda on the title form t and the modality
// form m. Picks go through ui::person, stored values are read back with campo and controls with
// m.find. The preparation must come before the form opens, and a message must be announced to host
// before the action that raises it. What one part of a test puts in mundo stays for the next, so
// stored modalities are cleared before a part that needs a new one.
class LeiautesModalidade : public modalidade_teste::LeiautesTeste { };

// Every kind of the fixed lists, picked in turn on a new modality: the code and text stored, the
// kind's sub-tab shown alone (a kind of no page leaves the one before) and its presets written.
TEST_F(LeiautesModalidade, EveryFixedListKindStoresItsCodeAndTextShowsItsSubTabAndWritesItsPresets)
{
    // Bank 237 serves two layouts and this value picks its CNAB 240 tab; the check of the visible
    // tab inside the loop depends on it.
    mundo.bancos[237].leiaute = QStringLiteral("CNAB 240");
    for (const modalidade::ListaFixa& lista : modalidade::listasFixas()) {
        SCOPED_TRACE(lista.aba);
        const modalidade::AbaLeiaute& tab = aba(lista.aba);
        // One form serves the whole list, so each kind is picked over what the kinds before it
        // left, and the presets are checked as overwriting those values, not just as filling an
        // empty record.
        naModalidade(
            bancoDe(lista.leiaute), [&](TF_Titulo_Pagar_Detalhe& t, TF_Titulo_Pagar_Detalhe_Modalidade& m) {
                // A failed ASSERT in here leaves only the lambda, so the lists that follow are
                // still walked.
                ASSERT_EQ(m.abaVisivel(), m.find<ui::TabSheet>(QLatin1String(lista.aba)));
                for (const modalidade::TipoPagamento& tipo : lista.tipos) {
                    SCOPED_TRACE(tipo.codigo);
                    const QString codigo = QString::fromLatin1(tipo.codigo);
                    // Code 01 is Santander's credit in account, and the payee of the test data
                    // banks elsewhere, so the notice has to be announced for this kind alone.
                    if (lista.leiaute == Leiaute::Santander && codigo == QLatin1String("01"))
                        host.expectMessage(
                            QStringLiteral("Atenção !\r\n\r\nÉ necessário que o fornecedor, possua uma "
                                           "conta no Banco Santander para efetuar o pagamento!!"),
                            ui::mrOk, ui::mtInformation);
                    // Read before the pick, as a kind without a page is judged by whether the
                    // active sub-tab is still this very one.
                    const ui::TabSheet* antes = m.subAbaAtiva(tab);
                    ui::person::choose(escolha(m, tab), QString::fromUtf8(tipo.texto));
                    EXPECT_EQ(campo(t, "MODALIDADE_PAGAMENTO").toString(), codigo);
                    EXPECT_EQ(campo(t, "DESCRICAO_MODALIDADE").toString(), QString::fromUtf8(tipo.texto));
                    const ui::TabSheet* sub = m.subAbaAtiva(tab);
                    if (tipo.pagina == Pagina::Nenhuma) {
                        EXPECT_EQ(sub, antes);
                    } else {
                        // The sub-tab is dereferenced on the next lines, so a missing one must end
                        // the lambda here.
                        ASSERT_NE(sub, nullptr);
                        EXPECT_EQ(sub->Name(), QLatin1String(modalidade::subAbaDa(tab, tipo.pagina)->nome));
                        EXPECT_TRUE(sub->TabVisible());
                        // The kind's own page being visible is not enough: the pages of kinds
                        // picked earlier must have been hidden again.
                        for (const modalidade::SubAba& outra : tab.subAbas) {
                            if (sub->Name() != QLatin1String(outra.nome)) {
                                EXPECT_FALSE(m.find<ui::TabSheet>(QLatin1String(outra.nome))->TabVisible())
                                    << outra.nome;
                            }
                        }
                    }
                    // A preset with a null value is an order to clear the column, so it is checked
                    // as null and not skipped. Other values are compared as text, which lets a
                    // number 20 in the record match a preset "20".
                    for (const modalidade::Preset& p : modalidade::presetsDe(tipo.presets)) {
                        const QVariant v = campo(t, p.coluna.toLatin1().constData());
                        if (p.valor.isNull()) {
                            EXPECT_TRUE(v.isNull()) << p.coluna.toStdString();
                        } else {
                            EXPECT_EQ(v.toString(), p.valor.toString()) << p.coluna.toStdString();
                        }
                    }
                }
            });
    }
}

// Opening steps, kind presets that need the record, and closing steps of the fixed lists.
TEST_F(LeiautesModalidade, TheLayoutsOpeningAndClosingStepsWriteAroundTheKind)
{
    // The supplier's key and its type are put in place for the Itaú part below, where the PIX
    // transfer kind copies them into the record.
    mundo.campos.insert(QStringLiteral("NORVA_MAT.FORNECEDOR.CHAVE_PIX"), QStringLiteral("+5511987654321"));
    mundo.campos.insert(QStringLiteral("NORVA_MAT.FORNECEDOR.TIPO_CHAVE"), QStringLiteral("01"));
    naModalidade(356, [&](TF_Titulo_Pagar_Detalhe& t, TF_Titulo_Pagar_Detalhe_Modalidade& m) {
        auto& tipos = escolha(m, aba("TabReal"));
        // The payee is already filled before any kind is picked; without this check the later ones
        // could not tell a kept name from one written by the kind.
        EXPECT_FALSE(campo(t, "RAZAO_SOCIAL_FAVORECIDO").toString().isEmpty());
        ui::person::choose(tipos, QStringLiteral("DOC / TED"));
        EXPECT_EQ(campo(t, "TIPO_PESSOA_FAVORECIDO").toString(), QStringLiteral("F"));
        EXPECT_EQ(campo(t, "TIPO_CONTRIBUINTE").toString(), QString()) << "taxpayer cleared by the kind";
        EXPECT_EQ(campo(t, "FINALIDADE_DOC").toString(), QStringLiteral("20"));
        EXPECT_FALSE(campo(t, "RAZAO_SOCIAL_FAVORECIDO").toString().isEmpty()) << "DOC / TED keeps the payee";
        // The bills kind's purpose follows the FGTS box on a new modality.
        for (const auto& [fgts, finalidade] : { std::pair { 1, "22" }, std::pair { 0, "98" } }) {
            t.Q_Titulo_Modalidade.FieldByName(QStringLiteral("PAGAMENTO_FGTS"))->SetAsFloat(fgts);
            // Passing through DOC / TED makes the second pick a real change of kind and puts the
            // purpose back to "20", so the value read afterwards comes from the bills kind and not
            // from the previous round.
            ui::person::choose(tipos, QStringLiteral("DOC / TED"));
            ui::person::choose(tipos, QStringLiteral("Pagamento de Contas e Tributos com Código de Barras"));
            EXPECT_EQ(campo(t, "FINALIDADE_DOC").toString(), QLatin1String(finalidade)) << fgts;
        }
    });
    // A tax or an authenticated payment has no payee (a new modality takes the supplier back from
    // the party defaults).
    mundo.modalidades = { modalidade(61, 1044,
        { { "CODIGO_BANCO_MODALIDADE", 356.0 }, { "MODALIDADE_PAGAMENTO", "03" },
            { "DESCRICAO_MODALIDADE", "DOC / TED" }, { "RAZAO_SOCIAL_FAVORECIDO", "TRANSPORTES SERRA LTDA" },
            { "TIPO_PESSOA_FAVORECIDO", "J" } }) };
    // The false at the end of this call goes with the stored modality above: the form opens on it
    // instead of on a new one.
    naModalidade(
        356,
        [&](TF_Titulo_Pagar_Detalhe& t, TF_Titulo_Pagar_Detalhe_Modalidade& m) {
            ui::person::choose(escolha(m, aba("TabReal")), QStringLiteral("Pagamento com Autenticação"));
            EXPECT_EQ(campo(t, "RAZAO_SOCIAL_FAVORECIDO").toString(), QString());
            EXPECT_EQ(campo(t, "TIPO_PESSOA_FAVORECIDO").toString(), QString());
        },
        false);
    // Without this the stored bank 356 modality would still be there when the Itaú part starts.
    mundo.modalidades.clear();
    naModalidade(341, [&](TF_Titulo_Pagar_Detalhe& t, TF_Titulo_Pagar_Detalhe_Modalidade& m) {
        auto& tipos = escolha(m, aba("TabItau"));
        // The code is written straight into the record so that two kinds can be compared on it:
        // DARF NORMAL (16) leaves "2100" alone, and the PIX transfer picked next empties it.
        t.Q_Titulo_Modalidade.FieldByName(QStringLiteral("CODIGO_PARAMETRO_PAG_INSS"))->SetAsString("2100");
        ui::person::choose(tipos, QStringLiteral("DARF NORMAL"));
        EXPECT_EQ(campo(t, "CODIGO_PARAMETRO_PAG_INSS").toString(), QStringLiteral("2100")) << "kept for 16";
        ui::person::choose(tipos, QStringLiteral("PIX TRANSFERÊNCIA"));
        EXPECT_TRUE(campo(t, "CODIGO_PARAMETRO_PAG_INSS").isNull());
        EXPECT_EQ(campo(t, "CHAVE_PIX").toString(), QStringLiteral("+5511987654321"));
        EXPECT_EQ(campo(t, "TIPO_CHAVE").toString(), QStringLiteral("01"));
        // A PIX transfer goes by the key, so the payee's bank is emptied and the credit page stays
        // hidden.
        EXPECT_TRUE(campo(t, "CODIGO_BANCO_FORNECEDOR").isNull());
        EXPECT_FALSE(m.find<ui::TabSheet>(QStringLiteral("TabCreditoCCItau"))->TabVisible());
        // A key already typed stays.
        ui::person::choose(tipos, QStringLiteral("PIX QR-CODE"));
        // Written after the QR code kind is picked, so nothing that kind does can touch it. Going
        // back to the transfer must then leave this key, not put back the supplier's
        // "+5511987654321".
        t.Q_Titulo_Modalidade.FieldByName(QStringLiteral("CHAVE_PIX"))
            ->SetAsString("fornecedor@exemplo.com.br");
        ui::person::choose(tipos, QStringLiteral("PIX TRANSFERÊNCIA"));
        EXPECT_EQ(campo(t, "CHAVE_PIX").toString(), QStringLiteral("fornecedor@exemplo.com.br"));
    });
}

// Santander's credit in account needs a Santander account of the payee: another bank is told and
// replaced by 33, a bank of 33 passes silently; a kind that cannot carry the title's electronic
// payment note warns when the title has one, and the choice stands.
TEST_F(LeiautesModalidade, SantanderCreditWantsItsOwnBankAndOtherKindsWarnOfTheTitlesNote)
{
    // The note belongs to the title and must be there before the form opens; it is what makes the
    // tax and OCT kinds warn further down.
    mundo.titulo.insert(QStringLiteral("OBSERVACAO_PAGFOR"), QStringLiteral("PAGAR SOMENTE APÓS O ACEITE"));
    naModalidade(33, [&](TF_Titulo_Pagar_Detalhe& t, TF_Titulo_Pagar_Detalhe_Modalidade& m) {
        auto& tipos = escolha(m, aba("TabSantander"));
        // The starting bank is the condition for the message: only because it is 237 and not 33 is
        // the first credit pick expected to raise it.
        EXPECT_EQ(campo(t, "CODIGO_BANCO_FORNECEDOR").toString(), QStringLiteral("237"));
        host.expectMessage(
            QStringLiteral("Atenção !\r\n\r\nÉ necessário que o fornecedor, possua uma conta no Banco "
                           "Santander para efetuar o pagamento!!"),
            ui::mrOk, ui::mtInformation);
        ui::person::choose(tipos, QStringLiteral("Crédito em Conta Corrente"));
        // Once the message is answered the payee's bank has gone from 237 to 33 and the clearing
        // house reads "000".
        EXPECT_EQ(campo(t, "CODIGO_BANCO_FORNECEDOR").toString(), QStringLiteral("33"));
        EXPECT_EQ(campo(t, "CODIGO_COMPENSACAO").toString(), QStringLiteral("000"));
        // A different kind in between makes the second credit pick a change again. The bank is
        // then set to 33 by hand, because the kinds other than credit put the payee's own bank
        // back.
        ui::person::choose(tipos, QStringLiteral("Crédito em Conta Poupança"));
        // Back on credit with the Santander bank: no message.
        t.Q_Titulo_Modalidade.FieldByName(QStringLiteral("CODIGO_BANCO_FORNECEDOR"))->SetAsString("33");
        ui::person::choose(tipos, QStringLiteral("Crédito em Conta Corrente"));
        host.expectMessage(
            QStringLiteral("Atenção! O Título possui observação Pagamento Eletrônico e a Modalidade "
                           "selecionada não permite o envio.\r\nPor Favor verificar."),
            ui::mrOk, ui::mtWarning);
        // The warning does not block: code 16 is stored all the same, and only the note's panel
        // disappears.
        ui::person::choose(tipos, QStringLiteral("Tributo - DARF Normal"));
        EXPECT_EQ(campo(t, "MODALIDADE_PAGAMENTO").toString(), QStringLiteral("16"));
        EXPECT_FALSE(m.find<ui::Control>(QStringLiteral("pnlObservacao"))->Visible());
        // The kinds that may carry the note show it; OCT shows the credit page without it.
        ui::person::choose(tipos, QStringLiteral("Caixa \"Autenticação\""));
        EXPECT_TRUE(m.find<ui::Control>(QStringLiteral("pnlObservacao"))->Visible());
        // The warning is announced a second time because the kind picked before carries the note
        // and raised none, while OCT raises it anew.
        host.expectMessage(
            QStringLiteral("Atenção! O Título possui observação Pagamento Eletrônico e a Modalidade "
                           "selecionada não permite o envio.\r\nPor Favor verificar."),
            ui::mrOk, ui::mtWarning);
        ui::person::choose(tipos, QStringLiteral("Ordem de Crédito por Teleprocessamento - OCT"));
        EXPECT_FALSE(m.find<ui::Control>(QStringLiteral("pnlObservacao"))->Visible());
        // OCT shares the credit page, so the hidden note panel just checked depends on the kind
        // and not on the page.
        EXPECT_EQ(m.subAbaAtiva(aba("TabSantander"))->Name(), QStringLiteral("TabCreditoCCSantander"));
        // The kind's other banks restore the stored or supplier's payee bank.
        EXPECT_EQ(campo(t, "CODIGO_BANCO_FORNECEDOR").toString(), QStringLiteral("237"));
    });
}

// The database-list banks: the kind picked from the view's rows stores its code and the text
// shown, and opens the page of its group, an exact set of codes ("1" or "C" are in no group).
TEST_F(LeiautesModalidade, TheDatabaseListKindsOpenThePageOfTheirExactGroup)
{
    // One expected outcome of a pick: the code stored and the page opened. The text is both what
    // is chosen in the list and what must be stored as the description.
    struct Caso {
        int banco;
        const char* aba;
        const char* texto;
        const char* codigo;
        const char* subAba; // none: the layout's pages stay hidden
    };
    // The last row guards the exact match: "C" occurs inside "CHQ" and "COB", so a search for part
    // of a code would open a Safra page for it. "99" does the same for a code that belongs to no
    // Sicredi group.
    const Caso casos[] = {
        { 748, "TabSicredi", "Crédito em Conta Sicredi", "01", "TbSCreditoCCSicredi" },
        { 748, "TabSicredi", "Títulos Sicredi", "30", "TbSDupBancariaSicredi" },
        { 748, "TabSicredi", "Contas com Código de Barras", "11", "TbSContasTributosComCodigoBarrasSicredi" },
        { 748, "TabSicredi", "DARF Simples", "18", "TbSTributoSicredi" },
        { 748, "TabSicredi", "Outros", "99", nullptr },
        { 41, "tabBanrisul", "Transferências via PIX", "45", "tabBanrisulContaCorrente" },
        { 637, "tabSofisa", "PIX QR-Code", "47", "tabSofisaPIX" },
        { 422, "tabSafra", "Cheque", "CHQ", "tabSafraContaCorrente" },
        { 422, "tabSafra", "Cobrança", "COB", "tabSafraTitulo" },
        { 422, "tabSafra", "Código de uma letra", "C", nullptr },
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.texto);
        // Each case gets a form of its own, so a page opened by the case before cannot pass for
        // one opened by this kind.
        naModalidade(c.banco, [&](TF_Titulo_Pagar_Detalhe& t, TF_Titulo_Pagar_Detalhe_Modalidade& m) {
            const modalidade::AbaLeiaute& tab = aba(c.aba);
            ui::person::choose(escolha(m, tab), QString::fromUtf8(c.texto));
            EXPECT_EQ(campo(t, "MODALIDADE_PAGAMENTO").toString(), QLatin1String(c.codigo));
            EXPECT_EQ(campo(t, "DESCRICAO_MODALIDADE").toString(), QString::fromUtf8(c.texto));
            const auto* paginas = m.find<ui::Control>(QLatin1String(tab.paginas));
            // With a page expected the page control must show, and without one it must be hidden.
            // The active sub-tab is therefore asked for only in the first case.
            EXPECT_EQ(paginas->Visible(), c.subAba != nullptr);
            if (c.subAba) {
                EXPECT_EQ(m.subAbaAtiva(tab)->Name(), QLatin1String(c.subAba));
                EXPECT_TRUE(m.subAbaAtiva(tab)->TabVisible());
            }
        });
    }
}

// The set-ups of the database-list banks: the clearing house a transfer fixes (a new modality
// takes it from the clearing that follows the set-up), the tax page's exercise and hidden
// controls, Safra's captions and clearing radio.
TEST_F(LeiautesModalidade, TheDatabaseListSetUpsFixTheClearingHouseAndShapeTheTaxPage)
{
    naModalidade(748, [&](TF_Titulo_Pagar_Detalhe& t, TF_Titulo_Pagar_Detalhe_Modalidade& m) {
        auto& tipos = escolha(m, aba("TabSicredi"));
        ui::person::choose(tipos, QStringLiteral("DOC"));
        // DOC fixes the clearing house at "700" and locks the radio, so the clerk cannot choose
        // another while this kind stands.
        EXPECT_EQ(campo(t, "CODIGO_COMPENSACAO").toString(), QStringLiteral("700"));
        EXPECT_FALSE(m.find<ui::Control>(QStringLiteral("RGCompensacaoSicredi"))->Enabled());
        // The length goes with the date form in the caption: DDMMAAAA takes 8 characters and
        // MMAAAA takes 6. The flag covers two controls, the reference number and the payment code,
        // which show or hide together.
        struct Tributo {
            const char* texto;
            const char* exercicio;
            int tamanho;
            bool referencia;
        };
        // The order makes the changes visible: the length goes 8, 6, 8, so it must both shrink and
        // grow back, and the reference controls, hidden for the first two kinds, must return for
        // DARF Normal.
        for (const Tributo& c : { Tributo { "DARF Simples", "Exercício (DDMMAAAA)", 8, false },
                 Tributo { "GPS", "Exercício (MMAAAA)", 6, false },
                 Tributo { "DARF Normal", "Exercício (DDMMAAAA)", 8, true } }) {
            SCOPED_TRACE(c.texto);
            ui::person::choose(tipos, QString::fromUtf8(c.texto));
            EXPECT_EQ(m.find<ui::Label>(QStringLiteral("Label_edtExercicioSicredi"))->Caption(),
                QString::fromUtf8(c.exercicio));
            EXPECT_EQ(m.find<ui::DBEdit>(QStringLiteral("edtExercicioSicredi"))->MaxLength(), c.tamanho);
            EXPECT_EQ(
                m.find<ui::Control>(QStringLiteral("dbeReferenciaTributoSicredi"))->Visible(), c.referencia);
            EXPECT_EQ(m.find<ui::Control>(QStringLiteral("EdtSicrediTributoCodPagamento"))->Visible(),
                c.referencia);
            EXPECT_FALSE(m.find<ui::Control>(QStringLiteral("Pnl_FavorecidoCPF_CNPJSicredi"))->Visible());
        }
    });
    // The stored "018" differs from what the set-ups would leave: DOC writes "700" and the credit
    // kind empties the column. Reading "018" right after opening thus shows that no set-up wrote
    // to the record.
    mundo.modalidades = { modalidade(61, 1044,
        { { "CODIGO_BANCO_MODALIDADE", 748.0 }, { "MODALIDADE_PAGAMENTO", "01" },
            { "CODIGO_COMPENSACAO", "018" } }) };
    naModalidade(
        748,
        [&](TF_Titulo_Pagar_Detalhe& t, TF_Titulo_Pagar_Detalhe_Modalidade& m) {
            EXPECT_EQ(campo(t, "CODIGO_COMPENSACAO").toString(), QStringLiteral("018"))
                << "opening writes nothing";
            auto& tipos = escolha(m, aba("TabSicredi"));
            ui::person::choose(tipos, QStringLiteral("DOC"));
            EXPECT_EQ(campo(t, "CODIGO_COMPENSACAO").toString(), QStringLiteral("700"));
            // Leaving DOC for credit must undo both of its effects: the fixed "700" is emptied and
            // the radio can be used again.
            ui::person::choose(tipos, QStringLiteral("Crédito em Conta Sicredi"));
            EXPECT_TRUE(campo(t, "CODIGO_COMPENSACAO").isNull());
            EXPECT_TRUE(m.find<ui::Control>(QStringLiteral("RGCompensacaoSicredi"))->Enabled());
        },
        false);
    // Removed so that the Banrisul and Safra parts work on new modalities.
    mundo.modalidades.clear();
    naModalidade(41, [&](TF_Titulo_Pagar_Detalhe& t, TF_Titulo_Pagar_Detalhe_Modalidade& m) {
        ui::person::choose(escolha(m, aba("tabBanrisul")), QStringLiteral("Transferências via PIX"));
        // The PIX transfer fixes "009" and locks the clearing radio, but opens the key type and
        // the key, which the clerk still has to be able to fill in.
        EXPECT_EQ(campo(t, "CODIGO_COMPENSACAO").toString(), QStringLiteral("009"));
        EXPECT_FALSE(m.find<ui::Control>(QStringLiteral("rgpBanrisulCamaraCompensacao"))->Enabled());
        EXPECT_TRUE(m.find<ui::Control>(QStringLiteral("ckb_Banrisul_tipo_chave_pix"))->Enabled());
        EXPECT_FALSE(m.find<ui::DBEdit>(QStringLiteral("edt_Banrisul_chave_pix"))->ReadOnly());
    });
    naModalidade(422, [&](TF_Titulo_Pagar_Detalhe& t, TF_Titulo_Pagar_Detalhe_Modalidade& m) {
        const modalidade::AbaLeiaute& safra = aba("tabSafra");
        ui::person::choose(escolha(m, safra), QStringLiteral("TED"));
        // Safra has a clearing code of its own for TED: "02", where the Sicoob walk further down
        // expects "018".
        EXPECT_EQ(campo(t, "CODIGO_COMPENSACAO").toString(), QStringLiteral("02"));
        EXPECT_FALSE(m.find<ui::Control>(QStringLiteral("rgpSafraCamaraCompensacao"))->Enabled());
        EXPECT_EQ(m.subAbaAtiva(safra)->Caption(), QStringLiteral("DOC / TED / Crédito em Conta"));
        EXPECT_EQ(campo(t, "TIPO_DOCUMENTO").toString(), QStringLiteral("OUT"));
        // The cheque has no clearing house to choose, so the whole panel goes, not just its use.
        // The caption is read again because it follows the kind picked.
        ui::person::choose(escolha(m, safra), QStringLiteral("Cheque"));
        EXPECT_FALSE(m.find<ui::Control>(QStringLiteral("pnlSafraCompensacao"))->Visible());
        EXPECT_EQ(m.subAbaAtiva(safra)->Caption(), QStringLiteral("Cheque Administrativo"));
    });
}

// Banrisul takes PIX as the clearing house only for its PIX transfer kind: any other kind is told
// so and the PIX choice is taken back.
TEST_F(LeiautesModalidade, BanrisulRefusesThePixClearingHouseForAKindThatIsNotAPixTransfer)
{
    naModalidade(41, [&](TF_Titulo_Pagar_Detalhe& t, TF_Titulo_Pagar_Detalhe_Modalidade& m) {
        // Credit in account is a kind that leaves the clearing radio open. The PIX transfer would
        // lock it, and there would be no choice to refuse, hence the ASSERT on Enabled.
        ui::person::choose(escolha(m, aba("tabBanrisul")), QStringLiteral("Crédito em Conta"));
        auto& camara = *m.find<ui::RadioGroup>(QStringLiteral("rgpBanrisulCamaraCompensacao"));
        ASSERT_TRUE(camara.Enabled());
        // A permitted choice first: item 1 stores "018", which gives the refusal below a value to
        // act on.
        ui::person::choose(camara, 1);
        EXPECT_EQ(campo(t, "CODIGO_COMPENSACAO").toString(), QStringLiteral("018"));
        host.expectMessage(
            QStringLiteral(
                "Atenção: Somente é permitido PIX para Forma de Lançamento = \"Transferências via PIX\""),
            ui::mrOk, ui::mtInformation);
        // Item 2 is the PIX one. The refusal empties the column instead of going back to the "018"
        // chosen before, and the key type stays locked.
        ui::person::choose(camara, 2);
        EXPECT_TRUE(campo(t, "CODIGO_COMPENSACAO").isNull());
        EXPECT_FALSE(m.find<ui::Control>(QStringLiteral("ckb_Banrisul_tipo_chave_pix"))->Enabled());
    });
}

// The kind pages' switches: a slip page's "Tipo Lay-Out" captions its bar-code entry, a bills
// page's own radio decides which entry is typed whatever the slip page shows, the FGTS box proposes
// the taxpayer type on a new modality, and Bradesco's DOC/TED type picks its purpose list.
TEST_F(LeiautesModalidade, TheKindPagesSwitchesCaptionLockAndPropose)
{
    // The slip page checked first belongs to the CNAB 240 layout of bank 237, so the layout is set
    // before the form opens.
    mundo.bancos[237].leiaute = QStringLiteral("CNAB 240");
    naModalidade(237, [&](TF_Titulo_Pagar_Detalhe&, TF_Titulo_Pagar_Detalhe_Modalidade& m) {
        ui::person::choose(
            escolha(m, aba("TabBradescoCNAB240")), QStringLiteral("Pagamento de Títulos de Outros Bancos"));
        // Item 1 means the typed line, so the same entry has to change its caption along with the
        // radio.
        ui::person::choose(*m.find<ui::RadioGroup>(QStringLiteral("rgTipoLayoutBradesco")), 1);
        EXPECT_EQ(m.find<ui::Label>(QStringLiteral("Label_edtCodBarBradesco"))->Caption(),
            QStringLiteral("Linha Digitável"));
    });
    naModalidade(637, [&](TF_Titulo_Pagar_Detalhe& t, TF_Titulo_Pagar_Detalhe_Modalidade& m) {
        ui::person::choose(escolha(m, aba("tabSofisa")), QStringLiteral("Contas com Código de Barras"));
        // At first the typed line is locked. Item 1 of the page's own radio swaps the two entries:
        // the line opens and the bar code locks, so only one of them can be typed at a time.
        EXPECT_TRUE(m.find<ui::DBEdit>(QStringLiteral("EdtLinDig1SofisaCtaTriComCodigoBarra"))->ReadOnly());
        ui::person::choose(*m.find<ui::RadioGroup>(QStringLiteral("RdGTipoLayoutTributosSofisa")), 1);
        EXPECT_FALSE(m.find<ui::DBEdit>(QStringLiteral("EdtLinDig1SofisaCtaTriComCodigoBarra"))->ReadOnly());
        EXPECT_TRUE(m.find<ui::DBEdit>(QStringLiteral("EdtCodBarraSofisaCtaTriComCodigoBarra"))->ReadOnly());
        // The click has to go through the control and not the record, as it is the box's own
        // handling that proposes taxpayer type "2" along with storing 1.
        ui::person::click(*m.find<ui::Control>(QStringLiteral("CkBPgtoFGTSSofisa")));
        EXPECT_EQ(campo(t, "PAGAMENTO_FGTS").toInt(), 1);
        EXPECT_EQ(campo(t, "TIPO_CONTRIBUINTE").toString(), QStringLiteral("2"));
    });
    // The same bank is opened again with its other layout, which brings up the PAGFOR tab with its
    // own controls.
    mundo.bancos[237].leiaute = QStringLiteral("PAGFOR");
    naModalidade(237, [&](TF_Titulo_Pagar_Detalhe&, TF_Titulo_Pagar_Detalhe_Modalidade& m) {
        ui::person::choose(*m.find<ui::ComboBox>(QStringLiteral("DBComboBox1")), QStringLiteral("TED STR"));
        // Both purpose lists exist on the form all along and only their visibility changes, so the
        // two pointers stay good across the choice below: the first shows at the start, and item 1
        // hides it in favour of the second.
        auto* longa = m.find<ui::Control>(QStringLiteral("AdrockRadioGroup3"));
        auto* curta = m.find<ui::Control>(QStringLiteral("AdrockRadioGroup4"));
        EXPECT_TRUE(longa->Visible());
        EXPECT_FALSE(curta->Visible());
        ui::person::choose(*m.find<ui::RadioGroup>(QStringLiteral("AdrockRadioGroup2")), 1);
        EXPECT_FALSE(longa->Visible());
        EXPECT_TRUE(curta->Visible());
    });
}

// The clearing of a new modality after the set-up: a kind tried and left behind leaves nothing of
// its own, the credit kinds take their transfer presets, DARF Normal keeps its reference and INSS
// code, Banrisul's PIX transfer takes the supplier's key, and Safra always its document type.
TEST_F(LeiautesModalidade, ANewModalitysKindLeavesNoLeftoversOfTheKindTriedBefore)
{
    // The supplier's key is stored for the Banrisul part, where the PIX transfer kind must bring
    // it into the record together with its type "03".
    mundo.campos.insert(QStringLiteral("NORVA_MAT.FORNECEDOR.CHAVE_PIX"), QStringLiteral("11222333000181"));
    mundo.campos.insert(QStringLiteral("NORVA_MAT.FORNECEDOR.TIPO_CHAVE"), QStringLiteral("03"));
    naModalidade(756, [&](TF_Titulo_Pagar_Detalhe& t, TF_Titulo_Pagar_Detalhe_Modalidade& m) {
        auto& tipos = escolha(m, aba("TbSSicoob"));
        // Writes to the record directly, past the controls, to plant values as if a clerk had
        // typed them before changing the kind.
        const auto poe = [&](const char* coluna, const QVariant& v) {
            t.Q_Titulo_Modalidade.FieldByName(QLatin1String(coluna))->SetValue(v);
        };
        // A slip kind comes first and is given a bar code, its type and a document amount. Credit
        // in account has no use for these, so the pick that follows must leave them null.
        ui::person::choose(tipos, QStringLiteral("Títulos Sicoob"));
        EXPECT_EQ(campo(t, "FINALIDADE_DOC").toString(), QStringLiteral("3"));
        poe("CODIGO_BARRA_BOLETO", QStringLiteral("23791234500000100003381260007827481300063330"));
        poe("ID_TIPO_CODBAR", 4.0);
        poe("VALOR_DOCUMENTO", 100.0);
        ui::person::choose(tipos, QStringLiteral("Crédito em Conta"));
        for (const char* coluna :
            { "CODIGO_BARRA_BOLETO", "ID_TIPO_CODBAR", "VALOR_DOCUMENTO", "CODIGO_COMPENSACAO" })
            EXPECT_TRUE(campo(t, coluna).isNull()) << coluna;
        // The purpose shows that the presets overwrite: it was "3" under the slip kind and has to
        // be "20" now.
        const std::pair<const char*, const char*> presets[]
            = { { "FINALIDADE_TED", "5" }, { "FINALIDADE_DOC", "20" }, { "COMP_TIPO_SERVICO", "01" },
                  { "INDICATIVO_FORMA_PAGAMENTO", "01" }, { "TIPO_PESSOA_FAVORECIDO", "F" } };
        for (const auto& [coluna, v] : presets)
            EXPECT_EQ(campo(t, coluna).toString(), QLatin1String(v)) << coluna;
        // Each transfer replaces the clearing house of the one before, "700" by DOC and then "018"
        // by TED, and the radio stays locked under both.
        for (const auto& [texto, camara] : { std::pair { "DOC", "700" }, std::pair { "TED", "018" } }) {
            ui::person::choose(tipos, QString::fromUtf8(texto));
            EXPECT_EQ(campo(t, "CODIGO_COMPENSACAO").toString(), QLatin1String(camara)) << texto;
            EXPECT_FALSE(m.find<ui::Control>(QStringLiteral("cxDBRadioGroup28"))->Enabled());
        }
        // The second value tells whether the kind keeps the planted fields: true for DARF Normal,
        // so isNull must be false, and false for GPS, so isNull must be true.
        for (const auto& [texto, guarda] :
            { std::pair { "DARF Normal", true }, std::pair { "GPS", false } }) {
            // Planted anew in each round, so GPS has something to clear that does not depend on
            // what DARF Normal left.
            poe("NUMERO_REFERENCIA_TRIBUTO", QStringLiteral("REF-1"));
            poe("CODIGO_PARAMETRO_PAG_INSS", QStringLiteral("2100"));
            ui::person::choose(tipos, QString::fromUtf8(texto));
            EXPECT_EQ(campo(t, "NUMERO_REFERENCIA_TRIBUTO").isNull(), !guarda) << texto;
            EXPECT_EQ(campo(t, "CODIGO_PARAMETRO_PAG_INSS").isNull(), !guarda) << texto;
            // TED left "018" behind, so the DARF Normal round shows that a tax kind also drops the
            // clearing house of a transfer.
            EXPECT_TRUE(campo(t, "CODIGO_COMPENSACAO").isNull()) << texto;
        }
    });
    naModalidade(41, [&](TF_Titulo_Pagar_Detalhe& t, TF_Titulo_Pagar_Detalhe_Modalidade& m) {
        ui::person::choose(escolha(m, aba("tabBanrisul")), QStringLiteral("Transferências via PIX"));
        // Key and type come from the supplier, while the payee's bank and account are emptied: the
        // transfer is addressed by the key alone.
        EXPECT_EQ(campo(t, "CHAVE_PIX").toString(), QStringLiteral("11222333000181"));
        EXPECT_EQ(campo(t, "TIPO_CHAVE").toString(), QStringLiteral("03"));
        EXPECT_EQ(campo(t, "CODIGO_COMPENSACAO").toString(), QStringLiteral("009"));
        EXPECT_TRUE(campo(t, "CODIGO_BANCO_FORNECEDOR").isNull());
        EXPECT_TRUE(campo(t, "CONTA_CORRENTE_FORNECEDOR").isNull());
    });
    naModalidade(422, [&](TF_Titulo_Pagar_Detalhe& t, TF_Titulo_Pagar_Detalhe_Modalidade& m) {
        // One kind opens a page and the other, with code "C", opens none. Both must get the
        // document type and the payment form "01", so these presets do not hang on the page group.
        for (const char* texto : { "Cobrança", "Código de uma letra" }) {
            ui::person::choose(escolha(m, aba("tabSafra")), QString::fromUtf8(texto));
            EXPECT_EQ(campo(t, "TIPO_DOCUMENTO").toString(), QStringLiteral("OUT")) << texto;
            EXPECT_EQ(campo(t, "INDICATIVO_FORMA_PAGAMENTO").toString(), QStringLiteral("01")) << texto;
        }
    });
}

// A PAGFOR kind with a fixed amount locks it; another paying bank frees it again.
TEST_F(LeiautesModalidade, ThePagforAmountLockIsLeftWithTheBradescoTab)
{
    // The amount lock belongs to the PAGFOR kinds, so bank 237 must use that layout here.
    mundo.bancos[237].leiaute = QStringLiteral("PAGFOR");
    naModalidade(237, [&](TF_Titulo_Pagar_Detalhe&, TF_Titulo_Pagar_Detalhe_Modalidade& m) {
        ui::person::choose(escolha(m, aba("TabBradesco")), QStringLiteral("TED CIP"));
        EXPECT_TRUE(m.DBEdit1.ReadOnly());
        // The bank entry has to be left before the new bank takes effect. The amount is the field
        // that takes the focus, and by then it must be open for typing again.
        ui::person::fill(m.DBEdit2, QStringLiteral("341"));
        ui::person::focus(m.DBEdit1);
        EXPECT_FALSE(m.DBEdit1.ReadOnly());
    });
}

// The Bradesco CNAB 240 and Itaú set-ups: the PIX kinds' tab with the key or the QR code, the tax
// kinds' fields and exercise caption, the payee's account entries and the service-type items by kind.
TEST_F(LeiautesModalidade, TheCnab240AndItauSetUpsShapeEachKindsPage)
{
    mundo.bancos[237].leiaute = QStringLiteral("CNAB 240");
    naModalidade(237, [&](TF_Titulo_Pagar_Detalhe& t, TF_Titulo_Pagar_Detalhe_Modalidade& m) {
        auto& tipos = escolha(m, aba("TabBradescoCNAB240"));
        // Tells whether the tab is shown at all, not whether it is the active one.
        const auto tab
            = [&](const char* nome) { return m.find<ui::TabSheet>(QLatin1String(nome))->TabVisible(); };
        const auto editavel
            = [&](const char* nome) { return !m.find<ui::DBEdit>(QLatin1String(nome))->ReadOnly(); };
        // Credit is picked first so that its tab is on screen; otherwise the check that PIX hides
        // it would hold without PIX doing anything.
        ui::person::choose(tipos, QStringLiteral("Crédito em Conta Corrente"));
        ui::person::choose(tipos, QStringLiteral("Pix Transferência"));
        EXPECT_FALSE(tab("TabCreditoCCBradesco"));
        EXPECT_TRUE(tab("TabPix"));
        // Just one of the two entries is open at a time: the key for a transfer, the code text for
        // QR-CODE. The second pick must therefore swap the locks and not merely open the other
        // entry.
        EXPECT_TRUE(editavel("DBM_chave_pix"));
        EXPECT_FALSE(editavel("DBM_pix_qrcode"));
        EXPECT_EQ(campo(t, "FINALIDADE_DOC").toString(), QStringLiteral("01"));
        ui::person::choose(tipos, QStringLiteral("Pix QR-CODE"));
        EXPECT_FALSE(editavel("DBM_chave_pix"));
        EXPECT_TRUE(editavel("DBM_pix_qrcode"));

        // What a tax kind must show: the exercise caption, the reference number and the fee entry.
        struct Tributo {
            const char* texto;
            const char* exercicio;
            bool referencia;
            bool honorario;
        };
        // The two kinds are opposite in both flags, so each control is seen shown once and hidden
        // once, while the payee panel must be hidden for both.
        for (const Tributo& c : { Tributo { "Tributo - DARF Normal", "Exercício (DDMMAAAA)", true, false },
                 Tributo { "Tributo - GARE-SP ICMS", "Exercício (MMAAAA)", false, true } }) {
            SCOPED_TRACE(c.texto);
            ui::person::choose(tipos, QString::fromUtf8(c.texto));
            EXPECT_EQ(m.find<ui::Label>(QStringLiteral("Label_edtExercicioBradesco"))->Caption(),
                QString::fromUtf8(c.exercicio));
            EXPECT_EQ(
                m.find<ui::Control>(QStringLiteral("dbeReferenciaTributoBradesco"))->Visible(), c.referencia);
            EXPECT_EQ(m.find<ui::Control>(QStringLiteral("edtHonorarioBradesco"))->Visible(), c.honorario);
            EXPECT_FALSE(m.find<ui::Control>(QStringLiteral("pnlDadosFavorecidoBradesco"))->Visible());
        }

        auto& servico = *m.find<ui::RadioGroup>(QStringLiteral("rgTipoServicoBradesco"));
        // The service-type items are opened and closed by kind: the bank's own slips close item 0
        // and leave item 2 open. Item 12 lies beyond the table of items, so the set-up does not
        // touch it.
        ui::person::choose(tipos, QStringLiteral("Liquidação de Títulos do Próprio Banco"));
        EXPECT_FALSE(servico.ItemEnabled(0));
        EXPECT_TRUE(servico.ItemEnabled(2));
        EXPECT_TRUE(servico.ItemEnabled(12)) << "the items past the table are left";
        // The cheque must reopen item 0, which the slip kind had closed, and close item 3. It also
        // locks the payee's account entry, which DOC/TED has to unlock again below.
        ui::person::choose(tipos, QStringLiteral("Cheque Pagamento / Administrativo"));
        EXPECT_TRUE(servico.ItemEnabled(0));
        EXPECT_FALSE(servico.ItemEnabled(3));
        EXPECT_FALSE(m.find<ui::Control>(QStringLiteral("dbCcFornBradesco"))->Enabled());
        ui::person::choose(tipos, QStringLiteral("DOC/TED"));
        EXPECT_TRUE(m.find<ui::Control>(QStringLiteral("dbCcFornBradesco"))->Enabled());
    });
    naModalidade(341, [&](TF_Titulo_Pagar_Detalhe&, TF_Titulo_Pagar_Detalhe_Modalidade& m) {
        auto& tipos = escolha(m, aba("TabItau"));
        const auto tab
            = [&](const char* nome) { return m.find<ui::TabSheet>(QLatin1String(nome))->TabVisible(); };
        // Utility bills and slips share one page and differ in the payer panel. Bills come first,
        // so the panel has to be hidden and then brought back.
        ui::person::choose(tipos, QStringLiteral("PAGAMENTO DE CONCESSIONÁRIAS"));
        EXPECT_TRUE(tab("TabDupBancariaItau"));
        EXPECT_FALSE(m.find<ui::Control>(QStringLiteral("pnlPagadorItau"))->Visible());
        ui::person::choose(tipos, QStringLiteral("PAGAMENTO DE TÍTULOS EM COBRANÇA NO ITAÚ"));
        EXPECT_TRUE(m.find<ui::Control>(QStringLiteral("pnlPagadorItau"))->Visible());
        // Leaving the slip page for the QR code must hide the old tab as well as show the PIX one,
        // with the code entry open and the key entry locked.
        ui::person::choose(tipos, QStringLiteral("PIX QR-CODE"));
        EXPECT_TRUE(tab("tbPIX"));
        EXPECT_FALSE(tab("TabDupBancariaItau"));
        EXPECT_FALSE(m.find<ui::DBEdit>(QStringLiteral("memoQRCode"))->ReadOnly());
        EXPECT_TRUE(m.find<ui::DBEdit>(QStringLiteral("memoChave"))->ReadOnly());
    });
}

// The PIX key blocks on the form: Itaú's key type empties the key, a phone typed takes "+55", and
// Banrisul refuses to save a PIX transfer without its key type.
TEST_F(LeiautesModalidade, ThePixKeyBlocksFollowTheKeyTypeAndBanrisulRefusesATransferWithoutIt)
{
    naModalidade(341, [&](TF_Titulo_Pagar_Detalhe& t, TF_Titulo_Pagar_Detalhe_Modalidade& m) {
        ui::person::choose(escolha(m, aba("TabItau")), QStringLiteral("PIX TRANSFERÊNCIA"));
        // An old key is planted so that the emptying by the key type below can be seen.
        t.Q_Titulo_Modalidade.FieldByName(QStringLiteral("CHAVE_PIX"))->SetAsString("antiga");
        auto& tipo = *m.find<ui::RadioGroup>(QStringLiteral("cxTipoChave"));
        ui::person::choose(tipo, 0);
        EXPECT_TRUE(campo(t, "CHAVE_PIX").toString().isEmpty());
        auto& chave = *m.find<ui::DBEdit>(QStringLiteral("memoChave"));
        // Fourteen characters fit the phone in its stored form: "+55" and the 11 digits of
        // "11987654321" make "+5511987654321".
        EXPECT_EQ(chave.MaxLength(), 14);
        ui::person::type(chave, QStringLiteral("11987654321"));
        // The prefix is checked only after the entry is left, when the typed number has been taken
        // into the record.
        ui::person::focus(m.DBEdit1);
        EXPECT_EQ(campo(t, "CHAVE_PIX").toString(), QStringLiteral("+5511987654321"));
    });
    naModalidade(41, [&](TF_Titulo_Pagar_Detalhe&, TF_Titulo_Pagar_Detalhe_Modalidade& m) {
        ui::person::choose(escolha(m, aba("tabBanrisul")), QStringLiteral("Transferências via PIX"));
        // This test gives the supplier no PIX key or type, so the kind has nothing to copy and the
        // type is still empty when the save button is pressed. The message must be announced
        // before that click.
        host.expectMessage(QStringLiteral("Atenção: para Forma de Lançamento = \"Transferências via PIX\" é "
                                          "obrigatório o campo \"Tipo PIX\" prenchido! Por favor verifique"),
            ui::mrOk, ui::mtInformation);
        ui::person::click(m.B_Grava);
    });
    // Checked after both forms are closed: the refused Banrisul transfer was not stored, and the
    // Itaú modality, left without saving, was not either.
    EXPECT_TRUE(mundo.modalidades.empty());
}

} // namespace
