/*
 * Runs the queue of distributed fiscal documents: it builds the page's controls and queries, marks
 * rows, ignores or restores a document, imports XML files by hand and downloads complete XML from
 * the distribution service. The listing query is the shared state: marks live in its CHECK field,
 * and single-document actions use its current row. Both import paths write the queue row in
 * MDE_CONSULTARETORNO and its XML in MDE_XMLNFE within one transaction. The form's search handler
 * then lists the queue again.
 */
#include "purchase/invoices/list/U_Nota_Entrada_Novo_Fila.h"

#include <memory>

#include "edoc/support/ComponentesEdoc.h"
#include "edoc/support/RetornoSefaz.h"
#include "platform/core/Abort.h"
#include "platform/core/ModuleError.h"
#include "platform/db/Field.h"
#include "platform/db/Transaction.h"
#include "platform/sys/Files.h"
#include "platform/sys/TextFile.h"
#include "platform/text/Decimal.h"
#include "platform/ui/Application.h"
#include "purchase/import/U_Nota_Entrada_DE_PARA_Produtos_V3_Novo.h"
#include "purchase/invoices/list/U_Nota_Entrada_Novo.h"
#include "purchase/invoices/rules/NotaEntradaConsultas.h"

using namespace fila_documentos;
using nota_entrada::escreveSQL;

namespace {

constexpr QStringView kIndisponivel(
    u"Indisponibilidade na consulta com a Sefaz, aguarde e tente novamente mais tarde.");
constexpr QStringView kResumo(u"Xml completo ainda não disponível, caso a chave não possua um manifesto de "
                              u"ciência execute-o novamente e aguarde até a Sefaz disponibilizar o arquivo "
                              u"completo.");

// Closes the queries of one step however the step ends.
struct FechaConsultas {
    // The list only refers to its elements. Brace-initialising this aggregate as a local keeps the
    // array behind the list alive as long as the object; a constructor taking the list would leave
    // the destructor reading a dead array.
    std::initializer_list<db::Query*> consultas;
    ~FechaConsultas()
    {
        for (db::Query* q : consultas)
            q->Close();
    }
};

// A statement that must touch the one row it names.
void executaUmaLinha(db::Query& q)
{
    // Zero rows means the row went away after it was listed. In the import and download paths the
    // throw comes before commit(), so the statements already run there are not confirmed.
    q.ExecSQL();
    if (q.RowsAffected() != 1)
        throw core::ModuleError(
            QStringLiteral("A fila de documentos não foi atualizada: o documento não foi encontrado."));
}

// A column the page laid out; its absence is a fault of the layout, named here.
ui::GridDBColumn& coluna(PaginaImportacaoXML& pagina, const char* campo)
{
    // Called from the constructor's initialiser list, so a missing column stops the page from
    // being built and the column references never have to be tested later.
    ui::GridDBColumn* c = pagina.view_ImportacaoXml.GetColumnByFieldName(QString::fromLatin1(campo));
    if (!c)
        throw core::ModuleError(
            QStringLiteral("A fila de documentos não tem a coluna ") + QString::fromLatin1(campo));
    return *c;
}

// The three mark rules share one signature so that marca can take any of them as a function
// pointer; the two fixed rules ignore the old mark.
int marcaUm(int)
{
    return 1;
}
int marcaZero(int)
{
    return 0;
}
// Whatever is not 1 counts as unmarked: 1 becomes 0, and 0 or another value becomes 1.
int inverte(int marca)
{
    return marca == 1 ? 0 : 1;
}

} // namespace

// Members are built in the order the class declares them, not the order written here. The panels
// must therefore be declared ahead of the buttons and labels that take them as parent. The form
// and page are held by reference and must outlive this object.
PaginaFilaDocumentos::PaginaFilaDocumentos(TF_Nota_Entrada_Novo& form, PaginaImportacaoXML& pagina)
    : m_form(form)
    , m_pagina(pagina)
    , view_ImportacaoXmlCheck(coluna(pagina, "check"))
    , view_ImportacaoXmlChave(coluna(pagina, "chave"))
    , view_ImportacaoXmlEspecie(coluna(pagina, "especie"))
    , view_ImportacaoXmlSituacao(coluna(pagina, "situacao"))
    , view_ImportacaoXmlValorTotal(coluna(pagina, "valortotal"))
    , view_ImportacaoXmlNomeEmitente(coluna(pagina, "nomeemitente"))
    , view_ImportacaoXmlMdeDescricao(coluna(pagina, "MdeDescricao"))
    , view_ImportacaoXmlXML(coluna(pagina, "XML"))
    , view_ImportacaoXmlMDe(coluna(pagina, "MDe"))
    , view_ImportacaoXmlCadastrado(coluna(pagina, "Cadastrado"))
    , view_ImportacaoXmlEvento(coluna(pagina, "evento"))
    , view_ImportacaoXmlCiencia(coluna(pagina, "cienciaoperacao_confirmada"))
    , view_ImportacaoXmlOrigem(coluna(pagina, "origem_xml"))
    , pnlBotoesFila(&form, QStringLiteral("pnlBotoesFila"), &pagina.tsImportacaoXML)
    , b_importa_nota(&form, QStringLiteral("b_importa_nota"), &pnlBotoesFila)
    , b_mde(&form, QStringLiteral("b_mde"), &pnlBotoesFila)
    , btnImportarManual(&form, QStringLiteral("btnImportarManual"), &pnlBotoesFila)
    , btnArquivoRTM(&form, QStringLiteral("btnArquivoRTM"), &pnlBotoesFila)
    , btnExportarXML(&form, QStringLiteral("btnExportarXML"), &pnlBotoesFila)
    , btnForcarDownloadXML(&form, QStringLiteral("btnForcarDownloadXML"), &pnlBotoesFila)
    , pnlLegendaFila(&form, QStringLiteral("pnlLegendaFila"), &pagina.tsImportacaoXML)
    , b_SelecionarTodos(&form, QStringLiteral("b_SelecionarTodos"), &pnlLegendaFila)
    , b_DesmarcarTodos(&form, QStringLiteral("b_DesmarcarTodos"), &pnlLegendaFila)
    , b_InverterSelecao(&form, QStringLiteral("b_InverterSelecao"), &pnlLegendaFila)
    , lblPendente(&form, QStringLiteral("lblPendente"), &pnlLegendaFila)
    , lblManifestado(&form, QStringLiteral("lblManifestado"), &pnlLegendaFila)
    , lblManifestadoConfirmado(&form, QStringLiteral("lblManifestadoConfirmado"), &pnlLegendaFila)
    , lblManifestadoDesconhecimento(&form, QStringLiteral("lblManifestadoDesconhecimento"), &pnlLegendaFila)
    , lblXMLBaixadoAutomatico(&form, QStringLiteral("lblXMLBaixadoAutomatico"), &pnlLegendaFila)
    , lblXMLBaixadoManual(&form, QStringLiteral("lblXMLBaixadoManual"), &pnlLegendaFila)
    , ProgressBar1(&form, QStringLiteral("ProgressBar1"), &pagina.tsImportacaoXML)
{
    montaTela();
    montaConsultas();
    // Events are hooked last, once the controls are laid out and the queries have their text, so
    // that no handler meets a half-built page.
    ligaEventos();
}

