// The purchase orders of an incoming invoice, driven from the detail form as a clerk links them: the
// typed order checked against the supplier group, the company and the other open invoices, the
// checks of a link before it is posted, one order or many, the items generated from an order under
// the system's switch, and the order items shown under each invoice item.

#include <memory>
#include <optional>

#include "framework/DialogosGlobais.h"
#include "platform/core/ScopedValue.h"
#include "platform/db/Field.h"
#include "platform/ui/Person.h"
#include "purchase/invoices/detail/U_Nota_Entrada_Detalhe_Novo.h"
#include "purchase/invoices/list/U_Nota_Entrada_Novo.h"
#include "purchase/invoices/tests/ListaNotas.h"
#include "testing/invoices/ServidorDetalheNota.h"

#include <gtest/gtest.h>

namespace {

using namespace notas_teste;

// A purchase order of the server, with the supplier it was issued to.
struct Ordem {
    QString documento;
    double ano, numero, empresa;
    QString cgc;
    QDate emissao;
    // An invoice still open (situation not "F") links it already.
    bool emNotaAberta = false;
};

const QString kCgcNota = QStringLiteral("11222333000181");
const QString kCgcFilial = QStringLiteral("11222333000262");

class OrdensNota : public ::testing::Test {
protected:
    OrdensNota()
    {
        host.onFailure = [](const QString& failure) { ADD_FAILURE() << failure.toStdString(); };
        db.adiciona(
            { { "SEQUENCIAL_NOTA_ENTRADA", 1.0 }, { "CODIGO_EMPRESA", 3.0 }, { "NOTA_ENTRADA", 1501.0 },
                { "SERIE", QStringLiteral("1") }, { "ESPECIE", QStringLiteral("NFE") },
                { "SITUACAO", QStringLiteral("A") }, { "SITUACAO_NOTA", QStringLiteral("A") },
                { "DATA_ENTRADA", QDateTime(QDate(2024, 5, 8), QTime(0, 0)) },
                { "DATA_EMISSAO", QDateTime(QDate(2024, 5, 7), QTime(0, 0)) }, { "CODIGO_FORNECEDOR", 501.0 },
                { "CGC_FORNECEDOR", kCgcNota }, { "CODIGO_MODELO_DOCUMENTO", QStringLiteral("55") },
                { "VALOR_TOTAL", 1200.0 }, { "TOTAL_PRODUTOS", 1200.0 }, { "DEVOLUCAO", 0.0 },
                { "IMPRIME_NOTA", 0.0 }, { "IMPORTADA", 0.0 }, { "EH_FRETE", 0.0 },
                { "ORIGEM", QStringLiteral("M") }, { "SEQUENCIAL_CATEGORIA_ENTRADA", 10.0 },
                { "TIPO_DOCUMENTOS_RELACIONADOS", QStringLiteral("NE") }, { "RATEIO_MANUAL", 0.0 },
                { "NOME_CATEGORIA", QStringLiteral("COMPRA DE INSUMOS") },
                { "RAZAO_SOCIAL_FORNECEDOR", QStringLiteral("AGROPECUÁRIA BOA VISTA") },
                { "NOME_CLIENTE_FORNECEDOR", QStringLiteral("AGROPECUÁRIA BOA VISTA") },
                { "RAZAO_SOCIAL_EMPRESA", QStringLiteral("Frigorífico Filial Sul") },
                { "DESCRICAO_SITUACAO", QStringLiteral("ABERTA") } });
        instalaOrdens();
    }

    ~OrdensNota() override
    {
        lista.reset();
        EXPECT_TRUE(host.pending().isEmpty()) << host.pending().join(QLatin1Char('\n')).toStdString();
    }

    // Opens invoice 1 from the list; play runs on the shown detail form, which it closes.
    void altera(const ListaNotas::Jogada& play)
    {
        lista.mostra();
        lista.altera(1.0, [play](TF_Nota_Entrada_Detalhe_Novo& d) {
            play(d);
            if (d.Visible())
                d.Close();
        });
    }

    // The order form for the next add, where play types and saves.
    void noFormulario(const std::function<void(TF_Nota_Entrada_Detalhe_Ordem_Novo&)>& play)
    {
        host.expectForm(QStringLiteral("TF_Nota_Entrada_Detalhe_Ordem_Novo"),
            [play](ui::Form& form) { play(static_cast<TF_Nota_Entrada_Detalhe_Ordem_Novo&>(form)); });
    }

