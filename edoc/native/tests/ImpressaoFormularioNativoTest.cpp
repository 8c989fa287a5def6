#include <QTemporaryDir>

#include "edoc/dialogs/CancelamentoEdoc.h"
#include "edoc/dialogs/ValidaNumeroNota.h"
#include "edoc/native/tests/CenarioFormularioNativo.h"
#include "platform/report/ReportXml.h"
#include "platform/ui/Person.h"
#include "platform/ui/ScriptedHost.h"
#include "testing/Golden.h"
#include "testing/PdfReader.h"

namespace {

using namespace formulario_nativo;
using db::scripted::LogEntry;
using ui::person::click;
using ui::person::fill;

QString erroLeitura(const char* texto)
{
    try {
        report::reportFromXml(QString::fromLatin1(texto));
    } catch (const report::Error& e) {
        return QString::fromUtf8(e.what());
    }
    return {};
}

class ImpressaoFormularioNativo : public ::testing::Test, public CenarioFormularioNativo {
protected:
    ui::ScriptedHost host;

    ImpressaoFormularioNativo()
    {
        host.onFailure = [](const QString& m) { ADD_FAILURE() << m.toStdString(); };
    }

    // Load 950's tab as the clerk finds it: `acoes` run while the form shows, then it is closed.
    void naAbaRomaneio(const std::function<void()>& acoes)
    {
        InsereClausulaIn(14, 950);
        host.expectForm(QStringLiteral("TF_eDoc_Nativo"), [this, acoes](ui::Form&) {
            acoes();
            f->SetModalResult(ui::mrCancel);
        });
        f->gerenciarRomaneio();
        EXPECT_TRUE(host.pending().isEmpty()) << host.pending().join(u'\n').toStdString();
    }

