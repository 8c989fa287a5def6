/*
 * Turns the rows of a dataset into the bytes of an export file, laid out by column names and
 * masks. conteudoArquivo picks the layout: a JSON list for J, lines of text for the others, with a
 * heading line for E. LeituraLinha builds one RegraColuna per column and reads each row into
 * values, and linhaTexto asks the rules for each column's text and joins the results. An error in
 * a column leaves as ErroCampo with the column's position and name. The text is encoded as
 * Windows-1252 only at the very end.
 */
#include "edoc/server/ExpedicaoFormato.h"

#include <QDateTime>
#include <QStringList>

#include "platform/db/Dataset.h"
#include "platform/net/Json.h"
#include "platform/sys/TextFile.h"
#include "platform/text/Format.h"

namespace expedicao {

// what() carries the message alone; the position, counted from 1, and the column name are kept
// apart for whoever reports the error.
ErroCampo::ErroCampo(int posicao_, const QString& nome_, const QString& mensagem_)
    : std::runtime_error(mensagem_.toStdString())
    , posicao(posicao_)
    , nome(nome_)
    , mensagem(mensagem_)
{
}

// A number mask read once: its "0"/"9" places before and after the point, where zero filling
// starts and the last decimal place that is always written. The layout states masks with "," or
// "." as the point and, at times, the fill-mode prefix "FM", which every mask gets anyway.
struct MascaraNumero {
    // An unreadable mask is only noted here and raises its error in formata. RegraColuna reads the
    // mask of every column this way, text and date masks included, and "DD/MM/YYYY" must not fail
    // until someone formats a number with it.
    bool valida = true;
    bool virgula = false;
    bool ponto = false;
    // Length of the mask without "FM", and the most characters a formatted number may have.
    int comprimento = 0;
    int inteiros = 0;
    int decimais = 0;
    int zerosInteiros = 0; // integer places always written (from the first "0" on)
    int decimaisFixos = 0; // decimal places up to the last "0"

    explicit MascaraNumero(const QString& mascara)
    {
        // Remembered because the work below is done with a point; formata puts the comma back at
        // the end.
        virgula = mascara.contains(u',');
        QString m = mascara;
        m.replace(u',', u'.').remove(QStringLiteral("FM"));
        comprimento = int(m.size());
        int primeiroZero = -1;
        for (int i = 0; i < m.size(); ++i) {
            const QChar c = m[i];
            if (c == u'.') {
                // A second point makes the mask invalid.
                valida = valida && !ponto;
                ponto = true;
            } else if (c == u'0' || c == u'9') {
                if (ponto) {
                    ++decimais;
                    // Ends up at the last "0" after the point: "9,909" has three decimals, of
                    // which two are always written.
                    if (c == u'0')
                        decimaisFixos = decimais;
                } else {
                    if (c == u'0' && primeiroZero < 0)
                        primeiroZero = inteiros;
                    ++inteiros;
                }
            } else {
                valida = false;
            }
        }
        // "9990" has its first "0" after three places, so 4 - 3 = 1 digit is always written; in
        // "9099" it is 3, as the nines after a "0" are filled as well.
        zerosInteiros = primeiroZero < 0 ? 0 : inteiros - primeiroZero;
    }

