// The item form's asset routines: the ones the invoice's item save calls without showing the form,
// the save from the asset and CIAP tabs, and the tab's arrangement when the form comes up.

#include "platform/core/Abort.h"
#include "platform/db/Field.h"
#include "platform/ui/Dialogs.h"
#include "purchase/items/U_Nota_Entrada_Detalhe_Item_Novo.h"

bool TF_Nota_Entrada_Detalhe_Item_Novo::ligaPatrimonio()
{
    const ui::NotifyEvent ativa = OnActivate;
    OnActivate = [this, ativa](ui::Component* Sender) {
        arranjaPatrimonio();
        if (ativa)
            ativa(Sender);
    };
    const ui::CloseQueryEvent consulta = OnCloseQuery;
    OnCloseQuery = [this, consulta](ui::Component* Sender, bool& CanClose) {
        if (consulta)
            consulta(Sender, CanClose);
        // A closed invoice's item can be neither changed nor saved, so its instalments cannot hold
        // the form open.
        const QString s = situacao();
        if (CanClose && MainTable && s != QLatin1String("F") && s != QLatin1String("O")
            && !validaSomaParcelaCIAPBem())
            CanClose = false;
    };
    return true;
}

void TF_Nota_Entrada_Detalhe_Item_Novo::arranjaPatrimonio()
{
    if (!MainTable)
        return;
    PatrimonioItem.Arranja();
    if (TabPatrimonio.TabVisible() && TabObjetoCusto.TabVisible())
        LocalizacaoBens.Abre();
    CiapItem.Arranja();
    // A closed invoice keeps the tab as the show locked it.
    const QString s = situacao();
    if (s == QLatin1String("F") || s == QLatin1String("O"))
        HabilitaControles(&TabPatrimonio, false);
}

BensItemEntrada TF_Nota_Entrada_Detalhe_Item_Novo::Bens()
{
    // The invoice's item save may call the routines of a form it never showed.
    if (!Q_Categoria.Active())
        abreCategoria();
    const db::Field* operacao = Q_Categoria.FindField(QStringLiteral("OPERACAO_CONTROLE_PATRIMONIAL"));
    return BensItemEntrada(item(), m_nota,
        { static_cast<int>(categoria("CONTROLE_PATRIMONIAL")),
            operacao && !Q_Categoria.IsEmpty() ? operacao->AsString().left(1) : QString() });
}

bool TF_Nota_Entrada_Detalhe_Item_Novo::GerarBem()
{
    BensItemEntrada bens = Bens();
    QString codigo;
    try {
        codigo = bens.GerarBem();
    } catch (...) {
        PatrimonioItem.AbreSeriePlaca();
        throw;
    }
    if (!codigo.isEmpty()) {
        PatrimonioItem.codBemNew = codigo;
        PatrimonioItem.AbreSeriePlaca();
    }
    return true;
}

void TF_Nota_Entrada_Detalhe_Item_Novo::atualizaDadosBemPatrimonio()
{
    Bens().atualizaDadosBemPatrimonio();
}

void TF_Nota_Entrada_Detalhe_Item_Novo::GravaItemPatrimonio(bool)
{
    const QString recusa = Bens().VerificaValorCiap();
    if (!recusa.isEmpty()) {
        ui::MessageDlg(recusa, ui::mtError, ui::mbOK);
        throw ui::Abort();
    }
    // The whole save, the item's checks included, rather than a bare post that skips them.
    Grava();
    if (item().State() == db::DataSetState::Browse)
        item().Edit();
}

void TF_Nota_Entrada_Detalhe_Item_Novo::Base_Depreciacao_Bem(bool valoresAlterados)
{
    db::Field* base = campo(QStringLiteral("VALOR_BASE_DEPRECIACAO_BEM"));
    if (!base || !detailgrid::EmEdicao(item()) || Bens().controle().controle != 1)
        return;
    const bool alterado = valoresAlterados || valor_unitario_Old != valor_unitario_new
        || quantidade_Old != quantidade_new || CiapItem.valorBaseCiapOld != CiapItem.valorBaseCiapNew
        || Custo_medio_unit_old != Custo_medio_unit_new;
    if (base->IsNull() || base->AsDecimal().isZero() || alterado)
        base->SetAsDecimal(Bens().BaseDepreciacao());
}

bool TF_Nota_Entrada_Detalhe_Item_Novo::validaSomaParcelaCIAPBem()
{
    BensItemEntrada bens = Bens();
    if (!bens.controle().geraBens())
        return true;
    if (CiapItem.Q_CiapBem.Active())
        CiapItem.AbreParcelas();
    const QString divergencia = bens.VerificaParcelasCiap();
    if (divergencia.isEmpty())
        return true;
    ui::MessageDlg(divergencia, ui::mtInformation, ui::mbOK);
    return false;
}

void TF_Nota_Entrada_Detalhe_Item_Novo::excluirCiapItem(double sequencialItemEntrada)
{
    BensItemEntrada::excluirCiapItem(sequencialItemEntrada);
}
