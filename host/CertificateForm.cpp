/*
 * Builds the form object a certificate or guide export reads and drives one export call through
 * it. CertificateForm::make picks HostInspecao or HostInspecaoAvulsa, which both keep their
 * control values and queries in a FormValues, and route then gives each printer component its
 * output. callCertificateExport runs prepare, the export, the closing of the print jobs and
 * release, in that order. A form can serve several calls, so printer settings, recorded jobs and
 * most working fields carry over to the next one. The forms refer to their ScenarioCertificateForm
 * without copying it, so the scenario must outlive them.
 */
#include "host/CertificateForm.h"

#include <map>

#include <QDir>

#include "host/Exports.h"
#include "host/Transcript.h"
#include "platform/db/Database.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/dotmatrix/Printer.h"
#include "platform/ui/TextWrap.h"

namespace host {

namespace {

// These two must equal the names certificateFormClass returns, because certificateFormFor compares
// that result with a scenario's className.
const QString kInspecao = QStringLiteral("TF_CertificadoInspecao");
const QString kAvulsa = QStringLiteral("TF_CertificadoInspecaoAvulsa");

// The memo "Observações Corpo" / "Observação": its lines wrapped at the width the scenario gives
// in characters, so that a layout prints the same lines on every machine.
class HostMemo : public ICertificadoMemo {
public:
    HostMemo(QString text, int width)
        : m_text(std::move(text))
        , m_width(width)
    {
    }
    QString Text() const override { return m_text; }
    void SetText(const QString& text) override { m_text = text; }
    // Wrapped afresh from the text on each call, so a change through SetText or SetLines shows at
    // once. Passing these lines back to SetLines turns the wrap points into real line breaks.
    QStringList Lines() const override { return ui::wrapText(m_text, m_width); }
    void SetLines(const QStringList& lines) override { m_text = lines.join(QLatin1Char('\n')); }

private:
    QString m_text;
    int m_width;
};

// The numeric edit's reading of its text: its digits and its first decimal separator, negative
// after a leading "-", 0 without digits.
long double numberOf(const QString& text)
{
    // The leading zero keeps the string a valid number when no digit follows: "," becomes "0." and
    // reads as 0.
    QString kept = QStringLiteral("0");
    bool digits = false;
    bool point = false;
    for (const QChar c : text) {
        // isDigit also accepts the digits of other scripts, hence the second test. Whatever is
        // neither an ASCII digit nor the first comma is dropped, so a dot works as a thousands
        // separator: "-1.234,50" is kept as "01234.50" and returns -1234.5.
        if (c.isDigit() && c.unicode() < 128) {
            kept += c;
            digits = true;
        } else if (c == QLatin1Char(',') && !point) {
            kept += QLatin1Char('.');
            point = true;
        }
    }
    long double value = kept.toDouble();
    // The sign counts in first position only, so "5-" reads as 5. The digits test makes a lone "-"
    // a plain 0.
    return digits && text.startsWith(QLatin1Char('-')) ? -value : value;
}

// A value without a case of its own falls back to 10, so 16 gives S10cpp just as 10 does.
dotmatrix::TTamanhoFonte pitchOf(int cpi)
{
    switch (cpi) {
    case 5:
        return dotmatrix::TTamanhoFonte::S05cpp;
    case 12:
        return dotmatrix::TTamanhoFonte::S12cpp;
    case 15:
        return dotmatrix::TTamanhoFonte::S15cpp;
    case 17:
        return dotmatrix::TTamanhoFonte::S17cpp;
    case 20:
        return dotmatrix::TTamanhoFonte::S20cpp;
    default:
        return dotmatrix::TTamanhoFonte::S10cpp;
    }
}

// The reverse of pitchOf for the six sizes. A new size needs a case in both functions, otherwise
// it is reported as 10 here.
int cpiOf(dotmatrix::TTamanhoFonte pitch)
{
    switch (pitch) {
    case dotmatrix::TTamanhoFonte::S05cpp:
        return 5;
    case dotmatrix::TTamanhoFonte::S10cpp:
        return 10;
    case dotmatrix::TTamanhoFonte::S12cpp:
        return 12;
    case dotmatrix::TTamanhoFonte::S15cpp:
        return 15;
    case dotmatrix::TTamanhoFonte::S17cpp:
        return 17;
    case dotmatrix::TTamanhoFonte::S20cpp:
        return 20;
    }
    return 10;
}

// The jobs a person prints from the preview, as text files of the run folder: "<base>-1.txt", ...
class RunFolderOutput : public dotmatrix::Output {
public:
    explicit RunFolderOutput(QString base)
        : m_base(std::move(base))
    {
    }
    void print(const dotmatrix::Document& document) override
    {
        // The counter rises before use, so the first job is number 1. It belongs to this output,
        // which route creates once per component, so numbering runs on across calls: with a base
        // ending in "ImpressoraMatricial1", the second job goes to "ImpressoraMatricial1-2.txt".
        dotmatrix::TextFileOutput(QStringLiteral("%1-%2.txt").arg(m_base).arg(++m_jobs)).print(document);
    }

private:
    QString m_base;
    int m_jobs = 0;
};

// Must run before FormValues::setUp, which overwrites just the settings the scenario gives; in the
// other order the scenario's values would be lost.
void design(dotmatrix::Printer& printer, int lines, int columns, dotmatrix::TTamanhoFonte pitch)
{
    printer.TamanhoQteLinhas = lines;
    printer.TamanhoQteColunas = columns;
    printer.TamanhoQteLPP = dotmatrix::TLpp::Seis;
    printer.FonteTamanhoPadrao = pitch;
}

// What is common to both forms: the controls' values, the queries and the printer components.
class FormValues {
public:
    explicit FormValues(const ScenarioCertificateForm& scenario)
        : m_scenario(scenario)
        , m_memo(scenario.memoText, scenario.memoWidth)
    {
        // Plain assignment: if a name occurs twice, the last value stays.
        for (const auto& [name, value] : scenario.edits)
            m_edits[name] = value;
        for (const auto& [name, checked] : scenario.checks)
            m_checks[name] = checked;
        for (const QString& name : certificateFormMembers(scenario.className).queries) {
            // The query is tied to its database by name and stays closed here; openQueries creates
            // the database and opens the query.
            auto q = std::make_unique<db::Query>(QStringLiteral("Data_Base"));
            q->SetName(name);
            m_queries.emplace(name, std::move(q));
        }
        // The class's queries must exist by now: at() throws std::out_of_range for a name the
        // class does not have.
        for (const auto& [name, sql] : scenario.queries)
            m_queries.at(name)->SQL().Add(sql);
    }

