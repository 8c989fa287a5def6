// The item form's taxes as a clerk meets them: the release boxes ticked by code or by the person,
// the CFOP and CST entry with their messages, the DIFAL tab, and the automatic entry-tax rules with
// the dialog of a missing rule, their errors and their viewer.

#include <memory>
#include <vector>

#include "platform/ui/Application.h"
#include "platform/ui/Person.h"
#include "platform/ui/ScriptedHost.h"
#include "purchase/items/U_MsgRegraNaoLocalizada.h"
#include "purchase/items/U_Nota_Entrada_Detalhe_Item_Novo.h"
#include "purchase/items/U_Nota_Entrada_Detalhe_Item_RegrasImposto.h"
#include "purchase/items/tests/ServidorItem.h"

#include <gtest/gtest.h>

namespace {

using namespace itens_teste;

// The form asks this on closing with unsaved changes; `sai` expects exactly this text.
constexpr QStringView kPergunta = u"Dados alterados. Deseja gravar o registro?";

// The item form counting the engine's runs.
class FormTributacao : public TF_Nota_Entrada_Detalhe_Item_Novo {
public:
    using TF_Nota_Entrada_Detalhe_Item_Novo::TF_Nota_Entrada_Detalhe_Item_Novo;

    // Tests set this back to zero after the form has opened, so that only the runs caused by the
    // step under test are counted.
    int execucoes = 0;

    void verifica_situacao(const QString& icms, const QString& ipi, const QString& pis, bool pergunta,
        bool atualiza_base, bool atualiza_valor_imposto, bool atualiza_base_ipi, bool atualiza_valor_ipi,
        bool atualiza_base_pis_cofins, bool atualiza_base_iss, bool atualiza_valor_pis,
        bool atualiza_valor_cofins, bool atualiza_valor_iss, bool atualiza_valor_desoneracao) override
    {
        // Only calls made while the engine is switched on count as runs. The flag is read before
        // the base method is entered, and the call is forwarded either way so the form behaves as
        // usual.
        if (executaVerificaSituacao)
            ++execucoes;
        TF_Nota_Entrada_Detalhe_Item_Novo::verifica_situacao(icms, ipi, pis, pergunta, atualiza_base,
            atualiza_valor_imposto, atualiza_base_ipi, atualiza_valor_ipi, atualiza_base_pis_cofins,
            atualiza_base_iss, atualiza_valor_pis, atualiza_valor_cofins, atualiza_valor_iss,
            atualiza_valor_desoneracao);
    }
};

// Opens the real item form over a scripted database and a scripted user. A test sets up the
// invoice and its item, passes its steps to `altera`, and must close the form itself with `sai` or
// `saiSemPergunta`.
class Tributacao : public ::testing::Test {
protected:
    Tributacao()
    {
        // Turns a failure reported by the host into a test failure, since the host itself knows
        // nothing of the test framework.
        host.onFailure = [](const QString& failure) { ADD_FAILURE() << failure.toStdString(); };
        db.materiais[700] = { QStringLiteral("FILTRO DE ÓLEO") };
        db.materiais[700].almoxarifado = 5;
        db.estoques = { { 5, 700, 3.0, QStringLiteral("CENTRAL") } };
        // Company and supplier both start in PR, so 1102 is the fitting CFOP; tests of interstate
        // or foreign purchases change the supplier's state.
        db.cabecalho("TOTAL_PRODUTOS", 1000.0);
        db.cabecalho("UF_EMPRESA", QStringLiteral("PR"));
        db.cabecalho("UF_CLIENTE_FORNECEDOR", QStringLiteral("PR"));
        // The first text is the kind that the CFOP check holds against the two states: DE within
        // the state, FE from another state, EI from abroad. Credit base and type keep their
        // defaults, so these CFOPs pass the credit check.
        db.tributacao.naturezas[1102]
            = { QStringLiteral("DE"), QStringLiteral("COMPRA PARA COMERCIALIZAÇÃO") };
        db.tributacao.naturezas[2102] = { QStringLiteral("FE"), QStringLiteral("COMPRA DE OUTRO ESTADO") };
        db.tributacao.naturezas[3102] = { QStringLiteral("EI"), QStringLiteral("COMPRA DO EXTERIOR") };
    }

    ~Tributacao() override
    {
        // The form goes first, so that whatever its destruction does is over before the script is
        // checked. An expected message or form that never appeared then fails the test.
        form.reset();
        EXPECT_TRUE(host.pending().isEmpty()) << host.pending().join(u'\n').toStdString();
    }

    // Stores item 11 of invoice 1. The caller's columns win and the base row fills in only what is
    // missing. The id is fixed, so a test that needs a second, different item removes the first
    // one beforehand.
    void item(QVariantMap valores)
    {
        const QVariantMap base { { "SEQUENCIAL_ITEM_ENTRADA", 11.0 }, { "SEQUENCIAL_NOTA_ENTRADA", 1.0 },
            { "CODIGO_MATERIAL", 700.0 }, { "CODIGO_ALMOXARIFADO", 5.0 }, { "CODIGO_EMPRESA", 3.0 },
            { "CODIGO_UNIDADE_MEDIDA", QStringLiteral("UN") },
            { "UTILIZA_LOTE_VALIDADE", QStringLiteral("N") }, { "APLICACAO_DIRETA", 0.0 },
            { "VALOR_MERCADORIA", 1000.0 }, { "QUANTIDADE_CONVERSAO", 10.0 },
            { "ID_CLASSIFICACAO_FISCAL", 40.0 } };
        // The argument was taken by value, so completing it here leaves the caller's map alone.
        for (auto it = base.begin(); it != base.end(); ++it)
            if (!valores.contains(it.key()))
                valores.insert(it.key(), it.value());
        db.adicionaItem(valores);
    }

    // Reads the dataset's current record, which shows values the form has written but not yet
    // saved.
    double campo(const char* nome) const
    {
        return db.Q_Item_Entrada.FieldByName(QString::fromLatin1(nome))->AsFloat();
    }

    // Opens the form on the stored item and runs `play` while it is showing. The form is created
    // on first use and kept for later calls, so state can carry over from one opening to the next;
    // tests that must not have this reset `form` in between.
    void altera(const std::function<void(FormTributacao&)>& play)
    {
        if (!form)
            form = std::make_unique<FormTributacao>(nullptr, db, db.DS_Item_Entrada);
        db.Q_Item_Entrada.First();
        // The script has to be queued before AlteraRegistro, because that call shows the form and
        // returns only after it has closed. The cast holds because the form being shown is the
        // FormTributacao created above.
        host.expectForm(QStringLiteral("TF_Nota_Entrada_Detalhe_Item_Novo"),
            [play](ui::Form& f) { play(static_cast<FormTributacao&>(f)); });
        form->AlteraRegistro(db.Q_Item_Entrada);
    }

