#pragma once

// Public interface of the purchase module library libP71503_KT38716.so, as the host calls it.
// Exports use the platform's C calling convention.

#include "platform/core/Export.h"

class QObject;

namespace dotmatrix {
class Printer;
}

// Connection hand-over: only the second argument, the host's open db::Connection, is used.
NORVA_EXPORT void DBSync(void* ignored1, void* databaseHandle, void* ignored3);

// Unbinding: frees the module's global objects; called before the host unloads the library.
NORVA_EXPORT void LibExit();

// Opens the incoming-invoice list form. Modal: shown only when the server's clock is within three
// hours of the workstation's, and freed when it closes. Modeless: shown at once and kept until the
// library is unloaded.
NORVA_EXPORT void Ex_F_Nota_Entrada_Novo(void* ignored, bool modal);

// Customer print exports: each prints the incoming invoice of the key on the host's dot-matrix
// printer in one customer's layout.
NORVA_EXPORT void ex_imprime_nota_entrada_talvineo(QObject* owner, dotmatrix::Printer* printer, double notaEntrada);
NORVA_EXPORT void ex_imprime_nota_entrada_mirvelo(QObject* owner, dotmatrix::Printer* printer, double notaEntrada);
NORVA_EXPORT void ex_imprime_nota_entrada_quorbilt(QObject* owner, dotmatrix::Printer* printer, double notaEntrada);
NORVA_EXPORT void ex_ImprimeNotaEntradaPelunda(QObject* owner, dotmatrix::Printer* printer, double notaEntrada);
NORVA_EXPORT void ex_imprime_nota_entrada_zantorel(QObject* owner, dotmatrix::Printer* printer, double notaEntrada);
NORVA_EXPORT void ex_imprime_nota_entrada_brevisto(QObject* owner, dotmatrix::Printer* printer, double notaEntrada);
NORVA_EXPORT void ex_imprime_nota_entrada_calundeCP(QObject* owner, dotmatrix::Printer* printer, double notaEntrada);
NORVA_EXPORT void ex_imprime_nota_entrada_norbesca_tolvessa(QObject* owner, dotmatrix::Printer* printer, double notaEntrada);
NORVA_EXPORT void ex_imprime_nota_entrada_norbesca_marundi(QObject* owner, dotmatrix::Printer* printer, double notaEntrada);
NORVA_EXPORT void ex_imprime_nota_entrada_norbesca_cobrelli(QObject* owner, dotmatrix::Printer* printer, double notaEntrada);
NORVA_EXPORT void ex_imprime_nota_entrada_norbesca_vantessa(QObject* owner, dotmatrix::Printer* printer, double notaEntrada);
NORVA_EXPORT void ex_imprime_nota_entrada_norbesca_continuo(QObject* owner, dotmatrix::Printer* printer, double notaEntrada);
NORVA_EXPORT void ex_imprime_nota_entrada_norbesca(QObject* owner, dotmatrix::Printer* printer, double notaEntrada);
NORVA_EXPORT void ex_ImprimeNotaEntradaDitreviaNovo(QObject* owner, dotmatrix::Printer* printer, double notaEntrada);
NORVA_EXPORT void ex_imprime_nota_entrada_ditrevia(QObject* owner, dotmatrix::Printer* printer, double notaEntrada);
NORVA_EXPORT void ex_ImpressaoNotaEntradaSolvantaFerquine(QObject* owner, dotmatrix::Printer* printer, double notaEntrada);
NORVA_EXPORT void ex_imprime_nota_entrada_vescolar(QObject* owner, dotmatrix::Printer* printer, double notaEntrada);
NORVA_EXPORT void ex_ImpressaoNotaEntradaLumbrisa(QObject* owner, dotmatrix::Printer* printer, double notaEntrada);
