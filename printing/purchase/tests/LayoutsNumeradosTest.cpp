// The layouts that number an own-issue invoice at its first print (Ditrevia's two forms and
// Talvineo's), over a scripted database and a list form of their own: the number drawn in one
// transaction under the sequence's lock and posted into the list's record, the reprint that writes
// nothing, the refusals that write nothing, the carry-over pages, Ditrevia's addressee from the
// property register the print dialog used and Talvineo's set-up and masks.

#include <memory>

#include "frame/U_NORVA.h"
#include "platform/core/Abort.h"
#include "platform/core/ModuleError.h"
#include "platform/db/Database.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/db/scripted/Server.h"
#include "platform/dotmatrix/EscP.h"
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
using db::scripted::LogEntry;
using db::scripted::Row;

using Layout = void (*)(QObject*, dotmatrix::Printer*, double);

// The list form with its invoice record in cached updates, as the list keeps it.
class ListaFalsa : public ui::Form, public IFormularioNotaImpressao {
public:
    ListaFalsa()
        : ui::Form(nullptr, QStringLiteral("TF_Nota_Entrada_Novo"))
    {
        nota.SQL().Add(
            QStringLiteral("SELECT codigo_cliente, nota_entrada, sequencial_transportadora FROM lista"));
        nota.SetCachedUpdates(true);
    }
    db::Query& notaImpressao() override { return nota; }
    db::DataSource& fonteNotaImpressao() override { return fonte; }
    double& propriedadeImpressao() override { return propriedade; }
    ui::Component* componenteImpressao() override { return this; }

    db::Query nota { QString::fromLatin1(kDataBase) };
    db::DataSource fonte { &nota };
    double propriedade = 0;
};

using layout_teste::umaLinha;

class LayoutsNumerados : public ::testing::Test {
protected:
    LayoutsNumerados()
    {
        banco.Attach(conexao);
        host.onFailure = [](const QString& failure) { ADD_FAILURE() << failure.toStdString(); };
        impressora.setOutput(saida);
        impressora.setSetupHost(setup);
        server.addHandler(
            QStringLiteral("^SELECT codigo_cliente, nota_entrada, sequencial_transportadora FROM lista"),
            [this](Call&) {
                return Answer::result(
                    { { "CODIGO_CLIENTE", FieldType::Float }, { "NOTA_ENTRADA", FieldType::Float },
                        { "SEQUENCIAL_TRANSPORTADORA", FieldType::Float } },
                    { { 15.0, numeroGravado, 8.0 } });
            });
        server.addHandler(QStringLiteral("FROM NORVA\\.CONFIG_NORVA"), [this](Call&) {
            return Answer::result({ { "CALCULO_FATURAMENTO", FieldType::String, 20 } }, { { metodo } });
        });
        server.addHandler(QStringLiteral("from norva_(coop|pec)\\.propriedade_rural"), [this](Call& c) {
            if (c.value("propriedade").toDouble() != 44)
                return Answer::result({ { "endereco", FieldType::String } }, {});
            const bool pec = c.sql().contains(QStringLiteral("norva_pec"));
            return umaLinha(
                { { "endereco", pec ? QStringLiteral("FAZENDA AURORA") : QStringLiteral("SITIO BOA VISTA") },
                    { "bairro", QStringLiteral("null") },
                    { "inscricao_produtor", QStringLiteral("PR-778899") },
                    { "CNPJ",
                        pec ? QVariant(QMetaType::fromType<QString>())
                            : QVariant(QStringLiteral("98765432000155")) },
                    { "cidade", QStringLiteral("PRIMAVERA") }, { "cep", QStringLiteral("78850000") },
                    { "uf", QStringLiteral("null") }, { "id_propriedade_rural", 44.0 } });
        });
        server.addHandler(QStringLiteral("CGC_CLIENTE"), [this](Call& c) { return cabecalho(c); });
        server.addHandler(QStringLiteral("NORVA_MAT\\.ESTADO ES"), [this](Call&) { return itens(); });
        server.addAffected(
            QStringLiteral("^Begin lock table norva_mat\\.nota_saida_sequencia in exclusive mode"), 0);
        server.addHandler(QStringLiteral("proxima_nota"), [this](Call&) {
            return Answer::result({ { "PROXIMA_NOTA", FieldType::Float } }, { { proximaNota } });
        });
        server.addHandler(QStringLiteral("SET SEQUENCIA_NOTA"), [this](Call& c) {
            if (!falhaGravacao.isEmpty())
                return Answer::failure(falhaGravacao);
            numeroGravado = c.value("nota");
            usoInterno = QStringLiteral("I");
            return Answer::affected(1);
        });
    }
    ~LayoutsNumerados() override
    {
        EXPECT_TRUE(host.pending().isEmpty()) << host.pending().join(QLatin1Char('\n')).toStdString();
    }