    // Leaves the form with nothing changed: nothing is asked.
    void saiSemPergunta(FormTributacao& f) { ui::person::click(f.B_Sair); }

    void sai(FormTributacao& f)
    {
        // Queued before the click, since the question comes up during it. Answering No drops the
        // changes, so the stored item is the same for the next opening.
        host.expectMessage(kPergunta.toString(), ui::mrNo, ui::mtConfirmation);
        ui::person::click(f.B_Sair);
    }

    void erroEsperado(const QString& texto) { host.expectMessage(texto, ui::mrOk, ui::mtError); }

    // Members are destroyed in reverse order, so the form, declared last, goes while the database,
    // the host and the exception handler still exist.
    ServidorItem db;
    ui::ScriptedHost host;
    // An exception that escapes an event becomes an error dialog with its text, which a test can
    // then expect like other messages.
    ui::ScopedExceptionHandler tratador { [](const std::exception& error) {
        ui::MessageDlg(QString::fromUtf8(error.what()), ui::mtError, ui::mbOK);
    } };
    std::unique_ptr<FormTributacao> form;
};

TEST_F(Tributacao, AReleaseBoxTickedOrUntickedByCodeLeavesTheEngineAndThePersonsUntickRecomputes)
{
    // The stored value of 55 differs on purpose from the 180 that 18 % of 1000 gives, so it shows
    // whether the engine has overwritten the released value.
    item({ { "CODIGO_SITUACAO_TRIBUTARIA", QStringLiteral("000") }, { "ICMS", 18.0 },
        { "BASE_CALCULO_ICMS", 1000.0 }, { "VALOR_ICMS_NFE", 55.0 }, { "LIBERADO_VALOR_ICMS_NFE1", 1.0 } });
    altera([&](FormTributacao& f) {
        ASSERT_TRUE(f.chkLiberadoICMS.Checked());
        EXPECT_FALSE(f.DBEdit44.ReadOnly()) << "a released value may be typed";
        // Opening the form may already have run the engine; only the runs after this point matter.
        f.execucoes = 0;
        // Ticking from code must stay silent. If it counted as a person's click, the engine would
        // run and replace the 55 just by loading the form's state.
        f.chkLiberadoICMS.SetChecked(false);
        f.chkLiberadoICMS.SetChecked(true);
        EXPECT_EQ(f.execucoes, 0);
        EXPECT_DOUBLE_EQ(campo("VALOR_ICMS_NFE"), 55);

        // The person's untick gives the value back to the engine: one run, 1000 × 18 % = 180, the
        // stored flag cleared and the edit locked again.
        ui::person::click(f.chkLiberadoICMS);
        EXPECT_FALSE(f.chkLiberadoICMS.Checked());
        EXPECT_EQ(f.execucoes, 1);
        EXPECT_DOUBLE_EQ(campo("VALOR_ICMS_NFE"), 180);
        EXPECT_DOUBLE_EQ(campo("LIBERADO_VALOR_ICMS_NFE1"), 0);
        EXPECT_TRUE(f.DBEdit44.ReadOnly());

        // Releasing the base by hand gives the ICMS value back to the engine and keeps the typed base.
        ui::person::click(f.chkLiberadoICMS);
        ASSERT_TRUE(f.chkLiberadoICMS.Checked());
        // Typed while the ICMS value is released; the next click must keep this 500 and not
        // rebuild it from the 1000 of merchandise.
        db.Q_Item_Entrada.FieldByName(QStringLiteral("BASE_CALCULO_ICMS"))->SetAsFloat(500);
        ui::person::click(f.chkLiberadaBaseICMS);
        EXPECT_FALSE(f.chkLiberadoICMS.Checked());
        EXPECT_DOUBLE_EQ(campo("BASE_CALCULO_ICMS"), 500);
        // 500 × 18 %, which proves that the value was computed from the typed base.
        EXPECT_DOUBLE_EQ(campo("VALOR_ICMS_NFE"), 90);
        sai(f);
    });
}

TEST_F(Tributacao, ANewFreightResetsTheReleasesAndRebuildsTheBases)
{
    // Starts with a released ICMS value of 55, so the test sees both the release being withdrawn
    // and the value being recomputed.
    item({ { "CODIGO_SITUACAO_TRIBUTARIA", QStringLiteral("000") }, { "ICMS", 18.0 },
        { "BASE_CALCULO_ICMS", 1000.0 }, { "VALOR_ICMS_NFE", 55.0 }, { "LIBERADO_VALOR_ICMS_NFE1", 1.0 },
        { "SITUACAO_TRIBUTARIA_IPI", QStringLiteral("50") }, { "IPI", 10.0 } });
    altera([&](FormTributacao& f) {
        ui::person::fill(f.DBEdit46, QStringLiteral("30"));
        // Leaving the edit is what triggers the recalculation. The freight enters both bases, 1000
        // + 30 = 1030, giving 185.40 of ICMS at 18 % and 103 of IPI at 10 %.
        ui::person::press(f.DBEdit46, QStringLiteral("Tab"));
        EXPECT_FALSE(f.chkLiberadoICMS.Checked());
        EXPECT_DOUBLE_EQ(campo("BASE_CALCULO_ICMS"), 1030);
        EXPECT_DOUBLE_EQ(campo("VALOR_ICMS_NFE"), 185.4);
        EXPECT_DOUBLE_EQ(campo("BASE_CALCULO_IPI"), 1030);
        EXPECT_DOUBLE_EQ(campo("VALOR_IPI_NFE"), 103);
        sai(f);
    });
}

TEST_F(Tributacao, TheCFOPIsCheckedAgainstTheInvoicesStates)
{
    // Each case combines the company's country code, the supplier's state and the CFOP entered;
    // the company stays in PR throughout.
    struct Caso {
        const char* nome;
        int pais;
        const char* ufOutro;
        double cfop;
        QString mensagem; // empty: accepted
    };
    // The 1102 from SP is refused under country 55 and accepted under 5860, so that pair isolates
    // what the IVA mode relaxes. The last case shows that the CFOP must still exist there, 1999
    // not being in the table.
    const Caso casos[] = {
        { "inside the state", 55, "PR", 1102, {} },
        { "an outside CFOP inside the state", 55, "PR", 2102,
            QStringLiteral("Não pode utilizar este CFOP, pois não é de Dentro do Estado!") },
        { "an inside CFOP from another state", 55, "SP", 1102,
            QStringLiteral("Não pode utilizar este CFOP, pois não é Fora do Estado!") },
        { "from another state", 55, "SP", 2102, {} },
        { "an inside CFOP from abroad", 55, "EX", 1102,
            QStringLiteral("Não pode utilizar esta CFOP, pois não é Exportação/Importação !") },
        { "an inside CFOP from another state in IVA mode", 5860, "SP", 1102, {} },
        { "an unknown CFOP in IVA mode", 5860, "PR", 1999, QStringLiteral("CFOP inexistente !") },
    };
    // One stored item serves all the cases, because each of them leaves the form by answering No.
    item({});
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        db.paisEmpresa = c.pais;
        db.cabecalho("UF_CLIENTE_FORNECEDOR", QString::fromLatin1(c.ufOutro));
        altera([&](FormTributacao& f) {
            db.Q_Item_Entrada.FieldByName(QStringLiteral("CODIGO_NATUREZA_OPERACAO"))->SetAsFloat(c.cfop);
            // Emptied first, so that finding the name afterwards proves that the exit handler
            // looked it up.
            db.Q_Item_Entrada.FieldByName(QStringLiteral("DESCRICAO_NATUREZA_OPERACAO"))->Clear();
            if (c.mensagem.isEmpty()) {
                // The handler is called directly, not through the focus, so an Abort would reach
                // the test instead of being taken up by the form.
                f.DBEdit18Exit(&f.DBEdit18);
                EXPECT_EQ(
                    db.Q_Item_Entrada.FieldByName(QStringLiteral("DESCRICAO_NATUREZA_OPERACAO"))->AsString(),
                    db.tributacao.naturezas[c.cfop].nome);
            } else {
                erroEsperado(c.mensagem);
                // A refusal does two things: it shows the message and then raises Abort, which
                // stops whatever was to follow the exit.
                EXPECT_THROW(f.DBEdit18Exit(&f.DBEdit18), ui::Abort);
            }
            sai(f);
        });
    }
}

