// The links of the header's right part that are written at once, outside the invoice's cached
// updates: cattle purchase orders paid by the invoice, fuel supply orders it settles, and the
// history of an item's purchase-order item. Also the commission or freight settlement it pays.

#include <memory>

#include "frame/U_NORVA.h"
#include "framework/DialogosGlobais.h"
#include "platform/core/ScopedValue.h"
#include "platform/db/Field.h"
#include "platform/db/Param.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Keys.h"
#include "purchase/invoices/detail/U_Nota_Entrada_Detalhe_Novo.h"
#include "purchase/invoices/list/U_Nota_Entrada_Novo.h"
#include "purchase/invoices/rules/LiquidacoesNota.h"
#include "purchase/invoices/subforms/U_Nota_Entrada_Detalhe_OC_Novo.h"

using namespace detalhenota;

namespace {

// Runs the step and reopens the grid's query afterwards, also when the step fails.
template<class Passo> void reabrindo(TF_Nota_Entrada_Detalhe_Novo& form, db::Query& grade, Passo passo)
{
    // The error is thrown again after the reopening, so the caller still sees the failure while
    // the grid shows what the database really holds. Should the reopening fail as well, its own
    // error replaces the first.
    try {
        passo();
    } catch (...) {
        form.reabreComChave(grade);
        throw;
    }
    // Also reached when the step returns early without doing anything, as after a cancelled search
    // for a cattle order.
    form.reabreComChave(grade);
}

// Focus is asked for only when the grid can take it, for instance not while it is hidden or
// disabled, so that a link can be added without the focus getting in the way.
void focaGrade(ui::Grid& grade)
{
    if (grade.CanFocus())
        grade.SetFocus();
}

} // namespace

