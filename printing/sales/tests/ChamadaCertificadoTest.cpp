// The certificate print frame over a form of the tests' own and a scripted database: the
// consignee/destination check, the line-break cleaner, the refusals of a wrong form, the batch
// stamps sent in one transaction after the pages, the edibility selection and the module's lookup
// of an export by name.

#include "printing/sales/ChamadaCertificado.h"

#include <memory>
#include <optional>

#include "frame/U_NORVA.h"
#include "platform/core/Abort.h"
#include "platform/core/ModuleError.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/db/scripted/Server.h"
#include "platform/dotmatrix/Printer.h"
#include "platform/ui/ScriptedHost.h"
#include "printing/sales/LayoutsCertificado.h"
#include "printing/sales/tests/FormularioTeste.h"

#include <gtest/gtest.h>

namespace {

using db::FieldType;
using db::scripted::Answer;
using db::scripted::Call;
using db::scripted::LogEntry;
using db::scripted::Row;

using teste::Formulario;

// A form of the standalone class with no data of its own, which the tests pass where the other
// class is asked for, to provoke the refusal. Its edits read as null strings.
class FormularioAvulsa : public ICertificadoInspecaoAvulsa {
public:
    QString Edit2() const override { return {}; }
    QString Edit3() const override { return {}; }
    QString Edit4() const override { return {}; }
    QString Edit5() const override { return {}; }
    QString Edit6() const override { return {}; }
    QString Edit7() const override { return {}; }
    db::Query& Q_Certificado_Avulsa() override { return itens; }
    dotmatrix::Printer& ImpressoraMatricial1() override { return impressora; }
    QString Edit9() const override { return {}; }
    QString Edit8() const override { return {}; }
    // Shares one query with Q_Certificado_Avulsa, so opening or closing either of the two acts on
    // both.
    db::Query& Q_Empresa() override { return itens; }
    QString Edit10() const override { return {}; }
    QString Edit11() const override { return {}; }
    QString Edit12() const override { return {}; }
    QString Edit13() const override { return {}; }
    QString Edit14() const override { return {}; }
    QString Edit15() const override { return {}; }
    // There is no memo to return a reference to, so a layout that reached this point would end in
    // an exception and not read an invented text.
    ICertificadoMemo& Memo1() override { throw std::logic_error("sem memo"); }

    db::Query itens { QString::fromLatin1(kDataBase) };
    dotmatrix::Printer impressora;
};

// One row of the item query as the tests vary it; the order and product numbers are the same for
// each row and are added by the handler.
struct Item {
    QString consignatario;
    QString destino;
};

// The handlers registered here capture the fixture and read its fields when a statement arrives. A
// test therefore changes metodo, itens or comestiveis and runs the query again; a result already
// open keeps the earlier rows.
class Moldura : public ::testing::Test {
protected:
    Moldura()
    {
        banco.Attach(conexao);
        // Turns a failure reported by the host into a failure of the running test.
        host.onFailure = [](const QString& failure) { ADD_FAILURE() << failure.toStdString(); };
        // With metodo unset the answer has the column but no row, which is how the tests present a
        // missing billing method. With a value it has one row.
        server.addHandler(QStringLiteral("FROM NORVA\\.CONFIG_NORVA"), [this](Call&) {
            return Answer::result({ { "CALCULO_FATURAMENTO", FieldType::String, 20 } },
                metodo ? std::vector<Row> { { *metodo } } : std::vector<Row> {});
        });
        // Order 501 and product 77 come back in Float columns, so the test of
        // ComestivelPedidoAtual can tell that the value is bound as an integer although it was
        // read from a float field.
        server.addHandler(QStringLiteral("FROM ITENS_CERTIFICADO"), [this](Call&) {
            std::vector<Row> linhas;
            for (const Item& i : itens)
                linhas.push_back({ i.consignatario, i.destino, 501, 77 });
            return Answer::result(
                { { "CONSIGNATARIO", FieldType::String, 60 }, { "DESTINO", FieldType::String, 60 },
                    { "SEQUENCIAL_PEDIDO", FieldType::Float }, { "SEQUENCIAL_PRODUTO", FieldType::Float } },
                linhas);
        });
        // One row per number in comestiveis, in that order, because the first row decides. An
        // empty vector gives an empty result, the case that is refused.
        server.addHandler(QStringLiteral("NVL\\(PROD\\.COMESTIVEL,0\\)"), [this](Call&) {
            std::vector<Row> linhas;
            for (int c : comestiveis)
                linhas.push_back({ c });
            return Answer::result({ { "COMESTIVEL", FieldType::Float } }, linhas);
        });
        // Runs while the statement is being sent, so it sees how far the printing had got by then.
        // It is overwritten by each UPDATE, and the value left is the one seen by the last stamp.
        server.addHandler(QStringLiteral("UPDATE NORVA_PCP\\.LOTE_ENTRADA"), [this](Call&) {
            // What the printer holds when the stamps are sent.
            linhasImpressasNoCarimbo
                = form.impressora1.paginas().empty() ? 0 : form.impressora1.paginas().back().lastLine();
            return Answer::affected(1);
        });
        // executa takes the address of a form reference, so the fixture keeps one that lives as
        // long as the form.
        ref = &form;
    }
    // A message announced with expectMessage but not shown is still pending here and fails the
    // test, so a refusal that stays silent is noticed.
    ~Moldura() override
    {
        EXPECT_TRUE(host.pending().isEmpty()) << host.pending().join(QLatin1Char('\n')).toStdString();
    }

