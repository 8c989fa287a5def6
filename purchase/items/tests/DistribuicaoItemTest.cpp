// The tab "Distribuição Financeira" of the item form driven as a clerk does: the balance of the
// item, the rows' dialogs with their account modes and layout, trips and the automatic deduction,
// the direct-application switch, the table generation and the charge of trip expenses.

#include <functional>
#include <map>
#include <memory>
#include <set>

#include "framework/DialogosGlobais.h"
#include "platform/core/Abort.h"
#include "platform/core/ScopedValue.h"
#include "platform/ui/Application.h"
#include "platform/ui/Person.h"
#include "platform/ui/ScriptedHost.h"
#include "purchase/items/SaldoDistribuicaoItem.h"
#include "purchase/items/U_Nota_Entrada_Detalhe_Item_Despesa_Novo.h"
#include "purchase/items/U_Nota_Entrada_Detalhe_Item_Novo.h"
#include "purchase/items/U_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe_Novo.h"
#include "purchase/items/U_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe_Viagem.h"
#include "purchase/items/tests/ServidorItem.h"

#include <gtest/gtest.h>

namespace {

using namespace itens_teste;
using Form = TF_Nota_Entrada_Detalhe_Item_Novo;
using Dialogo = TF_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe_Novo;
using DialogoViagem = TF_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe_Viagem;
using Picker = TF_Nota_Entrada_Detalhe_Item_Despesa_Novo;
using text::Decimal;

// Both the item form and the row dialogs ask this when they are left with unsaved changes. The
// helpers answer No, so closing never stores anything.
constexpr QStringView kPergunta = u"Dados alterados. Deseja gravar o registro?";
// The same refusal comes from the row dialog and from the expense picker.
constexpr QStringView kAcimaDoSaldo = u"Valor maior que saldo a ser Distribuído!";
// The scripted host recognises an expected form by its class name, so these strings must match the
// classes exactly.
const QString kDialogo = QStringLiteral("TF_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe_Novo");
const QString kDialogoViagem = QStringLiteral("TF_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe_Viagem");

// Takes plain decimal text only, since the parse result is dereferenced without a check.
Decimal dec(const char* texto)
{
    return *Decimal::fromPlainText(QString::fromLatin1(texto));
}

// Short form for a numeric column of a scripted answer; texto below is its counterpart for text up
// to 60 wide. Columns and row values are paired by position.
db::Column numero(const char* n)
{
    return { QString::fromLatin1(n), db::FieldType::Float };
}

db::Column texto(const char* n)
{
    return { QString::fromLatin1(n), db::FieldType::String, 60 };
}

// Answers an existence query: one row for yes, no row for no. The 1.0 inside is the same whatever
// code was asked, so only the presence of the row carries the answer.
Answer existe(bool sim)
{
    return Answer::result(
        { numero("CODIGO_EMPENHO") }, sim ? std::vector<Row> { { 1.0 } } : std::vector<Row> {});
}

TEST(SaldoDistribuicao, TheItemsValueLessItsShareOfTheInvoiceDiscountAndWhatBlocksANewRow)
{
    // The calculation needs nothing but a dataset with the six amounts, so no server or form takes
    // part.
    db::MemoryDataset item;
    for (const char* c : { "VALOR_MERCADORIA", "VALOR_IPI", "VALOR_ICMS_ST", "DESPESAS_ACESSORIAS",
             "VALOR_FRETE", "DESCONTO_NOTA" })
        item.AddField(QString::fromLatin1(c), db::FieldType::Float);
    item.CreateDataSet();
    item.Append();
    // 80.004 + 10 + 5 + 3 + 4 - 2 = 100.004, which becomes 100.00. The odd thousandths show that
    // the result is rounded to cents.
    const std::pair<const char*, double> valores[] = { { "VALOR_MERCADORIA", 80.004 }, { "VALOR_IPI", 10 },
        { "VALOR_ICMS_ST", 5 }, { "DESPESAS_ACESSORIAS", 3 }, { "VALOR_FRETE", 4 }, { "DESCONTO_NOTA", 2 } };
    for (const auto& [c, v] : valores)
        item.FieldByName(QString::fromLatin1(c))->SetAsFloat(v);
    item.Post();
    EXPECT_EQ(SaldoDistribuicaoItem::ValorItem(item), dec("100.00"));

    struct Caso {
        const char* valor;
        const char* distribuido;
        bool esgotado;
    };
    // Exhausted means that something is distributed and the balance is exactly zero. Hence 0 of 0
    // is not exhausted, and neither is 120 of 100, where the balance is -20.
    const Caso casos[] = { { "100", "100", true }, { "0", "0", false }, { "100", "0", false },
        { "100", "120", false }, { "100", "99.99", false } };
    for (const Caso& c : casos)
        EXPECT_EQ(SaldoDistribuicaoItem(dec(c.valor), dec(c.distribuido)).Esgotado(), c.esgotado)
            << c.valor << " / " << c.distribuido;

    // Both sides in cents, halves to the even one.
    const SaldoDistribuicaoItem saldo(dec("100"), dec("60"));
    // 40 is left. 40.005 is halfway and goes to the even cent, 40.00, so it fits; 40.015 goes to
    // 40.02 and does not.
    EXPECT_EQ(saldo.ADistribuir(), dec("40"));
    EXPECT_TRUE(saldo.Cabe(dec("40.00")));
    EXPECT_TRUE(saldo.Cabe(dec("40.005")));
    EXPECT_FALSE(saldo.Cabe(dec("40.015")));
    EXPECT_FALSE(saldo.Cabe(dec("40.01")));
}

// The tests set the fields below, then open the item through altera and play inside its modal
// form. The scripted server reads those fields when a statement arrives, so a value may still be
// changed while the form is open.
class Distribuicao : public ::testing::Test {
protected:
    Distribuicao()
    {
        // A message or form the script did not foresee is reported by the host and fails the test
        // through this callback.
        host.onFailure = [](const QString& failure) { ADD_FAILURE() << failure.toStdString(); };
        db.materiais[700] = { QStringLiteral("PNEU") };
        db.materiais[700].almoxarifado = 5;
        db.estoques = { { 5, 700, 3.0, QStringLiteral("CENTRAL") } };
        db.objetoCustoItem = 1;
        // The amounts add up to 80 + 10 + 5 + 3 + 2 = 100. Every balance in these tests is counted
        // from that figure, so a change here shifts their expected values.
        db.adicionaItem({ { "SEQUENCIAL_ITEM_ENTRADA", 11.0 }, { "SEQUENCIAL_NOTA_ENTRADA", 1.0 },
            { "CODIGO_MATERIAL", 700.0 }, { "NOME_MATERIAL", QStringLiteral("PNEU") },
            { "CODIGO_ALMOXARIFADO", 5.0 }, { "CODIGO_EMPRESA", 3.0 }, { "QUANTIDADE_CONVERSAO", 4.0 },
            { "QUANTIDADE_UND", 4.0 }, { "CODIGO_UNIDADE_MEDIDA", QStringLiteral("UN") },
            { "UTILIZA_LOTE_VALIDADE", QStringLiteral("N") }, { "APLICACAO_DIRETA", 0.0 },
            { "VALOR_MERCADORIA", 80.0 }, { "VALOR_IPI", 10.0 }, { "VALOR_ICMS_ST", 5.0 },
            { "DESPESAS_ACESSORIAS", 3.0 }, { "VALOR_FRETE", 2.0 } });
        // The answers are installed before the form exists, so that statements sent during its
        // construction already find them.
        instalaRegras();
        form = std::make_unique<Form>(nullptr, db, db.DS_Item_Entrada);
    }

    // The form is destroyed by hand first, so that the check below also covers whatever its
    // closing triggers. A message or form still pending means that an announced step never
    // happened.
    ~Distribuicao() override
    {
        form.reset();
        EXPECT_TRUE(host.pending().isEmpty()) << host.pending().join(u'\n').toStdString();
    }

    // Opens the stored item; the play ends with the item form closed.
    void altera(const std::function<void(Form&)>& play)
    {
        // The form edits the current record of the item dataset, so it is placed on the stored
        // item first.
        db.Q_Item_Entrada.First();
        // The expectation is queued before AlteraRegistro, because the form is modal and the play
        // runs inside that call.
        host.expectForm(QStringLiteral("TF_Nota_Entrada_Detalhe_Item_Novo"), [this, play](ui::Form& f) {
            play(static_cast<Form&>(f));
            // A play may have closed the form itself; only one still open is left through its exit
            // button, with the question announced if the test expects it.
            if (f.Showing() && !f.closedModal()) {
                if (perguntaAoSair)
                    host.expectMessage(kPergunta.toString(), ui::mrNo, ui::mtConfirmation);
                ui::person::click(static_cast<Form&>(f).B_Sair);
            }
        });
        // Returns only after the play has ended and the form is closed, so checks written after
        // altera see the final state of the server.
        form->AlteraRegistro(db.Q_Item_Entrada);
    }

