/*
 * Answers the form's statements by pattern and records what it prints, so a test drives the form
 * itself with scripted parts around it. The handlers capture the scenario and read its public
 * fields when a statement arrives, so a test sets the fields first, then acts, and may change them
 * between two actions. Key lists are not stored anywhere: they are rebuilt from the server's
 * statement log and follow whatever the form has sent. The constructor registers the rules before
 * it creates the form, and the destructor frees the form while the server and the scripted
 * components still exist.
 */
#pragma once

// The in-process form of company 3 over the scripted database and the scripted components (SP,
// homologation): the loads handed over under key 14 with their invoices, the trips each load or
// trip leads to with their CT-e and manifests, the working selection of key 1, and the freight
// letters of the ticked CT-e with their print records, the second-copy list, the carrier's header
// parameter and the incoming invoices asked for. The tests bring their own dialog host.

#include <algorithm>
#include <map>
#include <set>
#include <vector>

#include <QDateTime>
#include <QRegularExpression>
#include <QTemporaryDir>

#include "edoc/native/U_eDoc_Nativo.h"
#include "edoc/support/ComponentesEdoc.h"
#include "frame/U_NORVA.h"
#include "platform/core/ScopedValue.h"
#include "platform/db/Database.h"
#include "platform/db/Field.h"
#include "platform/db/scripted/Server.h"
#include "platform/fiscal/Scripted.h"
#include "platform/report/Document.h"
#include "platform/report/Output.h"
#include "platform/ui/Application.h"
#include "platform/ui/Person.h"

#include <gtest/gtest.h>

namespace abas_nativo {

using db::FieldType;
using db::scripted::Answer;
using Linhas = std::vector<std::vector<QVariant>>;

// One row of the trip list. Tests fill it by position, so { 8201, 40, 311 } is CT-e 8201 on trip
// 40 with number 311, and the defaults cover the rest; a new field belongs at the end.
struct CTeViagem {
    int id;
    int viagem;
    int numero;
    QString situacao = QStringLiteral("A");
    QString especie = QStringLiteral("CTe");
    int foraSistema = 0;
};

// Joined to a CTeViagem through cte, which must match its id. The letter's printed number is not a
// field: the answer derives it as sequencial + 9000, so letter 11 is asked about as 9011.
struct Carta {
    int cte;
    int numeroCTe;
    int sequencial; // the letter
    bool impressa;
    bool temNotaEntrada = false;
    QString ciot = {};
};

// The printer: each document's text and its dump.
class ImpressoraGravada : public report::PrintHost {
public:
    bool askPrinter(report::PrintJob&, int) override { return true; }
    void print(const report::Document& document, const report::PrintJob&) override
    {
        // Both lists get one entry per document, so equal positions mean the same document until a
        // test clears just one of them.
        impressos << report::textLines(document).join(u'\n');
        paginas << document.dump();
    }
    QStringList printerNames() const override { return {}; }
    QStringList impressos;
    QStringList paginas;
};

inline QVariant parametro(const db::scripted::LogEntry& e, const QString& nome)
{
    for (const auto& p : e.params)
        if (p.name.compare(nome, Qt::CaseInsensitive) == 0)
            return p.value;
    ADD_FAILURE() << "no parameter " << nome.toStdString();
    return {};
}

class CenarioAbasNativo {
public:
    db::scripted::Server server;
    // Members are built in declaration order and destroyed in reverse, so whatever refers to
    // another member has to stand after it: the connection after the server, the factory after the
    // fiscal server, the print host after the printer.
    db::scripted::Connection connection { server };
    db::Database database { QString::fromLatin1(kDataBase) };
    fiscal::scripted::Server fiscal;
    fiscal::ScopedFactory instalada { fiscal.factory() };
    QTemporaryDir pasta;
    // Points the components' configuration at a temporary folder for the life of the scenario.
    // QTemporaryDir::path has no trailing slash, hence the one added here.
    core::ScopedValue<QString> pastaConfiguracao { edoc::detail::pastaConfiguracaoComponentes(),
        pasta.path() + u'/' };
    ImpressoraGravada impressora;
    report::ScopedPrintHost usaImpressora { impressora };

