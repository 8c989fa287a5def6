/*
 * Tests of the helpers that work on forms, grids and datasets: locking and focusing controls,
 * ordering toolbar buttons, exporting a grid to XLSX, detecting changed records, reopening and
 * closing queries. Forms are built in code, dialogs are answered by a ScriptedHost that the test
 * fills beforehand, and SQL is answered by a scripted server attached under the name kDataBase, by
 * which the helpers find their database. Expectations and results must therefore be queued before
 * the helper is called.
 */
#include <optional>

#include <QFile>
#include <QTemporaryDir>

#include "frame/U_NORVA.h"
#include "frame/U_NORVA_Arquivos.h"
#include "frame/U_NORVA_Controles.h"
#include "frame/U_NORVA_Fiscal.h"
#include "platform/db/Database.h"
#include "platform/db/Field.h"
#include "platform/db/MemoryDataset.h"
#include "platform/db/Query.h"
#include "platform/db/scripted/Server.h"
#include "platform/sys/Error.h"
#include "platform/text/Format.h"
#include "platform/ui/DbControls.h"
#include "platform/ui/Form.h"
#include "platform/ui/GridView.h"
#include "platform/ui/ScriptedHost.h"
#include "testing/XlsxReader.h"

#include <gtest/gtest.h>

namespace {

using namespace ui;

// An edit of a class of its own, derived from the plain edit.
class EditDerivado : public Edit {
public:
    // Passes its own class name to the base, so a test can tell helpers that compare the exact
    // class from those that accept descendants.
    EditDerivado(Component* owner, const QString& name, Control* parent)
        : Edit(owner, name, parent, QStringLiteral("TEditDerivado"))
    {
    }
};

// A form as the record forms lay theirs out: a page with nested panels, a panel holding a single
// edit, and a memo.
class TF_Teste : public Form {
public:
    // Each control takes a pointer to its parent, so parents are declared before their children;
    // C++ builds members in this order and destroys them in reverse.
    PageControl PC { this, "PC" };
    TabSheet TS_Um { this, "TS_Um", &PC };
    TabSheet TS_Dois { this, "TS_Dois", &PC };
    Label L_Dois { this, "L_Dois", &TS_Dois };
    Panel P_Externo { this, "P_Externo", &TS_Dois };
    Edit E_Nivel1 { this, "E_Nivel1", &P_Externo };
    Panel P_Interno { this, "P_Interno", &P_Externo };
    Edit E_Nivel2 { this, "E_Nivel2", &P_Interno };
    Memo M_Obs { this, "M_Obs", &P_Interno };
    MaskEdit ME_Data { this, "ME_Data", &P_Interno };
    Button B_Grava { this, "B_Grava", &P_Interno };
    CheckBox CB_Ativo { this, "CB_Ativo", &P_Interno };
    Label L_Rotulo { this, "L_Rotulo", &P_Interno };
    EditDerivado E_Derivado { this, "E_Derivado", &P_Interno };
    Panel P_Um { this, "P_Um", &TS_Um };
    Edit E_Sozinho { this, "E_Sozinho", &P_Um };
    Edit E_Pagina1 { this, "E_Pagina1", &TS_Um };

    TF_Teste()
        : Form(nullptr, "TF_Teste")
    {
        // Called in the constructor's body, when all the member controls already exist.
        DoCreate();
    }
};

class Controles : public ::testing::Test {
protected:
    TF_Teste form;