// The two kinds of link are stored differently. A cattle order is a row of its own, edited through
// qryOrdCompAnimais and the update object below; a fuel order is a column on an existing record,
// changed by direct UPDATEs in the click handlers, so its query gets no update object here.
void DetalheNotaDocumentos::montaVinculos()
{
    updOrdCompAnimais.SetName(QStringLiteral("updOrdCompAnimais"));
    updOrdCompAnimais.InsertSQL().Assign({ QStringLiteral(
                                               "INSERT INTO NORVA_MAT.NOTA_ENTRADA_ORDEM_COMPRA_GADO"),
        QStringLiteral("  (ID_NOTA_ENTRADA_ORD_COMP_GADO, SEQUENCIAL_NOTA_ENTRADA, ID_ORDEM_COMPRA_GADO)"),
        QStringLiteral(
            "VALUES (:ID_NOTA_ENTRADA_ORD_COMP_GADO, :SEQUENCIAL_NOTA_ENTRADA, :ID_ORDEM_COMPRA_GADO)") });
    updOrdCompAnimais.ModifySQL().Assign({ QStringLiteral("UPDATE NORVA_MAT.NOTA_ENTRADA_ORDEM_COMPRA_GADO"),
        QStringLiteral("   SET ID_NOTA_ENTRADA_ORD_COMP_GADO = :ID_NOTA_ENTRADA_ORD_COMP_GADO,"),
        QStringLiteral("       SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA,"),
        QStringLiteral("       ID_ORDEM_COMPRA_GADO = :ID_ORDEM_COMPRA_GADO"),
        QStringLiteral(" WHERE ID_NOTA_ENTRADA_ORD_COMP_GADO = :OLD_ID_NOTA_ENTRADA_ORD_COMP_GADO") });
    // Deletes the link row alone; the cattle order itself is not touched.
    updOrdCompAnimais.DeleteSQL().Assign(
        { QStringLiteral("DELETE FROM NORVA_MAT.NOTA_ENTRADA_ORDEM_COMPRA_GADO"),
            QStringLiteral(" WHERE ID_NOTA_ENTRADA_ORD_COMP_GADO = :OLD_ID_NOTA_ENTRADA_ORD_COMP_GADO") });
    qryOrdCompAnimais.SetUpdateObject(&updOrdCompAnimais);
    qryOrdCompAnimais.AfterInsert = ui::bind(this, &DetalheNotaDocumentos::qryOrdCompAnimaisAfterInsert);
    qryOrdCompAnimais.AfterOpen = ui::bind(this, &DetalheNotaDocumentos::qryOrdCompAnimaisAfterOpen);
    Q_OrdemAbastecimento.AfterOpen = ui::bind(this, &DetalheNotaDocumentos::Q_OrdemAbastecimentoAfterOpen);

    grd_OrdCompAnimais.SetPopupMenu(&PopupOrdCompAnimais);
    AdicionaOc1.SetCaption(QStringLiteral("Adiciona"));
    ExcluiOc1.SetCaption(QStringLiteral("Exclui"));
    // These two items call the handlers directly and not through the buttons, which is why the
    // handlers test the buttons' Enabled() themselves.
    AdicionaOc1.OnClick = [this](ui::Component* s) { btnAdicionaOcClick(s); };
    ExcluiOc1.OnClick = [this](ui::Component* s) { btnExcluiOcClick(s); };
    grd_OrdemAbastecimento.SetPopupMenu(&PopupOrdemAbastecimento);
    AdicionaAbastecimento1.SetCaption(QStringLiteral("Adiciona"));
    MenuItem15.SetCaption(QStringLiteral("Exclui"));
    MenuItem15.SetShortCut(QStringLiteral("Ctrl+Del"));
    AdicionaAbastecimento1.OnClick = [this](ui::Component* s) { btnAdicionaOrdemAbastecimentoClick(s); };
    MenuItem15.OnClick = [this](ui::Component*) { btnExcluiOrdemAbastecimento.Click(); };
    btnAdicionaOrdemAbastecimento.OnClick
        = ui::bind(this, &DetalheNotaDocumentos::btnAdicionaOrdemAbastecimentoClick);
    btnExcluiOrdemAbastecimento.OnClick
        = ui::bind(this, &DetalheNotaDocumentos::btnExcluiOrdemAbastecimentoClick);

    botao(SbtContaCorrente, QString(), "pesquisa");
    botao(b_comissaoentidade, QString(), "pesquisa");
    SbtContaCorrente.OnClick = ui::bind(this, &DetalheNotaDocumentos::SbtContaCorrenteClick);
    DBContaCorrente.OnExit = ui::bind(this, &DetalheNotaDocumentos::DBContaCorrenteExit);
    DBContaCorrente.OnKeyDown = ui::bind(this, &DetalheNotaDocumentos::DBContaCorrenteKeyDown);
    b_comissaoentidade.OnClick = ui::bind(this, &DetalheNotaDocumentos::b_comissaoentidadeClick);
    DBE_ComissaoEntidade.OnExit = ui::bind(this, &DetalheNotaDocumentos::DBE_ComissaoEntidadeExit);
    DBE_ComissaoEntidade.OnKeyDown = ui::bind(this, &DetalheNotaDocumentos::DBE_ComissaoEntidadeKeyDown);
    // One handler serves the supplier code and the tax number; it tells them apart by asking
    // whether DBEdit1 has the focus.
    m_form.DBEdit1.OnChange = ui::bind(this, &DetalheNotaDocumentos::DBEdit1Change);
    m_form.Identificacao.DBEdtCNPJPessoa.OnChange = ui::bind(this, &DetalheNotaDocumentos::DBEdit1Change);
}

// A supplier code being typed lets go of the settlements chosen for the former supplier; typing
// the tax number alone clears nothing.
void DetalheNotaDocumentos::DBEdit1Change(ui::Component*)
{
    db::Query& nota = m_form.Lista.Q_Nota_Entrada;
    // A data-bound edit also changes when a record is loaded or the code is filled in by the
    // program. Requiring the focus and a record in edit keeps such changes from clearing a stored
    // settlement.
    if (!m_form.DBEdit1.Focused() || !editando(nota))
        return;
    // A field that is absent or already null is left alone, so the record is not marked as changed
    // for nothing.
    auto limpa = [&nota](const char* nome) {
        db::Field* f = nota.FindField(QString::fromLatin1(nome));
        if (f && !f->IsNull())
            f->Clear();
    };
    const EstadoCategoriaNota& regras = m_form.regrasCategoria;
    // The two tests are independent: a category with rules of both kinds loses both settlements.
    if (regras.valida_comissao)
        limpa("ID_CONTA_CORRENTE_AGENTE");
    if (regras.valida_comissao_compra || regras.valida_fechamento_frete_compra)
        limpa("ID_CONTA_CORRENTE_ENTIDADE");
}

