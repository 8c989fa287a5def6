/*
 * Exercises the CT-e tab of the eDoc form: sending, resolving, cancelling, changing the mode and
 * exporting XML, against a scripted database and a simulated manager. The list ctes is the state
 * they share: the handlers of the situation statements write a letter into it and the queries
 * answer from it, so situacaoDe shows what an operation did. A test prepares ctes, capacidade and
 * the manager's answers, opens the tab with abreAba and then clicks or calls the form. Afterwards
 * it inspects the logged statements, the recorded requests and the progress lines. The
 * cancellation fixture reuses all this with a single authorised CT-e and the queries of its own
 * dialog.
 */
#include <map>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "edoc/dialogs/CancelamentoEdoc.h"
#include "edoc/server/Tx2CTeConsultas.h"
#include "edoc/server/tests/CenarioCTe.h"

namespace {

using namespace test;
using Grupo = tx2::sql::cte::Grupo;
using db::scripted::LogEntry;

// Gives the 44 digits the form demands of a key: 25 fixed ones, the number padded to 9 and the
// number again padded to 10. For 300 the key ends in 000000300 followed by 0000000300. No check
// digit is calculated.
QString chaveCTe(int numero)
{
    return QStringLiteral("4324051122233300018157001%1%2")
        .arg(numero, 9, 10, QChar(u'0'))
        .arg(numero, 10, 10, QChar(u'0'));
}

// Stops right before the value of the filter, so that consulta can append a key and give each CT-e
// its own answer. The order of the eleven names is also the order of the fields in that answer.
const std::string kConsultaChave
    = "/ManagerAPIWeb/cte/consulta?limite=1&Campos=nprotenvio,chave,cstat,motivo,"
      "situacao,envemail,emailtomador,dtCancelamento,dtAutorizacao,numero,serie"
      "&Filtro=chave=";

// CT-e 300, 301 and 302 of company 1 in typing, each with its own key; the TX2 queries answer a
// header carrying the CT-e's key and one vehicle whose capacity the test sets; the setters keep the
// situation of the scripted CT-e.
class EnvioCTe : public CTeGerenciador {
protected:
    // An entry also moves the vehicle row to layout 2.00, where the check reads the capacity.
    // "1500000" is the value the tests use to make a CT-e fail, while "15000" passes.
    std::map<double, QString> capacidade; // by CT-e; "15000" when absent
    // By CT-e; 1 means issued outside the system, and an absent entry counts as 0. It is read by
    // the cancellation's handler for PRG #2676.
    std::map<double, int> foraSistema;
    // What SYSDATE answers; the contingency test expects it back down to the seconds.
    QString dataServidor = QStringLiteral("2024-05-20T10:15:42");

    EnvioCTe()
    {
        ctes = { { 8101, 1, 300, QStringLiteral("D"), 1 }, { 8102, 1, 301, QStringLiteral("D"), 1 },
            { 8103, 1, 302, QStringLiteral("D"), 1 } };
        for (CTe& c : ctes)
            c.chave = chaveCTe(c.numero);
        // One handler for each TX2 group. The pattern is a regular expression, so the asterisk is
        // escaped to match a literal one; unescaped it would mean a repetition of the tag's last
        // character. grupo is captured by value because the loop variable is gone when the handler
        // runs.
        for (int g = 0; g < Grupo::kGrupos; ++g) {
            const auto grupo = Grupo(g);
            server.addHandler(QStringLiteral("PRG #%1\\*").arg(tx2::sql::cte::tag(grupo)),
                [this, grupo](db::scripted::Call& c) {
                    return tx2(grupo, c.value(QStringLiteral("ID_CTE")).toDouble());
                });
        }
        server.addAffected("PRG #2645\\*", 1);
        // The number of the batch; the test of the older layouts finds 3001 again in the request
        // body and in the filter of the consult.
        server.addResult("sq_cte_numero_lote", { { "SEQUENCIAL", FieldType::Float } }, { { 3001.0 } });
        // Parsed at each call, so a test may change dataServidor after construction.
        server.addHandler("SELECT SYSDATE FROM DUAL", [this](db::scripted::Call&) {
            return Answer::result({ { "SYSDATE", FieldType::DateTime } },
                std::vector<std::vector<QVariant>> { { QDateTime::fromString(dataServidor, Qt::ISODate) } });
        });
        // Makes a handler that writes one letter into the CT-e named by ID_CTE. It reports one
        // affected row even when no CT-e matches, so a wrong id shows up only through situacaoDe.
        // letra points to a string literal, which outlives the handler.
        const auto situacao = [this](const char* letra) {
            return [this, letra](db::scripted::Call& c) {
                for (CTe& x : ctes)
                    if (x.id == c.value(QStringLiteral("ID_CTE")).toInt())
                        x.situacao = QString::fromLatin1(letra);
                return Answer::affected(1);
            };
        };
        server.addHandler("PRG #2611", situacao("D"));
        server.addHandler("PRG #2612", situacao("P"));
        server.addHandler("PRG #2613", situacao("A"));
        server.addHandler("PRG #2614", situacao("G"));
        // The bracket covers statements 2615 and 2616, which leave the CT-e in the same situation.
        server.addHandler("PRG #261[56]", situacao("C"));
        server.addHandler("PRG #2674", situacao("C"));
        // Statements 2671 and 2672 leave ctes alone; the tests read the mode and the XML from
        // their logged parameters.
        server.addAffected("PRG #267[12]", 1);
        server.addAffected("PRG #2617", 1);
        // The CT-e of key 1 outside the operation's situation.
        server.addHandler("PRG #2670", [this](db::scripted::Call& c) {
            // A row comes back for each selected CT-e whose situation differs from the one asked
            // for. With 8101 in "P" and "D" requested the answer holds 8101, and the send is
            // refused; no rows means the whole selection qualifies.
            const std::vector<double> sel = selecao();
            std::vector<std::vector<QVariant>> r;
            for (const CTe& x : ctes)
                if (std::find(sel.begin(), sel.end(), double(x.id)) != sel.end()
                    && x.situacao != c.value(QStringLiteral("SITUACAO")).toString())
                    r.push_back({ double(x.id) });
            return Answer::result({ { "ID_CTE", FieldType::Float } }, r);
        });
        // With 0 the send gets past its check of the numbering; the test of the refusals switches
        // it to 1.
        manager.responde("/ManagerAPIWeb/cte/modo?GetConfig=1", "NumeroAutomatico=0\r\n");
        manager.responde("/ManagerAPIWeb/cte/envia", "OK|Arquivo recebido|");
        // The target ends before the key, so one answer serves whichever CT-e is asked for.
        manager.responde("/ManagerAPIWeb/cte/xml?ChaveNota=", "<cteProc versao=\"4.00\">xml</cteProc>");
        manager.responde("/ManagerAPIWeb/cte/descarta", "OK|Descartado|");
    }

