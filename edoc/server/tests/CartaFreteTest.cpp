/*
 * Prints freight letters from the trip tab and checks which are printed, which are asked about and
 * which leave a print record. A test describes its CT-e in cartas, and the scripted queries build
 * their rows from that list at call time. The form writes its selections into numbered key lists
 * in the database; chave() rebuilds those lists from the statement log, and the handlers filter by
 * them, so the rows follow what the form really sent. Printed documents are kept as plain text,
 * and expected dialogs must be queued before imprime().
 */
#include <set>

#include <QRegularExpression>

#include "edoc/server/U_eDoc.h"
#include "edoc/server/tests/CenarioGerenciador.h"
#include "platform/core/Abort.h"
#include "platform/db/Field.h"
#include "platform/report/Document.h"
#include "platform/report/Output.h"
#include "platform/ui/Application.h"
#include "platform/ui/ScriptedHost.h"

#include <gtest/gtest.h>

namespace {

using db::FieldType;
using db::scripted::Answer;

class ImpressoraGravada : public report::PrintHost {
public:
    // Accepts the print dialog at once, so printing goes ahead without a person.
    bool askPrinter(report::PrintJob&, int) override { return true; }
    void print(const report::Document& document, const report::PrintJob&) override
    {
        // One entry per document, however many pages or letters it holds; the tests therefore
        // count documents by the size of the list and letters by the text inside.
        impressos << report::textLines(document).join(u'\n');
    }
    QStringList printerNames() const override { return {}; }
    QStringList impressos;
};

QVariant parametro(const db::scripted::LogEntry& e, const QString& nome)
{
    for (const auto& p : e.params)
        if (p.name.compare(nome, Qt::CaseInsensitive) == 0)
            return p.value;
    // A missing parameter fails the test but returns an empty QVariant, which converts to 0 or an
    // empty string, so the caller keeps running.
    ADD_FAILURE() << "no parameter " << nome.toStdString();
    return {};
}

// One CT-e together with its letter, the source of every scripted row. The last two fields have
// defaults, so most tests leave them out of the braces.
struct Carta {
    int cte;
    int numeroCTe;
    QString situacao;
    // The tests use 1 for normal emission and 5 for contingency; with situation "D", the first is
    // refused and the second is printed.
    int forma;
    // The printed letter number is this value plus 9000, so 11 shows up as 9011 in documents and
    // questions, while the print record carries the plain 11.
    int sequencial; // the letter
    bool impressa;
    bool temNotaEntrada = false;
    QString ciot = {};
};

// A trip's CT-e, each with its freight letter, ticked on the trip tab.
class CartaFrete : public ::testing::Test, public test::CenarioGerenciador {
protected:
    ui::ScriptedHost host;
    ImpressoraGravada impressora;
    // Declared after impressora because it refers to it: members are destroyed in reverse order,
    // so the registration ends before the recorder goes away.
    report::ScopedPrintHost usaImpressora { impressora };
    std::vector<Carta> cartas;
    // Decides whether the PRG #2873 query returns a row, that is, whether the user is on the
    // second-copy list.
    bool usuarioSegundaVia = true;
    int retirarCabecalho = 0;
    // Created by a member initialiser, hence before the constructor body adds its handlers;
    // building the form cannot count on any of the answers registered there.
    TF_eDoc* f = new TF_eDoc();

