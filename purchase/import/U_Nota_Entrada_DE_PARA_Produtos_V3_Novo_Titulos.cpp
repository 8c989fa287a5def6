// The payable titles of the mapping form: the carrier's freight titles, the titles a clerk types on a
// CT-e, advance titles and the contract instalment the invoice settles.

#include "frame/Rotinas.h"
#include "frame/U_NORVA.h"
#include "framework/DialogosGlobais.h"
#include "platform/core/Abort.h"
#include "platform/core/ModuleError.h"
#include "platform/core/ScopedValue.h"
#include "platform/db/Field.h"
#include "platform/ui/Dialogs.h"
#include "purchase/import/TitulosMapeamento.h"
#include "purchase/import/U_Nota_Entrada_DE_PARA_Produtos_V3_Novo.h"

// Loads the SQL text of three queries and opens none of them, so the binds named in the text must
// be supplied before each one is opened. The alias names are the contract with the code that reads
// the fields, so renaming one here breaks those readers. In the invoice search, the producer note
// branch has no invoice key and returns 0 as SEQUENCIAL_NOTA.
void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::defineConsultas()
{
    // Returns one row per instalment of the carrier's payment rule. The outer joins keep the
    // supplier's row even when there is no carrier, rule or category, and the instalment columns
    // are then null. GERA_TITULO_FRETE_AUTO is 1 only when the category is freight, the carrier
    // has a rule and the configuration enables the freight closing; a missing value counts as 0
    // and turns it off. ULTIMA_PARCELA repeats the highest number on each row: instalments 1, 2
    // and 3 all carry 3, so the last one can be recognised while reading.
    Q_VerificaTransportadora.SQL().Assign({
        QStringLiteral("SELECT /*PRG 1766*/ CASE WHEN NVL(CAT.FRETE, 0) = 1"),
        QStringLiteral("                         AND NVL(T.ID_TRANSP_PARAMETROS_REGRAS, 0) > 0"),
        QStringLiteral("                         AND (SELECT NVL(MAX(CN.UTILIZA_FECHAMENTO_FIN_FRETE), 0)"),
        QStringLiteral("                                FROM NORVA.CONFIG_NORVA CN) = 1"),
        QStringLiteral("                    THEN 1 ELSE 0 END GERA_TITULO_FRETE_AUTO,"),
        QStringLiteral("       P.NUMERO, P.PERCENTUAL, P.DIAS_VENCIMENTO, T.RAZAO_SOCIAL,"),
        QStringLiteral("       NVL(T.CRITERIO_APROVACAO_PARCELAS, 'T') CRITERIO_APROVACAO_PARCELAS,"),
        QStringLiteral("       MAX(P.NUMERO) OVER () ULTIMA_PARCELA"),
        QStringLiteral("  FROM NORVA_MAT.FORNECEDOR F, NORVA_VEN.TRANSPORTADORA T,"),
        QStringLiteral("       NORVA_VEN.TRANSP_PARAMETROS_PARCELAS P, NORVA_MAT.CATEGORIA_NOTA_ENTRADA CAT"),
        QStringLiteral(" WHERE F.CODIGO_FORNECEDOR = :codigo_fornecedor"),
        QStringLiteral("   AND T.ID_ENTIDADE(+) = F.ID_ENTIDADE"),
        QStringLiteral("   AND P.ID_TRANSP_PARAMETROS_REGRAS(+) = T.ID_TRANSP_PARAMETROS_REGRAS"),
        QStringLiteral("   AND CAT.SEQUENCIAL_CATEGORIA_ENTRADA(+) = :sequencial_categoria_entrada"),
        QStringLiteral(" ORDER BY P.NUMERO"),
    });
    // Incoming invoices first, then outgoing ones, then producer notes of cattle orders whose freight
    // the company pays and that no incoming invoice took yet.
    Q_BuscaNotaEntradaSaida.SQL().Assign({
        QStringLiteral("SELECT /*PRG 1766*/ X.* FROM ("),
        QStringLiteral("SELECT 1 ORIGEM, TO_CHAR(N.DATA_EMISSAO, 'DD/MM/YYYY') DATA_EMISSAO, N.SERIE,"),
        QStringLiteral(
            "       N.NOTA_ENTRADA NOTA, N.CODIGO_MODELO_DOCUMENTO MODELO, N.VALOR_TOTAL VALOR, N.ESPECIE,"),
        QStringLiteral("       N.SEQUENCIAL_NOTA_ENTRADA SEQUENCIAL_NOTA, 'Entrada' TIPO_DOC, N.SITUACAO"),
        QStringLiteral("  FROM NORVA_MAT.NOTA_ENTRADA N"),
        QStringLiteral(" WHERE N.CHAVE_ACESSO_NFE = :CHAVE_ACESSO AND N.CODIGO_EMPRESA = :CODIGO_EMPRESA"),
        QStringLiteral("UNION ALL"),
        QStringLiteral("SELECT 2, TO_CHAR(S.DATA_EMISSAO, 'DD/MM/YYYY'), S.SERIE, S.NOTA_SAIDA, "
                       "S.CODIGO_MODELO_DOCUMENTO,"),
        QStringLiteral("       S.VALOR_TOTAL, S.ESPECIE, S.SEQUENCIAL_NOTA_SAIDA, 'Saida', S.SITUACAO"),
        QStringLiteral("  FROM NORVA_MAT.NOTA_SAIDA S"),
        QStringLiteral(" WHERE S.CHAVE_ACESSO_NFE = :CHAVE_ACESSO AND S.CODIGO_EMPRESA = :CODIGO_EMPRESA"),
        QStringLiteral("UNION ALL"),
        QStringLiteral("SELECT 3, TO_CHAR(P.DATA_EMISSAO, 'DD/MM/YYYY'), P.SERIE, P.NUMERO_NOTA, '04',"),
        QStringLiteral("       P.VALOR_TOTAL, 'NFP', 0, 'Entrada', NULL"),
        QStringLiteral("  FROM NORVA_VEN.ORDEM_COMPRA_GADO_NFP P, NORVA_VEN.ORDEM_COMPRA_GADO O"),
        QStringLiteral(
            " WHERE P.CHAVE_ACESSO = :CHAVE_ACESSO AND O.ID_ORDEM_COMPRA_GADO = P.ID_ORDEM_COMPRA_GADO"),
        QStringLiteral("   AND O.CODIGO_EMPRESA = :CODIGO_EMPRESA AND O.TIPO_FRETE = 'C'"),
        QStringLiteral("   AND P.SEQUENCIAL_NOTA_ENTRADA IS NULL) X"),
        QStringLiteral(" ORDER BY X.ORIGEM"),
    });
    // DEVOLUCAO is read twice: as stored, where it can be null, and as DEVOLUCAO_, where null
    // becomes 0. The quoted aliases keep their accents and case, so a lookup by field name has to
    // use them exactly.
    q_CategoriaEntrada.SQL().Assign({
        QStringLiteral(
            "SELECT /*PRG 1766*/ sequencial_categoria_entrada \"Código\", descricao \"Descrição\","),
        QStringLiteral("       relacionar_documentos, devolucao, realizar_apontamento_ret_rem, "
                       "utiliza_quantidade_caixa,"),
        QStringLiteral(
            "       nota_complemento, servicos, ID_MODALIDADE_TRANSPORTE, SOLICITAR_BOLETIM_OCORRENCIA,"),
        QStringLiteral("       CONTRATO_DESPESA, EXIGE_ORDEM_COMPRA_ANIMAIS, IMPRIME_NOTA_DEVOLUCAO, FRETE,"),
        QStringLiteral("       EMPENHO_FRETE, OBJETO_CUSTO_FRETE, PERMITIR_TRANSP_INTERESTADUAL,"),
        QStringLiteral(
            "       OBTER_CONTA_DOC_REFERENCIADO, UTILIZA_DESPESA_VIAGEM, nvl(devolucao, 0) devolucao_"),
        QStringLiteral("  FROM NORVA_MAT.CATEGORIA_NOTA_ENTRADA"),
        QStringLiteral(" WHERE sequencial_categoria_entrada = :sequencial_categoria_entrada"),
    });
}

