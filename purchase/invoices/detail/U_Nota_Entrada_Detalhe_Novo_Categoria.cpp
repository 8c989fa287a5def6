// The entry category of an incoming invoice decides which pages, groups and fields the detail
// form shows, the defaults of a new invoice, whether the partner is a supplier or a customer and
// the rules the pages and checks read from the form's category state.

#include <initializer_list>
#include <memory>

#include "frame/U_NORVA.h"
#include "framework/DialogosGlobais.h"
#include "platform/db/Field.h"
#include "platform/text/Format.h"
#include "purchase/invoices/detail/U_Nota_Entrada_Detalhe_Novo.h"
#include "purchase/invoices/detail/U_Nota_Entrada_Detalhe_Novo_Parte.h"
#include "purchase/invoices/list/U_Nota_Entrada_Novo.h"
#include "purchase/invoices/rules/NotaEntradaCategoria.h"
#include "purchase/invoices/rules/NotaEntradaNumeracao.h"

using namespace detalhenota;

// Chooses a category through the look-up and then applies it by calling the exit handler of the
// field directly. The button is passed as sender, so that handler skips the step that moves the
// focus onwards.
void TF_Nota_Entrada_Detalhe_Novo::b_categoriaClick(ui::Component*)
{
    db::Query& nota = Lista.Q_Nota_Entrada;
    if (nota.State() == db::DataSetState::Browse)
        nota.Edit();
    nota.FieldByName(QStringLiteral("CODIGO_FUNCIONARIO"))->Clear();
    nota.FieldByName(QStringLiteral("NOME"))->Clear();
    // When the category edit cannot take the focus, the category is not open to change and the
    // search is not shown.
    if (!DBEdit28.CanFocus())
        return;
    DBEdit28.SetFocus();
    F_PesquisaGlobal->Query.Close();
    // The condition that is always true gives the WHERE clause a start, so that the restriction to
    // permitted categories can be appended as a further line.
    F_PesquisaGlobal->Query.SQL().Assign({ QStringLiteral("SELECT /*PRG #1753*/ C.descricao \"Descrição\", "
                                                          "C.Sequencial_Categoria_Entrada \"Código\""),
        QStringLiteral("  FROM NORVA_MAT.CATEGORIA_NOTA_ENTRADA C"), QStringLiteral(" WHERE 1 = 1"),
        LeitorCategoriaNota::condicaoPermitida() });
    // The result is the second column, the category's code; the first is the description the user
    // reads.
    F_PesquisaGlobal->ResultField = 2;
    F_PesquisaGlobal->WordSearch = false;
    const QVariant escolha = F_PesquisaGlobal->Open();
    if (escolha.isNull())
        return;
    nota.FieldByName(QStringLiteral("SEQUENCIAL_CATEGORIA_ENTRADA"))->SetValue(escolha);
    DBEdit28Exit(&b_categoria);
}

// The next number depends on company, ESPECIE and SERIE as they stand in the header, so these must
// be filled in before the call.
double TF_Nota_Entrada_Detalhe_Novo::ProximoNumeroProprio()
{
    db::Query& nota = Lista.Q_Nota_Entrada;
    return NotaEntradaNumeracao::proximoNumeroProprio(nota.FieldValues(QStringLiteral("CODIGO_EMPRESA")),
        nota.FieldValues(QStringLiteral("ESPECIE")), nota.FieldValues(QStringLiteral("SERIE")));
}

bool TF_Nota_Entrada_Detalhe_Novo::NovaDevolucaoFinanceira()
{
    const QVariant entrada = Lista.Q_Nota_Entrada.FieldValues(QStringLiteral("DATA_ENTRADA"));
    // A missing entry date is passed on as an invalid QDate, which the other overload answers with
    // false.
    return NovaDevolucaoFinanceira(entrada.isNull() ? QDate() : entrada.toDateTime().date());
}

