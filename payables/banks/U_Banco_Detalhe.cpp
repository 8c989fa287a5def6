/*
 * Edits one bank on the list's own record and, in tabs below it, the bar-code types and other data
 * that hang on it. The header and payment fields bind straight to the list's data source, while
 * the types have their own cached query, keyed by the bank's number and reopened by reabreTipos
 * whenever that number or the stored rows change. Since a type needs a stored bank, adding or
 * altering one first passes through gravaBancoAntes. FormShow loads the dependent lists and then
 * decides which header fields may be edited.
 */
#include "payables/banks/U_Banco_Detalhe.h"

#include "frame/U_NORVA.h"
#include "payables/banks/RegistroBanco.h"
#include "payables/banks/TiposCodBar.h"
#include "payables/banks/U_Banco.h"
#include "payables/banks/U_Banco_Detalhe_Extrato_Bancario.h"
#include "payables/banks/U_Copia_Config_Boleto.h"
#include "payables/banks/U_TipoCodBar.h"
#include "platform/core/Abort.h"
#include "platform/db/Field.h"
#include "platform/ui/Application.h"
#include "platform/ui/Dialogs.h"

namespace {

// A caption and its data-aware edit on one line of a tab.
struct Campo {
    ui::DBEdit* edit;
    const char* coluna;
    const char* rotulo;
    // The longest text the edit accepts; 0 sets no limit.
    int tamanho;
};

} // namespace

