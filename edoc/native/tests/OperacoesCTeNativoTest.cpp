#include <algorithm>
#include <map>
#include <vector>

#include <QDateTime>
#include <QFile>
#include <QTemporaryDir>

#include "edoc/dialogs/CancelamentoEdoc.h"
#include "edoc/native/U_eDoc_Nativo.h"
#include "edoc/server/Tx2CTeConsultas.h"
#include "edoc/support/ComponentesEdoc.h"
#include "edoc/support/GerenciadorEdoc.h"
#include "frame/U_NORVA.h"
#include "platform/core/ScopedValue.h"
#include "platform/db/Database.h"
#include "platform/db/Field.h"
#include "platform/db/scripted/Server.h"
#include "platform/fiscal/Scripted.h"
#include "platform/ui/Application.h"
#include "platform/ui/Clock.h"
#include "platform/ui/Person.h"
#include "platform/ui/ScriptedHost.h"

#include <gtest/gtest.h>

namespace {

using db::FieldType;
using db::scripted::Answer;
using Grupo = tx2::sql::cte::Grupo;
using ui::person::click;
using ui::person::fill;

const QString kSenha = QStringLiteral("Smtp$egredo7");

QString chaveCTe(int numero)
{
    return QStringLiteral("3525061122233300018157001%1%2")
        .arg(numero, 9, 10, QChar(u'0'))
        .arg(numero, 10, 10, QChar(u'0'));
}

QString xmlCTe(int numero)
{
    return fiscal::scripted::tx2ToXml(
        fiscal::DocumentKind::Cte, QStringLiteral("id_3=CTe") + chaveCTe(numero));
}

struct CTe {
    int id;
    int numero;
    QString situacao;
    int papel = 3; // the recipient takes the service
    QString xml = {};
};

// A transport that reads the attachments while the mail goes, as a mail server would.
struct LeitorAnexos : fiscal::MailTransport {
    std::vector<QStringList> conteudos;
    void send(const fiscal::MailMessage& m) override
    {
        QStringList lidos;
        for (const QString& anexo : m.attachments) {
            QFile arquivo(anexo);
            lidos << (arquivo.open(QIODevice::ReadOnly) ? QString::fromUtf8(arquivo.readAll()) : QString());
        }
        conteudos.push_back(lidos);
    }
};

// Company 3's CT-e tab on the in-process form: the CT-e under key 15, every one ticked into key 1,
// each party of a CT-e an entity of its own (the recipient 700 + id with two invoicing addresses),
// the company's SMTP settings and password, the TX2 answering the header's key and one vehicle, the
// setters keeping the scripted situation, and the scripted CT-e component of state SP.
class OperacoesCTeNativo : public ::testing::Test {
protected:
    db::scripted::Server server;
    db::scripted::Connection connection { server };
    db::Database database { QString::fromLatin1(kDataBase) };
    fiscal::scripted::Server fiscal;
    fiscal::ScopedFactory instalada { fiscal.factory() };
    std::shared_ptr<LeitorAnexos> leitor = std::make_shared<LeitorAnexos>();
    QTemporaryDir pasta;
    QTemporaryDir xmls;
    core::ScopedValue<QString> pastaConfiguracao { edoc::detail::pastaConfiguracaoComponentes(),
        pasta.path() + u'/' };
    ui::FixedClock relogio { QDateTime(QDate(2025, 6, 2), QTime(10, 0)) };
    ui::ScriptedHost host;
    std::vector<CTe> ctes;
    std::vector<int> chave1;
    std::vector<std::pair<double, bool>> averbacoes;
    ui::Component* donoDialogo = nullptr;
    TF_eDoc_Nativo* f = nullptr;

