/*
 * Edits one link between a freight invoice and a goods invoice, which the user names by supplier
 * and number while the link itself needs the invoice's key. Leaving the supplier field looks up
 * the name and opens the invoice search; that search returns only a number. Both saving and
 * starting a new link therefore go through ObtemSequencialNota first, which turns supplier, number
 * and the freight invoice's company into SEQUENCIAL_NOTA_ENTRADA, or aborts before the base
 * handler runs.
 */
#include "purchase/invoices/subforms/U_Nota_Entrada_Frete_Novo.h"

#include <memory>

#include "frame/U_NORVA.h"
#include "framework/DialogosGlobais.h"
#include "platform/core/Abort.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/ui/Dialogs.h"
#include "purchase/invoices/subforms/SubformularioNota.h"

using namespace subformulario;

// The text is quoted as typed, so an entry of 12A reads "'12A' não é um número de Nota Entrada
// válido!".
QString MensagemNumeroNotaInvalido(const QString& numero)
{
    return QStringLiteral("'%1' não é um número de Nota Entrada válido!").arg(numero);
}

// The form keeps a reference to nota and reads the company from it at each search, so the header
// dataset must outlive the form.
TF_Nota_Entrada_Frete_Novo::TF_Nota_Entrada_Frete_Novo(
    ui::Component* AOwner, db::DataSource& registro, const db::Dataset& nota)
    : TF_DetailGrid2(AOwner, QStringLiteral("TF_Nota_Entrada_Frete_Novo"))
    , m_nota(nota)
{
    SetName(QStringLiteral("F_Nota_Entrada_Frete_Novo"));
    SetCaption(QStringLiteral("Rateio de Frete"));
    Label1.SetCaption(QStringLiteral("Fornecedor"));
    Label2.SetCaption(QStringLiteral("Nota Entrada"));
    DBEdit1.SetDataSource(&registro);
    DBEdit1.SetDataField(QStringLiteral("CODIGO_FORNECEDOR"));
    DBText1.SetDataSource(&registro);
    DBText1.SetDataField(QStringLiteral("RAZAO_SOCIAL"));
    DBEdit2.SetDataSource(&registro);
    DBEdit2.SetDataField(QStringLiteral("NOTA_ENTRADA"));
    b_Nota.SetEnabled(false);
    Label1.SetBounds(8, 40, 70, 17);
    DBEdit1.SetBounds(80, 36, 70, 21);
    b_fornecedor.SetBounds(152, 36, 22, 21);
    DBText1.SetBounds(178, 40, 260, 17);
    Label2.SetBounds(8, 66, 70, 17);
    DBEdit2.SetBounds(80, 62, 90, 21);
    b_Nota.SetBounds(172, 62, 22, 21);
    OnShow = ui::bind(this, &TF_Nota_Entrada_Frete_Novo::FormShow);
    b_fornecedor.OnClick = ui::bind(this, &TF_Nota_Entrada_Frete_Novo::b_fornecedorClick);
    DBEdit1.OnExit = ui::bind(this, &TF_Nota_Entrada_Frete_Novo::DBEdit1Exit);
    ligaF3(DBEdit1, b_fornecedor);
    b_Nota.OnClick = ui::bind(this, &TF_Nota_Entrada_Frete_Novo::b_NotaClick);
    B_Grava.OnClick = ui::bind(this, &TF_Nota_Entrada_Frete_Novo::B_GravaClick);
    B_Novo.OnClick = ui::bind(this, &TF_Nota_Entrada_Frete_Novo::B_NovoClick);
    DoCreate();
}

double TF_Nota_Entrada_Frete_Novo::empresa() const
{
    return numeroDe(m_nota, "CODIGO_EMPRESA");
}

void TF_Nota_Entrada_Frete_Novo::FormShow(ui::Component* Sender)
{
    FirstTabField = &DBEdit1;
    // Each show starts with the invoice search closed, also for a saved link; it opens when the
    // supplier field is left with a code in it.
    b_Nota.SetEnabled(false);
    TF_DetailGrid2::FormShow(Sender);
}

