/*
 * Plays both partners of the batch send: the database answers from notas and a few switches, and
 * the manager gives canned replies by path. A test fills notas, calls abreForm, lets the form work
 * and then looks at the statements sent, the requests received and the colours of the progress
 * text. Most answers are worked out when the statement arrives, so notas and the switches can
 * change between two steps of a test. The setters only report affected rows and leave notas as it
 * was, so a new situation shows up in the list when the test itself writes it there.
 */
#pragma once

// The send and resolve of the manager form over the scripted database and the fake manager: the
// selected notes, the answers of the setters and look-ups, and the manager's replies.

#include <map>
#include <string>
#include <vector>

#include <QDateTime>
#include <QString>
#include <QStringList>

#include "edoc/server/U_eDoc.h"
#include "edoc/server/tests/CenarioGerenciador.h"
#include "platform/db/Field.h"

namespace test {

// The TX2 of a note as the builder would hand it over: its own block with the e-mail lines.
class FormEnvio : public TF_eDoc {
public:
    // Counts the calls to the builder, so a test can tell whether a note's TX2 was generated
    // again.
    int tx2 = 0;
    void gerarTX2NFe(TNFe& nfe) override
    {
        ++tx2;
        // Assigning the list discards earlier lines. The e-mail lines are added before SALVAR so
        // that they fall inside the block; note 5101 starts with INCLUIR and Id_nota=5101.
        nfe.NFe = { QStringLiteral("INCLUIR"), QStringLiteral("Id_nota=") + QString::number(nfe.id_nota) };
        adicionarEmailTX2NFe(nfe);
        nfe.NFe << QStringLiteral("SALVAR");
    }
};

// The handlers derive the other numbers of a note from id: 5101 gives document number 101,
// recipient 6101 and sequence 8101. Ids therefore stay above 5000 for the number to be positive.
struct Nota {
    int id;
    QString chave;
    int forma = 1;
    int tipo = 1;
    QString situacao = QStringLiteral("D");
};

// Model 55, series 1, the number, the emission type, a code and the digit: 44 digits.
inline QString chave(int numero, QChar tipo = u'1')
{
    // The prefix has 25 digits, followed by 9 + 1 + 8 + 1. Number 101 gives 000000101, the type,
    // 00000101 and a closing 7, which is the same for every number. The widths are minimums: a
    // number above 99999999 would make the key longer than 44.
    return QStringLiteral("3524121122233300018155001") + QStringLiteral("%1").arg(numero, 9, 10, QChar(u'0'))
        + tipo + QStringLiteral("%1").arg(numero, 8, 10, QChar(u'0')) + u'7';
}

class CenarioEnvio : public CenarioGerenciador {
public:
    std::vector<Nota> notas;
    // Returned as the QTD of PRG #2180, whichever notes the statement asks about.
    int foraDeDigitacao = 0;
    // Id of the note whose PRG #2185 is refused with a database error; 0 matches none of the
    // notes, so they all pass.
    int recusaTransportadora = 0;
    // Null until a test sets it, which PRG #2195 returns as a cancellation without a stored
    // reason.
    QVariant justificativaGuardada;
    // The company's print parameters: PDF printing, and the stamp of cancelled notes by note.
    int imprimePdf = 0;
    // Keyed by note id. A note without an entry gets 0, because the handler's lookup with []
    // creates it.
    std::map<int, int> tarja;
    // Rows of PRG #2188 in the order TIPO, EMAIL, NUMERO_DOCUMENTO. They are returned whole for
    // any note, and an empty list means no address.
    std::vector<std::vector<QVariant>> emails;
    // Null until abreForm; selecao and linhaVermelha dereference it.
    FormEnvio* f = nullptr;

