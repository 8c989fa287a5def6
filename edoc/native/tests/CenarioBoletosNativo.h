/*
 * Feeds the form's invoice list, its selection and its financial documents from one vector of
 * invoices, so a change to an invoice shows in each answer built from it. A test adjusts the
 * fields, calls abreRomaneio to fill the list, then works on the form and looks at the key lists,
 * the coloured log lines or the captured previews. Values a test may change are served by handlers
 * that read them when the statement arrives; the rest are constants fixed in the constructor. The
 * key lists are derived from the statement log rather than kept.
 */
#pragma once

// The in-process form of company 3 (NF-e, SP, homologation) over the scripted database and
// components: load 970's invoices handed over under key 14, each with its pending slips and the
// buyer's remittance of its load, the working selection of key 1, the documents' queries over keys 7
// to 9, the undo's package call and a cattle purchase order's settlement invoices. The tests bring
// their own dialog host.

#include <algorithm>
#include <vector>

#include <QDate>
#include <QDateTime>
#include <QRegularExpression>
#include <QTemporaryDir>

#include "edoc/native/U_eDoc_Nativo.h"
#include "edoc/server/U_eDoc_AbasEntrada.h"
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

namespace boletos_nativo {

using db::FieldType;
using db::scripted::Answer;
using Linhas = std::vector<std::vector<QVariant>>;

// One invoice as three queries see it: the load list, the selection and the financial documents.
// Its sale note is always id + 1000, so 6202 has 7202 in all three. Filled by position; the first
// three fields have no defaults.
struct NotaBoleto {
    int id;
    int numero;
    int pendentes; // QUANTIDADE_BOLETOS_PENDENTES as the list computes it
    QString situacao = QStringLiteral("A");
    QString origem = QStringLiteral("A");
    // The load that abreRomaneio hands over. The list's answer does not filter by it, so an
    // invoice given another load is still listed.
    int romaneio = 970;
    // The buyer's remittance of the load: the categories' flag summed, its closing, its sale notes.
    int exigeChave = 0;
    // An invalid date means the remittance is still open and reaches the list as a null value.
    QDate fechamentoRemessa = {};
    int notasAdquirente = 0;
    int sel = 1;
};

// The previews the documents show, as text.
class Previas : public report::PrintHost {
public:
    bool askPrinter(report::PrintJob&, int) override { return true; }
    // Printed documents are dropped on purpose: only previewed ones end up in paginas, so a test
    // cannot look for a direct print there.
    void print(const report::Document&, const report::PrintJob&) override { }
    void previewed(const report::Document& document) override
    {
        paginas << report::textLines(document).join(u'\n');
    }
    QStringList printerNames() const override { return {}; }
    QStringList paginas;
};

class CenarioBoletosNativo {
public:
    db::scripted::Server server;
    // Declaration order matters: the connection, the installed factory, the configuration folder
    // and the print host each refer to the member before them, and destruction runs in reverse.
    db::scripted::Connection connection { server };
    db::Database database { QString::fromLatin1(kDataBase) };
    fiscal::scripted::Server fiscal;
    fiscal::ScopedFactory instalada { fiscal.factory() };
    QTemporaryDir pasta;
    core::ScopedValue<QString> pastaConfiguracao { edoc::detail::pastaConfiguracaoComponentes(),
        pasta.path() + u'/' };
    Previas previas;
    report::ScopedPrintHost usaPrevias { previas };

    // The three cases for slips: none pending, two pending, one pending, all of load 970 and
    // ticked.
    std::vector<NotaBoleto> notas { { 6201, 701, 0 }, { 6202, 702, 2 }, { 6203, 703, 1 } };
    // A count of its own, not derived from the invoices: by default they have 0 + 2 + 1 = 3
    // pending slips while this check reports 1. A test that needs the two to agree sets both.
    int titulosSemBoleto = 1; // what the documents' pending-slip check counts
    // When not empty, the check fails with this text and titulosSemBoleto is not used.
    QString erroPendentes; // the database's refusal of that check
    // Handed to the form unchanged as the answer to the parameter of the same name.
    int devolucaoEntradaBoleto = 0;
    // The settlement invoices of order 88 (TIPO, id, number).
    Linhas ordemCompra;
    // Owned by the application, not by this pointer, which must not be used after freeOwned.
    TF_eDoc_Nativo* f = nullptr;

