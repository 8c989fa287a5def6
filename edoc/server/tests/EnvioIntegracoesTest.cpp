/*
 * Checks how the form's integration steps run around an NF-e transmission, first as pure rules
 * checked against tables and then on a form whose database and services are scripted. The fixture
 * keeps the data as plain fields, its statement handlers read those fields at the moment of each
 * query, and its service stubs append what they were called with to one list. A test therefore
 * sets fields, opens the load tab through abreEnvio, runs a step or a whole send, and compares
 * that list, the progress log and the invoice statuses. Statuses are live state: the transmission
 * stub writes "A", the scripted statement PRG #2181 writes "P", and the queries that follow see
 * the change.
 */
#include <algorithm>
#include <map>
#include <set>

#include <QRegularExpression>

#include "edoc/server/U_eDoc_RegrasIntegracoes.h"
#include "edoc/server/tests/CenarioRomaneio.h"
#include "edoc/slips/U_EdocImpressaoBoleto.h"
#include "platform/core/ModuleError.h"

namespace {

using namespace test;
using text::Decimal;

// The parse result is dereferenced unchecked, so the text must be a plain number with a decimal
// point, such as "1530.25".
Decimal dec(const char* texto)
{
    return *Decimal::fromPlainText(QString::fromLatin1(texto));
}

// The rules of the steps, each as a table.
TEST(RegrasIntegracoes, SupplierPayInvoicesAuthorisedNotesAndFsdaOnlyByItsAnalysisType)
{
    // Status "A" is invoiced whatever the other two values are, and "D" is not. "P" passes only
    // with emission mode 5 and the flag at 1 together: { "P", 1, 1 } and { "P", 5, 0 } each hold
    // one of the two and are refused.
    const struct {
        const char* situacao;
        int forma;
        int fsda;
        bool fatura;
    } casos[] = {
        { "A", 1, 0, true },
        { "P", 1, 1, false },
        { "D", 1, 0, false },
        { "A", 5, 0, true },
        { "P", 5, 0, false },
        { "P", 5, 1, true },
        { "A", 5, 1, true },
    };
    // The streamed values name the failing row, since the rows all share one assertion.
    for (const auto& c : casos)
        EXPECT_EQ(notaFaturavelSupplierPay(QString::fromLatin1(c.situacao), c.forma, c.fsda), c.fatura)
            << c.situacao << " " << c.forma << " " << c.fsda;
}

// An empty text from avaliaPreAutorizacaoCartao means the invoice is covered; otherwise the result
// is the refusal, word for word as the clerk reads it.
TEST(RegrasIntegracoes, APreAuthorisationCoversTheInvoiceOnlyWhileValidPaidOrAuthorisedAndEnough)
{
    // The moment is passed in as an argument, so the expiry rows don't depend on the machine's
    // clock.
    const QDateTime agora(QDate(2024, 5, 20), QTime(10, 0));
    const QDateTime futuro = agora.addDays(3);
    // The arguments follow the reading order of the table, while the structure takes the amount
    // before the status, so the two orders must not be mixed up when a field is added.
    const auto pre = [](bool existe, QDateTime vigencia, int status, const char* descricao, Decimal valor) {
        return TPreAutorizacaoCartao { existe, vigencia, valor, status, QString::fromUtf8(descricao) };
    };
    // A missing pre-authorisation and one past its validity give the same text, which is why two
    // rows share it.
    const QString expirou = QStringLiteral("A Pré Autorização do Cartão de Crédito do Pedido 7001 expirou!");
    // The rows mark the limits: an amount equal to the total (1530.25 against 1530.25) still
    // covers it, and a validity one second in the past has expired. Statuses 7 and 2 are accepted,
    // while 3 is refused with its description in brackets. The last row also fixes the number
    // format, as 1234567.8 must read 1.234.567,80.
    const struct {
        TPreAutorizacaoCartao autorizacao;
        Decimal total;
        QString recusa;
    } casos[] = {
        { pre(true, futuro, 7, "Autorizado", dec("1530.25")), dec("1530.25"), QString() },
        { pre(true, futuro, 2, "Pago", dec("2000")), dec("1530.25"), QString() },
        { pre(false, {}, 0, "", Decimal()), dec("10"), expirou },
        { pre(true, agora.addSecs(-1), 7, "Autorizado", dec("2000")), dec("10"), expirou },
        { pre(true, futuro, 3, "Negado", dec("2000")), dec("10"),
            QStringLiteral(
                "A Pré Autorização do Cartão de Crédito do Pedido 7001 está com status (Negado)") },
        { pre(true, futuro, 7, "Autorizado", dec("1530.24")), dec("1234567.8"),
            QStringLiteral(
                "O Valor da Nota Fiscal (1.234.567,80) ultrapassa o valor Pré Autorizado no Cartão de "
                "Crédito (1.530,24)") },
    };
    for (const auto& c : casos)
        EXPECT_EQ(
            avaliaPreAutorizacaoCartao(c.autorizacao, agora, c.total, QStringLiteral("7001")), c.recusa);
}

// The status rule has three outcomes: true sends the load, false leaves it alone, and no value
// means the text is not a monitoring status. The last case becomes an error line in the test that
// goes load by load.
TEST(RegrasIntegracoes, MonitoringStatusAndLayoutsOfTheTripForm)
{
    EXPECT_EQ(statusMonitoramentoEnvia(QStringLiteral("P")), std::optional<bool>(true));
    EXPECT_EQ(statusMonitoramentoEnvia(QStringLiteral("0")), std::optional<bool>(true));
    EXPECT_EQ(statusMonitoramentoEnvia(QStringLiteral("1")), std::optional<bool>(false));
    EXPECT_EQ(statusMonitoramentoEnvia(QStringLiteral("A")), std::nullopt);
    EXPECT_TRUE(layoutFormularioMonitoramento(QStringLiteral("A")));
    EXPECT_TRUE(layoutFormularioMonitoramento(QStringLiteral("T")));
    EXPECT_FALSE(layoutFormularioMonitoramento(QStringLiteral("R")));
    EXPECT_FALSE(layoutFormularioMonitoramento(QStringLiteral("P")));
    // A remittance type of nothing but blanks counts as "SM", the type that leads to the slip
    // dialog.
    EXPECT_EQ(tipoRemessaBoleto(QStringLiteral("  ")), QStringLiteral("SM"));
}

// The transmission stands in as one log line, each invoice sent authorised.
class FormIntegracoes : public TF_eDoc {
public:
    // Ids in the order they were transmitted, so a test can tell an invoice that was held back
    // from one that was sent and then changed status.
    std::vector<int> transmitidas;
    // Has to be set before a send reaches the transmission, because calling an empty std::function
    // throws. abreEnvio sets it.
    std::function<void(int)> autoriza;
    // Overrides the real transmission, so the steps before and after it run unchanged with no
    // network. It walks the selection it is handed, which means an invoice dropped by an earlier
    // step doesn't appear here.
    void enviarLoteNFe(db::Query& selecao, TRetornoManager&) override
    {
        // This line marks the transmission in the progress log; the tests place the other steps
        // before or after it by comparing line positions.
        exibirLog(QStringLiteral("LOTE"), ui::clBlack);
        for (selecao.First(); !selecao.Eof(); selecao.Next()) {
            transmitidas.push_back(selecao.FieldByName(QStringLiteral("ID_NOTA_FISCAL"))->AsInteger());
            autoriza(transmitidas.back());
        }
    }
};

// A receivable title with the outgoing note it belongs to. A bank number of "." stands for one not
// yet generated; the GERANOSSONUMERO handler replaces it.
struct Titulo {
    int id;
    int notaSaida;
    QString nossoNumero;
};

// Holds the scripted world of the tests. Handlers capture this and read the fields when a
// statement runs, so a field may be changed between two sends without registering anything again.
class EnvioIntegracoes : public RomaneioGerenciador {
protected:
    // The same object as the inherited f, kept under its own type so that the recorded
    // transmissions can be reached.
    FormIntegracoes* g = new FormIntegracoes();
    std::map<int, QString> situacao; // by NF-e id; "D" otherwise
    // By NF-e id; an id left out counts as origin "A". The tests use "DE" for a return invoice.
    std::map<int, QString> origem;
    std::set<int> supplierPay { 6101, 6102 }; // customers analysed by Supplier Pay
    // An id left out counts as { 1, 0 }: emission mode 1 and no sending of FS-DA invoices.
    std::map<int, std::pair<int, int>> fsda; // by NF-e id: emission mode, SUPPLIER_ENVIO_NFE_FSDA
    std::map<QString, std::set<int>> falhaSupplier; // by routine: the invoices it refuses
    // Invoices paid by card. Only 6102 is one by default, so the card steps are expected for order
    // 7002 and not for 7001.
    std::set<int> cartao { 6102 };
    // Rows of the pre-authorisation history, in the column order of the PRG #3064 handler. Left
    // empty, the order has no pre-authorisation and its invoice is refused as expired.
    std::vector<std::vector<QVariant>> historico;
    // Chooses the way the slips are made: "SM" goes through the slip dialog, "PG" through the
    // inclusion of titles in the web API.
    QString remessa = QStringLiteral("SM");
    // By NF-e id, "N" when left out; "S" keeps the invoice's slip out of the dialog.
    std::map<int, QString> duplicata;
    int devolucaoEntradaBoleto = 0;
    int pallets = 1;
    int monitoramentoEmpresa = 0;
    QString layout = QStringLiteral("R");
    std::vector<Titulo> titulos { { 91, 7101, QStringLiteral(".") }, { 92, 7102, QStringLiteral(".") } };
    std::set<int> falhaNossoNumero;
    // Each row holds the uses-monitoring flag, the load, the pending flag, the approved flag, the
    // status and the protocol, in that order. The form's rows below have the same shape but feed a
    // different statement.
    std::vector<std::vector<QVariant>> romaneiosMonitoramento;
    std::vector<std::vector<QVariant>> romaneiosFormulario;

