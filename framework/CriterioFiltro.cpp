/*
 * Checks a filter criterion typed by a person and turns it into an SQL condition with bound
 * parameters. Leitor cuts the text into tokens and resolves field names against the offered list;
 * Analisador walks the tokens by recursive descent, with OR binding loosest, then AND, then NOT,
 * and writes the SQL as it goes. Typed literals become parameters and do not enter the SQL text.
 * Both stop by throwing Parada, which Le turns into a position and a reason.
 */
#include "framework/CriterioFiltro.h"

#include <algorithm>
#include <utility>

#include <QDateTime>
#include <QRegularExpression>

#include "framework/ClausulasSQL.h"
#include "platform/text/Format.h"

namespace filtro {

namespace {

// A token list ends with exactly one Fim or Erro, so it is never empty and the analysis has a last
// token to stand on.
enum class Tipo { Fim, Erro, Palavra, Campo, Texto, Numero, Operador, AbreP, FechaP, Virgula };

struct Token {
    Tipo tipo = Tipo::Fim;
    QString texto; // a word in upper case, a field's offered name, a text without its quotes
    // inicio and fim are offsets into the typed text, with fim just past the token. Comparing them
    // shows whether two tokens touch, which the decimal comma needs.
    int inicio = 0;
    int fim = 0;
};

// Stops reading at a position with its reason.
struct Parada {
    // Counted from zero; Le adds one for the person.
    int posicao;
    QString motivo;
};

bool caractereDePalavra(QChar c)
{
    return c.isLetterOrNumber() || c == u'_' || c == u'$' || c == u'#';
}

// Holds references to the text and the field list, so both must outlive it. The tokens own their
// strings and may outlive the reader.
class Leitor {
public:
    Leitor(const QString& texto, const QStringList& campos)
        : m_texto(texto)
        , m_campos(campos)
    {
    }

    // The tokens up to the end, or up to the first that cannot be read (an Erro token holding the
    // reason), which stops the analysis only where it is reached.
    std::vector<Token> tokens()
    {
        std::vector<Token> lista;
        for (;;) {
            while (m_pos < m_texto.size() && m_texto.at(m_pos).isSpace())
                ++m_pos;
            if (m_pos >= m_texto.size()) {
                lista.push_back({ Tipo::Fim, {}, m_pos, m_pos });
                return lista;
            }
            try {
                lista.push_back(proximo());
            } catch (const Parada& parada) {
                // The error is stored, not thrown, so an earlier mistake is reported first: in
                // "NOME 5 ;" the missing operator at 5 is named before the forbidden ";".
                lista.push_back({ Tipo::Erro, parada.motivo, parada.posicao, parada.posicao });
                return lista;
            }
        }
    }

private:
    const QString& m_texto;
    const QStringList& m_campos;
    int m_pos = 0;

    // Past the end this gives a null character, which is no digit, quote or word character, so
    // looking ahead needs no bounds check.
    QChar em(int i) const { return i < m_texto.size() ? m_texto.at(i) : QChar(); }

    QString campoOferecido(const QString& nome, int inicio) const
    {
        // Returns the spelling of the list, not the typed one: "nome" becomes "NOME" when that is
        // offered. The name is later put in double quotes, where the exact spelling can matter.
        for (const QString& campo : m_campos)
            if (campo.compare(nome, Qt::CaseInsensitive) == 0)
                return campo;
        throw Parada { inicio, QStringLiteral("campo desconhecido") };
    }

    // Text between `delimitador`s, a doubled delimitador standing for one.
    QString entre(QChar delimitador, const QString& motivo)
    {
        // Remembers the opening delimiter, so an unclosed text is reported where it began and not
        // at the end of the criterion.
        const int inicio = m_pos;
        QString valor;
        ++m_pos;
        for (;;) {
            if (m_pos >= m_texto.size())
                throw Parada { inicio, motivo };
            const QChar c = m_texto.at(m_pos++);
            if (c != delimitador) {
                // 'D''AGUA' gives D'AGUA: the first inner quote is followed by another, so one is
                // kept and both are consumed. The last has none after it and closes the text.
                valor += c;
            } else if (em(m_pos) == delimitador) {
                valor += c;
                ++m_pos;
            } else {
                return valor;
            }
        }
    }

