// The material line and the quantity line of the item form: the material by code, look-up or the
// supplier's code, the stock room, the purchase unit and the stock quantity it gives.

#include <initializer_list>

#include "frame/U_NORVA.h"
#include "frame/U_NORVA_Fiscal.h"
#include "framework/DialogosGlobais.h"
#include "platform/core/Abort.h"
#include "platform/core/ScopedValue.h"
#include "platform/db/Field.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Keys.h"
#include "purchase/items/U_NotaEntradaRotinas.h"
#include "purchase/items/U_Nota_Entrada_Detalhe_Item_Novo.h"

namespace {

// Ends DBEdit1Exit with an abort, unlike the message for a blocked material, which only informs
// and lets the entry go on.
constexpr QStringView kNaoCadastrado = u"Código Informado não é um material cadastrado!";
constexpr QStringView kBloqueado = u"Código informado pertence a um material Bloqueado, verifique!";
// Shared by the two ways of entering a material, almoxarifadoPadrao for the own code and Edit1Exit
// for the supplier's code.
constexpr QStringView kSemAlmoxarifado = u"Este material não possui almoxarifado !";
constexpr QStringView kFornecedorNaoCadastrado = u"Código Material Fornecedor não Cadastrado !";
constexpr QStringView kAplicacaoProduto
    = u"ATENÇÃO! Não é possível selecionar a opção Aplicação Direta pois se trata de um produto e Aplicação "
      u"Direta somente é permitido para Material e Serviço. Por favor verifique.";
constexpr QStringView kBoletimVinculado
    = u"Não é possível alterar o \"Valor Produtos\", pois existe Boletim de "
      u"Ocorrencia vinculado na Nota de Entrada ";
// The key of the selection list that carries the supplier to the material look-up.
constexpr int kClausulaFornecedorPesquisa = 31;

} // namespace

void TF_Nota_Entrada_Detalhe_Item_Novo::DBEdit1KeyDown(ui::Component*, ui::Word& Key, ui::ShiftState)
{
    // F3 does the same as the button. Testing Enabled keeps the key from opening the look-up while
    // the form has the button locked.
    if (Key == ui::VK_F3 && b_fornecedor.Enabled())
        b_fornecedor.Click();
}

void TF_Nota_Entrada_Detalhe_Item_Novo::DBEdit11KeyDown(ui::Component*, ui::Word& Key, ui::ShiftState)
{
    if (Key == ui::VK_F3 && b_almoxarifado.Enabled())
        b_almoxarifado.Click();
}

// Runs when the code edit is left and is also called by b_fornecedorClick after a choice. The
// first block loads the material's data and needs a changed row. What follows it, the tax rules
// and the direct application check, does not depend on that change.
void TF_Nota_Entrada_Detalhe_Item_Novo::DBEdit1Exit(ui::Component*)
{
    // A blank code or an unchanged row skips the reload, so passing through the edit neither
    // repeats the queries nor overwrites values already adjusted.
    if (!DBEdit1.Text().trimmed().isEmpty() && RegistroAlterado(&item())) {
        const QString codigo = texto(QStringLiteral("CODIGO_MATERIAL"));
        auto existe = NovaQuery({ "SELECT COUNT(*) QUANTIDADE FROM NORVA_MAT.MATERIAL M",
                                    " WHERE M.CODIGO_MATERIAL = :CODIGO_MATERIAL" },
            { { "CODIGO_MATERIAL", codigo } });
        existe->Open();
        // COUNT without grouping gives one row even when nothing matches, so the first field can
        // be read without an empty test. Zero means the code is unknown.
        if (existe->Fields(0)->AsFloat() == 0) {
            ui::MessageDlg(kNaoCadastrado.toString(), ui::mtError, ui::mbOK);
            focaSePuder(DBEdit1);
            // Leaves before any material data is copied, so the item is not filled from a code
            // that does not exist.
            throw ui::Abort();
        }
        if (RegrasItemEntrada::BuscaSituacaoMaterial(codigo) == QLatin1String("B"))
            ui::MessageDlg(kBloqueado.toString(), ui::mtInformation, ui::mbOK);
        // Has to come before preencheIVA, whose message quotes the NOME_MATERIAL that is filled
        // here.
        leDadosMaterial();
        if (m_nota.CodigoPaisEmpresa() == 5860)
            preencheIVA();
        unidadeCompra();
        // Only a new item with a material gets the default stock room, so a saved item keeps the
        // one it has. almoxarifadoPadrao has already told the user why it failed, so the abort
        // adds no message.
        if (novoItem() && numero(QStringLiteral("CODIGO_MATERIAL")) != 0 && !almoxarifadoPadrao())
            throw ui::Abort();
        // The monophase set-up comes before the test of V_TributacaoMonofasica. The ad rem rate is
        // then looked up for the invoice's entry date, not for today.
        ConfiguraTributacaoMonofasica(produtoMonofasico());
        if (V_TributacaoMonofasica)
            BuscaAdRemCombustivel(v_aliquota_adrem_icms, v_indice_mistura,
                cabecalho().FieldByName(QStringLiteral("DATA_ENTRADA"))->AsDateTime(),
                texto(QStringLiteral("CODIGO_MATERIAL")));
        // Restricted to new items so that the discount of a saved item is not replaced by the
        // automatic one.
        if (novoItem())
            descontoAutomatico();
        loteETipoMaterial();
    }
    if (detailgrid::EmEdicao(item()) && !DBEdit1.Text().trimmed().isEmpty()) {
        ConfiguraImpostoEntradaAutomatico();
        // When the entry tax rules answer false, the exit ends here and skips the direct
        // application check, the form adjustment and the page change.
        if (vImpostoEntradaAutomatico && !AplicaRegrasImpostoEntrada())
            return;
    }
    // May abort for a material of type P, in which case the form is not adjusted and the page
    // stays as it is.
    VerificaAplicacaoDireta();
    AjustaForm();
    if (novoItem() && TabDistribuicao.TabVisible())
        PageControl1.SetActivePage(&TabDistribuicao);
}

