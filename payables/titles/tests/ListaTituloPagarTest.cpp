// The payable-title list's query: the condition blocks each filter switches on, and a search that
// binds its value with its operator and leaves the next open clean.

#include <QDateTime>

#include "frame/U_NORVA.h"
#include "payables/titles/CondicoesTituloPagar.h"
#include "payables/titles/U_Titulo_Pagar.h"
#include "platform/db/Database.h"
#include "platform/db/scripted/Server.h"
#include "platform/ui/Person.h"
#include "testing/payables/ServidorTituloPagar.h"

#include <gtest/gtest.h>

namespace {

using db::FieldType;
using db::scripted::Answer;
using db::scripted::Call;

// The blocks a statement left on: those between their on markers.
QStringList ligados(const QString& sql)
{
    // The result follows the order of blocosTituloPagar(), not the order of the text, and names a
    // block once however often the statement repeats it. The expected lists in the tests rely on
    // that order.
    QStringList out;
    for (const QString& b : titulos::blocosTituloPagar()) {
        // The "(I)" directly after the name keeps CRITERIO-U from matching a marker of
        // CRITERIO-U2.
        if (sql.contains(QStringLiteral("/*%1(I)*/").arg(b)))
            out << b;
    }
    return out;
}

TEST(CondicoesTituloPagar, StatusKeyAndRestrictionsSwitchTheirBlocks)
{
    struct Caso {
        const char* status; // ABERTO, LIQUIDADO, VENCIDO
        // Listed in the order blocosLigados reports them, since the comparison is of whole lists.
        QStringList blocos; // besides CRITERIO-U2
    };
    // The eight rows are every combination of three S/N letters. All three on and all three off
    // give the same result, no status block, while NNS, only overdue, needs two: CRITERIO-A and
    // CRITERIO-C.
    const Caso casos[] = {
        { "SNN", { "CRITERIO-A", "CRITERIO-B" } },
        { "SSN", { "CRITERIO-F" } },
        { "SNS", { "CRITERIO-A" } },
        { "NSN", { "CRITERIO-D" } },
        { "NSS", { "CRITERIO-C" } },
        { "NNS", { "CRITERIO-A", "CRITERIO-C" } },
        { "SSS", {} },
        { "NNN", {} },
    };
    for (const Caso& c : casos) {
        titulos::FiltroTitulo f;
        f.aberto = QString(QChar(c.status[0]));
        f.liquidado = QString(QChar(c.status[1]));
        f.vencido = QString(QChar(c.status[2]));
        QStringList esperado = c.blocos;
        // CRITERIO-U2 is on under each status and comes after the status blocks, so it is appended
        // last.
        esperado << QStringLiteral("CRITERIO-U2");
        EXPECT_EQ(titulos::blocosLigados(f), esperado) << c.status;
        // A key lists that title alone, whatever the status.
        f.chave = 77;
        // The filter still carries the status letters set above, so this shows the key overriding
        // them: with SNN, blocks A and B disappear and only U2 and 01 remain.
        EXPECT_EQ(titulos::blocosLigados(f), (QStringList { "CRITERIO-U2", "CRITERIO-01" })) << c.status;
    }
    // A fresh filter without a key, which would hide the other blocks. The fields are set in the
    // order company, retornoPagfor, user, yet the blocks come back as E, U, U2, R: the order
    // belongs to the block list, not to the caller.
    titulos::FiltroTitulo f;
    f.empresa = 3;
    f.retornoPagfor = 1;
    f.restringeUsuario = true;
    EXPECT_EQ(
        titulos::blocosLigados(f), (QStringList { "CRITERIO-E", "CRITERIO-U", "CRITERIO-U2", "CRITERIO-R" }));
}

TEST(CondicoesTituloPagar, SearchValueIsCasedWrappedAndConverted)
{
    using titulos::CaixaBusca;
    struct Caso {
        // The same number is the position in the form's search combo and the suffix of the block's
        // marker.
        int campo;
        const char* operador;
        const char* texto;
        CaixaBusca caixa;
        const char* parametro;
        QVariant valor;
    };
    // The operator decides where the wildcards go: "Contendo" trims " ab " and gives %AB%,
    // "Iniciado" gives nf%, "Finalizado" gives %Sul. The field decides the type: 4711 in field 1
    // becomes a number, 501 in field 10 stays text, 1500,25 is read with a decimal comma and
    // 10/05/2024 as 10 May.
    const Caso casos[] = {
        { 4, "Contendo", " ab ", CaixaBusca::Maiuscula, "FAVORECIDO", QStringLiteral("%AB%") },
        { 0, "Iniciado", "Nf", CaixaBusca::Minuscula, "NUMERO_TITULO", QStringLiteral("nf%") },
        { 5, "Finalizado", "Sul", CaixaBusca::Identico, "NOME_FANTASIA", QStringLiteral("%Sul") },
        { 1, "=", "4711", CaixaBusca::Maiuscula, "CHAVE", 4711.0 },
        { 9, ">=", "1500,25", CaixaBusca::Maiuscula, "VALOR", 1500.25 },
        { 7, "<", "10/05/2024", CaixaBusca::Maiuscula, "DATA_VENCIMENTO", QDate(2024, 5, 10).startOfDay() },
        { 10, "=", "501", CaixaBusca::Maiuscula, "CODIGO_FORNECEDOR", QStringLiteral("501") },
    };
    for (const Caso& c : casos) {
        titulos::BuscaTitulo b { c.campo, QString::fromLatin1(c.operador), QString::fromLatin1(c.texto),
            c.caixa };
        const auto valor = titulos::valorBusca(b);
        // The value is optional, so the loop must stop here before the lines below dereference an
        // empty one.
        ASSERT_TRUE(valor) << c.parametro;
        EXPECT_EQ(valor->parametro, c.parametro);
        EXPECT_EQ(valor->valor, c.valor) << c.parametro;
        // The field number is padded to two digits: 4 gives CRITERIO-04 and 10 gives CRITERIO-10.
        EXPECT_EQ(
            titulos::marcadorBusca(b), QStringLiteral("CRITERIO-%1").arg(c.campo, 2, 10, QLatin1Char('0')));
    }
    // A blank text means no search and gives no value, whereas a text that cannot be converted,
    // such as 31 February or "dez" for an amount, throws instead of being ignored.
    EXPECT_FALSE(titulos::valorBusca({ 4, "=", "  ", CaixaBusca::Maiuscula }));
    EXPECT_THROW(titulos::valorBusca({ 6, "=", "31/02/2024", CaixaBusca::Maiuscula }), std::exception);
    EXPECT_THROW(titulos::valorBusca({ 9, "=", "dez", CaixaBusca::Maiuscula }), std::exception);

    // The second line has an "=" too but no marker, so it shows that only the line of the named
    // block is rewritten.
    QStringList sql = { "AND F.RAZAO_SOCIAL = :FAVORECIDO /*CRITERIO-04(F)*/", "AND T.VALOR = :VALOR" };
    titulos::AjustaOperadorCriterio(sql, QStringLiteral("CRITERIO-04"), QStringLiteral("Contendo"));
    EXPECT_EQ(sql,
        (QStringList { "AND F.RAZAO_SOCIAL LIKE :FAVORECIDO /*CRITERIO-04(F)*/", "AND T.VALOR = :VALOR" }));
}

// The list form over a scripted server: what its opens send.
class ListaTituloPagar : public ::testing::Test {
protected:
    // The connection is built on the server, so the server must be declared first; members are
    // destroyed in reverse order.
    db::scripted::Server server;
    db::scripted::Connection connection { server };
    db::Database database { QString::fromLatin1(kDataBase) };
    // Read by the employee handler each time it answers, so a test can change the user's right
    // between two opens.
    bool veTodos = true;

