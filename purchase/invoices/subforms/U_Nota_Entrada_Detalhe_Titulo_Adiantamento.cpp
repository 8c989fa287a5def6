/*
 * Lists a supplier's advances and attaches the selected ones to an incoming invoice by writing the
 * invoice's key into each payable title. The opener sets the query's parameters and opens it; the
 * form only formats, sorts and shows the rows. The button works in three steps: it collects and
 * checks the selected rows, updates them in one transaction, then reopens this list and calls back
 * so that the caller can reload the invoice's titles.
 */
#include "purchase/invoices/subforms/U_Nota_Entrada_Detalhe_Titulo_Adiantamento.h"

#include <stdexcept>
#include <vector>

#include "frame/U_NORVA.h"
#include "framework/ClausulasSQL.h"
#include "platform/core/Abort.h"
#include "platform/db/Field.h"
#include "platform/db/Transaction.h"
#include "platform/ui/Dialogs.h"
#include "purchase/import/TitulosMapeamento.h"
#include "purchase/import/U_Nota_Entrada_Detalhe_Titulo_Adiantamento_V3.h"

// The callback may be empty; it is tested before it is called. The invoice key is fixed for the
// life of the form.
TF_Nota_Entrada_Detalhe_Titulo_Adiantamento::TF_Nota_Entrada_Detalhe_Titulo_Adiantamento(
    ui::Component* AOwner, double sequencialNotaEntrada, std::function<void()> reabreTitulos)
    : TF_Single_Form(AOwner, QStringLiteral("TF_Nota_Entrada_Detalhe_Titulo_Adiantamento"),
        QStringLiteral("F_Nota_Entrada_Detalhe_Titulo_Adiantamento"))
    , m_sequencialNotaEntrada(sequencialNotaEntrada)
    , m_reabreTitulos(std::move(reabreTitulos))
{
    SetCaption(QStringLiteral("Titulo Adiantamento"));
    SetBounds(0, 0, 900, 420);
    // The tool bar's buttons in the record forms' bold navy.
    for (ui::SpeedButton* b : { &SpeedButton1, &B_Sair }) {
        b->Font().SetStyle(ui::fsBold);
        b->Font().SetColor(ui::clNavy);
    }
    SpeedButton1.SetCaption(QStringLiteral("Adiciona no Vencimento"));
    SpeedButton1.SetWidth(170);
    B_Sair.SetWidth(75);
    MontaGradeAdiantamentos(
        DBGrid1, DS_Titulo_Adiantamento, ui::dgEditing | ui::dgTitles | ui::dgMultiSelect);
    Q_Titulo_Adiantamento.SQL().Assign(mapeamento::SqlTitulosAdiantamento(false));
    Q_Titulo_Adiantamento.AfterOpen = [this](db::Dataset& d) { Q_Titulo_AdiantamentoAfterOpen(d); };
    DBGrid1.OnTitleClick = [this](ui::DBGridColumn* c) { DBGrid1TitleClick(c); };
    SpeedButton1.OnClick = ui::bind(this, &TF_Nota_Entrada_Detalhe_Titulo_Adiantamento::SpeedButton1Click);
    DoCreate();
}

// FormDestroy is called from the body because the query, data source and grid are members and
// still exist at this point.
TF_Nota_Entrada_Detalhe_Titulo_Adiantamento::~TF_Nota_Entrada_Detalhe_Titulo_Adiantamento()
{
    FormDestroy(this);
}

void TF_Nota_Entrada_Detalhe_Titulo_Adiantamento::FormShow(ui::Component* Sender)
{
    TF_Single_Form::FormShow(Sender);
    // The form may be shown before its query is opened, and then there are no rows to work from.
    if (Q_Titulo_Adiantamento.Active())
        MostraOrdemCompraAdiantamentos(DBGrid1, Q_Titulo_Adiantamento);
}

