// "Preview" of the manager form: the authorised and contingency notes as the manager renders them
// (their PDFs downloaded, merged and opened), the others in the conference DANFE of the preview
// window. The conference report is also what "Imprime" sends straight to the printer for a
// cancelled note printed with its stamp.

#include <QApplication>

#include "edoc/server/U_eDoc.h"
#include "edoc/server/U_eDoc_ImpressaoComum.h"
#include "edoc/support/GerenciadorEdoc.h"
#include "frame/U_NORVA.h"
#include "framework/U_Preview.h"
#include "platform/core/Abort.h"
#include "platform/core/ScopeExit.h"
#include "platform/db/Field.h"
#include "platform/net/Encoding.h"
#include "platform/report/DatasetPipeline.h"
#include "platform/report/Output.h"
#include "platform/sys/Shell.h"
#include "platform/ui/Dialogs.h"

namespace {

// The notes under key 5, as the conference reports read them.
void montaConsultaConferencia(db::Query& q, const QString& nome, const char* marca)
{
    // Both conference queries are built here and differ in name and PRG marker alone. They list
    // whatever ids are in CLAUSULA_IN under key 5, so the callers clear and fill that key before
    // opening them.
    q.SetName(nome);
    q.SQL().Assign({
        QStringLiteral(
            "SELECT /*PRG #%1*/ NF.ID_NOTA_FISCAL, NF.NUMERO_DOCUMENTO, NF.SERIE, NF.CHAVE_ACESSO,")
            .arg(QString::fromLatin1(marca)),
        QStringLiteral("       NF.NOME_DEST, NF.DATA_EMISSAO, NF.VALOR_TOTAL, NF.SITUACAO,"),
        QStringLiteral("       SUBSTR(NORVA_NFE.DESCRICAO_SITUACAO(NF.SITUACAO), 1, 100) SITUACAO_NOTA"),
        QStringLiteral("  FROM NORVA_NFE.NOTA_FISCAL NF"),
        QStringLiteral(
            " WHERE NF.ID_NOTA_FISCAL IN (SELECT C.NUMERO FROM NORVA.CLAUSULA_IN C WHERE C.CHAVE = :CHAVE)"),
        QStringLiteral(" ORDER BY NF.NUMERO_DOCUMENTO"),
    });
    // The 5 has to stay equal to the key the preview methods pass to LimpaClausulaIn and
    // InsereClausulaIn. With different numbers the query would list other ids or none.
    q.ParamByName(QStringLiteral("CHAVE"))->SetAsInteger(5);
    // The display format is put on the field after each open, when the fields of the result can be
    // looked up. FindField is tested, so a result without VALOR_TOTAL is simply left unformatted.
    q.AfterOpen = [](db::Dataset& d) {
        if (db::Field* f = d.FindField(QStringLiteral("VALOR_TOTAL")))
            f->SetDisplayFormat(QStringLiteral("#,0.00"));
    };
}

// One line per note under its column captions; the NF-e report has three title labels above.
std::unique_ptr<report::Report> relatorioConferencia(const QString& pipeline, bool titulos)
{
    auto relatorio = std::make_unique<report::Report>();
    report::Report& r = *relatorio;
    r.pipelineName = pipeline;
    r.printIfEmpty = false;
    // The band height follows from the labels below. Three labels of height 8 at tops 2, 10 and 18
    // end at 26 and fit in 30; the single NFS-e label ends at 10 and fits in 12.
    auto& titulo = r.addBand(report::BandKind::Title, QStringLiteral("ppTitleBand1"), titulos ? 30 : 12);
    const struct {
        const char* nome;
        double topo;
    } rotulos[] = { { "ppLabelDocumento", 2 }, { "ppLabelPara", 10 }, { "ppLabelConferencia", 18 } };
    // The three labels get no caption here. executarRelatorioConferencia looks them up by these
    // names and writes the captions before each run, so renaming one means changing it there too.
    if (titulos)
        for (const auto& l : rotulos) {
            auto& e = titulo.add(report::ElementKind::Label, QString::fromLatin1(l.nome), 0, l.topo, 190, 8);
            e.alignment = report::Alignment::Center;
            e.font.size = 16;
            e.font.bold = true;
        }
    else {
        auto& e = titulo.add(report::ElementKind::Label, QStringLiteral("ppLabelTitulo"), 0, 2, 190, 8);
        e.caption = QStringLiteral("NFS-e para Conferência");
        e.alignment = report::Alignment::Center;
        e.font.size = 14;
        e.font.bold = true;
    }
    auto& cabecalho = r.addBand(report::BandKind::ColumnHeader, QStringLiteral("ppHeaderBand1"), 6);
    auto& detalhe = r.addBand(report::BandKind::Detail, QStringLiteral("ppDetailBand1"), 6);
    // Each column starts one unit after the previous one ends: Número covers 0 to 18 and Série
    // starts at 19. The last one ends at 162 + 28 = 190, the width of the title labels, so
    // widening one column means moving those after it.
    const struct {
        const char* campo;
        const char* legenda;
        double esquerda;
        double largura;
    } colunas[] = {
        { "NUMERO_DOCUMENTO", "Número", 0, 18 },
        { "SERIE", "Série", 19, 10 },
        { "CHAVE_ACESSO", "Chave de Acesso", 30, 82 },
        { "NOME_DEST", "Destinatário", 113, 48 },
        { "VALOR_TOTAL", "Valor Total", 162, 28 },
    };
    for (const auto& c : colunas) {
        // The field name serves three times: as the data field of the detail text and as the
        // suffix of both element names. NUMERO_DOCUMENTO gives ppLblNUMERO_DOCUMENTO in the header
        // and ppDBNUMERO_DOCUMENTO in the detail.
        const QString campo = QString::fromLatin1(c.campo);
        auto& l = cabecalho.add(
            report::ElementKind::Label, QStringLiteral("ppLbl") + campo, c.esquerda, 0, c.largura, 5);
        // The captions contain accented letters, hence fromUtf8; the field names are plain ASCII
        // and go through fromLatin1.
        l.caption = QString::fromUtf8(c.legenda);
        l.font.bold = true;
        auto& t = detalhe.add(
            report::ElementKind::DataText, QStringLiteral("ppDB") + campo, c.esquerda, 0, c.largura, 5);
        t.field = campo;
        t.font.size = 8;
        if (campo == u"VALOR_TOTAL")
            t.alignment = l.alignment = report::Alignment::Right;
    }
    return relatorio;
}

} // namespace