    titulos_teste::ServidorTituloPagar mundo;

    void SetUp() override
    {
        database.Attach(connection);
        // The blanks around the name are deliberate: the USUARIO parameter is expected without
        // them.
        server.addResult(QStringLiteral("^SELECT USER FROM DUAL$"), { { "USER", FieldType::String, 30 } },
            { { QStringLiteral(" estoque01 ") } });
        // The time of day is there to be dropped: HOJE is expected as the start of 10 May.
        server.addResult(QStringLiteral("^SELECT SYSDATE FROM DUAL$"), { { "SYSDATE", FieldType::DateTime } },
            { { QDateTime(QDate(2024, 5, 10), QTime(15, 45)) } });
        server.addHandler(QStringLiteral("FROM NORVA_RH\\.FUNCIONARIO"), [this](Call&) {
            return Answer::result(
                { { "VISUALIZAR_TITULO_PAGAR", FieldType::Float } }, { { veTodos ? 1.0 : 0.0 } });
        });
        server.addResult(QStringLiteral("^SELECT /\\*PRG #4043\\*/ T\\.\\*"),
            { { "SEQUENCIAL_TITULO_PAGAR", FieldType::Float }, { "VALOR", FieldType::Float },
                { "COTACAO_HOJE", FieldType::Float } },
            { { 4711.0, 1234.5, 5.1 } });
        mundo.instala(server);
    }

