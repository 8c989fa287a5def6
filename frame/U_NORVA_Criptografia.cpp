/*
 * Scrambles text as a chain: each output byte mixes one character with the previous output byte
 * and the next key character, so decoding has to run from the start with the same key. The key
 * reader and the hexadecimal helpers serve the one public function, which works in both
 * directions.
 */
#include "frame/U_NORVA_Criptografia.h"

#include <QRandomGenerator>

#include "platform/sys/Error.h"
#include "platform/sys/Installation.h"
#include "platform/text/Format.h"

namespace {

constexpr int kTamanhoChaveFixa = 47;

// The fixed key; never written to a message or a log.
QString ChaveFixa()
{
    const QString chave = sys::installationSetting("NORVA_SCRAMBLER_KEY", QStringLiteral("ScramblerKey"));
    if (chave.isEmpty())
        throw sys::Error(QStringLiteral("A chave de criptografia da instalação não está configurada "
                                        "(NORVA_SCRAMBLER_KEY ou ScramblerKey em norva.ini)."));
    bool imprimivel = chave.size() == kTamanhoChaveFixa;
    for (QChar c : chave)
        imprimivel = imprimivel && c.unicode() > 32 && c.unicode() < 127;
    if (!imprimivel)
        throw sys::Error(QStringLiteral("A chave de criptografia da instalação deve ter %1 caracteres ASCII "
                                        "imprimíveis.")
                             .arg(kTamanhoChaveFixa));
    return chave;
}

// Walks the key cyclically, starting at its first character.
class Chave {
private:
    QString m_chave;
    // Starts before the first character because proximo advances before it reads.
    qsizetype m_posicao = -1;

public:
    explicit Chave(QString chave)
        : m_chave(std::move(chave))
    {
    }
    unsigned proximo()
    {
        if (++m_posicao >= m_chave.size())
            m_posicao = 0;
        return m_chave[m_posicao].unicode();
    }
};

unsigned LeHexadecimal(const QString& par)
{
    bool ok = false;
    const unsigned valor = par.toUInt(&ok, 16);
    // toUInt would accept a sign or surrounding blanks, which are not hexadecimal digits.
    if (!ok || par.startsWith(u'+') || par.startsWith(u'-') || par.contains(u' '))
        throw text::ConvertError(QStringLiteral("'%1' não é um valor inteiro válido").arg(par).toStdString());
    return valor;
}

QString Hex2(unsigned valor)
{
    // Small values keep their leading zero because decoding cuts the text into fixed pairs.
    return QStringLiteral("%1").arg(valor, 2, 16, QLatin1Char('0')).toUpper();
}

} // namespace

QString CriptografaTexto(const QString& modo, const QString& texto, const QString& chave)
{
    if (modo != QLatin1String("E") && modo != QLatin1String("D"))
        return {};
    Chave k(chave + ChaveFixa());
    QString resultado;
    if (modo == QLatin1String("E")) {
        unsigned b = QRandomGenerator::global()->bounded(256u);
        resultado = Hex2(b);
        for (QChar c : texto) {
            b = ((b + c.unicode()) % 255) ^ k.proximo();
            resultado += Hex2(b);
        }
        return resultado;
    }
    unsigned b = LeHexadecimal(texto.mid(0, 2));
    // posicao counts from one. The first pass runs whatever the length, so a text without a second
    // pair fails in LeHexadecimal instead of giving an empty result.
    for (qsizetype posicao = 3; posicao == 3 || posicao < texto.size(); posicao += 2) {
        const unsigned x = LeHexadecimal(texto.mid(posicao - 1, 2));
        const unsigned d = x ^ k.proximo();
        // Undoes the modulo 255: with b at 200, 'A' (65) became 265 % 255 = 10 before the key was
        // applied, and 10 + 255 - 200 gives 65 back.
        const unsigned codigo = d > b ? d - b : d + 255 - b;
        resultado += QChar(char16_t(codigo));
        b = x;
    }
    return resultado;
}