    Controles() { ensureQt(); }
};

TEST_F(Controles, HabilitaEdicaoControlesLocksNestedPanelsAndUnlocksThem)
{
    // 0 locks and 1 unlocks. Locked edits stay enabled but turn read-only, leave the Tab order and
    // take the menu colour; buttons and check boxes have no read-only state here and are disabled.
    HabilitaEdicaoControles(&form, 0);
    for (Edit* e : { &form.E_Nivel1, &form.E_Nivel2 }) {
        EXPECT_TRUE(e->ReadOnly()) << e->Name().toStdString();
        EXPECT_TRUE(e->Enabled());
        EXPECT_FALSE(e->TabStop());
        EXPECT_EQ(e->Color(), clMenu);
    }
    EXPECT_TRUE(form.M_Obs.ReadOnly());
    EXPECT_TRUE(form.M_Obs.TabStop()); // a locked memo can still be reached by Tab
    EXPECT_EQ(form.M_Obs.Color(), clMenu);
    EXPECT_FALSE(form.B_Grava.Enabled());
    EXPECT_FALSE(form.CB_Ativo.Enabled());
    // A panel with a single edit is taken as one control; exact classes only.
    EXPECT_FALSE(form.E_Sozinho.ReadOnly());
    EXPECT_FALSE(form.E_Derivado.ReadOnly());
    EXPECT_FALSE(form.ME_Data.ReadOnly());
    EXPECT_TRUE(form.ME_Data.Enabled());

    // With the single-edit panel itself as the starting point, its edit is reached, although the
    // call on the whole form passed it over.
    HabilitaEdicaoControles(&form.P_Um, 0);
    EXPECT_TRUE(form.E_Sozinho.ReadOnly());

    // Unlocking must also restore the Tab stop and the window colour, not only the read-only
    // state.
    HabilitaEdicaoControles(&form, 1);
    for (Edit* e : { &form.E_Nivel1, &form.E_Nivel2 }) {
        EXPECT_FALSE(e->ReadOnly());
        EXPECT_TRUE(e->TabStop());
        EXPECT_EQ(e->Color(), clWindow);
    }
    EXPECT_FALSE(form.M_Obs.ReadOnly());
    EXPECT_EQ(form.M_Obs.Color(), clWindow);
    EXPECT_TRUE(form.B_Grava.Enabled());
}

TEST_F(Controles, HabilitaControlesReachesEveryLevelByKind)
{
    // This helper goes by kind and not by exact class, so E_Derivado is locked too, and it
    // disables the memo and the mask edit instead of making them read-only. Labels and panels are
    // left alone.
    HabilitaControles(&form.TS_Dois, false);
    EXPECT_TRUE(form.E_Nivel1.ReadOnly());
    EXPECT_TRUE(form.E_Nivel2.ReadOnly());
    EXPECT_TRUE(form.E_Derivado.ReadOnly()); // a descendant of TEdit
    EXPECT_TRUE(form.E_Nivel2.Enabled());
    EXPECT_FALSE(form.M_Obs.Enabled()); // other edits are disabled
    EXPECT_FALSE(form.ME_Data.Enabled());
    EXPECT_FALSE(form.B_Grava.Enabled());
    EXPECT_FALSE(form.CB_Ativo.Enabled());
    EXPECT_TRUE(form.L_Rotulo.Enabled());
    EXPECT_TRUE(form.P_Interno.Enabled());
    // Lies on the other page, outside the control passed in, so it must not change.
    EXPECT_FALSE(form.E_Pagina1.ReadOnly());

    HabilitaControles(&form.TS_Dois, true);
    EXPECT_FALSE(form.E_Nivel2.ReadOnly());
    EXPECT_TRUE(form.M_Obs.Enabled());
    EXPECT_TRUE(form.B_Grava.Enabled());
}

TEST_F(Controles, HabilitaCampoSwitchesOneEditor)
{
    HabilitaCampo(&form.E_Nivel1, false);
    EXPECT_TRUE(form.E_Nivel1.ReadOnly());
    EXPECT_EQ(form.E_Nivel1.Color(), clMenu);
    HabilitaCampo(&form.E_Nivel1, true);
    EXPECT_FALSE(form.E_Nivel1.ReadOnly());
    EXPECT_EQ(form.E_Nivel1.Color(), clWindow);

    // Exact classes again: the derived edit and the button are passed over without an error.
    HabilitaEdicaoCampo(&form.E_Derivado, 0);
    EXPECT_FALSE(form.E_Derivado.ReadOnly());
    HabilitaEdicaoCampo(&form.B_Grava, 0);
    EXPECT_TRUE(form.B_Grava.Enabled());
}

TEST_F(Controles, FocaControleShowsItsPageAndFocusesIt)
{
    // Starts on the other page, since a control on a hidden page cannot take the focus: the helper
    // has to climb from E_Nivel2 through two panels to its page and show that first.
    form.PC.SetActivePage(&form.TS_Um);
    FocaControle(&form.E_Nivel2);
    EXPECT_EQ(form.PC.ActivePage(), &form.TS_Dois);
    EXPECT_TRUE(form.E_Nivel2.Focused());
}

TEST_F(Controles, ReposicionaBotoesToolBarOrdersByTag)
{
    Panel barra(&form, "P_Barra", &form.TS_Um);
    SpeedButton dois(&form, "B_Dois", &barra);
    SpeedButton zero(&form, "B_Zero", &barra);
    SpeedButton um(&form, "B_Um", &barra);
    SpeedButton oculto(&form, "B_Oculto", &barra);
    SpeedButton fora(&form, "B_Fora", &barra);
    const struct {
        SpeedButton* botao;
        int tag, largura;
    } botoes[] = { { &dois, 2, 50 }, { &zero, 0, 30 }, { &um, 3, 40 }, { &oculto, 1, 25 }, { &fora, 9, 20 } };
    for (const auto& b : botoes) {
        b.botao->SetTag(b.tag);
        // All start at 500, so a button still there afterwards was not moved.
        b.botao->SetBounds(500, 0, b.largura, 22);
    }
    oculto.Hide();

    // Positions add up the widths in tag order: tag 0 at 0, tag 2 at 0 + 30 = 30, tag 3 at 30 + 50
    // = 80. The hidden button and the one with tag 9 keep their place.
    ReposicionaBotoesToolBar(&barra);
    EXPECT_EQ(zero.Left(), 0);
    EXPECT_EQ(dois.Left(), 30); // the hidden tag 1 leaves no gap
    EXPECT_EQ(um.Left(), 80);
    EXPECT_EQ(oculto.Left(), 500);
    EXPECT_EQ(fora.Left(), 500);
}

TEST(ExportacaoArquivo, AsksForTheFileAndWhetherToReplaceIt)
{
    ensureQt();
    QTemporaryDir pasta;
    const QString existente = pasta.filePath("grid.xlsx");
    // An empty file is enough: only its existence leads to the question about replacing it.
    QFile f(existente);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();

    ScriptedHost host;
    // Turns a dialog that does not fit the script into a test failure.
    host.onFailure = [](const QString& falha) { ADD_FAILURE() << falha.toStdString(); };
    QString arquivo = "x";
    // An empty name stands for a cancelled chooser; the result must then be emptied, hence the "x"
    // it starts with.
    host.expectSaveFile("");
    SelecionaArquivoExportacao(arquivo);
    EXPECT_EQ(arquivo, "");

    // Answering No gives the same empty result as cancelling, so the caller has one case to test
    // for.
    host.expectSaveFile(existente).expectMessage(
        "Arquivo já existe. Deseja substituí-lo?", mrNo, mtConfirmation);
    SelecionaArquivoExportacao(arquivo);
    EXPECT_EQ(arquivo, "");

    host.expectSaveFile(existente).expectMessage("Arquivo já existe. Deseja substituí-lo?", mrYes);
    SelecionaArquivoExportacao(arquivo);
    EXPECT_EQ(arquivo, existente);

    // The file does not exist yet, so no question is scripted and none may appear.
    host.expectSaveFile(pasta.filePath("novo.xlsx"));
    SelecionaArquivoExportacao(arquivo);
    EXPECT_EQ(arquivo, pasta.filePath("novo.xlsx"));
    host.verify();
    ASSERT_FALSE(host.shown().empty());
}

TEST(Mensagens, WarningsOfTheFiscalAndFileHelpers)
{
    ensureQt();
    db::scripted::Server server;
    db::scripted::Connection connection(server);
    db::Database database(QString::fromLatin1(kDataBase));
    database.Attach(connection);
    // A result with columns but no rows: nothing is certified for this account and charge kind. It
    // answers both calls below.
    server.addResult("FROM NORVA_FIN.HOMOLOGACAO_BOLETO", { { "1", db::FieldType::Float } }, {});

    ScriptedHost host;
    host.onFailure = [](const QString& falha) { ADD_FAILURE() << falha.toStdString(); };
    // The charge kind 3 appears padded to five digits, and the account as the text given, not as
    // the sequence number 77.
    host.expectMessage("ATENÇÃO: Não está homologada a impressão de boleto para a conta 1234-5, espécie de "
                       "cobrança 00003  e não será possível a emissão do boleto, por favor, contacte o "
                       "administrador do sistema!",
        mrOk, mtWarning);
    EXPECT_FALSE(BoletoHomologado("1234-5", true, 3, 77));
    // Without the warning the answer is the same, and the count of one shown message proves the
    // silence.
    EXPECT_FALSE(BoletoHomologado("1234-5", false, 3, 77));
    ASSERT_EQ(host.shown().size(), 1u);
    EXPECT_EQ(host.shown()[0].caption, ".:: Advertência ::.");

    host.expectMessage(
        "Não é necessário instalar bibliotecas: a junção de arquivos PDF faz parte do sistema.", mrOk,
        mtInformation);
    // Only the call with true may show the message; a second one would find nothing in the script.
    InstalaBibliotecasPDF(true);
    InstalaBibliotecasPDF(false);
    host.verify();
}

class Registro : public ::testing::Test {
protected:
    db::MemoryDataset dados;

