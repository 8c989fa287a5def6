/*
 * Answers the form's queries from plain vectors, a map and sets, which the handlers read when a
 * statement arrives, so a test changes a field first and the next opened query shows it. A load
 * leads to its trip through viagemDoRomaneio, and a trip to its CT-e through the viagem of the
 * rows in ctes. The selection is kept in no field: selecao and chave replay the logged CLAUSULA_IN
 * statements, and the query for the selected CT-e is answered from that replay. abreRomaneio and
 * abreViagem bring a tab to its opened state, after which clicaMarca can tick rows.
 */
#pragma once

// The load, trip and purchase-order tabs over the scripted database: the loads' invoices, the trips
// and MDF-e each load leads to, the trips' CT-e, the working selection of key 1 and the
// statements the undo sends.

#include <map>
#include <set>

#include <QRegularExpression>

#include "edoc/server/U_eDoc.h"
#include "edoc/server/tests/CenarioGerenciador.h"
#include "platform/core/Abort.h"
#include "platform/db/Field.h"
#include "platform/ui/Application.h"
#include "platform/ui/Person.h"
#include "platform/ui/ScriptedHost.h"
#include "testing/Printers.h"

#include <gtest/gtest.h>

namespace test {

// The lists fill this by position, so the order of the members matters. The four numbers suffice
// for an invoice in "D", which listaRomaneio returns already ticked.
struct NotaRomaneio {
    int id;
    int numero;
    int romaneio;
    int pedido;
    QString situacao = QStringLiteral("D");
    QString reentrega = QStringLiteral("Não");
    int faturado = 0; // SEQUENCIAL_PEDIDO_FATURADO of the outgoing invoice
};

// Filled by position too: { 8202, 40, 312, "A" } is id, viagem, numero and situacao, and the rest
// keep their defaults.
struct CTeViagem {
    int id;
    int viagem;
    int numero;
    QString situacao = QStringLiteral("D");
    QString especie = QStringLiteral("CTe");
    int foraSistema = 0;
};

class RomaneioGerenciador : public ::testing::Test, public CenarioGerenciador {
protected:
    ui::ScriptedHost host;
    // Load 900 has two invoices and no trip, while load 901 has one invoice and, through
    // viagemDoRomaneio, trip 40. Both answers of the trip look-up are thus at hand without any
    // set-up.
    std::vector<NotaRomaneio> notas { { 6101, 501, 900, 7001 }, { 6102, 502, 900, 7002 },
        { 6103, 503, 901, 7003 } };
    std::vector<CTeViagem> ctes { { 8201, 40, 311 }, { 8202, 40, 312, QStringLiteral("A") } };
    std::map<int, int> viagemDoRomaneio { { 901, 40 } };
    std::set<int> romaneiosComMDFe; // the load (or its master) carries an MDF-e
    std::set<int> viagensComMDFe;
    // Empty means that the look-up succeeds.
    QString erroViagemRomaneio; // the trip look-up fails with this text
    // Built before the constructor body runs, so the handlers registered there do not exist yet
    // while the form is being created.
    TF_eDoc* f = new TF_eDoc();

