// The mapping form's save over the scripted server: the invoice, its items, titles and mapping
// memory in one transaction, the refusals inside it, and the hand-back after the commit.

#include <functional>
#include <map>

#include <QFile>
#include <QTemporaryDir>

#include "edoc/support/ComponentesEdoc.h"
#include "framework/DialogosGlobais.h"
#include "platform/core/ModuleError.h"
#include "platform/core/ScopedValue.h"
#include "platform/db/Field.h"
#include "platform/fiscal/Replies.h"
#include "platform/fiscal/Scripted.h"
#include "purchase/import/tests/MapeamentoServidor.h"

namespace {

using namespace mapeamento_teste;
using Form = TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo;
using db::scripted::LogEntry;

// The list form as the mapping form sees it: what it was asked, and a close that may refuse.
class ListaTeste : public ListaNotasMapeamento {
public:
    QStringList chamadas;
    bool fechamentoFalha = false;

    void DefineNumeroTitulo(const QString&) override { }
    void MostraNotaImportada(double nota, double empresa) override
    {
        chamadas << QStringLiteral("mostra %1 %2").arg(nota).arg(empresa);
    }
    void FechaNotaImportada(ui::Component*) override
    {
        chamadas << QStringLiteral("fecha");
        if (fechamentoFalha)
            throw core::ModuleError(QStringLiteral("Existem divergências"));
    }
    void AbreNotaImportada() override { chamadas << QStringLiteral("abre"); }
};

// A mapped line: the document's values and what the clerk mapped them to.
struct Linha {
    QString de = QStringLiteral("P-1");
    QString para = QStringLiteral("10");
    double qtde = 2;
    double valor = 10;
    QString agrupar = QStringLiteral("N");
    double remessa = 0;
    double aliquotaIcms = 12;
    QString ipiDe = QStringLiteral("50");
    QString ipiPara = QStringLiteral("49");
    QString unidade = QStringLiteral("KG");
};

// The server, the dialogs, the fiscal components and the list of one save.
class Cenario {
public:
    MapeamentoServidor db;
    ui::ScriptedHost host;
    ui::ScopedExceptionHandler tratador { [](const std::exception& error) {
        ui::MessageDlg(QString::fromUtf8(error.what()), ui::mtError, ui::mbOK);
    } };
    fiscal::scripted::Server fisco;
    fiscal::ScopedFactory fabrica { fisco.factory() };
    // The components take the company's settings only where their settings file exists.
    QTemporaryDir pasta;
    core::ScopedValue<QString> pastaComponentes { edoc::detail::pastaConfiguracaoComponentes(),
        pasta.path() + u'/' };
    ListaTeste lista;
    std::map<QString, double> sequencias;
    double ativa = 1;
    std::vector<db::scripted::Row> clientes;
    std::vector<db::scripted::Row> especiesUsuario { { 1.0 } };
    QString situacaoIpiConhecida = QStringLiteral("050");
    bool historico = false;
    QVariant inicioBaixa;

    Cenario()
    {
        db.categorias = { { 30, { QStringLiteral("MERCADORIAS"), {} } },
            { 31, { QStringLiteral("DEVOLUCAO"), { { QStringLiteral("devolucao"), 1 } } } } };
        db.materiais = { { 10, { QStringLiteral("CARNE BOVINA"), QStringLiteral("KG") } },
            { 11, { QStringLiteral("CAIXA"), QStringLiteral("CX") } } };
        db.situacoesICMS = { { QStringLiteral("000"), QStringLiteral("1") } };
        db.situacoesIPI = { { QStringLiteral("049"), QStringLiteral("2") },
            { QStringLiteral("050"), QStringLiteral("1") } };
        regrasGravacao();
        QFile ini(pasta.filePath(QStringLiteral("nfeConfig.ini")));
        ini.open(QIODevice::WriteOnly);
    }

