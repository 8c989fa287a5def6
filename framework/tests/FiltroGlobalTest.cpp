// The filter dialogs of the list forms, driven as a person drives them against a scripted server.

#include <QListWidget>
#include <QRegularExpression>

#include "frame/U_NORVA.h"
#include "framework/C_FiltroGlobal.h"
#include "framework/C_FiltroGlobal2.h"
#include "framework/ClausulasSQL.h"
#include "platform/db/Database.h"
#include "platform/db/scripted/Server.h"
#include "platform/ui/Application.h"
#include "platform/ui/Person.h"
#include "platform/ui/ScriptedHost.h"

#include <gtest/gtest.h>

namespace {

using db::FieldType;
using db::scripted::Answer;
using db::scripted::Call;
using db::scripted::Row;
using namespace ui;

const QString kListaSQL
    = QStringLiteral("SELECT CODIGO, NOME, EMISSAO FROM NORVA_MAT.FORNECEDOR WHERE EMPRESA = :EMPRESA");

// The person's choice of an entry of a list box (a click on it), or a double click on it.
void escolhe(ListBox& lista, const QString& item, bool duplo = false)
{
    const int indice = int(lista.Items().indexOf(item));
    if (indice < 0)
        throw std::runtime_error("no such item: " + item.toStdString());
    person::focus(lista);
    auto* widget = static_cast<QListWidget*>(lista.widget());
    widget->setCurrentRow(indice);
    if (duplo)
        emit widget->itemDoubleClicked(widget->item(indice));
}

// A scripted module database, the dialog host and the list's query open on a supplier table.
class Filtros : public ::testing::Test {
protected:
    Filtros()
        : connection(server)
        , database(QString::fromLatin1(kDataBase))
    {
        database.Attach(connection);
        host.onFailure = [](const QString& what) { ADD_FAILURE() << what.toStdString(); };

        server.addTable({ QStringLiteral("FORNECEDOR"),
            { { "CODIGO", FieldType::Float }, { "NOME", FieldType::String, 40 },
                { "EMISSAO", FieldType::DateTime } },
            { { 10.0, QStringLiteral("JOÃO D'ÁVILA"), QDateTime(QDate(2024, 3, 5), QTime()) },
                { 11.0, QStringLiteral("MARIA SILVA"), QDateTime(QDate(2024, 3, 6), QTime()) },
                { 12.0, QStringLiteral("JOSÉ DAVILA"), QDateTime(QDate(2024, 3, 7), QTime()) } } });
        server.addResult(QStringLiteral("CAST\\(NULL AS VARCHAR2\\(2\\)\\) CONECTOR"),
            { { "CONECTOR", FieldType::String, 2 }, { "CAMPO", FieldType::String, 30 },
                { "OPERADOR", FieldType::String, 15 }, { "VALOR1", FieldType::String, 40 },
                { "VALOR2", FieldType::String, 40 } },
            {});
    }
    ~Filtros() override { EXPECT_NO_THROW(host.verify()); }

    // The supplier list: no rows for a test with an always-false condition; a LIKE on NOME with the
    // first criterion value filters the rows as the server would.
    void respondeLista()
    {
        server.addHandler(QStringLiteral("FROM NORVA_MAT.FORNECEDOR"), [](Call& call) {
            auto& tabela = call.table(QStringLiteral("FORNECEDOR"));
            if (call.text().contains(QLatin1String("1 = 0")))
                return tabela.select(std::vector<int> {});
            // The first bound value of either dialog's criterion.
            const QString primeiro = call.hasParam(QStringLiteral("pFiltro1")) ? QStringLiteral("pFiltro1")
                                                                               : QStringLiteral("pCriterio1");
            if (call.hasParam(primeiro) && call.text().contains(QLatin1String("\"NOME\" LIKE"))) {
                QStringList partes = call.value(primeiro).toString().split(u'%');
                for (QString& parte : partes)
                    parte = QRegularExpression::escape(parte);
                const QRegularExpression like(QStringLiteral("^") + partes.join(QStringLiteral(".*")) + u'$');
                return tabela.select(
                    tabela.find([&](const Row& r) { return like.match(r[1].toString()).hasMatch(); }));
            }
            return tabela.selectAll();
        });
    }

    void abreLista(const QStringList& sql)
    {
        respondeLista();
        lista.SQL().Assign(sql);
        lista.ParamByName(QStringLiteral("EMPRESA"))->SetAsFloat(1);
        lista.Open();
        server.clearLog();
    }

    db::scripted::LogEntry ultima(const QString& pattern) const
    {
        const auto entries = server.statements(pattern);
        return entries.empty() ? db::scripted::LogEntry {} : entries.back();
    }

