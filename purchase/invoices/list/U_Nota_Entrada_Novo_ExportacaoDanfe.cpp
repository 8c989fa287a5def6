// The queue page's DANFE/DACTE export: the printable documents of the marked queue documents,
// drawn by the fiscal components from the stored XML.

#include <memory>
#include <vector>

#include "edoc/support/ComponentesEdoc.h"
#include "edoc/support/GerenciadorEdoc.h"
#include "platform/core/Abort.h"
#include "platform/core/ModuleError.h"
#include "platform/db/Field.h"
#include "platform/sys/Files.h"
#include "platform/sys/Shell.h"
#include "platform/sys/TextFile.h"
#include "platform/sys/Zip.h"
#include "platform/ui/Clock.h"
#include "platform/ui/Dialogs.h"
#include "purchase/invoices/list/U_Nota_Entrada_Novo.h"
#include "purchase/invoices/list/U_Nota_Entrada_Novo_Fila.h"

namespace {

// The marked keys live under this key of the selection list for the length of one export.
constexpr int kClausulaChaves = 25;

// One document that can be drawn, copied out of the query so that the query is gone before drawing
// starts. especie holds NFE or CTE in upper case, and exportaDocumentos draws whatever is not NFE
// as a CTE.
struct DocumentoExportado {
    QString chave;
    QString especie;
    QString xml;
};

// Takes the text from the types that carry their own before falling back to what(), whose bytes
// are read as UTF-8. exportaDocumentos puts the result after its own heading.
QString mensagemDe(const std::exception& erro)
{
    if (const auto* m = dynamic_cast<const core::ModuleError*>(&erro))
        return m->text();
    if (const auto* f = dynamic_cast<const fiscal::ComponentError*>(&erro))
        return f->text();
    return QString::fromUtf8(erro.what());
}

// "ArquivosCompactados - <time>.zip" in the folder; a second export in the same second gets a
// number, so that no archive replaces another.
QString nomeArquivoCompactado(const QString& pasta, const QString& momento)
{
    QString nome = pasta + QStringLiteral("/ArquivosCompactados - ") + momento + QStringLiteral(".zip");
    // Numbering starts at 2 because the first name has no number: with the plain name and the one
    // ending in " (2)" both taken, the loop stops at " (3)".
    for (int i = 2; sys::fileExists(nome); ++i)
        nome = pasta + QStringLiteral("/ArquivosCompactados - ") + momento
            + QStringLiteral(" (%1).zip").arg(i);
    return nome;
}

} // namespace

void PaginaFilaDocumentos::btnArquivoRTMClick(ui::Component*)
{
    ExportaDanfeDacte();
}

// Hands the marked keys to exportaDocumentos through the selection list in the database, which its
// query reads back. Once filling has begun, the list is emptied on success, on a cancelled dialog
// and on an exception.
void PaginaFilaDocumentos::ExportaDanfeDacte()
{
    if (QuantidadeSelecionadaAutorizada() == 0) {
        AdicionaLog(QStringLiteral("Nenhuma nota foi selecionada para gerar a entrada!"), ui::clRed);
        throw ui::Abort();
    }
    // Keys left from an earlier use of this list number would be exported along with the marked
    // ones, so it is emptied first.
    LimpaClausulaIn(kClausulaChaves);
    try {
        for (int i = 0; i < quantidadeLinhas(); ++i)
            if (textoLinha(i, view_ImportacaoXmlCheck) == QLatin1String("1"))
                InsereClausulaIn(kClausulaChaves, textoLinha(i, view_ImportacaoXmlChave));
        const QString pasta = ui::SelectDirectory(QStringLiteral("Selecione a pasta"));
        // A cancelled folder dialog gives an empty path: nothing is exported, yet the list is
        // still cleared below.
        if (!pasta.isEmpty())
            exportaDocumentos(pasta);
    } catch (...) {
        LimpaClausulaIn(kClausulaChaves);
        throw;
    }
    LimpaClausulaIn(kClausulaChaves);
}

