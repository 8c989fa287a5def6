// The client-addressed layouts over a scripted database and a list form of their own: the client and
// carrier bound from the list's current record, each form's page against its golden dump, the item
// limits counted before the observations, and the mark.

#include <memory>

#include "frame/U_NORVA.h"
#include "platform/core/Abort.h"
#include "platform/db/Database.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/db/scripted/Server.h"
#include "platform/dotmatrix/Printer.h"
#include "platform/ui/Form.h"
#include "platform/ui/ScriptedHost.h"
#include "printing/purchase/FormularioNotaImpressao.h"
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
using layout_teste::PreviewRoteirizado;
using layout_teste::SetupRoteirizado;

using Layout = void (*)(QObject*, dotmatrix::Printer*, double);

// The list form as the layouts see it: its current invoice with the client and carrier the print
// options left.
class ListaFalsa : public ui::Form, public IFormularioNotaImpressao {
public:
    // The query gets its statement here but stays closed; imprime opens it after the test has set
    // the record's values. The text has to match the pattern the fixture registers for the list.
    ListaFalsa()
        : ui::Form(nullptr, QStringLiteral("TF_Nota_Entrada_Novo"))
    {
        nota.SQL().Add(QStringLiteral("SELECT codigo_cliente, sequencial_transportadora FROM lista"));
    }
    db::Query& notaImpressao() override { return nota; }
    db::DataSource& fonteNotaImpressao() override { return fonte; }
    double& propriedadeImpressao() override { return propriedade; }
    ui::Component* componenteImpressao() override { return this; }

    db::Query nota { QString::fromLatin1(kDataBase) };
    db::DataSource fonte { &nota };
    double propriedade = 0;
};

// Runs the client-addressed layouts over a list form whose one record the tests choose. imprime
// loads that record and calls the layout, whose header statement carries the record's client and
// carrier as parameters; cabecalho accepts or refuses them as the database would. The tests clear
// the server's log between runs, while the recorded jobs add up, so they compare the job count
// with the one before.
class LayoutsCliente : public ::testing::Test {
protected:
    LayoutsCliente()
    {
        banco.Attach(conexao);
        host.onFailure = [](const QString& failure) { ADD_FAILURE() << failure.toStdString(); };
        impressora.setOutput(saida);
        impressora.setSetupHost(setup);
        impressora.setPreviewHost(preview);
        // Answers with whatever the two fields hold at the moment the list is opened. They are
        // variants, so an empty one arrives as a null column.
        server.addHandler(
            QStringLiteral("^SELECT codigo_cliente, sequencial_transportadora FROM lista"), [this](Call&) {
                return Answer::result({ { "CODIGO_CLIENTE", FieldType::Float },
                                          { "SEQUENCIAL_TRANSPORTADORA", FieldType::Float } },
                    { { clienteLista, transportadoraLista } });
            });
        // Takes the call, unlike the item handler, because the answer depends on the values bound
        // to the statement.
        server.addHandler(QStringLiteral("RAZAO_SOCIAL_CLIENTE"), [this](Call& c) { return cabecalho(c); });
        server.addHandler(QStringLiteral("NORVA_VEN.PRODUTO P"), [this](Call&) { return itens(); });
        server.addAffected(QStringLiteral("UPDATE"), 1);
    }
    ~LayoutsCliente() override
    {
        EXPECT_TRUE(host.pending().isEmpty()) << host.pending().join(QLatin1Char('\n')).toStdString();
    }

    // Closing first lets Open fetch the record anew; the client and carrier the test has just set
    // would otherwise not reach the layout on a second print.
    void imprime(Layout layout)
    {
        lista.nota.Close();
        lista.nota.Open();
        layout(lista.widget(), &impressora, 77);
    }