    // Load to trip. A load without an entry gets no trip row and, when asked about by load, no
    // CT-e either.
    std::map<int, int> viagemDoRomaneio { { 900, 40 } };
    // A manifest is found when the load is in this set or its trip is in the next one; one of the
    // two is enough.
    std::set<int> romaneiosComMDFe;
    std::set<int> viagensComMDFe;
    bool manifestosFechados = true; // false: the manifests found are all still open
    std::vector<CTeViagem> ctes { { 8201, 40, 311 }, { 8202, 40, 312 } };
    std::vector<Carta> cartas;
    // imprimeCartas turns this on and does not turn it back, so later openings of the trip tab in
    // the same test still see each row ticked.
    bool todosMarcados = false; // every CT-e of the trip list ticked, whatever its situation
    bool usuarioSegundaVia = true;
    int retirarCabecalho = 0;
    // The load list's rows (whatever loads key 14 holds).
    std::vector<db::Column> colunasRomaneio { { "SEL", FieldType::Integer },
        { "NUMERO_DOCUMENTO", FieldType::Integer }, { "SEQUENCIAL_ROMANEIO", FieldType::Integer },
        { "ID_NOTA_FISCAL", FieldType::Integer }, { "SITUACAO", FieldType::String },
        { "CODIGO_EMPRESA", FieldType::Float }, { "FORMA_EMISSAO", FieldType::Integer },
        { "VALOR_TOTAL", FieldType::Float }, { "PESO_BRUTO", FieldType::Float } };
    // Values pair with colunasRomaneio by position: ticked, invoice number 501, load 900, invoice
    // id 6101, situation D, company 3, and so on. A test that adds a column must add its value to
    // each row.
    Linhas linhasRomaneio { { 1, 501, 900, 6101, QStringLiteral("D"), 3.0, 1, 12345.6, 1530.25 } };
    // Not deleted by the scenario directly: the application's freeOwned in the destructor frees
    // it.
    TF_eDoc_Nativo* f = nullptr;

    // UTF-8 text, so it must be read with fromUtf8. %1 takes one letter number or several joined
    // by a comma, as in "9013, 9014", because one question covers the whole run.
    static constexpr const char* kPergunta = "Carta Frete  Nº [%1] já impressa.\rDeseja reimprimir?";

    CenarioAbasNativo()
    {
        database.Attach(connection);
        // This is 578 days after the date the scripted SYSDATE gives, 2 June 2025; moving one date
        // means looking at the other.
        fiscal.state.certificateExpiry = QDateTime(QDate(2027, 1, 1), QTime(0, 0));
        // The letters' statement reads the employee too: its rules come before the company's.
        cartasFrete();
        empresa();
        romaneiosEViagens();
        server.addAffected("^DELETE NORVA\\.CLAUSULA_IN", 0);
        server.addAffected("^INSERT INTO NORVA\\.CLAUSULA_IN", 1);
        // Created only after the rules are in place, so that anything it asks while being built
        // finds its answer.
        f = new TF_eDoc_Nativo();
        for (fiscal::Component* c :
            std::initializer_list<fiscal::Component*> { f->fcNFe.get(), f->fcCTe.get(), f->fcMDFe.get() })
            c->setUf(QStringLiteral("SP"));
    }
    // The form and its components go before the stand-in that made them.
    ~CenarioAbasNativo() { ui::application().freeOwned(); }

