// The multi-CT-e page's import: the configuration checks and every failure landing in the row's
// error log, the mapping form driven with the company's category, account and cost object, and the
// multi-CT-e scope ending with the import.

#include "platform/core/ModuleError.h"
#include "purchase/import/U_Nota_Entrada_DE_PARA_Produtos.h"
#include "purchase/import/U_Nota_Entrada_DE_PARA_Produtos_V2_Novo.h"
#include "purchase/import/U_Nota_Entrada_DE_PARA_Produtos_V3_Novo.h"
#include "purchase/invoices/rules/VerificacaoItemEntrada.h"
#include "purchase/invoices/tests/FilaDocumentosFixture.h"

namespace {

// The mapping form as the import drives it; its save is what the test says.
class MapeamentoGravado : public TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo {
public:
    using TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo;
    // Runs inside the save, so a test can inspect the filled form or throw as a failing save
    // would. It may be empty, and then the save simply succeeds.
    std::function<void(MapeamentoGravado&)> grava;
    // The order in which the import called the form, compared as a whole by the success test.
    QStringList passos;

    // Replaces the real loading, so the form records the call without reading the document.
    void CarregaDadosNotaFiscal() override { passos << QStringLiteral("carrega"); }
    void edt_CategoriaEntradaExit(ui::Component*) override
    {
        // Takes the text at the moment of the exit, so the import must have filled in the category
        // before calling it.
        passos << QStringLiteral("categoria ") + edt_CategoriaEntrada.Text();
    }
    void B_GravaClick(ui::Component*) override
    {
        // Recorded before the hook runs, so a hook that checks the steps already finds this one at
        // the end.
        passos << QStringLiteral("grava");
        // Calling an empty std::function would throw, and the import would log that as a failed
        // save.
        if (grava)
            grava(*this);
    }
};

// The columns of the scripted queue table, grouped by type: keys as numbers, texts including the
// log and the XML, then the dates.
std::vector<db::Column> colunasMultiCte()
{
    std::vector<db::Column> c;
    for (const char* n : { "PROTOCOLO_INTEGRACAO", "ID_MDECONSULTARETORNO" })
        c.push_back({ n, FieldType::Float });
    for (const char* n : { "TIPO", "CTE_NUMERO", "CTE_SERIE", "CTE_CHAVE_ACESSO", "DESCRICAO_CTE_SITUACAO",
             "CTE_LOG_ERROS", "CTE_XML", "NNF", "SERIE_NOTA_ENTRADA", "DOCUMENTO_NOTA_ENTRADA" })
        c.push_back({ n, FieldType::String });
    for (const char* n : { "CTE_DATA_EMISSAO", "EMISSAO_NOTA_ENTRADA" })
        c.push_back({ n, FieldType::DateTime });
    return c;
}

// The handlers read the fixture's members when a statement runs. A test can therefore change the
// configuration between two imports without registering anything again.
class ImportacaoMultiCteTest : public FilaDocumentos {
public:
    // The configuration the checks read.
    QVariant inicioImpostos = QDateTime(QDate(2024, 5, 1), QTime(0, 0));
    // Each entry becomes a column of the single configuration row. The two categories differ on
    // purpose: 61 is for a plain multi-CT-e and 62 for a complementary one, so a test can tell
    // which was used.
    QVariantMap parametros { { "CODIGO_EMPRESA", 3.0 }, { "MULTICTE_CATEGORIA", 61.0 },
        { "MULTICTE_COMP_CATEGORIA", 62.0 }, { "MULTICTE_CONTA_CONTABIL", 3101.0 },
        { "MULTICTE_OBJETO_CUSTO", 45.0 },
        { "DESCR_CONTA_CONTABIL_MC", QStringLiteral("Fretes sobre compras") }, { "POSSUI_CENTRO_CUSTO", 1.0 },
        { "CONTA", 3101.0 }, { "DESCR_OBJETO_CUSTO_MC", QStringLiteral("Frota própria") } };
    // False makes the configuration query return no row at all, which is different from a row with
    // a value of 0.
    bool comParametros = true;
    // The last form the factory made, not owned here. The import owns the form and may have
    // destroyed it, so after an import compare this pointer with null and do not follow it.
    MapeamentoGravado* mapeamento = nullptr;
    // Copied into the form when the factory creates it, so it has to be set before the import is
    // started.
    std::function<void(MapeamentoGravado&)> grava;

