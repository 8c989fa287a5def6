#pragma once

#include <vector>

#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariant>

#include "frame/U_NORVA.h"
#include "framework/FiltroComum.h"
#include "platform/db/Query.h"
#include "platform/ui/Form.h"

// The filter dialog of the older list forms: builds a new SELECT around the list's first SQL from a
// criterion the user composes with the operator buttons, the caller's extra condition and an
// ordering list, and tests it against the database before handing it back.
class TF_FiltroGlobal : public TFiltroBase {
public:
    // Set by the caller.
    QString SQL_MAINTABLE;
    QString CONDICAO_EXTRA;

    // Filled by Filtro.
    db::Query* MTable = nullptr;
    QString StrWhere;
    int ParametersCount = 0;
    // One row per parameter of the list's query, then (after OK) one per literal of the criterion,
    // which goes into the statement as a bound parameter: 0 value, 1 name, 2 data type
    // (db::ParamType as int).
    std::vector<QVariantList> ParametersValues;
    QString ResultCommand;
    // The caption the list shows for a field, by field name (set by the caller from its grid); the
    // criterion list offers these captions, a field without one by its display label, and the
    // criterion still gets the field's name.
    QHash<QString, QString> Legendas;

    ui::PageControl PageControl1 { this, QStringLiteral("PageControl1") };

    ui::TabSheet TabSheet1 { this, QStringLiteral("TabSheet1"), &PageControl1 };
    ui::Label Label1 { this, QStringLiteral("Label1"), &TabSheet1 };
    ui::ListBox ListFieldWhere { this, QStringLiteral("ListFieldWhere"), &TabSheet1 };
    ui::Label Label2 { this, QStringLiteral("Label2"), &TabSheet1 };
    ui::Memo MemoWhere { this, QStringLiteral("MemoWhere"), &TabSheet1 };
    ui::SpeedButton SpeedButton1 { this, QStringLiteral("SpeedButton1"), &TabSheet1 };
    ui::SpeedButton SpeedButton2 { this, QStringLiteral("SpeedButton2"), &TabSheet1 };
    ui::GroupBox GroupBox1 { this, QStringLiteral("GroupBox1"), &TabSheet1 };
    ui::SpeedButton SpeedButton3 { this, QStringLiteral("SpeedButton3"), &GroupBox1 };
    ui::SpeedButton SpeedButton6 { this, QStringLiteral("SpeedButton6"), &GroupBox1 };
    ui::SpeedButton SpeedButton14 { this, QStringLiteral("SpeedButton14"), &GroupBox1 };
    ui::SpeedButton SpeedButton16 { this, QStringLiteral("SpeedButton16"), &GroupBox1 };
    ui::SpeedButton SpeedButton13 { this, QStringLiteral("SpeedButton13"), &GroupBox1 };
    ui::SpeedButton SpeedButton15 { this, QStringLiteral("SpeedButton15"), &GroupBox1 };
    ui::SpeedButton SpeedButton7 { this, QStringLiteral("SpeedButton7"), &GroupBox1 };
    ui::SpeedButton SpeedButton11 { this, QStringLiteral("SpeedButton11"), &GroupBox1 };
    ui::SpeedButton SpeedButton10 { this, QStringLiteral("SpeedButton10"), &GroupBox1 };
    ui::SpeedButton SpeedButton12 { this, QStringLiteral("SpeedButton12"), &GroupBox1 };
    ui::SpeedButton SpeedButton9 { this, QStringLiteral("SpeedButton9"), &GroupBox1 };
    ui::SpeedButton SpeedButton8 { this, QStringLiteral("SpeedButton8"), &GroupBox1 };
    ui::SpeedButton SpeedButton4 { this, QStringLiteral("SpeedButton4"), &GroupBox1 };
    ui::SpeedButton SpeedButton5 { this, QStringLiteral("SpeedButton5"), &GroupBox1 };

    ui::TabSheet TabSheet2 { this, QStringLiteral("TabSheet2"), &PageControl1 };
    ui::Label Label3 { this, QStringLiteral("Label3"), &TabSheet2 };
    ui::ListBox ListFieldOrder { this, QStringLiteral("ListFieldOrder"), &TabSheet2 };
    ui::Label Label4 { this, QStringLiteral("Label4"), &TabSheet2 };
    ui::ListBox ListFieldOrderSelect { this, QStringLiteral("ListFieldOrderSelect"), &TabSheet2 };
    ui::SpeedButton B_adiciona { this, QStringLiteral("B_adiciona"), &TabSheet2 };
    ui::SpeedButton B_Remove { this, QStringLiteral("B_Remove"), &TabSheet2 };
    ui::CheckBox ckDesc { this, QStringLiteral("ckDesc"), &TabSheet2 };

    db::Query Query1 { QString::fromLatin1(kDataBase) };

    explicit TF_FiltroGlobal(ui::Component* AOwner);
    ~TF_FiltroGlobal() override;

    // The new SELECT when the user confirmed (hidden: always), else the query's SQL unchanged. Hidden,
    // a failing test ends the caller's operation (after its message) with the silent abort.
    QString Filtro(db::Query* MainTable, bool Oculto);

    void B_OKClick(ui::Component* Sender);
    void B_adicionaClick(ui::Component* Sender);
    void B_RemoveClick(ui::Component* Sender);

    // The value the comparison and range buttons paste for the selected field, or false (after its
    // message) when the value does not fit the field: text quoted with its quotes doubled, a date
    // through TO_DATE, anything else only when it reads as a number (decimal comma or point, thousands
    // points), written with a decimal point.
    bool FormataValor(const QString& Valor, QString& Formatado);

private:
    std::vector<QVariantList> m_parametrosLista;
    // The field names behind the entries of ListFieldWhere, in the list's order.
    QStringList m_camposWhere;

    // The two pages (criterion with its operator buttons, ordering) and the handlers, set up by the
    // constructor.
    void montaCriterio();
    void montaOrdenacao();
    void ligaHandlers();
    void Expressao(const QString& Operador, const QString& Prompt);
    void ExpressaoLike(const QString& Prompt, bool PercentAntes, bool PercentDepois);
    void Periodo();
    void Acrescenta(const QString& Texto);
    QString CampoSelecionado() const;
    QString TextoOrdenacao() const;
    // The criterion box read by the criterion grammar and rebuilt with its literals bound (added to
    // ParametersValues); a criterion it refuses ends the OK step after its message.
    QString LeCriterio();
    void ExecutaOK();
};
