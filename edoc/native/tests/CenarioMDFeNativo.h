/*
 * Plays the database and the MDF-e component for tests of the manifest tab: a test sets fields,
 * calls abreAba, acts on the form and then reads back what was sent. The constructor registers
 * answers by statement pattern, and the handlers build their rows from manifestos when a statement
 * runs. Statements that change a manifest write to that same vector, so a later query sees the
 * change. The selection has no field of its own: it is worked out from the logged inserts and
 * deletes.
 */
#pragma once

// Company 3's MDF-e tab on the in-process form over the scripted database and the scripted MDF-e
// component: the manifests under key 16 and the selection of key 1 as the database holds them.

#include <algorithm>
#include <map>
#include <vector>

#include <QRegularExpression>
#include <QTemporaryDir>

#include "edoc/native/U_eDoc_Nativo.h"
#include "edoc/native/tests/PastaTemporaria.h"
#include "edoc/server/Tx2MDFeConsultas.h"
#include "edoc/support/ComponentesEdoc.h"
#include "frame/U_NORVA.h"
#include "platform/core/ScopedValue.h"
#include "platform/db/Database.h"
#include "platform/db/Field.h"
#include "platform/db/scripted/Server.h"
#include "platform/fiscal/Scripted.h"
#include "platform/sys/Shell.h"
#include "platform/ui/Application.h"
#include "platform/ui/Clock.h"

namespace mdfe_teste {

using db::FieldType;
using db::scripted::Answer;
namespace mdfe_sql = tx2::sql::mdfe;

// Model 58, series 1, the number, the emission type and a code: 44 digits.
inline QString chaveMDFe(int numero)
{
    // 25 fixed digits, the number padded to 9, the emission type 1, the number again padded to 8
    // and a constant last digit: 25 + 9 + 1 + 8 + 1 = 44. Number 10 adds 000000010, 1, 00000010
    // and 6 to the fixed part. The widths are minimums, so a number above 99999999 would lengthen
    // the key.
    return QStringLiteral("3524121122233300034358001") + QStringLiteral("%1").arg(numero, 9, 10, QChar(u'0'))
        + u'1' + QStringLiteral("%1").arg(numero, 8, 10, QChar(u'0')) + u'6';
}

// The manifest as the stand-in's converter writes it: what the DAMDFE is drawn from.
inline QString xmlMDFe(int numero)
{
    // The TX2 handed over is one line, id_3 with the prefix MDFe and the key: the same value that
    // the PRG #2901 answer normally gives for this number.
    return fiscal::scripted::tx2ToXml(
        fiscal::DocumentKind::Mdfe, QStringLiteral("id_3=MDFe") + chaveMDFe(numero));
}

// One row of the database. The order of the members counts, since manifestos is filled by braces:
// { 701, 10 } sets id and numero and leaves the rest at their defaults. Statements find a manifest
// by id, while keys are built from numero, so a test must not mix the two.
struct Manifesto {
    int id;
    int numero;
    QString situacao = QStringLiteral("D");
    int forma = 1;
    // Goes out as SEQUENCIAL_ROMANEIO, the value by which PRG #2935 looks up notasPendentes.
    int romaneio = 0;
    QString xml = {};
    // Fills just the SEL column of the answered rows. Whether the manifest belongs to the
    // selection is decided by selecao(), from the logged statements.
    int sel = 1;
};

// Company 3's MDF-e tab on the in-process form: the manifests under key 16 and the working
// selection of key 1 as the scripted database holds them (the setters change the rows), their TX2
// header with the key and no groups, and the scripted MDF-e component of state SP.
class CenarioMDFeNativo {
public:
    // Members are built in this order and destroyed in reverse, so those that refer to another
    // stand after it: connection after server, instalada after fiscal, pastaConfiguracao after
    // pasta, usaShell after shell.
    nativo_teste::PastaTemporaria temporaria;
    db::scripted::Server server;
    db::scripted::Connection connection { server };
    db::Database database { QString::fromLatin1(kDataBase) };
    fiscal::scripted::Server fiscal;
    // Before :: a name can only be a namespace or a type, so fiscal::ScopedFactory still finds the
    // namespace although a member is called fiscal; fiscal.factory() uses the member.
    fiscal::ScopedFactory instalada { fiscal.factory() };
    QTemporaryDir pasta;
    QTemporaryDir xmls;
    core::ScopedValue<QString> pastaConfiguracao { edoc::detail::pastaConfiguracaoComponentes(),
        pasta.path() + u'/' };
    ui::FixedClock relogio { QDateTime(QDate(2024, 12, 20), QTime(10, 0)) };
    sys::RecordingShellHost shell;
    sys::ScopedShellHost usaShell { shell };
    std::vector<Manifesto> manifestos { { 701, 10 }, { 702, 11 } };
    std::map<int, int> notasPendentes; // load → invoices not yet authorised
    QStringList emails { QStringLiteral("compras@mercado.com.br") };
    // Later than the fixed day, 20 December 2024, so by default the technical note's date is still
    // to come.
    QDate vigencia = QDate(2025, 4, 1);
    // Makes PRG #2921 fail with a database error instead of reporting one affected row. It is read
    // when the statement runs, so a test can switch it between two calls.
    bool falhaTX2 = false;
    // Leaves the header's id_3 as the bare prefix MDFe, while nMDF_10 and ID_MDFE stay filled.
    bool chaveVazia = false;
    // Null until abreAba runs, so log() may be called only after it.
    TF_eDoc_Nativo* f = nullptr;

