// The item form's import tab, IVA and observation-print flags and storage shipment note, driven as
// a clerk does: the import checks of a save in their order with the field they send the person to,
// the route and kind of intermediation, the observation group and the shipment note's number.

#include <functional>
#include <memory>

#include "framework/C_PesquisaGlobal.h"
#include "framework/DialogosGlobais.h"
#include "platform/core/Abort.h"
#include "platform/core/ScopedValue.h"
#include "platform/ui/Application.h"
#include "platform/ui/Person.h"
#include "platform/ui/ScriptedHost.h"
#include "purchase/items/U_Nota_Entrada_Detalhe_Item_Novo.h"
#include "purchase/items/tests/ServidorItem.h"

#include <gtest/gtest.h>

namespace {

using namespace itens_teste;
using Form = TF_Nota_Entrada_Detalhe_Item_Novo;

// Plays a clerk's session on the item form against a scripted database and checks the messages,
// the focus and the fields of the record. The fixture stores one complete import item, so a case
// only has to spoil the value it is about. Changed items go through altera, which queues a
// callback for the form and then opens it; inside, the case acts through ui::person and leaves
// through sai, which declines to save. An expected message or form has to be queued on host before
// the action that raises it. What is still queued at the end fails the case.
constexpr QStringView kPergunta = u"Dados alterados. Deseja gravar o registro?";

// Extends the common item columns with those of the import tab, the IVA and the observation print.
// The fixture registers the result as ITEM_ENTRADA, so a case that touches a further field needs
// its column here or in colunasItem().
std::vector<db::Column> colunasComImportacao()
{
    std::vector<db::Column> c = colunasItem();
    // Keys, codes and yes/no flags are numeric too, which is why the cases compare them through
    // AsFloat.
    for (const char* n : { "TIPO_DI", "ID_ENTIDADE_EXPORTADOR", "BASE_CALCULO_IMPORTACAO",
             "DESPESAS_ADUANEIRAS", "VALOR_IMPOSTO_IMPORTACAO", "IOF", "TPVIA_TRANSPORTE_INTERMEDIARIO",
             "IMPORT_VALOR_ADICIONAL_RENOV", "IMPORT_TIPO_INTERMEDIADOR", "IMPORT_ID_ENTIDADE_INTER",
             "CODIGO_FORNECEDOR_EXPORTADOR", "IMPRIME_OBS_LIVROS", "IMPRIME_OBS_ALIQUOTA_ICMS",
             "IMPRIME_OBS_ALIQUOTA_REDUCAO", "IMPRIME_OBS_BASE_CALCULO_ICMS", "IMPRIME_OBS_VALOR_ICMS",
             "SEQUENCIAL_NOTA_SAIDA", "VALOR_ICMS_NFE" })
        c.push_back({ QString::fromLatin1(n), FieldType::Float });
    for (const char* n :
        { "NUMERO_DI", "NUMERO_ACDRAW", "UF_DESEMBARACO", "UF_DESEMBARACO_DESCRICAO", "LOCAL_DESEMBARACO",
            "RAZAO_FORNECEDOR_EXPORTADOR", "NOME_INTERMEDIADOR", "IMPRIME_OBS_CST_ICMS_NOTA",
            "DESC_CST_OBS_ICMS", "DESCRICAO_SITUACAO_TRIBUTARIA", "IVA_INCISO", "IVA_CAIXA" })
        c.push_back({ QString::fromLatin1(n), FieldType::String, 120 });
    // Dates have no zero to stand for "empty"; the import checks empty them with a null value.
    for (const char* n : { "DATA_REGISTRO_DI", "DATA_DESEMBARACO" })
        c.push_back({ QString::fromLatin1(n), FieldType::DateTime });
    return c;
}

// Fixture with item 11 of material 700. Its members depend on each other in declaration order: the
// form works on db and shows its messages through host, so both have to outlive it.
class Importacao : public ::testing::Test {
protected:
    // Order matters here: the failure hook comes first so that it also covers the set-up, the
    // table precedes the item stored in it, and the form is built last.
    Importacao()
    {
        // A mismatch in the script becomes a non-fatal test failure, so the case goes on and can
        // report more than one.
        host.onFailure = [](const QString& failure) { ADD_FAILURE() << failure.toStdString(); };
        // Material and stock name the same warehouse 5 as the item below, so the record is
        // consistent before a case changes it.
        db.materiais[700] = { QStringLiteral("MOTOR ELÉTRICO") };
        db.materiais[700].almoxarifado = 5;
        db.estoques = { { 5, 700, 3.0, QStringLiteral("CENTRAL") } };
        db.importacao = 1;
        // Registered without rows, and before adicionaItem, because the item's import values need
        // these columns.
        db.server.addTable({ QStringLiteral("ITEM_ENTRADA"), colunasComImportacao(), {} });
        // None of the ten columns the import checks look at is empty. TIPO_DI, DESPESAS_ADUANEIRAS
        // and IOF are 0, which counts as informed. The exporter's code 880 and key 8800 agree with
        // the supplier look-up further down, and kind 2 of intermediation comes with its key 4400.
        db.adicionaItem({ { "SEQUENCIAL_ITEM_ENTRADA", 11.0 }, { "SEQUENCIAL_NOTA_ENTRADA", 1.0 },
            { "CODIGO_MATERIAL", 700.0 }, { "NOME_MATERIAL", QStringLiteral("MOTOR ELÉTRICO") },
            { "CODIGO_ALMOXARIFADO", 5.0 }, { "CODIGO_EMPRESA", 3.0 }, { "QUANTIDADE_CONVERSAO", 1.0 },
            { "QUANTIDADE_UND", 1.0 }, { "CODIGO_UNIDADE_MEDIDA", QStringLiteral("UN") },
            { "UTILIZA_LOTE_VALIDADE", QStringLiteral("N") }, { "APLICACAO_DIRETA", 0.0 }, { "TIPO_DI", 0.0 },
            { "NUMERO_DI", QStringLiteral("24/0001234-5") },
            { "DATA_REGISTRO_DI", QDateTime(QDate(2024, 4, 2), QTime()) },
            { "ID_ENTIDADE_EXPORTADOR", 8800.0 }, { "CODIGO_FORNECEDOR_EXPORTADOR", 880.0 },
            { "UF_DESEMBARACO", QStringLiteral("SP") }, { "LOCAL_DESEMBARACO", QStringLiteral("SANTOS") },
            { "DATA_DESEMBARACO", QDateTime(QDate(2024, 4, 5), QTime()) },
            { "BASE_CALCULO_IMPORTACAO", 1000.0 }, { "DESPESAS_ADUANEIRAS", 0.0 }, { "IOF", 0.0 },
            { "TPVIA_TRANSPORTE_INTERMEDIARIO", 1.0 }, { "IMPORT_VALOR_ADICIONAL_RENOV", 25.0 },
            { "IMPORT_TIPO_INTERMEDIADOR", 2.0 }, { "IMPORT_ID_ENTIDADE_INTER", 4400.0 },
            { "NOME_INTERMEDIADOR", QStringLiteral("TRADING SUL") } });
        // The handlers take copies of these two helpers because they run long after the
        // constructor's locals are gone.
        auto texto = [](const char* n) {
            return db::Column { QString::fromLatin1(n), FieldType::String, 60 };
        };
        auto numero = [](const char* n) { return db::Column { QString::fromLatin1(n), FieldType::Float }; };
        // The pattern includes the condition on "EX", so a statement sent without that condition
        // would not match this handler. The state arrives as positional parameter 1.
        db.server.addHandler(
            QStringLiteral("^SELECT NOME FROM NORVA_MAT\\.ESTADO WHERE UF = :1 AND \\(UF <> 'EX'\\)"),
            [texto](Call& c) {
                const QString uf = c.value(QStringLiteral("1")).toString();
                // The table holds "EX" too; the condition keeps it out.
                return Answer::result({ texto("NOME") },
                    uf == QLatin1String("SP") ? std::vector<Row> { { QStringLiteral("SÃO PAULO") } }
                                              : std::vector<Row> {});
            });
        // Code and entity key differ on purpose in the data, 880 against 8800, so a field filled
        // with the wrong one of the two shows up. The exporter field and the manufacturer field of
        // the addition dialog both take their name from this answer.
        db.server.addHandler(QStringLiteral("FROM NORVA_MAT\\.FORNECEDOR F WHERE F\\.CODIGO_FORNECEDOR"),
            [texto, numero](Call& c) {
                // Supplier 880 is active, 881 inactive.
                return Answer::result({ texto("RAZAO_SOCIAL"), numero("ID_ENTIDADE") },
                    c.value(QStringLiteral("CODIGO_FORNECEDOR")).toDouble() == 880
                        ? std::vector<Row> { { QStringLiteral("SHANGHAI MOTORS"), 8800.0 } }
                        : std::vector<Row> {});
            });
        instalaAdicoes();
        // Built without an owner; the fixture holds it and decides when it ends.
        form = std::make_unique<Form>(nullptr, db, db.DS_Item_Entrada);
    }

