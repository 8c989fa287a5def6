/*
 * Walks the item dataset once, the caller's callbacks drawing items and page frames while the
 * object keeps the line, the page's item count and the running total. The item loop and outside
 * callers break pages through the same routine, which resets the page's state but not the total,
 * so one object serves one invoice.
 */
#include "printing/purchase/ItensComTransporte.h"

#include "platform/db/Query.h"
#include "platform/dotmatrix/Printer.h"
#include "platform/text/Format.h"
#include "printing/purchase/LayoutNotaEntradaComum.h"

namespace layout_nota {

ItensComTransporte::ItensComTransporte(
    dotmatrix::Printer& impressora, const FormaTransporte& forma, PassosTransporte passos)
    : m_impressora(impressora)
    , m_forma(forma)
    , m_passos(std::move(passos))
    , m_linha(forma.linhaAntesItens)
{
}

void ItensComTransporte::imprime(db::Query& itens)
{
    // With itensPaginaUnica at 12, an invoice of 12 items never breaks in this loop, even if
    // itensPorPagina is 10.
    const bool variasPaginas = itens.RecordCount() > m_forma.itensPaginaUnica;
    for (itens.First(); !itens.Eof(); itens.Next()) {
        ++m_linha;
        // The carried total heads the page, above its first item; a zero total prints no line.
        if (m_paginaSeguinte && m_itensPagina == 0 && m_transportado != 0) {
            m_impressora.Imp(m_linha, m_forma.colunaDeTransporte,
                QStringLiteral("DE TRANSPORTE .....  ")
                    + text::formatFloat(QStringLiteral("###,###,##0.00"), m_transportado));
            m_linhaTransporte = true;
            ++m_linha;
        }
        ++m_itensPagina;
        m_passos.item(itens, m_linha);
        m_transportado += numero(itens, "VALOR_TOTAL");
        // With itensPorPagina at 10, the first page breaks after its 10th item, a page opened by a
        // carry line after its 9th.
        if (variasPaginas && m_itensPagina >= m_forma.itensPorPagina - (m_linhaTransporte ? 1 : 0))
            quebraPagina(m_linha);
    }
}

void ItensComTransporte::quebraPagina(int ultimaLinha)
{
    m_linha = ultimaLinha + 1;
    m_impressora.Imp(m_linha, m_forma.colunaATransportar,
        QStringLiteral("A TRANSPORTAR....    ")
            + text::formatFloat(QStringLiteral("##,###,##0.00"), m_transportado));
    m_passos.fechaPagina();
    m_impressora.Novapagina();
    m_passos.abrePagina();
    // The loop advances before it prints, so this line itself stays unused by items.
    m_linha = m_forma.linhaAntesItensSeguintes;
    m_itensPagina = 0;
    m_linhaTransporte = false;
    m_paginaSeguinte = true;
}

} // namespace layout_nota