    QString formata(const text::Decimal& valor) const
    {
        if (!valida)
            throw ErroFormato("ORA-01481: modelo de formato de número inválido");
        // An empty mask, or "FM" alone, gives an empty text and no error.
        if (comprimento == 0)
            return QString();
        // Rounded before the digits are split, so that a carry reaches the integer part: 9.999
        // under "0,00" becomes 10.00, which no longer fits one integer place and gives "####".
        const text::Decimal r = valor.roundDatabase(decimais);
        QString plano = r.toPlainString();
        const bool negativo = plano.startsWith(u'-');
        if (negativo)
            plano.remove(0, 1);
        const qsizetype p = plano.indexOf(u'.');
        QString inteira = p < 0 ? plano : plano.left(p);
        QString fracao = p < 0 ? QString() : plano.mid(p + 1);
        // A lone zero takes no integer place; 0.5 under "9,9" comes out as ",5".
        if (inteira == u"0")
            inteira.clear();
        QString s;
        if (inteira.size() > inteiros) {
            // One sign more than the mask is long; the truncation below cuts it to the mask's
            // length.
            s = QString(comprimento + 1, u'#');
        } else {
            if (inteira.size() < zerosInteiros)
                inteira = QString(zerosInteiros - inteira.size(), u'0') + inteira;
            // Zero itself still shows a digit: 0 under "999" gives "0".
            if (inteira.isEmpty() && r.isZero())
                inteira = QStringLiteral("0");
            if (fracao.size() < decimais)
                fracao += QString(decimais - fracao.size(), u'0');
            // Trailing zeros go down to the last fixed decimal: 1.50 gives "1,5" under "9,99" and
            // "1,50" under "9,90".
            qsizetype fim = fracao.size();
            while (fim > decimaisFixos && fracao[fim - 1] == u'0')
                --fim;
            fracao.truncate(fim);
            if (negativo && !r.isZero())
                s += u'-';
            s += inteira;
            // The point follows the mask and not the value, so 3 under "9,99" is written "3,".
            if (ponto) {
                s += u'.';
                s += fracao;
            }
        }
        if (s.size() > comprimento)
            s.truncate(comprimento);
        s = s.trimmed();
        if (virgula)
            s.replace(u'.', u',');
        return s;
    }
};

namespace {

// "dd/mm/yyyy hh:nn:ss", the time or its later parts left out.
QDateTime leDataHora(const QString& valor)
{
    const QString v = valor.trimmed();
    const auto falha = [] { return ErroFormato("ORA-01861: o literal não corresponde à string de formato"); };
    const qsizetype espaco = v.indexOf(u' ');
    const QStringList data = (espaco < 0 ? v : v.left(espaco)).split(u'/');
    // Empty parts are skipped, so a colon at the end, as in "10:30:", does no harm.
    const QStringList hora
        = espaco < 0 ? QStringList() : v.mid(espaco + 1).trimmed().split(u':', Qt::SkipEmptyParts);
    if (data.size() != 3 || hora.size() > 3)
        throw falha();
    // Parts that are left out stay 0: "05/03/2024 14" is read as 14:00:00.
    int n[6] = { 0, 0, 0, 0, 0, 0 };
    for (int i = 0; i < 3 + hora.size(); ++i) {
        const QString parte = i < 3 ? data[i] : hora[i - 3];
        // Day, month and time parts have one or two digits and the year up to four. The year is
        // taken as written: "24" is the year 24, not 2024.
        bool ok = parte.size() <= (i == 2 ? 4 : 2) && !parte.isEmpty();
        for (const QChar c : parte)
            ok = ok && c.isDigit();
        if (!ok)
            throw falha();
        n[i] = parte.toInt();
    }
    const QDate d(n[2], n[1], n[0]);
    const QTime t(n[3], n[4], n[5]);
    // An impossible time, such as hour 24, gets the same message as an impossible day.
    if (!d.isValid() || !t.isValid())
        throw ErroFormato("ORA-01847: dia do mês deve estar entre 1 e o último dia do mês");
    // UTC has no daylight-saving gap that could shift or reject the time read.
    return QDateTime(d, t, Qt::UTC);
}

QString doisDigitos(int n)
{
    return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
}

// The date by a date mask of the database's names; punctuation, blanks and quoted text as they are.
QString escreveDataHora(const QDateTime& dh, const QString& mascara)
{
    QString r;
    // Names are matched in any case, while quoted text is copied from the mask as given and so
    // keeps its own case.
    const QString m = mascara.toUpper();
    // The loop has no step of its own: each branch must move `i` past what it has read, or the
    // loop would never end.
    for (qsizetype i = 0; i < m.size();) {
        const auto tem = [&](const char* nome) { return m.mid(i).startsWith(QLatin1String(nome)); };
        const QChar c = m[i];
        // Longer names are tested before the shorter ones they begin with, "YYYY" before "YY" and
        // "HH24" before "HH"; the other way round "YYYY" would write a two-digit year twice.
        if (tem("YYYY")) {
            r += QStringLiteral("%1").arg(dh.date().year(), 4, 10, QLatin1Char('0'));
            i += 4;
        } else if (tem("YY")) {
            r += doisDigitos(dh.date().year() % 100);
            i += 2;
        } else if (tem("MM")) {
            r += doisDigitos(dh.date().month());
            i += 2;
        } else if (tem("DD")) {
            r += doisDigitos(dh.date().day());
            i += 2;
        } else if (tem("HH24")) {
            r += doisDigitos(dh.time().hour());
            i += 4;
        } else if (tem("HH12") || tem("HH")) {
            // On the 12-hour clock 15 gives "03", and both 0 and 12 give "12".
            const int h = dh.time().hour() % 12;
            r += doisDigitos(h == 0 ? 12 : h);
            i += tem("HH12") ? 4 : 2;
        } else if (tem("MI")) {
            r += doisDigitos(dh.time().minute());
            i += 2;
        } else if (tem("SS")) {
            r += doisDigitos(dh.time().second());
            i += 2;
        } else if (c == u'"') {
            const qsizetype fim = mascara.indexOf(u'"', i + 1);
            if (fim < 0)
                throw ErroFormato("ORA-01821: formato de data não reconhecido");
            r += mascara.mid(i + 1, fim - i - 1);
            i = fim + 1;
        } else if (QStringLiteral(" /-.,;:").contains(c)) {
            r += c;
            ++i;
        } else {
            throw ErroFormato("ORA-01821: formato de data não reconhecido");
        }
    }
    return r;
}

// Whether a value reads as a date in the short date format; a quick look first, as most do not.
bool leData(const QString& v, QDate& data)
{
    const text::FormatSettings& s = text::formatSettings();
    // Rejects by length, separator and first character, so that strToDate, which throws on a text
    // it cannot read, is called for few values.
    if (v.size() < 3 || v.size() > 10 || !v.contains(s.dateSeparator) || !v[0].isDigit())
        return false;
    try {
        data = text::strToDate(v, s);
        return data.isValid();
    } catch (const text::ConvertError&) {
        return false;
    }
}

} // namespace

QString formatarNumeroExpedicao(const QString& mascara, const text::Decimal& valor)
{
    // Reads the mask again on each call; over many rows RegraColuna does it only once per column.
    return MascaraNumero(mascara).formata(valor);
}

QString formatarHoraExpedicao(const QString& valor, const QString& mascara)
{
    // A blank value or an empty mask gives an empty text, where leDataHora would raise an error
    // for the blank value.
    if (valor.trimmed().isEmpty() || mascara.isEmpty())
        return QString();
    return escreveDataHora(leDataHora(valor), QString(mascara).replace(u',', u'.'));
}

QString completarTextoExpedicao(const QString& mascara, const QString& valor)
{
    // Only the mask's length matters: under "XXXXX", "ABC" gets two blanks and "ABCDEFG" is cut to
    // "ABCDE".
    const qsizetype n = mascara.size();
    const QString v = valor.isEmpty() ? QStringLiteral(" ") : valor;
    return v.size() >= n ? v.left(n) : v + QString(n - v.size(), u' ');
}

Formato formatoPorCodigo(const QString& codigo)
{
    static const std::pair<const char16_t*, Formato> codigos[] = { { u"T", Formato::T }, { u"P", Formato::P },
        { u"F", Formato::F }, { u"J", Formato::J }, { u"E", Formato::E }, { u"I", Formato::I } };
    // The code must match exactly, capital letter included. Anything else is Nenhum, for which
    // conteudoArquivo returns no bytes.
    for (const auto& [texto, formato] : codigos)
        if (codigo == QStringView(texto))
            return formato;
    return Formato::Nenhum;
}

QString extensaoArquivo(Formato formato)
{
    switch (formato) {
    case Formato::J:
        return QStringLiteral(".json");
    case Formato::E:
        return QStringLiteral(".csv");
    default:
        return QStringLiteral(".txt");
    }
}

// The kind of a column comes from its name and mask and is settled once for the whole file. Names
// are compared with case: "Hora Saida" counts as a time column only when horaEmQualquerCaixa is
// set, "HORA SAIDA" in either case. The parsed number mask sits behind a shared pointer, so copies
// of a rule share it.
RegraColuna::RegraColuna(const Coluna& coluna)
    : m_coluna(coluna)
    , m_textoFixo(coluna.nome.startsWith(QLatin1String("Texto Fixo")))
    , m_data(coluna.nome.startsWith(QLatin1String("Data")))
    , m_zeros(coluna.nome.startsWith(QLatin1String("Zeros")))
    , m_hora(
          (coluna.horaEmQualquerCaixa ? coluna.nome.toUpper() : coluna.nome).contains(QLatin1String("HORA")))
    , m_mascaraNumerica(coluna.mascara.startsWith(u'0') || coluna.mascara.startsWith(u'9'))
    , m_mascaraNove(coluna.mascara.contains(u'9'))
    , m_numero(std::make_shared<const MascaraNumero>(coluna.mascara))
{
}

QString RegraColuna::formataNumero(const text::Decimal& valor) const
{
    return m_numero->formata(valor);
}

text::Decimal RegraColuna::numeroDoTexto(const Valor& valor) const
{
    // LeituraLinha leaves the number of a null at its default, so a null is formatted like an
    // empty text.
    if (valor.nulo)
        return valor.numero;
    const QString t = valor.texto.trimmed();
    if (t.isEmpty())
        return text::Decimal();
    // Plain digits are tried first and the general parser only after them; whatever that one
    // rejects is reported as an invalid number.
    if (const auto d = text::Decimal::fromPlainText(t))
        return *d;
    try {
        return text::Decimal::parse(t);
    } catch (const std::exception&) {
        throw ErroFormato("ORA-01722: número inválido");
    }
}

QString RegraColuna::posRegra(const QString& v, bool soData) const
{
    QDate data;
    // Looks at the finished value, whatever rule produced it: any text that reads as a short date
    // is written again under the column's mask.
    if (leData(v, data))
        return text::formatDateTime(m_coluna.mascara, QDateTime(data, QTime(0, 0), Qt::UTC));
    // A mask with a "9" also serves as an edit mask. Fixed text is left out because there the mask
    // is the value itself.
    if (!soData && m_mascaraNove && !m_textoFixo)
        return text::formatMaskText(m_coluna.mascara, v);
    return v;
}

QString RegraColuna::valorNumerico(const Valor& valor) const
{
    // The mask is applied to a null too, so an invalid mask fails on such a row as well. The zero
    // is kept under "000", giving "000", while under "999" the null becomes one blank.
    const QString n = formataNumero(valor.nulo ? text::Decimal() : valor.numero);
    return valor.nulo && m_coluna.mascara.startsWith(u'9') ? QStringLiteral(" ") : n;
}

QString RegraColuna::valorTextoFixo(const Valor& valor) const
{
    QString v;
    // The order decides for names that fit several kinds: a column called "Data HORA" goes by its
    // date prefix here, and its text reaches posRegra untouched.
    if (m_textoFixo)
        v = m_coluna.mascara;
    else if (m_data)
        v = valor.texto;
    else if (m_hora)
        v = formatarHoraExpedicao(valor.texto, m_coluna.mascara);
    else if (m_mascaraNumerica)
        v = formataNumero(numeroDoTexto(valor));
    else
        v = completarTextoExpedicao(m_coluna.mascara, valor.texto);
    return posRegra(v, false);
}

QString RegraColuna::valorDelimitado(Formato formato, const Valor& valor) const
{
    QString v;
    if (m_textoFixo) {
        // The layout's own delimiter inside a fixed text would open a new column, so it becomes a
        // blank.
        v = m_coluna.mascara;
        if (formato == Formato::P)
            v.replace(u';', u' ');
        else if (formato == Formato::I)
            v.replace(u'|', u' ');
    } else if (formato == Formato::T && m_zeros) {
        // In layout T the "Zeros" prefix wins over a time name; in the others the time name is
        // tested first. Either way a "Zeros" column writes its mask as it stands.
        v = m_coluna.mascara;
    } else if (m_hora) {
        v = formatarHoraExpedicao(valor.texto, m_coluna.mascara);
    } else if (m_zeros) {
        v = m_coluna.mascara;
    } else {
        // Decimal commas turn into points: "1,5" is written "1.5". A date column gets no branch of
        // its own and is recognised by posRegra.
        v = valor.texto;
        v.replace(u',', u'.');
    }
    if (formato == Formato::T)
        return posRegra(v, true);
    return posRegra(v, false).trimmed();
}

QString RegraColuna::valorJson(const Valor& valor) const
{
    // Numbers go out with their plain digits, without the mask, and a null as zero. A null text
    // becomes an empty string, not a JSON null.
    if (m_coluna.numerica)
        return (valor.nulo ? text::Decimal() : valor.numero).toPlainString();
    const QString v = m_textoFixo ? m_coluna.mascara : valor.texto;
    QDate data;
    if (leData(v, data))
        return text::formatDateTime(m_coluna.mascara, QDateTime(data, QTime(0, 0), Qt::UTC));
    return v;
}

bool colunaNumerica(db::FieldType tipo)
{
    // Integer fields are not in the list, so they are read as text and reach a number mask through
    // numeroDoTexto.
    return tipo == db::FieldType::Float || tipo == db::FieldType::Currency || tipo == db::FieldType::BCD;
}

namespace {

// One row's line of a text layout.
QString linhaTexto(Formato formato, const std::vector<RegraColuna>& regras, const std::vector<Valor>& valores)
{
    QString linha;
    // The comma is left for layout T; F has no delimiter and E writes its own semicolon.
    const QChar delimitador = formato == Formato::P ? u';' : formato == Formato::I ? u'|' : u',';
    for (std::size_t i = 0; i < regras.size(); ++i) {
        const RegraColuna& r = regras[i];
        const Valor& v = valores[i];
        try {
            const bool num = r.coluna().numerica;
            switch (formato) {
            case Formato::F:
                // No delimiter and no trimming: the padding made by the masks is what keeps the
                // columns in place.
                linha += num ? r.valorNumerico(v) : r.valorTextoFixo(v);
                break;
            case Formato::E:
                if (i > 0)
                    linha += u';';
                // Only text is trimmed here, so a null number under a mask starting with "9" stays
                // a single blank.
                linha += num ? r.valorNumerico(v) : r.valorTextoFixo(v).trimmed();
                break;
            case Formato::P:
            case Formato::I:
                if (i > 0)
                    linha += delimitador;
                // The first column takes the fixed-width rule even here, so a plain text is cut to
                // its mask's length, while the same text in a later column keeps its full length.
                linha += (num ? r.valorNumerico(v)
                              : (i == 0 ? r.valorTextoFixo(v) : r.valorDelimitado(formato, v)))
                             .trimmed();
                break;
            case Formato::T: {
                QString t = num ? r.valorNumerico(v) : r.valorDelimitado(formato, v);
                if (i > 0) {
                    // From the second column on, commas become points, as the comma separates the
                    // columns of this layout.
                    t.replace(u',', u'.');
                    linha += delimitador;
                }
                linha += t.trimmed();
                break;
            }
            default:
                break;
            }
        } catch (const std::exception& e) {
            // Every failure is wrapped with the column's position from 1 and its name, so the
            // message can say which column of the layout is at fault.
            throw ErroCampo(int(i) + 1, r.coluna().nome, QString::fromUtf8(e.what()));
        }
    }
    return linha;
}

} // namespace

namespace {

// The fields a file reads, by name or by position, and one row's values read from them.
class LeituraLinha {
public:
    // A column without a field name takes the dataset's field at its own position. The field
    // pointers are kept, so the dataset must outlive this object.
    LeituraLinha(db::Dataset& dados, const std::vector<Coluna>& colunas)
    {
        regras.reserve(colunas.size());
        for (std::size_t i = 0; i < colunas.size(); ++i) {
            regras.emplace_back(colunas[i]);
            campos.push_back(
                colunas[i].campo.isEmpty() ? dados.Fields(int(i)) : dados.FieldByName(colunas[i].campo));
        }
        valores.resize(colunas.size());
    }