    OperacoesCTeNativo()
    {
        host.onFailure = [](const QString& m) { ADD_FAILURE() << m.toStdString(); };
        database.Attach(connection);
        fiscal.state.xmlOutputFolder = xmls.path();
        fiscal.state.certificateExpiry = QDateTime(QDate(2026, 1, 1), QTime(0, 0));
        fiscal.clock = [] { return ui::Now().toUTC(); };
        fiscal.setMailTransport(leitor);
        // The list shows every CT-e; the selection those of key 1.
        server.addHandler("PRG #2601\\*", [this](db::scripted::Call&) { return linhas(false); });
        server.addHandler("PRG #2602\\*", [this](db::scripted::Call&) { return linhas(true); });
        server.addHandler("DELETE NORVA.CLAUSULA_IN", [this](db::scripted::Call& c) {
            if (c.value(QStringLiteral("Chave")).toInt() == 1)
                chave1.clear();
            return Answer::affected(1);
        });
        server.addHandler("INSERT INTO NORVA.CLAUSULA_IN", [this](db::scripted::Call& c) {
            if (c.value(QStringLiteral("CHAVE")).toInt() == 1)
                chave1.push_back(c.value(QStringLiteral("DADOS")).toInt());
            return Answer::affected(1);
        });
        for (int g = 0; g < Grupo::kGrupos; ++g) {
            const auto grupo = Grupo(g);
            server.addHandler(QStringLiteral("PRG #%1\\*").arg(tx2::sql::cte::tag(grupo)),
                [this, grupo](db::scripted::Call& c) {
                    return tx2(grupo, c.value(QStringLiteral("ID_CTE")).toDouble());
                });
        }
        server.addHandler("PRG #2765", [this](db::scripted::Call& c) {
            return Answer::result({ { "ARQUIVO_CTE", FieldType::String } },
                std::vector<std::vector<QVariant>> { { de(c.value(QStringLiteral("ID_CTE")).toInt()).xml } });
        });
        server.addHandler("PRG #2766", [](db::scripted::Call& c) {
            std::vector<std::vector<QVariant>> r;
            if (c.value(QStringLiteral("CODIGO_EMPRESA")).toDouble() == 3.0
                && c.value(QStringLiteral("ID_ENTIDADE")).toDouble() > 700)
                for (const char* endereco : { "compras@cliente.com.br", "fiscal@cliente.com.br" })
                    r.push_back({ QString::fromLatin1(endereco), QStringLiteral("smtp.frigo.com.br"),
                        QStringLiteral("cte@frigo.com.br"), 587, QStringLiteral("cte"), 0 });
            return Answer::result(
                { { "EMAIL", FieldType::String }, { "SERVIDOR_SMTP", FieldType::String },
                    { "EMAIL_REMETENTE", FieldType::String }, { "PORTA_SMTP", FieldType::Integer },
                    { "USUARIO_AUT_SMTP", FieldType::String }, { "SMTP_SEM_TLS", FieldType::Integer } },
                r);
        });
        server.addResult("PRG #2767", { { "SENHA_EMAIL", FieldType::String } }, { { kSenha } });
        const auto situacao = [this](const char* letra) {
            return [this, letra](db::scripted::Call& c) {
                for (CTe& x : ctes)
                    if (x.id == c.value(QStringLiteral("ID_CTE")).toInt())
                        x.situacao = QString::fromLatin1(letra);
                return Answer::affected(1);
            };
        };
        server.addHandler("PRG #2612", situacao("P"));
        server.addHandler("PRG #2613", situacao("A"));
        server.addHandler("PRG #2675", situacao("C"));
        server.addHandler("PRG #2678", situacao("C"));
        server.addHandler("PRG #2673", [this](db::scripted::Call& c) {
            const CTe& x = de(c.value(QStringLiteral("ID_CTE")).toInt());
            return Answer::result(
                { { "ID_CTE", FieldType::Float }, { "SITUACAO", FieldType::String },
                    { "CHAVE_ACESSO", FieldType::String }, { "CNPJ", FieldType::String },
                    { "PROTOCOLO", FieldType::String }, { "DATA_CANCELAMENTO_CTE", FieldType::String },
                    { "FUSO", FieldType::String } },
                std::vector<std::vector<QVariant>> { { double(x.id), x.situacao, chaveCTe(x.numero),
                    QStringLiteral("11222333000181"), QStringLiteral("135250000001234"),
                    QStringLiteral("02/06/2025 10:00:00"), QStringLiteral("-03:00") } });
        });
        server.addResult("PRG #2676", { { "FORA_SISTEMA", FieldType::Float } }, { { 0.0 } });
        server.addResult("PRG #2670", { { "ID_CTE", FieldType::Float } }, {});
        server.addResult("PRG #2781", { { "ID_CTE", FieldType::Float } }, {});
        server.addResult("PRG #2121",
            { { "ID_MDFE", FieldType::Float }, { "SITUACAO_MDFE", FieldType::String },
                { "DESCRICAO_SITUACAO", FieldType::String } },
            {});
        server.addResult("PRG #2116", { { "QTD", FieldType::Integer } }, { { 0 } });
        server.addResult(
            "PRG #2130", { { "DESCRICAO", FieldType::String } }, { { QStringLiteral("Situação") } });
        server.addResult("P.EDOC_HOST",
            { { "CNPJ", FieldType::String }, { "EDOC_MOTIVOS_CONTINGENCIA", FieldType::String },
                { "VERSAO_CTE_MODAL", FieldType::String }, { "CODIGO_EMPRESA", FieldType::Float } },
            { { QStringLiteral("11222333000181"), QStringLiteral("Falha na SEFAZ"), QStringLiteral("4.00"),
                3.0 } });
        server.addResult("UTILIZA_NFE",
            { { "UTILIZA_NFE", FieldType::Integer }, { "UTILIZA_MONITORAMENTO_VIAGEM", FieldType::Integer },
                { "INTEGRA_SAFE_TRACE", FieldType::Integer } },
            { { 1, 0, 0 } });
        server.addResult("PERMITE_CONTIGENCIA_FSDA", { { "PERMITE", FieldType::Integer } }, { { 1 } });
        server.addResult(
            "FROM NORVA.CONFIG_NORVA", { { "CODIGO_PAIS_EMPRESA", FieldType::Integer } }, { { 1058 } });
        server.addResult(
            "SELECT USER FROM DUAL", { { "USER", FieldType::String } }, { { QStringLiteral("ANA") } });
        server.addResult("SELECT SYSDATE FROM DUAL", { { "SYSDATE", FieldType::DateTime } },
            { { QDateTime(QDate(2025, 6, 2), QTime(10, 0)) } });
        server.addResult("SYS_EXTRACT_UTC", { { "DATA_HORA_UTC", FieldType::String } },
            { { QStringLiteral("2025-06-02T13:00:00") } });
        for (const char* bloco : {
                 "PRG #2645",
                 "PRG #2671",
                 "PRG #2672",
                 "PRG #2617",
             })
            server.addAffected(QString::fromLatin1(bloco), 1);
    }
    ~OperacoesCTeNativo() override { ui::application().freeOwned(); }

