#pragma once

#include <vector>

#include <QString>
#include <QStringList>
#include <QVariant>

#include "frame/U_NORVA.h"
#include "framework/FiltroComum.h"
#include "platform/db/Connection.h"
#include "platform/db/DataSource.h"
#include "platform/db/Query.h"
#include "platform/db/UpdateSQL.h"
#include "platform/ui/DbControls.h"
#include "platform/ui/DbCtrlGrid.h"
#include "platform/ui/Form.h"

// The filter dialog of the newer list forms: a grid of criterion rows (connector, field, operator,
// one or two values) that rewrites the WHERE part of the list's query below its WHERE marker, every
// value bound as a parameter, after testing the new statement against the database.
class TF_FiltroGlobal2 : public TFiltroBase {
    struct Criterio {
        QStringList linhas;
        std::vector<db::BoundParam> valores;
    };
    enum class Montagem { Pronto, DataInvalida, Invalido };

public:
    QString CampoDefault;
    // The list query's own parameters as they were (by position).
    std::vector<db::BoundParam> ParametersValues;
    bool OK = false;
    // The field names offered for the criterion rows (the list query's fields).
    QStringList Campos;

    ui::Panel Panel1 { this, QStringLiteral("Panel1") };
    ui::Label Label1 { this, QStringLiteral("Label1"), &Panel1 };
    ui::Label Label2 { this, QStringLiteral("Label2"), &Panel1 };
    ui::Label Label3 { this, QStringLiteral("Label3"), &Panel1 };
    ui::Label Label4 { this, QStringLiteral("Label4"), &Panel1 };

    // The criterion rows: a query from DUAL that never returns a row, edited in the cache only.
    db::Query Q_Criterio { QString::fromLatin1(kDataBase) };
    db::UpdateSQL Upd_Criterio;
    db::DataSource DS_Criterio { &Q_Criterio };
    db::Query QryTeste { QString::fromLatin1(kDataBase) };

    // The criterion rows, eight in view: connector, field, operator and the two values.
    ui::DBCtrlGrid DBCtrlGrid1 { this, QStringLiteral("DBCtrlGrid1") };
    ui::DBComboBox DBComboBox3 { this, QStringLiteral("DBComboBox3"), &DBCtrlGrid1 };
    ui::DBComboBox DBComboBox1 { this, QStringLiteral("DBComboBox1"), &DBCtrlGrid1 };
    ui::DBComboBox DBComboBox2 { this, QStringLiteral("DBComboBox2"), &DBCtrlGrid1 };
    ui::DBEdit DBEdit1 { this, QStringLiteral("DBEdit1"), &DBCtrlGrid1 };
    ui::DBEdit DBEdit2 { this, QStringLiteral("DBEdit2"), &DBCtrlGrid1 };
    ui::Panel Panel2 { this, QStringLiteral("Panel2") };
    ui::DBNavigator DBNavigator1 { this, QStringLiteral("DBNavigator1"), &Panel2 };

private:
    // The values of the criterion being applied, bound on the test query and then on the list's.
    std::vector<db::BoundParam> m_criterio;

public:
    explicit TF_FiltroGlobal2(ui::Component* AOwner);
    ~TF_FiltroGlobal2() override;

    // Edits the criterion rows and, on OK with a valid criterion, rewrites and re-opens MTable; OK
    // tells whether it did.
    void Filtro(db::Query* MTable);
    // Whether the query opens with an always-false condition appended (the failure is swallowed).
    bool TestaConsulta(db::Query* Query);

    void B_OKClick(ui::Component* Sender);
    void Q_CriterioNewRecord(db::Dataset& DataSet);
    void OPERADORChange(db::Field& Sender);
    void Q_CriterioAfterScroll(db::Dataset& DataSet);

private:
    void montaGrade();
    // The first value is read-only while the operator is NULO; the second is editable only while it
    // is ENTRE.
    void AjustaValores(const QString& operador);
    // The criterion lines built from the rows (the fields' types read from the list query); an
    // invalid date shows its message, an unknown operator makes the criterion invalid.
    Montagem MontaCriterio(const db::Query& lista, Criterio& criterio);
    void AtribuiParametros(db::Query& query, const std::vector<db::BoundParam>& criterio);
    void AplicaFiltro(db::Query* MTable);
};
