/*
 * Runs the form's conference and fuelling reports against a scripted database server and checks
 * the printed pages as text. A print host takes the place of printer and preview window: what a
 * report hands over is dumped page by page into a string list, which the tests search for
 * elements, values and their order. The fixture scripts the queries first, then opens the tab and
 * ticks two CT-e, so that a selection is ready to print. Dumps pile up from one report to the next
 * until a test clears the list.
 */
#include <QBuffer>
#include <QImage>

#include "edoc/server/tests/CenarioCTe.h"
#include "platform/report/Document.h"
#include "platform/report/Output.h"

namespace {

using db::FieldType;
using db::scripted::Answer;
using test::kChave;
using ui::person::click;

// The invoice number sits inside the key, at its 26th to 34th digits: 000004471. The DACTE page is
// expected to print those nine digits with their leading zeros.
const QString kChaveNFe = QStringLiteral("35240511222333000181550010000044711000044712");

// Printing and previewing end in the same list, so a test sees what came out and not which way it
// went; an empty list means that neither produced a page.
class Paginas : public report::PrintHost {
public:
    bool askPrinter(report::PrintJob&, int) override { return true; }
    void print(const report::Document& document, const report::PrintJob&) override { guarda(document); }
    void previewed(const report::Document& document) override { guarda(document); }
    QStringList printerNames() const override { return {}; }
    void guarda(const report::Document& d)
    {
        for (int i = 0; i < d.pageCount(); ++i)
            paginas << d.dumpPage(i);
    }
    QStringList paginas;
};

// Builds the PNG in memory, so the tests need no image file. Its size is what counts: the 8 by 4
// pixels come back as " 8x4" at the end of the image's line in the dump.
QByteArray logotipo()
{
    QImage imagem(8, 4, QImage::Format_RGB32);
    imagem.fill(Qt::darkRed);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    imagem.save(&buffer, "PNG");
    return bytes;
}

// The CT-e tab of company 1 with two CT-e in typing ticked; the conference reports' sub-queries
// answer by the CT-e or invoice they are opened for.
class Relatorios : public test::CTeGerenciador {
protected:
    // Declared before usaPaginas, which is built from it: members are destroyed in reverse order,
    // so the list of pages is still there when the scoped host goes.
    Paginas paginas;
    report::ScopedPrintHost usaPaginas { paginas };
    // An invalid value stands for a company without a logo. The handler looks at it when the query
    // runs, so a test can set it after the fixture is built.
    QVariant logo;

    Relatorios()
    {
        host.onFailure = [](const QString& m) { ADD_FAILURE() << m.toStdString(); };
        ctes = { { 8101, 1, 300, QStringLiteral("D"), 1 }, { 8104, 1, 302, QStringLiteral("D"), 1 } };
        server.addHandler("SELECT LOGOTIPO FROM NORVA_FIS.EMPRESA", [this](db::scripted::Call&) {
            std::vector<std::vector<QVariant>> r;
            if (logo.isValid())
                r.push_back({ logo });
            return Answer::result({ { "LOGOTIPO", FieldType::Blob } }, r);
        });
        // The two rows differ in ID_CTE alone, so a difference in the pages' documents and
        // components has to come from the sub-queries opened for each id.
        server.addHandler("PRG #2605", [](db::scripted::Call&) {
            std::vector<std::vector<QVariant>> r;
            for (const double id : { 8101.0, 8104.0 })
                r.push_back({ id, 300, 1, kChave, QStringLiteral("Mercado Central"), 1500.0 });
            return Answer::result(
                { { "ID_CTE", FieldType::Float }, { "NUMERO_DOCUMENTO", FieldType::Integer },
                    { "SERIE", FieldType::Integer }, { "CHAVE_ACESSO", FieldType::String },
                    { "DESTINATARIO_RAZAO_SOCIAL", FieldType::String },
                    { "VALOR_PRESTACAO_SERVICO_TOTAL", FieldType::Float } },
                r);
        });
        server.addResult("PRG #2603", { { "ID_CTE", FieldType::Float } }, {});
        // CT-e 8101 gets one electronic and one paper document, 8104 gets none; the empty case
        // shows whether the first page's documents leak into the second.
        server.addHandler("PRG #2879", [](db::scripted::Call& c) {
            std::vector<std::vector<QVariant>> r;
            if (c.value(QStringLiteral("ID_CTE")).toInt() == 8101)
                r = { { kChaveNFe, QStringLiteral("NFe"), QString(), QString() },
                    { QVariant(), QStringLiteral("NF"), QStringLiteral("99888777000166"),
                        QStringLiteral("1/4470") } };
            return Answer::result(
                { { "NFE_CHAVE_ACESSO", FieldType::String }, { "TP_DOC", FieldType::String },
                    { "RETIRADA_CNPJ", FieldType::String }, { "DESC_NF", FieldType::String } },
                r);
        });
        // The component's name carries the id the query was opened with, so the page itself tells
        // whose data it shows: 8104 gives "Frete peso 8104".
        server.addHandler("PRG #2880", [](db::scripted::Call& c) {
            return Answer::result(
                { { "NOME_COMPONENTE", FieldType::String }, { "VALOR_COMPONENTE", FieldType::Float } },
                std::vector<std::vector<QVariant>> {
                    { QStringLiteral("Frete peso %1").arg(c.value(QStringLiteral("ID_CTE")).toInt()),
                        1200.0 } });
        });
        abreAba();
        marca({ 8101, 8104 });
    }