void TF_Nota_Entrada_Detalhe_Titulo_Adiantamento::Q_Titulo_AdiantamentoAfterOpen(db::Dataset& DataSet)
{
    // FindField gives null for a column the query does not return, so a select without one of
    // these three is accepted.
    for (const char* campo : { "VALOR", "VALOR_ABERTO", "RESSARCIMENTO_ABERTO" })
        if (db::Field* f = DataSet.FindField(QString::fromLatin1(campo)))
            f->SetDisplayFormat(QStringLiteral(",0.00"));
}

void TF_Nota_Entrada_Detalhe_Titulo_Adiantamento::DBGrid1TitleClick(ui::DBGridColumn* Column)
{
    OrdenaGridPorColuna(Column);
}

// With nothing selected it warns, returns the focus to the grid and raises Abort before reading
// any row.
void TF_Nota_Entrada_Detalhe_Titulo_Adiantamento::SpeedButton1Click(ui::Component*)
{
    db::Query& q = Q_Titulo_Adiantamento;
    if (DBGrid1.SelectedRows().Count() == 0) {
        ui::MessageDlg(
            QStringLiteral("ATENÇÃO: É necessário selecionar o(s) Titulo(s) !"), ui::mtError, ui::mbOK);
        if (DBGrid1.CanFocus())
            DBGrid1.SetFocus();
        throw ui::Abort();
    }
    // Every chosen advance is checked before any is attached, and all are attached in one
    // transaction, so a refusal or a failure leaves the invoice's advances as they were.
    std::vector<QVariant> titulos;
    // CurrentRowSelected answers for the row the dataset stands on, so the query itself has to be
    // moved through every row to find the selected ones.
    for (q.First(); !q.Eof(); q.Next()) {
        if (!DBGrid1.SelectedRows().CurrentRowSelected())
            continue;
        // An advance with no settlement date is refused, unless it comes from "Contratos". One
        // unsettled title among five selected stops all five, since nothing has been updated yet.
        if (q.FieldByName(QStringLiteral("DATA_BAIXA"))->IsNull()
            && q.FieldByName(QStringLiteral("DESCRICAO_ORIGEM"))->AsString() != QLatin1String("Contratos")) {
            ui::MessageDlg(
                QStringLiteral("O adiantamento não está liquidado! Efetue a liquidação deste título (")
                    + q.FieldByName(QStringLiteral("NUMERO_TITULO"))->AsString()
                    + QStringLiteral(") para poder inclui-lo nos Vencimentos desta Nota!"),
                ui::mtError, ui::mbOK);
            throw ui::Abort();
        }
        titulos.push_back(q.FieldValues(QStringLiteral("SEQUENCIAL_TITULO_PAGAR")));
    }
    auto liga = NovaQuery({ "UPDATE /*PRG 1766*/ NORVA_FIN.TITULO_PAGAR",
        "   SET SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA",
        " WHERE SEQUENCIAL_TITULO_PAGAR = :SEQUENCIAL_TITULO_PAGAR" });
    db::Transaction transacao(liga->database());
    for (const QVariant& titulo : titulos) {
        liga->ParamByName(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"))->SetAsFloat(m_sequencialNotaEntrada);
        liga->ParamByName(QStringLiteral("SEQUENCIAL_TITULO_PAGAR"))->SetValue(titulo);
        liga->ExecSQL();
        // The key should match exactly one title. If the title has gone since the list was read,
        // no row is affected, and the exception leaves before the commit.
        if (liga->RowsAffected() != 1)
            throw std::runtime_error("O título de adiantamento " + titulo.toString().toStdString()
                + " não foi encontrado para ser incluído nos Vencimentos desta Nota!");
    }
    transacao.commit();
    // Reopened only after the commit, so both this list and the caller's titles are read with the
    // advances already attached.
    q.Close();
    q.Open();
    if (m_reabreTitulos)
        m_reabreTitulos();
}