void DetalheNotaDocumentos::b_Historico_OCClick(ui::Component*)
{
    db::Query& itens = m_form.Itens.Q_Item_Entrada;
    // With no item selected an invalid QVariant is passed in place of the material code.
    abreItensOrdemCompra(itens.Active() && !itens.IsEmpty()
            ? itens.FieldValues(QStringLiteral("CODIGO_MATERIAL"))
            : QVariant());
    // The formats are applied after the query is opened, when its fields exist, and a column that
    // is not there is skipped.
    for (const char* campo :
        { "VALOR_UNITARIO", "FRETE", "VALOR_IMPOSTOS", "ACRESCIMO_VALOR", "DESCONTO_VALOR", "VALOR_TOTAL" })
        if (db::Field* f = Q_ItensOrdemCompra.FindField(QString::fromLatin1(campo)))
            f->SetDisplayFormat(QStringLiteral("#,###,###,##0.00"));
    // The quantity carries its unit in the format: 12.5 reads as 12.5000 UN, with the separators
    // of the locale.
    for (const char* campo : { "QUANTIDADE", "QUANTIDADE_RECEBIDA", "QUANTIDADE_SALDO" })
        if (db::Field* f = Q_ItensOrdemCompra.FindField(QString::fromLatin1(campo)))
            f->SetDisplayFormat(QStringLiteral("#,###,###,##0.0000 UN"));
    // The dialog lives until this method returns; ShowModal blocks, so it is not destroyed while
    // in use.
    auto dialogo = std::make_unique<TF_Nota_Entrada_Detalhe_OC_Novo>(&m_form, DS_ItensOrdemCompra);
    // Taken before any row is read, and used again below: with no row there is neither a key to
    // pass nor a description to show.
    const bool vazia = Q_ItensOrdemCompra.IsEmpty();
    Q_ItensOrdemCompra.First();
    // With no order item the dialog opens empty: its query is given nulls.
    const auto primeiro = [&](const char* campo) {
        // The null is typed as a double so that it still stands for a number, unlike a bare
        // QVariant().
        return vazia ? QVariant(QMetaType(QMetaType::Double))
                     : Q_ItensOrdemCompra.FieldValues(QString::fromLatin1(campo));
    };
    // The dialog starts on the first order item; year, number and material together identify it.
    dialogo->abreNotas(
        primeiro("ANO_ORDEM_COMPRA"), primeiro("NUMERO_ORDEM_COMPRA"), primeiro("CODIGO_MATERIAL"));
    if (!vazia)
        dialogo->lblMaterial.SetCaption(
            Q_ItensOrdemCompra.FieldValues(QStringLiteral("CODIGO_DESCRICAO_MATERIAL")).toString());
    dialogo->ShowModal();
}

