// The small record forms of the incoming-invoice detail form, driven as a clerk drives them over a
// scripted database: the freight link's goods invoice, an attachment's file, and the related
// documents' tabs and their look-ups.

#include <functional>
#include <memory>

#include <QTemporaryDir>

#include "frame/U_NORVA.h"
#include "framework/DialogosGlobais.h"
#include "platform/core/ScopedValue.h"
#include "platform/db/Database.h"
#include "platform/db/Field.h"
#include "platform/db/MemoryDataset.h"
#include "platform/db/Query.h"
#include "platform/db/UpdateSQL.h"
#include "platform/db/scripted/Server.h"
#include "platform/sys/TextFile.h"
#include "platform/ui/Application.h"
#include "platform/ui/Person.h"
#include "platform/ui/ScriptedHost.h"
#include "purchase/invoices/subforms/U_Nota_Entrada_Detalhe_Anexos_Novo.h"
#include "purchase/invoices/subforms/U_Nota_Entrada_Frete_Novo.h"
#include "purchase/invoices/subforms/U_Nota_entrada_Detalhe_Documento_Referenciados_Novo.h"

#include <gtest/gtest.h>

namespace {

using db::FieldType;
using db::scripted::Answer;
using db::scripted::Call;
using db::scripted::Row;

// Asked when a form is left with unsaved changes. A test queues the answer before the click that
// raises the question.
const QString kPerguntaGravar = QStringLiteral("Dados alterados. Deseja gravar o registro?");

// A module database, the list form's invoice (key 1 of company 3, supplier 501) and the record
// dataset a detail form hands to its record forms: cached updates whose statements do nothing
// unless a test gives them.
class Subformularios : public ::testing::Test {
protected:
    Subformularios()
        : connection(server)
        , database(QString::fromLatin1(kDataBase))
    {
        // registro and the queries of the forms find their connection through the name kDataBase,
        // so the scripted connection has to be attached before the first of them is opened.
        database.Attach(connection);
        // Whatever the scripted host reports as a failure becomes a failure of the running test,
        // without stopping it.
        host.onFailure = [](const QString& failure) { ADD_FAILURE() << failure.toStdString(); };
        // With all three flags at zero the record forms accept the new rows and the alterations
        // that the tests make.
        server.addResult(QStringLiteral("get_NO_INSERT"),
            { { "NO_INSERT", FieldType::Float }, { "NO_UPDATE", FieldType::Float },
                { "NO_DELETE", FieldType::Float } },
            { { 0.0, 0.0, 0.0 } });
        // The time of 14:30 is deliberate in its effect: the producer-note test expects midnight
        // of the same day, so a date copied with its time would be noticed.
        server.addResult(QStringLiteral("^SELECT SYSDATE FROM DUAL$"), { { "SYSDATE", FieldType::DateTime } },
            { { QDateTime(QDate(2024, 5, 9), QTime(14, 30)) } });
        for (const char* c : { "SEQUENCIAL_NOTA_ENTRADA", "CODIGO_EMPRESA", "CODIGO_FORNECEDOR",
                 "CODIGO_CLIENTE", "RATEIO_MANUAL" })
            nota.AddField(QString::fromLatin1(c), FieldType::Float);
        nota.AddField(QStringLiteral("TIPO_DOCUMENTOS_RELACIONADOS"), FieldType::String, 2);
        nota.AddField(QStringLiteral("RAZAO_SOCIAL_EMPRESA"), FieldType::String, 60);
        nota.CreateDataSet();
        nota.Append();
        const std::pair<const char*, QVariant> valores[] = { { "SEQUENCIAL_NOTA_ENTRADA", 1.0 },
            { "CODIGO_EMPRESA", 3.0 }, { "CODIGO_FORNECEDOR", 501.0 }, { "CODIGO_CLIENTE", 0.0 },
            { "RATEIO_MANUAL", 0.0 }, { "RAZAO_SOCIAL_EMPRESA", QStringLiteral("Frigorífico Filial Sul") } };
        // TIPO_DOCUMENTOS_RELACIONADOS gets no value here and stays null. The tests of the related
        // documents set it through defineNota before they open the form.
        for (const auto& [c, v] : valores)
            nota.FieldByName(QString::fromLatin1(c))->SetValue(v);
        nota.Post();
    }

    // An expectation still pending means that a message or form the test announced never appeared.
    // Checking it here covers every test of the derived fixtures.
    ~Subformularios() override
    {
        EXPECT_TRUE(host.pending().isEmpty()) << host.pending().join(u'\n').toStdString();
    }

    // Opens the record dataset with these columns and no row.
    void abreRegistro(std::vector<db::Column> colunas)
    {
        // The statement stands for no real query: it exists so that the server can answer it with
        // the given columns and an empty result, which lets each fixture define the record it
        // needs.
        server.addResult(QStringLiteral("^SELECT REGISTRO FROM DUAL$"), std::move(colunas), {});
        registro.SQL().SetText(QStringLiteral("SELECT REGISTRO FROM DUAL"));
        registro.SetUpdateObject(&upd);
        registro.SetCachedUpdates(true);
        registro.Open();
    }

    QVariant campo(const char* nome) const
    {
        return registro.FieldByName(QString::fromLatin1(nome))->Value();
    }

    // The row was posted by the constructor, so it has to go back into edit for the change and be
    // posted again before a form reads it.
    void defineNota(const char* c, const QVariant& v)
    {
        nota.Edit();
        nota.FieldByName(QString::fromLatin1(c))->SetValue(v);
        nota.Post();
    }