    void regrasGravacao()
    {
        db::scripted::Server& s = db.server;
        s.addHandler(QStringLiteral("^SELECT (\\S+)\\.NEXTVAL SEQUENCIAL FROM DUAL"), [this](Call& call) {
            const QString nome = call.match().captured(1).toUpper();
            const double base = nome.endsWith(QLatin1String("SQ_NOTA_ENTRADA")) ? 9000
                : nome.endsWith(QLatin1String("SQ_ITEM_ENTRADA"))               ? 100
                : nome.endsWith(QLatin1String("SQ_TITULO_PAGAR"))               ? 500
                                                                                : 0;
            return Answer::result({ { "SEQUENCIAL", FieldType::Float } }, { { base + ++sequencias[nome] } });
        });
        s.addResult(QStringLiteral("CODIGO_FORNECEDOR FROM NORVA_MAT\\.FORNECEDOR WHERE ID_ENTIDADE"),
            { { "CODIGO_FORNECEDOR", FieldType::Float } }, { { 700.0 } });
        s.addHandler(QStringLiteral("CODIGO_CLIENTE FROM NORVA_FIN\\.CLIENTE"), [this](Call&) {
            return Answer::result({ { "CODIGO_CLIENTE", FieldType::Float } }, clientes);
        });
        s.addHandler(QStringLiteral("^SELECT ATIVA FROM NORVA_VEN\\.ENTIDADE"), [this](Call&) {
            return Answer::result({ { "ATIVA", FieldType::Float } }, { { ativa } });
        });
        s.addResult(QStringLiteral("^SELECT ID_ENTIDADE FROM NORVA_MAT\\.FORNECEDOR"),
            { { "ID_ENTIDADE", FieldType::Float } }, { { 750.0 } });
        s.addResult(QStringLiteral("FROM NORVA_FIS\\.MODELO_DOCUMENTO_EFD"),
            { { "ID_MODELO_DOCUMENTO_EFD", FieldType::Float }, { "CODIGO", FieldType::String } },
            { { 77.0, QStringLiteral("55") } });
        s.addResult(QStringLiteral("1 FROM NORVA_MAT\\.MATERIAL_FORNECEDOR"), {}, {});
        s.addResult(QStringLiteral("FROM NORVA_MAT\\.MATERIAL_FORNECEDOR A"),
            { { "CODIGO_MATERIAL", FieldType::Float }, { "DESCRICAO", FieldType::String },
                { "CODIGO_MATERIAL_FORNECEDOR", FieldType::String },
                { "SEQUENCIAL_MATERIAL_FORNECEDOR", FieldType::Float } },
            {});
        s.addResult(QStringLiteral("SELECT /\\*PRG 1766\\*/ 1 FROM NORVA_MAT\\.DEPARA_"), {}, {});
        s.addHandler(QStringLiteral("1 FROM NORVA_FIS\\.SITUACAO_TRIBUTARIA_IPI"), [this](Call& call) {
            return Answer::result({ { "X", FieldType::Float } },
                call.value(QStringLiteral("CODIGO_SITUACAO_IPI")).toString() == situacaoIpiConhecida
                    ? std::vector<db::scripted::Row> { { 1.0 } }
                    : std::vector<db::scripted::Row> {});
        });
        s.addHandler(QStringLiteral("CODIGO_TIPO_TRIBUTACAO FROM NORVA_FIS\\.SITUACAO_TRIBUTARIA_IPI"),
            [](Call& call) {
                const QString c = call.value(QStringLiteral("CODIGO_SITUACAO_IPI")).toString();
                return Answer::result({ { "CODIGO_TIPO_TRIBUTACAO", FieldType::Float } },
                    { { c == QLatin1String("050") ? 1.0 : 2.0 } });
            });
        s.addResult(QStringLiteral("FROM NORVA_FIS\\.SITUACAO_TRIBUTARIA WHERE"),
            { { "CODIGO_TIPO_TRIBUTACAO", FieldType::Float }, { "SUBSTITUICAO_TRIBUTARIA", FieldType::Float },
                { "CODIGO_TIPO_REDUCAO", FieldType::Float } },
            { { 1.0, 0.0, 0.0 } });
        s.addResult(
            QStringLiteral("FROM NORVA_FIS\\.SITUACAO_TRIBUTARIA_PIS_COFINS S, NORVA_FIS\\.EMPRESA E"),
            { { "CODIGO_TIPO_TRIBUTACAO", FieldType::Float }, { "TRIBUTADO_ALIQUOTA_ZERO", FieldType::Float },
                { "INCIDE_CUSTO_MEDIO", FieldType::Float } },
            { { 1.0, 0.0, 1.0 } });
        s.addResult(QStringLiteral("CODIGO_EMPRESA_LOCAL FROM NORVA_FIN\\.PARAMETRO_LOCAL_COBRANCA"),
            { { "CODIGO_EMPRESA_LOCAL", FieldType::Float } }, {});
        s.addResult(QStringLiteral("SEQUENCIAL_ESPECIE_TITULO FROM NORVA_MAT\\.CATEGORIA_NOTA_ENTRADA"),
            { { "SEQUENCIAL_ESPECIE_TITULO", FieldType::Float } }, { { 8.0 } });
        s.addResult(QStringLiteral("SEQUENCIAL_ESPECIE_DEFAULT FROM NORVA_MAT\\.PARAMETRO_MATERIAIS"),
            { { "SEQUENCIAL_ESPECIE_DEFAULT", FieldType::Float } }, { { 9.0 } });
        s.addHandler(QStringLiteral("FROM NORVA_FIN\\.ESPECIE_TITULO_USUARIO"), [this](Call& call) {
            const double especie = call.value(QStringLiteral("ID_ESPECIE_TITULO")).toDouble();
            std::vector<db::scripted::Row> linhas;
            for (const auto& r : especiesUsuario)
                if (r[0].toDouble() == especie || r[0].toDouble() == 1.0)
                    linhas.push_back({ 1.0 });
            return Answer::result({ { "X", FieldType::Float } }, linhas);
        });
        s.addHandler(QStringLiteral("inicio_baixa_oc_fechamento FROM norva\\.config_norva"), [this](Call&) {
            return Answer::result(
                { { "INICIO_BAIXA_OC_FECHAMENTO", FieldType::DateTime } }, { { inicioBaixa } });
        });
        s.addHandler(QStringLiteral("FROM norva_nfe\\.historico_manifesto WHERE evento = 1"), [this](Call&) {
            return Answer::result({ { "X", FieldType::Float } },
                historico ? std::vector<db::scripted::Row> { { 1.0 } } : std::vector<db::scripted::Row> {});
        });
        s.addResult(
            QStringLiteral("FROM NORVA_NFE\\.PARAMETROS P, NORVA_FIS\\.EMPRESA E, NORVA_MAT\\.ESTADO ES"),
            { { "UF", FieldType::String }, { "CNPJ", FieldType::String },
                { "CaminhoCertificado", FieldType::String }, { "SenhaCertificado", FieldType::String },
                { "MENSAGEIRO", FieldType::String }, { "ARQUIVO_LOGO", FieldType::String } },
            { { QStringLiteral("RS"), kCnpjEmpresa, QStringLiteral("/srv/cert.pfx"), QStringLiteral("c3rt"),
                QStringLiteral("N"), QVariant() } });
        s.addResult(QStringLiteral("^SELECT FUSO_HORARIO FROM NORVA_MAT\\.ESTADO"),
            { { "FUSO_HORARIO", FieldType::String } }, { { QStringLiteral("-03:00") } });
        s.addResult(QStringLiteral("SYS_EXTRACT_UTC\\(SYSTIMESTAMP\\)"),
            { { "DATA_HORA_UTC", FieldType::String } }, { { QStringLiteral("2024-05-10T12:10:05") } });
        s.addResult(QStringLiteral("OBRIGATORIO_ORDEM_COMPRA, 0\\) OBRIGATORIO"),
            { { "OBRIGATORIO", FieldType::Float } }, { { 0.0 } });
        s.addResult(QStringLiteral("^SELECT USER FROM DUAL"), { { "USER", FieldType::String } },
            { { QStringLiteral("NORVA") } });
        // Every write of the save.
        s.addAffected(QStringLiteral("^(BEGIN|INSERT|UPDATE|DECLARE)"), 1);
    }