void PaginaFilaDocumentos::montaTela()
{
    pnlBotoesFila.SetAlign(ui::alRight);
    pnlBotoesFila.SetWidth(200);
    struct Botao {
        ui::Button* botao;
        const char* titulo;
    };
    const Botao botoes[] = { { &b_importa_nota, "&Gerar Nota Entrada" }, { &b_mde, "Manifestação" },
        { &btnImportarManual, "Importar XML manual para base" }, { &btnArquivoRTM, "Download DaNFe/DaCTe" },
        { &btnExportarXML, "Exportar XML em pasta local" },
        { &btnForcarDownloadXML, "Forçar importação do XML" } };
    // Buttons are 28 high with a step of 34, which leaves a gap of 6: the tops run 8, 42, 76, 110,
    // 144 and 178. The order of the table is the order on screen.
    int topo = 8;
    for (const Botao& b : botoes) {
        b.botao->SetCaption(QString::fromUtf8(b.titulo));
        b.botao->SetBounds(8, topo, 184, 28);
        topo += 34;
    }
    // The button keeps its place at the foot of the column and its click handler, but is neither
    // shown nor enabled here.
    btnForcarDownloadXML.SetVisible(false);
    btnForcarDownloadXML.SetEnabled(false);

    pnlLegendaFila.SetAlign(ui::alBottom);
    pnlLegendaFila.SetHeight(58);
    const Botao selecao[] = { { &b_SelecionarTodos, "Selecionar Todos" },
        { &b_DesmarcarTodos, "Desmarcar Todos" }, { &b_InverterSelecao, "Inverter Seleção" } };
    // Each button is 120 wide with a step of 126, so they start at 8, 134 and 260.
    int esquerda = 8;
    for (const Botao& b : selecao) {
        b.botao->SetCaption(QString::fromUtf8(b.titulo));
        b.botao->SetBounds(esquerda, 4, 120, 24);
        esquerda += 126;
    }
    struct Rotulo {
        ui::Label* rotulo;
        const char* titulo;
        Legenda legenda;
    };
    const Rotulo rotulos[] = { { &lblPendente, "Pendente", Legenda::Pendente },
        { &lblManifestado, "Manifestado", Legenda::Manifestado },
        { &lblManifestadoConfirmado, "Manifestado e Confirmado", Legenda::ManifestadoConfirmado },
        { &lblManifestadoDesconhecimento, "Manifestado - Desconhecimento ou Operação não realizada",
            Legenda::ManifestadoDesconhecimento },
        { &lblXMLBaixadoAutomatico, "XML Baixado Automático", Legenda::XMLBaixadoAutomatico },
        { &lblXMLBaixadoManual, "XML Baixado Manual", Legenda::XMLBaixadoManual } };
    esquerda = 8;
    for (const Rotulo& r : rotulos) {
        r.rotulo->SetCaption(QString::fromUtf8(r.titulo));
        // These label colours also colour the grid: view_ImportacaoXmlCustomDrawCell reads the
        // font colour back from the label, so legend and rows cannot drift apart.
        r.rotulo->Font().SetColor(corLegenda(r.legenda));
        // The width is estimated from the decoded caption, so an accented letter counts once.
        // "Pendente" has 8 letters: 12 + 6 * 8 = 60, and the next label starts at 8 + 60 + 8 = 76.
        const int largura = 12 + 6 * int(r.rotulo->Caption().size());
        r.rotulo->SetBounds(esquerda, 36, largura, 16);
        esquerda += largura + 8;
    }
    ProgressBar1.SetAlign(ui::alBottom);
    ProgressBar1.SetVisible(false);

    dlgOpenXML.title = QStringLiteral("Importar XML");
    dlgOpenXML.filter = QStringLiteral("Arquivos XML (*.xml)|*.xml|Todos (*.*)|*.*");
    dlgOpenXML.defaultExt = QStringLiteral("xml");
    dlgOpenXML.multiSelect = true;
}

void PaginaFilaDocumentos::montaConsultas()
{
    // linhas only refers to its strings' array, which lives as long as the local table below.
    // Entries must not be copied out and kept after this method returns.
    struct Consulta {
        db::Query* consulta;
        const char* nome;
        std::initializer_list<const char*> linhas;
    };
    // MIN without GROUP BY would return a row holding null even when no company matches; HAVING
    // COUNT(*) > 0 removes it, so IsEmpty() tells the caller. In TEM_ARQUIVO a null or blank text
    // has no length above 0, so both come back as N.
    const Consulta consultas[] = {
        { &qryImportaXMLValidaNota, "qryImportaXMLValidaNota",
            { "SELECT /*PRG #1753*/ SEQUENCIAL_NOTA_ENTRADA FROM NORVA_MAT.NOTA_ENTRADA",
                " WHERE CHAVE_ACESSO_NFE = :CHAVE_ACESSO" } },
        { &qryImportaXMLValidaMatriz, "qryImportaXMLValidaMatriz",
            { "SELECT /*PRG #1753*/ MIN(CODIGO_EMPRESA) CODIGO_EMPRESA FROM NORVA_FIS.EMPRESA",
                " WHERE CGC = :CGC HAVING COUNT(*) > 0" } },
        { &qryImportaXMLValidaRetorno, "qryImportaXMLValidaRetorno",
            { "SELECT /*PRG #1753*/ ID_MDECONSULTARETORNO FROM NORVA_FIS.MDE_CONSULTARETORNO",
                " WHERE CHAVE = :CHAVE" } },
        { &qryImportaXMLValidaDownload, "qryImportaXMLValidaDownload",
            { "SELECT /*PRG #1753*/ ID_XMLNFE FROM NORVA_FIS.MDE_XMLNFE WHERE CHAVE = :CHAVE" } },
        { &qryImportaXMLValidaArquivo, "qryImportaXMLValidaArquivo",
            { "SELECT /*PRG #1753*/ ID_XMLNFE,",
                "       CASE WHEN LENGTH(TRIM(ARQUIVO_XML)) > 0 THEN 'S' ELSE 'N' END TEM_ARQUIVO",
                "  FROM NORVA_FIS.MDE_XMLNFE WHERE CHAVE = :CHAVE" } },
        { &Q_ParametrosNFe, "Q_ParametrosNFe",
            // Only the template: the row also holds the certificate's password.
            { "SELECT /*PRG #1753*/ CODIGO_EMPRESA, ARQUIVO_RTM FROM NORVA_NFE.PARAMETROS",
                " WHERE CODIGO_EMPRESA = :CODIGO_EMPRESA" } },
        { &Q_VerificaXML, "Q_VerificaXML",
            { "SELECT /*PRG #1753*/ ID_XMLNFE FROM NORVA_FIS.MDE_XMLNFE WHERE CHAVE = :CHAVE" } },
    };
    for (const Consulta& c : consultas) {
        c.consulta->SetName(QString::fromLatin1(c.nome));
        escreveSQL(c.consulta->SQL(), c.linhas);
    }
}