// Sets up the two conference queries, their reports and the helper that takes the reports. The
// helper comes last because its arguments dereference m_relatorio, m_dacteConferencia and m_rct.
// The first is built just above, while the other two must already be set when this method is
// called.
void TF_eDoc::montaImpressao()
{
    montaConsultaConferencia(Q_DanfeConferencia, QStringLiteral("Q_DanfeConferencia"), "2199");
    montaConsultaConferencia(Q_DanfeConferenciaNFSe, QStringLiteral("Q_DanfeConferenciaNFSe"), "2201");
    // The pipeline name is the link between report and data: the same text must be used when the
    // DatasetPipeline is registered before a run. The true asks for the three title labels that
    // executarRelatorioConferencia needs.
    m_relatorio = relatorioConferencia(QStringLiteral("Q_DanfeConferencia"), true);
    m_relatorioNFSe = relatorioConferencia(QStringLiteral("Q_DanfeConferenciaNFSe"), false);
    relatorios = std::make_unique<TRelatoriosEdoc>(*this, *m_relatorio, *m_dacteConferencia, *m_rct);
}

// Prints or previews the NF-e conference report for the notes already stored under key 5; filling
// the key is the caller's job. The query is reopened to pick up the current ids, and with no notes
// the method returns without a message.
void TF_eDoc::executarRelatorioConferencia(bool cancelado, bool visualiza)
{
    Q_DanfeConferencia.Close();
    Q_DanfeConferencia.Open();
    if (Q_DanfeConferencia.IsEmpty())
        return;
    // Relies on the title being the first band added in relatorioConferencia. A band added ahead
    // of it would make the element lookups below search the wrong place.
    report::Band& titulo = *m_relatorio->bands().front();
    // The three lines read "Documento / para / Conferência", or "Documento / / Cancelado" for a
    // cancelled note. Both cases write all three captions because the report object is reused and
    // would otherwise keep the text of the previous run.
    titulo.element(QStringLiteral("ppLabelDocumento"))->caption = QStringLiteral("Documento");
    titulo.element(QStringLiteral("ppLabelPara"))->caption
        = cancelado ? QStringLiteral(" ") : QStringLiteral("para");
    titulo.element(QStringLiteral("ppLabelConferencia"))->caption
        = cancelado ? QStringLiteral("Cancelado") : QStringLiteral("Conferência");
    report::PipelineRegistry pipelines;
    pipelines.add(
        std::make_unique<report::DatasetPipeline>(QStringLiteral("Q_DanfeConferencia"), Q_DanfeConferencia));
    relatorios->pipelinesDanfe(pipelines);
    // Straight printing runs the report and returns before the button handling, which belongs to
    // the preview window alone.
    if (!visualiza) {
        report::PrintJob job;
        job.title = QStringLiteral("Relatorio");
        report::print(m_relatorio->run(pipelines), job);
        return;
    }
    // Declared before the buttons are disabled, so they come back even if the preview throws.
    // Locals are destroyed in reverse order, so the preview window is gone before the buttons are
    // enabled again.
    const core::ScopeExit reabilita([this] { habilitarBotoes(true, false); });
    habilitarBotoes(false, false);
    TF_Preview preview(this);
    preview.Execute(*m_relatorio, pipelines);
}

