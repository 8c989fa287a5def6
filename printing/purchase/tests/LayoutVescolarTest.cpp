// Vescolar's pages over a scripted database: products and services in their blocks, the carry
// lines of a page that continues and of the next, the hold-back of the last product or service,
// the observations below the products, and the mark after the job was handed over.

#include <memory>

#include "frame/U_NORVA.h"
#include "platform/db/Database.h"
#include "platform/db/scripted/Server.h"
#include "platform/dotmatrix/EscP.h"
#include "platform/dotmatrix/Printer.h"
#include "platform/ui/ScriptedHost.h"
#include "printing/purchase/LayoutsNotaEntrada.h"
#include "printing/purchase/tests/LinhaRoteirizada.h"
#include "printing/purchase/tests/SetupRoteirizado.h"
#include "testing/Golden.h"
#include "testing/Printers.h"

#include <gtest/gtest.h>

namespace {

using db::FieldType;
using db::scripted::Answer;
using db::scripted::Call;
using db::scripted::Row;

// The fixture runs the real layout over scripted statements and keeps the job it hands over. The
// handlers read the fixture's fields when a statement arrives, so a test sets produtos, servicos,
// valor or numeroNota before it prints, and one fixture can serve several invoices in a row.
class Vescolar : public ::testing::Test {
protected:
    Vescolar()
    {
        banco.Attach(conexao);
        host.onFailure = [](const QString& failure) { ADD_FAILURE() << failure.toStdString(); };
        impressora.setOutput(saida);
        impressora.setSetupHost(setup);
        impressora.setPreviewHost(preview);
        server.addHandler(QStringLiteral("RAZAO_SOCIAL_FORNECEDOR"), [this](Call&) { return cabecalho(); });
        // These two amounts are fixed and do not follow the item rows: two services at the default
        // price add up to 200, yet the page must show 950,00 and 47,50. A total summed from the
        // rows would be noticed.
        server.addResult(
            QStringLiteral("TOTAL_SERVICO"), { { "TOTAL_SERVICO", FieldType::Float } }, { { 950.0 } });
        server.addResult(QStringLiteral("VALOR_ISS"), { { "VALOR_ISS", FieldType::Float } }, { { 47.5 } });
        // The patterns are regular expressions over the SQL text, hence the escaped dot and
        // brackets below. Requiring ORDER BY right after the type filter ties this one to the
        // ordered list of services.
        server.addHandler(QStringLiteral("M\\.TIPO_MATERIAL = 'S' ORDER BY"),
            [this](Call&) { return itens(servicos, QStringLiteral("SERVICO")); });
        server.addHandler(QStringLiteral("M\\.TIPO_MATERIAL IN \\('P', 'M'\\)"),
            [this](Call&) { return itens(produtos, QStringLiteral("PRODUTO")); });
        server.addAffected(QStringLiteral("UPDATE"), 1);
    }
    // Runs after the test body, while the fields still exist: a message that was expected but not
    // shown is still pending and fails the test here.
    ~Vescolar() override
    {
        EXPECT_TRUE(host.pending().isEmpty()) << host.pending().join(QLatin1Char('\n')).toStdString();
    }

    Answer cabecalho() const
    {
        // The totals agree with the services amount of the constructor: 3480 of products plus 950
        // of services make 4430. The number and the observations come from fields and may change
        // between prints.
        return layout_teste::umaLinha({ { "NOTA_ENTRADA", numeroNota },
            { "DATA_EMISSAO", QStringLiteral("08/05/2024") },
            { "DATA_ENTRADA", QStringLiteral("10/05/2024") }, { "TOTAL_PRODUTOS", 3480.0 },
            { "VALOR_TOTAL", 4430.0 }, { "FRETE", 0.0 }, { "OBSERVACOES", observacoes },
            { "RAZAO_SOCIAL_FORNECEDOR", QStringLiteral("00000501 - MANUTENCAO INDUSTRIAL VESCOLAR LTDA") },
            { "CGC_FORNECEDOR", QStringLiteral("11222333000181") },
            { "IE_FORNECEDOR", QStringLiteral("123456789") },
            { "ENDERECO_FORNECEDOR", QStringLiteral("RUA DAS OFICINAS 77") },
            { "BAIRRO_FORNECEDOR", QStringLiteral("DISTRITO INDUSTRIAL") },
            { "CIDADE_FORNECEDOR", QStringLiteral("RONDONOPOLIS") },
            { "CEP_FORNECEDOR", QStringLiteral("78740000") },
            { "FONE_FORNECEDOR", QStringLiteral("6534230000") }, { "UF_FORNECEDOR", QStringLiteral("MT") },
            { "RAZAO_SOCIAL_TRANSPORTADORA", QStringLiteral("O Mesmo") }, { "CGC_TRANSPORTADORA", QString() },
            { "IE_TRANSPORTADORA", QString() }, { "ENDERECO_TRANSPORTADORA", QString() },
            { "CIDADE_TRANSPORTADORA", QString() }, { "UF_TRANSPORTADORA", QString() },
            { "QUANTIDADE_VOLUMES", 4.0 }, { "ESPECIE_VOLUMES", QStringLiteral("VOLUMES") },
            { "PESO_BRUTO", 80.0 }, { "PESO_LIQUIDO", 75.0 }, { "TIPO_FRETE", 2.0 },
            { "CODIGO_NATUREZA_OPERACAO", QStringLiteral("1.933") },
            { "DESCRICAO_NATUREZA_OPERACAO", QStringLiteral("AQUISIÇÃO DE SERVIÇO TRIBUTADO PELO ISSQN") },
            { "BASE_CALCULO_ICMS", 0.0 }, { "VALOR_ICMS", 0.0 }, { "VALOR_IPI", 0.0 } });
    }

