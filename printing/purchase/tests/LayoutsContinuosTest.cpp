// The continuous forms over a scripted database: each form's two pages against its golden dump
// (and Tolvessa's ESC/P bytes on the device), the page breaks with the carried amount, the
// observations kept off the totals, the company dispatch, the failing company lookup and the mark
// after the job was handed over.

#include <memory>
#include <optional>

#include <QFile>
#include <QTemporaryDir>

#include "frame/U_NORVA.h"
#include "platform/core/Abort.h"
#include "platform/db/Database.h"
#include "platform/db/scripted/Server.h"
#include "platform/dotmatrix/EscP.h"
#include "platform/dotmatrix/Printer.h"
#include "platform/text/Format.h"
#include "platform/ui/ScriptedHost.h"
#include "printing/purchase/LayoutsNotaEntrada.h"
#include "printing/purchase/tests/CabecalhoContinuo.h"
#include "printing/purchase/tests/SetupRoteirizado.h"
#include "testing/Golden.h"

#include <gtest/gtest.h>

namespace {

using db::FieldType;
using db::scripted::Answer;
using db::scripted::Call;
using db::scripted::Row;

using Layout = void (*)(QObject*, dotmatrix::Printer*, double);

const QString kTransportar = QStringLiteral("A TRANSPORTAR....           ");
const QString kTransporte = QStringLiteral("DE TRANSPORTE....           ");

class Continuos : public ::testing::Test {
protected:
    Continuos()
    {
        banco.Attach(conexao);
        host.onFailure = [](const QString& failure) { ADD_FAILURE() << failure.toStdString(); };
        impressora.setOutput(saida);
        impressora.setSetupHost(setup);
        server.addHandler(QStringLiteral("^SELECT (/\\*PRG #7955\\*/ )?codigo_empresa FROM"), [this](Call&) {
            if (falhaEmpresa)
                return Answer::failure(QStringLiteral("ORA-03114: não conectado ao ORACLE"));
            return Answer::result({ { "CODIGO_EMPRESA", FieldType::Float } },
                empresa ? std::vector<Row> { { double(*empresa) } } : std::vector<Row> {});
        });
        server.addHandler(QStringLiteral("RAZAO_SOCIAL_FORNECEDOR"), [this](Call&) { return cabecalho(); });
        server.addResult(QStringLiteral("TITULO_PAGAR\\.NUMERO_TITULO"),
            { { "NUMERO_TITULO", FieldType::String, 20 }, { "DATA_VENCIMENTO", FieldType::String, 10 },
                { "VALOR", FieldType::Float } },
            { { QStringLiteral("1501/1"), QStringLiteral("07/06/2024"), 702.49 } });
        server.addHandler(QStringLiteral("ALIQUOTA_ICMS"),
            [this](Call& c) { return itens(c.text().contains(QStringLiteral("QTD_ITENS"))); });
        server.addAffected(QStringLiteral("UPDATE"), 1);
    }
    ~Continuos() override
    {
        EXPECT_TRUE(host.pending().isEmpty()) << host.pending().join(QLatin1Char('\n')).toStdString();
    }

    Answer cabecalho() const
    {
        if (!temCabecalho)
            return Answer::result({ { "NOTA_ENTRADA", FieldType::Float } }, {});
        return layout_teste::cabecalhoContinuo(observacoes);
    }