// The start day itself counts: with a start of 10 March, an entry on 10 March is under the new
// rules and one on 9 March is not. Without the setting, or without a valid date, the answer is
// false. A time of day in the setting is dropped.
bool TF_Nota_Entrada_Detalhe_Novo::NovaDevolucaoFinanceira(const QDate& entrada)
{
    const QVariant inicio = BuscaConfiguracao(QStringLiteral("INICIO_NOVA_DEV_FINANCEIRA"));
    return !inicio.isNull() && entrada.isValid() && entrada >= inicio.toDateTime().date();
}

// Applying the category to an invoice being edited: its name, the rules the form keeps, the
// defaults of a new invoice, the pages and groups it shows and the invoice's own numbering.
void TF_Nota_Entrada_Detalhe_Novo::DBEdit28Exit(ui::Component* Sender)
{
    db::Query& nota = Lista.Q_Nota_Entrada;
    // Taken once at the start, so that all the steps below judge the invoice by the same state.
    const bool novo = nota.State() == db::DataSetState::Insert;
    reabreParametros(nota.FieldValues(QStringLiteral("CODIGO_EMPRESA")));
    const CategoriaNotaEntrada cat
        = LeitorCategoriaNota::le(nota.FieldValues(QStringLiteral("SEQUENCIAL_CATEGORIA_ENTRADA")));
    // These rules are refreshed even for an invoice that is merely being viewed, hence their place
    // before the return below. v_atualiza_boletim decides whether linking a bulletin also changes
    // its NOTA_ENTRADA: with imprimeNotaDevolucao at 1 it is false, and the bulletin's column is
    // left alone.
    if (cat.existe) {
        regrasCategoria.v_atualiza_boletim = cat.imprimeNotaDevolucao == 0;
        regrasCategoria.NFE_transferenciaICMS = cat.notaTransferenciaIcms;
        regrasCategoria.NFeEstorno = cat.nfeEstorno;
    }
    // From here on fields are written, so an invoice that is neither new nor being edited stops
    // here.
    if (nota.State() != db::DataSetState::Edit && !novo)
        return;
    // Hidden first and shown again by aplicaCategoria if the category asks for it; with no
    // category found, the page stays hidden.
    Relacionados.tsDocumentosRelacionados.SetTabVisible(false);
    db::Field* categoria = nota.FieldByName(QStringLiteral("SEQUENCIAL_CATEGORIA_ENTRADA"));
    // For an existing invoice the name is looked up again only when the category differs from the
    // stored one.
    if (novo || categoria->Value() != categoria->OldValue())
        aplicaNomeCategoria(categoria->Value());
    // The auxiliary quantity counts only under METODO_M; under another method it is 0, whatever
    // the category says.
    regrasCategoria.vInformarQtdeAuxMovEstoque
        = calculoFaturamentoMetodoM() ? cat.informarQtdeAuxMovEstoque : 0;
    if (cat.existe)
        aplicaCategoria(cat, novo);
    // Runs even when no category was found, since the workflow and the button states must be set
    // in that case too.
    aplicaFluxoCategoria(cat);
    // Placed after the numbering steps, so for a new invoice of model 55, the electronic invoice,
    // it replaces the ESPECIE they chose.
    if (novo
        && nota.FieldByName(QStringLiteral("CODIGO_MODELO_DOCUMENTO"))->AsString().trimmed()
            == QLatin1String("55"))
        nota.FieldByName(QStringLiteral("ESPECIE"))->SetAsString(QStringLiteral("NFe"));
    // The focus moves on only when the user left the category edit itself, not when another caller
    // applies the category.
    if (Sender == &DBEdit28)
        Identificacao.focaPrimeiroAposCategoria();
    Energia.ConfiguraAbaEnergia();
    exibePageControlInferior();
    Transporte.ConfiguraPainelTransporte();
    // The category just applied becomes the previous one for the next comparison.
    exibicao.v_sequencial_categoria_entrada_old = categoria->AsFloat();
    Identificacao.ExibeConsultaChaveAcesso();
}

