#include "purchase/import/FilhosMapeamento.h"

#include <cstring>

namespace mapeamento {

void TextosFilhos(xml::ElementView no, std::span<const char* const> nomes, std::span<QString> textos)
{
    QVarLengthArray<xml::ElementView, 16> filhos(nomes.size());
    no.firstChildren(nomes, filhos);
    for (qsizetype i = 0; i < filhos.size(); ++i) {
        if (!filhos[i].isNull())
            textos[i] = filhos[i].text();
    }
}

int InteiroDoAtributo(xml::ElementView no, const char* nome)
{
    const QByteArrayView bytes = no.attributeBytes(nome);
    // Up to nine digits always fit an int.
    if (!bytes.isEmpty() && bytes.size() <= 9) {
        int valor = 0;
        bool digitos = true;
        for (const char c : bytes) {
            digitos = digitos && c >= '0' && c <= '9';
            valor = valor * 10 + (c - '0');
        }
        if (digitos)
            return valor;
    }
    return no.attribute(nome).toInt();
}

TextosDoElemento::TextosDoElemento(xml::ElementView no, std::initializer_list<const char*> nomes)
    : m_no(no)
    , m_nomes(nomes)
{
    m_filhos.resize(m_nomes.size());
    no.firstChildren(m_nomes, m_filhos);
}

xml::ElementView TextosDoElemento::filho(const char* nome) const
{
    // The same literal is usually the same pointer; the bytes decide otherwise.
    for (qsizetype i = 0; i < m_nomes.size(); ++i) {
        if (m_nomes[i] == nome)
            return m_filhos[i];
    }
    for (qsizetype i = 0; i < m_nomes.size(); ++i) {
        if (std::strcmp(m_nomes[i], nome) == 0)
            return m_filhos[i];
    }
    xml::ElementView achado;
    m_no.firstChildren(std::span(&nome, 1), std::span(&achado, 1));
    return achado;
}

} // namespace mapeamento
