#pragma once

#include <vector>

#include <QString>

namespace report {

// The Code 128 symbol of a text as alternating bar and space widths in modules, bar first, from the
// start character to the stop character (no quiet zones). Runs of four or more digits use code set C,
// the rest code set B. Throws report::Error for characters outside ASCII 32..126.
std::vector<int> code128(const QString& text);

// The 107 symbol patterns: values 0..102, start A (103), start B (104), start C (105), stop (106).
const char* code128Pattern(int value);

} // namespace report