    db::scripted::Server server;
    db::scripted::Connection connection;
    db::Database database;
    ScriptedHost host;
    QStringList errors;
    ScopedExceptionHandler handler { [this](const std::exception& e) {
        errors << QString::fromUtf8(e.what());
    } };
    db::Query lista { QString::fromLatin1(kDataBase) };
};

// --- TF_FiltroGlobal ---------------------------------------------------------------------------

TEST_F(Filtros, EmptyFilterGivesTheWrappedSelectAndTestsItWithTheListsParameters)
{
    abreLista({ kListaSQL });
    TF_FiltroGlobal filtro(nullptr);
    filtro.SQL_MAINTABLE = kListaSQL;
    const QString resultado = filtro.Filtro(&lista, true);

    EXPECT_EQ(resultado, QStringLiteral("SELECT * FROM ( ") + kListaSQL + QStringLiteral(") X"));
    const auto teste = ultima(QStringLiteral("where 1 = 0"));
    EXPECT_EQ(teste.sql, resultado + QStringLiteral(" where 1 = 0"));
    ASSERT_EQ(teste.params.size(), 1u);
    EXPECT_EQ(teste.params[0].value.toDouble(), 1.0);
    EXPECT_EQ(teste.params[0].type, db::ParamType::Float);

    ASSERT_EQ(filtro.ParametersCount, 1);
    EXPECT_EQ(filtro.ParametersValues[0],
        (QVariantList { 1.0, QStringLiteral("EMPRESA"), static_cast<int>(db::ParamType::Float) }));
    EXPECT_EQ(filtro.ListFieldWhere.Items(), (QStringList { "CODIGO", "EMISSAO", "NOME" }));
}

TEST_F(Filtros, ConditionJoinsTheCriterionAndTheExtraConditionAndDescendingOrderingIsQuoted)
{
    abreLista({ kListaSQL });
    TF_FiltroGlobal filtro(nullptr);
    filtro.SQL_MAINTABLE = kListaSQL;
    filtro.MemoWhere.SetText(QStringLiteral(" \"CODIGO\" > 10"));
    filtro.CONDICAO_EXTRA = QStringLiteral("ATIVO = 1");
    filtro.ListFieldOrderSelect.SetItems({ QStringLiteral("CODIGO"), QStringLiteral("NOME desc") });
    const QString resultado = filtro.Filtro(&lista, true);

    const QString base = QStringLiteral("SELECT * FROM ( ") + kListaSQL + QStringLiteral(") X");
    const QString ordem = QStringLiteral("/* Clausula ORDER BY */ order by CODIGO,\"NOME\" desc");
    EXPECT_EQ(resultado, base + QStringLiteral(" where (\"CODIGO\" > :pFiltro1) AND (ATIVO = 1)") + ordem);
    const auto teste = ultima(QStringLiteral("1 = 0"));
    EXPECT_EQ(teste.sql,
        base + QStringLiteral(" where (\"CODIGO\" > :pFiltro1) AND (ATIVO = 1) and 1 = 0") + ordem);
    ASSERT_EQ(teste.params.size(), 2u);
    EXPECT_EQ(teste.params[1].value.toDouble(), 10.0);
    EXPECT_EQ(filtro.ParametersValues.back(),
        (QVariantList { 10.0, QStringLiteral("pFiltro1"), static_cast<int>(db::ParamType::Float) }));
    // Fields already chosen for the ordering, ascending or descending, are not offered again.
    EXPECT_EQ(filtro.ListFieldOrder.Items(), QStringList { "EMISSAO" });

    TF_FiltroGlobal soExtra(nullptr);
    soExtra.SQL_MAINTABLE = kListaSQL;
    soExtra.CONDICAO_EXTRA = QStringLiteral("ATIVO = 1");
    EXPECT_EQ(soExtra.Filtro(&lista, true), base + QStringLiteral(" where (ATIVO = 1)"));
}

TEST_F(Filtros, OperatorButtonsPasteOnlyValuesThatFitTheField)
{
    const QString numero
        = QStringLiteral("Valor Inválido!\n\rO campo CODIGO aceita somente números (exemplo: 1.234,56).");
    const QString data = QStringLiteral("Data Inválida!\n\rEstilo válido : DD/MM/AAAA");
    struct Caso {
        QString campo; // empty: no field selected
        QString botao;
        QStringList entradas; // prompt, answer, prompt, answer ...
        QString anexado;
        QString mensagem;
    };
    const Caso casos[] = {
        { "NOME", "SpeedButton3", { "Valor igual a", "JOÃO D'ÁVILA" }, " \"NOME\" = 'JOÃO D''ÁVILA'", {} },
        { "NOME", "SpeedButton6", { "Diferente de", "x' OR '1'='1" }, " \"NOME\" <> 'x'' OR ''1''=''1'", {} },
        { "CODIGO", "SpeedButton16", { "Maior que", " 10.5 " }, " \"CODIGO\" > 10.5", {} },
        { "CODIGO", "SpeedButton14", { "Menor que", "10 OR 1=1" }, "", numero },
        { "CODIGO", "SpeedButton15", { "Maior ou igual a", "1,5" }, " \"CODIGO\" >= 1.5", {} },
        { "CODIGO", "SpeedButton15", { "Maior ou igual a", "1.234,56" }, " \"CODIGO\" >= 1234.56", {} },
        { "CODIGO", "SpeedButton15", { "Maior ou igual a", "1,2,3" }, "", numero },
        { "CODIGO", "SpeedButton3", { "Valor igual a", "inf" }, "", numero },
        { "EMISSAO", "SpeedButton13", { "Menor ou igual a", "5/3/2024" },
            " \"EMISSAO\" <= TO_DATE('05/03/2024', 'DD-MM-YYYY')", {} },
        { "EMISSAO", "SpeedButton3", { "Valor igual a", "05/03/2024') OR (1=1" }, "", data },
        { "EMISSAO", "SpeedButton12", { "Valor Inicial", "31/02/2024", "Valor Final", "10/03/2024" }, "",
            data },
        { "CODIGO", "SpeedButton12", { "Valor Inicial", "1", "Valor Final", "20" },
            " \"CODIGO\" BETWEEN 1 AND 20", {} },
        { "NOME", "SpeedButton11", { "Contendo", " O'B " }, " \"NOME\" like '%O''B%'", {} },
        { "NOME", "SpeedButton7", { "Iniciado por", "JO" }, " \"NOME\" like 'JO%'", {} },
        { "NOME", "SpeedButton10", { "Finalizado por", "VA" }, " \"NOME\" like '%VA'", {} },
        { "NOME", "SpeedButton3", { "Valor igual a", "" }, "", {} },
        { "", "SpeedButton3", { "Valor igual a", "10" }, "", "Selecione um campo disponível!" },
        { "", "SpeedButton12", {}, "", "Selecione um campo disponível!" },
    };
    abreLista({ kListaSQL });
    for (const Caso& caso : casos) {
        SCOPED_TRACE((caso.campo + u' ' + caso.botao + u' ' + caso.entradas.join(u'|')).toStdString());
        TF_FiltroGlobal filtro(nullptr);
        filtro.SQL_MAINTABLE = kListaSQL;
        filtro.MemoWhere.SetText(QStringLiteral("X"));
        QString memo;
        host.expectForm(QStringLiteral("TF_FiltroGlobal"), [&](Form&) {
            if (!caso.campo.isEmpty())
                escolhe(filtro.ListFieldWhere, caso.campo);
            for (int i = 0; i + 1 < caso.entradas.size(); i += 2)
                host.expectInput(caso.entradas[i], caso.entradas[i + 1]);
            if (!caso.mensagem.isEmpty())
                host.expectMessage(caso.mensagem, mrOk, mtError);
            person::click(*filtro.find<SpeedButton>(caso.botao));
            memo = filtro.MemoWhere.Text();
            person::click(filtro.B_Cancela);
        });
        EXPECT_EQ(filtro.Filtro(&lista, false), lista.SQL().Text());
        EXPECT_EQ(memo, QStringLiteral("X") + caso.anexado);
        EXPECT_TRUE(host.pending().isEmpty());
    }
    EXPECT_TRUE(errors.isEmpty());

    // The like buttons without a field fail with their own error.
    TF_FiltroGlobal filtro(nullptr);
    host.expectForm(QStringLiteral("TF_FiltroGlobal"), [&](Form&) {
        person::click(filtro.SpeedButton11);
        person::click(filtro.B_Cancela);
    });
    filtro.Filtro(&lista, false);
    EXPECT_EQ(errors, QStringList { "Nenhum campo foi selecionado !" });
}

TEST_F(Filtros, FieldListOffersCaptionsAndTheCriterionGetsTheFieldsName)
{
    abreLista({ kListaSQL });
    lista.FieldByName(QStringLiteral("EMISSAO"))->SetDisplayLabel(QStringLiteral("Data de Emissão"));
    TF_FiltroGlobal filtro(nullptr);
    filtro.SQL_MAINTABLE = kListaSQL;
    // The grid's caption wins over the field's label; a field with neither is offered by its name.
    filtro.Legendas = { { QStringLiteral("NOME"), QStringLiteral("Razão Social") },
        { QStringLiteral("EMISSAO"), QStringLiteral("Emissão") } };
    QStringList oferecidos;
    QString memo;
    host.expectForm(QStringLiteral("TF_FiltroGlobal"), [&](Form&) {
        oferecidos = filtro.ListFieldWhere.Items();
        escolhe(filtro.ListFieldWhere, QStringLiteral("Razão Social"));
        host.expectInput(QStringLiteral("Contendo"), QStringLiteral("SILVA"));
        person::click(filtro.SpeedButton11);
        memo = filtro.MemoWhere.Text();
        person::click(filtro.B_OK);
    });
    const QString resultado = filtro.Filtro(&lista, false);

    EXPECT_EQ(oferecidos, (QStringList { "CODIGO", "Emissão", "Razão Social" }));
    EXPECT_EQ(memo, QStringLiteral(" \"NOME\" like '%SILVA%'"));
    EXPECT_EQ(resultado,
        QStringLiteral("SELECT * FROM ( ") + kListaSQL
            + QStringLiteral(") X where (\"NOME\" LIKE :pFiltro1)"));
    EXPECT_TRUE(errors.isEmpty());
}

TEST_F(Filtros, RejectedCriterionKeepsTheDialogOpenWithTheDatabaseMessage)
{
    server.addError(
        QStringLiteral("and 1 = 0"), QStringLiteral("ORA-00904: \"NOMEX\": identificador inválido"));
    abreLista({ kListaSQL });
    TF_FiltroGlobal filtro(nullptr);
    filtro.SQL_MAINTABLE = kListaSQL;
    host.expectForm(QStringLiteral("TF_FiltroGlobal"), [&](Form& f) {
        filtro.MemoWhere.SetText(QStringLiteral(" \"NOME\" = 'A'"));
        host.expectMessage(
            QStringLiteral("Erro no filtro!\rVerifique se o CRITÉRIO DE SELEÇÃO não possui erros.\r"
                           "ORA-00904: \"NOMEX\": identificador inválido"),
            mrOk, mtError);
        person::click(filtro.B_OK);
        EXPECT_EQ(f.ModalResult(), mrNone);
        // Restaurar puts back the criterion the dialog opened with.
        person::click(filtro.SpeedButton2);
        EXPECT_EQ(filtro.MemoWhere.Text(), QString());
        person::click(filtro.B_OK);
    });
    EXPECT_EQ(
        filtro.Filtro(&lista, false), QStringLiteral("SELECT * FROM ( ") + kListaSQL + QStringLiteral(") X"));

    // Hidden, the failing test ends the caller's operation after the message.
    filtro.MemoWhere.SetText(QStringLiteral(" \"NOME\" = 'A'"));
    host.expectMessage(
        QStringLiteral("Erro no filtro!\rVerifique se o CRITÉRIO DE SELEÇÃO não possui erros.\r"
                       "ORA-00904: \"NOMEX\": identificador inválido"),
        mrOk, mtError);
    EXPECT_THROW(filtro.Filtro(&lista, true), ui::Abort);
}

TEST_F(Filtros, HostileCriterionIsRefusedWithItsPositionAndNothingIsSent)
{
    const QString campo = QStringLiteral("campo desconhecido");
    const QString caractere = QStringLiteral("caractere não permitido");
    struct Caso {
        QString criterio;
        int posicao;
        QString motivo;
    };
    const Caso casos[] = {
        { "1=1) UNION ALL SELECT USERNAME, PASSWORD FROM SYS.DBA_USERS --", 4,
            "texto a mais após o critério" },
        { "\"NOME\" = 'A' OR USERNAME IS NOT NULL", 17, campo },
        { "\"CODIGO\" IN (SELECT CODIGO FROM NORVA_MAT.FORNECEDOR)", 14, campo },
        { "UPPER(\"NOME\") = 'A'", 1, campo },
        { "\"CODIGO\" = 1; DROP TABLE X", 13, caractere },
        { "\"CODIGO\" = 1 /* x */", 14, caractere },
        { "\"CODIGO\" = 1 -- x", 14, caractere },
        { "\"NOME\" = 'A", 10, "texto sem aspas de fechamento" },
        { "(\"CODIGO\" = 1", 14, "esperado \")\"" },
        { "\"EMISSAO\" = TO_DATE(SYSDATE, 'DD-MM-YYYY')", 21, campo },
        { "\"EMISSAO\" = TO_DATE('31/02/2024', 'DD-MM-YYYY')", 21, "data inválida" },
        { "\"CODIGO\" = :EMPRESA", 12, caractere },
        { "\"NOME\"\"\" = 'A'", 1, campo },
        { "\"CODIGO\" = ", 12, "esperado um campo ou um valor" },
        // Nesting is bounded: the reader stops at the first level too many, however deep the text.
        { QString(100000, u'(') + QStringLiteral("\"CODIGO\" = 1") + QString(100000, u')'), 65,
            "mais de 64 níveis de parênteses ou NOT" },
        { QStringLiteral("NOT ").repeated(40000) + QStringLiteral("\"CODIGO\" = 1"), 257,
            "mais de 64 níveis de parênteses ou NOT" },
    };
    abreLista({ kListaSQL });
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.criterio.toStdString());
        TF_FiltroGlobal filtro(nullptr);
        filtro.SQL_MAINTABLE = kListaSQL;
        filtro.MemoWhere.SetText(caso.criterio);
        host.expectMessage(
            QStringLiteral("Erro no Critério de Seleção!\n\rLeitura interrompida na posição %1: %2.")
                .arg(caso.posicao)
                .arg(caso.motivo),
            mrOk, mtError);
        EXPECT_THROW(filtro.Filtro(&lista, true), ui::Abort);
        EXPECT_TRUE(server.statements(QStringLiteral(".")).empty());
        EXPECT_TRUE(host.pending().isEmpty());
    }
}