// Several of these events belong to the surrounding page's controls and query but are bound to
// this object, so it must stay alive for as long as they can fire.
void PaginaFilaDocumentos::ligaEventos()
{
    ui::GridDBTableView& v = m_pagina.view_ImportacaoXml;
    v.OnCustomDrawCell = ui::bind(this, &PaginaFilaDocumentos::view_ImportacaoXmlCustomDrawCell);
    view_ImportacaoXmlCheck.OnEditValueChanged
        = ui::bind(this, &PaginaFilaDocumentos::view_ImportacaoXmlCheckPropertiesEditValueChanged);
    b_SelecionarTodos.OnClick = ui::bind(this, &PaginaFilaDocumentos::b_SelecionarTodosClick);
    b_DesmarcarTodos.OnClick = ui::bind(this, &PaginaFilaDocumentos::b_DesmarcarTodosClick);
    b_InverterSelecao.OnClick = ui::bind(this, &PaginaFilaDocumentos::b_InverterSelecaoClick);
    m_pagina.cbExibiDocumentosImportacaoXmllgnorada.OnClick
        = ui::bind(this, &PaginaFilaDocumentos::cbExibiDocumentosImportacaoXmllgnoradaClick);
    m_pagina.Q_ImportaXML.BeforeOpen = ui::bind(this, &PaginaFilaDocumentos::Q_ImportaXMLBeforeOpen);
    m_pagina.btnIgnorarImportacao.OnClick = ui::bind(this, &PaginaFilaDocumentos::btnIgnorarImportacaoClick);
    m_pagina.btnDesfazerIgnorarImportacao.OnClick
        = ui::bind(this, &PaginaFilaDocumentos::btnDesfazerIgnorarImportacaoClick);
    btnImportarManual.OnClick = ui::bind(this, &PaginaFilaDocumentos::btnImportarManualClick);
    btnForcarDownloadXML.OnClick = ui::bind(this, &PaginaFilaDocumentos::btnForcarDownloadXMLClick);
    b_mde.OnClick = ui::bind(this, &PaginaFilaDocumentos::b_mdeClick);
    btnArquivoRTM.OnClick = ui::bind(this, &PaginaFilaDocumentos::btnArquivoRTMClick);
    b_importa_nota.OnClick = ui::bind(this, &PaginaFilaDocumentos::b_importa_notaClick);
    b_importa_nota.SetHint(QStringLiteral("Importar XML e Gerar Documento de Entrada"));
}

// ProcessMessages also handles waiting clicks, so another handler may run before this returns. The
// import and download methods therefore log success only after commit(), and the summary line
// before their transaction opens: no line is logged while one is open.
void PaginaFilaDocumentos::AdicionaLog(const QString& texto, ui::TColor cor, ui::FontStyles estilo)
{
    m_pagina.redtResultado.Append(texto, cor, (estilo & ui::fsBold) != 0);
    // Lines show while a long operation goes on.
    ui::application().ProcessMessages();
}

// A closed query counts as no rows, which lets the row loops run without testing for it
// themselves.
int PaginaFilaDocumentos::quantidadeLinhas() const
{
    const db::Query& q = m_pagina.Q_ImportaXML;
    return q.Active() ? q.RecordCount() : 0;
}

// Reads a row by its index from 0 without moving the current row, which the single-document
// actions depend on. A column with no field behind it gives an empty text, so it matches neither
// "1" nor "AUTORIZADA".
QString PaginaFilaDocumentos::textoLinha(int linha, const ui::GridDBColumn& coluna) const
{
    const db::Query& q = m_pagina.Q_ImportaXML;
    const db::Field* campo = q.FindField(coluna.FieldName());
    return campo ? q.RowValue(linha, campo->Index()).toString() : QString();
}

int PaginaFilaDocumentos::QuantidadeSelecionada() const
{
    int quantidade = 0;
    for (int i = 0; i < quantidadeLinhas(); ++i)
        if (textoLinha(i, view_ImportacaoXmlCheck) == QLatin1String("1"))
            ++quantidade;
    return quantidade;
}

// A row counts only when it is marked and its situation is exactly AUTORIZADA: with three marked
// rows, one of them in another situation, the result is 2.
int PaginaFilaDocumentos::QuantidadeSelecionadaAutorizada() const
{
    int quantidade = 0;
    for (int i = 0; i < quantidadeLinhas(); ++i)
        if (textoLinha(i, view_ImportacaoXmlCheck) == QLatin1String("1")
            && textoLinha(i, view_ImportacaoXmlSituacao) == QLatin1String("AUTORIZADA"))
            ++quantidade;
    return quantidade;
}

