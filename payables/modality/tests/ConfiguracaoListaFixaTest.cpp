// The set-ups of the Banco do Brasil, Santander, Real, Unibanco and Citibank tabs beyond what the
// layouts' files show: Banco do Brasil's kind choice on a new and on a stored modality, its FGTS
// switch, the locks and items each layout enables by kind, and the PIX key checked before the
// supplier takes it and on a returned payment's save.

#include "payables/modality/tests/LeiautesTeste.h"

namespace {

using modalidade_teste::LeiautesTeste;

// Drives the modality form as a clerk would and compares what the record and the controls hold
// afterwards. naModalidade takes a bank number and hands each test two forms: t, whose
// Q_Titulo_Modalidade is the record being edited, and m, whose controls are looked up by name. A
// kind is picked through tipos, a column is forced through poe, and the results are read back with
// campo or from the control itself. Stored rows sit in mundo.modalidades and have to be put there
// before the form opens. Messages and forms are announced to host before the action that raises
// them.
class ConfiguracaoListaFixa : public LeiautesTeste {
protected:
    // The layout found for the tab is dereferenced without a check, so aba has to be a name that
    // abaLeiaute knows, such as "TabBrasil".
    static ui::ComboBox& tipos(TF_Titulo_Pagar_Detalhe_Modalidade& m, const char* aba)
    {
        return escolha(m, *modalidade::abaLeiaute(aba));
    }
    // Writes to the dataset field itself, with no typing into an entry and no leaving of one, so a
    // test can set a starting value or replace one the form has just written.
    static void poe(TF_Titulo_Pagar_Detalhe& t, const char* coluna, const QVariant& v)
    {
        t.Q_Titulo_Modalidade.FieldByName(QString::fromLatin1(coluna))->SetValue(v);
    }
};

// A new Banco do Brasil DARF Simples takes the revenue code 6106 and a gross revenue of 0; a stored
// one opened keeps its values and its INSS code and nothing is written, until the clerk picks a kind,
// which clears the INSS code and writes the kind's presets that apply in any state.
TEST_F(ConfiguracaoListaFixa, BancoDoBrasilsKindWritesOnANewModalityOrTheClerksChoiceOnly)
{
    naModalidade(1, [&](TF_Titulo_Pagar_Detalhe& t, TF_Titulo_Pagar_Detalhe_Modalidade& m) {
        poe(t, "VALOR_RECEITA_BRUTA_ACUMULADA", 5.0);
        poe(t, "CODIGO_PARAMETRO_PAG_INSS", 2100.0);
        ui::person::choose(tipos(m, "TabBrasil"), QStringLiteral("Tributo - DARF Simples"));
        EXPECT_EQ(campo(t, "MODALIDADE_PAGAMENTO").toString(), QStringLiteral("18"));
        EXPECT_EQ(campo(t, "CODIGO_RECEITA_TRIBUTO").toString(), QStringLiteral("6106"));
        EXPECT_EQ(campo(t, "VALOR_RECEITA_BRUTA_ACUMULADA").toDouble(), 0.0);
        EXPECT_EQ(campo(t, "FINALIDADE_DOC").toString(), QStringLiteral("98"));
        EXPECT_TRUE(campo(t, "CODIGO_PARAMETRO_PAG_INSS").isNull());
    });

    // Each stored value differs from the preset of the same kind: "0190" against "6106", 1500
    // against 0 and "22" against "98". A preset applied while the form opens would therefore show
    // in the checks below.
    mundo.modalidades = { modalidade(61, 1044,
        { { "CODIGO_BANCO_MODALIDADE", 1.0 }, { "MODALIDADE_PAGAMENTO", "18" },
            { "DESCRICAO_MODALIDADE", "Tributo - DARF Simples" }, { "CODIGO_RECEITA_TRIBUTO", "0190" },
            { "VALOR_RECEITA_BRUTA_ACUMULADA", 1500.0 }, { "FINALIDADE_DOC", "22" },
            { "CODIGO_PARAMETRO_PAG_INSS", 2100.0 }, { "TIPO_CONTRIBUINTE", "1" } }) };
    naModalidade(
        1,
        [&](TF_Titulo_Pagar_Detalhe& t, TF_Titulo_Pagar_Detalhe_Modalidade& m) {
            // The stored kind "18" has to bring up the tax sub-tab, which shows that opening does
            // set up the screen for the kind even though it leaves the columns alone.
            EXPECT_EQ(
                m.subAbaAtiva(*modalidade::abaLeiaute("TabBrasil"))->Name(), QStringLiteral("TabTributoBB"));
            EXPECT_EQ(campo(t, "CODIGO_RECEITA_TRIBUTO").toString(), QStringLiteral("0190"));
            EXPECT_EQ(campo(t, "VALOR_RECEITA_BRUTA_ACUMULADA").toDouble(), 1500.0);
            EXPECT_EQ(campo(t, "CODIGO_PARAMETRO_PAG_INSS").toDouble(), 2100.0);
            EXPECT_EQ(campo(t, "FINALIDADE_DOC").toString(), QStringLiteral("22"));
            // From here the change counts as the clerk's: the stored "22" gives way to "30", and
            // the INSS code 2100 and the contributor type "1", both untouched by the opening,
            // become null.
            ui::person::choose(tipos(m, "TabBrasil"), QStringLiteral("Cartão Salário"));
            EXPECT_EQ(campo(t, "MODALIDADE_PAGAMENTO").toString(), QStringLiteral("04"));
            EXPECT_EQ(campo(t, "FINALIDADE_DOC").toString(), QStringLiteral("30"));
            EXPECT_TRUE(campo(t, "CODIGO_PARAMETRO_PAG_INSS").isNull());
            EXPECT_TRUE(campo(t, "TIPO_CONTRIBUINTE").isNull());
            EXPECT_FALSE(m.find<ui::Control>(QStringLiteral("pnlTipoServPagBB"))->Visible());
        },
        false);
    // Asked after the form has ended. The pattern is anchored at the start, so it looks for
    // statements that begin with one of the three verbs; the new kind's values have changed the
    // open record but were not sent to the database.
    EXPECT_TRUE(enviados(QStringLiteral("^(INSERT|UPDATE|DELETE)")).empty());
}

// Banco do Brasil's bills by bar code: without FGTS the tax tab stays hidden and the service type
// becomes "98"; the switch ticked shows the tax tab beside the collection tab with only the FGTS
// fields, and leaves the service type as it is.
TEST_F(ConfiguracaoListaFixa, BancoDoBrasilsBillsFollowTheFgtsSwitch)
{
    naModalidade(1, [&](TF_Titulo_Pagar_Detalhe& t, TF_Titulo_Pagar_Detalhe_Modalidade& m) {
        // Two tabs are expected to be available side by side further down, so tabs are asked for
        // TabVisible, while the second helper asks other controls for Visible.
        const auto tab
            = [&](const char* nome) { return m.find<ui::TabSheet>(QLatin1String(nome))->TabVisible(); };
        const auto visivel
            = [&](const char* nome) { return m.find<ui::Control>(QLatin1String(nome))->Visible(); };
        ui::person::choose(
            tipos(m, "TabBrasil"), QStringLiteral("Pagamento de Contas e Tributos com Código de Barras"));
        EXPECT_TRUE(tab("TabDupBancariaBB"));
        EXPECT_FALSE(tab("TabTributoBB"));
        EXPECT_TRUE(visivel("ckPagFGTSBB"));
        EXPECT_FALSE(visivel("pnlDadosFavorecidoBB"));
        EXPECT_EQ(campo(t, "FINALIDADE_DOC").toString(), QStringLiteral("98"));
        // Replaces the "98" the kind has just written. Had it stayed, a tick that rewrote "98"
        // would look the same as one that leaves the column alone. The column goes "98", "22" by
        // hand, still "22" after the tick, then "98" again after the untick.
        poe(t, "FINALIDADE_DOC", QStringLiteral("22"));
        ui::person::click(*m.find<ui::Control>(QStringLiteral("ckPagFGTSBB")));
        EXPECT_EQ(campo(t, "PAGAMENTO_FGTS").toInt(), 1);
        EXPECT_EQ(campo(t, "TIPO_CONTRIBUINTE").toString(), QStringLiteral("2"));
        EXPECT_TRUE(tab("TabDupBancariaBB"));
        EXPECT_TRUE(tab("TabTributoBB"));
        // The names are streamed into the failure message because the loop shares one assertion,
        // which could not otherwise tell which control failed.
        for (const char* fgts : { "edtTribIdFgtsBB", "edtTribLacreBB", "edtTribDigitoLacreBB" })
            EXPECT_TRUE(visivel(fgts)) << fgts;
        for (const char* outro : { "edtExercicioBB", "edtParcelaNotificacaoBB", "edtReceitaBrutaBB",
                 "edtOutrasEntidadesBB", "edtInscricaoBB", "edtDividaAtivaBB", "rgTipoServicoTribBB" })
            EXPECT_FALSE(visivel(outro)) << outro;
        EXPECT_EQ(campo(t, "FINALIDADE_DOC").toString(), QStringLiteral("22"));
        // A second click on the same box unticks it, which must hide the tax tab again and put the
        // service type back, overwriting the "22" set by hand.
        ui::person::click(*m.find<ui::Control>(QStringLiteral("ckPagFGTSBB")));
        EXPECT_FALSE(tab("TabTributoBB"));
        EXPECT_EQ(campo(t, "FINALIDADE_DOC").toString(), QStringLiteral("98"));
    });
}

// The locks and the items each layout enables by kind, by position where the Part names items.
TEST_F(ConfiguracaoListaFixa, EachLayoutEnablesTheEntriesAndItemsTheKindUses)
{
    // Chooses which property of the control is compared with esperado: Enabled, Visible, or
    // ItemEnabled for one entry of a radio group.
    enum class Estado { Ativo, Visivel, Item };
    struct Caso {
        int banco;
        const char* aba;
        const char* texto; // none: the kind stays empty
        const char* controle;
        Estado estado;
        // Position counted from zero, read for Estado::Item rows; the rows of the other two states
        // carry a 0 that is not looked at.
        int item;
        bool esperado;
    };
    // Many rows come in opposing pairs, so a control stuck in one state fails one of them. Item 0
    // of rgTipoServicoBB, for example, must be disabled for a savings account and enabled for a
    // current account. A new row is best added with its opposite.
    const Caso casos[] = {
        { 1, "TabBrasil", "Crédito em Conta Poupança", "rgTipoServicoBB", Estado::Item, 0, false },
        { 1, "TabBrasil", "Crédito em Conta Corrente", "rgTipoServicoBB", Estado::Item, 0, true },
        { 1, "TabBrasil", "OP à disposição", "dbeCodBancoFornBB", Estado::Ativo, 0, false },
        { 1, "TabBrasil", "Crédito Administrativo", "dbeCodBancoFornBB", Estado::Ativo, 0, true },
        { 33, "TabSantander", "Crédito em Conta Corrente", "dbeCodBancoFornSantander", Estado::Ativo, 0,
            false },
        { 33, "TabSantander", "Crédito em Conta Poupança", "dbeCodBancoFornSantander", Estado::Ativo, 0,
            true },
        { 33, "TabSantander", "Crédito em Conta Poupança", "pnlObservacao", Estado::Visivel, 0, true },
        { 356, "TabReal", "Crédito em Conta Corrente", "dbeCodBancoFornReal", Estado::Ativo, 0, false },
        { 356, "TabReal", "Cheque Pagamento / Administrativo", "dbCcFornReal", Estado::Ativo, 0, false },
        { 356, "TabReal", "DOC / TED", "dbCcFornReal", Estado::Ativo, 0, true },
        { 356, "TabReal", "Tributo - DPVAT SP", "pnlParcelaIpvaReal", Estado::Visivel, 0, false },
        { 356, "TabReal", "Tributo - IPVA SP", "pnlParcelaIpvaReal", Estado::Visivel, 0, true },
        { 356, "TabReal", "Liquidação de Títulos do Próprio Banco", "rgTipoServicoDupReal", Estado::Ativo, 0,
            false },
        { 409, "TabUnibanco", "Crédito em Conta Corrente de Outros Bancos (DOC / TED)",
            "rgCamaraCompensacaoUnb", Estado::Item, 2, true },
        { 409, "TabUnibanco", "Crédito em Conta Corrente do Unibanco", "rgCamaraCompensacaoUnb", Estado::Item,
            2, false },
        { 409, "TabUnibanco", "Crédito em Conta Corrente do Unibanco", "rgTipoServicoUnb", Estado::Item, 3,
            true },
        { 409, "TabUnibanco", "Crédito em Conta Corrente do Unibanco", "rgTipoServicoUnb", Estado::Item, 4,
            false },
        { 409, "TabUnibanco", "Ordem Pagamento/Cheque Administrativo", "rgTipoServicoUnb", Estado::Item, 0,
            false },
        { 409, "TabUnibanco", "Ordem Pagamento/Cheque Administrativo", "rgTipoServicoUnb", Estado::Item, 5,
            true },
        { 409, "TabUnibanco", nullptr, "rgTipoServicoUnb", Estado::Item, 4, true },
        { 409, "TabUnibanco", nullptr, "rgTipoServicoUnb", Estado::Item, 0, false },
        { 745, "TabCitibank", "Cheque administrativo", "pnlFilialCCCtb", Estado::Visivel, 0, true },
        { 745, "TabCitibank", "DOC COMPE", "pnlFilialCCCtb", Estado::Visivel, 0, false },
    };
    for (const Caso& c : casos) {
        // A null texto is replaced before the string is built, since constructing a std::string
        // from a null pointer is undefined behaviour.
        SCOPED_TRACE(std::string(c.texto ? c.texto : "(no kind)") + " " + c.controle);
        naModalidade(c.banco, [&](TF_Titulo_Pagar_Detalhe& t, TF_Titulo_Pagar_Detalhe_Modalidade& m) {
            // Choosing this kind raises the message, so it is announced before the choice. The
            // other Santander kind in the table, the savings account, announces none.
            if (c.banco == 33 && qstrcmp(c.texto, "Crédito em Conta Corrente") == 0)
                host.expectMessage(
                    QStringLiteral("Atenção !\r\n\r\nÉ necessário que o fornecedor, possua uma "
                                   "conta no Banco Santander para efetuar o pagamento!!"),
                    ui::mrOk, ui::mtInformation);
            if (c.texto) {
                // Kind texts carry accents and are decoded as UTF-8; read as Latin-1 they would
                // not match the items of the list. Control names are plain ASCII, so Latin-1
                // serves for them.
                ui::person::choose(tipos(m, c.aba), QString::fromUtf8(c.texto));
            } else {
                // A modality without a kind, set up again as the bank is left.
                poe(t, "MODALIDADE_PAGAMENTO", QVariant());
                // The focus has to enter DBEdit2 and then move on, because it is the leaving that
                // repeats the set-up; clearing the column beforehand makes that set-up see an
                // empty kind.
                ui::person::focus(m.DBEdit2);
                ui::person::focus(m.DBEdit1);
            }
            auto* controle = m.find<ui::Control>(QLatin1String(c.controle));
            switch (c.estado) {
            case Estado::Ativo:
                EXPECT_EQ(controle->Enabled(), c.esperado);
                break;
            case Estado::Visivel:
                EXPECT_EQ(controle->Visible(), c.esperado);
                break;
            case Estado::Item:
                // The cast is unchecked, so a row with Estado::Item must name a radio group. The
                // ones in the table all do.
                EXPECT_EQ(static_cast<ui::RadioGroup*>(controle)->ItemEnabled(c.item), c.esperado);
                break;
            }
        });
    }
}

// "&Atualizar Fornecedor" on a PIX kind hands the supplier only a key that passes its type's check;
// a returned payment's save checks the key whatever the kind.
TEST_F(ConfiguracaoListaFixa, APixKeyIsCheckedBeforeTheSupplierTakesItAndOnAReturnedPaymentsSave)
{
    naModalidade(341, [&](TF_Titulo_Pagar_Detalhe& t, TF_Titulo_Pagar_Detalhe_Modalidade& m) {
        ui::person::choose(tipos(m, "TabItau"), QStringLiteral("PIX TRANSFERÊNCIA"));
        poe(t, "TIPO_CHAVE", QStringLiteral("02"));
        // The key has no @, so it fails the e-mail check that type "02" asks for.
        poe(t, "CHAVE_PIX", QStringLiteral("financeiro.serra.com.br"));
        const QString pergunta = QStringLiteral("Confirma a atualização dos dados referente \r a banco, "
                                                "agência e conta-corrente no cadastro do fornecedor?");
        // One click raises three messages in this order: the question, answered Yes, then the
        // error of the key's check, then a warning that quotes that error in brackets. A change to
        // the check's wording therefore touches two expectations here.
        host.expectMessage(pergunta, ui::mrYes, ui::mtInformation);
        host.expectMessage(QStringLiteral("O padrão do Tipo Chave E-mail está incorreto\r\nFavor verificar."),
            ui::mrOk, ui::mtError);
        host.expectMessage(
            QStringLiteral("Não foi possível atualizar os dados no cad. do fornecedor! (O padrão do "
                           "Tipo Chave E-mail está incorreto\r\nFavor verificar.)"),
            ui::mrOk, ui::mtWarning);
        ui::person::click(m.B_AtualizaCadForn);
        // Although the question was answered Yes, the refused key leaves no supplier update
        // pending.
        EXPECT_FALSE(m.atualizacaoFornecedorPendente());
        // With an @ the same click gets the question alone and the update becomes pending. The
        // capitals in the key do not stop it from passing.
        poe(t, "CHAVE_PIX", QStringLiteral("Financeiro@Serra.com.br"));
        host.expectMessage(pergunta, ui::mrYes, ui::mtInformation);
        ui::person::click(m.B_AtualizaCadForn);
        EXPECT_TRUE(m.atualizacaoFornecedorPendente());
    });

    // Twelve digits fit neither the 11 nor the 14 that type "03" accepts. The row names no kind,
    // so the check cannot depend on one being PIX.
    mundo.modalidades = { modalidade(61, 1044, { { "TIPO_CHAVE", "03" }, { "CHAVE_PIX", "123456789012" } }) };
    TF_Titulo_Pagar lista(nullptr);
    // Set on the list before the detail form is opened from it, which is why this half builds its
    // own list and calls abreModalidades instead of naModalidade.
    lista.utiliza_devolucao = 1;
    abreModalidades(lista, [&](TF_Titulo_Pagar_Detalhe& t) {
        // The handler is registered first and runs when the click on SpeedButton2 below opens the
        // modality form; registering it after that click would be too late.
        host.expectForm(QStringLiteral("TF_Titulo_Pagar_Detalhe_Modalidade"), [&](ui::Form& f) {
            auto& m = static_cast<TF_Titulo_Pagar_Detalhe_Modalidade&>(f);
            ui::person::fill(m.DBEdit1, QStringLiteral("1000"));
            host.expectMessage(
                QStringLiteral("Tipo Chave CPF/CNPJ precisa conter 11 ou 14 caracteres!\r\nFavor verificar."),
                ui::mrOk, ui::mtError);
            ui::person::click(m.B_Grava);
            // The refused save must leave the form open, so the key can be corrected and saved
            // again within the same handler.
            EXPECT_TRUE(m.Visible());
            // Punctuated, this key has 14 characters, but its digits number 11. The save raises no
            // message, and the row checked at the end holds "12345678901", the digits alone.
            poe(t, "CHAVE_PIX", QStringLiteral("123.456.789-01"));
            ui::person::click(m.B_Grava);
        });
        ui::person::click(t.SpeedButton2);
    });
    // The amount typed before the refused save reaches the stored row together with the corrected
    // key, so the refusal did not lose what had been entered.
    EXPECT_EQ(mundo.modalidades[0].value("VALOR").toDouble(), 1000.0);
    EXPECT_EQ(mundo.modalidades[0].value("CHAVE_PIX").toString(), QStringLiteral("12345678901"));
}

} // namespace
