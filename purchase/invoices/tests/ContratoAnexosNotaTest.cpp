// The expense contract an invoice pays and the files attached to it: the supplier's contracts and
// their free instalments copied into the invoice, the due date that cannot fall before the entry,
// the payable-title buttons of the category, and attachments saved with a stored invoice, checked
// before they are written and opened from a private copy.

#include <QFileInfo>
#include <QTemporaryDir>

#include "frame/AnexosNota.h"
#include "platform/core/ModuleError.h"
#include "platform/db/Field.h"
#include "platform/sys/Paths.h"
#include "platform/sys/Shell.h"
#include "platform/sys/TextFile.h"
#include "purchase/invoices/rules/ContratoDespesaNota.h"
#include "purchase/invoices/subforms/U_Nota_Entrada_Detalhe_Anexos_Novo.h"
#include "purchase/invoices/tests/CabecalhoNota.h"

namespace {

using namespace notas_teste;
using contratodespesa::BotoesTitulos;

// Keys apart from those of the fixture, whose categories are 10 and 20 and whose invoices are 1
// and 2.
constexpr double kDespesa = 40;
constexpr double kNotaDespesa = 5;
// Qt turns a missing time into midnight when the date is valid, so this is the start of 8 May
// 2024.
const QDateTime kEntrada(QDate(2024, 5, 8), QTime());

TEST(RegrasContratoDespesa, TitleButtonsFollowTheCategory)
{
    // A category value of 2 gives the default buttons with or without a contract. A contract with
    // titles gives only the second flag, unless the asset credit applies, which brings the
    // defaults back. Without a contract and with a value below 2 there is no answer at all, and
    // that is not the same as the default set: the optional keeps the two apart.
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
    // The due date may be the day of the entry or later. A missing due date is refused, while a
    // missing entry date refuses nothing, as there is nothing to compare with. For an entry at
    // 15:00 on 8 May, a due date of midnight on 8 May is accepted although it is earlier as a
    // point in time.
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
    // Folders are cut off with either kind of slash, leading dots and line breaks are removed, and
    // a name with nothing left becomes "anexo". So "../../x.sh" gives "x.sh", and both ".." and
    // the empty name give "anexo".
    const std::pair<const char*, const char*> nomes[] = { { "../../x.sh", "x.sh" },
        { "C:\\Notas\\..\\boleto.pdf", "boleto.pdf" }, { "/etc/passwd", "passwd" }, { "..", "anexo" },
        { ".bashrc", "bashrc" }, { "nota\n fiscal.pdf", "nota fiscal.pdf" }, { "", "anexo" } };
    for (const auto& [armazenado, nome] : nomes)
        EXPECT_EQ(anexosnota::nomeSeguro(QString::fromLatin1(armazenado)), QString::fromLatin1(nome))
            << armazenado;
    // The type is taken from the ending, without regard to case. The name "sh" in the second list
    // has no ending, so it counts as a document.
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
    // Adds the expense category, invoice 5 and the titles, then the queries about contracts. The
    // handlers work out their answers from titulos, so the description, the look-up lists and the
    // instalment search cannot disagree about which titles are free.
    ContratoNota()
    {
        db.categoria.categorias.insert(kDespesa,
            { { "DESCRICAO", QStringLiteral("DESPESAS DE CONTRATO") }, { "CONTRATO_DESPESA", 1.0 },
                { "LIVRO_FISCAL", 1.0 }, { "CODIGO_MODELO", QStringLiteral("55") },
                { "DESCRICAO_MODELO", QStringLiteral("NF-e") } });
        // Entered and issued on the same day, in the contract category, and without any contract
        // fields: the tests start from an invoice that has no contract yet.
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
        // Copied into a member because the handlers run long after this constructor's table is
        // gone.
        for (const auto& t : fixos)
            titulos.push_back({ t.seq, t.contrato, QString::fromLatin1(t.numero),
                QDateTime(t.vencimento, QTime()), t.valor, t.nota });
        // A title is free when no invoice holds it or when the holder is the invoice that asks.
        // Title 9001 is therefore free for invoice 1 and taken for invoice 5; without the second
        // half, an invoice could not find its own title again.
        const auto livre = [this](const Titulo& t, const Call& call) {
            const QVariant nota = call.value(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"));
            return t.nota.isNull() || t.nota.toDouble() == nota.toDouble();
        };
        // Contract 80 belongs to 602 and any other number to 501, so the handlers still have to
        // check separately that something is pending.
        const auto fornecedor = [](double contrato) { return contrato == 80 ? 602.0 : 501.0; };
        // The sum of the contract's titles that are free for the asking invoice. For invoice 5,
        // contract 70 gives 400 + 450 = 850, and contract 71 gives 0 because its only title is
        // held by invoice 1.
        const auto pendente = [this, livre](double contrato, const Call& call) {
            double soma = 0;
            for (const Titulo& t : titulos)
                if (t.contrato == contrato && livre(t, call))
                    soma += t.valor;
            return soma;
        };
        // The helpers above are captured by copy, since they are locals of the constructor, while
        // titulos is reached through this and stays the live list.
        db.server.addHandler(
            QStringLiteral("^SELECT /\\*PRG #1753\\*/ C\\.DESCRICAO FROM NORVA_FIN\\.CONTRATO C"),
            [=, this](Call& call) {
                // Kept so that a test can check both how often a contract was looked up and for
                // which supplier.
                consultasContrato.push_back(call.params());
                const double id = call.value(QStringLiteral("ID_CONTRATO")).toDouble();
                std::vector<Row> linhas;
                // A contract is found only for its own supplier and with something pending.
                // Contract 80 fails the first condition for invoice 5 and contract 71 the second;
                // both give an empty answer, so the form cannot tell the two reasons apart. A null
                // supplier converts to 0 and matches none.
                if (fornecedor(id) == call.value(QStringLiteral("CODIGO_FORNECEDOR")).toDouble()
                    && pendente(id, call) > 0)
                    linhas.push_back({ QStringLiteral("Contrato %1").arg(id) });
                return Answer::result({ { "DESCRICAO", FieldType::String, 60 } }, linhas);
            });
        db.server.addHandler(QStringLiteral("C\\.ID_CONTRATO \"Contrato\""), [=, this](Call& call) {
            std::vector<Row> linhas;
            // The same two conditions as for a single contract, applied to the three contracts.
            // For invoice 5 only contract 70 remains, with "850.00" pending as text.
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
                // Walked backwards because the titles of a contract are stored by rising due date
                // and the list is to show the latest first: for contract 70 that gives 9003, then
                // 9002.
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
        // Gives the number of a title from its sequence alone, whether or not the title is free.
        // The form uses it to put back the number of a title already chosen.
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
                    // The same select comes in two forms. With a sequence bound, the title is
                    // found by it; otherwise by contract and number together. In both cases the
                    // title must also be free, so a number typed for a taken instalment finds
                    // nothing.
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

    // One payable title. A null nota means that no invoice holds it.
    struct Titulo {
        double seq, contrato;
        QString numero;
        QDateTime vencimento;
        double valor;
        QVariant nota;
    };

    // Opens invoice 5, runs play and closes the form. A failed ASSERT inside play returns only
    // from play, so the form is still cancelled and closed, and the next test is not left with an
    // open dialog.
    void naNotaDespesa(const std::function<void(TF_Nota_Entrada_Detalhe_Novo&)>& play)
    {
        altera(kNotaDespesa, [&](TF_Nota_Entrada_Detalhe_Novo& f) {
            play(f);
            // Unsaved changes are dropped before closing, so Close has nothing to ask about.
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
            // Reads the first column of the rows from top to bottom, so the comparison covers
            // their order as well as which are offered.
            for (pesquisa5->Query.First(); !pesquisa5->Query.Eof(); pesquisa5->Query.Next())
                vistos << pesquisa5->Query.Fields(0)->Value();
            EXPECT_EQ(vistos, oferecidos);
            // The loop above has left the cursor past the last row, so the choice has to be
            // located before B_OK takes the current one.
            ASSERT_TRUE(pesquisa5->Query.Locate(pesquisa5->Query.Fields(0)->FieldName(), escolha));
            ui::person::click(pesquisa5->B_OK);
        });
    }

    std::vector<Titulo> titulos;
    // One entry for each query of a contract's description, holding the parameters it was sent
    // with.
    std::vector<std::vector<db::BoundParam>> consultasContrato;
};

// Follows one clerk through the whole path: contract from the look-up, instalment from the
// look-up, a number typed over it, the contract cleared, and finally both typed by hand. Each step
// starts from the fields left by the one before, so their order cannot be changed freely.
TEST_F(ContratoNota, TheClerkPicksTheSuppliersContractAndAFreeInstalmentWhoseDataFillTheInvoice)
{
    usaPesquisa5();
    naNotaDespesa([&](TF_Nota_Entrada_Detalhe_Novo& f) {
        ASSERT_TRUE(f.Documentos.grbContratoDespesas.Visible());
        ASSERT_TRUE(f.Documentos.btnContrato.Enabled());
        // Contract 71 has nothing free for this invoice; 80 is another supplier's.
        escolhe(70.0, { 70.0 });
        // Accepting the look-up fills the number and the description of the contract and moves the
        // focus on to the instalment, where the next step begins.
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
        // Moving the focus away is what runs the exit check of the instalment edit. As a title is
        // already chosen, the typed 70/3 is replaced by 70/2, the number of title 9002.
        ui::person::focus(f.Documentos.edtDataVencimento);
        EXPECT_EQ(campo("NUMERO_TITULO").toString(), "70/2");

        // Clearing the contract clears the instalment with it.
        ui::person::fill(f.Documentos.edtContrato, QString());
        // Leaving the emptied contract edit clears six fields at once. A title left behind would
        // tie the invoice to an instalment of a contract it no longer names.
        ui::person::focus(f.Documentos.edtParcela);
        for (const char* c : { "ID_CONTRATO", "DESCRICAO_CONTRATO", "SEQUENCIAL_TITULO_PAGAR",
                 "NUMERO_TITULO", "VALOR_TITULO", "VENCIMENTO_PARCELA" })
            EXPECT_TRUE(campo(c).isNull()) << c;

        // Typed without a chosen title, the number finds the contract's instalment.
        ui::person::fill(f.Documentos.edtContrato, QStringLiteral("70"));
        // With no title chosen, the number is searched within contract 70. 70/3 is title 9003 with
        // a value of 450, and it is free for this invoice.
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
        // Contract 80 exists but belongs to supplier 602; contract 71 belongs to 501 but has
        // nothing pending for invoice 5. The message is the same for both.
        for (const char* contrato : { "80", "71" }) {
            SCOPED_TRACE(contrato);
            // Emptied for each contract, so the count of one query below concerns only the current
            // one.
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
            // Read as: if the parameter is the supplier, its value must be 501. The other
            // parameters pass unchecked.
            for (const db::BoundParam& p : consultasContrato[0])
                EXPECT_TRUE(p.name != QLatin1String("CODIGO_FORNECEDOR") || p.value.toDouble() == 501.0);
        }
    });
}

// Three checks in the order in which the clerk can meet them: no supplier when looking for a
// contract, no contract when looking for an instalment, and no contract when leaving a typed
// instalment number.
TEST_F(ContratoNota, TheWarningsOfAMissingSupplierOrContractClearTheFields)
{
    usaPesquisa5();
    naNotaDespesa([&](TF_Nota_Entrada_Detalhe_Novo& f) {
        poe("ID_CONTRATO", 70.0);
        poe("NUMERO_TITULO", QStringLiteral("70/2"));
        // The contract and the number are filled in while the supplier is missing. The contract
        // button has to warn and clear both, since a contract means nothing without its supplier.
        poe("CODIGO_FORNECEDOR", QVariant());
        host.expectMessage(QStringLiteral("É necessário informar o fornecedor!"), ui::mrOk, ui::mtWarning);
        ui::person::click(f.Documentos.btnContrato);
        EXPECT_TRUE(campo("ID_CONTRATO").isNull());
        EXPECT_TRUE(campo("NUMERO_TITULO").isNull());

        // The contract was cleared by the step before, so the instalment button now lacks it; the
        // number written here must not survive the warning.
        poe("NUMERO_TITULO", QStringLiteral("70/2"));
        host.expectMessage(QStringLiteral("É necessário informar o contrato antes de pesquisar a parcela!"),
            ui::mrOk, ui::mtWarning);
        ui::person::click(f.Documentos.btnParcela);
        EXPECT_TRUE(campo("NUMERO_TITULO").isNull());

        // The same lack, met by typing instead of by the button. The number is cleared and the
        // focus goes back to the edit.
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
        // One day before the entry, 7 May against 8 May.
        poe("VENCIMENTO_PARCELA", kEntrada.addDays(-1));
        host.expectMessage(
            QStringLiteral("Atenção! A data de entrada da nota não pode ser maior que a data de "
                           "vencimento da parcela do título do contrato!"),
            ui::mrOk, ui::mtError);
        // The due date is checked when its edit is left, so the focus goes in and then out. After
        // the refusal it must be back on the due date.
        ui::person::focus(f.Documentos.edtDataVencimento);
        ui::person::focus(f.Documentos.edtContrato);
        EXPECT_TRUE(f.Documentos.edtDataVencimento.Focused());

        // The day of the entry itself is accepted, and the focus may now leave: the clerk is held
        // only while the date is wrong.
        poe("VENCIMENTO_PARCELA", kEntrada);
        ui::person::focus(f.Documentos.edtContrato);
        EXPECT_TRUE(f.Documentos.edtContrato.Focused());
    });
}

// A closed invoice ignores what is left in its contract fields.
TEST_F(ContratoNota, AClosedInvoiceLeavesItsContractAsItIs)
{
    // The contract written here belongs to another supplier, so an open invoice would get the
    // not-found warning. With SITUACAO set to F, the exits must neither warn nor ask the server.
    naNotaDespesa([&](TF_Nota_Entrada_Detalhe_Novo& f) {
        poe("SITUACAO", QStringLiteral("F"));
        poe("ID_CONTRATO", 80.0);
        poe("NUMERO_TITULO", QStringLiteral("80/1"));
        // The exit events are called directly, so the test does not depend on whether the edits of
        // a closed invoice can take the focus.
        f.Documentos.edtContratoExit(&f.Documentos.edtContrato);
        f.Documentos.edtParcelaExit(&f.Documentos.edtParcela);
        EXPECT_TRUE(consultasContrato.empty());
        EXPECT_EQ(posicaoDe(QStringLiteral("FROM NORVA_FIN\\.TITULO_PAGAR T")), -1);
    });
}

// ---- Attachments

// The temporary folder of the test, in place of the user's.
class PastaTemporaria {
public:
    // The folder and the old value are members, so both exist before the body changes TMPDIR. The
    // variable belongs to the whole process, so the change also reaches code that looks up the
    // temporary folder by itself.
    PastaTemporaria()
        : m_anterior(qgetenv("TMPDIR"))
    {
        qputenv("TMPDIR", m_pasta.path().toLocal8Bit());
    }
    // The old value is set again before the members are destroyed, so TMPDIR no longer points at
    // the folder when that is deleted.
    ~PastaTemporaria() { qputenv("TMPDIR", m_anterior); }
    QString caminho(const QString& nome) const { return m_pasta.filePath(nome); }

private:
    QTemporaryDir m_pasta;
    QByteArray m_anterior;
};

// Invoice 1's attachments and those of its titles, kept in one table: the form's listing is read
// from it, and the invoice's own attachments are written into it.
class AnexosNota : public CabecalhoNota {
protected:
    // The handlers for listing, inserting, writing the content and reading it all work on the one
    // ANEXOS table, so what a test sees in the list is what the form stored. Some of them address
    // columns by index, so the order of the columns given here must be kept.
    AnexosNota()
    {
        db.server.addTable({ QStringLiteral("ANEXOS"),
            { { "TIPO", FieldType::String, 1 }, { "ORIGEM", FieldType::String, 40 },
                { "DESCRICAO", FieldType::String, 250 }, { "NOME_ARQUIVO", FieldType::String, 200 },
                { "ID_NOTA_ENTRADA_ANEXOS", FieldType::Float },
                { "SEQUENCIAL_NOTA_ENTRADA", FieldType::Float }, { "ID_ANEXO", FieldType::Float },
                { "ARQUIVO", FieldType::Blob } } });
        // Matches a statement made up for the tests, which naPaginaAnexos puts in place of the
        // form's own listing. The content column is left out of the list and is read only when an
        // attachment is opened.
        db.server.addHandler(QStringLiteral("^SELECT ANEXOS DA NOTA"), [](Call& call) {
            return call.table(QStringLiteral("ANEXOS"))
                .select(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"),
                    call.value(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA")),
                    { "TIPO", "ORIGEM", "DESCRICAO", "NOME_ARQUIVO", "ID_NOTA_ENTRADA_ANEXOS",
                        "SEQUENCIAL_NOTA_ENTRADA", "ID_ANEXO" });
        });
        // The sequence gives 31 each time, so a test can store one new attachment of the invoice,
        // not two, without their ids meeting.
        db.server.addResult(QStringLiteral("NORVA_MAT\\.SQ_NOTA_ENTRADA_ANEXOS\\.NEXTVAL"),
            { { "SEQUENCIAL", FieldType::Float } }, { { 31.0 } });
        // Stores the row without its content, which comes in a separate update. The invoice's own
        // attachments carry the same number in ID_NOTA_ENTRADA_ANEXOS and ID_ANEXO, so they can be
        // both edited and opened.
        db.server.addHandler(QStringLiteral("^INSERT INTO NORVA_MAT\\.NOTA_ENTRADA_ANEXOS"), [](Call& call) {
            const QVariant id = call.value(QStringLiteral("ID_NOTA_ENTRADA_ANEXOS"));
            call.table(QStringLiteral("ANEXOS"))
                .insert(QVariantMap { { "TIPO", QStringLiteral("N") },
                    { "ORIGEM", QStringLiteral("Nota Entrada") },
                    { "DESCRICAO", call.value(QStringLiteral("DESCRICAO")) },
                    { "NOME_ARQUIVO", call.value(QStringLiteral("NOME_ARQUIVO")) },
                    { "ID_NOTA_ENTRADA_ANEXOS", id },
                    { "SEQUENCIAL_NOTA_ENTRADA", call.value(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA")) },
                    { "ID_ANEXO", id } });
            return Answer::affected(1);
        });
        // Writes the content into the row inserted before it and answers with the number of rows
        // found, so an update that comes before its insert would show as 0 rows.
        db.server.addHandler(
            QStringLiteral("^UPDATE /\\*PRG #1753\\*/ NORVA_MAT\\.NOTA_ENTRADA_ANEXOS SET ARQUIVO"),
            [](Call& call) {
                return Answer::affected(call.table(QStringLiteral("ANEXOS"))
                                            .update(QStringLiteral("ID_NOTA_ENTRADA_ANEXOS"),
                                                call.value(QStringLiteral("ID_NOTA_ENTRADA_ANEXOS")),
                                                { { "ARQUIVO", call.value(QStringLiteral("ARQUIVO")) } }));
            });
        // The content is read from one table for the invoice's attachments and from another for
        // those of its titles. The two handlers differ only in daNota, captured by value because
        // the loop variable ends with each pass.
        for (const bool daNota : { true, false })
            db.server.addHandler(daNota
                    ? QStringLiteral("ARQUIVO FROM NORVA_MAT\\.NOTA_ENTRADA_ANEXOS WHERE")
                    : QStringLiteral("ARQUIVO FROM NORVA_FIN\\.TITULO_PAGAR_ANEXOS WHERE"),
                [daNota](Call& call) {
                    auto& t = call.table(QStringLiteral("ANEXOS"));
                    // Column 0 is TIPO and column 6 is ID_ANEXO. The type has to match as well,
                    // since an invoice attachment and a title attachment may have the same number.
                    const auto linhas = t.find([&](const Row& r) {
                        return r[0] == QVariant(daNota ? QStringLiteral("N") : QStringLiteral("T"))
                            && r[6].toDouble() == call.value(QStringLiteral("ID_ANEXO")).toDouble();
                    });
                    return t.select(linhas, { "NOME_ARQUIVO", "ARQUIVO" });
                });
    }

    // Puts an attachment of invoice 1 straight into the table, content included. One of a title
    // has a null ID_NOTA_ENTRADA_ANEXOS, which marks it as not belonging to the invoice itself.
    void anexo(const char* tipo, double id, const QString& nome, const QByteArray& conteudo)
    {
        const bool daNota = QLatin1String(tipo) == QLatin1String("N");
        db.server.table(QStringLiteral("ANEXOS"))
            .insert(QVariantMap { { "TIPO", QString::fromLatin1(tipo) },
                { "ORIGEM", daNota ? QStringLiteral("Nota Entrada") : QStringLiteral("Título - 1501/1") },
                { "DESCRICAO", QStringLiteral("Anexo %1").arg(id) }, { "NOME_ARQUIVO", nome },
                { "ID_NOTA_ENTRADA_ANEXOS", daNota ? QVariant(id) : QVariant() },
                { "SEQUENCIAL_NOTA_ENTRADA", 1.0 }, { "ID_ANEXO", id }, { "ARQUIVO", conteudo } });
    }

    // The attachments page of invoice 1, listed from the test's table.
    void naPaginaAnexos(const std::function<void(TF_Nota_Entrada_Detalhe_Novo&)>& play)
    {
        altera(1, [&](TF_Nota_Entrada_Detalhe_Novo& f) {
            auto& q = f.Anexos.Q_NotaEntradaAnexos;
            // The query is closed and given the made-up text before abre runs, so the listing
            // comes from the test's table.
            q.Close();
            q.SQL().SetText(QStringLiteral("SELECT ANEXOS DA NOTA :SEQUENCIAL_NOTA_ENTRADA"));
            ui::person::choose(f.PageControl1, f.Anexos.tabAnexos);
            f.Anexos.abre();
            play(f);
            // A test that has saved may have left the invoice unchanged, so the changes are
            // cancelled only if there are any.
            if (f.Lista.Q_Nota_Entrada.Modified())
                f.Lista.Q_Nota_Entrada.Cancel();
            f.Close();
        });
    }

    PastaTemporaria temporaria;
    // Records the files the form asks to open instead of starting a program. usaShell is declared
    // after it, and so is undone before the recorder goes.
    sys::RecordingShellHost shell;
    sys::ScopedShellHost usaShell { shell };
};

// The altered invoice is saved before the attachment dialog opens; the dialog refuses a row without
// a file, then one without a description, and stays open until both are given.
TEST_F(AnexosNota, AnAlteredInvoiceIsSavedFirstAndTheFileAndDescriptionAreRequired)
{
    const QString arquivo = temporaria.caminho(QStringLiteral("boleto junho.pdf"));
    // The length is given because the content holds a zero byte, at which a plain string would
    // end: 9 + 1 + 1 + 9 bytes make 20, the accented letter counting as two. The zero and the 0xFF
    // show that the file is stored as bytes and not as text.
    const QByteArray conteudo("%PDF-1.4\n\0\xff binário", 20);
    sys::writeFileBytes(arquivo, conteudo);
    naPaginaAnexos([&](TF_Nota_Entrada_Detalhe_Novo& f) {
        // This change is what makes the form save the invoice before it opens the attachment
        // dialog.
        poe("OBSERVACOES", QStringLiteral("Entregue na portaria 2"));
        host.expectForm(QStringLiteral("TF_Nota_Entrada_Detalhe_Anexos_Novo"), [&](ui::Form& form) {
            auto& a = static_cast<TF_Nota_Entrada_Detalhe_Anexos_Novo&>(form);
            // Checked inside the dialog, which proves that the save came before it opened and not
            // merely before it closed.
            const auto gravacao
                = db.enviados(QStringLiteral("^UPDATE /\\*PRG #1753\\*/ NORVA_MAT\\.NOTA_ENTRADA SET"));
            ASSERT_EQ(gravacao.size(), 1u);
            EXPECT_EQ(parametro(gravacao[0], "OBSERVACOES").toString(), "Entregue na portaria 2");
            EXPECT_EQ(
                db.notas().value(0, QStringLiteral("OBSERVACOES")).toString(), "Entregue na portaria 2");

            host.expectMessage(
                QStringLiteral("OPERAÇÃO NÃO PERMITIDA! É Obrigatório anexar um arquivo. Por favor "
                               "verifique."),
                ui::mrOk, ui::mtError);
            // First attempt, with neither file nor description: the missing file is reported
            // first. The message was announced just before, as the click raises it at once.
            ui::person::click(a.B_Grava);
            // Answers the file dialog that the next click opens.
            host.expectOpenFile({ arquivo });
            ui::person::click(a.B_Anexo);
            host.expectMessage(QStringLiteral("OPERAÇÃO NÃO PERMITIDA! É Obrigatório informar a Descrição do "
                                              "Arquivo. Por favor verifique."),
                ui::mrOk, ui::mtError);
            // Second attempt, with a file but no description. The dialog is still open, and no row
            // may have been written after the two refusals.
            ui::person::click(a.B_Grava);
            EXPECT_TRUE(db.enviados(QStringLiteral("INSERT INTO NORVA_MAT\\.NOTA_ENTRADA_ANEXOS")).empty());
            ui::person::fill(a.edtDescricao, QStringLiteral("Boleto do frete"));
            // Third attempt, now complete: the row is stored and the dialog closes.
            ui::person::click(a.B_Grava);
        });
        ui::person::click(f.Anexos.B_AdicionaAnexos);

        const auto& t = db.server.table(QStringLiteral("ANEXOS"));
        ASSERT_EQ(t.rowCount(), 1);
        EXPECT_EQ(t.value(0, QStringLiteral("NOME_ARQUIVO")).toString(), "boleto junho.pdf");
        EXPECT_EQ(t.value(0, QStringLiteral("DESCRICAO")).toString(), "Boleto do frete");
        EXPECT_EQ(t.value(0, QStringLiteral("SEQUENCIAL_NOTA_ENTRADA")).toDouble(), 1.0);
        // The same 20 bytes as in the file, so nothing was cut at the zero byte or converted on
        // the way.
        EXPECT_EQ(t.value(0, QStringLiteral("ARQUIVO")).toByteArray(), conteudo);
        // The invoice's update goes before the insert. That the update was sent at all is already
        // asserted inside the dialog, so a -1 cannot pass for an early position here.
        EXPECT_LT(posicaoDe(QStringLiteral("^UPDATE /\\*PRG #1753\\*/ NORVA_MAT\\.NOTA_ENTRADA SET")),
            posicaoDe(QStringLiteral("^INSERT INTO NORVA_MAT\\.NOTA_ENTRADA_ANEXOS")));
        // The invoice is back in edit, and the new row is listed as one of its own.
        EXPECT_TRUE(f.emEdicao());
        EXPECT_EQ(f.Anexos.Q_NotaEntradaAnexos.RecordCount(), 1);
        EXPECT_TRUE(f.Anexos.B_ModificaAnexos.Enabled());
    });
}

// Deleting an attachment of an altered invoice saves the invoice first, then deletes the row after
// the base form's question.
TEST_F(AnexosNota, DeletingAnAttachmentOfAnAlteredInvoiceSavesTheInvoiceFirst)
{
    anexo("N", 31, QStringLiteral("boleto.pdf"), QByteArray("%PDF boleto"));
    // Column 4 is ID_NOTA_ENTRADA_ANEXOS. The form sends the key the row had when it was read,
    // under a name beginning with OLD_.
    db.server.addHandler(QStringLiteral("^DELETE FROM NORVA_MAT\\.NOTA_ENTRADA_ANEXOS"), [](Call& call) {
        auto& t = call.table(QStringLiteral("ANEXOS"));
        return Answer::affected(t.remove(t.find([&](const Row& r) {
            return r[4].toDouble() == call.value(QStringLiteral("OLD_ID_NOTA_ENTRADA_ANEXOS")).toDouble();
        })));
    });
    naPaginaAnexos([&](TF_Nota_Entrada_Detalhe_Novo& f) {
        ASSERT_EQ(f.Anexos.Q_NotaEntradaAnexos.RecordCount(), 1);
        poe("OBSERVACOES", QStringLiteral("Boleto trocado"));
        // The only question announced is the one about deleting; a question about saving the
        // altered invoice would be unexpected and fail the test.
        host.expectMessage(QStringLiteral("Deseja excluir registro?"), ui::mrYes, ui::mtConfirmation);
        ui::person::click(f.Anexos.B_ExcluiAnexos);
        EXPECT_EQ(db.notas().value(0, QStringLiteral("OBSERVACOES")).toString(), "Boleto trocado");
        const int gravacao
            = posicaoDe(QStringLiteral("^UPDATE /\\*PRG #1753\\*/ NORVA_MAT\\.NOTA_ENTRADA SET"));
        // The update must exist before its position is compared, because a missing statement gives
        // -1, which is smaller than any real position.
        ASSERT_GE(gravacao, 0);
        EXPECT_LT(gravacao, posicaoDe(QStringLiteral("^DELETE FROM NORVA_MAT\\.NOTA_ENTRADA_ANEXOS")));
        EXPECT_EQ(db.server.table(QStringLiteral("ANEXOS")).rowCount(), 0);
        EXPECT_TRUE(f.emEdicao());
    });
}

// A stored "../../x.sh" is a script: opened only after the question, as "x.sh" in a new folder of its
// own inside the private temporary folder, never executable; a title's document opens at once.
TEST_F(AnexosNota, AStoredScriptOpensUnderItsPlainNameFromAPrivateFolderAfterAQuestion)
{
    const QByteArray script("#!/bin/sh\nrm -rf ~\n");
    // The invoice's script is inserted first and the title's document second, so they are rows 0
    // and 1 of the list.
    anexo("N", 31, QStringLiteral("../../x.sh"), script);
    anexo("T", 41, QStringLiteral("recibo.pdf"), QByteArray("%PDF recibo"));
    naPaginaAnexos([&](TF_Nota_Entrada_Detalhe_Novo& f) {
        auto& q = f.Anexos.Q_NotaEntradaAnexos;
        ASSERT_EQ(q.RecordCount(), 2);
        const QString pergunta = QStringLiteral("O arquivo \"x.sh\" é um programa ou script e pode executar "
                                                "comandos neste computador. Deseja realmente abri-lo?");
        // The question already shows the plain name, without the stored folders. After the answer
        // no, nothing may reach the shell.
        host.expectMessage(pergunta, ui::mrNo, ui::mtConfirmation);
        f.Anexos.view_Anexos.clickCellLink(0, &f.Anexos.view_AnexosNOME_ARQUIVO);
        EXPECT_TRUE(shell.requests.empty());
        // Row 0 belongs to the invoice itself, so it may be deleted; the title's row below may
        // not.
        EXPECT_TRUE(f.Anexos.B_ExcluiAnexos.Enabled());

        QStringList abertos;
        // Opened twice to show that the question is asked each time and that each opening makes a
        // new copy.
        for (int vez = 0; vez < 2; ++vez) {
            host.expectMessage(pergunta, ui::mrYes, ui::mtConfirmation);
            f.Anexos.view_Anexos.clickCellLink(0, &f.Anexos.view_AnexosNOME_ARQUIVO);
            ASSERT_EQ(shell.requests.size(), std::size_t(vez + 1));
            abertos << shell.requests.back().path;
        }
        const QString privada = sys::privateTempFolder();
        ASSERT_TRUE(privada.startsWith(temporaria.caminho(QString())));
        // No one but the user enters the private folder.
        EXPECT_EQ(QFileInfo(privada).permissions()
                & (QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup | QFile::ReadOther
                    | QFile::WriteOther | QFile::ExeOther),
            QFile::Permissions());
        for (const QString& aberto : abertos) {
            const QFileInfo info(aberto);
            EXPECT_EQ(info.fileName(), "x.sh");
            EXPECT_TRUE(aberto.startsWith(privada)) << aberto.toStdString();
            // The private folder's name ends in a slash, hence the one added here. The two must
            // differ, since the file has to lie in a folder of its own below the private one.
            EXPECT_NE(info.absolutePath() + u'/', privada);
            // Without the permission to execute, the shell can show the script but the file cannot
            // be run directly.
            EXPECT_FALSE(info.isExecutable());
            EXPECT_EQ(sys::readFileBytes(aberto), script);
        }
        // Each opening has its own copy: the first is not replaced.
        EXPECT_NE(abertos[0], abertos[1]);

        // The title's attachment is read from the titles' table and cannot be changed here.
        f.Anexos.view_Anexos.clickCellLink(1, &f.Anexos.view_AnexosNOME_ARQUIVO);
        ASSERT_EQ(shell.requests.size(), 3u);
        EXPECT_EQ(QFileInfo(shell.requests.back().path).fileName(), "recibo.pdf");
        EXPECT_EQ(sys::readFileBytes(shell.requests.back().path), QByteArray("%PDF recibo"));
        // The title's attachment is now the current row, and the buttons follow it.
        EXPECT_FALSE(f.Anexos.B_ModificaAnexos.Enabled());
        EXPECT_FALSE(f.Anexos.B_ExcluiAnexos.Enabled());
    });
}

TEST_F(AnexosNota, AFileOverTheSizeCapIsNotStored)
{
    // The limit is read from the environment of the whole process, so the earlier value is kept
    // and put back at the end.
    const QByteArray anterior = qgetenv("NORVA_ANEXO_MAXIMO_MB");
    qputenv("NORVA_ANEXO_MAXIMO_MB", "1");
    const QString grande = temporaria.caminho(QStringLiteral("grande.bin"));
    // One byte more than 1 MB: 1024 * 1024 + 1 = 1048577, the number quoted in the message. The
    // smallest excess shows where the limit lies.
    sys::writeFileBytes(grande, QByteArray(1024 * 1024 + 1, 'x'));
    QString arquivo = grande;
    try {
        // Called directly with attachment id 31, without a form. If it returns instead of
        // throwing, the next line records the failure.
        GravaArquivoAnexo(31, arquivo);
        ADD_FAILURE() << "stored";
    } catch (const core::ModuleError& e) {
        EXPECT_EQ(QString::fromUtf8(e.what()),
            "O arquivo tem 1048577 bytes e excede o tamanho máximo de um anexo (1 MB)!");
    }
    // The refusal comes before the update is sent, so the server saw no content, and the file name
    // passed in is left as it was.
    EXPECT_TRUE(db.enviados(QStringLiteral("SET ARQUIVO")).empty());
    EXPECT_EQ(arquivo, grande);
    // Without the variable the limit falls back to 20 MB, which is 20971520 bytes.
    qunsetenv("NORVA_ANEXO_MAXIMO_MB");
    EXPECT_EQ(anexosnota::tamanhoMaximo(), 20 * 1024 * 1024);
    if (!anterior.isEmpty())
        qputenv("NORVA_ANEXO_MAXIMO_MB", anterior);
}

} // namespace
