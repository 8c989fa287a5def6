// The invoice list's actions, driven as a clerk drives them over a scripted database: the e-document
// manager, cancelling, printing, the goods receipt, the positioning on a multi-CT-e row, the manifest
// history and the XML export.

#include <memory>
#include <optional>
#include <vector>

#include <QDateTimeEdit>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "frame/U_NORVA.h"
#include "framework/U_Login_Confirmacao.h"
#include "platform/core/ModuleError.h"
#include "platform/core/ScopedValue.h"
#include "platform/db/Field.h"
#include "platform/report/Output.h"
#include "platform/report/Report.h"
#include "platform/sys/Files.h"
#include "platform/sys/TextFile.h"
#include "platform/ui/Clock.h"
#include "platform/ui/Person.h"
#include "purchase/invoices/detail/U_Nota_Entrada_Detalhe_Novo.h"
#include "purchase/invoices/list/U_HistoricoManifesto.h"
#include "purchase/invoices/list/U_Nota_Entrada_ExportarXml.h"
#include "purchase/invoices/list/U_Nota_Entrada_Novo.h"
#include "purchase/invoices/list/U_Notas_Destinadas_Mde.h"
#include "purchase/invoices/rules/ExportacaoXmlNotas.h"
#include "testing/Printers.h"
#include "testing/invoices/ServidorNotaEntrada.h"

#include <gtest/gtest.h>

namespace {

using namespace notas_teste;

// Both keys are 44 digits long, the length the XML export insists on, and carry 1501 and 1502, the
// numbers the fixture gives its two invoices. Changing a digit changes the file names the export
// tests look for, but they are built from these same constants.
const QString kChave1 = QStringLiteral("43240511222333000181550010000015011000015010");
const QString kChave2 = QStringLiteral("43240511222333000181550010000015021000015020");
// The refusal shown when the configured layout name is not accepted. It arrives as an error
// message, while an accepted layout that finds no data answers with a warning, so the tests tell
// the two paths apart by text and by type.
const QString kSemImpressao = QStringLiteral("Não foi possível executar a impressão da nota!");

// A manager that records what the list hands it; it may fail as a manager can.
class GerenciadorFalso : public IImplementsEdoc {
public:
    QString identificador;
    std::vector<int> notas;
    bool falha = false;

