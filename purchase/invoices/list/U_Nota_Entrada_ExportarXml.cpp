/*
 * Lets the user mark entry invoices in a grid and writes the stored XML of the marked ones under
 * the base folder of the chosen company. AbreExportacaoXml sets the dates and legend colours,
 * fills the lists through AtualizaDados and shows the dialog modally. Q_Empresa supplies the
 * folder and tax number, Q_Nota_Entrada the invoices, and the marks live in the CHECK field of its
 * cached rows. The selection buttons and the export change marks through percorre, which walks the
 * dataset and puts the cursor back. Reopening the invoice query clears the marks.
 */
#include "purchase/invoices/list/U_Nota_Entrada_ExportarXml.h"

#include <memory>
#include <utility>
#include <vector>

#include "frame/U_NORVA_Controles.h"
#include "platform/core/Abort.h"
#include "platform/core/ScopedValue.h"
#include "platform/db/Field.h"
#include "platform/ui/Dialogs.h"
#include "purchase/invoices/list/U_Nota_Entrada_Novo.h"
#include "purchase/invoices/rules/ExportacaoXmlNotas.h"
#include "purchase/invoices/subforms/GradeNota.h"

TF_Nota_Entrada_ExportarXml* F_Nota_Entrada_ExportarXml = nullptr;

using nota_entrada::escreveSQL;
using nota_entrada::informa;

namespace {

// Gives a null QVariant when the dataset is closed or has no such field, so callers can test or
// convert the result without checking the query first.
QVariant valor(const db::Dataset& dados, const char* campo)
{
    const db::Field* f = dados.Active() ? dados.FindField(QString::fromLatin1(campo)) : nullptr;
    return f ? f->Value() : QVariant();
}

// One marked invoice as the export writes it.
struct ArquivoMarcado {
    int linha = 0; // from 1
    // Path returned by ArquivoXmlNota, handed unchanged to GravaXmlNota.
    QString arquivo;
    // The DOWNLOAD text encoded as UTF-8, copied here before the writing pass moves the cursor.
    QByteArray xml;
};

} // namespace

TF_Nota_Entrada_ExportarXml::TF_Nota_Entrada_ExportarXml(ui::Component* AOwner)
    : TF_DetailGrid5(AOwner, QStringLiteral("TF_Nota_Entrada_ExportarXml"))
{
    SetName(QStringLiteral("F_Nota_Entrada_ExportarXml"));
    montaSQL();
    montaTela();
    OnShow = ui::bind(this, &TF_Nota_Entrada_ExportarXml::FormShow);
    B_Grava.OnClick = ui::bind(this, &TF_Nota_Entrada_ExportarXml::B_GravaClick);
    Grava1.OnClick = ui::bind(this, &TF_Nota_Entrada_ExportarXml::B_GravaClick);
    Combo_Empresa.OnSelect = ui::bind(this, &TF_Nota_Entrada_ExportarXml::Combo_EmpresaCloseUp);
    // Either date rereads both lists through AtualizaDados, which also sets the company back to
    // the one chosen in the list form.
    DataInicialEd.OnChange = [this](ui::Component*) { AtualizaDados(); };
    DataFinalEd.OnChange = [this](ui::Component*) { AtualizaDados(); };
    Q_Empresa.AfterScroll = ui::bind(this, &TF_Nota_Entrada_ExportarXml::Q_EmpresaAfterScroll);
    b_SelecionarTodos.OnClick = ui::bind(this, &TF_Nota_Entrada_ExportarXml::b_SelecionarTodosClick);
    b_DesmarcarTodos.OnClick = ui::bind(this, &TF_Nota_Entrada_ExportarXml::b_DesmarcarTodosClick);
    b_InverterSelecao.OnClick = ui::bind(this, &TF_Nota_Entrada_ExportarXml::b_InverterSelecaoClick);
    view_NotasEntrada.OnCustomDrawCell
        = ui::bind(this, &TF_Nota_Entrada_ExportarXml::view_NotasEntradaCustomDrawCell);
    DoCreate();
}

