// The rules of an invoice's item list over a scripted database: what a new item inherits, what
// follows its post, and the deletion of ticked items with their child rows.

#include "purchase/invoices/rules/ItensNotaEntrada.h"

#include <QRegularExpression>

#include "platform/core/Abort.h"
#include "platform/db/Query.h"
#include "platform/db/UpdateSQL.h"
#include "purchase/invoices/tests/BaseItensNota.h"
#include "purchase/items/BensItemEntrada.h"

namespace {

using namespace itens_nota_teste;

class AcoesFalsas : public AcoesItensNota {
public:
    QStringList chamadas;
    bool descontoBloqueado = false;

    bool descontoNotaBloqueado() override { return descontoBloqueado; }
    void configurarCampoDesconto(double seq, double desconto, const QString& gravar) override
    {
        // arg() prints a double in its shortest form and a bool as 1 or 0, so a call with 0.0, 0.0
        // and "S" is logged as "configurarCampoDesconto 0 0 S". The expected lists in the tests
        // depend on this exact spelling.
        chamadas << QStringLiteral("configurarCampoDesconto %1 %2 %3").arg(seq).arg(desconto).arg(gravar);
    }
    void atualizaTotaisNota() override { chamadas << QStringLiteral("atualizaTotaisNota"); }
    void verificaCFOP() override { chamadas << QStringLiteral("verificaCFOP"); }
    void materialEditavel(bool editavel) override
    {
        chamadas << QStringLiteral("materialEditavel %1").arg(editavel);
    }
    void dataEntradaHabilitada(bool habilitada) override
    {
        chamadas << QStringLiteral("dataEntradaHabilitada %1").arg(habilitada);
    }
    void reabreSeriePlaca() override { chamadas << QStringLiteral("reabreSeriePlaca"); }
    // Forwards to the real deletion, so its SQL reaches the scripted server and shares the fate of
    // the transaction around it.
    void excluirCiapItem(double seq) override { BensItemEntrada::excluirCiapItem(seq); }
    void ExcluiTitulosDifal() override { chamadas << QStringLiteral("ExcluiTitulosDifal"); }
};

// Tables whose rows hang on an item by SEQUENCIAL_ITEM_ENTRADA. The fixture gives each one row per
// item, so their counts must move in step with ITEM_ENTRADA: 2, then 1 after one deletion, then 0.
const char* const kFilhos[]
    = { "ITEM_ENTRADA_ADICAO", "ITEM_ENTRADA_BEM", "LOCALIZACAO_BEM", "ITEM_ENTRADA_BEM_CIAP" };

// Fixture that runs the real rules over a cached query and a scripted server. Tables on the server
// hold the stored rows while itens holds the client's view, so tests can check the two separately.
class ItensNota : public BaseItensNota {
public:
    // Tables and handlers are registered before the query is opened at the end, because Open
    // already runs the SELECT against them.
    ItensNota()
    {
        // The seeded rows below are positional: each value belongs to the column at the same
        // index, so a column added here needs a value at the same place in both rows.
        const std::vector<db::Column> colunas { { "SEQUENCIAL_ITEM_ENTRADA", FieldType::Float },
            { "SEQUENCIAL_NOTA_ENTRADA", FieldType::Float }, { "CODIGO_MATERIAL", FieldType::Float },
            { "SELECIONADO", FieldType::Float }, { "VALOR_UNITARIO_ITEM", FieldType::Float },
            { "VALOR_MERCADORIA", FieldType::Float }, { "VALOR_DESCONTO_ITEM", FieldType::Float },
            { "CODIGO_NATUREZA_OPERACAO", FieldType::Float },
            { "CODIGO_SITUACAO_TRIBUTARIA", FieldType::String, 3 },
            { "SITUACAO_TRIBUTARIA_IPI", FieldType::String, 3 },
            { "SITUACAO_TRIBUTARIA_PIS", FieldType::String, 3 },
            { "SITUACAO_TRIBUTARIA_COFINS", FieldType::String, 3 }, { "CREDITA_ICMS", FieldType::Float },
            { "CREDITA_IPI", FieldType::Float }, { "CREDITA_PIS", FieldType::Float },
            { "CREDITA_DIFERENCIAL_ALIQUOTA", FieldType::Float }, { "MOTREDADREM", FieldType::Float },
            { "VALOR_FCP_ST_RET", FieldType::Float }, { "ICMS_DIFERIDO", FieldType::Float },
            { "TIPO_DI", FieldType::Float } };
        // The two items differ in CFOP and tax situation (1102 and 000 against 2102 and 020),
        // which shows from which one a value was inherited. Both credit ICMS and not IPI, the
        // reverse of the category row scripted below, so the source of an inherited credit can be
        // told as well.
        server.addTable({ QStringLiteral("ITEM_ENTRADA"), colunas,
            { { 41.0, 900.0, 7001.0, 0.0, 5.0, 50.0, 0.0, 1102.0, QStringLiteral("000"), QStringLiteral("49"),
                  QStringLiteral("50"), QStringLiteral("50"), 1.0, 0.0, 0.0, 0.0, 9.0, 0.0, 0.0, QVariant() },
                { 42.0, 900.0, 7002.0, 0.0, 8.0, 80.0, 0.0, 2102.0, QStringLiteral("020"),
                    QStringLiteral("49"), QStringLiteral("50"), QStringLiteral("50"), 1.0, 0.0, 0.0, 0.0, 9.0,
                    0.0, 0.0, QVariant() } } });
        for (const char* filho : kFilhos)
            server.addTable({ QString::fromLatin1(filho), { { "SEQUENCIAL_ITEM_ENTRADA", FieldType::Float } },
                { { 41.0 }, { 42.0 } } });

        // Honours the bound invoice number, so the query sees only rows of invoice 900 and sees
        // the current table content again after a reopen.
        server.addHandler(
            QStringLiteral("^SELECT /\\*PRG #1753\\*/ I\\.\\* FROM NORVA_MAT\\.ITEM_ENTRADA I"), [](Call& c) {
                return c.table(QStringLiteral("ITEM_ENTRADA"))
                    .select(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"),
                        c.value(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA")));
            });
        // Stores the bound parameters under their own names, so only columns named as parameters
        // in the INSERT text reach the table. With the text set below these are the key, the
        // invoice, the material and the unit value.
        server.addHandler(QStringLiteral("^INSERT INTO NORVA_MAT\\.ITEM_ENTRADA"), [](Call& c) {
            QVariantMap linha;
            for (const db::BoundParam& p : c.params())
                linha.insert(p.name, p.value);
            c.table(QStringLiteral("ITEM_ENTRADA")).insert(linha);
            return Answer::affected(1);
        });
        // The tax lines have no table here: these two statements only report affected rows, and
        // tests judge them by their text and parameters in the log.
        server.addAffected(QStringLiteral("FROM NORVA_MAT\\.TRIBUTACAO_ENTRADA T"), 3);
        server.addAffected(QStringLiteral("PKG_TRIBUTACAO_ENTRADA\\.GERA_TRIBUTACAO_ITEM"), 1);
        // Deletion of the item row itself through the update object, which binds the key as
        // OLD_SEQUENCIAL_ITEM_ENTRADA. The broader DELETE pattern registered next matches this
        // text too but reads SEQUENCIAL_ITEM_ENTRADA, so the two handlers are not interchangeable
        // and their order matters.
        server.addHandler(QStringLiteral("^DELETE FROM NORVA_MAT\\.ITEM_ENTRADA WHERE"), [](Call& c) {
            return Answer::affected(c.table(QStringLiteral("ITEM_ENTRADA"))
                                        .remove(QStringLiteral("SEQUENCIAL_ITEM_ENTRADA"),
                                            c.value(QStringLiteral("OLD_SEQUENCIAL_ITEM_ENTRADA"))));
        });
        // One handler serves all child tables: the pattern accepts any NORVA_ schema and an
        // optional alias, and captures the table name. "DELETE FROM NORVA_MAT.ITEM_ENTRADA_BEM B
        // WHERE ..." yields ITEM_ENTRADA_BEM.
        server.addHandler(
            QStringLiteral("^DELETE (?:/\\*PRG #1753\\*/ )?FROM NORVA_\\w+\\.(\\w+) \\w* ?WHERE"),
            [this](Call& c) {
                const QString tabela = c.match().captured(1);
                // The flag is read at each call, so a test can turn the failure on halfway. The
                // name is compared without regard to case because it is taken as spelled in the
                // SQL.
                if (tabela.compare(QStringLiteral("LOCALIZACAO_BEM"), Qt::CaseInsensitive) == 0
                    && localizacaoFalha)
                    return Answer::failure(QStringLiteral("ORA-02292: integrity constraint violated"));
                return Answer::affected(c.table(tabela).remove(QStringLiteral("SEQUENCIAL_ITEM_ENTRADA"),
                    c.value(QStringLiteral("SEQUENCIAL_ITEM_ENTRADA"))));
            });
        // Plays the subselect on MAX: of the invoice's rows it answers the one with the highest
        // item number, not the one stored last. With 41 and 42 that is 42, giving 2102 and "020".
        server.addHandler(QStringLiteral("SELECT MAX\\(U\\.SEQUENCIAL_ITEM_ENTRADA\\)"), [](Call& c) {
            const auto& t = c.table(QStringLiteral("ITEM_ENTRADA"));
            int ultimo = -1;
            for (int r : t.find(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"),
                     c.value(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"))))
                if (ultimo < 0
                    || t.value(r, QStringLiteral("SEQUENCIAL_ITEM_ENTRADA")).toDouble()
                        > t.value(ultimo, QStringLiteral("SEQUENCIAL_ITEM_ENTRADA")).toDouble())
                    ultimo = r;
            // Holds one row or none. For an invoice without items ultimo stays -1 and the answer
            // is an empty result, which is how the rules learn that there is no last item.
            std::vector<int> linhas;
            if (ultimo >= 0)
                linhas.push_back(ultimo);
            return t.select(linhas,
                { QStringLiteral("CODIGO_NATUREZA_OPERACAO"), QStringLiteral("CODIGO_SITUACAO_TRIBUTARIA") });
        });
        server.addResult(QStringLiteral("FROM NORVA_MAT\\.CATEGORIA_NOTA_ENTRADA C"),
            { { "CREDITA_ICMS", FieldType::Float }, { "CREDITA_IPI", FieldType::Float },
                { "CREDITA_DIFERENCIAL_ALIQUOTA", FieldType::Float } },
            { { 0.0, 1.0, 1.0 } });
        // The sequence answers 77 every time, so two items numbered through it within one test
        // would share a key.
        server.addResult(QStringLiteral("norva_mat\\.sq_item_entrada\\.NEXTVAL"),
            { { "SEQUENCIAL", FieldType::Float } }, { { 77.0 } });
        server.addResult(QStringLiteral("^SELECT compra_grade FROM NORVA\\.CONFIG_NORVA"),
            { { "COMPRA_GRADE", FieldType::Float } }, { { 1.0 } });
        server.addResult(QStringLiteral("^SELECT Data_Sistema_Custo_NE FROM NORVA\\.CONFIG_NORVA"),
            { { "DATA_SISTEMA_CUSTO_NE", FieldType::DateTime } },
            { { QDateTime(QDate(2024, 6, 1), QTime(0, 0)) } });
        // A row here means that printed labels exist for the item's lot, which makes the deletion
        // ask a second question. Without the flag the result is empty and that question does not
        // come.
        server.addHandler(QStringLiteral("FROM NORVA_MAT\\.LOTE_VALIDADE L"), [this](Call&) {
            return Answer::result({ { "S", FieldType::Float } },
                etiquetas ? std::vector<Row> { { 41.0 } } : std::vector<Row> {});
        });
        server.addResult(QStringLiteral("FROM NORVA_MAT\\.CONTA_CORRENTE_ESTOQUE_AJUSTE A"),
            { { "C", FieldType::Float } }, {});

        // The text must keep the beginning that the SELECT handler's pattern is anchored to,
        // including the PRG mark.
        itens.SQL().Add(QStringLiteral("SELECT /*PRG #1753*/ I.* FROM NORVA_MAT.ITEM_ENTRADA I"));
        itens.SQL().Add(QStringLiteral(" WHERE I.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA"));
        itens.ParamByName(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"))->SetAsFloat(900);
        atualizacao.InsertSQL().Add(
            QStringLiteral("INSERT INTO NORVA_MAT.ITEM_ENTRADA (SEQUENCIAL_ITEM_ENTRADA, "
                           "SEQUENCIAL_NOTA_ENTRADA, CODIGO_MATERIAL, VALOR_UNITARIO_ITEM)"));
        atualizacao.InsertSQL().Add(
            QStringLiteral("VALUES (:SEQUENCIAL_ITEM_ENTRADA, :SEQUENCIAL_NOTA_ENTRADA, :CODIGO_MATERIAL, "
                           ":VALOR_UNITARIO_ITEM)"));
        // There is an INSERT and a DELETE text but none for modification, so a changed existing
        // row has no statement to be applied with. Ticks must therefore be taken out of the cache,
        // as marca does.
        atualizacao.DeleteSQL().Add(QStringLiteral("DELETE FROM NORVA_MAT.ITEM_ENTRADA WHERE "
                                                   "SEQUENCIAL_ITEM_ENTRADA = :OLD_SEQUENCIAL_ITEM_ENTRADA"));
        itens.SetUpdateObject(&atualizacao);
        // With cached updates Post changes only the local rows; nothing reaches the server until
        // the updates are applied. The tests of aposGravar and of the deletion rest on this.
        itens.SetCachedUpdates(true);
        itens.Open();
    }

    int linhas(const char* tabela) { return server.table(QString::fromLatin1(tabela)).rowCount(); }
    // Ticks an item as the grid would. A failed ASSERT leaves only this helper, not the calling
    // test, which then goes on with the item unticked.
    void marca(double seq)
    {
        ASSERT_TRUE(itens.Locate(QStringLiteral("SEQUENCIAL_ITEM_ENTRADA"), seq));
        itens.Edit();
        define(itens, "SELECIONADO", 1.0);
        itens.Post();
        // Accepts the tick locally and sends no SQL, so the item is no longer pending when the
        // rules run.
        itens.CommitUpdates();
    }
    // Keeps only the transaction events of the log, in order, so a test can state how the work was
    // split into transactions without listing the statements inside.
    QStringList transacoes() const
    {
        QStringList eventos;
        for (const auto& e : server.log())
            if (e.kind != db::scripted::LogEntry::Kind::Statement)
                eventos << e.line();
        return eventos;
    }

    db::Query itens { QString::fromLatin1(kDataBase) };
    db::UpdateSQL atualizacao;
    AcoesFalsas acoes;
    // Built from itens and acoes, so it must stay declared after them: members are initialised in
    // order of declaration.
    ItensNotaEntrada regras { itens, nota, 55, acoes };
    bool localizacaoFalha = false;
    bool etiquetas = false;
};

// Credits come from the category (0, 1, 1) although item 42 has 1, 0, 0. CFOP and ICMS situation
// come from item 42. The IPI situation stays null and PIS/COFINS become 70, although item 42 has
// 49 and 50, so these are not copied.
TEST_F(ItensNota, ANewItemInheritsTheCategoryCreditsAndTheLastItemsCFOPAndSituation)
{
    itens.Append();
    regras.preencheNovoItem();
    const struct {
        const char* campo;
        QVariant valor;
    } esperados[] = { { "SEQUENCIAL_ITEM_ENTRADA", 77.0 }, { "SEQUENCIAL_NOTA_ENTRADA", 900.0 },
        { "CREDITA_ICMS", 0.0 }, { "CREDITA_IPI", 1.0 }, { "CREDITA_PIS", 0.0 },
        { "CREDITA_DIFERENCIAL_ALIQUOTA", 1.0 }, { "CODIGO_NATUREZA_OPERACAO", 2102.0 },
        { "CODIGO_SITUACAO_TRIBUTARIA", QStringLiteral("020") },
        { "SITUACAO_TRIBUTARIA_PIS", QStringLiteral("70") },
        { "SITUACAO_TRIBUTARIA_COFINS", QStringLiteral("70") }, { "MOTREDADREM", 9.0 },
        { "VALOR_FCP_ST_RET", 0.0 }, { "ICMS_DIFERIDO", 0.0 } };
    // Values are compared as text, which lets numeric and string columns share one table: 2102.0
    // and the field both read "2102".
    for (const auto& e : esperados)
        EXPECT_EQ(itens.FieldByName(QString::fromLatin1(e.campo))->Value().toString(), e.valor.toString())
            << e.campo;
    EXPECT_TRUE(itens.FieldByName(QStringLiteral("SITUACAO_TRIBUTARIA_IPI"))->IsNull());
    EXPECT_EQ(acoes.chamadas, QStringList { QStringLiteral("verificaCFOP") });
}

TEST_F(ItensNota, AForeignInvoiceOrAnIVACompanyGivesTheNewItemIPISituation003)
{
    nota.Edit();
    define(nota, "CODIGO_PAIS", 600.0);
    define(nota, "IMPORTACAO", 1.0);
    // Emptying the server's table does not touch the rows already fetched, hence the close and
    // reopen before the new item is appended.
    server.table(QStringLiteral("ITEM_ENTRADA")).rows().clear();
    itens.Close();
    itens.Open();
    itens.Append();
    regras.preencheNovoItem();
    EXPECT_EQ(
        itens.FieldByName(QStringLiteral("SITUACAO_TRIBUTARIA_IPI"))->AsString(), QStringLiteral("003"));
    EXPECT_EQ(itens.FieldByName(QStringLiteral("TIPO_DI"))->AsFloat(), 0.0);
    // Without a last item nothing is copied and the CFOP is not checked.
    EXPECT_TRUE(itens.FieldByName(QStringLiteral("CODIGO_NATUREZA_OPERACAO"))->IsNull());
    EXPECT_TRUE(acoes.chamadas.isEmpty());
    itens.Cancel();

    // The country goes back to 55 while IMPORTACAO stays 1, so the second case differs from the
    // first in the country and in the company number given to the rules.
    define(nota, "CODIGO_PAIS", 55.0);
    ItensNotaEntrada iva { itens, nota, 5860, acoes };
    itens.Append();
    iva.preencheNovoItem();
    EXPECT_EQ(
        itens.FieldByName(QStringLiteral("SITUACAO_TRIBUTARIA_IPI"))->AsString(), QStringLiteral("003"));
}

TEST_F(ItensNota, APostedItemIsAppliedItsTaxesRegeneratedAndTheHeaderSumsFollow)
{
    acoes.descontoBloqueado = true;
    itens.Append();
    define(itens, "SEQUENCIAL_ITEM_ENTRADA", 43.0);
    define(itens, "SEQUENCIAL_NOTA_ENTRADA", 900.0);
    define(itens, "CODIGO_MATERIAL", 7003.0);
    define(itens, "VALOR_UNITARIO_ITEM", 2.0);
    define(itens, "VALOR_MERCADORIA", 20.0);
    itens.Post();
    // Cleared after Post, so that the log holds only what aposGravar itself causes.
    server.clearLog();
    regras.aposGravar(false);

    EXPECT_FALSE(itens.UpdatesPending());
    EXPECT_EQ(linhas("ITEM_ENTRADA"), 3);
    // The item's apply, then the regeneration of the automatic tax lines, each whole.
    EXPECT_EQ(transacoes(),
        (QStringList { QStringLiteral("START TRANSACTION"), QStringLiteral("COMMIT"),
            QStringLiteral("START TRANSACTION"), QStringLiteral("COMMIT") }));
    const auto tributos = server.statements(QStringLiteral("TRIBUTACAO_ENTRADA T|GERA_TRIBUTACAO_ITEM"));
    ASSERT_EQ(tributos.size(), 2u);
    // NVL reads a null ORIGEM as 'A', so lines without an origin count as automatic and go too,
    // while lines of another origin stay outside the condition.
    EXPECT_TRUE(tributos[0].text.contains(QStringLiteral("NVL(T.ORIGEM, 'A') = 'A'")));
    EXPECT_EQ(tributos[1].params.at(0).value.toDouble(), 900.0);
    // The configured date of costing is later than the entry: the entry date is closed.
    EXPECT_EQ(acoes.chamadas,
        (QStringList { QStringLiteral("configurarCampoDesconto 0 0 S"), QStringLiteral("atualizaTotaisNota"),
            QStringLiteral("materialEditavel 1"), QStringLiteral("dataEntradaHabilitada 0"),
            QStringLiteral("reabreSeriePlaca"), QStringLiteral("atualizaTotaisNota") }));
}

TEST_F(ItensNota, AnItemOfValueZeroIsStoredTooAndATickAloneStoresNothing)
{
    itens.Append();
    define(itens, "SEQUENCIAL_ITEM_ENTRADA", 44.0);
    define(itens, "SEQUENCIAL_NOTA_ENTRADA", 900.0);
    define(itens, "CODIGO_MATERIAL", 7004.0);
    define(itens, "VALOR_UNITARIO_ITEM", 0.0);
    itens.Post();
    regras.aposGravar(false);
    EXPECT_FALSE(itens.UpdatesPending());
    EXPECT_EQ(linhas("ITEM_ENTRADA"), 3);
    // No value: only the tax summary follows, the header sums wait for a valued item.
    EXPECT_EQ(vezes(QStringLiteral("GERA_TRIBUTACAO_ITEM")), 1);
    EXPECT_TRUE(acoes.chamadas.isEmpty());

    server.clearLog();
    // The tick is already accepted locally, so aposGravar finds nothing pending and must not open
    // even an empty transaction.
    marca(41);
    regras.aposGravar(true);
    EXPECT_TRUE(server.log().empty());
}

TEST_F(ItensNota, DeletingPartOfAnImportedInvoiceIsRefusedAndNothingTickedIsTold)
{
    nota.Edit();
    define(nota, "IMPORTADA", 1.0);
    // One of two items is ticked, which is the partial selection that an imported invoice refuses.
    marca(41);
    host.expectMessage(
        QStringLiteral("Atenção! \r\nSelecione Todos os itens para realizar a exclusão.\r\nNão é permitido "
                       "excluir itens individuais quando a Nota Fiscal for importada por XML"),
        ui::mrOk, ui::mtWarning);
    regras.excluiSelecionados();
    EXPECT_EQ(linhas("ITEM_ENTRADA"), 2);

    // Every item ticked: both go, each with its child rows, and the DIFAL titles with the last.
    marca(42);
    host.expectMessage(QStringLiteral("Deseja excluir todos os registros selecionados?"), ui::mrYes);
    regras.excluiSelecionados();
    EXPECT_EQ(linhas("ITEM_ENTRADA"), 0);
    for (const char* filho : kFilhos)
        EXPECT_EQ(linhas(filho), 0) << filho;
    EXPECT_TRUE(itens.IsEmpty());
    // The list is exact: two items were deleted yet the titles were removed once, and the refused
    // attempt before it called nothing.
    EXPECT_EQ(acoes.chamadas, QStringList { QStringLiteral("ExcluiTitulosDifal") });

    // Drops the edit that marked the invoice as imported, so the last call meets an ordinary
    // invoice with an empty item list and gets the information message instead of the warning.
    nota.Cancel();
    host.expectMessage(QStringLiteral("Não há ítens selecionados!"), ui::mrOk, ui::mtInformation);
    regras.excluiSelecionados();
}

// Item 41 goes through cleanly first, leaving one row in each table. The failing deletion of 42
// must then end with the same counts of 1, restored by the rollback whatever was deleted before
// the refusal.
TEST_F(ItensNota, AnItemAndItsChildRowsGoInOneTransactionAndAFailingChildLeavesEverything)
{
    marca(41);
    server.clearLog();
    host.expectMessage(QStringLiteral("Deseja excluir todos os registros selecionados?"), ui::mrYes);
    regras.excluiSelecionados();
    EXPECT_EQ(transacoes(), (QStringList { QStringLiteral("START TRANSACTION"), QStringLiteral("COMMIT") }));
    EXPECT_EQ(linhas("ITEM_ENTRADA"), 1);
    for (const char* filho : kFilhos)
        EXPECT_EQ(linhas(filho), 1) << filho;

    // The asset locations refuse: the item, its additions, assets and instalments all stay.
    localizacaoFalha = true;
    marca(42);
    server.clearLog();
    host.expectMessage(QStringLiteral("Deseja excluir todos os registros selecionados?"), ui::mrYes);
    EXPECT_THROW(regras.excluiSelecionados(), db::Error);
    EXPECT_EQ(
        transacoes(), (QStringList { QStringLiteral("START TRANSACTION"), QStringLiteral("ROLLBACK") }));
    EXPECT_EQ(linhas("ITEM_ENTRADA"), 1);
    for (const char* filho : kFilhos)
        EXPECT_EQ(linhas(filho), 1) << filho;
    // The client side must recover as well: the item is still listed, and no cached deletion
    // remains that a later apply would send.
    EXPECT_EQ(itens.RecordCount(), 1);
    EXPECT_FALSE(itens.UpdatesPending());
}

TEST_F(ItensNota, AnswerNoToThePrintedLabelsLeavesTheItemAndItsChildRows)
{
    etiquetas = true;
    marca(41);
    host.expectMessage(QStringLiteral("Deseja excluir todos os registros selecionados?"), ui::mrYes);
    // Expected after the general confirmation: yes to the first question, no to this one. The
    // refusal surfaces as ui::Abort, not as a normal return.
    host.expectMessage(
        QStringLiteral("Atenção!Existem etiquetas impressas para o lote de validade!Se confirmar a exclusão "
                       "as etiquetas deverão ser substituídas!Deseja continuar?"),
        ui::mrNo);
    EXPECT_THROW(regras.excluiSelecionados(), ui::Abort);
    EXPECT_EQ(linhas("ITEM_ENTRADA"), 2);
    for (const char* filho : kFilhos)
        EXPECT_EQ(linhas(filho), 2) << filho;
    // Unchanged counts alone could also come from a rollback; this shows that the question is
    // asked before any DELETE is sent.
    EXPECT_EQ(vezes(QStringLiteral("^DELETE")), 0);
}

// The cost depends on taxes as soon as one of the three lookups says so. The first case is false
// throughout, and each later one changes a single tax from it. An empty row list stands for a
// situation code that is not found, which counts as dependent for IPI and ICMS.
TEST_F(ItensNota, EachItemIsJudgedByItsOwnTaxSituationsForTheAverageCost)
{
    struct Situacao {
        std::vector<Row> ipi; // CODIGO_TIPO_TRIBUTACAO
        std::vector<Row> icms; // CODIGO_TIPO_TRIBUTACAO, SUBSTITUICAO_TRIBUTARIA, CODIGO_TIPO_REDUCAO
        std::vector<Row> pis; // CODIGO_TIPO_TRIBUTACAO, TRIBUTADO_ALIQUOTA_ZERO
    };
    struct Caso {
        const char* nome;
        Situacao s;
        bool depende;
    };
    const Caso casos[] = {
        { "exempt in every tax", { { { 2.0 } }, { { 2.0, 0.0, 0.0 } }, { { 2.0, 0.0 } } }, false },
        { "taxed IPI", { { { 1.0 } }, { { 2.0, 0.0, 0.0 } }, { { 2.0, 0.0 } } }, true },
        { "unknown IPI situation", { {}, { { 2.0, 0.0, 0.0 } }, { { 2.0, 0.0 } } }, true },
        { "ICMS with substitution", { { { 2.0 } }, { { 2.0, 1.0, 0.0 } }, { { 2.0, 0.0 } } }, true },
        { "unknown ICMS situation", { { { 2.0 } }, {}, { { 2.0, 0.0 } } }, true },
        { "taxed PIS/COFINS", { { { 2.0 } }, { { 2.0, 0.0, 0.0 } }, { { 1.0, 0.0 } } }, true },
        { "PIS/COFINS taxed at rate zero", { { { 2.0 } }, { { 2.0, 0.0, 0.0 } }, { { 1.0, 1.0 } } }, false },
    };
    // The handlers capture this local by reference, so assigning a case changes their next
    // answers. They may be queried only while the test body is running.
    Situacao atual;
    server.addHandler(QStringLiteral("FROM NORVA_FIS\\.SITUACAO_TRIBUTARIA_IPI S"), [&](Call&) {
        return Answer::result({ { "T", FieldType::Float } }, atual.ipi);
    });
    // The alias after the name keeps this pattern to the ICMS table; without it the IPI and
    // PIS/COFINS tables, whose names begin the same way, would match too.
    server.addHandler(QStringLiteral("FROM NORVA_FIS\\.SITUACAO_TRIBUTARIA S"), [&](Call&) {
        return Answer::result(
            { { "T", FieldType::Float }, { "S", FieldType::Float }, { "R", FieldType::Float } }, atual.icms);
    });
    server.addHandler(QStringLiteral("FROM NORVA_FIS\\.SITUACAO_TRIBUTARIA_PIS_COFINS S"), [&](Call&) {
        return Answer::result({ { "T", FieldType::Float }, { "Z", FieldType::Float } }, atual.pis);
    });
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        atual = c.s;
        EXPECT_EQ(regras.custoMedioDependeImpostos(), c.depende);
    }
    // The situations read are those of the current item, not of the first.
    server.clearLog();
    // Moves from item 41 with "000" to item 42 with "020", so the bound parameter tells which
    // record was read. The answers are still those of the last case.
    itens.Last();
    regras.custoMedioDependeImpostos();
    const auto lidas = server.statements(QStringLiteral("FROM NORVA_FIS\\.SITUACAO_TRIBUTARIA S"));
    ASSERT_FALSE(lidas.empty());
    EXPECT_EQ(lidas[0].params.at(0).value.toString(), QStringLiteral("020"));
}

} // namespace