    void parametroControleDataFaturamento(int, const QString&, int) override { }
    void gerenciarRomaneio() override { }
    void gerenciarCTe() override { }
    void gerenciarMDFe() override { }
    void gerenciarViagem() override { }
    void gerenciarNFSe(int) override { }
    void gerenciarOrdemCompra(int) override { }
    TNFe gerenciarNFe(int id) override
    {
        // The id is stored before the throw, so a failing call still leaves its trace in notas.
        notas.push_back(id);
        if (falha)
            throw core::ModuleError(QStringLiteral("Falha do gerenciador"));
        return {};
    }
    void fncSetIdentificador(const QString& id) override { identificador = id; }
    void fncSetEmitenteCTe(double) override { }
    db::Query* selecionarNFe() override { return nullptr; }
    db::Query* selecionarCTe() override { return nullptr; }
};

// The pages printed and the job they went out with.
class ImpressoraFalsa : public report::PrintHost {
public:
    // The two vectors grow together in print(), so the same index in both belongs to one print.
    // They hold copies, which lets a test read the pages after the report that made them is gone.
    std::vector<report::Document> documentos;
    std::vector<report::PrintJob> trabalhos;
    // Accepts without touching the job, so the copies and showDialog a test later reads in
    // trabalhos were not set here.
    bool askPrinter(report::PrintJob&, int) override { return true; }
    void print(const report::Document& documento, const report::PrintJob& trabalho) override
    {
        documentos.push_back(documento);
        trabalhos.push_back(trabalho);
    }
};

// Midnight of a day in 2024, in May unless told otherwise: dia(8) is 2024-05-08 00:00, and dia(1,
// 6) would be 2024-06-01 00:00.
QDateTime dia(int d, int m = 5)
{
    return QDateTime(QDate(2024, m, d), QTime(0, 0));
}

// Shared ground of the list tests. The constructor only scripts the server; the form appears when
// a test calls mostra(), so a test can still add answers or change values first. The handlers
// capture the fixture and read exportacao, imprimeNotaCategoria and emitente at the moment of the
// query, so a change made between two clicks takes effect on the next one.
class AcoesLista : public ::testing::Test {
protected:
    AcoesLista()
    {
        // Whatever the scripted host reports as a failure becomes a failure of the running test,
        // without stopping it.
        host.onFailure = [](const QString& failure) { ADD_FAILURE() << failure.toStdString(); };
        const auto linha
            = [](double seq, const char* situacao, QDateTime entrada, const QString& chave, QVariant idNota) {
                  // Number and value follow from the sequence: 1 gives invoice 1501 worth 1000, 2
                  // gives invoice 1502 worth 2000. Company 3 and category 10 are fixed here, and
                  // other tests expect exactly these values in dialogs and messages.
                  return QVariantMap { { "SEQUENCIAL_NOTA_ENTRADA", seq }, { "CODIGO_EMPRESA", 3.0 },
                      { "NOTA_ENTRADA", 1500 + seq }, { "SERIE", QStringLiteral("1") },
                      { "ESPECIE", QStringLiteral("NFE") }, { "SITUACAO", QString::fromLatin1(situacao) },
                      { "DATA_ENTRADA", entrada }, { "DATA_EMISSAO", entrada }, { "CHAVE_ACESSO_NFE", chave },
                      { "NOME_CLIENTE_FORNECEDOR", QStringLiteral("AGROPECUÁRIA BOA VISTA") },
                      { "CODIGO_CLIENTE_FORNECEDOR", 501.0 }, { "VALOR_TOTAL", 1000.0 * seq },
                      { "DEVOLUCAO", 0.0 }, { "IMPRIME_NOTA", 0.0 }, { "SEQUENCIAL_CATEGORIA_ENTRADA", 10.0 },
                      { "ID_NOTA_FISCAL", idNota }, { "IMPORTADA_D", QStringLiteral("Não") } };
              };
        // Invoice 1 is open and has NF-e 700; invoice 2 is divergent and has a null NF-e id. The
        // tests pick the row by that difference, so keep one of each.
        db.adiciona(linha(1, "A", dia(8), kChave1, 700.0));
        db.adiciona(linha(2, "D", dia(2), kChave2, QVariant()));
        db.server.addHandler(
            QStringLiteral("^SELECT imprime_nota_entrada FROM NORVA.CONFIG_NORVA"), [this](Call&) {
                return Answer::result(
                    { { "IMPRIME_NOTA_ENTRADA", FieldType::String, 80 } }, { { exportacao } });
            });
        db.server.addHandler(
            QStringLiteral("IMPRIME_NOTA FROM NORVA_MAT.CATEGORIA_NOTA_ENTRADA"), [this](Call&) {
                return Answer::result({ { "IMPRIME_NOTA", FieldType::Float } }, { { imprimeNotaCategoria } });
            });
        // The stored situation the write paths ask for; no approval request.
        db.server.addHandler(
            QStringLiteral("^SELECT /\\*PRG #1753\\*/ N\\.SITUACAO FROM NORVA_MAT\\.NOTA_ENTRADA N"),
            [this](Call& c) {
                // Answers from the live table and not from a constant, so a test that updates
                // SITUACAO after the list was loaded changes what the write paths see while the
                // loaded row stays as it was.
                return db.server.table(QStringLiteral("NOTA_ENTRADA"))
                    .select(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"),
                        c.value(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA")), { QStringLiteral("SITUACAO") });
            });
        // The column is described but there are no rows, which is how the query says that no
        // approval request exists.
        db.server.addResult(QStringLiteral("^SELECT /\\*PRG #1753\\*/ P\\.SITUACAO FROM \\("),
            { { "SITUACAO", FieldType::String, 1 } }, {});
        db.server.addHandler(
            QStringLiteral("EMITENTE FROM NORVA_NFE.NOTA_FISCAL WHERE SEQUENCIAL_NOTA"), [this](Call&) {
                // A null emitente yields no row at all, which differs from a row holding 0: the
                // first means the NF-e tables do not know the invoice, the second names an issuer.
                // The cancel test depends on both.
                std::vector<Row> linhas;
                if (!emitente.isNull())
                    linhas.push_back({ emitente });
                return Answer::result({ { "EMITENTE", FieldType::Float } }, linhas);
            });
    }

    ~AcoesLista() override
    {
        // The form is destroyed before the check, so messages consumed while it closes still
        // count. A dialog that was scripted but never appeared remains pending and fails the test
        // here, which is why the tests need not check each expectation themselves.
        lista.reset();
        EXPECT_TRUE(host.pending().isEmpty()) << host.pending().join(QLatin1Char('\n')).toStdString();
    }

    // Builds the list form, makes it the module's global form and shows it. Call it after the
    // server answers needed for opening are in place, and before vaiPara(), which uses the loaded
    // dataset. The reference is valid until the next call or the end of the fixture.
    TF_Nota_Entrada_Novo& mostra()
    {
        // Lets go of the global before its form is replaced, so the global does not go on pointing
        // to a form that the next line destroys.
        global.reset();
        lista = std::make_unique<TF_Nota_Entrada_Novo>(nullptr);
        global.emplace(F_Nota_Entrada_Novo, lista.get());
        // The print options dialog has tests of its own; here the options are confirmed.
        lista->Acoes.MostraOpcoesImpressao = [] { return true; };
        lista->Show();
        return *lista;
    }

    void vaiPara(double sequencial)
    {
        // The assertion leaves only this helper when the row is missing; the calling test is
        // marked as failed but goes on.
        ASSERT_TRUE(lista->Q_Nota_Entrada.Locate(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"), sequencial));
    }

    std::size_t listas() const
    {
        // Counts how often the list's own statement was sent since the log was last cleared. The
        // pattern needs "PRG# 1753" with the blank after the sign; the situation queries are
        // written "PRG #1753" and are not counted.
        return db.enviados(QStringLiteral("^SELECT /\\*PRG# 1753\\*/ N\\.\\*")).size();
    }

    // Declaration order matters: the server and the host come before the form, so they are built
    // before it and destroyed after it.
    ServidorNotaEntrada db { QString::fromLatin1(kDataBase) };
    ui::ScriptedHost host;
    // Exceptions leaving an event handler are shown as error dialogs, so a test can expect a
    // ModuleError as an mtError message.
    ui::ScopedExceptionHandler tratador { erroComoDialogo };
    std::unique_ptr<TF_Nota_Entrada_Novo> lista;
    std::optional<core::ScopedValue<TF_Nota_Entrada_Novo*>> global;
    // A QVariant because the parameter may also be null, which the layout test uses. The default
    // is one of the accepted layout names.
    QVariant exportacao = QStringLiteral("ex_imprime_nota_entrada_norbesca_continuo");
    double imprimeNotaCategoria = 1;
    QVariant emitente = 1.0;
};

// The e-doc button opens the manager of the invoice's company on its NF-e and reads the list again
// afterwards, also when the manager fails; an invoice without an NF-e never reaches it.
TEST_F(AcoesLista, EDocOpensTheManagerOnTheInvoicesNFeAndRefusesAnInvoiceWithoutOne)
{
    auto& f = mostra();
    GerenciadorFalso gerenciador;
    std::vector<double> empresas;
    // Replaces the creation of the manager, recording the company asked for. The raw pointer
    // refers to a local of the test, which must therefore outlive the clicks and stay owned by the
    // test.
    f.Acoes.CriaGerenciador = [&](int transportadora, double empresa) -> IImplementsEdoc* {
        EXPECT_EQ(transportadora, 0);
        empresas.push_back(empresa);
        return &gerenciador;
    };
    // Invoice 2 has no NF-e. The empty vector after the click shows that the manager was not even
    // created, which is stronger than showing that it received no invoice.
    vaiPara(2);
    host.expectMessage(
        QStringLiteral("Nenhum Documento Selecionado ou Documento Não Possui Uma NFe Correspondente!"),
        ui::mrOk);
    ui::person::click(f.BtneDoc);
    EXPECT_TRUE(empresas.empty());

    vaiPara(1);
    // Taken right before the click, since showing the form has already sent the list query; the
    // later checks count from here.
    const std::size_t antes = listas();
    // The menu item is used for the success and the tool bar button for the refusal and the
    // failure, so both ways in are covered.
    ui::person::click(f.Pesquisa.eDoc1);
    EXPECT_EQ(empresas, std::vector<double> { 3 });
    EXPECT_EQ(gerenciador.identificador, QStringLiteral("Ex_F_Nota_Entrada_Novo"));
    EXPECT_EQ(gerenciador.notas, std::vector<int> { 700 });
    EXPECT_EQ(listas(), antes + 1);

    gerenciador.falha = true;
    vaiPara(1);
    host.expectMessage(QStringLiteral("Falha do gerenciador"), ui::mrOk, ui::mtError);
    ui::person::click(f.BtneDoc);
    // One reading per click: the first made it antes + 1, and the failing one adds the second, so
    // the list is read again even though the manager threw. The row check then shows that the
    // clerk is still on the invoice.
    EXPECT_EQ(listas(), antes + 2);
    EXPECT_EQ(f.Q_Nota_Entrada.RecNo(), 1);
}

// Cancelling runs the supplies package for the invoice after the clerk confirms; an NF-e the
// module's own issuer sent in production is cancelled there instead.
TEST_F(AcoesLista, CancelRefusesTheIssuersOwnProductionNFeAndOtherwiseRunsThePackageOnYes)
{
    // Answers the cancelling block. Without it the confirmed cases would send a statement the
    // server has no answer for.
    db.server.addAffected(QStringLiteral("CANCELA_NOTA_SUPRIMENTOS"), 0);
    auto& f = mostra();
    const QString pergunta = QStringLiteral("Confirma o cancelamento da Nota de Entrada? ");
    struct Caso {
        int ambiente;
        QVariant emitente;
        std::optional<int> resposta; // the question's answer; none: the refusal is shown
        bool cancela;
    };
    // Only environment 1 together with issuer 0 is refused. Changing either one leads to the
    // question: issuer 1 in environment 1, issuer 0 in environment 2, or no NF-e row at all. The
    // second case answers No and shows that asking alone sends nothing.
    const Caso casos[] = {
        { 1, 0.0, std::nullopt, false },
        { 1, 1.0, ui::mrNo, false },
        { 2, 0.0, ui::mrYes, true },
        { 1, QVariant(), ui::mrYes, true },
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.ambiente);
        // Each case counts from an empty log, so one block and one list query are exact numbers
        // and not sums over the earlier cases.
        db.server.clearLog();
        f.tipo_ambiente = c.ambiente;
        emitente = c.emitente;
        vaiPara(2);
        if (c.resposta)
            host.expectMessage(pergunta, *c.resposta, ui::mtConfirmation);
        else
            host.expectMessage(
                QStringLiteral("Para cancelar a(s) nota(s) selecionada(s) utilize o Emissor Norva."),
                ui::mrOk);
        ui::person::click(f.Acoes.b_cancela_nota);
        const auto blocos = db.enviados(QStringLiteral("CANCELA_NOTA_SUPRIMENTOS"));
        // Must be an ASSERT, because the lines below index blocos[0], which does not exist when
        // the count is wrong.
        ASSERT_EQ(blocos.size(), c.cancela ? 1u : 0u);
        if (c.cancela) {
            EXPECT_TRUE(blocos[0].text.contains(QLatin1String("COMMIT;")));
            // The single bound value is the invoice's sequence, 2, and not its number 1502.
            ASSERT_EQ(blocos[0].params.size(), 1u);
            EXPECT_EQ(blocos[0].params[0].value.toDouble(), 2);
            // The list is read again.
            EXPECT_EQ(listas(), 1u);
        }
    }
}

// The list's delete and cancel refuse an invoice the stored situation locks, before their question
// and with nothing sent; an open one goes on to the question.
TEST_F(AcoesLista, DeleteAndCancelRefuseALockedInvoiceBeforeTheirQuestion)
{
    auto& f = mostra();
    // The letters are the stored situations that lock an invoice, each with the words the message
    // uses for it. The words contain accents and are read as UTF-8; reading them as Latin-1 would
    // make the expected text differ.
    const struct {
        const char* situacao;
        const char* estado;
    } casos[] = { { "F", "está fechada" }, { "C", "está cancelada" }, { "R", "foi negada" },
        { "O", "foi enviada para análise" } };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.situacao);
        // The table is changed behind the loaded list, which is not refreshed, so the refusal has
        // to come from the stored situation and not from what the row on screen says.
        db.server.table(QStringLiteral("NOTA_ENTRADA"))
            .update(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"), 2.0,
                { { "SITUACAO", QString::fromLatin1(c.situacao) } });
        vaiPara(2);
        // Cleared after the positioning, so the check below sees just what the two clicks sent.
        db.server.clearLog();
        const QString texto = QStringLiteral("A Nota Fiscal de Entrada %1 e não pode ser %2!");
        host.expectMessage(
            texto.arg(QString::fromUtf8(c.estado), QStringLiteral("excluída")), ui::mrOk, ui::mtWarning);
        ui::person::click(f.B_Exclui);
        host.expectMessage(
            texto.arg(QString::fromUtf8(c.estado), QStringLiteral("cancelada")), ui::mrOk, ui::mtWarning);
        ui::person::click(f.Acoes.b_cancela_nota);
        // Reads are allowed, since the stored situation has to be asked for. BEGIN is in the
        // pattern because cancelling goes out as a block and not as a plain UPDATE.
        EXPECT_TRUE(db.enviados(QStringLiteral("^(DELETE|BEGIN|UPDATE|INSERT)")).empty());
        // Checked inside the loop so that a refusal that did not appear is reported with its own
        // situation and is not taken up by the next case.
        EXPECT_TRUE(host.pending().isEmpty());
    }
    // Back to the divergent situation, which does not lock. The cancel click now reaches the
    // question, proving that the refusals above came from the situation; No ends it without a
    // write.
    db.server.table(QStringLiteral("NOTA_ENTRADA"))
        .update(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"), 2.0, { { "SITUACAO", QStringLiteral("D") } });
    vaiPara(2);
    host.expectMessage(
        QStringLiteral("Confirma o cancelamento da Nota de Entrada? "), ui::mrNo, ui::mtConfirmation);
    ui::person::click(f.Acoes.b_cancela_nota);
}

// What printing writes and prints by the company's NF-e use and environment: the NF-e text file
// where NF-e is used, the customer layout without NF-e or in homologation.
TEST_F(AcoesLista, PrintWritesTheNFeFileAndOrTheCustomerLayoutByTheNFeEnvironment)
{
    auto& f = mostra();
    std::vector<std::vector<int>> arquivos;
    // Takes the place of the routine that writes the NF-e text file and checks the fixed arguments
    // on the way. Each call adds one list of invoices, so arquivos.size() is the number of files
    // asked for.
    f.Acoes.GeraArquivoNFe
        = [&](const std::vector<int>& notas, int quantidade, int funcao, double nfini, const QString& tpnf) {
              EXPECT_EQ(quantidade, 1);
              EXPECT_EQ(funcao, 1);
              EXPECT_EQ(nfini, -1);
              EXPECT_EQ(tpnf, QStringLiteral("ES"));
              arquivos.push_back(notas);
          };
    // The continuous form's company lookup, which this server does not answer, warns.
    const QString layout = QStringLiteral("Nota Fiscal não encontrada para impressão.");
    struct Caso {
        int utilizaNfe;
        int ambiente;
        bool arquivo;
        bool layout;
    };
    // With NF-e in environment 1 just the file is made, with NF-e in environment 2 both, and
    // without NF-e just the layout. The three cases therefore separate the two conditions.
    for (const Caso& c :
        { Caso { 1, 1, true, false }, Caso { 1, 2, true, true }, Caso { 0, 1, false, true } }) {
        // Gives each case its own number in a failure: 1 and 1 become 11, 1 and 2 become 12, 0 and
        // 1 become 1.
        SCOPED_TRACE(c.utilizaNfe * 10 + c.ambiente);
        arquivos.clear();
        f.utiliza_nfe = c.utilizaNfe;
        f.tipo_ambiente = c.ambiente;
        vaiPara(1);
        // The layout routine itself was reached.
        if (c.layout)
            host.expectMessage(layout, ui::mrOk, ui::mtWarning);
        ui::person::click(f.Acoes.b_imprime_nota);
        EXPECT_EQ(arquivos.size(), c.arquivo ? 1u : 0u);
        if (c.arquivo) {
            EXPECT_EQ(arquivos[0], std::vector<int> { 1 });
        }
    }

    // A category that does not print notes: the warning names it, and nothing is written.
    imprimeNotaCategoria = 0;
    // Set to the case that would otherwise write the file, so that the category's flag is the one
    // thing left to stop it. The row is still invoice 1, whose category 10 appears in the message.
    f.utiliza_nfe = 1;
    f.tipo_ambiente = 1;
    arquivos.clear();
    host.expectMessage(
        QStringLiteral("Não foi possível gerar o arquivo NF-e!\rA opção Imprime notas do cadastro de "
                       "Categoria de nota de entrada, codigo 10, deve ser marcada."),
        ui::mrOk, ui::mtWarning);
    ui::person::click(f.Acoes.ImprimeNota1);
    EXPECT_TRUE(arquivos.empty());

    // Options not confirmed: nothing at all.
    f.Acoes.MostraOpcoesImpressao = [] { return false; };
    // Compares the whole log and not only writes: with the options refused, not even a query is
    // sent.
    const std::size_t enviados = db.server.log().size();
    ui::person::click(f.Acoes.b_imprime_nota);
    EXPECT_EQ(db.server.log().size(), enviados);
}

// The layout is found by the parameter's name among the module's own print exports only, blanks
// around it ignored; any other name is refused with the message and no error form.
TEST_F(AcoesLista, PrintFindsTheLayoutOnlyAmongTheModulesOwnPrintExports)
{
    auto& f = mostra();
    // Without NF-e the print goes straight to the layout, so no file routine takes part and each
    // click ends in exactly one message.
    f.utiliza_nfe = 0;
    // The type defaults to the error dialog, which fits the refused names; the two accepted ones
    // state the warning themselves.
    struct Caso {
        QVariant nome;
        QString mensagem;
        ui::MsgDlgType tipo = ui::mtError;
    };
    // A continuous form reached warns that its company lookup, unanswered here, failed.
    const QString naoEncontrada = QStringLiteral("Nota Fiscal não encontrada para impressão.");
    // Blanks around a name are dropped, but the rest must match exactly: the same name in capitals
    // is refused, and so is one without its "ex_" prefix. Names that do not belong to a print
    // export are refused in the same way, and a blank or null parameter counts as no layout.
    const Caso casos[] = {
        { QStringLiteral("  ex_ImpressaoNotaEntradaSolvantaFerquine "), naoEncontrada, ui::mtWarning },
        { QStringLiteral("ex_imprime_nota_entrada_norbesca_continuo"), naoEncontrada, ui::mtWarning },
        { QStringLiteral("EX_IMPRIME_NOTA_ENTRADA_NORBESCA_CONTINUO"), kSemImpressao },
        { QStringLiteral("ImprimeNotaEntradaNorbescaContinuo"), kSemImpressao },
        { QStringLiteral("Ex_F_Nota_Entrada_Novo"), kSemImpressao },
        { QStringLiteral("DBSync"), kSemImpressao },
        { QStringLiteral("printf"), kSemImpressao },
        { QStringLiteral("   "), kSemImpressao },
        { QVariant(), kSemImpressao },
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome.toString().toStdString());
        // The form stays open through the whole loop, so the cases pass only if the parameter is
        // read again at every print and not kept from the first.
        exportacao = c.nome;
        host.expectMessage(c.mensagem, ui::mrOk, c.tipo);
        ui::person::click(f.Acoes.b_imprime_nota);
    }
}

// The four operations the layout gave no control have tool bar buttons after the form's own and
// menu items with shortcuts; the report of the invoice takes the list as the detail's main table.
TEST_F(AcoesLista, CancelReceiptPrintAndReportHaveButtonsAndMenuItems)
{
    auto& f = mostra();
    const std::pair<ui::SpeedButton*, const char*> botoes[]
        = { { &f.Acoes.b_cancela_nota, "&Cancela" }, { &f.Acoes.b_recibo, "&Recibo" },
              { &f.Acoes.b_imprime_nota, "Im&prime" }, { &f.Acoes.BtnImprime1, "Rela&tório" } };
    // Each button must lie strictly to the right of the one before, starting from the e-document
    // button, so the order of the array is the order on the tool bar.
    int esquerda = f.BtneDoc.Left();
    for (const auto& [botao, titulo] : botoes) {
        EXPECT_EQ(botao->Caption(), QString::fromUtf8(titulo));
        EXPECT_TRUE(botao->Visible());
        EXPECT_GT(botao->Left(), esquerda);
        esquerda = botao->Left();
    }
    const std::pair<ui::MenuItem*, const char*> itens[]
        = { { &f.Acoes.CancelaNota1, "Ctrl+Shift+C" }, { &f.Acoes.ReciboMateriais1, "Ctrl+R" },
              { &f.Acoes.ImprimeNota1, "Ctrl+P" }, { &f.Acoes.RelatorioNota1, "Ctrl+T" } };
    for (const auto& [item, atalho] : itens) {
        // Checked apart from the equality below, because an empty shortcut on both sides would
        // compare as equal.
        EXPECT_TRUE(item->shortCut());
        EXPECT_EQ(item->shortCut(), ui::TextToShortCut(QString::fromLatin1(atalho)));
        EXPECT_TRUE(item->Visible());
    }
    int relatorios = 0;
    f.Acoes.MostraRelatorioNota = [&] { ++relatorios; };
    // Cleared first, so that the value found at the end can only have been set by the report
    // action.
    f.Detalhe()->MainTable = nullptr;
    // IsShortCut both finds the item and runs it; the counter shows that the report was opened
    // once through the keyboard path.
    EXPECT_TRUE(f.PopupMenu1.IsShortCut(ui::TextToShortCut(QStringLiteral("Ctrl+T"))));
    EXPECT_EQ(relatorios, 1);
    EXPECT_EQ(f.Detalhe()->MainTable, &f.Q_Nota_Entrada);
}

// Adds to the list fixture what the goods receipt reads, a fixed report clock and a print host
// that keeps the pages. The printed text is compared with a stored file, so changing any value
// scripted here also changes that expected file.
class ReciboNota : public AcoesLista {
protected:
    ReciboNota()
    {
        db.server.addResult(QStringLiteral("^SELECT /\\*PRG #4760\\*/ \\* FROM DUAL"),
            { { "DUMMY", FieldType::String, 1 } }, { { QStringLiteral("X") } });
        // The same user name that confirmaSenha() hands back from the password dialog.
        db.server.addResult(QStringLiteral("^SELECT USER FROM DUAL"), { { "USER", FieldType::String, 30 } },
            { { QStringLiteral("ESTOQUE01") } });
        db.server.addResult(QStringLiteral("SELECT LOGOTIPO FROM NORVA_FIS.EMPRESA"),
            { { "LOGOTIPO", FieldType::Blob } }, { { QVariant() } });
        db.server.addHandler(
            QStringLiteral("FROM NORVA_MAT.NOTA_ENTRADA N, NORVA_MAT.ITEM_ENTRADA I"), [this](Call& call) {
                // Checked inside the handler, so a receipt read for another invoice than 1 fails
                // where the query is answered.
                EXPECT_EQ(call.value(QStringLiteral("SEQUENCIAL_NOTA")).toDouble(), 1);
                std::vector<Row> linhas;
                for (int i = 1; i <= itens; ++i)
                    linhas.push_back({ 1501.0, 501.0, QStringLiteral("AGROPECUÁRIA BOA VISTA"), dia(8),
                        9000.0 + i, QStringLiteral("MATERIAL %1").arg(i, 2, 10, QLatin1Char('0')),
                        QStringLiteral("KG"), 10.5 * i, 10.0 * i });
                return Answer::result(
                    { { "NOTA_ENTRADA", FieldType::Float }, { "CODIGO_FORNECEDOR", FieldType::Float },
                        { "RAZAO_SOCIAL", FieldType::String, 80 }, { "DATA_ENTRADA", FieldType::DateTime },
                        { "CODIGO_MATERIAL", FieldType::Float }, { "NOME", FieldType::String, 80 },
                        { "UNIDADE_ENTRADA", FieldType::String, 5 }, { "QUANTIDADE_UND", FieldType::Float },
                        { "QUANTIDADE_CONFERIDA", FieldType::Float } },
                    linhas);
            });
        // Two orders whose number and year run in opposite directions, 15 of 2024 and 3 of 2025,
        // so sorting by number instead of by year would give another text.
        db.server.addResult(QStringLiteral("OE.ANO_ORDEM_COMPRA, OE.NUMERO_ORDEM_COMPRA FROM"),
            { { "ANO_ORDEM_COMPRA", FieldType::Float }, { "NUMERO_ORDEM_COMPRA", FieldType::Float } },
            { { 2024.0, 15.0 }, { 2025.0, 3.0 } });
        db.server.addResult(
            QStringLiteral("DISTINCT A.USUARIO"), { { "USUARIO", FieldType::String, 30 } }, {});
        // The first name ends in two blanks, which the receipt has to drop.
        db.server.addResult(QStringLiteral("DISTINCT IC.USUARIO"), { { "USUARIO", FieldType::String, 30 } },
            { { QStringLiteral("COMPRAS01  ") }, { QStringLiteral("COMPRAS02") } });
        // setClock returns the clock that was installed before; it is kept so that the destructor
        // can put it back and later tests do not print with this fixed time.
        relogio = report::setClock([] { return QDateTime(QDate(2024, 5, 10), QTime(9, 30)); });
    }
    ~ReciboNota() override { report::setClock(relogio); }

