#include "purchase/invoices/U_Nota_Entrada_Detalhe_Novo.h"

#include <initializer_list>
#include <memory>
#include <utility>

#include <QDateTime>

#include "frame/U_NORVA.h"
#include "platform/core/Abort.h"
#include "platform/db/Field.h"
#include "platform/ui/Dialogs.h"
#include "purchase/invoices/U_Nota_Entrada_Detalhe_Novo_Parte.h"
#include "purchase/invoices/U_Nota_Entrada_Novo.h"

bool NotaGeradaPorImportacao = false;
TF_Nota_Entrada_Detalhe_Novo* F_Nota_Entrada_Detalhe_Novo = nullptr;

using namespace detalhenota;

namespace {

const QString kFecharNota = QStringLiteral("&Fechar Nota");
const QString kReabrirNota = QStringLiteral("&Reabrir Nota");
const QString kPerguntaInvoices = QStringLiteral(
    "A soma das despesas por Invoices deverá ser igual ao Valor total da Nota! Deseja continuar?");
const QString kPerguntaDivergencias
    = QStringLiteral("Ainda possue(m) divergência(s) para esta nota. Deseja realmente sair?");

} // namespace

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
    TimerSefaz.OnTimer = ui::bind(this, &TF_Nota_Entrada_Detalhe_Novo::TimerSefazTimer);
    DBEdit28.OnExit = ui::bind(this, &TF_Nota_Entrada_Detalhe_Novo::DBEdit28Exit);
    edtParcela.OnExit = ui::bind(this, &TF_Nota_Entrada_Detalhe_Novo::edtParcelaExit);
    b_add_ordem.OnClick = ui::bind(this, &TF_Nota_Entrada_Detalhe_Novo::b_add_ordemClick);
    b_exclui_ordem.OnClick = ui::bind(this, &TF_Nota_Entrada_Detalhe_Novo::b_exclui_ordemClick);
    btnAdicionaOc.OnClick = ui::bind(this, &TF_Nota_Entrada_Detalhe_Novo::btnAdicionaOcClick);
    btnExcluiOc.OnClick = ui::bind(this, &TF_Nota_Entrada_Detalhe_Novo::btnExcluiOcClick);
    FecharNota1.OnClick = [this](ui::Component*) { b_conferir_nota.Click(); };
    BaixarDivergncias1.OnClick = [this](ui::Component*) { Conferencia.b_baixar.Click(); };
    ReabrirDivergncias1.OnClick = [this](ui::Component*) { Conferencia.b_reabrir.Click(); };
    Protocolo1.OnClick = [this](ui::Component*) { btnProtocolo.Click(); };
    ligaCabecalhoNota();

    DoCreate();
}

// The base form's destroy event runs after this class's members are gone, so the form's own
// destruction runs here.
TF_Nota_Entrada_Detalhe_Novo::~TF_Nota_Entrada_Detalhe_Novo()
{
    FormDestroy(this);
    if (F_Nota_Entrada_Detalhe_Novo == this)
        F_Nota_Entrada_Detalhe_Novo = nullptr;
}

