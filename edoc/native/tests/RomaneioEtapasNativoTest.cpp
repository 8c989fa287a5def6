// The in-process load tab's steps: undoing a billing with its retained-ICMS-ST control and webhook
// post, the trips handed to monitoring and traceability, the commitment term.

#include <optional>

#include "edoc/native/tests/CenarioAbasNativo.h"
#include "edoc/server/DialogosDocumentos.h"
#include "platform/core/ModuleError.h"
#include "platform/ui/ScriptedHost.h"

namespace {

using namespace abas_nativo;

const QString kConfirmaNotas = QStringLiteral("Deseja desfazer o faturamento da(s) nota(s) selecionada(s)?");
const QString kConcluido = QStringLiteral("Processamento Concluído!");

// A load's invoice as the load list and the selection give it.
struct Nota {
    int id;
    int numero;
    int romaneio;
    int notaSaida;
    int pedido;
    QString situacao = QStringLiteral("D");
    QString reentrega = QStringLiteral("Não");
};

// Load 950 of company 3 on the load tab, its invoices in typing; the retained-ICMS-ST control and
// the incoming items as tables of the scripted server, so that a rollback restores them.
class EtapasRomaneio : public ::testing::Test, public CenarioAbasNativo {
protected:
    ui::ScriptedHost host;
    std::vector<Nota> notas { { 7701, 771, 950, 7101, 42 }, { 7702, 772, 950, 7102, 43 },
        { 7703, 773, 950, 7103, 44 } };
    int itensContaEntrada = 0; // order items booked on an entry product account
    bool recursoWebhook = true;
    QString erroExclusao; // the removal of the control rows fails with this text
    // The loads of the selection as the trip statements give them, and those traced.
    struct Viagem {
        int romaneio;
        QString status = QStringLiteral("P");
        int pendentes = 0; // invoices in "G" or without a situation
        int aprovadas = 0; // invoices in "I"
    };
    std::vector<Viagem> viagens;
    std::vector<int> rastreados;
    // What the services were asked, and what they answer per load (a result code; none: a failure).
    QStringList chamadas;
    std::map<int, std::optional<int>> resultado;
    QVariant modeloTermo = 9.0;
    std::vector<std::pair<double, QVariantMap>> termos;

    EtapasRomaneio()
    {
        host.onFailure = [](const QString& m) { ADD_FAILURE() << m.toStdString(); };
        colunasRomaneio = { { "SEL", FieldType::Integer }, { "NUMERO_DOCUMENTO", FieldType::Integer },
            { "SEQUENCIAL_ROMANEIO", FieldType::Integer }, { "ID_NOTA_FISCAL", FieldType::Integer },
            { "SITUACAO", FieldType::String }, { "CODIGO_EMPRESA", FieldType::Float },
            { "REENTREGA", FieldType::String }, { "SEQUENCIAL_PEDIDO", FieldType::Float },
            { "SEQUENCIAL_NOTA_SAIDA", FieldType::Float }, { "QTDE_REENTREGA", FieldType::Integer },
            { "EXIGIR_CHAVE_ADIQUIRENTE_ROMAN", FieldType::Integer },
            { "DATA_FECHAMENTO_REMESSA", FieldType::DateTime },
            { "NOTA_REMESSA_REFERENCIADA", FieldType::Integer } };
        server.addTable({ QStringLiteral("CONTROLE"),
            { { "ID_CONTROLE_ICMSST_RETIDO", FieldType::Float },
                { "SEQUENCIAL_NOTA_ENTRADA", FieldType::Float }, { "CODIGO_MATERIAL", FieldType::Float },
                { "SEQUENCIAL_NOTA_SAIDA", FieldType::Float }, { "UNIDADES_UTILIZADAS", FieldType::Float },
                { "UNIDADES_DISPONIVEIS", FieldType::Float } } });
        server.addTable({ QStringLiteral("ITEM_ENTRADA"),
            { { "SEQUENCIAL_NOTA_ENTRADA", FieldType::Float }, { "CODIGO_MATERIAL", FieldType::Float },
                { "QUANTIDADE", FieldType::Float } } });
        selecao();
        desfazer();
        webhook();
        integracoes();
        termo();
    }
    ~EtapasRomaneio() override { RegistraDialogosDocumentos({}); }

