#include "printing/purchase/LayoutsNotaEntrada.h"

// Each customer layout this build does not carry says so by its name.

LayoutIndisponivel::LayoutIndisponivel(const QString& layout)
    : core::ModuleError(QStringLiteral("Layout de impressão não disponível: ") + layout)
{
}

void ImprimeNotaEntradaTalvineo(QObject*, dotmatrix::Printer*, double)
{
    throw LayoutIndisponivel(QStringLiteral("ImprimeNotaEntradaTalvineo"));
}

void ImprimeNotaEntradaMirvelo(QObject*, dotmatrix::Printer*, double)
{
    throw LayoutIndisponivel(QStringLiteral("ImprimeNotaEntradaMirvelo"));
}

void ImprimeNotaEntradaQuorbilt(QObject*, dotmatrix::Printer*, double)
{
    throw LayoutIndisponivel(QStringLiteral("ImprimeNotaEntradaQuorbilt"));
}

void ImprimeNotaEntradaPelunda(QObject*, dotmatrix::Printer*, double)
{
    throw LayoutIndisponivel(QStringLiteral("ImprimeNotaEntradaPelunda"));
}

void ImprimeNotaEntradaZantorel(QObject*, dotmatrix::Printer*, double)
{
    throw LayoutIndisponivel(QStringLiteral("ImprimeNotaEntradaZantorel"));
}

void ImprimeNotaEntradaBrevisto(QObject*, dotmatrix::Printer*, double)
{
    throw LayoutIndisponivel(QStringLiteral("ImprimeNotaEntradaBrevisto"));
}

void ImprimeNotaEntradaCalundeCP(QObject*, dotmatrix::Printer*, double)
{
    throw LayoutIndisponivel(QStringLiteral("ImprimeNotaEntradaCalundeCP"));
}

void ImprimeNotaEntradaNorbescaTolvessa(QObject*, dotmatrix::Printer*, double)
{
    throw LayoutIndisponivel(QStringLiteral("ImprimeNotaEntradaNorbescaTolvessa"));
}

void ImprimeNotaEntradaNorbescaMarundi(QObject*, dotmatrix::Printer*, double)
{
    throw LayoutIndisponivel(QStringLiteral("ImprimeNotaEntradaNorbescaMarundi"));
}

void ImprimeNotaEntradaNorbescaCobrelli(QObject*, dotmatrix::Printer*, double)
{
    throw LayoutIndisponivel(QStringLiteral("ImprimeNotaEntradaNorbescaCobrelli"));
}

void ImprimeNotaEntradaNorbescaVantessa(QObject*, dotmatrix::Printer*, double)
{
    throw LayoutIndisponivel(QStringLiteral("ImprimeNotaEntradaNorbescaVantessa"));
}

void ImprimeNotaEntradaNorbescaContinuo(QObject*, dotmatrix::Printer*, double)
{
    throw LayoutIndisponivel(QStringLiteral("ImprimeNotaEntradaNorbescaContinuo"));
}

void ImprimeNotaEntradaNorbesca(QObject*, dotmatrix::Printer*, double)
{
    throw LayoutIndisponivel(QStringLiteral("ImprimeNotaEntradaNorbesca"));
}

void ImprimeNotaEntradaDitreviaNovo(QObject*, dotmatrix::Printer*, double)
{
    throw LayoutIndisponivel(QStringLiteral("ImprimeNotaEntradaDitreviaNovo"));
}

void ImprimeNotaEntradaDitrevia(QObject*, dotmatrix::Printer*, double)
{
    throw LayoutIndisponivel(QStringLiteral("ImprimeNotaEntradaDitrevia"));
}

void ImprimeNotaEntradaSolvantaFerquine(QObject*, dotmatrix::Printer*, double)
{
    throw LayoutIndisponivel(QStringLiteral("ImprimeNotaEntradaSolvantaFerquine"));
}

void ImprimeNotaEntradaVescolar(QObject*, dotmatrix::Printer*, double)
{
    throw LayoutIndisponivel(QStringLiteral("ImprimeNotaEntradaVescolar"));
}

void ImprimeNotaEntradaLumbrisa(QObject*, dotmatrix::Printer*, double)
{
    throw LayoutIndisponivel(QStringLiteral("ImprimeNotaEntradaLumbrisa"));
}