    const CTe& de(int id) const
    {
        for (const CTe& c : ctes)
            if (c.id == id)
                return c;
        static const CTe nenhum { 0, 0, {} };
        return nenhum;
    }

    // Each party of a CT-e is an entity of its own; the recipient's is 700 + id.
    Answer linhas(bool selecao)
    {
        std::vector<db::Column> colunas { { "ID_CTE", FieldType::Float },
            { "CODIGO_EMPRESA", FieldType::Float }, { "SERIE", FieldType::Integer },
            { "NUMERO_DOCUMENTO", FieldType::Integer }, { "SITUACAO", FieldType::String },
            { "FORMA_EMISSAO", FieldType::Integer }, { "CHAVE_ACESSO", FieldType::String },
            { "CNPJ", FieldType::String }, { "SEL", FieldType::Integer },
            { "TOMADOR_PAPEL", FieldType::Integer } };
        const char* partes[] = { "REMETENTE", "EXPEDIDOR", "RECEBEDOR", "DESTINATARIO", "TOMADOR" };
        for (const char* p : partes) {
            colunas.push_back({ QString::fromLatin1(p) + QStringLiteral("_ID_ENTIDADE"), FieldType::Float });
            colunas.push_back(
                { QString::fromLatin1(p) + QStringLiteral("_RAZAO_SOCIAL"), FieldType::String });
        }
        std::vector<std::vector<QVariant>> r;
        for (const CTe& c : ctes) {
            if (selecao && std::find(chave1.begin(), chave1.end(), c.id) == chave1.end())
                continue;
            std::vector<QVariant> linha { double(c.id), 3.0, 1, c.numero, c.situacao, 1, chaveCTe(c.numero),
                QStringLiteral("11222333000181"), 1, c.papel };
            for (int p = 0; p < 5; ++p) {
                linha.push_back(p == 3 ? 700.0 + c.id : 100.0 * (p + 1));
                linha.push_back(
                    QStringLiteral("%1 do CTe %2").arg(QString::fromLatin1(partes[p])).arg(c.numero));
            }
            r.push_back(linha);
        }
        return Answer::result(colunas, r);
    }

