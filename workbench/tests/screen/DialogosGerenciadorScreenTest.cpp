// The manager's dialogs opened from the workbench on a real X server: each shows over the workbench
// with its edits captioned, its buttons' captions whole and its grid's heads drawn, and closing it
// gives the workbench back its activation.

#include <QApplication>
#include <QHeaderView>
#include <QTableView>
#include <QTest>
#include <QTimer>

#include "edoc/dialogs/CancelamentoEdoc.h"
#include "edoc/dialogs/ExportacaoProdutosExpedidos.h"
#include "edoc/dialogs/InutilizacaoCTe.h"
#include "edoc/dialogs/InutilizacaoEdoc.h"
#include "edoc/dialogs/SetaChaveNFSe.h"
#include "edoc/documents/ImpressaoDocumentos.h"
#include "edoc/documents/ImprimeDocumento.h"
#include "framework/ModuleContext.h"
#include "platform/db/Database.h"
#include "platform/db/scripted/Server.h"
#include "platform/fiscal/Scripted.h"
#include "platform/ui/Application.h"
#include "platform/ui/Person.h"
#include "platform/ui/Screen.h"
#include "testing/Captions.h"
#include "testing/TelaTeste.h"
#include "workbench/WorkbenchForm.h"

#include <gtest/gtest.h>

namespace {

using db::FieldType;

// Shared ground for the dialog tests: SetUp loads the answers they have in common and shows an
// active workbench, and percorre drives one routine from the workbench to its closed dialog. A
// test adds its own server rules before calling percorre, since the queries run while the dialog
// opens.
class DialogosGerenciador : public ::testing::Test {
protected:
    db::scripted::Server server;
    db::scripted::Connection connection { server };
    fiscal::scripted::Server fiscalServer;
    fiscal::ScopedFactory installed { fiscalServer.factory() };
    ModuleContext contexto;
    // A pointer, so that the workbench can be built in SetUp after the connection is attached, and
    // dropped in TearDown.
    std::unique_ptr<WorkbenchForm> bancada;
    // Turns an exception that reaches the application's handler into a test failure with its text.
    // The failure is not fatal, so the remaining checks still run.
    ui::ScopedExceptionHandler tratador { [](const std::exception& error) {
        ADD_FAILURE() << error.what();
    } };

    void SetUp() override
    {
        // On a skip bancada stays null; TearDown still runs, and resetting an empty pointer does
        // nothing.
        if (!ui::screenAvailable())
            GTEST_SKIP() << "no X display (DISPLAY unset or not answering): run under xvfb-run -a";
        contexto.database().Attach(connection);
        server.addResult("PKG_NORVA.Get_Empresa", { { "EMPRESA", FieldType::Integer } }, { { 1 } });
        server.addResult("SQ_INUTILIZACAO_NFE.NEXTVAL", { { "SEQUENCIAL", FieldType::Float } }, { { 77.0 } });
        // Columns without rows: the dialog's own record set opens empty but with its fields
        // defined.
        server.addResult("FROM NORVA_MAT.INUTILIZACAO_NFE I WHERE I.ID_INUTILIZACAO_NFE",
            { { "NUMERO_INICIAL", FieldType::Float }, { "NUMERO_FINAL", FieldType::Float },
                { "MOTIVO", FieldType::String, 255 }, { "SERIE", FieldType::String, 3 },
                { "DATA_CRIACAO", FieldType::DateTime }, { "NUMERO_PROTOCOLO", FieldType::String, 20 },
                { "USUARIO_CRIACAO", FieldType::String, 30 }, { "ID_INUTILIZACAO_NFE", FieldType::Float },
                { "CODIGO_EMPRESA", FieldType::Float }, { "INDICADOR_OPERACAO", FieldType::Float } },
            {});
        // One earlier disablement, read by both disablement tests. Its MOTIVO_FORMATADO text is
        // what they expect in grid cell (0, 3), under the head "Motivo".
        server.addResult("MOTIVO_FORMATADO",
            { { "SERIE", FieldType::String, 3 }, { "NUMERO_INICIAL", FieldType::Float },
                { "NUMERO_FINAL", FieldType::Float }, { "MOTIVO_FORMATADO", FieldType::String, 250 },
                { "DATA_CRIACAO", FieldType::DateTime }, { "NUMERO_PROTOCOLO", FieldType::String, 20 },
                { "USUARIO_CRIACAO", FieldType::String, 30 }, { "INDICADOR_OPERACAO", FieldType::Float },
                { "MENSAGEIRO", FieldType::String, 1 } },
            { { QStringLiteral("1"), 10.0, 12.0, QStringLiteral("Quebra de sequência na emissão"),
                QDateTime(QDate(2024, 5, 2), QTime(9, 12)), QStringLiteral("135240000011111"),
                QStringLiteral("FATURAMENTO01"), 1.0, QStringLiteral("M") } });
        // Created after the connection and the rules, so a query made while it is built or shown
        // already finds its answer.
        bancada = std::make_unique<WorkbenchForm>(nullptr);
        bancada->Show();
        bancada->BringToFront();
        ASSERT_TRUE(QTest::qWaitForWindowActive(bancada->widget()));
    }
    // Destroys the workbench while the handler, the context and the servers are all still there.
    // Left to member destruction, it would go after tratador.
    void TearDown() override { bancada.reset(); }