// Reloads the parameters for one company. The query is closed first so that it runs again with the
// new key; callers use this before reading series, species or numbering control, as the company
// may have changed since the last load.
void TF_Nota_Entrada_Detalhe_Novo::reabreParametros(const QVariant& empresa)
{
    Q_Parametros.Close();
    Q_Parametros.ParamByName(QStringLiteral("CODIGO_EMPRESA"))->SetValue(empresa);
    Q_Parametros.Open();
}

// A category the user may not use loses its name and its complement flag, while its code stays in
// the field. Needs the header in edit or insert state.
void TF_Nota_Entrada_Detalhe_Novo::aplicaNomeCategoria(const QVariant& categoria)
{
    db::Query& nota = Lista.Q_Nota_Entrada;
    const NomeCategoriaNota nome = LeitorCategoriaNota::leNome(categoria);
    if (!nome.permitida) {
        nota.FieldByName(QStringLiteral("NOME_CATEGORIA"))->SetAsString(QString());
        nota.FieldByName(QStringLiteral("CATEGORIA_NOTA_COMPLEMENTO"))->Clear();
    } else {
        nota.FieldByName(QStringLiteral("NOME_CATEGORIA"))->SetValue(nome.descricao);
        nota.FieldByName(QStringLiteral("CATEGORIA_NOTA_COMPLEMENTO"))->SetValue(nome.notaComplemento);
    }
}

// A closed configuration query or one without the column gives false. The order of the tests
// matters, because the value is read only once the column is known to exist.
bool TF_Nota_Entrada_Detalhe_Novo::calculoFaturamentoMetodoM() const
{
    return Lista.Q_ConfigNorva.Active()
        && Lista.Q_ConfigNorva.FindField(QStringLiteral("CALCULO_FATURAMENTO"))
        && Lista.Q_ConfigNorva.FieldValues(QStringLiteral("CALCULO_FATURAMENTO")).toString()
        == QLatin1String("METODO_M");
}

// The order is part of the rule. The category's rules are stored first, because the later steps
// read them from regrasCategoria; the defaults come next, so that the test for an empty SERIE sees
// them; and the numbering follows the partner, as it depends on a return being applied.
void TF_Nota_Entrada_Detalhe_Novo::aplicaCategoria(const CategoriaNotaEntrada& cat, bool novo)
{
    guardaRegrasCategoria(cat);
    aplicaPadroesNotaNova(cat, novo);
    Identificacao.ExibeChaveAcesso();
    // The producer's series goes into a new invoice or one without a series. A series already
    // stored on an existing invoice is kept.
    if (regrasCategoria.vNFE_Produtor_Rural == 1
        && (novo || vazio(Lista.Q_Nota_Entrada.FieldByName(QStringLiteral("SERIE")))))
        especieSerieProdutor();
    aplicaCreditoAtivoPermanente();
    aplicaPaginasCategoria(cat);
    Documentos.aplicaCategoria(cat);
    // This page depends on a general setting and not on the category.
    Contabil.tbsContabil.SetTabVisible(
        BuscaConfiguracao(QStringLiteral("UTILIZA_OBJETO_CUSTO_ENTRADA")).toInt() == 1);
    Transporte.aplicaCategoria(cat);

    // The partner of a return is a customer. The other partner goes only with a new invoice or a
    // category changed: leaving the category of an invoice as it is keeps the invoice as it was.
    db::Query& nota = Lista.Q_Nota_Entrada;
    HabilitaFornecedorOuCliente(cat.devolucao);
    if (nota.State() == db::DataSetState::Browse)
        nota.Edit();
    const db::Field* categoria = nota.FieldByName(QStringLiteral("SEQUENCIAL_CATEGORIA_ENTRADA"));
    if (novo || categoria->Value() != categoria->OldValue())
        nota.FieldByName(
                cat.devolucao == 1 ? QStringLiteral("CODIGO_FORNECEDOR") : QStringLiteral("CODIGO_CLIENTE"))
            ->Clear();

    // Read once, so both numbering steps judge by the same status.
    const QString situacaoNota = nota.FieldByName(QStringLiteral("SITUACAO"))->AsString();
    aplicaNumeracaoPropria(cat, novo, situacaoNota);
    Identificacao.aplicaComplemento();
    // Comes second on purpose: when electronic invoices are in use and the category prints the
    // note, its series, species and number replace those set by aplicaNumeracaoPropria.
    aplicaNumeracaoNFe(cat, novo, situacaoNota);

    Relacionados.tsDocumentosRelacionados.SetTabVisible(cat.relacionarDocumentos == 1);
    // Any one of the three flags is enough to show the physical reception.
    Conferencia.grpRecepcaoFisica.SetVisible(cat.possuiRecepcaoFisica == 1
        || cat.solicitarBoletimOcorrencia == 1 || cat.possuiRecepcaoMaterial == 1);
    Conferencia.aplicaRecepcaoMaterial(cat.possuiRecepcaoMaterial == 1);
    regrasCategoria.v_nf_importacao_cat108 = cat.importacao == 1 && cat.portariaCat108 == 1;
}

