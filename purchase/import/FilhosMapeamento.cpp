#include "purchase/import/FilhosMapeamento.h"

#include <cstdint>
#include <vector>

#include <QVarLengthArray>

namespace mapeamento {

namespace {

constexpr qsizetype kMaiorCodigo = 8;
// Bounds what one thread keeps: a document's codes are few, and an odd one past these is widened
// each time.
constexpr std::size_t kCodigosGuardados = 64;

struct CodigoGuardado {
    // The code's bytes from the lowest, zero-padded: codes of different lengths never match, as a
    // document's text holds no NUL.
    std::uint64_t bytes;
    QString texto;
};

// The shared text of a plain ASCII code of `tamanho` bytes, packed as CodigoGuardado packs it.
QString codigoGuardado(std::uint64_t bytes, qsizetype tamanho)
{
    thread_local std::vector<CodigoGuardado> guardados;
    for (const CodigoGuardado& g : guardados)
        if (g.bytes == bytes)
            return g.texto;
    QString texto(tamanho, Qt::Uninitialized);
    QChar* out = texto.data();
    for (qsizetype i = 0; i < tamanho; ++i)
        out[i] = QChar(char16_t((bytes >> (8 * i)) & 0xff));
    if (guardados.size() < kCodigosGuardados)
        guardados.push_back({ bytes, texto });
    return texto;
}

} // namespace

QString CodigosJuntos(QByteArrayView primeiro, QByteArrayView segundo)
{
    const qsizetype tamanho = primeiro.size() + segundo.size();
    if (tamanho == 0 || tamanho > kMaiorCodigo)
        return {};
    std::uint64_t bytes = 0;
    unsigned alto = 0;
    int deslocamento = 0;
    for (const QByteArrayView parte : { primeiro, segundo })
        for (const char c : parte) {
            const auto b = static_cast<unsigned char>(c);
            alto |= b;
            bytes |= std::uint64_t(b) << deslocamento;
            deslocamento += 8;
        }
    return alto < 0x80 ? codigoGuardado(bytes, tamanho) : QString();
}

QString CodigoDoElemento(xml::ElementView no)
{
    // The bytes are read up to the code's longest, with no length taken of a longer text.
    if (const char* dados = no.textData(); dados && *dados) {
        std::uint64_t bytes = 0;
        unsigned alto = 0;
        qsizetype tamanho = 0;
        for (; tamanho <= kMaiorCodigo && dados[tamanho]; ++tamanho) {
            const auto b = static_cast<unsigned char>(dados[tamanho]);
            alto |= b;
            if (tamanho < kMaiorCodigo)
                bytes |= std::uint64_t(b) << (8 * tamanho);
        }
        if (tamanho <= kMaiorCodigo && alto < 0x80)
            return codigoGuardado(bytes, tamanho);
    }
    return no.text();
}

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