    // Runs the road and, once its dialog of class `classe` is active, checks it with `confere` and
    // closes it; the workbench must be active again after.
    void percorre(
        const QString& rotina, const QString& documentos, const std::function<void(ui::Form&)>& confere)
    {
        ui::person::choose(bancada->CB_Rotina, rotina);
        ui::person::fill(bancada->E_Documentos, documentos);
        bool visto = false;
        // Counts the looks that found no modal window; it bounds the waiting below.
        int tentativas = 0;
        // A dialog whose creation lets pending events run shows later: look again until it does.
        std::function<void()> confereDialogo = [&] {
            auto* janela = QApplication::activeModalWidget();
            if (!janela && ++tentativas < 100) {
                // The first look comes 100 ms after the timer is set, then up to 99 more follow at
                // 50 ms, so a dialog has about five seconds to appear before the test gives up.
                QTimer::singleShot(50, confereDialogo);
                return;
            }
            // Two failures meet here: no modal window after the last look, or one that never
            // became active. In the second case the window is closed, so that the click on
            // B_Executar can return.
            if (!janela || !QTest::qWaitForWindowActive(janela)) {
                ADD_FAILURE() << "the dialog never became active";
                if (janela)
                    janela->close();
                return;
            }
            // The road's dialog is owned by the manager, as the manager forms own theirs.
            ui::Form* form = nullptr;
            TGerenciadorSubstituto& g = bancada->gerenciador();
            // QApplication only knows the widget, while confere needs the form. The manager's
            // components are searched for the form whose widget is that very window.
            for (int i = 0; i < g.ComponentCount(); ++i)
                if (auto* f = dynamic_cast<ui::Form*>(g.Components(i)); f && f->widget() == janela)
                    form = f;
            // A modal window that belongs to none of the manager's forms, a message box for
            // example, fails with its title and is closed so the click can return.
            if (!form) {
                ADD_FAILURE() << "no form for " << janela->windowTitle().toStdString();
                janela->close();
                return;
            }
            tela_teste::confereJanela(janela);
            // An ASSERT inside confere leaves only confere itself. Control comes back here and the
            // form is still closed, so a failed check does not hang the run.
            confere(*form);
            visto = true;
            // Comes last because closing ends the modal loop in which this function runs.
            form->Close();
        };
        // Set before the click, since the click does not return while the dialog is open.
        QTimer::singleShot(100, confereDialogo);
        ui::person::click(bancada->B_Executar);
        // When no dialog was checked, the workbench's progress text is printed with the failure,
        // as it may tell why the routine stopped.
        EXPECT_TRUE(visto) << bancada->RichProgresso.Text().toStdString();
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
        EXPECT_TRUE(QTest::qWaitForWindowActive(bancada->widget()));
        // Stricter than the wait above: the active window must be the workbench's own widget.
        EXPECT_EQ(QApplication::activeWindow(), bancada->widget());
    }
};

TEST_F(DialogosGerenciador, TheDisablementDialogShowsItsBoxesGridHeadsAndButton)
{
    percorre(QStringLiteral("TF_Inutilizacao_eDoc NF-e"), QString(), [](ui::Form& form) {
        // A cast to a reference throws std::bad_cast for any other class, so this line also checks
        // that the routine opened the expected dialog.
        auto& d = dynamic_cast<TF_Inutilizacao_eDoc&>(form);
        EXPECT_EQ(d.Caption(), "Inutilização");
        EXPECT_EQ(test::uncaptionedEdits(d.Panel1), QStringList());
        EXPECT_EQ(test::overlappingControls(d.Panel1), QStringList());
        EXPECT_EQ(d.B_Grava.Caption(), "&Inutilizar");
        // The operation is already chosen on opening; nothing in the test selects it.
        EXPECT_EQ(d.cmbOperacao.Text(), "1 - Saída");
        QStringList cabecas;
        auto* tabela = d.DBGrid1.view();
        // Walks the model's columns, hidden ones included. The list rule returns nine fields but
        // eight heads are expected: MENSAGEIRO has none.
        for (int c = 0; c < tabela->model()->columnCount(); ++c)
            cabecas << tabela->model()->headerData(c, Qt::Horizontal).toString();
        EXPECT_EQ(cabecas,
            QStringList({ "Série", "Faixa Inicial", "Faixa Final", "Motivo", "Data", "Protocolo", "Usuário",
                "Operação" }));
        // Columns count from 0, so 3 is "Motivo", which shows the formatted text of the fixture's
        // row.
        EXPECT_EQ(d.DBGrid1.cellText(0, 3), "Quebra de sequência na emissão");
    });
}

// Opened by the server manager over company 1, whose own carrier is entity 501 (code 41).
TEST_F(DialogosGerenciador, TheCteDisablementDialogShowsItsBoxesGridHeadsAndButton)
{
    server.addResult("SQ_CTE_INUTILIZACAO.NEXTVAL", { { "SEQUENCIAL", FieldType::Float } }, { { 91.0 } });
    // No rows again: only the fields are defined, and the boxes checked below get their values
    // from the other rules.
    server.addResult("FROM NORVA_FIS.CTE_INUTILIZACAO I, NORVA_FIS.EMPRESA E",
        { { "NUMERO_INICIAL", FieldType::Float }, { "NUMERO_FINAL", FieldType::Float },
            { "MOTIVO", FieldType::String, 255 }, { "SERIE", FieldType::String, 3 },
            { "DATA_CRIACAO", FieldType::DateTime }, { "NUMERO_PROTOCOLO", FieldType::String, 20 },
            { "USUARIO_CRIACAO", FieldType::String, 30 }, { "ID_CTE_INUTILIZACAO", FieldType::Float },
            { "CODIGO_EMPRESA", FieldType::Float }, { "RAZAO_SOCIAL", FieldType::String, 60 },
            { "ID_ENTIDADE_EMIT", FieldType::Float }, { "NOME", FieldType::String, 60 },
            { "CNPJ", FieldType::String, 14 } },
        {});
    // The earlier disablements come from the fixture's list rule.
    server.addResult("EMPRESAS_PERMITIDAS",
        { { "Empresa", FieldType::Float }, { "Razão Social", FieldType::String, 70 } },
        { { 1.0, QStringLiteral("(01) FRIGORÍFICO VALE DO SUL LTDA") } });
    // Shared by the two entity lookups below, so both answer with the same fields.
    const std::vector<db::Column> entidade = { { "ID_ENTIDADE", FieldType::Float },
        { "CODIGO_ENTIDADE", FieldType::Float }, { "NOME", FieldType::String, 60 } };
    // Two different queries can fetch the carrier, one by the company's CGC and one by the typed
    // code. Both give the same entity, so the boxes agree whichever of them ran last.
    for (const char* padrao : { "SO_NUMERO\\(EMP.CGC\\)", "WHERE E.CODIGO_ENTIDADE = :VALOR" })
        server.addResult(padrao, entidade, { { 501.0, 41.0, QStringLiteral("FRIGO SUL TRANSPORTES") } });
    // Must precede percorre, which only picks the routine and the documents and then presses the
    // button.
    ui::person::choose(bancada->CB_Gerenciador, QStringLiteral("Servidor (M)"));
    percorre(QStringLiteral("TF_Inutilizacao_CTe"), QString(), [](ui::Form& form) {
        auto& d = dynamic_cast<TF_Inutilizacao_CTe&>(form);
        EXPECT_EQ(d.Caption(), "Inutilização CTe");
        EXPECT_EQ(test::uncaptionedEdits(d.Panel1), QStringList());
        EXPECT_EQ(test::overlappingControls(d.Panel1), QStringList());
        EXPECT_EQ(d.B_Grava.Caption(), "&Inutilizar");
        EXPECT_EQ(d.DBLookupComboBox1.Text(), "(01) FRIGORÍFICO VALE DO SUL LTDA");
        // The box shows CODIGO_ENTIDADE, 41, and not the internal ID_ENTIDADE, 501. The differing
        // values make a mix-up of the two visible.
        EXPECT_EQ(d.edtEmitente.Text(), "41");
        EXPECT_EQ(d.E_NomeEmitente.Text(), "FRIGO SUL TRANSPORTES");
        QStringList cabecas;
        auto* tabela = d.DBGrid1.view();
        for (int c = 0; c < tabela->model()->columnCount(); ++c)
            cabecas << tabela->model()->headerData(c, Qt::Horizontal).toString();
        // Seven heads, one fewer than in the other disablement dialog, whose grid also has
        // "Operação", although both read the same list rule.
        EXPECT_EQ(cabecas,
            QStringList(
                { "Série", "Faixa Inicial", "Faixa Final", "Motivo", "Data", "Protocolo", "Usuário" }));
        EXPECT_EQ(d.DBGrid1.cellText(0, 3), "Quebra de sequência na emissão");
    });
}

// Heads of the columns a person can see, in the model's order. Hidden columns are left out, unlike
// in the loops of the two disablement tests, which take every column.
QStringList cabecas(ui::DBGrid& grade)
{
    QStringList r;
    auto* tabela = grade.view();
    for (int c = 0; c < tabela->model()->columnCount(); ++c)
        if (!tabela->isColumnHidden(c))
            r << tabela->model()->headerData(c, Qt::Horizontal).toString();
    return r;
}

// Both managers' cancellation dialogs over an invoice whose order holds reader items, the
// shipping-list tab on show: the justification, the motive and the reception panel.
TEST_F(DialogosGerenciador, BothCancellationDialogsShowTheirPanelsAndButtons)
{
    server.addAffected("^(DELETE|INSERT INTO) NORVA.CLAUSULA_IN", 1);
    // One invoice with reader items, or two once `dois` is set.
    bool dois = false;
    // A handler rather than a fixed result because the answer changes during the test. It captures
    // dois by reference and reads it at each query, so setting the flag later adds the second
    // invoice without a new rule.
    server.addHandler("FROM NORVA_NFE.NOTA_FISCAL NF, NORVA_FIS.EMPRESA E", [&dois](db::scripted::Call&) {
        // Values follow the column list below: note 5001, document 1501, order 100, and 1 in
        // QTD_ITENS_LEITOR, which makes it an invoice with reader items. The three zeros leave it
        // without reception, destination order or finished transfer.
        std::vector<db::scripted::Row> linhas { { 5001.0, 1501.0, 88001.0, 1.0, 100.0, 1.0, 0.0, 0.0, 0.0 } };
        if (dois)
            linhas.push_back({ 5002.0, 1502.0, 88002.0, 1.0, 110.0, 1.0, 0.0, 0.0, 0.0 });
        return db::scripted::Answer::result(
            { { "ID_NOTA_FISCAL", FieldType::Float }, { "NUMERO_DOCUMENTO", FieldType::Float },
                { "SEQUENCIAL_NOTA", FieldType::Float }, { "CODIGO_EMPRESA", FieldType::Float },
                { "SEQUENCIAL_PEDIDO", FieldType::Float }, { "QTD_ITENS_LEITOR", FieldType::Float },
                { "ID_RECEPCAO_PRODUTO", FieldType::Float },
                { "SEQUENCIAL_PEDIDO_DESTINO", FieldType::Float },
                { "FINALIZADA_TRANFERENCIA_PEDIDO", FieldType::Float } },
            linhas);
    });
    server.addResult("SELECT P.UTILIZA_NFE", { { "UTILIZA_NFE", FieldType::Float } }, { { 1.0 } });
    // Reception is required (1) but not automatic (0), the combination under which the reception
    // panel and its box are expected on screen.
    server.addResult("EXIGE_RECEPCAO_CANCELAMENTO",
        { { "EXIGE_RECEPCAO_CANCELAMENTO", FieldType::Float },
            { "REALIZA_RECEPCAO_AUTO", FieldType::Float } },
        { { 1.0, 0.0 } });
    // The same expectations hold for both managers, so the whole road is run once for each.
    for (const char* variante : { "Em processo", "Servidor (M)" }) {
        // Adds the manager's name to any failure below; the checks are otherwise identical in both
        // rounds.
        SCOPED_TRACE(variante);
        ui::person::choose(bancada->CB_Gerenciador, QString::fromLatin1(variante));
        percorre(QStringLiteral("TF_eDocNFeCancelamento / TF_eDocCancelamento"), QStringLiteral("5001"),
            [](ui::Form& form) {
                auto& d = dynamic_cast<TF_CancelamentoEdoc&>(form);
                EXPECT_EQ(d.Caption(), "Cancelamento");
                EXPECT_EQ(test::uncaptionedEdits(d), QStringList());
                EXPECT_EQ(d.B_OK.Caption(), "&OK");
                EXPECT_TRUE(d.pnlMotivoCancelamento.Visible());
                // Withdrawal of the sale is the motive on opening. The documents grid further down
                // starts from the same one.
                EXPECT_TRUE(d.rdbDesistenciaVenda.Checked());
                EXPECT_TRUE(d.pnlRecepcaoFisica.Visible());
                EXPECT_TRUE(d.edtRecepcaoFisica.Enabled());
                // A single invoice uses the one edit in pnlRecepcaoFisica; the grid of documents
                // is for several.
                EXPECT_FALSE(d.pnlDocumentosItensLeitor.Visible());
            });
    }
    // Two invoices with reader items: the documents grid, whose heads follow the motive.
    dois = true;
    // Still under "Servidor (M)", the last choice of the loop. The two numbers, parted by a space,
    // match the two rows the handler now returns.
    percorre(QStringLiteral("TF_eDocNFeCancelamento / TF_eDocCancelamento"), QStringLiteral("5001 5002"),
        [](ui::Form& form) {
            auto& d = dynamic_cast<TF_CancelamentoEdoc&>(form);
            // Fatal, as the grid checks below make no sense on a hidden panel. It leaves only this
            // lambda, and percorre still closes the dialog.
            ASSERT_TRUE(d.pnlDocumentosItensLeitor.Visible());
            // A lambda, because the heads are read twice, before and after the motive changes.
            // Inside this block it hides the free function of the same name.
            const auto cabecas = [&d] {
                QStringList c;
                for (const ui::GridDBColumn* coluna : d.viewDocumentos.visibleColumns())
                    c << coluna->Caption();
                return c;
            };
            EXPECT_EQ(cabecas(), QStringList({ "Documento", "Recepção Física" }));
            // Changing the motive rebuilds the visible columns: "Recepção Física" gives way to the
            // destination order, the transfer and a column whose caption is a single blank.
            ui::person::click(d.rdbNovoFaturamento);
            EXPECT_EQ(
                cabecas(), QStringList({ "Documento", "Pedido Destino", "Transferência Expedição", " " }));
            EXPECT_EQ(d.viewDocumentos.RowCount(), 2);
            EXPECT_TRUE(d.viewDocumentos.view()->isVisible());
            // A lower bound and not an exact height: the grid must keep room for its rows,
            // whatever the layout gives it beyond that.
            EXPECT_GE(d.grdDocumentos.Height(), 80);
        });
}

// The transfer form a person works by hand: both sides captioned, the box lists' heads, the arrows.
TEST_F(DialogosGerenciador, TheTransferFormShowsBothSidesAndTheArrows)
{
    // Opened directly and not through percorre, so this test runs its own timer and modal loop.
    // The form lives on the stack and is gone before TearDown drops the workbench that was passed
    // to it.
    TF_ExportacaoProdutosExpedidos f(bancada.get());
    bool visto = false;
    // Queued before ShowModal, which blocks; the lambda may use f and visto by reference because
    // both outlive that call.
    QTimer::singleShot(0, [&] {
        QTest::qWait(100);
        auto* janela = QApplication::activeModalWidget();
        if (!janela || !QTest::qWaitForWindowActive(janela)) {
            ADD_FAILURE() << "the form never became active";
            return;
        }
        tela_teste::confereJanela(janela);
        EXPECT_EQ(f.Caption(), "Exportação de Produtos Expedidos");
        EXPECT_EQ(test::uncaptionedEdits(f), QStringList());
        // Origem and Destino are two instances of the same part, so one list of heads serves both
        // grids.
        for (auto* lado : { &f.Origem, &f.Destino })
            EXPECT_EQ(cabecas(lado->grdCaixas),
                QStringList(
                    { "Número Caixa", "Produto", "Data Produção", "Peso", "Qtde", "SIF", "Seq Item Lote" }));
        EXPECT_EQ(f.btnOrigemDestinoTodos.Caption(), ">>");
        // Nothing has been picked yet right after opening, and this arrow must start disabled.
        EXPECT_FALSE(f.btnOrigemDestino.Enabled());
        visto = true;
        f.Close();
    });
    f.ShowModal();
    EXPECT_TRUE(visto);
    EXPECT_TRUE(QTest::qWaitForWindowActive(bancada->widget()));
}

// The number typed in the workbench's documents box must reach the dialog: 1520 goes in through
// percorre and comes out in edNFSe, which cannot be edited there.
TEST_F(DialogosGerenciador, TheKeyDialogShowsItsCaptionedEditsAndTheRps)
{
    percorre(QStringLiteral("TF_eDocSetaChaveNFSe"), QStringLiteral("1520"), [](ui::Form& form) {
        auto& d = dynamic_cast<TF_eDocSetaChaveNFSe&>(form);
        EXPECT_EQ(d.Caption(), "Informe Chave NFSe");
        EXPECT_EQ(test::uncaptionedEdits(d), QStringList());
        EXPECT_EQ(d.edNFSe.Text(), "1520");
        EXPECT_TRUE(d.edNFSe.ReadOnly());
    });
}

// The CT-e documents print: each box captioned, those of the documents found enabled and checked.
TEST_F(DialogosGerenciador, TheCteDocumentsPrintShowsTheBoxesOfTheDocumentsFound)
{
    server.addAffected("^(DELETE|INSERT INTO) NORVA.CLAUSULA_IN", 1);
    // Two rows for CT-e 77, of types CO and CA. They account for the two boxes expected on below,
    // Contrato and Carta Frete; Abastecimento and Declaração have no row and must stay off. The CA
    // row carries no template, only nulls, and its box is still expected on.
    server.addResult("'CO' TIPO",
        { { "ID_MODELO_DOCUMENTO", FieldType::Float }, { "TIPO" }, { "NOME_ARQUIVO" },
            { "MODELO", FieldType::Blob }, { "TIPO_DOCUMENTO" }, { "DESCRICAO" },
            { "ID_CTE", FieldType::Float }, { "SITUACAO" }, { "FORMA_EMISSAO", FieldType::Float },
            { "NUMERO_DOCUMENTO", FieldType::Float } },
        { { 6.0, QStringLiteral("CO"), QStringLiteral("contrato.xml"), QByteArray(), QStringLiteral("R"),
              QStringLiteral("Contrato"), 77.0, QStringLiteral("A"), 1.0, 1077.0 },
            { 0.0, QStringLiteral("CA"), QVariant(), QVariant(), QVariant(), QVariant(), 77.0,
                QStringLiteral("A"), 1.0, 1077.0 } });
    percorre(QStringLiteral("TF_eDocImpressaoDocumentos"), QStringLiteral("77"), [](ui::Form& form) {
        auto& f = dynamic_cast<TF_eDocImpressaoDocumentos&>(form);
        EXPECT_EQ(f.Caption(), "Impressão de Documentos");
        // Pairs each box with its caption and one flag that stands for both Enabled and Checked,
        // as the two go together here. The box is held by reference, so the form's own control is
        // examined.
        const struct {
            ui::CheckBox& caixa;
            const char* legenda;
            bool ativa;
        } caixas[] = { { f.chkCartaFrete, "Carta Frete", true },
            { f.chkAbastecimento, "Abastecimento Viagem", false },
            { f.chkContrato, "Contrato Prestação Serviço", true }, { f.chkDeclaracao, "Declaração", false } };
        for (const auto& c : caixas) {
            EXPECT_EQ(c.caixa.Caption(), QString::fromUtf8(c.legenda));
            EXPECT_TRUE(c.caixa.widget()->isVisible());
            // The caption is printed on failure, since every round of the loop fails at the same
            // place.
            EXPECT_EQ(c.caixa.Enabled(), c.ativa) << c.legenda;
            EXPECT_EQ(c.caixa.Checked(), c.ativa) << c.legenda;
        }
        EXPECT_TRUE(f.B_Visualiza.widget()->isVisible());
        EXPECT_TRUE(f.B_Imprime.widget()->isVisible());
    });
}

// The template print builds its parameter editors at their places, each with its caption, and grows
// with them.
TEST_F(DialogosGerenciador, TheTemplatePrintShowsItsParameterEditors)
{
    // Answers the lookup of template 9, whose description replaces "<Nenhum>" once its number is
    // entered.
    server.addResult("M.NOME_ARQUIVO, M.MODELO FROM NORVA.MODELO_DOCUMENTO M",
        { { "ID_MODELO_DOCUMENTO", FieldType::Float }, { "DESCRICAO" }, { "TIPO" }, { "NOME_ARQUIVO" },
            { "MODELO", FieldType::Blob } },
        { { 9.0, QStringLiteral("Termo Compromisso"), QStringLiteral("R"), QStringLiteral("termo.xml"),
            QByteArray() } });
    // Three parameters of template 9, in ORDEM 1 to 3: a text with default "41", a date and a list
    // of values. Their number drives the positions and heights checked at the end.
    server.addResult("M.TIPO TIPO_MODELO, P.\\*",
        { { "TIPO_MODELO" }, { "ID_MODELO_DOCUMENTO", FieldType::Float }, { "NOME" }, { "LABEL" }, { "TIPO" },
            { "VALOR_DEFAULT" }, { "TAMANHO", FieldType::Float }, { "ORDEM", FieldType::Float },
            { "PESQUISA_DESCRICAO", FieldType::Float }, { "PARAMETRO_INTERNO", FieldType::Float },
            { "ID_MODELO_DOCUMENTO_QUERY", FieldType::Float } },
        { { "R", 9.0, "CLIENTE", "Cliente", "Caracter", "41", 120.0, 1.0, 1.0, 0.0, 31.0 },
            { "R", 9.0, "DATA_INI", "Data", "Data", "", 110.0, 2.0, 0.0, 0.0, QVariant() },
            { "R", 9.0, "SEQUENCIAL_ROMANEIO", "Romaneios", "Lista de Valores", "", 150.0, 3.0, 1.0, 0.0,
                32.0 } });
    percorre(QStringLiteral("TF_ImprimeDocumento"), QString(), [](ui::Form& form) {
        auto& f = dynamic_cast<TF_ImprimeDocumento&>(form);
        EXPECT_EQ(f.Caption(), "Impressão de Documentos");
        // State before any template is chosen; it shows that the caption read after Enter comes
        // from the lookup.
        EXPECT_EQ(f.lblDocumento.Caption(), "<Nenhum>");
        ui::person::fill(f.edtDocumento, QStringLiteral("9"));
        // Filling the box is not enough for this check: the description and the editors are looked
        // at only after the Enter key.
        ui::person::press(f.edtDocumento, QStringLiteral("Enter"));
        EXPECT_EQ(f.lblDocumento.Caption(), "Termo Compromisso");
        EXPECT_EQ(test::uncaptionedEdits(f), QStringList());
        // Asserted because the next line dereferences the pointer: editor() is asked by the
        // parameter's NOME.
        ASSERT_NE(f.editor(QStringLiteral("CLIENTE")), nullptr);
        EXPECT_EQ(f.editor(QStringLiteral("CLIENTE"))->Text(), "41");
        EXPECT_TRUE(f.editor(QStringLiteral("SEQUENCIAL_ROMANEIO"))->widget()->isVisible());
        // The third parameter sits three steps of 25 down, 3 * 25 = 75.
        EXPECT_EQ(f.editor(QStringLiteral("SEQUENCIAL_ROMANEIO"))->widget()->y(), 75);
        EXPECT_TRUE(f.botaoPesquisa(QStringLiteral("CLIENTE"))->widget()->isVisible());
        // Works out to 25 + 75 + 28 = 128 for the group and, below, 145 + 75 + 28 = 248 for the
        // window. Both hold the same 3 * 25 + 28, so the window grows exactly as much as the
        // group, and a fourth parameter would mean 25 more in each.
        EXPECT_EQ(f.gbParametros.Height(), 25 + 3 * 25 + 28);
        EXPECT_EQ(f.widget()->height(), 145 + 3 * 25 + 28);
        // percorre made this check before the editors existed; it is repeated now that they and
        // their buttons are in the window.
        tela_teste::confereJanela(f.widget());
    });
}

} // namespace