    RomaneioGerenciador()
    {
        // An unexpected failure in the interface fails the test but does not stop it, as
        // ADD_FAILURE is not fatal.
        host.onFailure = [](const QString& m) { ADD_FAILURE() << m.toStdString(); };
        manager.responde("/ManagerAPIWeb/cte/modo?GETVENCIMENTOCERTIFICADO", "20/02/2027 23:59:59");
        manager.responde("/ManagerAPIWeb/cte/status", kStatus.arg(QStringLiteral("Normal")).toStdString());
        // The patterns are regular expressions. The escaped asterisk must follow the number
        // directly, so a longer program number that starts with the same digits does not match.
        server.addHandler("PRG #2841\\*", [this](db::scripted::Call&) { return listaRomaneio(); });
        // Gives one row with the trip, or no rows when the load is not in viagemDoRomaneio: 901
        // gives 40 and 900 gives an empty result. The error text wins over both.
        server.addHandler("PRG #2842\\*", [this](db::scripted::Call& c) {
            if (!erroViagemRomaneio.isEmpty())
                return Answer::failure(erroViagemRomaneio);
            std::vector<std::vector<QVariant>> r;
            if (const auto v = viagemDoRomaneio.find(c.value(QStringLiteral("SEQUENCIAL_ROMANEIO")).toInt());
                v != viagemDoRomaneio.end())
                r.push_back({ v->second });
            return Answer::result({ { "ID_CTE_VIAGEM", FieldType::Integer } }, r);
        });
        // A hit in either set is enough for the single row 9401, so a test can put the MDF-e on
        // the load or on the trip.
        server.addHandler("PRG #2843\\*", [this](db::scripted::Call& c) {
            std::vector<std::vector<QVariant>> r;
            if (romaneiosComMDFe.count(c.value(QStringLiteral("SEQUENCIAL_ROMANEIO")).toInt())
                || viagensComMDFe.count(c.value(QStringLiteral("ID_CTE_VIAGEM")).toInt()))
                r.push_back({ 9401 });
            return Answer::result({ { "ID_MDFE", FieldType::Integer } }, r);
        });
        // Echoes the load it was asked for, so the row fits whichever load the test uses. It does
        // not look at the MDF-e sets.
        server.addHandler("PRG #2844\\*", [](db::scripted::Call& c) {
            return Answer::result(
                { { "ID_MDFE", FieldType::Float }, { "SEL", FieldType::Integer },
                    { "NUMERO_MDFE", FieldType::Integer }, { "SEQUENCIAL_ROMANEIO", FieldType::Float },
                    { "EMITENTE_CNPJ", FieldType::String }, { "CODIGO_EMPRESA", FieldType::Float } },
                std::vector<std::vector<QVariant>> {
                    { 9401.0, 1, 77, c.value(QStringLiteral("SEQUENCIAL_ROMANEIO")),
                        QStringLiteral("11222333000181"), 1.0 } });
        });
        // One handler serves two statements and tells them apart by the parameter. With a load it
        // lists that load's trip, and nothing if there is none; without one it lists the trips
        // found in ctes. The set keeps a trip from counting twice: 8201 and 8202 both give 40.
        server.addHandler("PRG #284[56]\\*", [this](db::scripted::Call& c) {
            std::set<int> viagens;
            if (c.hasParam(QStringLiteral("SEQUENCIAL_ROMANEIO"))) {
                const auto v = viagemDoRomaneio.find(c.value(QStringLiteral("SEQUENCIAL_ROMANEIO")).toInt());
                if (v != viagemDoRomaneio.end())
                    viagens.insert(v->second);
            } else {
                for (const CTeViagem& t : ctes)
                    viagens.insert(t.viagem);
            }
            return listaViagem(viagens);
        });
        server.addHandler("PRG #2602\\*", [this](db::scripted::Call&) { return ctesSelecionados(); });
        // Matched by its text instead of a program number. The invoice id is taken from the last
        // parameter, so it has to stay last in the statement.
        server.addHandler(
            "SEQUENCIAL_PEDIDO_FATURADO.*FROM NORVA_MAT.NOTA_SAIDA", [this](db::scripted::Call& c) {
                std::vector<std::vector<QVariant>> r;
                for (const NotaRomaneio& n : notas)
                    if (c.params().back().value.toInt() == n.id)
                        r.push_back({ n.faturado });
                return Answer::result({ { "SEQUENCIAL_PEDIDO_FATURADO", FieldType::Integer } }, r);
            });
    }
    // The body runs before the members are destroyed, so what is freed here can still reach host
    // and the lists the handlers read.
    ~RomaneioGerenciador() override { ui::application().freeOwned(); }

    // Key 1 as the statements sent so far left it.
    std::vector<int> selecao() const
    {
        // The comma after the 1 keeps keys such as 13 out, and \w+ accepts whatever type name the
        // value was logged with.
        static const QRegularExpression insercao(QStringLiteral("\\[CHAVE=Integer 1, DADOS=\\w+ (\\d+)"));
        std::vector<int> ids;
        for (const auto& e : server.statements("CLAUSULA_IN")) {
            const QString l = e.line();
            // Only a delete whose sole parameter is the key empties the list; one that ends
            // differently leaves it alone. Inserting 8201, deleting the key and inserting 8202
            // therefore leaves just 8202.
            if (l.startsWith(QLatin1String("SQL: DELETE")) && l.endsWith(QLatin1String("[Chave=Integer 1]")))
                ids.clear();
            else if (const auto m = insercao.match(l); m.hasMatch())
                ids.push_back(m.captured(1).toInt());
        }
        return ids;
    }

