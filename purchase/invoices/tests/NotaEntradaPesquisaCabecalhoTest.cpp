// The look-ups of the header of the incoming-invoice detail form over a scripted database: the
// partner, the origin invoice, the requester and the ledger account with its cost object.

#include "purchase/invoices/tests/CabecalhoNota.h"

using namespace notas_teste;

namespace {

// Both refusals end in a blank after the last exclamation mark, and that blank is part of the
// expected text. They hold accented letters, so they go through QString::fromUtf8, while the plain
// codes beside them may go through fromLatin1.
constexpr const char* kFornecedorInativo
    = "Atenção! Esse Fornecedor encontra-se inativado no Sistema. Verificar o Cadastro de Entidades! ";
constexpr const char* kClienteInativo
    = "Atenção! Esse Cliente encontra-se inativado no Sistema. Verificar o Cadastro de Entidades! ";

// Leaving the partner code loads the partner: an inactive one is refused with the focus kept and
// the partner fields left empty; an active one copies its code, CNPJ, name and state; an unknown
// code leaves the partner empty.
TEST_F(CabecalhoNota, LeavingThePartnerCodeRefusesAnInactivePartnerAndCopiesAnActiveOne)
{
    db.detalhe.fornecedores.insert(502,
        { 5.0, QStringLiteral("33444555000166"), QStringLiteral("FRIGORÍFICO PARADO"),
            QStringLiteral("SC") });
    db.detalhe.fornecedores.insert(
        503, { 7.0, QStringLiteral("44555666000177"), QStringLiteral("GRANJA NOVA"), QStringLiteral("PR") });
    db.detalhe.clientes.insert(78,
        { 6.0, QStringLiteral("55666777000188"), QStringLiteral("CLIENTE PARADO"), QStringLiteral("SP") });
    // The set holds entity numbers, not partner codes. Supplier 502 belongs to entity 5 and
    // customer 78 to entity 6, so both are refused, while supplier 503 with entity 7 passes.
    db.entidadesInativas = { 5, 6 };
    // A null field read with toString() gives an empty text, so an empty string in the columns
    // below stands for a field that holds nothing.
    struct Caso {
        bool cliente;
        const char* codigo;
        const char* recusa; // empty: accepted
        const char* depois; // the partner code afterwards; empty: null
        const char* cgc; // expected afterwards; empty: null
        const char* razao;
        const char* uf;
    };
    // The rows cover refusal, acceptance and an unknown code. Code 999 belongs to no supplier here
    // and must empty the fields without a message, which sets it apart from 502, where the fields
    // are emptied after an error dialog.
    const Caso casos[] = {
        { false, "502", kFornecedorInativo, "", "", "", "" },
        { false, "503", "", "503", "44555666000177", "GRANJA NOVA", "PR" },
        { false, "999", "", "", "", "", "" },
        { true, "78", kClienteInativo, "", "", "", "" },
        { true, "77", "", "77", "88999000000155", "MERCADO CENTRAL", "RS" },
    };
    mostra();
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.cliente ? "cliente " : "fornecedor ") + c.codigo);
        altera(1, [&](TF_Nota_Entrada_Detalhe_Novo& d) {
            // The argument picks the kind of partner the form works with, 1 for a customer and 0
            // for a supplier. It has to match the suffix chosen next, because the suffix decides
            // which columns are read afterwards.
            d.HabilitaFornecedorOuCliente(c.cliente ? 1 : 0);
            const char* sufixo = c.cliente ? "CLIENTE" : "FORNECEDOR";
            ui::person::fill(d.DBEdit1, QString::fromLatin1(c.codigo));
            const bool recusa = *c.recusa != 0;
            // The answer is queued before the focus moves, because the dialog opens inside the
            // focus call below, when the typed code is left. Filling the edit alone does not start
            // the look-up.
            if (recusa)
                host.expectMessage(QString::fromUtf8(c.recusa), ui::mrOk, ui::mtError);
            ui::person::focus(d.Identificacao.DBEdit4);
            // A refusal sends the focus back to the code, while an accepted or unknown code lets
            // it go on to the next edit. The cast gives both branches of the conditional one
            // pointer type.
            EXPECT_EQ(
                d.ActiveControl(), recusa ? static_cast<ui::Control*>(&d.DBEdit1) : &d.Identificacao.DBEdit4);
            EXPECT_EQ(
                campo((std::string("CODIGO_") + sufixo).c_str()).toString(), QString::fromLatin1(c.depois));
            EXPECT_EQ(campo((std::string("CGC_") + sufixo).c_str()).toString(), QString::fromUtf8(c.cgc));
            EXPECT_EQ(campo((std::string("RAZAO_SOCIAL_") + sufixo).c_str()).toString(),
                QString::fromUtf8(c.razao));
            // The state has one column for customers and suppliers alike, so its name takes no
            // suffix, unlike the code, CNPJ and name columns above.
            EXPECT_EQ(campo("UF_CLIENTE_FORNECEDOR").toString(), QString::fromLatin1(c.uf));
            // The supplier code as text, also when the partner was refused; a customer clears it.
            EXPECT_EQ(d.exibicao.vCGCFornecedorold, c.cliente ? QString() : QString::fromLatin1(c.depois));
            // The edit is cancelled before the form closes, so the next case starts from the row
            // as it was stored and not from the partner typed here.
            d.Lista.Q_Nota_Entrada.Cancel();
            d.Close();
        });
    }
}

