/*
 * Checks three rules of the form's CT-e side: which state codes pass, what the check before the
 * CT-e's text refuses, and that the insurance endorsement gives the selection back. The fixture
 * answers the form's statements from its own fields: the rows of key 1 follow the inserts and
 * deletes the form sends, and the CT-e's header and vehicles are whatever the test last set. A
 * test sets those fields before it opens a dataset or calls the form, because each answer is built
 * when the statement runs. Results are read from the log panel, the recorded calls and the
 * datasets.
 */
#include <algorithm>
#include <map>
#include <vector>

#include <QDateTime>
#include <QTemporaryDir>

#include "edoc/native/U_eDoc_Nativo.h"
#include "edoc/server/Tx2CTeConsultas.h"
#include "edoc/support/ComponentesEdoc.h"
#include "frame/U_NORVA.h"
#include "platform/core/ScopedValue.h"
#include "platform/db/Database.h"
#include "platform/db/Field.h"
#include "platform/db/scripted/Server.h"
#include "platform/fiscal/Scripted.h"
#include "platform/ui/Application.h"
#include "platform/ui/ScriptedHost.h"

#include <gtest/gtest.h>

namespace {

using db::FieldType;
using db::scripted::Answer;
using Grupo = tx2::sql::cte::Grupo;
using Linha = std::map<QString, QVariant>;

// The in-process form of company 3 over the scripted database: the CT-e list of key 15 with the
// selection of key 1 kept as the statements leave it, and the CT-e's header and vehicles for the
// check as the test sets them.
class CTeNativoRegras : public ::testing::Test {
protected:
    // The order of these members matters: the connection is built on the server and the factory on
    // the fiscal server, so each has to be declared after what it uses and is destroyed before it.
    db::scripted::Server server;
    db::scripted::Connection connection { server };
    db::Database database { QString::fromLatin1(kDataBase) };
    fiscal::scripted::Server fiscal;
    fiscal::ScopedFactory instalada { fiscal.factory() };
    QTemporaryDir pasta;
    // Points the components' configuration folder at the temporary one, so the test does not
    // depend on settings of the machine it runs on.
    core::ScopedValue<QString> pastaConfiguracao { edoc::detail::pastaConfiguracaoComponentes(),
        pasta.path() + u'/' };
    ui::ScriptedHost host;
    struct CTe {
        int id;
        int numero;
        QString situacao;
    };
    std::vector<CTe> ctes { { 9401, 600, QStringLiteral("A") }, { 9402, 601, QStringLiteral("A") },
        { 9403, 602, QStringLiteral("C") } };
    // The ids now held by key 1, in the order of their inserts.
    std::vector<double> chave1;
    // The CT-es that the query for pending cancellations returns.
    std::vector<int> pendentes;
    Linha cabecalho { { "AUX_VERSAO_MODAL", "2.00" } };
    std::vector<Linha> veiculos { { { "placa_334", "FAB1C23" }, { "capKG_336", "15000" }, { "uf_342", "SP" },
        { "AUX_VERSAO_MODAL", "2.00" } } };
    TF_eDoc_Nativo* f = nullptr;

    CTeNativoRegras()
    {
        host.onFailure = [](const QString& m) { ADD_FAILURE() << m.toStdString(); };
        database.Attach(connection);
        for (int g = 0; g < Grupo::kGrupos; ++g) {
            const auto grupo = Grupo(g);
            // One handler for each group of the CT-e's text. The group is captured by value
            // because the loop's variable is gone when the statement runs.
            server.addHandler(QStringLiteral("PRG #%1\\*").arg(tx2::sql::cte::tag(grupo)),
                [this, grupo](db::scripted::Call&) { return tx2(grupo); });
        }
        server.addHandler("^INSERT INTO NORVA\\.CLAUSULA_IN", [this](db::scripted::Call& c) {
            // Only key 1 is followed; inserts under other keys are accepted and forgotten.
            if (c.value(QStringLiteral("CHAVE")).toInt() == 1)
                chave1.push_back(c.value(QStringLiteral("DADOS")).toDouble());
            return Answer::affected(1);
        });
        server.addHandler("^DELETE NORVA\\.CLAUSULA_IN", [this](db::scripted::Call& c) {
            if (c.value(QStringLiteral("Chave")).toInt() == 1)
                chave1.clear();
            return Answer::affected(0);
        });
        // Both lists come from the same CT-es: the first shows them all, the second only those
        // whose id is in key 1 at that moment.
        server.addHandler("PRG #2601\\*", [this](db::scripted::Call&) { return linhas(false); });
        server.addHandler("PRG #2602\\*", [this](db::scripted::Call&) { return linhas(true); });
        server.addHandler("PRG #2781\\*", [this](db::scripted::Call&) {
            std::vector<std::vector<QVariant>> r;
            for (int id : pendentes)
                r.push_back({ double(id) });
            return Answer::result({ { "ID_CTE", FieldType::Float } }, r);
        });
        server.addResult(
            "FROM NORVA.CONFIG_NORVA", { { "CODIGO_PAIS_EMPRESA", FieldType::Integer } }, { { 1058 } });
        // Created after the handlers and the connection, so that a statement run during its
        // construction already finds its answer.
        f = new TF_eDoc_Nativo();
    }
    // The form is held by a raw pointer and freed here, in the destructor's body, while the
    // database and server members it works with still exist.
    ~CTeNativoRegras() override { ui::application().freeOwned(); }

