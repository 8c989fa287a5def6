/*
 * Works out from a state's code which emission modes to offer for NF-e and CT-e, and turns the
 * text of a chosen mode into its code. The state lists are plain strings searched through
 * UfEmLista, on which both mode lists and ModoContingenciaNFe rest. The item texts are also the
 * keys compared by the FormaEmissao functions, so a text changed in one place must change in the
 * other.
 */
#include "edoc/native/ModosNativo.h"

namespace modos_nativo {

const char* const kNFeSvcAn = "AC, AL, AP, CE, DF, ES, MG, PA, PB, PI, RJ, RN, RO, RR, RS, SC, SE, SP, TO";
const char* const kNFeSvcRs = "AM, BA, GO, MA, MS, MT, PE, PR";
const char* const kCTeSvcSp = "AP, PE, RR, SP, PR, MG";
const char* const kCTeSvcRs
    = "AC, AL, AM, BA, CE, DF, ES, GO, MA, PA, PB, PI, RJ, RN, RO, SC, SE, TO, MT, MS, RS";
// The states of kCTeSvcSp followed by those of kCTeSvcRs, typed out again: a state added to either
// must be added here too.
const char* const kCTeComContingencia = "AP, PE, RR, SP, PR, MG,AC, AL, AM, BA, CE, DF, ES, GO, MA, PA, PB, "
                                        "PI, RJ, RN, RO, SC, SE, TO, MT, MS, RS";

bool UfEmLista(const QString& uf, const QString& lista)
{
    const QString u = uf.trimmed();
    // Every string contains the empty one, so without the first test a blank state would be found
    // in each list. Case counts: " SP " is trimmed and found, "sp" is not.
    return !u.isEmpty() && lista.contains(u);
}

ListaModos ModosNFe(const QString& uf)
{
    ListaModos r;
    // "BA" gives Normal, SVC-RS, EPEC; a state in neither list gives Normal, EPEC and an empty
    // caption.
    r.itens << QStringLiteral("Normal");
    if (UfEmLista(uf, QString::fromLatin1(kNFeSvcAn))) {
        r.itens << QStringLiteral("SVC-AN");
        r.legenda = QStringLiteral("Situação SVC-AN");
    } else if (UfEmLista(uf, QString::fromLatin1(kNFeSvcRs))) {
        r.itens << QStringLiteral("SVC-RS");
        r.legenda = QStringLiteral("Situação SVC-RS");
    }
    r.itens << QStringLiteral("EPEC");
    return r;
}

ListaModos ModosCTe(const QString& uf)
{
    ListaModos r;
    r.itens << QStringLiteral("Normal") << QStringLiteral("FS-DA");
    if (UfEmLista(uf, QString::fromLatin1(kCTeSvcSp))) {
        r.itens << QStringLiteral("SVC-SP");
        r.legenda = QStringLiteral("Situação SVC-SP");
    }
    // Not an else: the two lists share no state, but one put in both would get both items and this
    // caption.
    if (UfEmLista(uf, QString::fromLatin1(kCTeSvcRs))) {
        r.itens << QStringLiteral("SVC-RS");
        r.legenda = QStringLiteral("Situação SVC-RS");
    }
    r.itens << QStringLiteral("EPEC") << QStringLiteral("NFF");
    return r;
}

TFormaEmissao FormaEmissaoNFe(const QString& texto)
{
    struct Item {
        const char* texto;
        std::int16_t codigo;
    };
    static const Item itens[] = { { "FS-DA", 5 }, { "SVC-AN", 6 }, { "SVC-RS", 7 }, { "EPEC", 4 } };
    for (const Item& i : itens)
        if (texto == QLatin1String(i.texto))
            return { i.codigo, texto, {} };
    return { 1, QStringLiteral("Normal"), {} };
}

TFormaEmissao FormaEmissaoCTe(const QString& texto, TFormaEmissao anterior)
{
    struct Item {
        const char* texto;
        std::int16_t codigo;
    };
    static const Item itens[]
        = { { "Normal", 1 }, { "FS-DA", 5 }, { "SVC-RS", 7 }, { "SVC-SP", 8 }, { "EPEC", 4 }, { "NFF", 3 } };
    for (const Item& i : itens)
        if (texto == QLatin1String(i.texto)) {
            // The record came by value: the caller's own is untouched, and its remaining members
            // pass through.
            anterior.codigo = i.codigo;
            anterior.descricao = texto;
            return anterior;
        }
    return anterior;
}

fiscal::NfeMode ModoContingenciaNFe(const QString& uf)
{
    if (UfEmLista(uf, QString::fromLatin1(kNFeSvcAn)))
        return fiscal::NfeMode::SvcAn;
    if (UfEmLista(uf, QString::fromLatin1(kNFeSvcRs)))
        return fiscal::NfeMode::SvcRs;
    return fiscal::NfeMode::Normal;
}

} // namespace modos_nativo
