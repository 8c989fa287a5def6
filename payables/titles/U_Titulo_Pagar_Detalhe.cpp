/*
 * Builds and runs the detail form of a payable title: the constructor lays out the controls and
 * binds them to the list form's data source, and the handlers open, check, save, close and reload
 * the title. The form works on the list's own query, reached through titulo(), so an edit made
 * here acts on the row the list holds. Each show resets the per-title state, reopens the dependent
 * queries and applies the locks; an accepted close undoes the locks. Saving runs from the button's
 * checks to Grava, which tests the due term and then unlinks pending invoices in the same
 * transaction as the base save.
 */
#include "payables/titles/U_Titulo_Pagar_Detalhe.h"

#include <exception>
#include <utility>

#include "frame/U_NORVA.h"
#include "framework/DetailGridComum.h"
#include "framework/EntryGridComum.h"
#include "payables/modality/U_Titulo_Pagar_Detalhe_Modalidade.h"
#include "payables/titles/CondicoesTituloPagar.h"
#include "payables/titles/NotaEntradaTitulo.h"
#include "payables/titles/RegrasCampoTitulo.h"
#include "payables/titles/U_GerarParcelasContasPagar.h"
#include "payables/titles/U_Titulo_Pagar.h"
#include "payables/titles/U_Titulo_Pagar_Detalhe_Anexos.h"
#include "payables/titles/U_Titulo_Pagar_Detalhe_Custo.h"
#include "payables/titles/U_Titulo_Pagar_Detalhe_Ocorrencia.h"
#include "platform/core/Abort.h"
#include "platform/db/Field.h"
#include "platform/db/UpdateSQL.h"
#include "platform/ui/Dialogs.h"

TF_Titulo_Pagar_Detalhe* F_Titulo_Pagar_Detalhe = nullptr;

namespace {

// A caption, then its control to the right of it.
void rotulo(ui::Label& label, const QString& caption, int x, int y, int largura = 90)
{
    label.SetCaption(caption);
    // The caption sits 3 pixels below the given y and is 17 high, so it centres on a 21 high edit
    // given the same y: for y = 8 the label covers 11 to 28 and the edit 8 to 29.
    label.SetBounds(x, y + 3, largura, 17);
}

// Works for any control offering SetDataSource and SetDataField. Column names are read as Latin-1,
// which suits their plain ASCII, while accented captions elsewhere go through fromUtf8.
template<class Edit> void liga(Edit& edit, db::DataSource& fonte, const char* campo)
{
    edit.SetDataSource(&fonte);
    edit.SetDataField(QString::fromLatin1(campo));
}

void botaoBusca(ui::SpeedButton& botao, int x, int y)
{
    botao.SetCaption(QStringLiteral("..."));
    botao.SetBounds(x, y, 23, 22);
}

} // namespace

