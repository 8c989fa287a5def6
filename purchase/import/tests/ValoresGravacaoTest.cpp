// The save's shortcuts for the values of every line and item: a code's number as the general
// conversion reads it, and a rate over a base as the division at ten places gives it.

#include <string>

#include <QString>

#include "frame/Rotinas.h"
#include "platform/db/Field.h"
#include "platform/db/MemoryDataset.h"
#include "purchase/import/CamposMapeamento.h"
#include "purchase/import/CodigoNumerico.h"
#include "purchase/import/PorCento.h"

#include <gtest/gtest.h>

namespace {

using text::Decimal;

TEST(ValoresGravacao, AFieldThatMayBeMissingIsFoundApartFromOneThatMustBeThere)
{
    db::MemoryDataset d;
    d.AddField(QStringLiteral("CST_PADRAO_IPI"), db::FieldType::String, 3);
    d.CreateDataSet();
    db::Field* const padrao = d.FindField(QStringLiteral("CST_PADRAO_IPI"));
    ASSERT_NE(padrao, nullptr);
    // Asked twice: the second answer is the remembered one.
    for (int vez = 0; vez < 2; ++vez) {
        EXPECT_EQ(mapeamento::campoSeHouver(d, "CST_PADRAO_IPI"), padrao);
        EXPECT_EQ(mapeamento::campoSeHouver(d, "TIPO_NATUREZA"), nullptr);
        EXPECT_EQ(mapeamento::campo(d, "CST_PADRAO_IPI"), padrao);
    }
    // A missing field remembered as none still fails where it must be there.
    static const char* const kAusente = "TIPO_NATUREZA";
    EXPECT_EQ(mapeamento::campoSeHouver(d, kAusente), nullptr);
    EXPECT_ANY_THROW(mapeamento::campo(d, kAusente));
}

TEST(ValoresGravacao, ACodesNumberIsTheConversions)
{
    for (const char* codigo : { "123", "0012", "0", "", " 12", "12 ", "1.234", "12,5", "-5", "+5", "1e3",
             "abc", "123456789012345", "1234567890123456", "99999999999999999999" }) {
        SCOPED_TRACE(codigo);
        const QString t = QString::fromLatin1(codigo);
        EXPECT_EQ(mapeamento::numeroDoCodigo(t, -1), ConverteTextoNumero(t, -1));
    }
}

TEST(ValoresGravacao, ACodeIsWrittenBackOnlyAsTheNumberWritesIt)
{
    for (const char* codigo : { "1", "123", "0", "012", "", "1.5", "-1", " 1", "1234567890123456" }) {
        SCOPED_TRACE(codigo);
        const QString t = QString::fromLatin1(codigo);
        const double n = ConverteTextoNumero(t, 0);
        const bool escrita = n > 0 && n < 1e15 && QString::number(qint64(n)) == t;
        EXPECT_EQ(mapeamento::escritaDoCodigo(t), escrita);
    }
}

TEST(ValoresGravacao, ARateOverABaseIsTheDivisionAtTenPlaces)
{
    const auto d = [](const char* t) { return *Decimal::fromPlainText(QString::fromLatin1(t)); };
    const struct {
        const char* base;
        const char* taxa;
    } casos[] = { { "150.35", "1.65" }, { "0", "7.6" }, { "-12.5", "3" }, { "1.2345", "0.0001" },
        { "0.12345", "0.00001" }, { "123456789.123456", "99.99" }, { "92233720368.54775807", "10" },
        { "99999999999999999999", "99" } };
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(c.base) + " x " + c.taxa);
        const Decimal esperado = (d(c.base) * d(c.taxa)).dividedBy(100, 10);
        const Decimal obtido = mapeamento::porCento(d(c.base), d(c.taxa));
        EXPECT_TRUE(obtido.coefficient() == esperado.coefficient()) << obtido.toString().toStdString();
        EXPECT_EQ(obtido.scale(), esperado.scale());
    }
}

} // namespace
