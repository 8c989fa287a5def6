#include "edoc/dialogs/MensagemBoleto.h"
#include "edoc/native/tests/CenarioBoletosNativo.h"
#include "edoc/slips/U_EdocImpressaoBoleto.h"
#include "platform/ui/Person.h"
#include "platform/ui/ScriptedHost.h"

namespace {

using namespace boletos_nativo;
using db::scripted::LogEntry;
using ui::person::click;

const QString kSemPendentes
    = QStringLiteral("Operação permitida somente para notas que possuem Boletos Pendentes!");
const QString kRemessaFechada = QStringLiteral(
    "Atenção! Este Romaneio possui Remessa por Conta e Ordem fechada.\rÉ necessário \"desfazer o "
    "fechamento\" da Remessa por Conta e Ordem desse romaneio para cancelar o faturamento.");

class GeracaoBoletoNativo : public ::testing::Test, public CenarioBoletosNativo {
protected:
    ui::ScriptedHost host;
    // The slip runs the form started: after a send's generation, and from "Documentos".
    std::vector<std::vector<int>> geracoes; // key 7 at each generation
    struct Visualizacao {
        bool somenteGerados;
        std::vector<int> chave7;
        int notaDevolucao;
    };
    std::vector<Visualizacao> visualizacoes;

    GeracaoBoletoNativo()
    {
        host.onFailure = [](const QString& m) { ADD_FAILURE() << m.toStdString(); };
        f->integracoes.servicos.geraBoletos = [this](TF_eDocImpressaoBoleto&, TOperacaoBoleto) {
            geracoes.push_back(chave(7));
            return true;
        };
    }

    void verificaDialogos()
    {
        EXPECT_TRUE(host.pending().isEmpty()) << host.pending().join(u'\n').toStdString();
    }

    // "Documentos" shows the slips through this run instead of the slip dialog's.
    void registraVisualizacao()
    {
        f->boletosDocumentos.gerar = [this](TF_eDocImpressaoBoleto& b, bool somenteGerados) {
            visualizacoes.push_back({ somenteGerados, chave(7), b.NotaDevolucao });
        };
    }

