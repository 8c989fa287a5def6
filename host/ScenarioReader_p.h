#pragma once

// What the scenario reader's parts share: the checked reading of the JSON tree, the reading of the
// small files a scenario names, and the readers of the outside peers and the fiscal stand-in.

#include <functional>
#include <utility>
#include <vector>

#include <QByteArray>
#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QString>
#include <QStringList>

#include "host/Scenario.h"

namespace host::detail {

// A scenario and the files it names are small regular files, read without waiting; `fail` is told
// why one is refused.
QByteArray readSmallFile(const QString& path, const std::function<void(const QString&)>& fail);

QString typeList(const QStringList& names);

// Reads the JSON tree and throws ScenarioError at the first member that is missing or wrong.
class Reader {
private:
    QString m_file;

public:
    explicit Reader(QString file)
        : m_file(std::move(file))
    {
    }

    [[noreturn]] void fail(const QString& path, const QString& reason) const
    {
        throw ScenarioError(m_file, path, reason);
    }

    // Refuses members other than `known`: a misspelt member would otherwise be ignored silently.
    void onlyMembers(const QJsonObject& object, const QString& path, const QStringList& known) const
    {
        for (auto it = object.begin(); it != object.end(); ++it) {
            if (!known.contains(it.key()))
                fail(member(path, it.key()),
                    QStringLiteral("unknown member (expected one of: %1)").arg(typeList(known)));
        }
    }

    // The path of a member: `.name` for a name of ASCII letters, digits and "_" not starting with a
    // digit, `["name"]` for any other.
    static QString member(const QString& path, const QString& name)
    {
        const auto letter
            = [](char16_t c) { return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || c == u'_'; };
        bool plain = !name.isEmpty() && letter(name.front().unicode());
        for (qsizetype i = 1; plain && i < name.size(); ++i) {
            const char16_t c = name[i].unicode();
            plain = letter(c) || (c >= u'0' && c <= u'9');
        }
        if (plain)
            return path + QLatin1Char('.') + name;
        return path + QStringLiteral("[\"") + name + QStringLiteral("\"]");
    }
    static QString index(const QString& path, qsizetype i) { return path + QStringLiteral("[%1]").arg(i); }

    QJsonObject object(const QJsonValue& value, const QString& path) const
    {
        if (!value.isObject())
            fail(path, QStringLiteral("must be an object"));
        return value.toObject();
    }
    QJsonArray array(const QJsonValue& value, const QString& path) const
    {
        if (!value.isArray())
            fail(path, QStringLiteral("must be an array"));
        return value.toArray();
    }
    QString string(const QJsonValue& value, const QString& path, bool allowEmpty = false) const
    {
        if (!value.isString())
            fail(path, QStringLiteral("must be a text"));
        if (!allowEmpty && value.toString().isEmpty())
            fail(path, QStringLiteral("must not be empty"));
        return value.toString();
    }
    int whole(const QJsonValue& value, const QString& path, int minimum) const
    {
        const double d = value.toDouble();
        if (!value.isDouble() || d != std::floor(d) || d < minimum || d > 2147483647.0)
            fail(path, QStringLiteral("must be a whole number of at least %1").arg(minimum));
        return int(d);
    }
    bool boolean(const QJsonValue& value, const QString& path) const
    {
        if (!value.isBool())
            fail(path, QStringLiteral("must be true or false"));
        return value.toBool();
    }
    QString required(const QJsonObject& object, const QString& path, const QString& name) const
    {
        if (!object.contains(name))
            fail(member(path, name), QStringLiteral("required member is missing"));
        return member(path, name);
    }
    QString choice(const QJsonValue& value, const QString& path, const QStringList& allowed) const
    {
        const QString text = string(value, path);
        if (!allowed.contains(text))
            fail(path, QStringLiteral("\"%1\" is not one of: %2").arg(text, typeList(allowed)));
        return text;
    }
};

// A hand-over parameter the scenario sets, refused when it cannot be handed over as it stands.
void checkParam(const Reader& r, const QString& path, const QString& name, const QString& value);
// The file or folder a chooser dialog answers with.
void readChooser(
    const Reader& r, const QJsonObject& dialog, const QString& at, const QString& folder, DialogAnswer& d);
// A print dialog's choice: "printer" and "copies", which go with kind "print" only.
void readPrintChoice(const Reader& r, const QJsonObject& dialog, const QString& at, DialogAnswer& d);
// The fake HTTP peers and the fiscal components' stand-in.
// An ini key a scenario may set for the run; a HostError otherwise.
void checkSettingKey(const Reader& r, const QString& path, const QString& key);
std::vector<std::pair<QString, QString>> readSettings(const Reader& r, const QJsonValue& value);
std::vector<ScenarioPeer> readPeers(const Reader& r, const QJsonValue& value, const QString& folder,
    const std::vector<std::pair<QString, QString>>& params);
ScenarioFiscal readFiscal(const Reader& r, const QJsonValue& value, const QString& folder);

// The columns of a table or rule, refused with their path when a name or type is wrong.
std::vector<db::Column> readColumns(const Reader& r, const QJsonValue& value, const QString& path);

// The rows of a list. When `release` is set, the list is the only holder of its rows' JSON, and
// each row's JSON is freed once it is read, so that a long list is not held twice.
std::vector<db::scripted::Row> readRows(const Reader& r, QJsonValue value, const QString& path,
    const std::vector<db::Column>& columns, bool release = false);

// The host's certificate forms ("certificate_form": one form, or one of each class).
std::vector<ScenarioCertificateForm> readCertificateForms(const Reader& r, const QJsonValue& value);

// The built-in hand-over table, as the sandbox holds it.
inline QString sessionTableName()
{
    return QStringLiteral("NORVA.NORVA_SESSION");
}
const std::vector<db::Column>& sessionColumns();
const ScenarioTable* findTable(const std::vector<ScenarioTable>& tables, const QString& name);
bool hasColumn(const std::vector<db::Column>& columns, const QString& name);
// One statement rule, its table answers read from `tables`.
ScenarioRule readRule(
    const Reader& r, const QJsonValue& value, const QString& at, const std::vector<ScenarioTable>& tables);

} // namespace host::detail