// Applies one rule to the CHECK field of every listed row, moving the query's cursor through them.
// The field is fetched once and follows the cursor. A closed or empty listing is left alone.
void PaginaFilaDocumentos::marca(int (*regra)(int marca))
{
    db::Query& q = m_pagina.Q_ImportaXML;
    if (!q.Active() || q.IsEmpty())
        return;
    const int atual = q.RecNo();
    db::Field* check = q.FieldByName(QStringLiteral("CHECK"));
    // Puts the cursor back and reconnects the grid even when an edit throws. Without it the user
    // would be left on another row with a grid that no longer follows the query.
    struct Religa {
        db::Query& q;
        int atual;
        ~Religa()
        {
            // Record numbers count from 1, unlike the indexes of textoLinha. The position is
            // restored before the controls are enabled, so the grid comes back already on the
            // user's row; a number outside the present range is dropped.
            if (q.Active() && atual >= 1 && atual <= q.RecordCount())
                q.SetRecNo(atual);
            q.EnableControls();
        }
    } religa { q, atual };
    q.DisableControls();
    // Each row needs its own Edit and Post, since the new mark must be stored before the cursor
    // moves on.
    for (q.First(); !q.Eof(); q.Next()) {
        q.Edit();
        check->SetAsInteger(regra(check->AsInteger()));
        q.Post();
    }
}

void PaginaFilaDocumentos::MarcaDesmarcaTodos(int valor)
{
    // 1 marks every row; any other value clears them all.
    marca(valor == 1 ? marcaUm : marcaZero);
}

void PaginaFilaDocumentos::InverteSelecao()
{
    marca(inverte);
}

void PaginaFilaDocumentos::b_SelecionarTodosClick(ui::Component*)
{
    MarcaDesmarcaTodos(1);
}

void PaginaFilaDocumentos::b_DesmarcarTodosClick(ui::Component*)
{
    MarcaDesmarcaTodos(0);
}

void PaginaFilaDocumentos::b_InverterSelecaoClick(ui::Component*)
{
    InverteSelecao();
}

void PaginaFilaDocumentos::view_ImportacaoXmlCheckPropertiesEditValueChanged(ui::Component*)
{
    // The row just edited is the current one, so its species is the one the other marked rows are
    // compared with.
    ValidaEspecieSelecionada(m_pagina.Q_ImportaXML.FieldByName(QStringLiteral("ESPECIE"))->AsString());
}

// Keeps the marked rows to one species. With an NFE row marked, marking a CTE row finds the NFE
// row in the loop, clears the new mark and aborts; rows of the same species and unmarked rows are
// passed over.
void PaginaFilaDocumentos::ValidaEspecieSelecionada(const QString& especie)
{
    for (int i = 0; i < quantidadeLinhas(); ++i) {
        if (textoLinha(i, view_ImportacaoXmlCheck) != QLatin1String("1")
            || textoLinha(i, view_ImportacaoXmlEspecie) == especie)
            continue;
        AdicionaLog(QStringLiteral("Não é permitido selecionar NF-e e CTe simultaneamente!"), ui::clRed);
        db::Query& q = m_pagina.Q_ImportaXML;
        // The grid may already have the row in edit mode when the value changes; Edit is called
        // only from browse state.
        if (q.State() == db::DataSetState::Browse)
            q.Edit();
        // It is the current row, the one just marked, that loses its mark, not row i where the
        // conflict was found. The earlier selection stays as it was.
        q.FieldByName(QStringLiteral("CHECK"))->SetAsInteger(0);
        q.Post();
        throw ui::Abort();
    }
}

void PaginaFilaDocumentos::view_ImportacaoXmlCustomDrawCell(ui::GridDBTableView*, ui::GridCellDraw& Cell)
{
    // The drawing is reset for every cell, so that nothing set for another row carries over; the
    // legend and the selection then override it in that order.
    Cell.FontColor = ui::clBlack;
    Cell.FontStyle = 0;
    Cell.Color = ui::clWindow;
    const DesenhoLinha desenho = desenhoLinha({ Cell.DisplayText(&view_ImportacaoXmlMDe),
        Cell.DisplayText(&view_ImportacaoXmlXML), Cell.DisplayText(&view_ImportacaoXmlCadastrado),
        Cell.DisplayText(&view_ImportacaoXmlEvento), Cell.DisplayText(&view_ImportacaoXmlCiencia),
        Cell.DisplayText(&view_ImportacaoXmlOrigem), Cell.DisplayText(&view_ImportacaoXmlSituacao) });
    if (desenho.riscado)
        Cell.FontStyle = ui::fsStrikeOut;
    // Indexed by the numeric value of Legenda, so the order here must follow the enumeration, and
    // a new legend needs an entry in its place. Position 0 has no label and leaves the text black.
    const ui::Label* const legendas[] = { nullptr, &lblPendente, &lblManifestado, &lblManifestadoConfirmado,
        &lblManifestadoDesconhecimento, &lblXMLBaixadoAutomatico, &lblXMLBaixadoManual };
    if (const ui::Label* legenda = legendas[static_cast<int>(desenho.legenda)])
        Cell.FontColor = legenda->Font().Color();
    // Comes last so that a selected or focused cell stays readable in white on navy whatever its
    // legend colour; the strike-out is kept.
    if (Cell.Selected || Cell.Focused) {
        Cell.FontColor = ui::clWhite;
        Cell.Color = ui::clNavy;
    }
}

void PaginaFilaDocumentos::cbExibiDocumentosImportacaoXmllgnoradaClick(ui::Component* Sender)
{
    // The listing is run again first, which picks up the new state of the box through
    // Q_ImportaXMLBeforeOpen; the ignore buttons are then adjusted to it.
    m_form.btnLocalizaClick(Sender);
    m_pagina.mostraBotoesIgnorar();
}

// The parameter is set just before each opening, so whoever opens the listing gets the box as it
// stands at that moment and need not set it.
void PaginaFilaDocumentos::Q_ImportaXMLBeforeOpen(db::Dataset&)
{
    m_pagina.Q_ImportaXML.ParamByName(QStringLiteral("IGNORAR_IMPORTACAO"))
        ->SetAsFloat(m_pagina.cbExibiDocumentosImportacaoXmllgnorada.Checked() ? 1 : 0);
}