    // Ticks exactly the rows given (in list order).
    void marca(std::initializer_list<int> ids)
    {
        for (NotaBoleto& n : notas)
            n.sel = std::count(ids.begin(), ids.end(), n.id) ? 1 : 0;
        abreRomaneio();
    }
};

// The load list computes, per invoice, its collection titles without a slip and the load's buyer
// remittance, and shows the count in "Boletos Pendentes" right before the recipient.
TEST_F(GeracaoBoletoNativo, TheLoadListShowsThePendingSlipsBeforeTheRecipient)
{
    abreRomaneio();
    const ui::GridDBColumn* coluna
        = f->DBTVRomaneio.GetColumnByFieldName(QStringLiteral("QUANTIDADE_BOLETOS_PENDENTES"));
    ASSERT_NE(coluna, nullptr);
    EXPECT_EQ(coluna, f->DBTVRomaneioBoletosPendentes);
    EXPECT_EQ(coluna->Caption(), QStringLiteral("Boletos Pendentes"));
    EXPECT_EQ(coluna->Width(), 100);
    EXPECT_EQ(coluna->Index() + 1,
        f->DBTVRomaneio.GetColumnByFieldName(QStringLiteral("CODIGO_ENTIDADE_DEST"))->Index());
    const QString sql = server.statements(QStringLiteral("PRG #2841")).back().text;
    for (const char* parte : { "EC.TIPO = 'CO'", "NOT EXISTS (SELECT 1 FROM NORVA_FIN.TITULO_RECEBER_BOLETO",
             "NF.SITUACAO NOT IN ('C', 'G')", "R.DATA_FECHAMENTO_REMESSA", "NOTA_VENDA_ADQUIRENTE NVA",
             "SUM(NVL(CP.EXIGIR_CHAVE_ADIQUIRENTE_ROMAN, 0)) OVER ()" })
        EXPECT_TRUE(sql.contains(QLatin1String(parte))) << parte;
    f->Q_Romaneio.Next();
    EXPECT_EQ(f->Q_Romaneio.FieldByName(QStringLiteral("QUANTIDADE_BOLETOS_PENDENTES"))->AsInteger(), 2);
}

// "Gerar Boleto" on the load tab: the selection's slips are generated once, at its first invoice
// with pending slips, after an empty log line, and the selection is ticked again. Without pending
// slips it is refused; an invoice that may not be printed stops it before; off the load and NF-e
// tabs nothing happens.
TEST_F(GeracaoBoletoNativo, GerarBoletoGeneratesTheSelectionsSlipsOnceWhenOneHasPendingSlips)
{
    const struct {
        const char* nome;
        std::vector<NotaBoleto> notas;
        bool abaRomaneio;
        QString aviso;
        int geracoes;
    } casos[] = {
        { "two with pending slips", { { 6201, 701, 0 }, { 6202, 702, 2 }, { 6203, 703, 1 } }, true, {}, 1 },
        { "none pending", { { 6201, 701, 0 }, { 6202, 702, 0 } }, true, kSemPendentes, 0 },
        { "cancelled and denied",
            { { 6201, 701, 0, QStringLiteral("C") }, { 6202, 702, 0, QStringLiteral("G") } }, true,
            QStringLiteral("Não é permitido a impressão dos Documentos da(s) nota(s) 701,702 pois somente é "
                           "permitido a impressão de Documentos de notas fiscais Autorizadas ou Emitidas em "
                           "Contingência! "),
            0 },
        { "the trip tab", { { 6202, 702, 2 } }, false, {}, 0 },
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        notas = c.notas;
        geracoes.clear();
        f->RichProgresso.Clear();
        abreRomaneio();
        if (!c.abaRomaneio)
            f->PageControl1.SetActivePage(&f->TabSheetViagem);
        if (!c.aviso.isEmpty())
            host.expectMessage(c.aviso, ui::mrOk);
        const std::size_t selecoes = server.statements(QStringLiteral("PRG #2105")).size();
        click(f->btnGerarBoleto);
        verificaDialogos();
        EXPECT_EQ(int(geracoes.size()), c.geracoes);
        if (c.geracoes == 1) {
            // The generation lists the selection's authorised invoices.
            EXPECT_EQ(geracoes.front(), (std::vector<int> { 6201, 6202, 6203 }));
            EXPECT_EQ(
                linhasLog(ui::clGreen), QStringList { QStringLiteral("Geração dos Boletos Concluída...") });
            EXPECT_EQ(f->Q_Romaneio.FieldByName(QStringLiteral("SEL"))->AsInteger(), 1);
        }
        if (!c.abaRomaneio) {
            EXPECT_EQ(server.statements(QStringLiteral("PRG #2105")).size(), selecoes);
        }
    }
}

// The button goes with the extras: kept enabled when the bar keeps its auxiliary buttons.
TEST_F(GeracaoBoletoNativo, GerarBoletoIsEnabledWithTheExtras)
{
    for (const auto& [habilitar, auxiliares, ativo] :
        { std::tuple { true, false, true }, { false, true, true }, { false, false, false } }) {
        f->habilitarBotoes(habilitar, auxiliares);
        EXPECT_EQ(f->btnGerarBoleto.Enabled(), ativo) << habilitar << auxiliares;
        EXPECT_EQ(f->btnGerarBoleto.Enabled(), f->btnDocumentos.Enabled());
    }
}

// "Documentos" asks about the pending slips once the titles are not settled: "Sim" and no question
// (every title has its slip) generate the missing ones and show all, "Não" shows only the stored
// ones, "Cancela" shows none; the other documents follow each way. Every selected invoice is among
// the documents, an entry return too whatever the materials parameter, and the slip dialog never
// takes a return.
TEST_F(GeracaoBoletoNativo, TheDocumentsAskAboutThePendingSlips)
{
    const struct {
        const char* nome;
        int semBoleto;
        ui::Button TF_eDoc_MensagemBoleto::*botao;
        int visualizacoes;
        bool somenteGerados;
    } casos[] = {
        { "Sim", 2, &TF_eDoc_MensagemBoleto::btnSim, 1, false },
        { "Não", 2, &TF_eDoc_MensagemBoleto::btnNao, 1, true },
        { "Cancela", 2, &TF_eDoc_MensagemBoleto::btnCancela, 0, false },
        { "no question", 0, nullptr, 1, false },
    };
    notas = { { 6201, 701, 2 }, { 6202, 702, 0, QStringLiteral("A"), QStringLiteral("DE") } };
    registraVisualizacao();
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        visualizacoes.clear();
        titulosSemBoleto = c.semBoleto;
        abreRomaneio();
        if (c.botao)
            host.expectForm(QStringLiteral("TF_eDoc_MensagemBoleto"),
                [&c](ui::Form& form) { click(dynamic_cast<TF_eDoc_MensagemBoleto&>(form).*c.botao); });
        const std::size_t pallets = server.statements(QStringLiteral("PRG #4618")).size();
        click(f->btnDocumentos);
        verificaDialogos();
        ASSERT_EQ(int(visualizacoes.size()), c.visualizacoes);
        if (c.visualizacoes) {
            EXPECT_EQ(visualizacoes[0].somenteGerados, c.somenteGerados);
            EXPECT_EQ(visualizacoes[0].chave7, (std::vector<int> { 6201, 6202 }));
            EXPECT_EQ(visualizacoes[0].notaDevolucao, 0);
        }
        // The pending check reads the slips' key of the documents.
        EXPECT_TRUE(server.statements(QStringLiteral("PRG #2693"))
                        .back()
                        .text.contains(QLatin1String("C.CHAVE = 9")));
        EXPECT_EQ(server.statements(QStringLiteral("PRG #4618")).size(), pallets + 1) << "the pallet voucher";
        EXPECT_TRUE(f->btnDocumentos.Enabled());
        EXPECT_TRUE(linhasLog(ui::clRed).isEmpty());
    }
}

