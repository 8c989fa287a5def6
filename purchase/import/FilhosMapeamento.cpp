#include "purchase/import/FilhosMapeamento.h"

#include <QVarLengthArray>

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

} // namespace mapeamento
