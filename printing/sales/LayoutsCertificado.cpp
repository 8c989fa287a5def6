/*
 * Turns the single export list into one function per layout and a table that finds them by export
 * name. The print dialogs enter through the two Chama functions, which look the name up and run
 * the layout over the host form. An export added to the list gains its function and its table row
 * together.
 */
#include "printing/sales/LayoutsCertificado.h"

#include <iterator>

#include "printing/sales/CatalogoLayouts.h"

LayoutIndisponivel::LayoutIndisponivel(const QString& layout)
    : core::ModuleError(QStringLiteral("Layout de impressão não disponível: ") + layout)
{
}

// ExecutaLayout receives the function's own identifier as text, not the export name that the table
// is searched by.
#define NORVA_DEFINE_CERTIFICATE_LAYOUT(exportName, layout, classe)                                          \
    void layout(ChamadaCertificado& chamada)                                                                 \
    {                                                                                                        \
        ExecutaLayout(QStringLiteral(#layout), chamada);                                                     \
    }
NORVA_SALES_CERTIFICATE_EXPORTS(NORVA_DEFINE_CERTIFICATE_LAYOUT)
#undef NORVA_DEFINE_CERTIFICATE_LAYOUT

namespace {

#define NORVA_CERTIFICATE_TABLE_ROW(exportName, layout, classe)                                              \
    { #exportName, ClasseCertificado::classe, &layout },
const ExportacaoCertificado kExportacoes[] = { NORVA_SALES_CERTIFICATE_EXPORTS(NORVA_CERTIFICATE_TABLE_ROW) };
#undef NORVA_CERTIFICATE_TABLE_ROW

void chama(const QString& nome, HostFormRef* ref, const QString& falha)
{
    // Trimming happens only here; ProcuraExportacaoCertificado compares the name as given.
    const ExportacaoCertificado* exportacao = ProcuraExportacaoCertificado(nome.trimmed());
    // An unknown name is refused before the form is touched.
    if (!exportacao)
        throw core::ModuleError(falha);
    ChamadaCertificado::executa(ref, exportacao->classe, exportacao->layout);
}

} // namespace

const ExportacaoCertificado* ProcuraExportacaoCertificado(const QString& nome)
{
    // The table is static, so the returned pointer stays valid.
    for (const ExportacaoCertificado& e : kExportacoes)
        if (nome == QLatin1String(e.nome))
            return &e;
    return nullptr;
}

void ChamaImpressaoCertificado(const QString& nome, HostFormRef* ref)
{
    chama(nome, ref, QStringLiteral("Não foi possível executar a impressão do(s) certificado(s) sanitário!"));
}

void ChamaImpressaoGuia(const QString& nome, HostFormRef* ref)
{
    chama(nome, ref, QStringLiteral("Não foi possível executar a impressão da(s) guia(s) de transito!"));
}
