// The item form's IVA tab (the Rubro, rate, base and value over the item's ICMS fields), the
// observation-print group of the ICMS tab, the import tab's hooks and the storage shipment note.

#include <initializer_list>

#include "frame/U_NORVA.h"
#include "framework/C_PesquisaGlobal.h"
#include "framework/C_PesquisaGlobal2.h"
#include "framework/DialogosGlobais.h"
#include "platform/core/Abort.h"
#include "platform/db/Field.h"
#include "platform/ui/Dialogs.h"
#include "purchase/items/U_Nota_Entrada_Detalhe_Item_Novo.h"

namespace {

constexpr QStringView kNotaRemessaNaoLocalizada
    = u"Atenção! Nota Remessa não localizada. Por favor verifique.";

// A code that the lookup does not find gives an empty text, since a null QVariant converts to an
// empty string.
QString descricaoSituacao(const QVariant& codigo)
{
    return BuscaValorCampo(QStringLiteral("NORVA_FIS.SITUACAO_TRIBUTARIA"), QStringLiteral("DESCRICAO"),
        QStringLiteral("CODIGO_SITUACAO_TRIBUTARIA"), QString(), codigo)
        .toString();
}

// Gives the taxation type of a code as text. DBEditRubroExit compares it with "1" before and after
// a change to decide about the observation print.
QString tipoTributacao(const QString& codigo)
{
    return BuscaValorCampo(QStringLiteral("NORVA_FIS.SITUACAO_TRIBUTARIA"),
        QStringLiteral("CODIGO_TIPO_TRIBUTACAO"), QStringLiteral("CODIGO_SITUACAO_TRIBUTARIA"), QString(),
        codigo)
        .toString();
}

// Reads the bound field and not the text on the screen. A null value and a missing field both give
// 0, so the enter and exit handlers see no change between an empty edit and a zero.
double valorEdit(const ui::DBEdit& edit)
{
    const db::Field* f = edit.Field();
    return f && !f->IsNull() ? f->AsFloat() : 0;
}

// The storage shipment notes of the invoice's supplier that carry the item's material.
QStringList notasRemessaQualificadas()
{
    // The text starts at FROM, so each caller puts its own SELECT list before it and may append
    // conditions or an ORDER BY. Both callers must bind CODIGO_FORNECEDOR and CODIGO_MATERIAL. An
    // outgoing note names a customer, hence the supplier is matched through the ID_ENTIDADE the
    // two share, and EXISTS keeps a note with several items of the material from appearing once
    // per item.
    return { QStringLiteral(
                 "  FROM NORVA_MAT.NOTA_SAIDA NS, NORVA_VEN.CATEGORIA_PEDIDO CP, NORVA_FIN.CLIENTE C,"),
        QStringLiteral("       NORVA_MAT.FORNECEDOR F"), QStringLiteral(" WHERE NS.SITUACAO = 'I'"),
        QStringLiteral("   AND CP.SEQUENCIAL_CATEGORIA_PEDIDO = NS.SEQUENCIAL_CATEGORIA_PEDIDO"),
        QStringLiteral("   AND CP.REMESSA_ARMAZENAGEM = 1"),
        QStringLiteral("   AND C.CODIGO_CLIENTE = NS.CODIGO_CLIENTE"),
        QStringLiteral("   AND F.ID_ENTIDADE = C.ID_ENTIDADE"),
        QStringLiteral("   AND F.CODIGO_FORNECEDOR = :CODIGO_FORNECEDOR"),
        QStringLiteral("   AND EXISTS (SELECT 1 FROM NORVA_VEN.ITEM_SAIDA_PRODUTO I, NORVA_VEN.PRODUTO P"),
        QStringLiteral("                WHERE I.SEQUENCIAL_NOTA_SAIDA = NS.SEQUENCIAL_NOTA_SAIDA"),
        QStringLiteral("                  AND P.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO"),
        QStringLiteral("                  AND P.CODIGO_MATERIAL = :CODIGO_MATERIAL)") };
}

} // namespace

