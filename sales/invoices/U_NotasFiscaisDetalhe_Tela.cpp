// The detail form's layout: the header panels, the pages and their captions, the data bindings to
// the list's invoice row and the handlers of each control.

#include "platform/core/ModuleError.h"
#include "platform/ui/Keys.h"
#include "sales/invoices/U_NotasFiscais.h"
#include "sales/invoices/U_NotasFiscaisDetalhe.h"

namespace {

// Height of a one-line control. Captions and read-only texts take kAltura - 4, that is 17, and
// start 3 lower, so their text lines up with the edit beside them.
constexpr int kAltura = 21;

// Edits pass the top of their row as it is. A DBText on the same row has to be given top + 3 and
// kAltura - 4 by the caller, because only rotulo makes that correction itself: on the row at 34,
// the edit goes to 34 and the text to 37.
void em(ui::Control& c, int left, int top, int width, int height = kAltura)
{
    c.SetBounds(left, top, width, height);
}

// A caption of the layout, with no name of its own, owned by the form.
void rotulo(ui::Component* dono, ui::Control& pai, const char* texto, int left, int top, int width = 80)
{
    auto* l = new ui::Label(dono, QString(), &pai);
    // The captions hold accented letters stored as UTF-8 in the source. Reading them as Latin-1
    // would turn each such letter into two wrong characters.
    l->SetCaption(QString::fromUtf8(texto));
    l->SetBounds(left, top + 3, width, kAltura - 4);
}

// Takes the binding side of a control, so edits, texts, date edits, memos and combos all go
// through here. Field names are plain ASCII, hence Latin-1 is enough for them, unlike the
// captions.
void liga(ui::DataBinding& controle, db::DataSource* fonte, const char* campo)
{
    controle.SetDataSource(fonte);
    controle.SetDataField(QString::fromLatin1(campo));
}

// F3 in the edit asks its lookup, while the lookup's button shows.
void f3Pesquisa(ui::DBEdit& edit, ui::SpeedButton& botao)
{
    // The button is captured by reference and must live as long as the edit; the callers pass
    // buttons of the form itself. Its state and its OnClick are looked at when the key is pressed,
    // so the order in which the layout sets them does not matter, and hiding or disabling the
    // button also switches F3 off.
    edit.OnKeyDown = [&botao](ui::Component*, ui::Word& Key, ui::ShiftState) {
        if (Key == ui::VK_F3 && botao.Visible() && botao.Enabled())
            botao.Click();
    };
}

// Callers put the button 2 to the right of its edit: an edit at 70 with width 90 ends at 160, so
// its button goes to 162.
void pesquisaBotao(ui::SpeedButton& b, int left, int top)
{
    b.SetCaption(QStringLiteral("..."));
    b.SetHint(QStringLiteral("Pesquisa (F3)"));
    b.SetBounds(left, top, 22, kAltura);
}

} // namespace