    // One builder for both blocks; nome tells their rows apart on the page. A row is two units at
    // valor, so at the default 50 it is worth 100 and ten rows carry 1.000,00. A quantidade of 0
    // gives the columns without rows.
    Answer itens(int quantidade, const QString& nome) const
    {
        std::vector<Row> linhas;
        for (int i = 0; i < quantidade; ++i)
            linhas.push_back({ 2.0, QStringLiteral("UN"), valor, 2 * valor, 7100.0 + i,
                QStringLiteral("%1 %2 DA MANUTENCAO").arg(nome).arg(i + 1, 2, 10, QLatin1Char('0')),
                QStringLiteral("000"), 12.0 });
        return Answer::result(
            { { "QUANTIDADE_UND", FieldType::Float }, { "UNIDADE_ENTRADA", FieldType::String, 6 },
                { "VALOR_UNITARIO", FieldType::Float }, { "VALOR_TOTAL", FieldType::Float },
                { "CODIGO_MATERIAL", FieldType::Float }, { "DESCRICAO", FieldType::String, 100 },
                { "CODIGO_SITUACAO_TRIBUTARIA", FieldType::String, 3 },
                { "ALIQUOTA_ICMS", FieldType::Float } },
            linhas);
    }

    // Pages count from 1 here and from 0 in the job. The at() call throws for a page that was not
    // printed, so a test checks the page count first.
    const dotmatrix::Page& pagina(int n) const { return saida->last().pages.at(std::size_t(n - 1)); }
    // Where a text starts on the page: its line and column, (0, 0) when it is not there.
    std::pair<int, int> onde(int n, const QString& texto) const
    {
        // Goes top down and stops at the first line that holds the text; indexOf counts from 0, so
        // 1 is added to give the printed column.
        for (int linha = 1; linha <= 88; ++linha)
            if (const qsizetype c = pagina(n).text(linha).indexOf(texto); c >= 0)
                return { linha, int(c) + 1 };
        return { 0, 0 };
    }

    // The connection is built on the server, so the server comes first; fields are destroyed in
    // reverse order and it outlives the connection.
    db::scripted::Server server;
    db::scripted::Connection conexao { server };
    db::Database banco { QString::fromLatin1(kDataBase) };
    ui::ScriptedHost host;
    std::shared_ptr<dotmatrix::RecordingOutput> saida = std::make_shared<dotmatrix::RecordingOutput>();
    std::shared_ptr<layout_teste::SetupRoteirizado> setup
        = std::make_shared<layout_teste::SetupRoteirizado>();
    std::shared_ptr<layout_teste::PreviewRoteirizado> preview
        = std::make_shared<layout_teste::PreviewRoteirizado>();
    dotmatrix::Printer impressora;

