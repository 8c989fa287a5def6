// The detail form of an incoming invoice: its construction from its pages and groups, the
// invoice read through the list form, and its closing.

#include "purchase/invoices/detail/U_Nota_Entrada_Detalhe_Novo.h"

#include <initializer_list>
#include <memory>
#include <utility>

#include <QDateTime>

#include "frame/U_NORVA.h"
#include "platform/core/Abort.h"
#include "platform/db/Field.h"
#include "platform/ui/Dialogs.h"
#include "purchase/invoices/detail/U_Nota_Entrada_Detalhe_Novo_Parte.h"
#include "purchase/invoices/list/U_Nota_Entrada_Novo.h"
#include "purchase/invoices/rules/NotaEntradaCategoria.h"
#include "purchase/invoices/rules/NotaEntradaConsultas.h"
#include "purchase/invoices/rules/NotaEntradaEditavel.h"

bool NotaGeradaPorImportacao = false;
TF_Nota_Entrada_Detalhe_Novo* F_Nota_Entrada_Detalhe_Novo = nullptr;

using namespace detalhenota;

TF_Nota_Entrada_Detalhe_Novo::TF_Nota_Entrada_Detalhe_Novo(TF_Nota_Entrada_Novo* lista)
    : TF_DetailGrid2(lista, QStringLiteral("TF_Nota_Entrada_Detalhe_Novo"))
    , Lista(*lista)
{
    SetName(QStringLiteral("F_Nota_Entrada_Detalhe_Novo"));
    SetCaption(QStringLiteral("Detalhes Nota Entrada"));
    SetWindowState(ui::wsMaximized);

    montaTela();
    montaDatasets();

    OnCreate = ui::bind(this, &TF_Nota_Entrada_Detalhe_Novo::FormCreate);
    OnShow = ui::bind(this, &TF_Nota_Entrada_Detalhe_Novo::FormShow);
    OnClose = ui::bind(this, &TF_Nota_Entrada_Detalhe_Novo::FormClose);
    PageControl1.OnChange = ui::bind(this, &TF_Nota_Entrada_Detalhe_Novo::PageControl1Change);
    DBEdit28.OnExit = ui::bind(this, &TF_Nota_Entrada_Detalhe_Novo::DBEdit28Exit);
    b_conferir_nota.OnClick = ui::bind(this, &TF_Nota_Entrada_Detalhe_Novo::b_conferir_notaClick);
    Conferencia.b_baixar.OnClick = ui::bind(this, &TF_Nota_Entrada_Detalhe_Novo::b_baixarClick);
    // The menu items click the buttons instead of calling the handlers, so menu and toolbar share
    // one path and a change to a button's handler reaches both.
    FecharNota1.OnClick = [this](ui::Component*) { b_conferir_nota.Click(); };
    BaixarDivergncias1.OnClick = [this](ui::Component*) { Conferencia.b_baixar.Click(); };
    ReabrirDivergncias1.OnClick = [this](ui::Component*) { Conferencia.b_reabrir.Click(); };
    Protocolo1.OnClick = [this](ui::Component*) { btnProtocolo.Click(); };
    ligaCabecalhoNota();
    Regras.liga();

    // Comes last: the create event needs its binding, and FormCreate works on controls that
    // montaTela has already prepared.
    DoCreate();
}

// The base form's destroy event runs after this class's members are gone, so the form's own
// destruction runs here.
TF_Nota_Entrada_Detalhe_Novo::~TF_Nota_Entrada_Detalhe_Novo()
{
    FormDestroy(this);
    // The global pointer may already name another instance, so it is cleared only while it still
    // names this one.
    if (F_Nota_Entrada_Detalhe_Novo == this)
        F_Nota_Entrada_Detalhe_Novo = nullptr;
}

