// The title form's "Histórico Pagamento": every settlement of the title (payments, invoice
// settlements, settlements awaiting approval, reversals), the settled totals per currency with their
// captions, and what was paid outside payment modalities.

#include "frame/U_NORVA.h"
#include "framework/DetailGridComum.h"
#include "payables/titles/HistoricoPagamento.h"
#include "payables/titles/U_Titulo_Pagar.h"
#include "payables/titles/U_Titulo_Pagar_Detalhe.h"
#include "platform/db/Field.h"

namespace {

constexpr auto kFormatoHistorico = "##,###,##0.00";
// Rows of the totals' lines: Original, Atualizado, the three "Liquidado" and "Em Aberto".
constexpr int kLinhas[] = { 18, 36, 54, 72, 90, 108 };

// Calling this again on the same control replaces its source and field. Q_BaixaAfterOpen depends
// on that to move dbtEmAberto between the title's source and DS_Baixa.
template<class Edit> void liga(Edit& edit, db::DataSource& fonte, const char* campo)
{
    edit.SetDataSource(&fonte);
    edit.SetDataField(QString::fromLatin1(campo));
}

// A column the query does not return gives an empty string instead of a failure, so
// configuraCifras can treat a missing caption and a blank one alike.
QString texto(const db::Dataset& d, const char* nome)
{
    const db::Field* f = d.FindField(QString::fromLatin1(nome));
    return f ? f->AsString().trimmed() : QString();
}

} // namespace