    // The item's additions, read with their manufacturer and written by the update object.
    void instalaAdicoes()
    {
        std::vector<db::Column> colunas;
        for (const char* n : { "ID_ITEM_ENTRADA_ADICAO", "SEQUENCIAL_ITEM_ENTRADA", "CODIGO_FABRICANTE",
                 "DESCONTO", "CODIGO_FORNECEDOR" })
            colunas.push_back({ QString::fromLatin1(n), FieldType::Float });
        for (const char* n : { "NUMERO_ADICAO", "RAZAO_SOCIAL_FABRICANTE" })
            colunas.push_back({ QString::fromLatin1(n), FieldType::String, 60 });
        db.server.addTable({ QStringLiteral("ITEM_ENTRADA_ADICAO"), colunas, {} });
        // Reads the table at the time of the question, so an addition inserted during a case
        // appears in the next read. The rows are filtered by the item's key.
        db.server.addHandler(QStringLiteral("FROM NORVA_MAT\\.ITEM_ENTRADA_ADICAO A"), [](Call& c) {
            return c.table(QStringLiteral("ITEM_ENTRADA_ADICAO"))
                .select(QStringLiteral("SEQUENCIAL_ITEM_ENTRADA"),
                    c.value(QStringLiteral("SEQUENCIAL_ITEM_ENTRADA")));
        });
        // The sequence answers 31 each time it is asked. A case storing two additions would need a
        // sequence that advances, or both would get the same key.
        db.server.addResult(QStringLiteral("SQ_ITEM_ENTRADA_ADICAO\\.NEXTVAL"),
            { { QStringLiteral("SEQUENCIAL"), FieldType::Float } }, { { 31.0 } });
    }

