/*
 * Translates between emission mode names, their positions in the selection lists and the words
 * found in a manager's text replies, and picks values out of those replies. The list functions fix
 * the order that the index functions rely on, so a change to one has to be carried to the others.
 * The functions work only on their arguments and share no state. A value that is not found comes
 * back as an empty string, -1 or a default.
 */
#include "edoc/server/ModosEmissao.h"

namespace modos {

namespace {

// Separators become blanks before the trim, so "NORMAL|" ends up as "NORMAL".
QString limpa(QString texto)
{
    texto.replace(u'|', u' ').replace(u';', u' ');
    return texto.trimmed();
}

// Deletes up to the end of the key and `salto` characters more; false when the key is absent.
bool corta(QString& texto, const QString& chave, int salto = 0)
{
    const qsizetype p = texto.indexOf(chave);
    if (p < 0)
        return false;
    // A count that runs past the end simply empties the text.
    texto.remove(0, p + chave.size() + salto);
    return true;
}

// The text before the key, cleaned; empty when the key is absent.
QString ate(const QString& texto, const QString& chave)
{
    const qsizetype p = texto.indexOf(chave);
    return p < 0 ? QString() : limpa(texto.left(p));
}

} // namespace

// Changes only a to z and leaves accented letters alone. The length never changes, so a position
// found in the result also fits the original, which CertificadoVencido depends on.
QString Maiusculas(const QString& texto)
{
    QString r = texto;
    for (QChar& c : r)
        if (c >= u'a' && c <= u'z')
            c = QChar(char16_t(c.unicode() - 32));
    return r;
}

// The third entry is whatever the caller passes, which is why FormaEmissaoNFe tells the two SVC
// modes apart by text and not by index.
QStringList ModosNFe(const QString& svc)
{
    return { QStringLiteral("Normal"), QStringLiteral("FS-DA"), svc, QStringLiteral("EPEC") };
}

QStringList ModosCTe()
{
    return { QStringLiteral("Normal"), QStringLiteral("FS-DA"), QStringLiteral("SVC-RS"),
        QStringLiteral("SVC-SP") };
}

TFormaEmissao FormaEmissaoNFe(int indice, const QString& texto)
{
    // The index is tested first, so position 1 gives FS-DA whatever the text says.
    if (indice == 1)
        return { 5, QStringLiteral("FS-DA"), {} };
    if (texto == u"SVC-AN")
        return { 6, QStringLiteral("SVC-AN"), {} };
    if (texto == u"SVC-RS")
        return { 7, QStringLiteral("SVC-RS"), {} };
    if (texto == u"EPEC")
        return { 4, QStringLiteral("EPEC"), {} };
    return { 1, QStringLiteral("Normal"), {} };
}

// The cases follow the positions in ModosCTe; any other index, -1 included, gives Normal.
TFormaEmissao FormaEmissaoCTe(int indice)
{
    switch (indice) {
    case 1:
        return { 5, QStringLiteral("FS-DA"), {} };
    case 2:
        return { 7, QStringLiteral("SVC-RS"), {} };
    case 3:
        return { 8, QStringLiteral("SVC-SP"), {} };
    default:
        return { 1, QStringLiteral("Normal"), {} };
    }
}

QString PalavraModoManager(const QString& modo)
{
    // Removes the hyphen, so "SVC-RS" becomes "SVCRS", the spelling IndiceModo compares with.
    if (modo == u"FS-DA" || modo == u"SVC-AN" || modo == u"SVC-RS")
        return QString(modo).remove(u'-');
    return modo;
}

int IndiceModo(const QString& palavra)
{
    const QString p = Maiusculas(palavra.trimmed());
    if (p == u"NORMAL")
        return 0;
    if (p == u"FSDA" || p == u"FS")
        return 1;
    // Both words share position 2, the variable entry of ModosNFe.
    if (p == u"SVCAN" || p == u"SVCRS")
        return 2;
    if (p == u"EPEC")
        return 3;
    return -1;
}

int IndiceModoCTe(const QString& retorno)
{
    const qsizetype p = retorno.indexOf(QLatin1String("MODOATUAL="));
    if (p < 0)
        return -1;
    // The key has 10 characters, and only the 10 after it are searched, so mode words further on
    // in the reply do not count. "MODOATUAL=SVCRS" gives 2, the position in ModosCTe.
    const QString proximos = Maiusculas(retorno.mid(p + 10, 10));
    const char* const palavras[] = { "NORMAL", "FSDA", "SVCRS", "SVCSP" };
    for (int i = 0; i < 4; ++i)
        if (proximos.contains(QLatin1String(palavras[i])))
            return i;
    return -1;
}

StatusManager LeStatus(const QString& retorno, int salto)
{
    QString t = retorno;
    // Done before any cutting, so a line break counts as one character in `salto`.
    t.replace(QLatin1String("\r\n"), QLatin1String(" "));
    t = t.trimmed();
    StatusManager s;
    // Each key is looked for on its own: a missing one leaves only its field empty.
    const auto campo = [&t](const QString& chave, int pulo, const QString& fim, QString& destino) {
        if (!corta(t, chave, pulo))
            return false;
        destino = ate(t, fim);
        return t.contains(fim);
    };
    // The order of these calls matters, because each one discards the text up to its key. With
    // `salto` 0, "AMBIENTE=X;MODOATUAL=NORMAL;SCAN=A;NORMAL=B;[Estatística]" gives "X", "NORMAL",
    // "A" and "B".
    const bool ambiente = campo(QStringLiteral("AMBIENTE="), 0, QStringLiteral("MODOATUAL"), s.ambiente);
    const bool modo = campo(QStringLiteral("MODOATUAL="), 0, QStringLiteral("SCAN="), s.modo);
    const bool scan = campo(QStringLiteral("SCAN="), salto, QStringLiteral("NORMAL="), s.scan);
    const bool sefaz = campo(QStringLiteral("NORMAL="), salto, QStringLiteral("[Estatística]"), s.sefaz);
    // Complete means each key and its end marker were found; a value may still be empty.
    s.completo = ambiente && modo && scan && sefaz;
    return s;
}

TStatusNFCe ValidarStatusNFeParametros(const QString& retorno)
{
    const StatusManager s = LeStatus(retorno, 13);
    TStatusNFCe r;
    r.Ambiente = s.ambiente;
    r.SitScan = s.scan;
    r.SitSefaz = s.sefaz;
    const QString m = Maiusculas(s.modo);
    const struct {
        const char* palavra;
        int modo;
    } tabela[] = { { "NORMAL", 0 }, { "FSDA", 1 }, { "FS", 1 }, { "DPEC", 2 }, { "SCAN", 3 }, { "SVCAN", 4 },
        { "SVCRS", 5 }, { "EPEC", 6 } };
    // The whole word must match; an unknown one leaves Modo at its default.
    for (const auto& l : tabela)
        if (m == QLatin1String(l.palavra))
            r.Modo = l.modo;
    return r;
}

QString ValorConfiguracao(const QString& retorno, const QString& nome)
{
    const QStringList linhas = QString(retorno).replace(u'\r', u'\n').split(u'\n', Qt::SkipEmptyParts);
    for (const QString& linha : linhas) {
        const qsizetype igual = linha.indexOf(u'=');
        // The first "=" splits the line, so a value may contain others. The first matching name
        // wins, and lines that start with "=" are passed over.
        if (igual > 0 && linha.left(igual).trimmed().compare(nome, Qt::CaseInsensitive) == 0)
            return linha.mid(igual + 1).trimmed();
    }
    return {};
}

QString CertificadoVencido(const QString& retorno)
{
    const qsizetype p = Maiusculas(retorno).indexOf(QLatin1String("CERTIFICADO VENCIDO EM"));
    // Takes the 22-character phrase and up to 21 characters after it, in the reply's own letter
    // case.
    return p < 0 ? QString() : QStringLiteral("Atenção! ") + retorno.mid(p, 43);
}

// Blank parts are dropped: "a; ;b;" gives "a" and "b".
QStringList ListaSeparada(const QString& texto)
{
    QStringList r;
    for (const QString& parte : texto.split(u';'))
        if (!parte.trimmed().isEmpty())
            r << parte.trimmed();
    return r;
}

QString AvisoVencimentoCertificado(int diasRestantes, int diasNotificacao)
{
    if (diasRestantes < 0)
        return QStringLiteral("O Certificado Digital expirou!");
    if (diasRestantes == 0)
        return QStringLiteral("O Certificado Digital Vence Hoje!");
    // The limit is exclusive: with 30 notification days, 29 left gives the notice and 30 gives
    // none. Expiry today or earlier is reported whatever the limit.
    if (diasRestantes < diasNotificacao)
        return QStringLiteral("Faltam %1 Dia(s) para vencer o Certificado Digital!").arg(diasRestantes);
    return {};
}

} // namespace modos