TEST_F(Tributacao, ACFOPWithoutCreditBaseOrTypeClearsTheCreditFieldsAndNamesTheCFOP)
{
    // Only the type is missing; the credit base keeps its default of 1. The lookup therefore still
    // returns a row, and one missing half is enough for the refusal.
    db.tributacao.naturezas[1102].tipoCredito = QVariant();
    // Filled beforehand with 3 and 4, so that the nulls checked below can only come from the
    // refusal clearing them.
    item({ { "CODIGO_BASE_CREDITO", 3.0 }, { "CODIGO_TIPO_CREDITO", 4.0 } });
    altera([&](FormTributacao& f) {
        db.Q_Item_Entrada.FieldByName(QStringLiteral("CODIGO_NATUREZA_OPERACAO"))->SetAsFloat(1102);
        erroEsperado(
            QStringLiteral("É necessário parametrizar a Base de Crédito e o Tipo de Crédito no cadastro de "
                           "Natureza de Operação, para o CFOP 1102! Por favor, verifique!"));
        EXPECT_THROW(f.DBEdit18Exit(&f.DBEdit18), ui::Abort);
        EXPECT_TRUE(db.Q_Item_Entrada.FieldByName(QStringLiteral("CODIGO_BASE_CREDITO"))->IsNull());
        EXPECT_TRUE(db.Q_Item_Entrada.FieldByName(QStringLiteral("CODIGO_TIPO_CREDITO"))->IsNull());
        sai(f);
    });
}

TEST_F(Tributacao, TheDIFALTabShowsForInterstateAndForeignCFOPsAndTheCSTTakesDigitsOnly)
{
    // A freight category takes any entry CFOP.
    db.cabecalho("EH_FRETE", 1.0);
    item({});
    altera([&](FormTributacao& f) {
        struct Caso {
            QVariant cfop;
            int cteDifal;
            bool aba;
        };
        // 2102 and 3102 show the tab by themselves. 1102 shows it only when V_CteDifal is 1, and
        // an empty CFOP hides it.
        const Caso casos[] = { { 2102.0, 0, true }, { 3102.0, 0, true }, { 1102.0, 0, false },
            { 1102.0, 1, true }, { QVariant(), 0, false } };
        for (const Caso& c : casos) {
            db.Q_Item_Entrada.FieldByName(QStringLiteral("CODIGO_NATUREZA_OPERACAO"))->SetValue(c.cfop);
            f.V_CteDifal = c.cteDifal;
            try {
                f.DBEdit18Exit(&f.DBEdit18);
            } catch (const ui::Abort&) {
                // An empty CFOP ends the exit silently, the tab arranged all the same.
            }
            EXPECT_EQ(f.tbDifal.TabVisible(), c.aba) << c.cfop.toString().toStdString() << " " << c.cteDifal;
        }
        f.V_CteDifal = 0;
        // Character 8 is the backspace, which must pass or the clerk could not correct the code.
        for (const auto& [tecla, passa] : std::initializer_list<std::pair<QChar, bool>> { { u'0', true },
                 { u'9', true }, { QChar(8), true }, { u'A', false }, { u'-', false }, { u' ', false } }) {
            // The handler takes the key by reference and rejects it by changing it, so it gets a
            // copy that can be compared with the original afterwards.
            QChar k = tecla;
            f.DBEdit20KeyPress(&f.DBEdit20, k);
            EXPECT_EQ(k == tecla, passa) << int(tecla.unicode());
        }
        sai(f);
    });
}