    // A key list as the statements sent so far left it.
    std::vector<int> chave(int n) const
    {
        // Reads the id out of a logged insert: "[CHAVE=Integer 1, DADOS=Integer 8201" gives 8201
        // for key 1. The comma after the key number keeps key 1 from matching key 14, and the type
        // of DADOS is left open.
        const QRegularExpression insercao(QStringLiteral("\\[CHAVE=Integer %1, DADOS=\\w+ (\\d+)").arg(n));
        std::vector<int> ids;
        // Replays the log in order: a delete for the key empties the list and an insert appends to
        // it. Insert 8201, delete, insert 8202 leaves { 8202 }. Repeated ids stay repeated, and
        // statements cleared from the log no longer count.
        for (const auto& e : server.statements("CLAUSULA_IN")) {
            const QString l = e.line();
            // The comparison is case-sensitive and expects the key as the delete's only parameter,
            // spelled "Chave" here but "CHAVE" in the insert. A delete logged in another form
            // would leave the old ids in the list.
            if (l.startsWith(QLatin1String("SQL: DELETE"))
                && l.endsWith(QStringLiteral("[Chave=Integer %1]").arg(n)))
                ids.clear();
            else if (const auto m = insercao.match(l); m.hasMatch())
                ids.push_back(m.captured(1).toInt());
        }
        return ids;
    }

    // The trip tab as gerenciarViagem leaves it, without showing the form.
    void abreViagem()
    {
        for (ui::TabSheet* a : { &f->TabSheetNFe, &f->TabSheetCTe, &f->TabSheetOrdemCompra,
                 &f->TabSheetRomaneio, &f->TabSheetDFe, &f->TabSheetMDFe, &f->TabSheetNFSe })
            a->SetTabVisible(false);
        f->TabSheetViagem.SetTabVisible(true);
        f->PageControl1.SetActivePage(&f->TabSheetViagem);
        // Closed first so that opening runs the query again and picks up fields changed since the
        // last call.
        f->Q_Viagem.Close();
        f->Q_Viagem.Open();
    }

    // A person's click on the tick of a row of the view.
    static void clicaMarca(ui::GridDBTableView& view, int linha)
    {
        // The key press goes to the focused cell, so row and column are set before it. The row is
        // the view's index, counted from the top as currently shown.
        view.SetFocusedRowIndex(linha);
        view.SetFocusedColumn(view.GetColumnByFieldName(QStringLiteral("SEL")));
        ui::person::press(*view.Grid(), QStringLiteral("Space"));
    }

    // The letters of the CT-e of `cartas`, all ticked on the trip tab, printed.
    void imprimeCartas()
    {
        ctes.clear();
        for (const Carta& c : cartas)
            ctes.push_back({ c.cte, 40, c.numeroCTe });
        todosMarcados = true;
        abreViagem();
        f->imprimeCartaFrete(true);
    }

    // The letters a print record was written for, in order.
    std::vector<double> registros() const
    {
        // The parameter holds the letter's sequencial, not the CT-e id: printing { 8201, 311, 11 }
        // yields 11. A letter recorded twice appears twice, and clearing the server's log starts
        // the list afresh.
        std::vector<double> r;
        for (const auto& e : server.statements("PRG #2872"))
            r.push_back(parametro(e, QStringLiteral("ID_CTE_CARTA_FRETE")).toDouble());
        return r;
    }

private:
    void empresa()
    {
        // Patterns are regular expressions searched for in the statement, and each row's values
        // pair with the columns by position.
        server.addResult("P.EDOC_HOST",
            { { "CNPJ", FieldType::String }, { "EDOC_MOTIVOS_CONTINGENCIA", FieldType::String },
                { "ATIVA_CONTROLE_EPEC", FieldType::Integer },
                { "CONTROLE_EPEC_INTERVALO", FieldType::Integer }, { "CODIGO_EMPRESA", FieldType::Float },
                { "QTD_DIAS_NOTIFICACAO", FieldType::Integer }, { "CIDADE", FieldType::String } },
            { { QStringLiteral("11222333000343"), QStringLiteral("Falha na SEFAZ;Sem internet"), 0, 0, 3.0,
                50, QStringLiteral("Campo Grande") } });
        server.addResult("UTILIZA_NFE",
            { { "UTILIZA_NFE", FieldType::Integer }, { "UTILIZA_MONITORAMENTO_VIAGEM", FieldType::Integer },
                { "INTEGRA_SAFE_TRACE", FieldType::Integer } },
            { { 1, 0, 0 } });
        server.addResult("PERMITE_CONTIGENCIA_FSDA", { { "PERMITE", FieldType::Integer } }, { { 1 } });
        server.addResult(
            "FROM NORVA.CONFIG_NORVA", { { "CODIGO_PAIS_EMPRESA", FieldType::Integer } }, { { 1058 } });
        server.addResult("SELECT USER FROM DUAL", { { "USER", FieldType::String } },
            { { QStringLiteral("FATURAMENTO01") } });
        // Matches on the table name alone. Were this rule reached first, the letters' statement
        // would get a single ID_ENTIDADE column instead of its own.
        server.addResult("NORVA_RH.FUNCIONARIO", { { "ID_ENTIDADE", FieldType::Integer } }, { { 777 } });
        // No row: the user has no stored preferences yet. The sequence value 901 and the insert
        // below let the form create them.
        server.addResult("FROM NORVA.USUARIO_PREFERENCIAS UP",
            { { "ID_USUARIO_PREFERENCIAS", FieldType::Float },
                { "UTILIZA_IMPRESSAO_EDOC", FieldType::Integer }, { "IMPRESSORA", FieldType::String },
                { "ID_ENTIDADE", FieldType::Float } },
            {});
        server.addResult(
            "SQ_USUARIO_PREFERENCIAS.NEXTVAL", { { "SEQUENCIAL", FieldType::Float } }, { { 901.0 } });
        server.addAffected("INSERT INTO NORVA.USUARIO_PREFERENCIAS", 1);
        server.addResult("TRUNC\\(SYSDATE\\) DIAS", { { "DIAS", FieldType::Integer } }, { { 180 } });
        // Fixed database time, which keeps results independent of the day the tests run.
        server.addResult("SELECT SYSDATE FROM DUAL", { { "SYSDATE", FieldType::DateTime } },
            { { QDateTime(QDate(2025, 6, 2), QTime(10, 30)) } });
    }