// Serves both ignoring (1) and undoing it (0). It acts on the current row, not on the marked ones,
// and does nothing unless the user answers yes.
void PaginaFilaDocumentos::ignora(const QString& pergunta, int valor)
{
    if (ui::MessageDlg(pergunta, ui::mtConfirmation, ui::mbYesNo) != ui::mrYes)
        return;
    db::Query& fila = m_pagina.Q_ImportaXML;
    if (!fila.Active() || fila.IsEmpty())
        return;
    auto q = NovaQuery({ "UPDATE norva_fis.mde_consultaretorno SET ignorar_importacao = :ignorar_importacao",
                           "WHERE id_mdeconsultaretorno = :id_mdeconsultaretorno" },
        { { "ignorar_importacao", double(valor) },
            { "id_mdeconsultaretorno",
                fila.FieldByName(QStringLiteral("ID_MDECONSULTARETORNO"))->AsFloat() } });
    executaUmaLinha(*q);
    // The listing depends on the ignore flag, so it is run again to show the change.
    m_form.btnLocalizaClick(&m_pagina.btnIgnorarImportacao);
}

void PaginaFilaDocumentos::btnIgnorarImportacaoClick(ui::Component*)
{
    ignora(QStringLiteral("Deseja realmente marcar esse documento como \"Importação de XML ignorada\"?"), 1);
}

void PaginaFilaDocumentos::btnDesfazerIgnorarImportacaoClick(ui::Component*)
{
    ignora(
        QStringLiteral("Deseja realmente desmarcar esse documento como \"Importação de XML ignorada\"?"), 0);
}

QString PaginaFilaDocumentos::RetornaCodigoOrgaoSefaz(const QString& uf)
{
    return NotaEntradaConsultas::codigoOrgaoSefaz(uf);
}

QString PaginaFilaDocumentos::RetornaUFOrgaoSefaz(int codigo)
{
    return NotaEntradaConsultas::ufOrgaoSefaz(codigo);
}

// The sequence name is joined into the SQL because an identifier cannot be a bound parameter; pass
// only fixed names, as the callers here do. Each call uses up a number, and a transaction that is
// not committed does not give it back.
QString PaginaFilaDocumentos::ProximoValorSequence(const QString& sequencia)
{
    auto q = NovaQuery();
    q->SQL().Add(QStringLiteral("SELECT ") + sequencia + QStringLiteral(".nextval ID FROM DUAL "));
    try {
        q->Open();
        return q->FieldByName(QStringLiteral("ID"))->AsString();
    } catch (const std::exception& erro) {
        throw core::ModuleError(
            QStringLiteral("Erro ao criar a sequence: ") + QString::fromUtf8(erro.what()));
    }
}

// The manual import: every chosen file is read and stored, or refused with a red line of its own;
// then the queue is listed again with the import's lines kept.
void PaginaFilaDocumentos::btnImportarManualClick(ui::Component* Sender)
{
    // Each file stands alone: one that cannot be read yields no value and is skipped, and the loop
    // goes on with the next. An exception from the storing step does end the whole import.
    for (const QString& arquivo : ui::OpenFileDialog(dlgOpenXML))
        if (const std::optional<ArquivoXML> lido = LeXMLArquivo(arquivo))
            InsereXMLManual(*lido);
    m_form.vLimpaMemo = false;
    m_form.btnLocalizaClick(Sender);
    m_form.vLimpaMemo = true;
}

// Returns the parsed document or an empty value. Both refusals, by size and by structure, meet in
// the one message below, which names the file and the reason.
std::optional<ArquivoXML> PaginaFilaDocumentos::LeXMLArquivo(const QString& arquivo)
{
    // The size is checked before anything is read: a huge file is refused without loading it.
    const qint64 tamanho = sys::fileSize(arquivo);
    QString motivo;
    std::optional<ArquivoXML> lido;
    if (tamanho > tamanhoMaximoArquivoXML())
        motivo = tamanhoExcedido(tamanho);
    else
        lido = leArquivoXML(sys::readFileBytes(arquivo), &motivo);
    if (!lido)
        ui::ShowMessage(
            kErroEstrutura.toString() + QStringLiteral("\n") + arquivo + QStringLiteral(": ") + motivo);
    return lido;
}

