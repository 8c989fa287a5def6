/*
 * Shows or hides the tab for the voltage group and connection type by the invoice's document
 * model, clears or defaults the two codes, and fills the lists they are picked from. monta binds
 * the combos and sets the SQL of the list queries, so it must run before abreListas opens them.
 * ConfiguraAbaEnergia reads and writes the invoice's fields through m_form.campo, and changes them
 * just while the form is inserting or editing.
 */
#include "purchase/invoices/detail/U_Nota_Entrada_Detalhe_Novo_Energia.h"

#include <initializer_list>

#include "frame/U_NORVA.h"
#include "platform/core/Abort.h"
#include "platform/db/Field.h"
#include "platform/ui/Dialogs.h"
#include "purchase/invoices/detail/U_Nota_Entrada_Detalhe_Novo.h"
#include "purchase/invoices/list/U_Nota_Entrada_Novo.h"

using namespace detalhenota;

DetalheNotaEnergia::DetalheNotaEnergia(
    TF_Nota_Entrada_Detalhe_Novo& form, ui::Component* dono, ui::PageControl* pai)
    : ParteDetalheNotaEm(form, dono, pai)
{
}

void DetalheNotaEnergia::ConfiguraAbaEnergia()
{
    // A missing model field gives an empty string, which counts as no energy bill. The trim lets a
    // padded "06 " match "06".
    const db::Field* modelo = m_form.campo(QStringLiteral("CODIGO_MODELO_DOCUMENTO"));
    const QString m = modelo ? modelo->AsString().trimmed() : QString();
    const bool energia = m == QLatin1String("06") || m == QLatin1String("28") || m == QLatin1String("29")
        || m == QLatin1String("66");
    // Outside these two states the method changes nothing but the tab's visibility.
    const bool editando = m_form.emInsercao() || m_form.emEdicao();
    const QStringList colunas { QStringLiteral("CODIGO_TIPO_LIGACAO"),
        QStringLiteral("CODIGO_GRUPO_TENSAO") };
    if (!energia) {
        // A null code and 0 both mean none: only a code actually held is cleared.
        if (editando)
            for (const QString& nome : colunas)
                if (db::Field* f = m_form.campo(nome); f && !f->IsNull() && f->AsFloat() != 0)
                    f->SetAsFloat(0);
        tbsEnergia.SetTabVisible(false);
        return;
    }
    tbsEnergia.SetTabVisible(true);
    bool falta = false;
    for (const QString& nome : colunas)
        if (const db::Field* f = m_form.campo(nome); f && (f->IsNull() || f->AsFloat() == 0))
            falta = true;
    // When both codes are already held, the company's parameters are not queried.
    if (!falta || !editando)
        return;
    auto q = NovaQuery();
    q->SQL().Add(QStringLiteral("SELECT /*PRG #1753*/ P.CODIGO_TIPO_LIGACAO, P.CODIGO_GRUPO_TENSAO"));
    q->SQL().Add(QStringLiteral("  FROM NORVA_MAT.PARAMETRO_MATERIAIS P"));
    q->SQL().Add(QStringLiteral(" WHERE P.CODIGO_EMPRESA = :CODIGO_EMPRESA"));
    q->ParamByName(QStringLiteral("CODIGO_EMPRESA"))
        ->SetAsFloat(m_form.campo(QStringLiteral("CODIGO_EMPRESA"))->AsFloat());
    q->Open();
    if (q->IsEmpty())
        return;
    // Each code is defaulted on its own, and a held one is never replaced. With connection type 2,
    // a null voltage group and company defaults 1 and 3, the type stays 2 and the group becomes 3.
    // A default of 0 is not copied, as it means none.
    for (const QString& nome : colunas) {
        db::Field* f = m_form.campo(nome);
        const db::Field* padrao = q->FindField(nome);
        if (f && padrao && (f->IsNull() || f->AsFloat() == 0) && padrao->AsFloat() > 0)
            f->SetAsFloat(padrao->AsFloat());
    }
}

void DetalheNotaEnergia::monta()
{
    tbsEnergia.SetCaption(QStringLiteral("Energia"));
    // Each combo stores CODIGO in the invoice's field and shows DESCRICAO, taken from a list query
    // separate from the invoice's dataset.
    ligaCampo(cmbGrupoTensao, QStringLiteral("CODIGO_GRUPO_TENSAO"));
    cmbGrupoTensao.SetListSource(&DS_GrupoTensao);
    cmbGrupoTensao.SetKeyField(QStringLiteral("CODIGO"));
    cmbGrupoTensao.SetListField(QStringLiteral("DESCRICAO"));
    ligaCampo(cmbTipoLigacao, QStringLiteral("CODIGO_TIPO_LIGACAO"));
    cmbTipoLigacao.SetListSource(&DS_TipoLigacao);
    cmbTipoLigacao.SetKeyField(QStringLiteral("CODIGO"));
    cmbTipoLigacao.SetListField(QStringLiteral("DESCRICAO"));
    qryTipoLigacao.SQL().Assign({ QStringLiteral(
        "SELECT /*PRG #1753*/ T.CODIGO, T.DESCRICAO FROM NORVA_FIS.V_TIPO_LIGACAO T ORDER BY T.CODIGO") });
    qryGrupoTensao.SQL().Assign({ QStringLiteral(
        "SELECT /*PRG #1753*/ G.CODIGO, G.DESCRICAO FROM NORVA_FIS.V_GRUPO_TENSAO G ORDER BY G.CODIGO") });
}

void DetalheNotaEnergia::posiciona()
{
    em(pnlNotaEnergiaEletrica, 0, 0, 1000, 64);
    rotulo(pnlNotaEnergiaEletrica, QStringLiteral("Grupo de Tensão"), 4, 4, 110);
    em(cmbGrupoTensao, 118, 4, 200);
    rotulo(pnlNotaEnergiaEletrica, QStringLiteral("Tipo de Ligação"), 4, 32, 110);
    em(cmbTipoLigacao, 118, 32, 200);
}

void DetalheNotaEnergia::abreListas()
{
    // Closing first makes Open run the query again, so a list that was already open is read
    // afresh.
    qryTipoLigacao.Close();
    qryTipoLigacao.Open();
    qryGrupoTensao.Close();
    qryGrupoTensao.Open();
}
