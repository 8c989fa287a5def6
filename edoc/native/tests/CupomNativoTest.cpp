// The in-process form's coupon operations where they differ from the server form's, over the
// coupon fixture of the server form's tests (two scripted databases and the fake manager).

#include "edoc/native/U_eDoc_Nativo.h"
#include "edoc/server/tests/CenarioNFCe.h"
#include "platform/core/ModuleError.h"
#include "platform/fiscal/Scripted.h"
#include "platform/ui/Application.h"
#include "platform/ui/ScriptedHost.h"

#include <gtest/gtest.h>

namespace {

using db::FieldType;
using db::scripted::Answer;
using test::chaveNFCe;

QVariant valor(const db::scripted::LogEntry& e, const char* nome)
{
    for (const auto& p : e.params)
        if (p.name == QLatin1String(nome))
            return p.value;
    ADD_FAILURE() << "sem o parâmetro " << nome;
    return {};
}

class FormCupomNativo : public TF_eDoc_Nativo {
public:
    bool gerarTX2NFCe(TNFCe& nfce) override
    {
        nfce.NFCe
            = { QStringLiteral("INCLUIR"), QStringLiteral("ID_A03=NFe") + chave, QStringLiteral("SALVAR") };
        return true;
    }
    QString chave;
};

class CupomNativo : public ::testing::Test, public test::CenarioNFCe {
protected:
    fiscal::scripted::Server componentes;
    fiscal::ScopedFactory instalada { componentes.factory() };
    ui::ScriptedHost hostUi;
    FormCupomNativo* g = nullptr;
    ui::RichEdit* fita = nullptr;

    CupomNativo()
    {
        hostUi.onFailure = [](const QString& m) { ADD_FAILURE() << m.toStdString(); };
    }
    ~CupomNativo() override { ui::application().freeOwned(); }

    void abre()
    {
        g = new FormCupomNativo();
        g->chave = cupom.chave;
        g->setarParametrosEDocNFCe(1, tcDBE, 3, oePDV);
        fita = new ui::RichEdit(g, QStringLiteral("mmFita"));
    }
    static TFormaEmissao modo(int codigo, const QString& palavra = QStringLiteral("Normal"))
    {
        return { static_cast<std::int16_t>(codigo), palavra, QStringLiteral("Sem internet na loja") };
    }
    int pedidos(const std::string& inicio) const
    {
        int n = 0;
        for (const auto& a : manager.alvos())
            n += a.rfind(inicio, 0) == 0;
        return n;
    }
};

// The coupon send's NF-e kind comes here, and the record read from the manager's reply is the
// caller's; a refusal before the send leaves the coupon untouched and is the record's motive.
TEST_F(CupomNativo, TheNFeOfACouponHandsTheManagersRecordBack)
{
    manager.responde("/ManagerAPIWeb/nfe/envia", "OK|Lote recebido|");
    manager.responde("/ManagerAPIWeb/nfe/consulta", linhaConsulta(QStringLiteral("AUTORIZADA")));
    abre();
    g->abrirCupom(cupom.id);
    TRetornoManager r;
    g->enviarNFeCupom(fita, modo(1), r, TeNFE, cupom.id);
    EXPECT_EQ(r.situacao, QStringLiteral("A"));
    EXPECT_EQ(r.protocolo, QStringLiteral("135260000099999"));
    EXPECT_EQ(r.chaveAcesso, chaveNFCe());
    EXPECT_EQ(cupom.situacao, QStringLiteral("A"));
    EXPECT_EQ(cupom.xml, QStringLiteral("<nfeProc>ok</nfeProc>"));

    cupom.situacao = QStringLiteral("D");
    EXPECT_TRUE(g->EnviarNFCe(cupom.id, fita, modo(1), TeNFE));
    EXPECT_EQ(pedidos("/ManagerAPIWeb/nfe/envia"), 2);

    manager.responde("/ManagerAPIWeb/nfe/modo?GetConfig=1", "NumeroAutomatico=1\r\n");
    cupom.situacao = QStringLiteral("D");
    pdv.clearLog();
    TRetornoManager recusa;
    g->enviarNFeCupom(fita, modo(1), recusa, TeNFE, cupom.id);
    EXPECT_TRUE(recusa.descricaoRetorno.contains(QStringLiteral("numeração")));
    EXPECT_TRUE(pdv.statements(QStringLiteral("PRG #2613")).empty()) << "the coupon is not touched";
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
    };
    const Caso casos[] = {
        { "OFFLINE", "REGISTRADA", false, "R", "100", "NFCe emitida em Contingência OFFLINE" },
        { "OFFLINE", "REGISTRADA", true, "R", "100", "NFe emitida em Contingência OFFLINE" },
        { "FS-DA", "REGISTRADA", false, "REGISTRADA", "100", "Autorizado o uso da NF-e" },
        { "FS-DA", "REGISTRADA 999", false, "REGISTRADA 999", "999", "NFCe emitida em Contingência FS-DA" },
        { "FSDA", "AUTORIZADA", false, "P", "100", "NFCe emitida em Contingência FSDA" },
    };
    for (const Caso& c : casos) {
        TRetornoManager r;
        // A protocol without "999", which FS-DA looks for.
        const QString linha
            = QString::fromStdString(linhaConsulta(QString::fromLatin1(c.situacao)))
                  .replace(QStringLiteral("135260000099999"), QStringLiteral("135260000012345"));
        g->tratarRetornoNFCe(chaveNFCe(), linha, r, QString::fromLatin1(c.forma), c.isNFe, cupom.id);
        EXPECT_EQ(r.situacao, QString::fromLatin1(c.esperada)) << c.forma;
        EXPECT_EQ(r.codigoRetorno, QString::fromLatin1(c.codigo)) << c.forma;
        EXPECT_EQ(r.descricaoRetorno, QString::fromUtf8(c.motivo)) << c.forma;
        EXPECT_EQ(r.id_documento, cupom.id);
    }
}

