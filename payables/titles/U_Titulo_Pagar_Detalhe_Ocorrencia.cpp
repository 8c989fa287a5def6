/*
 * Edits one occurrence of a payable title in controls bound to the title form's
 * DS_HistoricoOcorrencia, so the dialog holds no data of its own and works on whatever row that
 * dataset is on. The type code drives the rest: typed, or picked through the search, it ends in
 * DBEdit1Exit, which reads the type, refuses one the user has no permission for and sets up the
 * complement edit. That edit is not data-bound; its change handler copies the text into the row. A
 * second, read-only form shows an observation.
 */
#include "payables/titles/U_Titulo_Pagar_Detalhe_Ocorrencia.h"

#include "frame/U_NORVA.h"
#include "framework/C_PesquisaGlobal.h"
#include "framework/DialogosGlobais.h"
#include "payables/titles/U_Titulo_Pagar.h"
#include "payables/titles/U_Titulo_Pagar_Detalhe.h"
#include "platform/core/Abort.h"
#include "platform/db/Field.h"
#include "platform/ui/Dialogs.h"

namespace {

constexpr int kF3 = 114;

// Dereferences the lookup directly, so the name has to be a column of the dataset's query.
db::Field& campo(db::Dataset& d, const char* nome)
{
    return *d.FieldByName(QString::fromLatin1(nome));
}

// Inalterada leaves the switch and returns the colour passed in, so the caller can set the result
// without testing the case.
ui::TColor cor(ocorrencias::CorComplemento c, ui::TColor atual)
{
    switch (c) {
    case ocorrencias::CorComplemento::Janela:
        return ui::clWindow;
    case ocorrencias::CorComplemento::Menu:
        return ui::clMenu;
    case ocorrencias::CorComplemento::FaceBotao:
        return ui::clBtnFace;
    case ocorrencias::CorComplemento::Inalterada:
        break;
    }
    return atual;
}

} // namespace

// Keeps a reference to the title form, which therefore has to outlive this one. DoCreate comes
// last, once the controls are placed and the handlers bound.
TF_Titulo_Pagar_Detalhe_Ocorrencia::TF_Titulo_Pagar_Detalhe_Ocorrencia(
    ui::Component* AOwner, TF_Titulo_Pagar_Detalhe& detalhe)
    : TF_DetailGrid2(AOwner, QStringLiteral("TF_Titulo_Pagar_Detalhe_Ocorrencia"))
    , m_detalhe(detalhe)
{
    SetName(QStringLiteral("F_Titulo_Pagar_Detalhe_Ocorrencia"));
    SetCaption(QStringLiteral("Detalhes Ocorrências"));
    SetBounds(0, 0, 560, 300);
    montaTela();
    using Self = TF_Titulo_Pagar_Detalhe_Ocorrencia;
    OnShow = ui::bind(this, &Self::FormShow);
    b_ocorrencia.OnClick = ui::bind(this, &Self::b_ocorrenciaClick);
    DBEdit1.OnExit = ui::bind(this, &Self::DBEdit1Exit);
    DBEdit1.OnKeyDown = ui::bind(this, &Self::DBEdit1KeyDown);
    AdrockMaskEdit1.OnChange = ui::bind(this, &Self::AdrockMaskEdit1Change);
    B_Novo.OnClick = ui::bind(this, &Self::B_NovoClick);
    FirstTabField = &AdrockDBDateTimeEdit1;
    DoCreate();
}

void TF_Titulo_Pagar_Detalhe_Ocorrencia::montaTela()
{
    db::DataSource* fonte = &m_detalhe.DS_HistoricoOcorrencia;
    const auto linha = [](ui::Label& rotulo, const char* caption, int topo) {
        rotulo.SetCaption(QString::fromUtf8(caption));
        rotulo.SetBounds(8, topo + 3, 90, 17);
    };
    linha(Label1, "Data", 44);
    AdrockDBDateTimeEdit1.SetBounds(100, 44, 110, 21);
    linha(Label2, "Ocorrência", 72);
    DBEdit1.SetBounds(100, 72, 70, 21);
    b_ocorrencia.SetCaption(QStringLiteral("..."));
    b_ocorrencia.SetBounds(172, 72, 23, 22);
    DBText3.SetBounds(200, 75, 340, 17);
    linha(Label3, "Complemento", 100);
    AdrockMaskEdit1.SetBounds(100, 100, 200, 21);
    linha(Label4, "Observação", 128);
    DBMemo1.SetBounds(100, 128, 440, 120);
    DBMemo1.SetMaxLength(1024);
    // COMPLEMENTO is absent from this table: its edit changes mask, colour and text with the
    // occurrence type, so DBEdit1Exit and AdrockMaskEdit1Change write the field instead.
    const std::pair<ui::DataBinding*, const char*> campos[]
        = { { &AdrockDBDateTimeEdit1, "DATA" }, { &DBEdit1, "ID_OCORRENCIA_PAGAR" },
              { &DBText3, "DESCRICAO_OCORRENCIA" }, { &DBMemo1, "OBSERVACAO" } };
    for (const auto& [controle, nome] : campos) {
        controle->SetDataSource(fonte);
        controle->SetDataField(QString::fromLatin1(nome));
    }
}