    // "Imprime" with `numero` typed in the confirmation ("Cancela" when empty), and the error box
    // that follows when one is given.
    void imprime(const QString& numero, const QString& erro = {})
    {
        host.expectForm(QStringLiteral("TF_eDocValidaNumeroNota"), [numero](ui::Form& form) {
            auto& d = dynamic_cast<TF_eDocValidaNumeroNota&>(form);
            if (numero.isEmpty()) {
                click(d.SpeedButton1);
                return;
            }
            fill(d.Edit1, numero);
            click(d.SpeedButton2);
        });
        if (!erro.isEmpty())
            host.expectMessage(erro, ui::mrOk, ui::mtError);
        click(f->btnImprimeNota);
    }
};

// The print panel in place of the operations; each note through its own category's layout after
// the first note's number was typed, each marked printed by its own committed block, the second
// note's pipelines found by the same names with its own data; the paper form "Custom" chosen for
// the user's printer; printing to a file gives the note's number in the PDF's text.
TEST_F(ImpressaoFormularioNativo, EachNotePrintsOnItsCategorysLayoutAndIsMarkedPrinted)
{
    impressoraPreferida = QStringLiteral("EPSON FX");
    QTemporaryDir pdfs;
    impressora.pastaPdf = pdfs.path();
    size_t listas = 0;
    naAbaRomaneio([&] {
        EXPECT_TRUE(f->Pnl_Impressao.Visible());
        EXPECT_FALSE(f->Panel1.Visible());
        listas = server.statements("PRG #2841").size();
        imprime(QStringLiteral("501"));
        EXPECT_EQ(server.statements("PRG #2841").size(), listas + 1)
            << "the list shows the notes as they now stand";
    });
    ASSERT_EQ(impressora.paginas.size(), 2);
    EXPECT_TRUE(test::matchesDumpGolden(impressora.paginas[0], NORVA_GOLDEN("formulario_nota_venda.txt")));
    EXPECT_TRUE(
        test::matchesDumpGolden(impressora.paginas[1], NORVA_GOLDEN("formulario_nota_exportacao.txt")));
    EXPECT_FALSE(impressora.paginas[1].contains(QStringLiteral("nota 6101")));
    EXPECT_EQ(marcadas(), (std::vector<int> { 6101, 6102 }));
    EXPECT_EQ(conta(LogEntry::Kind::Commit), 2);
    EXPECT_EQ(
        impressora.impressoras, (QStringList { QStringLiteral("EPSON FX"), QStringLiteral("EPSON FX") }));
    EXPECT_EQ(impressora.formularios.first(), QStringLiteral("Custom"));
    EXPECT_EQ(report::customForm(QStringLiteral("Custom")), QSizeF(180, 180));
    ASSERT_EQ(impressora.pdfs.size(), 2);
    const QString texto
        = test::runTool(QStringLiteral("pdftotext"), { impressora.pdfs[0], QStringLiteral("-") });
    EXPECT_TRUE(texto.contains(QStringLiteral("501"))) << texto.toStdString();
}

// Without any installed printer no paper form is registered, and the notes still print.
TEST_F(ImpressaoFormularioNativo, WithoutAPrinterThePaperFormIsSkippedAndTheRunGoesOn)
{
    impressora.nomes.clear();
    impressoraPreferida = QStringLiteral("Impressora do Depósito");
    naAbaRomaneio([&] { imprime(QStringLiteral("501")); });
    EXPECT_EQ(impressora.impressos.size(), 2);
    EXPECT_TRUE(report::chosenForm(impressoraPreferida).isEmpty());
    EXPECT_EQ(marcadas(), (std::vector<int> { 6101, 6102 }));
}

// The selection's checks come before the number is asked: 50 notes pass, 51 are refused by their
// count before their situations are looked at, a printed one among them is refused; a wrong number
// or a cancelled confirmation prints nothing and marks nothing.
TEST_F(ImpressaoFormularioNativo, RefusedSelectionsAndUnconfirmedNumbersPrintNothing)
{
    const struct {
        const char* nome;
        int quantas;
        bool umaImpressa;
        QString aviso;
    } casos[] = {
        { "fifty-one, one of them printed", 51, true,
            QStringLiteral("Atenção! Envio não permitido, selecione no máximo 50 Notas") },
        { "one printed among two", 2, true,
            QStringLiteral("Atenção! Somente é permitido imprimir Notas em Digitação!") },
        { "fifty in typing, the confirmation cancelled", 50, false, {} },
    };
    naAbaRomaneio([&] {
        for (const auto& c : casos) {
            SCOPED_TRACE(c.nome);
            notas.clear();
            for (int i = 0; i < c.quantas; ++i)
                notas.push_back({ 6101 + i, 501 + i, 7.0, QStringLiteral("VENDA") });
            if (c.umaImpressa)
                notas.front().situacao = QStringLiteral("A");
            reabreLista();
            if (c.aviso.isEmpty()) {
                imprime(QString());
            } else {
                host.expectMessage(c.aviso, ui::mrOk, ui::mtWarning);
                click(f->btnImprimeNota);
            }
            EXPECT_TRUE(host.pending().isEmpty()) << host.pending().join(u'\n').toStdString();
        }
        notas.resize(2);
        reabreLista();
        host.expectForm(QStringLiteral("TF_eDocValidaNumeroNota"), [this](ui::Form& form) {
            auto& d = dynamic_cast<TF_eDocValidaNumeroNota&>(form);
            fill(d.Edit1, QStringLiteral("502"));
            host.expectMessage(
                QStringLiteral("O Número de Documento informado (502) não corresponde com a Sequencia "
                               "correta de Numeração das Notas (501). Por favor, verifique!"),
                ui::mrOk, ui::mtError);
            click(d.SpeedButton2);
            click(d.SpeedButton1);
        });
        click(f->btnImprimeNota);
    });
    EXPECT_TRUE(impressora.impressos.isEmpty());
    EXPECT_TRUE(marcadas().empty());
    EXPECT_EQ(conta(LogEntry::Kind::Commit), 0);
}

// The run stops at the note it cannot print or mark, with its box; the notes before it stay
// printed and marked, the failed one stays in typing.
TEST_F(ImpressaoFormularioNativo, TheRunStopsAtTheNoteItCannotPrintOrMark)
{
    const struct {
        const char* nome;
        std::function<void()> prepara;
        QString mensagem;
        int impressos;
        std::vector<int> marcadas;
    } casos[] = {
        { "category without layout", [this] { notas[1].layout = 0; },
            QStringLiteral("Layout não cadastrado na Categoria EXPORTACAO! Por favor, verifique!"), 1,
            { 6101 } },
        { "a layout of the old report engine",
            [this] { layouts[8.0].second = QByteArrayLiteral("object ppReport1: TppReport"); },
            QStringLiteral("O layout \"NOTA EXPORTACAO\" da Categoria EXPORTACAO não está no formato de "
                           "relatório deste sistema e não pode ser impresso: ")
                + erroLeitura("object ppReport1: TppReport"),
            1, { 6101 } },
        { "mark refused",
            [this] { falhaMarca[6102] = QStringLiteral("ORA-00054: resource busy and acquire with NOWAIT"); },
            QStringLiteral("Problemas ao setar a situação da Nota para Impressa! \nNota 502: ORA-00054: "
                           "resource busy and acquire with NOWAIT"),
            1, { 6101, 6102 } },
    };
    naAbaRomaneio([&] {
        for (const auto& c : casos) {
            SCOPED_TRACE(c.nome);
            server.clearLog();
            impressora.impressos.clear();
            const std::vector<NotaPapel> antes = notas;
            const auto layoutsAntes = layouts;
            c.prepara();
            imprime(QStringLiteral("501"), c.mensagem);
            EXPECT_EQ(impressora.impressos.size(), c.impressos);
            EXPECT_EQ(marcadas(), c.marcadas);
            EXPECT_EQ(conta(LogEntry::Kind::Commit), 1) << "only the first note's mark is kept";
            notas = antes;
            layouts = layoutsAntes;
            falhaMarca.clear();
        }
    });
}

class CancelamentoFormularioNativo : public ImpressaoFormularioNativo {
protected:
    CancelamentoFormularioNativo()
    {
        for (NotaPapel& n : notas)
            n.situacao = QStringLiteral("A");
    }