void TF_Nota_Entrada_ExportarXml::montaSQL()
{
    Q_Empresa.SetName(QStringLiteral("Q_Empresa"));
    // The outer join keeps a company that has no PARAMETRO_LIVROS row; it is listed with a null
    // path and the export later refuses it. The label pads the code to two digits, so company 5
    // reads "(05) " and its name. The added row with code 0 stands for all permitted companies and
    // has neither path nor tax number.
    escreveSQL(Q_Empresa.SQL(),
        {
            "SELECT /*PRG #1753*/ E.CODIGO_EMPRESA,",
            "       '(' || TRIM(TO_CHAR(E.CODIGO_EMPRESA, '09')) || ') ' || E.RAZAO_SOCIAL RAZAO_SOCIAL,",
            "       PL.CAMINHO_BASE, E.CGC",
            "  FROM NORVA_FIS.EMPRESA E, NORVA_FIS.PARAMETRO_LIVROS PL",
            " WHERE NORVA.PERMISSAO_EMPRESA(E.CODIGO_EMPRESA) = 1",
            "   AND PL.CODIGO_EMPRESA(+) = E.CODIGO_EMPRESA",
            " UNION ALL",
            "SELECT 0, '<Todas>', NULL, NULL FROM DUAL",
            " ORDER BY 2",
        });
    Q_Nota_Entrada.SetName(QStringLiteral("Q_Nota_Entrada"));
    // CHECK is selected as the constant 0, so each opening starts with no marks; the quotes are
    // needed because CHECK is a reserved word in Oracle. The plain join to MDE_XMLNFE leaves out
    // invoices without a stored XML row, while the other joins are outer and only add
    // descriptions. The subselect takes the event with the highest id, so an invoice with several
    // events is not repeated. A supplier whose CGC is null or not found makes DECODE fall back to
    // the client's code and name. Company 0 turns off the first filter, but EMPRESAS_PERMITIDAS
    // still limits the rows.
    escreveSQL(Q_Nota_Entrada.SQL(),
        {
            "SELECT /*PRG #1753*/ 0 \"CHECK\", N.*,",
            "       NVL(MD.CODIGO, MDC.CODIGO) CODIGO_MODELO_DOCUMENTO, MD.DESCRICAO "
            "DESCRICAO_MODELO_DOCUMENTO,",
            "       CASE WHEN NVL(NF.EMITENTE, 1) = 0 THEN SUBSTR(NORVA_NFE.DESCRICAO_SITUACAO(NF.SITUACAO, "
            "'NF'), 1, 255)",
            "            ELSE NORVA_NFE.DESCRICAO_SITUACAO(N.SITUACAO, 'NE') END DESC_SITUACAO,",
            "       CASE WHEN NVL(NF.EMITENTE, 1) = 0",
            "            THEN SUBSTR(NORVA_NFE.DESCRICAO_FORMA_EMISSAO(NVL(NF.FORMA_EMISSAO, 1)), 1, 255) "
            "END DESC_FORMA_EMISSAO,",
            "       DECODE(F.CGC, NULL, N.CODIGO_CLIENTE, N.CODIGO_FORNECEDOR) CODIGO_CLIENTE_FORNECEDOR,",
            "       DECODE(F.CGC, NULL, C.RAZAO_SOCIAL, F.RAZAO_SOCIAL) NOME_CLIENTE_FORNECEDOR,",
            "       F.CGC CGC_FORNECEDOR,",
            "       NF.USUARIO_CRIACAO || ' ' || TO_CHAR(NF.DATA_CRIACAO, 'DD/MM/YYYY HH24:MI') CRIACAO,",
            "       DECODE(NVL(N.IMPORTADA, 0), 1, 'Sim', 'Não') IMPORTADA_D,",
            "       DECODE(HM.EVENTO, 'CO', 'Sim/Confirmado', '1', 'Sim/Confirmado', NULL) MDE,",
            "       DECODE(HM.EVENTO, '1', 'Confirmação da Operação', 'CO', 'Confirmação da Operação',",
            "                         '2', 'Ciência da Operação', 'CC', 'Ciência da Operação',",
            "                         '3', 'Desconhecimento', 'DO', 'Desconhecimento',",
            "                         '4', 'Operação não Realizada', 'OR', 'Operação não Realizada',",
            "                         'X', 'Desacordo') ULTIMO_EVENTO,",
            "       TP.VALOR VALOR_TITULO,",
            "       X.ARQUIVO_XML DOWNLOAD, X.CHAVE",
            "  FROM NORVA_MAT.NOTA_ENTRADA N",
            "  JOIN NORVA_FIS.MDE_XMLNFE X ON X.CHAVE = N.CHAVE_ACESSO_NFE",
            "  LEFT JOIN NORVA_MAT.FORNECEDOR F ON F.CODIGO_FORNECEDOR = N.CODIGO_FORNECEDOR",
            "  LEFT JOIN NORVA_FIN.CLIENTE C ON C.CODIGO_CLIENTE = N.CODIGO_CLIENTE",
            "  LEFT JOIN NORVA_NFE.NOTA_FISCAL NF ON NF.SEQUENCIAL_NOTA = N.SEQUENCIAL_NOTA_ENTRADA",
            "  LEFT JOIN NORVA_FIS.MODELO_DOCUMENTO_EFD MD ON MD.ID_MODELO_DOCUMENTO_EFD = "
            "N.ID_MODELO_DOCUMENTO_EFD",
            "  LEFT JOIN NORVA_MAT.CATEGORIA_NOTA_ENTRADA CA ON CA.SEQUENCIAL_CATEGORIA_ENTRADA = "
            "N.SEQUENCIAL_CATEGORIA_ENTRADA",
            "  LEFT JOIN NORVA_FIS.MODELO_DOCUMENTO_EFD MDC ON MDC.ID_MODELO_DOCUMENTO_EFD = "
            "CA.ID_MODELO_DOCUMENTO_EFD",
            "  LEFT JOIN NORVA_FIN.TITULO_PAGAR TP ON TP.SEQUENCIAL_TITULO_PAGAR = N.SEQUENCIAL_TITULO_PAGAR",
            "  LEFT JOIN NORVA_NFE.HISTORICO_MANIFESTO HM",
            "    ON HM.ID_HISTORICO_MANIFESTO = (SELECT MAX(H.ID_HISTORICO_MANIFESTO)",
            "                                      FROM NORVA_NFE.HISTORICO_MANIFESTO H",
            "                                     WHERE H.CHAVE_ACESSO = N.CHAVE_ACESSO_NFE)",
            " WHERE (N.CODIGO_EMPRESA = :CODIGO_EMPRESA OR :CODIGO_EMPRESA = 0)",
            "   AND N.ORIGEM IN ('M', 'D', 'R', 'A')",
            "   AND N.CODIGO_EMPRESA IN (SELECT CODIGO_EMPRESA FROM NORVA.EMPRESAS_PERMITIDAS)",
            "   AND NOT EXISTS (SELECT 1 FROM NORVA_VEN.DEVOLUCAO_CLIENTE DC",
            "                    WHERE DC.SEQUENCIAL_NOTA_ENTRADA = N.SEQUENCIAL_NOTA_ENTRADA)",
            "   AND TRUNC(N.DATA_ENTRADA) BETWEEN :DATA_INICIAL AND :DATA_FINAL",
            " ORDER BY N.DATA_ENTRADA, N.NOTA_ENTRADA",
        });
    // The marks are edited in the cache and never applied.
    Q_Nota_Entrada.SetCachedUpdates(true);
}