// Name, units, fiscal classification and fuel blend of the material.
bool TF_Nota_Entrada_Detalhe_Item_Novo::leDadosMaterial()
{
    // The outer joins keep the row of a material that has no fiscal classification or no unit. The
    // subqueries reduce its products to one value each: with blends of 10 and 12 the minimum gives
    // 10, and with no product it gives null.
    auto q = NovaQuery(
        { "SELECT M.NOME, M.CODIGO_UNIDADE_MEDIDA, U.DESCRICAO DESC_UNIDADE_ENTRADA,",
            "       M.DESTACA_IPI_BASE_CALCULO_ICMS, M.ID_CLASSIFICACAO_FISCAL, F.CODIGO_NCM,",
            "       NORVA.SO_NUMERO(F.CODIGO_NCM) NCM, M.CODIGO_PRODUTO_ANP,",
            "       (SELECT COUNT(*) FROM NORVA_VEN.PRODUTO P, NORVA_VEN.COMPOSICAO C",
            "         WHERE P.CODIGO_MATERIAL = M.CODIGO_MATERIAL",
            "           AND C.SEQUENCIAL_PRODUTO = P.SEQUENCIAL_PRODUTO) COMPOSICOES,",
            "       (SELECT MIN(P.INDICE_MISTURA) FROM NORVA_VEN.PRODUTO P",
            "         WHERE P.CODIGO_MATERIAL = M.CODIGO_MATERIAL) INDICE_MISTURA",
            "  FROM NORVA_MAT.MATERIAL M, NORVA_FIS.CLASSIFICACAO_FISCAL F, NORVA_MAT.UNIDADE_MEDIDA U",
            " WHERE F.ID_CLASSIFICACAO_FISCAL(+) = M.ID_CLASSIFICACAO_FISCAL",
            "   AND U.CODIGO_UNIDADE_MEDIDA(+) = M.CODIGO_UNIDADE_MEDIDA",
            "   AND M.CODIGO_MATERIAL = :CODIGO_MATERIAL" },
        { { "CODIGO_MATERIAL", numero(QStringLiteral("CODIGO_MATERIAL")) } });
    q->Open();
    // Without a row nothing is copied, and the item keeps the values it had.
    if (q->IsEmpty())
        return false;
    // Copies one column into one item field and skips a field the item does not have. A null in
    // the query is passed on too, so a value of the previous material does not linger.
    auto copia = [&](const char* destino, const char* origem) {
        if (db::Field* f = campo(QString::fromLatin1(destino)))
            f->SetValue(q->FieldByName(QString::fromLatin1(origem))->Value());
    };
    copia("NOME_MATERIAL", "NOME");
    copia("UNIDADE_ENTRADA", "CODIGO_UNIDADE_MEDIDA");
    copia("DESC_UNIDADE_ENTRADA", "DESC_UNIDADE_ENTRADA");
    copia("DESTACA_IPI_BASE_CALCULO_ICMS", "DESTACA_IPI_BASE_CALCULO_ICMS");
    copia("ID_CLASSIFICACAO_FISCAL", "ID_CLASSIFICACAO_FISCAL");
    copia("CODIGO_NCM", "CODIGO_NCM");
    copia("NCM", "NCM");
    copia("CODIGO_PRODUTO_ANP", "CODIGO_PRODUTO_ANP");
    // One component in any product of the material is enough: a count of 3 and a count of 1 both
    // give 1 in POSSUI_COMPOSICAO.
    const bool composicao = q->FieldByName(QStringLiteral("COMPOSICOES"))->AsFloat() > 0;
    if (db::Field* f = campo(QStringLiteral("POSSUI_COMPOSICAO")))
        f->SetAsFloat(composicao ? 1 : 0);
    // Changes only how the box quantity is shown. With a composition 2.25 appears with its
    // decimals, otherwise as a whole number, and the stored value stays 2.25.
    if (db::Field* f = campo(QStringLiteral("QUANTIDADE_CAIXA")))
        f->SetDisplayFormat(composicao ? QStringLiteral(",0.00") : QStringLiteral(",0"));
    const db::Field* indice = q->FieldByName(QStringLiteral("INDICE_MISTURA"));
    // A missing blend is written as zero instead of being skipped, which removes the percentage
    // left by the previous material.
    if (db::Field* f = campo(QStringLiteral("PERCENTUAL_INDICE_MISTURA")))
        f->SetAsDecimal(indice->IsNull() ? text::Decimal() : indice->AsDecimal());
    return true;
}

