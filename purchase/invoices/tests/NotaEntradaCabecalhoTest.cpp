// The header of the incoming-invoice detail form over a scripted database: the nature of
// operation's state rules, the entry category (a return numbered by the company), the totals, the
// save with its audit text and its rollback, a new invoice after a save, and the inventory block.

#include <memory>
#include <optional>
#include <set>

#include "framework/DialogosGlobais.h"
#include "platform/core/ScopedValue.h"
#include "platform/db/Field.h"
#include "platform/ui/Person.h"
#include "purchase/invoices/U_Nota_Entrada_Detalhe_Novo.h"
#include "purchase/invoices/U_Nota_Entrada_Novo.h"
#include "purchase/invoices/tests/RegrasCategoriaNota.h"
#include "purchase/invoices/tests/RegrasDetalheNota.h"
#include "purchase/invoices/tests/ServidorNotaEntrada.h"

#include <gtest/gtest.h>

namespace {

using namespace notas_teste;

constexpr double kCompra = 10;
constexpr double kDevolucao = 20;

// The invoice server with the header's and the detail form's rules and what the checks before a
// post read, so that the form can save its header.
class ServidorCabecalho : public ServidorNotaEntrada {
public:
    ServidorCabecalho()
    {
        categoria.categorias.insert(kCompra,
            { { "DESCRICAO", QStringLiteral("COMPRA DE INSUMOS") }, { "LIVRO_FISCAL", 1.0 },
                { "CODIGO_MODELO", QStringLiteral("55") }, { "DESCRICAO_MODELO", QStringLiteral("NF-e") },
                { "OBRIGATORIO_ORDEM_COMPRA", 1.0 } });
        categoria.categorias.insert(kDevolucao,
            { { "DESCRICAO", QStringLiteral("DEVOLUÇÃO DE VENDA") }, { "DEVOLUCAO", 1.0 },
                { "IMPRIME_NOTA_DEVOLUCAO", 1.0 }, { "LIVRO_FISCAL", 1.0 },
                { "CODIGO_MODELO", QStringLiteral("55") }, { "DESCRICAO_MODELO", QStringLiteral("NF-e") },
                { "SERIE_PADRAO", 1.0 }, { "OBRIGATORIO_ORDEM_COMPRA", 1.0 } });
        categoria.naturezas.insert(
            1102, { QStringLiteral("DE"), QStringLiteral("Compra para comercialização") });
        categoria.naturezas.insert(
            2102, { QStringLiteral("FE"), QStringLiteral("Compra de fora do estado") });
        categoria.naturezas.insert(3102, { QStringLiteral("EI"), QStringLiteral("Compra do exterior") });
        detalhe.configuracao.insert(QStringLiteral("ATIVA_LOG_AUDITORIA"), 0.0);

        server.addHandler(
            QStringLiteral("^SELECT /\\*PRG #1753\\*/ DISTINCT I\\.ID_INVENTARIO"), [this](Call&) {
                std::vector<Row> linhas;
                for (double id : inventarios)
                    linhas.push_back({ id });
                return Answer::result({ { "ID_INVENTARIO", FieldType::Float } }, linhas);
            });
        server.addResult(QStringLiteral("^select /\\*PRG #1754\\*/ user from dual"),
            { { "USER", FieldType::String, 30 } }, { { QStringLiteral("ESTOQUE01") } });
        server.addResult(QStringLiteral("^SELECT USER FROM DUAL"), { { "USER", FieldType::String, 30 } },
            { { QStringLiteral("ESTOQUE01") } });
        server.addAffected(QStringLiteral("INSERT INTO NORVA.LOG_NORVA"), 1);
        server.addResult(QStringLiteral("consulta_chave_acesso_sefaz"),
            { { "CONSULTA_CHAVE_ACESSO_SEFAZ", FieldType::Float } }, { { 0.0 } });

        // The checks before a post: the partner is active and nothing of what is counted exists.
        server.addResult(QStringLiteral("^SELECT /\\*PRG #1753\\*/ COUNT\\(\\*\\) QUANTIDADE FROM"),
            { { "QUANTIDADE", FieldType::Float } }, { { 0.0 } });
        server.addHandler(QStringLiteral("^SELECT ATIVA FROM NORVA_VEN\\.ENTIDADE"), [this](Call& call) {
            const double id = call.value(QStringLiteral("id_entidade")).toDouble();
            return Answer::result(
                { { "ATIVA", FieldType::Float } }, { { entidadesInativas.count(id) ? 0.0 : 1.0 } });
        });
        server.addHandler(
            QStringLiteral("F\\.CODIGO_FORNECEDOR, F\\.RAZAO_SOCIAL, F\\.UF, F\\.FORMA_CALCULO_DIFAL"),
            [this](Call&) {
                if (!recusaGravacao.isEmpty())
                    return Answer::failure(recusaGravacao);
                return Answer::result(
                    { { "CODIGO_FORNECEDOR", FieldType::Float }, { "RAZAO_SOCIAL", FieldType::String, 60 },
                        { "UF", FieldType::String, 2 }, { "FORMA_CALCULO_DIFAL", FieldType::String, 1 } },
                    { { 501.0, QStringLiteral("AGROPECUÁRIA BOA VISTA"), QStringLiteral("RS"),
                        QVariant() } });
            });
        for (const char* padrao : { "^SELECT /\\*PRG #1753\\*/ r\\.id_recepcao_produto",
                 "^SELECT /\\*PRG #1753\\*/ n\\.sequencial_nota_entrada",
                 "^SELECT /\\*PRG #1753\\*/ t\\.id_controle_timbrado",
                 "^SELECT /\\*PRG #1753\\*/ NF\\.SITUACAO" })
            server.addResult(QString::fromLatin1(padrao), { { "CHAVE", FieldType::Float } }, {});
        server.addResult(QStringLiteral("^SELECT /\\*PRG #1753\\*/ M\\.ELETRONICO"),
            { { "ELETRONICO", FieldType::Float } }, { { 0.0 } });
        server.addResult(QStringLiteral("^SELECT /\\*PRG #1753\\*/ E\\.CODIGO_ORGAO_SEFAZ"),
            { { "CODIGO_ORGAO_SEFAZ", FieldType::Float } }, { { 43.0 } });
        server.addResult(QStringLiteral("informar_equipamento_item"),
            { { "INFORMAR_EQUIPAMENTO_ITEM", FieldType::Float } }, { { 0.0 } });
    }