// The partner look-up stores the chosen supplier and its entity and fills its CNPJ and name; a
// cancelled look-up changes nothing.
TEST_F(CabecalhoNota, ThePartnerLookUpStoresTheChosenSupplierAndFillsItsData)
{
    usaPesquisa5();
    db.detalhe.fornecedores.insert(
        503, { 7.0, QStringLiteral("44555666000177"), QStringLiteral("GRANJA NOVA"), QStringLiteral("PR") });
    // The key names a table and a column but no supplier, so the answer is entity 7 whichever code
    // is asked for. That fits supplier 503, the one chosen below.
    db.detalhe.consultas.insert(QStringLiteral("norva_mat.fornecedor|id_entidade"), 7.0);
    db.server.addResult(QStringLiteral("FROM NORVA_MAT\\.FORNECEDOR F, NORVA_VEN\\.V_ENTIDADE E"),
        { { "Razão Social", FieldType::String, 60 }, { "Código", FieldType::Float },
            { "CGC", FieldType::String, 18 }, { "Fantasia", FieldType::String, 40 } },
        { { QStringLiteral("AGROPECUÁRIA BOA VISTA"), 501.0, QStringLiteral("11222333000181"),
              QStringLiteral("BOA VISTA") },
            { QStringLiteral("GRANJA NOVA"), 503.0, QStringLiteral("44555666000177"),
                QStringLiteral("NOVA") } });
    mostra();
    altera(1, [&](TF_Nota_Entrada_Detalhe_Novo& d) {
        // The first look-up is opened with F3 and cancelled, so the invoice must still show
        // supplier 501 and its CNPJ. The second one goes through the button, which covers both
        // ways in.
        host.expectForm(QStringLiteral("TF_PesquisaGlobal5"), ui::mrCancel);
        ui::person::press(d.DBEdit1, QStringLiteral("F3"));
        EXPECT_EQ(campo("CODIGO_FORNECEDOR").toDouble(), 501);
        EXPECT_EQ(campo("CGC_FORNECEDOR").toString(), QStringLiteral("11222333000181"));
        EXPECT_EQ(d.Panel1.Height(), 220);

        host.expectForm(QStringLiteral("TF_PesquisaGlobal5"), [&](ui::Form&) {
            // The cursor must be moved to 503 first. The first row of the result is 501, the
            // supplier the invoice already has, and confirming that one would not show that
            // anything was stored.
            ASSERT_TRUE(pesquisa5->Query.Locate(QStringLiteral("Código"), 503.0));
            ui::person::click(pesquisa5->B_OK);
        });
        ui::person::click(d.Identificacao.b_fornecedor);
        EXPECT_EQ(campo("CODIGO_FORNECEDOR").toDouble(), 503);
        EXPECT_EQ(campo("ID_ENTIDADE").toDouble(), 7);
        EXPECT_EQ(campo("CGC_FORNECEDOR").toString(), QStringLiteral("44555666000177"));
        EXPECT_EQ(campo("RAZAO_SOCIAL_FORNECEDOR").toString(), QStringLiteral("GRANJA NOVA"));
        EXPECT_EQ(campo("UF_CLIENTE_FORNECEDOR").toString(), QStringLiteral("PR"));
        // The look-up's code lasts until the partner is loaded.
        EXPECT_EQ(d.exibicao.codigo_fornecedor_pesquisa_lupa, 0);
        EXPECT_EQ(d.exibicao.vCGCFornecedorold, QStringLiteral("503"));
        d.Lista.Q_Nota_Entrada.Cancel();
        d.Close();
    });
}

} // namespace

