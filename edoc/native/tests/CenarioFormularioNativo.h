/*
 * Scripts the database and fiscal components behind one form and records what the form prints, so
 * a test can act on the form and read the effect back. The constructor attaches the connection,
 * registers the answers for company, load, printing and cancellation, and creates the form last.
 * Answers that depend on a test's data are lambdas reading the public fields when the query runs,
 * so a change to notas, layouts or the failure maps reaches the next query. No statement alters
 * those fields: the working selection is worked out from the logged statements by chave(), and the
 * query for the selected notes is answered from that.
 */
#pragma once

// The in-process form of company 3, which prints its notes on paper (UTILIZA_NFE 0), over the
// scripted database: load 950 handed over under key 14 with its notes, the working selection of
// key 1, each note's category layout in NORVA_FIS.LAYOUT_NOTA_FISCAL, the printed mark and the
// cancellation's reading and posting. The printer keeps each print's text, dump and paper form;
// the tests bring their own dialog host.

#include <algorithm>
#include <functional>
#include <map>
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

#include <gtest/gtest.h>

namespace formulario_nativo {

using db::FieldType;
using db::scripted::Answer;
using Linhas = std::vector<std::vector<QVariant>>;

// One note, the common source of the load's list, the selection, the printed header and the
// cancellation's reading. The id is what queries bind; numero is only shown.
struct NotaPapel {
    int id;
    int numero;
    double layout; // the category's ID_LAYOUT_NOTA_FISCAL
    QString categoria;
    QString situacao = QStringLiteral("D");
};

// The printer: each print's text lines, its dump, the printer and the paper form chosen for it;
// with a folder, each print also becomes a PDF there as the printer's print-to-file writes it.
class ImpressoraPapel : public report::PrintHost {
public:
    // Agrees without touching the job, so the printer name recorded later is the one the job
    // already carried.
    bool askPrinter(report::PrintJob&, int) override { return true; }
    void print(const report::Document& document, const report::PrintJob& job) override
    {
        // Thrown before anything is recorded, so a failed print leaves no entry in any list.
        if (falha)
            throw report::Error("Impressora sem papel");
        // These four lists grow together, so the same index in each of them is the same print.
        impressos << report::textLines(document).join(u'\n');
        paginas << document.dump();
        impressoras << job.printerName;
        // Read during the print, because the form is looked up by printer name and a later choice
        // for that printer could replace it.
        formularios << report::chosenForm(job.printerName);
        // With no folder set pdfs stays empty, so its indexes match impressos only if the folder
        // was set before the first print. The file number is the count of prints so far: the first
        // gives nota-1.pdf, and a folder set after two prints starts at nota-3.pdf.
        if (!pastaPdf.isEmpty()) {
            report::PrintJob arquivo = job;
            arquivo.outputFile = pastaPdf + QStringLiteral("/nota-%1.pdf").arg(impressos.size());
            // The qualified call runs the base class's own output; an unqualified one would come
            // back to this override without end.
            report::PrintHost::print(document, arquivo);
            pdfs << arquivo.outputFile;
        }
    }
    QStringList printerNames() const override { return nomes; }
    QStringList nomes { QStringLiteral("EPSON FX") };
    QStringList impressos;
    QStringList paginas;
    QStringList impressoras;
    QStringList formularios;
    QString pastaPdf;
    QStringList pdfs;
    bool falha = false;
};

// The home-market sale's form: number and customer, then each item's description and value.
inline const QByteArray kLayoutVenda = QByteArrayLiteral(
    "<report name=\"NOTA VENDA\" pipeline=\"RBpp_NotaFiscal\">"
    "<page paper=\"custom\" width=\"180\" height=\"180\"/>"
    "<band kind=\"detail\" name=\"ppDetailBand1\" height=\"20\">"
    "<element kind=\"dataText\" name=\"ppNumero\" left=\"120\" top=\"2\" width=\"40\" height=\"5\" "
    "field=\"NUMERO_DOCUMENTO\"/>"
    "<element kind=\"dataText\" name=\"ppCliente\" left=\"5\" top=\"10\" width=\"170\" height=\"5\" "
    "field=\"NOME_DEST\"/>"
    "</band>"
    "<band kind=\"subDetail\" name=\"ppItens\" height=\"5\" pipeline=\"RBpp_ItemNota\">"
    "<element kind=\"dataText\" name=\"ppDescricao\" left=\"5\" top=\"0\" width=\"80\" height=\"5\" "
    "field=\"DESCRICAO\" pipeline=\"RBpp_ItemNota\"/>"
    "<element kind=\"dataText\" name=\"ppValor\" left=\"140\" top=\"0\" width=\"30\" height=\"5\" "
    "field=\"VALOR_TOTAL\" pipeline=\"RBpp_ItemNota\"/>"
    "</band>"
    "</report>");

// The export's form: the number elsewhere, the shipment line, each item's text and weight.
inline const QByteArray kLayoutExportacao = QByteArrayLiteral(
    "<report name=\"NOTA EXPORTACAO\" pipeline=\"RBpp_NotaFiscal\">"
    "<page paper=\"custom\" width=\"180\" height=\"180\"/>"
    "<band kind=\"detail\" name=\"ppDetailBand1\" height=\"20\">"
    "<element kind=\"dataText\" name=\"ppNumeroExp\" left=\"10\" top=\"4\" width=\"30\" height=\"5\" "
    "field=\"NUMERO_DOCUMENTO\"/>"
    "<element kind=\"dataText\" name=\"ppEmbarque\" left=\"10\" top=\"12\" width=\"160\" height=\"5\" "
    "field=\"RODAPE_EMBARQUE\"/>"
    "</band>"
    "<band kind=\"subDetail\" name=\"ppItensExp\" height=\"6\" pipeline=\"RBpp_ItemNota\">"
    "<element kind=\"dataText\" name=\"ppTextoItem\" left=\"10\" top=\"0\" width=\"110\" height=\"5\" "
    "field=\"TEXTO_ITEM\" pipeline=\"RBpp_ItemNota\"/>"
    "<element kind=\"dataText\" name=\"ppPeso\" left=\"125\" top=\"0\" width=\"30\" height=\"5\" "
    "field=\"PESO\" pipeline=\"RBpp_ItemNota\"/>"
    "</band>"
    "</report>");

class CenarioFormularioNativo {
public:
    db::scripted::Server server;
    db::scripted::Connection connection { server };
    db::Database database { QString::fromLatin1(kDataBase) };
    fiscal::scripted::Server fiscal;
    fiscal::ScopedFactory instalada { fiscal.factory() };
    QTemporaryDir pasta;
    // The components' configuration goes to the temporary folder while the scenario lives.
    // QTemporaryDir gives a path without a closing slash, so one is added.
    core::ScopedValue<QString> pastaConfiguracao { edoc::detail::pastaConfiguracaoComponentes(),
        pasta.path() + u'/' };
    ImpressoraPapel impressora;
    report::ScopedPrintHost usaImpressora { impressora };