// Sets up queries, handlers, grid and panels without opening anything. The data arrives with
// reabreHistorico, which needs the SQL texts and the AfterOpen handlers assigned here.
void TF_Titulo_Pagar_Detalhe::montaHistorico()
{
    using Self = TF_Titulo_Pagar_Detalhe;
    Q_Baixa.SQL().Assign(historico::sqlBaixa());
    // Keeps the unfiltered statement as the base for reabreBaixa. Each reopening starts from this
    // text, so a filter applied once does not carry over into the next one.
    sql_baixa = Q_Baixa.SQL().Text();
    Q_Baixa.AfterOpen = [this](db::Dataset& d) { Q_BaixaAfterOpen(d); };
    Q_ConfigNorva.SQL().Assign(historico::sqlConfigNorva());
    Q_Resumo.SQL().Assign(historico::sqlResumo());
    Q_Resumo.AfterOpen = [this](db::Dataset& d) { Q_ResumoAfterOpen(d); };

    Panel19.SetAlign(ui::alTop);
    Panel19.SetHeight(30);
    b_imprimir.SetCaption(QStringLiteral("Im&prime"));
    b_imprimir.SetHint(QStringLiteral("Imprime Histórico Pagamento"));
    b_imprimir.SetShowHint(true);
    b_imprimir.SetBounds(4, 3, 90, 24);
    b_imprimir.OnClick = ui::bind(this, &Self::b_imprimirClick);
    Imprime1.SetCaption(QStringLiteral("Imprime"));
    Imprime1.SetShortCut(QStringLiteral("Ctrl+P"));
    // The shortcut goes through the button's own Click and tests its state first, because
    // reabreHistorico disables the button when the title has no settlement to print.
    Imprime1.OnClick = [this](ui::Component*) {
        if (b_imprimir.Enabled())
            b_imprimir.Click();
    };

    DBGrid1.SetAlign(ui::alClient);
    DBGrid1.SetDataSource(&DS_Baixa);
    DBGrid1.SetReadOnly(true);
    DBGrid1.SetPopupMenu(&PopupMenu5);
    // Each entry holds field name, caption and width, and the order here is the order of the
    // columns on screen. Captions go through fromUtf8 because they carry accents, while the field
    // names are plain ASCII.
    const std::tuple<const char*, const char*, int> colunas[] = { { "CONCILIADO", "Conc.", 40 },
        { "DATA", "Data", 80 }, { "CODIGO_TIPO_BAIXA", "Tipo", 40 }, { "CIFRA", "Moeda", 50 },
        { "VALOR_BRUTO", "Bruto", 95 }, { "ACRESCIMOS", "Acréscimos", 85 }, { "DESCONTOS", "Descontos", 85 },
        { "VALOR_LIQUIDO", "Líquido", 95 }, { "VALOR_COTACAO", "Cotação", 80 },
        { "CODIGO_BANCO", "Banco", 50 }, { "CODIGO_AGENCIA", "Agência", 60 }, { "NUMERO_CONTA", "Conta", 90 },
        { "SITUACAO", "Situação", 140 }, { "DOCUMENTO", "Documento", 160 },
        { "OBSERVACAO", "Observações", 200 }, { "USUARIO", "Usuário", 100 },
        { "DATA_CRIACAO", "Data Criação", 125 }, { "DESCRICAO_ORIGEM_LANCAMENTO", "Origem", 70 } };
    for (const auto& [nome, caption, largura] : colunas)
        DBGrid1.AddColumn(QString::fromLatin1(nome), QString::fromUtf8(caption), largura);
    DBGrid1.OnDrawColumnCell = [this](ui::DBGrid* g, ui::DBGridCellDraw& c) { DBGrid1DrawColumnCell(g, c); };

    Panel20.SetAlign(ui::alBottom);
    Panel20.SetHeight(134);
    pLegenda.SetCaption(QStringLiteral("Legenda"));
    pLegenda.SetBounds(0, 0, 180, 130);
    lblLegendaLiquidacao.SetCaption(QStringLiteral("Liquidação"));
    lblLegendaLiquidacao.SetBounds(10, 24, 160, 17);
    lblLegendaEstorno.SetCaption(QStringLiteral("Estorno"));
    lblLegendaEstorno.SetBounds(10, 44, 160, 17);
    lblLegendaEstorno.Font().SetColor(ui::clRed);

    db::DataSource& fonte = m_lista.DS_TituloPagar;
    pMoedaNacional.SetCaption(QStringLiteral("Moeda Nacional"));
    pMoedaNacional.SetBounds(185, 0, 608, 130);
    // The position in this table picks the row in kLinhas through i, so both must keep the same
    // length and order: the fourth entry, lblLiquidado1E, lands at kLinhas[3] = 72. "Em Aberto"
    // starts on the title's VALOR_ATUALIZADO and is bound again by Q_BaixaAfterOpen each time the
    // settlements are opened.
    const std::tuple<ui::Label*, const char*, ui::DBText*, db::DataSource*, const char*> nacional[]
        = { { &lblOriginal, "Original", &dbtOriginal, &fonte, "VALOR_TITULO" },
              { &lblAtualizado, "Atualizado", &dbtAtualizado, &fonte, "VALOR_ATUALIZADO" },
              { &lblLiquidadoN, "Liquidado", &dbtLiquidadoN, &DS_Resumo, "VALOR_LIQUIDADO_N" },
              { &lblLiquidado1E, "Liquidado", &dbtLiquidado1E, &DS_Resumo, "VALOR_LIQUIDADO1_E" },
              { &lblLiquidado2E, "Liquidado", &dbtLiquidado2E, &DS_Resumo, "VALOR_LIQUIDADO2_E" },
              { &lblEmAberto, "Em Aberto", &dbtEmAberto, &fonte, "VALOR_ATUALIZADO" } };
    int i = 0;
    for (const auto& [rotulo, caption, valor, origem, campo] : nacional) {
        rotulo->SetCaption(QString::fromUtf8(caption));
        rotulo->SetBounds(10, kLinhas[i], 150, 17);
        valor->SetBounds(170, kLinhas[i], 120, 17);
        valor->SetAlignment(ui::taRightJustify);
        liga(*valor, *origem, campo);
        ++i;
    }
    pCotacao.SetCaption(QStringLiteral("Cotação"));
    pCotacao.SetBounds(602, 0, 76, 130);
    // The last value is an index into kLinhas, not a pixel position. dbtCotacaoAberto uses 5, that
    // is top 108, to sit level with "Em Aberto", and posicionaLinhasLiquidado moves the two
    // together.
    const std::tuple<ui::DBText*, const char*, int> cotacao[] = { { &dbtValorCambio, "VALOR_CAMBIO", 0 },
        { &dbtCotacaoHoje, "COTACAO_HOJE", 1 }, { &dbtCotacaoAberto, "COTACAO_HOJE", 5 } };
    for (const auto& [valor, campo, linha] : cotacao) {
        valor->SetBounds(4, kLinhas[linha], 68, 17);
        valor->SetAlignment(ui::taRightJustify);
        liga(*valor, fonte, campo);
    }
    pMoedaEstrangeira.SetBounds(680, 0, 130, 130);
    // Indexes 2 to 4 line up with the three "Liquidado" rows of the national panel and all read
    // the same field of the title. Rows 3 and 4 are shown or hidden together with their national
    // counterparts in posicionaLinhasLiquidado.
    const std::tuple<ui::DBText*, const char*, int> estrangeira[] = { { &dbtValorTotalE, "VALOR_TOTAL", 0 },
        { &dbtAtualizadoE, "VALOR_ATUALIZADO_DOLAR", 1 }, { &dbtLiquidadoNE, "VALOR_LIQUIDO_DOLAR", 2 },
        { &dbtLiquidado1EE, "VALOR_LIQUIDO_DOLAR", 3 }, { &dbtLiquidado2EE, "VALOR_LIQUIDO_DOLAR", 4 },
        { &dbtEmAbertoE, "VALOR_ATUALIZADO_DOLAR", 5 } };
    for (const auto& [valor, campo, linha] : estrangeira) {
        valor->SetBounds(4, kLinhas[linha], 120, 17);
        valor->SetAlignment(ui::taRightJustify);
        liga(*valor, fonte, campo);
    }
    // The foreign currency panels start hidden. configuraCifras shows them once it has compared
    // the title's currency with the national one.
    ExibeMoedaEstrangeira(false);
    montaRelatorioHistorico();
}

