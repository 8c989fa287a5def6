// Altering and deleting a payable title from the list form: which titles open to edit, which
// deletes are refused and in what order, and the audit row of both.

#include <QDateTime>

#include "frame/U_NORVA.h"
#include "payables/titles/U_Titulo_Pagar.h"
#include "payables/titles/U_Titulo_Pagar_Detalhe.h"
#include "platform/db/Database.h"
#include "platform/db/Field.h"
#include "platform/db/scripted/Server.h"
#include "platform/ui/Application.h"
#include "platform/ui/ScriptedHost.h"
#include "testing/payables/ServidorTituloPagar.h"
#include "testing/payables/TituloPagar.h"

#include <gtest/gtest.h>

namespace {

using db::FieldType;
using db::scripted::Answer;
using db::scripted::Call;

// The server answers by matching the SQL text against patterns. The handlers that capture this
// read titulo, configuracao, alteraAprovado and aprovacoes at the time of the call, so a test
// changes a member between cases and need not register the rule again.
class AlteracaoTituloPagar : public ::testing::Test {
protected:
    db::scripted::Server server;
    db::scripted::Connection connection { server };
    db::Database database { QString::fromLatin1(kDataBase) };
    ui::ScriptedHost host;
    QStringList erros;
    ui::ScopedExceptionHandler handler { [this](const std::exception& e) {
        erros << QString::fromUtf8(e.what());
    } };
    QVariantMap titulo { { "SEQUENCIAL_TITULO_PAGAR", 4711.0 }, { "NUMERO_TITULO", QStringLiteral("1501/A") },
        { "CODIGO_EMPRESA", 3.0 }, { "CODIGO_EMPRESA_LOCAL", 3.0 }, { "VALOR", 1234.5 },
        { "ORIGEM", QStringLiteral("M") }, { "DATA_EMISSAO", QDateTime(QDate(2024, 5, 2), QTime()) },
        { "DATA_VENCIMENTO", QDateTime(QDate(2024, 6, 1), QTime()) },
        { "CODIGO_ESPECIE", QStringLiteral("DUP") }, { "RAZAO_SOCIAL_FORNECEDOR", QStringLiteral("FRIGO") } };
    QVariantMap configuracao;
    // The answer of P.ALTERA_TITULO_PAGAR: 1 lets an approved or sighted title be edited, 0 opens
    // it to view.
    double alteraAprovado = 0;
    // Approvals, sightings and refusals, in that order. The handler reads indexes 0 to 2, so a
    // case must give three values.
    std::vector<double> aprovacoes { 0, 0, 0 };

    titulos_teste::ServidorTituloPagar mundo;

    void SetUp() override
    {
        host.onFailure = [](const QString& f) { ADD_FAILURE() << f.toStdString(); };
        database.Attach(connection);
        server.addResult(QStringLiteral("^SELECT USER FROM DUAL$"), { { "USER", FieldType::String, 30 } },
            { { QStringLiteral("ESTOQUE01") } });
        server.addResult(QStringLiteral("^SELECT SYSDATE FROM DUAL$"), { { "SYSDATE", FieldType::DateTime } },
            { { QDateTime(QDate(2024, 5, 10), QTime(15, 45)) } });
        server.addResult(QStringLiteral("get_NO_INSERT"),
            { { "NO_INSERT", FieldType::Float }, { "NO_UPDATE", FieldType::Float },
                { "NO_DELETE", FieldType::Float } },
            { { 0.0, 0.0, 0.0 } });
        server.addResult(QStringLiteral("FROM NORVA_RH\\.FUNCIONARIO"),
            { { "VISUALIZAR_TITULO_PAGAR", FieldType::Float } }, { { 1.0 } });
        server.addHandler(QStringLiteral("^SELECT /\\*PRG #4043\\*/ T\\.\\*"), [this](Call&) {
            return Answer::result(
                titulos_teste::colunasTituloPagar(), { titulos_teste::linhaTituloPagar(titulo) });
        });
        // One rule serves the settings read one at a time: the column name is captured from the
        // SQL and looked up in upper case, so the keys of configuracao must be in upper case. A
        // setting that is not in the map comes back as an invalid QVariant, not as zero.
        server.addHandler(QStringLiteral("^SELECT (\\w+) FROM NORVA\\.CONFIG_NORVA$"), [this](Call& call) {
            const QString nome = call.match().captured(1);
            return Answer::result({ { nome, FieldType::Float } }, { { configuracao.value(nome.toUpper()) } });
        });
        server.addHandler(QStringLiteral("P\\.ALTERA_TITULO_PAGAR"), [this](Call&) {
            return Answer::result({ { "ALTERA_TITULO_PAGAR", FieldType::Float } }, { { alteraAprovado } });
        });
        server.addHandler(QStringLiteral("FROM NORVA_FIN\\.TITULO_PAGAR_APROVACAO A WHERE"), [this](Call&) {
            return Answer::result({ { "APROVACOES", FieldType::Float }, { "VISTOS", FieldType::Float },
                                      { "REPROVACOES", FieldType::Float } },
                { { aprovacoes[0], aprovacoes[1], aprovacoes[2] } });
        });
        server.addAffected(QStringLiteral("^(UPDATE|DELETE|INSERT) /\\*PRG #4043\\*/"), 1);
        // Installed last because earlier rules take precedence, so the answers above win over the
        // world's for the same statement.
        mundo.instala(server);
    }