    void imprime(Layout layout = ImprimeNotaEntradaDitrevia)
    {
        server.clearLog();
        lista.nota.Close();
        lista.nota.Open();
        layout(lista.widget(), &impressora, 77);
    }

    Answer cabecalho(Call& c) const
    {
        if (c.value("CODIGO_CLIENTE").toDouble() != 15 || c.value("SEQUENCIAL_NOTA_ENTRADA").toDouble() != 77)
            return Answer::result({ { "NOTA_ENTRADA", FieldType::Float } }, {});
        return umaLinha({ { "SEQUENCIAL_NOTA_ENTRADA", 77.0 }, { "NOTA_ENTRADA", numeroGravado },
            { "CODIGO_EMPRESA", 3.0 }, { "USO_INTERNO", usoInterno },
            { "DATA_EMISSAO", QDateTime(QDate(2024, 5, 8), QTime(0, 0)) },
            { "DATA_ENTRADA", QDateTime(QDate(2024, 5, 9), QTime(14, 30, 5)) }, { "TOTAL_PRODUTOS", 3480.0 },
            { "VALOR_TOTAL", 3512.45 }, { "FRETE", 32.45 }, { "OBSERVACOES_CORPO", observacoes },
            { "RAZAO_SOCIAL_TRANSPORTADORA", QStringLiteral("O Mesmo") }, { "UF_TRANSPORTADORA", QString() },
            { "CGC_TRANSPORTADORA", QString() }, { "ENDERECO_TRANSPORTADORA", QString() },
            { "CIDADE_TRANSPORTADORA", QString() }, { "QUANTIDADE_VOLUMES", 12.0 },
            { "ESPECIE_VOLUMES", QStringLiteral("CAIXAS") }, { "TIPO_FRETE", QStringLiteral("2") },
            { "PESO_BRUTO", 1250.5 }, { "PESO_LIQUIDO", 1200.0 }, { "CODIGO_CLIENTE", 15.0 },
            { "RAZAO_SOCIAL_CLIENTE", QStringLiteral("SUPERMERCADOS BOA COMPRA LTDA") },
            { "ENDERECO_CLIENTE", QStringLiteral("RUA DAS PALMEIRAS 120") },
            { "BAIRRO_CLIENTE", QStringLiteral("CENTRO") },
            { "INSCRICAO_ESTADUAL_CLIENTE", QStringLiteral("123456789") },
            { "CIDADE_CLIENTE", QStringLiteral("CAMPO VERDE") },
            { "CEP_CLIENTE", QStringLiteral("78840000") }, { "UF_CLIENTE", QStringLiteral("MT") },
            { "CGC_CLIENTE", QStringLiteral("11222333000181") },
            { "FONE_CLIENTE", QStringLiteral("6534190000") },
            { "CODIGO_NATUREZA_OPERACAO", QStringLiteral("1.202") },
            { "DESCRICAO_NATUREZA_OPERACAO",
                QStringLiteral("DEVOLUÇÃO DE VENDA DE PRODUÇÃO DO ESTABELECIMENTO") },
            { "BASE_ICMS", 3480.0 }, { "IMPOSTO_ICMS", 417.6 },
            { "INSCRICAO_ESTADUAL_TRANSP", QStringLiteral("ISENTO") } });
    }

    Answer itens() const
    {
        std::vector<Row> linhas = itensFixos;
        for (int i = 0; i < quantidadeItens; ++i)
            linhas.push_back({ 10.5 + i, QStringLiteral("KG"), 12.5, valorItem, 410.0 + i,
                QStringLiteral("MATERIAL %1 COM DESCRIÇÃO LONGA DEMAIS PARA A COLUNA")
                    .arg(i + 1, 3, 10, QLatin1Char('0')),
                QStringLiteral("000"), i == 1 ? QVariant() : QVariant(12.0),
                i == 1 ? QVariant() : QVariant(5.0), 6.25 });
        return Answer::result(
            { { "QUANTIDADE_UND", FieldType::Float }, { "UNIDADE_ENTRADA", FieldType::String, 6 },
                { "VALOR_UNITARIO", FieldType::Float }, { "VALOR_TOTAL", FieldType::Float },
                { "CODIGO_MATERIAL", FieldType::Float }, { "NOME", FieldType::String, 100 },
                { "CODIGO_SITUACAO_TRIBUTARIA", FieldType::String, 3 }, { "ALIQUOTA_ICMS", FieldType::Float },
                { "ALIQUOTA_IPI", FieldType::Float }, { "VALOR_IPI", FieldType::Float } },
            linhas);
    }