    // The password dialog as the clerk answers it: the user cannot be changed.
    void confirmaSenha(bool conecta)
    {
        // Scripts the next password dialog, so it must be called before the click that opens it,
        // once per click. The answer sets both the connected flag and the modal result, which have
        // to agree.
        host.expectForm(QStringLiteral("TF_Login_Confirmacao"), [conecta](ui::Form& form) {
            auto& login = static_cast<TF_Login_Confirmacao&>(form);
            EXPECT_FALSE(login.Usuario.Enabled());
            login.conectou = conecta;
            login.current_user = QStringLiteral("ESTOQUE01");
            login.SetModalResult(conecta ? ui::mrOk : ui::mrCancel);
        });
    }

    // Enough lines to fill more than one page; the receipt test counts on exactly two.
    int itens = 30;
    ImpressoraFalsa impressora;
    // Declared after impressora because it refers to it: built later and destroyed earlier, it
    // does not outlast the object it points to.
    report::ScopedPrintHost instalada { impressora };
    std::function<QDateTime()> relogio;
};

// The receipt's pages as they go to the printer, with the copies of the printer dialog: the orders
// as number/year in year order, no authorisers, the executors trimmed, the confirmed user as the
// receiver, and every page repeating the header captions.
TEST_F(ReciboNota, ReceiptPrintsItsPagesWithTheCaptionsOnEveryPage)
{
    auto& f = mostra();
    vaiPara(1);
    confirmaSenha(true);
    // The answer of the printer dialog: two copies. They must reach the job, which then goes out
    // with showDialog off so that the clerk is not asked a second time.
    host.expectPrint(2);
    ui::person::click(f.Acoes.b_recibo);
    ASSERT_EQ(impressora.documentos.size(), 1u);
    EXPECT_EQ(impressora.trabalhos[0].copies, 2);
    EXPECT_FALSE(impressora.trabalhos[0].showDialog);
    const report::Document& paginas = impressora.documentos[0];
    ASSERT_EQ(paginas.pageCount(), 2);
    QFile golden(QStringLiteral(NORVA_TEST_DATA "/recibo-nota.txt"));
    ASSERT_TRUE(golden.open(QIODevice::ReadOnly)) << golden.fileName().toStdString();
    // Compares the full dump of both pages, and with it the captions on page two, the trimmed
    // names and the order of the purchase orders.
    EXPECT_EQ(paginas.dump(), QString::fromUtf8(golden.readAll()));
}

// No report is read, let alone printed, when the password is not confirmed or the printer dialog is
// cancelled.
TEST_F(ReciboNota, ReceiptPrintsNothingWithoutThePasswordOrThePrinter)
{
    auto& f = mostra();
    // Two separate refusals. First the password is not confirmed, and no printer dialog is
    // scripted because none may appear; then the password is accepted and the printer dialog is
    // cancelled, which nullopt stands for.
    confirmaSenha(false);
    ui::person::click(f.Acoes.b_recibo);
    confirmaSenha(true);
    host.expectPrint(std::nullopt);
    ui::person::click(f.Acoes.ReciboMateriais1);
    EXPECT_TRUE(impressora.documentos.empty());
    // The items are not even queried, so the reading has to come after both dialogs and not before
    // them.
    EXPECT_TRUE(db.enviados(QStringLiteral("NORVA_MAT.ITEM_ENTRADA I")).empty());
}

// Positioning on a multi-CT-e row searches its key on the queue page when it has no invoice yet,
// otherwise on the invoice page, opening the invoice only when it is open or divergent; the search
// controls are given back as they were.
TEST_F(AcoesLista, PositioningOnAMultiCteRowSearchesItsKeyWhereItsDocumentIs)
{
    struct Caso {
        QVariant sequencial;
        const char* situacao;
        bool fila;
        bool altera;
    };
    // A null sequence means the document has no invoice yet and is looked for on the queue page.
    // The other three have invoice 1 and differ only in the situation: closed is just found, open
    // and divergent are also opened.
    const Caso casos[] = { { QVariant(), "", true, false }, { 1.0, "F", false, false },
        { 1.0, "A", false, true }, { 1.0, "D", false, true } };
    const Caso* atual = nullptr;
    // The handler follows atual, which is null until the loop sets it, so the multi-CT-e query
    // must not run before then. One row is enough, as the action works on the current one.
    db.server.addHandler(QStringLiteral("'MultiCTe' TIPO"), [&](Call&) {
        return Answer::result(
            { { "CTE_CHAVE_ACESSO", FieldType::String, 44 }, { "SEQUENCIAL_NOTA_ENTRADA", FieldType::Float },
                { "SITUACAO_NOTA_ENTRADA", FieldType::String, 1 } },
            { { kChave1, atual->sequencial, QString::fromLatin1(atual->situacao) } });
    });
    db.server.addResult(QStringLiteral("FROM NORVA_FIS\\.MDE_CONSULTARETORNO MDE"),
        { { "CHAVE", FieldType::String, 44 } }, { { kChave1 } });
    auto& f = mostra();
    int alteracoes = 0;
    // Takes the place of the edit button's own handler, so opening the invoice is counted without
    // the detail form appearing. It also means that the positioning has to go through this button.
    f.B_Altera.OnClick = [&](ui::Component*) { ++alteracoes; };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.situacao);
        atual = &c;
        alteracoes = 0;
        // The tab, the search controls and the search are set anew in each case, because the
        // previous positioning left another page active. The chosen field and operator are the
        // values that must be found again at the end.
        ui::person::choose(f.pgPrincipal, f.tsMultiCte);
        ui::person::choose(f.ComboCampo, QStringLiteral("Documento"));
        ui::person::choose(f.ComboOperador, QStringLiteral(">="));
        ui::person::fill(f.Word_Search, QString());
        ui::person::click(f.btnLocaliza);
        // From here the log holds only what the positioning itself sends.
        db.server.clearLog();
        ui::person::click(f.Acoes.btnPosicinarInconcistencia);
        EXPECT_EQ(f.pgPrincipal.ActivePage(), c.fila ? &f.tsImportacaoXML : &f.tsNotasEntrada);
        const QString busca = c.fila ? QStringLiteral("FROM NORVA_FIS.MDE_CONSULTARETORNO MDE")
                                     : QStringLiteral("^SELECT /\\*PRG# 1753\\*/ N\\.\\*");
        const auto enviadas = db.enviados(busca);
        ASSERT_FALSE(enviadas.empty());
        // Looks for the key among the bound values of the last search, whatever its position, so
        // the test does not depend on how the statement orders its parameters.
        bool chave = false;
        for (const db::BoundParam& p : enviadas.back().params)
            chave = chave || p.value.toString() == kChave1;
        EXPECT_TRUE(chave) << enviadas.back().line().toStdString();
        EXPECT_EQ(alteracoes, c.altera ? 1 : 0);
        EXPECT_EQ(f.ComboCampo.Text(), QStringLiteral("Documento"));
        EXPECT_EQ(f.ComboOperador.Text(), QStringLiteral(">="));
        EXPECT_EQ(f.Word_Search.Text(), QString());
    }
}

