// The entry category of an incoming invoice decides which pages, groups and fields the detail
// form shows, the defaults of a new invoice, whether the partner is a supplier or a customer and
// the rules later steps read from the form's state fields.

#include <initializer_list>
#include <memory>

#include "frame/U_NORVA.h"
#include "framework/DialogosGlobais.h"
#include "platform/db/Field.h"
#include "platform/text/Format.h"
#include "purchase/invoices/U_Nota_Entrada_Detalhe_Novo.h"
#include "purchase/invoices/U_Nota_Entrada_Detalhe_Novo_Parte.h"
#include "purchase/invoices/U_Nota_Entrada_Novo.h"

using namespace detalhenota;

namespace {

// Active categories, of no user permission or listing the session's user.
const char* const kCategoriaPermitida
    = "   AND C.ATIVA = 1"
      "   AND (NVL(C.UTILIZA_PERMISSAO_USUARIO, 0) = 0 OR EXISTS (SELECT 1 FROM "
      "NORVA_MAT.CATEGORIA_ENTRADA_USUARIO U"
      " WHERE U.SEQUENCIAL_CATEGORIA_ENTRADA = C.SEQUENCIAL_CATEGORIA_ENTRADA AND U.USUARIO = USER))";

} // namespace

// Lets the user pick a category in the shared search dialog, stores its code in the invoice and
// then calls DBEdit28Exit directly, so a picked code goes through the same steps as a typed one.
// When DBEdit28 cannot take the focus, or the search returns null, the category stays as it was.
void TF_Nota_Entrada_Detalhe_Novo::b_categoriaClick(ui::Component*)
{
    db::Query& nota = Lista.Q_Nota_Entrada;
    // Edit is called only from Browse. A dataset in Insert must stay there, because DBEdit28Exit
    // takes that state as the sign of a new invoice and fills in defaults by it.
    if (nota.State() == db::DataSetState::Browse)
        nota.Edit();
    // Both fields are emptied before the search opens, so they stay empty when the dialog closes
    // without a choice.
    nota.FieldByName(QStringLiteral("CODIGO_FUNCIONARIO"))->Clear();
    nota.FieldByName(QStringLiteral("NOME"))->Clear();
    if (!DBEdit28.CanFocus())
        return;
    DBEdit28.SetFocus();
    // The dialog is a global object, so its SQL, ResultField and WordSearch are all set again
    // before it opens. WHERE 1 = 1 lets the permission filter, which starts with AND, be appended
    // unchanged.
    F_PesquisaGlobal->Query.Close();
    F_PesquisaGlobal->Query.SQL().Assign({ QStringLiteral("SELECT /*PRG #1753*/ C.descricao \"Descrição\", "
                                                          "C.Sequencial_Categoria_Entrada \"Código\""),
        QStringLiteral("  FROM NORVA_MAT.CATEGORIA_NOTA_ENTRADA C"), QStringLiteral(" WHERE 1 = 1"),
        QString::fromUtf8(kCategoriaPermitida) });
    // Column 2 of the SELECT is the category code, which is stored in the invoice below. Changing
    // the column order means changing this number too.
    F_PesquisaGlobal->ResultField = 2;
    F_PesquisaGlobal->WordSearch = false;
    const QVariant escolha = F_PesquisaGlobal->Open();
    if (escolha.isNull())
        return;
    nota.FieldByName(QStringLiteral("SEQUENCIAL_CATEGORIA_ENTRADA"))->SetValue(escolha);
    // The sender is the button and not DBEdit28, so the focus move at the end of DBEdit28Exit is
    // skipped on this path.
    DBEdit28Exit(&b_categoria);
}

// Takes the highest number used by the company for the invoice's species and series, over both
// outgoing invoices and incoming ones with ORIGEM 'D', and adds one. With 120 as the highest
// outgoing number and 118 as the highest incoming one, the result is 121; with no rows it is 1.
// CODIGO_EMPRESA, ESPECIE and SERIE must already be filled, since a null in any of them matches no
// row and also gives 1. The query only reads and reserves nothing.
double TF_Nota_Entrada_Detalhe_Novo::ProximoNumeroProprio()
{
    db::Query& nota = Lista.Q_Nota_Entrada;
    auto q = NovaQuery({ "SELECT /*PRG #1753*/ NVL(MAX(X.NUMERO), 0) + 1 NUMERO",
        "  FROM (SELECT S.NOTA_SAIDA NUMERO FROM NORVA_MAT.NOTA_SAIDA S",
        "         WHERE S.CODIGO_EMPRESA = :CODIGO_EMPRESA AND S.ESPECIE = :ESPECIE AND S.SERIE = :SERIE",
        "        UNION ALL", "        SELECT E.NOTA_ENTRADA NUMERO FROM NORVA_MAT.NOTA_ENTRADA E",
        "         WHERE E.CODIGO_EMPRESA = :CODIGO_EMPRESA AND E.ORIGEM = 'D'",
        "           AND E.ESPECIE = :ESPECIE AND E.SERIE = :SERIE) X" });
    q->ParamByName(QStringLiteral("CODIGO_EMPRESA"))
        ->SetValue(nota.FieldValues(QStringLiteral("CODIGO_EMPRESA")));
    q->ParamByName(QStringLiteral("ESPECIE"))->SetValue(nota.FieldValues(QStringLiteral("ESPECIE")));
    q->ParamByName(QStringLiteral("SERIE"))->SetValue(nota.FieldValues(QStringLiteral("SERIE")));
    q->Open();
    const double numero = q->FieldByName(QStringLiteral("NUMERO"))->AsFloat();
    // NVL already turns an empty result into 1; this floor matters when the stored maximum is
    // negative, for example -1, which would give 0.
    return numero > 0 ? numero : 1;
}