    // Answers one group with all the columns that campos names for it. Only the header and the
    // vehicles can yield a row; the other groups come back with columns and no rows.
    Answer tx2(Grupo grupo, double id)
    {
        const QStringList nomes = tx2::sql::cte::campos(grupo);
        std::vector<db::Column> colunas;
        // The last column of each group is numeric, the others are text.
        for (int i = 0; i < nomes.size(); ++i)
            colunas.push_back({ nomes[i], i + 1 == nomes.size() ? FieldType::Float : FieldType::String });
        // Filled by column name and laid out afterwards in the order of nomes. A column not named
        // here becomes null, so only the values that matter to the tests are listed.
        std::map<QString, QVariant> linha;
        if (grupo == Grupo::Cabecalho) {
            for (const CTe& c : ctes)
                if (c.id == id)
                    linha = { { "versao_2", "4.00" }, { "id_3", QStringLiteral("CTe") + c.chave },
                        { "nCT_12", QString::number(c.numero) }, { "AUX_VERSAO_MODAL", "4.00" } };
        } else if (grupo == Grupo::Veiculos) {
            // Only the layouts before 3.00 keep the capacity the check reads.
            linha = { { "placa_334", "IAB1C23" }, { "uf_342", "RS" },
                { "AUX_VERSAO_MODAL", capacidade.count(id) ? "2.00" : "4.00" },
                { "capKG_336", capacidade.count(id) ? capacidade[id] : QStringLiteral("15000") } };
        }
        std::vector<std::vector<QVariant>> valores;
        // An empty map has to give no row at all, which is not the same as a row full of nulls.
        // That also covers a header asked for an id that is not in ctes.
        if (!linha.empty()) {
            std::vector<QVariant> v;
            for (const QString& n : nomes)
                v.push_back(linha.count(n) ? linha[n] : QVariant());
            valores.push_back(v);
        }
        return Answer::result(colunas, valores);
    }

    // The manager's consult of one CT-e by key, as "protocol|key|code|motive|situation|...|number|series".
    void consulta(
        int numero, const std::string& codigo, const std::string& motivo, const std::string& situacao)
    {
        const std::string chave = chaveCTe(numero).toStdString();
        // The protocol is a fixed prefix plus the number, 1432400000300 for 300. Three empty
        // fields follow the situation, which puts the authorisation date ninth, where
        // kConsultaChave names dtAutorizacao.
        manager.responde(kConsultaChave + chave,
            "1432400000" + std::to_string(numero) + "|" + chave + "|" + codigo + "|" + motivo + "|" + situacao
                + "|||" + "|20/05/2024 10:01:00|" + std::to_string(numero) + "|1");
    }

    // An unknown id gives a null string, which equals none of the letters, so a wrong id fails the
    // comparison.
    QString situacaoDe(int id) const
    {
        for (const CTe& c : ctes)
            if (c.id == id)
                return c.situacao;
        return {};
    }

    // Prefix match that respects case: "xml?ChaveNota=" finds the requests made to store an XML,
    // "xml?Grupo=" those of the export.
    std::vector<ManagerFalso::Pedido> pedidosA(const std::string& inicio) const
    {
        std::vector<ManagerFalso::Pedido> r;
        for (const auto& p : manager.pedidos())
            if (p.alvo.rfind(inicio, 0) == 0)
                r.push_back(p);
        return r;
    }

