#pragma once

// The set-ups of the Banco do Brasil, Santander, Real, Unibanco and Citibank layouts as tables: for a
// kind, the sub-tab shown, the favoured panels, what else the kind asks and, for a tax kind, the tax
// panels, the exercise caption and the reference number's state.

#include <optional>
#include <span>

#include <QString>

#include "payables/modality/AbasLeiaute.h"
#include "payables/modality/TiposModalidade.h"

namespace modalidade {

// What a kind asks beyond its sub-tab and panels.
enum class Extra {
    Nenhum,
    // A collection title: the slip's field grid is reloaded.
    Boleto,
    // A bill by bar code that may be an FGTS payment: the tax tab and the FGTS panel follow the
    // switch, the other tax panels hide, and without FGTS the service type becomes "98".
    Fgts,
    // Santander's bills and taxes by bar code: bar-code entry, service type "98", the grid reloaded.
    CodigoBarras,
};

struct LinhaConfiguracao {
    // The kinds of the row, apart by blanks.
    const char* codigos;
    Pagina pagina;
    // The favoured-name and favoured-document panels shown.
    bool nome;
    bool documento;
    Extra extra = Extra::Nenhum;
    // Panels shown and hidden, apart by blanks: a tax panel's word (see colunasDoPainel) or a
    // control's name.
    const char* mostra = "";
    const char* esconde = "";
    // Santander's tax and IPVA sub-tabs take "Tributos e Impostos SEM código de barras - " before
    // the kind's text.
    bool semCodigoBarras = false;
};

// The reference number's label and edit on a tax kind.
enum class Referencia { Intocada, Ativa, Inativa };

struct LinhaTributo {
    const char* codigos;
    // The exercise caption; null leaves it as it is.
    const char* exercicio;
    // The tax panels shown, by word; every other tax panel hides.
    const char* paineis;
    Referencia referencia = Referencia::Intocada;
};

struct ConfiguracaoListaFixa {
    Leiaute leiaute;
    std::span<const LinhaConfiguracao> linhas;
    std::span<const LinhaTributo> tributos;
};

// The set-up table of a layout; none for a layout set up otherwise.
const ConfiguracaoListaFixa* configuracaoListaFixa(Leiaute leiaute);
// The row or tax row of a kind (exact membership); none for a kind the table does not list.
const LinhaConfiguracao* linhaDoTipo(const ConfiguracaoListaFixa& c, const QString& codigo);
const LinhaTributo* tributoDoTipo(const ConfiguracaoListaFixa& c, const QString& codigo);
// Whether a kind is one of a list of codes apart by blanks.
bool tipoNaLista(const char* lista, const QString& codigo);

// The tax panels by the columns they hold: "exercicio", "parcela", "receita", "outras",
// "inscricao", "divida", "servico", "fgts" (three columns) and "documento". For a column of the tax
// sub-tab: whether it belongs to a tax panel and, if so, whether the words name that panel.
std::optional<bool> painelTributoMostra(const char* palavras, const QString& coluna);
// Whether a word names a tax panel.
bool ehPainelTributo(const QString& palavra);

} // namespace modalidade
