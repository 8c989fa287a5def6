#include "purchase/invoices/subforms/U_Nota_Entrada_Detalhe_Titulo_Adiantamento.h"

#include <stdexcept>
#include <vector>

#include "frame/U_NORVA.h"
#include "framework/ClausulasSQL.h"
#include "platform/core/Abort.h"
#include "platform/db/Field.h"
#include "platform/db/Transaction.h"
#include "platform/ui/Dialogs.h"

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
    DBGrid1.SetAlign(ui::alClient);
    DBGrid1.SetDataSource(&DS_Titulo_Adiantamento);
    DBGrid1.SetOptions(ui::dgEditing | ui::dgTitles | ui::dgMultiSelect);
    struct Coluna {
        const char* campo;
        const char* titulo;
    };
    for (const Coluna& c :
        { Coluna { "CODIGO_EMPRESA", "Empresa" }, Coluna { "DATA_EMISSAO", "Data Emissão" },
            Coluna { "NUMERO_TITULO", "Número Título" }, Coluna { "OC", "Ordem Compra" },
            Coluna { "DESCRICAO_ORIGEM", "Origem" }, Coluna { "DATA_VENCIMENTO", "Vencimento" },
            Coluna { "VALOR", "Valor Título" }, Coluna { "VALOR_ABERTO", "Valor Aberto" },
            Coluna { "RESSARCIMENTO_ABERTO", "Ressarcimento em Aberto" },
            Coluna { "DATA_BAIXA", "Data Liquidação" }, Coluna { "CODIGO_FORNECEDOR", "Fornecedor" },
            Coluna { "RAZAO_SOCIAL_FORNECEDOR", "Razão Social" } })
        DBGrid1.AddColumn(QString::fromLatin1(c.campo), QString::fromUtf8(c.titulo))->SetReadOnly(true);
    Q_Titulo_Adiantamento.SQL().Assign({ QStringLiteral("SELECT /*PRG 1766*/ X.* FROM ("),
        QStringLiteral(
            "SELECT T.CODIGO_EMPRESA, T.SEQUENCIAL_TITULO_PAGAR, T.DATA_EMISSAO, T.NUMERO_TITULO,"),
        QStringLiteral("       T.DATA_VENCIMENTO, T.VALOR, T.DATA_BAIXA, T.ORIGEM, T.CODIGO_FORNECEDOR,"),
        QStringLiteral("       DECODE(T.ORIGEM, 'M', 'Materiais', 'T', 'Contratos', 'A', 'Adiantamento',"),
        QStringLiteral("              'D', 'Diversos', 'P', 'Previsões') DESCRICAO_ORIGEM,"),
        QStringLiteral("       F.RAZAO_SOCIAL RAZAO_SOCIAL_FORNECEDOR,"),
        QStringLiteral(
            "       DECODE(NVL(AF.ANO_ORDEM_COMPRA, 0) * NVL(AF.NUMERO_ORDEM_COMPRA, 0), 0, NULL,"),
        QStringLiteral("              AF.ANO_ORDEM_COMPRA || '/' || AF.NUMERO_ORDEM_COMPRA) OC,"),
        QStringLiteral("       AF.ANO_ORDEM_COMPRA, AF.NUMERO_ORDEM_COMPRA,"),
        QStringLiteral("       T.VALOR - (NVL((SELECT SUM(VN.VALOR_PAGO) FROM NORVA_MAT.VENCIMENTOS_NOTA VN"),
        QStringLiteral(
            "                        WHERE VN.SEQUENCIAL_TITULO_PAGAR = T.SEQUENCIAL_TITULO_PAGAR), 0)"),
        QStringLiteral("                  + NVL(NORVA_FIN.PKG_TITULO_PAGAR.ValorCompensacaoAdiantamento("),
        QStringLiteral("                          T.SEQUENCIAL_TITULO_PAGAR), 0)"),
        QStringLiteral("                  + NVL(NORVA_FIN.PKG_ADIANTAMENTO_FORNECEDOR.VALOR_RESSARCIMENTO("),
        QStringLiteral("                          AF.ID_ADIANTAMENTO_FORNECEDOR), 0)) VALOR_ABERTO,"),
        QStringLiteral("       NVL((SELECT "
                       "SUM(NORVA_FIN.PKG_TITULO_RECEBER.VALOR_ABERTO(AR.SEQUENCIAL_TITULO_RECEBER))"),
        QStringLiteral("              FROM NORVA_FIN.ADIANTAMENTO_RESARCIMENTO AR"),
        QStringLiteral(
            "             WHERE AR.ID_ADIANTAMENTO_FORNECEDOR = AF.ID_ADIANTAMENTO_FORNECEDOR), 0)"),
        QStringLiteral("         RESSARCIMENTO_ABERTO"),
        QStringLiteral(
            "  FROM NORVA_FIN.TITULO_PAGAR T, NORVA_MAT.FORNECEDOR F, NORVA_FIN.ADIANTAMENTO_FORNECEDOR AF"),
        QStringLiteral(" WHERE T.ORIGEM IN ('A', 'T')"),
        QStringLiteral("   AND F.CODIGO_FORNECEDOR = T.CODIGO_FORNECEDOR"),
        QStringLiteral("   AND AF.SEQUENCIAL_TITULO_PAGAR(+) = T.SEQUENCIAL_TITULO_PAGAR"),
        QStringLiteral(
            "   AND T.CODIGO_FORNECEDOR IN (SELECT G.CODIGO_FORNECEDOR FROM NORVA_MAT.FORNECEDOR G"),
        QStringLiteral("                                WHERE G.CGC = :CGC_FORNECEDOR"),
        QStringLiteral("                                   OR G.CGC_MATRIZ = (SELECT M.CGC_MATRIZ FROM "
                       "NORVA_MAT.FORNECEDOR M"),
        QStringLiteral("                                                       WHERE M.CGC = :CGC_FORNECEDOR "
                       "AND ROWNUM = 1)"),
        QStringLiteral(
            "                                   OR G.CGC = (SELECT M.CGC_MATRIZ FROM NORVA_MAT.FORNECEDOR M"),
        QStringLiteral(
            "                                                WHERE M.CGC = :CGC_FORNECEDOR AND ROWNUM = 1)"),
        QStringLiteral("                                   OR G.CGC_MATRIZ = :CGC_FORNECEDOR)"),
        QStringLiteral("   AND T.CODIGO_EMPRESA IN (SELECT :CODIGO_EMPRESA FROM DUAL"),
        QStringLiteral(
            "                             UNION SELECT FL.CODIGO_EMPRESA_MATRIZ FROM NORVA_FIS.FILIAL FL"),
        QStringLiteral("                                    WHERE FL.CODIGO_EMPRESA = :CODIGO_EMPRESA"),
        QStringLiteral(
            "                             UNION SELECT FL.CODIGO_EMPRESA FROM NORVA_FIS.FILIAL FL"),
        QStringLiteral(
            "                                    WHERE FL.CODIGO_EMPRESA_MATRIZ IN (:CODIGO_EMPRESA,"),
        QStringLiteral("                                          (SELECT M.CODIGO_EMPRESA_MATRIZ FROM "
                       "NORVA_FIS.FILIAL M"),
        QStringLiteral(
            "                                            WHERE M.CODIGO_EMPRESA = :CODIGO_EMPRESA)))"),
        QStringLiteral("   AND ((T.SEQUENCIAL_NOTA_ENTRADA IS NULL"),
        QStringLiteral("         AND NOT EXISTS (SELECT 1 FROM NORVA_MAT.VENCIMENTOS_NOTA VN"),
        QStringLiteral(
            "                          WHERE VN.SEQUENCIAL_TITULO_PAGAR = T.SEQUENCIAL_TITULO_PAGAR))"),
        QStringLiteral(
            "        OR T.VALOR > NVL((SELECT SUM(VN.VALOR_PAGO) FROM NORVA_MAT.VENCIMENTOS_NOTA VN"),
        QStringLiteral(
            "                           WHERE VN.SEQUENCIAL_TITULO_PAGAR = T.SEQUENCIAL_TITULO_PAGAR), 0)"),
        QStringLiteral(
            "                     + NVL(NORVA_FIN.PKG_ADIANTAMENTO_FORNECEDOR.VALOR_RESSARCIMENTO("),
        QStringLiteral("                             AF.ID_ADIANTAMENTO_FORNECEDOR), 0))) X"),
        QStringLiteral(" WHERE X.VALOR_ABERTO > 0"),
        QStringLiteral(" ORDER BY X.ANO_ORDEM_COMPRA, X.NUMERO_ORDEM_COMPRA") });
    Q_Titulo_Adiantamento.AfterOpen = [this](db::Dataset& d) { Q_Titulo_AdiantamentoAfterOpen(d); };
    DBGrid1.OnTitleClick = [this](ui::DBGridColumn* c) { DBGrid1TitleClick(c); };
    SpeedButton1.OnClick = ui::bind(this, &TF_Nota_Entrada_Detalhe_Titulo_Adiantamento::SpeedButton1Click);
    DoCreate();
}