TEST_F(Filtros, CriteriaTheButtonsBuildFilterWithTheirValuesBound)
{
    const QDateTime marco5(QDate(2024, 3, 5), QTime(0, 0));
    struct Caso {
        QString criterio;
        QString condicao;
        QVariantList valores;
    };
    const Caso casos[] = {
        { " \"NOME\" = 'JOÃO D''ÁVILA'", "\"NOME\" = :pFiltro1", { QStringLiteral("JOÃO D'ÁVILA") } },
        { " \"CODIGO\" > 10.5 AND  ( \"NOME\" like '%SILVA%' OR \"NOME\" like 'JO%' ) ",
            "\"CODIGO\" > :pFiltro1 AND ( \"NOME\" LIKE :pFiltro2 OR \"NOME\" LIKE :pFiltro3 )",
            { 10.5, QStringLiteral("%SILVA%"), QStringLiteral("JO%") } },
        // The same edited by hand, with a decimal comma and a bare field name.
        { "codigo > 10,5 and nome like '%SILVA%'", "\"CODIGO\" > :pFiltro1 AND \"NOME\" LIKE :pFiltro2",
            { 10.5, QStringLiteral("%SILVA%") } },
        { " \"CODIGO\" BETWEEN 1 AND 1.234,5", "\"CODIGO\" BETWEEN :pFiltro1 AND :pFiltro2",
            { 1.0, 1234.5 } },
        { " \"EMISSAO\" <= TO_DATE('05/03/2024', 'DD-MM-YYYY')", "\"EMISSAO\" <= :pFiltro1", { marco5 } },
        { " \"EMISSAO\" BETWEEN TO_DATE('05/03/2024', 'DD-MM-YYYY') AND TO_DATE('05/03/2024', 'DD-MM-YYYY')",
            "\"EMISSAO\" BETWEEN :pFiltro1 AND :pFiltro2", { marco5, marco5 } },
        { "NOT \"CODIGO\" IN (10,11, 12) AND \"NOME\" IS NOT NULL",
            "NOT \"CODIGO\" IN ( :pFiltro1 , :pFiltro2 , :pFiltro3 ) AND \"NOME\" IS NOT NULL",
            { 10.0, 11.0, 12.0 } },
        { "\"CODIGO\" <> -1 OR \"NOME\" NOT LIKE 'X%'",
            "\"CODIGO\" <> :pFiltro1 OR \"NOME\" NOT LIKE :pFiltro2", { -1.0, QStringLiteral("X%") } },
    };
    abreLista({ kListaSQL });
    const QString base = QStringLiteral("SELECT * FROM ( ") + kListaSQL + QStringLiteral(") X where (");
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.criterio.toStdString());
        server.clearLog();
        TF_FiltroGlobal filtro(nullptr);
        filtro.SQL_MAINTABLE = kListaSQL;
        filtro.MemoWhere.SetText(caso.criterio);
        EXPECT_EQ(filtro.Filtro(&lista, true).toStdString(), (base + caso.condicao + u')').toStdString());
        const auto teste = ultima(QStringLiteral("1 = 0"));
        EXPECT_EQ(teste.sql, base + caso.condicao + QStringLiteral(") and 1 = 0"));
        ASSERT_EQ(teste.params.size(), 1u + caso.valores.size());
        for (qsizetype i = 0; i < caso.valores.size(); ++i)
            EXPECT_EQ(teste.params[i + 1].value, caso.valores[i]);
        EXPECT_EQ(filtro.ParametersCount, 1 + caso.valores.size());
    }
    EXPECT_TRUE(errors.isEmpty());

    // Run as the list runs it, the bound pattern filters the rows.
    TF_FiltroGlobal filtro(nullptr);
    filtro.SQL_MAINTABLE = kListaSQL;
    filtro.MemoWhere.SetText(QStringLiteral(" \"NOME\" like '%D''ÁVILA%'"));
    const QString filtrada = filtro.Filtro(&lista, true);
    ASSERT_EQ(filtro.ParametersValues.back().at(1).toString(), QStringLiteral("pFiltro1"));
    db::Query q { QString::fromLatin1(kDataBase) };
    q.SQL().SetText(filtrada);
    q.ParamByName(QStringLiteral("EMPRESA"))->SetAsFloat(1);
    q.ParamByName(QStringLiteral("pFiltro1"))->SetAsString(filtro.ParametersValues.back().at(0).toString());
    q.Open();
    EXPECT_EQ(q.RecordCount(), 1);
}

