#pragma once

// An element's children read by name in one walk over them; as with element paths, the first child
// of each name counts and a missing one reads as a null text (a present one's text is never null).

#include <array>
#include <cstddef>
#include <initializer_list>
#include <span>

#include <QString>
#include <QVarLengthArray>

#include "platform/xml/Document.h"
#include "purchase/import/DocumentoMapeamento.h"

namespace mapeamento {

// The first child element of each name (a null view where there is none).
template<std::size_t N>
std::array<xml::ElementView, N> PrimeirosFilhos(xml::ElementView no, const std::array<const char*, N>& nomes)
{
    std::array<xml::ElementView, N> filhos;
    no.firstChildren(nomes, filhos);
    return filhos;
}

// The text of the first child of each name into `textos` (as many as the names; left as they are
// where there is none, so null when they come in null).
void TextosFilhos(xml::ElementView no, std::span<const char* const> nomes, std::span<QString> textos);

// An attribute read as QString::toInt reads its value (0 where it is absent or no number); the usual
// plain digits are read from the document's bytes, with no text made.
int InteiroDoAtributo(xml::ElementView no, const char* nome);

// The children named at construction, found in one walk, then read by name: as a text, or as a
// number read from the element only when asked; a name not given is looked up when asked.
class TextosDoElemento {
    xml::ElementView m_no;
    QVarLengthArray<const char*, 16> m_nomes;
    QVarLengthArray<xml::ElementView, 16> m_filhos;

    xml::ElementView filho(const char* nome) const;

public:
    TextosDoElemento(xml::ElementView no, std::initializer_list<const char*> nomes);
    QString operator()(const char* nome) const { return filho(nome).text(); }
    NumeroDocumento numero(const char* nome) const { return NumeroDocumento::doElemento(filho(nome)); }
};

} // namespace mapeamento
