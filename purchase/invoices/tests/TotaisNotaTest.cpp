// The identification of an incoming invoice locked by its items and titles and opened again when
// they are gone, the cost-distribution check before payable titles are added, and the refusal of
// every write path while the stored invoice is closed or awaiting approval.

#include <functional>

#include "purchase/invoices/rules/NotaEntradaEditavel.h"
#include "purchase/invoices/tests/CabecalhoNota.h"

namespace {

using namespace notas_teste;
using db::FieldType;
using db::scripted::Row;

const QString kDivergencia
    = QStringLiteral("Existem os itens (%1) com divergência de rateio de custo. Necessário "
                     "ajustar antes de adicionar os títulos a pagar!");
const QString kFechada = QStringLiteral("A Nota Fiscal de Entrada está fechada e não pode ser alterada!");
const QString kAguardando = QStringLiteral(
    "A Nota Fiscal de Entrada aguarda a aprovação das advertências e não pode ser alterada!");

class TotaisNota : public CabecalhoNota {
protected:
    TotaisNota()
    {
        // Items with what the cost-distribution check reads of them.
        db.server.addTable({ QStringLiteral("ITEM_ENTRADA"),
            { { "SEQUENCIAL_ITEM_ENTRADA", FieldType::Float },
                { "SEQUENCIAL_NOTA_ENTRADA", FieldType::Float }, { "CODIGO_MATERIAL", FieldType::Float },
                { "CODIGO_ALMOXARIFADO", FieldType::Float }, { "DESCRICAO_MATERIAL", FieldType::String, 60 },
                { "QUANTIDADE", FieldType::Float }, { "VALOR_TOTAL", FieldType::Float },
                { "VALOR_DESCONTO_ITEM", FieldType::Float }, { "NOTA_REMESSA", FieldType::Float },
                { "DESCONTO_NOTA", FieldType::Float }, { "VALOR_FRETE", FieldType::Float },
                { "DESPESAS_ACESSORIAS", FieldType::Float }, { "APLICACAO_DIRETA", FieldType::Float } },
            {} });
    }

    // An item of invoice 1 in stock room 2: material, total, discount share, freight, expenses and
    // whether it is applied directly to a cost object.
    void item(double material, double total, double desconto, double frete, double despesas, double direta)
    {
        auto& t = db.server.table(QStringLiteral("ITEM_ENTRADA"));
        t.insert(Row { double(t.rowCount() + 1), 1.0, material, 2.0, QStringLiteral("MATERIAL"), 1.0, total,
            0.0, 0.0, desconto, frete, despesas, direta });
    }
    void rateado(double material, double valor)
    {
        db.server.table(QStringLiteral("OBJETO_CUSTO_ITEM_ENTRADA"))
            .insert(Row { 1.0, material, 2.0, valor });
    }
    void titulo()
    {
        db.server.table(QStringLiteral("V_TITULO_PAGAR"))
            .insert(QVariantMap { { "SEQUENCIAL_TITULO_PAGAR", 900.0 }, { "SEQUENCIAL_NOTA_ENTRADA", 1.0 },
                { "NUMERO_TITULO", QStringLiteral("1501/1") }, { "VALOR_TITULO", 1200.0 } });
    }

    void saiSemGravar(TF_Nota_Entrada_Detalhe_Novo& d)
    {
        if (d.Lista.Q_Nota_Entrada.Modified())
            d.Lista.Q_Nota_Entrada.Cancel();
        d.Close();
    }