    // The edit's text; an edit the scenario leaves out keeps its design value.
    QString edit(const QString& name, const char* design = "") const
    {
        // Absence of the name decides, not emptiness: an edit the scenario sets to "" stays empty
        // and does not take the design text.
        const auto found = m_edits.find(name);
        return found == m_edits.end() ? QString::fromUtf8(design) : found->second;
    }
    bool checked(const QString& name) const
    {
        // A check box the scenario does not list counts as unchecked.
        const auto found = m_checks.find(name);
        return found != m_checks.end() && found->second;
    }
    // Throws std::out_of_range unless the name is in the queries list of certificateFormMembers,
    // so accessors and list must use the same spelling.
    db::Query& query(const QString& name) { return *m_queries.at(name); }

    // The scenario's set-up over the design one.
    void setUp(const QString& name, dotmatrix::Printer& printer) const
    {
        // The loop does not stop at a match: several set-ups for one component apply in turn, a
        // later one replacing just the settings it gives.
        for (const auto& setup : m_scenario.printers) {
            if (setup.name != name)
                continue;
            if (setup.lines)
                printer.TamanhoQteLinhas = *setup.lines;
            if (setup.columns)
                printer.TamanhoQteColunas = *setup.columns;
            // 8 selects eight lines per inch; another value selects six.
            if (setup.lpi)
                printer.TamanhoQteLPP = *setup.lpi == 8 ? dotmatrix::TLpp::Oito : dotmatrix::TLpp::Seis;
            if (setup.cpi)
                printer.FonteTamanhoPadrao = pitchOf(*setup.cpi);
        }
    }