    CenarioBoletosNativo()
    {
        database.Attach(connection);
        fiscal.state.certificateExpiry = QDateTime(QDate(2027, 1, 1), QTime(0, 0));
        // The rules come before the form, which may ask for company and user data as soon as it is
        // created.
        empresa();
        romaneio();
        documentos();
        f = new TF_eDoc_Nativo();
        for (fiscal::Component* c :
            std::initializer_list<fiscal::Component*> { f->fcNFe.get(), f->fcCTe.get(), f->fcMDFe.get() })
            c->setUf(QStringLiteral("SP"));
    }
    // The body runs before any member is destroyed, so the form and its components go while the
    // scripted server, the factory and the print host are still there.
    ~CenarioBoletosNativo() { ui::application().freeOwned(); }

    // Key `n` as the statements sent so far left it.
    std::vector<int> chave(int n) const
    {
        // Captures the digits after the type of DADOS, so "[CHAVE=Integer 7, DADOS=Integer 6202"
        // gives 6202 for key 7. The comma ends the key number: key 1 does not pick up what was
        // sent for key 14.
        const QRegularExpression insercao(QStringLiteral("\\[CHAVE=Integer %1, DADOS=\\w+ (\\d+)").arg(n));
        std::vector<int> ids;
        // Walks the log from oldest to newest; each delete of this key restarts the list, so only
        // the inserts after the last one remain, in the order sent and with any repeats.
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

    // The load tab as gerenciarRomaneio opens it, without showing the form.
    void abreRomaneio()
    {
        // The load has to be in key 14 before the list is opened, as it would be when the form is
        // entered from a load.
        InsereClausulaIn(14, 970);
        abas_edoc::abreListaRomaneios(*f);
    }

    // The log panel's lines of a colour.
    QStringList linhasLog(ui::TColor cor) const
    {
        QStringList r;
        // Keeps the panel's order and takes exact colour matches only.
        for (int i = 0; i < f->RichProgresso.LineCount(); ++i)
            if (f->RichProgresso.LineColor(i) == cor)
                r << f->RichProgresso.Line(i);
        return r;
    }

private:
    // Null for an id that is not in notas, which the callers turn into a missing row. The pointer
    // refers into the vector, so it is good only until the vector changes.
    const NotaBoleto* nota(int id) const
    {
        const auto n
            = std::find_if(notas.begin(), notas.end(), [id](const NotaBoleto& b) { return b.id == id; });
        return n == notas.end() ? nullptr : &*n;
    }

    void empresa()
    {
        server.addResult("P.EDOC_HOST",
            { { "CNPJ", FieldType::String }, { "EDOC_MOTIVOS_CONTINGENCIA", FieldType::String },
                { "ATIVA_CONTROLE_EPEC", FieldType::Integer },
                { "CONTROLE_EPEC_INTERVALO", FieldType::Integer }, { "CODIGO_EMPRESA", FieldType::Float },
                { "QTD_DIAS_NOTIFICACAO", FieldType::Integer } },
            { { QStringLiteral("11222333000343"), QStringLiteral("Falha na SEFAZ"), 0, 0, 3.0, 50 } });
        server.addResult("UTILIZA_NFE",
            { { "UTILIZA_NFE", FieldType::Integer }, { "UTILIZA_MONITORAMENTO_VIAGEM", FieldType::Integer },
                { "INTEGRA_SAFE_TRACE", FieldType::Integer } },
            { { 1, 0, 0 } });
        server.addResult("PERMITE_CONTIGENCIA_FSDA", { { "PERMITE", FieldType::Integer } }, { { 1 } });
        server.addResult("^SELECT CODIGO_PAIS_EMPRESA FROM NORVA\\.CONFIG_NORVA",
            { { "CODIGO_PAIS_EMPRESA", FieldType::Integer } }, { { 1058 } });
        server.addResult("SELECT USER FROM DUAL", { { "USER", FieldType::String } },
            { { QStringLiteral("FATURAMENTO01") } });
        server.addResult("NORVA_RH.FUNCIONARIO", { { "ID_ENTIDADE", FieldType::Integer } }, { { 777 } });
        // The user starts without stored preferences; the sequence and the insert that follow
        // allow the form to store new ones under 901.
        server.addResult("FROM NORVA.USUARIO_PREFERENCIAS UP",
            { { "ID_USUARIO_PREFERENCIAS", FieldType::Float },
                { "UTILIZA_IMPRESSAO_EDOC", FieldType::Integer }, { "IMPRESSORA", FieldType::String },
                { "ID_ENTIDADE", FieldType::Float } },
            {});
        server.addResult(
            "SQ_USUARIO_PREFERENCIAS.NEXTVAL", { { "SEQUENCIAL", FieldType::Float } }, { { 901.0 } });
        server.addAffected("INSERT INTO NORVA.USUARIO_PREFERENCIAS", 1);
        server.addResult("TRUNC\\(SYSDATE\\) DIAS", { { "DIAS", FieldType::Integer } }, { { 180 } });
        server.addResult("SELECT SYSDATE FROM DUAL", { { "SYSDATE", FieldType::DateTime } },
            { { QDateTime(QDate(2025, 6, 2), QTime(10, 30)) } });
        server.addAffected("^DELETE NORVA\\.CLAUSULA_IN", 0);
        server.addAffected("^INSERT INTO NORVA\\.CLAUSULA_IN", 1);
    }

    void romaneio()
    {
        server.addHandler("PRG #2841\\*", [this](db::scripted::Call&) {
            Linhas r;
            // Some columns are derived from the id: 6202 gives order 900 + 6202 % 100 = 902 and
            // sale note 7202. Two invoices whose ids end in the same two digits would therefore
            // share an order.
            for (const NotaBoleto& n : notas)
                r.push_back({ n.sel, n.numero, n.romaneio, n.id, n.situacao, 3.0, 1, n.pendentes,
                    n.exigeChave,
                    n.fechamentoRemessa.isValid() ? QVariant(QDateTime(n.fechamentoRemessa, {})) : QVariant(),
                    n.notasAdquirente, 900 + n.id % 100, QStringLiteral("Não"), n.id + 1000, 0 });
            return Answer::result(
                { { "SEL", FieldType::Integer }, { "NUMERO_DOCUMENTO", FieldType::Integer },
                    { "SEQUENCIAL_ROMANEIO", FieldType::Integer }, { "ID_NOTA_FISCAL", FieldType::Integer },
                    { "SITUACAO", FieldType::String }, { "CODIGO_EMPRESA", FieldType::Float },
                    { "FORMA_EMISSAO", FieldType::Integer },
                    { "QUANTIDADE_BOLETOS_PENDENTES", FieldType::Integer },
                    { "EXIGIR_CHAVE_ADIQUIRENTE_ROMAN", FieldType::Integer },
                    { "DATA_FECHAMENTO_REMESSA", FieldType::DateTime },
                    { "NOTA_REMESSA_REFERENCIADA", FieldType::Integer },
                    { "SEQUENCIAL_PEDIDO", FieldType::Integer }, { "REENTREGA", FieldType::String },
                    { "SEQUENCIAL_NOTA_SAIDA", FieldType::Integer },
                    { "QTDE_REENTREGA", FieldType::Integer } },
                r);
        });
        // No trip and no manifest for any load, so only invoices are in play here.
        server.addResult("PRG #2842\\*", { { "ID_CTE_VIAGEM", FieldType::Integer } }, {});
        server.addResult("PRG #2843\\*", { { "ID_MDFE", FieldType::Integer } }, {});
        server.addHandler("PRG #2105\\*", [this](db::scripted::Call&) {
            Linhas r;
            // Rows follow key 1 itself, in the order the form wrote it, and ids unknown to notas
            // are skipped. An id written twice would give two rows.
            for (int id : chave(1))
                if (const NotaBoleto* n = nota(id))
                    r.push_back({ n->id, n->situacao, n->numero, 1, 3.0, n->id + 1000, n->origem,
                        n->pendentes, QStringLiteral("1") });
            return Answer::result(
                { { "ID_NOTA_FISCAL", FieldType::Integer }, { "SITUACAO", FieldType::String },
                    { "NUMERO_DOCUMENTO", FieldType::Integer }, { "FORMA_EMISSAO", FieldType::Integer },
                    { "CODIGO_EMPRESA", FieldType::Float }, { "SEQUENCIAL_NOTA", FieldType::Integer },
                    { "ORIGEM", FieldType::String }, { "QUANTIDADE_BOLETOS_PENDENTES", FieldType::Integer },
                    { "TIPO_DOCUMENTO", FieldType::String } },
                r);
        });
        // The undo: no reclassification to post, the package's call, no retained ICMS-ST.
        server.addResult("PRG #2852\\*", { { "QTD", FieldType::Integer } }, { { 0 } });
        server.addAffected("PRG #2848\\*", 1);
        server.addResult("PRG #2855\\*", { { "SEQUENCIAL_NOTA_SAIDA", FieldType::Integer } }, {});
        // The purchase order's settlement invoices.
        server.addHandler("PRG #2847\\*", [this](db::scripted::Call&) {
            Linhas r;
            // Each line must hold at least the three cells TIPO, id and number, since they are
            // read by index without a check. Situation A, company 3 and the emission form 1 are
            // the same for all.
            for (const auto& l : ordemCompra)
                r.push_back({ l[0], l[1], l[2], QStringLiteral("A"), 3.0, 1 });
            return Answer::result(
                { { "TIPO", FieldType::String }, { "ID_NOTA_FISCAL", FieldType::Integer },
                    { "NUMERO_DOCUMENTO", FieldType::Integer }, { "SITUACAO", FieldType::String },
                    { "CODIGO_EMPRESA", FieldType::Float }, { "FORMA_EMISSAO", FieldType::Integer } },
                r);
        });
        server.addResult("PRG #2750\\*", { { "QTD", FieldType::Integer } }, { { 0 } });
        server.addResult("PRG #2189\\*", { { "INFORMAR", FieldType::Integer } }, { { 0 } });
    }

    void documentos()
    {
        server.addResult(
            "PRG #4615\\*", { { "TIPO_REMESSA", FieldType::String } }, { { QStringLiteral("SM") } });
        // The financial documents of key 7: every invoice with slips.
        server.addHandler("PRG #4611\\*", [this](db::scripted::Call&) {
            Linhas r;
            // The form decides what goes into key 7: an invoice with no pending slips still gets
            // its row here if its id is there. The sale note uses the same id + 1000 as the list
            // and the selection, which lets the form match them.
            for (int id : chave(7))
                if (const NotaBoleto* n = nota(id))
                    r.push_back({ 3.0, QStringLiteral("N"), n->romaneio, 0, QStringLiteral("N"), n->id + 1000,
                        n->origem });
            return Answer::result(
                { { "CODIGO_EMPRESA", FieldType::Float }, { "DISTRIBUIR", FieldType::String },
                    { "SEQUENCIAL_ROMANEIO", FieldType::Integer }, { "MARCHANT", FieldType::Integer },
                    { "DUPLICATA", FieldType::String }, { "SEQUENCIAL_NOTA_SAIDA", FieldType::Integer },
                    { "ORIGEM", FieldType::String } },
                r);
        });
        server.addResult("PRG #4612\\*", { { "QUANTIDADE", FieldType::Integer } }, { { 0 } });
        server.addResult("SELECT RAMO_ATIVIDADE FROM NORVA_FIS.EMPRESA",
            { { "RAMO_ATIVIDADE", FieldType::String } }, { { QStringLiteral("COM") } });
        // A handler rather than a fixed result, because a result added here would keep the value
        // the field had during construction.
        server.addHandler("DEVOLUCAO_ENTRADA_BOLETO", [this](db::scripted::Call&) {
            return Answer::result({ { "DEVOLUCAO_ENTRADA_BOLETO", FieldType::Integer } },
                Linhas { { devolucaoEntradaBoleto } });
        });
        server.addResult("PRG #4614\\*", { { "ABERTOS", FieldType::Integer } }, { { 2 } });
        // Accounts paid by card only: every slip is certified.
        server.addResult("PRG #4613\\*",
            { { "ID_ESPECIE_COBRANCA", FieldType::Float }, { "SEQUENCIAL_CONTA_CORRENTE", FieldType::Float },
                { "SUPPLIER_CODIGO_AUTORIZACAO", FieldType::String }, { "CONTA", FieldType::String } },
            { { 4.0, 55.0, QStringLiteral("AUT-1"), QStringLiteral("1234-5") } });
        server.addHandler("PRG #2693\\*", [this](db::scripted::Call&) {
            // The refusal is tested first, so a test can simulate a database error without
            // touching the count.
            if (!erroPendentes.isEmpty())
                return Answer::failure(erroPendentes);
            return Answer::result({ { "PENDENTES", FieldType::Integer } }, Linhas { { titulosSemBoleto } });
        });
        // Three document queries that find nothing; they still need a column so that the answer is
        // an empty result set rather than an unanswered statement.
        for (const char* vazio : { "PRG #4616\\*", "PRG #4617\\*", "PRG #4618\\*" })
            server.addResult(vazio, { { "NUMERO_DOCUMENTO", FieldType::Integer } }, {});
        server.addResult(
            "CALCULO_FATURAMENTO", { { "VALOR", FieldType::String } }, { { QStringLiteral("N") } });
        server.addResult("calculo_mora FROM", { { "calculo_mora", FieldType::String } }, { { QString() } });
        server.addResult("calculo_multa FROM", { { "calculo_multa", FieldType::String } }, { { QString() } });
    }
};

} // namespace boletos_nativo
