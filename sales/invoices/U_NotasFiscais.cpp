/*
 * Lists the outgoing invoices of a company for an issue period and chosen situations, and opens
 * from the current row the detail, correction letters, events, change history and eDoc manager. A
 * search closes MainTable, decides the grid mode and opens it again; BeforeOpen then copies the
 * filters into the query. Two things live in the form and not in the dataset: the marked invoices
 * (m_marcadas) and the letter counts written back (m_cce), both keyed by ID_NOTA_FISCAL. The grid
 * asks for them through OnGetValue, so a change to either must be followed by RefreshValues when
 * made from code.
 */
#include "sales/invoices/U_NotasFiscais.h"

#include <utility>

#include "edoc/support/GerenciadorEdoc.h"
#include "frame/U_NORVA_Controles.h"
#include "framework/BarraFerramentas.h"
#include "platform/core/ModuleError.h"
#include "platform/db/Field.h"
#include "platform/ui/Application.h"
#include "platform/ui/Clock.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Graphics.h"
#include "sales/cce/CartasCorrecao.h"
#include "sales/cce/U_Consultar_Eventos_NFe.h"
#include "sales/invoices/U_NotasFiscaisDetalhe.h"

// The destructor resets it when it points at the form being destroyed, so it does not dangle.
TF_NotasFiscais* F_NotasFiscais = nullptr;

namespace {

// Each situation box: the code its caption and colour are asked under, and the code it filters by.
struct CaixaSituacao {
    // A pointer to member, so that one constant table serves whatever instance of the form is
    // using it.
    ui::CheckBox TF_NotasFiscais::*caixa;
    const char* legenda;
    const char* filtro;
};
// The two codes are not interchangeable: the issued box asks for its caption with "A" but filters
// by "I", and the one being issued uses "E" and "G". The last two boxes have the same code for
// both.
constexpr CaixaSituacao kCaixasSituacao[] = {
    { &TF_NotasFiscais::CkbEmEmissao, "E", "G" },
    { &TF_NotasFiscais::CkbEmitidas, "A", "I" },
    { &TF_NotasFiscais::CkbCanceladas, "C", "C" },
    { &TF_NotasFiscais::CkbDenegadas, "R", "R" },
};

// The list's situations are under key 0 of the selection list.
constexpr int kClausulaSituacoes = 0;

} // namespace

TF_NotasFiscais::TF_NotasFiscais(ui::Component* AOwner)
    : TF_EntryGrid5(AOwner, QStringLiteral("TF_NotasFiscais"))
{
    SetName(QStringLiteral("F_NotasFiscais"));
    montaConsultas();
    montaGravacao();
    montaTela();
    // Hands this form's grid view to the inherited code.
    cxGridTV = &cxDBTNotas;
    MainTable.BeforeOpen = ui::bind(this, &TF_NotasFiscais::MainTableBeforeOpen);
    btnXML.OnClick = ui::bind(this, &TF_NotasFiscais::btnXMLClick);
    btnDanfe.OnClick = ui::bind(this, &TF_NotasFiscais::btnDanfeClick);
    btnSelecionarTodos.OnClick = ui::bind(this, &TF_NotasFiscais::btnSelecionarTodosClick);
    btnDesmarcarTodos.OnClick = ui::bind(this, &TF_NotasFiscais::btnDesmarcarTodosClick);
    btnInverterSelecao.OnClick = ui::bind(this, &TF_NotasFiscais::btnInverterSelecaoClick);
    Btn_Edoc.OnClick = ui::bind(this, &TF_NotasFiscais::Btn_EdocClick);
    btnCartaCorrecao.OnClick = ui::bind(this, &TF_NotasFiscais::btnCartaCorrecaoClick);
    btnEventos.OnClick = ui::bind(this, &TF_NotasFiscais::btnEventosClick);
    btnHistorico.OnClick = ui::bind(this, &TF_NotasFiscais::btnHistoricoClick);
    // A double click takes the same path as the alter button, guards included.
    cxDBTNotas.OnDblClick = [this](ui::Component* Sender) { B_AlteraClick(Sender); };
    // Comes last, when the queries, controls and handlers are in place.
    DoCreate();
}

TF_NotasFiscais::~TF_NotasFiscais()
{
    // Called here while the members still exist, because the detail form it deletes is bound to
    // this form's data source.
    FormDestroy(this);
    if (F_NotasFiscais == this)
        F_NotasFiscais = nullptr;
}

