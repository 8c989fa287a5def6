/*
 * Attaches bulletins to the incoming invoice open in the detail form, detaches them, and locks
 * fields while some are attached. A click handler settles on a bulletin, itensBoletim reads its
 * items, PreencherDados moves the header totals by their value and gravaComVinculo saves header
 * and link together. The header query and Q_BO, the list of attached bulletins, belong to other
 * parts of the form and are shared with them. PreencherDados asks Q_BO whether a bulletin is the
 * first, so the list is reloaded after the save, not before. Both click handlers put the old
 * totals back when the save fails.
 */
#include "purchase/invoices/detail/U_Nota_Entrada_Detalhe_Novo_Boletim.h"

#include "frame/U_NORVA.h"
#include "framework/DialogosGlobais.h"
#include "platform/core/Abort.h"
#include "platform/core/ScopedValue.h"
#include "platform/db/Field.h"
#include "platform/ui/Dialogs.h"
#include "purchase/invoices/detail/U_Nota_Entrada_Detalhe_Novo.h"
#include "purchase/invoices/list/U_Nota_Entrada_Novo.h"

using namespace detalhenota;

namespace {

// A null or unreadable column falls back to a default Decimal, so the item lists and sums need no
// null checks.
text::Decimal decimal(const db::Query& q, const char* nome)
{
    return text::Decimal::fromVariant(q.FieldValues(QString::fromLatin1(nome))).value_or(text::Decimal());
}

} // namespace

DetalheNotaBoletim::DetalheNotaBoletim(TF_Nota_Entrada_Detalhe_Novo& form, ui::Component* dono)
    : ParteDetalheNota(form, dono)
{
}

// The menu items press the speed buttons instead of calling the handlers, so menu and button take
// one path. The button, date and products value events belong to controls of other parts, which is
// why the wiring reaches through m_form.
void DetalheNotaBoletim::monta()
{
    DetalheNotaDocumentos& doc = m_form.Documentos;
    doc.SpeedButton8.OnClick = ui::bind(this, &DetalheNotaBoletim::SpeedButton8Click);
    doc.SpeedButton9.OnClick = ui::bind(this, &DetalheNotaBoletim::SpeedButton9Click);
    Adiciona10.SetCaption(QStringLiteral("Adiciona"));
    Exclui10.SetCaption(QStringLiteral("Exclui"));
    Adiciona10.OnClick = [&doc](ui::Component*) { doc.SpeedButton8.Click(); };
    Exclui10.OnClick = [&doc](ui::Component*) { doc.SpeedButton9.Click(); };
    doc.grd_BoletimOcorrencia.SetPopupMenu(&PopupMenu10);
    m_form.Totais.DBEdit7.OnEnter = ui::bind(this, &DetalheNotaBoletim::DBEdit7Enter);
    m_form.DBDateEdit1.OnEnter = ui::bind(this, &DetalheNotaBoletim::DBDateEdit1Enter);
    m_form.DBDateEdit1.OnExit = ui::bind(this, &DetalheNotaBoletim::DBDateEdit1Exit);
    m_form.dbDataEmissao.OnEnter = ui::bind(this, &DetalheNotaBoletim::dbDataEmissaoEnter);
}