// Copies the category's flags into the state that outlives this call. The products value and date
// locks read FsolicitarBoletimOcorrencia from it, and the credit and producer steps read their
// flags, so it must run before them.
void TF_Nota_Entrada_Detalhe_Novo::guardaRegrasCategoria(const CategoriaNotaEntrada& cat)
{
    regrasCategoria.vNFE_Produtor_Rural = cat.nfeProdutorRural;
    regrasCategoria.utiliza_registroc100 = cat.efdRegistroC100;
    regrasCategoria.vObrigatorioTituloPagar = cat.obrigatorioTituloPagar;
    regrasCategoria.vRealizaApontamentoRetornoNotaRemessa = cat.realizarApontamentoRetRem;
    regrasCategoria.utilizaQuantidadeCaixa = cat.utilizaQuantidadeCaixa;
    regrasCategoria.vNF_Frete = cat.frete;
    regrasCategoria.FsolicitarBoletimOcorrencia = cat.solicitarBoletimOcorrencia;
    regrasCategoria.v_credito_icms_ativo_permanente = cat.creditoIcmsAtivoPermanente;
    regrasCategoria.Estoque = cat.estoque;
    regrasCategoria.valida_comissao = cat.validaComissao == 1;
    regrasCategoria.valida_comissao_compra = cat.validaComissaoCompra == 1;
    regrasCategoria.valida_fechamento_frete_compra = cat.validaFechamentoFreteCompra == 1;
}

void TF_Nota_Entrada_Detalhe_Novo::aplicaPadroesNotaNova(const CategoriaNotaEntrada& cat, bool novo)
{
    db::Query& nota = Lista.Q_Nota_Entrada;
    // A blank format leaves the series as its text. With a format the series is converted to a
    // number first, so a format suits numeric series only.
    auto serieFormatada = [](const QVariant& serie, const QString& formato) {
        if (formato.trimmed().isEmpty())
            return serie.toString();
        return text::formatFloat(formato, serie.toDouble()).trimmed();
    };
    if (novo) {
        nota.FieldByName(QStringLiteral("EH_FRETE"))->SetAsFloat(cat.frete);
        // These columns are optional: where the header query does not select them, the default is
        // skipped instead of failing.
        if (db::Field* f = nota.FindField(QStringLiteral("CREDITO_CIAP")))
            f->SetAsFloat(cat.creditoCiap);
        if (db::Field* f = nota.FindField(QStringLiteral("EXIGE_OS_MNT_APLICACAO_DIRETA")))
            f->SetAsFloat(cat.exigeOsMntAplicacaoDireta);
    }
    // Written for existing invoices as well, unlike the defaults around it, so the invoice follows
    // the category applied now. The lock of the dates reads this field.
    nota.FieldByName(QStringLiteral("IMPRIME_NOTA"))->SetAsFloat(cat.imprimeNotaDevolucao);
    if (novo) {
        nota.FieldByName(QStringLiteral("CODIGO_MODELO_DOCUMENTO"))->SetValue(cat.codigoModelo);
        nota.FieldByName(QStringLiteral("DESCRICAO_MODELO_DOCUMENTO"))->SetValue(cat.descricaoModelo);
        nota.FieldByName(QStringLiteral("ID_MODELO_DOCUMENTO_EFD"))->SetValue(cat.idModeloDocumentoEfd);
        nota.FieldByName(QStringLiteral("SERIE"))
            ->SetAsString(serieFormatada(cat.seriePadrao, cat.formatoSerie));
        // Taken back from the field, not from the category, so that later comparisons use the text
        // as the field holds it.
        exibicao.v_codigo_modelo_documento_old
            = nota.FieldByName(QStringLiteral("CODIGO_MODELO_DOCUMENTO"))->AsString();
    }
}

