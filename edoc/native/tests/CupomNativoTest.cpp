// The in-process form's coupon operations where they differ from the server form's: a coupon of
// the point of sale over two scripted databases (the module's and the point of sale's, which the
// host registers as the shared connection) and a fake manager.

#include <QDateTime>

#include "edoc/native/U_eDoc_Nativo.h"
#include "frame/U_NORVA.h"
#include "platform/core/ModuleError.h"
#include "platform/db/Database.h"
#include "platform/db/scripted/Server.h"
#include "platform/fiscal/Scripted.h"
#include "platform/ui/Application.h"
#include "platform/ui/ScriptedHost.h"
#include "testing/PeerFalso.h"

#include <gtest/gtest.h>

namespace {

using db::FieldType;
using db::scripted::Answer;

// One key for the generated TX2, the coupon's row and the manager's consult line; the form matches
// them, so they have to agree.
const QString kChave = QStringLiteral("35261211222333000181550010000001231000001237");

// Finds a bound parameter by its exact name. A missing one is reported as a failure and read as
// null, so a test that expects null cannot pass merely because the parameter is absent.
QVariant valor(const db::scripted::LogEntry& e, const char* nome)
{
    for (const auto& p : e.params)
        if (p.name == QLatin1String(nome))
            return p.value;
    ADD_FAILURE() << "sem o parâmetro " << nome;
    return {};
}

// Replaces the building of the coupon's TX2 by three fixed lines, so the tests need no item,
// payment or tax data. The line with the key is the part the sending needs to recognise the
// document.
class FormCupomNativo : public TF_eDoc_Nativo {
public:
    bool gerarTX2NFCe(TNFCe& nfce) override
    {
        nfce.NFCe
            = { QStringLiteral("INCLUIR"), QStringLiteral("ID_A03=NFe") + kChave, QStringLiteral("SALVAR") };
        return true;
    }
};

// The manager's consult line of the key: protocol, key, status, motive, situation, e-mail sent,
// addresses, cancellation and authorisation dates, number, series, cancellation protocol, XML.
std::string linhaConsulta(
    const QString& situacao, const QString& protocolo = QStringLiteral("135260000012345"))
{
    // Empty fields keep their separators, since the reader goes by position: after Não come two
    // empty ones, the addresses and the cancellation date, and after the series 1 an empty
    // cancellation protocol. The XML comes last, wrapped in CDATA.
    return (protocolo + u'|' + kChave + QStringLiteral("|100|Autorizado o uso da NF-e|") + situacao
        + QStringLiteral("|Não|||28/12/2026 10:15:30|123|1||<![CDATA[<nfeProc>ok</nfeProc>]]>"))
        .toStdString();
}

// The coupon's row as the scripted database holds it. The handlers read and write this object, so
// it shows what the form stored.
struct Cupom {
    double id = 900;
    QString situacao = QStringLiteral("D");
    QString xml;
};

// Sets up the module's database, the point of sale's database and the manager, each with a log of
// its own, so a test can tell where a statement or request went. Call abre after scripting what
// the opening needs; g and fita are null before it.
class CupomNativo : public ::testing::Test {
protected:
    db::scripted::Server modulo;
    db::scripted::Connection conexaoModulo { modulo };
    db::Database baseModulo { QString::fromLatin1(kDataBase) };
    db::scripted::Server pdv;
    db::scripted::Connection conexaoPdv { pdv };
    db::Database basePdv { QString::fromLatin1(TF_eDoc::kConexaoPDV) };
    test::PeerFalso manager;
    Cupom cupom;
    fiscal::scripted::Server componentes;
    fiscal::ScopedFactory instalada { componentes.factory() };
    ui::ScriptedHost hostUi;
    FormCupomNativo* g = nullptr;
    ui::RichEdit* fita = nullptr;