    RegrasCategoriaNota categoria { server };
    RegrasDetalheNota detalhe { server };
    std::vector<double> inventarios;
    std::set<double> entidadesInativas;
    // A server error raised by the checks of the next posts; empty while they pass.
    QString recusaGravacao;
};

class CabecalhoNota : public ::testing::Test {
protected:
    CabecalhoNota()
    {
        host.onFailure = [](const QString& failure) { ADD_FAILURE() << failure.toStdString(); };
        for (double seq : { 1.0, 2.0 })
            db.adiciona({ { "SEQUENCIAL_NOTA_ENTRADA", seq }, { "CODIGO_EMPRESA", 3.0 },
                { "NOTA_ENTRADA", 1500 + seq }, { "SERIE", QStringLiteral("1") },
                { "ESPECIE", QStringLiteral("NFE") }, { "SITUACAO", QStringLiteral("A") },
                { "SITUACAO_NOTA", QStringLiteral("A") },
                { "DATA_ENTRADA", QDateTime(QDate(2024, 5, 8), QTime(0, 0)) },
                { "DATA_EMISSAO", QDateTime(QDate(2024, 5, 7), QTime(0, 0)) }, { "CODIGO_FORNECEDOR", 501.0 },
                { "RAZAO_SOCIAL_FORNECEDOR", QStringLiteral("AGROPECUÁRIA BOA VISTA") },
                { "CGC_FORNECEDOR", QStringLiteral("11222333000181") },
                { "UF_EMPRESA", QStringLiteral("RS") }, { "UF_CLIENTE_FORNECEDOR", QStringLiteral("RS") },
                { "CODIGO_MODELO_DOCUMENTO", QStringLiteral("55") }, { "VALOR_TOTAL", 1200.0 },
                { "TOTAL_PRODUTOS", 1200.0 }, { "DEVOLUCAO", 0.0 }, { "IMPRIME_NOTA", 0.0 },
                { "IMPORTADA", 0.0 }, { "EH_FRETE", 0.0 }, { "ORIGEM", QStringLiteral("M") },
                { "SEQUENCIAL_CATEGORIA_ENTRADA", kCompra },
                { "NOME_CATEGORIA", QStringLiteral("COMPRA DE INSUMOS") },
                { "RAZAO_SOCIAL_EMPRESA", QStringLiteral("Frigorífico Filial Sul") },
                { "TIPO_DOCUMENTOS_RELACIONADOS", QStringLiteral("NE") }, { "RATEIO_MANUAL", 0.0 } });
    }

    ~CabecalhoNota() override
    {
        lista.reset();
        EXPECT_TRUE(host.pending().isEmpty()) << host.pending().join(QLatin1Char('\n')).toStdString();
    }

    TF_Nota_Entrada_Novo& mostra()
    {
        lista = std::make_unique<TF_Nota_Entrada_Novo>(nullptr);
        listaGlobal.emplace(F_Nota_Entrada_Novo, lista.get());
        lista->Show();
        ui::person::click(lista->btnLocaliza);
        return *lista;
    }

    void noDetalhe(ui::SpeedButton& botao, const std::function<void(TF_Nota_Entrada_Detalhe_Novo&)>& play)
    {
        host.expectForm(QStringLiteral("TF_Nota_Entrada_Detalhe_Novo"),
            [play](ui::Form& form) { play(static_cast<TF_Nota_Entrada_Detalhe_Novo&>(form)); });
        ui::person::click(botao);
    }

    void altera(double seq, const std::function<void(TF_Nota_Entrada_Detalhe_Novo&)>& play)
    {
        auto& f = lista ? *lista : mostra();
        ASSERT_TRUE(f.Q_Nota_Entrada.Locate(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"), seq)) << seq;
        db.server.clearLog();
        noDetalhe(f.B_Altera, play);
    }

    static QVariant parametro(const db::scripted::LogEntry& e, const char* nome)
    {
        for (const db::BoundParam& p : e.params)
            if (p.name.compare(QLatin1String(nome), Qt::CaseInsensitive) == 0)
                return p.value;
        return QVariant(QStringLiteral("<ausente>"));
    }

    // The position in the log of the first entry the predicate accepts; -1 when there is none.
    int posicao(const std::function<bool(const db::scripted::LogEntry&)>& aceita) const
    {
        const auto& log = db.server.log();
        for (std::size_t i = 0; i < log.size(); ++i)
            if (aceita(log[i]))
                return int(i);
        return -1;
    }

    int posicaoDe(const QString& padrao) const
    {
        const QRegularExpression re(padrao, QRegularExpression::CaseInsensitiveOption);
        return posicao([&](const db::scripted::LogEntry& e) {
            return e.kind == db::scripted::LogEntry::Kind::Statement && re.match(e.text).hasMatch();
        });
    }

    QVariant campo(const char* nome) const
    {
        return lista->Q_Nota_Entrada.FieldValues(QString::fromLatin1(nome));
    }
    void poe(const char* nome, const QVariant& valor)
    {
        lista->Q_Nota_Entrada.FieldByName(QString::fromLatin1(nome))->SetValue(valor);
    }

    // Shows the pesquisa-5 look-up as the shared one for the rest of the test.
    TF_PesquisaGlobal5& usaPesquisa5()
    {
        pesquisa5 = std::make_unique<TF_PesquisaGlobal5>(nullptr);
        pesquisa5Global.emplace(F_PesquisaGlobal5, pesquisa5.get());
        return *pesquisa5;
    }

    ServidorCabecalho db;
    ui::ScriptedHost host;
    ui::ScopedExceptionHandler tratador { [](const std::exception& error) {
        ui::MessageDlg(QString::fromUtf8(error.what()), ui::mtError, ui::mbOK);
    } };
    std::unique_ptr<TF_PesquisaGlobal> pesquisa = std::make_unique<TF_PesquisaGlobal>(nullptr);
    core::ScopedValue<TF_PesquisaGlobal*> pesquisaGlobal { F_PesquisaGlobal, pesquisa.get() };
    std::unique_ptr<TF_PesquisaGlobal5> pesquisa5;
    std::optional<core::ScopedValue<TF_PesquisaGlobal5*>> pesquisa5Global;
    std::unique_ptr<TF_Nota_Entrada_Novo> lista;
    std::optional<core::ScopedValue<TF_Nota_Entrada_Novo*>> listaGlobal;
};

TEST_F(CabecalhoNota, TheNatureOfOperationFollowsThePartnersState)
{
    struct Caso {
        const char* ufParceiro;
        const char* cfop;
        double frete;
        const char* recusa; // empty: accepted
        const char* nome;
    };
    const Caso casos[] = {
        { "RS", "1102", 0, "", "Compra para comercialização" },
        { "RS", "2102", 0, "Não pode utilizar esta CFOP, pois não é de Dentro do Estado!", "" },
        { "EX", "2102", 0, "Não pode utilizar esta CFOP, pois não é Exportação/Importação !", "" },
        { "SC", "1102", 0, "Não pode utilizar esta CFOP, pois não é Fora do Estado!", "" },
        { "SC", "2102", 0, "", "Compra de fora do estado" },
        // A freight invoice skips the state rules but not the existence of the code.
        { "RS", "2102", 1, "", "Compra de fora do estado" },
        { "RS", "9999", 1, "CFOP inexistente !", "" },
    };
    mostra();
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.ufParceiro) + " " + c.cfop);
        altera(1, [&](TF_Nota_Entrada_Detalhe_Novo& d) {
            poe("UF_CLIENTE_FORNECEDOR", QString::fromLatin1(c.ufParceiro));
            poe("EH_FRETE", c.frete);
            d.exibicao.encontrouDivergencia = false;
            d.Impostos.Label32.SetCaption(QString());
            ui::person::choose(d.PageControl1, d.Impostos.TabSheetImpostos);
            // The page keeps the combo's panel hidden; shown here so that the combo can keep the focus.
            d.Impostos.Panel13.SetVisible(true);
            ui::person::focus(d.Impostos.Edit1);
            d.Impostos.Edit1.SetText(QString::fromLatin1(c.cfop));
            const bool recusa = *c.recusa != 0;
            if (recusa)
                host.expectMessage(QString::fromUtf8(c.recusa), ui::mrOk, ui::mtError);
            ui::person::focus(d.Identificacao.DBEdit4);
            EXPECT_EQ(d.exibicao.encontrouDivergencia, recusa);
            EXPECT_EQ(d.ActiveControl(),
                recusa ? static_cast<ui::Control*>(&d.Impostos.Edit1) : &d.Identificacao.DBEdit4);
            EXPECT_EQ(d.Impostos.Label32.Caption(), QString::fromUtf8(c.nome));
            const auto grade = db.enviados(QStringLiteral("FROM norva_mat\\.v_tributacao_entrada T WHERE"));
            if (!recusa) {
                EXPECT_EQ(parametro(grade.back(), "frete").toDouble(), c.frete);
            }
            d.Impostos.Edit1.SetText(QString());
            d.Lista.Q_Nota_Entrada.Cancel();
            d.Close();
        });
    }
}