    // The invoice of key 77 for client 15; its stored carrier 7 unless `transportadoraNota` is 0,
    // when the bound carrier of the list answers (carrier 0 included, when the sandbox has it).
    Answer cabecalho(Call& c) const
    {
        // Plays the statement's choice of carrier: with the default 7 stored, the 8 bound from the
        // list is ignored; with 0 stored, the bound value decides.
        const double transportadora
            = transportadoraNota != 0 ? transportadoraNota : c.value("TRANSPORTADORA").toDouble();
        // Stands for the conditions of the query: client 15, key 77 and carrier 7 or 8. Anything
        // else gives a result without rows, so a carrier bound as 0 finds nothing when the invoice
        // has none stored.
        if (c.value("CODIGO_CLIENTE").toDouble() != 15 || c.value("sequencial_nota_entrada").toDouble() != 77
            || !(transportadora == 7 || transportadora == 8))
            return Answer::result({ { "NOTA_ENTRADA", FieldType::Float } }, {});
        // The amounts agree: 3480 plus 32.45 of freight is 3512.45, and 417.6 is 12 percent of
        // 3480. The observations mix both kinds of line ending. The carrier's name depends on its
        // number, so a test can read from the page which one was used.
        const std::vector<std::pair<const char*, QVariant>> campos {
            { "NOTA_ENTRADA", 1234567.0 },
            { "DATA_EMISSAO", QDateTime(QDate(2024, 5, 8), QTime(0, 0)) },
            { "DATA_ENTRADA", QDateTime(QDate(2024, 5, 9), QTime(14, 30)) },
            { "TOTAL_PRODUTOS", 3480.0 },
            { "VALOR_TOTAL", 3512.45 },
            { "FRETE", 32.45 },
            { "observacoes_corpo",
                QStringLiteral("PRIMEIRA LINHA\r\nSEGUNDA LINHA MAIS LONGA QUE O FORMULÁRIO, QUE SEGUE ")
                    + QStringLiteral("PELA DIREITA ATÉ O FIM DO TEXTO DA OBSERVAÇÃO\nTERCEIRA") },
            { "RAZAO_SOCIAL_TRANSPORTADORA",
                transportadora == 7 ? QStringLiteral("TRANSPORTES SERRA") : QStringLiteral("O Mesmo") },
            { "UF_TRANSPORTADORA", QStringLiteral("MT") },
            { "CGC_TRANSPORTADORA", QStringLiteral("12345678901") },
            { "ENDERECO_TRANSPORTADORA", QStringLiteral("AV. BRASIL 900") },
            { "CIDADE_TRANSPORTADORA", QStringLiteral("CUIABÁ") },
            { "IE_TRANSPORTADORA", QStringLiteral("ISENTO") },
            { "QUANTIDADE_VOLUMES", 12.0 },
            { "ESPECIE_VOLUMES", QStringLiteral("CAIXAS") },
            { "TIPO_FRETE", QStringLiteral("2") },
            { "PESO_BRUTO", 1250.5 },
            { "PESO_LIQUIDO", 1200.0 },
            { "RAZAO_SOCIAL_CLIENTE", QStringLiteral("SUPERMERCADOS BOA COMPRA LTDA") },
            { "ENDERECO_CLIENTE", QStringLiteral("RUA DAS PALMEIRAS 120") },
            { "BAIRRO_CLIENTE", QStringLiteral("CENTRO") },
            { "IE_CLIENTE", QStringLiteral("123456789") },
            { "CIDADE_CLIENTE", QStringLiteral("CAMPO VERDE") },
            { "CEP_CLIENTE", QStringLiteral("78840000") },
            { "UF_CLIENTE", QStringLiteral("MT") },
            { "CGC_CLIENTE", QStringLiteral("11222333000181") },
            { "FONE_CLIENTE", QStringLiteral("6534190000") },
            { "CODIGO_NATUREZA_OPERACAO", QStringLiteral("1.202") },
            { "DESCRICAO_NATUREZA_OPERACAO",
                QStringLiteral("DEVOLUÇÃO DE VENDA DE PRODUÇÃO DO ESTABELECIMENTO") },
            { "BASE_ICMS", 3480.0 },
            { "VALOR_ICMS", 417.6 },
            { "VALOR_IPI", 0.0 },
        };
        return layout_teste::umaLinha(campos);
    }

