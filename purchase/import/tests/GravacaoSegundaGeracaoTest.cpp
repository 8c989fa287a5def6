// The second generation's save over the scripted server: the checks before the transaction, the
// invoice with its items, memory, titles and text in one transaction, the hand-back, and every
// refusal inside the transaction rolled back and told once.

#include "platform/ui/Clock.h"
#include "purchase/import/U_Nota_Entrada_DE_PARA_Produtos_V2_Novo.h"
#include "purchase/import/tests/GravacaoCenario.h"
#include "purchase/import/tests/LayoutAntigoFixture.h"

namespace {

using namespace mapeamento_teste;
using Segunda = TF_Nota_Entrada_DE_PARA_Produtos_V2_Novo;

// Each test, or each row of a table-driven test, runs against one Cenario held in t, which joins
// the scripted server (db), the scripted dialogs (host) and the list that records calls (lista).
// prepara builds a form that is ready to save and clears the server log, the test clicks B_Grava,
// and the checks then read what the save sent. A form keeps a bare pointer to t->lista, so it has
// to be destroyed before the scenario is replaced.
class GravacaoSegunda : public ::testing::Test {
protected:
    // The clock stands at 10 May 2024, 09:00, the same date prepara types as the entry date, so
    // the entry date counts as today whenever the tests run.
    ui::FixedClock relogio { QDateTime(QDate(2024, 5, 10), QTime(9, 0)) };
    std::unique_ptr<Cenario> t;

    GravacaoSegunda() { novoCenario(); }

    // A fresh server, dialogs and list, with what this generation reads besides the current one.
    void novoCenario()
    {
        // The old scenario is destroyed before the new one is built; a plain assignment from
        // make_unique would have both alive for a moment.
        t.reset();
        t = std::make_unique<Cenario>();
        regrasGravacaoSegundaGeracao(t->db);
    }

    // The NF-e 3.10 (total 102.00 in three duplicates of 34.00) loaded, dated, under the category,
    // with the lines as mapped.
    std::unique_ptr<Segunda> prepara(const std::vector<Linha>& linhas, const char* categoria = "30")
    {
        // The order matters: species, key and XML are set before ExecutaWS loads the document, and
        // the lines are mapped last, after the category. The document is built without det
        // elements, so the values to save come from linhas.
        auto f = std::make_unique<Segunda>(nullptr);
        f->CodigoEmpresa = 3;
        f->UfEmpresa = QStringLiteral("RS");
        f->nEspecie = QStringLiteral("NFE");
        f->nChaveAcesso = kChaveNFe;
        f->XMLDocument1.XML.append(nfe310(QString()));
        f->ExecutaWS(f->nEspecie);
        f->ListaNotas = &t->lista;
        f->Show();
        f->edt_Data.SetChecked(true);
        f->edt_Data.SetDate(QDate(2024, 5, 10));
        f->edt_CategoriaEntrada.SetText(QString::fromLatin1(categoria));
        // Setting the text does not stand for leaving the field, so the exit handler is called
        // directly.
        f->edt_CategoriaEntradaExit(&f->edt_CategoriaEntrada);
        mapeiaLinhas(f->RxMemoryData, linhas);
        // What loading and mapping sent is dropped here, so the counts in a test cover the save
        // alone.
        t->db.server.clearLog();
        return f;
    }

    // Two lines of 2 and 3 units worth 10.00 and 15.00, and one of 7 units worth 77.00 that only
    // sets the quantity: the document's 102.00.
    static std::vector<Linha> tresLinhas()
    {
        // 10.00 + 15.00 + 77.00 = 102.00, which matches both the document's total and its three
        // duplicates. The lines name no material of their own, so they share the default one and
        // are saved as a single item.
        return { Linha { .qtde = 2, .valor = 10 }, Linha { .qtde = 3, .valor = 15 },
            Linha { .qtde = 7, .valor = 77, .agrupar = QStringLiteral("S") } };
    }