    ImportacaoMultiCteTest()
    {
        // The table starts empty; adiciona fills it, and the handlers below read and update it.
        db.server.addTable({ QStringLiteral("MULTICTE"), colunasMultiCte(), {} });
        db.server.addHandler(QStringLiteral("'MultiCTe' TIPO, I.ID_ITEM_MULTICTE"),
            [this](Call&) { return multi().selectAll(); });
        // Both log tables are served by one handler. The captured name keeps them apart, while the
        // text itself goes into the same scripted row in either case.
        db.server.addHandler(
            QStringLiteral("^UPDATE /\\*PRG #1753\\*/ NORVA_VEN.(ITEM_MULTICTE|MULTICTE_COMPLEMENTAR) SET "
                           "CTE_LOG_ERROS"),
            [this](Call& call) {
                tabelasLog << call.match().captured(1);
                // Changes the log alone, on the row with the bound protocol, and reports how many
                // rows were hit.
                return Answer::affected(multi().update(QStringLiteral("PROTOCOLO_INTEGRACAO"),
                    call.value(QStringLiteral("PROTOCOLO_INTEGRACAO")).toDouble(),
                    { { QStringLiteral("CTE_LOG_ERROS"), call.value(QStringLiteral("CTE_LOG_ERROS")) } }));
            });
        // A null date here means that the automatic tax rules were never switched on.
        db.server.addHandler(
            QStringLiteral("^SELECT inicio_imposto_entrada_auto FROM NORVA.CONFIG_NORVA"), [this](Call&) {
                return Answer::result(
                    { { "INICIO_IMPOSTO_ENTRADA_AUTO", FieldType::DateTime } }, { { inicioImpostos } });
            });
        db.server.addHandler(
            QStringLiteral("FROM NORVA_VEN.PARAMETROS P JOIN NORVA_FIS.CONTA_CONTABIL C"), [this](Call&) {
                std::vector<db::Column> colunas;
                Row linha;
                // Column and value are added in the same pass, so they stay aligned whatever order
                // the map gives. The type follows the value: a double becomes a Float column,
                // anything else a String. A number entered as an int would therefore turn into
                // text.
                for (auto i = parametros.cbegin(); i != parametros.cend(); ++i) {
                    colunas.push_back({ i.key(),
                        i.value().typeId() == QMetaType::Double ? FieldType::Float : FieldType::String, 60 });
                    linha.push_back(i.value());
                }
                // The columns are returned even when there is no row, so the query opens normally
                // and is merely empty.
                return Answer::result(
                    colunas, comParametros ? std::vector<Row> { linha } : std::vector<Row> {});
            });
    }

    db::scripted::Table& multi() { return db.server.table(QStringLiteral("MULTICTE")); }
    // The carrier has no instalment plan: the older forms keep the document's charge as the title.
    void semPlanoTransportadora()
    {
        // A result with its columns but no rows, so the forms can read the query and find no plan.
        db.server.addResult(QStringLiteral("GERA_TITULO_FRETE_AUTO"),
            { { "GERA_TITULO_FRETE_AUTO", FieldType::Float }, { "NUMERO", FieldType::Float },
                { "PERCENTUAL", FieldType::Float }, { "DIAS_VENCIMENTO", FieldType::Float },
                { "RAZAO_SOCIAL", FieldType::String, 100 },
                { "CRITERIO_APROVACAO_PARCELAS", FieldType::String, 1 },
                { "ULTIMA_PARCELA", FieldType::Float } },
            {});
    }
    // The tables whose log was updated, in order; this shows whether a complementary CT-e was
    // logged in its own table.
    QStringList tabelasLog;