    // Puts the list on title 4711, the row that the alter and delete buttons then act on.
    void abre(TF_Titulo_Pagar& lista)
    {
        db::Query& q = lista.Q_TituloPagar;
        q.ParamByName(QStringLiteral("CHAVE"))->SetAsFloat(4711);
        q.Open();
    }

    // Counts the log entries whose text begins with inicio. The log keeps growing until clearLog,
    // so a test that counts per case has to clear it.
    int enviados(const QString& inicio) const
    {
        int n = 0;
        for (const auto& e : server.log())
            n += e.text.startsWith(inicio) ? 1 : 0;
        return n;
    }
};

// Two things decide together: whether the title has an approval or a sighting, and what the
// company's function answers. With 2 approvals and the answer 0 the form opens to view; with 1
// sighting and the answer 1 it opens to edit.
TEST_F(AlteracaoTituloPagar, ApprovedOrSightedTitlesOpenToViewUnlessTheCompanyLetsThemChange)
{
    struct Caso {
        const char* nome;
        double aprovacoes;
        double vistos;
        double altera;
        bool edita;
    };
    const Caso casos[] = {
        { "neither approved nor sighted", 0, 0, 0, true },
        { "sighted, company lets it change", 0, 1, 1, true },
        { "approved, company does not", 2, 0, 0, false },
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        titulo["EXISTE_APROVACAO"] = c.aprovacoes;
        titulo["EXISTE_VISTO"] = c.vistos;
        alteraAprovado = c.altera;
        TF_Titulo_Pagar lista(nullptr);
        abre(lista);
        // Starts as the opposite of what is expected, so a form that does not open fails the check
        // below.
        bool ativa = !c.edita;
        host.expectForm(QStringLiteral("TF_Titulo_Pagar_Detalhe"), [&](ui::Form& f) {
            ativa = static_cast<TF_Titulo_Pagar_Detalhe&>(f).AtivaOuDesativa;
            f.SetModalResult(ui::mrCancel);
        });
        lista.B_Altera.Click();
        EXPECT_EQ(ativa, c.edita) << erros.join(QLatin1Char('\n')).toStdString();
        // The function is asked just when there is something to ask about: 0 + 0 sends no query, 2
        // + 0 or 0 + 1 does.
        EXPECT_EQ(enviados(QStringLiteral("SELECT /*PRG #4043*/ P.ALTERA_TITULO_PAGAR")) > 0,
            c.aprovacoes + c.vistos > 0);
        // Without this the query sent for the second case would still be counted for the third.
        server.clearLog();
    }
    host.verify();
    EXPECT_TRUE(erros.isEmpty()) << erros.join(QLatin1Char('\n')).toStdString();
}

// Each refused case also meets the conditions of the refusals that come after it, so the message
// shown proves the order: origin, approved, sighted, refused. Counts of { 0, 1, 1 }, for example,
// must give the sighted message although there is a refusal as well.
TEST_F(AlteracaoTituloPagar, DeleteRefusalsComeInTheirOrder)
{
    struct Caso {
        const char* origemDoForm;
        double aprovacaoPagamento;
        std::vector<double> aprovacoes;
        const char* recusa; // null: deleted
    };
    // The last two cases are deleted for different reasons: in one APROVACAO_PAGAMENTO is 0 and
    // the counts of 1 are disregarded, in the other the setting is 1 and the counts are zero.
    const Caso casos[] = {
        { "T", 1, { 1, 1, 1 },
            "Atenção! Só é permitido excluir Títulos de Origem Notas de Entrada, Contratos, Adiantamentos e "
            "Conversão "
            "por suas respectivas Telas!" },
        { "O", 1, { 1, 1, 1 }, "Atenção! Não é permitido excluir um título já aprovado!" },
        { "O", 1, { 0, 1, 1 }, "Atenção! Não é permitido excluir um título já vistado!" },
        { "O", 1, { 0, 0, 1 }, "Atenção! Não é permitido excluir um título reprovado!" },
        { "O", 0, { 1, 1, 1 }, nullptr },
        { "O", 1, { 0, 0, 0 }, nullptr },
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.recusa ? c.recusa : "deleted");
        configuracao["APROVACAO_PAGAMENTO"] = c.aprovacaoPagamento;
        aprovacoes = c.aprovacoes;
        TF_Titulo_Pagar lista(nullptr);
        // The origin under test is the one held by the list form; the row's ORIGEM stays "M"
        // throughout.
        lista.v_origem = QString::fromLatin1(c.origemDoForm);
        abre(lista);
        // The question is answered with yes in the refused cases too, since the refusal does not
        // spare the user the question.
        host.expectMessage(QStringLiteral("Deseja excluir registro?"), ui::mrYes);
        if (c.recusa)
            host.expectMessage(QString::fromUtf8(c.recusa), ui::mrOk, ui::mtInformation);
        lista.B_Exclui.Click();
        EXPECT_EQ(enviados(QStringLiteral("DELETE /*PRG #4043*/")), c.recusa ? 0 : 1);
        // The title is the single row of the query, so a delete leaves it empty and a refusal
        // leaves it filled.
        EXPECT_EQ(lista.Q_TituloPagar.IsEmpty(), !c.recusa);
        server.clearLog();
    }
    host.verify();
}

