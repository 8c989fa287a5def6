/*
 * Edits one line of a cattle invoice: description, unit, quantity, price, the ICMS and IPI
 * situations and the CFOP. The constructor lays out and wires the controls, and from then on the
 * work happens in the exit handlers, which fill in the description or total that depends on the
 * field just left. Look-up buttons run the same exit handlers after a pick, so typed and picked
 * codes follow one path. The handlers act only while MainTable is in edit. The CFOP is the one
 * code that can be refused, which stops the exit with an Abort.
 */
#include "sales/items/U_NotasFiscaisGadoItensDetalhe.h"

#include "frame/U_NORVA.h"
#include "platform/core/Abort.h"
#include "platform/db/DataSource.h"
#include "platform/db/Field.h"
#include "platform/db/Param.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Keys.h"
#include "sales/items/PesquisaItemSaida.h"
#include "sales/items/RegrasCfop.h"
#include "sales/items/TelaItemSaida.h"

namespace {

using namespace tela_item_saida;

// A coded edit with its look-up button and the description beside it.
void codigo(ui::Component* dono, ui::Control& pai, const char* titulo, int top, ui::DBEdit& edit,
    ui::SpeedButton& botao, ui::DBText& descricao)
{
    // Places the controls but binds nothing, so montaTela follows each call with liga for the edit
    // and for the description. The row fits the 700 wide form: edit from 180 to 260, button from
    // 262 to 284, description from 290 to 680.
    rotulo(dono, pai, titulo, 8, top, 170);
    edit.SetBounds(180, top, 80, kAltura);
    botao.SetCaption(QStringLiteral("..."));
    botao.SetHint(QStringLiteral("Pesquisa (F3)"));
    botao.SetBounds(262, top, 22, kAltura);
    descricao.SetBounds(290, top + 3, 390, kAltura - 4);
    // Gives the edit its F3 key, which montaTela takes away again from the CFOP edit.
    f3(edit, botao);
}

} // namespace

TF_NotasFiscaisGadoItensDetalhe::TF_NotasFiscaisGadoItensDetalhe(
    ui::Component* AOwner, ContextoNotaSaida& nota, db::DataSource& fonte)
    : TF_DetailGrid5(AOwner, QStringLiteral("TF_NotasFiscaisGadoItensDetalhe"))
    , Q_UF(QString::fromLatin1(kDataBase))
    , m_nota(nota)
{
    SetName(QStringLiteral("F_NotasFiscaisGadoItensDetalhe"));
    SetCaption(QStringLiteral("Detalhes Item"));
    SetBounds(0, 0, 700, 330);
    SetPosition(ui::poScreenCenter);
    // B_Novo and Novo1 are both hidden, so neither can start a new line from this form.
    B_Novo.SetVisible(false);
    Novo1.SetVisible(false);
    Q_UF.SetName(QStringLiteral("Q_UF"));
    // The state comes from the invoice row itself. ufNota reads it by position, so uf has to stay
    // the first column.
    Q_UF.SQL().SetText(QStringLiteral("SELECT uf uf_cliente_fornecedor FROM norva_mat.nota_saida n\n"
                                      " WHERE n.sequencial_nota_saida = :sequencial_nota_saida"));
    // The controls get their bounds, bindings and handlers before one of them is made active and
    // before DoCreate, which closes the construction.
    montaTela(fonte);
    SetActiveControl(&DBEdit8);
    // The form's own FormShow takes the event and calls the inherited one itself.
    OnShow = ui::bind(this, &TF_NotasFiscaisGadoItensDetalhe::FormShow);
    DoCreate();
}