    // Leaves one posted record whose FOTO was never set, the starting point for the comparisons.
    Registro()
    {
        dados.AddField("CODIGO", db::FieldType::Integer);
        dados.AddField("NOME", db::FieldType::String, 20);
        dados.AddField("FOTO", db::FieldType::Blob);
        dados.CreateDataSet();
        dados.Append();
        dados.FieldByName("CODIGO")->SetAsInteger(1);
        dados.FieldByName("NOME")->SetAsString("ANA");
        dados.Post();
    }
};

TEST_F(Registro, RegistroAlteradoByState)
{
    // No dataset, or one that is only being browsed, counts as unchanged.
    EXPECT_FALSE(RegistroAlterado(nullptr));
    EXPECT_FALSE(RegistroAlterado(&dados));

    dados.Insert();
    // A new record counts as changed only once a field has received a value.
    EXPECT_FALSE(RegistroAlterado(&dados));
    dados.FieldByName("NOME")->SetAsString("BIA");
    EXPECT_TRUE(RegistroAlterado(&dados));
    dados.Cancel();

    dados.First();
    dados.Edit();
    dados.FieldByName("NOME")->SetAsString("EVA");
    EXPECT_TRUE(RegistroAlterado(&dados));
    // Putting the old value back makes the record unchanged again, so the check compares values
    // and does not rely on the field having been written to.
    dados.FieldByName("NOME")->SetAsString("ANA");
    EXPECT_FALSE(RegistroAlterado(&dados));
    // Blob fields count as well: here from no value to one byte.
    dados.FieldByName("FOTO")->SetAsBytes("x");
    EXPECT_TRUE(RegistroAlterado(&dados));
    dados.Cancel();

    dados.Close();
    EXPECT_FALSE(RegistroAlterado(&dados));
}

TEST(ReabreDataSet, ReopensAndEndsOnTheFirstWhenTheRecordIsGone)
{
    db::scripted::Server server;
    db::scripted::Connection connection(server);
    db::Database database(QString::fromLatin1(kDataBase));
    database.Attach(connection);
    const std::vector<db::Column> colunas = { { "CODIGO", db::FieldType::Float } };
    // The closing 2 lets this answer serve the opening and the first reopening; the next one,
    // without code 2, serves the last reopening.
    server.addResult("FROM NORVA_MAT.TESTE", colunas, { { 1.0 }, { 2.0 }, { 3.0 } }, 2);
    server.addResult("FROM NORVA_MAT.TESTE", colunas, { { 1.0 }, { 3.0 } });

    db::Query q(QString::fromLatin1(kDataBase));
    q.SQL().Add("SELECT CODIGO FROM NORVA_MAT.TESTE");
    q.Open();
    q.Next();
    ReabreDataSet(q);
    // One statement for the opening and one for the reopening: the query really runs again.
    EXPECT_EQ(server.statements().size(), 2u);
    EXPECT_TRUE(q.Active());

    q.Next();
    ReabreDataSet(q); // the record is gone
    EXPECT_EQ(q.FieldByName("CODIGO")->AsInteger(), 1);
}

// A list form's grid: columns reordered, one hidden, display formats on the column and on the field,
// and the view sorted by value, so that view order differs from the dataset's.
class GradeExportacao : public ::testing::Test {
protected:
    // The dataset comes before the data source that points to it, and the form before the grid,
    // view and columns that it owns.
    QTemporaryDir pasta;
    ScriptedHost host;
    db::MemoryDataset dados;
    db::DataSource fonte { &dados };
    Form form { nullptr, "TF_Lista" };
    Grid grd_Notas { &form, "grd_Notas", &form };
    GridDBTableView view { &form, "view", &grd_Notas };
    GridDBColumn colCodigo { &form, "colCodigo", &view };
    GridDBColumn colNome { &form, "colNome", &view };
    GridDBColumn colValor { &form, "colValor", &view };
    GridDBColumn colEmissao { &form, "colEmissao", &view };
    GridDBColumn colObs { &form, "colObs", &view };

