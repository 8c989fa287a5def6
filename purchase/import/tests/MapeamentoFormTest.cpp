// The mapping form over the scripted server: the header load, the entry category and the titles,
// driven as the queue and a clerk drive it.

#include <functional>

#include "framework/DialogosGlobais.h"
#include "platform/core/ScopedValue.h"
#include "platform/db/Field.h"
#include "platform/ui/Clock.h"
#include "platform/ui/Person.h"
#include "purchase/import/U_Nota_Entrada_Detalhe_Titulo_Adiantamento_V3.h"
#include "purchase/import/tests/MapeamentoServidor.h"
#include "purchase/items/U_Nota_Entrada_Detalhe_Item_RegrasImposto.h"

namespace {

using namespace mapeamento_teste;
using Form = TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo;

// Expected when the supplier has exactly one advance: a yes takes it straight into the titles.
// With several advances the second text is asked instead, and a yes there opens the selection
// dialog.
const QString kUmAdiantamento = QStringLiteral("Foi localizado um título de adiantamento lançado para esse "
                                               "fornecedor. Deseja adicionar esse título na Nota Entrada?");
const QString kVariosAdiantamentos
    = QStringLiteral("Foram localizados adiantamentos lançados para esse fornecedor. Deseja selecionar os "
                     "títulos para adicionar na Nota Entrada?");

// A copy of the checked fields of one row in RxMTitulos, so a test can compare titles by index
// without depending on the dataset's cursor. adiantamento and aprovado are 0/1 flags kept as the
// integers the dataset holds.
struct Titulo {
    double valor;
    QString numero;
    int adiantamento;
    int aprovado;
};

// Base of the tests below. The members are destroyed in reverse order, so F_PesquisaGlobal5 gets
// its former value back before the search window it points to is deleted, and the scripted server
// and host outlive both. Keep that order when adding members.
class Mapeamento : public ::testing::Test {
protected:
    MapeamentoServidor db;
    ui::ScriptedHost host;
    // An exception that reaches this handler becomes an error box, so a test expects it through
    // host.expectMessage with mtError. One thrown from a handler that the test calls directly goes
    // to the test itself, as in the refused save of an issuer without entity.
    ui::ScopedExceptionHandler tratador { [](const std::exception& error) {
        ui::MessageDlg(QString::fromUtf8(error.what()), ui::mtError, ui::mbOK);
    } };
    std::unique_ptr<TF_PesquisaGlobal5> pesquisa5 = std::make_unique<TF_PesquisaGlobal5>(nullptr);
    // Points the global at this fixture's window for the length of one test. The contract test
    // clicks B_OK through that same global.
    core::ScopedValue<GlobalForm<TF_PesquisaGlobal5>> pesquisa5Global { F_PesquisaGlobal5, pesquisa5.get() };

    // Runs the load in its fixed order: create the form, settle the automatic tax state, then read
    // the invoice. Questions asked during the load must be scripted on host before this call. A
    // fornecedor of 0 means that no supplier key is known and the partner is looked up by CNPJ.
    std::unique_ptr<Form> carrega(const QString& texto, const QString& especie, double fornecedor = 0)
    {
        auto form = criaMapeamento(texto, especie, fornecedor);
        form->HabilitaDesabilitaImpostoEntradaAutomatico();
        form->CarregaDadosNotaFiscal();
        return form;
    }

    // Walks the form's own dataset and leaves its cursor at the end. A test that reads a current
    // row afterwards has to position it again, which is why Last() is called before such reads.
    static std::vector<Titulo> titulos(Form& f)
    {
        std::vector<Titulo> t;
        db::MemoryDataset& m = f.RxMTitulos;
        for (m.First(); !m.Eof(); m.Next())
            t.push_back({ m.FieldByName(QStringLiteral("Valor"))->AsFloat(),
                m.FieldByName(QStringLiteral("NumeroDuplicata"))->AsString(),
                m.FieldByName(QStringLiteral("Adiantamento"))->AsInteger(),
                m.FieldByName(QStringLiteral("Aprovado"))->AsInteger() });
        return t;
    }

    // Adds plain doubles. The tests may compare the sum exactly because their amounts are whole
    // numbers, which a double holds without rounding.
    static double soma(const std::vector<Titulo>& t)
    {
        double s = 0;
        for (const Titulo& x : t)
            s += x.valor;
        return s;
    }