    // Needs the whole text and the colour on the same line.
    bool linha(const QString& texto, ui::TColor cor) const
    {
        for (int i = 0; i < f->RichProgresso.LineCount(); ++i)
            if (f->RichProgresso.Line(i) == texto && f->RichProgresso.LineColor(i) == cor)
                return true;
        return false;
    }
    // Matches part of a line in whatever colour. That makes it the stricter helper for absence: a
    // false here rules out every variant of the text.
    bool linhaCom(const QString& trecho) const
    {
        for (int i = 0; i < f->RichProgresso.LineCount(); ++i)
            if (f->RichProgresso.Line(i).contains(trecho))
                return true;
        return false;
    }

    // Counts from the start of the log, including what happened before the operation under test,
    // so callers take a count first and compare.
    int conta(LogEntry::Kind tipo) const
    {
        int n = 0;
        for (const auto& e : server.log())
            n += e.kind == tipo ? 1 : 0;
        return n;
    }

    // Situations, capacities and answers must be set before this call. Tests that need to touch
    // the open tab before clicking call abreAba and click themselves.
    void envia()
    {
        abreAba();
        click(f->btnEnvia);
    }
};

// Layout 4.00, one request per CT-e in the grid's order: 300 is authorised at once (situation,
// date, protocol, XML and the green line), 301 is still processing (stays "P", no outcome line),
// 302 fails the vehicle check and is neither posted nor marked.
TEST_F(EnvioCTe, OneRequestPerCTeAppliesOnlyAnAuthorisation)
{
    // Code 100 with AUTORIZADA is applied at once, whereas 105 below leaves the CT-e waiting.
    consulta(300, "100", "Autorizado o uso do CT-e", "AUTORIZADA");
    consulta(301, "105", "Lote em processamento", "RECEBIDA");
    // The last of the three fails the check, so exactly two requests remain.
    capacidade[8103] = QStringLiteral("1500000");
    envia();

    const auto envios = pedidosA("/ManagerAPIWeb/cte/envia");
    ASSERT_EQ(envios.size(), 2u);
    for (size_t i = 0; i < envios.size(); ++i) {
        // Only the field name "arquivo=" is plain; its content is encoded as one text, so the line
        // break before incluirCTe appears as %0D%0A.
        EXPECT_EQ(envios[i].body.rfind("arquivo=Formato%3Dtx2%0D%0AincluirCTe", 0), 0u) << envios[i].body;
        // Request i must carry the key of number 300 + i, which proves the order of the grid.
        EXPECT_NE(envios[i].body.find(chaveCTe(300 + int(i)).toStdString()), std::string::npos);
    }
    EXPECT_EQ(situacaoDe(8101), QStringLiteral("A"));
    EXPECT_EQ(situacaoDe(8102), QStringLiteral("P"));
    EXPECT_EQ(situacaoDe(8103), QStringLiteral("D"));
    const auto autorizada = server.statements("PRG #2613");
    ASSERT_EQ(autorizada.size(), 1u);
    // Both parameters come from the consult's answer: the date from its ninth field and the
    // protocol from its first.
    EXPECT_EQ(autorizada[0].params[0].value.toString(), QStringLiteral("20/05/2024 10:01:00"));
    EXPECT_EQ(autorizada[0].params[1].value.toString(), QStringLiteral("1432400000300"));
    const auto xml = server.statements("PRG #2672");
    ASSERT_EQ(xml.size(), 1u);
    EXPECT_EQ(xml[0].params[0].value.toString(), QStringLiteral("<cteProc versao=\"4.00\">xml</cteProc>"));
    EXPECT_TRUE(linha(QStringLiteral("CTe: 300 : Resultado: 100  Autorizado o uso do CT-e"), ui::clGreen));
    EXPECT_FALSE(linhaCom(QStringLiteral("CTe: 301 : Resultado")));
    EXPECT_TRUE(linhaCom(QStringLiteral("CTe 302 não enviado")));
    EXPECT_TRUE(linhaCom(QStringLiteral("ERRO TAG CTe ") + chaveCTe(302)));
    // Each CT-e sent had its mode recorded, Normal with no contingency.
    const auto modo = server.statements("PRG #2671");
    ASSERT_EQ(modo.size(), 2u);
    EXPECT_EQ(modo[0].params[0].value.toInt(), 1);
    EXPECT_TRUE(host.pending().isEmpty()) << host.pending().join(u'\n').toStdString();
}

// The older layouts go as one batch: the CT-e failing the check stays out and in typing, the
// batch's answer lines are applied by their key.
TEST_F(EnvioCTe, BatchOfTheOlderLayoutsLeavesOutTheCTeFailingTheCheck)
{
    // This version makes the form gather the CT-e into one batch; the other sends in this suite go
    // one by one.
    versaoCteModal = QStringLiteral("3.00");
    // The one in the middle fails, so finding 302 in the batch shows that the loop went on past
    // it.
    capacidade[8102] = QStringLiteral("1500000");
    // One answer for the whole batch, one line for each CT-e posted; 301 has none because it was
    // left out. The line of 302 carries no authorisation date, hence one more empty field before
    // its number.
    manager.responde("/ManagerAPIWeb/cte/consulta?Campos=nprotenvio",
        "1432400000300|" + chaveCTe(300).toStdString() + "|100|Autorizado o uso do CT-e|AUTORIZADA|||"
            + "|20/05/2024 10:01:00|300|1|\r\n1432400000302|" + chaveCTe(302).toStdString()
            + "|539|Rejeicao: Duplicidade de CT-e|REJEITADA|||||302|1|\r\n");
    envia();

    const auto envios = pedidosA("/ManagerAPIWeb/cte/envia");
    ASSERT_EQ(envios.size(), 1u);
    const std::string& corpo = envios[0].body;
    // The batch number 3001 comes from the scripted sequence.
    EXPECT_EQ(corpo.rfind("arquivo=incluirenviCTe%0D%0AidLote%3D3001%0D%0Aversao%3D3.00", 0), 0u) << corpo;
    EXPECT_NE(corpo.find(chaveCTe(300).toStdString()), std::string::npos);
    EXPECT_EQ(corpo.find(chaveCTe(301).toStdString()), std::string::npos);
    EXPECT_NE(corpo.find(chaveCTe(302).toStdString()), std::string::npos);
    // The consults by key begin with "consulta?limite=1", so this prefix counts only the one made
    // for the batch.
    const auto lote = pedidosA("/ManagerAPIWeb/cte/consulta?Campos=");
    ASSERT_EQ(lote.size(), 1u);
    EXPECT_NE(lote[0].alvo.find("&Visao=TfcCTe&Filtro=lote=3001"), std::string::npos);
    EXPECT_EQ(situacaoDe(8101), QStringLiteral("A"));
    EXPECT_EQ(situacaoDe(8102), QStringLiteral("D"));
    // A duplicate is taken as still processing.
    EXPECT_EQ(situacaoDe(8103), QStringLiteral("P"));
    EXPECT_TRUE(linhaCom(QStringLiteral("ERRO TAG CTe 301")));
    EXPECT_TRUE(linha(QStringLiteral("CTe 300 adicionado ao lote."), ui::clBlack));
    EXPECT_FALSE(linhaCom(QStringLiteral("CTe 301 adicionado")));
}

// The send ends with the endorsement of the selection, one CT-e after the other.
TEST_F(EnvioCTe, TheSendEndsWithTheEndorsementOfTheSelection)
{
    std::vector<std::pair<int, bool>> averbados;
    // Stands in for the insurer and records each call. It holds a reference to the local vector,
    // so it must not be called once the test body has ended.
    f->averbacaoSeguradora = [&averbados](double id, bool cancelamento) {
        averbados.emplace_back(int(id), cancelamento);
        TXMLAverbacao r;
        r.tipoRetorno = trNaoUtilizaWebService;
        return r;
    };
    consulta(300, "100", "Autorizado o uso do CT-e", "AUTORIZADA");
    consulta(301, "100", "Autorizado o uso do CT-e", "AUTORIZADA");
    consulta(302, "100", "Autorizado o uso do CT-e", "AUTORIZADA");
    envia();
    // The vector keeps the order of the calls, so equality proves both the sequence and that each
    // CT-e was endorsed once. false means an endorsement, true its cancellation.
    EXPECT_EQ(
        averbados, (std::vector<std::pair<int, bool>> { { 8101, false }, { 8102, false }, { 8103, false } }));
}

// The refusals before anything is sent: a CT-e already in processing, FS-DA without a motive, the
// automatic numbering of the manager; the resolve outside Normal mode.
TEST_F(EnvioCTe, RefusalsSendNothing)
{
    // modo is the index in comboModo, 0 for Normal and 1 for FS-DA. An empty texto means that no
    // dialog is expected: the automatic numbering is refused with a progress line.
    const struct {
        const char* nome;
        int modo;
        bool processando;
        bool numeracao;
        bool resolve;
        QString texto;
    } casos[] = {
        { "in processing", 0, true, false, false,
            QStringLiteral("Atenção! Somente é permitido enviar CTe fechado e em Digitação!\rUtilize o botão "
                           "resolver caso tenha CTe em Processamento.") },
        { "FS-DA without motive", 1, false, false, false,
            QStringLiteral("Atenção! Informe o motivo da Contingência para prosseguir! ") },
        { "resolve in FS-DA", 1, false, false, true,
            QStringLiteral("Atenção! Somente é possível utilizar o Resolve no modo Normal!") },
        { "automatic numbering", 0, false, true, false, QString() },
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.nome);
        // Only the first CT-e is put in processing, since a single one is enough to refuse the
        // whole send.
        ctes[0].situacao = caso.processando ? QStringLiteral("P") : QStringLiteral("D");
        manager.responde("/ManagerAPIWeb/cte/modo?GetConfig=1",
            caso.numeracao ? "NumeroAutomatico=1\r\n" : "NumeroAutomatico=0\r\n");
        abreAba();
        f->comboModo.SetItemIndex(caso.modo);
        if (!caso.texto.isEmpty())
            host.expectMessage(caso.texto, ui::mrOk, ui::mtWarning);
        click(caso.resolve ? f->btnResolve : f->btnEnvia);
        EXPECT_TRUE(host.pending().isEmpty()) << host.pending().join(u'\n').toStdString();
        // The record grows over the cases, so an empty result here also covers the cases before
        // this one.
        EXPECT_TRUE(pedidosA("/ManagerAPIWeb/cte/envia").empty());
        EXPECT_TRUE(pedidosA("/ManagerAPIWeb/cte/resolve").empty());
        if (caso.numeracao) {
            EXPECT_TRUE(linhaCom(QStringLiteral("numeração")));
        }
        // 8102 starts in typing in each case and must stay there, also when it was 8101 that
        // caused the refusal.
        EXPECT_EQ(situacaoDe(8102), QStringLiteral("D"));
    }
}

