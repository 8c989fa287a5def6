// The first generation's save over the scripted server: the checks before anything is written, the
// invoice with its items, memory, taxes, titles and text in one transaction, the clerk told only
// after the commit, and a refusal or failure inside leaving nothing.

#include "platform/ui/Clock.h"
#include "purchase/import/U_Nota_Entrada_DE_PARA_Produtos.h"
#include "purchase/import/tests/GravacaoCenario.h"
#include "purchase/import/tests/LayoutAntigoFixture.h"

namespace {

using namespace mapeamento_teste;
using Primeira = TF_Nota_Entrada_DE_PARA_Produtos;

// An NF-e 2.00 of 150.00 in two duplicates, the later one first.
QString nfe200()
{
    return QStringLiteral(
        "<nfeProc xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"2.00\"><NFe><infNFe Id=\"NFe%1\" "
        "versao=\"2.00\"><ide><mod>55</mod><serie>1</serie><nNF>4711</nNF><dEmi>2024-05-09</dEmi></ide>"
        "<emit><CNPJ>%2</CNPJ></emit><dest><CNPJ>%3</CNPJ></dest>"
        "<total><ICMSTot><vProd>150.00</vProd><vNF>150.00</vNF></ICMSTot></total>"
        "<transp><modFrete>0</modFrete></transp>"
        "<cobr><dup><nDup>1</nDup><dVenc>2024-07-09</dVenc><vDup>90.00</vDup></dup>"
        "<dup><nDup>2</nDup><dVenc>2024-06-09</dVenc><vDup>60.00</vDup></dup></cobr>"
        "</infNFe></NFe></nfeProc>")
        .arg(kChaveNFe, kCnpjEmitente, kCnpjEmpresa);
}

// The dialogs of the save, each message noted with the transaction events the server had seen.
class HostDaGravacao : public ui::ScriptedHost {
public:
    std::function<QStringList()> transacao;
    QStringList vistos;

    int message(ui::MsgDlgType type, const QString& caption, const QString& text,
        const std::vector<int>& results) override
    {
        vistos << text + QStringLiteral(" | ") + transacao().join(u',');
        return ScriptedHost::message(type, caption, text, results);
    }
};

class GravacaoPrimeira : public ::testing::Test {
protected:
    ui::FixedClock relogio { QDateTime(QDate(2024, 5, 10), QTime(9, 0)) };
    std::unique_ptr<Cenario> t;
    std::unique_ptr<HostDaGravacao> host;

    GravacaoPrimeira() { novoCenario(); }

    void novoCenario()
    {
        host.reset();
        t.reset();
        t = std::make_unique<Cenario>();
        regrasGravacaoSegundaGeracao(t->db);
        host = std::make_unique<HostDaGravacao>();
        host->transacao = [this] { return t->transacao(); };
    }

    // The NF-e 2.00 loaded, dated, under the category, with the lines as mapped.
    std::unique_ptr<Primeira> prepara(const std::vector<Linha>& linhas, const char* categoria = "30")
    {
        auto f = std::make_unique<Primeira>(nullptr, true, 3);
        f->UfEmpresa = QStringLiteral("RS");
        f->nChaveAcesso = kChaveNFe;
        f->XMLDocument1.XML.append(nfe200());
        f->ExecutaWS();
        f->ListaNotas = &t->lista;
        f->Show();
        f->edt_Data.SetChecked(true);
        f->edt_Data.SetDate(QDate(2024, 5, 10));
        f->edt_CategoriaEntrada.SetText(QString::fromLatin1(categoria));
        f->edt_CategoriaEntradaExit(&f->edt_CategoriaEntrada);
        mapeiaLinhas(f->RxMemoryData, linhas);
        // This form's lines carry no stock unit.
        for (f->RxMemoryData.First(); !f->RxMemoryData.Eof(); f->RxMemoryData.Next()) {
            f->RxMemoryData.Edit();
            f->RxMemoryData.FieldByName(QStringLiteral("UnidadeEstoque"))->Clear();
            f->RxMemoryData.Post();
        }
        t->db.server.clearLog();
        return f;
    }

    // Two lines of one material: 10 units worth 100.00 and 5 worth 50.00.
    static std::vector<Linha> duasLinhas()
    {
        return { Linha { .qtde = 10, .valor = 100 }, Linha { .qtde = 5, .valor = 50 } };
    }