void TF_Nota_Entrada_Detalhe_Novo::montaTela()
{
    b_conferir_nota.SetCaption(kFecharNota);
    b_conferir_nota.SetHint(QStringLiteral("Fecha/Reabre a Nota"));
    b_conferir_nota.SetShowHint(true);
    btnProtocolo.SetCaption(QStringLiteral("Protocolo"));
    FecharNota1.SetCaption(QStringLiteral("Fechar Nota"));
    BaixarDivergncias1.SetCaption(QStringLiteral("Baixar Divergências"));
    ReabrirDivergncias1.SetCaption(QStringLiteral("Reabrir Divergências"));
    Protocolo1.SetCaption(QStringLiteral("Protocolo"));

    // The top-aligned panels take fixed heights, 230 pixels here and 95 for the upper pages;
    // PageControl1, aligned to the client area, takes what is left.
    Panel1.SetAlign(ui::alTop);
    Panel1.SetHeight(230);
    Identificacao.monta();
    Documentos.monta();
    pnlPageControl2.SetAlign(ui::alTop);
    pnlPageControl2.SetHeight(95);
    PageControl2.SetAlign(ui::alClient);
    Totais.monta();
    PageControl1.SetAlign(ui::alClient);

    Transporte.monta();
    Transportadora.monta();
    Contabil.monta();
    Energia.monta();

    Impostos.monta();
    Frete.monta();
    Financeiro.monta();
    Equipamento.monta();
    Invoices.monta();
    Relacionados.monta();
    Anexos.monta();
    Conferencia.monta();

    Itens.monta();
    Boletim.monta();
    Recepcao.monta();
    Sefaz.monta();

    FirstTabField = &DBEdit1;
    montaLayout();
}

// Positions of the controls: the header in rows of label and fields, the document links stacked
// on the right, the totals in two rows under the pages.
void TF_Nota_Entrada_Detalhe_Novo::montaLayout()
{
    for (ui::SpeedButton* b : { &b_conferir_nota, &btnProtocolo }) {
        b->SetWidth(b == &b_conferir_nota ? 110 : 86);
        b->Font().SetStyle(ui::fsBold);
        b->Font().SetColor(ui::clNavy);
    }

    Identificacao.posiciona();

    Documentos.posiciona();

    // Upper page control.
    Transporte.posiciona();
    Transportadora.posiciona();
    Recepcao.posiciona();
    Contabil.posiciona();
    Energia.posiciona();

    Totais.posiciona();

    // Page contents.
    Itens.posiciona();
    Impostos.posiciona();
    Frete.posiciona();
    Financeiro.posiciona();
    // These four button strips share one alignment and height, set before their pages place their
    // controls.
    for (ui::Panel* p : { &Equipamento.Panel22, &Invoices.Panel26, &Relacionados.Panel35, &Anexos.Panel3 }) {
        p->SetAlign(ui::alTop);
        p->SetHeight(30);
    }
    Equipamento.posiciona();
    Invoices.posiciona();
    Relacionados.posiciona();
    Anexos.posiciona();
    Conferencia.posiciona();
}