// FS-DA with a motive: each CT-e records mode 5, the server's date with its time and the motive;
// the registered contingency is a green line and the CT-e stays in processing.
TEST_F(EnvioCTe, ContingencyRecordsTheServersDateAndTimeAndTheMotive)
{
    consulta(300, "999", "Registrada", "REGISTRADA");
    // Leaves only 8101, so exactly one mode statement is expected. It has to happen before the tab
    // reads the list.
    ctes.resize(1);
    abreAba();
    f->comboModo.SetItemIndex(1);
    // The motives arrive as one text separated by semicolons; index 0 then selects "Falha na
    // SEFAZ", the text expected in the statement.
    f->carregarMotivosContingencia(QStringLiteral("Falha na SEFAZ;Sem internet"));
    f->ComboBoxMotivoContingencia.SetItemIndex(0);
    click(f->btnEnvia);
    const auto modo = server.statements("PRG #2671");
    ASSERT_EQ(modo.size(), 1u);
    // The value recorded is 5, not the combo's index 1.
    EXPECT_EQ(modo[0].params[0].value.toInt(), 5);
    EXPECT_EQ(modo[0].params[1].value.toDateTime(), QDateTime::fromString(dataServidor, Qt::ISODate));
    EXPECT_EQ(modo[0].params[2].value.toString(), QStringLiteral("Falha na SEFAZ"));
    EXPECT_EQ(situacaoDe(8101), QStringLiteral("P"));
}