// Keeps a reference to the list form, which must therefore outlive this one. Layout comes first,
// then the handlers, and DoCreate runs last, when the controls, their bindings and FirstTabField
// are in place.
TF_Titulo_Pagar_Detalhe::TF_Titulo_Pagar_Detalhe(ui::Component* AOwner, TF_Titulo_Pagar& lista)
    : TF_DetailGrid2(AOwner, QStringLiteral("TF_Titulo_Pagar_Detalhe"))
    , m_lista(lista)
{
    SetName(QStringLiteral("F_Titulo_Pagar_Detalhe"));
    SetCaption(QStringLiteral("Título Pagar Detalhe"));
    SetBounds(0, 0, 860, 640);
    b_parcela.SetCaption(QStringLiteral("G&erar Parcelas"));
    b_parcela.SetHint(QStringLiteral("Gera as parcelas do Título"));
    b_parcela.SetShowHint(true);
    b_parcela.SetWidth(100);
    montaCabecalho();
    montaDocumento();
    montaFavorecido();

    PageControl1.SetAlign(ui::alClient);
    const std::pair<ui::TabSheet*, const char*> abas[]
        = { { &TabSheet1, "Documento" }, { &TabSheet2, "Distribuição Financeira" },
              { &tbFavorecido, "Favorecido" }, { &TabSheet4, "Modalidade Pagamento" },
              { &TabSheet3, "Histórico Pagamento" }, { &TabSheet5, "Ocorrências" }, { &tabAnexos, "Anexos" },
              { &TabSheet6, "Nota Entrada" }, { &TabSheet7, "Histórico Cancelamento PagFor" },
              { &tbs_Conversao, "Conversão" }, { &tabTitulosAdiantamento, "Títulos de Adiantamento" },
              { &tbHistoricoCancelamentoBaixa, "Hist. Cancelamento Baixa" },
              { &tbsHistoricoAprovacao, "Histórico Aprovação" } };
    for (const auto& [aba, caption] : abas)
        aba->SetCaption(QString::fromUtf8(caption));
    Panel12.SetAlign(ui::alTop);
    Panel12.SetHeight(32);
    rotulo(Label44, QStringLiteral("Tabela"), 8, 6, 40);
    Edit2.SetBounds(52, 6, 80, 21);

    // Finds the conversion that has this title as its destination. Both the conversion tab and the
    // minimum term check use this query, and each sets the parameter again before opening it.
    Q_Conversao.SQL().Assign({ QStringLiteral("SELECT /*PRG #4044*/ I.SEQUENCIAL_CONVERSAO"),
        QStringLiteral("  FROM NORVA_FIN.ITEM_CONVERSAO_PAGAR I"),
        QStringLiteral(" WHERE I.SEQUENCIAL_TITULO_DESTINO = :SEQUENCIAL_TITULO_PAGAR") });
    // The database computes the updated value as of today; TRUNC drops the time of day from
    // SYSDATE.
    Q_ValorAtualizado.SQL().Assign(
        { QStringLiteral(
              "SELECT /*PRG #4044*/ NORVA_FIN.PKG_TITULO_PAGAR.VALOR_ATUALIZADO(T.SEQUENCIAL_TITULO_"
              "PAGAR, TRUNC(SYSDATE)) VALOR_ATUALIZADO"),
            QStringLiteral("  FROM NORVA_FIN.TITULO_PAGAR T"),
            QStringLiteral(" WHERE T.SEQUENCIAL_TITULO_PAGAR = :SEQUENCIAL_TITULO_PAGAR") });

    // The origins, with the academic one where the system keeps courses.
    QStringList origens = { QStringLiteral("Notas de Entradas"), QStringLiteral("Contratos"),
        QStringLiteral("Adiantamento"), QStringLiteral("Outras Despesas"), QStringLiteral("Previsões") };
    // Runs parallel to origens: the letter at an index is what the ORIGEM column holds for the
    // caption at that index. An entry added to one list must be added at the same place in the
    // other.
    QStringList valores = { QStringLiteral("M"), QStringLiteral("T"), QStringLiteral("A"),
        QStringLiteral("D"), QStringLiteral("P") };
    // The academic entry goes in before the last two, in both lists. With it the group has 8
    // entries, which fill the 8 columns set in montaCabecalho; without it there are 7.
    if (BuscaConfiguracao(QStringLiteral("utiliza_academico")).toInt() == 1) {
        origens << QStringLiteral("Acadêmico");
        valores << QStringLiteral("C");
    }
    origens << QStringLiteral("Conversão") << QStringLiteral("Folha Pagamento");
    valores << QStringLiteral("O") << QStringLiteral("L");
    RG_Origem.SetItems(origens);
    RG_Origem.SetValues(valores);
    // Index 2 is the advance, letter A. The optional entry is appended after the first five, so
    // this index holds under either configuration.
    RG_Origem.SetItemEnabled(2, false);
    montaDistribuicao();
    montaModalidades();
    montaOcorrencias();
    montaAnexos();
    montaOrigem();
    montaCotacao();
    montaConversao();
    montaNotas();
    montaHistorico();
    montaAbas();
    ligaHandlers();
    FirstTabField = &DBEdit1;
    DoCreate();
}

TF_Titulo_Pagar_Detalhe::~TF_Titulo_Pagar_Detalhe() = default;

void TF_Titulo_Pagar_Detalhe::montaCabecalho()
{
    db::DataSource& fonte = m_lista.DS_TituloPagar;
    Panel1.SetAlign(ui::alTop);
    Panel1.SetHeight(150);
    rotulo(Label13, QStringLiteral("Chave"), 8, 6, 50);
    DBText13.SetBounds(60, 9, 90, 17);
    liga(DBText13, fonte, "SEQUENCIAL_TITULO_PAGAR");

    // Lays out one code row: caption, edit, search button and name, at fixed steps from x. For x =
    // 8 the edit starts at 80, the button at 152 and the name at 178. The button and the name are
    // optional: a null pointer skips them, and colunaNome is then not read, which is why the
    // contract row can pass null for both.
    const auto codigo = [&](ui::Label& l, const QString& caption, ui::DBEdit& e, ui::SpeedButton* b,
                            ui::DBText* nome, const char* coluna, const char* colunaNome, int x, int y) {
        rotulo(l, caption, x, y, 70);
        e.SetBounds(x + 72, y, 70, 21);
        liga(e, fonte, coluna);
        if (b)
            botaoBusca(*b, x + 144, y);
        if (nome) {
            nome->SetBounds(x + 170, y + 3, 230, 17);
            liga(*nome, fonte, colunaNome);
        }
    };
    codigo(Label20, QStringLiteral("Local"), DBEdit13, &B_Local, &DBText14, "CODIGO_EMPRESA_LOCAL",
        "RAZAO_SOCIAL_LOCAL", 8, 30);
    codigo(Label21, QStringLiteral("Empresa"), DBEdit20, &b_Empresa, &DBText20, "CODIGO_EMPRESA",
        "RAZAO_SOCIAL_EMPRESA", 420, 30);
    codigo(Label15, QStringLiteral("Espécie"), DBEdit15, &B_Especie, &DBText15, "CODIGO_ESPECIE",
        "DESCRICAO_ESPECIE_TITULO", 8, 56);
    rotulo(Label1, QStringLiteral("Número"), 420, 56, 70);
    DBEdit1.SetBounds(492, 56, 160, 21);
    liga(DBEdit1, fonte, "NUMERO_TITULO");
    codigo(Label2, QStringLiteral("Fornecedor"), DBEdit2, &b_Fornecedor, &DBText2, "CODIGO_FORNECEDOR",
        "RAZAO_SOCIAL_FORNECEDOR", 8, 82);
    rotulo(lblCNPJFornecedor, QStringLiteral("CNPJ"), 420, 82, 70);
    DBText3.SetBounds(492, 85, 160, 17);
    liga(DBText3, fonte, "CGC_FORNECEDOR");
    codigo(
        Label18, QStringLiteral("Contrato"), DBEdit18, &B_Contrato, nullptr, "ID_CONTRATO", nullptr, 660, 82);
    rotulo(lblDocumento, QStringLiteral("Documento"), 660, 56, 70);
    dbdtDocumento.SetBounds(732, 56, 70, 21);
    liga(dbdtDocumento, fonte, "DOCUMENTO");
    botaoBusca(b_Matricula, 804, 56);
    // The contract and document controls are placed and bound like the others but start hidden, so
    // showing them needs no further layout.
    for (ui::Control* c : std::initializer_list<ui::Control*> {
             &Label18, &DBEdit18, &B_Contrato, &lblDocumento, &dbdtDocumento, &b_Matricula })
        c->SetVisible(false);
    Label32.SetCaption(QStringLiteral("Emissão"));
    Label32.SetBounds(660, 9, 180, 17);
    RG_Origem.SetCaption(QStringLiteral(" Origem "));
    RG_Origem.SetBounds(8, 106, 840, 40);
    RG_Origem.SetColumns(8);
    liga(RG_Origem, fonte, "ORIGEM");
}