// A category of credit on fixed assets takes no values nor titles by hand.
void TF_Nota_Entrada_Detalhe_Novo::aplicaCreditoAtivoPermanente()
{
    const bool credito = regrasCategoria.v_credito_icms_ativo_permanente == 1;
    for (ui::DBEdit* e :
        { &Totais.DBEdit7, &Totais.DBEdit8, &Totais.DBEdit9, &Totais.DBEdit29, &Totais.DBEdit10 }) {
        // The amounts are set to zero, not just locked. Going back to a category without this
        // credit enables the edits again but does not bring the old amounts back.
        if (credito)
            e->Field()->SetAsFloat(0);
        e->SetEnabled(!credito);
        e->SetColor(credito ? ui::clMenu : ui::clWindow);
    }
    for (ui::Control* b : std::initializer_list<ui::Control*> { &Financeiro.b_add_vencimento,
             &Financeiro.b_modifica_vencimento, &Financeiro.b_exclui_vencimento })
        b->SetEnabled(!credito);
    for (ui::MenuItem* m : { &Financeiro.Adiciona2, &Financeiro.Modifica2, &Financeiro.Exclui2 })
        m->SetEnabled(!credito);
    // The grid stays enabled, so existing titles can still be looked at while the buttons and menu
    // items that change them are off.
    Financeiro.grd_Titulo_Pagar.SetEnabled(true);
}

// The fiscal information, reception, destination state, taxes, asset and export pages.
void TF_Nota_Entrada_Detalhe_Novo::aplicaPaginasCategoria(const CategoriaNotaEntrada& cat)
{
    Totais.grpInformacoesfisco.SetWidth(Totais.DBMemo1.Width() / 2);
    Totais.grpInformacoesfisco.SetVisible(cat.notaTransferenciaIcms == 1);
    Documentos.PnRecepcao.SetVisible(cat.solicitaNumeroRecepcao == 1);
    // Hidden here for a freight category too; what such a category gets in this method is the
    // financial distribution panel and the destination state.
    Frete.TabSheetFrete.SetTabVisible(false);
    if (cat.frete == 1) {
        Financeiro.pnDistribuicaoFinanceiraTopo.SetVisible(true);
        Identificacao.Label63.SetVisible(true);
        Identificacao.DBLookupComboBox1.SetVisible(true);
        // The list of states is reloaded only where it is offered. Without freight it is closed
        // and UF_DESTINO is cleared, so that a state chosen under an earlier category is not
        // saved.
        Identificacao.Q_UF.Close();
        Identificacao.Q_UF.Open();
    } else {
        Identificacao.Label63.SetVisible(false);
        Identificacao.DBLookupComboBox1.SetVisible(false);
        Identificacao.Q_UF.Close();
        Lista.Q_Nota_Entrada.FieldByName(QStringLiteral("UF_DESTINO"))->Clear();
    }
    const bool livro = cat.livroFiscal == 1;
    const bool debito = cat.contaDebito == 1;
    Impostos.TabSheetImpostos.SetTabVisible(livro || debito);
    // The groups are set only when the page is visible. With contaDebito at 1 and both livroFiscal
    // and incluirEscPisCofins at 0, the page appears with the group of other taxes alone.
    if (livro || debito) {
        Impostos.GrIcmsIpi.SetVisible(livro || cat.incluirEscPisCofins == 1);
        Impostos.GrOutrosImpostos.SetVisible(debito);
    }
    Equipamento.TabSheetEquipamento.SetTabVisible(cat.informarEquipamentoItem == 1);
    Invoices.TabInvoice.SetTabVisible(cat.utilizaInvoice == 1);
}