// The list is kept by reference and its data source is used by the edits, so it has to outlive
// this form.
TF_Banco_Detalhe::TF_Banco_Detalhe(ui::Component* AOwner, TF_Banco& lista)
    : TF_DetailGrid2(AOwner, QStringLiteral("TF_Banco_Detalhe"))
    , m_lista(lista)
{
    SetName(QStringLiteral("F_Banco_Detalhe"));
    SetCaption(QStringLiteral("Detalhes do Banco"));
    SetBounds(0, 0, 620, 420);
    using Self = TF_Banco_Detalhe;
    db::DataSource* fonte = &lista.DS_Banco;
    Panel1.SetAlign(ui::alTop);
    Panel1.SetHeight(92);
    const std::tuple<ui::Label*, ui::DBEdit*, const char*, const char*, int> cabecalho[]
        = { { &Label1, &DBEdit1, "CODIGO_BANCO", "Banco", 80 }, { &Label2, &DBEdit2, "NOME", "Nome", 360 },
              { &Label3, &DBEdit3, "HOME_PAGE", "Página Web", 360 } };
    // Rows are 26 apart, so the three edits start at 8, 34 and 60. The last ends at 81, inside the
    // panel's height of 92; a fourth row would not fit.
    int topo = 8;
    for (const auto& [rotulo, edit, coluna, caption, largura] : cabecalho) {
        rotulo->SetCaption(QString::fromUtf8(caption));
        rotulo->SetBounds(8, topo + 3, 90, 17);
        edit->SetDataSource(fonte);
        edit->SetDataField(QString::fromLatin1(coluna));
        edit->SetBounds(104, topo, largura, 21);
        topo += 26;
    }
    DBCheckBox1.SetCaption(QStringLiteral("Banco Correspondente"));
    DBCheckBox1.SetDataSource(fonte);
    DBCheckBox1.SetDataField(QStringLiteral("BANCO_CORRESPONDENTE"));
    // These texts must match what the column holds; padroesNovo starts a new bank at 0, which
    // shows as unchecked.
    DBCheckBox1.SetValueChecked(QStringLiteral("1"));
    DBCheckBox1.SetValueUnchecked(QStringLiteral("0"));
    DBCheckBox1.SetBounds(200, 8, 180, 21);

    PageControl1.SetAlign(ui::alClient);
    TabPagamentoEletronico.SetCaption(QStringLiteral("Pagamento Eletrônico"));
    const Campo campos[] = { { &edtGeraRemessa, "REMESSA_PAGAMENTO_ELETRONICO", "Gera Remessa", 0 },
        { &edtProcessaRetorno, "RETORNO_PAGAMENTO_ELETRONICO", "Processa Retorno", 0 },
        { &edtCodigoISPB, "CODIGO_ISPB", "Codigo ISPB", 8 },
        { &edtVersaoArquivo, "VERSAO_LEIAUTE_ARQUIVO_PAGFOR", "Versão Layout Arquivo", 3 },
        { &edtDensidade, "DENSIDADE_GRAVACAO_PAGFOR", "Densidade Gravação Remessa", 5 },
        { &edtNumeroInicial, "NUMERO_INICIAL_REMESSA_PAGFOR", "Número Inícial Remessa", 5 },
        { &edtVersaoLote, "VERSAO_LEIAUTE_LOTE_PAGFOR", "Versão Layout Lote", 3 } };
    // Starts again from the top of the tab. After the seven rows topo is 8 + 7 * 26 = 190, and the
    // layout choice below is placed there.
    topo = 8;
    for (const Campo& c : campos) {
        auto* rotulo
            = new ui::Label(this, QStringLiteral("Label_") + c.edit->Name(), &TabPagamentoEletronico);
        rotulo->SetCaption(QString::fromUtf8(c.rotulo));
        rotulo->SetBounds(8, topo + 3, 180, 17);
        c.edit->SetDataSource(fonte);
        c.edit->SetDataField(QString::fromLatin1(c.coluna));
        c.edit->SetBounds(196, topo, 300, 21);
        if (c.tamanho > 0)
            c.edit->SetMaxLength(c.tamanho);
        topo += 26;
    }
    // The remittance routines are named as the database knows them.
    edtGeraRemessa.SetCharCase(ui::ecLowerCase);
    edtProcessaRetorno.SetCharCase(ui::ecLowerCase);
    edtNumeroInicial.SetCharCase(ui::ecUpperCase);
    auto* rotuloLeiaute = new ui::Label(this, QStringLiteral("Label_cbLeiaute"), &TabPagamentoEletronico);
    rotuloLeiaute->SetCaption(QStringLiteral("Leiaute"));
    rotuloLeiaute->SetBounds(8, topo + 3, 180, 17);
    cbLeiaute.SetDataSource(fonte);
    cbLeiaute.SetDataField(QStringLiteral("LEIAUTE_PAGFOR"));
    // The first item is spelled exactly like the default that padroesNovo writes to
    // LEIAUTE_PAGFOR, so a change to one needs the same change in the other.
    cbLeiaute.SetItems({ QStringLiteral("CNAB 240"), QStringLiteral("CNAB 320"), QStringLiteral("CNAB 400"),
        QStringLiteral("CNAB 500"), QStringLiteral("CNAB 600") });
    cbLeiaute.SetBounds(196, topo, 120, 21);

    montaCheque();
    montaTiposCodBar();
    montaExtrato();
    montaProdutos();

    OnShow = ui::bind(this, &Self::FormShow);
    DBEdit1.OnExit = ui::bind(this, &Self::DBEdit1Exit);
    edtCodigoISPB.OnKeyPress = ui::bind(this, &Self::edtCodigoISPBKeyPress);
    FirstTabField = &DBEdit1;
    // Comes last, when the tabs, the event handlers and the first field are all in place.
    DoCreate();
}

// Defined in this file, where the included headers make TF_TipoCodBar a complete type, as deleting
// it through its smart pointer requires.
TF_Banco_Detalhe::~TF_Banco_Detalhe() = default;

