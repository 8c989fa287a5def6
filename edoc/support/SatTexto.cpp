// The CF-e texts that need no peer: the tag lines, the accent folding, the body encoding, the login
// line and the readers of the manager's replies.

#include <QUrl>

#include "edoc/support/SAT.h"
#include "frame/U_NORVA_Texto.h"
#include "platform/db/Field.h"
#include "platform/net/Encoding.h"

// Turns the current row into NAME=value lines, in column order. A NULL column gives no line, while
// an empty but non-NULL one still gives "NAME=".
void TF_SAT::GerarTags(QStringList& arquivo, const db::Dataset& Q_Tags)
{
    for (int i = 0; i < Q_Tags.FieldCount(); ++i) {
        const db::Field* campo = Q_Tags.Fields(i);
        // A column named FIM, in either case, ends the list: it and the columns after it are not
        // written.
        if (campo->FieldName().toUpper() == u"FIM")
            break;
        if (campo->IsNull())
            continue;
        arquivo << JuntaLinhas(campo->FieldName() + u'=' + ReplaceCaracteres(campo->AsString()));
    }
}

QString TF_SAT::ReplaceCaracteres(const QString& valor)
{
    // The two strings work as one table read by position, so they must keep the same length and
    // order. "São nº 5" becomes "Sao n. 5"; a non-ASCII character absent from the first string
    // stays as it is.
    static const QString de = QStringLiteral("áàâãéèêëíìîóòôõúùûüçÁÀÂÃÉÈÊËÍÌÎÓÒÔÕÚÙÛÜÇºª");
    static const QString para = QStringLiteral("aaaaeeeeiiioooouuuucAAAAEEEEIIIOOOOUUUUC..");
    QString texto = valor;
    for (QChar& c : texto) {
        if (c.unicode() < 0x80)
            continue;
        const qsizetype i = de.indexOf(c);
        if (i >= 0)
            c = para.at(i);
    }
    return texto;
}

namespace sat {

namespace {

constexpr QStringView kSemDelimitador = QStringView(
    u"O Delimitador de arquivo, para documentos do tipo CFE, configurado no sitema está diferente do "
    "Delimitador configurado no NeverStop, por favor verifique.");

QStringList campos(const QString& retorno, const QString& delimitador)
{
    // The empty case needs its own test, because QString::contains("") is true and the split would
    // then cut between characters.
    if (delimitador.isEmpty() || !retorno.contains(delimitador))
        throw core::ModuleError(kSemDelimitador.toString());
    return retorno.split(delimitador);
}

// The text after the n-th delimiter (the whole text when there are fewer).
QString resto(const QString& retorno, const QString& delimitador, int n)
{
    qsizetype inicio = 0;
    for (int i = 0; i < n; ++i) {
        const qsizetype p = retorno.indexOf(delimitador, inicio);
        // When delimiters run out, what follows the last one found is returned: "a|b" with n = 2
        // gives "b".
        if (p < 0)
            return retorno.mid(inicio);
        inicio = p + delimitador.size();
    }
    return retorno.mid(inicio);
}

} // namespace

QByteArray CodificaCorpo(const QString& texto)
{
    return net::urlEncoded(texto);
}

// Looks for the word anywhere in the reply, in either case. "Exception|5|Chave|invalida" with "|"
// throws " Chave|invalida", since the text after the second delimiter is kept whole.
void VerificaFalha(const QString& retorno, const QString& delimitador)
{
    if (!retorno.toUpper().contains(QLatin1StringView("EXCEPTION")))
        return;
    throw core::ModuleError(u' ' + resto(retorno, delimitador, 2));
}

RetornoEnvio LeRetornoEnvio(const QString& retorno, const QString& delimitador)
{
    const QStringList c = campos(retorno, delimitador);
    // Missing parts come back empty. The last one is taken from the raw reply, so delimiters
    // inside it survive: "a|b|c|d|e" gives "d|e".
    return { c.value(0), c.value(1), c.value(2), c.size() > 3 ? resto(retorno, delimitador, 3) : QString() };
}

RetornoCancelamento LeRetornoCancelamento(const QString& retorno, const QString& delimitador)
{
    const QStringList c = campos(retorno, delimitador);
    return { c.value(0), c.value(1), c.size() > 2 ? resto(retorno, delimitador, 2) : QString() };
}

// Reads by fixed position; a short reply leaves the later fields empty.
RetornoConsulta LeRetornoConsulta(const QString& retorno, const QString& delimitador)
{
    const QStringList c = campos(retorno, delimitador);
    RetornoConsulta r;
    r.chave = c.value(0);
    r.stat = c.value(2);
    const QString data = QString(c.value(4)).remove(u'-');
    // Both "2024-05-20" and "20240520" become "20/05/2024". Another length leaves the date empty.
    if (data.size() == 8)
        r.dataEmissao = data.mid(6, 2) + u'/' + data.mid(4, 2) + u'/' + data.left(4);
    r.horaEmissao = c.value(5);
    r.numeroCupom = c.value(6);
    r.descricao = c.value(9);
    return r;
}

QString LinhaCookie(const QString& cnpj, const QString& grupo, const QString& usuario, const QString& senha)
{
    // Encoding keeps an "&", "=" or ";" inside a value from ending it early: "a&b" goes out as
    // "a%26b". The result is plain ASCII, so Latin-1 loses nothing.
    const auto codificado = [](const QString& v) { return QString::fromLatin1(QUrl::toPercentEncoding(v)); };
    return QStringLiteral("Cookie: ManagerAPIWeb=cnpj=") + codificado(cnpj) + QStringLiteral("&grupo=")
        + codificado(grupo) + QStringLiteral("&usuario=") + codificado(usuario) + QStringLiteral("&senha=")
        + codificado(senha) + u';';
}

} // namespace sat