// A return the company issues, numbered by the company's own rule.
void TF_Nota_Entrada_Detalhe_Novo::aplicaNumeracaoPropria(
    const CategoriaNotaEntrada& cat, bool novo, const QString& situacaoNota)
{
    db::Query& nota = Lista.Q_Nota_Entrada;
    const int devolucao = cat.devolucao;
    const int imprimeDevolucao = cat.imprimeNotaDevolucao;
    // An empty value means that no number was proposed here, so a proposal from an earlier
    // category must not remain.
    exibicao.numeroProprioProvisorio.clear();
    // Needs all three: a return, printed by the company, on a new invoice. Existing invoices keep
    // their numbering.
    if (devolucao == 1 && imprimeDevolucao == 1 && novo) {
        reabreParametros(valorNota("CODIGO_EMPRESA"));
        if (Q_Parametros.FieldValues(QStringLiteral("CONTROLA_NUMERACAO_NOTA")).toInt() != 1) {
            // Without numbering control, the document model gives series and species. An invoice
            // with status "F" is not touched.
            if (situacaoNota != QLatin1String("F")) {
                reabreEspecieSerie();
                if (!padraoModelo("SERIE_PADRAO").isNull())
                    nota.FieldByName(QStringLiteral("SERIE"))->SetValue(padraoModelo("SERIE_PADRAO"));
                nota.FieldByName(QStringLiteral("ESPECIE"))->SetValue(padraoModelo("ESPECIE_PADRAO"));
                // The formatted series comes after the plain default and replaces it. The
                // producer's values come last and win over both.
                if (!padraoModelo("FORMATO_SERIE").toString().trimmed().isEmpty())
                    nota.FieldByName(QStringLiteral("SERIE"))->SetValue(padraoModelo("SERIE_FORMATADA"));
                if (regrasCategoria.vNFE_Produtor_Rural == 1)
                    especieSerieProdutor();
            }
        } else {
            // Series and species are filled in before the number, because ProximoNumeroProprio
            // reads them from the header.
            nota.FieldByName(QStringLiteral("SERIE"))
                ->SetValue(Q_Parametros.FieldValues(QStringLiteral("SERIE_MATERIA_PRIMA")));
            nota.FieldByName(QStringLiteral("ESPECIE"))
                ->SetValue(Q_Parametros.FieldValues(QStringLiteral("ESPECIE_MATERIA_PRIMA")));
            // A number already entered is respected; only an empty one gets a proposal.
            if (vazio(nota.FieldByName(QStringLiteral("NOTA_ENTRADA")))) {
                nota.FieldByName(QStringLiteral("NOTA_ENTRADA"))->SetAsFloat(ProximoNumeroProprio());
                // Keeps the proposed number apart from the header, which lets it be told from one
                // the user types afterwards.
                exibicao.numeroProprioProvisorio = nota.FieldByName(QStringLiteral("NOTA_ENTRADA"))->Value();
            }
        }
    }
}

