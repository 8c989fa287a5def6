/*
 * Exercises printing invoices on paper forms and cancelling the printed ones, against a scripted
 * database and a recording printer. The fixture answers several statements from plain members,
 * read again at each call, so a test changes the data by changing a member; where the ticked list
 * must follow, Q_Romaneio is closed and opened again. Dialogs and message boxes are queued on host
 * before the click that raises them. Results are then read from two places: the texts kept by the
 * printer, and the server's log, where marks, commits and rollbacks are found.
 */
#include <map>

#include "edoc/dialogs/CancelamentoEdoc.h"
#include "edoc/dialogs/ValidaNumeroNota.h"
#include "edoc/server/tests/CenarioRomaneio.h"
#include "platform/report/Document.h"
#include "platform/report/Output.h"
#include "platform/report/ReportXml.h"

namespace {

using namespace test;
using db::scripted::LogEntry;
using ui::person::click;
using ui::person::fill;

// The field names must match the columns answered by the #2891 and #2892 handlers, and the two
// pipelines keep the invoice's own data apart from its items. The 180 by 180 page is the size the
// run test expects to find in the paper form.
const QString kLayout = QStringLiteral(
    "<report name=\"NOTA FORMULARIO\" pipeline=\"RBpp_NotaFiscal\">"
    "<page paper=\"custom\" width=\"180\" height=\"180\"/>"
    "<band kind=\"detail\" name=\"ppDetailBand1\" height=\"30\">"
    "<element kind=\"dataText\" name=\"ppNumero\" left=\"120\" top=\"2\" width=\"40\" height=\"5\" "
    "field=\"NUMERO_DOCUMENTO\"/>"
    "<element kind=\"dataText\" name=\"ppExtenso\" left=\"5\" top=\"10\" width=\"170\" height=\"5\" "
    "field=\"VALOR_EXTENSO_ESPANHOL\"/>"
    "</band>"
    "<band kind=\"subDetail\" name=\"ppItens\" height=\"5\" pipeline=\"RBpp_ItemNota\">"
    "<element kind=\"dataText\" name=\"ppDescricao\" left=\"5\" top=\"0\" width=\"80\" height=\"5\" "
    "field=\"DESCRICAO\" pipeline=\"RBpp_ItemNota\"/>"
    "</band>"
    "</report>");

// Gives the parser's own message for a text it refuses, so that an expected error box can be built
// from it and not copied by hand. A text that parses gives an empty string.
QString erroLeitura(const char* texto)
{
    try {
        report::reportFromXml(QString::fromLatin1(texto));
    } catch (const report::Error& e) {
        return QString::fromUtf8(e.what());
    }
    return {};
}

// Prints kept with the printer they went to and the paper form chosen for it.
class Impressora : public report::PrintHost {
public:
    // Accepts without touching the job, so the printer name recorded by print is the one the
    // tested code put there.
    bool askPrinter(report::PrintJob&, int) override { return true; }
    void print(const report::Document& document, const report::PrintJob& job) override
    {
        // Thrown before the lists grow, so a failed print leaves no entry in them.
        if (falha)
            throw report::Error("Impressora sem papel");
        impressos << report::textLines(document).join(u'\n');
        // The three lists grow together: index i in each is the same print. The form is asked for
        // by printer name at this moment because it is not part of the document.
        impressoras << job.printerName;
        formularios << report::chosenForm(job.printerName);
    }
    QStringList printerNames() const override { return { QStringLiteral("EPSON FX") }; }
    QStringList impressos;
    QStringList impressoras;
    QStringList formularios;
    bool falha = false;
};

// A company that prints its invoices on paper forms: the load tab of loads 900 and 901, its
// invoices in typing and ticked; each invoice's category names a stored layout.
class ImpressaoFormulario : public RomaneioGerenciador {
protected:
    Impressora impressora;
    // Declared after impressora, which it refers to: members are destroyed in reverse order, so
    // the registration ends while the printer still exists.
    report::ScopedPrintHost usaImpressora { impressora };
    std::map<int, double> layoutDaNota; // by invoice id; 7 otherwise
    // Stored layouts by layout id. An id that is not a key here is answered with no row.
    std::map<double, QVariant> layouts { { 7.0, kLayout.toUtf8() } };
    std::map<int, QString> falhaMarca; // by invoice id: the database's refusal