    // Searches the server's log without regard to case and returns copies in the order in which
    // the statements were sent. The result stays usable after clearLog, which some tests call
    // between two steps.
    std::vector<db::scripted::LogEntry> enviados(const QString& padrao) const
    {
        std::vector<db::scripted::LogEntry> r;
        for (const auto& e : server.statements())
            if (e.text.contains(QRegularExpression(padrao, QRegularExpression::CaseInsensitiveOption)))
                r.push_back(e);
        return r;
    }

    db::scripted::Server server;
    db::scripted::Connection connection;
    db::Database database;
    ui::ScriptedHost host;
    // Turns an exception that escapes an event handler into an error message. The host then
    // compares it with the expected messages, so a test can announce a refusal in the same way as
    // any other dialog.
    ui::ScopedExceptionHandler tratador { [](const std::exception& error) {
        ui::MessageDlg(QString::fromUtf8(error.what()), ui::mtError, ui::mbOK);
    } };
    TF_PesquisaGlobal2 pesquisa { nullptr };
    // Puts the fixture's own search form behind the global that the record forms use, and restores
    // the old value at the end. Declared after pesquisa, it is undone first, so the global never
    // points at a destroyed form.
    core::ScopedValue<GlobalForm<TF_PesquisaGlobal2>> global { F_PesquisaGlobal2, &pesquisa };
    db::MemoryDataset nota;
    db::Query registro { QString::fromLatin1(kDataBase) };
    db::UpdateSQL upd;
    db::DataSource ds { &registro };
};

// ---- Freight link

class FreteNota : public Subformularios {
protected:
    FreteNota()
    {
        // NOTA_ENTRADA is a text column here although the invoice table holds a number. That is
        // what allows a typed "9x1" to reach the form's own check of the number.
        abreRegistro({ { "SEQUENCIAL_FRETE_NOTA_ENTRADA", FieldType::Float },
            { "SEQUENCIAL_NOTA_FRETE", FieldType::Float }, { "SEQUENCIAL_NOTA_ENTRADA", FieldType::Float },
            { "NOTA_ENTRADA", FieldType::String, 10 }, { "CODIGO_FORNECEDOR", FieldType::Float },
            { "RAZAO_SOCIAL", FieldType::String, 60 } });
        server.addResult(QStringLiteral("SELECT Razao_Social FROM NORVA_MAT\\.FORNECEDOR"),
            { { "RAZAO_SOCIAL", FieldType::String, 60 } }, { { QStringLiteral("TRANSPORTES SERRA") } });
        // Goods invoices: 900 twice for supplier 501, 901 in company 3 and in company 4, 902 only in 4.
        server.addTable({ QStringLiteral("NOTA_ENTRADA"),
            { { "SEQUENCIAL_NOTA_ENTRADA", FieldType::Float }, { "NOTA_ENTRADA", FieldType::Float },
                { "CODIGO_FORNECEDOR", FieldType::Float }, { "CODIGO_EMPRESA", FieldType::Float } },
            { { 41.0, 900.0, 501.0, 3.0 }, { 42.0, 900.0, 501.0, 3.0 }, { 43.0, 901.0, 501.0, 3.0 },
                { 44.0, 901.0, 501.0, 4.0 }, { 45.0, 902.0, 501.0, 4.0 } } });
        // Compares all three bound values with the table. For supplier 501 and company 3, number
        // 900 gives the keys 41 and 42, 901 gives 43 alone, and 902 gives none because its single
        // row belongs to company 4.
        server.addHandler(
            QStringLiteral("^SELECT /\\*PRG #1753\\*/ SEQUENCIAL_NOTA_ENTRADA FROM norva_mat\\.nota_entrada"),
            [](Call& call) {
                auto& t = call.table(QStringLiteral("NOTA_ENTRADA"));
                return t.select(t.find([&](const Row& r) {
                    return r[1] == call.value(QStringLiteral("NOTA_ENTRADA"))
                        && r[2] == call.value(QStringLiteral("CODIGO_FORNECEDOR"))
                        && r[3] == call.value(QStringLiteral("CODIGO_EMPRESA"));
                }),
                    { QStringLiteral("SEQUENCIAL_NOTA_ENTRADA") });
            });
        // The rows of the selection list, fixed to the two invoices that bear the number 900. The
        // last column is the key that the form takes over from the chosen row.
        server.addResult(QStringLiteral("\"Sequencial\""),
            { { "Nota Entrada", FieldType::Float }, { "Série", FieldType::String, 3 },
                { "Espécie", FieldType::String, 5 }, { "Data Entrada", FieldType::DateTime },
                { "Data Emissão", FieldType::DateTime }, { "Sequencial", FieldType::Float } },
            { { 900.0, QStringLiteral("1"), QStringLiteral("NFE"), QVariant(), QVariant(), 41.0 },
                { 900.0, QStringLiteral("2"), QStringLiteral("NFE"), QVariant(), QVariant(), 42.0 } });
        // Built here and not among the member initialisers because the record dataset behind ds
        // has to be open with its columns first.
        form = std::make_unique<TF_Nota_Entrada_Frete_Novo>(nullptr, ds, nota);
    }

    ~FreteNota() override { form.reset(); }

    void novo(const std::function<void(TF_Nota_Entrada_Frete_Novo&)>& play)
    {
        // The expectation is queued first because NovoRegistro shows the form and returns after it
        // has been closed. The play function runs in between, with the form open on the new row.
        host.expectForm(QStringLiteral("TF_Nota_Entrada_Frete_Novo"),
            [play](ui::Form& f) { play(static_cast<TF_Nota_Entrada_Frete_Novo&>(f)); });
        form->NovoRegistro(registro);
    }

