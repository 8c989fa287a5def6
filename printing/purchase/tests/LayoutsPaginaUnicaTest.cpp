// The single-page layouts over a scripted database: each layout's page for one fixture invoice
// against its golden dump (and Lumbrisa's ESC/P bytes), the running title line, the limits of item
// and observation lines, when the invoice is marked printed, the company dispatch of Norbesca's,
// Brevisto's and Pelunda's layouts, and Mirvelo's and CalundeCP's forms.

#include <memory>
#include <optional>

#include "frame/U_NORVA.h"
#include "platform/core/Abort.h"
#include "platform/db/Database.h"
#include "platform/db/scripted/Server.h"
#include "platform/dotmatrix/EscP.h"
#include "platform/dotmatrix/Printer.h"
#include "platform/ui/ScriptedHost.h"
#include "printing/purchase/LayoutsNotaEntrada.h"
#include "printing/purchase/tests/SetupRoteirizado.h"
#include "testing/Golden.h"
#include "testing/Printers.h"

#include <gtest/gtest.h>

namespace {

using db::FieldType;
using db::scripted::Answer;
using db::scripted::Call;
using db::scripted::Row;

using Layout = void (*)(QObject*, dotmatrix::Printer*, double);

using layout_teste::SetupRoteirizado;

struct Titulo {
    QString numero;
    QString vencimento;
    double valor;
};

class PaginaUnica : public ::testing::Test {
protected:
    PaginaUnica()
    {
        banco.Attach(conexao);
        host.onFailure = [](const QString& failure) { ADD_FAILURE() << failure.toStdString(); };
        impressora.setOutput(saida);
        impressora.setSetupHost(setup);
        server.addHandler(QStringLiteral("RAZAO_SOCIAL_FORNECEDOR"), [this](Call&) { return cabecalho(); });
        server.addHandler(QStringLiteral("TITULO_PAGAR.NUMERO_TITULO"), [this](Call&) {
            std::vector<Row> linhas;
            for (const Titulo& t : titulos)
                linhas.push_back({ t.numero, t.vencimento, t.valor });
            return Answer::result(
                { { "NUMERO_TITULO", FieldType::String, 20 }, { "DATA_VENCIMENTO", FieldType::String, 10 },
                    { "VALOR", FieldType::Float } },
                linhas);
        });
        server.addHandler(QStringLiteral("ALIQUOTA_ICMS"),
            [this](Call& c) { return itens(c.text().contains(QStringLiteral("C.CODIGO_CLASSIFICACAO"))); });
        server.addHandler(
            QStringLiteral("^SELECT codigo_empresa FROM norva_mat\\.nota_entrada"), [this](Call&) {
                return Answer::result({ { "CODIGO_EMPRESA", FieldType::Float } },
                    empresa ? std::vector<Row> { { double(*empresa) } } : std::vector<Row> {});
            });
        server.addHandler(QStringLiteral("FROM NORVA_VEN\\.PARAMETROS WHERE CODIGO_EMPRESA"), [this](Call&) {
            return Answer::result(
                { { "CODIGO_EMPRESA", FieldType::Float }, { "IMPRIME_TIPO_NOTA", FieldType::Float } },
                tipoNota ? std::vector<Row> { { 1.0, double(*tipoNota) } } : std::vector<Row> {});
        });
        server.addAffected(QStringLiteral("LOCK TABLE norva_mat\\.nota_entrada IN EXCLUSIVE MODE"), 0);
        server.addHandler(QStringLiteral("DECODE\\(p\\.controla_numeracao_nota"), [this](Call&) {
            return Answer::result(
                { { "NOTA_ENTRADA", FieldType::Float }, { "ULTIMA_DATA_FATURAMENTO", FieldType::DateTime } },
                proximaSerie ? std::vector<Row> { { *proximaSerie, QVariant() } } : std::vector<Row> {});
        });
        server.addAffected(QStringLiteral("UPDATE"), 1);
    }
    ~PaginaUnica() override
    {
        EXPECT_TRUE(host.pending().isEmpty()) << host.pending().join(QLatin1Char('\n')).toStdString();
    }

