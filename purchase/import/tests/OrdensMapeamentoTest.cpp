// The orders, cattle orders and return bulletins linked on the mapping form, over the scripted server.

#include "framework/C_PesquisaGlobal.h"
#include "framework/DialogosGlobais.h"
#include "platform/core/ScopedValue.h"
#include "platform/db/Field.h"
#include "platform/ui/Person.h"
#include "purchase/import/RateioOrdemMapeamento.h"
#include "purchase/import/tests/MapeamentoServidor.h"

namespace {

using namespace mapeamento_teste;
using Form = TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo;

// The order and the bulletin removals are both expected to ask this same question, so the tests
// share one text.
const QString kConfirma = QStringLiteral("Confirma exclusão do registro selecionado?");

// Members are built from top to bottom and destroyed in reverse. The server and the dialog host
// therefore outlive the form, and the two global look-up pointers are set before the form exists
// and stay set until it is gone. Keep new members in an order that preserves this.
class Ordens : public ::testing::Test {
protected:
    MapeamentoServidor db;
    ui::ScriptedHost host;
    std::unique_ptr<TF_PesquisaGlobal> pesquisa = std::make_unique<TF_PesquisaGlobal>(nullptr);
    core::ScopedValue<GlobalForm<TF_PesquisaGlobal>> pesquisaGlobal { F_PesquisaGlobal, pesquisa.get() };
    std::unique_ptr<TF_PesquisaGlobal5> pesquisa5 = std::make_unique<TF_PesquisaGlobal5>(nullptr);
    core::ScopedValue<GlobalForm<TF_PesquisaGlobal5>> pesquisa5Global { F_PesquisaGlobal5, pesquisa5.get() };
    std::unique_ptr<Form> f = criaMapeamento(nfe(), QStringLiteral("NFE"));

    void SetUp() override
    {
        // This is the value the look-up test later expects in the bound CNPJ parameter.
        f->CNPJEmitente = kCnpjEmitente;
        // The category shows the boxes.
        for (ui::GroupBox* g : { &f->gbOrdemCompra, &f->gbBoletimOcorrencia, &f->gbOrdemCompraAnimais })
            g->Show();
        // The first scripted result feeds the look-up, the second the details read for the picked
        // order. Both give one fixed row, so picking twice yields the same order 2024/15, which
        // the duplicate check relies on.
        db.server.addResult(QStringLiteral("\"Ordem Compra\""),
            { { "Ordem Compra", FieldType::String, 12 }, { "Documento", FieldType::String, 20 } },
            { { QStringLiteral("2024/15"), QStringLiteral("2024/15") } });
        db.server.addResult(QStringLiteral("PRAZO_PAGAMENTO"),
            { { "ANO_ORDEM_COMPRA", FieldType::Float }, { "NUMERO_ORDEM_COMPRA", FieldType::Float },
                { "CODIGO_EMPENHO", FieldType::Float }, { "PRAZO_PAGAMENTO", FieldType::String, 40 } },
            { { 2024.0, 15.0, 310.0, QStringLiteral("30/60 DIAS") } });
    }

    // Clicks the button and picks the look-up's first row; a message expected after the pick
    // is queued behind the look-up.
    void escolhe(ui::SpeedButton& botao, const QString& dialogo, const QString& aviso = {})
    {
        // The expectations are queued before the click, because the click itself runs the button's
        // code and opens the dialog. Any name other than TF_PesquisaGlobal is confirmed through
        // F_PesquisaGlobal5.
        host.expectForm(dialogo, [dialogo](ui::Form&) {
            if (dialogo == QLatin1String("TF_PesquisaGlobal"))
                ui::person::click(F_PesquisaGlobal->B_OK);
            else
                ui::person::click(F_PesquisaGlobal5->B_OK);
        });
        if (!aviso.isEmpty())
            host.expectMessage(aviso, ui::mrOk);
        ui::person::click(botao);
    }

