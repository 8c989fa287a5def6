/*
 * Generates the text of a consumer coupon against two scripted databases and checks how the layout
 * version, the dates of the technical notes and the kind of send change it. Queries on the coupon
 * are answered by pdv and the intermediary block by modulo; several answers depend on what the
 * generator binds, so a wrong binding shows up in the text. The fixture's fields act as settings:
 * a test changes them, calls gera, then inspects the lines, the logged errors or the recorded
 * statements. Handlers and clocks read the fields when called, so changes made between runs take
 * effect.
 */
#include "edoc/server/Tx2NFCe.h"

#include <QFile>

#include "edoc/server/U_eDoc.h"
#include "edoc/server/tests/CenarioNFCe.h"
#include "frame/U_NORVA.h"
#include "platform/db/Database.h"
#include "platform/db/scripted/Server.h"
#include "testing/Golden.h"

#include <gtest/gtest.h>

namespace {

using db::FieldType;
using db::scripted::Answer;

// A coupon of two items paid in cash with change, on the point-of-sale database; the intermediary
// block's query on the module's.
class Tx2NFCe : public ::testing::Test, public test::BasesNFCe {
protected:
    QDate vigencia { 2021, 4, 5 }; // of the note 2020.006 version 1.00
    // The server's clock, given both in the AGORA column of the note query and through the
    // dataServidor callback, so the two sources agree.
    QDateTime agora { QDate(2026, 12, 28), QTime(10, 0) };
    // A QVariant, not a date, so that a test can also answer NULL for a note without a date.
    QVariant vigencia2023004 = QDateTime(QDate(2024, 4, 1), QTime(0, 0)); // of note 2023.004 version 1.11
    // Kept apart from agora so that a test can make the two disagree and show which one a rule
    // follows.
    QDate hoje { 2026, 12, 28 };
    QVariant intermediado = 1; // the header's indIntermed_b25c
    QString codigoPagamento = QStringLiteral("01");
    QString versao = QStringLiteral("4.00");
    QString email = QStringLiteral("cliente@exemplo.com.br");
    QStringList erros;