    std::unique_ptr<TF_Nota_Entrada_Frete_Novo> form;
};

// The form is first given a unique number so that it holds the key 43. An ambiguous number is then
// tried twice: a cancelled choice must leave 43 in place, and a choice made during the save must
// replace it.
TEST_F(FreteNota, TwoInvoicesWithTheTypedNumberForceAChoiceAndACancelKeepsTheKeyItHad)
{
    const QString aviso = QStringLiteral(
        "Existe  mais de uma Nota de Entrada com o Número 900 cadastrada para este Fornecedor\n"
        "Por favor clique em OK e selecione a Nota desejada");
    novo([&](TF_Nota_Entrada_Frete_Novo& f) {
        // The number look-up waits for a supplier.
        EXPECT_FALSE(f.b_Nota.Enabled());
        ui::person::fill(f.DBEdit1, QStringLiteral("501"));
        ui::person::fill(f.DBEdit2, QStringLiteral("901"));
        EXPECT_TRUE(f.b_Nota.Enabled());
        EXPECT_EQ(campo("RAZAO_SOCIAL").toString(), "TRANSPORTES SERRA");
        f.ObtemSequencialNota();
        // Only the freight invoice's company is searched.
        EXPECT_EQ(campo("SEQUENCIAL_NOTA_ENTRADA").toDouble(), 43.0);

        // Number 900 matches two invoices, so the form warns and opens the selection list. Both
        // expectations are queued before the call, in the order in which they appear.
        ui::person::fill(f.DBEdit2, QStringLiteral("900"));
        host.expectMessage(aviso, ui::mrOk, ui::mtWarning);
        host.expectForm(QStringLiteral("TF_PesquisaGlobal2"), ui::mrCancel);
        f.ObtemSequencialNota();
        EXPECT_EQ(campo("SEQUENCIAL_NOTA_ENTRADA").toDouble(), 43.0);

        host.expectMessage(aviso, ui::mrOk, ui::mtWarning);
        host.expectForm(QStringLiteral("TF_PesquisaGlobal2"), [&](ui::Form&) {
            EXPECT_EQ(pesquisa.Query.RecordCount(), 2);
            // The number, supplier and company are bound, not written into the look-up's text.
            EXPECT_EQ(pesquisa.Query.ParamByName(QStringLiteral("pNota"))->Value().toDouble(), 900.0);
            EXPECT_EQ(pesquisa.Query.ParamByName(QStringLiteral("pFornecedor"))->Value().toDouble(), 501.0);
            EXPECT_EQ(pesquisa.Query.ParamByName(QStringLiteral("pEmpresa"))->Value().toDouble(), 3.0);
            EXPECT_FALSE(pesquisa.Query.SQL().Text().contains(QStringLiteral("501")));
            // Moves to the second of the two rows before confirming. The key 42 checked at the end
            // therefore comes from the row chosen and not from the first one found.
            pesquisa.Query.Last();
            ui::person::click(pesquisa.B_OK);
        });
        // Saving runs the number look-up again by itself, which is why the warning and the list
        // were queued once more just before this click.
        ui::person::click(f.B_Grava);
    });
    EXPECT_EQ(registro.State(), db::DataSetState::Browse);
    EXPECT_EQ(campo("SEQUENCIAL_NOTA_ENTRADA").toDouble(), 42.0);
    const auto buscas = enviados(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA FROM norva_mat\\.nota_entrada"));
    ASSERT_FALSE(buscas.empty());
    // Goes through each search for the key that was sent, including the repeated ones, and checks
    // that wherever a company is bound it is company 3, the one of the freight invoice.
    for (const auto& b : buscas)
        for (const auto& p : b.params)
            if (p.name == QLatin1String("CODIGO_EMPRESA")) {
                EXPECT_EQ(p.value.toDouble(), 3.0);
            }
}

// Each case first obtains the key 43 from a valid number, so that an empty key afterwards proves
// that it was cleared and not merely never set.
TEST_F(FreteNota, ANumberNoInvoiceBearsClearsTheKeyAndANumberThatIsNoIntegerIsRefused)
{
    struct Caso {
        const char* numero;
        bool recusado;
    };
    // 902 is a proper number but exists in company 4 alone, so the row is saved without a key. The
    // other three, letters, an empty text and a fraction, are no integers and stop the save.
    const Caso casos[] = { { "902", false }, { "9x1", true }, { "", true }, { "90.5", true } };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.numero);
        novo([&](TF_Nota_Entrada_Frete_Novo& f) {
            ui::person::fill(f.DBEdit1, QStringLiteral("501"));
            ui::person::fill(f.DBEdit2, QStringLiteral("901"));
            f.ObtemSequencialNota();
            ASSERT_EQ(campo("SEQUENCIAL_NOTA_ENTRADA").toDouble(), 43.0);
            ui::person::fill(f.DBEdit2, QString::fromLatin1(caso.numero));
            if (caso.recusado) {
                host.expectMessage(
                    MensagemNumeroNotaInvalido(QString::fromLatin1(caso.numero)), ui::mrOk, ui::mtError);
                ui::person::click(f.B_Grava);
                // A refused number leaves the form open and the row in insert, so the clerk can
                // correct it. The key is already cleared at this point, so the old invoice cannot
                // be saved with the new text.
                EXPECT_TRUE(f.Showing());
                EXPECT_EQ(registro.State(), db::DataSetState::Insert);
                EXPECT_TRUE(campo("SEQUENCIAL_NOTA_ENTRADA").isNull());
                host.expectMessage(kPerguntaGravar, ui::mrNo);
                ui::person::click(f.B_Sair);
            } else {
                ui::person::click(f.B_Grava);
            }
        });
        EXPECT_EQ(registro.State(), db::DataSetState::Browse);
        // After a refusal the form is left with the answer no and the inserted row is dropped,
        // hence 0 rows. The accepted 902 leaves its one row.
        EXPECT_EQ(registro.RecordCount(), caso.recusado ? 0 : 1);
        if (!caso.recusado) {
            EXPECT_TRUE(campo("SEQUENCIAL_NOTA_ENTRADA").isNull());
        }
        // Drops the cached row and reads the empty result again, so the next case starts without
        // rows and its count means something.
        registro.CancelUpdates();
        registro.Close();
        registro.Open();
    }
}