    void previewDacte()
    {
        // Queued before the click, because the click brings up the preview and the host closes it
        // with mrCancel. The empty pending list afterwards shows that the preview did open.
        host.expectForm(QStringLiteral("TF_Preview"), ui::mrCancel);
        click(f->btnPreview);
        EXPECT_TRUE(host.pending().isEmpty()) << host.pending().join(u'\n').toStdString();
    }

    // Finds the dump line of an element by its second word, as in "line ppLinhaDivisoria". An
    // element not found gives an empty string, on which the callers' endsWith checks fail.
    static QString linha(const QString& pagina, const QString& elemento)
    {
        for (const QString& l : pagina.split(u'\n'))
            if (l.section(u' ', 1, 1) == elemento)
                return l;
        return {};
    }
};

// One CT-e a page: its documents (a key printed as "CHAVE: … NF <number>", a paper invoice as
// series/number with the pickup CNPJ) and service components; the page label counts the pages of
// the preview, from 1 again in the next one.
TEST_F(Relatorios, TheDacteConferenceShowsEachCTesDocumentsAndCountsItsPages)
{
    for (int vez = 0; vez < 2; ++vez) {
        SCOPED_TRACE(vez);
        paginas.paginas.clear();
        previewDacte();
        ASSERT_EQ(paginas.paginas.size(), 2);
        const QString primeira = paginas.paginas[0];
        EXPECT_TRUE(linha(primeira, QStringLiteral("ppLabelPagina")).endsWith(QStringLiteral("\"1/1\"")));
        EXPECT_TRUE(
            linha(paginas.paginas[1], QStringLiteral("ppLabelPagina")).endsWith(QStringLiteral("\"1/2\"")));
        EXPECT_TRUE(
            primeira.contains(QStringLiteral("\"CHAVE: ") + kChaveNFe + QStringLiteral(" NF 000004471\"")))
            << primeira.toStdString();
        EXPECT_TRUE(primeira.contains(QStringLiteral("\"1/4470\"")));
        EXPECT_TRUE(primeira.contains(QStringLiteral("\"99888777000166\"")));
        EXPECT_EQ(primeira.count(QStringLiteral("ppLblDescDocNFe")), 1)
            << "hidden on the paper invoice's line";
        EXPECT_TRUE(primeira.contains(QStringLiteral("\"Frete peso 8101\"")));
        // Neither page may show the other's data, which would happen if a sub-query kept the id of
        // an earlier CT-e.
        EXPECT_FALSE(primeira.contains(QStringLiteral("8104")));
        EXPECT_TRUE(paginas.paginas[1].contains(QStringLiteral("\"Frete peso 8104\"")));
        EXPECT_FALSE(paginas.paginas[1].contains(QStringLiteral("CHAVE:")));
    }
}

// The company logo is read once for the form's life; a company without one prints without it.
TEST_F(Relatorios, TheLogoIsReadOnceAndItsAbsenceIsNoError)
{
    previewDacte();
    EXPECT_TRUE(
        linha(paginas.paginas.first(), QStringLiteral("ppImageDacte")).endsWith(QStringLiteral(" empty")));

    auto* outro = new TF_eDoc();
    f = outro;
    logo = logotipo();
    server.clearLog();
    abreAba();
    marca({ 8101, 8104 });
    paginas.paginas.clear();
    previewDacte();
    previewDacte();
    EXPECT_EQ(server.statements("SELECT LOGOTIPO").size(), 1u);
    // Two previews of two CT-e give four pages; the last one shows that the second preview still
    // has the picture without a new read.
    ASSERT_EQ(paginas.paginas.size(), 4);
    EXPECT_TRUE(linha(paginas.paginas[3], QStringLiteral("ppImageDacte")).endsWith(QStringLiteral(" 8x4")))
        << paginas.paginas[3].toStdString();
}

// The fuelling orders of the ticked CT-e's trips: "COMPLETAR O TANQUE" for an order that fills the
// tank, the litres otherwise, a divider below each odd order; none left, a warning and no print.
TEST_F(Relatorios, FuellingOrdersPrintTheirQuantityAndNoneLeftIsWarned)
{
    std::vector<std::vector<QVariant>> ordens { { 501, 1, QStringLiteral("0"), 1 },
        { 502, 0, QStringLiteral("150"), 0 }, { 503, 0, QStringLiteral("80"), 1 } };
    // Takes ordens by reference: emptying the list later in the test changes what the query
    // answers.
    server.addHandler("PRG #2895", [&ordens](db::scripted::Call&) {
        std::vector<db::Column> colunas { { "CODIGO_ORDEM", FieldType::Integer },
            { "COMPLETAR_TANQUE", FieldType::Integer }, { "QUANTIDADE", FieldType::String },
            { "PAG_PAR_IMPAR", FieldType::Integer }, { "DATA_ATUAL", FieldType::DateTime } };
        for (const char* c : { "NOME_EMITENTE", "P_CNPJ_INSCRICAO_EMITENTE", "ENDERECO_EMITENTE",
                 "P_FONE_EMITENTE", "NOME_FORNECEDOR", "CIDADE_UF_FORNECEDOR", "PLACA", "DESC_NOME_MOTORISTA",
                 "DESC_CPF_MOTORISTA", "NOME_COMBUSTIVEL", "NOME_GESTOR" })
            colunas.push_back({ QString::fromLatin1(c), FieldType::String });
        std::vector<std::vector<QVariant>> r;
        for (std::vector<QVariant> o : ordens) {
            o.push_back(QDateTime(QDate(2024, 5, 20), QTime()));
            // Each order brings four values and the date makes five; the remaining 11 of the 16
            // columns are filled with empty strings.
            o.resize(colunas.size(), QString());
            r.push_back(o);
        }
        return Answer::result(colunas, r);
    });
    f->previewAbastecimentoViagem(true);
    const QString todas = paginas.paginas.join(u'\n');
    // Order 501 has COMPLETAR_TANQUE 1, and the text takes the place of its quantity 0.
    EXPECT_EQ(todas.count(QStringLiteral("\"COMPLETAR O TANQUE\"")), 1);
    EXPECT_EQ(todas.count(QStringLiteral("\"150 LITROS\"")), 1);
    EXPECT_EQ(todas.count(QStringLiteral("\"80 LITROS\"")), 1);
    // Orders 501 and 503 carry PAG_PAR_IMPAR 1 and get a divider; 502 carries 0 and gets none.
    EXPECT_EQ(todas.count(QStringLiteral("line ppLinhaDivisoria")), 2);

    paginas.paginas.clear();
    ordens.clear();
    host.expectMessage(QStringLiteral("Não foi Encontrado Dados para a Impressão!"), ui::mrOk, ui::mtWarning);
    f->previewAbastecimentoViagem(false);
    EXPECT_TRUE(host.pending().isEmpty());
    EXPECT_TRUE(paginas.paginas.isEmpty());
}

// The conference DANFE: each invoice's duplicates above its line and its items below it, read for
// that invoice.
TEST_F(Relatorios, TheDanfeConferenceReadsEachInvoicesItemsAndDuplicates)
{
    server.addResult("PRG #2199",
        { { "ID_NOTA_FISCAL", FieldType::Float }, { "NUMERO_DOCUMENTO", FieldType::Integer },
            { "SERIE", FieldType::Integer }, { "CHAVE_ACESSO", FieldType::String },
            { "NOME_DEST", FieldType::String }, { "VALOR_TOTAL", FieldType::Float } },
        { { 5101.0, 4471, 1, kChaveNFe, QStringLiteral("Mercado Central"), 1500.0 },
            { 5102.0, 4472, 1, kChaveNFe, QStringLiteral("Açougue Boi Bom"), 900.0 } });
    server.addHandler("PRG #2877", [](db::scripted::Call& c) {
        const int id = c.value(QStringLiteral("ID_NOTA_FISCAL")).toInt();
        std::vector<db::Column> colunas;
        for (const char* n : { "CODIGO_PRODUTO", "DESCRICAO", "NCM", "CST", "CFOP", "UNIDADE" })
            colunas.push_back({ QString::fromLatin1(n), FieldType::String });
        for (const char* n : { "QUANTIDADE", "VALOR_UNITARIO", "VALOR_TOTAL" })
            colunas.push_back({ QString::fromLatin1(n), FieldType::Float });
        return Answer::result(colunas,
            std::vector<std::vector<QVariant>> { { QStringLiteral("1001"),
                QStringLiteral("Picanha da nota %1").arg(id), QStringLiteral("02013000"),
                QStringLiteral("000"), QStringLiteral("5101"), QStringLiteral("KG"), 10.0, 50.0, 500.0 } });
    });
    server.addHandler("PRG #2878", [](db::scripted::Call& c) {
        std::vector<std::vector<QVariant>> r;
        if (c.value(QStringLiteral("ID_NOTA_FISCAL")).toInt() == 5101)
            r.push_back({ QStringLiteral("4471/1"), 1500.0, QDateTime(QDate(2024, 6, 19), QTime()) });
        return Answer::result(
            { { "NDUP", FieldType::String }, { "VDUP", FieldType::Float }, { "DVENC", FieldType::DateTime } },
            r);
    });
    f->executarRelatorioConferencia(false, false);
    ASSERT_EQ(paginas.paginas.size(), 1);
    const QStringList linhas = paginas.paginas.first().split(u'\n');
    // Gives the index of the first dump line holding the text, or -1, so that the order on the
    // page becomes a comparison of numbers.
    const auto posicao = [&linhas](const QString& texto) {
        for (qsizetype i = 0; i < linhas.size(); ++i)
            if (linhas[i].contains(texto))
                return i;
        return qsizetype(-1);
    };
    const qsizetype duplicata = posicao(QStringLiteral("\"4471/1\""));
    // The quotes are part of the search: without them 4471 would also match the duplicate "4471/1"
    // above.
    const qsizetype primeira = posicao(QStringLiteral("\"4471\""));
    const qsizetype itemPrimeira = posicao(QStringLiteral("\"Picanha da nota 5101\""));
    const qsizetype segunda = posicao(QStringLiteral("\"4472\""));
    const qsizetype itemSegunda = posicao(QStringLiteral("\"Picanha da nota 5102\""));
    // A text not found is -1 and would pass as smaller than the rest; once the duplicate is at 0
    // or later, the chain of comparisons proves the others present too.
    EXPECT_GE(duplicata, 0);
    EXPECT_LT(duplicata, primeira);
    EXPECT_LT(primeira, itemPrimeira);
    EXPECT_LT(itemPrimeira, segunda);
    EXPECT_LT(segunda, itemSegunda);
    EXPECT_EQ(paginas.paginas.first().count(QStringLiteral("ppDBNDup")), 1) << "the second has none";
}

} // namespace
