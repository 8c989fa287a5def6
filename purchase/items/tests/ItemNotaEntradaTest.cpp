// The item form driven as a clerk does, over the invoice's item dataset: how it opens, lays itself
// out and locks, what it asks on closing and what it writes, and the material, stock room and
// quantity entry.

#include <functional>
#include <memory>

#include <QAbstractItemModel>
#include <QBrush>
#include <QTableView>

#include "framework/DialogosGlobais.h"
#include "platform/core/ScopedValue.h"
#include "platform/ui/Application.h"
#include "platform/ui/Person.h"
#include "platform/ui/ScriptedHost.h"
#include "purchase/items/U_Nota_Entrada_Detalhe_Item_Novo.h"
#include "purchase/items/tests/ServidorItem.h"
#include "testing/Captions.h"

#include <gtest/gtest.h>

namespace {

using namespace itens_teste;
using Form = TF_Nota_Entrada_Detalhe_Item_Novo;

constexpr QStringView kPergunta = u"Dados alterados. Deseja gravar o registro?";

class ItemNota : public ::testing::Test {
protected:
    ItemNota()
    {
        host.onFailure = [](const QString& failure) { ADD_FAILURE() << failure.toStdString(); };
        db.materiais[700] = { QStringLiteral("FILTRO DE ÓLEO") };
        db.materiais[700].almoxarifado = 5;
        db.estoques = { { 5, 700, 3.0, QStringLiteral("CENTRAL") } };
        db.adicionaItem({ { "SEQUENCIAL_ITEM_ENTRADA", 11.0 }, { "SEQUENCIAL_NOTA_ENTRADA", 1.0 },
            { "CODIGO_MATERIAL", 700.0 }, { "NOME_MATERIAL", QStringLiteral("FILTRO DE ÓLEO") },
            { "CODIGO_ALMOXARIFADO", 5.0 }, { "CODIGO_EMPRESA", 3.0 }, { "QUANTIDADE_CONVERSAO", 5.0 },
            { "QUANTIDADE_UND", 60.0 }, { "CODIGO_UNIDADE_MEDIDA", QStringLiteral("CX") },
            { "UTILIZA_LOTE_VALIDADE", QStringLiteral("N") }, { "APLICACAO_DIRETA", 0.0 } });
        form = std::make_unique<Form>(nullptr, db, db.DS_Item_Entrada);
    }

    ~ItemNota() override
    {
        form.reset();
        EXPECT_TRUE(host.pending().isEmpty()) << host.pending().join(u'\n').toStdString();
    }

    void novo(const std::function<void(Form&)>& play)
    {
        host.expectForm(QStringLiteral("TF_Nota_Entrada_Detalhe_Item_Novo"),
            [play](ui::Form& f) { play(static_cast<Form&>(f)); });
        form->NovoRegistro(db.Q_Item_Entrada);
    }

    void altera(const std::function<void(Form&)>& play)
    {
        db.Q_Item_Entrada.First();
        host.expectForm(QStringLiteral("TF_Nota_Entrada_Detalhe_Item_Novo"),
            [play](ui::Form& f) { play(static_cast<Form&>(f)); });
        form->AlteraRegistro(db.Q_Item_Entrada);
    }

    // Leaves the form with nothing changed: nothing is asked.
    void saiSemPergunta(Form& f) { ui::person::click(f.B_Sair); }

    // Leaves the form, answering the save question.
    void sai(Form& f, int resposta)
    {
        host.expectMessage(kPergunta.toString(), resposta, ui::mtConfirmation);
        ui::person::click(f.B_Sair);
    }

    double item(const char* campo) const
    {
        return db.Q_Item_Entrada.FieldByName(QString::fromLatin1(campo))->AsFloat();
    }

