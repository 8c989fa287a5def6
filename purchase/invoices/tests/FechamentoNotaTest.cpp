// Closing and reopening an incoming invoice from its detail form over a scripted database and
// scripted fiscal components: the refusals, the divergence classification, the settlement of
// warnings, the tax authority's check and the one transaction of the whole close.

#include <functional>
#include <memory>
#include <optional>

#include <QFile>
#include <QTemporaryDir>

#include "edoc/support/ComponentesEdoc.h"
#include "frame/U_NORVA.h"
#include "framework/DialogosGlobais.h"
#include "framework/U_Login_Confirmacao.h"
#include "platform/core/ScopedValue.h"
#include "platform/db/Field.h"
#include "platform/fiscal/Replies.h"
#include "platform/fiscal/Scripted.h"
#include "platform/ui/Person.h"
#include "purchase/invoices/detail/U_Nota_Entrada_Detalhe_Novo.h"
#include "purchase/invoices/list/U_Nota_Entrada_Novo.h"
#include "purchase/invoices/subforms/U_Consulta_Divergencia_Baixar.h"
#include "purchase/invoices/subforms/U_Consulta_Divergencia_Detalhe_Novo.h"
#include "purchase/invoices/tests/ListaNotas.h"
#include "testing/invoices/ServidorDetalheNota.h"

#include <gtest/gtest.h>

namespace {

using namespace notas_teste;
using db::FieldType;
using db::scripted::Answer;
using db::scripted::Call;
using db::scripted::LogEntry;
using db::scripted::Row;

// Replies, expected queries and message prefixes in the authority tests are all built from this
// one value, so changing it changes them together. Its leading 43 is the code the scripted state
// lookup returns for RS.
const QString kChave = QStringLiteral("43240511222333000181550010000015011000015013");
// The company's number differs from 11222333000181, the one the replies carry, only in its last
// digits. An expectation on this value therefore fails if the query or the event is sent with the
// other number.
const QString kCnpjEmpresa = QStringLiteral("11222333000343");

// One invoice open (1) and one closed (2), the detail form's server and the fiscal components; a
// table of cases takes a fresh one per case.
class CenarioFechamento {
public:
    // The members are already built when this body runs, so it can fill the database and rely on
    // the redirected settings folder. What it sets up is a scenario in which both closing invoice
    // 1 and reopening invoice 2 succeed; each test then changes just the condition it studies.
    CenarioFechamento()
    {
        // A dialog that goes against the script becomes a non-fatal test failure, so the test runs
        // on and can report its other checks too.
        host.onFailure = [](const QString& failure) { ADD_FAILURE() << failure.toStdString(); };
        // The note number is 1500 plus the sequence, so invoice 1 appears in messages as 1501.
        // VALOR_RESSARCIMENTO starts at 15, not 0, so that a test can tell a value that was reset
        // from one that was never touched.
        for (double seq : { 1.0, 2.0 })
            db.adiciona({ { "SEQUENCIAL_NOTA_ENTRADA", seq }, { "CODIGO_EMPRESA", 3.0 },
                { "NOTA_ENTRADA", 1500 + seq }, { "SERIE", QStringLiteral("1") },
                { "ESPECIE", QStringLiteral("NFE") },
                { "SITUACAO", seq == 1 ? QStringLiteral("A") : QStringLiteral("F") },
                { "SITUACAO_NOTA", seq == 1 ? QStringLiteral("A") : QStringLiteral("F") },
                { "DESCRICAO_SITUACAO", seq == 1 ? QStringLiteral("Aberta") : QStringLiteral("FECHADA") },
                { "DATA_ENTRADA", QDateTime(QDate(2024, 5, 8), QTime(0, 0)) },
                { "DATA_EMISSAO", QDateTime(QDate(2024, 5, 7), QTime(0, 0)) }, { "CODIGO_FORNECEDOR", 501.0 },
                { "NOME_CLIENTE_FORNECEDOR", QStringLiteral("AGROPECUÁRIA BOA VISTA") },
                { "CODIGO_MODELO_DOCUMENTO", QStringLiteral("55") }, { "VALOR_TOTAL", 1200.0 },
                { "TOTAL_PRODUTOS", 1200.0 }, { "DEVOLUCAO", 0.0 }, { "IMPRIME_NOTA", 0.0 },
                { "IMPORTADA", 0.0 }, { "EH_FRETE", 0.0 }, { "ORIGEM", QStringLiteral("M") },
                { "SEQUENCIAL_CATEGORIA_ENTRADA", 10.0 },
                { "NOME_CATEGORIA", QStringLiteral("COMPRA DE INSUMOS") }, { "VALOR_RESSARCIMENTO", 15.0 },
                { "TIPO_DOCUMENTOS_RELACIONADOS", QStringLiteral("NE") }, { "RATEIO_MANUAL", 0.0 } });
        db.detalhe.configuracao.insert(QStringLiteral("ATIVA_LOG_AUDITORIA"), 0.0);
        // Column definitions with no rows: this query and the next one run normally and find
        // nothing, so neither gets in the way of a close or a reopening.
        db.server.addResult(QStringLiteral("^SELECT /\\*PRG #1753\\*/ DISTINCT I\\.ID_INVENTARIO"),
            { { "ID_INVENTARIO", FieldType::Float } }, {});
        db.server.addResult(QStringLiteral("^select 1 from norva_mat\\.integracao_api api"),
            { { "EXISTE", FieldType::Float } }, {});
        instalaSefaz();
        // The components take the company's settings only where their settings files exist.
        for (const char* arquivo : { "nfeConfig.ini", "cteConfig.ini" }) {
            // Empty files are enough, as only their presence counts. They go in the temporary
            // folder that pastaComponentes has already put in place of the configured one, and
            // each is closed when f leaves the loop body.
            QFile f(pasta.filePath(QString::fromLatin1(arquivo)));
            f.open(QIODevice::WriteOnly);
        }
    }

    ~CenarioFechamento()
    {
        // The list and its forms go first, while the host and database they use still exist. Only
        // then is the script checked, so a dialog met during the teardown still counts as shown.
        lista.reset();
        // A dialog that was expected but never appeared fails the test here. This is why the tests
        // can register a message without checking afterwards that it was shown.
        EXPECT_TRUE(host.pending().isEmpty()) << host.pending().join(QLatin1Char('\n')).toStdString();
    }

