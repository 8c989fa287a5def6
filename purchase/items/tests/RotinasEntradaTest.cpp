// The shared incoming-item routines over a scripted fiscal database: every check with its message,
// the states they give the rate and value edits and the release boxes, the ICMS deferral, the DIFAL
// calculation form by the ranks of its candidates, and the DIFAL base and value.

#include <functional>
#include <map>
#include <memory>

#include "frame/U_NORVA.h"
#include "platform/db/DataSource.h"
#include "platform/db/Database.h"
#include "platform/db/Field.h"
#include "platform/db/MemoryDataset.h"
#include "platform/db/scripted/Server.h"
#include "platform/ui/DbControls.h"
#include "platform/ui/ScriptedHost.h"
#include "purchase/items/U_NotaEntradaRotinas.h"
#include "purchase/items/tests/ImpressaoDecimal.h"

#include <gtest/gtest.h>

namespace {

using db::FieldType;
using db::scripted::Answer;
using db::scripted::Call;
using db::scripted::Row;

// Parses from text, so literals such as 0.125 or 33.33 reach the routines as exact decimals and
// never pass through a double. The result is dereferenced directly, so the text must be a valid
// plain number.
text::Decimal dec(const char* texto)
{
    return *text::Decimal::fromPlainText(QString::fromLatin1(texto));
}

// Codes, flags and types are all scripted as Float columns, which is why the rows below spell them
// 0.0 and 1.0.
db::Column numero(const char* n)
{
    return { QString::fromLatin1(n), FieldType::Float };
}

db::Column texto(const char* n)
{
    return { QString::fromLatin1(n), FieldType::String, 60 };
}

// Gives each test its own scripted server, one open record and a set of bound controls. A routine
// under test reads and writes the controls, the tests look at the record behind them, and the
// scripted handlers answer the SQL the routine issues.
class Rotinas : public ::testing::Test {
public:
    Rotinas()
        : connection(server)
        , database(QString::fromLatin1(kDataBase))
    {
        // The routines are called without a database argument, so the database named kDataBase has
        // to be attached before any of them runs.
        database.Attach(connection);
        // A failure reported by the dialog host becomes a non-fatal test failure: the test is
        // marked as failed but runs on to its end.
        host.onFailure = [](const QString& failure) { ADD_FAILURE() << failure.toStdString(); };
        instalaTabelas();
        // The fields have to be defined before CreateDataSet builds the record layout. They are
        // numeric, the release flags included; only DESCRICAO is text.
        for (const char* n :
            { "ICMS", "VALOR_ICMS", "ALIQUOTA_PIS", "VALOR_PIS", "ALIQUOTA_COFINS", "VALOR_COFINS",
                "LIBERADO", "LIBERADO_PIS", "LIBERADO_COFINS", "BASE_ISS", "ALIQUOTA_ISS", "VALOR_ISS" })
            item.AddField(QString::fromLatin1(n), FieldType::Float);
        item.AddField(QStringLiteral("DESCRICAO"), FieldType::String, 60);
        item.CreateDataSet();
        // Leaves the dataset on a new record, so that the bound controls and poe() have something
        // to write to. The fixture does not post it.
        item.Append();
        liga(aliquota, "ICMS");
        liga(valor, "VALOR_ICMS");
        liga(aliquotaPis, "ALIQUOTA_PIS");
        liga(valorPis, "VALOR_PIS");
        liga(aliquotaCofins, "ALIQUOTA_COFINS");
        liga(valorCofins, "VALOR_COFINS");
        liga(baseIss, "BASE_ISS");
        liga(aliquotaIss, "ALIQUOTA_ISS");
        liga(valorIss, "VALOR_ISS");
        liga(descricao, "DESCRICAO");
        // Each box needs its two stored values as well as its binding. With these, unticking a box
        // writes 0 to its field, which the transfer test reads back from LIBERADO.
        for (auto& [caixa, campo] : { std::pair { &liberado, "LIBERADO" }, { &liberadoPis, "LIBERADO_PIS" },
                 { &liberadoCofins, "LIBERADO_COFINS" } }) {
            liga(*caixa, campo);
            caixa->SetValueChecked(QStringLiteral("1"));
            caixa->SetValueUnchecked(QStringLiteral("0"));
        }
    }

    // Runs after each test body. A message that was expected but not shown is still pending here
    // and fails the test, so a test need not check for leftovers itself.
    ~Rotinas() override { EXPECT_TRUE(host.pending().isEmpty()) << host.pending().join(u'\n').toStdString(); }

    // Takes the binding base that edits, texts and boxes share, so a single helper serves all
    // three kinds of control.
    void liga(ui::DataBinding& controle, const char* campo)
    {
        controle.SetDataSource(&fonte);
        controle.SetDataField(QString::fromLatin1(campo));
    }

    // poe and de go through the record and not through a control, so a test sees what was really
    // stored, whatever state the edit is in.
    void poe(const char* campo, double v) { item.FieldByName(QString::fromLatin1(campo))->SetAsFloat(v); }
    double de(const char* campo) const { return item.FieldByName(QString::fromLatin1(campo))->AsFloat(); }

    void instalaTabelas();