void TF_NotasFiscaisGadoItensDetalhe::montaTela(db::DataSource& fonte)
{
    Panel1.SetAlign(ui::alClient);
    rotulo(this, Panel1, "Nota Entrada", 8, 10, 170);
    DBTextNotaEntrada.SetBounds(180, 13, 120, kAltura - 4);
    liga(DBTextNotaEntrada, fonte, "NOTA_ENTRADA");
    rotulo(this, Panel1, "Descrição", 8, 38, 170);
    DBEdit8.SetBounds(180, 38, 500, kAltura);
    liga(DBEdit8, fonte, "DESCRICAO");
    codigo(this, Panel1, "Unidade Medida", 66, DBEdit11, b_unidade, DBTextUnidade);
    liga(DBEdit11, fonte, "CODIGO_UNIDADE_MEDIDA");
    liga(DBTextUnidade, fonte, "UNIDADE_MEDIDA");
    rotulo(this, Panel1, "Quantidade", 8, 94, 170);
    DBEdit5.SetBounds(180, 94, 130, kAltura);
    liga(DBEdit5, fonte, "QUANTIDADE");
    rotulo(this, Panel1, "Valor Unitário", 330, 94, 100);
    DBEdit3.SetBounds(432, 94, 150, kAltura);
    liga(DBEdit3, fonte, "VALOR_UNITARIO");
    rotulo(this, Panel1, "Valor Total", 8, 122, 170);
    // The total is a text, not an edit, so the user cannot type it. It changes through
    // DBEdit5Exit.
    DBTextTotal.SetBounds(180, 125, 200, kAltura - 4);
    liga(DBTextTotal, fonte, "VALOR_TOTAL");
    codigo(this, Panel1, "Situação Tributária ICMS", 150, DBEdit25, b_situacao_ICMS, DBTextIcms);
    liga(DBEdit25, fonte, "SITUACAO_TRIBUTARIA_ICMS");
    liga(DBTextIcms, fonte, "DESCRICAO_SITUACAO_ICMS");
    codigo(this, Panel1, "Situação Tributária IPI", 178, DBEdit1, b_situacao_IPI, DBTextIpi);
    liga(DBEdit1, fonte, "SITUACAO_TRIBUTARIA_IPI");
    liga(DBTextIpi, fonte, "DESCRICAO_SITUACAO_IPI");
    // codigo sets the F3 key on this edit as well, so the line that clears OnKeyDown has to stay
    // after this call. The button still opens the search.
    codigo(this, Panel1, "Código Natureza Operação", 206, DBEdit2, SpeedButton1, DBTextNatureza);
    liga(DBEdit2, fonte, "CODIGO_NATUREZA_OPERACAO");
    liga(DBTextNatureza, fonte, "DESCRICAO_NATUREZA_OPERACAO");
    // The CFOP edit's F3 is not a look-up of the form.
    DBEdit2.OnKeyDown = nullptr;

    b_unidade.OnClick = ui::bind(this, &TF_NotasFiscaisGadoItensDetalhe::b_unidadeClick);
    DBEdit11.OnExit = ui::bind(this, &TF_NotasFiscaisGadoItensDetalhe::DBEdit11Exit);
    DBEdit5.OnExit = ui::bind(this, &TF_NotasFiscaisGadoItensDetalhe::DBEdit5Exit);
    // Quantity and price share one handler, since either of them changes the total.
    DBEdit3.OnExit = ui::bind(this, &TF_NotasFiscaisGadoItensDetalhe::DBEdit5Exit);
    b_situacao_ICMS.OnClick = ui::bind(this, &TF_NotasFiscaisGadoItensDetalhe::b_situacao_ICMSClick);
    DBEdit25.OnExit = ui::bind(this, &TF_NotasFiscaisGadoItensDetalhe::DBEdit25Exit);
    b_situacao_IPI.OnClick = ui::bind(this, &TF_NotasFiscaisGadoItensDetalhe::b_situacao_IPIClick);
    DBEdit1.OnExit = ui::bind(this, &TF_NotasFiscaisGadoItensDetalhe::DBEdit1Exit);
    SpeedButton1.OnClick = ui::bind(this, &TF_NotasFiscaisGadoItensDetalhe::SpeedButton1Click);
    DBEdit2.OnExit = ui::bind(this, &TF_NotasFiscaisGadoItensDetalhe::DBEdit2Exit);
}

db::Dataset& TF_NotasFiscaisGadoItensDetalhe::linha() const
{
    // Needs a MainTable, as the pointer is not tested here. The exit handlers call emEdicao first,
    // which does test it.
    return *MainTable;
}

bool TF_NotasFiscaisGadoItensDetalhe::emEdicao() const
{
    // The pointer is tested before the dataset's state, so a form without a table counts as not in
    // edit.
    return MainTable && detailgrid::EmEdicao(*MainTable);
}

void TF_NotasFiscaisGadoItensDetalhe::FormShow(ui::Component* Sender)
{
    // Set before the inherited FormShow runs, so that the base form already finds it.
    FirstTabField = &DBEdit8;
    TF_DetailGrid5::FormShow(Sender);
    // Asked again at each showing. Without the permission, quantity and price are disabled,
    // read-only and drawn in the menu colour, while the other fields stay as the layout left them.
    const bool autorizado = m_nota.UsuarioAutorizadoAlterarNotas();
    for (ui::DBEdit* e : { &DBEdit5, &DBEdit3 }) {
        e->SetEnabled(autorizado);
        e->SetReadOnly(!autorizado);
        e->SetColor(autorizado ? ui::clWhite : ui::clMenu);
    }
}