// Scripts the manifest events of one key and records each reading in chaves. Opening the form
// reads once and synchronising reads once more, so the recorded keys tell how often and for which
// invoice the history was asked.
class HistoricoManifesto : public AcoesLista {
protected:
    HistoricoManifesto()
    {
        db.server.addHandler(
            QStringLiteral("FROM NORVA_NFE.HISTORICO_MANIFESTO H WHERE H.CHAVE_ACESSO = :CHAVE"),
            [this](Call& call) {
                chaves.push_back(call.value(QStringLiteral("CHAVE")).toString());
                std::vector<Row> linhas;
                // Two events for the first key, handed over newest first, and none for any other.
                // The form gets them already in this order, so the test shows that it keeps the
                // order and starts on the newest.
                if (call.value(QStringLiteral("CHAVE")).toString() == kChave1)
                    linhas = { { 2.0, kChave1, QDateTime(QDate(2024, 5, 9), QTime(14, 0)),
                                   QStringLiteral("1"), QStringLiteral("ESTOQUE01"), QVariant(),
                                   QStringLiteral("135|Evento registrado"),
                                   QStringLiteral("Confirmação da Operação") },
                        { 1.0, kChave1, QDateTime(QDate(2024, 5, 8), QTime(10, 0)), QStringLiteral("CC"),
                            QStringLiteral("ESTOQUE01"), QVariant(), QStringLiteral("135|Ciência registrada"),
                            QStringLiteral("Ciência da Operação") } };
                return Answer::result(
                    { { "ID_HISTORICO_MANIFESTO", FieldType::Float },
                        { "CHAVE_ACESSO", FieldType::String, 44 }, { "DATA_EVENTO", FieldType::DateTime },
                        { "EVENTO", FieldType::String, 2 }, { "USUARIO", FieldType::String, 30 },
                        { "JUSTIFICATIVA", FieldType::String, 255 },
                        { "WEBSERVICE_RETORNO", FieldType::String, 512 },
                        { "DESCR_EVENTO", FieldType::String, 40 } },
                    linhas);
            });
    }
    std::vector<QString> chaves;
};