TEST_F(Tributacao, AChangedCSTResetsTheReleasedICMSValueAndTheEngineRecomputesIt)
{
    // No ICMS base is given, so the engine has to build it from the merchandise value of 1000.
    item({ { "CODIGO_SITUACAO_TRIBUTARIA", QStringLiteral("000") }, { "ICMS", 18.0 },
        { "VALOR_ICMS_NFE", 55.0 }, { "LIBERADO_VALOR_ICMS_NFE1", 1.0 },
        { "VALOR_ICMS_DESTACADO_NFE", 40.0 } });
    // The third value gives 020 a reduction type, which is what enables DBEdit16 below.
    db.tributacao.icms[QStringLiteral("020")] = { 1, 0, 1, 0, QStringLiteral("COM REDUÇÃO DE BASE") };
    altera([&](FormTributacao& f) {
        // Enter, write, exit: the handlers are called around the change in the order of a real
        // visit to the edit.
        f.DBEdit20Enter(&f.DBEdit20);
        db.Q_Item_Entrada.FieldByName(QStringLiteral("CODIGO_SITUACAO_TRIBUTARIA"))
            ->SetAsString(QStringLiteral("020"));
        f.DBEdit20Exit(&f.DBEdit20);
        EXPECT_FALSE(f.chkLiberadoICMS.Checked());
        EXPECT_DOUBLE_EQ(campo("VALOR_ICMS_DESTACADO_NFE"), 0);
        // Still the full 1000 × 18 %: the situation permits a reduction, but the item has no
        // reduction percentage.
        EXPECT_DOUBLE_EQ(campo("VALOR_ICMS_NFE"), 180);
        EXPECT_EQ(db.Q_Item_Entrada.FieldByName(QStringLiteral("DESCRICAO_SITUACAO_TRIBUTARIA"))->AsString(),
            QStringLiteral("COM REDUÇÃO DE BASE"));
        EXPECT_TRUE(f.DBEdit16.Enabled()) << "the situation has a reduction type";

        // An unregistered CST: its message, the ICMS tab in front.
        f.DBEdit20Enter(&f.DBEdit20);
        db.Q_Item_Entrada.FieldByName(QStringLiteral("CODIGO_SITUACAO_TRIBUTARIA"))
            ->SetAsString(QStringLiteral("099"));
        // Another page is brought to the front, so that the return to the ICMS page can be seen as
        // the work of the check.
        f.PageControl4.SetActivePage(&f.TabIPI);
        ASSERT_EQ(f.PageControl4.ActivePage(), &f.TabIPI);
        // Once, from the code's own check: the reset release box sets itself up silently.
        erroEsperado(
            QStringLiteral("Código Situação Tributária de ICMS não cadastrado. Por Favor verifique!"));
        // Unlike the CFOP exit, this one raises nothing here: it shows its message, turns the page
        // and puts the focus back.
        f.DBEdit20Exit(&f.DBEdit20);
        // Checked at this point and not only at the end, so that the message is known to come from
        // this exit and not from closing the form.
        EXPECT_TRUE(host.pending().isEmpty());
        EXPECT_EQ(f.PageControl4.ActivePage(), &f.TabICMS);
        EXPECT_EQ(f.ActiveControl(), &f.DBEdit20) << "the focus is back on the code";
        // Puts back a registered code, so that closing the form does not meet the unknown 099.
        db.Q_Item_Entrada.FieldByName(QStringLiteral("CODIGO_SITUACAO_TRIBUTARIA"))
            ->SetAsString(QStringLiteral("000"));
        sai(f);
    });
}

// ---- Automatic entry taxes

class Automatica : public Tributacao {
protected:
    // Sets up an interstate purchase, SP to PR, with the automatic rules switched on. Nature 2 is
    // the one the dialog and the viewer show as "Fabricante".
    Automatica()
    {
        // The start has a time of day on purpose: an entry dated the same day at midnight must
        // still count as started.
        db.inicioImpostoEntradaAuto = QDateTime(QDate(2024, 5, 8), QTime(14, 0));
        db.cabecalho("UF_CLIENTE_FORNECEDOR", QStringLiteral("SP"));
        db.cabecalho("NATUREZA_ESTABELECIMENTO", 2.0);
        db.cabecalho("ENQUADRAMENTO", 1.0);
        db.server.addResult(QStringLiteral("FROM NORVA_VEN\\.ENTIDADE E"),
            { { "ID_ENTIDADE", db::FieldType::Float } }, { { 77.0 } });
    }

    // The ICMS rule table's one rule: CFOP 2102, CST 000 at 12 %, crediting ICMS.
    void regraICMS()
    {
        // The columns get placeholder names C0, C1 and so on, because the rule's values are placed
        // by the regra_icms positions. Only the types of the three text columns need setting
        // apart.
        std::vector<db::Column> colunas;
        for (int i = 0; i < regra_icms::kColunas; ++i)
            colunas.push_back({ QStringLiteral("C%1").arg(i),
                i == 2 || i == 3 || i == 9 ? db::FieldType::String : db::FieldType::Float, 10 });
        // Cells not assigned below keep their default value, so the rule says nothing about them.
        db::scripted::Row r(regra_icms::kColunas);
        r[regra_icms::kId] = 31.0;
        r[1] = 10.0;
        r[2] = QStringLiteral("SP");
        r[3] = QStringLiteral("PR");
        r[regra_icms::kCfop] = 2102.0;
        r[regra_icms::kSituacao] = QStringLiteral("000");
        r[regra_icms::kAliquota] = 12.0;
        // The internal ST rate and the MVA differ, 18 against 35, so that the test can tell which
        // of them reaches ALIQUOTA_ICMS_ST.
        r[regra_icms::kStInterno] = 18.0;
        r[regra_icms::kStMva] = 35.0;
        r[regra_icms::kCreditaIcms] = 1.0;
        db.server.addResult(QStringLiteral("FROM NORVA_FIS\\.PARAMETRO_IMP_ENT_ICMS R"), colunas, { r });
    }

    // Scripts a lookup that succeeds and finds nothing. That is a different path from a failing
    // lookup, which shows a database error instead of the missing-rule dialog.
    void semRegra(const char* tabela, int colunas)
    {
        std::vector<db::Column> c;
        for (int i = 0; i < colunas; ++i)
            c.push_back({ QStringLiteral("C%1").arg(i), db::FieldType::Float });
        db.server.addResult(QStringLiteral("FROM NORVA_FIS\\.%1 R").arg(QString::fromLatin1(tabela)), c, {});
    }
};

TEST_F(Automatica, TheRulesApplyFromTheStartDayOnAndNeverToAReturnCategory)
{
    struct Caso {
        QDate entrada;
        double devolucao;
        bool aplica;
    };
    // The first two dates lie on either side of the start day. The third is well after it, so only
    // the return flag can switch the rules off.
    const Caso casos[] = { { QDate(2024, 5, 8), 0, true }, { QDate(2024, 5, 7), 0, false },
        { QDate(2024, 6, 1), 1, false } };
    item({});
    for (const Caso& c : casos) {
        // Header and category change between openings of the same form, so the form has to decide
        // again each time it opens.
        db.cabecalho("DATA_ENTRADA", QDateTime(c.entrada, QTime(0, 0)));
        db.devolucao = c.devolucao;
        altera([&](FormTributacao& f) {
            EXPECT_EQ(f.vImpostoEntradaAutomatico, c.aplica) << c.entrada.toString().toStdString();
            EXPECT_EQ(f.btnVisualizaRegrasImpostos.Visible(), c.aplica);
            if (c.aplica) {
                EXPECT_FALSE(f.DBEdit18.Enabled()) << "the rule-driven fields are locked";
                EXPECT_FALSE(f.cbIcms.Enabled());
            }
            saiSemPergunta(f);
        });
    }
    db.inicioImpostoEntradaAuto = QVariant();
    // The last case left the return flag set. It is cleared here, and the entry date is still
    // after the old start day, so the missing start date alone is responsible.
    db.devolucao = 0;
    altera([&](FormTributacao& f) {
        EXPECT_FALSE(f.vImpostoEntradaAutomatico) << "no start date: switched off";
        EXPECT_FALSE(f.btnVisualizaRegrasImpostos.Visible());
        saiSemPergunta(f);
    });
    // Covers the four openings together: switching the mode on only locks fields and shows the
    // button, and no rule is looked up until rules are applied.
    EXPECT_TRUE(db.enviados(QStringLiteral("PARAMETRO_IMP_ENT")).empty());
}