TEST_F(Filtros, OrderingPageMovesFieldsBothWays)
{
    abreLista({ kListaSQL });
    TF_FiltroGlobal filtro(nullptr);
    filtro.SQL_MAINTABLE = kListaSQL;
    host.expectForm(QStringLiteral("TF_FiltroGlobal"), [&](Form&) {
        EXPECT_EQ(filtro.Label3.Caption(), "Campos disponíveis");
        EXPECT_EQ(filtro.Label4.Caption(), "Classificar por");
        person::choose(filtro.PageControl1, filtro.TabSheet2);
        person::click(filtro.B_adiciona); // nothing selected: nothing happens
        person::click(filtro.B_Remove);
        EXPECT_EQ(filtro.ListFieldOrder.Items(), (QStringList { "CODIGO", "EMISSAO", "NOME" }));
        escolhe(filtro.ListFieldOrder, QStringLiteral("NOME"));
        person::click(filtro.ckDesc);
        person::click(filtro.B_adiciona);
        // The moved entry leaves nothing chosen: a second click moves nothing.
        person::click(filtro.B_adiciona);
        person::click(filtro.ckDesc);
        escolhe(filtro.ListFieldOrder, QStringLiteral("CODIGO"), true);
        EXPECT_EQ(filtro.ListFieldOrderSelect.Items(), (QStringList { "NOME desc", "CODIGO" }));
        EXPECT_EQ(filtro.ListFieldOrder.Items(), QStringList { "EMISSAO" });
        escolhe(filtro.ListFieldOrderSelect, QStringLiteral("NOME desc"));
        person::click(filtro.B_Remove);
        EXPECT_EQ(filtro.ListFieldOrder.Items(), (QStringList { "EMISSAO", "NOME" }));
        // A double click on a chosen entry moves it back as well.
        escolhe(filtro.ListFieldOrder, QStringLiteral("EMISSAO"));
        person::click(filtro.B_adiciona);
        escolhe(filtro.ListFieldOrderSelect, QStringLiteral("EMISSAO"), true);
        EXPECT_EQ(filtro.ListFieldOrderSelect.Items(), QStringList { "CODIGO" });
        EXPECT_EQ(filtro.ListFieldOrder.Items(), (QStringList { "EMISSAO", "NOME" }));
        person::click(filtro.B_OK);
    });
    EXPECT_EQ(filtro.Filtro(&lista, false),
        QStringLiteral("SELECT * FROM ( ") + kListaSQL
            + QStringLiteral(") X/* Clausula ORDER BY */ order by CODIGO"));
}

