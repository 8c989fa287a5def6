#pragma once

#include <map>
#include <optional>
#include <utility>
#include <vector>

#include <QDateTime>
#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <QVariant>

#include "host/ModuleLoader.h"
#include "platform/db/scripted/Server.h"
#include "platform/fiscal/Component.h"

namespace host {

// A scenario file that cannot be used: the file, the place (line and column of a JSON syntax error,
// or the JSON path of the member) and what is wrong, all in what().
class ScenarioError : public HostError {
private:
    QString m_file;
    QString m_place;
    QString m_reason;

public:
    ScenarioError(const QString& file, const QString& place, const QString& reason);
    const QString& file() const { return m_file; }
    const QString& place() const { return m_place; }
    const QString& reason() const { return m_reason; }
};

// A condition of a table rule: the row's column compared with the bound parameter of that name
// (equal unless `op` says otherwise; `Like` takes the parameter as an SQL pattern with % and _).
// When the bound value equals `any`, the condition holds for every row, as in
// "(COLUMN = :PARAM OR :PARAM = 0)". An insert's or update's values use column and param only;
// an update's column may also carry guards.
struct ParamMatch {
    enum class Op { Equal, NotEqual, Less, LessEqual, Greater, GreaterEqual, Like };
    // A guard of an updated column: the stored value of `column` (or the bound value of `param`),
    // taken as `nvl` when null and that is given, compared with `value`. The column takes its
    // parameter only while every guard holds and keeps its stored value otherwise, as
    // "COLUMN = CASE WHEN NVL(IMPORTADA, 0) <> 1 THEN :PARAM ELSE COLUMN END" does.
    struct Guard {
        QString column;
        QString param;
        Op op = Op::Equal;
        QVariant value;
        std::optional<QVariant> nvl;
    };
    QString column;
    QString param;
    Op op = Op::Equal;
    std::optional<QVariant> any;
    std::vector<Guard> when;
    // An updated column's fixed value, for a statement that writes a literal ("SET SITUACAO = 'A'").
    std::optional<QVariant> constant;
};

// One rule of the sandbox server, answered in one of these ways.
struct ScenarioRule {
    // CommitError: the commit of a transaction that ran a statement of the pattern fails with
    // `error`; Disconnect: the connection drops at the first statement of the pattern.
    enum class Kind { Result, Affected, Error, Select, Insert, Update, Delete, CommitError, Disconnect };
    QString pattern;
    // The pattern compiled once, as the server searches with it: the server keeps this one.
    QRegularExpression expression;
    Kind kind = Kind::Result;
    int limit = 0; // 0: no limit
    // The rule matches only statements binding each parameter (without the colon) to one of its
    // values; none: any statement its pattern finds.
    std::vector<std::pair<QString, std::vector<QVariant>>> when;
    // Result
    std::vector<db::Column> columns;
    std::vector<db::scripted::Row> rows;
    // Affected, with the values a procedure's output parameters receive (by parameter name)
    int affected = 0;
    QVariantMap outValues;
    // Error
    QString error;
    // Select, Insert, Update, Delete: the table, the rows chosen (all when empty), the columns
    // answered by a select (all when empty) and the columns an insert or update writes.
    QString table;
    std::vector<ParamMatch> where;
    QStringList selectColumns;
    std::vector<ParamMatch> values; // insert: empty means every bound parameter named like a column
};

struct ScenarioTable {
    QString name;
    std::vector<db::Column> columns;
    std::vector<db::scripted::Row> rows;
};

// The answer to one dialog, given in order: the dialog must show this text (and be of this kind when
// one is named); the person presses `answer` and, for a dialog that asks for a text, types `input`.
// A file or folder chooser (kind open, save or folder) is answered only by an answer of its kind:
// `text` is its title (any when empty) and `path` the file or folder picked.
struct DialogAnswer {
    QString text;
    QString kind; // empty: any message or input dialog
    QString answer;
    std::optional<QString> input;
    QString path; // absolute
    std::optional<QString> printer; // a print dialog's printer chosen
    int copies = 0; // a print dialog's copies; 0 keeps those offered
    std::optional<bool> checked {}; // a custom box's check box; empty: as the box starts
};

// Whether a dialog kind is a file or folder chooser (open, save, folder).
bool isChooserKind(const QString& kind);

// What a person does on a form, in order.
struct FormAction {
    enum class Kind { Set, Check, Page, Click, Menu, Key, Row, Focus, Tab, Scan, Cell };
    Kind kind = Kind::Click;
    // The named control (for Key, the control that has the focus; empty: the form; Tab: none)
    QString control;
    // Set, Cell: the text or value; Check: the state (bool); Page: the page's name or index; Scan: the
    // line a bar-code reader sends (Scan's control, when given, names the form's port)
    QVariant value;
    bool isText = true; // Set: a text (true) or a value
    QString key; // Key: the key as a key sequence ("F5", "Ctrl+S", "Return")
    int row = 0; // Row, Cell: counted from 0
    QString column; // Cell: the column's head as shown
};

// A form expected to be shown, by class name, with the actions taken on it and the modal result
// it is closed with.
struct FormScript {
    QString className;
    std::vector<FormAction> actions;
    QString result = QStringLiteral("Cancel");
};

// A call the host makes, with its arguments.
struct ExportCall {
    QString name;
    bool modal = false; // the main-form export
    double invoiceKey = 0; // the print exports
};

// One answer of a fake HTTP peer: a request of the method (any when empty) to the path (exact,
// without the query) whose body holds a match of `bodyPattern` (any when empty) gets the status,
// header lines and body. `limit` answers only the first N such requests (0: no limit). The reply
// is sent after `delayMs`; with `close` the connection is closed with no reply at all.
struct PeerReply {
    QString method;
    QString path;
    QString queryPattern; // searched in the query string, as sent or decoded; any when empty
    QString bodyPattern;
    int limit = 0;
    int status = 200;
    std::vector<std::pair<QByteArray, QByteArray>> headers;
    QByteArray body;
    int delayMs = 0;
    bool close = false;
};

// A fake outside peer: an HTTP server on 127.0.0.1 for the run, at `port` or a free one. Its base
// address ("http://127.0.0.1:PORT", "https://..." with `tls`) is handed over as the parameter named
// `name` and, when `setting` names one, given to the installation setting of that ini key for the
// run. A TLS peer serves a certificate of an authority made for the run, which the clients trust
// only when the peer is `trusted`.
struct ScenarioPeer {
    QString name;
    int port = 0;
    bool tls = false;
    bool trusted = false;
    QString setting;
    std::vector<PeerReply> replies;
};

// A document the sandbox's fiscal distribution hands out (nfeProc, resNFe, cteProc, ...), at the
// given NSU or the next one.
struct FiscalDocument {
    QString xml;
    QString nsu;
};

// A reply of the sandbox's fiscal stand-in that replaces its success for one key: for one operation
// ("ConsultarNF") or every one, a status (with its motive) or the whole reply text.
struct FiscalReply {
    QString key;
    QString operation; // empty: every operation on the key
    std::optional<int> status;
    QString motive;
    QString reply;
    std::optional<QString> failure; // the call throws ComponentError with this text
    bool xmlFile = true; // false: an authorised document leaves no file in the components' folder
};

// The components' certificates and environments: per kind, or for every kind; kinds left out keep
// the stand-in's defaults (homologation, no certificate found).
struct ScenarioFiscal {
    std::vector<FiscalDocument> documents;
    std::vector<FiscalReply> replies;
    std::map<fiscal::DocumentKind, std::optional<QDateTime>> certificates; // empty: no certificate
    std::optional<fiscal::Environment> environment; // every kind
    std::map<fiscal::DocumentKind, fiscal::Environment> environments;
};

// A data source other than the hand-over's database that the module's own connections open, held
// by a scripted server of its own.
struct ScenarioDatabase {
    QString name;
    std::vector<ScenarioTable> tables;
    std::vector<ScenarioRule> rules;
};

// The host's certificate form that the certificate and guide exports read, as a scenario sets it
// before the calls: its class, the controls' values (by control name), the working fields the
// host sets, the SQL its queries are opened with on the sandbox connection, the orders selected
// in its orders grid (rows of Q_Pedidos, from 0) and the run-time set-up of its printer components.
struct ScenarioCertificateForm {
    struct PrinterSetup {
        QString name;
        std::optional<int> lines;
        std::optional<int> columns;
        std::optional<int> lpi; // 6 or 8 lines per inch
        std::optional<int> cpi; // 5, 6, 10, 12, 15, 17 or 20 characters per inch
    };
    QString className; // "TF_CertificadoInspecao" or "TF_CertificadoInspecaoAvulsa"
    std::vector<std::pair<QString, QString>> edits;
    std::vector<std::pair<QString, bool>> checks;
    int radioIndex = 1; // AdrockRadioGroup1
    QDate emissionDate; // edit_data_emissao; null: empty
    QTime sealTime; // AdrockDateTimeEdit3; midnight: none
    QString memoText;
    int memoWidth = 0; // Memo1's width in characters; 0 keeps its lines whole
    std::vector<std::pair<QString, QVariant>> fields;
    std::vector<std::pair<QString, QString>> queries;
    std::vector<int> selectedOrders;
    std::vector<PrinterSetup> printers;
};

struct Scenario {
    QString file;
    // The hand-over parameters in the order they are written (n_value 1, 2, ...).
    std::vector<std::pair<QString, QString>> params;
    std::vector<ScenarioTable> tables;
    std::vector<ScenarioRule> rules;
    std::vector<DialogAnswer> dialogs;
    std::vector<FormScript> forms;
    std::vector<ExportCall> calls;
    std::optional<QDateTime> clock;
    // The printers installed for the run's forms (none unless named).
    QStringList printers;
    std::vector<ScenarioPeer> peers;
    // Installation settings for the run, by their ini key.
    std::vector<std::pair<QString, QString>> settings;
    ScenarioFiscal fiscal;
    std::vector<ScenarioDatabase> databases;
    // One form, or one of each class; a certificate export reads the form of its class, or the
    // one form given.
    std::vector<ScenarioCertificateForm> certificateForms;
};

// Whether a column holds secrets: named like SENHA…, …_SENHA, PASSWORD, TOKEN, SECRET or
// …CLIENT_SECRET, in any letter case (certificate, e-mail and web-service passwords).
bool isSecretColumn(const QString& name);
// The non-empty values the scenario's tables and rule answers hold in secret columns (its own
// databases' too), which the transcript masks wherever they appear.
QStringList secretValues(const Scenario& scenario);

// Reads and checks a whole scenario; throws ScenarioError before anything runs.
Scenario loadScenario(const QString& path);
// The same for a scenario held in memory; `file` names it in errors.
Scenario parseScenario(const QByteArray& json, const QString& file);

// The hand-over parameters in the order the host writes them: the connection parameters in their
// usual order ("SERVER NAME", "USER NAME", "PASSWORD", "DEFAULT COMPANY", "LANGUAGE"), then any
// others by name.
std::vector<std::pair<QString, QString>> orderedParams(
    const std::vector<std::pair<QString, QString>>& params);

} // namespace host