TEST_F(Automatica, WithTheIPIAndPISCOFINSRulesMissingTheICMSRuleIsWrittenThenTheDialogAndTheFieldsCleared)
{
    regraICMS();
    semRegra("PARAMETRO_IMP_ENT_IPI", regra_ipi::kColunas);
    semRegra("PARAMETRO_IMP_ENT_PISCOFINS", regra_piscofins::kColunas);
    item({});
    altera([&](FormTributacao& f) {
        // The values are captured while the dialog is open, because by the time
        // AplicaRegrasImpostoEntrada returns they have been cleared.
        std::vector<double> escrito;
        host.expectForm(QStringLiteral("TF_MsgRegraNaoLocalizada"), [&](ui::Form& d) {
            auto& dialogo = static_cast<TF_MsgRegraNaoLocalizada&>(d);
            // The ICMS rule was applied before the dialog.
            escrito = { campo("ID_PARAMETRO_IMP_ENT_ICMS"), campo("CODIGO_NATUREZA_OPERACAO"), campo("ICMS"),
                campo("ALIQUOTA_ICMS_ST"), campo("CREDITA_ICMS") };
            EXPECT_EQ(dialogo.LabelMensagem.Caption(),
                QStringLiteral(
                    "Não foram localizadas todas as Regras de Impostos necessárias para realizar a "
                    "entrada desse produto."));
            // The dialog shows a group only for a missing rule; ICMS was found, so its group stays
            // hidden.
            EXPECT_FALSE(dialogo.GBICMS.Visible());
            EXPECT_TRUE(dialogo.GBIPI.Visible());
            EXPECT_TRUE(dialogo.GBPISCOFINS.Visible());
            EXPECT_EQ(dialogo.EdtNatureza.Text(), QStringLiteral("Fabricante"));
            ui::person::click(dialogo.BtnOK);
        });
        // One missing rule makes the whole application fail, even though the ICMS rule had already
        // been written.
        EXPECT_FALSE(f.AplicaRegrasImpostoEntrada());
        EXPECT_EQ(escrito, (std::vector<double> { 31, 2102, 12, 35, 1 }))
            << "the MVA percentage is the ST rate";
        // A partly applied set of rules must not stay on the item, so the ICMS fields are emptied
        // as well.
        for (const char* n : { "CODIGO_NATUREZA_OPERACAO", "CODIGO_SITUACAO_TRIBUTARIA", "ICMS" })
            EXPECT_TRUE(db.Q_Item_Entrada.FieldByName(QString::fromLatin1(n))->IsNull()) << n;
        // The fields remain locked after the failure, so the clerk cannot type in by hand what the
        // rules did not supply.
        for (ui::Control* c :
            std::initializer_list<ui::Control*> { &f.DBEdit18, &f.b_cfop, &f.DBEdit20, &f.DBEdit4 })
            EXPECT_FALSE(c->Enabled()) << c->Name().toStdString();
        sai(f);
    });
}

TEST_F(Automatica, ADatabaseErrorInARuleLookupIsShownAsAnError)
{
    db.server.addError(QStringLiteral("FROM NORVA_FIS\\.PARAMETRO_IMP_ENT_ICMS R"),
        QStringLiteral("ORA-01031: insufficient privileges"));
    // The CST starts filled, so that the null at the end shows that a failed lookup also clears
    // the tax fields.
    item({ { "CODIGO_SITUACAO_TRIBUTARIA", QStringLiteral("000") } });
    altera([&](FormTributacao& f) {
        // The database's own text follows the form's sentence after a line break and must come
        // through unchanged.
        host.expectMessage(
            QStringLiteral("Ocorreu um erro ao buscar as Regras de Impostos de ICMS para entrada desse "
                           "produto: \nORA-01031: insufficient privileges"),
            ui::mrOk, ui::mtError);
        EXPECT_FALSE(f.AplicaRegrasImpostoEntrada());
        EXPECT_TRUE(db.Q_Item_Entrada.FieldByName(QStringLiteral("CODIGO_SITUACAO_TRIBUTARIA"))->IsNull());
        sai(f);
    });
}

// The decoders are static, so no form, database or host is needed and a plain TEST is enough.
TEST(RegrasImpostoViewer, TheViewerDecodesTheRulesCodes)
{
    using V = TF_Nota_Entrada_Detalhe_Item_RegrasImposto;
    EXPECT_EQ(V::FormaCalculoDifal(QStringLiteral("D")), QStringLiteral("Base Dupla (Por Dentro)"));
    EXPECT_EQ(V::FormaCalculoDifal(QStringLiteral("U")), QStringLiteral("Base Única (Por Fora)"));
    // A missing code falls back to the single base, just as a missing flag reads as "Não" and a
    // missing reason as "Outros" below.
    EXPECT_EQ(V::FormaCalculoDifal(QVariant()), QStringLiteral("Base Única (Por Fora)"));
    EXPECT_EQ(V::Monofasico(1), QStringLiteral("Sim"));
    EXPECT_EQ(V::Monofasico(QVariant()), QStringLiteral("Não"));
    EXPECT_EQ(V::MotivoReducaoAdRem(QVariant()), QStringLiteral("Outros"));
    EXPECT_EQ(V::MotivoReducaoAdRem(1), QStringLiteral("Transporte coletivo de passageiros"));
    EXPECT_EQ(V::NaturezaEstabelecimento(3), QStringLiteral("Operador Logístico"));
    // An unlisted establishment code gives an empty text, with no default taking its place.
    EXPECT_EQ(V::NaturezaEstabelecimento(5), QString());
    EXPECT_EQ(V::EnquadramentoPISCOFINS(3), QStringLiteral("Consumidor Final"));
}