// Static, so that the title form's checks before a post and before a delete can read a type
// without going through the dialog. The database function works out the permission in the same
// select, and a null COMPLEMENTO or ATUALIZA_TITULO counts as 0.
std::optional<TF_Titulo_Pagar_Detalhe_Ocorrencia::Tipo> TF_Titulo_Pagar_Detalhe_Ocorrencia::leTipo(
    double idOcorrenciaPagar)
{
    auto q = NovaQuery(
        { "SELECT /*PRG #4044*/ O.DESCRICAO, NVL(O.COMPLEMENTO, 0) COMPLEMENTO,",
            "       O.TIPO_COMPLEMENTO, O.CAMPO_MODIFICACAO, NVL(O.ATUALIZA_TITULO, 0) "
            "ATUALIZA_TITULO,",
            "       NORVA_FIN.PKG_OCORRENCIA_PAGAR.PERMISSAO_USUARIO(O.ID_OCORRENCIA_PAGAR) "
            "PERMISSAO",
            "  FROM NORVA_FIN.OCORRENCIA_PAGAR O", " WHERE O.ID_OCORRENCIA_PAGAR = :ID_OCORRENCIA_PAGAR" },
        { { "ID_OCORRENCIA_PAGAR", idOcorrenciaPagar } });
    q->Open();
    if (q->IsEmpty())
        return std::nullopt;
    Tipo t;
    t.descricao = campo(*q, "DESCRICAO").AsString();
    t.regras.complemento = campo(*q, "COMPLEMENTO").AsInteger() == 1;
    // Trimmed so that padding blanks from the database do not take part when the rules are
    // compared.
    t.regras.tipoComplemento = campo(*q, "TIPO_COMPLEMENTO").AsString().trimmed();
    t.regras.campoModificacao = campo(*q, "CAMPO_MODIFICACAO").AsString().trimmed();
    t.atualizaTitulo = campo(*q, "ATUALIZA_TITULO").AsInteger() == 1;
    t.permitido = campo(*q, "PERMISSAO").AsInteger() != 0;
    return t;
}

void TF_Titulo_Pagar_Detalhe_Ocorrencia::FormShow(ui::Component* Sender)
{
    FirstTabField = &AdrockDBDateTimeEdit1;
    TF_DetailGridBase::FormShow(Sender);
    db::Dataset& o = m_detalhe.Q_HistoricoOcorrencia;
    // A row being edited gets the server's date, not the workstation's. The empty QTime makes it
    // midnight, and the date edit is then disabled so that the user can't change it.
    if (detailgrid::EmEdicao(o))
        campo(o, "DATA").SetAsDateTime(QDateTime(RetornaDataHoraServidor().date(), QTime()));
    AdrockDBDateTimeEdit1.SetEnabled(false);
    // The title form creates this dialog once and reuses it, and DBEdit1Exit sets a mask only for
    // types that have one, so the mask and text of the previous occurrence have to be removed
    // here.
    AdrockMaskEdit1.SetEditMask(QString());
    AdrockMaskEdit1.Clear();
}

void TF_Titulo_Pagar_Detalhe_Ocorrencia::b_ocorrenciaClick(ui::Component*)
{
    F_PesquisaGlobal->Query.Close();
    F_PesquisaGlobal->Query.SQL().Assign({ QStringLiteral("SELECT /*PRG #4044*/ O.DESCRICAO \"Descrição\", "
                                                          "O.ID_OCORRENCIA_PAGAR \"Código\""),
        QStringLiteral("  FROM NORVA_FIN.OCORRENCIA_PAGAR O"),
        QStringLiteral(
            " WHERE NORVA_FIN.PKG_OCORRENCIA_PAGAR.PERMISSAO_USUARIO(O.ID_OCORRENCIA_PAGAR) = 1") });
    // Column 2 of the select is "Código", so the search returns the type's code and not its
    // description.
    F_PesquisaGlobal->ResultField = 2;
    F_PesquisaGlobal->WordSearch = true;
    const QVariant escolha = F_PesquisaGlobal->Open();
    if (escolha.isNull())
        return;
    db::Dataset& o = m_detalhe.Q_HistoricoOcorrencia;
    // The row has to be in an editing state before the code is set, and DBEdit1Exit returns at
    // once without it.
    if (!detailgrid::EmEdicao(o))
        o.Edit();
    campo(o, "ID_OCORRENCIA_PAGAR").SetValue(escolha);
    // Picking a code does not leave the edit, so the exit handler is called by hand to load the
    // description and complement rules.
    DBEdit1Exit(&DBEdit1);
}

