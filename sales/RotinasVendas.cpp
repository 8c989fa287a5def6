/*
 * Small text helpers for padding and month names, and a read of one accounting parameter that
 * turns failures into a null value.
 */
#include "sales/RotinasVendas.h"

#include "frame/U_NORVA.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"

QString ReplicaTexto(const QString& texto, int count)
{
    return count > 0 ? texto.repeated(count) : QString();
}

QString RetornaNomeMes(unsigned char mes)
{
    static const char* const nomes[] = { "Janeiro", "Fevereiro", "Março", "Abril", "Maio", "Junho", "Julho",
        "Agosto", "Setembro", "Outubro", "Novembro", "Dezembro" };
    // Checked before indexing: month 0 would read nomes[-1] and month 13 nomes[12], both outside
    // the table.
    if (mes < 1 || mes > 12)
        return {};
    return QString::fromUtf8(nomes[mes - 1]);
}

QString JustificaTexto(const QString& texto, int largura)
{
    const qsizetype tamanho = texto.size();
    if (tamanho >= largura)
        return texto.left(std::max(largura, 0));
    // Without this return a single word would be padded on its left, since a failed search makes c
    // 0 and the first insert lands at position 0.
    if (!texto.contains(QLatin1Char(' ')))
        return texto;
    QString resultado = texto;
    // p counts from 1. "a b" widened to 6: c is 2, giving two blanks and p = 4; then c is 0 twice,
    // and each blank goes just before "b".
    qsizetype p = 1;
    for (qsizetype i = 0; i < largura - tamanho; ++i) {
        // The window is as long as the text passed in, not as the text widened so far.
        const QString janela = resultado.mid(p - 1, tamanho);
        const qsizetype c = janela.indexOf(QLatin1Char(' ')) + 1;
        resultado.insert(p + c - 1, QLatin1Char(' '));
        p = p + c + 1;
    }
    return resultado;
}

QVariant BuscaParametroContabil(const QString& nome, const QString& tipo)
{
    // An empty type becomes "C" here, so front() below has a character to read.
    const QString tipoLido = tipo.trimmed().isEmpty() ? QStringLiteral("C") : tipo.trimmed();
    try {
        auto q = NovaQuery({ "SELECT p.valor_n, p.valor_d, p.valor_c FROM norva_fis.parametro_contabil p "
                             "WHERE p.nome = :nome" },
            { { "nome", nome } });
        q->Open();
        if (q->IsEmpty())
            return {};
        const QChar primeira = tipoLido.front().toUpper();
        if (primeira == QLatin1Char('D'))
            return q->FieldByName(QStringLiteral("VALOR_D"))->Value();
        if (primeira == QLatin1Char('N'))
            return q->FieldByName(QStringLiteral("VALOR_N"))->Value();
        return q->FieldByName(QStringLiteral("VALOR_C"))->Value();
    } catch (const std::exception&) {
        return {};
    }
}