    // GoogleTest calls this after each test body and before the fixture's members are destroyed,
    // so the form and the look-up dialogs are still alive when the host is checked.
    void TearDown() override { host.verify(); }
};

TEST_F(Ordens, OrderIsLookedUpByBoundSupplierCompanyAndDateAppendedOnceAndRemoved)
{
    escolhe(f->b_add_ordem, QStringLiteral("TF_PesquisaGlobal"));
    const auto busca = db.enviados(QStringLiteral("\"Ordem Compra\""));
    // Counted before the second pick below, which would send the look-up again.
    ASSERT_EQ(busca.size(), 1u);
    EXPECT_EQ(parametro(busca[0], QStringLiteral("CNPJ")).toString(), kCnpjEmitente);
    EXPECT_EQ(parametro(busca[0], QStringLiteral("CODIGO_EMPRESA")).toDouble(), 3);
    EXPECT_TRUE(parametro(busca[0], QStringLiteral("DATA_ENTRADA")).isValid());
    EXPECT_EQ(f->Memo_OrdemCompra, QStringList { QStringLiteral("2024/15") });
    EXPECT_EQ(f->RxMemoryOrdemCompra.FieldByName(QStringLiteral("PRAZO_PAGAMENTO"))->AsString(),
        QStringLiteral("30/60 DIAS"));
    EXPECT_EQ(f->RxMemoryOrdemCompra.FieldByName(QStringLiteral("CODIGO_EMPENHO"))->AsFloat(), 310);

    escolhe(f->b_add_ordem, QStringLiteral("TF_PesquisaGlobal"),
        QStringLiteral("Ordem de compra já adicionada!"));
    EXPECT_EQ(f->RxMemoryOrdemCompra.RecordCount(), 1);

    // Answering no comes first and must leave the order in place; the same click answered with yes
    // then removes it. The text list and the dataset are two records of the same links, so both
    // have to end up empty.
    host.expectMessage(kConfirma, ui::mrNo);
    ui::person::click(f->b_exclui_ordem);
    EXPECT_EQ(f->Memo_OrdemCompra.size(), 1);
    host.expectMessage(kConfirma, ui::mrYes);
    ui::person::click(f->b_exclui_ordem);
    EXPECT_TRUE(f->Memo_OrdemCompra.isEmpty());
    EXPECT_TRUE(f->RxMemoryOrdemCompra.IsEmpty());
    // The pattern "." matches any statement with text, so this covers the statements sent by the
    // add, the refused duplicate and the removal. The order number may travel as a bound parameter
    // but must not appear inside the SQL text.
    for (const auto& e : db.enviados(QStringLiteral(".")))
        EXPECT_FALSE(e.text.contains(QStringLiteral("2024/15"))) << e.text.toStdString();
}

TEST_F(Ordens, ConsolidationAddsTheOrdersDocumentNumbersThroughBoundRows)
{
    escolhe(f->b_add_ordem, QStringLiteral("TF_PesquisaGlobal"));
    // The patterns are regular expressions, so the asterisks, dots and other special characters of
    // the SQL have to be escaped.
    db.server.addResult(QStringLiteral("SELECT /\\*PRG 1766\\*/ NUMERO_ORDEM FROM"),
        { { "NUMERO_ORDEM", FieldType::String, 20 } }, { { QStringLiteral("DOC-77") } });
    db.server.addResult(QStringLiteral("SELECT /\\*PRG 1766\\*/ C\\.CARACTER FROM NORVA\\.CLAUSULA_IN"),
        { { "CARACTER", FieldType::String, 100 } },
        { { QStringLiteral("2024/15") }, { QStringLiteral("DOC-77") } });
    f->consolidaOrdensCompra();
    const auto numero = db.enviados(QStringLiteral("NUMERO_ORDEM FROM"));
    ASSERT_EQ(numero.size(), 1u);
    // Year and number are bound as two separate values, 2024 and 15, not as the text "2024/15".
    EXPECT_EQ(parametro(numero[0], QStringLiteral("ANO")).toDouble(), 2024);
    EXPECT_EQ(parametro(numero[0], QStringLiteral("NUMERO")).toDouble(), 15);
    std::vector<std::pair<int, QString>> inseridos;
    // The caret limits the match to statements that begin with the insert, which leaves out the
    // SELECT that reads the same table. The pairs keep the order of sending, so the checks below
    // need key 98 first and 99 second.
    for (const auto& e : db.enviados(QStringLiteral("^INSERT INTO NORVA\\.CLAUSULA_IN")))
        inseridos.emplace_back(
            parametro(e, QStringLiteral("Chave")).toInt(), parametro(e, QStringLiteral("Valor")).toString());
    ASSERT_EQ(inseridos.size(), 2u);
    EXPECT_EQ(inseridos[0].first, 98);
    EXPECT_EQ(inseridos[1].first, 99);
    EXPECT_EQ(f->Memo_OrdemCompra, (QStringList { QStringLiteral("2024/15"), QStringLiteral("DOC-77") }));
}

TEST_F(Ordens, BulletinNeedsAClientAndItems)
{
    // The handler holds this flag by reference and reads it on each call, so flipping it later
    // changes the answer without registering a second handler.
    bool cliente = false;
    db.server.addHandler(
        QStringLiteral("SELECT /\\*PRG 1766\\*/ CODIGO_CLIENTE, CGC FROM NORVA_FIN\\.CLIENTE"), [&](Call&) {
            std::vector<Row> rows;
            if (cliente)
                rows.push_back({ 900.0, kCnpjEmitente });
            return Answer::result(
                { { "CODIGO_CLIENTE", FieldType::Float }, { "CGC", FieldType::String, 14 } }, rows);
        });
    // Only the warning is queued, with no look-up: without a client the click has to stop before
    // the dialog opens.
    host.expectMessage(QStringLiteral("Cliente não encontrado! "), ui::mrOk, ui::mtWarning);
    ui::person::click(f->btnAdicionaBO);
    EXPECT_TRUE(f->RxMemoryBO.IsEmpty());

    cliente = true;
    bool itens = false;
    // With the flag on, the row carries raw codes that the dataset must show translated: OPERACAO
    // "P" becomes "Parcial", GERA_RECEPCAO_FISICA 1 becomes "Sim", and NOTA_SAIDA 8123 lands in
    // NF.
    db.server.addHandler(QStringLiteral("GERA_RECEPCAO_FISICA, S\\.NOTA_SAIDA"), [&](Call&) {
        std::vector<Row> rows;
        if (itens)
            rows.push_back(
                { 41.0, QDateTime(QDate(2024, 5, 2), QTime()), 6001.0, 1.0, 8123.0, QStringLiteral("P") });
        return Answer::result(
            { { "ID_BOLETIM_OCORRENCIA_DEV", FieldType::Float }, { "DATA", FieldType::DateTime },
                { "SEQUENCIAL_PEDIDO", FieldType::Float }, { "GERA_RECEPCAO_FISICA", FieldType::Float },
                { "NOTA_SAIDA", FieldType::Float }, { "OPERACAO", FieldType::String, 1 } },
            rows);
    });
    db.server.addResult(QStringLiteral("PRG #1754"), { { "Número", FieldType::Float } }, { { 41.0 } });
    // The client now exists, so the look-up opens and bulletin 41 is picked, but its item query
    // returns no rows. Nothing may be appended, yet the client code 900 stays on the form.
    escolhe(f->btnAdicionaBO, QStringLiteral("TF_PesquisaGlobal5"),
        QStringLiteral(
            "Não foram encontrados itens para este B.O. selecionado ! Favor verificar este B.O. "));
    EXPECT_TRUE(f->RxMemoryBO.IsEmpty());
    EXPECT_EQ(f->ClienteBOCodigo, 900);

    itens = true;
    escolhe(f->btnAdicionaBO, QStringLiteral("TF_PesquisaGlobal5"));
    ASSERT_EQ(f->RxMemoryBO.RecordCount(), 1);
    EXPECT_EQ(
        f->RxMemoryBO.FieldByName(QStringLiteral("TIPO_DEVOLUCAO"))->AsString(), QStringLiteral("Parcial"));
    EXPECT_EQ(
        f->RxMemoryBO.FieldByName(QStringLiteral("DESC_RECEPCAO_FISICA"))->AsString(), QStringLiteral("Sim"));
    EXPECT_EQ(f->RxMemoryBO.FieldByName(QStringLiteral("NF"))->AsFloat(), 8123);
    escolhe(f->btnAdicionaBO, QStringLiteral("TF_PesquisaGlobal5"),
        QStringLiteral("Boletim de ocorrência já adicionado!"));
    EXPECT_EQ(f->RxMemoryBO.RecordCount(), 1);
    host.expectMessage(kConfirma, ui::mrYes);
    ui::person::click(f->btnExcluiBO);
    EXPECT_TRUE(f->RxMemoryBO.IsEmpty());
}

TEST_F(Ordens, CattleOrderAppendedOnce)
{
    // The row holds the amount twice, as the display text "12.500,00" and as the number 12500. The
    // dataset's VALOR_TOTAL is checked against the number.
    db.server.addResult(QStringLiteral("NORVA_PEC\\.ORDEM_COMPRA_GADO"),
        { { "Número", FieldType::Float }, { "Valor", FieldType::String, 20 }, { "Código", FieldType::Float },
            { "Pecuarista", FieldType::String, 100 }, { "Propriedade", FieldType::String, 40 },
            { "VALOR_TOTAL", FieldType::Float } },
        { { 55.0, QStringLiteral("12.500,00"), 8.0, QStringLiteral("JOÃO PECUARISTA"),
            QStringLiteral("ESTÂNCIA SUL"), 12500.0 } });
    escolhe(f->btnAdicionaOcAnimais, QStringLiteral("TF_PesquisaGlobal5"));
    ASSERT_EQ(f->RxMemoryOcAnimais.RecordCount(), 1);
    EXPECT_EQ(f->RxMemoryOcAnimais.FieldByName(QStringLiteral("PECUARISTA"))->AsString(),
        QStringLiteral("JOÃO PECUARISTA"));
    EXPECT_EQ(f->RxMemoryOcAnimais.FieldByName(QStringLiteral("VALOR_TOTAL"))->AsFloat(), 12500);
    const auto leitura = db.enviados(QStringLiteral("O\\.ID_ORDEM_COMPRA_GADO = :ID"));
    // The picked number 55 must come back as the bound ID of a single read; the count is taken
    // before the second pick.
    ASSERT_EQ(leitura.size(), 1u);
    EXPECT_EQ(parametro(leitura[0], QStringLiteral("ID")).toDouble(), 55);
    escolhe(f->btnAdicionaOcAnimais, QStringLiteral("TF_PesquisaGlobal5"),
        QStringLiteral("Ordem de compra de animais já adicionada!"));
    EXPECT_EQ(f->RxMemoryOcAnimais.RecordCount(), 1);
}

} // namespace