// Checks run from the file outwards: its own key, an existing entry note, the taker, then a stored
// XML. The first that fails logs its line and returns before anything is written. What passes
// either completes an announced queue row or creates a new one.
void PaginaFilaDocumentos::InsereXMLManual(const ArquivoXML& arquivo)
{
    const QString& chave = arquivo.chave;
    const QString recusa = QStringLiteral("Não é permitido importar a chave ") + chave;
    // The protocol's key must be the document's own, or another document would be queued under it.
    if (!chaveConfere(arquivo)) {
        AdicionaLog(
            recusa + QStringLiteral(", pois não confere com a chave do documento ") + arquivo.chaveDocumento,
            ui::clRed);
        return;
    }
    db::Query& empresa = m_form.Q_Empresa;
    const QString cnpj = empresa.FieldByName(QStringLiteral("CNPJ"))->AsString();
    // Declared before the first Open, so each early return and each exception below leaves the
    // four queries closed for the next file.
    FechaConsultas fecha { { &qryImportaXMLValidaNota, &qryImportaXMLValidaMatriz,
        &qryImportaXMLValidaRetorno, &qryImportaXMLValidaDownload } };
    qryImportaXMLValidaNota.ParamByName(QStringLiteral("CHAVE_ACESSO"))->SetAsString(chave);
    qryImportaXMLValidaNota.Open();
    qryImportaXMLValidaMatriz.ParamByName(QStringLiteral("CGC"))->SetAsString(cnpj);
    qryImportaXMLValidaMatriz.Open();
    // The same CNPJ may belong to several company rows; the query gives the lowest code. With
    // none, the null goes into the new queue row as it is.
    const QVariant codigoEmpresa = qryImportaXMLValidaMatriz.IsEmpty()
        ? QVariant()
        : qryImportaXMLValidaMatriz.FieldByName(QStringLiteral("CODIGO_EMPRESA"))->Value();
    if (!qryImportaXMLValidaNota.IsEmpty()) {
        AdicionaLog(recusa + QStringLiteral(", pois já possui uma nota de entrada"), ui::clRed);
        return;
    }
    for (db::Query* q : { &qryImportaXMLValidaRetorno, &qryImportaXMLValidaDownload }) {
        q->ParamByName(QStringLiteral("CHAVE"))->SetAsString(chave);
        q->Open();
    }
    // The document must be addressed to the selected company. The empty test matters because a
    // blank CNPJ on both sides would otherwise count as a match.
    if (arquivo.cnpjTomador != cnpj || cnpj.isEmpty()) {
        AdicionaLog(recusa + QStringLiteral(" Tomador diferente da empresa selecionada"), ui::clRed);
        return;
    }
    // An XML row under this key is enough to refuse, whatever its text holds, so the manual import
    // never replaces a stored XML.
    if (!qryImportaXMLValidaDownload.IsEmpty()) {
        AdicionaLog(recusa + QStringLiteral(" já possui download"), ui::clRed);
        return;
    }
    if (!qryImportaXMLValidaRetorno.IsEmpty()) {
        // Announced by the distribution, its XML still missing.
        const QVariant id
            = qryImportaXMLValidaRetorno.FieldByName(QStringLiteral("ID_MDECONSULTARETORNO"))->Value();
        // The existing queue row is kept and completed: the XML is attached to its id, then its
        // flags are set. Both steps must precede commit(), as the flags claim an XML that has to
        // be there.
        db::Transaction transacao(qryImportaXMLValidaRetorno.database());
        insereXML(arquivo, id);
        marcaXMLBaixado(id);
        transacao.commit();
        AdicionaLog(
            QStringLiteral("Importada a chave ") + chave + QStringLiteral(" com retorno DFe com sucesso"),
            ui::clGreen);
        return;
    }
    const double id = ProximoValorSequence(QStringLiteral("norva_fis.sq_mdeconsultaretorno")).toDouble();
    // The queue row, its XML and its flags are stored together or not at all: a row left without
    // its XML would refuse every retry as already downloaded.
    db::Transaction transacao(qryImportaXMLValidaRetorno.database());
    // A total that cannot be read as a plain decimal does not stop the import; it gives no value
    // here and is stored as null.
    const std::optional<text::Decimal> valor = text::Decimal::fromPlainText(arquivo.valorTotal);
    // The row starts with its confirmation, download and export flags at N; marcaXMLBaixado turns
    // them to S once the XML is in. VALOR_TOTAL is bound empty here and filled just below.
    auto q = NovaQuery(
        { "INSERT /*PRG #1753*/ INTO NORVA_FIS.MDE_CONSULTARETORNO",
            "  (ID_MDECONSULTARETORNO, CODIGO_EMPRESA, NSU, CHAVE, HANDLE, DHEMI, TIPO_CONSULTA, SERIE, NNF,",
            "   SITUACAO_NFE, VALOR_TOTAL, CNPJ_EMITENTE, NOME_EMITENTE, CIENCIAOPERACAO_CONFIRMADA, "
            "XML_DOWNLOAD,",
            "   XML_EXPORTADO, ARQUIVO_XML_INVALIDO, CHAVE_IMPORTADAMANUAL, DATA_HORA_CRIACAO, "
            "WEBSERVICE_RETORNO,",
            "   IGNORAR_IMPORTACAO, ORIGEM_XML)",
            "VALUES (:ID_MDECONSULTARETORNO, :CODIGO_EMPRESA, :NSU, :CHAVE, :HANDLE, :DHEMI, :TIPO_CONSULTA, "
            ":SERIE,",
            "   :NNF, :SITUACAO_NFE, :VALOR_TOTAL, :CNPJ_EMITENTE, :NOME_EMITENTE, "
            ":CIENCIAOPERACAO_CONFIRMADA,",
            "   :XML_DOWNLOAD, :XML_EXPORTADO, :ARQUIVO_XML_INVALIDO, :CHAVE_IMPORTADAMANUAL, SYSDATE,",
            "   :WEBSERVICE_RETORNO, :IGNORAR_IMPORTACAO, :ORIGEM_XML)" },
        { { "ID_MDECONSULTARETORNO", id }, { "CODIGO_EMPRESA", codigoEmpresa }, { "NSU", 99999.0 },
            { "CHAVE", chave }, { "HANDLE", QStringLiteral("99999") }, { "DHEMI", arquivo.dataHoraEmissao },
            { "TIPO_CONSULTA", arquivo.tipo.toUpper() }, { "SERIE", arquivo.serie },
            { "NNF", arquivo.numero }, { "SITUACAO_NFE", QStringLiteral("AUTORIZADA") },
            { "VALOR_TOTAL", QVariant() }, { "CNPJ_EMITENTE", arquivo.cnpjEmitente },
            { "NOME_EMITENTE", arquivo.nomeEmitente }, { "CIENCIAOPERACAO_CONFIRMADA", QStringLiteral("N") },
            { "XML_DOWNLOAD", QStringLiteral("N") }, { "XML_EXPORTADO", QStringLiteral("N") },
            { "ARQUIVO_XML_INVALIDO", QStringLiteral("N") }, { "CHAVE_IMPORTADAMANUAL", QStringLiteral("N") },
            { "WEBSERVICE_RETORNO", QStringLiteral("Importaçao Manual") }, { "IGNORAR_IMPORTACAO", 0.0 },
            { "ORIGEM_XML", QStringLiteral("M") } });
    // The total goes as a number: its text has the document's point, which no session's format reads.
    if (valor)
        q->ParamByName(QStringLiteral("VALOR_TOTAL"))->SetAsDecimal(*valor);
    else
        q->ParamByName(QStringLiteral("VALOR_TOTAL"))->SetDataType(db::ParamType::Float);
    // The queue row goes first because the XML row carries its id, and marcaXMLBaixado needs it
    // there to find exactly one row.
    q->ExecSQL();
    insereXML(arquivo, id);
    marcaXMLBaixado(id);
    transacao.commit();
    AdicionaLog(QStringLiteral("Importada a chave ") + chave + QStringLiteral(" com sucesso"), ui::clGreen);
}

// Opens no transaction of its own: the caller holds one and pairs this with marcaXMLBaixado. id is
// the queue row's, either fresh from the sequence or read from an existing row.
void PaginaFilaDocumentos::insereXML(const ArquivoXML& arquivo, const QVariant& id)
{
    const double idXml = ProximoValorSequence(QStringLiteral("norva_fis.sq_xmlnfe")).toDouble();
    auto q
        = NovaQuery({ "INSERT /*PRG #1753*/ INTO NORVA_FIS.MDE_XMLNFE",
                        "  (ID_XMLNFE, CHAVE, ID_MDECONSULTARETORNO, TIPO_CONSULTA, ARQUIVO_XML)",
                        "VALUES (:ID_XMLNFE, :CHAVE, :ID_MDECONSULTARETORNO, :TIPO_CONSULTA, :ARQUIVO_XML)" },
            { { "ID_XMLNFE", idXml }, { "CHAVE", arquivo.chave }, { "ID_MDECONSULTARETORNO", id.toDouble() },
                { "TIPO_CONSULTA", arquivo.tipo.toUpper() } });
    // The XML is bound as a memo, apart from the short values above, because of its length.
    q->ParamByName(QStringLiteral("ARQUIVO_XML"))->SetAsMemo(arquivo.texto);
    q->ExecSQL();
}

