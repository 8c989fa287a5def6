#pragma once

// The state the incoming-invoice detail form keeps between its handlers: the rules it took from the
// invoice's entry category, and what one showing of an invoice remembers.

#include <QString>
#include <QVariant>

// The entry category's rules as the form applies them. Set when the category is applied (and,
// for the purchase-flow flags, when the invoice is shown); read by the pages and the checks.
struct EstadoCategoriaNota {
    int obriga_ordem_compra = 0;
    int contrato_despesa = 0;
    int solicita_boletim_ocorrencia = 0;
    int exige_ordem_abastecimento = 0;
    int utiliza_registroc100 = 0;
    int vObrigatorioTituloPagar = 0;
    int vRealizaApontamentoRetornoNotaRemessa = 0;
    bool valida_comissao = false;
    bool valida_comissao_compra = false;
    bool valida_fechamento_frete_compra = false;
    int utilizaQuantidadeCaixa = 0;
    int vNFE_Produtor_Rural = 0;
    int vNF_Frete = 0;
    int vInformarQtdeAuxMovEstoque = 0;
    int FsolicitarBoletimOcorrencia = 0;
    int v_credito_icms_ativo_permanente = 0;
    int Estoque = 0;
    int NFE_transferenciaICMS = 0;
    int NFeEstorno = 0;
    bool v_atualiza_boletim = false;
    bool v_nf_importacao_cat108 = false;
};

// What one showing of an invoice remembers: the values the header had when shown (to tell what
// the clerk changed), the access key's check, the system parameters read on showing and the flags
// of the handlers in progress.
struct EstadoExibicaoNota {
    bool vSelecao = false;
    bool encontrouDivergencia = false;
    int v_larguracoluna = 193;
    double new_despesas_acessorias = 0;
    double old_despesas_acessorias = 0;
    double new_total_produtos = 0;
    double old_total_produtos = 0;
    double new_descontos = 0;
    double old_descontos = 0;
    QString vCGCFornecedorold;
    double codigo_fornecedor_pesquisa_lupa = 0;
    QString Tipo_Operacao = QStringLiteral("N");
    QString EnviaWebHooks = QStringLiteral("N");
    QString v_codigo_modelo_documento_old;
    double v_sequencial_categoria_entrada_old = 0;
    double v_codigo_cliente_old = 0;
    double v_codigo_fornecedor_old = 0;
    QString v_ChaveAcessoNfe;
    // The tax authority's situation word from the last key query.
    QString ErroChaveAcessoSefaz = QStringLiteral("N");
    int SincronizaGerenciador = 0;
    bool V_Carrega_CPF_CNPJ = false;
    QString V_Ressarcimento_Automatico = QStringLiteral("N");
    int GERAR_ITEM_ENTRADA = 0;
    bool valida_ordem_compra_animais = true;
    int quebraPeso = 0;
    int plano_contas_unificado = 0;
    int utiliza_workflow = 0;
    // 0 while a new invoice is shown, 1 for an existing one.
    int auxT = 1;
    double numero_antigo = 0;
    QString Log_Norva;
    QString Usuario;
    bool nao_gravou_detalhe = false;
    bool titulo = false;
    QString flag;
    int tamanho_form = 0;
    double valor_total_invoice = 0;
    double SequenceNotaEntradaImportacao = 0;
    bool InsereDataVencimentoTitulo = false;
    bool InseriuCompensacao = false;
    QString ServerURL;
    bool itemRecepcaoSelect = false;
    // The own number the category gave a new return; the save takes the number again under the
    // table lock while the clerk has kept it.
    QVariant numeroProprioProvisorio;
    // While the save stores the own number it took under the table lock.
    bool numeroTomadoSobBloqueio = false;
};