void TF_Nota_Entrada_Frete_Novo::b_fornecedorClick(ui::Component*)
{
    if (DBEdit1.CanFocus())
        DBEdit1.SetFocus();
    // The second column, the supplier code, is what the search returns; the captions are only for
    // display.
    const QVariant escolha = F_PesquisaGlobal2->Open(
        QStringLiteral(
            "SELECT /*PRG #1753*/ F.RAZAO_SOCIAL \"Razão Social\", F.CODIGO_FORNECEDOR \"Código\",\n"
            "       F.CGC \"CGC\", F.FANTASIA \"Fantasia\"\n"
            "  FROM NORVA_MAT.FORNECEDOR F"),
        2, 1, 1, pgWordSearch);
    if (escolha.isNull())
        return;
    grava(*MainTable, "CODIGO_FORNECEDOR", escolha);
    // The code was written by the program and not typed, so the exit handler is called directly to
    // fetch the name and open the invoice search.
    DBEdit1Exit(&b_fornecedor);
}

void TF_Nota_Entrada_Frete_Novo::DBEdit1Exit(ui::Component*)
{
    // An empty code skips the query and writes a null name, so the name of an earlier supplier
    // does not stay beside an empty field.
    const QVariant codigo = valor(*MainTable, "CODIGO_FORNECEDOR");
    const QVariant nome = codigo.isNull() || codigo.toString().isEmpty()
        ? QVariant()
        : BuscaValorCampo(QStringLiteral("NORVA_MAT.FORNECEDOR"), QStringLiteral("Razao_Social"),
            QStringLiteral("Codigo_Fornecedor"), QString(), codigo);
    grava(*MainTable, "RAZAO_SOCIAL", nome);
    b_Nota.SetEnabled(!DBEdit1.Text().trimmed().isEmpty());
}

void TF_Nota_Entrada_Frete_Novo::b_NotaClick(ui::Component*)
{
    if (DBEdit2.CanFocus())
        DBEdit2.SetFocus();
    // Returns column 1, the invoice number, and not the key. Numbers can repeat within a supplier,
    // for instance in another series, so the key is settled only by ObtemSequencialNota when the
    // link is saved.
    const QVariant escolha = F_PesquisaGlobal2->Open(
        QStringLiteral("SELECT /*PRG #1753*/ N.NOTA_ENTRADA \"Nota Entrada\", N.SERIE \"Série\",\n"
                       "       N.ESPECIE \"Espécie\", N.DATA_ENTRADA \"Data Entrada\"\n"
                       "  FROM norva_mat.nota_entrada N\n"
                       " WHERE N.CODIGO_FORNECEDOR = :pFornecedor\n"
                       "   AND N.CODIGO_EMPRESA = :pEmpresa\n"
                       " ORDER BY N.DATA_EMISSAO DESC"),
        1, 2, 1, pgWordSearch,
        { { QStringLiteral("pFornecedor"), numeroDe(*MainTable, "CODIGO_FORNECEDOR") },
            { QStringLiteral("pEmpresa"), empresa() } });
    if (!escolha.isNull())
        grava(*MainTable, "NOTA_ENTRADA", escolha.toString());
}

