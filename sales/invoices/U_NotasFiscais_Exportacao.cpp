// The list's export of the selected invoices' XML or DANFE into a folder the clerk chooses: the
// file of the one invoice, or one archive of them all. The files of an archive are made in a
// private folder of this export, removed when it ends.

#include <memory>
#include <vector>

#include "edoc/support/ComponentesEdoc.h"
#include "edoc/support/GerenciadorEdoc.h"
#include "platform/core/Abort.h"
#include "platform/core/ModuleError.h"
#include "platform/db/Field.h"
#include "platform/fiscal/Component.h"
#include "platform/sys/Error.h"
#include "platform/sys/Files.h"
#include "platform/sys/TextFile.h"
#include "platform/sys/Zip.h"
#include "platform/ui/Dialogs.h"
#include "sales/invoices/U_NotasFiscais.h"

namespace {

// The selected invoices' ids are under key 22 of the selection list for the length of one export.
constexpr int kClausulaExportacao = 22;

// TIPO_COMPONENTE of a document: the component that draws it.
enum TipoComponente { NFe = 0, NFCe = 1, CTe = 2 };

// One selected invoice as the query gives it. The key names the exported file, and the XML is
// either written out as it is or handed to a component that draws the DANFE from it.
struct Documento {
    QString chave;
    QString xml;
    // Kept as a plain int so the column's value goes in unconverted. A value outside the enum
    // takes the NF-e branch of extrato.
    int tipo = NFe;
};

// Tries the two typed errors first, because their text() is already a QString. Other exceptions
// give what(), read as UTF-8.
QString textoDoErro(const std::exception& erro)
{
    if (const auto* m = dynamic_cast<const core::ModuleError*>(&erro))
        return m->text();
    if (const auto* f = dynamic_cast<const fiscal::ComponentError*>(&erro))
        return f->text();
    return QString::fromUtf8(erro.what());
}

// The documents of the ids under key 22: the coupon's XML for a consumer invoice, else the CT-e's,
// else the NF-e's.
std::vector<Documento> documentosSelecionados()
{
    // Key 22 is written out in the statement, so it must change together with kClausulaExportacao.
    // The outer joins keep an invoice that has no outgoing note, coupon or CT-e. CASE stops at its
    // first true test: a model 65 invoice gets type 1 even when a CT-e row exists for it.
    auto q = NovaQuery({
        "SELECT /*PRG #6751*/ NVL(CP.XML_SEFAZ, NVL(CT.ARQUIVO_CTE, NF.ARQUIVO_NFE)) XML,",
        "       NF.CHAVE_ACESSO,",
        "       CASE WHEN MD.CODIGO = '65' THEN 1",
        "            WHEN CT.SEQUENCIAL_NOTA_SAIDA IS NOT NULL THEN 2",
        "            ELSE 0 END TIPO_COMPONENTE",
        "  FROM NORVA_NFE.NOTA_FISCAL NF",
        "  JOIN NORVA_FIS.MODELO_DOCUMENTO_EFD MD ON MD.ID_MODELO_DOCUMENTO_EFD = NF.ID_MODELO_DOCUMENTO_EFD",
        "  LEFT JOIN NORVA_MAT.NOTA_SAIDA NS ON NS.ID_NOTA_FISCAL = NF.ID_NOTA_FISCAL",
        "  LEFT JOIN NORVA_PDV.CUPOM CP ON CP.ID_CUPOM = NS.ID_CUPOM",
        "  LEFT JOIN NORVA_FIS.CTE CT ON CT.SEQUENCIAL_NOTA_SAIDA = NS.SEQUENCIAL_NOTA_SAIDA",
        " WHERE NF.ID_NOTA_FISCAL IN (SELECT CI.NUMERO FROM NORVA.CLAUSULA_IN CI WHERE CI.CHAVE = 22)",
    });
    q->Open();
    std::vector<Documento> documentos;
    // The three values fill Documento by position. Swapping the key and the XML would still
    // compile, as both are strings.
    for (; !q->Eof(); q->Next())
        documentos.push_back({ q->FieldByName(QStringLiteral("CHAVE_ACESSO"))->AsString(),
            q->FieldByName(QStringLiteral("XML"))->AsString(),
            q->FieldByName(QStringLiteral("TIPO_COMPONENTE"))->AsInteger() });
    return documentos;
}

// The fiscal components of one export and the DANFE template of the company.
struct Componentes {
    std::unique_ptr<fiscal::NfeComponent> nfe;
    std::unique_ptr<fiscal::NfceComponent> nfce;
    std::unique_ptr<fiscal::CteComponent> cte;
    // Filled by Exporta once nfe exists, since the fallback path comes from that component's
    // templates folder.
    QString modeloDanfe;

    // Draws one document into destino with the component of its type. The link check comes before
    // the switch, so it covers the three branches.
    void extrato(const Documento& d, const QString& destino) const
    {
        fiscal::Extract extrato;
        extrato.xml = d.xml;
        extrato.outputFile = destino;
        extrato.format = 1;
        sys::refuseSymbolicLink(destino);
        switch (d.tipo) {
        // The consumer invoice takes its template from its own component's folder. The company's
        // template serves the NF-e branch alone.
        case NFCe:
            extrato.templatePath = nfce->templatesFolder() + QStringLiteral("Danfce/retrato.rtm");
            nfce->exportExtract(extrato);
            break;
        case CTe:
            cte->exportExtract(extrato);
            break;
        default:
            extrato.templatePath = modeloDanfe;
            extrato.thirdPartyCnpj = QStringLiteral("0");
            nfe->exportExtract(extrato);
            break;
        }
    }
};

} // namespace