    ServidorItem db;
    ui::ScriptedHost host;
    ui::ScopedExceptionHandler tratador { [](const std::exception& error) {
        ui::MessageDlg(QString::fromUtf8(error.what()), ui::mtError, ui::mbOK);
    } };
    std::unique_ptr<Form> form;
};

TEST_F(ItemNota, NovoRegistroOpensTheFormOnANewRowWithTheMaterialFocusedAndNoSupplierCodeLeftOver)
{
    form->Edit1.SetText(QStringLiteral("FORN-77"));
    QVariant materialAoCancelar = QStringLiteral("<não cancelado>");
    db.Q_Item_Entrada.BeforeCancel = [&](db::Dataset& d) {
        materialAoCancelar = d.FieldByName(QStringLiteral("CODIGO_MATERIAL"))->Value();
    };
    novo([&](Form& f) {
        EXPECT_EQ(f.Caption(), QStringLiteral("Detalhes Item Entrada"));
        EXPECT_EQ(db.Q_Item_Entrada.State(), db::DataSetState::Insert);
        EXPECT_EQ(f.ActiveControl(), &f.DBEdit1);
        EXPECT_TRUE(f.Edit1.Text().isEmpty());
        // Tabbing through the supplier's code of the new item replaces nothing.
        ui::person::focus(f.Edit1);
        ui::person::fill(f.DBEdit1, QStringLiteral("700"));
        // No on a new row clears its material before the row is discarded.
        sai(f, ui::mrNo);
    });
    EXPECT_TRUE(materialAoCancelar.isNull()) << materialAoCancelar.toString().toStdString();
    EXPECT_EQ(db.Q_Item_Entrada.State(), db::DataSetState::Browse);
    EXPECT_TRUE(db.enviados(QStringLiteral("^INSERT INTO NORVA_MAT\\.ITEM_ENTRADA")).empty());
}

TEST_F(ItemNota, CancelKeepsTheFormAndTheRowAndYesSavesTheItem)
{
    novo([&](Form& f) {
        ui::person::fill(f.DBEdit1, QStringLiteral("700"));
        sai(f, ui::mrCancel);
        EXPECT_FALSE(f.closedModal());
        EXPECT_EQ(db.Q_Item_Entrada.State(), db::DataSetState::Insert);
        EXPECT_EQ(item("CODIGO_MATERIAL"), 700);
        sai(f, ui::mrYes);
        EXPECT_TRUE(f.closedModal());
    });
    EXPECT_EQ(db.enviados(QStringLiteral("^INSERT INTO NORVA_MAT\\.ITEM_ENTRADA")).size(), 1u);
    EXPECT_EQ(item("CODIGO_ALMOXARIFADO"), 5) << "the material's own stock room of the company";
}

TEST_F(ItemNota, TheHeightFollowsTheLowerPagesAndTheFormStaysOnTheScreen)
{
    core::ScopedValue tela(TelaItemNotaEntrada(), std::optional<QSize>(QSize(1280, 800)));
    novo([&](Form& f) {
        EXPECT_EQ(f.Height(), 515);
        // No strip of a hidden lower page shows under the values.
        EXPECT_FALSE(f.PageControl1.Visible());
        f.SetLeft(1000);
        f.SetTop(-20);
        f.WMMove();
        EXPECT_EQ(f.Left(), 1280 - f.Width());
        EXPECT_EQ(f.Top(), 0);
        saiSemPergunta(f);
    });
    db.Q_Item_Entrada.First();
    db.Q_Item_Entrada.Edit();
    db.Q_Item_Entrada.FieldByName(QStringLiteral("UTILIZA_LOTE_VALIDADE"))->SetAsString(QStringLiteral("S"));
    db.Q_Item_Entrada.Post();
    db.totalLote = 60;
    altera([&](Form& f) {
        EXPECT_TRUE(f.TabLote.TabVisible());
        EXPECT_EQ(f.Height(), 742);
        EXPECT_TRUE(f.PageControl1.Visible());
        f.SetTop(500);
        f.AjustaForm();
        EXPECT_EQ(f.Top(), 800 - 742 - 30);
        sai(f, ui::mrNo);
    });
}

TEST_F(ItemNota, ALotTotalOtherThanTheStockQuantityKeepsTheFormOpen)
{
    db.Q_Item_Entrada.First();
    db.Q_Item_Entrada.Edit();
    db.Q_Item_Entrada.FieldByName(QStringLiteral("UTILIZA_LOTE_VALIDADE"))->SetAsString(QStringLiteral("S"));
    db.Q_Item_Entrada.Post();
    db.totalLote = 59.999;
    altera([&](Form& f) {
        host.expectMessage(
            QStringLiteral("Quantidade da Nota divergente da Quantidade do Lote!"), ui::mrOk, ui::mtError);
        ui::person::click(f.B_Sair);
        EXPECT_FALSE(f.closedModal());
        db.totalLote = 60;
        sai(f, ui::mrNo);
    });
}

TEST_F(ItemNota, CountryFiftyEightSixtyShowsOnlyTheIvaTaxPageAndAForeignCompanyNoTaxGroup)
{
    db.paisEmpresa = 5860;
    novo([&](Form& f) {
        std::vector<ui::TabSheet*> visiveis;
        for (int i = 0; i < f.PageControlImpostos.PageCount(); ++i)
            if (f.PageControlImpostos.Pages(i)->TabVisible())
                visiveis.push_back(f.PageControlImpostos.Pages(i));
        ASSERT_EQ(visiveis.size(), 1u);
        EXPECT_EQ(visiveis.front(), &f.TabIVA);
        EXPECT_EQ(f.PageControlImpostos.ActivePage(), &f.TabIVA);
        EXPECT_FALSE(f.cbIcms.Visible());
        EXPECT_EQ(f.GroupEstoque.Height(), 45);
        saiSemPergunta(f);
    });
    db.paisEmpresa = 55;
    db.cabecalho("CODIGO_PAIS", 600.0);
    novo([&](Form& f) {
        EXPECT_FALSE(f.GroupTributacao.Visible());
        EXPECT_TRUE(f.TabICMS.TabVisible());
        EXPECT_EQ(f.PageControlImpostos.ActivePage(), &f.TabICMS);
        saiSemPergunta(f);
    });
}

TEST_F(ItemNota, AClosedInvoiceDisablesNovoAndGravaAndSairDiscardsWhatWasWritten)
{
    db.cabecalho("SITUACAO", QStringLiteral("F"));
    altera([&](Form& f) {
        for (ui::Control* c : { static_cast<ui::Control*>(&f.B_Novo), static_cast<ui::Control*>(&f.B_Grava) })
            EXPECT_FALSE(c->Enabled()) << c->Name().toStdString();
        EXPECT_FALSE(f.Novo1.Enabled());
        EXPECT_FALSE(f.Grava1.Enabled());
        EXPECT_TRUE(f.DBEdit13.ReadOnly());
        db.Q_Item_Entrada.FieldByName(QStringLiteral("DETALHES"))->SetAsString(QStringLiteral("escrito"));
        ui::person::click(f.B_Sair);
        EXPECT_TRUE(f.closedModal());
    });
    EXPECT_TRUE(db.enviados(QStringLiteral("^UPDATE NORVA_MAT\\.ITEM_ENTRADA")).empty());
    EXPECT_TRUE(db.Q_Item_Entrada.FieldByName(QStringLiteral("DETALHES"))->AsString().isEmpty());
}

TEST_F(ItemNota, TheAssetsTakeTheirLocationsCostObjectsAtTheCloseOfAnItemNotDiscarded)
{
    db.controlePatrimonial = 1;
    db.operacaoPatrimonial = QStringLiteral("A");
    db.locais
        = { { QStringLiteral("OC-1"), 2 }, { QStringLiteral("OC-2"), 1 }, { QStringLiteral("OC-3"), 1 } };
    db.bens = { 91, 92, 93, 94 };
    db.server.addResult(QStringLiteral("FROM NORVA_FIS\\.LOCALIZACAO_BEM L, NORVA_GER\\.OBJETO_CUSTO O"),
        { { "CODIGO_OBJETO_CUSTO", FieldType::String, 20 }, { "QUANTIDADE", FieldType::Float } }, {});
    db.server.addResult(
        QStringLiteral("FROM NORVA_MAT\\.ITEM_ENTRADA_BEM S"), { { "SEQ", FieldType::Float } }, {});
    const QString somaDiferente = QStringLiteral(
        "A soma das quantidades informada na aba Patrimônio->Localização->Objeto Custo deverá ser igual a "
        "quantidade Compra do Item da Nota! Deseja continuar?");
    altera([&](Form& f) {
        EXPECT_TRUE(f.TabObjetoCusto.TabVisible());
        EXPECT_FALSE(f.TabAgregado.TabVisible()) << "purchase quantity 5";
        host.expectMessage(somaDiferente, ui::mrNo, ui::mtConfirmation);
        ui::person::click(f.B_Sair);
        EXPECT_FALSE(f.closedModal());
        // Nothing changed: the close asks nothing more.
        host.expectMessage(somaDiferente, ui::mrYes, ui::mtConfirmation);
        saiSemPergunta(f);
    });
    EXPECT_TRUE(db.enviados(QStringLiteral("^UPDATE NORVA_FIS\\.BEM")).empty())
        << "nothing saved, nothing handed";

    altera([&](Form& f) {
        ui::person::fill(f.DBEdit13, QStringLiteral("4"));
        ui::person::press(f.DBEdit13, QStringLiteral("Tab"));
        sai(f, ui::mrYes);
    });
    QStringList ordem;
    for (const auto& e : db.server.log())
        if (e.kind != db::scripted::LogEntry::Kind::Statement)
            ordem << e.line();
        else if (e.text.startsWith(QLatin1String("UPDATE NORVA_FIS.BEM")))
            ordem << e.params[0].value.toString();
    // After the item's save, in a transaction of their own.
    EXPECT_EQ(ordem,
        QStringList({ "START TRANSACTION", "COMMIT", "START TRANSACTION", "OC-1", "OC-1", "OC-2", "OC-3",
            "COMMIT" }));
}

TEST_F(ItemNota, AnUnknownMaterialCodeIsRefusedAndKeepsTheFocus)
{
    novo([&](Form& f) {
        ui::person::fill(f.DBEdit1, QStringLiteral("999"));
        host.expectMessage(
            QStringLiteral("Código Informado não é um material cadastrado!"), ui::mrOk, ui::mtError);
        ui::person::press(f.DBEdit1, QStringLiteral("Tab"));
        EXPECT_EQ(f.ActiveControl(), &f.DBEdit1);
        sai(f, ui::mrNo);
    });
}

TEST_F(ItemNota, ANewMaterialTakesItsNameUnitAndTheLowestActiveStockRoomOfTheCompany)
{
    db.materiais[700].almoxarifado = 9;
    db.estoques
        = { { 9, 700, 4.0, QStringLiteral("OUTRA EMPRESA") }, { 8, 700, 3.0, QStringLiteral("EXPEDIÇÃO") },
              { 7, 700, 3.0, QStringLiteral("CENTRAL") }, { 6, 700, 3.0, QStringLiteral("INATIVO"), 0 } };
    db.materiais[702] = { QStringLiteral("SEM ALMOXARIFADO") };
    novo([&](Form& f) {
        ui::person::fill(f.DBEdit1, QStringLiteral("700"));
        ui::person::press(f.DBEdit1, QStringLiteral("Tab"));
        EXPECT_EQ(item("CODIGO_ALMOXARIFADO"), 7);
        EXPECT_EQ(f.DBText3.Caption(), QStringLiteral("CENTRAL"));
        EXPECT_EQ(f.DBEditNomeMaterial.Text(), QStringLiteral("FILTRO DE ÓLEO"));
        EXPECT_EQ(db.Q_Item_Entrada.FieldByName(QStringLiteral("UNIDADE_ENTRADA"))->AsString(),
            QStringLiteral("UN"));
        EXPECT_EQ(db.Q_Item_Entrada.FieldByName(QStringLiteral("CODIGO_UNIDADE_MEDIDA"))->AsString(),
            QStringLiteral("UN"));

        host.expectMessage(QStringLiteral("Este material não possui almoxarifado !"), ui::mrOk, ui::mtError);
        ui::person::fill(f.DBEdit1, QStringLiteral("702"));
        ui::person::press(f.DBEdit1, QStringLiteral("Tab"));
        EXPECT_EQ(f.ActiveControl(), &f.DBEdit1);
        sai(f, ui::mrNo);
    });
}

TEST_F(ItemNota, ANewPurchaseQuantityGivesTheStockQuantityByTheFactorAndUnticksTheReleaseBoxes)
{
    db.Q_Item_Entrada.First();
    db.Q_Item_Entrada.Edit();
    // Taxed situations and an ISS base and rate: the values may stay released.
    const std::pair<const char*, QVariant> tributacao[]
        = { { "CODIGO_SITUACAO_TRIBUTARIA", QStringLiteral("000") },
              { "SITUACAO_TRIBUTARIA_IPI", QStringLiteral("50") },
              { "SITUACAO_TRIBUTARIA_PIS", QStringLiteral("50") }, { "BASE_CALCULO_ISS", 100.0 },
              { "ALIQUOTA_ISS", 5.0 } };
    for (const auto& [n, v] : tributacao)
        db.Q_Item_Entrada.FieldByName(QString::fromLatin1(n))->SetValue(v);
    for (const char* n :
        { "TRIBUTACAO_ALTERADA_MANUAL", "LIBERADO_VALOR_ICMS_NFE1", "LIBERADO_VALOR_IPI_NFE1",
            "LIBERADO_VALOR_PIS_NFE1", "LIBERADO_VALOR_COFINS_NFE1", "LIBERADO_VALOR_ISS1" })
        db.Q_Item_Entrada.FieldByName(QString::fromLatin1(n))->SetAsFloat(1);
    db.Q_Item_Entrada.Post();
    altera([&](Form& f) {
        const std::vector<ui::DBCheckBox*> caixas { &f.chkLiberadaBaseICMS, &f.chkLiberadoICMS,
            &f.chkLiberadoIPI, &f.chkLiberadoPIS, &f.chkLiberadoCOFINS, &f.chkLiberadoISS };
        // Left unchanged, the quantity keeps the released values.
        ui::person::focus(f.DBEdit13);
        ui::person::press(f.DBEdit13, QStringLiteral("Tab"));
        for (ui::DBCheckBox* c : caixas)
            EXPECT_TRUE(c->Checked()) << c->Name().toStdString();

        ui::person::fill(f.DBEdit13, QStringLiteral("10"));
        ui::person::press(f.DBEdit13, QStringLiteral("Tab"));
        EXPECT_EQ(
            db.Q_Item_Entrada.FieldByName(QStringLiteral("QUANTIDADE_UND"))->AsDecimal(), text::Decimal(120));
        for (ui::DBCheckBox* c : caixas)
            EXPECT_FALSE(c->Checked()) << c->Name().toStdString();
        sai(f, ui::mrNo);
    });
}

TEST_F(ItemNota, DirectApplicationIsRefusedForAProductAndTakenAsDefaultForAMaterialWithoutOrder)
{
    db.materiais[700].tipo = QStringLiteral("P");
    altera([&](Form& f) {
        host.expectMessage(
            QStringLiteral("ATENÇÃO! Não é possível selecionar a opção Aplicação Direta pois se trata "
                           "de um produto e Aplicação Direta somente é permitido para Material e "
                           "Serviço. Por favor verifique."),
            ui::mrOk, ui::mtError);
        ui::person::click(f.cbTipoAplicacao);
        EXPECT_FALSE(f.cbTipoAplicacao.Checked());
        EXPECT_EQ(item("APLICACAO_DIRETA"), 0);
        sai(f, ui::mrNo);
    });

    db.materiais[700].tipo = QStringLiteral("M");
    db.materiais[700].aplicacaoDireta = 1;
    altera([&](Form& f) {
        EXPECT_TRUE(f.cbTipoAplicacao.Checked());
        EXPECT_FALSE(f.cbTipoAplicacao.Enabled());
        saiSemPergunta(f);
    });
    db.ordemCompra = true;
    altera([&](Form& f) {
        EXPECT_FALSE(f.cbTipoAplicacao.Checked()) << "a delivered order of the material leaves it as it is";
        saiSemPergunta(f);
    });
}

} // namespace