    // What the services were called with.
    QStringList chamadas;
    // Copied while the dialog stub runs, because the form empties its key lists before the step
    // returns and a later look would find nothing.
    std::vector<int> chave9NoDialogo;
    // Read from the dataset handed to the inclusion, so it shows the titles really passed on after
    // those without a number were left out.
    std::vector<int> chave10NaInclusao;
    TOperacaoBoleto operacao = TOperacaoBoleto::opEnviar;
    // Starts at -1 so that a dialog that was never opened can't be mistaken for one opened with 0.
    int notaDevolucao = -1;

    EnvioIntegracoes()
    {
        f = g;
        // Answers with the invoices of the current selection and their live status, so reading it
        // again after the transmission shows what was authorised.
        server.addHandler("PRG #2105\\*", [this](db::scripted::Call&) {
            const std::vector<int> ids = selecao();
            std::vector<std::vector<QVariant>> r;
            // The outgoing note is the NF-e id plus 1000: 6101 gives 7101, the number by which the
            // titles above refer to it.
            for (const NotaRomaneio& n : notas)
                if (std::find(ids.begin(), ids.end(), n.id) != ids.end())
                    r.push_back({ n.id, situacaoDe(n.id), 1, n.numero,
                        origem.count(n.id) ? origem[n.id] : QStringLiteral("A"), 1.0, n.id + 1000, QString(),
                        320 });
            return Answer::result(
                { { "ID_NOTA_FISCAL", FieldType::Integer }, { "SITUACAO", FieldType::String },
                    { "FORMA_EMISSAO", FieldType::Integer }, { "NUMERO_DOCUMENTO", FieldType::Integer },
                    { "ORIGEM", FieldType::String }, { "CODIGO_EMPRESA", FieldType::Float },
                    { "SEQUENCIAL_NOTA", FieldType::Integer }, { "LINHA_DIGITAVEL", FieldType::String },
                    { "ID_ENTIDADE_DEST", FieldType::Integer } },
                r);
        });
        // What the slip dialog reads when it is made.
        server.addResult(
            "CALCULO_FATURAMENTO", { { "VALOR", FieldType::String } }, { { QStringLiteral("N") } });
        server.addResult("calculo_mora FROM", { { "calculo_mora", FieldType::String } }, { { QString() } });
        server.addResult("calculo_multa FROM", { { "calculo_multa", FieldType::String } }, { { QString() } });
        server.addResult("PRG #2180\\*", { { "QTD", FieldType::Integer } }, { { 0 } });
        // The step that puts an invoice back into processing. Writing to the shared map lets later
        // queries, and the test itself, see "P".
        server.addHandler("PRG #2181\\*", [this](db::scripted::Call& c) {
            situacao[c.value(QStringLiteral("ID_NOTA_FISCAL")).toInt()] = QStringLiteral("P");
            return Answer::affected(1);
        });
        // The database clock stands at 20 May 2024, 10:00, so the validity of 23 May used by the
        // tests is still ahead.
        server.addResult("SELECT SYSDATE FROM DUAL", { { "SYSDATE", FieldType::DateTime } },
            { { QDateTime(QDate(2024, 5, 20), QTime(10, 0)) } });
        // No row comes back for a translated message, and the tests expect the ORA text in the log
        // as it was raised.
        server.addResult("pkg_erro.MENSAGEM_PKG", { { "mensagem", FieldType::String } }, {});
        // Only customers analysed by Supplier Pay are returned, each with its live status,
        // emission mode and flag, the three values the invoicing rule decides on.
        server.addHandler("PRG #3061\\*", [this](db::scripted::Call&) {
            const std::vector<int> ids = selecao();
            std::vector<std::vector<QVariant>> r;
            for (const int id : ids)
                if (supplierPay.count(id)) {
                    const auto m = fsda.count(id) ? fsda[id] : std::pair { 1, 0 };
                    // The document number is derived from the id: 6101 - 5600 gives "NFe 501",
                    // which matches the number abreEnvio gives that invoice.
                    r.push_back(
                        { id, QStringLiteral("NFe %1").arg(id - 5600), situacaoDe(id), m.first, m.second });
                }
            return Answer::result(
                { { "ID_NOTA_FISCAL", FieldType::Integer }, { "DOCUMENTO", FieldType::String },
                    { "SITUACAO", FieldType::String }, { "FORMA_EMISSAO", FieldType::Integer },
                    { "SUPPLIER_ENVIO_NFE_FSDA", FieldType::Integer } },
                r);
        });
        // One handler for each routine. The name is captured as a pointer by value, which stays
        // valid after the loop because string literals live as long as the program.
        for (const char* rotina :
            { "REVALIDARPREAUTORIZACAO", "ENVIARFATURAMENTO", "SOLICITARBOLETOS", "CANCELARFATURAMENTO" })
            server.addHandler(QStringLiteral("PKG_SUPPLIER_PAY\\.") + QString::fromLatin1(rotina),
                [this, rotina](db::scripted::Call& c) {
                    const int id = c.value(QStringLiteral("P_ID_NOTA_FISCAL")).toInt();
                    // Recorded before the refusal is decided, so a refused call is in the list
                    // too.
                    chamadas << QStringLiteral("%1 %2").arg(QString::fromLatin1(rotina)).arg(id);
                    // Looking up a routine that has no entry creates an empty set, which refuses
                    // nothing.
                    if (falhaSupplier[QString::fromLatin1(rotina)].count(id))
                        return Answer::failure(QStringLiteral("ORA-20010: crédito recusado"));
                    return Answer::affected(1);
                });
        // A card invoice is returned only while its live status equals the one bound to the
        // statement. One sent back to "P" is therefore not found by a query that asks for "A".
        server.addHandler("PRG #3063\\*", [this](db::scripted::Call& c) {
            std::vector<std::vector<QVariant>> r;
            for (const int id : selecao())
                if (cartao.count(id) && situacaoDe(id) == c.value(QStringLiteral("SITUACAO")).toString())
                    r.push_back(
                        { id, QStringLiteral("NFe %1").arg(id - 5600), 7000 + id - 6100, 1, 1530.25 });
            return Answer::result(
                { { "ID_NOTA_FISCAL", FieldType::Integer }, { "DOCUMENTO", FieldType::String },
                    { "SEQUENCIAL_PEDIDO", FieldType::Integer },
                    { "TIPO_INTEGRACAO_API", FieldType::Integer }, { "VALOR_TOTAL", FieldType::BCD } },
                r);
        });
        // The history is the same for any order asked about, which is enough while one invoice is
        // paid by card.
        server.addHandler("PRG #3064\\*", [this](db::scripted::Call&) {
            return Answer::result(
                { { "VIGENCIA_AUTORIZACAO", FieldType::DateTime }, { "VALOR", FieldType::BCD },
                    { "STATUS", FieldType::Integer }, { "DESCRICAO_STATUS", FieldType::String } },
                historico);
        });
        server.addHandler("PRG #3065\\*", [this](db::scripted::Call&) {
            return Answer::result({ { "UTILIZA_MONITORAMENTO_VIAGEM", FieldType::Integer },
                                      { "LAYOUT_INTEGRACAO", FieldType::String } },
                std::vector<std::vector<QVariant>> { { monitoramentoEmpresa, layout } });
        });
        server.addHandler("PRG #4615\\*", [this](db::scripted::Call&) {
            return Answer::result({ { "TIPO_REMESSA", FieldType::String } },
                std::vector<std::vector<QVariant>> { { remessa } });
        });
        // Reads key list 7 and walks the invoices backwards, so the note of 6102 comes before that
        // of 6101. This is why the expected dialog list reads 7102, 7101 when both are slipped.
        server.addHandler("PRG #4611\\*", [this](db::scripted::Call&) {
            const std::vector<int> ids = chave(7);
            std::vector<std::vector<QVariant>> r;
            for (auto n = notas.rbegin(); n != notas.rend(); ++n)
                if (std::find(ids.begin(), ids.end(), n->id) != ids.end())
                    r.push_back({ 1.0, duplicata.count(n->id) ? duplicata[n->id] : QStringLiteral("N"),
                        n->id + 1000, origem.count(n->id) ? origem[n->id] : QStringLiteral("A") });
            return Answer::result(
                { { "CODIGO_EMPRESA", FieldType::Float }, { "DUPLICATA", FieldType::String },
                    { "SEQUENCIAL_NOTA_SAIDA", FieldType::Integer }, { "ORIGEM", FieldType::String } },
                r);
        });
        server.addHandler("DEVOLUCAO_ENTRADA_BOLETO", [this](db::scripted::Call&) {
            return Answer::result({ { "DEVOLUCAO_ENTRADA_BOLETO", FieldType::Integer } },
                std::vector<std::vector<QVariant>> { { devolucaoEntradaBoleto } });
        });
        server.addResult("PRG #4613\\*",
            { { "ID_ESPECIE_COBRANCA", FieldType::Float }, { "SEQUENCIAL_CONTA_CORRENTE", FieldType::Float },
                { "SUPPLIER_CODIGO_AUTORIZACAO", FieldType::String }, { "CONTA", FieldType::String } },
            { { 4.0, 55.0, QStringLiteral("AUT-1"), QStringLiteral("1234-5") } });
        // One row for each pallet copy; with pallets at 0 the result would be empty.
        server.addHandler("PRG #4618\\*", [this](db::scripted::Call&) {
            std::vector<std::vector<QVariant>> r;
            for (int i = 0; i < pallets; ++i)
                r.push_back({ QStringLiteral("1º Via: Cliente") });
            return Answer::result({ { "VIA", FieldType::String } }, r);
        });
        // Two forms of one statement are told apart by the criterion marked in its text: with the
        // mark, the titles all come back; without it, only those in key list 10.
        server.addHandler("PRG# 9070\\*", [this](db::scripted::Call& c) {
            const std::vector<int> k10 = chave(10);
            const bool porTitulo = !c.sql().contains(QStringLiteral("/*CRITERIO-00(R)"));
            std::vector<std::vector<QVariant>> r;
            for (const Titulo& t : titulos)
                if (!porTitulo || std::find(k10.begin(), k10.end(), t.id) != k10.end())
                    r.push_back({ t.id, t.notaSaida, t.nossoNumero, 237, 55.0 });
            return Answer::result(
                { { "SEQUENCIAL_TITULO_RECEBER", FieldType::Integer },
                    { "SEQUENCIAL_NOTA_SAIDA", FieldType::Integer },
                    { "NUMERO_TITULO_BANCO", FieldType::String }, { "CODIGO_BANCO", FieldType::Integer },
                    { "SEQ_CONTA_CORRENTE_DEFAULT", FieldType::Float } },
                r);
        });
        server.addResult("PRG #3071\\*",
            { { "ID_NOTA_FISCAL", FieldType::Integer }, { "SEQUENCIAL_NOTA_SAIDA", FieldType::Integer } },
            { { 6101, 7101 }, { 6102, 7102 } });
        // A refusal returns before the title is touched, so its number stays "." and the title can
        // be recognised as having none.
        server.addHandler("GERANOSSONUMERO", [this](db::scripted::Call& c) {
            const int t = c.value(QStringLiteral("P_SEQUENCIAL_TITULO_RECEBER")).toInt();
            chamadas << QStringLiteral("GERANOSSONUMERO %1").arg(t);
            if (falhaNossoNumero.count(t))
                return Answer::failure(QStringLiteral("ORA-20020: faixa de nosso número esgotada"));
            // Changed in place by reference, so the next reading of the titles finds the new
            // number; title 91 becomes "00091".
            for (Titulo& ti : titulos)
                if (ti.id == t)
                    ti.nossoNumero = QStringLiteral("000%1").arg(t);
            return Answer::affected(1);
        });
        server.addResult("PRG #3073\\*", { { "SEQUENCIAL_TITULO_RECEBER", FieldType::Integer } }, { { 91 } });
        server.addResult("PRG #3074\\*", { { "OBSERVACAO_BOLETO", FieldType::String } }, { { QString() } });
        // Both statements share their columns, and the text of the statement picks the rows: PRG
        // #3081 takes those of the trip XML, PRG #3082 those of the form.
        server.addHandler("PRG #308[12]\\*", [this](db::scripted::Call& c) {
            return Answer::result({ { "UTILIZA_SISTEMA_MONITORAMENTO", FieldType::Integer },
                                      { "SEQUENCIAL_ROMANEIO", FieldType::Integer },
                                      { "POSSUI_NOTA_PENDENTES", FieldType::Integer },
                                      { "POSSUI_NOTA_APROVADAS", FieldType::Integer },
                                      { "STATUS_MONITORAMENTO", FieldType::String },
                                      { "PROTOCOLO_ENVIO_MONI", FieldType::Integer } },
                c.sql().contains(QStringLiteral("PRG #3081")) ? romaneiosMonitoramento : romaneiosFormulario);
        });
        server.addResult("PRG #3083\\*", { { "SEQUENCIAL_ROMANEIO", FieldType::Integer } }, { { 900 } });

        // Each service is replaced on the form's own object, through a reference; a copy would
        // leave the form with its former services.
        TServicosEnvioNFe& s = g->integracoes.servicos;
        // Opening the session is recorded apart from the calls made through it, so a test can see
        // that the query and the capture each open their own.
        s.checkout = [this] {
            chamadas << QStringLiteral("CHECKOUT");
            return TServicosEnvioNFe::SessaoCheckout([this](const QString& pedido, bool captura) {
                chamadas << (captura ? QStringLiteral("CAPTURA ") : QStringLiteral("CONSULTA ")) + pedido;
                return QStringLiteral("OK");
            });
        };
        // Protocol and message go back through the reference arguments, as the trip service has no
        // return value.
        s.enviaViagem = [this](double, double romaneio, qint32& protocolo, QString& mensagem) {
            chamadas << QStringLiteral("VIAGEM %1").arg(romaneio);
            protocolo = 77;
            mensagem = QStringLiteral("Viagem 77 registrada");
        };
        s.cancelaViagem
            = [this](qint32 id, const QString& romaneio, double, qint32& protocolo, QString& mensagem) {
                  chamadas << QStringLiteral("CANCELA VIAGEM %1 %2").arg(id).arg(romaneio);
                  protocolo = id;
                  mensagem = QStringLiteral("cancelada");
              };
        // Always fails, so that the test can show the failure turning into a red line while the
        // caller carries on.
        s.safeTrace = [this](double, double romaneio) {
            chamadas << QStringLiteral("SAFETRACE %1").arg(romaneio);
            throw core::ModuleError(QStringLiteral("Falha no envio do XML. Erro: recusado"));
        };
        s.monitoramento = [this](ui::Component* dono, int, double romaneio) {
            EXPECT_EQ(dono, g);
            chamadas << QStringLiteral("FORMULARIO %1").arg(romaneio);
            // The first value tells success. Load 902 is the one refused, and its text then shows
            // up in the log as "Erro: protocolo 55".
            return TServicosEnvioNFe::Monitoramento { romaneio != 902, QStringLiteral("protocolo 55") };
        };
        s.incluiBoletos = [this](db::Dataset& t, db::Dataset&, ui::RichEdit*) {
            // Cleared first, so the list describes the latest inclusion alone.
            chave10NaInclusao.clear();
            for (t.First(); !t.Eof(); t.Next())
                chave10NaInclusao.push_back(
                    t.FieldByName(QStringLiteral("SEQUENCIAL_TITULO_RECEBER"))->AsInteger());
            chamadas << QStringLiteral("INCLUI");
        };
        s.processaBoletos
            = [this](ui::Component*, db::Dataset&, ui::RichEdit*) { chamadas << QStringLiteral("PDF"); };
        s.visualizaBoleto = [this](TF_eDocImpressaoBoleto&, double titulo) {
            chamadas << QStringLiteral("MOSTRA %1").arg(titulo);
            return true;
        };
        // Captures what the dialog was opened with at the only moment it can be seen: the key
        // list, the operation and the return flag. It also requires, at each opening, that slips
        // be sent only where none exists.
        s.geraBoletos = [this](TF_eDocImpressaoBoleto& d, TOperacaoBoleto op) {
            chave9NoDialogo = chave(9);
            operacao = op;
            notaDevolucao = d.NotaDevolucao;
            EXPECT_EQ(d.EnviaBoletoApenasSeNaoExistir(), 1);
            chamadas << QStringLiteral("DIALOGO");
            return true;
        };
        s.previewValePallet = [this](TF_eDoc&) { chamadas << QStringLiteral("VALE PALLET"); };
    }