    // Opens every query the scenario gives SQL for, in the order of the class's members except
    // that `first` opens before the others.
    void openQueries(db::Connection& connection, const QString& first, const std::function<void()>& between)
    {
        // The queries look this database up by name, so it has to be attached before the first one
        // opens. It is made anew for each call because release drops it.
        m_database = std::make_unique<db::Database>(QStringLiteral("Data_Base"));
        m_database->Attach(connection);
        auto open = [this](const QString& name) {
            db::Query& q = *m_queries.at(name);
            // A query without SQL stays closed, which is why DBMemo1 and fillKeyZero test Active
            // before they read the orders.
            if (!q.SQL().Text().trimmed().isEmpty())
                q.Open();
        };
        if (!first.isEmpty())
            open(first);
        // Runs with no query open but `first`, so rows written here are already in place when the
        // remaining queries execute. HostInspecao uses it for fillKeyZero, which reads the orders
        // and fills the key that later queries select by.
        between();
        for (const QString& name : certificateFormMembers(m_scenario.className).queries)
            if (name != first)
                open(name);
    }

    void release()
    {
        // Also reached when prepare failed halfway, so some of these queries may not have been
        // opened in this call.
        for (auto& [name, q] : m_queries)
            q->Close();
        // Dropped after the queries are closed, since they run on it.
        m_database.reset();
    }

    const ScenarioCertificateForm& m_scenario;
    HostMemo m_memo;

private:
    std::map<QString, QString> m_edits;
    std::map<QString, bool> m_checks;
    // The host's own database of the name the module's queries use, over the host's connection: a
    // layout that reopens a host query runs it on the module's database of that name.
    std::unique_ptr<db::Database> m_database;
    // Declared after m_database, so that destruction takes the queries before the database they
    // use. The objects last as long as the form and are reopened for each call.
    std::map<QString, std::unique_ptr<db::Query>> m_queries;
};

class HostInspecao final : public ICertificadoInspecao, public CertificateForm {
public:
    explicit HostInspecao(const ScenarioCertificateForm& scenario)
        : m_values(scenario)
    {
        // The export is given the address of this variable, so it has to point to the form before
        // the first call.
        m_reference = this;
        design(m_printer1, 44, 136, dotmatrix::TTamanhoFonte::S17cpp);
        design(m_printer2, 50, 92, dotmatrix::TTamanhoFonte::S10cpp);
        m_values.setUp(QStringLiteral("ImpressoraMatricial1"), m_printer1);
        m_values.setUp(QStringLiteral("ImpressoraMatricial2"), m_printer2);
    }

