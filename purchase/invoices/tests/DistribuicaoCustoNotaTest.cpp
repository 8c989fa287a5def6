// The invoice's financial distribution, driven from the detail form's financial page as a clerk
// does over a scripted database: what is left to distribute, the ledger account's rule for the
// row's cost object, the checks before a row is stored, and the rights over the rows.

#include "purchase/invoices/rules/DistribuicaoCustoNota.h"

#include <memory>
#include <optional>

#include "platform/core/ScopedValue.h"
#include "platform/db/Field.h"
#include "platform/ui/Person.h"
#include "purchase/invoices/detail/U_Nota_Entrada_Detalhe_Novo.h"
#include "purchase/invoices/list/U_Nota_Entrada_Novo.h"
#include "purchase/invoices/subforms/U_Nota_Entrada_Detalhe_Custo_Novo.h"
#include "purchase/invoices/tests/ListaNotas.h"
#include "testing/invoices/ServidorDetalheNota.h"

#include <gtest/gtest.h>

namespace {

using namespace notas_teste;
using text::Decimal;

// The parsed result is dereferenced without a check, so texto must be a plain decimal with a
// point, such as "449.75".
Decimal dec(const char* texto)
{
    return *Decimal::fromPlainText(QString::fromLatin1(texto));
}

// Exercises the balance alone, without form or database. The amounts are given as text so that the
// decimals are exactly those written and no binary rounding comes in beforehand.
TEST(SaldoDistribuicaoNota, CentsDecideWhetherSomethingIsLeft)
{
    // proposta is what a new row would be offered, and esgotado tells that no further row is
    // accepted.
    struct Caso {
        const char* distribuido;
        const char* aDistribuir;
        const char* proposta;
        bool esgotado;
    };
    // The remainder is rounded to cents before it is judged: 0.005 lies between 0.00 and 0.01 and
    // goes to 0.00, so nothing is left, while 0.015 goes to 0.02 and leaves something. A remainder
    // of zero ends the distribution only if something was distributed, which is why 0 and 0 is
    // still open.
    const Caso casos[] = {
        { "1200", "0", "0.00", true },
        // An invoice of value 0 without rows still takes a row of 0.
        { "0", "0", "0.00", false },
        { "1000", "200", "200.00", false },
        // Binary dust of a difference is no balance; halves go to the even cent.
        { "0.3", "-0.0000000000000000555", "0.00", true },
        { "1199.995", "0.005", "0.00", true },
        { "1199.985", "0.015", "0.02", false },
        // More distributed than the invoice is worth does not stop a correcting row.
        { "1300", "-100", "-100.00", false },
    };
    for (const Caso& c : casos) {
        // The remainders of the two exhausted zero cases coincide with the empty invoice's, so the
        // expected values printed with a failure help to tell them apart.
        SCOPED_TRACE(c.aDistribuir);
        const SaldoDistribuicaoNota saldo(dec(c.distribuido), dec(c.aDistribuir));
        EXPECT_EQ(saldo.ADistribuir(), dec(c.proposta));
        EXPECT_EQ(saldo.Esgotado(), c.esgotado);
    }
}

// One ledger account of the unified chart, by its commitment (its CONTA).
struct Conta {
    // The key that a stored row carries in CODIGO_CONTA_CONTABIL; the commitment itself is the key
    // of the contas map.
    double codigo;
    double centroCusto;
    // The number of entries decides the form's behaviour: one is filled in and locked, several
    // leave the choice open, none clears the field.
    std::vector<double> objetos;
    // An account with children is not of the last level, and a row on it is refused when saved.
    bool filhos = false;
};

// Runs the real list, detail form and record form over a scripted database. The handlers for
// inserts, updates and deletes change the table NOTA_ENTRADA_CUSTO, so what the forms read next
// reflects what they stored. The handlers also read contas, objetos and funcionario at each call,
// so a test may change these while a form is open.
class Distribuicao : public ::testing::Test {
protected:
    Distribuicao()
    {
        host.onFailure = [](const QString& failure) { ADD_FAILURE() << failure.toStdString(); };
        // Invoice 2 is open and worth 1200, the amount behind the balances expected in the tests:
        // with 300 and 450.25 distributed, 449.75 is left.
        db.adiciona({ { "SEQUENCIAL_NOTA_ENTRADA", 2.0 }, { "CODIGO_EMPRESA", 3.0 },
            { "NOTA_ENTRADA", 1502.0 }, { "SERIE", QStringLiteral("1") },
            { "ESPECIE", QStringLiteral("NFE") }, { "SITUACAO", QStringLiteral("A") },
            { "SITUACAO_NOTA", QStringLiteral("A") },
            { "DATA_ENTRADA", QDateTime(QDate(2024, 5, 8), QTime(0, 0)) },
            { "DATA_EMISSAO", QDateTime(QDate(2024, 5, 7), QTime(0, 0)) }, { "CODIGO_FORNECEDOR", 501.0 },
            { "RAZAO_SOCIAL_FORNECEDOR", QStringLiteral("AGROPECUÁRIA BOA VISTA") },
            { "CGC_FORNECEDOR", QStringLiteral("11222333000181") },
            { "CODIGO_MODELO_DOCUMENTO", QStringLiteral("55") }, { "VALOR_TOTAL", 1200.0 },
            { "TOTAL_PRODUTOS", 1200.0 }, { "DEVOLUCAO", 0.0 }, { "IMPRIME_NOTA", 0.0 }, { "IMPORTADA", 0.0 },
            { "EH_FRETE", 0.0 }, { "ORIGEM", QStringLiteral("M") }, { "SEQUENCIAL_CATEGORIA_ENTRADA", 10.0 },
            { "NOME_CATEGORIA", QStringLiteral("COMPRA DE INSUMOS") },
            { "DESCRICAO_SITUACAO", QStringLiteral("ABERTA") },
            { "TIPO_DOCUMENTOS_RELACIONADOS", QStringLiteral("NE") }, { "RATEIO_MANUAL", 0.0 } });
        db.detalhe.configuracao.insert(
            QStringLiteral("DATA_SISTEMA_CUSTO_NE"), QDateTime(QDate(2024, 1, 1), QTime(0, 0)));
        // The unified chart is the default here; the test of the separate chart sets this back to
        // 0 before it opens the form.
        db.detalhe.configuracao.insert(QStringLiteral("PLANO_CONTAS_UNIFICADO"), 1.0);
        instalaRegras();
    }

