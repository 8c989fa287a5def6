#pragma once

// Which column of a title query feeds which field of the bank-slip web API, and as which kind of
// JSON value; the five mapping lists and the two conversions of a query row through a list.

#include <memory>
#include <utility>
#include <vector>

#include <QString>

#include "platform/net/Json.h"

namespace db {
class Dataset;
}

enum class TJSONTipoCampo { tpString, tpNumeric, tpInteger, tpBoolean, tpDate, tpDateTime, tpMoney };

// One mapping: the query's column (may be empty), the API's field and the field's kind.
class TDeDadosParaJSON {
private:
    QString m_coluna;
    QString m_campo;
    TJSONTipoCampo m_tipo;

public:
    TDeDadosParaJSON(QString coluna, QString campo, TJSONTipoCampo tipo)
        : m_coluna(std::move(coluna))
        , m_campo(std::move(campo))
        , m_tipo(tipo)
    {
    }
    const QString& NomeColunaDataSet() const { return m_coluna; }
    const QString& NomeColunaAPI() const { return m_campo; }
    TJSONTipoCampo TipoDoCampoJSON() const { return m_tipo; }
    void SetNomeColunaDataSet(const QString& coluna) { m_coluna = coluna; }
    void SetNomeColunaAPI(const QString& campo) { m_campo = campo; }
    void SetTipoDoCampoJSON(TJSONTipoCampo tipo) { m_tipo = tipo; }
};

// Text keys in order, each carrying its mapping; keys are looked up without regard to case.
class TListaMapeamento {
private:
    std::vector<std::pair<QString, std::unique_ptr<TDeDadosParaJSON>>> m_itens;

public:
    void Add(const QString& chave, std::unique_ptr<TDeDadosParaJSON> mapeamento);
    qsizetype Count() const { return qsizetype(m_itens.size()); }
    const QString& Strings(qsizetype i) const { return m_itens[size_t(i)].first; }
    const TDeDadosParaJSON& Objects(qsizetype i) const { return *m_itens[size_t(i)].second; }
    // The index of the first key equal to `chave` ignoring case; -1 when none.
    qsizetype IndexOf(const QString& chave) const;
    void Clear();
};

// The lists, built on first use and kept until LiberaMapeamentosBoleto.
const TListaMapeamento& MapeamentoBoleto();
const TListaMapeamento& MapeamentoImpressao();
const TListaMapeamento& MapeamentoCedente();
const TListaMapeamento& MapeamentoConta();
const TListaMapeamento& MapeamentoConvenio();
// Frees every mapping and list (the module's exit); the next use builds them again.
void LiberaMapeamentosBoleto();

// The current row of `q` as the slip inclusion sends it: texts with "Á" folded to "A", amounts
// written "#,##0.00" with Brazilian separators.
net::json::Value ConverteLinhaInclusao(const db::Dataset& q, const TListaMapeamento& mapeamento);
// The current row of `q` as the PDF request sends it: texts unchanged, numbers as numbers,
// date-times with a colon before the milliseconds, no amounts.
net::json::Value ConverteLinhaImpressao(const db::Dataset& q, const TListaMapeamento& mapeamento);
