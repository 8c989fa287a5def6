// The bank registry on a real X server: opened from the modality form's "Cadastrar Bancos", the
// registry, the bank detail form, the bar-code type form and the cheque year's position form each
// show over the form that opened them, captioned, with their texts and buttons whole and their grids' column
// heads, and closing each gives that form back its activation.

#include <memory>

#include <QApplication>
#include <QDateTime>
#include <QHeaderView>
#include <QLabel>
#include <QTableView>
#include <QTest>
#include <QTimer>

#include "frame/U_NORVA.h"
#include "payables/banks/RegistroBanco.h"
#include "payables/banks/U_Banco.h"
#include "payables/banks/U_Banco_Detalhe.h"
#include "payables/banks/U_Detalhe_Banco_Cheque.h"
#include "payables/banks/U_TipoCodBar.h"
#include "payables/modality/U_Titulo_Pagar_Detalhe_Modalidade.h"
#include "payables/titles/U_Titulo_Pagar.h"
#include "payables/titles/U_Titulo_Pagar_Detalhe.h"
#include "platform/db/Database.h"
#include "platform/ui/Application.h"
#include "platform/ui/Person.h"
#include "platform/ui/Screen.h"
#include "testing/TelaTeste.h"
#include "testing/payables/ServidorTituloPagar.h"

#include <gtest/gtest.h>

namespace {

using db::FieldType;
using namespace tela_teste;

// The control's widget may be the table view or merely contain it. Titles come in model order,
// hidden columns included. Without a table the list is empty, so the caller's comparison fails
// instead of the test crashing.
QStringList cabecalhos(ui::Control& grade)
{
    QStringList r;
    auto* tabela = qobject_cast<QTableView*>(grade.widget());
    if (!tabela)
        tabela = grade.widget()->findChild<QTableView*>();
    if (!tabela)
        return r;
    for (int i = 0; i < tabela->model()->columnCount(); ++i)
        r << tabela->model()->headerData(i, Qt::Horizontal).toString();
    return r;
}

// Scripted answers for one title and one bank, and the helper that opens, checks and closes each
// dialog. The server is declared before the connection that is built on it, so it is destroyed
// after it.
class RegistroNaTela : public ::testing::Test {
protected:
    db::scripted::Server server;
    db::scripted::Connection connection { server };
    db::Database database { QString::fromLatin1(kDataBase) };
    titulos_teste::ServidorTituloPagar mundo;
    ui::ScopedExceptionHandler tratador { [](const std::exception& error) {
        ADD_FAILURE() << error.what();
    } };
    // Filled in SetUp and read by the server's handler through this, so a query sees the rows as
    // they are when it runs.
    db::scripted::Table bancos;

