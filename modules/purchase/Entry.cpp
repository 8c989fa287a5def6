#include "modules/purchase/P71503_KT38716.h"

#include "modules/purchase/Biblioteca.h"
#include "printing/purchase/LayoutsNotaEntrada.h"

namespace {

// Runs the start-up block when the host loads the library.
struct StartUp {
    StartUp() { purchase::StartUp(); }
} startUp;

} // namespace

void DBSync(void* /*ignored1*/, void* databaseHandle, void* /*ignored3*/)
{
    purchase::DBSync(static_cast<db::Connection*>(databaseHandle));
}

void LibExit()
{
    purchase::LibExit();
}

void Ex_F_Nota_Entrada_Novo(void* /*ignored*/, bool modal)
{
    purchase::AbreNotaEntrada(modal);
}

void ex_imprime_nota_entrada_talvineo(QObject* owner, dotmatrix::Printer* printer, double notaEntrada)
{
    ImprimeNotaEntradaTalvineo(owner, printer, notaEntrada);
}

void ex_imprime_nota_entrada_mirvelo(QObject* owner, dotmatrix::Printer* printer, double notaEntrada)
{
    ImprimeNotaEntradaMirvelo(owner, printer, notaEntrada);
}

void ex_imprime_nota_entrada_quorbilt(QObject* owner, dotmatrix::Printer* printer, double notaEntrada)
{
    ImprimeNotaEntradaQuorbilt(owner, printer, notaEntrada);
}

void ex_ImprimeNotaEntradaPelunda(QObject* owner, dotmatrix::Printer* printer, double notaEntrada)
{
    ImprimeNotaEntradaPelunda(owner, printer, notaEntrada);
}

void ex_imprime_nota_entrada_zantorel(QObject* owner, dotmatrix::Printer* printer, double notaEntrada)
{
    ImprimeNotaEntradaZantorel(owner, printer, notaEntrada);
}

void ex_imprime_nota_entrada_brevisto(QObject* owner, dotmatrix::Printer* printer, double notaEntrada)
{
    ImprimeNotaEntradaBrevisto(owner, printer, notaEntrada);
}

void ex_imprime_nota_entrada_calundeCP(QObject* owner, dotmatrix::Printer* printer, double notaEntrada)
{
    ImprimeNotaEntradaCalundeCP(owner, printer, notaEntrada);
}

void ex_imprime_nota_entrada_norbesca_tolvessa(QObject* owner, dotmatrix::Printer* printer, double notaEntrada)
{
    ImprimeNotaEntradaNorbescaTolvessa(owner, printer, notaEntrada);
}

void ex_imprime_nota_entrada_norbesca_marundi(QObject* owner, dotmatrix::Printer* printer, double notaEntrada)
{
    ImprimeNotaEntradaNorbescaMarundi(owner, printer, notaEntrada);
}

void ex_imprime_nota_entrada_norbesca_cobrelli(QObject* owner, dotmatrix::Printer* printer, double notaEntrada)
{
    ImprimeNotaEntradaNorbescaCobrelli(owner, printer, notaEntrada);
}

void ex_imprime_nota_entrada_norbesca_vantessa(QObject* owner, dotmatrix::Printer* printer, double notaEntrada)
{
    ImprimeNotaEntradaNorbescaVantessa(owner, printer, notaEntrada);
}

void ex_imprime_nota_entrada_norbesca_continuo(QObject* owner, dotmatrix::Printer* printer, double notaEntrada)
{
    ImprimeNotaEntradaNorbescaContinuo(owner, printer, notaEntrada);
}

void ex_imprime_nota_entrada_norbesca(QObject* owner, dotmatrix::Printer* printer, double notaEntrada)
{
    ImprimeNotaEntradaNorbesca(owner, printer, notaEntrada);
}

void ex_ImprimeNotaEntradaDitreviaNovo(QObject* owner, dotmatrix::Printer* printer, double notaEntrada)
{
    ImprimeNotaEntradaDitreviaNovo(owner, printer, notaEntrada);
}

void ex_imprime_nota_entrada_ditrevia(QObject* owner, dotmatrix::Printer* printer, double notaEntrada)
{
    ImprimeNotaEntradaDitrevia(owner, printer, notaEntrada);
}

void ex_ImpressaoNotaEntradaSolvantaFerquine(QObject* owner, dotmatrix::Printer* printer, double notaEntrada)
{
    ImprimeNotaEntradaSolvantaFerquine(owner, printer, notaEntrada);
}

void ex_imprime_nota_entrada_vescolar(QObject* owner, dotmatrix::Printer* printer, double notaEntrada)
{
    ImprimeNotaEntradaVescolar(owner, printer, notaEntrada);
}

void ex_ImpressaoNotaEntradaLumbrisa(QObject* owner, dotmatrix::Printer* printer, double notaEntrada)
{
    ImprimeNotaEntradaLumbrisa(owner, printer, notaEntrada);
}
