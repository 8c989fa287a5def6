/*
 * Lets a coupon go through sending, authorisation and cancellation in memory. The point of sale's
 * handlers both read and write one Cupom, so a setter's effect shows in the next query and a test
 * can check the final state there. The form talks to the fake manager, whose consult reply the
 * test supplies with consultaResponde. The usual order is to set the fields, call abreForm, run
 * the form and then read cupom, or postados for the bodies sent.
 */
#pragma once

// A point-of-sale coupon over two scripted databases (the module's and the point of sale's, which
// the host registers as the shared connection) and the fake manager: the coupon row the setters
// change, the settings of the company's point of sale, the manager's replies.

#include <QDateTime>
#include <QString>
#include <QStringList>

#include "edoc/server/U_eDoc.h"
#include "edoc/server/tests/ManagerFalso.h"
#include "frame/U_NORVA.h"
#include "platform/db/Database.h"
#include "platform/db/scripted/Server.h"

namespace test {

using db::FieldType;
using db::scripted::Answer;

// A coupon's TX2 as the builder would hand it over.
class FormNFCe : public TF_eDoc {
public:
    bool gerarTX2NFCe(TNFCe& nfce) override
    {
        // Replaces the lines with a block of three, the key written after the text NFCE, and
        // reports success without a query.
        nfce.NFCe = { QStringLiteral("INCLUIR"), QStringLiteral("ID_A03=NFCE") + chaveTx2,
            QStringLiteral("SALVAR") };
        return true;
    }
    // Copied from the coupon by abreForm. A later change to cupom.chave does not reach it, so a
    // test can make the two keys differ.
    QString chaveTx2;
};

// An NFC-e key (model 65) with the emission-type digit given.
inline QString chaveNFCe(QChar tipo = u'1')
{
    // 34 digits up to the number 000000123, then the emission type as the 35th, then nine more, 44
    // in all. The last digit stays 7 for any type.
    return QStringLiteral("3526121122233300018165001000000123") + tipo + QStringLiteral("000001237");
}

// The state the handlers share. Defaults describe a coupon in situation D that has no protocol
// yet.
struct Cupom {
    double id = 900;
    QString situacao = QStringLiteral("D");
    QString chave = chaveNFCe();
    int tipoEmissao = 1;
    // Set by the test alone. Anything but 0 makes PRG #2606 change nothing.
    int transmitido = 0;
    QString ignorado;
    // Null until PRG #2610 or #2611 stores the protocol; the authorisation date below is filled at
    // the same time.
    QVariant protocolo;
    QVariant dataAutorizacao;
    QString log; // LOG_OPERACAO_VENDA
    QString logEnvio; // LOG_OPERACAO_ENVIO
    QString txt2;
    QString xml;
    // Rows the next PRG #2622 will report as changed; that statement sets it to 0.
    int resolverOffline = 1;
};

// The module's scripted database and the point of sale's, registered as the shared connection.
struct BasesNFCe {
    // Each server comes before the connection that refers to it, as members are built in the order
    // declared. The module's server gets no answers in this scenario, so a test that needs some
    // adds them.
    db::scripted::Server modulo;
    db::scripted::Connection conexaoModulo { modulo };
    db::Database baseModulo { QString::fromLatin1(kDataBase) };
    db::scripted::Server pdv;
    db::scripted::Connection conexaoPdv { pdv };
    db::Database basePdv { QString::fromLatin1(TF_eDoc::kConexaoPDV) };

    BasesNFCe()
    {
        // Both databases are connected here, in a base class, and so before the scenario's own
        // constructor registers answers or a form exists.
        baseModulo.Attach(conexaoModulo);
        basePdv.Attach(conexaoPdv);
    }
};

class CenarioNFCe : public BasesNFCe {
public:
    ManagerFalso manager;
    Cupom cupom;
    // When false, the settings query returns no row, as for a company without a configured point
    // of sale.
    bool temParametros = true;
    QString erroLog; // the store of the tape fails with it
    QString host = QStringLiteral("127.0.0.1");
    QString formaImpressao; // FORMA_IMPRESSAO of the point of sale
    QString impressora; // NFCE_IMPRESSORA
    QString motivosContingencia; // EDOC_MOTIVOS_CONTINGENCIA
    FormNFCe* f = nullptr;