    ~Distribuicao() override
    {
        // The list is reset before the check, so an expectation that the reset itself uses up is
        // not reported as pending.
        lista.reset();
        EXPECT_TRUE(host.pending().isEmpty()) << host.pending().join(QLatin1Char('\n')).toStdString();
    }

    // Each handler answers the statements whose text matches its pattern. A changed query in the
    // rules can therefore stop matching, and its pattern here has to change with it.
    void instalaRegras()
    {
        auto& s = db.server;
        // The header names no commitment of its own.
        s.addResult(
            QStringLiteral(
                "POSSUI_CENTRO_CUSTO FROM NORVA_FIS\\.CONTA_CONTABIL C WHERE C\\.CONTA = :CODIGO_EMPENHO"),
            { { "CODIGO_CONTA_CONTABIL", FieldType::Float }, { "POSSUI_OBJETO_CUSTO", FieldType::Float },
                { "POSSUI_CENTRO_CUSTO", FieldType::Float } },
            {});
        // No value in funcionario gives an empty result, which is different from a row with both
        // rights at 0. The first number is the right to delete, the second the right to alter.
        s.addHandler(QStringLiteral("PERMITE_EXCLUIR_DISTRIB_FIN"), [this](Call&) {
            std::vector<Row> linhas;
            if (funcionario)
                linhas.push_back({ funcionario->first, funcionario->second });
            return Answer::result({ { "PERMITE_EXCLUIR_DISTRIB_FIN", FieldType::Float },
                                      { "ALTERAR_DISTRIBUICAO", FieldType::Float } },
                linhas);
        });
        // The account's rule for the cost object. POSSUI_OBJETO_CUSTO carries the number of linked
        // objects, and the object with its name is given only when there is exactly one: 3101
        // answers 1 with 210, 3102 answers 2 with null, 3103 answers 0 with null.
        s.addHandler(QStringLiteral("PRG# 7093\\*/ X\\.\\*, O\\.DESCRICAO"), [this](Call& call) {
            const double empenho = call.value(QStringLiteral("CODIGO_EMPENHO")).toDouble();
            std::vector<Row> linhas;
            if (contas.contains(empenho)) {
                const Conta& c = contas.value(empenho);
                // front() is read only when this is true, so an account without objects never
                // touches an empty vector.
                const bool unico = c.objetos.size() == 1;
                linhas.push_back({ empenho, c.centroCusto, double(c.objetos.size()),
                    unico ? QVariant(c.objetos.front()) : QVariant(), c.codigo, QString::number(empenho),
                    unico ? QVariant(objetos.value(c.objetos.front())) : QVariant() });
            }
            return Answer::result(
                { { "CODIGO_EMPENHO", FieldType::Float }, { "POSSUI_CENTRO_CUSTO", FieldType::Float },
                    { "POSSUI_OBJETO_CUSTO", FieldType::Float }, { "CODIGO_OBJETO_CUSTO", FieldType::Float },
                    { "CODIGO_CONTA_CONTABIL", FieldType::Float }, { "CONTA", FieldType::String, 20 },
                    { "DESCRICAO", FieldType::String, 60 } },
                linhas);
        });
        // The commitment typed, among those the user may choose.
        s.addHandler(QStringLiteral("AND P\\.CODIGO_EMPENHO = :CODIGO_EMPENHO$"), [this](Call& call) {
            // A commitment missing from contas gives no row, as if the user could not choose it.
            const double empenho = call.value(QStringLiteral("CODIGO_EMPENHO")).toDouble();
            std::vector<Row> linhas;
            if (contas.contains(empenho))
                linhas.push_back({ QStringLiteral("CONTA %1").arg(empenho), empenho });
            // The column names are the captions of the query, accents included, and differ from
            // the database names used elsewhere.
            return Answer::result(
                { { "Descrição", FieldType::String, 60 }, { "Conta Contábil", FieldType::Float } }, linhas);
        });
        s.addHandler(
            QStringLiteral("AND O\\.CODIGO_OBJETO_CUSTO = :CODIGO_OBJETO_CUSTO$"), [this](Call& call) {
                const double objeto = call.value(QStringLiteral("CODIGO_OBJETO_CUSTO")).toDouble();
                std::vector<Row> linhas;
                // A known object is reported active; an unknown one gives no row.
                if (objetos.contains(objeto))
                    linhas.push_back({ objetos.value(objeto), objeto, 1.0 });
                return Answer::result({ { "Descrição", FieldType::String, 60 },
                                          { "Código", FieldType::Float }, { "ATIVO", FieldType::Float } },
                    linhas);
            });
        // Checks before a row is stored: the cost object is the user's and of an account of the
        // commitment; the commitment's group; the account's level; the account's cost objects.
        s.addHandler(QStringLiteral(
                         "^SELECT /\\*PRG #1753\\*/ O\\.CODIGO_OBJETO_CUSTO FROM NORVA_GER\\.OBJETO_CUSTO O"),
            [this](Call& call) { return umaLinha(objetoDaConta(call), "CODIGO_OBJETO_CUSTO"); });
        // Fixed answer: the group has the same type for whichever commitment is asked.
        s.addResult(QStringLiteral("^SELECT /\\*PRG #1753\\*/ G\\.TIPO FROM"),
            { { "TIPO", FieldType::String, 1 } }, { { QStringLiteral("D") } });
        s.addHandler(
            QStringLiteral("POSSUI_FILHOS FROM NORVA_FIS\\.CONTA_CONTABIL C WHERE C\\.CONTA = :CONTA"),
            [this](Call& call) {
                // The parameter is called CONTA but holds the commitment, which is why it can look
                // up contas directly.
                const double empenho = call.value(QStringLiteral("CONTA")).toDouble();
                std::vector<Row> linhas;
                if (contas.contains(empenho))
                    linhas.push_back(
                        { contas.value(empenho).codigo, contas.value(empenho).filhos ? 1.0 : 0.0 });
                return Answer::result(
                    { { "CODIGO_CONTA_CONTABIL", FieldType::Float }, { "POSSUI_FILHOS", FieldType::Float } },
                    linhas);
            });
        // This query binds the account's key and not the commitment, so the map cannot be searched
        // by its key and the accounts are gone through one by one. For account 11302 and object
        // 220 the second account matches and a row is returned.
        s.addHandler(
            QStringLiteral("FROM NORVA_FIS\\.CONTA_CONTABIL_OBJETO_CUSTO X, NORVA_GER\\.OBJETO_CUSTO OC"),
            [this](Call& call) {
                const double conta = call.value(QStringLiteral("CODIGO_CONTA_CONTABIL")).toDouble();
                const double objeto = call.value(QStringLiteral("CODIGO_OBJETO_CUSTO")).toDouble();
                bool ligado = false;
                for (const Conta& c : contas)
                    ligado = ligado
                        || (c.codigo == conta && std::count(c.objetos.begin(), c.objetos.end(), objeto));
                return umaLinha(ligado, "EXISTE");
            });
        s.addHandler(
            QStringLiteral(
                "^SELECT /\\*PRG #1753\\*/ E\\.CODIGO_EMPENHO FROM NORVA_GER\\.EMPENHO E, NORVA_FIS"),
            [this](Call& call) {
                const double empenho = call.value(QStringLiteral("CODIGO_EMPENHO")).toDouble();
                // A commitment counts here only if its account is a leaf: 3101 gives a row, 3104
                // has children and gives none.
                return umaLinha(contas.contains(empenho) && !contas.value(empenho).filhos, "CODIGO_EMPENHO");
            });
        // This search finds nothing in these tests, whatever rows have been stored.
        s.addResult(QStringLiteral("^SELECT /\\*PRG #1753\\*/ NC\\.ID_NOTA_ENTRADA_CUSTO FROM "
                                   "NORVA_MAT\\.NOTA_ENTRADA_CUSTO NC"),
            { { "ID_NOTA_ENTRADA_CUSTO", FieldType::Float } }, {});
        // Each call hands out the current number and then advances, so the first stored row gets
        // 801 and a key that is drawn and not used leaves a gap.
        s.addHandler(QStringLiteral("NORVA_MAT\\.SQ_NOTA_ENTRADA_CUSTO\\.NEXTVAL"), [this](Call&) {
            return Answer::result({ { "SEQUENCIAL", FieldType::Float } }, { { proximoCusto++ } });
        });
        s.addHandler(QStringLiteral("^INSERT INTO NORVA_MAT\\.NOTA_ENTRADA_CUSTO"), [this](Call& call) {
            QVariantMap valores;
            // The names are put in upper case to match the table's columns, whatever case the
            // statement binds them in.
            for (const db::BoundParam& p : call.params())
                valores.insert(p.name.toUpper(), p.value);
            custos().insert(valores);
            return Answer::affected(1);
        });
        // Returns how many rows the table really changed, so an update for a key that no longer
        // exists reports 0, just as a database would.
        s.addHandler(QStringLiteral("^UPDATE NORVA_MAT\\.NOTA_ENTRADA_CUSTO"), [this](Call& call) {
            QVariantMap mudancas;
            // The OLD_ parameters hold the values before the edit and serve to find the row;
            // written back as columns they would not belong to the table.
            for (const db::BoundParam& p : call.params())
                if (!p.name.startsWith(QLatin1String("OLD_"), Qt::CaseInsensitive))
                    mudancas.insert(p.name.toUpper(), p.value);
            return Answer::affected(custos().update(QStringLiteral("ID_NOTA_ENTRADA_CUSTO"),
                call.value(QStringLiteral("OLD_ID_NOTA_ENTRADA_CUSTO")), mudancas));
        });
        // Deletes by the old key as well, and reports the number of rows removed.
        s.addHandler(QStringLiteral("^DELETE FROM NORVA_MAT\\.NOTA_ENTRADA_CUSTO"), [this](Call& call) {
            return Answer::affected(custos().remove(QStringLiteral("ID_NOTA_ENTRADA_CUSTO"),
                call.value(QStringLiteral("OLD_ID_NOTA_ENTRADA_CUSTO"))));
        });
    }