    Tx2NFCe()
    {
        pdv.addHandler("PRG #2631", [this](db::scripted::Call&) {
            return Answer::result(
                { { "EMAIL", FieldType::String }, { "CODIGO_EMPRESA", FieldType::Float },
                    { "SEQUENCIAL_CATEGORIA_PEDIDO", FieldType::Float }, { "MODELO_DOC", FieldType::String },
                    { "CNPJ_INTERMEDIADOR", FieldType::String },
                    { "IDENTIFICACAO_PERFIL", FieldType::String }, { "ID_CUPOM", FieldType::Float } },
                std::vector<std::vector<QVariant>> { { email, 1.0, 7.0, QStringLiteral("65"),
                    QStringLiteral("44555666000177"), QStringLiteral("LOJA-APP-01"), 900.0 } });
        });
        // Answers with one row whose id is NULL, which is not the same as answering with no row.
        pdv.addResult("PRG #2630", { { "ID_CUPOM", FieldType::Float } }, { { QVariant() } });
        pdv.addHandler("PRG #2632", [this](db::scripted::Call& c) {
            // Chosen by the bound NOTA: 2023.004 gets its own date, and any other note gets
            // vigencia at midnight.
            const QVariant data = c.value(QStringLiteral("NOTA")).toString() == u"2023.004"
                ? vigencia2023004
                : QVariant(QDateTime(vigencia, QTime(0, 0)));
            return Answer::result({ { "VIGENCIA", FieldType::DateTime }, { "AGORA", FieldType::DateTime } },
                std::vector<std::vector<QVariant>> { { data, agora } });
        });
        // The additional information contains a line break on purpose, since the generated text is
        // made of one field per line.
        pdv.addHandler("PRG #2633", [this](db::scripted::Call&) {
            return Answer::result(
                { { "ID_A03", FieldType::String }, { "VERSAO_A02", FieldType::String },
                    { "INDPAG_B05", FieldType::String }, { "MOD_B06", FieldType::String },
                    { "INDPRES_B25B", FieldType::String }, { "indIntermed_b25c", FieldType::Integer },
                    { "XNOME_C03", FieldType::String }, { "CPF_E03", FieldType::String },
                    { "INFCPL_Z03", FieldType::String }, { "ID_CUPOM", FieldType::Float } },
                std::vector<std::vector<QVariant>> {
                    { QStringLiteral("NFCE35261211222333000181650010000001231000001237"), versao, QVariant(),
                        QStringLiteral("65"), QStringLiteral("1"), intermediado,
                        QStringLiteral("Frigorífico Boi Gordo Ltda"), QStringLiteral("12345678909"),
                        QStringLiteral("Volte sempre\nobrigado"), 900.0 } });
        });
        pdv.addResult("PRG #2634",
            { { "VPROD_W07", FieldType::String }, { "VNF_W16", FieldType::String },
                { "ID_CUPOM", FieldType::Float } },
            { { QStringLiteral("50.00"), QStringLiteral("50.00"), 900.0 } });
        // The two items, 37.50 and 12.50, add up to the 50.00 of the totals query.
        pdv.addResult("PRG #2635",
            { { "NITEM_H02", FieldType::Integer }, { "CPROD_I02", FieldType::String },
                { "XPROD_I04", FieldType::String }, { "QCOM_I10", FieldType::String },
                { "VPROD_I11", FieldType::String }, { "ID_CUPOM", FieldType::Float } },
            { { 1, QStringLiteral("1001"), QStringLiteral("PICANHA KG"), QStringLiteral("1.2500"),
                  QStringLiteral("37.50"), 900.0 },
                { 2, QStringLiteral("2002"), QStringLiteral("LINGUIÇA TOSCANA"), QStringLiteral("0.5000"),
                    QStringLiteral("12.50"), 900.0 } });
        pdv.addHandler("PRG #2636", [this](db::scripted::Call& c) {
            // The answer follows the version bound to the query and not the fixture's field, so a
            // generator that binds the wrong version gets the wrong payment.
            const bool v3 = c.value(QStringLiteral("PVERSAO_XML")).toString().startsWith(u'3');
            std::vector<db::Column> colunas { { "tPag_YA02", FieldType::String },
                { "vPag_YA03", FieldType::String }, { "CNPJ_YA05", FieldType::String },
                { "vTroco_YA09", FieldType::String } };
            // From version 4.00 the customer hands over 55.00 and gets 5.00 back, which leaves the
            // coupon's 50.00. For version 3 the payment is 50.00 and the change is NULL. The
            // intermediary's CNPJ is filled only if the query was told that the indicator went
            // out.
            std::vector<QVariant> linha { codigoPagamento,
                v3 ? QStringLiteral("50.00") : QStringLiteral("55.00"),
                c.value(QStringLiteral("ENVIOU_B25C")).toString() == u"1"
                    ? c.value(QStringLiteral("CNPJ_INTERMED"))
                    : QVariant(),
                v3 ? QVariant() : QVariant(QStringLiteral("5.00")) };
            // As the database answers the three fields of note 2023.004: filled only while in force.
            if (c.text().contains(QLatin1String("CNPJPag_YA03c"))) {
                // The columns exist whenever the query names them, but they hold values only if
                // the generator bound the flag as 1. Asking for the fields and having them in
                // force are thus two separate conditions.
                const bool vigente = c.value(QStringLiteral("NT_2023004")).toString() == u"1";
                for (const char* nome : { "CNPJPag_YA03c", "UFPag_YA03d", "CNPJReceb_YA07a" })
                    colunas.push_back({ QString::fromLatin1(nome), FieldType::String });
                // Values are appended in the same order as the three columns above; the two lists
                // are matched by position.
                linha.push_back(vigente ? QVariant(QStringLiteral("01027058000191")) : QVariant());
                linha.push_back(vigente ? QVariant(QStringLiteral("SP")) : QVariant());
                linha.push_back(vigente ? QVariant(QStringLiteral("11222333000181")) : QVariant());
            }
            // Added after the optional fields in both lists, so the coupon id stays the last
            // column with or without them.
            colunas.push_back({ "ID_CUPOM", FieldType::Float });
            linha.push_back(900.0);
            return Answer::result(colunas, std::vector<std::vector<QVariant>> { linha });
        });
        modulo.addHandler("PRG #2637", [](db::scripted::Call& c) {
            std::vector<std::vector<QVariant>> linhas;
            // No row unless the indicator was sent, so the intermediary block has nothing to
            // write. Otherwise the bound CNPJ and profile are echoed back, and the text shows what
            // the generator passed on.
            if (c.value(QStringLiteral("ENVIOU_B25C")).toString() == u"1")
                linhas.push_back({ c.value(QStringLiteral("CNPJ_INTERMED")),
                    c.value(QStringLiteral("ID_PERFIL")), QStringLiteral("FIXO") });
            return Answer::result(
                { { "CNPJ_YB02", FieldType::String }, { "idCadIntTran_YB03", FieldType::String },
                    { "CHAVE", FieldType::String } },
                linhas);
        });
        pdv.addResult("PRG #2638", { { "ValorTroco", FieldType::String }, { "ID_CUPOM", FieldType::Float } },
            { { QStringLiteral("5.00"), 900.0 } });
    }

    // Passed to the generator as pagamentosNotaTecnica2023004 on each run.
    bool nativo = false; // the in-process form's payment blocks