// A question that cannot be asked shows no slip, and a slip run that fails is told: both in red,
// and the other documents follow.
TEST_F(GeracaoBoletoNativo, TheDocumentsTellASlipFailureInRedAndGoOn)
{
    erroPendentes = QStringLiteral("ORA-20001: Títulos indisponíveis");
    const auto proprio = f->boletosDocumentos.gerar;
    registraVisualizacao();
    abreRomaneio();
    click(f->btnDocumentos);
    verificaDialogos();
    EXPECT_TRUE(visualizacoes.empty());
    EXPECT_EQ(linhasLog(ui::clRed),
        QStringList { QStringLiteral("Erro Geração de Boleto: ORA-20001: Títulos indisponíveis") });

    // The slip dialog's own run, its titles refused by the database.
    erroPendentes.clear();
    titulosSemBoleto = 0;
    f->RichProgresso.Clear();
    f->boletosDocumentos.gerar = proprio;
    server.addError(
        QStringLiteral("^SELECT T\\.\\* FROM \\("), QStringLiteral("ORA-20002: Sem acesso aos títulos"));
    const std::size_t pallets = server.statements(QStringLiteral("PRG #4618")).size();
    click(f->btnDocumentos);
    verificaDialogos();
    EXPECT_EQ(linhasLog(ui::clRed),
        QStringList { QStringLiteral("Erro Geração de Boleto: ORA-20002: Sem acesso aos títulos") });
    EXPECT_EQ(server.statements(QStringLiteral("PRG #4618")).size(), pallets + 1);
}

// The undo of a load billed on behalf of a buyer whose remittance is closed (a category asking for
// the buyer's key, the closing date, a referenced sale note) is refused; missing any of the three,
// it goes through.
TEST_F(GeracaoBoletoNativo, TheUndoIsRefusedForAClosedBuyersRemittance)
{
    const QDate fechada(2025, 6, 1);
    const struct {
        const char* nome;
        int exigeChave;
        QDate fechamento;
        int notasAdquirente;
        bool recusa;
    } casos[] = {
        { "closed", 1, fechada, 1, true },
        { "two categories asking for the key", 2, fechada, 1, true },
        { "no category asking", 0, fechada, 1, false },
        { "remittance open", 1, {}, 1, false },
        { "no referenced sale note", 1, fechada, 0, false },
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        notas = { { 6201, 701, 0, QStringLiteral("D"), QStringLiteral("A"), 970, c.exigeChave, c.fechamento,
            c.notasAdquirente } };
        abreRomaneio();
        host.expectMessage(
            QStringLiteral("Deseja desfazer o faturamento da(s) nota(s) selecionada(s)?"), ui::mrYes);
        host.expectMessage(c.recusa ? kRemessaFechada : QStringLiteral("Processamento Concluído!"), ui::mrOk);
        const std::size_t desfeitos = server.statements(QStringLiteral("PRG #2848")).size();
        click(f->btnDesfazer);
        verificaDialogos();
        EXPECT_EQ(server.statements(QStringLiteral("PRG #2848")).size(), desfeitos + (c.recusa ? 0 : 1));
        EXPECT_TRUE(f->btnDesfazer.Enabled());
    }
}