    // Key `numero` as the statements sent so far left it.
    std::vector<int> chave(int numero) const
    {
        // Same replay as selecao, but the pattern depends on numero and so cannot be static.
        const QRegularExpression insercao(
            QStringLiteral("\\[CHAVE=Integer %1, DADOS=\\w+ (\\d+)").arg(numero));
        const QString apaga = QStringLiteral("[Chave=Integer %1]").arg(numero);
        std::vector<int> ids;
        for (const auto& e : server.statements("CLAUSULA_IN")) {
            const QString l = e.line();
            if (l.startsWith(QLatin1String("SQL: DELETE")) && l.endsWith(apaga))
                ids.clear();
            else if (const auto m = insercao.match(l); m.hasMatch())
                ids.push_back(m.captured(1).toInt());
        }
        return ids;
    }

    // Returns the invoices of every load, whatever key 14 holds, so the row of load 901 also
    // appears after abreRomaneio has chosen 900.
    Answer listaRomaneio() const
    {
        // Counted ahead of the rows because the total is repeated on each of them as
        // QTDE_REENTREGA.
        int reentregas = 0;
        for (const NotaRomaneio& n : notas)
            reentregas += n.reentrega == u"Sim" ? 1 : 0;
        std::vector<std::vector<QVariant>> r;
        for (const NotaRomaneio& n : notas)
            r.push_back({ n.situacao == u"P" || n.situacao == u"D" ? 1 : 0, QStringLiteral("55"),
                QStringLiteral("NFe"), 1, n.numero, n.romaneio, QStringLiteral("Situação ") + n.situacao,
                QStringLiteral("Normal"), n.pedido, n.reentrega, 320, QStringLiteral("Mercado Central Ltda"),
                QDateTime(QDate(2024, 5, 20), QTime(8, 0)), QDateTime(QDate(2024, 5, 20), QTime(8, 0)),
                12345.6, QStringLiteral("Boleto"), 1, QStringLiteral("Venda"),
                QStringLiteral("ANA 20/05/2024"), n.id,
                QStringLiteral("3524051122233300018155001000000%1").arg(n.numero), 1530.25,
                QStringLiteral("Transportes Rápidos"), n.situacao, 1.0, 1, n.id + 1000, reentregas });
        // Names and values are paired by position. A new column needs its value at the same place
        // in the rows above.
        return Answer::result(
            { { "SEL", FieldType::Integer }, { "MODELO", FieldType::String },
                { "ESPECIE", FieldType::String }, { "SERIE", FieldType::Integer },
                { "NUMERO_DOCUMENTO", FieldType::Integer }, { "SEQUENCIAL_ROMANEIO", FieldType::Integer },
                { "SITUACAO_NOTA", FieldType::String }, { "MODO", FieldType::String },
                { "SEQUENCIAL_PEDIDO", FieldType::Integer }, { "REENTREGA", FieldType::String },
                { "CODIGO_ENTIDADE_DEST", FieldType::Integer }, { "NOME_DEST", FieldType::String },
                { "DATA_EMISSAO", FieldType::DateTime }, { "DATA_SAIDA_ENTRADA", FieldType::DateTime },
                { "VALOR_TOTAL", FieldType::Float }, { "ESPECIE_COBRANCA", FieldType::String },
                { "BANCO", FieldType::Integer }, { "CATEGORIA", FieldType::String },
                { "CRIACAO", FieldType::String }, { "ID_NOTA_FISCAL", FieldType::Integer },
                { "CHAVE_ACESSO", FieldType::String }, { "PESO_BRUTO", FieldType::Float },
                { "NOME_TRANSPORTADORA", FieldType::String }, { "SITUACAO", FieldType::String },
                { "CODIGO_EMPRESA", FieldType::Float }, { "FORMA_EMISSAO", FieldType::Integer },
                { "SEQUENCIAL_NOTA_SAIDA", FieldType::Integer }, { "QTDE_REENTREGA", FieldType::Integer } },
            r);
    }

