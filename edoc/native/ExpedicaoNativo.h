#pragma once

// The in-process form's expedition file in the text layouts "F", "P", "T" and "I": the same value
// rules as the server form's file, the columns taken from the query in the layout's order and each
// column's mask looked up once per file. The file is written in code page 1252, CR LF after each row.

#include <functional>
#include <vector>

#include <QString>
#include <QVariant>

#include "edoc/server/ExpedicaoFormato.h"

namespace db {
class Dataset;
}

class TExpedicaoNativo {
public:
    // Where a refusal is told (a red line of the form's log).
    using Aviso = std::function<void(const QString&)>;
    explicit TExpedicaoNativo(Aviso aviso);

    // The layout's file format letter; empty for a layout that does not exist.
    QString retornaFormatoLayoutArquivo(double idLayout);
    // Every row of `consulta` from its current one to its end, its columns in the layout's order and
    // named by the fields' descriptions, written into `arquivo` (created or overwritten). A letter other
    // than "F", "P", "T" or "I" is refused with its line and no file; false then. A value that cannot
    // be written throws expedicao::ErroCampo, the file holding the rows before it.
    bool geraArquivoLayoutTexto(
        db::Dataset& consulta, const QString& formato, double idLayout, const QString& arquivo);
    // The same, the columns named and their masks given by the caller.
    bool geraArquivoLayoutTexto(db::Dataset& consulta, const QString& formato, double idLayout,
        std::vector<expedicao::Coluna> colunas, const QString& arquivo);

    // The value as text (a blank when empty or null) padded with blanks, or cut, to the mask's length.
    static QString completaTextoRPAD(const QString& mascara, const QVariant& valor);

    // The field being written when the last file failed: its position, " - " and its name.
    const QString& campoAtual() const { return m_campoAtual; }

private:
    std::vector<expedicao::Coluna> colunasDaConsulta(db::Dataset& consulta, double idLayout);

    Aviso m_aviso;
    QString m_campoAtual;
};
