// The counterparty of an incoming invoice on its detail form over a scripted database: the supplier
// or customer by code or CNPJ, the choice among partners sharing one CNPJ, inactive entities, the
// plate and number masks of the supplier's country and entity type, the hint edits, the rural
// property panel and the financial rule of a return with bulletins.

#include "platform/core/ScopedValue.h"
#include "purchase/invoices/tests/CabecalhoNota.h"

using namespace notas_teste;

namespace {

constexpr const char* kCnpjComum = "77666555000144";

class ParceiroNota : public CabecalhoNota {
protected:
    ParceiroNota()
    {
        for (double codigo : { 601.0, 602.0, 603.0 })
            db.detalhe.fornecedores.insert(codigo,
                { codigo, QString::fromLatin1(kCnpjComum), QStringLiteral("FRIGORÍFICO %1").arg(codigo),
                    codigo == 602 ? QStringLiteral("SC") : QStringLiteral("PR") });
        for (double codigo : { 81.0, 82.0 })
            db.detalhe.clientes.insert(codigo,
                { codigo, QString::fromLatin1(kCnpjComum), QStringLiteral("MERCADO %1").arg(codigo),
                    QStringLiteral("SP") });
        // A supplier and a customer of the shared CNPJ whose entities are inactive.
        db.entidadesInativas = { 603, 82 };
    }

    // Types the CNPJ into the partner's CNPJ edit and leaves it.
    void digitaCnpj(TF_Nota_Entrada_Detalhe_Novo& d, const QString& cnpj)
    {
        ui::person::fill(d.Identificacao.DBEdtCNPJPessoa, cnpj);
        ui::person::focus(d.Identificacao.DBEdit4);
    }
};

// A CNPJ several partners share opens the choice over exactly those partners, the CNPJ bound as a
// value. The chosen partner is loaded, and refused when its entity is inactive; a cancelled choice
// leaves the CNPJ and an empty partner. Customers of one CNPJ are offered the same choice. The
// invoice keeps its former supplier's code while the CNPJ is typed: the new CNPJ is looked up all the
// same.
TEST_F(ParceiroNota, ACnpjSharedBySeveralPartnersOffersThemAndChecksTheChosenOne)
{
    struct Caso {
        bool cliente;
        double escolha; // 0: the clerk cancels
        const char* recusa; // empty: accepted
        double codigo; // the partner afterwards; 0: null
        const char* razao;
        const char* uf;
    };
    const Caso casos[] = {
        { false, 0, "", 0, "", "" },
        { false, 602, "", 602, "FRIGORÍFICO 602", "SC" },
        { false, 603,
            "Atenção! Esse Fornecedor encontra-se inativado no Sistema. Verificar o Cadastro de Entidades! ",
            0, "", "" },
        { true, 81, "", 81, "MERCADO 81", "SP" },
        { true, 82,
            "Atenção! Esse Cliente encontra-se inativado no Sistema. Verificar o Cadastro de Entidades! ", 0,
            "", "" },
    };
    usaPesquisa5();
    mostra();
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.cliente ? "cliente " : "fornecedor ") + std::to_string(c.escolha));
        altera(1, [&](TF_Nota_Entrada_Detalhe_Novo& d) {
            d.HabilitaFornecedorOuCliente(c.cliente ? 1 : 0);
            const char* sufixo = c.cliente ? "CLIENTE" : "FORNECEDOR";
            host.expectForm(QStringLiteral("TF_PesquisaGlobal5"), [&](ui::Form&) {
                QList<double> oferecidos;
                for (pesquisa5->Query.First(); !pesquisa5->Query.Eof(); pesquisa5->Query.Next())
                    oferecidos << pesquisa5->Query.FieldValues(QStringLiteral("Código")).toDouble();
                const QList<double> esperados
                    = c.cliente ? QList<double> { 81, 82 } : QList<double> { 601, 602, 603 };
                EXPECT_EQ(oferecidos, esperados);
                if (c.escolha == 0) {
                    ui::person::click(pesquisa5->B_Cancela);
                    return;
                }
                ASSERT_TRUE(pesquisa5->Query.Locate(QStringLiteral("Código"), c.escolha));
                ui::person::click(pesquisa5->B_OK);
            });
            if (*c.recusa)
                host.expectMessage(QString::fromUtf8(c.recusa), ui::mrOk, ui::mtError);
            digitaCnpj(d, QString::fromLatin1(kCnpjComum));
            const auto escolha = db.enviados(QStringLiteral("WHERE [CF]\\.CGC = :CGC"));
            ASSERT_EQ(escolha.size(), 1u);
            EXPECT_EQ(parametro(escolha[0], "CGC").toString(), QString::fromLatin1(kCnpjComum));
            const QVariant codigo = campo((std::string("CODIGO_") + sufixo).c_str());
            EXPECT_EQ(codigo.isNull() ? 0.0 : codigo.toDouble(), c.codigo);
            EXPECT_EQ(campo("CODIGO_CLIENTE_FORNECEDOR").toDouble(), c.codigo);
            EXPECT_EQ(campo((std::string("RAZAO_SOCIAL_") + sufixo).c_str()).toString(),
                QString::fromUtf8(c.razao));
            EXPECT_EQ(campo("UF_CLIENTE_FORNECEDOR").toString(), QString::fromLatin1(c.uf));
            // A refused partner leaves the partner empty; a cancel keeps the typed CNPJ.
            EXPECT_EQ(campo((std::string("CGC_") + sufixo).c_str()).toString(),
                *c.recusa ? QString() : QString::fromLatin1(kCnpjComum));
            d.Lista.Q_Nota_Entrada.Cancel();
            d.Close();
        });
    }
}