// Reads the items together with their product's units. The outer joins on NOTA_SAIDA keep the
// items of a bulletin whose order has no outgoing invoice; SEQUENCIAL_NOTA_SAIDA is then null. An
// unknown or "R" bulletin gives an empty list, which the attach handler reports to the user.
std::vector<ItemBoletim> DetalheNotaBoletim::itensBoletim(double BO)
{
    auto q
        = NovaQuery({ "SELECT /*PRG #1754*/ NS.SEQUENCIAL_NOTA_SAIDA, B.SEQUENCIAL_PEDIDO, B.CODIGO_CLIENTE, "
                      "I.SEQUENCIAL_PRODUTO,",
                        "       I.CODIGO_UNIDADE_MEDIDA, I.PESO, I.QUANTIDADE, I.VALOR_UNITARIO,",
                        "       P.CODIGO_UNIDADE_PESO, P.CODIGO_UNIDADE_MEDIDA UNIDADE_VENDA",
                        "  FROM NORVA_VEN.BOLETIM_OCORRENCIA_DEV B, NORVA_VEN.BOLETIM_OCORRENCIA_DEV_ITEM I,",
                        "       NORVA_MAT.NOTA_SAIDA NS, NORVA_VEN.PRODUTO P",
                        " WHERE I.ID_BOLETIM_OCORRENCIA_DEV = B.ID_BOLETIM_OCORRENCIA_DEV",
                        "   AND P.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO",
                        "   AND NS.SEQUENCIAL_PEDIDO(+) = B.SEQUENCIAL_PEDIDO",
                        "   AND NS.CODIGO_CLIENTE(+) = B.CODIGO_CLIENTE", "   AND B.OPERACAO <> 'R'",
                        "   AND B.ID_BOLETIM_OCORRENCIA_DEV = :ID_BOLETIM_OCORRENCIA_DEV",
                        " ORDER BY NS.SEQUENCIAL_NOTA_SAIDA, B.SEQUENCIAL_PEDIDO, I.SEQUENCIAL_PRODUTO" },
            { { "ID_BOLETIM_OCORRENCIA_DEV", BO } });
    q->Open();
    std::vector<ItemBoletim> itens;
    // The values are passed by position, so their order here must follow the order of the fields
    // in ItemBoletim.
    for (q->First(); !q->Eof(); q->Next())
        itens.push_back({ q->FieldValues(QStringLiteral("SEQUENCIAL_NOTA_SAIDA")),
            q->FieldValues(QStringLiteral("SEQUENCIAL_PEDIDO")),
            q->FieldValues(QStringLiteral("CODIGO_CLIENTE")),
            q->FieldValues(QStringLiteral("SEQUENCIAL_PRODUTO")),
            q->FieldValues(QStringLiteral("CODIGO_UNIDADE_MEDIDA")).toString(),
            q->FieldValues(QStringLiteral("CODIGO_UNIDADE_PESO")).toString(),
            q->FieldValues(QStringLiteral("UNIDADE_VENDA")).toString(), decimal(*q, "PESO"),
            decimal(*q, "QUANTIDADE"), decimal(*q, "VALOR_UNITARIO") });
    return itens;
}

// Opens the list only when it is closed; an open list is trusted as it stands. Whoever links or
// unlinks a bulletin must therefore reopen Q_BO afterwards, or this keeps giving the earlier
// answer.
bool DetalheNotaBoletim::possuiBoletins()
{
    db::Query& bo = m_form.Documentos.Q_BO;
    if (!bo.Active())
        m_form.reabreComChave(bo);
    return !bo.IsEmpty();
}

// Expects the header to accept field changes and writes nothing to the database itself. With 100
// in TOTAL_PRODUTOS and a bulletin worth 30, detaching gives 70, attaching beside other bulletins
// gives 130, and attaching the first one gives 30, because the first replaces whatever total was
// there.
void DetalheNotaBoletim::PreencherDados(bool Adiciona, double, const std::vector<ItemBoletim>& itens)
{
    db::Query& nota = m_form.Lista.Q_Nota_Entrada;
    const text::Decimal valor = ValorBoletim::valor(itens);
    db::Field* produtos = nota.FieldByName(QStringLiteral("TOTAL_PRODUTOS"));
    const text::Decimal atual = text::Decimal::fromVariant(produtos->Value()).value_or(text::Decimal());
    text::Decimal novo;
    if (!Adiciona) {
        novo = atual - valor;
    } else if (possuiBoletins()) {
        novo = atual + valor;
    } else {
        // The customer is taken from the first item, as each row of the query carries the
        // CODIGO_CLIENTE of the one bulletin. The exit handler is then called by hand, so that the
        // new customer goes through the handling of a typed one.
        if (!itens.empty()) {
            nota.FieldByName(QStringLiteral("CODIGO_CLIENTE"))->SetValue(itens.front().cliente);
            m_form.Identificacao.DBEdit1Exit(&m_form.Documentos.SpeedButton8);
        }
        // A date already filled in is kept. Otherwise the server's day is used, and the null QTime
        // makes the value midnight of that day.
        if (nota.FieldValues(QStringLiteral("DATA_EMISSAO")).isNull())
            nota.FieldByName(QStringLiteral("DATA_EMISSAO"))
                ->SetValue(QDateTime(RetornaDataHoraServidor().date(), QTime()));
        novo = valor;
    }
    produtos->SetValue(novo.toDouble());
    nota.FieldByName(QStringLiteral("VALOR_TOTAL"))->SetValue(novo.toDouble());
}