namespace {

TEST_F(ItemNota, NovoStoresTheItemAndStartsAnEmptyOneOnTheMaterial)
{
    novo([&](Form& f) {
        ui::person::fill(f.DBEdit1, QStringLiteral("700"));
        ui::person::press(f.DBEdit1, QStringLiteral("Tab"));
        ui::person::click(f.B_Novo);
        EXPECT_EQ(db.enviados(QStringLiteral("^INSERT INTO NORVA_MAT\\.ITEM_ENTRADA")).size(), 1u);
        EXPECT_EQ(db.Q_Item_Entrada.State(), db::DataSetState::Insert);
        EXPECT_TRUE(db.Q_Item_Entrada.FieldByName(QStringLiteral("CODIGO_MATERIAL"))->IsNull());
        EXPECT_TRUE(f.DBEdit1.Enabled());
        EXPECT_EQ(f.ActiveControl(), &f.DBEdit1);
        EXPECT_FALSE(f.Novo);
        saiSemPergunta(f);
    });
}

TEST_F(ItemNota, TheSuppliersCodeFillsTheMaterialAndItsStockRoomAndAnUnknownOneIsRefused)
{
    db.server.addHandler(
        QStringLiteral("FROM NORVA_MAT\\.MATERIAL_FORNECEDOR MF, NORVA_MAT\\.MATERIAL M"), [](Call& c) {
            std::vector<Row> linhas;
            if (c.value(QStringLiteral("CODIGO_MATERIAL_FORNECEDOR")).toString() == QLatin1String("FORN-77")
                && c.value(QStringLiteral("CODIGO_FORNECEDOR")).toDouble() == 501)
                linhas.push_back({ 700.0, QStringLiteral("FILTRO DE ÓLEO"), QStringLiteral("UN") });
            return Answer::result(
                { { "CODIGO_MATERIAL", FieldType::Float }, { "NOME", FieldType::String, 60 },
                    { "CODIGO_UNIDADE_MEDIDA", FieldType::String, 6 } },
                linhas);
        });
    db.server.addResult(QStringLiteral("^SELECT CODIGO_UNIDADE_MEDIDA FROM NORVA_MAT\\.MATERIAL WHERE"),
        { { "CODIGO_UNIDADE_MEDIDA", FieldType::String, 6 } }, { { QStringLiteral("UN") } });
    db.server.addResult(QStringLiteral("^SELECT DESCRICAO FROM NORVA_MAT\\.UNIDADE_MEDIDA WHERE"),
        { { "DESCRICAO", FieldType::String, 30 } }, { { QStringLiteral("UNIDADE") } });
    db.server.addResult(QStringLiteral("^SELECT M\\.CODIGO_ALMOXARIFADO FROM NORVA_MAT\\.MATERIAL M"),
        { { "CODIGO_ALMOXARIFADO", FieldType::Float } }, { { 5.0 } });
    novo([&](Form& f) {
        host.expectMessage(
            QStringLiteral("Código Material Fornecedor não Cadastrado !"), ui::mrOk, ui::mtError);
        ui::person::fill(f.Edit1, QStringLiteral("FORN-00"));
        ui::person::press(f.Edit1, QStringLiteral("Tab"));
        EXPECT_TRUE(db.Q_Item_Entrada.FieldByName(QStringLiteral("CODIGO_MATERIAL"))->IsNull());

        ui::person::fill(f.Edit1, QStringLiteral("FORN-77"));
        ui::person::press(f.Edit1, QStringLiteral("Tab"));
        EXPECT_EQ(item("CODIGO_MATERIAL"), 700);
        EXPECT_EQ(item("CODIGO_ALMOXARIFADO"), 5);
        EXPECT_EQ(db.Q_Item_Entrada.FieldByName(QStringLiteral("CODIGO_MATERIAL_FORNECEDOR"))->AsString(),
            QStringLiteral("FORN-77"));
        EXPECT_EQ(db.Q_Item_Entrada.FieldByName(QStringLiteral("DESC_UNIDADE_ENTRADA"))->AsString(),
            QStringLiteral("UNIDADE"));
        EXPECT_EQ(f.ActiveControl(), &f.DBEdit13);
        sai(f, ui::mrNo);
    });
}

TEST_F(ItemNota, TheMaterialLookupOfTheSupplierBindsItsCodeInsteadOfWritingIt)
{
    TF_PesquisaGlobal2 pesquisa(nullptr);
    core::ScopedValue global(F_PesquisaGlobal2, &pesquisa);
    db.configuracao[QStringLiteral("UTILIZA_MATERIAL_FORNECEDOR")] = 1;
    db.server.addAffected(QStringLiteral("^(DELETE|INSERT INTO) NORVA\\.CLAUSULA_IN"), 1);
    db.server.addResult(QStringLiteral("NORVA_MAT\\.MATERIAL_FORNECEDOR MF"),
        { { "Nome", FieldType::String, 60 }, { "Código", FieldType::Float },
            { "Código Fornecedor", FieldType::String, 20 }, { "Código Produto", FieldType::String, 20 },
            { "Situação", FieldType::String, 20 } },
        {});
    novo([&](Form& f) {
        host.expectForm(QStringLiteral("TF_PesquisaGlobal2"), ui::mrCancel);
        ui::person::press(f.DBEdit1, QStringLiteral("F3"));
        EXPECT_TRUE(db.Q_Item_Entrada.FieldByName(QStringLiteral("CODIGO_MATERIAL"))->IsNull());
        saiSemPergunta(f);
    });
    const auto insercoes = db.enviados(QStringLiteral("^INSERT INTO NORVA\\.CLAUSULA_IN"));
    ASSERT_EQ(insercoes.size(), 1u);
    bool fornecedor = false;
    for (const db::BoundParam& p : insercoes.front().params)
        fornecedor = fornecedor || p.value.toDouble() == 501;
    EXPECT_TRUE(fornecedor);
    const auto pesquisas = db.enviados(QStringLiteral("NORVA_MAT\\.MATERIAL_FORNECEDOR MF"));
    ASSERT_FALSE(pesquisas.empty());
    EXPECT_FALSE(pesquisas.front().text.contains(QLatin1String("501")));
}

TEST_F(ItemNota, TheTaxLookupsBindTheirCfopCategoryAndNatureType)
{
    TF_PesquisaGlobal2 pesquisa(nullptr);
    core::ScopedValue global(F_PesquisaGlobal2, &pesquisa);
    struct Caso {
        const char* botao;
        void (Form::*clique)(ui::Component*);
        const char* padrao;
        const char* parametro;
        QVariant valor;
    };
    const Caso casos[] = {
        { "b_cfop", &Form::b_cfopClick, "FROM NORVA_MAT\\.NATUREZA_OPERACAO WHERE OPERACAO = 'E'", "pTipo",
            QStringLiteral("DE") },
        { "b_base_credito", &Form::b_base_creditoClick, "FROM NORVA_FIS\\.BASE_CREDITO_PIS_COFINS C", "pCFOP",
            1102.0 },
        { "b_tipo_credito", &Form::b_tipo_creditoClick, "FROM NORVA_FIS\\.TIPO_CREDITO_PIS_COFINS C", "pCFOP",
            1102.0 },
        { "btnTipoImposto", &Form::btnTipoImpostoClick,
            "FROM NORVA_FIS\\.TIPO_IMPOSTO T WHERE T\\.ENTRADA = 1", "pCategoria", 10.0 },
    };
    for (const Caso& c : casos)
        db.server.addResult(QString::fromLatin1(c.padrao),
            { { "Código", FieldType::Float }, { "Descrição", FieldType::String, 40 } }, {});
    altera([&](Form& f) {
        db.Q_Item_Entrada.FieldByName(QStringLiteral("CODIGO_NATUREZA_OPERACAO"))->SetAsFloat(1102);
        for (const Caso& c : casos) {
            host.expectForm(QStringLiteral("TF_PesquisaGlobal2"), ui::mrCancel);
            // The handlers run as the buttons' clicks would, whatever page the item shows.
            (f.*c.clique)(&f);
        }
        sai(f, ui::mrNo);
    });
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.botao);
        const auto pesquisas = db.enviados(QString::fromLatin1(c.padrao));
        ASSERT_FALSE(pesquisas.empty());
        ASSERT_EQ(pesquisas.front().params.size(), 1u) << pesquisas.front().line().toStdString();
        EXPECT_EQ(pesquisas.front().params[0].name, QString::fromLatin1(c.parametro));
        EXPECT_EQ(pesquisas.front().params[0].value, c.valor);
    }
}