// ---- Attachment

TEST(NomeArquivoSemPasta, OnlyTheLastPathComponentIsKept)
{
    // Both kinds of separator are recognised whatever the platform. A name without a folder comes
    // back whole, and a path that ends in a separator has no last component, so the result is
    // empty.
    const std::pair<const char*, const char*> casos[] = { { "/home/ana/notas/nf 123.pdf", "nf 123.pdf" },
        { "C:\\Notas\\2024\\boleto.png", "boleto.png" }, { "xml.xml", "xml.xml" }, { "/tmp/", "" } };
    for (const auto& [caminho, nome] : casos)
        EXPECT_EQ(NomeArquivoSemPasta(QString::fromLatin1(caminho)), QString::fromLatin1(nome)) << caminho;
}

// An attachment is written in two steps: the row goes through the statements of upd, without the
// file, and OnCommit then stores the file by a separate update. The scripted table ANEXOS receives
// both, so a test can compare the stored bytes with the original.
class AnexoNota : public Subformularios {
protected:
    AnexoNota()
    {
        abreRegistro(
            { { "ID_NOTA_ENTRADA_ANEXOS", FieldType::Float }, { "SEQUENCIAL_NOTA_ENTRADA", FieldType::Float },
                { "DESCRICAO", FieldType::String, 250 }, { "NOME_ARQUIVO", FieldType::String, 200 } });
        // Gives each new row the key 7 and the invoice 1. armazenado looks for that same key, so
        // the two have to change together.
        registro.AfterInsert = [](db::Dataset& d) {
            d.FieldByName(QStringLiteral("ID_NOTA_ENTRADA_ANEXOS"))->SetAsFloat(7);
            d.FieldByName(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"))->SetAsFloat(1);
        };
        upd.InsertSQL().SetText(QStringLiteral(
            "INSERT INTO NORVA_MAT.NOTA_ENTRADA_ANEXOS (ID_NOTA_ENTRADA_ANEXOS, DESCRICAO, NOME_ARQUIVO) "
            "VALUES (:ID_NOTA_ENTRADA_ANEXOS, :DESCRICAO, :NOME_ARQUIVO)"));
        // The file is not among the columns set, so altering a row cannot touch it. The key is
        // compared through its OLD_ parameter, the value the row had before the edit.
        upd.ModifySQL().SetText(
            QStringLiteral("UPDATE NORVA_MAT.NOTA_ENTRADA_ANEXOS SET DESCRICAO = :DESCRICAO "
                           "WHERE ID_NOTA_ENTRADA_ANEXOS = :OLD_ID_NOTA_ENTRADA_ANEXOS"));
        server.addTable({ QStringLiteral("ANEXOS"),
            { { "ID_NOTA_ENTRADA_ANEXOS", FieldType::Float }, { "DESCRICAO", FieldType::String },
                { "NOME_ARQUIVO", FieldType::String }, { "ARQUIVO", FieldType::Blob } } });
        server.addHandler(QStringLiteral("^INSERT INTO NORVA_MAT\\.NOTA_ENTRADA_ANEXOS"), [](Call& call) {
            call.table(QStringLiteral("ANEXOS"))
                .insert(QVariantMap {
                    { "ID_NOTA_ENTRADA_ANEXOS", call.value(QStringLiteral("ID_NOTA_ENTRADA_ANEXOS")) },
                    { "DESCRICAO", call.value(QStringLiteral("DESCRICAO")) },
                    { "NOME_ARQUIVO", call.value(QStringLiteral("NOME_ARQUIVO")) } });
            return Answer::affected(1);
        });
        // Builds the handler for either update. The statement that stores the file binds the key
        // under its plain name and the one for the description binds it with the OLD_ prefix, so
        // the parameter is chosen by the column. The answer is the number of rows that matched.
        const auto altera = [](const char* coluna) {
            return [coluna](Call& call) {
                return Answer::affected(
                    call.table(QStringLiteral("ANEXOS"))
                        .update(QStringLiteral("ID_NOTA_ENTRADA_ANEXOS"),
                            call.value(QString::fromLatin1(coluna) == QLatin1String("ARQUIVO")
                                    ? QStringLiteral("ID_NOTA_ENTRADA_ANEXOS")
                                    : QStringLiteral("OLD_ID_NOTA_ENTRADA_ANEXOS")),
                            { { QString::fromLatin1(coluna), call.value(QString::fromLatin1(coluna)) } }));
            };
        };
        server.addHandler(
            QStringLiteral("^UPDATE /\\*PRG #1753\\*/ NORVA_MAT\\.NOTA_ENTRADA_ANEXOS SET ARQUIVO"),
            altera("ARQUIVO"));
        server.addHandler(
            QStringLiteral("^UPDATE NORVA_MAT\\.NOTA_ENTRADA_ANEXOS SET DESCRICAO"), altera("DESCRICAO"));
        server.addHandler(
            QStringLiteral("^SELECT ARQUIVO FROM NORVA_MAT\\.NOTA_ENTRADA_ANEXOS"), [](Call& call) {
                return call.table(QStringLiteral("ANEXOS"))
                    .select(QStringLiteral("ID_NOTA_ENTRADA_ANEXOS"), call.value(QStringLiteral("ID")),
                        { QStringLiteral("ARQUIVO") });
            });
        form = std::make_unique<TF_Nota_Entrada_Detalhe_Anexos_Novo>(nullptr, ds);
        // As the detail form does: the file is stored with the row, in its transaction.
        form->OnCommit = [this](bool exclusao) {
            // Nothing is stored when the row is being deleted. After an alteration without a new
            // file the path is empty, and the test below shows that no update of the file is then
            // sent.
            if (!exclusao)
                GravaArquivoAnexo(registro.FieldByName(QStringLiteral("ID_NOTA_ENTRADA_ANEXOS"))->AsFloat(),
                    form->arquivoAnexado);
        };
    }

    ~AnexoNota() override { form.reset(); }

    // Reads the file back through a query, as the program would, so the blob passes through the
    // field's own conversion to bytes. A row that does not exist gives an empty array.
    QByteArray armazenado()
    {
        auto q = NovaQuery(
            { "SELECT ARQUIVO FROM NORVA_MAT.NOTA_ENTRADA_ANEXOS WHERE ID_NOTA_ENTRADA_ANEXOS = :ID" },
            { { "ID", 7.0 } });
        q->Open();
        return q->IsEmpty() ? QByteArray() : q->FieldByName(QStringLiteral("ARQUIVO"))->AsBytes();
    }

    QTemporaryDir pasta;
    std::unique_ptr<TF_Nota_Entrada_Detalhe_Anexos_Novo> form;
};

TEST_F(AnexoNota, TheChosenFileIsStoredAsABlobAndAnAlterationWithoutANewFileKeepsIt)
{
    ASSERT_TRUE(pasta.isValid());
    const QString caminho = pasta.filePath(QStringLiteral("boleto junho.pdf"));
    // The content holds a zero byte and bytes that are not valid UTF-8, so handling it as text at
    // some step would change it. The length comes from sizeof less the terminator; counting up to
    // the first zero would stop after 9 bytes.
    static const char bytes[] = "%PDF-1.4\n\0\xff\xfe bin\xe1rio";
    const QByteArray conteudo(bytes, sizeof bytes - 1);
    sys::writeFileBytes(caminho, conteudo);

    host.expectForm(QStringLiteral("TF_Nota_Entrada_Detalhe_Anexos_Novo"), [&](ui::Form& f) {
        auto& a = static_cast<TF_Nota_Entrada_Detalhe_Anexos_Novo&>(f);
        EXPECT_TRUE(a.arquivoAnexado.isEmpty());
        // The answer to the file dialog is queued before the click that opens it. The form keeps
        // the full path for reading the file and puts the bare name in the record.
        host.expectOpenFile({ caminho });
        ui::person::click(a.B_Anexo);
        EXPECT_EQ(a.arquivoAnexado, caminho);
        EXPECT_EQ(campo("NOME_ARQUIVO").toString(), "boleto junho.pdf");
        ui::person::fill(a.edtDescricao, QStringLiteral("Boleto do frete"));
        ui::person::click(a.B_Grava);
    });
    form->NovoRegistro(registro);
    EXPECT_EQ(armazenado(), conteudo);
    // The path is emptied once the file has been stored. Were it kept, the next alteration would
    // store the same file again.
    EXPECT_TRUE(form->arquivoAnexado.isEmpty());
    const auto gravacao = enviados(QStringLiteral("SET ARQUIVO = :ARQUIVO"));
    ASSERT_EQ(gravacao.size(), 1u);
    // The parameter has to be sent as a blob. As a text it would be open to character conversion,
    // which the bytes above would not survive.
    EXPECT_EQ(gravacao[0].params[0].type, db::ParamType::Blob);

    // A new description alone leaves the file as it was stored.
    server.clearLog();
    host.expectForm(QStringLiteral("TF_Nota_Entrada_Detalhe_Anexos_Novo"), [&](ui::Form& f) {
        auto& a = static_cast<TF_Nota_Entrada_Detalhe_Anexos_Novo&>(f);
        ui::person::fill(a.edtDescricao, QStringLiteral("Boleto pago"));
        ui::person::click(a.B_Grava);
    });
    form->AlteraRegistro(registro);
    // The log was cleared after the first save, so an update found here could come from the
    // alteration alone.
    EXPECT_TRUE(enviados(QStringLiteral("SET ARQUIVO")).empty());
    EXPECT_EQ(armazenado(), conteudo);
    EXPECT_EQ(server.table(QStringLiteral("ANEXOS")).value(0, QStringLiteral("DESCRICAO")).toString(),
        "Boleto pago");
}

// ---- Related documents

class DocumentosRelacionados : public Subformularios {
protected:
    using Form = TF_Nota_entrada_Detalhe_Documento_Referenciados_Novo;

