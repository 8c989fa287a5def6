// The print options of an incoming invoice, driven as a clerk drives them from the list's print
// button over a scripted database: rows by billing method, look-ups, the checks of OK, the write
// of the invoice and Cancel.

#include <memory>
#include <optional>

#include "framework/C_PesquisaGlobal2.h"
#include "framework/DialogosGlobais.h"
#include "platform/core/ScopedValue.h"
#include "platform/db/Field.h"
#include "platform/ui/Keys.h"
#include "platform/ui/Person.h"
#include "printing/purchase/U_Nota_Entrada_Impressao.h"
#include "purchase/invoices/list/U_Nota_Entrada_Novo.h"
#include "testing/invoices/ServidorNotaEntrada.h"

#include <gtest/gtest.h>

namespace {

using namespace notas_teste;

// Each test gets a fresh scripted database holding invoice 1. mostra() creates and shows the list
// positioned on that invoice, and imprime() then opens the print dialog and hands it to the test's
// function. mostra() has to run first, because imprime() and campo() use the list without checking
// that it exists.
class OpcoesImpressao : public ::testing::Test {
protected:
    OpcoesImpressao()
    {
        // ADD_FAILURE does not stop the test, so the dialog can still be closed and the remaining
        // checks still run.
        host.onFailure = [](const QString& failure) { ADD_FAILURE() << failure.toStdString(); };
        // The tests compare against these values: client 15 and property 40 must come back after
        // Cancel, and carrier 7 gives the dialog a carrier to name.
        db.adiciona({ { "SEQUENCIAL_NOTA_ENTRADA", 1.0 }, { "CODIGO_EMPRESA", 3.0 },
            { "NOTA_ENTRADA", 1501.0 }, { "SITUACAO", QStringLiteral("A") }, { "SERIE", QStringLiteral("1") },
            { "ESPECIE", QStringLiteral("NFE") },
            { "DATA_ENTRADA", QDateTime(QDate(2024, 5, 8), QTime(0, 0)) },
            { "DATA_EMISSAO", QDateTime(QDate(2024, 5, 8), QTime(0, 0)) }, { "CODIGO_FORNECEDOR", 501.0 },
            { "CODIGO_CLIENTE_FORNECEDOR", 501.0 }, { "VALOR_TOTAL", 1000.0 }, { "DEVOLUCAO", 0.0 },
            { "SEQUENCIAL_CATEGORIA_ENTRADA", 10.0 }, { "CODIGO_CLIENTE", 15.0 },
            { "SEQUENCIAL_TRANSPORTADORA", 7.0 }, { "ID_PROPRIEDADE_RURAL", 40.0 },
            { "CGC_FORNECEDOR", QStringLiteral("11222333000181") }, { "CGC_CLIENTE", QVariant() } });
        db.server.addResult(QStringLiteral("FROM NORVA_VEN.TRANSPORTADORA"),
            { { "RAZAO_SOCIAL", FieldType::String, 60 } }, { { QStringLiteral("TRANSPORTES SERRA") } });
        db.server.addResult(QStringLiteral("Razao_Social.*FROM NORVA_FIN.CLIENTE"),
            { { "RAZAO_SOCIAL", FieldType::String, 60 } }, { { QStringLiteral("AGROPECUÁRIA BOA VISTA") } });
        // The two property registers answer with different texts, so the label alone tells which
        // one was read: this address under METODO_A, the description below under METODO_C.
        db.server.addResult(QStringLiteral("FROM NORVA_COOP.Propriedade_Rural"),
            { { "ENDERECO", FieldType::String, 60 } }, { { QStringLiteral("ESTRADA DO SOL, KM 4") } });
        db.server.addResult(QStringLiteral("FROM NORVA_PEC.Propriedade_Rural"),
            { { "DESCRICAO", FieldType::String, 60 } }, { { QStringLiteral("FAZENDA AURORA") } });
        // The flag is read when the statement runs, not when the handler is installed, so a test
        // can change it after the fixture is built. No row means the client is not registered.
        db.server.addHandler(QStringLiteral("^SELECT 1 FROM norva_fin.cliente"), [this](Call&) {
            std::vector<Row> linhas;
            if (clienteCadastrado)
                linhas.push_back({ 1.0 });
            return Answer::result({ { "1", FieldType::Float } }, linhas);
        });
        db.server.addResult(QStringLiteral("SELECT CGC FROM NORVA_FIN.cliente"),
            { { "CGC", FieldType::String, 20 } }, { { QStringLiteral("11222333000181") } });
    }