    int escritas() const
    {
        int n = 0;
        for (const auto& e : db.server.statements())
            n += QRegularExpression(QStringLiteral("^\\s*(INSERT|UPDATE|DELETE|BEGIN)"),
                QRegularExpression::CaseInsensitiveOption)
                     .match(e.text)
                     .hasMatch();
        return n;
    }
};

std::vector<ui::Control*> identificacao(TF_Nota_Entrada_Detalhe_Novo& d)
{
    return { &d.Identificacao.DBEdit25, &d.Identificacao.DBEdit30, &d.DBEdit1,
        &d.Identificacao.DBEdtCNPJPessoa, &d.Identificacao.DBEdit31, &d.Identificacao.DBEdit2, &d.DBEdit3,
        &d.DBDateEdit1, &d.dbDataEmissao };
}

TEST_F(TotaisNota, ItemsOrTitlesLockTheIdentificationAndRemovingTheLastOfBothOpensItAgain)
{
    item(4001, 100, 0, 0, 0, 0);
    titulo();
    altera(1, [&](TF_Nota_Entrada_Detalhe_Novo& d) {
        d.Identificacao.habilitaDesabilitaCampos();
        for (ui::Control* c : identificacao(d))
            EXPECT_FALSE(c->Enabled()) << c->Name().toStdString();
        EXPECT_FALSE(d.Identificacao.DBEdit4.Enabled());
        EXPECT_TRUE(d.DBDateEdit1.ReadOnly());
        EXPECT_TRUE(d.dbDataEmissao.ReadOnly());

        // The last item goes: the title still holds the lock.
        db.server.table(QStringLiteral("ITEM_ENTRADA")).rows().clear();
        d.reabreComChave(d.Itens.Q_Item_Entrada);
        d.Identificacao.habilitaDesabilitaCampos();
        for (ui::Control* c : identificacao(d))
            EXPECT_FALSE(c->Enabled()) << c->Name().toStdString();

        db.server.table(QStringLiteral("V_TITULO_PAGAR")).rows().clear();
        d.reabreComChave(d.Financeiro.Q_Titulo_Pagar);
        d.Identificacao.habilitaDesabilitaCampos();
        for (ui::Control* c : identificacao(d))
            EXPECT_TRUE(c->Enabled()) << c->Name().toStdString();
        EXPECT_FALSE(d.DBDateEdit1.ReadOnly());
        EXPECT_FALSE(d.dbDataEmissao.ReadOnly());
        // The number follows the category, which an existing invoice keeps closed.
        EXPECT_FALSE(d.DBEdit28.Enabled());
        EXPECT_FALSE(d.Identificacao.DBEdit4.Enabled());
        saiSemGravar(d);
    });
}

TEST_F(TotaisNota, ADivergentCostDistributionRefusesTheDueDatesAndListsTheMaterials)
{
    // The category does not ask for cost objects: only the items applied directly are checked.
    item(4001, 100, 0, 0, 0, 1); // 90 of 100 distributed
    item(4002, 50, 0, 0, 0, 0); // not applied directly: never checked
    item(4003, 0, 0, 0, 0, 1); // nothing to distribute and nothing distributed
    item(4004, 40, 0, 5, 2.5, 1); // freight and expenses count: 47.50 expected, 47.49 distributed
    item(4005, 40, 0, 5, 2.5, 1); // 47.50 in two rows
    rateado(4001, 90);
    rateado(4004, 47.49);
    rateado(4005, 40);
    rateado(4005, 7.5);
    altera(1, [&](TF_Nota_Entrada_Detalhe_Novo& d) {
        d.Financeiro.b_add_vencimento.SetEnabled(true);
        db.server.clearLog();
        host.expectMessage(kDivergencia.arg(QStringLiteral("4001,4004")), ui::mrOk, ui::mtInformation);
        // The button's page is not shown: its handler runs as the button's click.
        d.Financeiro.b_add_vencimento.Click();
        // Refused before anything of the due dates is read or written.
        EXPECT_LT(posicaoDe("RETENCAO_FONTE = 1"), 0);
        EXPECT_EQ(escritas(), 0);
        EXPECT_EQ(d.Itens.Q_Item_Entrada.RecNo(), 1);
        saiSemGravar(d);
    });
}

TEST_F(TotaisNota, WhereTheCategoryAsksForCostObjectsEveryItemIsCheckedLessItsDiscountShare)
{
    db.categoria.categorias[kCompra].insert(QStringLiteral("OBJETO_CUSTO_ITEM_NOTA_ENTRADA"), 1.0);
    db.notas().update(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"), 1.0, { { "DESCONTOS", 10.0 } });
    item(4001, 100, 10, 0, 0, 0);
    item(4002, 50, 0, 0, 0, 0);
    rateado(4001, 90);
    altera(1, [&](TF_Nota_Entrada_Detalhe_Novo& d) {
        host.expectMessage(kDivergencia.arg(QStringLiteral("4002")), ui::mrOk, ui::mtInformation);
        EXPECT_THROW(d.Totais.verificaDivergenciaRateioItem(), ui::Abort);
        rateado(4002, 50);
        EXPECT_NO_THROW(d.Totais.verificaDivergenciaRateioItem());
        saiSemGravar(d);
    });
}

TEST_F(TotaisNota, TheStoredSituationAndTheLatestApprovalRequestDecideWhetherTheInvoiceTakesChanges)
{
    const struct {
        const char* situacao;
        const char* pedido;
        const char* motivo;
    } casos[] = {
        { "A", nullptr, nullptr },
        { "D", "R", nullptr },
        { "V", "A", nullptr },
        { "L", nullptr, nullptr },
        { "F", nullptr, "está fechada" },
        { "C", nullptr, "está cancelada" },
        { "R", nullptr, "foi negada" },
        { "O", nullptr, "foi enviada para análise" },
        { "V", "P", "aguarda a aprovação" },
        { "V", "V", "aguarda a aprovação" },
        // Any other letter is shown as pending, and locks as pending does.
        { "V", "X", "aguarda a aprovação" },
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(c.situacao) + "/" + (c.pedido ? c.pedido : "-"));
        db.notas().update(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"), 1.0,
            { { "SITUACAO", QString::fromLatin1(c.situacao) } });
        db.detalhe.ultimoPedidoAprovacao.remove(1);
        if (c.pedido)
            db.detalhe.ultimoPedidoAprovacao.insert(1, QString::fromLatin1(c.pedido));
        const QString motivo = notaeditavel::motivoBloqueio(1);
        if (c.motivo)
            EXPECT_TRUE(motivo.contains(QString::fromUtf8(c.motivo))) << motivo.toStdString();
        else
            EXPECT_TRUE(motivo.isEmpty()) << motivo.toStdString();
    }
    // An invoice not stored yet is open.
    EXPECT_TRUE(notaeditavel::motivoBloqueio(77).isEmpty());
}

// The invoice shown open is closed, or its approval requested, by someone else meanwhile: every write
// path asks the database and refuses before it writes.
TEST_F(TotaisNota, EveryWritePathRefusesAnInvoiceClosedOrAwaitingApprovalMeanwhile)
{
    db.server.table(QStringLiteral("ORDEM_COMPRA_ENTREGUE"))
        .insert(QVariantMap { { "SEQUENCIAL_NOTA_ENTRADA", 1.0 }, { "ANO_ORDEM_COMPRA", 2024.0 },
            { "NUMERO_ORDEM_COMPRA", 15.0 }, { "NUMERO_ORDEM", QStringLiteral("15/2024") } });
    db.detalhe.boletins[1] = { 81 };
    const struct {
        const char* caminho;
        std::function<ui::SpeedButton&(TF_Nota_Entrada_Detalhe_Novo&)> botao;
    } caminhos[] = {
        { "adiciona B.O.",
            [](TF_Nota_Entrada_Detalhe_Novo& d) -> ui::SpeedButton& { return d.Documentos.SpeedButton8; } },
        { "exclui B.O.",
            [](TF_Nota_Entrada_Detalhe_Novo& d) -> ui::SpeedButton& { return d.Documentos.SpeedButton9; } },
        { "adiciona anexo",
            [](TF_Nota_Entrada_Detalhe_Novo& d) -> ui::SpeedButton& { return d.Anexos.B_AdicionaAnexos; } },
        { "adiciona documento relacionado",
            [](TF_Nota_Entrada_Detalhe_Novo& d) -> ui::SpeedButton& {
                return d.Relacionados.b_addDocumentosRelacionados;
            } },
        { "adiciona ordem",
            [](TF_Nota_Entrada_Detalhe_Novo& d) -> ui::SpeedButton& { return d.Documentos.b_add_ordem; } },
        { "exclui ordem",
            [](TF_Nota_Entrada_Detalhe_Novo& d) -> ui::SpeedButton& { return d.Documentos.b_exclui_ordem; } },
        { "exclui abastecimento",
            [](TF_Nota_Entrada_Detalhe_Novo& d) -> ui::SpeedButton& {
                return d.Documentos.btnExcluiOrdemAbastecimento;
            } },
    };
    altera(1, [&](TF_Nota_Entrada_Detalhe_Novo& d) {
        d.reabreComChave(d.Documentos.Q_BO);
        ASSERT_FALSE(d.Documentos.Q_BO.IsEmpty());
        ASSERT_FALSE(d.Documentos.Q_Ordem_Compra_Entregue.IsEmpty());
        for (const bool pendente : { false, true }) {
            db.notas().update(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"), 1.0,
                { { "SITUACAO", pendente ? QStringLiteral("V") : QStringLiteral("F") } });
            if (pendente)
                db.detalhe.ultimoPedidoAprovacao.insert(1, QStringLiteral("P"));
            for (const auto& c : caminhos) {
                SCOPED_TRACE(std::string(c.caminho) + (pendente ? " pendente" : " fechada"));
                ui::SpeedButton& b = c.botao(d);
                b.SetEnabled(true);
                db.server.clearLog();
                host.expectMessage(pendente ? kAguardando : kFechada, ui::mrOk, ui::mtWarning);
                b.Click();
                EXPECT_EQ(escritas(), 0);
                EXPECT_TRUE(host.pending().isEmpty());
            }
        }
        // Open again, the removal of a supply order goes on to its question.
        db.notas().update(
            QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"), 1.0, { { "SITUACAO", QStringLiteral("A") } });
        db.detalhe.ultimoPedidoAprovacao.insert(1, QStringLiteral("R"));
        host.expectMessage(QStringLiteral("Deseja remover a Ordem de Abastecimento selecionada?"), ui::mrNo,
            ui::mtConfirmation);
        d.Documentos.btnExcluiOrdemAbastecimento.Click();
        saiSemGravar(d);
    });
}

// A locked invoice shown in the form: the save, the financial page and the closing question write
// nothing even when a control was left open (the divergence check would otherwise write the
// situation of a locked invoice).
TEST_F(TotaisNota, ALockedInvoiceTakesNoSaveAndShowingItsFinancialPageWritesNothing)
{
    db.detalhe.configuracao.insert(
        QStringLiteral("Data_Sistema_Custo_NE"), QDateTime(QDate(2000, 1, 1), QTime()));
    const struct {
        const char* situacao;
        const char* pedido;
        const char* motivo;
    } casos[] = {
        { "F", nullptr, "está fechada" },
        { "V", "P", "aguarda a aprovação das advertências" },
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.situacao);
        db.notas().update(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"), 1.0,
            { { "SITUACAO", QString::fromLatin1(c.situacao) }, { "OBSERVACOES", QStringLiteral("antes") } });
        db.detalhe.ultimoPedidoAprovacao.remove(1);
        if (c.pedido)
            db.detalhe.ultimoPedidoAprovacao.insert(1, QString::fromLatin1(c.pedido));
        const QString motivo = QStringLiteral("A Nota Fiscal de Entrada %1 e não pode ser alterada!")
                                   .arg(QString::fromUtf8(c.motivo));
        // The list shows closed invoices too, and reads the situation just stored.
        auto& f = lista ? *lista : mostra();
        if (!f.CkbFechadas.Checked())
            ui::person::click(f.CkbFechadas);
        ui::person::click(f.btnLocaliza);
        altera(1, [&](TF_Nota_Entrada_Detalhe_Novo& d) {
            // The screen lock of a closed invoice covers the observations and the save.
            if (!c.pedido) {
                EXPECT_FALSE(d.B_Grava.Enabled());
                EXPECT_FALSE(d.Totais.DBMemo1.Enabled());
            }
            db.server.clearLog();
            d.PageControl1.SetActivePage(&d.Financeiro.TabSheetCusto);
            d.PageControl1Change(&d.PageControl1);
            EXPECT_EQ(escritas(), 0);
            EXPECT_LT(posicaoDe("Gera_Custo_Nota_Frete"), 0);

            // A control left open: what is typed is refused at the save and dropped on leaving.
            if (d.Lista.Q_Nota_Entrada.State() == db::DataSetState::Browse)
                d.Lista.Q_Nota_Entrada.Edit();
            d.Lista.Q_Nota_Entrada.FieldByName(QStringLiteral("OBSERVACOES"))
                ->SetAsString(QStringLiteral("depois"));
            d.B_Grava.SetEnabled(true);
            host.expectMessage(motivo, ui::mrOk, ui::mtWarning);
            d.B_Grava.Click();
            host.expectMessage(motivo, ui::mrOk, ui::mtWarning);
            d.Close();
            EXPECT_EQ(escritas(), 0);
            EXPECT_TRUE(host.pending().isEmpty());
        });
        const auto linhas = db.notas().find(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"), 1.0);
        ASSERT_EQ(linhas.size(), 1u);
        EXPECT_EQ(db.notas().value(linhas[0], QStringLiteral("SITUACAO")).toString(),
            QString::fromLatin1(c.situacao));
        EXPECT_EQ(
            db.notas().value(linhas[0], QStringLiteral("OBSERVACOES")).toString(), QStringLiteral("antes"));
    }
}

} // namespace
