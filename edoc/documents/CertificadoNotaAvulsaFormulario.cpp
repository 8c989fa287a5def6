/*
 * Answers the layouts' questions from three sources: two company queries of its own, the dialog's
 * time picker and the current row of the dialog's report query. The company queries open on first
 * use and stay with the form. Values of the report row come back empty while that query is closed
 * or has no rows.
 */
#include "edoc/documents/CertificadoNotaAvulsaFormulario.h"

#include "platform/db/Field.h"

using Dialogo = TF_Rel_Nota_Avulsa_Certificado_Inspecao;

Dialogo::Formulario::Formulario(Dialogo& dialogo)
    : m_dialogo(dialogo)
    , m_memo(dialogo.Memo1)
{
}

Dialogo::Formulario::~Formulario() = default;

// The invoice's company, as the layouts read the chosen company (CIDADE, NOME_EMPRESA).
db::Query& Dialogo::Formulario::Q_Empresa()
{
    return abrePorEmpresa(m_empresa,
        { "SELECT EMP.CODIGO_EMPRESA, EMP.NOME_EMPRESA, EMP.CIDADE, EMP.ESTADO",
            "  FROM NORVA_FIS.EMPRESA EMP", " WHERE EMP.CODIGO_EMPRESA = :CODIGO_EMPRESA" });
}

// The inspection number of the invoice's company.
db::Query& Dialogo::Formulario::Q_SIF()
{
    return abrePorEmpresa(m_sif,
        { "SELECT EMP.SIF", "  FROM NORVA_FIS.EMPRESA EMP", " WHERE EMP.CODIGO_EMPRESA = :CODIGO_EMPRESA" });
}

db::Query& Dialogo::Formulario::abrePorEmpresa(
    std::unique_ptr<db::Query>& query, std::initializer_list<const char*> sql)
{
    // Only the first call opens the query; later calls return the same one, which the unique_ptr
    // still owns.
    if (!query) {
        query = NovaQuery(sql, { { "CODIGO_EMPRESA", m_dialogo.nota().codigoEmpresa } });
        query->Open();
    }
    return *query;
}

QTime Dialogo::Formulario::AdrockDateTimeEdit3() const
{
    const QTime hora = m_dialogo.AdrockDateTimeEdit3.Time();
    // Seconds are dropped, so 14:35:48 reads as 14:35; an invalid time reads as midnight.
    return hora.isValid() ? QTime(hora.hour(), hora.minute()) : QTime(0, 0);
}

QDate Dialogo::Formulario::edit_data_emissao() const
{
    const db::Query& relatorio = m_dialogo.Q_Relatorio;
    if (!relatorio.Active() || relatorio.IsEmpty())
        return {};
    // The report variant with the product code selects no DATA_EMISSAO, so a missing field gives a
    // null date, just as a null value does.
    const db::Field* f = relatorio.FindField(QStringLiteral("DATA_EMISSAO"));
    return f && !f->IsNull() ? f->AsDateTime().date() : QDate();
}

QString Dialogo::Formulario::coluna(const char* nome) const
{
    const db::Query& relatorio = m_dialogo.Q_Relatorio;
    if (!relatorio.Active() || relatorio.IsEmpty())
        return {};
    const db::Field* f = relatorio.FindField(QString::fromLatin1(nome));
    return f ? f->AsString() : QString();
}