    // The statements and transaction events the layout sent, one line each, without the reads.
    QStringList escritas() const
    {
        QStringList linhas;
        for (const LogEntry& e : server.log())
            if (e.kind != LogEntry::Kind::Statement
                || !e.text.startsWith(QStringLiteral("SELECT"), Qt::CaseInsensitive)
                || e.text.contains(QStringLiteral("proxima_nota")))
                linhas << e.line().left(60);
        return linhas;
    }

    const dotmatrix::Page& pagina(int n) const { return saida->last().pages.at(std::size_t(n - 1)); }

    db::scripted::Server server;
    db::scripted::Connection conexao { server };
    db::Database banco { QString::fromLatin1(kDataBase) };
    ui::ScriptedHost host;
    std::shared_ptr<dotmatrix::RecordingOutput> saida = std::make_shared<dotmatrix::RecordingOutput>();
    std::shared_ptr<layout_teste::SetupRoteirizado> setup
        = std::make_shared<layout_teste::SetupRoteirizado>();
    dotmatrix::Printer impressora;
    ListaFalsa lista;

    QVariant metodo = QStringLiteral("METODO_A");
    QVariant usoInterno = QVariant(QMetaType::fromType<QString>());
    QVariant numeroGravado = QVariant(QMetaType::fromType<double>());
    QVariant proximaNota = 1235.0;
    QString falhaGravacao;
    QString observacoes = QStringLiteral("DEVOLUÇÃO PARCIAL DA NOTA 4410 DE 02/05/2024. ").repeated(6);
    int quantidadeItens = 21;
    std::vector<Row> itensFixos; // rows of our own, before the numbered ones
    double valorItem = 131.25;
};

// The first print locks the sequence, draws the number and writes it in one transaction ending in
// one commit before the pages print; the list's record shows it; a reprint writes nothing. 21 items
// run over two pages with the same carried amount.
TEST_F(LayoutsNumerados, FirstPrintNumbersTheInvoiceInOneTransactionAndAReprintWritesNothing)
{
    imprime();
    EXPECT_TRUE(test::matchesDumpGolden(saida->dump(), NORVA_GOLDEN("ditrevia.txt")));
    const QStringList esperadas { QStringLiteral("START TRANSACTION"),
        QStringLiteral("SQL: Begin lock table norva_mat.nota_saida_sequencia in excl"),
        QStringLiteral("SQL: Select /*PRG# 1688*/ Max(sequencia_nota) + 1 proxima_no"),
        QStringLiteral("SQL: BEGIN UPDATE /*PRG# 1688*/ NORVA_MAT.NOTA_SAIDA_SEQUENC"),
        QStringLiteral("COMMIT") };
    EXPECT_EQ(escritas(), esperadas);
    const auto gravacao = server.statements(QStringLiteral("SET SEQUENCIA_NOTA"));
    ASSERT_EQ(gravacao.size(), 1u);
    EXPECT_TRUE(gravacao[0].text.contains(QStringLiteral("SET DOCUMENTO = :documento")));
    EXPECT_TRUE(gravacao[0].line().contains(QStringLiteral("documento=Float 1235"), Qt::CaseInsensitive));
    EXPECT_FALSE(gravacao[0].text.contains(QStringLiteral("ID_PROPRIEDADE_RURAL")));
    EXPECT_EQ(lista.nota.FieldByName(QStringLiteral("nota_entrada"))->AsFloat(), 1235);
    EXPECT_FALSE(lista.nota.UpdatesPending());
    EXPECT_FALSE(impressora.aberto());
    EXPECT_EQ(setup->perguntas, 0);

    imprime();
    EXPECT_TRUE(escritas().isEmpty()) << escritas().join(u'\n').toStdString();
    EXPECT_TRUE(test::matchesDumpGolden(saida->dump(), NORVA_GOLDEN("ditrevia.txt")));
}