// Rebuilds the freight titles of a CT-e by removing the rows marked Automatico = 1 and inserting
// them again through insereTitulosCTe. Other document types are left untouched.
void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::geraTitulosAutomaticos()
{
    // The loop relies on Delete leaving the cursor on the following row. That is why Next is
    // called only for a row that stays; calling it after a Delete as well would skip a title.
    if (tipoDocumentoXML() != QLatin1String("CTe"))
        return;
    // Only the automatic titles are rebuilt: advances and typed titles stay.
    for (RxMTitulos.First(); !RxMTitulos.Eof();)
        if (RxMTitulos.FieldByName(QStringLiteral("Automatico"))->AsInteger() == 1)
            RxMTitulos.Delete();
        else
            RxMTitulos.Next();
    // The counter goes back to zero before the insertion, so that a rebuild does not continue from
    // the count of the previous one.
    m_contadorTitulos = 0;
    insereTitulosCTe(ValorTotalAdiantamento(), edt_CategoriaEntrada.Text().toDouble(), true);
}

// Adds a title for the clerk to fill in, starting from the issue date in the header and the
// sender's name. The date text must be in dd/MM/yyyy form; anything else gives an invalid QDate.
void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::sbInserirTituloClick(ui::Component*)
{
    if (tipoDocumentoXML() != QLatin1String("CTe"))
        return;
    insereTitulo(text::Decimal(), QStringLiteral("0"),
        QDate::fromString(Cabecalho.DataEmissao, QStringLiteral("dd/MM/yyyy")), L_Remetente.Caption(), false);
    // insereTitulo must leave the cursor on the new row, because this edit marks the current one.
    // With Automatico at 0, geraTitulosAutomaticos keeps the title on the next rebuild.
    RxMTitulos.Edit();
    RxMTitulos.FieldByName(QStringLiteral("Automatico"))->SetAsInteger(0);
    RxMTitulos.Post();
    cxGrid2DBTableView1.SetFocusedColumn(
        cxGrid2DBTableView1.GetColumnByFieldName(QStringLiteral("Fornecedor")));
}