// The link goes through the record form's commit hook, inside the save's transaction and after
// the header was written, so that a refused link rolls the header back and the reverse.
void DetalheNotaBoletim::gravaComVinculo(double BO, bool vincula)
{
    // The hook is copied before it is replaced, since the replacement has to call it. Reading
    // m_form.OnCommit inside the lambda would find the lambda itself and recurse.
    const std::function<void(bool)> gancho = m_form.OnCommit;
    // The replacement lasts until this method ends, also when Grava throws, so a later ordinary
    // save does not write this link again. When detaching, SEQUENCIAL_NOTA_ENTRADA becomes null.
    // The DECODE changes NOTA_ENTRADA to 1 or 0 only when v_atualiza_boletim is set; otherwise the
    // column keeps its value.
    const core::ScopedValue comVinculo(m_form.OnCommit, [this, gancho, BO, vincula](bool exclusao) {
        auto q = NovaQuery(
            { "UPDATE /*PRG #1754*/ NORVA_VEN.BOLETIM_OCORRENCIA_DEV",
                "   SET SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA,",
                "       NOTA_ENTRADA = DECODE(:ATUALIZA_BOLETIM, 1, :NOTA_ENTRADA, NOTA_ENTRADA)",
                " WHERE ID_BOLETIM_OCORRENCIA_DEV = :ID_BOLETIM_OCORRENCIA_DEV", "   AND OPERACAO <> 'R'" },
            { { "SEQUENCIAL_NOTA_ENTRADA", vincula ? QVariant(m_form.chaveNota()) : QVariant() },
                { "ATUALIZA_BOLETIM", m_form.regrasCategoria.v_atualiza_boletim ? 1 : 0 },
                { "NOTA_ENTRADA", vincula ? 1 : 0 }, { "ID_BOLETIM_OCORRENCIA_DEV", BO } });
        q->ExecSQL();
        // No row matches when the bulletin is gone or has become an "R" one. Throwing here, inside
        // the hook, is what makes the save fail instead of storing totals without their link.
        if (q->RowsAffected() != 1)
            throw std::runtime_error(QStringLiteral("B.O. %1 não encontrado.").arg(BO).toStdString());
        // The earlier hook runs after the link is written and receives the same flag, so its work
        // still takes part in this save.
        if (gancho)
            gancho(exclusao);
    });
    db::Query& nota = m_form.Lista.Q_Nota_Entrada;
    if (!editando(nota))
        nota.Edit();
    m_form.Grava();
    // The form goes on in edit state, because the recalculation after the link may set header
    // fields again.
    nota.Edit();
}

