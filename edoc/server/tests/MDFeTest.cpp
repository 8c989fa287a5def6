/*
 * Drives the MDF-e tab of TF_eDoc end to end against a scripted database, a scripted manager and a
 * scripted host for forms and messages. The fixture keeps its manifests in memory: queries are
 * answered from them, situation commands write back to them, and the working selection is rebuilt
 * from the recorded statements. A test sets manifests and manager replies, usually opens the tab
 * with abreAba, then clicks a button or calls the tab's method. It then checks the manifests,
 * bound parameters, requests and coloured log. Rows are read when Q_MDFe opens, so manifest
 * changes belong before abreAba or need a reopen.
 */
#include <algorithm>
#include <map>
#include <set>

#include <QRegularExpression>

#include "edoc/dialogs/Observacao.h"
#include "edoc/server/Tx2MDFeConsultas.h"
#include "edoc/server/U_eDoc.h"
#include "edoc/server/tests/CenarioGerenciador.h"
#include "framework/C_PesquisaGlobal5.h"
#include "framework/DialogosGlobais.h"
#include "platform/core/Abort.h"
#include "platform/core/ModuleError.h"
#include "platform/core/ScopedValue.h"
#include "platform/db/Field.h"
#include "platform/ui/Application.h"
#include "platform/ui/Person.h"
#include "platform/ui/ScriptedHost.h"
#include "testing/Printers.h"

#include <gtest/gtest.h>

namespace {

using db::FieldType;
using db::scripted::Answer;
using ui::person::click;

// Tests fill this by position, so the field order matters: { 701, 10, "D", 2 } sets forma to 2 and
// leaves romaneio at 0 and sel at 1. The letters in situacao are those the setter commands in the
// fixture write.
struct Manifesto {
    // Has to be numero + 691, as with 701 and 10 or 702 and 11, because the TX2 header handler
    // works the number back from the id.
    int id;
    int numero;
    QString situacao;
    int forma = 1;
    int romaneio = 0;
    // Goes out as the SEL column; 1 has the row ticked in the grid, and 0 leaves it out of what
    // the buttons act on.
    int sel = 1;
};

// Model 58, series 1, the number, the emission type and a code: 44 digits.
QString chaveMDFe(int numero)
{
    // The number goes in twice, padded to 9 and then to 8 digits, so chaveMDFe(10) ends in
    // 000000010, 1, 00000010, 6. Widths 25 + 9 + 1 + 8 + 1 give the 44 digits. The last digit is
    // the same for each number, so two keys differ only in the padded parts.
    return QStringLiteral("4324121122233300018158001") + QStringLiteral("%1").arg(numero, 9, 10, QChar(u'0'))
        + u'1' + QStringLiteral("%1").arg(numero, 8, 10, QChar(u'0')) + u'6';
}

// Company 1's closed manifests under key 16 and the working selection of key 1, each row as the
// scripted database holds it: the setters change the rows, so each read sees what was written.
class MDFeGerenciador : public ::testing::Test, public test::CenarioGerenciador {
protected:
    // Declared before f, so it already exists when the form is constructed and still exists when
    // the destructor body frees the forms.
    ui::ScriptedHost host;
    // The two loads differ so that a test can give each manifest its own count of pending
    // invoices. Tests that need other situations assign the whole vector, which invalidates
    // references taken earlier from manifesto().
    std::vector<Manifesto> manifestos { { 701, 10, QStringLiteral("D"), 1, 55 },
        { 702, 11, QStringLiteral("D"), 1, 56 } };
    std::map<int, int> notasPendentes; // load → invoices not yet authorised
    QStringList emails { QStringLiteral("compras@mercado.com.br") };
    // Constructed before the constructor body runs, so before the handlers below are registered;
    // opening queries is left to gerenciarMDFe or abreAba.
    TF_eDoc* f = new TF_eDoc();