TEST_F(LayoutsNumerados, DitreviaPageAsEscPBytes)
{
    quantidadeItens = 3;
    QByteArray bytes;
    impressora.setOutput(std::make_shared<dotmatrix::EscPOutput>(
        std::make_shared<dotmatrix::FunctionSink>([&](const QByteArray& b) { bytes += b; })));
    imprime();
    EXPECT_TRUE(test::matchesBytesGolden(bytes, NORVA_GOLDEN("ditrevia.prn")));
}

// The newer form's IPI columns, with the chosen property as addressee: its address, registration
// and tax number; its empty district and state blank; the client's code, name and phone kept; the
// property stored with the number.
TEST_F(LayoutsNumerados, NewerFormPrintsTheIpiColumnsForTheChosenProperty)
{
    quantidadeItens = 3;
    lista.propriedade = 44;
    imprime(ImprimeNotaEntradaDitreviaNovo);
    EXPECT_TRUE(test::matchesDumpGolden(saida->dump(), NORVA_GOLDEN("ditrevia-novo.txt")));
    const auto gravacao = server.statements(QStringLiteral("SET SEQUENCIA_NOTA"));
    ASSERT_EQ(gravacao.size(), 1u);
    EXPECT_TRUE(gravacao[0].line().contains(QStringLiteral("propriedade=Float 44"), Qt::CaseInsensitive));
}

// Under the "METODO_C" billing the dialog offers the producers' properties: the address is read from
// that register; a property of no register prints the client's.
TEST_F(LayoutsNumerados, PropertyComesFromTheRegisterTheDialogUsed)
{
    struct Caso {
        const char* metodo;
        double propriedade;
        const char* endereco;
        const char* cnpj;
    };
    const Caso casos[] = { { "METODO_A", 44, "SITIO BOA VISTA", "98765432000155" },
        { "METODO_C", 44, "FAZENDA AURORA", "11222333000181" },
        { "METODO_C", 45, "RUA DAS PALMEIRAS 120", "11222333000181" } };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.endereco);
        metodo = QString::fromLatin1(c.metodo);
        lista.propriedade = c.propriedade;
        quantidadeItens = 1;
        imprime();
        EXPECT_EQ(pagina(1).text(13).mid(23, 30).trimmed(), QString::fromLatin1(c.endereco));
        EXPECT_EQ(pagina(1).text(11).mid(100, 14), QString::fromLatin1(c.cnpj));
    }
}

// The drawn number skips one whose six printed digits are zeros and prints as its last six digits.
TEST_F(LayoutsNumerados, DrawnNumberPrintsItsLastSixDigits)
{
    struct Caso {
        double proxima;
        double gravado;
        const char* impresso;
    };
    const Caso casos[] = { { 1235, 1235, "1235" }, { 1000000, 1000001, "000001" },
        { 2000000, 2000001, "000001" }, { 1234567, 1234567, "234567" } };
    quantidadeItens = 1;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.impresso);
        usoInterno = QVariant(QMetaType::fromType<QString>());
        proximaNota = c.proxima;
        imprime();
        EXPECT_EQ(numeroGravado.toDouble(), c.gravado);
        EXPECT_EQ(pagina(1).text(3).mid(129), QString::fromLatin1(c.impresso));
        EXPECT_EQ(pagina(1).text(64).mid(123), QString::fromLatin1(c.impresso));
    }
}

// A failing update, a company without a sequence and someone else's open transaction: nothing is
// written or printed, the list's record keeps no number, the printer is left closed.
TEST_F(LayoutsNumerados, NumberingRefusalsWriteAndPrintNothing)
{
    falhaGravacao = QStringLiteral("ORA-00054: resource busy");
    EXPECT_THROW(imprime(), db::Error);
    EXPECT_EQ(escritas().last(), QStringLiteral("ROLLBACK"));
    EXPECT_TRUE(lista.nota.FieldByName(QStringLiteral("nota_entrada"))->IsNull());
    EXPECT_FALSE(lista.nota.UpdatesPending());
    EXPECT_TRUE(saida->jobs().empty());
    EXPECT_FALSE(impressora.aberto());

    falhaGravacao.clear();
    proximaNota = QVariant(QMetaType::fromType<double>());
    host.expectMessage(
        QStringLiteral("A empresa 3 não possui sequência de notas fiscais "
                       "(NORVA_MAT.NOTA_SAIDA_SEQUENCIA): a nota não foi numerada nem impressa."),
        ui::mrOk, ui::mtWarning);
    EXPECT_THROW(imprime(), ui::Abort);
    EXPECT_TRUE(server.statements(QStringLiteral("SET SEQUENCIA_NOTA")).empty());
    EXPECT_EQ(escritas().last(), QStringLiteral("ROLLBACK"));

    proximaNota = 1235.0;
    banco.StartTransaction();
    EXPECT_THROW(imprime(), core::ModuleError);
    EXPECT_TRUE(banco.InTransaction());
    EXPECT_TRUE(server.statements(QStringLiteral("lock table")).empty());
    banco.Rollback();
    EXPECT_TRUE(saida->jobs().empty());
    EXPECT_FALSE(impressora.aberto());
}