    // Starts on a character that is not a space and moves m_pos past the token. The order of the
    // tests matters: digits are tried before words, because a word may contain digits.
    Token proximo()
    {
        const int inicio = m_pos;
        const QChar c = m_texto.at(m_pos);
        auto simples = [&](Tipo tipo, int tamanho) {
            m_pos += tamanho;
            return Token { tipo, m_texto.mid(inicio, tamanho), inicio, m_pos };
        };
        if (c == u'\'') {
            QString valor = entre(u'\'', QStringLiteral("texto sem aspas de fechamento"));
            return { Tipo::Texto, valor, inicio, m_pos };
        }
        if (c == u'"') {
            const QString nome = entre(u'"', QStringLiteral("nome de campo sem aspas de fechamento"));
            return { Tipo::Campo, campoOferecido(nome, inicio), inicio, m_pos };
        }
        if (c == u'(')
            return simples(Tipo::AbreP, 1);
        if (c == u')')
            return simples(Tipo::FechaP, 1);
        if (c == u',')
            return simples(Tipo::Virgula, 1);
        // Two-character operators are tried first; otherwise "<=" would come out as "<" and "=".
        if (c == u'<' && (em(m_pos + 1) == u'=' || em(m_pos + 1) == u'>'))
            return simples(Tipo::Operador, 2);
        if ((c == u'>' || c == u'!') && em(m_pos + 1) == u'=')
            return simples(Tipo::Operador, 2);
        if (c == u'<' || c == u'>' || c == u'=')
            return simples(Tipo::Operador, 1);
        // A sign belongs to a number only when a digit follows at once. There is no arithmetic, so
        // "- 1" with a space is refused as a forbidden character.
        const bool sinal = (c == u'-' || c == u'+') && em(m_pos + 1).isDigit();
        if (c.isDigit() || sinal) {
            m_pos += sinal ? 2 : 1;
            // A point is taken only before a digit, and a comma never. "1.234,56" therefore gives
            // the number "1.234", a comma and the number "56", which operando may join.
            while (em(m_pos).isDigit() || (em(m_pos) == u'.' && em(m_pos + 1).isDigit()))
                ++m_pos;
            return { Tipo::Numero, m_texto.mid(inicio, m_pos - inicio), inicio, m_pos };
        }
        if (caractereDePalavra(c)) {
            while (caractereDePalavra(em(m_pos)))
                ++m_pos;
            const QString palavra = m_texto.mid(inicio, m_pos - inicio);
            // Keywords are compared before field names, so a field called like one of them must be
            // typed in double quotes, which takes the branch above.
            static constexpr const char* chaves[]
                = { "AND", "OR", "NOT", "LIKE", "IN", "BETWEEN", "IS", "NULL", "TO_DATE" };
            for (const char* chave : chaves)
                if (palavra.compare(QLatin1StringView(chave), Qt::CaseInsensitive) == 0)
                    return { Tipo::Palavra, palavra.toUpper(), inicio, m_pos };
            return { Tipo::Campo, campoOferecido(palavra, inicio), inicio, m_pos };
        }
        throw Parada { inicio, QStringLiteral("caractere não permitido") };
    }
};

// Each reading method starts with m_i on the first token of its part and leaves it just past the
// last. Values are added to the output while reading, so the result counts only when le() returns
// without throwing.
class Analisador {
public:
    Analisador(std::vector<Token> tokens, const QString& prefixo, CriterioLido& saida)
        : m_tokens(std::move(tokens))
        , m_prefixo(prefixo)
        , m_saida(saida)
    {
    }

    QString sql() const { return m_sql.join(u' '); }

    void le()
    {
        condicao();
        // Refuses what follows a complete condition, such as the extra parenthesis in "A = 1)".
        if (atual().tipo != Tipo::Fim)
            throw Parada { atual().inicio, QStringLiteral("texto a mais após o critério") };
    }

private:
    std::vector<Token> m_tokens;
    const QString& m_prefixo;
    CriterioLido& m_saida;
    QStringList m_sql;
    size_t m_i = 0;
    int m_profundidade = 0;

    const Token& atual() const
    {
        // m_i cannot run past the list, because it advances only over tokens already recognised as
        // something other than Fim or Erro.
        const Token& t = m_tokens[m_i];
        if (t.tipo == Tipo::Erro)
            throw Parada { t.inicio, t.texto };
        return t;
    }
    // Looks ahead without raising a stored error, and stays on the last token when n goes beyond
    // the end.
    const Token& seguinte(size_t n = 1) const { return m_tokens[std::min(m_i + n, m_tokens.size() - 1)]; }
    bool palavra(const char* chave) const
    {
        return atual().tipo == Tipo::Palavra && atual().texto == QLatin1StringView(chave);
    }
    void escreve(const QString& texto) { m_sql << texto; }

    // Reports the position of the current token, so a check must be made before m_i moves past the
    // token it is about.
    void exige(bool condicao, const QString& motivo) const
    {
        if (!condicao)
            throw Parada { atual().inicio, motivo };
    }