    DocumentosRelacionados()
    {
        std::vector<db::Column> colunas;
        // The columns for all kinds of related document are opened together, grouped by type.
        // CODIGO_FORNECEDOR is among the texts further down, so the tests compare it as "0" and
        // not as a number.
        for (const char* c : { "ID_NOTA_ENTRADA_DOCUMENTOS", "SEQUENCIAL_NOTA_ENTRADA",
                 "NOTA_ENTRADA_RELACIONADA", "NOTA_SAIDA_RELACIONADA", "ID_NOTA_FISCAL_PRODUTOR",
                 "ID_RECEBIMENTO_GADO", "ID_CTE", "SEQUENCIAL_ROMANEIO", "VALOR_RATEIO", "VALOR_FRETE",
                 "VALOR_TOTAL", "NP_MODELO_DOCUMENTO_FISCAL", "CODIGO_ENTIDADE", "NP_ID_ENTIDADE",
                 "NP_ID_PROPRIEDADE_RURAL" })
            colunas.push_back({ c, FieldType::Float });
        for (const char* c :
            { "TIPO", "CODIGO_FORNECEDOR", "CLIENTE_FORNECEDOR", "NUMERO_DOCUMENTO", "SERIE", "ESPECIE",
                "CHAVE_ACESSO", "DESCRICAO_FORNECEDOR", "DESCRICAO_NOTA", "DESC_PROPRIEDADE_RURAL" })
            colunas.push_back({ c, FieldType::String, 60 });
        for (const char* c : { "DATA_ENTRADA", "DATA_EMISSAO" })
            colunas.push_back({ c, FieldType::DateTime });
        abreRegistro(std::move(colunas));
    }

