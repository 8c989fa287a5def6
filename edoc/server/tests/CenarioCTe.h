/*
 * Stands in for the database behind the CT-e tab, so that a test can open the tab, mark rows and
 * see which CT-e the form works on. Both list queries are answered from ctes; the second keeps
 * just the ids in the working selection, which is stored nowhere but rebuilt from the statements
 * the form has sent. The handlers read the fixture's fields when a query runs, so a test changes
 * ctes or pendentesAverbacao before the query is opened. abreAba has to come before marca, which
 * walks the opened list.
 */
#pragma once

// Company 1's CT-e tab over the scripted database and the fake manager: the CT-e under key 15 and
// the working selection of key 1, each row as the scripted database holds it.

#include <set>

#include <QRegularExpression>

#include "edoc/server/U_eDoc.h"
#include "edoc/server/tests/CenarioGerenciador.h"
#include "platform/core/Abort.h"
#include "platform/core/ModuleError.h"
#include "platform/db/Field.h"
#include "platform/ui/Application.h"
#include "platform/ui/Person.h"
#include "platform/ui/ScriptedHost.h"
#include "testing/Printers.h"

#include <gtest/gtest.h>

namespace test {

using db::FieldType;
using db::scripted::Answer;
using ui::person::click;
using ui::person::fill;

// The 44 digits carry model 57, series 001 and number 000000301. A CTe that leaves chave empty
// gets this key whatever its own number, so a test that tells rows apart by key gives them their
// own.
inline const QString kChave = QStringLiteral("43240599888777000166570010000003011000003015");

struct CTe {
    int id;
    int serie;
    int numero;
    QString situacao;
    int sel = 0;
    int formaEmissao = 1;
    int tomadorPapel = 4;
    int manual = 0;
    QString chave = {}; // kChave when empty
};

// Company 1's CT-e under key 15 (closed ones: the list query filters the others) and the working
// selection of key 1, each row as the scripted database holds it.
class CTeGerenciador : public ::testing::Test, public test::CenarioGerenciador {
protected:
    ui::ScriptedHost host;
    // The fifth value is sel: 8101 starts marked in the list and the other two do not. That mark
    // is separate from the working selection, which starts empty.
    std::vector<CTe> ctes { { 8101, 1, 300, QStringLiteral("D"), 1 }, { 8102, 2, 300, QStringLiteral("A") },
        { 8103, 1, 301, QStringLiteral("C") } };
    TF_eDoc* f = new TF_eDoc();
    // The cancelled CT-e whose endorsement waits to be retried; none of the CT-e has an insurer.
    std::vector<int> pendentesAverbacao;

    CTeGerenciador()
    {
        // ADD_FAILURE records the failure without leaving the test, so the statements after it
        // still run.
        host.onFailure = [](const QString& m) { ADD_FAILURE() << m.toStdString(); };
        server.addHandler("PRG #2781\\*", [this](db::scripted::Call&) {
            std::vector<std::vector<QVariant>> r;
            for (int id : pendentesAverbacao)
                r.push_back({ double(id) });
            return Answer::result({ { "ID_CTE", FieldType::Float } }, r);
        });
        server.addResult("FROM NORVA_FIS.CTE C, NORVA_FIS.CTE_SEGURO CS",
            { { "UTILIZA_WEB_SERVICE", FieldType::Float }, { "USUARIO_WEB_SERVICE", FieldType::String },
                { "SENHA_WEB_SERVICE", FieldType::String }, { "CODIGO_ATM", FieldType::String },
                { "ARQUIVO_CTE", FieldType::Memo }, { "XML_CANCELAMENTO", FieldType::Memo } },
            std::vector<db::scripted::Row> {});
        // Same columns for both queries; the true asks for the rows of the working selection
        // alone.
        server.addHandler("PRG #2601", [this](db::scripted::Call&) { return linhas(false); });
        server.addHandler("PRG #2602", [this](db::scripted::Call&) { return linhas(true); });
        server.addResult(
            "PRG #2130", { { "DESCRICAO", FieldType::String } }, { { QStringLiteral("Situação") } });
        manager.responde("/ManagerAPIWeb/cte/modo?GETVENCIMENTOCERTIFICADO", "20/02/2027 23:59:59");
        manager.responde(
            "/ManagerAPIWeb/cte/status", test::kStatus.arg(QStringLiteral("Normal")).toStdString());
    }
    // This body runs before the members and the base are destroyed, so what the application frees
    // here can still reach host, the scripted database and the manager.
    ~CTeGerenciador() override { ui::application().freeOwned(); }