void DetalheNotaDocumentos::btnAdicionaOcClick(ui::Component*)
{
    if (!btnAdicionaOc.Enabled())
        return;
    // Comes before the header is stored, so that an invoice that may not be changed is refused
    // before anything is written.
    m_form.verificaNotaEditavel();
    {
        // The first order of a new invoice is linked after the invoice is stored without it.
        core::ScopedValue<bool> semOrdem(m_form.valida_ordem_compra_animais, false);
        // The link needs the key of a stored invoice, while the check would ask for a link first;
        // switching the check off for this one call breaks the circle. The scope ends right after
        // it, and the former value returns even if the storing throws.
        m_form.gravaCabecalho();
    }
    focaGrade(grd_OrdCompAnimais);
    // Offers orders with a value above zero that this invoice does not have yet; an order linked
    // to another invoice is still listed. The (+) joins keep orders without a cattle farmer,
    // entity or property, with those columns blank. The newest orders come first.
    const QString sql = QStringLiteral(
        "SELECT /*PRG #1753*/ OG.ID_ORDEM_COMPRA_GADO \"Número\",\n"
        "       TO_CHAR(NVL(OG.VALOR_TOTAL, 0), 'FM999G999G999D90') \"Valor\",\n"
        "       OG.ID_PECUARISTA \"Código\", E.RAZAO_SOCIAL \"Pecuarista\", PR.DESCRICAO \"Propriedade\"\n"
        "  FROM NORVA_PEC.ORDEM_COMPRA_GADO OG, NORVA_PEC.PECUARISTA P, NORVA_VEN.ENTIDADE E,\n"
        "       NORVA_PEC.PROPRIEDADE_RURAL PR\n"
        " WHERE P.ID_PECUARISTA(+) = OG.ID_PECUARISTA\n"
        "   AND E.ID_ENTIDADE(+) = P.ID_ENTIDADE\n"
        "   AND PR.ID_PROPRIEDADE_RURAL(+) = OG.ID_PROPRIEDADE_RURAL\n"
        "   AND NVL(OG.VALOR_TOTAL, 0) > 0\n"
        "   AND NOT EXISTS (SELECT 1 FROM NORVA_MAT.NOTA_ENTRADA_ORDEM_COMPRA_GADO L\n"
        "                    WHERE L.ID_ORDEM_COMPRA_GADO = OG.ID_ORDEM_COMPRA_GADO\n"
        "                      AND L.SEQUENCIAL_NOTA_ENTRADA = :sequencial_nota_entrada)\n"
        " ORDER BY OG.DATA_EMISSAO DESC");
    // The search window is shared by several look-ups, so the query of the previous one is closed
    // before this one sets its own SQL.
    F_PesquisaGlobal5->Query.Close();
    const QVariant escolha = F_PesquisaGlobal5->Open(sql, 1, 4, 1, pgWordSearch, QString(),
        { { QStringLiteral("sequencial_nota_entrada"), m_form.chaveNota() } });
    reabrindo(m_form, qryOrdCompAnimais, [&] {
        if (escolha.isNull())
            return;
        // Insert fires qryOrdCompAnimaisAfterInsert, which fills in the key and the invoice, so
        // only the order is missing here. Post keeps the row in the cache, ApplyUpdates writes it
        // and CommitUpdates clears the cache.
        qryOrdCompAnimais.Insert();
        qryOrdCompAnimais.FieldByName(QStringLiteral("ID_ORDEM_COMPRA_GADO"))->SetValue(escolha);
        qryOrdCompAnimais.Post();
        qryOrdCompAnimais.ApplyUpdates();
        qryOrdCompAnimais.CommitUpdates();
    });
}

void DetalheNotaDocumentos::btnExcluiOcClick(ui::Component*)
{
    // The pop-up calls this method even when the button is disabled, and Delete needs a current
    // row; hence the three tests.
    if (!btnExcluiOc.Enabled() || !qryOrdCompAnimais.Active() || qryOrdCompAnimais.IsEmpty())
        return;
    m_form.verificaNotaEditavel();
    if (ui::MessageDlg(QStringLiteral("Deseja excluir registro?"), ui::mtConfirmation, ui::mbYesNo)
        != ui::mrYes)
        return;
    // If the database refuses the deletion, the reopening brings back the row that had already
    // left the grid.
    reabrindo(m_form, qryOrdCompAnimais, [&] {
        qryOrdCompAnimais.Delete();
        qryOrdCompAnimais.ApplyUpdates();
        qryOrdCompAnimais.CommitUpdates();
    });
}