    // Opens the list as the incoming-invoice forms do; the statement it sent.
    const db::scripted::LogEntry& abre(TF_Titulo_Pagar& lista, double chave)
    {
        db::Query& q = lista.Q_TituloPagar;
        q.Close();
        // Zero in the key or in the company means no filter on it, so abre(lista, 0) leaves
        // CRITERIO-01 and CRITERIO-E off.
        q.ParamByName(QStringLiteral("CHAVE"))->SetAsFloat(chave);
        q.ParamByName(QStringLiteral("EMPRESA"))->SetAsFloat(0);
        // All three on switches no status block, which leaves only the key, the user's right and
        // the search to decide the blocks.
        for (const char* p : { "ABERTO", "LIQUIDADO", "VENCIDO" })
            q.ParamByName(QString::fromLatin1(p))->SetAsString(QStringLiteral("S"));
        q.Open();
        // Relies on the list's own select being the last statement an open sends. The tests copy
        // the entry, as later opens add to the log.
        return server.log().back();
    }

    static QVariant param(const db::scripted::LogEntry& e, const char* nome)
    {
        for (const auto& p : e.params)
            if (p.name == QLatin1String(nome))
                return p.value;
        // A marker value tells a parameter that was not sent from one sent as null.
        return QVariant(QStringLiteral("<none>"));
    }
};

TEST_F(ListaTituloPagar, EachOpenBuildsItsConditionsFromTheDesignedText)
{
    TF_Titulo_Pagar lista(nullptr);
    const db::scripted::LogEntry porChave = abre(lista, 4711);
    EXPECT_EQ(ligados(porChave.text), (QStringList { "CRITERIO-U2", "CRITERIO-01" }));
    EXPECT_EQ(param(porChave, "CHAVE"), 4711.0);
    EXPECT_EQ(param(porChave, "USUARIO"), "estoque01");
    EXPECT_EQ(param(porChave, "HOJE"), QDate(2024, 5, 10).startOfDay());
    // A switched-off block binds nothing: its parameters are commented out.
    EXPECT_EQ(param(porChave, "EMPRESA"), 0.0); // only the echoed column
    // An off block carries (R) where an on block carries (I), and its parameters get a second
    // colon, so ::EMPRESA is not bound.
    EXPECT_TRUE(porChave.text.contains(QStringLiteral("/*CRITERIO-E(R)")));
    EXPECT_TRUE(porChave.text.contains(QStringLiteral("::EMPRESA")));
    EXPECT_EQ(lista.Q_TituloPagar.FieldByName(QStringLiteral("VALOR"))->DisplayText(), "1.234,50");
    EXPECT_EQ(lista.Q_TituloPagar.FieldByName(QStringLiteral("COTACAO_HOJE"))->DisplayText(), "5,1000");

    // A search "Favorecido" + "Contendo" + "ab" in upper case binds %AB% with LIKE wherever the
    // block stands; a user without the right to see every title sees only his own.
    veTodos = false;
    lista.ComboBox1.SetItemIndex(4);
    // The position is looked up by text, so the order of the operators in the combo does not
    // matter here.
    lista.ComboBox2.SetItemIndex(lista.ComboBox2.Items().indexOf(QStringLiteral("Contendo")));
    lista.Word_Search.SetText(QStringLiteral("ab"));
    const db::scripted::LogEntry busca = abre(lista, 0);
    EXPECT_EQ(ligados(busca.text), (QStringList { "CRITERIO-U", "CRITERIO-U2", "CRITERIO-04" }));
    EXPECT_EQ(param(busca, "FAVORECIDO"), "%AB%");
    // The block stands three times in the statement and each copy must take the new operator; the
    // next check finds none left with "=".
    EXPECT_EQ(busca.text.count(QStringLiteral("RAZAO_SOCIAL LIKE :FAVORECIDO")), 3);
    EXPECT_FALSE(busca.text.contains(QStringLiteral("RAZAO_SOCIAL = :FAVORECIDO")));

    // The next open without a search is clean again: no LIKE left by the last one.
    lista.Word_Search.SetText(QString());
    // The same form is opened again, with veTodos still false, so CRITERIO-U stays while the
    // search block must go.
    const db::scripted::LogEntry limpa = abre(lista, 0);
    EXPECT_EQ(ligados(limpa.text), (QStringList { "CRITERIO-U", "CRITERIO-U2" }));
    EXPECT_FALSE(limpa.text.contains(QStringLiteral(" LIKE :")));
    // All three copies are back to the designed "=" and muted by the double colon.
    EXPECT_EQ(limpa.text.count(QStringLiteral("RAZAO_SOCIAL = ::FAVORECIDO")), 3);
}

} // namespace