    // SEL is 0 in every row, even for a CT-e in key 1, so a tick found later in the list was set
    // by the form and not by the database.
    Answer linhas(bool selecionados)
    {
        std::vector<std::vector<QVariant>> r;
        for (const CTe& c : ctes)
            if (!selecionados || std::find(chave1.begin(), chave1.end(), double(c.id)) != chave1.end())
                r.push_back({ double(c.id), c.numero, c.situacao, 0 });
        return Answer::result({ { "ID_CTE", FieldType::Float }, { "NUMERO_DOCUMENTO", FieldType::Integer },
                                  { "SITUACAO", FieldType::String }, { "SEL", FieldType::Integer } },
            r);
    }

    Answer tx2(Grupo grupo)
    {
        const QStringList nomes = tx2::sql::cte::campos(grupo);
        std::vector<db::Column> colunas;
        // The last column of a group is a number and the others are text, whatever the group.
        for (int i = 0; i < nomes.size(); ++i)
            colunas.push_back({ nomes[i], i + 1 == nomes.size() ? FieldType::Float : FieldType::String });
        // Groups other than the header and the vehicles keep this empty and answer with their
        // columns and no rows.
        std::vector<Linha> fonte;
        if (grupo == Grupo::Cabecalho)
            fonte = { cabecalho };
        else if (grupo == Grupo::Veiculos)
            fonte = veiculos;
        std::vector<std::vector<QVariant>> valores;
        for (const Linha& l : fonte) {
            std::vector<QVariant> v;
            for (const QString& n : nomes)
                v.push_back(l.count(n) ? l.at(n) : QVariant());
            valores.push_back(v);
        }
        return Answer::result(colunas, valores);
    }