    // Each layout number here needs an entry of the same number in layouts, otherwise the layout
    // query for that note answers with no row.
    std::vector<NotaPapel> notas { { 6101, 501, 7.0, QStringLiteral("VENDA MERCADO INTERNO") },
        { 6102, 502, 8.0, QStringLiteral("EXPORTACAO") } };
    // The stored layouts by id: DESCRICAO and the LAYOUT text.
    std::map<double, std::pair<QString, QByteArray>> layouts {
        { 7.0, { QStringLiteral("NOTA VENDA"), kLayoutVenda } },
        { 8.0, { QStringLiteral("NOTA EXPORTACAO"), kLayoutExportacao } }
    };
    QString impressoraPreferida;
    int codigoPais = 1058;
    // These three maps are consulted by note id at each query; an id that is absent takes the
    // normal course.
    std::map<int, QString> falhaMarca; // by note id: the database's refusal of the mark
    std::map<int, QString> situacaoAoCancelar; // by note id: what Q_cancelamento reads
    std::map<int, QString> falhaCancelamento; // by note id: the database's refusal of the posting
    TF_eDoc_Nativo* f = nullptr;

    CenarioFormularioNativo()
    {
        database.Attach(connection);
        // The expiry lies well over a year after the clock that the SYSDATE answer gives. It is
        // set before the form is created, as are all the answers below, so the form finds them
        // ready however early it asks.
        fiscal.state.certificateExpiry = QDateTime(QDate(2027, 1, 1), QTime(0, 0));
        empresa();
        romaneio();
        impressao();
        cancelamento();
        f = new TF_eDoc_Nativo();
    }
    ~CenarioFormularioNativo() { ui::application().freeOwned(); }

