/*
 * Fills the attachments tab of the invoice form: a grid over a query that joins the invoice's own
 * attachments with those of its payable titles. Wiring is done once in monta, while abre reads the
 * rows by the invoice's key and ativa then sets the buttons by the current row. Adding and
 * changing first save a header that is being edited, then hand the query to the small edit form,
 * and all three buttons end by reading the list again. The edit form's commit callback stores the
 * chosen file under the row's key.
 */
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

// Nothing is opened here: the query needs the invoice's key, which abre binds later. The edit form
// is created last, on the data source of the query set up above.
void DetalheNotaAnexos::monta()
{
    tabAnexos.SetCaption(QStringLiteral("Anexos"));
    view_Anexos.SetDataSource(&DS_NotaEntradaAnexos);
    // Read-only columns: an attachment changes only through its buttons.
    const std::pair<ui::GridDBColumn*, const char*> colunas[] = { { &view_AnexosORIGEM, "Origem" },
        { &view_AnexosDESCRICAO, "Descrição" }, { &view_AnexosNOME_ARQUIVO, "Arquivo" } };
    for (const auto& [coluna, titulo] : colunas) {
        // The field name is the column's name without the view's name: view_AnexosDESCRICAO less
        // view_Anexos gives DESCRICAO. A column named otherwise would be bound to a wrong field.
        coluna->SetFieldName(coluna->Name().mid(view_Anexos.Name().size()));
        coluna->SetCaption(QString::fromUtf8(titulo));
        coluna->SetEditing(false);
    }
    botao(B_AdicionaAnexos, QStringLiteral("Adiciona Anexo"), "novo");
    botao(B_ModificaAnexos, QStringLiteral("Modifica Anexo"), "altera");
    botao(B_ExcluiAnexos, QStringLiteral("Exclui Anexo"), "exclui");
    // The two halves do not overlap: rows without a title get TIPO 'N', rows with one get 'T' and
    // an origin such as "Título - 123". Both use the same parameter name, so one key serves the
    // whole union.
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
    // A union has no single table to write to, so each kind of change has its own statement. TIPO
    // and ORIGEM are computed and appear in none of them. The insert leaves the title column out,
    // so a new row returns in the 'N' half.
    Upd_NotaEntradaAnexos.SetName(QStringLiteral("Upd_NotaEntradaAnexos"));
    Upd_NotaEntradaAnexos.InsertSQL().Assign({ QStringLiteral("INSERT INTO NORVA_MAT.NOTA_ENTRADA_ANEXOS"),
        QStringLiteral("  (ID_NOTA_ENTRADA_ANEXOS, SEQUENCIAL_NOTA_ENTRADA, DESCRICAO, NOME_ARQUIVO)"),
        QStringLiteral(
            "VALUES (:ID_NOTA_ENTRADA_ANEXOS, :SEQUENCIAL_NOTA_ENTRADA, :DESCRICAO, :NOME_ARQUIVO)") });
    Upd_NotaEntradaAnexos.ModifySQL().Assign({ QStringLiteral("UPDATE NORVA_MAT.NOTA_ENTRADA_ANEXOS"),
        QStringLiteral("   SET DESCRICAO = :DESCRICAO, NOME_ARQUIVO = :NOME_ARQUIVO"),
        QStringLiteral(" WHERE ID_NOTA_ENTRADA_ANEXOS = :OLD_ID_NOTA_ENTRADA_ANEXOS") });
    Upd_NotaEntradaAnexos.DeleteSQL().Assign({ QStringLiteral("DELETE FROM NORVA_MAT.NOTA_ENTRADA_ANEXOS"),
        QStringLiteral(" WHERE ID_NOTA_ENTRADA_ANEXOS = :OLD_ID_NOTA_ENTRADA_ANEXOS") });
    Q_NotaEntradaAnexos.SetUpdateObject(&Upd_NotaEntradaAnexos);
    Q_NotaEntradaAnexos.SetCachedUpdates(true);
    Q_NotaEntradaAnexos.AfterInsert = [this](db::Dataset& d) { Q_NotaEntradaAnexosAfterInsert(d); };
    B_AdicionaAnexos.OnClick = ui::bind(this, &DetalheNotaAnexos::B_AdicionaAnexosClick);
    B_ModificaAnexos.OnClick = ui::bind(this, &DetalheNotaAnexos::B_ModificaAnexosClick);
    B_ExcluiAnexos.OnClick = ui::bind(this, &DetalheNotaAnexos::B_ExcluiAnexosClick);
    F_Nota_Entrada_Detalhe_Anexos_Novo
        = std::make_unique<TF_Nota_Entrada_Detalhe_Anexos_Novo>(m_dono, DS_NotaEntradaAnexos);
    // The chosen file is stored once the row is written, in the same transaction.
    F_Nota_Entrada_Detalhe_Anexos_Novo->OnCommit = [this](bool exclusao) {
        // A deletion has no file to store. Otherwise the key is read from the current row, which
        // must still be the one just written.
        if (!exclusao)
            GravaArquivoAnexo(
                Q_NotaEntradaAnexos.FieldByName(QStringLiteral("ID_NOTA_ENTRADA_ANEXOS"))->AsFloat(),
                F_Nota_Entrada_Detalhe_Anexos_Novo->arquivoAnexado);
    };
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

// Changing and deleting are offered for the invoice's own attachments alone; a title's attachment
// ('T') is only listed. A closed or empty query disables both buttons.
void DetalheNotaAnexos::ativa()
{
    const db::Field* tipo
        = Q_NotaEntradaAnexos.Active() ? Q_NotaEntradaAnexos.FindField(QStringLiteral("TIPO")) : nullptr;
    const bool propria = tipo && !Q_NotaEntradaAnexos.IsEmpty() && tipo->AsString() == QLatin1String("N");
    B_ModificaAnexos.SetEnabled(propria);
    B_ExcluiAnexos.SetEnabled(propria);
}

void DetalheNotaAnexos::Q_NotaEntradaAnexosAfterInsert(db::Dataset& DataSet)
{
    // The key is drawn at insert, not at the write, so the commit callback already knows it when
    // it stores the file.
    DataSet.FieldByName(QStringLiteral("ID_NOTA_ENTRADA_ANEXOS"))
        ->SetAsFloat(ProximoSequencial(QStringLiteral("NORVA_MAT.SQ_NOTA_ENTRADA_ANEXOS")));
    DataSet.FieldByName(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"))->SetAsFloat(m_form.chaveNota());
    // TIPO is not saved; it is set so that the new row counts as the invoice's own until the list
    // is read again.
    DataSet.FieldByName(QStringLiteral("TIPO"))->SetAsString(QStringLiteral("N"));
}

void DetalheNotaAnexos::B_AdicionaAnexosClick(ui::Component*)
{
    m_form.verificaNotaEditavel();
    // A new invoice has no stored row yet, so the header is saved before an attachment refers to
    // its key.
    if (m_form.emEdicao() || m_form.emInsercao())
        m_form.gravaCabecalho();
    F_Nota_Entrada_Detalhe_Anexos_Novo->NovoRegistro(Q_NotaEntradaAnexos);
    abre();
}

void DetalheNotaAnexos::B_ModificaAnexosClick(ui::Component*)
{
    // The button's state carries the rule of ativa, so a title's attachment stops here as well as
    // an empty list.
    if (!B_ModificaAnexos.Enabled() || Q_NotaEntradaAnexos.IsEmpty())
        return;
    m_form.verificaNotaEditavel();
    if (m_form.emEdicao() || m_form.emInsercao())
        m_form.gravaCabecalho();
    F_Nota_Entrada_Detalhe_Anexos_Novo->AlteraRegistro(Q_NotaEntradaAnexos);
    abre();
}

void DetalheNotaAnexos::B_ExcluiAnexosClick(ui::Component*)
{
    if (!B_ExcluiAnexos.Enabled() || Q_NotaEntradaAnexos.IsEmpty())
        return;
    m_form.verificaNotaEditavel();
    // Unlike adding and changing, a deletion does not save the header first.
    F_Nota_Entrada_Detalhe_Anexos_Novo->ExcluiRegistro(Q_NotaEntradaAnexos, true, 0);
    abre();
}
