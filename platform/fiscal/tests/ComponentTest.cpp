#include "platform/fiscal/Component.h"

#include <zlib.h>

#include <gtest/gtest.h>

using namespace fiscal;

namespace {

QString gzipBase64(const QByteArray& bytes)
{
    z_stream stream {};
    deflateInit2(&stream, Z_DEFAULT_COMPRESSION, Z_DEFLATED, 16 + MAX_WBITS, 8, Z_DEFAULT_STRATEGY);
    QByteArray out(static_cast<qsizetype>(deflateBound(&stream, static_cast<uLong>(bytes.size()))), '\0');
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.constData()));
    stream.avail_in = static_cast<uInt>(bytes.size());
    stream.next_out = reinterpret_cast<Bytef*>(out.data());
    stream.avail_out = static_cast<uInt>(out.size());
    deflate(&stream, Z_FINISH);
    out.resize(static_cast<qsizetype>(stream.total_out));
    deflateEnd(&stream);
    return QString::fromLatin1(out.toBase64());
}

TEST(DocZip, UnpacksWhatWasPackedWithAccentsAndSize)
{
    QString big;
    for (int i = 0; i < 5000; ++i)
        big += QStringLiteral("<det nItem=\"%1\"><xProd>Picanha maturada ç ã é</xProd></det>").arg(i);
    for (const QString& xml :
        { QStringLiteral("<resNFe xmlns=\"http://www.portalfiscal.inf.br/nfe\"><xNome>Frigorífico São "
                         "João</xNome></resNFe>"),
            QStringLiteral("<a/>"), big }) {
        EXPECT_EQ(unpackDocZip(packDocZip(xml)), xml);
        // A docZip made by another gzip writer, as the authority's are.
        EXPECT_EQ(unpackDocZip(gzipBase64(xml.toUtf8())), xml);
    }
}

TEST(DocZip, BrokenDocZipsThrow)
{
    const QString good = packDocZip(QStringLiteral("<nfeProc/>"));
    const QByteArray gz = QByteArray::fromBase64(good.toLatin1());
    const struct {
        const char* what;
        QString docZip;
    } cases[] = {
        { "empty", QString() },
        { "not base64", QStringLiteral("H4sI***not base64***") },
        { "base64 of plain text", QString::fromLatin1(QByteArray("<nfeProc/>").toBase64()) },
        { "truncated gzip", QString::fromLatin1(gz.left(gz.size() - 12).toBase64()) },
        { "corrupted deflate data",
            [&] {
                QByteArray bad = gz;
                bad[12] = static_cast<char>(bad[12] ^ 0x5a);
                bad[14] = static_cast<char>(bad[14] ^ 0x33);
                return QString::fromLatin1(bad.toBase64());
            }() },
        { "trailing garbage", QString::fromLatin1((gz + "garbage").toBase64()) },
        { "not UTF-8", gzipBase64(QByteArray("<xNome>S\xe3o Jo\xe3o</xNome>")) },
    };
    for (const auto& c : cases)
        EXPECT_THROW(unpackDocZip(c.docZip), ComponentError) << c.what;
}

TEST(Secret, NeverShowsItsValueAndWipesOnMove)
{
    Secret password(QStringLiteral("s3nh@"));
    EXPECT_EQ(Secret::masked(), QStringLiteral("***"));
    EXPECT_EQ(password.reveal(), QStringLiteral("s3nh@"));
    Secret copy = password.clone();
    Secret moved = std::move(password);
    EXPECT_TRUE(password.isEmpty()); // NOLINT(bugprone-use-after-move): moved-from is empty by contract
    EXPECT_EQ(moved.reveal(), QStringLiteral("s3nh@"));
    EXPECT_EQ(copy.reveal(), QStringLiteral("s3nh@"));
    static_assert(!std::is_copy_constructible_v<Secret>);
    static_assert(!std::is_convertible_v<Secret, QString>);
}

class NullFactory : public ComponentFactory {
public:
    std::unique_ptr<NfeComponent> createNfe() override { return nullptr; }
    std::unique_ptr<NfceComponent> createNfce() override { return nullptr; }
    std::unique_ptr<CteComponent> createCte() override { return nullptr; }
    std::unique_ptr<MdfeComponent> createMdfe() override { return nullptr; }
    std::unique_ptr<SlipComponent> createSlip() override { return nullptr; }
};

TEST(Factory, MissingFactoryNamesTheSetUpAndScopedOneIsGivenBack)
{
    try {
        factory();
        FAIL() << "no factory should be installed";
    } catch (const ComponentError& e) {
        EXPECT_TRUE(e.text().contains(QStringLiteral("fábrica"))) << e.what();
    }
    auto outer = std::make_unique<NullFactory>();
    ComponentFactory* outerPtr = outer.get();
    {
        ScopedFactory first(std::move(outer));
        EXPECT_EQ(&factory(), outerPtr);
        {
            ScopedFactory second(std::make_unique<NullFactory>());
            EXPECT_NE(&factory(), outerPtr);
        }
        EXPECT_EQ(&factory(), outerPtr);
    }
    EXPECT_THROW(factory(), ComponentError);
}

} // namespace
