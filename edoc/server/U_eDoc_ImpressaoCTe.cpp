// "Imprime" and "Preview" of the CT-e: the manager prints or renders the authorised and cancelled
// CT-e (and those of emission mode 5 in the preview); the others are shown in the conference DACTE
// of the preview window, the paper ones in their receipt report, each CT-e with its vehicles.

#include <QApplication>

#include "edoc/server/U_eDoc.h"
#include "edoc/server/U_eDoc_ImpressaoComum.h"
#include "edoc/support/GerenciadorEdoc.h"
#include "frame/U_NORVA.h"
#include "framework/U_Preview.h"
#include "platform/core/Abort.h"
#include "platform/core/ScopeExit.h"
#include "platform/db/Field.h"
#include "platform/report/DatasetPipeline.h"
#include "platform/sys/Shell.h"
#include "platform/ui/Dialogs.h"

namespace {

// Prints CT-e through the manager, or previews them as one merged PDF followed by up to two
// reports built here. The preview loop sorts the selection: documents it can render go through the
// PdfPreview callbacks, and the ids of the others are stored under key 5 or key 25.
// Q_DacteConferencia then reads back one of those keys, chosen by its MANUAL parameter.
// montaImpressaoCTe must have run before any preview, because it supplies that query's text and
// creates both reports.
constexpr int kChaveConferencia = 5;
// Both key numbers are also written out in the DECODE of Q_DacteConferencia in montaImpressaoCTe;
// a change here has to be made there too.
constexpr int kChaveManual = 25;

// One block per CT-e under its column captions, its vehicles below it.
std::unique_ptr<report::Report> relatorioDacte(const QString& nome, const QString& titulo)
{
    auto relatorio = std::make_unique<report::Report>(nome);
    report::Report& r = *relatorio;
    // This name, and the one given to the vehicle band below, must match the pipelines that
    // previewCTe registers, since the bands find their data by name.
    r.pipelineName = QStringLiteral("ppDacteConferencia");
    r.printIfEmpty = false;
    auto& cabecalho = r.addBand(report::BandKind::Title, QStringLiteral("ppTitleBand4"), 12);
    auto& t = cabecalho.add(report::ElementKind::Label, QStringLiteral("ppLabelTitulo"), 0, 2, 190, 8);
    t.caption = titulo;
    t.alignment = report::Alignment::Center;
    t.font.size = 14;
    t.font.bold = true;
    auto& colunas = r.addBand(report::BandKind::ColumnHeader, QStringLiteral("ppHeaderBand4"), 6);
    auto& detalhe = r.addBand(report::BandKind::Detail, QStringLiteral("ppDetailBand4"), 6);
    // Each column starts one unit after the previous one ends: 0 + 16 leads to 17, 17 + 10 to 28,
    // and the last ends at 162 + 28 = 190, the width of the title. Widening one column means
    // moving those after it.
    const struct {
        const char* campo;
        const char* legenda;
        double esquerda;
        double largura;
    } campos[] = {
        { "NUMERO_DOCUMENTO", "Número", 0, 16 },
        { "SERIE", "Série", 17, 10 },
        { "CHAVE_ACESSO", "Chave de Acesso", 28, 82 },
        { "DESTINATARIO_RAZAO_SOCIAL", "Destinatário", 111, 50 },
        { "VALOR_PRESTACAO_SERVICO_TOTAL", "Valor Total", 162, 28 },
    };
    // Each entry makes a caption and a data element with the same left edge and width, so the two
    // stay lined up. Captions are read as UTF-8 because they hold accents; field names are plain
    // ASCII.
    for (const auto& c : campos) {
        const QString campo = QString::fromLatin1(c.campo);
        auto& l = colunas.add(
            report::ElementKind::Label, QStringLiteral("ppLbl") + campo, c.esquerda, 0, c.largura, 5);
        l.caption = QString::fromUtf8(c.legenda);
        l.font.bold = true;
        auto& e = detalhe.add(
            report::ElementKind::DataText, QStringLiteral("ppDB") + campo, c.esquerda, 0, c.largura, 5);
        e.field = campo;
        e.font.size = 8;
        // The amount and its caption are both right-aligned, so the decimals line up under the
        // heading.
        if (campo == u"VALOR_PRESTACAO_SERVICO_TOTAL") {
            e.displayFormat = QStringLiteral("#,0.00");
            e.alignment = l.alignment = report::Alignment::Right;
        }
    }
    auto& veiculos = r.addBand(report::BandKind::SubDetail, QStringLiteral("ppSubDetailVeiculos"), 5);
    veiculos.pipelineName = QStringLiteral("ppDacteTransportador");
    const struct {
        const char* campo;
        double esquerda;
        double largura;
    } veiculo[] = {
        { "TIPO_VEICULO", 6, 20 },
        { "TIPO_RODADO_DESCRICAO", 27, 35 },
        { "PLACA_VEICULO", 63, 22 },
        { "UF", 86, 8 },
        { "RNTRC_PROPRIETARIO", 95, 30 },
    };
    for (const auto& c : veiculo) {
        auto& e = veiculos.add(report::ElementKind::DataText,
            QStringLiteral("ppDBVeiculo") + QString::fromLatin1(c.campo), c.esquerda, 0, c.largura, 5);
        e.field = QString::fromLatin1(c.campo);
        // The report's own pipeline is the CT-e one, so each vehicle element has to name the
        // vehicle pipeline for itself.
        e.pipelineName = veiculos.pipelineName;
        e.font.size = 7;
    }
    return relatorio;
}

} // namespace