    CenarioMDFeNativo()
    {
        database.Attach(connection);
        fiscal.state.xmlOutputFolder = xmls.path();
        fiscal.state.certificateExpiry = QDateTime(QDate(2026, 1, 1), QTime(0, 0));
        fiscal.clock = [] { return ui::Now().toUTC(); };
        server.addHandler("PRG #2192", [this](db::scripted::Call&) { return linhas(false); });
        server.addHandler("PRG #2930", [this](db::scripted::Call&) { return linhas(true); });
        server.addHandler("PRG #2935", [this](db::scripted::Call& c) {
            // operator[] adds an unknown load with the count 0, so a load the test never mentioned
            // has no pending invoices.
            return Answer::result({ { "QTD", FieldType::Integer } },
                std::vector<std::vector<QVariant>> {
                    { notasPendentes[c.value(QStringLiteral("SEQUENCIAL_ROMANEIO")).toInt()] } });
        });
        server.addHandler("PRG #2936", [this](db::scripted::Call& c) {
            // Counts the selected manifests whose situation differs from the one asked about. With
            // 701 in A and 702 in D, both selected, SITUACAO = A gives 1. The && turns the number
            // of matches into 0 or 1, so an id inserted twice still counts once.
            const std::vector<double> sel = selecao();
            int n = 0;
            for (const Manifesto& m : manifestos)
                n += std::count(sel.begin(), sel.end(), double(m.id))
                    && m.situacao != c.value(QStringLiteral("SITUACAO")).toString();
            return Answer::result(
                { { "QTD", FieldType::Integer } }, std::vector<std::vector<QVariant>> { { n } });
        });
        const std::pair<const char*, const char*> setters[]
            = { { "2940", "P" }, { "2941", "D" }, { "2942", "G" }, { "2943", "A" }, { "3351", "C" } };
        // The letter is copied into the handler as l because the handler runs after the loop's
        // variables are gone. The escaped asterisk matches a literal one after the number.
        for (const auto& [tag, letra] : setters)
            server.addHandler(QStringLiteral("PRG #%1\\*").arg(QString::fromLatin1(tag)),
                [this, l = QString::fromLatin1(letra)](db::scripted::Call& c) {
                    manifesto(c.value(QStringLiteral("ID_MDFE")).toInt()).situacao = l;
                    return Answer::affected(1);
                });
        // The XML kept here comes back as ARQUIVO_MDFE the next time linhas() answers.
        server.addHandler("PRG #3352", [this](db::scripted::Call& c) {
            manifesto(c.value(QStringLiteral("ID_MDFE")).toInt()).xml
                = c.value(QStringLiteral("ARQUIVO_MDFE")).toString();
            return Answer::affected(1);
        });
        server.addHandler("PRG #2921", [this](db::scripted::Call&) {
            return falhaTX2 ? Answer::failure(QStringLiteral("ORA-01403: no data found"))
                            : Answer::affected(1);
        });
        // These report one affected row and change no field of the scenario. The selection still
        // follows them, since selecao() reads the logged CLAUSULA_IN statements themselves.
        for (const char* bloco :
            { "PRG #2937\\*", "DELETE NORVA.CLAUSULA_IN", "INSERT INTO NORVA.CLAUSULA_IN" })
            server.addAffected(QString::fromLatin1(bloco), 1);
        server.addResult("SQ_MDFE_NUMERO_LOTE", { { "SEQUENCIAL", FieldType::Float } }, { { 3001.0 } });
        // Fifteen and a half minutes past the 10:00 at which relogio is set, so a time taken from
        // the database can be told from one taken from the fixed clock.
        server.addResult("SELECT SYSDATE FROM DUAL", { { "SYSDATE", FieldType::DateTime } },
            { { QDateTime(QDate(2024, 12, 20), QTime(10, 15, 30)) } });
        server.addResult(
            "FROM NORVA.CONFIG_NORVA", { { "CODIGO_PAIS_EMPRESA", FieldType::Integer } }, { { 1058 } });
        server.addResult(
            "SELECT USER FROM DUAL", { { "USER", FieldType::String } }, { { QStringLiteral("ANA") } });
        server.addHandler("PRG #2130", [](db::scripted::Call& c) {
            return Answer::result({ { "DESCRICAO", FieldType::String } },
                std::vector<std::vector<QVariant>> {
                    { QStringLiteral("Situação ") + c.value(QStringLiteral("SITUACAO")).toString() } });
        });
        server.addHandler("P.EDOC_HOST", [](db::scripted::Call&) {
            return Answer::result(
                { { "CNPJ", FieldType::String }, { "EDOC_MOTIVOS_CONTINGENCIA", FieldType::String },
                    { "CODIGO_EMPRESA", FieldType::Float }, { "ATIVA_CONTROLE_EPEC", FieldType::Integer },
                    { "CONTROLE_EPEC_INTERVALO", FieldType::Integer },
                    { "QTD_DIAS_NOTIFICACAO", FieldType::Integer }, { "ARQUIVO_LOGO", FieldType::String },
                    { "ARQUIVO_RTM", FieldType::String } },
                std::vector<std::vector<QVariant>> { { QStringLiteral("11222333000343"),
                    QStringLiteral("Falha na SEFAZ;Sem internet"), 3.0, 0, 0, 50, QString(), QString() } });
        });
        // The technical notes: the manifest's company and model, and the date each note applies from.
        server.addResult("NVL\\(M.MODELO_CODIGO_DOCUMENTO, '58'\\) MODELO",
            { { "CODIGO_EMPRESA", FieldType::Float }, { "MODELO", FieldType::String } },
            { { 3.0, QStringLiteral("58") } });
        server.addHandler("datavigencianotatecnica", [this](db::scripted::Call&) {
            return Answer::result({ { "DATA_VIGENCIA", FieldType::DateTime } },
                std::vector<std::vector<QVariant>> { { QDateTime(vigencia, QTime(0, 0)) } });
        });
        // The TX2 of each manifest: its header with its key, no groups.
        server.addHandler("PRG #2901\\*", [this](db::scripted::Call& c) {
            // The id must belong to manifestos, as manifesto() needs a match. For 701 the row
            // holds MDFe with the key of number 10, then 10 and 701.
            const int id = c.value(QStringLiteral("ID_MDFE")).toInt();
            return Answer::result({ { "id_3", FieldType::String }, { "nMDF_10", FieldType::String },
                                      { "ID_MDFE", FieldType::Float } },
                std::vector<std::vector<QVariant>> {
                    { QStringLiteral("MDFe") + (chaveVazia ? QString() : chaveMDFe(manifesto(id).numero)),
                        QString::number(manifesto(id).numero), double(id) } });
        });
        // Gives the groups their columns but no rows, so their statements answer with an empty
        // set. The names come from mdfe_sql::campos, so these answers follow a change to that
        // list.
        for (int g = mdfe_sql::MunicipioCarregamento; g < mdfe_sql::kGrupos; ++g) {
            std::vector<db::Column> colunas;
            for (const QString& n : mdfe_sql::campos(mdfe_sql::Grupo(g)))
                colunas.push_back({ n, FieldType::String });
            server.addResult(
                QStringLiteral("PRG #%1\\*").arg(mdfe_sql::tag(mdfe_sql::Grupo(g))), colunas, {});
        }
        server.addHandler("PRG #3350", [this](db::scripted::Call&) {
            // One row per recipient, with the same mail settings in each; an empty emails list
            // gives no row at all.
            std::vector<std::vector<QVariant>> r;
            for (const QString& e : emails)
                r.push_back({ e, QStringLiteral("smtp.frigo.com.br"), QStringLiteral("nfe@frigo.com.br"), 587,
                    QStringLiteral("nfe"), 0 });
            return Answer::result(
                { { "EMAIL", FieldType::String }, { "SERVIDOR_SMTP", FieldType::String },
                    { "EMAIL_REMETENTE", FieldType::String }, { "PORTA_SMTP", FieldType::Integer },
                    { "USUARIO_AUT_SMTP", FieldType::String }, { "SMTP_SEM_TLS", FieldType::Integer } },
                r);
        });
        server.addResult(
            "PRG #2612", { { "SENHA_EMAIL", FieldType::String } }, { { QStringLiteral("m41l-s3nh4") } });
    }
    // Runs before any member is destroyed, so what the application owns is freed while the
    // database, the connection and the scripted component still exist.
    ~CenarioMDFeNativo() { ui::application().freeOwned(); }