// Builds the controls, attaches the handlers and extends the form's OnActivate. The result is true
// on every call and carries no information about success.
bool TF_Nota_Entrada_Detalhe_Item_Novo::ligaImportacaoEFlags()
{
    montaFlags();
    using F = TF_Nota_Entrada_Detalhe_Item_Novo;
    dbCheckImprimeObsLivros.OnClick = ui::bind(this, &F::dbCheckImprimeObsLivrosClick);
    B_Rubro.OnClick = ui::bind(this, &F::B_RubroClick);
    DBEditRubro.OnEnter = ui::bind(this, &F::DBEditRubroEnter);
    DBEditRubro.OnExit = ui::bind(this, &F::DBEditRubroExit);
    DBEditRubro.OnKeyDown = ui::bind(this, &F::DBEditRubroKeyDown);
    DBEditAliquotaIVA.OnEnter = ui::bind(this, &F::DBEditAliquotaIVAEnter);
    DBEditAliquotaIVA.OnExit = ui::bind(this, &F::DBEditAliquotaIVAExit);
    DBEditBaseIVA.OnEnter = ui::bind(this, &F::DBEditBaseIVAEnter);
    DBEditBaseIVA.OnExit = ui::bind(this, &F::DBEditBaseIVAExit);
    DBEditImpostoIVA.OnEnter = ui::bind(this, &F::DBEditImpostoIVAEnter);
    DBEditImpostoIVA.OnExit = ui::bind(this, &F::DBEditImpostoIVAExit);
    b_cst_obsicms.OnClick = ui::bind(this, &F::b_cst_obsicmsClick);
    DBEditCSTOBS.OnExit = ui::bind(this, &F::DBEditCSTOBSExit);
    btnNotaRemessa.OnClick = ui::bind(this, &F::btnNotaRemessaClick);
    DBEditNotaRemessa.OnExit = ui::bind(this, &F::edtNotaRemessaExit);
    DBEditNotaRemessa.OnKeyDown = ui::bind(this, &F::edtNotaRemessaKeyDown);
    // When the form is up: a new item starts with the observation print closed and its box
    // disabled, a stored one takes the state of its box; the import tab shows what its route and
    // kind of intermediation ask.
    const ui::NotifyEvent ativa = OnActivate;
    // The previous OnActivate handler is captured and called after this work, so the chain holds
    // only if that handler was assigned before this point; one assigned later would replace the
    // lambda. Without MainTable only the previous handler runs.
    OnActivate = [this, ativa](ui::Component* Sender) {
        if (MainTable) {
            if (novoItem()) {
                HabilitaObservacaoLivros(false);
                dbCheckImprimeObsLivros.SetEnabled(false);
            } else {
                // Called directly because the click handler ignores changes made while the form is
                // not showing, so the box's state has to be applied once the form is up.
                dbCheckImprimeObsLivrosClick(&dbCheckImprimeObsLivros);
            }
            Importacao.Apresenta();
        }
        if (ativa)
            ativa(Sender);
    };
    return true;
}