    // Yes to the question, then the dialog: a justification and "&OK", or "&Sair" without one;
    // `depois` expects what shows after the dialog.
    void cancelaPor(ui::Button& botao, const QString& justificativa, const std::function<void()>& depois = {})
    {
        host.expectMessage(
            QStringLiteral("Deseja realmente Cancelar esta(s) Nota(s)?"), ui::mrYes, ui::mtConfirmation);
        host.expectForm(QStringLiteral("TF_eDocNFeCancelamento"), [justificativa](ui::Form& form) {
            auto& d = dynamic_cast<TF_eDocNFeCancelamento&>(form);
            if (justificativa.isEmpty()) {
                click(d.B_Sair);
                return;
            }
            fill(d.MemoJustificativaCancelamento, justificativa);
            click(d.B_OK);
        });
        if (depois)
            depois();
        click(botao);
    }

    // The cancelled notes with their bound reprint flag and justification.
    QStringList postagens() const
    {
        QStringList r;
        for (const auto& e : server.statements("PRG #2194")) {
            QString linha = QString::number(parametroDe(e, "P_ID_NOTA_FISCAL").toInt()) + u' '
                + parametroDe(e, "P_REIMPRIME_NOTA").toString() + u' '
                + parametroDe(e, "P_JUSTIFICATIVA").toString();
            r << linha;
        }
        return r;
    }

