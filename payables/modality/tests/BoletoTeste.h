/*
 * Supplies the slip, the field layouts and the helpers that the collection tests run on. A test
 * picks a kind and a bar-code type through the form; when the form asks for that type's layout,
 * two scripted queries are answered from one in-memory table, the first with every piece to cut
 * and the second with the distinct fields. Decoded values land in the title's record, which the
 * helpers set directly or snapshot for comparison.
 */
#pragma once

// The fixture of the collection sub-tabs' tests: a slip's bar code and typed line, and the field
// layouts of three bar-code types answered by the scripted server.

#include "payables/modality/CodigoBoleto.h"
#include "payables/modality/ColetaBoleto.h"
#include "payables/modality/tests/LeiautesTeste.h"
#include "platform/ui/DbCtrlGrid.h"

namespace boleto_teste {

using db::FieldType;
using db::scripted::Answer;
using db::scripted::Call;
using modalidade_teste::LeiautesTeste;

// 44 digits, cut by layout 5001 as 237 (bank), 9 (currency), 1 (check digit), 1000 (due factor),
// 0000012345 (value, 123,45) and the last 25 as the free field.
const QString kCodigoBarra = QStringLiteral("23791100000000123451234567890123456789012345");
// The same slip as typed: 47 digits once the separators go. Positions 10, 21 and 32 (4, 7, 7)
// belong to no field, so the layout skips them and joins 12345, 6789012345 and 6789012345 into the
// free field of the bar code.
const QString kLinhaImpressa = QStringLiteral("23791.23454 67890.123457 67890.123457 1 10000000012345");

struct Linha {
    // 0 for a bar code, 1 for a typed line; compared with the query's tipo parameter.
    double tipo;
    int ordem;
    const char* nome;
    const char* descricao;
    // Counted from 1, so a piece ends at posicao + tamanho - 1: 20 with 25 ends at 44, while 40
    // with 8 ends at 47.
    int posicao;
    int tamanho;
};

class BoletoModalidade : public LeiautesTeste {
protected:
    // The field layouts by bar-code type: 5001 reads the slip whole, 5002 reaches position 47 for
    // a bar code, 5003 puts the due factor into a date column.
    std::map<double, std::vector<Linha>> leiautes {
        { 5001,
            { { 0, 1, "CODIGO_BANCO", "Banco", 1, 3 }, { 0, 2, "MOEDA", "Moeda", 4, 1 },
                { 0, 3, "DIGITO_CODIGO_BARRA", "Dígito", 5, 1 }, { 0, 4, "FATOR_VENCIMENTO", "Fator", 6, 4 },
                { 0, 5, "VALOR_DOCUMENTO", "Valor", 10, 10 }, { 0, 6, "CAMPO_LIVRE", "Campo Livre", 20, 25 },
                { 1, 1, "CODIGO_BANCO", "Banco", 1, 3 }, { 1, 2, "MOEDA", "Moeda", 4, 1 },
                { 1, 3, "CAMPO_LIVRE", "Campo Livre", 5, 5 }, { 1, 4, "CAMPO_LIVRE", "Campo Livre", 11, 10 },
                { 1, 5, "CAMPO_LIVRE", "Campo Livre", 22, 10 },
                { 1, 6, "DIGITO_CODIGO_BARRA", "Dígito", 33, 1 },
                { 1, 7, "FATOR_VENCIMENTO", "Fator", 34, 4 },
                { 1, 8, "VALOR_DOCUMENTO", "Valor", 38, 10 } } },
        { 5002,
            { { 0, 1, "CAMPO_LIVRE", "Campo Livre", 20, 25 }, { 0, 2, "NOSSO_NUMERO", "Nosso", 40, 8 } } },
        { 5003,
            { { 0, 1, "CAMPO_LIVRE", "Campo Livre", 20, 25 },
                { 0, 2, "DATA_VENCIMENTO_BOLETO", "Vencimento", 6, 4 } } },
    };