    // A new row on a new instance of the form, as the detail form's add button does.
    void novo(const std::function<void(Form&)>& play)
    {
        // The form lives for this one call: the expectation is queued, NovoRegistro shows the form
        // and runs play, and the form is destroyed on return. Each row of a test table thus starts
        // from a fresh form.
        Form form(nullptr, ds, nota);
        host.expectForm(QStringLiteral("TF_Nota_entrada_Detalhe_Documento_Referenciados_Novo"),
            [play](ui::Form& f) { play(static_cast<Form&>(f)); });
        form.NovoRegistro(registro);
    }

    // Leaves the form without saving.
    void sai(Form& f)
    {
        // Cancelling the new row first means that the exit button finds nothing unsaved and asks
        // no question. It also leaves registro ready for the next insert.
        registro.Cancel();
        ui::person::click(f.B_Sair);
    }
};

TEST_F(DocumentosRelacionados, TheInvoicesKindShowsOneTabAndAnyOtherKindTheThreeForANewRow)
{
    struct Caso {
        const char* tipo;
        double rateioManual;
        std::vector<const char*> abas;
        bool rateioVisivel;
    };
    // The share field is hidden in one case alone, kind "NE" without manual sharing; the second
    // row differs from the first just by RATEIO_MANUAL at 1 and shows it. With an empty kind three
    // tabs are offered, and their order here is the order of the pages.
    const Caso casos[] = {
        { "NE", 0, { "ts_nota_entrada" }, false },
        { "NE", 1, { "ts_nota_entrada" }, true },
        { "NS", 0, { "ts_nota_saida" }, true },
        { "RG", 0, { "TabNFP" }, true },
        { "NP", 0, { "TabNP" }, true },
        { "CT", 0, { "TabCTe" }, true },
        { "", 0, { "ts_nota_entrada", "ts_nota_saida", "TabNFP" }, true },
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(std::string(caso.tipo) + " " + std::to_string(caso.rateioManual));
        defineNota("TIPO_DOCUMENTOS_RELACIONADOS", QString::fromLatin1(caso.tipo));
        defineNota("RATEIO_MANUAL", caso.rateioManual);
        novo([&](Form& f) {
            // Collects the names of the visible tabs in page order, so the comparison catches a
            // missing tab, an extra one and a changed order. The first name expected must also be
            // the active page.
            QStringList visiveis;
            for (int i = 0; i < f.pc_Notas.PageCount(); ++i)
                if (f.pc_Notas.Pages(i)->TabVisible())
                    visiveis << f.pc_Notas.Pages(i)->Name();
            QStringList esperadas;
            for (const char* a : caso.abas)
                esperadas << QString::fromLatin1(a);
            EXPECT_EQ(visiveis, esperadas);
            EXPECT_EQ(f.pc_Notas.ActivePage()->Name(), esperadas.front());
            EXPECT_EQ(f.DBEditValorRateio.Visible(), caso.rateioVisivel);
            EXPECT_TRUE(f.B_Grava.Enabled());
            EXPECT_EQ(f.lblEmpresaNE.Caption(), "Empresa  Frigorífico Filial Sul");
            sai(f);
        });
    }
}

TEST_F(DocumentosRelacionados, ANewProducerNoteStartsOnTheServerDateWithModel4AndTheModelRulesTheAccessKey)
{
    defineNota("TIPO_DOCUMENTOS_RELACIONADOS", QStringLiteral("NP"));
    novo([&](Form& f) {
        // The server's date is 9 May 2024 at 14:30, and the new row takes the day without the
        // time.
        EXPECT_EQ(campo("DATA_EMISSAO").toDateTime(), QDateTime(QDate(2024, 5, 9), QTime(0, 0)));
        EXPECT_EQ(campo("NP_MODELO_DOCUMENTO_FISCAL").toDouble(), 4.0);
        EXPECT_EQ(campo("ESPECIE").toString(), "NFP");
        EXPECT_FALSE(f.DBEdit10ChaveAcesso.Enabled());
        struct Caso {
            double modelo;
            const char* especie;
            bool chave;
        };
        // Model 5 is the one that takes an access key, and it comes twice: after models without a
        // key it has to enable the field again. Each step down from 5, to 6 and to 1, has to erase
        // the key entered before.
        for (const Caso& c : { Caso { 5, "NFe", true }, Caso { 6, "NF", false }, Caso { 7, "GTA", false },
                 Caso { 5, "NFe", true }, Caso { 1, "NFP", false } }) {
            registro.FieldByName(QStringLiteral("NP_MODELO_DOCUMENTO_FISCAL"))->SetAsFloat(c.modelo);
            if (c.chave)
                registro.FieldByName(QStringLiteral("CHAVE_ACESSO"))->SetAsString(QStringLiteral("4324..."));
            // Calls the handler that runs when the model's list loses the focus, since the model
            // was set on the record directly and not through the control.
            f.DBLookupComboBox1Exit(&f.DBLookupComboBox1);
            EXPECT_EQ(campo("ESPECIE").toString(), c.especie) << c.modelo;
            EXPECT_EQ(f.DBEdit10ChaveAcesso.Enabled(), c.chave) << c.modelo;
            if (!c.chave) {
                EXPECT_TRUE(campo("CHAVE_ACESSO").isNull()) << c.modelo;
            }
        }
        sai(f);
    });
}

TEST_F(DocumentosRelacionados, AFarmerCodeIsCheckedAndANewRowTakesTheFarmersFirstProperty)
{
    // Code 12 leads to entity 300 and code 13 to entity 301, while any other code finds no farmer.
    // The second handler gives a property to entity 300 alone, so the three codes cover a full
    // match, a farmer without property and an unknown code.
    server.addHandler(QStringLiteral("E\\.NOME, E\\.ID_ENTIDADE FROM norva_ven\\.entidade"), [](Call& call) {
        const std::vector<db::Column> colunas { { "NOME", FieldType::String, 60 },
            { "ID_ENTIDADE", FieldType::Float } };
        const double codigo = call.value(QStringLiteral("CODIGO_ENTIDADE")).toDouble();
        if (codigo == 12)
            return Answer::result(colunas, { { QStringLiteral("JOÃO PECUARISTA"), 300.0 } });
        if (codigo == 13)
            return Answer::result(colunas, { { QStringLiteral("MARIA SEM TERRA"), 301.0 } });
        return Answer::result(colunas, {});
    });
    server.addHandler(
        QStringLiteral("FROM norva_pec\\.propriedade_rural P WHERE P\\.ID_ENTIDADE = :ID_ENTIDADE$"),
        [](Call& call) {
            const std::vector<db::Column> colunas { { "ID_PROPRIEDADE_RURAL", FieldType::Float },
                { "DESCRICAO", FieldType::String, 60 } };
            if (call.value(QStringLiteral("ID_ENTIDADE")).toDouble() == 300)
                return Answer::result(colunas, { { 88.0, QStringLiteral("FAZENDA BOA ÁGUA") } });
            return Answer::result(colunas, {});
        });
    struct Caso {
        const char* codigo;
        const char* mensagem;
        const char* nome;
        QVariant propriedade;
    };
    // Code 13 does belong to a farmer, yet the name stays empty too: without a property the whole
    // choice is refused, just as it is for the unknown code 99.
    const Caso casos[] = {
        { "12", nullptr, "JOÃO PECUARISTA", 88.0 },
        { "13", "Não existe Propriedade Rural cadastrada para o Pecuarista! ", "", QVariant() },
        { "99", "O Código selecionado não é um pecuarista válido! ", "", QVariant() },
    };
    defineNota("TIPO_DOCUMENTOS_RELACIONADOS", QStringLiteral("NP"));
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.codigo);
        novo([&](Form& f) {
            if (caso.mensagem)
                host.expectMessage(QString::fromUtf8(caso.mensagem), ui::mrOk, ui::mtInformation);
            ui::person::fill(f.DBEdit2, QString::fromLatin1(caso.codigo));
            // The code is checked when its field loses the focus, so moving on to another field is
            // what starts the look-up. After a refusal the focus has to be back on the code.
            ui::person::focus(f.DBEdit8);
            EXPECT_EQ(campo("CLIENTE_FORNECEDOR").toString(), QString::fromUtf8(caso.nome));
            EXPECT_EQ(campo("NP_ID_PROPRIEDADE_RURAL"), caso.propriedade);
            if (caso.mensagem) {
                EXPECT_EQ(f.ActiveControl(), &f.DBEdit2);
            }
            sai(f);
        });
    }
}