void TF_Nota_Entrada_Detalhe_Novo::montaDatasets()
{
    // The outer join (+) keeps the company's row when it has no finance parameters; NVL then reads
    // the missing compensation flag as 0. An empty XML version reads as '3.10'.
    Q_Parametros.SQL().Assign({ QStringLiteral("SELECT /*PRG #1753*/ P.SERIE_MATERIA_PRIMA, "
                                               "P.ESPECIE_MATERIA_PRIMA, P.CONTROLA_NUMERACAO_NOTA,"),
        QStringLiteral(
            "       P.ESPECIE_DEVOLUCAO_SAIDA, P.SERIE_DEVOLUCAO_SAIDA, P.FECHAMENTO_FRETE_FATURAMENTO,"),
        QStringLiteral("       P.GERA_DESC_TIT_ACORDO_COMERCIAL, P.ESPECIE_NFE_ENT_PRODUTOR_RURAL,"),
        QStringLiteral("       P.SERIE_NFE_ENT_PRODUTOR_RURAL, P.LIMITE_QUEBRA_PESO,"),
        QStringLiteral("       NVL(P.VERSAO_XML_NFE, '3.10') VERSAO_XML_NFE,"),
        QStringLiteral("       NVL(F.UTILIZA_COMPENSACAO_FINANCEIRA, 0) UTILIZA_COMPENSACAO_FINANCEIRA"),
        QStringLiteral("  FROM NORVA_VEN.PARAMETROS P, NORVA_FIN.PARAMETROS F"),
        QStringLiteral(" WHERE F.CODIGO_EMPRESA(+) = P.CODIGO_EMPRESA"),
        QStringLiteral("   AND P.CODIGO_EMPRESA = :CODIGO_EMPRESA") });
    Q_VerificaNotasReferenciadas.SQL().Assign(
        { QStringLiteral(
              "SELECT /*PRG #1753*/ "
              "norva_mat.pkg_nota_entrada.verificanotareferenciada(:SEQUENCIAL_NOTA_ENTRADA) REFERENCIADA"),
            QStringLiteral("  FROM DUAL") });
    // The model's default species and series, the series rendered with the model's format.
    Q_EspecieSerie.SQL().Assign(
        { QStringLiteral("SELECT /*PRG #1753*/ M.ESPECIE_PADRAO, M.SERIE_PADRAO, M.FORMATO_SERIE,"),
            QStringLiteral("       LTRIM(TO_CHAR(M.SERIE_PADRAO, M.FORMATO_SERIE)) SERIE_FORMATADA"),
            QStringLiteral("  FROM NORVA_FIS.MODELO_DOCUMENTO_EFD M"),
            QStringLiteral(" WHERE M.CODIGO = :CODIGO_MODELO_DOCUMENTO") });
    Q_NumeroNFe.SQL().Assign(
        { QStringLiteral(
              "SELECT /*PRG #1753*/ NORVA_MAT.GERAR_NUMERO_NFE(:CODIGO_EMPRESA, :TIPO_NOTA) NUMERO_NOTA"),
            QStringLiteral("  FROM DUAL") });
}

// Returns null both when the invoice dataset is closed and when it has no such column, so a caller
// must test the pointer before using it.
db::Field* TF_Nota_Entrada_Detalhe_Novo::campo(const QString& nome) const
{
    return Lista.Q_Nota_Entrada.Active() ? Lista.Q_Nota_Entrada.FindField(nome) : nullptr;
}

// Column names go through Latin-1, so they must be plain ASCII. A missing field gives an invalid
// QVariant, which textoNota turns into an empty string and numeroNota into 0.
QVariant TF_Nota_Entrada_Detalhe_Novo::valorNota(const char* nome) const
{
    const db::Field* f = campo(QString::fromLatin1(nome));
    return f ? f->Value() : QVariant();
}

QString TF_Nota_Entrada_Detalhe_Novo::textoNota(const char* nome) const
{
    return valorNota(nome).toString();
}

// A 0 does not tell a stored zero from a null, a missing column or text that is not a number; use
// valorNota where that difference matters.
double TF_Nota_Entrada_Detalhe_Novo::numeroNota(const char* nome) const
{
    return valorNota(nome).toDouble();
}

QString TF_Nota_Entrada_Detalhe_Novo::situacao() const
{
    const db::Field* f = campo(QStringLiteral("SITUACAO"));
    return f ? f->AsString() : QString();
}