    Answer itens() const
    {
        std::vector<Row> linhas;
        for (int i = 0; i < quantidadeItens; ++i) {
            // The second item has no quantity nor price: those columns stay blank.
            const bool zerado = i == 1;
            // The blank item uses three forms of no value: quantity 0, a null price and a total of
            // -1. Totals are not quantity times price: the third item has 12 at 12.5 and a total
            // of 127, so a layout that multiplied would print another amount.
            linhas.push_back({ zerado ? 0.0 : 10.0 + i, QStringLiteral("KG"),
                zerado ? QVariant() : QVariant(12.5), zerado ? -1.0 : 125.0 + i, 410.0 + i,
                QStringLiteral("MATERIAL %1 COM DESCRIÇÃO LONGA").arg(i + 1), QStringLiteral("02013000"),
                QStringLiteral("020130"), QStringLiteral("000"), 0.0, 12.0 });
        }
        return Answer::result(
            { { "QUANTIDADE_UND", FieldType::Float }, { "UNIDADE_ENTRADA", FieldType::String, 6 },
                { "VALOR_UNITARIO", FieldType::Float }, { "VALOR_TOTAL", FieldType::Float },
                { "CODIGO_MATERIAL", FieldType::Float }, { "DESCRICAO", FieldType::String, 100 },
                { "CODIGO_NCM", FieldType::String, 10 }, { "CODIGO_CLASSIFICACAO", FieldType::String, 10 },
                { "CODIGO_SITUACAO_TRIBUTARIA", FieldType::String, 3 }, { "DESCONTO", FieldType::Float },
                { "ALIQUOTA_ICMS", FieldType::Float } },
            linhas);
    }

    // Counts since the last clearLog, so a test that wants the marks of one print clears the log
    // before it.
    int marcas() const { return int(server.statements(QStringLiteral("SET USO_INTERNO = 'I'")).size()); }

    db::scripted::Server server;
    db::scripted::Connection conexao { server };
    db::Database banco { QString::fromLatin1(kDataBase) };
    ui::ScriptedHost host;
    std::shared_ptr<dotmatrix::RecordingOutput> saida = std::make_shared<dotmatrix::RecordingOutput>();
    std::shared_ptr<SetupRoteirizado> setup = std::make_shared<SetupRoteirizado>();
    std::shared_ptr<PreviewRoteirizado> preview = std::make_shared<PreviewRoteirizado>();
    dotmatrix::Printer impressora;
    // Declared after the database, so its query is destroyed before the database it names.
    ListaFalsa lista;

    QVariant clienteLista = 15.0;
    QVariant transportadoraLista = 8.0;
    // Carrier stored on the invoice; 0 means none, and then transportadoraLista counts.
    double transportadoraNota = 7;
    int quantidadeItens = 3;
};

// Each form's page, shown in the preview before it prints; the mark with the layouts' tag.
TEST_F(LayoutsCliente, EachFormPrintsItsPageThroughThePreviewAndMarksTheInvoice)
{
    const std::pair<Layout, const char*> casos[]
        = { { ImprimeNotaEntradaZantorel, "zantorel.txt" }, { ImprimeNotaEntradaQuorbilt, "quorbilt.txt" } };
    for (const auto& [layout, golden] : casos) {
        SCOPED_TRACE(golden);
        // Without this the second layout would find two marks, and its UPDATE check would read the
        // first layout's statement.
        server.clearLog();
        imprime(layout);
        EXPECT_TRUE(test::matchesDumpGolden(saida->dump(), NORVA_GOLDEN("") + QString::fromLatin1(golden)));
        ASSERT_EQ(marcas(), 1);
        EXPECT_TRUE(
            server.statements(QStringLiteral("UPDATE"))[0].text.contains(QStringLiteral("/*PRG #7653*/")));
    }
    EXPECT_EQ(preview->vezes, 2);
    EXPECT_EQ(setup->perguntas, 1);
    // The header statement as sent, its carrier condition and joins included.
    const auto cabecalhos = server.statements(QStringLiteral("RAZAO_SOCIAL_CLIENTE"));
    // One header, although two layouts printed: the loop clears the log at each turn, so this is
    // the statement of the last one, Quorbilt.
    ASSERT_EQ(cabecalhos.size(), 1u);
    QByteArray esperado;
    ASSERT_TRUE(test::readGoldenFile(NORVA_GOLDEN("cabecalho-cliente-lista.sql"), esperado));
    // The golden file ends with a line break that the statement lacks. The whole text is compared,
    // so a change in blanks fails too.
    EXPECT_EQ(cabecalhos[0].sql + u'\n', QString::fromUtf8(esperado));
}

