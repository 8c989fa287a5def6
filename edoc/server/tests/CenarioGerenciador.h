/*
 * Gives the manager form a company to open on: its parameters, its lists and the user's
 * preferences come from a scripted database, and its HTTP calls go to a fake manager on a local
 * port. The constructor attaches the database and registers the answers. Most of them read the
 * public fields when a statement arrives, so a test changes a field first and then lets the form
 * run the query. Writes are acknowledged but not applied, so a later read still shows the fields.
 * Other scenarios derive from this class and add their own answers.
 */
#pragma once

// The scripted database and the fake manager the manager form's tests open it over.

#include <optional>
#include <utility>

#include <QDateTime>
#include <QString>

#include "edoc/server/tests/ManagerFalso.h"
#include "frame/U_NORVA.h"
#include "platform/db/Database.h"
#include "platform/db/scripted/Server.h"

namespace test {

using db::FieldType;
using db::scripted::Answer;

// %1 is the operating mode, filled with arg by whoever registers the reply. Fields end in "|" and
// a line break, and the statistics section at the end has no delimiter.
const QString kStatus
    = QStringLiteral("AMBIENTE=Homologação|\r\nMODOATUAL=%1|\r\nSCAN=107 Serviço SCAN em Operação|"
                     "\r\nNORMAL=107 Serviço em Operação|\r\n[Estatística]\r\nEnviados=3");

// Company 1 on the scripted database, its manager parameters pointing at the fake manager, one own
// NF-e (5101) and, for the incoming-invoice list, the supplier document imported for it.
class CenarioGerenciador {
public:
    // Members are built in the order declared, which matters here: connection takes a reference to
    // server, and porta further down asks manager for its port.
    db::scripted::Server server;
    db::scripted::Connection connection { server };
    db::Database database { QString::fromLatin1(kDataBase) };
    ManagerFalso manager;
    int enviarEmailBoleto = 0;

    // When false the NF-e list opens with its columns and no row.
    bool temNFe = true;
    // Changes the SITUACAO code of the NF-e alone; the row's SITUACAO_NOTA text stays
    // "Autorizada".
    QString situacao = QStringLiteral("A");
    QString origem = QStringLiteral("A");
    // Handed to the form as EDOC_DELIMITADOR. The status and mode replies registered here are
    // written with "|" and do not follow a change.
    QString delimitador = QStringLiteral("|");
    bool temImportada = false;
    // Used in the imported document's row, so it has no effect while temImportada is false.
    QString especie = QStringLiteral("NFe");
    int utilizaNFe = 1;
    // The port the fake manager listens on, as text because EDOC_PORTA is a text column. A
    // QVariant also lets a test put a null there.
    QVariant porta = QString::number(manager.porta());
    // Decides the SVC column and nothing else: SP gives SVC-AN and any other value SVC-RS.
    QString uf = QStringLiteral("SP");
    int pais = 1058;
    int permiteFSDA = 1;
    int ativaEpec = 0;
    int intervaloEpec = 0;
    // Number returned as QTD by the statement that filters on FORMA_EMISSAO = 4.
    int pendentesEpec = 0;
    // Days left as the database would work them out. The value is fixed, so tests do not depend on
    // the day they run, and it is not tied to the expiry date the manager replies. The company's
    // row sets QTD_DIAS_NOTIFICACAO to 50, so the default lies above it.
    int diasCertificado = 120;
    QString versaoCteModal = QStringLiteral("4.00");
    // Split at ";" this gives two names, one entry holding a single space and an empty one at the
    // end, so the blank entries are there to be dealt with.
    QString impressoras = QStringLiteral("HP Fiscal; ;Epson 2;");
    std::optional<std::pair<int, QString>> preferencia; // utiliza_impressao_edoc, impressora