// True when the invoice's entry date falls on or after the configured start day. Only the dates
// are compared, so an entry at 08:00 on the start day counts even if the configured value carries
// a later time. If either value is null the answer is false.
bool TF_Nota_Entrada_Detalhe_Novo::ExibeRegraFinanceiraDevolucao()
{
    const QVariant inicio = BuscaConfiguracao(QStringLiteral("INICIO_NOVA_DEV_FINANCEIRA"));
    const QVariant entrada = Lista.Q_Nota_Entrada.FieldValues(QStringLiteral("DATA_ENTRADA"));
    return !inicio.isNull() && !entrada.isNull() && entrada.toDateTime().date() >= inicio.toDateTime().date();
}

// Applies the chosen category to the whole form: it reads the category's flags once, then works
// through numbered steps that set defaults, state fields and visibility. The order matters,
// because later steps read invoice fields and regrasCategoria values written by earlier ones, and
// some overwrite them on purpose of precedence. Outside Insert and Edit, only the parameters and
// three rule fields are refreshed before it returns.
void TF_Nota_Entrada_Detalhe_Novo::DBEdit28Exit(ui::Component* Sender)
{
    db::Query& nota = Lista.Q_Nota_Entrada;
    auto campo = [&nota](const char* nome) { return nota.FieldByName(QString::fromLatin1(nome)); };
    // Taken once at the start and used throughout. Defaults guarded by it, such as the document
    // model, the species and the invoice number, are not applied to an invoice that is being
    // edited.
    const bool novo = nota.State() == db::DataSetState::Insert;

    // 1
    Q_Parametros.Close();
    // The company parameter set here also serves the later Close and Open pairs on Q_Parametros,
    // which do not set it again.
    Q_Parametros.ParamByName(QStringLiteral("CODIGO_EMPRESA"))
        ->SetValue(nota.FieldValues(QStringLiteral("CODIGO_EMPRESA")));
    Q_Parametros.Open();
    // The outer join (+) keeps a category that has no document model; its model columns then come
    // back null. The permission filter is left out here, so the rules load even for an inactive or
    // restricted category, while the name lookup in step 3 does apply it.
    auto cat = NovaQuery({ "SELECT /*PRG #1753*/ C.DEVOLUCAO, C.EXIGE_ORDEM_COMPRA_ANIMAIS, "
                           "C.IMPRIME_NOTA_DEVOLUCAO,",
        "       C.NOTA_TRANSFERENCIA_ICMS, C.NFE_ESTORNO, C.SERVICOS, C.FRETE, C.ESTOQUE, C.LIVRO_FISCAL,",
        "       C.CONTA_DEBITO, C.INCLUIR_ESC_PIS_COFINS, C.SOLICITA_NUMERO_RECEPCAO, C.EFD_REGISTROC100,",
        "       C.OBRIGATORIO_TITULO_PAGAR, C.REALIZAR_APONTAMENTO_RET_REM, C.UTILIZA_QUANTIDADE_CAIXA,",
        "       C.NFE_PRODUTOR_RURAL, C.INFORMAR_QTDE_AUX_MOV_ESTOQUE, C.VALIDA_COMISSAO, "
        "C.VALIDA_COMISSAO_COMPRA,",
        "       C.VALIDA_FECHAMENTO_FRETE_COMPRA, C.SOLICITAR_BOLETIM_OCORRENCIA, "
        "C.EXIGE_ORDEM_ABASTECIMENTO,",
        "       C.CONTRATO_DESPESA, C.OBRIGATORIO_ORDEM_COMPRA, C.INFORMAR_EQUIPAMENTO_ITEM, "
        "C.UTILIZA_INVOICE,",
        "       C.RELACIONAR_DOCUMENTOS, C.REGISTRO_88_GRF, C.IMPORTACAO, C.PORTARIA_CAT108_2013,",
        "       C.CREDITO_ICMS_ATIVO_PERMANENTE, C.CREDITO_CIAP, C.EXIGE_OS_MNT_APLICACAO_DIRETA,",
        "       C.POSSUI_RECEPCAO_FISICA, C.POSSUI_RECEPCAO_MATERIAL, C.ID_MODELO_DOCUMENTO_EFD,",
        "       M.CODIGO CODIGO_MODELO, M.DESCRICAO DESCRICAO_MODELO, M.SERIE_PADRAO, M.FORMATO_SERIE",
        "  FROM NORVA_MAT.CATEGORIA_NOTA_ENTRADA C, NORVA_FIS.MODELO_DOCUMENTO_EFD M",
        " WHERE M.ID_MODELO_DOCUMENTO_EFD(+) = C.ID_MODELO_DOCUMENTO_EFD",
        "   AND C.SEQUENCIAL_CATEGORIA_ENTRADA = :SEQUENCIAL_CATEGORIA_ENTRADA" });
    cat->ParamByName(QStringLiteral("SEQUENCIAL_CATEGORIA_ENTRADA"))
        ->SetValue(nota.FieldValues(QStringLiteral("SEQUENCIAL_CATEGORIA_ENTRADA")));
    cat->Open();
    const bool existe = !cat->IsEmpty();
    // A column the row lacks reads as 0 (or empty), as a null flag does.
    auto n = [&cat, existe](const char* nome) {
        // Without a row the lookup is skipped altogether, so these helpers can also be called in
        // steps 4 and 8, which run when the category was not found.
        const db::Field* f = existe ? cat->FindField(QString::fromLatin1(nome)) : nullptr;
        return f ? f->AsInteger() : 0;
    };
    auto t = [&cat, existe](const char* nome) {
        const db::Field* f = existe ? cat->FindField(QString::fromLatin1(nome)) : nullptr;
        return f ? f->AsString() : QString();
    };
    // Returns the raw value so that null stays distinct from 0. Step 8 needs this: a null
    // OBRIGATORIO_ORDEM_COMPRA leaves obriga_ordem_compra untouched, while a 0 overwrites it.
    auto v = [&cat, existe](const char* nome) {
        const db::Field* f = existe ? cat->FindField(QString::fromLatin1(nome)) : nullptr;
        return f ? f->Value() : QVariant();
    };
    if (existe) {
        // Set before the state test below, so these three fields follow the category even while
        // the invoice is only being browsed. The first is the inverse of its column: a flag of 0
        // gives true.
        regrasCategoria.v_atualiza_boletim = n("IMPRIME_NOTA_DEVOLUCAO") == 0;
        regrasCategoria.NFE_transferenciaICMS = n("NOTA_TRANSFERENCIA_ICMS");
        regrasCategoria.NFeEstorno = n("NFE_ESTORNO");
    }

    // 2
    if (nota.State() != db::DataSetState::Edit && !novo)
        return;
    // From here on the dataset is in Insert or Edit, so its fields can be written. The page starts
    // hidden and 7.21 shows it again if the category asks for it; without a category row it stays
    // hidden.
    Relacionados.tsDocumentosRelacionados.SetTabVisible(false);

    // 3
    db::Field* categoria = campo("SEQUENCIAL_CATEGORIA_ENTRADA");
    // When an existing invoice keeps its category, the lookup is skipped. Its stored name
    // therefore survives even if the category has since become inactive or closed to this user.
    if (novo || categoria->Value() != categoria->OldValue()) {
        auto nome = NovaQuery({ "SELECT /*PRG #1753*/ C.DESCRICAO, C.NOTA_COMPLEMENTO",
            "  FROM NORVA_MAT.CATEGORIA_NOTA_ENTRADA C",
            " WHERE C.SEQUENCIAL_CATEGORIA_ENTRADA = :SEQUENCIAL_CATEGORIA_ENTRADA" });
        nome->SQL().Add(QString::fromUtf8(kCategoriaPermitida));
        nome->ParamByName(QStringLiteral("SEQUENCIAL_CATEGORIA_ENTRADA"))->SetValue(categoria->Value());
        nome->Open();
        // No row means the code is unknown, inactive or not permitted to the user. The name and
        // the complement flag are blanked, but the code itself stays in the invoice.
        if (nome->IsEmpty()) {
            campo("NOME_CATEGORIA")->SetAsString(QString());
            campo("CATEGORIA_NOTA_COMPLEMENTO")->Clear();
        } else {
            campo("NOME_CATEGORIA")->SetValue(nome->FieldValues(QStringLiteral("DESCRICAO")));
            campo("CATEGORIA_NOTA_COMPLEMENTO")
                ->SetValue(nome->FieldValues(QStringLiteral("NOTA_COMPLEMENTO")));
        }
    }

    // 4
    const bool metodoM = Lista.Q_ConfigNorva.Active()
        && Lista.Q_ConfigNorva.FindField(QStringLiteral("CALCULO_FATURAMENTO"))
        && Lista.Q_ConfigNorva.FieldValues(QStringLiteral("CALCULO_FATURAMENTO")).toString()
            == QLatin1String("METODO_M");
    // The category's flag counts only under METODO_M; with any other calculation setting, or with
    // Q_ConfigNorva closed, the rule is 0 whatever the category says.
    regrasCategoria.vInformarQtdeAuxMovEstoque = metodoM ? n("INFORMAR_QTDE_AUX_MOV_ESTOQUE") : 0;

    const int devolucao = n("DEVOLUCAO");
    const int imprimeDevolucao = n("IMPRIME_NOTA_DEVOLUCAO");
    // Without a format the series is returned as it stands, letters included. With one, it is
    // first converted to a number, so text that is not numeric is formatted as 0.
    auto serieFormatada = [](const QVariant& serie, const QString& formato) {
        if (formato.trimmed().isEmpty())
            return serie.toString();
        return text::formatFloat(formato, serie.toDouble()).trimmed();
    };
    // Replaces the species and series with the rural producer pair from the parameters. It has to
    // run after the general defaults in each block, or they would overwrite the pair.
    auto especieSerieProdutor = [&] {
        Q_Parametros.Close();
        Q_Parametros.Open();
        campo("ESPECIE")->SetValue(
            Q_Parametros.FieldValues(QStringLiteral("ESPECIE_NFE_ENT_PRODUTOR_RURAL")));
        campo("SERIE")->SetValue(Q_Parametros.FieldValues(QStringLiteral("SERIE_NFE_ENT_PRODUTOR_RURAL")));
    };
    // Loads the defaults for the invoice's current document model, so CODIGO_MODELO_DOCUMENTO must
    // be settled before this is called.
    auto reabreEspecieSerie = [this, &nota] {
        Q_EspecieSerie.Close();
        Q_EspecieSerie.ParamByName(QStringLiteral("CODIGO_MODELO_DOCUMENTO"))
            ->SetValue(nota.FieldValues(QStringLiteral("CODIGO_MODELO_DOCUMENTO")));
        Q_EspecieSerie.Open();
    };
    // Gives null when the model has no species and series row, which lets callers test for a
    // default before replacing a value.
    auto padrao = [this](const char* nome) {
        return Q_EspecieSerie.IsEmpty() ? QVariant() : Q_EspecieSerie.FieldValues(QString::fromLatin1(nome));
    };

    // 5-7
    if (existe) {
        // These fields change only when the category row was found; otherwise they keep what the
        // previous category left. The three validation rules are true only for a flag of exactly
        // 1.
        regrasCategoria.vNFE_Produtor_Rural = n("NFE_PRODUTOR_RURAL");
        regrasCategoria.utiliza_registroc100 = n("EFD_REGISTROC100");
        regrasCategoria.vObrigatorioTituloPagar = n("OBRIGATORIO_TITULO_PAGAR");
        regrasCategoria.vRealizaApontamentoRetornoNotaRemessa = n("REALIZAR_APONTAMENTO_RET_REM");
        regrasCategoria.utilizaQuantidadeCaixa = n("UTILIZA_QUANTIDADE_CAIXA");
        regrasCategoria.vNF_Frete = n("FRETE");
        regrasCategoria.FsolicitarBoletimOcorrencia = n("SOLICITAR_BOLETIM_OCORRENCIA");
        regrasCategoria.v_credito_icms_ativo_permanente = n("CREDITO_ICMS_ATIVO_PERMANENTE");
        regrasCategoria.Estoque = n("ESTOQUE");
        regrasCategoria.valida_comissao = n("VALIDA_COMISSAO") == 1;
        regrasCategoria.valida_comissao_compra = n("VALIDA_COMISSAO_COMPRA") == 1;
        regrasCategoria.valida_fechamento_frete_compra = n("VALIDA_FECHAMENTO_FRETE_COMPRA") == 1;

        // 7.1-7.4
        if (novo) {
            campo("EH_FRETE")->SetAsFloat(n("FRETE"));
            // FindField is tested for null, so a dataset without this column, or without the next
            // one, simply skips the default.
            if (db::Field* f = nota.FindField(QStringLiteral("CREDITO_CIAP")))
                f->SetAsFloat(n("CREDITO_CIAP"));
            if (db::Field* f = nota.FindField(QStringLiteral("EXIGE_OS_MNT_APLICACAO_DIRETA")))
                f->SetAsFloat(n("EXIGE_OS_MNT_APLICACAO_DIRETA"));
        }
        // Written on edit as well as on insert, so a saved invoice takes over the category's
        // current flag.
        campo("IMPRIME_NOTA")->SetAsFloat(imprimeDevolucao);
        if (novo) {
            // The model has to be in place before 7.18 and 7.20, which look up the default species
            // and series by it, and before 7.15, which decides on the transport page from it.
            campo("CODIGO_MODELO_DOCUMENTO")->SetValue(v("CODIGO_MODELO"));
            campo("DESCRICAO_MODELO_DOCUMENTO")->SetValue(v("DESCRICAO_MODELO"));
            campo("ID_MODELO_DOCUMENTO_EFD")->SetValue(v("ID_MODELO_DOCUMENTO_EFD"));
            campo("SERIE")->SetAsString(serieFormatada(v("SERIE_PADRAO"), t("FORMATO_SERIE")));
            exibicao.v_codigo_modelo_documento_old = campo("CODIGO_MODELO_DOCUMENTO")->AsString();
        }
        Identificacao.ExibeChaveAcesso();

        // 7.5-7.6
        if (regrasCategoria.vNFE_Produtor_Rural == 1)
            especieSerieProdutor();
        // A category with permanent asset ICMS credit sets five totals to zero and locks them,
        // together with the buttons and menu items that change instalments. Switching to another
        // category unlocks them but does not bring the old amounts back.
        const bool credito = regrasCategoria.v_credito_icms_ativo_permanente == 1;
        for (ui::DBEdit* e :
            { &Totais.DBEdit7, &Totais.DBEdit8, &Totais.DBEdit9, &Totais.DBEdit29, &Totais.DBEdit10 }) {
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
        // The grid stays enabled in both cases; only the controls that add, change or delete
        // instalments are locked.
        Financeiro.grd_Titulo_Pagar.SetEnabled(true);

        // 7.7-7.11
        Totais.grpInformacoesfisco.SetWidth(Totais.DBMemo1.Width() / 2);
        Totais.grpInformacoesfisco.SetVisible(n("NOTA_TRANSFERENCIA_ICMS") == 1);
        Documentos.PnRecepcao.SetVisible(n("SOLICITA_NUMERO_RECEPCAO") == 1);
        // Hidden whatever the FRETE flag says; that flag controls the financial header and the
        // destination state below.
        Frete.TabSheetFrete.SetTabVisible(false);
        if (n("FRETE") == 1) {
            Financeiro.pnDistribuicaoFinanceiraTopo.SetVisible(true);
            Identificacao.Label10.SetVisible(true);
            Identificacao.DBLookupComboBox1.SetVisible(true);
            Identificacao.Q_UF.Close();
            Identificacao.Q_UF.Open();
        } else {
            Identificacao.Label10.SetVisible(false);
            Identificacao.DBLookupComboBox1.SetVisible(false);
            Identificacao.Q_UF.Close();
            // Clearing the state keeps a destination chosen under a freight category from staying
            // on the invoice after a switch to a non-freight one.
            campo("UF_DESTINO")->Clear();
        }
        const bool livro = n("LIVRO_FISCAL") == 1;
        const bool debito = n("CONTA_DEBITO") == 1;
        // Either flag opens the tax page, and the groups are then chosen one by one. With
        // LIVRO_FISCAL 0, CONTA_DEBITO 1 and INCLUIR_ESC_PIS_COFINS 1, both groups show; with only
        // INCLUIR_ESC_PIS_COFINS set, the page itself stays hidden.
        Impostos.TabSheetImpostos.SetTabVisible(livro || debito);
        if (livro || debito) {
            Impostos.GrIcmsIpi.SetVisible(livro || n("INCLUIR_ESC_PIS_COFINS") == 1);
            Impostos.GrOutrosImpostos.SetVisible(debito);
        }
        Equipamento.TabSheetEquipamento.SetTabVisible(n("INFORMAR_EQUIPAMENTO_ITEM") == 1);
        Invoices.TabInvoice.SetTabVisible(n("UTILIZA_INVOICE") == 1);

        // 7.12-7.13: the document group of the header.
        if (n("SOLICITAR_BOLETIM_OCORRENCIA") == 1) {
            // The branches are tried in order and the first match wins: a category that asks for
            // both the occurrence bulletin and the supply order gets only the bulletin group.
            Documentos.GroupBox2.SetVisible(true);
            Documentos.GroupBox1.SetVisible(false);
            Documentos.grbOrdemAbastecimento.SetVisible(false);
            regrasCategoria.solicita_boletim_ocorrencia = 1;
            regrasCategoria.exige_ordem_abastecimento = 0;
            // The financial rule group can appear only in this branch, and then only for entry
            // dates from the configured start day on.
            Documentos.GRB_RegraFinanceira.SetVisible(ExibeRegraFinanceiraDevolucao());
        } else if (n("EXIGE_ORDEM_ABASTECIMENTO") == 1) {
            Documentos.GroupBox2.SetVisible(false);
            Documentos.GRB_RegraFinanceira.SetVisible(false);
            Documentos.GroupBox1.SetVisible(false);
            Documentos.grbOrdemAbastecimento.SetVisible(true);
            regrasCategoria.solicita_boletim_ocorrencia = 0;
            regrasCategoria.exige_ordem_abastecimento = 1;
        } else if (n("CONTRATO_DESPESA") == 1) {
            Documentos.grbContratoDespesas.SetVisible(true);
            for (ui::Control* c :
                std::initializer_list<ui::Control*> { &Documentos.GroupBox1, &Documentos.GroupBox2,
                    &Documentos.GRB_RegraFinanceira, &Documentos.grbOrdemAbastecimento,
                    &Documentos.gbCartaFrete, &Documentos.groupOrdemCompraAnimais })
                c->SetVisible(false);
            regrasCategoria.solicita_boletim_ocorrencia = 0;
            regrasCategoria.exige_ordem_abastecimento = 0;
            regrasCategoria.contrato_despesa = 1;
        } else {
            // The default layout: GroupBox1 is the one shown from this chain, and all three rule
            // fields go back to 0 so nothing remains from an earlier category.
            for (ui::Control* c :
                std::initializer_list<ui::Control*> { &Documentos.grbContratoDespesas, &Documentos.GroupBox2,
                    &Documentos.GRB_RegraFinanceira, &Documentos.grbOrdemAbastecimento })
                c->SetVisible(false);
            Documentos.GroupBox1.SetVisible(true);
            regrasCategoria.solicita_boletim_ocorrencia = 0;
            regrasCategoria.exige_ordem_abastecimento = 0;
            regrasCategoria.contrato_despesa = 0;
        }
        // Runs after the chain above and overrides it. A category with both the bulletin and the
        // animal purchase order ends with the animal group visible and solicita_boletim_ocorrencia
        // at 0, which also disables the two buttons in step 8.
        if (n("EXIGE_ORDEM_COMPRA_ANIMAIS") == 1) {
            Documentos.GroupBox2.SetVisible(false);
            Documentos.GRB_RegraFinanceira.SetVisible(false);
            Documentos.GroupBox1.SetVisible(false);
            regrasCategoria.solicita_boletim_ocorrencia = 0;
            Documentos.groupOrdemCompraAnimais.SetVisible(true);
        } else {
            Documentos.groupOrdemCompraAnimais.SetVisible(false);
        }
        // This page depends on a configuration value and not on the category; a missing value
        // converts to 0 and hides it.
        Contabil.tbsContabil.SetTabVisible(
            BuscaConfiguracao(QStringLiteral("UTILIZA_OBJETO_CUSTO_ENTRADA")).toInt() == 1);

        // 7.15-7.16: the transport page.
        const QString modelo = campo("CODIGO_MODELO_DOCUMENTO")->AsString().trimmed();
        const bool modeloTransporte
            = modelo == QLatin1String("57") || modelo == QLatin1String("63") || modelo == QLatin1String("67");
        // Without an import, reversal, record 88 flag or transport model, the page shows only for
        // a return that prints its own invoice, meaning both flags are 1. In the other branch it
        // is always shown.
        if (n("REGISTRO_88_GRF") != 1 && n("IMPORTACAO") != 1 && n("NFE_ESTORNO") != 1 && !modeloTransporte) {
            Transporte.tbsTransporte.SetTabVisible(devolucao == 1 && imprimeDevolucao == 1);
            if (db::Field* placa = nota.FindField(QStringLiteral("PLACA_VEICULO")))
                placa->SetEditMask(QString());
            Transporte.PnlQuantVol.SetVisible(false);
        } else {
            Transporte.tbsTransporte.SetTabVisible(true);
            // In the usual mask notation L is a letter, 0 a digit and A either one, so both ABC
            // 1234 and ABC 1D23 fit.
            if (db::Field* placa = nota.FindField(QStringLiteral("PLACA_VEICULO")))
                placa->SetEditMask(QStringLiteral("LLL 0A00"));
            if (n("IMPORTACAO") == 1 || n("NFE_ESTORNO") == 1)
                Transporte.PnlQuantVol.SetVisible(true);
        }
        const std::initializer_list<ui::Control*> camposTransporte { &Transporte.lblPlaca,
            &Transporte.DBEdit14, &Transporte.DBEdit15, &Transporte.DBEdit13, &Transporte.DBText18,
            &Transporte.DBEdit17, &Transporte.DBText19 };
        // There are three outcomes. A visible page reloads the freight modes and shows the vehicle
        // fields. A freight category whose page is hidden still gets the transport panel and the
        // modes, without the vehicle fields. A non-freight category with a hidden page changes
        // nothing here.
        if (n("FRETE") != 1 || Transporte.tbsTransporte.TabVisible()) {
            if (Transporte.tbsTransporte.TabVisible()) {
                Transporte.Q_ModalidadeFrete.Close();
                Transporte.Q_ModalidadeFrete.Open();
                for (ui::Control* c : camposTransporte)
                    c->SetVisible(true);
            }
        } else {
            Transporte.PnlTransporte.SetVisible(true);
            Transporte.Q_ModalidadeFrete.Close();
            Transporte.Q_ModalidadeFrete.Open();
            for (ui::Control* c : camposTransporte)
                c->SetVisible(false);
        }

        // 7.17: the partner of a return is a customer.
        HabilitaFornecedorOuCliente(devolucao);
        // Clearing a field needs an editing state, so the state is checked again after the call
        // above.
        if (nota.State() == db::DataSetState::Browse)
            nota.Edit();
        // Clears the partner code that does not apply: the supplier for a return, the customer
        // otherwise. The invoice thus leaves this step with at most one of the two.
        campo(devolucao == 1 ? "CODIGO_FORNECEDOR" : "CODIGO_CLIENTE")->Clear();

        // 7.18: a return the company issues, numbered by the company's own rule.
        const QString situacaoNota = campo("SITUACAO")->AsString();
        // Dropped on every pass, so a number suggested under an earlier category is not still
        // remembered as provisional.
        exibicao.numeroProprioProvisorio.clear();
        if (devolucao == 1 && imprimeDevolucao == 1 && novo) {
            Q_Parametros.Close();
            Q_Parametros.Open();
            // Without company numbering, species and series come from the document model's
            // defaults, and no number is suggested. With it, they come from the raw material
            // parameters and the next number is computed.
            if (Q_Parametros.FieldValues(QStringLiteral("CONTROLA_NUMERACAO_NOTA")).toInt() != 1) {
                if (situacaoNota != QLatin1String("F")) {
                    reabreEspecieSerie();
                    if (!padrao("SERIE_PADRAO").isNull())
                        campo("SERIE")->SetValue(padrao("SERIE_PADRAO"));
                    campo("ESPECIE")->SetValue(padrao("ESPECIE_PADRAO"));
                    // The formatted series replaces the plain default written just above, so this
                    // must come second.
                    if (!padrao("FORMATO_SERIE").toString().trimmed().isEmpty())
                        campo("SERIE")->SetValue(padrao("SERIE_FORMATADA"));
                    if (regrasCategoria.vNFE_Produtor_Rural == 1)
                        especieSerieProdutor();
                }
            } else {
                campo("SERIE")->SetValue(Q_Parametros.FieldValues(QStringLiteral("SERIE_MATERIA_PRIMA")));
                campo("ESPECIE")->SetValue(Q_Parametros.FieldValues(QStringLiteral("ESPECIE_MATERIA_PRIMA")));
                // Series and species are written first because ProximoNumeroProprio filters by
                // them. A number already present is kept.
                if (vazio(campo("NOTA_ENTRADA"))) {
                    campo("NOTA_ENTRADA")->SetAsFloat(ProximoNumeroProprio());
                    exibicao.numeroProprioProvisorio = campo("NOTA_ENTRADA")->Value();
                }
            }
        }

        // 7.19
        // The category's flag, kept apart from the origin invoice's number.
        const bool complemento = campo("CATEGORIA_NOTA_COMPLEMENTO")->AsFloat() == 1;
        for (ui::Control* c : std::initializer_list<ui::Control*> { &Identificacao.Label12,
                 &Identificacao.dbNFOrigem, &Identificacao.b_NF_Origem, &Identificacao.dbSerieOrigem })
            c->SetVisible(complemento);
        // For a category that is not a complement, the origin reference is removed along with its
        // controls, so a hidden value does not stay on the invoice.
        if (!complemento) {
            campo("NOTA_COMPLEMENTO")->Clear();
            campo("SERIE_COMPLEMENTO")->Clear();
        }

        // 7.20: the number of an own NF-e comes from the server's numbering.
        const std::initializer_list<ui::Control*> identificacao { &Identificacao.DBEdit2, &DBEdit3,
            &Identificacao.DBEdit4, &Identificacao.DBEdit25, &Identificacao.DBEdit30 };
        // For a new invoice this block has the last word over 7.5 and 7.18: species, series and
        // number are all replaced.
        if (Lista.utiliza_nfe == 1 && imprimeDevolucao == 1) {
            Q_Parametros.Close();
            Q_Parametros.Open();
            if (novo) {
                // The rural producer flag outranks the return flag for the numbering type, but
                // species and series look only at the return flag. A producer return therefore
                // asks for type NEP with the SAIDA return pair.
                const bool produtor = regrasCategoria.vNFE_Produtor_Rural == 1;
                const QString tipo = produtor ? QStringLiteral("NEP")
                    : devolucao == 1          ? QStringLiteral("DS")
                                              : QStringLiteral("NE");
                campo("ESPECIE")->SetValue(
                    Q_Parametros.FieldValues(devolucao == 1 ? QStringLiteral("ESPECIE_DEVOLUCAO_SAIDA")
                                                            : QStringLiteral("ESPECIE_MATERIA_PRIMA")));
                campo("SERIE")->SetValue(
                    Q_Parametros.FieldValues(devolucao == 1 ? QStringLiteral("SERIE_DEVOLUCAO_SAIDA")
                                                            : QStringLiteral("SERIE_MATERIA_PRIMA")));
                Q_NumeroNFe.Close();
                Q_NumeroNFe.ParamByName(QStringLiteral("CODIGO_EMPRESA"))
                    ->SetValue(nota.FieldValues(QStringLiteral("CODIGO_EMPRESA")));
                Q_NumeroNFe.ParamByName(QStringLiteral("TIPO_NOTA"))->SetAsString(tipo);
                Q_NumeroNFe.Open();
                campo("NOTA_ENTRADA")->SetValue(Q_NumeroNFe.FieldValues(QStringLiteral("NUMERO_NOTA")));
                Q_NumeroNFe.Close();
                // ORIGEM 'D' is the value ProximoNumeroProprio counts among incoming invoices; the
                // 'M' set in the other branch keeps those invoices out of its maximum.
                campo("ORIGEM")->SetAsString(QStringLiteral("D"));
                // Any number suggested in 7.18 has just been replaced by the one from Q_NumeroNFe,
                // so it is no longer provisional.
                exibicao.numeroProprioProvisorio.clear();
            }
            // The identification fields are locked on edit too, not only while the invoice is new.
            for (ui::Control* c : identificacao)
                c->SetEnabled(false);
        } else {
            if (novo)
                campo("ORIGEM")->SetAsString(QStringLiteral("M"));
            for (ui::Control* c : identificacao)
                c->SetEnabled(true);
            if (situacaoNota != QLatin1String("F")) {
                reabreEspecieSerie();
                if (!padrao("SERIE_PADRAO").isNull())
                    campo("SERIE")->SetValue(padrao("SERIE_PADRAO"));
                // The species default is limited to new invoices, while the series default above
                // also applies on edit. Unlike in 7.18, a null default leaves the current species
                // alone.
                if (novo && !padrao("ESPECIE_PADRAO").isNull())
                    campo("ESPECIE")->SetValue(padrao("ESPECIE_PADRAO"));
                if (!padrao("FORMATO_SERIE").toString().trimmed().isEmpty()
                    && !padrao("SERIE_PADRAO").isNull())
                    campo("SERIE")->SetValue(padrao("SERIE_FORMATADA"));
                if (regrasCategoria.vNFE_Produtor_Rural == 1)
                    especieSerieProdutor();
            }
        }

        // 7.21-7.23
        Relacionados.tsDocumentosRelacionados.SetTabVisible(n("RELACIONAR_DOCUMENTOS") == 1);
        // Tests the category's own bulletin flag and not solicita_boletim_ocorrencia, so the group
        // still shows when the animal purchase order has reset that field.
        Conferencia.grpRecepcaoFisica.SetVisible(n("POSSUI_RECEPCAO_FISICA") == 1
            || n("SOLICITAR_BOLETIM_OCORRENCIA") == 1 || n("POSSUI_RECEPCAO_MATERIAL") == 1);
        regrasCategoria.v_nf_importacao_cat108 = n("IMPORTACAO") == 1 && n("PORTARIA_CAT108_2013") == 1;
    }

    // 8
    if (existe && !v("OBRIGATORIO_ORDEM_COMPRA").isNull())
        regrasCategoria.obriga_ordem_compra = n("OBRIGATORIO_ORDEM_COMPRA");
    exibicao.utiliza_workflow = BuscaValorCampo(QStringLiteral("NORVA_GER.GRUPO_WORKFLOW"),
        QStringLiteral("ATIVO"), QStringLiteral("ID_TABELA_BASE"), QString(), 1)
                                    .toInt();
    // The requester panel needs an active workflow and a category that neither requires a purchase
    // order nor is an expense contract.
    Documentos.panel_Solicitante.SetVisible(exibicao.utiliza_workflow == 1
        && regrasCategoria.obriga_ordem_compra == 0 && regrasCategoria.contrato_despesa == 0);
    // Reads the visibility settled in 7.12; the taller panel makes room for the contract group.
    Panel1.SetHeight(Documentos.grbContratoDespesas.Visible() ? 320 : 220);
    // Sales commission comes first and uses its own panel. The other two rules share a panel, and
    // if both are set the caption is the purchase commission one.
    if (regrasCategoria.valida_comissao) {
        Documentos.PnlContaCorrente.SetVisible(true);
        Documentos.Pnl_FechamentoComissaEntidade.SetVisible(false);
    } else if (regrasCategoria.valida_comissao_compra || regrasCategoria.valida_fechamento_frete_compra) {
        Documentos.PnlContaCorrente.SetVisible(false);
        Documentos.Pnl_FechamentoComissaEntidade.SetVisible(true);
        Documentos.lblFechamentoComissaoEntidade.SetCaption(regrasCategoria.valida_comissao_compra
                ? QStringLiteral("Fechamento Comissão Compra")
                : QStringLiteral("Fechamento Frete Compra"));
    } else {
        Documentos.PnlContaCorrente.SetVisible(false);
        Documentos.Pnl_FechamentoComissaEntidade.SetVisible(false);
    }
    Documentos.SpeedButton8.SetEnabled(regrasCategoria.solicita_boletim_ocorrencia == 1);
    Documentos.SpeedButton9.SetEnabled(regrasCategoria.solicita_boletim_ocorrencia == 1);

    // 9
    if (novo && campo("CODIGO_MODELO_DOCUMENTO")->AsString().trimmed() == QLatin1String("55"))
        campo("ESPECIE")->SetAsString(QStringLiteral("NFe"));
    // Focus moves on only when the user leaves the category field itself. The first control able
    // to take it wins, so fields locked by 7.20 are passed over.
    if (Sender == &DBEdit28)
        for (ui::Control* c : std::initializer_list<ui::Control*> { &Identificacao.DBEdtCNPJPessoa,
                 &Identificacao.DBEdit4, &Identificacao.DBEdit25, &Identificacao.DBEdit30,
                 &Identificacao.dbNFOrigem, &Identificacao.dbSerieOrigem })
            if (c->CanFocus()) {
                c->SetFocus();
                break;
            }

    // 10
    Energia.ConfiguraAbaEnergia();
    // The closing calls run after the page visibility and rule fields have been settled by the
    // steps above.
    exibePageControlInferior();
    Transporte.ConfiguraPainelTransporte();
    // Records the category just applied. The early return in step 2 skips this, so browsing leaves
    // the remembered code unchanged.
    exibicao.v_sequencial_categoria_entrada_old = categoria->AsFloat();
    Identificacao.atualizaConsultaChaveAcesso();
}