// Lets the user choose a bulletin, then changes the totals, saves and reloads, in that order. A
// cancelled search or a bulletin without items leaves the header as it was, though the closing
// refresh still runs.
void DetalheNotaBoletim::SpeedButton8Click(ui::Component*)
{
    m_form.verificaNotaEditavel();
    db::Query& nota = m_form.Lista.Q_Nota_Entrada;
    DetalheNotaDocumentos& doc = m_form.Documentos;
    // Offers bulletins of the invoice's company that are not "R" and still have NOTA_ENTRADA at 0.
    // They must belong to the invoice's customer or to a customer whose CGC_MATRIZ equals the
    // invoice's CGC_CLIENTE.
    const QString sql = QStringLiteral(
        "SELECT /*PRG #1754*/ B.ID_BOLETIM_OCORRENCIA_DEV \"Número\", B.DATA \"Data\", B.SEQUENCIAL_PEDIDO "
        "\"Pedido\",\n"
        "       DECODE(B.GERA_RECEPCAO_FISICA, 1, 'Sim', 'Não') \"Efetuar Devolução Física\",\n"
        "       C.CODIGO_CLIENTE \"Código\", C.RAZAO_SOCIAL \"Cliente\"\n"
        "  FROM NORVA_VEN.BOLETIM_OCORRENCIA_DEV B, NORVA_FIN.CLIENTE C\n"
        " WHERE C.CODIGO_CLIENTE = B.CODIGO_CLIENTE\n"
        "   AND B.NOTA_ENTRADA = 0\n"
        "   AND B.OPERACAO <> 'R'\n"
        "   AND B.CODIGO_EMPRESA = :CODIGO_EMPRESA\n"
        "   AND (B.CODIGO_CLIENTE = :CODIGO_CLIENTE OR C.CGC_MATRIZ = :CGC_CLIENTE)");
    // The statement is loaded before the parameters are set, as the parameters are found by the
    // names it contains. The line breaks in the text serve the split into the query's SQL lines.
    F_PesquisaGlobal5->Query.Close();
    F_PesquisaGlobal5->Query.SQL().Assign(sql.split(QLatin1Char('\n')));
    F_PesquisaGlobal5->Query.ParamByName(QStringLiteral("CODIGO_EMPRESA"))
        ->SetValue(nota.FieldValues(QStringLiteral("CODIGO_EMPRESA")));
    F_PesquisaGlobal5->Query.ParamByName(QStringLiteral("CODIGO_CLIENTE"))
        ->SetValue(nota.FieldValues(QStringLiteral("CODIGO_CLIENTE")));
    F_PesquisaGlobal5->Query.ParamByName(QStringLiteral("CGC_CLIENTE"))
        ->SetValue(nota.FieldValues(QStringLiteral("CGC_CLIENTE")));
    const QVariant escolha = F_PesquisaGlobal5->Open(sql, 1, 1, 1, pgWordSearch, QString());
    try {
        if (!escolha.isNull()) {
            const double BO = escolha.toDouble();
            // Focus leaves the products value before the code changes TOTAL_PRODUTOS, so that the
            // edit is not in the middle of an entry at that moment.
            if (m_form.Totais.DBEdit7.Focused() && m_form.Totais.DBEdit29.CanFocus())
                m_form.Totais.DBEdit29.SetFocus();
            const std::vector<ItemBoletim> itens = itensBoletim(BO);
            if (itens.empty()) {
                ui::MessageDlg(
                    QStringLiteral("Não foram encontrados itens para este B.O. selecionado ! Favor "
                                   "verificar este B.O. "),
                    ui::mtWarning, ui::mbOK);
            } else {
                // Kept as variants and not as numbers, so that a total that was null is null again
                // after a failure.
                const QVariant produtos = nota.FieldValues(QStringLiteral("TOTAL_PRODUTOS"));
                const QVariant total = nota.FieldValues(QStringLiteral("VALOR_TOTAL"));
                try {
                    // The order matters: PreencherDados must still see the list without this
                    // bulletin, otherwise the first one would be added to the old total instead of
                    // replacing it. Q_BO is reloaded once the link is stored.
                    PreencherDados(true, BO, itens);
                    gravaComVinculo(BO, true);
                    m_form.reabreComChave(doc.Q_BO);
                } catch (const ui::Abort&) {
                    // A failed save may have left the header outside edit state, and the old
                    // totals can be set only in it. An abort is then passed on without a message,
                    // whereas other exceptions end in the error dialog below.
                    if (!editando(nota))
                        nota.Edit();
                    nota.FieldByName(QStringLiteral("TOTAL_PRODUTOS"))->SetValue(produtos);
                    nota.FieldByName(QStringLiteral("VALOR_TOTAL"))->SetValue(total);
                    throw;
                } catch (const std::exception& erro) {
                    if (!editando(nota))
                        nota.Edit();
                    nota.FieldByName(QStringLiteral("TOTAL_PRODUTOS"))->SetValue(produtos);
                    nota.FieldByName(QStringLiteral("VALOR_TOTAL"))->SetValue(total);
                    ui::MessageDlg(
                        QStringLiteral("Problemas ao adicionar o B.O.! ") + QString::fromUtf8(erro.what()),
                        ui::mtError, ui::mbOK);
                }
            }
        }
    } catch (...) {
        // The screen is refreshed after a failure too, since the totals were changed and put back;
        // the exception then continues to the caller.
        atualizaAposVinculo();
        throw;
    }
    atualizaAposVinculo();
}