    // ICertificadoInspecao
    db::Query& Q_Empresa() override { return m_values.query(QStringLiteral("Q_Empresa")); }
    dotmatrix::Printer& ImpressoraMatricial1() override { return m_printer1; }
    db::Query& Q_RelatorioFrig() override { return m_values.query(QStringLiteral("Q_RelatorioFrig")); }
    // Counts the scenario's list and not the query, so it holds even while Q_Pedidos is closed.
    int DBGrid2_SelectedCount() const override { return int(m_values.m_scenario.selectedOrders.size()); }
    void DBGrid2_GotoSelected(int index) override
    {
        // selectedOrders holds zero-based rows while record numbers start at 1: with selected rows
        // {0, 3}, index 1 moves to record 4. An index outside the list makes at() throw.
        Q_Pedidos().SetRecNo(m_values.m_scenario.selectedOrders.at(std::size_t(index)) + 1);
    }
    db::Query& Q_Pedidos() override { return m_values.query(QStringLiteral("Q_Pedidos")); }
    db::Query& Q_Verifica_Imprime_Dados() override
    {
        return m_values.query(QStringLiteral("Q_Verifica_Imprime_Dados"));
    }
    db::Query& Q_SIF() override { return m_values.query(QStringLiteral("Q_SIF")); }
    dotmatrix::Printer& ImpressoraMatricial2() override { return m_printer2; }
    int AdrockRadioGroup1_ItemIndex() const override { return m_values.m_scenario.radioIndex; }
    QString edSerie() const override { return edit("edSerie"); }
    QString edGrau2() const override { return edit("edGrau2", "GRAUS"); }
    // An edit left out has empty text and reads as 0; "2" reads as 2.
    long double edVias() const override { return numberOf(edit("edVias")); }
    QString edGrau1() const override { return edit("edGrau1", "0"); }
    QString edit_notas() const override { return edit("edit_notas"); }
    QString edit_consignatario() const override { return edit("edit_consignatario"); }
    QString edit_destino() const override { return edit("edit_destino"); }
    bool CheckBox1_Checked() const override { return m_values.checked(QStringLiteral("CheckBox1")); }
    QTime AdrockDateTimeEdit3() const override
    {
        // Midnight replaces a missing time, so the layout receives a valid QTime.
        return m_values.m_scenario.sealTime.isValid() ? m_values.m_scenario.sealTime : QTime(0, 0);
    }
    QString edtPontoEmbarque() const override { return edit("edtPontoEmbarque"); }
    QString edtMarca() const override { return edit("edtMarca"); }
    QString edtEstabelecimentoOrigem() const override { return edit("edtEstabelecimentoOrigem"); }
    QString edtRemetente() const override { return edit("edtRemetente"); }
    QString edtEmbarcador() const override { return edit("edtEmbarcador"); }
    bool CheckBox2_Checked() const override { return m_values.checked(QStringLiteral("CheckBox2")); }
    QString EdtSIF() const override { return edit("EdtSIF"); }
    // Follows the cursor of Q_Pedidos, so the text changes with DBGrid2_GotoSelected. The
    // const_cast is needed because the query accessor is not const.
    QString DBMemo1() const override
    {
        // Bound to the current order's certificate observation.
        db::Query& pedidos = const_cast<HostInspecao*>(this)->Q_Pedidos();
        if (!pedidos.Active() || pedidos.IsEmpty())
            return {};
        const db::Field* f = pedidos.FindField(QStringLiteral("OBSERVACAO_CERTIFICADO"));
        // A result without this column gives empty text, the same as having no current order.
        return f ? f->AsString() : QString();
    }
    ICertificadoMemo& Memo1() override { return m_values.m_memo; }
    // Capitals are applied on reading, whatever case the scenario uses: "carga" comes back as
    // "CARGA".
    QString edObsGeral() const override { return edit("edObsGeral").toUpper(); }
    QString edit_embarcador() const override { return edit("edit_embarcador"); }
    QString edit_remetente() const override { return edit("edit_remetente"); }
    QDate edit_data_emissao() const override { return m_values.m_scenario.emissionDate; }

    // CertificateForm
    void prepare(db::Connection& connection) override
    {
        // Comes first because it may set m_countGiven, which is tested further down.
        applyHostFields();
        m_values.openQueries(connection, QStringLiteral("Q_Pedidos"), [this] { fillKeyZero(); });
        // Counted again before each call, so a value the previous export left in the field does
        // not survive.
        if (!m_countGiven)
            QuantidadeSelecionada = DBGrid2_SelectedCount();
        // Both components get an open job, whichever the layout uses; callCertificateExport
        // abandons one still at page 0.
        m_printer1.Abrir();
        m_printer2.Abrir();
    }
    std::vector<std::pair<QString, dotmatrix::Printer*>> printers() override
    {
        return { { QStringLiteral("ImpressoraMatricial1"), &m_printer1 },
            { QStringLiteral("ImpressoraMatricial2"), &m_printer2 } };
    }
    QStringList fields() const override
    {
        auto yesNo = [](bool b) { return b ? QStringLiteral("true") : QStringLiteral("false"); };
        // Fifteen significant digits keep binary rounding noise out of the transcript: a sum of
        // 0.1 and 0.2 shows as 0.3.
        auto number = [](double d) { return QString::number(d, 'g', 15); };
        return { QStringLiteral("ColunaBase=%1").arg(ColunaBase),
            QStringLiteral("ImprimeDiversos=") + yesNo(ImprimeDiversos),
            QStringLiteral("DiversosVerificado=") + yesNo(DiversosVerificado),
            QStringLiteral("ConsignatarioReferencia=") + ConsignatarioReferencia,
            QStringLiteral("ConsignatarioAtual=") + ConsignatarioAtual,
            QStringLiteral("DestinoReferencia=") + DestinoReferencia,
            QStringLiteral("DestinoAtual=") + DestinoAtual,
            QStringLiteral("QuantidadeTotal=") + number(QuantidadeTotal),
            QStringLiteral("PesoTotal=") + number(PesoTotal),
            QStringLiteral("ConsignatarioLido=") + ConsignatarioLido,
            QStringLiteral("DestinoLido=") + DestinoLido,
            QStringLiteral("QuantidadeAcumulada=") + number(QuantidadeAcumulada),
            QStringLiteral("PesoAcumulado=") + number(PesoAcumulado),
            QStringLiteral("NumeroCertificado=%1").arg(NumeroCertificado),
            QStringLiteral("QuantidadeSelecionada=%1").arg(QuantidadeSelecionada),
            QStringLiteral("OpcaoGuia=%1").arg(OpcaoGuia) };
    }
    void release() override { m_values.release(); }

private:
    QString edit(const char* name, const char* design = "") const
    {
        return m_values.edit(QLatin1String(name), design);
    }