    // Item i is worth 100 + i; the second has no quantity, price or rate and a negative total.
    Answer itens(bool comContagem) const
    {
        if (falhaItens)
            return Answer::failure(QStringLiteral("ORA-00942: a tabela ou view não existe"));
        std::vector<db::Column> colunas { { "QUANTIDADE_UND", FieldType::Float },
            { "UNIDADE_ENTRADA", FieldType::String, 6 }, { "VALOR_UNITARIO", FieldType::Float },
            { "VALOR_TOTAL", FieldType::Float }, { "CODIGO_MATERIAL", FieldType::Float },
            { "DESCRICAO", FieldType::String, 100 }, { "CODIGO_NCM", FieldType::String, 10 },
            { "CODIGO_SITUACAO_TRIBUTARIA", FieldType::String, 3 }, { "DESCONTO", FieldType::Float },
            { "ALIQUOTA_ICMS", FieldType::Float } };
        if (comContagem)
            colunas.push_back({ "QTD_ITENS", FieldType::Float });
        std::vector<Row> linhas;
        for (int i = 1; i <= quantidadeItens; ++i) {
            const bool zerado = i == 2;
            linhas.push_back({ zerado ? 0.0 : 10.0, QStringLiteral("KG"), zerado ? 0.0 : 10.0 + i / 10.0,
                total(i), 4100.0 + i,
                QStringLiteral("MATERIAL %1 COM DESCRIÇÃO LONGA PARA CORTAR EM QUARENTA")
                    .arg(i, 2, 10, QLatin1Char('0')),
                QStringLiteral("02013000"), QStringLiteral("000"), 0.0, zerado ? 0.0 : 12.0 });
            if (comContagem)
                linhas.back().push_back(double(quantidadeItens));
        }
        return Answer::result(colunas, linhas);
    }
    static double total(int item) { return item == 2 ? -25.0 : 100.0 + item; }
    static double soma(int ate)
    {
        double s = 0;
        for (int i = 1; i <= ate; ++i)
            s += total(i);
        return s;
    }
    static QString valor(double v) { return text::formatFloat(QStringLiteral("##,###,##0.00"), v); }

    int marcas() const { return int(server.statements(QStringLiteral("SET USO_INTERNO = 'I'")).size()); }
    const dotmatrix::Page& pagina(int n) const { return saida->last().pages.at(std::size_t(n - 1)); }
    int paginas() const { return int(saida->last().pages.size()); }

    db::scripted::Server server;
    db::scripted::Connection conexao { server };
    db::Database banco { QString::fromLatin1(kDataBase) };
    ui::ScriptedHost host;
    std::shared_ptr<dotmatrix::RecordingOutput> saida = std::make_shared<dotmatrix::RecordingOutput>();
    std::shared_ptr<layout_teste::SetupRoteirizado> setup
        = std::make_shared<layout_teste::SetupRoteirizado>();
    dotmatrix::Printer impressora;