    Answer cabecalho() const
    {
        if (!temCabecalho)
            return Answer::result({ { "NOTA_ENTRADA", FieldType::Float } }, {});
        const std::vector<std::pair<const char*, QVariant>> campos {
            { "NOTA_ENTRADA", 1501.0 },
            { "CODIGO_EMPRESA", 1.0 },
            { "USO_INTERNO", usoInterno },
            { "DATA_EMISSAO", QStringLiteral("08/05/2024") },
            { "DATA_ENTRADA", QStringLiteral("10/05/2024") },
            { "HORA_ENTRADA", QStringLiteral("09:10:00") },
            { "TOTAL_PRODUTOS", 3480.0 },
            { "VALOR_TOTAL", valorTotal },
            { "FRETE", 32.45 },
            { "OBSERVACOES", observacoes },
            { "RAZAO_SOCIAL_FORNECEDOR", QStringLiteral("00000501 - AGROPECUÁRIA BOA VISTA LTDA") },
            { "CGC_FORNECEDOR", QStringLiteral("11222333000181") },
            { "IE_FORNECEDOR", QStringLiteral("123456789") },
            { "ENDERECO_FORNECEDOR", QStringLiteral("RUA DAS PALMEIRAS 120") },
            { "BAIRRO_FORNECEDOR", QStringLiteral("CENTRO") },
            { "CIDADE_FORNECEDOR", QStringLiteral("CAMPO VERDE") },
            { "CEP_FORNECEDOR", QStringLiteral("78840000") },
            { "FONE_FORNECEDOR", QStringLiteral("6534190000") },
            { "UF_FORNECEDOR", QStringLiteral("MT") },
            { "RAZAO_SOCIAL_TRANSPORTADORA", QStringLiteral("TRANSPORTES SERRA") },
            { "CGC_TRANSPORTADORA", QStringLiteral("12345678901") },
            { "IE_TRANSPORTADORA", QStringLiteral("ISENTO") },
            { "ENDERECO_TRANSPORTADORA", QStringLiteral("AV. BRASIL 900") },
            { "CIDADE_TRANSPORTADORA", QStringLiteral("CUIABÁ") },
            { "UF_TRANSPORTADORA", QStringLiteral("MT") },
            { "QUANTIDADE_VOLUMES", 12.0 },
            { "PLACA_CAMINHAO", QStringLiteral("ABC1D23") },
            { "ESPECIE_VOLUMES", QStringLiteral("CAIXAS") },
            { "PESO_BRUTO", 1250.5 },
            { "PESO_LIQUIDO", 1200.0 },
            { "TIPO_FRETE", 2.0 },
            { "CODIGO_NATUREZA_OPERACAO", QStringLiteral("1.101") },
            { "DESCRICAO_NATUREZA_OPERACAO",
                QStringLiteral("COMPRA PARA INDUSTRIALIZAÇÃO DE MATÉRIA-PRIMA") },
            { "BASE_CALCULO_ICMS", 3480.0 },
            { "VALOR_ICMS", 417.6 },
            { "VALOR_IPI", 0.0 },
        };
        std::vector<db::Column> colunas;
        Row linha;
        for (const auto& [nome, v] : campos) {
            colunas.push_back({ QString::fromLatin1(nome),
                v.typeId() == QMetaType::Double ? FieldType::Float : FieldType::String, 255 });
            linha.push_back(v);
        }
        return Answer::result(colunas, { linha });
    }