    void SetUp() override
    {
        if (!ui::screenAvailable())
            GTEST_SKIP() << "no X display (DISPLAY unset or not answering): run under xvfb-run -a";
        database.Attach(connection);
        mundo.configuracao = { { "MOEDA_NACIONAL", 1.0 } };
        mundo.titulo = { { "SEQUENCIAL_TITULO_PAGAR", 4711.0 }, { "NUMERO_TITULO", QStringLiteral("9120/1") },
            { "CODIGO_EMPRESA", 3.0 }, { "CODIGO_EMPRESA_LOCAL", 3.0 }, { "CODIGO_FORNECEDOR", 501.0 },
            { "CODIGO_ESPECIE", QStringLiteral("DUP") }, { "ORIGEM", QStringLiteral("M") },
            { "CODIGO_INDICE", 1.0 }, { "VALOR", 1044.0 },
            { "DATA_EMISSAO", QDateTime(QDate(2024, 5, 8), QTime()) },
            { "DATA_VENCIMENTO_ORIGINAL", QDateTime(QDate(2024, 6, 7), QTime()) },
            { "DATA_VENCIMENTO", QDateTime(QDate(2024, 6, 7), QTime()) } };
        std::vector<db::Column> colunas;
        // Columns follow the list the bank registry saves. The three named here are text and the
        // rest numbers, so CODIGO_BANCO becomes Float; another text column has to be added to the
        // condition.
        for (const char* c : banco::colunasGravadas())
            colunas.push_back({ QString::fromLatin1(c),
                qstrcmp(c, "NOME") == 0 || qstrcmp(c, "HOME_PAGE") == 0 || qstrcmp(c, "LEIAUTE_PAGFOR") == 0
                    ? FieldType::String
                    : FieldType::Float });
        bancos = db::scripted::Table(QStringLiteral("NORVA_FIN.BANCO"), colunas);
        // Code 237 ties this bank to the bar-code type, statement history and product rows
        // scripted below.
        bancos.insert(QVariantMap { { "CODIGO_BANCO", 237.0 }, { "NOME", "BANCO BRADESCO S.A." },
            { "HOME_PAGE", "www.bradesco.com.br" }, { "LEIAUTE_PAGFOR", "PAGFOR" } });
        // The whole table is returned whatever the query's conditions; with a single bank in it
        // that makes no difference.
        server.addHandler(QStringLiteral("FROM NORVA_FIN\\.BANCO B, NORVA_FIN\\.CONTA_CORRENTE C"),
            [this](db::scripted::Call&) { return bancos.selectAll(); });
        server.addResult(QStringLiteral("FROM norva_fin\\.tipo_codbar WHERE codigo_banco"),
            { { "ID_TIPO_CODBAR", FieldType::Float }, { "CODIGO_BANCO", FieldType::Float },
                { "DESCRICAO", FieldType::String }, { "CODIGO_BARRA_PADRAO", FieldType::Float } },
            { { 5001.0, 237.0, QStringLiteral("BOLETO BRADESCO"), 1.0 } });
        // Opening a type saves the bank being edited first.
        server.addAffected(QStringLiteral("^UPDATE NORVA_FIN\\.BANCO"), 1);
        // Eight columns come back, while the type form's grid is expected to head only six.
        server.addResult(QStringLiteral("FROM Norva_Fin\\.v_Config_Boleto WHERE ID_TIPO_CODBAR"),
            { { "SEQUENCIAL_CONFIG_BOLETO", FieldType::Float }, { "ORDEM", FieldType::Float },
                { "DESCRICAO", FieldType::String }, { "NOME_CAMPO", FieldType::String },
                { "POSICAO", FieldType::Float }, { "TAMANHO", FieldType::Float },
                { "TIPO", FieldType::Float }, { "DESCRICAO_TIPO", FieldType::String } },
            { { 7001.0, 1.0, QStringLiteral("Valor"), QStringLiteral("VALOR_DOCUMENTO"), 10.0, 10.0, 0.0,
                QStringLiteral("Código Barra") } });
        // A result with its column but no rows: the query succeeds and finds nothing.
        server.addResult(QStringLiteral("homologacao_boleto"), { { "EXISTE", FieldType::Float } }, {});
        // The credit code and its description are null and the debit side is filled, so the row
        // covers both cases.
        server.addResult(QStringLiteral("FROM NORVA_FIN\\.HISTORICO_CONCILIACAO_EXTRATO H"),
            { { "ID_HISTOR_CONCILIACAO_EXTRATO", FieldType::Float }, { "CODIGO_BANCO", FieldType::Float },
                { "HISTORICO_CORRESPONDENTE", FieldType::String },
                { "CODIGO_HISTORICO_BANCARIO", FieldType::Float },
                { "CODIGO_HISTORICO_BANCARIO_DEB", FieldType::Float },
                { "ATUALIZA_EXTRATO", FieldType::Float }, { "FORMA_BUSCA_HIST_BANCARIO", FieldType::Float },
                { "DESC_HIST_CRE", FieldType::String }, { "DESC_HIST_DEB", FieldType::String } },
            { { 601.0, 237.0, QStringLiteral("TARIFA DOC"), {}, 20.0, 1.0, 0.0, {},
                QStringLiteral("TARIFA") } });
        server.addResult(
            QStringLiteral("FROM NORVA_FIN\\.BANCO_PRODUTO_FINANCEIRO B, NORVA_FIN\\.PRODUTO_FINANCEIRO P"),
            { { "ID_BANCO_PRODUTO_FINANCEIRO", FieldType::Float },
                { "ID_PRODUTO_FINANCEIRO", FieldType::Float }, { "CODIGO_BANCO", FieldType::Float },
                { "DESCRICAO", FieldType::String } },
            { { 801.0, 1.0, 237.0, QStringLiteral("CDB") } });
        server.addResult(QStringLiteral("P\\.ALTERA_TITULO_PAGAR"),
            { { "ALTERA_TITULO_PAGAR", FieldType::Float } }, { { 0.0 } });
        mundo.instala(server);
    }

