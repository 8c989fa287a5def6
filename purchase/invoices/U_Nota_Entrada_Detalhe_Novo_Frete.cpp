/*
 * Builds the page that links a freight invoice to the invoices whose freight it carries. Each row
 * of the link table holds its own key and two invoice keys, and the grid shows the number,
 * supplier and value of the carried invoice through joins. monta() has to come before any other
 * use, since it sets the SQL and creates the dialog through which rows are added and deleted.
 * abre() reads the links of the form's current invoice, and the insert handler puts that same
 * invoice on the freight side of a new link.
 */
#include "purchase/invoices/U_Nota_Entrada_Detalhe_Novo_Frete.h"

#include <initializer_list>
#include <utility>

#include "frame/U_NORVA.h"
#include "platform/core/Abort.h"
#include "platform/db/Field.h"
#include "platform/ui/Dialogs.h"
#include "purchase/invoices/U_Nota_Entrada_Detalhe_Novo.h"
#include "purchase/invoices/U_Nota_Entrada_Novo.h"

using namespace detalhenota;

DetalheNotaFrete::DetalheNotaFrete(
    TF_Nota_Entrada_Detalhe_Novo& form, ui::Component* dono, ui::PageControl* pai)
    : ParteDetalheNotaEm(form, dono, pai)
{
}

void DetalheNotaFrete::monta()
{
    TabSheetFrete.SetCaption(QStringLiteral("Rateio de Frete"));
    view_FreteNota.SetDataSource(&DS_Frete_Nota);
    const std::pair<ui::GridDBColumn*, const char*> colunas[] = {
        { &view_FreteNotaESPECIE, "Esp." },
        { &view_FreteNotaNOTA_ENTRADA, "Nota Entrada" },
        { &view_FreteNotaSERIE, "Série" },
        { &view_FreteNotaCODIGO_FORNECEDOR, "Fornecedor" },
        { &view_FreteNotaRAZAO_SOCIAL, "Razão Social" },
        { &view_FreteNotaVALOR_TOTAL, "Valor" },
    };
    for (const auto& [coluna, titulo] : colunas) {
        // Takes the field name from what follows the view's name in the column's name, so
        // "view_FreteNotaSERIE" is bound to "SERIE". The columns must keep that prefix.
        coluna->SetFieldName(coluna->Name().mid(view_FreteNota.Name().size()));
        coluna->SetCaption(QString::fromUtf8(titulo));
        coluna->SetEditing(false);
    }
    view_FreteNotaVALOR_TOTAL.SetDisplayFormat(QStringLiteral("###,###,##0.00"));
    botao(B_Adiciona_Nota, QStringLiteral("Adiciona registro "), "novo");
    botao(B_Exclui_Nota, QStringLiteral("Exclui registro "), "exclui");
    // The parameter is named after the invoice key but is compared with SEQUENCIAL_NOTA_FRETE: the
    // open invoice is the freight one, and N is the invoice it carries. The joins are inner joins,
    // so a link without a matching invoice or supplier does not appear.
    Q_Frete_Nota.SQL().Assign(
        { QStringLiteral(
              "SELECT /*PRG #1753*/ F.*, N.NOTA_ENTRADA, N.SERIE, N.ESPECIE, N.DATA_ENTRADA, N.VALOR_TOTAL,"),
            QStringLiteral("       FO.RAZAO_SOCIAL, FO.CODIGO_FORNECEDOR"),
            QStringLiteral(
                "  FROM norva_mat.frete_nota_entrada F, NORVA_MAT.NOTA_ENTRADA N, NORVA_MAT.FORNECEDOR FO"),
            QStringLiteral(" WHERE N.SEQUENCIAL_NOTA_ENTRADA = F.SEQUENCIAL_NOTA_ENTRADA"),
            QStringLiteral("   AND FO.CODIGO_FORNECEDOR = N.CODIGO_FORNECEDOR"),
            QStringLiteral("   AND F.SEQUENCIAL_NOTA_FRETE = :SEQUENCIAL_NOTA_ENTRADA") });
    Upd_Frete_Nota.SetName(QStringLiteral("Upd_Frete_Nota"));
    // Only the three keys of the link are stored. The other columns of the SELECT belong to the
    // invoice and the supplier and are never written from here.
    Upd_Frete_Nota.InsertSQL().Assign({ QStringLiteral("INSERT INTO norva_mat.frete_nota_entrada"),
        QStringLiteral("  (SEQUENCIAL_FRETE_NOTA_ENTRADA, SEQUENCIAL_NOTA_FRETE, SEQUENCIAL_NOTA_ENTRADA)"),
        QStringLiteral(
            "VALUES (:SEQUENCIAL_FRETE_NOTA_ENTRADA, :SEQUENCIAL_NOTA_FRETE, :SEQUENCIAL_NOTA_ENTRADA)") });
    Upd_Frete_Nota.ModifySQL().Assign({ QStringLiteral("UPDATE norva_mat.frete_nota_entrada"),
        QStringLiteral("   SET SEQUENCIAL_NOTA_FRETE = :SEQUENCIAL_NOTA_FRETE,"),
        QStringLiteral("       SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA"),
        QStringLiteral(" WHERE SEQUENCIAL_FRETE_NOTA_ENTRADA = :OLD_SEQUENCIAL_FRETE_NOTA_ENTRADA") });
    Upd_Frete_Nota.DeleteSQL().Assign({ QStringLiteral("DELETE FROM norva_mat.frete_nota_entrada"),
        QStringLiteral(" WHERE SEQUENCIAL_FRETE_NOTA_ENTRADA = :OLD_SEQUENCIAL_FRETE_NOTA_ENTRADA") });
    Q_Frete_Nota.SetUpdateObject(&Upd_Frete_Nota);
    Q_Frete_Nota.SetCachedUpdates(true);
    Q_Frete_Nota.AfterInsert = [this](db::Dataset& d) { Q_Frete_NotaAfterInsert(d); };
    grd_FreteNota.SetPopupMenu(&PopupMenu6);
    Adiciona4.SetCaption(QStringLiteral("&Adiciona"));
    Exclui4.SetCaption(QStringLiteral("&Exclui"));
    B_Adiciona_Nota.OnClick = ui::bind(this, &DetalheNotaFrete::B_Adiciona_NotaClick);
    // Copies the handler just given to the button, so the two assignments must stay in this order.
    Adiciona4.OnClick = B_Adiciona_Nota.OnClick;
    B_Exclui_Nota.OnClick = ui::bind(this, &DetalheNotaFrete::B_Exclui_NotaClick);
    Exclui4.OnClick = B_Exclui_Nota.OnClick;
    F_Nota_Entrada_Frete_Novo
        = std::make_unique<TF_Nota_Entrada_Frete_Novo>(m_dono, DS_Frete_Nota, m_form.Lista.Q_Nota_Entrada);
}