// The resolve of CT-e in processing: one found authorised sends no request and says it was
// resolved; a refusal of the manager discards the CT-e and sends it back into typing; a discard of a
// CT-e the manager never held raises nothing; a transport failure leaves the CT-e in processing.
TEST_F(EnvioCTe, ResolveDiscardsOnlyOnTheManagersRefusal)
{
    for (CTe& c : ctes)
        c.situacao = QStringLiteral("P");
    // 300 is already authorised for the manager, so the consult alone settles it. The empty code
    // and situation of 301 and 302 settle nothing, and those two go on to a resolve request.
    consulta(300, "100", "", "AUTORIZADA");
    consulta(301, "", "", "");
    consulta(302, "", "", "");
    manager.responde("/ManagerAPIWeb/cte/resolve", "EXCEPTION|EfcManCTeException|CT-e rejeitado pela SEFAZ|");
    // The discard answers with an exception as well, but one saying that the CT-e was not found,
    // which must not hinder the return to typing.
    manager.responde("/ManagerAPIWeb/cte/descarta", "EXCEPTION|Erro|CT-e não foi encontrado|");
    abreAba();
    click(f->btnResolve);
    const auto resolves = pedidosA("/ManagerAPIWeb/cte/resolve");
    // One request each for 301 and 302, none for 300.
    ASSERT_EQ(resolves.size(), 2u);
    EXPECT_EQ(resolves[0].body, "chaveNota=" + chaveCTe(301).toStdString());
    EXPECT_EQ(situacaoDe(8101), QStringLiteral("A"));
    EXPECT_TRUE(
        linha(QStringLiteral("CTe: 300 : Resultado: 100  CTe Resolvido, faça as correções e transmita "
                             "novamente"),
            ui::clGreen));
    EXPECT_EQ(situacaoDe(8102), QStringLiteral("D"));
    EXPECT_EQ(situacaoDe(8103), QStringLiteral("D"));
    EXPECT_EQ(pedidosA("/ManagerAPIWeb/cte/descarta").size(), 2u);
    EXPECT_TRUE(linhaCom(QStringLiteral("CT-e rejeitado pela SEFAZ")));
    EXPECT_FALSE(linhaCom(QStringLiteral("Problemas ao descartar")));
}

// Neither a failed transport nor a halted service says anything about the document itself.
// Discarding it or returning it to typing would therefore be wrong, and both the discard request
// and statement 2611 must be absent.
TEST_F(EnvioCTe, ResolveKeepsTheCTeInProcessingOnATransportFailureOrAParalysedService)
{
    for (const bool paralisado : { true, false }) {
        SCOPED_TRACE(paralisado ? "paralysed" : "transport");
        // Rebuilt for each pass, so the second starts in processing whatever the first did.
        ctes = { { 8102, 1, 301, QStringLiteral("P"), 1, 1, 4, 0, chaveCTe(301) } };
        consulta(301, "", "", "");
        // The answer begins with OK although the service is down; the form has to notice the 109
        // in the text and show its own red line.
        if (paralisado)
            manager.responde("/ManagerAPIWeb/cte/resolve", "OK|109 Servico Paralisado sem Previsao|");
        else
            manager.falha("/ManagerAPIWeb/cte/resolve", 503);
        abreAba();
        click(f->btnResolve);
        EXPECT_EQ(situacaoDe(8102), QStringLiteral("P"));
        EXPECT_TRUE(pedidosA("/ManagerAPIWeb/cte/descarta").empty());
        EXPECT_TRUE(server.statements("PRG #2611").empty());
        if (paralisado) {
            EXPECT_TRUE(linha(QStringLiteral("SEFAZ: Serviço paralizado sem Previsão"), ui::clRed));
        }
    }
}