    // The document loaded, the entry date and category given and the lines mapped.
    std::unique_ptr<Form> prepara(const std::vector<Linha>& linhas,
        const QString& categoria = QStringLiteral("30"),
        std::vector<Duplicata> duplicatas
        = { { "001", "2024-07-09", "400.00" }, { "002", "2024-06-09", "600.00" } })
    {
        OpcoesNFe o;
        o.duplicatas = std::move(duplicatas);
        auto f = criaMapeamento(nfe(o), QStringLiteral("NFE"));
        f->UfEmpresa = QStringLiteral("RS");
        f->ListaNotas = &lista;
        f->Show();
        f->edt_Data.SetChecked(true);
        f->edt_Data.SetDate(QDate(2024, 5, 10));
        f->edt_CategoriaEntrada.SetText(categoria);
        f->edt_CategoriaEntradaExit(&f->edt_CategoriaEntrada);
        db::MemoryDataset& d = f->RxMemoryData;
        d.DisableControls();
        // The lines are given as mapped: the rules of a clerk's typing are not run.
        std::vector<std::pair<db::Field::Notify, db::Field::Notify>> regras;
        for (int k = 0; k < d.FieldCount(); ++k) {
            db::Field* c = d.Fields(k);
            regras.emplace_back(std::exchange(c->OnValidate, {}), std::exchange(c->OnChange, {}));
        }
        for (const Linha& l : linhas) {
            d.Append();
            const auto v = [&](const char* c, const QVariant& x) {
                d.FieldByName(QString::fromLatin1(c))->SetValue(x);
            };
            v("ProdutoDe", l.de);
            v("ProdutoPara", l.para);
            v("DescricaoProdutoPara", QStringLiteral("CARNE BOVINA"));
            v("ProdutoQtde", l.qtde);
            v("QuantidadeConvertida", l.qtde);
            v("ProdutoValor", l.valor);
            v("ProdutoValorLiquido", l.valor);
            v("AgruparMaterial", l.agrupar);
            v("CfopDe", QStringLiteral("6102"));
            v("CfopPara", QStringLiteral("2102"));
            v("IcmsDe", QStringLiteral("00"));
            v("IcmsPara", QStringLiteral("000"));
            v("IpiDe", l.ipiDe);
            v("IpiPara", l.ipiPara);
            v("CofinsDe", QStringLiteral("01"));
            v("CofinsPara", QStringLiteral("50"));
            v("AliquotaIcms", l.aliquotaIcms);
            v("UnidadeMedida", l.unidade);
            v("UnidadeMaterial", l.unidade);
            v("UnidadeEstoque", l.unidade);
            v("CodigoAlmoxarifado", 4.0);
            v("AplicacaoDireta", 0);
            if (l.remessa != 0)
                v("SequencialNotaSaida", l.remessa);
            d.Post();
        }
        for (int k = 0; k < d.FieldCount(); ++k)
            std::tie(d.Fields(k)->OnValidate, d.Fields(k)->OnChange) = regras[k];
        d.EnableControls();
        db.server.clearLog();
        return f;
    }