TF_Nota_Entrada_Detalhe_Titulo_Adiantamento::~TF_Nota_Entrada_Detalhe_Titulo_Adiantamento()
{
    FormDestroy(this);
}

void TF_Nota_Entrada_Detalhe_Titulo_Adiantamento::FormShow(ui::Component* Sender)
{
    TF_Single_Form::FormShow(Sender);
    bool temOrdem = false;
    if (Q_Titulo_Adiantamento.Active()) {
        for (Q_Titulo_Adiantamento.First(); !Q_Titulo_Adiantamento.Eof(); Q_Titulo_Adiantamento.Next())
            temOrdem = temOrdem
                || !Q_Titulo_Adiantamento.FieldByName(QStringLiteral("OC"))->AsString().trimmed().isEmpty();
        Q_Titulo_Adiantamento.First();
    }
    for (int i = 0; i < DBGrid1.ColumnCount(); ++i)
        if (DBGrid1.Columns(i)->FieldName() == QLatin1String("OC"))
            DBGrid1.Columns(i)->SetVisible(temOrdem);
}

void TF_Nota_Entrada_Detalhe_Titulo_Adiantamento::Q_Titulo_AdiantamentoAfterOpen(db::Dataset& DataSet)
{
    for (const char* campo : { "VALOR", "VALOR_ABERTO", "RESSARCIMENTO_ABERTO" })
        if (db::Field* f = DataSet.FindField(QString::fromLatin1(campo)))
            f->SetDisplayFormat(QStringLiteral(",0.00"));
}

void TF_Nota_Entrada_Detalhe_Titulo_Adiantamento::DBGrid1TitleClick(ui::DBGridColumn* Column)
{
    OrdenaGridPorColuna(Column);
}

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
    for (q.First(); !q.Eof(); q.Next()) {
        if (!DBGrid1.SelectedRows().CurrentRowSelected())
            continue;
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
        if (liga->RowsAffected() != 1)
            throw std::runtime_error("O título de adiantamento " + titulo.toString().toStdString()
                + " não foi encontrado para ser incluído nos Vencimentos desta Nota!");
    }
    transacao.commit();
    q.Close();
    q.Open();
    if (m_reabreTitulos)
        m_reabreTitulos();
}