void DetalheNotaFrete::posiciona()
{
    panelFrete.SetAlign(ui::alTop);
    panelFrete.SetHeight(30);
    em(B_Adiciona_Nota, 4, 4, 80);
    em(B_Exclui_Nota, 88, 4, 80);
    grd_FreteNota.SetAlign(ui::alClient);
}

void DetalheNotaFrete::abre()
{
    m_form.reabreComChave(Q_Frete_Nota);
}

void DetalheNotaFrete::Q_Frete_NotaAfterInsert(db::Dataset& DataSet)
{
    // The key comes from an Oracle sequence as soon as the row is inserted in the dataset. A
    // number drawn for a row that is then cancelled is not given back, so gaps in the keys are
    // normal.
    auto q
        = NovaQuery({ "SELECT /*PRG #1753*/ NORVA_MAT.SQ_FRETE_NOTA_ENTRADA.NEXTVAL SEQUENCIAL FROM DUAL" });
    q->Open();
    DataSet.FieldByName(QStringLiteral("SEQUENCIAL_FRETE_NOTA_ENTRADA"))
        ->SetValue(q->FieldByName(QStringLiteral("SEQUENCIAL"))->Value());
    // The open invoice goes in the freight column. The carried invoice, SEQUENCIAL_NOTA_ENTRADA,
    // is left for later because it is not known at this point.
    DataSet.FieldByName(QStringLiteral("SEQUENCIAL_NOTA_FRETE"))->SetAsFloat(m_form.chaveNota());
}

void DetalheNotaFrete::B_Adiciona_NotaClick(ui::Component*)
{
    if (!B_Adiciona_Nota.Enabled())
        return;
    m_form.gravaCabecalho();
    // Sets the key by hand because the Close and Open below run the query with whatever value the
    // parameter holds. It follows gravaCabecalho() so that the key is read after the header has
    // been handled.
    Q_Frete_Nota.ParamByName(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"))->SetAsFloat(m_form.chaveNota());
    F_Nota_Entrada_Frete_Novo->NovoRegistro(Q_Frete_Nota);
    // The new row has only its keys from the insert handler and the dialog's work; a fresh read
    // fetches the joined invoice and supplier columns for the grid.
    Q_Frete_Nota.Close();
    Q_Frete_Nota.Open();
}

void DetalheNotaFrete::B_Exclui_NotaClick(ui::Component*)
{
    // The menu shares this handler, so the button's state is tested here as well, and an empty
    // list leaves nothing to delete.
    if (!B_Exclui_Nota.Enabled() || Q_Frete_Nota.IsEmpty())
        return;
    F_Nota_Entrada_Frete_Novo->ExcluiRegistro(Q_Frete_Nota);
}
