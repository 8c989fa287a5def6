#pragma once

// The customer's expedition file: the value rules of its columns (number, hour and text masks as the
// layout registration writes them) and the six file layouts, with no window and no database. Every
// value is formatted here, so a file of any length costs the one query that reads its data.

#include <memory>
#include <stdexcept>
#include <vector>

#include <QByteArray>
#include <QString>

#include "platform/db/Connection.h"
#include "platform/text/Decimal.h"

namespace db {
class Dataset;
}

namespace expedicao {

// A mask or a value the rules cannot write; the text says which.
class ErroFormato : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A column that failed, by its position (from 1) and its name, with the cause.
class ErroCampo : public std::runtime_error {
public:
    ErroCampo(int posicao, const QString& nome, const QString& mensagem);
    int posicao;
    QString nome;
    QString mensagem;
};

// The number by a mask of "0" (zero filled) and "9" (no fill) digits with "," or "." as the decimal
// point: rounded half away from zero to the mask's decimals, trailing zeros of "9" decimals dropped,
// blank-padded or cut to the mask's length and trimmed; "#" for every place of a number too long.
// With a "," in the mask the point is written ",".
QString formatarNumeroExpedicao(const QString& mascara, const text::Decimal& valor);
// A date and time written "dd/mm/yyyy hh:nn:ss" (the time may be left out) by a date mask of
// DD, MM, YYYY, YY, HH24, HH12, HH, MI and SS ("," written "."); empty for an empty value.
QString formatarHoraExpedicao(const QString& valor, const QString& mascara);
// The text padded with blanks, or cut, to the mask's length; a single blank padded for an empty one.
QString completarTextoExpedicao(const QString& mascara, const QString& valor);

// The file layouts by their exact code; Nenhum for any other code.
enum class Formato { T, P, F, J, E, I, Nenhum };
Formato formatoPorCodigo(const QString& codigo);
// ".txt", ".json" or ".csv".
QString extensaoArquivo(Formato formato);

// One column of the file: the field's description (the column's name), its format text and
// whether the view gives it as a number.
struct Coluna {
    QString nome;
    QString campo; // the dataset's field it is read from; empty: the field at its own position
    QString mascara;
    bool numerica = false;
    // A time column is named "HORA" in capitals; with this set, in any case ("Hora Saída").
    bool horaEmQualquerCaixa = false;
};

// A column the view gives as a number (its floating-point and decimal kinds).
bool colunaNumerica(db::FieldType tipo);

// One value of a row: null, else a number (numeric columns) or the column's text.
struct Valor {
    bool nulo = true;
    text::Decimal numero;
    QString texto;
};

struct MascaraNumero;

// The value rules of one column, prepared once for every row of the file.
class RegraColuna {
public:
    explicit RegraColuna(const Coluna& coluna);

    const Coluna& coluna() const { return m_coluna; }
    // A numeric column: the number by the mask, a single blank for a null under a mask of "9".
    QString valorNumerico(const Valor& valor) const;
    // A text column of "F" and "E" and the first of "P" and "I", post-rule applied.
    QString valorTextoFixo(const Valor& valor) const;
    // A text column of "T", and the later ones of "P" and "I", each with its post-rule.
    QString valorDelimitado(Formato formato, const Valor& valor) const;
    // "J": the number as JSON text (a null one 0), or the string.
    QString valorJson(const Valor& valor) const;

private:
    QString formataNumero(const text::Decimal& valor) const;
    QString posRegra(const QString& v, bool soData) const;
    text::Decimal numeroDoTexto(const Valor& valor) const;

    Coluna m_coluna;
    bool m_textoFixo;
    bool m_data;
    bool m_zeros;
    bool m_hora;
    bool m_mascaraNumerica; // begins with "0" or "9"
    bool m_mascaraNove; // holds a "9": the post-rule's edit mask
    std::shared_ptr<const MascaraNumero> m_numero;
};

// The file's bytes in code page 1252 (a character it lacks written "?"), every line ended by CR LF:
// every row of the dataset from its first, its fields in the order of `colunas`. A value that
// cannot be written throws ErroCampo. Formato::Nenhum gives nothing.
QByteArray conteudoArquivo(Formato formato, db::Dataset& dados, const std::vector<Coluna>& colunas);
// The lines of a text layout ("F", "P", "T", "I") of every row from the dataset's current one to its
// end, appended to `texto`. A value that cannot be written throws ErroCampo, `texto` then holding
// the rows before it.
void acrescentaLinhasTexto(
    Formato formato, db::Dataset& dados, const std::vector<Coluna>& colunas, QString& texto);

} // namespace expedicao