    // Key `n` as the statements sent so far left it.
    std::vector<int> chave(int n) const
    {
        // Replays the log in order: a delete for the key empties the list and an insert appends
        // its id. For key 1, inserts of 6101 and 6102, a delete, then an insert of 6102 leave
        // {6102}. The comma after the number here and the bracket after it in the delete keep key
        // 1 from matching key 14. Parameter names are matched with their case, CHAVE in the insert
        // and Chave in the delete.
        const QRegularExpression insercao(QStringLiteral("\\[CHAVE=Integer %1, DADOS=\\w+ (\\d+)").arg(n));
        std::vector<int> ids;
        for (const auto& e : server.statements("CLAUSULA_IN")) {
            const QString l = e.line();
            if (l.startsWith(QLatin1String("SQL: DELETE"))
                && l.endsWith(QStringLiteral("[Chave=Integer %1]").arg(n)))
                ids.clear();
            else if (const auto m = insercao.match(l); m.hasMatch())
                ids.push_back(m.captured(1).toInt());
        }
        return ids;
    }

    // The load's list read again, as after the notes changed in the database.
    void reabreLista()
    {
        // The query is closed first so that Open runs the statement again instead of keeping the
        // rows already read.
        f->Q_Romaneio.Close();
        f->Q_Romaneio.Open();
    }

    // The notes marked printed, in order.
    std::vector<int> marcadas() const
    {
        std::vector<int> ids;
        // The id is taken by position, so the marking statement must keep the note id as its first
        // parameter.
        for (const auto& e : server.statements("PRG #2894"))
            ids.push_back(e.params.at(0).value.toInt());
        return ids;
    }

    // Counts over the whole log, so the effect of a single action is the difference between a
    // count before it and one after it.
    int conta(db::scripted::LogEntry::Kind tipo) const
    {
        return int(std::count_if(server.log().begin(), server.log().end(),
            [tipo](const db::scripted::LogEntry& e) { return e.kind == tipo; }));
    }

    // The log panel's lines of a colour.
    QStringList linhasLog(ui::TColor cor) const
    {
        QStringList r;
        // Empty lines of the colour are kept, so they count in the size and the indexes of the
        // result.
        for (int i = 0; i < f->RichProgresso.LineCount(); ++i)
            if (f->RichProgresso.LineColor(i) == cor)
                r << f->RichProgresso.Line(i);
        return r;
    }

private:
    // Null when no note has the id. The pointer goes into notas, so use it before that vector
    // changes.
    const NotaPapel* nota(int id) const
    {
        const auto n
            = std::find_if(notas.begin(), notas.end(), [id](const NotaPapel& p) { return p.id == id; });
        return n == notas.end() ? nullptr : &*n;
    }

    // Answers what does not depend on the notes: company, user, printer preference and clock. The
    // order of registration matters where one statement's text matches two patterns.
    void empresa()
    {
        // The cancellation dialog's parameters come before the sales parameters that also match.
        server.addResult("EXIGE_RECEPCAO_CANCELAMENTO, REALIZA_RECEPCAO_AUTO",
            { { "EXIGE_RECEPCAO_CANCELAMENTO", FieldType::Float },
                { "REALIZA_RECEPCAO_AUTO", FieldType::Float } },
            { { 0.0, 0.0 } });
        server.addResult("P.EDOC_HOST",
            { { "CNPJ", FieldType::String }, { "EDOC_MOTIVOS_CONTINGENCIA", FieldType::String },
                { "ATIVA_CONTROLE_EPEC", FieldType::Integer },
                { "CONTROLE_EPEC_INTERVALO", FieldType::Integer }, { "CODIGO_EMPRESA", FieldType::Float },
                { "QTD_DIAS_NOTIFICACAO", FieldType::Integer } },
            { { QStringLiteral("11222333000343"), QStringLiteral("Falha na SEFAZ"), 0, 0, 3.0, 50 } });
        server.addResult("UTILIZA_NFE",
            { { "UTILIZA_NFE", FieldType::Integer }, { "UTILIZA_MONITORAMENTO_VIAGEM", FieldType::Integer },
                { "INTEGRA_SAFE_TRACE", FieldType::Integer } },
            { { 0, 0, 0 } });
        server.addResult("PERMITE_CONTIGENCIA_FSDA", { { "PERMITE", FieldType::Integer } }, { { 1 } });
        server.addHandler(
            "^SELECT CODIGO_PAIS_EMPRESA FROM NORVA\\.CONFIG_NORVA", [this](db::scripted::Call&) {
                return Answer::result(
                    { { "CODIGO_PAIS_EMPRESA", FieldType::Integer } }, Linhas { { codigoPais } });
            });
        server.addResult("SELECT USER FROM DUAL", { { "USER", FieldType::String } },
            { { QStringLiteral("FATURAMENTO01") } });
        server.addResult("NORVA_RH.FUNCIONARIO", { { "ID_ENTIDADE", FieldType::Integer } }, { { 777 } });
        server.addHandler("FROM NORVA.USUARIO_PREFERENCIAS UP", [this](db::scripted::Call&) {
            Linhas r;
            // An empty name means the user has no preference row yet. Otherwise the row belongs to
            // entity 777, the same one the employee query gives for the user.
            if (!impressoraPreferida.isEmpty())
                r.push_back({ 901.0, 0, impressoraPreferida, 777.0 });
            return Answer::result(
                { { "ID_USUARIO_PREFERENCIAS", FieldType::Float },
                    { "UTILIZA_IMPRESSAO_EDOC", FieldType::Integer }, { "IMPRESSORA", FieldType::String },
                    { "ID_ENTIDADE", FieldType::Float } },
                r);
        });
        server.addResult(
            "SQ_USUARIO_PREFERENCIAS.NEXTVAL", { { "SEQUENCIAL", FieldType::Float } }, { { 901.0 } });
        // The insert is accepted but not stored: a later read still depends on impressoraPreferida
        // alone, so a test of a saved preference sets that field itself.
        server.addAffected("INSERT INTO NORVA.USUARIO_PREFERENCIAS", 1);
        server.addResult("SELECT SYSDATE FROM DUAL", { { "SYSDATE", FieldType::DateTime } },
            { { QDateTime(QDate(2025, 6, 2), QTime(10, 30)) } });
        // Neither statement keeps anything here; their trace is the log, which chave() reads.
        server.addAffected("^DELETE NORVA\\.CLAUSULA_IN", 0);
        server.addAffected("^INSERT INTO NORVA\\.CLAUSULA_IN", 1);
    }