    double numeroNota = 1501;
    int produtos = 3;
    int servicos = 2;
    double valor = 50;
    QString observacoes = QStringLiteral("SERVICOS DA PARADA DE MANUTENCAO\nCONFORME CONTRATO 88/2024");
};

// Products and services on one form through the preview, with the services total and the ISS;
// the mark once the job was handed over.
TEST_F(Vescolar, OnePageOfProductsAndServices)
{
    ImprimeNotaEntradaVescolar(nullptr, &impressora, 77);
    EXPECT_TRUE(test::matchesDumpGolden(saida->dump(), NORVA_GOLDEN("vescolar.txt")));
    EXPECT_EQ(preview->vezes, 1);
    EXPECT_EQ(setup->perguntas, 0);
    const auto marcas = server.statements(QStringLiteral("SET USO_INTERNO = 'I'"));
    ASSERT_EQ(marcas.size(), 1u);
    EXPECT_TRUE(marcas[0].text.contains(QStringLiteral("/*PRG #8153*/")));

    // The second print swaps the recorder for an ESC/P output whose sink collects the bytes, and
    // turns the preview off. saida receives nothing from here on, so the check uses bytes.
    QByteArray bytes;
    impressora.setOutput(std::make_shared<dotmatrix::EscPOutput>(
        std::make_shared<dotmatrix::FunctionSink>([&](const QByteArray& b) { bytes += b; })));
    impressora.OpcoesPreview.Preview = false;
    ImprimeNotaEntradaVescolar(nullptr, &impressora, 77);
    EXPECT_TRUE(test::matchesBytesGolden(bytes, NORVA_GOLDEN("vescolar.prn")));
}

// The pages of the Part's cases: where the carry lines, the held-back items, the continued page's
// cut number and the observations land, and that the invoice whose last product waits for more
// than 12 services ends.
TEST_F(Vescolar, PagesCarryTheirTotalsAndHoldBackTheLastItem)
{
    // One invoice per case, with the page count it must reach. A place of (0, 0) in textos means
    // that the text must not appear anywhere on that page.
    struct Caso {
        const char* nome;
        int produtos, servicos;
        double valor;
        double numero;
        int paginas;
        std::vector<std::pair<int, std::pair<QString, std::pair<int, int>>>>
            textos; // page, text, (line, column)
    };
    // The trailing blanks belong to the text, because the amount is appended directly: 21
    // characters from column 28 put it at column 49, and the 20 of the other line, from column 2,
    // put it at column 22.
    const QString transportar = QStringLiteral("A TRANSPORTAR....    ");
    const QString transporte = QStringLiteral("DE TRANSPORTE ..... ");
    const std::vector<Caso> casos = {
        { "10 products", 10, 0, 50, 1501, 1,
            { { 1, { QStringLiteral("PRODUTO 10"), { 35, 11 } } },
                { 1, { QStringLiteral("SERVICOS DA PARADA"), { 36, 2 } } } } },
        { "11 products", 11, 0, 50, 1234567, 2,
            { { 1, { transportar + QStringLiteral("1.000,00"), { 36, 28 } } },
                { 1, { QStringLiteral("234567"), { 84, 87 } } },
                { 1, { QStringLiteral("******"), { 58, 8 } } },
                { 2, { transporte + QStringLiteral("1.000,00"), { 26, 2 } } },
                { 2, { QStringLiteral("PRODUTO 11"), { 27, 11 } } },
                { 2, { QStringLiteral("1234567"), { 84, 87 } } } } },
        { "14 services", 0, 14, 50, 1501, 2,
            { { 1, { QStringLiteral("SERVICO 13"), { 54, 5 } } },
                { 1, { transportar + QStringLiteral("1.300,00"), { 55, 28 } } },
                { 2, { transporte + QStringLiteral("1.300,00"), { 42, 2 } } },
                { 2, { QStringLiteral("SERVICO 14"), { 43, 5 } } },
                { 2, { QStringLiteral("    950,00"), { 53, 84 } } },
                { 2, { QStringLiteral("     47,50"), { 48, 84 } } } } },
        { "last product waits", 1, 14, 50, 1501, 2,
            { { 1, { QStringLiteral("SERVICO 13"), { 54, 5 } } },
                { 2, { QStringLiteral("PRODUTO 01"), { 26, 11 } } },
                { 2, { QStringLiteral("SERVICO 14"), { 43, 5 } } } } },
        { "valued 0", 11, 0, 0, 1501, 2,
            { { 2, { QStringLiteral("PRODUTO 11"), { 26, 11 } } }, { 1, { transportar, { 0, 0 } } },
                { 2, { transporte, { 0, 0 } } } } },
    };
    // The cases share one printer and recorder; each sets all four fields, so nothing is left over
    // from the case before.
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        produtos = c.produtos;
        servicos = c.servicos;
        valor = c.valor;
        numeroNota = c.numero;
        ImprimeNotaEntradaVescolar(nullptr, &impressora, 77);
        ASSERT_EQ(int(saida->last().pages.size()), c.paginas);
        // A placed text is compared as a slice at its exact column, not searched for. If page 1
        // printed 1234567 in full at column 87, a search would still find 234567, but the slice
        // reads 123456 and fails. Leading blanks in a text check the alignment of an amount as
        // well.
        for (const auto& [p, esperado] : c.textos) {
            const auto& [texto, lugar] = esperado;
            SCOPED_TRACE(testing::Message() << "page " << p << ": " << texto.toStdString());
            if (lugar.first == 0)
                EXPECT_EQ(onde(p, texto), lugar);
            else
                EXPECT_EQ(pagina(p).text(lugar.first).mid(lugar.second - 1, texto.size()), texto);
        }
    }
}

} // namespace
