/*
 * Runs a modal dialog in which the client, carrier and rural property codes of the list form's
 * invoice are typed or picked from a search. It works directly on the list form's query: showing
 * the dialog puts the record in edit state, the handlers write to it, OK saves it and Cancel
 * undoes it. Each code has a search button, the F3 key and an exit handler that looks up the name,
 * and a search ends by calling that handler. The configured billing method decides which rows are
 * shown, which property table is used and when the property reaches the record.
 */
#include "printing/purchase/U_Nota_Entrada_Impressao.h"

#include "frame/U_NORVA.h"
#include "framework/DialogosGlobais.h"
#include "platform/core/Abort.h"
#include "platform/core/ModuleError.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Keys.h"

namespace {

// Only these two values of the setting get their own treatment; anything else takes the remaining
// branch, which hides the property row. The comparison is case-sensitive.
constexpr QLatin1StringView kMetodoA { "METODO_A" };
constexpr QLatin1StringView kMetodoC { "METODO_C" };

QString metodoFaturamento()
{
    // The configuration is asked again at each call; no handler relies on a value kept from an
    // earlier one.
    return BuscaConfiguracao(QStringLiteral("calculo_faturamento")).toString();
}

QVariant campo(db::Query& nota, const char* nome)
{
    return nota.FieldByName(QString::fromLatin1(nome))->AsVariant();
}

void gravaCampo(db::Query& nota, const char* nome, const QVariant& v)
{
    nota.FieldByName(QString::fromLatin1(nome))->SetAsVariant(v);
}

// A code typed as text, as the number it stands for; anything else is refused with the text shown.
double codigoNumerico(const QString& texto)
{
    bool ok = false;
    const double codigo = texto.trimmed().toDouble(&ok);
    if (!ok)
        throw core::ModuleError(QStringLiteral("'%1' não é um valor numérico válido").arg(texto));
    return codigo;
}

// Separates a missing code from a bad one: null, empty and blank values give a null variant, "0"
// stays the number 0, and text that is not a number throws from codigoNumerico. Callers test
// isNull() to decide whether there is anything to look up.
QVariant numeroOuNulo(const QVariant& v)
{
    if (v.isNull() || v.toString().trimmed().isEmpty())
        return QVariant();
    return codigoNumerico(v.toString());
}

QString textoDe(const QVariant& v)
{
    return v.isNull() ? QString() : v.toString();
}

} // namespace

// The list form is held by reference and also supplies the owner component, so it must outlive the
// dialog.
TF_Nota_Entrada_Impressao::TF_Nota_Entrada_Impressao(IFormularioNotaImpressao& lista)
    : TFilter(lista.componenteImpressao(), QStringLiteral("TF_Nota_Entrada_Impressao"),
        QStringLiteral("F_Nota_Entrada_Impressao"))
    , m_lista(lista)
{
    SetCaption(QStringLiteral("Impressão"));
    SetWidth(460);
    SetHeight(170);
    // Wide enough for their captions, as the module's other filters have them.
    B_OK.SetWidth(67);
    B_Cancela.SetWidth(67);
    Label1.SetCaption(QStringLiteral("Cliente"));
    Label1.SetBounds(8, 40, 90, 16);
    DBEdit1.SetBounds(100, 36, 80, 22);
    b_Cliente.SetBounds(182, 36, 23, 22);
    DBText1.SetBounds(210, 40, 240, 16);
    Label2.SetCaption(QStringLiteral("Transportadora"));
    Label2.SetBounds(8, 70, 90, 16);
    DBEdit2.SetBounds(100, 66, 80, 22);
    b_transportadora.SetBounds(182, 66, 23, 22);
    Lb_Transportadora.SetCaption(QStringLiteral("-"));
    Lb_Transportadora.SetBounds(210, 70, 240, 16);
    Label3.SetCaption(QStringLiteral("Propriedade"));
    Label3.SetBounds(8, 100, 90, 16);
    Edit_Propriedade.SetBounds(100, 96, 80, 22);
    b_propriedade.SetBounds(182, 96, 23, 22);
    Lb_Propriedade.SetCaption(QStringLiteral("-"));
    Lb_Propriedade.SetBounds(210, 100, 240, 16);
    b_Cliente.SetCaption(QStringLiteral("..."));
    b_transportadora.SetCaption(QStringLiteral("..."));
    b_propriedade.SetCaption(QStringLiteral("..."));

    // Client and carrier are bound to the list form's record. Edit_Propriedade has no data source,
    // so FormShow loads it by hand and other handlers write its code back.
    DBEdit1.SetDataSource(&lista.fonteNotaImpressao());
    DBEdit1.SetDataField(QStringLiteral("CODIGO_CLIENTE"));
    DBText1.SetDataSource(&lista.fonteNotaImpressao());
    DBText1.SetDataField(QStringLiteral("RAZAO_SOCIAL_CLIENTE"));
    DBEdit2.SetDataSource(&lista.fonteNotaImpressao());
    DBEdit2.SetDataField(QStringLiteral("SEQUENCIAL_TRANSPORTADORA"));
    DBEdit1.SetTabOrder(0);
    DBEdit2.SetTabOrder(1);
    Edit_Propriedade.SetTabOrder(2);

    OnShow = [this](ui::Component* s) { FormShow(s); };
    b_Cliente.OnClick = [this](ui::Component* s) { b_ClienteClick(s); };
    DBEdit1.OnExit = [this](ui::Component* s) { DBEdit1Exit(s); };
    DBEdit1.OnKeyDown
        = [this](ui::Component* s, ui::Word& k, ui::ShiftState sh) { DBEdit1KeyDown(s, k, sh); };
    b_transportadora.OnClick = [this](ui::Component* s) { b_transportadoraClick(s); };
    DBEdit2.OnExit = [this](ui::Component* s) { DBEdit2Exit(s); };
    DBEdit2.OnKeyDown
        = [this](ui::Component* s, ui::Word& k, ui::ShiftState sh) { DBEdit2KeyDown(s, k, sh); };
    b_propriedade.OnClick = [this](ui::Component* s) { b_propriedadeClick(s); };
    Edit_Propriedade.OnExit = [this](ui::Component* s) { Edit_PropriedadeExit(s); };
    Edit_Propriedade.OnKeyDown
        = [this](ui::Component* s, ui::Word& k, ui::ShiftState sh) { Edit_PropriedadeKeyDown(s, k, sh); };
}