    // For queries whose answer is whether a row exists. The value is a plain 1 and not the real
    // key, so it suits callers that test for a row and not those that read the column.
    static Answer umaLinha(bool existe, const char* coluna)
    {
        std::vector<Row> linhas;
        if (existe)
            linhas.push_back({ 1.0 });
        return Answer::result({ { coluna, FieldType::Float } }, linhas);
    }

    bool objetoDaConta(Call& call) const
    {
        const auto conta = contas.find(call.value(QStringLiteral("CODIGO_EMPENHO")).toDouble());
        const double objeto = call.value(QStringLiteral("CODIGO_OBJETO_CUSTO")).toDouble();
        // The comparison with end() comes first, so an unknown commitment gives false and the
        // iterator is not followed. A count above 0 converts to true.
        return conta != contas.end() && std::count(conta->objetos.begin(), conta->objetos.end(), objeto);
    }

    // Returns the live table, so rows added or removed through it are at once what the handlers
    // and later reads see.
    db::scripted::Table& custos() { return db.server.table(QStringLiteral("NOTA_ENTRADA_CUSTO")); }

    // Puts a row straight into the table, past the form's checks. By default it is of origin M on
    // 3103, the account that takes no cost object. Used before the page opens; afterwards the
    // dataset has to be reopened to see it.
    void linhaDeCusto(double id, double valor, const QString& origem = QStringLiteral("M"),
        double empenho = 3103, const QVariant& objeto = QVariant())
    {
        custos().insert(QVariantMap { { "ID_NOTA_ENTRADA_CUSTO", id }, { "SEQUENCIAL_NOTA_ENTRADA", 2.0 },
            { "CODIGO_EMPENHO", empenho }, { "CONTA", QString::number(empenho) }, { "VALOR", valor },
            { "ORIGEM", origem }, { "CODIGO_OBJETO_CUSTO", objeto } });
    }