// The manager's mode from the point-of-sale code; the manager's refusal is an error box, not a
// silent success.
TEST_F(CupomNativo, TheNFCeModeIsTheManagersWordAndARefusalIsShown)
{
    manager.responde("/ManagerAPIWeb/nfce/modo?modo=", "OK");
    abre();
    g->SetarModoManagerNFCe(QStringLiteral("9"));
    g->SetarModoManagerNFCe(QStringLiteral("2"));
    EXPECT_EQ(pedidos("/ManagerAPIWeb/nfce/modo?modo=10"), 1);
    EXPECT_EQ(pedidos("/ManagerAPIWeb/nfce/modo?modo="), 2);
    EXPECT_EQ(manager.alvos().back(), "/ManagerAPIWeb/nfce/modo?modo=");

    manager.responde("/ManagerAPIWeb/nfce/modo?modo=", "EXCEPTION|EfcManNFCe|Modo não permitido");
    hostUi.expectMessage(
        QStringLiteral("Problemas ao alterar Modo!\nEfcManNFCe Modo não permitido"), ui::mrOk);
    g->SetarModoManagerNFCe(QStringLiteral("5"));
    EXPECT_TRUE(hostUi.pending().isEmpty());
}

// The points of sale's emission type and its log on the point-of-sale connection, with every value
// bound: the motive's apostrophe reaches the row unchanged, a date of 0 clears the contingency date.
TEST_F(CupomNativo, TheTerminalsEmissionTypeAndItsLogRunBoundOnTheChosenConnection)
{
    pdv.addAffected("PRG #2114", 3);
    pdv.addAffected("PRG #2115", 3);
    modulo.addAffected("PRG #2114", 3);
    abre();
    const QString motivo = QStringLiteral("Queda d'água na loja");
    g->AtualizarTipoEmissaoPDVs(QStringLiteral("9"), tcDBE, QDateTime(), motivo, 1);
    g->InserirLogTipoEmissao(motivo, QStringLiteral("ANA"), tcDBE, QStringLiteral("OFFLINE"), 1, 77, 9, 3);

    const auto atualiza = pdv.statements(QStringLiteral("PRG #2114"));
    ASSERT_EQ(atualiza.size(), 1u);
    EXPECT_FALSE(atualiza[0].text.contains(QLatin1String("d'água")));
    EXPECT_EQ(valor(atualiza[0], "CONTINGENCIA_MOTIVO"), motivo);
    EXPECT_TRUE(valor(atualiza[0], "CONTINGENCIA_DATA").isNull());
    const auto log = pdv.statements(QStringLiteral("PRG #2115"));
    ASSERT_EQ(log.size(), 1u);
    EXPECT_TRUE(log[0].text.contains(QLatin1String("SQ_PDV_LOG_TIPO_EMISSAO.NEXTVAL")));
    EXPECT_EQ(valor(log[0], "MOTIVO"), motivo);
    EXPECT_EQ(valor(log[0], "SEQUENCIAL_PDV").toDouble(), 3.0);
    EXPECT_EQ(valor(log[0], "TIPO_EMISSAO"), QStringLiteral("9"));
    EXPECT_TRUE(modulo.statements(QStringLiteral("PRG #211[45]")).empty());

    // On the module's database when the caller says so, with the contingency date given.
    const QDateTime data(QDate(2026, 12, 28), QTime(9, 30));
    g->AtualizarTipoEmissaoPDVs(QStringLiteral("9"), tcBDE, data, motivo, 1);
    const auto noModulo = modulo.statements(QStringLiteral("PRG #2114"));
    ASSERT_EQ(noModulo.size(), 1u);
    EXPECT_EQ(valor(noModulo[0], "CONTINGENCIA_DATA").toDateTime(), data);
}

// The SAT device's manager, answering the coupon's consult; its settings on the point of sale.
class CFeNativo : public CupomNativo {
protected:
    test::ManagerFalso dispositivo;

    CFeNativo()
    {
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
            cupom.situacao = c.value(QStringLiteral("SITUACAO")).toString();
            return Answer::affected(1);
        });
    }
};

// This form sends no CF-e: a coupon the device does not know goes back to typing when pending and
// the resend answers false without a send; one the device holds authorised is brought up to date.
TEST_F(CFeNativo, TheResendOnlyBringsTheCouponUpToDate)
{
    cupom.situacao = QStringLiteral("P");
    dispositivo.responde("/ManagerAPIWeb/nfce/consultaoffline", "Nenhum registro foi encontrado");
    abre();
    EXPECT_FALSE(g->ReenviarCFe(cupom.id, fita, modo(1), QStringLiteral("CAIXA1"), TeCFE));
    EXPECT_EQ(cupom.situacao, QStringLiteral("D"));
    for (const auto& p : dispositivo.pedidos())
        EXPECT_EQ(p.alvo.rfind("/ManagerAPIWeb/nfce/envia", 0), std::string::npos) << p.alvo;
    EXPECT_TRUE(g->EnviarCFeSAT(cupom.id, fita, modo(1), TeCFE).situacao.isEmpty());

    dispositivo.responde("/ManagerAPIWeb/nfce/consultaoffline",
        "35261211222333000181590009001230000012345678|1|06000|0|2026-12-28|100000|1501|0|0|"
        "Autorizado o uso do CF-e");
    EXPECT_TRUE(g->ReenviarCFe(cupom.id, fita, modo(1), QStringLiteral("CAIXA1"), TeCFE));
    EXPECT_EQ(cupom.situacao, QStringLiteral("A"));
}

} // namespace