    // Every row starts with an old error in its log, so a null log after an import proves that it
    // was cleared and not just left empty. The issue date defaults to 8 May 2024, one week after
    // the taxes start.
    void adiciona(double protocolo, const QString& k, const QString& tipo, const QVariant& xml,
        const QDate& emissao = QDate(2024, 5, 8))
    {
        multi().insert(QVariantMap { { "PROTOCOLO_INTEGRACAO", protocolo },
            { "ID_MDECONSULTARETORNO", protocolo }, { "TIPO", tipo }, { "CTE_NUMERO", QStringLiteral("880") },
            { "CTE_CHAVE_ACESSO", k }, { "NNF", QStringLiteral("880") }, { "CTE_XML", xml },
            { "CTE_LOG_ERROS", QStringLiteral("erro anterior") },
            { "CTE_DATA_EMISSAO", QDateTime(emissao, QTime(8, 0)) } });
    }
    // A missing row gives a marker text, so it cannot be mistaken for a row whose log is null.
    QVariant logDe(double protocolo)
    {
        const std::vector<int> r = multi().find(QStringLiteral("PROTOCOLO_INTEGRACAO"), protocolo);
        return r.empty() ? QVariant(QStringLiteral("<sem linha>"))
                         : multi().value(r[0], QStringLiteral("CTE_LOG_ERROS"));
    }

