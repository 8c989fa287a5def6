// The tab "Lote Validade" of the item form driven as a clerk does: the lots generated on the first
// visit, the checks of a lot typed into the grid, the excess over the item refused before anything
// is written, the add button and the deletion.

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

constexpr QStringView kPergunta = u"Dados alterados. Deseja gravar o registro?";
const QDateTime kAgora(QDate(2024, 5, 8), QTime(10, 30));

std::vector<db::Column> colunasLote()
{
    std::vector<db::Column> c;
    for (const char* n : { "ID_LOTE_VALIDADE", "SEQUENCIAL_ITEM_ENTRADA", "SEQUENCIAL_PRODUTO", "QUANTIDADE",
             "ID_ITEM_COMPRA", "ID_DEVOLUCAO_CLIENTE_ITEM", "ETIQUETA_IMPRESSA" })
        c.push_back({ QString::fromLatin1(n), FieldType::Float });
    for (const char* n : { "CODIGO_PRODUTO", "DESCRICAO", "DESCRICAO_UNIDADE_MEDIDA", "NUMERO_LOTE_FABRICA",
             "DOCUMENTO", "REFERENCIA", "REFERENCIA2" })
        c.push_back({ QString::fromLatin1(n), FieldType::String, 60 });
    c.push_back({ QStringLiteral("DATA_VALIDADE"), FieldType::DateTime });
    return c;
}

class Lotes : public ::testing::Test {
protected:
    Lotes()
    {
        host.onFailure = [](const QString& failure) { ADD_FAILURE() << failure.toStdString(); };
        db.materiais[700] = { QStringLiteral("VACINA AFTOSA") };
        db.materiais[700].almoxarifado = 5;
        db.materiais[700].lote = QStringLiteral("S");
        db.estoques = { { 5, 700, 3.0, QStringLiteral("CENTRAL") } };
        db.importacao = 1; // a second lower tab to turn to
        db.adicionaItem({ { "SEQUENCIAL_ITEM_ENTRADA", 11.0 }, { "SEQUENCIAL_NOTA_ENTRADA", 1.0 },
            { "CODIGO_MATERIAL", 700.0 }, { "NOME_MATERIAL", QStringLiteral("VACINA AFTOSA") },
            { "CODIGO_ALMOXARIFADO", 5.0 }, { "CODIGO_EMPRESA", 3.0 }, { "QUANTIDADE_CONVERSAO", 60.0 },
            { "QUANTIDADE_UND", 60.0 }, { "CODIGO_UNIDADE_MEDIDA", QStringLiteral("UN") },
            { "UTILIZA_LOTE_VALIDADE", QStringLiteral("S") }, { "APLICACAO_DIRETA", 0.0 } });
        db.server.addTable({ QStringLiteral("LOTE_VALIDADE"), colunasLote(), {} });
        instalaRegras();
        form = std::make_unique<Form>(nullptr, db, db.DS_Item_Entrada);
    }

    ~Lotes() override
    {
        form.reset();
        EXPECT_TRUE(host.pending().isEmpty()) << host.pending().join(u'\n').toStdString();
    }

    db::scripted::Table& lotes() { return db.server.table(QStringLiteral("LOTE_VALIDADE")); }

    void lote(double id, double quantidade, const QVariant& validade = QDateTime(QDate(2025, 1, 31), QTime()),
        const QVariant& numero = QStringLiteral("L-1"))
    {
        lotes().insert(QVariantMap { { "ID_LOTE_VALIDADE", id }, { "SEQUENCIAL_ITEM_ENTRADA", 11.0 },
            { "SEQUENCIAL_PRODUTO", 90.0 }, { "CODIGO_PRODUTO", QStringLiteral("P-90") },
            { "DESCRICAO", QStringLiteral("VACINA 50 DOSES") },
            { "DESCRICAO_UNIDADE_MEDIDA", QStringLiteral("UN") }, { "QUANTIDADE", quantidade },
            { "DATA_VALIDADE", validade }, { "NUMERO_LOTE_FABRICA", numero } });
        somaLotes();
    }