void TF_eDoc::btnPreviewClick(ui::Component*)
{
    previewFacade();
}

// Picks the preview for the active tab, with NF-e as the fallback when none of the CT-e, MDF-e and
// NFS-e tests holds. Standard exceptions and aborts from the previews end here as a red log line,
// so they do not reach the button's caller.
void TF_eDoc::previewFacade()
{
    try {
        // An imported document is tested before the tabs and returns early, so the active tab
        // plays no part in it. vTipo is set before the call to tell this use apart as a viewing.
        if (documentoImportado()) {
            vTipo = QStringLiteral("Visualizar");
            gerenciaDocumentoImportado();
            return;
        }
        if (verificarAbaCTeAtiva())
            previewCTe();
        else if (verificarAbaMDFeAtiva())
            previewMDFe();
        else if (verificarAbaNFSeAtiva())
            previewNFSe();
        else
            previewNFe();
    } catch (const ui::Abort&) {
        // An abort has no error text to show, so an empty line is logged. The handler stands ahead
        // of the general one so that an abort is not written out as an error.
        exibirLog(QString(), ui::clRed);
    } catch (const std::exception& e) {
        exibirLog(TConexaoManager::textoErro(e), ui::clRed);
    }
}

void TF_eDoc::previewNFe()
{
    // Hands the shared routine what is particular to the manager: a preparation step, the request
    // that fetches one PDF, the wording put before a failure and the function that turns an
    // exception into text. Selection, logging, merging and the conference part stay in the shared
    // routine.
    impressao_edoc::previewNFe(*this, [this] { configurarImpressaoUnidadeTributada(); },
        { [this](db::Query& selecao, const QString& arquivo) {
             buscarPdfDocumento(QStringLiteral("/ManagerAPIWeb/nfe/imprime"),
                 QStringLiteral("ChaveNota=")
                     + chaveRequisicao(
                         selecao.FieldByName(QStringLiteral("CHAVE_ACESSO"))->AsString().trimmed())
                     + QStringLiteral("&url=1&ModoImpressao=PDF"),
                 arquivo);
         },
            QStringLiteral("Falha no download da NF-e "), &TConexaoManager::textoErro });
}