void TF_Nota_Entrada_ExportarXml::montaTela()
{
    SetCaption(QStringLiteral("Exportar XML"));
    SetBorderStyle(ui::bsSizeable);
    SetBounds(0, 0, 1000, 560);
    const std::pair<ui::Control*, int> ordem[] = { { &Template_Separator1, 0 }, { &B_Novo, 1 },
        { &B_Grava, 2 }, { &Template_Separator2, 3 }, { &B_Sair, 4 } };
    for (const auto& [botao, tag] : ordem)
        botao->SetTag(tag);
    B_Novo.SetVisible(false);
    Novo1.SetVisible(false);
    B_Grava.SetCaption(QStringLiteral("&Exportar"));
    B_Grava.SetHint(QStringLiteral("Exportar XML para a Caminho configurado nos Parâmetros Fiscais"));
    B_Grava.SetShowHint(true);

    pnlTopo.SetAlign(ui::alTop);
    pnlTopo.SetHeight(48);
    Label1.SetCaption(QStringLiteral("E&mpresa"));
    Label1.SetFocusControl(&Combo_Empresa);
    Label1.SetBounds(8, 4, 60, 16);
    Combo_Empresa.SetBounds(8, 20, 300, 22);
    Combo_Empresa.SetListSource(&DS_Empresa);
    Combo_Empresa.SetKeyField(QStringLiteral("CODIGO_EMPRESA"));
    Combo_Empresa.SetListField(QStringLiteral("RAZAO_SOCIAL"));
    Label2.SetCaption(QStringLiteral("Período Entrada"));
    Label2.SetBounds(316, 4, 120, 16);
    DataInicialEd.SetBounds(316, 20, 100, 22);
    DataFinalEd.SetBounds(420, 20, 100, 22);
    Label3.SetCaption(QStringLiteral("Caminho"));
    Label3.SetBounds(528, 4, 80, 16);
    lbCaminho.SetBounds(528, 24, 460, 16);
    lbCaminho.Font().SetColor(ui::clBlue);
    lbCaminho.Font().SetStyle(ui::fsBold);

    pnlRodape.SetAlign(ui::alBottom);
    pnlRodape.SetHeight(36);
    lbLegenda.SetCaption(QStringLiteral("Legenda:"));
    lbLegenda.SetBounds(8, 10, 52, 16);
    const std::pair<ui::Label*, const char*> legendas[]
        = { { &lbLegendaAbertas, "Abertas" }, { &lbLegendaAdvertencias, "Advertências" },
              { &lbLegendaDivergentes, "Divergentes" }, { &lbLegendaCanceladas, "Canceladas" },
              { &lbLegendaDenegadas, "Denegadas" }, { &lbLegendaFechadas, "Fechadas" } };
    // Six labels at steps of 84 start at 64, so the last begins at 484 and ends at 564, just
    // before the buttons at 580. Another legend would need the buttons moved.
    int esquerda = 64;
    for (const auto& [rotulo, texto] : legendas) {
        rotulo->SetCaption(QString::fromUtf8(texto));
        rotulo->SetBounds(esquerda, 10, 80, 16);
        esquerda += 84;
    }
    const std::pair<ui::Button*, const char*> botoes[] = { { &b_SelecionarTodos, "Selecionar Todos" },
        { &b_DesmarcarTodos, "Desmarcar Todos" }, { &b_InverterSelecao, "Inverter Seleção" } };
    // Three buttons of 130 with a gap of 4 end at 978, inside the initial form width of 1000.
    esquerda = 580;
    for (const auto& [botao, texto] : botoes) {
        botao->SetCaption(QString::fromUtf8(texto));
        botao->SetBounds(esquerda, 6, 130, 25);
        esquerda += 134;
    }

    grd_NotasEntrada.SetAlign(ui::alClient);
    view_NotasEntrada.SetDataSource(&DS_Nota_Entrada);
    view_NotasEntrada.AddBand();
    nota_entrada::montaColunas(view_NotasEntrada,
        { { "CHECK", "" }, { "CODIGO_EMPRESA", "Emp." }, { "CODIGO_MODELO_DOCUMENTO", "Mod." },
            { "ESPECIE", "Esp." }, { "SERIE", "Série" }, { "NOTA_ENTRADA", "Documento" },
            { "DESC_SITUACAO", "Situação" }, { "DESC_FORMA_EMISSAO", "Modo" },
            { "SEQUENCIAL_CATEGORIA_ENTRADA", "Categoria" }, { "CODIGO_CLIENTE_FORNECEDOR", "Remetente" },
            { "NOME_CLIENTE_FORNECEDOR", "Razão Social" }, { "DATA_EMISSAO", "Emissão" },
            { "DATA_ENTRADA", "Entrada" }, { "VALOR_TOTAL", "Valor Total", "###,###,##0.00" },
            { "CHAVE_ACESSO_NFE", "Chave de Acesso" }, { "IMPORTADA_D", "Importada" },
            { "CRIACAO", "Criação" }, { "SITUACAO", "Situação", nullptr, -1 },
            { "SEQUENCIAL_NOTA_ENTRADA", "Sequencial", nullptr, -1 }, { "ULTIMO_EVENTO", "MDe" },
            { "MDE", "MDE", nullptr, -1 } });
    // The mark is the only cell a person changes; it is posted at once.
    ui::GridDBColumn* marca = view_NotasEntrada.GetColumnByFieldName(QStringLiteral("CHECK"));
    // The checked and unchecked values have to stay 1 and 0, since counting, inverting and
    // exporting all compare the field with 1.
    marca->SetCheckBox(QStringLiteral("1"), QStringLiteral("0"));
    marca->SetEditing(true);
    marca->SetWidth(20);
    view_NotasEntrada.SetEditing(true);
}