    void consomePalavra(const char* chave)
    {
        exige(palavra(chave), QStringLiteral("esperado ") + QLatin1StringView(chave));
        escreve(atual().texto);
        ++m_i;
    }

    void fecha()
    {
        exige(atual().tipo == Tipo::FechaP, QStringLiteral("esperado \")\""));
        escreve(QStringLiteral(")"));
        ++m_i;
    }

    void condicao()
    {
        // In "A = 1 OR B = 2 AND C = 3" the second termo takes both B and C. The tokens are
        // written in the typed order, so SQL's own precedence gives the same grouping without
        // added parentheses.
        termo();
        while (palavra("OR")) {
            consomePalavra("OR");
            termo();
        }
    }

    void termo()
    {
        fator();
        while (palavra("AND")) {
            consomePalavra("AND");
            fator();
        }
    }

    // Parentheses and NOT nest this deep at most: the reader recurses on them, and a criterion typed
    // by a person never needs more.
    static constexpr int kProfundidadeMaxima = 64;

    void fator()
    {
        if (++m_profundidade > kProfundidadeMaxima)
            throw Parada { atual().inicio,
                QStringLiteral("mais de %1 níveis de parênteses ou NOT").arg(kProfundidadeMaxima) };
        // Gives the level back on every way out, so groups side by side do not add up. The
        // predicate takes a level too: in "(A = 1) OR (B = 2)" each side reaches 2.
        const struct Volta {
            int& profundidade;
            ~Volta() { --profundidade; }
        } volta { m_profundidade };
        if (palavra("NOT")) {
            consomePalavra("NOT");
            // NOT covers one factor: in "NOT A = 1 AND B = 2" only the first comparison is
            // negated.
            fator();
            return;
        }
        if (atual().tipo == Tipo::AbreP) {
            escreve(QStringLiteral("("));
            ++m_i;
            // Parentheses hold a whole condition, not a single operand, so "(A) = 1" stops at ")"
            // for want of an operator.
            condicao();
            fecha();
            return;
        }
        predicado();
    }

    void predicado()
    {
        operando(true);
        if (atual().tipo == Tipo::Operador) {
            escreve(atual().texto == QLatin1StringView("!=") ? QStringLiteral("<>") : atual().texto);
            ++m_i;
            operando(true);
            return;
        }
        if (palavra("IS")) {
            consomePalavra("IS");
            if (palavra("NOT"))
                consomePalavra("NOT");
            consomePalavra("NULL");
            return;
        }
        // A NOT here must be followed by LIKE, BETWEEN or IN; with anything else the last branch
        // raises the error.
        if (palavra("NOT"))
            consomePalavra("NOT");
        if (palavra("LIKE")) {
            consomePalavra("LIKE");
            operando(true);
        } else if (palavra("BETWEEN")) {
            consomePalavra("BETWEEN");
            operando(true);
            // This AND is consumed here, before termo can take it for a conjunction. In "A BETWEEN
            // 1 AND 5 AND B = 2" only the second AND joins conditions.
            consomePalavra("AND");
            operando(true);
        } else if (palavra("IN")) {
            consomePalavra("IN");
            exige(atual().tipo == Tipo::AbreP, QStringLiteral("esperado \"(\""));
            escreve(QStringLiteral("("));
            ++m_i;
            // Here commas separate values: "IN (1,5)" binds 1 and 5, while "A = 1,5" binds 1.5. At
            // least one value is required, so "IN ()" is refused.
            operando(false);
            while (atual().tipo == Tipo::Virgula) {
                escreve(QStringLiteral(","));
                ++m_i;
                operando(false);
            }
            fecha();
        } else {
            exige(false, QStringLiteral("esperado um operador"));
        }
    }

    void vincula(const QVariant& valor, db::ParamType tipo)
    {
        // Names count up from 1 in the order of the text: with prefix "P" the first value is P1
        // and the second P2. A repeated value gets a name of its own.
        const QString nome = m_prefixo + QString::number(m_saida.valores.size() + 1);
        m_saida.valores.push_back({ nome, valor, tipo });
        escreve(u':' + nome);
    }