namespace {

// The origin-invoice look-up lists the company's invoices of the invoice's partner, both bound as
// values, and stores the chosen invoice's number and series.
TEST_F(CabecalhoNota, TheOriginInvoiceLookUpBindsCompanyAndPartnerAndStoresNumberAndSeries)
{
    usaPesquisa5();
    // One handler serves two reads that share the same FROM clause: the list shown in the look-up,
    // and the second read of the invoice that was picked from it.
    db.server.addHandler(
        QStringLiteral("FROM norva_mat\\.nota_entrada N, norva_mat\\.categoria_nota_entrada CT"),
        [](Call& call) {
            std::vector<db::Column> colunas { { "N° NF", FieldType::Float },
                { "Série", FieldType::String, 3 }, { "Fornecedor", FieldType::Float },
                { "Razão Social", FieldType::String, 60 }, { "Chave NF", FieldType::Float },
                { "CGC", FieldType::String, 18 } };
            Row linha { 1400.0, QStringLiteral("2"), 501.0, QStringLiteral("AGROPECUÁRIA BOA VISTA"), 40.0,
                QStringLiteral("11222333000181") };
            // The second read is told apart by its extra parameter, and it alone carries the
            // partner codes. Names and values are pushed in the same order, since a cell belongs
            // to the column at its position. The null customer beside 501 marks a supplier's
            // invoice.
            if (call.hasParam(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"))) {
                colunas.push_back({ "CODIGO_CLIENTE", FieldType::Float });
                colunas.push_back({ "CODIGO_FORNECEDOR", FieldType::Float });
                linha.push_back(QVariant());
                linha.push_back(501.0);
            }
            return Answer::result(colunas, { linha });
        });
    mostra();
    altera(1, [&](TF_Nota_Entrada_Detalhe_Novo& d) {
        // The test shows both controls itself, so the look-up does not depend on what the form
        // decided about their visibility for this invoice.
        d.Identificacao.dbNFOrigem.SetVisible(true);
        d.Identificacao.b_NF_Origem.SetVisible(true);
        host.expectForm(QStringLiteral("TF_PesquisaGlobal5"), ui::mrCancel);
        ui::person::press(d.Identificacao.dbNFOrigem, QStringLiteral("F3"));
        EXPECT_TRUE(campo("NOTA_COMPLEMENTO").isNull());

        host.expectForm(QStringLiteral("TF_PesquisaGlobal5"), [&](ui::Form&) {
            EXPECT_EQ(pesquisa5->Query.RecordCount(), 1);
            ui::person::click(pesquisa5->B_OK);
        });
        // The cancelled look-up has already sent its list query. Clearing the log leaves the two
        // reads of the confirmed one, the list and the chosen invoice, which the count below
        // relies on.
        db.server.clearLog();
        ui::person::click(d.Identificacao.b_NF_Origem);
        const auto leituras = db.enviados(QStringLiteral("norva_mat\\.categoria_nota_entrada CT"));
        ASSERT_EQ(leituras.size(), 2u);
        for (const auto& e : leituras) {
            EXPECT_EQ(parametro(e, "CODIGO_EMPRESA").toDouble(), 3);
            EXPECT_EQ(parametro(e, "CODIGO_PARCEIRO").toDouble(), 501);
            // The partner's code must reach the server as a parameter only. If it were joined into
            // the statement, the digits 501 would turn up in the text.
            EXPECT_FALSE(e.text.contains(QLatin1String("501")));
        }
        // The value 40 comes from the "Chave NF" cell of the listed row, so the second read asks
        // for exactly the invoice that was chosen. Its 1400 and 2 then become the number and
        // series checked below.
        EXPECT_EQ(parametro(leituras[1], "SEQUENCIAL_NOTA_ENTRADA").toDouble(), 40);
        EXPECT_EQ(campo("NOTA_COMPLEMENTO").toDouble(), 1400);
        EXPECT_EQ(campo("SERIE_COMPLEMENTO").toString(), QStringLiteral("2"));
        EXPECT_EQ(campo("CODIGO_FORNECEDOR").toDouble(), 501);
        d.Lista.Q_Nota_Entrada.Cancel();
        d.Close();
    });
}

// The requester look-up stores the chosen employee and names it; an inactive one is refused after
// its name has been filled in.
TEST_F(CabecalhoNota, TheRequesterLookUpNamesTheEmployeeAndRefusesAnInactiveOne)
{
    db.server.addResult(QStringLiteral("FROM norva_rh\\.funcionario F, norva_ven\\.v_entidade E"),
        { { "Nome", FieldType::String, 60 }, { "Código", FieldType::Float } },
        { { QStringLiteral("JOÃO SILVA"), 41.0 } });
    db.detalhe.consultas.insert(QStringLiteral("norva_rh.funcionario|nome"), QStringLiteral("JOÃO SILVA"));
    // Entity 9 links the employee to the inactive set: the second case puts 9 into that set and so
    // makes the same employee 41 inactive.
    db.detalhe.consultas.insert(QStringLiteral("norva_rh.funcionario|id_entidade"), 9.0);
    struct Caso {
        bool inativo;
        bool f3;
    };
    mostra();
    // The two cases differ in how the look-up is opened as well as in the outcome: F3 for the
    // active employee, the button for the inactive one.
    for (const Caso& c : { Caso { false, true }, Caso { true, false } }) {
        SCOPED_TRACE(c.inativo ? "inativo" : "ativo");
        db.entidadesInativas = c.inativo ? std::set<double> { 9 } : std::set<double> {};
        altera(1, [&](TF_Nota_Entrada_Detalhe_Novo& d) {
            d.Documentos.GroupBox1.SetVisible(true);
            d.Documentos.panel_Solicitante.SetVisible(true);
            host.expectForm(
                QStringLiteral("TF_PesquisaGlobal"), [&](ui::Form&) { ui::person::click(pesquisa->B_OK); });
            if (c.inativo)
                host.expectMessage(
                    QStringLiteral("Atenção! Esse Solicitante encontra-se inativado no Sistema. Verificar o "
                                   "Cadastro de Entidades! "),
                    ui::mrOk, ui::mtError);
            if (c.f3)
                ui::person::press(d.Documentos.DBEdit11, QStringLiteral("F3"));
            else
                ui::person::click(d.Documentos.b_solicitante);
            const auto pesquisas
                = db.enviados(QStringLiteral("norva_rh\\.funcionario F, norva_ven\\.v_entidade E"));
            // The log is not cleared between the cases, so the second case also sees the search of
            // the first. For that reason the check below takes the last entry.
            ASSERT_FALSE(pesquisas.empty());
            // With no search word typed, the bound value is the two wildcards with nothing between
            // them, so the search does not narrow the list.
            EXPECT_EQ(parametro(pesquisas.back(), "wordsearch").toString(), QStringLiteral("%%"));
            EXPECT_EQ(campo("CODIGO_FUNCIONARIO").toDouble(), 41);
            EXPECT_EQ(campo("NOME").toString(), QStringLiteral("JOÃO SILVA"));
            // Code and name are expected in both cases, since the refusal comes after they are
            // filled in. What marks the refusal, besides its message, is the focus on the
            // requester's code.
            if (c.inativo) {
                EXPECT_EQ(d.ActiveControl(), &d.Documentos.DBEdit11);
            }
            d.Lista.Q_Nota_Entrada.Cancel();
            d.Close();
        });
    }
}

// The ledger account of the company or of its head office decides the cost object: a single one
// is filled in and locked; several are left to the clerk (unless the invoice is closed); an account
// without a cost centre takes none.
TEST_F(CabecalhoNota, TheLedgerAccountFillsAndLocksItsOnlyCostObject)
{
    // The handlers below capture these by reference and are registered once, so each case steers
    // the answers by assigning to them before it opens the form.
    double centroCusto = 0, objetoCusto = 0;
    int objetos = 0;
    db.server.addHandler(QStringLiteral("FROM NORVA_FIS\\.CONTA_CONTABIL C WHERE C\\.CONTA"), [&](Call&) {
        return Answer::result(
            { { "CODIGO_CONTA_CONTABIL", FieldType::Float }, { "POSSUI_OBJETO_CUSTO", FieldType::Float },
                { "POSSUI_CENTRO_CUSTO", FieldType::Float } },
            { { 4001.0, objetoCusto, centroCusto } });
    });
    db.server.addHandler(
        QStringLiteral("O\\.CODIGO_OBJETO_CUSTO, O\\.DESCRICAO FROM NORVA_GER\\.OBJETO_CUSTO O"), [&](Call&) {
            std::vector<Row> linhas;
            // With objetos at 2 the rows are 900 "OBJETO 0" and 901 "OBJETO 1". With 0 the result
            // has its columns but no row.
            for (int i = 0; i < objetos; ++i)
                linhas.push_back({ 900.0 + i, QStringLiteral("OBJETO %1").arg(i) });
            return Answer::result(
                { { "CODIGO_OBJETO_CUSTO", FieldType::Float }, { "DESCRICAO", FieldType::String, 40 } },
                linhas);
        });
    struct Caso {
        double centro, objeto;
        int objetos;
        const char* situacao;
        QVariant esperado; // the cost object afterwards
        bool livre;
    };
    // In order: one object replaces 55 with 900 and locks; two objects keep 55 and stay open; the
    // same two on a closed invoice keep 55 but lock; a cost centre without objects keeps 55 open;
    // no cost centre empties the field and locks it.
    const Caso casos[] = {
        { 1, 1, 1, "A", 900.0, false },
        { 1, 1, 2, "A", 55.0, true },
        { 1, 1, 2, "F", 55.0, false },
        { 1, 0, 0, "A", 55.0, true },
        { 0, 0, 0, "A", QVariant(), false },
    };
    mostra();
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::to_string(c.objetos) + " " + c.situacao + " centro " + std::to_string(c.centro));
        centroCusto = c.centro;
        objetoCusto = c.objeto;
        objetos = c.objetos;
        altera(1, [&](TF_Nota_Entrada_Detalhe_Novo& d) {
            // An earlier cost object is put in first, so that the three outcomes can be told
            // apart: kept as 55, replaced by 900, or emptied.
            poe("CODIGO_OBJETO_CUSTO", 55.0);
            poe("DESCRICAO_OBJETO_CUSTO", QStringLiteral("ANTERIOR"));
            poe("SITUACAO", QString::fromLatin1(c.situacao));
            db.server.clearLog();
            d.verifica_conta_contabil(QStringLiteral("3.1.01"));
            // Checking the account must leave the row in edit. It fills fields in but neither
            // posts nor cancels the clerk's work.
            EXPECT_EQ(d.Lista.Q_Nota_Entrada.State(), db::DataSetState::Edit);
            const auto conta
                = db.enviados(QStringLiteral("FROM NORVA_FIS\\.CONTA_CONTABIL C WHERE C\\.CONTA"));
            ASSERT_EQ(conta.size(), 1u);
            EXPECT_EQ(parametro(conta[0], "CODIGO_EMPRESA").toDouble(), 3);
            EXPECT_EQ(parametro(conta[0], "CODIGO_EMPENHO").toString(), QStringLiteral("3.1.01"));
            // The head office is found inside the same statement, by a subquery on the branch, so
            // a single read with company 3 bound covers both companies.
            EXPECT_TRUE(
                conta[0].text.contains(QLatin1String("WHERE F.CODIGO_EMPRESA_FILIAL = :CODIGO_EMPRESA")));
            if (c.objetos > 0) {
                EXPECT_EQ(parametro(db.enviados(QStringLiteral("NORVA_GER\\.OBJETO_CUSTO O")).back(),
                              "CODIGO_CONTA_CONTABIL")
                              .toDouble(),
                    4001);
            }
            EXPECT_EQ(campo("CODIGO_OBJETO_CUSTO"), c.esperado);
            // A null value converts to 0 and the kept one to 55, so this branch runs for the
            // single-object case alone, the one where the description is filled in along with the
            // code.
            if (c.esperado.toDouble() == 900) {
                EXPECT_EQ(campo("DESCRICAO_OBJETO_CUSTO").toString(), QStringLiteral("OBJETO 0"));
            }
            if (c.esperado.isNull()) {
                EXPECT_TRUE(campo("DESCRICAO_OBJETO_CUSTO").isNull());
            }
            EXPECT_EQ(d.Contabil.DBEdit24.Enabled(), c.livre);
            EXPECT_EQ(d.Contabil.b_objeto_custo.Enabled(), c.livre);
            d.Lista.Q_Nota_Entrada.Cancel();
            d.Close();
        });
    }
}

} // namespace