    // Looks before reading, because the map's index operator would insert an empty status for an
    // unknown id and later queries would no longer see "D".
    QString situacaoDe(int id) { return situacao.count(id) ? situacao[id] : QStringLiteral("D"); }

    // The load tab over load 900 (6101, 6102) with both typed invoices ticked, ready to send; the
    // transmission authorises what it sends.
    void abreEnvio()
    {
        // Each row gives the NF-e id, its document number, the load and the order, so 6102 is NFe
        // 502 of load 900 and order 7002.
        notas = { { 6101, 501, 900, 7001 }, { 6102, 502, 900, 7002 } };
        // The statuses written here outlive the send. A test that sends again from the start has
        // to clear them first.
        g->autoriza = [this](int id) { situacao[id] = QStringLiteral("A"); };
        abreRomaneio();
        g->configurarParametrosEdoc();
        g->carregarModosNFe();
        g->comboModo.SetItemIndex(0);
    }

    // Sends the form's current selection through the whole chain: steps before, transmission,
    // steps after.
    void envia() { g->integracoes.processarEnvioNFe(*g->selecionarNFe()); }

    // With the flag set, gives the red lines only and skips empty ones, so an empty list means
    // that no error was told.
    QStringList log(bool soVermelhas = false) const
    {
        QStringList r;
        for (int i = 0; i < g->RichProgresso.LineCount(); ++i)
            if (!soVermelhas
                || (g->RichProgresso.LineColor(i) == ui::clRed && !g->RichProgresso.Line(i).isEmpty()))
                r << g->RichProgresso.Line(i);
        return r;
    }