void TF_Titulo_Pagar_Detalhe::montaDocumento()
{
    db::DataSource& fonte = m_lista.DS_TituloPagar;
    const auto data
        = [&](ui::Label& l, const QString& caption, ui::DBDateEdit& e, const char* coluna, int x, int y) {
              rotulo(l, caption, x, y, 120);
              e.SetBounds(x + 122, y, 110, 21);
              liga(e, fonte, coluna);
          };
    const auto valor = [&](ui::Label& l, const QString& caption, ui::DBEdit& e, const char* coluna, int x,
                           int y, int largura = 110) {
        rotulo(l, caption, x, y, 120);
        e.SetBounds(x + 122, y, largura, 21);
        liga(e, fonte, coluna);
    };
    data(Label3, QStringLiteral("Emissão"), DBDateEdit1, "DATA_EMISSAO", 8, 8);
    data(Label4, QStringLiteral("Vencimento Original"), DBDateEdit2, "DATA_VENCIMENTO_ORIGINAL", 8, 34);
    data(Label5, QStringLiteral("Vencimento"), DBDateEdit3, "DATA_VENCIMENTO", 8, 60);
    valor(Label6, QStringLiteral("Moeda"), DBEdit4, "CODIGO_INDICE", 8, 86, 50);
    botaoBusca(b_indice, 182, 86);
    DBText4.SetBounds(208, 89, 150, 17);
    liga(DBText4, fonte, "DESCRICAO_INDICE");
    rotulo(lblCotacaoDia, QStringLiteral("Cotação Dia"), 8, 112, 120);
    dbtCotacaoDia.SetBounds(130, 115, 220, 17);
    liga(dbtCotacaoDia, fonte, "COTACAO_DIA");
    valor(Label7, QStringLiteral("Valor"), DBEdit7, "VALOR", 8, 138);
    rotulo(Label22, QStringLiteral("Valor Atualizado"), 8, 164, 120);
    DBText22.SetBounds(130, 167, 110, 17);
    liga(DBText22, fonte, "VALOR_ATUALIZADO");

    // The rate and the amount are two separate columns, each with its own edit. Nothing is
    // calculated here; the lambda just binds both.
    const auto percentual = [&](ui::Label& l, const QString& caption, ui::DBEdit& perc, ui::Label& sinal,
                                ui::DBEdit& montante, const char* colPerc, const char* colValor, int y) {
        rotulo(l, caption, 380, y, 110);
        perc.SetBounds(492, y, 50, 21);
        liga(perc, fonte, colPerc);
        rotulo(sinal, QStringLiteral("%"), 544, y, 14);
        montante.SetBounds(560, y, 100, 21);
        liga(montante, fonte, colValor);
    };
    percentual(Label8, QStringLiteral("Multa"), dbMultaPerc, Label8p, DBEdit8, "JUROS_MULTA", "MULTA", 8);
    percentual(
        Label9, QStringLiteral("Mora Diária"), dbMoraPerc, Label9p, DBEdit9, "JUROS_MORA", "MORA_DIARIA", 34);
    const auto aDireita
        = [&](ui::Label& l, const QString& caption, ui::DBEdit& e, const char* coluna, int y) {
              rotulo(l, caption, 380, y, 110);
              e.SetBounds(492, y, 100, 21);
              liga(e, fonte, coluna);
          };
    aDireita(Label12, QStringLiteral("Valor Juros"), DBEdit12, "VALOR_JUROS", 60);
    aDireita(lblTaxaBoleto, QStringLiteral("Taxa de Boleto"), dbEdtTaxaBoleto, "TAXA_BOLETO", 86);
    aDireita(Label10, QStringLiteral("Desconto"), AdrockDBCalcEdit4, "DESCONTO", 112);
    DBComboBox1.SetBounds(594, 112, 44, 21);
    DBComboBox1.SetItems({ QStringLiteral("%"), QStringLiteral("$") });
    liga(DBComboBox1, fonte, "DESC_TIPO_DESCONTO");
    rotulo(Label11, QStringLiteral("Até"), 644, 112, 26);
    DBDateEdit4.SetBounds(672, 112, 110, 21);
    liga(DBDateEdit4, fonte, "DATA_DESCONTO");
    aDireita(Label16, QStringLiteral("Desconto Diário"), DBEdit16, "DESCONTO_DIARIO", 138);
    aDireita(Label14, QStringLiteral("Banco Portador"), DBEdit10, "CODIGO_BANCO", 164);
    // Must follow aDireita, which sets every edit to a width of 100. At 50 the edit ends at 542,
    // leaving room for the search button at 544; the 100 wide edit would lie under it.
    DBEdit10.SetWidth(50);
    botaoBusca(b_Banco, 544, 164);
    DBText10.SetBounds(570, 167, 200, 17);
    liga(DBText10, fonte, "NOME_BANCO");
    aDireita(Label17, QStringLiteral("Nº Título Banco"), DBEdit11, "NUMERO_TITULO_BANCO", 190);
    DBEdit11.SetWidth(160);
    aDireita(Label19, QStringLiteral("Despesas"), DBEdit14, "DESPESAS", 216);
    rotulo(Label23, QStringLiteral("Abatimento"), 8, 190, 120);
    DBText23.SetBounds(130, 193, 110, 17);
    liga(DBText23, fonte, "ABATIMENTO");
    lblOrdemVenda.SetBounds(8, 216, 340, 17);

    pnlFechamentoCambio.SetCaption(QStringLiteral(" Fechamento Câmbio "));
    pnlFechamentoCambio.SetBounds(8, 240, 360, 52);
    cxDBDateEdit1.SetBounds(8, 20, 110, 21);
    liga(cxDBDateEdit1, fonte, "DATA_FECHAMENTO_CAMBIO");
    DBEdit3.SetBounds(124, 20, 110, 21);
    liga(DBEdit3, fonte, "VALOR_FECHAMENTO_CAMBIO");

    gbUsuarios.SetCaption(QStringLiteral(" Usuários "));
    gbUsuarios.SetBounds(380, 244, 460, 96);
    const std::pair<ui::Label*, int> usuarios[]
        = { { &lblCriacao, 18 }, { &lblVisto, 36 }, { &lblAprovacao, 54 }, { &lblRedirecionamento, 72 } };
    for (const auto& [l, y] : usuarios)
        l->SetBounds(8, y, 440, 17);

    pgcObservacao.SetBounds(8, 346, 832, 110);
    tbsObservacao.SetCaption(QStringLiteral("Observação"));
    tbsObservacaoPagFor.SetCaption(QStringLiteral("Observação Pagamento Eletrônico"));
    edmObservacao.SetAlign(ui::alClient);
    liga(edmObservacao, fonte, "OBSERVACAO");
    edmObservacaoPagEletronico.SetAlign(ui::alClient);
    liga(edmObservacaoPagEletronico, fonte, "OBSERVACAO_PAGFOR");
}