// An XML answer reporting an exception keeps the stored XML and says so in red.
TEST_F(EnvioCTe, AnXmlExceptionKeepsTheStoredXml)
{
    // Replaces the answer set by the constructor. The word is in mixed case here and in capitals
    // in the resolve test, and both are taken as errors.
    manager.responde("/ManagerAPIWeb/cte/xml?ChaveNota=", "Exception|Documento sem XML|");
    TRetornoManager r;
    r.id_documento = 8101;
    r.chaveAcesso = chaveCTe(300);
    r.situacao = QStringLiteral("A");
    abreAba();
    // Called directly with a hand-made result, so that no send is needed to reach the storing of
    // the XML.
    f->gravarXMLCTe(r);
    EXPECT_TRUE(server.statements("PRG #2672").empty());
    EXPECT_TRUE(linhaCom(QStringLiteral("Atenção! O XML do CTe não foi obtido do Manager eDoc")));
}

// The cancellation of an authorised CT-e: the package's posting and the manager's answer in one
// transaction. 135: committed, "C" with its protocol, the motive green. 573: the error dialog, rolled
// back, the CT-e left "P", the motive as the error. Issued outside the system: committed, no request.
class CancelamentoCTe : public EnvioCTe {
protected:
    // The base constructor has already run, so this replaces its three CT-e with one that is
    // authorised and can be cancelled. The statement handlers installed there stay in force.
    CancelamentoCTe()
    {
        ctes = { { 8101, 1, 300, QStringLiteral("A"), 1, 1, 4, 0, chaveCTe(300) } };
        // The situation is read from ctes at each call, so the query follows the changes made
        // during the cancellation. The CNPJ and the time zone given here reappear in the request
        // to the manager.
        server.addHandler("PRG #2673", [this](db::scripted::Call&) {
            return Answer::result(
                { { "ID_CTE", FieldType::Float }, { "JUSTIFICATIVA_CANCELAMENTO", FieldType::String },
                    { "DATA_CANCELAMENTO", FieldType::DateTime }, { "SITUACAO", FieldType::String },
                    { "CHAVE_ACESSO", FieldType::String }, { "CNPJ", FieldType::String },
                    { "PROTOCOLO", FieldType::String }, { "DATA_CANCELAMENTO_CTE", FieldType::String },
                    { "FUSO", FieldType::String } },
                std::vector<std::vector<QVariant>> { { 8101.0, QVariant(), QVariant(), situacaoDe(8101),
                    chaveCTe(300), QStringLiteral("11222333000181"), QStringLiteral("143240000300"),
                    QStringLiteral("20/05/2024 10:15:42"), QStringLiteral("-03:00") } });
        });
        // Looked up at each call, so a test can set foraSistema after construction; without an
        // entry the answer is 0.
        server.addHandler("PRG #2676", [this](db::scripted::Call&) {
            return Answer::result({ { "FORA_SISTEMA", FieldType::Float } },
                std::vector<std::vector<QVariant>> { { double(foraSistema[8101]) } });
        });
        // With no MDF-e row here and a count of 0 from the next statement, the cancellation goes
        // ahead.
        server.addResult("PRG #2121",
            { { "ID_MDFE", FieldType::Float }, { "SITUACAO_MDFE", FieldType::String },
                { "DESCRICAO_SITUACAO", FieldType::String } },
            {});
        server.addResult("PRG #2116", { { "QTD", FieldType::Integer } }, { { 0 } });
        manager.responde("/ManagerAPIWeb/cte/consulta?limite=1&Campos=xmlctecancelamento",
            "123456789<procEventoCTe>canc</procEventoCTe>");
        consulta(300, "135", "Evento registrado", "CANCELADA");
    }

    // Queues the confirmation and the justification form, then clicks. The whole script must be in
    // place by then, because the dialogs run inside the click. depois is called just before it,
    // for a test that expects a further dialog after these two.
    void cancela(const QString& justificativa, const std::function<void()>& depois = {})
    {
        abreAba();
        host.expectMessage(
            QStringLiteral("Deseja realmente Cancelar esta(s) CTe(s)?"), ui::mrYes, ui::mtConfirmation);
        host.expectForm(QStringLiteral("TF_eDocCancelamento"), [justificativa](ui::Form& form) {
            // A cast to a reference throws when another form is shown, so a wrong dialog cannot be
            // filled in by mistake.
            auto& d = dynamic_cast<TF_eDocCancelamento&>(form);
            fill(d.MemoJustificativaCancelamento, justificativa);
            click(d.B_OK);
        });
        if (depois)
            depois();
        click(f->btnCancela);
    }
};

