#include "purchase/import/ConsultaPorChaves.h"

#include <algorithm>
#include <iterator>

#include <QString>

#include "platform/db/Field.h"
#include "platform/db/Param.h"

namespace mapeamento {

namespace {

// The most characters a placeholder takes: ":P" and the digits of an int.
constexpr qsizetype kMarcadorMaximo = 12;

// Writes ":P<n>" (n above zero) at `saida`, its digits in place, and returns the end: a block's
// list of placeholders makes no string per number.
char16_t* escreveMarcador(char16_t* saida, int n)
{
    char16_t digitos[10];
    std::size_t k = std::size(digitos);
    do {
        digitos[--k] = char16_t(u'0' + n % 10);
        n /= 10;
    } while (n > 0);
    *saida++ = u':';
    *saida++ = u'P';
    return std::copy(digitos + k, digitos + std::size(digitos), saida);
}

// The characters written from `inicio` to `fim` of `texto`, made for more, become the text.
QString escrito(QString& texto, const char16_t* inicio, const char16_t* fim)
{
    texto.resize(fim - inicio);
    return texto;
}

} // namespace

QString marcadorChave(int chave, int valor, int largura)
{
    QString marcador(kMarcadorMaximo, Qt::Uninitialized);
    char16_t* inicio = reinterpret_cast<char16_t*>(marcador.data());
    return escrito(marcador, inicio, escreveMarcador(inicio, chave * largura + valor + 1));
}

QString marcadoresChaves(int chaves, int largura)
{
    // Each value takes its placeholder and ", "; each key of several values its parentheses.
    QString lista(qsizetype(chaves) * (largura * (kMarcadorMaximo + 2) + 2), Qt::Uninitialized);
    char16_t* const inicio = reinterpret_cast<char16_t*>(lista.data());
    char16_t* saida = inicio;
    int n = 0;
    for (int k = 0; k < chaves; ++k) {
        if (k > 0) {
            *saida++ = u',';
            *saida++ = u' ';
        }
        if (largura > 1)
            *saida++ = u'(';
        for (int v = 0; v < largura; ++v) {
            if (v > 0) {
                *saida++ = u',';
                *saida++ = u' ';
            }
            saida = escreveMarcador(saida, ++n);
        }
        if (largura > 1)
            *saida++ = u')';
    }
    return escrito(lista, inicio, saida);
}

namespace {

// Binds each block's keys and hands the statement to `corre`.
void porBlocos(const std::vector<QVariant>& valores, int largura,
    const std::function<std::unique_ptr<db::Query>(int chaves)>& monta, UltimoBloco ultimo,
    const std::function<void(db::Query& q)>& corre)
{
    const int total = int(valores.size()) / largura;
    const bool completa = ultimo == UltimoBloco::CompletoComNulos && total > kChavesPorBloco;
    // The full blocks share one statement, prepared once; the last one, shorter, has its own unless
    // its places left over are bound to NULL (only where there is more than one block).
    std::unique_ptr<db::Query> q;
    int chavesDoBloco = 0;
    int primeiro = 0;
    for (int inicio = 0; inicio < total; inicio += kChavesPorBloco) {
        const int chaves = std::min(kChavesPorBloco, total - inicio);
        const int marcadores = completa ? kChavesPorBloco : chaves;
        if (!q || marcadores != chavesDoBloco) {
            q = monta(marcadores);
            q->Prepare();
            chavesDoBloco = marcadores;
            // The placeholders follow one another among the statement's parameters, from :P1 on.
            const db::Params& parametros = q->Params();
            primeiro = 0;
            while (primeiro < parametros.Count() && parametros[primeiro]->Name() != QLatin1String("P1"))
                ++primeiro;
            if (primeiro + marcadores * largura > parametros.Count())
                throw db::DatasetError(
                    QStringLiteral("a consulta por chaves não tem os parâmetros :P1 a :P%1")
                        .arg(marcadores * largura));
        }
        q->Close();
        db::Params& parametros = q->Params();
        for (int v = 0; v < chaves * largura; ++v)
            parametros[primeiro + v]->SetValue(valores[std::size_t(inicio * largura + v)]);
        for (int v = chaves * largura; v < marcadores * largura; ++v)
            parametros[primeiro + v]->Clear();
        corre(*q);
    }
}

} // namespace

void consultaPorChaves(const std::vector<QVariant>& valores, int largura,
    const std::function<std::unique_ptr<db::Query>(int chaves)>& monta,
    const std::function<void(db::Query& resposta)>& le, UltimoBloco ultimo)
{
    porBlocos(valores, largura, monta, ultimo, [&](db::Query& q) {
        q.Open();
        le(q);
    });
}

void consultaPorChaves(const std::vector<QVariant>& valores, int largura,
    const std::function<std::unique_ptr<db::Query>(int chaves)>& monta,
    std::initializer_list<const char*> colunas, const std::function<void(const db::ResultRow& linha)>& le,
    UltimoBloco ultimo)
{
    porBlocos(valores, largura, monta, ultimo, [&](db::Query& q) { q.ReadRows(colunas, le); });
}

} // namespace mapeamento