    // The statements sent that the pattern finds, with their parameters.
    std::vector<LogEntry> enviados(const QString& padrao) const { return db.server.statements(padrao); }

    // What the log shows of the transaction: START, COMMIT and ROLLBACK in order.
    QStringList transacao() const
    {
        QStringList t;
        for (const LogEntry& e : db.server.log())
            if (e.kind != LogEntry::Kind::Statement)
                t << e.line();
        return t;
    }

    // Saves and answers the success message (and nothing else).
    void gravaComSucesso(Form& f, const std::function<void()>& antes = {})
    {
        if (antes)
            antes();
        host.expectMessage(QStringLiteral("Documento 4711 - Dados Importados com sucesso."), ui::mrOk);
        f.B_GravaClick(&f.B_Grava);
    }

    void semConfirmacao() { historico = true; }
};

TEST(Gravacao, WritesTheInvoiceItsItemsTitlesAndMemoryInOneTransactionThenHandsItBack)
{
    Cenario t;
    auto& db = t.db;
    auto& host = t.host;
    auto& lista = t.lista;
    const auto enviados = [&](const QString& p) { return t.enviados(p); };
    t.semConfirmacao();
    auto f = t.prepara({ Linha {}, Linha { .qtde = 3, .valor = 20 } });
    t.gravaComSucesso(*f);

    EXPECT_EQ(t.transacao(), (QStringList { "START TRANSACTION", "COMMIT", "START TRANSACTION", "COMMIT" }))
        << "the save, then the document's text";
    const auto cabecalho = enviados(QStringLiteral("INTO NORVA_MAT\\.NOTA_ENTRADA"));
    ASSERT_EQ(cabecalho.size(), 1U);
    const LogEntry& h = cabecalho.front();
    EXPECT_EQ(parametro(h, QStringLiteral("SEQUENCIAL_NOTA_ENTRADA")).toDouble(), 9001);
    EXPECT_EQ(parametro(h, QStringLiteral("CODIGO_FORNECEDOR")).toDouble(), 700);
    EXPECT_TRUE(parametro(h, QStringLiteral("CODIGO_CLIENTE")).isNull());
    EXPECT_EQ(parametro(h, QStringLiteral("ESPECIE")).toString(), QStringLiteral("NFe"));
    EXPECT_EQ(parametro(h, QStringLiteral("TIPO_FRETE")).toString(), QStringLiteral("F")) << "no modFrete 0";
    EXPECT_EQ(parametro(h, QStringLiteral("CHAVE_ACESSO_NFE")).toString(), kChaveNFe);
    EXPECT_EQ(parametro(h, QStringLiteral("VALOR_TOTAL")).toDouble(), 1000.0);
    EXPECT_EQ(parametro(h, QStringLiteral("ID_MODELO_DOCUMENTO_EFD")).toDouble(), 77);

    // Two lines of one material and rate: one item of quantity 5, value 30 and unit price 6.
    const auto itens = enviados(QStringLiteral("INTO NORVA_MAT\\.ITEM_ENTRADA"));
    ASSERT_EQ(itens.size(), 1U);
    EXPECT_EQ(parametro(itens[0], QStringLiteral("QUANTIDADE")).toDouble(), 5);
    EXPECT_EQ(parametro(itens[0], QStringLiteral("VALOR_MERCADORIA")).toDouble(), 30);
    EXPECT_EQ(parametro(itens[0], QStringLiteral("VALOR_UNITARIO_ITEM")).toDouble(), 6);
    EXPECT_EQ(
        parametro(itens[0], QStringLiteral("SITUACAO_TRIBUTARIA_IPI")).toString(), QStringLiteral("49"));

    // The supplier's code as the document sends it; the IPI memory under the reader's key.
    const auto fornecedor = enviados(QStringLiteral("INTO NORVA_MAT\\.MATERIAL_FORNECEDOR"));
    ASSERT_FALSE(fornecedor.empty());
    EXPECT_EQ(parametro(fornecedor[0], QStringLiteral("CODIGO_MATERIAL_FORNECEDOR")).toString(),
        QStringLiteral("P-1"));
    const auto ipi = enviados(QStringLiteral("INTO NORVA_MAT\\.DEPARA_SITUACAO_TRIBUTARIA_IPI"));
    ASSERT_FALSE(ipi.empty());
    EXPECT_EQ(parametro(ipi[0], QStringLiteral("CODIGO_SITUACAO_IPI_DE")).toString(), QStringLiteral("050"));
    EXPECT_EQ(parametro(ipi[0], QStringLiteral("PARA")).toString(), QStringLiteral("049"));

    // Titles numbered by due date whatever their order on the form, the category's species.
    const auto titulos = enviados(QStringLiteral("INTO NORVA_FIN\\.TITULO_PAGAR"));
    ASSERT_EQ(titulos.size(), 2U);
    EXPECT_EQ(parametro(titulos[0], QStringLiteral("NUMERO_TITULO")).toString(), QStringLiteral("4711-1"));
    EXPECT_EQ(parametro(titulos[0], QStringLiteral("VALOR")).toDouble(), 600);
    EXPECT_EQ(parametro(titulos[1], QStringLiteral("NUMERO_TITULO")).toString(), QStringLiteral("4711-2"));
    EXPECT_EQ(parametro(titulos[1], QStringLiteral("SEQUENCIAL_ESPECIE_TITULO")).toDouble(), 8);
    EXPECT_EQ(enviados(QStringLiteral("GERA_CUSTO_TITULO_PAGAR")).size(), 2U);

    // The whole document stored, the list told, the invoice closed and opened, the form closed.
    const auto xml = enviados(QStringLiteral("SET arquivo_xml"));
    ASSERT_EQ(xml.size(), 1U);
    EXPECT_EQ(parametro(xml[0], QStringLiteral("ARQUIVO_XML")).toString(), f->XMLDocument1.texto());
    EXPECT_EQ(lista.chamadas, (QStringList { "mostra 9001 3", "fecha", "abre" }));
    EXPECT_FALSE(f->Visible());
    EXPECT_EQ(f->NotaGravada(), 9001);

    // A second press writes nothing.
    db.server.clearLog();
    host.expectMessage(QStringLiteral("A nota 4711 já foi gravada; consulte-a na lista de notas de entrada."),
        ui::mrOk, ui::mtWarning);
    f->B_GravaClick(&f->B_Grava);
    EXPECT_TRUE(enviados(QStringLiteral("INSERT|UPDATE")).empty());
    host.verify();
}

TEST(Gravacao, ARefusalInsideTheTransactionRollsBackAndIsToldOnce)
{
    const struct {
        const char* nome;
        std::vector<Linha> linhas;
        std::function<void(Cenario&, Form&)> prepara;
        const char* texto;
        const char* categoria = "30";
    } casos[] = {
        { "12 material", { Linha { .para = QString() } }, {},
            "Existe campo Para do produto que deve ser informado." },
        { "15 IPI", { Linha { .ipiPara = QString() } }, {},
            "Existe campo Para do IPI que deve ser informado." },
        { "18 remittance", { Linha {} },
            [](Cenario&, Form& f) { f.vRealizaApontamentoRetornoNotaRemessa = 1; },
            "Existe campo Nota Remessa que deve ser informado." },
        { "20 titles", { Linha {} },
            [](Cenario&, Form& f) {
                f.RxMTitulos.First();
                f.RxMTitulos.Edit();
                f.RxMTitulos.FieldByName(QStringLiteral("Valor"))
                    ->SetAsDecimal(text::Decimal::parse(u"600,006"));
                f.RxMTitulos.Post();
            },
            "Valor dos Títulos não confere com os itens da nota." },
        { "21 return without client", { Linha {} }, {},
            " - Atenção! Para notas de devolução a entidade cadastrada deve ser um Cliente.", "31" },
        { "23 inactive", { Linha {} }, [](Cenario& t, Form&) { t.ativa = 0; },
            " - Atenção! Esse Fornecedor encontra-se inativado no Sistema. Verificar o Cadastro de "
            "Entidades!" },
        { "24 quantity", { Linha { .qtde = 0 } }, {},
            "Atenção! Existem itens sem quantidade informada!\nPara gravar o item é necessário que a "
            "quantidade "
            "esteja preenchida! Por Favor Verifique os itens!" },
        { "25 unknown IPI DE", { Linha { .ipiDe = QStringLiteral("99") } }, {},
            " - Operação não realizada! A situaçao tributária de IPI(099) nao esta cadastrada!" },
        { "30 species", { Linha {} }, [](Cenario& t, Form&) { t.especiesUsuario.clear(); },
            "Espécie de Título não permitida para o usuário! Verifique!" },
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        auto t = std::make_unique<Cenario>();
        auto f = t->prepara(c.linhas, QString::fromLatin1(c.categoria));
        if (c.prepara)
            c.prepara(*t, *f);
        t->db.server.clearLog();
        try {
            f->B_GravaClick(&f->B_Grava);
            ADD_FAILURE() << "saved";
        } catch (const core::ModuleError& e) {
            EXPECT_EQ(std::string(e.what()), std::string("Erro ao importar nota 4711 - ") + c.texto);
        }
        EXPECT_EQ(t->transacao(), (QStringList { "START TRANSACTION", "ROLLBACK" }));
        EXPECT_EQ(f->NotaGravada(), 0) << "the form can save again";
        EXPECT_TRUE(t->lista.chamadas.isEmpty());
        t->host.verify();
    }
}

} // namespace