// The supplier's country sets the plate mask, its entity type the invoice number's mask.
TEST_F(ParceiroNota, TheSuppliersCountryAndEntityTypeSetThePlateAndNumberMasks)
{
    struct Caso {
        QVariant pais;
        const char* tipo;
        const char* placa;
        const char* numero;
    };
    const Caso casos[] = {
        { 55.0, "J", "LLL 0A00", "000000000" },
        { 1058.0, "J", "", "000000000" },
        { QVariant(), "F", "", "000000000" },
        { 55.0, "E", "LLL 0A00", "" },
    };
    db.mascaraNumeroDocumento = QStringLiteral("000000000");
    mostra();
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.tipo) + " " + c.pais.toString().toStdString());
        db.detalhe.fornecedores[602].pais = c.pais;
        db.detalhe.fornecedores[602].tipoEntidade = QString::fromLatin1(c.tipo);
        altera(1, [&](TF_Nota_Entrada_Detalhe_Novo& d) {
            ui::person::fill(d.DBEdit1, QStringLiteral("602"));
            ui::person::focus(d.Identificacao.DBEdit4);
            EXPECT_EQ(campo("CODIGO_FORNECEDOR").toDouble(), 602);
            const db::Query& nota = d.Lista.Q_Nota_Entrada;
            EXPECT_EQ(
                nota.FieldByName(QStringLiteral("PLACA_VEICULO"))->EditMask(), QString::fromLatin1(c.placa));
            EXPECT_EQ(
                nota.FieldByName(QStringLiteral("NOTA_ENTRADA"))->EditMask(), QString::fromLatin1(c.numero));
            EXPECT_EQ(nota.FieldByName(QStringLiteral("NOTA_ENTRADA"))->DisplayFormat(),
                QString::fromLatin1(c.numero));
            d.Lista.Q_Nota_Entrada.Cancel();
            d.Close();
        });
    }
}