void TF_Titulo_Pagar_Detalhe::montaFavorecido()
{
    db::DataSource& fonte = m_lista.DS_TituloPagar;
    rotulo(Label30, QStringLiteral("Favorecido"), 8, 8);
    edtFavorecido.SetBounds(100, 8, 80, 21);
    liga(edtFavorecido, fonte, "CODIGO_FAVORECIDO");
    botaoBusca(btnFavorecido, 182, 8);
    // The rows are 26 pixels apart. The one at y = 60 is left out because the CNPJ uses a
    // read-only edit instead of a DBText and is laid out after the loop.
    const std::tuple<ui::Label*, const char*, ui::DBText*, const char*, int> textos[]
        = { { &Label31, "Razão Social", &DBText31, "RAZAO_FAVORECIDO", 34 },
              { &Label33, "Banco", &DBText33, "BANCO_FAV", 86 },
              { &Label34, "Agência", &DBText34, "CODIGO_AGENCIA_FAV", 112 },
              { &Label35, "Conta", &DBText35, "CONTA_CORRENTE_FAV", 138 } };
    for (const auto& [l, caption, t, coluna, y] : textos) {
        rotulo(*l, QString::fromUtf8(caption), 8, y);
        t->SetBounds(100, y + 3, 360, 17);
        liga(*t, fonte, coluna);
    }
    rotulo(lblCNPJ, QStringLiteral("CNPJ"), 8, 60);
    DBEdit32.SetBounds(100, 60, 160, 21);
    DBEdit32.SetReadOnly(true);
    liga(DBEdit32, fonte, "CGC_FAVORECIDO");
}

// The single way to the title's data in this form. It returns the list's query itself, so the
// cursor position, the edit state and the pending changes are shared with the list.
db::Query& TF_Titulo_Pagar_Detalhe::titulo() const
{
    return m_lista.Q_TituloPagar;
}