// Binds and places the controls from tables, so a new control needs a row in campos for its field
// and one in posicoes for its bounds.
void TF_Nota_Entrada_Detalhe_Item_Novo::montaFlags()
{
    const std::pair<ui::DataBinding*, const char*> campos[] = { { &DBEditRubro,
                                                                    "CODIGO_SITUACAO_TRIBUTARIA" },
        { &DBText20, "DESCRICAO_SITUACAO_TRIBUTARIA" }, { &DBEditAliquotaIVA, "ICMS" },
        { &DBEditBaseIVA, "BASE_CALCULO_ICMS" }, { &DBEditImpostoIVA, "VALOR_ICMS_NFE" },
        { &DBEditInciso, "IVA_INCISO" }, { &DBEditCasilla, "IVA_CAIXA" },
        { &dbCheckImprimeObsLivros, "IMPRIME_OBS_LIVROS" }, { &DBEditCSTOBS, "IMPRIME_OBS_CST_ICMS_NOTA" },
        { &DBText20ObsCst, "DESC_CST_OBS_ICMS" }, { &DBEditObsAliq, "IMPRIME_OBS_ALIQUOTA_ICMS" },
        { &DBEditObsAliqRed, "IMPRIME_OBS_ALIQUOTA_REDUCAO" },
        { &DBEditObsBase, "IMPRIME_OBS_BASE_CALCULO_ICMS" }, { &DBEditObsValor, "IMPRIME_OBS_VALOR_ICMS" } };
    for (const auto& [controle, nome] : campos) {
        controle->SetDataSource(&m_item);
        controle->SetDataField(QString::fromLatin1(nome));
    }
    dbCheckImprimeObsLivros.SetCaption(QStringLiteral("Imprime na OBS. dos Livros"));
    // The texts match the numbers 1 and 0 that other methods write to IMPRIME_OBS_LIVROS, so a
    // write to the field shows as a tick or a blank.
    dbCheckImprimeObsLivros.SetValueChecked(QStringLiteral("1"));
    dbCheckImprimeObsLivros.SetValueUnchecked(QStringLiteral("0"));
    // rotulaICMS gives GPObsIcms and five of the observation edits the same bounds again, so a
    // move of one of them has to be made in both tables.
    const std::tuple<ui::Control*, int, int, int, int> posicoes[]
        = { { &DBEditRubro, 8, 20, 60, 21 }, { &B_Rubro, 70, 20, 22, 22 }, { &DBText20, 96, 24, 300, 13 },
              { &DBEditAliquotaIVA, 8, 64, 70, 21 }, { &DBEditBaseIVA, 86, 64, 100, 21 },
              { &DBEditImpostoIVA, 194, 64, 100, 21 }, { &DBEditInciso, 8, 108, 100, 21 },
              { &DBEditCasilla, 116, 108, 100, 21 }, { &GPObsIcms, 8, 200, 476, 100 },
              { &dbCheckImprimeObsLivros, 8, 0, 180, 17 }, { &DBEditCSTOBS, 8, 36, 50, 21 },
              { &b_cst_obsicms, 60, 36, 22, 22 }, { &DBText20ObsCst, 86, 40, 380, 13 },
              { &DBEditObsAliq, 8, 72, 70, 21 }, { &DBEditObsAliqRed, 86, 72, 70, 21 },
              { &DBEditObsBase, 164, 72, 100, 21 }, { &DBEditObsValor, 272, 72, 100, 21 } };
    for (const auto& [controle, left, top, width, height] : posicoes)
        controle->SetBounds(left, top, width, height);
    B_Rubro.SetCaption(QStringLiteral("..."));
    b_cst_obsicms.SetCaption(QStringLiteral("..."));
    btnNotaRemessa.SetCaption(QStringLiteral("..."));
    btnNotaRemessa.SetBounds(86, 20, 22, 22);
    DBEditNotaRemessa.SetWidth(80);
}

// ---- The observation print

