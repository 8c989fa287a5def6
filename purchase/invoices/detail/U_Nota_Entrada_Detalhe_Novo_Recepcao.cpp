/*
 * Links a physical reception to the incoming invoice, draws the conference grids and prints the
 * payment protocol. monta wires the handlers and builds the report once; after that everything
 * runs from events. A reception picked in the search or typed in the field goes through the same
 * check in DBEdit16Exit, which refuses it by throwing Abort. The protocol has its own query, whose
 * rows reach the report through a named pipeline, one detail band per payable title. The
 * before-print handlers then adjust formats and visibility, finding elements by the names given
 * when the layout was built.
 */
#include "purchase/invoices/detail/U_Nota_Entrada_Detalhe_Novo_Recepcao.h"

#include "frame/U_NORVA.h"
#include "framework/DialogosGlobais.h"
#include "framework/U_Preview.h"
#include "platform/core/Abort.h"
#include "platform/db/Field.h"
#include "platform/report/DatasetPipeline.h"
#include "platform/text/Decimal.h"
#include "platform/ui/Dialogs.h"
#include "purchase/invoices/detail/U_Nota_Entrada_Detalhe_Novo.h"
#include "purchase/invoices/list/U_Nota_Entrada_Novo.h"

using namespace detalhenota;

namespace {

// The registry entry and the report's pipelineName both use this name, which is how the report is
// tied to its data, so the two must stay equal.
constexpr QLatin1StringView kPipeline { "ppDBProtocolo" };

// The receptions of the invoice's company and of its supplier's entity whose invoice number and
// series no other invoice has.
const char* const kRecepcoesLivres[] = { "  FROM NORVA_VEN.RECEPCAO_PRODUTO R, NORVA_MAT.FORNECEDOR F",
    " WHERE R.ID_ENTIDADE = F.ID_ENTIDADE", "   AND F.CODIGO_FORNECEDOR = :CODIGO_FORNECEDOR",
    "   AND R.CODIGO_EMPRESA = :CODIGO_EMPRESA", "   AND NOT EXISTS (SELECT 1 FROM NORVA_MAT.NOTA_ENTRADA N",
    "                    WHERE N.NOTA_ENTRADA = R.NUMERO_NOTA_ENTRADA AND N.SERIE = R.SERIE",
    "                      AND N.SEQUENCIAL_NOTA_ENTRADA <> :SEQUENCIAL_NOTA_ENTRADA)" };
// Kept apart from the conditions above because it has no exception for the current invoice: a
// reception already stored on this very invoice would fail it. It starts with AND, so it can only
// follow a text that already has a WHERE.
const char* const kSemVinculo[] = { "   AND NOT EXISTS (SELECT 1 FROM NORVA_MAT.NOTA_ENTRADA N",
    "                    WHERE N.ID_RECEPCAO_PRODUTO = R.ID_RECEPCAO_PRODUTO)" };

} // namespace

DetalheNotaRecepcao::DetalheNotaRecepcao(TF_Nota_Entrada_Detalhe_Novo& form, ui::Component* dono)
    : ParteDetalheNota(form, dono)
    , SpeedButton7(dono, QStringLiteral("SpeedButton7"), &form.Documentos.PnRecepcao)
{
}