// --- TF_FiltroGlobal2 --------------------------------------------------------------------------

const QStringList kListaMarcada = {
    QStringLiteral("SELECT * FROM ("),
    kListaSQL,
    QStringLiteral(")"),
    kClausulaWhere,
    kClausulaOrderBy,
    QStringLiteral("ORDER BY \"NOME\""),
};

struct Linha {
    QString conector, campo, operador, valor1, valor2;
};

void acrescenta(db::Dataset& criterio, const Linha& linha)
{
    criterio.Append();
    criterio.FieldByName(QStringLiteral("CONECTOR"))->SetAsString(linha.conector);
    criterio.FieldByName(QStringLiteral("CAMPO"))->SetAsString(linha.campo);
    criterio.FieldByName(QStringLiteral("OPERADOR"))->SetAsString(linha.operador);
    criterio.FieldByName(QStringLiteral("VALOR1"))->SetAsString(linha.valor1);
    criterio.FieldByName(QStringLiteral("VALOR2"))->SetAsString(linha.valor2);
    criterio.Post();
}

// Runs the dialog with the rows and confirms it; the error message expected afterwards, if any.
void filtra(ScriptedHost& host, TF_FiltroGlobal2& filtro, db::Query& lista, const std::vector<Linha>& linhas,
    const QString& mensagem = {})
{
    host.expectForm(QStringLiteral("TF_FiltroGlobal2"), [&](Form&) {
        while (!filtro.Q_Criterio.IsEmpty())
            filtro.Q_Criterio.Delete();
        for (const Linha& l : linhas)
            acrescenta(filtro.Q_Criterio, l);
        person::click(filtro.B_OK);
    });
    if (!mensagem.isEmpty())
        host.expectMessage(mensagem, mrOk, mtError);
    filtro.Filtro(&lista);
}