    // The classification column only when the statement asks for it, as the database answers.
    Answer itens(bool classificacao) const
    {
        if (falhaItens)
            return Answer::failure(QStringLiteral("ORA-00942: a tabela ou view não existe"));
        std::vector<db::Column> colunas { { "QUANTIDADE_UND", FieldType::Float },
            { "UNIDADE_ENTRADA", FieldType::String, 6 }, { "VALOR_UNITARIO", FieldType::Float },
            { "VALOR_TOTAL", FieldType::Float }, { "CODIGO_MATERIAL", FieldType::Float },
            { "DESCRICAO", FieldType::String, 100 }, { "CODIGO_NCM", FieldType::String, 10 },
            { "CODIGO_SITUACAO_TRIBUTARIA", FieldType::String, 3 }, { "ALIQUOTA_ICMS", FieldType::Float } };
        if (classificacao)
            colunas.push_back({ "CODIGO_CLASSIFICACAO", FieldType::String, 10 });
        std::vector<Row> linhas;
        for (int i = 0; i < quantidadeItens; ++i) {
            // The second item has a zero quantity and price: those columns stay blank.
            const bool zerado = i == 1;
            linhas.push_back({ zerado ? 0.0 : 10.0 + i, QStringLiteral("KG"), zerado ? 0.0 : 12.5,
                zerado ? 0.0 : 125.0 + i, 4100.0 + i,
                QStringLiteral("MATERIAL %1 COM DESCRIÇÃO LONGA PARA CORTAR EM QUARENTA").arg(i + 1),
                QStringLiteral("02013000"), QStringLiteral("000"), zerado ? 0.0 : 12.0 });
            if (classificacao)
                linhas.back().push_back(QStringLiteral("0201"));
        }
        return Answer::result(colunas, linhas);
    }

    int marcas() const { return int(server.statements(QStringLiteral("SET USO_INTERNO = 'I'")).size()); }
    const dotmatrix::Page& pagina() const { return saida->last().pages.at(0); }

    db::scripted::Server server;
    db::scripted::Connection conexao { server };
    db::Database banco { QString::fromLatin1(kDataBase) };
    ui::ScriptedHost host;
    std::shared_ptr<dotmatrix::RecordingOutput> saida = std::make_shared<dotmatrix::RecordingOutput>();
    std::shared_ptr<SetupRoteirizado> setup = std::make_shared<SetupRoteirizado>();
    dotmatrix::Printer impressora;

