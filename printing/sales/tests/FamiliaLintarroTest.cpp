// The Lintarro and Ostravel certificates and guides: their own item statements and the orders of
// the grid under key 0, one document per invoice with the finished invoice's own values, where
// products, observation blocks and fill lines land page by page, the sender rule of the plant's city,
// a print that leaves the host's item query and memo as they were, and golden dumps.

#include <optional>

#include "platform/db/Database.h"
#include "platform/db/scripted/Server.h"
#include "platform/ui/Clock.h"
#include "platform/ui/ScriptedHost.h"
#include "printing/sales/ItensProprios.h"
#include "printing/sales/LayoutsCertificado.h"
#include "printing/sales/tests/CenaCertificado.h"
#include "printing/sales/tests/FormularioTeste.h"
#include "testing/Golden.h"

#include <gtest/gtest.h>

namespace {

using db::FieldType;
using db::scripted::Answer;
using db::scripted::Call;
using db::scripted::LogEntry;
using db::scripted::Row;
using teste::celula;
using teste::textoDe;

// The certificate form with the orders grid: the selected rows of Q_Pedidos by their index.
class FormularioGrade : public teste::Formulario {
public:
    int DBGrid2_SelectedCount() const override { return int(selecionados.size()); }
    void DBGrid2_GotoSelected(int index) override
    {
        // The selection holds rows counted from 0 and RecNo counts from 1: an entry 2 moves to the
        // third record, order 903. at() throws when the index lies outside the selection.
        pedidos.SetRecNo(selecionados.at(std::size_t(index)) + 1);
    }
    // Rows stand in the order they were selected, which need not be the order of the records.
    std::vector<int> selecionados;
};

// A memo that wraps its text at a width, as the host's control does, and joins lines with CR LF.
class MemoLargura : public ICertificadoMemo {
public:
    QString Text() const override { return texto; }
    void SetText(const QString& t) override { texto = t; }
    QStringList Lines() const override
    {
        // Only CR LF ends a paragraph. One of 130 characters gives lines of 60, 60 and 10; an
        // empty one gives no line at all, because the inner loop does not run for it.
        QStringList linhas;
        for (const QString& paragrafo : texto.split(QStringLiteral("\r\n")))
            for (qsizetype i = 0; i < paragrafo.size(); i += largura)
                linhas << paragrafo.mid(i, largura);
        return linhas;
    }
    // The joined text has a CR LF at each wrap, so writing back what Lines() returned changes the
    // memo: 100 characters come back as 60, a line break and 40. A comparison of the text after a
    // print therefore notices such a write.
    void SetLines(const QStringList& linhas) override { texto = linhas.join(QStringLiteral("\r\n")); }
    QString texto;
    int largura = 60;
};

// One invoice and the number of product rows it brings; the observation is repeated on each of
// those rows. With itens 0 the invoice brings no row, so a layout does not see it.
struct Nota {
    int numero;
    int itens;
    QString observacao;
};

// One print's world: the scripted server answering the layouts' statements, the form and its job.
class CenaLintarro {
public:
    // The item handlers build their rows when a statement runs, so a test may set notas, remetente
    // and origem after construction and before the print. Those handlers, form.memo and ref hold
    // the addresses of this object or its members, so a scene must not be copied or moved.
    CenaLintarro()
    {
        banco.Attach(conexao);
        // What the layouts report through the host as a failure fails the running test, with its
        // text.
        host.onFailure = [](const QString& failure) { ADD_FAILURE() << failure.toStdString(); };
        // The result has its column but no row, so the prints run without a configured
        // CALCULO_FATURAMENTO.
        server.addHandler(QStringLiteral("FROM NORVA\\.CONFIG_NORVA"), [](Call&) {
            return Answer::result({ { "CALCULO_FATURAMENTO", FieldType::String, 20 } }, {});
        });
        // The layouts' own statement and the host's item query below get the same rows from
        // linhas(). The filter and the ORDER BY of the SQL have no effect on them, so a change to
        // the statement shows in the tests that compare its text and not in the printed pages.
        server.addHandler(
            QStringLiteral("NORVA_VEN\\.COMPOSICAO_CERTIFICADO C"), [this](Call&) { return linhas(); });
        server.addHandler(QStringLiteral("from norva_fis\\.empresa"), [](Call&) {
            return Answer::result(
                { { "RAZAO_SOCIAL", FieldType::String, 60 } }, { { "FRIGORIFICO EMPRESA TRES" } });
        });
        // The item statement names NORVA.CLAUSULA_IN too, in its subquery, so it fits this pattern
        // as well as the item pattern registered above. Keep the two in this order: an item
        // statement answered here would bring no rows.
        server.addHandler(QStringLiteral("NORVA\\.CLAUSULA_IN"), [](Call&) { return Answer::affected(1); });
        server.addHandler(QStringLiteral("FROM PEDIDOS_TESTE"), [](Call&) {
            return Answer::result(
                { { "SEQUENCIAL_PEDIDO", FieldType::Float } }, { { 901 }, { 902 }, { 903 } });
        });
        server.addHandler(QStringLiteral("FROM ITENS_CERTIFICADO"), [this](Call&) { return linhas(); });
        server.addHandler(QStringLiteral("FROM EMPRESA_TESTE"), [](Call&) {
            return Answer::result(
                { { "NOME_EMPRESA", FieldType::String, 60 } }, { { "FRIGORIFICO NORTE LTDA" } });
        });
        server.addHandler(QStringLiteral("SELECT SYSDATE FROM DUAL"), [](Call&) {
            return Answer::result(
                { { "SYSDATE", FieldType::DateTime } }, { { QDateTime(QDate(2026, 12, 27), QTime(8, 0)) } });
        });
        // The host's own queries read tables with names ending in _TESTE, which lets a test drop
        // their statements from the transcript by name.
        form.pedidos.SQL().Add("SELECT SEQUENCIAL_PEDIDO FROM PEDIDOS_TESTE");
        form.empresa.SQL().Add("SELECT NOME_EMPRESA FROM EMPRESA_TESTE");
        form.emissao = QDate();
        form.serie = QStringLiteral("A");
        form.grau1 = QStringLiteral("0");
        form.grau2 = QStringLiteral("GRAUS");
        form.vias = 2;
        form.horaLacre = QTime(18, 40);
        form.impressora2.TamanhoQteLinhas = 50;
        form.impressora2.TamanhoQteColunas = 136;
        form.impressora2.setOutput(form.saida);
        form.memo = &memo;
        ref = &form;
    }

