#pragma once

// Marks an entry point of a module library. Everything else in a module is hidden, so that two
// modules loaded into one host process never see each other's globals.
#define NORVA_EXPORT extern "C" __attribute__((visibility("default")))