    // Opens a dialog with `abre` (the dialog found once it shows), checks it over `pai` and closes it
    // with `fecha`; true when `pai` is active again afterwards.
    static bool sobre(ui::Form& pai, const std::function<ui::Form*()>& dialogo, const QString& caption,
        const std::function<void()>& abre, const std::function<void(ui::Form&)>& fecha)
    {
        // The dialog is looked for until it shows (its own show handler may let the timer run first);
        // a look that comes after this call returned does nothing.
        struct Busca {
            // Cleared by the look that finds the dialog or runs out of tries, and by sobre itself
            // once `abre` has returned.
            bool ativa = true;
            // Looks are 10 ms apart and the 500th no longer reschedules, so the search lasts at
            // least 499 x 10 ms, about five seconds.
            int tentativas = 500;
            // Kept here so that a look can queue a copy of itself for the next try.
            std::function<void()> tenta;
        };
        auto busca = std::make_shared<Busca>();
        // The function lives inside the object it needs, so a shared pointer in its capture would
        // make a cycle that is never freed. The weak one also tells a queued copy that the call is
        // over.
        std::weak_ptr<Busca> fraca = busca;
        // The arguments are captured by reference and live only as long as this call, so they must
        // not be touched before the test of `b` and `ativa`.
        busca->tenta = [fraca, &dialogo, &caption, &fecha] {
            const auto b = fraca.lock();
            // Both conditions are needed: the final wait in sobre still runs events while the
            // object exists, and there `ativa` stops a late look; after the return the lock fails.
            if (!b || !b->ativa)
                return;
            // Asked again at every look, because the form may not have been created on the first
            // ones.
            ui::Form* d = dialogo();
            // A null dialog is tested first, so its widget is never reached, and a try is spent
            // only when nothing shows yet.
            if ((!d || !d->widget()->isVisible()) && --b->tentativas > 0) {
                QTimer::singleShot(10, b->tenta);
                return;
            }
            b->ativa = false;
            if (!d || !QTest::qWaitForWindowActive(d->widget())) {
                ADD_FAILURE() << caption.toStdString() << " never became active";
                // With a dialog present, aborting it lets `abre` return; with none there is
                // nothing to close.
                if (d)
                    d->SetModalResult(ui::mrAbort);
                return;
            }
            EXPECT_EQ(d->widget()->windowTitle(), caption);
            // Leaves time for the window to be painted before its texts and buttons are examined.
            QTest::qWait(50);
            confereJanela(d->widget());
            // `fecha` has to close the dialog, otherwise `abre` below never returns. It may itself
            // call sobre for a dialog one level deeper.
            fecha(*d);
        };
        // Queued before `abre`, which blocks until the dialog closes; the look runs from the
        // dialog's own event loop.
        QTimer::singleShot(0, busca->tenta);
        abre();
        busca->ativa = false;
        // The wait gives the window manager time to hand the activation back; the comparison then
        // makes sure that Qt holds exactly this window as the active one.
        return QTest::qWaitForWindowActive(pai.widget()) && QApplication::activeWindow() == pai.widget();
    }
};

// The forms nest: title, modality, registry, bank detail, then the type and the position form in
// turn. Each level runs inside the `fecha` of the one above, so the results are set from the
// innermost outwards and a level's value is known only after all below it have closed.
TEST_F(RegistroNaTela, TheRegistryItsBankAndItsTypeShowOverTheModalityFormAndGiveItBack)
{
    // All five start false, so a level that is never reached fails at the end with its own
    // message.
    bool modalidadeDevolve = false;
    bool registroDevolve = false;
    bool detalheDevolve = false;
    bool tipoDevolve = false;
    bool posicaoDevolve = false;
    TF_Titulo_Pagar lista(nullptr);
    lista.Q_TituloPagar.ParamByName(QStringLiteral("CHAVE"))->SetAsFloat(4711);
    lista.Q_TituloPagar.Open();
    TF_Titulo_Pagar_Detalhe& titulo = lista.detalhe();
    // The title form is opened without sobre, so only its activation is checked. The timer has to
    // be queued before the blocking click on B_Altera.
    QTimer::singleShot(0, [&] {
        if (!QTest::qWaitForWindowActive(titulo.widget())) {
            ADD_FAILURE() << "the title form never became active";
            titulo.SetModalResult(ui::mrAbort);
            return;
        }
        ui::person::choose(titulo.PageControl1, titulo.TabSheet4);
        // The form can be had before its button is clicked, which is why the search waits for it
        // to be visible and not merely to exist.
        TF_Titulo_Pagar_Detalhe_Modalidade& modalidade = titulo.formModalidade();
        modalidadeDevolve = sobre(
            titulo, [&] { return &modalidade; }, QStringLiteral("Modalidade de Pagamento"),
            [&] { ui::person::click(titulo.SpeedButton1); },
            [&](ui::Form&) {
                registroDevolve = sobre(
                    modalidade, [] { return F_Banco; }, QStringLiteral("Banco"),
                    [&] { ui::person::click(modalidade.SpeedButton7); },
                    [&](ui::Form& f) {
                        // The cast holds because the form handed over is the one the look-up above
                        // returned.
                        auto& registro = static_cast<TF_Banco&>(f);
                        EXPECT_EQ(cabecalhos(registro.DBGrid1),
                            (QStringList { QStringLiteral("Código"), QStringLiteral("Nome"),
                                QStringLiteral("Home Page") }));
                        TF_Banco_Detalhe& detalhe = registro.detalhe();
                        detalheDevolve = sobre(
                            registro, [&] { return &detalhe; }, QStringLiteral("Detalhes do Banco"),
                            [&] { ui::person::click(registro.B_Altera); },
                            [&](ui::Form&) {
                                // The tab is brought forward and events run briefly before its
                                // grid is read and its button clicked.
                                ui::person::choose(detalhe.PageControl1, detalhe.TabTiposCodBar);
                                QTest::qWait(30);
                                EXPECT_EQ(cabecalhos(detalhe.DBGrid1),
                                    (QStringList { QStringLiteral("Código"), QStringLiteral("Descrição") }));
                                tipoDevolve = sobre(
                                    detalhe, [&] { return &detalhe.tipoCodBar(); },
                                    QStringLiteral("Tipo de CodBar"),
                                    [&] { ui::person::click(detalhe.bt_ModificaTpCodBar); },
                                    [&](ui::Form& t) {
                                        auto& tipo = static_cast<TF_TipoCodBar&>(t);
                                        // The text comes from the scripted type row, which shows
                                        // that the form opened on that type and not on an empty
                                        // one.
                                        EXPECT_EQ(tipo.DBEdit1.Text(), QStringLiteral("BOLETO BRADESCO"));
                                        EXPECT_EQ(cabecalhos(tipo.DBGrid1),
                                            (QStringList { QStringLiteral("Tipo"), QStringLiteral("Ordem"),
                                                QStringLiteral("Campo"), QStringLiteral("Descrição Campo"),
                                                QStringLiteral("Posição"), QStringLiteral("Tamanho") }));
                                        // This is the same form as `t`; its edit is dropped before
                                        // it closes.
                                        detalhe.tipoCodBar().MainTable->Cancel();
                                        t.Close();
                                    });
                                ui::person::choose(detalhe.PageControl1, detalhe.TabExtrato);
                                QTest::qWait(30);
                                // "Descrição" occurs twice, once after the credit and once after
                                // the debit history, so the order of the list matters.
                                EXPECT_EQ(cabecalhos(detalhe.DBGrid2),
                                    (QStringList { QStringLiteral("Descrição Extrato"),
                                        QStringLiteral("Histórico Crédito"), QStringLiteral("Descrição"),
                                        QStringLiteral("Histórico Débito"), QStringLiteral("Descrição"),
                                        QStringLiteral("Forma Busca"), QStringLiteral("Atualiza Extrato") }));
                                ui::person::choose(detalhe.PageControl1, detalhe.TabCheque);
                                posicaoDevolve = sobre(
                                    detalhe,
                                    [&] {
                                        // Looked up by name inside the bank detail at each try
                                        // instead of being held from before the click.
                                        return detalhe.find<ui::Form>(
                                            QStringLiteral("F_Detalhe_Banco_Cheque_Ano"));
                                    },
                                    QStringLiteral("Detalhes do Ano..."),
                                    [&] { ui::person::click(detalhe.b_ano); },
                                    [&](ui::Form& p) {
                                        auto& ano = static_cast<TF_Detalhe_Banco_Cheque&>(p);
                                        // The focus is checked first, since the click on the exit
                                        // button could move it.
                                        EXPECT_TRUE(ano.edtLinha.Focused());
                                        ui::person::click(ano.B_Sair);
                                    });
                                // Reached only after the type and position forms have closed, so
                                // no dialog is left above the detail.
                                detalhe.MainTable->Cancel();
                                detalhe.Close();
                            });
                        // The registry is left through its own exit button, while the forms around
                        // it are closed by call.
                        ui::person::click(registro.B_Sair);
                    });
                modalidade.MainTable->Cancel();
                modalidade.Close();
            });
        titulo.MainTable->Cancel();
        titulo.Close();
    });
    ui::person::click(lista.B_Altera);
    // A modal window still open here would mean that some level did not close.
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    EXPECT_TRUE(modalidadeDevolve) << "closing the modality form left the title form inactive";
    EXPECT_TRUE(registroDevolve) << "closing the registry left the modality form inactive";
    EXPECT_TRUE(detalheDevolve) << "closing the bank detail left the registry inactive";
    EXPECT_TRUE(tipoDevolve) << "closing the type form left the bank detail inactive";
    EXPECT_TRUE(posicaoDevolve) << "closing the year's position form left the bank detail inactive";
}

} // namespace