    // Key 0 of NORVA.CLAUSULA_IN holds the selected orders' SEQUENCIAL_PEDIDO, as the item query
    // and the S.I.F. list read them.
    void fillKeyZero()
    {
        // Runs on the "Data_Base" that openQueries has just attached, so it cannot be called
        // earlier. The delete clears the numbers of the previous call, which would otherwise mix
        // with this selection.
        db::Query limpa(QStringLiteral("Data_Base"));
        limpa.SQL().Add("DELETE NORVA.CLAUSULA_IN WHERE CHAVE = :Chave");
        limpa.ParamByName("Chave")->SetAsInteger(0);
        limpa.ExecSQL();
        db::Query& pedidos = Q_Pedidos();
        // Without open orders there is nothing to read the numbers from, and key 0 stays empty.
        if (!pedidos.Active())
            return;
        db::Query insere(QStringLiteral("Data_Base"));
        insere.SQL().Add("INSERT INTO NORVA.CLAUSULA_IN ( CHAVE , NUMERO ) ");
        insere.SQL().Add("VALUES ( :CHAVE , :DADOS )");
        // One insert per selected row, in list order; a row listed twice is inserted twice. Rows
        // {0, 2} are read from records 1 and 3.
        for (int row : m_values.m_scenario.selectedOrders) {
            pedidos.SetRecNo(row + 1);
            insere.ParamByName("CHAVE")->SetAsInteger(0);
            insere.ParamByName("DADOS")->SetAsFloat(pedidos.FieldByName("SEQUENCIAL_PEDIDO")->AsFloat());
            insere.ExecSQL();
        }
        // The loop leaves the cursor on the last selected order; this puts it back on the first
        // before the export runs.
        pedidos.First();
    }

    // The fields the host sets before every print; the others keep what the last print left.
    void applyHostFields()
    {
        // A name not handled below is passed over without a message. A new field needs a branch
        // here and an entry in certificateHostFields, and isTextField must agree on whether it is
        // read as text or as an integer.
        for (const auto& [name, value] : m_values.m_scenario.fields) {
            if (name == QLatin1String("NumeroCertificado"))
                NumeroCertificado = value.toInt();
            else if (name == QLatin1String("QuantidadeSelecionada")) {
                QuantidadeSelecionada = value.toInt();
                // Stays set for the life of the form, so prepare no longer replaces the given
                // number with the selection's size.
                m_countGiven = true;
            } else if (name == QLatin1String("ColunaBase"))
                ColunaBase = value.toInt();
            else if (name == QLatin1String("OpcaoGuia"))
                OpcaoGuia = value.toInt();
            else if (name == QLatin1String("ConsignatarioReferencia"))
                ConsignatarioReferencia = value.toString();
            else if (name == QLatin1String("DestinoReferencia"))
                DestinoReferencia = value.toString();
        }
    }

    FormValues m_values;
    dotmatrix::Printer m_printer1;
    dotmatrix::Printer m_printer2;
    bool m_countGiven = false;
};

class HostInspecaoAvulsa final : public ICertificadoInspecaoAvulsa, public CertificateForm {
public:
    explicit HostInspecaoAvulsa(const ScenarioCertificateForm& scenario)
        : m_values(scenario)
    {
        m_reference = this;
        design(m_printer1, 44, 136, dotmatrix::TTamanhoFonte::S17cpp);
        m_values.setUp(QStringLiteral("ImpressoraMatricial1"), m_printer1);
    }