    // Adds a title of invoice 2. The tests vary the approval and the origin, the two values that
    // matter when a distribution row is deleted.
    void titulo(double id, const char* aprovacao, const char* origem)
    {
        db.server.table(QStringLiteral("V_TITULO_PAGAR"))
            .insert(QVariantMap { { "SEQUENCIAL_TITULO_PAGAR", id }, { "SEQUENCIAL_NOTA_ENTRADA", 2.0 },
                { "VALOR_TITULO", 600.0 }, { "SITUACAO_APROVACAO", QString::fromLatin1(aprovacao) },
                { "ORIGEM", QString::fromLatin1(origem) } });
    }

    // Opens invoice 2 from the list on its financial page; play runs there.
    void naPaginaFinanceira(const ListaNotas::Jogada& play)
    {
        lista.mostra(true);
        // play is copied into the callback. The form is closed here after it, so tests leave it
        // open and must not have an unexpected question waiting at that point.
        lista.altera(2.0, [play](TF_Nota_Entrada_Detalhe_Novo& d) {
            ui::person::choose(d.PageControl1, d.Financeiro.TabSheetCusto);
            play(d);
            d.Close();
        });
    }

    // The record form is expected next; play runs on it.
    void registro(const std::function<void(TF_Nota_Entrada_Detalhe_Custo_Novo&)>& play)
    {
        // Must be called before the click that opens the form, since play runs inside that click.
        // The cast relies on the class name given to expectForm.
        host.expectForm(QStringLiteral("TF_Nota_Entrada_Detalhe_Custo_Novo"),
            [play](ui::Form& form) { play(static_cast<TF_Nota_Entrada_Detalhe_Custo_Novo&>(form)); });
    }

    // Reads the current row of the distribution, including values not posted yet, so it shows what
    // the record form has just filled in.
    QVariant campo(TF_Nota_Entrada_Detalhe_Novo& d, const char* nome)
    {
        return d.Financeiro.Q_DistribuicaoCusto.FieldByName(QString::fromLatin1(nome))->Value();
    }

    ServidorDetalhe db;
    ui::ScriptedHost host;
    // Errors thrown while a form handles an event are passed to erroComoDialogo, so tests can
    // expect them by their message like other dialogs.
    ui::ScopedExceptionHandler tratador { erroComoDialogo };
    // Built with host, so it has to be declared after it.
    ListaNotas lista { host };

