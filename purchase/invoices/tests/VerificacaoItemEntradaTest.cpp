// The checks an item passes before it is posted: one table of cases, each a fault on an item that
// otherwise passes, with the message it shows and whether the post goes on; then the cost
// distribution check and the multi-CT-e import.

#include "purchase/invoices/rules/VerificacaoItemEntrada.h"

#include <functional>
#include <map>
#include <set>

#include "platform/core/Abort.h"
#include "platform/core/ModuleError.h"
#include "purchase/invoices/tests/BaseItensNota.h"

namespace {

using namespace itens_nota_teste;
using Campo = FormularioItemVerificado::Campo;

// The item form: each routine answers true unless named in `recusa`, in which case it shows
// "<routine> recusado" as the real one shows its own message.
class FormularioFalso : public FormularioItemVerificado {
public:
    // Routine names that are to refuse. A name has to match the string its override passes to
    // `responde` exactly, or the routine goes on answering true.
    std::set<QString> recusa;
    // Names in call order, refused calls included. The tests read it both to prove that nothing
    // ran and to compare the order of two steps.
    QStringList chamadas;
    std::vector<Campo> focados;
    // Category columns as the form reports them. It is separate from the fixture's
    // `categoriaNota`, which answers the SQL query on the invoice category, so a case must set the
    // one its check reads.
    std::map<QString, double> categoriaItem;
    int controle = 0;
    QString operacao = QStringLiteral("0");
    // An invalid variant until a test sets it, which stands for an item without a lot total.
    QVariant lote;
    bool adicionando = false;
    bool rateioAberto = false;
    QString almoxarifado = QStringLiteral("ALMOXARIFADO CENTRAL");

