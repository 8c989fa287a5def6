#pragma once

// The freight letters of the selected CT-e: the letters never printed go out with a print record
// each, those printed before through the reprint control (a draft marked "Sem Valor" unless a user
// of the second-copy list asks for a clean copy), three copies to a letter; afterwards the
// database makes the incoming invoice of each letter.

#include <memory>

#include <QString>

#include "frame/U_NORVA.h"
#include "platform/db/DataSource.h"
#include "platform/db/Query.h"
#include "platform/report/Report.h"
#include "platform/text/Decimal.h"

class TF_eDoc;

// The letter's amounts; the balance takes every deduction the letter prints.
struct ValoresCartaFrete {
    text::Decimal totalSubcontratacao;
    text::Decimal inss;
    text::Decimal sestSenat;
    text::Decimal adiantamento;
    text::Decimal pedagio;
    text::Decimal irrf;
    text::Decimal seguro;
    text::Decimal outrosDescontos;
};
text::Decimal SaldoReceberCartaFrete(const ValoresCartaFrete& v);

class TCartaFrete {
public:
    explicit TCartaFrete(TF_eDoc& form);
    ~TCartaFrete();
    TCartaFrete(const TCartaFrete&) = delete;
    TCartaFrete& operator=(const TCartaFrete&) = delete;

    TF_eDoc& f;

    // The letters of the CT-e in key 1 and 6 (never printed) and in key 1 and 5 (printed before).
    db::Query Q_CartaFrete { QString::fromLatin1(kDataBase) };
    db::DataSource DS_CartaFrete { &Q_CartaFrete };
    db::Query Q_CartaFreteImpressa { QString::fromLatin1(kDataBase) };
    db::DataSource dsCartaFreteImpressa { &Q_CartaFreteImpressa };

    // Prints (true) or previews (false) the letters of the selected CT-e.
    void imprimeCartaFrete(bool p_imprimir);
    // The incoming invoice of every letter just printed, and of a reprinted one that has none.
    void geraNotaEntradaCartaFrete();

    void controlarReimpressaoCartaFrete(bool p_imprimir);
    void imprimirCartaFreteImpressa(bool p_imprimir);
    // One print record of the letter: the database user and the server's clock.
    void registrarEmissaoCartaFrete(double sequencial_carta_frete);

    report::Report& ppCartaFrete() { return *m_relatorio; }

    // The in-process form's letter: under each contract label a second line ("ppLabel278") reads
    // "RODOVIÁRIO DE BENS" with a CIOT and nothing without, the third copy's title keeping its text;
    // and a letter printed for the first time, like a reprinted one, gets its incoming invoice only
    // while no invoice refers to it.
    void usaVarianteNativa();

private:
    std::unique_ptr<report::Report> m_relatorio;
    bool m_nativa = false;
    bool possuiNotaEntrada(double sequencial_carta_frete);
    // The three "Sem Valor" marks.
    void semValor(bool visivel);
    void ppCartaFreteBeforePrint(db::Query& cartas);
    void ppDetailBandCartaBeforePrint(db::Query& cartas);
    void verificarCabecalhoCartaFrete(db::Query& cartas);
    void exibirCabecalhoCartaFrete(db::Query& cartas);
    // Logos, issuer block and titles of the three copies.
    void mostrarCabecalho(bool visivel);
    void imprimir(db::Query& cartas, bool p_imprimir);
    void gerarNotaEntrada(double id_cte);
};