    CupomNativo()
    {
        // A failure noticed by the host, such as a box nobody announced, becomes a test failure
        // instead of passing unseen.
        hostUi.onFailure = [](const QString& m) { ADD_FAILURE() << m.toStdString(); };
        baseModulo.Attach(conexaoModulo);
        basePdv.Attach(conexaoPdv);
        // With 0 the manager leaves the numbering to the program and the send may go on; a test
        // changes it to 1 to provoke the refusal.
        responde("/ManagerAPIWeb/nfe/modo", "NumeroAutomatico=0\r\n");
        // The general answer, for requests that no prefix registered through responde covers.
        manager.responde("OK");
        const auto texto = [](const char* n) {
            return db::Column { QString::fromLatin1(n), FieldType::String };
        };
        // The port is the one the fake manager is listening on, read here while the result is
        // built; manager is declared earlier and therefore already exists. The delimiter is the
        // one linhaConsulta uses.
        pdv.addResult("PRG #2601",
            { texto("EDOC_USUARIO"), texto("EDOC_HOST"), texto("EDOC_PORTA"), texto("EDOC_GRUPO"),
                texto("EDOC_SENHA"), texto("EDOC_DELIMITADOR"), texto("VERSAO_XML_NFCE"), texto("VERSAO_XML"),
                texto("CNPJ"), texto("FORMA_IMPRESSAO"), texto("NFCE_IMPRESSORA"),
                { "SEQUENCIAL_PDV", FieldType::Float }, texto("EDOC_MOTIVOS_CONTINGENCIA") },
            { { QStringLiteral("caixa"), QStringLiteral("127.0.0.1"), QString::number(manager.porta()),
                QStringLiteral("LOJA 1"), QStringLiteral("s3nh@"), QStringLiteral("|"),
                QStringLiteral("4.00"), QStringLiteral("4.00"), QStringLiteral("11222333000181"), QString(),
                QString(), 1.0, QString() } });
        // Built anew on each query from cupom, so a situation stored by an earlier update is what
        // the form reads next.
        pdv.addHandler("PRG #2605", [this](db::scripted::Call&) {
            return Answer::result(
                { { "SITUACAO", FieldType::String }, { "CHAVE_ACESSO", FieldType::String },
                    { "NUMERO_CUPOM", FieldType::Integer }, { "CRIACAO_USER", FieldType::String },
                    { "TIPO_EMISSAO_NFCE", FieldType::Integer },
                    { "SITUACAO_CUPOM_IGNORADO", FieldType::String }, { "ID_CUPOM", FieldType::Float } },
                std::vector<std::vector<QVariant>> {
                    { cupom.situacao, kChave, 123, QStringLiteral("CAIXA1"), 1, QString(), cupom.id } });
        });
        pdv.addHandler("PRG #2607", [this](db::scripted::Call&) {
            return Answer::result({ { "SITUACAO", FieldType::String } },
                std::vector<std::vector<QVariant>> { { cupom.situacao } });
        });
        // The pattern stands for four blocks, #2603, #2604, #2606 and #2608, which are
        // acknowledged without changing the coupon.
        pdv.addAffected("PRG #260[3468]", 1);
        pdv.addResult("PRG #2602", { { "LOG_OPERACAO_VENDA", FieldType::String } }, { { QString() } });
        pdv.addHandler("PRG #261[0-5]", [this](db::scripted::Call& c) {
            // The bound situation wins when there is one; without it only #2610 changes the
            // coupon, to A, and the other blocks of the range leave it as it was.
            if (c.hasParam(QStringLiteral("SITUACAO")))
                cupom.situacao = c.value(QStringLiteral("SITUACAO")).toString();
            else if (c.text().contains(QLatin1String("#2610")))
                cupom.situacao = QStringLiteral("A");
            return Answer::affected(1);
        });
        pdv.addAffected("PRG #2616", 1);
        pdv.addHandler("PRG #2617", [this](db::scripted::Call& c) {
            // Keeps the XML as it was bound, so the tests can see that the CDATA wrapper was taken
            // off before storing.
            cupom.xml = c.value(QStringLiteral("XML_SEFAZ")).toString();
            return Answer::affected(1);
        });
        pdv.addResult("PRG #2619", { { "LOTE", FieldType::Float } }, { { 815.0 } });
        pdv.addResult(
            "DESCRICAO_SITUACAO", { { "DESCRICAO", FieldType::String } }, { { QStringLiteral("Situação") } });
    }
    // Answers requests whose address begins with prefixo, whatever query text follows. Tests call
    // it again with the same prefix to change the answer halfway through.
    void responde(const std::string& prefixo, const std::string& corpo)
    {
        manager.respondeEm(prefixo, corpo, 200, "text/plain; charset=utf-8");
    }
    // Frees the forms while the databases and the fake manager, which are members, still exist.
    ~CupomNativo() override { ui::application().freeOwned(); }