// The number of an own NF-e comes from the server's numbering.
void TF_Nota_Entrada_Detalhe_Novo::aplicaNumeracaoNFe(
    const CategoriaNotaEntrada& cat, bool novo, const QString& situacaoNota)
{
    db::Query& nota = Lista.Q_Nota_Entrada;
    const int devolucao = cat.devolucao;
    const int imprimeDevolucao = cat.imprimeNotaDevolucao;
    // The edits that identify the document. They are locked when the server supplies the number
    // and opened again in the other case, so that changing the category on one form works both
    // ways.
    const std::initializer_list<ui::Control*> identificacao { &Identificacao.DBEdit2, &DBEdit3,
        &Identificacao.DBEdit4, &Identificacao.DBEdit25, &Identificacao.DBEdit30 };
    if (Lista.utiliza_nfe == 1 && imprimeDevolucao == 1) {
        reabreParametros(valorNota("CODIGO_EMPRESA"));
        if (novo) {
            // The producer flag is tested first: a return of a producer category asks for "NEP",
            // another return for "DS" and the rest for "NE".
            const bool produtor = regrasCategoria.vNFE_Produtor_Rural == 1;
            const QString tipo = produtor ? QStringLiteral("NEP")
                : devolucao == 1          ? QStringLiteral("DS")
                                          : QStringLiteral("NE");
            nota.FieldByName(QStringLiteral("ESPECIE"))
                ->SetValue(
                    Q_Parametros.FieldValues(devolucao == 1 ? QStringLiteral("ESPECIE_DEVOLUCAO_SAIDA")
                                                            : QStringLiteral("ESPECIE_MATERIA_PRIMA")));
            nota.FieldByName(QStringLiteral("SERIE"))
                ->SetValue(Q_Parametros.FieldValues(devolucao == 1 ? QStringLiteral("SERIE_DEVOLUCAO_SAIDA")
                                                                   : QStringLiteral("SERIE_MATERIA_PRIMA")));
            // Company and type are set on a closed query, so that opening it runs the numbering
            // for this invoice. It is closed again as soon as the number is copied.
            Q_NumeroNFe.Close();
            Q_NumeroNFe.ParamByName(QStringLiteral("CODIGO_EMPRESA"))
                ->SetValue(nota.FieldValues(QStringLiteral("CODIGO_EMPRESA")));
            Q_NumeroNFe.ParamByName(QStringLiteral("TIPO_NOTA"))->SetAsString(tipo);
            Q_NumeroNFe.Open();
            nota.FieldByName(QStringLiteral("NOTA_ENTRADA"))
                ->SetValue(Q_NumeroNFe.FieldValues(QStringLiteral("NUMERO_NOTA")));
            Q_NumeroNFe.Close();
            nota.FieldByName(QStringLiteral("ORIGEM"))->SetAsString(QStringLiteral("D"));
            // A number proposed by aplicaNumeracaoPropria has just been replaced, so it must not
            // be remembered as provisional.
            exibicao.numeroProprioProvisorio.clear();
        }
        // Applies to existing invoices too, not just to new ones.
        for (ui::Control* c : identificacao)
            c->SetEnabled(false);
    } else {
        if (novo)
            nota.FieldByName(QStringLiteral("ORIGEM"))->SetAsString(QStringLiteral("M"));
        for (ui::Control* c : identificacao)
            c->SetEnabled(true);
        // The model's defaults fill a new invoice or an empty series: a stored series is the
        // document's own and agrees with its key.
        const bool semSerie = vazio(nota.FieldByName(QStringLiteral("SERIE")));
        // An existing invoice with an empty series gets the model's series but keeps its ESPECIE,
        // which is filled in for new invoices only. With status "F" neither changes.
        if (situacaoNota != QLatin1String("F") && (novo || semSerie)) {
            reabreEspecieSerie();
            if (!padraoModelo("SERIE_PADRAO").isNull())
                nota.FieldByName(QStringLiteral("SERIE"))->SetValue(padraoModelo("SERIE_PADRAO"));
            if (novo && !padraoModelo("ESPECIE_PADRAO").isNull())
                nota.FieldByName(QStringLiteral("ESPECIE"))->SetValue(padraoModelo("ESPECIE_PADRAO"));
            // Formatting needs a default series to work on, so the formatted value is used only
            // when both the format and the default exist.
            if (!padraoModelo("FORMATO_SERIE").toString().trimmed().isEmpty()
                && !padraoModelo("SERIE_PADRAO").isNull())
                nota.FieldByName(QStringLiteral("SERIE"))->SetValue(padraoModelo("SERIE_FORMATADA"));
            if (regrasCategoria.vNFE_Produtor_Rural == 1)
                especieSerieProdutor();
        }
    }
}

