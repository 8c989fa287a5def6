#pragma once

// An element's children read by name in one walk over them; as with element paths, the first child
// of each name counts and a missing one reads as a null text (a present one's text is never null).

#include <array>
#include <cstddef>
#include <cstring>
#include <span>

#include <QByteArrayView>
#include <QString>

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

// The same through a table of the names built once.
template<std::size_t N>
std::array<xml::ElementView, N> PrimeirosFilhos(xml::ElementView no, const xml::ElementNames<N>& nomes)
{
    std::array<xml::ElementView, N> filhos;
    no.firstChildren(nomes, filhos);
    return filhos;
}

// The text of the first child of each name into `textos` (as many as the names; left as they are
// where there is none, so null when they come in null).
void TextosFilhos(xml::ElementView no, std::span<const char* const> nomes, std::span<QString> textos);

// The text of an element that holds a short code (a situation, a CFOP, a unit): a document repeats
// a handful of them over its lines, so each plain ASCII code is widened once and its text shared.
// Any other text, and a missing element, read as text() reads them.
QString CodigoDoElemento(xml::ElementView no);
// Two short plain ASCII codes joined into one shared text the same way; a null text where they are
// empty, too long or not plain ASCII.
QString CodigosJuntos(QByteArrayView primeiro, QByteArrayView segundo);

// An attribute read as QString::toInt reads its value (0 where it is absent or no number); the usual
// plain digits are read from the document's bytes, with no text made.
int InteiroDoAtributo(xml::ElementView no, const char* nome);

// The children of a table of names, found in one walk, then read by their place in the table (or by
// name): as a text, or as a number read from the element only when asked; a name not in the table
// is looked up when asked.
template<std::size_t N> class TextosDoElemento {
    xml::ElementView m_no;
    const xml::ElementNames<N>& m_nomes;
    std::array<xml::ElementView, N> m_filhos;

    xml::ElementView filho(const char* nome) const
    {
        // The same literal is usually the same pointer; the bytes decide otherwise.
        for (std::size_t i = 0; i < m_nomes.size(); ++i)
            if (m_nomes[i] == nome)
                return m_filhos[i];
        for (std::size_t i = 0; i < m_nomes.size(); ++i)
            if (std::strcmp(m_nomes[i], nome) == 0)
                return m_filhos[i];
        xml::ElementView achado;
        m_no.firstChildren(std::span(&nome, 1), std::span(&achado, 1));
        return achado;
    }

public:
    // `nomes` outlives the reader (a table built once).
    TextosDoElemento(xml::ElementView no, const xml::ElementNames<N>& nomes)
        : m_no(no)
        , m_nomes(nomes)
    {
        no.firstChildren(nomes, m_filhos);
    }
    QString operator()(const char* nome) const { return filho(nome).text(); }
    NumeroDocumento numero(const char* nome) const { return NumeroDocumento::doElemento(filho(nome)); }
    xml::ElementView elemento(std::size_t lugar) const { return m_filhos[lugar]; }
    QString texto(std::size_t lugar) const { return m_filhos[lugar].text(); }
    NumeroDocumento numero(std::size_t lugar) const { return NumeroDocumento::doElemento(m_filhos[lugar]); }
};

// What every NF-e line build reads of a `det`, and the tax groups of its `imposto`.
inline constexpr xml::ElementNames kFilhosDet(std::array { "prod", "imposto" });
inline constexpr xml::ElementNames kGruposImposto(std::array { "ICMS", "IPI", "COFINS", "PIS" });

} // namespace mapeamento
