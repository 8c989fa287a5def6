// The mapping form's save over the scripted server: the invoice, its items, titles and mapping
// memory in one transaction, the refusals inside it, and the hand-back after the commit.

#include <functional>
#include <map>
#include <string_view>

#include <QFile>
#include <QTemporaryDir>

#include "edoc/support/ComponentesEdoc.h"
#include "framework/DialogosGlobais.h"
#include "platform/core/ModuleError.h"
#include "platform/core/ScopedValue.h"
#include "platform/db/Field.h"
#include "platform/fiscal/Replies.h"
#include "platform/fiscal/Scripted.h"
#include "purchase/import/tests/GravacaoCenario.h"

namespace {

using namespace mapeamento_teste;

// Follows one complete save from header to list form. The two lines share material 10, remittance
// and ICMS rate, so they merge into one item, while the titles come from the document and stay
// two. The last part presses save again on the same form, which now holds the key of a stored
// invoice.
TEST(Gravacao, WritesTheInvoiceItsItemsTitlesAndMemoryInOneTransactionThenHandsItBack)
{
    Cenario t;
    auto& db = t.db;
    auto& host = t.host;
    auto& lista = t.lista;
    const auto enviados = [&](const QString& p) { return t.enviados(p); };
    // With the confirmation already on record, the success message is the one dialog the first
    // press may show.
    t.semConfirmacao();
    auto f = t.prepara({ Linha {}, Linha { .qtde = 3, .valor = 20 } });
    t.gravaComSucesso(*f);

    // The document's text goes in a transaction of its own, begun after the invoice is committed.
    EXPECT_EQ(t.transacao(), (QStringList { "START TRANSACTION", "COMMIT", "START TRANSACTION", "COMMIT" }))
        << "the save, then the document's text";
    const auto cabecalho = enviados(QStringLiteral("INTO NORVA_MAT\\.NOTA_ENTRADA"));
    ASSERT_EQ(cabecalho.size(), 1U);
    const LogEntry& h = cabecalho.front();
    // The first number of the invoice sequence: base 9000 plus 1.
    EXPECT_EQ(parametro(h, QStringLiteral("SEQUENCIAL_NOTA_ENTRADA")).toDouble(), 9001);
    EXPECT_EQ(parametro(h, QStringLiteral("CODIGO_FORNECEDOR")).toDouble(), 700);
    // Null and not 0, since the scenario's entity has no client row.
    EXPECT_TRUE(parametro(h, QStringLiteral("CODIGO_CLIENTE")).isNull());
    EXPECT_EQ(parametro(h, QStringLiteral("ESPECIE")).toString(), QStringLiteral("NFe"));
    EXPECT_EQ(parametro(h, QStringLiteral("TIPO_FRETE")).toString(), QStringLiteral("F")) << "no modFrete 0";
    EXPECT_EQ(parametro(h, QStringLiteral("CHAVE_ACESSO_NFE")).toString(), kChaveNFe);
    // The document's own total, equal to its titles' 400 + 600. The mapped lines add up to just
    // 30, so this value is not taken from them.
    EXPECT_EQ(parametro(h, QStringLiteral("VALOR_TOTAL")).toDouble(), 1000.0);
    EXPECT_EQ(parametro(h, QStringLiteral("ID_MODELO_DOCUMENTO_EFD")).toDouble(), 77);

    // Two lines of one material and rate: one item of quantity 5, value 30 and unit price 6.
    const auto itens = enviados(QStringLiteral("INTO NORVA_MAT\\.ITEM_ENTRADA"));
    ASSERT_EQ(itens.size(), 1U);
    EXPECT_EQ(parametro(itens[0], QStringLiteral("QUANTIDADE")).toDouble(), 5);
    EXPECT_EQ(parametro(itens[0], QStringLiteral("VALOR_MERCADORIA")).toDouble(), 30);
    // Worked out from the sums, 30 / 5 = 6. Averaging the lines' own unit prices, 10 / 2 and 20 /
    // 3, would give about 5.83.
    EXPECT_EQ(parametro(itens[0], QStringLiteral("VALOR_UNITARIO_ITEM")).toDouble(), 6);
    EXPECT_EQ(
        parametro(itens[0], QStringLiteral("SITUACAO_TRIBUTARIA_IPI")).toString(), QStringLiteral("49"));

    // The supplier's code as the document sends it; the IPI memory under the reader's key.
    const auto fornecedor = enviados(QStringLiteral("INTO NORVA_MAT\\.MATERIAL_FORNECEDOR"));
    // The number of inserts is left open here; the test on the mapping memory below fixes it at
    // one per code.
    ASSERT_FALSE(fornecedor.empty());
    EXPECT_EQ(parametro(fornecedor[0], QStringLiteral("CODIGO_MATERIAL_FORNECEDOR")).toString(),
        QStringLiteral("P-1"));
    const auto ipi = enviados(QStringLiteral("INTO NORVA_MAT\\.DEPARA_SITUACAO_TRIBUTARIA_IPI"));
    ASSERT_FALSE(ipi.empty());
    // The memory keys the situation with three digits, "050" to "049", while the item above keeps
    // the two digits the line was mapped with.
    EXPECT_EQ(parametro(ipi[0], QStringLiteral("CODIGO_SITUACAO_IPI_DE")).toString(), QStringLiteral("050"));
    EXPECT_EQ(parametro(ipi[0], QStringLiteral("PARA")).toString(), QStringLiteral("049"));

    // Titles numbered by due date whatever their order on the form, the category's species.
    const auto titulos = enviados(QStringLiteral("INTO NORVA_FIN\\.TITULO_PAGAR"));
    ASSERT_EQ(titulos.size(), 2U);
    // The form lists 400 due 2024-07-09 before 600 due 2024-06-09. Sorted by due date, the 600
    // title comes first and takes the suffix 1.
    EXPECT_EQ(parametro(titulos[0], QStringLiteral("NUMERO_TITULO")).toString(), QStringLiteral("4711-1"));
    EXPECT_EQ(parametro(titulos[0], QStringLiteral("VALOR")).toDouble(), 600);
    EXPECT_EQ(parametro(titulos[1], QStringLiteral("NUMERO_TITULO")).toString(), QStringLiteral("4711-2"));
    // 8 is the species of the category; 9 would mean the general default had been used.
    EXPECT_EQ(parametro(titulos[1], QStringLiteral("SEQUENCIAL_ESPECIE_TITULO")).toDouble(), 8);
    EXPECT_EQ(enviados(QStringLiteral("GERA_CUSTO_TITULO_PAGAR")).size(), 2U);

    // The whole document stored, the list told, the invoice closed and opened, the form closed.
    const auto xml = enviados(QStringLiteral("SET arquivo_xml"));
    // Asserted before indexing: reading the first entry of an empty vector would be undefined.
    ASSERT_EQ(xml.size(), 1U);
    EXPECT_EQ(parametro(xml[0], QStringLiteral("ARQUIVO_XML")).toString(), f->XMLDocument1.texto());
    // Order counts: the list shows the invoice, closes it and then opens it. The 3 is the company
    // passed along with the key.
    EXPECT_EQ(lista.chamadas, (QStringList { "mostra 9001 3", "fecha", "abre" }));
    EXPECT_FALSE(f->Visible());
    // The form keeps the key of what it saved, and the second press below is turned away with a
    // warning.
    EXPECT_EQ(f->NotaGravada(), 9001);

    // The save leaves the items' average cost to the close; the published update hands the
    // invoice to the list only when an item credits a tax.
    ASSERT_TRUE(f->geraCustoMedio);
    // Called directly, as this update is not among the calls the save itself made on the list.
    f->atualizaDadosCustoMedioUnitario(9001);
    EXPECT_EQ(lista.chamadas.last(), QStringLiteral("custo 9001"));
    // With the flag cleared the same call must add nothing, so the count of "custo 9001" stays at
    // 1.
    f->geraCustoMedio = false;
    f->atualizaDadosCustoMedioUnitario(9001);
    EXPECT_EQ(lista.chamadas.count(QStringLiteral("custo 9001")), 1);

    // A second press writes nothing.
    db.server.clearLog();
    // Queued as a warning, unlike the success message, so the kind of dialog is checked as well as
    // its text.
    host.expectMessage(QStringLiteral("A nota 4711 já foi gravada; consulte-a na lista de notas de entrada."),
        ui::mrOk, ui::mtWarning);
    f->B_GravaClick(&f->B_Grava);
    // The pattern has no anchor, so an INSERT or UPDATE inside a block would be found too.
    EXPECT_TRUE(enviados(QStringLiteral("INSERT|UPDATE")).empty());
    host.verify();
}

// Three lines differ in the supplier's code but share the document's operation, ICMS, IPI and
// contribution codes. Each of those mappings is therefore one key, written once, while the
// supplier's codes are three.
TEST(Gravacao, TheMappingMemoryIsWrittenOncePerKeyWithWhatItsLastLineMapped)
{
    Cenario t;
    t.semConfirmacao();
    // The first two lines map IPI 50 to 49 and the third maps it to 50. The key is the same, so
    // the last line decides what is remembered.
    auto f = t.prepara({ Linha {}, Linha { .de = QStringLiteral("P-2") },
        Linha { .de = QStringLiteral("P-3"), .ipiPara = QStringLiteral("50") } });
    t.gravaComSucesso(*f);
    // The \s after DEPARA_SITUACAO_TRIBUTARIA keeps the IPI table, whose name starts the same way,
    // out of the count. The fourth pattern counts a look-up, not an insert: the check on record
    // also goes once per key.
    for (const char* tabela : { "INTO NORVA_MAT\\.DEPARA_NATUREZA_OPERACAO",
             "INTO NORVA_MAT\\.DEPARA_SITUACAO_TRIBUTARIA\\s", "INTO NORVA_MAT\\.DEPARA_ST_PIS_COFINS",
             "1 FROM NORVA_MAT\\.DEPARA_NATUREZA_OPERACAO", "INTO norva_mat\\.conversao_unidade" })
        EXPECT_EQ(t.enviados(QString::fromLatin1(tabela)).size(), 1U) << tabela;
    const auto ipi = t.enviados(QStringLiteral("INTO NORVA_MAT\\.DEPARA_SITUACAO_TRIBUTARIA_IPI"));
    ASSERT_EQ(ipi.size(), 1U);
    // "050" comes from the third line. "049" would mean the first line's mapping had been kept.
    EXPECT_EQ(parametro(ipi[0], QStringLiteral("PARA")).toString(), QStringLiteral("050"));
    // The supplier's codes stay one each.
    EXPECT_EQ(t.enviados(QStringLiteral("INTO NORVA_MAT\\.MATERIAL_FORNECEDOR")).size(), 3U);
}

// The save's look-ups go once for all the items, and each answer is consulted at its own item:
// the first item refused stops the save before any item is written.
TEST(Gravacao, TheItemsLookUpsGoOnceAndTheFirstItemRefusedStopsTheSave)
{
    {
        // First half: two materials accepted. It counts the statements, so a look-up sent once per
        // item would fail the sizes asserted below.
        Cenario t;
        t.semConfirmacao();
        // Material 10's memory holds another code of the supplier: its row is updated, not added.
        t.memoriaFornecedor[10] = { QStringLiteral("P-0"), 61 };
        // Different materials, so two items; just the first has an entry in the supplier's memory
        // set above.
        auto f = t.prepara({ Linha {}, Linha { .de = QStringLiteral("P-2"), .para = QStringLiteral("11") } });
        t.gravaComSucesso(*f);
        const auto memoria = t.enviados(QStringLiteral("FROM NORVA_MAT\\.MATERIAL_FORNECEDOR A"));
        ASSERT_EQ(memoria.size(), 1U);
        // One statement binds both materials, in the order of the items.
        EXPECT_EQ(MapeamentoServidor::chavesLigadas(memoria[0]), (std::vector<QVariant> { 10.0, 11.0 }));
        const auto altera = t.enviados(QStringLiteral("^UPDATE .*MATERIAL_FORNECEDOR MF"));
        ASSERT_EQ(altera.size(), 1U);
        // 61 is the key given to material 10's memory row, so the update goes to the row the
        // look-up returned.
        EXPECT_EQ(parametro(altera[0], QStringLiteral("SEQUENCIAL_MATERIAL_FORNECEDOR")).toDouble(), 61);
        const auto insere = t.enviados(QStringLiteral("INTO NORVA_MAT\\.MATERIAL_FORNECEDOR"));
        ASSERT_EQ(insere.size(), 1U);
        // Material 11 had no row in the answer, so its code is inserted; material 10 must not
        // appear here as well.
        EXPECT_EQ(parametro(insere[0], QStringLiteral("CODIGO_MATERIAL")).toDouble(), 11);
        // Both item keys in one statement, in the items' order.
        const auto chaves = t.enviados(QStringLiteral("SQ_ITEM_ENTRADA\\.NEXTVAL"));
        ASSERT_EQ(chaves.size(), 1U);
        // Two keys asked for at once. The sequence handler answers with 101 and 102, which the
        // inserts below must use in that order.
        EXPECT_EQ(parametro(chaves[0], QStringLiteral("QUANTIDADE")).toInt(), 2);
        const auto itens = t.enviados(QStringLiteral("INTO NORVA_MAT\\.ITEM_ENTRADA"));
        ASSERT_EQ(itens.size(), 2U);
        EXPECT_EQ(parametro(itens[0], QStringLiteral("SEQUENCIAL_ITEM_ENTRADA")).toDouble(), 101);
        EXPECT_EQ(parametro(itens[1], QStringLiteral("SEQUENCIAL_ITEM_ENTRADA")).toDouble(), 102);
    }
    {
        // Stock room 7 does not take material 11: the refusal names the second item, nothing is written.
        Cenario r;
        // A new scenario, so the log, the counters and the expected dialogs of the first half play
        // no part here.
        r.semConfirmacao();
        auto g = r.prepara({ Linha {}, Linha { .para = QStringLiteral("11"), .almoxarifado = 7 } });
        r.host.expectMessage(
            QStringLiteral("ATENÇÃO: O almoxarifado 7 não está permitido para o material/produto 11!\r\n"
                           "Verifique no Cadastro de Materiais, aba Estoque, os almoxarifados permitidos."),
            ui::mrOk, ui::mtInformation);
        // This refusal shows its own dialog and leaves as ui::Abort, not as the ModuleError
        // carrying a text that the refusals in the table further down raise.
        EXPECT_THROW(g->B_GravaClick(&g->B_Grava), ui::Abort);
        const auto estoques = r.enviados(QStringLiteral("FROM NORVA_MAT\\.ESTOQUE E"));
        ASSERT_EQ(estoques.size(), 1U);
        // Room and material are bound in pairs, item by item: room 4 with material 10, then room 7
        // with material 11.
        EXPECT_EQ(
            MapeamentoServidor::chavesLigadas(estoques[0]), (std::vector<QVariant> { 4.0, 10.0, 7.0, 11.0 }));
        // The first item was acceptable, yet it is not written either: the refusal of the second
        // comes before any insert.
        EXPECT_TRUE(r.enviados(QStringLiteral("INTO NORVA_MAT\\.ITEM_ENTRADA")).empty());
        // The refusal happens inside the save's transaction, and no second transaction follows to
        // store the text.
        EXPECT_EQ(r.transacao(), (QStringList { "START TRANSACTION", "ROLLBACK" }));
        r.host.verify();
    }
}

// A return bulletin of a card-paid order forces the return rule to "Reembolso" and locks the
// choice; otherwise the choice is left enabled and nothing writes the rule.
TEST(Gravacao, ACardPaidBulletinForcesReimbursementAndLocksTheReturnRule)
{
    // Both outcomes run through the same steps, each on its own scenario, and differ just in the
    // count the bulletin query returns.
    for (const bool cartao : { true, false }) {
        SCOPED_TRACE(cartao ? "card" : "no card");
        Cenario t;
        t.semConfirmacao();
        t.db.server.addResult(QStringLiteral("COUNT\\(\\*\\) QTDE FROM NORVA_VEN\\.BOLETIM_OCORRENCIA_DEV"),
            { { "QTDE", FieldType::Float } }, { { cartao ? 1.0 : 0.0 } });
        auto f = t.prepara({ Linha {} });
        f->solicita_boletim_ocorrencia = 1;
        f->GRB_RegraFinanceira.SetVisible(true);
        // Index 1 and disabled is a start that neither outcome leaves as it is: the card case must
        // move to index 0, and the other must enable the choice while keeping index 1.
        f->cxDB_RegraFinanceira.SetItemIndex(1);
        f->cxDB_RegraFinanceira.SetEnabled(false);
        // Adds bulletin 55 as the one row of the form's bulletin table, so the save has a bulletin
        // to look up.
        f->RxMemoryBO.Append();
        f->RxMemoryBO.FieldByName(QStringLiteral("ID_BOLETIM_OCORRENCIA_DEV"))->SetAsFloat(55);
        f->RxMemoryBO.Post();
        t.gravaComSucesso(*f);
        // The rule is written as 'R' in the card case; without a card the same statement must be
        // missing altogether.
        EXPECT_EQ(
            t.enviados(QStringLiteral("SET REGRA_FINANCEIRA_DEVOLUCAO = 'R'")).size(), cartao ? 1U : 0U);
        EXPECT_EQ(f->cxDB_RegraFinanceira.ItemIndex(), cartao ? 0 : 1);
        EXPECT_EQ(f->cxDB_RegraFinanceira.Enabled(), !cartao);
    }
}

// Each case breaks one rule of a save that would otherwise pass, then checks the same outcome: an
// exception with the rule's text, a rollback, and a form still able to save. To add a rule, add a
// row; the loop below needs no change.
TEST(Gravacao, ARefusalInsideTheTransactionRollsBackAndIsToldOnce)
{
    // A case is described by its lines where they are enough to break the rule. prepara is for
    // what lines cannot express, such as a flag of the form or a field of the scenario, and may
    // stay empty. categoria is last so that rows using the usual category can leave it out.
    const struct {
        const char* nome;
        std::vector<Linha> linhas;
        std::function<void(Cenario&, Form&)> prepara;
        const char* texto;
        const char* categoria = "30";
    } casos[] = {
        { "12 material", { Linha { .para = QString() } }, {},
            "Existe campo Para do produto que deve ser informado." },
        { "15 IPI", { Linha { .ipiPara = QString() } }, {},
            "Existe campo Para do IPI que deve ser informado." },
        // The lines are checked in material order: the first material's refusal is told.
        { "15 IPI of a line typed second",
            { Linha { .para = QStringLiteral("11"), .cfopPara = QString() },
                Linha { .para = QStringLiteral("10"), .ipiPara = QString() } },
            {}, "Existe campo Para do IPI que deve ser informado." },
        { "18 remittance", { Linha {} },
            [](Cenario&, Form& f) { f.vRealizaApontamentoRetornoNotaRemessa = 1; },
            "Existe campo Nota Remessa que deve ser informado." },
        { "20 titles", { Linha {} },
            [](Cenario&, Form& f) {
                // The first row is the 600 title. Raising it to 600.006 brings the titles to
                // 1000.006 against 1000, so a difference of less than one cent is still refused.
                f.RxMTitulos.First();
                f.RxMTitulos.Edit();
                // Given as a decimal parsed from text, so the 0.006 is held exactly and not as a
                // binary approximation.
                f.RxMTitulos.FieldByName(QStringLiteral("Valor"))
                    ->SetAsDecimal(text::Decimal::parse(u"600,006"));
                f.RxMTitulos.Post();
            },
            "Valor dos Títulos não confere com os itens da nota." },
        { "21 return without client", { Linha {} }, {},
            " - Atenção! Para notas de devolução a entidade cadastrada deve ser um Cliente.", "31" },
        { "23 inactive", { Linha {} }, [](Cenario& t, Form&) { t.ativa = 0; },
            " - Atenção! Esse Fornecedor encontra-se inativado no Sistema. Verificar o Cadastro de "
            "Entidades!" },
        { "24 quantity", { Linha { .qtde = 0 } }, {},
            "Atenção! Existem itens sem quantidade informada!\nPara gravar o item é necessário que a "
            "quantidade "
            "esteja preenchida! Por Favor Verifique os itens!" },
        { "25 unknown IPI DE", { Linha { .ipiDe = QStringLiteral("99") } }, {},
            " - Operação não realizada! A situaçao tributária de IPI(099) nao esta cadastrada!" },
        { "30 species", { Linha {} }, [](Cenario& t, Form&) { t.especiesUsuario.clear(); },
            "Espécie de Título não permitida para o usuário! Verifique!" },
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        // Rebuilt for each case, so the sequence counters, the log and changes to the scenario's
        // fields do not carry over.
        auto t = std::make_unique<Cenario>();
        auto f = t->prepara(c.linhas, QString::fromLatin1(c.categoria));
        // An empty std::function is false here; calling it without this test would throw.
        if (c.prepara)
            c.prepara(*t, *f);
        // Cleared again because the case's own preparation may have sent statements after prepara
        // emptied the log.
        t->db.server.clearLog();
        // Caught by hand and not with EXPECT_THROW, since the text has to be compared. Without the
        // ADD_FAILURE, a save that went through would pass unnoticed at this point.
        try {
            f->B_GravaClick(&f->B_Grava);
            ADD_FAILURE() << "saved";
        } catch (const core::ModuleError& e) {
            // The save puts the invoice number in front of the rule's text, so the table holds
            // just the part that differs.
            EXPECT_EQ(std::string(e.what()), std::string("Erro ao importar nota 4711 - ") + c.texto);
        }
        // The transaction had already begun when the rule was checked, so it has to be closed by a
        // rollback.
        EXPECT_EQ(t->transacao(), (QStringList { "START TRANSACTION", "ROLLBACK" }));
        // 0 stands for nothing saved. A key left here would make the next press answer that the
        // invoice is already stored.
        EXPECT_EQ(f->NotaGravada(), 0) << "the form can save again";
        // The list form must not hear of an invoice that was rolled back.
        EXPECT_TRUE(t->lista.chamadas.isEmpty());
        // No dialog was queued for these cases, so the exception is the one way the refusal is
        // told.
        t->host.verify();
    }
}

} // namespace