// Only prepares the query and the reports; nothing is opened here. previewCTe sets MANUAL and
// opens the query, where 1 selects the ids under key 25 and any other value those under key 5.
void TF_eDoc::montaImpressaoCTe()
{
    Q_DacteConferencia.SetName(QStringLiteral("Q_DacteConferencia"));
    Q_DacteConferencia.SQL().Assign({
        QStringLiteral("SELECT /*PRG #2605*/ C.ID_CTE, C.NUMERO_DOCUMENTO, C.SERIE, C.CHAVE_ACESSO,"),
        QStringLiteral("       C.DESTINATARIO_RAZAO_SOCIAL, C.DATA_EMISSAO, C.VALOR_PRESTACAO_SERVICO_TOTAL, "
                       "C.SITUACAO,"),
        QStringLiteral(
            "       SUBSTR(NORVA_FIS.PKG_CTE.DESCRICAO_SITUACAO(C.SITUACAO), 1, 100) SITUACAO_NOTA"),
        QStringLiteral("  FROM NORVA_FIS.CTE C"),
        QStringLiteral(" WHERE C.ID_CTE IN (SELECT CI.NUMERO FROM NORVA.CLAUSULA_IN CI"),
        QStringLiteral("                     WHERE CI.CHAVE = DECODE(:MANUAL, 1, 25, 5))"),
        QStringLiteral(" ORDER BY C.NUMERO_DOCUMENTO"),
    });
    Q_DacteConferencia.ParamByName(QStringLiteral("MANUAL"))->SetAsInteger(0);
    m_dacteConferencia
        = relatorioDacte(QStringLiteral("DacteConferencia"), QStringLiteral("DACTE para Conferência"));
    m_rct = relatorioDacte(
        QStringLiteral("ppRCT"), QStringLiteral("Conhecimento de Transporte (emissão manual)"));
    // Both reports come from relatorioDacte and so have the same band, which gets the same
    // handler. The band is looked up by name and used at once, so renaming it there without
    // changing it here would break this step.
    for (report::Report* r : { m_dacteConferencia.get(), m_rct.get() })
        r->band(QStringLiteral("ppDetailBand4"))->beforePrint
            = [this](report::Band&) { ppDetailBand4BeforePrint(this); };
}

// Unlike the note loop of imprimeFacade, there is no handler per document: the first rejected CT-e
// throws, the ones after it are not sent, and the closing message is skipped.
void TF_eDoc::imprimeCTe()
{
    const core::ScopeExit reabilita([this] { habilitarBotoes(true, false); });
    habilitarBotoes(false, false);
    db::Query& selecao = *selecionarCTe();
    if (selecao.IsEmpty()) {
        ui::MessageDlg(
            QStringLiteral("Nenhum Documento Selecionado para ser Impresso!"), ui::mtWarning, ui::mbOK);
        throw ui::Abort();
    }
    QStringList naoImpressos;
    bool impresso = false;
    for (selecao.First(); !selecao.Eof(); selecao.Next()) {
        const QString s = selecao.FieldByName(QStringLiteral("SITUACAO"))->AsString();
        // A CT-e that is neither "A" nor "C" is refused only with emission form 1. "D" with form 7
        // is sent to the manager here, whereas previewCTe sends the same document to a report
        // because it lets only form 5 through.
        if (s != u"A" && s != u"C"
            && selecao.FieldByName(QStringLiteral("FORMA_EMISSAO"))->AsInteger() == 1) {
            naoImpressos << selecao.FieldByName(QStringLiteral("NUMERO_DOCUMENTO"))->AsString();
            continue;
        }
        // The printer parameter is left empty: the choice made in the form's printer list is not
        // used for CT-e.
        validaException(manager.consulta(QStringLiteral("/ManagerAPIWeb/cte/imprime"),
            QStringLiteral("ChaveNota=")
                + chaveRequisicao(selecao.FieldByName(QStringLiteral("CHAVE_ACESSO"))->AsString().trimmed())
                + QStringLiteral("&Url=2&Impressora=&ModoImpressao=impressora&quantidade=1")));
        impresso = true;
    }
    impressao_edoc::avisaResultado(naoImpressos, {}, impresso);
}

