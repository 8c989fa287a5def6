/*
 * Connects two parts of the incoming-invoice form to the database: the list of invoices that share
 * a freight invoice's cost, and the look-ups for carrier, transport mode and cities. Both parts
 * work on the invoice row held in the list's Q_Nota_Entrada: the freight part takes its key and
 * entry date from it, the look-ups write codes into it. In the look-ups, choosing a code and
 * leaving the edit meet in one exit handler, which fills in the name that goes with the code.
 * monta has to run before any button or event is used, as it attaches the handlers and creates the
 * freight record form.
 */
#include "purchase/invoices/detail/U_Nota_Entrada_Detalhe_Novo_Frete.h"

#include <initializer_list>
#include <utility>

#include <QDate>

#include "frame/U_NORVA.h"
#include "framework/DialogosGlobais.h"
#include "platform/core/Abort.h"
#include "platform/db/Field.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Keys.h"
#include "purchase/invoices/detail/U_Nota_Entrada_Detalhe_Novo.h"
#include "purchase/invoices/list/U_Nota_Entrada_Novo.h"

using namespace detalhenota;

DetalheNotaFrete::DetalheNotaFrete(
    TF_Nota_Entrada_Detalhe_Novo& form, ui::Component* dono, ui::PageControl* pai)
    : ParteDetalheNotaEm(form, dono, pai)
{
}