// One edit and one delete on the same list must leave two audit rows, the update's first, and none
// at all with ATIVA_LOG_AUDITORIA at 0.
TEST_F(AlteracaoTituloPagar, AnAlterAndADeleteWriteTheirAuditRowWhenTheSwitchIsOne)
{
    // The order of the two values matters. The log is not cleared between the passes, and the
    // count of two holds because the pass with 0 has added no audit row; with 1 first, its rows
    // would still be there in the pass with 0.
    for (const double ativa : { 0.0, 1.0 }) {
        configuracao["ATIVA_LOG_AUDITORIA"] = ativa;
        TF_Titulo_Pagar lista(nullptr);
        abre(lista);
        host.expectForm(QStringLiteral("TF_Titulo_Pagar_Detalhe"), [&](ui::Form& f) {
            auto& d = static_cast<TF_Titulo_Pagar_Detalhe&>(f);
            d.DBEdit1.SetFocus();
            d.DBEdit1.SetText(QStringLiteral("1501/B"));
            // The number is set in the row itself as well, and the delete's audit text is later
            // expected to start with it.
            lista.Q_TituloPagar.FieldByName(QStringLiteral("NUMERO_TITULO"))
                ->SetAsString(QStringLiteral("1501/B"));
            d.B_Grava.Click();
            // If the save has left the form open, it is ended here so that the click on B_Altera
            // can return.
            if (!d.closedModal())
                d.SetModalResult(ui::mrOk);
        });
        lista.B_Altera.Click();
        host.expectMessage(QStringLiteral("Deseja excluir registro?"), ui::mrYes);
        lista.B_Exclui.Click();
        // These point into the server's log, so no statement may be sent and the log may not be
        // cleared while they are in use.
        std::vector<const db::scripted::LogEntry*> auditoria;
        for (const auto& e : server.log())
            if (e.text.startsWith(QLatin1String("INSERT /*PRG #4043*/ INTO NORVA.LOG_NORVA")))
                auditoria.push_back(&e);
        if (ativa == 0) {
            EXPECT_TRUE(auditoria.empty());
            continue;
        }
        ASSERT_EQ(auditoria.size(), 2u);
        // A parameter that is not in the entry gives an empty string, which then differs from the
        // expected text and fails the check.
        const auto valor = [](const db::scripted::LogEntry& e, const char* nome) {
            for (const auto& p : e.params)
                if (p.name == QLatin1String(nome))
                    return p.value.toString();
            return QString();
        };
        EXPECT_EQ(valor(*auditoria[0], "ACTION"), "update");
        EXPECT_EQ(valor(*auditoria[0], "FORM"), "F_Titulo_Pagar_Detalhe");
        // Traced from the title above: 1234.5 is written as 1.234,50, and with no payment date or
        // paid value in the map those parts read as nothing and as 0,00.
        EXPECT_EQ(valor(*auditoria[0], "OBSERVACAO"),
            "Chave: 4711; Emissao: 02/05/2024; Vencimento: 01/06/2024; Valor: 1.234,50; Baixa: ; Valor Pago: "
            "0,00; "
            "Local de cobrança: 3");
        EXPECT_EQ(valor(*auditoria[1], "ACTION"), "delete");
        // The delete is recorded with the number as changed by the edit, 1501/B, and not with the
        // 1501/A that the title was opened with.
        EXPECT_TRUE(valor(*auditoria[1], "OBSERVACAO")
                        .startsWith(QStringLiteral("Número: 1501/B; Emissao: 02/05/2024")));
    }
    host.verify();
    EXPECT_TRUE(erros.isEmpty()) << erros.join(QLatin1Char('\n')).toStdString();
}

} // namespace