// Marks the queue row as having its XML, brought in by hand. It also clears the ignore flag, so a
// document ignored earlier and then imported is no longer listed as ignored.
void PaginaFilaDocumentos::marcaXMLBaixado(const QVariant& id)
{
    auto q
        = NovaQuery({ "UPDATE /*PRG #1753*/ NORVA_FIS.MDE_CONSULTARETORNO",
                        "   SET CIENCIAOPERACAO_CONFIRMADA = 'S', XML_DOWNLOAD = 'S', XML_EXPORTADO = 'S',",
                        "       ARQUIVO_XML_INVALIDO = 'N', ORIGEM_XML = 'M', IGNORAR_IMPORTACAO = 0",
                        " WHERE ID_MDECONSULTARETORNO = :ID_MDECONSULTARETORNO" },
            { { "ID_MDECONSULTARETORNO", id.toDouble() } });
    executaUmaLinha(*q);
}

void PaginaFilaDocumentos::btnForcarDownloadXMLClick(ui::Component*)
{
    db::Query& fila = m_pagina.Q_ImportaXML;
    if (!fila.Active() || fila.IsEmpty())
        return;
    const auto texto
        = [&fila](const char* campo) { return fila.FieldByName(QString::fromLatin1(campo))->AsString(); };
    // The row's values are read out before the download starts, because the listing may be opened
    // again at its end and the current row would then change.
    BaixaXMLCompleto({ texto("CHAVE"), texto("ESPECIE"),
        fila.FieldByName(QStringLiteral("ID_MDECONSULTARETORNO"))->Value(), texto("NSU_COMPLETO") });
}

// The complete XML of a queue row from the distribution service. A blank XML row left by an earlier
// attempt goes first; the queue is listed again afterwards, except when only the summary exists or
// an NF-e query failed, which the caller is told of.
void PaginaFilaDocumentos::apagaXMLVazio()
{
    // Deletes nothing unless the query is open, has a row and reports it as having no text, so a
    // stored XML is not touched. It is called within the caller's transaction, which makes the
    // delete final only with the rest.
    if (qryImportaXMLValidaArquivo.Active() && !qryImportaXMLValidaArquivo.IsEmpty()
        && qryImportaXMLValidaArquivo.FieldByName(QStringLiteral("TEM_ARQUIVO"))->AsString()
            == QLatin1String("N")) {
        auto apaga
            = NovaQuery({ "DELETE /*PRG #1753*/ FROM NORVA_FIS.MDE_XMLNFE WHERE ID_XMLNFE = :ID_XMLNFE" },
                { { "ID_XMLNFE",
                    qryImportaXMLValidaArquivo.FieldByName(QStringLiteral("ID_XMLNFE"))->AsFloat() } });
        apaga->ExecSQL();
    }
}

// Chooses the service call by species and finishes by placing the cursor on the document. A
// species other than NFE or CTE downloads nothing and only lists the queue again.
void PaginaFilaDocumentos::BaixaXMLCompleto(const DocumentoFila& documento)
{
    const ui::GridUpdate atualizacao { m_pagina.view_ImportacaoXml };
    const QString especie = documento.especie.toUpper();
    FimDownload fim = FimDownload::Recarrega;
    if (especie == QLatin1String("NFE")) {
        try {
            fim = baixaNFe(documento);
        } catch (const ui::Abort&) {
            throw;
        } catch (const std::exception&) {
            // An NF-e failure is logged, the cursor is put on the row without a new listing, and
            // the exception goes on to the caller.
            AdicionaLog(kIndisponivel.toString(), ui::clRed);
            localizaChave(documento.chave, false);
            throw;
        }
    } else if (especie == QLatin1String("CTE")) {
        try {
            fim = baixaCTe(documento);
        } catch (const ui::Abort&) {
            throw;
        } catch (const std::exception&) {
            // A CT-e failure ends here, unlike the NF-e one. fim still holds its first value, so
            // the queue is listed again and the caller sees no exception.
            AdicionaLog(kIndisponivel.toString(), ui::clRed);
        }
    }
    localizaChave(documento.chave, fim == FimDownload::Recarrega);
}

// Asks for the document by its key, under the company's state code and CNPJ. Storing is left to
// guardaDistribuido, which both species share.
PaginaFilaDocumentos::FimDownload PaginaFilaDocumentos::baixaNFe(const DocumentoFila& documento)
{
    const std::unique_ptr<fiscal::NfeComponent> nfe
        = CriaComponenteNFe(m_form.Q_Empresa.FieldByName(QStringLiteral("CODIGO_EMPRESA"))->AsInteger());
    const QString estado = RetornaCodigoOrgaoSefaz(nfe->uf());
    AdicionaLog(QStringLiteral("Executando download da NFe."), ui::clBlack);
    const QString retorno = nfe->distribution().byKey(
        estado, m_form.Q_Empresa.FieldByName(QStringLiteral("CNPJ"))->AsString(), documento.chave);
    return guardaDistribuido(documento, retorno, nfe->distribution());
}

// Differs from baixaNFe in asking by the row's NSU rather than by key, so the reply has to be
// matched to the wanted key afterwards; guardaDistribuido does that.
PaginaFilaDocumentos::FimDownload PaginaFilaDocumentos::baixaCTe(const DocumentoFila& documento)
{
    const std::unique_ptr<fiscal::CteComponent> cte
        = CriaComponenteCTe(m_form.Q_Empresa.FieldByName(QStringLiteral("CODIGO_EMPRESA"))->AsInteger(), 0);
    const QString estado = RetornaCodigoOrgaoSefaz(cte->uf());
    AdicionaLog(QStringLiteral("Executando download da CTe."), ui::clBlack);
    const QString retorno = cte->distribution().byNsu(
        estado, m_form.Q_Empresa.FieldByName(QStringLiteral("CNPJ"))->AsString(), documento.nsu_completo);
    return guardaDistribuido(documento, retorno, cte->distribution());
}