    // Returns the generator's own result, which is false when it refuses to send. Lines are left
    // in nfce, and messages are added to erros, which is not cleared here.
    bool gera(TNFCe& nfce, TTipoEnvioNFCe tipo = teNFCE)
    {
        tx2::AmbienteTX2NFCe a;
        // The generator gets database names, not objects: one for the coupon and one for the
        // module.
        a.base = QString::fromLatin1(TF_eDoc::kConexaoPDV);
        a.baseModulo = QString::fromLatin1(kDataBase);
        // Both version settings get the same value, so these tests do not tell apart which of them
        // a query uses.
        a.versaoXmlNFCe = versao;
        a.versaoXml = versao;
        a.formaImpressao = QStringLiteral("E");
        a.impressora = QStringLiteral("Bematech Caixa 2");
        // The full word is given here, while the queries are expected to bind the single letter H.
        a.ambiente = [] { return QStringLiteral("Homologação"); };
        a.dataServidor = [this] { return agora; };
        a.hoje = [this] { return hoje; };
        a.logErro = [this](const QString& t) { erros << t; };
        a.pagamentosNotaTecnica2023004 = nativo;
        nfce.id_NFCe = 900;
        nfce.TipoEnvio = tipo;
        return tx2::GeradorTX2NFCe(std::move(a)).gerarTX2NFCe(nfce);
    }