void TF_NotasFiscais::montaTela()
{
    SetCaption(QStringLiteral("Notas Fiscais"));
    SetBounds(0, 0, 1180, 640);
    SetPosition(ui::poScreenCenter);
    // The list neither creates, deletes nor prints invoices.
    for (ui::Control* c : std::initializer_list<ui::Control*> { &B_Novo, &B_Exclui, &B_Print })
        c->SetVisible(false);
    for (ui::MenuItem* m : { &Novo1, &Exclui1, &Imprime1 })
        m->SetVisible(false);
    configuraBotao(Btn_Edoc, QStringLiteral("e&Doc"), QStringLiteral("Abrir gerenciador eDoc"));
    configuraBotao(btnCartaCorrecao, QStringLiteral("&Carta Correção"),
        QStringLiteral("Impressão da Carta de Correção"));
    configuraBotao(btnHistorico, QStringLiteral("&Histórico"));
    configuraBotao(btnEventos, QStringLiteral("E&ventos"));
    // The letters' button has the longest caption and gets 96 pixels; the other three get 67.
    for (ui::SpeedButton* b : { &Btn_Edoc, &btnCartaCorrecao, &btnHistorico, &btnEventos })
        b->SetWidth(b == &btnCartaCorrecao ? 96 : 67);
    ReposicionaBotoesToolBar(&ToolBar1);
    // The captions under their glyphs show whole.
    AcomodaBotoesGlifoAcima(Template_Panel1, Panel_TopToolBar, ToolBar1, B_Altera);

    pnlPesquisa.SetAlign(ui::alTop);
    pnlPesquisa.SetHeight(64);
    lblEmpresa.SetCaption(QStringLiteral("Empresa"));
    lblEmpresa.SetBounds(8, 4, 120, 16);
    combo_empresas.SetBounds(8, 22, 330, 24);
    combo_empresas.SetListSource(&DS_Empresa);
    combo_empresas.SetKeyField(QStringLiteral("CODIGO_EMPRESA"));
    combo_empresas.SetListField(QStringLiteral("RAZAO_SOCIAL"));
    lblPeriodo.SetCaption(QStringLiteral("Período de Emissão"));
    lblPeriodo.SetBounds(348, 4, 200, 16);
    AdrockDateTimeEdit1.SetBounds(348, 22, 110, 24);
    AdrockDateTimeEdit2.SetBounds(464, 22, 110, 24);
    gbSituacao.SetCaption(QStringLiteral("Situação"));
    gbSituacao.SetBounds(584, 2, 400, 56);
    int esquerda = 8;
    // With a step of 98 the boxes start at 8, 106, 204 and 302. Each is 96 wide, so the last ends
    // at 398, just inside the 400 of the group box; a fifth would not fit.
    for (const CaixaSituacao& c : kCaixasSituacao) {
        (this->*c.caixa).SetChecked(false);
        (this->*c.caixa).SetBounds(esquerda, 24, 96, 20);
        esquerda += 98;
    }
    gbExportar.SetCaption(QStringLiteral("Exportar"));
    gbExportar.SetBounds(990, 2, 170, 56);
    btnXML.SetCaption(QStringLiteral("XML"));
    btnXML.SetBounds(8, 22, 74, 26);
    btnDanfe.SetCaption(QStringLiteral("Danfe"));
    btnDanfe.SetBounds(88, 22, 74, 26);

    pnlSelecao.SetAlign(ui::alBottom);
    pnlSelecao.SetHeight(34);
    btnSelecionarTodos.SetCaption(QStringLiteral("Selecionar Todos"));
    btnSelecionarTodos.SetBounds(4, 4, 130, 26);
    btnDesmarcarTodos.SetCaption(QStringLiteral("Desmarcar Todos"));
    btnDesmarcarTodos.SetBounds(140, 4, 130, 26);
    btnInverterSelecao.SetCaption(QStringLiteral("Inverter Seleção"));
    btnInverterSelecao.SetBounds(276, 4, 130, 26);

    cxGridNotas.SetAlign(ui::alClient);
    cxDBTNotas.SetDataSource(&DS_MainTable);
    // As designed: grid mode without column filters, until the first search decides.
    cxDBTNotas.SetGridMode(true);
    cxDBTNotas.SetColumnFiltering(false);
    montaColunas();
}