// Stacks the fixed-height strips against the top of the form and leaves the rest to the pages.
// Rows inside the main panel are 28 apart (6, 34, 62, 90); a new row needs a greater panel height
// as well.
void TF_NotasFiscaisDetalhe::montaCabecalho()
{
    // The controls work directly on the row the list stands on, with no copy in between: what is
    // typed here changes the list's own dataset. The list must therefore outlive these bindings.
    db::DataSource* fonte = &Lista.DS_MainTable;
    Panel1.SetAlign(ui::alTop);
    // The last row starts at 90 and ends at 111, which leaves 17 free below it.
    Panel1.SetHeight(128);
    rotulo(this, Panel1, "Número", 8, 6, 60);
    em(DBEdit1, 70, 6, 90);
    liga(DBEdit1, fonte, "NOTA_SAIDA");
    rotulo(this, Panel1, "Espécie", 170, 6, 50);
    em(DBEdit2, 222, 6, 60);
    liga(DBEdit2, fonte, "ESPECIE");
    rotulo(this, Panel1, "Série", 292, 6, 40);
    em(DBEdit3, 334, 6, 40);
    liga(DBEdit3, fonte, "SERIE");
    // This caption is a member of the form, not one made by rotulo, so its offset is written out:
    // 37 is the row's 34 plus 3.
    Label_Cliente.SetCaption(QStringLiteral("Cliente"));
    Label_Cliente.SetBounds(8, 37, 60, kAltura - 4);
    em(DBEdit5, 70, 34, 90);
    liga(DBEdit5, fonte, "CODIGO_CLIENTE");
    pesquisaBotao(b_cliente, 162, 34);
    // The name beside a code is another field of the same invoice row, not a lookup done by the
    // control. It changes only when something writes that field.
    em(DBText2, 190, 37, 420, kAltura - 4);
    liga(DBText2, fonte, "RAZAO_SOCIAL_CLIENTE");
    rotulo(this, Panel1, "Empresa", 8, 62, 60);
    em(DBEdit6, 70, 62, 90);
    liga(DBEdit6, fonte, "CODIGO_EMPRESA");
    pesquisaBotao(b_empresa, 162, 62);
    em(DBText1, 190, 65, 420, kAltura - 4);
    liga(DBText1, fonte, "RAZAO_SOCIAL");
    rotulo(this, Panel1, "UF", 8, 90, 60);
    em(DBEdit7, 70, 90, 40);
    liga(DBEdit7, fonte, "UF");
    pesquisaBotao(b_uf, 112, 90);
    em(DBText3, 140, 93, 300, kAltura - 4);
    liga(DBText3, fonte, "DESCRICAO_UF");
    gbSituacao.SetCaption(QStringLiteral("Situação"));
    // Starts at 630 to clear the name texts on its left, which end at 190 + 420 = 610.
    gbSituacao.SetBounds(630, 4, 340, 50);
    em(DBTextSituacao, 10, 22, 320, kAltura - 4);
    liga(DBTextSituacao, fonte, "DESC_SITUACAO");

    panel_propriedade.SetAlign(ui::alTop);
    panel_propriedade.SetHeight(30);
    rotulo(this, panel_propriedade, "Propriedade Rural", 8, 4, 110);
    em(DBEdit9, 120, 4, 90);
    liga(DBEdit9, fonte, "ID_PROPRIEDADE_RURAL");
    pesquisaBotao(b_propriedade, 212, 4);
    em(DBText8, 240, 7, 420, kAltura - 4);
    liga(DBText8, fonte, "DESCRICAO");

    Panel21.SetAlign(ui::alTop);
    Panel21.SetHeight(30);
    rotulo(this, Panel21, "Categoria", 8, 4, 60);
    em(DBEdit11, 70, 4, 90);
    liga(DBEdit11, fonte, "SEQUENCIAL_CATEGORIA_PEDIDO");
    pesquisaBotao(b_categoria, 162, 4);
    em(DBText9, 190, 7, 420, kAltura - 4);
    liga(DBText9, fonte, "DESCRICAO_CATEGORIA");
    // Leaving the edit refreshes the description shown in DBText9. The lookup button calls this
    // same handler itself after a choice, so a typed code and a picked one end in the same state.
    DBEdit11.OnExit = ui::bind(this, &TF_NotasFiscaisDetalhe::DBEdit11Exit);
    b_categoria.OnClick = ui::bind(this, &TF_NotasFiscaisDetalhe::b_categoriaClick);
    f3Pesquisa(DBEdit11, b_categoria);

    Panel23.SetAlign(ui::alTop);
    Panel23.SetHeight(30);
    rotulo(this, Panel23, "Chave de acesso NFe", 8, 4, 130);
    em(DBEdit_ChaveAcessoNFe, 140, 4, 400);
    liga(DBEdit_ChaveAcessoNFe, fonte, "CHAVE_ACESSO_NFE");

    // Client alignment gives the pages whatever height the top-aligned panels leave, so hiding or
    // resizing a panel needs no change here.
    PageControl1.SetAlign(ui::alClient);
}