TEST_F(ItemNota, TheMaterialLookupWritesBlockedMaterialsInRedOnlyWhileItIsOpen)
{
    TF_PesquisaGlobal2 pesquisa(nullptr);
    core::ScopedValue global(F_PesquisaGlobal2, &pesquisa);
    db.server.addResult(QStringLiteral("DECODE\\(M\\.SITUACAO"),
        { { "Nome", FieldType::String, 60 }, { "Código", FieldType::Float },
            { "Código Produto", FieldType::String, 20 }, { "Situação", FieldType::String, 20 } },
        { { QStringLiteral("FILTRO DE ÓLEO"), 700.0, QStringLiteral("P-1"), QStringLiteral("Desbloqueado") },
            { QStringLiteral("CORREIA"), 701.0, QStringLiteral("P-2"), QStringLiteral("Bloqueado") },
            { QStringLiteral("VELA"), 702.0, QStringLiteral("P-3"), QStringLiteral("Desbloqueado") } });
    novo([&](Form& f) {
        host.expectForm(QStringLiteral("TF_PesquisaGlobal2"), [&](ui::Form& dialogo) {
            const QAbstractItemModel* model = pesquisa.DBGrid1.view()->model();
            auto cor = [&](int row) {
                const QVariant foreground = model->data(model->index(row, 0), Qt::ForegroundRole);
                EXPECT_TRUE(foreground.canConvert<QBrush>()) << row;
                return foreground.value<QBrush>().color();
            };
            EXPECT_EQ(cor(1), ui::toQColor(ui::clRed));
            EXPECT_EQ(cor(2), ui::toQColor(pesquisa.DBGrid1.Font().Color()));
            dialogo.SetModalResult(ui::mrCancel);
        });
        ui::person::press(f.DBEdit1, QStringLiteral("F3"));
        EXPECT_FALSE(pesquisa.DBGrid1.OnDrawColumnCell);
        saiSemPergunta(f);
    });
}