// The loads undone before the refused one stay undone, each committed; the refusal starts nothing.
TEST_F(GeracaoBoletoNativo, TheOrdersUndoneBeforeTheRefusedLoadStayUndone)
{
    notas = { { 6201, 701, 0, QStringLiteral("D"), QStringLiteral("A"), 970 },
        { 6202, 702, 0, QStringLiteral("D"), QStringLiteral("A"), 971, 1, QDate(2025, 6, 1), 1 },
        { 6203, 703, 0, QStringLiteral("D"), QStringLiteral("A"), 972 } };
    abreRomaneio();
    host.expectMessage(
        QStringLiteral("Deseja desfazer o faturamento da(s) nota(s) selecionada(s)?"), ui::mrYes);
    host.expectMessage(kRemessaFechada, ui::mrOk);
    click(f->btnDesfazer);
    verificaDialogos();
    const auto desfeitos = server.statements(QStringLiteral("PRG #2848"));
    ASSERT_EQ(desfeitos.size(), 1u);
    EXPECT_NE(desfeitos[0].line().indexOf(QLatin1String("SEQ_ROMANEIO=Float 970")), -1);
    int inicios = 0, commits = 0, rollbacks = 0;
    for (const LogEntry& e : server.log()) {
        inicios += e.kind == LogEntry::Kind::StartTransaction;
        commits += e.kind == LogEntry::Kind::Commit;
        rollbacks += e.kind == LogEntry::Kind::Rollback;
    }
    EXPECT_EQ(inicios, 1);
    EXPECT_EQ(commits, 1);
    EXPECT_EQ(rollbacks, 0);
    EXPECT_TRUE(f->btnEnvia.Enabled());
}

// The purchase-order tab through the NF-e component, listing the settlement's reversed invoices
// beside the others.
TEST_F(GeracaoBoletoNativo, ThePurchaseOrderTabListsTheReversedSettlementInvoices)
{
    ordemCompra = { { QStringLiteral("E"), 6301, 801 }, { QStringLiteral("E"), 6302, 802 },
        { QStringLiteral("S"), 6303, 803 } };
    fiscal.expect("NFe.StatusDoServico")
        .reply(fiscal.replies().statusService(fiscal::DocumentKind::Nfe, 107));
    host.expectForm(QStringLiteral("TF_eDoc_Nativo"), [this](ui::Form&) {
        EXPECT_EQ(f->PageControl1.ActivePage(), &f->TabSheetOrdemCompra);
        EXPECT_EQ(f->Q_OrdemCompra.RecordCount(), 3);
        EXPECT_EQ(f->comboModo.ItemIndex(), 0);
        EXPECT_EQ(f->lblAmbiente.Caption(), QStringLiteral("Homologação"));
        EXPECT_EQ(f->lblSefaz.Caption(), QStringLiteral("Serviço em operação"));
        EXPECT_FALSE(f->lblInfoDataCertificado.Caption().isEmpty());
        f->SetModalResult(ui::mrCancel);
    });
    f->gerenciarOrdemCompra(88);
    verificaDialogos();
    fiscal.verifyConsumed();
    const LogEntry lista = server.statements(QStringLiteral("PRG #2847")).back();
    EXPECT_EQ(lista.text.count(QLatin1String("NORVA_PEC.ACERTO_NOTAS_ESTORNADAS ANE")), 2);
    for (const char* fonte : { "NF.SEQUENCIAL_NOTA = ANE.SEQUENCIAL_NOTA_ENTRADA AND NF.TIPO_DOCUMENTO = 0",
             "NF.SEQUENCIAL_NOTA = ANE.SEQUENCIAL_NOTA_SAIDA AND NF.TIPO_DOCUMENTO = 1" })
        EXPECT_TRUE(lista.text.contains(QLatin1String(fonte))) << fonte;
    EXPECT_EQ(lista.text.count(QLatin1String("A.ID_ORDEM_COMPRA_GADO = :ID_ORDEM_COMPRA_GADO")), 8);
    EXPECT_NE(lista.line().indexOf(QLatin1String("ID_ORDEM_COMPRA_GADO=Integer 88")), -1);
    EXPECT_TRUE(lista.text.endsWith(QLatin1String(") ORDER BY TIPO, ID_NOTA_FISCAL")));
    EXPECT_TRUE(server.statements(QStringLiteral("EDOC_HOST")).size() >= 1);
}

} // namespace
