// The showing of an invoice on the detail form, the change of its lower page and the lock of the
// screen: each a short sequence of named steps over the form's pages.

#include <initializer_list>

#include "frame/U_NORVA.h"
#include "frame/U_NORVA_Controles.h"
#include "platform/db/Field.h"
#include "purchase/invoices/detail/U_Nota_Entrada_Detalhe_Novo.h"
#include "purchase/invoices/detail/U_Nota_Entrada_Detalhe_Novo_Parte.h"
#include "purchase/invoices/list/U_Nota_Entrada_Novo.h"

using namespace detalhenota;

void TF_Nota_Entrada_Detalhe_Novo::FormShow(ui::Component* Sender)
{
    iniciaExibicao(Sender);
    const double codigoPais = abreFilhos();
    exibeTributacao();
    abreTributacaoEDocumentos(codigoPais);
    exibeNaturezaEPaginas();
    Identificacao.exibeNumeroDocumento();
    const bool origemR = bloqueiaLancamentosDeOrigemR();
    exibeCategoria();
    exibeSituacao();
    Financeiro.exibeDistribuicao();
    exibePlanoDeContas();
    exibeFluxoDaCategoria();
    exibePaineisDaCategoria();
    abreDocumentosVinculados();
    exibePaisDaEmpresa();
    exibeCartaFrete();
    habilitaTela();
    reiniciaChaveAcesso();
    exibeDivergencias();
    exibeAnalise(origemR);
    Conferencia.reaplicaTravaPedido();
    preencheParcelaImportada();
    Financeiro.exibeCompensacao();
    leRessarcimento();
}

void TF_Nota_Entrada_Detalhe_Novo::reiniciaTela()
{
    if (!m_telaInicial.captured())
        m_telaInicial.capture(*this);
    m_telaInicial.restore();
}

// The state of this showing, and the record form's own showing.
void TF_Nota_Entrada_Detalhe_Novo::iniciaExibicao(ui::Component* Sender)
{
    SetWindowState(ui::wsMaximized);
    // Only a divergence met for this record opens the conference page.
    exibicao.encontrouDivergencia = false;
    regrasCategoria.v_credito_icms_ativo_permanente = 0;
    exibicao.V_Carrega_CPF_CNPJ = false;
    exibicao.nao_gravou_detalhe = false;
    exibicao.v_larguracoluna = 193;
    regrasCategoria.utiliza_registroc100 = 0;
    regrasCategoria.vObrigatorioTituloPagar = 0;
    regrasCategoria.vRealizaApontamentoRetornoNotaRemessa = 0;
    OnCommit = [this](bool exclusao) { EnviaReclassificacao(exclusao); };
    FirstTabField = &DBEdit1;
    exibicao.vCGCFornecedorold = textoNota("CODIGO_FORNECEDOR");
    pnlPageControl2.SetHeight(95);
    TF_DetailGrid2::FormShow(Sender);

    exibicao.quebraPeso = 0;
    regrasCategoria.utilizaQuantidadeCaixa = 0;
    regrasCategoria.vNFE_Produtor_Rural = 0;
    regrasCategoria.vNF_Frete = 0;
    exibicao.auxT = emInsercao() ? 0 : 1;
    exibicao.v_codigo_cliente_old = numeroNota("CODIGO_CLIENTE");
    exibicao.v_codigo_fornecedor_old = numeroNota("CODIGO_FORNECEDOR");
    exibicao.GERAR_ITEM_ENTRADA = BuscaConfiguracao(QStringLiteral("GERAR_ITEM_ENTRADA")).toInt();
}