    // Prints as the host does: its queries open, the job open around the call.
    const std::vector<dotmatrix::Page>& imprime(LayoutCertificado layout)
    {
        // A query that is already open is left alone, so a test can open it first and place it on
        // a row, then check after the print that it still stands there.
        if (!form.itens.Active())
            form.itens.Open();
        if (!form.empresa.Active())
            form.empresa.Open();
        form.impressora2.Abrir();
        ChamadaCertificado::executa(&ref, ClasseCertificado::Inspecao, layout);
        // The job is still open on return. The result refers to the printer's own pages: it is
        // valid only while the scene lives, and a caller that prints again must copy it first.
        return form.impressora2.paginas();
    }
    QString documento()
    {
        // imprime leaves the job open, so it has to be closed before the dump of the output is
        // read.
        form.impressora2.Fechar();
        return form.saida->dump();
    }
    std::vector<LogEntry> itens() const
    {
        // Only the layouts' own item statements match; the host's item query reads
        // ITENS_CERTIFICADO and is not counted.
        return server.statements(QStringLiteral("COMPOSICAO_CERTIFICADO C"));
    }

    Answer linhas() const
    {
        std::vector<Row> rows;
        // The product number runs on across invoices. With invoices of 3 and 2 products the second
        // one holds ITEM 04 and ITEM 05, and product k weighs 1000.5 × k with quantity k. The
        // totals of two invoices therefore differ, and a value taken from the wrong invoice can be
        // told from the right one.
        int produto = 0;
        for (const Nota& n : notas)
            for (int i = 1; i <= n.itens; ++i, ++produto)
                rows.push_back({ QStringLiteral("ITEM %1").arg(produto + 1, 2, 10, QLatin1Char('0')),
                    1000.5 * (produto + 1), double(produto + 1), "CAIXA", double(n.numero),
                    QStringLiteral("CLIENTE %1").arg(n.numero), QStringLiteral("DESTINO %1").arg(n.numero),
                    remetente, "FRIGORIFICO NORVA", "CUIABA - MT", origem, "1234",
                    QStringLiteral("CAMINHAO PLACA: %1").arg(n.numero),
                    QStringLiteral("LACRE %1").arg(n.numero), "CUIABA", n.observacao, n.itens });
        // The values of a row belong to these columns by position, so a column added here needs
        // its value at the same place in the rows above.
        return Answer::result(
            { { "DESCRICAO", FieldType::String, 60 }, { "PESO", FieldType::Float },
                { "QUANTIDADE", FieldType::Float }, { "NATUREZA_VOLUME", FieldType::String, 20 },
                { "NOTAS", FieldType::Float }, { "CONSIGNATARIO", FieldType::String, 60 },
                { "DESTINO", FieldType::String, 60 }, { "REMETENTE", FieldType::String, 60 },
                { "EMBARCADOR", FieldType::String, 60 }, { "PONTO_EMBARQUE", FieldType::String, 60 },
                { "ESTABELECIMENTO_ORIGEM", FieldType::String, 60 }, { "SIF", FieldType::String, 10 },
                { "MEIO_TRANSPORTE", FieldType::String, 120 }, { "NUMERO_LACRE", FieldType::String, 30 },
                { "CIDADE", FieldType::String, 40 }, { "OBSERVACAO_CERTIFICADO", FieldType::String, 2000 },
                { "QTDE_ITEM_NOTA", FieldType::Float } },
            rows);
    }