TEST_F(CancelamentoCTe, AnsweredWith135IsCommittedAsCancelled)
{
    manager.responde("/ManagerAPIWeb/cte/cancela", "143240000999|135|Evento registrado e vinculado a CT-e");
    // The ampersand and the equals sign are there on purpose: sent as they are, "CNPJ=1" would
    // become a field of its own. In the body they must appear as %26 and %3D.
    cancela(QStringLiteral("Frete lançado & CNPJ=1 em duplicidade"));
    const auto pedidos = pedidosA("/ManagerAPIWeb/cte/cancela");
    ASSERT_EQ(pedidos.size(), 1u);
    // Each value is encoded by itself here and the separators stay plain, unlike the body of a
    // send.
    EXPECT_EQ(pedidos[0].body,
        "ChaveNota=" + chaveCTe(300).toStdString()
            + "&Justificativa=Frete+lan%C3%A7ado+%26+CNPJ%3D1+em+duplicidade&fuso=-03%3A00&CNPJ="
              "11222333000181"
              "&Grupo=FRIGO+SUL");
    const auto protocolo = server.statements("PRG #2674");
    ASSERT_EQ(protocolo.size(), 1u);
    // The protocol stored is the one in the manager's answer, 143240000999, not 143240000300,
    // which the query returned for the authorisation.
    EXPECT_EQ(protocolo[0].params[0].value.toString(), QStringLiteral("143240000999"));
    EXPECT_EQ(server.statements("PRG #2617").size(), 1u);
    EXPECT_EQ(server.statements("PRG #2616").size(), 1u);
    EXPECT_EQ(situacaoDe(8101), QStringLiteral("C"));
    EXPECT_TRUE(linha(QStringLiteral("Evento registrado e vinculado a CT-e"), ui::clGreen));
    EXPECT_TRUE(host.pending().isEmpty()) << host.pending().join(u'\n').toStdString();
}

// The answer has the same three fields as a success; it is the code 573 in the second that makes
// it a refusal.
TEST_F(CancelamentoCTe, ARefusalIsRolledBackAndLeavesTheCTeInProcessing)
{
    manager.responde("/ManagerAPIWeb/cte/cancela", "0|573|Rejeicao: Duplicidade de evento");
    const int rollbacks = conta(LogEntry::Kind::Rollback);
    // The error dialog comes after the confirmation and the form, so it is queued through depois
    // to keep the script in the order of the screen.
    cancela(QStringLiteral("Frete lançado em duplicidade"), [this] {
        host.expectMessage(
            QStringLiteral("Ocorreu um erro durante o cancelamento da CTe.\rVerifique a mensagem "
                           "destacada em vermelho no campo \"Progresso\" !"),
            ui::mrOk, ui::mtError);
    });
    EXPECT_GT(conta(LogEntry::Kind::Rollback), rollbacks);
    EXPECT_TRUE(server.statements("PRG #2674").empty());
    // The CT-e began as "A", so "P" must have been written during the cancellation and is not just
    // the old situation left in place.
    EXPECT_EQ(situacaoDe(8101), QStringLiteral("P"));
    EXPECT_TRUE(linha(QStringLiteral("Rejeicao: Duplicidade de evento"), ui::clRed));
    EXPECT_TRUE(host.pending().isEmpty()) << host.pending().join(u'\n').toStdString();
}

// Once cancelled, the CT-e has its endorsement cancelled at the insurer.
TEST_F(CancelamentoCTe, TheCancelledCTeHasItsEndorsementCancelledAfterwards)
{
    std::vector<std::pair<int, bool>> averbados;
    // The hook is set before the cancellation starts, and the expected true tells this call from
    // the false of an endorsement after a send.
    f->averbacaoSeguradora = [&averbados](double id, bool cancelamento) {
        averbados.emplace_back(int(id), cancelamento);
        TXMLAverbacao r;
        r.tipoRetorno = trNaoPossuiSeguradora;
        return r;
    };
    manager.responde("/ManagerAPIWeb/cte/cancela", "143240000999|135|Evento registrado e vinculado a CT-e");
    cancela(QStringLiteral("Frete lançado em duplicidade"));
    EXPECT_EQ(averbados, (std::vector<std::pair<int, bool>> { { 8101, true } }));
}

// The cancellation is still posted through statement 2617 and committed; only the manager is left
// out.
TEST_F(CancelamentoCTe, IssuedOutsideTheSystemIsCommittedWithoutARequest)
{
    foraSistema[8101] = 1;
    // Commits are counted beforehand, because opening the form and the tab may have made some
    // already.
    const int commits = conta(LogEntry::Kind::Commit);
    cancela(QStringLiteral("Frete lançado em duplicidade"));
    EXPECT_TRUE(pedidosA("/ManagerAPIWeb/cte/cancela").empty());
    EXPECT_EQ(server.statements("PRG #2617").size(), 1u);
    EXPECT_GT(conta(LogEntry::Kind::Commit), commits);
}