    void romaneio()
    {
        server.addHandler("PRG #2841\\*", [this](db::scripted::Call&) {
            Linhas r;
            // Each note comes ticked, in load 950. The value 1650.0 and weight 820.5 are the sums
            // of the two item rows answered below: 1000.0 + 650.0 and 500.25 + 320.25.
            for (const NotaPapel& n : notas)
                r.push_back({ 1, n.numero, 950, n.id, n.situacao, 3.0, 1, 1650.0, 820.5 });
            return Answer::result(
                { { "SEL", FieldType::Integer }, { "NUMERO_DOCUMENTO", FieldType::Integer },
                    { "SEQUENCIAL_ROMANEIO", FieldType::Integer }, { "ID_NOTA_FISCAL", FieldType::Integer },
                    { "SITUACAO", FieldType::String }, { "CODIGO_EMPRESA", FieldType::Float },
                    { "FORMA_EMISSAO", FieldType::Integer }, { "VALOR_TOTAL", FieldType::Float },
                    { "PESO_BRUTO", FieldType::Float } },
                r);
        });
        server.addResult("PRG #2842\\*", { { "ID_CTE_VIAGEM", FieldType::Integer } }, {});
        server.addResult("PRG #2843\\*", { { "ID_MDFE", FieldType::Integer } }, {});
        server.addHandler("PRG #2105\\*", [this](db::scripted::Call&) {
            // The rows follow the ids that key 1 holds at this moment, in the order inserted, so
            // the form has to write its selection before it opens this query. An id not in notas
            // gives no row. Note 6102 comes back with sequence 7102, its id plus 1000.
            const std::vector<int> ids = chave(1);
            Linhas r;
            for (int id : ids)
                if (const NotaPapel* n = nota(id))
                    r.push_back({ n->id, n->situacao, n->numero, QString(), QStringLiteral("1"), 1, 3.0,
                        n->id + 1000, 0, 0, 0 });
            return Answer::result(
                { { "ID_NOTA_FISCAL", FieldType::Integer }, { "SITUACAO", FieldType::String },
                    { "NUMERO_DOCUMENTO", FieldType::Integer }, { "CHAVE_ACESSO", FieldType::String },
                    { "TIPO_DOCUMENTO", FieldType::String }, { "FORMA_EMISSAO", FieldType::Integer },
                    { "CODIGO_EMPRESA", FieldType::Float }, { "SEQUENCIAL_NOTA", FieldType::Integer },
                    { "QTD_ITENS_LEITOR", FieldType::Integer }, { "ID_RECEPCAO_PRODUTO", FieldType::Integer },
                    { "SEQUENCIAL_PEDIDO_DESTINO", FieldType::Integer } },
                r);
        });
    }