    QVariant p(const LogEntry& e, const char* nome) const { return parametro(e, QString::fromLatin1(nome)); }
};

TEST_F(GravacaoSegunda, WritesTheInvoiceInOneTransactionThenHandsItToTheListAndTheDetailForm)
{
    // Messages are scripted before the click that shows them, and host.verify at the end checks
    // that script.
    auto f = prepara(tresLinhas());
    t->host.expectMessage(QStringLiteral("Documento 4711 - Dados Importados com sucesso."), ui::mrOk);
    f->B_GravaClick(&f->B_Grava);

    // One transaction, the document's text stored inside it, whole.
    EXPECT_EQ(t->transacao(), (QStringList { "START TRANSACTION", "COMMIT" }));
    const auto xml = t->enviados(QStringLiteral("SET arquivo_xml"));
    // The size is asserted, not just expected, because the next line indexes the first entry; this
    // holds for the other lists below too.
    ASSERT_EQ(xml.size(), 1U);
    EXPECT_EQ(p(xml[0], "ARQUIVO_XML").toString(), f->XMLDocument1.texto());

    const auto cabecalho = t->enviados(QStringLiteral("INTO NORVA_MAT\\.NOTA_ENTRADA"));
    ASSERT_EQ(cabecalho.size(), 1U);
    // 9001 is the number the scripted server gives the invoice; it comes back in the calls to the
    // list and in NotaGravada.
    EXPECT_EQ(p(cabecalho[0], "SEQUENCIAL_NOTA_ENTRADA").toDouble(), 9001);
    EXPECT_EQ(p(cabecalho[0], "CODIGO_FORNECEDOR").toDouble(), 700);
    // The total follows from the document's parts: products 100.00 + freight 7.00 - discount 10.00
    // + other 5.00 = 102.00.
    EXPECT_EQ(p(cabecalho[0], "VALOR_TOTAL").toDouble(), 102);
    EXPECT_EQ(p(cabecalho[0], "TOTAL_PRODUTOS").toDouble(), 100) << "an NF-e's products";
    // An NF-e fills the products total and leaves the service value at zero; a CT-e does the
    // reverse, as the next test shows.
    EXPECT_EQ(p(cabecalho[0], "VALOR_SERVICO").toDouble(), 0);

    // 2 + 3 units, then the line that sets the quantity: 7 units worth 102.00.
    const auto itens = t->enviados(QStringLiteral("INTO NORVA_MAT\\.ITEM_ENTRADA"));
    // The quantity line replaces the sum 2 + 3 = 5 with 7, while its value is still added: 10 + 15
    // + 77 = 102.
    ASSERT_EQ(itens.size(), 1U);
    EXPECT_EQ(p(itens[0], "QUANTIDADE").toDouble(), 7);
    EXPECT_EQ(p(itens[0], "VALOR_MERCADORIA").toDouble(), 102);
    EXPECT_EQ(p(itens[0], "VALOR_TOTAL").toDouble(), 102);
    EXPECT_EQ(p(itens[0], "QUANTIDADE_UND").toDouble(), 7) << "factor 1 of the unit";
    // The credits follow the situations: ICMS 000 and IPI 049 of types 1 and 2, PIS/COFINS 50 taxed.
    EXPECT_EQ(p(itens[0], "CREDITA_ICMS").toInt(), 1);
    EXPECT_EQ(p(itens[0], "CREDITA_IPI").toInt(), 0);
    EXPECT_EQ(p(itens[0], "CREDITA_PIS").toInt(), 1);

    // The supplier's code as sent; titles by due date under the company's default species.
    const auto fornecedor = t->enviados(QStringLiteral("INTO NORVA_MAT\\.MATERIAL_FORNECEDOR"));
    ASSERT_FALSE(fornecedor.empty());
    EXPECT_EQ(p(fornecedor[0], "CODIGO_MATERIAL_FORNECEDOR").toString(), QStringLiteral("P-1"));
    const auto titulos = t->enviados(QStringLiteral("INTO NORVA_FIN\\.TITULO_PAGAR"));
    ASSERT_EQ(titulos.size(), 3U);
    // Each title is numbered with the invoice number and its position, 4711-1 to 4711-3, and 3 x
    // 34.00 gives the 102.00 of the items.
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(p(titulos[i], "NUMERO_TITULO").toString(), QStringLiteral("4711-%1").arg(i + 1));
        EXPECT_EQ(p(titulos[i], "VALOR").toDouble(), 34);
        EXPECT_EQ(p(titulos[i], "SEQUENCIAL_ESPECIE_TITULO").toDouble(), 9);
    }
    // The cost statement runs once for each title.
    EXPECT_EQ(t->enviados(QStringLiteral("GERA_CUSTO_TITULO_PAGAR")).size(), 3U);

