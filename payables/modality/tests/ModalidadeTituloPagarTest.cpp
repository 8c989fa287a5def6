// A payable title's payment modalities, driven from its form: the defaults of a new one, the paying
// bank that chooses the tab, a modality viewed and left unchanged, the checks of the post, the
// totals without the rejected ones, the supplier's bank account written inside the save, and the
// locks of a title from an invoice's taxation undone at the close.

#include <QRegularExpression>

#include "frame/U_NORVA.h"
#include "payables/modality/AbasLeiaute.h"
#include "payables/modality/U_Titulo_Pagar_Detalhe_Modalidade.h"
#include "payables/modality/tests/ModalidadeTeste.h"
#include "payables/titles/U_Titulo_Pagar.h"
#include "payables/titles/U_Titulo_Pagar_Detalhe.h"
#include "platform/db/Database.h"
#include "platform/db/Field.h"
#include "platform/ui/Application.h"
#include "platform/ui/Clock.h"
#include "platform/ui/Person.h"
#include "platform/ui/ScriptedHost.h"

#include <gtest/gtest.h>

namespace {

using db::scripted::LogEntry;

class ModalidadeTituloPagar : public modalidade_teste::ModalidadeTeste { };

TEST_F(ModalidadeTituloPagar, ANewModalityTakesItsDefaultsAndTheBradescoTabAndIsSaved)
{
    TF_Titulo_Pagar lista(nullptr);
    abreModalidades(lista, [&](TF_Titulo_Pagar_Detalhe& t) {
        EXPECT_EQ(t.L_Valor_Carteira.Caption(), QStringLiteral("1.044,00"));
        host.expectForm(QStringLiteral("TF_Titulo_Pagar_Detalhe_Modalidade"), [&](ui::Form& f) {
            auto& m = static_cast<TF_Titulo_Pagar_Detalhe_Modalidade&>(f);
            EXPECT_EQ(m.Caption(), QStringLiteral("Modalidade de Pagamento"));
            EXPECT_EQ(campo(t, "MODALIDADE_PAGAMENTO").toString(), QStringLiteral("01"));
            EXPECT_EQ(campo(t, "DESCRICAO_MODALIDADE").toString(), QStringLiteral("Crédito Conta Corrente"));
            EXPECT_EQ(campo(t, "CODIGO_INDICE").toDouble(), 790.0);
            EXPECT_EQ(campo(t, "VALOR").toDouble(), 1044.0);
            EXPECT_EQ(campo(t, "TIPO_CONTA").toString(), QStringLiteral("1"));
            EXPECT_EQ(campo(t, "PAGAMENTO_FGTS").toDouble(), 0.0);
            // The supplier's bank account, field by field.
            EXPECT_EQ(campo(t, "CODIGO_BANCO_FORNECEDOR").toString(), QStringLiteral("237"));
            EXPECT_EQ(campo(t, "CODIGO_AGENCIA_FORNECEDOR").toString(), QStringLiteral("0012"));
            // The defaults fill the supplier's bank but not the paying bank, so there is no tab to
            // show yet.
            EXPECT_EQ(m.abaVisivel(), nullptr);

            ui::person::fill(m.DBEdit2, QStringLiteral("237"));
            // The tab is chosen when the focus leaves the bank entry, not while the code is being
            // typed.
            ui::person::focus(m.DBEdit1);
            ASSERT_NE(m.abaVisivel(), nullptr);
            EXPECT_EQ(m.abaVisivel(), &m.TabBradesco);
            EXPECT_EQ(m.DBText1.Caption(), QStringLiteral("BANCO BRADESCO S.A."));
            ui::person::click(m.B_Grava);
        });
        ui::person::click(t.SpeedButton1);
        // Fatal, because the next lines read the first element.
        ASSERT_EQ(mundo.modalidades.size(), 1u);
        EXPECT_EQ(mundo.modalidades[0].value("CODIGO_BANCO_MODALIDADE").toDouble(), 237.0);
        EXPECT_EQ(mundo.modalidades[0].value("VALOR").toDouble(), 1044.0);
        EXPECT_EQ(t.Q_Titulo_Modalidade.RecordCount(), 1);
        // Covered: no further modality, nothing left in the portfolio.
        EXPECT_FALSE(t.SpeedButton1.Enabled());
        // The new modality takes the full amount: 1.044,00 less 1.044,00 leaves zero, which is
        // also why the button for another one is off.
        EXPECT_EQ(t.L_Valor_Carteira.Caption(), QStringLiteral("0,00"));
    });
    // Saving a modality must write its own row and leave the title's alone.
    EXPECT_EQ(enviados(QStringLiteral("^UPDATE /\\*PRG #4043\\*/")).size(), 0u) << "the list wrote the title";
}

TEST_F(ModalidadeTituloPagar, APayingBankWithoutRemittanceIsRefusedAsAnUnknownOne)
{
    TF_Titulo_Pagar lista(nullptr);
    abreModalidades(lista, [&](TF_Titulo_Pagar_Detalhe& t) {
        host.expectForm(QStringLiteral("TF_Titulo_Pagar_Detalhe_Modalidade"), [&](ui::Form& f) {
            auto& m = static_cast<TF_Titulo_Pagar_Detalhe_Modalidade&>(f);
            // Both codes must end in the same message, so a clerk sees no difference between a
            // bank that is missing and one that cannot be used.
            for (const char* banco : { "104", "999" }) {
                SCOPED_TRACE(banco);
                // Each pass starts from an accepted bank, so there is a visible tab for the
                // refused code to take away. Without this the last check of the loop could pass
                // with nothing done.
                ui::person::fill(m.DBEdit2, QStringLiteral("237"));
                ui::person::focus(m.DBEdit1);
                ASSERT_NE(m.abaVisivel(), nullptr);
                host.expectMessage(
                    QStringLiteral("Banco não Localizado! Por favor, verifique!"), ui::mrOk, ui::mtError);
                ui::person::fill(m.DBEdit2, QString::fromLatin1(banco));
                ui::person::focus(m.DBEdit1);
                EXPECT_EQ(m.abaVisivel(), nullptr);
            }
            m.MainTable->Cancel();
            m.Close();
        });
        ui::person::click(t.SpeedButton1);
    });
    // The form was cancelled with a refused bank in it, so no row may have been stored.
    EXPECT_TRUE(mundo.modalidades.empty());
}

TEST_F(ModalidadeTituloPagar, AModalityViewedAndLeftUnchangedWritesAndAsksNothing)
{
    // A PIX QR-code modality with a stored account and a favoured bank the supplier does not have.
    mundo.modalidades = { modalidade(61, 1044,
        { { "MODALIDADE_PAGAMENTO", "47" }, { "CODIGO_BANCO_FORNECEDOR", "1" }, { "TIPO_CHAVE", "04" },
            { "CHAVE_PIX", "chave" } }) };
    TF_Titulo_Pagar lista(nullptr);
    abreModalidades(lista, [&](TF_Titulo_Pagar_Detalhe& t) {
        host.expectForm(QStringLiteral("TF_Titulo_Pagar_Detalhe_Modalidade"), [&](ui::Form& f) {
            auto& m = static_cast<TF_Titulo_Pagar_Detalhe_Modalidade&>(f);
            // A stored modality shows its bank's tab at once, with no typing, because the bank
            // comes from the row.
            EXPECT_EQ(m.abaVisivel(), &m.TabBradesco);
            // Entering and leaving the bank entry runs its exit handling with an unchanged bank.
            // The supplier's own bank is 237, so a default wrongly applied again would replace the
            // stored "1" and be seen below.
            ui::person::focus(m.DBEdit2);
            ui::person::focus(m.DBEdit1);
            EXPECT_EQ(campo(t, "CODIGO_BANCO_FORNECEDOR").toString(), QStringLiteral("1"));
            EXPECT_EQ(campo(t, "CHAVE_PIX").toString(), QStringLiteral("chave"));
            // Leaving through this button asks about saving when the record has changed. No
            // message is expected here, so a silent change would show up as a failure of the host.
            ui::person::click(m.B_Sair);
        });
        ui::person::click(t.SpeedButton2);
    });
    EXPECT_TRUE(enviados(QStringLiteral("^(INSERT|UPDATE|DELETE)")).empty());
    EXPECT_EQ(mundo.modalidades[0].value("CODIGO_BANCO_FORNECEDOR").toString(), QStringLiteral("1"));
}

TEST_F(ModalidadeTituloPagar, TheSupplierUpdateBindsTheAccountAsTextInsideTheSave)
{
    mundo.modalidades = { modalidade(61, 1044) };
    TF_Titulo_Pagar lista(nullptr);
    abreModalidades(lista, [&](TF_Titulo_Pagar_Detalhe& t) {
        // One edit of the same modality, run twice: first with a supplier update that finds no
        // row, then with one that does. aceita selects the message expected and how the form is
        // left.
        const auto edita = [&](bool aceita) {
            host.expectForm(QStringLiteral("TF_Titulo_Pagar_Detalhe_Modalidade"), [&](ui::Form& f) {
                auto& m = static_cast<TF_Titulo_Pagar_Detalhe_Modalidade&>(f);
                host.expectMessage(
                    QStringLiteral("Confirma a atualização dos dados referente \r a banco, agência e "
                                   "conta-corrente no cadastro do fornecedor?"),
                    ui::mrYes, ui::mtInformation);
                // The supplier's table may already have been read by then, so the count before the
                // click is compared with the count after it, not with zero.
                const auto antes = enviados(QStringLiteral("norva_mat\\.fornecedor")).size();
                ui::person::click(m.B_AtualizaCadForn);
                // Nothing reaches the supplier before the save.
                EXPECT_EQ(enviados(QStringLiteral("norva_mat\\.fornecedor")).size(), antes);
                if (aceita)
                    host.expectMessage(QStringLiteral("Dados atualizados!"), ui::mrOk, ui::mtWarning);
                else
                    host.expectMessage(
                        QStringLiteral("Erro ao atualizar os dados do fornecedor. (Fornecedor não "
                                       "localizado.)"),
                        ui::mrOk, ui::mtError);
                // Changes the amount so that the modality has a write of its own, which can then
                // be seen going back or being kept together with the supplier's.
                ui::person::fill(m.DBEdit1, QStringLiteral("1000"));
                ui::person::click(m.B_Grava);
                // After the failure the form stays open with its changes pending, so leaving it
                // raises the question. Answering no discards them and lets the second run start
                // from the stored row.
                if (!aceita) {
                    host.expectMessage(
                        QStringLiteral("Dados alterados. Deseja gravar o registro?"), ui::mrNo);
                    ui::person::click(m.B_Sair);
                }
            });
            ui::person::click(t.SpeedButton2);
        };
        // The number of rows the supplier update reports. Zero makes the save treat the supplier
        // as not found, although the statement itself runs.
        mundo.fornecedoresAtualizados = 0;
        // Marks where this edit starts in the log, so transactions from before it are not counted.
        const size_t inicio = server.log().size();
        edita(false);
        // The modality's own write went back with the supplier's.
        std::vector<LogEntry::Kind> transacao;
        // Keeps just the entries that are not statements. Comparing the full list proves that
        // there was one transaction and that no commit slipped in beside the rollback.
        for (size_t i = inicio; i < server.log().size(); ++i)
            if (server.log()[i].kind != LogEntry::Kind::Statement)
                transacao.push_back(server.log()[i].kind);
        EXPECT_EQ(transacao,
            (std::vector<LogEntry::Kind> { LogEntry::Kind::StartTransaction, LogEntry::Kind::Rollback }));
        mundo.fornecedoresAtualizados = 1;
        edita(true);
        // The amount of the accepted edit is stored, so the earlier rollback did not stop a later
        // save.
        EXPECT_EQ(mundo.modalidades[0].value("VALOR").toDouble(), 1000.0);
    });
    const auto updates = enviados(QStringLiteral("^UPDATE /\\*PRG #6018 \\*/ norva_mat\\.fornecedor"));
    // Both runs sent the update, the refused one included. The last is the accepted one, and its
    // parameters are checked below.
    ASSERT_EQ(updates.size(), 2u);
    const LogEntry& u = *updates.back();
    // The type is checked as well as the value, because an agency bound as a number would reach
    // the supplier as 12 and lose its leading zeros.
    EXPECT_EQ(param(u, "agencia").typeId(), QMetaType::QString);
    EXPECT_EQ(param(u, "agencia").toString(), QStringLiteral("0012"));
    EXPECT_EQ(param(u, "conta").toString(), QStringLiteral("12345-X"));
    EXPECT_EQ(param(u, "digito_conta").toString(), QStringLiteral("X"));
    EXPECT_EQ(param(u, "fornecedor").toDouble(), 501.0);
    // Between the modality's own write and the commit of the same transaction.
    const auto& log = server.log();
    // Turns an entry's address into its position in the log, so that the order of two statements
    // can be compared.
    const auto posicao = [&](const LogEntry* e) { return std::distance(log.data(), e); };
    const auto modalidades
        = enviados(QStringLiteral("^UPDATE /\\*PRG #4044\\*/ NORVA_FIN\\.TITULO_PAGAR_MODALIDADE"));
    ASSERT_FALSE(modalidades.empty());
    bool commitDepois = false;
    // Looks for the first commit after the supplier's update and stops if a new transaction starts
    // first. Without that stop, the commit of a later transaction would be taken for this one's.
    for (auto i = size_t(posicao(&u)) + 1; i < log.size(); ++i)
        if (log[i].kind == LogEntry::Kind::Commit) {
            commitDepois = true;
            break;
        } else if (log[i].kind == LogEntry::Kind::StartTransaction) {
            break;
        }
    // The modality is written first and the supplier second, so a supplier that is not found can
    // still undo the modality.
    EXPECT_LT(posicao(modalidades.back()), posicao(&u));
    EXPECT_TRUE(commitDepois);
}

TEST_F(ModalidadeTituloPagar, ARefusedPostKeepsTheNewRowAndTheTotalsLeaveRejectedOnesOut)
{
    // Together the two rows come to 844, but the one with RETORNO "R" is rejected and does not
    // count, so 244 is the amount launched.
    mundo.modalidades = { modalidade(61, 600, { { "RETORNO", "R" } }), modalidade(62, 244) };
    TF_Titulo_Pagar lista(nullptr);
    abreModalidades(lista, [&](TF_Titulo_Pagar_Detalhe& t) {
        // 1.044,00 less the 244,00 launched and not rejected.
        EXPECT_EQ(t.L_Valor_Carteira.Caption(), QStringLiteral("800,00"));
        // There are 800,00 still to cover, so another modality may be added.
        EXPECT_TRUE(t.SpeedButton1.Enabled());
        host.expectForm(QStringLiteral("TF_Titulo_Pagar_Detalhe_Modalidade"), [&](ui::Form& f) {
            auto& m = static_cast<TF_Titulo_Pagar_Detalhe_Modalidade&>(f);
            // A new modality proposes what is left, not the title's full 1044.
            EXPECT_EQ(campo(t, "VALOR").toDouble(), 800.0);
            // One cent over the remainder, the smallest excess there is, so the check cannot be
            // passing on a rounded comparison.
            ui::person::fill(m.DBEdit1, QStringLiteral("800,01"));
            host.expectMessage(QStringLiteral("O valor a pagar não pode ser maior que o valor do título!"),
                ui::mrOk, ui::mtWarning);
            ui::person::click(m.B_Grava);
            // The refused row is still being inserted, so the clerk can correct the amount without
            // typing the rest again.
            EXPECT_EQ(t.Q_Titulo_Modalidade.State(), db::DataSetState::Insert);
            m.MainTable->Cancel();
            m.Close();
        });
        ui::person::click(t.SpeedButton1);
    });
    // The two stored rows are still the only ones: the refused row was cancelled and did not reach
    // the server.
    EXPECT_EQ(mundo.modalidades.size(), 2u);
}

TEST_F(ModalidadeTituloPagar, TheLocksOfATitleFromTheInvoicesTaxationAreUndoneAtTheClose)
{
    // This column alone makes the title one that came from an invoice's taxation. It has to be set
    // before the title is opened.
    mundo.titulo.insert(QStringLiteral("SEQUENCIAL_TRIBUTACAO_ENTRADA"), 88.0);
    TF_Titulo_Pagar lista(nullptr);
    // Kept outside the steps so that the form can be examined after it closes. It stays valid
    // because the list, which holds the detail form, is still alive.
    TF_Titulo_Pagar_Detalhe* detalhe = nullptr;
    abreModalidades(lista, [&](TF_Titulo_Pagar_Detalhe& t) {
        detalhe = &t;
        EXPECT_TRUE(t.DBEdit7.ReadOnly());
        EXPECT_TRUE(t.DBEdit1.ReadOnly());
        // Adding and splitting are locked along with the two entries, while changing the title and
        // working on its modalities stay open.
        EXPECT_FALSE(t.b_adiciona.Enabled());
        EXPECT_TRUE(t.b_modifica.Enabled());
        EXPECT_TRUE(t.SpeedButton2.Enabled());
        EXPECT_TRUE(t.SpeedButton3.Enabled());
        EXPECT_FALSE(t.b_parcela.Enabled());
        EXPECT_FALSE(t.edmObservacao.ReadOnly());
    });
    // Fatal, because the pointer is set inside the steps and would be null here if they had not
    // run.
    ASSERT_NE(detalhe, nullptr);
    // The list keeps the same detail form for the next title, so a lock left behind would carry
    // over to a title that should be free.
    EXPECT_FALSE(detalhe->DBEdit7.ReadOnly());
    EXPECT_FALSE(detalhe->DBEdit1.ReadOnly());
    EXPECT_TRUE(detalhe->b_adiciona.Enabled());
    EXPECT_TRUE(detalhe->b_parcela.Enabled());
}

TEST_F(ModalidadeTituloPagar, AClosedInvoicesTitleShowsItsModalityLockedAndTheNextTitleFreesIt)
{
    mundo.modalidades = { modalidade(61, 1044) };
    TF_Titulo_Pagar lista(nullptr);
    // The closed invoice comes first and both passes share one list. The second pass therefore
    // shows that the locks are lifted, not just that they were missing from the start.
    for (const bool fechado : { true, false }) {
        SCOPED_TRACE(fechado);
        // The flag is set on the detail form before it opens, since the locks are decided while
        // the title and its modality are shown.
        lista.detalhe().v_nota_entrada_fechado = fechado;
        abreModalidades(lista, [&](TF_Titulo_Pagar_Detalhe& t) {
            // Viewing the modality stays possible on a closed invoice: the locks are inside the
            // modality form.
            EXPECT_TRUE(t.SpeedButton2.Enabled());
            host.expectForm(QStringLiteral("TF_Titulo_Pagar_Detalhe_Modalidade"), [&](ui::Form& f) {
                auto& m = static_cast<TF_Titulo_Pagar_Detalhe_Modalidade&>(f);
                // The controls share one rule, so on each pass they must all be enabled or all
                // disabled.
                for (ui::Control* c : std::initializer_list<ui::Control*> {
                         &m.DBEdit2, &m.B_Grava, &m.B_Novo, &m.B_Leitor, &m.B_AtualizaCadForn })
                    EXPECT_EQ(c->Enabled(), !fechado) << c->Name().toStdString();
                m.MainTable->Cancel();
                m.Close();
            });
            ui::person::click(t.SpeedButton2);
        });
    }
    EXPECT_TRUE(enviados(QStringLiteral("^(INSERT|UPDATE|DELETE)")).empty());
}

// The Bradesco PAGFOR kinds chosen on a new modality: each writes its code and text, shows its
// sub-tab with its caption alone, fixes or frees the amount, and writes its insert defaults.
TEST_F(ModalidadeTituloPagar, EachBradescoPagforKindChosenSetsItsCodeSubTabAndDefaults)
{
    // What a choice must give: the code stored, the sub-tab shown with its caption, and whether
    // the amount can still be typed.
    struct Caso {
        const char* texto;
        const char* codigo;
        const char* subAba;
        const char* caption;
        bool valorFixo;
    };
    // Several kinds share a sub-tab: 01 and 05 use one, and 03, 07 and 08 use another. The caption
    // therefore has to be written again at each choice, or it would still name the kind chosen
    // before.
    const Caso casos[] = {
        { "Crédito Conta Corrente", "01", "TabSheet_cc", "Crédito em Conta Corrente", false },
        { "Cheque OP - Ordem Pagamento", "02", "TabSheet_ChequeOp", "Cheque OP", true },
        { "DOC - Documento Ordem de Crédito", "03", "TabSheet_doc", "DOC - Documento de Ordem de Crédito",
            false },
        { "Crédito Conta Corrente Real Time", "05", "TabSheet_cc", "Crédito em Conta Corrente Real Time",
            false },
        { "TED CIP", "07", "TabSheet_doc", "TED CIP", true },
        { "TED STR", "08", "TabSheet_doc", "TED STR", false },
        { "Título de Terceiro (Boleto Bancário)", "31", "TabSheet_terceiro", "Título de Terceiro", true },
        { "Rastreamento de Titulo (DDA)", "30", "TabDDA", "Rastreamento de Titulos (DDA)", false },
    };
    TF_Titulo_Pagar lista(nullptr);
    abreModalidades(lista, [&](TF_Titulo_Pagar_Detalhe& t) {
        host.expectForm(QStringLiteral("TF_Titulo_Pagar_Detalhe_Modalidade"), [&](ui::Form& f) {
            auto& m = static_cast<TF_Titulo_Pagar_Detalhe_Modalidade&>(f);
            ui::person::fill(m.DBEdit2, QStringLiteral("237"));
            ui::person::focus(m.DBEdit1);
            auto& tipos = *m.find<ui::ComboBox>(QStringLiteral("DBComboBox1"));
            // The kinds are chosen one after another on the same new row, so each must also undo
            // the one before it. Kind 07 locks the amount, for example, and 08 has to free it
            // again.
            for (const Caso& c : casos) {
                SCOPED_TRACE(c.codigo);
                ui::person::choose(tipos, QString::fromUtf8(c.texto));
                EXPECT_EQ(campo(t, "MODALIDADE_PAGAMENTO").toString(), QLatin1String(c.codigo));
                EXPECT_EQ(campo(t, "DESCRICAO_MODALIDADE").toString(), QString::fromUtf8(c.texto));
                const ui::TabSheet* sub = m.subAbaAtiva(modalidade::abaPagfor());
                // Fatal, because the name and caption are read through this pointer.
                ASSERT_NE(sub, nullptr);
                EXPECT_EQ(sub->Name(), QLatin1String(c.subAba));
                EXPECT_EQ(sub->Caption(), QString::fromUtf8(c.caption));
                // Goes through the sub-tabs of the layout and wants exactly the chosen one
                // visible, so one left over from the previous kind is found.
                for (const modalidade::SubAba& outra : modalidade::abaPagfor().subAbas)
                    EXPECT_EQ(m.find<ui::TabSheet>(QLatin1String(outra.nome))->TabVisible(),
                        qstrcmp(outra.nome, c.subAba) == 0)
                        << outra.nome;
                EXPECT_EQ(m.DBEdit1.ReadOnly(), c.valorFixo);
            }
            // Read after the last kind, 30, was chosen. The "C" that TED CIP wrote on the new row
            // is still there after kinds 08, 31 and 30.
            EXPECT_EQ(campo(t, "TIPO_DOCUMENTO").toString(), QStringLiteral("05"));
            EXPECT_EQ(campo(t, "CAMPO_LIVRE").toString(), QStringLiteral("C")) << "TED CIP on insert";
            // Keys reaching the list change nothing: the kind is chosen with the mouse.
            ui::person::press(tipos, QStringLiteral("Up"));
            // "C" begins several texts of the list, such as the current-account credit and the
            // cheque, so a list that took keys would move to one of them. The code stays 30, the
            // last one chosen with the mouse.
            ui::person::type(tipos, QStringLiteral("C"));
            EXPECT_EQ(campo(t, "MODALIDADE_PAGAMENTO").toString(), QStringLiteral("30"));
            m.MainTable->Cancel();
            m.Close();
        });
        ui::person::click(t.SpeedButton1);
    });
}

// A stored PAGFOR modality opens on its kind's sub-tab; choosing TED CIP again, or leaving the
// balance-check time, keeps its DOC/TED type "D".
TEST_F(ModalidadeTituloPagar, AStoredPagforModalityOpensOnItsKindAndKeepsItsDocTedType)
{
    // These two kinds open on different sub-tabs, and both lock the amount.
    for (const char* tipo : { "02", "07" }) {
        SCOPED_TRACE(tipo);
        // "D" is stored on purpose: a new TED CIP gets "C", so an insert default applied to this
        // row by mistake would be seen.
        mundo.modalidades
            = { modalidade(61, 1044, { { "MODALIDADE_PAGAMENTO", tipo }, { "CAMPO_LIVRE", "D" } }) };
        TF_Titulo_Pagar lista(nullptr);
        abreModalidades(lista, [&](TF_Titulo_Pagar_Detalhe& t) {
            host.expectForm(QStringLiteral("TF_Titulo_Pagar_Detalhe_Modalidade"), [&](ui::Form& f) {
                auto& m = static_cast<TF_Titulo_Pagar_Detalhe_Modalidade&>(f);
                const ui::TabSheet* sub = m.subAbaAtiva(modalidade::abaPagfor());
                ASSERT_NE(sub, nullptr);
                EXPECT_EQ(sub->Name(),
                    QLatin1String(qstrcmp(tipo, "02") == 0 ? "TabSheet_ChequeOp" : "TabSheet_doc"));
                EXPECT_TRUE(m.DBEdit1.ReadOnly());
                if (qstrcmp(tipo, "07") == 0) {
                    // Choosing the kind that is already set runs its handling again. On a stored
                    // row that must not write the insert default over the "D".
                    ui::person::choose(
                        *m.find<ui::ComboBox>(QStringLiteral("DBComboBox1")), QStringLiteral("TED CIP"));
                    // The focus enters the time entry and leaves it again, because its handling
                    // runs on leaving.
                    ui::person::focus(*m.find<ui::Control>(QStringLiteral("AdrockDBDateTimeEdit4")));
                    ui::person::focus(m.DBEdit2);
                    EXPECT_EQ(campo(t, "CAMPO_LIVRE").toString(), QStringLiteral("D"));
                }
                m.MainTable->Cancel();
                m.Close();
            });
            ui::person::click(t.SpeedButton2);
        });
    }
}

// The HSBC kinds: a credit kind proposes HSBC as the favoured bank only where there is none, the
// federal-tax kind forces purpose 95 and shows the INSS code, a credit kind after it clears that
// code, and the other banks' settlement kind takes back the HSBC proposed for the HSBC one.
TEST_F(ModalidadeTituloPagar, TheHsbcKindsProposeTheBankAndSwitchTheTaxAndSettlementEntries)
{
    // Bank 399 is added so that the paying bank is accepted and has a name to copy into the credit
    // bank.
    mundo.bancos.insert(399, { QStringLiteral("HSBC BANK BRASIL S.A."), QStringLiteral("CNAB 240") });
    // Takes away the supplier's bank, so the new modality starts without a favoured bank. With 237
    // still there, the credit kind would have nothing to propose.
    mundo.campos.remove(QStringLiteral("NORVA_MAT.FORNECEDOR.CODIGO_BANCO"));
    TF_Titulo_Pagar lista(nullptr);
    abreModalidades(lista, [&](TF_Titulo_Pagar_Detalhe& t) {
        host.expectForm(QStringLiteral("TF_Titulo_Pagar_Detalhe_Modalidade"), [&](ui::Form& f) {
            auto& m = static_cast<TF_Titulo_Pagar_Detalhe_Modalidade&>(f);
            ui::person::fill(m.DBEdit2, QStringLiteral("399"));
            ui::person::focus(m.DBEdit1);
            EXPECT_EQ(m.abaVisivel(), &m.TabHSBC);
            auto& tipos = *m.find<ui::ComboBox>(QStringLiteral("DBComboBox2"));
            auto* inss = m.find<ui::Control>(QStringLiteral("DBEdit11"));
            ui::person::choose(tipos, QStringLiteral("Crédito Conta Corrente"));
            // The proposal fills the code and the bank's name together, so the two cannot
            // disagree.
            EXPECT_EQ(campo(t, "CODIGO_BANCO_FORNECEDOR").toString(), QStringLiteral("399"));
            EXPECT_EQ(campo(t, "BANCO_CREDITO").toString(), QStringLiteral("HSBC BANK BRASIL S.A."));
            EXPECT_EQ(campo(t, "TIPO_CONTA").toString(), QStringLiteral("1"));
            EXPECT_FALSE(inss->Visible());

            ui::person::choose(tipos, QStringLiteral("Arrecadação de Tributos Federais"));
            EXPECT_EQ(campo(t, "MODALIDADE_PAGAMENTO").toString(), QStringLiteral("34"));
            EXPECT_EQ(campo(t, "FINALIDADE_DOC").toString(), QStringLiteral("95"));
            EXPECT_TRUE(inss->Visible());
            // The sub-tab's caption is its own text and is not copied from the list, so it is
            // compared by itself.
            EXPECT_EQ(m.subAbaAtiva(modalidade::abaHsbc())->Caption(),
                QStringLiteral("Arrecadação de Tributos Federeais"));
            // Fills both columns of the INSS code directly, so the next kind has something to
            // clear. If they were still null, the checks after it would pass with no work done.
            t.Q_Titulo_Modalidade.FieldByName(QStringLiteral("CODIGO_PARAMETRO_PAG_INSS"))
                ->SetAsString("2100");
            t.Q_Titulo_Modalidade.FieldByName(QStringLiteral("ID_PARAMETRO_PAGAMENTO_INSS"))->SetAsFloat(12);

            // A credit kind after the tax kind: it sets account type 2 instead of 1, clears both
            // INSS columns and hides their entry.
            ui::person::choose(tipos, QStringLiteral("Crédito em Conta Poupança"));
            EXPECT_EQ(campo(t, "TIPO_CONTA").toString(), QStringLiteral("2"));
            EXPECT_TRUE(campo(t, "CODIGO_PARAMETRO_PAG_INSS").isNull());
            EXPECT_TRUE(campo(t, "ID_PARAMETRO_PAGAMENTO_INSS").isNull());
            EXPECT_FALSE(inss->Visible());
            EXPECT_TRUE(m.find<ui::DBEdit>(QStringLiteral("DBEdit7"))->ReadOnly()) << "savings: no agency";
            EXPECT_FALSE(m.find<ui::DBEdit>(QStringLiteral("DBEdit8"))->ReadOnly());

            ui::person::choose(
                tipos, QStringLiteral("Liquidação de Títulos em Carteira de Cobrança no HSBC"));
            EXPECT_EQ(m.subAbaAtiva(modalidade::abaHsbc())->Name(), QStringLiteral("TabSheet2"));
            EXPECT_EQ(campo(t, "CODIGO_BANCO_FORNECEDOR").toString(), QStringLiteral("399"));
            // The 399 in the record came from the form's own proposal and not from the clerk, so
            // it is taken back to null when the title belongs to another bank.
            ui::person::choose(tipos, QStringLiteral("Liquidação de Títulos em Carteira em outros Bancos"));
            EXPECT_TRUE(campo(t, "CODIGO_BANCO_FORNECEDOR").isNull());
            // The purpose is now "1", so the 95 forced by the federal-tax kind earlier in this
            // same row has not stayed behind.
            EXPECT_EQ(campo(t, "FINALIDADE_DOC").toString(), QStringLiteral("1"));
            m.MainTable->Cancel();
            m.Close();
        });
        ui::person::click(t.SpeedButton1);
    });
}

// The party defaults: a new modality takes the supplier's name and document, the drawer from them,
// the payer from the title's company, then the title's favoured party over the supplier; a stored
// modality viewed takes none of them.
TEST_F(ModalidadeTituloPagar, ANewModalityTakesTheFavouredPartyDrawerAndPayerAndAStoredOneStaysAsItIs)
{
    // Key 3 is the company of the title in the base fixture, so the payer's data is found through
    // the title and not typed in.
    mundo.empresas[3] = { { "CGC", "11222333000181" }, { "RAZAO_SOCIAL", "FRIGORÍFICO FILIAL SUL" },
        { "TIPO_PESSOA", "J" } };
    // The supplier and the favoured party differ in name, document and bank, so each check can
    // tell which of the two a value came from.
    const QVariantMap fornecedor { { "RAZAO_SOCIAL_FORNECEDOR", "TRANSPORTES SERRA LTDA" },
        { "TIPO_PESSOA_FORNECEDOR", "J" }, { "CGC_FORNECEDOR", "44555666000177" } };
    const QVariantMap favorecido { { "CODIGO_FAVORECIDO", 812.0 }, { "RAZAO_FAVORECIDO", "JOÃO PEREIRA" },
        { "TIPO_PESSOA_FAVORECIDO_CCE", "F" }, { "CGC_FAVORECIDO", "12345678909" },
        { "CODIGO_BANCO_FAVORECIDO_CCE", "341" }, { "AGENCIA_FAVORECIDO_CCE", "0450" },
        { "CONTA_FAVORECIDO_CCE", "77881" }, { "DIGITO_AGENCIA_CCE", "1" },
        { "DIGITO_CONTA_FAVORECIDO_CCE", "0" } };
    for (auto it = fornecedor.cbegin(); it != fornecedor.cend(); ++it)
        mundo.titulo.insert(it.key(), it.value());
    struct Caso {
        bool comFavorecido;
        const char* nome;
        const char* documento;
        const char* banco;
    };
    // The case without a favoured party has to come first: its columns are added to the title and
    // not removed, so after the second pass the title keeps them.
    for (const Caso& c : { Caso { false, "TRANSPORTES SERRA LTDA", "44555666000177", "237" },
             Caso { true, "JOÃO PEREIRA", "12345678909", "341" } }) {
        SCOPED_TRACE(c.comFavorecido);
        if (c.comFavorecido)
            for (auto it = favorecido.cbegin(); it != favorecido.cend(); ++it)
                mundo.titulo.insert(it.key(), it.value());
        TF_Titulo_Pagar lista(nullptr);
        abreModalidades(lista, [&](TF_Titulo_Pagar_Detalhe& t) {
            host.expectForm(QStringLiteral("TF_Titulo_Pagar_Detalhe_Modalidade"), [&](ui::Form& f) {
                auto& m = static_cast<TF_Titulo_Pagar_Detalhe_Modalidade&>(f);
                EXPECT_EQ(campo(t, "RAZAO_SOCIAL_FAVORECIDO").toString(), QString::fromUtf8(c.nome));
                EXPECT_EQ(campo(t, "CNPJ_CPF_FAVORECIDO").toString(), QLatin1String(c.documento));
                // Without a favoured party the bank is the supplier's 237. With one it is 341, so
                // the account changes together with the name and document.
                EXPECT_EQ(campo(t, "CODIGO_BANCO_FORNECEDOR").toString(), QLatin1String(c.banco));
                // The drawer is taken before the favoured party replaces the supplier: it stays the supplier.
                EXPECT_EQ(
                    campo(t, "RAZAO_SOCIAL_SACADOR").toString(), QStringLiteral("TRANSPORTES SERRA LTDA"));
                EXPECT_EQ(campo(t, "CNPJ_CPF_SACADOR").toString(), QStringLiteral("44555666000177"));
                EXPECT_EQ(
                    campo(t, "RAZAO_SOCIAL_PAGADOR").toString(), QStringLiteral("FRIGORÍFICO FILIAL SUL"));
                EXPECT_EQ(campo(t, "TIPO_PESSOA_PAGADOR").toString(), QStringLiteral("J"));
                EXPECT_EQ(campo(t, "CNPJ_CPF_PAGADOR").toString(), QStringLiteral("11222333000181"));
                m.MainTable->Cancel();
                m.Close();
            });
            ui::person::click(t.SpeedButton1);
        });
    }
    // The title still has both the supplier and the favoured party at this point, so the form has
    // data it could copy. The nulls below show that it did not.
    mundo.modalidades = { modalidade(61, 1044) };
    TF_Titulo_Pagar lista(nullptr);
    abreModalidades(lista, [&](TF_Titulo_Pagar_Detalhe& t) {
        host.expectForm(QStringLiteral("TF_Titulo_Pagar_Detalhe_Modalidade"), [&](ui::Form& f) {
            auto& m = static_cast<TF_Titulo_Pagar_Detalhe_Modalidade&>(f);
            // Passing through the bank entry runs the same exit handling as on a new modality,
            // which is where a default could slip into a stored row.
            ui::person::focus(m.DBEdit2);
            ui::person::focus(m.DBEdit1);
            // The stored row has none of these columns, so a null means that nothing was filled in
            // on opening or on leaving the entry.
            for (const char* coluna : { "RAZAO_SOCIAL_PAGADOR", "RAZAO_SOCIAL_SACADOR", "CNPJ_CPF_SACADOR" })
                EXPECT_TRUE(campo(t, coluna).isNull()) << coluna;
            ui::person::click(m.B_Sair);
        });
        ui::person::click(t.SpeedButton2);
    });
    // The form was left by its own button and not cancelled, so an unwanted change could have been
    // written. The log shows that no write was sent.
    EXPECT_TRUE(enviados(QStringLiteral("^(INSERT|UPDATE|DELETE)")).empty());
}

} // namespace