    std::vector<LogEntry> carimbos() const { return server.statements(QStringLiteral("LOTE_ENTRADA")); }
    // Keeps the log entries that are not statements, in the order they were logged. One
    // transaction that succeeds reads as StartTransaction, Commit.
    std::vector<LogEntry::Kind> transacoes() const
    {
        std::vector<LogEntry::Kind> kinds;
        for (const LogEntry& e : server.log())
            if (e.kind != LogEntry::Kind::Statement)
                kinds.push_back(e.kind);
        return kinds;
    }

    // The server is declared before the connection that refers to it, and so is destroyed after
    // it. Keep this order when adding members.
    db::scripted::Server server;
    db::scripted::Connection conexao { server };
    db::Database banco { QString::fromLatin1(kDataBase) };
    ui::ScriptedHost host;
    Formulario form;
    HostFormRef ref = nullptr;
    // No value means that the configuration query returns no row.
    std::optional<QString> metodo;
    std::vector<Item> itens;
    std::vector<int> comestiveis { 1 };
    // -1 means that no stamp has been sent; 0 would mean that one was sent before any page
    // existed.
    int linhasImpressasNoCarimbo = -1;
};

// DIVERSOS needs more than one selected order and both values different from their references.
// With reference "A", the row B/Y gives true for two orders and false for one, while B/A and A/Y
// give false. A true case is followed by false ones on the same form, so the check must also write
// false and not merely leave the flag alone.
TEST_F(Moldura, VerificaConsignatarioDestinoDecidesOncePerPrint)
{
    struct Caso {
        const char* nome;
        std::optional<QString> metodo;
        int selecionadas;
        QString referencia; // consignee and destination references the host left
        QString lido; // what the layout stored as read
        std::vector<Item> linhas;
        bool diversos;
        QString referenciaDepois;
    };
    // In the METODO_C case the reference starts as "A" and the value read is "B"; the row B/B then
    // matches because the reference has become "B". The METODO_A case swaps the two: had the
    // reference been replaced by "A", the row B/B would have given true.
    const Caso casos[] = {
        { "one order never prints DIVERSOS", std::nullopt, 1, "A", "", { { "B", "Y" } }, false, "A" },
        { "both differ", std::nullopt, 2, "A", "", { { "B", "Y" } }, true, "A" },
        { "only the consignee differs", std::nullopt, 2, "A", "", { { "B", "A" } }, false, "A" },
        { "only the destination differs", std::nullopt, 2, "A", "", { { "A", "Y" } }, false, "A" },
        { "exact and case-sensitive", std::nullopt, 3, "a", "", { { "A", "A" } }, true, "a" },
        { "METODO_C takes the references from what was read", QStringLiteral("METODO_C"), 2, "A", "B",
            { { "B", "B" } }, false, "B" },
        { "another method keeps the host's references", QStringLiteral("METODO_A"), 2, "B", "A",
            { { "B", "B" } }, false, "B" },
        // The decision of the first row holds for the second, whose values are still kept.
        { "a second call in the same print", std::nullopt, 2, "A", "", { { "A", "A" }, { "B", "Y" } }, false,
            "A" },
    };
    for (const Caso& c : casos) {
        metodo = c.metodo;
        itens = c.linhas;
        form.QuantidadeSelecionada = c.selecionadas;
        form.ConsignatarioReferencia = form.DestinoReferencia = c.referencia;
        form.ConsignatarioLido = form.DestinoLido = c.lido;
        // The check is called directly here, without executa, so the flag of the previous case has
        // to be cleared by hand. Left at true, it would make the check keep the previous decision.
        form.DiversosVerificado = false;
        // Closing and opening again runs the query once more, so the handler serves the rows of
        // this case.
        form.itens.Close();
        form.itens.Open();
        for (; !form.itens.Eof(); form.itens.Next())
            VerificaConsignatarioDestino(form);
        EXPECT_EQ(form.ImprimeDiversos, c.diversos) << c.nome;
        EXPECT_TRUE(form.DiversosVerificado) << c.nome;
        EXPECT_EQ(form.ConsignatarioReferencia, c.referenciaDepois) << c.nome;
        // Compared with the last row: the current values follow each call, even when the decision
        // was already taken on an earlier row.
        EXPECT_EQ(form.ConsignatarioAtual, c.linhas.back().consignatario) << c.nome;
        EXPECT_EQ(form.DestinoAtual, c.linhas.back().destino) << c.nome;
    }
}

// A layout that checks each row as the layouts do.
void layoutVerifica(ChamadaCertificado& chamada)
{
    ICertificadoInspecao& f = chamada.form();
    // First makes the walk start at the top wherever the cursor was left.
    for (f.Q_RelatorioFrig().First(); !f.Q_RelatorioFrig().Eof(); f.Q_RelatorioFrig().Next())
        VerificaConsignatarioDestino(f);
}

// The test does not touch DiversosVerificado between the two prints, so the second result can be
// false only if executa starts a new decision. Without that, the true decided for B/Y would hold
// for the row A/A as well.
TEST_F(Moldura, EachPrintOnTheSameFormDecidesDiversosAfresh)
{
    // Two orders are needed, since a single one never gives DIVERSOS.
    form.QuantidadeSelecionada = 2;
    form.ConsignatarioReferencia = form.DestinoReferencia = "A";
    itens = { { "B", "Y" } };
    form.itens.Open();
    ChamadaCertificado::executa(&ref, ClasseCertificado::Inspecao, layoutVerifica);
    EXPECT_TRUE(form.ImprimeDiversos);
    itens = { { "A", "A" } };
    // The changed rows reach the form only through a new run of the query.
    form.itens.Close();
    form.itens.Open();
    ChamadaCertificado::executa(&ref, ClasseCertificado::Inspecao, layoutVerifica);
    EXPECT_FALSE(form.ImprimeDiversos);
}

// Carriage return and line feed are replaced one by one, so the length stays the same: "AB\r\nCD"
// becomes "AB  CD" with two blanks. Breaks at the ends become blanks too and are not trimmed.
TEST(RetiraQuebrasLinha, EveryBreakBecomesOneBlank)
{
    const std::pair<QString, QString> casos[] = {
        { QStringLiteral("AB\r\nCD"), QStringLiteral("AB  CD") },
        { QStringLiteral("sem quebra"), QStringLiteral("sem quebra") },
        { QStringLiteral("\nA\rB\n\n"), QStringLiteral(" A B  ") },
        { QString(), QString() },
    };
    for (const auto& [texto, esperado] : casos)
        EXPECT_EQ(RetiraQuebrasLinha(texto), esperado) << texto.toStdString();
}

// Prints a row, stamps the print and the row, prints another, and may fail after its first page.
bool falhaDepoisDaPrimeiraPagina = false;
// The layout is passed to executa as a plain function and can carry no state, hence the flag at
// namespace level. The flag outlives a test, so the tests that use this layout set it before
// printing.
void layoutCarimba(ChamadaCertificado& chamada)
{
    ICertificadoInspecao& f = chamada.form();
    dotmatrix::Printer& p = f.ImpressoraMatricial1();
    // Asked for before anything is printed, so that a stamp sent at once would be told apart from
    // one held back until the end.
    chamada.CarimbaImpressao();
    p.Imp(1, 1, "PRIMEIRA");
    chamada.CarimbaLinha(501, 77);
    // Ends the first page, so the error below comes when one page is already printed and both
    // stamps have been requested.
    p.Novapagina();
    if (falhaDepoisDaPrimeiraPagina)
        throw db::Error(QStringLiteral("ORA-00942: a tabela ou view não existe"));
    p.Imp(3, 1, "SEGUNDA");
}

// The two stamps are requested early in the layout but must reach the server after its last line.
// The second half repeats the print with an error between the pages and expects neither stamps nor
// a transaction.
TEST_F(Moldura, StampsGoInOneTransactionAfterTheLastPage)
{
    // Type 0 is stamped as "G"; types 1 and 2 give "C" in the next test.
    form.tipo = 0;
    form.NumeroCertificado = 4120;
    form.impressora1.Abrir();
    falhaDepoisDaPrimeiraPagina = false;
    ChamadaCertificado::executa(&ref, ClasseCertificado::Inspecao, layoutCarimba);
    const std::vector<LogEntry> enviados = carimbos();
    // An assertion that stops the test, because the entries are indexed below.
    ASSERT_EQ(enviados.size(), 2u);
    // Per print: the orders under key 0; per row: its order and product, as integers.
    EXPECT_TRUE(
        enviados[0].text.contains("IN (SELECT CI.NUMERO FROM NORVA.CLAUSULA_IN CI WHERE CI.CHAVE = 0)"));
    EXPECT_TRUE(enviados[0].text.contains("TO_CHAR(E.SIF) = LE.CODIGO_SIF"));
    // Writes each parameter as name=type value in the order of the list, so one comparison covers
    // name, type, value and order.
    const auto valores = [](const LogEntry& e) {
        QStringList out;
        for (const db::BoundParam& p : e.params)
            out << p.name + "=" + db::paramTypeName(p.type) + " " + p.value.toString();
        return out;
    };
    EXPECT_EQ(
        valores(enviados[0]), (QStringList { "TIPO_DOCUMENTO=String G", "NUMERO_DOCUMENTO=Integer 4120" }));
    EXPECT_EQ(valores(enviados[1]),
        (QStringList { "SEQUENCIAL_PEDIDO=Integer 501", "SEQUENCIAL_PRODUTO=Integer 77",
            "TIPO_DOCUMENTO=String G", "NUMERO_DOCUMENTO=Integer 4120" }));
    EXPECT_EQ(transacoes(),
        (std::vector<LogEntry::Kind> { LogEntry::Kind::StartTransaction, LogEntry::Kind::Commit }));
    // 3 is the line of the second page. Had the row's stamp gone out when it was requested, the
    // last page would still have been the first one and the value 1.
    EXPECT_EQ(linhasImpressasNoCarimbo, 3);

    // A layout that fails after its first page stamps nothing.
    server.clearLog();
    falhaDepoisDaPrimeiraPagina = true;
    // The database error must leave executa as it is, so that the caller learns why the print
    // stopped.
    EXPECT_THROW(ChamadaCertificado::executa(&ref, ClasseCertificado::Inspecao, layoutCarimba), db::Error);
    EXPECT_TRUE(carimbos().empty());
    // Not even a StartTransaction is logged: the failed layout leaves nothing to roll back.
    EXPECT_TRUE(transacoes().empty());
}

TEST_F(Moldura, CertificateItemsStampC)
{
    for (int tipo : { 1, 2 }) {
        // Drops the stamps of the previous type; otherwise the second round would count four and
        // not two.
        server.clearLog();
        form.tipo = tipo;
        form.impressora1.Abrir();
        falhaDepoisDaPrimeiraPagina = false;
        ChamadaCertificado::executa(&ref, ClasseCertificado::Inspecao, layoutCarimba);
        ASSERT_EQ(carimbos().size(), 2u);
        // The first parameter of the stamp for the whole print is the document type.
        EXPECT_EQ(carimbos()[0].params[0].value.toString(), "C") << tipo;
    }
}

void layoutComestivel(ChamadaCertificado& chamada)
{
    // Has to come first: with no rows it shows the message and raises Abort, so neither the stamp
    // nor the page below is reached.
    const bool comestivel = ComestivelClausulaIn();
    chamada.CarimbaImpressao();
    chamada.form().ImpressoraMatricial1().Imp(1, 1, comestivel ? "COMESTIVEL" : "NAO COMESTIVEL");
}

// Only the first row counts, so {1, 0} is edible and {0, 1} is not. The value 2 shows that edible
// means exactly 1 and not merely different from zero.
TEST_F(Moldura, EdibilityTheFirstRowDecidesAndNoRowPrintsNothing)
{
    const std::pair<std::vector<int>, QString> casos[] = {
        { { 1, 0 }, "COMESTIVEL" },
        { { 0, 1 }, "NAO COMESTIVEL" },
        { { 2 }, "NAO COMESTIVEL" },
    };
    for (const auto& [linhas, texto] : casos) {
        comestiveis = linhas;
        form.impressora1.Abrir();
        ChamadaCertificado::executa(&ref, ClasseCertificado::Inspecao, layoutComestivel);
        EXPECT_EQ(form.impressora1.paginas().back().text(1), texto);
    }
    // The cases above have stamped, and the check for no stamps at the end must not see them.
    server.clearLog();
    comestiveis = {};
    form.impressora1.Abrir();
    host.expectMessage(QStringLiteral("Não há produtos para imprimir!"), ui::mrOk, ui::mtError);
    EXPECT_THROW(ChamadaCertificado::executa(&ref, ClasseCertificado::Inspecao, layoutComestivel), ui::Abort);
    // The printer was opened but no page was begun.
    EXPECT_EQ(form.impressora1.Pagina(), 0);
    EXPECT_TRUE(carimbos().empty());
}

// The statement must take its order number from the current record of the item query, which is why
// that query is opened first. The handler's 501 must arrive as an Integer parameter.
TEST_F(Moldura, ComestivelPedidoAtualBindsTheCurrentOrderAsAnInteger)
{
    itens = { { "A", "A" } };
    form.itens.Open();
    EXPECT_TRUE(ComestivelPedidoAtual(form));
    const std::vector<LogEntry> q = server.statements(QStringLiteral("COMESTIVEL"));
    ASSERT_EQ(q.size(), 1u);
    ASSERT_EQ(q[0].params.size(), 1u);
    EXPECT_EQ(q[0].params[0].type, db::ParamType::Integer);
    EXPECT_EQ(q[0].params[0].value.toInt(), 501);
}

void layoutNada(ChamadaCertificado&)
{
    // Reaching this line means that the refusal came too late.
    ADD_FAILURE() << "the layout ran";
}

// Covers a form of the wrong class in both directions, a reference that holds no form, and a null
// pointer in place of the reference. The last two give the same text.
TEST_F(Moldura, AWrongFormOrNoneIsRefusedBeforeTheLayoutRuns)
{
    FormularioAvulsa avulsa;
    HostFormRef outra = &avulsa;
    HostFormRef nenhum = nullptr;
    struct Caso {
        HostFormRef* ref;
        ClasseCertificado classe;
        QString texto;
    };
    const Caso casos[] = {
        { &outra, ClasseCertificado::Inspecao, formularioOutraClasse(ClasseCertificado::Inspecao) },
        { &ref, ClasseCertificado::InspecaoAvulsa, formularioOutraClasse(ClasseCertificado::InspecaoAvulsa) },
        { &nenhum, ClasseCertificado::Inspecao, formularioAusente() },
        { nullptr, ClasseCertificado::InspecaoAvulsa, formularioAusente() },
    };
    for (const Caso& c : casos) {
        try {
            ChamadaCertificado::executa(c.ref, c.classe, layoutNada);
            // Reached only when executa returns normally, which is wrong for these cases.
            ADD_FAILURE() << "accepted";
        } catch (const core::ModuleError& e) {
            EXPECT_EQ(QString::fromUtf8(e.what()), c.texto);
        }
    }
    // The expected texts above come from the same function as the message, so the comparison alone
    // would accept any wording. This pins the class name in it.
    EXPECT_TRUE(formularioOutraClasse(ClasseCertificado::Inspecao).contains("TF_CertificadoInspecao"));
}

// A name is found after blanks at its ends are removed, but case and spelling must match exactly:
// the upper-case name is refused. An unknown, empty or blank name gives the text of the guide or
// of the certificate, depending on which entry was called.
TEST_F(Moldura, TheModulesLookupFindsExactNamesOnly)
{
    const QString certificado
        = QStringLiteral("Não foi possível executar a impressão do(s) certificado(s) sanitário!");
    const QString guia = QStringLiteral("Não foi possível executar a impressão da(s) guia(s) de transito!");
    struct Caso {
        bool guiaChamada;
        const char* nome;
        // Empty means that the name is found; the error must then be something other than the
        // refusal.
        QString texto;
    };
    const Caso casos[] = {
        // Found: the layout runs and fails on the fixture's closed queries, not with a refusal.
        { true, "ex_impressao_guia_transito_gessaldo", {} },
        { true, "  ex_impressao_guia_transito_avulso_ostravel ",
            formularioOutraClasse(ClasseCertificado::InspecaoAvulsa) },
        { false, "ex_impressao_certificado_sanitario_calunde", {} },
        { true, "ex_ImpressaoGuiaTransitoCelTrine", guia },
        { true, "ex_impressao_guia_transito_skel_davor", guia },
        { true, "", guia },
        { false, "EX_IMPRESSAO_CERTIFICADO_SANITARIO_NORBESCA", certificado },
        { false, "DBSync", certificado },
        { false, "   ", certificado },
    };
    for (const Caso& c : casos) {
        try {
            if (c.guiaChamada)
                ChamaImpressaoGuia(QString::fromLatin1(c.nome), &ref);
            else
                ChamaImpressaoCertificado(QString::fromLatin1(c.nome), &ref);
            // None of these cases may end in a print, so a normal return is a failure as well.
            ADD_FAILURE() << "printed: " << c.nome;
        } catch (const std::exception& e) {
            const QString texto = QString::fromUtf8(e.what());
            if (c.texto.isEmpty()) {
                EXPECT_NE(texto, c.guiaChamada ? guia : certificado) << c.nome;
            } else {
                EXPECT_EQ(texto, c.texto) << c.nome;
            }
        }
    }
    // The standalone export reads the other class.
    const ExportacaoCertificado* avulso
        = ProcuraExportacaoCertificado("ex_impressao_guia_transito_avulso_ostravel");
    // Stops before the pointer is used; a name that is not found would leave it null.
    ASSERT_NE(avulso, nullptr);
    EXPECT_EQ(avulso->classe, ClasseCertificado::InspecaoAvulsa);
}

} // namespace
