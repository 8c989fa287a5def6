#include <algorithm>
#include <map>
#include <vector>

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include "edoc/native/U_eDoc_Nativo.h"
#include "edoc/server/Tx2MDFeConsultas.h"
#include "edoc/support/ComponentesEdoc.h"
#include "frame/U_NORVA.h"
#include "platform/core/ScopedValue.h"
#include "platform/db/Database.h"
#include "platform/db/Field.h"
#include "platform/db/Transaction.h"
#include "platform/db/scripted/Server.h"
#include "platform/fiscal/Scripted.h"
#include "platform/sys/Shell.h"
#include "platform/sys/TextFile.h"
#include "platform/ui/Application.h"
#include "platform/ui/Clock.h"
#include "platform/ui/Person.h"
#include "platform/ui/ScriptedHost.h"
#include "testing/Golden.h"

#include <gtest/gtest.h>

namespace {

using db::FieldType;
using db::scripted::Answer;
using ui::person::click;
namespace mdfe_sql = tx2::sql::mdfe;

// Model 58, series 1, the number, the emission type and a code: 44 digits.
QString chaveMDFe(int numero)
{
    return QStringLiteral("3524121122233300034358001") + QStringLiteral("%1").arg(numero, 9, 10, QChar(u'0'))
        + u'1' + QStringLiteral("%1").arg(numero, 8, 10, QChar(u'0')) + u'6';
}

// The manifest as the stand-in's converter writes it: what the DAMDFE is drawn from.
QString xmlMDFe(int numero)
{
    return fiscal::scripted::tx2ToXml(
        fiscal::DocumentKind::Mdfe, QStringLiteral("id_3=MDFe") + chaveMDFe(numero));
}

struct Manifesto {
    int id;
    int numero;
    QString situacao = QStringLiteral("D");
    int forma = 1;
    int romaneio = 0;
    QString xml = {};
    int sel = 1;
};

// TMPDIR pointed at a folder of the test's own while it runs: the files under the user's temporary
// folder never meet another test's.
class PastaTemporaria {
public:
    QTemporaryDir pasta;
    QByteArray antes = qgetenv("TMPDIR");
    PastaTemporaria() { qputenv("TMPDIR", pasta.path().toUtf8()); }
    ~PastaTemporaria()
    {
        if (antes.isNull())
            qunsetenv("TMPDIR");
        else
            qputenv("TMPDIR", antes);
    }
};

// Company 3's MDF-e tab on the in-process form: the manifests under key 16 and the working
// selection of key 1 as the scripted database holds them (the setters change the rows), their TX2
// header with the key and no groups, and the scripted MDF-e component of state SP.
class MDFeNativo : public ::testing::Test {
protected:
    PastaTemporaria temporaria;
    db::scripted::Server server;
    db::scripted::Connection connection { server };
    db::Database database { QString::fromLatin1(kDataBase) };
    fiscal::scripted::Server fiscal;
    fiscal::ScopedFactory instalada { fiscal.factory() };
    QTemporaryDir pasta;
    QTemporaryDir xmls;
    core::ScopedValue<QString> pastaConfiguracao { edoc::detail::pastaConfiguracaoComponentes(),
        pasta.path() + u'/' };
    ui::FixedClock relogio { QDateTime(QDate(2024, 12, 20), QTime(10, 0)) };
    sys::RecordingShellHost shell;
    sys::ScopedShellHost usaShell { shell };
    ui::ScriptedHost host;
    std::vector<Manifesto> manifestos { { 701, 10 }, { 702, 11 } };
    std::map<int, int> notasPendentes; // load → invoices not yet authorised
    QStringList emails { QStringLiteral("compras@mercado.com.br") };
    QDate vigencia = QDate(2025, 4, 1);
    bool falhaTX2 = false;
    bool chaveVazia = false;
    TF_eDoc_Nativo* f = nullptr;