    CartaFrete()
    {
        host.onFailure = [](const QString& m) { ADD_FAILURE() << m.toStdString(); };
        server.addResult("SELECT SYSDATE FROM DUAL", { { "SYSDATE", FieldType::DateTime } },
            { { QDateTime(QDate(2025, 6, 2), QTime(10, 30)) } });
        // A fixed sequence value that the first test expects to find again as the id of the print
        // record.
        server.addResult(
            "SQ_CTE_CARTA_FRETE_EMISSAO.NEXTVAL", { { "SEQUENCIAL", FieldType::Float } }, { { 77.0 } });
        server.addAffected("PRG #2872\\*", 1);
        server.addAffected("PRG #2875\\*", 1);
        // Returns every entry of cartas as ticked, so a test chooses its selection by what it puts
        // in the list.
        server.addHandler("FROM VIAGEM_TESTE", [this](db::scripted::Call&) {
            std::vector<std::vector<QVariant>> r;
            for (const Carta& c : cartas)
                r.push_back({ 1, double(c.cte), c.numeroCTe });
            return Answer::result({ { "SEL", FieldType::Integer }, { "ID_CTE", FieldType::Float },
                                      { "NUMERO_DOCUMENTO", FieldType::Integer } },
                r);
        });
        server.addHandler("PRG #2602\\*", [this](db::scripted::Call&) {
            // Key list 1 holds the CT-e that the form selected. Rows come back only for those, so
            // a form that failed to store its selection would get an empty result.
            const std::set<int> sel = chave(1);
            std::vector<std::vector<QVariant>> r;
            for (const Carta& c : cartas)
                if (sel.count(c.cte))
                    r.push_back(
                        { double(c.cte), c.numeroCTe, c.situacao, c.forma, c.impressa ? 1 : 0, 555.0 });
            return Answer::result(
                { { "ID_CTE", FieldType::Float }, { "NUMERO_DOCUMENTO", FieldType::Integer },
                    { "SITUACAO", FieldType::String }, { "FORMA_EMISSAO", FieldType::Integer },
                    { "IMPRESSA", FieldType::Integer }, { "EMITENTE_ID_ENTIDADE", FieldType::Float } },
                r);
        });
        server.addHandler("PRG #2871\\*", [this](db::scripted::Call& c) {
            const std::set<int> sel = chave(1);
            // The statement names a second list through its CHAVE parameter: 6 for first prints, 5
            // for reprints. A letter is returned only when its CT-e is in that list and in the
            // selection.
            const std::set<int> lista = chave(c.value(QStringLiteral("CHAVE")).toInt());
            std::vector<std::vector<QVariant>> r;
            for (const Carta& k : cartas)
                if (sel.count(k.cte) && lista.count(k.cte))
                    r.push_back({ double(k.sequencial), double(k.cte), k.numeroCTe,
                        double(k.sequencial + 9000), k.ciot, 5000.0, 100.0, 50.0, 1000.0, 80.0, 30.0, 20.0,
                        70.0, QStringLiteral("Frigorífico Exemplo"), QStringLiteral("ANA"),
                        QStringLiteral("11222333000181"), QStringLiteral("123456"),
                        QStringLiteral("Rua A, 10"), QStringLiteral("01000-000 - São Paulo - SP"),
                        QDateTime(QDate(2025, 6, 1), QTime(8, 0)), QStringLiteral("João Motorista"),
                        QStringLiteral("ABC1D23"), QStringLiteral("Transportes Terceiro"), 5000.0, 24000.0,
                        0.5 });
            // Columns pair with the values above by position, so a column added or moved here
            // needs the same change in the row.
            return Answer::result(
                { { "SEQUENCIAL_CARTA_FRETE", FieldType::Float }, { "ID_CTE", FieldType::Float },
                    { "NUMERO_DOCUMENTO", FieldType::Integer }, { "NUMERO_CARTA_FRETE", FieldType::Float },
                    { "REGISTRO_CIOT", FieldType::String }, { "TOTAL_SUBCONTRATACAO", FieldType::Float },
                    { "VALOR_INSS", FieldType::Float }, { "VALOR_SISTSENAT", FieldType::Float },
                    { "SUBCONTRATADO_ADIANTAMENTO", FieldType::Float }, { "VALOR_PEDAGIO", FieldType::Float },
                    { "VALOR_IRRF", FieldType::Float }, { "VALOR_SEGURO", FieldType::Float },
                    { "OUTROS_DESCONTOS", FieldType::Float }, { "EMITENTE_RAZAO_SOCIAL", FieldType::String },
                    { "FUNCIONARIO", FieldType::String }, { "EMITENTE_CNPJ", FieldType::String },
                    { "EMITENTE_INSCRICAO_ESTADUAL", FieldType::String },
                    { "EMITENTE_LOGRADOURO_COMPLETO", FieldType::String },
                    { "EMITENTE_CEP_COMPLETO", FieldType::String }, { "DATA_EMISSAO", FieldType::DateTime },
                    { "MOTORISTA_NOME", FieldType::String }, { "NUMERO_PLACA1", FieldType::String },
                    { "SUBCONTRATADO_NOME", FieldType::String }, { "VALOR_COMBINADO", FieldType::Float },
                    { "QUANTIDADE_ENTREGUE", FieldType::Float },
                    { "PERCENTUAL_TOLERANCIA", FieldType::Float } },
                r);
        });
        // Being listed is told by the presence of a row, not by its value: an empty result means
        // the user is outside the list.
        server.addHandler("PRG #2873\\*", [this](db::scripted::Call& c) {
            EXPECT_EQ(c.value(QStringLiteral("USUARIO")).toString(), QStringLiteral("FATURAMENTO01"));
            std::vector<std::vector<QVariant>> r;
            if (usuarioSegundaVia)
                r.push_back({ 1 });
            return Answer::result({ { "LISTADO", FieldType::Integer } }, r);
        });
        server.addHandler("PRG #2874\\*", [this](db::scripted::Call& c) {
            // 555 is the issuer id returned by PRG #2602, so this checks that the form carries it
            // from that row into the carrier's parameter query.
            EXPECT_EQ(c.value(QStringLiteral("EMITENTE")).toDouble(), 555.0);
            return Answer::result({ { "RETIRAR_CABECALHO_CARTA_FRETE", FieldType::Integer } },
                std::vector<std::vector<QVariant>> { { retirarCabecalho } });
        });
        // Looks up by letter number, not by CT-e, and returns a row only if that letter already
        // has an incoming invoice.
        server.addHandler("PRG #2876\\*", [this](db::scripted::Call& c) {
            std::vector<std::vector<QVariant>> r;
            for (const Carta& k : cartas)
                if (k.sequencial == c.value(QStringLiteral("SEQUENCIAL_CARTA_FRETE")).toInt()
                    && k.temNotaEntrada)
                    r.push_back({ 1 });
            return Answer::result({ { "EXISTE", FieldType::Integer } }, r);
        });
    }
    ~CartaFrete() override { ui::application().freeOwned(); }