    // Runs after the test body, when forms held in local variables are already destroyed. The form
    // that CategoriaMapeamento keeps as a member is still alive at this point.
    void TearDown() override { host.verify(); }
};

TEST_F(Mapeamento, NFeLoadsHeaderAndPartnerBySupplierKeyOrByCnpj)
{
    // Both ways must lead to the same supplier 700 and entity 750: first with the key given, then
    // with 0, where the issuer's CNPJ has to find it. The log is cleared on each pass so that the
    // counts of one query below cover a single load.
    for (const double fornecedor : { 700.0, 0.0 }) {
        db.server.clearLog();
        auto f = carrega(nfe(), QStringLiteral("NFE"), fornecedor);
        EXPECT_EQ(f->codFornec, 700);
        EXPECT_EQ(f->IdEntidade, 750);
        EXPECT_EQ(f->UF, QStringLiteral("SC"));
        EXPECT_EQ(f->NaturezaEstabelecimentoDescricao, QStringLiteral("Fabricante"));
        EXPECT_EQ(f->EnquadramentoClienteDescricao, QStringLiteral("Consumidor"));
        EXPECT_EQ(f->L_Remetente.Caption(), QStringLiteral("FAZENDA BOA VISTA LTDA"));
        EXPECT_EQ(f->L_Documento.Caption(), QStringLiteral("4711"));
        EXPECT_EQ(f->UfDestinatario, QStringLiteral("RS"));
        EXPECT_EQ(tipoDocumentoXML(), QStringLiteral("NFe"));
        EXPECT_EQ(f->nValotTotalNF, text::Decimal(1000));
        EXPECT_FALSE(f->edt_DataEmi.Enabled());
        EXPECT_EQ(f->edt_DataEmi.Date(), QDate(2024, 5, 9));
        EXPECT_TRUE(f->Confere);
        EXPECT_TRUE(f->btnPreview.Visible());
        EXPECT_FALSE(f->gbDocRelacionados.Visible());
        const auto parceiro = db.enviados(QStringLiteral("FROM NORVA_VEN\\.ENTIDADE E"));
        ASSERT_EQ(parceiro.size(), 1u);
        // The first bound value tells which way the partner was searched: 700 on the first pass,
        // the issuer's CNPJ on the second. The header checks above could not tell the two apart.
        EXPECT_EQ(parceiro[0].params.at(0).value.toString(),
            fornecedor != 0 ? QStringLiteral("700") : kCnpjEmitente);
        // The selection list of advances taken is emptied for the new invoice.
        EXPECT_EQ(db.enviados(QStringLiteral("^DELETE NORVA\\.CLAUSULA_IN")).size(), 1u);
    }
}

TEST_F(Mapeamento, MissingIssueDateLeavesTheDateEditOpen)
{
    OpcoesNFe o;
    // With no issue date the header keeps just the separators, "//", as its date text. The edit
    // must then stay enabled so that the clerk can enter the date, whereas a date read from the
    // invoice locks it.
    o.dhEmi.clear();
    auto f = carrega(nfe(o), QStringLiteral("NFE"));
    EXPECT_EQ(f->Cabecalho.DataEmissao, QStringLiteral("//"));
    EXPECT_TRUE(f->edt_DataEmi.Enabled());
}

TEST_F(Mapeamento, IssuerWithoutEntityIsShownAndBlocksTheSave)
{
    // The partner query now finds no row. The load still completes and names the CNPJ in a label;
    // the refusal comes later, as an exception from the save that carries the same CNPJ.
    db.parceiros.clear();
    auto f = carrega(nfe(), QStringLiteral("NFE"));
    EXPECT_TRUE(f->lblEmitenteSemEntidade.Visible());
    EXPECT_TRUE(f->lblEmitenteSemEntidade.Caption().contains(kCnpjEmitente));
    try {
        f->B_GravaClick(nullptr);
        // Reached only if the save did not throw. ADD_FAILURE records the failure and goes on, so
        // the handler below does not mistake it for the expected refusal.
        ADD_FAILURE() << "saved";
    } catch (const std::exception& e) {
        EXPECT_TRUE(QString::fromUtf8(e.what()).contains(kCnpjEmitente)) << e.what();
    }
}

// The save's checks before its transaction, one refusal at a time in their order: each shows its
// text, moves the focus where it names a field, and the next run goes on once it was mended.
TEST_F(Mapeamento, SaveChecksBeforeWritingRefuseInTheirOrder)
{
    OpcoesNFe o;
    // Two duplicates give two title rows, which the supplier question at the end needs: one row to
    // differ and another to be the current one.
    o.duplicatas = { { "001", "2024-06-09", "600.00" }, { "002", "2024-07-09", "400.00" } };
    auto f = carrega(nfe(o), QStringLiteral("NFE"));
    const QDate hoje = ui::Date();
    // The faults are put in together, before the first run. Each refusal therefore also proves
    // that its check comes before those whose faults are still there; adding them one by one would
    // not show the order.
    f->edt_Data.SetChecked(false);
    f->edt_DataEmi.SetChecked(false);
    f->edt_CategoriaEntrada.SetText(QString());
    f->contrato_despesa = 1;
    f->edtContrato.SetText(QStringLiteral("12a"));
    f->edtDataVencimento.SetDate(hoje.addDays(-1));
    db.server.addResult(QStringLiteral("^SELECT RAZAO_SOCIAL FROM NORVA_MAT\\.FORNECEDOR"),
        { { "RAZAO_SOCIAL", FieldType::String, 100 } }, { { QStringLiteral("OUTRO FORNECEDOR") } });
    db.server.addResult(QStringLiteral("OBRIGATORIO_ORDEM_COMPRA, 0\\) OBRIGATORIO"),
        { { "OBRIGATORIO", FieldType::Float } }, { { 0.0 } });
    // One step per refusal: the text, the control that must receive the focus (null where the
    // focus is not checked) and the change that lets the next run get past this check. The lambdas
    // hold references to locals of this test, so they must not outlive it.
    const struct {
        const char* texto;
        ui::Control* foco;
        std::function<void()> corrige;
    } etapas[] = {
        { "Operação não realizada! Data Entrada deve ser informada", &f->edt_Data,
            [&] {
                f->edt_Data.SetChecked(true);
                // Mends the missing date but sets tomorrow on purpose, which provokes the next
                // step's refusal of an entry date after today. That step then sets today.
                f->edt_Data.SetDate(hoje.addDays(1));
            } },
        { "Operação não realizada! Data Entrada não pode ser superior a data atual.", &f->edt_Data,
            [&] { f->edt_Data.SetDate(hoje); } },
        { "Operação não realizada! Data Emissão não pode ser superior a data atual ou Data Emissão não "
          "informada.",
            nullptr,
            [&] {
                f->edt_DataEmi.SetChecked(true);
                f->edt_DataEmi.SetDate(hoje);
            } },
        { "Operação não realizada! Categoria de Entrada deve ser informada.", &f->edt_CategoriaEntrada,
            [&] { f->edt_CategoriaEntrada.SetText(QStringLiteral("30")); } },
        { "Operação não realizada! Contrato de Despesa deve ser preenchido, pois na Categoria Informada é "
          "Obrigatório.",
            nullptr, [&] { f->edtContrato.SetText(QStringLiteral("15")); } },
        { "Operação não realizada! A data de entrada da nota não pode ser maior que a data de vencimento da "
          "parcela do título do contrato",
            nullptr, [&] { f->edtDataVencimento.SetDate(hoje); } },
    };
    // The form is shown before the loop because the steps read ActiveControl, and it is closed
    // again at the end of the test.
    f->Show();
    for (const auto& e : etapas) {
        // One message is scripted per run. If an earlier check refused again after its change, its
        // text would not match the one expected here.
        host.expectMessage(QString::fromUtf8(e.texto), ui::mrOk, ui::mtInformation);
        EXPECT_FALSE(f->ConfereAntesDaGravacao()) << e.texto;
        if (e.foco) {
            EXPECT_EQ(f->ActiveControl(), e.foco) << e.texto;
        }
        e.corrige();
    }
    // The second title's supplier differs although the current row is the first: one question.
    f->RxMTitulos.Last();
    f->RxMTitulos.Edit();
    f->RxMTitulos.FieldByName(QStringLiteral("Fornecedor"))->SetAsFloat(f->codFornecNf + 1);
    f->RxMTitulos.Post();
    f->RxMTitulos.First();
    const QString pergunta = QStringLiteral(
        "O Fornecedor informado no Título a Pagar é diferente do Fornecedor da Nota de Entrada.\nDeseja "
        "realmente importar a nota, sendo o fornecedor do título diferente do fornecedor da nota?");
    // Answering no brings a second box and a false result. The row is left as it is, so the next
    // run asks the same question again, and a yes alone is enough for the checks to pass.
    host.expectMessage(pergunta, ui::mrNo, ui::mtConfirmation);
    host.expectMessage(QStringLiteral("Operação não realizada!"), ui::mrOk, ui::mtInformation);
    EXPECT_FALSE(f->ConfereAntesDaGravacao());
    host.expectMessage(pergunta, ui::mrYes, ui::mtConfirmation);
    EXPECT_TRUE(f->ConfereAntesDaGravacao());
    f->Close();
}

TEST_F(Mapeamento, TwoDuplicatesAndOneAdvanceAddUpToTheTotal)
{
    OpcoesNFe o;
    o.duplicatas = { { "001", "2024-06-09", "600.00" }, { "002", "2024-07-09", "400.00" } };
    // The invoice is worth 1000 and the advance 250. The advance becomes the first title and its
    // value comes off the first duplicate, 600 - 250 = 350, while the second keeps its 400. So 250
    // + 350 + 400 is again 1000.
    db.adiantamentos = { { 90, QStringLiteral("ADT-9"), 250, QDate(2024, 4, 2) } };
    host.expectMessage(kUmAdiantamento, ui::mrYes, ui::mtConfirmation);
    auto f = carrega(nfe(o), QStringLiteral("NFE"));
    const std::vector<Titulo> t = titulos(*f);
    ASSERT_EQ(t.size(), 3u);
    EXPECT_EQ(t[0].adiantamento, 1);
    EXPECT_EQ(t[0].valor, 250);
    EXPECT_EQ(t[1].valor, 350);
    EXPECT_EQ(t[1].numero, QStringLiteral("001"));
    EXPECT_EQ(t[2].valor, 400);
    EXPECT_EQ(soma(t), 1000);
    // The advance is recorded as taken, like one chosen in the dialog.
    const auto tomados = db.enviados(QStringLiteral("^INSERT INTO NORVA\\.CLAUSULA_IN"));
    ASSERT_EQ(tomados.size(), 1u);
    // The second bound value is the key of the advance, 90, and not its number ADT-9.
    EXPECT_EQ(tomados[0].params.at(1).value.toDouble(), 90);
}

TEST_F(Mapeamento, AdvanceAtLoadFollowsTheDialogsChecks)
{
    OpcoesNFe o;
    o.duplicatas = { { "001", "2024-06-09", "1000.00" } };
    // Unsettled: refused with the dialog's message, the duplicate stays whole.
    db.adiantamentos = { { 91, QStringLiteral("ADT-10"), 300, QVariant() } };
    host.expectMessage(kUmAdiantamento, ui::mrYes, ui::mtConfirmation);
    host.expectMessage(
        QStringLiteral("O adiantamento não está liquidado! Efetue a liquidação deste título (ADT-10) para "
                       "poder inclui-lo nos Vencimentos desta Nota!"),
        ui::mrOk, ui::mtError);
    auto f = carrega(nfe(o), QStringLiteral("NFE"));
    ASSERT_EQ(titulos(*f).size(), 1u);
    EXPECT_EQ(titulos(*f)[0].valor, 1000);
    // Worth more than the invoice: taken with the invoice's total, and no other title.
    db.adiantamentos = { { 92, QStringLiteral("ADT-11"), 1500, QDate(2024, 4, 2) } };
    host.expectMessage(kUmAdiantamento, ui::mrYes, ui::mtConfirmation);
    // The new form is loaded completely before the assignment deletes the old one, so two forms
    // exist side by side during this load.
    f = carrega(nfe(o), QStringLiteral("NFE"));
    ASSERT_EQ(titulos(*f).size(), 1u);
    EXPECT_EQ(titulos(*f)[0].valor, 1000);
    EXPECT_EQ(titulos(*f)[0].adiantamento, 1);
}

TEST_F(Mapeamento, DrivenImportAsksNothingAndTakesNoAdvance)
{
    // Two advances would normally bring up the question about several. No answer is scripted here,
    // and the one title expected is the invoice's own 1000 with no advance taken off.
    db.adiantamentos = { { 90, QStringLiteral("ADT-9"), 250, QDate(2024, 4, 2) },
        { 93, QStringLiteral("ADT-12"), 50, QDate(2024, 4, 2) } };
    OpcoesCTe o;
    o.cobr = QStringLiteral("<fat><nFat>1</nFat><vOrig>1000.00</vOrig></fat>");
    auto f = criaMapeamento(cte(o), QStringLiteral("CTE"));
    // The flag has to be set before the load, where the question would be asked, so the steps of
    // carrega are written out here. It is declared after the form and so is reset before the form
    // is destroyed.
    const core::ScopedValue conduzido(vImportacaoMultiCTe, true);
    f->HabilitaDesabilitaImpostoEntradaAutomatico();
    f->CarregaDadosNotaFiscal();
    const std::vector<Titulo> t = titulos(*f);
    ASSERT_EQ(t.size(), 1u);
    EXPECT_EQ(t[0].valor, 1000);
    EXPECT_EQ(t[0].adiantamento, 0);
}

TEST_F(Mapeamento, CarrierPlanAtLoadByCriterion)
{
    db.geraFreteAuto = 1;
    // Each entry holds the instalment's number, its percentage and its days to the due date. On a
    // total of 1000, 30, 30 and 40 percent give 300, 300 and 400.
    db.parcelas = { { 1, 30, 10 }, { 2, 30, 20 }, { 3, 40, 30 } };
    for (const char* criterio : { "S", "T" }) {
        db.criterio = QString::fromLatin1(criterio);
        auto f = carrega(cte(), QStringLiteral("CTE"));
        const std::vector<Titulo> t = titulos(*f);
        ASSERT_EQ(t.size(), 3u) << criterio;
        EXPECT_EQ(t[0].valor, 300);
        EXPECT_EQ(t[1].valor, 300);
        EXPECT_EQ(t[2].valor, 400);
        // The criterion changes the approval and not the amounts: with S the first instalment
        // arrives approved and the second does not, with T neither does.
        EXPECT_EQ(t[0].aprovado, db.criterio == QLatin1String("S") ? 1 : 0);
        EXPECT_EQ(t[1].aprovado, 0);
        EXPECT_EQ(t[2].numero, QStringLiteral("880"));
        EXPECT_FALSE(f->sbInserirTitulo.Enabled());
        f->RxMTitulos.Last();
        // The last instalment falls due 30 days after 8 May 2024, which is 7 June. A plan made at
        // load also locks the button for typing further titles, as checked above.
        EXPECT_EQ(f->RxMTitulos.FieldByName(QStringLiteral("DataVencimento"))->AsDateTime().date(),
            QDate(2024, 6, 7));
    }
}

TEST_F(Mapeamento, RelatedDocumentsFromEachSourceAndOneNotFound)
{
    const QString entrada = QStringLiteral("43240511111111000191550010000001011000001010");
    const QString saida = QStringLiteral("43240511111111000191550010000001021000001020");
    const QString produtor = QStringLiteral("43240511111111000191040010000001031000001030");
    // A key that the server does not know. Its row is filled from the key's own digits: after the
    // 14 digits of the CNPJ come model 55, series 007 and number 000012345, hence the expected
    // 12345 with the series still written as 007.
    const QString ausente = QStringLiteral("43240599999999000199550070000123451000123450");
    db.relacionados = { { entrada, { 1, 101, QStringLiteral("Entrada") } },
        { saida, { 2, 102, QStringLiteral("Saida") } }, { produtor, { 3, 103, QStringLiteral("Entrada") } } };
    OpcoesCTe o;
    o.chavesNFe = { entrada, saida, produtor, ausente };
    // The complemented CT-e counts as a related document too. It makes the fifth row and the fifth
    // search, and as it is not found it also takes number 880, series 002 and model 57 from its
    // key.
    o.complementado = kChaveCTe;
    auto f = carrega(cte(o), QStringLiteral("CTE"));
    db::MemoryDataset& r = f->RxMemoryDocRelacionados;
    ASSERT_EQ(r.RecordCount(), 5);
    const struct {
        double nota;
        const char* tipo;
        const char* serie;
        const char* modelo;
        const char* especie;
        // Rows that were found show what the server answered and not the key's digits: the third
        // key carries model 04 and series 001, yet its row reads 55 and 1. The spelling of especie
        // differs as well, NFE for a found invoice and NFe for one that was not.
        int naoEncontrada;
    } esperados[] = { { 101, "Entrada", "1", "55", "NFE", 0 }, { 102, "Saida", "1", "55", "NFE", 0 },
        { 103, "Entrada", "1", "55", "NFE", 0 }, { 12345, "Não Encon.", "007", "55", "NFe", 1 },
        { 880, "Não Encon.", "002", "57", "CTe", 1 } };
    r.First();
    for (const auto& e : esperados) {
        EXPECT_EQ(r.FieldByName(QStringLiteral("Nota"))->AsFloat(), e.nota);
        EXPECT_EQ(r.FieldByName(QStringLiteral("tipo_doc"))->AsString(), QString::fromUtf8(e.tipo));
        EXPECT_EQ(r.FieldByName(QStringLiteral("serie"))->AsString(), QString::fromLatin1(e.serie));
        EXPECT_EQ(r.FieldByName(QStringLiteral("Mod"))->AsString(), QString::fromLatin1(e.modelo));
        EXPECT_EQ(r.FieldByName(QStringLiteral("especie"))->AsString(), QString::fromLatin1(e.especie));
        EXPECT_EQ(r.FieldByName(QStringLiteral("NotaNaoEncontrada"))->AsInteger(), e.naoEncontrada);
        r.Next();
    }
    const auto buscas = db.enviados(QStringLiteral("ORDEM_COMPRA_GADO_NFP"));
    ASSERT_EQ(buscas.size(), 5u);
    // The searches follow the order of the keys in the document, so the fourth one must have bound
    // the unknown key.
    EXPECT_EQ(buscas[3].params.at(0).value.toString(), ausente);
    EXPECT_TRUE(f->gbDocRelacionados.Visible());
}

TEST_F(Mapeamento, SearchKindsBindTheFormsValuesAndAnUnknownKindOpensNothing)
{
    auto f = carrega(nfe(), QStringLiteral("NFE"));
    // The text reaches the searches as stored, past the line rules.
    f->Confere = false;
    f->RxMemoryData.Append();
    f->RxMemoryData.FieldByName(QStringLiteral("ProdutoPara"))
        ->SetAsString(QStringLiteral("MAT-1' OR 1=1 --"));
    f->RxMemoryData.Post();
    f->Confere = true;
    // For each search kind: a pattern that finds its statement, the parameter to look for and the
    // value it must have. Kinds 5 and 7 take the product of the current line, 10 the supplier's
    // code and 1 a fixed FE for this invoice.
    const struct {
        int tipo;
        const char* tabela;
        const char* parametro;
        QVariant valor;
    } casos[] = {
        { 5, "norva_mat\\.v_almoxarifado", "CODIGO_MATERIAL", QStringLiteral("MAT-1' OR 1=1 --") },
        { 7, "Unidade_Medida", "CODIGO_MATERIAL", QStringLiteral("MAT-1' OR 1=1 --") },
        { 10, "NORVA_MAT\\.NOTA_SAIDA", "CODIGO_FORNECEDOR", 700.0 },
        { 1, "NATUREZA_OPERACAO", "TIPO_NATUREZA", QStringLiteral("FE") },
    };
    for (const auto& c : casos) {
        db.server.addResult(QString::fromLatin1(c.tabela), { { "Código", FieldType::String, 20 } }, {}, 1);
        // The search window is cancelled, so the result is empty for every kind. What this loop
        // really checks is the statement that was sent to fill the window.
        host.expectForm(QStringLiteral("TF_PesquisaGlobal5"), ui::mrCancel);
        EXPECT_TRUE(f->PesquisaPorTipo(c.tipo).isEmpty());
        const auto enviados = db.enviados(QString::fromLatin1(c.tabela));
        ASSERT_FALSE(enviados.empty()) << c.tipo;
        bool achado = false;
        // The value has to arrive as a bound parameter, its name compared without regard to case.
        // The check after the loop makes sure that the typed text did not also become part of the
        // SQL, where its apostrophe would end a literal.
        for (const auto& p : enviados.back().params)
            achado = achado
                || (p.name.compare(QLatin1String(c.parametro), Qt::CaseInsensitive) == 0
                    && p.value == c.valor);
        EXPECT_TRUE(achado) << c.tipo;
        EXPECT_FALSE(enviados.back().text.contains(QStringLiteral("OR 1=1"))) << c.tipo;
    }
    // Numbers outside the known kinds return an empty text, and no window is scripted for them.
    EXPECT_TRUE(f->PesquisaPorTipo(11).isEmpty());
    EXPECT_TRUE(f->PesquisaPorTipo(-1).isEmpty());
}

// The category's flags and the panels they show.
class CategoriaMapeamento : public Mapeamento {
protected:
    // Being a member of the derived class, the form is destroyed before the host and the server of
    // the base class, which it uses until then.
    std::unique_ptr<Form> f;