    // The total the item's lots query answers follows the stored lots.
    void somaLotes()
    {
        double soma = 0;
        for (int i = 0; i < lotes().rowCount(); ++i)
            soma += lotes().value(i, QStringLiteral("QUANTIDADE")).toDouble();
        db.totalLote = soma;
    }

    void instalaRegras()
    {
        auto numero = [](const char* n) { return db::Column { QString::fromLatin1(n), FieldType::Float }; };
        db.server.addResult(QStringLiteral("FROM NORVA_MAT\\.ITEM_ENTRADA_ADICAO A"),
            { numero("ID_ITEM_ENTRADA_ADICAO"), numero("CODIGO_FABRICANTE") }, {});
        db.server.addResult(QStringLiteral("^SELECT SYSDATE FROM DUAL"),
            { { QStringLiteral("SYSDATE"), FieldType::DateTime } }, { { kAgora } });
        db.server.addHandler(
            QStringLiteral("FROM NORVA_MAT\\.LOTE_VALIDADE V, NORVA_VEN\\.PRODUTO P"), [](Call& c) {
                db::scripted::Table& t = c.table(QStringLiteral("LOTE_VALIDADE"));
                return t.select(QStringLiteral("SEQUENCIAL_ITEM_ENTRADA"),
                    c.value(QStringLiteral("SEQUENCIAL_ITEM_ENTRADA")));
            });
        geracao = db.server.addHandler(QStringLiteral("GERA_LOTE_VALIDADE"), [this](Call&) {
            lote(1, 60);
            return Answer::affected(0);
        });
        db.server.addHandler(QStringLiteral("X\\.ID_LOTE_VALIDADE <> :ID_LOTE_VALIDADE"), [numero](Call& c) {
            db::scripted::Table& t = c.table(QStringLiteral("LOTE_VALIDADE"));
            double soma = c.value(QStringLiteral("QUANTIDADE")).toDouble();
            for (int i = 0; i < t.rowCount(); ++i)
                if (t.value(i, QStringLiteral("ID_LOTE_VALIDADE"))
                    != c.value(QStringLiteral("ID_LOTE_VALIDADE")))
                    soma += t.value(i, QStringLiteral("QUANTIDADE")).toDouble();
            return Answer::result({ numero("QUANTIDADE") }, { { soma } });
        });
        db.server.addHandler(QStringLiteral("^UPDATE NORVA_MAT\\.LOTE_VALIDADE"), [this](Call& c) {
            QVariantMap mudancas;
            for (const char* coluna : { "QUANTIDADE", "DATA_VALIDADE", "NUMERO_LOTE_FABRICA" })
                if (c.hasParam(QString::fromLatin1(coluna)))
                    mudancas[QString::fromLatin1(coluna)] = c.value(QString::fromLatin1(coluna));
            const int n = lotes().update(QStringLiteral("ID_LOTE_VALIDADE"),
                c.value(QStringLiteral("OLD_ID_LOTE_VALIDADE")), mudancas);
            somaLotes();
            return Answer::affected(n);
        });
        db.server.addHandler(QStringLiteral("^INSERT INTO NORVA_MAT\\.LOTE_VALIDADE"), [this](Call& c) {
            lotes().insert(QVariantMap { { "ID_LOTE_VALIDADE", c.value(QStringLiteral("ID_LOTE_VALIDADE")) },
                { "SEQUENCIAL_ITEM_ENTRADA", c.value(QStringLiteral("SEQUENCIAL_ITEM_ENTRADA")) },
                { "SEQUENCIAL_PRODUTO", c.value(QStringLiteral("SEQUENCIAL_PRODUTO")) },
                { "CODIGO_PRODUTO", QStringLiteral("P-91") },
                { "QUANTIDADE", c.value(QStringLiteral("QUANTIDADE")) } });
            somaLotes();
            return Answer::affected(1);
        });
        db.server.addHandler(QStringLiteral("^DELETE FROM NORVA_MAT\\.LOTE_VALIDADE"), [this](Call& c) {
            const int n = lotes().remove(
                QStringLiteral("ID_LOTE_VALIDADE"), c.value(QStringLiteral("OLD_ID_LOTE_VALIDADE")));
            somaLotes();
            return Answer::affected(n);
        });
    }