// Deletes the title under the cursor, whether it is automatic, typed or an advance. The empty
// check matters because Delete needs a current row.
void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::sbExcluirTituloClick(ui::Component*)
{
    if (tipoDocumentoXML() != QLatin1String("CTe") || RxMTitulos.IsEmpty())
        return;
    RxMTitulos.Delete();
}

// Turns the current row of Q_Titulo_Adiantamento into an advance title, so the caller must have
// opened and positioned that query. Returns true when the advance is on the list afterwards,
// including when it was there already, and false when it is refused for not being settled. With
// doParceiro the title goes to the form's supplier instead of the supplier recorded on the
// advance.
bool TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::AdicionaTituloAdiantamento(
    const text::Decimal& limite, bool doParceiro)
{
    db::Query& q = Q_Titulo_Adiantamento;
    const auto campo = [&q](const char* nome) { return q.FieldByName(QString::fromLatin1(nome)); };
    const QVariant sequencial = campo("SEQUENCIAL_TITULO_PAGAR")->Value();
    // SequencialTitulo identifies an advance, so choosing the same one twice adds no second row
    // and shows no message.
    for (RxMTitulos.First(); !RxMTitulos.Eof(); RxMTitulos.Next())
        if (RxMTitulos.FieldByName(QStringLiteral("SequencialTitulo"))->Value() == sequencial)
            return true;
    // An advance without a settlement date has not been paid yet, so it cannot reduce what the
    // invoice owes.
    if (campo("DATA_BAIXA")->IsNull()) {
        ui::MessageDlg(QStringLiteral("O adiantamento não está liquidado! Efetue a liquidação deste título (")
                + campo("NUMERO_TITULO")->AsString()
                + QStringLiteral(") para poder inclui-lo nos Vencimentos desta Nota!"),
            ui::mtError, ui::mbOK);
        return false;
    }
    const text::Decimal aberto = campo("VALOR_ABERTO")->AsDecimal();
    // While this flag is set, RxMTitulosfornecedorChange returns at once. Without it, assigning
    // Fornecedor below would trigger a supplier lookup for a name that is already known here.
    const core::ScopedValue preenchendo(m_preenchendoTitulos, true);
    RxMTitulos.Append();
    const auto titulo
        = [this](const char* nome) { return RxMTitulos.FieldByName(QString::fromLatin1(nome)); };
    // The title never takes more than the limit nor more than the advance still has open. With
    // 1000.00 open and a limit of 750.00 it gets 750.00; with 500.00 open it gets 500.00.
    titulo("Valor")->SetAsDecimal(aberto > limite ? limite : aberto);
    titulo("NumeroDuplicata")->SetValue(campo("NUMERO_TITULO")->Value());
    titulo("DataVencimento")->SetValue(campo("DATA_VENCIMENTO")->Value());
    titulo("Fornecedor")->SetAsFloat(doParceiro ? codFornec : campo("CODIGO_FORNECEDOR")->AsFloat());
    titulo("RazaoSocial")
        ->SetAsString(doParceiro ? RazaoSocialParceiro : campo("RAZAO_SOCIAL_FORNECEDOR")->AsString());
    titulo("Sequencial")->SetValue(sequencial);
    // This is the field that the duplicate check at the top compares, so it must hold the key of
    // the payable title.
    titulo("SequencialTitulo")->SetValue(sequencial);
    titulo("Aprovado")->SetAsInteger(campo("SITUACAO_APROVACAO")->AsInteger());
    titulo("Adiantamento")->SetAsInteger(1);
    RxMTitulos.Post();
    InsereClausulaIn(1, sequencial);
    return true;
}

