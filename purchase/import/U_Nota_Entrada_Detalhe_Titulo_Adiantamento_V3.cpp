/*
 * Shows the mapping form's advance query in a multi-select grid and hands the chosen rows to that
 * form one at a time. The dialog keeps no rows of its own: grid, sum and adding loop share the one
 * cursor of Q_Titulo_Adiantamento, so each walk over it moves the row the grid stands on. The
 * opener has to fill rVALOR_TOTAL before the button is clicked, because the checks and
 * AdicionaTituloAdiantamento work from it. An add first rebuilds clause list 1 from the advance
 * rows already in RxMTitulos, then adds, then reopens the query and drops the selection.
 */
#include "purchase/import/U_Nota_Entrada_Detalhe_Titulo_Adiantamento_V3.h"

#include "frame/U_NORVA.h"
#include "framework/ClausulasSQL.h"
#include "platform/core/Abort.h"
#include "platform/db/Field.h"
#include "platform/ui/Dialogs.h"
#include "purchase/import/U_Nota_Entrada_DE_PARA_Produtos_V3_Novo.h"

void MontaGradeAdiantamentos(ui::DBGrid& grade, db::DataSource& fonte, ui::TDBGridOptions opcoes)
{
    grade.SetAlign(ui::alClient);
    grade.SetDataSource(&fonte);
    grade.SetOptions(opcoes);
    struct Coluna {
        const char* campo;
        const char* titulo;
    };
    // Field names are plain ASCII, but the captions carry accents and are decoded as UTF-8; read
    // as Latin-1, "Data Emissão" would show two wrong characters in place of the ã.
    for (const Coluna& c :
        { Coluna { "CODIGO_EMPRESA", "Empresa" }, Coluna { "DATA_EMISSAO", "Data Emissão" },
            Coluna { "NUMERO_TITULO", "Número Título" }, Coluna { "OC", "Ordem Compra" },
            Coluna { "DESCRICAO_ORIGEM", "Origem" }, Coluna { "DATA_VENCIMENTO", "Vencimento" },
            Coluna { "VALOR", "Valor Título" }, Coluna { "VALOR_ABERTO", "Valor Aberto" },
            Coluna { "RESSARCIMENTO_ABERTO", "Ressarcimento em Aberto" },
            Coluna { "DATA_BAIXA", "Data Liquidação" }, Coluna { "CODIGO_FORNECEDOR", "Fornecedor" },
            Coluna { "RAZAO_SOCIAL_FORNECEDOR", "Razão Social" } })
        grade.AddColumn(QString::fromLatin1(c.campo), QString::fromUtf8(c.titulo))->SetReadOnly(true);
}

void MostraOrdemCompraAdiantamentos(ui::DBGrid& grade, db::Dataset& titulos)
{
    bool temOrdem = false;
    // Once an order is found, the short circuit skips the field read, though the walk still goes
    // to the end. With no rows temOrdem stays false and the column is hidden.
    for (titulos.First(); !titulos.Eof(); titulos.Next())
        temOrdem = temOrdem || !titulos.FieldByName(QStringLiteral("OC"))->AsString().trimmed().isEmpty();
    titulos.First();
    // The column is found by its field name, so the order of the list in MontaGradeAdiantamentos
    // can change freely.
    for (int i = 0; i < grade.ColumnCount(); ++i)
        if (grade.Columns(i)->FieldName() == QLatin1String("OC"))
            grade.Columns(i)->SetVisible(temOrdem);
}

TF_Nota_Entrada_Detalhe_Titulo_Adiantamento_V3::TF_Nota_Entrada_Detalhe_Titulo_Adiantamento_V3(
    ui::Component* AOwner, TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo& mapeamento)
    : TF_Single_Form(AOwner, QStringLiteral("TF_Nota_Entrada_Detalhe_Titulo_Adiantamento_V3"),
        QStringLiteral("F_Nota_Entrada_Detalhe_Titulo_Adiantamento_V3"))
    , m_mapeamento(mapeamento)
    , m_fonte(&mapeamento.Q_Titulo_Adiantamento)
{
    SetCaption(QStringLiteral("Titulo Adiantamento"));
    SetBounds(0, 0, 1000, 420);
    for (ui::SpeedButton* b : { &btnAdicionaVencimento, &B_Sair }) {
        b->Font().SetStyle(ui::fsBold);
        b->Font().SetColor(ui::clNavy);
    }
    btnAdicionaVencimento.SetCaption(QStringLiteral("Adiciona no Vencimento"));
    btnAdicionaVencimento.SetWidth(170);
    B_Sair.SetWidth(75);
    MontaGradeAdiantamentos(DBGrid1, m_fonte, ui::dgTitles | ui::dgMultiSelect);
    // A field the query lacks gives a null pointer and is passed over.
    for (const char* campo : { "VALOR", "VALOR_ABERTO", "RESSARCIMENTO_ABERTO" })
        if (db::Field* f = mapeamento.Q_Titulo_Adiantamento.FindField(QString::fromLatin1(campo)))
            f->SetDisplayFormat(QStringLiteral(",0.00"));
    DBGrid1.OnTitleClick = [this](ui::DBGridColumn* c) { DBGrid1TitleClick(c); };
    btnAdicionaVencimento.OnClick
        = ui::bind(this, &TF_Nota_Entrada_Detalhe_Titulo_Adiantamento_V3::btnAdicionaVencimentoClick);
    DoCreate();
}