    CenarioGerenciador()
    {
        // Done in the base constructor, so a form that a derived fixture creates as a member
        // already finds the database connected.
        database.Attach(connection);
        manager.responde(
            "/ManagerAPIWeb/nfe/modo?getconfig", "NumeroAutomatico=0\r\nModoOperacao=Normal\r\n");
        manager.responde("/ManagerAPIWeb/nfe/modo?GETVENCIMENTOCERTIFICADO", "20/02/2027 23:59:59");
        manager.responde("/ManagerAPIWeb/nfe/status", kStatus.arg(QStringLiteral("Normal")).toStdString());
        // The reply to a change of mode. It leaves the status reply as it was: a test that expects
        // the new mode there registers it with kStatus.
        manager.responde("/ManagerAPIWeb/nfe/modo?Modo=", "OK|Modo alterado|");

        // Values and columns are paired by position, so a new column needs its value at the same
        // place in the row. The key repeats the document number 4471.
        server.addHandler("FROM NORVA_NFE.VW_NFE2", [this](db::scripted::Call&) {
            std::vector<std::vector<QVariant>> linhas;
            if (temNFe)
                linhas.push_back({ 5101, QStringLiteral("Saída"), 4471, 320,
                    QStringLiteral("Frigorífico Boi Gordo Ltda"), QDateTime(QDate(2024, 5, 20), QTime(9, 30)),
                    15230.5, QStringLiteral("35240511222333000181550010000044711000044712"), situacao,
                    QStringLiteral("Autorizada"), QStringLiteral("Normal"),
                    QStringLiteral("135240000012345 - 20/05/2024 09:31:02"), QStringLiteral("ANA"),
                    QStringLiteral(" - "), QString(), 1.0, origem, 1 });
            return Answer::result(
                { { "ID_NOTA_FISCAL", FieldType::Integer }, { "TIPO", FieldType::String },
                    { "NUMERO_DOCUMENTO", FieldType::Integer }, { "ID_ENTIDADE_DEST", FieldType::Integer },
                    { "NOME_DEST", FieldType::String }, { "DATA_EMISSAO", FieldType::DateTime },
                    { "VALOR_TOTAL", FieldType::Float }, { "CHAVE_ACESSO", FieldType::String },
                    { "SITUACAO", FieldType::String }, { "SITUACAO_NOTA", FieldType::String },
                    { "MODO", FieldType::String }, { "PROTOCOLO", FieldType::String },
                    { "USUARIO_CRIACAO", FieldType::String }, { "PROTOCOLO_CANCELAMENTO", FieldType::String },
                    { "USUARIO_CANCELAMENTO", FieldType::String }, { "CODIGO_EMPRESA", FieldType::Float },
                    { "ORIGEM", FieldType::String }, { "SEL", FieldType::Integer } },
                linhas);
        });
        // The imported document refers to the same 5101 as the company's own NF-e, which links the
        // two lists.
        server.addHandler("FROM NORVA_MAT.NOTA_ENTRADA NE", [this](db::scripted::Call&) {
            std::vector<std::vector<QVariant>> linhas;
            if (temImportada)
                linhas.push_back(
                    { 1, 5101, especie, 88123, QStringLiteral("35240599888777000166550010000881231000881230"),
                        1200, QStringLiteral("Fazenda Santa Rita"),
                        QDateTime(QDate(2024, 5, 18), QTime(0, 0)), 9800.0, QStringLiteral("Aberta"),
                        QStringLiteral("Importação DFe"), QStringLiteral("-"), QStringLiteral("JOAO"), 1.0 });
            return Answer::result(
                { { "IMPORTADA", FieldType::Integer }, { "ID_NOTA_FISCAL", FieldType::Integer },
                    { "ESPECIE", FieldType::String }, { "NOTA_ENTRADA", FieldType::Integer },
                    { "CHAVE_ACESSO_NFE", FieldType::String }, { "CODIGO_FORNECEDOR", FieldType::Integer },
                    { "RAZAO_SOCIAL", FieldType::String }, { "DATA_EMISSAO", FieldType::DateTime },
                    { "VALOR_TOTAL", FieldType::Float }, { "SITUACAO_NOTA", FieldType::String },
                    { "MODO", FieldType::String }, { "PROTOCOLO", FieldType::String },
                    { "USUARIO", FieldType::String }, { "CODIGO_EMPRESA", FieldType::Float } },
                linhas);
        });
        // The single row of company parameters that leads the form to the fake manager. The
        // password contains "&", ";" and "=", which have a meaning of their own in a query string,
        // so it arrives intact only when encoded. The contingency reasons include a blank entry,
        // like the printers.
        server.addHandler("P.EDOC_HOST", [this](db::scripted::Call&) {
            return Answer::result(
                { { "EDOC_HOST", FieldType::String }, { "EDOC_PORTA", FieldType::String },
                    { "EDOC_GRUPO", FieldType::String }, { "EDOC_USUARIO", FieldType::String },
                    { "EDOC_SENHA", FieldType::String }, { "EDOC_DELIMITADOR", FieldType::String },
                    { "CNPJ", FieldType::String }, { "EDOC_MOTIVOS_CONTINGENCIA", FieldType::String },
                    { "IMPRESSORAS_EDOC", FieldType::String }, { "SVC", FieldType::String },
                    { "ATIVA_CONTROLE_EPEC", FieldType::Integer },
                    { "CONTROLE_EPEC_INTERVALO", FieldType::Integer },
                    { "QTD_DIAS_NOTIFICACAO", FieldType::Integer }, { "CIDADE", FieldType::String },
                    { "CODIGO_EMPRESA", FieldType::Float }, { "ENVIAR_EMAIL_BOLETO", FieldType::Integer },
                    { "VERSAO_CTE_MODAL", FieldType::String } },
                std::vector<std::vector<QVariant>> { { QStringLiteral("127.0.0.1"), porta,
                    QStringLiteral("FRIGO SUL"), QStringLiteral("fiscal"), QStringLiteral("s&nh;a=1"),
                    delimitador, QStringLiteral("11222333000181"),
                    QStringLiteral("Falha na SEFAZ; ;Sem internet"), impressoras,
                    uf == u"SP" ? QStringLiteral("SVC-AN") : QStringLiteral("SVC-RS"), ativaEpec,
                    intervaloEpec, 50, QStringLiteral("Cuiabá"), 1.0, enviarEmailBoleto, versaoCteModal } });
        });
        // Just the first switch follows a field; trip monitoring and the other integration stay
        // off.
        server.addHandler("UTILIZA_NFE", [this](db::scripted::Call&) {
            return Answer::result({ { "UTILIZA_NFE", FieldType::Integer },
                                      { "UTILIZA_MONITORAMENTO_VIAGEM", FieldType::Integer },
                                      { "INTEGRA_SAFE_TRACE", FieldType::Integer } },
                std::vector<std::vector<QVariant>> { { utilizaNFe, 0, 0 } });
        });
        server.addHandler("PERMITE_CONTIGENCIA_FSDA", [this](db::scripted::Call&) {
            return Answer::result({ { "PERMITE", FieldType::Integer } },
                std::vector<std::vector<QVariant>> { { permiteFSDA } });
        });
        server.addHandler("CODIGO_PAIS_EMPRESA FROM NORVA\\.CONFIG_NORVA", [this](db::scripted::Call&) {
            return Answer::result({ { "CODIGO_PAIS_EMPRESA", FieldType::Integer } },
                std::vector<std::vector<QVariant>> { { pais } });
        });
        server.addResult("SELECT USER FROM DUAL", { { "USER", FieldType::String } },
            { { QStringLiteral("FATURAMENTO01") } });
        // The user's entity, 777, is also the one in the preference row below.
        server.addResult("PRG #2112\\*", { { "ID_ENTIDADE", FieldType::Integer } }, { { 777 } });
        server.addHandler("FROM NORVA.USUARIO_PREFERENCIAS UP", [this](db::scripted::Call&) {
            std::vector<std::vector<QVariant>> linhas;
            // Without a value there is no row, as for a user who has saved no preference. An
            // existing row has id 55 while the sequence below gives 901, so the id in a statement
            // tells an update from an insert.
            if (preferencia)
                linhas.push_back({ 55.0, preferencia->first, preferencia->second, 777.0 });
            return Answer::result(
                { { "ID_USUARIO_PREFERENCIAS", FieldType::Float },
                    { "UTILIZA_IMPRESSAO_EDOC", FieldType::Integer }, { "IMPRESSORA", FieldType::String },
                    { "ID_ENTIDADE", FieldType::Float } },
                linhas);
        });
        server.addResult(
            "SQ_USUARIO_PREFERENCIAS.NEXTVAL", { { "SEQUENCIAL", FieldType::Float } }, { { 901.0 } });
        // Both writes report one row but leave preferencia alone, so reading the preference again
        // returns what the test set.
        server.addAffected("INSERT INTO NORVA.USUARIO_PREFERENCIAS", 1);
        server.addAffected("UPDATE NORVA.USUARIO_PREFERENCIAS", 1);
        server.addHandler("TRUNC\\(SYSDATE\\) DIAS", [this](db::scripted::Call&) {
            return Answer::result({ { "DIAS", FieldType::Integer } },
                std::vector<std::vector<QVariant>> { { diasCertificado } });
        });
        server.addHandler("FORMA_EMISSAO = 4", [this](db::scripted::Call&) {
            return Answer::result(
                { { "QTD", FieldType::Integer } }, std::vector<std::vector<QVariant>> { { pendentesEpec } });
        });
        // The delete reports no rows, as on an empty selection, and the insert one. Neither is
        // remembered beyond the statement log, which is where a test has to look for the ids
        // inserted.
        server.addAffected("^DELETE NORVA\\.CLAUSULA_IN", 0);
        server.addAffected("^INSERT INTO NORVA\\.CLAUSULA_IN", 1);
    }
};

} // namespace test