bool TF_Titulo_Pagar_Detalhe::emEdicao() const
{
    return detailgrid::EmEdicao(titulo());
}

QString TF_Titulo_Pagar_Detalhe::AjustaNomeArquivo(const QString& texto)
{
    return titulos::ajustaNomeArquivo(texto);
}

// The order matters: the key is read first, the flags left by the previous title are reset, the
// queries are reopened for the new key, the base form shows, and the locks come after that, since
// they depend on the loaded data.
void TF_Titulo_Pagar_Detalhe::FormShow(ui::Component* Sender)
{
    db::Query& t = titulo();
    // Reads the current row at each call, so a later test of ORIGEM sees the default letter that
    // may be written further down.
    const auto texto
        = [&t](const char* nome) { return t.FieldByName(QString::fromLatin1(nome))->AsString(); };
    const double chave = t.FieldByName(QStringLiteral("SEQUENCIAL_TITULO_PAGAR"))->AsFloat();
    nao_gravou = false;
    m_desvinculaNotas = false;
    pgcObservacao.SetActivePage(&tbsObservacao);
    TabSheet6.SetCaption(texto("ORIGEM") == QLatin1String("A") ? QStringLiteral("Compensação")
                                                               : QStringLiteral("Nota Entrada"));
    aprovacao = false;
    if (BuscaConfiguracao(QStringLiteral("CALCULO_FATURAMENTO")).toString() == QLatin1String("METODO_C"))
        Label3.SetCaption(QStringLiteral("Movimento"));
    // Takes the first enabled control in this order; the last, DBEdit15, is taken without a test.
    FirstTabField = RG_Origem.Enabled() ? static_cast<ui::Control*>(&RG_Origem)
        : DBEdit13.Enabled()            ? static_cast<ui::Control*>(&DBEdit13)
        : DBEdit20.Enabled()            ? static_cast<ui::Control*>(&DBEdit20)
                                        : static_cast<ui::Control*>(&DBEdit15);
    plano_contas_unificado = BuscaConfiguracao(QStringLiteral("plano_contas_unificado")).toInt();
    // FormClose looks for unsaved changes through MainTable, and the base show below runs with it
    // already set.
    MainTable = &t;
    PageControl1.SetActivePage(&TabSheet1);
    const QString formato = t.FieldByName(QStringLiteral("VALOR"))->DisplayFormat();
    // These amounts take over the display format of VALOR, so one format on that field governs
    // them all.
    for (const char* nome : { "MULTA", "MORA_DIARIA", "DESPESAS", "ABATIMENTO", "VALOR_PAGO", "VALOR_LIQUIDO",
             "DESCONTO", "DESCONTO_DIARIO" })
        t.FieldByName(QString::fromLatin1(nome))->SetDisplayFormat(formato);
    configuraCifras();
    mostraCotacaoDia();
    reabreHistorico();
    reabreListas(chave);
    reabreCustos(chave);
    reabreCotacao();
    // An empty origin becomes M, the invoice entry, but just while the row is in edit, since a
    // field cannot be written in browse state.
    if (emEdicao() && texto("ORIGEM").isEmpty())
        t.FieldByName(QStringLiteral("ORIGEM"))->SetAsString(QStringLiteral("M"));
    // The flag is read from the table by key, not from the loaded row. The message informs and
    // does not stop the show.
    if (BuscaValorCampo(QStringLiteral("NORVA_FIN.TITULO_PAGAR"), QStringLiteral("PEDIDO_CHEQUE"),
            QStringLiteral("SEQUENCIAL_TITULO_PAGAR"), QString(), chave)
            .toInt()
        == 1)
        ui::MessageDlg(QStringLiteral("ATENÇÃO: Já foi efetuado um pedido de cheque para este título !"),
            ui::mtInformation, ui::mbOK);
    gerou_parcela = 0;
    TF_DetailGridBase::FormShow(Sender);
    modoInclusao();
    // The locks by state, approval, origin and invoice; the close undoes them for the next title.
    m_chaveModalidades = -1;
    // Closing the query and dropping the stored key and value keeps the previous title's
    // modalities from being taken for this one's.
    Q_Titulo_Modalidade.Close();
    m_valorCarteira.reset();
    // The locks are worked out once and applied in two batches around ConfiguraLocalCobranca. The
    // second batch has the last word on the controls it names, whatever that call did to them, so
    // the two must not be merged.
    const titulos::Travas travas = titulos::calculaTravas(entradaTravas());
    altera_distribuicao = travas.alteraDistribuicao;
    aplicaTravas(travas.antes);
    ConfiguraLocalCobranca();
    aplicaTravas(travas.depois);
    Panel12.SetVisible(plano_contas_unificado == 1);
    ConfiguraFechamentoCambio();
    // A contract title cannot be followed by a new one from here: the button and the menu item are
    // hidden and disabled, and the shortcut is cleared as well. The remaining buttons move left to
    // fill the gap.
    if (texto("ORIGEM") == QLatin1String("T")) {
        B_Novo.SetVisible(false);
        B_Novo.SetEnabled(false);
        B_Grava.SetLeft(0);
        B_Sair.SetLeft(76);
        b_parcela.SetLeft(160);
        Novo1.SetVisible(false);
        Novo1.SetEnabled(false);
        Novo1.SetShortCut(ui::ShortCut {});
    }
    // Runs after the locks, so the list's answer decides whether the issue date is open. The
    // colour follows the same answer.
    const bool dataEmissao = m_lista.habilitarDataEmissao(t);
    DBDateEdit1.SetEnabled(dataEmissao);
    DBDateEdit1.SetColor(dataEmissao ? ui::clWindow : ui::clBtnFace);
    desabilita_origem_avulso();
    habilita_origem_previsao();
    VerificaTitulosCompensados();
}

