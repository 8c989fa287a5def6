#include "framework/U_Listagem.h"

TF_Listagem::TF_Listagem()
    : TListagemBase({
        .cabecalhoPrimeiro = true,
        .soColunasVisiveis = true,
        .tipoDaColunaDaGrade = true,
        .tituloAlinhadoAoTexto = false,
    })
{
}