    // Leaving the item asks only when something is left unsaved: a refused or cancelled row, or rows
    // the server wrote itself, leave nothing.
    bool perguntaAoSair = true;

    // "Adiciona" on the item form, with the dialog the category calls for.
    void adiciona(Form& f, const QString& dialogo, const std::function<void(ui::Form&)>& play)
    {
        // As with the item form, the dialog runs inside the click handler and must be announced
        // before it.
        host.expectForm(dialogo, play);
        f.Distribuicao.b_add_obj_custo_empenhoClick(nullptr);
    }

    // "&Sair" on a dialog whose new row was not stored.
    void saiSemGravar(TF_DetailGrid2& d)
    {
        // The question has to be queued before the click that raises it.
        host.expectMessage(kPergunta.toString(), ui::mrNo, ui::mtConfirmation);
        ui::person::click(d.B_Sair);
    }

    // Writes directly into the server's table, past the form. The material, warehouse and invoice
    // keys tie the row to item 11; commitment 4101 is the one the user may use by default. Called
    // before altera, the row is there when the form opens.
    void linha(double id, double valor, const QVariant& empenho = 4101.0)
    {
        db.server.table(QStringLiteral("OBJETO_CUSTO_ITEM_ENTRADA"))
            .insert(QVariantMap { { "ID_OBJETO_CUSTO_ITEM_ENTRADA", id }, { "CODIGO_MATERIAL", 700.0 },
                { "CODIGO_ALMOXARIFADO", 5.0 }, { "SEQUENCIAL_NOTA_ENTRADA", 1.0 }, { "VALOR", valor },
                { "CODIGO_EMPENHO", empenho } });
    }

    // Counts the rows on the server, so one that is only being edited in a dialog does not show
    // up.
    int linhas() { return db.server.table(QStringLiteral("OBJETO_CUSTO_ITEM_ENTRADA")).rowCount(); }

    void instalaRegras();

    // The category's columns the dialogs read.
    double informarEquipamento = 0;
    // Goes together with tipoOS: the service order groups appear when this is 1 and the type is
    // "M" or "F".
    double exigeOS = 0;
    QString tipoOS;
    // Commitment codes of each account set, and the ledger accounts by commitment code.
    std::set<double> empenhosUsuario { 4101 };
    // Empty unless a test fills it, so under direct application every code is refused by default;
    // the same holds for the unified set.
    std::set<double> contasMaterial;
    std::set<double> contasUnificadas;
    // What the server tells about the account behind a commitment. Here id is the ledger account,
    // while the key of the map is the commitment code.
    struct Conta {
        double centroCusto = 1;
        double objetos = 0;
        QVariant objeto;
        QString descricaoObjeto;
        double id = 0;
    };
    // A code that is not in this map yields no row at all, which the callers see as an account
    // that does not exist.
    std::map<double, Conta> contas;
    // Trips by key, with their situation.
    std::map<double, QString> viagens;
    // Switches the automatic deduction on in the parameters; usuarioDeducao is the count returned
    // by the query about the user.
    double ativarDeducao = 0;
    double usuarioDeducao = 0;
    // Holds ledger accounts, not commitment codes: commitment 4101 is found here through its
    // account 55.
    std::set<double> contasDeducao;