// The day's rate shows when the title has a currency that is neither of the two configured ones.
// With settings 1 and 2, a title in currency 3 shows it, while one in 1 or 2, or with no currency,
// hides it.
void TF_Titulo_Pagar_Detalhe::mostraCotacaoDia()
{
    const QVariant moeda = titulo().FieldValues(QStringLiteral("CODIGO_INDICE"));
    const bool estrangeira = !moeda.isNull()
        && moeda.toDouble() != BuscaConfiguracao(QStringLiteral("MOEDA_NACIONAL")).toDouble()
        && moeda.toDouble() != BuscaConfiguracao(QStringLiteral("MOEDA_ESTRANGEIRA1")).toDouble();
    lblCotacaoDia.SetVisible(estrangeira);
    dbtCotacaoDia.SetVisible(estrangeira);
}

void TF_Titulo_Pagar_Detalhe::reabreListas(double chave)
{
    // The query is closed before the parameter changes, because an open one would keep the old
    // title's rows. The result tells whether any row was found.
    const auto reabre = [](db::Query& q, const char* parametro, double valor) {
        q.Close();
        q.ParamByName(QString::fromLatin1(parametro))->SetAsFloat(valor);
        q.Open();
        return !q.IsEmpty();
    };
    reabreAbas(chave);
    // A title that is no conversion's destination yields key 0, and the next two queries are
    // opened with that 0. For a title found in conversion 12, both are opened with 12, and the tab
    // shows if the destination query returns rows.
    const double conversao
        = reabre(Q_Conversao, "SEQUENCIAL_TITULO_PAGAR", chave) ? Q_Conversao.Fields(0)->AsFloat() : 0.0;
    reabre(Q_ConversaoOrigem, "SEQUENCIAL_CONVERSAO", conversao);
    tbs_Conversao.SetTabVisible(reabre(Q_ConversaoDestino, "SEQUENCIAL_CONVERSAO", conversao));
    reabreOcorrencias();
    reabreAnexos();
    Q_NotaEntrada.Close();
    Q_NotaEntrada.Open();
}

void TF_Titulo_Pagar_Detalhe::modoInclusao()
{
    // Does nothing unless an invoice form is open in its adding mode; a title opened in any other
    // way keeps its dates and focus.
    const titulos::NotaEntradaTitulo* nota = titulos::notaEntradaAberta();
    if (!nota || nota->flag() != QLatin1String("Adiciona"))
        return;
    db::Query& t = titulo();
    // When the invoice gives no due date, both due dates are blanked, and the focus moves to the
    // original due date below to be filled in.
    if (nota->InsereDataVencimentoTitulo().isEmpty() && emEdicao()) {
        t.FieldByName(QStringLiteral("DATA_VENCIMENTO_ORIGINAL"))->Clear();
        t.FieldByName(QStringLiteral("DATA_VENCIMENTO"))->Clear();
    }
    // The exit handlers of the local and the company are called directly, without the focus having
    // been in those edits.
    DBEdit13Exit(&DBEdit13);
    DBEdit20Exit(&DBEdit20);
    if (DBDateEdit2.CanFocus())
        DBDateEdit2.SetFocus();
}

void TF_Titulo_Pagar_Detalhe::B_GravaClick(ui::Component* Sender)
{
    db::Query& t = titulo();
    // A number made of spaces counts as empty, because the text is trimmed. Abort ends the click
    // before the base handler is reached, so nothing is saved.
    if (t.FieldByName(QStringLiteral("NUMERO_TITULO"))->AsString().trimmed().isEmpty()) {
        ui::MessageDlg(QStringLiteral("Numero do Titulo Precisa Ser Preenchido !"), ui::mtError, ui::mbOK);
        throw ui::Abort();
    }
    if (t.FieldByName(QStringLiteral("CODIGO_ESPECIE"))->AsString().trimmed().isEmpty()) {
        ui::MessageDlg(
            QStringLiteral("Espécie de Título não permitida para o usuário! Por favor, verifique!"),
            ui::mtError, ui::mbOK);
        throw ui::Abort();
    }
    // The row is put in edit before the base handler runs, so saving starts from an edit state
    // even when nothing was being typed.
    if (!emEdicao())
        t.Edit();
    TF_DetailGridBase::B_GravaClick(Sender);
}