    void altera(const std::function<void(Form&)>& play)
    {
        db.Q_Item_Entrada.First();
        host.expectForm(QStringLiteral("TF_Nota_Entrada_Detalhe_Item_Novo"),
            [play](ui::Form& f) { play(static_cast<Form&>(f)); });
        form->AlteraRegistro(db.Q_Item_Entrada);
    }

    // Leaves the form without saving, the lots agreeing with the item.
    void sai(Form& f)
    {
        db.totalLote = 60;
        host.expectMessage(kPergunta.toString(), ui::mrNo, ui::mtConfirmation);
        ui::person::click(f.B_Sair);
    }

    // Turns to the lots tab from the import tab (the first tab shown is already the lots').
    void visitaLotes(Form& f)
    {
        ui::person::choose(f.PageControl1, f.TabImportacao);
        ui::person::choose(f.PageControl1, f.TabLote);
    }

    // Types into the lot row as the person does; leaving the lot-number column posts it, else the
    // row is posted as the close of the form does.
    void digita(Form& f, const QVariant& quantidade, const QVariant& validade, const QVariant& numero,
        bool saiDaColuna = false)
    {
        PaginaLoteValidade& p = f.LoteValidade;
        if (p.b_ModificaLote.Enabled())
            ui::person::click(p.b_ModificaLote);
        else
            p.Q_LoteValidade.Edit(); // typing into the grid's cell
        p.Q_LoteValidade.FieldByName(QStringLiteral("QUANTIDADE"))->SetValue(quantidade);
        p.Q_LoteValidade.FieldByName(QStringLiteral("DATA_VALIDADE"))->SetValue(validade);
        p.Q_LoteValidade.FieldByName(QStringLiteral("NUMERO_LOTE_FABRICA"))->SetValue(numero);
        if (saiDaColuna) {
            p.DBGrid2.SetSelectedIndex(6);
            p.DBGrid2.SetSelectedIndex(7);
            return;
        }
        try {
            p.Q_LoteValidade.Post();
        } catch (const ui::Abort&) {
        }
    }

    ServidorItem db;
    ui::ScriptedHost host;
    ui::ScopedExceptionHandler tratador { [](const std::exception& error) {
        ui::MessageDlg(QString::fromUtf8(error.what()), ui::mtError, ui::mbOK);
    } };
    std::unique_ptr<Form> form;
    int geracao = 0;
};

// Leaving asks "Dados alterados" only after a real change: of the item's own row or of one of its
// lots. Showing the item, turning to its lots, scrolling them or typing a value back leaves nothing
// to save, and the item's row is let go of its edit.
TEST_F(Lotes, LeavingAsksOnlyAfterARealChangeOfTheItemOrOfItsLots)
{
    lote(1, 30);
    lote(2, 30, QDateTime(QDate(2025, 2, 28), QTime()), QStringLiteral("L-2"));
    const struct {
        const char* caso;
        std::function<void(Form&)> age;
        bool pergunta;
    } casos[] = {
        { "shown only", [](Form&) {}, false },
        { "lots visited and scrolled",
            [&](Form& f) {
                visitaLotes(f);
                f.LoteValidade.Q_LoteValidade.Last();
                f.LoteValidade.Q_LoteValidade.First();
            },
            false },
        { "a lot edited with its own value",
            [&](Form& f) {
                visitaLotes(f);
                db::Query& q = f.LoteValidade.Q_LoteValidade;
                q.Edit();
                q.FieldByName(QStringLiteral("NUMERO_LOTE_FABRICA"))->SetAsString(QStringLiteral("L-1"));
                q.Post();
            },
            false },
        { "an item value typed back",
            [&](Form&) {
                db::Field* quantidade = db.Q_Item_Entrada.FieldByName(QStringLiteral("QUANTIDADE_UND"));
                if (db.Q_Item_Entrada.State() == db::DataSetState::Browse)
                    db.Q_Item_Entrada.Edit();
                quantidade->SetValue(61.0);
                quantidade->SetValue(60.0);
            },
            false },
        { "a lot's number changed",
            [&](Form& f) {
                visitaLotes(f);
                digita(f, 30.0, QDateTime(QDate(2025, 1, 31), QTime()), QStringLiteral("L-9"));
            },
            true },
        { "an item value changed",
            [&](Form&) {
                if (db.Q_Item_Entrada.State() == db::DataSetState::Browse)
                    db.Q_Item_Entrada.Edit();
                db.Q_Item_Entrada.FieldByName(QStringLiteral("NOME_MATERIAL"))
                    ->SetAsString(QStringLiteral("VACINA AFTOSA 50 DOSES"));
            },
            true },
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        altera([&](Form& f) {
            c.age(f);
            db.totalLote = 60;
            if (c.pergunta)
                host.expectMessage(kPergunta.toString(), ui::mrNo, ui::mtConfirmation);
            ui::person::click(f.B_Sair);
            EXPECT_TRUE(host.pending().isEmpty()) << host.pending().join(u'\n').toStdString();
        });
        EXPECT_EQ(db.Q_Item_Entrada.State(), db::DataSetState::Browse);
    }
}