    GradeExportacao()
    {
        ensureQt();
        host.onFailure = [](const QString& falha) { ADD_FAILURE() << falha.toStdString(); };
        dados.AddField("CODIGO", db::FieldType::Integer);
        dados.AddField("NOME", db::FieldType::String, 30);
        dados.AddField("VALOR", db::FieldType::Float);
        dados.AddField("EMISSAO", db::FieldType::DateTime)->SetDisplayFormat("dd/mm/yyyy hh:nn");
        dados.AddField("OBS", db::FieldType::String, 30);
        dados.CreateDataSet();
        // Six o'clock is a quarter of a day, which gives the exact fraction .25 in the sheet's
        // date serial.
        const QDateTime emissao(QDate(2024, 3, 15), QTime(6, 0));
        const struct {
            int codigo;
            const char* nome;
            double valor;
            QVariant emissao;
        } linhas[] = { { 1, "Frigorífico Sul", 1500.5, emissao }, { 2, "Ana", 20, QVariant() },
            { 3, "Fazenda \"Boa\"", 300, emissao } };
        for (const auto& l : linhas) {
            dados.Append();
            dados.FieldByName("CODIGO")->SetAsInteger(l.codigo);
            dados.FieldByName("NOME")->SetAsString(QString::fromUtf8(l.nome));
            dados.FieldByName("VALOR")->SetAsFloat(l.valor);
            dados.FieldByName("EMISSAO")->SetValue(l.emissao);
            // Filled in every row, so that its absence from the file can only come from the column
            // being hidden.
            dados.FieldByName("OBS")->SetAsString("x");
            dados.Post();
        }
        const struct {
            GridDBColumn* coluna;
            const char* campo;
        } campos[] = { { &colCodigo, "CODIGO" }, { &colNome, "NOME" }, { &colValor, "VALOR" },
            { &colEmissao, "EMISSAO" }, { &colObs, "OBS" } };
        for (const auto& c : campos)
            c.coluna->SetFieldName(c.campo);
        view.SetDataSource(&fonte);
        colNome.SetCaption("Fornecedor");
        colValor.SetCaption("Valor");
        colValor.SetDisplayFormat("R$ ,0.00;-,0.00;");
        colObs.SetVisible(false);
        // Moves the first column to the end; the visible order becomes NOME, VALOR, EMISSAO,
        // CODIGO, the file's columns A to D.
        colCodigo.SetIndex(4);
        // Descending values 1500.5, 300 and 20 put the codes in the order 1, 3, 2, unlike the
        // dataset's 1, 2, 3.
        colValor.SetSortOrder(soDescending);
    }

