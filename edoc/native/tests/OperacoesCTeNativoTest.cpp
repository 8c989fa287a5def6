#include <QFile>

#include "edoc/dialogs/CancelamentoEdoc.h"
#include "edoc/native/tests/CenarioOperacoesCTe.h"
#include "edoc/support/GerenciadorEdoc.h"
#include "platform/ui/Person.h"
#include "platform/ui/ScriptedHost.h"

#include <gtest/gtest.h>

namespace {

using namespace operacoes_cte;
using ui::person::click;
using ui::person::fill;

class OperacoesCTeNativo : public ::testing::Test, public CenarioOperacoesCTe {
protected:
    ui::ScriptedHost host;

    OperacoesCTeNativo()
    {
        host.onFailure = [](const QString& m) { ADD_FAILURE() << m.toStdString(); };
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

// The other kinds keep the server form's disablement: "Falta Desenvolver!" on the MDF-e tab, the
// range dialog for an NF-e and for an NFS-e, each listing the company's earlier ranges of its kind.
TEST_F(OperacoesCTeNativo, TheOtherKindsKeepTheirDisablement)
{
    ctes = { { 9301, 500, QStringLiteral("A") } };
    abreAba();
    f->TabSheetCTe.SetTabVisible(false);
    f->TabSheetMDFe.SetTabVisible(true);
    f->PageControl1.SetActivePage(&f->TabSheetMDFe);
    host.expectMessage(QStringLiteral("Falta Desenvolver!"), ui::mrOk, ui::mtWarning);
    f->inutilizarFacade();
    EXPECT_TRUE(host.pending().isEmpty()) << host.pending().join(u'\n').toStdString();
    f->TabSheetMDFe.SetTabVisible(false);

    server.addResult("PKG_NORVA.Get_Empresa", { { "EMPRESA", FieldType::Float } }, { { 3.0 } });
    std::vector<int> tipos;
    server.addHandler("DECODE\\(:NOTA_SERVICO", [&tipos](db::scripted::Call& c) {
        tipos.push_back(c.value(QStringLiteral("NOTA_SERVICO")).toInt());
        return Answer::result({ { "SERIE", FieldType::String } }, {});
    });
    server.addResult("FROM NORVA_MAT.INUTILIZACAO_NFE I WHERE I.ID_INUTILIZACAO_NFE",
        { { "NUMERO_INICIAL", FieldType::Float }, { "NUMERO_FINAL", FieldType::Float },
            { "MOTIVO", FieldType::String }, { "SERIE", FieldType::String },
            { "DATA_CRIACAO", FieldType::DateTime }, { "NUMERO_PROTOCOLO", FieldType::String },
            { "USUARIO_CRIACAO", FieldType::String }, { "ID_INUTILIZACAO_NFE", FieldType::Float },
            { "CODIGO_EMPRESA", FieldType::Float }, { "INDICADOR_OPERACAO", FieldType::Float } },
        {});
    server.addResult("sq_inutilizacao_nfe.NEXTVAL", { { "SEQUENCIAL", FieldType::Float } }, { { 71.0 } });
    for (ui::TabSheet* aba : { &f->TabSheetNFe, &f->TabSheetNFSe }) {
        aba->SetTabVisible(true);
        f->PageControl1.SetActivePage(aba);
        host.expectForm(QStringLiteral("TF_Inutilizacao_eDoc"), ui::mrCancel);
        f->inutilizarFacade();
        EXPECT_TRUE(host.pending().isEmpty()) << host.pending().join(u'\n').toStdString();
    }
    EXPECT_EQ(tipos, (std::vector<int> { 0, 1 }));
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