// The partner's CNPJ shows in its mask, plain while the clerk types in it; a CPF in its own.
TEST_F(ParceiroNota, ThePartnersNumberShowsInTheMaskOfTheDocumentItHolds)
{
    db.detalhe.fornecedores.insert(
        604, { 604, QStringLiteral("12345678909"), QStringLiteral("JOÃO PRODUTOR"), QStringLiteral("PR") });
    mostra();
    altera(1, [&](TF_Nota_Entrada_Detalhe_Novo& d) {
        ui::DBEdit& cnpj = d.Identificacao.DBEdtCNPJPessoa;
        EXPECT_EQ(cnpj.Text(), QStringLiteral("11.222.333/0001-81"));
        ui::person::focus(cnpj);
        EXPECT_EQ(cnpj.Text(), QStringLiteral("11222333000181"));
        ui::person::fill(d.DBEdit1, QStringLiteral("604"));
        ui::person::focus(d.Identificacao.DBEdit4);
        EXPECT_EQ(campo("CGC_FORNECEDOR").toString(), QStringLiteral("12345678909"));
        EXPECT_EQ(cnpj.Text(), QStringLiteral("123.456.789-09"));
        d.Lista.Q_Nota_Entrada.Cancel();
        d.Close();
    });
}

// Another supplier clears the customer and the expense contract; leaving the code unchanged reloads
// nothing; emptying the CNPJ clears the supplier.
TEST_F(ParceiroNota, ASupplierChangeClearsTheCustomerAndContractAndAnUnchangedCodeKeepsThem)
{
    struct Caso {
        const char* edicao; // "codigo", "mesmo" or "cnpj vazio"
        double fornecedor; // afterwards; 0: null
        bool limpa;
    };
    const Caso casos[] = {
        { "codigo", 602, true },
        { "mesmo", 501, false },
        { "cnpj vazio", 0, true },
    };
    mostra();
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.edicao);
        altera(1, [&](TF_Nota_Entrada_Detalhe_Novo& d) {
            for (const auto& [nome, valor] :
                std::initializer_list<std::pair<const char*, QVariant>> { { "CODIGO_CLIENTE", 77.0 },
                    { "RAZAO_SOCIAL_CLIENTE", QStringLiteral("MERCADO CENTRAL") }, { "ID_CONTRATO", 12.0 },
                    { "DESCRICAO_CONTRATO", QStringLiteral("Limpeza") }, { "VALOR_TITULO", 300.0 },
                    { "NUMERO_TITULO", QStringLiteral("12/1") } })
                poe(nome, valor);
            db.server.clearLog();
            const QString edicao = QString::fromLatin1(c.edicao);
            if (edicao == QLatin1String("codigo"))
                ui::person::fill(d.DBEdit1, QStringLiteral("602"));
            else if (edicao == QLatin1String("mesmo"))
                ui::person::focus(d.DBEdit1);
            else
                ui::person::fill(d.Identificacao.DBEdtCNPJPessoa, QString());
            ui::person::focus(d.Identificacao.DBEdit4);
            EXPECT_EQ(campo("CODIGO_FORNECEDOR").toDouble(), c.fornecedor);
            for (const char* nome : { "CODIGO_CLIENTE", "RAZAO_SOCIAL_CLIENTE", "ID_CONTRATO",
                     "DESCRICAO_CONTRATO", "VALOR_TITULO", "NUMERO_TITULO" })
                EXPECT_EQ(campo(nome).isNull(), c.limpa) << nome;
            EXPECT_EQ(
                db.enviados(QStringLiteral("FROM NORVA_MAT\\.FORNECEDOR WHERE CODIGO_FORNECEDOR")).size(),
                c.limpa ? 1u : 0u);
            d.Lista.Q_Nota_Entrada.Cancel();
            d.Close();
        });
    }
}