// Blanks the contract, its description, the instalment and its value. The due date is only
// unchecked, which is enough for edtDataVencimentoExit to ignore it.
void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::limpaContrato()
{
    for (ui::Control* c :
        std::initializer_list<ui::Control*> { &edtContrato, &txtContrato, &edtParcela, &txtValor })
        c->SetText(QString());
    edtDataVencimento.SetChecked(false);
    NumeroTitulo.clear();
}

// Guard for the contract handlers: with no supplier it clears the contract fields, warns and
// throws Abort. The exception also ends the calling handler, so callers need no result to test.
void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::exigeFornecedor()
{
    if (codFornec > 0)
        return;
    limpaContrato();
    ui::MessageDlg(QStringLiteral("É necessário informar o fornecedor!"), ui::mtWarning, ui::mbOK);
    throw ui::Abort();
}

// Lets the clerk pick one of the supplier's contracts, then hands over to edtContratoExit as if
// the number had been typed.
void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::btnContratoClick(ui::Component*)
{
    if (edtContrato.CanFocus())
        edtContrato.SetFocus();
    exigeFornecedor();
    // A title counts as pending when it is unpaid and no incoming invoice is linked to it. With
    // titles of 300.00 open, 200.00 open but linked and 500.00 paid, the contract shows 300,00; a
    // contract whose pending sum is not above zero is not listed.
    const QVariant escolha = F_PesquisaGlobal5->Open(
        QStringLiteral("SELECT /*PRG 1766*/ C.ID_CONTRATO \"Contrato\", C.DESCRICAO \"Descrição\",\n"
                       "       C.ID_TIPO_CONTRATO \"Tipo\", TC.DESCRICAO \"Descrição Tipo\",\n"
                       "       TO_CHAR(SUM(T.VALOR), 'FM999G999G990D90') \"Valor Pendente\"\n"
                       "  FROM NORVA_FIN.CONTRATO C, NORVA_FIN.TIPO_CONTRATO TC, NORVA_FIN.TITULO_PAGAR T\n"
                       " WHERE TC.ID_TIPO_CONTRATO = C.ID_TIPO_CONTRATO\n"
                       "   AND T.ID_CONTRATO = C.ID_CONTRATO\n"
                       "   AND T.DATA_BAIXA IS NULL\n"
                       "   AND C.CODIGO_FORNECEDOR = :CODIGO_FORNECEDOR\n"
                       "   AND NOT EXISTS (SELECT 1 FROM NORVA_MAT.NOTA_ENTRADA N\n"
                       "                    WHERE N.SEQUENCIAL_TITULO_PAGAR = T.SEQUENCIAL_TITULO_PAGAR)\n"
                       " GROUP BY C.ID_CONTRATO, C.DESCRICAO, C.ID_TIPO_CONTRATO, TC.DESCRICAO\n"
                       "HAVING SUM(T.VALOR) > 0\n"
                       " ORDER BY C.ID_CONTRATO"),
        1, 1, 1, pgWordSearch, QString(), { { QStringLiteral("CODIGO_FORNECEDOR"), codFornec } });
    if (escolha.isNull())
        return;
    edtContrato.SetText(escolha.toString());
    // Setting the text in code is not the clerk leaving the field, so the exit handler is called
    // directly to load the description and move to the instalment.
    edtContratoExit(&edtContrato);
}