TEST_F(Lotes, TheFirstVisitGeneratesTheLotsOnceAndAnInsertBeforeAnyAddIsRefusedSilently)
{
    altera([&](Form& f) {
        PaginaLoteValidade& p = f.LoteValidade;
        EXPECT_FALSE(p.DBGrid2.Enabled());
        EXPECT_FALSE(p.b_AdicionaLote.Enabled());
        visitaLotes(f);
        EXPECT_EQ(db.server.timesMatched(geracao), 1);
        const auto blocos = db.enviados(QStringLiteral("GERA_LOTE_VALIDADE"));
        ASSERT_EQ(blocos.size(), 1u);
        EXPECT_EQ(blocos.front().params.at(0).value.toDouble(), 11);
        EXPECT_EQ(blocos.front().params.at(1).value.toDouble(), 700);
        EXPECT_EQ(p.Q_LoteValidade.RecordCount(), 1);
        EXPECT_TRUE(p.DBGrid2.Enabled());
        EXPECT_TRUE(p.b_AdicionaLote.Enabled() && p.b_ModificaLote.Enabled() && p.b_ExcluiLote.Enabled());
        EXPECT_TRUE(p.TextoTotalLote.Caption().startsWith(QStringLiteral("60,000")))
            << p.TextoTotalLote.Caption().toStdString();
        EXPECT_THROW(p.Q_LoteValidade.Append(), ui::Abort);
        EXPECT_EQ(p.Q_LoteValidade.State(), db::DataSetState::Browse);

        visitaLotes(f);
        EXPECT_EQ(db.server.timesMatched(geracao), 1) << "the lots exist now";
        sai(f);
    });
}

TEST_F(Lotes, AnInvoiceOfOriginROpensTheGridButNotTheButtons)
{
    db.cabecalho("ORIGEM", QStringLiteral("R"));
    lote(1, 60);
    altera([&](Form& f) {
        visitaLotes(f);
        EXPECT_TRUE(f.LoteValidade.DBGrid2.Enabled());
        EXPECT_FALSE(f.LoteValidade.b_AdicionaLote.Enabled());
        EXPECT_FALSE(f.LoteValidade.b_ExcluiLote.Enabled());
        EXPECT_EQ(db.server.timesMatched(geracao), 0);
        // Such lots came with the invoice: a change writes their validity date alone.
        digita(f, 60.0, QDateTime(QDate(2024, 7, 1), QTime()), QStringLiteral("L-1"), true);
        const auto alteracoes = db.enviados(QStringLiteral("^UPDATE NORVA_MAT\\.LOTE_VALIDADE"));
        ASSERT_EQ(alteracoes.size(), 1u);
        EXPECT_TRUE(
            alteracoes.front().text.contains(QLatin1String("SET DATA_VALIDADE = :DATA_VALIDADE WHERE")));
        sai(f);
    });
}

