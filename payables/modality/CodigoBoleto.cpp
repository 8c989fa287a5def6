/*
 * Checks payment codes and turns them into field values or into a refusal text. A slip code goes
 * through leCodigo: a typed line loses its separators, verifica tests length and check digits, and
 * decodifica cuts the text by the pieces a Leiaute prepared. Collection codes take a separate path
 * that tests the general digit, then derives amount, due date and typed blocks. LeitorLinhas keeps
 * an unfinished line between packets, so one reader serves one stream and termina comes last.
 */
#include "payables/modality/CodigoBoleto.h"

#include <algorithm>
#include <vector>

#include "frame/Rotinas.h"
#include "platform/text/Decimal.h"

namespace boleto {

namespace {

// Compares with ASCII 0 to 9, so digits of other scripts fail and the later subtraction of '0'
// holds. An empty text passes; callers must test the length themselves.
bool soDigitos(QStringView texto)
{
    return std::all_of(texto.begin(), texto.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

// A refusal in one of the fixed texts, decoded once per text: a file of codes meets them often.
Recusa recusa(const char* texto)
{
    static thread_local std::vector<std::pair<const char*, QString>> textos;
    // The key is the pointer, not the characters: callers pass the header's constants, whose
    // addresses stay the same for the whole run. The list is per thread, so it needs no lock.
    for (const auto& [chave, t] : textos)
        if (chave == texto)
            return Recusa { t };
    textos.emplace_back(texto, QString::fromUtf8(texto));
    return Recusa { textos.back().second };
}

// A character other than a digit counts as 0, which keeps the result within 0 to 9.
int digito(QChar c)
{
    return c >= u'0' && c <= u'9' ? c.unicode() - u'0' : 0;
}

} // namespace

QString semSeparadores(const QString& codigo)
{
    if (std::none_of(codigo.begin(), codigo.end(), [](QChar c) { return c == u' ' || c == u'.'; }))
        return codigo;
    QString r;
    r.reserve(codigo.size());
    for (QChar c : codigo)
        if (c != u' ' && c != u'.')
            r.append(c);
    return r;
}

std::optional<Recusa> verifica(const QString& codigo, Leitura leitura)
{
    if (leitura == Leitura::CodigoBarra) {
        // Only a longer code is refused by its length; a shorter one goes on to the check-digit
        // routine.
        if (codigo.size() > 44)
            return recusa(kQuantidadeCodigoBarra);
        if (!soDigitos(codigo) || !ValidaCodigoBarras(codigo))
            return recusa(kCodigoBarraIncorreto);
        return std::nullopt;
    }
    if (codigo.size() > 47)
        return recusa(kQuantidadeLinhaDigitavel);
    if (!soDigitos(codigo) || !ValidaLinhaDigitavel(codigo))
        return recusa(kLinhaDigitavelIncorreta);
    return std::nullopt;
}

QString converteLinhaDigitavelCodigoBarra(const QString& linha)
{
    // Positions 9, 20 and 31 (from 0), the check digits of the line's first three fields, are left
    // out: 47 - 3 = 44 characters.
    return linha.mid(0, 3) + linha.mid(3, 1) + linha.mid(32, 1) + linha.mid(33, 14) + linha.mid(4, 5)
        + linha.mid(10, 10) + linha.mid(21, 10);
}

Leiaute::Leiaute(std::vector<CampoLeiaute> campos)
{
    // Stable, so rows with the same ORDEM keep the order they were given in, which decides how the
    // pieces of a column are joined.
    std::stable_sort(campos.begin(), campos.end(),
        [](const CampoLeiaute& a, const CampoLeiaute& b) { return a.ordem < b.ordem; });
    for (const CampoLeiaute& c : campos) {
        // Positions count from 1: a row at position 10 with length 5 reaches 10 + 5 - 1 = 14, and
        // its piece below is stored as start 9, length 5.
        m_ultima = std::max(m_ultima, c.posicao + c.tamanho - 1);
        auto it = std::find_if(
            m_colunas.begin(), m_colunas.end(), [&](const Coluna& k) { return k.nomeCampo == c.nomeCampo; });
        if (it == m_colunas.end()) {
            m_colunas.push_back({ c.nomeCampo, c.descricao,
                c.nomeCampo.compare(QLatin1String("VALOR_DOCUMENTO"), Qt::CaseInsensitive) == 0, {} });
            // push_back may move the columns and invalidate the iterator, so it is taken again.
            // The description of the column stays that of its first row.
            it = m_colunas.end() - 1;
        }
        it->pecas.emplace_back(std::max(c.posicao, 1) - 1, std::max(c.tamanho, 0));
    }
}

namespace {

// The amount of the pieces, read as one number of cents; empty when a character is no digit.
std::optional<qint64> centavos(QStringView codigo, const std::vector<std::pair<int, int>>& pecas)
{
    qint64 valor = 0;
    int digitos = 0;
    for (const auto& [inicio, tamanho] : pecas)
        for (QChar c : codigo.mid(inicio, tamanho)) {
            // Eighteen digits always fit a qint64, while nineteen may overflow, so the nineteenth
            // ends the reading. Leading zeros count towards the limit.
            if (c < u'0' || c > u'9' || ++digitos > 18)
                return std::nullopt;
            // The running value carries over from piece to piece: "12" followed by "345" gives
            // 12345 cents.
            valor = valor * 10 + (c.unicode() - u'0');
        }
    if (digitos == 0)
        return std::nullopt;
    return valor;
}

} // namespace

std::optional<Recusa> decodifica(
    const QString& codigo, const Leiaute& leiaute, Leitura leitura, std::vector<QVariant>& valores)
{
    // A layout row ending at position 46 refuses a bar code of 44 digits here, while a typed line
    // of 47 passes.
    if (codigo.size() < leiaute.ultimaPosicao())
        return Recusa { QStringLiteral(
            "Atenção! Quantidade de dígitos do Código de Barra é insuficiente para a "
            "parametrização desse banco!\rExistem campos parametrizados que vão até a "
            "posição %1 e o código de barras informado possui apenas %2 posições.")
                            .arg(leiaute.ultimaPosicao())
                            .arg(codigo.size()) };
    // The amount is the one piece that may not convert: it is read before anything is written, so
    // that a code either decodes whole or leaves the values as they were.
    const auto& colunas = leiaute.colunas();
    std::optional<qint64> valor;
    for (const Leiaute::Coluna& c : colunas)
        if (c.valor && !(valor = centavos(codigo, c.pecas)))
            return recusa(leitura == Leitura::CodigoBarra ? kCodigoBarraIncorreto : kLinhaDigitavelIncorreta);
    // From here on nothing is refused, so the caller's values may be overwritten. Resizing also
    // drops values left from a layout with more columns.
    valores.resize(colunas.size());
    for (size_t i = 0; i < colunas.size(); ++i) {
        const Leiaute::Coluna& c = colunas[i];
        QVariant& v = valores[i];
        if (c.valor) {
            // The second argument places the two implied decimals: 12345 cents become 123.45.
            const text::Decimal d = text::Decimal::fromCoefficient(*valor, 2);
            // In place when the value already holds a decimal; the first one through toVariant,
            // which also registers the decimal's conversions.
            if (v.metaType() == QMetaType::fromType<text::Decimal>())
                v.setValue(d);
            else
                v = d.toVariant();
            continue;
        }
        // A reader decoding many codes into one set of values writes each piece into the text the
        // value already holds, which keeps its storage.
        if (v.metaType() != QMetaType::fromType<QString>())
            v = QString();
        QString& texto = *static_cast<QString*>(v.data());
        texto.resize(0);
        for (const auto& [inicio, tamanho] : c.pecas)
            texto.append(QStringView(codigo).mid(inicio, tamanho));
    }
    return std::nullopt;
}

Decodificacao decodifica(const QString& codigo, const Leiaute& leiaute, Leitura leitura)
{
    std::vector<QVariant> valores;
    if (auto recusa = decodifica(codigo, leiaute, leitura, valores))
        return *recusa;
    std::vector<ValorCampo> campos;
    campos.reserve(valores.size());
    // Values and columns share their index because the overload above sizes the values to the
    // columns.
    for (size_t i = 0; i < valores.size(); ++i)
        campos.push_back(
            { leiaute.colunas()[i].nomeCampo, leiaute.colunas()[i].descricao, std::move(valores[i]) });
    return campos;
}

std::optional<Recusa> leCodigo(
    const QString& codigo, const Leiaute& leiaute, Leitura leitura, std::vector<QVariant>& valores)
{
    // A bar code is not stripped, so a blank in it fails the digit test. The layout's positions
    // count in the stripped text, and a typed line is cut as it is, without being converted to a
    // bar code.
    const QString limpo = leitura == Leitura::LinhaDigitavel ? semSeparadores(codigo) : codigo;
    if (auto recusa = verifica(limpo, leitura))
        return recusa;
    return decodifica(limpo, leiaute, leitura, valores);
}

Decodificacao leCodigo(const QString& codigo, const Leiaute& leiaute, Leitura leitura)
{
    const QString limpo = leitura == Leitura::LinhaDigitavel ? semSeparadores(codigo) : codigo;
    if (auto recusa = verifica(limpo, leitura))
        return *recusa;
    return decodifica(limpo, leiaute, leitura);
}

int moduloFEBRABAN(const QString& codigo)
{
    // A code shorter than three characters gets a null character and so modulus 11. A third
    // character of 6 or 7 gives 10.
    const QChar c = codigo.size() > 2 ? codigo[2] : QChar();
    return c == u'6' || c == u'7' ? 10 : 11;
}

namespace {

QDate vencimento(const QString& codigo, const QDate& emissao)
{
    // Positions from 1: a second character of 6 moves the date field four places on, from 20 to
    // 24.
    const int inicio = codigo.size() > 1 && codigo[1] == u'6' ? 24 : 20;
    const QStringView campo = QStringView(codigo).mid(inicio - 1, 8);
    if (campo.size() != 8 || !soDigitos(campo))
        return {};
    // The eight digits are year, month and day. A combination that is no calendar date gives a
    // null date, as does one before a valid issue date; the issue date itself is accepted, and a
    // null one sets no lower limit.
    const QDate data(campo.left(4).toInt(), campo.mid(4, 2).toInt(), campo.mid(6, 2).toInt());
    if (!data.isValid() || (emissao.isValid() && emissao > data))
        return {};
    return data;
}

} // namespace

DecomposicaoFEBRABAN DecompoeCodBarFEBRABAN(const QString& codigo, const QDate& emissao)
{
    if (codigo.size() != 44)
        return recusa(kQuantidadeCodigoBarra);
    if (!soDigitos(codigo))
        return recusa(kDigitoVerificador);
    const int modulo = moduloFEBRABAN(codigo);
    // The digits' routine reads a text: one kept for the calls, so that no code allocates its own.
    static thread_local QString digitos;
    digitos.resize(0);
    // The general digit sits at index 3 and is computed over the other 43 digits, so it is left
    // out of its own input.
    digitos.append(QStringView(codigo).left(3)).append(QStringView(codigo).mid(4));
    if (CalculaDigitoVerificador(digitos, modulo) != digito(codigo[3]))
        return recusa(kDigitoVerificador);
    CodBarFEBRABAN r;
    r.codigoBarra = codigo;
    // Eleven digits from index 4 hold the amount: "00000012345" gives 12345 cents.
    for (QChar c : QStringView(codigo).mid(4, 11))
        r.valorCentavos = r.valorCentavos * 10 + (c.unicode() - u'0');
    r.dataVencimento = vencimento(codigo, emissao);
    r.linha.reserve(48);
    // The blocks take indexes 0, 11, 22 and 33 of the code. Each gains one digit, making 4 x 12 =
    // 48 characters; the routine must return a single digit for that to hold.
    for (int i = 0; i < 4; ++i) {
        digitos.resize(0);
        digitos.append(QStringView(codigo).mid(11 * i, 11));
        r.linha.append(digitos).append(QChar(u'0' + CalculaDigitoVerificador(digitos, modulo)));
    }
    return r;
}

bool PossuiVencimentoCodBarFEBRABAN(const QString& codigo, const QDate& emissao)
{
    // Looks only at the length and the date field; check digits are not tested here.
    return codigo.size() == 44 && vencimento(codigo, emissao).isValid();
}

std::optional<Recusa> verificaBloco(const QString (&blocos)[4], int bloco)
{
    // The block number counts from 1 and must lie within 1 to 4, as it indexes the array directly.
    const QString& b = blocos[bloco - 1];
    if (b.isEmpty())
        return std::nullopt;
    if (b.size() != 12)
        return recusa(kBlocoDozeDigitos);
    // Block 1 holds the character that sets the modulus for all four blocks, so a later block
    // cannot be checked before it is whole.
    if (blocos[0].size() < 12)
        return recusa(kBlocoUmPrimeiro);
    if (CalculaDigitoVerificador(b.left(11), moduloFEBRABAN(blocos[0])) != digito(b[11]))
        return recusa(kDigitoBloco);
    return std::nullopt;
}

std::vector<LeitorLinhas::Linha> LeitorLinhas::acrescenta(QByteArrayView pacote)
{
    std::vector<Linha> linhas;
    acrescenta(pacote, [&](Linha&& l) { linhas.push_back(std::move(l)); });
    return linhas;
}

std::optional<LeitorLinhas::Linha> LeitorLinhas::termina()
{
    if (m_resto.isEmpty())
        return std::nullopt;
    // The remainder takes the next line number. The counter is not reset, so a reader used again
    // goes on numbering from there.
    Linha l { ++m_numero, QString::fromLatin1(m_resto) };
    m_resto.clear();
    return l;
}

} // namespace boleto