void DetalheNotaFrete::monta()
{
    // Builds the grid, SQL and events of the freight links. The order matters in two places: a
    // button's handler is set before its menu item copies it, and the data source must exist
    // before the record form receives it.
    TabSheetFrete.SetCaption(QStringLiteral("Rateio de Frete"));
    view_FreteNota.SetDataSource(&DS_Frete_Nota);
    const std::pair<ui::GridDBColumn*, const char*> colunas[] = {
        { &view_FreteNotaESPECIE, "Esp." },
        { &view_FreteNotaNOTA_ENTRADA, "Nota Entrada" },
        { &view_FreteNotaSERIE, "Série" },
        { &view_FreteNotaCODIGO_FORNECEDOR, "Fornecedor" },
        { &view_FreteNotaRAZAO_SOCIAL, "Razão Social" },
        { &view_FreteNotaVALOR_TOTAL, "Valor" },
    };
    for (const auto& [coluna, titulo] : colunas) {
        // The field name is the column's component name without the view's name. Under
        // view_FreteNota, 14 characters long, a column named view_FreteNotaESPECIE is bound to
        // ESPECIE, so renaming either component breaks the binding.
        coluna->SetFieldName(coluna->Name().mid(view_FreteNota.Name().size()));
        // The titles are plain char literals with accents, such as "Série", so they are decoded as
        // UTF-8 here.
        coluna->SetCaption(QString::fromUtf8(titulo));
        coluna->SetEditing(false);
    }
    view_FreteNotaVALOR_TOTAL.SetDisplayFormat(QStringLiteral("###,###,##0.00"));
    botao(B_Adiciona_Nota, QStringLiteral("Adiciona registro "), "novo");
    botao(B_Exclui_Nota, QStringLiteral("Exclui registro "), "exclui");
    // The parameter is named SEQUENCIAL_NOTA_ENTRADA but filters SEQUENCIAL_NOTA_FRETE: the
    // invoice open in the form is the freight one, and the rows show the invoices it is shared
    // among. If freight invoice 900 is linked to 410 and 411, passing 900 lists the data of 410
    // and 411. The joins are inner, so a link whose invoice or supplier is not found is not
    // listed.
    Q_Frete_Nota.SQL().Assign(
        { QStringLiteral(
              "SELECT /*PRG #1753*/ F.*, N.NOTA_ENTRADA, N.SERIE, N.ESPECIE, N.DATA_ENTRADA, N.VALOR_TOTAL,"),
            QStringLiteral("       FO.RAZAO_SOCIAL, FO.CODIGO_FORNECEDOR"),
            QStringLiteral(
                "  FROM norva_mat.frete_nota_entrada F, NORVA_MAT.NOTA_ENTRADA N, NORVA_MAT.FORNECEDOR FO"),
            QStringLiteral(" WHERE N.SEQUENCIAL_NOTA_ENTRADA = F.SEQUENCIAL_NOTA_ENTRADA"),
            QStringLiteral("   AND FO.CODIGO_FORNECEDOR = N.CODIGO_FORNECEDOR"),
            QStringLiteral("   AND F.SEQUENCIAL_NOTA_FRETE = :SEQUENCIAL_NOTA_ENTRADA") });
    Upd_Frete_Nota.SetName(QStringLiteral("Upd_Frete_Nota"));
    // Just the three link columns are written. The number, series, supplier and total in the grid
    // come from joined tables and must stay out of these statements.
    Upd_Frete_Nota.InsertSQL().Assign({ QStringLiteral("INSERT INTO norva_mat.frete_nota_entrada"),
        QStringLiteral("  (SEQUENCIAL_FRETE_NOTA_ENTRADA, SEQUENCIAL_NOTA_FRETE, SEQUENCIAL_NOTA_ENTRADA)"),
        QStringLiteral(
            "VALUES (:SEQUENCIAL_FRETE_NOTA_ENTRADA, :SEQUENCIAL_NOTA_FRETE, :SEQUENCIAL_NOTA_ENTRADA)") });
    // The row is located by the OLD_ value of its key, the value it had when read, so the match
    // does not depend on edits made since.
    Upd_Frete_Nota.ModifySQL().Assign({ QStringLiteral("UPDATE norva_mat.frete_nota_entrada"),
        QStringLiteral("   SET SEQUENCIAL_NOTA_FRETE = :SEQUENCIAL_NOTA_FRETE,"),
        QStringLiteral("       SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA"),
        QStringLiteral(" WHERE SEQUENCIAL_FRETE_NOTA_ENTRADA = :OLD_SEQUENCIAL_FRETE_NOTA_ENTRADA") });
    Upd_Frete_Nota.DeleteSQL().Assign({ QStringLiteral("DELETE FROM norva_mat.frete_nota_entrada"),
        QStringLiteral(" WHERE SEQUENCIAL_FRETE_NOTA_ENTRADA = :OLD_SEQUENCIAL_FRETE_NOTA_ENTRADA") });
    Q_Frete_Nota.SetUpdateObject(&Upd_Frete_Nota);
    // With cached updates a post stays in the dataset until the updates are applied, and the three
    // statements above run at that point.
    Q_Frete_Nota.SetCachedUpdates(true);
    Q_Frete_Nota.AfterInsert = [this](db::Dataset& d) { Q_Frete_NotaAfterInsert(d); };
    Q_Frete_Nota.BeforePost = [this](db::Dataset& d) { Q_Frete_NotaBeforePost(d); };
    grd_FreteNota.SetPopupMenu(&PopupMenu6);
    Adiciona4.SetCaption(QStringLiteral("&Adiciona"));
    Exclui4.SetCaption(QStringLiteral("&Exclui"));
    // The menu items reuse the buttons' handlers, which test the button's own Enabled state.
    // Disabling a button therefore also blocks its menu item.
    B_Adiciona_Nota.OnClick = ui::bind(this, &DetalheNotaFrete::B_Adiciona_NotaClick);
    Adiciona4.OnClick = B_Adiciona_Nota.OnClick;
    B_Exclui_Nota.OnClick = ui::bind(this, &DetalheNotaFrete::B_Exclui_NotaClick);
    Exclui4.OnClick = B_Exclui_Nota.OnClick;
    // Both button handlers use this form through the pointer without testing it, so they depend on
    // monta having created it.
    F_Nota_Entrada_Frete_Novo
        = std::make_unique<TF_Nota_Entrada_Frete_Novo>(m_dono, DS_Frete_Nota, m_form.Lista.Q_Nota_Entrada);
}

void DetalheNotaFrete::posiciona()
{
    panelFrete.SetAlign(ui::alTop);
    panelFrete.SetHeight(30);
    em(B_Adiciona_Nota, 4, 4, 80);
    // The first button spans 4 to 84, which leaves a gap of 4 before this one.
    em(B_Exclui_Nota, 88, 4, 80);
    grd_FreteNota.SetAlign(ui::alClient);
}

void DetalheNotaFrete::abre()
{
    m_form.reabreComChave(Q_Frete_Nota);
}