// Opens the invoice's children in the order the pages need them; returns the company's country.
double TF_Nota_Entrada_Detalhe_Novo::abreFilhos()
{
    Q_Parametros.Close();
    Q_Parametros.ParamByName(QStringLiteral("CODIGO_EMPRESA"))->SetAsFloat(numeroNota("CODIGO_EMPRESA"));
    Q_Parametros.Open();
    Anexos.abre();
    Documentos.abreOrdens();
    Financeiro.abreTitulos();
    Itens.abre();
    Frete.abre();
    const double codigoPais
        = BuscaValorCampo(QStringLiteral("NORVA_FIS.PAIS PAIS, NORVA_FIS.EMPRESA EMPRESA"),
            QStringLiteral("PAIS.CODIGO_PAIS"), QStringLiteral("EMPRESA.CODIGO_EMPRESA"),
            QStringLiteral("PAIS.ID_PAIS = EMPRESA.ID_PAIS"), valorNota("CODIGO_EMPRESA"))
              .toDouble();
    Impostos.abre(codigoPais);
    Energia.abreListas();
    return codigoPais;
}

// The energy page and the formats and nature of operation of the tax lines.
void TF_Nota_Entrada_Detalhe_Novo::exibeTributacao()
{
    Energia.ConfiguraAbaEnergia();
    Impostos.exibeTributacao();
}

// The other taxes, the financial distribution, the related documents and the export invoices.
void TF_Nota_Entrada_Detalhe_Novo::abreTributacaoEDocumentos(double codigoPais)
{
    Impostos.abreOutros(codigoPais);
    Financeiro.abreDistribuicao();
    Relacionados.abre();
    Relacionados.exibe();
    Financeiro.exibeOrigemCusto();
    Financeiro.abreTotalCusto();
    Invoices.abre();
}

// The nature of operation's name, and the first pages shown.
void TF_Nota_Entrada_Detalhe_Novo::exibeNaturezaEPaginas()
{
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
}

// An invoice of origin "R" takes no titles, orders or items by hand; returns whether it is one.
bool TF_Nota_Entrada_Detalhe_Novo::bloqueiaLancamentosDeOrigemR()
{
    const bool origemR = textoNota("ORIGEM") == QLatin1String("R");
    for (ui::Control* c :
        std::initializer_list<ui::Control*> { &Financeiro.b_add_vencimento, &Financeiro.b_modifica_vencimento,
            &Financeiro.b_exclui_vencimento, &Documentos.GroupBox1, &Itens.b_add_item, &Itens.b_exclui_item })
        c->SetEnabled(!origemR);
    for (ui::MenuItem* m : { &Financeiro.Adiciona2, &Financeiro.Modifica2, &Financeiro.Exclui2 })
        m->SetEnabled(!origemR);
    Financeiro.grd_Titulo_Pagar.SetEnabled(true);
    return origemR;
}

// The category applied, and the category and currency open only on a new invoice.
void TF_Nota_Entrada_Detalhe_Novo::exibeCategoria()
{
    DBEdit28Exit(this);
    if (emInsercao()) {
        for (ui::Control* c : std::initializer_list<ui::Control*> {
                 &DBEdit28, &b_categoria, &Identificacao.DBEdit31, &Identificacao.b_moeda })
            c->SetEnabled(true);
        DBEdit28.SetColor(ui::clWindow);
        Identificacao.DBEdit31.SetColor(ui::clWindow);
        for (ui::Control* c : std::initializer_list<ui::Control*> { &DBEdit28, &Identificacao.DBEdtCNPJPessoa,
                 &Identificacao.DBEdit4, &Identificacao.DBEdit25, &Identificacao.DBEdit30,
                 &Identificacao.dbNFOrigem, &Identificacao.dbSerieOrigem })
            if (c->CanFocus()) {
                c->SetFocus();
                break;
            }
    } else {
        for (ui::Control* c : std::initializer_list<ui::Control*> {
                 &DBEdit28, &b_categoria, &Identificacao.DBEdit31, &Identificacao.b_moeda })
            c->SetEnabled(false);
        DBEdit28.SetColor(ui::clMenu);
        Identificacao.DBEdit31.SetColor(ui::clMenu);
        if (Identificacao.DBEdit4.CanFocus())
            Identificacao.DBEdit4.SetFocus();
        else if (TabSheetItens.CanFocus())
            TabSheetItens.SetFocus();
    }
}

// The buttons of the situation, and the number the audit compares with.
void TF_Nota_Entrada_Detalhe_Novo::exibeSituacao()
{
    botoesSituacao();
    b_conferir_nota.SetEnabled(situacao() != QLatin1String("C") && situacao() != QLatin1String("R"));
    if (emEdicao())
        exibicao.numero_antigo = numeroNota("NOTA_ENTRADA");
}