// Recomputes in sequence the invoice value, the totals and the weight, then reloads the items and
// applies the financial rule. It does nothing when the header query is closed, as there is no
// invoice to compute from.
void DetalheNotaBoletim::atualizaAposVinculo()
{
    if (!m_form.Lista.Q_Nota_Entrada.Active())
        return;
    m_form.AtualizaValorNota();
    m_form.Totais.Valor_Total(&m_form.Documentos.SpeedButton8);
    m_form.Totais.PesoNota();
    {
        // The flag is raised just for the reload of the items and gets its former value back at
        // the closing brace, even if the reload throws.
        const core::ScopedValue recarga(m_form.exibicao.vSelecao, true);
        m_form.reabreComChave(m_form.Itens.Q_Item_Entrada);
    }
    regraFinanceira(true);
}

void DetalheNotaBoletim::regraFinanceira(bool travaSeCartao)
{
    DetalheNotaDocumentos& doc = m_form.Documentos;
    if (!doc.GRB_RegraFinanceira.Visible())
        return;
    // Unlocks first, so that a lock left by an earlier bulletin goes away once no card order
    // remains. The rule "R" written then stays in the field, and the user can change it.
    doc.cxDB_RegraFinanceira.SetEnabled(true);
    if (travaSeCartao && m_form.PossuiBoletimPedidoCartao(m_form.chaveNota())) {
        db::Query& nota = m_form.Lista.Q_Nota_Entrada;
        if (!editando(nota))
            nota.Edit();
        nota.FieldByName(QStringLiteral("REGRA_FINANCEIRA_DEVOLUCAO"))->SetAsString(QStringLiteral("R"));
        doc.cxDB_RegraFinanceira.SetEnabled(false);
    }
}

void DetalheNotaBoletim::SpeedButton9Click(ui::Component*)
{
    DetalheNotaDocumentos& doc = m_form.Documentos;
    db::Query& nota = m_form.Lista.Q_Nota_Entrada;
    // The menu item leads here as well, so the button's state is checked again, along with there
    // being a row to detach.
    if (!doc.SpeedButton9.Enabled() || !doc.Q_BO.Active() || doc.Q_BO.IsEmpty())
        return;
    m_form.verificaNotaEditavel();
    if (ui::MessageDlg(
            QStringLiteral("Deseja excluir o registro selecionado?"), ui::mtConfirmation, ui::mbYesNo)
        == ui::mrYes) {
        // The key is read from the current row of the list before the save, while that row is
        // still the one the user confirmed.
        const double BO = doc.Q_BO.FieldValues(QStringLiteral("ID_BOLETIM_OCORRENCIA_DEV")).toDouble();
        const QVariant produtos = nota.FieldValues(QStringLiteral("TOTAL_PRODUTOS"));
        const QVariant total = nota.FieldValues(QStringLiteral("VALOR_TOTAL"));
        try {
            if (!editando(nota))
                nota.Edit();
            PreencherDados(false, BO, itensBoletim(BO));
            gravaComVinculo(BO, false);
        } catch (const ui::Abort&) {
            if (!editando(nota))
                nota.Edit();
            nota.FieldByName(QStringLiteral("TOTAL_PRODUTOS"))->SetValue(produtos);
            nota.FieldByName(QStringLiteral("VALOR_TOTAL"))->SetValue(total);
            throw;
        } catch (const std::exception& erro) {
            if (!editando(nota))
                nota.Edit();
            nota.FieldByName(QStringLiteral("TOTAL_PRODUTOS"))->SetValue(produtos);
            nota.FieldByName(QStringLiteral("VALOR_TOTAL"))->SetValue(total);
            ui::MessageDlg(QStringLiteral("Problemas ao excluir o B.O.! ") + QString::fromUtf8(erro.what()),
                ui::mtError, ui::mbOK);
        }
    }
    // Runs after a success, a refusal by the user and a reported error alike, so the list shows
    // what is stored. It has to come before the financial rule and before the next question to
    // possuiBoletins.
    m_form.reabreComChave(doc.Q_BO);
    regraFinanceira(true);
}