    // Replays the logged CLAUSULA_IN statements in order: a delete of key 1 empties the list and
    // an insert under key 1 appends its id. Delete, insert 701, insert 702 gives { 701, 702 }; one
    // more delete gives an empty list. Statements for other keys are passed over.
    std::vector<double> selecao() const
    {
        static const QRegularExpression insercao(QStringLiteral("\\[CHAVE=Integer 1, DADOS=Float (\\d+)\\]"));
        std::vector<double> ids;
        for (const auto& e : server.statements("CLAUSULA_IN")) {
            const QString l = e.line();
            // The delete spells its parameter Chave and the insert CHAVE, and both comparisons are
            // case-sensitive, so a change of spelling in the SQL must be followed here.
            if (l.startsWith(QLatin1String("SQL: DELETE")) && l.endsWith(QLatin1String("[Chave=Integer 1]")))
                ids.clear();
            else if (const auto m = insercao.match(l); m.hasMatch())
                ids.push_back(m.captured(1).toDouble());
        }
        return ids;
    }

    Answer linhas(bool selecionados)
    {
        const std::vector<double> sel = selecao();
        std::vector<std::vector<QVariant>> r;
        for (const Manifesto& m : manifestos) {
            if (selecionados && std::find(sel.begin(), sel.end(), double(m.id)) == sel.end())
                continue;
            // Values go by position: they must keep the order and number of the columns declared
            // below.
            r.push_back({ m.sel, QStringLiteral("MDF"), m.id, m.numero, 1, m.situacao, m.forma,
                chaveMDFe(m.numero), QStringLiteral("11222333000343"), m.romaneio, 98000.5, 3, m.xml, 3.0 });
        }
        return Answer::result(
            { { "SEL", FieldType::Integer }, { "ESPECIE", FieldType::String },
                { "ID_MDFE", FieldType::Float }, { "NUMERO_MDFE", FieldType::Integer },
                { "SERIE", FieldType::Integer }, { "SITUACAO_MDFE", FieldType::String },
                { "FORMA_EMISSAO", FieldType::Integer }, { "CHAVE_ACESSO", FieldType::String },
                { "EMITENTE_CNPJ", FieldType::String }, { "SEQUENCIAL_ROMANEIO", FieldType::Float },
                { "TOTAL_VALOR_MERCADORIA_TRANSP", FieldType::Float },
                { "TOTAL_QUANTIDADE_DOC", FieldType::Float }, { "ARQUIVO_MDFE", FieldType::String },
                { "CODIGO_EMPRESA", FieldType::Float } },
            r);
    }