namespace {

using text::Decimal;

// The result is dereferenced unchecked, so pass only text that parses. Decimal literals keep the
// cents exact for the equality checks.
Decimal d(const char* texto)
{
    return *Decimal::fromPlainText(QString::fromLatin1(texto));
}

TEST(RateioOrdens, SharesAddUpToTheLineAtTheCent)
{
    // The expected shares sum to 100.97 in each case: 100.00 - 0.10 + 0.05 + 1.00 + 0 + 0.02. The
    // second amount lowers the total and the others raise it.
    const mapeamento::ValoresLinhaRateio linha { d("100.00"), d("0.10"), d("0.05"), d("1.00"), d("0"),
        d("0.02") };
    const struct {
        bool doProduto;
        std::vector<Decimal> ordens;
        std::vector<Decimal> esperado;
    } casos[] = {
        // Request split: the product value itself is shared, 1/3 and 2/3.
        { true, { d("10"), d("20") }, { d("33.66"), d("67.31") } },
        // Cost-row split: each row keeps its order value; only the line's extras are shared.
        { false, { d("40.00"), d("60.00") }, { d("40.39"), d("60.58") } },
        // Three equal rows: the remainder of every amount goes to the last.
        { true, { d("1"), d("1"), d("1") }, { d("33.66"), d("33.66"), d("33.65") } },
    };
    for (const auto& c : casos) {
        const auto valores = mapeamento::ValoresRateioOrdens(linha, c.ordens, c.doProduto);
        ASSERT_TRUE(valores);
        EXPECT_EQ(*valores, c.esperado);
    }
    // Weights that sum to zero give no proportion to share by, and an empty list has no row to
    // receive the remainder, so neither yields a result.
    EXPECT_FALSE(mapeamento::ValoresRateioOrdens(linha, { d("0"), d("0") }, true));
    EXPECT_FALSE(mapeamento::ValoresRateioOrdens(linha, {}, false));
}

// The steps follow the order in which the form checks its links. Each pass expects the message for
// the first link still missing, then fills that one so the next pass reaches the following
// message. Reordering the table would break the match.
TEST_F(Ordens, SaveRefusesACategorysMissingLinks)
{
    db.server.addResult(QStringLiteral("OBRIGATORIO_ORDEM_COMPRA, 0\\) OBRIGATORIO"),
        { { "OBRIGATORIO", FieldType::Float } }, { { 1.0 } });
    f->SeqCategoriaEntrada = 30.0;
    f->ordem_compra_animais = 1;
    f->solicita_boletim_ocorrencia = 1;
    const struct {
        db::MemoryDataset* preenche;
        const char* texto;
    } etapas[] = {
        { &f->RxMemoryOrdemCompra,
            "Operação não realizada! Ordem de Compra deve ser preenchida, pois na Categoria Informada é "
            "Obrigatório." },
        { &f->RxMemoryOcAnimais,
            "Operação não realizada! Uma Ordem de Compra de Animais deve ser informada, pois na Categoria "
            "Informada é Obrigatório." },
        { &f->RxMemoryBO,
            "Operação não realizada! Um Boletim de Ocorrência deve ser informado, pois na Categoria "
            "Informada é Obrigatório." },
    };
    for (const auto& e : etapas) {
        // The table holds plain char text with accents, so it is decoded as UTF-8; another
        // decoding would not match the form's message.
        host.expectMessage(QString::fromUtf8(e.texto), ui::mrOk, ui::mtInformation);
        EXPECT_FALSE(f->VinculosObrigatoriosInformados());
        // A blank record is enough to satisfy the check, which asks for the presence of a link and
        // not for its contents.
        e.preenche->Append();
        e.preenche->Post();
    }
    EXPECT_TRUE(f->VinculosObrigatoriosInformados());
    // A hidden order box demands nothing.
    f->RxMemoryOrdemCompra.Delete();
    // The order dataset is empty again and the category still answers 1, so hiding the box is the
    // only thing that lets the check pass.
    f->gbOrdemCompra.Hide();
    EXPECT_TRUE(f->VinculosObrigatoriosInformados());
}

} // namespace