// Checks the contract number and shows its description. An empty, zero or negative number clears
// the whole contract block without a message, so the clerk can leave the field blank.
void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::edtContratoExit(ui::Component*)
{
    const double contrato = ConverteTextoNumero(edtContrato.Text(), 0);
    if (contrato <= 0) {
        limpaContrato();
        return;
    }
    exigeFornecedor();
    // The subquery on open titles makes the description appear only for a contract that still has
    // something to pay. Otherwise the query is empty and the caption is blanked.
    auto q = NovaQuery(
        { "SELECT /*PRG 1766*/ C.DESCRICAO FROM NORVA_FIN.CONTRATO C", " WHERE C.ID_CONTRATO = :ID_CONTRATO",
            "   AND (SELECT NVL(SUM(T.VALOR), 0) FROM NORVA_FIN.TITULO_PAGAR T",
            "         WHERE T.ID_CONTRATO = C.ID_CONTRATO AND T.DATA_BAIXA IS NULL) > 0" },
        { { "ID_CONTRATO", contrato } });
    q->Open();
    txtContrato.SetCaption(q->IsEmpty() ? QString() : q->Fields(0)->AsString());
    if (edtParcela.CanFocus())
        edtParcela.SetFocus();
}

// Lets the clerk pick an open instalment of the contract already entered. Without a contract there
// is nothing to filter by, so the search is refused.
void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::btnParcelaClick(ui::Component*)
{
    if (edtParcela.CanFocus())
        edtParcela.SetFocus();
    const double contrato = ConverteTextoNumero(edtContrato.Text(), 0);
    if (contrato <= 0) {
        // Drops any instalment key from an earlier choice before the handler aborts.
        SeqTituloPagar = 0;
        ui::MessageDlg(QStringLiteral("É necessário informar o contrato antes de pesquisar a parcela!"),
            ui::mtWarning, ui::mbOK);
        throw ui::Abort();
    }
    const QVariant escolha = F_PesquisaGlobal5->Open(
        QStringLiteral("SELECT /*PRG 1766*/ T.SEQUENCIAL_TITULO_PAGAR \"Sequencial\", T.NUMERO_TITULO "
                       "\"Número Título\",\n"
                       "       T.DATA_VENCIMENTO \"Data Vencimento\",\n"
                       "       TO_CHAR(T.VALOR, 'FM999G999G990D90') \"Valor\"\n"
                       "  FROM NORVA_FIN.TITULO_PAGAR T\n"
                       " WHERE T.ID_CONTRATO = :ID_CONTRATO\n"
                       "   AND T.DATA_BAIXA IS NULL\n"
                       "   AND NOT EXISTS (SELECT 1 FROM NORVA_MAT.NOTA_ENTRADA N\n"
                       "                    WHERE N.SEQUENCIAL_TITULO_PAGAR = T.SEQUENCIAL_TITULO_PAGAR)\n"
                       " ORDER BY T.DATA_VENCIMENTO DESC"),
        1, 2, 1, pgWordSearch, QString(), { { QStringLiteral("ID_CONTRATO"), contrato } });
    if (escolha.isNull())
        return;
    // The search gives back the title's key, while the field shows its number. The key is kept in
    // SeqTituloPagar and the number is read from the table with it.
    SeqTituloPagar = escolha.toDouble();
    NumeroTitulo = BuscaValorCampo(QStringLiteral("NORVA_FIN.TITULO_PAGAR"), QStringLiteral("NUMERO_TITULO"),
        QStringLiteral("SEQUENCIAL_TITULO_PAGAR"), {}, SeqTituloPagar)
                       .toString();
    edtParcela.SetText(NumeroTitulo);
    edtParcelaExit(&edtParcela);
}