    void le()
    {
        for (std::size_t i = 0; i < campos.size(); ++i) {
            Valor& v = valores[i];
            v.nulo = campos[i]->IsNull();
            // A numeric column fills the number and any other the text; the unused part is reset,
            // as the same values are reused for each row.
            v.numero = v.nulo || !regras[i].coluna().numerica ? text::Decimal() : campos[i]->AsDecimal();
            v.texto = v.nulo || regras[i].coluna().numerica ? QString() : campos[i]->AsString();
        }
    }

    std::vector<RegraColuna> regras;
    std::vector<db::Field*> campos;
    std::vector<Valor> valores;
};

QString fimLinha()
{
    return QStringLiteral("\r\n");
}

} // namespace

// Starts at the dataset's current row and adds to the text already there, so the caller positions
// the dataset and may write a heading first.
void acrescentaLinhasTexto(
    Formato formato, db::Dataset& dados, const std::vector<Coluna>& colunas, QString& texto)
{
    LeituraLinha linha(dados, colunas);
    for (; !dados.Eof(); dados.Next()) {
        linha.le();
        // The line is complete before it is added: when a column fails, `texto` ends with the last
        // good row.
        const QString t = linhaTexto(formato, linha.regras, linha.valores);
        texto += t;
        texto += fimLinha();
    }
}

QByteArray conteudoArquivo(Formato formato, db::Dataset& dados, const std::vector<Coluna>& colunas)
{
    if (formato == Formato::Nenhum)
        return QByteArray();
    QString texto;
    if (formato == Formato::J) {
        LeituraLinha linha(dados, colunas);
        net::json::Value lista = net::json::Value::array();
        for (dados.First(); !dados.Eof(); dados.Next()) {
            linha.le();
            net::json::Value objeto = net::json::Value::object();
            for (std::size_t i = 0; i < linha.regras.size(); ++i) {
                const RegraColuna& r = linha.regras[i];
                try {
                    const QString v = r.valorJson(linha.valores[i]);
                    // The number is passed on as its digits and not through a double, which could
                    // change the last decimals.
                    objeto.add(r.coluna().nome, r.coluna().numerica ? net::json::Value::number(v) : v);
                } catch (const std::exception& e) {
                    throw ErroCampo(int(i) + 1, r.coluna().nome, QString::fromUtf8(e.what()));
                }
            }
            lista.append(std::move(objeto));
        }
        // Read back from UTF-8 because all layouts share the encoding step at the end; the JSON
        // file is Windows-1252 as well.
        texto = QString::fromUtf8(net::json::write(lista)) + fimLinha();
    } else {
        if (formato == Formato::E) {
            QStringList nomes;
            for (const Coluna& c : colunas)
                nomes << c.nome;
            texto += nomes.join(u';') + fimLinha();
        }
        // Needed here because acrescentaLinhasTexto does not rewind; rows already passed would be
        // missing from the file.
        dados.First();
        acrescentaLinhasTexto(formato, dados, colunas, texto);
    }
    return sys::encodeText(texto, sys::TextEncoding::Windows1252);
}

} // namespace expedicao