// Rebuilds the statement from sql_baixa with the given filter and opens it for the current title.
// Opening fires Q_BaixaAfterOpen, so display formats and the binding of dbtEmAberto are renewed on
// each call, filtered or not.
void TF_Titulo_Pagar_Detalhe::reabreBaixa(const QString& filtro)
{
    Q_Baixa.Close();
    Q_Baixa.SQL().SetText(historico::aplicaFiltro(sql_baixa, filtro));
    // The parameters are filled after SetText because they belong to the statement that was just
    // assigned.
    Q_Baixa.ParamByName(QStringLiteral("sequencial"))
        ->SetAsFloat(valorTitulo("SEQUENCIAL_TITULO_PAGAR").toDouble());
    // Only the date part is passed, so the time of day plays no role in what the query compares
    // with HOJE.
    Q_Baixa.ParamByName(QStringLiteral("HOJE"))->SetAsDate(RetornaDataHoraServidor().date());
    Q_Baixa.Open();
}

// Loads the history of the current title. The order matters: Q_ConfigNorva has to be open before
// Q_Resumo, whose two currency parameters are read from it.
void TF_Titulo_Pagar_Detalhe::reabreHistorico()
{
    const double chave = valorTitulo("SEQUENCIAL_TITULO_PAGAR").toDouble();
    reabreBaixa();
    Q_ConfigNorva.Close();
    Q_ConfigNorva.ParamByName(QStringLiteral("SEQUENCIAL_TITULO_PAGAR"))->SetAsFloat(chave);
    Q_ConfigNorva.Open();
    // Returns 0 when the configuration has no row, lacks the column or holds null, so the
    // parameters of Q_Resumo still receive a number in those cases.
    const auto moeda = [this](const char* nome) {
        const db::Field* f
            = Q_ConfigNorva.IsEmpty() ? nullptr : Q_ConfigNorva.FindField(QString::fromLatin1(nome));
        return f && !f->IsNull() ? f->AsFloat() : 0.0;
    };
    Q_Resumo.Close();
    Q_Resumo.ParamByName(QStringLiteral("SEQUENCIAL_TITULO_PAGAR"))->SetAsFloat(chave);
    Q_Resumo.ParamByName(QStringLiteral("moeda_internacional1"))->SetAsFloat(moeda("MOEDA_INTERNACIONAL1"));
    Q_Resumo.ParamByName(QStringLiteral("moeda_internacional2"))->SetAsFloat(moeda("MOEDA_INTERNACIONAL2"));
    Q_Resumo.Open();
    // Evaluated last, on the rows that reabreBaixa loaded above. The Ctrl+P item follows the same
    // state.
    b_imprimir.SetEnabled(!Q_Baixa.IsEmpty());
}

// Runs on every opening of Q_Baixa, including the filtered one made by
// RetornaValorPagoSemModalidade. Columns the statement does not return are skipped.
void TF_Titulo_Pagar_Detalhe::Q_BaixaAfterOpen(db::Dataset& DataSet)
{
    for (const char* nome : { "ACRESCIMOS", "DESCONTOS", "VALOR_LIQUIDO", "VALOR_BRUTO", "DESCONTO_DIARIO",
             "VALOR_ABERTO", "VALOR_COTACAO" })
        if (db::Field* f = DataSet.FindField(QString::fromLatin1(nome)))
            f->SetDisplayFormat(QString::fromLatin1(kFormatoHistorico));
    if (db::Field* f = DataSet.FindField(QStringLiteral("VALOR_LIQUIDADO")))
        f->SetDisplayFormat(QString::fromLatin1(kFormatoHistorico));
    // VALOR_ABERTO comes with the settlement rows, so without any row there is nothing to show
    // from it. A title updated to 1,000.00 and not yet settled then shows 1,000.00 as open, taken
    // from VALOR_ATUALIZADO.
    if (DataSet.IsEmpty())
        liga(dbtEmAberto, m_lista.DS_TituloPagar, "VALOR_ATUALIZADO");
    else
        liga(dbtEmAberto, DS_Baixa, "VALOR_ABERTO");
}

