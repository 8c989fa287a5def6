// The payment receipt of the titles selected in the list: the selection handed to the receipt
// queries, the layout the installation chose, the payment date of the one-day layouts and the
// preview.

#include <memory>

#include "frame/U_NORVA.h"
#include "framework/U_Preview.h"
#include "payables/titles/ReciboTituloPagar.h"
#include "payables/titles/U_Titulo_Pagar.h"
#include "payables/titles/U_Titulo_Pagar_DataPagamento.h"
#include "platform/db/Field.h"
#include "platform/ui/Dialogs.h"

void TF_Titulo_Pagar::B_ReciboClick(ui::Component*)
{
    db::Query& q = Q_TituloPagar;
    if (!q.Active() || q.IsEmpty())
        return;
    ui::DBGridBookmarks& selecionados = DBGrid1.SelectedRows();
    if (selecionados.Count() == 0 || !selecionados.CurrentRowSelected()) {
        ui::MessageDlg(
            QStringLiteral("ATENÇÃO: É necessário selecionar o(s) Título(s) !"), ui::mtInformation, ui::mbOK);
        if (DBGrid1.CanFocus())
            DBGrid1.SetFocus();
        return;
    }
    // The selected keys, for the receipt queries; the current row stays current.
    const db::Bookmark atual = q.GetBookmark();
    q.DisableControls();
    try {
        LimpaClausulaIn(0);
        for (int i = 0; i < selecionados.Count(); ++i) {
            q.GotoBookmark(selecionados.Items(i));
            InsereClausulaIn(0, q.FieldByName(QStringLiteral("SEQUENCIAL_TITULO_PAGAR"))->AsFloat());
        }
    } catch (...) {
        q.GotoBookmark(atual);
        q.EnableControls();
        throw;
    }
    q.GotoBookmark(atual);
    q.EnableControls();

    TF_Titulo_Pagar_DataPagamento& dialogo = *F_Titulo_Pagar_DataPagamento;
    dialogo.abreEmpresa(q.FieldByName(QStringLiteral("CODIGO_EMPRESA"))->AsFloat());
    const QString parametro = BuscaConfiguracao(QStringLiteral("IMPRIME_RECIBO_PAGAR")).toString();
    const recibos::Layout layout = recibos::layout(parametro);
    if (layout == recibos::Layout::A || layout == recibos::Layout::D || layout == recibos::Layout::F) {
        ui::MessageDlg(
            QStringLiteral("Leiaute de recibo não disponível: ") + parametro, ui::mtError, ui::mbOK);
        return;
    }
    dialogo.setDataPagamento(QDate());
    if (recibos::pedeData(layout)) {
        auto ultimo = NovaQuery(
            { "SELECT /*PRG #4043*/ MAX(X.DATA) DATA FROM (",
                "SELECT P.DATA FROM NORVA_FIN.PAGAMENTO_TITULO P, NORVA_FIN.TIPO_BAIXA B",
                " WHERE P.SEQUENCIAL_TITULO_PAGAR = :SEQUENCIAL_TITULO_PAGAR",
                "   AND B.CODIGO_TIPO_BAIXA = P.CODIGO_TIPO_BAIXA AND B.PAGAR = 1 AND B.TIPO IN ('B', 'C', "
                "'D')",
                "UNION ALL", "SELECT P.DATA FROM NORVA_FIN.PAGAMENTO_FATURA P, NORVA_FIN.TIPO_BAIXA B",
                " WHERE P.SEQUENCIAL_TITULO_PAGAR = :SEQUENCIAL_TITULO_PAGAR",
                "   AND B.CODIGO_TIPO_BAIXA = P.CODIGO_TIPO_BAIXA AND B.PAGAR = 1 AND B.TIPO IN ('B', 'C', "
                "'D')) X" },
            { { "SEQUENCIAL_TITULO_PAGAR",
                q.FieldByName(QStringLiteral("SEQUENCIAL_TITULO_PAGAR"))->AsFloat() } });
        ultimo->Open();
        if (ultimo->IsEmpty() || ultimo->Fields(0)->IsNull()) {
            ui::MessageDlg(QStringLiteral("Não existe Pagamento nesta data!"), ui::mtWarning, ui::mbOK);
            return;
        }
        dialogo.setDataPagamento(ultimo->Fields(0)->AsDateTime().date());
        if (dialogo.ShowModal() != ui::mrOk)
            return;
    }
    if (dialogo.abreRecibo() <= 0) {
        ui::MessageDlg(QStringLiteral("Não existe pagamento para o título ")
                + q.FieldByName(QStringLiteral("NUMERO_TITULO"))->AsString() + QStringLiteral("!"),
            ui::mtWarning, ui::mbOK);
        return;
    }
    auto preview = std::make_unique<TF_Preview>(this);
    preview->Execute(dialogo.relatorio(layout), dialogo.pipelines);
}
