// The tab "Patrimônio" of the item form driven as a clerk does: the asset code and its checks, the
// category's depreciation, an existing asset for a return from repair, the cost-object split and
// the CIAP instalments.

#include <functional>
#include <memory>

#include "framework/C_PesquisaGlobal2.h"
#include "framework/DialogosGlobais.h"
#include "platform/core/ScopedValue.h"
#include "platform/ui/Application.h"
#include "platform/ui/Person.h"
#include "platform/ui/ScriptedHost.h"
#include "purchase/items/U_Nota_Entrada_Detalhe_Item_Novo.h"
#include "purchase/items/tests/ServidorBens.h"

#include <gtest/gtest.h>

namespace {

using namespace itens_teste;
using Form = TF_Nota_Entrada_Detalhe_Item_Novo;
using text::Decimal;

// The form asks this when it is left with unsaved changes. sai announces it to the host, while
// saiSemPergunta announces nothing and so also checks that the question does not come.
constexpr QStringView kPergunta = u"Dados alterados. Deseja gravar o registro?";

// Expected amounts are read from text so that they are compared as exact decimals and never pass
// through a double. The text has to be a valid number, because the result is dereferenced
// unchecked.
Decimal dec(const char* texto)
{
    return *Decimal::fromPlainText(QString::fromLatin1(texto));
}

// Each test plays on a real form over a scripted database, with item 11 of invoice 1 as the edited
// row. The form is modal, so a test hands its steps to altera, which runs them while the form is
// open. A message or a further form has to be announced to the host before the action that raises
// it, and the destructor fails the test if an announced one never came.
class Patrimonio : public ::testing::Test {
protected:
    Patrimonio()
    {
        // Whatever the host reports as a failure becomes a test failure carrying its text.
        host.onFailure = [](const QString& failure) { ADD_FAILURE() << failure.toStdString(); };
        db.materiais[700] = { QStringLiteral("EMPILHADEIRA") };
        db.materiais[700].almoxarifado = 5;
        db.estoques = { { 5, 700, 3.0, QStringLiteral("CENTRAL") } };
        // Several tests count on these numbers: company 3 decides which asset codes clash, the
        // quantity 5 gives the number of assets and the sum the split must reach, 1500 is the
        // price the CIAP credit must stay below, and 1380 is the cost the depreciation base starts
        // from.
        db.adicionaItem({ { "SEQUENCIAL_ITEM_ENTRADA", 11.0 }, { "SEQUENCIAL_NOTA_ENTRADA", 1.0 },
            { "CODIGO_MATERIAL", 700.0 }, { "NOME_MATERIAL", QStringLiteral("EMPILHADEIRA") },
            { "CODIGO_ALMOXARIFADO", 5.0 }, { "CODIGO_EMPRESA", 3.0 }, { "QUANTIDADE_CONVERSAO", 5.0 },
            { "QUANTIDADE_UND", 5.0 }, { "CODIGO_UNIDADE_MEDIDA", QStringLiteral("UN") },
            { "UTILIZA_LOTE_VALIDADE", QStringLiteral("N") }, { "APLICACAO_DIRETA", 0.0 },
            { "VALOR_UNITARIO_ITEM", 1500.0 }, { "VALOR_UNITARIO", 1380.0 } });
        // The split that agrees with the purchase quantity, so that the close asks only its question.
        db.localizacao().insert(
            QVariantMap { { "ID_LOCALIZACAO_BEM", 1.0 }, { "SEQUENCIAL_ITEM_ENTRADA", 11.0 },
                { "CODIGO_OBJETO_CUSTO", QStringLiteral("OC-1") }, { "QUANTIDADE", 5.0 } });
        // The split is held here as well as in the table above. A test that changes it has to
        // change both, as the tests with a single unit and with an empty split do.
        db.locais = { { QStringLiteral("OC-1"), 5 } };
        form = std::make_unique<Form>(nullptr, db, db.DS_Item_Entrada);
    }

    // The form is destroyed before the check, while the database and the host it uses still exist.
    // Anything still pending afterwards was announced by the test but never shown.
    ~Patrimonio() override
    {
        form.reset();
        EXPECT_TRUE(host.pending().isEmpty()) << host.pending().join(u'\n').toStdString();
    }

    // The steps in play run inside AlteraRegistro, which returns only when the form has closed. So
    // play has to end by leaving the form, and checks placed after altera see the state after the
    // close.
    void altera(const std::function<void(Form&)>& play)
    {
        db.Q_Item_Entrada.First();
        host.expectForm(QStringLiteral("TF_Nota_Entrada_Detalhe_Item_Novo"),
            [play](ui::Form& f) { play(static_cast<Form&>(f)); });
        form->AlteraRegistro(db.Q_Item_Entrada);
    }

    // Everything was written before leaving (a generation saves the item): nothing is asked.
    void saiSemPergunta(Form& f) { ui::person::click(f.B_Sair); }

    // The answer has to be announced before the click, because the question is raised and answered
    // while the click is being handled. mrNo leaves the item unsaved and mrYes saves it.
    void sai(Form& f, int resposta)
    {
        host.expectMessage(kPergunta.toString(), resposta, ui::mtConfirmation);
        ui::person::click(f.B_Sair);
    }

    // Reads the dataset the form edits, so it shows values that were typed but not yet saved. What
    // has reached the database is checked through db.enviados or the server's tables instead.
    db::Field* campo(const char* nome) const
    {
        return db.Q_Item_Entrada.FieldByName(QString::fromLatin1(nome));
    }

    // Sets item columns in the database before the form shows the row.
    void item(std::initializer_list<std::pair<const char*, QVariant>> valores)
    {
        QVariantMap alteracoes;
        for (const auto& [nome, valor] : valores)
            alteracoes.insert(QString::fromLatin1(nome), valor);
        db.server.table(QStringLiteral("ITEM_ENTRADA"))
            .update(QStringLiteral("SEQUENCIAL_ITEM_ENTRADA"), 11.0, alteracoes);
        // The values were written straight into the server's table, and an open dataset goes on
        // showing the rows it fetched earlier, so it is opened again.
        db.Q_Item_Entrada.Close();
        db.Q_Item_Entrada.Open();
    }