    Answer tx2(Grupo grupo, double id)
    {
        const QStringList nomes = tx2::sql::cte::campos(grupo);
        std::vector<db::Column> colunas;
        for (int i = 0; i < nomes.size(); ++i)
            colunas.push_back({ nomes[i], i + 1 == nomes.size() ? FieldType::Float : FieldType::String });
        std::map<QString, QVariant> linha;
        if (grupo == Grupo::Cabecalho)
            linha
                = { { "versao_2", "4.00" }, { "id_3", QStringLiteral("CTe") + chaveCTe(de(int(id)).numero) },
                      { "AUX_VERSAO_MODAL", "4.00" } };
        else if (grupo == Grupo::Veiculos)
            linha = { { "placa_334", "FAB1C23" }, { "uf_342", "SP" }, { "AUX_VERSAO_MODAL", "4.00" } };
        std::vector<std::vector<QVariant>> valores;
        if (!linha.empty()) {
            std::vector<QVariant> v;
            for (const QString& n : nomes)
                v.push_back(linha.count(n) ? linha[n] : QVariant());
            valores.push_back(v);
        }
        return Answer::result(colunas, valores);
    }

    // The CT-e tab as gerenciarCTe leaves it, without showing the form; the insurer records each
    // endorsement asked of it.
    void abreAba()
    {
        f = new TF_eDoc_Nativo();
        f->fcCTe->setUf(QStringLiteral("SP"));
        f->averbacaoSeguradora = [this](double id, bool cancelamento) {
            averbacoes.emplace_back(id, cancelamento);
            TXMLAverbacao r;
            r.tipoRetorno = trNaoUtilizaWebService;
            return r;
        };
        for (ui::TabSheet* a : { &f->TabSheetNFe, &f->TabSheetRomaneio, &f->TabSheetOrdemCompra,
                 &f->TabSheetViagem, &f->TabSheetDFe, &f->TabSheetMDFe, &f->TabSheetNFSe })
            a->SetTabVisible(false);
        f->TabSheetCTe.SetTabVisible(true);
        f->PageControl1.SetActivePage(&f->TabSheetCTe);
        f->Q_Cte.Open();
        f->reabrirParametrosEdoc();
        f->carregarModosCTe();
        f->comboModo.SetItemIndex(0);
    }

    QStringList operacoes(const QString& nome) const
    {
        QStringList r;
        for (const QString& l : fiscal.operations())
            if (l.contains(u'.' + nome + u'('))
                r << l;
        return r;
    }

    QStringList linhasLog(ui::TColor cor) const
    {
        QStringList r;
        for (int i = 0; i < f->RichProgresso.LineCount(); ++i)
            if (f->RichProgresso.LineColor(i) == cor)
                r << f->RichProgresso.Line(i);
        return r;
    }