db::Query& TF_Nota_Entrada_Impressao::nota()
{
    return m_lista.notaImpressao();
}

void TF_Nota_Entrada_Impressao::mostraLinhaCliente(bool mostra)
{
    Label1.SetVisible(mostra);
    DBEdit1.SetVisible(mostra);
    b_Cliente.SetVisible(mostra);
    DBText1.SetVisible(mostra);
}

void TF_Nota_Entrada_Impressao::mostraLinhaPropriedade(bool mostra)
{
    Label3.SetVisible(mostra);
    Edit_Propriedade.SetVisible(mostra);
    b_propriedade.SetVisible(mostra);
    Lb_Propriedade.SetVisible(mostra);
}

// Throws ModuleError when the edit holds text that is not a number. Both callers read the code
// before they write the property field, so a bad entry leaves that field unchanged.
QVariant TF_Nota_Entrada_Impressao::propriedadeDigitada() const
{
    return numeroOuNulo(Edit_Propriedade.Text());
}

void TF_Nota_Entrada_Impressao::FormShow(ui::Component*)
{
    // This can run before the record is in edit state, because the handler only reads the record
    // and sets a label.
    DBEdit2Exit(this);
    const QString metodo = metodoFaturamento();
    if (metodo == kMetodoA) {
        mostraLinhaPropriedade(true);
        Edit_Propriedade.SetText(QString());
        Lb_Propriedade.SetCaption(QStringLiteral("-"));
        Edit_Propriedade.SetText(textoDe(campo(nota(), "ID_PROPRIEDADE_RURAL")));
        // Shows the name of the property just loaded. Under METODO_A the handler returns before
        // its write to the record, which is not in edit state yet.
        Edit_PropriedadeExit(this);
    } else if (metodo == kMetodoC) {
        mostraLinhaCliente(false);
        Edit_Propriedade.SetText(textoDe(campo(nota(), "ID_PROPRIEDADE_RURAL")));
    } else {
        // With the row hidden and the edit empty, propriedadeDigitada gives null, so OK stores
        // null as the property and propriedadeImpressao stays 0.
        mostraLinhaPropriedade(false);
        Edit_Propriedade.SetText(QString());
    }
    // The handlers that write fields count on this state, and both gravaNota and Cancel test for
    // it before they act.
    nota().Edit();
    m_lista.propriedadeImpressao() = 0;
}

void TF_Nota_Entrada_Impressao::b_ClienteClick(ui::Component*)
{
    if (DBEdit1.CanFocus())
        DBEdit1.SetFocus();
    const QVariant escolha = F_PesquisaGlobal2->Open(
        QStringLiteral("SELECT razao_social \"Razão Social\", codigo_cliente \"Código\", cgc \"CGC\", "
                       "nome_fantazia \"Fantasia\" FROM NORVA_FIN.CLIENTE"),
        2, 1, 1, pgWordSearch);
    if (escolha.isNull())
        return;
    gravaCampo(nota(), "CODIGO_CLIENTE", escolha);
    // Called directly so that the name follows the new code at once, without waiting for the focus
    // to leave the edit.
    DBEdit1Exit(&b_Cliente);
}