// The invoice page's history lists the key's events newest first with the reply of the current
// one, and "&Sincronizar" reads them again; a key without events shows an empty list.
TEST_F(HistoricoManifesto, TheInvoicesHistoryListsItsEventsAndSynchronisesByReadingAgain)
{
    auto& f = mostra();
    vaiPara(1);
    host.expectForm(QStringLiteral("TF_HistoricoManifesto"), [&](ui::Form& form) {
        auto& h = static_cast<TF_HistoricoManifesto&>(form);
        EXPECT_EQ(F_HistoricoManifesto, &h);
        EXPECT_EQ(h.Caption(), QStringLiteral("Histórico de Manifestação do Destinatário"));
        EXPECT_EQ(h.Owner(), &f);
        EXPECT_TRUE(h.B_Grava.Visible());
        EXPECT_EQ(h.B_Grava.Caption(), QStringLiteral("&Sincronizar"));
        EXPECT_FALSE(h.B_Novo.Visible());
        EXPECT_EQ(h.sEspecie, QStringLiteral("NFE"));
        EXPECT_EQ(h.empresa, QStringLiteral("3"));
        ASSERT_EQ(h.view_Historico.RowCount(), 2);
        EXPECT_EQ(h.view_Historico.DisplayText(
                      0, h.view_Historico.GetColumnByFieldName(QStringLiteral("DESCR_EVENTO"))),
            QStringLiteral("Confirmação da Operação"));
        // The memo shows the reply of the current event, here the first row.
        EXPECT_EQ(h.DBMemo1.Text(), QStringLiteral("135|Evento registrado"));
        ui::person::click(h.B_Grava);
        EXPECT_EQ(h.view_Historico.RowCount(), 2);
        ui::person::click(h.B_Sair);
    });
    // Runs the grid button's handler directly. The form is modal, so the script above, including
    // its click on the exit button, has finished when this call returns.
    f.cxEditRepository1ButtonItem1.Properties().OnButtonClick(&f.cxEditRepository1ButtonItem1, 0);
    EXPECT_EQ(chaves, (std::vector<QString> { kChave1, kChave1 }));
    // The global is set while the form is open and must be null again after it closes, so that
    // nothing reaches a form that is gone.
    EXPECT_EQ(F_HistoricoManifesto, nullptr);

    vaiPara(2);
    host.expectForm(QStringLiteral("TF_HistoricoManifesto"), [&](ui::Form& form) {
        auto& h = static_cast<TF_HistoricoManifesto&>(form);
        EXPECT_EQ(h.view_Historico.RowCount(), 0);
        ui::person::click(h.B_Grava);
        EXPECT_EQ(h.view_Historico.RowCount(), 0);
        ui::person::click(h.B_Sair);
    });
    f.cxEditRepository1ButtonItem1.Properties().OnButtonClick(&f.cxEditRepository1ButtonItem1, 0);
    // Two readings for each of the two openings; the last belongs to the second invoice's key,
    // which shows that the form follows the current row.
    EXPECT_EQ(chaves.size(), 4u);
    EXPECT_EQ(chaves.back(), kChave2);
}

