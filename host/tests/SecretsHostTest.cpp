// Every example scenario, run with --batch, keeps the values of its secret columns out of the
// transcript and standard error.

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QRegularExpression>

#include "host/tests/HostRun.h"

namespace {

using namespace host_teste;

// Turns each .json scenario in EXAMPLES_DIR into one parameterised test, so a new example becomes
// a case by being in the directory. The test reads the scenario, gathers its secret values
// recursively, picks the module from its calls, runs the host and searches both outputs.
std::vector<std::string> exampleNames()
{
    std::vector<std::string> names;
    for (const QString& name :
        QDir(QStringLiteral(EXAMPLES_DIR)).entryList({ "*.json" }, QDir::Files, QDir::Name))
        names.push_back(name.toStdString());
    return names;
}

// The module an example's calls are exports of.
QString moduleOf(const QJsonObject& scenario)
{
    // The first recognised export decides; later calls are not looked at. No calls, or none
    // recognised, means the purchase module.
    for (const QJsonValue& call : scenario.value("calls").toArray()) {
        const QString name = call.toObject().value("export").toString();
        if (name == u"Ex_Workbench" || name == u"Ex_Gerenciador_eDoc")
            return QStringLiteral(WORKBENCH_MODULE);
        if (name == u"Ex_F_NotasFiscais" || name.startsWith(u"ex_impressao_certificado"))
            return QStringLiteral(SALES_MODULE);
    }
    return QStringLiteral(PURCHASE_MODULE);
}

// The values of every table or rule answer whose column is named like a password, a token or a
// client secret, wherever the tree holds one.
void collectSecrets(const QJsonValue& value, QStringList& out)
{
    // Anchored to the whole name: senha_web and PIX_CLIENT_SECRET match, TOKEN_ID does not.
    static const QRegularExpression secret(
        QStringLiteral(R"(^(SENHA\w*|\w*_SENHA|PASSWORD|TOKEN|SECRET|(\w+_)?CLIENT_SECRET)$)"),
        QRegularExpression::CaseInsensitiveOption);
    if (value.isArray()) {
        for (const QJsonValue& item : value.toArray())
            collectSecrets(item, out);
        return;
    }
    if (!value.isObject())
        return;
    const QJsonObject object = value.toObject();
    const QJsonArray columns = object.value("columns").toArray();
    for (qsizetype c = 0; c < columns.size(); ++c) {
        if (!secret.match(columns[c].toObject().value("name").toString()).hasMatch())
            continue;
        for (const QJsonValue& row : object.value("rows").toArray()) {
            // Cells pair with columns by position. Going through QVariant also turns numbers into
            // text; a null or missing cell gives an empty string.
            const QString text = row.toArray().at(c).toVariant().toString();
            // Every text contains the empty string, so keeping one would fail the test whatever
            // the host printed.
            if (!text.isEmpty())
                out << text;
        }
    }
    // Descends even when this object has no columns, since answers may be nested at any depth.
    for (const QJsonValue& member : object)
        collectSecrets(member, out);
}

class EveryExample : public ::testing::TestWithParam<std::string> { };

TEST_P(EveryExample, ShowsNoSecretColumnValue)
{
    const QString file = QStringLiteral(EXAMPLES_DIR "/") + QString::fromStdString(GetParam());
    const QJsonObject scenario = readJsonObject(file);
    QStringList secrets;
    collectSecrets(scenario, secrets);
    const HostRun run = runHost({ "--batch", "--scenario", file, moduleOf(scenario) });
    // With no transcript the searches below would pass without proving anything.
    ASSERT_FALSE(run.out.isEmpty()) << run.err.toStdString();
    for (const QString& secret : secrets) {
        EXPECT_FALSE(run.out.contains(secret, Qt::CaseInsensitive)) << secret.toStdString();
        EXPECT_FALSE(run.err.contains(secret, Qt::CaseInsensitive)) << secret.toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(Examples, EveryExample, ::testing::ValuesIn(exampleNames()),
    [](const ::testing::TestParamInfo<std::string>& info) {
        // Drops the five characters of ".json". GoogleTest accepts only letters, digits and
        // underscores, so nota-1.json becomes nota_1; names must stay distinct after this.
        std::string name = info.param.substr(0, info.param.size() - 5);
        for (char& c : name)
            if (!std::isalnum(static_cast<unsigned char>(c)))
                c = '_';
        return name;
    });

} // namespace
