/*
 * Lists the open divergences of one incoming invoice in a read-only grid. The constructor writes
 * the query, binds the grid to it through DS_Compra and installs the cell painter, which then
 * colours each row by its TIPO. The invoice is chosen by the query's SEQUENCIAL_NOTA_ENTRADA
 * parameter.
 */
#include "purchase/invoices/subforms/U_Consulta_Divergencia_Detalhe_Novo.h"

TF_Consulta_Divergencia_Detalhe_Novo* F_Consulta_Divergencia_Detalhe_Novo = nullptr;

namespace {

constexpr ui::TColor kCorSelecao = 6956042;

} // namespace

TF_Consulta_Divergencia_Detalhe_Novo::TF_Consulta_Divergencia_Detalhe_Novo(ui::Component* AOwner)
    : TF_Single_Form(AOwner, QStringLiteral("TF_Consulta_Divergencia_Detalhe_Novo"),
        QStringLiteral("F_Consulta_Divergencia_Detalhe_Novo"))
{
    SetCaption(QStringLiteral("Detalhes Divergências"));
    SetWidth(760);
    SetHeight(420);
    B_Sair.SetCaption(QStringLiteral("Sair"));
    // A null SITUACAO counts as 'X' and stays in the list; compared directly with 'R' it would
    // give neither true nor false, and Oracle would drop the row. The NOT EXISTS leaves out
    // divergences that already have a row in NOTA_ENTRADA_OCORR_ITEM.
    Q_Compra.SQL().Assign({ QStringLiteral(
                                "SELECT /*PRG #1753*/ D.TIPO, D.DESCRICAO OCORRENCIA, D.VALOR_A, D.VALOR_B"),
        QStringLiteral("  FROM NORVA_MAT.NOTA_ENTRADA_DIVERGENCIA D"),
        QStringLiteral(" WHERE D.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA"),
        QStringLiteral("   AND NVL(D.SITUACAO, 'X') <> 'R'"),
        QStringLiteral("   AND NOT EXISTS (SELECT 1 FROM NORVA_MAT.NOTA_ENTRADA_OCORR_ITEM I"),
        QStringLiteral(
            "                    WHERE I.ID_NOTA_ENTRADA_DIVERGENCIA = D.ID_NOTA_ENTRADA_DIVERGENCIA)") });
    grdDivergencias.SetAlign(ui::alClient);
    grdDivergenciasDBTableView1.SetDataSource(&DS_Compra);
    grdDivergenciasDBTableView1.SetEditing(false);
    // The field names must match the query's output columns: OCORRENCIA is the alias given to
    // DESCRICAO.
    const std::pair<ui::GridDBColumn*, std::pair<const char*, const char*>> colunas[] = {
        { &grdDivergenciasTIPO, { "TIPO", "Tipo" } },
        { &grdDivergenciasOCORRENCIA, { "OCORRENCIA", "Ocorrência" } },
        { &grdDivergenciasVALOR_A, { "VALOR_A", "Valor A" } },
        { &grdDivergenciasVALOR_B, { "VALOR_B", "Valor B" } },
    };
    for (const auto& [coluna, def] : colunas) {
        coluna->SetFieldName(QString::fromLatin1(def.first));
        coluna->SetCaption(QString::fromUtf8(def.second));
        coluna->SetEditing(false);
    }
    grdDivergenciasOCORRENCIA.SetWidth(420);
    // Only the occurrence opens, read-only, in its pop-up.
    ocorrenciaMemo.SetReadOnly(true);
    grdDivergenciasOCORRENCIA.SetProperties(&ocorrenciaMemo);
    grdDivergenciasDBTableView1.OnCustomDrawCell
        = [this](ui::GridDBTableView* Sender, ui::GridCellDraw& Cell) {
              grdDivergenciasDBTableView1CustomDrawCell(Sender, Cell);
          };
    // DoCreate comes last, so whatever it runs finds the query text, columns and painter in place.
    DoCreate();
}

TF_Consulta_Divergencia_Detalhe_Novo::~TF_Consulta_Divergencia_Detalhe_Novo()
{
    FormDestroy(this);
    // The global is cleared only when it points to this form, so destroying one instance leaves a
    // pointer to another intact.
    if (F_Consulta_Divergencia_Detalhe_Novo == this)
        F_Consulta_Divergencia_Detalhe_Novo = nullptr;
}

void TF_Consulta_Divergencia_Detalhe_Novo::FormShow(ui::Component* Sender)
{
    TF_Single_Form::FormShow(Sender);
    if (grdDivergencias.CanFocus())
        grdDivergencias.SetFocus();
}

void TF_Consulta_Divergencia_Detalhe_Novo::grdDivergenciasDBTableView1CustomDrawCell(
    ui::GridDBTableView*, ui::GridCellDraw& Cell)
{
    // Selection is tested first, so a selected row of type O shows white text and not red.
    if (Cell.Selected) {
        Cell.Color = kCorSelecao;
        Cell.FontColor = ui::clWhite;
    } else {
        // The type is read from the row being painted, so every cell of an O row turns red, not
        // just the TIPO cell.
        Cell.FontColor
            = Cell.Value(&grdDivergenciasTIPO).toString() == QLatin1String("O") ? ui::clRed : ui::clBlack;
    }
}
