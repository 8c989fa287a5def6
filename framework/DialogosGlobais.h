#pragma once

// The module's shared lookup dialogs, reused by every form: while the module context lives, each is
// built hidden on its first use. When the context goes they are freed and cleared, except the
// multiple-selection dialog, which stays with the application object until the module is unloaded.

#include "framework/C_PesquisaGlobal.h"
#include "framework/C_PesquisaGlobal2.h"
#include "framework/C_PesquisaGlobal5.h"
#include "framework/C_PesquisaGlobal5Report.h"
#include "framework/GlobalForm.h"

extern GlobalForm<TF_PesquisaGlobal> F_PesquisaGlobal;
extern GlobalForm<TF_PesquisaGlobal2> F_PesquisaGlobal2;
extern GlobalForm<TF_PesquisaGlobal5> F_PesquisaGlobal5;
extern GlobalForm<TF_PesquisaGlobal5Report> F_PesquisaGlobal5Report;