    // A field or a literal; outside an IN list a comma right between digits is a decimal comma.
    void operando(bool virgulaDecimal)
    {
        // The reference stays valid while m_i moves, because the token list does not change after
        // construction.
        const Token& t = atual();
        switch (t.tipo) {
        case Tipo::Campo:
            escreve(CampoEntreAspas(t.texto));
            ++m_i;
            return;
        case Tipo::Texto:
            vincula(t.texto, db::ParamType::String);
            ++m_i;
            return;
        case Tipo::Numero: {
            QString numero = t.texto;
            int fim = t.fim;
            // All three tokens must touch, and the decimals may not start with a sign. "1,5" is
            // joined, while "1, 5" and "1,-5" leave the comma unread.
            if (virgulaDecimal && seguinte().tipo == Tipo::Virgula && seguinte().inicio == fim
                && seguinte(2).tipo == Tipo::Numero && seguinte(2).inicio == fim + 1
                && seguinte(2).texto.at(0).isDigit()) {
                numero += u',' + seguinte(2).texto;
                // Moves onto the decimals; the increment after vincula then passes them.
                m_i += 2;
            }
            // Leitor accepts any run of digits and points, so a form such as "1.2.3" is only
            // refused here.
            const QString normalizado = CriterioFiltro::NumeroNormalizado(numero);
            if (normalizado.isNull())
                throw Parada { t.inicio, QStringLiteral("número inválido") };
            vincula(normalizado.toDouble(), db::ParamType::Float);
            ++m_i;
            return;
        }
        case Tipo::Palavra:
            if (t.texto == QLatin1StringView("TO_DATE")) {
                data();
                return;
            }
            break;
        default:
            break;
        }
        exige(false, QStringLiteral("esperado um campo ou um valor"));
    }

    // TO_DATE('dd/mm/aaaa', 'DD-MM-YYYY'), as the buttons write a date, bound as a date.
    void data()
    {
        // Nothing of the call is written to the SQL; the whole TO_DATE(...) becomes a single
        // parameter.
        ++m_i;
        exige(atual().tipo == Tipo::AbreP, QStringLiteral("esperado \"(\""));
        ++m_i;
        exige(atual().tipo == Tipo::Texto, QStringLiteral("esperada a data entre aspas"));
        QDate dia;
        try {
            // A conversion error is dropped on purpose: dia then stays invalid, and the check
            // below reports it at the date's position.
            dia = text::strToDate(atual().texto);
        } catch (const text::ConvertError&) {
        }
        exige(dia.isValid(), QStringLiteral("data inválida"));
        ++m_i;
        exige(atual().tipo == Tipo::Virgula, QStringLiteral("esperado \",\""));
        ++m_i;
        // The format is only checked against the two accepted forms; the date has already been
        // read by strToDate.
        const QString formato = atual().texto.toUpper();
        exige(atual().tipo == Tipo::Texto
                && (formato == QLatin1StringView("DD-MM-YYYY") || formato == QLatin1StringView("DD/MM/YYYY")),
            QStringLiteral("formato de data não aceito"));
        ++m_i;
        exige(atual().tipo == Tipo::FechaP, QStringLiteral("esperado \")\""));
        ++m_i;
        vincula(QDateTime(dia, QTime(0, 0)), db::ParamType::DateTime);
    }
};

} // namespace

CriterioFiltro::CriterioFiltro(QStringList campos, QString prefixo)
    : m_campos(std::move(campos))
    , m_prefixo(std::move(prefixo))
{
}

CriterioLido CriterioFiltro::Le(const QString& texto) const
{
    CriterioLido lido;
    try {
        // The analyser fills lido.valores directly, while the SQL is copied over only after the
        // whole text was accepted.
        Analisador analisador(Leitor(texto, m_campos).tokens(), m_prefixo, lido);
        analisador.le();
        lido.sql = analisador.sql();
        lido.valido = true;
    } catch (const Parada& parada) {
        // Clears the values bound before the stop, so an invalid result carries only its position
        // and reason. For "A = " with A offered, the end is at offset 4 and posicao becomes 5.
        lido = CriterioLido {};
        lido.posicao = parada.posicao + 1;
        lido.motivo = parada.motivo;
    }
    return lido;
}

QString CriterioFiltro::NumeroNormalizado(const QString& texto)
{
    // Tried first, so a single point is a decimal point: "1.234" stays 1.234. Only several groups
    // or a decimal comma make points thousands: "1.234.567" gives 1234567 and "1.234,5" gives
    // 1234.5.
    static const QRegularExpression simples(QStringLiteral("^[+-]?\\d+([.,]\\d+)?$"));
    static const QRegularExpression milhares(QStringLiteral("^[+-]?\\d{1,3}(\\.\\d{3})+(,\\d+)?$"));
    const QString t = texto.trimmed();
    if (simples.match(t).hasMatch())
        return QString(t).replace(u',', u'.');
    if (milhares.match(t).hasMatch())
        return QString(t).remove(u'.').replace(u',', u'.');
    // A null string marks text that is not a number; operando tests for it with isNull.
    return {};
}

} // namespace filtro