    QString arquivo(const QString& nome) const { return pasta.filePath(nome); }
};

TEST_F(GradeExportacao, WritesTheVisibleColumnsAndTheRowsInViewOrder)
{
    // Sets a known position; the check of RecNo after the export shows that the user's current
    // record is kept.
    dados.First();
    host.expectSaveFile(arquivo("notas.xlsx"))
        .expectMessage("Exportação do grid concluída.", mrOk, mtInformation);
    ExportaGridExcel(&grd_Notas);
    host.verify();
    EXPECT_EQ(dados.RecNo(), 1);

    const test::Workbook planilha(arquivo("notas.xlsx"));
    ASSERT_EQ(planilha.sheets.size(), 1u);
    const auto& celulas = planilha.sheets[0];
    // A sheet stores a date as days since 30 December 1899 and the time as a fraction: 15 March
    // 2024 at 06:00 is 45366.25.
    const QString serial = QString::number(QDate(1899, 12, 30).daysTo(QDate(2024, 3, 15))) + ".25";
    // The column's display format in the sheet's notation: literals are quoted, the comma becomes
    // #,##0 grouping, and the empty third section, for zero, takes the first one's format. In the
    // date format below, the minutes nn likewise become mm.
    const QString moeda = "\"R$ \"#,##0.00;\"-\"#,##0.00;\"R$ \"#,##0.00";
    const struct {
        const char* ref;
        QString valor;
        QString formato;
    } esperadas[] = {
        { "A1", "Fornecedor", "" },
        { "B1", "Valor", "" },
        { "C1", "EMISSAO", "" },
        { "D1", "CODIGO", "" },
        { "A2", QString::fromUtf8("Frigorífico Sul"), "" },
        { "B2", "1500.5", moeda },
        { "C2", serial, "dd/mm/yyyy hh:mm" },
        { "D2", "1", "" },
        { "A3", "Fazenda \"Boa\"", "" },
        { "B3", "300", moeda },
        { "D3", "3", "" },
        { "A4", "Ana", "" },
        { "B4", "20", moeda },
        { "D4", "2", "" },
    };
    for (const auto& e : esperadas) {
        // An assertion, because at() would throw for a missing cell; the trace names the cell.
        ASSERT_TRUE(celulas.count(e.ref)) << e.ref;
        EXPECT_EQ(celulas.at(e.ref).value, e.valor) << e.ref;
        EXPECT_EQ(celulas.at(e.ref).format, e.formato) << e.ref;
    }
    EXPECT_FALSE(celulas.count("C4")); // a null date is an empty cell
    EXPECT_FALSE(celulas.count("E1")); // the hidden column
    EXPECT_FALSE(celulas.count("A5"));
}

TEST_F(GradeExportacao, AGroupedGridIsWrittenWithEveryGroupExpanded)
{
    // Grouped by the code and collapsed on screen: the file still holds each group's row and its
    // records, and no empty line for a group.
    colCodigo.SetGroupIndex(0);
    // Collapsing after grouping hides the records from the view's visible rows, the state in which
    // an export of what is on screen would lose them.
    view.FullCollapse();
    host.expectSaveFile(arquivo("grupos.xlsx"))
        .expectMessage("Exportação do grid concluída.", mrOk, mtInformation);
    ExportaGridExcel(&grd_Notas);
    host.verify();

    const test::Workbook planilha(arquivo("grupos.xlsx"));
    const auto& celulas = planilha.sheets.at(0);
    // Row 1 holds the headers. A group's text is the column's caption, the value and, in brackets,
    // its number of records. The groups follow the code, so Ana now comes before Fazenda, although
    // the sort by value puts her last.
    const struct {
        const char* ref;
        const char* valor;
    } esperadas[] = {
        { "A2", "CODIGO: 1 (1)" },
        { "A3", "Frigorífico Sul" },
        { "A4", "CODIGO: 2 (1)" },
        { "A5", "Ana" },
        { "A6", "CODIGO: 3 (1)" },
        { "A7", "Fazenda \"Boa\"" },
    };
    for (const auto& e : esperadas) {
        ASSERT_TRUE(celulas.count(e.ref)) << e.ref;
        EXPECT_EQ(celulas.at(e.ref).value, QString::fromUtf8(e.valor)) << e.ref;
    }
    EXPECT_FALSE(celulas.count("B2")); // a group row holds only its text
    EXPECT_FALSE(celulas.count("A8"));
}

TEST_F(GradeExportacao, ChoosesTheExportByTheExtension)
{
    // Cancelled: nothing is written or shown.
    host.expectSaveFile("");
    ExportaGridExcel(&grd_Notas);

    // The comparison ignores case and looks at the last extension only, so "notas.xlsx.bak" is
    // refused. Just a name without an extension gets one added.
    const struct {
        const char* escolhido;
        const char* gravado; // empty: refused
    } casos[] = {
        { "notas", "notas.xlsx" }, // a name typed without extension
        { "NOTAS.XLS", "NOTAS.XLS" }, // XLSX content under the name asked for
        { "notas.Xlsx", "notas.Xlsx" },
        { "notas.csv", "" },
        { "notas.xlsx.bak", "" },
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.escolhido);
        host.expectSaveFile(arquivo(c.escolhido));
        if (*c.gravado == 0) {
            // Caught by hand and not with EXPECT_THROW, because the message text is checked too.
            try {
                ExportaGridExcel(&grd_Notas);
                ADD_FAILURE() << "no error";
            } catch (const sys::Error& e) {
                EXPECT_EQ(e.text(), "Extensão de arquivo não suportada!");
            }
            // The refusal must come before anything is created on disk; no closing message is
            // scripted for it either.
            EXPECT_FALSE(QFile::exists(arquivo(c.escolhido)));
            continue;
        }
        host.expectMessage("Exportação do grid concluída.", mrOk);
        ExportaGridExcel(&grd_Notas);
        QFile gravado(arquivo(c.gravado));
        ASSERT_TRUE(gravado.open(QIODevice::ReadOnly));
        // XLSX is a ZIP container, whose files begin with these two letters; that also holds for
        // the name ending in XLS.
        EXPECT_EQ(gravado.read(2), "PK");
    }
    host.verify();
}