void TF_Nota_Entrada_ExportarXml::FormShow(ui::Component* Sender)
{
    TF_DetailGridBase::FormShow(Sender);
    ReposicionaBotoesToolBar(&ToolBar1);
}

void TF_Nota_Entrada_ExportarXml::AtualizaDados()
{
    // Without a list form the company is 0, which selects the "<Todas>" row and lists every
    // permitted company.
    const double empresa = F_Nota_Entrada_Novo ? F_Nota_Entrada_Novo->EmpresaEscolhida() : 0;
    Q_Empresa.Close();
    Q_Empresa.Open();
    // The cursor of Q_Empresa matters beyond the combo: the caption, the base folder and the tax
    // number are all read from its current row.
    Q_Empresa.Locate(QStringLiteral("CODIGO_EMPRESA"), empresa);
    Combo_Empresa.SetKeyValue(empresa);
    lbCaminho.SetCaption(valor(Q_Empresa, "CAMINHO_BASE").toString());
    listaNotas(empresa);
}

void TF_Nota_Entrada_ExportarXml::Combo_EmpresaCloseUp(ui::Component*)
{
    listaNotas(Combo_Empresa.KeyValue());
}

// Runs the invoice query for one company and the period in the date boxes. Marks set before the
// call are lost, because the rows are read again with CHECK at 0.
void TF_Nota_Entrada_ExportarXml::listaNotas(const QVariant& empresa)
{
    Q_Nota_Entrada.Close();
    // A null key value converts to 0, so an empty combo lists all permitted companies.
    Q_Nota_Entrada.ParamByName(QStringLiteral("CODIGO_EMPRESA"))->SetAsFloat(empresa.toDouble());
    Q_Nota_Entrada.ParamByName(QStringLiteral("DATA_INICIAL"))
        ->SetAsDateTime(QDateTime(DataInicialEd.Date(), QTime(0, 0)));
    // Midnight is enough for the last day because the SQL truncates DATA_ENTRADA: an entry at
    // 15:30 on the final date compares as 00:00 and is included.
    Q_Nota_Entrada.ParamByName(QStringLiteral("DATA_FINAL"))
        ->SetAsDateTime(QDateTime(DataFinalEd.Date(), QTime(0, 0)));
    Q_Nota_Entrada.Open();
}