// The unified chart of accounts names the commitment a ledger account.
void TF_Nota_Entrada_Detalhe_Novo::exibePlanoDeContas()
{
    exibicao.plano_contas_unificado = BuscaConfiguracao(QStringLiteral("plano_contas_unificado")).toInt();
    if (exibicao.plano_contas_unificado == 1) {
        Financeiro.pnDistribuicaoFinanceiraTopo.SetVisible(!TabSheetItens.TabVisible());
        Contabil.L_Empenho.SetCaption(QStringLiteral("Conta Contábil"));
        Financeiro.view_DistribuicaoCustoDESCRICAO_EMPENHO.SetCaption(QStringLiteral("Conta Contábil"));
        Financeiro.view_DistribuicaoCustoCONTA.SetVisible(false);
        Financeiro.view_DistribuicaoCustoDESCRICAO_CONTA_CONTABIL.SetVisible(false);
        if (emEdicao())
            verifica_conta_contabil(valorNota("CODIGO_EMPENHO"));
    } else {
        Financeiro.pnDistribuicaoFinanceiraTopo.SetVisible(false);
        Contabil.L_Empenho.SetCaption(QStringLiteral("Empenho"));
        Financeiro.view_DistribuicaoCustoDESCRICAO_EMPENHO.SetCaption(QStringLiteral("Empenho"));
        Financeiro.view_DistribuicaoCustoCONTA.SetVisible(true);
        Financeiro.view_DistribuicaoCustoDESCRICAO_CONTA_CONTABIL.SetVisible(true);
    }
}

// The category's purchase-flow flags and the requester.
void TF_Nota_Entrada_Detalhe_Novo::exibeFluxoDaCategoria()
{
    leCategoria();
    Documentos.SpeedButton8.SetEnabled(emEdicao() && regrasCategoria.solicita_boletim_ocorrencia == 1);
    Documentos.SpeedButton9.SetEnabled(emEdicao() && regrasCategoria.solicita_boletim_ocorrencia == 1);
    exibicao.utiliza_workflow = BuscaValorCampo(QStringLiteral("NORVA_GER.GRUPO_WORKFLOW"),
        QStringLiteral("ATIVO"), QStringLiteral("ID_TABELA_BASE"), QString(), 1)
                                    .toInt();
    Documentos.panel_Solicitante.SetVisible(exibicao.utiliza_workflow == 1
        && regrasCategoria.obriga_ordem_compra == 0 && regrasCategoria.contrato_despesa == 0);
}

// The vehicle plate and the current-account panels the category asks for.
void TF_Nota_Entrada_Detalhe_Novo::exibePaineisDaCategoria()
{
    if (Transporte.tbsTransporte.TabVisible())
        Transporte.ExibePlacaVeiculo(numeroNota("UTILIZA_PLACA") == 1);
    Documentos.exibeContasCorrentes(true);
}

// The bulletins, fuel and cattle orders, and the parts of the total as shown.
void TF_Nota_Entrada_Detalhe_Novo::abreDocumentosVinculados()
{
    Documentos.abreVinculos();
    exibicao.valida_ordem_compra_animais = true;
    exibicao.new_despesas_acessorias = exibicao.old_despesas_acessorias = numeroNota("DESPESAS_ACESSORIAS");
    exibicao.new_total_produtos = exibicao.old_total_produtos = numeroNota("TOTAL_PRODUTOS");
    exibicao.new_descontos = exibicao.old_descontos = numeroNota("DESCONTOS");
    Totais.configuraDescontoNota();
}