// Builds the body page from top to bottom: currency and dates, fiscal seal, volumes, then the
// three memos. Tops are absolute, so making one block taller means moving those below it.
void TF_NotasFiscaisDetalhe::montaCorpo()
{
    db::DataSource* fonte = &Lista.DS_MainTable;
    TbCorpoNota.SetCaption(QStringLiteral("Corpo da Nota"));
    PainelCorpo.SetAlign(ui::alClient);
    rotulo(this, PainelCorpo, "Moeda", 8, 6, 60);
    em(DBEdit27, 70, 6, 60);
    liga(DBEdit27, fonte, "CODIGO_INDICE");
    pesquisaBotao(b_moeda, 132, 6);
    em(DBText14, 160, 9, 300, kAltura - 4);
    liga(DBText14, fonte, "DESCRICAO_INDICE");
    // Same arrangement as the category: the exit handler writes DESCRICAO_INDICE, the button
    // offers the list, and F3 presses the button.
    DBEdit27.OnExit = ui::bind(this, &TF_NotasFiscaisDetalhe::DBEdit27Exit);
    b_moeda.OnClick = ui::bind(this, &TF_NotasFiscaisDetalhe::b_moedaClick);
    f3Pesquisa(DBEdit27, b_moeda);
    rotulo(this, PainelCorpo, "Saída", 470, 6, 40);
    em(DBDateEdit1, 512, 6, 110);
    liga(DBDateEdit1, fonte, "DATA_SAIDA");
    rotulo(this, PainelCorpo, "Emissão", 630, 6, 54);
    em(DBDateEdit2, 686, 6, 110);
    liga(DBDateEdit2, fonte, "DATA_EMISSAO");
    rotulo(this, PainelCorpo, "Selo Fiscal", 8, 34, 70);
    em(DBEditSeloNumero, 80, 34, 120);
    liga(DBEditSeloNumero, fonte, "SELO_FISCAL_NUMERO");
    rotulo(this, PainelCorpo, "Série", 210, 34, 40);
    em(DBEditSeloDigito, 252, 34, 40);
    liga(DBEditSeloDigito, fonte, "SELO_FISCAL_DIGITO");
    em(DBEditSeloSerie, 296, 34, 60);
    liga(DBEditSeloSerie, fonte, "SELO_FISCAL_SERIE");
    // Letters typed in these two are turned to upper case, so the same seal is not stored in two
    // spellings. The seal number is left as typed.
    for (ui::DBEdit* e : { &DBEditSeloDigito, &DBEditSeloSerie })
        e->SetCharCase(ui::ecUpperCase);

    gbVolumes.SetCaption(QStringLiteral("&Características dos Volumes"));
    gbVolumes.SetBounds(8, 62, 960, 76);
    // One entry per volume field, laid out from left to right in this order. Each takes 150 plus a
    // gap of 8, so the sixth starts at 8 + 5 * 158 = 798 and ends at 948, inside the group's 960.
    // A seventh would not fit.
    const struct {
        ui::DBEdit* edit;
        const char* titulo;
        const char* campo;
    } volumes[]
        = { { &DBEdit15, "Espécie", "ESPECIE_VOLUMES" }, { &DBEdit16, "Quantidade", "QUANTIDADE_VOLUMES" },
              { &DBEdit17, "Peso Líquido", "PESO_LIQUIDO" }, { &DBEdit18, "Peso Bruto", "PESO_BRUTO" },
              { &DBEdit19, "Despesas Acessórias", "DESPESAS_ACESSORIAS" }, { &DBEdit20, "Marca", "MARCA" } };
    int esquerda = 8;
    for (const auto& v : volumes) {
        rotulo(this, gbVolumes, v.titulo, esquerda, 18, 150);
        em(*v.edit, esquerda, 40, 150);
        liga(*v.edit, fonte, v.campo);
        esquerda += 158;
    }
    // This amount is shown but cannot be typed here; the menu colour tells the clerk so.
    DBEdit19.SetReadOnly(true);
    DBEdit19.SetColor(ui::clMenu);

    rotulo(this, PainelCorpo, "&Observação Corpo", 8, 144, 200);
    // The two upper memos share the width of the volumes group: the left one ends at 478, the
    // right one starts at 490 and ends at 968, the group's right edge.
    DBMemoCorpo.SetBounds(8, 166, 470, 90);
    liga(DBMemoCorpo, fonte, "OBSERVACOES_CORPO");
    rotulo(this, PainelCorpo, "&Observações", 490, 144, 200);
    DBMemoObservacoes.SetBounds(490, 166, 478, 90);
    liga(DBMemoObservacoes, fonte, "OBSERVACOES");
    rotulo(this, PainelCorpo, "Observação &Livro Fiscal", 8, 262, 200);
    DBMemoLivro.SetBounds(8, 284, 960, 60);
    liga(DBMemoLivro, fonte, "OBSERVACAO_MANUAL_LIVRO");

    // The four item pages carry the same caption and accelerator, so the clerk reads the same word
    // whichever of them is shown.
    for (ui::TabSheet* t : { &tbItensAvulsa, &tbItensFaturamento, &tbItensDevolucao, &tbItensGado })
        t->SetCaption(QStringLiteral("&Itens"));
}