    QString Edit2() const override { return edit("Edit2"); }
    QString Edit3() const override { return edit("Edit3", "PLACA: "); }
    QString Edit4() const override { return edit("Edit4"); }
    QString Edit5() const override { return edit("Edit5"); }
    QString Edit6() const override { return edit("Edit6"); }
    QString Edit7() const override { return edit("Edit7"); }
    db::Query& Q_Certificado_Avulsa() override
    {
        return m_values.query(QStringLiteral("Q_Certificado_Avulsa"));
    }
    dotmatrix::Printer& ImpressoraMatricial1() override { return m_printer1; }
    QString Edit9() const override { return edit("Edit9"); }
    QString Edit8() const override { return edit("Edit8"); }
    db::Query& Q_Empresa() override { return m_values.query(QStringLiteral("Q_Empresa")); }
    QString Edit10() const override { return edit("Edit10", "0"); }
    QString Edit11() const override { return edit("Edit11", "GRAUS"); }
    QString Edit12() const override { return edit("Edit12"); }
    QString Edit13() const override { return edit("Edit13"); }
    QString Edit14() const override { return edit("Edit14"); }
    QString Edit15() const override { return edit("Edit15"); }
    ICertificadoMemo& Memo1() override { return m_values.m_memo; }

    void prepare(db::Connection& connection) override
    {
        // This form has no order selection, so no query goes first and nothing runs in between:
        // Q_Certificado_Avulsa opens, then Q_Empresa.
        m_values.openQueries(connection, QString(), [] {});
        m_printer1.Abrir();
    }
    std::vector<std::pair<QString, dotmatrix::Printer*>> printers() override
    {
        return { { QStringLiteral("ImpressoraMatricial1"), &m_printer1 } };
    }
    // With no working fields, a batch transcript gets no "FIELD:" line for this class.
    QStringList fields() const override { return {}; }
    void release() override { m_values.release(); }

private:
    QString edit(const char* name, const char* design = "") const
    {
        return m_values.edit(QLatin1String(name), design);
    }

