// The fixed-body certificates and guides (Celtrine, Skeldavor, Pimbor): items, observation pieces
// and rows of "*" filling a body of a fixed length, the mark of a continued page, the Celtrine
// certificate's geometry chosen the same way for a mixed load, the stamping and the refusal of an
// empty selection, the hand-over, and golden dumps.

#include "platform/core/Abort.h"
#include "platform/db/Database.h"
#include "platform/db/scripted/Server.h"
#include "platform/ui/Clock.h"
#include "platform/ui/ScriptedHost.h"
#include "printing/sales/LayoutsCertificado.h"
#include "printing/sales/tests/FormularioTeste.h"
#include "testing/Golden.h"

#include <gtest/gtest.h>

namespace {

using db::FieldType;
using db::scripted::Answer;
using db::scripted::Call;
using db::scripted::LogEntry;
using db::scripted::Row;

// Adds the two answers these layouts need and the tests vary: the order's observation, which is
// joined after the general text and the memo, and the check box that lets the validity lines
// print.
class FormularioCorpo : public teste::Formulario {
public:
    QString DBMemo1() const override { return observacaoPedido; }
    bool CheckBox1_Checked() const override { return validade; }
    QString observacaoPedido;
    bool validade = false;
};

// A plain class and not a gtest fixture, so the table tests can build a new scene for each case.
// Page totals, hand-over values and the statement log then start empty without any resetting. The
// handlers read the scene's fields when a query runs, so a case sets its fields after construction
// and before imprime.
class CenaCorpo {
public:
    CenaCorpo()
    {
        banco.Attach(conexao);
        host.onFailure = [](const QString& failure) { ADD_FAILURE() << failure.toStdString(); };
        server.addHandler(QStringLiteral("FROM NORVA\\.CONFIG_NORVA"), [this](Call&) {
            std::vector<Row> linhas;
            // An empty calculo gives a result without rows and not a row with an empty value.
            if (!calculo.isEmpty())
                linhas.push_back({ calculo });
            return Answer::result({ { "CALCULO_FATURAMENTO", FieldType::String, 20 } }, linhas);
        });
        server.addHandler(QStringLiteral("FROM ITENS_CERTIFICADO"), [this](Call&) {
            std::vector<Row> linhas;
            // Items count from 1, and the values grow with the number: item 3 weighs 3001.5 and
            // has quantity 3. Each wrong or missing item therefore changes the totals. The
            // description begins with "ITEM", which corpo uses to recognise an item line.
            for (int i = 1; i <= itens; ++i)
                linhas.push_back({ QStringLiteral("ITEM %1").arg(i, 2, 10, QLatin1Char('0')), 1000.5 * i,
                    double(i), "CAIXA", consignatario, "FRIGORIFICO NORVA", "NORVA TRANSPORTES",
                    "CUIABA - MT", "7001", "VARZEA GRANDE - MT", "NORVA", origem, "1234", "QRS4F21",
                    "LACRE 55", "CAMINHAO BAU", observacaoCertificado, "CUIABA", validade });
            return Answer::result(
                { { "DESCRICAO", FieldType::String, 60 }, { "PESO", FieldType::Float },
                    { "QUANTIDADE", FieldType::Float }, { "NATUREZA_VOLUME", FieldType::String, 20 },
                    { "CONSIGNATARIO", FieldType::String, 60 }, { "REMETENTE", FieldType::String, 60 },
                    { "EMBARCADOR", FieldType::String, 60 }, { "DESTINO", FieldType::String, 60 },
                    { "NOTAS", FieldType::String, 60 }, { "PONTO_EMBARQUE", FieldType::String, 60 },
                    { "MARCA", FieldType::String, 60 }, { "ESTABELECIMENTO_ORIGEM", FieldType::String, 60 },
                    { "SIF", FieldType::String, 10 }, { "PLACA_VEICULO", FieldType::String, 30 },
                    { "NUMERO_LACRE", FieldType::String, 30 }, { "MEIO_TRANSPORTE", FieldType::String, 40 },
                    { "OBSERVACAO_CERTIFICADO", FieldType::String, 2000 },
                    { "CIDADE", FieldType::String, 40 },
                    { "producao_validade_produto", FieldType::String, 200 } },
                linhas);
        });
        // The rows keep the order of the vector, so a mixed load can be offered with either kind
        // first.
        server.addHandler(QStringLiteral("NVL\\(PROD\\.COMESTIVEL,0\\)"), [this](Call&) {
            std::vector<Row> linhas;
            for (int c : comestiveis)
                linhas.push_back({ c });
            return Answer::result({ { "COMESTIVEL", FieldType::Float } }, linhas);
        });
        // Accepts any statement on the batch table as one changed row; the tests judge the
        // statements from the log.
        server.addHandler(
            QStringLiteral("NORVA_PCP\\.LOTE_ENTRADA"), [](Call&) { return Answer::affected(1); });
        server.addHandler(QStringLiteral("FROM EMPRESA_TESTE"), [](Call&) {
            return Answer::result({ { "CIDADE", FieldType::String, 40 } }, { { "CUIABA" } });
        });
        server.addHandler(QStringLiteral("FROM SIF_TESTE"), [](Call&) {
            return Answer::result({ { "SIF", FieldType::String, 10 } }, { { "1234" }, { "567" }, { "89" } });
        });
        // The form's own queries get short statements whose table names match the handlers above.
        form.empresa.SQL().Add("SELECT CIDADE FROM EMPRESA_TESTE");
        form.sif.SQL().Add("SELECT SIF FROM SIF_TESTE");
        form.serie = QStringLiteral("A");
        form.grau1 = QStringLiteral("-18");
        form.grau2 = QStringLiteral("°C");
        form.vias = 2;
        form.horaLacre = QTime(18, 40);
        form.NumeroCertificado = 5512;
        // The page is wide enough for the widest lines the tests read: a piece of 132 characters
        // starting in column 5 ends in column 136.
        form.impressora1.TamanhoQteLinhas = 66;
        form.impressora1.TamanhoQteColunas = 160;
        ref = &form;
    }
    // Fails the test when an expected message was not shown, for instance when an empty selection
    // went through without its refusal.
    ~CenaCorpo()
    {
        EXPECT_TRUE(host.pending().isEmpty()) << host.pending().join(QLatin1Char('\n')).toStdString();
    }