    // The list shows the invoice, its items are costed again (an item credits ICMS), the detail form
    // opens it, and the mapping form has closed. A second press writes nothing.
    EXPECT_EQ(t->lista.chamadas, (QStringList { "mostra 9001 3", "custo 9001", "abre" }));
    // This flag is global to the tests, and a refused save has to leave it false, as the last test
    // checks.
    EXPECT_TRUE(vNotaImportadaXML);
    EXPECT_FALSE(f->Visible());
    // The form keeps the number of the saved invoice; a value other than zero is what makes the
    // second click below end in a warning.
    EXPECT_EQ(f->NotaGravada(), 9001);
    // The log is emptied again so that the search for INSERT or UPDATE sees the second click only.
    t->db.server.clearLog();
    t->host.expectMessage(
        QStringLiteral("A nota 4711 já foi gravada; consulte-a na lista de notas de entrada."), ui::mrOk,
        ui::mtWarning);
    f->B_GravaClick(&f->B_Grava);
    EXPECT_TRUE(t->enviados(QStringLiteral("INSERT|UPDATE")).empty());
    t->host.verify();
}

// The set-up repeats the steps of prepara with another species, key and document. The values
// 1200.00 and 300.00 add up to the 1500.00 of the CT-e.
TEST_F(GravacaoSegunda, ACTesItemsKeepTheirOwnBasesAndTheInvoiceTakesItsServiceValue)
{
    auto f = std::make_unique<Segunda>(nullptr);
    f->CodigoEmpresa = 3;
    f->UfEmpresa = QStringLiteral("RS");
    f->nEspecie = QStringLiteral("CTE");
    f->nChaveAcesso = kChaveCTe;
    f->XMLDocument1.XML.append(cte200());
    f->ExecutaWS(f->nEspecie);
    f->ListaNotas = &t->lista;
    f->Show();
    f->edt_Data.SetChecked(true);
    f->edt_Data.SetDate(QDate(2024, 5, 10));
    f->edt_CategoriaEntrada.SetText(QStringLiteral("30"));
    f->edt_CategoriaEntradaExit(&f->edt_CategoriaEntrada);
    // Two components mapped to two materials.
    f->RxMemoryData.EmptyTable();
    // The second line names material 11 and its unit CX, so the two lines stay separate items
    // instead of merging as in the test above.
    mapeiaLinhas(f->RxMemoryData,
        { Linha { .qtde = 1, .valor = 1200 },
            Linha {
                .para = QStringLiteral("11"), .qtde = 1, .valor = 300, .unidade = QStringLiteral("CX") } });
    t->db.server.clearLog();
    t->host.expectMessage(QStringLiteral("Documento 612 - Dados Importados com sucesso."), ui::mrOk);
    f->B_GravaClick(&f->B_Grava);

    const auto cabecalho = t->enviados(QStringLiteral("INTO NORVA_MAT\\.NOTA_ENTRADA"));
    ASSERT_EQ(cabecalho.size(), 1U);
    EXPECT_EQ(p(cabecalho[0], "ESPECIE").toString(), QStringLiteral("CTe"));
    EXPECT_EQ(p(cabecalho[0], "VALOR_SERVICO").toDouble(), 1500);
    EXPECT_EQ(p(cabecalho[0], "TOTAL_PRODUTOS").toDouble(), 0);
    EXPECT_EQ(p(cabecalho[0], "TIPO_FRETE").toString(), QStringLiteral("C"));
    // Each item's ICMS base is its own, not the invoice's 1500.00 twice; each is followed by the
    // category's CT-e parameter.
    const auto itens = t->enviados(QStringLiteral("INTO NORVA_MAT\\.ITEM_ENTRADA"));
    ASSERT_EQ(itens.size(), 2U);
    EXPECT_EQ(p(itens[0], "BASE_CALCULO_ICMS").toDouble(), 1200);
    EXPECT_EQ(p(itens[1], "BASE_CALCULO_ICMS").toDouble(), 300);
    EXPECT_FALSE(t->enviados(QStringLiteral("INTO NORVA_MAT\\.PARAMETRO_IMPORT_XML_CTE")).empty());
    const auto titulos = t->enviados(QStringLiteral("INTO NORVA_FIN\\.TITULO_PAGAR"));
    // The default CT-e carries a fat element and no dup, so one title takes the whole 1500.00.
    ASSERT_EQ(titulos.size(), 1U);
    EXPECT_EQ(p(titulos[0], "VALOR").toDouble(), 1500);
    EXPECT_EQ(t->transacao(), (QStringList { "START TRANSACTION", "COMMIT" }));
}