// The client is the list's; the carrier the invoice's, else the list's (0 when empty); a key that
// matches no row prints and marks nothing.
TEST_F(LayoutsCliente, ClientAndCarrierComeFromTheListsRecord)
{
    struct Caso {
        const char* nome;
        QVariant cliente;
        double carrierNota;
        QVariant carrierLista;
        const char* impresso; // the carrier's name on the page; none when nothing prints
    };
    // With 7 stored, the list's 8 does not show. With none stored, 8 is used, and an empty list
    // carrier becomes 0, which matches no row. A client of 16, or none, fails whatever the carrier
    // is.
    const Caso casos[] = {
        { "stored carrier", 15.0, 7, 8.0, "TRANSPORTES SERRA" },
        { "list's carrier", 15.0, 0, 8.0, "O Mesmo" },
        { "no carrier at all", 15.0, 0, QVariant(), nullptr },
        { "another client", 16.0, 7, 8.0, nullptr },
        { "no client", QVariant(), 7, 8.0, nullptr },
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        server.clearLog();
        const std::size_t antes = saida->jobs().size();
        clienteLista = c.cliente;
        transportadoraNota = c.carrierNota;
        transportadoraLista = c.carrierLista;
        imprime(ImprimeNotaEntradaZantorel);
        const auto cabecalhos = server.statements(QStringLiteral("RAZAO_SOCIAL_CLIENTE"));
        ASSERT_EQ(cabecalhos.size(), 1u);
        // The list's carrier is bound even where the invoice has its own: the first case sends 8
        // and prints the name of carrier 7. An empty one must go out as 0, not as null.
        EXPECT_TRUE(
            cabecalhos[0].line().contains(QStringLiteral("TRANSPORTADORA=Float %1")
                                              .arg(c.carrierLista.isNull() ? 0 : c.carrierLista.toDouble())))
            << cabecalhos[0].line().toStdString();
        // Checked before the split below, so it also covers the cases that print nothing: the
        // printer must not stay open for the next one.
        EXPECT_FALSE(impressora.aberto());
        if (!c.impresso) {
            EXPECT_EQ(saida->jobs().size(), antes);
            EXPECT_EQ(marcas(), 0);
            continue;
        }
        // Needed before the page is read: last() would otherwise be the job of an earlier case.
        ASSERT_EQ(saida->jobs().size(), antes + 1);
        EXPECT_TRUE(saida->last().pages.at(0).text(52).contains(QString::fromLatin1(c.impresso)));
        EXPECT_EQ(marcas(), 1);
    }
}

// Only item lines count, against 11 and 20; past them nothing prints and nothing is marked.
TEST_F(LayoutsCliente, ItemLimitsCountItemsOnly)
{
    struct Caso {
        Layout layout;
        int itens;
        bool imprime;
    };
    const Caso casos[]
        = { { ImprimeNotaEntradaZantorel, 11, true }, { ImprimeNotaEntradaZantorel, 12, false },
              { ImprimeNotaEntradaQuorbilt, 20, true }, { ImprimeNotaEntradaQuorbilt, 21, false } };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.itens);
        server.clearLog();
        const std::size_t antes = saida->jobs().size();
        quantidadeItens = c.itens;
        // Has to be announced before the print, because the layout shows the message while it
        // runs.
        if (!c.imprime)
            host.expectMessage(
                QStringLiteral("A nota possui mais itens que o permitido!"), ui::mrOk, ui::mtInformation);
        // Too many items end in an Abort. Each path states the outcome it stands for, so a print
        // that should stop but returns fails, and so does an Abort within the limit.
        try {
            imprime(c.layout);
            EXPECT_TRUE(c.imprime);
        } catch (const ui::Abort&) {
            EXPECT_FALSE(c.imprime);
        }
        EXPECT_EQ(saida->jobs().size(), antes + (c.imprime ? 1 : 0));
        // Quorbilt's 20 items fill its item lines; the unit and the quantity share column 100.
        if (c.itens == 20) {
            EXPECT_TRUE(test::matchesDumpGolden(saida->dump(), NORVA_GOLDEN("quorbilt-20.txt")));
        }
        EXPECT_EQ(marcas(), c.imprime ? 1 : 0);
        // The Abort leaves the layout early; the printer must be closed all the same.
        EXPECT_FALSE(impressora.aberto());
    }
    // Zantorel's 11 items end on line 35; the observations follow from line 36, uncounted.
    quantidadeItens = 11;
    imprime(ImprimeNotaEntradaZantorel);
    const dotmatrix::Page& pagina = saida->last().pages.at(0);
    EXPECT_TRUE(pagina.text(35).contains(QStringLiteral("MATERIAL 11")));
    EXPECT_EQ(pagina.text(36).mid(7), QStringLiteral("PRIMEIRA LINHA"));
    EXPECT_EQ(pagina.text(38).mid(7), QStringLiteral("TERCEIRA"));
}

} // namespace
