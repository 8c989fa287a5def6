#pragma once

// The TX2 text of one NF-e: the header with its references, bill, export fields, taxpayer
// observations and authorised parties, the items with their parts, the payments and the
// intermediary, read through the field queries and written by their groups' rules. A plain class:
// the manager form lends it what only the form knows (the environment shown, the printer, its log).

#include <functional>
#include <memory>
#include <vector>

#include <QString>

#include "edoc/server/Tx2RegrasNFe.h"
#include "edoc/support/EdocTipos.h"

namespace db {
class Dataset;
class Query;
} // namespace db

namespace tx2 {

struct AmbienteTX2NFe {
    QString ambientePainel; // the environment the status panel shows; may be empty
    // The environment read from the manager's status, for a panel that shows none.
    std::function<QString()> ambienteManager;
    QString impressora; // the user's manager printer; empty for none
    double empresaParametros = 0; // the company of the manager parameters
    bool faturamentoPorCaixa = false;
    std::function<void(const QString&)> logErro; // a red line in the form's log
    std::function<void(double id_nota)> setarSituacaoNFeDigitacao;
    // The send's checks of one note, run on its header row before it is written.
    std::function<void(const db::Dataset& cabecalho, double id_nota)> validarNota;
    std::function<void(TNFe&)> adicionarEmailTX2NFe;
    // The in-process form's text: each referenced key once per note (listed under key 33 of
    // NORVA.CLAUSULA_IN), every taxpayer observation as its own part with the RCDC row, the presumed
    // credit only when the company sends it, and the instalments only when one falls due after the
    // issue or there are more than one.
    bool varianteNativa = false;
};

// Base64 of the SHA-1 of the CSRT code followed by the note's 44-digit key.
QString hashCSRT(const QString& codigo, const QString& chave);
// The installation's per-box invoicing: NORVA_FATURAMENTO_CAIXA or FaturamentoPorCaixa, "1" on.
bool faturamentoPorCaixa();

class GeradorTX2NFe {
public:
    explicit GeradorTX2NFe(AmbienteTX2NFe ambiente);
    ~GeradorTX2NFe();
    GeradorTX2NFe(const GeradorTX2NFe&) = delete;
    GeradorTX2NFe& operator=(const GeradorTX2NFe&) = delete;

    // Builds the note's text into the record, sets its key and stores the text.
    void gerarTX2NFe(TNFe& nfe);
    // Stores the record's text; a failure is a red line naming the note, and the work goes on.
    void gravarTX2NFe(const TNFe& nfe);

private:
    // The note being written: its company, model, environment letter and technical-note dates.
    struct Nota {
        double id = 0;
        double empresa = 0;
        QString modelo;
        QString ambiente;
        QString tpAmb;
        QDate emissao; // the issue date the header wrote
        bool creditoPresumido = true; // the items' presumed-credit parts are sent
        VigenciasNFe vigencias;
    };
    void adicionarReferenciasTX2NFe(const Nota& nota, QStringList& linhas);
    void escreverReferenciasTX2NFe(const Nota& nota, QStringList& linhas);
    bool escreverParcelas(const Nota& nota);
    void adicionarCobrancaTX2NFe(const Nota& nota, QStringList& linhas);
    void adicionarExportacaoTX2NFe(const Nota& nota, QStringList& linhas);
    void adicionarObservacoesContribuinteTX2(const Nota& nota, QStringList& linhas);
    void adicionarAutorizacaoXMLTX2(const Nota& nota, QStringList& linhas);
    void gerarItensTX2NFe(const Nota& nota, QStringList& linhas);
    void adicionarDeclaracaoImportacaoTX2(double id_item, QStringList& linhas);
    void adicionarAdicoesTX2(double id_item, QStringList& linhas);
    void adicionarCreditoPresumidoTX2(const Nota& nota, double id_item, QStringList& linhas);
    void adicionarExportacaoIndiretaTX2(double id_item, QStringList& linhas);
    void adicionarOrigemCombustivelTX2(double id_item, QStringList& linhas);
    void adicionarPagamentosTX2NFe(const Nota& nota, TNFe& nfe);
    void recusarMeioPagamento(const Nota& nota, const QDate& vigencia, const QString& ambiente);

    // A field query made once (its text built only then) and reopened with each row's key.
    using TextoConsulta = QStringList (*)();
    db::Query& consulta(int indice, TextoConsulta sql);
    db::Query& consulta(int indice, const QStringList& sql);
    // The same opened with an item's key.
    db::Query& abreItem(int indice, TextoConsulta sql, double id_item);

    AmbienteTX2NFe m_ambiente;
    std::vector<std::unique_ptr<db::Query>> m_consultas;
};

} // namespace tx2
