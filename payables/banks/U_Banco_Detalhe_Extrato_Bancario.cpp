/*
 * Edits one statement text together with the credit and debit history codes it maps to. A typed
 * code is checked against the database when its edit is left, and its description is then written
 * into the same record. The "..." button or F3 opens a look-up whose choice is put into the code
 * field and goes through that same check. Credit and debit share this path, and the movement kind
 * picks the columns and the edit. A refused code shows a message and ends in an Abort, so whatever
 * called the check does not go on.
 */
#include "payables/banks/U_Banco_Detalhe_Extrato_Bancario.h"

#include "frame/U_NORVA.h"
#include "framework/C_PesquisaGlobal.h"
#include "framework/DetailGridComum.h"
#include "framework/DialogosGlobais.h"
#include "platform/core/Abort.h"
#include "platform/db/DataSource.h"
#include "platform/db/Field.h"
#include "platform/ui/Dialogs.h"

namespace {

// The code and description columns of a movement kind's history.
struct ColunasHistorico {
    const char* codigo;
    const char* descricao;
};

// The credit code has the column without a suffix and the debit code the one ending in _DEB; a
// kind other than Credito gets the debit pair.
ColunasHistorico colunas(banco::Movimento movimento)
{
    return movimento == banco::Movimento::Credito
        ? ColunasHistorico { "CODIGO_HISTORICO_BANCARIO", "DESC_HIST_CRE" }
        : ColunasHistorico { "CODIGO_HISTORICO_BANCARIO_DEB", "DESC_HIST_DEB" };
}

// Reads the description and kind stored for a code, or nullopt when there is no such history. The
// code is bound as a number, and QVariant gives 0 for a value it cannot convert, so such a code is
// looked up as 0.
std::optional<banco::HistoricoBancario> leHistorico(const QVariant& codigo)
{
    auto q = NovaQuery();
    q->SQL().Assign(banco::sqlHistoricoBancario());
    q->ParamByName(QStringLiteral("codigo"))->SetAsFloat(codigo.toDouble());
    q->Open();
    if (q->IsEmpty())
        return std::nullopt;
    return banco::HistoricoBancario { q->FieldByName(QStringLiteral("DESCRICAO"))->AsString(),
        q->FieldByName(QStringLiteral("TIPO"))->AsString() };
}

} // namespace

// The controls are bound to mapeamentos by address, so it must outlive this form; the bank detail
// form passes its own DS_HistConcBanco.
TF_Banco_Detalhe_Extrato_Bancario::TF_Banco_Detalhe_Extrato_Bancario(
    ui::Component* AOwner, db::DataSource& mapeamentos)
    : TF_DetailGrid2(AOwner, QStringLiteral("TF_Banco_Detalhe_Extrato_Bancario"))
{
    using Self = TF_Banco_Detalhe_Extrato_Bancario;
    SetName(QStringLiteral("F_Banco_Detalhe_Extrato_Bancario"));
    SetCaption(QStringLiteral("Banco Extrato Bancário"));
    SetBounds(0, 0, 600, 280);
    Panel1.SetAlign(ui::alClient);
    const std::tuple<ui::Label*, ui::DBEdit*, const char*, const char*, int> entradas[]
        = { { &Label1, &DBEdit1, "Descrição", "HISTORICO_CORRESPONDENTE", 400 },
              { &Label2, &DBEdit2, "Histórico Bancário Crédito", "CODIGO_HISTORICO_BANCARIO", 80 },
              { &Label3, &DBEdit3, "Histórico Bancário Débito", "CODIGO_HISTORICO_BANCARIO_DEB", 80 } };
    int topo = 12;
    // The rows start at 12, 40 and 68. topo leaves the loop at 96, where the check box goes, and
    // the radio group follows at 124.
    for (const auto& [rotulo, edit, caption, coluna, largura] : entradas) {
        rotulo->SetCaption(QString::fromUtf8(caption));
        rotulo->SetBounds(8, topo + 3, 170, 17);
        edit->SetDataSource(&mapeamentos);
        edit->SetDataField(QString::fromLatin1(coluna));
        edit->SetBounds(184, topo, largura, 21);
        topo += 28;
    }
    DBEdit1.SetCharCase(ui::ecUpperCase);
    // The heights 40 and 68 repeat the rows of the two code edits, so they must change with the
    // step above. Across, an edit ends at 184 + 80 = 264, the button runs from 268 to 292 and the
    // description starts at 300.
    const std::tuple<ui::SpeedButton*, ui::DBText*, const char*, int> pesquisas[]
        = { { &b_historicoCredito, &DBText1, "DESC_HIST_CRE", 40 },
              { &b_historicoDebito, &DBText2, "DESC_HIST_DEB", 68 } };
    for (const auto& [botao, texto, coluna, y] : pesquisas) {
        botao->SetCaption(QStringLiteral("..."));
        botao->SetBounds(268, y, 24, 21);
        texto->SetDataSource(&mapeamentos);
        texto->SetDataField(QString::fromLatin1(coluna));
        texto->SetBounds(300, y + 3, 280, 17);
    }
    DBCheckBox1.SetCaption(QStringLiteral("Atualiza Extrato"));
    DBCheckBox1.SetDataSource(&mapeamentos);
    DBCheckBox1.SetDataField(QStringLiteral("ATUALIZA_EXTRATO"));
    // These values, and those of the radio group below, are what the record stores;
    // Q_HistConcBancoAfterInsert fills a new mapping with the same numbers.
    DBCheckBox1.SetValueChecked(QStringLiteral("1"));
    DBCheckBox1.SetValueUnchecked(QStringLiteral("0"));
    DBCheckBox1.SetBounds(184, topo, 200, 21);
    topo += 28;
    DBRadioGroup1.SetCaption(QStringLiteral("Forma Busca"));
    DBRadioGroup1.SetItems({ QStringLiteral("Texto Exato"), QStringLiteral("Texto Iniciado Por") });
    // Items and values pair by position: "Texto Exato" stores 0 and "Texto Iniciado Por" stores 1.
    DBRadioGroup1.SetValues({ QStringLiteral("0"), QStringLiteral("1") });
    DBRadioGroup1.SetColumns(2);
    DBRadioGroup1.SetDataSource(&mapeamentos);
    DBRadioGroup1.SetDataField(QStringLiteral("FORMA_BUSCA_HIST_BANCARIO"));
    DBRadioGroup1.SetBounds(8, topo, 400, 44);
    DBEdit2.OnExit = ui::bind(this, &Self::DBEdit2Exit);
    DBEdit3.OnExit = ui::bind(this, &Self::DBEdit3Exit);
    DBEdit2.OnKeyDown = ui::bind(this, &Self::EditKeyDown);
    DBEdit3.OnKeyDown = ui::bind(this, &Self::EditKeyDown);
    b_historicoCredito.OnClick = ui::bind(this, &Self::b_historicoCreditoClick);
    b_historicoDebito.OnClick = ui::bind(this, &Self::b_historicoDebitoClick);
    FirstTabField = &DBEdit1;
    DoCreate();
}