TEST(CorGridPesquisa, TheFocusedSelectionIsWhiteABlockedMaterialRedAndAnyOtherCellTheGridsColour)
{
    using F = TF_Nota_Entrada_Detalhe_Item_Novo;
    EXPECT_EQ(F::CorGridPesquisa(true, true, QStringLiteral("Bloqueado"), ui::clBlack), ui::clWhite);
    EXPECT_EQ(F::CorGridPesquisa(true, false, QStringLiteral("Bloqueado"), ui::clBlack), ui::clRed);
    EXPECT_EQ(F::CorGridPesquisa(false, true, QStringLiteral("Bloqueado"), ui::clBlack), ui::clRed);
    EXPECT_EQ(F::CorGridPesquisa(false, false, QStringLiteral("Desbloqueado"), ui::clBlack), ui::clBlack);
}

} // namespace

namespace {

TEST_F(ItemNota, ChoosingATaxPageFocusesItsFirstFieldAndEnteringAFieldRemembersItsValue)
{
    db.tributacao.ipi[QStringLiteral("49")] = 2;
    db.Q_Item_Entrada.First();
    db.Q_Item_Entrada.Edit();
    db.Q_Item_Entrada.FieldByName(QStringLiteral("SITUACAO_TRIBUTARIA_IPI"))
        ->SetAsString(QStringLiteral("49"));
    db.Q_Item_Entrada.FieldByName(QStringLiteral("VALOR_DESCONTO_ITEM"))->SetAsFloat(7.5);
    db.Q_Item_Entrada.Post();
    altera([&](Form& f) {
        const std::pair<ui::TabSheet*, ui::Control*> paginas[] = { { &f.TabIPI, &f.DBEditSituacaoIPI },
            { &f.TabICMSST, &f.DBEditAliquotaST }, { &f.TabPISCOFINS, &f.DBEditSituacaoPIS },
            { &f.TabISS, &f.DBEditBaseISS }, { &f.TabICMS, &f.DBEditSituacaoICMS } };
        for (const auto& [pagina, campo] : paginas) {
            ui::person::choose(f.PageControlImpostos, *pagina);
            EXPECT_EQ(f.ActiveControl(), campo) << pagina->Caption().toStdString();
        }
        EXPECT_EQ(f.sitTribIPIOld, QStringLiteral("49"));
        ui::person::focus(f.DBEdit17);
        EXPECT_EQ(f.valorDescontoOld, 7.5);
        sai(f, ui::mrNo);
    });
}

} // namespace