TEST_F(Lotes, ALotTypedIntoTheGridIsCheckedRuleByRuleAndNothingIsWrittenOnARefusal)
{
    const QDateTime hoje(QDate(2024, 5, 8), QTime());
    const QDateTime amanha(QDate(2024, 5, 9), QTime());
    struct Caso {
        QVariant quantidade, validade, numero;
        const char* mensagem;
        int coluna;
    } casos[] = {
        { 0.0, amanha, QStringLiteral("A1"), "Quantidade do Lote não pode ser zero! ", 4 },
        { 10.0, QVariant(), QStringLiteral("A1"), "Data de Validade não pode ser nula! ", 5 },
        { 10.0, amanha, QString(), "Número do Lote não pode ser nulo! ", 6 },
        // The server's time of today is not before today's date.
        { 10.0, hoje, QStringLiteral("A1"), "Data de Validade tem que ser maior que a Data Atual !", 5 },
        { 10.0, amanha, QStringLiteral("A1"), nullptr, 0 },
    };
    lote(1, 60);
    altera([&](Form& f) {
        visitaLotes(f);
        for (const Caso& c : casos) {
            SCOPED_TRACE(c.mensagem ? c.mensagem : "accepted");
            if (c.mensagem)
                host.expectMessage(QString::fromUtf8(c.mensagem), ui::mrOk, ui::mtError);
            digita(f, c.quantidade, c.validade, c.numero);
            if (c.mensagem) {
                EXPECT_EQ(f.LoteValidade.Q_LoteValidade.State(), db::DataSetState::Edit);
                EXPECT_EQ(f.LoteValidade.DBGrid2.SelectedIndex(), c.coluna);
                EXPECT_TRUE(db.enviados(QStringLiteral("^UPDATE NORVA_MAT\\.LOTE_VALIDADE")).empty());
                f.LoteValidade.Q_LoteValidade.Cancel();
            }
        }
        EXPECT_EQ(db.enviados(QStringLiteral("^UPDATE NORVA_MAT\\.LOTE_VALIDADE")).size(), 1u);
        EXPECT_EQ(lotes().value(0, QStringLiteral("QUANTIDADE")).toDouble(), 10);
        sai(f);
    });
}

TEST_F(Lotes, LotsBeyondTheItemsStockQuantityAreRefusedBeforeTheRowIsStored)
{
    lote(1, 50);
    lote(2, 5);
    const QDateTime amanha(QDate(2024, 5, 9), QTime());
    altera([&](Form& f) {
        visitaLotes(f);
        f.LoteValidade.Q_LoteValidade.Locate(QStringLiteral("ID_LOTE_VALIDADE"), 2.0);
        host.expectMessage(QStringLiteral("Quantidade do Lote não pode ser maior que a Quantidade da Nota !"),
            ui::mrOk, ui::mtError);
        digita(f, 11.0, amanha, QStringLiteral("A2"));
        EXPECT_TRUE(db.enviados(QStringLiteral("^UPDATE NORVA_MAT\\.LOTE_VALIDADE")).empty());
        EXPECT_EQ(lotes().value(1, QStringLiteral("QUANTIDADE")).toDouble(), 5);
        f.LoteValidade.Q_LoteValidade.Cancel();
        digita(f, 10.0, amanha, QStringLiteral("A2"), true);
        EXPECT_EQ(lotes().value(1, QStringLiteral("QUANTIDADE")).toDouble(), 10);
        sai(f);
    });
}