    // The list is destroyed while the server and the host still exist. A form or message that was
    // expected but never appeared is still pending here and fails the test.
    ~OpcoesImpressao() override
    {
        lista.reset();
        EXPECT_TRUE(host.pending().isEmpty()) << host.pending().join(QLatin1Char('\n')).toStdString();
    }

    TF_Nota_Entrada_Novo& mostra()
    {
        lista = std::make_unique<TF_Nota_Entrada_Novo>(nullptr);
        // The global is optional because the pointer it holds exists only once the list has been
        // created. It is set before Show().
        global.emplace(F_Nota_Entrada_Novo, lista.get());
        lista->utiliza_nfe = 1;
        lista->tipo_ambiente = 1;
        // METODO_A is only the starting method; tests assign another between this call and
        // imprime().
        db.calculoFaturamento = QStringLiteral("METODO_A");
        lista->Show();
        // EXPECT is used because ASSERT returns without a value and would not compile in a
        // function that returns a reference.
        EXPECT_TRUE(lista->Q_Nota_Entrada.Locate(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"), 1.0));
        return *lista;
    }

    // Shows the dialog from the print button and plays it; true when printing went on.
    bool imprime(const std::function<void(TF_Nota_Entrada_Impressao&)>& joga)
    {
        bool continuou = false;
        // Replaces the file generation with a stub that only records that it was reached. It
        // captures a local by reference, so it is valid only during this call; each call installs
        // its own.
        lista->Acoes.GeraArquivoNFe
            = [&](const std::vector<int>&, int, int, double, const QString&) { continuou = true; };
        // The form must be expected before the click, since the dialog is played to its end inside
        // that click.
        host.expectForm(QStringLiteral("TF_Nota_Entrada_Impressao"),
            [&](ui::Form& f) { joga(static_cast<TF_Nota_Entrada_Impressao&>(f)); });
        ui::person::click(lista->Acoes.b_imprime_nota);
        return continuou;
    }

    // Reads the list's current record rather than the server's row, so a change made in the dialog
    // shows here before it is written.
    QVariant campo(const char* nome)
    {
        return lista->Q_Nota_Entrada.FieldByName(QString::fromLatin1(nome))->AsVariant();
    }

    ServidorNotaEntrada db { QString::fromLatin1(kDataBase) };
    ui::ScriptedHost host;
    ui::ScopedExceptionHandler tratador { erroComoDialogo };
    TF_PesquisaGlobal2 pesquisa { nullptr };
    // Declared after pesquisa because it takes that form's address.
    core::ScopedValue<GlobalForm<TF_PesquisaGlobal2>> globalPesquisa { F_PesquisaGlobal2, &pesquisa };
    std::unique_ptr<TF_Nota_Entrada_Novo> lista;
    std::optional<core::ScopedValue<TF_Nota_Entrada_Novo*>> global;
    bool clienteCadastrado = true;
};

// The billing method decides the rows shown and where the property's name comes from; Cancel
// leaves nothing for the layouts.
TEST_F(OpcoesImpressao, MethodDecidesRowsAndPropertyRegister)
{
    // The two flags are the expected visibility of the client and property edits; the last field
    // is the property label expected at the end.
    struct Caso {
        const char* metodo;
        bool cliente;
        bool propriedade;
        const char* nomePropriedade;
    };
    const Caso casos[] = {
        { "METODO_A", true, true, "ESTRADA DO SOL, KM 4" },
        { "METODO_C", false, true, "FAZENDA AURORA" },
        { "N", true, false, "-" },
    };
    auto& f = mostra();
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.metodo);
        db.calculoFaturamento = QString::fromLatin1(c.metodo);
        // A leftover value from an earlier print: finding 0 after Cancel proves that this run
        // cleared it.
        f.propriedade_impressao = 5;
        EXPECT_FALSE(imprime([&](TF_Nota_Entrada_Impressao& d) {
            EXPECT_EQ(d.Caption(), QStringLiteral("Impressão"));
            EXPECT_EQ(d.DBEdit1.Visible(), c.cliente);
            EXPECT_EQ(d.Edit_Propriedade.Visible(), c.propriedade);
            EXPECT_EQ(d.Edit_Propriedade.Text(), c.propriedade ? QStringLiteral("40") : QString());
            EXPECT_EQ(d.Lb_Transportadora.Caption(), QStringLiteral("TRANSPORTES SERRA"));
            // Focus enters the property edit and leaves it before the name is checked. Under N the
            // row is hidden, so the step is skipped and the label must still read "-".
            if (c.propriedade) {
                ui::person::focus(d.Edit_Propriedade);
                ui::person::focus(d.DBEdit2);
            }
            EXPECT_EQ(d.Lb_Propriedade.Caption(), QString::fromUtf8(c.nomePropriedade));
            ui::person::click(d.B_Cancela);
        }));
        EXPECT_EQ(f.propriedade_impressao, 0);
        EXPECT_EQ(campo("ID_PROPRIEDADE_RURAL").toDouble(), 40.0);
    }
}

// The property look-up of the first method offers only the client's properties, the client bound.
TEST_F(OpcoesImpressao, F3OpensLookUpsOnlyWhileTheirButtonsAreEnabled)
{
    mostra();
    imprime([&](TF_Nota_Entrada_Impressao& d) {
        // Queued for the first F3 only. The next two presses, made with the buttons disabled, have
        // no look-up queued.
        host.expectForm(QStringLiteral("TF_PesquisaGlobal2"), [&](ui::Form&) {
            EXPECT_TRUE(pesquisa.Query.SQL().Text().contains(QStringLiteral(":codigo_cliente")));
            EXPECT_EQ(pesquisa.Query.ParamByName(QStringLiteral("codigo_cliente"))->Value().toDouble(), 15.0);
            pesquisa.SetModalResult(ui::mrCancel);
        });
        ui::person::focus(d.Edit_Propriedade);
        ui::person::press(d.Edit_Propriedade, QStringLiteral("F3"));
        d.b_propriedade.SetEnabled(false);
        d.b_Cliente.SetEnabled(false);
        d.b_transportadora.SetEnabled(false);
        ui::person::press(d.Edit_Propriedade, QStringLiteral("F3"));
        ui::person::focus(d.DBEdit1);
        ui::person::press(d.DBEdit1, QStringLiteral("F3"));
        // The carrier's look-up answers F3 even with its button disabled.
        host.expectForm(QStringLiteral("TF_PesquisaGlobal2"), ui::mrCancel);
        ui::person::focus(d.DBEdit2);
        ui::person::press(d.DBEdit2, QStringLiteral("F3"));
        ui::person::click(d.B_Cancela);
    });
}

// An unregistered client under the third method keeps the dialog open with nothing written; an
// empty property edit is no property; Cancel gives the record back as it was.
TEST_F(OpcoesImpressao, RefusalEmptyPropertyAndCancel)
{
    auto& f = mostra();
    db.calculoFaturamento = QStringLiteral("METODO_C");
    clienteCadastrado = false;
    // Counted beforehand so that the later comparison covers only what the refused OK sent.
    const std::size_t antes = db.enviados(QStringLiteral("^UPDATE")).size();
    EXPECT_FALSE(imprime([&](TF_Nota_Entrada_Impressao& d) {
        host.expectMessage(QStringLiteral("Cliente não cadastrado !"), ui::mrOk, ui::mtError);
        ui::person::click(d.B_OK);
        EXPECT_EQ(db.enviados(QStringLiteral("^UPDATE")).size(), antes);
        // An empty property edit is no property, not a failed conversion.
        ui::person::fill(d.Edit_Propriedade, QString());
        // Leaving the edit comes before the check that the empty text has reached the record as
        // null.
        ui::person::focus(d.DBEdit2);
        EXPECT_TRUE(campo("ID_PROPRIEDADE_RURAL").isNull());
        ui::person::click(d.B_Cancela);
    }));
    EXPECT_EQ(campo("ID_PROPRIEDADE_RURAL").toDouble(), 40.0);
    EXPECT_EQ(f.propriedade_impressao, 0);

    // METODO_A shows the client edit, which METODO_C hides, so a client can be typed. The client
    // is still unregistered, but OK is never pressed here.
    db.calculoFaturamento = QStringLiteral("METODO_A");
    EXPECT_FALSE(imprime([&](TF_Nota_Entrada_Impressao& d) {
        ui::person::fill(d.DBEdit1, QStringLiteral("99"));
        ui::person::focus(d.DBEdit2);
        ui::person::click(d.B_Cancela);
    }));
    EXPECT_EQ(campo("CODIGO_CLIENTE").toDouble(), 15.0);
    // Browse shows that Cancel also ended the edit: the typed 99 is gone and no change is left
    // open on the list's record.
    EXPECT_EQ(f.Q_Nota_Entrada.State(), db::DataSetState::Browse);
    EXPECT_EQ(f.propriedade_impressao, 0);
}

} // namespace