    void abre()
    {
        g = new FormCupomNativo();
        // Comes right after creation and before any coupon operation: it points the form at the
        // point of sale, through which the manager's address is read.
        g->setarParametrosEDocNFCe(1, tcDBE, 3, oePDV);
        // Created with the form as its owner, so it needs g first and is not deleted by the
        // fixture.
        fita = new ui::RichEdit(g, QStringLiteral("mmFita"));
    }
    static TFormaEmissao modo(int codigo, const QString& palavra = QStringLiteral("Normal"))
    {
        return { static_cast<std::int16_t>(codigo), palavra, QStringLiteral("Sem internet na loja") };
    }
    // Counts the requests whose target starts with inicio. Searching backwards from position 0 can
    // match only at the beginning, so the same text further on does not count. Taking the peer as
    // an argument lets it serve the device's manager too.
    static int pedidos(const test::PeerFalso& peer, const std::string& inicio)
    {
        int n = 0;
        for (const auto& r : peer.recebidos())
            n += r.target.rfind(inicio, 0) == 0;
        return n;
    }
    int pedidos(const std::string& inicio) const { return pedidos(manager, inicio); }
};

// The coupon send's NF-e kind comes here, and the record read from the manager's reply is the
// caller's; a refusal before the send leaves the coupon untouched and is the record's motive.
TEST_F(CupomNativo, TheNFeOfACouponHandsTheManagersRecordBack)
{
    responde("/ManagerAPIWeb/nfe/envia", "OK|Lote recebido|");
    responde("/ManagerAPIWeb/nfe/consulta", linhaConsulta(QStringLiteral("AUTORIZADA")));
    abre();
    // The send works on the coupon already opened, so this has to come first.
    g->abrirCupom(cupom.id);
    TRetornoManager r;
    g->enviarNFeCupom(fita, modo(1), r, TeNFE, cupom.id);
    // The manager's word AUTORIZADA has become the letter A, both in the caller's record and on
    // the coupon.
    EXPECT_EQ(r.situacao, QStringLiteral("A"));
    EXPECT_EQ(r.protocolo, QStringLiteral("135260000012345"));
    EXPECT_EQ(r.chaveAcesso, kChave);
    EXPECT_EQ(cupom.situacao, QStringLiteral("A"));
    EXPECT_EQ(cupom.xml, QStringLiteral("<nfeProc>ok</nfeProc>"));

    // The first send left the coupon at A; it goes back to D so that the second one finds it
    // unsent.
    cupom.situacao = QStringLiteral("D");
    EXPECT_TRUE(g->EnviarNFCe(cupom.id, fita, modo(1), TeNFE));
    // One send from each entry point: with TeNFE, EnviarNFCe also ends at the NF-e address rather
    // than the NFC-e one.
    EXPECT_EQ(pedidos("/ManagerAPIWeb/nfe/envia"), 2);

    responde("/ManagerAPIWeb/nfe/modo", "NumeroAutomatico=1\r\n");
    cupom.situacao = QStringLiteral("D");
    // The two sends before this have run their own updates; without the clearing, the empty check
    // on #2613 would see them.
    pdv.clearLog();
    TRetornoManager recusa;
    g->enviarNFeCupom(fita, modo(1), recusa, TeNFE, cupom.id);
    EXPECT_TRUE(recusa.descricaoRetorno.contains(QStringLiteral("numeração")));
    EXPECT_TRUE(pdv.statements(QStringLiteral("PRG #2613")).empty()) << "the coupon is not touched";
    // Still the two of before, so the refusal came before anything was sent.
    EXPECT_EQ(pedidos("/ManagerAPIWeb/nfe/envia"), 2);
}

// The reply's reading under the contingency forms, in the wording of the kind; a reply it cannot
// read raises its warning with the record still filled.
TEST_F(CupomNativo, AReplyReadUnderAContingencyFormTakesTheFormsWords)
{
    abre();
    struct Caso {
        const char* forma;
        const char* situacao;
        bool isNFe;
        const char* esperada;
        const char* codigo;
        const char* motivo;
        QString protocolo = QStringLiteral("135260000012345");
    };
    // Offline, a registered document becomes R, and isNFe only changes the word in the motive.
    // Under FS-DA the word REGISTRADA is kept, and rows three and four, which differ only in the
    // protocol, expect different codes and motives. An authorised one under FSDA becomes P.
    const Caso casos[] = {
        { "OFFLINE", "REGISTRADA", false, "R", "100", "NFCe emitida em Contingência OFFLINE" },
        { "OFFLINE", "REGISTRADA", true, "R", "100", "NFe emitida em Contingência OFFLINE" },
        { "FS-DA", "REGISTRADA", false, "REGISTRADA", "100", "Autorizado o uso da NF-e" },
        { "FS-DA", "REGISTRADA", false, "REGISTRADA", "999", "NFCe emitida em Contingência FS-DA",
            QStringLiteral("135260000099999") },
        { "FSDA", "AUTORIZADA", false, "P", "100", "NFCe emitida em Contingência FSDA" },
    };
    for (const Caso& c : casos) {
        TRetornoManager r;
        const QString linha
            = QString::fromStdString(linhaConsulta(QString::fromLatin1(c.situacao), c.protocolo));
        // The line is handed over directly, so the reading is tested without any request to the
        // manager.
        g->tratarRetornoNFCe(kChave, linha, r, QString::fromLatin1(c.forma), c.isNFe, cupom.id);
        EXPECT_EQ(r.situacao, QString::fromLatin1(c.esperada)) << c.forma;
        EXPECT_EQ(r.codigoRetorno, QString::fromLatin1(c.codigo)) << c.forma;
        EXPECT_EQ(r.descricaoRetorno, QString::fromUtf8(c.motivo)) << c.forma;
        // The record is tied to its coupon in each case, whatever the situation read.
        EXPECT_EQ(r.id_documento, cupom.id);
    }
}

// The manager's mode from the point-of-sale code; the manager's refusal is an error box, not a
// silent success.
TEST_F(CupomNativo, TheNFCeModeIsTheManagersWordAndARefusalIsShown)
{
    responde("/ManagerAPIWeb/nfce/modo", "OK");
    abre();
    // Code 9 is sent as mode 10, while 2 has no counterpart and goes out with an empty mode; both
    // still make a request.
    g->SetarModoManagerNFCe(QStringLiteral("9"));
    g->SetarModoManagerNFCe(QStringLiteral("2"));
    const auto recebidos = manager.recebidos();
    // Exactly the two calls above, so opening the form asked the manager for nothing; ASSERT also
    // protects the indexing that follows.
    ASSERT_EQ(recebidos.size(), 2u);
    EXPECT_EQ(recebidos[0].target, "/ManagerAPIWeb/nfce/modo?modo=10");
    EXPECT_EQ(recebidos[1].target, "/ManagerAPIWeb/nfce/modo?modo=");

    // The reply's parts after EXCEPTION reach the box joined by a blank instead of the separator.
    responde("/ManagerAPIWeb/nfce/modo", "EXCEPTION|EfcManNFCe|Modo não permitido");
    hostUi.expectMessage(
        QStringLiteral("Problemas ao alterar Modo!\nEfcManNFCe Modo não permitido"), ui::mrOk);
    g->SetarModoManagerNFCe(QStringLiteral("5"));
    // An announced box that is no longer pending has been shown.
    EXPECT_TRUE(hostUi.pending().isEmpty());
}

// The points of sale's emission type and its log on the point-of-sale connection, with every value
// bound: the motive's apostrophe reaches the row unchanged, a date of 0 clears the contingency date.
TEST_F(CupomNativo, TheTerminalsEmissionTypeAndItsLogRunBoundOnTheChosenConnection)
{
    pdv.addAffected("PRG #2114", 3);
    pdv.addAffected("PRG #2115", 3);
    // The module's database could answer this statement too, so a wrong choice of connection would
    // run there and be caught by the empty check below, not hidden by an error.
    modulo.addAffected("PRG #2114", 3);
    abre();
    // The apostrophe would end a quoted literal early if the motive were joined into the SQL.
    const QString motivo = QStringLiteral("Queda d'água na loja");
    g->AtualizarTipoEmissaoPDVs(QStringLiteral("9"), tcDBE, QDateTime(), motivo, 1);
    g->InserirLogTipoEmissao(motivo, QStringLiteral("ANA"), tcDBE, QStringLiteral("OFFLINE"), 1, 77, 9, 3);

    const auto atualiza = pdv.statements(QStringLiteral("PRG #2114"));
    ASSERT_EQ(atualiza.size(), 1u);
    EXPECT_FALSE(atualiza[0].text.contains(QLatin1String("d'água")));
    EXPECT_EQ(valor(atualiza[0], "CONTINGENCIA_MOTIVO"), motivo);
    // The invalid QDateTime passed above must arrive as null, which clears the column.
    EXPECT_TRUE(valor(atualiza[0], "CONTINGENCIA_DATA").isNull());
    const auto log = pdv.statements(QStringLiteral("PRG #2115"));
    ASSERT_EQ(log.size(), 1u);
    // The row's number is drawn from the sequence inside the statement, so it is part of the text
    // and not a parameter.
    EXPECT_TRUE(log[0].text.contains(QLatin1String("SQ_PDV_LOG_TIPO_EMISSAO.NEXTVAL")));
    EXPECT_EQ(valor(log[0], "MOTIVO"), motivo);
    EXPECT_EQ(valor(log[0], "SEQUENCIAL_PDV").toDouble(), 3.0);
    EXPECT_EQ(valor(log[0], "TIPO_EMISSAO"), QStringLiteral("9"));
    // One pattern covers both blocks: neither the update nor the log may have touched the module.
    EXPECT_TRUE(modulo.statements(QStringLiteral("PRG #211[45]")).empty());

    // On the module's database when the caller says so, with the contingency date given.
    const QDateTime data(QDate(2026, 12, 28), QTime(9, 30));
    // Only the connection kind and the date differ from the first call, so the change of database
    // comes from tcBDE.
    g->AtualizarTipoEmissaoPDVs(QStringLiteral("9"), tcBDE, data, motivo, 1);
    const auto noModulo = modulo.statements(QStringLiteral("PRG #2114"));
    ASSERT_EQ(noModulo.size(), 1u);
    EXPECT_EQ(valor(noModulo[0], "CONTINGENCIA_DATA").toDateTime(), data);
}

// The SAT device's manager, answering the coupon's consult; its settings on the point of sale.
class CFeNativo : public CupomNativo {
protected:
    // A peer apart from manager, so that requests to the device are counted separately from those
    // to the NF-e manager.
    test::PeerFalso dispositivo;