void TF_Titulo_Pagar_Detalhe::Grava()
{
    // These two steps run before any transaction is started here, so an Abort from the term check
    // leaves nothing of this save to roll back.
    guardaValorCarteira();
    verificaPrazoMinimo();
    // The invoices are unlinked in the save's own transaction, which the base save commits.
    db::Database& base = titulo().database();
    // A transaction is started just when invoices wait to be unlinked and none is already open;
    // starting a second one over an open one is avoided.
    if (m_desvinculaNotas && !base.InTransaction())
        base.StartTransaction();
    try {
        desvinculaNotasPendentes();
        TF_DetailGrid2::Grava();
    } catch (...) {
        // On failure the unlinking and the title's changes are undone together. The flag is still
        // set at this point, since it is cleared after success, so the next save tries the
        // unlinking again.
        if (m_desvinculaNotas && base.InTransaction())
            base.Rollback();
        throw;
    }
    // Reads and clears the flag in one step, then rereads the invoices so the grid drops the
    // unlinked ones.
    if (std::exchange(m_desvinculaNotas, false)) {
        Q_NotaEntrada.Close();
        Q_NotaEntrada.Open();
    }
}

// Posts the row, sends the cached changes to the database, clears the cache and returns to edit,
// so the form can go on with the same row. CommitUpdates must follow ApplyUpdates: clearing first
// would lose the changes before they were written.
void TF_Titulo_Pagar_Detalhe::Gravar(db::Query& tabela)
{
    try {
        if (detailgrid::EmEdicao(tabela))
            tabela.Post();
        tabela.ApplyUpdates();
        tabela.CommitUpdates();
        tabela.Edit();
    } catch (...) {
        // A failed Post leaves the row in edit, while a failure in ApplyUpdates comes after the
        // row has left it. The test covers both, and the error goes on to the caller.
        if (!detailgrid::EmEdicao(tabela))
            tabela.Edit();
        throw;
    }
}

// Refuses a save whose term from issue to due date is below the configured minimum. An unchanged
// title, a local company without parameters, a minimum of zero or less, and a title created by a
// conversion all pass.
void TF_Titulo_Pagar_Detalhe::verificaPrazoMinimo()
{
    db::Query& t = titulo();
    // What is still typed in the focused edit counts as a change of the title.
    detailgrid::EscrevePendente(*this);
    if (!detailgrid::DadosAlterados(t) && !t.UpdatesPending())
        return;
    const QVariant local = t.FieldValues(QStringLiteral("CODIGO_EMPRESA_LOCAL"));
    auto parametros
        = NovaQuery({ "SELECT /*PRG #4044*/ NVL(P.DIAS_MINIMO_VENCIMENTO, 0) DIAS_MINIMO_VENCIMENTO",
                        "  FROM NORVA_FIN.PARAMETROS P", " WHERE P.CODIGO_EMPRESA = :CODIGO_EMPRESA" },
            { { "CODIGO_EMPRESA", local.toDouble() } });
    parametros->Open();
    if (parametros->IsEmpty())
        return;
    int minimo = parametros->Fields(0)->AsInteger();
    // MIN over no rows gives null, which becomes -1, so -1 means that no commitment of the title
    // has a minimum. Any result from 0 up replaces the company's value, even a smaller one: with
    // 10 in the parameters and commitments of 5 and 7, the minimum is 5. A result of 0 switches
    // the check off.
    auto empenhos = NovaQuery(
        { "SELECT /*PRG #4044*/ NVL(MIN(PE.DIAS_MINIMO_VENCIMENTO), -1) DIAS",
            "  FROM NORVA_FIN.PARAMETROS_EMPENHO PE, NORVA_FIN.CUSTO_TITULO_PAGAR C",
            " WHERE C.SEQUENCIAL_TITULO_PAGAR = :SEQUENCIAL_TITULO_PAGAR",
            "   AND PE.CODIGO_EMPENHO = C.CODIGO_EMPENHO", "   AND PE.CODIGO_EMPRESA = :CODIGO_EMPRESA" },
        { { "SEQUENCIAL_TITULO_PAGAR", t.FieldByName(QStringLiteral("SEQUENCIAL_TITULO_PAGAR"))->AsFloat() },
            { "CODIGO_EMPRESA", t.FieldByName(QStringLiteral("CODIGO_EMPRESA"))->AsFloat() } });
    empenhos->Open();
    if (!empenhos->IsEmpty() && empenhos->Fields(0)->AsInteger() >= 0)
        minimo = empenhos->Fields(0)->AsInteger();
    const QDate emissao = t.FieldByName(QStringLiteral("DATA_EMISSAO"))->AsDateTime().date();
    const QDate vencimento = t.FieldByName(QStringLiteral("DATA_VENCIMENTO"))->AsDateTime().date();
    // A missing date counts as a term of 0, which any positive minimum refuses. Issued on 1 March
    // and due on 8 March gives 7: a minimum of 7 passes, a minimum of 10 does not.
    const qint64 prazo = emissao.isValid() && vencimento.isValid() ? emissao.daysTo(vencimento) : 0;
    if (minimo <= 0 || prazo >= minimo)
        return;
    // The conversion is looked up last, when the term is already known to be short, so most of the
    // cost falls on titles about to be refused. The query is closed again before either way out.
    Q_Conversao.Close();
    Q_Conversao.ParamByName(QStringLiteral("SEQUENCIAL_TITULO_PAGAR"))
        ->SetAsFloat(t.FieldByName(QStringLiteral("SEQUENCIAL_TITULO_PAGAR"))->AsFloat());
    Q_Conversao.Open();
    const bool destino = !Q_Conversao.IsEmpty();
    Q_Conversao.Close();
    if (destino)
        return;
    ui::MessageDlg(QStringLiteral("O prazo de vencimento deve ser maior que %1 dias!").arg(minimo),
        ui::mtInformation, ui::mbOK);
    PageControl1.SetActivePage(&TabSheet1);
    if (DBDateEdit2.CanFocus())
        DBDateEdit2.SetFocus();
    // The message has already told the reason; the exception stops Grava before the base save.
    throw ui::Abort();
}

