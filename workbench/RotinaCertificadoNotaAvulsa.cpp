// The certificate and guide print of a standalone invoice, opened as the manager forms open it for
// a selected NF-e: the invoice's key and number in "Documentos", its company in "Empresa". The
// workbench library is the module here: its own export table offers one guide and one certificate
// layout that print the dialog's values and the report query's goods, so the call can be seen.

#include <memory>

#include "edoc/documents/CertificadoNotaAvulsa.h"
#include "edoc/support/ManagerCallbacks.h"
#include "platform/core/ModuleError.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "workbench/ExportacoesBancada.h"
#include "workbench/Rotinas.h"

namespace workbench {

namespace {

// Prints the document's heading, the dialog's edits and one line per product of the report query.
void imprimeBancada(HostFormRef* ref, const QString& titulo)
{
    auto& form = static_cast<ICertificadoInspecao&>(**ref);
    dotmatrix::Printer& p = form.ImpressoraMatricial1();
    p.Imp(1, 1, titulo);
    p.Imp(2, 1,
        QStringLiteral("Série %1  Graus %2 %3  Vias %4  SIF %5")
            .arg(form.edSerie(), form.edGrau1(), form.edGrau2())
            .arg(double(form.edVias()))
            .arg(form.EdtSIF()));
    p.Imp(
        3, 1, QStringLiteral("Notas %1  Consignatário %2").arg(form.edit_notas(), form.edit_consignatario()));
    db::Query& itens = form.Q_RelatorioFrig();
    int linha = 5;
    for (itens.First(); !itens.Eof(); itens.Next())
        p.Imp(linha++, 1,
            QStringLiteral("%1  %2 %3")
                .arg(itens.FieldByName(QStringLiteral("DESCRICAO"))->AsString(),
                    itens.FieldByName(QStringLiteral("QUANTIDADE"))->AsString(),
                    itens.FieldByName(QStringLiteral("NATUREZA_VOLUME"))->AsString()));
}

void guiaBancada(HostFormRef* ref)
{
    imprimeBancada(ref, QStringLiteral("GUIA DE TRÂNSITO"));
}

void certificadoBancada(HostFormRef* ref)
{
    imprimeBancada(ref, QStringLiteral("CERTIFICADO SANITÁRIO"));
}

ExportacaoCertificadoModulo exportacaoBancada(const QString& nome)
{
    if (nome == u"ex_impressao_guia_transito_bancada")
        return &guiaBancada;
    if (nome == u"ex_impressao_certificado_sanitario_bancada")
        return &certificadoBancada;
    return nullptr;
}

} // namespace

TabelaExportacoesModulo ExportacoesBancada()
{
    return &exportacaoBancada;
}

void CertificadoNotaAvulsa(const Entradas& entradas, IManagerCallbacks& gerenciador)
{
    bool chave = false;
    bool numero = false;
    const double sequencial = entradas.documentos.value(0).toDouble(&chave);
    const double nota = entradas.documentos.value(1).toDouble(&numero);
    if (!chave || !numero)
        throw core::ModuleError(
            QStringLiteral("Informe a chave e o número da nota avulsa em \"Documentos\" (\"501 9001\")."));
    // Created as the managers create it: owned by the application, shown modally and released.
    const auto dialogo = std::make_unique<TF_Rel_Nota_Avulsa_Certificado_Inspecao>(
        nullptr, NotaAvulsaCertificado { sequencial, nota, entradas.empresa }, &exportacaoBancada);
    dialogo->ShowModal();
    gerenciador.exibirLog(QStringLiteral("Certificado / guia da nota %1.").arg(nota), ui::clBlack);
}

} // namespace workbench