void impressao_edoc::previewNFe(TF_eDoc& f, const std::function<void()>& preparar, const PdfPreview& pdf)
{
    // Key 5 is emptied first, because the loop adds ids to it and ids from an earlier preview
    // would otherwise show up in the conference report.
    LimpaClausulaIn(5);
    db::Query* selecao = nullptr;
    {
        // The guard lives in this inner block, so the buttons are enabled again as soon as the PDF
        // part ends. executarRelatorioConferencia then disables them afresh for its own window.
        const core::ScopeExit reabilita([&f] { f.habilitarBotoes(true, false); });
        f.habilitarBotoes(false, false);
        try {
            selecao = f.selecionarNFe();
            if (selecao->IsEmpty()) {
                ui::MessageDlg(QStringLiteral("Nenhum Documento Selecionado para ser Impresso!"),
                    ui::mtWarning, ui::mbOK);
                throw ui::Abort();
            }
            preparar();
            QStringList sDanfes;
            const QString temp = f.GetNomeDiretorioTemp();
            f.exibirLog(QStringLiteral("Buscando documentos eletrônicos..."), ui::clBlack);
            for (selecao->First(); !selecao->Eof(); selecao->Next()) {
                const QString s = selecao->FieldByName(QStringLiteral("SITUACAO"))->AsString();
                const int forma = selecao->FieldByName(QStringLiteral("FORMA_EMISSAO"))->AsInteger();
                // Splits the selection in two. SITUACAO "C" with FORMA_EMISSAO 1 goes to the
                // conference list under key 5; "A" with 1, or any situation with another
                // FORMA_EMISSAO, goes on to the PDF download.
                if (s != u"A" && forma == 1) {
                    InsereClausulaIn(5, selecao->FieldByName(QStringLiteral("ID_NOTA_FISCAL"))->Value());
                    continue;
                }
                const QString chave
                    = selecao->FieldByName(QStringLiteral("CHAVE_ACESSO"))->AsString().trimmed();
                const QString numero
                    = QString::number(selecao->FieldByName(QStringLiteral("NUMERO_DOCUMENTO"))->AsInteger());
                f.exibirLog(QStringLiteral("Realizando download da NF-e ") + numero + QStringLiteral(" ..."),
                    ui::clBlack);
                // A note whose PDF was not made is named in red and left out of the merge.
                try {
                    const QString arquivo = CaminhoArquivoChave(temp, chave, QStringLiteral(".pdf"));
                    pdf.gerar(*selecao, arquivo);
                    // Reached only if gerar did not throw, so the merge list holds just the files
                    // that were made.
                    sDanfes << arquivo;
                } catch (const ui::Abort&) {
                    throw;
                } catch (const std::exception& e) {
                    f.exibirLog(
                        pdf.falha + numero + QStringLiteral(": ") + pdf.textoErro(e).trimmed(), ui::clRed);
                }
                // Lets the window repaint and show the log between downloads. The buttons are
                // disabled at this point, which keeps a second click from starting another run
                // inside this one.
                QApplication::processEvents();
            }
            if (!sDanfes.isEmpty()) {
                f.exibirLog(
                    QStringLiteral("Donwload realizado com sucesso, abrindo arquivo ..."), ui::clBlack);
                sys::openFile(f.juntarPdfs(sDanfes, QStringLiteral("Danfe")));
            }
        } catch (const std::exception&) {
            // Making the PDFs ends here; the conference part still runs.
        }
    }
    // Covers a selection that could not be made (the pointer is still null), one whose query is
    // closed and one without rows. The cursor calls further down need an open query with data.
    if (selecao == nullptr || !selecao->Active() || selecao->IsEmpty())
        return;
    f.Q_DanfeConferencia.Close();
    f.Q_DanfeConferencia.Open();
    // Empty when each selected note went to the PDF branch; there is then nothing left for the
    // conference window.
    if (f.Q_DanfeConferencia.IsEmpty())
        return;
    // The loop left the cursor past the end, so it is put back on a row before the fields are
    // read.
    selecao->Last();
    const bool cancelada = selecao->FieldByName(QStringLiteral("SITUACAO"))->AsString() == u"C";
    // A cancelled note is shown only if NFE_TARJA_CANCELADA is not 0. With 0 the user gets the
    // warning and the preview is aborted; with 1 the report opens under the heading "Cancelado".
    if (cancelada && selecao->FieldByName(QStringLiteral("NFE_TARJA_CANCELADA"))->AsInteger() == 0) {
        ui::MessageDlg(
            QStringLiteral("ATENÇÃO! Somente é permitido visualizar uma nota que não esteja cancelada!"),
            ui::mtWarning, ui::mbOK);
        throw ui::Abort();
    }
    f.executarRelatorioConferencia(cancelada, true);
}