TEST_F(DocumentosRelacionados, ATypedOutgoingNumberIsSoughtAmongTheSuppliersOwnInvoices)
{
    defineNota("TIPO_DOCUMENTOS_RELACIONADOS", QStringLiteral("NS"));
    // The pattern ends right after the bound number, so it matches the search by typed number. The
    // row gives 0 as its load number, which the form has to treat as none: the record's field
    // stays null.
    server.addResult(QStringLiteral("AND S\\.NOTA_SAIDA = :CHAVE$"),
        { { "Número Documento", FieldType::Float }, { "Cliente", FieldType::String, 60 },
            { "Romaneio", FieldType::Float }, { "Série", FieldType::String, 3 },
            { "Espécie", FieldType::String, 5 }, { "Sequencial", FieldType::Float },
            { "CHAVE_ACESSO", FieldType::String, 44 } },
        { { 5120.0, QStringLiteral("TRANSPORTES SERRA"), 0.0, QStringLiteral("1"), QStringLiteral("NFE"),
            870.0, QStringLiteral("43240511222333000181550010000051201000051200") } });
    novo([&](Form& f) {
        ui::person::fill(f.edt_numero_nota_ns, QStringLiteral("5120"));
        ui::person::focus(f.edt_romaneio_ns);
        // The key of the outgoing invoice is held by the form itself in this member, while the
        // series and the customer's name go into the record.
        EXPECT_EQ(f.nota_saida_relacionada.toDouble(), 870.0);
        EXPECT_EQ(campo("SERIE").toString(), "1");
        EXPECT_EQ(campo("CLIENTE_FORNECEDOR").toString(), "TRANSPORTES SERRA");
        EXPECT_TRUE(campo("SEQUENCIAL_ROMANEIO").isNull());
        sai(f);
    });
    const auto busca = enviados(QStringLiteral("AND S\\.NOTA_SAIDA = :CHAVE$"));
    ASSERT_EQ(busca.size(), 1u);
    // The supplier is matched on the outgoing invoice itself; the invoice, the supplier and the typed
    // number all arrive bound.
    EXPECT_TRUE(busca[0].text.contains(
        QStringLiteral("OR NVL(S.CODIGO_FORNECEDOR, S.CODIGO_CLIENTE) = :pFornecedor)")));
    // The parameters are checked by position: first the incoming invoice 1, then its supplier 501,
    // and last the typed number 5120, which the pattern shows bound as :CHAVE.
    ASSERT_EQ(busca[0].params.size(), 3u);
    EXPECT_EQ(busca[0].params[0].name, QStringLiteral("pNota"));
    EXPECT_EQ(busca[0].params[0].value.toDouble(), 1.0);
    EXPECT_EQ(busca[0].params[1].name, QStringLiteral("pFornecedor"));
    EXPECT_EQ(busca[0].params[1].value.toDouble(), 501.0);
    EXPECT_EQ(busca[0].params[2].value.toDouble(), 5120.0);
}