    QString usoInterno; // the invoice's printed mark, empty before its first print
    std::optional<double> proximaSerie = 4321; // the series' next number; none without parameters
    std::optional<int> tipoNota = 2; // the company's IMPRIME_TIPO_NOTA; none without parameters
    std::optional<int> empresa = 1; // the invoice's company; none when the key has no invoice
    bool temCabecalho = true;
    bool falhaItens = false;
    double valorTotal = 3512.45;
    int quantidadeItens = 3;
    // 130 characters: two observation lines of Lumbrisa's 80.
    QString observacoes
        = QStringLiteral("MERCADORIA ENTREGUE NA PLANTA 2, DESCARGA NA DOCA 4.\r\nCONFERIR LACRES ")
        + QStringLiteral("E TEMPERATURA NA CHEGADA; AVISAR O CONTROLE DE QUALIDADE, JÁ.");
    std::vector<Titulo> titulos { { QStringLiteral("1501/1"), QStringLiteral("07/06/2024"), 702.49 },
        { QStringLiteral("1501/2"), QStringLiteral("07/07/2024"), 702.49 },
        { QStringLiteral("1501/3"), QStringLiteral("06/08/2024"), 702.49 },
        { QStringLiteral("1501/4"), QStringLiteral("05/09/2024"), 702.49 },
        { QStringLiteral("1501/5"), QStringLiteral("05/10/2024"), 702.49 } };
};

// Each layout's page of the fixture invoice; the invoice is then marked with the layout's tag.
TEST_F(PaginaUnica, EachLayoutPrintsItsPageAndMarksTheInvoice)
{
    ASSERT_EQ(observacoes.size(), 131); // joined by a blank in place of the line break: 130 characters
    struct Caso {
        const char* nome;
        Layout layout;
        const char* golden;
        const char* tag;
    };
    const Caso casos[] = {
        { "Vantessa", ImprimeNotaEntradaNorbescaVantessa, "vantessa.txt", "/*PRG#7783*/" },
        { "Marundi", ImprimeNotaEntradaNorbescaMarundi, "marundi.txt", "/*PRG#7921*/" },
        { "Lumbrisa", ImprimeNotaEntradaLumbrisa, "lumbrisa.txt", "/*PRG#7783*/" },
        { "Empresa3", ImprimeNotaEntradaBrevistoEmpresa3, "brevisto-empresa3.txt", "/*PRG#7783*/" },
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        server.clearLog();
        c.layout(nullptr, &impressora, 77);
        ASSERT_EQ(server.statements(QStringLiteral("UPDATE")).size(), 1u);
        EXPECT_TRUE(server.statements(QStringLiteral("UPDATE"))[0].text.contains(QString::fromLatin1(c.tag)));
        EXPECT_TRUE(test::matchesDumpGolden(saida->dump(), NORVA_GOLDEN("") + QString::fromLatin1(c.golden)));
    }
    // The set-up was offered on the first print through this printer only.
    EXPECT_EQ(setup->perguntas, 1);
    EXPECT_EQ(saida->jobs().size(), 4u);
}

TEST_F(PaginaUnica, LumbrisaPageAsEscPBytes)
{
    QByteArray bytes;
    impressora.setOutput(std::make_shared<dotmatrix::EscPOutput>(
        std::make_shared<dotmatrix::FunctionSink>([&](const QByteArray& b) { bytes += b; })));
    ImprimeNotaEntradaLumbrisa(nullptr, &impressora, 77);
    EXPECT_TRUE(test::matchesBytesGolden(bytes, NORVA_GOLDEN("lumbrisa.prn")));
}

// Titles run on one line with ten blank columns between them and wrap before column 146.
TEST_F(PaginaUnica, LumbrisaTitlesRunOnAndWrap)
{
    const QString numero = QStringLiteral("2024/330-00001"); // with its date and value, 36 characters
    titulos = { { numero, QStringLiteral("07/06/2024"), 1044 },
        { numero, QStringLiteral("07/07/2024"), 1044 }, { numero, QStringLiteral("06/08/2024"), 1044 },
        { numero, QStringLiteral("05/09/2024"), 1392 } };
    ImprimeNotaEntradaLumbrisa(nullptr, &impressora, 77);
    const QString texto = numero + QStringLiteral("  07/06/2024  1.044,00");
    ASSERT_EQ(texto.size(), 36);
    const QString linha18 = pagina().text(18);
    EXPECT_EQ(linha18.indexOf(numero + QStringLiteral("  07/06")), 0);
    EXPECT_EQ(linha18.indexOf(numero + QStringLiteral("  07/07")), 46);
    EXPECT_EQ(linha18.indexOf(numero + QStringLiteral("  06/08")), 92);
    EXPECT_EQ(pagina().text(19), numero + QStringLiteral("  05/09/2024  1.392,00"));
}

// Items and observation pieces are counted together against the form's lines; past the limit the
// clerk is told, nothing reaches the printer, the job is abandoned and the invoice is not marked.
TEST_F(PaginaUnica, ItemAndObservationLinesAgainstTheLimit)
{
    struct Caso {
        const char* nome;
        Layout layout;
        int itens;
        int pedacos;
        int largura; // of an observation piece
        bool imprime;
    };
    const Caso casos[] = {
        { "Lumbrisa 13", ImprimeNotaEntradaLumbrisa, 13, 0, 80, true },
        { "Lumbrisa 13+1", ImprimeNotaEntradaLumbrisa, 13, 1, 80, false },
        { "Vantessa 18+2", ImprimeNotaEntradaNorbescaVantessa, 18, 2, 122, true },
        { "Vantessa 19+2", ImprimeNotaEntradaNorbescaVantessa, 19, 2, 122, false },
        { "Brevisto 17+3", ImprimeNotaEntradaBrevisto, 17, 3, 133, true },
        { "Brevisto 18+3", ImprimeNotaEntradaBrevisto, 18, 3, 133, false },
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        server.clearLog();
        const std::size_t impressos = saida->jobs().size();
        quantidadeItens = c.itens;
        observacoes = QString(c.pedacos == 0 ? 0 : (c.pedacos - 1) * c.largura + 40, u'o');
        if (!c.imprime)
            host.expectMessage(
                QStringLiteral("A nota possui mais itens que o permitido!"), ui::mrOk, ui::mtInformation);
        try {
            c.layout(nullptr, &impressora, 77);
            EXPECT_TRUE(c.imprime);
        } catch (const ui::Abort&) {
            EXPECT_FALSE(c.imprime);
        }
        EXPECT_EQ(saida->jobs().size(), impressos + (c.imprime ? 1 : 0));
        EXPECT_EQ(marcas(), c.imprime ? 1 : 0);
        EXPECT_FALSE(impressora.aberto());
    }
}

// The mark follows only a job handed over: not after a cancelled set-up, an error halfway or a key
// without its header row; an invoice printed twice is marked twice.
TEST_F(PaginaUnica, MarkOnlyAfterTheJobWasHandedOver)
{
    setup->resposta = false;
    ImprimeNotaEntradaLumbrisa(nullptr, &impressora, 77);
    EXPECT_EQ(impressora.Tag, 1);
    EXPECT_TRUE(saida->jobs().empty());
    EXPECT_EQ(marcas(), 0);

    falhaItens = true;
    EXPECT_ANY_THROW(ImprimeNotaEntradaLumbrisa(nullptr, &impressora, 77));
    EXPECT_FALSE(impressora.aberto());
    EXPECT_EQ(marcas(), 0);
    falhaItens = false;

    // No header row: the items are not even read.
    temCabecalho = false;
    server.clearLog();
    ImprimeNotaEntradaLumbrisa(nullptr, &impressora, 77);
    EXPECT_TRUE(saida->jobs().empty());
    EXPECT_TRUE(server.statements(QStringLiteral("ALIQUOTA_ICMS")).empty());
    EXPECT_EQ(marcas(), 0);

    temCabecalho = true;
    ImprimeNotaEntradaLumbrisa(nullptr, &impressora, 77);
    ImprimeNotaEntradaLumbrisa(nullptr, &impressora, 77);
    EXPECT_EQ(saida->jobs().size(), 2u);
    EXPECT_EQ(marcas(), 2);
    EXPECT_EQ(setup->perguntas, 1);
}

// Company 3's total in words: upper case, without accents, its first 80 characters on line 22.
TEST_F(PaginaUnica, Company3PrintsTheTotalInWordsCutAt80)
{
    valorTotal = 1234567.89;
    ImprimeNotaEntradaBrevistoEmpresa3(nullptr, &impressora, 77);
    EXPECT_EQ(pagina().text(22).mid(57),
        QStringLiteral("UM MILHAO, DUZENTOS E TRINTA E QUATRO MIL QUINHENTOS E SESSENTA E SETE REAIS E O"));
}

// The dispatch reads the company before the printer is touched: a company with a form of its own
// prints exactly as its layout does, with no message, and the call ends in the silent abort; any
// other company, or a key without invoice, takes the calling layout's own form.
TEST_F(PaginaUnica, CompaniesWithAFormOfTheirOwnAreDispatchedToIt)
{
    struct Caso {
        const char* nome;
        Layout layout;
        std::optional<int> empresa;
        const char* golden;
        const char* tag; // of the printed mark
        bool despachado;
    };
    const Caso casos[] = {
        { "Norbesca 3", ImprimeNotaEntradaNorbesca, 3, "norbesca.txt", "/*PRG#7783*/", false },
        { "Norbesca 4", ImprimeNotaEntradaNorbesca, 4, "vantessa.txt", "/*PRG#7783*/", true },
        { "Norbesca 5", ImprimeNotaEntradaNorbesca, 5, "marundi.txt", "/*PRG#7921*/", true },
        { "Brevisto 3", ImprimeNotaEntradaBrevisto, 3, "brevisto-empresa3.txt", "/*PRG#7783*/", true },
        { "Brevisto 4", ImprimeNotaEntradaBrevisto, 4, "brevisto.txt", "/*PRG#7873*/", false },
        { "Brevisto without invoice", ImprimeNotaEntradaBrevisto, std::nullopt, "brevisto.txt",
            "/*PRG#7873*/", false },
        { "Pelunda 3", ImprimeNotaEntradaPelunda, 3, "brevisto-empresa3.txt", "/*PRG#7783*/", true },
        { "Pelunda 4", ImprimeNotaEntradaPelunda, 4, "pelunda.txt", "/*PRG#7873*/", false },
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        server.clearLog();
        empresa = c.empresa;
        bool abortado = false;
        try {
            c.layout(nullptr, &impressora, 77);
        } catch (const ui::Abort&) {
            abortado = true;
        }
        EXPECT_EQ(abortado, c.despachado);
        EXPECT_TRUE(server.log().front().text.startsWith(QStringLiteral("SELECT codigo_empresa")));
        EXPECT_TRUE(test::matchesDumpGolden(saida->dump(), NORVA_GOLDEN("") + QString::fromLatin1(c.golden)));
        const auto marcasFeitas = server.statements(QStringLiteral("SET USO_INTERNO = 'I'"));
        ASSERT_EQ(marcasFeitas.size(), 1u);
        EXPECT_TRUE(marcasFeitas[0].text.contains(QString::fromLatin1(c.tag)));
    }
}

// Norbesca's total in words takes a line a piece of 80 from line 27; the titles run from its last
// line, three at most.
TEST_F(PaginaUnica, NorbescaTitlesFollowTheTotalInWords)
{
    empresa = 1;
    valorTotal = 1777777.77;
    ImprimeNotaEntradaNorbesca(nullptr, &impressora, 77);
    const QString palavras = pagina().text(27).mid(13).trimmed() + pagina().text(28).mid(13, 80).trimmed();
    EXPECT_GT(palavras.size(), 80);
    EXPECT_TRUE(pagina().text(29).mid(13, 80).trimmed().isEmpty());
    EXPECT_TRUE(pagina().text(27).mid(100).isEmpty());
    EXPECT_EQ(pagina().text(28).mid(100, 6), QStringLiteral("1501/1"));
    EXPECT_EQ(pagina().text(29).mid(100, 6), QStringLiteral("1501/2"));
    EXPECT_EQ(pagina().text(30).mid(100, 6), QStringLiteral("1501/3"));
    EXPECT_FALSE(saida->dump().contains(QStringLiteral("1501/4")));
}

// Mirvelo: the set-up right after the job opens on every print (and on the printer's first print
// once more before the job is handed over), the titles as one running text, every item value printed
// and the untagged mark.
TEST_F(PaginaUnica, MirveloPrintsItsFormWithTheTitlesAsOneText)
{
    titulos.resize(2);
    ImprimeNotaEntradaMirvelo(nullptr, &impressora, 77);
    EXPECT_TRUE(test::matchesDumpGolden(saida->dump(), NORVA_GOLDEN("mirvelo.txt")));
    EXPECT_EQ(
        pagina().text(24).mid(8), QStringLiteral("1501/1 - 07/06/2024 - 702,491501/2 - 07/07/2024 - 702,49"));
    EXPECT_EQ(setup->perguntas, 2);
    ASSERT_EQ(marcas(), 1);
    EXPECT_TRUE(server.statements(QStringLiteral("UPDATE"))[0].text.startsWith(
        QStringLiteral("BEGIN UPDATE NORVA_MAT.NOTA_ENTRADA")));

    ImprimeNotaEntradaMirvelo(nullptr, &impressora, 77);
    EXPECT_EQ(setup->perguntas, 3);
    EXPECT_EQ(saida->jobs().size(), 2u);
}

// The entry mark only for the sales parameter's kinds 2 and 3.
TEST_F(PaginaUnica, MirveloEntryMarkFollowsTheCompanysInvoiceKind)
{
    const std::pair<std::optional<int>, bool> casos[]
        = { { 1, false }, { 2, true }, { 3, true }, { std::nullopt, false } };
    for (const auto& [tipo, marca] : casos) {
        SCOPED_TRACE(tipo.value_or(-1));
        tipoNota = tipo;
        ImprimeNotaEntradaMirvelo(nullptr, &impressora, 77);
        EXPECT_EQ(pagina().text(8).mid(118, 2) == QStringLiteral("XX"), marca);
    }
}

// Only items count against Mirvelo's 13 lines; a cancelled opening set-up prints and marks nothing.
TEST_F(PaginaUnica, MirveloLimitAndCancelledSetup)
{
    observacoes = QString(300, u'o');
    for (const int itens : { 13, 14 }) {
        SCOPED_TRACE(itens);
        server.clearLog();
        quantidadeItens = itens;
        if (itens > 13)
            host.expectMessage(
                QStringLiteral("A nota possui mais itens que o permitido!"), ui::mrOk, ui::mtInformation);
        try {
            ImprimeNotaEntradaMirvelo(nullptr, &impressora, 77);
            EXPECT_EQ(itens, 13);
        } catch (const ui::Abort&) {
            EXPECT_EQ(itens, 14);
        }
        EXPECT_EQ(marcas(), itens == 13 ? 1 : 0);
    }
    server.clearLog();
    quantidadeItens = 3;
    setup->resposta = false;
    ImprimeNotaEntradaMirvelo(nullptr, &impressora, 77);
    EXPECT_EQ(saida->jobs().size(), 1u);
    EXPECT_EQ(marcas(), 0);
    EXPECT_FALSE(impressora.aberto());
}

// CalundeCP: an invoice not yet printed takes the series' next number, reserved for it under the
// invoices' lock and stored in one transaction before the form prints; a printed one its own; a
// company without sales parameters "000000", nothing stored. The job goes straight to the port.
TEST_F(PaginaUnica, CalundeCPPrintsTheSeriesNextNumberAndStoresIt)
{
    ImprimeNotaEntradaCalundeCP(nullptr, &impressora, 77);
    EXPECT_TRUE(test::matchesDumpGolden(saida->dump(), NORVA_GOLDEN("calundecp.txt")));
    EXPECT_FALSE(saida->last().usaGerenciadorImpr);
    QStringList passos;
    for (const db::scripted::LogEntry& e : server.log())
        if (e.kind != db::scripted::LogEntry::Kind::Statement || !e.text.startsWith(QStringLiteral("SELECT"))
            || e.text.contains(QStringLiteral("controla_numeracao_nota")))
            passos << e.line().section(u' ', 0, 4);
    const QStringList esperados { QStringLiteral("START TRANSACTION"),
        QStringLiteral("SQL: BEGIN /*PRG #7591*/ LOCK"),
        QStringLiteral("SQL: SELECT /*PRG #7591*/ DECODE(p.controla_numeracao_nota,"),
        QStringLiteral("SQL: UPDATE /*PRG #7591*/ NORVA_MAT.NOTA_ENTRADA"), QStringLiteral("COMMIT"),
        QStringLiteral("START TRANSACTION"), QStringLiteral("SQL: BEGIN UPDATE /*PRG #7591*/"),
        QStringLiteral("COMMIT") };
    EXPECT_EQ(passos, esperados);

    struct Caso {
        const char* uso;
        std::optional<double> proxima;
        const char* impresso;
        bool grava;
    };
    const Caso casos[] = { { "I", 4321, "001501", false }, { "", std::nullopt, "000000", false },
        { "", 4321, "004321", true } };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.impresso);
        server.clearLog();
        usoInterno = QString::fromLatin1(c.uso);
        proximaSerie = c.proxima;
        ImprimeNotaEntradaCalundeCP(nullptr, &impressora, 77);
        EXPECT_EQ(pagina().text(4).mid(143, 6), QString::fromLatin1(c.impresso));
        EXPECT_EQ(
            server.statements(QStringLiteral("SET NOTA_ENTRADA = :NOTA_ENTRADA")).size(), c.grava ? 1u : 0u);
        EXPECT_EQ(marcas(), 1);
    }
}

// CalundeCP's 13 item lines: 14 items are refused; the observations never count.
TEST_F(PaginaUnica, CalundeCPRefusesAFourteenthItem)
{
    usoInterno = QStringLiteral("I");
    observacoes = QString(300, u'o');
    for (const int itens : { 13, 14 }) {
        SCOPED_TRACE(itens);
        quantidadeItens = itens;
        if (itens > 13)
            host.expectMessage(
                QStringLiteral("A nota possui mais itens que o permitido!"), ui::mrOk, ui::mtInformation);
        bool recusado = false;
        try {
            ImprimeNotaEntradaCalundeCP(nullptr, &impressora, 77);
        } catch (const ui::Abort&) {
            recusado = true;
        }
        EXPECT_EQ(recusado, itens > 13);
    }
    EXPECT_EQ(saida->jobs().size(), 1u);
}

} // namespace