    ImpressaoFormulario()
    {
        // Set, like the handlers below, before abreRomaneio, so that whatever it reads already
        // finds them.
        utilizaNFe = 0;
        // Answers with the ticked invoices in the order of notas, not in the order of the ticks.
        // An id ticked but no longer in notas gives no row. Values are matched to columns by
        // position, so both lists must change together; invoice 6101 gets SEQUENCIAL_NOTA 7101.
        server.addHandler("PRG #2105\\*", [this](db::scripted::Call&) {
            const std::vector<int> ids = selecao();
            std::vector<std::vector<QVariant>> r;
            for (const NotaRomaneio& n : notas)
                if (std::find(ids.begin(), ids.end(), n.id) != ids.end())
                    r.push_back({ n.id, n.situacao, n.numero, QString(), QStringLiteral("1"), 1, 1.0,
                        n.id + 1000, 0, 0, 0 });
            return Answer::result(
                { { "ID_NOTA_FISCAL", FieldType::Integer }, { "SITUACAO", FieldType::String },
                    { "NUMERO_DOCUMENTO", FieldType::Integer }, { "CHAVE_ACESSO", FieldType::String },
                    { "TIPO_DOCUMENTO", FieldType::String }, { "FORMA_EMISSAO", FieldType::Integer },
                    { "CODIGO_EMPRESA", FieldType::Float }, { "SEQUENCIAL_NOTA", FieldType::Integer },
                    { "QTD_ITENS_LEITOR", FieldType::Integer }, { "ID_RECEPCAO_PRODUTO", FieldType::Integer },
                    { "SEQUENCIAL_PEDIDO_DESTINO", FieldType::Integer } },
                r);
        });
        server.addHandler("PRG #2891\\*", [this](db::scripted::Call& c) {
            const int id = c.value(QStringLiteral("ID_NOTA_FISCAL")).toInt();
            std::vector<std::vector<QVariant>> r;
            // The count test comes first because operator[] would insert a layout id of 0 for an
            // invoice that has none set. The category carries the invoice id, as in "VENDA 6102",
            // which lets an error message be tied to its invoice.
            for (const NotaRomaneio& n : notas)
                if (n.id == id)
                    r.push_back({ n.id, n.numero, layoutDaNota.count(id) ? layoutDaNota[id] : 7.0,
                        QStringLiteral("VENDA %1").arg(n.id),
                        QStringLiteral("GUARANIES UN MILLON %1").arg(n.numero) });
            return Answer::result(
                { { "ID_NOTA_FISCAL", FieldType::Integer }, { "NUMERO_DOCUMENTO", FieldType::Integer },
                    { "ID_LAYOUT_NOTA_FISCAL", FieldType::Float }, { "DESC_CATEGORIA", FieldType::String },
                    { "VALOR_EXTENSO_ESPANHOL", FieldType::String } },
                r);
        });
        // Both item texts end in the invoice id, so a page that took the items of another invoice
        // can be told from its text.
        server.addHandler("PRG #2892\\*", [](db::scripted::Call& c) {
            const int id = c.value(QStringLiteral("ID_NOTA_FISCAL")).toInt();
            return Answer::result({ { "DESCRICAO", FieldType::String }, { "BASE_IVA_10", FieldType::Float } },
                std::vector<std::vector<QVariant>> {
                    { QStringLiteral("Carne item A da nota %1").arg(id), 100.0 },
                    { QStringLiteral("Carne item B da nota %1").arg(id), 50.0 } });
        });
        // The id is a floating key compared exactly, which holds for the whole numbers used here:
        // 7 is found, 8 only once a test stores it, and 0 gives an empty result.
        server.addHandler("PRG #2893\\*", [this](db::scripted::Call& c) {
            const double id = c.value(QStringLiteral("ID_LAYOUT_NOTA_FISCAL")).toDouble();
            std::vector<std::vector<QVariant>> r;
            if (layouts.count(id))
                r.push_back({ id, QStringLiteral("NOTA FORMULARIO"), layouts[id] });
            return Answer::result({ { "ID_LAYOUT_NOTA_FISCAL", FieldType::Float }, { "DESCRICAO" },
                                      { "LAYOUT", FieldType::Blob } },
                r);
        });
        // A refusal is the answer to a statement that was sent, so marcadas lists the invoice
        // either way. Nothing in notas changes: an invoice marked here is still in typing for the
        // next run.
        server.addHandler("PRG #2894\\*", [this](db::scripted::Call& c) {
            const int id = c.value(QStringLiteral("ID_NOTA_FISCAL")).toInt();
            if (falhaMarca.count(id))
                return Answer::failure(falhaMarca[id]);
            return Answer::affected(1);
        });
        abreRomaneio();
        f->Pnl_Impressao.SetVisible(true);
    }

