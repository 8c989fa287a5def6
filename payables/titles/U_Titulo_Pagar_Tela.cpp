// The payable-title list form as a screen: the company box, the search, the four status boxes, the
// multi-select grid with its colours and the listing.

#include <utility>
#include <vector>

#include "frame/U_NORVA.h"
#include "framework/DetailGridComum.h"
#include "framework/U_Listagem.h"
#include "payables/titles/IconesPagFor.h"
#include "payables/titles/U_Titulo_Pagar.h"
#include "payables/titles/U_Titulo_Pagar_Detalhe.h"
#include "platform/db/Field.h"
#include "platform/db/Param.h"

namespace {

// The search fields whose operators are comparisons only.
bool campoComparavel(const QString& campo)
{
    // The whole name has to match, in whatever case: "VALOR" is found, "Valor_Pago" is not.
    // ComboBox1Change picks the operator list by this answer.
    static const QStringList campos
        = { QStringLiteral("Sequencial_Titulo_Pagar"), QStringLiteral("Data_Emissao"),
              QStringLiteral("Data_Vencimento"), QStringLiteral("Data_Baixa"), QStringLiteral("Valor") };
    return campos.contains(campo, Qt::CaseInsensitive);
}

// The listing's header shows the four status boxes as the screen had them: a box each, crossed
// when on, with its caption; its footer names the database user.
void marcaListagem(TF_Listagem& listagem, const std::vector<std::pair<QString, bool>>& caixas)
{
    // With a start of 50 and a step of 27, the four boxes stand at 50, 77, 104 and 131. A caption
    // starts 4 after its box and is 22 wide, so the first one ends at 76, just short of the next
    // box. A longer caption needs a larger step.
    double x = 50;
    int n = 1;
    for (const auto& [caption, marcada] : caixas) {
        // The counter gives the elements of one box a common number, such as ppCheckBox1, ppMarca1
        // and ppLabelCheckBox1, and keeps their names apart from those of the next box.
        const QString sufixo = QString::number(n++);
        listagem.QRBand2->add(
            report::ElementKind::Rectangle, QStringLiteral("ppCheckBox") + sufixo, x, 12, 3, 3);
        auto& marca = listagem.QRBand2->add(
            report::ElementKind::Label, QStringLiteral("ppMarca") + sufixo, x, 11.6, 3, 3.8);
        marca.caption = QStringLiteral("X");
        marca.alignment = report::Alignment::Center;
        marca.font.size = 7;
        // The cross is added for a box that is off too, and just hidden, so the layout does not
        // depend on what is checked.
        marca.visible = marcada;
        auto& rotulo = listagem.QRBand2->add(
            report::ElementKind::Label, QStringLiteral("ppLabelCheckBox") + sufixo, x + 4, 11.6, 22, 3.8);
        rotulo.caption = caption;
        rotulo.font.size = 8;
        x += 27;
    }
    listagem.QRLabel4->width = 60;
    auto& usuario
        = listagem.QRBand4->add(report::ElementKind::Label, QStringLiteral("QRLabelUsuario"), 62, 2, 42, 4.5);
    usuario.caption = QStringLiteral("Usuário: ") + RetornaUsuario().trimmed();
    usuario.font.size = 8;
}

} // namespace

// A code of 7 gives "( 07) NAME" and -3 gives "(-03) NAME". Two digits are a minimum, not a limit:
// 123 gives "( 123) NAME". A fraction in the code is dropped by the conversion to an integer.
QString TF_Titulo_Pagar::itemEmpresa(double codigo, const QString& nome)
{
    // Oracle's "09": a sign position, then two digits.
    const QString numero = (codigo < 0 ? QStringLiteral("-") : QStringLiteral(" "))
        + QStringLiteral("%1").arg(qAbs(qlonglong(codigo)), 2, 10, QLatin1Char('0'));
    return QStringLiteral("(") + numero + QStringLiteral(") ") + nome;
}