TEST_F(Lotes, TheAddButtonStoresALotOfZeroButThePersonsOwnEditOfItIsChecked)
{
    TF_PesquisaGlobal pesquisa(nullptr);
    core::ScopedValue global(F_PesquisaGlobal, &pesquisa);
    auto numero = [](const char* n) { return db::Column { QString::fromLatin1(n), FieldType::Float }; };
    auto texto = [](const char* n) { return db::Column { QString::fromLatin1(n), FieldType::String, 60 }; };
    db.server.addResult(
        QStringLiteral("COUNT\\(PR\\.SEQUENCIAL_PRODUTO\\)"), { numero("QUANTIDADE") }, { { 1.0 } });
    db.server.addResult(QStringLiteral("P\\.DESCRICAO LIKE :WordSearch"),
        { texto("Código"), texto("Descrição"), texto("Unidade Medida") },
        { { QStringLiteral("P-91"), QStringLiteral("VACINA 10 DOSES"), QStringLiteral("UN") } });
    db.server.addResult(QStringLiteral("SQ_LOTE_VALIDADE\\.NEXTVAL"),
        { numero("SEQUENCIAL_PRODUTO"), texto("CODIGO_PRODUTO"), texto("DESCRICAO"),
            texto("DESCRICAO_UNIDADE_MEDIDA"), numero("ID_LOTE_VALIDADE") },
        { { 91.0, QStringLiteral("P-91"), QStringLiteral("VACINA 10 DOSES"), QStringLiteral("UN"), 7.0 } });
    lote(1, 60);
    altera([&](Form& f) {
        visitaLotes(f);
        host.expectForm(QStringLiteral("TF_PesquisaGlobal"), ui::mrOk);
        ui::person::click(f.LoteValidade.b_AdicionaLote);
        const auto insercoes = db.enviados(QStringLiteral("^INSERT INTO NORVA_MAT\\.LOTE_VALIDADE"));
        ASSERT_EQ(insercoes.size(), 1u);
        EXPECT_EQ(lotes().rowCount(), 2);
        EXPECT_EQ(f.LoteValidade.Q_LoteValidade.RecordCount(), 2);
        EXPECT_EQ(f.LoteValidade.DBGrid2.SelectedIndex(), 4);
        EXPECT_FALSE(f.LoteValidade.ClickAdiciona);
        f.LoteValidade.Q_LoteValidade.Locate(QStringLiteral("ID_LOTE_VALIDADE"), 7.0);
        host.expectMessage(QStringLiteral("Quantidade do Lote não pode ser zero! "), ui::mrOk, ui::mtError);
        digita(f, 0.0, QDateTime(QDate(2024, 6, 1), QTime()), QStringLiteral("B7"));
        f.LoteValidade.Q_LoteValidade.Cancel();
        sai(f);
    });
}

TEST_F(Lotes, TheClosePostsTheLotBeingTypedAndDeletesTheLotsOfZero)
{
    lote(1, 60);
    lote(2, 0);
    altera([&](Form& f) {
        visitaLotes(f);
        PaginaLoteValidade& p = f.LoteValidade;
        p.Q_LoteValidade.Locate(QStringLiteral("ID_LOTE_VALIDADE"), 1.0);
        p.Q_LoteValidade.Edit();
        p.Q_LoteValidade.FieldByName(QStringLiteral("NUMERO_LOTE_FABRICA"))
            ->SetAsString(QStringLiteral("L-9"));
        sai(f);
    });
    ASSERT_EQ(lotes().rowCount(), 1);
    EXPECT_EQ(lotes().value(0, QStringLiteral("ID_LOTE_VALIDADE")).toDouble(), 1);
    EXPECT_EQ(lotes().value(0, QStringLiteral("NUMERO_LOTE_FABRICA")).toString(), QStringLiteral("L-9"));
}

TEST_F(Lotes, ExcluiAsksFirstAndDeletesTheStoredLot)
{
    lote(1, 60);
    lote(2, 0);
    altera([&](Form& f) {
        visitaLotes(f);
        f.LoteValidade.Q_LoteValidade.Locate(QStringLiteral("ID_LOTE_VALIDADE"), 2.0);
        host.expectMessage(QStringLiteral("Deseja excluir registro?"), ui::mrNo, ui::mtConfirmation);
        ui::person::click(f.LoteValidade.b_ExcluiLote);
        EXPECT_EQ(lotes().rowCount(), 2);
        host.expectMessage(QStringLiteral("Deseja excluir registro?"), ui::mrYes, ui::mtConfirmation);
        ui::person::click(f.LoteValidade.Exclui2);
        EXPECT_EQ(lotes().rowCount(), 1);
        EXPECT_EQ(lotes().value(0, QStringLiteral("ID_LOTE_VALIDADE")).toDouble(), 1);
        sai(f);
    });
}

} // namespace