// The manifestation parameters start at the workstation's time, in the "-03:00" zone, the focus in
// the event box; OK is "Envia".
TEST(ManifestacaoDestinatario, TheDialogStartsAtTheWorkstationsTimeWithTheEventBoxFocused)
{
    const QDateTime agora(QDate(2024, 5, 10), QTime(11, 45, 30));
    // Installed before the dialog is built, because the dialog takes its starting time from the
    // clock. The seconds are not zero, so a dialog that dropped them would fail.
    ui::FixedClock relogio(agora);
    TF_Notas_Destinadas_Mde dialogo(nullptr);
    EXPECT_EQ(dialogo.Caption(), QStringLiteral("Manifestação do Destinatário"));
    EXPECT_EQ(dialogo.cxDataEvento.DateTime(), agora);
    EXPECT_EQ(dialogo.edFuso.Text(), QStringLiteral("-03:00"));
    EXPECT_EQ(dialogo.ActiveControl(), &dialogo.ComboBox1);
    EXPECT_EQ(dialogo.ComboBox1.Items().size(), 6);
    EXPECT_EQ(dialogo.SpeedButton2.Caption(), QStringLiteral("Envia"));
    EXPECT_EQ(dialogo.SpeedButton1.Caption(), QStringLiteral("&Cancela"));
    EXPECT_TRUE(dialogo.Memo1.ReadOnly());
}

// Where an invoice's XML file goes, and the keys and tax numbers that would lead elsewhere.
TEST(ArquivoXmlNota, TheFileLiesUnderTheBaseFolderByTaxNumberAndEntryMonthOnly)
{
    // The entry date passed below is the last day of its month, and the folder must still be
    // 2025-12. The base folder ends in a slash, which must not appear twice in the result.
    const QString chave = QStringLiteral("43251211222333000181550010000015011000015010");
    EXPECT_EQ(exportacao_xml::ArquivoXmlNota(
                  QStringLiteral("/srv/xml/"), QStringLiteral("11222333000181"), QDate(2025, 12, 31), chave),
        QStringLiteral("/srv/xml/11222333000181/2025-12/NF") + chave + QStringLiteral(".xml"));
    struct Caso {
        const char* base;
        const char* cgc;
        const char* chave;
    };
    // The first four spoil the key: path parts in it, a slash as the 44th character, only 42
    // digits, and a letter as the 44th. The next three spoil the tax number, which must be plain
    // digits and not empty, and the last leaves out the base folder. Each case keeps its other
    // arguments valid, so the refusal can have only one cause.
    const Caso recusados[] = {
        { "/srv/xml", "11222333000181",
            "../../../../../../etc/cron.d/4324051122233300018155001000001501100" },
        { "/srv/xml", "11222333000181", "4324051122233300018155001000001501100001501/" },
        { "/srv/xml", "11222333000181", "432405112223330001815500100000150110000150" },
        { "/srv/xml", "11222333000181", "4324051122233300018155001000001501100001501A" },
        { "/srv/xml", "..", "43240511222333000181550010000015011000015010" },
        { "/srv/xml", "11.222.333/0001-81", "43240511222333000181550010000015011000015010" },
        { "/srv/xml", "", "43240511222333000181550010000015011000015010" },
        { "", "11222333000181", "43240511222333000181550010000015011000015010" },
    };
    // The file name is never built for these; the refusal is an exception, so a caller cannot go
    // on with a partial path.
    for (const Caso& c : recusados)
        EXPECT_THROW(exportacao_xml::ArquivoXmlNota(QString::fromLatin1(c.base), QString::fromLatin1(c.cgc),
                         QDate(2024, 5, 8), QString::fromLatin1(c.chave)),
            core::ModuleError)
            << c.cgc << " " << c.chave;
}