    // Members are built in this order and destroyed in reverse: the connection needs the server,
    // and the database, which has the connection attached, goes before both.
    db::scripted::Server server;
    db::scripted::Connection conexao { server };
    db::Database banco { QString::fromLatin1(kDataBase) };
    ui::ScriptedHost host;
    // The clock stands still, so a time read through it is the same in each run. It is three days
    // later than the SYSDATE answer, which makes a date taken from the one distinguishable from a
    // date taken from the other.
    ui::FixedClock relogio { QDateTime(QDate(2026, 12, 30), QTime(9, 0)) };
    FormularioGrade form;
    MemoLargura memo;
    HostFormRef ref = nullptr;
    // Unless a test replaces the list, a print has one invoice with three products.
    std::vector<Nota> notas = { { 7001, 3, {} } };
    QString remetente = QStringLiteral("FRIGORIFICO NORVA");
    QString origem;
};

// What each line of the product area holds: I a product, * the closing row, S the observation
// block's row of 126 "*", O a line of observation text, X a line of "X", o "OBS:" alone, . nothing;
// then "+" when "CONTINUA..." stands on a line of the area or on the line below it.
QString area(const dotmatrix::Page& p, int primeira, int n, int coluna)
{
    // The exact rows of 126 "*" are tested before the general "starts with *", otherwise the
    // observation block's first row would count as the closing row. O is what remains after the
    // other tests, so it stands for text of some kind, not only for observation text.
    QString s;
    for (int l = primeira; l < primeira + n; ++l) {
        const QString t = p.text(l).mid(coluna - 1);
        s += t.startsWith(QLatin1String("ITEM")) ? u'I'
            : t == QString(126, u'*')            ? u'S'
            : t.startsWith(u'*')                 ? u'*'
            : t == QString(126, u'X')            ? u'X'
            : t == QLatin1String("OBS:")         ? u'o'
            : t.isEmpty()                        ? u'.'
                                                 : u'O';
    }
    for (int l = primeira; l <= primeira + n; ++l)
        if (p.text(l).contains(QLatin1String("CONTINUA..."))) {
            s += u'+';
            break;
        }
    return s;
}

const LayoutCertificado kGuiaLintarro = ImprimeGuiaTransitoLintarro;
const LayoutCertificado kGuiaOstravel = ImprimeGuiaTransitoOstravelBeef;
const LayoutCertificado kCertificadoOstravel = ImprimeCertificadoSanitarioOstravel;
const LayoutCertificado kCertificadoLintarro = ImprimeCertificadoSanitarioLintarro;
const LayoutCertificado kCertificadoLintarroNorte = ImprimeCertificadoSanitarioLintarroNorte;
const LayoutCertificado kGuiaLintarroNorte = ImprimeGuiaTransitoLintarroNorte;

TEST(FamiliaLintarro, ProductsObservationBlocksAndFillLinesLandPageByPage)
{
    struct Caso {
        const char* nome;
        LayoutCertificado layout;
        std::vector<Nota> notas;
        int memo; // characters
        std::vector<QString> paginas;
    };
    const auto r = [](int n, char16_t c) { return QString(n, QChar(c)); };
    // With "Obs:" in front these are 204 characters, which take two lines of 126. The row of "*"
    // above them makes a block of three lines and leaves 9 of the certificate's 12 lines for
    // products: 20 products land as 9, 9 and 2.
    const QString obs200 = textoDe(200);
    // The long blocks are sized to fill their last line exactly. 126 × 16 - 130 is 1886
    // characters; "Obs:" makes 1890 = 15 × 126, and the row of "*" is the sixteenth line. After
    // three products and that row the first page has room for 11 text lines, and the other 4 go to
    // the second. In the same way 126 × 13 - 130 gives 12 text lines, 9 on the first page and 3 on
    // the next.
    const Caso casos[] = {
        { "lintarro guide: 3 products, no memo", kGuiaLintarro, { { 7001, 3, {} } }, 0,
            { QStringLiteral("III*") + r(11, '.') } },
        { "lintarro guide: 15 products fill the page", kGuiaLintarro, { { 7001, 15, {} } }, 0,
            { r(15, 'I') } },
        { "lintarro guide: 16 products", kGuiaLintarro, { { 7001, 16, {} } }, 0,
            { r(15, 'I'), QStringLiteral("I*") + r(13, '.') } },
        // "*" row, "Obs:" and 100 characters: two lines at the foot of every page reaching 13.
        { "lintarro guide: the block after the last product", kGuiaLintarro, { { 7001, 3, {} } }, 100,
            { QStringLiteral("IIISO") + r(10, 'X') } },
        { "lintarro guide: 20 products, the block on every page", kGuiaLintarro, { { 7001, 20, {} } }, 100,
            { r(13, 'I') + QStringLiteral("SO"), r(7, 'I') + QStringLiteral("SO") + r(6, 'X') } },
        { "lintarro guide: no products", kGuiaLintarro, {}, 100, { QStringLiteral("SO") + r(13, 'X') } },
        // One character still prints.
        { "lintarro guide: a memo of one character", kGuiaLintarro, { { 7001, 3, {} } }, 1,
            { QStringLiteral("IIISO") + r(10, 'X') } },
        // Sixteen lines of block: what the last page cannot hold goes on to a further page.
        { "lintarro guide: a block longer than a page", kGuiaLintarro, { { 7001, 3, {} } }, 126 * 16 - 130,
            { QStringLiteral("IIIS") + r(11, 'O'), r(4, 'O') + r(11, 'X') } },
        { "ostravel guide: two invoices, no memo", kGuiaOstravel, { { 7001, 3, {} }, { 7002, 2, {} } }, 0,
            { QStringLiteral("III") + r(9, '.') + QStringLiteral("O.O"),
                QStringLiteral("II*") + r(12, '.') } },
        { "ostravel guide: 16 products", kGuiaOstravel, { { 7001, 16, {} } }, 0,
            { r(15, 'I'), QStringLiteral("I*") + r(13, '.') } },
        // The memo's ten lines: "OBS:" with the first, five with text, five only taking their line.
        { "ostravel guide: the memo's lines", kGuiaOstravel, { { 7001, 3, {} } }, 100,
            { QStringLiteral("III*") + r(5, 'O') + r(5, '.') + u'.' } },
        { "ostravel guide: the memo's lines continue with OBS:", kGuiaOstravel, { { 7001, 10, {} } }, 100,
            { r(10, 'I') + u'*' + r(4, 'O'), QStringLiteral("O") + r(5, '.') + r(9, '.') } },
        { "ostravel certificate: three invoices", kCertificadoOstravel,
            { { 7001, 3, {} }, { 7002, 3, {} }, { 7003, 3, {} } }, 0,
            { QStringLiteral("III") + r(9, '.'), QStringLiteral("III") + r(9, '.'),
                QStringLiteral("IIIS") + r(8, '.') } },
        { "ostravel certificate: 13 products", kCertificadoOstravel, { { 7001, 13, {} } }, 0,
            { r(12, 'I') + u'+', QStringLiteral("IS") + r(10, '.') } },
        // "*" row, "Obs:" and 200 characters: three lines.
        { "ostravel certificate: a block of three lines, 20 products", kCertificadoOstravel,
            { { 7001, 20, obs200 } }, 0,
            { r(9, 'I') + QStringLiteral("SOO+"), r(9, 'I') + QStringLiteral("SOO+"),
                QStringLiteral("IISOO") + r(7, 'X') } },
        { "ostravel certificate: the block after each invoice", kCertificadoOstravel,
            { { 7001, 2, obs200 }, { 7002, 2, obs200 } }, 0,
            { QStringLiteral("IISOO") + r(7, 'X'), QStringLiteral("IISOO") + r(7, 'X') } },
        // Thirteen lines of block stay in the product area and go on to the next page.
        { "ostravel certificate: a block longer than the area", kCertificadoOstravel,
            { { 7001, 2, textoDe(126 * 13 - 130) } }, 0,
            { QStringLiteral("IIS") + r(9, 'O') + u'+', r(3, 'O') + r(9, 'X') } },
        { "lintarro certificate: 12 products, no memo", kCertificadoLintarro, { { 7001, 12, {} } }, 0,
            { r(12, 'I') } },
        // The mark stands on the last product line.
        { "lintarro certificate: 12 products and a memo", kCertificadoLintarro, { { 7001, 12, {} } }, 100,
            { r(12, 'I') + u'+', QStringLiteral("O") + r(11, '.') } },
        { "lintarro certificate: 13 products", kCertificadoLintarro, { { 7001, 13, {} } }, 0,
            { r(12, 'I') + u'+', QStringLiteral("I*") + r(10, '.') } },
        { "lintarro certificate: 127 characters take two lines", kCertificadoLintarro, { { 7001, 3, {} } },
            127, { QStringLiteral("III*OO") + r(6, '.') } },
        { "lintarro certificate: one character prints", kCertificadoLintarro, { { 7001, 3, {} } }, 1,
            { QStringLiteral("III*O") + r(7, '.') } },
        { "lintarro certificate: at most three lines", kCertificadoLintarro, { { 7001, 3, {} } }, 500,
            { QStringLiteral("III*OOO") + r(5, '.') } },
        { "lintarro certificate: the observation crosses a page", kCertificadoLintarro, { { 7001, 10, {} } },
            300, { r(10, 'I') + QStringLiteral("*O+"), QStringLiteral("OO") + r(10, '.') } },
        { "lintarro norte certificate: two invoices", kCertificadoLintarroNorte,
            { { 7001, 3, {} }, { 7002, 2, {} } }, 0,
            { QStringLiteral("III") + r(9, '.'), QStringLiteral("II*") + r(9, '.') } },
        // Eight lines of the " X" fill, also without a memo.
        { "lintarro norte guide: 3 products", kGuiaLintarroNorte, { { 7001, 3, {} } }, 0,
            { QStringLiteral("III*") + r(8, 'O') } },
        { "lintarro norte guide: 12 products, the fill on a new page", kGuiaLintarroNorte,
            { { 7001, 12, {} } }, 0, { r(12, 'I'), r(8, 'O') + r(4, '.') } },
        { "lintarro norte guide: the fill crosses a page", kGuiaLintarroNorte, { { 7001, 10, {} } }, 100,
            { r(10, 'I') + QStringLiteral("*O"), r(7, 'O') + r(5, '.') } },
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        CenaLintarro cena;
        cena.notas = c.notas;
        cena.memo.texto = c.memo > 0 ? textoDe(c.memo) : QString();
        const std::vector<dotmatrix::Page>& paginas = cena.imprime(c.layout);
        const bool linha11 = c.layout != kGuiaLintarro && c.layout != kGuiaOstravel;
        ASSERT_EQ(paginas.size(), c.paginas.size());
        for (std::size_t i = 0; i < paginas.size(); ++i)
            EXPECT_EQ(area(paginas[i], linha11 ? 11 : 12, linha11 ? 12 : 15, linha11 ? 9 : 5), c.paginas[i])
                << "página " << i + 1;
    }
}

// The orders selected in the grid go under key 0 in one transaction before the statement runs;
// the statement runs in a query of the layout's own, so the host's item query keeps its SQL and
// its row, and Q_Pedidos stands where it stood.
TEST(FamiliaLintarro, TheOwnStatementRunsOverTheGridsOrdersAndLeavesTheHostsQueryAlone)
{
    for (const LayoutCertificado layout : { kGuiaOstravel, kCertificadoLintarroNorte }) {
        SCOPED_TRACE(layout == kGuiaOstravel ? "ostravel guide" : "lintarro norte certificate");
        CenaLintarro cena;
        // The third row is selected before the first, so orders 903 and 901 must be sent in the
        // order of selection and not in the order of the records.
        cena.form.selecionados = { 2, 0 };
        cena.form.pedidos.Open();
        // The second record is neither of the selected ones. Walking the selection ends on the
        // first record, so RecNo is 2 after the print only if the layout puts it back.
        cena.form.pedidos.SetRecNo(2);
        cena.form.itens.Open();
        // The host's query is moved off its first row, so reopening or rewinding it would show in
        // RecNo.
        cena.form.itens.Next();
        const QString sqlHost = cena.form.itens.SQL().Text();
        cena.imprime(layout);

        // The transcript is reduced to what the layout itself sends: the configuration and the
        // host's queries are dropped, and the long item statement is shortened to ITENS. Other
        // statements stay in the list, so an unexpected one fails the comparison.
        QStringList enviados;
        for (const QString& l : cena.server.transcript())
            if (!l.contains(QLatin1String("CONFIG_NORVA")) && !l.contains(QLatin1String("_TESTE"))
                && !l.contains(QLatin1String("ITENS_CERTIFICADO")))
                enviados << (l.contains(QLatin1String("COMPOSICAO_CERTIFICADO")) ? QStringLiteral("ITENS")
                                                                                 : l);
        // The DELETE clears key 0 first, otherwise orders left there by an earlier print would be
        // printed again. The COMMIT comes before ITENS, so the item statement reads a complete set
        // of orders.
        EXPECT_EQ(enviados,
            QStringList(
                { "START TRANSACTION", "SQL: DELETE NORVA.CLAUSULA_IN WHERE CHAVE = :Chave [Chave=Integer 0]",
                    "SQL: INSERT INTO NORVA.CLAUSULA_IN ( CHAVE , NUMERO ) VALUES ( :CHAVE , :DADOS ) "
                    "[CHAVE=Integer 0, "
                    "DADOS=Float 903]",
                    "SQL: INSERT INTO NORVA.CLAUSULA_IN ( CHAVE , NUMERO ) VALUES ( :CHAVE , :DADOS ) "
                    "[CHAVE=Integer 0, "
                    "DADOS=Float 901]",
                    "COMMIT", "ITENS" }));
        ASSERT_EQ(cena.itens().size(), 1u);
        // Both layouts run the variant that lists products by invoice, and they run it once; the
        // text is compared line by line.
        EXPECT_EQ(cena.itens()[0].sql.split(QLatin1Char('\n')), SqlItensPorNota());
        EXPECT_EQ(cena.form.pedidos.RecNo(), 2);
        EXPECT_EQ(cena.form.itens.SQL().Text(), sqlHost);
        EXPECT_TRUE(cena.form.itens.Active());
        EXPECT_EQ(cena.form.itens.RecNo(), 2);
    }
}

// The Lintarro guide prints from key 0 as the host filled it.
TEST(FamiliaLintarro, TheLintarroGuideReadsKeyZeroAsTheHostFilledIt)
{
    CenaLintarro lintarro;
    lintarro.imprime(kGuiaLintarro);
    // The pattern finds the DELETE, which has a parameter for the key. The item statement's
    // subquery is written with CHAVE=0 and does not match.
    EXPECT_TRUE(lintarro.server.statements(QStringLiteral("CLAUSULA_IN WHERE CHAVE = :Chave")).empty());
    ASSERT_EQ(lintarro.itens().size(), 1u);
    EXPECT_EQ(lintarro.itens()[0].sql.split(QLatin1Char('\n')), SqlItensAgrupados());
}

// The grouped statement's 77 lines, its per-invoice variant and the certificate's statement.
TEST(FamiliaLintarro, TheStatementsLines)
{
    const QStringList agrupado = SqlItensAgrupados();
    // Checked first because the positions used below count from 0 within these 77 lines: at(26) is
    // the 27th line and at(76) the last.
    ASSERT_EQ(agrupado.size(), 77);
    EXPECT_EQ(agrupado.first(), "SELECT TMP.*");
    EXPECT_EQ(agrupado.at(26), ", MIN(MIN(NOTA.NOTA_SAIDA)) OVER() NOTA_INI");
    EXPECT_EQ(
        agrupado.at(53), "AND PED.SEQUENCIAL_PEDIDO IN (SELECT NUMERO FROM NORVA.CLAUSULA_IN WHERE CHAVE=0)");
    EXPECT_EQ(agrupado.last(), ") TMP ORDER BY CODIGO_PRODUTO");

    // The variant: the grouped lines with the Part's changes, in the same order otherwise.
    QStringList esperado = agrupado;
    // The changes go from the last line up, so each position is still that of the grouped
    // statement when it is used; a change higher up would shift the lines below it. Sorting by
    // NOTAS first keeps an invoice's products together, which printing one document for each
    // invoice relies on.
    esperado.replace(76, ") TMP");
    esperado.insert(77, "ORDER BY NOTAS, CODIGO_PRODUTO");
    esperado.replace(72, ", PROD.SIF");
    esperado.insert(71, ", NOTA.NOTA_SAIDA");
    esperado.removeAt(58);
    esperado.remove(33, 4);
    // Three inserts at the same position end up in reverse: PROD.SIF stands first, then
    // PROD.CODIGO_PRODUTO, then PED.SEQUENCIAL_PEDIDO. They take the place of the four lines
    // removed just before.
    esperado.insert(33, ", PED.SEQUENCIAL_PEDIDO");
    esperado.insert(33, ", PROD.CODIGO_PRODUTO");
    esperado.insert(33, ", PROD.SIF");
    esperado.remove(26, 2);
    esperado.insert(26, ", NOTA.NOTA_SAIDA NOTAS");
    esperado.removeAt(1);
    EXPECT_EQ(SqlItensPorNota(), esperado);

    const QStringList certificado = SqlCertificadoPorNota();
    EXPECT_EQ(certificado.count(", PED.OBSERVACAO_CERTIFICADO"), 2); // selected and grouped
    EXPECT_LT(certificado.indexOf(", COUNT(*) OVER(PARTITION BY NOTAS) QTDE_ITEM_NOTA"),
        certificado.indexOf("FROM ("));
    // The per-invoice statement has 75 lines: 77, plus 1 for the ORDER BY and 1 for the grouped
    // NOTA_SAIDA, less 1, less 4 plus 3, less 2 plus 1, less 1. The certificate's has 78, the
    // three more being the observation twice and the count of an invoice's items once.
    EXPECT_EQ(certificado.size(), esperado.size() + 3);
}

// At an invoice change the finished invoice's block shows its own number, totals, transport,
// destination and seal, not those of the next invoice's first row.
TEST(FamiliaLintarro, TheFinishedInvoicesBlockShowsItsOwnValues)
{
    for (const LayoutCertificado layout : { kCertificadoOstravel, kGuiaOstravel }) {
        SCOPED_TRACE(layout == kGuiaOstravel ? "guide" : "certificate");
        CenaLintarro cena;
        // Products 1 to 3 belong to invoice 7001, so its totals are 1000.5 × 6 = 6003 and a
        // quantity of 6. The change is noticed on the first row of 7002, when the query already
        // stands on the next invoice; values read from it at that point would print 7002.
        cena.notas = { { 7001, 3, {} }, { 7002, 2, {} } };
        const std::vector<dotmatrix::Page>& p = cena.imprime(layout);
        ASSERT_GE(p.size(), 2u);
        EXPECT_EQ(celula(p[0], 24, 22, 10), "7001");
        EXPECT_EQ(celula(p[0], 24, 76, 15), "6.003,000");
        EXPECT_EQ(celula(p[0], 24, 97, 10), "6,00");
        EXPECT_EQ(celula(p[0], 29, 29, 30), "CAMINHAO PLACA: 7001");
        EXPECT_EQ(celula(p[0], 29, 86, 30), "DESTINO 7001");
        EXPECT_EQ(celula(p[0], 30, 86, 30), "LACRE 7001");
        EXPECT_TRUE(p[0].text(23).isEmpty()) << "no mark at an invoice change";
    }
    // The certificate's consignee and destination give way to "DIVERSOS" once the check finds
    // several; the guide never reads that decision.
    for (const LayoutCertificado layout : { kCertificadoOstravel, kGuiaOstravel }) {
        CenaLintarro cena;
        cena.notas = { { 7001, 3, {} }, { 7002, 2, {} } };
        // With two orders selected and references that no row matches, the certificate prints
        // DIVERSOS. The guide gets the same three values and must go on printing the finished
        // invoice's consignee and destination.
        cena.form.QuantidadeSelecionada = 2;
        cena.form.ConsignatarioReferencia = QStringLiteral("OUTRO");
        cena.form.DestinoReferencia = QStringLiteral("OUTRO");
        const std::vector<dotmatrix::Page>& p = cena.imprime(layout);
        const bool certificado = layout == kCertificadoOstravel;
        EXPECT_EQ(celula(p[0], 27, 86, 30), certificado ? "DIVERSOS" : "CLIENTE 7001");
        EXPECT_EQ(celula(p[0], 29, 86, 30), certificado ? "DIVERSOS" : "DESTINO 7001");
    }
}

// A sender equal to the plant's city (an installation setting) prints company 3's name and the
// fixed shipper; otherwise the edits or the first row's values, as each layout reads them.
TEST(FamiliaLintarro, TheSenderRuleOfThePlantsCity)
{
    struct Caso {
        const char* nome;
        LayoutCertificado layout;
        const char* cidade; // the setting; null: none
        const char* remetente;
        bool edits;
        bool transferencia;
        const char* esperadoRemetente;
        const char* esperadoEmbarcador;
    };
    // The Lintarro guide and the Ostravel certificate print the typed edits when the sender is
    // another one, while the Ostravel guide and the Lintarro certificate print the row's values
    // even with edits filled in. Transfer edits win over the match with the plant's city. An empty
    // setting matches nothing, not even an empty sender.
    const Caso casos[] = {
        { "lintarro guide, the plant's city", kGuiaLintarro, "CUIABA", "CUIABA", true, false,
            "FRIGORIFICO EMPRESA TRES", "FRIGORIFICO LINTARRO LTDA" },
        { "lintarro guide, another sender: the edits", kGuiaLintarro, "CUIABA", "VARZEA", true, false,
            "REMETENTE DIGITADO", "EMBARCADOR DIGITADO" },
        { "lintarro guide, blank edits: the row's", kGuiaLintarro, "CUIABA", "VARZEA", false, false, "VARZEA",
            "FRIGORIFICO NORVA" },
        { "lintarro guide, the transfer edits win", kGuiaLintarro, "CUIABA", "CUIABA", true, true,
            "REMETENTE TRANSFERENCIA", "EMBARCADOR TRANSFERENCIA" },
        { "lintarro guide, no setting never matches", kGuiaLintarro, nullptr, "", false, false, "",
            "FRIGORIFICO NORVA" },
        { "ostravel guide, another sender: the row's", kGuiaOstravel, "CUIABA", "VARZEA", true, false,
            "VARZEA", "FRIGORIFICO NORVA" },
        { "ostravel guide, the plant's city", kGuiaOstravel, "CUIABA", "CUIABA", true, false,
            "FRIGORIFICO EMPRESA TRES", "FRIGORIFICO LINTARRO LTDA" },
        { "ostravel certificate, the plant's city", kCertificadoOstravel, "CUIABA", "CUIABA", false, false,
            "FRIGORIFICO EMPRESA TRES", "FRIGORIFICO LINTARRO LTDA" },
        { "ostravel certificate, the edits", kCertificadoOstravel, "CUIABA", "VARZEA", true, false,
            "REMETENTE DIGITADO", "EMBARCADOR DIGITADO" },
        { "lintarro certificate, the plant's city", kCertificadoLintarro, "CUIABA", "CUIABA", true, false,
            "FRIGORIFICO EMPRESA TRES", "FRIGORIFICO LINTARRO LTDA" },
        { "lintarro certificate, another sender: the row's", kCertificadoLintarro, "CUIABA", "VARZEA", true,
            false, "VARZEA", "FRIGORIFICO NORVA" },
        { "lintarro certificate, the transfer edits win", kCertificadoLintarro, "CUIABA", "CUIABA", true,
            true, "REMETENTE TRANSFERENCIA", "EMBARCADOR TRANSFERENCIA" },
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // The Lintarro and the Ostravel layouts read the city from separate variables, so a case
        // must set the one its layout looks at.
        const char* variavel = c.layout == kGuiaLintarro || c.layout == kCertificadoLintarro
            ? "NORVA_LINTARRO_CIDADE_PLANTA"
            : "NORVA_OSTRAVEL_CIDADE_PLANTA";
        // The variable is set before the print. For a case without a setting it is made empty
        // instead of being left alone, so that a value in the environment of the test run cannot
        // decide the result.
        if (c.cidade)
            qputenv(variavel, c.cidade);
        else
            qputenv(variavel, "");
        CenaLintarro cena;
        cena.remetente = QString::fromLatin1(c.remetente);
        if (c.edits) {
            cena.form.remetente = QStringLiteral("REMETENTE DIGITADO");
            cena.form.embarcador = QStringLiteral("EMBARCADOR DIGITADO");
        } else {
            // Two blanks, not an empty text: an edit that holds only blanks must count as not
            // filled in.
            cena.form.remetente = QStringLiteral("  ");
        }
        cena.form.comTransferencia = c.transferencia;
        cena.form.transferencia[3] = QStringLiteral("REMETENTE TRANSFERENCIA");
        cena.form.transferencia[4] = QStringLiteral("EMBARCADOR TRANSFERENCIA");
        const std::vector<dotmatrix::Page>& p = cena.imprime(c.layout);
        // The environment belongs to the whole process; a variable left set would reach the cases
        // and tests that follow.
        qunsetenv(variavel);
        const bool certificado = c.layout == kCertificadoOstravel || c.layout == kCertificadoLintarro;
        EXPECT_EQ(celula(p.back(), certificado ? 26 : 29, certificado ? 86 : 84, 40), c.esperadoRemetente);
        EXPECT_EQ(celula(p.back(), certificado ? 28 : 32, 86, 40), c.esperadoEmbarcador);
        const std::vector<LogEntry> empresa
            = cena.server.statements(QStringLiteral("from norva_fis\\.empresa"));
        // Company 3's name is queried once when the sender matches, also in the transfer cases,
        // where the transfer edits are printed in its place. In the other cases the statement must
        // not be sent. The QByteArray makes == compare the text; two plain char pointers would
        // compare addresses.
        if (QByteArray(c.esperadoRemetente) == "FRIGORIFICO EMPRESA TRES" || c.transferencia) {
            ASSERT_EQ(empresa.size(), 1u);
            EXPECT_EQ(empresa[0].line(),
                "SQL: Select Razao_Social from norva_fis.empresa where codigo_empresa = :EMPRESA "
                "[EMPRESA=Integer 3]");
        } else {
            EXPECT_TRUE(empresa.empty());
        }
    }
}

// The memo's fill is worked on a copy: the form's memo keeps its text and a second print on the
// same form prints the same pages.
TEST(FamiliaLintarro, ASecondPrintFindsTheMemoAsItWas)
{
    for (const LayoutCertificado layout : { kGuiaOstravel, kGuiaLintarroNorte }) {
        SCOPED_TRACE(layout == kGuiaOstravel ? "ostravel guide" : "lintarro norte guide");
        CenaLintarro cena;
        cena.notas = { { 7001, 3, {} }, { 7002, 2, {} } };
        cena.memo.texto = textoDe(100);
        // This is a copy and not a reference, because the second print works on the same printer,
        // and a reference would then show that print's pages on both sides of the comparison.
        const std::vector<dotmatrix::Page> primeira = cena.imprime(layout);
        EXPECT_EQ(cena.memo.texto, textoDe(100));
        cena.form.impressora2.Abrir();
        const std::vector<dotmatrix::Page>& segunda = cena.imprime(layout);
        // A fill added to the form's memo by the first print would lengthen the second, so the
        // page count is checked before the lines are compared one by one.
        ASSERT_EQ(segunda.size(), primeira.size());
        for (std::size_t i = 0; i < primeira.size(); ++i)
            for (int l = 1; l <= 40; ++l)
                EXPECT_EQ(segunda[i].text(l), primeira[i].text(l)) << "página " << i + 1 << ", linha " << l;
        EXPECT_EQ(cena.memo.texto, textoDe(100));
    }
}

// The Lintarro certificate cuts its observation from the memo's trimmed text, so that no
// character of the first 378 is lost.
TEST(FamiliaLintarro, TheLintarroCertificateSlicesTheTrimmedMemo)
{
    struct Caso {
        QString memo;
        QStringList linhas;
    };
    const QString a120(120, u'a');
    // In the first case, cutting before trimming would leave 116 letters on the first line and 4
    // on the next, as ten of its 126 places would go to blanks. In the second, 252 + 1 characters
    // must bring the single "c" on a third line. In the third, the CR LF after exactly 126
    // characters must not leave a blank line or a blank in front of "fim".
    const Caso casos[] = {
        { QString(10, u' ') + a120, { a120 } },
        { QString(252, u'b') + u'c', { QString(126, u'b'), QString(126, u'b'), QStringLiteral("c") } },
        { QString(126, u'd') + QStringLiteral("\r\nfim"), { QString(126, u'd'), QStringLiteral("fim") } },
    };
    for (const Caso& c : casos) {
        CenaLintarro cena;
        cena.memo.texto = c.memo;
        const std::vector<dotmatrix::Page>& p = cena.imprime(kCertificadoLintarro);
        QStringList linhas;
        for (int l = 15; l <= 22 && !p[0].text(l).isEmpty(); ++l)
            linhas << p[0].text(l).mid(8);
        // The lines are 126 characters wide although the memo wraps at 60, which shows that the
        // cut does not follow the memo's own lines.
        EXPECT_EQ(linhas, c.linhas);
    }
}

// Golden dumps, read by eye: the Lintarro guide over two pages with its observation block, the
// Ostravel guide and certificate with two invoices, the second longer than a page.
TEST(FamiliaLintarro, GoldenPages)
{
    struct Caso {
        const char* golden;
        LayoutCertificado layout;
        std::vector<Nota> notas;
        int memo;
    };
    // Where a case spans several pages, the counts pass the layout's page by little: 16 products
    // on the Ostravel guide's 15 lines, 13 on the 12 lines of the two certificates. The case
    // without invoices brings no row at all and still has its own dump.
    const Caso casos[] = {
        { "guia-lintarro.txt", kGuiaLintarro, { { 7001, 20, {} } }, 100 },
        { "guia-ostravel.txt", kGuiaOstravel, { { 7001, 3, {} }, { 7002, 16, {} } }, 100 },
        { "certificado-ostravel.txt", kCertificadoOstravel, { { 7001, 3, textoDe(150) }, { 7002, 13, {} } },
            20 },
        { "guia-ostravel-vazia.txt", kGuiaOstravel, {}, 0 },
        { "certificado-lintarro.txt", kCertificadoLintarro, { { 7001, 13, {} } }, 200 },
        { "certificado-lintarro-norte.txt", kCertificadoLintarroNorte, { { 7001, 3, {} }, { 7002, 12, {} } },
            100 },
        { "guia-lintarro-norte.txt", kGuiaLintarroNorte, { { 7001, 12, {} } }, 100 },
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.golden);
        CenaLintarro cena;
        cena.notas = c.notas;
        // Set for the dumps only; in the other tests the origin stays empty.
        cena.origem = QStringLiteral("NORVA MATRIZ");
        cena.memo.texto = c.memo > 0 ? textoDe(c.memo) : QString();
        cena.imprime(c.layout);
        EXPECT_TRUE(test::matchesDumpGolden(
            cena.documento(), QStringLiteral(NORVA_TEST_DATA "/") + QString::fromLatin1(c.golden)));
    }
}

} // namespace