    // A key list as the statements sent so far left it.
    std::set<int> chave(int n) const
    {
        // Captures the id stored under key n. The comma after the number keeps key 1 from matching
        // key 10 or above. The delete statement spells the parameter "Chave" and the insert spells
        // it "CHAVE", and both comparisons are case sensitive.
        const QRegularExpression insercao(QStringLiteral("\\[CHAVE=Integer %1, DADOS=\\w+ (\\d+)").arg(n));
        std::set<int> ids;
        // Replays the log in order: a delete for the key empties the set and each insert adds an
        // id. After delete 6, insert 8201 and insert 8204, chave(6) is {8201, 8204}. Clearing the
        // server log also clears what this can see.
        for (const auto& e : server.statements("CLAUSULA_IN")) {
            const QString l = e.line();
            if (l.startsWith(QLatin1String("SQL: DELETE"))
                && l.endsWith(QStringLiteral("[Chave=Integer %1]").arg(n)))
                ids.clear();
            else if (const auto m = insercao.match(l); m.hasMatch())
                ids.insert(m.captured(1).toInt());
        }
        return ids;
    }

    void imprime()
    {
        // Leaves the trip tab as the single visible one among these and makes it active, so that
        // the print works on the trip's CT-e.
        for (ui::TabSheet* a : { &f->TabSheetNFe, &f->TabSheetCTe, &f->TabSheetOrdemCompra,
                 &f->TabSheetRomaneio, &f->TabSheetDFe, &f->TabSheetMDFe, &f->TabSheetNFSe })
            a->SetTabVisible(false);
        f->TabSheetViagem.SetTabVisible(true);
        f->PageControl1.SetActivePage(&f->TabSheetViagem);
        f->Q_Viagem.SQL().Assign({ QStringLiteral("SELECT * FROM VIAGEM_TESTE") });
        // Tests call this more than once on the same form; closing and reopening fetches rows from
        // the current cartas instead of keeping the earlier ones.
        f->Q_Viagem.Close();
        f->Q_Viagem.Open();
        f->imprimeCartaFrete(true);
    }

    // The letters a print record was written for, in order.
    std::vector<double> registros() const
    {
        std::vector<double> r;
        // Adds up all records since the log was last cleared, so a test that prints in several
        // rounds must clear it to count one round.
        for (const auto& e : server.statements("PRG #2872"))
            r.push_back(parametro(e, QStringLiteral("ID_CTE_CARTA_FRETE")).toDouble());
        return r;
    }