// Puts the selected ids under key 22, asks for the folder, prepares the components and the
// template, then writes one file per document. The ids must be stored before
// documentosSelecionados runs, because its query finds the invoices through that key.
void TF_NotasFiscais::Exporta(ModoExportacao modo)
{
    const int selecionadas = QuantidadeSelecionada();
    if (selecionadas == 0) {
        ui::MessageDlg(
            QStringLiteral("Selecione ao menos uma nota para continuar."), ui::mtWarning, ui::mbOK);
        return;
    }
    // Ids left by an earlier export must go first, or the query would return those invoices too.
    LimpaClausulaIn(kClausulaExportacao);
    for (int linha = 0; linha < cxDBTNotas.RowCount(); ++linha)
        if (Selecionada(idDaLinha(linha)))
            InsereClausulaIn(kClausulaExportacao, QVariant(int(idDaLinha(linha))));
    const QString pasta = ui::SelectDirectory(QStringLiteral("Selecione a pasta"));
    // An empty path means no folder was chosen. The export ends here, before a component or a file
    // is made.
    if (pasta.isEmpty())
        return;

    const int empresa = empresaEscolhida();
    Componentes componentes { CriaComponenteNFe(empresa), CriaComponenteNFCe(empresa),
        CriaComponenteCTe(empresa, 0), {} };
    // Closed before the parameter changes, so the row read belongs to the company chosen now.
    Q_ParametrosNFe.Close();
    Q_ParametrosNFe.ParamByName(QStringLiteral("CODIGO_EMPRESA"))->SetAsFloat(empresa);
    Q_ParametrosNFe.Open();
    // A company with no row, or with a null template, gets the standard portrait one.
    if (!Q_ParametrosNFe.IsEmpty() && !Q_ParametrosNFe.FieldByName(QStringLiteral("ARQUIVO_RTM"))->IsNull())
        componentes.modeloDanfe = Q_ParametrosNFe.FieldByName(QStringLiteral("ARQUIVO_RTM"))->AsString();
    else
        componentes.modeloDanfe = componentes.nfe->templatesFolder() + QStringLiteral("Danfe/retrato.rtm");
    Q_ParametrosNFe.Close();

    const int linhaAtual = MainTable.RecNo();
    // Decided by the selection's size: 1 writes the file straight into the chosen folder, 2 or
    // more make an archive.
    const bool compacta = selecionadas > 1;
    const bool xml = modo == ModoExportacao::XML;
    const QString destinoPasta = pasta.endsWith(u'/') ? pasta : pasta + u'/';
    // The archive's files exist only inside this export's own folder.
    std::unique_ptr<sys::ScopedFolder> temporaria;
    // Declared after temporaria, and so destroyed before it: the archive is released while the
    // files it was fed still exist.
    std::unique_ptr<sys::ZipWriter> arquivo;
    if (compacta) {
        temporaria = std::make_unique<sys::ScopedFolder>(RetornaDiretorioTemp());
        if (temporaria->path().isEmpty())
            throw core::ModuleError(QStringLiteral("A pasta temporária do usuário não pôde ser preparada."));
        const QString nome = destinoPasta + QStringLiteral("ArquivosCompactados - ")
            + (xml ? QStringLiteral("XML") : QStringLiteral("Danfe")) + QStringLiteral(".zip");
        sys::refuseSymbolicLink(nome);
        arquivo = std::make_unique<sys::ZipWriter>(nome);
    }
    // The archive is written, and the list goes back to its row, however the loop ends.
    struct Fim {
        TF_NotasFiscais& form;
        int linha;
        // A reference to the pointer itself, so the guard sees it emptied once the normal path
        // takes the archive over.
        std::unique_ptr<sys::ZipWriter>& arquivo;
        ~Fim()
        {
            if (linha > 0 && form.MainTable.Active())
                form.MainTable.SetRecNo(linha);
            if (arquivo)
                try {
                    // An exception leaving a destructor would end the program, so a failure here
                    // is dropped. The error that stopped the loop still reaches the caller.
                    arquivo->close();
                } catch (...) {
                }
        }
    } fim { *this, linhaAtual, arquivo };

    const std::vector<Documento> documentos = documentosSelecionados();
    const QString sufixo = xml ? QStringLiteral(".xml") : QStringLiteral(".pdf");
    for (const Documento& d : documentos) {
        const QString destino
            = CaminhoArquivoChave(compacta ? temporaria->path() : destinoPasta, d.chave, sufixo);
        if (xml) {
            // The XML is split and joined again, so its line ends come out as CR LF whatever they
            // were in the database.
            sys::writeTextLines(
                destino, sys::splitLines(d.xml), sys::TextEncoding::Utf8WithBom, sys::LineEnd::CrLf);
        } else {
            try {
                componentes.extrato(d, destino);
            } catch (const ui::Abort&) {
                // This clause stands first so that an abort passes through unchanged and is not
                // reported as a DANFE failure.
                throw;
            } catch (const std::exception& erro) {
                throw core::ModuleError(
                    QStringLiteral(" Falha ao obter a DANFE da NFe!\r") + textoDoErro(erro));
            }
        }
        // The entry is named by key and suffix alone, which keeps the temporary folder's path out
        // of the archive.
        if (compacta)
            arquivo->addFile(d.chave + sufixo, destino);
    }
    // The pointer is emptied before close runs, so the guard cannot close the archive again. A
    // failing close throws from here, and the success message below is not shown.
    if (arquivo)
        std::exchange(arquivo, nullptr)->close();
    ui::MessageDlg(xml ? QStringLiteral("XML(s) exportado(s) com sucesso!")
                       : QStringLiteral("Danfe(s) exportado(s) com sucesso!"),
        ui::mtInformation, ui::mbOK);
}