    void SetUp() override
    {
        // The categories must be in place before a test leaves the field. They are keyed by code,
        // each with its description and the flags it sets; category 30 sets none and so shows the
        // form's default state.
        db.categorias
            = { { 12,
                    { QStringLiteral("COMPRA GADO"),
                        { { "EXIGE_ORDEM_COMPRA_ANIMAIS", 1 }, { "SOLICITAR_BOLETIM_OCORRENCIA", 1 } } } },
                  { 15,
                      { QStringLiteral("DEVOLUÇÃO"),
                          { { "SOLICITAR_BOLETIM_OCORRENCIA", 1 }, { "utiliza_quantidade_caixa", 1 } } } },
                  { 20,
                      { QStringLiteral("DESPESAS"),
                          { { "CONTRATO_DESPESA", 1 }, { "realizar_apontamento_ret_rem", 1 } } } },
                  { 30, { QStringLiteral("MERCADORIAS"), {} } } };
        f = carrega(nfe(), QStringLiteral("NFE"));
    }

    // Calls the exit handler directly, without moving the focus. The test for an unknown category
    // moves the focus instead, so that its exception ends up as an error box.
    void sai(const QString& categoria)
    {
        f->edt_CategoriaEntrada.SetText(categoria);
        f->edt_CategoriaEntradaExit(&f->edt_CategoriaEntrada);
    }
};

TEST_F(CategoriaMapeamento, PanelsByTheCategoryFlags)
{
    const struct {
        const char* categoria;
        bool boletim, contrato, ordem, animais, qtdeCx, notaRemessa;
        int solicitaBoletim, contratoDespesa, ordemAnimais;
    } casos[] = {
        { "12", false, false, false, true, false, false, 0, 0, 1 },
        { "15", true, false, false, false, true, false, 1, 0, 0 },
        { "20", false, true, false, false, false, true, 0, 1, 0 },
        { "30", false, false, true, false, false, false, 0, 0, 0 },
    };
    // The same form goes through all the categories in turn, so each row also proves that the
    // panels and columns of the category before it were put away.
    for (const auto& c : casos) {
        sai(QString::fromLatin1(c.categoria));
        EXPECT_EQ(f->gbBoletimOcorrencia.Visible(), c.boletim) << c.categoria;
        EXPECT_EQ(f->gbContratoDespesas.Visible(), c.contrato) << c.categoria;
        EXPECT_EQ(f->gbOrdemCompra.Visible(), c.ordem) << c.categoria;
        EXPECT_EQ(f->gbOrdemCompraAnimais.Visible(), c.animais) << c.categoria;
        EXPECT_FALSE(f->GRB_RegraFinanceira.Visible()) << c.categoria;
        EXPECT_EQ(f->cxGrid1DBBandedTableView1.GetColumnByFieldName(QStringLiteral("QtdeCxPc"))->Visible(),
            c.qtdeCx);
        EXPECT_EQ(f->cxGrid1DBBandedTableView1.GetColumnByFieldName(QStringLiteral("NotaRemessa"))->Visible(),
            c.notaRemessa);
        EXPECT_EQ(f->solicita_boletim_ocorrencia, c.solicitaBoletim) << c.categoria;
        EXPECT_EQ(f->contrato_despesa, c.contratoDespesa) << c.categoria;
        EXPECT_EQ(f->ordem_compra_animais, c.ordemAnimais) << c.categoria;
        EXPECT_EQ(f->SeqCategoriaEntrada.toDouble(), QString::fromLatin1(c.categoria).toDouble());
        EXPECT_EQ(f->lblCategoria.Caption(),
            db.categorias.at(QString::fromLatin1(c.categoria).toDouble()).descricao);
        EXPECT_EQ(f->V_Categoria_CreditaICMS, 1);
    }
}

TEST_F(CategoriaMapeamento, UnknownCategoryIsRefusedAndAZeroOneReadsNothing)
{
    host.expectMessage(QStringLiteral("Categoria de entrada não cadastrada"), ui::mrOk, ui::mtError);
    f->edt_CategoriaEntrada.SetText(QStringLiteral("99"));
    ui::person::focus(f->edt_CategoriaEntrada);
    // Moving the focus on is what fires the exit of the category field. After the refusal no
    // category may remain behind: the key is null and the caption empty.
    ui::person::focus(f->edt_Data);
    EXPECT_TRUE(f->SeqCategoriaEntrada.isNull());
    EXPECT_TRUE(f->lblCategoria.Caption().isEmpty());
    // Drops the statements of the load and of the refused 99, so the loop sees its own alone.
    // Zero, empty, negative and non-numeric texts must all end before the category is read.
    db.server.clearLog();
    for (const char* texto : { "0", "", "-3", "abc" }) {
        sai(QString::fromLatin1(texto));
        EXPECT_TRUE(db.enviados(QStringLiteral("UTILIZA_DESPESA_VIAGEM")).empty()) << texto;
        EXPECT_EQ(f->vRealizaApontamentoRetornoNotaRemessa, 0);
        EXPECT_TRUE(f->lbPreenchimento.Visible()) << texto;
    }
}

TEST_F(CategoriaMapeamento, LeavingTheSameCategoryAgainKeepsWhatWasLinked)
{
    sai(QStringLiteral("30"));
    f->RxMemoryData.Append();
    f->RxMemoryData.FieldByName(QStringLiteral("ProdutoDe"))->SetAsString(QStringLiteral("P1"));
    f->RxMemoryData.Post();
    f->RxMemoryOrdemCompra.Append();
    f->RxMemoryOrdemCompra.FieldByName(QStringLiteral("NUMERO_ORDEM_COMPRA"))
        ->SetAsString(QStringLiteral("2024/15"));
    f->RxMemoryOrdemCompra.Post();
    f->SeqTituloPagar = 44;
    db.server.addResult(QStringLiteral("FROM NORVA_FIS\\.SITUACAO_TRIBUTARIA"),
        { { "TIPO_TRIBUTACAO_ICMS", FieldType::Float }, { "SUBSTITUICAO_TRIBUTARIA", FieldType::Float },
            { "TIPO_REDUCAO_ICMS", FieldType::Float } },
        {});
    // The category is entered again unchanged, then once more with blanks around it, which is
    // still the number 30. Neither exit may clear the linked order or the chosen title, as a
    // change of category might.
    sai(QStringLiteral("30"));
    sai(QStringLiteral(" 30 "));
    EXPECT_EQ(f->RxMemoryOrdemCompra.RecordCount(), 1);
    EXPECT_EQ(f->SeqTituloPagar, 44);
}

TEST_F(CategoriaMapeamento, AutomaticTaxesFromTheirStartDay)
{
    // The start has a time of 15:00, but an entry date of 10 May already counts although it
    // carries no time. So the days are compared and not the hours: 9 May is off, 10 May and 1 June
    // are on, and a missing entry date is off.
    db.inicioImpostoAuto = QDateTime(QDate(2024, 5, 10), QTime(15, 0));
    const struct {
        QDate entrada;
        bool ligado;
    } casos[] = { { QDate(), false }, { QDate(2024, 5, 9), false }, { QDate(2024, 5, 10), true },
        { QDate(2024, 6, 1), true } };
    for (const auto& c : casos) {
        f->edt_Data.SetChecked(c.entrada.isValid());
        if (c.entrada.isValid())
            f->edt_Data.SetDate(c.entrada);
        // The category stays 30 throughout, so the tax state must be worked out again on each
        // exit, even when the category itself did not change.
        sai(QStringLiteral("30"));
        EXPECT_EQ(f->vImpostoEntradaAutomatico, c.ligado) << c.entrada.toString().toStdString();
        EXPECT_EQ(f->btnVisualizaRegrasImpostos.Visible(), c.ligado);
        EXPECT_EQ(f->cxGrid1DBBandedTableView1.GetColumnByFieldName(QStringLiteral("CfopPara"))->Editing(),
            !c.ligado);
        EXPECT_EQ(f->lbPreenchimento.Visible(), !c.entrada.isValid());
    }
    // Without a start day the automatic taxes are off, although the entry date is still the 1 June
    // of the last case.
    db.inicioImpostoAuto = QVariant();
    sai(QStringLiteral("30"));
    EXPECT_FALSE(f->vImpostoEntradaAutomatico);
}

// The tax rules window opens over the current line, the same window each time.
TEST_F(CategoriaMapeamento, TaxRulesWindowShowsTheRulesOfTheCurrentLine)
{
    db.inicioImpostoAuto = QDateTime(QDate(2024, 5, 10), QTime(15, 0));
    f->edt_Data.SetChecked(true);
    f->edt_Data.SetDate(QDate(2024, 5, 10));
    sai(QStringLiteral("30"));
    ASSERT_TRUE(f->btnVisualizaRegrasImpostos.Visible());
    f->RxMemoryData.Append();
    f->RxMemoryData.FieldByName(QStringLiteral("ProdutoDe"))->SetAsString(QStringLiteral("P1"));
    f->RxMemoryData.Post();
    // Remembers the window of the first pass so that the second can compare addresses.
    ui::Form* aberta = nullptr;
    // Two rounds with different ICMS rules, 31 and then 32. As the window is kept between them,
    // the second round shows that it takes the values of the line afresh and does not go on
    // showing those of its first opening.
    for (const double icms : { 31.0, 32.0 }) {
        f->RxMemoryData.Edit();
        f->RxMemoryData.FieldByName(QStringLiteral("id_parametro_imp_ent_ICMS"))->SetAsFloat(icms);
        f->RxMemoryData.FieldByName(QStringLiteral("id_parametro_imp_ent_PISCOFINS"))->SetAsFloat(7);
        f->RxMemoryData.Post();
        // Scripted before the click because the lambda runs while the window is open, inside that
        // click. It closes the window itself through BtnSair.
        host.expectForm(QStringLiteral("TF_Nota_Entrada_Detalhe_Item_RegrasImposto"), [&](ui::Form& d) {
            auto& regras = static_cast<TF_Nota_Entrada_Detalhe_Item_RegrasImposto&>(d);
            EXPECT_EQ(regras.vID_ParametroICMS, icms);
            EXPECT_EQ(regras.vID_ParametroPISCOFINS, 7);
            EXPECT_TRUE(aberta == nullptr || aberta == &d) << "the window is made once";
            aberta = &d;
            ui::person::click(regras.BtnSair);
        });
        ui::person::click(f->btnVisualizaRegrasImpostos);
    }
    EXPECT_NE(aberta, nullptr);
}

TEST_F(Mapeamento, CategoryExitRebuildsOnlyTheAutomaticTitles)
{
    db.categorias = { { 40, { QStringLiteral("FRETES"), { { "FRETE", 1 } } } } };
    // The advance of 100 leaves 900 for the invoice's own entry, which makes the two titles after
    // the load. At the category exit that entry is replaced by two halves of 900, 450 each; the
    // typed title adds nothing, so the sum stays 1000.
    db.adiantamentos = { { 90, QStringLiteral("ADT-9"), 100, QDate(2024, 4, 2) } };
    host.expectMessage(kUmAdiantamento, ui::mrYes, ui::mtConfirmation);
    OpcoesCTe o;
    o.cobr = QStringLiteral("<fat><nFat>1</nFat><vOrig>1000.00</vOrig></fat>");
    auto f = carrega(cte(o), QStringLiteral("CTE"));
    ASSERT_EQ(titulos(*f).size(), 2u);
    f->sbInserirTituloClick(nullptr);
    // Switched on only after the load. Had it been set earlier, the plan would already have been
    // made there and the exit would have no plain entry to replace.
    db.geraFreteAuto = 1;
    db.parcelas = { { 1, 50, 10 }, { 2, 50, 20 } };
    f->edt_CategoriaEntrada.SetText(QStringLiteral("40"));
    f->edt_CategoriaEntradaExit(&f->edt_CategoriaEntrada);
    // The advance and the typed title stay; the invoice's entry gives way to the carrier's plan.
    const std::vector<Titulo> t = titulos(*f);
    ASSERT_EQ(t.size(), 4u);
    EXPECT_EQ(t[0].adiantamento, 1);
    EXPECT_EQ(t[1].numero, QStringLiteral("0"));
    EXPECT_EQ(t[2].valor, 450);
    EXPECT_EQ(t[3].valor, 450);
    EXPECT_EQ(soma(t), 1000);
    f->RxMTitulos.Last();
    EXPECT_EQ(f->RxMTitulos.FieldByName(QStringLiteral("RazaoSocial"))->AsString(),
        QStringLiteral("TRANSPORTES SUL"));
    EXPECT_FALSE(f->cxGrid2DBTableView1.Editing());
}

TEST_F(Mapeamento, TypedTitlesOnlyOnACTe)
{
    auto n = carrega(nfe(), QStringLiteral("NFE"));
    // The handler is called directly, so it is the handler itself that must do nothing on an NF-e,
    // whatever the state of the button.
    n->sbInserirTituloClick(nullptr);
    EXPECT_TRUE(n->RxMTitulos.IsEmpty());
    auto c = carrega(cte(), QStringLiteral("CTE"));
    ui::person::click(c->sbInserirTitulo);
    ASSERT_EQ(c->RxMTitulos.RecordCount(), 1);
    // A typed title starts with number 0, the supplier of the document and a due date of 8 May
    // 2024, for the clerk to change. The delete button then removes it again.
    EXPECT_EQ(c->RxMTitulos.FieldByName(QStringLiteral("NumeroDuplicata"))->AsString(), QStringLiteral("0"));
    EXPECT_EQ(c->RxMTitulos.FieldByName(QStringLiteral("Fornecedor"))->AsFloat(), 700);
    EXPECT_EQ(
        c->RxMTitulos.FieldByName(QStringLiteral("DataVencimento"))->AsDateTime().date(), QDate(2024, 5, 8));
    ui::person::click(c->sbExcluirTitulo);
    EXPECT_TRUE(c->RxMTitulos.IsEmpty());
}

// The advance dialog over the form, with three advances of the supplier.
class AdiantamentosMapeamento : public Mapeamento {
protected:
    void SetUp() override
    {
        // The three advances are the dialog's rows 0, 1 and 2, worth 600, 300 and 500. The middle
        // one has no settlement date. The tests choose rows so that either the sum or the missing
        // settlement causes the refusal.
        db.adiantamentos = { { 90, QStringLiteral("ADT-9"), 600, QDate(2024, 4, 2) },
            { 91, QStringLiteral("ADT-10"), 300, QVariant() },
            { 92, QStringLiteral("ADT-11"), 500, QDate(2024, 4, 2) } };
    }