    CenarioNFCe()
    {
        // Mode settings are registered under both the nfce and the nfe path, so either request
        // gets an answer.
        manager.responde("/ManagerAPIWeb/nfce/modo?GetConfig=1", "NumeroAutomatico=0\r\n");
        manager.responde("/ManagerAPIWeb/nfe/modo?GetConfig=1", "NumeroAutomatico=0\r\n");
        manager.responde("/ManagerAPIWeb/nfce/envia", "OK|Lote recebido|");
        manager.responde("/ManagerAPIWeb/nfce/descarta", "OK|Descartada|");

        // The settings row, paired with its columns by position. Host and port lead to the fake
        // manager, and the fields are read at each query, so they need their values before the
        // form loads its settings.
        pdv.addHandler("PRG #2601", [this](db::scripted::Call&) {
            std::vector<std::vector<QVariant>> linhas;
            if (temParametros)
                linhas.push_back({ QStringLiteral("caixa"), host, QString::number(manager.porta()),
                    QStringLiteral("LOJA 1"), QStringLiteral("s3nh@"), QStringLiteral("|"),
                    QStringLiteral("4.00"), QStringLiteral("4.00"), QStringLiteral("11222333000181"),
                    formaImpressao, impressora, 1.0, motivosContingencia });
            return Answer::result(
                { { "EDOC_USUARIO", FieldType::String }, { "EDOC_HOST", FieldType::String },
                    { "EDOC_PORTA", FieldType::String }, { "EDOC_GRUPO", FieldType::String },
                    { "EDOC_SENHA", FieldType::String }, { "EDOC_DELIMITADOR", FieldType::String },
                    { "VERSAO_XML_NFCE", FieldType::String }, { "VERSAO_XML", FieldType::String },
                    { "CNPJ", FieldType::String }, { "FORMA_IMPRESSAO", FieldType::String },
                    { "NFCE_IMPRESSORA", FieldType::String }, { "SEQUENCIAL_PDV", FieldType::Float },
                    { "EDOC_MOTIVOS_CONTINGENCIA", FieldType::String } },
                linhas);
        });
        // Reads the coupon as the setters below have left it. The number 123 is fixed and agrees
        // with the default key.
        pdv.addHandler("PRG #2605", [this](db::scripted::Call&) {
            return Answer::result(
                { { "SITUACAO", FieldType::String }, { "CHAVE_ACESSO", FieldType::String },
                    { "NUMERO_CUPOM", FieldType::Integer }, { "CRIACAO_USER", FieldType::String },
                    { "TIPO_EMISSAO_NFCE", FieldType::Integer },
                    { "SITUACAO_CUPOM_IGNORADO", FieldType::String }, { "ID_CUPOM", FieldType::Float } },
                std::vector<std::vector<QVariant>> { { cupom.situacao, cupom.chave, 123,
                    QStringLiteral("CAIXA1"), cupom.tipoEmissao, cupom.ignorado, cupom.id } });
        });
        // Acts like an update that skips transmitted coupons: it reports 0 rows and keeps the old
        // emission type, otherwise it stores the new one and reports 1.
        pdv.addHandler("PRG #2606", [this](db::scripted::Call& c) {
            if (cupom.transmitido != 0)
                return Answer::affected(0);
            cupom.tipoEmissao = c.value(QStringLiteral("TIPO_EMISSAO")).toInt();
            return Answer::affected(1);
        });
        pdv.addHandler("PRG #2607", [this](db::scripted::Call&) {
            return Answer::result({ { "SITUACAO", FieldType::String } },
                std::vector<std::vector<QVariant>> { { cupom.situacao } });
        });
        pdv.addAffected("PRG #2608", 1);
        // One handler for two statements, told apart by their text: #2610 leaves the coupon in
        // situation A and #2611 in G. Both store protocol and date.
        pdv.addHandler("PRG #261[0-1]", [this](db::scripted::Call& c) {
            cupom.situacao
                = c.text().contains(QLatin1String("#2610")) ? QStringLiteral("A") : QStringLiteral("G");
            cupom.protocolo = c.value(QStringLiteral("NUMERO_PROTOCOLO"));
            cupom.dataAutorizacao = c.value(QStringLiteral("DATA_AUTORIZACAO"));
            return Answer::affected(1);
        });
        // Four statements share this. Where the situation is a parameter that value is stored; a
        // statement without the parameter leaves the coupon in C.
        pdv.addHandler("PRG #261[2-5]", [this](db::scripted::Call& c) {
            cupom.situacao = c.hasParam(QStringLiteral("SITUACAO"))
                ? c.value(QStringLiteral("SITUACAO")).toString()
                : QStringLiteral("C");
            return Answer::affected(1);
        });
        pdv.addHandler("PRG #2616", [this](db::scripted::Call& c) {
            cupom.txt2 = c.value(QStringLiteral("TXT2")).toString();
            return Answer::affected(1);
        });
        pdv.addHandler("PRG #2617", [this](db::scripted::Call& c) {
            cupom.xml = c.value(QStringLiteral("XML_SEFAZ")).toString();
            return Answer::affected(1);
        });
        // Returns the tape last stored by PRG #2603, so text the form appends builds up from one
        // store to the next.
        pdv.addHandler("PRG #2602", [this](db::scripted::Call&) {
            return Answer::result({ { "LOG_OPERACAO_VENDA", FieldType::String } },
                std::vector<std::vector<QVariant>> { { cupom.log } });
        });
        pdv.addHandler("PRG #2603", [this](db::scripted::Call& c) {
            // A failing store returns before the assignment, so cupom.log keeps its earlier text.
            if (!erroLog.isEmpty())
                return Answer::failure(erroLog);
            cupom.log = c.value(QStringLiteral("LOG")).toString();
            return Answer::affected(1);
        });
        // The send log is kept apart from the tape and is not affected by erroLog.
        pdv.addHandler("PRG #2604", [this](db::scripted::Call& c) {
            cupom.logEnvio = c.value(QStringLiteral("LOG")).toString();
            return Answer::affected(1);
        });
        // The two batch numbers differ, 4711 and 815, so a test can see which of the statements
        // supplied the one in use.
        pdv.addResult("PRG #2618", { { "LOTE", FieldType::Float } }, { { 4711.0 } });
        pdv.addResult("PRG #2619", { { "LOTE", FieldType::Float } }, { { 815.0 } });
        // Reports the old value and clears it: the first call changes 1 row and a second one 0, so
        // the pending work can be claimed once.
        pdv.addHandler("PRG #2622", [this](db::scripted::Call&) {
            const int antes = cupom.resolverOffline;
            cupom.resolverOffline = 0;
            return Answer::affected(antes);
        });
        pdv.addHandler("DESCRICAO_SITUACAO", [](db::scripted::Call& c) {
            return Answer::result({ { "DESCRICAO", FieldType::String } },
                std::vector<std::vector<QVariant>> {
                    { QStringLiteral("Situação ") + c.value(QStringLiteral("SITUACAO")).toString() } });
        });
    }

