#pragma once

// What the checks before a post of an invoice header leave for an unattended caller.

#include <QString>

// The access-key divergence found by the last post made while the detail form was hidden (an
// import without a user): such a post shows no dialog and goes on, and the import reads the text
// here to log or mark it. Cleared at the start of every post; empty when the key agreed.
QString& UltimaDivergenciaChaveImportacao();