void TF_NotasFiscaisGadoItensDetalhe::b_unidadeClick(ui::Component*)
{
    // The 2 is the position of the code column in the select, after the description. It has to
    // change if the columns are reordered.
    if (PesquisaItemSaida(DBEdit11, linha(),
            QStringLiteral("select descricao \"Descrição\", codigo_unidade_medida \"Código\" from "
                           "norva_mat.unidade_medida "),
            2, pgSingle))
        DBEdit11Exit(&DBEdit11);
}

void TF_NotasFiscaisGadoItensDetalhe::DBEdit11Exit(ui::Component*)
{
    if (!emEdicao())
        return;
    const QVariant codigo = linha().FieldByName(QStringLiteral("CODIGO_UNIDADE_MEDIDA"))->Value();
    // A null code clears the description without a query. No earlier code is remembered, so the
    // description is looked up again at each exit in edit mode.
    PoeDescricaoItemSaida(linha(), QStringLiteral("UNIDADE_MEDIDA"),
        codigo.isNull()
            ? QVariant()
            : BuscaValorCampo(QStringLiteral("Norva_Mat.Unidade_Medida"), QStringLiteral("descricao"),
                QStringLiteral("codigo_unidade_medida"), QString(), codigo));
}

// The total is the product itself: a cattle line keeps every decimal of it.
void TF_NotasFiscaisGadoItensDetalhe::DBEdit5Exit(ui::Component*)
{
    if (!emEdicao())
        return;
    // Multiplied as decimals and not rounded here: 12.5 at 310.755 gives 3884.4375, and that is
    // the figure handed to the field.
    const text::Decimal total = linha().FieldByName(QStringLiteral("QUANTIDADE"))->AsDecimal()
        * linha().FieldByName(QStringLiteral("VALOR_UNITARIO"))->AsDecimal();
    db::Field* campo = linha().FieldByName(QStringLiteral("VALOR_TOTAL"));
    // Passing through the edits without a change writes nothing. The null test comes first,
    // because an empty total could otherwise compare equal to a product of zero and stay empty.
    if (campo->IsNull() || campo->AsDecimal() != total)
        campo->SetAsDecimal(total);
}

void TF_NotasFiscaisGadoItensDetalhe::b_situacao_ICMSClick(ui::Component*)
{
    // Uses pgWordSearch where the unit search uses pgSingle. The code is again the second column.
    if (PesquisaItemSaida(DBEdit25, linha(),
            QStringLiteral("SELECT /*PRG #6752*/ Descricao \"Descrição\", Codigo_Situacao_Tributaria "
                           "\"Situação Tributária\"   FROM NORVA_FIS.Situacao_Tributaria"),
            2, pgWordSearch))
        DBEdit25Exit(&DBEdit25);
}

void TF_NotasFiscaisGadoItensDetalhe::DBEdit25Exit(ui::Component*)
{
    if (!emEdicao())
        return;
    const QVariant codigo = linha().FieldByName(QStringLiteral("SITUACAO_TRIBUTARIA_ICMS"))->Value();
    PoeDescricaoItemSaida(linha(), QStringLiteral("DESCRICAO_SITUACAO_ICMS"),
        codigo.isNull()
            ? QVariant()
            : BuscaValorCampo(QStringLiteral("NORVA_FIS.Situacao_Tributaria"), QStringLiteral("Descricao"),
                QStringLiteral("Codigo_Situacao_Tributaria"), QString(), codigo));
}

void TF_NotasFiscaisGadoItensDetalhe::b_situacao_IPIClick(ui::Component*)
{
    if (PesquisaItemSaida(DBEdit1, linha(),
            QStringLiteral("SELECT /*PRG #6752*/ Descricao \"Descrição\", Codigo_Situacao_Tributaria "
                           "\"Código Situação Tributária\"\n  FROM NORVA_FIS.SITUACAO_TRIBUTARIA_IPI\n"
                           " ORDER BY Codigo_Situacao_Tributaria"),
            2, pgWordSearch))
        DBEdit1Exit(&DBEdit1);
}