// Entering the products value remembers it; with bulletins attached it cannot be typed. It is never
// cleared on entering: a click into the field would otherwise lose the typed total.
void DetalheNotaBoletim::DBEdit7Enter(ui::Component*)
{
    // Remembered before the lock is tested, so the old value is at hand for categories without
    // bulletins too.
    m_form.exibicao.old_total_produtos = valorDe(m_form.Lista.Q_Nota_Entrada, "TOTAL_PRODUTOS");
    // The category is asked first; for one that requires no bulletins, the list is not even
    // opened.
    if (m_form.regrasCategoria.FsolicitarBoletimOcorrencia != 1 || !possuiBoletins())
        return;
    ui::MessageDlg(
        QStringLiteral("Não é possível alterar o \"Valor Produtos\", pois existe Boletim de Ocorrencia "
                       "vinculado na Nota de Entrada "),
        ui::mtWarning, ui::mbOK);
    // Moving the focus away is what prevents typing here, as the field itself is not made
    // read-only.
    if (m_form.Totais.DBEdit29.CanFocus())
        m_form.Totais.DBEdit29.SetFocus();
}

// Decides the lock anew each time the edit is entered, so it also lifts one set earlier when the
// bulletins are gone. It takes all three conditions: a category asking for bulletins, at least one
// attached, and IMPRIME_NOTA equal to 1.
void DetalheNotaBoletim::travaData(ui::DBDateEdit& edit, const QString& nome)
{
    const bool trava = m_form.regrasCategoria.FsolicitarBoletimOcorrencia == 1 && possuiBoletins()
        && m_form.numeroNota("IMPRIME_NOTA") == 1;
    if (trava)
        ui::MessageDlg(QStringLiteral("Não é possível alterar a \"") + nome
                + QStringLiteral("\", pois existe Boletim de Ocorrencia vinculado na Nota de Entrada "),
            ui::mtWarning, ui::mbOK);
    // The date edit follows its field: a read-only field takes no typing.
    if (db::Field* campo = edit.Field())
        campo->SetReadOnly(trava);
}

void DetalheNotaBoletim::DBDateEdit1Enter(ui::Component*)
{
    travaData(m_form.DBDateEdit1, QStringLiteral("Data de Entrada"));
}

// Only a category that asks for bulletins has the group, as applying the category shows it.
void DetalheNotaBoletim::DBDateEdit1Exit(ui::Component*)
{
    if (m_form.regrasCategoria.FsolicitarBoletimOcorrencia == 1)
        m_form.Documentos.GRB_RegraFinanceira.SetVisible(
            m_form.NovaDevolucaoFinanceira(m_form.DBDateEdit1.date()));
}

void DetalheNotaBoletim::dbDataEmissaoEnter(ui::Component*)
{
    travaData(m_form.dbDataEmissao, QStringLiteral("Data de Emissão"));
}
