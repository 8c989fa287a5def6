#include "platform/report/Code128.h"

#include "platform/report/Pipeline.h"

namespace report {

namespace {

// clang-format off
constexpr const char* kPatterns[107] = {
    "212222", "222122", "222221", "121223", "121322", "131222", "122213", "122312", "132212", "221213",
    "221312", "231212", "112232", "122132", "122231", "113222", "123122", "123221", "223211", "221132",
    "221231", "213212", "223112", "312131", "311222", "321122", "321221", "312212", "322112", "322211",
    "212123", "212321", "232121", "111323", "131123", "131321", "112313", "132113", "132311", "211313",
    "231113", "231311", "112133", "112331", "132131", "113123", "113321", "133121", "313121", "211331",
    "231131", "213113", "213311", "213131", "311123", "311321", "331121", "312113", "312311", "332111",
    "314111", "221411", "431111", "111224", "111422", "121124", "121421", "141122", "141221", "112214",
    "112412", "122114", "122411", "142112", "142211", "241211", "221114", "413111", "241112", "134111",
    "111242", "121142", "121241", "114212", "124112", "124211", "411212", "421112", "421211", "212141",
    "214121", "412121", "111143", "111341", "131141", "114113", "114311", "411113", "411311", "113141",
    "114131", "311141", "411131", "211412", "211214", "211232", "2331112",
};
// clang-format on

constexpr int kStartB = 104;
constexpr int kStartC = 105;
constexpr int kCodeB = 100;
constexpr int kCodeC = 99;
constexpr int kStop = 106;

int digitRun(const QString& text, qsizetype from)
{
    int n = 0;
    while (from + n < text.size() && text.at(from + n).isDigit() && text.at(from + n).unicode() < 128)
        ++n;
    return n;
}

} // namespace

const char* code128Pattern(int value)
{
    return kPatterns[value];
}

std::vector<int> code128(const QString& text)
{
    for (QChar c : text)
        if (c.unicode() < 32 || c.unicode() > 126)
            throw Error(QStringLiteral("Character not allowed in a Code 128 bar code: %1").arg(text));

    std::vector<int> values;
    bool setC = false;
    qsizetype i = 0;
    // Whole text of digits in even count, or a leading run of four or more: start in C.
    const int lead = digitRun(text, 0);
    if ((lead == text.size() && lead >= 2 && lead % 2 == 0) || lead >= 4) {
        setC = true;
        values.push_back(kStartC);
    } else {
        values.push_back(kStartB);
    }
    while (i < text.size()) {
        const int run = digitRun(text, i);
        if (setC) {
            if (run >= 2) {
                values.push_back(text.mid(i, 2).toInt());
                i += 2;
                continue;
            }
            values.push_back(kCodeB);
            setC = false;
        }
        // Switch to C for a run of four or more digits ending the text, or six or more inside it;
        // an odd run keeps its first digit in B.
        const bool atEnd = i + run == text.size();
        if (run >= 6 || (run >= 4 && atEnd)) {
            if (run % 2 == 1) {
                values.push_back(text.at(i).unicode() - 32);
                ++i;
            }
            values.push_back(kCodeC);
            setC = true;
            continue;
        }
        values.push_back(text.at(i).unicode() - 32);
        ++i;
    }
    int checksum = values.front();
    for (size_t k = 1; k < values.size(); ++k)
        checksum += static_cast<int>(k) * values[k];
    values.push_back(checksum % 103);
    values.push_back(kStop);

    std::vector<int> widths;
    for (int v : values)
        for (const char* p = kPatterns[v]; *p; ++p)
            widths.push_back(*p - '0');
    return widths;
}

} // namespace report