// Follows the same two stages as the NF-e preview: PDFs for the notes that qualify, then the
// conference window for the ids put under key 5. It fetches by city, number and series as well as
// by key, and uses a report of its own.
void TF_eDoc::previewNFSe()
{
    LimpaClausulaIn(5);
    db::Query* selecao = nullptr;
    {
        const core::ScopeExit reabilita([this] { habilitarBotoes(true, false); });
        habilitarBotoes(false, false);
        try {
            selecao = selecionarNFe();
            if (selecao->IsEmpty()) {
                ui::MessageDlg(QStringLiteral("Nenhum Documento Selecionado para ser Impresso!"),
                    ui::mtWarning, ui::mbOK);
                throw ui::Abort();
            }
            // CIDADE is read on the next line and goes into each request, so the parameters are
            // reopened if they are closed.
            if (!Q_Parametros.Active())
                reabreParametros();
            const QString cidade = QString::fromLatin1(
                net::urlEncoded(Q_Parametros.FieldByName(QStringLiteral("CIDADE"))->AsString()));
            const QString temp = GetNomeDiretorioTemp();
            QStringList arquivos;
            for (selecao->First(); !selecao->Eof(); selecao->Next()) {
                if (selecao->FieldByName(QStringLiteral("SITUACAO"))->AsString() != u"A"
                    && selecao->FieldByName(QStringLiteral("FORMA_EMISSAO"))->AsInteger() == 1) {
                    InsereClausulaIn(5, selecao->FieldByName(QStringLiteral("ID_NOTA_FISCAL"))->Value());
                    continue;
                }
                const QString numero = selecao->FieldByName(QStringLiteral("NUMERO_DOCUMENTO"))->AsString();
                const QString chave
                    = selecao->FieldByName(QStringLiteral("CHAVE_ACESSO"))->AsString().trimmed();
                // A service invoice that did not arrive is named in red and left out of the merge.
                try {
                    // The file is named after the document number here, whereas the NF-e download
                    // uses the access key.
                    const QString arquivo = caminhoArquivoNumero(temp, numero, QStringLiteral(".pdf"));
                    buscarPdfDocumento(QStringLiteral("/ManagerAPIWeb/nfse/imprime"),
                        QStringLiteral("NomeCidade=") + cidade + QStringLiteral("&NumRPS=") + numero
                            + QStringLiteral("&SerieRPS=")
                            + QString::fromLatin1(
                                net::urlEncoded(selecao->FieldByName(QStringLiteral("SERIE"))->AsString()))
                            + QStringLiteral("&ChaveNota=") + chaveRequisicao(chave)
                            + QStringLiteral("&url=1"),
                        arquivo);
                    arquivos << arquivo;
                } catch (const std::exception& e) {
                    exibirLog(QStringLiteral("Falha no download da NFS-e ") + numero + QStringLiteral(": ")
                            + TConexaoManager::textoErro(e).trimmed(),
                        ui::clRed);
                }
            }
            // With no file fetched there is nothing to merge or open, and the method goes straight
            // on to the conference part.
            if (!arquivos.isEmpty())
                sys::openFile(juntarPdfs(arquivos, QStringLiteral("Danfe")));
        } catch (const std::exception&) {
            // Fetching ends here; the conference part still runs.
        }
    }
    if (selecao == nullptr || !selecao->Active() || selecao->IsEmpty())
        return;
    Q_DanfeConferenciaNFSe.Close();
    Q_DanfeConferenciaNFSe.Open();
    if (Q_DanfeConferenciaNFSe.IsEmpty())
        return;
    if (selecao->FieldByName(QStringLiteral("NFE_TARJA_CANCELADA"))->AsInteger() == 0
        && Q_DanfeConferenciaNFSe.FieldByName(QStringLiteral("SITUACAO"))->AsString() == u"C") {
        ui::MessageDlg(
            QStringLiteral("ATENÇÃO! Somente é permitido visualizar uma nota que não esteja cancelada!"),
            ui::mtWarning, ui::mbOK);
        throw ui::Abort();
    }
    report::PipelineRegistry pipelines;
    // The name must match the pipelineName given to m_relatorioNFSe in montaImpressao, or the
    // report would not find its rows.
    pipelines.add(std::make_unique<report::DatasetPipeline>(
        QStringLiteral("Q_DanfeConferenciaNFSe"), Q_DanfeConferenciaNFSe));
    // The in-process form's check report prints each note's instalments and items.
    relatorios->pipelinesDanfe(pipelines);
    // A second guard is needed because the first one ended with the download block and has already
    // enabled the buttons.
    const core::ScopeExit reabilita([this] { habilitarBotoes(true, false); });
    habilitarBotoes(false, false);
    TF_Preview preview(this);
    preview.Execute(*m_relatorioNFSe, pipelines);
}
