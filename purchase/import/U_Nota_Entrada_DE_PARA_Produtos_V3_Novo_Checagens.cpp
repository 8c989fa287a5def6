// The save's checks that run before anything is written: dates, category, the category's required
// links, the titles' supplier and, for a CT-e, the state of every related document.

#include "frame/Rotinas.h"
#include "platform/db/Field.h"
#include "platform/ui/Application.h"
#include "platform/ui/Clock.h"
#include "platform/ui/Dialogs.h"
#include "purchase/import/U_Nota_Entrada_DE_PARA_Produtos_V3_Novo.h"

namespace {

// Returns false so that a check can show its message and refuse in one statement. The focus moves
// after the dialog is closed, and only if the control can take it.
bool informa(const QString& texto, ui::Control* foco = nullptr)
{
    ui::MessageDlg(texto, ui::mtInformation, ui::mbOK);
    if (foco && foco->CanFocus())
        foco->SetFocus();
    return false;
}

// The counterpart for errors that no single field on the form can put right, hence no control to
// focus.
bool erro(const QString& texto)
{
    ui::MessageDlg(texto, ui::mtError, ui::mbOK);
    return false;
}

} // namespace

// Stops at the first refusal, so the user gets one message at a time. The field checks come first;
// the supplier question and the queries per document come last.
bool TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::ConfereAntesDaGravacao()
{
    const QDate hoje = ui::Date();
    // Validity has to be tested before the comparison below: an invalid QDate is not later than
    // today and would pass it.
    if (!edt_Data.Checked() || !edt_Data.Date().isValid())
        return informa(QStringLiteral("Operação não realizada! Data Entrada deve ser informada"), &edt_Data);
    // Today is accepted; tomorrow is refused.
    if (edt_Data.Date() > hoje)
        return informa(
            QStringLiteral("Operação não realizada! Data Entrada não pode ser superior a data atual."),
            &edt_Data);
    // Missing, invalid and future issue dates share one message.
    if (!edt_DataEmi.Checked() || !edt_DataEmi.Date().isValid() || edt_DataEmi.Date() > hoje)
        return informa(
            QStringLiteral("Operação não realizada! Data Emissão não pode ser superior a data atual "
                           "ou Data Emissão não informada."),
            &edt_DataEmi);
    if (ConverteTextoNumero(edt_CategoriaEntrada.Text().trimmed(), 0) == 0)
        return informa(QStringLiteral("Operação não realizada! Categoria de Entrada deve ser informada."),
            &edt_CategoriaEntrada);
    if (!VinculosObrigatoriosInformados())
        return false;
    // The order counts: when the supplier question is answered with no, the related documents are
    // not queried at all.
    return FornecedorTitulosConfirmado() && DocumentosRelacionadosLancados();
}

// Every title row is compared, not only the current one: one question covers them all.
bool TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::FornecedorTitulosConfirmado()
{
    // One difference is enough. With supplier 100 on the invoice and titles for 100, 250 and 100,
    // the loop ends after the second and asks once. Without titles nothing differs and no question
    // appears.
    bool diferente = false;
    // The loop moves the cursor, so the current title is remembered and restored before the
    // question; an empty table has no row to mark.
    const db::Bookmark atual = RxMTitulos.IsEmpty() ? db::Bookmark() : RxMTitulos.GetBookmark();
    for (RxMTitulos.First(); !RxMTitulos.Eof() && !diferente; RxMTitulos.Next())
        diferente = RxMTitulos.FieldByName(QStringLiteral("Fornecedor"))->AsFloat() != codFornecNf;
    if (!RxMTitulos.IsEmpty())
        RxMTitulos.GotoBookmark(atual);
    if (!diferente)
        return true;
    if (ui::MessageDlg(
            QStringLiteral("O Fornecedor informado no Título a Pagar é diferente do Fornecedor da Nota "
                           "de Entrada.\nDeseja realmente importar a nota, sendo o fornecedor do "
                           "título diferente do fornecedor da nota?"),
            ui::mtConfirmation, ui::mbYesNo)
        == ui::mrYes)
        return true;
    return informa(QStringLiteral("Operação não realizada!"));
}

// A CT-e's related documents must be in the system: an incoming invoice closed, an outgoing one
// authorised. A producer's note of a cattle order, which has no situation, is accepted as found.
bool TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::DocumentosRelacionadosLancados()
{
    // Other document types, and a CT-e without related documents, pass without a query.
    if (tipoDocumentoXML() != QLatin1String("CTe") || RxMemoryDocRelacionados.IsEmpty())
        return true;
    db::Query& q = Q_BuscaNotaEntradaSaida;
    for (RxMemoryDocRelacionados.First(); !RxMemoryDocRelacionados.Eof(); RxMemoryDocRelacionados.Next()) {
        const QString chave = RxMemoryDocRelacionados.FieldByName(QStringLiteral("chaveacesso"))->AsString();
        // The same query serves every document, so it is closed before the next key is set and
        // opened afresh.
        q.Close();
        q.ParamByName(QStringLiteral("CHAVE_ACESSO"))->SetAsString(chave);
        q.ParamByName(QStringLiteral("CODIGO_EMPRESA"))->SetAsFloat(CodigoEmpresa);
        q.Open();
        const QString rodape = QStringLiteral("\nChave de acesso: ") + chave + QLatin1Char('\n');
        // The first document that fails ends the check, and its access key in the message tells
        // the user which one to look for.
        if (q.IsEmpty())
            return erro(
                QStringLiteral("Atenção! Não foi encontrada a Nota de Entrada ou Saída correspondente a "
                               "Nota informada em \"Documentos Referenciados\"!")
                + rodape + QStringLiteral("É necessário lança-la primeiro."));
        // The origin decides which situation is required: 1 needs "F", 2 needs "I". Other origins
        // match neither test and pass once found.
        const int origem = q.FieldByName(QStringLiteral("ORIGEM"))->AsInteger();
        // Trimmed so that padding around the letter, as in "F ", does not make a closed invoice
        // look open.
        const QString situacao = q.FieldByName(QStringLiteral("SITUACAO"))->AsString().trimmed();
        if (origem == 1 && situacao != QLatin1String("F"))
            return erro(QStringLiteral("Atenção! A Nota de Entrada correspondente a Nota informada em "
                                       "\"Documentos Referenciados\" não está \"FECHADA\"!")
                + rodape + QStringLiteral("É necessário fechar essa nota primeiro."));
        if (origem == 2 && situacao != QLatin1String("I"))
            return erro(QStringLiteral("Atenção! A Nota de Saida correspondente a Nota informada em "
                                       "\"Documentos Referenciados\" não está \"AUTORIZADA\"!")
                + rodape + QStringLiteral("É necessário verificar a situação da nota primeiro."));
    }
    return true;
}