    MDFeGerenciador()
    {
        // An unexpected event at the host becomes a non-fatal failure of the running test, which
        // goes on to its remaining checks.
        host.onFailure = [](const QString& m) { ADD_FAILURE() << m.toStdString(); };
        // Both queries share one row builder: #2192 gets the whole list, #2930 just the manifests
        // in the working selection. Handlers run at each call, so a change to manifestos shows in
        // the next answer.
        server.addHandler("PRG #2192", [this](db::scripted::Call&) { return linhas(false); });
        server.addHandler("PRG #2930", [this](db::scripted::Call&) { return linhas(true); });
        server.addResult(
            "PRG #2130", { { "DESCRICAO", FieldType::String } }, { { QStringLiteral("Situação") } });
        // Indexing the map gives 0 for a load nobody listed, so by default no load holds a
        // manifest back. The parameter is the load and not the manifest: with { 55, 1 }, a query
        // for 55 answers 1 and one for 56 answers 0.
        server.addHandler("PRG #2935", [this](db::scripted::Call& c) {
            return Answer::result({ { "QTD", FieldType::Integer } },
                std::vector<std::vector<QVariant>> {
                    { notasPendentes[c.value(QStringLiteral("SEQUENCIAL_ROMANEIO")).toInt()] } });
        });
        // Counts the selected manifests whose situation differs from the one asked about. With 701
        // in "A", 702 in "E", both selected and SITUACAO "A", the answer is 1.
        server.addHandler("PRG #2936", [this](db::scripted::Call& c) {
            const std::vector<double> sel = selecao();
            int n = 0;
            // The && turns the count into 0 or 1, so an id inserted twice into the selection still
            // adds one.
            for (const Manifesto& m : manifestos)
                n += std::count(sel.begin(), sel.end(), double(m.id))
                    && m.situacao != c.value(QStringLiteral("SITUACAO")).toString();
            return Answer::result(
                { { "QTD", FieldType::Integer } }, std::vector<std::vector<QVariant>> { { n } });
        });
        // Command tag and the situation it leaves behind. Two commands lead to "C", so a test that
        // cares which one ran has to look at the statement as well as at the letter.
        const std::pair<const char*, const char*> setters[] = { { "2940", "P" }, { "2941", "D" },
            { "2942", "G" }, { "2943", "A" }, { "2950", "C" }, { "2951", "C" }, { "2952", "E" } };
        // The letter is copied into each handler as a QString, since the loop variable is gone by
        // the time the command runs.
        for (const auto& [tag, letra] : setters)
            server.addHandler(QStringLiteral("PRG #%1\\*").arg(QString::fromLatin1(tag)),
                [this, l = QString::fromLatin1(letra)](db::scripted::Call& c) {
                    // Only the situation is written back. An id that matches no manifest changes
                    // nothing, yet the answer is still one affected row.
                    for (Manifesto& m : manifestos)
                        if (m.id == c.value(QStringLiteral("ID_MDFE")).toInt())
                            m.situacao = l;
                    return Answer::affected(1);
                });
        // These commands are accepted and recorded but change no manifest. The emission type
        // stored by #2937 therefore never reaches forma; a test that needs a contingency row sets
        // forma itself and checks the write through parametro.
        for (const char* bloco :
            { "PRG #2937\\*", "PRG #2944\\*", "PRG #2921\\*", "PRG #2126\\*", "PRG #2954\\*" })
            server.addAffected(QString::fromLatin1(bloco), 1);
        // Sequences answer the same value at each call, so two rows inserted in one test would get
        // the same id. The driver test expects the 41.
        server.addResult("SQ_MDFE_NUMERO_LOTE", { { "SEQUENCIAL", FieldType::Float } }, { { 3001.0 } });
        server.addResult("SQ_MDFE_MOTORISTA", { { "SEQUENCIAL", FieldType::Float } }, { { 41.0 } });
        // The fixed server clock that the contingency test expects back as CONTINGENCIA_DATA.
        server.addResult("SELECT SYSDATE FROM DUAL", { { "SYSDATE", FieldType::DateTime } },
            { { QDateTime(QDate(2024, 12, 20), QTime(10, 15, 30)) } });
        server.addResult("PRG #2124\\*", { { "ID", FieldType::Float } }, {});
        // The TX2 of each manifest: its header with its key, no groups.
        server.addHandler("PRG #2901\\*", [](db::scripted::Call& c) {
            // Turns the id back into the number for the key: 701 - 691 = 10 and 702 - 691 = 11. An
            // id outside that pairing would give a key that disagrees with the one in linhas.
            const int id = c.value(QStringLiteral("ID_MDFE")).toInt();
            return Answer::result({ { "id_3", FieldType::String }, { "ID_MDFE", FieldType::Float } },
                std::vector<std::vector<QVariant>> {
                    { QStringLiteral("MDFe") + chaveMDFe(id - 691), double(id) } });
        });
        // Each group after the header answers with its own columns and no rows. The columns come
        // from the production field lists, so a field added there, or a group added before
        // kGrupos, is answered without a change here.
        for (int g = tx2::sql::mdfe::MunicipioCarregamento; g < tx2::sql::mdfe::kGrupos; ++g) {
            std::vector<db::Column> colunas;
            for (const QString& n : tx2::sql::mdfe::campos(tx2::sql::mdfe::Grupo(g)))
                colunas.push_back({ n, FieldType::String });
            server.addResult(
                QStringLiteral("PRG #%1\\*").arg(tx2::sql::mdfe::tag(tx2::sql::mdfe::Grupo(g))), colunas, {});
        }
        // Reads the list at the time of the call, so a test may replace emails after construction.
        server.addHandler("PRG #2934", [this](db::scripted::Call&) {
            std::vector<std::vector<QVariant>> r;
            for (const QString& e : emails)
                r.push_back({ e });
            return Answer::result({ { "EMAIL", FieldType::String } }, r);
        });
        // The data for the closing request, taken from the manifest with the given id, which must
        // be in the list. The closing test looks for this event time and municipality code in the
        // posted body.
        server.addHandler("PRG #2932", [this](db::scripted::Call& c) {
            const Manifesto& m = manifesto(c.value(QStringLiteral("ID_MDFE")).toInt());
            return Answer::result(
                { { "SITUACAO_MDFE", FieldType::String }, { "CHAVE_ACESSO", FieldType::String },
                    { "DATA_HORA_EVENTO", FieldType::String }, { "NUMERO_PROTOCOLO", FieldType::String },
                    { "DATA_ENCERRAMENTO_MDFE", FieldType::String },
                    { "EMITENTE_UF_CODIGO_IBGE", FieldType::Integer },
                    { "EMITENTE_MUNICIPIO_CODIGO", FieldType::Integer } },
                std::vector<std::vector<QVariant>> {
                    { m.situacao, chaveMDFe(m.numero), QStringLiteral("2024-12-21T10:00:00-03:00"),
                        QStringLiteral("943240000012345"), QStringLiteral("2024-12-21"), 43, 4314902 } });
        });
        // Manager replies are matched by the start of the request target, and a later reply for
        // the same target replaces the earlier one. Tests rely on both to override these defaults.
        manager.responde("/ManagerAPIWeb/mdfe/modo?GetConfig=1", "NumeroAutomatico=0\r\n");
        manager.responde("/ManagerAPIWeb/mdfe/modo?GETVENCIMENTOCERTIFICADO", "20/02/2027 23:59:59");
        manager.responde(
            "/ManagerAPIWeb/mdfe/status", test::kStatus.arg(QStringLiteral("Normal")).toStdString());
        // This default names no manifest key, so a test that follows outcomes has to answer with
        // the keys itself.
        manager.responde("/ManagerAPIWeb/mdfe/envia", "OK|Lote recebido|");
        manager.responde("/ManagerAPIWeb/mdfe/descarta", "OK|Descartado|");
        // The & after xml keeps this reply apart from requests whose field list starts with
        // xmlcancdestinatario.
        manager.responde(
            "/ManagerAPIWeb/mdfe/consulta?limite=1&Campos=xml&", "<mdfeProc>autorizado</mdfeProc>");
    }
    // The destructor body runs before the members and the base are destroyed, so the host, the
    // manifests and the database script are still there while the forms go.
    ~MDFeGerenciador() override { ui::application().freeOwned(); }

    // Rebuilds the selection of key 1 by replaying the recorded statements on CLAUSULA_IN in
    // order: a delete for the key empties the list, an insert adds its id. Delete, insert 701,
    // insert 702, delete, insert 702 leaves just 702. Statements for another key match neither
    // pattern and are passed over.
    std::vector<double> selecao() const
    {
        static const QRegularExpression insercao(QStringLiteral("\\[CHAVE=Integer 1, DADOS=Float (\\d+)\\]"));
        std::vector<double> ids;
        for (const auto& e : server.statements("CLAUSULA_IN")) {
            const QString l = e.line();
            // Both ends are checked because a delete for another key must not empty this
            // selection.
            if (l.startsWith(QLatin1String("SQL: DELETE")) && l.endsWith(QLatin1String("[Chave=Integer 1]")))
                ids.clear();
            else if (const auto m = insercao.match(l); m.hasMatch())
                ids.push_back(m.captured(1).toDouble());
        }
        return ids;
    }