    // The id must exist: with no match find_if returns end(), which must not be dereferenced. The
    // reference points into manifestos and is lost if the vector grows.
    Manifesto& manifesto(int id)
    {
        return *std::find_if(
            manifestos.begin(), manifestos.end(), [id](const Manifesto& m) { return m.id == id; });
    }

    // The MDF-e tab as gerenciarMDFe leaves it, without showing the form; the mode list's item given.
    void abreAba(int modo = 0)
    {
        f = new TF_eDoc_Nativo();
        f->fcMDFe->setUf(QStringLiteral("SP"));
        for (ui::TabSheet* a : { &f->TabSheetNFe, &f->TabSheetRomaneio, &f->TabSheetOrdemCompra,
                 &f->TabSheetViagem, &f->TabSheetDFe, &f->TabSheetCTe, &f->TabSheetNFSe })
            a->SetTabVisible(false);
        f->TabSheetMDFe.SetTabVisible(true);
        f->PageControl1.SetActivePage(&f->TabSheetMDFe);
        f->Q_MDFe.Open();
        f->reabrirParametrosEdoc();
        f->carregarMotivosContingencia(QStringLiteral("Falha na SEFAZ;Sem internet"));
        f->abaMDFe.carregarModosMDFe();
        // Chosen after carregarModosMDFe, since the index refers to an item of the list it fills.
        f->comboModo.SetItemIndex(modo);
    }

