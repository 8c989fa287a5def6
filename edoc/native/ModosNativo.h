#pragma once

// The emission modes of the in-process manager: the modes are the components' own operation
// modes, and the lists offered depend on the state the component is configured for.

#include <QString>
#include <QStringList>

#include "edoc/support/EdocTipos.h"
#include "platform/fiscal/Component.h"

namespace modos_nativo {

// A mode list and the caption of its contingency authoriser's status line (empty: unchanged).
struct ListaModos {
    QStringList itens;
    QString legenda;
};

// "Normal", the NF-e contingency authoriser of the state ("SVC-AN" or "SVC-RS"), "EPEC".
ListaModos ModosNFe(const QString& uf);
// "Normal", "FS-DA", the CT-e contingency authorisers of the state ("SVC-SP", "SVC-RS"), "EPEC", "NFF".
ListaModos ModosCTe(const QString& uf);

// Whether a state occurs in a list of the authorisers (an empty state is in none).
bool UfEmLista(const QString& uf, const QString& lista);
extern const char* const kNFeSvcAn;
extern const char* const kNFeSvcRs;
extern const char* const kCTeSvcSp;
extern const char* const kCTeSvcRs;
extern const char* const kCTeComContingencia;

// The code and word of a chosen item, by its text: NF-e FS-DA 5, SVC-AN 6, SVC-RS 7, EPEC 4,
// anything else Normal 1; CT-e Normal 1, FS-DA 5, SVC-RS 7, SVC-SP 8, EPEC 4, NFF 3, and an unknown
// text leaves the record as given.
TFormaEmissao FormaEmissaoNFe(const QString& texto);
TFormaEmissao FormaEmissaoCTe(const QString& texto, TFormaEmissao anterior);

// The NF-e contingency mode of the state: SVC-AN, else SVC-RS, else Normal.
fiscal::NfeMode ModoContingenciaNFe(const QString& uf);

} // namespace modos_nativo
