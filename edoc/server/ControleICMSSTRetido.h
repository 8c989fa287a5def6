#pragma once

// The retained-ICMS-ST control of an outgoing invoice whose billing is undone: the units each
// incoming item it used still has for the other outgoing invoices, written into their first control
// row. Inside the caller's transaction (no commit of its own), so that a later failure of the undo
// rolls it back too.
void RecalculaControleICMSSTRetido(double sequencial_nota_saida);