// The key is drawn from the sequence as soon as the row is inserted, not when it is posted, so a
// cancelled insert leaves a gap in the numbering. The link to the freight invoice is filled in
// too; the invoice that shares the cost is still to be chosen before the post.
void DetalheNotaFrete::Q_Frete_NotaAfterInsert(db::Dataset& DataSet)
{
    auto q
        = NovaQuery({ "SELECT /*PRG #1753*/ NORVA_MAT.SQ_FRETE_NOTA_ENTRADA.NEXTVAL SEQUENCIAL FROM DUAL" });
    q->Open();
    DataSet.FieldByName(QStringLiteral("SEQUENCIAL_FRETE_NOTA_ENTRADA"))
        ->SetValue(q->FieldByName(QStringLiteral("SEQUENCIAL"))->Value());
    DataSet.FieldByName(QStringLiteral("SEQUENCIAL_NOTA_FRETE"))->SetAsFloat(m_form.chaveNota());
}

void DetalheNotaFrete::B_Adiciona_NotaClick(ui::Component*)
{
    if (!B_Adiciona_Nota.Enabled())
        return;
    // The header is saved first because the new link rows refer to this invoice's key.
    m_form.gravaCabecalho();
    // Set by hand so that the reopening below reads this invoice's rows, whichever key the query
    // last held.
    Q_Frete_Nota.ParamByName(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"))->SetAsFloat(m_form.chaveNota());
    F_Nota_Entrada_Frete_Novo->NovoRegistro(Q_Frete_Nota);
    // Read again because the insert stores just the keys; the supplier, number and total shown in
    // the grid come from the joins of the select.
    Q_Frete_Nota.Close();
    Q_Frete_Nota.Open();
}

void DetalheNotaFrete::B_Exclui_NotaClick(ui::Component*)
{
    if (!B_Exclui_Nota.Enabled() || Q_Frete_Nota.IsEmpty())
        return;
    F_Nota_Entrada_Frete_Novo->ExcluiRegistro(Q_Frete_Nota);
}

// Asks for confirmation when the invoice chosen and the freight invoice have different entry
// dates. An invoice that is not found passes without a question, as do equal dates. Answering
// anything but Yes raises Abort, which stops the post before the row is accepted.
void DetalheNotaFrete::Q_Frete_NotaBeforePost(db::Dataset& DataSet)
{
    auto q = NovaQuery({ "SELECT /*PRG #1753*/ N.NOTA_ENTRADA, N.DATA_ENTRADA",
        "  FROM NORVA_MAT.NOTA_ENTRADA N", " WHERE N.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA" });
    q->ParamByName(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"))
        ->SetValue(DataSet.FieldValues(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA")));
    q->Open();
    if (q->IsEmpty())
        return;
    // Converting to QDate drops the time of day, so two entries made at 08:00 and 17:00 of one day
    // count as equal. Two null dates also compare equal and raise no question.
    const QDate entrada = q->FieldValues(QStringLiteral("DATA_ENTRADA")).toDate();
    const QDate entradaFrete = m_form.valorNota("DATA_ENTRADA").toDate();
    if (entrada == entradaFrete)
        return;
    // Both dates shown are the entry dates that were compared.
    const QString texto = QStringLiteral("A nota entrada ")
        + q->FieldByName(QStringLiteral("NOTA_ENTRADA"))->AsString()
        + QStringLiteral(" a qual irá fazer o rateio possui data entrada ")
        + entrada.toString(QStringLiteral("dd/MM/yyyy")) + QStringLiteral(" diferente da nota do frete ")
        + entradaFrete.toString(QStringLiteral("dd/MM/yyyy")) + QStringLiteral(", deseja prosseguir ?");
    if (ui::MessageDlg(texto, ui::mtConfirmation, ui::mbYesNo) != ui::mrYes)
        throw ui::Abort();
}

// The buttons are children of the transport page's panel, although this part owns their behaviour.
// The form's Transporte member therefore has to be constructed before this one.
DetalheNotaTransportadora::DetalheNotaTransportadora(TF_Nota_Entrada_Detalhe_Novo& form, ui::Component* dono)
    : ParteDetalheNota(form, dono)
    , b_transportadora(dono, QStringLiteral("b_transportadora"), &form.Transporte.PnlTransporte)
    , b_modalidade(dono, QStringLiteral("b_modalidade"), &form.Transporte.PnlTransporte)
    , btnCidadeOrigem(dono, QStringLiteral("btnCidadeOrigem"), &form.Transporte.PnlTransporte)
    , btnCidadeDestino(dono, QStringLiteral("btnCidadeDestino"), &form.Transporte.PnlTransporte)
{
}

void DetalheNotaTransportadora::monta()
{
    DetalheNotaTransporte& t = m_form.Transporte;
    botao(b_transportadora, QStringLiteral("Pesquisa a transportadora (F3)"), "pesquisa");
    botao(b_modalidade, QStringLiteral("Pesquisa a modalidade de transporte (F3)"), "pesquisa");
    botao(btnCidadeOrigem, QStringLiteral("Pesquisa a cidade de origem (F3)"), "pesquisa");
    botao(btnCidadeDestino, QStringLiteral("Pesquisa a cidade de destino (F3)"), "pesquisa");
    b_transportadora.OnClick = ui::bind(this, &DetalheNotaTransportadora::b_transportadoraClick);
    b_modalidade.OnClick = ui::bind(this, &DetalheNotaTransportadora::b_modalidadeClick);
    btnCidadeOrigem.OnClick = ui::bind(this, &DetalheNotaTransportadora::btnCidadeOrigemClick);
    btnCidadeDestino.OnClick = ui::bind(this, &DetalheNotaTransportadora::btnCidadeDestinoClick);
    // DBEdit17 is left out here on purpose of ownership: its exit handler is a method of the
    // transport part, and b_modalidadeClick calls it there.
    t.DBEdit13.OnExit = ui::bind(this, &DetalheNotaTransportadora::DBEdit13Exit);
    t.DBEdit19.OnExit = ui::bind(this, &DetalheNotaTransportadora::DBEdit19Exit);
    t.DBEdit22.OnExit = ui::bind(this, &DetalheNotaTransportadora::DBEdit22Exit);
    const std::pair<ui::DBEdit*, ui::SpeedButton*> teclas[]
        = { { &t.DBEdit13, &b_transportadora }, { &t.DBEdit17, &b_modalidade },
              { &t.DBEdit19, &btnCidadeOrigem }, { &t.DBEdit22, &btnCidadeDestino } };
    // The button pointer is copied into each handler, since the table is local and is gone when a
    // key is pressed. F3 does nothing while the button is disabled, so the key cannot get round a
    // blocked look-up.
    for (const auto& [edit, botaoF3] : teclas)
        edit->OnKeyDown = [b = botaoF3](ui::Component*, ui::Word& Key, ui::ShiftState) {
            if (Key == ui::VK_F3 && b->Enabled())
                b->Click();
        };
    // The property look-up of the identification part gets its F3 key here as well. The handler
    // refers to the form's own button, not to a local copy.
    ui::SpeedButton& propriedade = m_form.Identificacao.b_propriedade;
    m_form.Identificacao.DBEdit32.OnKeyDown = [&propriedade](ui::Component*, ui::Word& Key, ui::ShiftState) {
        if (Key == ui::VK_F3 && propriedade.Enabled())
            propriedade.Click();
    };
}

// Each look-up button sits right of its edit; the texts beside them move over to make room.
void DetalheNotaTransportadora::posiciona()
{
    // Each text starts 4 after its button ends: the mode button spans 322 to 344 and its text
    // begins at 348. The texts also sit 3 lower than the buttons, at 7 against 4 and 35 against
    // 32, so moving a button means moving its text by the same amount.
    DetalheNotaTransporte& t = m_form.Transporte;
    em(b_modalidade, 322, 4, 22);
    em(t.DBText19, 348, 7, 136, kAltura - 4);
    em(b_transportadora, 646, 4, 22);
    em(t.DBText18, 672, 7, 276, kAltura - 4);
    em(btnCidadeOrigem, 504, 32, 22);
    em(t.DBText3, 530, 35, 146, kAltura - 4);
    em(btnCidadeDestino, 804, 32, 22);
    em(t.DBText20, 830, 35, 146, kAltura - 4);
}

// Picks a carrier by name, stores its code in the header and then runs the edit's exit handler, so
// a chosen carrier goes through the same checks and filling as a typed one. A null result leaves
// the header as it was.
void DetalheNotaTransportadora::b_transportadoraClick(ui::Component* Sender)
{
    DetalheNotaTransporte& t = m_form.Transporte;
    if (t.DBEdit13.CanFocus())
        t.DBEdit13.SetFocus();
    // The search dialog is shared with the mode look-up, so its query, result column and search
    // mode are set again at each use.
    F_PesquisaGlobal->Query.Close();
    F_PesquisaGlobal->Query.SQL().Assign(
        { QStringLiteral(
              "SELECT /*PRG#4407*/ T.RAZAO_SOCIAL \"Razão Social\", T.SEQUENCIAL_TRANSPORTADORA \"Código\""),
            QStringLiteral("  FROM NORVA_VEN.TRANSPORTADORA T"),
            QStringLiteral(" WHERE UPPER(T.RAZAO_SOCIAL) LIKE :wordsearch"),
            QStringLiteral(" ORDER BY T.RAZAO_SOCIAL") });
    // Counted from 1: the code is the second column of this select. In the mode look-up below the
    // code comes first, hence 1 there. Reordering a select means changing this number with it.
    F_PesquisaGlobal->ResultField = 2;
    F_PesquisaGlobal->WordSearch = true;
    const QVariant escolha = F_PesquisaGlobal->Open();
    if (escolha.isNull())
        return;
    gravaEscolha(m_form.Lista.Q_Nota_Entrada, QStringLiteral("SEQUENCIAL_TRANSPORTADORA"), escolha);
    DBEdit13Exit(Sender);
}

void DetalheNotaTransportadora::b_modalidadeClick(ui::Component* Sender)
{
    DetalheNotaTransporte& t = m_form.Transporte;
    if (t.DBEdit17.CanFocus())
        t.DBEdit17.SetFocus();
    F_PesquisaGlobal->Query.Close();
    F_PesquisaGlobal->Query.SQL().Assign(
        { QStringLiteral(
              "SELECT /*PRG#4407*/ M.CODIGO_MODALIDADE_TRANSPORTE \"Código\", M.DESCRICAO \"Descrição\""),
            QStringLiteral("  FROM NORVA_MAT.MODALIDADE_TRANSPORTE M"),
            QStringLiteral(" WHERE UPPER(M.DESCRICAO) LIKE :wordsearch"),
            QStringLiteral(" ORDER BY M.DESCRICAO") });
    F_PesquisaGlobal->ResultField = 1;
    F_PesquisaGlobal->WordSearch = true;
    const QVariant escolha = F_PesquisaGlobal->Open();
    if (escolha.isNull())
        return;
    gravaEscolha(m_form.Lista.Q_Nota_Entrada, QStringLiteral("CODIGO_MODALIDADE_TRANSPORTE"), escolha);
    t.DBEdit17Exit(Sender);
}

// The common path of both city buttons. `chave` names the header field that receives the city's
// code, and `saida` is the exit handler run afterwards to bring the city's name into line. When
// nothing is chosen, neither the code nor the name is touched.
void DetalheNotaTransportadora::escolheCidade(ui::DBEdit& edit, const char* chave,
    void (DetalheNotaTransportadora::*saida)(ui::Component*), ui::Component* Sender)
{
    if (edit.CanFocus())
        edit.SetFocus();
    const QString sql
        = QStringLiteral("SELECT /*PRG #1753*/ C.ID_CIDADE \"Código\", C.DESCRICAO \"Cidade\", C.UF\n"
                         "  FROM NORVA_FIN.CIDADE C");
    F_PesquisaGlobal5->Query.Close();
    F_PesquisaGlobal5->Query.SQL().Assign(sql.split(QLatin1Char('\n')));
    const QVariant escolha = F_PesquisaGlobal5->Open(sql, 1, 2, 1, pgWordSearch, QString());
    if (escolha.isNull())
        return;
    gravaEscolha(m_form.Lista.Q_Nota_Entrada, QString::fromLatin1(chave), escolha);
    (this->*saida)(Sender);
}

void DetalheNotaTransportadora::btnCidadeOrigemClick(ui::Component* Sender)
{
    escolheCidade(
        m_form.Transporte.DBEdit19, "ORIGEM_FRETE", &DetalheNotaTransportadora::DBEdit19Exit, Sender);
}

void DetalheNotaTransportadora::btnCidadeDestinoClick(ui::Component* Sender)
{
    escolheCidade(
        m_form.Transporte.DBEdit22, "DESTINO_FRETE", &DetalheNotaTransportadora::DBEdit22Exit, Sender);
}

// Checks the carrier code in the header and copies the carrier's name, plate and plate state from
// the register. It does nothing unless the header is being edited and the look-up button is
// enabled, so merely tabbing through a blocked field changes nothing.
void DetalheNotaTransportadora::DBEdit13Exit(ui::Component*)
{
    db::Query& nota = m_form.Lista.Q_Nota_Entrada;
    if (!editando(nota) || !b_transportadora.Enabled())
        return;
    // A code of zero or less means no carrier: the name is cleared, while the plate and its state
    // keep what was typed.
    if (valorDe(nota, "SEQUENCIAL_TRANSPORTADORA") <= 0) {
        nota.FieldByName(QStringLiteral("RAZAO_SOCIAL"))->Clear();
        return;
    }
    auto q = NovaQuery({ "SELECT /*PRG #1753*/ T.RAZAO_SOCIAL, T.PLACA_VEICULO, T.UF_PLACA, T.ID_ENTIDADE",
        "  FROM NORVA_VEN.TRANSPORTADORA T",
        " WHERE T.SEQUENCIAL_TRANSPORTADORA = :SEQUENCIAL_TRANSPORTADORA" });
    q->ParamByName(QStringLiteral("SEQUENCIAL_TRANSPORTADORA"))
        ->SetValue(nota.FieldValues(QStringLiteral("SEQUENCIAL_TRANSPORTADORA")));
    q->Open();
    // The lines below read the row that was found, so a refusal here has to end the handler before
    // them.
    if (q->IsEmpty())
        recusa(m_form.Transporte.DBEdit13, QStringLiteral("Tranportadora não encontrada ou não cadastrada!"),
            ui::mtWarning);
    // The entity is checked before the carrier's plate replaces the typed one. A carrier without an
    // entity has nothing to check.
    const db::Field* entidade = q->FieldByName(QStringLiteral("ID_ENTIDADE"));
    if (!entidade->IsNull() && EntidadeAtiva(entidade->AsFloat()) != 1)
        recusa(m_form.Transporte.DBEdit13,
            QStringLiteral(
                "Atenção! Essa Transportadora encontra-se inativada no Sistema. Verificar o Cadastro de "
                "Entidades! "));
    // The register's values replace the header's as they are, so a carrier registered without a
    // plate blanks a plate typed by hand.
    nota.FieldByName(QStringLiteral("PLACA_VEICULO"))
        ->SetValue(q->FieldValues(QStringLiteral("PLACA_VEICULO")));
    nota.FieldByName(QStringLiteral("UF_PLACA"))->SetValue(q->FieldValues(QStringLiteral("UF_PLACA")));
    nota.FieldByName(QStringLiteral("RAZAO_SOCIAL"))
        ->SetValue(q->FieldValues(QStringLiteral("RAZAO_SOCIAL")));
}

// Fills the description field `nome` from the city code in `chave`. A blank code clears the name,
// and a code that is not registered also leaves it null, without a message; the carrier's handler
// refuses in that case instead.
void DetalheNotaTransportadora::nomeCidade(const char* chave, const char* nome)
{
    db::Query& nota = m_form.Lista.Q_Nota_Entrada;
    if (!editando(nota))
        return;
    db::Field* descricao = nota.FieldByName(QString::fromLatin1(nome));
    const QVariant cidade = nota.FieldValues(QString::fromLatin1(chave));
    if (cidade.isNull() || cidade.toString().trimmed().isEmpty()) {
        descricao->Clear();
        return;
    }
    auto q = NovaQuery({ "SELECT /*PRG #1753*/ C.DESCRICAO", "  FROM NORVA_FIN.CIDADE C",
        " WHERE C.ID_CIDADE = :ID_CIDADE" });
    q->ParamByName(QStringLiteral("ID_CIDADE"))->SetValue(cidade);
    q->Open();
    descricao->SetValue(q->IsEmpty() ? QVariant() : q->FieldValues(QStringLiteral("DESCRICAO")));
}

void DetalheNotaTransportadora::DBEdit19Exit(ui::Component*)
{
    nomeCidade("ORIGEM_FRETE", "CID_ORIG_DESC");
}

void DetalheNotaTransportadora::DBEdit22Exit(ui::Component*)
{
    nomeCidade("DESTINO_FRETE", "CID_DEST_DESC");
}

// Derives the carrier from the invoice's partner, for document model 57 and while the transport
// tab is visible. It goes on when the supplier or the customer differs from the values remembered
// in exibicao; with both unchanged, the carrier already in the header stands.
void DetalheNotaTransportadora::PreencheTransportadoraCTe()
{
    db::Query& nota = m_form.Lista.Q_Nota_Entrada;
    if (m_form.textoNota("CODIGO_MODELO_DOCUMENTO").trimmed() != QLatin1String("57")
        || !m_form.Transporte.tbsTransporte.TabVisible())
        return;
    const double fornecedor = valorDe(nota, "CODIGO_FORNECEDOR");
    const double cliente = valorDe(nota, "CODIGO_CLIENTE");
    if (fornecedor == m_form.exibicao.v_codigo_fornecedor_old
        && cliente == m_form.exibicao.v_codigo_cliente_old)
        return;
    // The customer takes precedence when its field is filled. With supplier 120 and a blank
    // customer the partner is 120; with customer 45 it is 45. A customer of 0 counts as filled and
    // leads to the no-partner case below.
    const double parceiro = m_form.textoNota("CODIGO_CLIENTE").trimmed().isEmpty() ? fornecedor : cliente;
    db::Field* transportadora = nota.FieldByName(QStringLiteral("SEQUENCIAL_TRANSPORTADORA"));
    if (parceiro <= 0) {
        // Without a partner the carrier is cleared just while the invoice is being inserted; an
        // invoice that already exists keeps the one it has.
        if (m_form.emInsercao() && !vazio(transportadora)) {
            transportadora->Clear();
            nota.FieldByName(QStringLiteral("RAZAO_SOCIAL"))->Clear();
        }
        return;
    }
    // The partner's code is used directly as the entity key. Several carriers may share an entity,
    // and the ordering makes the lowest key win: of 31 and 58, 31 is taken.
    auto q = NovaQuery({ "SELECT /*PRG #1753*/ T.SEQUENCIAL_TRANSPORTADORA",
        "  FROM NORVA_VEN.TRANSPORTADORA T, NORVA_VEN.ENTIDADE E", " WHERE E.ID_ENTIDADE = T.ID_ENTIDADE",
        "   AND T.ID_ENTIDADE = :ID_ENTIDADE", " ORDER BY T.SEQUENCIAL_TRANSPORTADORA" });
    q->ParamByName(QStringLiteral("ID_ENTIDADE"))->SetAsFloat(parceiro);
    q->Open();
    // A partner that is not a carrier clears the field without asking, on existing invoices too.
    // The exit handler then sees a blank code and clears the name.
    if (q->IsEmpty()) {
        transportadora->Clear();
        DBEdit13Exit(&m_form.Transporte.DBEdit13);
        return;
    }
    const QVariant encontrada = q->FieldValues(QStringLiteral("SEQUENCIAL_TRANSPORTADORA"));
    if (transportadora->AsFloat() != encontrada.toDouble()) {
        // The question is asked last, when the invoice already exists and holds another carrier.
        // With 31 stored and 58 found, Yes stores 58 and No keeps 31; during insertion, or with
        // the field empty, 58 goes in without a question.
        const bool substitui = m_form.emInsercao() || vazio(transportadora)
            || ui::MessageDlg(QStringLiteral("Deseja alterar a Transportadora da aba de Transporte ?"),
                   ui::mtConfirmation, ui::mbYesNo)
                == ui::mrYes;
        if (substitui)
            transportadora->SetValue(encontrada);
    }
    // Runs whatever the answer was, so the name and plate match the carrier now in the field, and
    // that carrier is checked even when its code did not change.
    DBEdit13Exit(&m_form.Transporte.DBEdit13);
}