void TF_Nota_Entrada_Detalhe_Item_Novo::HabilitaObservacaoLivros(bool habilita)
{
    // Opens or closes the five observation edits and their search button together. Opening leaves
    // the values alone; closing goes on below to wipe them.
    const std::initializer_list<ui::DBEdit*> edits
        = { &DBEditObsAliq, &DBEditCSTOBS, &DBEditObsAliqRed, &DBEditObsBase, &DBEditObsValor };
    for (ui::DBEdit* e : edits) {
        e->SetEnabled(habilita);
        e->SetColor(habilita ? ui::clWindow : ui::clMenu);
    }
    b_cst_obsicms.SetEnabled(habilita);
    if (habilita)
        return;
    // The caption is emptied even if the item is not being edited, so the description of an old
    // code does not stay on the screen beside closed edits.
    DBText20ObsCst.SetCaption(QString());
    // Viewing a stored item must not alter it: the fields are wiped only while the item is being
    // edited.
    if (!MainTable || !detailgrid::EmEdicao(item()))
        return;
    // The flag tells how a column is emptied: true writes 0, false sets null. The CST is a code,
    // so it becomes null, whereas rates, base and value become 0. IMPRIME_OBS_LIVROS is in the
    // list too, so closing the group also unticks the box that governs it.
    const std::pair<const char*, bool> zerados[]
        = { { "IMPRIME_OBS_ALIQUOTA_ICMS", true }, { "IMPRIME_OBS_VALOR_ICMS", true },
              { "IMPRIME_OBS_BASE_CALCULO_ICMS", true }, { "IMPRIME_OBS_CST_ICMS_NOTA", false },
              { "IMPRIME_OBS_ALIQUOTA_REDUCAO", true }, { "IMPRIME_OBS_LIVROS", true } };
    for (const auto& [nome, zero] : zerados)
        if (db::Field* f = campo(QString::fromLatin1(nome))) {
            if (zero)
                f->SetAsFloat(0);
            else
                f->Clear();
        }
    if (db::Field* descricao = campo(QStringLiteral("DESC_CST_OBS_ICMS")))
        descricao->Clear();
}

// Changes of the box before the form is visible are ignored, which keeps the loading of an item
// from wiping its observation fields; OnActivate applies the state later.
void TF_Nota_Entrada_Detalhe_Item_Novo::dbCheckImprimeObsLivrosClick(ui::Component*)
{
    if (!Showing())
        return;
    HabilitaObservacaoLivros(dbCheckImprimeObsLivros.Checked());
}

void TF_Nota_Entrada_Detalhe_Item_Novo::pesquisaSituacao(ui::DBEdit& edit, const char* coluna)
{
    // Focusing DBEditRubro from elsewhere runs its OnEnter, which remembers the current code
    // before the search replaces it. Without this the exit handler would compare with an older
    // code.
    if (edit.CanFocus())
        edit.SetFocus();
    const QVariant codigo = F_PesquisaGlobal2->Open(
        QStringLiteral(
            "SELECT /*PRG #1757*/ S.DESCRICAO \"Descrição\", S.CODIGO_SITUACAO_TRIBUTARIA \"Código\"\n"
            "  FROM NORVA_FIS.SITUACAO_TRIBUTARIA S\n ORDER BY S.DESCRICAO"),
        2, 1, 1, pgWordSearch);
    // Leaving the search without a choice ends here, before the item is put in edit, so a
    // cancelled search does not alter the record or its state.
    if (codigo.isNull())
        return;
    if (!detailgrid::EmEdicao(item()))
        item().Edit();
    item().FieldByName(QString::fromLatin1(coluna))->SetValue(codigo);
}

void TF_Nota_Entrada_Detalhe_Item_Novo::b_cst_obsicmsClick(ui::Component*)
{
    pesquisaSituacao(DBEditCSTOBS, "IMPRIME_OBS_CST_ICMS_NOTA");
    // The exit handler is called by hand because writing the field does not make the edit lose
    // focus, and the description would stay that of the former code.
    DBEditCSTOBSExit(&DBEditCSTOBS);
}

void TF_Nota_Entrada_Detalhe_Item_Novo::DBEditCSTOBSExit(ui::Component*)
{
    db::Field* descricao = campo(QStringLiteral("DESC_CST_OBS_ICMS"));
    if (!descricao || !detailgrid::EmEdicao(item()))
        return;
    // A blank code clears the description and ends the event with Abort, so a caller such as
    // b_cst_obsicmsClick stops as well.
    if (DBEditCSTOBS.Text().trimmed().isEmpty()) {
        descricao->Clear();
        throw ui::Abort();
    }
    descricao->SetAsString(descricaoSituacao(campo(QStringLiteral("IMPRIME_OBS_CST_ICMS_NOTA"))->Value()));
}

// ---- The IVA tab