// Prepares the query, update statements, buttons and grid of the types tab. The query is not
// opened here, because the bank's number is not known until the form is shown.
void TF_Banco_Detalhe::montaTiposCodBar()
{
    using Self = TF_Banco_Detalhe;
    TabTiposCodBar.SetCaption(QStringLiteral("Tipos de Códigos de Barra"));
    Q_TipoCodBar.SQL().Assign({ QStringLiteral("SELECT * FROM norva_fin.tipo_codbar"),
        QStringLiteral(" WHERE codigo_banco = :codigo_banco ORDER BY id_tipo_codbar") });
    Upd_TipoCodBar.SetName(QStringLiteral("Upd_TipoCodBar"));
    Upd_TipoCodBar.InsertSQL().Assign({ QStringLiteral("INSERT INTO NORVA_FIN.TIPO_CODBAR"),
        QStringLiteral("  (ID_TIPO_CODBAR, CODIGO_BANCO, DESCRICAO, CODIGO_BARRA_PADRAO)"),
        QStringLiteral("VALUES (:ID_TIPO_CODBAR, :CODIGO_BANCO, :DESCRICAO, :CODIGO_BARRA_PADRAO)") });
    // The id is itself among the assigned columns, so the row is found by the id as read and not
    // by the current one.
    Upd_TipoCodBar.ModifySQL().Assign({ QStringLiteral("UPDATE NORVA_FIN.TIPO_CODBAR"),
        QStringLiteral("   SET ID_TIPO_CODBAR = :ID_TIPO_CODBAR, CODIGO_BANCO = :CODIGO_BANCO,"),
        QStringLiteral("       DESCRICAO = :DESCRICAO, CODIGO_BARRA_PADRAO = :CODIGO_BARRA_PADRAO"),
        QStringLiteral(" WHERE ID_TIPO_CODBAR = :OLD_ID_TIPO_CODBAR") });
    Upd_TipoCodBar.DeleteSQL().Assign(
        { QStringLiteral("DELETE FROM NORVA_FIN.TIPO_CODBAR WHERE ID_TIPO_CODBAR = :OLD_ID_TIPO_CODBAR") });
    Q_TipoCodBar.SetUpdateObject(&Upd_TipoCodBar);
    Q_TipoCodBar.SetCachedUpdates(true);
    Q_TipoCodBar.AfterInsert = [this](db::Dataset& d) { Q_TipoCodBarAfterInsert(d); };
    Q_TipoCodBar.BeforePost = [this](db::Dataset& d) { Q_TipoCodBarBeforePost(d); };
    pnlBotoesTpCodBar.SetAlign(ui::alTop);
    pnlBotoesTpCodBar.SetHeight(30);
    const std::pair<ui::SpeedButton*, const char*> botoes[]
        = { { &bt_AdicionaTpCodBar, "Adiciona" }, { &bt_ModificaTpCodBar, "Modifica" },
              { &bt_ExcluirTpCodBar, "Exclui" }, { &b_copiaTpCodBar, "&Copia" } };
    // The buttons start at 4, 98, 192 and 286, which leaves x at 380 and puts the legend at 396.
    // Another button moves the legend along with it.
    int x = 4;
    for (const auto& [b, caption] : botoes) {
        b->SetCaption(QString::fromUtf8(caption));
        b->SetBounds(x, 3, 90, 24);
        x += 94;
    }
    lblPadrao.SetCaption(QStringLiteral("Código de Barra Padrão"));
    lblPadrao.Font().SetColor(ui::clBlue);
    lblPadrao.SetBounds(x + 16, 8, 160, 17);
    DBGrid1.SetAlign(ui::alClient);
    DBGrid1.SetDataSource(&DS_TipoCodBar);
    DBGrid1.SetReadOnly(true);
    DBGrid1.AddColumn(QStringLiteral("ID_TIPO_CODBAR"), QStringLiteral("Código"), 70);
    DBGrid1.AddColumn(QStringLiteral("DESCRICAO"), QStringLiteral("Descrição"), 360);
    // Goes through the button, so a double click follows the same path as Modifica, including the
    // storing of the bank.
    DBGrid1.OnDblClick = [this](ui::Component*) { bt_ModificaTpCodBar.Click(); };
    // The bank's default type in blue, as the legend says (white while selected).
    DBGrid1.OnDrawColumnCell = [](ui::DBGrid*, ui::DBGridCellDraw& Cell) {
        if (Cell.DisplayText(QStringLiteral("CODIGO_BARRA_PADRAO")) == QLatin1String("1"))
            Cell.FontColor = Cell.Selected ? ui::clWhite : ui::clBlue;
    };
    bt_AdicionaTpCodBar.OnClick = ui::bind(this, &Self::bt_AdicionaTpCodBarClick);
    bt_ModificaTpCodBar.OnClick = ui::bind(this, &Self::bt_ModificaTpCodBarClick);
    bt_ExcluirTpCodBar.OnClick = ui::bind(this, &Self::bt_ExcluirTpCodBarClick);
    b_copiaTpCodBar.OnClick = ui::bind(this, &Self::b_copiaTpCodBarClick);
    // Created once and used for both adding and altering. It shares this tab's data source, so it
    // edits the type the grid stands on.
    F_TipoCodBar = std::make_unique<TF_TipoCodBar>(this, DS_TipoCodBar);
}