// Keeps the path on screen equal to the one the export would use; on the "<Todas>" row it is null
// and the caption goes blank.
void TF_Nota_Entrada_ExportarXml::Q_EmpresaAfterScroll(db::Dataset&)
{
    lbCaminho.SetCaption(valor(Q_Empresa, "CAMINHO_BASE").toString());
}

// Runs passo once for each row, with that row current and its CHECK field as argument. A closed or
// empty query returns early without calling it. The step may edit and post the row but must not
// move the cursor, or rows would be skipped or visited twice.
template<class Passo> void TF_Nota_Entrada_ExportarXml::percorre(Passo passo)
{
    db::Query& q = Q_Nota_Entrada;
    if (!q.Active() || q.IsEmpty())
        return;
    // Restores cursor and controls in its destructor, so this also happens when a step throws, for
    // instance while a file is being written.
    struct Volta {
        db::Query& q;
        int atual;
        ~Volta()
        {
            // The saved number is used only if it still names a row, from 1 to RecordCount. The
            // cursor moves before the controls are enabled again, so they do not follow the jump.
            if (q.Active() && atual >= 1 && atual <= q.RecordCount())
                q.SetRecNo(atual);
            q.EnableControls();
        }
    } volta { q, q.RecNo() };
    // Declared after volta, so the grid update ends first and the cursor is restored afterwards.
    ui::GridUpdate suspensa(view_NotasEntrada);
    q.DisableControls();
    db::Field* check = q.FieldByName(QStringLiteral("CHECK"));
    for (q.First(); !q.Eof(); q.Next())
        passo(*check);
}