    void romaneiosEViagens()
    {
        server.addHandler("PRG #2841\\*",
            [this](db::scripted::Call&) { return Answer::result(colunasRomaneio, linhasRomaneio); });
        server.addHandler("PRG #2842\\*", [this](db::scripted::Call& c) {
            Linhas r;
            // Looked up with find, since operator[] would add the unknown load to the map and
            // answer trip 0 instead of no row.
            if (const auto v = viagemDoRomaneio.find(c.value(QStringLiteral("SEQUENCIAL_ROMANEIO")).toInt());
                v != viagemDoRomaneio.end())
                r.push_back({ v->second });
            return Answer::result({ { "ID_CTE_VIAGEM", FieldType::Integer } }, r);
        });
        server.addHandler("PRG #2843\\*", [this](db::scripted::Call& c) {
            Linhas r;
            if (romaneiosComMDFe.count(c.value(QStringLiteral("SEQUENCIAL_ROMANEIO")).toInt())
                || viagensComMDFe.count(c.value(QStringLiteral("ID_CTE_VIAGEM")).toInt()))
                r.push_back({ 9401 });
            return Answer::result({ { "ID_MDFE", FieldType::Integer } }, r);
        });
        // Goes by manifestosFechados alone and echoes the load it was asked about; the two
        // manifest sets matter only to #2843. The id is the same 9401 in both answers.
        server.addHandler("PRG #2844\\*", [this](db::scripted::Call& c) {
            Linhas r;
            if (manifestosFechados)
                r.push_back({ 9401.0, 1, 77, c.value(QStringLiteral("SEQUENCIAL_ROMANEIO")),
                    QStringLiteral("11222333000343"), 3.0 });
            return Answer::result(
                { { "ID_MDFE", FieldType::Float }, { "SEL", FieldType::Integer },
                    { "NUMERO_MDFE", FieldType::Integer }, { "SEQUENCIAL_ROMANEIO", FieldType::Float },
                    { "EMITENTE_CNPJ", FieldType::String }, { "CODIGO_EMPRESA", FieldType::Float } },
                r);
        });
        // One handler for #2845 and #2846, told apart by their parameter. Asked by load, it keeps
        // only that load's trip: 900 leads to 40 and so to CT-e 8201 and 8202. Otherwise each trip
        // found in ctes is taken, and the filter below lets all rows through.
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
            Linhas r;
            for (const CTeViagem& t : ctes)
                if (viagens.count(t.viagem))
                    r.push_back({ QStringLiteral("Situação ") + t.situacao,
                        todosMarcados || t.situacao == u"P" || t.situacao == u"D" ? 1 : 0,
                        QStringLiteral("57"), t.especie, 1, t.numero, t.viagem, 1850.5,
                        QStringLiteral("11222333000343"), 3.0, t.id, t.id });
            return Answer::result(
                { { "SITUACAO", FieldType::String }, { "SEL", FieldType::Integer },
                    { "MODELO_DOCUMENTO_FISCAL", FieldType::String }, { "ESPECIE", FieldType::String },
                    { "SERIE", FieldType::Integer }, { "NUMERO_DOCUMENTO", FieldType::Integer },
                    { "ID_CTE_VIAGEM", FieldType::Integer },
                    { "VALOR_PRESTACAO_SERVICO_TOTAL", FieldType::Float }, { "CNPJ", FieldType::String },
                    { "CODIGO_EMPRESA", FieldType::Float }, { "ID_CTE", FieldType::Integer },
                    { "ID_NOTA_FISCAL", FieldType::Integer } },
                r);
        });
        // The selected CT-e, with what the letters' print and the header rule read.
        server.addHandler("PRG #2602\\*", [this](db::scripted::Call&) {
            // The selection is read when the query runs, so the form must have written key 1
            // before it asks.
            const std::vector<int> ids = chave(1);
            Linhas r;
            // Rows come in the order of ctes, not of the key, and an id that is in the key twice
            // still gives one row.
            for (const CTeViagem& t : ctes)
                if (std::find(ids.begin(), ids.end(), t.id) != ids.end()) {
                    // A CT-e without a letter is reported as not printed. The last value, 555, is
                    // the issuer that the header rule's handler expects back.
                    const auto carta = std::find_if(
                        cartas.begin(), cartas.end(), [&t](const Carta& c) { return c.cte == t.id; });
                    r.push_back({ t.id, t.especie, t.numero, t.situacao, t.foraSistema, 1,
                        carta != cartas.end() && carta->impressa ? 1 : 0, 555.0 });
                }
            return Answer::result(
                { { "ID_CTE", FieldType::Integer }, { "ESPECIE", FieldType::String },
                    { "NUMERO_DOCUMENTO", FieldType::Integer }, { "SITUACAO", FieldType::String },
                    { "DOCUMENTO_EMITIDO_FORA_SISTEMA", FieldType::Integer },
                    { "FORMA_EMISSAO", FieldType::Integer }, { "IMPRESSA", FieldType::Integer },
                    { "EMITENTE_ID_ENTIDADE", FieldType::Float } },
                r);
        });
    }

    void cartasFrete()
    {
        // The same number for each request, so two print records of one test share 77 and are told
        // apart by their letter.
        server.addResult(
            "SQ_CTE_CARTA_FRETE_EMISSAO.NEXTVAL", { { "SEQUENCIAL", FieldType::Float } }, { { 77.0 } });
        server.addAffected("PRG #2872\\*", 1);
        server.addAffected("PRG #2875\\*", 1);
        server.addHandler("PRG #2871\\*", [this](db::scripted::Call& c) {
            // A letter is returned only when its CT-e is both in the selection of key 1 and in the
            // list whose key number the statement passes in CHAVE. Both lists must be filled
            // before the query runs; a repeated id does not repeat the letter.
            const std::vector<int> sel = chave(1);
            const std::vector<int> lista = chave(c.value(QStringLiteral("CHAVE")).toInt());
            Linhas r;
            // Only the ids, the numbers and the CIOT differ between letters. Amounts, names and
            // dates are constants, so that a page's dump can be compared with a stored one.
            for (const Carta& k : cartas)
                if (std::count(sel.begin(), sel.end(), k.cte)
                    && std::count(lista.begin(), lista.end(), k.cte))
                    r.push_back({ double(k.sequencial), double(k.cte), k.numeroCTe,
                        double(k.sequencial + 9000), k.ciot, 5000.0, 100.0, 50.0, 1000.0, 80.0, 30.0, 20.0,
                        70.0, QStringLiteral("Frigorífico Paulista"), QStringLiteral("ANA"),
                        QStringLiteral("11222333000343"), QStringLiteral("123456"),
                        QStringLiteral("Rua A, 10"), QStringLiteral("01000-000 - São Paulo - SP"),
                        QDateTime(QDate(2025, 6, 1), QTime(8, 0)), QStringLiteral("João Motorista"),
                        QStringLiteral("ABC1D23"), QStringLiteral("Transportes Terceiro"), 5000.0, 24000.0,
                        0.5 });
            return Answer::result(
                { { "SEQUENCIAL_CARTA_FRETE", FieldType::Float }, { "ID_CTE", FieldType::Float },
                    { "NUMERO_DOCUMENTO", FieldType::Integer }, { "NUMERO_CARTA_FRETE", FieldType::Float },
                    { "REGISTRO_CIOT", FieldType::String }, { "TOTAL_SUBCONTRATACAO", FieldType::Float },
                    { "VALOR_INSS", FieldType::Float }, { "VALOR_SISTSENAT", FieldType::Float },
                    { "SUBCONTRATADO_ADIANTAMENTO", FieldType::Float }, { "VALOR_PEDAGIO", FieldType::Float },
                    { "VALOR_IRRF", FieldType::Float }, { "VALOR_SEGURO", FieldType::Float },
                    { "OUTROS_DESCONTOS", FieldType::Float }, { "EMITENTE_RAZAO_SOCIAL", FieldType::String },
                    { "FUNCIONARIO", FieldType::String }, { "EMITENTE_CNPJ", FieldType::String },
                    { "EMITENTE_INSCRICAO_ESTADUAL", FieldType::String },
                    { "EMITENTE_LOGRADOURO_COMPLETO", FieldType::String },
                    { "EMITENTE_CEP_COMPLETO", FieldType::String }, { "DATA_EMISSAO", FieldType::DateTime },
                    { "MOTORISTA_NOME", FieldType::String }, { "NUMERO_PLACA1", FieldType::String },
                    { "SUBCONTRATADO_NOME", FieldType::String }, { "VALOR_COMBINADO", FieldType::Float },
                    { "QUANTIDADE_ENTREGUE", FieldType::Float },
                    { "PERCENTUAL_TOLERANCIA", FieldType::Float } },
                r);
        });
        // Being on the second-copy list means getting a row, and an empty result means not listed;
        // the value in the row is just a marker.
        server.addHandler("PRG #2873\\*", [this](db::scripted::Call&) {
            Linhas r;
            if (usuarioSegundaVia)
                r.push_back({ 1 });
            return Answer::result({ { "LISTADO", FieldType::Integer } }, r);
        });
        server.addHandler("RETIRAR_CABECALHO_CARTA_FRETE", [this](db::scripted::Call& c) {
            // Checks that the form passes on the issuer it got from #2602. A mismatch marks the
            // test as failed, but the answer is still given.
            EXPECT_EQ(c.value(QStringLiteral("EMITENTE")).toDouble(), 555.0);
            return Answer::result(
                { { "RETIRAR_CABECALHO_CARTA_FRETE", FieldType::Integer } }, Linhas { { retirarCabecalho } });
        });
        server.addHandler("PRG #2876\\*", [this](db::scripted::Call& c) {
            Linhas r;
            // Goes by temNotaEntrada only: an invoice generated during the test does not change
            // it. With letters 11 to 14 flagged false, true, true, false, the ones without a row
            // are 11 and 14, which belong to CT-e 8201 and 8204.
            for (const Carta& k : cartas)
                if (k.sequencial == c.value(QStringLiteral("SEQUENCIAL_CARTA_FRETE")).toInt()
                    && k.temNotaEntrada)
                    r.push_back({ 1 });
            return Answer::result({ { "EXISTE", FieldType::Integer } }, r);
        });
    }
};

} // namespace abas_nativo