TEST_F(CabecalhoNota, AReturnTheCompanyIssuesTakesACustomerAndItsNumberFromTheReturnSeries)
{
    auto& f = mostra();
    db.server.clearLog();
    noDetalhe(f.B_Novo, [&](TF_Nota_Entrada_Detalhe_Novo& d) {
        EXPECT_EQ(d.Label1.Caption(), QStringLiteral("Fornecedor"));
        poe("CODIGO_FORNECEDOR", 501.0);
        ui::person::fill(d.DBEdit28, QStringLiteral("20"));
        ui::person::press(d.DBEdit28, QStringLiteral("Tab"));
        EXPECT_EQ(d.Label1.Caption(), QStringLiteral("Cliente"));
        EXPECT_EQ(d.DBEdit1.DataField(), QStringLiteral("CODIGO_CLIENTE"));
        EXPECT_EQ(d.Identificacao.DBEdtCNPJPessoa.DataField(), QStringLiteral("CGC_CLIENTE"));
        EXPECT_EQ(d.Identificacao.DBText1.DataField(), QStringLiteral("RAZAO_SOCIAL_CLIENTE"));
        EXPECT_TRUE(campo("CODIGO_FORNECEDOR").isNull());
        EXPECT_EQ(campo("NOME_CATEGORIA").toString(), QStringLiteral("DEVOLUÇÃO DE VENDA"));
        EXPECT_TRUE(d.Transporte.tbsTransporte.TabVisible());
        const auto numeros = db.enviados(QStringLiteral("GERAR_NUMERO_NFE"));
        ASSERT_EQ(numeros.size(), 1u);
        EXPECT_EQ(parametro(numeros[0], "TIPO_NOTA").toString(), QStringLiteral("DS"));
        EXPECT_EQ(parametro(numeros[0], "CODIGO_EMPRESA").toDouble(), 3);
        EXPECT_EQ(campo("NOTA_ENTRADA").toDouble(), 3001);
        EXPECT_EQ(campo("ESPECIE").toString(), QStringLiteral("NFe"));
        EXPECT_EQ(campo("SERIE").toString(), QStringLiteral("3"));
        EXPECT_EQ(campo("ORIGEM").toString(), QStringLiteral("D"));
        EXPECT_EQ(campo("IMPRIME_NOTA").toDouble(), 1);
        for (ui::Control* c : std::initializer_list<ui::Control*> {
                 &d.Identificacao.DBEdit2, &d.DBEdit3, &d.Identificacao.DBEdit4 })
            EXPECT_FALSE(c->Enabled()) << c->Name().toStdString();
        EXPECT_EQ(d.ActiveControl(), &d.Identificacao.DBEdtCNPJPessoa);
        // F3 on the category opens the category look-up while its button is enabled.
        host.expectForm(QStringLiteral("TF_PesquisaGlobal"), ui::mrCancel);
        ui::person::press(d.DBEdit28, QStringLiteral("F3"));
        host.expectMessage(QStringLiteral("Dados alterados. Deseja gravar o registro?"), ui::mrNo);
        d.Close();
    });
}

// Without NF-e the company numbers its own returns: one more than its highest outgoing or own
// incoming number of the species and series. The number is taken again when the invoice is
// saved, inside the saving transaction and after both tables are locked, so that a clerk saving
// another return at the same moment waits for this save instead of reading the same highest
// number. (The checks before the post then give every new own invoice the server's NF-e number.)
TEST_F(CabecalhoNota, AnOwnNumberIsTakenAgainUnderTheTableLockWhenTheReturnIsSaved)
{
    struct Caso {
        const char* digitado; // typed over the own number; empty: kept
        bool retoma;
    };
    for (const Caso& c : { Caso { "", true }, Caso { "500", false } }) {
        SCOPED_TRACE(c.digitado);
        db.categoria.controlaNumeracao = 1;
        db.categoria.maiorNumeroProprio = 141;
        auto& f = lista ? *lista : mostra();
        db.server.clearLog();
        noDetalhe(f.B_Novo, [&](TF_Nota_Entrada_Detalhe_Novo& d) {
            f.utiliza_nfe = 0;
            ui::person::fill(d.DBEdit28, QStringLiteral("20"));
            ui::person::press(d.DBEdit28, QStringLiteral("Tab"));
            EXPECT_EQ(campo("NOTA_ENTRADA").toDouble(), 142);
            EXPECT_EQ(campo("ORIGEM").toString(), QStringLiteral("M"));
            EXPECT_TRUE(d.Identificacao.DBEdit4.Enabled());
            EXPECT_EQ(db.enviados(QStringLiteral("GERAR_NUMERO_NFE")).size(), 0u);
            const auto maior = db.enviados(QStringLiteral("NVL\\(MAX\\(X\\.NUMERO\\), 0\\) \\+ 1 NUMERO"));
            ASSERT_EQ(maior.size(), 1u);
            EXPECT_EQ(parametro(maior[0], "SERIE").toString(), QStringLiteral("2"));
            EXPECT_EQ(parametro(maior[0], "ESPECIE").toString(), QStringLiteral("NFE"));
            EXPECT_EQ(parametro(maior[0], "CODIGO_EMPRESA").toDouble(), 3);
            if (*c.digitado)
                ui::person::fill(d.Identificacao.DBEdit4, QString::fromLatin1(c.digitado));
            poe("CODIGO_CLIENTE", 77.0);
            // Another clerk saved number 142 in the meantime.
            db.categoria.maiorNumeroProprio = 142;
            db.server.clearLog();
            ui::person::click(d.B_Grava);
            EXPECT_TRUE(d.exibicao.numeroProprioProvisorio.isNull());
        });
        const int inicio
            = posicao([](const auto& e) { return e.kind == db::scripted::LogEntry::Kind::StartTransaction; });
        const int trava = posicaoDe(QStringLiteral("LOCK TABLE norva_mat\\.nota_saida IN EXCLUSIVE MODE"));
        const int numero = posicaoDe(QStringLiteral("NVL\\(MAX\\(X\\.NUMERO\\), 0\\) \\+ 1 NUMERO"));
        const int insere = posicaoDe(QStringLiteral("^INSERT /\\*PRG #1753\\*/ INTO NORVA_MAT.NOTA_ENTRADA"));
        const int fim = posicao([](const auto& e) { return e.kind == db::scripted::LogEntry::Kind::Commit; });
        ASSERT_GE(inicio, 0);
        ASSERT_GE(insere, 0);
        EXPECT_LT(insere, fim);
        if (c.retoma) {
            EXPECT_LT(inicio, trava);
            EXPECT_LT(trava, numero);
            EXPECT_LT(numero, insere);
            EXPECT_EQ(db.enviados(QStringLiteral("LOCK TABLE")).size(), 1u);
        } else {
            EXPECT_EQ(trava, -1);
            EXPECT_EQ(numero, -1);
        }
        // The number stored is the one taken under the lock (or typed), never replaced at the post.
        const auto insercao
            = db.enviados(QStringLiteral("^INSERT /\\*PRG #1753\\*/ INTO NORVA_MAT.NOTA_ENTRADA"));
        ASSERT_FALSE(insercao.empty());
        EXPECT_EQ(parametro(insercao.back(), "NOTA_ENTRADA").toDouble(), c.retoma ? 143 : 500);
        EXPECT_TRUE(db.enviados(QStringLiteral("GERAR_NUMERO_NFE")).empty());
    }
}