void TF_Nota_Entrada_Detalhe_Item_Novo::B_RubroClick(ui::Component*)
{
    // The exit handler that follows also runs after a cancelled search. Whether the code really
    // changed is decided there, from the text remembered on entry.
    pesquisaSituacao(DBEditRubro, "CODIGO_SITUACAO_TRIBUTARIA");
    DBEditRubroExit(&DBEditRubro);
}

// F3 in the edit does what the button does, and respects a disabled button.
void TF_Nota_Entrada_Detalhe_Item_Novo::DBEditRubroKeyDown(ui::Component*, ui::Word& Key, ui::ShiftState)
{
    if (Key == ui::VK_F3 && B_Rubro.Enabled())
        B_Rubro.Click();
}

void TF_Nota_Entrada_Detalhe_Item_Novo::DBEditRubroEnter(ui::Component*)
{
    // The text and not the field is remembered, since the exit handler compares texts and treats
    // an empty one as an item that had no code yet.
    sit_trib_Old = DBEditRubro.Text();
}

// A new code passes through four steps: its description, the state of the observation box, the tax
// engine, and last the unit value. An item that is not being edited skips them all, and a blank
// code only loses its description before the Abort.
void TF_Nota_Entrada_Detalhe_Item_Novo::DBEditRubroExit(ui::Component*)
{
    db::Field* descricao = campo(QStringLiteral("DESCRICAO_SITUACAO_TRIBUTARIA"));
    if (!descricao || !detailgrid::EmEdicao(item()))
        return;
    if (DBEditRubro.Text().trimmed().isEmpty()) {
        descricao->Clear();
        throw ui::Abort();
    }
    descricao->SetAsString(descricaoSituacao(campo(QStringLiteral("CODIGO_SITUACAO_TRIBUTARIA"))->Value()));
    sit_trib_New = DBEditRubro.Text();
    // Kept in a local because verifica_situacao sets sit_trib_Old to sit_trib_New at its end; a
    // comparison made after the engine's run would find no change.
    const bool mudou = sit_trib_Old != sit_trib_New;
    if (situacao() != QLatin1String("F")) {
        // The box opens only where the material locked the IVA fields.
        const bool travado = !DBEditAliquotaIVA.Enabled();
        dbCheckImprimeObsLivros.SetEnabled(travado);
        // The first code of an item has no former type to compare, so the edits simply take the
        // state the box has now.
        if (mudou && sit_trib_Old.isEmpty()) {
            dbCheckImprimeObsLivrosClick(&dbCheckImprimeObsLivros);
        } else if (mudou) {
            const QString antes = tipoTributacao(sit_trib_Old);
            const QString depois = tipoTributacao(sit_trib_New);
            // Only a move into or out of type 1 touches the observation print. From type 2 to type
            // 1 with the IVA fields locked, the box is ticked and its edits open; with the fields
            // unlocked it is unticked and they close. A change within the same side, such as 2 to
            // 3, leaves everything as it was.
            if (antes != QLatin1String("1") && depois == QLatin1String("1")) {
                if (dbCheckImprimeObsLivros.Checked() != travado)
                    campo(QStringLiteral("IMPRIME_OBS_LIVROS"))->SetAsFloat(travado ? 1 : 0);
                // Called even if the box already had the right value, because the edits must
                // follow it and an unchanged field raises no click.
                dbCheckImprimeObsLivrosClick(&dbCheckImprimeObsLivros);
            } else if (antes == QLatin1String("1") && depois != QLatin1String("1")) {
                dbCheckImprimeObsLivrosClick(&dbCheckImprimeObsLivros);
            }
        }
    } else {
        dbCheckImprimeObsLivros.SetEnabled(false);
    }
    ChavesSituacao chaves;
    // Base and tax are recalculated for a changed code, and also for an unchanged one whenever
    // DBEditInciso can take the focus.
    if (mudou || DBEditInciso.CanFocus()) {
        chaves.atualiza_base = true;
        chaves.atualiza_valor_imposto = true;
    }
    verificaSituacaoItem(chaves);
    Valor_Unitario(&DBEditRubro);
}