// The tests run by priority: selection, then settlement, then due date. A title due today is not
// yet late, since the comparison is strict: with today the 10th, one due on the 9th is red and one
// due on the 10th is blue. An invalid due date also gives blue.
ui::TColor TF_Titulo_Pagar::corTitulo(bool selecionada, bool gradeFocada, bool liquidado,
    const QDate& vencimento, const QDate& hoje, ui::TColor padrao)
{
    // A selected row in a grid without the focus falls through and keeps the colour of its state.
    if (selecionada && gradeFocada)
        return ui::clWhite;
    if (liquidado)
        return padrao;
    return vencimento.isValid() && vencimento < hoje ? ui::clRed : ui::clBlue;
}

void TF_Titulo_Pagar::montaTela()
{
    using Self = TF_Titulo_Pagar;
    Grid = &DBGrid1;
    Panel1.SetAlign(ui::alTop);
    Panel1.SetHeight(64);
    Combo_Empresa.SetStyle(ui::csDropDownList);
    Combo_Empresa.SetBounds(8, 6, 300, 21);
    Combo_Empresa.OnCloseUp = ui::bind(this, &Self::Combo_EmpresaCloseUp);
    ComboBox1.SetBounds(316, 6, 150, 21);
    ComboBox1.OnChange = ui::bind(this, &Self::ComboBox1Change);
    ComboBox2.SetBounds(470, 6, 90, 21);
    Word_Search.SetBounds(564, 6, 180, 21);
    B_Pesquisa.SetCaption(QStringLiteral("&Pesquisa"));
    B_Pesquisa.SetHint(QStringLiteral("Pesquisa (F9)"));
    B_Pesquisa.SetShowHint(true);
    B_Pesquisa.SetBounds(748, 5, 80, 23);
    B_Pesquisa.OnClick = ui::bind(this, &Self::B_PesquisaClick);
    RadioMaiuscula.SetBounds(316, 34, 100, 20);
    RadioMinuscula.SetBounds(420, 34, 100, 20);
    RadioIdentico.SetBounds(524, 34, 90, 20);
    const std::tuple<ui::CheckBox*, const char*, int> caixas[] = { { &CheckBox1, "Abertos", 8 },
        { &CheckBox2, "Liquidados", 88 }, { &CheckBox3, "Vencidos", 178 }, { &CheckBox4, "PagFor", 258 } };
    for (const auto& [caixa, caption, x] : caixas) {
        caixa->SetCaption(QString::fromUtf8(caption));
        caixa->SetBounds(x, 34, 84, 20);
    }
    // Set here, ahead of the search that FormShow runs, so that first search already asks for
    // ABERTO as "S".
    CheckBox1.SetChecked(true);
    // CheckBox4 and CheckBox2 work against each other: turning PagFor on clears "Liquidados", and
    // a click on "Liquidados" clears PagFor.
    CheckBox4.OnClick = ui::bind(this, &Self::CheckBox4Click);
    CheckBox2.OnClick = ui::bind(this, &Self::CheckBox2Click);
    // The listing of the titles shown.
    B_Print.SetEnabled(true);
    B_Recibo.SetCaption(QStringLiteral("&Recibo"));
    B_Recibo.SetHint(QStringLiteral("Imprime o recibo de pagamento"));
    B_Recibo.SetShowHint(true);
    B_Recibo.OnClick = ui::bind(this, &Self::B_ReciboClick);
    b_solicitacao.SetCaption(QStringLiteral("Solicitação de C&heque"));
    b_solicitacao.SetVisible(false);
    b_solicitacao.OnClick = ui::bind(this, &Self::b_solicitacaoClick);

    DBGrid1.SetAlign(ui::alClient);
    DBGrid1.SetDataSource(&DS_TituloPagar);
    DBGrid1.SetReadOnly(true);
    DBGrid1.SetOptions(ui::dgTitles | ui::dgRowSelect | ui::dgMultiSelect);
    // The order matters. RETORNO is the eleventh entry, so it is Columns(10), and the title
    // alignment, the icon drawing and the width reset all reach it by that index. A column
    // inserted before it shifts the index in those three places.
    const std::tuple<const char*, const char*, int> colunas[] = { { "CODIGO_EMPRESA", "Empresa", 55 },
        { "SEQUENCIAL_TITULO_PAGAR", "Chave", 70 }, { "CODIGO_ESPECIE", "Espécie", 55 },
        { "NUMERO_TITULO", "Número", 100 }, { "CODIGO_FORNECEDOR", "Fornecedor", 75 },
        { "RAZAO_SOCIAL_FORNECEDOR", "Favorecido", 240 }, { "DATA_VENCIMENTO", "Vencimento", 80 },
        { "CIFRA", "Moeda", 50 }, { "VALOR", "Valor", 100 }, { "SITUACAO", "Situação", 100 },
        { "RETORNO", "PagFor", 40 }, { "VALOR_ATUALIZADO", "Valor Atualizado", 110 },
        { "VALOR_PAGO", "Valor Pago", 100 }, { "NUMERO_TITULO_BANCO", "Nº Título Banco", 110 },
        { "DATA_VENCIMENTO_ORIGINAL", "Vencto Original", 95 }, { "DATA_BAIXA", "Liquidação", 80 },
        { "CODIGO_TIPO_BAIXA", "Tipo Baixa", 70 },
        { "DESCRICAO_MODALIDADE_PAGAMENTO", "Modalidade Pagamento", 160 },
        { "CODIGO_BANCO_PAGAMENTO", "Banco Pagamento", 100 },
        { "CODIGO_AGENCIA_PAGAMENTO", "Agência Pagamento", 110 },
        { "NUMERO_CONTA_PAGAMENTO", "Conta Corrente Pagamento", 150 },
        { "DOCUMENTO_PAGAMENTO", "Documento Pagamento", 130 },
        { "NUMERO_ORDEM_VENDA", "No. Ordem Venda", 100 },
        { "NUMERO_REFERENCIA_FRIGORIFICO", "No. Referência Frigorífico", 150 },
        { "NUMERO_REFERENCIA_CLIENTE", "No. Frigorífico Cliente", 140 } };
    // The captions hold accented letters and so are read as UTF-8, while the field names are plain
    // ASCII.
    for (const auto& [nome, caption, largura] : colunas)
        DBGrid1.AddColumn(QString::fromLatin1(nome), QString::fromUtf8(caption), largura);
    DBGrid1.Columns(10)->SetTitleAlignment(ui::taCenter);
    DBGrid1.OnDrawColumnCell = [this](ui::DBGrid* g, ui::DBGridCellDraw& c) { DBGrid1DrawColumnCell(g, c); };
    DBGrid1.OnMouseUp = ui::bind(this, &Self::DBGrid1MouseUp);
    DBGrid1.OnDblClick = [this](ui::Component*) { B_Altera.Click(); };
    DBGrid1.OnTitleClick = ui::bind(this, &TF_EntryGrid2::OnCliqueTitulo);

    SetKeyPreview(true);
    // The handler already in place is copied before OnKeyDown is replaced. The new handler passes
    // on to that copy the keys it does not use itself; without it the shortcuts set up earlier
    // would stop working.
    const auto teclaBase = OnKeyDown;
    OnKeyDown = [this, teclaBase](ui::Component* s, ui::Word& k, ui::ShiftState sh) {
        // Key 120 is F9, the shortcut named in the button's hint. Setting the key to 0 marks it as
        // used, and the earlier handler is not called for it.
        if (k == 120) {
            k = 0;
            B_Pesquisa.Click();
            return;
        }
        if (teclaBase)
            teclaBase(s, k, sh);
    };
}