// While a return is being shown its customer is not looked up again, and it is left as stored.
TEST_F(ParceiroNota, ShowingAReturnDoesNotReloadItsCustomer)
{
    db.adiciona({ { "SEQUENCIAL_NOTA_ENTRADA", 3.0 }, { "CODIGO_EMPRESA", 3.0 }, { "NOTA_ENTRADA", 1503.0 },
        { "SERIE", QStringLiteral("1") }, { "ESPECIE", QStringLiteral("NFE") },
        { "SITUACAO", QStringLiteral("A") }, { "SITUACAO_NOTA", QStringLiteral("A") },
        { "DATA_ENTRADA", QDateTime(QDate(2024, 5, 8), QTime(0, 0)) },
        { "DATA_EMISSAO", QDateTime(QDate(2024, 5, 7), QTime(0, 0)) }, { "CODIGO_CLIENTE", 4040.0 },
        { "RAZAO_SOCIAL_CLIENTE", QStringLiteral("CLIENTE ANTIGO") },
        { "CGC_CLIENTE", QStringLiteral("12121212000112") }, { "UF_EMPRESA", QStringLiteral("RS") },
        { "UF_CLIENTE_FORNECEDOR", QStringLiteral("RS") },
        { "CODIGO_MODELO_DOCUMENTO", QStringLiteral("55") }, { "VALOR_TOTAL", 100.0 },
        { "TOTAL_PRODUTOS", 100.0 }, { "DEVOLUCAO", 1.0 }, { "IMPRIME_NOTA", 0.0 }, { "IMPORTADA", 0.0 },
        { "EH_FRETE", 0.0 }, { "ORIGEM", QStringLiteral("M") },
        { "SEQUENCIAL_CATEGORIA_ENTRADA", kDevolucao },
        { "NOME_CATEGORIA", QStringLiteral("DEVOLUÇÃO DE VENDA") },
        { "TIPO_DOCUMENTOS_RELACIONADOS", QStringLiteral("NE") }, { "RATEIO_MANUAL", 0.0 } });
    mostra();
    ASSERT_TRUE(lista->Q_Nota_Entrada.Locate(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"), 3.0));
    db.server.clearLog();
    noDetalhe(lista->B_Altera, [&](TF_Nota_Entrada_Detalhe_Novo& d) {
        EXPECT_EQ(d.DBEdit1.DataField(), QStringLiteral("CODIGO_CLIENTE"));
        EXPECT_TRUE(d.exibicao.V_Carrega_CPF_CNPJ);
        EXPECT_EQ(db.enviados(QStringLiteral("FROM NORVA_FIN\\.CLIENTE WHERE CODIGO_CLIENTE")).size(), 0u);
        EXPECT_EQ(campo("CODIGO_CLIENTE").toDouble(), 4040);
        EXPECT_EQ(campo("RAZAO_SOCIAL_CLIENTE").toString(), QStringLiteral("CLIENTE ANTIGO"));
        d.Lista.Q_Nota_Entrada.Cancel();
        d.Close();
    });
}

// With no partner and the focus elsewhere the hints "Código" and "CNPJ" lie over the partner edits;
// entering a hint hands the focus to its edit, and leaving the empty edits shows the hints again.
TEST_F(ParceiroNota, TheHintEditsStandOverTheEmptyPartnerEdits)
{
    mostra();
    altera(1, [&](TF_Nota_Entrada_Detalhe_Novo& d) {
        DetalheNotaIdentificacao& id = d.Identificacao;
        EXPECT_FALSE(id.edtCodTransparente.Visible());
        poe("CODIGO_FORNECEDOR", QVariant());
        poe("CGC_FORNECEDOR", QVariant());
        id.AlternaCamposTransparentes();
        EXPECT_TRUE(id.edtCodTransparente.Visible());
        EXPECT_TRUE(id.edtCNPJTransparente.Visible());
        EXPECT_EQ(id.edtCodTransparente.Text(), QStringLiteral("Código"));
        EXPECT_EQ(id.edtCNPJTransparente.Text(), QStringLiteral("CNPJ"));
        for (ui::Edit* dica : { &id.edtCodTransparente, &id.edtCNPJTransparente }) {
            ui::person::focus(*dica);
            EXPECT_EQ(d.ActiveControl(),
                dica == &id.edtCodTransparente ? static_cast<ui::Control*>(&d.DBEdit1) : &id.DBEdtCNPJPessoa);
            EXPECT_FALSE(id.edtCodTransparente.Visible());
            EXPECT_FALSE(id.edtCNPJTransparente.Visible());
            ui::person::focus(id.DBEdit4);
            EXPECT_TRUE(id.edtCodTransparente.Visible());
            EXPECT_TRUE(id.edtCNPJTransparente.Visible());
        }
        d.Lista.Q_Nota_Entrada.Cancel();
        d.Close();
    });
}

// The rural-property panel is open exactly while the supplier owns a property; without one the
// invoice's property is cleared.
TEST_F(ParceiroNota, TheRuralPropertyPanelFollowsTheSuppliersProperties)
{
    db.detalhe.fornecedores[602].propriedade = 31.0;
    mostra();
    altera(1, [&](TF_Nota_Entrada_Detalhe_Novo& d) {
        DetalheNotaIdentificacao& id = d.Identificacao;
        EXPECT_FALSE(id.panel_propriedade.Visible());
        ui::person::fill(d.DBEdit1, QStringLiteral("602"));
        ui::person::focus(id.DBEdit4);
        EXPECT_TRUE(id.panel_propriedade.Visible());
        EXPECT_TRUE(id.DBEdit32.Enabled());
        EXPECT_TRUE(id.b_propriedade.Enabled());
        poe("ID_PROPRIEDADE_RURAL", 31.0);
        poe("DESC_PROPRIEDADE_RURAL", QStringLiteral("Fazenda Sul"));
        ui::person::fill(d.DBEdit1, QStringLiteral("501"));
        ui::person::focus(id.DBEdit4);
        EXPECT_FALSE(id.panel_propriedade.Visible());
        EXPECT_FALSE(id.b_propriedade.Enabled());
        EXPECT_TRUE(campo("ID_PROPRIEDADE_RURAL").isNull());
        EXPECT_TRUE(campo("DESC_PROPRIEDADE_RURAL").isNull());
        d.Lista.Q_Nota_Entrada.Cancel();
        d.Close();
    });
}

// A return with bulletins and no financial rule chosen cannot be closed nor reopened; an import
// that closes it counts a divergence. With a rule, or without bulletins, the check lets it pass.
TEST_F(ParceiroNota, AReturnWithBulletinsNeedsItsFinancialRuleToCloseOrReopen)
{
    const QString aviso = QStringLiteral("Atenção! Para continuar escolha a Regra Financeira na aba Dados!");
    db.detalhe.boletins[1] = { 81.0 };
    mostra();
    for (const bool importacao : { false, true }) {
        for (const QLatin1StringView legenda : { detalhenota::kFecharNota, detalhenota::kReabrirNota }) {
            SCOPED_TRACE(std::string(importacao ? "importação " : "") + legenda.data());
            altera(1, [&](TF_Nota_Entrada_Detalhe_Novo& d) {
                core::ScopedValue<bool> importada(NotaGeradaPorImportacao, importacao);
                d.exibicao.SequenceNotaEntradaImportacao = 1;
                d.exibicao.encontrouDivergencia = false;
                ASSERT_FALSE(d.Documentos.Q_BO.IsEmpty());
                d.Documentos.GRB_RegraFinanceira.SetVisible(true);
                d.b_conferir_nota.SetCaption(legenda);
                d.b_conferir_nota.SetEnabled(true);
                db.server.clearLog();
                host.expectMessage(aviso, ui::mrOk, ui::mtWarning);
                ui::person::click(d.b_conferir_nota);
                EXPECT_EQ(d.exibicao.encontrouDivergencia, importacao);
                EXPECT_EQ(campo("SITUACAO").toString(), QStringLiteral("A"));
                EXPECT_TRUE(db.server.statements(QStringLiteral("^UPDATE")).empty());
                d.Lista.Q_Nota_Entrada.Cancel();
                d.Close();
            });
        }
    }
    altera(1, [&](TF_Nota_Entrada_Detalhe_Novo& d) {
        d.Documentos.GRB_RegraFinanceira.SetVisible(true);
        poe("REGRA_FINANCEIRA_DEVOLUCAO", QStringLiteral("R"));
        EXPECT_NO_THROW(d.Identificacao.VerificaRegraFinanceira());
        poe("REGRA_FINANCEIRA_DEVOLUCAO", QVariant());
        d.Documentos.GRB_RegraFinanceira.SetVisible(false);
        EXPECT_NO_THROW(d.Identificacao.VerificaRegraFinanceira());
        d.Lista.Q_Nota_Entrada.Cancel();
        d.Close();
    });
}

} // namespace