// chaveNota() must already be the key of a stored invoice, which btnAdicionaOcClick sees to by
// storing the header before it inserts.
void DetalheNotaDocumentos::qryOrdCompAnimaisAfterInsert(db::Dataset& DataSet)
{
    DataSet.FieldByName(QStringLiteral("ID_NOTA_ENTRADA_ORD_COMP_GADO"))
        ->SetAsFloat(ProximoSequencial(QStringLiteral("NORVA_MAT.SQ_NOTA_ENTRADA_ORD_COMP_GADO")));
    DataSet.FieldByName(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"))->SetAsFloat(m_form.chaveNota());
}

void DetalheNotaDocumentos::qryOrdCompAnimaisAfterOpen(db::Dataset& DataSet)
{
    if (db::Field* f = DataSet.FindField(QStringLiteral("VALOR_TOTAL")))
        f->SetDisplayFormat(QStringLiteral("###,###,##0.00"));
}

// Linking writes this invoice's key into the supply record. That column holds a single invoice, so
// a supply order belongs to one invoice at most.
void DetalheNotaDocumentos::btnAdicionaOrdemAbastecimentoClick(ui::Component*)
{
    if (!btnAdicionaOrdemAbastecimento.Enabled())
        return;
    m_form.verificaNotaEditavel();
    focaGrade(grd_OrdemAbastecimento);
    // Stored before the search, because the search uses the header's supplier and the link uses
    // the invoice's key.
    m_form.gravaCabecalho();
    // Lists the supplier's supply orders that are neither cancelled nor linked to an invoice, so
    // an order already on this invoice does not appear again.
    const QString sql = QStringLiteral(
        "SELECT /*PRG #1753*/ A.CODIGO_ORDEM_ABASTECIMENTO \"Abastecimento\", A.ID_CTE_VIAGEM \"Viagem\",\n"
        "       V.DATA_EMISSAO \"Data Emissão\"\n"
        "  FROM NORVA_FIS.CTE_VIAGEM_ABASTECIMENTO A, NORVA_FIS.CTE_VIAGEM V\n"
        " WHERE V.ID_CTE_VIAGEM = A.ID_CTE_VIAGEM\n"
        "   AND A.DATA_CANCELAMENTO IS NULL\n"
        "   AND A.SEQUENCIAL_NOTA_ENTRADA IS NULL\n"
        "   AND A.CODIGO_FORNECEDOR = :codigo_fornecedor");
    F_PesquisaGlobal5->Query.Close();
    const QVariant escolha = F_PesquisaGlobal5->Open(sql, 1, 1, 1, pgWordSearch, QString(),
        { { QStringLiteral("codigo_fornecedor"), m_form.numeroNota("CODIGO_FORNECEDOR") } });
    // A cancelled search ends here without reopening the grid, as nothing has changed.
    if (escolha.isNull())
        return;
    reabrindo(m_form, Q_OrdemAbastecimento, [&] {
        // The record is found by the order code, which is what the search returns; unlinking uses
        // the id instead, which the grid's row carries.
        auto vincula = NovaQuery({ "UPDATE /*PRG #1753*/ NORVA_FIS.CTE_VIAGEM_ABASTECIMENTO",
                                     "   SET SEQUENCIAL_NOTA_ENTRADA = :sequencial_nota_entrada",
                                     " WHERE CODIGO_ORDEM_ABASTECIMENTO = :codigo_ordem_abastecimento" },
            { { "sequencial_nota_entrada", m_form.chaveNota() },
                { "codigo_ordem_abastecimento", escolha.toDouble() } });
        vincula->ExecSQL();
    });
}

void DetalheNotaDocumentos::btnExcluiOrdemAbastecimentoClick(ui::Component*)
{
    // The pop-up clicks the button even while it is disabled: neither that nor a locked invoice unlinks.
    if (!btnExcluiOrdemAbastecimento.Enabled() || detalhenota::situacaoBloqueada(m_form.situacao()))
        return;
    m_form.verificaNotaEditavel();
    if (ui::MessageDlg(QStringLiteral("Deseja remover a Ordem de Abastecimento selecionada?"),
            ui::mtConfirmation, ui::mbYesNo)
        != ui::mrYes)
        return;
    // With no row selected the id is null, and since a comparison with null is not true in SQL,
    // the UPDATE below then changes no record.
    const QVariant id = Q_OrdemAbastecimento.Active() && !Q_OrdemAbastecimento.IsEmpty()
        ? Q_OrdemAbastecimento.FieldValues(QStringLiteral("ID_CTE_VIAGEM_ABASTECIMENTO"))
        : QVariant(QMetaType(QMetaType::Double));
    reabrindo(m_form, Q_OrdemAbastecimento, [&] {
        // Only the reference is removed; the supply order remains and, unless cancelled, the
        // search offers it again for its supplier.
        auto desvincula = NovaQuery({ "UPDATE /*PRG #1753*/ NORVA_FIS.CTE_VIAGEM_ABASTECIMENTO",
                                        "   SET SEQUENCIAL_NOTA_ENTRADA = NULL",
                                        " WHERE ID_CTE_VIAGEM_ABASTECIMENTO = :id_cte_viagem_abastecimento" },
            { { "id_cte_viagem_abastecimento", id } });
        desvincula->ExecSQL();
    });
}

// The code is padded with zeros to at least five digits: 42 reads as 00042, while 123456 is shown
// in full.
void DetalheNotaDocumentos::Q_OrdemAbastecimentoAfterOpen(db::Dataset& DataSet)
{
    if (db::Field* f = DataSet.FindField(QStringLiteral("CODIGO_ORDEM_ABASTECIMENTO")))
        f->SetDisplayFormat(QStringLiteral("#00000"));
}

namespace {

// No supplier in the header yet: the settlement look-ups ask for it first.
bool semFornecedor(TF_Nota_Entrada_Detalhe_Novo& form)
{
    // True means that the caller must stop, and that the user has already been told why.
    if (!vazio(form.campo(QStringLiteral("CODIGO_FORNECEDOR"))))
        return false;
    ui::MessageDlg(QStringLiteral("Informe o Fornecedor!"), ui::mtWarning, ui::mbOK);
    // The focus moves after the message is closed, so the user lands in the supplier edit,
    // provided it can take the focus.
    if (form.DBEdit1.Enabled() && form.DBEdit1.CanFocus())
        form.DBEdit1.SetFocus();
    return true;
}

// A refused settlement: the warning, the id cleared and the edit focused again.
void recusaLiquidacao(db::Dataset& nota, ui::DBEdit& edit, const QString& campo, const QString& texto)
{
    // Clearing the id keeps a refused settlement out of the invoice. It also lets the user leave
    // the edit again: with the id null, the exit handlers return before validating.
    ui::MessageDlg(texto, ui::mtWarning, ui::mbOK);
    gravaEscolha(nota, campo, QVariant(QMetaType(QMetaType::Double)));
    if (edit.CanFocus())
        edit.SetFocus();
}

} // namespace

void DetalheNotaDocumentos::SbtContaCorrenteClick(ui::Component*)
{
    // The supplier is tested first, so a missing one is reported even when the category takes no
    // commission; in the second case the click does nothing.
    if (semFornecedor(m_form) || !m_form.regrasCategoria.valida_comissao)
        return;
    F_PesquisaGlobal5->Query.Close();
    const QVariant escolha = F_PesquisaGlobal5->Open(liquidacao_nota::sqlPesquisaAgente(), 4, 1, 1,
        pgWordSearch, QString(),
        liquidacao_nota::valoresPesquisaAgente(m_form.valorNota("CODIGO_FORNECEDOR"), m_form.chaveNota()));
    if (escolha.isNull())
        return;
    // The id goes into the record first, because the exit handler called next reads it from there.
    // Calling it by hand puts a choice from the search through the same validation as a typed one.
    gravaEscolha(m_form.Lista.Q_Nota_Entrada, QStringLiteral("ID_CONTA_CORRENTE_AGENTE"), escolha);
    DBContaCorrenteExit(&SbtContaCorrente);
}

void DetalheNotaDocumentos::DBContaCorrenteExit(ui::Component*)
{
    const db::Field* id = m_form.campo(QStringLiteral("ID_CONTA_CORRENTE_AGENTE"));
    // An empty edit, an empty id or a category without this rule leaves nothing to validate, so
    // leaving the field is then free.
    if (DBContaCorrente.Text().trimmed().isEmpty() || vazio(id) || !m_form.regrasCategoria.valida_comissao)
        return;
    const liquidacao_nota::Resultado r = liquidacao_nota::validaAgente(
        id->Value(), m_form.valorNota("CODIGO_FORNECEDOR"), m_form.chaveNota());
    // Any result but Aceita is a refusal, and the result itself selects the message.
    if (r != liquidacao_nota::Resultado::Aceita)
        recusaLiquidacao(m_form.Lista.Q_Nota_Entrada, DBContaCorrente,
            QStringLiteral("ID_CONTA_CORRENTE_AGENTE"), liquidacao_nota::mensagemAgente(r));
}

// F3 goes through the button, so the shortcut and the mouse open the same search.
void DetalheNotaDocumentos::DBContaCorrenteKeyDown(ui::Component*, ui::Word& Key, ui::ShiftState)
{
    if (Key == ui::VK_F3)
        SbtContaCorrente.Click();
}

void DetalheNotaDocumentos::b_comissaoentidadeClick(ui::Component*)
{
    const EstadoCategoriaNota& regras = m_form.regrasCategoria;
    // Either rule is enough, since a purchase commission and a purchase freight closing share the
    // field ID_CONTA_CORRENTE_ENTIDADE.
    if (semFornecedor(m_form) || !(regras.valida_comissao_compra || regras.valida_fechamento_frete_compra))
        return;
    F_PesquisaGlobal5->Query.Close();
    // The kind of settlement depends on valida_comissao_compra alone: if both rules are on, the
    // search is for the same kind as with the commission rule by itself.
    const QVariant escolha = F_PesquisaGlobal5->Open(liquidacao_nota::sqlPesquisaEntidade(), 4, 1, 1,
        pgWordSearch, QString(),
        liquidacao_nota::valoresPesquisaEntidade(liquidacao_nota::tipoEntidade(regras.valida_comissao_compra),
            m_form.valorNota("CODIGO_FORNECEDOR"), m_form.chaveNota()));
    if (escolha.isNull())
        return;
    gravaEscolha(m_form.Lista.Q_Nota_Entrada, QStringLiteral("ID_CONTA_CORRENTE_ENTIDADE"), escolha);
    DBE_ComissaoEntidadeExit(&b_comissaoentidade);
}

void DetalheNotaDocumentos::DBE_ComissaoEntidadeExit(ui::Component*)
{
    const EstadoCategoriaNota& regras = m_form.regrasCategoria;
    const db::Field* id = m_form.campo(QStringLiteral("ID_CONTA_CORRENTE_ENTIDADE"));
    if (DBE_ComissaoEntidade.Text().trimmed().isEmpty() || vazio(id)
        || !(regras.valida_comissao_compra || regras.valida_fechamento_frete_compra))
        return;
    // Must be derived exactly as in b_comissaoentidadeClick; otherwise a settlement picked in the
    // search would be validated as the other kind.
    const QString tipo = liquidacao_nota::tipoEntidade(regras.valida_comissao_compra);
    const liquidacao_nota::Resultado r = liquidacao_nota::validaEntidade(
        id->Value(), tipo, m_form.valorNota("CODIGO_FORNECEDOR"), m_form.chaveNota());
    // The kind is passed to the message as well, so that the text can follow the settlement that
    // was refused.
    if (r != liquidacao_nota::Resultado::Aceita)
        recusaLiquidacao(m_form.Lista.Q_Nota_Entrada, DBE_ComissaoEntidade,
            QStringLiteral("ID_CONTA_CORRENTE_ENTIDADE"), liquidacao_nota::mensagemEntidade(r, tipo));
}

// Same shortcut as on the agent's edit, here for the entity settlement.
void DetalheNotaDocumentos::DBE_ComissaoEntidadeKeyDown(ui::Component*, ui::Word& Key, ui::ShiftState)
{
    if (Key == ui::VK_F3)
        b_comissaoentidade.Click();
}