void TF_NotasFiscais::montaColunas()
{
    const std::pair<const char*, const char*> colunas[] = { { "SELECAO_EDOC", "" },
        { "DESC_ORIGEM", "Origem Doc." }, { "SEQUENCIAL_ROMANEIO", "Romaneio" },
        { "MODELO_DOCUMENTO", "Modelo" }, { "ESPECIE", "Espécie" }, { "SERIE", "Série" },
        { "NOTA_SAIDA", "Documento" }, { "DESC_SITUACAO", "Situação" }, { "DESC_FORMA_EMISSAO", "Modo" },
        { "SEQUENCIAL_CATEGORIA_PEDIDO", "Categoria" }, { "CODIGO_CLIENTE_FORNECEDOR", "Destinatário" },
        { "NOME_CLIENTE_FORNECEDOR", "Razão Social" }, { "DATA_EMISSAO", "Emissão" },
        { "DATA_SAIDA", "Saída" }, { "VALOR_TOTAL", "Valor Total" }, { "CCE", "CCE" },
        { "CRIACAO", "Criação" }, { "SEQUENCIAL_NOTA_SAIDA", "" }, { "ID_NOTA_FISCAL", "" } };
    // An empty title leaves the caption unset: the mark column gets its own below, and the two key
    // columns are hidden.
    for (const auto& [campo, titulo] : colunas) {
        ui::GridDBColumn* coluna
            = cxDBTNotas.CreateColumn(QStringLiteral("cxDBTNotas") + QString::fromLatin1(campo));
        coluna->SetFieldName(QString::fromLatin1(campo));
        if (*titulo)
            coluna->SetCaption(QString::fromUtf8(titulo));
        // Columns start out read-only; the mark column alone is opened for editing afterwards.
        coluna->SetEditing(false);
    }
    ui::GridDBColumn* selecao = cxDBTNotas.GetColumnByFieldName(QStringLiteral("SELECAO_EDOC"));
    selecao->SetCaption(QStringLiteral(" "));
    selecao->SetCheckBox(QStringLiteral("1"), QStringLiteral("0"));
    selecao->SetEditing(true);
    // The tick is worked out from m_marcadas and not read from the dataset, so marking an invoice
    // does not put the table into edit mode.
    selecao->OnGetValue = [this](const ui::GridDBColumn*, int registro) {
        return QVariant(Selecionada(idNotaFiscal(registro)) ? 1 : 0);
    };
    // Comparing as text accepts the value as a number 1 or as the string "1"; anything else
    // removes the mark. The set is keyed by invoice id, so marks do not depend on row positions.
    selecao->OnSetValue = [this](ui::GridDBColumn*, int registro, const QVariant& valor) {
        const qint64 id = idNotaFiscal(registro);
        if (valor.toString() == QLatin1String("1"))
            m_marcadas.insert(id);
        else
            m_marcadas.erase(id);
    };
    // Goes through QuantidadeCCe so that a count written back after the letters close shows
    // without reading the list again.
    cxDBTNotas.GetColumnByFieldName(QStringLiteral("CCE"))->OnGetValue
        = [this](const ui::GridDBColumn*, int registro) { return QVariant(QuantidadeCCe(registro)); };
    cxDBTNotas.GetColumnByFieldName(QStringLiteral("SEQUENCIAL_NOTA_SAIDA"))->SetVisible(false);
    cxDBTNotas.GetColumnByFieldName(QStringLiteral("ID_NOTA_FISCAL"))->SetVisible(false);
    // Initial order: by situation, then by document model within the same situation.
    cxDBTNotas.SortBy({ { cxDBTNotas.GetColumnByFieldName(QStringLiteral("DESC_SITUACAO")), ui::soAscending },
        { cxDBTNotas.GetColumnByFieldName(QStringLiteral("MODELO_DOCUMENTO")), ui::soAscending } });
}