    void foca(Campo campo) override { focados.push_back(campo); }
    // A column that no case has set is inserted by `operator[]` and reads as 0, so category flags
    // are off by default.
    double categoria(const char* coluna) override { return categoriaItem[QString::fromLatin1(coluna)]; }
    bool ValidaCFOPEntrada(double) override { return responde(QStringLiteral("ValidaCFOPEntrada")); }
    bool ValidaBaseCreditoCFOP(double, double) override
    {
        return responde(QStringLiteral("ValidaBaseCreditoCFOP"));
    }
    bool ValidaTipoCreditoCFOP(double, double) override
    {
        return responde(QStringLiteral("ValidaTipoCreditoCFOP"));
    }
    bool ValidaTributacaoICMSEntrada(const QString&, double, const QString&) override
    {
        return responde(QStringLiteral("ValidaTributacaoICMSEntrada"));
    }
    bool ValidaTributacaoIPIEntrada(const QString&) override
    {
        return responde(QStringLiteral("ValidaTributacaoIPIEntrada"));
    }
    bool ValidaTributacaoPISCOFINSEntrada(const QString&) override
    {
        return responde(QStringLiteral("ValidaTributacaoPISCOFINSEntrada"));
    }
    bool ValidaSituacaoPISCOFINSPessoaFisica(const QString&, double) override
    {
        return responde(QStringLiteral("ValidaSituacaoPISCOFINSPessoaFisica"));
    }
    bool validaSomaParcelaCIAPBem() override { return responde(QStringLiteral("validaSomaParcelaCIAPBem")); }
    void atualizaDadosBemPatrimonio() override { chamadas << QStringLiteral("atualizaDadosBemPatrimonio"); }
    bool GerarBem() override { return responde(QStringLiteral("GerarBem")); }
    void recalculaValores() override { chamadas << QStringLiteral("recalculaValores"); }
    // Unlike the boolean routines, this one answers with a name: the stock room's when accepted, a
    // null string when refused. The accepted name is what ends up in NOME_ALMOXARIFADO.
    QString ValidaAlmoxarifado(double, double, double) override
    {
        return responde(QStringLiteral("ValidaAlmoxarifado")) ? almoxarifado : QString();
    }
    bool ClickAdiciona() override { return adicionando; }
    int controle_patrimonial() override { return controle; }
    QString operacaoControlePatrimonial() override { return operacao; }
    QVariant totalLote(double) override { return lote; }
    void habilitaCodigoBem(bool habilita) override
    {
        chamadas << (habilita ? QStringLiteral("abreCodigoBem") : QStringLiteral("fechaCodigoBem"));
    }
    std::optional<ChaveRateio> chaveRateio() override { return std::nullopt; }
    bool possuiRateio() override { return rateioAberto; }

private:
    // Shared body of the checks that can be refused. A test drives them by putting a name in
    // `recusa` and reads back what ran from `chamadas`.
    bool responde(const QString& rotina)
    {
        // Recorded before the decision, so a refused routine still shows up among the calls.
        chamadas << rotina;
        if (!recusa.count(rotina))
            return true;
        // The dialog reaches the test host, so a test that sets a refusal queues the matching
        // `expectMessage` before it runs the chain.
        ui::MessageDlg(rotina + QStringLiteral(" recusado"), ui::mtError, ui::mbOK);
        return false;
    }
};

// Fixture with one item, already posted and open for editing, that passes the whole chain. The
// database answers come from its plain members: the handlers capture `this` and read them at query
// time, so a test can change an answer at any moment by assigning a member, without registering a
// handler again.
class VerificacaoItem : public BaseItensNota {
public:
    VerificacaoItem()
    {
        // The three lists hold the numeric, the text and the date fields, in that order. A field
        // that gets no value below stays null, and several cases rely on that, such as the missing
        // original CIAP value.
        campos(item,
            { "SELECIONADO", "CODIGO_MATERIAL", "CODIGO_ALMOXARIFADO", "SEQUENCIAL_NOTA_ENTRADA",
                "SEQUENCIAL_ITEM_ENTRADA", "QUANTIDADE_UND", "QUANTIDADE", "QUANTIDADE_CONVERSAO",
                "QUANTIDADE_CAIXA", "CODIGO_NATUREZA_OPERACAO", "ICMS_DIFERIDO", "CODIGO_BASE_CREDITO",
                "CODIGO_TIPO_CREDITO", "APLICACAO_DIRETA", "VALOR_UNITARIO", "VALOR_MERCADORIA",
                "VALOR_TOTAL", "DESCONTO_NOTA", "VALOR_FRETE", "DESPESAS_ACESSORIAS", "VALOR_ICMS_ST",
                "VALOR_ICMS_ST_RETIDO", "GERAR_CIAP_BEM", "VALOR_ORIGINAL_CIAP_BEM", "VALOR_BASE_CIAP_BEM",
                "NUMERO_PARCELA_CIAP_BEM", "IMPRIME_OBS_LIVROS", "IMPRIME_OBS_ALIQUOTA_ICMS",
                "IMPRIME_OBS_ALIQUOTA_REDUCAO", "IMPRIME_OBS_BASE_CALCULO_ICMS", "IMPRIME_OBS_VALOR_ICMS",
                "IMPORT_TIPO_INTERMEDIADOR", "IMPORT_ID_ENTIDADE_INTER", "SEQUENCIAL_NOTA_SAIDA",
                "OPERACAO_ST_DIEF", "REDUCAO_ICMS", "DIFERENCIAL_ALIQUOTA", "ALIQUOTA_ICMS_INTERNO",
                "ID_AGREGADO", "ID_MARCA_BEM", "ID_MODELO_BEM", "ID_CATEGORIA_BEM", "CALCULAR_DEPRECIACAO",
                "BASE_CALCULO_ICMS_ST", "ALIQUOTA_ICMS_ST", "ALIQUOTA_REDUCAO_ICMS_ST",
                "FORMATO_ICMS_ST_RETIDO", "BASE_CALCULO_ICMS_ST_RETIDO", "ALIQUOTA_ICMS_ST_RETIDO",
                "ALIQUOTA_RED_ICMS_ST_RETIDO", "ALIQUOTA_PIS", "ALIQUOTA_COFINS", "ALIQUOTA_PERCENTUAL_PIS",
                "ALIQUOTA_PERCENTUAL_COFINS", "VALOR_ICMS_DESTACADO_NFE", "BASE_CALCULO_PIS",
                "BASE_CALCULO_COFINS", "ID_ENTIDADE_EXPORTADOR", "TIPO_DI", "BASE_CALCULO_IMPORTACAO",
                "DESPESAS_ADUANEIRAS", "IOF", "CREDITA_PIS", "CREDITA_COFINS" },
            { "UTILIZACAO", "CODIGO_SITUACAO_TRIBUTARIA", "SITUACAO_TRIBUTARIA_IPI",
                "SITUACAO_TRIBUTARIA_PIS", "SITUACAO_TRIBUTARIA_COFINS", "UF_DESEMBARACO", "CODIGO_AGREGADO",
                "DESC_AGREGADO", "NOME_ALMOXARIFADO", "UNIDADE_ENTRADA", "UTILIZA_LOTE_VALIDADE",
                "CODIGO_MARCA_BEM", "CODIGO_MODELO_BEM", "CODIGO_BEM", "IMPRIME_OBS_CST_ICMS_NOTA",
                "NUMERO_DI", "LOCAL_DESEMBARACO" },
            { "DATA_REGISTRO_DI", "DATA_DESEMBARACO" });
        // The fields have to be declared before the data set is created, and the row appended
        // before values can be written to it.
        item.CreateDataSet();
        item.Append();
        // An item of goods that passes every check.
        const std::pair<const char*, QVariant> valores[] = { { "SELECIONADO", 0.0 },
            { "CODIGO_MATERIAL", 7001.0 }, { "CODIGO_ALMOXARIFADO", 12.0 },
            { "SEQUENCIAL_NOTA_ENTRADA", 900.0 }, { "SEQUENCIAL_ITEM_ENTRADA", 41.0 },
            { "QUANTIDADE_UND", 10.0 }, { "QUANTIDADE_CONVERSAO", 10.0 },
            { "CODIGO_NATUREZA_OPERACAO", 1102.0 }, { "ICMS_DIFERIDO", 0.0 }, { "VALOR_UNITARIO", 5.0 },
            { "VALOR_MERCADORIA", 100.0 }, { "VALOR_TOTAL", 100.0 }, { "VALOR_ICMS_ST", 0.0 },
            { "GERAR_CIAP_BEM", 0.0 }, { "IMPRIME_OBS_LIVROS", 0.0 }, { "SEQUENCIAL_NOTA_SAIDA", 0.0 },
            { "REDUCAO_ICMS", 0.0 }, { "ALIQUOTA_PERCENTUAL_PIS", 1.65 },
            { "ALIQUOTA_PERCENTUAL_COFINS", 7.6 }, { "ALIQUOTA_PIS", 0.0 }, { "BASE_CALCULO_PIS", 100.0 },
            { "VALOR_ICMS_DESTACADO_NFE", 0.0 }, { "CODIGO_SITUACAO_TRIBUTARIA", QStringLiteral("000") },
            { "SITUACAO_TRIBUTARIA_IPI", QStringLiteral("49") },
            { "SITUACAO_TRIBUTARIA_PIS", QStringLiteral("50") }, { "UNIDADE_ENTRADA", QStringLiteral("UN") },
            { "UTILIZA_LOTE_VALIDADE", QStringLiteral("N") } };
        for (const auto& [campo, valor] : valores)
            define(item, campo, valor);
        // Posting and then editing makes these values the stored ones. Changes such as a new CFOP
        // or a new tick are then visible as differences, and `Cancel` in the table test brings the
        // item back to this state.
        item.Post();
        item.Edit();
        // Puts the invoice in a stock-moving category; without it a zero stock quantity would not
        // be refused.
        categoria.Estoque = 1;

        // One handler serves any single column of the invoice category: the column name is
        // captured from the SELECT and looked up in `categoriaNota`. With IMPORTACAO set to 1, a
        // query for that column gets 1, and a column not set gets 0.
        server.addHandler(
            QStringLiteral("^SELECT (\\w+) FROM NORVA_MAT\\.CATEGORIA_NOTA_ENTRADA WHERE"), [this](Call& c) {
                const QString coluna = c.match().captured(1).toUpper();
                return Answer::result({ { coluna, FieldType::Float } }, { { categoriaNota[coluna] } });
            });
        // 1 makes the ICMS situation one with ST credit, which then requires the ST base; 0 makes
        // it one without credit, where an ST value requires the format.
        server.addHandler(
            QStringLiteral("^SELECT SUBSTITUICAO_TRIBUTARIA FROM NORVA_FIS\\.SITUACAO_TRIBUTARIA"),
            [this](Call&) {
                return Answer::result({ { "S", FieldType::Float } }, { { substituicao } });
            });
        // Two faults come from this query: no row at all means the ICMS situation is unknown,
        // while a row with a reduction type of 1 means it requires a reduction rate.
        server.addHandler(
            QStringLiteral("S\\.CODIGO_TIPO_REDUCAO FROM NORVA_FIS\\.SITUACAO_TRIBUTARIA"), [this](Call&) {
                std::vector<Row> linhas;
                if (cstExiste)
                    linhas.push_back({ tipoReducao });
                return Answer::result({ { "CODIGO_TIPO_REDUCAO", FieldType::Float } }, linhas);
            });
        // The quantity converted by the database. The default of 10 equals the item's own
        // quantities; 0 makes the chain fall back on QUANTIDADE_CONVERSAO.
        server.addHandler(QStringLiteral("QUANTIDADE_CONVERTIDA"), [this](Call&) {
            return Answer::result({ { "QUANTIDADE", FieldType::Float } }, { { convertida } });
        });
        // Returns the distributed value and the service order quantity in a single row, both taken
        // from the members when the query runs.
        server.addHandler(QStringLiteral("FROM NORVA_MAT\\.OBJETO_CUSTO_ITEM_ENTRADA O"), [this](Call&) {
            return Answer::result({ { "VALOR", FieldType::Float }, { "QUANTIDADE_OS", FieldType::Float } },
                { { distribuido, quantidadeOS } });
        });
        // An invalid `quebraPeso`, the default, gives an empty result rather than a row holding
        // null.
        server.addHandler(QStringLiteral("SELECT /\\*PRG #1753\\*/ M\\.QUEBRA_PESO"), [this](Call&) {
            std::vector<Row> linhas;
            if (quebraPeso.isValid())
                linhas.push_back({ quebraPeso });
            return Answer::result({ { "QUEBRA_PESO", FieldType::Float } }, linhas);
        });
        // Answers with no rows, so this query finds nothing for any item in these tests.
        server.addResult(QStringLiteral("IP\\.MODO_EMBARQUE = 'L'"), { { "X", FieldType::Float } }, {});
        // The asset found for the item. Its description and id are what the chain copies to
        // DESC_AGREGADO and ID_AGREGADO.
        server.addResult(QStringLiteral("FROM NORVA_FIS\\.BEM B"),
            { { "DESCRICAO", FieldType::String, 60 }, { "ID_BEM", FieldType::Float } },
            { { QStringLiteral("CAMINHÃO BAÚ"), 88.0 } });
        // The two operations differ on purpose: an expected 5.0 in OPERACAO_ST_DIEF proves that
        // the second column was taken and not the first.
        server.addResult(QStringLiteral("FROM NORVA_MAT\\.NATUREZA_OPERACAO"),
            { { "OPERACAO_ST_DIEF", FieldType::Float }, { "OPERACAO_ST_DIEF_SEM", FieldType::Float } },
            { { 4.0, 5.0 } });
    }

