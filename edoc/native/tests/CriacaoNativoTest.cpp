/*
 * Checks what the in-process form sets up when it is created and opened: polling settings, slip
 * SQL, parameters, billing-date checks, audit row, access key menu and certificate warning. Each
 * test prepares the state that CenarioNativo and this fixture answer from, then creates the form
 * with FormNativo or opens it with abreForm, because much of that state is read at those moments.
 * Message boxes and forms are announced to host before the call that raises them, and verify
 * afterwards proves that they appeared. The billing-date tests share PRG #2113, whose answer
 * follows situacaoFaturamento at the time of each query.
 */
#include <optional>

#include <QApplication>
#include <QCursor>
#include <QFile>
#include <QMenu>
#include <QTimer>

#include "edoc/native/tests/CenarioNativo.h"
#include "frame/U_NORVA.h"
#include "platform/sys/IniFile.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Person.h"

#include <gtest/gtest.h>

namespace {

using namespace nativo_teste;
using fiscal::DocumentKind;

// Adds to the scenario the nfeConfig.ini helpers and the billing-date answer. The server and form
// members come from CenarioNativo.
class CriacaoNativo : public ::testing::Test, public CenarioNativo {
protected:
    QString nfeConfig() const { return pasta.filePath(QStringLiteral("nfeConfig.ini")); }

    // Opening for writing truncates, so each call replaces the whole file, and the file is closed
    // on return, before a form can read it. ASSERT_TRUE leaves only this helper: after a failed
    // open the calling test goes on.
    void gravaNfeConfig(const QByteArray& texto) const
    {
        QFile arquivo(nfeConfig());
        ASSERT_TRUE(arquivo.open(QIODevice::WriteOnly));
        arquivo.write(texto);
    }

    // An unreadable file gives an empty array, which fails a comparison with the text written
    // before.
    QByteArray leNfeConfig() const
    {
        QFile arquivo(nfeConfig());
        return arquivo.open(QIODevice::ReadOnly) ? arquivo.readAll() : QByteArray();
    }

    // The billing-date row of the company and date, when the test gives one.
    std::optional<QVariant> situacaoFaturamento;