    // Index of the first log line that starts with the text, or -1 if there is none. A prefix is
    // enough because many lines end in a changing part.
    int linha(const QString& inicio) const
    {
        const QStringList l = log();
        for (int i = 0; i < l.size(); ++i)
            if (l[i].startsWith(inicio))
                return i;
        return -1;
    }

    // Unlike the log search, this needs the whole entry to match: "VIAGEM 900" doesn't find
    // "CANCELA VIAGEM 31 900".
    int posicao(const QString& chamada) const { return static_cast<int>(chamadas.indexOf(chamada)); }
};

// The load tab: before the transmission the pre-authorisations and the card payments of the typed
// invoices, after it the invoicing, slips and capture of the authorised ones, then the slips, the
// pallet voucher and the monitoring steps.
TEST_F(EnvioIntegracoes, OnTheLoadTabTheStepsRunInTheirOrderAroundTheTransmission)
{
    abreEnvio();
    // Valid until three days after the scripted clock, status 7, and exactly the 1530.25 of the
    // invoice, so the card covers it with nothing to spare.
    historico = { { QDateTime(QDate(2024, 5, 23), QTime(0, 0)), 1530.25, 7, QStringLiteral("Autorizado") } };
    g->utilizaSistemaMonitoramento = true;
    // Nothing pending or approved, status "P" and no protocol yet: a load that is free to be sent.
    romaneiosMonitoramento = { { 1, 900, 0, 0, QStringLiteral("P"), 0 } };
    // Both are needed for the monitoring form to follow the send: the company uses trip
    // monitoring, and its layout is one that has the form.
    monitoramentoEmpresa = 1;
    layout = QStringLiteral("A");
    romaneiosFormulario = { { 1, 900, 0, 0, QStringLiteral("0"), 0 } };
    envia();

    EXPECT_TRUE(log(true).isEmpty()) << log().join(u'\n').toStdString();
    EXPECT_EQ(g->transmitidas, (std::vector<int> { 6101, 6102 }));
    // The full sequence, so an extra call fails as much as a missing one. Both invoices pass
    // through the credit analysis but only order 7002 through the card, and each of the two card
    // steps opens a checkout session.
    const QStringList esperadas { QStringLiteral("REVALIDARPREAUTORIZACAO 6101"),
        QStringLiteral("REVALIDARPREAUTORIZACAO 6102"), QStringLiteral("CHECKOUT"),
        QStringLiteral("CONSULTA 7002"), QStringLiteral("ENVIARFATURAMENTO 6101"),
        QStringLiteral("ENVIARFATURAMENTO 6102"), QStringLiteral("SOLICITARBOLETOS 6101"),
        QStringLiteral("SOLICITARBOLETOS 6102"), QStringLiteral("CHECKOUT"), QStringLiteral("CAPTURA 7002"),
        QStringLiteral("DIALOGO"), QStringLiteral("VALE PALLET"), QStringLiteral("VIAGEM 900"),
        QStringLiteral("FORMULARIO 900") };
    EXPECT_EQ(chamadas, esperadas);
    EXPECT_LT(linha(QStringLiteral("Integração Vendas Cartão - Consultando Pagamento ...NFe 502")),
        linha(QStringLiteral("LOTE")));
    EXPECT_LT(linha(QStringLiteral("LOTE")),
        linha(QStringLiteral("Supplier Pay - Enviando Faturamento ...NFe 501")));
    for (const char* l : { "Supplier Pay - Pré-Autorizações - Ok", "Supplier Pay - Faturamento OK",
             "Supplier Pay - Boletos Ok", "Integração Vendas Cartão - Transação OK",
             "Geração dos Boletos Concluída...", "Iniciando o envio do XML da Viagem... Romaneio: 900",
             "Envio do XML Concluído!", "Envio da Integração Concluída!" })
        EXPECT_GE(linha(QString::fromUtf8(l)), 0) << l;
    // Neither invoice had a reason to go back into processing.
    EXPECT_TRUE(server.statements("PRG #2181").empty());
}

// The NF-e tab: no credit-analysis or card step, while the slips, the pallet voucher and the
// monitoring steps run; an FS-DA invoice left in processing is invoiced only when its analysis type
// sends FS-DA invoices (the resolve's steps, which run wherever the form shows).
TEST_F(EnvioIntegracoes, TheNFeTabRunsNoCreditOrCardStepButTheSlipsVoucherAndMonitoring)
{
    abreEnvio();
    notas.push_back({ 5101, 4471, 900, 7005 });
    // The visible tab decides which steps a send runs, so the switch is made before the send, with
    // 6101 opened as the invoice of the NF-e tab.
    f->TabSheetRomaneio.SetTabVisible(false);
    f->TabSheetNFe.SetTabVisible(true);
    f->Q_NFe.ParamByName(QStringLiteral("ID_NOTA_FISCAL"))->SetAsInteger(6101);
    f->Q_NFe.Open();
    g->utilizaSistemaMonitoramento = true;
    romaneiosMonitoramento = { { 1, 900, 0, 0, QStringLiteral("P"), 0 } };
    envia();
    // The absence of the statements themselves shows that the steps were skipped, and not that
    // they ran and found no invoice.
    EXPECT_TRUE(server.statements("PRG #3061").empty());
    EXPECT_TRUE(server.statements("PRG #3063").empty());
    EXPECT_TRUE(
        chamadas.filter(QRegularExpression(QStringLiteral("SUPPLIER|FATURAMENTO|CHECKOUT"))).isEmpty())
        << chamadas.join(u',').toStdString();
    EXPECT_GE(posicao(QStringLiteral("VALE PALLET")), 0);
    EXPECT_GE(posicao(QStringLiteral("VIAGEM 900")), 0);

    chamadas.clear();
    // Key list 1 is refilled with 6101 alone, since the step is now called directly and not
    // through a send that would select its invoices.
    LimpaClausulaIn(1);
    InsereClausulaIn(1, 6101);
    situacao[6101] = QStringLiteral("P");
    // An invoice in "P" with mode 5 and the flag at 0 matches the refused row of the rule's table;
    // raising the flag to 1 below turns it into the accepted one.
    fsda[6101] = { 5, 0 };
    g->enviarFaturamentoSupplierPay();
    EXPECT_TRUE(chamadas.isEmpty());
    fsda[6101] = { 5, 1 };
    g->enviarFaturamentoSupplierPay();
    EXPECT_EQ(chamadas, QStringList { QStringLiteral("ENVIARFATURAMENTO 6101") });
}

// A refused revalidation ends the send before anything is transmitted, in red; a refused invoicing
// leaves its invoice in processing and the next one follows.
TEST_F(EnvioIntegracoes, RefusalsOfTheCreditAnalysis)
{
    abreEnvio();
    // Without a valid card the second send would hold 6102 back for another reason and add its own
    // red line.
    historico = { { QDateTime(QDate(2024, 5, 23), QTime(0, 0)), 1530.25, 7, QStringLiteral("Autorizado") } };
    // 6102 is the second to be revalidated, so 6101 has already passed when the refusal comes, and
    // still neither is transmitted.
    falhaSupplier[QStringLiteral("REVALIDARPREAUTORIZACAO")] = { 6102 };
    envia();
    EXPECT_TRUE(g->transmitidas.empty());
    EXPECT_EQ(log(true), QStringList { QStringLiteral("ORA-20010: crédito recusado") });
    EXPECT_EQ(posicao(QStringLiteral("DIALOGO")), -1);

    chamadas.clear();
    // The red line of the first send has to go, or the comparison at the end would find two.
    g->RichProgresso.Clear();
    falhaSupplier.clear();
    falhaSupplier[QStringLiteral("ENVIARFATURAMENTO")] = { 6101 };
    envia();
    EXPECT_EQ(g->transmitidas, (std::vector<int> { 6101, 6102 }));
    // The transmission had set "A"; the refused invoicing then took it back to "P". Invoice 6102,
    // coming after it, keeps "A".
    EXPECT_EQ(situacao[6101], QStringLiteral("P"));
    EXPECT_EQ(situacao[6102], QStringLiteral("A"));
    EXPECT_GE(posicao(QStringLiteral("ENVIARFATURAMENTO 6102")), 0);
    EXPECT_EQ(log(true), QStringList { QStringLiteral("ORA-20010: crédito recusado") });
}

// A card pre-authorisation that does not cover its typed invoice keeps that invoice from the
// transmission and leaves it in processing; an order without one has expired.
TEST_F(EnvioIntegracoes, AnInvoiceItsCardDoesNotCoverIsNotTransmitted)
{
    // The history stays empty on purpose, so order 7002 has no pre-authorisation at all, while
    // 6101 needs none and goes through.
    abreEnvio();
    envia();
    EXPECT_EQ(g->transmitidas, (std::vector<int> { 6101 }));
    EXPECT_EQ(situacao[6102], QStringLiteral("P"));
    EXPECT_EQ(log(true),
        QStringList { QStringLiteral("A Pré Autorização do Cartão de Crédito do Pedido 7002 expirou!") });
    EXPECT_EQ(posicao(QStringLiteral("CAPTURA 7002")), -1);
}

// The slips by the titles' remittance type.
TEST_F(EnvioIntegracoes, SlipsOfTheOwnGenerationLeaveOutChargeKindCAAndSlipAReturnOnlyWhenAllowed)
{
    abreEnvio();
    // The statuses are written by hand because the slip step is called alone, with no transmission
    // before it to authorise the invoices.
    situacao[6101] = QStringLiteral("A");
    situacao[6102] = QStringLiteral("A");
    duplicata[6102] = QStringLiteral("S");
    g->integracoes.gerarBoletosPosEnvio(*g->selecionarNFe());
    EXPECT_EQ(chave9NoDialogo, std::vector<int> { 7101 });
    EXPECT_EQ(operacao, TOperacaoBoleto::opEnviar);
    // The dialog was opened, since the value moved from -1, and it was not opened for a return.
    EXPECT_EQ(notaDevolucao, 0);

    // A return invoice: left out, then slipped in view with the company's permission.
    duplicata.clear();
    // The return replaces the "S" mark as the only reason to leave 6102 out, so the two rules are
    // checked one at a time.
    origem[6102] = QStringLiteral("DE");
    chave9NoDialogo.clear();
    g->integracoes.gerarBoletosPosEnvio(*g->selecionarNFe());
    EXPECT_EQ(chave9NoDialogo, std::vector<int> { 7101 });
    devolucaoEntradaBoleto = 1;
    g->integracoes.gerarBoletosPosEnvio(*g->selecionarNFe());
    // With the permission both notes are slipped, in the backward order of the scripted query. The
    // return also changes the whole opening: the operation becomes viewing and the return flag 1.
    EXPECT_EQ(chave9NoDialogo, (std::vector<int> { 7102, 7101 }));
    EXPECT_EQ(operacao, TOperacaoBoleto::opVisualizar);
    EXPECT_EQ(notaDevolucao, 1);
    // The lists are left empty.
    EXPECT_TRUE(chave(7).empty());
    EXPECT_TRUE(chave(9).empty());
}

// With type "PG" the path is: generate the missing numbers, include the titles that have one, make
// the PDF, show the slip. One title's failure costs a red line and its place in the inclusion, but
// doesn't stop the rest.
TEST_F(EnvioIntegracoes, TheWebApiGetsTheTitlesBankNumbersFirstAndLeavesOutOnesThatGotNone)
{
    abreEnvio();
    situacao[6101] = QStringLiteral("A");
    remessa = QStringLiteral("PG");
    // Title 92 keeps its "." after the refusal, which is what takes it out of the inclusion.
    falhaNossoNumero = { 92 };
    g->integracoes.gerarBoletosPosEnvio(*g->selecionarNFe());
    EXPECT_EQ(chamadas.filter(QStringLiteral("GERANOSSONUMERO")),
        (QStringList { QStringLiteral("GERANOSSONUMERO 91"), QStringLiteral("GERANOSSONUMERO 92") }));
    EXPECT_EQ(chave10NaInclusao, std::vector<int> { 91 });
    EXPECT_EQ(log(true).size(), 1);
    EXPECT_TRUE(log(true).value(0).contains(QStringLiteral("ORA-20020")))
        << log(true).join(u'\n').toStdString();
    EXPECT_GE(linha(QStringLiteral("Incluindo Boletos no PlugBoleto. Por Favor, Aguarde...")), 0);
    EXPECT_EQ(chamadas.filter(QRegularExpression(QStringLiteral("^(INCLUI|PDF|MOSTRA)"))),
        (QStringList { QStringLiteral("INCLUI"), QStringLiteral("PDF"), QStringLiteral("MOSTRA 91") }));
    EXPECT_EQ(posicao(QStringLiteral("DIALOGO")), -1);
    // The key lists are shared by the form's steps, so ids left behind here could enter the next
    // step's query.
    for (const int k : { 9, 10, 12, 13 })
        EXPECT_TRUE(chave(k).empty()) << k;

    // A current title with its bank number: no generation for any title.
    chamadas.clear();
    // Title 91 has a number and 92 still has ".", yet no number is generated and both titles are
    // included. The decision is made for the group, not for each title.
    titulos = { { 91, 7101, QStringLiteral("00091") }, { 92, 7102, QStringLiteral(".") } };
    g->integracoes.incluirBoletosPlugBoleto();
    EXPECT_TRUE(chamadas.filter(QStringLiteral("GERANOSSONUMERO")).isEmpty());
    EXPECT_EQ(chave10NaInclusao, (std::vector<int> { 91, 92 }));
}

// The trip XML, its cancellation and the trip-monitoring form, load by load.
TEST_F(EnvioIntegracoes, EachLoadIsSentOrCancelledByItsInvoicesAndStatus)
{
    abreEnvio();
    // Five loads, each with a different reason to be sent, cancelled or left alone, run through
    // both the sending and the cancelling step. The rows are fixed: sending 904 doesn't change its
    // "P", so the cancelling step doesn't take it for a sent load.
    romaneiosMonitoramento = {
        { 1, 900, 1, 0, QStringLiteral("P"), 0 }, // an invoice still "G": neither sent nor cancelled
        { 1, 901, 0, 0, QStringLiteral("A"), 31 }, // sent already: cancelled
        { 1, 902, 0, 1, QStringLiteral("M"), 32 }, // an invoice in "I": kept
        { 0, 903, 0, 0, QStringLiteral("P"), 0 }, // carrier without monitoring
        { 1, 904, 0, 0, QStringLiteral("P"), 0 },
    };
    g->integracoes.enviarXMLViagemMonitoramento();
    EXPECT_EQ(chamadas, QStringList { QStringLiteral("VIAGEM 904") });
    chamadas.clear();
    g->integracoes.cancelarXMLViagemMonitoramento();
    // The id passed to the cancellation is the load's stored protocol, 31. Load 902 has one too,
    // 32, but its approved invoice keeps it.
    EXPECT_EQ(chamadas, QStringList { QStringLiteral("CANCELA VIAGEM 31 901") });
    EXPECT_GE(linha(QStringLiteral("Integração Viagem Cancelada! cancelada")), 0);

    // The form: "P" and 0 go, another number stays, a word is that load's red line; a load the form
    // does not bill is an error line.
    chamadas.clear();
    // The four statuses go through the three outcomes of the status rule: "P" and "0" send, "1"
    // stays, "X" is no status. Load 905 stands before 902 to show that an error doesn't end the
    // loop.
    romaneiosFormulario
        = { { 1, 900, 0, 0, QStringLiteral("P"), 0 }, { 1, 901, 0, 0, QStringLiteral("1"), 0 },
              { 1, 905, 0, 0, QStringLiteral("X"), 0 }, { 1, 902, 0, 0, QStringLiteral("0"), 0 } };
    g->integracoes.integrarMonitoramentoViagem();
    EXPECT_EQ(chamadas, (QStringList { QStringLiteral("FORMULARIO 900"), QStringLiteral("FORMULARIO 902") }));
    // The lines come in load order: 905 fails before its form is called, while 902 is called and
    // then refused by the service.
    EXPECT_EQ(log(true),
        (QStringList {
            QStringLiteral("Falha ao enviar o integração da Viagem Monitoramento do Romaneio: 905. Erro: "
                           "'X' não é um status de monitoramento válido"),
            QStringLiteral("Erro: protocolo 55") }));

    // Traceability: a failure is told and the send goes on.
    g->RichProgresso.Clear();
    g->integracoes.enviarXMLSafeTrace();
    // The service's own text already contains "Erro:", and it is appended whole to the line that
    // names the load.
    EXPECT_EQ(log(true),
        QStringList { QStringLiteral("Falha ao enviar o XML da Safe Trace do Romaneio: 900. Erro: Falha no "
                                     "envio do XML. Erro: recusado") });
}

// The monitoring button sends the loads' trip XML only once the clerk confirms.
TEST_F(EnvioIntegracoes, TheMonitoringButtonAsksBeforeSendingTheTrips)
{
    abreEnvio();
    romaneiosMonitoramento = { { 1, 900, 0, 0, QStringLiteral("P"), 0 } };
    g->BtnMonitoramento.SetVisible(true);
    const QString pergunta = QStringLiteral("Confirma o envio do XML Viagem para Monitoramento?");
    // The answer has to be queued before the click, because the question is asked while the click
    // is being handled.
    host.expectMessage(pergunta, ui::mrNo, ui::mtConfirmation);
    ui::person::click(g->BtnMonitoramento);
    EXPECT_TRUE(chamadas.isEmpty());
    host.expectMessage(pergunta, ui::mrYes, ui::mtConfirmation);
    ui::person::click(g->BtnMonitoramento);
    EXPECT_EQ(chamadas, QStringList { QStringLiteral("VIAGEM 900") });
}

// The monitoring form follows the send for layouts "T" and "A" only.
TEST_F(EnvioIntegracoes, TheMonitoringFormFollowsTheSendForItsLayoutsOnly)
{
    abreEnvio();
    for (const char* l : { "A", "R", "P" }) {
        chamadas.clear();
        // The earlier round left its invoices authorised; clearing puts them back to "D" so that
        // each layout starts from the same state.
        situacao.clear();
        monitoramentoEmpresa = 1;
        layout = QString::fromLatin1(l);
        romaneiosFormulario = { { 1, 900, 0, 0, QStringLiteral("P"), 0 } };
        envia();
        // The form is expected for "A" and must be absent for "R" and "P"; each layout is checked
        // in both directions by the one comparison.
        EXPECT_EQ(posicao(QStringLiteral("FORMULARIO 900")) >= 0, layout == u"A") << l;
    }
}

} // namespace