// Needs the controls of the Documentos and Conferencia parts to exist, since it attaches handlers
// to them. The handlers capture this object, which therefore has to live as long as those controls
// can raise events.
void DetalheNotaRecepcao::monta()
{
    botao(SpeedButton7, QStringLiteral("Pesquisa a recepção do produto"), "pesquisa");
    SpeedButton7.OnClick = ui::bind(this, &DetalheNotaRecepcao::SpeedButton7Click);
    m_form.Documentos.DBEdit16.OnExit = ui::bind(this, &DetalheNotaRecepcao::DBEdit16Exit);
    DetalheNotaConferencia& c = m_form.Conferencia;
    // Both divergence grids share one drawing handler, which is why that handler looks its column
    // up by field name.
    for (ui::GridDBTableView* divergencias : { &c.view_Conferencia, &c.cxGridDBTableView1 })
        divergencias->OnCustomDrawCell = ui::bind(this, &DetalheNotaRecepcao::view_ConferenciaCustomDrawCell);
    c.view_RecepcaoFisica.OnCustomDrawCell
        = ui::bind(this, &DetalheNotaRecepcao::view_RecepcaoFisicaCustomDrawCell);
    // The focus argument is left untouched, so this neither allows nor forbids the move; it only
    // clears the flag that view_RecepcaoFisicaCustomDrawCell tests before painting a selected
    // cell.
    c.view_RecepcaoFisica.OnCanFocusRecord
        = [this](ui::GridDBTableView*, const ui::GridRecord&, bool&) { itemRecepcaoSelect = false; };
    m_form.btnProtocolo.OnClick = ui::bind(this, &DetalheNotaRecepcao::btnProtocoloClick);
    // This format also decides the colour of the cell: the drawing handler parses the displayed
    // text back into a number, so changing the separators or decimals here changes what it reads.
    c.RecepcaoFisicaDBDifPeso.SetDisplayFormat(QStringLiteral("#,###,###,##0.0000"));
    montaProtocolo();
}

void DetalheNotaRecepcao::posiciona()
{
    em(SpeedButton7, 172, 4, 22);
}