    // Builds the rows of both manifest queries. With selecionados, a manifest outside the working
    // selection is skipped, so an empty selection gives an empty result rather than the whole
    // list.
    Answer linhas(bool selecionados)
    {
        const std::vector<double> sel = selecao();
        std::vector<std::vector<QVariant>> r;
        for (const Manifesto& m : manifestos) {
            if (selecionados && std::find(sel.begin(), sel.end(), double(m.id)) == sel.end())
                continue;
            // The 18 values stand in the order of the 18 columns below, and a new column needs its
            // value at the same place. The issuer's CNPJ is not the one inside the key, which lets
            // the login test tell the column from the key.
            r.push_back({ m.sel, QStringLiteral("MDF"), m.id, m.numero, 1, m.situacao, m.forma,
                chaveMDFe(m.numero), QStringLiteral("99888777000166"), m.romaneio, 98000.5, 3,
                QStringLiteral("2024-12-20T09:31:02-03:00"), QStringLiteral("943240000012345"),
                QStringLiteral("58"), 43, 4314902, 1.0 });
        }
        return Answer::result(
            { { "SEL", FieldType::Integer }, { "ESPECIE", FieldType::String },
                { "ID_MDFE", FieldType::Float }, { "NUMERO_MDFE", FieldType::Integer },
                { "SERIE", FieldType::Integer }, { "SITUACAO_MDFE", FieldType::String },
                { "FORMA_EMISSAO", FieldType::Integer }, { "CHAVE_ACESSO", FieldType::String },
                { "EMITENTE_CNPJ", FieldType::String }, { "SEQUENCIAL_ROMANEIO", FieldType::Float },
                { "TOTAL_VALOR_MERCADORIA_TRANSP", FieldType::Float },
                { "TOTAL_QUANTIDADE_DOC", FieldType::Float }, { "DATA_HORA_EVENTO", FieldType::String },
                { "NUMERO_PROTOCOLO", FieldType::String }, { "MODELO_CODIGO_DOCUMENTO", FieldType::String },
                { "EMITENTE_UF_CODIGO_IBGE", FieldType::Integer },
                { "EMITENTE_MUNICIPIO_CODIGO", FieldType::Integer }, { "CODIGO_EMPRESA", FieldType::Float } },
            r);
    }

    // The id must be in manifestos, since a miss would dereference end(). The reference is valid
    // until the vector is assigned again.
    Manifesto& manifesto(int id)
    {
        return *std::find_if(
            manifestos.begin(), manifestos.end(), [id](const Manifesto& m) { return m.id == id; });
    }

    // The MDF-e tab as gerenciarMDFe leaves it, without showing the form.
    void abreAba(int modo = 0)
    {
        // Hides the other tabs first, so that the MDF-e tab is the one left to show when it
        // becomes the active page.
        for (ui::TabSheet* a : { &f->TabSheetNFe, &f->TabSheetRomaneio, &f->TabSheetOrdemCompra,
                 &f->TabSheetViagem, &f->TabSheetDFe, &f->TabSheetCTe, &f->TabSheetNFSe })
            a->SetTabVisible(false);
        f->TabSheetMDFe.SetTabVisible(true);
        f->PageControl1.SetActivePage(&f->TabSheetMDFe);
        // Opened before the issuer is read from its first row, so abreAba needs at least one
        // manifest.
        f->Q_MDFe.Open();
        f->configurarParametrosEdoc(f->Q_MDFe.FieldByName(QStringLiteral("EMITENTE_CNPJ"))->Value());
        // The motives are separated by semicolons: index 0 is "Falha na SEFAZ" and index 1 is "Sem
        // internet".
        f->carregarMotivosContingencia(QStringLiteral("Falha na SEFAZ;Sem internet"));
        f->abaMDFe.carregarModosMDFe();
        // Comes after the modes are loaded, as an index needs its item: 0 is Normal and 1 is
        // Contingência.
        f->comboModo.SetItemIndex(modo);
    }

    // A consult line in the company's delimiter, with the closing fields.
    QString linha(int numero, const char* cstat, const QString& motivo, const char* situacao) const
    {
        // The fourteen fields follow the order of the list in consultaPorChave. The closing date
        // and protocol are there whatever the situation word, so a line for an authorised manifest
        // carries them too.
        return QStringList { QStringLiteral("943240000012345"), chaveMDFe(numero), QString::fromLatin1(cstat),
            motivo, QString::fromLatin1(situacao), QStringLiteral("S"), QString(), QString(),
            QStringLiteral("20/12/2024 09:31:02"), QString::number(numero), QStringLiteral("1"), QString(),
            QStringLiteral("21/12/2024 08:00:00"), QStringLiteral("943240000099999") }
            .join(delimitador);
    }
    // Answers the consult that follows a send. Its target has no limite=1, so counting requests
    // that start with consulta?Campos= leaves out the consults by key and the XML ones.
    void consulta(int numero, const QString& l)
    {
        manager.responde(
            "/ManagerAPIWeb/mdfe/consulta?Campos=nprotenvio,chave,motivo,situacao,envemail,email,"
            "dtCancelamento,dtAutorizacao,nmdf,serie,nprotcanc,dtEncerramento,nprotenc,nlote&Filtro=chave="
                + chaveMDFe(numero).toStdString(),
            l.toStdString());
    }
    // Answers the consult used by the resolve and the closing. A second call for the same number
    // replaces the line, which is how a test moves a manifest on at the manager.
    void consultaPorChave(int numero, const QString& l)
    {
        manager.responde(
            "/ManagerAPIWeb/mdfe/consulta?limite=1&Campos=nprotenvio,chave,cstat,motivo,situacao,"
            "envemail,email,dtCancelamento,dtAutorizacao,nmdf,serie,nprotcanc,dtencerramento,nprotenc"
            "&Filtro=chave="
                + chaveMDFe(numero).toStdString(),
            l.toStdString());
    }