    // The form keeps references to the server and its datasets, so db is declared before it.
    // Members are destroyed in reverse order and the server therefore outlives the form.
    ServidorItem db;
    ui::ScriptedHost host;
    // An exception that reaches the application's handler becomes an error box, so the host treats
    // it like any other message and a test has to announce it.
    ui::ScopedExceptionHandler tratador { [](const std::exception& error) {
        ui::MessageDlg(QString::fromUtf8(error.what()), ui::mtError, ui::mbOK);
    } };
    // The lookup forms are reached through global pointers. Each ScopedValue aims its pointer at
    // the fixture's own instance and puts the former value back at the end; being declared after
    // the instance, it is undone before the instance goes.
    TF_PesquisaGlobal pesquisa { nullptr };
    core::ScopedValue<GlobalForm<TF_PesquisaGlobal>> global { F_PesquisaGlobal, &pesquisa };
    TF_PesquisaGlobal5 pesquisa5 { nullptr };
    core::ScopedValue<GlobalForm<TF_PesquisaGlobal5>> global5 { F_PesquisaGlobal5, &pesquisa5 };
    std::unique_ptr<Form> form;
};

// Every rule is a regular expression tried on the statement's text. Handlers capture the fixture
// and read its fields when called, whereas addResult fixes its answer here. A changed SQL text
// that no longer matches its pattern loses its answer.
void Distribuicao::instalaRegras()
{
    db::scripted::Server& s = db.server;
    s.addHandler(QStringLiteral("FROM NORVA_MAT\\.NOTA_ENTRADA NE, NORVA_MAT\\.CATEGORIA_NOTA_ENTRADA CNE"),
        [this](Call&) {
            return Answer::result({ numero("INFORMAR_EQUIPAMENTO"), numero("EXIGE_OS_MNT_APLICACAO_DIRETA"),
                                      texto("TIPO_OS_APLICACAO_DIRETA") },
                { { informarEquipamento, exigeOS, tipoOS } });
        });
    // Answers with the columns but no rows: the item did not come from a reception.
    s.addResult(QStringLiteral("FROM NORVA_VEN\\.ITEM_RECEPCAO_PRODUTO R"),
        { numero("ALMOXARIFADO_RECEPCAO"), texto("NOME_ALMOXARIFADO"), numero("CODIGO_MATERIAL"),
            numero("NOTA_ENTRADA"), texto("SERIE"),
            { QStringLiteral("DATA_EMISSAO"), db::FieldType::DateTime } },
        {});
    // The statement has a positional parameter, which the call exposes under the name "1". Code
    // 4101 is thus described as "DESPESA 4101", which tells a test that the lookup ran for that
    // code.
    s.addHandler(
        QStringLiteral("^SELECT DESCRICAO FROM NORVA_GER\\.EMPENHO WHERE CODIGO_EMPENHO"), [](Call& c) {
            return Answer::result({ texto("DESCRICAO") },
                { { QStringLiteral("DESPESA ") + c.value(QStringLiteral("1")).toString() } });
        });
    // The helper is local and is copied into each handler that outlives this function. The set
    // itself is passed at call time, so later changes to it count.
    auto conjunto = [](const std::set<double>& codigos, Call& c) {
        return existe(codigos.count(c.value(QStringLiteral("CODIGO_EMPENHO")).toDouble()) > 0);
    };
    // Three queries look for an account, each recognised by a piece of text of its own: the user's
    // commitments, those of the material's group, and those of the unified chart. Which one is
    // sent depends on the dialog's account mode.
    s.addHandler(QStringLiteral("^SELECT E\\.CODIGO_EMPENHO FROM .*NORVA_GER\\.EMPENHO_CONTA EC, "
                                "NORVA_GER\\.OBJETO_CUSTO_FUNCIONARIO"),
        [this, conjunto](Call& c) { return conjunto(empenhosUsuario, c); });
    s.addHandler(QStringLiteral("NORVA_MAT\\.GRUPO_OBJETO_EMPENHO"),
        [this, conjunto](Call& c) { return conjunto(contasMaterial, c); });
    s.addHandler(QStringLiteral("POSSUI_FILHOS\\(CC\\.CODIGO_CONTA_CONTABIL\\) = 0"),
        [this, conjunto](Call& c) { return conjunto(contasUnificadas, c); });
    s.addHandler(QStringLiteral("NVL\\(CC\\.POSSUI_CENTRO_CUSTO, 0\\)"), [this](Call& c) {
        std::vector<Row> linhas;
        const auto it = contas.find(c.value(QStringLiteral("codigo_empenho")).toDouble());
        // The values follow the column list given below by position; the ledger account comes from
        // id and not from the key.
        if (it != contas.end())
            linhas.push_back({ it->first, it->second.centroCusto, it->second.objetos, it->second.objeto,
                it->second.id, QString::number(it->first), it->second.descricaoObjeto });
        return Answer::result({ numero("CODIGO_EMPENHO"), numero("POSSUI_CENTRO_CUSTO"),
                                  numero("POSSUI_OBJETO_CUSTO"), numero("CODIGO_OBJETO_CUSTO"),
                                  numero("CODIGO_CONTA_CONTABIL"), texto("CONTA"), texto("DESCRICAO") },
            linhas);
    });
    // Of the three parameters only the deduction switch varies; the other two stay at 0.
    s.addHandler(QStringLiteral("FROM NORVA_VEN\\.PARAMETROS P"), [this](Call&) {
        return Answer::result({ numero("UTILIZA_PLANEJAMENTO_VIAGEM"), numero("ATIVAR_DEDUCAO_COMISSAO"),
                                  numero("CTE_UTILIZA_WORKFLOW_FE_VIAGEM") },
            { { 0.0, ativarDeducao, 0.0 } });
    });
    // A cancelled trip, "C", gets no row and looks just like an unknown one. A closed trip, "F",
    // does get a row, so the dialog has to refuse it by its situation.
    s.addHandler(QStringLiteral("FROM NORVA_FIS\\.CTE_VIAGEM V WHERE V\\.ID_CTE_VIAGEM"), [this](Call& c) {
        std::vector<Row> linhas;
        const auto it = viagens.find(c.value(QStringLiteral("ID_CTE_VIAGEM")).toDouble());
        if (it != viagens.end() && it->second != QLatin1String("C"))
            linhas.push_back({ QStringLiteral("Emissão: 02/05/2024 - Entrega: 06/05/2024"), it->second });
        return Answer::result({ texto("DESCRICAO"), texto("SITUACAO") }, linhas);
    });
    s.addHandler(QStringLiteral("usuario_deducao_automatica"),
        [this](Call&) { return Answer::result({ numero("QUANTIDADE") }, { { usuarioDeducao } }); });
    // The bound code is a ledger account, looked up in contasDeducao: with 55 in the set the count
    // is 1, for 56 it is 0.
    s.addHandler(QStringLiteral("contas_deducao_automatica_com"), [this](Call& c) {
        return Answer::result({ numero("QUANTIDADE") },
            { { contasDeducao.count(c.value(QStringLiteral("CODIGO_CONTA_CONTABIL")).toDouble()) ? 1.0
                                                                                                 : 0.0 } });
    });
    // Assets 77 (vehicle of equipment 5) and 78; equipment 5's asset is 77, with cost object 31.
    s.addHandler(QStringLiteral("^SELECT B\\.ID_BEM, B\\.CODIGO_BEM, B\\.DESCRICAO FROM NORVA_FIS\\.BEM B"),
        [](Call& c) {
            // Code "5" also exists as an asset, a drill. An equipment code 5 used by mistake as an
            // asset code would therefore find the wrong asset instead of failing, and the expected
            // 77 shows the difference.
            std::vector<Row> linhas;
            const QString codigo = c.value(QStringLiteral("CODIGO_BEM")).toString();
            if (codigo == QLatin1String("7700"))
                linhas.push_back({ 77.0, QStringLiteral("7700"), QStringLiteral("CAMINHÃO ABC-1234") });
            if (codigo == QLatin1String("5"))
                linhas.push_back({ 5.0, QStringLiteral("5"), QStringLiteral("FURADEIRA") });
            return Answer::result({ numero("ID_BEM"), texto("CODIGO_BEM"), texto("DESCRICAO") }, linhas);
        });
    // Translates an equipment code into the asset code: equipment 5 is asset "7700", others have
    // none.
    s.addHandler(QStringLiteral("^SELECT B\\.CODIGO_BEM FROM NORVA_FRO\\.EQUIPAMENTO EQ"), [](Call& c) {
        return Answer::result({ texto("CODIGO_BEM") },
            c.value(QStringLiteral("CODIGO_EQUIPAMENTO")).toDouble() == 5
                ? std::vector<Row> { { QStringLiteral("7700") } }
                : std::vector<Row> {});
    });
    // Only asset 77 belongs to an equipment with a cost object, 31; other assets return no row.
    s.addHandler(
        QStringLiteral("^SELECT CODIGO_OBJETO_CUSTO FROM NORVA_FRO\\.EQUIPAMENTO WHERE ID_BEM"), [](Call& c) {
            return Answer::result({ numero("CODIGO_OBJETO_CUSTO") },
                c.value(QStringLiteral("1")).toDouble() == 77 ? std::vector<Row> { { 31.0 } }
                                                              : std::vector<Row> {});
        });
    s.addHandler(QStringLiteral("^SELECT DESCRICAO FROM NORVA_GER\\.OBJETO_CUSTO WHERE"), [](Call& c) {
        return Answer::result({ texto("DESCRICAO") },
            { { QStringLiteral("FROTA ") + c.value(QStringLiteral("1")).toString() } });
    });
    s.addResult(
        QStringLiteral("^SELECT USER FROM DUAL"), { texto("USER") }, { { QStringLiteral("norva ") } });
    s.addResult(QStringLiteral("^SELECT DESCRICAO FROM NORVA_GER\\.TABELA_RATEIO"), { texto("DESCRICAO") },
        { { QStringLiteral("RATEIO FROTA") } });
    // Reports one affected row but writes none, so a test of the generation can judge the call and
    // not the rows.
    s.addAffected(QStringLiteral("pkg_tabela_rateio_item\\.incluir_distribuicao_entrada"), 1);
    s.addHandler(
        QStringLiteral("^SELECT CODIGO_EMPENHO FROM NORVA_GER\\.EMPENHO WHERE CODIGO_CONTA_CONTABIL"),
        [](Call& c) {
            // Ledger account 81 leads to commitment 4101. Account 82 has none, which is how an
            // expense becomes a row without a commitment.
            return Answer::result({ numero("CODIGO_EMPENHO") },
                c.value(QStringLiteral("1")).toDouble() == 81 ? std::vector<Row> { { 4101.0 } }
                                                              : std::vector<Row> {});
        });
}

TEST_F(Distribuicao, ARowAboveTheBalanceIsRefusedAndOneEqualToTheRoundedBalanceIsStored)
{
    // 60 of the 100 are taken, which leaves 40 for the new row.
    linha(801, 60);
    altera([&](Form& f) {
        adiciona(f, kDialogo, [&](ui::Form& d) {
            auto& dialogo = static_cast<Dialogo&>(d);
            // The label shows the balance and the edit proposes the same amount, both in cents.
            EXPECT_EQ(dialogo.DBText4.Caption(), QStringLiteral("40,00"));
            EXPECT_EQ(dialogo.DBEdit3.Text(), QStringLiteral("40,00")) << "the new row proposes what is left";
            ui::person::fill(dialogo.DBEdit2, QStringLiteral("4101"));
            // One cent above the balance is enough for a refusal, and the dialog must stay open so
            // that the value can be corrected.
            ui::person::fill(dialogo.DBEdit3, QStringLiteral("40,01"));
            host.expectMessage(kAcimaDoSaldo.toString(), ui::mrOk, ui::mtWarning);
            ui::person::click(dialogo.B_Grava);
            EXPECT_FALSE(dialogo.closedModal());
            // 40.004 rounds to 40.00 and equals the balance, so it is accepted.
            ui::person::fill(dialogo.DBEdit3, QStringLiteral("40,004"));
            ui::person::click(dialogo.B_Grava);
            EXPECT_TRUE(dialogo.closedModal());
        });
    });
    const auto inseridas = db.enviados(QStringLiteral("^INSERT INTO NORVA_MAT\\.OBJETO_CUSTO_ITEM_ENTRADA"));
    // One insert in all: the refused attempt sent nothing to the server.
    ASSERT_EQ(inseridas.size(), 1u);
    EXPECT_EQ(linhas(), 2);
}

TEST_F(Distribuicao, AddingIsRefusedOnlyWhenSomethingIsDistributedAndNothingIsLeft)
{
    // The refused addition leaves nothing unsaved, so the item form must close without its
    // question.
    perguntaAoSair = false;
    linha(801, 100);
    altera([&](Form& f) {
        host.expectMessage(QStringLiteral("Não há mais Saldo a ser Distribuído!!!"), ui::mrOk, ui::mtWarning);
        // The handler is called directly and not through a click, so the Abort reaches the test
        // instead of the application.
        EXPECT_THROW(f.Distribuicao.b_add_obj_custo_empenhoClick(nullptr), ui::Abort);
        // More than the item's value distributed still lets a row be added.
        db.server.table(QStringLiteral("OBJETO_CUSTO_ITEM_ENTRADA"))
            .setValue(0, QStringLiteral("VALOR"), 120.0);
        // The row was changed behind the form's back, so the balance has to be read again at each
        // addition. With 120 of 100 the balance is -20, not zero, and the dialog opens.
        adiciona(f, kDialogo, [this](ui::Form& d) { saiSemGravar(static_cast<Dialogo&>(d)); });
    });
    EXPECT_EQ(linhas(), 1);
}

TEST_F(Distribuicao, SaveAndNewStoresTheRowAndProposesWhatIsLeft)
{
    altera([&](Form& f) {
        adiciona(f, kDialogo, [&](ui::Form& d) {
            auto& dialogo = static_cast<Dialogo&>(d);
            // With nothing distributed yet the whole item value is proposed.
            EXPECT_EQ(dialogo.DBEdit3.Text(), QStringLiteral("100,00"));
            ui::person::fill(dialogo.DBEdit2, QStringLiteral("4101"));
            ui::person::fill(dialogo.DBEdit3, QStringLiteral("60,00"));
            // Stores the row of 60 and starts another in the same dialog, with 100 - 60 = 40 as
            // its value. The label of the distributed total must follow at once.
            ui::person::click(dialogo.B_Novo);
            EXPECT_EQ(f.Q_Objeto_Custo_Empenho.State(), db::DataSetState::Insert);
            EXPECT_EQ(f.Q_Objeto_Custo_Empenho.FieldByName(QStringLiteral("VALOR"))->AsDecimal(), dec("40"));
            EXPECT_EQ(dialogo.DBText3.Caption(), QStringLiteral("60,00"));
            // Drops only the second row, which was proposed but never stored; the first is already
            // on the server, as the count below shows.
            saiSemGravar(dialogo);
        });
    });
    EXPECT_EQ(linhas(), 1);
    EXPECT_EQ(db.server.table(QStringLiteral("OBJETO_CUSTO_ITEM_ENTRADA"))
                  .value(0, QStringLiteral("VALOR"))
                  .toDouble(),
        60);
}

TEST_F(Distribuicao, SwitchingOffDirectApplicationIsRefusedWithRowsAndOtherwiseDeletesInOneBlock)
{
    db.objetoCustoItem = 0;
    // The switch is turned on in the server's table, and the dataset must be closed and reopened
    // to pick it up, since it was loaded when the fixture was built.
    db.server.table(QStringLiteral("ITEM_ENTRADA")).setValue(0, QStringLiteral("APLICACAO_DIRETA"), 1.0);
    db.Q_Item_Entrada.Close();
    db.Q_Item_Entrada.Open();
    linha(801, 30);
    altera([&](Form& f) {
        ASSERT_TRUE(f.TabDistribuicao.TabVisible());
        host.expectMessage(QStringLiteral("Não é possível desabilitar esta opção, pois existe uma ou mais "
                                          "distribuições financeiras relacionadas !"),
            ui::mrOk, ui::mtError);
        // The row of 30 blocks the switch: the field stays at 1 and no deletion is sent.
        ui::person::click(f.cbTipoAplicacao);
        EXPECT_EQ(db.Q_Item_Entrada.FieldByName(QStringLiteral("APLICACAO_DIRETA"))->AsFloat(), 1);
        EXPECT_TRUE(
            db.enviados(QStringLiteral("^BEGIN DELETE FROM NORVA_MAT\\.OBJETO_CUSTO_ITEM_ENTRADA")).empty());

        // The rows are removed on the server only, so the tab has to read them again before the
        // second click can find it empty.
        db.server.table(QStringLiteral("OBJETO_CUSTO_ITEM_ENTRADA")).rows().clear();
        f.Distribuicao.Abre();
        ui::person::click(f.cbTipoAplicacao);
        EXPECT_EQ(db.Q_Item_Entrada.FieldByName(QStringLiteral("APLICACAO_DIRETA"))->AsFloat(), 0);
        EXPECT_FALSE(f.TabDistribuicao.TabVisible());
    });
    // The accepted click sends one block that deletes and commits by itself, with its three keys
    // bound as numbers.
    const auto blocos
        = db.enviados(QStringLiteral("^BEGIN DELETE FROM NORVA_MAT\\.OBJETO_CUSTO_ITEM_ENTRADA"));
    ASSERT_EQ(blocos.size(), 1u);
    EXPECT_TRUE(blocos[0].text.contains(QStringLiteral("COMMIT;")));
    EXPECT_EQ(blocos[0].line().count(QStringLiteral("Float")), 3) << blocos[0].line().toStdString();
}

TEST_F(Distribuicao, TheDistributionTableGeneratesRowsThroughThePackageWithTheItemsKeys)
{
    perguntaAoSair = false;
    altera([&](Form& f) {
        // Filling the edit does not look the table up; leaving it does, so the focus has to move
        // before the caption is read.
        ui::person::fill(f.Distribuicao.Edit2, QStringLiteral("12"));
        ui::person::focus(f.DBEdit13);
        EXPECT_EQ(f.Distribuicao.Label29.Caption(), QStringLiteral("RATEIO FROTA"));
        // The question repeats the description just looked up, and the generation runs only after
        // a Yes.
        host.expectMessage(
            QStringLiteral("Deseja incluir a Distribuição Financeira com base na Tabela RATEIO FROTA?"),
            ui::mrYes, ui::mtConfirmation);
        f.Distribuicao.SpeedButton2Click(nullptr);
    });
    const auto chamadas = db.enviados(QStringLiteral("incluir_distribuicao_entrada"));
    ASSERT_EQ(chamadas.size(), 1u);
    // Parameters are compared by name, so their order in the call is free. The warehouse, material
    // and invoice must be those of the item; 12 is the table that was typed.
    std::map<QString, double> parametros;
    for (const db::BoundParam& p : chamadas[0].params)
        parametros[p.name] = p.value.toDouble();
    EXPECT_EQ(parametros,
        (std::map<QString, double> { { "p_id_tabela_rateio", 12 }, { "p_codigo_almoxarifado", 5 },
            { "p_codigo_material", 700 }, { "p_sequencial_nota_entrada", 1 } }));
    EXPECT_TRUE(chamadas[0].text.contains(QStringLiteral("COMMIT;")));
}

TEST_F(Distribuicao, AnAccountOutsideTheModesSetIsRefusedWithTheModesMessage)
{
    perguntaAoSair = false;
    // Each case sets the two switches that choose the account set. Direct application under the
    // unified chart asks for the material's accounts, the unified chart alone for those visible to
    // finance, and neither for the user's commitments. Each has its own refusal.
    struct Caso {
        double aplicacaoDireta;
        int unificado;
        const char* mensagem;
    };
    const Caso casos[]
        = { { 1, 1,
                "Esta conta contábil pode não estar cadastrada, pode não estar ativa ou pode não estar no "
                "grupo familia deste material! Verifique o cadastro de Conta Contábil!" },
              { 0, 1,
                  "Esta conta contábil pode não estar cadastrada, pode não estar ativa ou não estar marcada "
                  "como visível para "
                  "o módulo financeiro! Verifique o cadastro de Conta Contábil!" },
              { 0, 0,
                  "Este empenho pode não estar cadastrado ou então não permitido para o usuário, pode não "
                  "estar ativo ou não "
                  "ser um empenho financeiro! Verifique no cadastro de empenho!" } };
    altera([&](Form& f) {
        adiciona(f, kDialogo, [&](ui::Form& d) {
            auto& dialogo = static_cast<Dialogo&>(d);
            for (const Caso& c : casos) {
                // Both switches are changed while the dialog is open, so the mode has to be worked
                // out at each check and not once at opening.
                db.Q_Item_Entrada.FieldByName(QStringLiteral("APLICACAO_DIRETA"))
                    ->SetAsFloat(c.aplicacaoDireta);
                dialogo.plano_contas_unificado = c.unificado;
                // 9999 is in none of the sets. The check runs when the edit is left, hence the
                // attempt to focus the next one; after the refusal the focus must be back on the
                // account.
                ui::person::fill(dialogo.DBEdit2, QStringLiteral("9999"));
                host.expectMessage(QString::fromUtf8(c.mensagem), ui::mrOk, ui::mtWarning);
                ui::person::focus(dialogo.DBEdit3);
                EXPECT_EQ(dialogo.ActiveControl(), &dialogo.DBEdit2) << c.mensagem;
            }
            saiSemGravar(dialogo);
        });
    });
}

TEST_F(Distribuicao, TheDialogsLinesAndHeightFollowTheCategoryAndTheMaterial)
{
    perguntaAoSair = false;
    // The inputs come first, then the expected layout: form height, height of the destination
    // group, top of the cost object edit and top of the fleet group.
    struct Caso {
        double informar;
        double combustivel;
        QString tipoOS;
        int altura;
        int destino;
        int topoObjeto;
        int topoFrotas; // 0: the group is hidden
    };
    // The fuel group adds 76 to the height of 276, making 352, and a service order group adds 64
    // more. Asking for the equipment grows the destination group from 80 to 110 and moves the cost
    // object from 47 to 72, but leaves the form's height alone.
    const Caso casos[] = { { 0, 0, QString(), 276, 80, 47, 0 }, { 1, 0, QString(), 276, 110, 72, 0 },
        { 1, 1, QString(), 352, 110, 72, 245 }, { 0, 0, QStringLiteral("M"), 276 + 64, 80, 47, 0 },
        { 1, 1, QStringLiteral("F"), 352 + 64, 110, 72, 245 } };
    altera([&](Form& f) {
        for (const Caso& c : casos) {
            // The values change between one dialog and the next while the item form stays open, so
            // each dialog must read the category and the material afresh.
            informarEquipamento = c.informar;
            db.distribuicao.combustivel = c.combustivel;
            exigeOS = c.tipoOS.isEmpty() ? 0 : 1;
            tipoOS = c.tipoOS;
            adiciona(f, kDialogo, [&](ui::Form& d) {
                auto& dialogo = static_cast<Dialogo&>(d);
                EXPECT_EQ(dialogo.Height(), c.altura)
                    << c.informar << c.combustivel << c.tipoOS.toStdString();
                EXPECT_EQ(dialogo.GroupBox1.Height(), c.destino);
                EXPECT_EQ(dialogo.DBEdit1.Top(), c.topoObjeto);
                EXPECT_EQ(dialogo.DBEdit4.Visible(), c.informar == 1);
                EXPECT_EQ(dialogo.gpbFrotas.Visible(), c.topoFrotas != 0);
                if (c.topoFrotas) {
                    EXPECT_EQ(dialogo.gpbFrotas.Top(), c.topoFrotas);
                }
                // The service order type selects the group: "M" shows one, "F" the other, and with
                // no type both stay hidden.
                EXPECT_EQ(dialogo.grpManutencaoIndustrial.Visible(), c.tipoOS == QLatin1String("M"));
                EXPECT_EQ(dialogo.gpOrdemServicoFrotas.Visible(), c.tipoOS == QLatin1String("F"));
                saiSemGravar(dialogo);
            });
        }
    });
}

TEST_F(Distribuicao, AFleetServiceOrderNeedsTheAsset)
{
    perguntaAoSair = false;
    exigeOS = 1;
    tipoOS = QStringLiteral("F");
    altera([&](Form& f) {
        adiciona(f, kDialogo, [&](ui::Form& d) {
            auto& dialogo = static_cast<Dialogo&>(d);
            // The row has no asset yet, so the button must stop with this message instead of
            // opening a list of orders.
            host.expectMessage(QStringLiteral("É Necessário Infromar o Bem!"), ui::mrOk, ui::mtWarning);
            ui::person::click(dialogo.b_OrdemServicoFrotas);
            saiSemGravar(dialogo);
        });
    });
}

TEST_F(Distribuicao, ARowFromATripExpenseOpensLockedAndDeletingItFreesTheExpense)
{
    linha(801, 30);
    // The expense points at row 801, and this link alone makes the dialog treat the row as coming
    // from a trip.
    db.server.table(QStringLiteral("CTE_VIAGEM_DESPESA"))
        .insert(QVariantMap { { "id_cte_viagem", 10.0 }, { "id_cte_viagem_despesa", 61.0 },
            { "id_objeto_custo_item_entrada", 801.0 }, { "codigo_fornecedor", 501.0 } });
    altera([&](Form& f) {
        host.expectForm(kDialogo, [&](ui::Form& d) {
            auto& dialogo = static_cast<Dialogo&>(d);
            // Everything that would make the row differ from its expense is locked. The service
            // order edit remains open, as the next check shows.
            for (ui::Control* c : std::initializer_list<ui::Control*> { &dialogo.DBEdit1, &dialogo.DBEdit2,
                     &dialogo.DBEdit3, &dialogo.DBEdit4, &dialogo.edtQuantidadeComb, &dialogo.b_empenho })
                EXPECT_FALSE(c->Enabled()) << c->Name().toStdString();
            EXPECT_TRUE(dialogo.DBEditQTOS.Enabled());
            ui::person::click(dialogo.B_Sair);
        });
        f.Distribuicao.b_modify_obj_custo_empenhoClick(nullptr);
        // Confirming must do two things: delete the row and clear the link in the expense, which
        // itself stays in its table and can be charged again.
        host.expectMessage(QStringLiteral("Deseja excluir registro?"), ui::mrYes, ui::mtConfirmation);
        f.Distribuicao.b_exc_obj_custo_empenhoClick(nullptr);
        EXPECT_TRUE(f.DBEdit1.Enabled()) << "no rows left: the material may change";
    });
    EXPECT_EQ(linhas(), 0);
    EXPECT_TRUE(db.server.table(QStringLiteral("CTE_VIAGEM_DESPESA"))
                    .value(0, QStringLiteral("id_objeto_custo_item_entrada"))
                    .isNull());
}

class Viagem : public Distribuicao {
protected:
    Viagem()
    {
        // With this flag on the category, "Adiciona" opens the trip dialog instead of the ordinary
        // one.
        db.categoriaExtra[QStringLiteral("UTILIZA_DESPESA_VIAGEM")] = 1;
        // One trip for each situation the dialog tells apart: 10 is open, 11 closed, 12 cancelled.
        viagens = { { 10, QStringLiteral("P") }, { 11, QStringLiteral("F") }, { 12, QStringLiteral("C") } };
        contasUnificadas = { 4101, 4102 };
        // Both commitments are valid and require no cost object; they differ in the ledger
        // account, 55 or 56, and only 55 deducts automatically.
        contas[4101] = { 1, 0, QVariant(), QString(), 55 };
        contas[4102] = { 1, 0, QVariant(), QString(), 56 };
        contasDeducao = { 55 };
    }