void TF_eDoc::previewCTe()
{
    // Hands the shared preview this form's way of making a PDF, the start of its failure line and
    // its way of wording an error. The callback reads the key from the selection's current row, so
    // the cursor must stay on the document while it runs.
    impressao_edoc::previewCTe(*this,
        { [this](db::Query& selecao, const QString& arquivo) {
             buscarPdfDocumento(QStringLiteral("/ManagerAPIWeb/cte/imprime"),
                 QStringLiteral("ChaveNota=")
                     + chaveRequisicao(
                         selecao.FieldByName(QStringLiteral("CHAVE_ACESSO"))->AsString().trimmed())
                     + QStringLiteral("&url=1"),
                 arquivo);
         },
            QStringLiteral("Falha no download da CT-e "), &TConexaoManager::textoErro });
}

void impressao_edoc::previewCTe(TF_eDoc& f, const PdfPreview& pdf)
{
    // Both keys are emptied first; ids left by an earlier preview would otherwise appear in this
    // one's reports.
    LimpaClausulaIn(kChaveConferencia);
    LimpaClausulaIn(kChaveManual);
    bool conferencia = false;
    bool manuais = false;
    {
        // The inner block ends before the reports are shown, so the buttons are enabled again by
        // then, and each report disables them for its own time.
        const core::ScopeExit reabilita([&f] { f.habilitarBotoes(true, false); });
        f.habilitarBotoes(false, false);
        try {
            db::Query& selecao = *f.selecionarCTe();
            if (selecao.IsEmpty()) {
                ui::MessageDlg(QStringLiteral("Nenhum Documento Selecionado para ser Impresso!"),
                    ui::mtWarning, ui::mbOK);
                throw ui::Abort();
            }
            const QString temp = f.GetNomeDiretorioTemp();
            QStringList dactes;
            for (selecao.First(); !selecao.Eof(); selecao.Next()) {
                const QString s = selecao.FieldByName(QStringLiteral("SITUACAO"))->AsString();
                const int forma = selecao.FieldByName(QStringLiteral("FORMA_EMISSAO"))->AsInteger();
                if (s != u"A" && s != u"C" && forma != 5) {
                    const bool manual
                        = selecao.FieldByName(QStringLiteral("DOCUMENTO_MANUAL"))->AsInteger() != 0;
                    // The id is stored under the key that matches the report, and the flag set
                    // next decides whether that report is opened at all. With an empty selection
                    // both flags stay false and no report follows.
                    InsereClausulaIn(manual ? kChaveManual : kChaveConferencia,
                        selecao.FieldByName(QStringLiteral("ID_CTE"))->Value());
                    (manual ? manuais : conferencia) = true;
                    continue;
                }
                const QString chave
                    = selecao.FieldByName(QStringLiteral("CHAVE_ACESSO"))->AsString().trimmed();
                const QString numero = selecao.FieldByName(QStringLiteral("NUMERO_DOCUMENTO"))->AsString();
                // A CT-e whose PDF was not made is named in red and left out of the merge.
                try {
                    const QString arquivo = CaminhoArquivoChave(temp, chave, QStringLiteral(".pdf"));
                    pdf.gerar(selecao, arquivo);
                    // Added only once the callback has returned, so the merge receives no file
                    // that failed to be made.
                    dactes << arquivo;
                } catch (const ui::Abort&) {
                    // An abort stops the loop instead of becoming a red line for one document.
                    throw;
                } catch (const std::exception& e) {
                    f.exibirLog(
                        pdf.falha + numero + QStringLiteral(": ") + pdf.textoErro(e).trimmed(), ui::clRed);
                }
                // Lets the window repaint and show new log lines between documents; the buttons
                // are disabled meanwhile.
                QApplication::processEvents();
            }
            if (!dactes.isEmpty())
                sys::openFile(f.juntarPdfs(dactes, QStringLiteral("Dactes")));
        } catch (const std::exception&) {
            // Making the PDFs ends here; the conference part still runs.
        }
    }
    const auto mostra = [&f](int manual, report::Report& relatorio) {
        // The query is closed before the parameter changes, so that opening it reads the other
        // key. An empty result returns before the buttons are touched or a window is created.
        f.Q_DacteConferencia.Close();
        f.Q_DacteConferencia.ParamByName(QStringLiteral("MANUAL"))->SetAsInteger(manual);
        f.Q_DacteConferencia.Open();
        if (f.Q_DacteConferencia.IsEmpty())
            return;
        report::PipelineRegistry pipelines;
        pipelines.add(std::make_unique<report::DatasetPipeline>(
            QStringLiteral("ppDacteConferencia"), f.Q_DacteConferencia));
        pipelines.add(std::make_unique<report::DatasetPipeline>(
            QStringLiteral("ppDacteTransportador"), f.Q_DacteTransportador));
        f.relatorios->pipelinesDacte(pipelines);
        // Set back for each report, as both can be shown one after the other in the same call.
        f.relatorios->paginaDacte = 0;
        const core::ScopeExit reabilita([&f] { f.habilitarBotoes(true, false); });
        f.habilitarBotoes(false, false);
        TF_Preview preview(&f);
        preview.Execute(relatorio, pipelines);
    };
    if (conferencia)
        mostra(0, *f.m_dacteConferencia);
    if (manuais)
        mostra(1, *f.m_rct);
}