    QVariant p(const LogEntry& e, const char* nome) const { return parametro(e, QString::fromLatin1(nome)); }

    // The position of the first statement the pattern finds in the server's log; -1 when none.
    int posicao(const QString& padrao) const
    {
        const QRegularExpression re(padrao);
        const auto& log = t->db.server.log();
        for (size_t i = 0; i < log.size(); ++i)
            if (re.match(log[i].line()).hasMatch())
                return int(i);
        return -1;
    }
};

TEST_F(GravacaoPrimeira, WritesTheInvoiceInOneTransactionAndTellsTheClerkOnlyAfterTheCommit)
{
    auto f = prepara(duasLinhas());
    host->expectMessage(QStringLiteral("Dados Importados com sucesso."), ui::mrOk);
    f->B_GravaClick(&f->B_Grava);

    EXPECT_EQ(t->transacao(), (QStringList { "START TRANSACTION", "COMMIT" }));
    const auto cabecalho = t->enviados(QStringLiteral("INTO NORVA_MAT\\.NOTA_ENTRADA"));
    ASSERT_EQ(cabecalho.size(), 1U);
    EXPECT_EQ(p(cabecalho[0], "SEQUENCIAL_NOTA_ENTRADA").toDouble(), 9001);
    EXPECT_EQ(p(cabecalho[0], "CODIGO_FORNECEDOR").toDouble(), 700);
    EXPECT_EQ(p(cabecalho[0], "ESPECIE").toString(), QStringLiteral("NFe"));
    EXPECT_EQ(p(cabecalho[0], "TIPO_FRETE").toString(), QStringLiteral("C"));
    EXPECT_EQ(p(cabecalho[0], "TOTAL_PRODUTOS").toDouble(), 150);
    EXPECT_EQ(p(cabecalho[0], "VALOR_SERVICO").toDouble(), 0);

    // The two lines of material 10 are one item: 150.00 for 15 units.
    const auto itens = t->enviados(QStringLiteral("INTO NORVA_MAT\\.ITEM_ENTRADA"));
    ASSERT_EQ(itens.size(), 1U);
    EXPECT_EQ(p(itens[0], "QUANTIDADE").toDouble(), 15);
    EXPECT_EQ(p(itens[0], "VALOR_MERCADORIA").toDouble(), 150);
    EXPECT_EQ(p(itens[0], "VALOR_UNITARIO").toDouble(), 10);
    EXPECT_EQ(p(itens[0], "UNIDADE_ENTRADA").toString(), QStringLiteral("KG")) << "the material's unit";
    EXPECT_EQ(p(itens[0], "CREDITA_ICMS").toInt(), 1);
    EXPECT_EQ(p(itens[0], "CREDITA_IPI").toInt(), 0);

    // The database works out the items' taxes once they are written, inside the transaction.
    const auto tributacao = t->enviados(QStringLiteral("PKG_TRIBUTACAO_ENTRADA\\.GERA_TRIBUTACAO_ITEM"));
    ASSERT_EQ(tributacao.size(), 1U);
    EXPECT_EQ(p(tributacao[0], "SEQUENCIAL_NOTA_ENTRADA").toDouble(), 9001);
    EXPECT_LT(posicao(QStringLiteral("INTO NORVA_MAT\\.ITEM_ENTRADA")),
        posicao(QStringLiteral("GERA_TRIBUTACAO_ITEM")));
    EXPECT_LT(posicao(QStringLiteral("GERA_TRIBUTACAO_ITEM")), posicao(QStringLiteral("^COMMIT")));

    // The supplier's code and the DE/PARA choices are remembered.
    EXPECT_FALSE(t->enviados(QStringLiteral("INTO NORVA_MAT\\.MATERIAL_FORNECEDOR")).empty());
    EXPECT_FALSE(t->enviados(QStringLiteral("INTO NORVA_MAT\\.DEPARA_NATUREZA_OPERACAO")).empty());
    EXPECT_FALSE(t->enviados(QStringLiteral("INTO NORVA_MAT\\.DEPARA_SITUACAO_TRIBUTARIA")).empty());

    // The titles by due date, numbered with the document, under the company's default species.
    const auto titulos = t->enviados(QStringLiteral("INTO NORVA_FIN\\.TITULO_PAGAR"));
    ASSERT_EQ(titulos.size(), 2U);
    EXPECT_EQ(p(titulos[0], "NUMERO_TITULO").toString(), QStringLiteral("4711-1"));
    EXPECT_EQ(p(titulos[0], "VALOR").toDouble(), 60);
    EXPECT_EQ(p(titulos[1], "NUMERO_TITULO").toString(), QStringLiteral("4711-2"));
    EXPECT_EQ(p(titulos[1], "VALOR").toDouble(), 90);
    EXPECT_EQ(p(titulos[0], "SEQUENCIAL_ESPECIE_TITULO").toDouble(), 9);
    const auto xml = t->enviados(QStringLiteral("SET arquivo_xml"));
    ASSERT_EQ(xml.size(), 1U);
    EXPECT_LT(posicao(QStringLiteral("SET arquivo_xml")), posicao(QStringLiteral("^COMMIT")));

    // After the commit: the items costed (an item credits ICMS) on the list's row of the invoice,
    // then the message, then the import dialog's key cleared and the form closed.
    EXPECT_EQ(t->lista.chamadas, (QStringList { "mostra 9001 3", "custo unitario 9001", "limpa chave" }));
    ASSERT_EQ(host->vistos.size(), 1);
    EXPECT_EQ(host->vistos[0], QStringLiteral("Dados Importados com sucesso. | START TRANSACTION,COMMIT"));
    EXPECT_EQ(host->shown().back().caption, QStringLiteral("Informação"));
    EXPECT_FALSE(f->Visible());
    EXPECT_EQ(f->NotaGravada(), 9001);
    host->verify();
}

TEST_F(GravacaoPrimeira, ADirectApplicationItemIsToldAfterTheSuccess)
{
    auto f = prepara({ Linha { .qtde = 15, .valor = 150, .aplicacaoDireta = 1 } });
    host->expectMessage(QStringLiteral("Dados Importados com sucesso."), ui::mrOk);
    host->expectMessage(QStringLiteral("No documento importado existem itens de aplicação direta.\rAntes de "
                                       "fechar esta nota de entrada deverá ser informado a distribuição de "
                                       "custos do item."),
        ui::mrOk);
    f->B_GravaClick(&f->B_Grava);
    EXPECT_EQ(host->shown().back().caption, QStringLiteral("Importação XML"));
    host->verify();
}

TEST_F(GravacaoPrimeira, TheHeaderLinesTitlesAndPartnerAreCheckedBeforeAnythingIsWritten)
{
    const QDate hoje(2024, 5, 10);
    const auto titulo = [](const char* valor) {
        return [valor](Primeira& f) {
            f.RxMTitulos.First();
            f.RxMTitulos.Edit();
            f.RxMTitulos.FieldByName(QStringLiteral("Valor"))
                ->SetAsDecimal(text::Decimal::parse(QString::fromLatin1(valor)));
            f.RxMTitulos.Post();
        };
    };
    const struct {
        const char* nome;
        std::vector<Linha> linhas;
        std::function<void(Primeira&)> altera;
        const char* texto;
        const char* titulo;
        const char* categoria = "30";
        // The line the refusal is made on (1 on), where it is told.
        int linha = 0;
    } casos[] = {
        { "no entry date", duasLinhas(), [](Primeira& f) { f.edt_Data.SetChecked(false); },
            "Operação não realizada! Data Entrada deve ser informada", ".:: Informação ::." },
        { "entry tomorrow", duasLinhas(), [&](Primeira& f) { f.edt_Data.SetDate(hoje.addDays(1)); },
            "Operação não realizada! Data Entrada não pode ser superior a data atual.",
            ".:: Informação ::." },
        { "issue tomorrow", duasLinhas(), [&](Primeira& f) { f.edt_DataEmi.SetDate(hoje.addDays(1)); },
            "Operação não realizada! Data Emissão não pode ser superior a data atual ou Data Emissão não "
            "informada.",
            ".:: Informação ::." },
        { "no category", duasLinhas(),
            [](Primeira& f) { f.edt_CategoriaEntrada.SetText(QStringLiteral("0")); },
            "Operação não realizada! Categoria de Entrada deve ser informada.", ".:: Informação ::." },
        { "no material", { Linha { .para = QString(), .qtde = 15, .valor = 150 } }, {},
            "Existe campo Para do produto que deve ser informado.", "informação" },
        // Columns are searched in turn: the CFOP a later line lacks is told before the first line's IPI.
        { "CFOP before an earlier IPI",
            { Linha { .qtde = 10, .valor = 100, .ipiPara = QString() },
                Linha { .qtde = 5, .valor = 50, .cfopPara = QString() } },
            {}, "Existe campo Para do CFOP que deve ser informado.", "Informação", "30", 2 },
        { "no IPI", { Linha { .qtde = 15, .valor = 150, .ipiPara = QString() } }, {},
            "Existe campo Para do IPI que deve ser informado.", "Informação" },
        // In cents against the document's 150.00.
        { "titles a cent short", duasLinhas(), titulo("89,99"),
            "Valor dos Títulos não confere com os itens da nota.", "Informação" },
        { "return without client", duasLinhas(), {},
            "Atenção! Para notas de devolução a entidade cadastrada deve ser um Cliente.", "Informação",
            "31" },
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        novoCenario();
        auto f = prepara(c.linhas, c.categoria);
        if (c.altera)
            c.altera(*f);
        host->expectMessage(QString::fromUtf8(c.texto), ui::mrOk, ui::mtInformation);
        EXPECT_THROW(f->B_GravaClick(&f->B_Grava), ui::Abort);
        EXPECT_EQ(host->shown().back().caption, QString::fromUtf8(c.titulo));
        if (c.linha) {
            EXPECT_EQ(f->RxMemoryData.RecNo(), c.linha);
        }
        EXPECT_TRUE(t->transacao().isEmpty());
        EXPECT_TRUE(t->enviados(QStringLiteral("INSERT|UPDATE")).empty());
        host->verify();
    }
    // An inactive partner is an error box.
    novoCenario();
    t->ativa = 0;
    auto f = prepara(duasLinhas());
    host->expectMessage(
        QStringLiteral("Atenção! Esse Fornecedor encontra-se inativado no Sistema. Verificar o "
                       "Cadastro de Entidades! "),
        ui::mrOk, ui::mtError);
    EXPECT_THROW(f->B_GravaClick(&f->B_Grava), ui::Abort);
    EXPECT_TRUE(t->transacao().isEmpty());
    host->verify();
}

TEST_F(GravacaoPrimeira, ARefusalOrAFailureInsideTheTransactionLeavesNothingAndTellsNoSuccess)
{
    // A line without quantity: its box, then everything rolled back.
    auto semQuantidade = prepara({ Linha { .qtde = 0, .valor = 150 } });
    host->expectMessage(
        QStringLiteral("Atenção! Existem itens sem quantidade informada!\r\nPara gravar o item é "
                       "necessário que a quantidade esteja preenchida! Por Favor Verifique os "
                       "itens!"),
        ui::mrOk, ui::mtInformation);
    EXPECT_THROW(semQuantidade->B_GravaClick(&semQuantidade->B_Grava), ui::Abort);
    EXPECT_EQ(t->transacao(), (QStringList { "START TRANSACTION", "ROLLBACK" }));
    EXPECT_EQ(semQuantidade->NotaGravada(), 0);
    host->verify();

    // The commit refused: the server's error reaches the error form, no success is told, the form
    // stays open and can save again.
    novoCenario();
    t->db.server.addCommitError(
        QStringLiteral("GERA_TRIBUTACAO_ITEM"), QStringLiteral("ORA-20001: Tributação do item inválida"));
    auto f = prepara(duasLinhas());
    try {
        f->B_GravaClick(&f->B_Grava);
        ADD_FAILURE() << "saved";
    } catch (const std::exception& e) {
        EXPECT_TRUE(QString::fromUtf8(e.what()).contains(QStringLiteral("ORA-20001"))) << e.what();
    }
    const QStringList transacao = t->transacao();
    ASSERT_FALSE(transacao.isEmpty());
    EXPECT_NE(transacao.back(), QStringLiteral("COMMIT"));
    EXPECT_TRUE(host->vistos.isEmpty());
    EXPECT_TRUE(t->lista.chamadas.isEmpty());
    EXPECT_EQ(f->NotaGravada(), 0);
    EXPECT_TRUE(f->Visible());
    host->verify();
}

} // namespace