    void impressao()
    {
        server.addHandler("PRG #2891\\*", [this](db::scripted::Call& c) {
            Linhas r;
            // An unknown id gives an empty header. For note 6102 the shipment line reads "EMBARQUE
            // No.: 950 Pedido: 7002 NF: 502", the order number being the id plus 900.
            if (const NotaPapel* n = nota(c.value(QStringLiteral("ID_NOTA_FISCAL")).toInt()))
                r.push_back({ n->id, n->numero, n->layout, n->categoria,
                    QStringLiteral("Mercado Central Ltda"),
                    QStringLiteral("EMBARQUE No.: 950 Pedido: %1 NF: %2").arg(n->id + 900).arg(n->numero) });
            return Answer::result(
                { { "ID_NOTA_FISCAL", FieldType::Integer }, { "NUMERO_DOCUMENTO", FieldType::Integer },
                    { "ID_LAYOUT_NOTA_FISCAL", FieldType::Float }, { "DESC_CATEGORIA", FieldType::String },
                    { "NOME_DEST", FieldType::String }, { "RODAPE_EMBARQUE", FieldType::String } },
                r);
        });
        server.addHandler("PRG #2892\\*", [](db::scripted::Call& c) {
            // Any id gets two items, even one not in notas. The id is part of each text, so a
            // print shows whose items it carries.
            const int id = c.value(QStringLiteral("ID_NOTA_FISCAL")).toInt();
            return Answer::result({ { "DESCRICAO", FieldType::String }, { "TEXTO_ITEM", FieldType::String },
                                      { "VALOR_TOTAL", FieldType::Float }, { "PESO", FieldType::Float } },
                Linhas { { QStringLiteral("Carne item A da nota %1").arg(id),
                             QStringLiteral("1001 - Alcatra da nota %1").arg(id), 1000.0, 500.25 },
                    { QStringLiteral("Carne item B da nota %1").arg(id),
                        QStringLiteral("1002 - Picanha da nota %1").arg(id), 650.0, 320.25 } });
        });
        server.addHandler("PRG #2893\\*", [this](db::scripted::Call& c) {
            const double id = c.value(QStringLiteral("ID_LAYOUT_NOTA_FISCAL")).toDouble();
            Linhas r;
            // The key is a double compared exactly, which holds for whole numbers such as 7.0.
            // Removing an entry from layouts makes its layout missing.
            if (const auto l = layouts.find(id); l != layouts.end())
                r.push_back({ id, l->second.first, l->second.second });
            return Answer::result({ { "ID_LAYOUT_NOTA_FISCAL", FieldType::Float }, { "DESCRICAO" },
                                      { "LAYOUT", FieldType::Blob } },
                r);
        });
        server.addHandler("PRG #2894\\*", [this](db::scripted::Call& c) {
            const int id = c.value(QStringLiteral("ID_NOTA_FISCAL")).toInt();
            // The refusal depends on the note, so one note of a batch can fail while the others
            // are marked. Success changes nothing in notas.
            if (falhaMarca.count(id))
                return Answer::failure(falhaMarca[id]);
            return Answer::affected(1);
        });
    }

    void cancelamento()
    {
        server.addResult("PRG #2117", { { "QTD", FieldType::Integer } }, { { 0 } });
        server.addHandler("PRG #2195\\*", [this](db::scripted::Call& c) {
            const int id = c.value(QStringLiteral("ID_NOTA_FISCAL")).toInt();
            Linhas r;
            // An entry in situacaoAoCancelar wins over the note's own situation, so the
            // cancellation can read a state different from the one the list showed.
            if (const NotaPapel* n = nota(id))
                r.push_back({ n->id, n->numero, 1,
                    situacaoAoCancelar.count(id) ? situacaoAoCancelar[id] : n->situacao, QString(),
                    QDateTime(QDate(2025, 6, 2), QTime(10, 30)) });
            return Answer::result(
                { { "ID_NOTA_FISCAL", FieldType::Integer }, { "NUMERO_DOCUMENTO", FieldType::Integer },
                    { "SERIE", FieldType::Integer }, { "SITUACAO", FieldType::String },
                    { "JUSTIFICATIVA_CANCELAMENTO", FieldType::String },
                    { "DATA_CANCELAMENTO_NFE", FieldType::DateTime } },
                r);
        });
        // No translation of the package's errors: their own text is shown.
        server.addResult("pkg_erro.MENSAGEM_PKG", { { "mensagem", FieldType::String } }, {});
        // This statement binds the id as P_ID_NOTA_FISCAL, not under the name the queries use. An
        // accepted posting leaves notas as it was: to show the new situation a test changes it
        // there and calls reabreLista().
        server.addHandler("PRG #2194\\*", [this](db::scripted::Call& c) {
            const int id = c.value(QStringLiteral("P_ID_NOTA_FISCAL")).toInt();
            if (falhaCancelamento.count(id))
                return Answer::failure(falhaCancelamento[id]);
            return Answer::affected(1);
        });
    }
};

} // namespace formulario_nativo