// The mode change: the word without hyphens, the status refreshed except for FS-DA, the motive group
// and the message.
TEST_F(EnvioCTe, ModeChangeSendsTheWordWithoutHyphens)
{
    // item is the index in comboModo and status tells whether a status request must follow. Item 2
    // shows SVC-RS and is sent as SVCRS, item 1 shows FS-DA and is sent as FSDA.
    const struct {
        int item;
        const char* pedido;
        bool status;
        QString mensagem;
    } casos[] = {
        { 2, "/ManagerAPIWeb/cte/modo?Modo=SVCRS", true,
            QStringLiteral("Modo de Emissão alterado com sucesso para SVC-RS") },
        { 1, "/ManagerAPIWeb/cte/modo?Modo=FSDA", false,
            QStringLiteral(
                "Modo de Emissão alterado com sucesso para Contingência FS-DA\nInforme o Motivo da "
                "Contingência.") },
    };
    manager.responde("/ManagerAPIWeb/cte/modo?Modo=", "OK|Modo alterado|");
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.pedido);
        abreAba();
        f->btnAtualizaStatus.SetEnabled(true);
        f->comboModo.SetItemIndex(caso.item);
        // The earlier requests stay in the record, so only the difference shows whether this
        // change asked for the status.
        const size_t antes = pedidosA("/ManagerAPIWeb/cte/status").size();
        host.expectMessage(caso.mensagem, ui::mrOk, ui::mtInformation);
        f->alterarModoFacade();
        EXPECT_TRUE(host.pending().isEmpty()) << host.pending().join(u'\n').toStdString();
        // The mode request is the last one, or the last but one when the status request follows
        // it. The second test is evaluated only if the first fails, and it needs at least two
        // recorded requests.
        EXPECT_EQ(manager.alvos().back().rfind(caso.pedido, 0) == 0
                || manager.alvos()[manager.alvos().size() - 2].rfind(caso.pedido, 0) == 0,
            true);
        EXPECT_EQ(pedidosA("/ManagerAPIWeb/cte/status").size() - antes, caso.status ? 1u : 0u);
        EXPECT_EQ(f->GroupBoxMotivoContingencia.Visible(), caso.item == 1);
    }
}

// Both answers report environment 2, yet the label is updated only for FSDA. In Normal mode the
// method returns its word and leaves the screen as it was.
TEST_F(EnvioCTe, ManagersModeIsContingencyOnlyForFsda)
{
    abreAba();
    // A marker text, so that an update of the label in Normal mode would be noticed.
    f->lblAmbiente.SetCaption(QStringLiteral("antes"));
    manager.responde("/ManagerAPIWeb/cte/modo?getconfig", "AMBIENTE=2\r\nModoOperacao=Normal\r\n");
    EXPECT_EQ(f->retornaModoCTe(), QStringLiteral("NORMAL"));
    EXPECT_EQ(f->lblAmbiente.Caption(), QStringLiteral("antes"));
    EXPECT_EQ(f->comboModo.ItemIndex(), 0);
    manager.responde("/ManagerAPIWeb/cte/modo?getconfig", "AMBIENTE=2\r\nModoOperacao=FSDA\r\n");
    EXPECT_EQ(f->retornaModoCTe(), QStringLiteral("CONTINGENCIA"));
    EXPECT_EQ(f->lblAmbiente.Caption(), QStringLiteral("Homologação"));
    EXPECT_EQ(f->comboModo.ItemIndex(), 1);
    EXPECT_TRUE(f->GroupBoxMotivoContingencia.Visible());
}

// The export writes folder/key.xml; an answer reporting an exception shows the error, gives the
// buttons back and writes nothing.
TEST_F(EnvioCTe, ExportWritesTheKeysFileAndNothingOnAnException)
{
    QTemporaryDir pasta;
    abreAba();
    manager.responde("/ManagerAPIWeb/cte/xml?Grupo=", "<cteProc>300</cteProc>");
    // The form's method is called directly, without the folder dialog; the key gives the file its
    // name.
    f->exportarXMLCTe(chaveCTe(300), pasta.path(), 8101);
    QFile arquivo(pasta.path() + u'/' + chaveCTe(300) + QStringLiteral(".xml"));
    ASSERT_TRUE(arquivo.open(QIODevice::ReadOnly));
    EXPECT_EQ(arquivo.readAll(), QByteArray("<cteProc>300</cteProc>"));
    EXPECT_EQ(pedidosA("/ManagerAPIWeb/cte/xml?Grupo=").back().alvo,
        "/ManagerAPIWeb/cte/xml?Grupo=FRIGO+SUL&CNPJ=11222333000181&chavenota="
            + chaveCTe(300).toStdString());

    // Replaces the answer of the successful export above.
    manager.responde("/ManagerAPIWeb/cte/xml?Grupo=", "Exception|Erro|CT-e sem XML|");
    // The buttons are disabled first; otherwise finding btnEnvia enabled afterwards would prove
    // nothing.
    f->habilitarBotoes(false, false);
    host.expectMessage(
        QStringLiteral("Problemas ao exportar XML!\rErro CT-e sem XML|"), ui::mrOk, ui::mtError);
    // The dialog is shown and the error then still reaches the caller as a ModuleError, so both
    // have to be expected.
    EXPECT_THROW(f->exportarXMLCTe(chaveCTe(301), pasta.path(), 8102), core::ModuleError);
    EXPECT_TRUE(f->btnEnvia.Enabled());
    EXPECT_FALSE(QFile::exists(pasta.path() + u'/' + chaveCTe(301) + QStringLiteral(".xml")));
    // A key that is not 44 digits names no file.
    host.expectMessage(
        QStringLiteral("Problemas ao exportar XML!\rChave de acesso inválida: \"../x\" (são 44 dígitos)."),
        ui::mrOk, ui::mtError);
    EXPECT_THROW(f->exportarXMLCTe(QStringLiteral("../x"), pasta.path(), 8102), core::ModuleError);
    // The one file is that of CT-e 300; neither failed export added another to the folder.
    EXPECT_EQ(QDir(pasta.path()).entryList(QDir::Files).size(), 1);
}

} // namespace
