#include "purchase/invoices/U_Nota_Entrada_Detalhe_Novo_Anexos.h"

#include <initializer_list>
#include <utility>

#include "frame/U_NORVA.h"
#include "platform/core/Abort.h"
#include "platform/db/Field.h"
#include "platform/ui/Dialogs.h"
#include "purchase/invoices/U_Nota_Entrada_Detalhe_Novo.h"
#include "purchase/invoices/U_Nota_Entrada_Novo.h"

using namespace detalhenota;

DetalheNotaAnexos::DetalheNotaAnexos(
    TF_Nota_Entrada_Detalhe_Novo& form, ui::Component* dono, ui::PageControl* pai)
    : ParteDetalheNotaEm(form, dono, pai)
{
}

void DetalheNotaAnexos::monta()
{
    tabAnexos.SetCaption(QStringLiteral("Anexos"));
    view_Anexos.SetDataSource(&DS_NotaEntradaAnexos);
    // Read-only columns: an attachment changes only through its buttons.
    const std::pair<ui::GridDBColumn*, const char*> colunas[] = { { &view_AnexosORIGEM, "Origem" },
        { &view_AnexosDESCRICAO, "Descrição" }, { &view_AnexosNOME_ARQUIVO, "Arquivo" } };
    for (const auto& [coluna, titulo] : colunas) {
        coluna->SetFieldName(coluna->Name().mid(view_Anexos.Name().size()));
        coluna->SetCaption(QString::fromUtf8(titulo));
        coluna->SetEditing(false);
    }
    botao(B_AdicionaAnexos, QStringLiteral("Adiciona Anexo"), "novo");
    botao(B_ModificaAnexos, QStringLiteral("Modifica Anexo"), "altera");
    botao(B_ExcluiAnexos, QStringLiteral("Exclui Anexo"), "exclui");
    Q_NotaEntradaAnexos.SQL().Assign(
        { QStringLiteral(
              "SELECT /*PRG #1753*/ A.ID_NOTA_ENTRADA_ANEXOS, A.SEQUENCIAL_NOTA_ENTRADA, A.DESCRICAO, "
              "A.NOME_ARQUIVO,"),
            QStringLiteral("       'N' TIPO, 'Nota Entrada' ORIGEM"),
            QStringLiteral("  FROM NORVA_MAT.NOTA_ENTRADA_ANEXOS A"),
            QStringLiteral(" WHERE A.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA"),
            QStringLiteral("   AND A.SEQUENCIAL_TITULO_PAGAR IS NULL"), QStringLiteral("UNION ALL"),
            QStringLiteral(
                "SELECT A.ID_NOTA_ENTRADA_ANEXOS, A.SEQUENCIAL_NOTA_ENTRADA, A.DESCRICAO, A.NOME_ARQUIVO,"),
            QStringLiteral("       'T' TIPO, 'Título' || ' - ' || T.NUMERO_TITULO ORIGEM"),
            QStringLiteral("  FROM NORVA_MAT.NOTA_ENTRADA_ANEXOS A, NORVA_FIN.TITULO_PAGAR T"),
            QStringLiteral(" WHERE T.SEQUENCIAL_TITULO_PAGAR = A.SEQUENCIAL_TITULO_PAGAR"),
            QStringLiteral("   AND A.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA") });
    Q_NotaEntradaAnexos.SetCachedUpdates(true);
}

void DetalheNotaAnexos::posiciona()
{
    em(B_AdicionaAnexos, 4, 4, 80);
    em(B_ModificaAnexos, 88, 4, 80);
    em(B_ExcluiAnexos, 172, 4, 80);
    grd_Anexos.SetAlign(ui::alClient);
}

void DetalheNotaAnexos::abre()
{
    m_form.reabreComChave(Q_NotaEntradaAnexos);
}

void DetalheNotaAnexos::ativa()
{
    const db::Field* tipo
        = Q_NotaEntradaAnexos.Active() ? Q_NotaEntradaAnexos.FindField(QStringLiteral("TIPO")) : nullptr;
    const bool propria = tipo && !Q_NotaEntradaAnexos.IsEmpty() && tipo->AsString() == QLatin1String("N");
    B_ModificaAnexos.SetEnabled(propria);
    B_ExcluiAnexos.SetEnabled(propria);
}