    std::optional<int> empresa = 1;
    bool falhaEmpresa = false;
    bool temCabecalho = true;
    bool falhaItens = false;
    int quantidadeItens = 3;
    // Two observation lines of 130.
    QString observacoes
        = QStringLiteral("MERCADORIA ENTREGUE NA PLANTA 2, DESCARGA NA DOCA 4.\r\nCONFERIR LACRES ")
        + QStringLiteral("E TEMPERATURA NA CHEGADA; AVISAR O CONTROLE DE QUALIDADE, JÁ. LOTE 2024/118.");
};

struct Forma {
    const char* nome;
    Layout layout;
    const char* golden;
    int linhas, colunas;
    bool fila;
    int limite;
    int primeiraLinha; // of the first item
};

const Forma kFormas[] = {
    { "Continuo", ImprimeNotaEntradaNorbescaContinuo, "continuo.txt", 88, 160, true, 25, 28 },
    { "Cobrelli", ImprimeNotaEntradaNorbescaCobrelli, "cobrelli.txt", 88, 165, true, 24, 28 },
    { "Tolvessa", ImprimeNotaEntradaNorbescaTolvessa, "tolvessa.txt", 88, 165, false, 25, 26 },
    { "SolvantaFerquine", ImprimeNotaEntradaSolvantaFerquine, "solvanta-ferquine.txt", 88, 165, true, 32,
        24 },
};

// Each form's invoice of one item more than its page holds: two pages, the first with its boxes
// starred and the carried amount, the second with the totals; marked with the family's tag once.
// Only Tolvessa's job goes straight to the device.
TEST_F(Continuos, EachFormPrintsItsPagesAndMarksTheInvoice)
{
    for (const Forma& f : kFormas) {
        SCOPED_TRACE(f.nome);
        server.clearLog();
        quantidadeItens = f.limite + 1;
        f.layout(nullptr, &impressora, 77);
        EXPECT_TRUE(test::matchesDumpGolden(saida->dump(), NORVA_GOLDEN("") + QString::fromLatin1(f.golden)));
        EXPECT_EQ(pagina(1).linhas, f.linhas);
        EXPECT_EQ(pagina(1).colunas, f.colunas);
        EXPECT_EQ(pagina(1).lpp, dotmatrix::TLpp::Oito);
        EXPECT_EQ(pagina(1).fontePadrao, dotmatrix::TTamanhoFonte::S20cpp);
        EXPECT_EQ(saida->last().usaGerenciadorImpr, f.fila);
        const auto marcasFeitas = server.statements(QStringLiteral("SET USO_INTERNO = 'I'"));
        ASSERT_EQ(marcasFeitas.size(), 1u);
        EXPECT_TRUE(marcasFeitas[0].text.startsWith(QStringLiteral("BEGIN UPDATE /*PRG #7955*/ NORVA_MAT")));
        // The header as one text, its items a comma and eight blanks apart; the items counted.
        const auto cabecalhos = server.statements(QStringLiteral("RAZAO_SOCIAL_FORNECEDOR"));
        ASSERT_EQ(cabecalhos.size(), 1u);
        EXPECT_TRUE(cabecalhos[0].sql.startsWith(QStringLiteral(
            "SELECT /*PRG #7955*/ NOTA_ENTRADA.SEQUENCIAL_NOTA_ENTRADA,        NOTA_ENTRADA.NOTA_ENTRADA,")));
        EXPECT_FALSE(cabecalhos[0].sql.contains(u'\n'));
        EXPECT_EQ(server.statements(QStringLiteral("COUNT\\(1\\) OVER\\(\\) QTD_ITENS FROM")).size(), 1u);
        EXPECT_EQ(server.statements(QStringLiteral("^SELECT /\\*PRG #7955\\*/ codigo_empresa")).size(), 1u);
    }
    EXPECT_EQ(setup->perguntas, 1);
}

// Tolvessa's job is written to the printer port as ESC/P, page by page.
TEST_F(Continuos, TolvessaWritesItsBytesToTheDevice)
{
    QTemporaryDir pasta;
    dotmatrix::EscPOptions opcoes;
    opcoes.device = pasta.filePath(QStringLiteral("lp0"));
    impressora.setOutput(std::make_shared<dotmatrix::EscPOutput>(nullptr, opcoes));
    quantidadeItens = 26;
    ImprimeNotaEntradaNorbescaTolvessa(nullptr, &impressora, 77);
    QFile porta(opcoes.device);
    ASSERT_TRUE(porta.open(QIODevice::ReadOnly));
    EXPECT_TRUE(test::matchesBytesGolden(porta.readAll(), NORVA_GOLDEN("tolvessa.prn")));
    EXPECT_EQ(marcas(), 1);
}

// Where the pages break and what they carry, on Continuo's 25 slots (items from line 28): a full
// first page of items, the last item moved after the carry lines when its observations do not fit,
// 24 items on a following page, and observations longer than the item area going on past a page
// break instead of onto the totals.
TEST_F(Continuos, PagesBreakWithTheCarriedAmountAndKeepObservationsOffTheTotals)
{
    struct Caso {
        const char* nome;
        int itens;
        int linhasObservacao;
        int paginas;
        int linhaTransportar; // on page 1; 0 for none
        int itensAntesDaQuebra;
    };
    const Caso casos[] = {
        { "25 items", 25, 0, 1, 0, 0 },
        { "25 items and an observation", 25, 1, 2, 52, 24 },
        { "26 items", 26, 0, 2, 53, 25 },
        { "49 items", 49, 0, 2, 53, 25 },
        { "50 items", 50, 0, 3, 53, 25 },
        { "3 items and 30 observation lines", 3, 30, 3, 30, 2 },
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        quantidadeItens = c.itens;
        observacoes = QString(c.linhasObservacao * 130, u'o');
        ImprimeNotaEntradaNorbescaContinuo(nullptr, &impressora, 77);
        ASSERT_EQ(paginas(), c.paginas);
        // Nothing but a carry line between the item area and the totals, on any page.
        for (int p = 1; p <= paginas(); ++p)
            for (int linha = 53; linha <= 56; ++linha) {
                const QString texto = pagina(p).text(linha);
                EXPECT_TRUE(texto.isEmpty() || texto.mid(9).startsWith(kTransportar)) << p << ":" << linha;
            }
        if (c.linhaTransportar == 0) {
            EXPECT_EQ(pagina(1).text(52).mid(13, 11), QStringLiteral("MATERIAL 25"));
            EXPECT_EQ(pagina(1).text(57).mid(16, 8), QStringLiteral("3.480,00"));
            continue;
        }
        const QString carregado = valor(soma(c.itensAntesDaQuebra));
        EXPECT_EQ(pagina(1).text(c.linhaTransportar).mid(9), kTransportar + carregado);
        EXPECT_EQ(pagina(2).text(28).mid(9), kTransporte + carregado);
        EXPECT_EQ(pagina(1).text(57).mid(16, 8), QStringLiteral("********"));
        EXPECT_EQ(pagina(1).text(63).mid(98, 1), QStringLiteral("*"));
        EXPECT_EQ(pagina(paginas()).text(57).mid(16, 8), QStringLiteral("3.480,00"));
        EXPECT_TRUE(pagina(2).text(4).contains(QStringLiteral("001501"))); // the header again
        EXPECT_EQ(pagina(2).text(29).mid(13, 11),
            QStringLiteral("MATERIAL %1").arg(c.itensAntesDaQuebra + 1, 2, 10, QLatin1Char('0')));
    }
    // The long observations: every piece printed, 23 below the last item, 7 on the page after.
    int pedacos = 0;
    for (int p = 1; p <= 3; ++p)
        for (int linha = 1; linha <= 88; ++linha)
            pedacos += pagina(p).text(linha).mid(10) == QString(130, u'o') ? 1 : 0;
    EXPECT_EQ(pedacos, 30);
    EXPECT_EQ(pagina(2).text(52).mid(10), QString(130, u'o'));
    EXPECT_EQ(pagina(3).text(28).mid(9), kTransporte + valor(soma(3)));
    EXPECT_EQ(pagina(3).text(35).mid(10), QString(130, u'o'));
    EXPECT_TRUE(pagina(3).text(36).isEmpty());
}

// An item without quantity, price or rate and with a negative total prints none of them, and its
// total still counts in the carried amount.
TEST_F(Continuos, AnItemNotAboveZeroLeavesItsColumnsBlankButCounts)
{
    quantidadeItens = 26;
    ImprimeNotaEntradaNorbescaContinuo(nullptr, &impressora, 77);
    const QString linha = pagina(1).text(29);
    EXPECT_EQ(linha.mid(13, 11), QStringLiteral("MATERIAL 02"));
    EXPECT_EQ(linha.mid(88).trimmed(), QStringLiteral("KG"));
    EXPECT_EQ(pagina(1).text(28).mid(139, 10), QStringLiteral("    101,00"));
    EXPECT_EQ(pagina(1).text(53).mid(9), kTransportar + QStringLiteral("2.698,00"));
}

// A company with a form of its own: through any of the three Norbesca forms it prints exactly as
// its own layout, with that layout's settings, and the call ends in the silent abort; through
// SolvantaFerquine, and for any other company, the calling form prints.
TEST_F(Continuos, CompaniesFourAndFiveGoToTheirOwnForms)
{
    struct Alvo {
        int empresa;
        Layout layout;
    };
    for (const Alvo& alvo :
        { Alvo { 4, ImprimeNotaEntradaNorbescaVantessa }, Alvo { 5, ImprimeNotaEntradaNorbescaMarundi } }) {
        SCOPED_TRACE(alvo.empresa);
        empresa = alvo.empresa;
        alvo.layout(nullptr, &impressora, 77);
        const QString esperado = saida->dump();
        const int linhas = pagina(1).linhas;
        for (const Forma& f : kFormas) {
            SCOPED_TRACE(f.nome);
            server.clearLog();
            const bool despacha = f.layout != ImprimeNotaEntradaSolvantaFerquine;
            if (despacha)
                EXPECT_THROW(f.layout(nullptr, &impressora, 77), ui::Abort);
            else
                f.layout(nullptr, &impressora, 77);
            EXPECT_EQ(saida->dump() == esperado, despacha);
            EXPECT_EQ(pagina(1).linhas == linhas, despacha);
            EXPECT_EQ(server.statements(QStringLiteral("/\\*PRG #7955\\*/")).size(), despacha ? 1u : 4u);
            EXPECT_EQ(marcas(), 1);
        }
    }
    EXPECT_TRUE(host.shown().empty());
}

// A company lookup that fails tells the clerk and prints nothing: guessing company 0 would print a
// company-4 or company-5 invoice on the wrong form.
TEST_F(Continuos, AFailingCompanyLookupWarnsAndPrintsNothing)
{
    falhaEmpresa = true;
    for (const Forma& f : kFormas) {
        SCOPED_TRACE(f.nome);
        server.clearLog();
        host.expectMessage(
            QStringLiteral("Nota Fiscal não encontrada para impressão."), ui::mrOk, ui::mtWarning);
        EXPECT_THROW(f.layout(nullptr, &impressora, 77), ui::Abort);
        EXPECT_EQ(host.shown().back().caption, QStringLiteral(".:: Advertência ::."));
        EXPECT_TRUE(server.statements(QStringLiteral("RAZAO_SOCIAL_FORNECEDOR")).empty());
        EXPECT_EQ(marcas(), 0);
    }
    EXPECT_TRUE(saida->jobs().empty());
    EXPECT_EQ(setup->perguntas, 0);
}

// The mark follows only a job handed over; an error halfway, a cancelled set-up or a key without
// its header row print nothing. A key without invoice reads as company 0 and takes the own form.
TEST_F(Continuos, MarkOnlyAfterTheJobWasHandedOver)
{
    falhaItens = true;
    EXPECT_ANY_THROW(ImprimeNotaEntradaNorbescaContinuo(nullptr, &impressora, 77));
    EXPECT_FALSE(impressora.aberto());
    falhaItens = false;

    server.clearLog();
    empresa.reset();
    temCabecalho = false;
    ImprimeNotaEntradaNorbescaContinuo(nullptr, &impressora, 77);
    EXPECT_TRUE(server.statements(QStringLiteral("QTD_ITENS")).empty());
    temCabecalho = true;

    setup->resposta = false;
    ImprimeNotaEntradaNorbescaCobrelli(nullptr, &impressora, 77);
    EXPECT_EQ(impressora.Tag, 1);
    EXPECT_TRUE(saida->jobs().empty());
    EXPECT_EQ(marcas(), 0);

    quantidadeItens = 0;
    ImprimeNotaEntradaSolvantaFerquine(nullptr, &impressora, 77);
    ASSERT_EQ(saida->jobs().size(), 1u);
    EXPECT_EQ(paginas(), 1);
    EXPECT_FALSE(saida->dump().contains(QStringLiteral("MERCADORIA")));
    EXPECT_EQ(pagina(1).text(83).mid(34, 86),
        QStringLiteral("Cliente: 00000501 - FRIGORÍFICO E DISTRIBUIDORA DE CARNES BO") + QString(5, u' ')
            + QStringLiteral("Valor Total: 3.512,45"));
    EXPECT_EQ(marcas(), 1);
}

} // namespace