double TF_Banco_Detalhe::codigoBanco() const
{
    // Read from the list's current record at each call, so the result follows the list's cursor
    // and is not a copy taken when the form was shown.
    return m_lista.Q_Banco.FieldByName(QStringLiteral("CODIGO_BANCO"))->AsFloat();
}

void TF_Banco_Detalhe::reabreTipos()
{
    // The new number takes effect when the query is opened, hence the close first. Reopening loses
    // the position in the grid, so a caller that needs it has to locate the row again.
    Q_TipoCodBar.Close();
    Q_TipoCodBar.ParamByName(QStringLiteral("codigo_banco"))->SetAsFloat(codigoBanco());
    Q_TipoCodBar.Open();
}

void TF_Banco_Detalhe::gravaBancoAntes()
{
    // The types hang on the bank: a bank being typed is stored before its first type.
    db::Query& q = m_lista.Q_Banco;
    // A bank that is not being edited has nothing pending, so nothing is stored and the lists stay
    // as they are.
    if (!detailgrid::EmEdicao(q))
        return;
    // Read before Grava, because once the row is posted its state no longer tells that it was new.
    const bool novo = q.State() == db::DataSetState::Insert;
    Grava();
    // Storing ends the editing, so the bank is put back into edit and the user can go on changing
    // it.
    q.Edit();
    // A bank just stored now has its number to list its types by.
    if (novo) {
        reabreTipos();
        reabreExtratoEProdutos();
    }
}

void TF_Banco_Detalhe::bt_AdicionaTpCodBarClick(ui::Component*)
{
    // Must come first: the new type takes the bank's number in Q_TipoCodBarAfterInsert, and that
    // number has to belong to a stored bank.
    gravaBancoAntes();
    F_TipoCodBar->NovoRegistro(Q_TipoCodBar);
}

void TF_Banco_Detalhe::bt_ModificaTpCodBarClick(ui::Component*)
{
    gravaBancoAntes();
    // Tested after the bank is stored, because that step may have reopened the list. With no type
    // to stand on, nothing is opened.
    if (Q_TipoCodBar.Active() && !Q_TipoCodBar.IsEmpty())
        F_TipoCodBar->AlteraRegistro(Q_TipoCodBar);
}

void TF_Banco_Detalhe::bt_ExcluirTpCodBarClick(ui::Component*)
{
    if (!Q_TipoCodBar.Active() || Q_TipoCodBar.IsEmpty()) {
        ui::application().MessageBox(
            QStringLiteral("Não foi encontrado nenhum \"Tipo de CodBar\" para ser excluído!"),
            QStringLiteral(".:: Advertência ::."), ui::MB_OK | ui::MB_ICONWARNING);
        return;
    }
    // The id is taken before the question is asked and the list is reopened, so the count and the
    // deletion concern the same type.
    const double id = Q_TipoCodBar.FieldByName(QStringLiteral("ID_TIPO_CODBAR"))->AsFloat();
    // The count chooses the wording of the question and nothing else; excluiTipo removes the field
    // rows in either case.
    const int campos = banco::camposDoTipo(Q_TipoCodBar.database(), id);
    // One question for the type and its fields, which go together or not at all.
    const QString pergunta = campos > 0
        ? QStringLiteral("Existem registros de campos para esse tipo de CodBar.\rDeseja excluir eles para "
                         "poder continuar?")
        : QStringLiteral("Deseja excluir registro?");
    if (ui::MessageDlg(pergunta, ui::mtConfirmation, ui::mbYesNo) != ui::mrYes)
        return;
    // Deletes straight in the database and not through the cached query, so the grid keeps showing
    // the type until reabreTipos runs.
    banco::excluiTipo(Q_TipoCodBar.database(), id);
    reabreTipos();
    // A bank being merely browsed is put into edit after the deletion; one already in insert or
    // edit is left as it is.
    if (m_lista.Q_Banco.State() == db::DataSetState::Browse)
        m_lista.Q_Banco.Edit();
}