    // What the component answers a send of the manifest.
    fiscal::scripted::Rule& envio(int numero, int status, const QString& motivo = {})
    {
        // Tied to the key, so two manifests can get different answers in one test. It takes numero
        // (10), not id (701), and returns the rule so that a test can refine it.
        return fiscal.expect(QStringLiteral("MDFe.EnviarMDFeSincrono"))
            .where(QStringLiteral("key"), chaveMDFe(numero))
            .reply(fiscal.replies().sendSync(fiscal::DocumentKind::Mdfe, chaveMDFe(numero), status, motivo));
    }

    // The keys on which the operation was called, in log order; a repeated call repeats its key.
    QStringList operacoes(const QString& operacao) const
    {
        QStringList r;
        for (const auto& c : fiscal.log())
            if (c.type == fiscal::scripted::Call::Type::Operation && c.operation == operacao)
                r << c.field(QStringLiteral("key"));
        return r;
    }

    QStringList log() const
    {
        QStringList l;
        // The inner parentheses make the line's text follow the prefix in all three cases; without
        // them + would bind to the last branch alone. Colours other than red and green come out as
        // black.
        for (int i = 0; i < f->RichProgresso.LineCount(); ++i)
            l << (f->RichProgresso.LineColor(i) == ui::clRed            ? QStringLiteral("red: ")
                         : f->RichProgresso.LineColor(i) == ui::clGreen ? QStringLiteral("green: ")
                                                                        : QStringLiteral("black: "))
                    + f->RichProgresso.Line(i);
        return l;
    }

    // Value of a named parameter in the nth matching statement, counted from 0. A missing
    // statement and a missing parameter give two different marker texts, so a failed comparison
    // shows which of them it was.
    QVariant parametro(const char* padrao, const char* nome, int ocorrencia = 0) const
    {
        const auto e = server.statements(QString::fromLatin1(padrao));
        if (int(e.size()) <= ocorrencia)
            return QStringLiteral("<sem comando>");
        for (const auto& p : e[std::size_t(ocorrencia)].params)
            if (p.name == QLatin1String(nome))
                return p.value;
        return QStringLiteral("<sem parâmetro>");
    }

    int comandos(const char* padrao) const
    {
        return int(server.statements(QString::fromLatin1(padrao)).size());
    }
};

} // namespace mdfe_teste
