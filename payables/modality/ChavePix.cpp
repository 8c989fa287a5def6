/*
 * Applies the PIX key rules by comparing the trimmed type code, at three moments: each typed
 * character, leaving the field, and storing. The functions share no state. None of them calls
 * limiteChave, so the caller has to apply the length limit itself.
 */
#include "payables/modality/ChavePix.h"

namespace modalidade::pix {

namespace {

bool telefone(const QString& tipo)
{
    return tipo.trimmed() == QLatin1String("01");
}

bool documento(const QString& tipo)
{
    return tipo.trimmed() == QLatin1String("03");
}

QString digitos(const QString& texto)
{
    QString r;
    for (QChar c : texto)
        if (c.isDigit())
            r += c;
    return r;
}

} // namespace

int limiteChave(const QString& tipo)
{
    const QString t = tipo.trimmed();
    if (t == QLatin1String("01") || t == QLatin1String("03"))
        return 14;
    if (t == QLatin1String("02"))
        return 77;
    return 40;
}

std::optional<QString> digita(const QString& tipo, const QString& atual, QChar c)
{
    if (!telefone(tipo) && !documento(tipo))
        return atual + c;
    if (!(c >= QLatin1Char('0') && c <= QLatin1Char('9')))
        return std::nullopt;
    // The prefix arrives with the second digit: "1" stands alone, then typing 9 gives "+5519". A
    // key already starting with "+" is longer than one character and is not prefixed again.
    if (telefone(tipo) && atual.size() == 1 && atual.at(0).isDigit())
        return QStringLiteral("+55") + atual + c;
    return atual + c;
}

std::optional<QString> erroChave(const QString& tipo, const QString& chave)
{
    const QString t = tipo.trimmed();
    const QString k = chave.trimmed();
    if (k.isEmpty())
        return std::nullopt;
    if (t == QLatin1String("02") && !k.contains(QLatin1Char('@')))
        return QStringLiteral("O padrão do Tipo Chave E-mail está incorreto\r\nFavor verificar.");
    if (t == QLatin1String("03") && k.size() != 11 && k.size() != 14)
        return QStringLiteral("Tipo Chave CPF/CNPJ precisa conter 11 ou 14 caracteres!\r\nFavor verificar.");
    return std::nullopt;
}

QString normaliza(const QString& tipo, const QString& chave)
{
    const QString k = chave.trimmed();
    if (k.isEmpty())
        return k;
    if (telefone(tipo)) {
        const QString d = digitos(k);
        // Only a leading "+" marks 55 as the country code. "+55 11 98765-4321" becomes
        // "+5511987654321", while "55987654321" is taken as area code 55 and becomes
        // "+5555987654321".
        return d.startsWith(QLatin1String("55")) && k.startsWith(QLatin1Char('+'))
            ? QLatin1Char('+') + d
            : QStringLiteral("+55") + d;
    }
    if (documento(tipo))
        return digitos(k);
    return k;
}

} // namespace modalidade::pix