TEST_F(DocumentosRelacionados, EveryOrNoSupplierListsAllNotesAndANoteChosenFirstFillsTheReceiptAndLocksIt)
{
    defineNota("TIPO_DOCUMENTOS_RELACIONADOS", QStringLiteral("RG"));
    // Two queries work together here: the first fills the selection list, and the second, found by
    // the key 61 of the chosen note, brings the freight, the receipt and the total that the list
    // does not show.
    server.addResult(
        QStringLiteral("FROM norva_pec\\.nota_fiscal_produtor NFP, norva_pec\\.recebimento_gado RG, "
                       "norva_pec\\.ordem_compra_gado OC"),
        { { "Código", FieldType::Float }, { "Número", FieldType::Float }, { "Data", FieldType::DateTime },
            { "Espécie", FieldType::String, 5 } },
        { { 61.0, 4431.0, QDateTime(QDate(2024, 5, 2), QTime(0, 0)), QStringLiteral("NFP") } });
    server.addResult(QStringLiteral("AND NFP\\.ID_NOTA_FISCAL_PRODUTOR = :ID_NOTA_FISCAL_PRODUTOR$"),
        { { "ID_NOTA_FISCAL_PRODUTOR", FieldType::Float }, { "NUMERO", FieldType::Float },
            { "DATA", FieldType::DateTime }, { "VALOR_FRETE", FieldType::Float },
            { "SERIE", FieldType::String, 3 }, { "ID_RECEBIMENTO_GADO", FieldType::Float },
            { "VALOR_TOTAL", FieldType::Float } },
        { { 61.0, 4431.0, QDateTime(QDate(2024, 5, 2), QTime(0, 0)), 850.0, QStringLiteral("2"), 705.0,
            98000.0 } });
    for (const char* fornecedor : { "0", "" }) {
        SCOPED_TRACE(fornecedor);
        // The list query is counted below and must appear exactly once, so the statements of the
        // previous pass have to go first.
        server.clearLog();
        novo([&](Form& f) {
            ui::person::fill(f.edtforn, QString::fromLatin1(fornecedor));
            ui::person::focus(f.EDTnfp);
            EXPECT_EQ(campo("CODIGO_FORNECEDOR").toString(), "0");
            EXPECT_EQ(campo("DESCRICAO_FORNECEDOR").toString(), "<Todos>");
            host.expectForm(
                QStringLiteral("TF_PesquisaGlobal2"), [&](ui::Form&) { ui::person::click(pesquisa.B_OK); });
            ui::person::click(f.BT_NFP);
            EXPECT_EQ(campo("ID_NOTA_FISCAL_PRODUTOR").toDouble(), 61.0);
            // The description joins the note's number and its date, written day first: 4431 and 2
            // May 2024 become "4431 - 02/05/2024".
            EXPECT_EQ(campo("DESCRICAO_NOTA").toString(), "4431 - 02/05/2024");
            EXPECT_EQ(campo("ID_RECEBIMENTO_GADO").toDouble(), 705.0);
            EXPECT_EQ(campo("VALOR_FRETE").toDouble(), 850.0);
            // The note already determines the receipt 705, so the button for choosing another one
            // is disabled.
            EXPECT_FALSE(f.b_recebimento.Enabled());
            sai(f);
        });
        const auto lista = enviados(QStringLiteral("NFP\\.ID_NOTA_FISCAL_PRODUTOR \"Código\""));
        ASSERT_EQ(lista.size(), 1u);
        // Without a supplier the condition on the entity is left out of the text altogether, and
        // the invoice remains as the single parameter.
        EXPECT_FALSE(lista[0].text.contains(QStringLiteral("NFP.ID_ENTIDADE")));
        ASSERT_EQ(lista[0].params.size(), 1u);
        EXPECT_EQ(lista[0].params[0].name, QStringLiteral("pNota"));
    }
}

TEST_F(DocumentosRelacionados, SavingARelationOnAnOutgoingKindInvoiceDeletesTheRowsOfOtherKinds)
{
    defineNota("TIPO_DOCUMENTOS_RELACIONADOS", QStringLiteral("NS"));
    server.addAffected(
        QStringLiteral("^DELETE /\\*PRG #1753\\*/ FROM NORVA_MAT\\.nota_entrada_documentos"), 2);
    // The row is saved as it was created, with no document chosen, because the test is about the
    // deletion that goes with the save and not about the row.
    novo([&](Form& f) { ui::person::click(f.B_Grava); });
    // The condition picks the rows without an outgoing invoice: a null becomes 0 and matches,
    // whereas a key such as 870 does not. Rows of other kinds are thus removed and those of this
    // kind are kept.
    const auto exclusao = enviados(QStringLiteral("nvl\\(NOTA_SAIDA_RELACIONADA,0\\) = 0"));
    ASSERT_EQ(exclusao.size(), 1u);
    // The deletion is bound to invoice 1, the one being edited, so the related documents of other
    // invoices are left alone.
    EXPECT_EQ(exclusao[0].params.at(0).value.toDouble(), 1.0);
}

} // namespace