namespace {

// Changes the mark of the current row only. Post closes the edit before percorre moves on to the
// next row.
void marcaCom(db::Dataset& q, db::Field& check, int marca)
{
    q.Edit();
    check.SetAsInteger(marca);
    q.Post();
}

} // namespace

void TF_Nota_Entrada_ExportarXml::MarcaDesmarcaTodos(int marca)
{
    percorre([&](db::Field& check) { marcaCom(Q_Nota_Entrada, check, marca); });
}

void TF_Nota_Entrada_ExportarXml::InverteSelecao()
{
    // Anything other than 1 counts as unmarked and becomes 1.
    percorre([&](db::Field& check) { marcaCom(Q_Nota_Entrada, check, check.AsInteger() == 1 ? 0 : 1); });
}

// Counted over the dataset's rows, as the export walks them: a mark the grid's filter hides is
// still exported, so it is counted too.
int TF_Nota_Entrada_ExportarXml::ContaNotasMarcadas()
{
    db::Query& q = Q_Nota_Entrada;
    if (!q.Active())
        return 0;
    // Reading by row and field index leaves the cursor where it is, so counting needs neither
    // percorre nor disabled controls.
    const int indice = q.FieldByName(QStringLiteral("CHECK"))->Index();
    int marcadas = 0;
    for (int i = 0; i < q.RecordCount(); ++i)
        if (q.RowValue(i, indice).toInt() == 1)
            ++marcadas;
    return marcadas;
}

void TF_Nota_Entrada_ExportarXml::b_SelecionarTodosClick(ui::Component*)
{
    MarcaDesmarcaTodos(1);
}

void TF_Nota_Entrada_ExportarXml::b_DesmarcarTodosClick(ui::Component*)
{
    MarcaDesmarcaTodos(0);
}

void TF_Nota_Entrada_ExportarXml::b_InverterSelecaoClick(ui::Component*)
{
    InverteSelecao();
}

// Colours the text by the invoice's status, using the legend labels as the palette so that grid
// and legend cannot differ. A row with status "R", for example, takes the font colour of
// lbLegendaDenegadas, which AbreExportacaoXml copied from the list form. A status outside the
// table stays black.
void TF_Nota_Entrada_ExportarXml::view_NotasEntradaCustomDrawCell(
    ui::GridDBTableView*, ui::GridCellDraw& Cell)
{
    Cell.FontColor = ui::clBlack;
    Cell.FontStyle = 0;
    Cell.Color = ui::clWindow;
    const std::pair<const char*, const ui::Label*> cores[]
        = { { "D", &lbLegendaDivergentes }, { "A", &lbLegendaAbertas }, { "F", &lbLegendaFechadas },
              { "V", &lbLegendaAdvertencias }, { "C", &lbLegendaCanceladas }, { "R", &lbLegendaDenegadas } };
    const QString situacao
        = Cell.Value(view_NotasEntrada.GetColumnByFieldName(QStringLiteral("SITUACAO"))).toString();
    for (const auto& [codigo, legenda] : cores)
        if (situacao == QLatin1String(codigo))
            Cell.FontColor = legenda->Font().Color();
    // Comes last so that the focused cell is white on navy whatever its status colour.
    if (Cell.Focused) {
        Cell.FontColor = ui::clWhite;
        Cell.Color = ui::clNavy;
    }
}