    static void confere(const TNFCe& nfce, const char* golden)
    {
        QByteArray esperado;
        // A missing golden file ends only this helper. There is no writing mode here, so
        // nfce_intermediador.tx2 and nfce_versao_310.tx2 have to be edited by hand.
        ASSERT_TRUE(test::readGoldenFile(
            QStringLiteral(NORVA_TEST_DATA "/") + QString::fromLatin1(golden), esperado));
        EXPECT_EQ((nfce.NFCe.join(u'\n') + u'\n').toStdString(), QString::fromUtf8(esperado).toStdString())
            << golden;
    }
};

TEST_F(Tx2NFCe, IntermediaryAfterTheNotesDate)
{
    TNFCe nfce;
    ASSERT_TRUE(gera(nfce));
    confere(nfce, "nfce_intermediador.tx2");
    // Every query of the coupon took the settings' version and the environment's letter.
    const auto cabecalho = pdv.statements("PRG #2633").back();
    // Finds a bound value by name, ignoring case. An absent parameter gives a null string, so the
    // comparison fails with a readable message.
    const auto valor = [&](const char* nome) {
        for (const auto& p : cabecalho.params)
            if (p.name.compare(QLatin1String(nome), Qt::CaseInsensitive) == 0)
                return p.value.toString();
        return QString();
    };
    EXPECT_EQ(valor("PTIPO_ENVIO"), QStringLiteral("NFCE"));
    EXPECT_EQ(valor("PVERSAO_XML"), QStringLiteral("4.00"));
    EXPECT_EQ(valor("AMBIENTE"), QStringLiteral("H"));
}

TEST_F(Tx2NFCe, BeforeTheNotesDateNeitherIndicatorNorIntermediary)
{
    // The first date is still ahead of agora; the second is past, but earlier than the fixture's
    // usual 5 April 2021. Both must leave the indicator out, so a date in the past is not enough
    // by itself. The header query keeps answering 1 for the indicator, so its absence is the
    // generator's doing.
    for (const QDate d : { QDate(2027, 2, 1), QDate(2020, 12, 1) }) {
        SCOPED_TRACE(d.toString().toStdString());
        vigencia = d;
        TNFCe nfce;
        ASSERT_TRUE(gera(nfce));
        const QString texto = nfce.NFCe.join(u'\n');
        EXPECT_FALSE(texto.contains(QLatin1String("indIntermed"), Qt::CaseInsensitive));
        EXPECT_FALSE(texto.contains(QLatin1String("YB")));
        EXPECT_FALSE(texto.contains(QLatin1String("CNPJ_YA05")));
        // The payment block itself must remain; only the intermediary's CNPJ inside it goes away.
        EXPECT_TRUE(nfce.NFCe.contains(QStringLiteral("INCLUIRPARTE=YA")));
    }
}

TEST_F(Tx2NFCe, OlderVersionsPayWithoutChangeAndTheOldestPutsItAfterSalvar)
{
    // A version starting with 3 makes the payment query answer 50.00 without change, while the
    // separate change query still answers 5.00.
    versao = QStringLiteral("3.10");
    email.clear();
    TNFCe nfce;
    ASSERT_TRUE(gera(nfce));
    confere(nfce, "nfce_versao_310.tx2");
}

TEST_F(Tx2NFCe, NewPaymentCodesBeforeTheirDateStopTheSend)
{
    vigencia = QDate(2027, 3, 1);
    agora = QDateTime(QDate(2027, 3, 2), QTime(8, 0));
    // The server's clock already stands at 2 March, past the note's date of 1 March, but hoje is
    // 27 February. The expected refusal can therefore only come from hoje.
    hoje = QDate(2027, 2, 27);
    // Codes 16 and 19 are the two ends of the refused range; 15 lies just below it and must go
    // through on the same dates.
    for (const char* codigo : { "16", "19", "15" }) {
        SCOPED_TRACE(codigo);
        codigoPagamento = QString::fromLatin1(codigo);
        // Messages pile up across runs, and the check below expects exactly one for the current
        // code.
        erros.clear();
        TNFCe nfce;
        const bool para = codigoPagamento != u"15";
        EXPECT_EQ(gera(nfce), !para);
        if (para) {
            EXPECT_EQ(erros,
                QStringList(QStringLiteral(
                    "Atenção! Os Códigos de Meio de Pagamento (16, 17, 18 e 19) só estarão válidos a "
                    "partir do dia 01/03/2027 00:00:00 para o ambiente de H.")));
        } else {
            EXPECT_TRUE(erros.isEmpty());
        }
    }
}

TEST_F(Tx2NFCe, TheNFeOfACouponHasNoPrinterLineAndItsOwnMailText)
{
    // The printer is configured in gera for this run too, so the missing printer line results from
    // the kind of send.
    versao = QStringLiteral("3.10");
    TNFCe nfce;
    ASSERT_TRUE(gera(nfce, TeNFE));
    EXPECT_FALSE(nfce.NFCe.contains(QStringLiteral("INCLUIRPARTE=YA"))) << "payments only for version 4.00";
    EXPECT_FALSE(nfce.NFCe.join(u'\n').contains(QLatin1String("Impressora=")));
    EXPECT_TRUE(nfce.NFCe.contains(QStringLiteral("Assunto= Você recebeu uma NF-e!")));
}

// The in-process form's payment blocks carry the payer's and the receiver's tax numbers once note
// 2023.004 version 1.11 is in force (its date on or before the server's now); the server form's
// never ask for them.
TEST_F(Tx2NFCe, OnlyTheInProcessPaymentsCarryTheFieldsOfNote2023004WhileInForce)
{
    const struct {
        const char* nome;
        bool nativo;
        QVariant vigencia;
        bool campos;
    } casos[] = {
        { "in process, in force since before", true, QDateTime(QDate(2024, 4, 1), QTime(0, 0)), true },
        { "in process, in force this very second", true, agora, true },
        { "in process, one second later", true, agora.addSecs(1), false },
        { "in process, no date", true, QVariant(), false },
        { "server form", false, QDateTime(QDate(2024, 4, 1), QTime(0, 0)), false },
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        nativo = c.nativo;
        vigencia2023004 = c.vigencia;
        // The statement counts below are per case; without clearing, the second case would already
        // find two payment queries.
        pdv.clearLog();
        TNFCe nfce;
        ASSERT_TRUE(gera(nfce));
        const QStringList linhas = nfce.NFCe;
        const qsizetype inicio = linhas.indexOf(QStringLiteral("INCLUIRPARTE=YA"));
        const qsizetype fim = linhas.indexOf(QStringLiteral("SALVARPARTE=YA"));
        ASSERT_GE(inicio, 0);
        // Takes the block with both its marker lines, hence the plus one: markers at 10 and 14
        // give five lines. Searching only there proves that the fields stand inside the payment
        // block.
        const QStringList bloco = linhas.mid(inicio, fim - inicio + 1);
        for (const QString& campo : { QStringLiteral("CNPJPag_YA03c=01027058000191"),
                 QStringLiteral("UFPag_YA03d=SP"), QStringLiteral("CNPJReceb_YA07a=11222333000181") })
            EXPECT_EQ(bloco.contains(campo), c.campos) << campo.toStdString();
        const auto pagamentos = pdv.statements(QStringLiteral("PRG #2636"));
        ASSERT_EQ(pagamentos.size(), 1u);
        // The query names the fields whenever the in-process form is used, even if the note is not
        // in force; then they come back NULL and must not be written.
        EXPECT_EQ(pagamentos[0].text.contains(QLatin1String("CNPJReceb_YA07a")), c.nativo);
        // The server form never asks for the note's date.
        size_t consultasNota = 0;
        // Adds one for each parameter that names the note, since a true comparison counts as 1.
        // The in-process form must ask exactly once per coupon.
        for (const auto& v : pdv.statements(QStringLiteral("PRG #2632")))
            for (const auto& p : v.params)
                consultasNota += p.name == u"NOTA" && p.value.toString() == u"2023.004";
        EXPECT_EQ(consultasNota, c.nativo ? 1u : 0u);
    }
}

} // namespace
