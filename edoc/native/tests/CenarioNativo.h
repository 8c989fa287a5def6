/*
 * Plays the database, the fiscal components, the printers and the dialog host for tests of the
 * note manager form. A test fills notas and the other fields, calls abreForm, drives the form and
 * then checks the recorded operations, statement parameters and progress lines. Handlers read the
 * fields when a statement runs, so later changes show in the next query, while the keys for the
 * TX2 and the state are copied once, in abreForm. Of the statements that write, the one that
 * stores the XML changes a note; situations and receipts stay as the test set them.
 */
#pragma once

// The in-process manager form over the scripted database and the scripted fiscal components: the
// company's note 5101, the selected notes with their answers, a fixed clock for the waits, and the
// folders of the settings files.

#include <map>
#include <vector>

#include <QDateTime>
#include <QDir>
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
#include "platform/report/Output.h"
#include "platform/ui/Application.h"
#include "platform/ui/Clock.h"
#include "platform/ui/ScriptedHost.h"

#include <gtest/gtest.h>

namespace nativo_teste {

using db::FieldType;
using db::scripted::Answer;

// The TX2 of a note as the builder would hand it over: its key, so that the converter names it.
class FormNativo : public TF_eDoc_Nativo {
public:
    // Filled from notas by abreForm. An id added to notas later isn't here: operator[] would then
    // create an empty key, and the ID_A03 line would end at NFe.
    std::map<int, QString> chaves;
    // Counts the calls of gerarTX2NFe, so a test can tell whether the TX2 was built, and how
    // often.
    int tx2 = 0;
    void gerarTX2NFe(TNFe& nfe) override
    {
        ++tx2;
        nfe.NFe = { QStringLiteral("INCLUIR"), QStringLiteral("ID_A03=NFe") + chaves[nfe.id_nota],
            QStringLiteral("SALVAR") };
    }
};

// One selected note. Its document number isn't kept but derived as id - 5000, so 5101 becomes
// number 101; ids should therefore stay above 5000. Notes that share a recibo are answered
// together by PRG #2602.
struct Nota {
    int id;
    QString chave;
    QString situacao = QStringLiteral("D");
    int forma = 1;
    QString recibo = {};
    QString xml = {};
};

// Model 55, series 1, the number and the emission type; a valid key.
inline QString chave(int numero, int tipo = 1)
{
    // The number serves as the code too, so two notes with different numbers differ in both parts.
    // The scenario passes the note's id here, as in chave(5101), although the document number it
    // answers is 101.
    fiscal::replies::KeyParts p;
    p.cnpj = QStringLiteral("11222333000181");
    p.number = numero;
    p.emission = tipo;
    p.code = numero;
    return fiscal::replies::accessKey(p);
}

// Stands in for the system's printers. The list is empty until a test fills nomes, and it is read
// on each request, so a change counts from the next one.
class Impressoras : public report::PrintHost {
public:
    QStringList nomes;
    QStringList printerNames() const override { return nomes; }
};

// The handlers capture this, so the object must stay where it was built for as long as statements
// may run.
class CenarioNativo {
public:
    db::scripted::Server server;
    // Holds on to server and so comes after it; the same order binds instalada to fiscal,
    // pastaConfiguracao to pasta and impressao to impressoras. Reverse destruction then ends each
    // user before what it uses.
    db::scripted::Connection connection { server };
    db::Database database { QString::fromLatin1(kDataBase) };
    fiscal::scripted::Server fiscal;
    fiscal::ScopedFactory instalada { fiscal.factory() };
    QTemporaryDir pasta;
    QTemporaryDir xmls;
    core::ScopedValue<QString> pastaConfiguracao { edoc::detail::pastaConfiguracaoComponentes(),
        pasta.path() + u'/' };
    ui::FixedClock relogio { QDateTime(QDate(2025, 6, 2), QTime(10, 0)) };
    Impressoras impressoras;
    report::ScopedPrintHost impressao { impressoras };
    ui::ScriptedHost host;

