// The scenario's "certificate_form": the host's certificate form the certificate and guide exports
// read. Every member is checked against the form's class before anything runs.

#include <QDate>
#include <QTime>

#include "host/CertificateForm.h"
#include "host/ScenarioReader_p.h"

namespace host::detail {

namespace {

// The printer's name is the key of its entry in "printers", not a member of the object, so the
// caller passes it apart from the value. A setting that is left out stays an empty optional, which
// keeps "not given" distinct from any number.
ScenarioCertificateForm::PrinterSetup readPrinter(
    const Reader& r, const QJsonValue& value, const QString& at, const QString& name)
{
    const QJsonObject object = r.object(value, at);
    r.onlyMembers(object, at, { "lines", "columns", "lpi", "cpi" });
    ScenarioCertificateForm::PrinterSetup setup;
    setup.name = name;
    if (object.contains("lines"))
        setup.lines = r.whole(object["lines"], Reader::member(at, "lines"), 1);
    if (object.contains("columns"))
        setup.columns = r.whole(object["columns"], Reader::member(at, "columns"), 1);
    if (object.contains("lpi")) {
        const QString path = Reader::member(at, "lpi");
        setup.lpi = r.whole(object["lpi"], path, 1);
        // The value is stored before it is tested, and the failure carries the member's own path:
        // 7 is reported at this printer's "lpi", not at the printer as a whole.
        if (*setup.lpi != 6 && *setup.lpi != 8)
            r.fail(path, QStringLiteral("must be 6 or 8 (lines per inch)"));
    }
    if (object.contains("cpi")) {
        const QString path = Reader::member(at, "cpi");
        setup.cpi = r.whole(object["cpi"], path, 1);
        // The pitches have gaps, so a list is searched instead of comparing with a lowest and
        // highest value: 12 passes while 13, though between two listed values, fails. Being
        // static, the list is built once for all printers.
        static const QList<int> pitches = { 5, 10, 12, 15, 17, 20 };
        if (!pitches.contains(*setup.cpi))
            r.fail(path, QStringLiteral("must be one of 5, 10, 12, 15, 17, 20 (characters per inch)"));
    }
    return setup;
}

} // namespace

namespace {

// Turns one form object into a ScenarioCertificateForm. The class has to be read first, because it
// decides both the members the form may have and the control names allowed inside them. Members
// left out keep the defaults of the struct.
ScenarioCertificateForm readForm(const Reader& r, const QJsonValue& value, const QString& at)
{
    const QJsonObject form = r.object(value, at);
    ScenarioCertificateForm f;
    // The call to required is an argument, so it runs before choice looks at the value.
    f.className = r.choice(form["class"], r.required(form, at, "class"),
        { QStringLiteral("TF_CertificadoInspecao"), QStringLiteral("TF_CertificadoInspecaoAvulsa") });
    const bool inspecao = f.className == QLatin1String("TF_CertificadoInspecao");
    QStringList known = { "class", "edits", "memo", "queries", "printers" };
    // These members belong to TF_CertificadoInspecao alone. For the other class they are not in
    // the known list, and its form keeps the defaults, such as radioIndex 1 and a null date.
    if (inspecao)
        known << QStringList { "checks", "radio", "date", "seal_time", "fields", "selected_orders" };
    r.onlyMembers(form, at, known);
    const CertificateFormMembers& members = certificateFormMembers(f.className);

    if (form.contains("edits")) {
        const QString path = Reader::member(at, "edits");
        const QJsonObject edits = r.object(form["edits"], path);
        r.onlyMembers(edits, path, members.edits);
        // QJsonObject iterates in key order, so the pairs are stored sorted by control name and
        // not as the scenario wrote them. The same holds for checks, fields, queries and printers.
        for (auto it = edits.begin(); it != edits.end(); ++it)
            f.edits.emplace_back(it.key(), r.string(it.value(), Reader::member(path, it.key()), true));
    }
    if (form.contains("checks")) {
        const QString path = Reader::member(at, "checks");
        const QJsonObject checks = r.object(form["checks"], path);
        r.onlyMembers(checks, path, members.checks);
        for (auto it = checks.begin(); it != checks.end(); ++it)
            f.checks.emplace_back(it.key(), r.boolean(it.value(), Reader::member(path, it.key())));
    }
    if (form.contains("radio")) {
        const QString path = Reader::member(at, "radio");
        f.radioIndex = r.whole(form["radio"], path, 0);
        // Only the upper end is tested here. Without the member the index stays 1, the Certificado
        // Sanitário.
        if (f.radioIndex > 2)
            r.fail(path,
                QStringLiteral(
                    "must be 0 (Guia de Trânsito), 1 (Certificado Sanitário) or 2 (Certificado Adicional)"));
    }
    if (form.contains("date")) {
        const QString path = Reader::member(at, "date");
        const QString text = r.string(form["date"], path);
        // A text that cannot be parsed gives an invalid date, as does an impossible day such as
        // "2023-02-30". The test below is needed because a null date already means an empty edit.
        f.emissionDate = QDate::fromString(text, Qt::ISODate);
        if (!f.emissionDate.isValid())
            r.fail(path, QStringLiteral("\"%1\" is not a date as \"yyyy-mm-dd\"").arg(text));
    }
    if (form.contains("seal_time")) {
        const QString path = Reader::member(at, "seal_time");
        const QString text = r.string(form["seal_time"], path);
        // "00:00" parses to a valid time and passes, although midnight stands for no seal time;
        // "24:00" does not parse.
        f.sealTime = QTime::fromString(text, QStringLiteral("HH:mm"));
        if (!f.sealTime.isValid())
            r.fail(path, QStringLiteral("\"%1\" is not a time as \"hh:mm\"").arg(text));
    }
    if (form.contains("memo")) {
        const QString path = Reader::member(at, "memo");
        const QJsonObject memo = r.object(form["memo"], path);
        r.onlyMembers(memo, path, { "text", "width" });
        if (memo.contains("text"))
            f.memoText = r.string(memo["text"], Reader::member(path, "text"), true);
        // Left out, the width stays 0, which keeps the memo's lines whole.
        if (memo.contains("width"))
            f.memoWidth = r.whole(memo["width"], Reader::member(path, "width"), 1);
    }
    if (form.contains("fields")) {
        const QString path = Reader::member(at, "fields");
        const QJsonObject fields = r.object(form["fields"], path);
        // The working fields come from one list for the host, not from the members looked up by
        // class.
        r.onlyMembers(fields, path, certificateHostFields());
        for (auto it = fields.begin(); it != fields.end(); ++it) {
            const QString field = Reader::member(path, it.key());
            // The field's name, not the JSON type, decides what the QVariant holds: a QString for
            // a text field, an int for the others.
            if (isTextField(it.key()))
                f.fields.emplace_back(it.key(), r.string(it.value(), field, true));
            else if (!it.value().isDouble() || it.value().toDouble() != std::floor(it.value().toDouble())
                || std::abs(it.value().toDouble()) > 2147483647.0)
                r.fail(field, QStringLiteral("must be a whole number"));
            else
                f.fields.emplace_back(it.key(), int(it.value().toDouble()));
        }
    }
    if (form.contains("queries")) {
        const QString path = Reader::member(at, "queries");
        const QJsonObject queries = r.object(form["queries"], path);
        r.onlyMembers(queries, path, members.queries);
        for (auto it = queries.begin(); it != queries.end(); ++it)
            f.queries.emplace_back(it.key(), r.string(it.value(), Reader::member(path, it.key())));
    }
    if (form.contains("selected_orders")) {
        const QString path = Reader::member(at, "selected_orders");
        const QJsonArray rows = r.array(form["selected_orders"], path);
        for (qsizetype i = 0; i < rows.size(); ++i) {
            const int row = r.whole(rows[i], Reader::index(path, i), 0);
            // The order of selection is kept, and a repeated row fails at its second place: [0, 2,
            // 0] is reported at index 2. Whether a row exists is not checked, since the query has
            // not been opened yet.
            if (std::find(f.selectedOrders.begin(), f.selectedOrders.end(), row) != f.selectedOrders.end())
                r.fail(Reader::index(path, i), QStringLiteral("the order %1 is already selected").arg(row));
            f.selectedOrders.push_back(row);
        }
        // The rows count within Q_Pedidos, so a selection means nothing without that query. When
        // "queries" is missing, toObject gives an empty object and the test fails as intended; an
        // empty selection needs no query.
        if (!f.selectedOrders.empty() && !form["queries"].toObject().contains("Q_Pedidos"))
            r.fail(path, QStringLiteral("selected orders need the orders query (queries.Q_Pedidos)"));
    }
    if (form.contains("printers")) {
        const QString path = Reader::member(at, "printers");
        const QJsonObject printers = r.object(form["printers"], path);
        r.onlyMembers(printers, path, members.printers);
        for (auto it = printers.begin(); it != printers.end(); ++it)
            f.printers.push_back(readPrinter(r, it.value(), Reader::member(path, it.key()), it.key()));
    }
    return f;
}

} // namespace

// Accepts a single form or a list and returns a vector in both cases, in the order written.
std::vector<ScenarioCertificateForm> readCertificateForms(const Reader& r, const QJsonValue& value)
{
    const QString at = QStringLiteral("$.certificate_form");
    std::vector<ScenarioCertificateForm> forms;
    // Anything but an array is read as a single form, so a value of a wrong type is left for
    // readForm to report.
    if (!value.isArray()) {
        forms.push_back(readForm(r, value, at));
        return forms;
    }
    const QJsonArray list = value.toArray();
    // There are two classes and each may appear once, so a third form could only be a repeat. An
    // empty list is refused as well.
    if (list.isEmpty() || list.size() > 2)
        r.fail(at, QStringLiteral("must be a form, or one form of each class"));
    for (qsizetype i = 0; i < list.size(); ++i) {
        forms.push_back(readForm(r, list[i], Reader::index(at, i)));
        // With at most two forms, comparing the second with the first covers every possible
        // duplicate.
        if (i == 1 && forms[1].className == forms[0].className)
            r.fail(Reader::member(Reader::index(at, i), "class"),
                QStringLiteral("the form of the class %1 is already given").arg(forms[1].className));
    }
    return forms;
}

} // namespace host::detail