    CenarioEnvio()
    {
        manager.responde("/ManagerAPIWeb/nfe/modo?GetConfig=1", "NumeroAutomatico=0\r\n");
        manager.responde("/ManagerAPIWeb/nfe/envia", "OK|Lote recebido|");
        manager.responde("/ManagerAPIWeb/nfe/descarta", "OK|Descartada|");
        manager.responde("/ManagerAPIWeb/nfe/xml", "<nfeProc>buscado</nfeProc>");
        // Does not look at the call's parameters: every entry of notas counts as selected, in the
        // order of the vector. Values and columns are paired by position.
        server.addHandler("PRG #2105", [this](db::scripted::Call&) {
            std::vector<std::vector<QVariant>> linhas;
            for (const Nota& n : notas)
                linhas.push_back({ n.id, 1, QStringLiteral("NFE"), n.id - 5000, n.situacao, n.chave, n.forma,
                    n.tipo, 1.0, QStringLiteral("Cliente %1").arg(n.id), n.id + 1000, n.id + 3000, 0, 0, 0, 0,
                    QString(), QString(), tarja[n.id], imprimePdf });
            return Answer::result(
                { { "ID_NOTA_FISCAL", FieldType::Integer }, { "SERIE", FieldType::Integer },
                    { "ESPECIE", FieldType::String }, { "NUMERO_DOCUMENTO", FieldType::Integer },
                    { "SITUACAO", FieldType::String }, { "CHAVE_ACESSO", FieldType::String },
                    { "FORMA_EMISSAO", FieldType::Integer }, { "TIPO_DOCUMENTO", FieldType::Integer },
                    { "CODIGO_EMPRESA", FieldType::Float }, { "NOME_DEST", FieldType::String },
                    { "ID_ENTIDADE_DEST", FieldType::Integer }, { "SEQUENCIAL_NOTA", FieldType::Integer },
                    { "QTD_ITENS_LEITOR", FieldType::Integer }, { "ID_RECEPCAO_PRODUTO", FieldType::Integer },
                    { "SEQUENCIAL_PEDIDO_DESTINO", FieldType::Integer },
                    { "FINALIZADA_TRANFERENCIA_PEDIDO", FieldType::Integer },
                    { "REENTREGA", FieldType::String }, { "SEQUENCIAL_PEDIDO", FieldType::String },
                    { "NFE_TARJA_CANCELADA", FieldType::Integer },
                    { "IMPRIME_DOCUMENTO_PDF", FieldType::Integer } },
                linhas);
        });
        server.addHandler("PRG #2180", [this](db::scripted::Call&) {
            return Answer::result({ { "QTD", FieldType::Integer } },
                std::vector<std::vector<QVariant>> { { foraDeDigitacao } });
        });
        // Gives one row even for an id missing from notas, with an empty key and the number worked
        // out from the id. PRG #2195 differs: there an unknown id gives no row.
        server.addHandler("PRG #2118", [this](db::scripted::Call& c) {
            const int id = c.value(QStringLiteral("ID_NOTA_FISCAL")).toInt();
            QString k;
            for (const Nota& n : notas)
                if (n.id == id)
                    k = n.chave;
            return Answer::result(
                { { "NUMERO_DOCUMENTO", FieldType::Integer }, { "SERIE", FieldType::Integer },
                    { "CHAVE_ACESSO", FieldType::String } },
                std::vector<std::vector<QVariant>> { { id - 5000, 1, k } });
        });
        server.addHandler("PRG #2188", [this](db::scripted::Call&) {
            return Answer::result({ { "TIPO", FieldType::String }, { "EMAIL", FieldType::String },
                                      { "NUMERO_DOCUMENTO", FieldType::Integer } },
                emails);
        });
        // Echoes the code it was asked for, so "A" becomes "Situação A" and a message shows which
        // situation was looked up.
        server.addHandler("PRG #2130", [](db::scripted::Call& c) {
            return Answer::result({ { "DESCRICAO", FieldType::String } },
                std::vector<std::vector<QVariant>> {
                    { QStringLiteral("Situação ") + c.value(QStringLiteral("SITUACAO")).toString() } });
        });
        // Situation and reason follow the test, while the dates are fixed: the cancellation lies
        // 23 hours after the emission.
        server.addHandler("PRG #2195", [this](db::scripted::Call& c) {
            std::vector<std::vector<QVariant>> linhas;
            const int id = c.value(QStringLiteral("ID_NOTA_FISCAL")).toInt();
            for (const Nota& n : notas)
                if (n.id == id)
                    linhas.push_back({ n.chave, n.id, n.id - 5000, 1, n.situacao, justificativaGuardada,
                        QDateTime(QDate(2024, 12, 20), QTime(9, 0)),
                        QDateTime(QDate(2024, 12, 21), QTime(8, 0)) });
            return Answer::result(
                { { "CHAVE_ACESSO", FieldType::String }, { "ID_NOTA_FISCAL", FieldType::Integer },
                    { "NUMERO_DOCUMENTO", FieldType::Integer }, { "SERIE", FieldType::Integer },
                    { "SITUACAO", FieldType::String }, { "JUSTIFICATIVA_CANCELAMENTO", FieldType::String },
                    { "DATA_EMISSAO", FieldType::DateTime },
                    { "DATA_CANCELAMENTO_NFE", FieldType::DateTime } },
                linhas);
        });
        server.addAffected("PRG #2194", 1);
        // The XML is wrapped in other text, nine digits before it and a further line after it, so
        // a stored document equals the XML only if both were cut off.
        manager.responde("/ManagerAPIWeb/nfe/consulta?limite=1&Campos=xmlcancdestinatario",
            "000000000<procCancNFe versao=\"4.00\"><retCancNFe/></procCancNFe>\r\nresto");
        // The same batch number at each call, so two sends in one test share 3001.
        server.addResult("SQ_NUMERO_LOTE.NEXTVAL", { { "SEQUENCIAL", FieldType::Float } }, { { 3001.0 } });
        // Fails for a single note and accepts the rest, which lets a test follow how one refusal
        // affects the others in the batch.
        server.addHandler("PRG #2185", [this](db::scripted::Call& c) {
            if (c.value(QStringLiteral("ID_NOTA_FISCAL")).toInt() == recusaTransportadora)
                return Answer::failure(QStringLiteral("ORA-20001: transportadora sem regra"));
            return Answer::affected(1);
        });
        // These setters report one affected row, which reads as a successful change.
        for (const char* bloco :
            { "PRG #2181", "PRG #2182", "PRG #2183", "PRG #2184", "PRG #2186", "PRG #2110", "PRG #2170" })
            server.addAffected(QString::fromLatin1(bloco), 1);
        // The columns exist but there is no row, so the look-up runs without error and finds
        // nothing.
        server.addResult("PRG #2187", { { "SEQUENCIAL_CATEGORIA_ENTRADA", FieldType::Integer } }, {});
        // The company has no outside integration: no credit analysis, card sale, slip or voucher.
        for (const char* consulta : { "PRG #306[1-5]\\*", "PRG #4615\\*", "PRG #4611\\*", "PRG #4618\\*",
                 "DEVOLUCAO_ENTRADA_BOLETO" })
            server.addResult(QString::fromLatin1(consulta), { { "ID_NOTA_FISCAL", FieldType::Integer } }, {});
    }
    // The form over NF-e 5101, connected to the fake manager, in mode `modo` of its list.
    void abreForm(int modo = 0)
    {
        f = new FormEnvio();
        // The parameter is set before the query opens. 5101 is the id of the one row the base
        // scenario serves, and with temNFe false the list opens empty.
        f->Q_NFe.ParamByName(QStringLiteral("ID_NOTA_FISCAL"))->SetAsInteger(5101);
        f->Q_NFe.Open();
        // The NF-e tab alone, as the NF-e entry point leaves the form.
        for (ui::TabSheet* a : { &f->TabSheetDFe, &f->TabSheetMDFe, &f->TabSheetCTe, &f->TabSheetNFSe,
                 &f->TabSheetOrdemCompra, &f->TabSheetViagem, &f->TabSheetRomaneio })
            a->SetTabVisible(false);
        f->configurarParametrosEdoc();
        f->carregarModosNFe();
        // An index into the list carregarModosNFe has just filled, hence set last.
        f->comboModo.SetItemIndex(modo);
    }