    void liga(double nota, const Ordem& o)
    {
        db.server.table(QStringLiteral("ORDEM_COMPRA_ENTREGUE"))
            .insert(QVariantMap { { "SEQUENCIAL_NOTA_ENTRADA", nota }, { "ANO_ORDEM_COMPRA", o.ano },
                { "NUMERO_ORDEM_COMPRA", o.numero }, { "NUMERO_ORDEM", o.documento } });
    }

    std::vector<int> ligadas()
    {
        return db.server.table(QStringLiteral("ORDEM_COMPRA_ENTREGUE"))
            .find(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"), 1.0);
    }

    int vezes(const char* padrao) const
    {
        return int(db.server.statements(QString::fromLatin1(padrao)).size());
    }

    // The order 2024/41 of the invoice's supplier, one of a branch of it, one of the same supplier
    // for another company, one of a stranger, and one an open invoice holds.
    std::vector<Ordem> ordens {
        { QStringLiteral("OC-41"), 2024, 41, 3, kCgcNota, QDate(2024, 5, 2) },
        { QStringLiteral("OC-42"), 2024, 42, 3, kCgcFilial, QDate(2024, 5, 7) },
        { QStringLiteral("OC-43"), 2024, 43, 1, kCgcNota, QDate(2024, 5, 3) },
        { QStringLiteral("OC-44"), 2024, 44, 3, QStringLiteral("99888777000100"), QDate(2024, 5, 3) },
        { QStringLiteral("OC-45"), 2024, 45, 3, kCgcNota, QDate(2024, 5, 3), true },
        { QStringLiteral("OC-46"), 2024, 46, 3, kCgcNota, QDate(2024, 5, 8) },
    };
    // The next inserts of a link that the server refuses.
    int falhasInsercao = 0;
    // Head offices by tax number: the branch belongs to the invoice supplier's group.
    QMap<QString, QString> matriz { { kCgcNota, kCgcNota }, { kCgcFilial, kCgcNota } };

    ServidorDetalhe db;
    ui::ScriptedHost host;
    ui::ScopedExceptionHandler tratador { [](const std::exception& error) {
        ui::MessageDlg(QString::fromUtf8(error.what()), ui::mtError, ui::mbOK);
    } };
    ListaNotas lista { host };

private:
    // The supplier group of a tax number, as the statements name it.
    bool doGrupo(const Ordem& o, const QString& cgc) const
    {
        return o.cgc == cgc || matriz.value(o.cgc) == cgc
            || matriz.value(o.cgc) == matriz.value(cgc, QStringLiteral("-"));
    }

    // The orders a statement finds: the number trimmed, the supplier group, and the company and
    // open-invoice conditions where the statement has them.
    std::vector<const Ordem*> encontradas(Call& call) const
    {
        std::vector<const Ordem*> achadas;
        const bool empresa = call.text().contains(QStringLiteral("O.CODIGO_EMPRESA = :codigo_empresa"));
        const bool abertas = call.text().contains(QStringLiteral("NE.SITUACAO <> 'F'"));
        for (const Ordem& o : ordens) {
            if (o.documento != call.value(QStringLiteral("numero_ordem")).toString().trimmed()
                || !doGrupo(o, call.value(QStringLiteral("fornecedor")).toString()))
                continue;
            if (empresa && o.empresa != call.value(QStringLiteral("codigo_empresa")).toDouble())
                continue;
            if (abertas && o.emNotaAberta)
                continue;
            achadas.push_back(&o);
        }
        return achadas;
    }

    void instalaOrdens()
    {
        db::scripted::Server& s = db.server;
        s.addHandler(QStringLiteral("O\\.DATA_EMISSAO DATA, O\\.NUMERO_ORDEM_COMPRA"), [this](Call& call) {
            std::vector<Row> linhas;
            for (const Ordem* o : encontradas(call))
                for (int item = 0; item < 2; ++item)
                    linhas.push_back({ QDateTime(o->emissao, QTime(0, 0)), o->numero, o->ano,
                        QStringLiteral("2024/7"), QStringLiteral("1.250,00") });
            return Answer::result(
                { { "DATA", FieldType::DateTime }, { "NUMERO_ORDEM_COMPRA", FieldType::Float },
                    { "ANO_ORDEM_COMPRA", FieldType::Float }, { "PROCESSO", FieldType::String, 12 },
                    { "VALOR", FieldType::String, 20 } },
                linhas);
        });
        s.addHandler(QStringLiteral("O\\.CODIGO_EMPENHO, O\\.DATA_EMISSAO"), [this](Call& call) {
            std::vector<Row> linhas;
            for (const Ordem* o : encontradas(call))
                linhas.push_back({ o->numero, o->ano, QStringLiteral("3.1.02"),
                    QDateTime(o->emissao, QTime(0, 0)), QStringLiteral("30 DIAS") });
            return Answer::result(
                { { "NUMERO_ORDEM_COMPRA", FieldType::Float }, { "ANO_ORDEM_COMPRA", FieldType::Float },
                    { "CODIGO_EMPENHO", FieldType::String, 20 }, { "DATA_EMISSAO", FieldType::DateTime },
                    { "PRAZO_PAGAMENTO", FieldType::String, 40 } },
                linhas);
        });
        s.addHandler(QStringLiteral("^INSERT INTO NORVA_MAT\\.ORDEM_COMPRA_ENTREGUE"), [this](Call& call) {
            if (falhasInsercao > 0 && falhasInsercao--)
                return Answer::failure(QStringLiteral("ORA-00001: unique constraint violated"));
            const double numero = call.value(QStringLiteral("NUMERO_ORDEM_COMPRA")).toDouble();
            QString documento;
            for (const Ordem& o : ordens)
                if (o.numero == numero)
                    documento = o.documento;
            call.table(QStringLiteral("ORDEM_COMPRA_ENTREGUE"))
                .insert(QVariantMap {
                    { "SEQUENCIAL_NOTA_ENTRADA", call.value(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA")) },
                    { "ANO_ORDEM_COMPRA", call.value(QStringLiteral("ANO_ORDEM_COMPRA")) },
                    { "NUMERO_ORDEM_COMPRA", numero }, { "NUMERO_ORDEM", documento } });
            return Answer::affected(1);
        });
        s.addHandler(QStringLiteral("^DELETE FROM NORVA_MAT\\.ORDEM_COMPRA_ENTREGUE"), [](Call& call) {
            auto& t = call.table(QStringLiteral("ORDEM_COMPRA_ENTREGUE"));
            const auto antes = t.rows().size();
            const double numero = call.value(QStringLiteral("OLD_NUMERO_ORDEM_COMPRA")).toDouble();
            std::erase_if(t.rows(), [&](const Row& r) {
                return r[t.column(QStringLiteral("NUMERO_ORDEM_COMPRA"))].toDouble() == numero;
            });
            return Answer::affected(int(antes - t.rows().size()));
        });
        s.addHandler(
            QStringLiteral("COUNT\\(\\*\\) ORDENS FROM NORVA_MAT\\.ORDEM_COMPRA_ENTREGUE"), [this](Call&) {
                return Answer::result({ { "ORDENS", FieldType::Float } }, { { double(ligadas().size()) } });
            });
        s.addHandler(QStringLiteral("COUNT\\(\\*\\) ITENS FROM NORVA_MAT\\.ITEM_ENTRADA"), [](Call& call) {
            const auto itens = call.table(QStringLiteral("ITEM_ENTRADA"))
                                   .find(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"),
                                       call.value(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA")));
            return Answer::result({ { "ITENS", FieldType::Float } }, { { double(itens.size()) } });
        });
        // Each order brings 1000.10 of products, 0.20 of IPI and a discount of 10.05.
        s.addResult(QStringLiteral("FROM NORVA_MAT\\.ORDEM_COMPRA N, NORVA_MAT\\.PARAMETRO_MATERIAIS P"),
            { { "DESCONTO", FieldType::Float }, { "VALOR_IPI", FieldType::Float },
                { "ACRESCIMO", FieldType::Float }, { "VALOR_TOTAL", FieldType::Float },
                { "VALOR_SERVICO", FieldType::Float } },
            { { 10.05, 0.2, 0.0, 1000.1, 0.0 } });
        s.addResult(
            QStringLiteral("FROM NORVA_MAT\\.ORDEM_COMPRA_ENTREGUE OCE, NORVA_MAT\\.ITEM_COMPRA IC WHERE"),
            { { "EXISTE", FieldType::Float } }, {});
        s.addResult(QStringLiteral("FROM NORVA_MAT\\.ITEM_COMPRA IC, NORVA_MAT\\.ORDEM_COMPRA_ENTREGUE OCE"),
            { { "CODIGO_MATERIAL", FieldType::Float }, { "ANO_NUMERO_ORDEM_COMPRA", FieldType::String, 12 },
                { "QUANTIDADE", FieldType::Float }, { "QUANTIDADE_RECEBIDA", FieldType::Float } },
            { { 3101.0, QStringLiteral("2024/41"), 12.0, 4.0 },
                { 3101.0, QStringLiteral("2024/46"), 3.0, 0.0 } });
    }
};

// The typed number must name an order the look-up would offer: of the invoice supplier's group
// (a branch included), of the invoice's company, and held by no open invoice.
TEST_F(OrdensNota, ATypedOrderIsCheckedAsTheLookUpChecksIt)
{
    struct Caso {
        const char* digitado;
        bool aceita;
    };
    const Caso casos[] = {
        { "  OC-41 ", true },
        { "OC-42", true },
        { "OC-43", false }, // another company
        { "OC-44", false }, // another supplier
        { "OC-45", false }, // on an open invoice
        { "OC-99", false },
    };
    altera([&](TF_Nota_Entrada_Detalhe_Novo& d) {
        db.permiteVariasOrdens = 1;
        for (const Caso& c : casos) {
            SCOPED_TRACE(c.digitado);
            noFormulario([&](TF_Nota_Entrada_Detalhe_Ordem_Novo& f) {
                if (!c.aceita)
                    host.expectMessage(QStringLiteral("Ordem de Compra não cadastrada ou já baixada!"),
                        ui::mrOk, ui::mtWarning);
                ui::person::fill(f.DBEdit1, QString::fromLatin1(c.digitado));
                ui::person::press(f.DBEdit1, QStringLiteral("Enter"));
                const db::Query& q = d.Documentos.Q_Ordem_Compra_Entregue;
                EXPECT_EQ(q.FieldByName(QStringLiteral("NUMERO_ORDEM"))->IsNull(), !c.aceita);
                EXPECT_EQ(f.Edit2.Caption(), c.aceita ? QStringLiteral("2024/7") : QString());
                if (c.aceita) {
                    EXPECT_EQ(q.FieldByName(QStringLiteral("ANO_ORDEM_COMPRA"))->AsFloat(), 2024);
                    EXPECT_EQ(f.Edit4.Caption(), QStringLiteral("1.250,00"));
                }
                const auto check = db.server.statements(QStringLiteral("O\\.DATA_EMISSAO DATA"));
                ASSERT_FALSE(check.empty());
                EXPECT_EQ(check.back().params.size(), 4u);
                host.expectMessage(QStringLiteral("Dados alterados. Deseja gravar o registro?"), ui::mrNo);
                f.SetModalResult(ui::mrCancel);
            });
            ui::person::click(d.Documentos.b_add_ordem);
        }
        EXPECT_TRUE(ligadas().empty());
    });
}

// The link's own checks: an order outside the supplier group is refused by name, one issued after
// the invoice when the category asks for it, and a second order when the parameters allow one.
TEST_F(OrdensNota, ALinkIsPostedOnlyForAnOrderOfTheSupplierIssuedInTime)
{
    struct Caso {
        const char* documento;
        double validaEmissao;
        const char* mensagem;
    };
    const Caso casos[] = {
        { "OC-44", 0, "Ordem compra inexistente ou não pertence ao mesmo fornecedor da nota !" },
        { "OC-46", 1,
            "A emissão da ordem compra (08/05/2024) não pode ser maior que a emissão da nota (07/05/2024) "
            "!" },
        { "OC-46", 0, nullptr }, { "OC-42", 1, nullptr }, // issued on the invoice's date
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.documento) + " " + std::to_string(c.validaEmissao));
        db.server.table(QStringLiteral("ORDEM_COMPRA_ENTREGUE")).rows().clear();
        db.detalhe.consultas[QStringLiteral("NORVA_MAT.CATEGORIA_NOTA_ENTRADA|VALIDAR_EMISSAO_ORDEM_COMPRA")]
            = c.validaEmissao;
        altera([&](TF_Nota_Entrada_Detalhe_Novo& d) {
            db::Query& q = d.Documentos.Q_Ordem_Compra_Entregue;
            q.Insert();
            q.FieldByName(QStringLiteral("NUMERO_ORDEM"))->SetAsString(QString::fromLatin1(c.documento));
            if (c.mensagem) {
                host.expectMessage(QString::fromUtf8(c.mensagem), ui::mrOk, ui::mtError);
                EXPECT_THROW(q.Post(), ui::Abort);
                EXPECT_EQ(q.State(), db::DataSetState::Insert);
                q.Cancel();
                EXPECT_TRUE(ligadas().empty());
            } else {
                q.Post();
                ASSERT_EQ(ligadas().size(), 1u);
                EXPECT_EQ(
                    q.FieldByName(QStringLiteral("CODIGO_EMPENHO"))->AsString(), QStringLiteral("3.1.02"));
                EXPECT_FALSE(q.UpdatesPending());
            }
        });
    }
}

TEST_F(OrdensNota, ASecondOrderIsRefusedWhenTheParametersAllowOne)
{
    liga(1, ordens[0]);
    altera([&](TF_Nota_Entrada_Detalhe_Novo& d) {
        host.expectMessage(
            QStringLiteral("Operação não permitida! Está configurado nos Parâmetros Nota Entrada "
                           "que não permite Várias Ordens de Compra para a mesma nota fiscal. Por "
                           "favor verifique."),
            ui::mrOk, ui::mtError);
        ui::person::click(d.Documentos.b_add_ordem);
        // The same refusal guards the post when the list was not read again.
        db::Query& q = d.Documentos.Q_Ordem_Compra_Entregue;
        q.Insert();
        q.FieldByName(QStringLiteral("NUMERO_ORDEM"))->SetAsString(QStringLiteral("OC-42"));
        host.expectMessage(
            QStringLiteral("Operação não permitida! Está configurado nos Parâmetros Nota Entrada "
                           "que não permite Várias Ordens de Compra para a mesma nota fiscal. Por "
                           "favor verifique."),
            ui::mrOk, ui::mtError);
        EXPECT_THROW(q.Post(), ui::Abort);
        q.Cancel();
        EXPECT_EQ(ligadas().size(), 1u);
    });
}

// With the switch on, "Grava" saves the link, the server generates the order's items and the
// header's totals are the orders' sums, exact to the cent; a save that fails generates nothing and
// keeps the form open.
TEST_F(OrdensNota, SavingAnOrderGeneratesItsItemsAndTheHeaderTotals)
{
    db.detalhe.configuracao[QStringLiteral("GERAR_ITEM_ENTRADA")] = 1.0;
    db.fechamento.pesoLiquido = 250.0;
    db.fechamento.pesoBruto = 262.5;
    altera([&](TF_Nota_Entrada_Detalhe_Novo& d) {
        falhasInsercao = 1;
        noFormulario([&](TF_Nota_Entrada_Detalhe_Ordem_Novo& f) {
            ui::person::fill(f.DBEdit1, QStringLiteral("OC-41"));
            ui::person::press(f.DBEdit1, QStringLiteral("Enter"));
            host.expectMessage(
                QStringLiteral("ORA-00001: unique constraint violated"), ui::mrOk, ui::mtError);
            ui::person::click(f.B_Grava);
            EXPECT_TRUE(f.Visible());
            EXPECT_EQ(vezes("gera_item_entrada"), 0);
            ui::person::click(f.B_Grava);
        });
        ui::person::click(d.Documentos.b_add_ordem);
        ASSERT_EQ(ligadas().size(), 1u);
        const auto gera = db.server.statements(QStringLiteral("gera_item_entrada"));
        ASSERT_EQ(gera.size(), 1u);
        EXPECT_EQ(d.Itens.Q_Item_Entrada.RecordCount(), 1);
        const db::Query& nota = d.Lista.Q_Nota_Entrada;
        EXPECT_EQ(nota.FieldByName(QStringLiteral("TOTAL_PRODUTOS"))->AsDecimal(),
            text::Decimal::fromDouble(1000.1));
        EXPECT_EQ(nota.FieldByName(QStringLiteral("VALOR_IPI"))->AsDecimal(), text::Decimal::fromDouble(0.2));
        EXPECT_EQ(
            nota.FieldByName(QStringLiteral("DESCONTOS"))->AsDecimal(), text::Decimal::fromDouble(10.05));
        EXPECT_EQ(d.Documentos.Q_Ordem_Compra_Entregue.RecordCount(), 1);
        // The weights of the generated items are saved with the header.
        EXPECT_EQ(nota.FieldByName(QStringLiteral("PESO_LIQUIDO"))->AsFloat(), 250.0);
        EXPECT_EQ(nota.FieldByName(QStringLiteral("PESO_BRUTO"))->AsFloat(), 262.5);
    });
}

// With the switch off neither "Grava" nor "Novo" generates items: "Grava" leaves the row to the
// closing question, "Novo" saves it and opens the next.
TEST_F(OrdensNota, WithTheSwitchOffNoOrderGeneratesItems)
{
    db.permiteVariasOrdens = 1;
    altera([&](TF_Nota_Entrada_Detalhe_Novo& d) {
        noFormulario([&](TF_Nota_Entrada_Detalhe_Ordem_Novo& f) {
            ui::person::fill(f.DBEdit1, QStringLiteral("OC-41"));
            ui::person::press(f.DBEdit1, QStringLiteral("Enter"));
            ui::person::click(f.B_Novo);
            EXPECT_EQ(ligadas().size(), 1u);
            EXPECT_EQ(d.Documentos.Q_Ordem_Compra_Entregue.State(), db::DataSetState::Insert);
            ui::person::fill(f.DBEdit1, QStringLiteral("OC-42"));
            ui::person::press(f.DBEdit1, QStringLiteral("Enter"));
            host.expectMessage(QStringLiteral("Dados alterados. Deseja gravar o registro?"), ui::mrYes);
            ui::person::click(f.B_Grava);
        });
        ui::person::click(d.Documentos.b_add_ordem);
        EXPECT_EQ(ligadas().size(), 2u);
        EXPECT_EQ(vezes("gera_item_entrada"), 0);
    });
}

// An invoice with items asks before an order is added; No adds nothing.
TEST_F(OrdensNota, AnInvoiceWithItemsAsksBeforeAnOrderIsAdded)
{
    db.server.table(QStringLiteral("ITEM_ENTRADA"))
        .insert(QVariantMap { { "SEQUENCIAL_ITEM_ENTRADA", 5.0 }, { "SEQUENCIAL_NOTA_ENTRADA", 1.0 },
            { "CODIGO_MATERIAL", 3101.0 } });
    altera([&](TF_Nota_Entrada_Detalhe_Novo& d) {
        host.expectMessage(
            QStringLiteral("Atencão! Existem itens lançados na Nota de Entrada. Confirmar a Operação ?"),
            ui::mrNo);
        ui::person::click(d.Documentos.b_add_ordem);
    });
}

// Under each invoice item the grid shows the order items of its material, with their heads.
TEST_F(OrdensNota, TheItemsGridShowsTheOrderItemsOfEachMaterial)
{
    db.server.table(QStringLiteral("ITEM_ENTRADA"))
        .insert(QVariantMap { { "SEQUENCIAL_ITEM_ENTRADA", 5.0 }, { "SEQUENCIAL_NOTA_ENTRADA", 1.0 },
            { "CODIGO_MATERIAL", 3101.0 } });
    liga(1, ordens[0]);
    altera([&](TF_Nota_Entrada_Detalhe_Novo& d) {
        ui::GridDBTableView& detalhe = d.Documentos.view_ItensOrdemCompra;
        EXPECT_EQ(d.Itens.view_ItensEntrada.DetailView(), &detalhe);
        d.Documentos.abreItensOrdemCompra(3101.0);
        const auto consulta = db.server.statements(QStringLiteral("FROM NORVA_MAT\\.ITEM_COMPRA IC"));
        ASSERT_FALSE(consulta.empty());
        EXPECT_EQ(d.Itens.view_ItensEntrada.DetailRecords(0).size(), 2u);
        EXPECT_TRUE(d.Itens.view_ItensEntrada.HasDetails(0));
        QStringList titulos;
        for (int i = 0; i < detalhe.ColumnCount(); ++i)
            if (detalhe.Columns(i)->Visible())
                titulos << detalhe.Columns(i)->Caption();
        EXPECT_EQ(titulos,
            (QStringList { "Ano/OC", "Ítem OC", "Material", "Nome", "Qtd. Solicitada", "Qtd. Recebida",
                "Und.", "Vl. Unitário", "Frete", "Impostos", "Desconto", "Acréscimo", "Total" }));
    });
}

} // namespace