// Captions of a company in the country of the IVA, and the number of an entity's invoice.
void TF_Nota_Entrada_Detalhe_Novo::exibePaisDaEmpresa()
{
    const db::Field* pais = Lista.Q_ConfigNorva.Active()
        ? Lista.Q_ConfigNorva.FindField(QStringLiteral("CODIGO_PAIS_EMPRESA"))
        : nullptr;
    if (pais && pais->AsFloat() == 5860) {
        Itens.view_ItensEntrada.GetColumnByFieldName(QStringLiteral("VALOR_TOTAL"))
            ->SetCaption(QStringLiteral("IVA"));
        Impostos.GrIcmsIpi.SetCaption(QStringLiteral("IVA"));
    } else {
        Itens.view_ItensEntrada.GetColumnByFieldName(QStringLiteral("VALOR_TOTAL"))
            ->SetCaption(QStringLiteral("Valor Total"));
        Impostos.GrIcmsIpi.SetCaption(QStringLiteral("ICMS/IPI/PIS/COFINS/ISS"));
    }
    if (textoNota("TIPO_ENTIDADE") == QLatin1String("E"))
        if (db::Field* f = Lista.Q_Nota_Entrada.FindField(QStringLiteral("NOTA_ENTRADA"))) {
            f->SetDisplayFormat(QString());
            f->SetEditMask(QString());
        }
}

// The referenced invoices and the freight letter.
void TF_Nota_Entrada_Detalhe_Novo::exibeCartaFrete()
{
    reabreComChave(Q_VerificaNotasReferenciadas);
    Documentos.exibeCartaFrete();
}

// Placeholders, workflow, the fields that can still change and the lock of the screen.
void TF_Nota_Entrada_Detalhe_Novo::habilitaTela()
{
    Identificacao.AlternaCamposTransparentes();
    Conferencia.verificaWorkflow();
    Identificacao.habilitaDesabilitaCampos();
    ativaDesativaTela(!situacaoBloqueada(situacao()));
    exibePageControlInferior();
    Q_EspecieSerie.Close();
    Q_EspecieSerie.ParamByName(QStringLiteral("CODIGO_MODELO_DOCUMENTO"))
        ->SetAsString(textoNota("CODIGO_MODELO_DOCUMENTO"));
    Q_EspecieSerie.Open();
    Documentos.habilitaRegraFinanceira();
}

// The access-key check starts afresh.
void TF_Nota_Entrada_Detalhe_Novo::reiniciaChaveAcesso()
{
    exibicao.v_codigo_modelo_documento_old = textoNota("CODIGO_MODELO_DOCUMENTO");
    exibicao.v_sequencial_categoria_entrada_old = numeroNota("SEQUENCIAL_CATEGORIA_ENTRADA");
    exibicao.ErroChaveAcessoSefaz = QStringLiteral("N");
    exibicao.v_ChaveAcessoNfe.clear();
    exibicao.SincronizaGerenciador = 0;
    Identificacao.btnSefazOk.SetVisible(false);
    Identificacao.btnSefazErro.SetVisible(false);
    Identificacao.SBSinconizaSEFAZ.SetEnabled(false);
    Identificacao.SBConsultaSEFAZ.SetEnabled(false);
    Identificacao.ExibeConsultaChaveAcesso();
    Itens.ExibeBotaoHistoricoOC();
    Identificacao.VerificaPropriedadeRural();
}

// The conference page when a check found divergences.
void TF_Nota_Entrada_Detalhe_Novo::exibeDivergencias()
{
    if (exibicao.encontrouDivergencia) {
        PageControl1.SetActivePage(&Conferencia.TabSheetConferencia);
        PageControl1Change(&PageControl1);
    }
    exibicao.V_Carrega_CPF_CNPJ = true;
}

// An invoice sent for analysis is locked, header and closing included. Enabling the screen again
// leaves the closing, protocol and order controls to their own situation rules.
void TF_Nota_Entrada_Detalhe_Novo::exibeAnalise(bool origemR)
{
    if (textoNota("SITUACAO_NOTA") != QLatin1String("O")) {
        HabilitaTelaNota(true);
        // A closed, cancelled or denied invoice keeps its save off: only the reopening writes to it.
        B_Grava.SetEnabled(!situacaoBloqueada(situacao()));
        b_conferir_nota.SetEnabled(situacao() != QLatin1String("C") && situacao() != QLatin1String("R"));
        botoesSituacao();
        Documentos.GroupBox1.SetEnabled(!origemR);
    } else {
        HabilitaTelaNota(false);
        ativaDesativaTela(false);
        b_conferir_nota.SetCaption(kFecharNota);
        FecharNota1.SetCaption(QStringLiteral("Fechar Nota"));
        // The lock covers the conference page too; the sending must still be undoable.
        Conferencia.b_EnviarAnalise.SetEnabled(true);
    }
}