namespace {

// The items the save inserted: quantity, value and remittance invoice of each.
std::vector<std::vector<double>> itensGravados(const Cenario& t)
{
    std::vector<std::vector<double>> itens;
    for (const LogEntry& e : t.enviados(QStringLiteral("INTO NORVA_MAT\\.ITEM_ENTRADA")))
        itens.push_back({ parametro(e, QStringLiteral("QUANTIDADE")).toDouble(),
            parametro(e, QStringLiteral("VALOR_MERCADORIA")).toDouble(),
            parametro(e, QStringLiteral("VALOR_UNITARIO_ITEM")).toDouble(),
            parametro(e, QStringLiteral("SEQUENCIAL_NOTA_SAIDA")).toDouble() });
    return itens;
}

// Lines merge into one item when they share material, remittance invoice and ICMS rate; a
// difference in any of these splits them. Values are always added, while the quantity is the sum
// or, where a line is ticked, that line's own.
TEST(Gravacao, LinesBecomeItemsByMaterialRemittanceAndRate)
{
    const struct {
        const char* nome;
        std::vector<Linha> linhas;
        // With a ticked line of 3 beside a line of 2, the item is 3, 10 + 20 = 30 and 30 / 3 = 10.
        // In the last case the two lines of material 11 are typed around one of material 10:
        // sorting yields 2, 10, 5 for material 10 first, then 5, 30, 6 for material 11.
        std::vector<std::vector<double>> itens; // quantity, value, unit price, remittance
        bool remessa = false;
    } casos[] = {
        { "quantities add up", { Linha {}, Linha { .qtde = 3, .valor = 20 } }, { { 5, 30, 6, 0 } } },
        { "a ticked line gives its own quantity",
            { Linha {}, Linha { .qtde = 3, .valor = 20, .agrupar = QStringLiteral("S") } },
            { { 3, 30, 10, 0 } } },
        { "two remittance invoices", { Linha { .remessa = 81 }, Linha { .remessa = 82 } },
            { { 2, 10, 5, 81 }, { 2, 10, 5, 82 } }, true },
        { "two ICMS rates stay apart", { Linha {}, Linha { .aliquotaIcms = 7 } },
            { { 2, 10, 5, 0 }, { 2, 10, 5, 0 } } },
        { "two materials",
            { Linha {}, Linha { .para = QStringLiteral("11"), .unidade = QStringLiteral("CX") } },
            { { 2, 10, 5, 0 }, { 2, 10, 5, 0 } } },
        // Lines out of material order are sorted before they are grouped.
        { "a ticked line typed first",
            { Linha { .qtde = 3, .valor = 20, .agrupar = QStringLiteral("S") }, Linha {} },
            { { 3, 30, 10, 0 } } },
        { "a material's lines apart",
            { Linha { .para = QStringLiteral("11"), .unidade = QStringLiteral("CX") }, Linha {},
                Linha {
                    .para = QStringLiteral("11"), .qtde = 3, .valor = 20, .unidade = QStringLiteral("CX") } },
            { { 2, 10, 5, 0 }, { 5, 30, 6, 0 } } },
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        auto t = std::make_unique<Cenario>();
        t->semConfirmacao();
        // One title for the full 1000.00 keeps the check of titles against the invoice satisfied,
        // so the grouping alone decides the outcome.
        auto f = t->prepara(c.linhas, QStringLiteral("30"), { { "001", "2024-06-09", "1000.00" } });
        // Set just where the lines carry a remittance invoice: with this flag on, a line without
        // one is refused.
        if (c.remessa)
            f->vRealizaApontamentoRetornoNotaRemessa = 1;
        t->gravaComSucesso(*f);
        // Compares the number of items, their order and their figures in one step.
        EXPECT_EQ(itensGravados(*t), c.itens);
        t->host.verify();
    }
}

// Recording the delivery and settling the order are separate writes. The first happens whatever
// the date; the second stops once the configured start date has been reached.
TEST(Gravacao, DeliveredOrdersSettleOnlyBeforeTheCloseTakesOver)
{
    // The entry date is 2024-05-10. With no start date, or one a day later, the order is settled
    // once; a start on the entry date itself gives no settlement, so the limit is inclusive.
    for (const auto& [inicio, chamadas] :
        { std::pair { QVariant(), 1U }, std::pair { QVariant(QDate(2024, 5, 11)), 1U },
            std::pair { QVariant(QDate(2024, 5, 10)), 0U } }) {
        SCOPED_TRACE(inicio.toString().toStdString());
        auto t = std::make_unique<Cenario>();
        t->semConfirmacao();
        t->inicioBaixa = inicio;
        // The order is answered as not direct and, by the rule after this one, as number 330 of
        // 2024, the same order the form names as "2024/330".
        t->db.server.addResult(QStringLiteral("NVL\\(DIRETA, 0\\) DIRETA FROM NORVA_MAT\\.ORDEM_COMPRA"),
            { { "DIRETA", FieldType::Float } }, { { 0.0 } });
        t->db.server.addResult(
            QStringLiteral("ANO_ORDEM_COMPRA, NUMERO_ORDEM_COMPRA FROM NORVA_MAT\\.ORDEM_COMPRA"),
            { { "ANO_ORDEM_COMPRA", FieldType::Float }, { "NUMERO_ORDEM_COMPRA", FieldType::Float } },
            { { 2024.0, 330.0 } });
        auto f = t->prepara({ Linha {} }, QStringLiteral("30"), { { "001", "2024-06-09", "1000.00" } });
        // Year, then number, separated by a slash.
        f->Memo_OrdemCompra = { QStringLiteral("2024/330") };
        t->gravaComSucesso(*f);
        // One delivery row in each of the three cases, so a missing settlement cannot be explained
        // by the order having been passed over.
        EXPECT_EQ(t->enviados(QStringLiteral("INTO NORVA_MAT\\.ORDEM_COMPRA_ENTREGUE")).size(), 1U);
        EXPECT_EQ(t->enviados(QStringLiteral("AtualizaOrdemCompra")).size(), chamadas);
        t->host.verify();
    }
}

// The cost block is sent once per title and carries the approval where the title has one. Checking
// the key beside the approval shows that the second title is not approved along with the first.
TEST(Gravacao, AnApprovedTitleIsApprovedBetweenBalancedReplicationCallsUnderItsOwnKey)
{
    Cenario t;
    t.semConfirmacao();
    auto f = t.prepara({ Linha {} });
    // The first row of the title table is the one due first, which the save stores under key 501.
    f->RxMTitulos.First();
    f->RxMTitulos.Edit();
    f->RxMTitulos.FieldByName(QStringLiteral("Aprovado"))->SetAsInteger(1);
    f->RxMTitulos.Post();
    t.gravaComSucesso(*f);
    const auto custos = t.enviados(QStringLiteral("GERA_CUSTO_TITULO_PAGAR"));
    // The title without approval goes through the block too, so there are two statements, not one.
    ASSERT_EQ(custos.size(), 2U);
    std::vector<std::pair<double, bool>> titulos;
    for (const LogEntry& e : custos) {
        // The approval is part of the same statement as the cost call, so it is recognised by its
        // text and needs no statement of its own.
        const bool aprova = e.text.contains(QStringLiteral("SITUACAO_APROVACAO = 'A'"));
        titulos.emplace_back(parametro(e, QStringLiteral("titulo")).toDouble(), aprova);
        if (aprova) {
            // One switch on and two off: one on the normal way out and one where the approval
            // fails, so replication mode does not stay changed in either case.
            EXPECT_EQ(e.text.count(QStringLiteral("ENABLE_REPLICATION_MODE")), 1);
            EXPECT_EQ(e.text.count(QStringLiteral("DISABLE_REPLICATION_MODE")), 2)
                << "also when the approval fails";
        }
    }
    // Only the approved title, the first due, is approved, under its own key.
    EXPECT_EQ(titulos, (std::vector<std::pair<double, bool>> { { 501, true }, { 502, false } }));
    t.host.verify();
}

// After the commit the save may ask the clerk to confirm the operation to the tax authority. Five
// outcomes are run, and in each of them the invoice stays saved and is opened: a refusal by the
// authority changes the message and leaves the history unwritten, but undoes nothing.
TEST(Gravacao, TheRecipientConfirmationAfterTheCommit)
{
    using fiscal::DocumentKind;
    fiscal::replies::Builder r;
    // Built from the key and the company's CNPJ used elsewhere in the tests, so the question must
    // name the same document and company as the event sent.
    const QString pergunta
        = QStringLiteral("Confirma o envio do evento Confirmação da Operação da Chave de Acesso ") + kChaveNFe
        + QStringLiteral(", em nome do CNPJ ") + kCnpjEmpresa + QStringLiteral("?");
    const QString sucesso = QStringLiteral("Documento 4711 - Dados Importados com sucesso.");
    const struct {
        const char* nome;
        // True stops the whole step: no question, no event and no new history row, just the
        // success message.
        bool historico;
        int resposta; // the clerk's answer; 0 when not asked
        QString retorno; // the authority's reply; empty when nothing is sent
        // Whether a history row is written. Status 573 counts the same as 135: an event registered
        // earlier is recorded as done, so the save ends with success.
        bool registra;
        // When filled, the refusal's error dialog takes the place of the success message; the two
        // are never expected together.
        QString recusa;
    } casos[] = {
        { "already confirmed", true, 0, QString(), false, QString() },
        { "registered", false, ui::mrYes,
            r.eventBatch(
                DocumentKind::Nfe, { { .key = kChaveNFe, .type = QStringLiteral("210200"), .status = 135 } }),
            true, QString() },
        { "registered before", false, ui::mrYes,
            r.eventBatch(
                DocumentKind::Nfe, { { .key = kChaveNFe, .type = QStringLiteral("210200"), .status = 573 } }),
            true, QString() },
        { "the clerk declines", false, ui::mrNo, QString(), false, QString() },
        { "refused", false, ui::mrYes,
            r.eventBatch(DocumentKind::Nfe,
                { { .key = kChaveNFe,
                    .type = QStringLiteral("210200"),
                    .status = 650,
                    .motive = QStringLiteral("Prazo vencido") } }),
            false, QStringLiteral("Prazo vencido") },
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        auto t = std::make_unique<Cenario>();
        t->historico = c.historico;
        auto f = t->prepara({ Linha {} });
        // Queued before the final message, as the question is shown first.
        if (c.resposta)
            t->host.expectMessage(pergunta, c.resposta, ui::mtConfirmation);
        // Nothing is scripted where nothing should be sent, and the check on the operations below
        // makes an event sent in those cases fail.
        if (!c.retorno.isEmpty())
            // The server's clock in UTC shown at the state's offset, under the invoice company's CNPJ.
            t->fisco.expect(QStringLiteral("NFe.EnviarManifestacaoDestinatario"))
                .where(QStringLiteral("kind"), QStringLiteral("1"))
                .where(QStringLiteral("key"), kChaveNFe)
                .where(QStringLiteral("cnpj"), kCnpjEmpresa)
                .where(QStringLiteral("eventTime"), QStringLiteral("2024-05-10T09:10:05"))
                .where(QStringLiteral("authority"), QStringLiteral("91"))
                .reply(c.retorno);
        // The expected text repeats the motive from the authority's reply, so the clerk is shown
        // the reason and not just the fact.
        if (c.recusa.isEmpty())
            t->host.expectMessage(sucesso, ui::mrOk);
        else
            t->host.expectMessage(QStringLiteral("Chave de Acesso ") + kChaveNFe
                    + QStringLiteral(" não pode ser manifestada pelo seguinte motivo: ") + c.recusa
                    + QStringLiteral("!"),
                ui::mrOk, ui::mtError);
        f->B_GravaClick(&f->B_Grava);
        // A declined or refused event leaves no row, so the history does not show the document as
        // confirmed.
        EXPECT_EQ(t->enviados(QStringLiteral("INSERT INTO norva_nfe\\.historico_manifesto")).size(),
            c.registra ? 1U : 0U);
        EXPECT_EQ(t->lista.chamadas.last(), QStringLiteral("abre")) << "the invoice stays and opens";
        EXPECT_FALSE(f->Visible()) << "no second save";
        // Checked in both directions: the event must be among the operations when a reply was
        // scripted, and must be absent otherwise.
        EXPECT_EQ(
            t->fisco.operations().join(u'\n').contains(QStringLiteral("EnviarManifestacaoDestinatario")),
            !c.retorno.isEmpty());
        // Fails if a scripted exchange was left unused, which the check on the operation's name
        // would not show in detail.
        t->fisco.verifyConsumed();
        t->host.verify();
    }
}

// The close runs after the commit, so its refusal cannot take the invoice back. The list still
// opens the invoice, the message speaks of inconsistencies, and the recipient's confirmation is
// skipped.
TEST(Gravacao, AnInvoiceTheCloseRefusesIsKeptWithItsWarning)
{
    Cenario t;
    // Unlike most tests here, the confirmation is not marked as already on record, so the empty
    // list of operations below shows that the save itself left the step out.
    t.lista.fechamentoFalha = true;
    auto f = t.prepara({ Linha {} });
    t.host.expectMessage(QStringLiteral("Documento 4711 - Importado com inconsistências!"), ui::mrOk);
    f->B_GravaClick(&f->B_Grava);
    EXPECT_EQ(t.lista.chamadas, (QStringList { "mostra 9001 3", "fecha", "abre" }));
    EXPECT_TRUE(t.fisco.operations().isEmpty()) << "no confirmation";
    // Just the first two entries are compared; whether another transaction follows is left open.
    EXPECT_EQ(t.transacao().first(2), (QStringList { "START TRANSACTION", "COMMIT" }));
    t.host.verify();
}

// When the import of several documents drives the form, no one is there to answer dialogs. The
// same refusal of the close therefore reaches the caller as an exception, and the invoice is still
// committed.
TEST(Gravacao, DrivenByTheMultiCTeImportNothingIsAskedAndAnInconsistencyIsRaisedAfterTheCommit)
{
    Cenario t;
    t.lista.fechamentoFalha = true;
    auto f = t.prepara({ Linha {} });
    // Set after the form is prepared and undone when the test ends, so the global flag does not
    // leak into other tests.
    const core::ScopedValue conduzido(vImportacaoMultiCTe, true);
    try {
        // The sender is the form itself, not the save button as in the other tests.
        f->B_GravaClick(f.get());
        ADD_FAILURE() << "no inconsistency raised";
    } catch (const core::ModuleError& e) {
        EXPECT_EQ(
            std::string(e.what()), "Erro ao importar nota 4711 - Multi CTe importado com inconsistências");
    }
    // "abre" is missing compared with the previous test: the detail form is not opened in this
    // mode.
    EXPECT_EQ(t.lista.chamadas, (QStringList { "mostra 9001 3", "fecha" })) << "no modal detail form";
    // The commit comes before the exception, so a caller that catches it must not take the invoice
    // as unsaved.
    EXPECT_EQ(t.transacao().first(2), (QStringList { "START TRANSACTION", "COMMIT" }));
    // No dialog was queued, so the exception is the whole report.
    t.host.verify();
}

// With automatic taxes the item's ICMS is computed for the item and stored with it.
// Values the lines carry besides those of Linha, given row by row without the clerk's rules.
void completaLinhas(db::MemoryDataset& d, const std::vector<std::map<QString, QVariant>>& valores)
{
    // One map per row is required, as the loop below walks both in step. On a mismatch ASSERT_EQ
    // leaves just this helper, and the calling test goes on.
    ASSERT_EQ(d.RecordCount(), int(valores.size()));
    // Same precaution as in mapeiaLinhas: the handlers are set aside by position so that writing
    // one value does not recalculate another.
    std::vector<std::pair<db::Field::Notify, db::Field::Notify>> regras;
    for (int k = 0; k < d.FieldCount(); ++k)
        regras.emplace_back(
            std::exchange(d.Fields(k)->OnValidate, {}), std::exchange(d.Fields(k)->OnChange, {}));
    // The cursor is wherever the last append left it, so the walk has to start from the first row
    // for the maps to meet their lines.
    d.First();
    for (const auto& linha : valores) {
        d.Edit();
        for (const auto& [nome, valor] : linha)
            d.FieldByName(nome)->SetValue(valor);
        d.Post();
        d.Next();
    }
    for (int k = 0; k < d.FieldCount(); ++k)
        std::tie(d.Fields(k)->OnValidate, d.Fields(k)->OnChange) = regras[k];
}

// Each item insert binds what the item table holds for the item: the sums of its lines, its last
// line's rates and withheld values (null where that line has none), its first line's boxes and keys.
TEST(Gravacao, TheItemInsertBindsWhatTheItemTableHolds)
{
    // The first two lines share material 10 and remittance 81 and become one item; the third, with
    // material 11 and remittance 82, becomes the second. Two items are expected below.
    const std::vector<Linha> linhas { Linha { .remessa = 81 },
        Linha { .qtde = 3, .valor = 20, .remessa = 81 },
        Linha { .para = QStringLiteral("11"), .remessa = 82 } };
    // One map per line above. The two merged lines hold different values, so it shows which one
    // the item took: 4 boxes against 9, expenses of 0.15 and 0.05 to be added, and a withheld ICMS
    // present on the first line alone.
    const std::vector<std::map<QString, QVariant>> extras {
        { { "VALOR_ICMS_ST_RETIDO", 1.5 }, { "ALIQUOTA_ICMS_ST_RETIDO", 18.0 }, { "QtdeCxPc", 4 },
            { "DespesasAcessorias", 0.15 }, { "ValorFrete", 1.1 }, { "ValorIcmsST", 2.5 },
            { "id_parametro_imp_ent_ICMS", 7.0 }, { "FORMATO_ICMS_ST_RETIDO", 2.0 } },
        { { "ReducaoIcms", 33.33 }, { "DespesasAcessorias", 0.05 }, { "VALOR_FCP_ST", 0.3 },
            { "ALIQUOTA_CALCULO_FCP_ST", 2.0 }, { "QtdeCxPc", 9 } },
        { { "ALIQUOTA_RED_ICMS_ST_RETIDO", 10.0 }, { "DescontoItem", 0.7 } }
    };
    // Pairs the insert's column with the field of the item table. Where both names are equal, the
    // column is one that must be bound null when empty; the check below relies on that, so the
    // spelling of a new pair also decides which rule it is tested by.
    const std::pair<const char*, const char*> colunas[] = { { "CODIGO_MATERIAL", "ProdutoPara" },
        { "CODIGO_ALMOXARIFADO", "CodigoAlmoxarifado" }, { "APLICACAO_DIRETA", "AplicacaoDireta" },
        { "CODIGO_UNIDADE_MEDIDA", "UnidadeMaterial" }, { "QUANTIDADE", "QuantidadeConvertida" },
        { "QUANTIDADE_CONVERSAO", "ProdutoQtde" }, { "VALOR_UNITARIO_ITEM", "ProdutoUnitario" },
        { "VALOR_IPI", "ValorIPI" }, { "IPI", "AliquotaIPI" }, { "SITUACAO_TRIBUTARIA_IPI", "IpiPara" },
        { "REDUCAO_ICMS", "ReducaoIcms" }, { "CODIGO_SITUACAO_TRIBUTARIA", "IcmsPara" },
        { "BASE_CALCULO_ICMS_ST", "BaseCalculoIcmsST" }, { "ALIQUOTA_ICMS_ST", "AliquotaIcmsST" },
        { "VALOR_ICMS_ST", "ValorIcmsST" }, { "SITUACAO_TRIBUTARIA_PIS", "CofinsPara" },
        { "VALOR_DESCONTO_ITEM", "DescontoItem" }, { "DESPESAS_ACESSORIAS", "DespesasAcessorias" },
        { "VALOR_FRETE", "ValorFrete" }, { "QUANTIDADE_CAIXA", "QtdeCxPc" },
        { "SEQUENCIAL_NOTA_SAIDA", "SequencialNotaSaida" },
        { "FORMATO_ICMS_ST_RETIDO", "FORMATO_ICMS_ST_RETIDO" },
        { "VALOR_ICMS_ST_RETIDO", "VALOR_ICMS_ST_RETIDO" },
        { "BASE_CALCULO_ICMS_ST_RETIDO", "BASE_CALCULO_ICMS_ST_RETIDO" },
        { "ALIQUOTA_ICMS_ST_RETIDO", "ALIQUOTA_ICMS_ST_RETIDO" },
        { "ALIQUOTA_RED_ICMS_ST_RETIDO", "ALIQUOTA_RED_ICMS_ST_RETIDO" },
        { "BASE_CALCULO_FCP_ST", "BASE_CALCULO_FCP_ST" },
        { "ALIQUOTA_CALCULO_FCP_ST", "ALIQUOTA_CALCULO_FCP_ST" }, { "VALOR_FCP_ST", "VALOR_FCP_ST" },
        { "BASE_CALCULO_FCP_ST_RET", "BASE_CALCULO_FCP_ST_RET" },
        { "ALIQUOTA_CALCULO_FCP_ST_RET", "ALIQUOTA_CALCULO_FCP_ST_RET" },
        { "VALOR_FCP_ST_RET", "VALOR_FCP_ST_RET" } };
    // The item table as the save left it, read when the list is handed the invoice.
    struct Lista : ListaTeste {
        // Run without a test for emptiness, so it must be set before the save reaches the list.
        std::function<void()> aoMostrar;
        void MostraNotaImportada(double nota, double empresa) override
        {
            // The base version still records the call, so the list's log stays complete.
            ListaTeste::MostraNotaImportada(nota, empresa);
            aoMostrar();
        }
    };
    for (const bool automatico : { false, true }) {
        SCOPED_TRACE(automatico ? "automatic taxes" : "the document's taxes");
        auto t = std::make_unique<Cenario>();
        t->semConfirmacao();
        t->db.server.addResult(QStringLiteral("^SELECT codigo_pais_empresa FROM NORVA\\.CONFIG_NORVA"),
            { { "CODIGO_PAIS_EMPRESA", FieldType::Float } }, { { 1058.0 } });
        auto f = t->prepara(linhas, QStringLiteral("30"), { { "001", "2024-06-09", "1000.00" } });
        completaLinhas(f->RxMemoryData, extras);
        // The lines carry remittance invoices, which the save takes up with this flag on.
        f->vRealizaApontamentoRetornoNotaRemessa = 1;
        f->vImpostoEntradaAutomatico = automatico;
        // Each item's values by column: null, a text or a number.
        std::vector<std::map<QString, QVariant>> tabela;
        Lista lista;
        // The table is read while the save is still running, at the moment the list is shown the
        // invoice, so what is compared is the content the inserts were made from.
        lista.aoMostrar = [&] {
            db::MemoryDataset& i = f->RxMemoryDataAux;
            for (i.First(); !i.Eof(); i.Next()) {
                std::map<QString, QVariant>& item = tabela.emplace_back();
                for (const auto& [coluna, nome] : colunas) {
                    const db::Field* c = i.FieldByName(QString::fromLatin1(nome));
                    // The material is text in the table but a number in the insert: "10" has to be
                    // compared as 10.0, so it is kept out of the text branch.
                    const bool material = QByteArray(coluna) == "CODIGO_MATERIAL";
                    // Text is stored trimmed even when empty. A null number is left out of the
                    // map, so a missing entry later stands for null.
                    if (c->DataType() == FieldType::String && !material)
                        item[QString::fromLatin1(coluna)] = c->AsString().trimmed();
                    else if (!c->IsNull())
                        item[QString::fromLatin1(coluna)]
                            = material ? c->AsString().toDouble() : c->AsFloat();
                }
                // Taken just with automatic taxes. Otherwise the entry is missing, reads as 0
                // further down, and the insert must then carry no parameter.
                if (automatico)
                    item[QStringLiteral("ID_PARAMETRO_IMP_ENT_ICMS")]
                        = i.FieldByName(QStringLiteral("id_parametro_imp_ent_ICMS"))->AsFloat();
            }
        };
        // Replaces the plain list that prepara had set, and must come before the save.
        f->ListaNotas = &lista;
        t->gravaComSucesso(*f);
        const auto itens = t->enviados(QStringLiteral("INTO NORVA_MAT\\.ITEM_ENTRADA"));
        ASSERT_EQ(itens.size(), 2U);
        // Both sizes are asserted before the loop, which uses one index for the inserts and the
        // table.
        ASSERT_EQ(tabela.size(), itens.size());
        for (std::size_t k = 0; k < itens.size(); ++k)
            for (const auto& [coluna, nome] : colunas) {
                const QString c = QString::fromLatin1(coluna);
                const QVariant v = parametro(itens[k], c);
                // Searched with find and not with brackets, which would add an empty entry and
                // hide that the item had no value.
                const auto esperado = tabela[k].find(c);
                // A withheld column (named as its field) is bound null where the item has none,
                // the others as 0.
                if (esperado == tabela[k].end() && std::string_view(coluna) == nome)
                    EXPECT_TRUE(v.isNull()) << coluna << " = " << v.toString().toStdString();
                else if (esperado == tabela[k].end())
                    EXPECT_EQ(v.toDouble(), 0) << coluna;
                else if (esperado->second.typeId() == QMetaType::QString)
                    EXPECT_EQ(v.toString(), esperado->second.toString()) << coluna;
                else
                    EXPECT_EQ(v.toDouble(), esperado->second.toDouble()) << coluna;
            }
        for (std::size_t k = 0; k < itens.size(); ++k)
            EXPECT_EQ(parametro(itens[k], QStringLiteral("ID_PARAMETRO_IMP_ENT_ICMS")).toDouble(),
                tabela[k][QStringLiteral("ID_PARAMETRO_IMP_ENT_ICMS")].toDouble());
        t->host.verify();
    }
}

// The two lines merge into an item of 10 + 20 = 30, and the ICMS is worked out on that sum: 30 at
// 12% is 3.6.
TEST(Gravacao, AutomaticTaxesComputeTheItemsIcms)
{
    Cenario t;
    t.semConfirmacao();
    t.db.server.addResult(QStringLiteral("^SELECT codigo_pais_empresa FROM NORVA\\.CONFIG_NORVA"),
        { { "CODIGO_PAIS_EMPRESA", FieldType::Float } }, { { 1058.0 } });
    auto f = t.prepara({ Linha {}, Linha { .qtde = 3, .valor = 20 } });
    f->vImpostoEntradaAutomatico = true;
    t.gravaComSucesso(*f);
    const auto itens = t.enviados(QStringLiteral("INTO NORVA_MAT\\.ITEM_ENTRADA"));
    ASSERT_EQ(itens.size(), 1U);
    EXPECT_EQ(parametro(itens[0], QStringLiteral("BASE_CALCULO_ICMS")).toDouble(), 30);
    EXPECT_EQ(parametro(itens[0], QStringLiteral("VALOR_ICMS_NFE")).toDouble(), 3.6);
    // Checks that the computed value is stored with its released flag at 0.
    EXPECT_EQ(parametro(itens[0], QStringLiteral("LIBERADO_VALOR_ICMS_NFE")).toInt(), 0);
    t.host.verify();
}

// The ICMS of automatic taxes is worked out on the item's value with the IPI the item ends with
// (its rate over its default base), not the IPI the document's lines carried.
TEST(Gravacao, AutomaticTaxesTakeTheItemsOwnIpiIntoItsIcmsBase)
{
    Cenario t;
    t.semConfirmacao();
    t.db.server.addResult(QStringLiteral("^SELECT codigo_pais_empresa FROM NORVA\\.CONFIG_NORVA"),
        { { "CODIGO_PAIS_EMPRESA", FieldType::Float } }, { { 1058.0 } });
    // One line of value 10 with an IPI rate of 10 and IPI code 50; the ICMS rate stays at the
    // default 12.
    auto f = t.prepara({ Linha { .ipiPara = QStringLiteral("50"), .aliquotaIpi = 10 } });
    f->vImpostoEntradaAutomatico = true;
    t.gravaComSucesso(*f);
    const auto itens = t.enviados(QStringLiteral("INTO NORVA_MAT\\.ITEM_ENTRADA"));
    ASSERT_EQ(itens.size(), 1U);
    // IPI: 10 at 10% is 1. ICMS: the base is 10 + 1 = 11, and 11 at 12% is 1.32; without the IPI
    // it would be 10 and 1.20. The IPI goes to VALOR_IPI_NFE while VALOR_IPI stays 0, so the two
    // columns must not be taken for one another.
    for (const auto& [coluna, valor] : std::initializer_list<std::pair<const char*, double>> {
             { "BASE_CALCULO_IPI", 10 }, { "VALOR_IPI_NFE", 1 }, { "VALOR_IPI", 0 },
             { "BASE_CALCULO_ICMS", 11 }, { "VALOR_ICMS_NFE", 1.32 } })
        EXPECT_EQ(parametro(itens[0], QString::fromLatin1(coluna)).toDouble(), valor) << coluna;
    t.host.verify();
}

} // namespace