    TF_Nota_Entrada_Novo& pagina()
    {
        lista = std::make_unique<TF_Nota_Entrada_Novo>(nullptr);
        // The global page pointer is set for as long as the fixture holds this guard, since code
        // behind the page may look the page up there.
        global.emplace(F_Nota_Entrada_Novo, lista.get());
        // Puts the test's form in place of the third-generation mapping form. The pointer and the
        // hook are set before the move, because the local pointer is empty after it.
        lista->ImportacaoMulti.NovoMapeamento = [this](ui::Component* dono) {
            auto m = std::make_unique<MapeamentoGravado>(dono);
            m->grava = grava;
            mapeamento = m.get();
            return std::unique_ptr<TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo>(std::move(m));
        };
        lista->Show();
        // The multi-CT-e page has to be the active one before its import button is clicked.
        ui::person::choose(lista->pgPrincipal, lista->tsMultiCte);
        return *lista;
    }
    void importa(double protocolo)
    {
        // The import works on the current row of the query, so the row is located first. A failed
        // ASSERT returns from this method but does not end the test that called it.
        ASSERT_TRUE(lista->Q_MultiCTE.Locate(QStringLiteral("PROTOCOLO_INTEGRACAO"), protocolo));
        ui::person::click(lista->ImportacaoMulti.btnImportarMultiCTE);
    }
};

TEST_F(ImportacaoMultiCteTest, EachConfigurationErrorLandsInTheRowsLog)
{
    const QString k = chave(1, QStringLiteral("57"));
    const QString xml = cte(k, 3, kCnpjFornecedor, kCnpjFilial);
    // The ending shared by the three configuration messages; each case adds the place where its
    // own setting is found.
    const QString verifique
        = QStringLiteral("!\rVerifique em: Parâmetros Módulo de Vendas -> Aba \"Multi CTe\" -> ");
    // Each case breaks a single setting and gives the whole log text it must produce.
    const struct {
        const char* caso;
        // Receives the fixture so that it can alter the members the handlers read on the next
        // import.
        std::function<void(ImportacaoMultiCteTest&)> prepara;
        QString log;
    } casos[] = {
        { "automatic taxes off", [](ImportacaoMultiCteTest& t) { t.inicioImpostos = QVariant(); },
            QStringLiteral("É necessário ativar as Regras de Imposto Automático para realizar a importação "
                           "do Multi Cte") },
        { "issued before the start",
            [](ImportacaoMultiCteTest& t) { t.inicioImpostos = QDateTime(QDate(2024, 5, 9), QTime(0, 0)); },
            QStringLiteral(
                "Data de Emissão é \"anterior\" a data de ativação das Regras de Imposto Automático") },
        { "no account among the companies", [](ImportacaoMultiCteTest& t) { t.comParametros = false; },
            QStringLiteral("Não foi configurado uma \"Categoria de Entrada\" para a importação do Multi Cte")
                + verifique + QStringLiteral("\"Categoria CTe\".") },
        { "account unset",
            [](ImportacaoMultiCteTest& t) { t.parametros[QStringLiteral("MULTICTE_CONTA_CONTABIL")] = 0.0; },
            QStringLiteral("Não foi configurado uma \"Conta Contábil\" para a importação do Multi Cte")
                + verifique + QStringLiteral("Distribuição Financeira -> \"Conta Contábil\".") },
        { "cost centres without a cost object",
            [](ImportacaoMultiCteTest& t) { t.parametros[QStringLiteral("MULTICTE_OBJETO_CUSTO")] = 0.0; },
            QStringLiteral("Não foi configurado um \"Objeto de Custo\" para a importação do Multi Cte")
                + verifique + QStringLiteral("Distribuição Financeira -> \"Objeto de Custo\".") },
    };
    adiciona(7001, k, QStringLiteral("MultiCTe"), xml);
    pagina();
    // The working configuration is saved here, before any case alters it.
    const QVariant inicio = inicioImpostos;
    const QVariantMap configurados = parametros;
    for (const auto& c : casos) {
        // Everything is restored before each case, so a log can only come from the setting that
        // case broke. Without this, the first case would leave the taxes off and the later ones
        // would repeat its message.
        inicioImpostos = inicio;
        parametros = configurados;
        comParametros = true;
        c.prepara(*this);
        importa(7001);
        // The same row is used throughout, so each import must replace the text left by the one
        // before.
        EXPECT_EQ(logDe(7001).toString(), c.log) << c.caso;
        // The checks come before the mapping form: a bad configuration must not even create it.
        EXPECT_EQ(mapeamento, nullptr) << c.caso;
    }
    // Nothing was shown to the clerk.
    for (const ui::ScriptedHost::Shown& s : host.shown())
        EXPECT_EQ(s.kind, QStringLiteral("form")) << s.text.toStdString();
}

TEST_F(ImportacaoMultiCteTest, ASuccessfulImportDrivesTheMappingFormAndClearsTheLog)
{
    const QString k = chave(1, QStringLiteral("57"));
    // The generated document says 3.00; the text is changed to 4.00 to send it to the
    // third-generation form.
    const QString xml = cte(k, 3, kCnpjFornecedor, kCnpjFilial)
                            .replace(QStringLiteral("versao=\"3.00\""), QStringLiteral("versao=\"4.00\""));
    // The complementary type should bring category 62 and the complementary log table into play.
    adiciona(7001, k, QStringLiteral("MultiCTe Complementar"), xml);
    // Starts false, so finding it true afterwards also proves that the hook ran. Without that, the
    // checks inside the hook could be skipped unnoticed.
    bool escopoNaGravacao = false;
    grava = [&](MapeamentoGravado& m) {
        // The scope is looked up during the save, when code that posts an item would need to find
        // it.
        escopoNaGravacao = EscopoImportacaoMultiCTe::atual() != nullptr;
        EXPECT_EQ(m.CodigoEmpresa, 3);
        EXPECT_EQ(m.UfEmpresa, QStringLiteral("RS"));
        EXPECT_EQ(m.nChaveAcesso, k);
        EXPECT_EQ(m.nEspecie, QStringLiteral("CTE"));
        EXPECT_EQ(m.CNPJEmitente, kCnpjFornecedor);
        EXPECT_EQ(m.edt_DataEmi.Date(), QDate(2024, 5, 8));
        // The entry date is filled from the issue date, so both are 8 May.
        EXPECT_EQ(m.edt_Data.Date(), QDate(2024, 5, 8));
        EXPECT_EQ(m.MultiCte_CONTA, 3101);
        EXPECT_EQ(m.MultiCte_OBJETO_CUSTO, 45);
        EXPECT_EQ(m.MultiCte_DESCR_CONTA_CONTABIL_MC, QStringLiteral("Fretes sobre compras"));
        EXPECT_EQ(m.MultiCte_DESCR_OBJETO_CUSTO_MC, QStringLiteral("Frota própria"));
        // Loading comes first, then the category, then the save. The value 62 shows that the
        // complementary category was taken and not 61.
        EXPECT_EQ(m.passos, (QStringList { "carrega", "categoria 62", "grava" }));
        // The form is driven without being shown; what the clerk sees meanwhile is the progress
        // panel.
        EXPECT_FALSE(m.Showing());
        EXPECT_TRUE(lista->ImportacaoMulti.pnlGerandoNota.Visible());
    };
    pagina();
    importa(7001);
    EXPECT_TRUE(escopoNaGravacao);
    // The row was inserted with an earlier error, so null means the success cleared it.
    EXPECT_TRUE(logDe(7001).isNull());
    // The complementary CT-e's log is its own table's; the scope ends with the import, so a later
    // post by a person is no multi-CT-e post.
    EXPECT_TRUE(tabelasLog.contains(QStringLiteral("MULTICTE_COMPLEMENTAR")));
    EXPECT_FALSE(tabelasLog.contains(QStringLiteral("ITEM_MULTICTE")));
    EXPECT_EQ(EscopoImportacaoMultiCTe::atual(), nullptr);
    // The panel was visible during the save and must be gone once the import ends.
    EXPECT_FALSE(lista->ImportacaoMulti.pnlGerandoNota.Visible());
    // The global pointer to the form is null again, so nothing can reach a form that has been
    // destroyed.
    EXPECT_EQ(F_Nota_Entrada_DE_PARA_Produtos_V3_Novo, nullptr);
}

TEST_F(ImportacaoMultiCteTest, FailuresOfTheDocumentAndOfTheSaveLandInTheLog)
{
    // Three documents with one failure each: no XML, a version that is not accepted, and a save
    // that throws.
    const QString semXml = chave(1, QStringLiteral("57")), antigo = chave(2, QStringLiteral("57")),
                  recusado = chave(3, QStringLiteral("57"));
    adiciona(7001, semXml, QStringLiteral("MultiCTe"), QVariant());
    adiciona(7002, antigo, QStringLiteral("MultiCTe"),
        cte(antigo, 3, kCnpjFornecedor, kCnpjFilial)
            .replace(QStringLiteral("versao=\"3.00\""), QStringLiteral("versao=\"1.00\"")));
    adiciona(7003, recusado, QStringLiteral("MultiCTe"), cte(recusado, 3, kCnpjFornecedor, kCnpjFilial));
    // The detail is registered in the scope first and the general error is thrown afterwards, as a
    // refusal from inside the save would be.
    grava = [](MapeamentoGravado&) {
        EscopoImportacaoMultiCTe::atual()->registra(QStringLiteral("Lote divergente"));
        throw core::ModuleError(kMultiCTeInconsistente.toString());
    };
    pagina();
    importa(7001);
    EXPECT_EQ(logDe(7001).toString(),
        QStringLiteral("Erro ao importar XML do CTe: Chave de Acesso: ") + semXml
            + QStringLiteral(" não encontrada!"));
    importa(7002);
    // The version refusal arrives as an aborted operation, so the log names the key but not the
    // version; the reason appears on the queue page.
    EXPECT_EQ(logDe(7002).toString(),
        QStringLiteral("Erro ao importar XML: Operation aborted - Chave de Acesso: ") + antigo);
    importa(7003);
    // The log receives the text of the exception, not the detail "Lote divergente" registered in
    // the scope.
    EXPECT_EQ(logDe(7003).toString(), kMultiCTeInconsistente.toString());
    // The scope has ended although the save threw, so a failed import does not affect later posts.
    EXPECT_EQ(EscopoImportacaoMultiCTe::atual(), nullptr);
    // The version refusal is also a red line of the queue page.
    EXPECT_EQ(lista->ImportacaoXML.redtResultado.Line(0),
        QStringLiteral("Versão de XML não suportada! Apenas permitida versão 4.00 do layout da NFe!"));
}

TEST_F(ImportacaoMultiCteTest, ACTe104GoesThroughTheFirstGenerationFormAndItsSaveRefusesAnUnmappedLine)
{
    const QString k = chave(4, QStringLiteral("57"));
    // Version 1.04 is what selects the first-generation form.
    const QString xml = cte(k, 0, kCnpjFornecedor, kCnpjFilial)
                            .replace(QStringLiteral("versao=\"3.00\""), QStringLiteral("versao=\"1.04\""));
    adiciona(7004, k, QStringLiteral("MultiCTe"), xml);
    // One supplier is found for the issuer, so the import gets past the partner and reaches the
    // lines.
    db.server.addResult(QStringLiteral("FROM NORVA_VEN\\.ENTIDADE E, NORVA_MAT\\.FORNECEDOR F"),
        { { "ID_ENTIDADE", FieldType::Float }, { "NOME", FieldType::String, 100 },
            { "UF", FieldType::String, 2 }, { "CODIGO_ENTIDADE", FieldType::Float },
            { "CODIGO_FORNECEDOR", FieldType::Float }, { "NATUREZA_ESTABELECIMENTO", FieldType::Float },
            { "ENQUADRAMENTO_CLIENTE", FieldType::Float }, { "ENQUADRAMENTO_FORNECEDOR", FieldType::Float } },
        { { 90.0, QStringLiteral("TRANSPORTES RIO GRANDE"), QStringLiteral("RS"), 9.0, 700.0, 0.0, 0.0,
            0.0 } });
    db.server.addResult(QStringLiteral("FROM NORVA_MAT\\.CATEGORIA_NOTA_ENTRADA"),
        { { "DESCRICAO", FieldType::String, 60 }, { "RELACIONAR_DOCUMENTOS", FieldType::Float } },
        { { QStringLiteral("FRETES"), 0.0 } });
    semPlanoTransportadora();
    // No mapping and no import parameter is found, which leaves the freight line without a
    // material. That is the refusal this test is after.
    for (const char* vazia : { "FROM NORVA_MAT\\.DEPARA_", "FROM NORVA_MAT\\.PARAMETRO_IMPORT_XML_CTE" })
        db.server.addResult(QString::fromLatin1(vazia), { { "X", FieldType::String, 10 } }, {});
    pagina();
    importa(7004);
    // The freight line has no material here: the save refuses it before anything is written.
    EXPECT_EQ(logDe(7004).toString(), QStringLiteral("Existe campo Para do produto que deve ser informado."));
    // No insert into the invoice table was sent, so the refusal left nothing to undo there.
    EXPECT_TRUE(db.server.statements(QStringLiteral("INTO NORVA_MAT\\.NOTA_ENTRADA")).empty());
    // Driven as a CT-e of the company, up to the line build of the multi-CT-e category.
    const auto categoria = db.server.statements(QStringLiteral("WHERE sequencial_categoria_entrada = "));
    // Has to be an ASSERT: calling back() on an empty list is undefined behaviour.
    ASSERT_FALSE(categoria.empty());
    // The last category lookup used 61, the category of a plain multi-CT-e.
    EXPECT_EQ(categoria.back().params.front().value.toDouble(), 61);
    EXPECT_FALSE(db.server.statements(QStringLiteral("PARAMETRO_IMPORT_XML_CTE")).empty());
    EXPECT_EQ(F_Nota_Entrada_DE_PARA_Produtos, nullptr);
    // The factory was not called, so the document did not pass through the third-generation form.
    EXPECT_EQ(mapeamento, nullptr);
}

TEST_F(ImportacaoMultiCteTest, ACTe200GoesThroughTheSecondGenerationFormAndItsSaveRefusesAnUnmappedLine)
{
    const QString k = chave(5, QStringLiteral("57"));
    // Version 2.00 is what selects the second-generation form.
    const QString xml = cte(k, 0, kCnpjFornecedor, kCnpjFilial)
                            .replace(QStringLiteral("versao=\"3.00\""), QStringLiteral("versao=\"2.00\""));
    adiciona(7005, k, QStringLiteral("MultiCTe"), xml);
    // As in the 1.04 test, the issuer resolves to a single supplier, so the failure can only come
    // later.
    db.server.addResult(QStringLiteral("FROM NORVA_VEN\\.ENTIDADE E, NORVA_MAT\\.FORNECEDOR F"),
        { { "ID_ENTIDADE", FieldType::Float }, { "NOME", FieldType::String, 100 },
            { "UF", FieldType::String, 2 }, { "CODIGO_ENTIDADE", FieldType::Float },
            { "CODIGO_FORNECEDOR", FieldType::Float }, { "NATUREZA_ESTABELECIMENTO", FieldType::Float },
            { "ENQUADRAMENTO_CLIENTE", FieldType::Float }, { "ENQUADRAMENTO_FORNECEDOR", FieldType::Float } },
        { { 90.0, QStringLiteral("TRANSPORTES RIO GRANDE"), QStringLiteral("RS"), 9.0, 700.0, 0.0, 0.0,
            0.0 } });
    db.server.addResult(QStringLiteral("FROM NORVA_MAT\\.CATEGORIA_NOTA_ENTRADA"),
        { { "DESCRICAO", FieldType::String, 60 }, { "DEVOLUCAO", FieldType::Float } },
        { { QStringLiteral("FRETES"), 0.0 } });
    semPlanoTransportadora();
    db.server.addResult(
        QStringLiteral("FROM NORVA_MAT\\.PARAMETRO_IMPORT_XML_CTE"), { { "X", FieldType::String, 10 } }, {});
    // Automatic taxes apply to the CT-e's entry date: a rule of each tax for the category.
    for (const auto& [tabela, colunas] :
        { std::pair { "ICMS", regra_icms::kColunas }, std::pair { "IPI", regra_ipi::kColunas },
            std::pair { "PISCOFINS", regra_piscofins::kColunas } }) {
        std::vector<db::Column> cols;
        Row linha;
        for (int i = 0; i < colunas; ++i) {
            cols.push_back({ QStringLiteral("C%1").arg(i), FieldType::Float });
            // Just the first two columns carry values, and the second is category 61, the one this
            // import uses. The rest are null.
            linha.push_back(i == 0 ? QVariant(5.0) : i == 1 ? QVariant(61.0) : QVariant());
        }
        // The table name completes the pattern, giving for example PARAMETRO_IMP_ENT_ICMS.
        db.server.addResult(
            QStringLiteral("FROM NORVA_FIS\\.PARAMETRO_IMP_ENT_%1 R").arg(QString::fromLatin1(tabela)), cols,
            { linha });
    }
    pagina();
    importa(7005);
    // The component has no material here: the save refuses it inside its transaction.
    EXPECT_EQ(logDe(7005).toString(),
        QStringLiteral(
            "Importação não realizada!\r\r - Existe campo Para do produto que deve ser informado."));
    EXPECT_TRUE(db.server.statements(QStringLiteral("INTO NORVA_MAT\\.NOTA_ENTRADA")).empty());
    // Driven as a CT-e of the company, through the line build of the multi-CT-e category by the rules.
    const auto categoria = db.server.statements(QStringLiteral("WHERE sequencial_categoria_entrada = "));
    ASSERT_FALSE(categoria.empty());
    EXPECT_EQ(categoria.back().params.front().value.toDouble(), 61);
    EXPECT_FALSE(db.server.statements(QStringLiteral("PARAMETRO_IMPORT_XML_CTE")).empty());
    // The PIS/COFINS rules were queried, so the line build got as far as the taxes before the save
    // refused the line.
    EXPECT_FALSE(db.server.statements(QStringLiteral("PARAMETRO_IMP_ENT_PISCOFINS")).empty());
    // The form's global pointer is null after a failed save too, just as after a successful one.
    EXPECT_EQ(F_Nota_Entrada_DE_PARA_Produtos_V2_Novo, nullptr);
    EXPECT_EQ(mapeamento, nullptr);
}

} // namespace