void PaginaFilaDocumentos::exportaDocumentos(const QString& pasta)
{
    const int empresa = m_form.Q_Empresa.FieldByName(QStringLiteral("CODIGO_EMPRESA"))->AsInteger();
    const std::unique_ptr<fiscal::NfeComponent> nfe = CriaComponenteNFe(empresa);
    const std::unique_ptr<fiscal::CteComponent> cte = CriaComponenteCTe(empresa, 0);
    nfe->setIssuerLogo(QString());
    cte->setIssuerLogo(QString());
    Q_ParametrosNFe.Close();
    Q_ParametrosNFe.ParamByName(QStringLiteral("CODIGO_EMPRESA"))->SetAsFloat(empresa);
    Q_ParametrosNFe.Open();
    // The company's own template wins; a missing parameter row and a blank ARQUIVO_RTM both fall
    // back to the component's portrait template. The folder is joined without a separator, so
    // templatesFolder() has to end in one.
    QString modelo = Q_ParametrosNFe.IsEmpty()
        ? QString()
        : Q_ParametrosNFe.FieldByName(QStringLiteral("ARQUIVO_RTM"))->AsString();
    Q_ParametrosNFe.Close();
    if (modelo.isEmpty())
        modelo = nfe->templatesFolder() + QStringLiteral("Danfe/retrato.rtm");

    // Only the documents that can be drawn count: the archive or the single merged file follows
    // from what is exported, not from the marks.
    std::vector<DocumentoExportado> documentos;
    {
        // The literal 25 must stay equal to kClausulaChaves, under which the list was filled.
        // CHAVE means two things here: the document key in MDE_XMLNFE, and the list number in
        // CLAUSULA_IN, where the document keys sit in CARACTER.
        auto q
            = NovaQuery({ "SELECT /*PRG #1753*/ ARQUIVO_XML, CHAVE, TIPO_CONSULTA FROM NORVA_FIS.MDE_XMLNFE",
                " WHERE CHAVE IN (SELECT CARACTER FROM NORVA.CLAUSULA_IN WHERE CHAVE = 25)" });
        q->Open();
        for (; !q->Eof(); q->Next()) {
            const QString especie = q->FieldByName(QStringLiteral("TIPO_CONSULTA"))->AsString().toUpper();
            if (especie == QLatin1String("NFE") || especie == QLatin1String("CTE"))
                documentos.push_back({ q->FieldByName(QStringLiteral("CHAVE"))->AsString(), especie,
                    q->FieldByName(QStringLiteral("ARQUIVO_XML"))->AsString() });
        }
    }
    if (documentos.empty())
        return;
    // Three marked documents of which only one has a stored XML give one PDF in the chosen folder
    // and no archive.
    const bool compacta = documentos.size() > 1;
    const QString momento = ui::Now().toString(QStringLiteral("ddMMyyyyHHmmss"));
    try {
        const QString temporaria = RetornaDiretorioTemp();
        if (temporaria.isEmpty())
            throw core::ModuleError(QStringLiteral("A pasta temporária do usuário não pôde ser preparada."));
        std::unique_ptr<sys::ZipWriter> arquivo;
        if (compacta) {
            const QString compactado = nomeArquivoCompactado(pasta, momento);
            sys::refuseSymbolicLink(compactado);
            arquivo = std::make_unique<sys::ZipWriter>(compactado);
        }
        for (const DocumentoExportado& d : documentos) {
            // The key becomes a file name: only 44 digits may.
            const QString nome = QLatin1Char('-') + d.especie + QStringLiteral(".pdf");
            // For an archive the PDFs are drawn in the temporary folder and added from there; a
            // single one goes straight to the chosen folder. pasta needs the slash added, while
            // temporaria is used as a ready prefix.
            const QString pdf = CaminhoArquivoChave(compacta ? temporaria : pasta + u'/', d.chave, nome);
            fiscal::Extract extrato;
            extrato.xml = d.xml;
            extrato.outputFile = pdf;
            sys::refuseSymbolicLink(pdf);
            if (d.especie == QLatin1String("NFE")) {
                extrato.templatePath = modelo;
                nfe->exportExtract(extrato);
            } else {
                cte->exportExtract(extrato);
            }
            if (compacta)
                arquivo->addFile(d.chave + nome, pdf);
        }
        if (compacta) {
            // Closed inside the try, so a failure to finish the archive is reported as a failed
            // export and the success message is not reached.
            arquivo->close();
        } else {
            // One document is its own merged file: it is copied, under the export's time, into the
            // user's private folder and opened once.
            const QString junto = temporaria + QStringLiteral("Danfe") + momento + QStringLiteral(".pdf");
            sys::writeFileBytes(junto,
                sys::readFileBytes(CaminhoArquivoChave(pasta + u'/', documentos.front().chave,
                    QLatin1Char('-') + documentos.front().especie + QStringLiteral(".pdf"))));
            sys::openFile(junto);
        }
    } catch (const ui::Abort&) {
        // An abort goes on unchanged instead of being wrapped as an export error.
        throw;
    } catch (const std::exception& erro) {
        throw core::ModuleError(
            QStringLiteral(" Falha ao obter a DANFE/DACTE da NFe/CTe!\r") + mensagemDe(erro));
    }
    // The single document has already been opened on screen, so only the archive needs a message.
    if (compacta)
        ui::MessageDlg(
            QStringLiteral("Danfe/Dactes(s) exportado(s) com sucesso!"), ui::mtInformation, ui::mbOK);
}