    // Types into the edit and leaves it for the account edit.
    static void sai(DialogoViagem& d, ui::DBEdit& edit, const QString& valor)
    {
        ui::person::fill(edit, valor);
        // The checks run on leaving the edit. The account edit would not be left by focusing
        // itself, so in its case the focus goes to the value.
        ui::person::focus(&edit == &d.DBEditConta ? static_cast<ui::Control&>(d.DBEditValor) : d.DBEditConta);
    }

    // Reads the row in the dataset and not the text of the control, so it shows what would be
    // stored.
    double campo(Form& f, const char* nome)
    {
        return f.Q_Objeto_Custo_Empenho.FieldByName(QString::fromLatin1(nome))->AsFloat();
    }
};

TEST_F(Viagem, ACancelledTripIsInvalidAClosedOneIsRefusedAndAnOpenOneFreesTheVehicleAndTheBoxes)
{
    perguntaAoSair = false;
    altera([&](Form& f) {
        adiciona(f, kDialogoViagem, [&](ui::Form& d) {
            auto& dialogo = static_cast<DialogoViagem&>(d);
            // The cancelled trip is reported as not found, the vehicle stays locked and the focus
            // remains on the trip.
            host.expectMessage(QStringLiteral("Viagem inválida ou não cadastrada."), ui::mrOk, ui::mtWarning);
            sai(dialogo, dialogo.DBEditViagem, QStringLiteral("12"));
            EXPECT_FALSE(dialogo.DBEditBem.Enabled());
            EXPECT_EQ(dialogo.ActiveControl(), &dialogo.DBEditViagem);

            host.expectMessage(QStringLiteral("Atenção! Viagem 11 está fechada,  por favor verifique!"),
                ui::mrOk, ui::mtWarning);
            // The closed trip is found but refused, and the field has to be emptied so that it
            // cannot be stored with the row.
            sai(dialogo, dialogo.DBEditViagem, QStringLiteral("11"));
            EXPECT_TRUE(f.Q_Objeto_Custo_Empenho.FieldByName(QStringLiteral("ID_VIAGEM"))->IsNull());

            // Only an accepted trip unlocks the vehicle, the quantity and the two deduction boxes.
            sai(dialogo, dialogo.DBEditViagem, QStringLiteral("10"));
            EXPECT_EQ(dialogo.LabelDescricaoViagem.Caption(),
                QStringLiteral("Emissão: 02/05/2024 - Entrega: 06/05/2024"));
            for (ui::Control* c :
                std::initializer_list<ui::Control*> { &dialogo.DBEditBem, &dialogo.DBEditQuantidade,
                    &dialogo.cbDescontarAdiantamento, &dialogo.cbDeduzirComissao })
                EXPECT_TRUE(c->Enabled()) << c->Name().toStdString();
            saiSemGravar(dialogo);
        });
    });
}

TEST_F(Viagem, TheVehicleIsTheEquipmentsAssetAndItsCostObjectFillsAnEmptyOne)
{
    perguntaAoSair = false;
    // The translation from equipment to asset code needs no dialog; an equipment without an asset
    // gives an empty text.
    EXPECT_EQ(DialogoViagem::CodigoBemEquipamento(5.0), QStringLiteral("7700"));
    EXPECT_TRUE(DialogoViagem::CodigoBemEquipamento(6.0).isEmpty());
    altera([&](Form& f) {
        adiciona(f, kDialogoViagem, [&](ui::Form& d) {
            auto& dialogo = static_cast<DialogoViagem&>(d);
            // The trip comes first because the vehicle edit is locked until a valid one is given.
            sai(dialogo, dialogo.DBEditViagem, QStringLiteral("10"));
            sai(dialogo, dialogo.DBEditBem, QStringLiteral("7700"));
            EXPECT_EQ(campo(f, "ID_BEM"), 77);
            EXPECT_EQ(dialogo.DBTextBem.Caption(), QStringLiteral("CAMINHÃO ABC-1234"));
            // Choosing the vehicle does not fill the cost object yet. That happens on leaving the
            // account, which takes 31 from the equipment of asset 77 because the field is still
            // empty.
            EXPECT_TRUE(
                f.Q_Objeto_Custo_Empenho.FieldByName(QStringLiteral("CODIGO_OBJETO_CUSTO"))->IsNull());
            sai(dialogo, dialogo.DBEditConta, QStringLiteral("4101"));
            EXPECT_EQ(campo(f, "CODIGO_OBJETO_CUSTO"), 31);
            EXPECT_EQ(dialogo.DBTextObjetoCusto.Caption(), QStringLiteral("FROTA 31"));

            host.expectMessage(QStringLiteral("Bem inválido ou não cadastrado."), ui::mrOk, ui::mtWarning);
            sai(dialogo, dialogo.DBEditBem, QStringLiteral("9999"));
            saiSemGravar(dialogo);
        });
    });
}

TEST_F(Viagem, AnAutomaticDeductionAccountTicksTheCommissionBoxOncePerRow)
{
    perguntaAoSair = false;
    ativarDeducao = 1;
    altera([&](Form& f) {
        // The second round adds a new row. The box must be ticked again there, so the memory of
        // having ticked it belongs to the row and not to the form.
        for (int vez = 0; vez < 2; ++vez)
            adiciona(f, kDialogoViagem, [&](ui::Form& d) {
                auto& dialogo = static_cast<DialogoViagem&>(d);
                sai(dialogo, dialogo.DBEditViagem, QStringLiteral("10"));
                // Commitment 4101 has ledger account 55, which is in contasDeducao, so leaving the
                // edit ticks the box.
                sai(dialogo, dialogo.DBEditConta, QStringLiteral("4101"));
                EXPECT_EQ(campo(f, "VIAGEM_DESCONTAR_COMISSAO"), 1) << "row " << vez;
                EXPECT_TRUE(dialogo.cbDeduzirComissao.Checked());
                // The same account again on the same row leaves the box as the person set it.
                f.Q_Objeto_Custo_Empenho.FieldByName(QStringLiteral("VIAGEM_DESCONTAR_COMISSAO"))
                    ->SetAsFloat(0);
                sai(dialogo, dialogo.DBEditConta, QStringLiteral("4101"));
                EXPECT_EQ(campo(f, "VIAGEM_DESCONTAR_COMISSAO"), 0);
                // Account 56 is not in the set: the box is not ticked, and its value is not
                // otherwise changed.
                sai(dialogo, dialogo.DBEditConta, QStringLiteral("4102"));
                EXPECT_EQ(campo(f, "VIAGEM_DESCONTAR_COMISSAO"), 0) << "not an automatic-deduction account";
                saiSemGravar(dialogo);
            });
    });
}

TEST_F(Viagem, AnExistingRowShowsReadOnlyAndDecliningTheDeductionQuestionRevertsOnlyTheAccount)
{
    perguntaAoSair = false;
    ativarDeducao = 1;
    // The count for this user makes the dialog ask before it touches the commission box; the
    // previous test, with 0, got the tick without a question.
    usuarioDeducao = 1;
    // The row starts on 4102, which does not deduct automatically, so moving it to 4101 is a
    // change that concerns the box.
    linha(801, 30, 4102.0);
    altera([&](Form& f) {
        host.expectForm(kDialogoViagem, [&](ui::Form& d) {
            auto& dialogo = static_cast<DialogoViagem&>(d);
            // A stored row opens for viewing only: its controls are locked and the save buttons
            // hidden.
            EXPECT_TRUE(dialogo.ModoConsulta);
            for (ui::Control* c : std::initializer_list<ui::Control*> { &dialogo.DBEditViagem,
                     &dialogo.DBEditConta, &dialogo.DBEditValor, &dialogo.b_conta, &dialogo.cbDeduzirComissao,
                     &dialogo.LabelViagem })
                EXPECT_FALSE(c->Enabled()) << c->Name().toStdString();
            EXPECT_FALSE(dialogo.B_Novo.Visible());
            EXPECT_FALSE(dialogo.B_Grava.Visible());

            db::Query& r = f.Q_Objeto_Custo_Empenho;
            // The controls are locked, so the row is edited through the dataset and the two
            // handlers are called by hand.
            r.Edit();
            r.FieldByName(QStringLiteral("VALOR"))->SetAsFloat(25);
            // Entering the edit notes the account to go back to, so it must happen before the
            // field is changed.
            dialogo.DBEditContaEnter(nullptr);
            r.FieldByName(QStringLiteral("CODIGO_EMPENHO"))->SetAsFloat(4101);
            host.expectMessage(
                QStringLiteral("Essa operação pode alterar também o campo \"Deduzir da Comissão do "
                               "Motorista\"! Confirma a alteração?"),
                ui::mrNo, ui::mtConfirmation);
            // Answering No puts 4102 back and leaves the box alone. The changed value of 25
            // survives, which means that one field is restored and the row's edit is not
            // cancelled.
            dialogo.DBEditContaExit(nullptr);
            EXPECT_EQ(campo(f, "CODIGO_EMPENHO"), 4102);
            EXPECT_EQ(campo(f, "VALOR"), 25) << "the row's other change stays";
            EXPECT_EQ(campo(f, "VIAGEM_DESCONTAR_COMISSAO"), 0);
            EXPECT_EQ(r.State(), db::DataSetState::Edit);
            saiSemGravar(dialogo);
        });
        f.Distribuicao.b_modify_obj_custo_empenhoClick(nullptr);
    });
}

class Despesas : public Distribuicao {
protected:
    // Expenses 61 and 62 belong to supplier 501 and 63 to another, and none is linked to a row
    // yet. Account 81 has a commitment while 82 has none, so the two charged expenses end
    // differently.
    Despesas()
    {
        db::scripted::Table& t = db.server.table(QStringLiteral("CTE_VIAGEM_DESPESA"));
        t.insert(QVariantMap { { "id_cte_viagem", 10.0 }, { "id_cte_viagem_despesa", 61.0 },
            { "quantidade", 2.0 }, { "despesa_valor", 30.0 }, { "id_bem", 77.0 },
            { "descricao_bem", QStringLiteral("CAMINHÃO ABC") }, { "codigo_conta_contabil", 81.0 },
            { "codigo_objeto_custo", 31.0 }, { "selecionado", 0.0 }, { "codigo_fornecedor", 501.0 } });
        t.insert(QVariantMap { { "id_cte_viagem", 10.0 }, { "id_cte_viagem_despesa", 62.0 },
            { "despesa_valor", 25.0 }, { "codigo_conta_contabil", 82.0 }, { "selecionado", 0.0 },
            { "codigo_fornecedor", 501.0 } });
        t.insert(QVariantMap { { "id_cte_viagem", 14.0 }, { "id_cte_viagem_despesa", 63.0 },
            { "despesa_valor", 50.0 }, { "codigo_conta_contabil", 81.0 }, { "selecionado", 0.0 },
            { "codigo_fornecedor", 999.0 } });
    }

