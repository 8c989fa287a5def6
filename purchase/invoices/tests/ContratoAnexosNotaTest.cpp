// The expense contract an invoice pays and the files attached to it: the supplier's contracts and
// their free instalments copied into the invoice, the due date that cannot fall before the entry,
// the payable-title buttons of the category, and attachments saved with a stored invoice, checked
// before they are written and opened from a private copy.

#include <QFileInfo>
#include <QTemporaryDir>

#include "platform/db/Field.h"
#include "platform/sys/Paths.h"
#include "platform/sys/Shell.h"
#include "platform/sys/TextFile.h"
#include "purchase/invoices/AnexosNota.h"
#include "purchase/invoices/ContratoDespesaNota.h"
#include "purchase/invoices/tests/CabecalhoNota.h"

namespace {

using namespace notas_teste;
using contratodespesa::BotoesTitulos;

constexpr double kDespesa = 40;
constexpr double kNotaDespesa = 5;
const QDateTime kEntrada(QDate(2024, 5, 8), QTime());

TEST(RegrasContratoDespesa, TitleButtonsFollowTheCategory)
{
    const struct {
        const char* caso;
        int obrigatorio, contrato;
        bool titulos;
        int credito;
        std::optional<BotoesTitulos> botoes;
    } casos[] = {
        { "títulos obrigatórios pela categoria", 2, 1, true, 0, BotoesTitulos {} },
        { "obrigatórios sem contrato", 2, 0, false, 0, BotoesTitulos {} },
        { "contrato com títulos", 0, 1, true, 0, BotoesTitulos { false, true, false } },
        { "contrato com títulos e crédito do ativo", 1, 1, true, 1, BotoesTitulos {} },
        { "contrato sem títulos", 0, 1, false, 0, BotoesTitulos {} },
        { "sem contrato", 0, 0, true, 0, std::nullopt },
        { "sem contrato com crédito do ativo", 1, 0, false, 1, std::nullopt },
    };
    for (const auto& c : casos)
        EXPECT_EQ(
            contratodespesa::botoesTitulosPagar(c.obrigatorio, c.contrato, c.titulos, c.credito), c.botoes)
            << c.caso;
}

TEST(RegrasContratoDespesa, ADueDateBeforeTheEntryOrNoneIsRefused)
{
    const struct {
        QVariant vencimento, entrada;
        bool recusa;
    } casos[] = {
        { kEntrada, kEntrada, false },
        { kEntrada.addDays(-1), kEntrada, true },
        { kEntrada.addDays(30), kEntrada, false },
        // The hour of the entry does not count, only its day.
        { kEntrada, kEntrada.addSecs(15 * 3600), false },
        { QVariant(), kEntrada, true },
        { kEntrada, QVariant(), false },
    };
    for (const auto& c : casos)
        EXPECT_EQ(contratodespesa::vencimentoAntesDaEntrada(c.vencimento, c.entrada), c.recusa)
            << c.vencimento.toString().toStdString();
}

TEST(RegrasAnexos, AStoredNameOpensAsAPlainFileNameAndProgramsAreKnownByType)
{
    const std::pair<const char*, const char*> nomes[] = { { "../../x.sh", "x.sh" },
        { "C:\\Notas\\..\\boleto.pdf", "boleto.pdf" }, { "/etc/passwd", "passwd" }, { "..", "anexo" },
        { ".bashrc", "bashrc" }, { "nota\n fiscal.pdf", "nota fiscal.pdf" }, { "", "anexo" } };
    for (const auto& [armazenado, nome] : nomes)
        EXPECT_EQ(anexosnota::nomeSeguro(QString::fromLatin1(armazenado)), QString::fromLatin1(nome))
            << armazenado;
    for (const char* programa : { "x.sh", "INSTALA.EXE", "lote.py", "abrir.desktop", "app.AppImage" })
        EXPECT_TRUE(anexosnota::tipoExecutavel(QString::fromLatin1(programa))) << programa;
    for (const char* documento : { "boleto.pdf", "nota.xml", "foto.jpeg", "sh", "planilha.xlsx" })
        EXPECT_FALSE(anexosnota::tipoExecutavel(QString::fromLatin1(documento))) << documento;
}

// Invoice 5 of supplier 501 pays an expense contract. Supplier 501 has contract 70 (two free
// instalments and one taken by invoice 1) and contract 71 (its only instalment taken by invoice 1);
// supplier 602 has contract 80.
class ContratoNota : public CabecalhoNota {
protected:
    ContratoNota()
    {
        db.categoria.categorias.insert(kDespesa,
            { { "DESCRICAO", QStringLiteral("DESPESAS DE CONTRATO") }, { "CONTRATO_DESPESA", 1.0 },
                { "LIVRO_FISCAL", 1.0 }, { "CODIGO_MODELO", QStringLiteral("55") },
                { "DESCRICAO_MODELO", QStringLiteral("NF-e") } });
        db.adiciona({ { "SEQUENCIAL_NOTA_ENTRADA", kNotaDespesa }, { "CODIGO_EMPRESA", 3.0 },
            { "NOTA_ENTRADA", 3100.0 }, { "SERIE", QStringLiteral("1") },
            { "ESPECIE", QStringLiteral("NFE") }, { "SITUACAO", QStringLiteral("A") },
            { "SITUACAO_NOTA", QStringLiteral("A") }, { "DATA_ENTRADA", kEntrada },
            { "DATA_EMISSAO", kEntrada }, { "CODIGO_FORNECEDOR", 501.0 },
            { "RAZAO_SOCIAL_FORNECEDOR", QStringLiteral("AGROPECUÁRIA BOA VISTA") },
            { "CGC_FORNECEDOR", QStringLiteral("11222333000181") }, { "UF_EMPRESA", QStringLiteral("RS") },
            { "UF_CLIENTE_FORNECEDOR", QStringLiteral("RS") },
            { "CODIGO_MODELO_DOCUMENTO", QStringLiteral("55") }, { "VALOR_TOTAL", 800.0 },
            { "TOTAL_PRODUTOS", 800.0 }, { "DEVOLUCAO", 0.0 }, { "IMPRIME_NOTA", 0.0 }, { "IMPORTADA", 0.0 },
            { "EH_FRETE", 0.0 }, { "ORIGEM", QStringLiteral("M") },
            { "SEQUENCIAL_CATEGORIA_ENTRADA", kDespesa },
            { "NOME_CATEGORIA", QStringLiteral("DESPESAS DE CONTRATO") },
            { "TIPO_DOCUMENTOS_RELACIONADOS", QStringLiteral("NE") }, { "RATEIO_MANUAL", 0.0 } });
        // The titles: sequence, contract, number, due date, value, the invoice that holds it.
        const struct {
            double seq, contrato;
            const char* numero;
            QDate vencimento;
            double valor;
            QVariant nota;
        } fixos[] = {
            { 9001, 70, "70/1", QDate(2024, 5, 1), 400, 1.0 },
            { 9002, 70, "70/2", QDate(2024, 6, 1), 400, QVariant() },
            { 9003, 70, "70/3", QDate(2024, 7, 1), 450, QVariant() },
            { 9011, 71, "71/1", QDate(2024, 6, 1), 300, 1.0 },
            { 9021, 80, "80/1", QDate(2024, 6, 1), 900, QVariant() },
        };
        for (const auto& t : fixos)
            titulos.push_back({ t.seq, t.contrato, QString::fromLatin1(t.numero),
                QDateTime(t.vencimento, QTime()), t.valor, t.nota });
        const auto livre = [this](const Titulo& t, const Call& call) {
            const QVariant nota = call.value(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"));
            return t.nota.isNull() || t.nota.toDouble() == nota.toDouble();
        };
        const auto fornecedor = [](double contrato) { return contrato == 80 ? 602.0 : 501.0; };
        const auto pendente = [this, livre](double contrato, const Call& call) {
            double soma = 0;
            for (const Titulo& t : titulos)
                if (t.contrato == contrato && livre(t, call))
                    soma += t.valor;
            return soma;
        };
        db.server.addHandler(
            QStringLiteral("^SELECT /\\*PRG #1753\\*/ C\\.DESCRICAO FROM NORVA_FIN\\.CONTRATO C"),
            [=, this](Call& call) {
                consultasContrato.push_back(call.params());
                const double id = call.value(QStringLiteral("ID_CONTRATO")).toDouble();
                std::vector<Row> linhas;
                if (fornecedor(id) == call.value(QStringLiteral("CODIGO_FORNECEDOR")).toDouble()
                    && pendente(id, call) > 0)
                    linhas.push_back({ QStringLiteral("Contrato %1").arg(id) });
                return Answer::result({ { "DESCRICAO", FieldType::String, 60 } }, linhas);
            });
        db.server.addHandler(QStringLiteral("C\\.ID_CONTRATO \"Contrato\""), [=, this](Call& call) {
            std::vector<Row> linhas;
            for (const double id : { 70.0, 71.0, 80.0 })
                if (fornecedor(id) == call.value(QStringLiteral("CODIGO_FORNECEDOR")).toDouble()
                    && pendente(id, call) > 0)
                    linhas.push_back({ id, QStringLiteral("Contrato %1").arg(id), 1.0,
                        QStringLiteral("Serviços"), QString::number(pendente(id, call), 'f', 2) });
            return Answer::result(
                { { "Contrato", FieldType::Float }, { "Descrição", FieldType::String, 60 },
                    { "Tipo", FieldType::Float }, { "Descrição Tipo", FieldType::String, 60 },
                    { "Valor Pendente", FieldType::String, 20 } },
                linhas);
        });
        db.server.addHandler(
            QStringLiteral("T\\.SEQUENCIAL_TITULO_PAGAR \"Sequencial\""), [=, this](Call& call) {
                std::vector<Row> linhas;
                for (auto t = titulos.rbegin(); t != titulos.rend(); ++t)
                    if (t->contrato == call.value(QStringLiteral("ID_CONTRATO")).toDouble()
                        && livre(*t, call))
                        linhas.push_back(
                            { t->seq, t->numero, t->vencimento, QString::number(t->valor, 'f', 2) });
                return Answer::result(
                    { { "Sequencial", FieldType::Float }, { "Número Título", FieldType::String, 20 },
                        { "Data Vencimento", FieldType::DateTime }, { "Valor", FieldType::String, 20 } },
                    linhas);
            });
        db.server.addHandler(
            QStringLiteral("^SELECT /\\*PRG #1753\\*/ T\\.NUMERO_TITULO FROM NORVA_FIN\\.TITULO_PAGAR T"),
            [this](Call& call) {
                std::vector<Row> linhas;
                for (const Titulo& t : titulos)
                    if (t.seq == call.value(QStringLiteral("SEQUENCIAL_TITULO_PAGAR")).toDouble())
                        linhas.push_back({ t.numero });
                return Answer::result({ { "NUMERO_TITULO", FieldType::String, 20 } }, linhas);
            });
        db.server.addHandler(
            QStringLiteral("^SELECT /\\*PRG #1753\\*/ T\\.SEQUENCIAL_TITULO_PAGAR, T\\.NUMERO_TITULO"),
            [=, this](Call& call) {
                std::vector<Row> linhas;
                for (const Titulo& t : titulos) {
                    const bool escolhido = call.hasParam(QStringLiteral("SEQUENCIAL_TITULO_PAGAR"))
                        ? t.seq == call.value(QStringLiteral("SEQUENCIAL_TITULO_PAGAR")).toDouble()
                        : t.contrato == call.value(QStringLiteral("ID_CONTRATO")).toDouble()
                            && t.numero == call.value(QStringLiteral("NUMERO_TITULO")).toString();
                    if (escolhido && livre(t, call))
                        linhas.push_back({ t.seq, t.numero, t.vencimento, t.valor });
                }
                return Answer::result(
                    { { "SEQUENCIAL_TITULO_PAGAR", FieldType::Float },
                        { "NUMERO_TITULO", FieldType::String, 20 },
                        { "DATA_VENCIMENTO", FieldType::DateTime }, { "VALOR", FieldType::Float } },
                    linhas);
            });
    }

    struct Titulo {
        double seq, contrato;
        QString numero;
        QDateTime vencimento;
        double valor;
        QVariant nota;
    };

    void naNotaDespesa(const std::function<void(TF_Nota_Entrada_Detalhe_Novo&)>& play)
    {
        altera(kNotaDespesa, [&](TF_Nota_Entrada_Detalhe_Novo& f) {
            play(f);
            if (f.Lista.Q_Nota_Entrada.Modified())
                f.Lista.Q_Nota_Entrada.Cancel();
            f.Close();
        });
    }

    // The look-up shows these first-column values; the clerk picks the row of `escolha`.
    void escolhe(const QVariant& escolha, const QVariantList& oferecidos)
    {
        host.expectForm(QStringLiteral("TF_PesquisaGlobal5"), [this, escolha, oferecidos](ui::Form&) {
            QVariantList vistos;
            for (pesquisa5->Query.First(); !pesquisa5->Query.Eof(); pesquisa5->Query.Next())
                vistos << pesquisa5->Query.Fields(0)->Value();
            EXPECT_EQ(vistos, oferecidos);
            ASSERT_TRUE(pesquisa5->Query.Locate(pesquisa5->Query.Fields(0)->FieldName(), escolha));
            ui::person::click(pesquisa5->B_OK);
        });
    }

    std::vector<Titulo> titulos;
    std::vector<std::vector<db::BoundParam>> consultasContrato;
};

TEST_F(ContratoNota, TheClerkPicksTheSuppliersContractAndAFreeInstalmentWhoseDataFillTheInvoice)
{
    usaPesquisa5();
    naNotaDespesa([&](TF_Nota_Entrada_Detalhe_Novo& f) {
        ASSERT_TRUE(f.Documentos.grbContratoDespesas.Visible());
        ASSERT_TRUE(f.Documentos.btnContrato.Enabled());
        // Contract 71 has nothing free for this invoice; 80 is another supplier's.
        escolhe(70.0, { 70.0 });
        ui::person::click(f.Documentos.btnContrato);
        EXPECT_EQ(campo("ID_CONTRATO").toDouble(), 70.0);
        EXPECT_EQ(campo("DESCRICAO_CONTRATO").toString(), "Contrato 70");
        EXPECT_TRUE(f.Documentos.edtParcela.Focused());

        // The latest due date first; the title of invoice 1 is not offered.
        escolhe(9002.0, { 9003.0, 9002.0 });
        ui::person::press(f.Documentos.edtParcela, QStringLiteral("F3"));
        EXPECT_EQ(campo("SEQUENCIAL_TITULO_PAGAR").toDouble(), 9002.0);
        EXPECT_EQ(campo("NUMERO_TITULO").toString(), "70/2");
        EXPECT_EQ(campo("VALOR_TITULO").toDouble(), 400.0);
        EXPECT_EQ(campo("VENCIMENTO_PARCELA").toDateTime().date(), QDate(2024, 6, 1));

        // A number typed over a chosen title gives way to that title's number.
        ui::person::fill(f.Documentos.edtParcela, QStringLiteral("70/3"));
        ui::person::focus(f.Documentos.edtDataVencimento);
        EXPECT_EQ(campo("NUMERO_TITULO").toString(), "70/2");

        // Clearing the contract clears the instalment with it.
        ui::person::fill(f.Documentos.edtContrato, QString());
        ui::person::focus(f.Documentos.edtParcela);
        for (const char* c : { "ID_CONTRATO", "DESCRICAO_CONTRATO", "SEQUENCIAL_TITULO_PAGAR",
                 "NUMERO_TITULO", "VALOR_TITULO", "VENCIMENTO_PARCELA" })
            EXPECT_TRUE(campo(c).isNull()) << c;

        // Typed without a chosen title, the number finds the contract's instalment.
        ui::person::fill(f.Documentos.edtContrato, QStringLiteral("70"));
        ui::person::fill(f.Documentos.edtParcela, QStringLiteral("70/3"));
        ui::person::focus(f.Documentos.edtDataVencimento);
        EXPECT_EQ(campo("SEQUENCIAL_TITULO_PAGAR").toDouble(), 9003.0);
        EXPECT_EQ(campo("VALOR_TITULO").toDouble(), 450.0);
    });
}

// Another supplier's contract, or one of the supplier's with nothing left to pay, is named as not
// found; the clerk stays in the contract edit.
TEST_F(ContratoNota, AContractOfAnotherSupplierOrWithNothingPendingIsNotFound)
{
    naNotaDespesa([&](TF_Nota_Entrada_Detalhe_Novo& f) {
        for (const char* contrato : { "80", "71" }) {
            SCOPED_TRACE(contrato);
            consultasContrato.clear();
            ui::person::fill(f.Documentos.edtContrato, QString::fromLatin1(contrato));
            host.expectMessage(QStringLiteral("Contrato %1 não encontrado para o fornecedor da nota ou sem "
                                              "parcelas em aberto!")
                                   .arg(QString::fromLatin1(contrato)),
                ui::mrOk, ui::mtWarning);
            ui::person::focus(f.Documentos.edtParcela);
            EXPECT_TRUE(f.Documentos.edtContrato.Focused());
            EXPECT_TRUE(campo("DESCRICAO_CONTRATO").isNull());
            ASSERT_EQ(consultasContrato.size(), 1u);
            for (const db::BoundParam& p : consultasContrato[0])
                EXPECT_TRUE(p.name != QLatin1String("CODIGO_FORNECEDOR") || p.value.toDouble() == 501.0);
        }
    });
}

TEST_F(ContratoNota, TheWarningsOfAMissingSupplierOrContractClearTheFields)
{
    usaPesquisa5();
    naNotaDespesa([&](TF_Nota_Entrada_Detalhe_Novo& f) {
        poe("ID_CONTRATO", 70.0);
        poe("NUMERO_TITULO", QStringLiteral("70/2"));
        poe("CODIGO_FORNECEDOR", QVariant());
        host.expectMessage(QStringLiteral("É necessário informar o fornecedor!"), ui::mrOk, ui::mtWarning);
        ui::person::click(f.Documentos.btnContrato);
        EXPECT_TRUE(campo("ID_CONTRATO").isNull());
        EXPECT_TRUE(campo("NUMERO_TITULO").isNull());

        poe("NUMERO_TITULO", QStringLiteral("70/2"));
        host.expectMessage(QStringLiteral("É necessário informar o contrato antes de pesquisar a parcela!"),
            ui::mrOk, ui::mtWarning);
        ui::person::click(f.Documentos.btnParcela);
        EXPECT_TRUE(campo("NUMERO_TITULO").isNull());

        ui::person::fill(f.Documentos.edtParcela, QStringLiteral("70/2"));
        host.expectMessage(QStringLiteral("É necessário informar o contrato!"), ui::mrOk, ui::mtWarning);
        ui::person::focus(f.Documentos.edtDataVencimento);
        EXPECT_TRUE(campo("NUMERO_TITULO").isNull());
        EXPECT_TRUE(f.Documentos.edtParcela.Focused());
    });
}

TEST_F(ContratoNota, ADueDateBeforeTheEntryIsRefusedAndTheClerkStaysOnIt)
{
    naNotaDespesa([&](TF_Nota_Entrada_Detalhe_Novo& f) {
        // The shared server's flow row of a category carries no contract flag.
        f.regrasCategoria.contrato_despesa = 1;
        poe("VENCIMENTO_PARCELA", kEntrada.addDays(-1));
        host.expectMessage(
            QStringLiteral("Atenção! A data de entrada da nota não pode ser maior que a data de "
                           "vencimento da parcela do título do contrato!"),
            ui::mrOk, ui::mtError);
        ui::person::focus(f.Documentos.edtDataVencimento);
        ui::person::focus(f.Documentos.edtContrato);
        EXPECT_TRUE(f.Documentos.edtDataVencimento.Focused());

        poe("VENCIMENTO_PARCELA", kEntrada);
        ui::person::focus(f.Documentos.edtContrato);
        EXPECT_TRUE(f.Documentos.edtContrato.Focused());
    });
}

// A closed invoice ignores what is left in its contract fields.
TEST_F(ContratoNota, AClosedInvoiceLeavesItsContractAsItIs)
{
    naNotaDespesa([&](TF_Nota_Entrada_Detalhe_Novo& f) {
        poe("SITUACAO", QStringLiteral("F"));
        poe("ID_CONTRATO", 80.0);
        poe("NUMERO_TITULO", QStringLiteral("80/1"));
        f.Documentos.edtContratoExit(&f.Documentos.edtContrato);
        f.Documentos.edtParcelaExit(&f.Documentos.edtParcela);
        EXPECT_TRUE(consultasContrato.empty());
        EXPECT_EQ(posicaoDe(QStringLiteral("FROM NORVA_FIN\\.TITULO_PAGAR T")), -1);
    });
}

} // namespace