    // The declaration order matters: connection is built from server and fonte from the address of
    // item, and members are initialised in the order they are declared.
    db::scripted::Server server;
    db::scripted::Connection connection;
    db::Database database;
    ui::ScriptedHost host;
    db::MemoryDataset item;
    db::DataSource fonte { &item };
    // The IPI checks are given this edit, the next one and the ICMS box too, so IPI cases also
    // work on the fields ICMS, VALOR_ICMS and LIBERADO.
    ui::DBEdit aliquota { nullptr, QStringLiteral("DBEdit4") };
    ui::DBEdit valor { nullptr, QStringLiteral("DBEdit44") };
    ui::DBEdit aliquotaPis { nullptr, QStringLiteral("DBEdit53") };
    ui::DBEdit valorPis { nullptr, QStringLiteral("DBEdit54") };
    ui::DBEdit aliquotaCofins { nullptr, QStringLiteral("DBEdit56") };
    ui::DBEdit valorCofins { nullptr, QStringLiteral("DBEdit57") };
    ui::DBEdit baseIss { nullptr, QStringLiteral("DBEditBaseISS") };
    ui::DBEdit aliquotaIss { nullptr, QStringLiteral("DBEditAliquotaISS") };
    ui::DBEdit valorIss { nullptr, QStringLiteral("DBEditValorISS") };
    ui::DBText descricao { nullptr, QStringLiteral("DBTextDescricao") };
    ui::DBCheckBox liberado { nullptr, QStringLiteral("chkLiberadoICMS") };
    ui::DBCheckBox liberadoPis { nullptr, QStringLiteral("chkLiberadoPIS") };
    ui::DBCheckBox liberadoCofins { nullptr, QStringLiteral("chkLiberadoCOFINS") };
    // DIFAL: the automatic-tax switch, rules (form, nature, framing, classification), the material's
    // exception form and the supplier's form (none: unknown supplier).
    bool automatico = true;
    // The handlers read this and the two members below when a query arrives, not when they are
    // installed, so a test can change them between calls.
    std::vector<Row> regrasDifal;
    // Without a value the material answers flag 0 and form X. With one it answers flag 1 and that
    // form, even when the form is only a blank.
    std::optional<QString> excecaoMaterial;
    // No value means that the supplier query returns no row, which differs from a row whose form
    // is empty.
    std::optional<QString> formaFornecedor = QStringLiteral("D");
};

// The patterns are regular expressions matched against the SQL text, hence the escaped dots and
// parentheses. Rewording a matched part of a statement in the routines means changing its pattern
// here.
void Rotinas::instalaTabelas()
{
    // Situation, tax type and the second flag (deferral for ICMS, rate zero for IPI and PIS/COFINS).
    struct Situacao {
        // E marks an entry situation and S one of exits. The ICMS answer has no such column, so
        // for ICMS this member is filled but not sent.
        const char* operacao;
        double tipo;
        double segundo;
    };
    // Type 1 is the taxed one: 000 needs both a rate and a value, while 051 also has the deferral
    // flag and passes without a value. 040 and 090 have other types, and the transfer test tells
    // the two apart.
    const std::map<QString, Situacao> icms { { "000", { "E", 1, 0 } }, { "051", { "E", 1, 1 } },
        { "040", { "E", 2, 0 } }, { "090", { "E", 3, 0 } } };
    const std::map<QString, Situacao> ipi { { "00", { "E", 1, 0 } }, { "02", { "E", 1, 1 } },
        { "03", { "E", 2, 0 } }, { "50", { "S", 1, 0 } } };
    // 98 is an entry situation whose type 4 is refused all the same, so it reaches the tax type
    // message and not the one about exits. 07 is not in the table and serves as the unknown code.
    const std::map<QString, Situacao> pis { { "50", { "E", 1, 0 } }, { "73", { "E", 1, 1 } },
        { "70", { "E", 2, 0 } }, { "01", { "S", 1, 0 } }, { "98", { "E", 4, 0 } } };
    // Category 10 has no substitution refund and 20 has one. Any other, such as the 77 used below,
    // gives no row and so stands for a category not found.
    server.addHandler(
        QStringLiteral("SELECT RESSARCIMENTO_ST FROM NORVA_MAT\\.CATEGORIA_NOTA_ENTRADA"), [](Call& c) {
            const double categoria = c.value(QStringLiteral("SEQUENCIAL_CATEGORIA_ENTRADA")).toDouble();
            return Answer::result({ numero("RESSARCIMENTO_ST") },
                categoria == 10 ? std::vector<Row> { { 0.0 } }
                                : (categoria == 20 ? std::vector<Row> { { 1.0 } } : std::vector<Row> {}));
        });
    // Builds the handler for one situation table. The inner lambda copies the map and the columns,
    // because the handlers run long after the local tables of this function are gone; capturing
    // them by reference would leave them dangling.
    auto situacao
        = [](const std::map<QString, Situacao>& tabela, const char* chave, std::vector<db::Column> colunas) {
              return [tabela, chave, colunas](Call& c) {
                  const auto it = tabela.find(c.value(QString::fromLatin1(chave)).toString());
                  // An unknown code still answers with the columns but without a row, which the
                  // checks report as not registered.
                  if (it == tabela.end())
                      return Answer::result(colunas);
                  const Situacao& s = it->second;
                  // The number of columns selects the row shape: two for ICMS, three for IPI and
                  // PIS/COFINS, whose rows begin with the operation. The values must match the
                  // columns in number and order.
                  if (colunas.size() == 2)
                      return Answer::result(colunas, { { s.tipo, s.segundo } });
                  return Answer::result(colunas, { { QString::fromLatin1(s.operacao), s.tipo, s.segundo } });
              };
          };
    server.addHandler(QStringLiteral("FROM NORVA_FIS\\.SITUACAO_TRIBUTARIA ST"),
        situacao(
            icms, "CODIGO_SITUACAO_TRIBUTARIA", { numero("CODIGO_TIPO_TRIBUTACAO"), numero("DIFERIMENTO") }));
    server.addHandler(QStringLiteral("FROM NORVA_FIS\\.SITUACAO_TRIBUTARIA_IPI SI"),
        situacao(ipi, "CODIGO_SITUACAO_IPI",
            { texto("OPERACAO"), numero("CODIGO_TIPO_TRIBUTACAO"), numero("TRIBUTADO_ALIQUOTA_ZERO") }));
    server.addHandler(QStringLiteral("FROM NORVA_FIS\\.SITUACAO_TRIBUTARIA_PIS_COFINS SP"),
        situacao(pis, "CODIGO_SITUACAO_PIS_COFINS",
            { texto("OPERACAO"), numero("CODIGO_TIPO_TRIBUTACAO"), numero("TRIBUTADO_ALIQUOTA_ZERO") }));
    // 1102 is an entry operation, 5102 an exit one, and any other code, such as 9999, has no row.
    server.addHandler(QStringLiteral("FROM NORVA_MAT\\.NATUREZA_OPERACAO N"), [](Call& c) {
        const double cfop = c.value(QStringLiteral("CODIGO_NATUREZA_OPERACAO")).toDouble();
        return Answer::result({ texto("OPERACAO") },
            cfop == 1102
                ? std::vector<Row> { { QStringLiteral("E") } }
                : (cfop == 5102 ? std::vector<Row> { { QStringLiteral("S") } } : std::vector<Row> {}));
    });
    // A credit is allowed only when both the CFOP is 1102 and the code is the one given here. Type
    // 1 and base 2 therefore pass with CFOP 1102, while types 4 and 9 and base 1 find no row.
    auto credito = [](double codigo, const char* nome) {
        return [codigo, nome](Call& c) {
            const bool permitido = c.value(QStringLiteral("CODIGO_NATUREZA_OPERACAO")).toDouble() == 1102
                && c.value(QStringLiteral("CODIGO_CREDITO")).toDouble() == codigo;
            return Answer::result({ texto("DESCRICAO") },
                permitido ? std::vector<Row> { { QString::fromUtf8(nome) } } : std::vector<Row> {});
        };
    };
    server.addHandler(
        QStringLiteral("FROM NORVA_FIS\\.TIPO_CREDITO_PIS_COFINS T"), credito(1, "Crédito básico"));
    server.addHandler(
        QStringLiteral("FROM NORVA_FIS\\.BASE_CREDITO_PIS_COFINS B"), credito(2, "Aquisição de bens"));
    // Supplier 999 does not exist, 502 is a private person and any other is a company. The
    // permission is null, not 0, for every situation but 70, so the check has to take null as not
    // permitted when it refuses 502 with situation 50.
    server.addHandler(QStringLiteral("FROM NORVA_VEN\\.ENTIDADE E, NORVA_MAT\\.FORNECEDOR F"), [](Call& c) {
        const double fornecedor = c.value(QStringLiteral("CODIGO_FORNECEDOR")).toDouble();
        const QString situacao = c.value(QStringLiteral("CODIGO_SITUACAO_PIS_COFINS")).toString();
        const QVariant permite = situacao == QLatin1String("70") ? QVariant(1.0) : QVariant();
        if (fornecedor == 999)
            return Answer::result({ texto("TIPO_ENTIDADE"), numero("PERMITE_PESSOA_FISICA") });
        return Answer::result({ texto("TIPO_ENTIDADE"), numero("PERMITE_PESSOA_FISICA") },
            { { fornecedor == 502 ? QStringLiteral("F") : QStringLiteral("J"), permite } });
    });
    // Automatic taxes are on when the start date holds a date and off when it is a blank. The
    // second column stays at 1 in both cases.
    server.addHandler(
        QStringLiteral("C\\.INICIO_IMPOSTO_ENTRADA_AUTO, C\\.ATIVA_NOTA_ENTRADA_UNIFICADA"), [this](Call&) {
            return Answer::result(
                { texto("INICIO_IMPOSTO_ENTRADA_AUTO"), numero("ATIVA_NOTA_ENTRADA_UNIFICADA") },
                { { automatico ? QStringLiteral("01/01/2024") : QStringLiteral(" "), 1.0 } });
        });
    // Returns every scripted rule whatever the parameters are, so choosing among them is left to
    // the routine. That the filters are bound is checked separately, at the end of the DIFAL form
    // test.
    server.addHandler(QStringLiteral("FROM NORVA_FIS\\.PARAMETRO_IMP_ENT_ICMS P"), [this](Call&) {
        return Answer::result(
            { texto("DIFAL_FORMA_CALCULO"), numero("NATUREZA_ESTABELECIMENTO"),
                numero("ENQUADRAMENTO_ESTABELECIMENTO"), numero("ID_CLASSIFICACAO_FISCAL") },
            regrasDifal);
    });
    server.addHandler(
        QStringLiteral("FROM NORVA_MAT\\.MATERIAL M, NORVA_FIS\\.CLASSIFICACAO_FISCAL CF"), [this](Call&) {
            return Answer::result({ numero("POSSUI_EXCECAO_REGRA_DIFAL"), texto("FORMA_CALCULO_DIFAL") },
                { { excecaoMaterial ? 1.0 : 0.0, excecaoMaterial.value_or(QStringLiteral("X")) } });
        });
    server.addHandler(
        QStringLiteral("SELECT F\\.FORMA_CALCULO_DIFAL FROM NORVA_MAT\\.FORNECEDOR F"), [this](Call&) {
            return Answer::result({ texto("FORMA_CALCULO_DIFAL") },
                formaFornecedor ? std::vector<Row> { { *formaFornecedor } } : std::vector<Row> {});
        });
}

// Runs a table of cases through one fixture. Records, edits and boxes keep their state from one
// case to the next, so a case that depends on a rate or value sets it in its prepara step.
TEST_F(Rotinas, EveryCheckShowsItsOwnMessageAndAnswersFalseOnlyWhenItRefuses)
{
    struct Caso {
        const char* nome;
        // May be empty, for the checks that read nothing from the record.
        std::function<void(Rotinas&)> prepara;
        std::function<bool(Rotinas&)> verifica;
        const char* mensagem; // none: accepted silently
        ui::MsgDlgType tipo = ui::mtError;
    };
    // Checks are on, and the transfer flag (fourth argument) and the special regime flag (last)
    // are both 0, so the result depends only on the situation, the category and the stored values.
    auto icms = [](const char* situacao, const char* categoria) {
        return [=](Rotinas& t) {
            return ValidaTributacaoICMSEntrada(QString::fromLatin1(situacao), true, &t.aliquota, 0, &t.valor,
                &t.liberado, QString::fromLatin1(categoria), 0);
        };
    };
    auto ipi = [](const char* situacao) {
        return [=](Rotinas& t) {
            return ValidaTributacaoIPIEntrada(
                QString::fromLatin1(situacao), true, &t.aliquota, &t.valor, &t.liberado);
        };
    };
    auto pis = [](const char* situacao) {
        return [=](Rotinas& t) {
            return ValidaTributacaoPISCOFINSEntrada(QString::fromLatin1(situacao), true, &t.aliquotaPis,
                &t.valorPis, &t.aliquotaCofins, &t.valorCofins, &t.liberadoPis, &t.liberadoCofins);
        };
    };
    auto valores = [](double aliq, double v) {
        return [=](Rotinas& t) {
            t.poe("ICMS", aliq);
            t.poe("VALOR_ICMS", v);
        };
    };
    // PIS and COFINS get the same rate and the same value, so these cases cover the two taxes
    // together and do not tell which of them caused a refusal.
    auto valoresPis = [](double aliq, double v) {
        return [=](Rotinas& t) {
            for (const char* c : { "ALIQUOTA_PIS", "ALIQUOTA_COFINS" })
                t.poe(c, aliq);
            for (const char* c : { "VALOR_PIS", "VALOR_COFINS" })
                t.poe(c, v);
        };
    };
    // The cases also fix the order of the checks. With rate and value both zero, ICMS situation
    // 000 shows only the rate message, so the first refusal ends the check. IPI situation 50 with
    // zero rates shows the message about exits, so the operation is tested before the rate.
    // Category 77 behaves as one without a refund, since it still demands a rate.
    const Caso casos[] = {
        { "ICMS unknown", valores(12, 10), icms("999", "10"),
            "Código Situação Tributária de ICMS não cadastrado. Por Favor verifique!" },
        { "ICMS taxed, no rate nor value: only the rate", valores(0, 0), icms("000", "10"),
            "A alíquota de ICMS deve ser maior que zero. Por favor verifique!" },
        { "ICMS taxed, no value", valores(12, 0), icms("000", "10"),
            "O valor de ICMS deve ser maior que zero. Por favor verifique!" },
        { "ICMS deferred, no value", valores(12, 0), icms("051", "10"), nullptr },
        { "ICMS substitution refund skips both", valores(0, 0), icms("000", "20"), nullptr },
        { "ICMS of a category not found", valores(0, 0), icms("000", "77"),
            "A alíquota de ICMS deve ser maior que zero. Por favor verifique!" },
        { "IPI unknown", valores(5, 1), ipi("99"),
            "Código Situação Tributária de IPI não cadastrado. Por Favor verifique!" },
        { "IPI of exits, before any rate", valores(0, 0), ipi("50"),
            "Código Situação Tributária de IPI informado não é de operações de entrada. Por Favor "
            "verifique!" },
        { "IPI taxed, no rate", valores(0, 0), ipi("00"),
            "A alíquota de IPI deve ser maior que zero. Por favor verifique!" },
        { "IPI taxed, no value", valores(5, 0), ipi("00"),
            "O valor de IPI deve ser maior que zero. Por favor verifique!" },
        { "IPI taxed at rate zero", valores(0, 0), ipi("02"), nullptr },
        { "PIS/COFINS unknown", valoresPis(1, 1), pis("07"),
            "Código Situação Tributária de PIS/Cofins não cadastrado. Por Favor verifique!" },
        { "PIS/COFINS of exits", valoresPis(1, 1), pis("01"),
            "Código Situação Tributária de PIS/Cofins informado não é de operações de entrada. Por Favor "
            "verifique!" },
        { "PIS/COFINS taxed, no rates", valoresPis(0, 1), pis("50"),
            "A alíquota de PIS/Cofins deve ser maior que zero. Por favor verifique!" },
        { "PIS/COFINS taxed, no values", valoresPis(1.65, 0), pis("50"),
            "O valor de PIS/Cofins deve ser maior que zero. Por favor verifique!" },
        { "PIS/COFINS of a tax type entries do not take", valoresPis(1.65, 2), pis("98"),
            "O Tipo de Tributação do Código Situação Tributária de PIS/Cofins não é permitido na entrada. "
            "Por "
            "Favor verifique!" },
        { "PIS/COFINS taxed at rate zero", valoresPis(0, 0), pis("73"), nullptr },
        { "CFOP unknown", nullptr, [](Rotinas&) { return ValidaCFOPEntrada(9999); },
            "É necessário informar um CFOP válido! Por favor verifique!" },
        { "CFOP of exits", nullptr, [](Rotinas&) { return ValidaCFOPEntrada(5102); },
            "O CFOP informado não é de Entrada! Por favor, verifique! " },
        { "CFOP of entries", nullptr, [](Rotinas&) { return ValidaCFOPEntrada(1102); }, nullptr },
        { "credit type not allowed", nullptr,
            [](Rotinas& t) { return ValidaTipoCreditoCFOP(&t.descricao, 1102, 9); },
            "Tipo de Crédito não permitido para o CFOP 1102! " },
        { "credit base not allowed", nullptr,
            [](Rotinas& t) { return ValidaBaseCreditoCFOP(&t.descricao, 1102, 1); },
            "Base de Crédito não permitido para o CFOP 1102! " },
        { "credit base allowed", nullptr,
            [](Rotinas& t) { return ValidaBaseCreditoCFOP(&t.descricao, 1102, 2); }, nullptr },
        { "private person, situation not allowed", nullptr,
            [](Rotinas&) { return ValidaSituacaoPISCOFINSPessoaFisica(QStringLiteral("50"), 502); },
            "Situação Tributária 50 de Pis/Cofins não permitida para pessoa física!\rVerifique o parâmetro "
            "\"Permite Lançamento para Pessoa Fisica\" no cadastro de Situação Tributária de Pis/Cofins.",
            ui::mtWarning },
        { "private person, situation allowed", nullptr,
            [](Rotinas&) { return ValidaSituacaoPISCOFINSPessoaFisica(QStringLiteral("70"), 502); },
            nullptr },
        { "company", nullptr,
            [](Rotinas&) { return ValidaSituacaoPISCOFINSPessoaFisica(QStringLiteral("50"), 501); },
            nullptr },
        { "unknown supplier", nullptr,
            [](Rotinas&) { return ValidaSituacaoPISCOFINSPessoaFisica(QStringLiteral("50"), 999); },
            nullptr },
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // Calling an empty std::function throws, so cases without preparation have to be skipped
        // here.
        if (c.prepara)
            c.prepara(*this);
        // The count taken before the call lets the last check of the loop prove that a refusal
        // shows exactly one dialog and an acceptance none.
        const size_t antes = host.shown().size();
        if (c.mensagem)
            host.expectMessage(QString::fromUtf8(c.mensagem), ui::mrOk, c.tipo);
        // The message doubles as the expected answer: a case without one must return true, a case
        // with one must return false.
        EXPECT_EQ(c.verifica(*this), c.mensagem == nullptr);
        EXPECT_EQ(host.shown().size(), antes + (c.mensagem ? 1 : 0));
    }
    // The last dialog shown is the private person warning, because the cases after it are accepted
    // silently. The caption is therefore checked on that one only.
    EXPECT_EQ(host.shown().back().caption, QStringLiteral("..:: Atenção ::.."));
}

TEST_F(Rotinas, ACreditCheckFillsOrEmptiesTheDescription)
{
    EXPECT_TRUE(ValidaTipoCreditoCFOP(&descricao, 1102, 1));
    EXPECT_EQ(item.FieldByName(QStringLiteral("DESCRICAO"))->AsString(), QStringLiteral("Crédito básico"));
    // The expectation has to be queued before the call that shows the dialog.
    host.expectMessage(QStringLiteral("Tipo de Crédito não permitido para o CFOP 1102! "), ui::mrOk);
    // Type 4 is not allowed for 1102, so besides refusing, the call must clear the description
    // that the first call filled in.
    EXPECT_FALSE(ValidaTipoCreditoCFOP(&descricao, 1102, 4));
    EXPECT_TRUE(item.FieldByName(QStringLiteral("DESCRICAO"))->AsString().isEmpty());
}

// The checks are off in the first two calls, which leaves only the effect of the transfer flag on
// the edits and the box.
TEST_F(Rotinas, ATransferInvoiceKeepsTheRateOpenOnlyForSituation090)
{
    poe("ICMS", 12);
    poe("VALOR_ICMS", 120);
    // The box starts ticked, so that the first call can show that it is kept and the second that
    // it is cleared.
    liberado.SetChecked(true);
    EXPECT_TRUE(ValidaTributacaoICMSEntrada(
        QStringLiteral("090"), false, &aliquota, 1, &valor, &liberado, QStringLiteral("10"), 0));
    EXPECT_TRUE(aliquota.Enabled());
    EXPECT_EQ(aliquota.Color(), ui::clWindow);
    EXPECT_TRUE(liberado.Enabled());
    EXPECT_TRUE(liberado.Checked());
    // The value can be typed because the box is still ticked; an open rate alone does not release
    // it.
    EXPECT_FALSE(valor.ReadOnly());
    EXPECT_EQ(valor.Color(), kCorValorLiberado);
    EXPECT_EQ(valor.Font().Color(), ui::clBlack);

    // Same call with 040: the rate closes, the 12 and the 120 stored above both become 0, and the
    // box is disabled and unticked, which locks the value again.
    EXPECT_TRUE(ValidaTributacaoICMSEntrada(
        QStringLiteral("040"), false, &aliquota, 1, &valor, &liberado, QStringLiteral("10"), 0));
    EXPECT_FALSE(aliquota.Enabled());
    EXPECT_EQ(aliquota.Color(), ui::clMenu);
    EXPECT_EQ(de("ICMS"), 0);
    EXPECT_EQ(de("VALOR_ICMS"), 0);
    EXPECT_FALSE(liberado.Enabled());
    EXPECT_FALSE(liberado.Checked());
    EXPECT_EQ(de("LIBERADO"), 0);
    EXPECT_TRUE(valor.ReadOnly());
    EXPECT_EQ(valor.Color(), ui::clBtnFace);
    EXPECT_EQ(valor.Font().Color(), ui::clGray);

    // A special regime counts as a transfer; with checks on and no such flag the rate stays open.
    poe("ICMS", 7);
    // 040 is not of the taxed type, so with the checks on it is accepted although the value is
    // still 0 from the call before.
    EXPECT_TRUE(ValidaTributacaoICMSEntrada(
        QStringLiteral("040"), true, &aliquota, 0, &valor, &liberado, QStringLiteral("10"), 0));
    EXPECT_TRUE(aliquota.Enabled());
    EXPECT_EQ(de("ICMS"), 7);
    // Differs from the previous call only in the last argument, the special regime, and that alone
    // closes the rate.
    EXPECT_TRUE(ValidaTributacaoICMSEntrada(
        QStringLiteral("040"), true, &aliquota, 0, &valor, &liberado, QStringLiteral("10"), 1));
    EXPECT_FALSE(aliquota.Enabled());
}

TEST_F(Rotinas, ARefusedIPISituationLeavesTheEditsAsTheyWereAndATaxedOneReleasesTheValueWithItsBox)
{
    // A closed rate beside a writable value is a state the accepted calls below do not leave
    // behind, so a refused call that touched either edit would show up.
    aliquota.SetEnabled(false);
    valor.SetReadOnly(false);
    host.expectMessage(QStringLiteral("Código Situação Tributária de IPI informado não é de operações de "
                                      "entrada. Por Favor verifique!"),
        ui::mrOk);
    EXPECT_FALSE(ValidaTributacaoIPIEntrada(QStringLiteral("50"), false, &aliquota, &valor, &liberado));
    EXPECT_FALSE(aliquota.Enabled());
    EXPECT_FALSE(valor.ReadOnly());

    // With the checks off, the empty rate and value are no obstacle. The taxed situation opens the
    // rate and the box, but the value waits for the tick.
    EXPECT_TRUE(ValidaTributacaoIPIEntrada(QStringLiteral("00"), false, &aliquota, &valor, &liberado));
    EXPECT_TRUE(aliquota.Enabled());
    EXPECT_TRUE(liberado.Enabled());
    EXPECT_TRUE(valor.ReadOnly()) << "box not ticked";
    liberado.SetChecked(true);
    // The call is repeated because the routine looks at the box when it runs; the same situation
    // now finds it ticked and releases the value.
    EXPECT_TRUE(ValidaTributacaoIPIEntrada(QStringLiteral("00"), false, &aliquota, &valor, &liberado));
    EXPECT_FALSE(valor.ReadOnly());

    // Not taxed, checks off: the rate closes at zero and the box is unticked.
    poe("ICMS", 5);
    // 03 is an entry situation of type 2, so it is accepted and yet closes everything that 00 had
    // opened.
    EXPECT_TRUE(ValidaTributacaoIPIEntrada(QStringLiteral("03"), false, &aliquota, &valor, &liberado));
    EXPECT_FALSE(aliquota.Enabled());
    EXPECT_EQ(de("ICMS"), 0);
    EXPECT_FALSE(liberado.Checked());
    EXPECT_TRUE(valor.ReadOnly());
}

TEST_F(Rotinas, APISCOFINSSituationAtRateZeroClosesAndZeroesItsFourEditsAndATaxedOneOpensThem)
{
    // A value other than zero in all four fields makes the zeroing visible.
    for (const char* c : { "ALIQUOTA_PIS", "VALOR_PIS", "ALIQUOTA_COFINS", "VALOR_COFINS" })
        poe(c, 3);
    // The checks are on, but the rate zero flag of 73 exempts it from needing rates and values, so
    // the call succeeds while it clears them.
    EXPECT_TRUE(ValidaTributacaoPISCOFINSEntrada(QStringLiteral("73"), true, &aliquotaPis, &valorPis,
        &aliquotaCofins, &valorCofins, &liberadoPis, &liberadoCofins));
    for (ui::DBEdit* e : { &aliquotaPis, &valorPis, &aliquotaCofins, &valorCofins }) {
        EXPECT_FALSE(e->Enabled()) << e->Name().toStdString();
        EXPECT_EQ(e->Field()->AsFloat(), 0) << e->Name().toStdString();
    }
    // The rates are closed; the values take the look of their boxes, which are not ticked.
    EXPECT_EQ(aliquotaPis.Color(), ui::clMenu);
    EXPECT_EQ(aliquotaCofins.Color(), ui::clMenu);
    EXPECT_EQ(valorPis.Color(), ui::clBtnFace);
    EXPECT_TRUE(liberadoPis.Enabled()) << "tax type 1";

    // Ticking only the COFINS box shows that each value follows its own box: after the call
    // VALOR_COFINS can be typed and VALOR_PIS is still read-only.
    liberadoCofins.SetChecked(true);
    EXPECT_TRUE(ValidaTributacaoPISCOFINSEntrada(QStringLiteral("50"), false, &aliquotaPis, &valorPis,
        &aliquotaCofins, &valorCofins, &liberadoPis, &liberadoCofins));
    for (ui::DBEdit* e : { &aliquotaPis, &valorPis, &aliquotaCofins, &valorCofins })
        EXPECT_TRUE(e->Enabled()) << e->Name().toStdString();
    EXPECT_TRUE(valorPis.ReadOnly());
    EXPECT_FALSE(valorCofins.ReadOnly());

    // Type 2 takes the release away: the COFINS box ticked above is disabled and unticked, and its
    // value becomes read-only again.
    EXPECT_TRUE(ValidaTributacaoPISCOFINSEntrada(QStringLiteral("70"), false, &aliquotaPis, &valorPis,
        &aliquotaCofins, &valorCofins, &liberadoPis, &liberadoCofins));
    EXPECT_FALSE(liberadoCofins.Enabled());
    EXPECT_FALSE(liberadoCofins.Checked());
    EXPECT_TRUE(valorCofins.ReadOnly());
}

TEST_F(Rotinas, AReleasedValueIsTypedOnlyWhileItsBoxIsTickedAndTheISSBoxOnlyWithABaseAndARate)
{
    // Without a box the routine still answers true and leaves the edit as it was.
    EXPECT_TRUE(HabilitaCampoLiberado(&valor, nullptr));
    EXPECT_FALSE(valor.ReadOnly()) << "no box, no change";
    HabilitaCampoLiberado(&valor, &liberado);
    EXPECT_TRUE(valor.ReadOnly());
    EXPECT_EQ(valor.Color(), ui::clBtnFace);
    liberado.SetChecked(true);
    HabilitaCampoLiberado(&valor, &liberado);
    EXPECT_FALSE(valor.ReadOnly());
    EXPECT_EQ(valor.Color(), kCorValorLiberado);

    poe("BASE_ISS", 100);
    // The base is 100 but the rate has not been filled in, so the box is disabled, and the tick it
    // had from the steps above is removed.
    ConfiguraLiberacaoCampo(&baseIss, &aliquotaIss, &valorIss, &liberado);
    EXPECT_FALSE(liberado.Enabled()) << "empty rate";
    EXPECT_FALSE(liberado.Checked());
    EXPECT_TRUE(valorIss.ReadOnly());
    poe("ALIQUOTA_ISS", 5);
    // With base 100 and rate 5 the box can be used again, but its earlier tick does not come back.
    // The value stays locked until the box is ticked and the routine runs once more.
    ConfiguraLiberacaoCampo(&baseIss, &aliquotaIss, &valorIss, &liberado);
    EXPECT_TRUE(liberado.Enabled());
    EXPECT_TRUE(valorIss.ReadOnly()) << "box not ticked";
    liberado.SetChecked(true);
    ConfiguraLiberacaoCampo(&baseIss, &aliquotaIss, &valorIss, &liberado);
    EXPECT_FALSE(valorIss.ReadOnly());
    EXPECT_EQ(valorIss.Font().Color(), ui::clBlack);
}

TEST(CalculaICMSDiferimento, SplitsTheICMSIntoDueAndDeferredWithHalvesToEven)
{
    struct Caso {
        const char* base;
        const char* aliquota;
        const char* percentual;
        const char* devido;
        const char* diferido;
    };
    // First row: 12% of 1000 is 120, and 33.33% of that is 39.996, which rounds to 40.00 deferred
    // and leaves 80.00 due. A percentage of 100 defers the whole 120 and one of 0 defers nothing.
    const Caso casos[] = {
        { "1000", "12", "33.33", "80.00", "40.00" },
        { "1000", "12", "100", "0", "120" },
        { "1000", "12", "0", "120", "0" },
        // 0.125 and 0.375 exactly: halves go to the even cent.
        { "6.25", "2", "0", "0.12", "0" },
        { "100", "0.375", "0", "0.38", "0" },
    };
    for (const Caso& c : casos) {
        text::Decimal devido;
        text::Decimal diferido;
        // The two results come first in the argument list, the due part before the deferred one;
        // swapping them would still compile.
        CalculaICMSDiferimento(devido, diferido, dec(c.base), dec(c.aliquota), dec(c.percentual));
        EXPECT_EQ(devido, dec(c.devido)) << c.base << " " << c.aliquota << " " << c.percentual;
        EXPECT_EQ(diferido, dec(c.diferido)) << c.base << " " << c.aliquota << " " << c.percentual;
    }
}

TEST(RedondaValores, RoundsHalvesToTheEvenNeighbour)
{
    // Only the last pair is not a tie. 0.135 goes up to 0.14 and 1.005 down to 1.00, because 14
    // and 100 are the even cents; the negative tie goes to -2.66 by the same rule. The values must
    // stay decimal: as a double, 2.675 is slightly below the tie and would round to 2.67.
    const std::pair<const char*, const char*> casos[] = { { "0.125", "0.12" }, { "0.135", "0.14" },
        { "2.675", "2.68" }, { "-2.665", "-2.66" }, { "1.005", "1.00" }, { "7.456", "7.46" } };
    for (const auto& [valor, esperado] : casos)
        EXPECT_EQ(RedondaValores(dec(valor), 2), dec(esperado)) << valor;
}

TEST(RankRegraDifal, FollowsWhichOfNatureFramingAndClassificationTheRuleSets)
{
    struct Caso {
        double natureza;
        double enquadramento;
        double classificacao;
        int rank;
    };
    // Zero means that the rule leaves the field open, and a lower rank wins. All three set give 0.
    // Of the pairs, the one without classification gives 1, without framing 2, without nature 3.
    // Alone, nature gives 4, classification 5 and framing 6. A rule that sets nothing gets 7.
    const Caso casos[] = { { 1, 2, 3, 0 }, { 1, 2, 0, 1 }, { 1, 0, 3, 2 }, { 0, 2, 3, 3 }, { 1, 0, 0, 4 },
        { 0, 0, 3, 5 }, { 0, 2, 0, 6 }, { 0, 0, 0, 7 } };
    for (const Caso& c : casos)
        EXPECT_EQ(RankRegraDifal(c.natureza, c.enquadramento, c.classificacao), c.rank)
            << c.natureza << " " << c.enquadramento << " " << c.classificacao;
}

TEST_F(Rotinas, TheDifalFormIsTheBestRankedCandidateThatHasOne)
{
    // The arguments are the same for every case, so a different answer can come only from the
    // scripted rules, exception and supplier.
    auto forma = [this] {
        return RetornaFormaCalculoDifal(QStringLiteral("000"), QStringLiteral("SP"), QStringLiteral("MG"),
            501, 700, 10, 1, 2, 40, 2102, QDate(2024, 5, 8));
    };
    struct Caso {
        const char* nome;
        bool automatico;
        std::vector<Row> regras;
        std::optional<QString> excecao;
        std::optional<QString> fornecedor;
        const char* forma;
    };
    // The candidates go from rules to the material's exception to the supplier, and U is the
    // default. In the second case the U rule (nature only, rank 4) is returned first and the D
    // rule (nature and framing, rank 1) second; D must win, so rank decides and not row order. In
    // the first case even a rank 7 rule beats the exception.
    const Caso casos[] = {
        { "a rule with no wildcard set, rank 7, before the material's exception", true,
            { { QStringLiteral("D"), 0.0, 0.0, 0.0 } }, QStringLiteral("U"), QStringLiteral("U"), "D" },
        { "nature and framing (1) before nature alone (4)", true,
            { { QStringLiteral("U"), 1.0, 0.0, 0.0 }, { QStringLiteral("D"), 1.0, 2.0, 0.0 } }, std::nullopt,
            QStringLiteral("U"), "D" },
        { "rules count only with automatic taxes", false, { { QStringLiteral("D"), 0.0, 0.0, 0.0 } },
            QStringLiteral("U"), QStringLiteral("D"), "U" },
        { "the material's exception before the supplier", false, {}, QStringLiteral("D"), QStringLiteral("U"),
            "D" },
        { "the supplier's form", false, {}, std::nullopt, QStringLiteral("D"), "D" },
        { "an empty form is skipped", true, { { QString(), 0.0, 0.0, 0.0 } }, QStringLiteral(" "),
            QStringLiteral("D"), "D" },
        { "an empty supplier form gives the default", false, {}, std::nullopt, QString(), "U" },
        { "nothing at all", false, {}, std::nullopt, std::nullopt, "U" },
    };
    for (const Caso& c : casos) {
        // The four members feed the handlers, so they have to be set before forma() issues its
        // queries.
        automatico = c.automatico;
        regrasDifal = c.regras;
        excecaoMaterial = c.excecao;
        formaFornecedor = c.fornecedor;
        EXPECT_EQ(forma(), QString::fromLatin1(c.forma)) << c.nome;
    }
    const auto regras = server.statements(QStringLiteral("PARAMETRO_IMP_ENT_ICMS"));
    // An assertion that ends the test, because back() on an empty list would be undefined.
    ASSERT_FALSE(regras.empty());
    // The scripted rules ignore their parameters, so this is where the test proves that origin
    // state, situation and classification reach the query. Names are compared without regard to
    // case. The classification is expected as the number 40.0.
    for (const auto& [nome, valor] : { std::pair { "UF_ORIGEM", QVariant(QStringLiteral("SP")) },
             { "CODIGO_SITUACAO_TRIBUTARIA", QVariant(QStringLiteral("000")) },
             { "ID_CLASSIFICACAO_FISCAL", QVariant(40.0) } }) {
        bool ligado = false;
        for (const db::BoundParam& p : regras.back().params)
            ligado = ligado
                || (p.name.compare(QString::fromLatin1(nome), Qt::CaseInsensitive) == 0 && p.value == valor);
        EXPECT_TRUE(ligado) << nome;
    }
}

TEST_F(Rotinas, TheDifalValueIsComputedOnTheBaseTheDatabaseGives)
{
    // These three answers are needed by this test alone, so they are added here and not in the
    // fixture. This one gives the absolute difference of the two rates: 12 and 18 give 6 in either
    // order.
    server.addHandler(QStringLiteral("ABS\\(NVL\\(:ALIQUOTA_ICMS,0\\)"), [](Call& c) {
        const double d = c.value(QStringLiteral("ALIQUOTA_ICMS")).toDouble()
            - c.value(QStringLiteral("ALIQUOTA_ICMS_ORIGEM")).toDouble();
        return Answer::result({ numero("DIFERENCIAL_ALIQUOTA") }, { { d < 0 ? -d : d } });
    });
    // A fixed base, different from the goods value of 1000 passed below, so that the two cannot be
    // confused in the result.
    server.addResult(QStringLiteral("CALCULA_BASE_DIF_ALIQUOTA"), { numero("BASE_DIFERENCIAL_ALIQUOTA") },
        { { 1063.83 } });
    // Works on the base that the routine binds. With 1063.83 it gives 63.8298, whereas passing on
    // the goods value of 1000 would give 60.
    server.addHandler(QStringLiteral("CALCULA_VALOR_DIF_ALIQUOTA"), [](Call& c) {
        return Answer::result({ numero("VALOR_DIFERENCIAL_ALIQUOTA") },
            { { c.value(QStringLiteral("p_base_diferencial_aliquota")).toDouble() * 0.06 } });
    });
    EXPECT_EQ(CalculaDiferencialAliquota(dec("12"), dec("18")), dec("6"));

    // Both outputs start at 99, so one that the routine failed to write would not match.
    text::Decimal valorDifal = dec("99");
    text::Decimal baseDifal = dec("99");
    CalculaDifal(
        QStringLiteral("D"), valorDifal, baseDifal, dec("1000"), dec("6"), dec("12"), dec("18"), 0, dec("0"));
    EXPECT_EQ(baseDifal, dec("1063.83"));
    // The scripted product has four decimals, 63.8298, so it is rounded to cents before it is
    // compared.
    EXPECT_EQ(valorDifal.roundDatabase(2), dec("63.83"));
    const auto valores = server.statements(QStringLiteral("CALCULA_VALOR_DIF_ALIQUOTA"));
    // The value must be asked for exactly once; the assertion also protects the front() below.
    ASSERT_EQ(valores.size(), 1u);
    QStringList ordem;
    for (const db::BoundParam& p : valores.front().params)
        ordem << p.name.toLower();
    // Comparing the whole list fixes the set of parameters and their order; lowering the names
    // first leaves their case out of it.
    EXPECT_EQ(ordem,
        QStringList({ "p_forma_calculo_difal", "p_valor_mercadoria", "p_base_diferencial_aliquota",
            "p_diferencial_aliquota", "p_aliquota_icms_interno", "p_aliquota_estado_origem" }));
}

} // namespace