void TF_Banco_Detalhe::b_copiaTpCodBarClick(ui::Component*)
{
    if (!Q_TipoCodBar.Active() || Q_TipoCodBar.IsEmpty()) {
        ui::application().MessageBox(
            QStringLiteral("Não foi encontrado nenhum \"Tipo de CodBar\" para ser copiado!"),
            QStringLiteral(".:: Advertência ::."), ui::MB_OK | ui::MB_ICONWARNING);
        return;
    }
    // Kept as a value, since reabreTipos closes the query and the field can no longer be relied on
    // for the Locate at the end.
    const QVariant id = Q_TipoCodBar.FieldByName(QStringLiteral("ID_TIPO_CODBAR"))->Value();
    {
        // Released also when showing it fails.
        const auto copia = std::make_unique<TF_Copia_Config_Boleto>(this);
        // The origin bank and type are handed over before the dialog is shown, together with the
        // captions that name them to the user.
        copia->codigoBancoOrigem = codigoBanco();
        copia->idTipoCodBarOrigem = id.toDouble();
        copia->lblBancoOrigem.SetCaption(QStringLiteral("%1 - %2").arg(
            QString::number(codigoBanco()), m_lista.Q_Banco.FieldByName(QStringLiteral("NOME"))->AsString()));
        copia->lblTipoCodBar.SetCaption(QStringLiteral("%1 - %2").arg(
            id.toString(), Q_TipoCodBar.FieldByName(QStringLiteral("DESCRICAO"))->AsString()));
        copia->ShowModal();
    }
    // Rereads the list, so a copy made to this same bank appears in it. The cursor then returns to
    // the type that was copied.
    reabreTipos();
    Q_TipoCodBar.Locate(QStringLiteral("ID_TIPO_CODBAR"), id);
}

void TF_Banco_Detalhe::Q_TipoCodBarAfterInsert(db::Dataset& DataSet)
{
    // The key is drawn at insert time, so the row has its id before it is posted. A cancelled
    // insert uses up a number and leaves a gap in the ids.
    auto sequencia = NovaQuery({ "SELECT NORVA_FIN.SQ_TIPO_CODBAR.NEXTVAL FROM DUAL" });
    sequencia->Open();
    DataSet.FieldByName(QStringLiteral("ID_TIPO_CODBAR"))->SetValue(sequencia->Fields(0)->AsFloat());
    DataSet.FieldByName(QStringLiteral("CODIGO_BANCO"))->SetValue(codigoBanco());
    // A new type starts without the default mark, so the check before posting lets it through
    // unless the user sets the mark.
    DataSet.FieldByName(QStringLiteral("CODIGO_BARRA_PADRAO"))->SetValue(0);
}

void TF_Banco_Detalhe::Q_TipoCodBarBeforePost(db::Dataset& DataSet)
{
    // A type that is not the default cannot break the rule of one default per bank, so the
    // database is not asked.
    if (DataSet.FieldByName(QStringLiteral("CODIGO_BARRA_PADRAO"))->AsFloat() != 1)
        return;
    if (banco::ExisteOutroTipoCodBarPadrao(Q_TipoCodBar.database(), codigoBanco(),
            DataSet.FieldByName(QStringLiteral("ID_TIPO_CODBAR"))->AsFloat())) {
        ui::application().MessageBox(QString::fromUtf8(banco::kJaExistePadrao),
            QStringLiteral(".:: Informação ::."), ui::MB_OK | ui::MB_ICONINFORMATION);
        // Thrown before the post takes place, so the row is not posted and the user can clear the
        // mark or cancel.
        throw ui::Abort();
    }
}