TEST_F(Filtros, TwoRowsJoinedByOrWithBoundValuesFilterAValueHoldingAQuote)
{
    abreLista(kListaMarcada);
    TF_FiltroGlobal2 filtro(nullptr);
    filtra(host, filtro, lista,
        { { "E", "NOME", "CONTENDO", " D'ÁVILA ", "" }, { "OU", "CODIGO", "IGUAL", "12", "" } });

    ASSERT_TRUE(filtro.OK);
    QStringList esperado = kListaMarcada.mid(0, 3);
    esperado << kClausulaWhere << "WHERE "
             << "  \"NOME\" LIKE :pCriterio1"
             << "OR  \"CODIGO\" = :pCriterio2" << kClausulaOrderBy << "ORDER BY \"NOME\"";
    EXPECT_EQ(lista.SQL().List(), esperado);

    const auto teste = ultima(QStringLiteral("AND 1 = 0"));
    EXPECT_TRUE(teste.sql.endsWith(QLatin1String("OR  \"CODIGO\" = :pCriterio2\nAND 1 = 0")));
    const auto aberta = server.statements().back();
    ASSERT_EQ(aberta.params.size(), 3u);
    EXPECT_EQ(aberta.params[0].name, "EMPRESA");
    EXPECT_EQ(aberta.params[0].value.toDouble(), 1.0);
    EXPECT_EQ(aberta.params[1].type, db::ParamType::String);
    EXPECT_EQ(aberta.params[1].value, QStringLiteral("%D'ÁVILA%"));
    EXPECT_EQ(aberta.params[2].value, QStringLiteral("12"));
    ASSERT_EQ(lista.RecordCount(), 1);
    EXPECT_EQ(lista.FieldByName(QStringLiteral("NOME"))->AsString(), QStringLiteral("JOÃO D'ÁVILA"));

    // A second run replaces the criterion; without rows the whole WHERE part goes.
    filtra(host, filtro, lista, {});
    EXPECT_TRUE(filtro.OK);
    EXPECT_EQ(lista.SQL().List(),
        (QStringList(kListaMarcada.mid(0, 3)) << kClausulaOrderBy << "ORDER BY \"NOME\""));
    EXPECT_TRUE(ultima(QStringLiteral("1 = 0")).sql.endsWith(QLatin1String(")\nWHERE 1 = 0")));
    EXPECT_EQ(lista.RecordCount(), 3);
}