    // Runs the chain: true when the post goes on.
    bool verifica()
    {
        // A new verifier for each run, while the item, the invoice state and the form belong to
        // the fixture. Whatever one run writes to them is still there in the next, unless the test
        // restores it.
        VerificacaoItemEntrada v(item, notaVerificada, form);
        try {
            // Calls the handler directly and never posts the item, so the item stays in edit and a
            // test can run the chain several times on it.
            v.Q_Item_EntradaBeforePost();
        } catch (const ui::Abort&) {
            // An abort is how a refusal ends the chain. Other exceptions are not caught here, and
            // the multi-CT-e test depends on that to receive its `ModuleError`.
            return false;
        }
        return true;
    }

    double valor(const char* campo) const { return item.FieldByName(QString::fromLatin1(campo))->AsFloat(); }

    db::MemoryDataset item;
    EstadoCategoriaNota categoria;
    // Built from `categoria`, so it has to stay declared after it.
    NotaItemVerificado notaVerificada { nota, categoria };
    FormularioFalso form;
    // Invoice category flags by upper-case column name; a key in lower case would never match the
    // handler's lookup.
    std::map<QString, double> categoriaNota;
    double substituicao = 0;
    bool cstExiste = true;
    double tipoReducao = 0;
    double convertida = 10;
    // 0 does not refuse the default item of 100, because the distribution is compared only once a
    // category flag or direct application asks for it.
    double distribuido = 0;
    double quantidadeOS = 0;
    QVariant quebraPeso;
};

// The cases run one after another on the same fixture. Each one changes the passing item, queues
// the messages it expects, runs the chain and compares both the result and the words shown; then
// the fixture is put back. A case that leaves something changed would affect those after it.
TEST_F(VerificacaoItem, EachCheckRefusesWithItsMessageInTheOrderOfTheChain)
{
    struct Caso {
        const char* nome;
        std::function<void(VerificacaoItem&)> prepara;
        QStringList mensagens; // empty: the post goes on without a word
    };
    // Builds the preparation for a case that needs a single field. Both the name and the value are
    // captured by copy, because the returned function outlives the reference it was given.
    const auto d = [](const char* campo, const QVariant& valor) {
        return [campo, valor](VerificacaoItem& t) { define(t.item, campo, valor); };
    };
    const QString estoque
        = QStringLiteral("Quantidade de estoque deve ser maior que ZERO!\rVerifique a quantidade "
                         "de compra ou o fator de conversão(Cadastro do Material) da unidade de "
                         "medida informada!");
    const QString intermediador = QStringLiteral(
        "Campo Intermediador não informado.(Aba Importação / Intermediador) \rPor favor, verifique!");
    // Limits are probed from both sides. A deferral of 100 passes, while 100.01 and -0.01 are
    // refused; with base and original value both 500, 47 instalments are refused and 48 pass.
    const Caso casos[] = {
        { "an item that passes", [](VerificacaoItem&) {}, {} },
        { "no stock quantity in a stock-moving category", d("QUANTIDADE_UND", 0.0), { estoque } },
        { "no stock quantity on a complementary invoice",
            [](VerificacaoItem& t) {
                define(t.item, "QUANTIDADE_UND", 0.0);
                // The same zero quantity that was refused in the case before now passes, so this
                // flag alone waives the stock check.
                t.form.categoriaItem[QStringLiteral("NOTA_COMPLEMENTO")] = 1;
            },
            {} },
        { "the CFOP refused",
            [](VerificacaoItem& t) { t.form.recusa.insert(QStringLiteral("ValidaCFOPEntrada")); },
            { QStringLiteral("ValidaCFOPEntrada recusado") } },
        { "deferral of exactly 100 passes", d("ICMS_DIFERIDO", 100.0), {} },
        { "deferral above 100", d("ICMS_DIFERIDO", 100.01),
            { QStringLiteral(
                "Atenção! O Porcentagem de ICMS Diferido não pode ser maior 100%. Por favor verifique!") } },
        { "deferral below 0", d("ICMS_DIFERIDO", -0.01),
            { QStringLiteral(
                "Atenção! O Porcentagem de ICMS Diferido não pode ser Menor que 0(zero)%. Por favor "
                "verifique!") } },
        { "credit type refused after a valid credit base",
            [](VerificacaoItem& t) { t.form.recusa.insert(QStringLiteral("ValidaTipoCreditoCFOP")); },
            { QStringLiteral("ValidaTipoCreditoCFOP recusado") } },
        { "the IPI situation refused",
            [](VerificacaoItem& t) { t.form.recusa.insert(QStringLiteral("ValidaTributacaoIPIEntrada")); },
            { QStringLiteral("ValidaTributacaoIPIEntrada recusado") } },
        { "a foreign invoice skips the fiscal checks but not the later ones",
            [](VerificacaoItem& t) {
                // The country makes the invoice foreign. The CFOP refusal and the deferral of 150
                // would each show a message on a domestic one; here the customs state's message is
                // the one shown, which proves that the first two were skipped and the chain went
                // on.
                define(t.nota, "CODIGO_PAIS", 600.0);
                t.form.recusa.insert(QStringLiteral("ValidaCFOPEntrada"));
                define(t.item, "ICMS_DIFERIDO", 150.0);
                define(t.item, "UF_DESEMBARACO", QStringLiteral("EX"));
            },
            { QStringLiteral("UF do desembaraço deve ser diferente de EX!") } },
        { "the CIAP instalments disagree",
            [](VerificacaoItem& t) { t.form.recusa.insert(QStringLiteral("validaSomaParcelaCIAPBem")); },
            { QStringLiteral("validaSomaParcelaCIAPBem recusado") } },
        { "an import item without its declaration type",
            [](VerificacaoItem& t) { t.categoriaNota[QStringLiteral("IMPORTACAO")] = 1; },
            { QStringLiteral("Para nota de importação é necessário informar o Tipo DI!") } },
        { "a negative unit cost", d("VALOR_UNITARIO", -0.01),
            { QStringLiteral(
                "O Custo Médio Unitário não pode ficar negativo!  Por favor, verifique se o o valor de "
                "desconto do item não está maior que o Total de Produtos/Serviços!") } },
        { "ST credit without its base", [](VerificacaoItem& t) { t.substituicao = 1; },
            { QStringLiteral("Informe Base Calculo ICMS ST ") } },
        { "ST without credit with a value and no format", d("VALOR_ICMS_ST", 12.0),
            { QStringLiteral(
                "Quando ICMS ST Sem Aproveitamento de Crédito e for informado o valor de ICMS ST, é "
                "Obrigatório Informar o Formato!") } },
        { "a material outside the return bulletin",
            [](VerificacaoItem& t) { t.categoria.solicita_boletim_ocorrencia = 1; },
            { QStringLiteral("O Material deverá pertencer ao Boletim de Ocorrência selecionado! ") } },
        { "a transfer CIAP without its original value",
            [](VerificacaoItem& t) {
                // The asset check needs the three settings together: CIAP generation, asset
                // control and operation "T". VALOR_ORIGINAL_CIAP_BEM is left null, and that is the
                // fault.
                define(t.item, "GERAR_CIAP_BEM", 1.0);
                t.form.controle = 1;
                t.form.operacao = QStringLiteral("T");
            },
            { QStringLiteral("Por Favor Informe o Valor Original do CIAP!") } },
        { "47 instalments with a base equal to the original value",
            [](VerificacaoItem& t) {
                define(t.item, "GERAR_CIAP_BEM", 1.0);
                define(t.item, "NUMERO_PARCELA_CIAP_BEM", 47.0);
                define(t.item, "VALOR_BASE_CIAP_BEM", 500.0);
                // Equal to the base and not below it, which pins the comparison as strict: under
                // 48 instalments the original value must exceed the base, and 500 against 500 is
                // refused.
                define(t.item, "VALOR_ORIGINAL_CIAP_BEM", 500.0);
                t.form.controle = 1;
                t.form.operacao = QStringLiteral("T");
            },
            { QStringLiteral(
                "O Valor Original do CIAP tem que ser maior que o Valor Base do Ciap, pois a Quantidade "
                "de Parcelas é menor que 48. Por Favor Verifique!") } },
        { "48 instalments with the same values pass",
            [](VerificacaoItem& t) {
                define(t.item, "GERAR_CIAP_BEM", 1.0);
                // The one difference from the case above; from 48 instalments on, the original
                // value may equal the base.
                define(t.item, "NUMERO_PARCELA_CIAP_BEM", 48.0);
                define(t.item, "VALOR_BASE_CIAP_BEM", 500.0);
                define(t.item, "VALOR_ORIGINAL_CIAP_BEM", 500.0);
                t.form.controle = 1;
                t.form.operacao = QStringLiteral("T");
            },
            {} },
        { "the book observation without the supplier's ICMS", d("IMPRIME_OBS_LIVROS", 1.0),
            { QStringLiteral(
                "Após marcar a opção \"Imprime na OBS. dos Livros\" é obrigatório preencher os campos "
                "referente ao ICMS da nota do fornecedor!") } },
        { "no boxes where the category counts them",
            [](VerificacaoItem& t) { t.categoria.utilizaQuantidadeCaixa = 1; },
            { QStringLiteral("A quantidade de \"Quantidade Caixas / Peças\" deve ser maior que zero!") } },
        { "the stock room refused",
            [](VerificacaoItem& t) { t.form.recusa.insert(QStringLiteral("ValidaAlmoxarifado")); },
            { QStringLiteral("ValidaAlmoxarifado recusado") } },
        { "an import on account and order without the intermediary", d("IMPORT_TIPO_INTERMEDIADOR", 2.0),
            { intermediador } },
        { "an import by commission without the intermediary", d("IMPORT_TIPO_INTERMEDIADOR", 3.0),
            { intermediador } },
        { "an own-account import needs no intermediary", d("IMPORT_TIPO_INTERMEDIADOR", 1.0), {} },
        { "no shipment invoice where the category asks for one",
            [](VerificacaoItem& t) { t.categoria.vRealizaApontamentoRetornoNotaRemessa = 1; },
            { QStringLiteral(
                "Operação não permitida! A Categoria Nota Entrada está configurada para Realizar "
                "apontamento de Retorno por Nota de Remessa, portanto, torna-se obrigatório o "
                "preenchimento da Nota Remessa!") } },
        { "an unknown ICMS situation", [](VerificacaoItem& t) { t.cstExiste = false; },
            { QStringLiteral("Código Situação Tributária ICMS inválido!") } },
        { "a reduced ICMS situation without its reduction", [](VerificacaoItem& t) { t.tipoReducao = 1; },
            { QStringLiteral(
                "Atenção! Para CST de ICMS que utilize Redução da Base de Cálculo, é necessário informar "
                "a Aliquota de Redução.") } },
        { "a double DIFAL base without the internal rate",
            [](VerificacaoItem& t) {
                define(t.nota, "FORMA_CALCULO_DIFAL", QStringLiteral("D"));
                // A rate differential with ALIQUOTA_ICMS_INTERNO still null; the double
                // calculation form set on the invoice is what makes that rate mandatory.
                define(t.item, "DIFERENCIAL_ALIQUOTA", 6.0);
            },
            { QStringLiteral(
                "Atenção! Para Forma de Base Calculo Dupla é necessário Informar a Aliquota Interna "
                "referente ao Diferencial de Alíquota.") } },
        { "two faults: the earlier check speaks",
            [](VerificacaoItem& t) {
                // The fault of the later check is set first, so the message depends on the order
                // of the chain and not on the order of assignment. One message also shows that the
                // chain stops at the first refusal.
                define(t.item, "IMPORT_TIPO_INTERMEDIADOR", 2.0);
                define(t.item, "VALOR_UNITARIO", -1.0);
            },
            { QStringLiteral(
                "O Custo Médio Unitário não pode ficar negativo!  Por favor, verifique se o o valor de "
                "desconto do item não está maior que o Total de Produtos/Serviços!") } },
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        VerificacaoItem& t = *this;
        // Some cases write to the invoice header, so it has to be in edit too; its `Cancel` below
        // undoes them.
        t.nota.Edit();
        caso.prepara(t);
        // Queued before the run, since the dialog is answered while the chain is still inside the
        // check.
        for (const QString& m : caso.mensagens)
            t.host.expectMessage(m, ui::mrOk);
        // The host keeps the messages of all earlier cases, so those from this index on are the
        // ones that belong to this case.
        const int antes = int(t.host.shown().size());
        const bool passou = t.verifica();
        // A case with no message must let the post go on, and a case with one must stop it.
        EXPECT_EQ(passou, caso.mensagens.isEmpty());
        EXPECT_EQ(mensagens().mid(antes), caso.mensagens);
        // The next case starts from the item that passes.
        t.item.Cancel();
        t.nota.Cancel();
        t.item.Edit();
        // A new form drops the refusals, the recorded calls and the asset settings in one step.
        t.form = FormularioFalso();
        t.categoria = EstadoCategoriaNota();
        // A default state does not move stock, so the constructor's setting has to be repeated
        // here.
        t.categoria.Estoque = 1;
        t.categoriaNota.clear();
        t.substituicao = 0;
        t.cstExiste = true;
        // The remaining members, such as `convertida` and `distribuido`, are not restored because
        // no case touches them. A new case that does must also reset them here.
        t.tipoReducao = 0;
    }
}

// Covers the two ways in which the chain is skipped, each tried separately on an item that would
// otherwise be refused.
TEST_F(VerificacaoItem, APostOfTheTickAloneOrDuringABulkTickRunsNoCheck)
{
    // With this quantity the stock check would refuse the post, so a pass means that the check did
    // not run.
    define(item, "QUANTIDADE_UND", 0.0);
    define(item, "SELECIONADO", 1.0);
    EXPECT_TRUE(verifica());
    // Back to the stored tick, so the tick no longer differs and the bulk selection flag is the
    // sole reason for the second skip.
    define(item, "SELECIONADO", 0.0);
    notaVerificada.vSelecao = true;
    EXPECT_TRUE(verifica());
    EXPECT_TRUE(form.chamadas.isEmpty());
    // The pattern matches any statement, so this also proves that the skipped post sends no query.
    EXPECT_EQ(vezes(QStringLiteral(".")), 0);
}

TEST_F(VerificacaoItem, APassingItemIsCompletedFromItsOwnValues)
{
    convertida = 0; // the database converts nothing: the purchase quantity stands
    // Different from the 10 in QUANTIDADE_UND, so that the 12 expected in QUANTIDADE can have come
    // from here alone.
    define(item, "QUANTIDADE_CONVERSAO", 12.0);
    define(item, "CODIGO_AGREGADO", QStringLiteral("B-17"));
    // Differs from the posted 1102, and that change is what makes the chain look up the ST
    // operation.
    define(item, "CODIGO_NATUREZA_OPERACAO", 2102.0);
    define(item, "VALOR_ICMS_DESTACADO_NFE", 3.0);
    EXPECT_TRUE(verifica());
    EXPECT_EQ(item.FieldByName(QStringLiteral("UTILIZACAO"))->AsString(), QStringLiteral("C"));
    EXPECT_EQ(valor("QUANTIDADE"), 12.0);
    EXPECT_EQ(item.FieldByName(QStringLiteral("DESC_AGREGADO"))->AsString(), QStringLiteral("CAMINHÃO BAÚ"));
    EXPECT_EQ(valor("ID_AGREGADO"), 88.0);
    EXPECT_EQ(item.FieldByName(QStringLiteral("NOME_ALMOXARIFADO"))->AsString(),
        QStringLiteral("ALMOXARIFADO CENTRAL"));
    // A changed CFOP takes its ST operation; COFINS takes the PIS situation.
    EXPECT_EQ(valor("OPERACAO_ST_DIEF"), 5.0);
    EXPECT_EQ(
        item.FieldByName(QStringLiteral("SITUACAO_TRIBUTARIA_COFINS"))->AsString(), QStringLiteral("50"));
    // COFINS takes over the PIS situation but not its base, although BASE_CALCULO_PIS holds 100.
    EXPECT_TRUE(item.FieldByName(QStringLiteral("BASE_CALCULO_COFINS"))->IsNull());
    // An edited item updates its asset; the values are recomputed after the asset checks.
    EXPECT_EQ(form.chamadas.filter(QStringLiteral("atualizaDadosBemPatrimonio")).size(), 1);
    // The check above guarantees that the first index is not -1. If `recalculaValores` were never
    // called, its index would be -1 and this comparison would fail as well.
    EXPECT_LT(form.chamadas.indexOf(QStringLiteral("atualizaDadosBemPatrimonio")),
        form.chamadas.indexOf(QStringLiteral("recalculaValores")));
}

TEST_F(VerificacaoItem, TheStoredPisCofinsRatesAreThePresumedCreditOfAnItemThatTakesTheCredit)
{
    // The CFOP's observation rates: 1.65 % for PIS (tax 3), 7.6 % for COFINS (tax 4).
    QVariant presumido;
    // Captured by reference, so each case changes the answer by assigning the variable; it
    // therefore has to be declared outside the loop.
    server.addHandler(QStringLiteral("CREDITO_PRESUMIDO_PIS_COFINS"), [&presumido](Call&) {
        return Answer::result({ { "CREDITO_PRESUMIDO", FieldType::Float } }, { { presumido } });
    });
    server.addHandler(QStringLiteral("FROM NORVA_MAT\\.OBSERVACAO_IMPOSTO"), [](Call& c) {
        // The same statement serves both taxes, and the bound parameter tells which rate to
        // return.
        const double imposto = c.value(QStringLiteral("CODIGO_TIPO_IMPOSTO")).toDouble();
        return Answer::result({ { "ALIQUOTA", FieldType::Float } }, { { imposto == 3 ? 1.65 : 7.6 } });
    });
    struct Caso {
        const char* nome;
        double creditaPis;
        double creditaCofins;
        // Invalid means that the CFOP grants no presumed credit, and the observation rate is then
        // stored whole.
        QVariant presumido;
        double pis;
        double cofins;
    };
    // With a presumed credit of 60 % the stored rates are 1.65 × 60 / 100 = 0.99 and 7.6 × 60 /
    // 100 = 4.56. A tax whose credit is not taken stores 0 whatever the percentage is.
    const Caso casos[] = {
        { "both credits, no presumed credit: the observation rates", 1, 1, QVariant(), 1.65, 7.6 },
        { "a presumed credit of 60 %", 1, 1, 60.0, 0.99, 4.56 },
        { "no PIS credit stores 0", 0, 1, 60.0, 0, 4.56 },
        { "no credit at all stores 0 for both", 0, 0, QVariant(), 0, 0 },
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // Nothing is restored between these cases; that works because each of them sets the three
        // inputs again.
        define(item, "CREDITA_PIS", c.creditaPis);
        define(item, "CREDITA_COFINS", c.creditaCofins);
        presumido = c.presumido;
        // Stops the test on a refusal, since the rates compared below could then be left over from
        // the case before.
        ASSERT_TRUE(verifica());
        // The stored rate is a product of decimals that have no exact binary form, so it is
        // compared with a tolerance of a few units in the last place.
        EXPECT_DOUBLE_EQ(valor("ALIQUOTA_PIS"), c.pis);
        EXPECT_DOUBLE_EQ(valor("ALIQUOTA_COFINS"), c.cofins);
        // The percent rates of the item stay as they were typed.
        EXPECT_EQ(valor("ALIQUOTA_PERCENTUAL_PIS"), 1.65);
        EXPECT_EQ(valor("ALIQUOTA_PERCENTUAL_COFINS"), 7.6);
    }
}

TEST_F(VerificacaoItem, ADistributionThatDiffersByOneCentRefusesThePostWithItsWarning)
{
    // Turns the distribution check on for this invoice category.
    categoriaNota[QStringLiteral("OBJETO_CUSTO_ITEM_NOTA_ENTRADA")] = 1;
    // Against an item value of 100.00 this is off by 0.01, the smallest difference in money, so
    // any tolerance in the check would let it through.
    distribuido = 99.99;
    host.expectMessage(
        QStringLiteral("O total do rateio custo ( 99,99 ) não confere com o \r\nvalor da nota ( "
                       "100,00 ) !"),
        ui::mrOk, ui::mtWarning);
    EXPECT_FALSE(verifica());
    // The refusal leaves the item open for correction, with nothing posted or cancelled.
    EXPECT_EQ(item.State(), db::DataSetState::Edit);

    // While the old mapping form shows, the same item is refused without a word.
    notaVerificada.mapeamentoProdutosVisivel = true;
    EXPECT_FALSE(verifica());

    distribuido = 100;
    notaVerificada.mapeamentoProdutosVisivel = false;
    EXPECT_TRUE(verifica());
}

// The expected total is 100 - 10 + 4 + 1 + 2.5 = 97.5. The discount of 10 stands on both the
// invoice and the item but is subtracted once.
TEST_F(VerificacaoItem, TheDistributionAddsFreightExpensesAndRetainedSTAndChecksTheServiceOrderQuantity)
{
    // Direct application asks for the distribution by itself; the category flag used in the
    // previous test stays at 0 here.
    define(item, "APLICACAO_DIRETA", 1.0);
    nota.Edit();
    define(nota, "DESCONTOS", 10.0);
    define(item, "DESCONTO_NOTA", 10.0);
    define(item, "VALOR_FRETE", 4.0);
    define(item, "DESPESAS_ACESSORIAS", 1.0);
    define(item, "VALOR_ICMS_ST_RETIDO", 2.5);
    distribuido = 97.5;
    quantidadeOS = 10;
    EXPECT_TRUE(verifica());

    define(nota, "EXIGE_OS_MNT_APLICACAO_DIRETA", 1.0);
    // The distributed value still matches at 97.5, so it is the quantity, 8 against 10, that
    // refuses. This one is an error, whereas a difference in value is a warning.
    quantidadeOS = 8;
    host.expectMessage(
        QStringLiteral("A quantidade ( 8 ) da ordem de serviço na distribuição não confere com a "
                       "\r\nquantidade do item ( 10 ) ! Por Favor verifique!"),
        ui::mrOk, ui::mtError);
    EXPECT_FALSE(verifica());
}

TEST_F(VerificacaoItem, DuringAMultiCTeImportMarkedChecksRaiseAndTheLotDivergenceIsRecorded)
{
    // Declared outside the block because the import scope's callback holds a reference to it, and
    // because the scope has to end before the last part of the test.
    QStringList registrados;
    {
        // The import is in force for as long as this object lives; the closing brace of the block
        // ends it.
        EscopoImportacaoMultiCTe importacao([&](const QString& t) { registrados << t; });
        // The CFOP is not checked while the import runs; a marked refusal raises the import's error.
        form.recusa.insert(QStringLiteral("ValidaCFOPEntrada"));
        define(item, "UF_DESEMBARACO", QStringLiteral("EX"));
        try {
            verifica();
            // Reached whether the chain passes or refuses by an abort, as `verifica` turns both
            // into a return value. During an import neither is accepted for this item.
            ADD_FAILURE() << "no error raised";
        } catch (const core::ModuleError& e) {
            EXPECT_EQ(e.text(), kMultiCTeInconsistente.toString());
        }
        // A lot that disagrees is recorded and the post goes on.
        define(item, "UF_DESEMBARACO", QString());
        define(item, "UTILIZA_LOTE_VALIDADE", QStringLiteral("S"));
        // The lot holds 9 and the item 10, which is the divergence to be recorded.
        form.lote = 9.0;
        // The form still refuses the CFOP at this point, so passing also confirms that the import
        // skips that check.
        EXPECT_TRUE(verifica());
        // A single entry: the refusal that was raised earlier did not go through the recorder, and
        // the lot divergence did.
        EXPECT_EQ(registrados, QStringList { kMultiCTeInconsistente.toString() });
        EXPECT_TRUE(host.shown().empty());
    }
    // After the import a person's post is checked and told as usual.
    EXPECT_EQ(EscopoImportacaoMultiCTe::atual(), nullptr);
    host.expectMessage(QStringLiteral("ValidaCFOPEntrada recusado"), ui::mrOk);
    EXPECT_FALSE(verifica());
    // The CFOP refusal would stop the chain before the lot; with it gone, the same lot of 9 that
    // the import let through now refuses the post with a message.
    form.recusa.clear();
    host.expectMessage(QStringLiteral("Quantidade da Nota divergente da Quantidade do Lote!"), ui::mrOk);
    EXPECT_FALSE(verifica());
}

} // namespace