    // What the tax authority's step reads: the company's component settings, the queue and the
    // manifestation history, the state's time zone and the server's clock in UTC.
    void instalaSefaz()
    {
        // The row carries kCnpjEmpresa as the company's number; the tests then require that same
        // number in the query by key and in the confirmation event.
        db.server.addResult(
            QStringLiteral("FROM NORVA_NFE.PARAMETROS P, NORVA_FIS.EMPRESA E, NORVA_MAT.ESTADO ES"),
            { { "UF", FieldType::String }, { "CNPJ", FieldType::String },
                { "CaminhoCertificado", FieldType::String }, { "SenhaCertificado", FieldType::String },
                { "MENSAGEIRO", FieldType::String }, { "ARQUIVO_LOGO", FieldType::String } },
            { { QStringLiteral("RS"), kCnpjEmpresa, QStringLiteral("/srv/cert.pfx"), QStringLiteral("c3rt"),
                QStringLiteral("N"), QVariant() } });
        db.detalhe.consultas.insert(
            QStringLiteral("norva_mat.estado|codigo_orgao_sefaz"), QStringLiteral("43"));
        db.detalhe.consultas.insert(QStringLiteral("norva_mat.estado|uf"), QStringLiteral("RS"));
        // A handler is used instead of a fixed result because naFila is read when the query runs.
        // A test can therefore take the document out of the queue after the constructor has
        // finished.
        db.server.addHandler(
            QStringLiteral("FROM norva_fis\\.mde_consultaretorno WHERE chave = :chave"), [this](Call&) {
                std::vector<Row> linhas;
                if (naFila)
                    linhas.push_back({ 77.0, QStringLiteral("AUTORIZADA") });
                return Answer::result(
                    { { "ID_MDECONSULTARETORNO", FieldType::Float }, { "SITUACAO_NFE", FieldType::String } },
                    linhas);
            });
        db.server.addAffected(QStringLiteral("^UPDATE /\\*PRG #1753\\*/ norva_fis\\.mde_consultaretorno"), 1);
        // As with the queue, jaConfirmada is read at query time: one row means the confirmation is
        // already in the history, no row means it has yet to be sent.
        db.server.addHandler(
            QStringLiteral("FROM norva_nfe\\.historico_manifesto WHERE evento = 1"), [this](Call&) {
                std::vector<Row> linhas;
                if (jaConfirmada)
                    linhas.push_back({ 1.0 });
                return Answer::result({ { "EXISTE", FieldType::Float } }, linhas);
            });
        db.server.addAffected(QStringLiteral("INSERT INTO norva_nfe\\.historico_manifesto"), 1);
        db.server.addResult(QStringLiteral("^SELECT FUSO_HORARIO FROM NORVA_MAT\\.ESTADO"),
            { { "FUSO_HORARIO", FieldType::String } }, { { QStringLiteral("-03:00") } });
        db.server.addResult(QStringLiteral("SYS_EXTRACT_UTC\\(SYSTIMESTAMP\\)"),
            { { "DATA_HORA_UTC", FieldType::String } }, { { QStringLiteral("2024-05-10T12:10:05") } });
    }

    // Turns on the authority check, which the constructor leaves unset, and gives invoice 1 the
    // key and the kind of document to be checked. The tests call it before the form opens, so the
    // form loads the row with the key in it.
    void validaSefaz(const char* especie = "NFE")
    {
        db.detalhe.configuracao.insert(QStringLiteral("VALIDA_SITUACAO_NE_FECHAMENTO"), 1.0);
        db.notas().update(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"), 1.0,
            { { "CHAVE_ACESSO_NFE", kChave }, { "ESPECIE", QString::fromLatin1(especie) } });
    }

    TF_Nota_Entrada_Novo& mostra() { return lista.mostra(true); }

    void altera(double seq, const ListaNotas::Jogada& play)
    {
        if (!lista)
            mostra();
        // The log is cleared after the list is shown and before the form opens, so positions and
        // counts refer to this one visit. A test that calls altera twice must read what it needs
        // from the first visit before the second begins.
        db.server.clearLog();
        lista.altera(seq, play);
    }

    // Cancelling before closing matters: with an edit still pending the form would ask whether to
    // save the record, and that question is not in the script.
    void saiSemGravar(TF_Nota_Entrada_Detalhe_Novo& d)
    {
        d.Lista.Q_Nota_Entrada.Cancel();
        d.Close();
    }

    // Clicks the closing button of the invoice and leaves the form without saving anything more.
    void clicaFechamento(double seq, const std::function<void(TF_Nota_Entrada_Detalhe_Novo&)>& antes = {})
    {
        // The optional callback runs with the form open but before the click, which is the moment
        // to register the dialogs the click will raise. The click returns only after those dialogs
        // have been answered.
        altera(seq, [&](TF_Nota_Entrada_Detalhe_Novo& d) {
            if (antes)
                antes(d);
            ui::person::click(d.b_conferir_nota);
            d.Lista.Q_Nota_Entrada.Cancel();
            d.Close();
        });
    }