    db::Query& selecao()
    {
        // Closing first makes Open run the statement again, so the rows show the test's fields as
        // they are now. The query still belongs to the form.
        f->Q_NFeSelecionadaQ.Close();
        f->Q_NFeSelecionadaQ.Open();
        return f->Q_NFeSelecionadaQ;
    }

    // A result line of the batch query, in the company's delimiter.
    QString linha(const QString& k, const char* cstat, const QString& motivo, const char* situacao,
        const QString& xml = QStringLiteral("000000000<nfeProc>lote</nfeProc>")) const
    {
        // Thirteen fields read by position, so the empty seventh has to stay. The delimiter is the
        // one the company's parameters hand to the form; a motive containing it would shift the
        // fields after it.
        return QStringList { QStringLiteral("135240000012345"), k, QString::fromLatin1(cstat), motivo,
            QString::fromLatin1(situacao), QStringLiteral("S"), QString(),
            QStringLiteral("20/12/2024 10:00:00"), QStringLiteral("20/12/2024 09:31:02"), QStringLiteral("1"),
            QStringLiteral("1"), QStringLiteral("135241112223"), xml }
            .join(delimitador);
    }

    void respondeLote(const QStringList& linhas)
    {
        // Lines are separated by CRLF with none after the last; an empty list gives an empty
        // reply.
        manager.responde(
            "/ManagerAPIWeb/nfe/consulta?Campos=", linhas.join(QStringLiteral("\r\n")).toStdString());
    }

    std::vector<double> ids(const QString& padrao)
    {
        std::vector<double> r;
        // Takes the last parameter of each matching statement, in the order sent, so it suits
        // setters that bind the id last. A matching statement must have at least one parameter,
        // since back() on an empty list is undefined.
        for (const auto& e : server.statements(padrao))
            r.push_back(e.params.back().value.toDouble());
        return r;
    }

    bool linhaVermelha() const
    {
        // A red line without text does not count, so an empty paragraph left in red is not taken
        // for an error message.
        for (int i = 0; i < f->RichProgresso.LineCount(); ++i)
            if (f->RichProgresso.LineColor(i) == ui::clRed && !f->RichProgresso.Line(i).isEmpty())
                return true;
        return false;
    }

    int pedidos(const std::string& inicio) const
    {
        int n = 0;
        // rfind from position 0 matches at the start alone, so it tests for a prefix:
        // "/ManagerAPIWeb/nfe/envia" counts such requests whatever their query string. An empty
        // prefix counts them all.
        for (const auto& a : manager.alvos())
            n += a.rfind(inicio, 0) == 0 ? 1 : 0;
        return n;
    }
};

} // namespace test