    ~Importacao() override
    {
        // The form is ended before the check below, so anything it does while closing down is
        // still counted, and while db is still alive.
        form.reset();
        // A message or form that was expected but did not come is still in this list, and its text
        // becomes the failure.
        EXPECT_TRUE(host.pending().isEmpty()) << host.pending().join(u'\n').toStdString();
    }

    // Opens the stored item for change and plays the case inside the form. The callback is queued
    // first because AlteraRegistro shows the form and comes back after it has closed; code placed
    // after altera therefore sees the finished session.
    void altera(const std::function<void(Form&)>& play)
    {
        // The form edits the query's current record, so the query has to stand on the item.
        db.Q_Item_Entrada.First();
        host.expectForm(QStringLiteral("TF_Nota_Entrada_Detalhe_Item_Novo"),
            [play](ui::Form& f) { play(static_cast<Form&>(f)); });
        form->AlteraRegistro(db.Q_Item_Entrada);
    }

    // Ends a session by answering No to the save question, so the case's changes are not stored.
    // It belongs at the end of a callback. If the question does not come, the message stays queued
    // and the destructor reports it.
    void sai(Form& f)
    {
        host.expectMessage(kPergunta.toString(), ui::mrNo, ui::mtConfirmation);
        ui::person::click(f.B_Sair);
    }

    // Looks at the query's record and not at the controls, so an expectation shows what an edit
    // really passed on to the data.
    db::Field* campo(const char* nome) const
    {
        return db.Q_Item_Entrada.FieldByName(QString::fromLatin1(nome));
    }

