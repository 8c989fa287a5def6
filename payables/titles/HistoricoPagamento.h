#pragma once

// The rules of a payable title's payment history that need no window: the history's SQL with its
// filter marker, the amount paid outside payment modalities, and which settled-total lines the
// currency symbols of the installation and of the title's payments show.

#include <vector>

#include <QString>
#include <QStringList>

#include "platform/text/Decimal.h"

namespace historico {

// Where a history row comes from (the query's TIPO_LINHA).
enum class OrigemLinha {
    Pagamento = 1, // a payment of the title
    Fatura = 2, // an invoice settlement
    Aguardando = 3, // an invoice settlement awaiting approval
    Estornado = 4, // the movement a reversal undid, listed again with the reversal
    Estorno = 5, // the reversal itself
};

// The marker of the history's payment branch that a filter replaces.
inline constexpr auto kMarcadorFiltro = "/*FILTRO*/";
// Keeps only the payments made without a payment modality.
inline constexpr auto kFiltroSemModalidade = "AND pagamento_titulo.id_titulo_pagar_modalidade is null";

// Q_Baixa as designed, the marker in its payment branch; parameters :sequencial and :HOJE.
QStringList sqlBaixa();
// The designed text with the marker replaced by the filter.
QString aplicaFiltro(const QString& sqlDesenhado, const QString& filtro);
// Q_ConfigNorva, Q_Resumo and the currency symbols read for the captions.
QStringList sqlConfigNorva();
QStringList sqlResumo();
QStringList sqlCifras();

struct LinhaBaixa {
    OrigemLinha origem = OrigemLinha::Pagamento;
    text::Decimal liquido; // VALOR_LIQUIDO
};

// What was paid: the approved net payments and settlements, each reversal taking back the movement
// it undid (which the history lists a second time); settlements awaiting approval count nothing.
text::Decimal valorPago(const std::vector<LinhaBaixa>& linhas);

// The symbols of the caption query; null symbols are empty texts.
struct Cifras {
    bool existe = false;
    QString nacional; // CIFRA_NACIONAL
    QString estrangeira1; // CIFRA_ESTRANGEIRA1
    int contaInternacional = 0; // CONTA_MOEDA_INTERNACIONAL
    QString internacional1; // CIFRA_INTERNACIONAL1
    QString internacional2; // CIFRA_INTERNACIONAL2
};

// The settled-total lines as the symbols set them. Captions are the labels' design captions
// extended; an unset caption keeps the label's current text.
struct LinhasLiquidado {
    bool estrangeira1Visivel = true;
    bool estrangeira2Visivel = true;
    // "Em Aberto" moves up into the first foreign line's place.
    bool abertoSobe = false;
    QString rotuloEstrangeira1;
    QString rotuloEstrangeira2;
    // Empty: the national group keeps its title.
    QString tituloNacional;
    // Appended to the foreign group's title (the title row's CIFRA).
    QString sufixoEstrangeira;
};

// captionNacional: "Moeda Nacional"; captionLiquidado: "Liquidado".
LinhasLiquidado linhasLiquidado(
    const Cifras& cifras, const QString& captionNacional, const QString& captionLiquidado);

} // namespace historico