// An imported expense invoice takes the instalment the import read.
void TF_Nota_Entrada_Detalhe_Novo::preencheParcelaImportada()
{
    if (NotaGeradaPorImportacao && regrasCategoria.contrato_despesa == 1) {
        if (Lista.Q_Nota_Entrada.State() == db::DataSetState::Browse)
            Lista.Q_Nota_Entrada.Edit();
        Lista.Q_Nota_Entrada.FieldByName(QStringLiteral("NUMERO_TITULO"))->SetAsString(Lista.v_numero_titulo);
        Documentos.edtParcelaExit(&Documentos.edtParcela);
    }
}

// The company's rule of automatic reimbursement.
void TF_Nota_Entrada_Detalhe_Novo::leRessarcimento()
{
    exibicao.V_Ressarcimento_Automatico = BuscaRessarcimentoAutomatico();
}

void TF_Nota_Entrada_Detalhe_Novo::PageControl1Change(ui::Component*)
{
    ui::TabSheet* pagina = PageControl1.ActivePage();
    const QString sit = situacao();

    reabreComChave(Q_VerificaNotasReferenciadas);
    Impostos.ativa(pagina);
    Itens.ativa(pagina, sit);
    ativaConferencia(pagina);
    ativaEquipamentoEFinanceiro(pagina, sit);
    Impostos.habilitaBotoes();
    ativaDataEOutrosImpostos(pagina, sit);
    ativaTitulosRelacionadosEAnexos(pagina, sit);
    Conferencia.verificaWorkflow();
}

// The identification locked by items or titles; the conference page reads the divergences and places the
// physical reception where the console is used.
void TF_Nota_Entrada_Detalhe_Novo::ativaConferencia(ui::TabSheet* pagina)
{
    Conferencia.RecepcaoFisicaDBProduto.SetWidth(exibicao.v_larguracoluna);
    Identificacao.habilitaDesabilitaCampos();
    Conferencia.aplicaLayoutRecepcao(
        regrasCategoria.solicita_boletim_ocorrencia == 1 && pagina == &Conferencia.TabSheetConferencia,
        exibicao.v_larguracoluna);
    if (pagina == &Conferencia.TabSheetConferencia)
        Conferencia.ativa();
}

// The asset history; the financial page saves the header and distributes the freight costs.
void TF_Nota_Entrada_Detalhe_Novo::ativaEquipamentoEFinanceiro(ui::TabSheet* pagina, const QString& sit)
{
    if (pagina == &Equipamento.TabSheetEquipamento)
        Equipamento.abre();
    if (pagina == &Financeiro.TabSheetCusto)
        Financeiro.ativa(sit);
}

// A new invoice's entry date while it has no titles, the other taxes, and the lock of the screen.
void TF_Nota_Entrada_Detalhe_Novo::ativaDataEOutrosImpostos(ui::TabSheet* pagina, const QString& sit)
{
    if (exibicao.auxT == 0)
        DBDateEdit1.SetEnabled(Financeiro.Q_Titulo_Pagar.Active() && Financeiro.Q_Titulo_Pagar.IsEmpty());
    if (pagina == &Impostos.TabSheetImpostos)
        Impostos.reabreOutros();
    ativaDesativaTela(!situacaoBloqueada(sit));
}

// The payable titles, the columns of the related documents and the buttons of the attachments.
void TF_Nota_Entrada_Detalhe_Novo::ativaTitulosRelacionadosEAnexos(ui::TabSheet* pagina, const QString& sit)
{
    if (pagina == &Financeiro.TabSheetCusto) {
        Financeiro.abreTitulos();
        Financeiro.controlaBotoesTitulosPagar();
        // The lock of the screen enabled the delete button: a row the items generated keeps it off.
        Financeiro.exibeOrigemCusto();
    }
    if (pagina == &Relacionados.tsDocumentosRelacionados)
        Relacionados.ativa();
    if (pagina == &Anexos.tabAnexos && !situacaoBloqueada(sit))
        Anexos.ativa();
}