    // "Cancela" confirmed with a justification; a failing event shows its error box.
    void cancelaComJustificativa(bool falha)
    {
        host.expectMessage(
            QStringLiteral("Deseja realmente Cancelar esta(s) CTe(s)?"), ui::mrYes, ui::mtConfirmation);
        host.expectForm(QStringLiteral("TF_eDocNFeCancelamento"), [this](ui::Form& form) {
            auto& d = dynamic_cast<TF_eDocNFeCancelamento&>(form);
            donoDialogo = d.Owner();
            fill(d.MemoJustificativaCancelamento, QStringLiteral("Frete lançado em duplicidade"));
            click(d.B_OK);
        });
        if (falha)
            host.expectMessage(QStringLiteral("Ocorreu um erro durante o cancelamento da CTe.\rVerifique a "
                                              "mensagem destacada em vermelho no campo \"Progresso\" !"),
                ui::mrOk, ui::mtError);
        click(f->btnCancela);
    }
};

// The mail by hand of a CT-e still in processing goes out (only the send after an authorisation
// filters): to each invoicing address of the recipient the taker role names, with the subject, the
// stored XML and its DACTE under the key in a private folder (removed afterwards), the password
// only as a secret and TLS required; every log line of a hand-made re-send.
TEST_F(OperacoesCTeNativo, ResendByHandMailsTheStoredXmlAndItsDacteToEachAddress)
{
    ctes = { { 9301, 500, QStringLiteral("P"), 3, xmlCTe(500) } };
    abreAba();
    f->gerenciaReenvioEmailsCte(*f->selecionarCTe(), false);

    const auto& saida = fiscal.outbox();
    ASSERT_EQ(saida.size(), 2u);
    const fiscal::MailMessage& m = saida.front().message;
    EXPECT_EQ(saida.front().operation, QStringLiteral("EnviarConhecimentoTomadorAnexos"));
    EXPECT_EQ(m.to, QStringList { QStringLiteral("compras@cliente.com.br") });
    EXPECT_EQ(saida.back().message.to, QStringList { QStringLiteral("fiscal@cliente.com.br") });
    EXPECT_TRUE(m.cc.isEmpty() && m.bcc.isEmpty());
    EXPECT_EQ(m.server, QStringLiteral("smtp.frigo.com.br"));
    EXPECT_EQ(m.port, 587);
    EXPECT_EQ(m.sender, QStringLiteral("cte@frigo.com.br"));
    EXPECT_EQ(m.user, QStringLiteral("cte"));
    EXPECT_EQ(m.password.reveal(), kSenha);
    EXPECT_EQ(m.tls, fiscal::TlsPolicy::Required);
    EXPECT_EQ(m.subject, QStringLiteral("Envio de Conhecimento Transporte Eletrônico CT-e: 500"));
    EXPECT_EQ(m.body, QStringLiteral("Segue em anexo o XML e o PDF do Conhecimento Transporte Eletrônico"));
    ASSERT_EQ(m.attachments.size(), 2);
    EXPECT_TRUE(m.attachments[0].endsWith(u'/' + chaveCTe(500) + QStringLiteral(".xml")));
    EXPECT_TRUE(m.attachments[1].endsWith(u'/' + chaveCTe(500) + QStringLiteral(".pdf")));
    EXPECT_TRUE(m.attachments[0].startsWith(RetornaDiretorioTemp())) << m.attachments[0].toStdString();
    ASSERT_EQ(leitor->conteudos.size(), 2u);
    EXPECT_EQ(leitor->conteudos[0][0], xmlCTe(500));
    EXPECT_TRUE(leitor->conteudos[0][1].startsWith(QStringLiteral("%PDF")));
    EXPECT_FALSE(QFile::exists(m.attachments[0]));
    EXPECT_FALSE(QFile::exists(m.attachments[1]));

    const QStringList exportacao = operacoes(QStringLiteral("ExportarDACTEParaPDF"));
    ASSERT_EQ(exportacao.size(), 1);
    EXPECT_TRUE(exportacao[0].contains(chaveCTe(500))) << exportacao[0].toStdString();
    EXPECT_EQ(server.statements("PRG #2766").back().params[0].value.toDouble(), 700.0 + 9301);

    EXPECT_EQ(linhasLog(ui::clBlack),
        QStringList({ "Configurando envio de email...", "Carregando parâmetros...", "Enviando email...",
            "Recuperando retorno...", "Enviando email...", "Recuperando retorno..." }));
    EXPECT_EQ(linhasLog(ui::clGreen),
        QStringList(2, QStringLiteral("! CTe: 500 ! Destinatário :DESTINATARIO do CTe 500")));
    const QString chamadas = fiscal.logLines().join(u'\n');
    EXPECT_FALSE(chamadas.contains(kSenha));
    EXPECT_TRUE(chamadas.contains(QStringLiteral("password=***")));
}

// The recipient follows the taker role; a role outside 0 to 4 names nobody: the red no-address line
// with an empty name, no mail, and the next CT-e still mailed. A CT-e without stored XML and a
// failing transport are red lines with the number, and the run goes on.
TEST_F(OperacoesCTeNativo, RecipientByTakerRoleAndFailuresPerCTe)
{
    ctes = { { 9301, 500, QStringLiteral("A"), 5, xmlCTe(500) }, { 9302, 501, QStringLiteral("A"), 3, {} },
        { 9303, 502, QStringLiteral("A"), 3, xmlCTe(502) },
        { 9304, 503, QStringLiteral("C"), 3, xmlCTe(503) } };
    fiscal.expect(QStringLiteral("CTe.EnviarConhecimentoTomadorAnexos"))
        .where(QStringLiteral("to"), QStringLiteral("compras@cliente.com.br"))
        .fail(QStringLiteral("535 autenticação recusada"));
    abreAba();
    f->gerenciaReenvioEmailsCte(*f->selecionarCTe(), false);

    const QStringList vermelho = linhasLog(ui::clRed);
    ASSERT_EQ(vermelho.size(), 3) << vermelho.join(u'\n').toStdString();
    EXPECT_EQ(vermelho[0], QStringLiteral("Não existe email cadastrado para destinatário: , cte :500"));
    EXPECT_TRUE(vermelho[1].startsWith(QStringLiteral("Falha no envio do email do CTe 501")));
    EXPECT_TRUE(vermelho[2].startsWith(
        QStringLiteral("Falha no envio do email do CTe 502 para compras@cliente.com.br: ")));
    EXPECT_TRUE(vermelho[2].contains(QStringLiteral("535 autenticação recusada")));
    // A failure ends that CT-e's e-mail: 502's second address gets none; both of 503's do.
    ASSERT_EQ(fiscal.outbox().size(), 2u);
    for (const auto& enviado : fiscal.outbox())
        EXPECT_EQ(
            enviado.message.subject, QStringLiteral("Envio de Conhecimento Transporte Eletrônico CT-e: 503"));
    EXPECT_TRUE(f->btnReenvia.Enabled());
}

// After the send the CT-e now authorised are mailed without a question and without log lines; the
// rejected one is not.
TEST_F(OperacoesCTeNativo, AfterTheSendOnlyTheAuthorisedCTeAreMailedSilently)
{
    ctes = { { 9301, 500, QStringLiteral("D"), 3, xmlCTe(500) },
        { 9302, 501, QStringLiteral("D"), 3, xmlCTe(501) } };
    fiscal.expect(QStringLiteral("CTe.EnviarCTSincrono"))
        .where(QStringLiteral("key"), chaveCTe(500))
        .reply(fiscal.replies().sendSync(fiscal::DocumentKind::Cte, chaveCTe(500), 100));
    fiscal.expect(QStringLiteral("CTe.EnviarCTSincrono"))
        .where(QStringLiteral("key"), chaveCTe(501))
        .reply(fiscal.replies().sendSync(fiscal::DocumentKind::Cte, chaveCTe(501), 225));
    abreAba();
    click(f->btnEnvia);
    ASSERT_EQ(de(9301).situacao, QStringLiteral("A"));
    ASSERT_EQ(fiscal.outbox().size(), 2u);
    for (const auto& enviado : fiscal.outbox())
        EXPECT_EQ(
            enviado.message.subject, QStringLiteral("Envio de Conhecimento Transporte Eletrônico CT-e: 500"));
    for (int i = 0; i < f->RichProgresso.LineCount(); ++i) {
        EXPECT_FALSE(f->RichProgresso.Line(i).contains(QStringLiteral("email")))
            << f->RichProgresso.Line(i).toStdString();
        EXPECT_FALSE(f->RichProgresso.Line(i).contains(QStringLiteral("! CTe:")));
    }
    EXPECT_TRUE(host.pending().isEmpty()) << host.pending().join(u'\n').toStdString();
}

// "Reenvia Email" asks, then mails the selection.
TEST_F(OperacoesCTeNativo, TheResendButtonAsksThenMails)
{
    ctes = { { 9301, 500, QStringLiteral("A"), 3, xmlCTe(500) } };
    abreAba();
    host.expectMessage(QStringLiteral("Deseja reenviar o email da CTe?"), ui::mrYes, ui::mtConfirmation);
    click(f->btnReenvia);
    EXPECT_TRUE(host.pending().isEmpty()) << host.pending().join(u'\n').toStdString();
    EXPECT_EQ(fiscal.outbox().size(), 2u);
    EXPECT_EQ(linhasLog(ui::clGreen).size(), 2);
}

// "Inutiliza" on the CT-e tab shows the technical note's text as an error and opens no dialog (the
// scripted host fails on any form it was not told of).
TEST_F(OperacoesCTeNativo, DisablementOfCTeIsRefusedWithoutADialog)
{
    ctes = { { 9301, 500, QStringLiteral("A") } };
    abreAba();
    host.expectMessage(
        QStringLiteral("A partir de 24/04/2023 para ambientes de homologação e 26/06/2023 para "
                       "ambientes de produção o serviço de Inutilização de CT-e será "
                       "desativado pela SEFAZ conforme Norma Técnica 2023.001"),
        ui::mrOk, ui::mtError);
    click(f->btnInutiliza);
    EXPECT_TRUE(host.pending().isEmpty()) << host.pending().join(u'\n').toStdString();
    EXPECT_TRUE(fiscal.operations().filter(QStringLiteral("Inutiliz")).isEmpty());
}

// The cancellation through TF_eDocNFeCancelamento, then the endorsement on a fresh selection without
// a status query: a registered event endorses the cancellation; a failing event (its error box) is
// endorsed all the same as still authorised, and the failure is logged.
TEST_F(OperacoesCTeNativo, CancellationIsFollowedByTheEndorsementAlsoAfterAFailure)
{
    const struct {
        bool registrado;
    } casos[] = { { true }, { false } };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.registrado);
        ctes = { { 9303, 502, QStringLiteral("A") } };
        averbacoes.clear();
        if (caso.registrado) {
            fiscal::replies::EventResult evento;
            evento.key = chaveCTe(502);
            evento.type = QStringLiteral("110111");
            evento.status = 135;
            evento.motive = QStringLiteral("Evento registrado e vinculado a CT-e");
            fiscal.expect(QStringLiteral("CTe.CancelarCTEvento"))
                .reply(fiscal.replies().event(fiscal::DocumentKind::Cte, evento));
        } else {
            fiscal.expect(QStringLiteral("CTe.CancelarCTEvento")).fail(QStringLiteral("Tempo esgotado"));
        }
        abreAba();
        const qsizetype status = operacoes(QStringLiteral("StatusDoServico")).size();
        cancelaComJustificativa(!caso.registrado);
        EXPECT_TRUE(host.pending().isEmpty()) << host.pending().join(u'\n').toStdString();
        ASSERT_EQ(averbacoes.size(), 1u);
        EXPECT_EQ(averbacoes[0].first, 9303.0);
        EXPECT_EQ(averbacoes[0].second, caso.registrado);
        EXPECT_EQ(operacoes(QStringLiteral("StatusDoServico")).size(), status);
        EXPECT_EQ(de(9303).situacao, caso.registrado ? QStringLiteral("C") : QStringLiteral("P"));
        if (!caso.registrado) {
            EXPECT_TRUE(linhasLog(ui::clRed).contains(QStringLiteral("Tempo esgotado")))
                << linhasLog(ui::clRed).join(u'\n').toStdString();
        }
        EXPECT_EQ(donoDialogo, &ui::application());
        ui::application().freeOwned();
    }
}

} // namespace