    // Reads the server's table, not the form's dataset, so it shows what was really saved. The
    // invoice must exist, because the first match is taken without a check; a null column comes
    // back as an empty string.
    QString gravado(double seq, const char* coluna)
    {
        return db.notas()
            .value(db.notas().find(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"), seq)[0],
                QString::fromLatin1(coluna))
            .toString();
    }

    // The pattern is a regular expression, so parentheses, dots and the asterisks of SQL comments
    // have to be escaped by the caller.
    int vezes(const char* padrao) const { return int(db.enviados(QString::fromLatin1(padrao)).size()); }

    // The closing's own changes, each of which a refusal must leave unsent (a save of the clerk's
    // pending changes may come before a refusal).
    QString mudancasDoFechamento() const
    {
        // Returning the joined texts instead of a count lets a failing check print the very
        // statements that should not have been sent. An empty string means that none of the five
        // patterns was found.
        QStringList enviadas;
        for (const auto& e :
            db.enviados(QStringLiteral("vincular_ocorrencia\\(:p_|UPDATE NORVA_VEN\\.LOTE_DEVOLUCAO|"
                                       "APAGAR_ITENS_OBS_TITULO|UPDATE NORVA_VEN\\.RECEPCAO_PRODUTO|"
                                       "VALIDAR_NOTA")))
            enviadas << e.text;
        return enviadas.join(u'\n');
    }

    int posicao(const std::function<bool(const LogEntry&)>& aceita) const
    {
        const auto& log = db.server.log();
        for (std::size_t i = 0; i < log.size(); ++i)
            if (aceita(log[i]))
                return int(i);
        return -1;
    }

    // The first statement from position `desde` on that the pattern finds; -1 when there is none.
    int posicaoDe(const char* padrao, int desde = 0) const
    {
        // Case is ignored because the statements mix upper and lower case, as in norva_fis and
        // NORVA_MAT.
        const QRegularExpression re(QString::fromLatin1(padrao), QRegularExpression::CaseInsensitiveOption);
        const auto& log = db.server.log();
        // Only statements are compared; the starts, commits and rollbacks in the same log are told
        // apart by their kind. A negative `desde` turns into a huge index and gives -1, so a
        // failed search passed on as a start simply fails again.
        for (std::size_t i = std::size_t(desde); i < log.size(); ++i)
            if (log[i].kind == LogEntry::Kind::Statement && re.match(log[i].text).hasMatch())
                return int(i);
        return -1;
    }

    // The order of these members is part of the design: each is built after those it depends on
    // and destroyed before them. The database and the host come first, so they outlive everything
    // that talks to them.
    ServidorDetalhe db;
    ui::ScriptedHost host;
    // An exception that reaches the user interface is shown as an error dialog. That is how the
    // tests can expect a database failure, such as an ORA message, through the scripted host.
    ui::ScopedExceptionHandler tratador { erroComoDialogo };
    QTemporaryDir pasta;
    // Points the process-wide settings folder at the temporary one and puts the old value back on
    // destruction, so one scenario cannot leak its folder into the next. It is declared after
    // pasta because it needs its path.
    core::ScopedValue<QString> pastaComponentes { edoc::detail::pastaConfiguracaoComponentes(),
        pasta.path() + u'/' };
    fiscal::scripted::Server fisco;
    // While this object lives, fiscal components are made by the scripted server above it, so no
    // test reaches a real service. It must follow fisco, whose factory it installs.
    fiscal::ScopedFactory fabrica { fisco.factory() };
    bool naFila = true;
    bool jaConfirmada = false;
    // Declared last, so it is the first to go even without the explicit reset in the destructor.
    // It takes the host by which its forms' dialogs are answered.
    ListaNotas lista { host };
};

// Single-scenario tests inherit the scenario and use its members directly. The table tests use
// plain TEST and build one CenarioFechamento per case, since a fixture would give them a single
// database for the whole table.
class FechamentoNota : public ::testing::Test, public CenarioFechamento { };

// Each case adds one obstacle to a scenario that would otherwise close or reopen, clicks the
// button and expects exactly one message. Afterwards none of the closing's own statements may be
// in the log and the stored situation must be the one it started with.
TEST(FechamentoNotaCasos, EveryRefusalShowsItsMessageAndChangesNothing)
{
    const QString aprovados = QStringLiteral("Os títulos a pagar dessa nota já passaram por aprovação "
                                             "financeira! Por favor efetue o cancelamento da "
                                             "aprovação para depois reabrir a nota!");
    // `prepara` receives the fresh scenario before the form is opened, so its changes are part of
    // what the form loads. `nota` also decides which path the button takes, as invoice 1 is open
    // and invoice 2 closed.
    struct Caso {
        const char* nome;
        double nota; // 1 open (closing), 2 closed (reopening)
        std::function<void(CenarioFechamento&)> prepara;
        QString mensagem;
        ui::MsgDlgType tipo;
    };
    const Caso casos[] = {
        { "pending console occurrence", 1,
            [](CenarioFechamento& t) {
                // Both settings are needed: the console must be in use and an occurrence pending.
                // The pending text is expected word for word after the last carriage return of the
                // message.
                t.db.utilizaConsoleDivergencia = 1;
                t.db.fechamento.pendencias = QStringLiteral("OC 12/2024 - Quantidade");
            },
            QStringLiteral(
                "Operação não Permitida!\rFalta a finalização da ocorrência Resolvida pelo Console de "
                "Divergência de Compras:\rOC 12/2024 - Quantidade"),
            ui::mtWarning },
        { "complemented invoice with an unapproved occurrence", 1,
            [](CenarioFechamento& t) {
                // The console is on here too, but nothing is pending, so the previous case's
                // refusal does not get in first. What is left is an invoice that complements
                // number 1400, in a category marked for it, with no approved occurrence behind it.
                t.db.utilizaConsoleDivergencia = 1;
                t.db.detalhe.consultas.insert(
                    QStringLiteral("NORVA_MAT.CATEGORIA_NOTA_ENTRADA|NOTA_COMPLEMENTO"), 1.0);
                t.db.notas().update(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"), 1.0,
                    { { "NOTA_COMPLEMENTO", 1400.0 }, { "SERIE_COMPLEMENTO", QStringLiteral("1") } });
                t.db.fechamento.origemComplemento = std::pair { 40.0, 1.0 };
            },
            QStringLiteral(
                "Operação não Permitida!\rEmpresas que utilizam o Console de Divergências de Compras de "
                "Suprimentos deverão possuir uma Ocorrência \rdo Tipo \"Nota Entrada x Físico\", e "
                "Operação igual a \"ACEITAR E SOLICITAR NF COMPLEMENTO\" Resolvida pelo Console \rde "
                "Divergência de Compras de Suprimento e que esteja Aprovada!"),
            ui::mtWarning },
        { "imported by the accounting API", 1,
            [](CenarioFechamento& t) {
                // The mark is set on the open invoice, so it is the closing click that is refused
                // here, although the message speaks of reopening.
                t.db.notas().update(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"), 1.0,
                    { { "IMPORTACAO_VELMARTO_API", QStringLiteral("API") } });
            },
            QStringLiteral(
                "Esse Documento foi importado pela API Contábil e não pode ser Reaberto! Para manutenção "
                "utilizar o cadastro de Manutenção Nota Entrada! "),
            ui::mtError },
        { "no emission date", 1,
            [](CenarioFechamento& t) {
                // An empty QVariant writes a null, so the date is truly missing and not merely an
                // odd value.
                t.db.notas().update(
                    QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"), 1.0, { { "DATA_EMISSAO", QVariant() } });
            },
            QStringLiteral("Data de Emissão deve ser preenchida! "), ui::mtError },
        { "generated by the system", 2,
            [](CenarioFechamento& t) {
                // The fixture gives both invoices the origin M; changing it to A is all it takes
                // for the reopening to be refused.
                t.db.notas().update(
                    QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"), 2.0, { { "ORIGEM", QStringLiteral("A") } });
            },
            QStringLiteral(
                "Essa Nota de Entrada foi gerada automaticamente pelo sistema e não poderá ser reaberta. "
                "Por favor Verifique."),
            ui::mtWarning },
        { "linked return note", 2,
            [](CenarioFechamento& t) { t.db.fechamento.situacaoDevolucao = QStringLiteral("A"); },
            QStringLiteral(
                "Atenção! Não é possivel reabrir a Nota, pois a mesma esta vinculada a uma Nota de "
                "Devolução. \r\nPor favor, verifique!"),
            ui::mtError },
        { "closed ICMS/IPI and PIS/COFINS assessments", 2,
            [](CenarioFechamento& t) {
                // With both assessments closed a single combined message is expected, not one
                // after the other; the next two cases close one at a time and get the narrower
                // texts. The 2 here, against a 1 below, shows that a count above one is treated
                // alike.
                t.db.fechamento.apuracaoIcmsIpi = 2;
                t.db.fechamento.apuracaoPisCofins = 1;
            },
            QStringLiteral(
                "Não é possível reabrir a nota porque as Apurações ICMS/IPI e PIS/COFINS deste período já "
                "estão "
                "fechadas. Por favor, reabra as apurações para prosseguir com a reabertura da Nota!"),
            ui::mtError },
        { "closed ICMS/IPI assessment", 2, [](CenarioFechamento& t) { t.db.fechamento.apuracaoIcmsIpi = 1; },
            QStringLiteral(
                "Não é possível reabrir a nota porque a Apuração ICMS/IPI deste período já está fechada. Por "
                "favor, reabra a apuração para prosseguir com a reabertura da Nota!"),
            ui::mtError },
        { "closed PIS/COFINS assessment", 2,
            [](CenarioFechamento& t) { t.db.fechamento.apuracaoPisCofins = 1; },
            QStringLiteral("Não é possível reabrir a nota porque a Apuração PIS/COFINS deste período já está "
                           "fechada. Por "
                           "favor, reabra a apuração para prosseguir com a reabertura da Nota!"),
            ui::mtError },
        { "titles approved, no approver rule", 2,
            [](CenarioFechamento& t) {
                // Payment approval has to be switched on for the titles to matter at all. In this
                // case no approver rule is set and the title is in situation A.
                t.db.detalhe.configuracao.insert(QStringLiteral("APROVACAO_PAGAMENTO"), 1.0);
                t.db.fechamento.titulos = { { 900, false, QStringLiteral("A") } };
            },
            aprovados, ui::mtError },
        { "titles needing approval, the user approves none", 2,
            [](CenarioFechamento& t) {
                t.db.detalhe.configuracao.insert(QStringLiteral("APROVACAO_PAGAMENTO"), 1.0);
                // With the approver rule on, the title is flagged as needing approval and its
                // situation is V. The user approves none, and the same message as in the previous
                // case must come out.
                t.db.fechamento.permiteAprovacaoCriador = 1;
                t.db.fechamento.titulos = { { 900, true, QStringLiteral("V") } };
            },
            aprovados, ui::mtError },
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // Declared after the trace, so it is destroyed before it: a dialog still pending at that
        // point is reported under the name of its case.
        auto t = std::make_unique<CenarioFechamento>();
        c.prepara(*t);
        t->clicaFechamento(c.nota,
            [&](TF_Nota_Entrada_Detalhe_Novo&) { t->host.expectMessage(c.mensagem, ui::mrOk, c.tipo); });
        EXPECT_TRUE(t->mudancasDoFechamento().isEmpty()) << t->mudancasDoFechamento().toStdString();
        EXPECT_EQ(t->gravado(c.nota, "SITUACAO"), c.nota == 1 ? QStringLiteral("A") : QStringLiteral("F"));
    }
}

// Pending divergences (P) alone decide the outcome. One pending of type O gives D, whatever else
// there is; otherwise a pending one of type A gives V; with none pending the invoice closes as F.
// Resolved ones (R) count for nothing, whichever their type.
TEST(FechamentoNotaCasos, TheOpenDivergencesClassifyTheClosedInvoice)
{
    struct Caso {
        const char* nome;
        std::vector<std::pair<const char*, const char*>> divergencias; // TIPO, SITUACAO
        const char* situacao;
        int listadas; // rows of the divergence list shown; 0: not shown
    };
    const Caso casos[] = {
        { "a mandatory one wins over warnings", { { "O", "P" }, { "A", "P" }, { "A", "P" } }, "D", 3 },
        { "warnings only", { { "A", "P" }, { "O", "R" } }, "V", 1 },
        { "all resolved", { { "O", "R" }, { "A", "R" } }, "F", 0 },
        { "none", {}, "F", 0 },
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        auto t = std::make_unique<CenarioFechamento>();
        for (const auto& [tipo, situacao] : c.divergencias)
            t->db.fechamento.divergencia(1, tipo, situacao);
        int listadas = 0;
        t->altera(1, [&](TF_Nota_Entrada_Detalhe_Novo& d) {
            // The list is scripted only for cases with something pending. The lambda runs inside
            // the click below, while the form is shown, and stores the row count in the outer
            // variable because the form is not available afterwards.
            if (c.listadas)
                t->host.expectForm(QStringLiteral("TF_Consulta_Divergencia_Detalhe_Novo"), [&](ui::Form& f) {
                    auto& lista = static_cast<TF_Consulta_Divergencia_Detalhe_Novo&>(f);
                    listadas = lista.Q_Compra.RecordCount();
                    EXPECT_FALSE(lista.grdDivergenciasDBTableView1.Editing());
                    ui::person::click(lista.B_Sair);
                });
            ui::person::click(d.b_conferir_nota);
            // Settling is offered for D as well as V, and the button keeps its closing caption in
            // both; only F turns it into a reopening button.
            EXPECT_EQ(d.Conferencia.b_baixar.Enabled(), QLatin1String(c.situacao) != QLatin1String("F"));
            EXPECT_EQ(d.b_conferir_nota.Caption(),
                QLatin1String(c.situacao) == QLatin1String("F") ? QStringLiteral("&Reabrir Nota")
                                                                : QStringLiteral("&Fechar Nota"));
            // Leaving asks for confirmation only with a mandatory divergence open. Invoices with
            // mere warnings are left without a question, so none is scripted for them.
            if (QLatin1String(c.situacao) == QLatin1String("D"))
                t->host.expectMessage(
                    QStringLiteral("Ainda possue(m) divergência(s) para esta nota. Deseja realmente sair?"),
                    ui::mrYes);
            d.Close();
        });
        EXPECT_EQ(listadas, c.listadas);
        EXPECT_EQ(t->gravado(1, "SITUACAO"), QString::fromUtf8(c.situacao));
        // The validation runs exactly once per close, including when it ends with divergences. The
        // escaped parenthesis restricts the count to calls.
        EXPECT_EQ(t->vezes("VALIDAR_NOTA\\("), 1);
    }
}

// Invoice 2 starts closed and has two lots, so that the reopening has lot statements to send. The
// test checks the form's state, the stored row and, through the log, that all the steps share one
// transaction.
TEST_F(FechamentoNota, AReopeningUndoesTheCloseInOneTransactionWithReplicationSwitchedBackOff)
{
    db.fechamento.lotes = { 31, 32 };
    altera(2, [&](TF_Nota_Entrada_Detalhe_Novo& d) {
        EXPECT_EQ(d.b_conferir_nota.Caption(), QStringLiteral("&Reabrir Nota"));
        ui::person::click(d.b_conferir_nota);
        EXPECT_EQ(d.exibicao.Tipo_Operacao, QStringLiteral("D"));
        EXPECT_EQ(d.b_conferir_nota.Caption(), QStringLiteral("&Fechar Nota"));
        d.Lista.Q_Nota_Entrada.Cancel();
        d.Close();
    });
    EXPECT_EQ(gravado(2, "SITUACAO"), QStringLiteral("A"));
    // The fixture stores 15, so a zero proves that the reopening cleared the reimbursement.
    EXPECT_EQ(gravado(2, "VALOR_RESSARCIMENTO").toDouble(), 0);
    // Every block that switches replication mode on switches it off again.
    for (const auto& e : db.enviados(QStringLiteral("REPLICATION_MODE"))) {
        // The two counts do not disturb each other: DISABLE_REPLICATION_MODE does not contain
        // ENABLE_REPLICATION_MODE, so a block with one of each gives 1 and 1.
        EXPECT_EQ(e.text.count(QStringLiteral("ENABLE_REPLICATION_MODE")), 1) << e.text.toStdString();
        EXPECT_EQ(e.text.count(QStringLiteral("DISABLE_REPLICATION_MODE")), 1) << e.text.toStdString();
    }
    const auto reabertura = db.enviados(QStringLiteral("UPDATE NORVA_VEN\\.RECEPCAO_PRODUTO"));
    ASSERT_EQ(reabertura.size(), 1u);
    // The lots' end is stamped and then cleared, the titles' observations removed and the invoice
    // saved, all under one transaction.
    const auto& log = db.server.log();
    const int primeiro = posicaoDe("SET L\\.DATA_FIM_PROCESSO = SYSDATE");
    ASSERT_GE(primeiro, 0);
    int inicio = primeiro;
    // From the first lot statement the search goes back to the nearest start and forward to the
    // nearest commit, which gives the bounds of the transaction that statement ran in. Both loops
    // test the index before using it, and the assertions below stop the test if either end is
    // missing.
    while (inicio >= 0 && log[std::size_t(inicio)].kind != LogEntry::Kind::StartTransaction)
        --inicio;
    int fim = primeiro;
    while (fim < int(log.size()) && log[std::size_t(fim)].kind != LogEntry::Kind::Commit)
        ++fim;
    ASSERT_GE(inicio, 0);
    ASSERT_LT(fim, int(log.size()));
    for (const char* passo : { "SET L\\.DATA_FIM_PROCESSO = SYSDATE", "SET L\\.DATA_FIM_PROCESSO = NULL",
             "APAGAR_ITENS_OBS_TITULO", "UPDATE NORVA_VEN\\.RECEPCAO_PRODUTO",
             "UPDATE /\\*PRG #1753\\*/ NORVA_MAT\\.NOTA_ENTRADA SET" }) {
        SCOPED_TRACE(passo);
        // Searching from the start of the transaction ignores any similar statement sent before
        // it. The loop demands that each step lies between the two bounds; it does not fix the
        // order among them.
        EXPECT_GT(posicaoDe(passo, inicio), inicio);
        EXPECT_LT(posicaoDe(passo, inicio), fim);
    }
}

// The lots are stamped first and the scripted failure comes later, in the validation for a close
// and in the final block for a reopening. By then there is work to undo, and that is what the test
// is about.
TEST(FechamentoNotaCasos, ALateFailureRollsTheWholeCloseBack)
{
    struct Caso {
        double nota;
        const char* falha;
        const char* erro;
    };
    const Caso casos[] = {
        { 1, "VALIDAR_NOTA", "ORA-20001: falha ao validar a nota" },
        { 2, "UPDATE NORVA_VEN\\.RECEPCAO_PRODUTO", "ORA-20001: falha no bloco" },
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.falha);
        auto t = std::make_unique<CenarioFechamento>();
        t->db.fechamento.lotes = { 31 };
        // Names, by pattern, the block that is to fail; the error reaches the clerk as a dialog,
        // which each case expects with its own text.
        t->db.fechamento.falhaBloco = QString::fromLatin1(c.falha);
        t->clicaFechamento(c.nota, [&](TF_Nota_Entrada_Detalhe_Novo&) {
            t->host.expectMessage(QString::fromLatin1(c.erro), ui::mrOk, ui::mtError);
        });
        // The lots were stamped inside the transaction that the failure rolled back; nothing was
        // committed after them.
        const int lotes = t->posicaoDe("LOTE_DEVOLUCAO L");
        ASSERT_GE(lotes, 0);
        const auto& log = t->db.server.log();
        bool desfeito = false;
        // From the lot statement to the end of the log there must be no commit at all and at least
        // one rollback. The position is asserted first, since a -1 would make the loop run over
        // nothing.
        for (std::size_t i = std::size_t(lotes); i < log.size(); ++i) {
            EXPECT_NE(log[i].kind, LogEntry::Kind::Commit) << i;
            desfeito = desfeito || log[i].kind == LogEntry::Kind::Rollback;
        }
        EXPECT_TRUE(desfeito);
        EXPECT_EQ(t->gravado(c.nota, "SITUACAO"), c.nota == 1 ? QStringLiteral("A") : QStringLiteral("F"));
    }
}

// A warning and a mandatory divergence are both open. The mandatory one must win, and no
// justification form is scripted, so only the refusal message may appear.
TEST_F(FechamentoNota, AMandatoryDivergenceRefusesTheSettlementBeforeAnyJustification)
{
    db.notas().update(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"), 1.0,
        { { "SITUACAO", QStringLiteral("V") }, { "SITUACAO_NOTA", QStringLiteral("V") } });
    db.fechamento.divergencia(1, "A");
    db.fechamento.divergencia(1, "O");
    altera(1, [&](TF_Nota_Entrada_Detalhe_Novo& d) {
        host.expectMessage(
            QStringLiteral("É necessário resolver todas as divergências do tipo \"Obrigatório!\""), ui::mrOk,
            ui::mtInformation);
        ui::person::click(d.BaixarDivergncias1);
        EXPECT_EQ(d.situacao(), QStringLiteral("V"));
        saiSemGravar(d);
    });
    // The settlement validates the invoice again before it decides, so one call is sent even
    // though the answer is a refusal.
    EXPECT_EQ(vezes("VALIDAR_NOTA\\("), 1);
}

TEST_F(FechamentoNota, InWorkflowModeTheJustificationFilesOnePendingRequestWithTheSavedInvoice)
{
    db.notas().update(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"), 1.0,
        { { "SITUACAO", QStringLiteral("V") }, { "SITUACAO_NOTA", QStringLiteral("V") } });
    // The value 1 selects the workflow, where a justification files a request for approval instead
    // of closing the invoice.
    db.detalhe.consultas.insert(
        QStringLiteral("NORVA_MAT.NOTA_ENTRADA_PARAMETROS|FORMA_BAIXAR_DIVERGENCIA"), 1.0);
    // No earlier request is found for the invoice, so the way is free to file a new one.
    db.server.addResult(QStringLiteral("FROM NORVA_MAT\\.APROVACAO_DIVERGENCIA_WORKFLOW W"),
        { { "DESCRICAO_SITUACAO", FieldType::String } }, {});
    db.fechamento.divergencia(1, "A");
    altera(1, [&](TF_Nota_Entrada_Detalhe_Novo& d) {
        host.expectForm(QStringLiteral("TF_Consulta_Divergencia_Baixar"), [](ui::Form& f) {
            auto& j = static_cast<TF_Consulta_Divergencia_Baixar&>(f);
            ui::person::fill(j.Memo1, QStringLiteral("Preço negociado com o comprador"));
            ui::person::click(j.B_OK);
        });
        ui::person::click(d.BaixarDivergncias1);
        // The workflow decides: the invoice keeps its situation.
        EXPECT_EQ(d.situacao(), QStringLiteral("V"));
        saiSemGravar(d);
    });
    const auto pedidos = db.enviados(QStringLiteral("INTO NORVA_MAT\\.APROVACAO_DIVERGENCIA_WORKFLOW"));
    ASSERT_EQ(pedidos.size(), 1u);
    EXPECT_TRUE(pedidos[0].text.contains(QStringLiteral("USER, 'P')")));
    EXPECT_EQ(gravado(1, "JUSTIFICATIVA_BAIXA_DIVERGEN"), QStringLiteral("Preço negociado com o comprador"));
    // The request and the invoice are committed together.
    const int pedido = posicaoDe("INTO NORVA_MAT\\.APROVACAO_DIVERGENCIA_WORKFLOW");
    // The search starts at the request, so the save found is the one that follows it. With no
    // commit anywhere between the two, a failure in the save would undo the request as well.
    const int gravacao = posicaoDe("UPDATE /\\*PRG #1753\\*/ NORVA_MAT\\.NOTA_ENTRADA SET", pedido);
    ASSERT_GT(gravacao, pedido);
    for (int i = pedido; i < gravacao; ++i)
        EXPECT_NE(db.server.log()[std::size_t(i)].kind, LogEntry::Kind::Commit);

    // A mandatory divergence refuses before any justification.
    db.fechamento.divergencia(1, "O");
    // This second visit starts with a cleared log, so the zero below counts only what it sends and
    // not the request filed earlier. The refusal has its own wording in workflow mode.
    altera(1, [&](TF_Nota_Entrada_Detalhe_Novo& d) {
        host.expectMessage(
            QStringLiteral("Para baixar divergências pelo workflow é necessário resolver todas as "
                           "divergências do tipo \"Obrigatório!\""),
            ui::mrOk, ui::mtInformation);
        ui::person::click(d.BaixarDivergncias1);
        saiSemGravar(d);
    });
    EXPECT_EQ(vezes("INTO NORVA_MAT\\.APROVACAO_DIVERGENCIA_WORKFLOW"), 0);
}

TEST_F(FechamentoNota, SettlingWarningsNeedsAPermittedUserAndAJustification)
{
    db.notas().update(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"), 1.0,
        { { "SITUACAO", QStringLiteral("V") }, { "SITUACAO_NOTA", QStringLiteral("V") } });
    // With this parameter on, settling first asks for a login, and only the users in usuariosBaixa
    // may go on.
    db.detalhe.consultas.insert(
        QStringLiteral("NORVA_MAT.PARAMETRO_MATERIAIS|PERMITE_BAIXAR_DIVERGENCIA_NE"), 1.0);
    db.fechamento.usuariosBaixa = { QStringLiteral("SUPERVISOR") };
    db.server.addResult(QStringLiteral("^SELECT /\\*PRG #4760\\*/ \\* FROM DUAL"),
        { { "DUMMY", FieldType::String } }, { { QStringLiteral("X") } });
    db.server.addResult(QStringLiteral("^SELECT USER FROM DUAL"), { { "USER", FieldType::String } },
        { { QStringLiteral("ESTOQUE01") } });
    // Scripts one login: it fills in the result of a successful connection directly, so no
    // password is checked and no connection is opened. It serves a single click, so it has to be
    // called again before each settlement.
    auto confirma = [this](const char* usuario) {
        host.expectForm(QStringLiteral("TF_Login_Confirmacao"), [usuario](ui::Form& f) {
            auto& login = static_cast<TF_Login_Confirmacao&>(f);
            login.Usuario.SetText(QString::fromLatin1(usuario));
            login.conectou = true;
            login.SetModalResult(ui::mrOk);
        });
    };
    altera(1, [&](TF_Nota_Entrada_Detalhe_Novo& d) {
        EXPECT_TRUE(d.BaixarDivergncias1.Enabled());
        // A user without the right.
        confirma("ESTOQUE01");
        host.expectMessage(
            QStringLiteral("ATENÇÃO! Usuário sem permissão para Baixar Divergência!\rVerifique em "
                           "Parâmetros de Materiais, aba Compras, sub-aba Usuários!"),
            ui::mrOk, ui::mtWarning);
        ui::person::click(d.BaixarDivergncias1);
        EXPECT_EQ(d.situacao(), QStringLiteral("V"));

        // A permitted user who first confirms an empty justification, then cancels.
        confirma("supervisor");
        host.expectForm(QStringLiteral("TF_Consulta_Divergencia_Baixar"), [this](ui::Form& f) {
            auto& j = static_cast<TF_Consulta_Divergencia_Baixar&>(f);
            // The message is registered from inside the running form, right before the click that
            // raises it.
            host.expectMessage(QStringLiteral("Justificativa inválida !"), ui::mrOk, ui::mtError);
            ui::person::click(j.B_OK);
            // An empty justification leaves the modal result at mrNone, so the form stays open and
            // the cancel button can still be clicked. Cancelling then leaves the invoice in V.
            EXPECT_EQ(j.ModalResult(), ui::mrNone);
            ui::person::click(j.B_Cancela);
        });
        ui::person::click(d.BaixarDivergncias1);
        EXPECT_EQ(d.situacao(), QStringLiteral("V"));

        // The same user with a justification closes the invoice under the session's user.
        confirma("SUPERVISOR");
        host.expectForm(QStringLiteral("TF_Consulta_Divergencia_Baixar"), [](ui::Form& f) {
            auto& j = static_cast<TF_Consulta_Divergencia_Baixar&>(f);
            ui::person::fill(j.Memo1, QStringLiteral("Diferença de frete aceita pelo comprador"));
            ui::person::click(j.B_OK);
        });
        ui::person::click(d.BaixarDivergncias1);
        EXPECT_EQ(d.exibicao.Tipo_Operacao, QStringLiteral("I"));
        // No cancel is needed before leaving: the settlement has saved the invoice, so there is no
        // pending edit to ask about.
        d.Close();
    });
    EXPECT_EQ(gravado(1, "SITUACAO"), QStringLiteral("F"));
    // The stored user is neither SUPERVISOR, who gave permission, nor ESTOQUE01, the name refused
    // at the first login.
    EXPECT_EQ(gravado(1, "USUARIO_BAIXA_DIVERGENCIA"), QStringLiteral("NORVA"));
    EXPECT_EQ(gravado(1, "JUSTIFICATIVA_BAIXA_DIVERGEN"),
        QStringLiteral("Diferença de frete aceita pelo comprador"));
}

// The company reimburses advances: the settled invoice takes what its advances leave to compensate.
TEST_F(FechamentoNota, TheSettlementTakesTheBalanceOfTheAdvancesToReimburse)
{
    db.notas().update(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"), 1.0,
        { { "SITUACAO", QStringLiteral("V") }, { "SITUACAO_NOTA", QStringLiteral("V") } });
    db.fechamento.divergencia(1, "A");
    // The advance leaves 100 to compensate. The settlement must store that 100 in place of the 15
    // the fixture put in the reimbursement.
    db.adiantamentos = { { 1300.0, 100.0, 100.0 } };
    db.server.addResult(QStringLiteral("^SELECT /\\*PRG #1753\\*/ user, sysdate FROM DUAL"),
        { { "USER", FieldType::String }, { "SYSDATE", FieldType::DateTime } },
        { { QStringLiteral("NORVA"), QDateTime(QDate(2024, 5, 10), QTime(9, 0)) } });
    altera(1, [&](TF_Nota_Entrada_Detalhe_Novo& d) {
        host.expectForm(QStringLiteral("TF_Consulta_Divergencia_Baixar"), [](ui::Form& f) {
            auto& j = static_cast<TF_Consulta_Divergencia_Baixar&>(f);
            ui::person::fill(j.Memo1, QStringLiteral("Diferença aceita"));
            ui::person::click(j.B_OK);
        });
        ui::person::click(d.BaixarDivergncias1);
        d.Close();
    });
    EXPECT_EQ(gravado(1, "SITUACAO"), QStringLiteral("F"));
    EXPECT_EQ(gravado(1, "VALOR_RESSARCIMENTO").toDouble(), 100.0);
}

// The query by key is answered in six ways and the close must be refused in all of them, including
// those where the authority said nothing definite. A refusal sends no statement of the close and
// no confirmation event.
TEST(FechamentoNotaCasos, ACancelledOrUnprovenDocumentRefusesTheCloseAndSendsNothing)
{
    using fiscal::DocumentKind;
    fiscal::replies::Builder r;
    // Wraps a one-note summary in a distribution reply. The cases give situation 3 for a cancelled
    // note and 2 for a denied one.
    const auto resumo = [&](int situacao) {
        fiscal::replies::NoteSummary s;
        s.key = kChave;
        s.cnpj = QStringLiteral("11222333000181");
        s.situation = situacao;
        return r.distribution(DocumentKind::Nfe,
            { fiscal::replies::docZip(
                QStringLiteral("000000000000101"), QStringLiteral("resNFe_v1.01.xsd"), r.resNFe(s)) });
    };
    const QString prefixo = QStringLiteral("Nota de Entrada 1501, Chave de Acesso ") + kChave;
    const QString semEvidencia = prefixo
        + QStringLiteral(" não pode ser fechada, pois a sefaz não confirmou a autorização do documento: ");
    struct Caso {
        const char* nome;
        QString resposta;
        bool naFila;
        QString mensagem;
        // How many times the queue entry is marked as cancelled. Only a cancelled note that is in
        // the queue gives 1; a denied note, or a cancelled one outside the queue, leaves it alone.
        int marcaFila;
    };
    const Caso casos[] = {
        { "cancelled, in the queue", resumo(3), true,
            prefixo
                + QStringLiteral(
                    " não pode ser fechada, pois encontra-se com a situação na sefaz de CANCELADA!"),
            1 },
        { "cancelled, not in the queue", resumo(3), false,
            prefixo
                + QStringLiteral(
                    " não pode ser fechada, pois encontra-se com a situação na sefaz de CANCELADA!"),
            0 },
        { "denied", resumo(2), true,
            prefixo
                + QStringLiteral(
                    " não pode ser fechada, pois encontra-se com a situação na sefaz de DENEGADA!"),
            0 },
        { "refused query", r.distribution(DocumentKind::Nfe, {}, 656), true,
            semEvidencia + QStringLiteral("656 - ") + fiscal::replies::motiveFor(656) + QStringLiteral("!"),
            0 },
        { "not found", r.distribution(DocumentKind::Nfe, {}), true,
            semEvidencia + QStringLiteral("137 - ") + fiscal::replies::motiveFor(137) + QStringLiteral("!"),
            0 },
        { "no XML", QStringLiteral("<html>Service Unavailable"), true,
            semEvidencia + QStringLiteral("Retorno ilegível da sefaz!"), 0 },
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        auto t = std::make_unique<CenarioFechamento>();
        t->validaSefaz();
        t->naFila = c.naFila;
        // Checks the question as well as the answer: the reply is tied to the invoice's key, the
        // state code 43 and the company's own number.
        t->fisco.expect(QStringLiteral("NFe.ConsultarDistribuicaoDFeChave"))
            .where(QStringLiteral("key"), kChave)
            .where(QStringLiteral("ufCode"), QStringLiteral("43"))
            .where(QStringLiteral("cnpj"), kCnpjEmpresa)
            .reply(c.resposta);
        t->clicaFechamento(1,
            [&](TF_Nota_Entrada_Detalhe_Novo&) { t->host.expectMessage(c.mensagem, ui::mrOk, ui::mtError); });
        EXPECT_EQ(
            t->vezes(
                "UPDATE /\\*PRG #1753\\*/ norva_fis\\.mde_consultaretorno SET situacao_nfe = 'CANCELADA'"),
            c.marcaFila);
        EXPECT_TRUE(t->mudancasDoFechamento().isEmpty()) << t->mudancasDoFechamento().toStdString();
        EXPECT_FALSE(
            t->fisco.operations().join(u'\n').contains(QStringLiteral("EnviarManifestacaoDestinatario")));
        // Makes sure the scripted query was really made, so that a refusal raised earlier for some
        // other reason cannot pass for this one.
        t->fisco.verifyConsumed();
    }
}

// An authorised note goes on to the confirmation event, which needs the clerk's consent. The
// invoice closes when the event is registered, now or before; a refused event or a declined
// question leaves it open.
TEST(FechamentoNotaCasos, AnAuthorisedNfeInTheQueueIsConfirmedUnderTheInvoiceCompanyOnceTheClerkAgrees)
{
    using fiscal::DocumentKind;
    fiscal::replies::Builder r;
    fiscal::replies::NoteSummary s;
    s.key = kChave;
    s.cnpj = QStringLiteral("11222333000181");
    const QString autorizada = r.distribution(DocumentKind::Nfe,
        { fiscal::replies::docZip(
            QStringLiteral("000000000000101"), QStringLiteral("resNFe_v1.01.xsd"), r.resNFe(s)) });
    const QString prefixo = QStringLiteral("Nota de Entrada 1501, Chave de Acesso ") + kChave;
    const QString pergunta = QStringLiteral("Confirma o envio do evento Confirmação da Operação da ")
        + prefixo + QStringLiteral(", em nome do CNPJ ") + kCnpjEmpresa + QStringLiteral("?");
    struct Caso {
        const char* nome;
        bool jaConfirmada;
        // Zero registers no question. In the last case the history already has the confirmation,
        // so the close goes through with neither question nor event.
        int resposta; // to the question; 0: not asked
        int statusEvento; // 0: no event sent
        QString erro;
        bool fecha;
    };
    const Caso casos[] = {
        { "registered", false, ui::mrYes, 135, QString(), true },
        { "registered before, elsewhere", false, ui::mrYes, 573, QString(), true },
        { "refused", false, ui::mrYes, 650,
            prefixo + QStringLiteral(" não pode ser manifestada pelo seguinte motivo: ")
                + fiscal::replies::motiveFor(650) + QStringLiteral("!"),
            false },
        { "the clerk declines", false, ui::mrNo, 0, QString(), false },
        { "already confirmed", true, 0, 0, QString(), true },
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        auto t = std::make_unique<CenarioFechamento>();
        t->validaSefaz();
        t->jaConfirmada = c.jaConfirmada;
        t->fisco.expect(QStringLiteral("NFe.ConsultarDistribuicaoDFeChave")).reply(autorizada);
        // Cases with status 0 script no event, so one that was sent anyway would find no reply
        // prepared for it.
        if (c.statusEvento)
            // The server's clock in UTC (12:10:05) shown at the state's offset.
            t->fisco.expect(QStringLiteral("NFe.EnviarManifestacaoDestinatario"))
                .where(QStringLiteral("kind"), QStringLiteral("1"))
                .where(QStringLiteral("key"), kChave)
                .where(QStringLiteral("cnpj"), kCnpjEmpresa)
                .where(QStringLiteral("eventTime"), QStringLiteral("2024-05-10T09:10:05"))
                .where(QStringLiteral("timeZone"), QStringLiteral("-03:00"))
                .where(QStringLiteral("authority"), QStringLiteral("91"))
                .reply(r.eventBatch(DocumentKind::Nfe,
                    { { .key = kChave, .type = QStringLiteral("210200"), .status = c.statusEvento } }));
        t->clicaFechamento(1, [&](TF_Nota_Entrada_Detalhe_Novo&) {
            if (c.resposta)
                t->host.expectMessage(pergunta, c.resposta, ui::mtConfirmation);
            if (!c.erro.isEmpty())
                t->host.expectMessage(c.erro, ui::mrOk, ui::mtError);
        });
        t->fisco.verifyConsumed();
        // One history row for 135 and 573 alike, none for a refusal, a declined question or a
        // confirmation already in the history.
        EXPECT_EQ(t->vezes("INSERT INTO norva_nfe\\.historico_manifesto"),
            c.statusEvento == 135 || c.statusEvento == 573 ? 1 : 0);
        EXPECT_EQ(t->gravado(1, "SITUACAO"), c.fecha ? QStringLiteral("F") : QStringLiteral("A"));
    }
}

// A CT-e takes another route: its own query by key, with the component set to the state found for
// the key. No question is scripted and no event may be sent, yet the invoice closes.
TEST_F(FechamentoNota, ACteIsCheckedInTheStateOfItsKeyAndConfirmedByNobody)
{
    validaSefaz("CTE");
    fisco.expect(QStringLiteral("CTe.ConsultarCT"))
        .where(QStringLiteral("key"), kChave)
        .reply(fiscal::replies::Builder().situation(fiscal::DocumentKind::Cte, kChave, 100));
    clicaFechamento(1);
    fisco.verifyConsumed();
    EXPECT_TRUE(fisco.logLines().join(u'\n').contains(QStringLiteral("CTe#1.UF := RS")))
        << fisco.logLines().join(u'\n').toStdString();
    EXPECT_FALSE(fisco.operations().join(u'\n').contains(QStringLiteral("EnviarManifestacaoDestinatario")));
    EXPECT_EQ(gravado(1, "SITUACAO"), QStringLiteral("F"));
}

// The authority check is switched on and a divergence is open, but during an import nobody is
// there to answer. The close must therefore skip the query, show no list and only record in
// encontrouDivergencia that something was found.
TEST_F(FechamentoNota, AnImportClosesWithoutAskingTheAuthorityAndNotesTheDivergences)
{
    validaSefaz();
    db.fechamento.divergencia(1, "A");
    altera(1, [&](TF_Nota_Entrada_Detalhe_Novo& d) {
        // The global import flag is raised until the end of this lambda, so leaving the form is
        // covered too, and is restored even if something throws.
        const core::ScopedValue importacao(NotaGeradaPorImportacao, true);
        d.exibicao.SequenceNotaEntradaImportacao = 1;
        d.b_conferir_notaClick(&d.b_conferir_nota);
        EXPECT_TRUE(d.exibicao.encontrouDivergencia);
        d.Close();
    });
    EXPECT_TRUE(fisco.log().empty());
    EXPECT_EQ(gravado(1, "SITUACAO"), QStringLiteral("V"));
}

// The apportionment of the header's discount and expenses over the items, on the same detail form.
class RateioNota : public FechamentoNota {
protected:
    RateioNota()
    {
        using db::Column;
        const std::vector<Column> colunas { { "SEQUENCIAL_ITEM_ENTRADA", FieldType::Float },
            { "SEQUENCIAL_NOTA_ENTRADA", FieldType::Float }, { "CODIGO_MATERIAL", FieldType::Float },
            { "DESCRICAO_MATERIAL", FieldType::String, 60 }, { "QUANTIDADE", FieldType::Float },
            { "VALOR_TOTAL", FieldType::Float }, { "VALOR_DESCONTO_ITEM", FieldType::Float },
            { "NOTA_REMESSA", FieldType::Float }, { "VALOR_MERCADORIA", FieldType::Float },
            { "CODIGO_TIPO_TRIBUTACAO", FieldType::Float }, { "ICMS", FieldType::Float },
            { "TRIBUTACAO_ALTERADA_MANUAL", FieldType::Float } };
        std::vector<Row> linhas;
        // The values add up to exactly 100, the header's total. The last is a cent larger, so
        // there is one clear largest item to take the rounding residue.
        const double valores[] = { 33.33, 33.33, 33.34 };
        for (int i = 0; i < 3; ++i)
            linhas.push_back({ double(i + 1), 1.0, double(4000 + i), QStringLiteral("MATERIAL"), 1.0,
                valores[i], 0.0, 0.0, valores[i], 1.0, 12.0, 0.0 });
        db.server.addTable({ QStringLiteral("ITEM_ENTRADA"), colunas, std::move(linhas) });
        db.notas().update(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"), 1.0,
            { { "TOTAL_PRODUTOS", 100.0 }, { "VALOR_TOTAL", 100.0 }, { "DESCONTOS", 0.0 } });
    }

    // The clerk types the header discount and leaves the field.
    void descontoNota(TF_Nota_Entrada_Detalhe_Novo& d, const QString& valor)
    {
        ui::person::fill(d.Totais.DBEdit8, valor);
        // Moving the focus to another field is what sets the apportionment off; filling in the
        // value alone would not.
        ui::person::focus(d.Totais.DBEdit20);
    }
};

TEST_F(RateioNota, TheDiscountIsSharedByTheItemsWithTheResidueOnTheLargestAllInOneTransaction)
{
    altera(1, [&](TF_Nota_Entrada_Detalhe_Novo& d) {
        descontoNota(d, QStringLiteral("10,00"));
        // After a successful apportionment the new discount becomes the baseline for detecting the
        // next change.
        EXPECT_EQ(d.exibicao.old_descontos, 10);
        saiSemGravar(d);
    });
    auto& r = db.fechamento.rateados;
    ASSERT_EQ(r.size(), 3u);
    // A discount of 10 over a total of 100 gives 3.333, 3.333 and 3.334, each rounded to 3.33.
    // That makes 9.99, and the missing cent goes to item 3, the largest at 33.34, which ends with
    // 3.34.
    EXPECT_DOUBLE_EQ(r[1].desconto, 3.33);
    EXPECT_DOUBLE_EQ(r[2].desconto, 3.33);
    EXPECT_DOUBLE_EQ(r[3].desconto, 3.34);
    // The ICMS base is the merchandise less its share, at the item's rate.
    EXPECT_DOUBLE_EQ(r[1].base, 30.00);
    // Item 1 has 33.33 less 3.33, which is 30.00; 12 per cent of that is 3.60.
    EXPECT_DOUBLE_EQ(r[1].icms, 3.60);
    // Each item's shares and its financial distribution, between one start and one commit.
    const int inicio = posicaoDe("SET DESPESAS_ACESSORIAS");
    ASSERT_GE(inicio, 0);
    const auto& log = db.server.log();
    int comeco = inicio;
    while (comeco >= 0 && log[std::size_t(comeco)].kind != LogEntry::Kind::StartTransaction)
        --comeco;
    int fim = inicio;
    while (fim < int(log.size()) && log[std::size_t(fim)].kind != LogEntry::Kind::Commit)
        ++fim;
    int atualizacoes = 0;
    int distribuicoes = 0;
    for (int i = comeco; i < fim; ++i) {
        // Each test adds 0 or 1, so the totals are the numbers of statements inside the
        // transaction: three items, each with one update and one distribution.
        atualizacoes += log[std::size_t(i)].text.contains(QStringLiteral("SET DESPESAS_ACESSORIAS"));
        distribuicoes += log[std::size_t(i)].text.contains(QStringLiteral("atualizar_distribuicao_financ"));
    }
    EXPECT_EQ(atualizacoes, 3);
    EXPECT_EQ(distribuicoes, 3);
    // The taxation is processed again once the items are written.
    EXPECT_GT(posicaoDe("gera_tributacao_item", fim), fim);
}

// The first item is written before the second one fails, so there is a change for the rollback to
// undo.
TEST_F(RateioNota, AFailureOnAnItemLeavesEveryItemAsItWas)
{
    db.fechamento.falhaItem = 2;
    altera(1, [&](TF_Nota_Entrada_Detalhe_Novo& d) {
        host.expectMessage(QStringLiteral("ORA-00054: recurso ocupado"), ui::mrOk, ui::mtError);
        descontoNota(d, QStringLiteral("10,00"));
        // The baseline must stay at 0, as no discount was apportioned.
        EXPECT_EQ(d.exibicao.old_descontos, 0);
        saiSemGravar(d);
    });
    const int primeiro = posicaoDe("SET DESPESAS_ACESSORIAS");
    ASSERT_GE(primeiro, 0);
    const auto& log = db.server.log();
    bool desfeito = false;
    // Stops at the first rollback: what is proved is that nothing was committed between the first
    // item's update and that rollback.
    for (std::size_t i = std::size_t(primeiro); i < log.size() && !desfeito; ++i) {
        EXPECT_NE(log[i].kind, LogEntry::Kind::Commit) << i;
        desfeito = log[i].kind == LogEntry::Kind::Rollback;
    }
    EXPECT_TRUE(desfeito);
    EXPECT_EQ(vezes("gera_tributacao_item"), 0);
}

// One item with manual taxation is enough to bring up the warning. Answering no must put the
// header back to a discount of 0 and a total of 100, and no item may have been apportioned.
TEST_F(RateioNota, DecliningToLoseManualTaxationRestoresTheHeader)
{
    db.server.table(QStringLiteral("ITEM_ENTRADA"))
        .setValue(1, QStringLiteral("TRIBUTACAO_ALTERADA_MANUAL"), 1.0);
    altera(1, [&](TF_Nota_Entrada_Detalhe_Novo& d) {
        host.expectMessage(
            QStringLiteral("Existem tributações que foram alteradas manualmente, devido a essa alteração "
                           "as tributações serão reprocessadas e as alterações manuais serão perdidas, "
                           "deseja continuar?"),
            ui::mrNo, ui::mtWarning);
        descontoNota(d, QStringLiteral("10,00"));
        EXPECT_EQ(d.Lista.Q_Nota_Entrada.FieldByName(QStringLiteral("DESCONTOS"))->AsFloat(), 0);
        EXPECT_EQ(d.Lista.Q_Nota_Entrada.FieldByName(QStringLiteral("TOTAL_PRODUTOS"))->AsFloat(), 100);
        EXPECT_EQ(d.exibicao.new_descontos, 0);
        saiSemGravar(d);
    });
    EXPECT_TRUE(db.fechamento.rateados.empty());
}

TEST_F(RateioNota, TheWeightOfTheInvoiceComesFromItsItems)
{
    db.fechamento.pesoLiquido = 120.5;
    db.fechamento.pesoBruto = 131;
    altera(1, [&](TF_Nota_Entrada_Detalhe_Novo& d) {
        // Called directly, it copies the items' net and gross weights into the invoice being
        // edited.
        d.Totais.PesoNota();
        EXPECT_EQ(d.Lista.Q_Nota_Entrada.FieldByName(QStringLiteral("PESO_LIQUIDO"))->AsFloat(), 120.5);
        EXPECT_EQ(d.Lista.Q_Nota_Entrada.FieldByName(QStringLiteral("PESO_BRUTO"))->AsFloat(), 131.0);
        saiSemGravar(d);
    });
    // Weights that already agree with the items leave the invoice unaltered.
    db.notas().update(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"), 1.0,
        { { "PESO_LIQUIDO", 120.5 }, { "PESO_BRUTO", 131.0 } });
    // The list already exists, and altera shows it only when there is none, so it is shown again
    // here after the stored weights were changed.
    mostra();
    altera(1, [&](TF_Nota_Entrada_Detalhe_Novo& d) {
        d.Totais.PesoNota();
        // Assigning an equal weight would still mark the field as modified, and the clerk would be
        // asked to save an invoice nobody had changed.
        for (const char* nome : { "PESO_LIQUIDO", "PESO_BRUTO" })
            EXPECT_FALSE(d.Lista.Q_Nota_Entrada.FieldByName(QString::fromLatin1(nome))->Modified()) << nome;
        saiSemGravar(d);
    });
}

} // namespace