    ServidorItem db;
    ui::ScriptedHost host;
    // An exception that reaches the application's handler is shown as an error message, so it
    // passes through host like any other dialog and does not end the test program.
    ui::ScopedExceptionHandler tratador { [](const std::exception& error) {
        ui::MessageDlg(QString::fromUtf8(error.what()), ui::mtError, ui::mbOK);
    } };
    // A pointer, so that the destructor can end the form ahead of the check for pending
    // expectations.
    std::unique_ptr<Form> form;
};

// Emptied columns stay empty while the loop walks backwards, which proves the order of the checks.
// At i = 9 only IOF is empty and its message comes; at i = 8 both DESPESAS_ADUANEIRAS and IOF are
// empty and the message is that of DESPESAS_ADUANEIRAS. At i = 0 all ten are empty and TIPO_DI
// wins.
TEST_F(Importacao, TheImportChecksRefuseTheFirstMissingValueAndSendThePersonToItsField)
{
    // The rows stand in the order of the checks. What counts as empty varies: a null for numbers
    // and dates, an empty text for text columns, and 0 for the tax base. Customs expenses and IOF
    // are refused when null, not at 0.
    struct Caso {
        const char* coluna;
        QVariant vazio;
        const char* mensagem;
        int subAba; // 0 the declaration, 1 the values
    } casos[] = {
        { "TIPO_DI", QVariant(), "Para nota de importação é necessário informar o Tipo DI!", 0 },
        { "NUMERO_DI", QString(), "Para nota de importação é necessário informar o Número DI!", 0 },
        { "DATA_REGISTRO_DI", QVariant(), "Para nota de importação é necessário informar a Data Registro DI!",
            0 },
        { "ID_ENTIDADE_EXPORTADOR", QVariant(), "Código do exportador incorreto ou não informado!", 0 },
        { "UF_DESEMBARACO", QString(), "Para nota de importação é necessário informar a UF Desembaraço!", 0 },
        { "LOCAL_DESEMBARACO", QString(),
            "Para nota de importação é necessário informar o Local Desembaraço!", 0 },
        { "DATA_DESEMBARACO", QVariant(), "Para nota de importação é necessário informar a Data Desembaraco!",
            0 },
        { "BASE_CALCULO_IMPORTACAO", 0.0,
            "Para nota de importação é necessário informar a base de Cálculo do Imposto de Importação!", 1 },
        { "DESPESAS_ADUANEIRAS", QVariant(),
            "Para nota de importação é necessário informar o valor de despesas aduaneiras!", 1 },
        { "IOF", QVariant(),
            "Para nota de importação é necessário informar o imposto sobre operações financeiras (IOF)!", 1 },
    };
    altera([&](Form& f) {
        PaginaImportacaoItem& p = f.Importacao;
        // Parallel to the rows above: entry i is the control that must hold the focus after row i
        // is refused. A new row needs its control at the same position.
        ui::Control* controles[] = { &p.cxDBRadioGroup2, &p.DBEdit62, &p.cxDBDateEdit1, &p.DBEdtExportador,
            &p.DBEdit66, &p.DBEdit67, &p.cxDBDateEdit2, &p.DBEdit26, &p.DBEdit36, &p.DBEdit64 };
        ui::TabSheet* subAbas[] = { &p.TabSheet3, &p.TabSheet11 };
        // A negative tax base, customs expenses and IOF of 0 pass.
        campo("BASE_CALCULO_IMPORTACAO")->SetAsFloat(-5);
        // The complete item has to pass first; otherwise the refusals below could come from
        // something other than the emptied column.
        EXPECT_NO_THROW(f.ValidaImportacao(true));
        // Every column from the last to the first emptied in turn: the earliest empty one is refused.
        for (int i = 9; i >= 0; --i) {
            const Caso& c = casos[i];
            SCOPED_TRACE(c.coluna);
            campo(c.coluna)->SetValue(c.vazio);
            // The person starts elsewhere: on the distribution tab where that is shown, and on the
            // intermediary page, which is neither of the two in subAbas. The page the refusal ends
            // on is then the work of the validation.
            ui::person::choose(
                f.PageControl1, f.TabDistribuicao.TabVisible() ? f.TabDistribuicao : f.TabImportacao);
            p.PageControl2.SetActivePage(&p.TabIntermediador);
            host.expectMessage(QString::fromUtf8(c.mensagem), ui::mrOk, ui::mtWarning);
            // The message comes first and the Abort after it; the exception just stops the save
            // and carries no text to show.
            EXPECT_THROW(f.ValidaImportacao(true), ui::Abort);
            EXPECT_EQ(f.PageControl1.ActivePage(), &f.TabImportacao);
            EXPECT_EQ(p.PageControl2.ActivePage(), subAbas[c.subAba]);
            EXPECT_EQ(f.ActiveControl(), controles[i]);
        }
        // A category that is no import checks none of these.
        EXPECT_NO_THROW(f.ValidaImportacao(false));
        sai(f);
    });
}

// The look-up on leaving the field and the refusal at saving are separate steps: the first just
// empties the description, the second stops the save.
TEST_F(Importacao, TheClearanceStateEXFindsNoNameAndIsRefusedForAnyCategory)
{
    altera([&](Form& f) {
        PaginaImportacaoItem& p = f.Importacao;
        ui::person::choose(f.PageControl1, f.TabImportacao);
        // SP first gives a description, so the null after EX shows that the old name was removed.
        // The look-up runs when the focus leaves the field, hence the move to DBEdit67.
        ui::person::fill(p.DBEdit66, QStringLiteral("SP"));
        ui::person::focus(p.DBEdit67);
        EXPECT_EQ(campo("UF_DESEMBARACO_DESCRICAO")->AsString(), QStringLiteral("SÃO PAULO"));
        ui::person::fill(p.DBEdit66, QStringLiteral("EX"));
        ui::person::focus(p.DBEdit67);
        EXPECT_TRUE(campo("UF_DESEMBARACO_DESCRICAO")->IsNull());
        host.expectMessage(
            QStringLiteral("UF do desembaraço deve ser diferente de EX!"), ui::mrOk, ui::mtWarning);
        // Called with false, so the refusal of EX does not depend on the category being an import
        // one.
        EXPECT_THROW(f.ValidaImportacao(false), ui::Abort);
        EXPECT_EQ(f.ActiveControl(), &p.DBEdit66);
        sai(f);
    });
}

// Starts from an item with both groups filled, the additional value at 25 and the intermediary at
// 4400, so that hiding a field has something to clear.
TEST_F(Importacao, TheRouteAndTheKindOfIntermediationShowTheirFieldsAndClearWhatTheyHide)
{
    altera([&](Form& f) {
        PaginaImportacaoItem& p = f.Importacao;
        ui::person::choose(f.PageControl1, f.TabImportacao);
        ui::person::choose(p.PageControl2, p.TabIntermediador);
        EXPECT_TRUE(p.DBEditAFRMM.Visible());
        EXPECT_TRUE(p.DBEditIntermediador.Visible());

        // The second argument is the position in the group, counted from 0, and not the value
        // stored in the column.
        ui::person::choose(p.rgViaTransporte, 3); // "Aérea"
        EXPECT_FALSE(p.DBEditAFRMM.Visible());
        EXPECT_EQ(campo("IMPORT_VALOR_ADICIONAL_RENOV")->AsFloat(), 0);
        // Going back to the first route shows the field again but does not bring back the 25; the
        // person has to type it anew.
        ui::person::choose(p.rgViaTransporte, 0); // "Marítima"
        EXPECT_TRUE(p.DBEditAFRMM.Visible());
        EXPECT_EQ(campo("IMPORT_VALOR_ADICIONAL_RENOV")->AsFloat(), 0);

        // This kind has no intermediary, so both the key and the name shown beside it are dropped,
        // not just hidden.
        ui::person::choose(p.rgTipoIntermediador, 0); // "Importação por conta própria"
        EXPECT_FALSE(p.DBEditIntermediador.Visible());
        EXPECT_TRUE(campo("IMPORT_ID_ENTIDADE_INTER")->IsNull());
        EXPECT_TRUE(campo("NOME_INTERMEDIADOR")->IsNull());
        // The key is null by now and the check still passes, because this kind of intermediation
        // does not ask for one.
        EXPECT_NO_THROW(f.ValidaImportacao(false));

        // The key was cleared two steps earlier and changing the kind does not restore it, which
        // is what makes the next validation fail.
        ui::person::choose(p.rgTipoIntermediador, 2); // "Importação por encomenda"
        EXPECT_TRUE(p.DBEditIntermediador.Visible());
        // The text has to match to the character, including the carriage return in the middle.
        host.expectMessage(
            QStringLiteral("Campo Intermediador não informado.(Aba Importação / Intermediador) \r"
                           "Por favor, verifique!"),
            ui::mrOk, ui::mtWarning);
        EXPECT_THROW(f.ValidaImportacao(false), ui::Abort);
        EXPECT_EQ(f.ActiveControl(), &p.DBEditIntermediador);
        sai(f);
    });
}

// Goes from a known exporter to an unknown one and back. The key starts at 8800 from the fixture,
// so the null after 881 is the result of the failed look-up.
TEST_F(Importacao, AnExporterCodeOfNoActiveSupplierEmptiesItsNameAndKey)
{
    altera([&](Form& f) {
        PaginaImportacaoItem& p = f.Importacao;
        ui::person::choose(f.PageControl1, f.TabImportacao);
        ui::person::fill(p.DBEdtExportador, QStringLiteral("881"));
        ui::person::focus(p.DBEdit62);
        EXPECT_TRUE(campo("ID_ENTIDADE_EXPORTADOR")->IsNull());
        EXPECT_TRUE(campo("RAZAO_FORNECEDOR_EXPORTADOR")->IsNull());
        // A valid code after a failed one fills both fields again: no trace of the refusal stays
        // behind.
        ui::person::fill(p.DBEdtExportador, QStringLiteral("880"));
        ui::person::focus(p.DBEdit62);
        EXPECT_EQ(campo("ID_ENTIDADE_EXPORTADOR")->AsFloat(), 8800);
        EXPECT_EQ(campo("RAZAO_FORNECEDOR_EXPORTADOR")->AsString(), QStringLiteral("SHANGHAI MOTORS"));
        sai(f);
    });
}

TEST_F(Importacao, UntickingTheObservationPrintZeroesItsFiveFieldsAndClosesThem)
{
    // The ticked state is stored before the form opens, so the form has to derive the open fields
    // from the record and not from a click.
    db.Q_Item_Entrada.First();
    db.Q_Item_Entrada.Edit();
    // The figures fit together: 12 % of 900 is 108.
    const std::pair<const char*, QVariant> marcado[]
        = { { "IMPRIME_OBS_LIVROS", 1.0 }, { "IMPRIME_OBS_CST_ICMS_NOTA", QStringLiteral("00") },
              { "DESC_CST_OBS_ICMS", QStringLiteral("TRIBUTADA INTEGRALMENTE") },
              { "IMPRIME_OBS_ALIQUOTA_ICMS", 12.0 }, { "IMPRIME_OBS_ALIQUOTA_REDUCAO", 10.0 },
              { "IMPRIME_OBS_BASE_CALCULO_ICMS", 900.0 }, { "IMPRIME_OBS_VALOR_ICMS", 108.0 } };
    for (const auto& [n, v] : marcado)
        campo(n)->SetValue(v);
    db.Q_Item_Entrada.Post();
    altera([&](Form& f) {
        const std::initializer_list<ui::DBEdit*> edits
            = { &f.DBEditObsAliq, &f.DBEditCSTOBS, &f.DBEditObsAliqRed, &f.DBEditObsBase, &f.DBEditObsValor };
        for (ui::DBEdit* e : edits)
            EXPECT_TRUE(e->Enabled()) << e->Name().toStdString();
        // The click unticks the box, since the record was opened with the flag at 1.
        ui::person::click(f.dbCheckImprimeObsLivros);
        for (ui::DBEdit* e : edits)
            EXPECT_FALSE(e->Enabled()) << e->Name().toStdString();
        EXPECT_FALSE(f.b_cst_obsicms.Enabled());
        // Numbers go to 0 while the two texts below go to null, so the two kinds need different
        // expectations.
        for (const char* n : { "IMPRIME_OBS_ALIQUOTA_ICMS", "IMPRIME_OBS_ALIQUOTA_REDUCAO",
                 "IMPRIME_OBS_BASE_CALCULO_ICMS", "IMPRIME_OBS_VALOR_ICMS", "IMPRIME_OBS_LIVROS" })
            EXPECT_EQ(campo(n)->AsFloat(), 0) << n;
        EXPECT_TRUE(campo("IMPRIME_OBS_CST_ICMS_NOTA")->IsNull());
        EXPECT_TRUE(campo("DESC_CST_OBS_ICMS")->IsNull());
        // Ticking again reopens the fields and sets the flag to 1.
        ui::person::click(f.dbCheckImprimeObsLivros);
        for (ui::DBEdit* e : edits)
            EXPECT_TRUE(e->Enabled()) << e->Name().toStdString();
        EXPECT_EQ(campo("IMPRIME_OBS_LIVROS")->AsFloat(), 1);
        sai(f);
    });
}

// Uses NovoRegistro in place of altera, since there is no stored record to stand on. The box
// itself is disabled, so the person cannot tick it on a fresh item.
TEST_F(Importacao, ANewItemStartsWithTheObservationPrintClosedAndItsBoxDisabled)
{
    host.expectForm(QStringLiteral("TF_Nota_Entrada_Detalhe_Item_Novo"), [&](ui::Form& form) {
        Form& f = static_cast<Form&>(form);
        EXPECT_FALSE(f.dbCheckImprimeObsLivros.Enabled());
        EXPECT_FALSE(f.DBEditObsAliq.Enabled());
        EXPECT_EQ(campo("IMPRIME_OBS_LIVROS")->AsFloat(), 0);
        ui::person::click(f.B_Sair); // an untouched new item asks nothing
    });
    form->NovoRegistro(db.Q_Item_Entrada);
}

// The mark is set on leaving a field whose value has changed, so each step types or just visits
// and then moves the focus to DBEditInciso.
TEST_F(Importacao, AChangedIvaBaseOrValueMarksTheTaxationAsChangedByHand)
{
    db.paisEmpresa = 5860;
    // One row with the IVA defaults of the material: CFOP, Rubro, Inciso, Caixa and a rate of 21.
    db.server.addResult(QStringLiteral("SELECT M\\.IVA_CODIGO_CFOP"),
        { { QStringLiteral("IVA_CODIGO_CFOP"), FieldType::String, 10 },
            { QStringLiteral("IVA_RUBRO"), FieldType::String, 10 },
            { QStringLiteral("IVA_INCISO"), FieldType::String, 10 },
            { QStringLiteral("IVA_CAIXA"), FieldType::String, 10 },
            { QStringLiteral("IVA_ALIQUOTA"), FieldType::Float } },
        { { QStringLiteral("1.102"), QStringLiteral("10"), QStringLiteral("A"), QStringLiteral("B"),
            21.0 } });
    altera([&](Form& f) {
        ui::person::fill(f.DBEditBaseIVA, QStringLiteral("100"));
        ui::person::focus(f.DBEditInciso);
        EXPECT_EQ(campo("TRIBUTACAO_ALTERADA_MANUAL")->AsFloat(), 1);
        // Reset by hand, so that the following visit without typing starts from 0 and could reveal
        // a false mark.
        campo("TRIBUTACAO_ALTERADA_MANUAL")->SetAsFloat(0);
        ui::person::focus(f.DBEditImpostoIVA);
        ui::person::focus(f.DBEditInciso);
        EXPECT_EQ(campo("TRIBUTACAO_ALTERADA_MANUAL")->AsFloat(), 0) << "left unchanged";
        ui::person::fill(f.DBEditImpostoIVA, QStringLiteral("7"));
        ui::person::focus(f.DBEditInciso);
        EXPECT_EQ(campo("TRIBUTACAO_ALTERADA_MANUAL")->AsFloat(), 1);
        sai(f);
    });
}

// A Rubro of the taxed type replacing one of another type, with the IVA rate locked by the
// material or open.
class Rubro : public Importacao {
protected:
    // Changes Rubro 40 into 10 and then empties it. The expectations for the observation print are
    // all equal to travada: with the rate locked the box is enabled, ticked and its rate field
    // open, with the rate open none of the three holds.
    void trocaRubro(bool travada)
    {
        db.paisEmpresa = 5860;
        // The material's own Rubro is 40 here, the same one the stored item has, so the later 10
        // is the single change of type.
        db.server.addResult(QStringLiteral("SELECT M\\.IVA_CODIGO_CFOP"),
            { { QStringLiteral("IVA_CODIGO_CFOP"), FieldType::String, 10 },
                { QStringLiteral("IVA_RUBRO"), FieldType::String, 10 },
                { QStringLiteral("IVA_INCISO"), FieldType::String, 10 },
                { QStringLiteral("IVA_CAIXA"), FieldType::String, 10 },
                { QStringLiteral("IVA_ALIQUOTA"), FieldType::Float } },
            { { QStringLiteral("1.102"), QStringLiteral("40"), QStringLiteral("A"), QStringLiteral("B"),
                21.0 } });
        // "10" is of the taxed type 1, "40" of type 3.
        db.tributacao.icms[QStringLiteral("10")].descricao = QStringLiteral("TRIBUTADA");
        db.tributacao.icms[QStringLiteral("40")].tipo = 3;
        db.tributacao.icms[QStringLiteral("40")].descricao = QStringLiteral("ISENTA");
        // Stored ahead of the session so that the form opens on an item of the other type.
        db.Q_Item_Entrada.First();
        db.Q_Item_Entrada.Edit();
        campo("CODIGO_SITUACAO_TRIBUTARIA")->SetAsString(QStringLiteral("40"));
        db.Q_Item_Entrada.Post();
        altera([&](Form& f) {
            // Set after the form has opened, so the case and not the opening decides whether the
            // rate is locked.
            f.DBEditAliquotaIVA.SetEnabled(!travada);
            // Written once more inside the form, so that the Rubro being replaced is 40 whatever
            // the opening did to the field.
            campo("CODIGO_SITUACAO_TRIBUTARIA")->SetAsString(QStringLiteral("40"));
            ui::person::fill(f.DBEditRubro, QStringLiteral("10"));
            ui::person::focus(f.DBEditInciso);
            EXPECT_EQ(campo("DESCRICAO_SITUACAO_TRIBUTARIA")->AsString(), QStringLiteral("TRIBUTADA"));
            EXPECT_EQ(f.dbCheckImprimeObsLivros.Enabled(), travada);
            EXPECT_EQ(f.dbCheckImprimeObsLivros.Checked(), travada);
            EXPECT_EQ(f.DBEditObsAliq.Enabled(), travada);
            // An emptied Rubro loses its description.
            ui::person::fill(f.DBEditRubro, QString());
            ui::person::focus(f.DBEditInciso);
            EXPECT_TRUE(campo("DESCRICAO_SITUACAO_TRIBUTARIA")->IsNull());
            sai(f);
        });
    }
};

TEST_F(Rubro, WithTheIvaRateOpenTheObservationPrintStaysUntickedAndDisabled)
{
    trocaRubro(false);
}

TEST_F(Rubro, WithTheIvaRateLockedByTheMaterialTheObservationPrintIsTickedAndOpen)
{
    trocaRubro(true);
}

// Three numbers in a row: one that qualifies, one that does not, and none. The link set by the
// first must not survive the second.
TEST_F(Importacao, AShipmentNoteNumberOfNoQualifyingNoteIsRefusedAndLeavesNoLink)
{
    db.notaRemessa = 1;
    // A note qualifies when number, supplier 501 and material 700 all agree, so a form that sent
    // the wrong supplier or material would get no row. The number is compared as text.
    db.server.addHandler(QStringLiteral("SELECT /\\*PRG #1757\\*/ NS\\.SEQUENCIAL_NOTA_SAIDA"), [](Call& c) {
        const bool qualifica = c.value(QStringLiteral("NOTA_SAIDA")).toString() == QLatin1String("1200")
            && c.value(QStringLiteral("CODIGO_FORNECEDOR")).toDouble() == 501
            && c.value(QStringLiteral("CODIGO_MATERIAL")).toDouble() == 700;
        return Answer::result({ { QStringLiteral("SEQUENCIAL_NOTA_SAIDA"), FieldType::Float } },
            qualifica ? std::vector<Row> { { 77.0 }, { 78.0 } } : std::vector<Row> {});
    });
    altera([&](Form& f) {
        EXPECT_TRUE(f.PanelNotaRemessa.Visible());
        ui::person::fill(f.DBEditNotaRemessa, QStringLiteral("1200"));
        ui::person::focus(f.DBEdit1);
        EXPECT_EQ(campo("SEQUENCIAL_NOTA_SAIDA")->AsFloat(), 77) << "the first of two notes of that number";
        ui::person::fill(f.DBEditNotaRemessa, QStringLiteral("999"));
        // Queued before the focus moves, because leaving the field is what starts the search.
        host.expectMessage(QStringLiteral("Atenção! Nota Remessa não localizada. Por favor verifique."),
            ui::mrOk, ui::mtInformation);
        ui::person::focus(f.DBEdit1);
        EXPECT_TRUE(campo("SEQUENCIAL_NOTA_SAIDA")->IsNull());
        // An empty number is not searched for: no message is queued for this step, and the link is
        // null.
        ui::person::fill(f.DBEditNotaRemessa, QString());
        ui::person::focus(f.DBEdit1);
        EXPECT_TRUE(campo("SEQUENCIAL_NOTA_SAIDA")->IsNull());
        sai(f);
    });
}

// Two refused saves come before the accepted one. The dialog's callback is queued ahead of the
// button that opens it, and the checks after the click run when the dialog has closed.
TEST_F(Importacao, AnAdditionNeedsItsNumberAndAnActiveManufacturerBeforeItIsStored)
{
    altera([&](Form& f) {
        PaginaImportacaoItem& p = f.Importacao;
        ui::person::choose(f.PageControl1, f.TabImportacao);
        ui::person::choose(p.PageControl2, p.TabAdicao);
        host.expectForm(QStringLiteral("TF_NotaEntradaDetalheItemAdicao_Novo"), [&](ui::Form& dialogo) {
            auto& d = static_cast<TF_NotaEntradaDetalheItemAdicao_Novo&>(dialogo);
            // Both keys are in place as soon as the dialog opens: 31 from the sequence and 11 from
            // the item being edited.
            EXPECT_EQ(p.Q_Adicao.FieldByName(QStringLiteral("ID_ITEM_ENTRADA_ADICAO"))->AsFloat(), 31);
            EXPECT_EQ(p.Q_Adicao.FieldByName(QStringLiteral("SEQUENCIAL_ITEM_ENTRADA"))->AsFloat(), 11);
            host.expectMessage(
                QStringLiteral("O campo número adição deve ser informado!"), ui::mrOk, ui::mtWarning);
            ui::person::click(d.B_Grava);
            // The number is a text column, so the leading zeros stay, as the stored value further
            // down confirms.
            ui::person::fill(d.DBEditNumeroAdicao, QStringLiteral("001"));
            // An inactive supplier's code leaves no manufacturer.
            ui::person::fill(d.DBEditCodigoFabricante, QStringLiteral("881"));
            ui::person::focus(d.DBEditDesconto);
            host.expectMessage(
                QStringLiteral("Código do Fabricante inválido ou não informado!"), ui::mrOk, ui::mtWarning);
            ui::person::click(d.B_Grava);
            EXPECT_EQ(d.ActiveControl(), &d.DBEditCodigoFabricante);
            // Neither refused save may have reached the database.
            EXPECT_TRUE(db.enviados(QStringLiteral("^INSERT INTO NORVA_MAT\\.ITEM_ENTRADA_ADICAO")).empty());
            ui::person::fill(d.DBEditCodigoFabricante, QStringLiteral("880"));
            ui::person::focus(d.DBEditDesconto);
            EXPECT_EQ(d.DBTextFabricante.Caption(), QStringLiteral("SHANGHAI MOTORS"));
            ui::person::click(d.B_Grava);
            ui::person::click(d.B_Sair);
        });
        ui::person::click(p.b_AdicionaAdicao);
        // The item is stored first, then the addition.
        const auto insercoes = db.enviados(QStringLiteral("^INSERT INTO NORVA_MAT\\.ITEM_ENTRADA_ADICAO"));
        // Fatal on purpose, since front() on an empty list is undefined. Within the lambda it
        // leaves just the callback, not the test.
        ASSERT_EQ(insercoes.size(), 1u);
        // Names are folded to upper case so that the spelling in the statement does not matter.
        QVariantMap valores;
        for (const db::BoundParam& b : insercoes.front().params)
            valores[b.name.toUpper()] = b.value;
        // The manufacturer is stored by its entity key 8800, although the person typed the code
        // 880.
        EXPECT_EQ(valores.value(QStringLiteral("CODIGO_FABRICANTE")).toDouble(), 8800);
        EXPECT_EQ(valores.value(QStringLiteral("NUMERO_ADICAO")).toString(), QStringLiteral("001"));
        EXPECT_EQ(valores.value(QStringLiteral("SEQUENCIAL_ITEM_ENTRADA")).toDouble(), 11);
        // The blank before SET keeps this pattern from matching statements on ITEM_ENTRADA_ADICAO.
        EXPECT_FALSE(db.enviados(QStringLiteral("^UPDATE NORVA_MAT\\.ITEM_ENTRADA SET")).empty());
        sai(f);
    });
}

} // namespace