void TF_Nota_Entrada_Detalhe_Novo::ativaDesativaTela(bool status)
{
    const QString sit = situacao();

    mostraBotaoFechamento(status, sit);
    habilitaPaineis(status);
    habilitaDocumentosRelacionados(sit);
    liberaConsultaBloqueada(status);
    habilitaContrato(sit);
    habilitaOutrosImpostos();
    travaImportada(sit);
    ligaOrdens();
    Documentos.habilitaRegraFinanceira();
}

// The closing button reopens a locked invoice, except one awaiting analysis.
void TF_Nota_Entrada_Detalhe_Novo::mostraBotaoFechamento(bool status, const QString& sit)
{
    if (status || sit == QLatin1String("O")) {
        b_conferir_nota.SetCaption(kFecharNota);
        FecharNota1.SetCaption(QStringLiteral("Fechar Nota"));
    } else {
        b_conferir_nota.SetCaption(kReabrirNota);
        FecharNota1.SetCaption(QStringLiteral("Reabrir Nota"));
    }
}

// The header, the pages' grids and button panels follow the lock; a look-up button never opens a field that
// is itself closed (company, category and currency of an existing invoice).
void TF_Nota_Entrada_Detalhe_Novo::habilitaPaineis(bool status)
{
    for (ui::Control* c :
        std::initializer_list<ui::Control*> { &Panel1, &Documentos.Panel7, &Documentos.GroupBox6,
            &Itens.grd_ItensEntrada, &Itens.Panel8, &Impostos.grd_Tributacao, &Impostos.Panel13,
            &Impostos.grd_OutrosImpostos, &Impostos.Panel12, &Frete.grd_FreteNota, &Frete.panelFrete,
            &Financeiro.pnDistribuicaoFinanceiraTopo, &Financeiro.Panel16, &Financeiro.grd_DistribuicaoCusto,
            &Financeiro.grd_Titulo_Pagar, &Financeiro.pgcTitulos, &Relacionados.Panel35, &Anexos.Panel3,
            &Conferencia.TabSheetConferencia, &Equipamento.TabSheetEquipamento, &Invoices.TabInvoice,
            &Invoices.Panel26, &Equipamento.Panel22, &Totais.pnBottom })
        HabilitaControles(c, status);
    // A locked invoice takes no save: the button follows the lock.
    B_Grava.SetEnabled(status);
    for (ui::Control* c : std::initializer_list<ui::Control*> {
             &Itens.cbCampoPesq, &Impostos.b_del_tributacao, &Impostos.Edit1, &Identificacao.pnTopoEsquerdo })
        c->SetEnabled(status);
    // A look-up button never opens a field that is itself closed (company, category and currency
    // of an existing invoice).
    for (auto [edit, botao] : { std::pair<ui::Control*, ui::Control*> { &DBEdit5, &b_empresa },
             { &DBEdit28, &b_categoria }, { &Identificacao.DBEdit31, &Identificacao.b_moeda } })
        if (!edit->Enabled())
            botao->SetEnabled(false);
    if (status && regrasCategoria.v_credito_icms_ativo_permanente == 1) {
        for (ui::Control* c : std::initializer_list<ui::Control*> { &Financeiro.b_add_vencimento,
                 &Financeiro.b_modifica_vencimento, &Financeiro.b_exclui_vencimento })
            c->SetEnabled(false);
        for (ui::MenuItem* m : { &Financeiro.Adiciona2, &Financeiro.Modifica2, &Financeiro.Exclui2 })
            m->SetEnabled(false);
    }
}

// Related documents are typed by hand only where the category allows it.
void TF_Nota_Entrada_Detalhe_Novo::habilitaDocumentosRelacionados(const QString& sit)
{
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
}