void TF_Nota_Entrada_Detalhe_Item_Novo::DBEditAliquotaIVAEnter(ui::Component*)
{
    aliq_Old = valorEdit(DBEditAliquotaIVA);
}

void TF_Nota_Entrada_Detalhe_Item_Novo::DBEditAliquotaIVAExit(ui::Component*)
{
    // The unit value is renewed before the rate is read, so aliq_New holds the rate as it stands
    // after that step.
    Valor_Unitario(&DBEditAliquotaIVA);
    aliq_New = valorEdit(DBEditAliquotaIVA);
    ChavesSituacao chaves;
    // An unchanged rate still runs the engine, but without asking it for a new base or tax. The
    // run needs aliq_New to be set already, because verifica_situacao hands it over as the typed
    // rate.
    chaves.atualiza_base = chaves.atualiza_valor_imposto = aliq_Old != aliq_New;
    verificaSituacaoItem(chaves);
}

void TF_Nota_Entrada_Detalhe_Item_Novo::DBEditBaseIVAEnter(ui::Component*)
{
    base_Old = valorEdit(DBEditBaseIVA);
}

void TF_Nota_Entrada_Detalhe_Item_Novo::DBEditBaseIVAExit(ui::Component*)
{
    base_New = valorEdit(DBEditBaseIVA);
    ChavesSituacao chaves;
    // A typed base stands: only the tax is asked for again, and atualiza_base is left unset so the
    // engine is not told to replace the entry. TRIBUTACAO_ALTERADA_MANUAL records that a person
    // changed the figures.
    if (base_Old != base_New) {
        chaves.atualiza_valor_imposto = true;
        campo(QStringLiteral("TRIBUTACAO_ALTERADA_MANUAL"))->SetAsFloat(1);
    }
    verificaSituacaoItem(chaves);
}

void TF_Nota_Entrada_Detalhe_Item_Novo::DBEditImpostoIVAEnter(ui::Component*)
{
    valor_icms_old = valorEdit(DBEditImpostoIVA);
}

void TF_Nota_Entrada_Detalhe_Item_Novo::DBEditImpostoIVAExit(ui::Component*)
{
    valor_icms_new = valorEdit(DBEditImpostoIVA);
    // A typed tax value is the end of the chain, so no engine run follows that could overwrite it;
    // only the mark of a manual change is set.
    if (valor_icms_old != valor_icms_new)
        campo(QStringLiteral("TRIBUTACAO_ALTERADA_MANUAL"))->SetAsFloat(1);
}

// ---- The import data

void TF_Nota_Entrada_Detalhe_Item_Novo::ValidaImportacao(bool categoriaImportacao)
{
    // The rules run in a fixed order and the first failure is the one shown. The import data
    // proper are checked only if the entry's category is an import and the two earlier checks
    // passed.
    std::optional<FalhaImportacao> falha = RegrasImportacaoItem::VerificaUFDesembaraco(item());
    if (!falha)
        falha = RegrasImportacaoItem::VerificaIntermediador(item());
    if (!falha && categoriaImportacao)
        falha = RegrasImportacaoItem::VerificaDadosImportacao(item());
    if (!falha)
        return;
    ui::MessageDlg(falha->mensagem, ui::mtWarning, ui::mbOK);
    // The import tab shows the failure after the message is closed, and the Abort then stops the
    // caller, so an item that breaks a rule does not go further.
    Importacao.MostraFalha(*falha);
    throw ui::Abort();
}

// ---- The storage shipment note

void TF_Nota_Entrada_Detalhe_Item_Novo::edtNotaRemessaKeyDown(ui::Component*, ui::Word& Key, ui::ShiftState)
{
    if (Key == ui::VK_F3 && btnNotaRemessa.Enabled())
        btnNotaRemessa.Click();
}