void TF_Nota_Entrada_Frete_Novo::ObtemSequencialNota()
{
    // The number being typed is the one searched for.
    detailgrid::EscrevePendente(*this);
    const QString texto = valor(*MainTable, "NOTA_ENTRADA").toString().trimmed();
    bool inteiro = false;
    // The whole trimmed text must be an integer: "1024" passes, while "10-24", "10,5" and an empty
    // field are refused.
    const qlonglong numeroNota = texto.toLongLong(&inteiro);
    if (!inteiro) {
        // A number that is no integer finds no invoice: the key chosen before is dropped with it.
        grava(*MainTable, "SEQUENCIAL_NOTA_ENTRADA", QVariant());
        if (DBEdit2.CanFocus())
            DBEdit2.SetFocus();
        ui::MessageDlg(MensagemNumeroNotaInvalido(texto), ui::mtError, ui::mbOK);
        // The exception leaves B_GravaClick or B_NovoClick before its base call, so nothing is
        // saved with a refused number.
        throw ui::Abort();
    }
    const double fornecedor = numeroDe(*MainTable, "CODIGO_FORNECEDOR");
    auto q = NovaQuery(
        { "SELECT /*PRG #1753*/ SEQUENCIAL_NOTA_ENTRADA", "  FROM norva_mat.nota_entrada",
            " WHERE NOTA_ENTRADA = :NOTA_ENTRADA", "   AND CODIGO_FORNECEDOR = :CODIGO_FORNECEDOR",
            "   AND CODIGO_EMPRESA = :CODIGO_EMPRESA" },
        { { "NOTA_ENTRADA", double(numeroNota) }, { "CODIGO_FORNECEDOR", fornecedor },
            { "CODIGO_EMPRESA", empresa() } });
    q->Open();
    // Three outcomes follow: several invoices let the user choose, exactly one is taken without
    // asking, and none clears the key.
    const int encontradas = q->RecordCount();
    if (encontradas > 1) {
        ui::MessageDlg(QStringLiteral("Existe  mais de uma Nota de Entrada com o Número ") + texto
                + QStringLiteral(
                    " cadastrada para este Fornecedor\nPor favor clique em OK e selecione a Nota desejada"),
            ui::mtWarning, ui::mbOK);
        // The extra columns tell apart invoices that share the number. Column 6, "Sequencial", is
        // returned, so the choice is already the key and needs no second query.
        const QVariant escolha = F_PesquisaGlobal2->Open(
            QStringLiteral(
                "SELECT /*PRG #1753*/ N.NOTA_ENTRADA \"Nota Entrada\", N.SERIE \"Série\",\n"
                "       N.ESPECIE \"Espécie\", N.DATA_ENTRADA \"Data Entrada\",\n"
                "       N.DATA_EMISSAO \"Data Emissão\", N.SEQUENCIAL_NOTA_ENTRADA \"Sequencial\"\n"
                "  FROM norva_mat.nota_entrada N\n"
                " WHERE N.NOTA_ENTRADA = :pNota\n"
                "   AND N.CODIGO_FORNECEDOR = :pFornecedor\n"
                "   AND N.CODIGO_EMPRESA = :pEmpresa\n"
                " ORDER BY N.DATA_EMISSAO DESC"),
            6, 2, 1, pgWordSearch,
            { { QStringLiteral("pNota"), double(numeroNota) }, { QStringLiteral("pFornecedor"), fornecedor },
                { QStringLiteral("pEmpresa"), empresa() } });
        if (!escolha.isNull())
            grava(*MainTable, "SEQUENCIAL_NOTA_ENTRADA", escolha);
    } else if (encontradas == 1) {
        grava(*MainTable, "SEQUENCIAL_NOTA_ENTRADA",
            q->FieldByName(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"))->Value());
    } else {
        // No invoice of the supplier bears the number: a key chosen for an earlier number is stale.
        grava(*MainTable, "SEQUENCIAL_NOTA_ENTRADA", QVariant());
    }
}

void TF_Nota_Entrada_Frete_Novo::B_GravaClick(ui::Component* Sender)
{
    // The key has to be in the record before the base handler saves it. The same order holds in
    // B_NovoClick.
    ObtemSequencialNota();
    TF_DetailGridBase::B_GravaClick(Sender);
}

void TF_Nota_Entrada_Frete_Novo::B_NovoClick(ui::Component* Sender)
{
    ObtemSequencialNota();
    TF_DetailGridBase::B_NovoClick(Sender);
}