void TF_Titulo_Pagar_Detalhe::Q_ResumoAfterOpen(db::Dataset& DataSet)
{
    for (const char* nome : { "VALOR_LIQUIDADO_N", "VALOR_LIQUIDADO1_E", "VALOR_LIQUIDADO2_E" })
        if (db::Field* f = DataSet.FindField(QString::fromLatin1(nome)))
            f->SetDisplayFormat(QStringLiteral(",0.00"));
    // The field name stays the same; the setter is called again for its effect on the control.
    // Keep this after the loop above, so that it happens with the display format already in place.
    for (ui::DBText* t : { &dbtLiquidadoN, &dbtLiquidado1E, &dbtLiquidado2E })
        t->SetDataField(t->DataField());
}

// The focused selection is painted white whatever the row holds. Other cells are red when ESTORNO
// reads "1" and black otherwise, matching the legend, so a selected reversal turns red again when
// the grid loses focus. ESTORNO is not among the columns added in montaHistorico, yet the row
// still has to supply it.
void TF_Titulo_Pagar_Detalhe::DBGrid1DrawColumnCell(ui::DBGrid*, ui::DBGridCellDraw& Cell)
{
    if (Cell.Selected && Cell.GridFocused)
        Cell.FontColor = ui::clWhite;
    else
        Cell.FontColor
            = Cell.DisplayText(QStringLiteral("ESTORNO")) == QLatin1String("1") ? ui::clRed : ui::clBlack;
}

// Lays out the bottom panels for one or two currencies. With the foreign panels visible the
// national one shrinks to 409, ending at 185 + 409 = 594, just before the quotation panel at 602.
// Without them it widens to 608 and covers the space they would take.
void TF_Titulo_Pagar_Detalhe::ExibeMoedaEstrangeira(bool mostra)
{
    pLegenda.SetVisible(true);
    pMoedaNacional.SetVisible(true);
    pCotacao.SetVisible(mostra);
    pMoedaEstrangeira.SetVisible(mostra);
    if (pCotacao.Visible()) {
        pCotacao.SetLeft(602);
        pMoedaEstrangeira.SetLeft(680);
        pMoedaNacional.SetLeft(185);
        pLegenda.SetLeft(0);
        pMoedaNacional.SetWidth(409);
    } else {
        pMoedaNacional.SetWidth(608);
    }
}

// Shows or hides the two foreign "Liquidado" rows and places "Em Aberto" beneath what remains.
// abertoSobe must come only with both rows hidden, because it puts "Em Aberto" on the first of
// them.
void TF_Titulo_Pagar_Detalhe::posicionaLinhasLiquidado(bool linha1, bool linha2, bool abertoSobe)
{
    for (ui::Control* c :
        std::initializer_list<ui::Control*> { &lblLiquidado1E, &dbtLiquidado1E, &dbtLiquidado1EE })
        c->SetVisible(linha1);
    for (ui::Control* c :
        std::initializer_list<ui::Control*> { &lblLiquidado2E, &dbtLiquidado2E, &dbtLiquidado2EE })
        c->SetVisible(linha2);
    // With abertoSobe the row goes to kLinhas[3] = 72, directly below the national "Liquidado" at
    // 54. Otherwise it stays at kLinhas[5] = 108.
    const int topo = abertoSobe ? kLinhas[3] : kLinhas[5];
    for (ui::Control* c :
        std::initializer_list<ui::Control*> { &lblEmAberto, &dbtEmAberto, &dbtCotacaoAberto, &dbtEmAbertoE })
        c->SetTop(topo);
}