    // Key 1 as the statements sent so far left it.
    std::vector<double> selecao() const
    {
        // Matches the parameters as the log prints them: "[CHAVE=Integer 1, DADOS=Float 8101]"
        // yields 8101. An insert under another key does not match and is left out.
        static const QRegularExpression insercao(QStringLiteral("\\[CHAVE=Integer 1, DADOS=Float (\\d+)\\]"));
        std::vector<double> ids;
        for (const auto& e : server.statements("CLAUSULA_IN")) {
            const QString l = e.line();
            // Replays the log in order, so a delete of key 1 drops what came before it: insert
            // 8101, delete, insert 8103 leaves {8103}. The closing bracket in the comparison keeps
            // a delete of key 10 from counting.
            if (l.startsWith(QLatin1String("SQL: DELETE")) && l.endsWith(QLatin1String("[Chave=Integer 1]")))
                ids.clear();
            else if (const auto m = insercao.match(l); m.hasMatch())
                ids.push_back(m.captured(1).toDouble());
        }
        return ids;
    }

    Answer linhas(bool selecionados)
    {
        // Worked out once per query, from the statements sent before it. Rows then follow the
        // order of ctes, and an id inserted twice still gives one row.
        const std::vector<double> selecao = this->selecao();
        std::vector<std::vector<QVariant>> r;
        for (const CTe& c : ctes) {
            if (selecionados && std::find(selecao.begin(), selecao.end(), double(c.id)) == selecao.end())
                continue;
            // Values are matched to the columns below by position, so both lists change together.
            // The payer's id derives from the CT-e's: 8101 gives 700 + 1 = 701.
            r.push_back({ c.id, 1.0, QStringLiteral("57"), QStringLiteral("CTe"), c.serie, c.numero,
                c.situacao, c.formaEmissao, c.tomadorPapel, QStringLiteral("Situação ") + c.situacao,
                QStringLiteral("Normal"), QStringLiteral("Normal"), 1234567.5, 1234567.5, 980.25,
                QStringLiteral("99888777000166"), c.sel, c.id, c.chave.isEmpty() ? kChave : c.chave,
                700 + c.id % 100, QStringLiteral("Tomador ") + QString::number(c.id), c.manual });
        }
        return Answer::result(
            { { "ID_CTE", FieldType::Float }, { "CODIGO_EMPRESA", FieldType::Float },
                { "MODELO_DOCUMENTO_FISCAL", FieldType::String }, { "ESPECIE", FieldType::String },
                { "SERIE", FieldType::Integer }, { "NUMERO_DOCUMENTO", FieldType::Integer },
                { "SITUACAO", FieldType::String }, { "FORMA_EMISSAO", FieldType::Integer },
                { "TOMADOR_PAPEL", FieldType::Integer }, { "SITUACAO_NOTA", FieldType::String },
                { "MODO", FieldType::String }, { "DESCRICAO_TIPO_CTE", FieldType::String },
                { "VALOR_PRESTACAO_SERVICO_TOTAL", FieldType::Float },
                { "VALOR_PREST_SERVICO_TOTAL", FieldType::Float }, { "VALOR_TOTAL_CARGA", FieldType::Float },
                { "CNPJ", FieldType::String }, { "SEL", FieldType::Integer },
                { "ID_NOTA_FISCAL", FieldType::Float }, { "CHAVE_ACESSO", FieldType::String },
                { "TOMADOR_ID_ENTIDADE", FieldType::Float }, { "TOMADOR_RAZAO_SOCIAL", FieldType::String },
                { "DOCUMENTO_MANUAL", FieldType::Integer } },
            r);
    }

    // The CT-e tab as gerenciarCTe leaves it, without showing the form.
    void abreAba()
    {
        for (ui::TabSheet* a : { &f->TabSheetNFe, &f->TabSheetRomaneio, &f->TabSheetOrdemCompra,
                 &f->TabSheetViagem, &f->TabSheetDFe, &f->TabSheetMDFe, &f->TabSheetNFSe })
            a->SetTabVisible(false);
        f->TabSheetCTe.SetTabVisible(true);
        f->PageControl1.SetActivePage(&f->TabSheetCTe);
        // Opened before the next line, which reads the CNPJ from the current row.
        f->Q_Cte.Open();
        f->configurarParametrosEdoc(f->Q_Cte.FieldByName(QStringLiteral("CNPJ"))->Value());
        f->carregarModosCTe();
        // Comes after carregarModosCTe, which fills the list this index points into.
        f->comboModo.SetItemIndex(0);
    }

    void marca(std::set<int> ids)
    {
        db::Query& q = f->Q_Cte;
        for (q.First(); !q.Eof(); q.Next()) {
            q.Edit();
            // count on a set is 0 or 1, so CT-e outside ids are unmarked too. The change stays in
            // the opened query: ctes keeps its sel, which linhas would hand out again on a new
            // run.
            q.FieldByName(QStringLiteral("SEL"))
                ->SetAsInteger(ids.count(q.FieldByName(QStringLiteral("ID_CTE"))->AsInteger()));
            q.Post();
        }
    }
};

} // namespace test