namespace {

// The items the save inserted: quantity, value and remittance invoice of each.
std::vector<std::vector<double>> itensGravados(const Cenario& t)
{
    std::vector<std::vector<double>> itens;
    for (const LogEntry& e : t.enviados(QStringLiteral("INTO NORVA_MAT\\.ITEM_ENTRADA")))
        itens.push_back({ parametro(e, QStringLiteral("QUANTIDADE")).toDouble(),
            parametro(e, QStringLiteral("VALOR_MERCADORIA")).toDouble(),
            parametro(e, QStringLiteral("VALOR_UNITARIO_ITEM")).toDouble(),
            parametro(e, QStringLiteral("SEQUENCIAL_NOTA_SAIDA")).toDouble() });
    return itens;
}

TEST(Gravacao, LinesBecomeItemsByMaterialRemittanceAndRate)
{
    const struct {
        const char* nome;
        std::vector<Linha> linhas;
        std::vector<std::vector<double>> itens; // quantity, value, unit price, remittance
        bool remessa = false;
    } casos[] = {
        { "quantities add up", { Linha {}, Linha { .qtde = 3, .valor = 20 } }, { { 5, 30, 6, 0 } } },
        { "a ticked line gives its own quantity",
            { Linha {}, Linha { .qtde = 3, .valor = 20, .agrupar = QStringLiteral("S") } },
            { { 3, 30, 10, 0 } } },
        { "two remittance invoices", { Linha { .remessa = 81 }, Linha { .remessa = 82 } },
            { { 2, 10, 5, 81 }, { 2, 10, 5, 82 } }, true },
        { "two ICMS rates stay apart", { Linha {}, Linha { .aliquotaIcms = 7 } },
            { { 2, 10, 5, 0 }, { 2, 10, 5, 0 } } },
        { "two materials",
            { Linha {}, Linha { .para = QStringLiteral("11"), .unidade = QStringLiteral("CX") } },
            { { 2, 10, 5, 0 }, { 2, 10, 5, 0 } } },
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        auto t = std::make_unique<Cenario>();
        t->semConfirmacao();
        auto f = t->prepara(c.linhas, QStringLiteral("30"), { { "001", "2024-06-09", "1000.00" } });
        if (c.remessa)
            f->vRealizaApontamentoRetornoNotaRemessa = 1;
        t->gravaComSucesso(*f);
        EXPECT_EQ(itensGravados(*t), c.itens);
        t->host.verify();
    }
}

TEST(Gravacao, DeliveredOrdersSettleOnlyBeforeTheCloseTakesOver)
{
    for (const auto& [inicio, chamadas] :
        { std::pair { QVariant(), 1U }, std::pair { QVariant(QDate(2024, 5, 11)), 1U },
            std::pair { QVariant(QDate(2024, 5, 10)), 0U } }) {
        SCOPED_TRACE(inicio.toString().toStdString());
        auto t = std::make_unique<Cenario>();
        t->semConfirmacao();
        t->inicioBaixa = inicio;
        t->db.server.addResult(QStringLiteral("NVL\\(DIRETA, 0\\) DIRETA FROM NORVA_MAT\\.ORDEM_COMPRA"),
            { { "DIRETA", FieldType::Float } }, { { 0.0 } });
        t->db.server.addResult(
            QStringLiteral("ANO_ORDEM_COMPRA, NUMERO_ORDEM_COMPRA FROM NORVA_MAT\\.ORDEM_COMPRA"),
            { { "ANO_ORDEM_COMPRA", FieldType::Float }, { "NUMERO_ORDEM_COMPRA", FieldType::Float } },
            { { 2024.0, 330.0 } });
        auto f = t->prepara({ Linha {} }, QStringLiteral("30"), { { "001", "2024-06-09", "1000.00" } });
        f->Memo_OrdemCompra = { QStringLiteral("2024/330") };
        t->gravaComSucesso(*f);
        EXPECT_EQ(t->enviados(QStringLiteral("INTO NORVA_MAT\\.ORDEM_COMPRA_ENTREGUE")).size(), 1U);
        EXPECT_EQ(t->enviados(QStringLiteral("AtualizaOrdemCompra")).size(), chamadas);
        t->host.verify();
    }
}

TEST(Gravacao, AnApprovedTitleIsApprovedBetweenBalancedReplicationCallsUnderItsOwnKey)
{
    Cenario t;
    t.semConfirmacao();
    auto f = t.prepara({ Linha {} });
    f->RxMTitulos.First();
    f->RxMTitulos.Edit();
    f->RxMTitulos.FieldByName(QStringLiteral("Aprovado"))->SetAsInteger(1);
    f->RxMTitulos.Post();
    t.gravaComSucesso(*f);
    const auto custos = t.enviados(QStringLiteral("GERA_CUSTO_TITULO_PAGAR"));
    ASSERT_EQ(custos.size(), 2U);
    std::vector<std::pair<double, bool>> titulos;
    for (const LogEntry& e : custos) {
        const bool aprova = e.text.contains(QStringLiteral("SITUACAO_APROVACAO = 'A'"));
        titulos.emplace_back(parametro(e, QStringLiteral("titulo")).toDouble(), aprova);
        if (aprova) {
            EXPECT_EQ(e.text.count(QStringLiteral("ENABLE_REPLICATION_MODE")), 1);
            EXPECT_EQ(e.text.count(QStringLiteral("DISABLE_REPLICATION_MODE")), 2)
                << "also when the approval fails";
        }
    }
    // Only the approved title, the first due, is approved, under its own key.
    EXPECT_EQ(titulos, (std::vector<std::pair<double, bool>> { { 501, true }, { 502, false } }));
    t.host.verify();
}

TEST(Gravacao, TheRecipientConfirmationAfterTheCommit)
{
    using fiscal::DocumentKind;
    fiscal::replies::Builder r;
    const QString pergunta
        = QStringLiteral("Confirma o envio do evento Confirmação da Operação da Chave de Acesso ") + kChaveNFe
        + QStringLiteral(", em nome do CNPJ ") + kCnpjEmpresa + QStringLiteral("?");
    const QString sucesso = QStringLiteral("Documento 4711 - Dados Importados com sucesso.");
    const struct {
        const char* nome;
        bool historico;
        int resposta; // the clerk's answer; 0 when not asked
        QString retorno; // the authority's reply; empty when nothing is sent
        bool registra;
        QString recusa;
    } casos[] = {
        { "already confirmed", true, 0, QString(), false, QString() },
        { "registered", false, ui::mrYes,
            r.eventBatch(
                DocumentKind::Nfe, { { .key = kChaveNFe, .type = QStringLiteral("210200"), .status = 135 } }),
            true, QString() },
        { "registered before", false, ui::mrYes,
            r.eventBatch(
                DocumentKind::Nfe, { { .key = kChaveNFe, .type = QStringLiteral("210200"), .status = 573 } }),
            true, QString() },
        { "the clerk declines", false, ui::mrNo, QString(), false, QString() },
        { "refused", false, ui::mrYes,
            r.eventBatch(DocumentKind::Nfe,
                { { .key = kChaveNFe,
                    .type = QStringLiteral("210200"),
                    .status = 650,
                    .motive = QStringLiteral("Prazo vencido") } }),
            false, QStringLiteral("Prazo vencido") },
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        auto t = std::make_unique<Cenario>();
        t->historico = c.historico;
        auto f = t->prepara({ Linha {} });
        if (c.resposta)
            t->host.expectMessage(pergunta, c.resposta, ui::mtConfirmation);
        if (!c.retorno.isEmpty())
            // The server's clock in UTC shown at the state's offset, under the invoice company's CNPJ.
            t->fisco.expect(QStringLiteral("NFe.EnviarManifestacaoDestinatario"))
                .where(QStringLiteral("kind"), QStringLiteral("1"))
                .where(QStringLiteral("key"), kChaveNFe)
                .where(QStringLiteral("cnpj"), kCnpjEmpresa)
                .where(QStringLiteral("eventTime"), QStringLiteral("2024-05-10T09:10:05"))
                .where(QStringLiteral("authority"), QStringLiteral("91"))
                .reply(c.retorno);
        if (c.recusa.isEmpty())
            t->host.expectMessage(sucesso, ui::mrOk);
        else
            t->host.expectMessage(QStringLiteral("Chave de Acesso ") + kChaveNFe
                    + QStringLiteral(" não pode ser manifestada pelo seguinte motivo: ") + c.recusa
                    + QStringLiteral("!"),
                ui::mrOk, ui::mtError);
        f->B_GravaClick(&f->B_Grava);
        EXPECT_EQ(t->enviados(QStringLiteral("INSERT INTO norva_nfe\\.historico_manifesto")).size(),
            c.registra ? 1U : 0U);
        EXPECT_EQ(t->lista.chamadas.last(), QStringLiteral("abre")) << "the invoice stays and opens";
        EXPECT_FALSE(f->Visible()) << "no second save";
        EXPECT_EQ(
            t->fisco.operations().join(u'\n').contains(QStringLiteral("EnviarManifestacaoDestinatario")),
            !c.retorno.isEmpty());
        t->fisco.verifyConsumed();
        t->host.verify();
    }
}

TEST(Gravacao, AnInvoiceTheCloseRefusesIsKeptWithItsWarning)
{
    Cenario t;
    t.lista.fechamentoFalha = true;
    auto f = t.prepara({ Linha {} });
    t.host.expectMessage(QStringLiteral("Documento 4711 - Importado com inconsistências!"), ui::mrOk);
    f->B_GravaClick(&f->B_Grava);
    EXPECT_EQ(t.lista.chamadas, (QStringList { "mostra 9001 3", "fecha", "abre" }));
    EXPECT_TRUE(t.fisco.operations().isEmpty()) << "no confirmation";
    EXPECT_EQ(t.transacao().first(2), (QStringList { "START TRANSACTION", "COMMIT" }));
    t.host.verify();
}

TEST(Gravacao, DrivenByTheMultiCTeImportNothingIsAskedAndAnInconsistencyIsRaisedAfterTheCommit)
{
    Cenario t;
    t.lista.fechamentoFalha = true;
    auto f = t.prepara({ Linha {} });
    const core::ScopedValue conduzido(vImportacaoMultiCTe, true);
    try {
        f->B_GravaClick(f.get());
        ADD_FAILURE() << "no inconsistency raised";
    } catch (const core::ModuleError& e) {
        EXPECT_EQ(
            std::string(e.what()), "Erro ao importar nota 4711 - Multi CTe importado com inconsistências");
    }
    EXPECT_EQ(t.lista.chamadas, (QStringList { "mostra 9001 3", "fecha" })) << "no modal detail form";
    EXPECT_EQ(t.transacao().first(2), (QStringList { "START TRANSACTION", "COMMIT" }));
    t.host.verify();
}

// With automatic taxes the item's ICMS is computed for the item and stored with it.
TEST(Gravacao, AutomaticTaxesComputeTheItemsIcms)
{
    Cenario t;
    t.semConfirmacao();
    t.db.server.addResult(QStringLiteral("^SELECT codigo_pais_empresa FROM NORVA\\.CONFIG_NORVA"),
        { { "CODIGO_PAIS_EMPRESA", FieldType::Float } }, { { 1058.0 } });
    auto f = t.prepara({ Linha {}, Linha { .qtde = 3, .valor = 20 } });
    f->vImpostoEntradaAutomatico = true;
    t.gravaComSucesso(*f);
    const auto itens = t.enviados(QStringLiteral("INTO NORVA_MAT\\.ITEM_ENTRADA"));
    ASSERT_EQ(itens.size(), 1U);
    EXPECT_EQ(parametro(itens[0], QStringLiteral("BASE_CALCULO_ICMS")).toDouble(), 30);
    EXPECT_EQ(parametro(itens[0], QStringLiteral("VALOR_ICMS_NFE")).toDouble(), 3.6);
    EXPECT_EQ(parametro(itens[0], QStringLiteral("LIBERADO_VALOR_ICMS_NFE")).toInt(), 0);
    t.host.verify();
}

} // namespace