TEST_F(GradeExportacao, AFileThatCannotBeWrittenIsAnErrorNotASuccess)
{
    // The folders do not exist, so the file cannot be created. The message of success is left out
    // of the script and must not appear.
    host.expectSaveFile(arquivo("sem/pasta/notas.xlsx"));
    EXPECT_THROW(ExportaGridExcel(&grd_Notas), sys::Error);
    host.verify();
    EXPECT_EQ(host.shown().size(), 1u); // the file chooser only
}

class Diferimento : public ::testing::Test {
protected:
    db::scripted::Server server;
    db::scripted::Connection connection { server };
    db::Database database { QString::fromLatin1(kDataBase) };
    db::MemoryDataset dados;
    db::DataSource fonte { &dados };
    Form form { nullptr, "TF_Item" };
    DBEdit edtIcmsDiferido { &form, "edtIcmsDiferido", &form };

    Diferimento()
    {
        ensureQt();
        database.Attach(connection);
        dados.AddField("ICMS_DIFERIDO", db::FieldType::Float);
        dados.CreateDataSet();
        // The record is never posted, so it stays in insert state and both the test and the helper
        // can write to its field.
        dados.Append();
        dados.FieldByName("ICMS_DIFERIDO")->SetAsFloat(12.5);
        edtIcmsDiferido.SetDataSource(&fonte);
        edtIcmsDiferido.SetDataField("ICMS_DIFERIDO");
    }
};