// Builds two pages: transport with the freight fields, then values with the totals and the
// discount grid.
void TF_NotasFiscaisDetalhe::montaTransporteValores()
{
    db::DataSource* fonte = &Lista.DS_MainTable;
    tbTransporte.SetCaption(QStringLiteral("Trans&porte"));
    rotulo(this, tbTransporte, "Transportadora", 8, 8, 100);
    em(DBEdit12, 110, 8, 80);
    liga(DBEdit12, fonte, "SEQUENCIAL_TRANSPORTADORA");
    pesquisaBotao(b_transportadora, 192, 8);
    em(DBText4, 220, 11, 420, kAltura - 4);
    liga(DBText4, fonte, "RAZAO_SOCIAL_TRANSPORTADORA");
    DBEdit12.OnExit = ui::bind(this, &TF_NotasFiscaisDetalhe::DBEdit12Exit);
    b_transportadora.OnClick = ui::bind(this, &TF_NotasFiscaisDetalhe::b_transportadoraClick);
    f3Pesquisa(DBEdit12, b_transportadora);
    Label16.SetCaption(QStringLiteral("Valor Frete"));
    Label16.SetBounds(8, 39, 140, kAltura - 4);
    em(DBEdit13, 150, 36, 110);
    liga(DBEdit13, fonte, "FRETE");
    rotulo(this, tbTransporte, "Alíquota Frete", 270, 36, 90);
    em(DBEdit29, 362, 36, 70);
    liga(DBEdit29, fonte, "ALIQUOTA_FRETE");
    rotulo(this, tbTransporte, "Valor ICMS Frete", 442, 36, 110);
    // Display only: DBEdit13Exit computes this field from the freight value and its rate.
    em(DBText15, 554, 39, 110, kAltura - 4);
    liga(DBText15, fonte, "VALOR_ICMS_FRETE");
    // The freight's ICMS depends on both the value and the rate, so leaving either edit recomputes
    // it through one handler.
    for (ui::DBEdit* e : { &DBEdit13, &DBEdit29 })
        e->OnExit = ui::bind(this, &TF_NotasFiscaisDetalhe::DBEdit13Exit);
    rotulo(this, tbTransporte, "Placa / UF", 8, 64, 100);
    em(DBEditPlaca, 110, 64, 90);
    liga(DBEditPlaca, fonte, "PLACA_VEICULO");
    em(DBEditUfPlaca, 204, 64, 40);
    liga(DBEditUfPlaca, fonte, "UF_PLACA");
    for (ui::DBEdit* e : { &DBEditPlaca, &DBEditUfPlaca })
        e->SetCharCase(ui::ecUpperCase);
    rotulo(this, tbTransporte, "Modalidade Frete", 8, 92, 100);
    em(DBLookupComboBox2, 110, 92, 420);
    // Two sources meet in this combo. The value is kept in the invoice's TIPO_FRETE, while the
    // choices come from the freight list: the chosen row's CODIGO is stored and its DESCRICAO is
    // only displayed.
    liga(DBLookupComboBox2, fonte, "TIPO_FRETE");
    DBLookupComboBox2.SetListSource(&DS_ModalidadeFrete);
    DBLookupComboBox2.SetKeyField(QStringLiteral("CODIGO"));
    DBLookupComboBox2.SetListField(QStringLiteral("DESCRICAO"));

    tbValores.SetCaption(QStringLiteral("&Valores"));
    gbTotais.SetCaption(QStringLiteral("Totais Nota"));
    gbTotais.SetBounds(8, 8, 960, 56);
    // The entries mix edits and a text, so the table holds plain controls and can only place them;
    // the bindings follow one by one below. Each entry advances 230, so the fourth starts at 698
    // and its box ends at 910, inside 960.
    const struct {
        ui::Control* controle;
        const char* titulo;
    } totais[] = { { &DBEdit41, "Produtos" }, { &DBText5, "Descontos" }, { &DBEdit40, "Total" },
        { &DBEdit30, "IPI" } };
    int esquerda = 8;
    for (const auto& t : totais) {
        rotulo(this, gbTotais, t.titulo, esquerda, 22, 70);
        em(*t.controle, esquerda + 72, 22, 140);
        esquerda += 230;
    }
    liga(DBEdit41, fonte, "TOTAL_PRODUTOS");
    // The one total that is not a field of the invoice row. It is a sum over the stored discounts,
    // so changes still pending in the grid do not show until the totals query is opened again.
    liga(DBText5, &DS_Totais, "TOTAL_DESCONTOS");
    liga(DBEdit40, fonte, "VALOR_TOTAL");
    liga(DBEdit30, fonte, "VALOR_IPI");

    gbDescontos.SetCaption(QStringLiteral("&Descontos"));
    gbDescontos.SetBounds(8, 70, 520, 200);
    DBGrid3.SetBounds(8, 20, 410, 170);
    DBGrid3.SetDataSource(&DS_Desconto_Nota);
    // Read-only because the type is chosen by a key, which DBGrid3KeyPress turns into a
    // description; free text in this column would have no type code to go with it.
    DBGrid3.AddColumn(QStringLiteral("DESCRICAO_TIPO"), QStringLiteral("Tipo"), 160)->SetReadOnly(true);
    DBGrid3.AddColumn(QStringLiteral("PERCENTUAL"), QStringLiteral("Percentual"), 100);
    DBGrid3.AddColumn(QStringLiteral("VALOR"), QStringLiteral("Valor"), 120);
    DBGrid3.SetPopupMenu(&PopupDescontos);
    DBGrid3.OnKeyPress = ui::bind(this, &TF_NotasFiscaisDetalhe::DBGrid3KeyPress);
    b_modifica_desconto.SetCaption(QStringLiteral("Modi&fica"));
    b_modifica_desconto.SetBounds(426, 20, 86, 26);
    b_modifica_desconto.OnClick = ui::bind(this, &TF_NotasFiscaisDetalhe::b_modifica_descontoClick);
    // The grid's popup item runs the same handler as the button, so both ways of starting a change
    // behave alike.
    ModificaDesconto1.SetCaption(QStringLiteral("Modifica"));
    ModificaDesconto1.SetShortCut(QStringLiteral("Enter"));
    ModificaDesconto1.OnClick = ui::bind(this, &TF_NotasFiscaisDetalhe::b_modifica_descontoClick);
}