TF_Nota_Entrada_Detalhe_Titulo_Adiantamento_V3::~TF_Nota_Entrada_Detalhe_Titulo_Adiantamento_V3()
{
    FormDestroy(this);
}

void TF_Nota_Entrada_Detalhe_Titulo_Adiantamento_V3::FormShow(ui::Component* Sender)
{
    TF_Single_Form::FormShow(Sender);
    // Done at each showing, since the query may hold other rows than the last time.
    MostraOrdemCompraAdiantamentos(DBGrid1, m_mapeamento.Q_Titulo_Adiantamento);
}

void TF_Nota_Entrada_Detalhe_Titulo_Adiantamento_V3::DBGrid1TitleClick(ui::DBGridColumn* Column)
{
    OrdenaGridPorColuna(Column);
}

text::Decimal TF_Nota_Entrada_Detalhe_Titulo_Adiantamento_V3::SomaValorSelecionado()
{
    db::Query& q = m_mapeamento.Q_Titulo_Adiantamento;
    text::Decimal soma;
    // CurrentRowSelected answers for the row under the cursor, so the query itself must be walked;
    // it is left at its end.
    for (q.First(); !q.Eof(); q.Next())
        if (DBGrid1.SelectedRows().CurrentRowSelected())
            soma += q.FieldByName(QStringLiteral("VALOR_ABERTO"))->AsDecimal();
    return soma;
}

void TF_Nota_Entrada_Detalhe_Titulo_Adiantamento_V3::btnAdicionaVencimentoClick(ui::Component*)
{
    if (DBGrid1.SelectedRows().Count() == 0) {
        ui::MessageDlg(
            QStringLiteral("ATENÇÃO: É necessário selecionar o(s) Titulo(s) !"), ui::mtError, ui::mbOK);
        throw ui::Abort();
    }
    if (DBGrid1.SelectedRows().Count() > 1) {
        const text::Decimal soma = SomaValorSelecionado();
        // Zero against zero needs its own test, because the comparison below lets equal amounts
        // pass. With a total of 100, titles of 60 and 40 pass and titles of 60 and 50 are refused.
        if (soma.isZero() && rVALOR_TOTAL.isZero()) {
            ui::MessageDlg(
                QStringLiteral(
                    "Atenção! Não é possível adicionar título, pois o valor total da nota é igual a zero!"),
                ui::mtWarning, ui::mbOK);
            throw ui::Abort();
        }
        if (soma > rVALOR_TOTAL) {
            ui::MessageDlg(
                QStringLiteral("Atenção! Não é possível adicionar título, pois a somatória dos títulos é "
                               "superior ao valor total da nota!"),
                ui::mtWarning, ui::mbOK);
            throw ui::Abort();
        }
    }
    db::Query& q = m_mapeamento.Q_Titulo_Adiantamento;
    // The advances already taken are those of the form's rows; the list of the query is rebuilt.
    LimpaClausulaIn(1);
    db::MemoryDataset& titulos = m_mapeamento.RxMTitulos;
    for (titulos.First(); !titulos.Eof(); titulos.Next())
        if (titulos.FieldByName(QStringLiteral("Adiantamento"))->AsInteger() == 1)
            InsereClausulaIn(1, titulos.FieldByName(QStringLiteral("SequencialTitulo"))->Value());
    bool recusado = false;
    // The first refusal ends the walk, so later selected rows are not offered.
    for (q.First(); !q.Eof() && !recusado; q.Next())
        if (DBGrid1.SelectedRows().CurrentRowSelected())
            recusado = !m_mapeamento.AdicionaTituloAdiantamento(rVALOR_TOTAL, false);
    q.Close();
    q.Open();
    // The marks were made on the rows of the previous opening, so they are dropped with it.
    DBGrid1.SelectedRows().Clear();
}