void TF_Nota_Entrada_Detalhe_Item_Novo::preencheIVA()
{
    // The five IVA parameters count only as a complete set. If just the rate is null, the query is
    // empty and the material is reported as having no parameters.
    auto q = NovaQuery({ "SELECT M.IVA_CODIGO_CFOP, M.IVA_RUBRO, M.IVA_INCISO, M.IVA_CAIXA, M.IVA_ALIQUOTA",
                           "  FROM NORVA_MAT.MATERIAL M WHERE M.CODIGO_MATERIAL = :CODIGO_MATERIAL",
                           "   AND M.IVA_CODIGO_CFOP IS NOT NULL AND M.IVA_RUBRO IS NOT NULL",
                           "   AND M.IVA_INCISO IS NOT NULL AND M.IVA_CAIXA IS NOT NULL",
                           "   AND M.IVA_ALIQUOTA IS NOT NULL" },
        { { "CODIGO_MATERIAL", numero(QStringLiteral("CODIGO_MATERIAL")) } });
    q->Open();
    if (q->IsEmpty()) {
        ui::MessageDlg(
            QStringLiteral("ATENÇÃO! \rO Produto informado %1 - %2\r não possui Parametros IVA cadastrado "
                           "para o mesmo! Por favor, verifique!")
                .arg(texto(QStringLiteral("CODIGO_MATERIAL")), texto(QStringLiteral("NOME_MATERIAL"))),
            ui::mtError, ui::mbOK);
        focaSePuder(DBEdit1);
        // Returns without aborting, so DBEdit1Exit carries on with unit, stock room and the rest.
        return;
    }
    // Source and target names differ on purpose of storage: the rubro goes into
    // CODIGO_SITUACAO_TRIBUTARIA and the IVA rate into ICMS, fields the item shares with the other
    // taxation.
    const std::pair<const char*, const char*> iva[]
        = { { "CODIGO_NATUREZA_OPERACAO", "IVA_CODIGO_CFOP" }, { "CODIGO_SITUACAO_TRIBUTARIA", "IVA_RUBRO" },
              { "IVA_INCISO", "IVA_INCISO" }, { "IVA_CAIXA", "IVA_CAIXA" }, { "ICMS", "IVA_ALIQUOTA" } };
    for (const auto& [destino, origem] : iva)
        if (db::Field* f = campo(QString::fromLatin1(destino)))
            f->SetValue(q->FieldByName(QString::fromLatin1(origem))->Value());
}