    // The log panel's lines with their colour; an empty line shows none.
    QStringList log() const
    {
        QStringList r;
        for (int i = 0; i < f->RichProgresso.LineCount(); ++i) {
            const QString linha = f->RichProgresso.Line(i);
            // Any colour other than red is reported as black.
            const bool vermelha = f->RichProgresso.LineColor(i) == ui::clRed;
            r << (linha.isEmpty() ? QString()
                                  : (vermelha ? QStringLiteral("red: ") : QStringLiteral("black: ")) + linha);
        }
        return r;
    }
};

// Case does not matter and an empty state passes. "S" and "O" are refused although they are part
// of "SP" and "RO", so searching for the text inside a list of codes would not be enough: the
// whole unit has to match.
TEST(CTeNativoUF, AStateIsOneOfTheListsTwoLetterUnits)
{
    const struct {
        const char* uf;
        bool ok;
    } casos[] = { { "SP", true }, { "sp", true }, { "FN", true }, { "RO", true }, { "", true },
        { "EX", false }, { "S", false }, { "PM", false }, { "SPM", false }, { "O", false } };
    for (const auto& c : casos)
        EXPECT_EQ(TF_eDoc_Nativo::validaUF(QString::fromLatin1(c.uf)), c.ok) << c.uf;
}

// The check before the CT-e's text: every check runs, one empty red line before the first error;
// a CT-e without a vehicle fails it in red.
TEST_F(CTeNativoRegras, TheCheckBeforeTheTextRefusesInRed)
{
    // The capacity is limited by its length and not by its value: 999999 has six characters and
    // passes, 1000000 has seven and fails. The last case breaks two rules at once and expects both
    // messages after a single empty line.
    const struct {
        const char* nome;
        const char* capacidade;
        const char* uf;
        bool veiculo;
        const char* aliquota;
        bool ok;
        QStringList linhas;
    } casos[] = {
        { "capacity 6", "999999", "SP", true, "12.00", true, {} },
        { "capacity 7", "1000000", "SP", true, "12.00", false,
            { "",
                "red: ERRO TAG CTe 600.O campo Capacidade (KG) do Veículo FAB1C23 ultrapassou 6 "
                "caracteres." } },
        { "state FN", "1", "FN", true, "12.00", true, {} },
        { "state EX", "1", "EX", true, "12.00", false,
            { "", "red: ERRO TAG CTe 600.O campo UF Placa do Veículo FAB1C23 está incorreto." } },
        { "state S", "1", "S", true, "12.00", false,
            { "", "red: ERRO TAG CTe 600.O campo UF Placa do Veículo FAB1C23 está incorreto." } },
        { "empty state", "1", "", true, "12.00", true, {} },
        { "first ICMS group without its rate", "1", "SP", true, "", false,
            { "", "red: ERRO TAG CTe 600.O campo Alíquota ICMS deverá ser preenchido." } },
        { "no vehicle", "1", "SP", false, "12.00", false,
            { "", "red: ERRO CTE: 600. É necessário informar um veículo." } },
        { "no vehicle and no rate", "1", "SP", false, "", false,
            { "", "red: ERRO CTE: 600. É necessário informar um veículo.",
                "red: ERRO TAG CTe 600.O campo Alíquota ICMS deverá ser preenchido." } },
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        // All the cases share one form, so the lines of the case before have to go first.
        f->RichProgresso.Clear();
        // Gives the panel a line of its own, which shows that errors are added below what is there
        // and that a passing check adds nothing.
        f->exibirLog(QStringLiteral("Enviando"), ui::clBlack);
        veiculos = { { { "placa_334", "FAB1C23" }, { "capKG_336", c.capacidade }, { "uf_342", c.uf },
            { "AUX_VERSAO_MODAL", "2.00" } } };
        if (!c.veiculo)
            veiculos.clear();
        // CST "00" picks the first ICMS group, whose rate is then required. The amounts agree with
        // each other: 12.00% of 1000.00 is 120.00.
        cabecalho = { { "AUX_VERSAO_MODAL", "2.00" }, { "AUX_ICMS_SIMPLES_NACIONAL", "0" },
            { "AUX_ICMS_CST", "00" }, { "cst_609", "00" }, { "vBC_610", "1000.00" },
            { "pICMS_611", c.aliquota }, { "vICMS_612", "120.00" } };
        EXPECT_EQ(f->validarTagsCTe(QStringLiteral("600"), 9401), c.ok);
        EXPECT_EQ(log(), QStringList { QStringLiteral("black: Enviando") } + c.linhas);
    }
}

// The endorsement run of the in-process form: the selection, then the pending cancellations, with
// no status read, and the clerk's ticks back afterwards.
TEST_F(CTeNativoRegras, TheEndorsementGivesTheClerksSelectionBack)
{
    std::vector<std::pair<int, bool>> chamadas;
    // Stands in for the insurer and records each call. The reply says that no web service is used,
    // so the test reaches nothing outside.
    f->averbacaoSeguradora = [&chamadas](double id, bool cancelamento) {
        chamadas.emplace_back(int(id), cancelamento);
        TXMLAverbacao r;
        r.tipoRetorno = trNaoUtilizaWebService;
        return r;
    };
    // 9403 is cancelled and not among the ticked ones, so it can enter the run only through this
    // query.
    pendentes = { 9403 };
    f->PageControl1.SetActivePage(&f->TabSheetCTe);
    f->Q_Cte.Open();
    // Filled directly, without the form's inserts, and before the next Open, whose rows are the
    // CT-es of key 1.
    chave1 = { 9401, 9402 };
    f->Q_CTeSelecionado.Open();
    f->gerenciaAverbacaoSeguro(f->Q_CTeSelecionado, true);

    EXPECT_EQ(
        chamadas, (std::vector<std::pair<int, bool>> { { 9401, false }, { 9402, false }, { 9403, true } }));
    // The run may rewrite key 1 while it works, but it has to leave the same ids in the same
    // order.
    EXPECT_EQ(chave1, (std::vector<double> { 9401, 9402 }));
    std::vector<int> marcados;
    // The ticks are read from the list itself, as the rows show them: key 1 could be right while
    // the grid showed nothing ticked.
    for (f->Q_Cte.First(); !f->Q_Cte.Eof(); f->Q_Cte.Next())
        if (f->Q_Cte.FieldByName(QStringLiteral("SEL"))->AsInteger() == 1)
            marcados.push_back(f->Q_Cte.FieldByName(QStringLiteral("ID_CTE"))->AsInteger());
    EXPECT_EQ(marcados, (std::vector<int> { 9401, 9402 }));
    // An endorsement must not ask for the service's status, so no such request may appear among
    // the CT-e component's operations.
    EXPECT_TRUE(
        fiscal.operations().filter(QStringLiteral("CTe#")).filter(QStringLiteral("status")).isEmpty());
}

} // namespace