// Pages from the form's capacities: 20 items stay on one page, a page filled by the last item still
// breaks, every one of 220 items lands on an item line, items valued 0 carry no lines, and
// observations that would print over the last items move to a page of their own.
TEST_F(LayoutsNumerados, ItemsRunOverAsManyPagesAsTheyNeed)
{
    struct Caso {
        int itens;
        double valor;
        bool observacoes;
        int paginas;
    };
    const Caso casos[] = { { 20, 131.25, false, 1 }, { 17, 131.25, true, 1 }, { 18, 131.25, true, 2 },
        { 37, 131.25, false, 3 }, { 220, 131.25, false, 13 }, { 40, 0, false, 3 } };
    for (const Caso& c : casos) {
        SCOPED_TRACE(testing::Message() << c.itens << " items, observations " << c.observacoes);
        quantidadeItens = c.itens;
        valorItem = c.valor;
        observacoes = c.observacoes ? QStringLiteral("VIDE CONTRATO") : QString();
        imprime();
        ASSERT_EQ(int(saida->last().pages.size()), c.paginas);
        int impressos = 0;
        for (int p = 1; p <= c.paginas; ++p) {
            bool comItens = false;
            for (int linha = 1; linha <= 68; ++linha) {
                if (!pagina(p).text(linha).contains(QStringLiteral("MATERIAL")))
                    continue;
                ++impressos;
                comItens = true;
                EXPECT_GE(linha, 19);
                EXPECT_LE(linha, c.itens == 20 ? 38 : 37);
            }
            const bool continua = p < c.paginas;
            // Right below the page's last item: line 38, or 37 when observations end the items early.
            const int linhaTransportar = c.itens == 18 ? 37 : 38;
            EXPECT_EQ(pagina(p).text(linhaTransportar).contains(QStringLiteral("A TRANSPORTAR")), continua);
            EXPECT_EQ(pagina(p).text(19).contains(QStringLiteral("DE TRANSPORTE")),
                p > 1 && comItens && c.valor != 0);
            EXPECT_EQ(pagina(p).text(50).contains(QStringLiteral("DIVERSAS")), continua);
            EXPECT_EQ(
                pagina(p).text(36).contains(QStringLiteral("VIDE CONTRATO")), !continua && c.observacoes);
        }
        EXPECT_EQ(impressos, c.itens);
        // The page the 37th item filled carries the amount of all 37 to a page without items.
        if (c.itens == 37) {
            EXPECT_TRUE(pagina(2).text(38).endsWith(QStringLiteral("4.856,25")));
        }
    }
}

// Talvineo: the set-up on every print, the number drawn and written untagged at the first print and
// printed nowhere, 15 items over two pages; a reprint writes nothing.
TEST_F(LayoutsNumerados, TalvineoNumbersAtTheFirstPrintAndPrintsTheNumberNowhere)
{
    quantidadeItens = 15;
    observacoes = QStringLiteral("ENTREGA NA DOCA 3\nCONFERIDO POR J. SILVA");
    imprime(ImprimeNotaEntradaTalvineo);
    EXPECT_TRUE(test::matchesDumpGolden(saida->dump(), NORVA_GOLDEN("talvineo.txt")));
    EXPECT_FALSE(saida->dump().contains(QStringLiteral("1235")));
    const QStringList esperadas { QStringLiteral("START TRANSACTION"),
        QStringLiteral("SQL: Begin lock table norva_mat.nota_saida_sequencia in excl"),
        QStringLiteral("SQL: Select Max(sequencia_nota) + 1 proxima_nota from norva_"),
        QStringLiteral("SQL: BEGIN UPDATE NORVA_MAT.NOTA_SAIDA_SEQUENCIA SET SEQUENC"),
        QStringLiteral("COMMIT") };
    EXPECT_EQ(escritas(), esperadas);
    EXPECT_EQ(lista.nota.FieldByName(QStringLiteral("nota_entrada"))->AsFloat(), 1235);

    imprime(ImprimeNotaEntradaTalvineo);
    EXPECT_TRUE(escritas().isEmpty()) << escritas().join(u'\n').toStdString();
    EXPECT_EQ(setup->perguntas, 2);
    EXPECT_EQ(saida->jobs().size(), 2u);
}