// Every marked row's file is worked out before anything is written, so that a key or a tax number
// that would lead the path out of the base folder stops the export with nothing written.
void TF_Nota_Entrada_ExportarXml::B_GravaClick(ui::Component*)
{
    // A count above zero also proves that the query is open, which the FieldByName calls further
    // down depend on.
    if (ContaNotasMarcadas() == 0) {
        informa(QStringLiteral("Não há notas fiscais selecionadas."));
        return;
    }
    // Stops here for a company without a configured folder and also for the "<Todas>" row, whose
    // path is null.
    const QVariant base = valor(Q_Empresa, "CAMINHO_BASE");
    if (base.isNull() || base.toString().isEmpty()) {
        informa(QStringLiteral(
            "É necessário configurar o Caminho Base na aba \"Importação XML\" dos Parâmetros Fiscais."));
        return;
    }
    // Any answer but yes leaves the marks as they are, so the user can adjust them and try again.
    if (ui::MessageDlg(QStringLiteral("Deseja exportar o arquivo XML das Notas selecionadas?"),
            ui::mtConfirmation, ui::mbYesNo)
        != ui::mrYes)
        return;
    db::Query& q = Q_Nota_Entrada;
    // Read from the same Q_Empresa row as the base folder, so folder and tax number belong to one
    // company.
    const QString cgc = valor(Q_Empresa, "CGC").toString();
    const int iCheck = q.FieldByName(QStringLiteral("CHECK"))->Index();
    const int iEntrada = q.FieldByName(QStringLiteral("DATA_ENTRADA"))->Index();
    const int iChave = q.FieldByName(QStringLiteral("CHAVE"))->Index();
    const int iXml = q.FieldByName(QStringLiteral("DOWNLOAD"))->Index();
    std::vector<ArquivoMarcado> arquivos;
    // RowValue counts rows from 0 and RecNo from 1, hence i + 1: marks on the second and fifth
    // rows give linha 2 and 5. The vector ends up in ascending row order, which the writing pass
    // relies on.
    for (int i = 0; i < q.RecordCount(); ++i)
        if (q.RowValue(i, iCheck).toInt() == 1)
            arquivos.push_back({ i + 1,
                exportacao_xml::ArquivoXmlNota(
                    base.toString(), cgc, q.RowValue(i, iEntrada).toDate(), q.RowValue(i, iChave).toString()),
                q.RowValue(i, iXml).toString().toUtf8() });
    // Points at the next file to write. The walk visits rows in the same order as the vector, so
    // one forward pass pairs them: with linha 2 and 5, row 1 matches nothing, row 2 writes and
    // advances, and rows 3 and 4 wait for 5.
    auto proximo = arquivos.begin();
    percorre([&](db::Field& check) {
        if (proximo != arquivos.end() && proximo->linha == q.RecNo()) {
            exportacao_xml::GravaXmlNota(proximo->arquivo, proximo->xml);
            ++proximo;
        }
        // The mark is cleared only after the row's file is written. If a write throws, the rows
        // already done are unmarked while the failing row and those after it keep their marks, so
        // a new export continues from there.
        marcaCom(q, check, 0);
    });
    informa(QStringLiteral("Arquivos exportados com sucesso no caminho \"%1\"!").arg(base.toString()));
}

void AbreExportacaoXml(TF_Nota_Entrada_Novo& lista)
{
    auto dialogo = std::make_unique<TF_Nota_Entrada_ExportarXml>(&lista);
    // Destroyed before dialogo, so the global no longer refers to the dialog when it is freed.
    core::ScopedValue<TF_Nota_Entrada_ExportarXml*> global(F_Nota_Entrada_ExportarXml, dialogo.get());
    // The period starts as a single day, taken from RetornaDataHoraServidor and not from the local
    // clock.
    const QDate dia = RetornaDataHoraServidor().date();
    dialogo->DataInicialEd.SetDate(dia);
    dialogo->DataFinalEd.SetDate(dia);
    // Each legend takes the font colour of the matching filter box in the list form. This has to
    // be done before the dialog is shown, because the cell drawing reads the colours from these
    // labels.
    const std::pair<ui::Label*, const ui::CheckBox*> legendas[]
        = { { &dialogo->lbLegendaAbertas, &lista.CkbAbertas },
              { &dialogo->lbLegendaAdvertencias, &lista.CkbAdvertencia },
              { &dialogo->lbLegendaDivergentes, &lista.CkbDivergentes },
              { &dialogo->lbLegendaCanceladas, &lista.CkbCanceladas },
              { &dialogo->lbLegendaDenegadas, &lista.CkbDenegadas },
              { &dialogo->lbLegendaFechadas, &lista.CkbFechadas } };
    for (const auto& [rotulo, caixa] : legendas)
        rotulo->Font().SetColor(caixa->Font().Color());
    // Fills both lists once the dates are set, since the invoice query takes its period from the
    // date boxes.
    dialogo->AtualizaDados();
    dialogo->ShowModal();
}