void TF_NotasFiscaisGadoItensDetalhe::DBEdit1Exit(ui::Component*)
{
    if (!emEdicao())
        return;
    const QVariant codigo = linha().FieldByName(QStringLiteral("SITUACAO_TRIBUTARIA_IPI"))->Value();
    // The IPI situations have a table of their own. Its column names match those of the ICMS
    // table, so the table name is what keeps the two look-ups apart.
    PoeDescricaoItemSaida(linha(), QStringLiteral("DESCRICAO_SITUACAO_IPI"),
        codigo.isNull() ? QVariant()
                        : BuscaValorCampo(QStringLiteral("NORVA_FIS.Situacao_Tributaria_IPI"),
                            QStringLiteral("Descricao"), QStringLiteral("Codigo_Situacao_Tributaria"),
                            QString(), codigo));
}

QString TF_NotasFiscaisGadoItensDetalhe::ufNota(const QVariant& sequencialNotaSaida)
{
    // One query object serves all calls, so it is closed first: the new parameter takes effect
    // when it is opened again. An invoice that is not found gives an empty state instead of an
    // error, and a null sequence is searched as 0.
    Q_UF.Close();
    Q_UF.ParamByName(QStringLiteral("sequencial_nota_saida"))->SetAsFloat(sequencialNotaSaida.toDouble());
    Q_UF.Open();
    return Q_UF.IsEmpty() ? QString() : Q_UF.Fields(0)->AsString();
}

void TF_NotasFiscaisGadoItensDetalhe::SpeedButton1Click(ui::Component*)
{
    if (DBEdit2.CanFocus())
        DBEdit2.SetFocus();
    const QString uf = ufNota(linha().FieldByName(QStringLiteral("SEQUENCIAL_NOTA_SAIDA"))->Value());
    // The search gets the same ValidaCfop flag and the same two states that DBEdit2Exit uses for
    // its check. A picked CFOP still goes through that check.
    const QString sql = cfop_saida::SqlPesquisa(m_nota.ValidaCfop() == 1,
        m_nota.NotaSaida().FieldByName(QStringLiteral("UF_EMPRESA"))->AsString(), uf);
    if (PesquisaItemSaida(DBEdit2, linha(), sql, 2, pgWordSearch))
        DBEdit2Exit(&DBEdit2);
}

// Does not return: it shows the message, puts the focus back on the CFOP and throws Abort, which
// ends the exit without a second message. Callers rely on this and go on without an else.
void TF_NotasFiscaisGadoItensDetalhe::recusaCfop(const QString& texto)
{
    ui::MessageDlg(texto, ui::mtError, ui::mbOK);
    if (DBEdit2.CanFocus())
        DBEdit2.SetFocus();
    throw ui::Abort();
}

void TF_NotasFiscaisGadoItensDetalhe::DBEdit2Exit(ui::Component*)
{
    // A blank CFOP is let through unchecked, so the user can leave the edit without filling it.
    if (!emEdicao() || DBEdit2.Text().trimmed().isEmpty())
        return;
    // Moves the typed text into the field first. The query below reads the field, so without this
    // step it would check the previous CFOP.
    if (DBEdit2.Modified())
        DBEdit2.UpdateRecord();
    const QString uf
        = ufNota(m_nota.NotaSaida().FieldByName(QStringLiteral("SEQUENCIAL_NOTA_SAIDA"))->Value());
    // Only rows with OPERACAO 'S' count, so a code that exists solely under another operation is
    // refused as not existing.
    auto natureza
        = NovaQuery({ "SELECT /*PRG #6754*/ TIPO_NATUREZA, NOME", "  FROM NORVA_MAT.NATUREZA_OPERACAO",
                        " WHERE CODIGO_NATUREZA_OPERACAO = :CODIGO", "   AND OPERACAO = 'S'" },
            { { "CODIGO", linha().FieldByName(QStringLiteral("CODIGO_NATUREZA_OPERACAO"))->AsFloat() } });
    natureza->Open();
    if (natureza->IsEmpty())
        recusaCfop(QStringLiteral("Natureza de Operação inexistente !"));
    // The states are compared only when the invoice asks for it. Recusa returns the reason as
    // text, and an empty text means the CFOP is accepted.
    if (m_nota.ValidaCfop() == 1) {
        const QString recusa
            = cfop_saida::Recusa(m_nota.NotaSaida().FieldByName(QStringLiteral("UF_EMPRESA"))->AsString(), uf,
                natureza->FieldByName(QStringLiteral("TIPO_NATUREZA"))->AsString());
        if (!recusa.isEmpty())
            recusaCfop(recusa);
    }
    // Reached only by an accepted CFOP. The name comes from the row already read for the check, so
    // no second query is needed.
    PoeDescricaoItemSaida(linha(), QStringLiteral("DESCRICAO_NATUREZA_OPERACAO"),
        natureza->FieldByName(QStringLiteral("NOME"))->Value());
}