// A number the lock could not take leaves nothing written and the own number still pending.
TEST_F(CabecalhoNota, ALockTheServerRefusesRollsTheSaveBack)
{
    db.categoria.controlaNumeracao = 1;
    db.categoria.maiorNumeroProprio = 141;
    db.categoria.erroTrava = QStringLiteral("ORA-30006: resource busy; acquire with WAIT timeout expired");
    auto& f = mostra();
    noDetalhe(f.B_Novo, [&](TF_Nota_Entrada_Detalhe_Novo& d) {
        f.utiliza_nfe = 0;
        ui::person::fill(d.DBEdit28, QStringLiteral("20"));
        ui::person::press(d.DBEdit28, QStringLiteral("Tab"));
        poe("CODIGO_CLIENTE", 77.0);
        db.server.clearLog();
        host.expectMessage(QStringLiteral("ORA-30006: resource busy; acquire with WAIT timeout expired"),
            ui::mrOk, ui::mtError);
        ui::person::click(d.B_Grava);
        EXPECT_TRUE(d.Showing());
        EXPECT_EQ(d.Lista.Q_Nota_Entrada.State(), db::DataSetState::Insert);
        EXPECT_GE(posicao([](const auto& e) { return e.kind == db::scripted::LogEntry::Kind::Rollback; }), 0);
        EXPECT_EQ(
            db.enviados(QStringLiteral("^INSERT /\\*PRG #1753\\*/ INTO NORVA_MAT.NOTA_ENTRADA")).size(), 0u);
        EXPECT_EQ(campo("NOTA_ENTRADA").toDouble(), 142);
        EXPECT_FALSE(d.exibicao.numeroProprioProvisorio.isNull());
        host.expectMessage(QStringLiteral("Dados alterados. Deseja gravar o registro?"), ui::mrNo);
        d.Close();
    });
}

TEST_F(CabecalhoNota, TheTotalIsTheSumOfItsPartsLessTheDiscounts)
{
    mostra();
    altera(1, [&](TF_Nota_Entrada_Detalhe_Novo& d) {
        const std::pair<const char*, double> partes[] = { { "TOTAL_PRODUTOS", 100 }, { "FRETE", 10 },
            { "DESPESAS_ACESSORIAS", 5 }, { "VALOR_IPI", 7 }, { "VALOR_FCP_ST", 1 }, { "VICMSMONORETEN", 2 },
            { "SUBSTITUICAO_ICMS", 3 }, { "VALOR_SERVICO", 20 }, { "DESCONTOS", 8 } };
        for (const auto& [nome, valor] : partes)
            poe(nome, valor);
        ui::person::focus(d.Totais.DBEdit6);
        ui::person::focus(d.Totais.DBEdit20);
        EXPECT_DOUBLE_EQ(campo("VALOR_TOTAL").toDouble(), 140);

        // An import under CAT 108 keeps the total as typed.
        poe("VALOR_TOTAL", 999.0);
        d.regrasCategoria.v_nf_importacao_cat108 = true;
        for (ui::Control* c : std::initializer_list<ui::Control*> {
                 &d.Totais.DBEdit6, &d.Totais.DBEdit29, &d.Totais.DBEdit10 }) {
            ui::person::focus(*c);
            ui::person::focus(d.Totais.DBEdit20);
        }
        EXPECT_DOUBLE_EQ(campo("VALOR_TOTAL").toDouble(), 999);
        d.regrasCategoria.v_nf_importacao_cat108 = false;

        // A total that cannot be written shows why and keeps the total it had.
        d.Lista.Q_Nota_Entrada.FieldByName(QStringLiteral("VALOR_TOTAL"))->SetReadOnly(true);
        host.expectMessage(QStringLiteral("Q_Nota_Entrada: o campo 'VALOR_TOTAL' não pode ser modificado"),
            ui::mrOk, ui::mtError);
        ui::person::focus(d.Totais.DBEdit6);
        ui::person::focus(d.Totais.DBEdit20);
        d.Lista.Q_Nota_Entrada.FieldByName(QStringLiteral("VALOR_TOTAL"))->SetReadOnly(false);
        EXPECT_DOUBLE_EQ(campo("VALOR_TOTAL").toDouble(), 999);
        d.Lista.Q_Nota_Entrada.Cancel();
        d.Close();
    });
}