    MDFeNativo()
    {
        host.onFailure = [](const QString& m) { ADD_FAILURE() << m.toStdString(); };
        database.Attach(connection);
        fiscal.state.xmlOutputFolder = xmls.path();
        fiscal.state.certificateExpiry = QDateTime(QDate(2026, 1, 1), QTime(0, 0));
        fiscal.clock = [] { return ui::Now().toUTC(); };
        server.addHandler("PRG #2192", [this](db::scripted::Call&) { return linhas(false); });
        server.addHandler("PRG #2930", [this](db::scripted::Call&) { return linhas(true); });
        server.addHandler("PRG #2935", [this](db::scripted::Call& c) {
            return Answer::result({ { "QTD", FieldType::Integer } },
                std::vector<std::vector<QVariant>> {
                    { notasPendentes[c.value(QStringLiteral("SEQUENCIAL_ROMANEIO")).toInt()] } });
        });
        server.addHandler("PRG #2936", [this](db::scripted::Call& c) {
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
        for (const auto& [tag, letra] : setters)
            server.addHandler(QStringLiteral("PRG #%1\\*").arg(QString::fromLatin1(tag)),
                [this, l = QString::fromLatin1(letra)](db::scripted::Call& c) {
                    manifesto(c.value(QStringLiteral("ID_MDFE")).toInt()).situacao = l;
                    return Answer::affected(1);
                });
        server.addHandler("PRG #3352", [this](db::scripted::Call& c) {
            manifesto(c.value(QStringLiteral("ID_MDFE")).toInt()).xml
                = c.value(QStringLiteral("ARQUIVO_MDFE")).toString();
            return Answer::affected(1);
        });
        server.addHandler("PRG #2921", [this](db::scripted::Call&) {
            return falhaTX2 ? Answer::failure(QStringLiteral("ORA-01403: no data found"))
                            : Answer::affected(1);
        });
        for (const char* bloco :
            { "PRG #2937\\*", "DELETE NORVA.CLAUSULA_IN", "INSERT INTO NORVA.CLAUSULA_IN" })
            server.addAffected(QString::fromLatin1(bloco), 1);
        server.addResult("SQ_MDFE_NUMERO_LOTE", { { "SEQUENCIAL", FieldType::Float } }, { { 3001.0 } });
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
                    { "CODIGO_EMPRESA", FieldType::Float } },
                std::vector<std::vector<QVariant>> { { QStringLiteral("11222333000343"),
                    QStringLiteral("Falha na SEFAZ;Sem internet"), 3.0 } });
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
            const int id = c.value(QStringLiteral("ID_MDFE")).toInt();
            return Answer::result({ { "id_3", FieldType::String }, { "nMDF_10", FieldType::String },
                                      { "ID_MDFE", FieldType::Float } },
                std::vector<std::vector<QVariant>> {
                    { QStringLiteral("MDFe") + (chaveVazia ? QString() : chaveMDFe(manifesto(id).numero)),
                        QString::number(manifesto(id).numero), double(id) } });
        });
        for (int g = mdfe_sql::MunicipioCarregamento; g < mdfe_sql::kGrupos; ++g) {
            std::vector<db::Column> colunas;
            for (const QString& n : mdfe_sql::campos(mdfe_sql::Grupo(g)))
                colunas.push_back({ n, FieldType::String });
            server.addResult(
                QStringLiteral("PRG #%1\\*").arg(mdfe_sql::tag(mdfe_sql::Grupo(g))), colunas, {});
        }
        server.addHandler("PRG #3350", [this](db::scripted::Call&) {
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
    ~MDFeNativo() override { ui::application().freeOwned(); }

    std::vector<double> selecao() const
    {
        static const QRegularExpression insercao(QStringLiteral("\\[CHAVE=Integer 1, DADOS=Float (\\d+)\\]"));
        std::vector<double> ids;
        for (const auto& e : server.statements("CLAUSULA_IN")) {
            const QString l = e.line();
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
        f->comboModo.SetItemIndex(modo);
    }

    // What the component answers a send of the manifest.
    fiscal::scripted::Rule& envio(int numero, int status, const QString& motivo = {})
    {
        return fiscal.expect(QStringLiteral("MDFe.EnviarMDFeSincrono"))
            .where(QStringLiteral("key"), chaveMDFe(numero))
            .reply(fiscal.replies().sendSync(fiscal::DocumentKind::Mdfe, chaveMDFe(numero), status, motivo));
    }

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
        for (int i = 0; i < f->RichProgresso.LineCount(); ++i)
            l << (f->RichProgresso.LineColor(i) == ui::clRed            ? QStringLiteral("red: ")
                         : f->RichProgresso.LineColor(i) == ui::clGreen ? QStringLiteral("green: ")
                                                                        : QStringLiteral("black: "))
                    + f->RichProgresso.Line(i);
        return l;
    }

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

    void pendentesVazias() const
    {
        EXPECT_TRUE(host.pending().isEmpty()) << host.pending().join(u'\n').toStdString();
    }
};

// One batch number for the whole send; each manifest converted, signed and sent on its own in the
// grid's order: 10 rejected (its status and motive in red, left in processing), 11 authorised with its
// date, protocol and the component's "-mdfe.xml" stored, then mailed without log lines. The text the
// component converts is the golden's.
TEST_F(MDFeNativo, EachManifestSentAloneUnderOneBatch)
{
    envio(10, 225, QStringLiteral("Rejeicao: Falha no Schema XML do MDF-e"));
    envio(11, 100).writes(QStringLiteral("{key}-mdfe.xml"), xmlMDFe(11));
    abreAba();
    click(f->btnEnvia);
    pendentesVazias();
    EXPECT_EQ(comandos("SQ_MDFE_NUMERO_LOTE"), 1);
    EXPECT_EQ(
        operacoes(QStringLiteral("ConverterTx2ParaXml")), QStringList({ chaveMDFe(10), chaveMDFe(11) }));
    EXPECT_EQ(operacoes(QStringLiteral("EnviarMDFeSincrono")), QStringList({ chaveMDFe(10), chaveMDFe(11) }));
    EXPECT_EQ(manifesto(701).situacao, u"P");
    EXPECT_EQ(manifesto(702).situacao, u"A");
    EXPECT_EQ(manifesto(702).xml, xmlMDFe(11));
    EXPECT_EQ(comandos("PRG #3352"), 1);
    EXPECT_FALSE(parametro("PRG #2943", "NUMERO_PROTOCOLO").toString().isEmpty());
    EXPECT_FALSE(parametro("PRG #2943", "DATA_AUTORIZACAO").toString().isEmpty());
    const QStringList l = log();
    EXPECT_TRUE(
        l.contains(QStringLiteral("red: MDFe: 10 : Resultado: 225  Rejeicao: Falha no Schema XML do MDF-e")))
        << l.join(u'\n').toStdString();
    EXPECT_TRUE(
        l.filter(QRegularExpression(QStringLiteral("^green: MDFe: 11 : Resultado: 100  "))).size() == 1)
        << l.join(u'\n').toStdString();
    EXPECT_TRUE(l.filter(QStringLiteral("Destinatário")).isEmpty());
    ASSERT_EQ(fiscal.outbox().size(), 1u);
    const fiscal::MailMessage& m = fiscal.outbox()[0].message;
    EXPECT_EQ(fiscal.outbox()[0].operation, QStringLiteral("EnviaEmailXMLMDFe"));
    EXPECT_EQ(m.to, QStringList { QStringLiteral("compras@mercado.com.br") });
    EXPECT_EQ(m.subject, QStringLiteral("Envio de Manifesto Eletrônico de Documentos Fiscais"));
    EXPECT_EQ(m.password.reveal(), QStringLiteral("m41l-s3nh4"));
    EXPECT_EQ(m.tls, fiscal::TlsPolicy::Required);
    EXPECT_FALSE(fiscal.logLines().join(u'\n').contains(QStringLiteral("m41l-s3nh4")));

    // The text as the component receives it: "Formato=tx2", the header with the batch, no empty group.
    QString tx2;
    for (const auto& c : fiscal.log())
        if (c.operation == u"ConverterTx2ParaXml" && c.field(QStringLiteral("key")) == chaveMDFe(11))
            tx2 = c.field(QStringLiteral("tx2"));
    const QString caminho = QStringLiteral(NORVA_TEST_DATA "/mdfe_nativo_envio.tx2");
    const QByteArray texto
        = (QString(tx2).replace(QStringLiteral("\r\n"), QStringLiteral("\n")) + u'\n').toUtf8();
    if (qEnvironmentVariableIsSet("NORVA_TX2_GOLDEN")) {
        QFile g(caminho);
        ASSERT_TRUE(g.open(QIODevice::WriteOnly));
        g.write(texto);
    } else {
        QByteArray esperado;
        ASSERT_TRUE(test::readGoldenFile(caminho, esperado));
        EXPECT_EQ(QString::fromUtf8(texto).toStdString(), QString::fromUtf8(esperado).toStdString());
    }
}

// The refusals before a send change no manifest: a contingency without a motive, and a second
// selected manifest whose load has an invoice in typing (named in the refusal).
TEST_F(MDFeNativo, RefusedSendsSetNothingInProcessing)
{
    abreAba(1);
    f->ComboBoxMotivoContingencia.SetItemIndex(-1);
    host.expectMessage(QStringLiteral("Atenção! Informe o motivo da Contingência para prosseguir! "),
        ui::mrOk, ui::mtWarning);
    click(f->btnEnvia);
    pendentesVazias();

    f->comboModo.SetItemIndex(0);
    manifesto(702).romaneio = 56;
    notasPendentes[56] = 1;
    host.expectMessage(
        QStringLiteral("Atenção! Não foi possível transmitir MDFe: Documento 11\nPossui nota(s) em "
                       "que a situação não está Autorizada, Cancelada ou Contingência."),
        ui::mrOk, ui::mtWarning);
    click(f->btnEnvia);
    pendentesVazias();
    EXPECT_EQ(comandos("PRG #2940"), 0);
    EXPECT_TRUE(operacoes(QStringLiteral("EnviarMDFeSincrono")).isEmpty());
}

// The outcomes of one manifest's send: denied through the replicated block; an "EXCEPTION" text and
// the authority out of reach both end the send in red with the manifest in processing.
TEST_F(MDFeNativo, DeniedExceptionAndUnreachableAuthority)
{
    const struct {
        const char* caso;
        QString situacao;
        QString vermelho;
    } casos[] = {
        { "denegado", QStringLiteral("G"), QStringLiteral("MDFe: 10 : Resultado: 301  Uso Denegado") },
        { "exception", QStringLiteral("P"),
            QStringLiteral("EXCEPTION,EfcMDFeException,Falha no certificado") },
        { "fora", QStringLiteral("P"), QStringLiteral("A SEFAZ não respondeu") },
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.caso);
        manifestos = { { 701, 10 } };
        auto& regra = fiscal.expect(QStringLiteral("MDFe.EnviarMDFeSincrono"));
        if (QLatin1String(caso.caso) == QLatin1String("denegado"))
            regra.reply(fiscal.replies().sendSync(
                fiscal::DocumentKind::Mdfe, chaveMDFe(10), 301, QStringLiteral("Uso Denegado")));
        else if (QLatin1String(caso.caso) == QLatin1String("exception"))
            regra.reply(caso.vermelho);
        else
            regra.fail(caso.vermelho);
        abreAba();
        click(f->btnEnvia);
        pendentesVazias();
        EXPECT_EQ(manifesto(701).situacao, caso.situacao);
        EXPECT_TRUE(log().contains(QStringLiteral("red: ") + caso.vermelho))
            << log().join(u'\n').toStdString();
    }
    const auto negado = server.statements("PRG #2942");
    ASSERT_EQ(negado.size(), 1u);
    EXPECT_TRUE(negado[0].line().contains(QStringLiteral("ENABLE_REPLICATION_MODE")));
}

// Contingency with a motive: the server's date and time and the motive kept on the manifest; the
// outcome line of a manifest in processing in contingency is green.
TEST_F(MDFeNativo, ContingencySendKeepsDateAndMotive)
{
    manifestos = { { 701, 10 } };
    envio(10, 100);
    abreAba(1);
    f->ComboBoxMotivoContingencia.SetItemIndex(1);
    click(f->btnEnvia);
    pendentesVazias();
    EXPECT_EQ(parametro("PRG #2937", "FORMA_EMISSAO").toInt(), 2);
    EXPECT_EQ(parametro("PRG #2937", "CONTINGENCIA_DATA").toDateTime(),
        QDateTime(QDate(2024, 12, 20), QTime(10, 15, 30)));
    EXPECT_EQ(
        parametro("PRG #2937", "CONTINGENCIA_JUSTIFICATIVA").toString(), QStringLiteral("Sem internet"));
    EXPECT_EQ(manifesto(701).situacao, u"A");
}

// The resolve asks the component only: refused in contingency; 10 consulted authorised, 11 unknown to
// the authority back into typing, 12 cancelled with no XML keeping the stored one, and a reply the
// reader cannot parse read by its markers (the key between <chMDFe>). A caller's transaction stays open.
TEST_F(MDFeNativo, ResolveByTheComponentsConsult)
{
    manifestos = { { 701, 10, QStringLiteral("P") }, { 702, 11, QStringLiteral("P") },
        { 703, 12, QStringLiteral("P") }, { 704, 13, QStringLiteral("P") } };
    abreAba(1);
    f->ComboBoxMotivoContingencia.SetItemIndex(1);
    host.expectMessage(QStringLiteral("Atenção! Somente é possível utilizar o Resolve no modo Normal!"),
        ui::mrOk, ui::mtWarning);
    click(f->btnResolve);
    pendentesVazias();
    EXPECT_TRUE(operacoes(QStringLiteral("ConsultarMDFe")).isEmpty());

    const auto consulta = [this](int numero, const QString& resposta) {
        fiscal.expect(QStringLiteral("MDFe.ConsultarMDFe"))
            .where(QStringLiteral("key"), chaveMDFe(numero))
            .reply(resposta);
    };
    consulta(10, fiscal.replies().situation(fiscal::DocumentKind::Mdfe, chaveMDFe(10), 100));
    consulta(11,
        fiscal.replies().situation(fiscal::DocumentKind::Mdfe, chaveMDFe(11), 217, {},
            QStringLiteral("Rejeicao: MDF-e nao consta na base de dados da SEFAZ")));
    consulta(12, fiscal.replies().situation(fiscal::DocumentKind::Mdfe, chaveMDFe(12), 101));
    // Cut short: the reader fails, the markers give the status and the key (of another number here).
    consulta(13,
        QStringLiteral(
            "<retConsSitMDFe><cStat>101</cStat><xMotivo>Cancelamento de MDF-e homologado</xMotivo><chMDFe>")
            + chaveMDFe(99) + QStringLiteral("</chMDFe>"));
    f->comboModo.SetItemIndex(0);
    db::Transaction chamador(database);
    click(f->btnResolve);
    pendentesVazias();
    EXPECT_TRUE(database.InTransaction());
    chamador.rollback();
    EXPECT_EQ(manifesto(701).situacao, u"A");
    EXPECT_EQ(manifesto(702).situacao, u"D");
    EXPECT_EQ(manifesto(703).situacao, u"C");
    EXPECT_EQ(manifesto(704).situacao, u"C");
    EXPECT_FALSE(parametro("PRG #3351", "XML_CANCELAMENTO").toString().isEmpty());
    EXPECT_TRUE(parametro("PRG #3351", "XML_CANCELAMENTO", 1).toString().isEmpty());
    EXPECT_TRUE(
        log().contains(QStringLiteral("green: MDFe: 99 : Resultado: Cancelamento de MDF-e homologado")))
        << log().join(u'\n').toStdString();
    EXPECT_TRUE(server.statements("PRG #3351")[0].line().contains(
        QStringLiteral("NVL(:XML_CANCELAMENTO, XML_CANCELAMENTO)")));
    // The list read again with the resolved ones ticked.
    EXPECT_EQ(f->Q_MDFe.RecordCount(), 4);
}

// The TX2: the technical notes passed as the gates of their queries; a store that fails is a red line
// naming the manifest and the send goes on; an empty key raises its text, stores nothing and sends
// nothing.
TEST_F(MDFeNativo, Tx2GatesStoreFailureAndEmptyKey)
{
    manifestos = { { 701, 10 } };
    envio(10, 100);
    falhaTX2 = true;
    vigencia = QDate(2024, 6, 1);
    abreAba();
    click(f->btnEnvia);
    EXPECT_EQ(parametro("PRG #2910\\*", "NT_2021_001").toInt(), 1) << server.statements("PRG #29").size();
    EXPECT_TRUE(log().filter(QStringLiteral("red: Atenção! O TX2 do MDFe 10 não foi gravado")).size() == 1)
        << log().join(u'\n').toStdString();
    EXPECT_EQ(manifesto(701).situacao, u"A");

    manifestos = { { 702, 11 } };
    chaveVazia = true;
    const int gravados = comandos("PRG #2921");
    abreAba();
    click(f->btnEnvia);
    EXPECT_TRUE(
        log().contains(QStringLiteral("red: Atenção! A Chave de acesso não foi gerada corretamente!")))
        << log().join(u'\n').toStdString();
    EXPECT_EQ(comandos("PRG #2921"), gravados);
    EXPECT_EQ(operacoes(QStringLiteral("ConverterTx2ParaXml")).size(), 1);
    EXPECT_EQ(manifesto(702).situacao, u"P");
}

// Export: refused naming a manifest in typing; the stored XML of an authorised one written under its key.
TEST_F(MDFeNativo, ExportWritesTheStoredXml)
{
    manifestos = { { 701, 10, QStringLiteral("A") }, { 702, 11 } };
    manifesto(701).xml = QStringLiteral("<mdfeProc>10</mdfeProc>");
    abreAba();
    host.expectMessage(
        QStringLiteral("O(s) MDFe(s) 11 selecionado(s) não podem ser exportados! Somente é permitido "
                       "exportar XML de MDFes Autorizados ou Cancelados! "),
        ui::mrOk, ui::mtWarning);
    click(f->btnExporta);
    pendentesVazias();

    manifesto(702).sel = 0;
    f->Q_MDFe.Close();
    f->Q_MDFe.Open();
    QTemporaryDir destino;
    host.expectMessage(QStringLiteral("Deseja realmente Exportar o XML?"), ui::mrYes);
    host.expectFolder(destino.path());
    click(f->btnExporta);
    pendentesVazias();
    EXPECT_EQ(sys::readTextFile(destino.filePath(chaveMDFe(10) + QStringLiteral(".xml"))),
        QStringLiteral("<mdfeProc>10</mdfeProc>"));
    EXPECT_TRUE(
        log().contains(QStringLiteral("green: Xml gerado com Sucesso no caminho: ") + destino.path()));
}

// Preview: an authorised manifest (its XML read from the component's file and stored on the way) and
// one in contingency processing merged into one PDF and opened; the typing one of form 1 named.
TEST_F(MDFeNativo, PreviewMergesTheDamdfesAndNamesTheSkipped)
{
    manifestos = { { 701, 10, QStringLiteral("A") }, { 702, 11 }, { 703, 12, QStringLiteral("P"), 2 } };
    manifesto(703).xml = xmlMDFe(12);
    sys::writeTextFile(xmls.filePath(chaveMDFe(10) + QStringLiteral("-mdfe.xml")), xmlMDFe(10));
    abreAba();
    host.expectMessage(
        QStringLiteral("Os Documentos 11 não serão impressos pois não se encontram Autorizados, "
                       "Cancelados ou Denegados!\nOS outros Documentos Selecionados foram impressos!"),
        ui::mrOk, ui::mtWarning);
    click(f->btnPreview);
    pendentesVazias();
    EXPECT_EQ(operacoes(QStringLiteral("ExportarMDFe")), QStringList({ chaveMDFe(10), chaveMDFe(12) }));
    EXPECT_EQ(manifesto(701).xml, xmlMDFe(10));
    ASSERT_EQ(shell.requests.size(), 1u);
    EXPECT_TRUE(QFileInfo(shell.requests[0].path).fileName().startsWith(QStringLiteral("MDFe")))
        << shell.requests[0].path.toStdString();
    EXPECT_TRUE(QFile::exists(shell.requests[0].path));

    manifestos = { { 702, 11 } };
    f->Q_MDFe.Close();
    f->Q_MDFe.Open();
    host.expectMessage(
        QStringLiteral("Os Documentos 11 não serão impressos pois não se encontram Autorizados, "
                       "Cancelados ou Denegados!"),
        ui::mrOk, ui::mtWarning);
    click(f->btnPreview);
    pendentesVazias();
    EXPECT_EQ(shell.requests.size(), 1u);
}

// Reenvia Email: refused for a manifest not authorised; two addresses with the SMTP server failing the
// first: one red line naming it, and the second address still mailed.
TEST_F(MDFeNativo, EmailTriesEveryAddress)
{
    manifestos = { { 701, 10, QStringLiteral("A") }, { 702, 11, QStringLiteral("C") } };
    manifesto(701).xml = xmlMDFe(10);
    emails = { QStringLiteral("compras@mercado.com.br"), QStringLiteral("fiscal@mercado.com.br") };
    abreAba();
    host.expectMessage(
        QStringLiteral("Para a(s) mdfe(s) 11 selecionada(s) não é permitido envio de email! Somente é "
                       "permitido enviar e-mail de MDFes Autorizadas! "),
        ui::mrOk, ui::mtWarning);
    click(f->btnReenvia);
    pendentesVazias();

    manifesto(702).sel = 0;
    f->Q_MDFe.Close();
    f->Q_MDFe.Open();
    fiscal.expect(QStringLiteral("MDFe.EnviaEmailXMLMDFe"))
        .fail(QStringLiteral("Servidor SMTP recusou a conexão"));
    host.expectMessage(QStringLiteral("Deseja reenviar o email da MDFe?"), ui::mrYes);
    click(f->btnReenvia);
    pendentesVazias();
    const QStringList l = log();
    EXPECT_EQ(l.filter(QStringLiteral("red: ")),
        QStringList(
            { QStringLiteral("red: Falha no envio do email do MDFe 10 para compras@mercado.com.br: Servidor "
                             "SMTP recusou a conexão") }));
    EXPECT_TRUE(l.contains(QStringLiteral("green: ! MDFe: 10 ! Destinatário :fiscal@mercado.com.br")))
        << l.join(u'\n').toStdString();
    ASSERT_EQ(fiscal.outbox().size(), 1u);
    EXPECT_EQ(fiscal.outbox()[0].message.to, QStringList { QStringLiteral("fiscal@mercado.com.br") });
    EXPECT_EQ(fiscal.outbox()[0].message.attachments.size(), 2);
}

} // namespace