TEST_F(Automatica, TheViewerShowsTheItemsRulesInItsGrids)
{
    auto texto = [](const char* n) {
        return db::Column { QString::fromLatin1(n), db::FieldType::String, 60 };
    };
    auto numero = [](const char* n) { return db::Column { QString::fromLatin1(n), db::FieldType::Float }; };
    // The viewer's statements join a NORVA_MAT table, and the longer pattern picks out that form
    // of the query. The single-phase flag is left null so that the grid must decode it to "Não".
    db.server.addResult(QStringLiteral("FROM NORVA_FIS\\.PARAMETRO_IMP_ENT_ICMS R, NORVA_MAT"),
        { numero("ID_PARAMETRO_IMP_ENT_ICMS"), texto("DIFAL_FORMA_CALCULO"),
            numero("NATUREZA_ESTABELECIMENTO"), numero("ENQUADRAMENTO_ESTABELECIMENTO"),
            numero("TRIBUTACAO_MONOFASICA"), numero("MOTIVO_REDUCAO_AD_REM"), numero("ALIQUOTA") },
        { { 31.0, QStringLiteral("D"), 2.0, 1.0, QVariant(), QVariant(), 12.0 } });
    // The item has no IPI or PIS/COFINS rule, so these two queries answer their columns without a
    // row.
    db.server.addResult(QStringLiteral("FROM NORVA_FIS\\.PARAMETRO_IMP_ENT_IPI R, NORVA_MAT"),
        { numero("ID_PARAMETRO_IMP_ENT_IPI") }, {});
    db.server.addResult(QStringLiteral("FROM NORVA_FIS\\.PARAMETRO_IMP_ENT_PISCOFINS R, NORVA_MAT"),
        { numero("ID_PARAMETRO_IMP_ENT_PISCOFINS"), numero("ENQUADRAMENTO_ESTABELECIMENTO") }, {});
    item({ { "ID_PARAMETRO_IMP_ENT_ICMS", 31.0 } });
    altera([&](FormTributacao& f) {
        host.expectForm(QStringLiteral("TF_Nota_Entrada_Detalhe_Item_RegrasImposto"), [&](ui::Form& d) {
            auto& viewer = static_cast<TF_Nota_Entrada_Detalhe_Item_RegrasImposto&>(d);
            QMap<QString, QString> linhas;
            // Lines are gathered by caption, so the checks below do not depend on their order in
            // the grid.
            for (int i = 0; i < viewer.GridICMS.lineCount(); ++i)
                linhas.insert(viewer.GridICMS.lineCaption(i), viewer.GridICMS.lineText(i));
            EXPECT_EQ(linhas.value(QStringLiteral("Forma Cálculo DIFAL")),
                QStringLiteral("Base Dupla (Por Dentro)"));
            EXPECT_EQ(linhas.value(QStringLiteral("Natureza Estabelecimento")), QStringLiteral("Fabricante"));
            EXPECT_EQ(linhas.value(QStringLiteral("Monofásico")), QStringLiteral("Não"));
            EXPECT_EQ(linhas.value(QStringLiteral("Alíquota")), QStringLiteral("12,00"));
            ASSERT_GT(viewer.GridIPI.lineCount(), 0);
            EXPECT_TRUE(viewer.GridIPI.lineText(0).isEmpty()) << "a rule id of 0 shows an empty group";
            EXPECT_EQ(viewer.GBICMS.Width(), viewer.GBIPI.Width() + 50);
            ui::person::click(viewer.BtnSair);
        });
        ui::person::click(f.btnVisualizaRegrasImpostos);
        // Looking at the rules leaves the item unchanged, so closing must not ask whether to save.
        saiSemPergunta(f);
    });
}

// ---- The other taxes of the item

TEST_F(Tributacao, ChangingTheKindOfAnExistingItemsSinglePhaseSituationIsRefused)
{
    struct Caso {
        const char* de;
        const char* para;
        QString mensagem;
    };
    // 015 and 061 are single-phase situations and 000 is not, so the two cases cross the boundary
    // once in each direction, each with its own message.
    const Caso casos[] = {
        { "015", "000",
            QStringLiteral("Não é possível gravar! A Situação Tributária de ICMS deste item é de Tributação "
                           "Monofásica e não pode ser modificada para outra que não seja do mesmo tipo!") },
        { "000", "061",
            QStringLiteral(
                "Não é possível gravar! A Situação Tributária de ICMS deste item NÃO é de Tributação "
                "Monofásica e não pode ser modificada para uma que seja do tipo Monofásico. A "
                "alteração deve ser feita para uma situação tributária do mesmo tipo.") },
    };
    // Both codes are registered with default values, so that a refusal comes from the change of
    // kind and not from an unknown code.
    db.tributacao.icms[QStringLiteral("015")] = {};
    db.tributacao.icms[QStringLiteral("061")] = {};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.de);
        // Takes out the previous case's item, since `item` stores its row under the same id 11.
        db.server.table(QStringLiteral("ITEM_ENTRADA"))
            .remove(QStringLiteral("SEQUENCIAL_ITEM_ENTRADA"), 11.0);
        item({ { "CODIGO_SITUACAO_TRIBUTARIA", QString::fromLatin1(c.de) } });
        altera([&](FormTributacao& f) {
            // The focus has to enter the edit before it is filled, as it would for a clerk, so
            // that leaving it counts as a visit with a change.
            ui::person::focus(f.DBEdit20);
            ui::person::fill(f.DBEdit20, QString::fromLatin1(c.para));
            // Entering and filling are done, so a run counted from here on would come from the
            // refused exit.
            f.execucoes = 0;
            host.expectMessage(c.mensagem, ui::mrOk, ui::mtInformation);
            ui::person::press(f.DBEdit20, QStringLiteral("Tab"));
            EXPECT_EQ(f.ActiveControl(), &f.DBEdit20);
            EXPECT_EQ(f.execucoes, 0) << "the refused situation reaches no computation";
            sai(f);
        });
        // Each case gets a new form, so nothing remembered about the previous item's situation
        // reaches the next one.
        form.reset();
    }
    // The same kind passes.
    db.server.table(QStringLiteral("ITEM_ENTRADA")).remove(QStringLiteral("SEQUENCIAL_ITEM_ENTRADA"), 11.0);
    // 015 to 061 changes the code but not the kind. No message is scripted, so one appearing here
    // would fail the test.
    item({ { "CODIGO_SITUACAO_TRIBUTARIA", QStringLiteral("015") } });
    altera([&](FormTributacao& f) {
        ui::person::focus(f.DBEdit20);
        ui::person::fill(f.DBEdit20, QStringLiteral("061"));
        ui::person::press(f.DBEdit20, QStringLiteral("Tab"));
        EXPECT_NE(f.ActiveControl(), &f.DBEdit20);
        sai(f);
    });
}

