// The original's edit masks as Qt input masks, and the value an edit with the mask holds.

#include "platform/ui/Controls.h"
#include "platform/ui/Form.h"
#include "platform/ui/Mask_p.h"

#include <gtest/gtest.h>

namespace {

TEST(EditMasks, ConvertToQtMasksAndKeepTheLiteralsAsTheMaskSays)
{
    const struct {
        const char* mask;
        const char* qt;
        const char* typed; // what the person types (digits and letters only)
        const char* shown;
        const char* value;
    } cases[] = {
        // a vehicle plate: letters, a space, a digit, a letter or digit, two digits
        { "LLL 0A00", "AAA 9N99;_", "ABC1D23", "ABC 1D23", "ABC 1D23" },
        // a date that keeps its slashes; "!" only drops leading blanks
        { "!99/99/0000;1;_", "00/00/9999;_", "12032025", "12/03/2025", "12/03/2025" },
        { "!99/99/0000;0;", "00/00/9999;_", "12032025", "12/03/2025", "12032025" },
        // the 44-digit access key, saved without its separators
        { "99-9999-99.999.999/9999-99-99-999-999999999-999999999-9;0;_",
            "00-0000-00.000.000/0000-00-00-000-000000000-000000000-0;_",
            "35240112345678000190550010000012341000012345",
            "35-2401-12.345.678/0001-90-55-001-000001234-100001234-5",
            "35240112345678000190550010000012341000012345" },
        // a process number whose points are escaped literals
        { "9999999\\.99\\.9999\\.9\\.99\\.9999;0;_", "0000000.00.0000.0.00.0000;_", "00012345620258110001",
            "0001234.56.2025.8.11.0001", "00012345620258110001" },
        // case changes, the no-case pair and literals Qt would read as mask characters
        { ">LL<ll", ">AA<aa;_", "abCD", "ABcd", "ABcd" },
        { "<>CC;1;*", "!XX;*", "xY", "xY", "xY" },
        { "(99) 9;1; ", "(00) 0; ", "123", "(12) 3", "(12) 3" },
        { "H-99;1;_", "\\H-00;_", "12", "H-12", "H-12" },
        { "09", "90;_", "7", "7_", "7" },
    };
    ui::Form form(nullptr, QStringLiteral("TF_Mascaras"));
    for (const auto& c : cases) {
        const QString mask = QString::fromLatin1(c.mask);
        EXPECT_EQ(ui::detail::qtInputMask(mask).toStdString(), c.qt) << c.mask;
        ui::Edit edit(&form, QStringLiteral("Edit1"));
        edit.SetEditMask(mask);
        edit.SetText(QString::fromLatin1(c.typed));
        EXPECT_EQ(edit.EditText().toStdString(), c.shown) << c.mask;
        EXPECT_EQ(ui::detail::maskedValue(mask, QString::fromLatin1(c.shown)).toStdString(), c.value)
            << c.mask;
    }
    // Nothing typed leaves no value, also where the literals are kept.
    EXPECT_EQ(ui::detail::maskedValue(QStringLiteral("!99/99/0000;1;_"), QStringLiteral("__/__/____")), "");
    EXPECT_EQ(ui::detail::qtInputMask(QString()), "");
}

} // namespace