void TF_Nota_Entrada_Detalhe_Novo::montaTela()
{
    b_conferir_nota.SetCaption(kFecharNota);
    btnProtocolo.SetCaption(QStringLiteral("Protocolo"));
    FecharNota1.SetCaption(QStringLiteral("Fechar Nota"));
    BaixarDivergncias1.SetCaption(QStringLiteral("Baixar Divergências"));
    ReabrirDivergncias1.SetCaption(QStringLiteral("Reabrir Divergências"));
    Protocolo1.SetCaption(QStringLiteral("Protocolo"));

    Panel1.SetAlign(ui::alTop);
    Panel1.SetHeight(230);
    pnTopoEsquerdo.SetAlign(ui::alLeft);
    pnTopoEsquerdo.SetWidth(640);
    Panel7.SetAlign(ui::alClient);
    pnlPageControl2.SetAlign(ui::alTop);
    pnlPageControl2.SetHeight(95);
    PageControl2.SetAlign(ui::alClient);
    Totais.monta();
    PageControl1.SetAlign(ui::alClient);

    Label5.SetCaption(QStringLiteral("Empresa"));
    Label1.SetCaption(QStringLiteral("Fornecedor"));
    edtCodigoTransparente.SetText(QStringLiteral("Código"));
    edtCodigoTransparente.SetReadOnly(true);
    edtCodigoTransparente.SetTabStop(false);
    edtCNPJTransparente.SetText(QStringLiteral("CNPJ"));
    edtCNPJTransparente.SetReadOnly(true);
    edtCNPJTransparente.SetTabStop(false);
    Label2.SetCaption(QStringLiteral("Entrada"));
    Label28.SetCaption(QStringLiteral("Categoria"));
    Label30.SetCaption(QStringLiteral("Chave de Acesso"));
    imgChaveValidaSefaz.SetCaption(QStringLiteral("✔"));
    imgChaveValidaSefaz.SetHint(QStringLiteral("Chave de acesso validada na SEFAZ"));
    imgChaveValidaSefaz.SetVisible(false);
    SBConsultaSEFAZ.SetHint(QStringLiteral("Consultar situação da Nota na SEFAZ."));
    SBSinconizaSEFAZ.SetHint(QStringLiteral("Sincronizar com SEFAZ."));
    btnSefazOk.SetVisible(false);
    btnSefazErro.SetVisible(false);
    LblResultadoSefaz.SetVisible(false);
    PnConsultaChaveAcesso.SetVisible(false);
    Label9.SetCaption(QStringLiteral("Moeda"));
    Label10.SetCaption(QStringLiteral("UF Destino"));
    Label6.SetCaption(QStringLiteral("Modelo"));
    Label3.SetCaption(QStringLiteral("Espécie"));
    Label4.SetCaption(QStringLiteral("Série"));
    Label7.SetCaption(QStringLiteral("Emissão"));
    Label11.SetCaption(QStringLiteral("Propriedade Rural"));
    panel_propriedade.SetVisible(false);
    Label8.SetCaption(QStringLiteral("Número"));
    Label29.SetCaption(QStringLiteral("Complemento"));
    Label12.SetCaption(QStringLiteral("NF Origem"));
    Label13.SetCaption(QStringLiteral("Recepção"));
    grbContratoDespesas.SetCaption(QStringLiteral("Contrato de Despesas"));
    grbContratoDespesas.SetVisible(false);
    Label14.SetCaption(QStringLiteral("Conta Corrente"));
    PnlContaCorrente.SetVisible(false);
    Pnl_FechamentoComissaEntidade.SetVisible(false);
    gbCartaFrete.SetCaption(QStringLiteral("Carta Frete"));
    gbCartaFrete.SetVisible(false);
    GroupBox2.SetCaption(QStringLiteral("Boletim de Ocorrência"));
    GroupBox2.SetVisible(false);
    GRB_RegraFinanceira.SetCaption(QStringLiteral("Regra Financeira"));
    GRB_RegraFinanceira.SetVisible(false);
    cxDB_RegraFinanceira.SetItems({ QStringLiteral("Reembolso"), QStringLiteral("Compensação") });
    cxDB_RegraFinanceira.SetValues({ QStringLiteral("R"), QStringLiteral("C") });
    groupOrdemCompraAnimais.SetCaption(QStringLiteral("Ordens de Compra de Animais"));
    groupOrdemCompraAnimais.SetVisible(false);
    GroupBox1.SetCaption(QStringLiteral("Ordens de Compra"));
    Label15.SetCaption(QStringLiteral("Solicitante"));
    panel_Solicitante.SetVisible(false);
    grbOrdemAbastecimento.SetCaption(QStringLiteral("Ordens de Abastecimento"));
    grbOrdemAbastecimento.SetVisible(false);
    Label16.SetCaption(QStringLiteral("Situação"));
    Label17.SetCaption(QStringLiteral("Senha"));

    Transporte.monta();
    Contabil.monta();
    Energia.monta();

    TabSheetItens.SetCaption(QStringLiteral("I&tens"));
    Impostos.monta();
    Frete.monta();
    Financeiro.monta();
    Equipamento.monta();
    Invoices.monta();
    Relacionados.monta();
    Anexos.monta();
    Conferencia.monta();

    Itens.monta();

    // Shown by the entry category for export purchases.

    view_BO.SetDataSource(&DS_BO);
    view_OrdCompAnimais.SetDataSource(&DS_OrdCompAnimais);
    view_OrdemCompra.SetDataSource(&DS_Ordem_Compra_Entregue);
    view_OrdemAbastecimento.SetDataSource(&DS_OrdemAbastecimento);

    TimerSefaz.SetEnabled(false);
    TimerSefaz.SetInterval(6000);

    ligaCampo(DBEdit5, QStringLiteral("CODIGO_EMPRESA"));
    ligaCampo(DBText2, QStringLiteral("RAZAO_SOCIAL_EMPRESA"));
    ligaCampo(DBEdit1, QStringLiteral("CODIGO_FORNECEDOR"));
    ligaCampo(DBEdtCNPJPessoa, QStringLiteral("CGC_FORNECEDOR"));
    ligaCampo(DBText1, QStringLiteral("RAZAO_SOCIAL_FORNECEDOR"));
    ligaCampo(DBEdit28, QStringLiteral("SEQUENCIAL_CATEGORIA_ENTRADA"));
    ligaCampo(dbcategoria, QStringLiteral("NOME_CATEGORIA"));
    ligaCampo(DBEdit_ChaveAcessoNFe, QStringLiteral("CHAVE_ACESSO_NFE"));
    ligaCampo(DBEdit31, QStringLiteral("CODIGO_INDICE"));
    ligaCampo(DBText10, QStringLiteral("DESCRICAO_INDICE"));
    ligaCampo(DBLookupComboBox1, QStringLiteral("UF_DESTINO"));
    DBLookupComboBox1.SetListSource(&DS_UF);
    DBLookupComboBox1.SetKeyField(QStringLiteral("UF"));
    DBLookupComboBox1.SetListField(QStringLiteral("UF"));
    ligaCampo(DBEdtModeloDocumento, QStringLiteral("CODIGO_MODELO_DOCUMENTO"));
    ligaCampo(DBEdit2, QStringLiteral("ESPECIE"));
    ligaCampo(DBEdit3, QStringLiteral("SERIE"));
    ligaCampo(DBDateEdit1, QStringLiteral("DATA_ENTRADA"));
    ligaCampo(dbDataEmissao, QStringLiteral("DATA_EMISSAO"));
    ligaCampo(DBEdit32, QStringLiteral("ID_PROPRIEDADE_RURAL"));
    ligaCampo(DBText15, QStringLiteral("DESC_PROPRIEDADE_RURAL"));
    ligaCampo(DBEdit4, QStringLiteral("NOTA_ENTRADA"));
    ligaCampo(DBEdit25, QStringLiteral("DOCUMENTO"));
    ligaCampo(DBEdit30, QStringLiteral("NUMERO_COMPLEMENTO"));
    ligaCampo(dbNFOrigem, QStringLiteral("NOTA_COMPLEMENTO"));
    ligaCampo(dbSerieOrigem, QStringLiteral("SERIE_COMPLEMENTO"));
    ligaCampo(DBEdit16, QStringLiteral("ID_RECEPCAO_PRODUTO"));
    ligaCampo(edtContrato, QStringLiteral("ID_CONTRATO"));
    ligaCampo(txtContrato, QStringLiteral("DESCRICAO_CONTRATO"));
    ligaCampo(edtParcela, QStringLiteral("NUMERO_TITULO"));
    ligaCampo(txtValor, QStringLiteral("VALOR_TITULO"));
    ligaCampo(edtDataVencimento, QStringLiteral("VENCIMENTO_PARCELA"));
    ligaCampo(DBContaCorrente, QStringLiteral("ID_CONTA_CORRENTE_AGENTE"));
    ligaCampo(DBE_ComissaoEntidade, QStringLiteral("ID_CONTA_CORRENTE_ENTIDADE"));
    ligaCampo(DBEdit11, QStringLiteral("CODIGO_FUNCIONARIO"));
    ligaCampo(DBText16, QStringLiteral("NOME"));
    ligaCampo(cxDB_RegraFinanceira, QStringLiteral("REGRA_FINANCEIRA_DEVOLUCAO"));
    ligaCampo(DBText6, QStringLiteral("DESCRICAO_SITUACAO"));
    ligaCampo(DBText7, QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"));
    DBTextCartaFrete.SetDataSource(&DS_CartaFrete);
    DBTextCartaFrete.SetDataField(QStringLiteral("NUMERO_CARTA_FRETE"));
    DBTextCteCartaFrete.SetDataSource(&DS_CartaFrete);
    DBTextCteCartaFrete.SetDataField(QStringLiteral("NUMERO_CTE"));
    FirstTabField = &DBEdit1;
    montaLayout();
}

// Positions of the controls: the header in rows of label and fields, the document links stacked
// on the right, the totals in two rows under the pages.
void TF_Nota_Entrada_Detalhe_Novo::montaLayout()
{
    constexpr int h = 21;
    auto em = [](ui::Control& c, int left, int top, int width, int height = 21) {
        c.SetBounds(left, top, width, height);
    };
    for (ui::SpeedButton* b : { &b_conferir_nota, &btnProtocolo }) {
        b->SetWidth(b == &b_conferir_nota ? 110 : 86);
        b->Font().SetStyle(ui::fsBold);
        b->Font().SetColor(ui::clNavy);
    }

    // Header, left part.
    int y = 4;
    em(Label5, 4, y + 3, 72, h - 4);
    em(DBEdit5, 80, y, 50);
    em(b_empresa, 132, y, 22);
    em(DBText2, 158, y + 3, 470, h - 4);
    y += 26;
    em(Label1, 4, y + 3, 72, h - 4);
    em(DBEdit1, 80, y, 70);
    em(edtCodigoTransparente, 80, y, 70);
    em(b_fornecedor, 152, y, 22);
    em(DBEdtCNPJPessoa, 178, y, 120);
    em(edtCNPJTransparente, 178, y, 120);
    em(DBText1, 304, y + 3, 324, h - 4);
    y += 26;
    em(Label2, 4, y + 3, 72, h - 4);
    em(DBDateEdit1, 80, y, 100);
    em(Label28, 190, y + 3, 58, h - 4);
    em(DBEdit28, 250, y, 50);
    em(b_categoria, 302, y, 22);
    em(dbcategoria, 328, y + 3, 300, h - 4);
    y += 26;
    em(Label30, 4, y + 3, 92, h - 4);
    em(DBEdit_ChaveAcessoNFe, 100, y, 330);
    em(imgChaveValidaSefaz, 434, y + 3, 18, h - 4);
    em(PnConsultaChaveAcesso, 456, y, 180, h + 2);
    em(SBConsultaSEFAZ, 0, 0, 22);
    em(SBSinconizaSEFAZ, 24, 0, 22);
    em(btnSefazOk, 48, 0, 22);
    em(btnSefazErro, 72, 0, 22);
    em(LblResultadoSefaz, 98, 3, 80, h - 4);
    y += 26;
    em(Label9, 4, y + 3, 72, h - 4);
    em(DBEdit31, 80, y, 40);
    em(b_indice, 122, y, 22);
    em(DBText10, 148, y + 3, 150, h - 4);
    em(Label10, 310, y + 3, 66, h - 4);
    em(DBLookupComboBox1, 380, y, 60);
    y += 26;
    em(Label6, 4, y + 3, 72, h - 4);
    em(DBEdtModeloDocumento, 80, y, 40);
    em(Label3, 130, y + 3, 48, h - 4);
    em(DBEdit2, 180, y, 50);
    em(Label4, 240, y + 3, 36, h - 4);
    em(DBEdit3, 280, y, 40);
    em(Label7, 330, y + 3, 56, h - 4);
    em(dbDataEmissao, 390, y, 100);
    y += 26;
    em(Label8, 4, y + 3, 72, h - 4);
    em(DBEdit4, 80, y, 150);
    em(DBEdit25, 240, y, 70);
    em(DBEdit30, 316, y, 70);
    em(Label29, 392, y + 3, 90, h - 4);
    y += 26;
    em(Label12, 4, y + 3, 72, h - 4);
    em(dbNFOrigem, 80, y, 80);
    em(b_NF_Origem, 162, y, 22);
    em(dbSerieOrigem, 188, y, 40);
    em(panel_propriedade, 232, y, 404, h + 2);
    em(Label11, 0, 3, 108, h - 4);
    em(DBEdit32, 110, 0, 60);
    em(b_propriedade, 172, 0, 22);
    em(DBText15, 198, 3, 226, h - 4);

    // Header, right part: the panels of the document links, one under the other.
    for (ui::Control* c : std::initializer_list<ui::Control*> { &PnRecepcao, &grbContratoDespesas,
             &PnlContaCorrente, &Pnl_FechamentoComissaEntidade, &gbCartaFrete, &GroupBox2,
             &groupOrdemCompraAnimais, &GroupBox1, &grbOrdemAbastecimento })
        c->SetAlign(ui::alTop);
    Panel25.SetAlign(ui::alBottom);
    PnRecepcao.SetHeight(28);
    em(Label13, 4, 7, 70, h - 4);
    em(DBEdit16, 80, 4, 90);
    grbContratoDespesas.SetHeight(48);
    em(edtContrato, 8, 18, 60);
    em(btnContrato, 70, 18, 22);
    em(txtContrato, 96, 21, 150, h - 4);
    em(edtParcela, 250, 18, 50);
    em(btnParcela, 302, 18, 22);
    em(txtValor, 328, 21, 80, h - 4);
    em(edtDataVencimento, 412, 18, 100);
    PnlContaCorrente.SetHeight(28);
    em(Label14, 4, 7, 100, h - 4);
    em(DBContaCorrente, 110, 4, 90);
    Pnl_FechamentoComissaEntidade.SetHeight(28);
    em(lblFechamentoComissaoEntidade, 4, 7, 170, h - 4);
    em(DBE_ComissaoEntidade, 180, 4, 90);
    gbCartaFrete.SetHeight(44);
    em(DBTextCartaFrete, 8, 20, 120, h - 4);
    em(DBTextCteCartaFrete, 140, 20, 120, h - 4);
    GroupBox2.SetHeight(96);
    em(SpeedButton8, 8, 18, 22);
    em(SpeedButton9, 32, 18, 22);
    em(grd_BO, 60, 18, 300, 72);
    em(GRB_RegraFinanceira, 366, 14, 150, 76);
    em(cxDB_RegraFinanceira, 8, 16, 134, 54);
    groupOrdemCompraAnimais.SetHeight(80);
    em(btnAdicionaOc, 8, 18, 22);
    em(btnExcluiOc, 8, 42, 22);
    em(grd_OrdCompAnimais, 36, 18, 400, 56);
    GroupBox1.SetHeight(110);
    em(b_add_ordem, 8, 18, 22);
    em(b_exclui_ordem, 8, 42, 22);
    em(grd_OrdemCompra, 36, 18, 400, 60);
    em(panel_Solicitante, 36, 80, 400, 26);
    em(Label15, 0, 4, 70, h - 4);
    em(DBEdit11, 74, 1, 70);
    em(b_solicitante, 146, 1, 22);
    em(DBText16, 172, 4, 226, h - 4);
    grbOrdemAbastecimento.SetHeight(70);
    em(grd_OrdemAbastecimento, 8, 18, 428, 46);
    Panel25.SetHeight(26);
    em(Label16, 4, 5, 60, h - 4);
    em(DBText6, 66, 5, 160, h - 4);
    em(Label17, 236, 5, 46, h - 4);
    em(DBText7, 284, 5, 100, h - 4);

    // Upper page control.
    Transporte.posiciona();
    Contabil.posiciona();
    Energia.posiciona();

    Totais.posiciona();

    // Page contents.
    Itens.posiciona();
    Impostos.posiciona();
    Frete.posiciona();
    Financeiro.posiciona();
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
    Q_Parametros.SQL().Assign({ QStringLiteral("SELECT /*PRG #1753*/ P.SERIE_MATERIA_PRIMA, "
                                               "P.ESPECIE_MATERIA_PRIMA, P.CONTROLA_NUMERACAO_NOTA,"),
        QStringLiteral(
            "       P.ESPECIE_DEVOLUCAO_SAIDA, P.SERIE_DEVOLUCAO_SAIDA, P.FECHAMENTO_FRETE_FATURAMENTO,"),
        QStringLiteral(
            "       P.GERA_DESC_TIT_ACORDO_COMERCIAL, P.SERIE_NOTA_PRODUTOR, P.ESPECIE_NOTA_PRODUTOR,"),
        QStringLiteral("       P.SERIE_NOTA_PRODUTOR_DEVOLUCAO, P.ESPECIE_NOTA_PRODUTOR_DEVOLUCAO, "
                       "P.LIMITE_QUEBRA_PESO,"),
        QStringLiteral("       NVL(P.VERSAO_XML_NFE, '3.10') VERSAO_XML_NFE,"),
        QStringLiteral("       NVL(F.UTILIZA_COMPENSACAO_FINANCEIRA, 0) UTILIZA_COMPENSACAO_FINANCEIRA"),
        QStringLiteral("  FROM NORVA_VEN.PARAMETROS P, NORVA_FIN.PARAMETROS F"),
        QStringLiteral(" WHERE F.CODIGO_EMPRESA(+) = P.CODIGO_EMPRESA"),
        QStringLiteral("   AND P.CODIGO_EMPRESA = :CODIGO_EMPRESA") });
    Q_Ordem_Compra_Entregue.SQL().Assign({ QStringLiteral("SELECT /*PRG #1753*/ O.SEQUENCIAL_NOTA_ENTRADA, "
                                                          "O.ANO_ORDEM_COMPRA, O.NUMERO_ORDEM_COMPRA,"),
        QStringLiteral("       O.DATA_EMISSAO, O.VALOR_TOTAL,"),
        QStringLiteral("       SUBSTR(NVL(CP.DESCRICAO, "
                       "NORVA_MAT.PKG_ORDEM_COMPRA.CONCATENA_FORMA_PAGAMENTO(O.ANO_ORDEM_COMPRA,"),
        QStringLiteral("              O.NUMERO_ORDEM_COMPRA)), 1, 40) PRAZO_PAGAMENTO"),
        QStringLiteral(
            "  FROM NORVA_MAT.V_ORDEM_COMPRA_ENTREGUE O, NORVA_MAT.COTACAO C, NORVA_MAT.CONDICAO_PAGAMENTO "
            "CP"),
        QStringLiteral(" WHERE C.SEQUENCIAL_COTACAO(+) = O.SEQUENCIAL_COTACAO"),
        QStringLiteral("   AND CP.CODIGO_CONDICAO_PAGAMENTO(+) = C.CODIGO_CONDICAO_PAGAMENTO"),
        QStringLiteral("   AND O.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA") });
    Q_Ordem_Compra_Entregue.SetCachedUpdates(true);
    Q_BO.SQL().Assign(
        { QStringLiteral(
              "SELECT /*PRG #1753*/ B.ID_BOLETIM_OCORRENCIA_DEV, B.DATA_OCORRENCIA, S.NOTA_SAIDA, S.SERIE,"),
            QStringLiteral("       DECODE(B.OPERACAO, 'I', 'Integral', 'P', 'Parcial') OPERACAO"),
            QStringLiteral("  FROM NORVA_VEN.BOLETIM_OCORRENCIA_DEV B, NORVA_VEN.NOTA_SAIDA S"),
            QStringLiteral(" WHERE S.SEQUENCIAL_NOTA_SAIDA = B.SEQUENCIAL_NOTA_SAIDA"),
            QStringLiteral("   AND B.OPERACAO <> 'R'"),
            QStringLiteral("   AND B.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA") });
    Q_OrdemAbastecimento.SQL().Assign({ QStringLiteral("SELECT /*PRG #1753*/ A.*, V.NUMERO_VIAGEM"),
        QStringLiteral("  FROM NORVA_FIS.CTE_VIAGEM_ABASTECIMENTO A, NORVA_FIS.CTE_VIAGEM V"),
        QStringLiteral(" WHERE V.ID_CTE_VIAGEM = A.ID_CTE_VIAGEM"),
        QStringLiteral("   AND A.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA") });
    Q_VerificaNotasReferenciadas.SQL().Assign(
        { QStringLiteral(
              "SELECT /*PRG #1753*/ "
              "norva_mat.pkg_nota_entrada.verificanotareferenciada(:SEQUENCIAL_NOTA_ENTRADA) REFERENCIADA"),
            QStringLiteral("  FROM DUAL") });
    Q_CartaFrete.SQL().Assign(
        { QStringLiteral(
              "SELECT /*PRG #1753*/ CF.SEQUENCIAL_CARTA_FRETE, CF.NUMERO_CARTA_FRETE, C.NUMERO_CTE, "
              "E.RAZAO_SOCIAL"),
            QStringLiteral("  FROM norva_fis.cte_carta_frete CF, NORVA_FIS.CTE C, NORVA_FIS.EMPRESA E"),
            QStringLiteral(" WHERE C.ID_CTE(+) = CF.ID_CTE"),
            QStringLiteral("   AND E.CODIGO_EMPRESA(+) = C.CODIGO_EMPRESA"),
            QStringLiteral("   AND CF.sequencial_carta_frete = :sequencial_carta_frete") });
    Q_EspecieSerie.SQL().Assign({ QStringLiteral("SELECT /*PRG #1753*/ M.ESPECIE, M.SERIE"),
        QStringLiteral("  FROM NORVA_FIS.MODELO_DOCUMENTO M"),
        QStringLiteral(" WHERE M.CODIGO_MODELO_DOCUMENTO = :CODIGO_MODELO_DOCUMENTO") });
    Q_UF.SQL().Assign({ QStringLiteral("SELECT /*PRG #1753*/ ' ' UF FROM DUAL"), QStringLiteral("UNION"),
        QStringLiteral("SELECT E.UF FROM NORVA_MAT.ESTADO E"), QStringLiteral(" ORDER BY 1") });
    qryOrdCompAnimais.SQL().Assign({ QStringLiteral("SELECT /*PRG #1753*/ O.*"),
        QStringLiteral("  FROM NORVA_MAT.NOTA_ENTRADA_ORDEM_COMPRA_GADO O"),
        QStringLiteral(" WHERE O.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA") });
    qryOrdCompAnimais.SetCachedUpdates(true);
    Q_NumeroNFe.SQL().Assign(
        { QStringLiteral(
              "SELECT /*PRG #1753*/ NORVA_MAT.GERAR_NUMERO_NFE(:CODIGO_EMPRESA, :TIPO_NOTA) NUMERO_NOTA"),
            QStringLiteral("  FROM DUAL") });
}

void TF_Nota_Entrada_Detalhe_Novo::ligaCampo(ui::DataBinding& controle, const QString& campo)
{
    controle.SetDataSource(&Lista.DS_Nota_Entrada);
    controle.SetDataField(campo);
}

db::Field* TF_Nota_Entrada_Detalhe_Novo::campo(const QString& nome) const
{
    return Lista.Q_Nota_Entrada.Active() ? Lista.Q_Nota_Entrada.FindField(nome) : nullptr;
}

QString TF_Nota_Entrada_Detalhe_Novo::situacao() const
{
    const db::Field* f = campo(QStringLiteral("SITUACAO"));
    return f ? f->AsString() : QString();
}

double TF_Nota_Entrada_Detalhe_Novo::chaveNota() const
{
    const db::Field* f = campo(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"));
    return f ? f->AsFloat() : 0;
}

bool TF_Nota_Entrada_Detalhe_Novo::emInsercao() const
{
    return MainTable && MainTable->State() == db::DataSetState::Insert;
}

bool TF_Nota_Entrada_Detalhe_Novo::emEdicao() const
{
    return MainTable && MainTable->State() == db::DataSetState::Edit;
}

void TF_Nota_Entrada_Detalhe_Novo::reabreComChave(db::Query& query, const QString& parametro)
{
    query.Close();
    query.ParamByName(parametro)->SetAsFloat(chaveNota());
    query.Open();
}

void TF_Nota_Entrada_Detalhe_Novo::executaBloco(const QString& chamada)
{
    auto bloco = NovaQuery();
    bloco->SQL().Add(QStringLiteral("BEGIN"));
    bloco->SQL().Add(chamada);
    bloco->SQL().Add(QStringLiteral("  COMMIT; "));
    bloco->SQL().Add(QStringLiteral("END;"));
    bloco->ParamByName(QStringLiteral("sequencial_nota"))->SetAsFloat(chaveNota());
    bloco->ExecSQL();
}

void TF_Nota_Entrada_Detalhe_Novo::gravaCabecalho()
{
    if (!MainTable)
        return;
    if (MainTable->State() == db::DataSetState::Browse)
        MainTable->Edit();
    Grava();
    MainTable->Edit();
}

void TF_Nota_Entrada_Detalhe_Novo::geraItens()
{
    executaBloco(QStringLiteral(" norva_mat.pkg_item_entrada.gera_item_entrada(:sequencial_nota);"));
}

void TF_Nota_Entrada_Detalhe_Novo::HabilitaFornecedorOuCliente(int devolucao)
{
    const bool cliente = devolucao == 1;
    Label1.SetCaption(cliente ? QStringLiteral("Cliente") : QStringLiteral("Fornecedor"));
    DBEdit1.SetDataField(cliente ? QStringLiteral("CODIGO_CLIENTE") : QStringLiteral("CODIGO_FORNECEDOR"));
    DBEdtCNPJPessoa.SetDataField(cliente ? QStringLiteral("CGC_CLIENTE") : QStringLiteral("CGC_FORNECEDOR"));
    DBText1.SetDataField(
        cliente ? QStringLiteral("RAZAO_SOCIAL_CLIENTE") : QStringLiteral("RAZAO_SOCIAL_FORNECEDOR"));
}

bool TF_Nota_Entrada_Detalhe_Novo::validar_emissao_compra()
{
    const QVariant categoria
        = Lista.Q_Nota_Entrada.FieldValues(QStringLiteral("SEQUENCIAL_CATEGORIA_ENTRADA"));
    if (categoria.isNull())
        return false;
    const QVariant valida = BuscaValorCampo(QStringLiteral("NORVA_MAT.CATEGORIA_NOTA_ENTRADA"),
        QStringLiteral("VALIDAR_EMISSAO_ORDEM_COMPRA"), QStringLiteral("SEQUENCIAL_CATEGORIA_ENTRADA"),
        QString(), categoria);
    return !valida.isNull() && valida.toDouble() == 1;
}

QString TF_Nota_Entrada_Detalhe_Novo::retornaSituacaoNfe(double sequencialNotaEntrada)
{
    auto q = NovaQuery();
    q->SQL().Add(QStringLiteral("SELECT /*PRG #1753*/ NF.SITUACAO"));
    q->SQL().Add(QStringLiteral("  FROM NORVA_MAT.NOTA_ENTRADA N, NORVA_NFE.NOTA_FISCAL NF"));
    q->SQL().Add(QStringLiteral(" WHERE NF.ID_NOTA_FISCAL = N.ID_NOTA_FISCAL"));
    q->SQL().Add(QStringLiteral("   AND N.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA"));
    q->ParamByName(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"))->SetAsFloat(sequencialNotaEntrada);
    q->Open();
    return q->IsEmpty() ? QStringLiteral("D") : q->FieldByName(QStringLiteral("SITUACAO"))->AsString();
}

void TF_Nota_Entrada_Detalhe_Novo::FormCreate(ui::Component* Sender)
{
    TF_DetailGrid2::FormCreate(Sender);
    LblResultadoSefaz.SetCaption(QString());
    exibicao.tamanho_form = 0;
    exibicao.codigo_fornecedor_pesquisa_lupa = 0;
}

void TF_Nota_Entrada_Detalhe_Novo::FormDestroy(ui::Component*)
{
    TimerSefaz.SetEnabled(false);
}

void TF_Nota_Entrada_Detalhe_Novo::EnviaReclassificacao(bool)
{
}

void TF_Nota_Entrada_Detalhe_Novo::FormShow(ui::Component* Sender)
{
    db::Query& nota = Lista.Q_Nota_Entrada;
    auto valor = [this](const char* nome) {
        const db::Field* f = campo(QString::fromLatin1(nome));
        return f ? f->Value() : QVariant();
    };
    auto texto = [&valor](const char* nome) { return valor(nome).toString(); };
    auto numero = [&valor](const char* nome) { return valor(nome).toDouble(); };

    // 1-2: state of this showing.
    SetWindowState(ui::wsMaximized);
    regrasCategoria.v_credito_icms_ativo_permanente = 0;
    exibicao.V_Carrega_CPF_CNPJ = false;
    exibicao.nao_gravou_detalhe = false;
    exibicao.v_larguracoluna = 193;
    regrasCategoria.utiliza_registroc100 = 0;
    regrasCategoria.vObrigatorioTituloPagar = 0;
    regrasCategoria.vRealizaApontamentoRetornoNotaRemessa = 0;
    OnCommit = [this](bool exclusao) { EnviaReclassificacao(exclusao); };
    FirstTabField = &DBEdit1;
    exibicao.vCGCFornecedorold = texto("CODIGO_FORNECEDOR");
    pnlPageControl2.SetHeight(95);
    TF_DetailGrid2::FormShow(Sender);

    exibicao.quebraPeso = 0;
    regrasCategoria.utilizaQuantidadeCaixa = 0;
    regrasCategoria.vNFE_Produtor_Rural = 0;
    regrasCategoria.vNF_Frete = 0;
    exibicao.auxT = emInsercao() ? 0 : 1;
    exibicao.v_codigo_cliente_old = numero("CODIGO_CLIENTE");
    exibicao.v_codigo_fornecedor_old = numero("CODIGO_FORNECEDOR");
    exibicao.GERAR_ITEM_ENTRADA = BuscaConfiguracao(QStringLiteral("GERAR_ITEM_ENTRADA")).toInt();

    // 3: the children of the invoice.
    Q_Parametros.Close();
    Q_Parametros.ParamByName(QStringLiteral("CODIGO_EMPRESA"))->SetAsFloat(numero("CODIGO_EMPRESA"));
    Q_Parametros.Open();
    reabreComChave(Anexos.Q_NotaEntradaAnexos);
    reabreComChave(Q_Ordem_Compra_Entregue);
    reabreComChave(Financeiro.Q_Titulo_Pagar);
    exibicao.vSelecao = true;
    try {
        reabreComChave(Itens.Q_Item_Entrada);
    } catch (...) {
        exibicao.vSelecao = false;
        throw;
    }
    exibicao.vSelecao = false;
    reabreComChave(Frete.Q_Frete_Nota);
    const double codigoPais
        = BuscaValorCampo(QStringLiteral("NORVA_FIS.PAIS PAIS, NORVA_FIS.EMPRESA EMPRESA"),
            QStringLiteral("PAIS.CODIGO_PAIS"), QStringLiteral("EMPRESA.CODIGO_EMPRESA"),
            QStringLiteral("PAIS.ID_PAIS = EMPRESA.ID_PAIS"), valor("CODIGO_EMPRESA"))
              .toDouble();
    Impostos.Q_Grid_Tributacao.Close();
    Impostos.Q_Grid_Tributacao.ParamByName(QStringLiteral("frete"))->SetAsFloat(numero("EH_FRETE"));
    Impostos.Q_Grid_Tributacao.ParamByName(QStringLiteral("codigo_pais"))->SetAsFloat(codigoPais);
    reabreComChave(Impostos.Q_Grid_Tributacao);
    Energia.qryTipoLigacao.Close();
    Energia.qryTipoLigacao.Open();
    Energia.qryGrupoTensao.Close();
    Energia.qryGrupoTensao.Open();

    // 4-5
    Energia.ConfiguraAbaEnergia();
    for (const char* nome : { "base_calculo", "IMPOSTO_CREDITADO" })
        if (db::Field* f = Impostos.Q_Grid_Tributacao.FindField(QString::fromLatin1(nome)))
            f->SetDisplayFormat(QStringLiteral("#,###,###,##0.00"));
    if (db::Field* f = Impostos.Q_Grid_Tributacao.FindField(QStringLiteral("ALIQUOTA")))
        f->SetDisplayFormat(QStringLiteral("#,###,###,##0.0000"));
    if (!Impostos.Q_Grid_Tributacao.IsEmpty())
        if (const db::Field* f
            = Impostos.Q_Grid_Tributacao.FindField(QStringLiteral("codigo_natureza_operacao")))
            Impostos.Edit1.SetText(f->AsString());

    // 6-8
    Impostos.Q_Outra_Tributacao.Close();
    Impostos.Q_Outra_Tributacao.ParamByName(QStringLiteral("codigo_pais"))->SetAsFloat(codigoPais);
    Impostos.Q_Outra_Tributacao.ParamByName(QStringLiteral("frete"))->SetAsFloat(numero("EH_FRETE"));
    reabreComChave(Impostos.Q_Outra_Tributacao);
    reabreComChave(Financeiro.Q_DistribuicaoCusto);
    reabreComChave(Relacionados.q_DocumentosRelacionados);
    Relacionados.Q_TipoDocRelacionados.Close();
    Relacionados.Q_TipoDocRelacionados.Open();

    if (!Relacionados.q_DocumentosRelacionados.IsEmpty()) {
        Relacionados.dbcomboTipo.SetEnabled(false);
        Relacionados.checkRateioManual.SetEnabled(false);
    } else {
        const bool ne = texto("TIPO_DOCUMENTOS_RELACIONADOS") == QLatin1String("NE");
        Relacionados.checkRateioManual.SetVisible(ne);
        Relacionados.checkRateioManual.SetEnabled(ne);
    }
    Relacionados.view_DocumentosRelacionadosVALOR_RATEIO.SetVisible(numero("RATEIO_MANUAL") != 0);
    HabilitaControles(&Relacionados.tsDocumentosRelacionados,
        !(situacao() == QLatin1String("F") || situacao() == QLatin1String("C")));

    const db::Field* origemCusto = Financeiro.Q_DistribuicaoCusto.FindField(QStringLiteral("ORIGEM"));
    const bool custoAutomatico = !Financeiro.Q_DistribuicaoCusto.IsEmpty() && origemCusto
        && origemCusto->AsString() == QLatin1String("A");
    Financeiro.b_ExcluiCusto.SetEnabled(!custoAutomatico);
    Financeiro.MenuItem5.SetEnabled(!custoAutomatico);
    reabreComChave(Financeiro.Q_Total_Custo);
    reabreComChave(Invoices.Q_NotaEntradaInvoice);

    // 9-10
    if (!Impostos.Edit1.Text().isEmpty() && emEdicao()) {
        if (Impostos.Edit1.CanFocus())
            Impostos.Edit1Exit(&Impostos.Edit1);
        else
            Impostos.Label32.SetCaption(QString());
    } else {
        Impostos.Label32.SetCaption(QString());
    }
    PageControl1.SetActivePage(&TabSheetItens);
    Conferencia.pgcConferencia.SetActivePageIndex(0);

    // 11: system parameters of the layout.
    const bool complemento = BuscaConfiguracao(QStringLiteral("VISUALIZA_NUMERO_COMPLEMENTO")).toInt() == 1;
    DBEdit30.SetVisible(complemento);
    Label29.SetVisible(complemento);
    if (BuscaConfiguracao(QStringLiteral("Documento_Nota_Entrada")).toInt() == 1) {
        DBEdit25.SetVisible(true);
        Label29.SetVisible(DBEdit30.Visible());
        DBEdit25.SetLeft(240);
        DBEdit30.SetLeft(316);
        DBEdit25.SetTabOrder(3);
        DBEdit30.SetTabOrder(4);
    } else {
        DBEdit25.SetVisible(false);
        Label29.SetVisible(false);
        DBEdit30.SetLeft(240);
        DBEdit25.SetLeft(316);
        DBEdit30.SetTabOrder(3);
        DBEdit25.SetTabOrder(4);
    }
    Contabil.tbsContabil.SetTabVisible(
        BuscaConfiguracao(QStringLiteral("Utiliza_Objeto_Custo_Entrada")).toInt() == 1);

    // 12: an invoice of origin "R" takes no titles, orders or items by hand.
    const bool origemR = texto("ORIGEM") == QLatin1String("R");
    for (ui::Control* c :
        std::initializer_list<ui::Control*> { &Financeiro.b_add_vencimento, &Financeiro.b_modifica_vencimento,
            &Financeiro.b_exclui_vencimento, &GroupBox1, &Itens.b_add_item, &Itens.b_exclui_item })
        c->SetEnabled(!origemR);
    for (ui::MenuItem* m : { &Financeiro.Adiciona2, &Financeiro.Modifica2, &Financeiro.Exclui2 })
        m->SetEnabled(!origemR);
    Financeiro.grd_Titulo_Pagar.SetEnabled(true);

    // 13-14
    DBEdit28Exit(this);
    if (emInsercao()) {
        for (ui::Control* c :
            std::initializer_list<ui::Control*> { &DBEdit28, &b_categoria, &DBEdit31, &b_indice })
            c->SetEnabled(true);
        DBEdit28.SetColor(ui::clWindow);
        DBEdit31.SetColor(ui::clWindow);
        for (ui::Control* c : std::initializer_list<ui::Control*> {
                 &DBEdit28, &DBEdtCNPJPessoa, &DBEdit4, &DBEdit25, &DBEdit30, &dbNFOrigem, &dbSerieOrigem })
            if (c->CanFocus()) {
                c->SetFocus();
                break;
            }
    } else {
        for (ui::Control* c :
            std::initializer_list<ui::Control*> { &DBEdit28, &b_categoria, &DBEdit31, &b_indice })
            c->SetEnabled(false);
        DBEdit28.SetColor(ui::clMenu);
        DBEdit31.SetColor(ui::clMenu);
        if (DBEdit4.CanFocus())
            DBEdit4.SetFocus();
        else if (TabSheetItens.CanFocus())
            TabSheetItens.SetFocus();
    }

    // 15-16
    botoesSituacao();
    b_conferir_nota.SetEnabled(situacao() != QLatin1String("C") && situacao() != QLatin1String("R"));
    if (emEdicao())
        exibicao.numero_antigo = numero("NOTA_ENTRADA");

    // 17: the financial distribution from the date the system starts keeping it.
    if (emInsercao()) {
        if (!BuscaConfiguracao(QStringLiteral("Data_Sistema_Custo_NE")).isNull()) {
            Financeiro.GrCusto.SetVisible(true);
            Financeiro.grd_Titulo_Pagar.SetEnabled(true);
            for (ui::Control* c : std::initializer_list<ui::Control*> { &Financeiro.b_add_vencimento,
                     &Financeiro.b_modifica_vencimento, &Financeiro.b_exclui_vencimento })
                c->SetEnabled(false);
            for (ui::MenuItem* m : { &Financeiro.Adiciona2, &Financeiro.Modifica2, &Financeiro.Exclui2 })
                m->SetEnabled(false);
        } else {
            Financeiro.GrCusto.SetVisible(false);
        }
    } else {
        Financeiro.GrCusto.SetVisible(dataCustoValida());
    }

    // 18
    exibicao.plano_contas_unificado = BuscaConfiguracao(QStringLiteral("plano_contas_unificado")).toInt();
    if (exibicao.plano_contas_unificado == 1) {
        Financeiro.pnDistribuicaoFinanceiraTopo.SetVisible(!TabSheetItens.TabVisible());
        Contabil.L_Empenho.SetCaption(QStringLiteral("Conta Contábil"));
        Financeiro.view_DistribuicaoCustoDESCRICAO_EMPENHO.SetCaption(QStringLiteral("Conta Contábil"));
        Financeiro.view_DistribuicaoCustoCONTA.SetVisible(false);
        Financeiro.view_DistribuicaoCustoDESCRICAO_CONTA_CONTABIL.SetVisible(false);
        if (emEdicao())
            verifica_conta_contabil(valor("CODIGO_EMPENHO"));
    } else {
        Financeiro.pnDistribuicaoFinanceiraTopo.SetVisible(false);
        Contabil.L_Empenho.SetCaption(QStringLiteral("Empenho"));
        Financeiro.view_DistribuicaoCustoDESCRICAO_EMPENHO.SetCaption(QStringLiteral("Empenho"));
        Financeiro.view_DistribuicaoCustoCONTA.SetVisible(true);
        Financeiro.view_DistribuicaoCustoDESCRICAO_CONTA_CONTABIL.SetVisible(true);
    }

    // 19-21
    leCategoria();
    SpeedButton8.SetEnabled(emEdicao() && regrasCategoria.solicita_boletim_ocorrencia == 1);
    SpeedButton9.SetEnabled(emEdicao() && regrasCategoria.solicita_boletim_ocorrencia == 1);
    exibicao.utiliza_workflow = BuscaValorCampo(QStringLiteral("NORVA_GER.GRUPO_WORKFLOW"),
        QStringLiteral("ATIVO"), QStringLiteral("ID_TABELA_BASE"), QString(), 1)
                                    .toInt();
    panel_Solicitante.SetVisible(exibicao.utiliza_workflow == 1 && regrasCategoria.obriga_ordem_compra == 0
        && regrasCategoria.contrato_despesa == 0);

    // 22-23
    if (Transporte.tbsTransporte.TabVisible())
        Transporte.ExibeCamposPlaca(numero("UTILIZA_PLACA") == 1);
    if (regrasCategoria.valida_comissao) {
        PnlContaCorrente.SetVisible(true);
        Pnl_FechamentoComissaEntidade.SetVisible(false);
    } else if (regrasCategoria.valida_comissao_compra || regrasCategoria.valida_fechamento_frete_compra) {
        PnlContaCorrente.SetVisible(false);
        Pnl_FechamentoComissaEntidade.SetVisible(true);
        Pnl_FechamentoComissaEntidade.SetAlign(ui::alTop);
        lblFechamentoComissaoEntidade.SetCaption(regrasCategoria.valida_comissao_compra
                ? QStringLiteral("Fechamento Comissão Compra")
                : QStringLiteral("Fechamento Frete Compra"));
    } else {
        PnlContaCorrente.SetVisible(false);
        Pnl_FechamentoComissaEntidade.SetVisible(false);
    }

    // 24-25
    reabreComChave(Q_BO);
    reabreComChave(Q_OrdemAbastecimento);
    reabreComChave(qryOrdCompAnimais);
    exibicao.valida_ordem_compra_animais = true;
    exibicao.new_despesas_acessorias = exibicao.old_despesas_acessorias = numero("DESPESAS_ACESSORIAS");
    exibicao.new_total_produtos = exibicao.old_total_produtos = numero("TOTAL_PRODUTOS");
    exibicao.new_descontos = exibicao.old_descontos = numero("DESCONTOS");
    Totais.configuraDescontoNota();

    // 26-27
    const db::Field* pais = Lista.Q_ConfigNorva.Active()
        ? Lista.Q_ConfigNorva.FindField(QStringLiteral("CODIGO_PAIS_EMPRESA"))
        : nullptr;
    if (pais && pais->AsFloat() == 5860) {
        Itens.view_ItensEntradaVALOR_TOTAL.SetCaption(QStringLiteral("IVA"));
        Impostos.GrIcmsIpi.SetCaption(QStringLiteral("IVA"));
    } else {
        Itens.view_ItensEntradaVALOR_TOTAL.SetCaption(QStringLiteral("Valor Total"));
        Impostos.GrIcmsIpi.SetCaption(QStringLiteral("ICMS/IPI/PIS/COFINS/ISS"));
    }
    if (texto("TIPO_ENTIDADE") == QLatin1String("E"))
        if (db::Field* f = nota.FindField(QStringLiteral("NOTA_ENTRADA"))) {
            f->SetDisplayFormat(QString());
            f->SetEditMask(QString());
        }

    // 28
    reabreComChave(Q_VerificaNotasReferenciadas);
    if (vazio(campo(QStringLiteral("SEQUENCIAL_CARTA_FRETE")))) {
        Q_CartaFrete.Close();
        gbCartaFrete.SetVisible(false);
    } else {
        Q_CartaFrete.Close();
        Q_CartaFrete.ParamByName(QStringLiteral("sequencial_carta_frete"))
            ->SetAsFloat(numero("SEQUENCIAL_CARTA_FRETE"));
        Q_CartaFrete.Open();
        gbCartaFrete.SetVisible(true);
    }

    // 29-31
    ExibeCamposTransparentes();
    Conferencia.verificaWorkflow();
    habilitaDesabilitaCampos();
    ativaDesativaTela(!situacaoBloqueada(situacao()));
    exibePageControlInferior();
    Q_EspecieSerie.Close();
    Q_EspecieSerie.ParamByName(QStringLiteral("CODIGO_MODELO_DOCUMENTO"))
        ->SetAsString(texto("CODIGO_MODELO_DOCUMENTO"));
    Q_EspecieSerie.Open();
    habilitaRegraFinanceira();

    // 32-33: the access-key check starts afresh.
    exibicao.v_codigo_modelo_documento_old = texto("CODIGO_MODELO_DOCUMENTO");
    exibicao.v_sequencial_categoria_entrada_old = numero("SEQUENCIAL_CATEGORIA_ENTRADA");
    exibicao.ErroChaveAcessoSefaz = QStringLiteral("N");
    exibicao.v_ChaveAcessoNfe.clear();
    exibicao.SincronizaTecnoSpeed = 0;
    btnSefazOk.SetVisible(false);
    btnSefazErro.SetVisible(false);
    SBSinconizaSEFAZ.SetEnabled(false);
    SBConsultaSEFAZ.SetEnabled(false);
    atualizaConsultaChaveAcesso();
    Itens.ExibeBotaoHistoricoOC();
    configuraPropriedadeRural();

    // 34-35
    if (exibicao.encontrouDivergencia) {
        PageControl1.SetActivePage(&Conferencia.TabSheetConferencia);
        PageControl1Change(&PageControl1);
    }
    exibicao.V_Carrega_CPF_CNPJ = true;

    // 36: an invoice sent for analysis is locked, header and closing included. Enabling the screen
    // again leaves the closing, protocol and order controls to their own situation rules.
    if (texto("SITUACAO_NOTA") != QLatin1String("O")) {
        HabilitaTelaSituacaoNota(true);
        b_conferir_nota.SetEnabled(situacao() != QLatin1String("C") && situacao() != QLatin1String("R"));
        botoesSituacao();
        GroupBox1.SetEnabled(!origemR);
    } else {
        HabilitaTelaSituacaoNota(false);
        ativaDesativaTela(false);
        b_conferir_nota.SetCaption(kFecharNota);
        FecharNota1.SetCaption(QStringLiteral("Fechar Nota"));
        // The lock covers the conference page too; the sending must still be undoable.
        Conferencia.b_EnviarAnalise.SetEnabled(true);
    }

    // 37
    if (NotaGeradaPorImportacao && regrasCategoria.contrato_despesa == 1) {
        if (nota.State() == db::DataSetState::Browse)
            nota.Edit();
        nota.FieldByName(QStringLiteral("NUMERO_TITULO"))->SetAsString(Lista.v_numero_titulo);
        edtParcelaExit(&edtParcela);
    }

    // 38: titles compensated against the invoice.
    const db::Field* compensacao = Q_Parametros.FindField(QStringLiteral("UTILIZA_COMPENSACAO_FINANCEIRA"));
    const bool compensa
        = compensacao && !Q_Parametros.IsEmpty() && compensacao->AsFloat() == 1 && numero("DEVOLUCAO") == 0;
    Financeiro.tbsTituloReceber.SetTabVisible(compensa);
    Financeiro.pgcTitulos.SetVisible(compensa);
    Financeiro.GrCusto.SetHeight(Financeiro.TabSheetCusto.Height() / 2);
    if (compensa) {
        reabreComChave(Financeiro.Q_Titulo_Compensacao);
        Financeiro.GrTitulo.SetParent(&Financeiro.tbsTituloPagar);
        Financeiro.GrTitulo.SetCaption(QString());
    } else {
        Financeiro.GrTitulo.SetParent(&Financeiro.TabSheetCusto);
        Financeiro.GrTitulo.SetCaption(QStringLiteral(" Títulos a Pagar "));
    }

    // 39
    exibicao.V_Ressarcimento_Automatico = BuscaRessarcimentoAutomatico();
}

void TF_Nota_Entrada_Detalhe_Novo::PageControl1Change(ui::Component*)
{
    ui::TabSheet* pagina = PageControl1.ActivePage();
    const QString sit = situacao();

    // 1-2
    reabreComChave(Q_VerificaNotasReferenciadas);
    if (pagina == &Impostos.TabSheetImpostos && Impostos.GrIcmsIpi.Visible()) {
        auto conta = NovaQuery();
        conta->SQL().Add(
            QStringLiteral("SELECT /*PRG #1753*/ COUNT(*) QUANTIDADE FROM NORVA_MAT.TRIBUTACAO_ENTRADA"));
        conta->SQL().Add(QStringLiteral(" WHERE SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA"));
        conta->ParamByName(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"))->SetAsFloat(chaveNota());
        conta->Open();
        if (conta->FieldByName(QStringLiteral("QUANTIDADE"))->AsFloat() == 0)
            executaBloco(
                QStringLiteral(" norva_mat.pkg_tributacao_entrada.gera_tributacao_item(:sequencial_nota);"));
        auto naturezas = NovaQuery();
        naturezas->SQL().Add(QStringLiteral("SELECT /*PRG #1753*/ DISTINCT CODIGO_NATUREZA_OPERACAO"));
        naturezas->SQL().Add(QStringLiteral("  FROM NORVA_MAT.TRIBUTACAO_ENTRADA"));
        naturezas->SQL().Add(QStringLiteral(" WHERE SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA"));
        naturezas->SQL().Add(QStringLiteral(" ORDER BY CODIGO_NATUREZA_OPERACAO"));
        naturezas->ParamByName(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"))->SetAsFloat(chaveNota());
        naturezas->Open();
        QStringList lista;
        for (; !naturezas->Eof(); naturezas->Next())
            lista << naturezas->Fields(0)->AsString();
        Impostos.Edit1.SetItems(lista);
        if (lista.isEmpty()) {
            Impostos.Edit1.SetText(QString());
            Impostos.Label32.SetCaption(QString());
        } else {
            Impostos.Edit1.SetItemIndex(0);
        }
        Impostos.AtualizaGradeTributacao();
    }

    // 3: an invoice without items takes them from its documents when the system asks for it.
    if (pagina == &TabSheetItens) {
        reabreComChave(Itens.Q_Item_Entrada);
        if (Itens.Q_Item_Entrada.IsEmpty() && exibicao.GERAR_ITEM_ENTRADA == 1) {
            if (sit != QLatin1String("F"))
                gravaCabecalho();
            geraItens();
            reabreComChave(Itens.Q_Item_Entrada);
        }
        Itens.cbCampoPesq.SetItemIndex(0);
        Itens.edtPesq.Clear();
        if (TabSheetItens.Enabled() && Itens.edtPesq.CanFocus())
            Itens.edtPesq.SetFocus();
        Itens.view_ItensEntradaNOTA_REMESSA.SetVisible(
            regrasCategoria.vRealizaApontamentoRetornoNotaRemessa == 1);
    }

    // 4-6
    Conferencia.RecepcaoFisicaDBProduto.SetWidth(exibicao.v_larguracoluna);
    habilitaDesabilitaCampos();
    if (pagina == &Conferencia.TabSheetConferencia) {
        reabreComChave(Conferencia.Q_Compra);
        reabreComChave(Conferencia.Q_DivergenciaRecepcaoFisica, QStringLiteral("p_sequencial_nota_entrada"));
        reabreComChave(Conferencia.Q_DivergenciaRecepcaoFisicaDet, QStringLiteral("p_sequencial_nota"));
        Conferencia.existemItensCompostos();
        const db::Field* console = Lista.Q_NotaEntradaParametro.Active()
            ? Lista.Q_NotaEntradaParametro.FindField(QStringLiteral("UTILIZA_CONSOLE_DIVERGENCIA"))
            : nullptr;
        ui::TabSheet* destino = console && console->AsFloat() == 1 ? &Conferencia.tbsDivergenciaCompra
                                                                   : &Conferencia.tbsDivergenciaNota;
        Conferencia.grpRecepcaoFisica.SetParent(destino);
        Conferencia.Splitter3.SetParent(destino);
        Conferencia.pgcConferenciaChange(&Conferencia.pgcConferencia);
    }

    // 7-8
    if (pagina == &Equipamento.TabSheetEquipamento)
        reabreComChave(Equipamento.Q_HistoricoEquip);
    if (pagina == &Financeiro.TabSheetCusto) {
        if (sit != QLatin1String("F"))
            gravaCabecalho();
        if (dataCustoValida()) {
            Financeiro.GrCusto.SetVisible(true);
            executaBloco(
                QStringLiteral(" norva_mat.pkg_nota_entrada_custo.Gera_Custo_Nota_Frete(:sequencial_nota);"));
        } else {
            Financeiro.GrCusto.SetVisible(false);
        }
        reabreComChave(Financeiro.Q_DistribuicaoCusto);
        reabreComChave(Financeiro.Q_Total_Custo);
        if (Financeiro.tbsTituloReceber.TabVisible())
            reabreComChave(Financeiro.Q_Titulo_Compensacao);
    }

    // 9: tax buttons by the origin of the line.
    const bool temTributacao = Impostos.Q_Grid_Tributacao.Active() && !Impostos.Q_Grid_Tributacao.IsEmpty();
    if (TabSheetItens.TabVisible()) {
        if (temTributacao) {
            const db::Field* origem = Impostos.Q_Grid_Tributacao.FindField(QStringLiteral("origem"));
            const bool manual = !origem || origem->AsString() != QLatin1String("A");
            Impostos.b_exclui_tributacao.SetEnabled(manual);
            Impostos.MenuItem11.SetEnabled(manual);
        }
    } else if (temTributacao) {
        Impostos.MenuItem11.SetEnabled(true);
        Impostos.b_exclui_tributacao.SetEnabled(true);
        geraItens();
    } else {
        Impostos.MenuItem9.SetEnabled(true);
        Impostos.MenuItem11.SetEnabled(true);
        Impostos.b_adiciona_tributacao.SetEnabled(true);
        Impostos.b_exclui_tributacao.SetEnabled(true);
    }

    // 10-12
    if (exibicao.auxT == 0)
        DBDateEdit1.SetEnabled(Financeiro.Q_Titulo_Pagar.Active() && Financeiro.Q_Titulo_Pagar.IsEmpty());
    if (pagina == &Impostos.TabSheetImpostos)
        reabreComChave(Impostos.Q_Outra_Tributacao);
    ativaDesativaTela(!situacaoBloqueada(sit));
    Impostos.Panel13.SetVisible(false);

    // 13-15
    if (pagina == &Financeiro.TabSheetCusto) {
        reabreComChave(Financeiro.Q_Titulo_Pagar);
        Financeiro.controlaBotoesTitulosPagar();
    }
    if (pagina == &Relacionados.tsDocumentosRelacionados) {
        if (!Q_Parametros.Active()) {
            Q_Parametros.ParamByName(QStringLiteral("CODIGO_EMPRESA"))
                ->SetAsFloat(campo(QStringLiteral("CODIGO_EMPRESA"))
                        ? campo(QStringLiteral("CODIGO_EMPRESA"))->AsFloat()
                        : 0);
            Q_Parametros.Open();
        }
        if (Relacionados.q_DocumentosRelacionados.Active()
            && !Relacionados.q_DocumentosRelacionados.IsEmpty()) {
            Relacionados.dbcomboTipo.SetEnabled(false);
            Relacionados.checkRateioManual.SetEnabled(false);
        }
        const db::Field* tipo = campo(QStringLiteral("TIPO_DOCUMENTOS_RELACIONADOS"));
        const QString tipoDoc = tipo ? tipo->AsString() : QString();
        const db::Field* frete = campo(QStringLiteral("EH_FRETE"));
        const db::Field* faturamento = Q_Parametros.FindField(QStringLiteral("FECHAMENTO_FRETE_FATURAMENTO"));
        Relacionados.view_DocumentosRelacionadosVALOR_FRETE.SetVisible(tipoDoc == QLatin1String("NS") && frete
            && frete->AsFloat() == 1 && faturamento && !Q_Parametros.IsEmpty()
            && faturamento->AsFloat() == 1);
        Relacionados.view_DocumentosRelacionadosDATA_EMISSAO.SetVisible(tipoDoc == QLatin1String("CT"));
        Relacionados.view_DocumentosRelacionadosDATA_ENTRADA.SetVisible(
            !Relacionados.view_DocumentosRelacionadosDATA_EMISSAO.Visible());
    }
    if (pagina == &Anexos.tabAnexos && !situacaoBloqueada(sit)) {
        const db::Field* tipo = Anexos.Q_NotaEntradaAnexos.Active()
            ? Anexos.Q_NotaEntradaAnexos.FindField(QStringLiteral("TIPO"))
            : nullptr;
        const bool propria
            = tipo && !Anexos.Q_NotaEntradaAnexos.IsEmpty() && tipo->AsString() == QLatin1String("N");
        Anexos.B_ModificaAnexos.SetEnabled(propria);
        Anexos.B_ExcluiAnexos.SetEnabled(propria);
    }

    // 16
    Conferencia.verificaWorkflow();
}

void TF_Nota_Entrada_Detalhe_Novo::ativaDesativaTela(bool status)
{
    const QString sit = situacao();

    // 1: the closing button reopens a locked invoice, except one awaiting analysis.
    if (status || sit == QLatin1String("O")) {
        b_conferir_nota.SetCaption(kFecharNota);
        FecharNota1.SetCaption(QStringLiteral("Fechar Nota"));
    } else {
        b_conferir_nota.SetCaption(kReabrirNota);
        FecharNota1.SetCaption(QStringLiteral("Reabrir Nota"));
    }

    // 2
    for (ui::Control* c : std::initializer_list<ui::Control*> { &Panel1, &Panel7, &GroupBox2,
             &Itens.grd_ItensEntrada, &Itens.Panel8, &Impostos.grd_Tributacao, &Impostos.Panel13,
             &Impostos.grd_OutrosImpostos, &Impostos.Panel12, &Frete.grd_FreteNota, &Frete.panelFrete,
             &Financeiro.pnDistribuicaoFinanceiraTopo, &Financeiro.Panel16, &Financeiro.grd_DistribuicaoCusto,
             &Financeiro.grd_Titulo_Pagar, &Financeiro.pgcTitulos, &Relacionados.Panel35, &Anexos.Panel3,
             &Conferencia.TabSheetConferencia, &Equipamento.TabSheetEquipamento, &Invoices.TabInvoice,
             &Invoices.Panel26, &Equipamento.Panel22 })
        HabilitaControles(c, status);
    for (ui::Control* c : std::initializer_list<ui::Control*> {
             &Itens.cbCampoPesq, &Impostos.b_del_tributacao, &Impostos.Edit1, &pnTopoEsquerdo })
        c->SetEnabled(status);
    // A look-up button never opens a field that is itself closed (company, category and currency
    // of an existing invoice).
    for (auto [edit, botao] : { std::pair<ui::Control*, ui::Control*> { &DBEdit5, &b_empresa },
             { &DBEdit28, &b_categoria }, { &DBEdit31, &b_indice } })
        if (!edit->Enabled())
            botao->SetEnabled(false);
    if (status && regrasCategoria.v_credito_icms_ativo_permanente == 1) {
        for (ui::Control* c : std::initializer_list<ui::Control*> { &Financeiro.b_add_vencimento,
                 &Financeiro.b_modifica_vencimento, &Financeiro.b_exclui_vencimento })
            c->SetEnabled(false);
        for (ui::MenuItem* m : { &Financeiro.Adiciona2, &Financeiro.Modifica2, &Financeiro.Exclui2 })
            m->SetEnabled(false);
    }

    // 3: related documents are typed by hand only where the category allows it.
    if (sit != QLatin1String("F")) {
        const db::Field* categoria = campo(QStringLiteral("SEQUENCIAL_CATEGORIA_ENTRADA"));
        bool permite = false;
        if (!vazio(categoria))
            permite = BuscaValorCampo(QStringLiteral("NORVA_MAT.Categoria_Nota_Entrada"),
                          QStringLiteral("PERMITIR_DIGITACAO_MANUAL"),
                          QStringLiteral("Sequencial_Categoria_Entrada"), QString(), categoria->Value())
                          .toString()
                == QLatin1String("1");
        HabilitaControles(&Relacionados.tsDocumentosRelacionados, permite);
    }

    // 4: a locked invoice still opens its items, distribution and titles read-only.
    if (!status) {
        Itens.b_modifica_item.SetEnabled(true);
        Financeiro.b_ModificaCusto.SetEnabled(true);
        Financeiro.b_modifica_vencimento.SetEnabled(regrasCategoria.v_credito_icms_ativo_permanente != 1);
    }

    // 5
    botoesSituacao();
    const bool contratoAberto = sit == QLatin1String("A") || sit == QLatin1String("D");
    for (ui::Control* c : std::initializer_list<ui::Control*> {
             &edtContrato, &btnContrato, &edtParcela, &btnParcela, &edtDataVencimento })
        c->SetEnabled(contratoAberto);

    // 6
    if (Impostos.Q_Outra_Tributacao.Active() && !Impostos.Q_Outra_Tributacao.IsEmpty()) {
        const db::Field* origem = Impostos.Q_Outra_Tributacao.FindField(QStringLiteral("ORIGEM"));
        const bool manual = !origem || origem->AsString() != QLatin1String("A");
        Impostos.b_modifica_tributacao.SetEnabled(manual);
        Impostos.b_del_tributacao.SetEnabled(Impostos.b_del_tributacao.Enabled() && manual);
    }

    // 7: an imported invoice being altered keeps what came from its document.
    const db::Field* importada = campo(QStringLiteral("IMPORTADA"));
    if (!importada || importada->AsFloat() != 1 || emInsercao()) {
        b_add_ordem.SetEnabled(contratoAberto);
    } else {
        for (ui::Control* c : std::initializer_list<ui::Control*> { &panel_propriedade, &Panel25,
                 &Transporte.PnlTransporte, &Contabil.PnlOBjCustoEmpenho, &Totais.PnlPeso,
                 &Energia.pnlNotaEnergiaEletrica, &PnRecepcao, &PnlContaCorrente, &Transporte.PnlQuantVol })
            HabilitaControles(c, false);
        Itens.b_add_item.SetEnabled(false);
        const QString inicial = sit.left(1);
        if (!(inicial == QLatin1String("C") || inicial == QLatin1String("F") || inicial == QLatin1String("O")
                || inicial == QLatin1String("R"))) {
            Totais.DBEdit27.SetEnabled(true);
            Totais.DBEdit27.SetReadOnly(false);
            Totais.DBEdit27.SetColor(ui::clWindow);
        }
        b_add_ordem.SetEnabled(false);
        b_add_ordem.OnClick = nullptr;
        b_exclui_ordem.OnClick = nullptr;
        btnAdicionaOc.OnClick = nullptr;
        btnExcluiOc.OnClick = nullptr;
        groupOrdemCompraAnimais.SetEnabled(true);
    }

    // 8
    btnAdicionaOc.SetEnabled(groupOrdemCompraAnimais.Enabled());
    btnExcluiOc.SetEnabled(groupOrdemCompraAnimais.Enabled());
    if (GroupBox1.Enabled()) {
        b_add_ordem.OnClick = ui::bind(this, &TF_Nota_Entrada_Detalhe_Novo::b_add_ordemClick);
        b_exclui_ordem.OnClick = ui::bind(this, &TF_Nota_Entrada_Detalhe_Novo::b_exclui_ordemClick);
    }
    if (groupOrdemCompraAnimais.Enabled()) {
        btnAdicionaOc.OnClick = ui::bind(this, &TF_Nota_Entrada_Detalhe_Novo::btnAdicionaOcClick);
        btnExcluiOc.OnClick = ui::bind(this, &TF_Nota_Entrada_Detalhe_Novo::btnExcluiOcClick);
    }

    // 9
    habilitaRegraFinanceira();
}

void TF_Nota_Entrada_Detalhe_Novo::FormClose(ui::Component* Sender, ui::TCloseAction& Action)
{
    db::Query& nota = Lista.Q_Nota_Entrada;

    // 1-2: the questions before the base form's save question.
    if (Invoices.TabInvoice.TabVisible()) {
        const db::Field* total = campo(QStringLiteral("VALOR_TOTAL"));
        if ((total ? total->AsFloat() : 0) != exibicao.valor_total_invoice
            && ui::MessageDlg(kPerguntaInvoices, ui::mtConfirmation, ui::mbYesNo) != ui::mrYes) {
            Action = ui::caNone;
            return;
        }
    }
    if (!Lista.v_AprovacaoTituloPagar && situacao() == QLatin1String("D")
        && ui::MessageDlg(kPerguntaDivergencias, ui::mtConfirmation, ui::mbYesNo) != ui::mrYes) {
        Action = ui::caNone;
        if (nota.State() == db::DataSetState::Browse)
            nota.Edit();
        return;
    }

    // 3
    TF_DetailGrid2::FormClose(Sender, Action);
    if (Action == ui::caNone)
        return;

    // 4-5: the list shows the invoice as it was saved.
    FechaQueries(this);
    nota.Close();
    nota.Open();
    TimerSefaz.SetEnabled(false);
}

void TF_Nota_Entrada_Detalhe_Novo::botoesSituacao()
{
    const QString sit = situacao();
    Conferencia.b_baixar.SetEnabled(sit == QLatin1String("V") && !Conferencia.b_reabrir.Enabled());
    BaixarDivergncias1.SetEnabled(sit == QLatin1String("V"));
    ReabrirDivergncias1.SetEnabled(false);
    btnProtocolo.SetEnabled(sit == QLatin1String("F"));
    Protocolo1.SetEnabled(sit == QLatin1String("F"));
}

bool TF_Nota_Entrada_Detalhe_Novo::dataCustoValida() const
{
    const QVariant inicio = BuscaConfiguracao(QStringLiteral("Data_Sistema_Custo_NE"));
    const db::Field* entrada = campo(QStringLiteral("DATA_ENTRADA"));
    if (inicio.isNull() || vazio(entrada))
        return false;
    return inicio.toDateTime().date() <= entrada->Value().toDateTime().date();
}

void TF_Nota_Entrada_Detalhe_Novo::leCategoria()
{
    auto q = NovaQuery();
    q->SQL().Add(
        QStringLiteral("SELECT /*PRG #1753*/ C.OBRIGATORIO_ORDEM_COMPRA, C.SOLICITAR_BOLETIM_OCORRENCIA,"));
    q->SQL().Add(QStringLiteral(
        "       C.VALIDA_COMISSAO, C.VALIDA_COMISSAO_COMPRA, C.VALIDA_FECHAMENTO_FRETE_COMPRA,"));
    q->SQL().Add(QStringLiteral(
        "       C.OBRIGATORIO_TITULO_PAGAR, C.EFD_REGISTROC100, C.EXIGE_ORDEM_ABASTECIMENTO,"));
    q->SQL().Add(QStringLiteral("       NVL(C.CONTRATO_DESPESA, 0) CONTRATO_DESPESA,"));
    q->SQL().Add(
        QStringLiteral("       NVL(C.REALIZAR_APONTAMENTO_RET_REM, 0) REALIZAR_APONTAMENTO_RET_REM"));
    q->SQL().Add(QStringLiteral("  FROM NORVA_MAT.CATEGORIA_NOTA_ENTRADA C"));
    q->SQL().Add(QStringLiteral(" WHERE C.SEQUENCIAL_CATEGORIA_ENTRADA = :SEQUENCIAL_CATEGORIA_ENTRADA"));
    const db::Field* categoria = campo(QStringLiteral("SEQUENCIAL_CATEGORIA_ENTRADA"));
    q->ParamByName(QStringLiteral("SEQUENCIAL_CATEGORIA_ENTRADA"))
        ->SetValue(categoria ? categoria->Value() : QVariant());
    q->Open();
    const bool temLinha = !q->IsEmpty();
    auto inteiro = [&](const char* nome) {
        const db::Field* f = temLinha ? q->FindField(QString::fromLatin1(nome)) : nullptr;
        return f ? f->AsInteger() : 0;
    };
    const db::Field* obrigaOrdem
        = temLinha ? q->FindField(QStringLiteral("OBRIGATORIO_ORDEM_COMPRA")) : nullptr;
    regrasCategoria.obriga_ordem_compra
        = !obrigaOrdem || obrigaOrdem->IsNull() ? 1 : obrigaOrdem->AsInteger();
    regrasCategoria.contrato_despesa = inteiro("CONTRATO_DESPESA");
    regrasCategoria.solicita_boletim_ocorrencia = inteiro("SOLICITAR_BOLETIM_OCORRENCIA");
    regrasCategoria.exige_ordem_abastecimento = inteiro("EXIGE_ORDEM_ABASTECIMENTO");
    regrasCategoria.utiliza_registroc100 = inteiro("EFD_REGISTROC100");
    regrasCategoria.vObrigatorioTituloPagar = inteiro("OBRIGATORIO_TITULO_PAGAR");
    regrasCategoria.vRealizaApontamentoRetornoNotaRemessa = inteiro("REALIZAR_APONTAMENTO_RET_REM");
    regrasCategoria.valida_comissao = inteiro("VALIDA_COMISSAO") == 1;
    regrasCategoria.valida_comissao_compra = inteiro("VALIDA_COMISSAO_COMPRA") == 1;
    regrasCategoria.valida_fechamento_frete_compra = inteiro("VALIDA_FECHAMENTO_FRETE_COMPRA") == 1;
}

void TF_Nota_Entrada_Detalhe_Novo::habilitaRegraFinanceira()
{
    if (GRB_RegraFinanceira.Visible())
        cxDB_RegraFinanceira.SetEnabled(!PossuiBoletimPedidoCartao(chaveNota()));
}

void TF_Nota_Entrada_Detalhe_Novo::exibePageControlInferior()
{
    pnlPageControl2.SetVisible(Transporte.tbsTransporte.TabVisible() || Contabil.tbsContabil.TabVisible()
        || Energia.tbsEnergia.TabVisible());
}

void TF_Nota_Entrada_Detalhe_Novo::HabilitaTelaSituacaoNota(bool habilita)
{
    pnTopoEsquerdo.SetEnabled(habilita);
    B_Grava.SetEnabled(habilita);
    b_conferir_nota.SetEnabled(habilita);
    btnProtocolo.SetEnabled(habilita);
    for (ui::Component* c : components()) {
        if (auto* pagina = dynamic_cast<ui::TabSheet*>(c)) {
            if (pagina != &Conferencia.TabSheetConferencia && pagina != &Conferencia.tbsDivergenciaCompra
                && pagina != &TabSheetItens)
                pagina->SetEnabled(habilita);
        } else if (auto* grupo = dynamic_cast<ui::GroupBox*>(c)) {
            grupo->SetEnabled(habilita);
        }
    }
    Conferencia.b_EnviarAnalise.SetEnabled(true);
}

void TF_Nota_Entrada_Detalhe_Novo::atualizaConsultaChaveAcesso()
{
    LblResultadoSefaz.SetVisible(false);
    LblResultadoSefaz.SetCaption(QString());
    TimerSefaz.SetEnabled(false);
    const db::Field* modelo = campo(QStringLiteral("CODIGO_MODELO_DOCUMENTO"));
    const db::Field* importada = campo(QStringLiteral("IMPORTADA"));
    bool consulta = modelo && modelo->AsString().trimmed() == QLatin1String("55")
        && DBEdit_ChaveAcessoNFe.Enabled() && exibicao.auxT == 0 && !(importada && importada->AsFloat() == 1);
    if (consulta) {
        auto q = NovaQuery();
        q->SQL().Add(QStringLiteral(
            "SELECT /*PRG #1753*/ NVL(P.consulta_chave_acesso_sefaz, 0) CONSULTA_CHAVE_ACESSO_SEFAZ"));
        q->SQL().Add(QStringLiteral("  FROM norva_mat.nota_entrada_parametros P"));
        q->SQL().Add(QStringLiteral(" WHERE P.CODIGO_EMPRESA = :CODIGO_EMPRESA"));
        q->ParamByName(QStringLiteral("CODIGO_EMPRESA"))
            ->SetAsFloat(campo(QStringLiteral("CODIGO_EMPRESA"))->AsFloat());
        q->Open();
        const db::Field* f = q->FindField(QStringLiteral("CONSULTA_CHAVE_ACESSO_SEFAZ"));
        consulta = !q->IsEmpty() && f && f->AsFloat() > 0;
    }
    PnConsultaChaveAcesso.SetVisible(consulta);
    TimerSefaz.SetEnabled(consulta);
}

void TF_Nota_Entrada_Detalhe_Novo::TimerSefazTimer(ui::Component*)
{
    if (!LblResultadoSefaz.Visible())
        return;
    LblResultadoSefaz.SetCaption(QString());
    LblResultadoSefaz.SetVisible(false);
    LblResultadoSefaz.Font().SetColor(ui::clWindowText);
}

// Once the invoice has items or payable titles its identification can no longer change.
void TF_Nota_Entrada_Detalhe_Novo::habilitaDesabilitaCampos()
{
    if (!Itens.Q_Item_Entrada.Active())
        reabreComChave(Itens.Q_Item_Entrada);
    if (!Financeiro.Q_Titulo_Pagar.Active())
        reabreComChave(Financeiro.Q_Titulo_Pagar);
    if (Itens.Q_Item_Entrada.IsEmpty() && Financeiro.Q_Titulo_Pagar.IsEmpty())
        return;
    for (ui::Control* c : std::initializer_list<ui::Control*> { &DBEdit4, &DBEdit25, &DBEdit30, &DBEdit1,
             &DBEdtCNPJPessoa, &DBEdit31, &DBEdit2, &DBEdit3, &DBDateEdit1, &dbDataEmissao })
        c->SetEnabled(false);
}

QString TF_Nota_Entrada_Detalhe_Novo::BuscaRessarcimentoAutomatico()
{
    auto q = NovaQuery();
    q->SQL().Add(
        QStringLiteral("SELECT /*PRG #1753*/ NVL(P.RESSARCIMENTO_AUTOMATICO, 'N') RESSARCIMENTO_AUTOMATICO"));
    q->SQL().Add(QStringLiteral("  FROM NORVA_MAT.PARAMETRO_MATERIAIS P"));
    q->SQL().Add(QStringLiteral(" WHERE P.CODIGO_EMPRESA = :CODIGO_EMPRESA"));
    const db::Field* empresa = campo(QStringLiteral("CODIGO_EMPRESA"));
    q->ParamByName(QStringLiteral("CODIGO_EMPRESA"))->SetAsFloat(empresa ? empresa->AsFloat() : 0);
    q->Open();
    const db::Field* f = q->FindField(QStringLiteral("RESSARCIMENTO_AUTOMATICO"));
    return q->IsEmpty() || !f ? QString() : f->AsString();
}

// The placeholders "Código" and "CNPJ" stand over the partner edits while both are empty and the
// clerk is not in either of them.
void TF_Nota_Entrada_Detalhe_Novo::ExibeCamposTransparentes()
{
    const bool vazios = vazio(DBEdit1.Field()) && vazio(DBEdtCNPJPessoa.Field());
    const bool focado = DBEdit1.Focused() || DBEdtCNPJPessoa.Focused();
    edtCodigoTransparente.SetVisible(vazios && !focado);
    edtCNPJTransparente.SetVisible(vazios && !focado);
    configuraPropriedadeRural();
}

void TF_Nota_Entrada_Detalhe_Novo::configuraPropriedadeRural()
{
}
void TF_Nota_Entrada_Detalhe_Novo::edtParcelaExit(ui::Component*)
{
}
void TF_Nota_Entrada_Detalhe_Novo::b_add_ordemClick(ui::Component*)
{
}
void TF_Nota_Entrada_Detalhe_Novo::b_exclui_ordemClick(ui::Component*)
{
}
void TF_Nota_Entrada_Detalhe_Novo::btnAdicionaOcClick(ui::Component*)
{
}
void TF_Nota_Entrada_Detalhe_Novo::btnExcluiOcClick(ui::Component*)
{
}

void TF_Nota_Entrada_Detalhe_Novo::verifica_conta_contabil(const QVariant& codigoEmpenho)
{
    Contabil.verifica_conta_contabil(codigoEmpenho);
}