    // Empty by default. The VW_NFE2 answer gives note 5101 regardless, so a test that needs it in
    // the selection must add it here as well.
    std::vector<Nota> notas;
    int isNfce = 0;
    QString origem = QStringLiteral("A");
    // Handed to the three components by abreForm; a change after that doesn't reach them.
    QString uf = QStringLiteral("SP");
    // Earlier than the fixed day, 2 June 2025, so by default the technical note's date has already
    // passed.
    QDate vigencia = QDate(2025, 4, 1);
    FormNativo* f = nullptr;
    // The company's parameters: the days of the certificate warning, the logo and the template.
    QVariant diasNotificacao = 50;
    QString arquivoLogo;
    QString arquivoRtm;
    // The EPEC control of the company's parameters; FS-DA's permission (null: no sales parameters).
    int ativaEpec = 0;
    int intervaloEpec = 0;
    QVariant permiteFSDA = 1;
    // The answer of the integrations' statements (credit analysis, card sales, monitoring).
    db::scripted::Handler integracoes;

    CenarioNativo()
    {
        // A failure reported by the scripted host fails the test with its message, but ADD_FAILURE
        // lets the test run on to its end.
        host.onFailure = [](const QString& m) { ADD_FAILURE() << m.toStdString(); };
        database.Attach(connection);
        fiscal.state.xmlOutputFolder = xmls.path();
        fiscal.state.certificateExpiry = QDateTime(QDate(2026, 1, 1), QTime(0, 0));
        // The components take their time from ui::Now, the clock that relogio fixes, and not from
        // the machine.
        fiscal.clock = [] { return ui::Now().toUTC(); };
        server.addHandler("FROM NORVA_NFE.VW_NFE2", [this](db::scripted::Call&) {
            return Answer::result(
                { { "ID_NOTA_FISCAL", FieldType::Integer }, { "SITUACAO", FieldType::String },
                    { "SITUACAO_NOTA", FieldType::String }, { "CHAVE_ACESSO", FieldType::String },
                    { "CODIGO_EMPRESA", FieldType::Float }, { "ORIGEM", FieldType::String },
                    { "SEL", FieldType::Integer }, { "IS_NFCE", FieldType::Integer } },
                std::vector<std::vector<QVariant>> { { 5101, QStringLiteral("D"), QStringLiteral("Digitação"),
                    chave(5101), 1.0, origem, 1, isNfce } });
        });
        server.addHandler("P.EDOC_HOST", [this](db::scripted::Call&) {
            return Answer::result(
                { { "CNPJ", FieldType::String }, { "EDOC_MOTIVOS_CONTINGENCIA", FieldType::String },
                    { "ATIVA_CONTROLE_EPEC", FieldType::Integer },
                    { "CONTROLE_EPEC_INTERVALO", FieldType::Integer }, { "CODIGO_EMPRESA", FieldType::Float },
                    { "QTD_DIAS_NOTIFICACAO", FieldType::Integer }, { "ARQUIVO_LOGO", FieldType::String },
                    { "ARQUIVO_RTM", FieldType::String } },
                std::vector<std::vector<QVariant>> {
                    { QStringLiteral("11222333000181"), QStringLiteral("Falha na SEFAZ;Sem internet"),
                        ativaEpec, intervaloEpec, 1.0, diasNotificacao, arquivoLogo, arquivoRtm } });
        });
        // The days to the certificate's expiry, counted from the clock's day.
        server.addHandler("PRG #2691", [this](db::scripted::Call& c) {
            // Takes the first ten characters, so a time after the date is ignored. 01/01/2026 seen
            // from 2 June 2025 gives 213 days, well above the 50 of diasNotificacao. Text that
            // isn't a date in this format gives an invalid QDate, for which daysTo returns 0.
            const QDate vencimento = QDate::fromString(
                c.value(QStringLiteral("VENCIMENTO")).toString().left(10), QStringLiteral("dd/MM/yyyy"));
            return Answer::result({ { "DIAS", FieldType::Integer } },
                std::vector<std::vector<QVariant>> { { ui::Now().date().daysTo(vencimento) } });
        });
        server.addResult("UTILIZA_NFE",
            { { "UTILIZA_NFE", FieldType::Integer }, { "UTILIZA_MONITORAMENTO_VIAGEM", FieldType::Integer },
                { "INTEGRA_SAFE_TRACE", FieldType::Integer } },
            { { 1, 0, 0 } });
        server.addHandler("PERMITE_CONTIGENCIA_FSDA", [this](db::scripted::Call&) {
            std::vector<std::vector<QVariant>> linhas;
            // Null and 0 are different cases: null answers no row, 0 answers a row that denies the
            // permission.
            if (!permiteFSDA.isNull())
                linhas.push_back({ permiteFSDA, permiteFSDA });
            return Answer::result(
                { { "PERMITE", FieldType::Integer }, { "PERMITE_CONTIGENCIA_FSDA", FieldType::Integer } },
                linhas);
        });
        // The system parameters: the company's country, any other one empty.
        server.addHandler("FROM NORVA.CONFIG_NORVA", [](db::scripted::Call& c) {
            // The answer's column must bear the name the caller asked for, so it is read from the
            // SQL: SELECT CODIGO_PAIS_EMPRESA FROM gives that name and the value 1058. Another
            // single column gives its own name with a null value. A statement that doesn't select
            // exactly one plain name falls back to VALOR.
            const auto m = QRegularExpression(
                QStringLiteral("^SELECT (\\w+) FROM"), QRegularExpression::CaseInsensitiveOption)
                               .match(c.sql().trimmed());
            const QString campo = m.hasMatch() ? m.captured(1) : QStringLiteral("VALOR");
            const bool pais = campo.compare(QStringLiteral("CODIGO_PAIS_EMPRESA"), Qt::CaseInsensitive) == 0;
            return Answer::result({ { campo, pais ? FieldType::Integer : FieldType::String } },
                std::vector<std::vector<QVariant>> { { pais ? QVariant(1058) : QVariant() } });
        });
        server.addResult("NORVA_RH.FUNCIONARIO", { { "ID_ENTIDADE", FieldType::Integer } }, { { 777 } });
        server.addResult(
            "SELECT USER FROM DUAL", { { "USER", FieldType::String } }, { { QStringLiteral("ANA") } });
        // No row: the user starts without stored preferences.
        server.addResult("FROM NORVA.USUARIO_PREFERENCIAS UP",
            { { "ID_USUARIO_PREFERENCIAS", FieldType::Float },
                { "UTILIZA_IMPRESSAO_EDOC", FieldType::Integer }, { "IMPRESSORA", FieldType::String },
                { "ID_ENTIDADE", FieldType::Float } },
            {});
        server.addResult(
            "SQ_USUARIO_PREFERENCIAS.NEXTVAL", { { "SEQUENCIAL", FieldType::Float } }, { { 901.0 } });
        server.addResult("SELECT SYSDATE FROM DUAL", { { "SYSDATE", FieldType::DateTime } },
            { { QDateTime(QDate(2025, 6, 2), QTime(10, 0)) } });
        server.addHandler("PRG #2105", [this](db::scripted::Call&) {
            std::vector<std::vector<QVariant>> linhas;
            // The columns that identify other records are offsets of the id, so they can't be
            // mistaken for one another: note 5101 has number 101, SEQUENCIAL_NOTA 8101 and
            // ID_ENTIDADE_DEST 6101. Values go by position and must follow the column list below.
            for (const Nota& n : notas)
                linhas.push_back({ n.id, 1, n.id - 5000, n.situacao, n.chave, n.forma, 1, 1.0, n.recibo,
                    n.xml, n.id + 3000, 0, 0, 0, 0, QStringLiteral("Cliente %1").arg(n.id), n.id + 1000 });
            return Answer::result(
                { { "ID_NOTA_FISCAL", FieldType::Integer }, { "SERIE", FieldType::Integer },
                    { "NUMERO_DOCUMENTO", FieldType::Integer }, { "SITUACAO", FieldType::String },
                    { "CHAVE_ACESSO", FieldType::String }, { "FORMA_EMISSAO", FieldType::Integer },
                    { "TIPO_DOCUMENTO", FieldType::Integer }, { "CODIGO_EMPRESA", FieldType::Float },
                    { "NUMERO_RECIBO", FieldType::String }, { "ARQUIVO_NFE", FieldType::String },
                    { "SEQUENCIAL_NOTA", FieldType::Integer }, { "QTD_ITENS_LEITOR", FieldType::Integer },
                    { "ID_RECEPCAO_PRODUTO", FieldType::Integer },
                    { "SEQUENCIAL_PEDIDO_DESTINO", FieldType::Integer },
                    { "FINALIZADA_TRANFERENCIA_PEDIDO", FieldType::Integer },
                    { "NOME_DEST", FieldType::String }, { "ID_ENTIDADE_DEST", FieldType::Integer } },
                linhas);
        });
        server.addHandler("PRG #2602", [this](db::scripted::Call& c) {
            std::vector<std::vector<QVariant>> linhas;
            const QString recibo = c.value(QStringLiteral("NUMERO_RECIBO")).toString();
            int n = 0;
            // Counted in a first pass because each row carries the total. If two of three notes
            // have the receipt asked for, the answer is two rows, both with QTD 2. An empty
            // receipt matches the notes that have none.
            for (const Nota& nota : notas)
                n += nota.recibo == recibo ? 1 : 0;
            for (const Nota& nota : notas)
                if (nota.recibo == recibo)
                    linhas.push_back(
                        { n, nota.recibo, nota.chave, nota.id, nota.situacao, nota.xml, nota.id - 5000 });
            return Answer::result(
                { { "QTD", FieldType::Integer }, { "NUMERO_RECIBO", FieldType::String },
                    { "CHAVE_ACESSO", FieldType::String }, { "ID_NOTA_FISCAL", FieldType::Integer },
                    { "SITUACAO", FieldType::String }, { "ARQUIVO_NFE", FieldType::String },
                    { "NUMERO_DOCUMENTO", FieldType::Integer } },
                linhas);
        });
        server.addResult("PRG #2180", { { "QTD", FieldType::Integer } }, { { 0 } });
        server.addHandler("PRG #2118", [this](db::scripted::Call& c) {
            // Answers one row even for an id that isn't in notas: the number is still id - 5000,
            // and the key is null.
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
        server.addResult("PRG #2128", { { "CODIGO_EMPRESA", FieldType::Float } }, { { 1.0 } });
        server.addResult("PRG #2122", { { "MODELO", FieldType::String } }, { { QStringLiteral("55") } });
        server.addHandler("PRG #2123", [this](db::scripted::Call&) {
            return Answer::result({ { "DATA_VIGENCIA", FieldType::DateTime } },
                std::vector<std::vector<QVariant>> { { QDateTime(vigencia, QTime(0, 0)) } });
        });
        server.addHandler("PRG #2130", [](db::scripted::Call& c) {
            return Answer::result({ { "DESCRICAO", FieldType::String } },
                std::vector<std::vector<QVariant>> {
                    { QStringLiteral("Situação ") + c.value(QStringLiteral("SITUACAO")).toString() } });
        });
        // 13:00 in UTC is 10:00 at the -03:00 answered for FUSO_HORARIO, the same moment as
        // SYSDATE and the fixed clock's setting. Change the four together.
        server.addResult("SYS_EXTRACT_UTC", { { "DATA_HORA_UTC", FieldType::String } },
            { { QStringLiteral("2025-06-02T13:00:00") } });
        // The stored XML is what the next selection reads.
        server.addHandler("PRG #2186", [this](db::scripted::Call& c) {
            // An id that isn't in notas changes nothing, yet the statement still reports one
            // affected row.
            for (Nota& n : notas)
                if (n.id == c.value(QStringLiteral("ID_NOTA_FISCAL")).toInt())
                    n.xml = c.value(QStringLiteral("ARQUIVO_NFE")).toString();
            return Answer::affected(1);
        });
        server.addResult("SELECT FUSO_HORARIO", { { "FUSO_HORARIO", FieldType::String } },
            { { QStringLiteral("-03:00") } });
        // These report one affected row and leave notas alone, so a test checks them by their
        // logged parameters, for example through valores(), and not by a changed note.
        for (const char* bloco : { "PRG #2181", "PRG #2182", "PRG #2183", "PRG #2185", "PRG #2110",
                 "PRG #2170", "PRG #2601", "DELETE NORVA.CLAUSULA_IN", "INSERT INTO NORVA.CLAUSULA_IN" })
            server.addAffected(QString::fromLatin1(bloco), 1);
        // No credit analysis, card sale or slip of the company's integrations, unless a test
        // answers them.
        server.addHandler("PRG #306[1-5]\\*", [this](db::scripted::Call& c) {
            // The test's handler gets the same call for PRG #3061 to #3065, so it must tell them
            // apart itself and answer each one that the test reaches.
            if (integracoes)
                return integracoes(c);
            return Answer::result(
                { { "ID_NOTA_FISCAL", FieldType::Integer } }, std::vector<std::vector<QVariant>> {});
        });
    }
    // Runs before any member is destroyed, so what the application owns is freed while the
    // database and the scripted components still exist.
    ~CenarioNativo() { ui::application().freeOwned(); }

    // The form over note 5101 with the components configured for the state, in the mode list's
    // first item.
    void abreForm(int tentativas = 2)
    {
        // Written before the form is created, into the folder that pastaConfiguracao points to, so
        // the settings are in place from the start. Opening for writing truncates the file, so a
        // second call replaces the number of attempts.
        QFile ini(pasta.filePath(QStringLiteral("nfeConfig.ini")));
        if (ini.open(QIODevice::WriteOnly))
            ini.write(QStringLiteral("[NFe]\nIntervaloConsulta=3000\nNumeroTentativas=%1\n")
                          .arg(tentativas)
                          .toUtf8());
        ini.close();
        f = new FormNativo();
        // Copies the keys as they are now, so notas must be filled before abreForm.
        for (const Nota& n : notas)
            f->chaves[n.id] = n.chave;
        for (fiscal::Component* c :
            std::initializer_list<fiscal::Component*> { f->fcNFe.get(), f->fcCTe.get(), f->fcMDFe.get() })
            c->setUf(uf);
        // The parameter is set before Open, as the query is sent with the value it has at that
        // point.
        f->Q_NFe.ParamByName(QStringLiteral("ID_NOTA_FISCAL"))->SetAsInteger(5101);
        f->Q_NFe.Open();
        for (ui::TabSheet* a : { &f->TabSheetDFe, &f->TabSheetMDFe, &f->TabSheetCTe, &f->TabSheetNFSe,
                 &f->TabSheetOrdemCompra, &f->TabSheetViagem, &f->TabSheetRomaneio })
            a->SetTabVisible(false);
        f->reabrirParametrosEdoc();
        f->carregarModosNFe();
        // Comes after carregarModosNFe because index 0 needs a filled list.
        f->comboModo.SetItemIndex(0);
    }

    // Closes and opens the query so that its statement runs again and shows the notes as they are
    // now, including an XML stored in the meantime. The reference belongs to the form, so abreForm
    // must have run.
    db::Query& selecao()
    {
        f->Q_NFeSelecionadaQ.Close();
        f->Q_NFeSelecionadaQ.Open();
        return f->Q_NFeSelecionadaQ;
    }

    // The operations of the components, without sets and reads ("NFe#1.ConsultarRecibo(...)").
    QStringList operacoes(const QString& operacao) const
    {
        QStringList r;
        // The dot and the parenthesis frame the whole name: Consultar doesn't match
        // NFe#1.ConsultarRecibo(...), while ConsultarRecibo does.
        for (const QString& l : fiscal.operations())
            if (l.contains(u'.' + operacao + u'('))
                r << l;
        return r;
    }

    // One value per matching statement, in the order they ran, taken by the parameter's position
    // from 0. Every statement the pattern matches must have that position, as at() doesn't accept
    // an index past the end.
    std::vector<QVariant> valores(const QString& padrao, int parametro)
    {
        std::vector<QVariant> r;
        for (const auto& e : server.statements(padrao))
            r.push_back(e.params.at(static_cast<std::size_t>(parametro)).value);
        return r;
    }

    // The log's lines of a colour.
    QStringList linhas(ui::TColor cor) const
    {
        QStringList r;
        // Empty lines are left out, so positions in the result can differ from those in
        // RichProgresso.
        for (int i = 0; i < f->RichProgresso.LineCount(); ++i)
            if (f->RichProgresso.LineColor(i) == cor && !f->RichProgresso.Line(i).isEmpty())
                r << f->RichProgresso.Line(i);
        return r;
    }
};

} // namespace nativo_teste