// 0 stands for no invoice or no key column. The key travels as a double, which holds whole numbers
// exactly up to 2^53.
double TF_Nota_Entrada_Detalhe_Novo::chaveNota() const
{
    const db::Field* f = campo(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"));
    return f ? f->AsFloat() : 0;
}

bool TF_Nota_Entrada_Detalhe_Novo::emInsercao() const
{
    // MainTable is tested first because it may be null; the form then counts as neither inserting
    // nor editing.
    return MainTable && MainTable->State() == db::DataSetState::Insert;
}

bool TF_Nota_Entrada_Detalhe_Novo::emEdicao() const
{
    return MainTable && MainTable->State() == db::DataSetState::Edit;
}

// Closes before binding, so that the rows of the previous key are dropped and the query runs
// again. Calling it with an unchanged key therefore serves as a refresh.
void TF_Nota_Entrada_Detalhe_Novo::reabreComChave(db::Query& query, const QString& parametro)
{
    query.Close();
    query.ParamByName(parametro)->SetAsFloat(chaveNota());
    query.Open();
}

// The call passed in must end with its own semicolon and name the parameter :sequencial_nota,
// because that is the one bound below. For geraItens the block reads BEGIN, the gera_item_entrada
// call, COMMIT, END.
void TF_Nota_Entrada_Detalhe_Novo::executaBloco(const QString& chamada)
{
    auto bloco = NovaQuery();
    bloco->SQL().Add(QStringLiteral("BEGIN"));
    bloco->SQL().Add(chamada);
    // In Oracle a COMMIT ends the session's whole transaction, so earlier uncommitted work of the
    // same session is made permanent with it and cannot be rolled back afterwards.
    bloco->SQL().Add(QStringLiteral("  COMMIT; "));
    bloco->SQL().Add(QStringLiteral("END;"));
    bloco->ParamByName(QStringLiteral("sequencial_nota"))->SetAsFloat(chaveNota());
    bloco->ExecSQL();
}

void TF_Nota_Entrada_Detalhe_Novo::gravaCabecalho()
{
    if (!MainTable)
        return;
    // An invoice merely being viewed enters edit state so that Grava has a record to save; one
    // already in Insert or Edit keeps its state.
    if (MainTable->State() == db::DataSetState::Browse)
        MainTable->Edit();
    Grava();
    // Returns to edit state so the person can go on typing. If Grava throws, this line is not
    // reached and the state is whatever the failed save left.
    MainTable->Edit();
}

void TF_Nota_Entrada_Detalhe_Novo::geraItens()
{
    executaBloco(QStringLiteral(" norva_mat.pkg_item_entrada.gera_item_entrada(:sequencial_nota);"));
}

bool TF_Nota_Entrada_Detalhe_Novo::validar_emissao_compra()
{
    return NotaEntradaConsultas::validarEmissaoCompra(
        Lista.Q_Nota_Entrada.FieldValues(QStringLiteral("SEQUENCIAL_CATEGORIA_ENTRADA")));
}

QString TF_Nota_Entrada_Detalhe_Novo::retornaSituacaoNfe(double sequencialNotaEntrada)
{
    return NotaEntradaConsultas::situacaoNfe(sequencialNotaEntrada);
}

void TF_Nota_Entrada_Detalhe_Novo::FormCreate(ui::Component* Sender)
{
    TF_DetailGrid2::FormCreate(Sender);
    Identificacao.LblResultadoSefaz.SetCaption(QString());
    exibicao.tamanho_form = 0;
    exibicao.codigo_fornecedor_pesquisa_lupa = 0;
}

void TF_Nota_Entrada_Detalhe_Novo::FormDestroy(ui::Component*)
{
    // Stops the timer before the members go, so that no tick works on a form being torn down.
    // FormClose stops it too, but the form can be destroyed without being closed.
    Identificacao.TimerSefaz.SetEnabled(false);
}

void TF_Nota_Entrada_Detalhe_Novo::EnviaReclassificacao(bool exclusao)
{
    Sincronizacao.EnviaReclassificacao(exclusao);
}

// Order matters: the two questions can keep the form open, then changes to a locked invoice are
// dropped, then the base form closes, and only after its consent are the queries closed and the
// list refreshed. Setting Action to caNone is what keeps the form open.
void TF_Nota_Entrada_Detalhe_Novo::FormClose(ui::Component* Sender, ui::TCloseAction& Action)
{
    db::Query& nota = Lista.Q_Nota_Entrada;

    // The questions before the base form's save question.
    if (Invoices.TabInvoice.TabVisible()) {
        // Asked only while the export invoice page is visible. With VALOR_TOTAL at 1000 and
        // invoices adding up to 980 the question appears, and any answer but Yes stops the
        // closing; a missing total counts as 0. The comparison is exact, so the smallest
        // difference asks.
        const db::Field* total = campo(QStringLiteral("VALOR_TOTAL"));
        if ((total ? total->AsFloat() : 0) != exibicao.valor_total_invoice
            && ui::MessageDlg(kPerguntaInvoices.toString(), ui::mtConfirmation, ui::mbYesNo) != ui::mrYes) {
            Action = ui::caNone;
            return;
        }
    }
    // An invoice in situation "D" asks for confirmation before it is left, unless the list has
    // v_AprovacaoTituloPagar set. The tests run left to right, so the dialog opens only when both
    // conditions hold.
    if (!Lista.v_AprovacaoTituloPagar && situacao() == QLatin1String("D")
        && ui::MessageDlg(kPerguntaDivergencias.toString(), ui::mtConfirmation, ui::mbYesNo) != ui::mrYes) {
        Action = ui::caNone;
        // Staying on the form means going on with the invoice, so one in Browse is put into edit;
        // one already in Insert or Edit is left alone.
        if (nota.State() == db::DataSetState::Browse)
            nota.Edit();
        return;
    }

    // A locked invoice takes no save on leaving: what was typed into it is dropped with the reason.
    if (MainTable && detailgrid::DadosAlterados(*MainTable) && !emInsercao()) {
        const QString motivo = notaeditavel::motivoBloqueio(chaveNota());
        if (!motivo.isEmpty()) {
            ui::MessageDlg(motivo, ui::mtWarning, ui::mbOK);
            // Cancelling has to come before the base form's closing, which would otherwise find
            // the changes still pending and ask about saving them.
            Cancela();
        }
    }

    // The base form can refuse as well, for instance at its save question; in that case the
    // queries stay open and the timer is left as it is.
    TF_DetailGrid2::FormClose(Sender, Action);
    if (Action == ui::caNone)
        return;

    // The list shows the invoice as it was saved, on the row that was opened.
    FechaQueries(this);
    AtualizaDataSetNota();
    Identificacao.TimerSefaz.SetEnabled(false);
}

void TF_Nota_Entrada_Detalhe_Novo::botoesSituacao()
{
    const QString sit = situacao();
    // Reads the current state of b_reabrir, so that button must be settled before this method
    // runs. In "V" with b_reabrir enabled, b_baixar stays disabled; the two are not offered
    // together.
    Conferencia.b_baixar.SetEnabled(sit == QLatin1String("V") && !Conferencia.b_reabrir.Enabled());
    BaixarDivergncias1.SetEnabled(sit == QLatin1String("V"));
    ReabrirDivergncias1.SetEnabled(false);
    btnProtocolo.SetEnabled(sit == QLatin1String("F"));
    Protocolo1.SetEnabled(sit == QLatin1String("F"));
}

bool TF_Nota_Entrada_Detalhe_Novo::notaBloqueada()
{
    // The insert test comes first and short-circuits, so the lock rule is not consulted for an
    // invoice that has no stored row yet.
    return !emInsercao() && !notaeditavel::motivoBloqueio(chaveNota()).isEmpty();
}

void TF_Nota_Entrada_Detalhe_Novo::verificaNotaEditavel()
{
    if (emInsercao())
        return;
    const QString motivo = notaeditavel::motivoBloqueio(chaveNota());
    if (motivo.isEmpty())
        return;
    ui::MessageDlg(motivo, ui::mtWarning, ui::mbOK);
    // Abort unwinds the caller, so this check belongs before the first write of an operation;
    // whatever was done earlier is not undone here.
    throw ui::Abort();
}

bool TF_Nota_Entrada_Detalhe_Novo::dataCustoValida() const
{
    const QVariant inicio = BuscaConfiguracao(QStringLiteral("Data_Sistema_Custo_NE"));
    const db::Field* entrada = campo(QStringLiteral("DATA_ENTRADA"));
    // Without a configured start date or an entry date there is nothing to compare, and the answer
    // is false.
    if (inicio.isNull() || vazio(entrada))
        return false;
    // Only the calendar days count, and the first day is included: a start of 10 March 14:00 and
    // an entry on 10 March 00:00 give true, an entry on 9 March gives false.
    return inicio.toDateTime().date() <= entrada->Value().toDateTime().date();
}

// The purchase-flow flags of the category; with the order flag unset, orders are obligatory.
void TF_Nota_Entrada_Detalhe_Novo::leCategoria()
{
    const FluxoCategoriaNota f = LeitorCategoriaNota::leFluxo(valorNota("SEQUENCIAL_CATEGORIA_ENTRADA"));
    // Only a null becomes 1; a stored 0 stays 0 and leaves orders optional.
    regrasCategoria.obriga_ordem_compra
        = f.obrigatorioOrdemCompra.isNull() ? 1 : f.obrigatorioOrdemCompra.toInt();
    regrasCategoria.contrato_despesa = f.contratoDespesa;
    regrasCategoria.solicita_boletim_ocorrencia = f.solicitarBoletimOcorrencia;
    regrasCategoria.exige_ordem_abastecimento = f.exigeOrdemAbastecimento;
    regrasCategoria.utiliza_registroc100 = f.efdRegistroC100;
    regrasCategoria.vObrigatorioTituloPagar = f.obrigatorioTituloPagar;
    regrasCategoria.vRealizaApontamentoRetornoNotaRemessa = f.realizarApontamentoRetRem;
    // For these three checks only the value 1 means yes; any other value leaves the check off.
    regrasCategoria.valida_comissao = f.validaComissao == 1;
    regrasCategoria.valida_comissao_compra = f.validaComissaoCompra == 1;
    regrasCategoria.valida_fechamento_frete_compra = f.validaFechamentoFreteCompra == 1;
}

void TF_Nota_Entrada_Detalhe_Novo::exibePageControlInferior()
{
    // Looks at the tabs as they are now, so it has to be called after a change to the visibility
    // of any of the three pages.
    pnlPageControl2.SetVisible(Transporte.tbsTransporte.TabVisible() || Contabil.tbsContabil.TabVisible()
        || Energia.tbsEnergia.TabVisible());
}

void TF_Nota_Entrada_Detalhe_Novo::HabilitaTelaNota(bool habilita)
{
    Identificacao.pnTopoEsquerdo.SetEnabled(habilita);
    // These buttons follow habilita alone, not the situation. Passing true for an invoice in "V"
    // enables btnProtocolo, which botoesSituacao allows only in "F", so the situation's rules must
    // be applied again afterwards.
    B_Grava.SetEnabled(habilita);
    b_conferir_nota.SetEnabled(habilita);
    btnProtocolo.SetEnabled(habilita);
    // Walks the form's components by type, so a page or group box added to the form later is
    // covered without being listed here. Components of other types are passed over.
    for (ui::Component* c : components()) {
        if (auto* pagina = dynamic_cast<ui::TabSheet*>(c)) {
            // The items and conference pages are skipped and keep the state they had, so an
            // invoice under analysis can still be consulted there.
            if (pagina != &Conferencia.TabSheetConferencia && pagina != &Conferencia.tbsDivergenciaCompra
                && pagina != &TabSheetItens)
                pagina->SetEnabled(habilita);
        } else if (auto* grupo = dynamic_cast<ui::GroupBox*>(c)) {
            // The exception above covers pages only: a group box is switched wherever it sits,
            // including on a skipped page.
            grupo->SetEnabled(habilita);
        }
    }
    // Enabled whatever habilita says, so the analysis button remains available on a locked screen.
    Conferencia.b_EnviarAnalise.SetEnabled(true);
}

QString TF_Nota_Entrada_Detalhe_Novo::BuscaRessarcimentoAutomatico()
{
    const db::Field* empresa = campo(QStringLiteral("CODIGO_EMPRESA"));
    // Without a company column the query is asked for company 0.
    return NotaEntradaConsultas::ressarcimentoAutomatico(empresa ? empresa->AsFloat() : 0);
}

void TF_Nota_Entrada_Detalhe_Novo::verifica_conta_contabil(const QVariant& codigoEmpenho)
{
    Contabil.verifica_conta_contabil(codigoEmpenho);
}

void TF_Nota_Entrada_Detalhe_Novo::HabilitaFornecedorOuCliente(int devolucao)
{
    Identificacao.HabilitaFornecedorOuCliente(devolucao);
}