    CriacaoNativo()
    {
        // Registered once, but the lambda looks at situacaoFaturamento on each query, so a test
        // can change the answer between calls on the same form.
        server.addHandler("PRG #2113", [this](db::scripted::Call&) {
            std::vector<std::vector<QVariant>> linhas;
            // Three cases are kept apart: no value answers no row, a value holding a null QVariant
            // answers a row with a null situation, and any other is the situation itself.
            if (situacaoFaturamento)
                linhas.push_back({ *situacaoFaturamento });
            return Answer::result({ { "SITUACAO", FieldType::String } }, linhas);
        });
    }
};

// The polling settings: a file without the section gets both defaults written and used; a value
// that is no whole number falls back to the default with a warning and leaves the file as it was.
TEST_F(CriacaoNativo, PollingSettingsTakeTheirDefaults)
{
    // A file with a foreign section rather than no file at all: the NFe section has to be added to
    // what is there.
    gravaNfeConfig("[Outra]\nChave=1\n");
    f = new FormNativo();
    EXPECT_EQ(f->FIntervaloConsultaSefaz, 5000);
    EXPECT_EQ(f->FNumeroTentativas, 2);
    // Opened only after the form was created, so it reads what the form's creation wrote.
    const sys::IniFile ini(nfeConfig());
    EXPECT_EQ(
        ini.readString(QStringLiteral("NFe"), QStringLiteral("IntervaloConsulta")), QStringLiteral("5000"));
    EXPECT_EQ(ini.readString(QStringLiteral("NFe"), QStringLiteral("NumeroTentativas")), QStringLiteral("2"));
    EXPECT_TRUE(linhas(ui::clRed).isEmpty());

    const QByteArray invalido = "[NFe]\nIntervaloConsulta=abc\nNumeroTentativas=4\n";
    gravaNfeConfig(invalido);
    // A second form is needed because the settings are taken at creation; the first one would
    // still hold 5000 and 2.
    f = new FormNativo();
    EXPECT_EQ(f->FIntervaloConsultaSefaz, 5000);
    // The bad interval does not spoil its neighbour: the valid 4 of the same section is used, not
    // the default 2.
    EXPECT_EQ(f->FNumeroTentativas, 4);
    // The whole list is compared, so a second warning, for instance about the valid setting, would
    // fail too.
    EXPECT_EQ(linhas(ui::clRed),
        (QStringList { QStringLiteral("Atenção! O valor \"abc\" de IntervaloConsulta em nfeConfig.ini não é "
                                      "um número inteiro; será usado 5000.") }));
    // Byte for byte the same: the default 5000 is used in memory and the text abc stays for the
    // user to correct.
    EXPECT_EQ(leNfeConfig(), invalido);
}

// The creation's state: the slip dataset's design text kept (what its openings restore), the
// billing-date fields and flags cleared, the DFe tab hidden; the parameters' logo and template.
TEST_F(CriacaoNativo, CreationKeepsTheSlipTextAndParametersGiveTheTemplate)
{
    f = new FormNativo();
    // Taken before anything touches the dataset, as the reference for the comparisons below.
    const QString desenho = f->Q_ParametrosPlugBoleto.SQL().Text();
    EXPECT_EQ(f->FSQLPlugBoleto, desenho);
    EXPECT_TRUE(desenho.contains(QStringLiteral("/*CRITERIO-00(I)*/")));
    // Alters the live SQL in two ways, by switching a criterion block and by adding an ORDER BY,
    // so that putting FSQLPlugBoleto back has something to undo. The final comparison fails if the
    // kept text had followed these changes.
    AtivaBlocosSQL(f->Q_ParametrosPlugBoleto, { QStringLiteral("CRITERIO-00") }, false);
    f->Q_ParametrosPlugBoleto.SQL().Add(
        QStringLiteral(" ORDER BY T.NOTA_SAIDA, T.SEQUENCIAL_TITULO_RECEBER "));
    f->Q_ParametrosPlugBoleto.SQL().SetText(f->FSQLPlugBoleto);
    EXPECT_EQ(f->Q_ParametrosPlugBoleto.SQL().Text(), desenho);
    EXPECT_EQ(f->vParametroDataFaturamento, 0);
    EXPECT_TRUE(f->vDataFaturamento.isEmpty());
    EXPECT_FALSE(f->V_ExistGuiaRecolhimento);
    EXPECT_FALSE(f->V_ValidaSigSifApuracaoFechamentoAbate);
    EXPECT_FALSE(f->TabSheetDFe.TabVisible());
    f->parametroControleCTe(4321);
    EXPECT_EQ(f->FEmitente_CTe, 4321);

    // Set before abreForm, since the logo and template paths are worked out while the form opens.
    fiscal.state.templatesFolder = QStringLiteral("/opt/nfe/templates/");
    arquivoLogo = QStringLiteral("/srv/logos/empresa1.bmp");
    abreForm();
    EXPECT_EQ(f->Caminho_Logo, arquivoLogo);
    // With no template in the parameters the path is the component's folder followed by
    // Danfe/retrato.rtm.
    EXPECT_EQ(f->Caminho_RTM, QStringLiteral("/opt/nfe/templates/Danfe/retrato.rtm"));
    arquivoRtm = QStringLiteral("/srv/danfe/paisagem.rtm");
    // The new arquivoRtm reaches the form only when the parameters are read again; it then takes
    // the place of the folder's default.
    f->reabrirParametrosEdoc();
    EXPECT_EQ(f->Caminho_RTM, arquivoRtm);
}

// One note against the chosen billing date: each refusal an error box and then the silent abort.
TEST_F(CriacaoNativo, BillingDateRefusesAllButAnOpenDateEqualToTheExit)
{
    // The blank at the end belongs to the message and is compared with it.
    const QString aberta
        = QStringLiteral("Operação não permitida! A Data de Faturamento escolhida não foi aberta! ");
    // The first three rows, no record, P and a null situation, all count as a date not opened.
    // With the date open, an exit on the 9th and one on the 11th are both refused, each in its own
    // words, and only the 10th passes, marked by an empty erro.
    const struct {
        std::optional<QVariant> situacao;
        const char* saida;
        QString erro;
    } casos[] = {
        { std::nullopt, "10/05/2024", aberta },
        { QStringLiteral("P"), "10/05/2024", aberta },
        { QVariant(), "10/05/2024", aberta },
        { QStringLiteral("F"), "10/05/2024",
            QStringLiteral("Operação não permitida! A Data de Faturamento escolhida está Fechada! ") },
        { QStringLiteral("A"), "09/05/2024",
            QStringLiteral(
                "Operação não permitida! A nota selecionada não pertence a mesma data de faturamento "
                "escolhida na tela principal! (Data Saída Nota: 09/05/2024 Data de Faturamento: "
                "10/05/2024)") },
        { QStringLiteral("A"), "11/05/2024",
            QStringLiteral("A Data Movimento 11/05/2024 maior que a Data do Faturamento 10/05/2024") },
        { QStringLiteral("A"), "10/05/2024", QString() },
    };
    f = new FormNativo();
    for (const auto& c : casos) {
        // Names the case in a failure; a missing row is labelled apart, as it has no situation to
        // print.
        SCOPED_TRACE((c.saida + (c.situacao ? u' ' + c.situacao->toString() : QStringLiteral(" sem linha")))
                         .toStdString());
        situacaoFaturamento = c.situacao;
        // The statement log grows over all the cases, so only the difference tells what this one
        // ran.
        const std::size_t antes = server.statements(QStringLiteral("PRG #2113")).size();
        const auto valida = [&] {
            f->validaDataFaturamento(QStringLiteral("10/05/2024"), QString::fromLatin1(c.saida), 3);
        };
        if (c.erro.isEmpty()) {
            EXPECT_NO_THROW(valida());
        } else {
            // Announced before the call, because the box is answered while validaDataFaturamento
            // is still running.
            host.expectMessage(c.erro, ui::mrOk, ui::mtError);
            EXPECT_THROW(valida(), ui::Abort);
        }
        // Verified inside the loop, so a box that never came is charged to the case that should
        // have shown it.
        host.verify();
        const auto consulta = server.statements(QStringLiteral("PRG #2113"));
        // One query per check, even for a refusal; ASSERT also guards the access to the last entry
        // below.
        ASSERT_EQ(consulta.size(), antes + 1);
        // The text 10/05/2024 must be bound as 10 May; read month first it would be 5 October.
        EXPECT_EQ(consulta.back().params.at(0).value.toDate(), QDate(2024, 5, 10));
        EXPECT_EQ(consulta.back().params.at(1).value.toInt(), 3);
    }
}

// The load list's check runs over the normally emitted rows from the first and stops at the first
// one refused; contingency rows are not checked.
TEST_F(CriacaoNativo, LoadListStopsAtTheFirstRefusedNormalRow)
{
    // The first row, dated the 8th, would be refused if its emission form 9 were checked. The
    // second matches the 10th and passes, the third is refused as later, and the fourth, dated the
    // 9th, would be refused as well but must not be reached.
    server.addResult("PRG #9901",
        { { "FORMA_EMISSAO", FieldType::Integer }, { "DATA_SAIDA_ENTRADA", FieldType::DateTime } },
        { { 9, QDateTime(QDate(2024, 5, 8), QTime(8, 0)) }, { 1, QDateTime(QDate(2024, 5, 10), QTime(9, 0)) },
            { 1, QDateTime(QDate(2024, 5, 11), QTime(7, 0)) },
            { 1, QDateTime(QDate(2024, 5, 9), QTime(7, 0)) } });
    situacaoFaturamento = QStringLiteral("A");
    f = new FormNativo();
    // Gives the form the billing date and company 3 that the list's check takes;
    // validarDataFaturamentoRomaneio receives only the query.
    f->parametroControleDataFaturamento(1, QStringLiteral("10/05/2024"), 3);
    db::Query romaneio { QString::fromLatin1(kDataBase) };
    romaneio.SQL().Assign({ QStringLiteral("SELECT /*PRG #9901*/ * FROM ROMANEIO") });
    romaneio.Open();
    host.expectMessage(
        QStringLiteral("A Data Movimento 11/05/2024 maior que a Data do Faturamento 10/05/2024"), ui::mrOk,
        ui::mtError);
    EXPECT_THROW(f->validarDataFaturamentoRomaneio(romaneio), ui::Abort);
    host.verify();
    // Two queries for rows two and three: none for the contingency row and none after the refusal.
    EXPECT_EQ(server.statements(QStringLiteral("PRG #2113")).size(), 2u);
    // The cursor stays on the refused row, so the user sees which note stopped the list.
    EXPECT_EQ(romaneio.RecNo(), 3);
}

// The audit row binds its texts and never fails; the key of the shown note goes to the clipboard,
// and a click on the key opens its menu.
TEST_F(CriacaoNativo, AuditRowKeyCopyAndItsMenu)
{
    // One insert is to succeed and the next to meet the database error, which covers both halves
    // of the test with two calls.
    server.addAffected("NORVA.LOG_NORVA", 1, 1);
    server.addError("NORVA.LOG_NORVA", QStringLiteral("ORA-00942: table or view does not exist"));
    abreForm();
    // Both kinds of quote would break or alter a statement built by joining texts.
    const QString texto = QStringLiteral("it's \"x\"");
    f->Registra_Log_Retorno(texto, QStringLiteral("Envia"), texto);
    EXPECT_NO_THROW(f->Registra_Log_Retorno(QStringLiteral("F"), QStringLiteral("A"), QStringLiteral("O")));
    const auto linhas = server.statements(QStringLiteral("NORVA.LOG_NORVA"));
    ASSERT_EQ(linhas.size(), 2u);
    // The SQL must not contain the text, and the parameters must carry it unchanged.
    EXPECT_FALSE(linhas[0].sql.contains(texto));
    EXPECT_EQ(linhas[0].params.at(0).value.toString(), texto);
    EXPECT_EQ(linhas[0].params.at(2).value.toString(), texto);

    // Emptied first, so that a key left by an earlier copy cannot satisfy the check.
    ui::setClipboardText(QString());
    ui::person::click(f->CopiarChaveAcesso1);
    EXPECT_EQ(ui::clipboardText(), chave(5101));

    bool aberto = false;
    // OnPopup comes before the menu is visible, so the look at it is queued for the event loop.
    // The menu must also be closed from there, or the click below would not return.
    f->ppChaveAcesso.OnPopup = [&](ui::Component*) {
        // Closed as soon as it shows, as a person pressing Esc would.
        QTimer::singleShot(0, [&] {
            // Read before the close on the next line, after which it would be false.
            aberto = f->ppChaveAcesso.qmenu()->isVisible();
            f->ppChaveAcesso.qmenu()->close();
        });
    };
    ui::person::click(*f->campoNFe(QStringLiteral("CHAVE_ACESSO")));
    EXPECT_TRUE(aberto);
}

// A click on either access key, the NF-e's or the imported document's, opens the copy menu where
// the mouse is.
TEST_F(CriacaoNativo, AClickOnEitherKeyOpensItsMenuAtTheMouse)
{
    abreForm();
    // Creation leaves this tab hidden, and its key can be clicked only on a visible page.
    f->TabSheetDFe.SetTabVisible(true);
    // The two mouse positions differ, so a menu that opened at a fixed place or at the previous
    // position would fail.
    const struct {
        ui::TabSheet* aba;
        ui::DBText* chave;
        QPoint mouse;
    } casos[] = {
        { &f->TabSheetNFe, f->campoNFe(QStringLiteral("CHAVE_ACESSO")), QPoint(240, 160) },
        { &f->TabSheetDFe, f->campoDFe(QStringLiteral("CHAVE_ACESSO_NFE")), QPoint(310, 205) },
    };
    QMenu* menu = f->ppChaveAcesso.qmenu();
    for (const auto& c : casos) {
        ASSERT_NE(c.chave, nullptr);
        SCOPED_TRACE(c.chave->Name().toStdString());
        f->PageControl1.SetActivePage(c.aba);
        QCursor::setPos(c.mouse);
        // Stays empty if the menu never shows, which then differs from any point in the final
        // comparison.
        std::optional<QPoint> aberto;
        f->ppChaveAcesso.OnPopup = [&](ui::Component*) {
            // Closed as soon as it shows, as a person pressing Esc would.
            QMetaObject::invokeMethod(
                menu,
                [&] {
                    aberto = menu->isVisible() ? std::optional(menu->pos()) : std::nullopt;
                    menu->close();
                },
                Qt::QueuedConnection);
        };
        ui::person::click(*c.chave);
        EXPECT_EQ(aberto, c.mouse);
    }
}

// The warning by the days left (N = 50 unless the parameter says otherwise), the date red with
// it and navy again when a later call finds no warning.
TEST_F(CriacaoNativo, CertificateWarningByTheDaysLeft)
{
    const QDate hoje = ui::Now().date();
    // With 50 as the limit, 49 days warn and 50 do not, so the comparison is strict. A null
    // parameter warns at 49 as if it were 50, while a limit of 30 silences the same 49. Days 0 and
    // -1 have wordings of their own.
    const struct {
        const char* tipo;
        int dias;
        QVariant notificacao;
        QString aviso;
    } casos[] = {
        { "nfe", 49, 50, QStringLiteral("Faltam 49 Dia(s) para vencer o Certificado Digital!") },
        { "nfe", 50, 50, QString() },
        { "cte", 0, 50, QStringLiteral("O Certificado Digital Vence Hoje!") },
        { "mdfe", -1, 50, QStringLiteral("O Certificado Digital expirou!") },
        { "nfe", 1, 50, QStringLiteral("Faltam 1 Dia(s) para vencer o Certificado Digital!") },
        { "nfe", 49, QVariant(), QStringLiteral("Faltam 49 Dia(s) para vencer o Certificado Digital!") },
        { "nfe", 49, 30, QString() },
        { "nfe", 200, 50, QString() },
    };
    abreForm();
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(c.tipo) + ' ' + std::to_string(c.dias) + ' '
            + c.notificacao.toString().toStdString());
        diasNotificacao = c.notificacao;
        // The limit is held by the form's parameters, so changing diasNotificacao has no effect
        // until they are reopened.
        f->reabrirParametrosEdoc();
        // The last second of the day: with dias 0 the certificate is still valid now and must read
        // as expiring today.
        fiscal.state.certificateExpiry = QDateTime(hoje.addDays(c.dias), QTime(23, 59, 59));
        f->VerificaVencimentoCertificado(QString::fromLatin1(c.tipo));
        // The same form serves all the cases, so an empty aviso also proves that the previous
        // warning was removed.
        EXPECT_EQ(f->lblInfoCertificado.Caption(), c.aviso);
        EXPECT_EQ(
            f->lblInfoDataCertificado.Caption(), hoje.addDays(c.dias).toString(QStringLiteral("dd/MM/yyyy")));
        EXPECT_EQ(f->lblInfoDataCertificado.Font().Color(), c.aviso.isEmpty() ? ui::clNavy : ui::clRed);
        EXPECT_TRUE(f->lblInfoDataCertificado.Font().Style() & ui::fsBold);
    }
    const auto lidas = fiscal.logLines().filter(QStringLiteral("VencimentoCertificado"));
    // The table has one cte and one mdfe case, and each must have read the date from the component
    // of its own kind exactly once.
    EXPECT_TRUE(
        lidas.filter(QStringLiteral("CTe#")).size() == 1 && lidas.filter(QStringLiteral("MDFe#")).size() == 1)
        << lidas.join(u'\n').toStdString();

    // No date for a service invoice; a component without certificate shows the box and the form goes on.
    f->VerificaVencimentoCertificado(QStringLiteral("nfse"));
    EXPECT_EQ(
        f->lblInfoCertificado.Caption(), QStringLiteral("Data de Validade do Certificado não encontrada!"));
    // Only the MDF-e component loses its certificate; the other kinds keep theirs.
    fiscal.state.certificates[DocumentKind::Mdfe] = std::nullopt;
    host.expectMessage(
        QStringLiteral("Não foi possível localizar o certificado digital. Favor verifique o parâmetro "
                       "\"caminho do certificado\"!\rCertificado digital não encontrado"),
        ui::mrOk, ui::mtError);
    EXPECT_NO_THROW(f->VerificaVencimentoCertificado(QStringLiteral("mdfe")));
    host.verify();
}

// The NF-e's opening shows its certificate's warning.
TEST_F(CriacaoNativo, OpeningTheNoteShowsItsCertificate)
{
    fiscal.state.certificateExpiry = QDateTime(ui::Now().date().addDays(49), QTime(12, 0));
    // Queued in advance because opening the note asks for the service status.
    fiscal.expect("NFe.StatusDoServico").reply(fiscal.replies().statusService(DocumentKind::Nfe, 107));
    abreForm();
    // The body runs while the form is on the screen, and its Close lets gerenciarNFe return. If
    // the form never showed, these checks would not run, which is what verify catches.
    host.expectForm(QStringLiteral("TF_eDoc_Nativo"), [this](ui::Form&) {
        EXPECT_TRUE(f->pnlVerificaCertificado.Visible());
        EXPECT_EQ(f->lblInfoCertificado.Caption(),
            QStringLiteral("Faltam 49 Dia(s) para vencer o Certificado Digital!"));
        EXPECT_EQ(f->lblInfoDataCertificado.Font().Color(), ui::clRed);
        f->Close();
    });
    f->gerenciarNFe(5101);
    host.verify();
}

} // namespace