    // Each comparison adds 0 or 1. The count covers the log since the last clearLog, so a test
    // that loops over cases must clear it for each one.
    int conta(LogEntry::Kind tipo) const
    {
        int n = 0;
        for (const LogEntry& e : server.log())
            n += e.kind == tipo;
        return n;
    }

    // Ids of the marks sent, in order, including those refused or rolled back. That a mark was
    // kept is shown only by the commits counted with conta.
    std::vector<int> marcadas() const
    {
        std::vector<int> ids;
        for (const auto& e : server.statements("PRG #2894"))
            ids.push_back(e.params.at(0).value.toInt());
        return ids;
    }

    // "Imprime" with the first form's number typed in the confirmation, and the error box that follows.
    void imprimeDigitando(const QString& numero, const QString& erro = {})
    {
        // Queued before the click because the confirmation opens and closes within it. The number
        // is captured by value, since the handler runs later, from inside the click.
        host.expectForm(QStringLiteral("TF_eDocValidaNumeroNota"), [numero](ui::Form& form) {
            auto& d = dynamic_cast<TF_eDocValidaNumeroNota&>(form);
            fill(d.Edit1, numero);
            click(d.SpeedButton2);
        });
        if (!erro.isEmpty())
            host.expectMessage(erro, ui::mrOk, ui::mtError);
        click(f->btnImprimeNota);
        // An empty queue proves that the confirmation, and the error box if one was given, really
        // appeared.
        EXPECT_TRUE(host.pending().isEmpty()) << host.pending().join(u'\n').toStdString();
    }
};

// The selection's checks: at most 50 invoices, all in typing, one at least.
TEST_F(ImpressaoFormulario, SelectionOfFiftyInTypingPassesAndTheOthersAreRefused)
{
    // An empty mensagem means the selection must pass. A filled outraSituacao replaces the status
    // of the last invoice, so in the third case one of the two is no longer in typing.
    const struct {
        const char* nome;
        int quantas;
        QString outraSituacao;
        QString mensagem;
    } casos[] = {
        { "fifty in typing", 50, {}, {} },
        { "fifty-one", 51, {}, QStringLiteral("Atenção! Envio não permitido, selecione no máximo 50 Notas") },
        { "one printed among them", 2, QStringLiteral("A"),
            QStringLiteral("Atenção! Somente é permitido imprimir Notas em Digitação!") },
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        notas.clear();
        // Fifty invoices run from id 6101, number 501, to id 6150, number 550; the fifty-first is
        // the first beyond the limit.
        for (int i = 0; i < c.quantas; ++i)
            notas.push_back({ 6101 + i, 501 + i, 900, 7001 + i });
        if (!c.outraSituacao.isEmpty())
            notas.back().situacao = c.outraSituacao;
        // The list was read when the fixture opened it, so it has to be read again to show the new
        // invoices.
        f->Q_Romaneio.Close();
        f->Q_Romaneio.Open();
        if (!c.outraSituacao.isEmpty())
            f->marcarRomaneio(1); // the printed one is not ticked by the list
        // The check is called directly and not through the button, so the selection step is run by
        // hand before it.
        f->selecionarNFe();
        if (!c.mensagem.isEmpty())
            host.expectMessage(c.mensagem, ui::mrOk, ui::mtWarning);
        // Result and message must agree: true without a message, false with one.
        EXPECT_EQ(f->impressaoFormulario->validaSelecaoImpressaoNota(), c.mensagem.isEmpty());
        EXPECT_TRUE(host.pending().isEmpty()) << host.pending().join(u'\n').toStdString();
    }
    // With no invoice on the load nothing can be ticked, which gives the lower limit of one.
    notas.clear();
    f->Q_Romaneio.Close();
    f->Q_Romaneio.Open();
    f->selecionarNFe();
    host.expectMessage(
        QStringLiteral("Atenção! Selecione uma nota para prosseguir! "), ui::mrOk, ui::mtWarning);
    EXPECT_FALSE(f->impressaoFormulario->validaSelecaoImpressaoNota());
}

// The run: the paper form chosen for the user's printer, the first form's number confirmed, then
// each invoice through its category's layout with its own items, marked printed in one transaction
// with its print.
TEST_F(ImpressaoFormulario, EachInvoicePrintsThroughItsLayoutAndIsMarkedWithItsPrint)
{
    // The form is already open, so the preference is loaded again after it is changed.
    preferencia = { 1, QStringLiteral("EPSON FX") };
    f->carregarPreferenciasUsuario();
    // Leaves 6101 and 6102. The list is not reopened: the #2105 handler builds its rows from
    // notas, so the removed invoice drops out of the run even if its row was ticked.
    notas.pop_back();
    imprimeDigitando(QStringLiteral("501"));
    ASSERT_EQ(impressora.impressos.size(), 2);
    // The quotes matter: they match a text that is exactly 501, while the amount in words also
    // ends in 501 and would satisfy a plain search.
    EXPECT_TRUE(impressora.impressos[0].contains(QStringLiteral("\"501\"")));
    EXPECT_TRUE(impressora.impressos[0].contains(QStringLiteral("GUARANIES UN MILLON 501")));
    EXPECT_TRUE(impressora.impressos[0].contains(QStringLiteral("Carne item B da nota 6101")));
    EXPECT_FALSE(impressora.impressos[0].contains(QStringLiteral("nota 6102")));
    EXPECT_TRUE(impressora.impressos[1].contains(QStringLiteral("Carne item A da nota 6102")));
    EXPECT_EQ(
        impressora.impressoras, (QStringList { QStringLiteral("EPSON FX"), QStringLiteral("EPSON FX") }));
    // The layout's custom page becomes a form named "Custom" with the width and height of its page
    // element.
    EXPECT_EQ(impressora.formularios.first(), QStringLiteral("Custom"));
    EXPECT_EQ(report::customForm(QStringLiteral("Custom")), QSizeF(180, 180));
    EXPECT_EQ(marcadas(), (std::vector<int> { 6101, 6102 }));
    // One commit per invoice and not one for the run, so a later failure cannot undo an earlier
    // print's mark.
    EXPECT_EQ(conta(LogEntry::Kind::Commit), 2);
}

// A number other than the first invoice's is refused by the confirmation; giving up prints nothing.
TEST_F(ImpressaoFormulario, AWrongNumberPrintsNothing)
{
    // Not done with imprimeDigitando because the dialog stays open after the refusal and needs a
    // second click. The error box is queued inside the handler, just before the click that raises
    // it, and SpeedButton1 then gives up.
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
    EXPECT_TRUE(host.pending().isEmpty()) << host.pending().join(u'\n').toStdString();
    EXPECT_TRUE(impressora.impressos.isEmpty());
    EXPECT_TRUE(marcadas().empty());
}

// The run stops at the invoice it cannot print, with its message; those before stay printed. A
// failed mark and a failed print leave the invoice in typing and name it.
TEST_F(ImpressaoFormulario, TheRunStopsAtTheInvoiceItCannotPrintOrMark)
{
    // The two layout cases fail before the mark, so only 6101 was sent. In the refused case 6102
    // was sent too but not printed, which shows that the mark goes before the print.
    const struct {
        const char* nome;
        std::function<void()> prepara;
        QString mensagem;
        int impressos;
        std::vector<int> marcadas;
    } casos[] = {
        { "category without layout", [this] { layoutDaNota[6102] = 0; },
            QStringLiteral("Layout não cadastrado na Categoria VENDA 6102! Por favor, verifique!"), 1,
            { 6101 } },
        { "layout of the old engine",
            [this] {
                // Stored text that is not a report in XML. The entry for layout 8 outlives the
                // case, but no invoice points to it once layoutDaNota is cleared.
                layoutDaNota[6102] = 8;
                layouts[8.0] = QByteArray("TppReport object ppReport1");
            },
            QStringLiteral(
                "O layout \"NOTA FORMULARIO\" da Categoria VENDA 6102 não está no formato de relatório "
                "deste sistema e não pode ser impresso: ")
                + erroLeitura("TppReport object ppReport1"),
            1, { 6101 } },
        { "mark refused",
            [this] {
                falhaMarca[6102]
                    = QStringLiteral("ORA-00054: resource busy and acquire with NOWAIT specified");
            },
            QStringLiteral(
                "Problemas ao setar a situação da Nota para Impressa! \nNota 502: ORA-00054: resource "
                "busy and acquire with NOWAIT specified"),
            1, { 6101, 6102 } },
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        // Log and prints start empty in each case; otherwise the counts of the previous one would
        // be added.
        server.clearLog();
        impressora.impressos.clear();
        c.prepara();
        imprimeDigitando(QStringLiteral("501"), c.mensagem);
        EXPECT_EQ(impressora.impressos.size(), c.impressos);
        EXPECT_EQ(marcadas(), c.marcadas);
        EXPECT_EQ(conta(LogEntry::Kind::Commit), 1) << "only the first invoice's mark is kept";
        // Back to layout 7 and accepted marks. The invoices need no reset, as the mark's handler
        // leaves notas as it was.
        layoutDaNota.clear();
        falhaMarca.clear();
    }
}

// A printer that fails leaves the invoice in typing: its mark is rolled back.
TEST_F(ImpressaoFormulario, APrintThatFailsRollsTheMarkBack)
{
    impressora.falha = true;
    imprimeDigitando(QStringLiteral("501"),
        QStringLiteral("A Nota 501 não foi impressa e continua em Digitação: Impressora sem papel"));
    // The mark of 6101 was sent, then undone when the print threw, and the run went no further:
    // 6102 was not sent.
    EXPECT_EQ(marcadas(), (std::vector<int> { 6101 }));
    EXPECT_EQ(conta(LogEntry::Kind::Commit), 0);
    EXPECT_EQ(conta(LogEntry::Kind::Rollback), 1);
}

// "Formulário" only on the load tab; "Integral" and the extras follow the run.
TEST_F(ImpressaoFormulario, FormCancellationOnlyOnTheLoadTab)
{
    // On the load tab the first flag governs the cancel buttons and the second the extras: (true,
    // false) enables "Formulário", (false, true) turns both cancel buttons off and the extras on.
    f->habilitaControlesImpressao(true, false);
    EXPECT_TRUE(f->btnCancelaFormulario.Enabled());
    f->habilitaControlesImpressao(false, true);
    EXPECT_FALSE(f->btnCancelaFormulario.Enabled());
    EXPECT_FALSE(f->btnCancelaIntegral.Enabled());
    EXPECT_TRUE(f->btnDocumentosImpressao.Enabled());
    EXPECT_TRUE(f->btnComprovanteImpressao.Enabled());
    // The same (true, false) call on the other tab now gives the opposite for "Formulário", so the
    // active page is part of the decision.
    f->TabSheetNFe.SetTabVisible(true);
    f->PageControl1.SetActivePage(&f->TabSheetNFe);
    f->habilitaControlesImpressao(true, false);
    EXPECT_FALSE(f->btnCancelaFormulario.Enabled());
    EXPECT_TRUE(f->btnCancelaIntegral.Enabled());
}

// Cancelling printed invoices: "Formulário" asks the database to print the form again, "Integral"
// does not; each invoice's posting is committed on its own.
TEST_F(ImpressaoFormulario, PrintedInvoicesAreCancelledWholeOrForAReprint)
{
    server.addResult("PRG #2117", { { "QTD", FieldType::Integer } }, { { 0 } });
    server.addResult("EXIGE_RECEPCAO_CANCELAMENTO, REALIZA_RECEPCAO_AUTO",
        { { "EXIGE_RECEPCAO_CANCELAMENTO", FieldType::Float },
            { "REALIZA_RECEPCAO_AUTO", FieldType::Float } },
        { { 0.0, 0.0 } });
    // Status "A" lets the cancellation go on; the next test answers the same query with "D" and
    // gets the warning.
    server.addResult("PRG #2195\\*",
        { { "SITUACAO", FieldType::String }, { "DATA_CANCELAMENTO_NFE", FieldType::DateTime } },
        { { QStringLiteral("A"), QDateTime(QDate(2024, 5, 21), QTime(9, 0)) } });
    server.addAffected("PRG #2194\\*", 1);
    for (NotaRomaneio& n : notas)
        n.situacao = QStringLiteral("A");
    f->Q_Romaneio.Close();
    f->Q_Romaneio.Open();
    // Printed invoices are not ticked when the list opens, so they are ticked by hand.
    f->marcarRomaneio(1);
    // Each button is paired with the P_REIMPRIME_NOTA value its postings must carry. The second
    // pass can cancel the same three invoices because the scripted answers leave them printed.
    for (const auto& [botao, reimprime] :
        { std::pair { &f->btnCancelaFormulario, 1 }, std::pair { &f->btnCancelaIntegral, 0 } }) {
        SCOPED_TRACE(reimprime);
        server.clearLog();
        // Enabled by hand, since no run has gone through habilitaControlesImpressao here.
        botao->SetEnabled(true);
        host.expectMessage(
            QStringLiteral("Deseja realmente Cancelar esta(s) Nota(s)?"), ui::mrYes, ui::mtConfirmation);
        host.expectForm(QStringLiteral("TF_eDocCancelamento"), [](ui::Form& form) {
            auto& d = dynamic_cast<TF_eDocCancelamento&>(form);
            fill(d.MemoJustificativaCancelamento, QStringLiteral("Formulário danificado na impressora"));
            click(d.B_OK);
        });
        click(*botao);
        EXPECT_TRUE(host.pending().isEmpty()) << host.pending().join(u'\n').toStdString();
        const auto postagens = server.statements("PRG #2194");
        ASSERT_EQ(postagens.size(), 3u);
        for (const auto& p : postagens)
            EXPECT_NE(p.line().indexOf(QStringLiteral("P_REIMPRIME_NOTA=Integer %1").arg(reimprime)), -1)
                << p.line().toStdString();
        // Three postings and three commits: an invoice that failed would not undo the others.
        EXPECT_EQ(conta(LogEntry::Kind::Commit), 3);
        EXPECT_TRUE(f->btnCancelaFormulario.Enabled()) << "the load tab keeps it";
    }
}

// An invoice still in typing is not cancelled: the warning, and nothing is posted.
TEST_F(ImpressaoFormulario, CancellingAnInvoiceInTypingShowsTheImpressaWarning)
{
    server.addResult("PRG #2195\\*",
        { { "SITUACAO", FieldType::String }, { "DATA_CANCELAMENTO_NFE", FieldType::DateTime } },
        { { QStringLiteral("D"), QDateTime(QDate(2024, 5, 21), QTime(9, 0)) } });
    // Set by hand because cancelarNotaImpressa is called directly, without the button and the
    // dialog that come before it in the previous test.
    f->cancelamento.cancelamento_nota = true;
    host.expectMessage(
        QStringLiteral("Atenção! Somente é permitido cancelar uma nota fiscal eletrônica na situação "
                       "\"Impressa\"!"),
        ui::mrOk, ui::mtWarning);
    f->impressaoFormulario->cancelarNotaImpressa(6101);
    EXPECT_TRUE(host.pending().isEmpty());
    EXPECT_TRUE(server.statements("PRG #2194").empty());
}

} // namespace