void TF_Titulo_Pagar_Detalhe::FormClose(ui::Component* Sender, ui::TCloseAction& Action)
{
    // The save question's No is the one way out that leaves changes unsaved: a Yes saves through
    // the commit hook, a Cancel keeps the form open.
    // What is typed in the focused edit counts as a change; a text the field refuses is left to the
    // base form's close, which reports it and keeps the form open.
    try {
        detailgrid::EscrevePendente(*this);
    } catch (const std::exception&) {
    }
    // Taken before the base close, which may save or discard the changes and so alter the answer.
    // MainTable is null until the form has been shown once.
    const bool alterado = MainTable && detailgrid::DadosAlterados(*MainTable);
    bool gravou = false;
    const auto hook = OnCommit;
    // Wraps the commit hook to learn whether a commit happened, calling the earlier hook first.
    // The lambda holds a reference to the local gravou, so the old hook must be put back on both
    // the normal and the failing path; left in place, it would write to a variable that no longer
    // exists.
    OnCommit = [&gravou, hook](bool exclusao) {
        if (hook)
            hook(exclusao);
        gravou = true;
    };
    try {
        TF_DetailGridBase::FormClose(Sender, Action);
    } catch (...) {
        OnCommit = hook;
        throw;
    }
    OnCommit = hook;
    // The form stays open, so the locks, the flags and the typed changes must stay as they are.
    if (Action == ui::caNone)
        return;
    // True when there were changes and no commit ran: changed and answered No gives true, changed
    // and saved gives false, unchanged gives false.
    nao_gravou = alterado && !gravou;
    // Every lock the show set is undone for the next title.
    liberaTravas();
    restauraCifras();
    RG_Origem.SetEnabled(true);
    m_desvinculaNotas = false;
    tela_aprovacao_titulo_chamou.clear();
    // The query belongs to the list, so an edit still open here is cancelled rather than left
    // active on the list's row.
    if (MainTable && emEdicao())
        MainTable->Cancel();
}

void TF_Titulo_Pagar_Detalhe::RecarregaTituloPagar()
{
    db::Query& t = titulo();
    // The key is read before the Cancel below. Cancelling drops whatever was typed and not posted,
    // so a caller that needs those values must save them first.
    const double chave = t.FieldByName(QStringLiteral("SEQUENCIAL_TITULO_PAGAR"))->AsFloat();
    // The row is read again through the list's own query of the title, its values put into the
    // row without any statement written to the title.
    const bool editando = t.State() == db::DataSetState::Edit;
    if (editando)
        t.Cancel();
    auto lido = NovaQuery();
    // Uses the list's SQL text so the columns match the row to be refreshed. The optional blocks
    // are switched off and then the key criterion alone is switched on, which narrows the result
    // to this title.
    lido->SQL().SetText(m_lista.sql_titulo_pagar);
    AtivaBlocosSQL(*lido, titulos::blocosTituloPagar(), false);
    AtivaBlocosSQL(*lido, { QStringLiteral("CRITERIO-01") }, true);
    // The list's parameter values are copied first and CHAVE is set afterwards; in the reverse
    // order the copy would overwrite the key.
    lido->Params().AssignValues(t.Params());
    lido->ParamByName(QStringLiteral("CHAVE"))->SetAsFloat(chave);
    lido->Open();
    // If the title is not found, the row keeps the values it had.
    if (!lido->IsEmpty()) {
        // The stored values are put in as they are: the title's own edit and post rules stay out.
        struct Eventos {
            // Takes the three event handlers off the dataset and puts them back in the destructor,
            // so they return even if the refresh throws. The reference d must stay the first
            // member: members are initialised in declaration order and the others read through it.
            db::Dataset& d;
            decltype(d.BeforePost) antesPost = std::exchange(d.BeforePost, nullptr);
            decltype(d.AfterPost) depoisPost = std::exchange(d.AfterPost, nullptr);
            decltype(d.AfterEdit) depoisEdit = std::exchange(d.AfterEdit, nullptr);
            ~Eventos()
            {
                d.BeforePost = antesPost;
                d.AfterPost = depoisPost;
                d.AfterEdit = depoisEdit;
            }
        } eventos { t };
        entrygrid::AtualizaLinha(t, *lido);
    }
    // Runs after the block has ended and the handlers are back, so AfterEdit fires here as in an
    // ordinary edit. A row that was not in edit stays out of it.
    if (editando)
        t.Edit();
}