    // The placeholder takes the printed letter number, or several joined by a comma when more than
    // one letter is reprinted.
    static constexpr const char* kPergunta = "Carta Frete  Nº [%1] já impressa.\rDeseja reimprimir?";
};

// One selection: a letter never printed goes out with its record, one printed before goes to the
// reprint control (kept a draft here); a CT-e in typing under normal emission is named and skipped,
// one in contingency has its letter before the authorisation.
TEST_F(CartaFrete, FirstPrintRecordsAndReprintGoesThroughTheControl)
{
    // The four entries cover the four ways: 8201 is new, 8202 was printed before, 8203 is refused,
    // and 8204 is in contingency. So list 6 ends with 8201 and 8204, list 5 with 8202, and 8203 is
    // in neither.
    cartas = { { 8201, 311, QStringLiteral("A"), 1, 11, false },
        { 8202, 312, QStringLiteral("A"), 1, 12, true }, { 8203, 313, QStringLiteral("D"), 1, 13, false },
        { 8204, 314, QStringLiteral("D"), 5, 14, false } };
    host.expectMessage(QStringLiteral("O CT-e 313 Não esta com situação Autorizada! Por favor Verifique."),
        ui::mrOk, ui::mtWarning);
    host.expectCheckBox(QString::fromUtf8(kPergunta).arg(9012), ui::mrYes);
    imprime();
    EXPECT_TRUE(host.pending().isEmpty());
    EXPECT_EQ(host.shown().back().caption, QStringLiteral("Reimpressão de Carta frete"));
    EXPECT_EQ(chave(6), (std::set<int> { 8201, 8204 }));
    EXPECT_EQ(chave(5), (std::set<int> { 8202 }));
    EXPECT_EQ(registros(), (std::vector<double> { 11, 14 })) << "a draft reprint keeps no record";
    const auto registro = server.statements("PRG #2872");
    ASSERT_FALSE(registro.empty());
    EXPECT_EQ(
        parametro(registro.front(), QStringLiteral("USUARIO")).toString(), QStringLiteral("FATURAMENTO01"));
    EXPECT_EQ(parametro(registro.front(), QStringLiteral("DATA")).toDateTime(),
        QDateTime(QDate(2025, 6, 2), QTime(10, 30)));
    EXPECT_EQ(parametro(registro.front(), QStringLiteral("ID_CTE_CARTA_FRETE_EMISSAO")).toDouble(), 77.0);

    // First prints and reprints go out as separate documents: letters 11 and 14 share the first,
    // and letter 12 is alone in the second.
    ASSERT_EQ(impressora.impressos.size(), 2);
    const QString primeira = impressora.impressos.at(0);
    EXPECT_TRUE(primeira.contains(QStringLiteral("9011")));
    EXPECT_TRUE(primeira.contains(QStringLiteral("9014")));
    EXPECT_FALSE(primeira.contains(QStringLiteral("Sem Valor")));
    EXPECT_EQ(primeira.count(QStringLiteral("ADIANTAMENTO DE FRETE")), 2) << "a page per letter";
    const QString reimpressa = impressora.impressos.at(1);
    EXPECT_TRUE(reimpressa.contains(QStringLiteral("9012")));
    // The draft mark appears three times for a single letter.
    EXPECT_EQ(reimpressa.count(QStringLiteral("Sem Valor")), 3);
    EXPECT_TRUE(f->btnImprime.Enabled()) << "the buttons come back";

    // A letter printed for the first time after that draft carries no "Sem Valor".
    impressora.impressos.clear();
    // Uses the same form again, so a draft setting left over from the reprint would show up in
    // this document.
    cartas = { { 8205, 315, QStringLiteral("A"), 1, 15, false } };
    imprime();
    ASSERT_EQ(impressora.impressos.size(), 1);
    EXPECT_FALSE(impressora.impressos.first().contains(QStringLiteral("Sem Valor")));
}

// The reprint by who asks: outside the second-copy list always a draft without a question nor a
// record; a listed user clearing "Modo Rascunho." a clean copy and one more record; No, nothing.
TEST_F(CartaFrete, ReprintFollowsTheUserAndTheDraftBox)
{
    const struct {
        const char* nome;
        bool listado;
        // The first case uses -1 as a filler, since no question is queued for a user outside the
        // list and the answer is never read.
        int resposta;
        bool rascunho;
        int impressos;
        bool semValor;
        std::size_t registros;
    } casos[] = {
        { "outside the list", false, -1, true, 1, true, 0 },
        { "listed, clean copy", true, ui::mrYes, false, 1, false, 1 },
        { "listed, no", true, ui::mrNo, true, 0, false, 0 },
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        // Without this, the record written by the clean copy case would still be counted in the
        // case after it.
        server.clearLog();
        impressora.impressos.clear();
        usuarioSegundaVia = c.listado;
        cartas = { { 8202, 312, QStringLiteral("A"), 1, 12, true } };
        if (c.listado)
            host.expectCheckBox(QString::fromUtf8(kPergunta).arg(9012), c.resposta, c.rascunho);
        imprime();
        EXPECT_TRUE(host.pending().isEmpty());
        EXPECT_EQ(registros().size(), c.registros);
        ASSERT_EQ(impressora.impressos.size(), c.impressos);
        // The refused reprint leaves the list empty, and first() must not be called on an empty
        // list.
        if (c.impressos) {
            EXPECT_EQ(impressora.impressos.first().contains(QStringLiteral("Sem Valor")), c.semValor);
        }
    }
}

// The letter's texts: the CIOT notice and contract label, the balance taking every deduction the
// letter prints, and the header taken away by the carrier's parameter for a letter without CIOT.
TEST_F(CartaFrete, NoticeBalanceAndHeaderFollowTheCiotAndTheCarrier)
{
    cartas = { { 8201, 311, QStringLiteral("A"), 1, 11, false, false, QStringLiteral("123456789012") } };
    imprime();
    ASSERT_EQ(impressora.impressos.size(), 1);
    QString pagina = impressora.impressos.first();
    EXPECT_EQ(pagina.count(QStringLiteral("REGISTRO NO CIOT: 123456789012")), 3);
    EXPECT_TRUE(pagina.contains(QStringLiteral("CONTRATO DE TRANSPORTES")));
    EXPECT_TRUE(pagina.contains(QStringLiteral("RODOVIÁRIO DE BENS")));
    // 5000 - 100 INSS - 50 SEST/SENAT - 1000 advance - 80 toll - 30 income tax - 20 insurance - 70 others.
    EXPECT_EQ(pagina.count(QStringLiteral("3.650,00")), 3);

    impressora.impressos.clear();
    // Both conditions are needed for the header to go: the carrier's parameter is set here, and
    // the letter below has no CIOT because the field keeps its empty default.
    retirarCabecalho = 1;
    cartas = { { 8201, 311, QStringLiteral("A"), 1, 15, false } };
    imprime();
    ASSERT_EQ(impressora.impressos.size(), 1);
    pagina = impressora.impressos.first();
    EXPECT_TRUE(pagina.contains(QStringLiteral("NÃO VALE PARA RECEBIMENTO DE FRETE")));
    EXPECT_TRUE(pagina.contains(QStringLiteral("EM ATÉ 10 DIAS DA EMISSÃO")));
    EXPECT_FALSE(pagina.contains(QStringLiteral("Frigorífico Exemplo")));
    EXPECT_FALSE(pagina.contains(QStringLiteral("CARTA FRETE")));
    EXPECT_FALSE(pagina.contains(QStringLiteral("ADIANTAMENTO DE FRETE")));

    // The next carrier keeps its header again.
    impressora.impressos.clear();
    retirarCabecalho = 0;
    // Prints the same letter as before; only the parameter has changed, so the header's return
    // shows that its removal was not kept in the form.
    imprime();
    ASSERT_EQ(impressora.impressos.size(), 1);
    EXPECT_TRUE(impressora.impressos.first().contains(QStringLiteral("Frigorífico Exemplo")));
    EXPECT_TRUE(impressora.impressos.first().contains(QStringLiteral("CARTA FRETE")));
}

// After the documents dialog: an incoming invoice for every new letter, and for a reprinted one only
// when it has none.
TEST_F(CartaFrete, IncomingInvoicesForNewLettersAndReprintsWithoutOne)
{
    cartas = { { 8201, 311, QStringLiteral("A"), 1, 11, false },
        { 8202, 312, QStringLiteral("A"), 1, 12, true, true },
        { 8203, 313, QStringLiteral("A"), 1, 13, true, false } };
    // Letters 12 and 13 are both reprints and share one question, with their numbers joined.
    host.expectCheckBox(QString::fromUtf8(kPergunta).arg(QStringLiteral("9012, 9013")), ui::mrYes);
    imprime();
    // Runs after the print, when the letters have already been split into new and reprinted. Of
    // the three, 8202 is left out because it is a reprint that already has its invoice.
    f->geraNotaEntradaCartaFrete();
    std::vector<double> geradas;
    for (const auto& e : server.statements("PRG #2875"))
        geradas.push_back(parametro(e, QStringLiteral("ID_CTE")).toDouble());
    EXPECT_EQ(geradas, (std::vector<double> { 8201, 8203 }));
}

// The list of CT-e stays empty, so the trip query opens without rows. The refusal must reach the
// caller as an abort, print nothing and still leave the print button enabled.
TEST_F(CartaFrete, NothingTickedIsRefused)
{
    host.expectMessage(
        QStringLiteral("Nenhum Documento Selecionado para ser Impresso!"), ui::mrOk, ui::mtWarning);
    EXPECT_THROW(imprime(), ui::Abort);
    EXPECT_TRUE(impressora.impressos.isEmpty());
    EXPECT_TRUE(f->btnImprime.Enabled());
}

} // namespace