// A cancelled set-up ends the print before anything is numbered.
TEST_F(LayoutsNumerados, TalvineoCancelledSetupDrawsNoNumber)
{
    setup->resposta = false;
    EXPECT_THROW(imprime(ImprimeNotaEntradaTalvineo), ui::Abort);
    EXPECT_TRUE(server.statements(QStringLiteral("lock table")).empty());
    EXPECT_TRUE(server.statements(QStringLiteral("CGC_CLIENTE")).size() == 1);
    EXPECT_TRUE(saida->jobs().empty());
    EXPECT_FALSE(impressora.aberto());
}

// Every value prints with its mask, right-justified: zeros included, a null rate as 0%.
TEST_F(LayoutsNumerados, TalvineoItemValuesPrintWithTheirMasks)
{
    struct Caso {
        QVariant quantidade, unitario, total, aliquota;
        const char* linha; // columns 55 to 96
    };
    const Caso casos[] = {
        { 2.5, 12.5, 31.25, 12.0, " 002,5       12,5000          31,25    12%" },
        { 0.0, 0.0, 0.0, QVariant(), "   000        0,0000           0,00     0%" },
        { 1234.5678, 1234.5, 1524081.0, 7.0, "1234,568  1.234,5000    1.524.081,00    7%" },
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.linha);
        quantidadeItens = 0;
        itensFixos = { { c.quantidade, QStringLiteral("KG"), c.unitario, c.total, 410.0,
            QStringLiteral("ITEM"), QStringLiteral("000"), c.aliquota, QVariant(), QVariant() } };
        imprime(ImprimeNotaEntradaTalvineo);
        EXPECT_EQ(pagina(1).text(22).mid(54), QString::fromLatin1(c.linha));
    }
}

// Pages from the capacities 14 and 13: 14 items stay on one page, 28 take three and every item
// lands on an item line; observations that do not fit above the totals begin on a page of their own.
TEST_F(LayoutsNumerados, TalvineoItemsAndObservationsRunOverTheirPages)
{
    struct Caso {
        int itens;
        int observacoes;
        int paginas;
        int primeiraObservacao; // its page's line
    };
    const Caso casos[] = { { 14, 0, 1, 0 }, { 28, 0, 3, 0 }, { 3, 3, 1, 25 }, { 13, 6, 1, 35 },
        { 13, 7, 2, 23 }, { 0, 25, 2, 22 } };
    for (const Caso& c : casos) {
        SCOPED_TRACE(testing::Message() << c.itens << " items, " << c.observacoes << " observation lines");
        quantidadeItens = c.itens;
        QStringList linhas;
        for (int i = 1; i <= c.observacoes; ++i)
            linhas << QStringLiteral("OBSERVACAO %1").arg(i);
        observacoes = linhas.join(u'\n');
        imprime(ImprimeNotaEntradaTalvineo);
        ASSERT_EQ(int(saida->last().pages.size()), c.paginas);
        int impressos = 0;
        int vistas = 0;
        for (int p = 1; p <= c.paginas; ++p) {
            for (int linha = 1; linha <= 66; ++linha) {
                const QString texto = pagina(p).text(linha);
                if (texto.contains(QStringLiteral("MATERIAL"))) {
                    ++impressos;
                    EXPECT_GE(linha, p == 1 ? 22 : 24);
                    EXPECT_LE(linha, p == 1 ? 35 : 36);
                }
                if (texto.contains(QStringLiteral("OBSERVACAO"))) {
                    if (vistas++ == 0) {
                        EXPECT_EQ(linha, c.primeiraObservacao);
                    }
                    EXPECT_LE(linha, 40);
                }
            }
            EXPECT_EQ(pagina(p).text(51).contains(QStringLiteral("*******")), p < c.paginas);
        }
        EXPECT_EQ(impressos, c.itens);
        EXPECT_EQ(vistas, c.observacoes);
    }
}

} // namespace