// Adds the export dialog's data to the list fixture: the companies with their base folders, the
// invoices with their XML, and a temporary folder as the base of company 3. The handlers read
// notas and pasta when asked, so a test changes notas before it opens the dialog.
class ExportacaoXml : public AcoesLista {
protected:
    ExportacaoXml()
    {
        // The queue page is opened on the way to the export button and needs an answer; it stays
        // empty, as the export does not use its rows.
        db.server.addResult(QStringLiteral("FROM NORVA_FIS\\.MDE_CONSULTARETORNO MDE"),
            { { "CHAVE", FieldType::String, 44 } }, {});
        db.server.addHandler(
            QStringLiteral("FROM NORVA_FIS.EMPRESA E, NORVA_FIS.PARAMETRO_LIVROS PL"), [this](Call&) {
                // Three kinds of entry: the one for all companies, company 1 without a base
                // folder, and company 3 with one. Only company 3 can export.
                return Answer::result(
                    { { "CODIGO_EMPRESA", FieldType::Float }, { "RAZAO_SOCIAL", FieldType::String, 80 },
                        { "CAMINHO_BASE", FieldType::String, 255 }, { "CGC", FieldType::String, 20 } },
                    { { 0.0, QStringLiteral("<Todas>"), QVariant(), QVariant() },
                        { 1.0, QStringLiteral("(01) Frigorífico Matriz"), QVariant(),
                            QStringLiteral("11222333000181") },
                        { 3.0, QStringLiteral("(03) Frigorífico Filial Sul"), pasta.path(),
                            QStringLiteral("11222333000343") } });
            });
        db.server.addHandler(
            QStringLiteral("FROM NORVA_MAT.NOTA_ENTRADA N JOIN NORVA_FIS.MDE_XMLNFE X"), [this](Call& call) {
                // Every listing is recorded with its company and first date, so a test can tell
                // how often the dialog listed and for whom.
                empresasListadas.push_back(call.value(QStringLiteral("CODIGO_EMPRESA")).toDouble());
                datas.push_back(call.value(QStringLiteral("DATA_INICIAL")).toDate());
                std::vector<Row> linhas;
                // Rows start unmarked, with 0 in CHECK. They come back the same whatever company
                // is asked for, so company 1 also has invoices to mark. The XML carries the
                // sequence, "<nfeProc>1</nfeProc>" for the first, which lets a test see which
                // invoice a file came from.
                for (const auto& [seq, situacao, entrada, chave] : notas)
                    linhas.push_back({ 0.0, seq, 3.0, 1500 + seq, QString::fromLatin1(situacao), entrada,
                        chave, chave, QStringLiteral("<nfeProc>%1</nfeProc>").arg(seq) });
                return Answer::result(
                    { { "CHECK", FieldType::Float }, { "SEQUENCIAL_NOTA_ENTRADA", FieldType::Float },
                        { "CODIGO_EMPRESA", FieldType::Float }, { "NOTA_ENTRADA", FieldType::Float },
                        { "SITUACAO", FieldType::String, 1 }, { "DATA_ENTRADA", FieldType::DateTime },
                        { "CHAVE_ACESSO_NFE", FieldType::String, 44 }, { "CHAVE", FieldType::String, 60 },
                        { "DOWNLOAD", FieldType::Memo } },
                    linhas);
            });
    }

    QString arquivo(const QString& mes, const QString& chave) const
    {
        // The path is put together here by hand and not with the rule under test, so a mistake in
        // that rule cannot hide in the expectation.
        return pasta.path() + QStringLiteral("/11222333000343/") + mes + QStringLiteral("/NF") + chave
            + QStringLiteral(".xml");
    }

    // The dialog as the clerk opens it from the queue page.
    void exporta(TF_Nota_Entrada_Novo& f, ui::ScriptedHost::Play play)
    {
        // The script is registered before the click, because the click opens the modal dialog and
        // returns only once it is closed. The tab is chosen only if it is not already active, as a
        // test may export twice.
        host.expectForm(QStringLiteral("TF_Nota_Entrada_ExportarXml"), std::move(play));
        if (f.pgPrincipal.ActivePage() != &f.tsImportacaoXML)
            ui::person::choose(f.pgPrincipal, f.tsImportacaoXML);
        ui::person::click(f.Fila.btnExportarXML);
    }

    struct Nota {
        double seq;
        const char* situacao;
        QDateTime entrada;
        QString chave;
    };
    // The first key reads 2405 after its first two digits while the invoice entered in December
    // 2025. Its file is expected under 2025-12, so the folder has to come from the entry date and
    // not from the key.
    std::vector<Nota> notas { { 1, "A", QDateTime(QDate(2025, 12, 3), QTime(0, 0)), kChave1 },
        { 2, "F", dia(8), kChave2 } };
    QTemporaryDir pasta;
    std::vector<double> empresasListadas;
    std::vector<QDate> datas;
};