void TF_Banco_Detalhe_Extrato_Bancario::historicoExit(banco::Movimento movimento)
{
    // The description is written to the record below, which needs it in edit or insert; merely
    // moving through the fields of a record being viewed checks nothing.
    if (!MainTable || !detailgrid::EmEdicao(*MainTable))
        return;
    const ColunasHistorico c = colunas(movimento);
    ui::DBEdit& edit = movimento == banco::Movimento::Credito ? DBEdit2 : DBEdit3;
    db::Field* codigo = MainTable->FieldByName(QString::fromLatin1(c.codigo));
    db::Field* descricao = MainTable->FieldByName(QString::fromLatin1(c.descricao));
    // A blank code is accepted, so a text can stand for a credit history alone or a debit one
    // alone. The old description is cleared so that it does not stay beside an empty code.
    if (codigo->IsNull() || codigo->AsString().trimmed().isEmpty()) {
        descricao->Clear();
        return;
    }
    const auto historico = leHistorico(codigo->Value());
    // The optional is passed on even when empty, so a code that was not found is judged in the
    // same place as one of the wrong kind.
    if (const auto recusa = banco::recusaHistorico(historico, movimento)) {
        ui::MessageDlg(*recusa, ui::mtInformation, ui::mbOK);
        // The focus goes back before the throw, since nothing after it runs. The refused code
        // stays in the field to be corrected.
        if (edit.CanFocus())
            edit.SetFocus();
        throw ui::Abort();
    }
    // For display only: the statements that store a mapping have no description column.
    descricao->SetValue(historico->descricao);
}

void TF_Banco_Detalhe_Extrato_Bancario::DBEdit2Exit(ui::Component*)
{
    historicoExit(banco::Movimento::Credito);
}

void TF_Banco_Detalhe_Extrato_Bancario::DBEdit3Exit(ui::Component*)
{
    historicoExit(banco::Movimento::Debito);
}

void TF_Banco_Detalhe_Extrato_Bancario::pesquisaHistorico(banco::Movimento movimento)
{
    const bool credito = movimento == banco::Movimento::Credito;
    // The look-up form is shared, so its query, kind and options are set again before each
    // opening.
    F_PesquisaGlobal->Query.Close();
    F_PesquisaGlobal->Query.SQL().Assign(banco::sqlPesquisaHistorico());
    F_PesquisaGlobal->Query.ParamByName(QStringLiteral("tipo"))
        ->SetAsString(credito ? QStringLiteral("C") : QStringLiteral("D"));
    F_PesquisaGlobal->ResultField = 2;
    F_PesquisaGlobal->WordSearch = true;
    const QVariant escolha = F_PesquisaGlobal->Open();
    if (escolha.isNull() || !MainTable)
        return;
    // Without this, historicoExit would return at once for a record not in edit, and the
    // description would not follow the code.
    if (!detailgrid::EmEdicao(*MainTable))
        MainTable->Edit();
    MainTable->FieldByName(QString::fromLatin1(colunas(movimento).codigo))->SetValue(escolha);
    // Setting the field from code does not leave the edit, so the check is called here by hand.
    historicoExit(movimento);
}

void TF_Banco_Detalhe_Extrato_Bancario::b_historicoCreditoClick(ui::Component*)
{
    pesquisaHistorico(banco::Movimento::Credito);
}

void TF_Banco_Detalhe_Extrato_Bancario::b_historicoDebitoClick(ui::Component*)
{
    pesquisaHistorico(banco::Movimento::Debito);
}

// F3 clicks the button of the edit that has the key, so keyboard and mouse take the same route.
void TF_Banco_Detalhe_Extrato_Bancario::EditKeyDown(ui::Component* Sender, ui::Word& Key, ui::ShiftState)
{
    if (Key != ui::VK_F3)
        return;
    if (Sender == &DBEdit2)
        b_historicoCredito.Click();
    else if (Sender == &DBEdit3)
        b_historicoDebito.Click();
}