// The purchase-flow rules: the requester, the height of the header and the current accounts.
void TF_Nota_Entrada_Detalhe_Novo::aplicaFluxoCategoria(const CategoriaNotaEntrada& cat)
{
    // Read as the showing reads it: a category without the flag obliges purchase orders.
    if (cat.existe)
        regrasCategoria.obriga_ordem_compra
            = cat.obrigatorioOrdemCompra.isNull() ? 1 : cat.obrigatorioOrdemCompra.toInt();
    // A missing value converts to 0, which counts as no active workflow.
    exibicao.utiliza_workflow = BuscaValorCampo(QStringLiteral("NORVA_GER.GRUPO_WORKFLOW"),
        QStringLiteral("ATIVO"), QStringLiteral("ID_TABELA_BASE"), QString(), 1)
                                    .toInt();
    // The requester is shown only with an active workflow, no obligatory purchase order and no
    // expense contract. It has to follow the assignment above: a category whose flag is null gives
    // 1 there, and the panel stays hidden.
    Documentos.panel_Solicitante.SetVisible(exibicao.utiliza_workflow == 1
        && regrasCategoria.obriga_ordem_compra == 0 && regrasCategoria.contrato_despesa == 0);
    // The header needs the extra height while the expense contracts are visible, so this reads the
    // group after the category has been applied to it.
    Panel1.SetHeight(Documentos.grbContratoDespesas.Visible() ? 320 : 220);
    Documentos.exibeContasCorrentes(false);
    // Both buttons follow one rule. The detach handler also checks the state of its button before
    // doing anything.
    Documentos.SpeedButton8.SetEnabled(regrasCategoria.solicita_boletim_ocorrencia == 1);
    Documentos.SpeedButton9.SetEnabled(regrasCategoria.solicita_boletim_ocorrencia == 1);
}

// Overwrites series and species without looking at what they hold. Callers decide beforehand
// whether that is allowed, and call it after the model's defaults so that the producer's values
// remain.
void TF_Nota_Entrada_Detalhe_Novo::especieSerieProdutor()
{
    db::Query& nota = Lista.Q_Nota_Entrada;
    reabreParametros(valorNota("CODIGO_EMPRESA"));
    nota.FieldByName(QStringLiteral("ESPECIE"))
        ->SetValue(Q_Parametros.FieldValues(QStringLiteral("ESPECIE_NFE_ENT_PRODUTOR_RURAL")));
    nota.FieldByName(QStringLiteral("SERIE"))
        ->SetValue(Q_Parametros.FieldValues(QStringLiteral("SERIE_NFE_ENT_PRODUTOR_RURAL")));
}

// Loads the defaults of the model now in the header, so CODIGO_MODELO_DOCUMENTO must be set first;
// for a new invoice aplicaPadroesNotaNova does that earlier.
void TF_Nota_Entrada_Detalhe_Novo::reabreEspecieSerie()
{
    Q_EspecieSerie.Close();
    Q_EspecieSerie.ParamByName(QStringLiteral("CODIGO_MODELO_DOCUMENTO"))
        ->SetValue(Lista.Q_Nota_Entrada.FieldValues(QStringLiteral("CODIGO_MODELO_DOCUMENTO")));
    Q_EspecieSerie.Open();
}

// Gives null when the model has no row of defaults, which callers test before replacing a series.
// It reads what reabreEspecieSerie loaded last, so that must be called first for the current
// model.
QVariant TF_Nota_Entrada_Detalhe_Novo::padraoModelo(const char* nome) const
{
    return Q_EspecieSerie.IsEmpty() ? QVariant() : Q_EspecieSerie.FieldValues(QString::fromLatin1(nome));
}