// Loads due date and value for the instalment number in the field. An empty number clears the
// previous number and value silently, whereas a number without a contract is an error and aborts.
void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::edtParcelaExit(ui::Component*)
{
    const QString numero = edtParcela.Text().trimmed();
    const double contrato = ConverteTextoNumero(edtContrato.Text(), 0);
    if (numero.isEmpty() || contrato <= 0) {
        NumeroTitulo.clear();
        txtValor.SetCaption(QString());
        if (numero.isEmpty())
            return;
        ui::MessageDlg(QStringLiteral("É necessário informar o contrato!"), ui::mtWarning, ui::mbOK);
        throw ui::Abort();
    }
    // Both sides of the number comparison are trimmed, so padding in the stored number does not
    // prevent a match. Only the first row is used, so when a number repeats within the contract
    // the earliest due date wins: of two open titles due on the 5th and the 20th, the one due on
    // the 5th is loaded.
    auto q = NovaQuery(
        { "SELECT /*PRG 1766*/ T.NUMERO_TITULO, T.VALOR, T.DATA_VENCIMENTO FROM NORVA_FIN.TITULO_PAGAR T",
            " WHERE T.ID_CONTRATO = :ID_CONTRATO", "   AND TRIM(T.NUMERO_TITULO) = :NUMERO_TITULO",
            "   AND T.DATA_BAIXA IS NULL", "   AND NOT EXISTS (SELECT 1 FROM NORVA_MAT.NOTA_ENTRADA N",
            "                    WHERE N.SEQUENCIAL_TITULO_PAGAR = T.SEQUENCIAL_TITULO_PAGAR)",
            " ORDER BY T.DATA_VENCIMENTO, T.NUMERO_TITULO DESC" },
        { { "ID_CONTRATO", contrato }, { "NUMERO_TITULO", numero } });
    q->Open();
    if (q->IsEmpty())
        return;
    // The date has to be checked as well as filled, because edtDataVencimentoExit skips an
    // unchecked date.
    edtDataVencimento.SetChecked(true);
    edtDataVencimento.SetDateTime(q->FieldByName(QStringLiteral("DATA_VENCIMENTO"))->AsDateTime());
    NumeroTitulo = q->FieldByName(QStringLiteral("NUMERO_TITULO"))->AsString();
    txtValor.SetCaption(q->FieldByName(QStringLiteral("VALOR"))->AsDecimal().format(QStringLiteral(",0.00")));
    // The list of invoices is optional; when it exists it is told the number, so that it agrees
    // with this form.
    if (ListaNotas)
        ListaNotas->DefineNumeroTitulo(NumeroTitulo);
}

// Refuses a contract instalment that falls due before the invoice's entry date. The rule applies
// only to categories of contract expense and only when both dates are checked. Equal dates pass:
// with entry on the 10th, an instalment due on the 10th is accepted and one due on the 9th is
// refused.
void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::edtDataVencimentoExit(ui::Component*)
{
    if (contrato_despesa != 1 || !edtDataVencimento.Checked() || !edt_Data.Checked())
        return;
    if (edtDataVencimento.Date() < edt_Data.Date()) {
        ui::MessageDlg(
            QStringLiteral(
                "Atenção! A data de entrada da nota não pode ser maior que a data de vencimento da "
                "parcela do título do contrato!"),
            ui::mtWarning, ui::mbOK);
        if (edtDataVencimento.CanFocus())
            edtDataVencimento.SetFocus();
        throw ui::Abort();
    }
}

// Keeps RazaoSocial in step with the supplier code typed on a title. It does nothing for a cleared
// code, nor while AdicionaTituloAdiantamento is filling a row with a name of its own.
void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::RxMTitulosfornecedorChange(db::Field& Sender)
{
    if (m_preenchendoTitulos || Sender.IsNull())
        return;
    const QVariant razao = BuscaValorCampo(QStringLiteral("NORVA_MAT.FORNECEDOR"),
        QStringLiteral("RAZAO_SOCIAL"), QStringLiteral("CODIGO_FORNECEDOR"), {}, Sender.AsFloat());
    if (razao.isNull())
        recusaRegraValor(RegraValor::FornecedorTitulo, QStringLiteral("Fornecedor não existe!"));
    // A field can be assigned only while the row is in edit or insertion, and an Edit during an
    // insertion is not needed, so both states are tested first.
    if (RxMTitulos.State() != db::DataSetState::Edit && RxMTitulos.State() != db::DataSetState::Insert)
        RxMTitulos.Edit();
    RxMTitulos.FieldByName(QStringLiteral("RazaoSocial"))->SetAsString(razao.toString());
}

// Fills the supplier of the current title from a search; an empty result means nothing was chosen
// and the row stays as it is.
void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::cxGrid2DBTableView1FornedeorPropertiesButtonClick(
    ui::Component*, int)
{
    const QString codigo = PesquisaPorTipo(6);
    if (codigo.isEmpty())
        return;
    if (RxMTitulos.State() != db::DataSetState::Edit && RxMTitulos.State() != db::DataSetState::Insert)
        RxMTitulos.Edit();
    // Only the code is written here. The change of the field brings in the name through
    // RxMTitulosfornecedorChange.
    RxMTitulos.FieldByName(QStringLiteral("Fornecedor"))->SetAsFloat(codigo.toDouble());
}