// The order counts: the company list and the operators are filled first, because the search
// started further down reads the chosen company through m_empresas. The base class's FormShow runs
// last, when the query is already open.
void TF_Titulo_Pagar::FormShow(ui::Component* Sender)
{
    // Closing first makes a second showing of the form read the companies again.
    Q_Empresa.Close();
    Q_Empresa.Open();
    QStringList itens = { QStringLiteral("<Todas>") };
    std::vector<std::pair<QString, double>> empresas;
    for (Q_Empresa.First(); !Q_Empresa.Eof(); Q_Empresa.Next()) {
        const double codigo = Q_Empresa.FieldByName(QStringLiteral("CODIGO_EMPRESA"))->AsFloat();
        empresas.emplace_back(
            itemEmpresa(codigo, Q_Empresa.FieldByName(QStringLiteral("RAZAO_SOCIAL"))->AsString()), codigo);
    }
    Q_Empresa.First();
    // Pairs sort by text first, and the text begins with the padded code, so "( 02)" comes before
    // "( 10)". A blank sorts before a minus sign, which puts negative codes after the positive
    // ones.
    std::sort(empresas.begin(), empresas.end());
    // m_empresas runs parallel to the items of the combo: position 0 is "<Todas>" with the value
    // 0, and position n holds the code of the n-th company. The two lists must be filled in the
    // same order, or the search would use the wrong company.
    m_empresas = { 0 };
    for (const auto& [texto, codigo] : empresas) {
        itens << texto;
        m_empresas.push_back(codigo);
    }
    Combo_Empresa.SetItems(itens);
    Combo_Empresa.SetItemIndex(0);
    ComboBox1.SetItemIndex(0);
    // The direct call fills ComboBox2 with the operators of the first field, whether or not
    // setting the index raises the change event. It has to come before an operator is selected
    // there.
    ComboBox1Change(&ComboBox1);
    ComboBox2.SetItemIndex(0);
    B_Pesquisa.Click();
    // A setting that is absent or not a number converts to 0, which leaves the receipt button
    // hidden.
    B_Recibo.SetVisible(BuscaConfiguracao(QStringLiteral("Recibo_Titulo_Pagar")).toInt() == 1);
    titulo = false;
    utiliza_devolucao = 0;
    v_CadastroContrato = false;
    v_origem = QStringLiteral("T");
    TF_EntryGrid2::FormShow(Sender);
}