// The code is read from the record, not from the edit's text, and the name is written back to the
// record, where DBText1 shows it. An empty code clears the name without a look-up.
void TF_Nota_Entrada_Impressao::DBEdit1Exit(ui::Component*)
{
    const QVariant codigo = numeroOuNulo(campo(nota(), "CODIGO_CLIENTE"));
    const QVariant nome = codigo.isNull()
        ? QVariant()
        : BuscaValorCampo(QStringLiteral("NORVA_FIN.CLIENTE"), QStringLiteral("Razao_Social"),
            QStringLiteral("CODIGO_CLIENTE"), QString(), codigo);
    gravaCampo(nota(), "RAZAO_SOCIAL_CLIENTE", nome);
}

void TF_Nota_Entrada_Impressao::DBEdit1KeyDown(ui::Component*, ui::Word& Key, ui::ShiftState)
{
    if (Key == ui::VK_F3 && b_Cliente.Enabled())
        b_ClienteClick(&DBEdit1);
}

void TF_Nota_Entrada_Impressao::b_transportadoraClick(ui::Component*)
{
    if (DBEdit2.CanFocus())
        DBEdit2.SetFocus();
    const QVariant escolha = F_PesquisaGlobal2->Open(
        QStringLiteral("SELECT razao_social \"Razão Social\", sequencial_transportadora \"Código\" FROM "
                       "NORVA_VEN.TRANSPORTADORA"),
        2, 1, 1, pgWordSearch);
    if (escolha.isNull())
        return;
    gravaCampo(nota(), "SEQUENCIAL_TRANSPORTADORA", escolha);
    DBEdit2Exit(&b_transportadora);
}

// Unlike the client's name, the carrier's goes only to a label and is not stored in the record, so
// FormShow has to call this to fill it.
void TF_Nota_Entrada_Impressao::DBEdit2Exit(ui::Component*)
{
    const QVariant codigo = numeroOuNulo(campo(nota(), "SEQUENCIAL_TRANSPORTADORA"));
    const QVariant nome = codigo.isNull()
        ? QVariant()
        : BuscaValorCampo(QStringLiteral("NORVA_VEN.TRANSPORTADORA"), QStringLiteral("Razao_Social"),
            QStringLiteral("sequencial_transportadora"), QString(), codigo);
    Lb_Transportadora.SetCaption(textoDe(nome));
}

// The carrier's look-up answers F3 whether or not its button is enabled.
void TF_Nota_Entrada_Impressao::DBEdit2KeyDown(ui::Component*, ui::Word& Key, ui::ShiftState)
{
    if (Key == ui::VK_F3)
        b_transportadoraClick(&DBEdit2);
}

// Under the first method only the properties of the invoice's client are offered; the client code
// is bound, not written into the statement.
void TF_Nota_Entrada_Impressao::b_propriedadeClick(ui::Component*)
{
    if (Edit_Propriedade.CanFocus())
        Edit_Propriedade.SetFocus();
    QVariant escolha;
    if (metodoFaturamento() == kMetodoA) {
        QString sql = QStringLiteral("SELECT p.endereco \"Endereço\", p.id_propriedade_rural \"Código\" FROM "
                                     "norva_coop.propriedade_rural p");
        const QVariant cliente = numeroOuNulo(campo(nota(), "codigo_cliente"));
        QVariantMap parametros;
        // With client 15, the second table and the condition are appended, the two tables are
        // joined through id_entidade, and 15 is bound to :codigo_cliente. Without a client nothing
        // is appended, parametros stays empty and the search is not narrowed.
        if (!cliente.isNull()) {
            sql += QStringLiteral(" , norva_fin.cliente c WHERE c.id_entidade = p.id_entidade AND "
                                  "c.codigo_cliente = :codigo_cliente");
            parametros.insert(QStringLiteral("codigo_cliente"), cliente);
        }
        escolha = F_PesquisaGlobal2->Open(sql, 2, 1, 1, pgWordSearch, parametros);
    } else {
        // The other methods search a different property table, by description instead of address,
        // and without regard to the client.
        escolha = F_PesquisaGlobal2->Open(
            QStringLiteral("SELECT DESCRICAO \"Descrição\", id_propriedade_rural \"Código\" FROM "
                           "NORVA_PEC.PROPRIEDADE_RURAL"),
            2, 1, 1, pgWordSearch);
    }
    if (escolha.isNull())
        return;
    // The choice goes in as text, and the exit handler reads it back from the edit to find the
    // name.
    Edit_Propriedade.SetText(escolha.toString());
    Edit_PropriedadeExit(&b_propriedade);
}