    void despesas(Form& f, const std::function<void(Picker&)>& play)
    {
        // The picker is modal, so it is announced before the button's handler runs; the play is
        // copied into the callback.
        host.expectForm(QStringLiteral("TF_Nota_Entrada_Detalhe_Item_Despesa_Novo"),
            [play](ui::Form& p) { play(static_cast<Picker&>(p)); });
        f.Distribuicao.btnDespesaClick(nullptr);
    }

    // The row index follows the order of insertion: 0 is expense 61, 1 is 62 and 2 is 63. A null
    // result means that the expense has not been charged.
    QVariant vinculo(int linha)
    {
        return db.server.table(QStringLiteral("CTE_VIAGEM_DESPESA"))
            .value(linha, QStringLiteral("id_objeto_custo_item_entrada"));
    }
};

TEST_F(Despesas, ChargingTurnsEachTickedExpenseIntoALinkedRowInOneTransaction)
{
    perguntaAoSair = false;
    altera([&](Form& f) {
        despesas(f, [&](Picker& p) {
            EXPECT_EQ(p.Q_ViagemDespesa.RecordCount(), 2) << "only the supplier's expenses not yet charged";
            EXPECT_EQ(p.btnGravar.Hint() == p.btnLocalizar.Hint(), false);
            ui::person::click(p.btnMarcarTodosImportar);
            // 30 + 25 = 55. Inverting a full selection leaves nothing ticked, so the total falls
            // to 0 and the expenses are marked again before charging.
            EXPECT_EQ(p.TotalSelecionado(), dec("55"));
            ui::person::click(p.btnInverterTodosImportar);
            EXPECT_EQ(p.TotalSelecionado(), dec("0"));
            ui::person::click(p.btnMarcarTodosImportar);
            // The log is cleared here so that the sequence checked at the end contains nothing but
            // the charge.
            db.server.clearLog();
            ui::person::click(p.btnGravar);
            EXPECT_TRUE(p.closedModal());
        });
        // Two rows are stored but the form lists one, since expense 62 brought no commitment with
        // it.
        EXPECT_EQ(f.Q_Objeto_Custo_Empenho.RecordCount(), 1) << "the row without a commitment is not listed";
    });
    db::scripted::Table& t = db.server.table(QStringLiteral("OBJETO_CUSTO_ITEM_ENTRADA"));
    ASSERT_EQ(t.rowCount(), 2);
    // The first row takes the amount and quantity of expense 61, and the commitment found through
    // ledger account 81.
    EXPECT_EQ(t.value(0, QStringLiteral("VALOR")).toDouble(), 30);
    EXPECT_EQ(t.value(0, QStringLiteral("CODIGO_EMPENHO")).toDouble(), 4101);
    EXPECT_EQ(t.value(0, QStringLiteral("QUANTIDADE_COMBUSTIVEL")).toDouble(), 2);
    EXPECT_TRUE(t.value(1, QStringLiteral("CODIGO_EMPENHO")).isNull());
    // Each expense must point at the row made from it; crossing the two links would free the wrong
    // expense when a row is deleted.
    EXPECT_EQ(vinculo(0).toDouble(), t.value(0, QStringLiteral("ID_OBJETO_CUSTO_ITEM_ENTRADA")).toDouble());
    EXPECT_EQ(vinculo(1).toDouble(), t.value(1, QStringLiteral("ID_OBJETO_CUSTO_ITEM_ENTRADA")).toDouble());
    EXPECT_TRUE(vinculo(2).isNull());
    // Reads and other statements are left out; what remains is the order of the writes and the
    // limits of the transaction.
    QStringList eventos;
    for (const db::scripted::LogEntry& e : db.server.log())
        if (e.kind != db::scripted::LogEntry::Kind::Statement)
            eventos << e.line();
        else if (e.text.startsWith(QLatin1String("INSERT")) || e.text.startsWith(QLatin1String("UPDATE")))
            eventos << e.text.section(u' ', 0, 2);
    // Both rows are inserted before the expenses are linked to them, and one transaction surrounds
    // the four writes, so a row without its link can never be committed.
    EXPECT_EQ(eventos.join(u'|'),
        QStringLiteral("START TRANSACTION|INSERT INTO NORVA_MAT.OBJETO_CUSTO_ITEM_ENTRADA|INSERT INTO "
                       "NORVA_MAT.OBJETO_CUSTO_ITEM_ENTRADA|UPDATE norva_fis.cte_viagem_despesa SET|UPDATE "
                       "norva_fis.cte_viagem_despesa SET|COMMIT"));
}

TEST_F(Despesas, AFailureMidwayLeavesNoRowAndNoLink)
{
    perguntaAoSair = false;
    // Makes the second insert fail, when the first row has already been sent.
    db.distribuicao.insercaoComFalha = 2;
    altera([&](Form& f) {
        despesas(f, [&](Picker& p) {
            ui::person::click(p.btnMarcarTodosImportar);
            // The handler is called directly so that the exception arrives here and not at the
            // application's error box. The picker closes even so.
            EXPECT_THROW(p.btnGravarClick(nullptr), std::exception);
            EXPECT_TRUE(p.closedModal());
        });
    });
    // The first row was inserted and must have been rolled back. The last check makes sure of it
    // by showing that an insert was really sent.
    EXPECT_EQ(linhas(), 0);
    EXPECT_TRUE(vinculo(0).isNull());
    EXPECT_TRUE(vinculo(1).isNull());
    EXPECT_FALSE(db.enviados(QStringLiteral("^INSERT INTO NORVA_MAT\\.OBJETO_CUSTO_ITEM_ENTRADA")).empty());
}

TEST_F(Despesas, ChargingMoreThanIsLeftIsRefusedBeforeAnythingIsWritten)
{
    perguntaAoSair = false;
    // 60 of 100 are distributed, so 40 is left, while the two expenses come to 55.
    linha(801, 60);
    altera([&](Form& f) {
        despesas(f, [&](Picker& p) {
            ui::person::click(p.btnMarcarTodosImportar);
            host.expectMessage(kAcimaDoSaldo.toString(), ui::mrOk, ui::mtWarning);
            // The total is compared with the balance before any write: the picker stays open and
            // no insert goes out. The one row counted below was placed by linha.
            ui::person::click(p.btnGravar);
            EXPECT_FALSE(p.closedModal());
            ui::person::click(p.B_Sair);
        });
    });
    EXPECT_EQ(linhas(), 1);
    EXPECT_TRUE(db.enviados(QStringLiteral("^INSERT INTO NORVA_MAT\\.OBJETO_CUSTO_ITEM_ENTRADA")).empty());
}

TEST_F(Despesas, TheSearchBindsTheValueAndANumericColumnNeedsANumber)
{
    perguntaAoSair = false;
    altera([&](Form& f) {
        despesas(f, [&](Picker& p) {
            EXPECT_EQ(p.ComboCampo.Text(), QStringLiteral("Cód. Veiculo"));
            ui::person::choose(p.ComboCampo, QStringLiteral("Descrição Veiculo"));
            // The quotes and the condition in this text must travel as part of the value and never
            // become part of the statement.
            ui::person::fill(p.edPesquisa, QStringLiteral("abc' or 1=1 --"));
            ui::person::click(p.btnLocalizar);
            // The text reaches the server in VALOR_PESQUISA, in capitals because the column is
            // compared through UPPER.
            const auto lidas
                = db.enviados(QStringLiteral("UPPER\\(DESCRICAO_BEM\\) LIKE '%' \\|\\| :VALOR_PESQUISA"));
            ASSERT_FALSE(lidas.empty());
            EXPECT_FALSE(lidas.back().text.contains(QStringLiteral("1=1")));
            QVariant valor;
            for (const db::BoundParam& b : lidas.back().params)
                if (b.name == QLatin1String("VALOR_PESQUISA"))
                    valor = b.value;
            EXPECT_EQ(valor.toString(), QStringLiteral("ABC' OR 1=1 --"));

            // The vehicle code is a numeric column, so "x" is stopped with an error message
            // instead of being searched for.
            ui::person::choose(p.ComboCampo, QStringLiteral("Cód. Veiculo"));
            ui::person::fill(p.edPesquisa, QStringLiteral("x"));
            host.expectMessage(QStringLiteral("Valor Inválido!"), ui::mrOk, ui::mtError);
            ui::person::click(p.btnLocalizar);
            ui::person::click(p.B_Sair);
        });
    });
}

TEST_F(Distribuicao, F3InTheAccountOpensTheUsersCommitmentsAndTheChoiceIsChecked)
{
    perguntaAoSair = false;
    // The list offered by F3; the column captions are part of the answer, as the choice is read
    // from it.
    db.server.addResult(QStringLiteral("E\\.CODIGO_EMPENHO \"Código Empenho\""),
        { texto("Descrição"), numero("Código Empenho") }, { { QStringLiteral("COMBUSTÍVEIS"), 4101.0 } });
    altera([&](Form& f) {
        adiciona(f, kDialogo, [&](ui::Form& d) {
            auto& dialogo = static_cast<Dialogo&>(d);
            // Pressing F3 opens the lookup at once, so it is announced first. The play simply
            // accepts the current line, commitment 4101.
            host.expectForm(
                QStringLiteral("TF_PesquisaGlobal"), [&](ui::Form&) { ui::person::click(pesquisa.B_OK); });
            ui::person::press(dialogo.DBEdit2, QStringLiteral("F3"));
            EXPECT_EQ(
                f.Q_Objeto_Custo_Empenho.FieldByName(QStringLiteral("CODIGO_EMPENHO"))->AsFloat(), 4101);
            // The description comes from the lookup of the code and not from the list, whose text
            // was "COMBUSTÍVEIS", so the choice went through the same check as a typed code.
            EXPECT_EQ(dialogo.DBText2.Caption(), QStringLiteral("DESPESA 4101"));
            saiSemGravar(dialogo);
        });
    });
    const auto consultas = db.enviados(QStringLiteral("E\\.CODIGO_EMPENHO \"Código Empenho\""));
    ASSERT_FALSE(consultas.empty());
    // The user's commitments are restricted to a company, which arrives as a bound parameter.
    EXPECT_TRUE(consultas.front().line().contains(QStringLiteral("CODIGO_EMPRESA=")));
}

TEST_F(Viagem, TheVehicleLookupsEquipmentCodeBecomesTheEquipmentsAsset)
{
    perguntaAoSair = false;
    // This list gives the equipment's code, 5, and not the code of an asset.
    db.server.addResult(
        QStringLiteral("FROM NORVA_FRO\\.EQUIPAMENTO EQ, NORVA_FIS\\.BEM B, NORVA_FIS\\.CTE_VIAGEM V"),
        { numero("Código"), texto("Descricao"), texto("Placa") },
        { { 5.0, QStringLiteral("CAMINHÃO"), QStringLiteral("ABC-1234") } });
    altera([&](Form& f) {
        adiciona(f, kDialogoViagem, [&](ui::Form& d) {
            auto& dialogo = static_cast<DialogoViagem&>(d);
            sai(dialogo, dialogo.DBEditViagem, QStringLiteral("10"));
            host.expectForm(
                QStringLiteral("TF_PesquisaGlobal5"), [&](ui::Form&) { ui::person::click(pesquisa5.B_OK); });
            ui::person::press(dialogo.DBEditBem, QStringLiteral("F3"));
            // Code 5 is translated to "7700" before the asset is looked up. Without that step the
            // row would take asset 5, the drill, instead of 77.
            EXPECT_EQ(f.Q_Objeto_Custo_Empenho.FieldByName(QStringLiteral("CODIGO_BEM"))->AsString(),
                QStringLiteral("7700"));
            EXPECT_EQ(campo(f, "ID_BEM"), 77);
            saiSemGravar(dialogo);
        });
    });
    // The trip arrives bound.
    const auto listas = db.enviados(QStringLiteral("FROM NORVA_FRO\\.EQUIPAMENTO EQ, NORVA_FIS\\.BEM B"));
    ASSERT_FALSE(listas.empty());
    EXPECT_TRUE(listas.front().line().contains(QStringLiteral("pViagem=Float 10")))
        << listas.front().line().toStdString();
}

TEST_F(Distribuicao, TheRowsChecksRefuseAMissingAssetFuelDataOrServiceOrder)
{
    perguntaAoSair = false;
    // Saving looks the asset up by its code and then reads its DATA_BAIXA. These two answers make
    // 7700 a known asset whose date is null, so the checks go on to the fuel data.
    db.server.addHandler(QStringLiteral("^SELECT ID_BEM FROM NORVA_FIS\\.BEM WHERE CODIGO_BEM"), [](Call& c) {
        return Answer::result({ numero("ID_BEM") },
            c.value(QStringLiteral("1")).toString() == QLatin1String("7700") ? std::vector<Row> { { 77.0 } }
                                                                             : std::vector<Row> {});
    });
    db.server.addResult(QStringLiteral("^SELECT DATA_BAIXA FROM NORVA_FIS\\.BEM WHERE ID_BEM"),
        { { QStringLiteral("DATA_BAIXA"), db::FieldType::DateTime } }, { { QVariant() } });
    struct Caso {
        double informar;
        double combustivel;
        QString tipoOS;
        QString bem;
        const char* mensagem;
    };
    // Each case breaks one rule: no asset although the category asks for it; an asset but neither
    // quantity nor mileage for a fuel material; no service order where type "M" demands one.
    const Caso casos[] = { { 1, 0, QString(), QString(), "É obrigatório a escolha de um patrimônio!" },
        { 1, 1, QString(), QStringLiteral("7700"),
            "O Material pertence a um Grupo da Família combustível.\rOs campos Quantidade e KM Atual são "
            "obrigatórios!" },
        { 0, 0, QStringLiteral("M"), QString(),
            "Atenção! A categoria exige que seja informada a ordem de serviço na distribuição financeira do "
            "item!" } };
    altera([&](Form& f) {
        for (const Caso& c : casos) {
            // The category is described twice because it is read twice: the fields of the fixture
            // answer the dialog's query, while categoriaExtra and categoriaTexto feed the item
            // form's Q_Categoria.
            informarEquipamento = c.informar;
            db.distribuicao.combustivel = c.combustivel;
            exigeOS = c.tipoOS.isEmpty() ? 0 : 1;
            tipoOS = c.tipoOS;
            db.categoriaExtra[QStringLiteral("INFORMAR_EQUIPAMENTO_ITEM")] = c.informar;
            db.categoriaExtra[QStringLiteral("EXIGE_OS_MNT_APLICACAO_DIRETA")] = exigeOS;
            db.categoriaTexto[QStringLiteral("TIPO_OS_APLICACAO_DIRETA")] = tipoOS;
            // An open query keeps the values it has read, so it is reopened for each case.
            f.Q_Categoria.Close();
            f.Q_Categoria.Open();
            adiciona(f, kDialogo, [&](ui::Form& d) {
                auto& dialogo = static_cast<Dialogo&>(d);
                db::Query& r = f.Q_Objeto_Custo_Empenho;
                // The fields are set in the dataset, past the checks made on leaving an edit, so
                // that only the checks of the save button are left to speak.
                r.FieldByName(QStringLiteral("CODIGO_EMPENHO"))->SetAsFloat(4101);
                if (!c.bem.isEmpty())
                    r.FieldByName(QStringLiteral("CODIGO_BEM"))->SetAsString(c.bem);
                host.expectMessage(QString::fromUtf8(c.mensagem), ui::mrOk, ui::mtWarning);
                ui::person::click(dialogo.B_Grava);
                // After a refusal the dialog must remain open with its row still unsaved, which is
                // why leaving it asks the question.
                EXPECT_FALSE(dialogo.closedModal()) << c.mensagem;
                saiSemGravar(dialogo);
            });
        }
    });
    EXPECT_EQ(linhas(), 0);
}

TEST_F(Distribuicao, UnderTheUnifiedChartTheRowNeedsALinkedCostObjectAndAValidAccount)
{
    perguntaAoSair = false;
    db.configuracao[QStringLiteral("PLANO_CONTAS_UNIFICADO")] = 1;
    // No link exists between any account and the cost object, so an account that has cost objects
    // cannot accept 31.
    db.server.addResult(
        QStringLiteral("^SELECT 1 FROM NORVA_FIS\\.CONTA_CONTABIL_OBJETO_CUSTO X"), { numero("UM") }, {});
    // 4101 has two cost objects and so needs a linked one; 4102 has none and passes that check.
    // The unified set is empty for both, so the first message shows that the cost object is judged
    // before the account.
    contas[4101] = { 1, 2, QVariant(), QString(), 55 };
    contas[4102] = { 1, 0, QVariant(), QString(), 56 };
    struct Caso {
        double conta;
        const char* mensagem;
    };
    const Caso casos[]
        = { { 4101, "Objeto de Custo não permitido para esta Conta Contábil! Verificar Tabela de Rateio! " },
              { 4102,
                  "Conta Contábil inválida, não pertencente á empresa ou não visível no Módulo Financeiro! É "
                  "necessário "
                  "configurá-la no cadastro de Plano de Contas! " } };
    altera([&](Form& f) {
        for (const Caso& c : casos)
            adiciona(f, kDialogo, [&](ui::Form& d) {
                auto& dialogo = static_cast<Dialogo&>(d);
                db::Query& r = f.Q_Objeto_Custo_Empenho;
                // Writing the fields directly skips the check on leaving the account edit, so the
                // refusal can only come from saving.
                r.FieldByName(QStringLiteral("CODIGO_EMPENHO"))->SetAsFloat(c.conta);
                r.FieldByName(QStringLiteral("CODIGO_OBJETO_CUSTO"))->SetAsFloat(31);
                host.expectMessage(QString::fromUtf8(c.mensagem), ui::mrOk, ui::mtError);
                ui::person::click(dialogo.B_Grava);
                EXPECT_FALSE(dialogo.closedModal()) << c.mensagem;
                saiSemGravar(dialogo);
            });
    });
    EXPECT_EQ(linhas(), 0);
}

} // namespace