// Shared by the search button and the company box. Call it while the query is closed and its SQL
// is in place, since the parameters are found by name.
void TF_Titulo_Pagar::parametrosTela()
{
    db::Query& q = Q_TituloPagar;
    const int item = Combo_Empresa.ItemIndex();
    // With nothing chosen the index is -1, and the range test then gives 0, the same value as
    // "<Todas>". It also covers a call made while m_empresas is still empty.
    const double empresa = item >= 0 && size_t(item) < m_empresas.size() ? m_empresas[size_t(item)] : 0.0;
    q.ParamByName(QStringLiteral("EMPRESA"))->SetAsFloat(empresa);
    q.ParamByName(QStringLiteral("USUARIO"))->SetAsString(RetornaUsuario().trimmed());
    q.ParamByName(QStringLiteral("CHAVE"))->SetAsFloat(0);
    // The grid compares due dates with this stored day. Red therefore follows the server's date at
    // the time of the query, not the workstation's, and painting a cell needs no trip to the
    // server.
    m_hoje = RetornaDataHoraServidor().date();
    const auto sn
        = [](const ui::CheckBox& c) { return c.Checked() ? QStringLiteral("S") : QStringLiteral("N"); };
    q.ParamByName(QStringLiteral("ABERTO"))->SetAsString(sn(CheckBox1));
    q.ParamByName(QStringLiteral("LIQUIDADO"))->SetAsString(sn(CheckBox2));
    q.ParamByName(QStringLiteral("VENCIDO"))->SetAsString(sn(CheckBox3));
}

void TF_Titulo_Pagar::B_PesquisaClick(ui::Component*)
{
    db::Query& q = Q_TituloPagar;
    q.Close();
    // The text goes in before the values, because the parameters belong to the statement in place.
    q.SQL().SetText(sql_titulo_pagar);
    parametrosTela();
    q.ParamByName(QStringLiteral("RETORNO_PAGFOR"))->SetAsFloat(CheckBox4.Checked() ? 1 : 0);
    q.Open();
}

// Leaves the SQL text as it stands and renews the values that parametrosTela sets.
void TF_Titulo_Pagar::Combo_EmpresaCloseUp(ui::Component*)
{
    Q_TituloPagar.Close();
    parametrosTela();
    Q_TituloPagar.Open();
}

