/*
 * Keeps one process-wide pointer to the registered invoice form, which it never owns.
 */
#include "payables/titles/NotaEntradaTitulo.h"

namespace titulos {

namespace {

NotaEntradaTitulo* g_nota = nullptr;

} // namespace

NotaEntradaTitulo* notaEntradaAberta()
{
    return g_nota;
}

void registraNotaEntrada(NotaEntradaTitulo* nota)
{
    g_nota = nota;
}

} // namespace titulos