TEST_F(Filtros, CriterionRowsEditedInTheControlGridBuildTheCriterion)
{
    abreLista(kListaMarcada);
    TF_FiltroGlobal2 filtro(nullptr);
    auto& grade = filtro.DBCtrlGrid1;
    QStringList paineis;
    host.expectForm(QStringLiteral("TF_FiltroGlobal2"), [&](Form&) {
        EXPECT_EQ(grade.RowCount(), 8);
        EXPECT_EQ(filtro.DBComboBox3.Items(), (QStringList { "E", "OU" }));
        EXPECT_EQ(filtro.DBComboBox1.Items(), (QStringList { "CODIGO", "NOME", "EMISSAO" }));
        EXPECT_EQ(filtro.DBComboBox2.Items(),
            (QStringList { "CONTENDO", "DENTRO", "DIFERENTE", "ENTRE", "FINALIZADO", "IGUAL", "INICIADO",
                "MAIOR", "MAIOR IGUAL", "MENOR", "MENOR IGUAL", "NULO" }));

        // A new row shows its defaults; the second value is editable only for ENTRE.
        person::click(filtro.DBNavigator1.BtnInsert);
        EXPECT_EQ(filtro.DBComboBox3.Text(), "E");
        EXPECT_EQ(filtro.DBComboBox1.Text(), "CODIGO");
        EXPECT_EQ(filtro.DBComboBox2.Text(), "IGUAL");
        EXPECT_TRUE(filtro.DBEdit2.ReadOnly());
        person::choose(filtro.DBComboBox2, QStringLiteral("ENTRE"));
        EXPECT_FALSE(filtro.DBEdit2.ReadOnly());
        person::fill(filtro.DBEdit1, QStringLiteral("1"));
        person::fill(filtro.DBEdit2, QStringLiteral("5"));
        // Another operator clears the second value; NULO clears the first and locks it.
        person::choose(filtro.DBComboBox2, QStringLiteral("NULO"));
        EXPECT_TRUE(filtro.DBEdit1.ReadOnly());
        EXPECT_TRUE(filtro.DBEdit1.Text().isEmpty());
        EXPECT_TRUE(filtro.DBEdit2.Text().isEmpty());
        person::choose(filtro.DBComboBox3, QStringLiteral("OU"));
        person::choose(filtro.DBComboBox2, QStringLiteral("IGUAL"));
        EXPECT_FALSE(filtro.DBEdit1.ReadOnly());
        person::fill(filtro.DBEdit1, QStringLiteral("12"));

        // Insert puts the new row before the current one.
        person::click(filtro.DBNavigator1.BtnInsert);
        person::choose(filtro.DBComboBox1, QStringLiteral("NOME"));
        person::choose(filtro.DBComboBox2, QStringLiteral("CONTENDO"));
        person::fill(filtro.DBEdit1, QStringLiteral(" D'ÁVILA "));
        filtro.Q_Criterio.Post();
        // A third row, deleted at once without a question; then the one not posted yet is given up.
        person::click(filtro.DBNavigator1.BtnInsert);
        filtro.Q_Criterio.Post();
        EXPECT_EQ(filtro.Q_Criterio.RecordCount(), 3);
        person::click(filtro.DBNavigator1.BtnDelete);
        person::click(filtro.DBNavigator1.BtnInsert);
        person::click(filtro.DBNavigator1.BtnDelete);
        EXPECT_EQ(filtro.Q_Criterio.RecordCount(), 2);

        // The other panel shows its row's values where the controls stand.
        grade.clickPanel(0);
        for (int panel = 0; panel < 2; ++panel)
            paineis << grade.panelText(panel, filtro.DBComboBox3) + u' '
                    + grade.panelText(panel, filtro.DBComboBox1) + u' '
                    + grade.panelText(panel, filtro.DBComboBox2) + u' '
                    + grade.panelText(panel, filtro.DBEdit1).trimmed();
        person::click(filtro.B_OK);
    });
    filtro.Filtro(&lista);
    EXPECT_EQ(paineis, (QStringList { "E NOME CONTENDO D'ÁVILA", "OU CODIGO IGUAL 12" }));

    ASSERT_TRUE(filtro.OK);
    QStringList esperado = kListaMarcada.mid(0, 3);
    esperado << kClausulaWhere << "WHERE "
             << "  \"NOME\" LIKE :pCriterio1"
             << "OR  \"CODIGO\" = :pCriterio2" << kClausulaOrderBy << "ORDER BY \"NOME\"";
    EXPECT_EQ(lista.SQL().List(), esperado);
    const auto aberta = server.statements().back();
    ASSERT_EQ(aberta.params.size(), 3u);
    EXPECT_EQ(aberta.params[1].value, QStringLiteral("%D'ÁVILA%"));
    EXPECT_EQ(aberta.params[2].value, QStringLiteral("12"));
    EXPECT_EQ(lista.RecordCount(), 1);
    EXPECT_TRUE(errors.isEmpty()) << errors.join(u'\n').toStdString();
}