    // The red lines and the lines of the result of each load, as the log panel shows them.
    QStringList log(ui::TColor cor) const
    {
        QStringList r;
        for (int i = 0; i < f->RichProgresso.LineCount(); ++i)
            if (f->RichProgresso.LineColor(i) == cor && !f->RichProgresso.Line(i).trimmed().isEmpty())
                r << f->RichProgresso.Line(i);
        return r;
    }

    void abreRomaneio()
    {
        linhasRomaneio.clear();
        for (const Nota& n : notas)
            linhasRomaneio.push_back({ 0, n.numero, n.romaneio, n.id, n.situacao, 3.0, n.reentrega,
                double(n.pedido), double(n.notaSaida), 0, 0, QVariant(), 0 });
        for (ui::TabSheet* a : { &f->TabSheetNFe, &f->TabSheetCTe, &f->TabSheetOrdemCompra,
                 &f->TabSheetViagem, &f->TabSheetDFe, &f->TabSheetMDFe, &f->TabSheetNFSe })
            a->SetTabVisible(false);
        f->TabSheetRomaneio.SetTabVisible(true);
        f->PageControl1.SetActivePage(&f->TabSheetRomaneio);
        f->Q_Romaneio.Close();
        f->Q_Romaneio.Open();
    }

    void marca(std::set<int> ids)
    {
        db::Query& q = f->Q_Romaneio;
        for (q.First(); !q.Eof(); q.Next()) {
            q.Edit();
            q.FieldByName(QStringLiteral("SEL"))
                ->SetAsInteger(ids.count(q.FieldByName(QStringLiteral("ID_NOTA_FISCAL"))->AsInteger()));
            q.Post();
        }
    }

    void controle(int id, int entrada, int saida, double usadas)
    {
        server.table(QStringLiteral("CONTROLE"))
            .insert({ double(id), double(entrada), 880.0, double(saida), usadas, 0.0 });
    }

    // The control rows left, as "id:invoice:available".
    QStringList controles()
    {
        const db::scripted::Table& t = server.table(QStringLiteral("CONTROLE"));
        QStringList r;
        for (int i = 0; i < t.rowCount(); ++i)
            r << QStringLiteral("%1:%2:%3")
                     .arg(t.value(i, QStringLiteral("ID_CONTROLE_ICMSST_RETIDO")).toInt())
                     .arg(t.value(i, QStringLiteral("SEQUENCIAL_NOTA_SAIDA")).toInt())
                     .arg(t.value(i, QStringLiteral("UNIDADES_DISPONIVEIS")).toDouble());
        return r;
    }

    // The undo's statements and transaction events, in order.
    QStringList desfeito() const
    {
        static const QRegularExpression prg(QStringLiteral("PRG #(2848|2851|2197)\\*"));
        QStringList r;
        for (const QString& l : server.transcript())
            if (l == u"START TRANSACTION" || l.startsWith(QLatin1String("COMMIT")) || l == u"ROLLBACK")
                r << l;
            else if (const auto m = prg.match(l); m.hasMatch())
                r << m.captured(1);
        return r;
    }

    // The clerk's undo of the ticked invoices, confirmed; the error it ends with, if any (none: it
    // ends with its message).
    QString desfazFaturamento(std::set<int> marcados, bool conclui)
    {
        abreRomaneio();
        marca(marcados);
        server.clearLog();
        host.expectMessage(kConfirmaNotas, ui::mrYes, ui::mtConfirmation);
        if (conclui)
            host.expectMessage(kConcluido, ui::mrOk, ui::mtInformation);
        QString erro;
        try {
            f->btnDesfazerClick(&f->btnDesfazer);
        } catch (const core::ModuleError& e) {
            erro = e.text();
        } catch (const std::exception& e) {
            erro = QString::fromUtf8(e.what());
        }
        EXPECT_TRUE(host.pending().isEmpty()) << host.pending().join(u'\n').toStdString();
        return erro;
    }

private:
    void selecao()
    {
        server.addHandler("PRG #2105\\*", [this](db::scripted::Call&) {
            const std::vector<int> ids = chave(1);
            Linhas r;
            for (const Nota& n : notas)
                if (std::count(ids.begin(), ids.end(), n.id))
                    r.push_back({ n.id, n.situacao, n.reentrega, 0, n.numero, 3.0 });
            return Answer::result(
                { { "ID_NOTA_FISCAL", FieldType::Integer }, { "SITUACAO", FieldType::String },
                    { "REENTREGA", FieldType::String }, { "CTE_IMPORTADO_TERCEIRO", FieldType::Integer },
                    { "NUMERO_DOCUMENTO", FieldType::Integer }, { "CODIGO_EMPRESA", FieldType::Float } },
                r);
        });
    }