void TF_Titulo_Pagar_Detalhe_Ocorrencia::DBEdit1Exit(ui::Component*)
{
    db::Dataset& o = m_detalhe.Q_HistoricoOcorrencia;
    if (!detailgrid::EmEdicao(o))
        return;
    const db::Field& codigo = campo(o, "ID_OCORRENCIA_PAGAR");
    const std::optional<Tipo> tipo = codigo.IsNull() ? std::nullopt : leTipo(codigo.AsFloat());
    // Written before any return, so that a null or unknown code blanks the description instead of
    // leaving the previous type's beside it.
    campo(o, "DESCRICAO_OCORRENCIA").SetAsString(tipo ? tipo->descricao : QString());
    if (!tipo)
        return;
    if (!tipo->permitido) {
        ui::MessageDlg(
            ocorrencias::textoSemPermissaoTipo(RetornaUsuario(), tipo->descricao), ui::mtError, ui::mbOK);
        // Focus returns to the code before Abort ends the operation, so the user can type another
        // one.
        if (DBEdit1.CanFocus())
            DBEdit1.SetFocus();
        throw ui::Abort();
    }
    // The rules may take the complement from the title itself, hence its number and bank number.
    // Mask, text and value are optional, and an absent one leaves what is there.
    const ocorrencias::Complemento c
        = ocorrencias::configuraComplemento(tipo->regras, m_detalhe.valorTitulo("NUMERO_TITULO").toString(),
            m_detalhe.valorTitulo("NUMERO_TITULO_BANCO").toString());
    if (c.mascara)
        AdrockMaskEdit1.SetEditMask(*c.mascara);
    AdrockMaskEdit1.SetEnabled(c.habilitado);
    AdrockMaskEdit1.SetColor(cor(c.cor, AdrockMaskEdit1.Color()));
    if (c.textoEdit)
        AdrockMaskEdit1.SetText(*c.textoEdit);
    // Kept after SetText: a text change copies the edit's text into COMPLEMENTO, and the value
    // given by the rules has to be the last one written.
    if (c.valor)
        campo(o, "COMPLEMENTO").SetAsString(*c.valor);
}

void TF_Titulo_Pagar_Detalhe_Ocorrencia::DBEdit1KeyDown(ui::Component*, ui::Word& Key, ui::ShiftState)
{
    if (Key == kF3 && b_ocorrencia.Enabled())
        b_ocorrencia.Click();
}

void TF_Titulo_Pagar_Detalhe_Ocorrencia::AdrockMaskEdit1Change(ui::Component*)
{
    // The edit's text also changes from code, as when FormShow clears it, so a change outside an
    // edit of the row is dropped.
    db::Dataset& o = m_detalhe.Q_HistoricoOcorrencia;
    if (!detailgrid::EmEdicao(o))
        return;
    campo(o, "COMPLEMENTO").SetAsString(AdrockMaskEdit1.Text());
}

void TF_Titulo_Pagar_Detalhe_Ocorrencia::B_NovoClick(ui::Component* Sender)
{
    if (DBEdit1.CanFocus())
        DBEdit1.SetFocus();
    TF_DetailGridBase::B_NovoClick(Sender);
}

TF_Titulo_Pagar_Ocorrencia::TF_Titulo_Pagar_Ocorrencia(ui::Component* AOwner)
    : TF_Single_Form5(AOwner, QStringLiteral("TF_Titulo_Pagar_Ocorrencia"))
{
    SetCaption(QStringLiteral("Observação"));
    SetBounds(0, 0, 480, 260);
    SetPosition(ui::poScreenCenter);
    mObservacao.SetAlign(ui::alClient);
    mObservacao.SetReadOnly(true);
    mObservacao.SetWordWrap(true);
    // Leaves the memo empty, so that it shows just the lines its caller adds.
    mObservacao.Clear();
    DoCreate();
}
