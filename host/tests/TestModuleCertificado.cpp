// The test module's certificate layouts: small layouts over the host's certificate form that read
// what a customer layout reads (edits, memo lines, working fields, the item query reopened on the
// module's own database, the company query) and leave settings and fields for the host to show.

#include <memory>

#include "modules/sales/P71503_KT38716_2.h"
#include "platform/db/Connection.h"
#include "platform/db/Database.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/dotmatrix/Printer.h"

db::Connection* testModuleConnection();

namespace {

// The module's database over the handed-over connection, as the modules' data module holds it.
void attachModuleDatabase()
{
    static db::Database base(QStringLiteral("Data_Base"));
    if (!base.Connected())
        base.Attach(*testModuleConnection());
}

// A failure is told through the connection, as the test module tells everything.
void report(const QString& text)
{
    try {
        testModuleConnection()->execute(
            QStringLiteral("select erro from norva.certificado where texto = :TEXTO"),
            { { QStringLiteral("TEXTO"), db::ParamType::String, text } });
    } catch (const db::Error&) {
    }
}

void imprimeGuia(HostFormRef* ref)
{
    if (!ref || !*ref || (*ref)->Classe() != ClasseCertificado::Inspecao) {
        report(QStringLiteral("formulário de outra classe"));
        return;
    }
    // Read through the host's variable on every access.
    auto form = [ref]() -> ICertificadoInspecao& { return static_cast<ICertificadoInspecao&>(**ref); };
    attachModuleDatabase();
    dotmatrix::Printer& p = form().ImpressoraMatricial1();
    const int c = form().ColunaBase;
    p.ImpF(1, c + 1,
        QStringLiteral("GUIA %1 VIAS %2 TIPO %3")
            .arg(form().edSerie())
            .arg(double(form().edVias()))
            .arg(form().AdrockRadioGroup1_ItemIndex() == 0 ? QStringLiteral("G") : QStringLiteral("C")),
        dotmatrix::TTipoFonte::negrito);
    int line = 2;
    for (const QString& text : form().Memo1().Lines())
        p.Imp(line++, c + 1, text);
    db::Query& itens = form().Q_RelatorioFrig();
    itens.Close();
    itens.Open();
    for (itens.First(); !itens.Eof(); itens.Next()) {
        p.Imp(line++, c + 1,
            itens.FieldByName(QStringLiteral("DESCRICAO"))->AsString() + QLatin1Char(' ')
                + itens.FieldByName(QStringLiteral("QUANTIDADE"))->AsString());
        form().QuantidadeTotal += itens.FieldByName(QStringLiteral("QUANTIDADE"))->AsFloat();
        form().ConsignatarioAtual = itens.FieldByName(QStringLiteral("CONSIGNATARIO"))->AsString();
    }
    p.Imp(line, c + 1,
        QStringLiteral("PEDIDOS %1 DE %2")
            .arg(form().DBGrid2_SelectedCount())
            .arg(form().QuantidadeSelecionada));
    form().DBGrid2_GotoSelected(form().DBGrid2_SelectedCount() - 1);
    p.Imp(line + 1, c + 1,
        QStringLiteral("ULTIMO %1")
            .arg(form().Q_Pedidos().FieldByName(QStringLiteral("SEQUENCIAL_PEDIDO"))->AsString()));
    form().ImpressoraMatricial2().Imp(
        1, 1, form().Q_Empresa().FieldByName(QStringLiteral("NOME_EMPRESA"))->AsString());
    // A layout that prints past the design page sets the component itself.
    p.TamanhoQteLinhas = 66;
    form().NumeroCertificado += 1;
}

void imprimeGuiaAvulsa(HostFormRef* ref)
{
    if (!ref || !*ref || (*ref)->Classe() != ClasseCertificado::InspecaoAvulsa) {
        report(QStringLiteral("formulário de outra classe"));
        return;
    }
    auto& form = static_cast<ICertificadoInspecaoAvulsa&>(**ref);
    dotmatrix::Printer& p = form.ImpressoraMatricial1();
    p.Imp(1, 1, form.Edit2() + QLatin1Char('|') + form.Edit3() + QLatin1Char('|') + form.Edit11());
    int line = 2;
    db::Query& itens = form.Q_Certificado_Avulsa();
    for (itens.First(); !itens.Eof(); itens.Next())
        p.Imp(line++, 1, itens.FieldByName(QStringLiteral("DESCRICAO"))->AsString());
}

template<void (*layout)(HostFormRef*)> void guarded(HostFormRef* ref) noexcept
{
    try {
        layout(ref);
    } catch (const std::exception& e) {
        report(QString::fromUtf8(e.what()));
    }
}

} // namespace

NORVA_EXPORT void ex_impressao_guia_transito_norbesca(HostFormRef* ref) noexcept
{
    guarded<imprimeGuia>(ref);
}

NORVA_EXPORT void ex_impressao_guia_transito_avulso_ostravel(HostFormRef* ref) noexcept
{
    guarded<imprimeGuiaAvulsa>(ref);
}