namespace {

// Every page of the item a clerk reads captions each edit, shows its texts whole and lets no box
// hide another.
TEST_F(ItemNota, EveryPageCaptionsEveryBoxShowsItsTextsWholeAndOverlapsNone)
{
    altera([&](Form& f) {
        const auto confere = [](ui::PageControl& paginas, ui::TabSheet& pagina) {
            SCOPED_TRACE(pagina.Caption().toStdString());
            pagina.SetTabVisible(true); // the layout of pages this item does not show is read too
            pagina.SetEnabled(true);
            ui::person::choose(paginas, pagina);
            EXPECT_EQ(test::uncaptionedEdits(pagina).join(u' ').toStdString(), "");
            EXPECT_EQ(test::overlappingControls(pagina).join(u' ').toStdString(), "");
            EXPECT_EQ(test::cutTexts(pagina).join(u' ').toStdString(), "");
        };
        for (ui::TabSheet* pagina : { &f.TabICMS, &f.TabMonofasica, &f.TabICMSST, &f.TabIPI, &f.TabPISCOFINS,
                 &f.TabISS, &f.TabIVA, &f.TabDIFAL, &f.TabPrevidencia, &f.TabFCP })
            confere(f.PageControlImpostos, *pagina);
        f.PageControl1.SetVisible(true);
        f.PageControl1.SetEnabled(true);
        for (ui::TabSheet* pagina : { &f.TabDistribuicao, &f.TabLote, &f.TabPatrimonio, &f.TabImportacao })
            confere(f.PageControl1, *pagina);
        for (ui::TabSheet* pagina : { &f.TabSeriePlaca, &f.TabDepreciacao, &f.TabLocalizacao, &f.TabCIAP,
                 &f.TabComplemento, &f.TabAgregado }) {
            ui::person::choose(f.PageControl1, f.TabPatrimonio);
            f.PageControlBem.SetVisible(true);
            f.PageControlBem.SetEnabled(true);
            confere(f.PageControlBem, *pagina);
        }
        EXPECT_EQ(f.GBFCPST.Caption(),
            QStringLiteral("Fundo de Combate a Pobreza retido por Substituição Tributária"));
        EXPECT_EQ(f.GBFCPSTRet.Caption(),
            QStringLiteral("Fundo de Combate a Pobreza retido Anteriormente por Substituição Tributária"));
        sai(f, ui::mrNo);
    });
}

} // namespace