    static QVariant parametroDe(const LogEntry& e, const char* nome)
    {
        for (const auto& p : e.params)
            if (p.name.compare(QString::fromLatin1(nome), Qt::CaseInsensitive) == 0)
                return p.value;
        ADD_FAILURE() << "no parameter " << nome;
        return {};
    }
};

// "Integral" and then "Formulário" on the load tab: each printed note posted in a transaction of
// its own with the dialog's justification and the reprint flag of the button; "Formulário",
// disabled when the tab opened, is enabled again after the first run.
TEST_F(CancelamentoFormularioNativo, PrintedNotesAreCancelledWithTheDialogsValues)
{
    naAbaRomaneio([&] {
        EXPECT_FALSE(f->btnCancelaFormulario.Enabled());
        cancelaPor(f->btnCancelaIntegral, QStringLiteral("Pedido cancelado pelo cliente"));
        EXPECT_EQ(postagens(),
            (QStringList { QStringLiteral("6101 0 Pedido cancelado pelo cliente"),
                QStringLiteral("6102 0 Pedido cancelado pelo cliente") }));
        EXPECT_EQ(conta(LogEntry::Kind::StartTransaction), 2);
        EXPECT_EQ(conta(LogEntry::Kind::Commit), 2);
        EXPECT_TRUE(f->btnCancelaFormulario.Enabled());
        EXPECT_TRUE(f->btnCancelaIntegral.Enabled());
        server.clearLog();
        cancelaPor(f->btnCancelaFormulario, QStringLiteral("Formulário rasgado na impressora"));
        EXPECT_EQ(postagens(),
            (QStringList { QStringLiteral("6101 1 Formulário rasgado na impressora"),
                QStringLiteral("6102 1 Formulário rasgado na impressora") }));
        EXPECT_TRUE(f->btnCancelaFormulario.Enabled());
    });
}

// "Não" to the question and a dialog left without confirming cancel nothing; the controls stay
// enabled.
TEST_F(CancelamentoFormularioNativo, NoAndAnUnconfirmedDialogCancelNothing)
{
    naAbaRomaneio([&] {
        host.expectMessage(
            QStringLiteral("Deseja realmente Cancelar esta(s) Nota(s)?"), ui::mrNo, ui::mtConfirmation);
        click(f->btnCancelaIntegral);
        EXPECT_TRUE(f->btnCancelaIntegral.Enabled());
        cancelaPor(f->btnCancelaIntegral, QString());
        EXPECT_TRUE(f->btnCancelaIntegral.Enabled());
        EXPECT_TRUE(f->btnComprovanteImpressao.Enabled());
        EXPECT_TRUE(f->btnDocumentosImpressao.Enabled());
    });
    EXPECT_TRUE(server.statements("PRG #2194").empty());
    EXPECT_TRUE(server.statements("PRG #2195").empty());
}

// A note found unprinted when its turn comes is skipped with the warning; the next is cancelled.
TEST_F(CancelamentoFormularioNativo, ANoteNoLongerPrintedIsSkippedAndTheOthersGoOn)
{
    situacaoAoCancelar[6101] = QStringLiteral("D");
    naAbaRomaneio([&] {
        cancelaPor(f->btnCancelaIntegral, QStringLiteral("Pedido cancelado pelo cliente"), [this] {
            host.expectMessage(QStringLiteral("Atenção! Somente é permitido cancelar uma nota fiscal "
                                              "eletrônica na situação \"Impressa\"!"),
                ui::mrOk, ui::mtWarning);
        });
    });
    EXPECT_EQ(postagens(), (QStringList { QStringLiteral("6102 0 Pedido cancelado pelo cliente") }));
}

// A posting the database refuses is rolled back and stops the notes after it; the log shows the
// database's text in red after an empty red line. The error box shows for every country but 5860, where
// only the log's own warning of a red line comes up.
TEST_F(CancelamentoFormularioNativo, ARefusedPostingIsRolledBackAndStopsTheRest)
{
    const QString recusa = QStringLiteral("ORA-20010: Nota com título baixado");
    const QString caixa = QStringLiteral("Ocorreu um erro durante o cancelamento da Nota.\nVerifique a "
                                         "mensagem destacada em vermelho no campo \"\"Progresso\"\" !");
    naAbaRomaneio([&] {
        for (const int pais : { 1058, 5860 }) {
            SCOPED_TRACE(pais);
            server.clearLog();
            codigoPais = pais;
            falhaCancelamento[6101] = recusa;
            cancelaPor(f->btnCancelaIntegral, QStringLiteral("Pedido cancelado pelo cliente"), [&] {
                if (pais != 5860)
                    host.expectMessage(caixa, ui::mrOk, ui::mtError);
                else
                    host.expectMessage(QStringLiteral("Ocorreu um erro ao tentar executar o processo "
                                                      "solicitado. Segue abaixo o erro retornado.\n")
                            + recusa,
                        ui::mrOk, ui::mtWarning);
            });
            EXPECT_TRUE(host.pending().isEmpty()) << host.pending().join(u'\n').toStdString();
            EXPECT_EQ(postagens().size(), 1) << "the second note is not posted";
            EXPECT_EQ(conta(LogEntry::Kind::Rollback), 1);
            EXPECT_EQ(conta(LogEntry::Kind::Commit), 0);
            EXPECT_TRUE(f->btnCancelaIntegral.Enabled());
            const QStringList vermelhas = linhasLog(ui::clRed);
            ASSERT_FALSE(vermelhas.isEmpty());
            EXPECT_EQ(vermelhas.last(), recusa);
            // The empty red line before it shows once the log holds a line already.
            if (vermelhas.size() > 1) {
                EXPECT_EQ(vermelhas[vermelhas.size() - 2], QString());
            }
        }
    });
}

// On the NF-e tab of a printed note: "Formulário" stays disabled, "Integral" cancels it and the
// cancellation group shows 50 high without its protocol.
TEST_F(CancelamentoFormularioNativo, OnTheNFeTabFormStaysDisabledAndTheCancellationGroupShows)
{
    server.addHandler("FROM NORVA_NFE.VW_NFE2", [](db::scripted::Call&) {
        return Answer::result(
            { { "ID_NOTA_FISCAL", FieldType::Integer }, { "NUMERO_DOCUMENTO", FieldType::Integer },
                { "SITUACAO", FieldType::String }, { "SITUACAO_NOTA", FieldType::String },
                { "CHAVE_ACESSO", FieldType::String }, { "CODIGO_EMPRESA", FieldType::Float },
                { "ORIGEM", FieldType::String }, { "SEL", FieldType::Integer },
                { "IS_NFCE", FieldType::Integer } },
            Linhas { { 6101, 501, QStringLiteral("A"), QStringLiteral("Impressa"), QString(), 3.0,
                QStringLiteral("A"), 1, 0 } });
    });
    host.expectForm(QStringLiteral("TF_eDoc_Nativo"), [this](ui::Form&) {
        EXPECT_TRUE(f->Pnl_Impressao.Visible());
        EXPECT_FALSE(f->btnCancelaFormulario.Enabled());
        cancelaPor(f->btnCancelaIntegral, QStringLiteral("Pedido cancelado pelo cliente"));
        EXPECT_FALSE(f->btnCancelaFormulario.Enabled());
        EXPECT_TRUE(f->btnCancelaIntegral.Enabled());
        EXPECT_TRUE(f->GroupCancelamento.Visible());
        EXPECT_EQ(f->GroupCancelamento.Height(), 50);
        f->SetModalResult(ui::mrCancel);
    });
    f->gerenciarNFe(6101);
    EXPECT_TRUE(host.pending().isEmpty()) << host.pending().join(u'\n').toStdString();
    EXPECT_EQ(postagens(), (QStringList { QStringLiteral("6101 0 Pedido cancelado pelo cliente") }));
}

} // namespace