void TF_NotasFiscais::rotulosSituacao()
{
    for (const CaixaSituacao& c : kCaixasSituacao) {
        // SITUACAO goes in as a code and comes out as the caption, so it has to be set again
        // before each call.
        SP_DESCRICAO_SITUACAO_TELAS.ParamByName(QStringLiteral("SITUACAO"))
            ->SetAsString(QString::fromLatin1(c.legenda));
        // COR_LABEL is cleared so that the colour returned for the previous box is not sent in
        // with the next call.
        SP_DESCRICAO_SITUACAO_TELAS.ParamByName(QStringLiteral("COR_LABEL"))->Clear();
        SP_DESCRICAO_SITUACAO_TELAS.ExecProc();
        ui::CheckBox& caixa = this->*c.caixa;
        caixa.SetCaption(SP_DESCRICAO_SITUACAO_TELAS.ParamByName(QStringLiteral("SITUACAO"))->AsString());
        caixa.Font().SetColor(ui::StringToColor(
            SP_DESCRICAO_SITUACAO_TELAS.ParamByName(QStringLiteral("COR_LABEL"))->AsString()));
    }
}

void TF_NotasFiscais::FormShow(ui::Component* Sender)
{
    rotulosSituacao();
    // Opened before the key is set, so the combo has its company rows when the current company is
    // chosen.
    Q_Empresa.Open();
    combo_empresas.SetKeyValue(RetornaEmpresaAtual());
    // The period starts as today alone, and is set again whenever the form is shown.
    const QDate hoje = ui::Now().date();
    AdrockDateTimeEdit1.SetDate(hoje);
    AdrockDateTimeEdit2.SetDate(hoje);
    // The detail form lives with the list and shows each invoice the list alters.
    if (!F_NotasFiscaisDetalhe)
        F_NotasFiscaisDetalhe = new TF_NotasFiscaisDetalhe(*this);
    TF_EntryGrid5::FormShow(Sender);
}

// Deletes the detail form only if it belongs to this list; one tied to another list is left alone.
void TF_NotasFiscais::FormDestroy(ui::Component* Sender)
{
    // Its controls are bound to this form's data source: it goes first.
    if (F_NotasFiscaisDetalhe && &F_NotasFiscaisDetalhe->Lista == this)
        delete F_NotasFiscaisDetalhe;
    TF_EntryGrid5::FormDestroy(Sender);
}

int TF_NotasFiscais::empresaEscolhida() const
{
    return combo_empresas.KeyValue().toInt();
}

// Runs on every opening of MainTable, so a reopening, such as the one after the eDoc manager, uses
// whatever the filter controls hold at that moment.
void TF_NotasFiscais::MainTableBeforeOpen(db::Dataset&)
{
    MainTable.ParamByName(QStringLiteral("EMPRESA"))->SetAsFloat(combo_empresas.KeyValue().toDouble());
    MainTable.ParamByName(QStringLiteral("DATA_INICIAL"))->SetAsDate(AdrockDateTimeEdit1.Date());
    MainTable.ParamByName(QStringLiteral("DATA_FINAL"))->SetAsDate(AdrockDateTimeEdit2.Date());
    // Emptied first, or the situations of the last opening would stay in the clause after their
    // boxes were cleared. With the issued and cancelled boxes ticked, the list becomes "I" and
    // "C".
    LimpaClausulaIn(kClausulaSituacoes);
    for (const CaixaSituacao& c : kCaixasSituacao)
        if ((this->*c.caixa).Checked())
            InsereClausulaIn(kClausulaSituacoes, QString::fromLatin1(c.filtro));
}

void TF_NotasFiscais::MainTableAfterOpen(db::Dataset& DataSet)
{
    TF_EntryGrid5::MainTableAfterOpen(DataSet);
    // FindField is used with a test for null, so a column missing from the query is passed over
    // instead of raising an error. The same holds for the weights and the access key below.
    for (const char* campo : { "TOTAL_PRODUTOS", "DESCONTO", "VALOR_TOTAL", "VALOR_IPI", "ALIQUOTA_FRETE",
             "VALOR_ICMS_FRETE", "DESPESAS_ACESSORIAS" })
        if (db::Field* f = MainTable.FindField(QString::fromLatin1(campo)))
            f->SetDisplayFormat(QStringLiteral("##,###,##0.00"));
    for (const char* campo : { "PESO_LIQUIDO", "PESO_BRUTO", "FRETE" })
        if (db::Field* f = MainTable.FindField(QString::fromLatin1(campo)))
            f->SetDisplayFormat(QStringLiteral("##,###,##0.000"));
    // The digit places add up to the 44 of an NF-e access key: 2 + 4 + 14 + 2 + 3 + 9 + 9 + 1.
    if (db::Field* f = MainTable.FindField(QStringLiteral("CHAVE_ACESSO_NFE")))
        f->SetEditMask(QStringLiteral("99-9999-99.999.999/9999-99-99-999-999999999-999999999-9;0;_"));
    // Set after each reading, so the button follows whether there is a row to act on.
    btnCartaCorrecao.SetEnabled(!MainTable.IsEmpty());
    // The counts written back belong to the rows of the last reading.
    m_cce.clear();
}