TEST_F(Diferimento, HabilitaCampoDiferimentoByFlagOrByTheTaxSituation)
{
    const std::vector<db::Column> coluna = { { "DIFERIMENTO", db::FieldType::Float } };
    // A flag of 0 or 1 decides alone, even with a code given. With -1 the tax situation's row
    // decides, and an empty code then means disabled without asking the database.
    const struct {
        const char* codigo;
        int flag;
        std::optional<double> diferimento; // the table's answer; none: no statement expected
        bool habilitado;
    } casos[] = {
        { "051", -1, 1.0, true },
        { "051", -1, 0.0, false },
        { "", -1, std::nullopt, false },
        { "051", 1, std::nullopt, true },
        { "051", 0, std::nullopt, false },
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(c.codigo) + " " + std::to_string(c.flag));
        // Empties the statement log, so the count below belongs to this case alone.
        server.clearLog();
        if (c.diferimento)
            server.addResult("FROM Norva_fis.Situacao_Tributaria", coluna, { { *c.diferimento } }, 1);
        // Starts in the opposite state, so the expected one can only come from the helper.
        edtIcmsDiferido.SetEnabled(!c.habilitado);
        dados.FieldByName("ICMS_DIFERIDO")->SetAsFloat(12.5);

        HabilitaCampoDiferimento(c.codigo, &edtIcmsDiferido, c.flag);
        EXPECT_EQ(edtIcmsDiferido.Enabled(), c.habilitado);
        EXPECT_EQ(edtIcmsDiferido.Color(), c.habilitado ? clWindow : clMenu);
        // Disabling also sets the field to 0, so no deferred amount stays behind an edit the user
        // cannot reach; enabling keeps the 12.5.
        EXPECT_EQ(dados.FieldByName("ICMS_DIFERIDO")->AsFloat(), c.habilitado ? 12.5 : 0.0);
        const auto enviados = server.statements();
        ASSERT_EQ(enviados.size(), c.diferimento ? 1u : 0u);
        if (c.diferimento) {
            EXPECT_EQ(enviados[0].text,
                "SELECT diferimento FROM Norva_fis.Situacao_Tributaria "
                "WHERE codigo_situacao_tributaria = :1");
            // The code is bound as text, which keeps the leading zero of "051".
            EXPECT_EQ(enviados[0].params.at(0).value, QVariant(QString("051")));
        }
    }

    // A code without a row cannot become an integer; the edit is left as it was.
    server.addResult("FROM Norva_fis.Situacao_Tributaria", coluna, {}, 1);
    edtIcmsDiferido.SetEnabled(true);
    dados.FieldByName("ICMS_DIFERIDO")->SetAsFloat(12.5);
    // The conversion fails before the edit or the field is touched, so the caller finds both as
    // they were.
    EXPECT_THROW(HabilitaCampoDiferimento("999", &edtIcmsDiferido, -1), text::ConvertError);
    EXPECT_TRUE(edtIcmsDiferido.Enabled());
    EXPECT_EQ(dados.FieldByName("ICMS_DIFERIDO")->AsFloat(), 12.5);
}