// A comparison field gets six operators and starts on "="; another field gets nine, with the three
// text matches first, and starts on "Contendo".
void TF_Titulo_Pagar::ComboBox1Change(ui::Component*)
{
    if (campoComparavel(ComboBox1.Text()))
        ComboBox2.SetItems({ QStringLiteral("="), QStringLiteral("<"), QStringLiteral("<="),
            QStringLiteral(">"), QStringLiteral(">="), QStringLiteral("<>") });
    else
        ComboBox2.SetItems({ QStringLiteral("Contendo"), QStringLiteral("Iniciado"),
            QStringLiteral("Finalizado"), QStringLiteral("="), QStringLiteral("<"), QStringLiteral("<="),
            QStringLiteral(">"), QStringLiteral(">="), QStringLiteral("<>") });
    // The same position means different operators in the two lists: position 3 is ">" in the short
    // one and "=" in the long one. The choice is therefore reset after a change of field.
    ComboBox2.SetItemIndex(0);
}

void TF_Titulo_Pagar::CheckBox4Click(ui::Component*)
{
    // Turning PagFor off leaves the other boxes alone. This is also where the handler stops when
    // CheckBox2Click clears the box.
    if (!CheckBox4.Checked())
        return;
    CheckBox1.SetChecked(true);
    CheckBox3.SetChecked(true);
    // Unchecking "Liquidados" here is no click of the person's: PagFor stays checked.
    const auto clique = std::exchange(CheckBox2.OnClick, nullptr);
    CheckBox2.SetChecked(false);
    // Without this the later clicks on "Liquidados" would no longer clear PagFor.
    CheckBox2.OnClick = clique;
}

void TF_Titulo_Pagar::CheckBox2Click(ui::Component*)
{
    CheckBox4.SetChecked(false);
}

void TF_Titulo_Pagar::B_PrintClick(ui::Component* Sender)
{
    // A call that comes from another component builds no listing.
    if (Sender != &B_Print)
        return;
    Q_TituloPagar.DisableControls();
    // The destructor enables the controls again on a normal return and on an exception alike, so
    // the grid cannot stay frozen. Being declared before listagem, it is destroyed after it, once
    // the report is gone.
    struct Reativa {
        db::Query& q;
        ~Reativa() { q.EnableControls(); }
    } reativa { Q_TituloPagar };
    TF_Listagem listagem;
    listagem.CriaRelatorio(DBGrid1);
    listagem.QRLabel1->caption = QStringLiteral("Listagem de Títulos a Pagar");
    // The captions are taken from the boxes themselves, so a caption changed on the screen changes
    // in the listing too.
    marcaListagem(listagem,
        { { CheckBox1.Caption(), CheckBox1.Checked() }, { CheckBox2.Caption(), CheckBox2.Checked() },
            { CheckBox3.Caption(), CheckBox3.Checked() }, { CheckBox4.Caption(), CheckBox4.Checked() } });
    entrygrid::VisualizaListagem(listagem);
}

// Decides by the row being painted, not by the query's current record, since the two differ for
// most of the visible rows.
void TF_Titulo_Pagar::DBGrid1DrawColumnCell(ui::DBGrid*, ui::DBGridCellDraw& Cell)
{
    const bool liquidado = !Cell.DisplayText(QStringLiteral("DATA_BAIXA")).isEmpty();
    // The displayed text must have this format. An empty or differently formatted date becomes an
    // invalid one, which corTitulo treats as not late.
    const QDate vencimento = QDate::fromString(
        Cell.DisplayText(QStringLiteral("DATA_VENCIMENTO")), QStringLiteral("dd/MM/yyyy"));
    Cell.FontColor
        = corTitulo(Cell.Selected, Cell.GridFocused, liquidado, vencimento, m_hoje, Cell.FontColor);
    if (Cell.Column == DBGrid1.Columns(10)) {
        // FindField allows for a result without RETORNO. A missing field, a null and a 0 all ask
        // iconePagFor for the same icon, the one for false.
        const db::Field* retorno = Q_TituloPagar.FindField(QStringLiteral("RETORNO"));
        const QVariant valor = retorno ? Q_TituloPagar.RowValue(Cell.Row, retorno->Index()) : QVariant();
        Cell.Image = titulos::iconePagFor(!valor.isNull() && valor.toDouble() != 0);
        Cell.ImageOffset = QPoint(14, 2);
    }
}

void TF_Titulo_Pagar::DBGrid1MouseUp(ui::Component*)
{
    // Undoes a change of width made with the mouse. The 40 repeats the width given to RETORNO in
    // montaTela, so change both together.
    DBGrid1.Columns(10)->SetWidth(40);
}