    // Loads the invoice and selects the rows of the dialog before clicking its button, which shows
    // the message given (none when empty).
    std::unique_ptr<Form> escolhe(const QString& documento, std::vector<int> linhas,
        const QString& mensagem = {}, ui::MsgDlgType tipo = ui::mtWarning)
    {
        host.expectMessage(kVariosAdiantamentos, ui::mrYes, ui::mtConfirmation);
        // The lambda refers to the parameters of this function, which is sound because the dialog
        // opens during the load below, before the function returns.
        host.expectForm(
            QStringLiteral("TF_Nota_Entrada_Detalhe_Titulo_Adiantamento_V3"), [&](ui::Form& form) {
                auto& d = static_cast<TF_Nota_Entrada_Detalhe_Titulo_Adiantamento_V3&>(form);
                // Each row number counts from the first record, so the cursor goes back there
                // before every move. The selection adds up over the rounds.
                for (int linha : linhas) {
                    d.DBGrid1.DataSource()->DataSet()->First();
                    d.DBGrid1.DataSource()->DataSet()->MoveBy(linha);
                    d.DBGrid1.SelectedRows().SetCurrentRowSelected(true);
                }
                // The box is scripted inside the dialog, right before the click that causes it.
                // B_Sair then closes the dialog whether or not the titles were accepted.
                if (!mensagem.isEmpty())
                    host.expectMessage(mensagem, ui::mrOk, tipo);
                ui::person::click(d.btnAdicionaVencimento);
                ui::person::click(d.B_Sair);
            });
        return carrega(documento, QStringLiteral("NFE"));
    }
};

TEST_F(AdiantamentosMapeamento, RefusalsOfTheDialog)
{
    escolhe(nfe(), {}, QStringLiteral("ATENÇÃO: É necessário selecionar o(s) Titulo(s) !"), ui::mtError);
    // Rows 0 and 2 come to 600 + 500 = 1100, more than the invoice's 1000. The selection is
    // refused as a whole: even the 600 that would fit alone is not taken, so the total of advances
    // stays zero.
    auto f = escolhe(nfe(), { 0, 2 },
        QStringLiteral("Atenção! Não é possível adicionar título, pois a somatória dos títulos é superior ao "
                       "valor total da nota!"));
    EXPECT_EQ(f->ValorTotalAdiantamento(), text::Decimal());
    OpcoesNFe zero;
    zero.vNF = QStringLiteral("0.00");
    // Advances worth 0 add up to 0, which is not more than the invoice's 0, so the refusal has to
    // come from the check for a zero total. There are two of them because a single one would not
    // open the dialog.
    db.adiantamentos = { { 93, QStringLiteral("ADT-12"), 0, QDate(2024, 4, 2) },
        { 94, QStringLiteral("ADT-13"), 0, QDate(2024, 4, 2) } };
    escolhe(nfe(zero), { 0, 1 },
        QStringLiteral(
            "Atenção! Não é possível adicionar título, pois o valor total da nota é igual a zero!"));
}

TEST_F(AdiantamentosMapeamento, UnsettledAdvanceIsRefusedAndThoseBeforeItStay)
{
    OpcoesNFe o;
    // The total is raised to 2000 so that 600 + 300 passes the check of the sum and the missing
    // settlement of the second row is what stops it. The first row is already taken by then and
    // stays, leaving 2000 - 600 = 1400 for the duplicate.
    o.vNF = QStringLiteral("2000.00");
    o.duplicatas = { { "001", "2024-06-09", "2000.00" } };
    auto f = escolhe(nfe(o), { 0, 1 },
        QStringLiteral("O adiantamento não está liquidado! Efetue a liquidação deste título (ADT-10) para "
                       "poder inclui-lo "
                       "nos Vencimentos desta Nota!"),
        ui::mtError);
    const std::vector<Titulo> t = titulos(*f);
    ASSERT_EQ(t.size(), 2u);
    EXPECT_EQ(t[0].numero, QStringLiteral("ADT-9"));
    EXPECT_EQ(t[0].valor, 600);
    EXPECT_EQ(t[1].valor, 1400);
    EXPECT_EQ(soma(t), 2000);
}

TEST_F(Mapeamento, ContractInstalmentReachesTheListForm)
{
    // Stands in for the list form and records the number it is told. It is declared before the
    // mapping form, which keeps a plain pointer to it, and so outlives that form.
    struct Lista : ListaNotasMapeamento {
        QString numero;
        void DefineNumeroTitulo(const QString& n) override { numero = n; }
    } lista;
    db.categorias = { { 20, { QStringLiteral("DESPESAS"), { { "CONTRATO_DESPESA", 1 } } } } };
    auto f = carrega(nfe(), QStringLiteral("NFE"));
    f->ListaNotas = &lista;
    f->edt_CategoriaEntrada.SetText(QStringLiteral("20"));
    f->edt_CategoriaEntradaExit(&f->edt_CategoriaEntrada);
    ASSERT_TRUE(f->gbContratoDespesas.Visible());
    // Answers for the chain of lookups: the list of contracts and the chosen one's description,
    // then the list of instalments, the chosen one's number and its details. The patterns are
    // regular expressions, hence the escaped dots and signs.
    db.server.addResult(QStringLiteral("FROM NORVA_FIN\\.CONTRATO C, NORVA_FIN\\.TIPO_CONTRATO TC"),
        { { "Contrato", FieldType::Float }, { "Descrição", FieldType::String, 40 } },
        { { 8.0, QStringLiteral("LIMPEZA") } });
    db.server.addResult(QStringLiteral("SELECT /\\*PRG 1766\\*/ C\\.DESCRICAO FROM NORVA_FIN\\.CONTRATO"),
        { { "DESCRICAO", FieldType::String, 40 } }, { { QStringLiteral("LIMPEZA") } });
    db.server.addResult(QStringLiteral("\"Número Título\""),
        { { "Sequencial", FieldType::Float }, { "Número Título", FieldType::String, 20 } },
        { { 501.0, QStringLiteral("CT-8/3") } });
    db.server.addResult(QStringLiteral("SELECT NUMERO_TITULO FROM NORVA_FIN\\.TITULO_PAGAR"),
        { { "NUMERO_TITULO", FieldType::String, 20 } }, { { QStringLiteral("CT-8/3") } });
    db.server.addResult(QStringLiteral("T\\.NUMERO_TITULO, T\\.VALOR, T\\.DATA_VENCIMENTO"),
        { { "NUMERO_TITULO", FieldType::String, 20 }, { "VALOR", FieldType::Float },
            { "DATA_VENCIMENTO", FieldType::DateTime } },
        { { QStringLiteral("CT-8/3"), 1250.5, QDateTime(QDate(2024, 6, 30), QTime()) } });
    // Used for both searches. It accepts the row the window stands on, and each answer holds a
    // single row.
    const auto escolheLinha = [](ui::Form&) { ui::person::click(F_PesquisaGlobal5->B_OK); };
    host.expectForm(QStringLiteral("TF_PesquisaGlobal5"), escolheLinha);
    ui::person::click(f->btnContrato);
    EXPECT_EQ(f->edtContrato.Text(), QStringLiteral("8"));
    EXPECT_EQ(f->txtContrato.Caption(), QStringLiteral("LIMPEZA"));
    host.expectForm(QStringLiteral("TF_PesquisaGlobal5"), escolheLinha);
    // The contract must be chosen before this click, because the instalment search takes the
    // contract number from the form. The check at the end looks for that 8 as its first bound
    // value.
    ui::person::click(f->btnParcela);
    EXPECT_EQ(f->SeqTituloPagar, 501);
    EXPECT_EQ(f->NumeroTitulo, QStringLiteral("CT-8/3"));
    // The amount 1250.5 is shown in the Brazilian way, with a point for the thousands and two
    // decimals after a comma.
    EXPECT_EQ(f->txtValor.Caption(), QStringLiteral("1.250,50"));
    EXPECT_EQ(lista.numero, QStringLiteral("CT-8/3"));
    const auto parcelas = db.enviados(QStringLiteral("\"Número Título\""));
    ASSERT_EQ(parcelas.size(), 1u);
    EXPECT_EQ(parcelas[0].params.at(0).value.toDouble(), 8);
}

} // namespace