    ServidorBens db;
    ui::ScriptedHost host;
    // An exception that leaves an event handler becomes an error box, as it would for a clerk, so
    // a test can expect it as a message of type mtError.
    ui::ScopedExceptionHandler tratador { [](const std::exception& error) {
        ui::MessageDlg(QString::fromUtf8(error.what()), ui::mtError, ui::mbOK);
    } };
    TF_PesquisaGlobal2 pesquisa { nullptr };
    // The item form reaches the search dialog through this global. It points to the fixture's
    // dialog during the test and gets its former value back afterwards.
    core::ScopedValue<GlobalForm<TF_PesquisaGlobal2>> global { F_PesquisaGlobal2, &pesquisa };
    // Declared last because it uses the database, the host and the search dialog above, which
    // therefore outlive it.
    std::unique_ptr<Form> form;
};

// Operation A is an acquisition, T a transfer and R a return from repair. A return works on an
// existing asset, so it shows the existing code and one general cost object in place of the
// initial code, the CIAP panel and the split. Only a transfer shows the accumulated depreciation.
TEST_F(Patrimonio, TheTabIsArrangedByTheCategorysOperation)
{
    const struct {
        double controle;
        const char* operacao;
        bool patrimonio, codigoInicial, codigoExistente, categoria, acumulada, objetoCustoGeral, ciap, split;
    } casos[] = {
        { 0, "A", false, false, false, true, false, false, false, false },
        { 1, "A", true, true, false, true, false, false, true, true },
        { 1, "T", true, true, false, true, true, false, true, true },
        { 1, "R", true, false, true, false, true, true, false, false },
    };
    for (const auto& c : casos) {
        // The category is changed before the form is shown, since the tabs are arranged at the
        // show. The same form serves all four cases, so each show also has to undo the arrangement
        // of the one before.
        db.controlePatrimonial = c.controle;
        db.operacaoPatrimonial = QString::fromLatin1(c.operacao);
        altera([&](Form& f) {
            const PaginaPatrimonioItem& p = f.PatrimonioItem;
            const std::string caso = std::to_string(int(c.controle)) + c.operacao;
            EXPECT_EQ(f.TabPatrimonio.TabVisible(), c.patrimonio) << caso;
            // Without asset control the tab is hidden, and the flags of the controls on it are not
            // compared.
            if (c.patrimonio) {
                EXPECT_EQ(p.DBEditCodigoBemInicial.Visible(), c.codigoInicial) << caso;
                EXPECT_EQ(p.DBEditCodigoBem.Visible() && p.b_bem.Visible(), c.codigoExistente) << caso;
                EXPECT_EQ(p.DBEditDescricaoBem.ReadOnly(), c.codigoExistente) << caso;
                EXPECT_EQ(p.PanelCategoriaBem.Visible(), c.categoria) << caso;
                EXPECT_EQ(p.DBEditDepreciacaoAcumulada.Visible(), c.acumulada) << caso;
                EXPECT_EQ(
                    p.PanelObjetoCustoBem.Visible() && p.DBEditObjetoCustoBem.Enabled(), c.objetoCustoGeral)
                    << caso;
                EXPECT_EQ(f.CiapItem.PanelCiap.Visible(), c.ciap) << caso;
            }
            EXPECT_EQ(f.TabObjetoCusto.TabVisible(), c.split) << caso;
            saiSemPergunta(f);
        });
    }
}

// Asset code 41 belongs to company 3, the item's own, and 90 to company 8. The proposal looks at
// all companies and gives 90 + 1 = 91, while the duplicate check looks only at the item's company,
// so 41 is refused and 90 accepted.
TEST_F(Patrimonio, TheCodeFieldProposesTheNextCodeAndRefusesOneHeldByAnotherItemOfTheCompany)
{
    db.adicionaBem(1, 41, 3, 5.0);
    db.adicionaBem(2, 90, 8, 6.0);
    altera([&](Form& f) {
        ui::DBEdit& codigo = f.PatrimonioItem.DBEditCodigoBemInicial;
        // Entering the empty field is enough to get the proposal; nothing has been typed yet.
        ui::person::focus(codigo);
        EXPECT_EQ(campo("CODIGO_BEM_INICIAL")->AsFloat(), 91) << "the greatest code of every company plus 1";
        ui::person::fill(codigo, QStringLiteral("41"));
        host.expectMessage(QStringLiteral("O Código do Bem informado já existe! Por favor verifique"),
            ui::mrOk, ui::mtInformation);
        ui::person::press(codigo, QStringLiteral("Tab"));
        // A refused code keeps the focus in the field, and the next check shows that the item was
        // not saved with it.
        EXPECT_EQ(f.ActiveControl(), &codigo);
        EXPECT_TRUE(db.enviados(QStringLiteral("^UPDATE NORVA_MAT\\.ITEM_ENTRADA ")).empty());
        // Another company's code passes; the changed code saves the item and reads its units again.
        ui::person::fill(codigo, QStringLiteral("90"));
        ui::person::press(codigo, QStringLiteral("Tab"));
        EXPECT_EQ(db.enviados(QStringLiteral("^UPDATE NORVA_MAT\\.ITEM_ENTRADA ")).size(), 1u);
        EXPECT_FALSE(db.enviados(QStringLiteral("FROM NORVA_MAT\\.ITEM_ENTRADA_BEM S")).empty());
        // The save in the middle of the work puts the row back into edit, so that the clerk can go
        // on typing.
        EXPECT_EQ(db.Q_Item_Entrada.State(), db::DataSetState::Edit);
        EXPECT_EQ(f.PatrimonioItem.codBemNew, QStringLiteral("90"));
        saiSemPergunta(f);
    });
}

TEST_F(Patrimonio, TheCategorysRateGivesTheUsefulLifeAndLocksBothFields)
{
    // Each category has its key, whether it depreciates, and its yearly rate. 7 depreciates at
    // 12.5 %, 8 depreciates but has no rate, and 9 does not depreciate, although it has a rate of
    // 10.
    db.categorias = { { 7.0, { 1, 12.5 } }, { 8.0, { 1, 0 } }, { 9.0, { 0, 10 } } };
    item({ { "ID_CATEGORIA_BEM", 8.0 }, { "CALCULAR_DEPRECIACAO", 1.0 } });
    altera([&](Form& f) {
        PaginaPatrimonioItem& p = f.PatrimonioItem;
        EXPECT_TRUE(f.TabDepreciacao.TabVisible());
        EXPECT_TRUE(p.DBEditTaxaDepreciacao.Enabled()) << "a category without a rate lets the rate be typed";
        ui::person::fill(p.DBEditCategoriaBem, QStringLiteral("7"));
        ui::person::press(p.DBEditCategoriaBem, QStringLiteral("Tab"));
        EXPECT_EQ(campo("TAXA_DEPRECIACAO_BEM")->AsDecimal(), dec("12.5"));
        // The useful life is 100 divided by the rate: 100 / 12.5 = 8.
        EXPECT_EQ(campo("VIDA_UTIL_BEM")->AsDecimal(), dec("8"));
        EXPECT_EQ(campo("DESC_CATEGORIA")->AsString(), QStringLiteral("MÁQUINAS"));
        EXPECT_FALSE(p.DBEditTaxaDepreciacao.Enabled());
        EXPECT_FALSE(p.DBEditVidaUtil.Enabled());
        ui::person::fill(p.DBEditCategoriaBem, QStringLiteral("8"));
        ui::person::press(p.DBEditCategoriaBem, QStringLiteral("Tab"));
        // Going from a category with a rate to one without has to unlock the field again.
        EXPECT_TRUE(p.DBEditTaxaDepreciacao.Enabled());
        ui::person::choose(f.PageControlBem, f.TabDepreciacao);
        ui::person::fill(p.DBEditTaxaDepreciacao, QStringLiteral("0"));
        ui::person::press(p.DBEditTaxaDepreciacao, QStringLiteral("Tab"));
        // A typed rate of 0 gives a life of 0, where the formula would divide by zero.
        EXPECT_EQ(campo("VIDA_UTIL_BEM")->AsDecimal(), Decimal());
        ui::person::fill(p.DBEditCategoriaBem, QStringLiteral("9"));
        ui::person::press(p.DBEditCategoriaBem, QStringLiteral("Tab"));
        EXPECT_FALSE(f.TabDepreciacao.TabVisible()) << "a category that does not depreciate";
        sai(f, ui::mrNo);
    });
}

TEST_F(Patrimonio, AReturnFromRepairTakesTheExistingAssetsData)
{
    db.controlePatrimonial = 1;
    db.operacaoPatrimonial = QStringLiteral("R");
    // The values of the row follow the order of the columns. Keys and codes differ on purpose,
    // with brand key 3 against code 30 and model key 31 against code 310, so a field filled from
    // the wrong column shows up in the comparison.
    db.server.addResult(QStringLiteral("^SELECT /\\*PRG #1757\\*/ B\\.ID_BEM, B\\.DESCRICAO"),
        { { "ID_BEM", FieldType::Float }, { "DESCRICAO", FieldType::String, 60 },
            { "COMPLEMENTO", FieldType::String, 60 }, { "ID_CATEGORIA", FieldType::Float },
            { "ID_MARCA_BEM", FieldType::Float }, { "ID_MODELO_BEM", FieldType::Float },
            { "NUMERO_SERIE", FieldType::String, 20 }, { "VALOR_BASE_DEPRECIACAO", FieldType::Float },
            { "VIDA_UTIL", FieldType::Float }, { "TAXA_DEPRECIACAO", FieldType::Float },
            { "VALOR_DEPRECIACAO_ACUMULADA", FieldType::Float },
            { "CODIGO_OBJETO_CUSTO", FieldType::String, 20 }, { "ID_LOCAL", FieldType::Float },
            { "RESPONSAVEL", FieldType::String, 60 }, { "DESC_CATEGORIA", FieldType::String, 60 },
            { "CODIGO_MARCA_BEM", FieldType::Float }, { "DESC_MARCA_BEM", FieldType::String, 60 },
            { "CODIGO_MODELO_BEM", FieldType::Float }, { "DESC_MODELO_BEM", FieldType::String, 60 },
            { "DESC_OBJETO_CUSTO", FieldType::String, 60 }, { "DESC_LOCAL", FieldType::String, 60 } },
        { { 77.0, QStringLiteral("COMPRESSOR"), QVariant(), 7.0, 3.0, 31.0, QStringLiteral("SN-9"), 9000.0,
            10.0, 10.0, 4500.0, QStringLiteral("OC-2"), 4.0, QStringLiteral("JOÃO"),
            QStringLiteral("MÁQUINAS"), 30.0, QStringLiteral("ATLAS"), 310.0, QStringLiteral("GA-30"),
            QStringLiteral("DESOSSA"), QStringLiteral("SALA 2") } });
    altera([&](Form& f) {
        ui::DBEdit& codigo = f.PatrimonioItem.DBEditCodigoBem;
        ui::person::fill(codigo, QStringLiteral("1200"));
        ui::person::press(codigo, QStringLiteral("Tab"));
        const std::pair<const char*, QVariant> esperados[] = { { "ID_BEM", 77.0 },
            { "DESCRICAO_BEM", QStringLiteral("COMPRESSOR") }, { "ID_MODELO_BEM", 31.0 },
            { "CODIGO_MODELO_BEM", 310.0 }, { "DESC_MARCA_BEM", QStringLiteral("ATLAS") },
            { "DESC_MODELO_BEM", QStringLiteral("GA-30") }, { "NUMERO_SERIE_BEM", QStringLiteral("SN-9") },
            { "VALOR_DEPRECIACAO_ACUMULADA", 4500.0 }, { "CODIGO_OBJETO_CUSTO_BEM", QStringLiteral("OC-2") },
            { "DESC_LOCAL", QStringLiteral("SALA 2") } };
        // The values are compared as text, so that a number matches whatever numeric type the
        // field holds it in.
        for (const auto& [nome, valor] : esperados)
            EXPECT_EQ(campo(nome)->Value().toString(), valor.toString()) << nome;
        const auto leitura = db.enviados(QStringLiteral("^SELECT /\\*PRG #1757\\*/ B\\.ID_BEM"));
        // One read has to serve all the fields. The assertion also protects the access to the
        // first entry below.
        ASSERT_EQ(leitura.size(), 1u);
        EXPECT_EQ(leitura.front().params.front().value.toDouble(), 1200) << "the code is bound";
        sai(f, ui::mrNo);
    });
}

TEST_F(Patrimonio, TheFormGeneratesTheAssetsOfANewItemWithoutBeingShown)
{
    item({ { "DESCRICAO_BEM", QStringLiteral("EMPILHADEIRA") }, { "CODIGO_BEM_INICIAL", 40.0 } });
    db.Q_Item_Entrada.First();
    // The form is never shown in this test, so the test itself gives it the dataset that GerarBem
    // works on.
    form->MainTable = &db.Q_Item_Entrada;
    EXPECT_TRUE(form->GerarBem());
    EXPECT_EQ(db.chamadasPacote().size(), 3);
    // Five units starting at the initial code 40 take the codes 40 to 44, without gaps.
    EXPECT_EQ(db.codigosDoItem(11), (std::vector<double> { 40, 41, 42, 43, 44 }));
    db.operacaoPatrimonial = QStringLiteral("R");
    // The log is emptied so that the calls made for the first form do not count for the second.
    db.server.clearLog();
    TF_Nota_Entrada_Detalhe_Item_Novo outro(nullptr, db, db.DS_Item_Entrada);
    outro.MainTable = &db.Q_Item_Entrada;
    // The return value is true here although no asset was made, so a caller cannot read it as
    // proof that assets exist.
    EXPECT_TRUE(outro.GerarBem());
    EXPECT_TRUE(db.chamadasPacote().isEmpty()) << "a return from repair generates nothing";
}

// The steps are registered first and run when NovoRegistro at the end opens the form, because that
// call returns only after the form has closed. Focusing an asset field is what makes the form
// insert the item.
TEST_F(Patrimonio, EnteringTheTabOfANewItemSavesTheItemFirst)
{
    host.expectForm(QStringLiteral("TF_Nota_Entrada_Detalhe_Item_Novo"), [&](ui::Form& dialogo) {
        Form& f = static_cast<Form&>(dialogo);
        ui::person::focus(f.PatrimonioItem.DBEditDescricaoBem);
        EXPECT_EQ(db.enviados(QStringLiteral("^INSERT INTO NORVA_MAT\\.ITEM_ENTRADA ")).size(), 1u);
        // After the insert the row is in edit and no longer in insert state, so that whatever is
        // typed next changes the stored row and does not create a second one.
        EXPECT_EQ(db.Q_Item_Entrada.State(), db::DataSetState::Edit);
        ui::person::fill(f.PatrimonioItem.DBEditDescricaoBem, QStringLiteral("ESTEIRA"));
        // The focus leaves the asset tab and comes back, so that its entry runs a second time, now
        // with a description in the row.
        ui::person::focus(f.DBEdit13);
        ui::person::focus(f.PatrimonioItem.DBEditDescricaoBem);
        EXPECT_EQ(db.enviados(QStringLiteral("^(INSERT INTO|UPDATE) NORVA_MAT\\.ITEM_ENTRADA ")).size(), 1u)
            << "a row that has asset data is not saved again";
        sai(f, ui::mrNo);
    });
    form->NovoRegistro(db.Q_Item_Entrada);
}

// The units belong to the database, which makes them when the item is saved. The grid may only
// change the series and plate numbers of the units that exist.
TEST_F(Patrimonio, UnitsTakeTheirSeriesAndPlateButAreNeitherAddedNorRemoved)
{
    db.unidades = { { 11, 301 }, { 11, 302 } };
    altera([&](Form& f) {
        PaginaPatrimonioItem& p = f.PatrimonioItem;
        ASSERT_EQ(p.Q_SeriePlaca.RecordCount(), 2) << "read when the form is shown";
        // The calls are made directly and not through a control, so the exception reaches the test
        // instead of the handler that shows messages.
        EXPECT_THROW(p.Q_SeriePlaca.Insert(), ui::Abort);
        EXPECT_THROW(p.Q_SeriePlaca.Delete(), ui::Abort);
        EXPECT_EQ(p.Q_SeriePlaca.RecordCount(), 2);
        p.Q_SeriePlaca.Last();
        p.Q_SeriePlaca.Edit();
        p.Q_SeriePlaca.FieldByName(QStringLiteral("NUMERO_PLACA_REGISTRO"))
            ->SetAsString(QStringLiteral("PL-2"));
        p.Q_SeriePlaca.Post();
        // Posting a unit sends its UPDATE at once, without waiting for the item's save, and
        // nothing stays pending in the dataset.
        const auto envio = db.enviados(QStringLiteral("^UPDATE NORVA_MAT\\.ITEM_ENTRADA_BEM "));
        ASSERT_EQ(envio.size(), 1u);
        QStringList valores;
        for (const db::BoundParam& b : envio.front().params)
            valores << b.name + u'=' + b.value.toString();
        // The statement carries the key twice: the current value and, under the OLD_ name, the one
        // that finds the row. ID_BEM is empty because the unit has no asset yet.
        EXPECT_EQ(valores,
            QStringList({ "ID_ITEM_ENTRADA_BEM=302", "SEQUENCIAL_ITEM_ENTRADA=11", "ID_BEM=",
                "NUMERO_SERIE=SN-302", "NUMERO_PLACA_REGISTRO=PL-2", "OLD_ID_ITEM_ENTRADA_BEM=302" }));
        EXPECT_FALSE(p.Q_SeriePlaca.UpdatesPending());
        // An item without units yet is saved so that the database makes them, then read again.
        db.unidades.clear();
        // Another tab is chosen first so that the series tab is entered anew.
        ui::person::choose(f.PageControlBem, f.TabComplemento);
        ui::person::choose(f.PageControlBem, f.TabSeriePlaca);
        EXPECT_EQ(db.enviados(QStringLiteral("^UPDATE NORVA_MAT\\.ITEM_ENTRADA ")).size(), 1u);
        sai(f, ui::mrNo);
    });
}

// A return from repair filters the locations by the item's general cost object, an acquisition by
// the cost objects of the item's split, found through the item's key 11. Both values travel as
// parameters of the insert into CLAUSULA_IN, and the search statement itself does not contain
// them.
TEST_F(Patrimonio, TheLocationLookupBindsWhatItFiltersBy)
{
    db.server.addResult(QStringLiteral("FROM NORVA_FIS\\.LOCAL L"),
        { { "Local", FieldType::String, 20 }, { "Código", FieldType::Float } }, {});
    // The quotes and the OR would change the meaning of the statement if this value were pasted
    // into its text, so a lookup that does not bind it cannot go unnoticed.
    const QString objeto = QStringLiteral("OC-2' OR '1'='1");
    item({ { "CODIGO_OBJETO_CUSTO_BEM", objeto } });
    for (const char* operacao : { "R", "A" }) {
        db.operacaoPatrimonial = QString::fromLatin1(operacao);
        // Each pass starts with an empty log, since the counts below expect one insert and one
        // search per operation.
        db.server.clearLog();
        altera([&](Form& f) {
            host.expectForm(QStringLiteral("TF_PesquisaGlobal2"), ui::mrCancel);
            ui::person::choose(f.PageControlBem, f.TabLocalizacao);
            ui::person::choose(f.PageControlLocalizacao, f.TabGeral);
            ui::person::press(f.PatrimonioItem.DBEditLocalBem, QStringLiteral("F3"));
            sai(f, ui::mrNo);
        });
        const auto selecao = db.enviados(QStringLiteral("^INSERT INTO NORVA\\.CLAUSULA_IN"));
        ASSERT_EQ(selecao.size(), 1u) << operacao;
        bool ligado = false;
        // The position of the parameter does not matter; one of them has to carry the cost object
        // for R or the item's key for A.
        for (const db::BoundParam& p : selecao.front().params)
            ligado = ligado || p.value == (*operacao == 'R' ? QVariant(objeto) : QVariant(11.0));
        EXPECT_TRUE(ligado) << operacao;
        const auto pesquisas = db.enviados(QStringLiteral("FROM NORVA_FIS\\.LOCAL L"));
        ASSERT_EQ(pesquisas.size(), 1u);
        EXPECT_FALSE(pesquisas.front().text.contains(QLatin1String("OC-2")));
        // Only the acquisition's search goes through the split's table, because a return has a
        // single cost object.
        EXPECT_EQ(
            pesquisas.front().text.contains(QLatin1String("NORVA_FIS.LOCALIZACAO_BEM LB")), *operacao == 'A');
    }
}

TEST_F(Patrimonio, BrandModelAndAggregateBringTheirKeysAndDescriptions)
{
    // The aggregate tab is shown for an acquisition of one unit only, so the quantity goes down to
    // 1. The split follows in both places, or the close would ask about a sum of 5 against 1.
    item({ { "QUANTIDADE_CONVERSAO", 1.0 } });
    db.localizacao().setValue(0, QStringLiteral("QUANTIDADE"), 1.0);
    db.locais = { { QStringLiteral("OC-1"), 1 } };
    // Only brand code 30 is known, and it has key 3.
    db.server.addHandler(QStringLiteral("FROM NORVA_FIS\\.MARCA_BEM M WHERE"), [](Call& c) {
        const bool existe = c.value(QStringLiteral("CODIGO_MARCA_BEM")).toDouble() == 30;
        return Answer::result(
            { { "ID_MARCA_BEM", FieldType::Float }, { "DESCRICAO", FieldType::String, 20 } },
            existe ? std::vector<Row> { { 3.0, QStringLiteral("ATLAS") } } : std::vector<Row> {});
    });
    // The model is found only when the statement is given brand key 3. The brand therefore has to
    // be resolved before the model is looked up, and passing the typed code 30 instead of the key
    // would find nothing.
    db.server.addHandler(QStringLiteral("FROM NORVA_FIS\\.MODELO_BEM MO WHERE"), [](Call& c) {
        const bool daMarca = c.value(QStringLiteral("ID_MARCA_BEM")).toDouble() == 3;
        return Answer::result(
            { { "ID_MODELO_BEM", FieldType::Float }, { "DESCRICAO", FieldType::String, 20 } },
            daMarca ? std::vector<Row> { { 31.0, QStringLiteral("GA-30") } } : std::vector<Row> {});
    });
    // The aggregate is itself an asset and is read with the same statement as the existing asset
    // of a return from repair.
    db.server.addResult(QStringLiteral("^SELECT /\\*PRG #1757\\*/ B\\.ID_BEM, B\\.DESCRICAO"),
        { { "ID_BEM", FieldType::Float }, { "DESCRICAO", FieldType::String, 60 } },
        { { 77.0, QStringLiteral("LINHA DE ABATE") } });
    altera([&](Form& f) {
        PaginaPatrimonioItem& p = f.PatrimonioItem;
        ui::person::fill(p.DBEditMarcaBem, QStringLiteral("30"));
        ui::person::fill(p.DBEditModeloBem, QStringLiteral("310"));
        ui::person::press(p.DBEditModeloBem, QStringLiteral("Tab"));
        EXPECT_EQ(campo("ID_MARCA_BEM")->AsFloat(), 3);
        EXPECT_EQ(campo("DESC_MARCA_BEM")->AsString(), QStringLiteral("ATLAS"));
        EXPECT_EQ(campo("ID_MODELO_BEM")->AsFloat(), 31) << "the model within the item's brand";
        EXPECT_EQ(campo("DESC_MODELO_BEM")->AsString(), QStringLiteral("GA-30"));
        ASSERT_TRUE(f.TabAgregado.TabVisible()) << "an acquisition of one unit";
        ui::person::choose(f.PageControlBem, f.TabAgregado);
        ui::person::fill(p.DBEditAgregado, QStringLiteral("1200"));
        ui::person::press(p.DBEditAgregado, QStringLiteral("Tab"));
        EXPECT_EQ(campo("ID_AGREGADO")->AsFloat(), 77);
        EXPECT_EQ(campo("DESC_AGREGADO")->AsString(), QStringLiteral("LINHA DE ABATE"));
        campo("CODIGO_AGREGADO")->Clear();
        // The code was emptied through the field and not by typing, so the exit handler is called
        // directly. An empty code has to clear the key and the description too, or the item would
        // stay tied to the former aggregate.
        p.DBEditAgregadoExit(&p.DBEditAgregado);
        EXPECT_TRUE(campo("ID_AGREGADO")->IsNull());
        EXPECT_TRUE(campo("DESC_AGREGADO")->IsNull());
        sai(f, ui::mrNo);
    });
}

// ---- The cost-object split

TEST_F(Patrimonio, TheSplitRefusesASumAboveThePurchaseQuantityAndAsksAtTheClose)
{
    // The split starts empty, both as rows and in the database's own list, while the item already
    // has the five assets 91 to 95.
    db.localizacao().rows().clear();
    db.locais.clear();
    db.bens = { 91, 92, 93, 94, 95 };
    altera([&](Form& f) {
        PaginaLocalizacaoBens& l = f.LocalizacaoBens;
        ui::person::click(l.B_AdicionaObjetoCusto);
        EXPECT_EQ(db.enviados(QStringLiteral("^UPDATE NORVA_MAT\\.ITEM_ENTRADA ")).size(), 1u)
            << "the item first";
        // The new row comes with its own key and with the item's key filled in before anything is
        // typed.
        EXPECT_EQ(l.Q_Localizacao_Bem.FieldByName(QStringLiteral("ID_LOCALIZACAO_BEM"))->AsFloat(), 501);
        EXPECT_EQ(l.Q_Localizacao_Bem.FieldByName(QStringLiteral("SEQUENCIAL_ITEM_ENTRADA"))->AsFloat(), 11);
        l.Q_Localizacao_Bem.FieldByName(QStringLiteral("CODIGO_OBJETO_CUSTO"))
            ->SetAsString(QStringLiteral("OC-1"));
        EXPECT_EQ(l.Q_Localizacao_Bem.FieldByName(QStringLiteral("DESCRICAO"))->AsString(),
            QStringLiteral("FRIGORÍFICO"));
        l.Q_Localizacao_Bem.FieldByName(QStringLiteral("QUANTIDADE"))->SetAsFloat(4);
        l.Q_Localizacao_Bem.Post();
        ui::person::click(l.B_AdicionaObjetoCusto);
        l.Q_Localizacao_Bem.FieldByName(QStringLiteral("CODIGO_OBJETO_CUSTO"))
            ->SetAsString(QStringLiteral("OC-9"));
        EXPECT_TRUE(l.Q_Localizacao_Bem.FieldByName(QStringLiteral("DESCRICAO"))->AsString().isEmpty())
            << "an inactive cost object has no description";
        l.Q_Localizacao_Bem.FieldByName(QStringLiteral("CODIGO_OBJETO_CUSTO"))
            ->SetAsString(QStringLiteral("OC-2"));
        l.Q_Localizacao_Bem.FieldByName(QStringLiteral("QUANTIDADE"))->SetAsFloat(4);
        host.expectMessage(
            QStringLiteral(
                "A soma das quantidades não poderá ultrapassar a quantidade Compra do Item da Nota! "),
            ui::mrOk, ui::mtError);
        // The second row brings the sum to 4 + 4 = 8 against a purchase quantity of 5. The error
        // is shown, but the row has been stored by then and stays, so the mismatch comes up again
        // at the close.
        l.Q_Localizacao_Bem.Post();
        EXPECT_EQ(l.qtde_objeto, Decimal(8));
        EXPECT_EQ(db.localizacao().rowCount(), 2) << "nothing is undone";
        // The close first asks about the sum and then, through sai, whether to save. The messages
        // are announced in that order.
        host.expectMessage(
            QStringLiteral("A soma das quantidades informada na aba Patrimônio->Localização->Objeto "
                           "Custo deverá ser igual a quantidade Compra do Item da Nota! Deseja continuar?"),
            ui::mrYes, ui::mtConfirmation);
        // The assets take the split's cost objects with the item's save.
        db.server.clearLog();
        sai(f, ui::mrYes);
    });
    QStringList objetos;
    for (const auto& e : db.enviados(QStringLiteral("^UPDATE NORVA_FIS\\.BEM SET CODIGO_OBJETO_CUSTO")))
        objetos << e.params[0].value.toString();
    // The assets are handed out in the order of the split: OC-1 takes its four, and OC-2 gets the
    // one that is left although its row says 4. There is no sixth asset to look for.
    EXPECT_EQ(objetos, QStringList({ "OC-1", "OC-1", "OC-1", "OC-1", "OC-2" }));
}

TEST_F(Patrimonio, TheSplitsLookupAndDeleteWorkOnTheFocusedRow)
{
    altera([&](Form& f) {
        PaginaLocalizacaoBens& l = f.LocalizacaoBens;
        ASSERT_EQ(l.Q_Localizacao_Bem.RecordCount(), 1);
        db.server.addResult(QStringLiteral("FROM NORVA_GER\\.OBJETO_CUSTO O WHERE O\\.ATIVO = 1"),
            { { "Objeto Custo", FieldType::String, 20 }, { "Código", FieldType::String, 20 } },
            { { QStringLiteral("DESOSSA"), QStringLiteral("OC-2") } });
        // The search form opens inside the click on the cell button, so its steps are registered
        // before that click.
        host.expectForm(QStringLiteral("TF_PesquisaGlobal2"), [&](ui::Form&) {
            EXPECT_EQ(pesquisa.Query.RecordCount(), 1);
            ui::person::click(pesquisa.B_OK);
        });
        l.view_ObjetoCusto.clickCellButton(0, &l.view_ObjetoCustoCODIGO_OBJETO_CUSTO);
        EXPECT_EQ(l.Q_Localizacao_Bem.FieldByName(QStringLiteral("CODIGO_OBJETO_CUSTO"))->AsString(), "OC-2");
        EXPECT_EQ(l.Q_Localizacao_Bem.FieldByName(QStringLiteral("DESCRICAO"))->AsString(), "DESOSSA");
        l.Q_Localizacao_Bem.Post();
        // The choice is only in the dataset until the Post; the table is checked after it.
        EXPECT_EQ(db.localizacao().value(0, QStringLiteral("CODIGO_OBJETO_CUSTO")).toString(), "OC-2");
        // Answering no keeps the row. The second question, answered yes, removes it from the
        // database at once, without the item's save.
        host.expectMessage(QStringLiteral("Deseja excluir registro?"), ui::mrNo, ui::mtConfirmation);
        ui::person::click(l.B_ExcluiObjetoCusto);
        EXPECT_EQ(db.localizacao().rowCount(), 1);
        host.expectMessage(QStringLiteral("Deseja excluir registro?"), ui::mrYes, ui::mtConfirmation);
        ui::person::click(l.B_ExcluiObjetoCusto);
        EXPECT_EQ(db.localizacao().rowCount(), 0);
        // With the only row deleted the sum is 0 against 5. Answering no keeps the form open, and
        // answering yes goes on to the question about unsaved changes.
        host.expectMessage(
            QStringLiteral("A soma das quantidades informada na aba Patrimônio->Localização->Objeto "
                           "Custo deverá ser igual a quantidade Compra do Item da Nota! Deseja continuar?"),
            ui::mrNo, ui::mtConfirmation);
        ui::person::click(f.B_Sair);
        EXPECT_FALSE(f.closedModal());
        host.expectMessage(
            QStringLiteral("A soma das quantidades informada na aba Patrimônio->Localização->Objeto "
                           "Custo deverá ser igual a quantidade Compra do Item da Nota! Deseja continuar?"),
            ui::mrYes, ui::mtConfirmation);
        sai(f, ui::mrNo);
    });
}

// ---- The CIAP instalments

constexpr QStringView kVerifique = u"\r\nPor favor, verifique na aba CIAP dentro da aba Patrimônio!";

// The credit is entered per unit. 480 over 48 instalments gives 10 each, and the depreciation base
// falls from the unit cost of 1380 to 1380 - 480 = 900.
TEST_F(Patrimonio, AnAcquisitionCreditsFortyEightInstalmentsOfTheCredit)
{
    altera([&](Form& f) {
        PaginaCiapItem& c = f.CiapItem;
        ui::person::click(c.cbGerarCiap);
        EXPECT_EQ(campo("GERAR_CIAP_BEM")->AsFloat(), 1);
        EXPECT_EQ(campo("NUMERO_PARCELA_CIAP_BEM")->AsFloat(), 48);
        // The number is fixed for an acquisition, so there is nothing to choose.
        EXPECT_FALSE(c.cbNumeroParcela.Visible());
        EXPECT_EQ(campo("VALOR_BASE_DEPRECIACAO_BEM")->AsDecimal(), Decimal(1380))
            << "an empty base is computed";
        ui::person::fill(c.DBEditValorBaseCiap, QStringLiteral("480,00"));
        ui::person::press(c.DBEditValorBaseCiap, QStringLiteral("Tab"));
        EXPECT_EQ(campo("VALOR_ORIGINAL_CIAP_BEM")->AsDecimal(), Decimal(480));
        EXPECT_EQ(campo("VALOR_BASE_DEPRECIACAO_BEM")->AsDecimal(), Decimal(900))
            << "unit cost less the credit";
        ui::person::click(c.B_GerarParcelas);
        const auto chamadas = db.enviados(QStringLiteral("GERAR_PARCELA_ITEM_ENTRADA"));
        ASSERT_EQ(chamadas.size(), 1u);
        QStringList parametros;
        for (const db::BoundParam& p : chamadas.front().params)
            parametros << p.name + u'=' + Decimal::fromVariant(p.value)->toPlainString();
        // The package gets the number of instalments, the credit and the value of one instalment,
        // already divided by the form: 480 / 48 = 10.
        EXPECT_EQ(parametros,
            QStringList({ "SEQUENCIAL_ITEM_ENTRADA=11", "NUMERO_PARCELAS=48", "VALOR_CREDITO=480",
                "VALOR_PARCELA=10" }));
        // The grid is read again after the package has run and shows the rows it made.
        EXPECT_EQ(c.Q_CiapBem.RecordCount(), 48);
        EXPECT_EQ(c.view_Ciap.FooterSummaryText(0), QStringLiteral("R$ 480,000"));
        EXPECT_FALSE(c.view_CiapVALOR.Editing()) << "an acquisition's values are the package's";
        // The generation has saved the item, so the form closes without asking.
        saiSemPergunta(f);
    });
}

// A transfer takes over a credit that is already running, so the number of instalments is chosen
// and the values can be edited. The number stays empty when the box is ticked, and 48 is filled in
// only once a credit is typed without one.
TEST_F(Patrimonio, ATransferChoosesItsInstalmentsAndTheOriginalValue)
{
    db.operacaoPatrimonial = QStringLiteral("T");
    altera([&](Form& f) {
        PaginaCiapItem& c = f.CiapItem;
        ui::person::click(c.cbGerarCiap);
        EXPECT_TRUE(campo("NUMERO_PARCELA_CIAP_BEM")->IsNull());
        ui::person::fill(c.DBEditValorBaseCiap, QStringLiteral("120"));
        ui::person::press(c.DBEditValorBaseCiap, QStringLiteral("Tab"));
        EXPECT_EQ(campo("NUMERO_PARCELA_CIAP_BEM")->AsFloat(), 48) << "a credit without a number takes 48";
        EXPECT_EQ(campo("VALOR_ORIGINAL_CIAP_BEM")->AsDecimal(), Decimal(120));
        ui::person::choose(c.cbNumeroParcela, QStringLiteral("12"));
        EXPECT_EQ(campo("NUMERO_PARCELA_CIAP_BEM")->AsFloat(), 12);
        // The value of an instalment follows the chosen number: 120 / 12 = 10.
        EXPECT_EQ(c.ValorParcela(), Decimal(10));
        ui::person::press(c.cbNumeroParcela, QStringLiteral("Tab"));
        EXPECT_EQ(c.EditValorParcela.paintedText(), QStringLiteral("10,000"));
        EXPECT_TRUE(c.DBEditValorOriginalCiap.Enabled());
        // The original value had been copied from the credit of 120. Leaving the number field
        // clears it, because a transfer's original value can differ from the credit.
        EXPECT_EQ(campo("VALOR_ORIGINAL_CIAP_BEM")->AsDecimal(), Decimal())
            << "cleared for the person to type";
        ui::person::click(c.B_GerarParcelas);
        EXPECT_EQ(db.ciap().rowCount(), 12);
        EXPECT_TRUE(c.view_CiapVALOR.Editing());
        saiSemPergunta(f);
    });
}

// Showing the item sets up the same controls as ticking the box, but it must not put 48 in place
// of the stored 12 or delete instalments that exist.
TEST_F(Patrimonio, ShowingATransferKeepsItsNumberOfInstalments)
{
    db.operacaoPatrimonial = QStringLiteral("T");
    item({ { "GERAR_CIAP_BEM", 1.0 }, { "NUMERO_PARCELA_CIAP_BEM", 12.0 }, { "VALOR_BASE_CIAP_BEM", 120.0 },
        { "VALOR_ORIGINAL_CIAP_BEM", 200.0 } });
    // Twelve instalments of 10 add up to the credit of 120, so the close has no reason to stop.
    db.adicionaParcelas(11, std::vector<double>(12, 10.0));
    altera([&](Form& f) {
        EXPECT_EQ(campo("NUMERO_PARCELA_CIAP_BEM")->AsFloat(), 12);
        EXPECT_EQ(f.CiapItem.cbNumeroParcela.Text(), QStringLiteral("12"));
        EXPECT_TRUE(f.CiapItem.cbNumeroParcela.Visible());
        saiSemPergunta(f);
    });
    EXPECT_TRUE(db.enviados(QStringLiteral("ITEM_ENTRADA_BEM_CIAP C WHERE")).size() > 0);
    EXPECT_TRUE(db.enviados(QStringLiteral("^DELETE FROM NORVA_MAT\\.ITEM_ENTRADA_BEM_CIAP")).empty());
}

// The checks run in a fixed order, number, credit, price, and the first that fails ends the
// generation. Each step below mends one of them to reach the next.
TEST_F(Patrimonio, GenerationIsRefusedWithoutANumberACreditOrWithACreditNotBelowThePrice)
{
    db.operacaoPatrimonial = QStringLiteral("T");
    altera([&](Form& f) {
        PaginaCiapItem& c = f.CiapItem;
        ui::person::click(c.cbGerarCiap);
        host.expectMessage(
            QStringLiteral("O número de parcelas do CIAP deve ser informado. Por favor verifique!"), ui::mrOk,
            ui::mtError);
        ui::person::click(c.B_GerarParcelas);
        ui::person::choose(c.cbNumeroParcela, QStringLiteral("12"));
        host.expectMessage(
            QStringLiteral("O Valor Crédito do CIAP deve ser maior que zero. Por favor verifique!"), ui::mrOk,
            ui::mtError);
        ui::person::click(c.B_GerarParcelas);
        // The credit equals the unit price of 1500. Equality is refused too, since the credit has
        // to be below the price.
        ui::person::fill(c.DBEditValorBaseCiap, QStringLiteral("1500"));
        ui::person::press(c.DBEditValorBaseCiap, QStringLiteral("Tab"));
        host.expectMessage(
            QStringLiteral("ATENÇÃO! O valor ICMS unitário do CIAP 1.500,00 (Aba Patrimônio) deve ser "
                           "menor que o valor unitário do item 1.500,00"),
            ui::mrOk, ui::mtError);
        ui::person::click(c.B_GerarParcelas);
        EXPECT_TRUE(db.enviados(QStringLiteral("GERAR_PARCELA_ITEM_ENTRADA")).empty());
        EXPECT_TRUE(db.enviados(QStringLiteral("^UPDATE NORVA_MAT\\.ITEM_ENTRADA ")).empty())
            << "nothing saved";
        // Without instalments the item closes only once the box is unticked.
        ui::person::click(c.cbGerarCiap);
        saiSemPergunta(f);
    });
}

// Unticking does not wait for the item's save. The item's fields are reset in the form, while the
// instalments are deleted in the database straight away.
TEST_F(Patrimonio, UntickingTheBoxDeletesTheInstalmentsAtOnce)
{
    item(
        { { "GERAR_CIAP_BEM", 1.0 }, { "NUMERO_PARCELA_CIAP_BEM", 48.0 }, { "VALOR_BASE_CIAP_BEM", 480.0 } });
    db.adicionaParcelas(11, std::vector<double>(48, 10.0));
    altera([&](Form& f) {
        ui::person::click(f.CiapItem.cbGerarCiap);
        for (const char* nome : { "GERAR_CIAP_BEM", "VALOR_BASE_CIAP_BEM", "NUMERO_PARCELA_CIAP_BEM" })
            EXPECT_EQ(campo(nome)->AsFloat(), 0) << nome;
        EXPECT_EQ(db.ciap().rowCount(), 0);
        // The deletion is committed on its own, so answering no to the save question below does
        // not bring the instalments back.
        EXPECT_EQ(db.server.log().back().kind, db::scripted::LogEntry::Kind::Commit);
        EXPECT_FALSE(f.CiapItem.DBEditValorBaseCiap.Visible());
        sai(f, ui::mrNo);
    });
    EXPECT_EQ(db.ciap().rowCount(), 0) << "even though the item was then left unsaved";
}

TEST_F(Patrimonio, TheCloseWaitsForInstalmentsThatAgreeWithTheItem)
{
    item(
        { { "GERAR_CIAP_BEM", 1.0 }, { "NUMERO_PARCELA_CIAP_BEM", 48.0 }, { "VALOR_BASE_CIAP_BEM", 480.0 } });
    altera([&](Form& f) {
        host.expectMessage(QStringLiteral("As parcelas do CIAP não foram geradas. ") + kVerifique.toString(),
            ui::mrOk, ui::mtInformation);
        ui::person::click(f.B_Sair);
        EXPECT_FALSE(f.closedModal());
        // These rows go straight into the database and the close still notices them, so its check
        // reads them there and does not rely on the grid. They add up to 470 + 9.995 = 479.995.
        db.adicionaParcelas(11, std::vector<double>(47, 10.0));
        db.adicionaParcelas(11, { 9.995 });
        // Both amounts print as 480,00 because the message rounds them, but the comparison is
        // exact and half a cent is enough to keep the form open.
        host.expectMessage(
            QStringLiteral("A Soma das parcelas do CIAP (R$ 480,00) não confere com o valor do Crédito "
                           "(R$ 480,00). \r\nPor favor, verifique os valores na aba CIAP dentro da aba "
                           "Patrimônio!"),
            ui::mrOk, ui::mtInformation);
        ui::person::click(f.B_Sair);
        EXPECT_FALSE(f.closedModal());
        // Generating again replaces the rows that disagreed, so the close accepts them, and it
        // also saves the item.
        ui::person::click(f.CiapItem.B_GerarParcelas);
        saiSemPergunta(f);
    });
}

// With situation A the invoice can be changed and with F it is closed. The item and its
// instalments are the same in both passes, so every difference comes from the situation.
TEST_F(Patrimonio, AClosedInvoiceShowsATransfersInstalmentsReadOnly)
{
    db.operacaoPatrimonial = QStringLiteral("T");
    item(
        { { "GERAR_CIAP_BEM", 1.0 }, { "NUMERO_PARCELA_CIAP_BEM", 12.0 }, { "VALOR_BASE_CIAP_BEM", 120.0 } });
    db.adicionaParcelas(11, std::vector<double>(12, 10.0));
    for (const char* situacao : { "A", "F" }) {
        db.cabecalho("SITUACAO", QString::fromLatin1(situacao));
        altera([&](Form& f) {
            // The page is set in code and its change handler called directly, so that the entry
            // into the tab runs in the same way for the open and the closed invoice.
            f.PageControlBem.SetActivePage(&f.TabCIAP);
            f.PatrimonioItem.PageControlBemChange(&f.PageControlBem);
            EXPECT_EQ(f.CiapItem.view_CiapVALOR.Editing(), *situacao == 'A') << situacao;
            EXPECT_EQ(f.CiapItem.Q_CiapBem.RecordCount(), 12);
            EXPECT_EQ(f.PatrimonioItem.DBGridSeriePlaca.ReadOnly(), *situacao == 'F');
            EXPECT_EQ(f.CiapItem.B_GerarParcelas.Enabled(), *situacao == 'A') << "the show's lock stays";
            if (*situacao == 'A')
                saiSemPergunta(f);
            else
                ui::person::click(f.B_Sair);
        });
    }
    // Instalments that disagree cannot keep the item of a closed invoice open, as nothing can be changed.
    db.ciap().rows().pop_back();
    // The situation is still F from the last pass of the loop. Eleven instalments of 10 give 110
    // against a credit of 120, a difference that would hold an open invoice's item back.
    altera([&](Form& f) {
        ui::person::click(f.B_Sair);
        EXPECT_TRUE(f.closedModal());
    });
}

} // namespace