    FormValues m_values;
    dotmatrix::Printer m_printer1;
};

} // namespace

// The lists are built on first use and last until the program ends, so the returned reference may
// be kept. FormValues creates its queries from the list and opens them in its order, so reordering
// the names changes which SQL runs first.
const CertificateFormMembers& certificateFormMembers(const QString& className)
{
    static const CertificateFormMembers inspecao {
        { "edSerie", "edGrau2", "edVias", "edGrau1", "edit_notas", "edit_consignatario", "edit_destino",
            "edtPontoEmbarque", "edtMarca", "edtEstabelecimentoOrigem", "edtRemetente", "edtEmbarcador",
            "EdtSIF", "edObsGeral", "edit_embarcador", "edit_remetente" },
        { "CheckBox1", "CheckBox2" },
        { "Q_Empresa", "Q_RelatorioFrig", "Q_Pedidos", "Q_Verifica_Imprime_Dados", "Q_SIF" },
        { "ImpressoraMatricial1", "ImpressoraMatricial2" },
    };
    static const CertificateFormMembers avulsa {
        { "Edit2", "Edit3", "Edit4", "Edit5", "Edit6", "Edit7", "Edit9", "Edit8", "Edit10", "Edit11",
            "Edit12", "Edit13", "Edit14", "Edit15" },
        {},
        { "Q_Certificado_Avulsa", "Q_Empresa" },
        { "ImpressoraMatricial1" },
    };
    static const CertificateFormMembers none;
    if (className == kInspecao)
        return inspecao;
    if (className == kAvulsa)
        return avulsa;
    return none;
}

const QStringList& certificateHostFields()
{
    static const QStringList fields = { "ColunaBase", "ConsignatarioReferencia", "DestinoReferencia",
        "NumeroCertificado", "QuantidadeSelecionada", "OpcaoGuia" };
    return fields;
}

// A name not listed here counts as an integer field, unknown names included.
bool isTextField(const QString& field)
{
    return field == QLatin1String("ConsignatarioReferencia") || field == QLatin1String("DestinoReferencia");
}

std::unique_ptr<CertificateForm> CertificateForm::make(
    const ScenarioCertificateForm& scenario, bool batch, const QString& runFolder)
{
    std::unique_ptr<CertificateForm> form;
    // Any class name other than kAvulsa ends up as HostInspecao.
    if (scenario.className == kAvulsa)
        form = std::make_unique<HostInspecaoAvulsa>(scenario);
    else
        form = std::make_unique<HostInspecao>(scenario);
    // Has to wait until the object is complete: route calls the virtual printers(), which the base
    // class cannot answer during construction.
    form->route(batch, runFolder);
    return form;
}

// The export name decides the class and the first form of that class wins. Without a match the
// first form in the list is returned, so the scenario must hold at least one. The reference points
// into the scenario.
const ScenarioCertificateForm& certificateFormFor(const Scenario& scenario, const QString& exportName)
{
    const QString wanted = certificateFormClass(exportName);
    for (const ScenarioCertificateForm& form : scenario.certificateForms)
        if (form.className == wanted)
            return form;
    return scenario.certificateForms.front();
}

QString describePrinter(const dotmatrix::Printer& printer)
{
    return QStringLiteral("%1 linhas, %2 colunas, %3 lpp, %4 cpp")
        .arg(printer.TamanhoQteLinhas)
        .arg(printer.TamanhoQteColunas)
        .arg(printer.TamanhoQteLPP == dotmatrix::TLpp::Oito ? 8 : 6)
        .arg(cpiOf(printer.FonteTamanhoPadrao));
}

void CertificateForm::route(bool batch, const QString& runFolder)
{
    for (auto& [name, printer] : printers()) {
        // A recording is stored in screen mode too, although no printer writes to it there. That
        // keeps one entry per component, in the order of printers(), which callCertificateExport
        // relies on when it indexes m_recorded.
        auto recording = std::make_shared<dotmatrix::RecordingOutput>();
        m_recorded.push_back(recording);
        if (batch) {
            printer->setOutput(recording);
        } else {
            printer->OpcoesPreview.Preview = true;
            printer->setOutput(std::make_shared<RunFolderOutput>(QDir(runFolder).filePath(name)));
        }
    }
}

void callCertificateExport(const std::function<void(HostFormRef*)>& entry, CertificateForm& form,
    db::Connection& connection, Transcript& transcript, bool batch)
{
    // Declared before prepare runs, so the queries are closed even when prepare or the export
    // throws. On the normal path it acts last, after the fields are written.
    struct Release {
        CertificateForm& form;
        ~Release() { form.release(); }
    } release { form };
    // The recordings keep the jobs of earlier calls. If one already holds 2 jobs, its entry here
    // is 2, and the dump below starts at index 2 with this call's first job.
    std::vector<std::size_t> before;
    for (const auto& recording : form.m_recorded)
        before.push_back(recording->jobs().size());
    form.prepare(connection);
    entry(&form.reference());
    std::size_t at = 0;
    for (auto& [name, printer] : form.printers()) {
        // Written before the job is closed or abandoned, so it shows the settings as the export
        // left them.
        if (batch)
            transcript.write(
                QStringLiteral("PRINTER: ") + name + QLatin1Char(' ') + describePrinter(*printer));
        // Page 0 means the layout placed nothing on this component; abandoning the job avoids an
        // empty print.
        if (printer->Pagina() == 0)
            printer->Abortar();
        else
            printer->Fechar();
        // Read after closing, so the job just finished is included. On the screen this list stays
        // empty and no "PRINT:" line appears.
        const auto& jobs = form.m_recorded[at]->jobs();
        for (std::size_t j = before[at]; j < jobs.size(); ++j) {
            QStringList dump = dotmatrix::dumpDocument(jobs[j]).split(QLatin1Char('\n'));
            // Strips empty lines from the end of the dump only; those between printed lines stay,
            // as they are part of the page.
            while (!dump.isEmpty() && dump.last().isEmpty())
                dump.removeLast();
            for (const QString& line : dump)
                transcript.write(QStringLiteral("PRINT: ") + line);
        }
        // Keeps m_recorded in step with printers(), which lists the components in the same order
        // on each call.
        ++at;
    }
    if (batch)
        for (const QString& field : form.fields())
            transcript.write(QStringLiteral("FIELD: ") + field);
}

} // namespace host