TEST_F(Tributacao, ASinglePhaseFuelItemTakesItsAdRemRateAndRetainedQuantityFromItsBlend)
{
    // 1000 litres of a fuel blended at 12 %, ad rem 1.5 per litre, retention ad rem 1.2.
    db.tributacao.icms[QStringLiteral("015")] = { 1, 0, 1, 0 };
    // Marks the product as single-phase and gives its blend: an ad rem of 1.5 and a percentage of
    // 12.
    db.impostos.produtoMonofasico = 1;
    db.impostos.combustivel = std::pair { 1.5, 12.0 };
    // The stored rate of 1.2 is the ad rem of 1.5 less the 20 % reduction, so removing the
    // reduction must bring the rate back to 1.5.
    item({ { "CODIGO_SITUACAO_TRIBUTARIA", QStringLiteral("015") }, { "QUANTIDADE_UND", 1000.0 },
        { "ICMS", 1.2 }, { "REDUCAO_ICMS", 20.0 }, { "ADREMICMSRETEN", 1.2 },
        { "PERCENTUAL_INDICE_MISTURA", 12.0 } });
    altera([&](FormTributacao& f) {
        EXPECT_TRUE(f.TabMonofasica.TabVisible());
        EXPECT_EQ(f.LabelAliquotaICMS.Caption(), QStringLiteral("Valor ad rem"));
        EXPECT_EQ(f.LabelBaseICMS.Caption(), QStringLiteral("Base ICMS Monofásico"));
        EXPECT_FALSE(f.Edt_AliquotaDesoneracao.Enabled());
        ASSERT_TRUE(f.DBEdit16.Enabled()) << "15 lets the reduction be typed";
        ui::person::focus(f.DBEdit16);
        ui::person::fill(f.DBEdit16, QStringLiteral("0"));
        ui::person::press(f.DBEdit16, QStringLiteral("Tab"));
        EXPECT_DOUBLE_EQ(campo("ICMS"), 1.5);
        // The blend splits the 1000 litres: 88 % is the own base, 880 × 1.5 = 1320, and the other
        // 12 % is retained, 120 × 1.2 = 144.
        EXPECT_DOUBLE_EQ(campo("BASE_CALCULO_ICMS"), 880);
        EXPECT_DOUBLE_EQ(campo("VALOR_ICMS_NFE"), 1320);
        EXPECT_DOUBLE_EQ(campo("QBCMONORETEN"), 120);
        EXPECT_DOUBLE_EQ(campo("VICMSMONORETEN"), 144);

        // A released retained quantity is the person's; leaving it changed recomputes the value.
        ui::person::choose(f.PageControlImpostos, f.TabMonofasica);
        // Without this release the retained quantity belongs to the computation; ticking it
        // unlocks the edit and sets the item's flag.
        ui::person::click(f.CkB_Libera_qBCMonoReten);
        EXPECT_DOUBLE_EQ(campo("LIBERA_QBCMONORETEN"), 1);
        ASSERT_TRUE(f.BEdt_qBCMonoReten.Enabled());
        ui::person::focus(f.BEdt_qBCMonoReten);
        ui::person::fill(f.BEdt_qBCMonoReten, QStringLiteral("100"));
        ui::person::press(f.BEdt_qBCMonoReten, QStringLiteral("Tab"));
        // The typed 100 stays and is not turned back into 120. Only the value follows it: 100 ×
        // 1.2 = 120.
        EXPECT_DOUBLE_EQ(campo("QBCMONORETEN"), 100);
        EXPECT_DOUBLE_EQ(campo("VICMSMONORETEN"), 120);
        sai(f);
    });
}

TEST_F(Tributacao, APisCofinsSituationBringsItsDefaultRatesOnlyWhenItChanges)
{
    struct Caso {
        const char* nome;
        QVariant incidencia;
        const char* de;
        double pis, cofins;
    };
    // The company's regime decides the rates: no incidence set gives 1.65 and 7.6, incidence 2
    // gives 0.65 and 3. In the third case the item already has the 50 being typed, so its own 1
    // and 2 must survive.
    const Caso casos[] = {
        { "a new situation, non-cumulative company", QVariant(), "70", 1.65, 7.6 },
        { "a new situation, cumulative company", 2.0, "70", 0.65, 3 },
        { "the same situation keeps the typed rates", QVariant(), "50", 1, 2 },
    };
    // Registers the starting code of the first two cases, so that only the change to 50 is tested.
    db.tributacao.pisCofins[QStringLiteral("70")] = 2;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        db.impostos.incidencia = c.incidencia;
        db.server.table(QStringLiteral("ITEM_ENTRADA"))
            .remove(QStringLiteral("SEQUENCIAL_ITEM_ENTRADA"), 11.0);
        // The rates of 1 and 2 match neither set of defaults, so it is always clear whether they
        // were replaced.
        item({ { "SITUACAO_TRIBUTARIA_PIS", QString::fromLatin1(c.de) }, { "ALIQUOTA_PERCENTUAL_PIS", 1.0 },
            { "ALIQUOTA_PERCENTUAL_COFINS", 2.0 } });
        altera([&](FormTributacao& f) {
            ui::person::choose(f.PageControlImpostos, f.TabPISCOFINS);
            ui::person::focus(f.DBEdit51);
            ui::person::fill(f.DBEdit51, QStringLiteral("50"));
            ui::person::press(f.DBEdit51, QStringLiteral("Tab"));
            EXPECT_DOUBLE_EQ(campo("ALIQUOTA_PERCENTUAL_PIS"), c.pis);
            EXPECT_DOUBLE_EQ(campo("ALIQUOTA_PERCENTUAL_COFINS"), c.cofins);
            // Checked against the base the engine computed, so this holds for each case's rate
            // without a fixed amount.
            EXPECT_DOUBLE_EQ(campo("VALOR_PIS_NFE"), c.pis * campo("BASE_CALCULO_PIS") / 100);
            EXPECT_TRUE(f.cbPis.Checked() && f.cbCofins.Checked()) << "a taxed situation entering the cost";
            // The box follows from the situation, so the person may not change it.
            EXPECT_FALSE(f.cbPis.Enabled());
            sai(f);
        });
        form.reset();
    }
}