    void SetUp() override
    {
        LeiautesTeste::SetUp();
        server.addHandler(QStringLiteral("SELECT ORDEM, NOME_CAMPO, DESCRICAO, POSICAO, TAMANHO FROM "
                                         "Norva_Fin\\.v_Config_Boleto"),
            [this](Call& c) {
                // Rows leave in the order the table declares them; nothing here sorts by ordem, so
                // declare them already in order.
                std::vector<std::vector<QVariant>> linhas;
                // An id absent from the table gets an empty entry from operator[], and so a result
                // with columns but no rows.
                for (const Linha& l : leiautes[c.value(QStringLiteral("id_tipo_codbar")).toDouble()])
                    if (l.tipo == c.value(QStringLiteral("tipo")).toDouble())
                        linhas.push_back({ double(l.ordem), QString::fromLatin1(l.nome),
                            QString::fromUtf8(l.descricao), double(l.posicao), double(l.tamanho) });
                return Answer::result({ { "ORDEM", FieldType::Float }, { "NOME_CAMPO", FieldType::String },
                                          { "DESCRICAO", FieldType::String }, { "POSICAO", FieldType::Float },
                                          { "TAMANHO", FieldType::Float } },
                    linhas);
            });
        server.addHandler(
            QStringLiteral("SELECT DISTINCT DESCRICAO, NOME_CAMPO FROM Norva_Fin\\.v_Config_Boleto"),
            [this](Call& c) {
                std::vector<std::vector<QVariant>> linhas;
                for (const Linha& l : leiautes[c.value(QStringLiteral("id_tipo_codbar")).toDouble()]) {
                    const std::vector<QVariant> par { QString::fromUtf8(l.descricao),
                        QString::fromLatin1(l.nome) };
                    // The pair is compared whole, so the three free-field pieces of a typed line
                    // become one row: 8 pieces of type 5001 give 6 fields.
                    if (l.tipo == c.value(QStringLiteral("tipo")).toDouble()
                        && std::find(linhas.begin(), linhas.end(), par) == linhas.end())
                        linhas.push_back(par);
                }
                return Answer::result(
                    { { "DESCRICAO", FieldType::String }, { "NOME_CAMPO", FieldType::String } }, linhas);
            });
    }

    // The Banco do Brasil collection sub-tab with the kind and bar-code type chosen.
    static void naCobrancaBB(TF_Titulo_Pagar_Detalhe_Modalidade& m, const QString& tipo, double idTipo)
    {
        ui::person::choose(escolha(m, aba("TabBrasil")), tipo);
        // QString::number keeps six significant digits for a double, so a longer id would be typed
        // in rounded exponent form.
        ui::person::fill(*m.find<ui::Control>(QStringLiteral("dbtTipoCodBarBB")), QString::number(idTipo));
    }

    static void poe(TF_Titulo_Pagar_Detalhe& t, const char* coluna, const QVariant& v)
    {
        // Goes straight to the dataset field, without passing through an entry; a null QVariant
        // blanks the column.
        t.Q_Titulo_Modalidade.FieldByName(QLatin1String(coluna))->SetValue(v);
    }

    // The record's slip columns, to compare a refused code's record whole.
    static QVariantMap colunasBoleto(TF_Titulo_Pagar_Detalhe& t)
    {
        // A column missing from this list can change without the comparisons noticing, so a layout
        // that fills a new column needs it added here.
        QVariantMap r;
        for (const char* c :
            { "CODIGO_BANCO", "MOEDA", "DIGITO_CODIGO_BARRA", "FATOR_VENCIMENTO", "VALOR_DOCUMENTO",
                "CAMPO_LIVRE", "NOSSO_NUMERO", "DATA_VENCIMENTO_BOLETO", "CODIGO_BARRA_BOLETO" })
            r.insert(QLatin1String(c), campo(t, c));
        return r;
    }
};

const QString kProprio = QStringLiteral("Liquidação de Títulos do próprio Banco");

} // namespace boleto_teste