// Each case starts from a form that would save and then spoils one field, so the message can come
// only from the check on that field.
TEST_F(GravacaoSegunda, TheDatesAndTheCategoryAreCheckedBeforeAnyTransaction)
{
    // This has to be the date of the fixed clock; one day more, 11 May, is then in the future.
    const QDate hoje(2024, 5, 10);
    const struct {
        const char* nome;
        std::function<void(Segunda&)> altera;
        const char* texto;
    } casos[] = {
        { "no entry date", [](Segunda& f) { f.edt_Data.SetChecked(false); },
            " - Operação não realizada! Data Entrada deve ser informada" },
        { "entry tomorrow", [&](Segunda& f) { f.edt_Data.SetDate(hoje.addDays(1)); },
            " - Operação não realizada! Data Entrada não pode ser superior a data atual." },
        { "no issue date", [](Segunda& f) { f.edt_DataEmi.SetChecked(false); },
            " - Operação não realizada! Data Emissão não pode ser superior a data atual ou Data Emissão "
            "não informada." },
        { "no category", [](Segunda& f) { f.edt_CategoriaEntrada.SetText(QStringLiteral("0")); },
            " - Operação não realizada! Categoria de Entrada deve ser informada." },
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        novoCenario();
        auto f = prepara(tresLinhas());
        // The change is made after prepara, which would otherwise set the date and the category
        // again.
        c.altera(*f);
        t->host.expectMessage(QString::fromUtf8(c.texto), ui::mrOk, ui::mtInformation);
        // These checks show their message themselves and then end the click with ui::Abort, unlike
        // the refusals inside the transaction, which leave as a core::ModuleError carrying the
        // text.
        EXPECT_THROW(f->B_GravaClick(&f->B_Grava), ui::Abort);
        EXPECT_EQ(t->host.shown().back().caption, QStringLiteral(".:: Informação ::."));
        // An empty list means that not even START TRANSACTION was sent.
        EXPECT_TRUE(t->transacao().isEmpty());
        t->host.verify();
    }
    // The entry date of today passes these checks.
    novoCenario();
    auto f = prepara(tresLinhas());
    t->host.expectMessage(QStringLiteral("Documento 4711 - Dados Importados com sucesso."), ui::mrOk);
    f->B_GravaClick(&f->B_Grava);
    EXPECT_EQ(f->NotaGravada(), 9001);
}