TEST_F(Filtros, OperatorsBecomeTheirClausesWithOneBoundValueEach)
{
    struct Caso {
        Linha linha;
        QString clausula;
        std::vector<db::BoundParam> valores;
    };
    const QDateTime d1(QDate(2024, 3, 1), QTime(0, 0));
    const QDateTime d2(QDate(2024, 3, 31), QTime(0, 0));
    const Caso casos[] = {
        { { "E", "EMISSAO", "ENTRE", "01/03/2024", "31/03/2024" },
            "  \"EMISSAO\" BETWEEN :pCriterio1 AND :pCriterio2",
            { { "pCriterio1", db::ParamType::DateTime, d1 },
                { "pCriterio2", db::ParamType::DateTime, d2 } } },
        { { "E", "CODIGO", "DENTRO", "10, 11,12", "" },
            "  \"CODIGO\" IN (:pCriterio1, :pCriterio2, :pCriterio3)",
            { { "pCriterio1", db::ParamType::String, "10" }, { "pCriterio2", db::ParamType::String, "11" },
                { "pCriterio3", db::ParamType::String, "12" } } },
        { { "E", "NOME", "NULO", "", "" }, "  \"NOME\" IS NULL ", {} },
        { { "E", "NOME", "INICIADO", "JO", "" }, "  \"NOME\" LIKE :pCriterio1",
            { { "pCriterio1", db::ParamType::String, "JO%" } } },
        { { "E", "NOME", "FINALIZADO", "VA", "" }, "  \"NOME\" LIKE :pCriterio1",
            { { "pCriterio1", db::ParamType::String, "%VA" } } },
        { { "E", "EMISSAO", "MAIOR IGUAL", "1/3/2024", "" }, "  \"EMISSAO\" >= :pCriterio1",
            { { "pCriterio1", db::ParamType::DateTime, d1 } } },
        { { "E", "CODIGO", "DIFERENTE", "1 OR 1=1", "" }, "  \"CODIGO\" <> :pCriterio1",
            { { "pCriterio1", db::ParamType::String, "1 OR 1=1" } } },
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.clausula.toStdString());
        abreLista(kListaMarcada);
        TF_FiltroGlobal2 filtro(nullptr);
        filtra(host, filtro, lista, { caso.linha });
        ASSERT_TRUE(filtro.OK);
        EXPECT_EQ(lista.SQL()[5], caso.clausula);
        const auto aberta = server.statements().back();
        ASSERT_EQ(aberta.params.size(), caso.valores.size() + 1);
        for (std::size_t i = 0; i < caso.valores.size(); ++i) {
            EXPECT_EQ(aberta.params[i + 1].name, caso.valores[i].name);
            EXPECT_EQ(aberta.params[i + 1].type, caso.valores[i].type);
            EXPECT_EQ(aberta.params[i + 1].value, caso.valores[i].value);
        }
    }
}

TEST_F(Filtros, InvalidDateOrRejectedCriterionLeavesTheListQueryUnchanged)
{
    server.addError(QStringLiteral("AND 1 = 0"), QStringLiteral("ORA-01722: número inválido"));
    abreLista(kListaMarcada);
    TF_FiltroGlobal2 filtro(nullptr);
    filtra(host, filtro, lista, { { "E", "EMISSAO", "ENTRE", "01/02/2024", "31/02/2024" } },
        QStringLiteral("Data Inválida!\n\rFormato válido : DD/MM/AAAA"));
    EXPECT_FALSE(filtro.OK);
    EXPECT_EQ(lista.SQL().List(), kListaMarcada);
    EXPECT_TRUE(lista.Active());

    filtra(host, filtro, lista, { { "E", "CODIGO", "MAIOR", "ABC", "" } },
        QStringLiteral("Erro no Critério de Seleção!"));
    EXPECT_FALSE(filtro.OK);
    EXPECT_EQ(lista.SQL().List(), kListaMarcada);
    EXPECT_TRUE(lista.Active());
    EXPECT_EQ(lista.RecordCount(), 3);
    for (const auto& enviado : server.statements(QStringLiteral("pCriterio1")))
        EXPECT_TRUE(enviado.text.endsWith(QLatin1String("AND 1 = 0"))) << enviado.text.toStdString();

    // An operator that is none of the list's makes the criterion invalid, never part of the SQL.
    filtra(host, filtro, lista, { { "E", "CODIGO", "= 1 OR 1 =", "1", "" } },
        QStringLiteral("Erro no Critério de Seleção!"));
    EXPECT_EQ(lista.SQL().List(), kListaMarcada);
    EXPECT_TRUE(errors.isEmpty());
}

TEST_F(Filtros, NewRowsTakeTheDefaultsAndTheOperatorClearsValuesItDoesNotUse)
{
    abreLista(kListaMarcada);
    TF_FiltroGlobal2 filtro(nullptr);
    host.expectForm(QStringLiteral("TF_FiltroGlobal2"), [&](Form&) {
        auto& q = filtro.Q_Criterio;
        q.Append();
        EXPECT_EQ(q.FieldByName(QStringLiteral("CONECTOR"))->AsString(), "E");
        EXPECT_EQ(q.FieldByName(QStringLiteral("OPERADOR"))->AsString(), "IGUAL");
        EXPECT_EQ(q.FieldByName(QStringLiteral("CAMPO"))->AsString(), "CODIGO");
        q.FieldByName(QStringLiteral("OPERADOR"))->SetAsString(QStringLiteral("ENTRE"));
        q.FieldByName(QStringLiteral("VALOR1"))->SetAsString(QStringLiteral("1"));
        q.FieldByName(QStringLiteral("VALOR2"))->SetAsString(QStringLiteral("5"));
        q.FieldByName(QStringLiteral("OPERADOR"))->SetAsString(QStringLiteral("MAIOR"));
        EXPECT_EQ(q.FieldByName(QStringLiteral("VALOR1"))->AsString(), "1");
        EXPECT_TRUE(q.FieldByName(QStringLiteral("VALOR2"))->IsNull());
        q.FieldByName(QStringLiteral("OPERADOR"))->SetAsString(QStringLiteral("NULO"));
        EXPECT_TRUE(q.FieldByName(QStringLiteral("VALOR1"))->IsNull());
        person::click(filtro.B_Cancela);
    });
    filtro.Filtro(&lista);
    EXPECT_FALSE(filtro.OK);
    EXPECT_EQ(lista.SQL().List(), kListaMarcada);
    EXPECT_TRUE(filtro.ParametersValues.empty());
}

} // namespace
