#pragma once

// The mapping form's tables are read field by field, by literal name, for every line of a document
// of hundreds of lines: a field found once is found again without building its name.

#include <array>
#include <cstddef>
#include <string_view>

#include <QString>

#include "platform/db/Dataset.h"
#include "platform/db/Field.h"

namespace mapeamento {

class NumeroDocumento;

// The field of that name (as Dataset::FieldByName finds it, failing as it does). `nome` is a
// literal: the field found is remembered by the text's address for as long as the dataset keeps
// its list of fields.
db::Field* campo(const db::Dataset& tabela, const char* nome);
// The same as Dataset::FindField finds it: none where the dataset has no such field.
db::Field* campoSeHouver(const db::Dataset& tabela, const char* nome);

// The fields of a fixed list of literal names, found once for each list of fields the dataset
// keeps: a rule that writes the same fields on every new row finds them without a look-up each.
template<std::size_t N> class CamposFixos {
public:
    explicit CamposFixos(const std::array<const char*, N>& nomes)
        : m_nomes(nomes)
    {
    }

    const std::array<db::Field*, N>& de(const db::Dataset& tabela)
    {
        if (tabela.fieldsVersion() != m_versao) {
            for (std::size_t i = 0; i < N; ++i)
                m_campos[i] = campo(tabela, m_nomes[i]);
            m_versao = tabela.fieldsVersion();
        }
        return m_campos;
    }

private:
    std::array<const char*, N> m_nomes;
    std::array<db::Field*, N> m_campos {};
    quint64 m_versao = 0; // no list of fields has version 0
};

// The place of `nome` in a fixed list of names, at compile time: a name missing from the list does
// not compile.
template<std::size_t N>
consteval std::size_t lugarNaLista(const std::array<const char*, N>& nomes, std::string_view nome)
{
    for (std::size_t i = 0; i < N; ++i)
        if (std::string_view(nomes[i]) == nome)
            return i;
    throw "field not in the list";
}

// A text into a cell; an empty one clears it.
void escreveTexto(db::Field* campo, const QString& valor);

// A number of the document into a numeric cell; an empty one leaves the cell as it is.
void escreveNumero(db::Field* campo, const NumeroDocumento& numero);

// Clears the cell unless it is already empty (null): clearing an empty cell changes nothing, and so
// runs none of the field's rules.
void limpa(db::Field* f);

} // namespace mapeamento