// The lines of each case add up to 102.00, for example 51 + 51 or 52 + 50, so a wrong sum of lines
// cannot hide the refusal under test.
TEST_F(GravacaoSegunda, ARefusalOrAFailureInsideTheTransactionLeavesNothingAndIsToldOnce)
{
    // This is the tail shared by the CFOP message; it begins with a space because the CFOP is put
    // in front of it.
    const QString fora = QStringLiteral(" está inválido para esta operação! Somente é permitido gravar CFOP "
                                        "de Entrada para utilização Fora do Estado! Por favor, verifique!");
    // Returns a change that overwrites the first title's value. With 33,60 the titles give 33.60 +
    // 34.00 + 34.00 = 101.60, 40 cents below the invoice. The text uses a decimal comma, and the
    // captured pointer refers to a string literal, so it stays valid.
    const auto titulo = [](const char* valor) {
        return [valor](Cenario&, Segunda& f) {
            // The cursor is put on the first title before Edit, and Post stores the change;
            // without it the row would still be in edit when the save begins.
            f.RxMTitulos.First();
            f.RxMTitulos.Edit();
            f.RxMTitulos.FieldByName(QStringLiteral("Valor"))
                ->SetAsDecimal(text::Decimal::parse(QString::fromLatin1(valor)));
            f.RxMTitulos.Post();
        };
    };
    // A case gives its lines, an optional change to the scenario or the form, the expected cause
    // and the category, which stays 30 unless the case names another.
    const struct {
        const char* nome;
        std::vector<Linha> linhas;
        std::function<void(Cenario&, Segunda&)> prepara;
        QString causa;
        const char* categoria = "30";
    } casos[] = {
        { "no CFOP", { Linha { .valor = 102, .cfopPara = QString() } }, {},
            QStringLiteral(" - Existe campo Para do CFOP que deve ser informado.") },
        // The lines are checked in material order: the first material's refusal is told.
        { "no CFOP on a line typed second",
            { Linha { .para = QStringLiteral("11"), .valor = 51, .ipiPara = QString() },
                Linha { .para = QStringLiteral("10"), .valor = 51, .cfopPara = QString() } },
            {}, QStringLiteral(" - Existe campo Para do CFOP que deve ser informado.") },
        { "CFOP of the wrong direction", { Linha { .valor = 102, .cfopPara = QStringLiteral("1102") } }, {},
            QStringLiteral("O CFOP informado 1102") + fora },
        { "CFOP of three digits", { Linha { .valor = 102, .cfopPara = QStringLiteral("210") } }, {},
            QStringLiteral(" - O Campo CFOP Para 210 não pode ser menor que 4 dígitos.") },
        // A line that only sets the quantity names its material all the same.
        { "quantity line without material",
            { Linha { .valor = 52 },
                Linha { .para = QString(), .valor = 50, .agrupar = QStringLiteral("S") } },
            {}, QStringLiteral(" - Existe campo Para do produto que deve ser informado.") },
        // Compared in cents: 101.60 rounds to the document's 102 but is not its 102.00.
        { "titles 40 cents off", { Linha { .valor = 102 } }, titulo("33,60"),
            QStringLiteral(" - Valor dos Títulos não confere com os itens da nota.") },
        // 101.85 rounds to the line's 102 but is not its 102.00.
        { "direct application distributed short", { Linha { .valor = 102, .aplicacaoDireta = 1 } },
            [](Cenario&, Segunda& f) {
                // One distribution row for material 10, the item's own, is worth 101.85 against
                // the item's 102.00, so the check misses 15 cents.
                f.RxMDistribuicaoCusto.Append();
                f.RxMDistribuicaoCusto.FieldByName(QStringLiteral("ProdutoPara"))
                    ->SetAsString(QStringLiteral("10"));
                f.RxMDistribuicaoCusto.FieldByName(QStringLiteral("Valor"))
                    ->SetAsDecimal(text::Decimal::parse(u"101,85"));
                f.RxMDistribuicaoCusto.Post();
            },
            QStringLiteral("Valor da Distribuição Financeira não confere com os itens da nota. Item:10") },
        { "return without client", { Linha { .valor = 102 } }, {},
            QStringLiteral(" - Atenção! Para notas de devolução a entidade cadastrada deve ser um Cliente."),
            "31" },
        { "no quantity", { Linha { .qtde = 0, .valor = 102 } }, {},
            QStringLiteral(
                " - Atenção! Existem itens sem quantidade informada!\r\nPara gravar o item é necessário "
                "que a quantidade esteja preenchida! Por Favor Verifique os itens!") },
        { "titles refused by the server", { Linha { .valor = 102 } },
            [](Cenario& c, Segunda&) {
                // Here the form's data is in order and the error comes from the server on the
                // title insert, so its text has to reach the user as the cause.
                c.db.server.addCommitError(QStringLiteral("INTO NORVA_FIN\\.TITULO_PAGAR"),
                    QStringLiteral("ORA-02291: restrição de integridade violada"));
            },
            QStringLiteral("ORA-02291: restrição de integridade violada") },
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        novoCenario();
        auto f = prepara(c.linhas, c.categoria);
        // Cases without a change hold an empty std::function, and calling one would throw
        // std::bad_function_call.
        if (c.prepara)
            c.prepara(*t, *f);
        t->db.server.clearLog();
        // The exception is caught by hand because its text is compared; ADD_FAILURE marks the case
        // in which the save returns normally.
        try {
            f->B_GravaClick(&f->B_Grava);
            ADD_FAILURE() << "saved";
        } catch (const core::ModuleError& e) {
            // The whole text is compared, so a cause that was wrapped or reported twice would
            // fail.
            EXPECT_EQ(e.text(), QStringLiteral("Importação não realizada!\r\r") + c.causa);
        }
        const QStringList transacao = t->transacao();
        // front and back below need at least one entry, so an empty log ends the test here.
        ASSERT_FALSE(transacao.isEmpty());
        EXPECT_EQ(transacao.front(), QStringLiteral("START TRANSACTION"));
        EXPECT_NE(transacao.back(), QStringLiteral("COMMIT"));
        // Zero means no invoice is held, so the warning about an invoice already saved does not
        // block a new attempt.
        EXPECT_EQ(f->NotaGravada(), 0) << "the form can save again";
        EXPECT_TRUE(t->lista.chamadas.isEmpty());
        EXPECT_FALSE(vNotaImportadaXML);
        // No dialog is scripted in this test; the refusal reaches the caller through the exception
        // alone.
        t->host.verify();
    }
}

} // namespace