    // Opens the queries and the printer before the call, since executa expects a form that is
    // ready to print. An Abort raised by the layout passes through to the caller. The result
    // refers to the pages held by the scene's printer, so it must not be used after the scene is
    // gone.
    const std::vector<dotmatrix::Page>& imprime(LayoutCertificado layout)
    {
        form.empresa.Open();
        form.itens.Open();
        form.impressora1.Abrir();
        ChamadaCertificado::executa(&ref, ClasseCertificado::Inspecao, layout);
        return form.impressora1.paginas();
    }
    // The printer is closed first, so that the dump holds the finished document. Call it after
    // imprime.
    QString documento()
    {
        form.impressora1.Fechar();
        return form.saida->dump();
    }

    db::scripted::Server server;
    db::scripted::Connection conexao { server };
    db::Database banco { QString::fromLatin1(kDataBase) };
    ui::ScriptedHost host;
    // A fixed date and time, so that whatever a layout takes from the clock is the same on every
    // run and the golden files stay valid.
    ui::FixedClock relogio { QDateTime(QDate(2026, 12, 30), QTime(9, 0)) };
    FormularioCorpo form;
    HostFormRef ref = nullptr;
    int itens = 3;
    // One edible row by default, which lets the layouts that test edibility print without a
    // refusal.
    std::vector<int> comestiveis = { 1 };
    QString consignatario = QStringLiteral("SUPERMERCADO BOA MESA");
    QString origem;
    QString observacaoCertificado;
    QString validade;
    QString calculo; // the billing method; empty: no configuration row
};

// Named constants of the layout type, so that the tables can hold them and the tests can compare a
// case's layout with == to choose its geometry.
const LayoutCertificado kCertificadoCeltrine = ImprimeCertificadoSanitarioCeltrine;
const LayoutCertificado kGuiaCeltrine = ImprimeGuiaTransitoCeltrine;
const LayoutCertificado kCertificadoSkeldavor = ImprimeCertificadoSanitarioSkeldavor;
const LayoutCertificado kCertificadoPimbor = ImprimeCertificadoSanitarioPimborAlimentos;
const LayoutCertificado kGuiaMirveloBrumeira = ImprimeGuiaTransitoMirveloBrumeira;
const LayoutCertificado kGuiaOrquendo = ImprimeGuiaTransitoOrquendo;
const LayoutCertificado kCertificadoOrquendo = ImprimeCertificadoSanitarioOrquendo;
const LayoutCertificado kGuiaSkeldavor = ImprimeGuiaTransitoSkeldavor;
const LayoutCertificado kGuiaPimbor = ImprimeGuiaTransitoPimborAlimentos;

// What each body line holds: I an item, * a row of "*", . nothing, O anything else (an
// observation piece); then
// the line of "CONTINUA..." when the page carries it.
QString corpo(const dotmatrix::Page& p, int primeira, int n, int coluna)
{
    QString s;
    for (int l = primeira; l < primeira + n; ++l) {
        const QString t = p.text(l).mid(coluna - 1).remove(QLatin1String("CONTINUA...")).trimmed();
        // The test for an empty line must come before the count of stars, since an empty text has
        // zero stars and zero characters and would pass as a full row.
        s += t.startsWith(QLatin1String("ITEM")) ? u'I'
            : t.isEmpty()                        ? u'.'
            : t.count(u'*') == t.size()          ? u'*'
                                                 : u'O';
    }
    for (int l = primeira; l < primeira + n + 4; ++l)
        if (p.text(l).contains(QLatin1String("CONTINUA...")))
            s += QStringLiteral("+%1").arg(l);
    return s;
}

// Most layouts are tried with a body that is exactly full and with one item more. The full body
// must give one page without a mark; the extra item must move to a second page and leave the mark
// on the first.
TEST(CorpoFixo, ItemsObservationAndStarRowsFillTheBodyPageByPage)
{
    struct Caso {
        const char* nome;
        LayoutCertificado layout;
        std::vector<int> comestiveis;
        int itens;
        int observacao; // characters in edObsGeral
        // The layout puts "OBS: " in front, so 135 characters become 140 and take two pieces of at
        // most 132, and 300 become 305 and take three.
        int primeira;
        int n;
        int coluna;
        std::vector<QString> paginas;
        QString memo = {};
        int opcao = 0; // the form's OpcaoGuia
        bool validade = false; // every item with a validity text, CheckBox1 checked
    };
    const auto r = [](int n, char16_t c) { return QString(n, QChar(c)); };
    // The Mirvelo Brumeira guide differs from the others: one row of stars closes its list and the
    // rest of the body stays blank. With 13 items the second page reads "I*" and ten dots, where
    // the other layouts fill up to the last line. Its memo follows the closing row, one line of
    // the body per line of text.
    const Caso casos[] = {
        { "celtrine edible: 10 items", kCertificadoCeltrine, { 1 }, 10, 0, 15, 10, 4, { r(10, 'I') } },
        { "celtrine edible: 11 items", kCertificadoCeltrine, { 1 }, 11, 0, 15, 10, 4,
            { r(10, 'I') + "+25", QStringLiteral("I") + r(9, '*') } },
        { "celtrine inedible: 12 items", kCertificadoCeltrine, { 0 }, 12, 0, 12, 12, 4, { r(12, 'I') } },
        { "celtrine inedible: 13 items, the mark on line 25", kCertificadoCeltrine, { 0 }, 13, 0, 12, 12, 4,
            { r(12, 'I') + "+25", QStringLiteral("I") + r(11, '*') } },
        // Two pieces: "OBS: " and 135 characters.
        { "celtrine inedible: two pieces", kCertificadoCeltrine, { 0 }, 3, 135, 12, 12, 4,
            { QStringLiteral("IIIOO") + r(7, '*') } },
        // A mixed load prints the inedible geometry whichever row comes first.
        { "celtrine: edible first in a mixed load", kCertificadoCeltrine, { 1, 0 }, 3, 0, 12, 12, 4,
            { QStringLiteral("III") + r(9, '*') } },
        { "celtrine: inedible first in a mixed load", kCertificadoCeltrine, { 0, 1 }, 3, 0, 12, 12, 4,
            { QStringLiteral("III") + r(9, '*') } },
        { "celtrine guide: 10 items", kGuiaCeltrine, { 0 }, 10, 0, 15, 10, 5, { r(10, 'I') } },
        { "celtrine guide: 11 items", kGuiaCeltrine, { 0 }, 11, 0, 15, 10, 5,
            { r(10, 'I') + "+26", QStringLiteral("I") + r(9, '*') } },
        { "celtrine guide: no items, pieces and rows", kGuiaCeltrine, { 1 }, 0, 300, 15, 10, 5,
            { QStringLiteral("OOO") + r(7, '*') } },
        { "celtrine guide: the pieces cross a page", kGuiaCeltrine, { 1 }, 9, 300, 15, 10, 5,
            { r(9, 'I') + QStringLiteral("O+26"), QStringLiteral("OO") + r(8, '*') } },
        { "skeldavor: 10 items", kCertificadoSkeldavor, { 1 }, 10, 0, 14, 10, 5, { r(10, 'I') } },
        { "skeldavor: 11 items", kCertificadoSkeldavor, { 1 }, 11, 0, 14, 10, 5,
            { r(10, 'I') + "+25", QStringLiteral("I") + r(9, '*') } },
        { "pimbor: 11 items", kCertificadoPimbor, { 1 }, 11, 0, 12, 11, 7, { r(11, 'I') } },
        { "pimbor: 12 items", kCertificadoPimbor, { 1 }, 12, 0, 12, 11, 7,
            { r(11, 'I') + "+25", QStringLiteral("I") + r(10, '*') } },
        { "mirvelo brumeira: 12 items, no memo", kGuiaMirveloBrumeira, {}, 12, 0, 11, 12, 2, { r(12, 'I') } },
        // The closing row has no room: the memo goes on to a new page.
        { "mirvelo brumeira: 12 items and a memo", kGuiaMirveloBrumeira, {}, 12, 0, 11, 12, 2,
            { r(12, 'I'), QStringLiteral("O") + r(11, '.') }, QStringLiteral("uma linha") },
        { "mirvelo brumeira: 13 items", kGuiaMirveloBrumeira, {}, 13, 0, 11, 12, 2,
            { r(12, 'I'), QStringLiteral("I*") + r(10, '.') } },
        { "mirvelo brumeira: memo lines cross a page", kGuiaMirveloBrumeira, {}, 10, 0, 11, 12, 2,
            { r(10, 'I') + QStringLiteral("*O"), QStringLiteral("OO") + r(10, '.') },
            QStringLiteral("a\nb\nc") },
        { "orquendo guide: 21 items and a fill row", kGuiaOrquendo, {}, 21, 0, 15, 22, 7,
            { r(21, 'I') + u'*' } },
        { "orquendo guide: 22 items", kGuiaOrquendo, {}, 22, 0, 15, 22, 7,
            { r(21, 'I') + QStringLiteral(".+36"), QStringLiteral("I") + r(21, '*') } },
        // Validity lines: an item on line 35 puts its own on 36, the mark goes to line 37.
        { "orquendo guide: validity lines", kGuiaOrquendo, {}, 12, 0, 15, 22, 7,
            { QString(QStringLiteral("IO")).repeated(11) + "+37", QStringLiteral("IO") + r(20, '*') }, {}, 0,
            true },
        { "orquendo guide: 151 characters take two pieces", kGuiaOrquendo, {}, 3, 0, 15, 22, 7,
            { QStringLiteral("IIIOO") + r(17, '*') }, QString(146, u'm') },
        { "orquendo certificate: 22 items", kCertificadoOrquendo, {}, 22, 0, 15, 22, 7, { r(22, 'I') } },
        { "orquendo certificate: 23 items", kCertificadoOrquendo, {}, 23, 0, 15, 22, 7,
            { r(22, 'I') + "+36", QStringLiteral("I") + r(21, '*') } },
        { "orquendo certificate: 22 items and a memo", kCertificadoOrquendo, {}, 22, 0, 15, 22, 7,
            { r(22, 'I') + "+37", QStringLiteral("O") + r(21, '*') }, QStringLiteral("memo") },
        { "skeldavor guide: 9 items", kGuiaSkeldavor, {}, 9, 0, 15, 9, 8, { r(9, 'I') } },
        { "skeldavor guide: 10 items", kGuiaSkeldavor, {}, 10, 0, 15, 9, 8,
            { r(9, 'I') + "+26", QStringLiteral("I") + r(8, '*') } },
        { "skeldavor guide, second model: 12 items", kGuiaSkeldavor, {}, 12, 0, 16, 12, 8, { r(12, 'I') }, {},
            7 },
        { "skeldavor guide, second model: 13 items", kGuiaSkeldavor, {}, 13, 0, 16, 12, 8,
            { r(12, 'I') + "+30", QStringLiteral("I") + r(11, '*') }, {}, 1 },
        { "pimbor guide: 12 items", kGuiaPimbor, {}, 12, 0, 12, 12, 13, { r(12, 'I') } },
        { "pimbor guide: 13 items", kGuiaPimbor, {}, 13, 0, 12, 12, 13,
            { r(12, 'I') + "+24", QStringLiteral("I") + r(11, '*') }, {}, 1 },
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // A new scene for each case, so that no totals or pages come over from the one before.
        CenaCorpo cena;
        cena.comestiveis = c.comestiveis;
        cena.itens = c.itens;
        cena.form.obsGeral = QString(c.observacao, u'g');
        cena.form.memoProprio.texto = c.memo;
        cena.form.OpcaoGuia = c.opcao;
        cena.form.validade = c.validade;
        // The text and the check box are set together; the case is about lines that need both.
        cena.validade = c.validade ? QStringLiteral("FAB 01/12/2026 VAL 01/12/2027") : QString();
        const std::vector<dotmatrix::Page>& paginas = cena.imprime(c.layout);
        // A wrong number of pages stops the test here, since the loop below indexes the expected
        // pages by the printed ones.
        ASSERT_EQ(paginas.size(), c.paginas.size());
        for (std::size_t i = 0; i < paginas.size(); ++i)
            EXPECT_EQ(corpo(paginas[i], c.primeira, c.n, c.coluna), c.paginas[i]) << "página " << i + 1;
    }
}

// The observation's sources trimmed and joined (without a separator for Celtrine, with a blank
// for Skeldavor and Pimbor), its lines joined, "OBS: " in front, cut into pieces padded with "*".
TEST(CorpoFixo, TheObservationPieces)
{
    struct Caso {
        const char* nome;
        LayoutCertificado layout;
        QString geral;
        QString memo;
        QString pedido;
        QStringList pedacos;
    };
    // Pads on the right up to the width of a piece. The text must not be longer than that width.
    const auto estrelas = [](const QString& t, int largura) { return t + QString(largura - t.size(), u'*'); };
    // Chosen at the limit: "OBS: " and 127 characters make exactly 132, one full piece with no
    // star.
    const QString g127(127, u'g');
    // With "OBS: " this makes 131, one more than Pimbor's width of 130. The first piece takes the
    // prefix and 125 letters; the last letter goes to a second piece with 129 stars.
    const QString g126(126, u'g');
    const Caso casos[] = {
        { "celtrine: no blank between the texts", kGuiaCeltrine, " abc ", "def", "",
            { estrelas("OBS: abcdef", 132) } },
        { "celtrine: one character", kGuiaCeltrine, "x", "", "", { estrelas("OBS: x", 132) } },
        { "celtrine: 132 characters, no star", kGuiaCeltrine, "", g127, "", { "OBS: " + g127 } },
        { "celtrine certificate: the memo's lines joined", kCertificadoCeltrine, "", "linha 1\r\n  linha 2",
            "", { estrelas("OBS: linha 1 linha 2", 132) } },
        { "skeldavor: the order's text alone", kCertificadoSkeldavor, "", "", "  ghi",
            { estrelas("OBS: ghi", 132) } },
        { "skeldavor: a blank between the texts", kCertificadoSkeldavor, "abc", "def", "ghi",
            { estrelas("OBS: abc def ghi", 132) } },
        { "pimbor: 131 characters take two pieces of 130", kCertificadoPimbor, g126, "", "",
            { "OBS: " + g126.left(125), estrelas("g", 130) } },
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        CenaCorpo cena;
        cena.comestiveis = { 0 };
        // Without items the observation starts on the first line of the body, so the pieces can be
        // read from there.
        cena.itens = 0;
        cena.form.obsGeral = c.geral;
        cena.form.memoProprio.texto = c.memo;
        cena.form.observacaoPedido = c.pedido;
        const std::vector<dotmatrix::Page>& p = cena.imprime(c.layout);
        // The first line and the column repeat the geometry used in the table of the previous
        // test. A layout that is added here needs its own branch, as the last one is taken for
        // whatever is left.
        const int primeira = c.layout == kCertificadoCeltrine ? 12
            : c.layout == kGuiaCeltrine                       ? 15
            : c.layout == kCertificadoSkeldavor               ? 14
                                                              : 12;
        const int coluna = c.layout == kCertificadoCeltrine ? 4 : c.layout == kCertificadoPimbor ? 7 : 5;
        QStringList pedacos;
        for (int l = primeira; l < primeira + 12; ++l) {
            // Not trimmed, so the comparison also covers the padding and the exact width of a
            // piece.
            const QString t = p[0].text(l).mid(coluna - 1);
            // A blank line or a row of nothing but stars ends the observation. A padded piece is
            // not mistaken for such a row, because it still has some text before its stars.
            if (t.isEmpty() || t.count(u'*') == t.size())
                break;
            pedacos << t;
        }
        EXPECT_EQ(pedacos, c.pedacos);
    }
}

// The batches of the selected orders are stamped once, with the document type of the radio group,
// when the item query has rows; an empty selection is refused before anything prints.
TEST(CorpoFixo, StampingAndTheRefusalOfAnEmptySelection)
{
    // The same three situations for all nine layouts: a normal print, an empty item query and,
    // where the layout tests edibility, an empty edibility query.
    for (const LayoutCertificado layout :
        { kCertificadoCeltrine, kGuiaCeltrine, kCertificadoSkeldavor, kCertificadoPimbor,
            kGuiaMirveloBrumeira, kGuiaOrquendo, kCertificadoOrquendo, kGuiaSkeldavor, kGuiaPimbor }) {
        // These four layouts ask for the edibility before printing and so are the ones that can
        // refuse with a message.
        const bool testaComestivel = layout == kCertificadoCeltrine || layout == kGuiaCeltrine
            || layout == kCertificadoSkeldavor || layout == kCertificadoPimbor;
        {
            CenaCorpo cena;
            cena.form.tipo = 0;
            // Several items, so that a stamp sent per row would be counted as twelve and not one.
            // In some layouts they also run over to a second page, which must not stamp again.
            cena.itens = 12;
            cena.imprime(layout);
            const std::vector<LogEntry> carimbos = cena.server.statements(QStringLiteral("LOTE_ENTRADA"));
            ASSERT_EQ(carimbos.size(), 1u);
            EXPECT_TRUE(carimbos[0].text.contains(QLatin1String("CI.CHAVE = 0")));
            EXPECT_TRUE(carimbos[0].line().contains(QLatin1String("TIPO_DOCUMENTO=String 'G'")));
            EXPECT_TRUE(carimbos[0].line().contains(QLatin1String("NUMERO_DOCUMENTO=Integer 5512")));
            // The statement with this marked subquery belongs to the Orquendo certificate alone;
            // the comparison also fails if another layout starts to send it.
            EXPECT_EQ(carimbos[0].text.contains(QLatin1String("SELECT /*PRG# 6111*/ LE.ID_LOTE_ENTRADA")),
                layout == kCertificadoOrquendo);
        }
        {
            CenaCorpo cena;
            // The edibility query still has its default row, so nothing is refused: the layout
            // runs to its end and merely sends no stamp.
            cena.itens = 0;
            cena.imprime(layout);
            EXPECT_TRUE(cena.server.statements(QStringLiteral("LOTE_ENTRADA")).empty());
        }
        if (testaComestivel) {
            CenaCorpo cena;
            // The three default items stay, so the refusal must come from the edibility query and
            // not from a lack of items.
            cena.comestiveis.clear();
            cena.host.expectMessage(QStringLiteral("Não há produtos para imprimir!"), ui::mrOk, ui::mtError);
            EXPECT_THROW(cena.imprime(layout), ui::Abort);
            // The printer was opened before the layout ran, but the refusal comes before a page is
            // begun.
            EXPECT_TRUE(cena.form.impressora1.paginas().empty());
            EXPECT_TRUE(cena.server.statements(QStringLiteral("LOTE_ENTRADA")).empty());
        }
    }
}

// The form receives the consignee, the destination and the page totals before each check; the
// Pimbor certificate cuts the consignee to 34 characters, a typed consignee prints whole.
TEST(CorpoFixo, TheHandOverAndThePimborConsignee)
{
    // The form must be given the same cut consignee that is printed, as the check compares the
    // value handed over.
    CenaCorpo cena;
    cena.consignatario = QString(40, u'c');
    const std::vector<dotmatrix::Page>& p = cena.imprime(kCertificadoPimbor);
    EXPECT_EQ(cena.form.ConsignatarioLido, QString(34, u'c'));
    EXPECT_EQ(cena.form.DestinoLido, QStringLiteral("CUIABA - MT"));
    // The sum over the three default items: quantities 1 + 2 + 3 = 6, and weights 1000.5 × 6 =
    // 6003.
    EXPECT_EQ(cena.form.QuantidadeAcumulada, 6);
    EXPECT_DOUBLE_EQ(cena.form.PesoAcumulado, 6003);
    EXPECT_EQ(p[0].text(27).mid(88).trimmed(), QString(34, u'c'));

    // A second scene for the typed consignee. It prints with all 40 characters, yet the form still
    // receives 34, so the limit applies to the hand-over even when the printed text is whole.
    CenaCorpo digitado;
    digitado.form.consignatario = QString(40, u'd');
    const std::vector<dotmatrix::Page>& d = digitado.imprime(kCertificadoPimbor);
    EXPECT_EQ(digitado.form.ConsignatarioLido, QString(34, u'd'));
    EXPECT_EQ(d[0].text(27).mid(88).trimmed(), QString(40, u'd'));
}

// Golden dumps, read by eye: each layout over two pages with its observation and every field of
// its data block; the Celtrine certificate in both geometries.
TEST(CorpoFixo, GoldenPages)
{
    struct Caso {
        const char* golden;
        LayoutCertificado layout;
        int comestivel;
        // Chosen so that the document needs a second page: 11 items for a body of 10 lines, 23 for
        // one of 22. The Orquendo guide needs just 12, because with the validity text each item
        // takes two of its 22 lines.
        int itens;
        QString memo = QStringLiteral("carga lacrada");
        QString calculo = {};
        int opcao = 0;
    };
    const Caso casos[] = {
        { "certificado-celtrine-comestivel.txt", kCertificadoCeltrine, 1, 11 },
        { "certificado-celtrine-nao-comestivel.txt", kCertificadoCeltrine, 0, 13 },
        { "guia-celtrine.txt", kGuiaCeltrine, 1, 11 },
        { "certificado-skeldavor.txt", kCertificadoSkeldavor, 1, 11 },
        { "certificado-pimbor.txt", kCertificadoPimbor, 1, 12 },
        { "guia-mirvelo-brumeira.txt", kGuiaMirveloBrumeira, 1, 12,
            QStringLiteral("primeira linha\nsegunda linha") },
        // Under "METODO_C" the second page's block shows the last hand-over's totals.
        { "guia-mirvelo-brumeira-metodo-c.txt", kGuiaMirveloBrumeira, 1, 12, QStringLiteral("primeira linha"),
            QStringLiteral("METODO_C") },
        { "guia-orquendo.txt", kGuiaOrquendo, 1, 12 },
        { "certificado-orquendo.txt", kCertificadoOrquendo, 1, 23 },
        { "guia-skeldavor.txt", kGuiaSkeldavor, 1, 10 },
        { "guia-skeldavor-linha-extra.txt", kGuiaSkeldavor, 1, 13, QStringLiteral("carga lacrada"), {}, 1 },
        { "guia-pimbor.txt", kGuiaPimbor, 1, 13 },
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.golden);
        CenaCorpo cena;
        cena.comestiveis = { c.comestivel };
        cena.itens = c.itens;
        // The general text, the memo and the order's text all differ, so the dump shows which
        // sources a layout prints and in what order.
        cena.form.obsGeral = QStringLiteral("manter refrigerado");
        cena.form.memoProprio.texto = c.memo;
        cena.form.observacaoPedido = QStringLiteral("lote 12");
        cena.calculo = c.calculo;
        cena.form.OpcaoGuia = c.opcao;
        // Checked for every layout, together with the validity text below, so that a layout which
        // prints validity lines shows them.
        cena.form.validade = true;
        cena.validade = QStringLiteral("FAB 01/12/2026 VAL 01/12/2027");
        cena.observacaoCertificado = QString(100, u'c') + QStringLiteral(" fim");
        // A day other than the scene's clock, 28 and not 30 December, so the dump tells the issue
        // date from the current date.
        cena.form.emissao = QDate(2026, 12, 28);
        // The returned pages are not needed here; the comparison uses the closed printer's output.
        cena.imprime(c.layout);
        EXPECT_TRUE(test::matchesDumpGolden(
            cena.documento(), QStringLiteral(NORVA_TEST_DATA "/") + QString::fromLatin1(c.golden)));
    }
}

} // namespace