void TF_Nota_Entrada_Detalhe_Item_Novo::btnNotaRemessaClick(ui::Component*)
{
    // The test is repeated here because the handler can also be reached by a call and not only by
    // a click.
    if (!btnNotaRemessa.Enabled())
        return;
    if (DBEditNotaRemessa.CanFocus())
        DBEditNotaRemessa.SetFocus();
    // The supplier and the material are bound, which the lookup over a query of our own allows.
    TF_PesquisaGlobal& pesquisa = *F_PesquisaGlobal;
    QStringList sql { QStringLiteral("SELECT DISTINCT /*PRG #1757*/ NS.NOTA_SAIDA \"Nota Saída\", "
                                     "NS.DATA_SAIDA \"Data Saída\"") };
    sql << notasRemessaQualificadas() << QStringLiteral(" ORDER BY NS.DATA_SAIDA");
    pesquisa.Query.SQL().Assign(sql);
    pesquisa.ResultField = 1;
    pesquisa.WordSearch = false;
    // The parameters can be found by name only after the SQL that holds them has been assigned.
    pesquisa.Query.ParamByName(QStringLiteral("CODIGO_FORNECEDOR"))
        ->SetValue(cabecalho().FieldByName(QStringLiteral("CODIGO_FORNECEDOR"))->Value());
    pesquisa.Query.ParamByName(QStringLiteral("CODIGO_MATERIAL"))
        ->SetValue(campo(QStringLiteral("CODIGO_MATERIAL"))->Value());
    const QVariant nota = pesquisa.Open();
    if (nota.isNull())
        return;
    // The edit is opened only once a note was chosen, so a closed search leaves the item's state
    // alone.
    if (!detailgrid::EmEdicao(item()))
        item().Edit();
    campo(QStringLiteral("NOTA_REMESSA"))->SetValue(nota);
    // The person picks a note number, but the item also needs the note's key; the exit handler
    // looks it up from the number just written.
    edtNotaRemessaExit(&DBEditNotaRemessa);
}

// Turns the note number into SEQUENCIAL_NOTA_SAIDA. A blank number is allowed and clears the key
// without a message, while an item that is not being edited is left alone.
void TF_Nota_Entrada_Detalhe_Item_Novo::edtNotaRemessaExit(ui::Component*)
{
    db::Field* chave = campo(QStringLiteral("SEQUENCIAL_NOTA_SAIDA"));
    if (!chave || !detailgrid::EmEdicao(item()))
        return;
    const QString numero = DBEditNotaRemessa.Text().trimmed();
    if (numero.isEmpty()) {
        chave->Clear();
        return;
    }
    auto q = NovaQuery();
    q->SQL().Add(QStringLiteral("SELECT /*PRG #1757*/ NS.SEQUENCIAL_NOTA_SAIDA"));
    // These are the same conditions the search uses, so a typed number is accepted only if the
    // search would have offered it for this supplier and material.
    for (const QString& linha : notasRemessaQualificadas())
        q->SQL().Add(linha);
    q->SQL().Add(QStringLiteral("   AND NS.NOTA_SAIDA = :NOTA_SAIDA"));
    q->ParamByName(QStringLiteral("CODIGO_FORNECEDOR"))
        ->SetValue(cabecalho().FieldByName(QStringLiteral("CODIGO_FORNECEDOR"))->Value());
    q->ParamByName(QStringLiteral("CODIGO_MATERIAL"))
        ->SetValue(campo(QStringLiteral("CODIGO_MATERIAL"))->Value());
    q->ParamByName(QStringLiteral("NOTA_SAIDA"))->SetAsString(numero);
    q->Open();
    // The key is cleared before the Abort, otherwise the item would keep pointing to the note of
    // the number typed before.
    if (q->IsEmpty()) {
        ui::MessageDlg(kNotaRemessaNaoLocalizada.toString(), ui::mtInformation, ui::mbOK);
        chave->Clear();
        throw ui::Abort();
    }
    // Several notes of one number: the first one found.
    chave->SetValue(q->Fields(0)->Value());
}