// The marked invoices' XML go into the company's folder by tax number and entry month; exporting
// again writes only the missing files, leaving an existing one untouched, and clears the marks.
TEST_F(ExportacaoXml, MarkedInvoicesAreWrittenByTaxNumberAndMonthKeepingExistingFiles)
{
    // Without a usable temporary folder the path checks below would mean nothing, so the test
    // stops here.
    ASSERT_TRUE(pasta.isValid());
    auto& f = mostra();
    const QString sucesso
        = QStringLiteral("Arquivos exportados com sucesso no caminho \"%1\"!").arg(pasta.path());
    const QString pergunta = QStringLiteral("Deseja exportar o arquivo XML das Notas selecionadas?");
    exporta(f, [&](ui::Form& form) {
        auto& e = static_cast<TF_Nota_Entrada_ExportarXml&>(form);
        EXPECT_EQ(e.DataInicialEd.Date(), QDate(2024, 5, 10));
        EXPECT_EQ(e.Combo_Empresa.KeyValue().toDouble(), 3);
        EXPECT_EQ(e.lbCaminho.Caption(), pasta.path());
        EXPECT_EQ(e.lbLegendaFechadas.Font().Color(), f.CkbFechadas.Font().Color());
        // With no marks the clerk gets this notice instead of the question.
        host.expectMessage(QStringLiteral("Não há notas fiscais selecionadas."), ui::mrOk);
        ui::person::click(e.B_Grava);
        ui::person::click(e.b_SelecionarTodos);
        EXPECT_EQ(e.ContaNotasMarcadas(), 2);
        // Answering No must leave the disk alone, which the missing file confirms; the marks stay,
        // so the next click can ask again without marking anew.
        host.expectMessage(pergunta, ui::mrNo);
        ui::person::click(e.B_Grava);
        EXPECT_FALSE(sys::fileExists(arquivo(QStringLiteral("2025-12"), kChave1)));
        host.expectMessage(pergunta, ui::mrYes);
        host.expectMessage(sucesso, ui::mrOk);
        ui::person::click(e.B_Grava);
        EXPECT_EQ(e.ContaNotasMarcadas(), 0);
        ui::person::click(e.B_Sair);
    });
    EXPECT_EQ(
        sys::readFileBytes(arquivo(QStringLiteral("2025-12"), kChave1)), QByteArray("<nfeProc>1</nfeProc>"));
    EXPECT_EQ(
        sys::readFileBytes(arquivo(QStringLiteral("2024-05"), kChave2)), QByteArray("<nfeProc>2</nfeProc>"));

    // A file changed since, and one removed: only the missing one is written again.
    sys::writeFileBytes(arquivo(QStringLiteral("2025-12"), kChave1), "editado");
    ASSERT_TRUE(sys::removeFile(arquivo(QStringLiteral("2024-05"), kChave2)));
    exporta(f, [&](ui::Form& form) {
        auto& e = static_cast<TF_Nota_Entrada_ExportarXml&>(form);
        // In a newly opened dialog nothing is marked, so inverting marks both rows.
        ui::person::click(e.b_InverterSelecao);
        host.expectMessage(pergunta, ui::mrYes);
        // The success message appears although one of the two files was skipped: an existing file
        // is not an error.
        host.expectMessage(sucesso, ui::mrOk);
        ui::person::click(e.B_Grava);
        ui::person::click(e.B_Sair);
    });
    EXPECT_EQ(sys::readFileBytes(arquivo(QStringLiteral("2025-12"), kChave1)), QByteArray("editado"));
    EXPECT_EQ(
        sys::readFileBytes(arquivo(QStringLiteral("2024-05"), kChave2)), QByteArray("<nfeProc>2</nfeProc>"));
}

// A stored key with path characters stops the export before any file or folder is written, the
// good rows' included; a company without a base folder is told so.
TEST_F(ExportacaoXml, AKeyWithPathCharactersIsRefusedBeforeAnythingIsWritten)
{
    ASSERT_TRUE(pasta.isValid());
    // Placed after the two good rows, so an export that checked each key only on reaching it would
    // already have written two files.
    notas.push_back({ 3, "A", dia(9), QStringLiteral("../../../../../../../../tmp/NFnorva-fuga") });
    auto& f = mostra();
    exporta(f, [&](ui::Form& form) {
        auto& e = static_cast<TF_Nota_Entrada_ExportarXml&>(form);
        ui::person::click(e.b_SelecionarTodos);
        host.expectMessage(
            QStringLiteral("Deseja exportar o arquivo XML das Notas selecionadas?"), ui::mrYes);
        host.expectMessage(
            QStringLiteral("Chave de acesso inválida: \"../../../../../../../../tmp/NFnorva-fuga\" "
                           "(são 44 dígitos)."),
            ui::mrOk, ui::mtError);
        ui::person::click(e.B_Grava);
        // All three marks remain, since no row was passed.
        EXPECT_EQ(e.ContaNotasMarcadas(), 3);

        // Choosing a company lists again, and the new rows come unmarked, so they are marked once
        // more below. The missing base folder is reported without the question being asked first.
        ui::person::choose(e.Combo_Empresa, QStringLiteral("(01) Frigorífico Matriz"));
        host.expectMessage(
            QStringLiteral("É necessário configurar o Caminho Base na aba \"Importação XML\" dos "
                           "Parâmetros Fiscais."),
            ui::mrOk);
        ui::person::click(e.b_SelecionarTodos);
        ui::person::click(e.B_Grava);
        ui::person::click(e.B_Sair);
    });
    // Not even the tax number's folder may exist, which shows that the keys are checked before any
    // folder is made.
    EXPECT_TRUE(QDir(pasta.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries).isEmpty());
    EXPECT_FALSE(sys::fileExists(QStringLiteral("/tmp/NFnorva-fuga.xml")));
}

// A folder that cannot be made stops the export at its row with the error: the files written
// before it stay and only the rows passed lose their marks.
TEST_F(ExportacaoXml, AFolderThatCannotBeMadeStopsAtItsRowKeepingWhatWasWritten)
{
    ASSERT_TRUE(pasta.isValid());
    // The company's folder exists, but the name its May folder needs is taken by a plain file, so
    // creating that folder fails. The first invoice goes to 2025-12 and is not affected.
    ASSERT_TRUE(sys::makeFolders(pasta.path() + QStringLiteral("/11222333000343")));
    sys::writeFileBytes(
        pasta.path() + QStringLiteral("/11222333000343/2024-05"), "um arquivo, não uma pasta");
    auto& f = mostra();
    exporta(f, [&](ui::Form& form) {
        auto& e = static_cast<TF_Nota_Entrada_ExportarXml&>(form);
        ui::person::click(e.b_SelecionarTodos);
        // Moves the cursor to the last row before exporting; the first invoice is written all the
        // same, so the export does not start from the current row.
        e.Q_Nota_Entrada.Last();
        host.expectMessage(
            QStringLiteral("Deseja exportar o arquivo XML das Notas selecionadas?"), ui::mrYes);
        host.expectMessage(
            QStringLiteral("Não foi possível criar a pasta \"%1/11222333000343/2024-05\".").arg(pasta.path()),
            ui::mrOk, ui::mtError);
        ui::person::click(e.B_Grava);
        // Two were marked; the written one has lost its mark and the failing one keeps it. The
        // cursor stays on row 2, where the clerk can see which invoice stopped the export and try
        // it again.
        EXPECT_EQ(e.ContaNotasMarcadas(), 1);
        EXPECT_EQ(e.Q_Nota_Entrada.RecNo(), 2);
        ui::person::click(e.B_Sair);
    });
    EXPECT_EQ(
        sys::readFileBytes(arquivo(QStringLiteral("2025-12"), kChave1)), QByteArray("<nfeProc>1</nfeProc>"));
}

// A date changed in the dialog lists the list form's company again, also after the clerk chose
// another company in the dialog.
TEST_F(ExportacaoXml, ChangingADateListsTheListFormsCompanyAgain)
{
    auto& f = mostra();
    exporta(f, [&](ui::Form& form) {
        auto& e = static_cast<TF_Nota_Entrada_ExportarXml&>(form);
        // Company 1 has no base folder, so the empty caption shows that the choice took effect
        // before the date is changed.
        ui::person::choose(e.Combo_Empresa, QStringLiteral("(01) Frigorífico Matriz"));
        EXPECT_TRUE(e.lbCaminho.Caption().isEmpty());
        // The clerk picks another day in the calendar of the first date.
        qobject_cast<QDateTimeEdit*>(e.DataInicialEd.widget())->setDate(QDate(2024, 4, 1));
        EXPECT_EQ(e.Combo_Empresa.KeyValue().toDouble(), 3);
        EXPECT_EQ(e.lbCaminho.Caption(), pasta.path());
        ui::person::click(e.B_Sair);
    });
    // At least three listings: the opening for company 3, the choice of company 1 and the change
    // of date. The last is read with back() because one date change may list more than once; the
    // ASSERT protects the indexes below.
    ASSERT_GE(empresasListadas.size(), 3u);
    EXPECT_EQ(empresasListadas[0], 3);
    EXPECT_EQ(empresasListadas[1], 1);
    EXPECT_EQ(empresasListadas.back(), 3);
    EXPECT_EQ(datas.back(), QDate(2024, 4, 1));
}

} // namespace