void TF_NotasFiscais::MainTableAfterPost(db::Dataset& DataSet)
{
    TF_EntryGrid5::MainTableAfterPost(DataSet);
    gravaObservacoes();
}

// Saves the three long texts apart from the rest of the row, with one UPDATE per text that
// changed. It runs after the post and relies on the field's OldValue still holding the text from
// before the edit.
void TF_NotasFiscais::gravaObservacoes()
{
    struct Observacao {
        const char* coluna;
        const char* parametro;
        int limite;
    };
    static constexpr Observacao observacoes[] = { { "OBSERVACOES", "OBS", 500 },
        { "OBSERVACOES_CORPO", "OBS_CORPO", 3900 }, { "OBSERVACOES_ADICIONAIS", "OBS_ADC", 500 } };
    for (const Observacao& o : observacoes) {
        const db::Field* campo = MainTable.FindField(QString::fromLatin1(o.coluna));
        // A column the query lacks or a text left as it was causes no statement.
        if (!campo || campo->Value() == campo->OldValue())
            continue;
        // Inside the caller's transaction: the detail form's save commits it with the rest.
        const QString coluna = QString::fromLatin1(o.coluna);
        const QString parametro = QString::fromLatin1(o.parametro);
        auto q = NovaQuery();
        q->SQL().Add(QStringLiteral("UPDATE /*PRG #6751*/ NORVA_MAT.NOTA_SAIDA NS"));
        // Column and parameter names come from the constant table above, so for the first entry
        // the line reads SET NS.OBSERVACOES = :OBS. The text the user typed travels as a bound
        // parameter.
        q->SQL().Add(QStringLiteral("   SET NS.%1 = :%2").arg(coluna, parametro));
        q->SQL().Add(QStringLiteral(" WHERE NS.SEQUENCIAL_NOTA_SAIDA = :NOTA_SAIDA"));
        // Cut to the limit in the table: of 520 characters in OBSERVACOES the first 500 are
        // stored.
        q->ParamByName(parametro)->SetAsString(campo->AsString().left(o.limite));
        q->ParamByName(QStringLiteral("NOTA_SAIDA"))
            ->SetAsFloat(MainTable.FieldByName(QStringLiteral("SEQUENCIAL_NOTA_SAIDA"))->AsFloat());
        q->ExecSQL();
    }
}

void TF_NotasFiscais::B_LocalizaClick(ui::Component* Sender)
{
    TF_EntryGrid5::B_LocalizaClick(Sender);
    // Closed before the grid mode changes, so the switch does not act on the rows of the previous
    // search.
    MainTable.Close();
    // The database counts the days from the start date to the end date; an end before the start
    // gives a negative number, which falls in the short-period branch.
    auto q = NovaQuery({ "SELECT trunc( (:data1 - :data2) ) as dias from dual" },
        { { "data1", AdrockDateTimeEdit2.Date() }, { "data2", AdrockDateTimeEdit1.Date() } });
    q->ParamByName(QStringLiteral("data1"))->SetAsDate(AdrockDateTimeEdit2.Date());
    q->ParamByName(QStringLiteral("data2"))->SetAsDate(AdrockDateTimeEdit1.Date());
    q->Open();
    const double dias = q->FieldByName(QStringLiteral("dias"))->AsFloat();
    // 1 January 2023 to 1 January 2024 is 365 days and keeps the column filters; one day more
    // gives 366 and turns them off. Grid mode and column filtering are switched as opposites in
    // both branches.
    if (dias < 366) {
        cxDBTNotas.SetGridMode(false);
        cxDBTNotas.SetColumnFiltering(true);
    } else {
        cxDBTNotas.SetGridMode(true);
        cxDBTNotas.SetColumnFiltering(false);
        ui::MessageDlg(
            QStringLiteral("Os filtros do Grid serão desabilitados pois o período selecionado é maior "
                           "que 365 dias. Neste caso utilize o botão de filtro da barra de botões "
                           "superior."),
            ui::mtInformation, ui::mbOK);
    }
    // Opening fires MainTableBeforeOpen, which reads the company, period and situations. The
    // column widths are fitted afterwards, when there are rows to measure.
    MainTable.Open();
    cxDBTNotas.ApplyBestFit();
}