namespace {

// The in-process form's steps: the monitoring form only for "T", the slips of the send's own
// query, and a return invoice slipped like any authorised one, its given operation kept and no
// materials parameter read.
TEST_F(EnvioIntegracoes, TheInProcessVariantMonitorsOnlyLayoutTAndSlipsAReturnLikeAnyInvoice)
{
    abreEnvio();
    // Set before the first send, since the variant changes which steps run; the default one is
    // what the other tests cover.
    g->integracoes.variante = TVarianteEnvioNFe::nativa();
    for (const char* l : { "T", "A" }) {
        chamadas.clear();
        situacao.clear();
        monitoramentoEmpresa = 1;
        layout = QString::fromLatin1(l);
        romaneiosFormulario = { { 1, 900, 0, 0, QStringLiteral("P"), 0 } };
        envia();
        // Here "A" no longer brings the monitoring form, unlike in the default variant, while the
        // dialog still opens in both rounds.
        EXPECT_EQ(posicao(QStringLiteral("FORMULARIO 900")) >= 0, layout == u"T") << l;
        EXPECT_GE(posicao(QStringLiteral("DIALOGO")), 0) << l;
    }

    // The sends above have filled the statement log; clearing it makes the last check speak of the
    // slip step alone.
    server.clearLog();
    situacao[6101] = situacao[6102] = QStringLiteral("A");
    origem[6102] = QStringLiteral("DE");
    chave9NoDialogo.clear();
    // Resending is an operation the default return rule would have replaced with viewing, so
    // finding it unchanged below proves that the variant leaves it as given.
    g->integracoes.gerarBoletosFaturamento(*g->selecionarNFe(), TOperacaoBoleto::opReenviar);
    EXPECT_EQ(chave9NoDialogo, (std::vector<int> { 7102, 7101 }));
    EXPECT_EQ(operacao, TOperacaoBoleto::opReenviar);
    // Still 0 although 6102 is a return: this variant doesn't treat it as a special case, and so
    // has no need to ask for the company's permission.
    EXPECT_EQ(notaDevolucao, 0);
    EXPECT_TRUE(server.statements("DEVOLUCAO_ENTRADA_BOLETO").empty());
}

} // namespace