// The purchase unit the database proposes for the material on this invoice, when none is chosen.
void TF_Nota_Entrada_Detalhe_Item_Novo::unidadeCompra()
{
    db::Field* unidade = campo(QStringLiteral("CODIGO_UNIDADE_MEDIDA"));
    // The proposal is optional. If the database function fails, the unit stays as it was and the
    // unit list below is still opened.
    try {
        auto q = NovaQuery({ "SELECT NORVA_MAT.F_UNIDADE_COMPRA(:SEQUENCIAL_NOTA_ENTRADA, :CODIGO_MATERIAL) "
                             "UNIDADE FROM DUAL" },
            { { "SEQUENCIAL_NOTA_ENTRADA",
                  cabecalho().FieldByName(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"))->AsFloat() },
                { "CODIGO_MATERIAL", numero(QStringLiteral("CODIGO_MATERIAL")) } });
        q->Open();
        // Fills only an empty unit, so one that was already chosen is kept.
        if (unidade && unidade->AsString().isEmpty() && !q->IsEmpty())
            unidade->SetValue(q->Fields(0)->Value());
    } catch (const std::exception&) {
    }
    // The list is closed, given the new material and opened again, so that it offers the units of
    // the current code. This is outside the try block, so an error here does reach the caller.
    Q_Unidade.Close();
    Q_Unidade.ParamByName(QStringLiteral("CODIGO_MATERIAL"))
        ->SetAsFloat(numero(QStringLiteral("CODIGO_MATERIAL")));
    Q_Unidade.Open();
}

bool TF_Nota_Entrada_Detalhe_Item_Novo::almoxarifadoPadrao()
{
    // A null variant means that no default exists, which differs from a stock room numbered zero.
    const QVariant almoxarifado
        = RegrasItemEntrada::AlmoxarifadoPadrao(numero(QStringLiteral("CODIGO_MATERIAL")),
            cabecalho().FieldByName(QStringLiteral("CODIGO_EMPRESA"))->AsFloat());
    if (almoxarifado.isNull()) {
        ui::MessageDlg(kSemAlmoxarifado.toString(), ui::mtError, ui::mbOK);
        focaSePuder(DBEdit1);
        return false;
    }
    campo(QStringLiteral("CODIGO_ALMOXARIFADO"))->SetValue(almoxarifado);
    // Setting the field does not leave the edit, so its exit handler is called by hand to check
    // the stock room and fill in its name. That handler can abort, and then this method does not
    // return at all.
    DBEdit11Exit(&DBEdit11);
    return true;
}

void TF_Nota_Entrada_Detalhe_Item_Novo::descontoAutomatico()
{
    // The product is matched in the material's own unit, and the switch and percentage come from
    // the company's parameters. A material without such a product gives no row and keeps its
    // discount.
    auto q = NovaQuery(
        { "SELECT PM.DESCONTO_AUTOMATICO_CUSTO, PM.PERCENTUAL_DESCONTO_CUSTO, P.SUBSTITUICAO_PIS_COFINS",
            "  FROM NORVA_VEN.PRODUTO P, NORVA_MAT.MATERIAL M, NORVA_MAT.PARAMETRO_MATERIAIS PM",
            " WHERE M.CODIGO_MATERIAL = P.CODIGO_MATERIAL",
            "   AND P.CODIGO_UNIDADE_MEDIDA = M.CODIGO_UNIDADE_MEDIDA",
            "   AND PM.CODIGO_EMPRESA = :CODIGO_EMPRESA", "   AND M.CODIGO_MATERIAL = :CODIGO_MATERIAL" },
        { { "CODIGO_EMPRESA", cabecalho().FieldByName(QStringLiteral("CODIGO_EMPRESA"))->AsFloat() },
            { "CODIGO_MATERIAL", numero(QStringLiteral("CODIGO_MATERIAL")) } });
    q->Open();
    db::Field* desconto = campo(QStringLiteral("PERCENTUAL_DESCONTO"));
    if (q->IsEmpty() || !desconto
        || q->FieldByName(QStringLiteral("DESCONTO_AUTOMATICO_CUSTO"))->AsFloat() != 1)
        return;
    const db::Field* substituicao = q->FieldByName(QStringLiteral("SUBSTITUICAO_PIS_COFINS"));
    const db::Field* percentual = q->FieldByName(QStringLiteral("PERCENTUAL_DESCONTO_CUSTO"));
    // A product with PIS/COFINS substitution gets no discount. With a percentage of 2.5, a
    // substitution of 0 or null gives 2.5 and a substitution of 1 gives 0. A null percentage also
    // gives 0.
    desconto->SetAsDecimal(!substituicao->IsNull() && substituicao->AsFloat() != 0 ? text::Decimal()
            : percentual->IsNull()                                                 ? text::Decimal()
                                                                                   : percentual->AsDecimal());
}

void TF_Nota_Entrada_Detalhe_Item_Novo::loteETipoMaterial()
{
    // A row that is not being edited cannot take the values set below, and transfer invoices are
    // left out altogether.
    if (!detailgrid::EmEdicao(item())
        || cabecalho().FieldByName(QStringLiteral("TRANSFERENCIA"))->AsFloat() != 0)
        return;
    auto q = NovaQuery({ "SELECT M.UTILIZA_LOTE_VALIDADE, M.TIPO_MATERIAL FROM NORVA_MAT.MATERIAL M",
                           " WHERE M.CODIGO_MATERIAL = :CODIGO_MATERIAL" },
        { { "CODIGO_MATERIAL", numero(QStringLiteral("CODIGO_MATERIAL")) } });
    q->Open();
    // A material that is not found counts as one without lots, so the lots tab is hidden.
    const QString lote = q->IsEmpty() ? QString() : q->Fields(0)->AsString();
    TabLote.SetTabVisible(lote == QLatin1String("S"));
    if (db::Field* f = campo(QStringLiteral("UTILIZA_LOTE_VALIDADE")))
        f->SetAsString(lote);
    db::Field* aplicacao = campo(QStringLiteral("APLICACAO_DIRETA"));
    // Type S forces direct application on. Other types keep the current value here, and
    // VerificaAplicacaoDireta deals with P and M afterwards.
    if (!q->IsEmpty() && q->Fields(1)->AsString() == QLatin1String("S") && aplicacao)
        aplicacao->SetAsFloat(1);
    // Read after the assignment above, so a value just forced to 1 locks the box at once.
    cbTipoAplicacao.SetEnabled(numero(QStringLiteral("APLICACAO_DIRETA")) != 1);
}

void TF_Nota_Entrada_Detalhe_Item_Novo::b_fornecedorClick(ui::Component*)
{
    focaSePuder(DBEdit1);
    const double fornecedor = cabecalho().FieldByName(QStringLiteral("CODIGO_FORNECEDOR"))->AsFloat();
    // The supplier matters only when the setting is on and the invoice already has one. Otherwise
    // the plain list of materials is offered.
    const bool porFornecedor
        = BuscaConfiguracao(QStringLiteral("UTILIZA_MATERIAL_FORNECEDOR")).toDouble() == 1 && fornecedor != 0;
    QStringList sql;
    // The material code stays the second column in both forms of the statement, because the
    // supplier's code is added after it. The value returned by the look-up goes into
    // CODIGO_MATERIAL, so keep that position.
    sql << QStringLiteral("SELECT M.NOME \"Nome\", M.CODIGO_MATERIAL \"Código\",");
    if (porFornecedor) {
        // The supplier travels in the session's selection list, bound, never in the statement.
        LimpaClausulaIn(kClausulaFornecedorPesquisa);
        InsereClausulaIn(kClausulaFornecedorPesquisa, fornecedor);
        sql << QStringLiteral("       MF.CODIGO_MATERIAL_FORNECEDOR \"Código Fornecedor\",");
    }
    sql << QStringLiteral("       P.CODIGO_PRODUTO \"Código Produto\",")
        << QStringLiteral(
               "       DECODE(M.SITUACAO, 'D', 'Desbloqueado', 'B', 'Bloqueado', NULL) \"Situação\"");
    // With a supplier, the list shows its own materials and those tied to no supplier at all. A
    // material tied only to supplier 7 is missing on an invoice of supplier 5, while one tied to
    // nobody appears with an empty supplier code.
    if (porFornecedor)
        sql << QStringLiteral(
            "  FROM NORVA_MAT.MATERIAL M, NORVA_VEN.PRODUTO P, NORVA_MAT.MATERIAL_FORNECEDOR MF")
            << QStringLiteral(" WHERE P.CODIGO_MATERIAL(+) = M.CODIGO_MATERIAL")
            << QStringLiteral("   AND MF.CODIGO_MATERIAL(+) = M.CODIGO_MATERIAL")
            << QStringLiteral("   AND (MF.CODIGO_FORNECEDOR IN (SELECT C.NUMERO FROM NORVA.CLAUSULA_IN C")
            << QStringLiteral("                                  WHERE C.CHAVE = %1)")
                   .arg(kClausulaFornecedorPesquisa)
            << QStringLiteral("        OR NOT EXISTS (SELECT 1 FROM NORVA_MAT.MATERIAL_FORNECEDOR X")
            << QStringLiteral("                        WHERE X.CODIGO_MATERIAL = M.CODIGO_MATERIAL))");
    else
        sql << QStringLiteral("  FROM NORVA_MAT.MATERIAL M, NORVA_VEN.PRODUTO P")
            << QStringLiteral(" WHERE P.CODIGO_MATERIAL(+) = M.CODIGO_MATERIAL");
    // Both branches above end inside a WHERE clause, so this condition can simply be appended with
    // AND. It has to stay after them.
    if (categoria("SOLICITAR_BOLETIM_OCORRENCIA") == 1)
        sql << QStringLiteral(
            "   AND EXISTS (SELECT 1 FROM NORVA_VEN.PRODUTO PB, NORVA_VEN.BOLETIM_OCORRENCIA_DEV_ITEM BI")
            << QStringLiteral("                WHERE PB.CODIGO_MATERIAL = M.CODIGO_MATERIAL")
            << QStringLiteral("                  AND BI.SEQUENCIAL_PRODUTO = PB.SEQUENCIAL_PRODUTO)");
    // Declared outside the block because the choice is needed after the grid's drawing handler has
    // been put back.
    QVariant escolhido;
    {
        // The look-up's grid colours the rows of blocked materials only while this look-up is open.
        const core::ScopedValue cor(
            F_PesquisaGlobal2->DBGrid1.OnDrawColumnCell, [](ui::DBGrid*, ui::DBGridCellDraw& Cell) {
                // The column is found by its heading, so the text must match the alias in the
                // statement above.
                Cell.FontColor = CorGridPesquisa(Cell.Selected, Cell.GridFocused,
                    Cell.DisplayText(QStringLiteral("Situação")), Cell.FontColor);
            });
        escolhido = F_PesquisaGlobal2->Open(sql.join(QLatin1Char('\n')), 2, 1, 1, pgWordSearch);
    }
    db::Field* material = campo(QStringLiteral("CODIGO_MATERIAL"));
    // A cancelled look-up gives null, and a read-only code must not be replaced. Either way the
    // item stays unchanged.
    if (escolhido.isNull() || !material || material->ReadOnly())
        return;
    material->SetValue(escolhido);
    // Sends a picked code through the same checks and loading as a typed one, including the
    // possible aborts.
    DBEdit1Exit(&DBEdit1);
}

ui::TColor TF_Nota_Entrada_Detalhe_Item_Novo::CorGridPesquisa(
    bool selecionada, bool gradeFocada, const QString& situacao, ui::TColor fonte)
{
    // Tested first so that the text stays readable on the highlighted row. A blocked material is
    // therefore white while selected in the focused grid and red elsewhere.
    if (selecionada && gradeFocada)
        return ui::clWhite;
    // Compares with the word the statement's DECODE produces, not with the stored letter B.
    return situacao == QLatin1String("Bloqueado") ? ui::clRed : fonte;
}

// Finds the material by the code the supplier uses for it. It fills name, units and stock room
// itself and does not go through DBEdit1Exit.
void TF_Nota_Entrada_Detalhe_Item_Novo::Edit1Exit(ui::Component*)
{
    const QString codigoFornecedor = Edit1.Text();
    if (codigoFornecedor.isEmpty())
        return;
    db::Field* material = campo(QStringLiteral("CODIGO_MATERIAL"));
    // The same supplier code can belong to different materials at different suppliers, so the
    // invoice's supplier is part of the condition.
    auto q = NovaQuery({ "SELECT M.CODIGO_MATERIAL, M.NOME, M.CODIGO_UNIDADE_MEDIDA",
                           "  FROM NORVA_MAT.MATERIAL_FORNECEDOR MF, NORVA_MAT.MATERIAL M",
                           " WHERE M.CODIGO_MATERIAL = MF.CODIGO_MATERIAL",
                           "   AND MF.CODIGO_FORNECEDOR = :CODIGO_FORNECEDOR",
                           "   AND MF.CODIGO_MATERIAL_FORNECEDOR = :CODIGO_MATERIAL_FORNECEDOR" },
        { { "CODIGO_FORNECEDOR", cabecalho().FieldByName(QStringLiteral("CODIGO_FORNECEDOR"))->AsFloat() },
            { "CODIGO_MATERIAL_FORNECEDOR", codigoFornecedor } });
    q->Open();
    if (q->IsEmpty()) {
        ui::MessageDlg(kFornecedorNaoCadastrado.toString(), ui::mtError, ui::mbOK);
        focaSePuder(DBEdit1);
    } else if (material && !material->ReadOnly()) {
        campo(QStringLiteral("NOME_MATERIAL"))->SetValue(q->FieldByName(QStringLiteral("NOME"))->Value());
        material->SetValue(q->FieldByName(QStringLiteral("CODIGO_MATERIAL"))->Value());
    }
    // Reads the unit of the code now in the item, then that unit's description. An error here ends
    // only this step, and the purchase unit below is still sought.
    try {
        const QVariant unidade
            = BuscaValorCampo(QStringLiteral("NORVA_MAT.MATERIAL"), QStringLiteral("CODIGO_UNIDADE_MEDIDA"),
                QStringLiteral("CODIGO_MATERIAL"), QString(), numero(QStringLiteral("CODIGO_MATERIAL")));
        campo(QStringLiteral("UNIDADE_ENTRADA"))->SetValue(unidade);
        campo(QStringLiteral("DESC_UNIDADE_ENTRADA"))
            ->SetValue(BuscaValorCampo(QStringLiteral("NORVA_MAT.UNIDADE_MEDIDA"),
                QStringLiteral("DESCRICAO"), QStringLiteral("CODIGO_UNIDADE_MEDIDA"), QString(), unidade));
        campo(QStringLiteral("CODIGO_MATERIAL_FORNECEDOR"))->SetAsString(codigoFornecedor);
    } catch (const std::exception&) {
    }
    // Needs the material code set above, since both the proposed unit and the unit list depend on
    // it.
    unidadeCompra();
    if (novoItem() && numero(QStringLiteral("CODIGO_MATERIAL")) != 0) {
        // Here the stock room comes from the material's own record, whereas almoxarifadoPadrao
        // asks the item rules with the invoice's company.
        auto proprio = NovaQuery({ "SELECT M.CODIGO_ALMOXARIFADO FROM NORVA_MAT.MATERIAL M",
                                     " WHERE M.CODIGO_MATERIAL = :CODIGO_MATERIAL" },
            { { "CODIGO_MATERIAL", numero(QStringLiteral("CODIGO_MATERIAL")) } });
        proprio->Open();
        if (proprio->IsEmpty()) {
            ui::MessageDlg(kSemAlmoxarifado.toString(), ui::mtError, ui::mbOK);
            throw ui::Abort();
        }
        campo(QStringLiteral("CODIGO_ALMOXARIFADO"))->SetAsFloat(proprio->Fields(0)->AsFloat());
    }
    // After a match the user goes straight to the quantity, in boxes if that edit is shown and
    // otherwise in DBEdit13. The cast gives both choices the common type the conditional needs.
    if (!q->IsEmpty())
        focaSePuder(
            DBEditQuantidadeCaixa.Visible() ? static_cast<ui::Control&>(DBEditQuantidadeCaixa) : DBEdit13);
}

void TF_Nota_Entrada_Detalhe_Item_Novo::b_almoxarifadoClick(ui::Component*)
{
    focaSePuder(DBEdit11);
    TF_PesquisaGlobal& pesquisa = *F_PesquisaGlobal;
    // The look-up form is shared, so its query is closed before the statement and parameters are
    // replaced.
    pesquisa.Query.Close();
    // Offers only stock rooms of the invoice's company that have an active stock record for this
    // material.
    pesquisa.Query.SQL().Assign({ QStringLiteral("SELECT A.NOME \"Nome\", A.CODIGO_ALMOXARIFADO \"Código\""),
        QStringLiteral("  FROM NORVA_MAT.V_ALMOXARIFADO A"),
        QStringLiteral(" WHERE A.CODIGO_EMPRESA = :CODIGO_EMPRESA"),
        QStringLiteral("   AND EXISTS (SELECT 1 FROM NORVA_MAT.ESTOQUE E"),
        QStringLiteral("                WHERE E.CODIGO_ALMOXARIFADO = A.CODIGO_ALMOXARIFADO"),
        QStringLiteral("                  AND E.CODIGO_MATERIAL = :CODIGO_MATERIAL AND E.ATIVO = 1)") });
    pesquisa.Query.ParamByName(QStringLiteral("CODIGO_EMPRESA"))
        ->SetAsFloat(cabecalho().FieldByName(QStringLiteral("CODIGO_EMPRESA"))->AsFloat());
    pesquisa.Query.ParamByName(QStringLiteral("CODIGO_MATERIAL"))
        ->SetAsFloat(numero(QStringLiteral("CODIGO_MATERIAL")));
    // The second column is the stock room's code, the value stored below. Reordering the selected
    // columns means changing this number.
    pesquisa.ResultField = 2;
    pesquisa.WordSearch = false;
    const QVariant escolhido = pesquisa.Open();
    if (escolhido.isNull())
        return;
    campo(QStringLiteral("CODIGO_ALMOXARIFADO"))->SetValue(escolhido);
    DBEdit11Exit(&DBEdit11);
}

void TF_Nota_Entrada_Detalhe_Item_Novo::DBEdit11Exit(ui::Component*)
{
    // A locked edit cannot have been changed by the user, so it is not checked, not even when
    // other methods call this handler.
    if (!DBEdit11.Enabled() || DBEdit11.ReadOnly())
        return;
    db::Field* nome = campo(QStringLiteral("NOME_ALMOXARIFADO"));
    const double almoxarifado = numero(QStringLiteral("CODIGO_ALMOXARIFADO"));
    // No stock room is not an error here. The name is cleared so that it does not describe an
    // earlier code.
    if (almoxarifado <= 0) {
        if (nome)
            nome->SetAsString(QString());
        return;
    }
    // A new item is checked against the company of the invoice header, a saved one against the
    // company stored in its own row.
    const double empresa = novoItem() ? cabecalho().FieldByName(QStringLiteral("CODIGO_EMPRESA"))->AsFloat()
                                      : numero(QStringLiteral("CODIGO_EMPRESA"));
    const QString encontrado = RegrasItemEntrada::ValidaAlmoxarifado(
        almoxarifado, empresa, numero(QStringLiteral("CODIGO_MATERIAL")));
    // An empty name is the sign of a rejected stock room. The abort comes before the name is
    // written, so the old one stays.
    if (encontrado.isEmpty())
        throw ui::Abort();
    if (nome)
        nome->SetAsString(encontrado);
}

void TF_Nota_Entrada_Detalhe_Item_Novo::DBEdit13Enter(ui::Component*)
{
    // Keeps the quantity as it was on entering, for DBEdit13Exit to compare with.
    quantidade_Old = numero(QStringLiteral("QUANTIDADE_CONVERSAO"));
}

void TF_Nota_Entrada_Detalhe_Item_Novo::DBEdit13Exit(ui::Component*)
{
    if (!DBEdit13.Enabled() || DBEdit13.ReadOnly() || !detailgrid::EmEdicao(item()))
        return;
    // Comes before the reads below so that QUANTIDADE_UND is taken after the stock quantity has
    // been calculated.
    if (vCalculaQtdeEstoque)
        Regras().CalculaQuantidadeEstoque();
    qtd_estoque_new = numero(QStringLiteral("QUANTIDADE_UND"));
    qtd_compra_new = DBEdit13.Text().isEmpty() ? 0 : numero(QStringLiteral("QUANTIDADE_CONVERSAO"));
    quantidade_new = numero(QStringLiteral("QUANTIDADE_CONVERSAO"));
    // Going from 10 to 12 clears the release boxes, while leaving with 10 again keeps them. Both
    // values come from the same field, so the exact comparison holds.
    if (quantidade_new != quantidade_Old)
        desmarcaLiberados();
    // A closed category query or a missing column gives a null pointer, which the condition below
    // treats as no asset operation.
    const db::Field* operacao = Q_Categoria.Active()
        ? Q_Categoria.FindField(QStringLiteral("OPERACAO_CONTROLE_PATRIMONIAL"))
        : nullptr;
    // The tab needs a quantity of exactly 1 and an operation that starts with A. Changing the
    // quantity to 2 hides it again.
    TabAgregado.SetTabVisible(
        quantidade_new == 1 && operacao && operacao->AsString().startsWith(QLatin1Char('A')));
    // The new quantity becomes the reference, so a second exit without a change does not clear the
    // boxes again.
    quantidade_Old = quantidade_new;
}

// A changed quantity gives the computed tax values back to the computation.
void TF_Nota_Entrada_Detalhe_Item_Novo::desmarcaLiberados()
{
    // Writes to the bound fields and skips a box that has none. Release boxes of the monophase,
    // DIFAL and retention pages are not in this list and keep their state.
    for (ui::DBCheckBox* c : { &chkLiberadaBaseICMS, &chkLiberadoICMS, &chkLiberadoIPI, &chkLiberadoCOFINS,
             &chkLiberadoPIS, &chkLiberadoISS })
        if (db::Field* f = c->Field())
            f->SetAsFloat(0);
}

void TF_Nota_Entrada_Detalhe_Item_Novo::cbTipoAplicacaoClick(ui::Component*)
{
    // Only the person's click: the box also changes when the row is shown.
    if (cbTipoAplicacao.Focused())
        Distribuicao.cbTipoAplicacaoClick();
}

// Settles direct application by material type: P refuses it, M follows the material's own setting,
// and other types are left alone.
void TF_Nota_Entrada_Detalhe_Item_Novo::VerificaAplicacaoDireta()
{
    const double material = numero(QStringLiteral("CODIGO_MATERIAL"));
    auto q = NovaQuery({ "SELECT NVL(M.APLICACAO_DIRETA, 0) APLICACAO_DIRETA, M.TIPO_MATERIAL",
                           "  FROM NORVA_MAT.MATERIAL M WHERE M.CODIGO_MATERIAL = :CODIGO_MATERIAL" },
        { { "CODIGO_MATERIAL", material } });
    q->Open();
    if (q->IsEmpty())
        return;
    const QString tipo = q->FieldByName(QStringLiteral("TIPO_MATERIAL"))->AsString();
    db::Field* aplicacao = campo(QStringLiteral("APLICACAO_DIRETA"));
    if (tipo == QLatin1String("P") && cbTipoAplicacao.Checked()) {
        ui::MessageDlg(kAplicacaoProduto.toString(), ui::mtError, ui::mbOK);
        // The field is reset before the throw, because nothing after it runs.
        if (aplicacao)
            aplicacao->SetAsFloat(0);
        throw ui::Abort();
    }
    // The purchase order test comes last, so it is made only for type M in a row being edited. If
    // an order exists, both the value and the box stay as they are.
    if (tipo != QLatin1String("M") || !detailgrid::EmEdicao(item())
        || RegrasItemEntrada::ExisteOrdemCompraMaterial(
            material, cabecalho().FieldByName(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"))->AsFloat()))
        return;
    // A material set to direct application turns it on and locks the box. Otherwise the box is
    // opened, but its current value is not changed.
    if (q->FieldByName(QStringLiteral("APLICACAO_DIRETA"))->AsFloat() == 1) {
        if (aplicacao)
            aplicacao->SetAsFloat(1);
        cbTipoAplicacao.SetEnabled(false);
    } else {
        cbTipoAplicacao.SetEnabled(true);
    }
}

void TF_Nota_Entrada_Detalhe_Item_Novo::verificaBoletimNotaEntrada()
{
    // When the invoice does not ask for an occurrence report, the edits keep whatever state they
    // have.
    if (m_nota.SolicitaBoletimOcorrencia() != 1)
        return;
    const bool boletim = m_nota.PossuiBoletimOcorrencia();
    if (boletim)
        ui::MessageDlg(kBoletimVinculado.toString(), ui::mtWarning, ui::mbOK);
    // The same loop locks and unlocks, so the edits become available again once the invoice has no
    // report.
    for (ui::Control* c : std::initializer_list<ui::Control*> { &DBEdit13, &DBEdit3, &DBEdit14 })
        c->SetEnabled(!boletim);
}

// Returns true or aborts, never false, so code after a call can rely on a valid stock room.
bool TF_Nota_Entrada_Detalhe_Item_Novo::ValidaNotaAlmoxarifado()
{
    if (Regras().ValidaNotaAlmoxarifado(DBEdit11.Text(), DBText3.Caption()))
        return true;
    throw ui::Abort();
}

void TF_Nota_Entrada_Detalhe_Item_Novo::DBEditAliquotaInternoEnter(ui::Component*)
{
    aliq_icms_interno_old = numero(QStringLiteral("ALIQUOTA_ICMS_INTERNO"));
}

void TF_Nota_Entrada_Detalhe_Item_Novo::DBEditAliquotaInternoExit(ui::Component*)
{
    // The recalculation follows on every exit, even with an unchanged rate. The old and new rates
    // stay in members for code that needs to compare them.
    aliq_icms_interno_new = numero(QStringLiteral("ALIQUOTA_ICMS_INTERNO"));
    RecalculaDiferencialAliquota();
}

void TF_Nota_Entrada_Detalhe_Item_Novo::DBEdit17Enter(ui::Component*)
{
    valorDescontoOld = numero(QStringLiteral("VALOR_DESCONTO_ITEM"));
}

void TF_Nota_Entrada_Detalhe_Item_Novo::DBEditSituacaoIPIEnter(ui::Component*)
{
    sitTribIPIOld = texto(QStringLiteral("SITUACAO_TRIBUTARIA_IPI"));
}

void TF_Nota_Entrada_Detalhe_Item_Novo::PageControlImpostosChange(ui::Component*)
{
    // Pairs each page with the edit that gets the focus when it opens. A page that is not listed
    // leaves the focus where it is.
    const std::pair<ui::TabSheet*, ui::Control*> primeiros[] = { { &TabICMS, &DBEditSituacaoICMS },
        { &TabICMSST, &DBEditAliquotaST }, { &TabIPI, &DBEditSituacaoIPI },
        { &TabPISCOFINS, &DBEditSituacaoPIS }, { &TabISS, &DBEditBaseISS } };
    // CanFocus guards against a disabled or hidden edit. Inside this loop campo is the paired
    // control and hides the method of the same name.
    for (const auto& [pagina, campo] : primeiros)
        if (PageControlImpostos.ActivePage() == pagina && campo->CanFocus())
            campo->SetFocus();
    // The page's show handler is called by hand here, so its work is done each time the user
    // changes to this page.
    if (PageControlImpostos.ActivePage() == &TabDIFAL)
        tbDifalShow(&TabDIFAL);
    // The retention rates may be typed only when the item's tax type allows other rates.
    if (PageControlImpostos.ActivePage() == &TabPrevidencia)
        aliquotasPrevidencia(numero(QStringLiteral("PERMITIR_ALIQUOTAS_DIVERSAS")) != 0);
}
