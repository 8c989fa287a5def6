#include "frame/U_NORVA.h"

#include <QBuffer>
#include <QImage>

#include "frame/U_NORVA_Texto.h"
#include "platform/core/Abort.h"
#include "platform/core/ModuleError.h"
#include "platform/db/Database.h"
#include "platform/db/scripted/Server.h"
#include "platform/ui/ScriptedHost.h"
#include "testing/SessaoBDE.h"

#include <gtest/gtest.h>

namespace {

using db::FieldType;
using db::scripted::Answer;
using db::scripted::Call;

// A fresh server and the module's database attached to a session on it.
class SharedRoutines : public ::testing::Test {
protected:
    db::scripted::Server server;
    db::scripted::Connection connection;
    db::Database database;

    SharedRoutines()
        : connection(server)
        , database(QString::fromLatin1(kDataBase))
    {
        database.Attach(connection);
    }

    QString lastSql(const QString& pattern = {}) const
    {
        const auto entries = pattern.isEmpty() ? server.statements() : server.statements(pattern);
        return entries.empty() ? QString() : entries.back().sql;
    }
    db::BoundParam lastParam(int position) const { return server.statements().back().params.at(position); }
};

TEST_F(SharedRoutines, BuscaValorCampoBindsTheKeyAsTextAndAddsTheCondition)
{
    server.addResult(
        "SELECT RAZAO_SOCIAL FROM NORVA_FIS.EMPRESA WHERE CODIGO_EMPRESA = :1 AND \\(ATIVA = 1\\)",
        { { "RAZAO_SOCIAL", FieldType::String } }, { { QString("FRIGORIFICO A") } });
    server.addResult("SELECT RAZAO_SOCIAL FROM NORVA_FIS.EMPRESA WHERE CODIGO_EMPRESA = :1$",
        { { "RAZAO_SOCIAL", FieldType::String } }, {});

    EXPECT_EQ(
        BuscaValorCampo("NORVA_FIS.EMPRESA", "RAZAO_SOCIAL", "CODIGO_EMPRESA", "ATIVA = 1", 7.0).toString(),
        "FRIGORIFICO A");
    EXPECT_EQ(
        lastSql(), "SELECT RAZAO_SOCIAL FROM NORVA_FIS.EMPRESA WHERE CODIGO_EMPRESA = :1\nAND (ATIVA = 1)");
    EXPECT_EQ(lastParam(0).type, db::ParamType::String);
    EXPECT_EQ(lastParam(0).value.toString(), "7");

    EXPECT_TRUE(
        BuscaValorCampo("NORVA_FIS.EMPRESA", "RAZAO_SOCIAL", "CODIGO_EMPRESA", "", QVariant()).isNull());
    EXPECT_EQ(lastParam(0).value.toString(), "");
}

TEST_F(SharedRoutines, NamesPastedIntoTheSqlMustBePlainIdentifiers)
{
    const char* bad[]
        = { "EMPRESA; DROP TABLE X", "1ABC", "", "NOME--", "X WHERE 1=1", "A/**/B", "'A'", "(SELECT 1)" };
    for (const char* name : bad) {
        EXPECT_THROW(BuscaValorCampo(name, "C", "K", "", 1), core::ModuleError) << name;
        EXPECT_THROW(BuscaValorCampo("T", name, "K", "", 1), core::ModuleError) << name;
        EXPECT_THROW(BuscaValorCampo("T", "C", name, "", 1), core::ModuleError) << name;
        EXPECT_THROW(BuscaConfiguracao(name), core::ModuleError) << name;
    }
    EXPECT_THROW(BuscaConfiguracao("NORVA.X"), core::ModuleError);
    EXPECT_TRUE(server.statements().empty());

    // Joins and qualified columns as the callers write them.
    server.addResult(
        "SELECT P.CODIGO_PAIS FROM NORVA_FIS.PAIS P, NORVA_FIS.EMPRESA E WHERE E.CODIGO_EMPRESA = :1",
        { { "CODIGO_PAIS", FieldType::Float } }, { { 1058.0 } });
    EXPECT_EQ(BuscaValorCampo("NORVA_FIS.PAIS P, NORVA_FIS.EMPRESA E", "P.CODIGO_PAIS", "E.CODIGO_EMPRESA",
                  "P.ID_PAIS = E.ID_PAIS", 1)
                  .toDouble(),
        1058.0);
}

TEST_F(SharedRoutines, BuscaCamposRegistroGivesEveryColumnAsText)
{
    server.addResult("SELECT \\* FROM NORVA_VEN.ENTIDADE WHERE ID_ENTIDADE = :1",
        { { "ID_ENTIDADE", FieldType::Float }, { "NOME", FieldType::String },
            { "CIDADE", FieldType::String } },
        { { 12.0, QString("ANA"), QVariant() } }, 1);
    server.addResult("SELECT \\* FROM NORVA_VEN.ENTIDADE", { { "ID_ENTIDADE", FieldType::Float } }, {});

    auto campos = BuscaCamposRegistro("NORVA_VEN.ENTIDADE", "*", "ID_ENTIDADE", "", 12.0);
    ASSERT_TRUE(campos);
    ASSERT_EQ(campos->Count(), 3);
    EXPECT_EQ(campos->Items(1)->Name(), "NOME");
    EXPECT_EQ(campos->Items(1)->AsString(), "ANA");
    EXPECT_FALSE(campos->Items(2)->IsNull());
    EXPECT_EQ(campos->Items(2)->AsString(), "");
    EXPECT_EQ(lastParam(0).type, db::ParamType::Float);

    EXPECT_FALSE(BuscaCamposRegistro("NORVA_VEN.ENTIDADE", "*", "ID_ENTIDADE", "", 13.0));
}

TEST_F(SharedRoutines, BuscaConfiguracaoOnAnEmptyTableIsNull)
{
    server.addResult("SELECT IMPRIME_NOTA_ENTRADA FROM NORVA.CONFIG_NORVA",
        { { "IMPRIME_NOTA_ENTRADA", FieldType::String } }, {});
    server.addError("FROM NORVA.CONFIG_NORVA", "ORA-00904: \"NAO_HA\": invalid identifier");
    EXPECT_TRUE(BuscaConfiguracao("IMPRIME_NOTA_ENTRADA").isNull());
    EXPECT_THROW(BuscaConfiguracao("NAO_HA"), db::Error);
}

TEST_F(SharedRoutines, SessionAndCompanyFacts)
{
    server.addResult("SELECT USER FROM DUAL", { { "USER", FieldType::String } }, { { QString("JOANA") } });
    server.addResult("SELECT UID FROM DUAL", { { "UID", FieldType::Float } }, { { 42.0 } });
    server.addResult("Get_Empresa EMPRESA from dual", { { "EMPRESA", FieldType::Float } }, { { 3.0 } });
    server.addResult("SELECT RAZAO_SOCIAL FROM NORVA_FIS.EMPRESA", { { "RAZAO_SOCIAL", FieldType::String } },
        { { QString("Frigorífico Sul") } });
    server.addResult("SELECT RAMO_ATIVIDADE", { { "RAMO_ATIVIDADE", FieldType::String } }, {});
    server.addResult("UPPER\\(min\\(name\\)\\) NAME from NORVA.parameters", { { "NAME", FieldType::String } },
        { { QString("FRIGOSUL") } });
    const QDateTime agora(QDate(2026, 12, 19), QTime(10, 30));
    server.addResult("SELECT SYSDATE FROM DUAL", { { "SYSDATE", FieldType::DateTime } }, { { agora } });

    EXPECT_EQ(RetornaUsuario(), "JOANA");
    EXPECT_EQ(RetornaCodigoUsuario(), 42);
    EXPECT_EQ(RetornaEmpresaAtual().toInt(), 3);
    EXPECT_EQ(RetornaNomeEmpresa(3), "FRIGORÍFICO SUL");
    EXPECT_EQ(lastParam(0).name.toUpper(), "EMPRESA");
    EXPECT_EQ(RetornaRamoAtividade(3), "");
    EXPECT_EQ(RetornaNomeInstalacao(), "FRIGOSUL");
    EXPECT_EQ(RetornaDataHoraServidor(), agora);

    const auto antes = server.statements().size();
    EXPECT_EQ(RetornaNomeEmpresa(0), "<Todas>");
    EXPECT_EQ(RetornaNomeEmpresa(-1), "<Todas>");
    EXPECT_EQ(server.statements().size(), antes);
}

TEST_F(SharedRoutines, LogotipoIsNullWhenAbsentOrFailing)
{
    QImage logo(4, 3, QImage::Format_RGB32);
    logo.fill(Qt::red);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    logo.save(&buffer, "PNG");

    server.addResult(
        "SELECT LOGOTIPO FROM NORVA_FIS.EMPRESA", { { "LOGOTIPO", FieldType::Blob } }, { { png } }, 1);
    server.addResult(
        "SELECT LOGOTIPO FROM NORVA_FIS.EMPRESA", { { "LOGOTIPO", FieldType::Blob } }, { { QVariant() } }, 1);
    server.addError(
        "SELECT LOGOTIPO FROM NORVA_FIS.EMPRESA", "ORA-03113: end-of-file on communication channel");

    EXPECT_EQ(RetornaLogotipoEmpresa().size(), QSize(4, 3));
    EXPECT_TRUE(RetornaLogotipoEmpresa().isNull());
    EXPECT_TRUE(RetornaLogotipoEmpresa().isNull());
}

TEST_F(SharedRoutines, ProximoSequencialReportsOnlyAMissingSequenceAsSuch)
{
    server.addResult("SELECT NORVA_MAT.SQ_NOTA_ENTRADA.NEXTVAL SEQUENCIAL FROM DUAL",
        { { "SEQUENCIAL", FieldType::Float } }, { { 1234.0 } });
    server.addError("SQ_NAO_HA.NEXTVAL", "ORA-02289: sequence does not exist");
    server.addError("SQ_SEM_DIREITO.NEXTVAL", "ORA-01031: insufficient privileges");

    EXPECT_EQ(ProximoSequencial("  NORVA_MAT.SQ_NOTA_ENTRADA "), 1234.0);
    EXPECT_EQ(lastSql(), "SELECT NORVA_MAT.SQ_NOTA_ENTRADA.NEXTVAL SEQUENCIAL FROM DUAL");

    // The module's own message for a missing or malformed sequence; the server's text otherwise.
    struct Case {
        const char* name;
        const char* message;
        bool server;
    };
    const Case cases[] = {
        { " NORVA.SQ_NAO_HA ", "Sequence NORVA.SQ_NAO_HA não existe!", false },
        { "NORVA.SQ_SEM_DIREITO", "ORA-01031: insufficient privileges", true },
        { "SQ; DROP", "Sequence SQ; DROP não existe!", false },
    };
    for (const auto& c : cases) {
        try {
            ProximoSequencial(c.name);
            ADD_FAILURE() << c.name;
        } catch (const db::Error& e) {
            EXPECT_TRUE(c.server) << c.name;
            EXPECT_EQ(e.text(), QString::fromUtf8(c.message));
        } catch (const core::ModuleError& e) {
            EXPECT_FALSE(c.server) << c.name;
            EXPECT_EQ(e.text(), QString::fromUtf8(c.message));
        }
    }
}

TEST_F(SharedRoutines, ClausulaInChoosesTheColumnAndKeepsTheValueType)
{
    server.addAffected("DELETE NORVA.CLAUSULA_IN WHERE CHAVE = :Chave", 3);
    server.addAffected("INSERT INTO NORVA.CLAUSULA_IN", 1);

    LimpaClausulaIn(9);
    EXPECT_EQ(lastParam(0).type, db::ParamType::Integer);
    EXPECT_EQ(lastParam(0).value.toInt(), 9);

    struct Case {
        QVariant value;
        const char* column;
        db::ParamType type;
    };
    const Case cases[] = {
        { QVariant(12.5), "NUMERO", db::ParamType::Float },
        { QVariant(int(7)), "NUMERO", db::ParamType::Float },
        { QVariant(QDate(2026, 1, 31)), "DATA", db::ParamType::DateTime },
        { QVariant(QDateTime(QDate(2026, 1, 31), QTime(8, 0))), "DATA", db::ParamType::DateTime },
        { QVariant(QString("ABC")), "CARACTER", db::ParamType::String },
    };
    for (const auto& c : cases) {
        InsereClausulaIn(9, c.value);
        EXPECT_EQ(lastSql(),
            QString("INSERT INTO NORVA.CLAUSULA_IN ( CHAVE , %1 ) \nVALUES ( :CHAVE , :DADOS )")
                .arg(c.column));
        EXPECT_EQ(lastParam(1).type, c.type) << c.column;
    }
    EXPECT_EQ(lastParam(1).value.toString(), "ABC");

    const auto antes = server.statements().size();
    for (const QVariant& invalido : { QVariant(true), QVariant(), QVariant(qint64(5)), QVariant(5u) }) {
        try {
            InsereClausulaIn(9, invalido);
            ADD_FAILURE() << invalido.typeName();
        } catch (const core::ModuleError& e) {
            EXPECT_EQ(e.text(), "Tipo de dado inválido!");
        }
    }
    EXPECT_EQ(server.statements().size(), antes);
}

TEST_F(SharedRoutines, AtivaBlocosSqlRoundTrip)
{
    db::Query q(QString::fromLatin1(kDataBase));
    q.SQL().Add("SELECT * FROM NORVA_VEN.NOTA_FISCAL WHERE 1 = 1");
    q.SQL().Add("/*NOTA_SAIDA(I)*/ AND NOTA_FISCAL = :NOTA AND EMPRESA = :EMPRESA /*NOTA_SAIDA(F)*/");
    q.SQL().Add("/*OUTRO(I)*/ AND X = :X /*OUTRO(F)*/");
    q.SQL().Add("/*NOTA_SAIDA(I)*/ AND SERIE = :SERIE /*NOTA_SAIDA(F)*/");
    const QString original = q.SQL().Text();

    AtivaBlocosSQL(q, { "NOTA_SAIDA" }, false);
    EXPECT_EQ(q.SQL().Text(),
        "SELECT * FROM NORVA_VEN.NOTA_FISCAL WHERE 1 = 1\n"
        "/*NOTA_SAIDA(R) AND NOTA_FISCAL = ::NOTA AND EMPRESA = ::EMPRESA NOTA_SAIDA(R)*/\n"
        "/*OUTRO(I)*/ AND X = :X /*OUTRO(F)*/\n"
        "/*NOTA_SAIDA(R) AND SERIE = ::SERIE NOTA_SAIDA(R)*/");
    // The switched-off parameters are no longer parameters of the query.
    EXPECT_EQ(q.ParamCount(), 1);
    EXPECT_EQ(q.Params().Items(0)->Name(), "X");

    AtivaBlocosSQL(q, { "NOTA_SAIDA" }, false);
    AtivaBlocosSQL(q, { "NAO_EXISTE" }, true);
    AtivaBlocosSQL(q, { "NOTA_SAIDA" }, true);
    EXPECT_EQ(q.SQL().Text(), original);
}

TEST_F(SharedRoutines, SubstituiTextoSqlReplacesLineByLine)
{
    db::Query q(QString::fromLatin1(kDataBase));
    q.SQL().Add("SELECT :CAMPO FROM T");
    q.SQL().Add("WHERE :CAMPO > 0 AND aa = 'aaa'");
    SubstituiTextoSQL(q, ":CAMPO", "VALOR");
    SubstituiTextoSQL(q, "aa", "b");
    EXPECT_EQ(q.SQL().Text(), "SELECT VALOR FROM T\nWHERE VALOR > 0 AND b = 'ba'");
    EXPECT_EQ(SubstituiTexto("abc", "", "x"), "abc");
}

TEST_F(SharedRoutines, GravaLogAuditoriaWritesOnlyUnderItsConditions)
{
    int configuracao = server.addResult("ativa_log_auditoria FROM NORVA.CONFIG_NORVA",
        { { "ATIVA_LOG_AUDITORIA", FieldType::Float } }, { { 1.0 } }, 1);
    server.addResult("ativa_log_auditoria FROM NORVA.CONFIG_NORVA",
        { { "ATIVA_LOG_AUDITORIA", FieldType::Float } }, { { QVariant() } }, 1);
    server.addResult("ativa_log_auditoria FROM NORVA.CONFIG_NORVA",
        { { "ATIVA_LOG_AUDITORIA", FieldType::Float } }, { { 0.0 } });
    server.addResult("SELECT USER FROM DUAL", { { "USER", FieldType::String } }, { { QString("NORVA") } }, 1);
    server.addResult("SELECT USER FROM DUAL", { { "USER", FieldType::String } }, { { QString("JOANA") } });
    int insercao = server.addAffected("INSERT INTO NORVA.LOG_NORVA", 1);

    QString log = "alterou a nota 10";
    GravaLogAuditoria(log, "ALTERAR", "F_Nota"); // parameter 1
    GravaLogAuditoria(log, "ALTERAR", "F_Nota"); // parameter null
    GravaLogAuditoria(log, "ALTERAR", "F_Nota"); // user NORVA
    EXPECT_EQ(server.timesMatched(configuracao), 1);
    EXPECT_EQ(server.timesMatched(insercao), 0);

    ASSERT_FALSE(FormularioListaCriado());
    GravaLogAuditoria(log, "ALTERAR", "F_Nota"); // no list form yet
    EXPECT_EQ(server.timesMatched(insercao), 0);

    MarcaFormularioListaCriado();
    GravaLogAuditoria(log, "ALTERAR", "F_Nota");
    ASSERT_EQ(server.timesMatched(insercao), 1);
    const auto entry = server.statements("INSERT INTO NORVA.LOG_NORVA").back();
    EXPECT_TRUE(entry.text.contains("PRAGMA AUTONOMOUS_TRANSACTION"));
    EXPECT_TRUE(entry.text.contains("WHEN OTHERS THEN ROLLBACK"));
    ASSERT_EQ(entry.params.size(), 3u);
    EXPECT_EQ(entry.params[0].value.toString(), "F_Nota");
    EXPECT_EQ(entry.params[1].value.toString(), "ALTERAR");
    EXPECT_EQ(entry.params[2].value.toString(), "alterou a nota 10");
}

TEST_F(SharedRoutines, RetornaMensagemErroFallsBackToTheGivenText)
{
    server.addResult("MENSAGEM_PKG\\(:mensagem\\)", { { "MENSAGEM", FieldType::String } },
        { { QString("Nota já fechada") } }, 1);
    server.addResult(
        "MENSAGEM_PKG\\(:mensagem\\)", { { "MENSAGEM", FieldType::String } }, { { QString("   ") } });
    EXPECT_EQ(RetornaMensagemErro("ORA-20001: NOTA_FECHADA"), "Nota já fechada");
    EXPECT_EQ(RetornaMensagemErro("ORA-20001: OUTRA"), "ORA-20001: OUTRA");
    EXPECT_EQ(lastParam(0).value.toString(), "ORA-20001: OUTRA");
}

TEST_F(SharedRoutines, EntityAndIntegrationLookups)
{
    server.addResult("NORVA_VEN.ENTIDADE", { { "ATIVA", FieldType::Float } }, { { 1.0 } }, 1);
    server.addResult("NORVA_VEN.ENTIDADE", { { "ATIVA", FieldType::Float } }, {});
    server.addHandler("integracao_recurso", [](Call& call) {
        const bool existe = call.value("nomeApi").toString() == "webhook"
            && call.value("nomeRecurso").toString() == "reclassificacao";
        return Answer::result({ { "1", FieldType::Float } },
            existe ? std::vector<db::scripted::Row> { { 1.0 } } : std::vector<db::scripted::Row> {});
    });
    EXPECT_EQ(EntidadeAtiva(5.7), 1);
    EXPECT_EQ(lastParam(0).value.toInt(), 5);
    EXPECT_EQ(EntidadeAtiva(6), 0);
    EXPECT_TRUE(ExisteIntegracaoRecurso("webhook", "reclassificacao"));
    EXPECT_FALSE(ExisteIntegracaoRecurso("webhook", "outro"));
    EXPECT_TRUE(PossuiPermissao("IMPRIMIR", "F_Qualquer"));
}

TEST_F(SharedRoutines, VerificaPermissaoFaturarCTeWarnsAndStopsSilently)
{
    const QString aviso
        = "O seu Usuário não tem Permissão para Manifestar um CTe (Cadastro de Funcionário aba "
          "\"Permissões\" sub-aba \"CTe\". Por Favor Verifique!";
    server.addResult(
        "from norva_rh.funcionario", { { "CTE_PERMITIR_FATURAR", FieldType::Float } }, { { 1.0 } }, 1);
    server.addResult(
        "from norva_rh.funcionario", { { "CTE_PERMITIR_FATURAR", FieldType::Float } }, { { 0.0 } }, 1);
    server.addResult("from norva_rh.funcionario", { { "CTE_PERMITIR_FATURAR", FieldType::Float } }, {});

    ui::ScriptedHost dialogs;
    EXPECT_NO_THROW(VerificaPermissaoFaturarCTe());
    for (int i = 0; i < 2; ++i) {
        dialogs.expectMessage(aviso, ui::mrOk, ui::mtWarning);
        EXPECT_THROW(VerificaPermissaoFaturarCTe(), ui::Abort);
    }
    EXPECT_NO_THROW(dialogs.verify());
    EXPECT_EQ(lastSql(),
        "Select nvl(cte_permitir_faturar,1) cte_permitir_faturar\n  from norva_rh.funcionario\n"
        " where username = TRIM(User) ");
}

// The hand-over rows held in a small norva_session table on the server.
class HandOver : public SharedRoutines {
protected:
    HandOver() { InstalaSessaoBDE(server); }
    void addRow(const QString& name, double order, const QString& value)
    {
        server.table("NORVA.NORVA_SESSION").insert({ QVariant(name), QVariant(order), QVariant(value) });
    }
};

TEST_F(HandOver, RowsBecomeParameterLinesInOrderAndAreConsumed)
{
    addRow("*BDE*LANGUAGE", 2, "2");
    addRow("*BDE*USER NAME", 1, "X");
    addRow("*BDE*A*BDE*B", 3, "v");
    addRow("OUTRA", 0, "fica");

    QString parametros;
    LeParametrosSessaoBDE(parametros);
    EXPECT_EQ(parametros, "USER NAME=X\nLANGUAGE=2\nAB=v");
    ASSERT_EQ(server.table("NORVA.NORVA_SESSION").rowCount(), 1);

    LeParametrosSessaoBDE(parametros);
    EXPECT_EQ(parametros, "");
}

} // namespace