// Offers only receptions that no invoice is linked to, copies the chosen key into the invoice row
// and then validates it as if it had been typed.
void DetalheNotaRecepcao::SpeedButton7Click(ui::Component* Sender)
{
    db::Query& nota = m_form.Lista.Q_Nota_Entrada;
    QStringList sql { QStringLiteral("SELECT /*PRG #1753*/ R.ID_RECEPCAO_PRODUTO \"Código Recepção\", "
                                     "R.DATA_RECEPCAO \"Data\", R.NUMERO_ROMANEIO \"Nº Romaneio\"") };
    // The order matters: the shared lines bring FROM and WHERE, and the lines added after them
    // only extend that WHERE.
    for (const char* linha : kRecepcoesLivres)
        sql << QString::fromLatin1(linha);
    for (const char* linha : kSemVinculo)
        sql << QString::fromLatin1(linha);
    // The old result is closed before the text is replaced, and the parameters are filled after it
    // because their names come from the new text.
    F_PesquisaGlobal5->Query.Close();
    F_PesquisaGlobal5->Query.SQL().Assign(sql);
    F_PesquisaGlobal5->Query.ParamByName(QStringLiteral("CODIGO_FORNECEDOR"))
        ->SetValue(nota.FieldValues(QStringLiteral("CODIGO_FORNECEDOR")));
    F_PesquisaGlobal5->Query.ParamByName(QStringLiteral("CODIGO_EMPRESA"))
        ->SetValue(nota.FieldValues(QStringLiteral("CODIGO_EMPRESA")));
    F_PesquisaGlobal5->Query.ParamByName(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"))
        ->SetAsFloat(m_form.chaveNota());
    const QVariant escolha
        = F_PesquisaGlobal5->Open(sql.join(QLatin1Char('\n')), 1, 1, 1, pgWordSearch, QString());
    // Leaving the search without a choice keeps the invoice's present reception.
    if (escolha.isNull())
        return;
    gravaEscolha(nota, QStringLiteral("ID_RECEPCAO_PRODUTO"), escolha);
    // Choosing from the list does not go through the field's exit event, so the check is called
    // directly. It may throw Abort, so a statement added below would not run for a refused
    // reception.
    DBEdit16Exit(Sender);
}

// Looks the reception up with the same conditions as the search; a row found means it is accepted.
// An empty field is accepted without a query, so an invoice may have no reception.
void DetalheNotaRecepcao::DBEdit16Exit(ui::Component*)
{
    db::Query& nota = m_form.Lista.Q_Nota_Entrada;
    db::Field* recepcao = nota.FieldByName(QStringLiteral("ID_RECEPCAO_PRODUTO"));
    if (vazio(recepcao))
        return;
    // Only a new link has to be free of other links. With 50 stored and 50 still in the field, the
    // extra condition is left out, as this invoice's own row would make it fail; with 51 typed it
    // is added. A stored null converts to 0, so a first reception such as 50 also counts as new.
    const bool novoVinculo
        = m_form.emInsercao() || (editando(nota) && recepcao->AsFloat() != recepcao->OldValue().toDouble());
    auto q = NovaQuery({ "SELECT /*PRG #1753*/ DISTINCT R.ID_RECEPCAO_PRODUTO" });
    for (const char* linha : kRecepcoesLivres)
        q->SQL().Add(QString::fromLatin1(linha));
    // Narrows the shared conditions to the one reception in the field, so the result is either
    // empty or that reception.
    q->SQL().Add(QStringLiteral("   AND R.ID_RECEPCAO_PRODUTO = :ID_RECEPCAO_PRODUTO"));
    if (novoVinculo)
        for (const char* linha : kSemVinculo)
            q->SQL().Add(QString::fromLatin1(linha));
    q->ParamByName(QStringLiteral("CODIGO_FORNECEDOR"))
        ->SetValue(nota.FieldValues(QStringLiteral("CODIGO_FORNECEDOR")));
    q->ParamByName(QStringLiteral("CODIGO_EMPRESA"))
        ->SetValue(nota.FieldValues(QStringLiteral("CODIGO_EMPRESA")));
    q->ParamByName(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"))->SetAsFloat(m_form.chaveNota());
    q->ParamByName(QStringLiteral("ID_RECEPCAO_PRODUTO"))->SetValue(recepcao->Value());
    q->Open();
    if (!q->IsEmpty())
        return;
    ui::MessageDlg(QStringLiteral("Recepção do Produto não informada no Sistema!"), ui::mtWarning, ui::mbOK);
    // Clearing the field before returning the focus lets the user leave it again: the next exit
    // stops at the empty test instead of repeating the warning.
    recepcao->Clear();
    if (m_form.Documentos.DBEdit16.CanFocus())
        m_form.Documentos.DBEdit16.SetFocus();
    // Stops whatever action caused the exit, without a second message after the warning above.
    throw ui::Abort();
}

// A closed parameter query, a missing column and a null field pointer all lead to false, so the
// console tabs stay hidden unless the parameter is exactly 1.
bool DetalheNotaRecepcao::usaConsole() const
{
    const db::Query& parametros = m_form.Lista.Q_NotaEntradaParametro;
    const db::Field* console
        = parametros.Active() ? parametros.FindField(QStringLiteral("UTILIZA_CONSOLE_DIVERGENCIA")) : nullptr;
    return console && console->AsFloat() == 1;
}

void DetalheNotaRecepcao::TabSheetConferenciaShow(ui::Component*)
{
    const bool console = usaConsole();
    m_form.Conferencia.tbsDivergenciaCompra.SetTabVisible(console);
    m_form.Conferencia.tbsDivergenciaResolvida.SetTabVisible(console);
}

void DetalheNotaRecepcao::view_ConferenciaCustomDrawCell(ui::GridDBTableView*, ui::GridCellDraw& Cell)
{
    // The column is searched in the view being drawn, as two views share this handler. If the view
    // has no TIPO column the pointer stays null and the text is black.
    const ui::GridDBColumn* tipo = nullptr;
    for (int i = 0; i < Cell.View->ColumnCount(); ++i)
        if (Cell.View->Columns(i)->FieldName().compare(QLatin1String("TIPO"), Qt::CaseInsensitive) == 0)
            tipo = Cell.View->Columns(i);
    Cell.FontColor = tipo && Cell.Value(tipo).toString() == QLatin1String("O") ? ui::clRed : ui::clBlack;
    // Comes last so that the selection wins: a red row turns white on the dark background, where
    // red would be hard to read.
    if (Cell.Selected) {
        Cell.Color = kSelecao;
        Cell.FontColor = ui::clWhite;
    }
}

// Rounds to a whole number before comparing, so small losses do not count: -0.5 rounds to 0 and
// gives false, -0.5001 rounds to -1 and gives true. A value that cannot be converted gives false.
bool DetalheNotaRecepcao::diferencaNegativa(const QVariant& valor)
{
    const std::optional<text::Decimal> d = text::Decimal::fromVariant(valor);
    return d && d->roundHalfEven(0) < text::Decimal();
}

void DetalheNotaRecepcao::view_RecepcaoFisicaCustomDrawCell(ui::GridDBTableView*, ui::GridCellDraw& Cell)
{
    DetalheNotaConferencia& c = m_form.Conferencia;
    // Applies to every cell of a disregarded row, so it has to precede the column test below,
    // which returns for all columns but the weight difference.
    if (Cell.Value(&c.RecepcaoFisicaDBDesconsiderar).toString().trimmed() == QLatin1String("1")) {
        Cell.FontColor = ui::clBlack;
        Cell.FontStyle |= ui::fsStrikeOut;
    }
    if (Cell.Column != &c.RecepcaoFisicaDBDifPeso)
        return;
    // The value as shown, with its four decimals, decides.
    const QString exibido = Cell.DisplayText(Cell.Column);
    // Turns the shown text into a plain number by dropping the thousands dots first and then
    // making the decimal comma a point: "-1.234,5000" becomes "-1234.5000". In the other order the
    // new decimal point would be removed too. Blank text becomes a null value.
    const QVariant valor = exibido.trimmed().isEmpty()
        ? QVariant()
        : QVariant(QString(exibido).remove(QLatin1Char('.')).replace(QLatin1Char(','), QLatin1Char('.')));
    // Both branches set the colour and the bold flag, so a style already present in the cell does
    // not survive. Only bold is touched, which keeps the strike-out of a disregarded row.
    if (diferencaNegativa(valor)) {
        Cell.FontColor = ui::clRed;
        Cell.FontStyle |= ui::fsBold;
    } else {
        Cell.FontColor = ui::clBlack;
        Cell.FontStyle &= ~ui::FontStyles(ui::fsBold);
    }
    // Overrides the loss colouring, so a selected negative difference is white and not bold.
    if (Cell.Selected && !itemRecepcaoSelect) {
        Cell.Color = kSelecao;
        Cell.FontColor = ui::clWhite;
        Cell.FontStyle &= ~ui::FontStyles(ui::fsBold);
    }
}

namespace {

// Returns the element so that callers can adjust it after the defaults, as the heading does with
// its size. The caption is read as UTF-8 because the texts carry accents; the names are plain
// Latin letters.
report::Element& rotulo(report::Band& banda, const char* nome, const char* texto, double left, double top,
    double width, bool negrito = true)
{
    auto& e = banda.add(report::ElementKind::Label, QString::fromLatin1(nome), left, top, width, 5);
    e.caption = QString::fromUtf8(texto);
    e.font.bold = negrito;
    e.font.size = 9;
    return e;
}

// The element's name is "ppDB" plus the query column, for example ppDBTITULO for TITULO. The
// before-print handlers look elements up by these names, so renaming a column in the query means
// changing it here and there as well.
report::Element& campo(report::Band& banda, const char* campo, double left, double top, double width)
{
    auto& e = banda.add(report::ElementKind::DataText, QStringLiteral("ppDB") + QString::fromLatin1(campo),
        left, top, width, 5);
    e.field = QString::fromLatin1(campo);
    e.font.size = 9;
    return e;
}

// The title, its supplier and its invoice.
void montaTitulo(report::Band& banda)
{
    // The second section of the format shows negative amounts in parentheses instead of with a
    // minus sign.
    const QString valor = QStringLiteral("#,0.00;(#,0.00)");
    // Positions are fixed on a width of 190. A field normally starts one unit after its label
    // ends: this label row has one 24 wide at 0 and its field at 25.
    rotulo(banda, "ppLabelTitulo", "Protocolo de Pagamento", 0, 2, 190).font.size = 14;
    rotulo(banda, "ppLabelVencimento", "Vencimento:", 0, 12, 24);
    campo(banda, "VENCIMENTO", 25, 12, 30);
    rotulo(banda, "ppLabelChave", "Chave:", 60, 12, 14);
    campo(banda, "CHAVE", 75, 12, 30);
    rotulo(banda, "ppLabelCnpj", "CNPJ:", 110, 12, 12);
    campo(banda, "CNPJ", 123, 12, 67);
    rotulo(banda, "ppLabelFornecedor", "Fornecedor:", 0, 19, 24);
    campo(banda, "CODIGO_FORNECEDOR", 25, 19, 20);
    campo(banda, "RAZAO_SOCIAL", 46, 19, 144);
    campo(banda, "NOME_FANTASIA", 46, 25, 144);
    campo(banda, "ENDERECO1", 46, 31, 144);
    campo(banda, "ENDERECO2", 46, 37, 144);
    rotulo(banda, "ppLabelEmissao", "Emissão:", 0, 44, 24);
    campo(banda, "EMISSAO", 25, 44, 30);
    rotulo(banda, "ppLabelEmpresa", "Empresa:", 60, 44, 20);
    campo(banda, "CODIGO_EMPRESA", 81, 44, 15);
    rotulo(banda, "ppLabelEmpresaLocal", "Empresa Local", 100, 44, 28);
    campo(banda, "CODIGO_EMPRESA_LOCAL", 129, 44, 15);
    rotulo(banda, "ppLabelBanco", "Banco:", 0, 51, 24);
    campo(banda, "BANCO", 25, 51, 30);
    rotulo(banda, "ppLabelBoleto", "Número Boleto:", 60, 51, 30);
    campo(banda, "NUMERO_TITULO_BANCO", 91, 51, 99);
    rotulo(banda, "ppLabelNota", "Nota Entrada:", 0, 58, 27);
    campo(banda, "ESPECIE_NOTA", 28, 58, 12);
    campo(banda, "NOTA_ENTRADA", 41, 58, 40);
    rotulo(banda, "ppLabelDataEntrada", "Data Entrada:", 85, 58, 27);
    campo(banda, "DATA_ENTRADA", 113, 58, 30);
    rotulo(banda, "ppLabelCategoria", "Categoria:", 0, 65, 24);
    campo(banda, "CATEGORIA", 25, 65, 110);
    rotulo(banda, "ppLabelValorNota", "Valor Nota:", 138, 65, 22);
    campo(banda, "VALOR_NOTA", 161, 65, 29).displayFormat = valor;
    rotulo(banda, "ppLabelTitulo2", "Título:", 0, 72, 24);
    campo(banda, "ESPECIE", 25, 72, 12);
    campo(banda, "TITULO", 38, 72, 50);
    rotulo(banda, "ppLabelValor", "Valor:", 138, 72, 22);
    // Kept in a reference because two properties change: the title's amount is the one value
    // printed in bold.
    auto& valorTitulo = campo(banda, "VALOR_TITULO", 161, 72, 29);
    valorTitulo.displayFormat = valor;
    valorTitulo.font.bold = true;
}

// The observation, the favoured party's bank and seller, the signatures and the cut line.
void montaFavorecido(report::Band& banda)
{
    using report::ElementKind;
    rotulo(banda, "ppLabelObservacoes", "Observações", 0, 79, 40);
    // The text wraps inside a height of 10, from 85 to 95, which leaves the bank row at 97 clear.
    auto& observacao = banda.add(ElementKind::FieldMemo, QStringLiteral("ppDBOBSERVACAO"), 0, 85, 190, 10);
    observacao.field = QStringLiteral("OBSERVACAO");
    observacao.font.size = 8;
    observacao.wordWrap = true;
    rotulo(banda, "ppLabelBancoFav", "Banco:", 0, 97, 14);
    campo(banda, "BANCO_FAV", 15, 97, 60);
    rotulo(banda, "ppLabelAgenciaFav", "Agência:", 78, 97, 18);
    campo(banda, "AGENCIA_FAV", 97, 97, 18);
    rotulo(banda, "ppLabelContaFav", "Conta:", 118, 97, 14);
    campo(banda, "CONTA_FAV", 133, 97, 30);
    rotulo(banda, "ppLabelDigitoFav", "Dígito:", 165, 97, 14);
    campo(banda, "DIGITO_CONTA_FAV", 180, 97, 10);
    rotulo(banda, "ppLabelVendedor", "Vendedor:", 0, 104, 20);
    campo(banda, "NOME_VENDEDOR_FAV", 21, 104, 120);
    // Three signature blocks of 60, starting at 0, 65 and 130, fill the width of 190 with gaps of
    // 5.
    for (const auto& [nome, texto, left] : { std::tuple { "ppLabelRecepcao", "Recepção", 0.0 },
             std::tuple { "ppLabelConferencia", "Conferência", 65.0 },
             std::tuple { "ppLabelAutorizacao", "Autorização", 130.0 } }) {
        // mid(7) drops the "ppLabel" prefix, so ppLabelRecepcao gives the line the name
        // ppLineRecepcao.
        banda.add(
            ElementKind::Line, QStringLiteral("ppLine") + QString::fromLatin1(nome).mid(7), left, 120, 60, 0);
        rotulo(banda, nome, texto, left, 121, 60, false).alignment = report::Alignment::Center;
    }
    // Ends at 137, just inside the band height of 138 set in montaProtocolo; a lower position
    // needs a taller band.
    banda.add(ElementKind::Label, QStringLiteral("ppLabelCorte"), 0, 133, 190, 4).caption = QString(95, u'-');
}

} // namespace

// The payment protocol's titles: those linked to the invoice itself, then those linked through its
// due dates.
constexpr const char kProtocolo[]
    = R"SQL(SELECT /*PRG #1753*/ T.CHAVE, T.ESPECIE, T.TITULO, T.VENCIMENTO, T.EMISSAO, T.CODIGO_EMPRESA,
       T.CODIGO_EMPRESA_LOCAL, T.BANCO, T.NUMERO_TITULO_BANCO, NORVA.FORMATA_CGC(F.CGC) CNPJ,
       F.CODIGO_FORNECEDOR, F.RAZAO_SOCIAL, F.NOME_FANTASIA, F.ENDERECO || ', ' || F.NUMERO ENDERECO1,
       F.BAIRRO || ' - ' || F.CIDADE || '/' || F.UF ENDERECO2, N.ESPECIE ESPECIE_NOTA, N.NOTA_ENTRADA,
       N.DATA_ENTRADA, C.DESCRICAO CATEGORIA, N.VALOR_TOTAL VALOR_NOTA, T.VALOR VALOR_TITULO,
       T.OBSERVACAO, FAV.NOME_VENDEDOR NOME_VENDEDOR_FAV,
       DECODE(B.CODIGO_BANCO, NULL, NULL, B.CODIGO_BANCO || ' - ' || B.NOME) BANCO_FAV,
       FAV.AGENCIA AGENCIA_FAV, FAV.DIGITO_AGENCIA DIGITO_AGENCIA_FAV, FAV.CONTA CONTA_FAV,
       FAV.DIGITO_CONTA DIGITO_CONTA_FAV
  FROM NORVA_MAT.NOTA_ENTRADA N, NORVA_FIN.V_TITULO_PAGAR T, NORVA_MAT.FORNECEDOR F,
       NORVA_MAT.CATEGORIA_NOTA_ENTRADA C, NORVA_MAT.FORNECEDOR FAV, NORVA_FIN.BANCO B
 WHERE F.CODIGO_FORNECEDOR = T.CODIGO_FORNECEDOR
   AND C.SEQUENCIAL_CATEGORIA_ENTRADA = N.SEQUENCIAL_CATEGORIA_ENTRADA
   AND FAV.CODIGO_FORNECEDOR = NVL(T.CODIGO_FORNECEDOR_FAVORECIDO, T.CODIGO_FORNECEDOR)
   AND B.CODIGO_BANCO(+) = FAV.CODIGO_BANCO
   AND T.ORIGEM <> 'A'
   AND T.SEQUENCIAL_NOTA_ENTRADA = N.SEQUENCIAL_NOTA_ENTRADA
   AND T.SEQUENCIAL_VENCIMENTO_NOTA IS NULL
   AND N.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA
UNION ALL
SELECT /*PRG #1753*/ T.CHAVE, T.ESPECIE, T.TITULO, T.VENCIMENTO, T.EMISSAO, T.CODIGO_EMPRESA,
       T.CODIGO_EMPRESA_LOCAL, T.BANCO, T.NUMERO_TITULO_BANCO, NORVA.FORMATA_CGC(F.CGC) CNPJ,
       F.CODIGO_FORNECEDOR, F.RAZAO_SOCIAL, F.NOME_FANTASIA, F.ENDERECO || ', ' || F.NUMERO ENDERECO1,
       F.BAIRRO || ' - ' || F.CIDADE || '/' || F.UF ENDERECO2, N.ESPECIE ESPECIE_NOTA, N.NOTA_ENTRADA,
       N.DATA_ENTRADA, C.DESCRICAO CATEGORIA, N.VALOR_TOTAL VALOR_NOTA, T.VALOR VALOR_TITULO,
       T.OBSERVACAO, FAV.NOME_VENDEDOR NOME_VENDEDOR_FAV,
       DECODE(B.CODIGO_BANCO, NULL, NULL, B.CODIGO_BANCO || ' - ' || B.NOME) BANCO_FAV,
       FAV.AGENCIA AGENCIA_FAV, FAV.DIGITO_AGENCIA DIGITO_AGENCIA_FAV, FAV.CONTA CONTA_FAV,
       FAV.DIGITO_CONTA DIGITO_CONTA_FAV
  FROM NORVA_MAT.NOTA_ENTRADA N, NORVA_FIN.V_TITULO_PAGAR T, NORVA_MAT.FORNECEDOR F,
       NORVA_MAT.CATEGORIA_NOTA_ENTRADA C, NORVA_MAT.FORNECEDOR FAV, NORVA_FIN.BANCO B, NORVA_MAT.VENCIMENTOS_NOTA V
 WHERE F.CODIGO_FORNECEDOR = T.CODIGO_FORNECEDOR
   AND C.SEQUENCIAL_CATEGORIA_ENTRADA = N.SEQUENCIAL_CATEGORIA_ENTRADA
   AND FAV.CODIGO_FORNECEDOR = NVL(T.CODIGO_FORNECEDOR_FAVORECIDO, T.CODIGO_FORNECEDOR)
   AND B.CODIGO_BANCO(+) = FAV.CODIGO_BANCO
   AND T.ORIGEM <> 'A'
   AND V.SEQUENCIAL_VENCIMENTO_NOTA = T.SEQUENCIAL_VENCIMENTO_NOTA
   AND N.SEQUENCIAL_NOTA_ENTRADA = V.SEQUENCIAL_NOTA_ENTRADA
   AND V.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA
 ORDER BY 4)SQL";

void DetalheNotaRecepcao::montaProtocolo()
{
    // The two halves of the UNION ALL cannot repeat a title: the first takes those with a null
    // due-date key, the second those whose key matches a due date. Both must list the same columns
    // in the same order, and ORDER BY 4 sorts by VENCIMENTO, so inserting a column before it
    // changes the sort.
    Q_Protocolo.SQL().SetText(QString::fromUtf8(kProtocolo));
    pipelines.add(std::make_unique<report::DatasetPipeline>(kPipeline, DS_Protocolo));
    ppProtocolo.page.paper = report::PaperSize::A4;
    ppProtocolo.pipelineName = kPipeline;
    ppProtocolo.beforePrint = [this](report::Report& r) { ppProtocoloBeforePrint(r); };
    // The detail band prints once per query row, so each title gets its own protocol. The height
    // of 138 puts two on a page (276 in all), which the cut-line rule in ppDetailBand1BeforePrint
    // counts on.
    auto& banda = ppProtocolo.addBand(report::BandKind::Detail, QStringLiteral("ppDetailBand1"), 138);
    banda.beforePrint = [this](report::Band& b) { ppDetailBand1BeforePrint(b); };
    montaTitulo(banda);
    montaFavorecido(banda);
}

void DetalheNotaRecepcao::btnProtocoloClick(ui::Component*)
{
    m_form.reabreComChave(Q_Protocolo);
    // Closes the query on every way out, including the early return and an exception from the
    // preview.
    struct Fecha {
        db::Query& q;
        ~Fecha() { q.Close(); }
    } fecha { Q_Protocolo };
    if (Q_Protocolo.IsEmpty()) {
        ui::MessageDlg(QStringLiteral("Não existe Protocolo a ser impresso!"), ui::mtWarning, ui::mbOK);
        return;
    }
    // Declared after the guard, so it is destroyed first: the preview is gone before the query it
    // reads is closed.
    auto preview = std::make_unique<TF_Preview>(&m_form);
    preview->Execute(ppProtocolo, pipelines);
}

// Chooses the number masks from the company's country code. Without an open, filled configuration
// the formats stay as they are.
void DetalheNotaRecepcao::ppProtocoloBeforePrint(report::Report& Sender)
{
    const db::Query& config = m_form.Lista.Q_ConfigNorva;
    if (!config.Active() || config.IsEmpty())
        return;
    const double pais = config.FieldValues(QStringLiteral("CODIGO_PAIS_EMPRESA")).toDouble();
    report::Element& titulo = Sender.get(QStringLiteral("ppDBTITULO"));
    report::Element& nota = Sender.get(QStringLiteral("ppDBNOTA_ENTRADA"));
    // Each branch sets both formats, because the report object is kept between prints and would
    // otherwise carry over the previous mask.
    if (pais != 5860) {
        titulo.displayFormat = QStringLiteral("#;0;");
        nota.displayFormat.clear();
        return;
    }
    // The invoice mask groups digits by 3, 3 and 7; the title mask adds one more digit at the end.
    nota.displayFormat = QStringLiteral("000-###-#######;0;_");
    titulo.displayFormat = QStringLiteral("000-###-#######-#;0;");
}

void DetalheNotaRecepcao::ppDetailBand1BeforePrint(report::Band& Sender)
{
    // Two protocols fit a page: the second of a page needs no cut line below it.
    // The count is of the prints before this one.
    Sender.element(QStringLiteral("ppLabelCorte"))->visible = Sender.printCountOnPage() + 1 != 2;
    // The band is reused for every title, so visibility is set both ways each time; hiding alone
    // would leave the next title without its seller. Label and value go together.
    const bool vendedor
        = !Q_Protocolo.FieldValues(QStringLiteral("NOME_VENDEDOR_FAV")).toString().trimmed().isEmpty();
    for (const char* nome : { "ppLabelVendedor", "ppDBNOME_VENDEDOR_FAV" })
        Sender.element(QString::fromLatin1(nome))->visible = vendedor;
    // One test serves the whole bank row. The query returns null for BANCO_FAV when the favoured
    // party has no bank, as joining the empty parts would leave a lone " - " and this test would
    // take it for a bank.
    const bool banco = !Q_Protocolo.FieldValues(QStringLiteral("BANCO_FAV")).toString().trimmed().isEmpty();
    for (const char* nome : { "ppLabelBancoFav", "ppDBBANCO_FAV", "ppLabelAgenciaFav", "ppDBAGENCIA_FAV",
             "ppLabelContaFav", "ppDBCONTA_FAV", "ppLabelDigitoFav", "ppDBDIGITO_CONTA_FAV" })
        Sender.element(QString::fromLatin1(nome))->visible = banco;
}