void TF_NotasFiscais::B_AlteraClick(ui::Component*)
{
    // Also reached by a double click on an empty or unopened list, where there is no row to alter.
    if (!F_NotasFiscaisDetalhe || !MainTable.Active() || MainTable.IsEmpty())
        return;
    // The detail form works on this list's own dataset, so what it posts passes through
    // MainTableAfterPost here.
    F_NotasFiscaisDetalhe->AlteraRegistro(MainTable);
}

qint64 TF_NotasFiscais::idNotaFiscal(int registro) const
{
    const db::Field* id = MainTable.FindField(QStringLiteral("ID_NOTA_FISCAL"));
    // Answers 0 when the query has no such column or the record number is out of range, so callers
    // need no check of their own.
    if (!id || registro < 0 || registro >= MainTable.RecordCount())
        return 0;
    return MainTable.RowValue(registro, id->Index()).toLongLong();
}

qint64 TF_NotasFiscais::idDaLinha(int linha) const
{
    // A view row is not a record number: sorting, filtering and grouping move rows, so the grid
    // translates it first.
    return idNotaFiscal(cxDBTNotas.RecordIndex(linha));
}

int TF_NotasFiscais::QuantidadeCCe(int registro) const
{
    const qint64 id = idNotaFiscal(registro);
    // A count written back wins over the one read from the database. If the column says 0 and a
    // letter was then sent, the map holds 1 and the grid shows 1 until the next opening empties
    // the map.
    if (const auto it = m_cce.find(id); it != m_cce.end())
        return it->second;
    const db::Field* cce = MainTable.FindField(QStringLiteral("CCE"));
    return cce ? MainTable.RowValue(registro, cce->Index()).toInt() : 0;
}

void TF_NotasFiscais::DefineQuantidadeCCe(qint64 idNotaFiscal, int quantidade)
{
    m_cce[idNotaFiscal] = quantidade;
    // Makes the grid ask for its values again, which is how the new count reaches the CCE column.
    cxDBTNotas.RefreshValues();
}

// Applies one of three modes to the rows in view. Invoices that a column filter hides keep the
// mark they had.
void TF_NotasFiscais::Selecao(ModoSelecao modo)
{
    if (!MainTable.Active())
        return;
    MainTable.First();
    // Collapsed groups are opened first, so that their invoices are among the rows counted by the
    // loop.
    cxDBTNotas.FullExpand();
    // The marks are the form's, by id: one pass over the rows in view, no search per row.
    for (int linha = 0; linha < cxDBTNotas.RowCount(); ++linha) {
        const qint64 id = idDaLinha(linha);
        // Inverting looks at the present mark; otherwise the answer is true for Marca and false
        // for Desmarca, whatever the row had before.
        const bool marca = modo == ModoSelecao::Inverte ? !Selecionada(id) : modo == ModoSelecao::Marca;
        if (marca)
            m_marcadas.insert(id);
        else
            m_marcadas.erase(id);
    }
    cxDBTNotas.RefreshValues();
}

// Counts marks among the rows in view, so the result can be smaller than m_marcadas when a filter
// hides marked invoices.
int TF_NotasFiscais::QuantidadeSelecionada() const
{
    int quantidade = 0;
    for (int linha = 0; linha < cxDBTNotas.RowCount(); ++linha)
        if (Selecionada(idDaLinha(linha)))
            ++quantidade;
    return quantidade;
}

void TF_NotasFiscais::btnSelecionarTodosClick(ui::Component*)
{
    Selecao(ModoSelecao::Marca);
}

void TF_NotasFiscais::btnDesmarcarTodosClick(ui::Component*)
{
    Selecao(ModoSelecao::Desmarca);
}

void TF_NotasFiscais::btnInverterSelecaoClick(ui::Component*)
{
    Selecao(ModoSelecao::Inverte);
}

void TF_NotasFiscais::btnXMLClick(ui::Component*)
{
    Exporta(ModoExportacao::XML);
}

void TF_NotasFiscais::btnDanfeClick(ui::Component*)
{
    Exporta(ModoExportacao::DANFE);
}

