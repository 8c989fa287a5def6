#pragma once

// Customer dot-matrix layouts of the incoming invoice, reached through the purchase module's print
// exports: each prints the invoice of the given key on the given printer.

#include <QString>

#include "platform/core/ModuleError.h"

class QObject;

namespace dotmatrix {
class Printer;
}

// Raised by a layout that this build does not carry; the error form shows it as it is.
class LayoutIndisponivel : public core::ModuleError {
public:
    explicit LayoutIndisponivel(const QString& layout);
};

void ImprimeNotaEntradaTalvineo(QObject* owner, dotmatrix::Printer* printer, double notaEntrada);
void ImprimeNotaEntradaMirvelo(QObject* owner, dotmatrix::Printer* printer, double notaEntrada);
void ImprimeNotaEntradaQuorbilt(QObject* owner, dotmatrix::Printer* printer, double notaEntrada);
void ImprimeNotaEntradaPelunda(QObject* owner, dotmatrix::Printer* printer, double notaEntrada);
void ImprimeNotaEntradaZantorel(QObject* owner, dotmatrix::Printer* printer, double notaEntrada);
void ImprimeNotaEntradaBrevisto(QObject* owner, dotmatrix::Printer* printer, double notaEntrada);
void ImprimeNotaEntradaCalundeCP(QObject* owner, dotmatrix::Printer* printer, double notaEntrada);
void ImprimeNotaEntradaNorbescaTolvessa(QObject* owner, dotmatrix::Printer* printer, double notaEntrada);
void ImprimeNotaEntradaNorbescaMarundi(QObject* owner, dotmatrix::Printer* printer, double notaEntrada);
void ImprimeNotaEntradaNorbescaCobrelli(QObject* owner, dotmatrix::Printer* printer, double notaEntrada);
void ImprimeNotaEntradaNorbescaVantessa(QObject* owner, dotmatrix::Printer* printer, double notaEntrada);
void ImprimeNotaEntradaNorbescaContinuo(QObject* owner, dotmatrix::Printer* printer, double notaEntrada);
void ImprimeNotaEntradaNorbesca(QObject* owner, dotmatrix::Printer* printer, double notaEntrada);
void ImprimeNotaEntradaDitreviaNovo(QObject* owner, dotmatrix::Printer* printer, double notaEntrada);
void ImprimeNotaEntradaDitrevia(QObject* owner, dotmatrix::Printer* printer, double notaEntrada);
void ImprimeNotaEntradaSolvantaFerquine(QObject* owner, dotmatrix::Printer* printer, double notaEntrada);
void ImprimeNotaEntradaVescolar(QObject* owner, dotmatrix::Printer* printer, double notaEntrada);
void ImprimeNotaEntradaLumbrisa(QObject* owner, dotmatrix::Printer* printer, double notaEntrada);