TEST(FechaQueries, ClosesTheQueryComponentsOfTheForm)
{
    ensureQt();
    db::scripted::Server server;
    db::scripted::Connection connection(server);
    db::Database database(QString::fromLatin1(kDataBase));
    database.Attach(connection);
    // Given without a count, this one result answers all three queries opened below.
    server.addResult("FROM NORVA_MAT.TESTE", { { "CODIGO", db::FieldType::Float } }, { { 1.0 } });

    struct TF_Consulta : Form {
        TF_Consulta()
            : Form(nullptr, "TF_Consulta")
        {
        }
        OwnedQuery Q_Um { this, "Q_Um" };
        OwnedQuery Q_Fechada { this, "Q_Fechada" };
        // Built without an owner, so the form does not list it among its components and
        // FechaQueries cannot find it.
        db::Query Q_Avulsa { QString::fromLatin1(kDataBase) }; // not a component of the form
        db::MemoryDataset M_Memoria;
    } form;
    // Created at run time, as opposed to the members, to show that ownership and not membership
    // decides what is closed.
    auto* criada = new OwnedQuery(&form, "Q_Criada"); // freed by the form
    // Component names are looked up without regard to case.
    EXPECT_EQ(form.FindComponent("q_um"), &form.Q_Um);
    EXPECT_EQ(form.Q_Um.ClassName(), "TQuery");
    // The casts give the list one element type, which the range-for needs to deduce it. Q_Fechada
    // is left out on purpose, to show that a query already closed does no harm.
    for (db::Query* q :
        { static_cast<db::Query*>(&form.Q_Um), &form.Q_Avulsa, static_cast<db::Query*>(criada) }) {
        q->SQL().Add("SELECT CODIGO FROM NORVA_MAT.TESTE");
        q->Open();
    }
    form.M_Memoria.AddField("X", db::FieldType::Integer);
    form.M_Memoria.CreateDataSet();

    FechaQueries(&form);
    EXPECT_FALSE(form.Q_Um.Active());
    EXPECT_FALSE(criada->Active());
    EXPECT_FALSE(form.Q_Fechada.Active());
    // Still open, like the memory dataset: being a member of the form's class is not enough to be
    // closed.
    EXPECT_TRUE(form.Q_Avulsa.Active());
    EXPECT_TRUE(form.M_Memoria.Active());
}

} // namespace