// Builds the referenced invoice group, the referenced fiscal receipt group and the grid of
// referenced documents. Each group fills its own top-aligned panel, so hiding the panel removes
// the whole block and closes the gap.
void TF_NotasFiscaisDetalhe::montaReferencias()
{
    db::DataSource* fonte = &Lista.DS_MainTable;
    PainelNotaReferencia.SetAlign(ui::alTop);
    PainelNotaReferencia.SetHeight(60);
    gbNotaReferencia.SetCaption(QStringLiteral("Nota Referência"));
    gbNotaReferencia.SetAlign(ui::alClient);
    rotulo(this, gbNotaReferencia, "Espécie", 8, 22, 50);
    em(DBEdtEspecieRef, 60, 22, 60);
    liga(DBEdtEspecieRef, fonte, "ESPECIE_REFERENCIADA");
    rotulo(this, gbNotaReferencia, "Série", 130, 22, 40);
    em(DBEdtSerieRef, 172, 22, 50);
    liga(DBEdtSerieRef, fonte, "SERIE_REFERENCIADA");
    // Species and series of the referenced invoice cannot be typed; in this group only the number
    // takes input, directly or through its button.
    for (ui::DBEdit* e : { &DBEdtEspecieRef, &DBEdtSerieRef })
        e->SetEnabled(false);
    rotulo(this, gbNotaReferencia, "Nota Fiscal", 232, 22, 70);
    em(DBEdtNotaRef, 304, 22, 100);
    liga(DBEdtNotaRef, fonte, "NUMERO_NOTA_REFERENCIADA");
    pesquisaBotao(B_Nota_Referencia, 406, 22);
    em(DBText6, 436, 25, 110, kAltura - 4);
    liga(DBText6, fonte, "DATA_EMISSAO_REFERENCIADA");
    DBEdtNotaRef.OnExit = ui::bind(this, &TF_NotasFiscaisDetalhe::DBEdtNotaRefExit);
    B_Nota_Referencia.OnClick = ui::bind(this, &TF_NotasFiscaisDetalhe::B_Nota_ReferenciaClick);

    PainelCupomFiscal.SetAlign(ui::alTop);
    PainelCupomFiscal.SetHeight(60);
    gbCupomFiscal.SetCaption(QStringLiteral("Cupom Fiscal Referenciado"));
    gbCupomFiscal.SetAlign(ui::alClient);
    rotulo(this, gbCupomFiscal, "Equipamento ECF", 8, 22, 110);
    em(DBEdit8, 120, 22, 60);
    liga(DBEdit8, fonte, "CODIGO_PDV");
    pesquisaBotao(b_ecf, 182, 22);
    em(DBText7, 210, 25, 220, kAltura - 4);
    liga(DBText7, fonte, "NOME_PDV");
    rotulo(this, gbCupomFiscal, "Número Cupom Fiscal", 440, 22, 130);
    em(DBEdit4, 572, 22, 90);
    liga(DBEdit4, fonte, "NUMERO_CUPOM_FISCAL");
    rotulo(this, gbCupomFiscal, "Data Emissão", 672, 22, 84);
    em(cxDBDateEdit3, 758, 22, 110);
    liga(cxDBDateEdit3, fonte, "DATA_EMISSAO_CUPOM_FISCAL");
    DBEdit8.OnExit = ui::bind(this, &TF_NotasFiscaisDetalhe::DBEdit8Exit);
    b_ecf.OnClick = ui::bind(this, &TF_NotasFiscaisDetalhe::b_ecfClick);
    f3Pesquisa(DBEdit8, b_ecf);

    TabDocumentosReferenciados.SetCaption(QStringLiteral("Documentos Referenciados"));
    DBGridDocumentos.SetAlign(ui::alClient);
    // The grid shows a join of several tables and serves for viewing only.
    DBGridDocumentos.SetReadOnly(true);
    DBGridDocumentos.SetDataSource(&DsNotaSaidaDocumentos);
    // The first of each pair must match a column name or alias of Q_NotaSaidaDocumentos, for
    // instance TIPO_DOCUMENTO, which that query decodes to text. Renaming an alias there means
    // renaming it here.
    const std::pair<const char*, const char*> colunas[]
        = { { "CODIGO", "Modelo" }, { "TIPO_DOCUMENTO", "Tipo" }, { "ESPECIE", "Espécie" },
              { "SERIE", "Série" }, { "NUMERO_DOCUMENTO", "Documento" }, { "CATEGORIA", "Categoria" },
              { "DATA_EMISSAO", "Emissão" }, { "VALOR_TOTAL", "Valor " } };
    for (const auto& [campo, titulo] : colunas)
        DBGridDocumentos.AddColumn(QString::fromLatin1(campo), QString::fromUtf8(titulo));
}