// An empty edit stands for no property: its name is cleared and so is the invoice's property.
void TF_Nota_Entrada_Impressao::Edit_PropriedadeExit(ui::Component*)
{
    const QVariant codigo = propriedadeDigitada();
    if (metodoFaturamento() == kMetodoA) {
        const QVariant nome = codigo.isNull()
            ? QVariant()
            : BuscaValorCampo(QStringLiteral("NORVA_COOP.Propriedade_Rural"), QStringLiteral("endereco"),
                QStringLiteral("id_propriedade_rural"), QString(), codigo);
        Lb_Propriedade.SetCaption(textoDe(nome));
        // Under METODO_A the code stays in the edit until B_OKClick writes it; otherwise it is
        // stored below as soon as the edit is left.
        return;
    }
    const QVariant nome = codigo.isNull()
        ? QVariant()
        : BuscaValorCampo(QStringLiteral("NORVA_PEC.Propriedade_Rural"), QStringLiteral("descricao"),
            QStringLiteral("id_propriedade_rural"), QString(), codigo);
    Lb_Propriedade.SetCaption(textoDe(nome));
    gravaCampo(nota(), "ID_PROPRIEDADE_RURAL", codigo);
}

void TF_Nota_Entrada_Impressao::Edit_PropriedadeKeyDown(ui::Component*, ui::Word& Key, ui::ShiftState)
{
    if (Key == ui::VK_F3 && b_propriedade.Enabled())
        b_propriedadeClick(&Edit_Propriedade);
}

void TF_Nota_Entrada_Impressao::B_OKClick(ui::Component*)
{
    // The focus is dropped before any field is read, since the client code below comes from the
    // record and not from the edit.
    SetActiveControl(nullptr);
    if (metodoFaturamento() == kMetodoC) {
        // A null code is bound as null, which equals no row, so a missing client gets the same
        // message as an unknown one. The Abort leaves before any field is written or the modal
        // result is set.
        auto cliente = NovaQuery({ "SELECT 1 FROM norva_fin.cliente ", " WHERE codigo_cliente = :codigo " },
            { { "codigo", numeroOuNulo(campo(nota(), "CODIGO_CLIENTE")) } });
        cliente->Open();
        if (cliente->IsEmpty()) {
            ui::MessageDlg(QStringLiteral("Cliente não cadastrado !"), ui::mtError, ui::mbOK);
            throw ui::Abort();
        }
    }
    preencheCgcCliente();
    const QVariant propriedade = propriedadeDigitada();
    // FormShow set this to 0, so an empty edit leaves it there while the record's field becomes
    // null; a typed 42 goes to both.
    if (!propriedade.isNull())
        m_lista.propriedadeImpressao() = propriedade.toDouble();
    gravaCampo(nota(), "ID_PROPRIEDADE_RURAL", propriedade);
    gravaNota();
    SetModalResult(ui::mrOk);
}

// A CGC already in the record is kept. Otherwise the supplier's CGC is searched among the clients
// and copied only if a client has it; with no match the field gets an empty text. It writes to the
// record, so it must run before gravaNota posts it.
void TF_Nota_Entrada_Impressao::preencheCgcCliente()
{
    if (!textoDe(campo(nota(), "CGC_CLIENTE")).isEmpty())
        return;
    auto cgc = NovaQuery({ " SELECT CGC FROM NORVA_FIN.cliente ", "WHERE (cgc = :cgc)" },
        { { "cgc", textoDe(campo(nota(), "CGC_FORNECEDOR")) } });
    cgc->Open();
    gravaCampo(nota(), "CGC_CLIENTE",
        cgc->IsEmpty() ? QString() : cgc->FieldByName(QStringLiteral("CGC"))->AsString());
}

// The record is posted and its cached update applied; a failed apply drops the cache and passes the
// error on with the dialog still open.
void TF_Nota_Entrada_Impressao::gravaNota()
{
    db::Query& q = nota();
    // Outside edit state there is nothing to post, and B_OKClick goes on to close the dialog.
    if (q.State() != db::DataSetState::Edit)
        return;
    q.Post();
    try {
        q.ApplyUpdates();
    } catch (...) {
        q.CancelUpdates();
        throw;
    }
    // Reached only when the apply succeeded; it clears the cached changes that the database has
    // now taken.
    q.CommitUpdates();
}

// Cancel gives the list form its record back as it was before the dialog opened.
void TF_Nota_Entrada_Impressao::B_CancelaClick(ui::Component*)
{
    // An OK that failed while saving may already have set the property, so it is put back to 0
    // here as well.
    m_lista.propriedadeImpressao() = 0;
    if (nota().State() == db::DataSetState::Edit)
        nota().Cancel();
    SetModalResult(ui::mrCancel);
}
