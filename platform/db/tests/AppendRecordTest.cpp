#include <vector>

#include <QDateTime>

#include "platform/db/MemoryDataset.h"

#include <gtest/gtest.h>

using namespace db;

namespace {

// Two tables of the same fields: one written field by field, one a row at a time.
struct Linhas : ::testing::Test {
    MemoryDataset porCampo, porLinha;

    void SetUp() override
    {
        for (MemoryDataset* m : { &porCampo, &porLinha }) {
            m->AddField("CODIGO", FieldType::Integer);
            m->AddField("NOME", FieldType::String, 40);
            m->AddField("VALOR", FieldType::Float);
            m->AddField("DATA", FieldType::DateTime);
            m->AddField("QTDE", FieldType::SmallInt);
            m->CreateDataSet();
        }
    }
};

// Every value lands as SetValue (or, for a decimal put by AssignDecimal, SetAsDecimal) leaves it:
// values of the field's own type, values converted, empty texts and nulls.
TEST_F(Linhas, ARowAppendedInOneStepHoldsWhatTheFieldWritesLeave)
{
    const auto decimal = [](const text::Decimal& d) {
        QVariant v;
        Field::AssignDecimal(v, d);
        return v;
    };
    const QDateTime data(QDate(2024, 5, 1), QTime(0, 0));
    const std::vector<std::vector<QVariant>> linhas {
        { 7, QString("Picanha"), 79.9, data, 3 },
        { QString("12"), QString(""), decimal(text::Decimal::fromCoefficient(2675, 3)), QString("01/05/2024"),
            4.0 },
        { 1.6, 5, decimal(text::Decimal::fromCoefficient(1, 30)), QVariant(),
            QVariant(QMetaType(QMetaType::Int)) },
        { QVariant(), QVariant(), QString("10,5"), data, QString("2") },
    };
    for (std::size_t r = 0; r < linhas.size(); ++r) {
        SCOPED_TRACE(testing::Message() << "row " << r);
        porCampo.Append();
        for (std::size_t f = 0; f < linhas[r].size(); ++f)
            if (!linhas[r][f].isNull())
                porCampo.Fields(int(f))->SetValue(linhas[r][f]);
        porCampo.Post();
        std::vector<QVariant> valores = linhas[r];
        porLinha.AppendRecord(valores);
        EXPECT_EQ(porLinha.State(), DataSetState::Browse);
        EXPECT_EQ(porLinha.RecNo(), int(r) + 1);
        for (const QVariant& v : valores)
            EXPECT_TRUE(v.isNull());
        for (int f = 0; f < porCampo.FieldCount(); ++f) {
            SCOPED_TRACE(testing::Message() << "field " << f);
            const QVariant esperado = porCampo.Fields(f)->Value();
            const QVariant gravado = porLinha.Fields(f)->Value();
            EXPECT_EQ(gravado.typeId(), esperado.typeId());
            EXPECT_EQ(gravado.isNull(), esperado.isNull());
            EXPECT_EQ(porLinha.Fields(f)->AsString(), porCampo.Fields(f)->AsString());
        }
    }
    std::vector<QVariant> recusada { QString("abc") };
    EXPECT_THROW(porLinha.AppendRecord(recusada), DatasetError);
    std::vector<QVariant> longa(6, 1);
    porLinha.Cancel();
    EXPECT_THROW(porLinha.AppendRecord(longa), DatasetError);
    EXPECT_EQ(porLinha.RecordCount(), int(linhas.size()));
}

// Rows of values of their fields' own types (the usual row a program builds) read back exactly as
// the same row written field by field: every field a row leaves null reads null and unmodified,
// whatever the row before held there; texts kept shared or copied; an empty text stored as null.
TEST_F(Linhas, ARowOfItsFieldsOwnTypesReadsAsOneWrittenFieldByField)
{
    const std::vector<std::vector<QVariant>> linhas {
        { 7, QString("Picanha").repeated(2), 79.9, QVariant(), QVariant() },
        { QVariant(), QStringLiteral("Fraldinha"), QVariant(QMetaType(QMetaType::Double)), QVariant(),
            QVariant() },
        { -3, QString(""), 1.5, QVariant(), QVariant() },
        { QVariant(), QVariant(), QVariant(), QVariant(), QVariant() },
    };
    for (std::size_t r = 0; r < linhas.size(); ++r) {
        SCOPED_TRACE(testing::Message() << "row " << r);
        porCampo.Append();
        for (std::size_t f = 0; f < linhas[r].size(); ++f)
            if (!linhas[r][f].isNull())
                porCampo.Fields(int(f))->SetValue(linhas[r][f]);
        porCampo.Post();
        std::vector<QVariant> valores = linhas[r];
        porLinha.AppendRecord(valores);
        EXPECT_EQ(porLinha.State(), DataSetState::Browse);
        EXPECT_FALSE(porLinha.Modified());
        EXPECT_EQ(porLinha.RecNo(), int(r) + 1);
        for (const QVariant& v : valores)
            EXPECT_TRUE(v.isNull() && v.typeId() == QMetaType::UnknownType);
        for (int f = 0; f < porCampo.FieldCount(); ++f) {
            SCOPED_TRACE(testing::Message() << "field " << f);
            const Field& linha = *porLinha.Fields(f);
            EXPECT_EQ(linha.Value(), porCampo.Fields(f)->Value());
            EXPECT_EQ(linha.Value().typeId(), porCampo.Fields(f)->Value().typeId());
            EXPECT_EQ(linha.AsString(), porCampo.Fields(f)->AsString());
            EXPECT_FALSE(linha.Modified());
        }
    }
    // An edit given up leaves the row as it was appended; the rows read the same from the top.
    porLinha.First();
    porLinha.Edit();
    porLinha.FieldByName("NOME")->SetAsString("Cupim");
    porLinha.Cancel();
    porCampo.First();
    for (; !porCampo.Eof(); porCampo.Next(), porLinha.Next())
        for (int f = 0; f < porCampo.FieldCount(); ++f)
            EXPECT_EQ(porLinha.Fields(f)->Value(), porCampo.Fields(f)->Value())
                << porCampo.RecNo() << " " << f;
    EXPECT_TRUE(porLinha.Eof());
}

// A new row reads as a freshly cleared one whatever the rows before it held (nulls, unmodified
// fields), its posted values read back as written (every kind of value, a field marked modified
// before it was written too), and a new row given up leaves nothing behind.
TEST_F(Linhas, ANewRowStartsEmptyAndKeepsWhatWasWritten)
{
    MemoryDataset& m = porCampo;
    const QDateTime data(QDate(2024, 5, 1), QTime(10, 30));
    const text::Decimal fino = text::Decimal::fromCoefficient(1, 30); // kept as a decimal, not a double
    m.Append();
    m.FieldByName("CODIGO")->SetAsInteger(1);
    m.FieldByName("NOME")->SetAsString(QString("Picanha").repeated(3));
    m.FieldByName("VALOR")->SetAsDecimal(fino);
    m.FieldByName("DATA")->SetAsDateTime(data);
    m.FieldByName("QTDE")->SetModified(true);
    m.FieldByName("QTDE")->SetAsInteger(4);
    m.Post();
    const auto vazia = [&m](const char* antes) {
        SCOPED_TRACE(antes);
        m.Append();
        for (int f = 0; f < m.FieldCount(); ++f) {
            EXPECT_TRUE(m.Fields(f)->IsNull()) << f;
            EXPECT_EQ(m.Fields(f)->Value().typeId(), QMetaType::UnknownType) << f;
            EXPECT_FALSE(m.Fields(f)->Modified()) << f;
        }
        EXPECT_FALSE(m.Modified());
    };
    vazia("after a full row");
    m.FieldByName("NOME")->SetAsString(QStringLiteral("Cupim"));
    m.FieldByName("QTDE")->SetValue(QString("2"));
    m.Post();
    vazia("after a row of some fields");
    m.FieldByName("CODIGO")->SetAsInteger(9);
    m.Cancel();
    vazia("after a row given up");
    m.Cancel();
    ASSERT_EQ(m.RecordCount(), 2);
    m.First();
    EXPECT_EQ(m.FieldByName("CODIGO")->AsInteger(), 1);
    EXPECT_EQ(m.FieldByName("NOME")->AsString(), QString("Picanha").repeated(3));
    EXPECT_EQ(m.FieldByName("VALOR")->AsDecimal(), fino);
    EXPECT_EQ(m.FieldByName("DATA")->AsDateTime(), data);
    EXPECT_EQ(m.FieldByName("QTDE")->AsInteger(), 4);
    m.Next();
    EXPECT_TRUE(m.FieldByName("CODIGO")->IsNull());
    EXPECT_EQ(m.FieldByName("NOME")->AsString(), "Cupim");
    EXPECT_TRUE(m.FieldByName("VALOR")->IsNull());
    EXPECT_TRUE(m.FieldByName("DATA")->IsNull());
    EXPECT_EQ(m.FieldByName("QTDE")->AsInteger(), 2);
    // An edit given up leaves the stored row as posted.
    m.Edit();
    m.FieldByName("NOME")->SetAsString("Acém");
    m.Cancel();
    EXPECT_EQ(m.FieldByName("NOME")->AsString(), "Cupim");
}

// New rows, posted or appended in one step, outlive what is done to them afterwards: an edit that
// fits their storage and one that does not, a delete, emptying the table; a text read out of a row
// stays valid after the row is gone.
TEST_F(Linhas, NewRowsOutliveEditsDeletesAndEmptyingTheirTable)
{
    const QDateTime data(QDate(2024, 5, 1), QTime(10, 30));
    const auto nome = [](int r) { return QStringLiteral("Linha %1").arg(r); };
    for (MemoryDataset* m : { &porCampo, &porLinha }) {
        SCOPED_TRACE(m == &porCampo ? "posted" : "appended");
        for (int volta = 0; volta < 2; ++volta) {
            for (int r = 0; r < 300; ++r) {
                if (m == &porCampo) {
                    m->Append();
                    m->FieldByName("CODIGO")->SetAsInteger(r);
                    m->FieldByName("NOME")->SetAsString(nome(r));
                    m->FieldByName("VALOR")->SetAsFloat(r * 1.5);
                    if (r % 3 == 0)
                        m->FieldByName("DATA")->SetAsDateTime(data);
                    m->Post();
                } else {
                    std::vector<QVariant> valores { r, nome(r), r * 1.5, QVariant(), QVariant() };
                    m->AppendRecord(valores);
                }
            }
            m->SetRecNo(6);
            const QString guardado = m->FieldByName("NOME")->AsString();
            m->Edit();
            m->FieldByName("NOME")->SetAsString(QStringLiteral("um nome bem mais longo que o anterior"));
            m->FieldByName("QTDE")->SetAsInteger(2);
            m->Post();
            m->Next();
            m->Edit();
            m->FieldByName("NOME")->SetAsString(QStringLiteral("L"));
            m->FieldByName("DATA")->SetAsDateTime(data.addDays(1));
            m->Post();
            m->Next();
            m->Delete();
            ASSERT_EQ(m->RecordCount(), 299);
            m->SetRecNo(6);
            EXPECT_EQ(m->FieldByName("NOME")->AsString(), "um nome bem mais longo que o anterior");
            EXPECT_EQ(m->FieldByName("QTDE")->AsInteger(), 2);
            EXPECT_EQ(m->FieldByName("VALOR")->AsFloat(), 7.5);
            m->Next();
            EXPECT_EQ(m->FieldByName("NOME")->AsString(), "L");
            EXPECT_EQ(m->FieldByName("DATA")->AsDateTime(), data.addDays(1));
            m->Next();
            EXPECT_EQ(m->FieldByName("CODIGO")->AsInteger(), 8);
            EXPECT_EQ(m->FieldByName("NOME")->AsString(), nome(8));
            m->Last();
            EXPECT_EQ(m->FieldByName("NOME")->AsString(), nome(299));
            m->EmptyTable();
            EXPECT_EQ(m->RecordCount(), 0);
            EXPECT_EQ(guardado, nome(5));
        }
    }
}

// Appended rows are cached inserts like posted ones, and controls held back are told once.
TEST_F(Linhas, AppendedRowsAreCachedAndControlsHeldBackAreRefreshed)
{
    porLinha.SetCachedUpdates(true);
    DataSource fonte(&porLinha);
    int avisos = 0;
    fonte.OnDataChange = [&](DataSource&, Field*) { ++avisos; };
    porLinha.DisableControls();
    std::vector<QVariant> valores { 1, QString("Cupim"), 2.5, QVariant(), QVariant() };
    porLinha.AppendRecord(valores);
    valores = { 2, QString("Acém"), 3.5, QVariant(), QVariant() };
    porLinha.AppendRecord(valores);
    EXPECT_EQ(avisos, 0);
    porLinha.EnableControls();
    EXPECT_EQ(avisos, 1);
    EXPECT_EQ(porLinha.UpdateStatus(), UpdateStatus::Inserted);
    EXPECT_TRUE(porLinha.UpdatesPending());
    porLinha.CancelUpdates();
    EXPECT_EQ(porLinha.RecordCount(), 0);
}

// The events of an insert and a post run; a default OnNewRecord sets stays where the row gives no
// value; a field with a handler is written through it; a required field left null refuses the post.
TEST_F(Linhas, TheEventsAndChecksOfAnInsertAndAPostStay)
{
    std::vector<QString> eventos;
    porLinha.BeforeInsert = [&](Dataset&) { eventos.push_back("BeforeInsert"); };
    porLinha.OnNewRecord = [&](Dataset& d) {
        eventos.push_back("OnNewRecord");
        d.FieldByName("QTDE")->SetAsInteger(1);
    };
    porLinha.BeforePost = [&](Dataset&) { eventos.push_back("BeforePost"); };
    porLinha.AfterPost = [&](Dataset&) { eventos.push_back("AfterPost"); };
    porLinha.FieldByName("NOME")->OnChange = [&](Field& f) { eventos.push_back("OnChange " + f.AsString()); };
    porLinha.FieldByName("VALOR")->OnValidate = [](Field& f) {
        if (f.AsFloat() < 0)
            throw DatasetError("negativo");
    };
    std::vector<QVariant> valores { 1, QString("Cupim"), 2.5 };
    porLinha.AppendRecord(valores);
    EXPECT_EQ(eventos,
        (std::vector<QString> {
            "BeforeInsert", "OnNewRecord", "OnChange Cupim", "BeforePost", "AfterPost" }));
    EXPECT_EQ(porLinha.FieldByName("QTDE")->AsInteger(), 1);
    EXPECT_EQ(porLinha.FieldByName("VALOR")->AsFloat(), 2.5);

    valores = { 2, QVariant(), -1.0 };
    EXPECT_THROW(porLinha.AppendRecord(valores), DatasetError);
    porLinha.Cancel();
    porLinha.FieldByName("DATA")->SetRequired(true);
    valores = { 3 };
    EXPECT_THROW(porLinha.AppendRecord(valores), DatasetError);
    porLinha.Cancel();
    EXPECT_EQ(porLinha.RecordCount(), 1);
}

// Which fields must have a value is known from each field as it is when the row is posted: made
// required after rows were posted, or no longer, and after the table was opened again.
TEST_F(Linhas, AFieldMadeRequiredIsCheckedFromTheNextPostOn)
{
    for (MemoryDataset* m : { &porCampo, &porLinha }) {
        SCOPED_TRACE(m == &porCampo ? "posted" : "appended");
        const bool campoACampo = m == &porCampo;
        const auto linha = [m, campoACampo](const QVariant& nome) {
            if (campoACampo) {
                m->Append();
                m->FieldByName("CODIGO")->SetAsInteger(1);
                if (!nome.isNull())
                    m->FieldByName("NOME")->SetValue(nome);
                m->Post();
            } else {
                std::vector<QVariant> valores { 1, nome, QVariant(), QVariant(), QVariant() };
                m->AppendRecord(valores);
            }
        };
        Field* nome = m->FieldByName("NOME");
        linha(QVariant());
        nome->SetRequired(true);
        EXPECT_THROW(linha(QVariant()), DatasetError);
        m->Cancel();
        EXPECT_THROW(linha(QString()), DatasetError); // an empty text is no value
        m->Cancel();
        linha(QStringLiteral("Cupim"));
        m->Close();
        m->Open();
        EXPECT_THROW(linha(QVariant()), DatasetError);
        m->Cancel();
        nome->SetRequired(false);
        linha(QVariant());
        EXPECT_EQ(m->RecordCount(), 1);
    }
}

} // namespace
