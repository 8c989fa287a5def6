/*
 * Builds small ODT and DOCX archives, lets sys::OfficeTemplate find and fill their markers, and
 * reads the filled archives back. Both formats run through one table of checks that differs only
 * in its data, such as part names and XPath expressions. Texts are compared per paragraph, so a
 * marker split over several elements is judged by what a reader of the document would see. The
 * preview test records the open request, and the refusal test matches part of each error message.
 */
#include "platform/sys/OfficeTemplate.h"

#include <zip.h>

#include <QTemporaryDir>

#include "platform/sys/Error.h"
#include "platform/sys/Shell.h"
#include "platform/sys/TextFile.h"
#include "platform/xml/Document.h"
#include "testing/ZipReader.h"

#include <gtest/gtest.h>

using sys::OfficeTemplate;

namespace {

struct Entry {
    const char* name;
    QByteArray data;
};

// An archive as a word processor writes it: the first entry stored, the others deflated.
QByteArray archiveOf(const std::vector<Entry>& entries)
{
    // The archive is built on disk and read back as bytes before the temporary folder is removed
    // at the end of the function.
    QTemporaryDir dir;
    const QByteArray path = QFile::encodeName(dir.filePath("modelo.zip"));
    int error = 0;
    zip_t* archive = zip_open(path.constData(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    EXPECT_NE(archive, nullptr);
    for (std::size_t i = 0; i < entries.size(); ++i) {
        // The final 0 tells libzip not to free the buffer. The data is read only when zip_close
        // writes the archive, so entries must stay alive and unchanged until then, and the file
        // can be read only after the close.
        zip_source_t* source = zip_source_buffer(
            archive, entries[i].data.constData(), zip_uint64_t(entries[i].data.size()), 0);
        const zip_int64_t index = zip_file_add(archive, entries[i].name, source, ZIP_FL_ENC_UTF_8);
        zip_set_file_compression(archive, zip_uint64_t(index), i == 0 ? ZIP_CM_STORE : ZIP_CM_DEFLATE, 0);
    }
    EXPECT_EQ(zip_close(archive), 0);
    return sys::readFileBytes(dir.filePath("modelo.zip"));
}

const char* const kOdtNs = "xmlns:office=\"urn:oasis:names:tc:opendocument:xmlns:office:1.0\" "
                           "xmlns:style=\"urn:oasis:names:tc:opendocument:xmlns:style:1.0\" "
                           "xmlns:text=\"urn:oasis:names:tc:opendocument:xmlns:text:1.0\"";
const char* const kWordNs = "xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\"";
// The length counts 8 signature bytes and 8 bytes of text, so a change to the literal must change
// the 16 too.
const QByteArray kPicture("\x89PNG\r\n\x1a\n-imagem-", 16);

// Markers whole, split over spans or runs (with a proofing mark between them), "<" split from its
// second "<", in a header, and one with no value.
QByteArray odt()
{
    // The mimetype entry must come first: archiveOf stores only its first entry uncompressed, and
    // the fill test checks that this one is still stored afterwards.
    return archiveOf({
        { "mimetype", "application/vnd.oasis.opendocument.text" },
        { "content.xml",
            QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<office:document-content ") + kOdtNs
                + "><office:body><office:text>"
                  "<text:p>Cliente: &lt;&lt;NOME&gt;&gt;</text:p>"
                  "<text:p>Cidade: <text:span text:style-name=\"T1\">&lt;&lt;CID</text:span>ADE&gt;&gt; - "
                  "<text:span>&lt;</text:span>&lt;UF&gt;&gt;</text:p>"
                  "<text:h>Obs: &lt;&lt;SEM_COLUNA&gt;&gt;</text:h>"
                  "</office:text></office:body></office:document-content>" },
        { "styles.xml",
            QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<office:document-styles ") + kOdtNs
                + "><office:master-styles><style:master-page><style:header>"
                  "<text:p>Pedido &lt;&lt;PEDIDO&gt;&gt;</text:p>"
                  "</style:header></style:master-page></office:master-styles></office:document-styles>" },
        { "Pictures/logo.png", kPicture },
    });
}

QByteArray docx()
{
    // The text element where the CIDADE marker starts has no xml:space attribute, unlike its
    // neighbours. The fill test relies on that to show that filling adds the attribute when the
    // value needs it.
    return archiveOf({
        { "[Content_Types].xml", "<?xml version=\"1.0\"?><Types/>" },
        { "word/document.xml",
            QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n<w:document ")
                + kWordNs
                + "><w:body>"
                  "<w:p><w:r><w:t>Cliente: &lt;&lt;NOME&gt;&gt;</w:t></w:r></w:p>"
                  "<w:p><w:r><w:t xml:space=\"preserve\">Cidade: </w:t></w:r>"
                  "<w:r><w:rPr><w:b/></w:rPr><w:t>&lt;&lt;CID</w:t></w:r><w:proofErr w:type=\"spellStart\"/>"
                  "<w:r><w:t>ADE&gt;&gt;</w:t></w:r><w:r><w:t xml:space=\"preserve\"> - &lt;</w:t></w:r>"
                  "<w:r><w:t>&lt;UF&gt;&gt;</w:t></w:r></w:p>"
                  "<w:p><w:r><w:t>Obs: &lt;&lt;SEM_COLUNA&gt;&gt;</w:t></w:r></w:p>"
                  "</w:body></w:document>" },
        { "word/header1.xml",
            QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\"?><w:hdr ") + kWordNs
                + "><w:p><w:r><w:t>Pedido &lt;&lt;PEDIDO&gt;&gt;</w:t></w:r></w:p></w:hdr>" },
        { "word/media/logo.png", kPicture },
    });
}

// The text of each paragraph of a part.
QStringList paragraphs(const QByteArray& part, const QString& xpath)
{
    const xml::Document document = xml::Document::parse(part);
    const xml::Namespaces ns = { { "text", "urn:oasis:names:tc:opendocument:xmlns:text:1.0" },
        { "w", "http://schemas.openxmlformats.org/wordprocessingml/2006/main" } };
    QStringList texts;
    // The XPath string value joins all text below a node, so text split over runs or spans comes
    // out as one string. For an attribute node it is the attribute's value, which lets the
    // xml:space check use this function too.
    for (const xml::Node& p : document.select(xpath, ns))
        texts << p.evaluate("string(.)");
    return texts;
}

TEST(OfficeTemplate, FillsMarkersWholeOrSplitInBodyAndHeaderAndKeepsTheRest)
{
    struct Case {
        const char* name;
        QByteArray bytes;
        OfficeTemplate::Format format;
        const char* body;
        const char* header;
        const char* paragraphs;
        // The element that holds the city: the run or span where its marker started.
        const char* city;
        const char* picture;
        const char* stored;
    };
    const Case cases[] = {
        { "ODT", odt(), OfficeTemplate::Format::Odt, "content.xml", "styles.xml", "//text:p | //text:h",
            "//text:p[2]/text:span[1]", "Pictures/logo.png", "mimetype" },
        { "DOCX", docx(), OfficeTemplate::Format::Docx, "word/document.xml", "word/header1.xml", "//w:p",
            "//w:p[2]/w:r[2]/w:t", "word/media/logo.png", "[Content_Types].xml" },
    };
    // SOBRA has no marker and is ignored; SEM_COLUNA has no value here, so its marker stays in the
    // text. NOME carries an ampersand and angle brackets, which must be escaped in the part to
    // read back unchanged, and CIDADE starts with a blank that must survive.
    const QHash<QString, QString> values = { { "NOME", "Frigorífico A & B <Sul>" },
        { "CIDADE", " Porto Alegre" }, { "UF", "RS" }, { "PEDIDO", "4711" }, { "SOBRA", "x" } };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const OfficeTemplate modelo(c.bytes);
        EXPECT_EQ(modelo.format(), c.format);
        // The body's markers come before the header's, so PEDIDO is last. Markers split over
        // elements are listed whole, and one without a value is listed too.
        EXPECT_EQ(modelo.markers(), QStringList({ "NOME", "CIDADE", "UF", "SEM_COLUNA", "PEDIDO" }));

        QTemporaryDir dir;
        const QString path = dir.filePath("preenchido");
        modelo.fillTo(path, values);
        const auto filled = test::readZip(path);
        // readZip takes a path, so the template's own bytes are written to disk to get the
        // unfilled archive for comparison.
        const auto original = test::readZip([&] {
            const QString p = dir.filePath("modelo");
            sys::writeFileBytes(p, c.bytes);
            return p;
        }());
        EXPECT_EQ(paragraphs(filled.at(c.body).data, c.paragraphs),
            QStringList(
                { "Cliente: Frigorífico A & B <Sul>", "Cidade:  Porto Alegre - RS", "Obs: <<SEM_COLUNA>>" }));
        EXPECT_EQ(paragraphs(filled.at(c.header).data, c.paragraphs), QStringList({ "Pedido 4711" }));
        // The whole value goes into the element where the marker started. The exact match also
        // shows that no piece of the marker is left in that element.
        EXPECT_EQ(paragraphs(filled.at(c.body).data, c.city), QStringList({ " Porto Alegre" }));
        // Word keeps a value's spaces only in a text element that says so.
        if (c.format == OfficeTemplate::Format::Docx) {
            EXPECT_EQ(paragraphs(filled.at(c.body).data, QString::fromLatin1(c.city) + "/@xml:space"),
                QStringList({ "preserve" }));
            // The xml prefix is bound by the XML standard itself, so adding xml:space must not
            // bring a namespace declaration with it.
            EXPECT_FALSE(filled.at(c.body).data.contains("xmlns:xml"));
        }
        // What holds no text is copied as it is, the first entry still stored.
        EXPECT_EQ(filled.at(c.picture).data, kPicture);
        EXPECT_EQ(filled.at(c.stored).data, original.at(c.stored).data);
        EXPECT_EQ(filled.at(c.stored).compression, ZIP_CM_STORE);
        EXPECT_EQ(filled.size(), original.size());
        // The template is filled again from what it read, not from the last fill.
        EXPECT_EQ(paragraphs(test::readZip([&] {
            const QString p = dir.filePath("segundo");
            // Had the first fill changed the template, no NOME marker would be left and the
            // earlier client name would show up here.
            modelo.fillTo(p, { { "NOME", "Outro" } });
            return p;
        }())
                                 .at(c.body)
                                 .data,
                      c.paragraphs)
                      .value(0),
            "Cliente: Outro");
    }
}

// The preview opens the filled copy, never the template, with the desktop's program.
TEST(OfficeTemplate, APreviewOpensTheFilledCopy)
{
    QTemporaryDir dir;
    sys::RecordingShellHost shell;
    // With the recorder in place, the open request is noted in shell.requests and can be compared
    // below.
    const sys::ScopedShellHost scoped(shell);
    const QString path = dir.filePath("Contrato-12.odt");
    OfficeTemplate(odt()).openFilled(path, { { "NOME", "Frigorífico Sul" } });
    ASSERT_EQ(shell.requests.size(), 1u);
    EXPECT_EQ(
        shell.requests[0], (sys::RecordingShellHost::Request { sys::RecordingShellHost::Verb::Open, path }));
    EXPECT_EQ(paragraphs(test::readZip(path).at("content.xml").data, "//text:p").value(0),
        "Cliente: Frigorífico Sul");

    // A copy that cannot be written opens nothing.
    EXPECT_THROW(OfficeTemplate(odt()).openFilled(dir.filePath("sem/pasta/x.odt"), {}), sys::Error);
    EXPECT_EQ(shell.requests.size(), 1u);
}

TEST(OfficeTemplate, RefusesWhatIsNoTextDocumentWithItsReason)
{
    // The legacy case is 8 signature bytes padded with 504 zeros to 512, and it gets a message of
    // its own. Plain RTF text and a real archive of the wrong document type share the general one.
    // The last archive has the entries of a DOCX, so it gets past the format check and fails when
    // its body is parsed; the message names that part.
    const struct {
        const char* name;
        QByteArray bytes;
        const char* message;
    } cases[] = {
        { "legacy .doc", QByteArray("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8) + QByteArray(504, '\0'),
            "formato binário antigo do Word (.doc)" },
        { "not an archive", "{\\rtf1 texto}", "não é um documento de texto ODT nem DOCX" },
        { "a spreadsheet", archiveOf({ { "mimetype", "application/vnd.oasis.opendocument.spreadsheet" } }),
            "não é um documento de texto ODT nem DOCX" },
        { "a part that is no XML",
            archiveOf(
                { { "[Content_Types].xml", "<Types/>" }, { "word/document.xml", "<w:document>&lt;&lt;X" } }),
            "A parte word/document.xml do modelo não é um XML válido" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            // The constructor itself has to throw, so no template object comes to exist for such
            // bytes. The next line is reached only when it accepts them.
            OfficeTemplate modelo(c.bytes);
            ADD_FAILURE() << "accepted";
        } catch (const sys::Error& e) {
            EXPECT_TRUE(e.text().contains(QString::fromUtf8(c.message))) << e.text().toStdString();
        }
    }
}

} // namespace