    // Counts the requests since the test began, not since the last click. A check that nothing
    // more was sent therefore repeats the earlier number.
    int pedidos(const std::string& inicio) const
    {
        int n = 0;
        // Searching backwards from position 0 can match only at the start, so this is a prefix
        // test that does not scan the whole target.
        for (const auto& a : manager.alvos())
            n += a.rfind(inicio, 0) == 0;
        return n;
    }
    // Puts each line's colour in front of its text, so one string comparison checks both. A colour
    // other than red or green reads as "black: ".
    QStringList log() const
    {
        QStringList l;
        for (int i = 0; i < f->RichProgresso.LineCount(); ++i)
            l << (f->RichProgresso.LineColor(i) == ui::clRed            ? QStringLiteral("red: ")
                         : f->RichProgresso.LineColor(i) == ui::clGreen ? QStringLiteral("green: ")
                                                                        : QStringLiteral("black: "))
                    + f->RichProgresso.Line(i);
        return l;
    }
    // Value bound to a parameter in the n-th recorded statement that matches the pattern, counted
    // from 0. A missing statement or parameter gives a marker text instead of null, so an isNull()
    // check cannot pass just because the command never ran.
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
};

TEST(MDFeLeitura, StatusWordAndSendLineKey)
{
    // The mode is the leading run of letters, with case and accents kept: "NORMAL SVC" stops at
    // the blank and "CONTINGENCIA_X" at the underscore.
    const struct {
        const char* modo;
        const char* palavra;
    } modos[] = { { "Normal|", "Normal" }, { "Contingência|", "Contingência" }, { "NORMAL SVC|", "NORMAL" },
        { "CONTINGENCIA_X|", "CONTINGENCIA" } };
    for (const auto& m : modos) {
        const StatusMDFe s = LeStatusMDFe(test::kStatus.arg(QString::fromUtf8(m.modo)));
        EXPECT_EQ(s.modo, QString::fromUtf8(m.palavra)) << m.modo;
        EXPECT_EQ(s.ambiente, QStringLiteral("Homologação"));
        EXPECT_EQ(s.sefaz, QStringLiteral("Serviço em Operação"));
    }
    const QString k = chaveMDFe(10);
    const struct {
        QString linha;
        QString chave;
    } linhas[] = {
        { "OK|" + k + "|100|Autorizado", k },
        // The key is the second field also where a contingency or "999" line has it there.
        { "999|" + k + "|Registrada em CONTINGÊNCIA", k },
        { "OK|Lote recebido", "Lote recebido" },
        { "sem delimitador", "" },
    };
    // The second field is returned without a check that it is a key, so "OK|Lote recebido" gives
    // "Lote recebido". A line without the delimiter gives an empty text.
    for (const auto& l : linhas)
        EXPECT_EQ(ChaveLinhaEnvioMDFe(l.linha, QStringLiteral("|")), l.chave) << l.linha.toStdString();
}

TEST_F(MDFeGerenciador, NoManifestWarnsAndShowsNoForm)
{
    // Empties the answer of #2192, so the manager screen has no row to take an issuer from and
    // must stop before its first request.
    manifestos.clear();
    host.expectMessage(
        QStringLiteral("Nenhum documento eletrônico (Próprio) a ser gerenciado"), ui::mrOk, ui::mtWarning);
    f->gerenciarMDFe();
    // Messages or forms still pending were expected but never came, so the list must be empty
    // after the action. The text lists what is missing.
    EXPECT_TRUE(host.pending().isEmpty()) << host.pending().join(u'\n').toStdString();
    EXPECT_EQ(manager.pedidos().size(), 0u);
    EXPECT_EQ(parametro("PRG #2192", "CHAVE").toInt(), 16);
}

// The tab alone, "DAMDFE", its two modes, the certificate of the MDF-e kind and the login with the
// first manifest's issuer.
TEST_F(MDFeGerenciador, TheTabShowsAloneWithItsModesAndLogin)
{
    // The checks sit in the callback because it runs while the form is showing, when the tabs and
    // captions have their final state.
    host.expectForm(QStringLiteral("TF_eDoc"), [this](ui::Form&) {
        for (ui::TabSheet* a : { &f->TabSheetNFe, &f->TabSheetRomaneio, &f->TabSheetCTe, &f->TabSheetNFSe })
            EXPECT_FALSE(a->TabVisible()) << a->Name().toStdString();
        EXPECT_EQ(f->PageControl1.ActivePage(), &f->TabSheetMDFe);
        EXPECT_EQ(f->LblDanfeDacte.Caption(), QStringLiteral("DAMDFE"));
        EXPECT_EQ(f->LblDanfeDacte.Left(), 350);
        EXPECT_TRUE(f->btnEncerra.Visible());
        EXPECT_FALSE(f->abaMDFe.btnInserirCondutor.Visible());
        EXPECT_EQ(
            f->comboModo.Items(), QStringList({ QStringLiteral("Normal"), QStringLiteral("Contingência") }));
        ui::GridDBTableView& v = f->abaMDFe.cxGridDBTVMDFe;
        // The row holds 98000.5, and the grid must show it with Brazilian separators and two
        // decimals.
        EXPECT_EQ(v.DisplayText(0, v.GetColumnByFieldName(QStringLiteral("TOTAL_VALOR_MERCADORIA_TRANSP"))),
            QStringLiteral("98.000,50"));
        // Ends the modal form, so gerenciarMDFe can return to the test.
        f->SetModalResult(ui::mrCancel);
    });
    f->gerenciarMDFe();
    EXPECT_TRUE(host.pending().isEmpty()) << host.pending().join(u'\n').toStdString();
    const auto p = manager.pedidos();
    // Fatal, because the next lines index the first request.
    ASSERT_GE(p.size(), 1u);
    EXPECT_EQ(p[0].alvo.rfind("/ManagerAPIWeb/mdfe/modo?GETVENCIMENTOCERTIFICADO", 0), 0u) << p[0].alvo;
    // The 33 characters are the cookie name, "cnpj=" and the 14 digits, 14 + 5 + 14; what follows
    // them is left unchecked. The number is the one in the EMITENTE_CNPJ column.
    EXPECT_EQ(p[0].cookie.substr(0, 33), "ManagerAPIWeb=cnpj=99888777000166");
}

// A normal send: each manifest's mode (both contingency fields cleared), "P", the batch posted, the
// reply logged with bound values, each key consulted by its field (the "999" line too) and each
// outcome applied: authorised with its XML, rejected left in processing.
TEST_F(MDFeGerenciador, NormalSendAppliesEachOutcome)
{
    abreAba();
    // One line per manifest, with the key in the second field. The "999" line must lead to a
    // consult like the "OK" one, so what happens to 702 depends on its consult and not on this
    // reply.
    manager.responde("/ManagerAPIWeb/mdfe/envia",
        ("OK|" + chaveMDFe(10) + "|Recebido\r\n999|" + chaveMDFe(11) + "|Registrada").toStdString());
    consulta(10, linha(10, "100", QStringLiteral("Autorizado o uso do MDF-e"), "AUTORIZADA"));
    consulta(11, linha(11, "611", QStringLiteral("Rejeicao: CNPJ invalido"), "REJEITADA"));
    click(f->btnEnvia);
    EXPECT_TRUE(host.pending().isEmpty()) << host.pending().join(u'\n').toStdString();
    EXPECT_EQ(manifesto(701).situacao, u"A");
    // "P" was set before the post and a rejection does not replace it, while the authorisation of
    // 701 moves it on to "A".
    EXPECT_EQ(manifesto(702).situacao, u"P");
    EXPECT_EQ(parametro("PRG #2937", "FORMA_EMISSAO").toInt(), 1);
    EXPECT_TRUE(parametro("PRG #2937", "CONTINGENCIA_DATA").isNull());
    EXPECT_TRUE(parametro("PRG #2937", "CONTINGENCIA_JUSTIFICATIVA").isNull());
    // The authorisation date is the one in the consulted line, passed on as the text the manager
    // gave.
    EXPECT_EQ(parametro("PRG #2943", "DATA_AUTORIZACAO").toString(), QStringLiteral("20/12/2024 09:31:02"));
    EXPECT_EQ(
        parametro("PRG #2944", "ARQUIVO_MDFE").toString(), QStringLiteral("<mdfeProc>autorizado</mdfeProc>"));
    EXPECT_EQ(pedidos("/ManagerAPIWeb/mdfe/consulta?Campos="), 2);
    EXPECT_TRUE(parametro("PRG #2126", "OBSERVACAO")
                    .toString()
                    .startsWith(QStringLiteral("Retorno MDFE - 11 - OK|") + chaveMDFe(10)));
    // Occurrence 2 is the third log entry; the first holds the manager's reply to the batch.
    EXPECT_TRUE(parametro("PRG #2126", "OBSERVACAO", 2)
                    .toString()
                    .startsWith(QStringLiteral("Consulta MDFE - 11 - ")));
    const QStringList l = log();
    EXPECT_TRUE(l.contains(QStringLiteral("green: MDFe: 10 : Resultado: 100  Autorizado o uso do MDF-e")))
        << l.join(u'\n').toStdString();
    EXPECT_TRUE(l.contains(QStringLiteral("red: MDFe: 11 : Resultado: 611  Rejeicao: CNPJ invalido")));
    // One copy of the requests, so that begin, end and the iterator found belong to the same
    // container.
    const auto corpo = manager.pedidos();
    const auto envio = std::find_if(
        corpo.begin(), corpo.end(), [](const auto& p) { return p.alvo == "/ManagerAPIWeb/mdfe/envia"; });
    ASSERT_NE(envio, corpo.end());
    // The = is escaped because the format setting travels inside the value of another form field.
    EXPECT_NE(envio->body.find("Formato%3Dtx2"), std::string::npos) << envio->body;
}

// The contingency mode needs a motive; with one, the server's date and time and the motive are
// stored on the manifest. A load with invoices not yet authorised stops the send, naming each
// manifest it refuses.
TEST_F(MDFeGerenciador, ContingencyMotiveAndLoadCheck)
{
    abreAba(1);
    // -1 means no motive chosen, which must stop the send before a request goes out.
    f->ComboBoxMotivoContingencia.SetItemIndex(-1);
    host.expectMessage(QStringLiteral("Atenção! Informe o motivo da Contingência para prosseguir! "),
        ui::mrOk, ui::mtWarning);
    click(f->btnEnvia);
    EXPECT_TRUE(host.pending().isEmpty()) << host.pending().join(u'\n').toStdString();
    EXPECT_EQ(pedidos("/ManagerAPIWeb/mdfe/envia"), 0);

    f->ComboBoxMotivoContingencia.SetItemIndex(1);
    click(f->btnEnvia);
    // Index 1 in the mode list is stored as emission type 2. The date comes from the scripted
    // SYSDATE and the text from motive index 1.
    EXPECT_EQ(parametro("PRG #2937", "FORMA_EMISSAO").toInt(), 2);
    EXPECT_EQ(parametro("PRG #2937", "CONTINGENCIA_DATA").toDateTime(),
        QDateTime(QDate(2024, 12, 20), QTime(10, 15, 30)));
    EXPECT_EQ(
        parametro("PRG #2937", "CONTINGENCIA_JUSTIFICATIVA").toString(), QStringLiteral("Sem internet"));
    EXPECT_EQ(pedidos("/ManagerAPIWeb/mdfe/envia"), 1);

    // Puts both back in typing, so that the load check and not their situation is what stops the
    // next send.
    for (Manifesto& m : manifestos)
        m.situacao = QStringLiteral("D");
    notasPendentes = { { 55, 1 }, { 56, 2 } };
    // The counts are kept by load, 55 and 56, but the message has to name the manifests, 10 and
    // 11.
    host.expectMessage(
        QStringLiteral("Atenção! Não foi possível transmitir MDFe: Documento 10, 11\nPossui nota(s) em "
                       "que a situação não está Autorizada, Cancelada ou Contingência."),
        ui::mrOk, ui::mtWarning);
    click(f->btnEnvia);
    EXPECT_TRUE(host.pending().isEmpty()) << host.pending().join(u'\n').toStdString();
    // Still the one send from before, so the refused click posted nothing.
    EXPECT_EQ(pedidos("/ManagerAPIWeb/mdfe/envia"), 1);
}

// A resolve whose consult finds the manifest authorised applies it without the manager's resolve;
// the manager not knowing the manifest sets it back to typing without a discard; a manager that
// cannot be reached leaves it in processing; in contingency the resolve only warns.
TEST_F(MDFeGerenciador, ResolveByTheConsultedSituation)
{
    for (Manifesto& m : manifestos)
        m.situacao = QStringLiteral("P");
    abreAba();
    // The consult alone settles 701. The line for 702 says just "ENVIADA", with no status code, so
    // that manifest goes on to the manager's resolve.
    consultaPorChave(10, linha(10, "100", QStringLiteral("Autorizado o uso do MDF-e"), "AUTORIZADA"));
    consultaPorChave(11, linha(11, "", QString(), "ENVIADA"));
    manager.responde("/ManagerAPIWeb/mdfe/resolve",
        "EXCEPTION|EfcManMDFeHandleNotFoundException|Documento nao encontrado");
    click(f->btnResolve);
    EXPECT_EQ(manifesto(701).situacao, u"A");
    EXPECT_EQ(manifesto(702).situacao, u"D");
    // One request for two selected manifests: the one consulted as authorised never got that far.
    EXPECT_EQ(pedidos("/ManagerAPIWeb/mdfe/resolve"), 1);
    // The fixture would have answered a discard, so a zero here means that none was asked for.
    EXPECT_EQ(pedidos("/ManagerAPIWeb/mdfe/descarta"), 0);

    manifesto(702).situacao = QStringLiteral("P");
    // Leaves 702 as the only one ticked, and the reopening below lets the query see it.
    manifesto(701).sel = 0;
    f->Q_MDFe.Close();
    f->Q_MDFe.Open();
    // Unlike the not-found answer above, a failed request says nothing about the manifest, so it
    // must not go back to typing.
    manager.falha("/ManagerAPIWeb/mdfe/resolve", 503);
    click(f->btnResolve);
    EXPECT_EQ(manifesto(702).situacao, u"P");
    EXPECT_EQ(pedidos("/ManagerAPIWeb/mdfe/descarta"), 0);
    EXPECT_TRUE(log().join(u'\n').contains(QStringLiteral("red: "))) << log().join(u'\n').toStdString();

    f->comboModo.SetItemIndex(1);
    host.expectMessage(QStringLiteral("Atenção! Somente é possível utilizar o Resolve no modo Normal!"),
        ui::mrOk, ui::mtWarning);
    click(f->btnResolve);
    EXPECT_TRUE(host.pending().isEmpty()) << host.pending().join(u'\n').toStdString();
}

// An XML answer holding "EXCEPTION" keeps the stored XML and says so.
TEST_F(MDFeGerenciador, ExceptionXmlKeepsTheStoredOne)
{
    abreAba();
    manager.responde("/ManagerAPIWeb/mdfe/consulta?limite=1&Campos=xml&", "EXCEPTION|Erro|XML indisponivel");
    // Filled by hand to reach the step that applies an outcome directly. The situation here is
    // already the stored letter, not the manager's word.
    TRetornoManager r;
    r.id_documento = 701;
    r.chaveAcesso = chaveMDFe(10);
    r.situacao = QStringLiteral("A");
    f->abaMDFe.aplicarSituacaoMDFe(r, false);
    EXPECT_TRUE(server.statements(QStringLiteral("PRG #2944")).empty());
    // The manifest started in "D", so the authorisation is kept although its XML could not be
    // fetched.
    EXPECT_EQ(manifesto(701).situacao, u"A");
    EXPECT_TRUE(log().join(u'\n').contains(QStringLiteral("red: Atenção! O XML do MDFe não foi obtido")));
}

// The cancellation: a closed manifest refuses the selection with the list; a reply other than 135
// raises its message and leaves "P"; 135 cancels it; the cancellation XML ends with its tag, and a
// cut one stores nothing.
TEST_F(MDFeGerenciador, Cancellation)
{
    manifestos = { { 701, 10, QStringLiteral("A") }, { 702, 11, QStringLiteral("E") } };
    abreAba();
    host.expectMessage(
        QStringLiteral("Não é permitido o cancelamento da(s) MDFe(s) 11 pois somente é permitido o "
                       "cancelamento de MDFe Autorizadas! "),
        ui::mrOk, ui::mtWarning);
    // Both manifests are selected but only 11, which is closed, is listed. The abort stops the
    // whole cancellation and not just that manifest.
    EXPECT_THROW(f->abaMDFe.verificaSelecaoCancelamentoMDFe(f->abaMDFe.selecionarMDFe()), ui::Abort);

    server.addHandler("PRG #2931", [this](db::scripted::Call&) {
        return Answer::result({ { "SITUACAO_MDFE", FieldType::String }, { "CHAVE_ACESSO", FieldType::String },
                                  { "DATA_HORA_EVENTO", FieldType::String } },
            std::vector<std::vector<QVariant>> {
                { manifesto(701).situacao, chaveMDFe(10), QStringLiteral("2024-12-21T10:00:00-03:00") } });
    });
    // Confirmation and justification are set directly, so cancelarMDFe runs without a dialog. The
    // text holds a blank, &, an accent and =, which would break the form body if sent unescaped.
    f->abaMDFe.vCancelamentoConfirmado = true;
    f->abaMDFe.vJustificativaCancelamento = QStringLiteral("Erro & digitação=sim");
    manager.responde("/ManagerAPIWeb/mdfe/cancela", "943240000077777|101|Rejeicao: prazo de cancelamento");
    try {
        f->abaMDFe.cancelarMDFe(701);
        // Reached only if nothing was thrown; without it a refused cancellation that went
        // unnoticed would pass.
        ADD_FAILURE() << "no error";
    } catch (const core::ModuleError& e) {
        EXPECT_EQ(QString::fromUtf8(e.what()), QStringLiteral("Rejeicao: prazo de cancelamento"));
    }
    EXPECT_EQ(manifesto(701).situacao, u"P");
    // The cancellation is the last request, as the refusal leads to no further one. In its body
    // the blank is +, & is %26, = is %3D and the accented letters are UTF-8 bytes.
    const auto pedido = manager.pedidos().back();
    EXPECT_NE(pedido.body.find("Justificativa=Erro+%26+digita%C3%A7%C3%A3o%3Dsim"), std::string::npos)
        << pedido.body;

    // The refused attempt left the manifest in "P", so it is put back by hand before the second
    // try.
    manifesto(701).situacao = QStringLiteral("A");
    manager.responde("/ManagerAPIWeb/mdfe/cancela", "943240000077777|135|Evento registrado");
    f->abaMDFe.cancelarMDFe(701);
    EXPECT_EQ(manifesto(701).situacao, u"C");
    // The protocol is the first field of the reply and the code is the second.
    EXPECT_EQ(parametro("PRG #2950", "NUMERO_PROTOCOLO_CANCELAMENTO").toString(),
        QStringLiteral("943240000077777"));

    // Text on both sides of the document must be dropped: the result starts at the opening tag and
    // stops right after the closing one.
    manager.responde("/ManagerAPIWeb/mdfe/consulta?limite=1&Campos=xmlcancdestinatario",
        "000000000<procCancMDFe><retEventoMDFe/></procCancMDFe>resto");
    EXPECT_EQ(f->abaMDFe.buscarXMLCancelamentoMDFe(chaveMDFe(10)),
        QStringLiteral("<procCancMDFe><retEventoMDFe/></procCancMDFe>"));
    manager.responde(
        "/ManagerAPIWeb/mdfe/consulta?limite=1&Campos=xmlcancdestinatario", "000000000<procCancMDFe><ret");
    // Without the closing tag the answer is empty rather than a partial document. A null and an
    // empty QString compare equal here, so either would do.
    EXPECT_EQ(f->abaMDFe.buscarXMLCancelamentoMDFe(chaveMDFe(10)), QString());
}

// The closing reaches "E" only through the consulted outcome; the body goes field by field.
TEST_F(MDFeGerenciador, ClosingThroughTheConsult)
{
    manifestos = { { 701, 10, QStringLiteral("A") } };
    abreAba();
    // The manager accepts the closing with 135 on both tries, so only the consult differs between
    // them.
    manager.responde("/ManagerAPIWeb/mdfe/encerra", "943240000088888|135|Encerramento homologado");
    consultaPorChave(10, linha(10, "100", QStringLiteral("Autorizado o uso do MDF-e"), "AUTORIZADA"));
    f->abaMDFe.encerrarMDFe(701);
    // The consulted line already holds a closing date, yet the manifest stays authorised: the date
    // alone closes nothing.
    EXPECT_EQ(manifesto(701).situacao, u"A");
    EXPECT_TRUE(server.statements(QStringLiteral("PRG #2952")).empty());
    consultaPorChave(10, linha(10, "132", QStringLiteral("Encerramento homologado"), "ENCERRADA"));
    f->abaMDFe.encerrarMDFe(701);
    EXPECT_EQ(manifesto(701).situacao, u"E");
    // The closing date comes from the consulted line, not from the event date in #2932.
    EXPECT_EQ(parametro("PRG #2952", "DATA_ENCERRAMENTO").toString(), QStringLiteral("21/12/2024 08:00:00"));
    const auto encerra = manager.pedidos();
    const auto corpo = std::find_if(encerra.begin(), encerra.end(),
        [](const auto& p) { return p.alvo == "/ManagerAPIWeb/mdfe/encerra"; });
    ASSERT_NE(corpo, encerra.end());
    // The body was posted twice with the same data, so checking the first one is enough. Here the
    // separators between fields stay plain and only the values are escaped, as the colons in the
    // event time show.
    EXPECT_NE(corpo->body.find("ChaveNota=" + chaveMDFe(10).toStdString()), std::string::npos);
    EXPECT_NE(corpo->body.find("DHEvento=2024-12-21T10%3A00%3A00-03%3A00"), std::string::npos) << corpo->body;
    EXPECT_NE(corpo->body.find("CodMunicipioEncerramento=4314902"), std::string::npos);
}

// One e-mail per invoicing address, each request carrying only its own address.
TEST_F(MDFeGerenciador, OneEmailPerAddress)
{
    manifestos = { { 701, 10, QStringLiteral("A") } };
    emails = { QStringLiteral("a@mercado.com.br"), QStringLiteral("b@mercado.com.br"),
        QStringLiteral("c@mercado.com.br") };
    manager.responde("/ManagerAPIWeb/mdfe/email", "OK,Email enviado");
    abreAba();
    // The answer Yes lets the resend go on.
    host.expectMessage(QStringLiteral("Deseja reenviar o email da MDFe?"), ui::mrYes, ui::mtConfirmation);
    click(f->btnReenvia);
    std::vector<std::string> corpos;
    for (const auto& p : manager.pedidos())
        if (p.alvo == "/ManagerAPIWeb/mdfe/email")
            corpos.push_back(p.body);
    // Fatal, because the loop below indexes three bodies. The log is printed since it tells which
    // address failed.
    ASSERT_EQ(corpos.size(), 3u) << log().join(u'\n').toStdString();
    for (std::size_t i = 0; i < 3; ++i) {
        // 'a' + i gives a, b and c, in the order of the list.
        const std::string proprio
            = "EmailDestinatario%3D" + std::string(1, char('a' + i)) + "@mercado.com.br";
        EXPECT_NE(corpos[i].find(proprio), std::string::npos) << corpos[i];
        // The search starts one character past the manifest's own address, as it would otherwise
        // find that same entry again.
        EXPECT_EQ(corpos[i].find("EmailDestinatario", corpos[i].find(proprio) + 1), std::string::npos);
    }
    EXPECT_TRUE(
        log().contains(QStringLiteral("green: Email enviado! MDFe: 10 ! Destinatário :c@mercado.com.br")))
        << log().join(u'\n').toStdString();
}

// A contingency manifest is previewed whatever its situation; a normal one in typing is named in
// the warning.
TEST_F(MDFeGerenciador, PreviewOfAContingencyManifestInTyping)
{
    // Both are in typing and differ only in the emission type, 2 against 1, so that alone decides
    // which one is previewed.
    manifestos = { { 701, 10, QStringLiteral("D"), 2 }, { 702, 11, QStringLiteral("D"), 1 } };
    // A preview takes two requests: the first returns the address of the PDF and the second
    // fetches it. The port is known only at run time, so the address is built here.
    const std::string endereco
        = "http://127.0.0.1:" + std::to_string(manager.porta()) + "/ManagerAPIWeb/damdfe/10.pdf";
    manager.responde(
        "/ManagerAPIWeb/mdfe/imprime?ChaveNota=" + chaveMDFe(10).toStdString() + "&Url=1", endereco);
    manager.responde("/ManagerAPIWeb/damdfe/10.pdf", "%PDF-1.4\n%%EOF\n");
    abreAba();
    host.expectMessage(
        QStringLiteral("Os Documentos 11 não serão impressos pois não se encontram Autorizados, "
                       "Cancelados ou Denegados!\nOS outros Documentos Selecionados foram impressos!"),
        ui::mrOk, ui::mtWarning);
    click(f->btnPreview);
    EXPECT_TRUE(host.pending().isEmpty()) << host.pending().join(u'\n').toStdString();
    // One request, so the manifest named in the warning was not sent to be printed.
    EXPECT_EQ(pedidos("/ManagerAPIWeb/mdfe/imprime"), 1);
    EXPECT_EQ(pedidos("/ManagerAPIWeb/damdfe/10.pdf"), 1);

    // "Imprime" has the manager print the same one on its printer, and names the other.
    manager.responde("/ManagerAPIWeb/mdfe/imprime?ChaveNota=" + chaveMDFe(10).toStdString() + "&Impressora=",
        "OK|Documento enviado para a impressora|");
    // The warning is expected again, because printing applies the same rule as the preview.
    host.expectMessage(
        QStringLiteral("Os Documentos 11 não serão impressos pois não se encontram Autorizados, "
                       "Cancelados ou Denegados!\nOS outros Documentos Selecionados foram impressos!"),
        ui::mrOk, ui::mtWarning);
    click(f->btnImprime);
    EXPECT_TRUE(host.pending().isEmpty()) << host.pending().join(u'\n').toStdString();
    // The whole target is compared: Url=0 and an empty printer name tell the manager to print,
    // where the preview asked for an address with Url=1.
    EXPECT_EQ(manager.alvos().back(),
        "/ManagerAPIWeb/mdfe/imprime?ChaveNota=" + chaveMDFe(10).toStdString()
            + "&Impressora=&ModoImpressao=Impressora&quantidade=1&Url=0");
}

// A manifest's observation is its complementary information: shown from it and saved to it (not to
// an outgoing invoice), for the manifests of the tab's selection; one out of typing refuses the dialog.
TEST_F(MDFeGerenciador, ObservationIsTheManifestsComplementaryInformation)
{
    manifestos = { { 701, 10, QStringLiteral("D") } };
    server.addResult("PRG #2196", { { "TIPO", FieldType::String }, { "OBSERVACOES", FieldType::String } },
        { { QStringLiteral("mdf"), QStringLiteral("Carga refrigerada") } });
    server.addAffected("UPDATE NORVA_FIS.MDFE SET INFORMACAO_COMPLEMENTAR", 1);
    abreAba();
    host.expectForm(QStringLiteral("TF_eDocObservacao"), [](ui::Form& form) {
        // The cast to a reference throws if another form comes up, so a wrong dialog cannot pass
        // unnoticed.
        auto& d = dynamic_cast<TF_eDocObservacao&>(form);
        EXPECT_EQ(d.DBMemo1.Text(), QStringLiteral("Carga refrigerada"));
        // Saved without an edit, so the text written must be the one that was shown.
        click(d.B_Grava);
    });
    click(f->abaMDFe.btnObservacaoMDFe);
    EXPECT_TRUE(host.pending().isEmpty()) << host.pending().join(u'\n').toStdString();
    EXPECT_EQ(parametro("PRG #2196", "ID_MDFE").toDouble(), 701);
    EXPECT_EQ(parametro("SET INFORMACAO_COMPLEMENTAR", "OBSERVACOES").toString(),
        QStringLiteral("Carga refrigerada"));
    EXPECT_EQ(parametro("SET INFORMACAO_COMPLEMENTAR", "ID_MDFE").toDouble(), 701);

    manifesto(701).situacao = QStringLiteral("A");
    // Reopened so that the tab sees the authorised situation; the click must then warn instead of
    // opening the dialog.
    f->Q_MDFe.Close();
    f->Q_MDFe.Open();
    host.expectMessage(QStringLiteral("Somente é permitido alterar observações de MDFe em digitaçao!"),
        ui::mrOk, ui::mtWarning);
    click(f->abaMDFe.btnObservacaoMDFe);
    EXPECT_TRUE(host.pending().isEmpty()) << host.pending().join(u'\n').toStdString();
}

// The driver chosen in the look-up: one not found is named without a blank before "não"; one found
// goes to each authorised manifest at the manager and into its driver rows.
TEST_F(MDFeGerenciador, DriverLookUpAndInclusion)
{
    manifestos = { { 701, 10, QStringLiteral("A") } };
    abreAba();
    auto pesquisa = std::make_unique<TF_PesquisaGlobal5>(nullptr);
    // Puts this form in the global the look-up uses. Declared after pesquisa, it is destroyed
    // first, so the global gets its old value back before the form goes.
    core::ScopedValue<GlobalForm<TF_PesquisaGlobal5>> global { F_PesquisaGlobal5, pesquisa.get() };
    server.addResult("PRG #2953\\*",
        { { "Código", FieldType::String }, { "CPF", FieldType::String }, { "Nome", FieldType::String } },
        { { QStringLiteral("15"), QStringLiteral("12345678909"), QStringLiteral("JOSE DA SILVA") } });
    // Captured by reference, so changing it later switches the same handler from no driver to one.
    bool encontrado = false;
    server.addHandler("PRG #2933\\*", [&encontrado](db::scripted::Call&) {
        std::vector<std::vector<QVariant>> r;
        if (encontrado)
            r.push_back({ 501.0, QStringLiteral("12345678909"), QStringLiteral("JOSE DA SILVA") });
        return Answer::result({ { "ID_ENTIDADE", FieldType::Float }, { "CPF_CNPJ", FieldType::String },
                                  { "NOME", FieldType::String } },
            r);
    });
    const auto escolhe = [&] {
        // Accepts the row the look-up offers, code 15, in place of a user.
        host.expectForm(QStringLiteral("TF_PesquisaGlobal5"), [&](ui::Form&) { click(pesquisa->B_OK); });
        // Comes before the inclusion, as it writes the working selection that the queries over
        // selected manifests read back.
        f->abaMDFe.selecionarMDFe();
        f->abaMDFe.inserirCondutorMDFe();
        EXPECT_TRUE(host.pending().isEmpty()) << host.pending().join(u'\n').toStdString();
    };
    escolhe();
    EXPECT_TRUE(log().contains(QStringLiteral("red: Condutor 15não localizado...")))
        << log().join(u'\n').toStdString();
    // A driver who is not found must stop the step before the manager hears of it.
    EXPECT_EQ(pedidos("/ManagerAPIWeb/mdfe/inccond"), 0);

    encontrado = true;
    manager.responde("/ManagerAPIWeb/mdfe/inccond", "943240000055555|135|Evento registrado");
    // The same steps as before; only the driver query and the manager's reply have changed.
    escolhe();
    const auto p = manager.pedidos();
    const auto inc = std::find_if(
        p.begin(), p.end(), [](const auto& x) { return x.alvo == "/ManagerAPIWeb/mdfe/inccond"; });
    ASSERT_NE(inc, p.end());
    EXPECT_NE(inc->body.find("&Documento=ICO&NomeCondutor=JOSE+DA+SILVA&CPFCondutor=12345678909"),
        std::string::npos)
        << inc->body;
    // The 41 comes from the driver sequence, while 501 and the CPF come from the row found by
    // #2933 and not from the code shown in the look-up.
    EXPECT_EQ(parametro("PRG #2954", "ID_MDFE_MOTORISTA").toDouble(), 41);
    EXPECT_EQ(parametro("PRG #2954", "ID_ENTIDADE").toDouble(), 501);
    EXPECT_EQ(parametro("PRG #2954", "CPF").toString(), QStringLiteral("12345678909"));
}

} // namespace