// A locked invoice still opens its items, distribution and titles read-only.
void TF_Nota_Entrada_Detalhe_Novo::liberaConsultaBloqueada(bool status)
{
    if (!status) {
        Itens.b_modifica_item.SetEnabled(true);
        Financeiro.b_ModificaCusto.SetEnabled(true);
        Financeiro.b_modifica_vencimento.SetEnabled(regrasCategoria.v_credito_icms_ativo_permanente != 1);
    }
}

// The closing buttons of the situation; the expense contract is open while the invoice is open or divergent.
void TF_Nota_Entrada_Detalhe_Novo::habilitaContrato(const QString& sit)
{
    botoesSituacao();
    const bool contratoAberto = sit == QLatin1String("A") || sit == QLatin1String("D");
    for (ui::Control* c :
        std::initializer_list<ui::Control*> { &Documentos.edtContrato, &Documentos.btnContrato,
            &Documentos.edtParcela, &Documentos.btnParcela, &Documentos.edtDataVencimento })
        c->SetEnabled(contratoAberto);
}

// Other taxes generated by the system are neither changed nor deleted by hand.
void TF_Nota_Entrada_Detalhe_Novo::habilitaOutrosImpostos()
{
    Impostos.habilitaOutros();
}

// An imported invoice being altered keeps what came from its document.
void TF_Nota_Entrada_Detalhe_Novo::travaImportada(const QString& sit)
{
    const bool contratoAberto = sit == QLatin1String("A") || sit == QLatin1String("D");
    const db::Field* importada = campo(QStringLiteral("IMPORTADA"));
    if (!importada || importada->AsFloat() != 1 || emInsercao()) {
        Documentos.b_add_ordem.SetEnabled(contratoAberto);
    } else {
        for (ui::Control* c : std::initializer_list<ui::Control*> { &Identificacao.panel_propriedade,
                 &Documentos.Panel25, &Transporte.PnlTransporte, &Contabil.PnlOBjCustoEmpenho,
                 &Totais.PnlPeso, &Energia.pnlNotaEnergiaEletrica, &Documentos.PnRecepcao,
                 &Documentos.PnlContaCorrente, &Transporte.PnlQuantVol })
            HabilitaControles(c, false);
        Itens.b_add_item.SetEnabled(false);
        const QString inicial = sit.left(1);
        if (!(inicial == QLatin1String("C") || inicial == QLatin1String("F") || inicial == QLatin1String("O")
                || inicial == QLatin1String("R"))) {
            Totais.DBEdit27.SetEnabled(true);
            Totais.DBEdit27.SetReadOnly(false);
            Totais.DBEdit27.SetColor(ui::clWindow);
        }
        Documentos.b_add_ordem.SetEnabled(false);
        Documentos.b_add_ordem.OnClick = nullptr;
        Documentos.b_exclui_ordem.OnClick = nullptr;
        Documentos.btnAdicionaOc.OnClick = nullptr;
        Documentos.btnExcluiOc.OnClick = nullptr;
        Documentos.groupOrdemCompraAnimais.SetEnabled(true);
    }
}

// The order buttons act while their groups are enabled.
void TF_Nota_Entrada_Detalhe_Novo::ligaOrdens()
{
    Documentos.btnAdicionaOc.SetEnabled(Documentos.groupOrdemCompraAnimais.Enabled());
    Documentos.btnExcluiOc.SetEnabled(Documentos.groupOrdemCompraAnimais.Enabled());
    if (Documentos.GroupBox1.Enabled()) {
        Documentos.b_add_ordem.OnClick = ui::bind(&Documentos, &DetalheNotaDocumentos::b_add_ordemClick);
        Documentos.b_exclui_ordem.OnClick
            = ui::bind(&Documentos, &DetalheNotaDocumentos::b_exclui_ordemClick);
    }
    if (Documentos.groupOrdemCompraAnimais.Enabled()) {
        Documentos.btnAdicionaOc.OnClick = ui::bind(&Documentos, &DetalheNotaDocumentos::btnAdicionaOcClick);
        Documentos.btnExcluiOc.OnClick = ui::bind(&Documentos, &DetalheNotaDocumentos::btnExcluiOcClick);
    }
}
