#pragma once

// Item lines over as many pages as the items need: a full page closes with the running total
// ("A TRANSPORTAR") right below its last item, and the next page opens with it ("DE TRANSPORTE")
// above its first item unless it is zero. The forms that carry totals differ in their lines,
// capacities and columns, and in what closes and opens a page.

#include <functional>

namespace db {
class Query;
}

namespace dotmatrix {
class Printer;
}

namespace layout_nota {

struct FormaTransporte {
    int linhaAntesItens; // the line before the first page's first item
    int linhaAntesItensSeguintes; // the line before the carry line of the pages after it
    int itensPorPagina; // a page's items; one less on a page opened by a "DE TRANSPORTE" line
    int itensPaginaUnica; // an invoice of up to this many items stays on one page
    int colunaDeTransporte;
    int colunaATransportar;
};

struct PassosTransporte {
    std::function<void(db::Query& itens, int linha)> item; // the current item's line
    std::function<void()> fechaPagina; // what closes a page that continues (asterisks, footer)
    std::function<void()> abrePagina; // the new page's header, after the page end
};

class ItensComTransporte {
public:
    ItensComTransporte(dotmatrix::Printer& impressora, const FormaTransporte& forma, PassosTransporte passos);

    // Prints every item, each on an item line of some page: a full page of an invoice that needs
    // more than one breaks, also when the invoice's last item filled it.
    void imprime(db::Query& itens);
    // Closes the page as a full one below `ultimaLinha` and opens the next, for what does not fit
    // below the items.
    void quebraPagina(int ultimaLinha);
    // The last line used on the current page.
    int linha() const { return m_linha; }

private:
    dotmatrix::Printer& m_impressora;
    FormaTransporte m_forma;
    PassosTransporte m_passos;
    int m_linha;
    int m_itensPagina = 0;
    bool m_linhaTransporte = false;
    bool m_paginaSeguinte = false;
    double m_transportado = 0;
};

} // namespace layout_nota
