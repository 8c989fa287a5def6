#include "frame/U_NORVA_Texto.h"

QString SubstituiTexto(const QString& texto, const QString& procurado, const QString& substituto)
{
    if (procurado.isEmpty())
        return texto;
    QString resultado = texto;
    return resultado.replace(procurado, substituto, Qt::CaseSensitive);
}
