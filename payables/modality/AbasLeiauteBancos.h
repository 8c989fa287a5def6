#pragma once

// The tabs of Santander, Bradesco CNAB 240 and the five banks whose kinds come from the database.
// Only the tables of the layout tabs include this.

#include "payables/modality/AbasLeiaute.h"

namespace modalidade::bancos {

extern const AbaLeiaute kSantander;
extern const AbaLeiaute kCnab240;
extern const AbaLeiaute kSicoob;
extern const AbaLeiaute kSofisa;
extern const AbaLeiaute kBanrisul;
extern const AbaLeiaute kSafra;
extern const AbaLeiaute kSicredi;

} // namespace modalidade::bancos