    void desfazer()
    {
        server.addAffected("PRG #2848\\*", 1);
        server.addHandler("PRG #2855\\*", [this](db::scripted::Call& c) {
            return server.table(QStringLiteral("CONTROLE"))
                .select(QStringLiteral("SEQUENCIAL_NOTA_SAIDA"), c.value(QStringLiteral("P_NOTA_SAIDA")));
        });
        server.addHandler("PRG #2849\\*", [this](db::scripted::Call& c) {
            return server.table(QStringLiteral("CONTROLE"))
                .select(QStringLiteral("SEQUENCIAL_NOTA_SAIDA"),
                    c.value(QStringLiteral("SEQUENCIAL_NOTA_SAIDA")),
                    { QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"), QStringLiteral("CODIGO_MATERIAL"),
                        QStringLiteral("ID_CONTROLE_ICMSST_RETIDO") });
        });
        // The other invoices' rows of the incoming item, with what the item has left once they are
        // counted, as the database's analytic sum gives it on each row.
        server.addHandler("PRG #2850\\*", [this](db::scripted::Call& c) {
            const double entrada = c.value(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA")).toDouble();
            const double material = c.value(QStringLiteral("CODIGO_MATERIAL")).toDouble();
            const double saida = c.value(QStringLiteral("SEQUENCIAL_NOTA_SAIDA")).toDouble();
            const db::scripted::Table& t = server.table(QStringLiteral("CONTROLE"));
            const db::scripted::Table& itens = server.table(QStringLiteral("ITEM_ENTRADA"));
            double quantidade = 0;
            for (int i = 0; i < itens.rowCount(); ++i)
                if (itens.value(i, QStringLiteral("SEQUENCIAL_NOTA_ENTRADA")).toDouble() == entrada)
                    quantidade = itens.value(i, QStringLiteral("QUANTIDADE")).toDouble();
            std::vector<int> outras;
            double usadas = 0;
            for (int i = 0; i < t.rowCount(); ++i)
                if (t.value(i, QStringLiteral("SEQUENCIAL_NOTA_ENTRADA")).toDouble() == entrada
                    && t.value(i, QStringLiteral("CODIGO_MATERIAL")).toDouble() == material
                    && t.value(i, QStringLiteral("SEQUENCIAL_NOTA_SAIDA")).toDouble() != saida) {
                    outras.push_back(i);
                    usadas += t.value(i, QStringLiteral("UNIDADES_UTILIZADAS")).toDouble();
                }
            Linhas r;
            for (const int i : outras)
                r.push_back({ t.value(i, QStringLiteral("ID_CONTROLE_ICMSST_RETIDO")),
                    QString::number(quantidade - usadas) });
            return Answer::result(
                { { "ID_CONTROLE_ICMSST_RETIDO", FieldType::Float }, { "DISPONIVEL", FieldType::BCD } }, r);
        });
        server.addHandler("PRG #2851\\*", [this](db::scripted::Call& c) {
            return Answer::affected(
                server.table(QStringLiteral("CONTROLE"))
                    .update(QStringLiteral("ID_CONTROLE_ICMSST_RETIDO"),
                        c.value(QStringLiteral("ID_CONTROLE_ICMSST_RETIDO")),
                        { { QStringLiteral("UNIDADES_DISPONIVEIS"),
                            c.value(QStringLiteral("UNIDADES_DISPONIVEIS")).toDouble() } }));
        });
        server.addHandler("PRG #2197\\*", [this](db::scripted::Call& c) {
            if (!erroExclusao.isEmpty())
                return Answer::failure(erroExclusao);
            return Answer::affected(server.table(QStringLiteral("CONTROLE"))
                                        .remove(QStringLiteral("SEQUENCIAL_NOTA_SAIDA"),
                                            c.value(QStringLiteral("SEQUENCIAL_NOTA_SAIDA"))));
        });
    }

    void integracoes()
    {
        server.addHandler("PRG #3081\\*", [this](db::scripted::Call&) {
            Linhas r;
            for (const Viagem& v : viagens)
                r.push_back({ 1, v.romaneio, 0, v.pendentes, v.aprovadas, v.status, 7000 + v.romaneio });
            return Answer::result({ { "UTILIZA_SISTEMA_MONITORAMENTO", FieldType::Integer },
                                      { "SEQUENCIAL_ROMANEIO", FieldType::Float },
                                      { "POSSUI_ROMANEIO_TRANSBORDO", FieldType::Integer },
                                      { "POSSUI_NOTA_PENDENTES", FieldType::Integer },
                                      { "POSSUI_NOTA_APROVADAS", FieldType::Integer },
                                      { "STATUS_MONITORAMENTO", FieldType::String },
                                      { "PROTOCOLO_ENVIO_MONI", FieldType::Integer } },
                r);
        });
        server.addHandler("PRG #3083\\*", [this](db::scripted::Call&) {
            Linhas r;
            for (const int romaneio : rastreados)
                r.push_back({ romaneio });
            return Answer::result({ { "SEQUENCIAL_ROMANEIO", FieldType::Float } }, r);
        });
        const auto responde = [this](int romaneio, qint32& protocolo, QString& mensagem) {
            const std::optional<int> codigo = resultado[romaneio];
            if (!codigo)
                throw core::ModuleError(QStringLiteral("Servidor de monitoramento indisponível"));
            protocolo = *codigo;
            mensagem = QStringLiteral("Viagem %1 código %2").arg(romaneio).arg(*codigo);
        };
        TServicosEnvioNFe& s = f->integracoes.servicos;
        s.enviaViagem
            = [this, responde](double empresa, double romaneio, qint32& protocolo, QString& mensagem) {
                  chamadas << QStringLiteral("envio %1 empresa %2").arg(romaneio).arg(empresa);
                  responde(int(romaneio), protocolo, mensagem);
              };
        s.cancelaViagem = [this, responde](qint32 idViagem, const QString& romaneio, double,
                              qint32& protocolo, QString& mensagem) {
            chamadas << QStringLiteral("cancela %1 protocolo %2").arg(romaneio).arg(idViagem);
            responde(romaneio.toInt(), protocolo, mensagem);
        };
        s.safeTrace = [this](double empresa, double romaneio) {
            chamadas << QStringLiteral("rastreio %1 empresa %2").arg(romaneio).arg(empresa);
            if (!resultado[int(romaneio)])
                throw core::ModuleError(QStringLiteral("Leitor recusou o romaneio"));
        };
    }

    void termo()
    {
        server.addHandler("PRG #4619\\*", [this](db::scripted::Call&) {
            return Answer::result(
                { { "ID_DOCUMENTO_TERMO_COMPROMISSO", FieldType::Float } }, Linhas { { modeloTermo } });
        });
        // The distinct loads of the notes under key 1.
        server.addHandler("PRG #4620\\*", [this](db::scripted::Call&) {
            const std::vector<int> ids = chave(1);
            std::set<int> romaneios;
            for (const Nota& n : notas)
                if (std::count(ids.begin(), ids.end(), n.id))
                    romaneios.insert(n.romaneio);
            Linhas r;
            for (const int romaneio : romaneios)
                r.push_back({ romaneio });
            return Answer::result({ { "SEQUENCIAL_ROMANEIO", FieldType::Float } }, r);
        });
        TDialogosDocumentos dialogos;
        dialogos.imprimeDocumento = [this](double modelo, const QVariantMap& parametros) {
            termos.emplace_back(modelo, parametros);
        };
        RegistraDialogosDocumentos(std::move(dialogos));
    }

    // The order items on an entry account and the webhook resource of the integration catalogue.
    void webhook()
    {
        server.addHandler("PRG #2852\\*", [this](db::scripted::Call&) {
            return Answer::result({ { "QTD", FieldType::Integer } }, Linhas { { itensContaEntrada } });
        });
        server.addHandler("^select 1 from norva_mat\\.integracao_api api", [this](db::scripted::Call&) {
            Linhas r;
            if (recursoWebhook)
                r.push_back({ 1 });
            return Answer::result({ { "X", FieldType::Integer } }, r);
        });
    }
};

// The invoice whose units come back: the other invoices of the same incoming item get, on their
// first control row, what the item has left once their units are counted; with no other invoice
// nothing is updated. Either way the invoice's rows go, all in the order's one transaction.
TEST_F(EtapasRomaneio, TheUndoGivesTheUnitsBackToTheOtherInvoicesFirstRowAndRemovesItsOwn)
{
    const struct {
        const char* nome;
        bool outras;
        QStringList restam;
        QStringList passos;
    } casos[] = {
        { "the item shared by three invoices", true, { "302:7102:40", "303:7103:0" },
            { "START TRANSACTION", "2848", "2851", "2197", "COMMIT" } },
        { "no other invoice of the item", false, {}, { "START TRANSACTION", "2848", "2197", "COMMIT" } },
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        server.table(QStringLiteral("CONTROLE")).rows().clear();
        server.table(QStringLiteral("ITEM_ENTRADA")).rows().clear();
        server.table(QStringLiteral("ITEM_ENTRADA")).insert({ 4401.0, 880.0, 100.0 });
        // 7101 used 40 of the item's 100 units, and the two others the rest.
        controle(301, 4401, 7101, 40);
        if (c.outras) {
            controle(302, 4401, 7102, 35);
            controle(303, 4401, 7103, 25);
        }
        EXPECT_EQ(desfazFaturamento({ 7701 }, true), QString());
        EXPECT_EQ(desfeito(), c.passos);
        EXPECT_EQ(controles(), c.restam);
    }
}

// A failure after the recomputation (the removal of the rows) rolls the recomputation back with the
// order's undo: the other invoice's row keeps what it had.
TEST_F(EtapasRomaneio, AFailureAfterTheRecomputationRollsItBackToo)
{
    server.table(QStringLiteral("ITEM_ENTRADA")).insert({ 4401.0, 880.0, 100.0 });
    controle(301, 4401, 7101, 60);
    controle(302, 4401, 7102, 40);
    erroExclusao = QStringLiteral("ORA-02292: restrição de integridade violada");
    EXPECT_TRUE(desfazFaturamento({ 7701 }, false).contains(erroExclusao));
    EXPECT_EQ(desfeito(), QStringList({ "START TRANSACTION", "2848", "2851", "2197", "ROLLBACK" }));
    EXPECT_EQ(controles(), QStringList({ "301:7101:0", "302:7102:0" }));
    EXPECT_TRUE(f->btnEnvia.Enabled()) << "the bar given back";
}

// The webhook post of a load with order items on an entry account: without the catalogue's resource
// nothing is posted and the undo goes on in its one transaction.
TEST_F(EtapasRomaneio, WithoutTheWebhookResourceTheUndoGoesOnWithoutAPost)
{
    itensContaEntrada = 1;
    recursoWebhook = false;
    EXPECT_EQ(desfazFaturamento({ 7701 }, true), QString());
    EXPECT_EQ(desfeito(), QStringList({ "START TRANSACTION", "2848", "COMMIT" }));
    EXPECT_TRUE(server.statements("INTEGRACAO_LOG").empty());
}

// "Monitoramento" after its question sends the trip of each load of the ticked invoices whose status
// is "P" and that has no invoice still pending: a load already sent ("A") or with an invoice in "G"
// is left alone; a result code not above 0 is a red "Erro:", a failure a red line of its own load.
TEST_F(EtapasRomaneio, TheMonitoringButtonSendsOnlyPendingLoadsWithoutPendingInvoices)
{
    viagens = { { 950, QStringLiteral("A") }, { 951, QStringLiteral("P"), 1 }, { 952 }, { 953 }, { 954 } };
    resultado = { { 952, 0 }, { 953, std::nullopt }, { 954, 31 } };
    abreRomaneio();
    marca({ 7701 });
    f->BtnMonitoramento.SetVisible(true);
    f->BtnMonitoramento.SetEnabled(true);
    host.expectMessage(
        QStringLiteral("Confirma o envio do XML Viagem para Monitoramento?"), ui::mrYes, ui::mtConfirmation);
    f->BtnMonitoramentoClick(&f->BtnMonitoramento);
    EXPECT_TRUE(host.pending().isEmpty()) << host.pending().join(u'\n').toStdString();
    EXPECT_EQ(chamadas, QStringList({ "envio 952 empresa 3", "envio 953 empresa 3", "envio 954 empresa 3" }));
    EXPECT_EQ(log(ui::clRed),
        QStringList({ "Erro: Viagem 952 código 0",
            "Falha ao enviar o XML da Viagem Monitoramento do Romaneio: 953. Erro: Servidor de monitoramento "
            "indisponível" }));
    EXPECT_EQ(log(ui::clGreen), QStringList({ "Envio do XML Concluído!", "Viagem 954 código 31" }));

    // Answered "Não", nothing goes.
    chamadas.clear();
    host.expectMessage(
        QStringLiteral("Confirma o envio do XML Viagem para Monitoramento?"), ui::mrNo, ui::mtConfirmation);
    f->BtnMonitoramentoClick(&f->BtnMonitoramento);
    EXPECT_TRUE(chamadas.isEmpty());
}

// After a cancellation: the trip integration of each sent load ("A" or "M") with no invoice pending
// nor authorised is cancelled with the load's protocol; a result code 0 is red, and a failure is
// told as a failed cancellation.
TEST_F(EtapasRomaneio, TheTripIntegrationIsCancelledOnlyForSentLoadsWithoutLiveInvoices)
{
    viagens
        = { { 950, QStringLiteral("A") }, { 951, QStringLiteral("M"), 0, 1 }, { 952, QStringLiteral("A"), 1 },
              { 953, QStringLiteral("P") }, { 954, QStringLiteral("M") }, { 955, QStringLiteral("A") } };
    resultado = { { 950, 0 }, { 954, std::nullopt }, { 955, 12 } };
    abreRomaneio();
    marca({ 7701 });
    f->selecionarNFe();
    f->cancelaIntegracaoViagemRomaneios();
    EXPECT_EQ(chamadas,
        QStringList(
            { "cancela 950 protocolo 7950", "cancela 954 protocolo 7954", "cancela 955 protocolo 7955" }));
    EXPECT_EQ(log(ui::clRed),
        QStringList({ "Erro: Viagem 950 código 0",
            "Falha ao cancelar a Integração da Viagem Monitoramento do Romaneio: 954. Erro: Servidor de "
            "monitoramento indisponível" }));
    EXPECT_EQ(log(ui::clGreen),
        QStringList({ "Integração Viagem Cancelada! Viagem 955 código 12", "Viagem 955 código 12" }));
}

// A load the traceability service refuses is a red line, and the next load is still sent.
TEST_F(EtapasRomaneio, ATraceabilityFailureIsRedAndTheNextLoadIsSent)
{
    rastreados = { 950, 951 };
    resultado = { { 950, std::nullopt }, { 951, 1 } };
    abreRomaneio();
    marca({ 7701 });
    f->selecionarNFe();
    f->enviaSafeTraceRomaneios();
    EXPECT_EQ(chamadas, QStringList({ "rastreio 950 empresa 3", "rastreio 951 empresa 3" }));
    EXPECT_EQ(log(ui::clRed),
        QStringList(
            { "Falha ao enviar o XML da Safe Trace do Romaneio: 950. Erro: Leitor recusou o romaneio" }));
    EXPECT_EQ(log(ui::clGreen), QStringList({ "Envio do XML Concluído!" }));
}

// Three ticked notes of one load print the template once with that load; without the template's
// parameter the clerk is told and nothing prints.
TEST_F(EtapasRomaneio, TheCommitmentTermPrintsEachLoadOnceAndNeedsItsTemplate)
{
    abreRomaneio();
    marca({ 7701, 7702, 7703 });
    ui::person::click(f->btnTermoCompromisso);
    ASSERT_EQ(termos.size(), 1u);
    EXPECT_EQ(termos[0].first, 9.0);
    EXPECT_EQ(
        termos[0].second, QVariantMap({ { QStringLiteral("SEQUENCIAL_ROMANEIO"), QStringLiteral("950") } }));
    EXPECT_EQ(chave(1), std::vector<int>({ 7701, 7702, 7703 }));

    termos.clear();
    modeloTermo = QVariant();
    host.expectMessage(
        QStringLiteral("É necessário parametrizar o documento referente ao Termo de Compromisso "
                       "nos Parâmetros Comerciais aba Faturamento. Verifique!"),
        ui::mrOk, ui::mtWarning);
    ui::person::click(f->btnTermoCompromisso);
    EXPECT_TRUE(host.pending().isEmpty()) << host.pending().join(u'\n').toStdString();
    EXPECT_TRUE(termos.empty());
}

} // namespace