void TF_Banco_Detalhe::FormShow(ui::Component* Sender)
{
    TF_DetailGridBase::FormShow(Sender);
    // Without a main table no bank has been handed over, so there is no number to list anything
    // by.
    if (!MainTable)
        return;
    // Loaded at each showing, because the form is reused and the lists may still hold the previous
    // bank's rows.
    reabreTipos();
    reabreExtratoEProdutos();
    if (MainTable->State() == db::DataSetState::Insert) {
        // A new bank has no homologated slips to protect, so the query is skipped and both groups
        // of fields are open.
        HabilitaDadosBanco(true, true);
        return;
    }
    // The number names the bank everywhere: it stays once stored.
    HabilitaDadosBanco(false, !BancoPossuiHomologacaoBoleto());
}

// The first flag governs the number, the second the name and the correspondent mark. A new bank
// gets true and true, a stored one false and true, and a stored one with homologated slips false
// and false. The web page is not locked by either.
void TF_Banco_Detalhe::HabilitaDadosBanco(bool numero, bool dados)
{
    const auto trava = [](ui::Control& c, bool livre) {
        // Edits become read-only and take the menu colour, so their text stays readable; the check
        // box goes the other way and is disabled.
        if (auto* e = dynamic_cast<ui::DBEdit*>(&c)) {
            e->SetReadOnly(!livre);
            e->SetColor(livre ? ui::clWindow : ui::clMenu);
        } else {
            c.SetEnabled(livre);
        }
    };
    trava(DBEdit1, numero);
    trava(DBEdit2, dados);
    trava(DBCheckBox1, dados);
}

bool TF_Banco_Detalhe::BancoPossuiHomologacaoBoleto()
{
    auto q = NovaQuery();
    q->SQL().Assign(banco::sqlPossuiHomologacaoBoleto());
    // The one value serves both branches of the UNION, which use the same parameter name.
    q->ParamByName(QStringLiteral("codigo_banco"))
        ->SetAsFloat(m_lista.Q_Banco.FieldByName(QStringLiteral("CODIGO_BANCO"))->AsFloat());
    q->Open();
    // The rows carry no data of interest; the presence of one is the answer.
    return !q->IsEmpty();
}

// For a new bank, leaving the number field looks that number up among the stored banks and puts
// the name and web page found into the form.
void TF_Banco_Detalhe::DBEdit1Exit(ui::Component*)
{
    db::Query& q = m_lista.Q_Banco;
    // A stored bank keeps its own name and page; without this test, passing through the field
    // would overwrite edits in progress.
    if (q.State() != db::DataSetState::Insert)
        return;
    const QVariant numero = q.FieldByName(QStringLiteral("CODIGO_BANCO"))->Value();
    for (const char* coluna : { "NOME", "HOME_PAGE" }) {
        // An empty number clears both fields without a look-up, so nothing remains from a number
        // typed before.
        const QVariant v = numero.isNull()
            ? QVariant()
            : BuscaValorCampo(QStringLiteral("NORVA_FIN.BANCO"), QString::fromLatin1(coluna),
                QStringLiteral("CODIGO_BANCO"), QString(), numero);
        q.FieldByName(QString::fromLatin1(coluna))->SetValue(v);
    }
}

void TF_Banco_Detalhe::edtCodigoISPBKeyPress(ui::Component*, QChar& Key)
{
    // Character 8 is the backspace, which must pass or typing errors could not be corrected. Other
    // non-digits are replaced by the null character, which discards the key: "7" goes through, "A"
    // does not.
    if (Key != QChar(8) && !(Key >= QLatin1Char('0') && Key <= QLatin1Char('9')))
        Key = QChar();
}