    void abreForm(TTipoConexao tipo = tcDBE, TOrigemEnvio_Log origem = oePDV)
    {
        f = new FormNFCe();
        // Set before the parameters are loaded, so the builder has the coupon's key from the
        // start. A test that changes cupom.chave does so before this call.
        f->chaveTx2 = cupom.chave;
        f->setarParametrosEDocNFCe(1, tipo, 3, origem);
    }

    // The manager's consult line of the key: protocol, key, status, motive, situation, e-mail
    // sent, addresses, cancellation and authorisation dates, number, series, cancellation
    // protocol, XML.
    static std::string linhaConsulta(const QString& situacao, const QString& cstat = QStringLiteral("100"),
        const QString& motivo = QStringLiteral("Autorizado o uso da NF-e"),
        const QString& chave = chaveNFCe())
    {
        // Thirteen fields read by position, with addresses, cancellation date and cancellation
        // protocol empty. Number 123 and series 1 match the default key. The "|" is written out,
        // the same delimiter the settings row gives the form.
        return (QStringLiteral("135260000099999|") + chave + u'|' + cstat + u'|' + motivo + u'|' + situacao
            + QStringLiteral("|Não|||28/12/2026 10:15:30|123|1||<![CDATA[<nfeProc>ok</nfeProc>]]>"))
            .toStdString();
    }

    void consultaResponde(const std::string& linha)
    {
        // Takes the finished text, so a test can pass a line from linhaConsulta or any other
        // reply, even an empty one.
        manager.responde("/ManagerAPIWeb/nfce/consulta", linha);
    }

    std::vector<std::string> postados(const std::string& caminho) const
    {
        std::vector<std::string> r;
        // Keeps POST requests whose target starts with caminho and returns their bodies in the
        // order the manager lists them; a GET to the same path is left out.
        for (const auto& p : manager.pedidos())
            if (p.method == "POST" && p.alvo.rfind(caminho, 0) == 0)
                r.push_back(p.body);
        return r;
    }
};

} // namespace test