// Reads the currency symbols of the title and lets historico::linhasLiquidado decide captions and
// visible rows. Captions change only when the query returns a row, whereas the row layout is
// applied in both cases.
void TF_Titulo_Pagar_Detalhe::configuraCifras()
{
    auto q = NovaQuery();
    q->SQL().Assign(historico::sqlCifras());
    q->ParamByName(QStringLiteral("SEQUENCIAL_TITULO_PAGAR"))
        ->SetAsFloat(valorTitulo("SEQUENCIAL_TITULO_PAGAR").toDouble());
    q->Open();
    historico::Cifras cifras;
    cifras.existe = !q->IsEmpty();
    if (cifras.existe) {
        cifras.nacional = texto(*q, "CIFRA_NACIONAL");
        cifras.estrangeira1 = texto(*q, "CIFRA_ESTRANGEIRA1");
        cifras.contaInternacional = q->FieldByName(QStringLiteral("CONTA_MOEDA_INTERNACIONAL"))->AsInteger();
        cifras.internacional1 = texto(*q, "CIFRA_INTERNACIONAL1");
        cifras.internacional2 = texto(*q, "CIFRA_INTERNACIONAL2");
    }
    // Called even when the query is empty. cifras then holds its defaults with existe false, and
    // the result still settles which rows are visible.
    const historico::LinhasLiquidado linhas
        = historico::linhasLiquidado(cifras, QStringLiteral("Moeda Nacional"), QStringLiteral("Liquidado"));
    if (cifras.existe) {
        pMoedaNacional.SetCaption(linhas.tituloNacional);
        pMoedaEstrangeira.SetCaption(texto(titulo(), "CIFRA") + linhas.sufixoEstrangeira);
        // Both codes are compared as numbers, so a difference in their text form does not matter.
        // With MOEDA_NACIONAL 1, a title in CODIGO_INDICE 1 hides the foreign panels and one in 2
        // shows them.
        ExibeMoedaEstrangeira(valorTitulo("CODIGO_INDICE").toDouble()
            != BuscaConfiguracao(QStringLiteral("MOEDA_NACIONAL")).toDouble());
        // An empty caption leaves the label as it was, so text from a previous title stays until
        // restauraCifras puts the defaults back.
        if (!linhas.rotuloEstrangeira1.isEmpty())
            lblLiquidado1E.SetCaption(linhas.rotuloEstrangeira1);
        if (!linhas.rotuloEstrangeira2.isEmpty())
            lblLiquidado2E.SetCaption(linhas.rotuloEstrangeira2);
    }
    posicionaLinhasLiquidado(linhas.estrangeira1Visivel, linhas.estrangeira2Visivel, linhas.abertoSobe);
}

// Puts back the default captions that configuraCifras may have replaced. Visibility, row positions
// and the caption of pMoedaEstrangeira are not touched here.
void TF_Titulo_Pagar_Detalhe::restauraCifras()
{
    for (ui::Label* l : { &lblLiquidadoN, &lblLiquidado1E, &lblLiquidado2E })
        l->SetCaption(QStringLiteral("Liquidado"));
    pMoedaNacional.SetCaption(QStringLiteral("Moeda Nacional"));
}

// Sums what was paid outside modalities by reopening Q_Baixa with a filter. The filter stays in
// place on return, so the caller has to call reabreBaixa() again before the history grid shows
// every settlement, as Q_Titulo_ModalidadeAfterOpen does.
double TF_Titulo_Pagar_Detalhe::RetornaValorPagoSemModalidade()
{
    reabreBaixa(QString::fromLatin1(historico::kFiltroSemModalidade));
    if (Q_Baixa.IsEmpty())
        return 0;
    std::vector<historico::LinhaBaixa> linhas;
    const db::Bookmark marca = Q_Baixa.GetBookmark();
    Q_Baixa.DisableControls();
    // Restores the row and the controls on every way out, an exception during the loop included.
    // It holds references to marca and Q_Baixa, so it must be declared after marca: locals are
    // destroyed in reverse order, and the bookmark is still alive when the destructor runs.
    struct Reativa {
        db::Query& q;
        const db::Bookmark& marca;
        ~Reativa()
        {
            q.GotoBookmark(marca);
            q.EnableControls();
        }
    } reativa { Q_Baixa, marca };
    for (Q_Baixa.First(); !Q_Baixa.Eof(); Q_Baixa.Next()) {
        historico::LinhaBaixa l;
        // TIPO_LINHA is cast straight to the enum, so the numbers the SQL returns and the values
        // of OrigemLinha have to change together.
        l.origem = static_cast<historico::OrigemLinha>(
            Q_Baixa.FieldByName(QStringLiteral("TIPO_LINHA"))->AsInteger());
        l.liquido = Q_Baixa.FieldByName(QStringLiteral("VALOR_LIQUIDO"))->AsDecimal();
        linhas.push_back(l);
    }
    // The lines are kept as decimals and turned into a double only here, once the total is formed.
    return historico::valorPago(linhas).toDouble();
}

QString TF_Titulo_Pagar_Detalhe::RetornaCifraMoeda(const QVariant& moeda)
{
    // A null currency gives an empty symbol without running the lookup.
    if (moeda.isNull())
        return {};
    return BuscaValorCampo(QStringLiteral("NORVA_FIN.INDICE"), QStringLiteral("CIFRA"),
        QStringLiteral("CODIGO_INDICE"), QString(), moeda)
        .toString()
        .trimmed();
}