// Each docZip's content goes with its own schema: the complete document is stored whichever
// position it holds in the reply, and a summary is never taken for it.
PaginaFilaDocumentos::FimDownload PaginaFilaDocumentos::guardaDistribuido(
    const DocumentoFila& documento, const QString& retorno, fiscal::DistributionClient& distribuicao)
{
    // The species is put in upper case once, since it drives the reading of the reply, the key
    // check and the stored TIPO_CONSULTA.
    const QString especie = documento.especie.toUpper();
    const bool nfe = especie == QLatin1String("NFE");
    const TRetornoManager lido = LeRetornoConsultaDistribuicao(retorno);
    const Escolha escolha = escolheDocumento(documentosDistribuidos(retorno, especie), especie);
    const double id = documento.id_mdeconsultaretorno.toDouble();
    // Both conditions are needed: a complete document under another situation is not stored and
    // falls through to a plain new listing.
    if (lido.situacao == QLatin1String("138") && escolha.tipo == TipoDistribuido::Completo) {
        const QString xml = distribuicao.unpack(escolha.documento.conteudo);
        // Stored only under its own key, and only when that is the key asked for.
        const QString chaveRecebida = chaveDistribuida(xml, especie);
        // An empty chaveRecebida, meaning no valid key was found in the XML, also lands here. The
        // check stands before the transaction, so a refusal leaves the queue row and any earlier
        // XML row as they were.
        if (chaveRecebida != documento.chave) {
            AdicionaLog(
                QStringLiteral("O documento recebido da distribuição para a chave %1 %2; nada foi gravado.")
                    .arg(documento.chave,
                        chaveRecebida.isEmpty() ? QStringLiteral("não tem chave válida")
                                                : QStringLiteral("é da chave ") + chaveRecebida),
                ui::clRed);
            return FimDownload::Localiza;
        }
        // The blank row, the XML and the flags go together: all or nothing.
        db::Transaction transacao(qryImportaXMLValidaArquivo.database());
        // The blank row has to go before the insert, or the key would have two XML rows.
        apagaXMLVazio();
        auto insere = NovaQuery({ "INSERT /*PRG #1753*/ INTO NORVA_FIS.MDE_XMLNFE",
                                    "  (CHAVE, ID_MDECONSULTARETORNO, TIPO_CONSULTA, ARQUIVO_XML)",
                                    "VALUES (:CHAVE, :ID_MDECONSULTARETORNO, :TIPO_CONSULTA, :ARQUIVO_XML)" },
            { { "CHAVE", documento.chave }, { "ID_MDECONSULTARETORNO", id }, { "TIPO_CONSULTA", especie } });
        insere->ParamByName(QStringLiteral("ARQUIVO_XML"))->SetAsMemo(xml);
        insere->ExecSQL();
        auto marca = NovaQuery({ "UPDATE /*PRG #1753*/ NORVA_FIS.MDE_CONSULTARETORNO",
            "   SET CIENCIAOPERACAO_CONFIRMADA = 'S', XML_DOWNLOAD = 'S', XML_EXPORTADO = 'S'",
            " WHERE ID_MDECONSULTARETORNO = :ID_MDECONSULTARETORNO" });
        if (nfe)
            marca->SQL().Insert(2,
                QStringLiteral("       , WEBSERVICE_RETORNO = 'Download NFe gerado a partir da importação'"));
        marca->ParamByName(QStringLiteral("ID_MDECONSULTARETORNO"))->SetAsFloat(id);
        executaUmaLinha(*marca);
        transacao.commit();
        AdicionaLog(QStringLiteral("Download da ") + (nfe ? QStringLiteral("NFe") : QStringLiteral("CTe"))
                + especie + QStringLiteral(" concluído."),
            ui::clGreen);
        return FimDownload::Recarrega;
    }
    // Neither a storable document nor a summary: nothing is written and the queue is simply listed
    // again.
    if (escolha.tipo != TipoDistribuido::Resumo)
        return FimDownload::Recarrega;
    AdicionaLog(kResumo.toString(), ui::clBlue);
    // With only a summary available the row goes back to waiting for its XML. The deletes and the
    // flags share one transaction, so the flags cannot say N while a removed row is still there,
    // or the reverse.
    db::Transaction transacao(qryImportaXMLValidaArquivo.database());
    apagaXMLVazio();
    {
        FechaConsultas fecha { { &Q_VerificaXML } };
        // Looks the key up afresh after apagaXMLVazio, and deletes the row found whether or not it
        // has text.
        Q_VerificaXML.ParamByName(QStringLiteral("CHAVE"))->SetAsString(documento.chave);
        Q_VerificaXML.Open();
        if (!Q_VerificaXML.IsEmpty()) {
            auto apaga
                = NovaQuery({ "DELETE /*PRG #1753*/ FROM NORVA_FIS.MDE_XMLNFE WHERE ID_XMLNFE = :ID_XMLNFE" },
                    { { "ID_XMLNFE", Q_VerificaXML.FieldByName(QStringLiteral("ID_XMLNFE"))->AsFloat() } });
            apaga->ExecSQL();
        }
    }
    // Undoes what a completed download sets: the three flags return to N, and the reason is noted
    // in WEBSERVICE_RETORNO.
    auto volta
        = NovaQuery({ "UPDATE /*PRG #1753*/ NORVA_FIS.MDE_CONSULTARETORNO",
                        "   SET CIENCIAOPERACAO_CONFIRMADA = 'N', XML_DOWNLOAD = 'N', XML_EXPORTADO = 'N',",
                        "       WEBSERVICE_RETORNO = 'XML Resumo'",
                        " WHERE ID_MDECONSULTARETORNO = :ID_MDECONSULTARETORNO" },
            { { "ID_MDECONSULTARETORNO", id } });
    executaUmaLinha(*volta);
    transacao.commit();
    // Set only after the commit. Together with Localiza it marks the summary case, in which the
    // queue is not listed again.
    vAborta = true;
    return FimDownload::Localiza;
}

// Listing again loses the cursor's place, so the document is found by its key afterwards. With
// recarrega false only the cursor moves and the rows stay as they were read.
void PaginaFilaDocumentos::localizaChave(const QString& chave, bool recarrega)
{
    if (recarrega)
        m_form.btnLocalizaClick(nullptr);
    db::Query& fila = m_pagina.Q_ImportaXML;
    // Locate is tried only on an open listing. The document may be absent from a new listing, and
    // that is not treated as an error.
    if (fila.Active())
        fila.Locate(QStringLiteral("CHAVE"), chave);
}