    // Situations "P" and "D" come ticked, so by default 8201 has SEL 1 and 8202, in "A", has 0.
    // The CT-e id also fills ID_NOTA_FISCAL, as it does in ctesSelecionados.
    Answer listaViagem(const std::set<int>& viagens) const
    {
        std::vector<std::vector<QVariant>> r;
        for (const CTeViagem& c : ctes)
            if (viagens.count(c.viagem))
                r.push_back({ QStringLiteral("Situação ") + c.situacao,
                    c.situacao == u"P" || c.situacao == u"D" ? 1 : 0, QStringLiteral("57"), c.especie, 1,
                    c.numero, c.viagem, 1850.5, QStringLiteral("99888777000166"), 1.0, c.id, c.id });
        return Answer::result(
            { { "SITUACAO", FieldType::String }, { "SEL", FieldType::Integer },
                { "MODELO_DOCUMENTO_FISCAL", FieldType::String }, { "ESPECIE", FieldType::String },
                { "SERIE", FieldType::Integer }, { "NUMERO_DOCUMENTO", FieldType::Integer },
                { "ID_CTE_VIAGEM", FieldType::Integer },
                { "VALOR_PRESTACAO_SERVICO_TOTAL", FieldType::Float }, { "CNPJ", FieldType::String },
                { "CODIGO_EMPRESA", FieldType::Float }, { "ID_CTE", FieldType::Integer },
                { "ID_NOTA_FISCAL", FieldType::Integer } },
            r);
    }

    // Walks ctes and not the selection, so the rows keep the order of ctes and an id inserted
    // twice still gives one row.
    Answer ctesSelecionados() const
    {
        const std::vector<int> ids = selecao();
        std::vector<std::vector<QVariant>> r;
        for (const CTeViagem& c : ctes)
            if (std::find(ids.begin(), ids.end(), c.id) != ids.end())
                r.push_back({ c.id, c.especie, c.numero, c.situacao, c.foraSistema, c.id, 0 });
        return Answer::result(
            { { "ID_CTE", FieldType::Integer }, { "ESPECIE", FieldType::String },
                { "NUMERO_DOCUMENTO", FieldType::Integer }, { "SITUACAO", FieldType::String },
                { "DOCUMENTO_EMITIDO_FORA_SISTEMA", FieldType::Integer },
                { "ID_NOTA_FISCAL", FieldType::Integer }, { "CTE_IMPORTADO_TERCEIRO", FieldType::Integer } },
            r);
    }

    // The load tab as gerenciarRomaneio leaves it, without showing the form.
    void abreRomaneio()
    {
        // Key 14 is emptied first so that 900 is its sole load, and both steps come before the
        // query is opened.
        LimpaClausulaIn(14);
        InsereClausulaIn(14, 900);
        for (ui::TabSheet* a : { &f->TabSheetNFe, &f->TabSheetCTe, &f->TabSheetOrdemCompra,
                 &f->TabSheetViagem, &f->TabSheetDFe, &f->TabSheetMDFe, &f->TabSheetNFSe })
            a->SetTabVisible(false);
        f->TabSheetRomaneio.SetTabVisible(true);
        f->PageControl1.SetActivePage(&f->TabSheetRomaneio);
        f->btnExportaRomaneioExcel.SetVisible(true);
        f->Q_Romaneio.Open();
    }

    // The trip tab as gerenciarViagem leaves it, without showing the form.
    void abreViagem()
    {
        for (ui::TabSheet* a : { &f->TabSheetNFe, &f->TabSheetCTe, &f->TabSheetOrdemCompra,
                 &f->TabSheetRomaneio, &f->TabSheetDFe, &f->TabSheetMDFe, &f->TabSheetNFSe })
            a->SetTabVisible(false);
        f->TabSheetViagem.SetTabVisible(true);
        f->PageControl1.SetActivePage(&f->TabSheetViagem);
        // Opened last, with the tab already visible and active. Unlike abreRomaneio, no key is
        // filled first.
        f->Q_Viagem.Open();
    }

    // A person's click on the tick of a row of the view.
    static void clicaMarca(ui::GridDBTableView& view, int linha)
    {
        // The key press goes to the focused cell, so the row and the SEL column have to be set
        // before it. linha is a row index of the view, not a document id.
        view.SetFocusedRowIndex(linha);
        view.SetFocusedColumn(view.GetColumnByFieldName(QStringLiteral("SEL")));
        ui::person::press(*view.Grid(), QStringLiteral("Space"));
    }
};

} // namespace test