TEST_F(Tributacao, LeavingAnFCPEditRecomputesItsValueAndAReliefRateOf100IsRefused)
{
    db.categoriaExtra[QStringLiteral("POSSUI_REGIME_ESPECIAL")] = 1;
    item({ { "CODIGO_SITUACAO_TRIBUTARIA", QStringLiteral("000") }, { "VALOR_FCP_ST", 20.0 } });
    altera([&](FormTributacao& f) {
        ui::person::choose(f.PageControlImpostos, f.TabFCP);
        ui::person::fill(f.Edt_BaseFCPST, QStringLiteral("1000"));
        // Leaving the base already recomputes, while the rate is still missing; the final value
        // comes after the rate is left, 1000 × 2 % = 20.
        ui::person::press(f.Edt_BaseFCPST, QStringLiteral("Tab"));
        EXPECT_EQ(f.ActiveControl(), &f.Edt_AliquotaFCPST) << "Tab goes on to the rate";
        ui::person::fill(f.Edt_AliquotaFCPST, QStringLiteral("2"));
        ui::person::press(f.Edt_AliquotaFCPST, QStringLiteral("Tab"));
        EXPECT_DOUBLE_EQ(campo("VALOR_FCP_ST"), 20);
        ui::person::fill(f.Edt_BaseFCPSTRet, QStringLiteral("1"));
        // Typed with a decimal comma, as the clerk does. 1 × 0.5 % is 0.005, which has to round up
        // to 0.01 and not down to zero.
        ui::person::fill(f.Edt_AliquotaFCPSTRet, QStringLiteral("0,5"));
        ui::person::press(f.Edt_AliquotaFCPSTRet, QStringLiteral("Tab"));
        EXPECT_DOUBLE_EQ(campo("VALOR_FCP_ST_RET"), 0.01);

        ui::person::choose(f.PageControlImpostos, f.TabICMS);
        ASSERT_TRUE(f.Edt_AliquotaDesoneracao.Enabled());
        ui::person::focus(f.Edt_AliquotaDesoneracao);
        // 100 is the first refused rate, the limit being strictly below it.
        ui::person::fill(f.Edt_AliquotaDesoneracao, QStringLiteral("100"));
        host.expectMessage(
            QStringLiteral("A Alíquota de Desoneração deve ser menor que 100%. Por Favor Verifique!"),
            ui::mrOk, ui::mtWarning);
        ui::person::press(f.Edt_AliquotaDesoneracao, QStringLiteral("Tab"));
        // The refused rate is set to zero and not left in the field, and the focus stays so that
        // the clerk can enter another.
        EXPECT_DOUBLE_EQ(campo("ALIQUOTA_DESONERACAO"), 0);
        EXPECT_EQ(f.ActiveControl(), &f.Edt_AliquotaDesoneracao);
        sai(f);
    });
}

TEST_F(Tributacao, TheRateDifferentialTicksDifPlusByTheCompanyAndCalcularWarnsWithoutADestinationRate)
{
    // The company setting that makes a rate differential tick the box without the clerk; the
    // credit flag on the item follows the box.
    db.impostos.marcarAutoDifal = 1;
    item({ { "CODIGO_NATUREZA_OPERACAO", 2102.0 }, { "ALIQUOTA_ICMS_INTERNO", 18.0 },
        { "ALIQUOTA_ESTADO_ORIGEM", 12.0 }, { "DIFAL_ALIQUOTA_INTERESTADUAL", 12.0 },
        { "DIFAL_VALOR_ICMS_INICIO", 5.0 } });
    altera([&](FormTributacao& f) {
        // The internal rate less the origin rate, 18 − 12, computed on opening before the person
        // does anything.
        EXPECT_DOUBLE_EQ(campo("DIFERENCIAL_ALIQUOTA"), 6);
        EXPECT_TRUE(f.cbxDifAliquota.Checked());
        EXPECT_DOUBLE_EQ(campo("CREDITA_DIFERENCIAL_ALIQUOTA"), 1);

        // An origin rate equal to the internal one leaves no differential and unticks the box.
        db.Q_Item_Entrada.FieldByName(QStringLiteral("ALIQUOTA_ESTADO_ORIGEM"))->SetAsFloat(18);
        // 18 − 18 leaves nothing, and the automatic tick must be withdrawn again together with its
        // credit flag.
        f.Edt_AliquotaEstadoOrigemExit(&f.Edt_AliquotaEstadoOrigem);
        EXPECT_DOUBLE_EQ(campo("DIFERENCIAL_ALIQUOTA"), 0);
        EXPECT_FALSE(f.cbxDifAliquota.Checked());
        EXPECT_DOUBLE_EQ(campo("CREDITA_DIFERENCIAL_ALIQUOTA"), 0);

        ui::person::choose(f.PageControlImpostos, f.TabDIFAL);
        EXPECT_EQ(f.ActiveControl(), &f.edtDifaBaseCalcUFTermino);
        // The item has an interstate rate but no destination rate, so the calculation stops with
        // this warning.
        host.expectMessage(QStringLiteral("A Alíquota UF Término não foi informada.\nPor Favor Verifique!"),
            ui::mrOk, ui::mtWarning);
        ui::person::click(f.btnCalculoDifal);
        // The 5 stored beforehand must not survive a refused calculation as if it were its result;
        // the focus then goes to the missing rate.
        EXPECT_DOUBLE_EQ(campo("DIFAL_VALOR_ICMS_INICIO"), 0);
        EXPECT_EQ(f.ActiveControl(), &f.edtDifaAliquotaUFDestino);
        sai(f);
    });
}

TEST_F(Tributacao, TickingTheContributionFillsItsBaseAndATaxTypeBringsTheCPRBRateAndTheRetention)
{
    db.impostos.cprb = 1;
    db.impostos.tipoImposto = std::vector<double> { 11, 3.5, 4, 3, 2, 0 };
    // Matches the base and rate used in this test: 1020 × 3.5 % = 35.70.
    db.impostos.retencaoPrincipal = 35.7;
    item({ { "VALOR_MERCADORIA", 1000.0 }, { "DESPESAS_ACESSORIAS", 50.0 }, { "DESCONTO_NOTA", 30.0 },
        { "PREV_VALOR_PROCESSO_PRINCIPAL", 5.0 } });
    altera([&](FormTributacao& f) {
        ui::person::choose(f.PageControlImpostos, f.TabPrevidencia);
        EXPECT_FALSE(f.edtPrevBaseCalculo.Enabled()) << "locked until the contribution is ticked";
        ui::person::click(f.chkPossuiContribuicao);
        // Ticking the box fills the base with merchandise plus extra expenses less discount: 1000
        // + 50 − 30 = 1020.
        EXPECT_DOUBLE_EQ(campo("PREV_BASE_CALCULO"), 1020);
        EXPECT_TRUE(f.chkLiberaRetencaoPrincipal.Enabled());
        // Leaving the tax type is what brings in the rate and the retention; the clerk types
        // neither of them.
        ui::person::fill(f.edtTipoImposto, QStringLiteral("1701"));
        ui::person::press(f.edtTipoImposto, QStringLiteral("Tab"));
        EXPECT_DOUBLE_EQ(campo("PREV_ALIQUOTA"), 3.5);
        EXPECT_DOUBLE_EQ(campo("PREV_RETENCAO_PRINCIPAL"), 35.7);
        // The retention less the amount under legal process: 35.70 − 5 = 30.70.
        EXPECT_DOUBLE_EQ(campo("PREV_TOTAL_PRINCIPAL"), 30.7);
        EXPECT_TRUE(f.edtPrincipalAliq.ReadOnly()) << "the type does not allow other rates";
        sai(f);
    });
}

} // namespace