TEST_F(CabecalhoNota, ANewNumberIsAuditedWithTheOldOneWhenTheInvoiceIsSaved)
{
    mostra();
    altera(2, [&](TF_Nota_Entrada_Detalhe_Novo& d) {
        ui::person::fill(d.Identificacao.DBEdit4, QStringLiteral("1600"));
        ui::person::click(d.B_Grava);
    });
    const auto auditoria = db.enviados(QStringLiteral("INSERT INTO NORVA.LOG_NORVA"));
    ASSERT_EQ(auditoria.size(), 1u);
    EXPECT_EQ(parametro(auditoria[0], "log").toString(),
        QStringLiteral(
            "(Alteração) Numero Antigo da Nota: 1502 - Numero Novo da Nota: 1600 - Usuário: ESTOQUE01 - "
            "Data: 10/05/2024"));
    EXPECT_EQ(parametro(auditoria[0], "action").toString(), QStringLiteral("update"));
    EXPECT_EQ(parametro(auditoria[0], "form").toString(), QStringLiteral("F_Nota_Entrada_Detalhe"));
    // Written before the saving transaction, which it does not share.
    EXPECT_LT(posicaoDe(QStringLiteral("INSERT INTO NORVA.LOG_NORVA")),
        posicao([](const auto& e) { return e.kind == db::scripted::LogEntry::Kind::StartTransaction; }));
    EXPECT_EQ(db.notas()
                  .value(db.notas().find(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"), 2.0)[0],
                      QStringLiteral("NOTA_ENTRADA"))
                  .toDouble(),
        1600);

    // An unchanged number is not audited.
    altera(1, [&](TF_Nota_Entrada_Detalhe_Novo& d) {
        ui::person::fill(d.Totais.DBMemo1, QStringLiteral("conferida"));
        ui::person::click(d.B_Grava);
    });
    EXPECT_EQ(db.enviados(QStringLiteral("INSERT INTO NORVA.LOG_NORVA")).size(), 0u);
}

TEST_F(CabecalhoNota, ASaveTheServerRefusesRollsBackAndKeepsWhatWasTyped)
{
    mostra();
    altera(1, [&](TF_Nota_Entrada_Detalhe_Novo& d) {
        ui::person::fill(d.Identificacao.DBEdit4, QStringLiteral("1777"));
        ui::person::fill(d.Totais.DBMemo1, QStringLiteral("carga conferida"));
        db.recusaGravacao = QStringLiteral("ORA-20050: Fornecedor bloqueado pelo financeiro");
        host.expectMessage(
            QStringLiteral("ORA-20050: Fornecedor bloqueado pelo financeiro"), ui::mrOk, ui::mtError);
        ui::person::click(d.B_Grava);
        EXPECT_TRUE(d.Showing());
        EXPECT_EQ(d.Lista.Q_Nota_Entrada.State(), db::DataSetState::Edit);
        EXPECT_EQ(campo("NOTA_ENTRADA").toDouble(), 1777);
        EXPECT_EQ(campo("OBSERVACOES").toString(), QStringLiteral("carga conferida"));
        EXPECT_GE(posicao([](const auto& e) { return e.kind == db::scripted::LogEntry::Kind::Rollback; }), 0);
        EXPECT_LT(posicao([](const auto& e) { return e.kind == db::scripted::LogEntry::Kind::Commit; }), 0);
        EXPECT_EQ(db.notas()
                      .value(db.notas().find(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"), 1.0)[0],
                          QStringLiteral("NOTA_ENTRADA"))
                      .toDouble(),
            1501);

        // Once the server accepts it, the same values are saved.
        db.recusaGravacao.clear();
        ui::person::click(d.B_Grava);
    });
    EXPECT_EQ(db.notas()
                  .value(db.notas().find(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"), 1.0)[0],
                      QStringLiteral("OBSERVACOES"))
                  .toString(),
        QStringLiteral("carga conferida"));
}

TEST_F(CabecalhoNota, ANewInvoiceAfterASaveStartsClean)
{
    mostra();
    altera(2, [&](TF_Nota_Entrada_Detalhe_Novo& d) {
        d.Impostos.Edit1.SetText(QStringLiteral("1102"));
        ui::person::fill(d.Totais.DBMemo1, QStringLiteral("primeira"));
        ui::person::click(d.B_Novo);
        EXPECT_EQ(d.Lista.Q_Nota_Entrada.State(), db::DataSetState::Insert);
        EXPECT_EQ(campo("SEQUENCIAL_NOTA_ENTRADA").toDouble(), 9001);
        for (const char* nome : { "NOTA_ENTRADA", "CODIGO_FORNECEDOR", "OBSERVACOES", "CODIGO_FUNCIONARIO" })
            EXPECT_TRUE(campo(nome).isNull()) << nome;
        EXPECT_TRUE(d.Impostos.Edit1.Text().isEmpty());
        EXPECT_EQ(d.DBEdit5.Color(), ui::clWindow);
        EXPECT_TRUE(d.DBEdit28.Enabled());
        host.expectMessage(QStringLiteral("Dados alterados. Deseja gravar o registro?"), ui::mrNo);
        d.Close();
    });
    EXPECT_EQ(db.notas()
                  .value(db.notas().find(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"), 2.0)[0],
                      QStringLiteral("OBSERVACOES"))
                  .toString(),
        QStringLiteral("primeira"));
}

TEST_F(CabecalhoNota, AFinalisedInventoryBlocksClosingAndReopening)
{
    mostra();
    altera(1, [&](TF_Nota_Entrada_Detalhe_Novo& d) {
        db.inventarios = { 12, 15 };
        host.expectMessage(
            QStringLiteral("Atenção! Não é possível Fechar a Nota pois existe o Inventário 12 finalizado "
                           "com data posterior a data de Entrada da Nota."),
            ui::mrOk, ui::mtError);
        EXPECT_TRUE(d.VerificaInventarioFinalizado(QStringLiteral("Fechar")));
        const auto fechar = db.enviados(QStringLiteral("DISTINCT I\\.ID_INVENTARIO"));
        ASSERT_EQ(fechar.size(), 1u);
        EXPECT_EQ(parametro(fechar[0], "SEQUENCIAL_NOTA_ENTRADA").toDouble(), 1);
        EXPECT_TRUE(fechar[0].text.contains(QLatin1String("N.DATA_ENTRADA < TRUNC(I.DATA_BASE_ESTOQUE)")));
        host.expectMessage(
            QStringLiteral("Atenção! Não é possível Reabrir a Nota pois existe o Inventário 12 finalizado "
                           "com data posterior a data de Entrada da Nota."),
            ui::mrOk, ui::mtError);
        EXPECT_TRUE(d.VerificaInventarioFinalizado(QStringLiteral("Reabrir")));
        EXPECT_TRUE(db.enviados(QStringLiteral("DISTINCT I\\.ID_INVENTARIO"))
                        .back()
                        .text.contains(QLatin1String("N.DATA_ENTRADA <= I.DATA_BASE_ESTOQUE")));
        db.inventarios.clear();
        EXPECT_FALSE(d.VerificaInventarioFinalizado(QStringLiteral("Fechar")));
        EXPECT_FALSE(d.VerificaInventarioFinalizado(QStringLiteral("Cancelar")));
        EXPECT_EQ(db.enviados(QStringLiteral("DISTINCT I\\.ID_INVENTARIO")).size(), 3u);
        d.Lista.Q_Nota_Entrada.Cancel();
        d.Close();
    });
}

} // namespace

namespace {

TEST_F(CabecalhoNota, ACategoryLaysOutTheHeaderOfANewInvoice)
{
    db.categoria.categorias.insert(30,
        { { "DESCRICAO", QStringLiteral("ATIVO IMOBILIZADO") }, { "CREDITO_ICMS_ATIVO_PERMANENTE", 1.0 },
            { "LIVRO_FISCAL", 1.0 } });
    db.categoria.categorias.insert(40,
        { { "DESCRICAO", QStringLiteral("FRETE SOBRE COMPRAS") }, { "FRETE", 1.0 },
            { "CONTA_DEBITO", 1.0 } });
    struct Caso {
        const char* categoria;
        const char* nome;
        bool dinheiroLivre;
        bool fretes;
    };
    const Caso casos[] = {
        { "10", "COMPRA DE INSUMOS", true, false },
        // A fixed-asset ICMS credit zeroes and locks the money fields and the due dates.
        { "30", "ATIVO IMOBILIZADO", false, false },
        // A freight category asks for the destination state and hides the carrier and plate.
        { "40", "FRETE SOBRE COMPRAS", true, true },
    };
    auto& f = mostra();
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.categoria);
        noDetalhe(f.B_Novo, [&](TF_Nota_Entrada_Detalhe_Novo& d) {
            poe("TOTAL_PRODUTOS", 250.0);
            ui::person::fill(d.DBEdit28, QString::fromLatin1(c.categoria));
            ui::person::press(d.DBEdit28, QStringLiteral("Tab"));
            EXPECT_EQ(campo("NOME_CATEGORIA").toString(), QString::fromUtf8(c.nome));
            EXPECT_EQ(campo("TOTAL_PRODUTOS").toDouble(), c.dinheiroLivre ? 250 : 0);
            for (ui::DBEdit* e : { &d.Totais.DBEdit7, &d.Totais.DBEdit8, &d.Totais.DBEdit9,
                     &d.Totais.DBEdit29, &d.Totais.DBEdit10 }) {
                EXPECT_EQ(e->Enabled(), c.dinheiroLivre) << e->Name().toStdString();
                EXPECT_EQ(e->Color(), c.dinheiroLivre ? ui::clWindow : ui::clMenu) << e->Name().toStdString();
            }
            EXPECT_EQ(d.Financeiro.b_add_vencimento.Enabled(), c.dinheiroLivre);
            EXPECT_EQ(d.Financeiro.Adiciona2.Enabled(), c.dinheiroLivre);
            EXPECT_EQ(campo("EH_FRETE").toDouble(), c.fretes ? 1 : 0);
            EXPECT_EQ(d.Identificacao.DBLookupComboBox1.Visible(), c.fretes);
            EXPECT_FALSE(d.Transporte.tbsTransporte.TabVisible());
            EXPECT_EQ(d.Transporte.DBEdit13.Visible(), !c.fretes);
            if (c.fretes) {
                EXPECT_FALSE(d.Transporte.lblPlaca.Visible());
                EXPECT_FALSE(d.Transporte.DBEdit14.Visible());
            }
            EXPECT_EQ(d.Label1.Caption(), QStringLiteral("Fornecedor"));
            EXPECT_EQ(campo("ORIGEM").toString(), QStringLiteral("M"));
            host.expectMessage(QStringLiteral("Dados alterados. Deseja gravar o registro?"), ui::mrNo);
            d.Close();
        });
    }

    // An unknown category clears the name and keeps the layout it found.
    noDetalhe(f.B_Novo, [&](TF_Nota_Entrada_Detalhe_Novo& d) {
        ui::person::fill(d.DBEdit28, QStringLiteral("40"));
        ui::person::press(d.DBEdit28, QStringLiteral("Tab"));
        ui::person::fill(d.DBEdit28, QStringLiteral("99"));
        ui::person::press(d.DBEdit28, QStringLiteral("Tab"));
        EXPECT_EQ(campo("NOME_CATEGORIA").toString(), QString());
        EXPECT_TRUE(d.Identificacao.DBLookupComboBox1.Visible());
        host.expectMessage(QStringLiteral("Dados alterados. Deseja gravar o registro?"), ui::mrNo);
        d.Close();
    });
}

TEST_F(CabecalhoNota, SupportRoutinesAnswerFromTheirOwnReads)
{
    db.detalhe.consultas.insert(QStringLiteral("norva_mat.estado|codigo_orgao_sefaz"), QStringLiteral("43"));
    db.detalhe.consultas.insert(QStringLiteral("norva_mat.estado|uf"), QStringLiteral("RS"));
    db.server.addResult(
        QStringLiteral("norva_mat\\.pagamento_compra pc"), { { "VENCIMENTO", FieldType::DateTime } }, {});
    db.server.addHandler(QStringLiteral("SUM\\(T\\.imposto_creditado\\)"), [](Call& call) {
        return Answer::result({ { "VALOR", FieldType::Float } },
            { { call.value(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA")).toDouble() == 5 ? 61.2 : 0.0 } });
    });
    mostra();
    altera(1, [&](TF_Nota_Entrada_Detalhe_Novo& d) {
        EXPECT_EQ(d.RetornaCodigoOrgaoSefaz(QStringLiteral("RS")), QStringLiteral("43"));
        EXPECT_EQ(d.RetornaUFOrgaoSefaz(43), QStringLiteral("RS"));
        db.detalhe.consultas.clear();
        EXPECT_EQ(d.RetornaCodigoOrgaoSefaz(QStringLiteral("XX")), QString());
        db.server.clearLog();
        EXPECT_EQ(d.ValorNotaTransferenciaICMS(0), 0);
        EXPECT_EQ(db.server.statements().size(), 0u);
        EXPECT_DOUBLE_EQ(d.ValorNotaTransferenciaICMS(5), 61.2);
        QString vencimento = QStringLiteral("x");
        EXPECT_EQ(d.BuscaVencimentoCondicaoPagamento(1, vencimento), QString());
        EXPECT_TRUE(vencimento.isEmpty());
        d.Lista.Q_Nota_Entrada.Cancel();
        d.Close();
    });
}

} // namespace

namespace {

TEST_F(CabecalhoNota, ThePropertyLookUpBindsThePartnerAndFillsTheProperty)
{
    usaPesquisa5();
    db.server.addHandler(
        QStringLiteral("FROM norva_ven\\.v_propriedade_rural P WHERE P\\.CODIGO_FORNECEDOR = "),
        [](Call& call) {
            std::vector<Row> linhas;
            if (call.value(QStringLiteral("CODIGO_PARCEIRO")).toDouble() == 501)
                linhas.push_back({ 88.0, QStringLiteral("123"), QStringLiteral("Fazenda Boa Vista"),
                    QStringLiteral("BR 101") });
            return Answer::result(
                { { "Código", FieldType::Float }, { "Inscrição", FieldType::String, 20 },
                    { "Nome", FieldType::String, 40 }, { "Endereço", FieldType::String, 40 } },
                linhas);
        });
    db.server.addResult(QStringLiteral("P\\.DESCRICAO, C\\.UF FROM norva_ven\\.v_propriedade_rural P"),
        { { "DESCRICAO", FieldType::String, 40 }, { "UF", FieldType::String, 2 } },
        { { QStringLiteral("Fazenda Boa Vista"), QStringLiteral("SC") } });
    mostra();
    altera(1, [&](TF_Nota_Entrada_Detalhe_Novo& d) {
        d.Identificacao.panel_propriedade.SetVisible(true);
        host.expectForm(QStringLiteral("TF_PesquisaGlobal5"), ui::mrCancel);
        ui::person::press(d.Identificacao.DBEdit32, QStringLiteral("F3"));
        EXPECT_TRUE(campo("ID_PROPRIEDADE_RURAL").isNull());
        host.expectForm(QStringLiteral("TF_PesquisaGlobal5"), [&](ui::Form&) {
            EXPECT_EQ(pesquisa5->Query.RecordCount(), 1);
            ui::person::click(pesquisa5->B_OK);
        });
        ui::person::click(d.Identificacao.b_propriedade);
        EXPECT_EQ(campo("ID_PROPRIEDADE_RURAL").toDouble(), 88);
        EXPECT_EQ(campo("DESC_PROPRIEDADE_RURAL").toString(), QStringLiteral("Fazenda Boa Vista"));
        EXPECT_EQ(campo("UF_CLIENTE_FORNECEDOR").toString(), QStringLiteral("SC"));
        d.Lista.Q_Nota_Entrada.Cancel();
        d.Close();
    });
}

TEST_F(CabecalhoNota, ItemSumsAreCopiedIntoTheHeaderAndSaved)
{
    db.server.addResult(QStringLiteral("NVL\\(SUM\\(I\\.valor_icms_st\\), 0\\) valor_icms_st"),
        { { "valor_icms_st", FieldType::Float }, { "valor_frete", FieldType::Float },
            { "valor_imposto_importacao", FieldType::Float }, { "QBCMONORETEN", FieldType::Float },
            { "VICMSMONORETEN", FieldType::Float }, { "VALOR_FCP_ST", FieldType::Float },
            { "VALOR_FCP_ST_RET", FieldType::Float } },
        { { 3.0, 10.0, 0.0, 50.0, 2.0, 1.0, 0.5 } });
    mostra();
    altera(1, [&](TF_Nota_Entrada_Detalhe_Novo& d) {
        d.AtualizaValorNota();
        EXPECT_EQ(d.Lista.Q_Nota_Entrada.State(), db::DataSetState::Edit);
        const int linha = db.notas().find(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"), 1.0)[0];
        const std::pair<const char*, double> esperados[]
            = { { "SUBSTITUICAO_ICMS", 3 }, { "FRETE", 10 }, { "QBCMONORETEN", 50 }, { "VICMSMONORETEN", 2 },
                  { "VALOR_FCP_ST", 1 }, { "VALOR_FCP_ST_RET", 0.5 }, { "VALOR_TOTAL", 1200 } };
        for (const auto& [nome, valor] : esperados)
            EXPECT_DOUBLE_EQ(db.notas().value(linha, QString::fromLatin1(nome)).toDouble(), valor) << nome;

        // Accessory expenses need a products total.
        poe("TOTAL_PRODUTOS", 0.0);
        poe("DESPESAS_ACESSORIAS", 4.0);
        host.expectMessage(
            QStringLiteral(
                "Para informar despesas acessórias o campo Valor Produtos deve ser maior que zero!"),
            ui::mrOk, ui::mtWarning);
        ui::person::focus(d.Totais.DBEdit9);
        ui::person::focus(d.Totais.DBEdit20);
        EXPECT_EQ(d.ActiveControl(), &d.Totais.DBEdit7);
        d.Lista.Q_Nota_Entrada.Cancel();
        d.Close();
    });
}

} // namespace

namespace {

// Every showing applies the invoice's category again; an unchanged one alters nothing.
TEST_F(CabecalhoNota, ReapplyingTheCategoryOfAnExistingInvoiceChangesNothing)
{
    mostra();
    altera(2, [&](TF_Nota_Entrada_Detalhe_Novo& d) {
        EXPECT_EQ(db.enviados(QStringLiteral("C\\.DESCRICAO, C\\.NOTA_COMPLEMENTO")).size(), 0u);
        EXPECT_EQ(db.enviados(QStringLiteral("GERAR_NUMERO_NFE")).size(), 0u);
        EXPECT_EQ(campo("NOME_CATEGORIA").toString(), QStringLiteral("COMPRA DE INSUMOS"));
        EXPECT_EQ(campo("NOTA_ENTRADA").toDouble(), 1502);
        EXPECT_EQ(campo("CODIGO_MODELO_DOCUMENTO").toString(), QStringLiteral("55"));
        EXPECT_EQ(d.Label1.Caption(), QStringLiteral("Fornecedor"));
        EXPECT_TRUE(d.Impostos.TabSheetImpostos.TabVisible());
        d.Close();
    });
    EXPECT_EQ(lista->Q_Nota_Entrada.State(), db::DataSetState::Browse);
}

} // namespace

namespace {

TEST_F(CabecalhoNota, OnlyPaidAdvancesOfTheOrdersAreLinkedWhileTheInvoiceIsNotPaid)
{
    double pagoNaNota = 0;
    db.server.addResult(QStringLiteral("FROM TESTE\\.ADIANTAMENTOS"),
        { { "ANO_ORDEM_COMPRA", FieldType::Float }, { "NUMERO_ORDEM_COMPRA", FieldType::Float },
            { "DATA_BAIXA", FieldType::DateTime }, { "SEQUENCIAL_TITULO_PAGAR", FieldType::Float },
            { "NUMERO_TITULO", FieldType::String, 20 } },
        { { 2024.0, 7.0, QDateTime(QDate(2024, 4, 2), QTime(0, 0)), 900.0, QStringLiteral("AD-7") },
            { 2024.0, 8.0, QVariant(), 901.0, QStringLiteral("AD-8") } });
    db.server.addResult(QStringLiteral("FROM TESTE\\.ORDENS"),
        { { "ANO_ORDEM_COMPRA", FieldType::Float }, { "NUMERO_ORDEM_COMPRA", FieldType::Float } },
        { { 2024.0, 7.0 }, { 2024.0, 8.0 } });
    db.server.addHandler(
        QStringLiteral("valor_adiantamento FROM NORVA_MAT\\.VENCIMENTOS_NOTA VN"), [&](Call& call) {
            const bool doTitulo = call.hasParam(QStringLiteral("SEQUENCIAL_TITULO_PAGAR"));
            return Answer::result(
                { { "VALOR_ADIANTAMENTO", FieldType::Float } }, { { doTitulo ? 150.0 : pagoNaNota } });
        });
    db.server.addAffected(QStringLiteral("^UPDATE /\\*PRG #1753\\*/ NORVA_FIN\\.TITULO_PAGAR"), 1);
    db::Query adiantamentos { QString::fromLatin1(kDataBase) };
    adiantamentos.SQL().Add(QStringLiteral("SELECT * FROM TESTE.ADIANTAMENTOS"));
    db::Query ordens { QString::fromLatin1(kDataBase) };
    ordens.SQL().Add(QStringLiteral("SELECT * FROM TESTE.ORDENS"));
    mostra();
    altera(1, [&](TF_Nota_Entrada_Detalhe_Novo& d) {
        adiantamentos.Open();
        ordens.Open();
        host.expectMessage(
            QStringLiteral("Atenção! Adiantamento gerado a partir da Ordem de Compra 2024/7 incluído "
                           "automaticamente.\rTítulo: AD-7 Valor Compensado: 150,00"),
            ui::mrOk, ui::mtInformation);
        d.IncluiAdiantamentoOrdemCompra(adiantamentos, ordens, 1000, 1);
        auto ligados = db.enviados(QStringLiteral("^UPDATE /\\*PRG #1753\\*/ NORVA_FIN\\.TITULO_PAGAR"));
        ASSERT_EQ(ligados.size(), 1u);
        EXPECT_EQ(parametro(ligados[0], "SEQUENCIAL_TITULO_PAGAR").toDouble(), 900);
        EXPECT_EQ(parametro(ligados[0], "SEQUENCIAL_NOTA_ENTRADA").toDouble(), 1);
        EXPECT_FALSE(adiantamentos.Filtered());

        // An invoice whose due dates already pay its total takes no advance.
        pagoNaNota = 1000;
        db.server.clearLog();
        d.IncluiAdiantamentoOrdemCompra(adiantamentos, ordens, 1000, 1);
        EXPECT_EQ(
            db.enviados(QStringLiteral("^UPDATE /\\*PRG #1753\\*/ NORVA_FIN\\.TITULO_PAGAR")).size(), 0u);
        d.Lista.Q_Nota_Entrada.Cancel();
        d.Close();
    });
}

} // namespace

namespace {

constexpr const char* kFornecedorInativo
    = "Atenção! Esse Fornecedor encontra-se inativado no Sistema. Verificar o Cadastro de Entidades! ";
constexpr const char* kClienteInativo
    = "Atenção! Esse Cliente encontra-se inativado no Sistema. Verificar o Cadastro de Entidades! ";

// Leaving the partner code checks the partner: an inactive one is refused with the focus kept and
// the invoice's partner data untouched; an active one copies its CNPJ, name and state; an unknown
// code clears them.
TEST_F(CabecalhoNota, LeavingThePartnerCodeRefusesAnInactivePartnerAndCopiesAnActiveOne)
{
    db.detalhe.fornecedores.insert(502,
        { 5.0, QStringLiteral("33444555000166"), QStringLiteral("FRIGORÍFICO PARADO"),
            QStringLiteral("SC") });
    db.detalhe.fornecedores.insert(
        503, { 7.0, QStringLiteral("44555666000177"), QStringLiteral("GRANJA NOVA"), QStringLiteral("PR") });
    db.detalhe.clientes.insert(78,
        { 6.0, QStringLiteral("55666777000188"), QStringLiteral("CLIENTE PARADO"), QStringLiteral("SP") });
    db.entidadesInativas = { 5, 6 };
    struct Caso {
        bool cliente;
        const char* codigo;
        const char* recusa; // empty: accepted
        const char* cgc; // expected afterwards; empty: null
        const char* razao;
        const char* uf;
    };
    const Caso casos[] = {
        { false, "502", kFornecedorInativo, "11222333000181", "AGROPECUÁRIA BOA VISTA", "RS" },
        { false, "503", "", "44555666000177", "GRANJA NOVA", "PR" },
        { false, "999", "", "", "", "" },
        { true, "78", kClienteInativo, "", "", "RS" },
        { true, "77", "", "88999000000155", "MERCADO CENTRAL", "RS" },
    };
    mostra();
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.cliente ? "cliente " : "fornecedor ") + c.codigo);
        altera(1, [&](TF_Nota_Entrada_Detalhe_Novo& d) {
            d.HabilitaFornecedorOuCliente(c.cliente ? 1 : 0);
            const char* sufixo = c.cliente ? "CLIENTE" : "FORNECEDOR";
            ui::person::fill(d.DBEdit1, QString::fromLatin1(c.codigo));
            const bool recusa = *c.recusa != 0;
            if (recusa)
                host.expectMessage(QString::fromUtf8(c.recusa), ui::mrOk, ui::mtError);
            ui::person::focus(d.Identificacao.DBEdit4);
            EXPECT_EQ(
                d.ActiveControl(), recusa ? static_cast<ui::Control*>(&d.DBEdit1) : &d.Identificacao.DBEdit4);
            EXPECT_EQ(
                campo((std::string("CODIGO_") + sufixo).c_str()).toString(), QString::fromLatin1(c.codigo));
            EXPECT_EQ(campo((std::string("CGC_") + sufixo).c_str()).toString(), QString::fromUtf8(c.cgc));
            EXPECT_EQ(campo((std::string("RAZAO_SOCIAL_") + sufixo).c_str()).toString(),
                QString::fromUtf8(c.razao));
            EXPECT_EQ(campo("UF_CLIENTE_FORNECEDOR").toString(), QString::fromLatin1(c.uf));
            // The supplier code as text, also when the check refused the partner.
            EXPECT_EQ(d.exibicao.vCGCFornecedorold,
                c.cliente ? QStringLiteral("501") : QString::fromLatin1(c.codigo));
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
        host.expectForm(QStringLiteral("TF_PesquisaGlobal5"), ui::mrCancel);
        ui::person::press(d.DBEdit1, QStringLiteral("F3"));
        EXPECT_EQ(campo("CODIGO_FORNECEDOR").toDouble(), 501);
        EXPECT_EQ(campo("CGC_FORNECEDOR").toString(), QStringLiteral("11222333000181"));
        EXPECT_EQ(d.Panel1.Height(), 220);

        host.expectForm(QStringLiteral("TF_PesquisaGlobal5"), [&](ui::Form&) {
            ASSERT_TRUE(pesquisa5->Query.Locate(QStringLiteral("Código"), 503.0));
            ui::person::click(pesquisa5->B_OK);
        });
        ui::person::click(d.Identificacao.b_fornecedor);
        EXPECT_EQ(campo("CODIGO_FORNECEDOR").toDouble(), 503);
        EXPECT_EQ(campo("ID_ENTIDADE").toDouble(), 7);
        EXPECT_EQ(campo("CGC_FORNECEDOR").toString(), QStringLiteral("44555666000177"));
        EXPECT_EQ(campo("RAZAO_SOCIAL_FORNECEDOR").toString(), QStringLiteral("GRANJA NOVA"));
        EXPECT_EQ(campo("UF_CLIENTE_FORNECEDOR").toString(), QStringLiteral("PR"));
        EXPECT_EQ(d.exibicao.codigo_fornecedor_pesquisa_lupa, 503);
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
    db.server.addHandler(
        QStringLiteral("FROM norva_mat\\.nota_entrada N, norva_mat\\.categoria_nota_entrada CT"),
        [](Call& call) {
            std::vector<db::Column> colunas { { "N° NF", FieldType::Float },
                { "Série", FieldType::String, 3 }, { "Fornecedor", FieldType::Float },
                { "Razão Social", FieldType::String, 60 }, { "Chave NF", FieldType::Float },
                { "CGC", FieldType::String, 18 } };
            Row linha { 1400.0, QStringLiteral("2"), 501.0, QStringLiteral("AGROPECUÁRIA BOA VISTA"), 40.0,
                QStringLiteral("11222333000181") };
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
        d.Identificacao.dbNFOrigem.SetVisible(true);
        d.Identificacao.b_NF_Origem.SetVisible(true);
        host.expectForm(QStringLiteral("TF_PesquisaGlobal5"), ui::mrCancel);
        ui::person::press(d.Identificacao.dbNFOrigem, QStringLiteral("F3"));
        EXPECT_TRUE(campo("NOTA_COMPLEMENTO").isNull());

        host.expectForm(QStringLiteral("TF_PesquisaGlobal5"), [&](ui::Form&) {
            EXPECT_EQ(pesquisa5->Query.RecordCount(), 1);
            ui::person::click(pesquisa5->B_OK);
        });
        db.server.clearLog();
        ui::person::click(d.Identificacao.b_NF_Origem);
        const auto leituras = db.enviados(QStringLiteral("norva_mat\\.categoria_nota_entrada CT"));
        ASSERT_EQ(leituras.size(), 2u);
        for (const auto& e : leituras) {
            EXPECT_EQ(parametro(e, "CODIGO_EMPRESA").toDouble(), 3);
            EXPECT_EQ(parametro(e, "CODIGO_PARCEIRO").toDouble(), 501);
            EXPECT_FALSE(e.text.contains(QLatin1String("501")));
        }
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
    db.detalhe.consultas.insert(QStringLiteral("norva_rh.funcionario|id_entidade"), 9.0);
    struct Caso {
        bool inativo;
        bool f3;
    };
    mostra();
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
            ASSERT_FALSE(pesquisas.empty());
            EXPECT_EQ(parametro(pesquisas.back(), "wordsearch").toString(), QStringLiteral("%%"));
            EXPECT_EQ(campo("CODIGO_FUNCIONARIO").toDouble(), 41);
            EXPECT_EQ(campo("NOME").toString(), QStringLiteral("JOÃO SILVA"));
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
            poe("CODIGO_OBJETO_CUSTO", 55.0);
            poe("DESCRICAO_OBJETO_CUSTO", QStringLiteral("ANTERIOR"));
            poe("SITUACAO", QString::fromLatin1(c.situacao));
            db.server.clearLog();
            d.verifica_conta_contabil(QStringLiteral("3.1.01"));
            EXPECT_EQ(d.Lista.Q_Nota_Entrada.State(), db::DataSetState::Edit);
            const auto conta
                = db.enviados(QStringLiteral("FROM NORVA_FIS\\.CONTA_CONTABIL C WHERE C\\.CONTA"));
            ASSERT_EQ(conta.size(), 1u);
            EXPECT_EQ(parametro(conta[0], "CODIGO_EMPRESA").toDouble(), 3);
            EXPECT_EQ(parametro(conta[0], "CODIGO_EMPENHO").toString(), QStringLiteral("3.1.01"));
            EXPECT_TRUE(
                conta[0].text.contains(QLatin1String("WHERE F.CODIGO_EMPRESA_FILIAL = :CODIGO_EMPRESA")));
            if (c.objetos > 0) {
                EXPECT_EQ(parametro(db.enviados(QStringLiteral("NORVA_GER\\.OBJETO_CUSTO O")).back(),
                              "CODIGO_CONTA_CONTABIL")
                              .toDouble(),
                    4001);
            }
            EXPECT_EQ(campo("CODIGO_OBJETO_CUSTO"), c.esperado);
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
