// Small services of the manager form: the document model, the contingency motive, the dates from
// which the tax authority's technical notes apply, the sale's intermediary, the temporary folder,
// the audit line of a manager reply and the copy of the shown access key.

#include <QDate>

#include "edoc/server/ConsultasNFe.h"
#include "edoc/server/U_eDoc.h"
#include "edoc/support/GerenciadorEdoc.h"
#include "platform/db/Field.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Screen.h"

QString TF_eDoc::buscarModeloNotaFiscal(double id_nota_fiscal)
{
    return consultas_nfe::buscarModeloNotaFiscal(id_nota_fiscal);
}

QString TF_eDoc::buscarMotivoContingencia() const
{
    return ComboBoxMotivoContingencia.ItemIndex() < 0 ? QString() : ComboBoxMotivoContingencia.Text();
}

QDate TF_eDoc::buscarVigenciaNotaTecnica(
    const QString& nota, const QString& modelo, const QString& ambiente, double versao, double empresa)
{
    return consultas_nfe::buscarVigenciaNotaTecnica(nota, modelo, ambiente, versao, empresa);
}

QDate TF_eDoc::buscarVigenciaNotaTecnicaMDFe(const QString& nota, double versao, double id_mdfe)
{
    auto q = NovaQuery({ "SELECT /*PRG #2124*/ M.CODIGO_EMPRESA, NVL(M.MODELO_CODIGO_DOCUMENTO, '58') MODELO",
                           "  FROM NORVA_FIS.MDFE M", " WHERE M.ID_MDFE = :ID_MDFE" },
        { { "ID_MDFE", id_mdfe } });
    q->Open();
    // A manifest that does not exist counts as before every note.
    if (q->IsEmpty())
        return QDate(2021, 1, 1);
    const QString ambiente = lblAmbiente.Caption().trimmed();
    return buscarVigenciaNotaTecnica(nota, q->FieldByName(QStringLiteral("MODELO"))->AsString(),
        ambiente.isEmpty() ? QStringLiteral("P") : ambiente.left(1), versao,
        q->FieldByName(QStringLiteral("CODIGO_EMPRESA"))->AsFloat());
}

QString TF_eDoc::buscarCNPJIntermediadorNFe(double id_nota_fiscal)
{
    return consultas_nfe::buscarCNPJIntermediadorNFe(id_nota_fiscal);
}

QString TF_eDoc::GetNomeDiretorioTemp() const
{
    return RetornaDiretorioTemp();
}

void TF_eDoc::Registra_Log_Retorno(const QString& form, const QString& action, const QString& obs) noexcept
{
    // Its own transaction: the line is kept whatever the caller's work does, and commits nothing else.
    try {
        auto q
            = NovaQuery({ "DECLARE /*PRG #2126*/", "  PRAGMA AUTONOMOUS_TRANSACTION;", "BEGIN",
                            "  INSERT INTO NORVA.LOG_NORVA (USUARIO, DATA, FORM, ACTION, OBSERVACAO)",
                            "  VALUES (USER, SYSDATE, :FORM, :ACTION, :OBSERVACAO);", "  COMMIT;", "END;" },
                { { "FORM", form }, { "ACTION", action }, { "OBSERVACAO", obs } });
        q->ExecSQL();
    } catch (...) {
    }
}

void TF_eDoc::CopiarChaveAcesso1Click(ui::Component*)
{
    if (Q_NFe.Active() && !Q_NFe.IsEmpty())
        ui::setClipboardText(Q_NFe.FieldByName(QStringLiteral("CHAVE_ACESSO"))->AsString());
}

void TF_eDoc::DBText4Click(ui::Component*)
{
    const QPoint at = ui::cursorPos();
    ppChaveAcesso.Popup(at.x(), at.y());
}

bool TF_eDoc::buscarEmpresaModeloMDFe(double id_mdfe, double& empresa, QString& modelo)
{
    auto q = NovaQuery({ "SELECT /*PRG #2127*/ M.CODIGO_EMPRESA, NVL(M.MODELO_CODIGO_DOCUMENTO, '58') MODELO",
                           "  FROM NORVA_FIS.MDFE M", " WHERE M.ID_MDFE = :ID_MDFE" },
        { { "ID_MDFE", id_mdfe } });
    q->Open();
    empresa = q->IsEmpty() ? 0 : q->FieldByName(QStringLiteral("CODIGO_EMPRESA"))->AsFloat();
    modelo = q->IsEmpty() ? QString() : q->FieldByName(QStringLiteral("MODELO"))->AsString();
    return !q->IsEmpty();
}

double TF_eDoc::buscarEmpresaNotaFiscal(double id_nota_fiscal)
{
    return consultas_nfe::buscarEmpresaNotaFiscal(id_nota_fiscal);
}