    CFeNativo()
    {
        // Answered on each query, with the port on which the device's peer listens; this is how
        // the form's consult finds it.
        pdv.addHandler("INFORMADO_CLIENTE", [this](db::scripted::Call&) {
            const auto texto = [](const char* n) {
                return db::Column { QString::fromLatin1(n), FieldType::String };
            };
            return Answer::result(
                { { "SEQUENCIAL_PDV", FieldType::Float }, texto("SAT_PORTA"), texto("SAT_IP"),
                    texto("SAT_SERIE"), texto("NFCE_IMPRESSORA"), texto("FORMA_IMPRESSAO"),
                    texto("SAT_DELIMITADOR"), texto("CNPJ_SOFTWARE_HOUSE"), texto("SAT_VERSAO"),
                    texto("SAT_ID_MODELO_DOCUMENTO"), texto("SAT_SIGN_AC"),
                    { "INFORMADO_CLIENTE", FieldType::Float } },
                std::vector<std::vector<QVariant>> { { 3.0, QString::number(dispositivo.porta()),
                    QStringLiteral("127.0.0.1"), QStringLiteral("900123"), QStringLiteral("Caixa 1"),
                    QStringLiteral("E"), QStringLiteral("|"), QStringLiteral("16716114000172"),
                    QStringLiteral("0.08"), QStringLiteral("59"), QStringLiteral("SGR-SAT"), 0.0 } });
        });
        // The device's state written on the coupon by the consult.
        pdv.addHandler("SET SITUACAO = :SITUACAO,", [this](db::scripted::Call& c) {
            // Takes the letter the consult decided on, which the tests then read from cupom.
            cupom.situacao = c.value(QStringLiteral("SITUACAO")).toString();
            return Answer::affected(1);
        });
    }
};

// This form sends no CF-e: a coupon the device does not know goes back to typing when pending and
// the resend answers false without a send; one the device holds authorised is brought up to date.
TEST_F(CFeNativo, TheResendOnlyBringsTheCouponUpToDate)
{
    // Pending is the state that the consult may undo: with no record on the device, the coupon
    // returns to D.
    cupom.situacao = QStringLiteral("P");
    dispositivo.respondeEm(
        "/ManagerAPIWeb/nfce/consultaoffline", "Nenhum registro foi encontrado", 200, "text/plain");
    abre();
    EXPECT_FALSE(g->ReenviarCFe(cupom.id, fita, modo(1), QStringLiteral("CAIXA1"), TeCFE));
    EXPECT_EQ(cupom.situacao, QStringLiteral("D"));
    // The false above could also come from a failed send; this shows that none was tried.
    EXPECT_EQ(pedidos(dispositivo, "/ManagerAPIWeb/nfce/envia"), 0);
    EXPECT_TRUE(g->EnviarCFeSAT(cupom.id, fita, modo(1), TeCFE).situacao.isEmpty());

    // The same address now holds an authorised record. The coupon stands at D from the first part,
    // so reaching A can only come from this consult.
    dispositivo.respondeEm("/ManagerAPIWeb/nfce/consultaoffline",
        "35261211222333000181590009001230000012345678|1|06000|0|2026-12-28|100000|1501|0|0|"
        "Autorizado o uso do CF-e",
        200, "text/plain");
    EXPECT_TRUE(g->ReenviarCFe(cupom.id, fita, modo(1), QStringLiteral("CAIXA1"), TeCFE));
    EXPECT_EQ(cupom.situacao, QStringLiteral("A"));
}

} // namespace
