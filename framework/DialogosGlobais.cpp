/*
 * Defines the shared lookup dialogs; constinit makes the compiler refuse any initialisation at
 * load time.
 */
#include "framework/DialogosGlobais.h"

constinit GlobalForm<TF_PesquisaGlobal> F_PesquisaGlobal;
constinit GlobalForm<TF_PesquisaGlobal2> F_PesquisaGlobal2;
constinit GlobalForm<TF_PesquisaGlobal5> F_PesquisaGlobal5;
constinit GlobalForm<TF_PesquisaGlobal5Report> F_PesquisaGlobal5Report;
