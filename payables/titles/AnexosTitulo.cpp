/*
 * Derives the local name of a stored attachment and sizes its read buffer, both from their
 * arguments alone.
 */
#include "payables/titles/AnexosTitulo.h"

#include "frame/AnexosNota.h"
#include "payables/titles/RegrasCampoTitulo.h"

namespace titulos {

QString nomeLocalAnexo(const QString& nomeArmazenado)
{
    const qsizetype ponto = nomeArmazenado.lastIndexOf(u'.');
    const QString extensao = ponto >= 0 ? nomeArmazenado.mid(ponto) : QString();
    QString resto = nomeArmazenado;
    if (!extensao.isEmpty())
        resto.remove(extensao, Qt::CaseSensitive);
    return anexosnota::nomeSeguro(ajustaNomeArquivo(resto) + extensao);
}

int bufferAnexoKB(int megabytes)
{
    // A size of 3 gives (3 + 5) * 1024 = 8192.
    return megabytes < 0 ? 4096 : (megabytes + 5) * 1024;
}

} // namespace titulos