void TF_NotasFiscais::Btn_EdocClick(ui::Component*)
{
    // The field is looked up only when there is a current row; a closed or empty list gives null
    // and ends in the message below, as does a row without an NF-e id.
    const db::Field* id = MainTable.Active() && !MainTable.IsEmpty()
        ? MainTable.FieldByName(QStringLiteral("ID_NOTA_FISCAL"))
        : nullptr;
    if (!id || id->IsNull()) {
        ui::MessageDlg(
            QStringLiteral("Nenhum Documento Selecionado ou Documento Não Possui Uma NFe Correspondente!"),
            ui::mtInformation, ui::mbOK);
        return;
    }
    // The list is read again once the manager closes: its row is found again by its key, since a
    // bookmark does not outlive the reading.
    const QVariant sequencial = MainTable.FieldByName(QStringLiteral("SEQUENCIAL_NOTA_SAIDA"))->Value();
    // Both keys are copied to locals before the manager opens and the table closes, since the
    // fields no longer describe this row after that.
    const int idNota = id->AsInteger();
    IImplementsEdoc* gerenciador = CriaGerenciadorEdoc(0, empresaEscolhida());
    gerenciador->gerenciarNFe(idNota);
    // Closing and opening reads the situations again, because the manager may have changed them.
    // It also empties m_cce through MainTableAfterOpen, while the marks survive.
    MainTable.Close();
    MainTable.Open();
    MainTable.Locate(QStringLiteral("SEQUENCIAL_NOTA_SAIDA"), sequencial);
}

void TF_NotasFiscais::btnCartaCorrecaoClick(ui::Component*)
{
    if (!MainTable.Active() || MainTable.IsEmpty())
        return;
    // Read before the letters open and kept, so that the count is written to the invoice the
    // letters were opened for.
    const int idNota = MainTable.FieldByName(QStringLiteral("ID_NOTA_FISCAL"))->AsInteger();
    // Does not return until the letters' list has closed; its result is the count to show for this
    // invoice.
    const qint16 quantidade = GerenciaCartasCorrecao(&ui::application(), empresaEscolhida(), idNota);
    // Covers the refresh of the count alone: a failure there becomes a warning and does not undo
    // what was done with the letters. Errors from the letters themselves pass through to the
    // caller.
    try {
        DefineQuantidadeCCe(idNota, quantidade);
    } catch (const std::exception& e) {
        // A ModuleError carries its own QString text; for other exceptions what() is read as
        // UTF-8.
        const auto* m = dynamic_cast<const core::ModuleError*>(&e);
        ui::application().MessageBox(QStringLiteral("Problemas ao atualizar a quantidade de CCe´s!") + u'\r'
                + (m ? m->text() : QString::fromUtf8(e.what())),
            QStringLiteral("Atenção"), ui::MB_ICONWARNING);
    }
}

void TF_NotasFiscais::btnEventosClick(ui::Component*)
{
    if (!MainTable.Active() || MainTable.IsEmpty())
        return;
    // The event query gets the id of the current row and leaves this list unread, as it reports no
    // count to write back.
    ConsultaEventosNFe(
        &ui::application(), MainTable.FieldByName(QStringLiteral("ID_NOTA_FISCAL"))->AsFloat());
}

void TF_NotasFiscais::btnHistoricoClick(ui::Component*)
{
    if (!MainTable.Active() || MainTable.IsEmpty())
        return;
    const double sequencial = MainTable.FieldByName(QStringLiteral("SEQUENCIAL_NOTA_SAIDA"))->AsFloat();
    // Counts first, so that an invoice without changes gets a message instead of an empty window.
    auto q
        = NovaQuery({ "SELECT /*PRG #6751*/ COUNT(1) qtde", "  FROM NORVA_MAT.HISTORICO_ALTERACAO_NF_SAIDA H",
                        " WHERE H.SEQUENCIAL_NOTA_SAIDA = :SEQUENCIAL_NOTA_SAIDA" },
            { { "SEQUENCIAL_NOTA_SAIDA", sequencial } });
    q->Open();
    if (q->FieldByName(QStringLiteral("qtde"))->AsInteger() == 0) {
        ui::MessageDlg(QStringLiteral("Este documento não possui histórico de alteração para ser exibido."),
            ui::mtInformation, ui::mbOK);
        return;
    }
    // The same key that was counted goes to the dialog, which runs its own query for the rows.
    MostraHistoricoNotaSaida(&ui::application(), sequencial);
}