    // One account for each situation: 3101 links a single cost object, 3102 two, 3103 none, and
    // 3104 has children and cannot take a row.
    QMap<double, Conta> contas { { 3101, { 11301, 1, { 210 } } }, { 3102, { 11302, 1, { 210, 220 } } },
        { 3103, { 11303, 0, {} } }, { 3104, { 11304, 0, {}, true } } };
    QMap<double, QString> objetos { { 210.0, QStringLiteral("ABATE BOVINOS") },
        { 220.0, QStringLiteral("DESOSSA") } };
    // PERMITE_EXCLUIR_DISTRIB_FIN and ALTERAR_DISTRIBUICAO of the user's row; none without a row.
    std::optional<std::pair<double, double>> funcionario { { 1.0, 1.0 } };
    // Kept above the 701 and up used for seeded rows, so a key tells whether the form stored the
    // row or the test did.
    double proximoCusto = 801;
};

TEST_F(Distribuicao, OneLinkedCostObjectIsFilledAndLockedTwoAreOpenAndNoneIsCleared)
{
    struct Caso {
        const char* empenho;
        QVariant objeto;
        bool livre;
    };
    // For the open account the object column is not used; there the 220 typed beforehand is
    // expected to stay.
    const Caso casos[]
        = { { "3101", 210.0, false }, { "3102", QVariant(), true }, { "3103", QVariant(), false } };
    naPaginaFinanceira([&](TF_Nota_Entrada_Detalhe_Novo& d) {
        registro([&](TF_Nota_Entrada_Detalhe_Custo_Novo& f) {
            EXPECT_EQ(f.Label2.Caption(), QStringLiteral("Conta Contábil"));
            EXPECT_FALSE(f.Panel1.Visible());
            // The three accounts are entered one after the other in the same new row, so the lock
            // left by 3101 must be lifted for 3102 and set again for 3103.
            for (const Caso& c : casos) {
                SCOPED_TRACE(c.empenho);
                // A cost object typed before the account is chosen.
                d.Financeiro.Q_DistribuicaoCusto.FieldByName(QStringLiteral("CODIGO_OBJETO_CUSTO"))
                    ->SetAsFloat(220);
                ui::person::fill(f.DBEdit2, QString::fromLatin1(c.empenho));
                // Moving the focus makes the clerk leave DBEdit2, and the checks below see the
                // result of the account's rule.
                ui::person::focus(f.DBEdit4);
                // Starting from 220: 3101 replaces it with its single object 210, 3102 leaves it
                // alone, and 3103 clears it to null.
                EXPECT_EQ(campo(d, "CODIGO_OBJETO_CUSTO"), c.livre ? QVariant(220.0) : c.objeto);
                EXPECT_EQ(f.b_ObjetoCusto.Enabled(), c.livre);
                EXPECT_EQ(f.DBEdit1.ReadOnly(), !c.livre);
                EXPECT_EQ(campo(d, "CONTA").toString(), QString::fromLatin1(c.empenho));
                EXPECT_EQ(campo(d, "DESCRICAO_EMPENHO").toString(), QStringLiteral("CONTA ") + c.empenho);
            }
            // The last account was 3103, so the name of the object must be gone together with its
            // code.
            EXPECT_EQ(campo(d, "DESCRICAO_OBJETO_CUSTO"), QVariant());
            // The row was changed and never saved, so closing asks first; No gives the new row up
            // and nothing is inserted.
            host.expectMessage(QStringLiteral("Dados alterados. Deseja gravar o registro?"), ui::mrNo);
            f.Close();
        });
        ui::person::click(d.Financeiro.b_AdicionaCusto);
    });
}

TEST_F(Distribuicao, AnExistingRowKeepsItsCostObjectAndAClosedInvoiceShowsItReadOnly)
{
    // The account now links one cost object, not the one the row was stored with.
    linhaDeCusto(701, 300, QStringLiteral("M"), 3101, 220.0);
    // Both rounds use the same stored row, so a cost object replaced in the first would also show
    // in the second.
    for (const char* situacao : { "A", "F" }) {
        SCOPED_TRACE(situacao);
        // The situation is held in two columns, and both are changed so that the list and the
        // detail agree.
        db.notas().update(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"), 2.0,
            { { "SITUACAO", QString::fromLatin1(situacao) },
                { "SITUACAO_NOTA", QString::fromLatin1(situacao) } });
        const bool fechada = QLatin1String(situacao) == QLatin1String("F");
        naPaginaFinanceira([&](TF_Nota_Entrada_Detalhe_Novo& d) {
            registro([&](TF_Nota_Entrada_Detalhe_Custo_Novo& f) {
                // The account would fill in 210 for a new choice. Opening an existing row must not
                // apply that, or merely looking at it would change stored data.
                EXPECT_EQ(campo(d, "CODIGO_OBJETO_CUSTO").toDouble(), 220);
                // Read-only in both rounds, for different reasons: the open invoice has an account
                // with a single object, and the closed one is locked as a whole.
                EXPECT_EQ(f.DBEdit1.ReadOnly(), true);
                EXPECT_EQ(f.B_Grava.Enabled(), !fechada);
                EXPECT_EQ(f.B_Novo.Enabled(), !fechada);
                EXPECT_EQ(f.DBEdit4.ReadOnly(), fechada);
                f.Close();
            });
            ui::person::click(d.Financeiro.b_ModificaCusto);
        });
    }
    // Checked in the table after both rounds, since the field on screen says nothing about what
    // was written.
    EXPECT_EQ(custos().value(0, QStringLiteral("CODIGO_OBJETO_CUSTO")).toDouble(), 220);
}

TEST_F(Distribuicao, AModifiedRowIsStoredUnderItsKeyAndTheTotalsFollow)
{
    linhaDeCusto(701, 300);
    linhaDeCusto(702, 200);
    naPaginaFinanceira([&](TF_Nota_Entrada_Detalhe_Novo& d) {
        // The second row is made current so that an update sent to the wrong key would be seen on
        // row 701, which has to stay at 300.
        d.Financeiro.Q_DistribuicaoCusto.Last();
        registro([&](TF_Nota_Entrada_Detalhe_Custo_Novo& f) {
            // The clerk types a decimal comma; the stored number is 450.25.
            ui::person::fill(f.DBEdit4, QStringLiteral("450,25"));
            ui::person::click(f.B_Grava);
        });
        ui::person::click(d.Financeiro.b_ModificaCusto);
        EXPECT_EQ(custos().value(0, QStringLiteral("VALOR")).toDouble(), 300);
        EXPECT_EQ(custos().value(1, QStringLiteral("VALOR")).toDouble(), 450.25);
        // 1200 - 300 - 450.25 = 449.75. The form is still open, so this also shows that the totals
        // are refreshed after the save.
        EXPECT_EQ(d.Financeiro.Saldo().ADistribuir(), dec("449.75"));
        EXPECT_EQ(d.Financeiro.DBTextADistribuir.Text(), QStringLiteral("449,75"));
    });
}

TEST_F(Distribuicao, TheGroupGrowsWithTheRowsUpToTen)
{
    // Twelve rows go past the limit of ten, so the height must stop at ten rows.
    for (int i = 0; i < 12; ++i)
        linhaDeCusto(701 + i, 100);
    naPaginaFinanceira([&](TF_Nota_Entrada_Detalhe_Novo& d) {
        DetalheNotaFinanceiro& p = d.Financeiro;
        // The part of the height that does not depend on the rows; 19 is the height counted for
        // one row.
        const int fixa = 19 + p.Panel16.Height() + p.pnDistribuicaoFinanceiraTopo.Height() + 19 - 2;
        EXPECT_EQ(p.GrCusto.Height(), fixa + 10 * 19);
        // Nine of the twelve rows are taken out, leaving three. This happens in the table alone,
        // so the page must be reopened before the group can shrink.
        custos().remove(std::vector<int> { 0, 1, 2, 3, 4, 5, 6, 7, 8 });
        p.abreDistribuicao();
        // With few rows the height does not fall below 115, so the expected value is the greater
        // of the two.
        EXPECT_EQ(p.GrCusto.Height(), std::max(fixa + 3 * 19, 115));
    });
}

TEST_F(Distribuicao, AnAccountWithChildrenIsRefusedAndALeafIsStoredWithItsKey)
{
    naPaginaFinanceira([&](TF_Nota_Entrada_Detalhe_Novo& d) {
        registro([&](TF_Nota_Entrada_Detalhe_Custo_Novo& f) {
            ui::person::fill(f.DBEdit2, QStringLiteral("3104"));
            ui::person::fill(f.DBEdit4, QStringLiteral("700,00"));
            // Scripted before the click on B_Grava, because the refusal is shown while the save
            // runs.
            host.expectMessage(
                QStringLiteral("Conta Contábil não é do último nível !"), ui::mrOk, ui::mtError);
            ui::person::click(f.B_Grava);
            // After a refusal the form stays open with the row still being inserted, so the clerk
            // can correct it; nothing has reached the table.
            EXPECT_TRUE(f.Showing());
            EXPECT_EQ(d.Financeiro.Q_DistribuicaoCusto.State(), db::DataSetState::Insert);
            EXPECT_EQ(custos().rowCount(), 0);
            // Only the account is corrected. The 700 typed before must survive the refusal, as the
            // stored value shows.
            ui::person::fill(f.DBEdit2, QStringLiteral("3101"));
            ui::person::click(f.B_Grava);
        });
        ui::person::click(d.Financeiro.b_AdicionaCusto);
        ASSERT_EQ(custos().rowCount(), 1);
        // The clerk typed the commitment 3101; the key 11301 and the object 210 come from the
        // account's rule.
        EXPECT_EQ(custos().value(0, QStringLiteral("CODIGO_CONTA_CONTABIL")).toDouble(), 11301);
        EXPECT_EQ(custos().value(0, QStringLiteral("CODIGO_OBJETO_CUSTO")).toDouble(), 210);
        EXPECT_EQ(custos().value(0, QStringLiteral("VALOR")).toDouble(), 700);
        EXPECT_EQ(custos().value(0, QStringLiteral("ORIGEM")).toString(), QStringLiteral("M"));
        // 801 is the first number of the sequence, so the refused attempt did not draw a key.
        EXPECT_EQ(custos().value(0, QStringLiteral("ID_NOTA_ENTRADA_CUSTO")).toDouble(), 801);
        // The totals are read again: what is left is shown.
        EXPECT_EQ(d.Financeiro.Saldo().ADistribuir(), dec("500"));
    });
}

// In the separate chart, the commitment's account is read from the accounts the related documents
// allow while the invoice has related documents, and from every account of the commitment otherwise;
// both with the invoice, the commitment and the cost object bound.
TEST_F(Distribuicao, TheAccountOfACommitmentIsNarrowedToTheRelatedDocumentsWhileTheInvoiceHasThem)
{
    // Overrides the fixture's unified chart. It has to be set before the detail form is opened in
    // the loop.
    db.detalhe.configuracao.insert(QStringLiteral("PLANO_CONTAS_UNIFICADO"), 0.0);
    db.server.addTable({ QStringLiteral("NOTA_ENTRADA_DOCUMENTOS"),
        { { "SEQUENCIAL_NOTA_ENTRADA", FieldType::Float }, { "TIPO", FieldType::String, 1 },
            { "VALOR_RATEIO", FieldType::Float } },
        {} });
    db::scripted::Table& documentos = db.server.table(QStringLiteral("NOTA_ENTRADA_DOCUMENTOS"));
    QStringList consultas;
    // Keeps each query with its parameters appended as " NAME=value", so that one text search can
    // check both the SQL and what was bound to it.
    db.server.addHandler(QStringLiteral("PRG# 7093\\*/ DISTINCT X\\.CONTA"), [&](Call& call) {
        consultas << call.text();
        for (const db::BoundParam& p : call.params())
            consultas.last() += u' ' + p.name.toUpper() + u'=' + p.value.toString();
        return Answer::result(
            { { "CONTA", FieldType::String, 20 }, { "CODIGO_CONTA_CONTABIL", FieldType::Float },
                { "DESCRICAO", FieldType::String, 60 } },
            { { QStringLiteral("3.1.01"), 11301.0, QStringLiteral("INSUMOS") } });
    });
    db.server.addResult(
        QStringLiteral("C\\.CODIGO_CONTA_CONTABIL, C\\.DESCRICAO FROM NORVA_FIS\\.CONTA_CONTABIL C"),
        { { "CODIGO_CONTA_CONTABIL", FieldType::Float }, { "DESCRICAO", FieldType::String, 60 } },
        { { 11301.0, QStringLiteral("INSUMOS") } });
    // The round without documents comes first, because the document inserted in the second stays
    // in the table.
    for (const bool relacionados : { false, true }) {
        SCOPED_TRACE(relacionados);
        consultas.clear();
        naPaginaFinanceira([&](TF_Nota_Entrada_Detalhe_Novo& d) {
            DetalheNotaRelacionados& r = d.Relacionados;
            // The page's visibility and its rows are set together: hidden with the dataset closed
            // in one round, shown with one document read in the other.
            r.tsDocumentosRelacionados.SetTabVisible(relacionados);
            r.q_DocumentosRelacionados.Close();
            if (relacionados) {
                documentos.insert(QVariantMap { { "SEQUENCIAL_NOTA_ENTRADA", 2.0 },
                    { "TIPO", QStringLiteral("E") }, { "VALOR_RATEIO", 0.0 } });
                r.abre();
            }
            registro([&](TF_Nota_Entrada_Detalhe_Custo_Novo& f) {
                ui::person::fill(f.DBEdit2, QStringLiteral("3101"));
                ui::person::focus(f.DBEdit4);
                host.expectMessage(QStringLiteral("Dados alterados. Deseja gravar o registro?"), ui::mrNo,
                    ui::mtConfirmation);
                f.Close();
            });
            ui::person::click(d.Financeiro.b_AdicionaCusto);
        });
        // last() needs a non-empty list, so the test stops here if the account was never looked
        // up.
        ASSERT_FALSE(consultas.isEmpty());
        const QString& consulta = consultas.last();
        // This name appears in the query narrowed to the related documents and must be absent from
        // the wide one.
        EXPECT_EQ(consulta.contains(QStringLiteral("VERIFICANOTAREFERENCIADA")), relacionados)
            << consulta.toStdString();
        EXPECT_TRUE(consulta.contains(QStringLiteral("CODIGO_EMPENHO=3101"))) << consulta.toStdString();
        if (relacionados) {
            EXPECT_TRUE(consulta.contains(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA=2")))
                << consulta.toStdString();
        }
    }
}

TEST_F(Distribuicao, ANewRowIsOfferedWhatIsLeftAndNothingLeftRefusesTheAdd)
{
    // 1200 - 1000.10 leaves 199.90, an amount that has no exact binary form and so tests the
    // rounding to cents.
    linhaDeCusto(701, 1000.10);
    naPaginaFinanceira([&](TF_Nota_Entrada_Detalhe_Novo& d) {
        registro([&](TF_Nota_Entrada_Detalhe_Custo_Novo& f) {
            // Compared as a decimal, so a remainder such as 199.9000000001 would fail even though
            // the screen shows 199,90.
            EXPECT_EQ(d.Financeiro.Q_DistribuicaoCusto.FieldByName(QStringLiteral("VALOR"))->AsDecimal(),
                dec("199.9"));
            EXPECT_EQ(f.DBText5.Text(), QStringLiteral("199,90"));
            // 3103 asks for no cost object, so the account and the offered value are enough to
            // store the row.
            ui::person::fill(f.DBEdit2, QStringLiteral("3103"));
            // Saving and asking for the next row, with nothing left, keeps the row saved.
            host.expectMessage(
                QStringLiteral("Não há mais Saldo a ser Distribuído!!!"), ui::mrOk, ui::mtWarning);
            ui::person::click(f.B_Novo);
            // The warning refuses the next row and not the one just saved, so the table holds both
            // the seeded row and the new one.
            EXPECT_EQ(custos().rowCount(), 2);
            // No question is scripted here: the row is already stored, and closing must not ask
            // whether to save it.
            f.Close();
        });
        ui::person::click(d.Financeiro.b_AdicionaCusto);
        // 1000.10 + 199.90 leave binary dust of 1200, which is nothing.
        host.expectMessage(QStringLiteral("Não há mais Saldo a ser Distribuído!!!"), ui::mrOk, ui::mtWarning);
        // No record form is expected, so one that opened in spite of the warning would be reported
        // by the host.
        ui::person::click(d.Financeiro.b_AdicionaCusto);
    });
}

TEST_F(Distribuicao, ModifyNeedsTheAlterRightAndDeleteTheDeleteRight)
{
    struct Caso {
        std::optional<std::pair<double, double>> funcionario;
        bool altera;
        bool exclui;
    };
    // The pair is delete right, then alter right. Each right must allow its own action alone, and
    // a user without a row has neither.
    const Caso casos[] = { { std::nullopt, false, false }, { std::pair { 1.0, 0.0 }, false, true },
        { std::pair { 0.0, 1.0 }, true, false }, { std::pair { 1.0, 1.0 }, true, true } };
    linhaDeCusto(701, 300);
    linhaDeCusto(702, 200);
    naPaginaFinanceira([&](TF_Nota_Entrada_Detalhe_Novo& d) {
        for (const Caso& c : casos) {
            // Builds a number from the two rights: 10 for delete only, 1 for alter only, 11 for
            // both and -1 for no row.
            SCOPED_TRACE(c.funcionario ? c.funcionario->first * 10 + c.funcionario->second : -1);
            // Changed while the page is open, so the rights must be asked for at each click and
            // not kept from the opening.
            funcionario = c.funcionario;
            if (c.altera)
                registro([](TF_Nota_Entrada_Detalhe_Custo_Novo& f) { f.Close(); });
            else
                host.expectMessage(
                    QStringLiteral("Usuário não possui permissão para alterar a Distribuição Financeira !"),
                    ui::mrOk);
            ui::person::click(d.Financeiro.b_ModificaCusto);
            const int antes = custos().rowCount();
            // The answer is No even where deleting is allowed, so both rows are still there for
            // the next case.
            if (c.exclui)
                host.expectMessage(QStringLiteral("Deseja excluir registro?"), ui::mrNo);
            else
                host.expectMessage(
                    QStringLiteral("Usuário não possui permissão para excluir a Distribuição Financeira !"),
                    ui::mrOk);
            ui::person::click(d.Financeiro.b_ExcluiCusto);
            EXPECT_EQ(custos().rowCount(), antes);
        }
    });
}

TEST_F(Distribuicao, AnApprovedTitleAnywhereInTheListNeedsTheAlterRight)
{
    db.detalhe.configuracao.insert(QStringLiteral("APROVACAO_PAGAMENTO"), 1.0);
    // This user may delete but not alter, so without an approved title the deletion would simply
    // be confirmed.
    funcionario = { 1.0, 0.0 };
    linhaDeCusto(701, 300);
    titulo(91, "A", "M");
    titulo(92, "N", "M");
    naPaginaFinanceira([&](TF_Nota_Entrada_Detalhe_Novo& d) {
        // The titles' grid stands on the last title, which is not approved.
        d.Financeiro.Q_Titulo_Pagar.Last();
        host.expectMessage(
            QStringLiteral("Usuário não possui permissão para excluir a Distribuição Financeira de "
                           "Títulos Aprovados ou Vistados !"),
            ui::mrOk);
        ui::person::click(d.Financeiro.b_ExcluiCusto);
        // A title the payment generated does not count.
        db.server.table(QStringLiteral("V_TITULO_PAGAR"))
            .setValue(0, QStringLiteral("ORIGEM"), QStringLiteral("P"));
        // The origin was changed in the table only; the titles have to be read again before the
        // next click can take it into account.
        d.Financeiro.abreTitulos();
        // Title 91 is still approved, but with origin P it no longer blocks, so the ordinary
        // question comes and Yes deletes the row.
        host.expectMessage(QStringLiteral("Deseja excluir registro?"), ui::mrYes);
        ui::person::click(d.Financeiro.b_ExcluiCusto);
        EXPECT_EQ(custos().rowCount(), 0);
    });
}

TEST_F(Distribuicao, ARowFromTheItemsIsNeitherModifiedNorDeleted)
{
    // Origin A marks the row as coming from the items; the other seeded rows use M.
    linhaDeCusto(701, 300, QStringLiteral("A"));
    naPaginaFinanceira([&](TF_Nota_Entrada_Detalhe_Novo& d) {
        // Deleting is barred by disabling both its button and its menu item, while modifying stays
        // clickable and explains the refusal in a message.
        EXPECT_FALSE(d.Financeiro.b_ExcluiCusto.Enabled());
        EXPECT_FALSE(d.Financeiro.MenuItem5.Enabled());
        host.expectMessage(
            QStringLiteral("Não é permitido alterar esta Distribuição Financeira pois ela é proveniente "
                           "da distribuição do item.\rCaso deseje alterá-lo, verifique as configurações "
                           "de Conta Contábil e Objeto de Custo do Material!"),
            ui::mrOk, ui::mtInformation);
        ui::person::click(d.Financeiro.b_ModificaCusto);
    });
}

TEST_F(Distribuicao, AHeaderThatCannotBeSavedOpensNoRowAndGivesItsChangesUp)
{
    linhaDeCusto(701, 300);
    naPaginaFinanceira([&](TF_Nota_Entrada_Detalhe_Novo& d) {
        db::Query& nota = d.Lista.Q_Nota_Entrada;
        // The invoice is already in Edit when the detail opens, so the field below can be changed
        // without calling Edit().
        ASSERT_EQ(nota.State(), db::DataSetState::Edit);
        // A pending header change is needed: opening a distribution row saves the header first,
        // and this gives it something to send.
        nota.FieldByName(QStringLiteral("OBSERVACOES"))->SetAsString(QStringLiteral("alterada"));
        // Someone else deleted the invoice meanwhile: its update touches no row.
        db.notas().remove(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"), 2.0);
        // The update affects 0 rows and becomes this warning. No record form is scripted, so
        // opening one after the failed save would fail the test.
        host.expectMessage(QStringLiteral("Q_Nota_Entrada: a alteração não atingiu nenhum registro"),
            ui::mrOk, ui::mtWarning);
        ui::person::click(d.Financeiro.b_ModificaCusto);
        // back() needs at least one shown dialog, so this is checked before the caption is read.
        ASSERT_FALSE(host.shown().empty());
        EXPECT_EQ(host.shown().back().caption, QStringLiteral("Atenção"));
        EXPECT_EQ(nota.State(), db::DataSetState::Edit);
        // The header is in Edit again but without the typed text: the change that could not be
        // saved is gone and the field is back to null.
        EXPECT_TRUE(nota.FieldByName(QStringLiteral("OBSERVACOES"))->IsNull());
        // Ends the open edit, as naPaginaFinanceira closes the form right after this and the
        // invoice behind it no longer exists.
        d.Lista.Q_Nota_Entrada.Cancel();
    });
}

} // namespace
