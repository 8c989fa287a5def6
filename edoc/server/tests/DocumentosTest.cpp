/*
 * Clicks the documents, certificates and commitment-term buttons and looks at what would have been
 * printed. The fixture scripts each query from members that a test may change, and a print host of
 * its own turns every previewed document into text. The click selects the invoices and passes
 * their ids between steps through numbered key lists, which the handlers copy while they run
 * because the lists are emptied at the end. The number of previews is announced before each click,
 * so a test states how many documents it expects. Slip creation, the web API services and the
 * template dialogs are replaced by recorders.
 */
#include <QRegularExpression>

#include "edoc/server/DialogosDocumentos.h"
#include "edoc/server/tests/CenarioRomaneio.h"
#include "edoc/slips/U_EdocImpressaoBoleto.h"
#include "platform/report/Document.h"
#include "platform/report/Output.h"

namespace {

using namespace test;

// The text shows the parameter in capitals: a setting of " padrao " is refused as "( PADRAO )",
// which looks like the accepted name.
const QString kDuplicataRecusada = QStringLiteral(
    "Layout de Duplicata ( PADRAO ) não homologado para o eDoc! Verifique os parametros de configuração do "
    "sistema.");
const QString kBaixados
    = QStringLiteral("Os Títulos a Receber estão baixados! Para reimprimir os boletos precisa "
                     "ser feito direto no programa de Títulos a Receber.");

// The duplicate number must stay first, since the scripted query writes its value by position.
const std::vector<const char*> kColunasDuplicata { "NUMERO_DUPLICATA", "EMPRESA", "ENDERECO_EMPRESA",
    "BAIRRO_EMPRESA", "CIDADE_FONE_EMPRESA", "CNPJ_INSC_EMPRESA", "NUMERO_FATURA", "VALOR_FATURA",
    "VALOR_DUPLICATA", "DATA_EMISSAO", "DATA_VENCIMENTO", "DESCONTO", "DATA_DESCONTO", "SACADO", "ENDERECO",
    "CIDADE", "UF", "CEP", "CNPJ", "INSCRICAO_ESTADUAL", "VALOR_EXTENSO", "SEQUENCIAL_NOTA_SAIDA",
    "SEQUENCIAL_TITULO_RECEBER", "LOGOTIPO", "MENSAGEM" };

// Rows of text columns, each row's values by column name (the others empty).
Answer linhasTexto(const std::vector<const char*>& colunas, const std::vector<QVariantMap>& linhas)
{
    // Every column is declared as text, even where a test supplies a number such as 411. A name
    // missing from a row's map becomes an empty string, so rows only need the values that a test
    // looks for.
    std::vector<db::Column> c;
    for (const char* n : colunas)
        c.push_back({ QString::fromLatin1(n), FieldType::String });
    std::vector<std::vector<QVariant>> r;
    for (const QVariantMap& l : linhas) {
        std::vector<QVariant> v;
        for (const char* n : colunas)
            v.push_back(l.value(QString::fromLatin1(n), QString()));
        r.push_back(v);
    }
    return Answer::result(c, r);
}

// Takes the place of the printer. A preview adds one entry to paginas with all the lines of the
// document, so an entry stands for a whole document however many pages it has. Real printing is
// accepted and does nothing.
class Vistos : public report::PrintHost {
public:
    bool askPrinter(report::PrintJob&, int) override { return true; }
    void print(const report::Document&, const report::PrintJob&) override { }
    void previewed(const report::Document& document) override
    {
        paginas << report::textLines(document).join(u'\n');
    }
    QStringList paginas;
};

// The load tab of loads 900 and 901 with its three invoices ticked: their charge kinds, origins, the
// titles' state and the documents each query finds are the test's to set.
class Documentos : public RomaneioGerenciador {
protected:
    Vistos vistos;
    // Must be declared after vistos: members are built in order and destroyed in reverse, so the
    // host exists for as long as it is installed.
    report::ScopedPrintHost usaVistos { vistos };
    std::map<int, QString> origem; // by NF-e id; "A" otherwise
    // S sends the invoice to the duplicates and N to the bank slips. All three start as
    // duplicates, so a run makes no slips unless a test changes this.
    std::map<int, QString> duplicata { { 6101, QStringLiteral("S") }, { 6102, QStringLiteral("S") },
        { 6103, QStringLiteral("S") } };
    std::map<int, std::pair<QString, int>> modo; // by NF-e id: situation and emission mode
    QString remessa;
    QVariant imprimeDuplicata = QStringLiteral("PADRAO");
    QString ramo = QStringLiteral("FRIG");
    int devolucaoEntradaBoleto = 0;
    // Zero stands for settled titles, which brings the warning instead of the slips.
    int titulosAbertos = 1;
    std::vector<int> chave8; // as the duplicates found it
    int vouchers = 0;
    int pallets = 1;
    QString erroCanhotos;
    int boletosGerados = 0;
    // Copied during generation, because the key list is already empty once the click returns.
    std::vector<int> chave9NaGeracao;
    // The slip accounts: a card title's passes.
    std::vector<std::vector<QVariant>> contas { { 4.0, 55.0, QStringLiteral("AUT-1"),
        QStringLiteral("1234-5") } };

    Documentos()
    {
        // An invoice without an entry in modo counts as authorised, situation A and mode 1. The
        // outgoing invoice number is always the NF-e id plus 1000, so 6101 goes with 7101
        // throughout these tests.
        server.addHandler("PRG #2105\\*", [this](db::scripted::Call&) {
            const std::vector<int> ids = selecao();
            std::vector<std::vector<QVariant>> r;
            for (const NotaRomaneio& n : notas)
                if (std::find(ids.begin(), ids.end(), n.id) != ids.end()) {
                    const auto m = modo.count(n.id) ? modo[n.id] : std::pair { QStringLiteral("A"), 1 };
                    r.push_back({ n.id, m.first, m.second, n.numero, origemDe(n.id), 1.0, n.id + 1000,
                        QStringLiteral("Frigorífico Boi Gordo Ltda"), QStringLiteral("Cuiabá - MT") });
                }
            return Answer::result(
                { { "ID_NOTA_FISCAL", FieldType::Integer }, { "SITUACAO", FieldType::String },
                    { "FORMA_EMISSAO", FieldType::Integer }, { "NUMERO_DOCUMENTO", FieldType::Integer },
                    { "ORIGEM", FieldType::String }, { "CODIGO_EMPRESA", FieldType::Float },
                    { "SEQUENCIAL_NOTA", FieldType::Integer }, { "NOME_EMPRESA", FieldType::String },
                    { "CIDADE", FieldType::String } },
                r);
        });
        server.addHandler("PRG #4615\\*", [this](db::scripted::Call&) {
            return Answer::result({ { "TIPO_REMESSA", FieldType::String } },
                std::vector<std::vector<QVariant>> { { remessa } });
        });
        server.addHandler("PRG #4611\\*", [this](db::scripted::Call&) {
            const std::vector<int> ids = chave(7);
            std::vector<std::vector<QVariant>> r;
            // Rows are returned from the last invoice to the first, unlike the selection query. A
            // result that must follow the load's order cannot be right by accident here, and the
            // key lists built from these rows need sorting before they are compared.
            for (auto n = notas.rbegin(); n != notas.rend(); ++n)
                if (std::find(ids.begin(), ids.end(), n->id) != ids.end())
                    r.push_back({ 1.0, QStringLiteral("N"), n->romaneio, 0, duplicata[n->id], n->id + 1000,
                        origemDe(n->id) });
            return Answer::result(
                { { "CODIGO_EMPRESA", FieldType::Float }, { "DISTRIBUIR", FieldType::String },
                    { "SEQUENCIAL_ROMANEIO", FieldType::Integer }, { "MARCHANT", FieldType::Integer },
                    { "DUPLICATA", FieldType::String }, { "SEQUENCIAL_NOTA_SAIDA", FieldType::Integer },
                    { "ORIGEM", FieldType::String } },
                r);
        });
        server.addHandler("PRG #4612\\*", [](db::scripted::Call&) {
            return Answer::result(
                { { "QUANTIDADE", FieldType::Integer } }, std::vector<std::vector<QVariant>> { { 0 } });
        });
        server.addHandler("imprime_duplicata FROM NORVA.CONFIG_NORVA", [this](db::scripted::Call&) {
            return Answer::result({ { "imprime_duplicata", FieldType::String } },
                std::vector<std::vector<QVariant>> { { imprimeDuplicata } });
        });
        server.addResult(
            "CALCULO_FATURAMENTO", { { "VALOR", FieldType::String } }, { { QStringLiteral("N") } });
        server.addResult("calculo_mora FROM", { { "calculo_mora", FieldType::String } }, { { QString() } });
        server.addResult("calculo_multa FROM", { { "calculo_multa", FieldType::String } }, { { QString() } });
        server.addHandler("SELECT RAMO_ATIVIDADE FROM NORVA_FIS.EMPRESA", [this](db::scripted::Call&) {
            return Answer::result(
                { { "RAMO_ATIVIDADE", FieldType::String } }, std::vector<std::vector<QVariant>> { { ramo } });
        });
        server.addHandler("DEVOLUCAO_ENTRADA_BOLETO", [this](db::scripted::Call&) {
            return Answer::result({ { "DEVOLUCAO_ENTRADA_BOLETO", FieldType::Integer } },
                std::vector<std::vector<QVariant>> { { devolucaoEntradaBoleto } });
        });
        // The duplicates of the slip dialog: one per invoice in key 8.
        server.addHandler("DUPLICATA DE VENDA MERCANTIL", [this](db::scripted::Call&) {
            // The list is copied when the query runs, which shows exactly which invoices the
            // duplicates were printed for.
            chave8 = chave(8);
            std::vector<std::vector<QVariant>> r;
            for (const int s : chave8) {
                // Only the number is filled in, as DUP-7101 for invoice 7101; the other columns
                // stay empty because no test reads them.
                std::vector<QVariant> linha(kColunasDuplicata.size(), QString());
                linha[0] = QStringLiteral("DUP-%1").arg(s);
                r.push_back(linha);
            }
            std::vector<db::Column> colunas;
            for (const char* c : kColunasDuplicata)
                colunas.push_back({ QString::fromLatin1(c), FieldType::String });
            return Answer::result(colunas, r);
        });
        server.addHandler("PRG #4614\\*", [this](db::scripted::Call&) {
            return Answer::result({ { "ABERTOS", FieldType::Integer } },
                std::vector<std::vector<QVariant>> { { titulosAbertos } });
        });
        server.addHandler("PRG #4613\\*", [this](db::scripted::Call&) {
            return Answer::result(
                { { "ID_ESPECIE_COBRANCA", FieldType::Float },
                    { "SEQUENCIAL_CONTA_CORRENTE", FieldType::Float },
                    { "SUPPLIER_CODIGO_AUTORIZACAO", FieldType::String }, { "CONTA", FieldType::String } },
                contas);
        });
        server.addHandler("PRG #4616\\*", [this](db::scripted::Call&) {
            std::vector<std::vector<QVariant>> r;
            // Each voucher names entry invoice 3301, the number by which a test recognises the
            // return voucher among the previews.
            for (int i = 0; i < vouchers; ++i)
                r.push_back({ 71 + i, 3301, 1, 503, 1, 250.0 });
            return Answer::result(
                { { "BOLETIM", FieldType::Integer }, { "NOTA_ENTRADA", FieldType::Integer },
                    { "SERIE_ENTRADA", FieldType::Integer }, { "NOTA_SAIDA", FieldType::Integer },
                    { "SERIE_SAIDA", FieldType::Integer }, { "VALOR_NOTA_ENTRADA", FieldType::Float } },
                r);
        });
        server.addHandler("PRG #4617\\*", [this](db::scripted::Call&) {
            // With an error text the pending stub list fails in its query, before anything can be
            // previewed; otherwise it holds one pending customer.
            if (!erroCanhotos.isEmpty())
                return Answer::failure(erroCanhotos);
            return linhasTexto(
                { "CNPJ_CLIENTE", "NOME_CLIENTE", "NOTA_SAIDA", "SERIE", "DATA_EMISSAO", "VALOR_TOTAL",
                    "PLACA_VEICULO", "SEQUENCIAL_ROMANEIO", "SITUACAO", "CHAVE_ACESSO", "NOME_EMPRESA",
                    "CODIGO_REPRESENTANTE", "NOME_REPRESENTANTE", "USUARIO" },
                { { { QStringLiteral("NOME_CLIENTE"), QStringLiteral("Açougue Pendente Ltda") },
                    { QStringLiteral("NOTA_SAIDA"), 411 },
                    { QStringLiteral("CHAVE_ACESSO"),
                        QStringLiteral("35240511222333000181550010000004111000004117") } } });
        });
        server.addHandler("PRG #4618\\*", [this](db::scripted::Call& c) {
            std::vector<QVariantMap> r;
            if (pallets)
                for (const char* via : { "1º Via: Cliente", "2º Via: Cliente", "1º Via: Transportadora",
                         "2º Via: Transportadora" })
                    r.push_back({ { QStringLiteral("VIA"), QString::fromUtf8(via) },
                        { QStringLiteral("NUMERO_DOCUMENTO"), c.value(QStringLiteral("P_ID_NOTA_FISCAL")) },
                        { QStringLiteral("QUANTIDADE_PALLET"), 12 },
                        { QStringLiteral("CODBARRA"), QStringLiteral("123") } });
            return linhasTexto(
                { "VIA", "CNPJ_CLIENTE", "NOME_CLIENTE", "CIDADE_CLIENTE", "FONE_CLIENTE",
                    "SEQUENCIAL_ROMANEIO", "CODBARRA", "CODIGO_EMPRESA", "NOME_EMPRESA", "CIDADE_EMPRESA",
                    "NOME_TRANSPORTADORA", "DATA_EMBARQUE", "NUMERO_DOCUMENTO", "QUANTIDADE_PALLET",
                    "USUARIO", "TEXTO_CLIENTE", "TEXTO_FORNECEDOR" },
                r);
        });
        // Stands in for slip generation: it counts the runs and keeps the invoices of key 9, and
        // no slip form is previewed.
        f->boletosDocumentos.gerar = [this](TF_eDocImpressaoBoleto&, bool) {
            ++boletosGerados;
            chave9NaGeracao = chave(9);
        };
        abreRomaneio();
    }

    QString origemDe(int id) const
    {
        // Uses find because the method is const and the lookup must not add entries; an invoice
        // without an origin of its own counts as A.
        const auto o = origem.find(id);
        return o == origem.end() ? QStringLiteral("A") : o->second;
    }

    // The previews of one click, closed as soon as shown.
    void clicaDocumentos(int previews)
    {
        // Each preview opens a modal form that needs an answer queued beforehand. If fewer
        // documents are shown than announced, the unused answers remain pending and the check
        // below fails.
        for (int i = 0; i < previews; ++i)
            host.expectForm(QStringLiteral("TF_Preview"), ui::mrCancel);
        ui::person::click(f->btnDocumentos);
        EXPECT_TRUE(host.pending().isEmpty()) << host.pending().join(u'\n').toStdString();
        // The button must be usable again after every run, including those that end in a refusal.
        EXPECT_TRUE(f->btnDocumentos.Enabled());
    }

    // Counts previewed documents and not occurrences: a text found several times in one document
    // still counts once.
    int paginasCom(const QString& texto) const
    {
        return static_cast<int>(std::count_if(vistos.paginas.begin(), vistos.paginas.end(),
            [&texto](const QString& p) { return p.contains(texto); }));
    }
};

// The duplicate layout by the system parameter: "PADRAO" in any case previews the built-in
// duplicates, empty prints none, a routine the module does not have says so and the other documents
// follow, and anything else (blanks around a known name included) stops the documents.
TEST_F(Documentos, DuplicateLayoutByTheSystemParameter)
{
    // The built-in layout gives one preview for all the duplicates together. A routine that is not
    // available costs only the duplicates, whereas a refused name ends the run before the other
    // documents.
    const struct {
        QVariant parametro;
        int duplicatas; // pages holding a duplicate
        QString mensagem;
        bool segue; // the pallet voucher still printed
    } casos[] = {
        { QStringLiteral("padrao"), 1, QString(), true },
        { QString(), 0, QString(), true },
        { QStringLiteral("ex_edoc_impressao_duplicata_ditrevia"), 0,
            QStringLiteral("Não foi possível executar a impressão da(s) duplicata(s)!"), true },
        { QStringLiteral(" padrao "), 0, kDuplicataRecusada, false },
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.parametro.toString().toStdString());
        vistos.paginas.clear();
        imprimeDuplicata = c.parametro;
        if (!c.mensagem.isEmpty())
            host.expectMessage(c.mensagem, ui::mrOk);
        // The two further previews are the stub list and the pallet voucher. The first case thus
        // expects 3, the next two 2 each, and the refused one none.
        clicaDocumentos(c.duplicatas + (c.segue ? 2 : 0));
        EXPECT_EQ(paginasCom(QStringLiteral("DUP-7101")), c.duplicatas);
        EXPECT_EQ(paginasCom(QStringLiteral("1º Via: Cliente")), c.segue ? 1 : 0);
        // The key lists of the run are gone on every way out.
        for (const int k : { 7, 8, 9 })
            EXPECT_TRUE(chave(k).empty()) << k;
    }
}

// An entry return gets its documents only where the company's materials parameter allows it.
TEST_F(Documentos, EntryReturnOnlyWhereTheParameterAllowsIt)
{
    // The second invoice becomes an entry return. Without the parameter it drops out of key 8,
    // leaving 7101 and 7103.
    origem[6102] = QStringLiteral("DE");
    for (const int permite : { 0, 1 }) {
        devolucaoEntradaBoleto = permite;
        // The count is 3 in both runs, since the duplicates share one document whether they cover
        // two invoices or three.
        clicaDocumentos(3);
        // The key list follows the reversed rows of the query, and only its contents matter here,
        // so it is sorted first.
        std::sort(chave8.begin(), chave8.end());
        EXPECT_EQ(
            chave8, permite ? std::vector<int>({ 7101, 7102, 7103 }) : std::vector<int>({ 7101, 7103 }));
    }
}

// Charge kind "CA" gets duplicates, any other bank slips: a load of "CA" only runs no slips, a mixed
// one both; settled titles give their warning instead of the slips.
TEST_F(Documentos, DuplicatesAndSlipsByChargeKind)
{
    // With every invoice on duplicates the previews are the duplicates, the stub list and the
    // pallet voucher.
    clicaDocumentos(3);
    EXPECT_EQ(boletosGerados, 0);
    EXPECT_EQ(paginasCom(QStringLiteral("DUP-7101")), 1);

    // Only the third invoice moves to slips. The other two keep their duplicates, so the number of
    // previews stays at 3 and key 9 holds 7103 alone.
    duplicata[6103] = QStringLiteral("N");
    clicaDocumentos(3);
    EXPECT_EQ(boletosGerados, 1);
    EXPECT_EQ(chave9NaGeracao, std::vector<int>({ 7103 }));

    titulosAbertos = 0;
    // The first preview is queued by hand because the warning falls between the duplicates and the
    // two remaining documents, and the answers must be queued in that order.
    host.expectForm(QStringLiteral("TF_Preview"), ui::mrCancel);
    host.expectMessage(kBaixados, ui::mrOk, ui::mtWarning);
    clicaDocumentos(2);
    // The count still stands at 1 from the run before, so the settled titles led to no new slips.
    EXPECT_EQ(boletosGerados, 1);
}

// A card title passes; the first uncertified account stops the slips and nothing else.
TEST_F(Documentos, UncertifiedSlipAccountStopsTheSlipsOnly)
{
    // No invoice is left for duplicates, which is why the run below announces only two previews.
    duplicata
        = { { 6101, QStringLiteral("N") }, { 6102, QStringLiteral("N") }, { 6103, QStringLiteral("N") } };
    // The second account has no authorisation code, so it is looked up among the certified ones.
    // The empty answer scripted next makes it uncertified.
    contas.push_back({ 4.0, 56.0, QString(), QStringLiteral("9876-0") });
    server.addResult("FROM NORVA_FIN.HOMOLOGACAO_BOLETO", { { "UM", FieldType::Integer } }, {});
    host.expectMessage(
        QStringLiteral("ATENÇÃO: Não está homologada a impressão de boleto para a conta 9876-0, "
                       "espécie de cobrança 00004  e não será possível a emissão do boleto, por "
                       "favor, contacte o administrador do sistema!"),
        ui::mrOk);
    clicaDocumentos(2);
    EXPECT_EQ(boletosGerados, 0);
    EXPECT_EQ(paginasCom(QStringLiteral("1º Via: Cliente")), 1);
    // One look-up for two accounts: the card title was passed over without a query and only
    // account 9876-0 was checked.
    EXPECT_EQ(server.statements("HOMOLOGACAO_BOLETO").size(), 1U);
}

// A selection holding an NF-e in typing (normal mode) is refused before anything prints.
TEST_F(Documentos, UnauthorisedSelectionPrintsNothing)
{
    // One invoice in typing is enough to refuse the whole selection. The message names only that
    // one, by its document number 502.
    modo[6102] = { QStringLiteral("D"), 1 };
    host.expectMessage(
        QStringLiteral("Não é permitido a impressão dos Documentos da(s) nota(s) 502 pois somente é "
                       "permitido a impressão de Documentos de notas fiscais Autorizadas ou "
                       "Emitidas em Contingência! "),
        ui::mrOk, ui::mtWarning);
    clicaDocumentos(0);
    EXPECT_TRUE(vistos.paginas.isEmpty());
    EXPECT_TRUE(server.statements("DUPLICATA DE VENDA MERCANTIL").empty());
    // The charge query must not have run either, which shows that the check comes before any
    // document is prepared.
    EXPECT_TRUE(server.statements("PRG #4611").empty());
}

// The return voucher and the pallet voucher are of the selection's last NF-e; the pallet voucher's
// four copies go customer, customer, carrier, carrier; a failing stub list is told in red and the
// pallet voucher still prints.
TEST_F(Documentos, VouchersOfTheLastNFeAndStubFailureLogged)
{
    vouchers = 1;
    erroCanhotos = QStringLiteral("ORA-00942: table or view does not exist");
    // The failed stub list leaves the duplicates, the return voucher and the pallet voucher, in
    // that order. That is why the voucher is looked for at position 1 and the pallet voucher at
    // the end.
    clicaDocumentos(3);
    ASSERT_EQ(vistos.paginas.size(), 3);
    EXPECT_TRUE(vistos.paginas[1].contains(QStringLiteral("3301")));
    const QString pallet = vistos.paginas.last();
    const QStringList vias { QStringLiteral("1º Via: Cliente"), QStringLiteral("2º Via: Cliente"),
        QStringLiteral("1º Via: Transportadora"), QStringLiteral("2º Via: Transportadora") };
    // Starting at -1 makes a missing copy fail as well: indexOf gives -1 for it, which is not
    // greater than the position before. Each copy must otherwise stand after the previous one.
    int anterior = -1;
    for (const QString& v : vias) {
        const int i = pallet.indexOf(v);
        EXPECT_GT(i, anterior) << v.toStdString();
        anterior = i;
    }
    // The scripted voucher prints the id it was asked for, and 6103 is the last of the three
    // selected.
    EXPECT_TRUE(pallet.contains(QStringLiteral("6103")));
    const TLogGerenciador log = f->logGerenciador();
    EXPECT_TRUE(log.texto.contains(QStringLiteral("Falha na impressão dos canhotos pendentes")));
    EXPECT_EQ(log.cor, ui::clRed);
}

// The stub list and the pallet voucher read the company's logo the first time they print; a company
// without one (no row here) prints them without it.
TEST_F(Documentos, LogoReadOncePerReportAcrossTwoPrints)
{
    // The query returns no row at all, so the reports have to print without a logo.
    server.addResult("SELECT LOGOTIPO FROM NORVA_FIS.EMPRESA", { { "LOGOTIPO", FieldType::Blob } }, {});
    clicaDocumentos(3);
    clicaDocumentos(3);
    EXPECT_EQ(paginasCom(QStringLiteral("1º Via: Cliente")), 2);
    EXPECT_EQ(paginasCom(QStringLiteral("Açougue Pendente Ltda")), 2);
    // Two clicks print two reports each, four prints in all, yet there are only two reads: one for
    // the stub list and one for the pallet voucher. The second click must reuse what the first one
    // found, even though that was nothing.
    EXPECT_EQ(server.statements("SELECT LOGOTIPO").size(), 2U);
}

// A remittance through the bank-slip web API takes the load's titles to the API and shows the slip
// it made; nothing of the own documents prints.
TEST_F(Documentos, WebApiRemittanceIncludesTheTitlesAtTheApi)
{
    // The remittance type alone switches the run to the web API; the selection is the same as in
    // the other tests.
    remessa = QStringLiteral("PG");
    server.addResult("SELECT SYSDATE FROM DUAL", { { "SYSDATE", FieldType::DateTime } },
        { { QDateTime(QDate(2024, 5, 20), QTime(10, 0)) } });
    server.addResult("PRG #3071\\*",
        { { "ID_NOTA_FISCAL", FieldType::Integer }, { "SEQUENCIAL_NOTA_SAIDA", FieldType::Integer } },
        { { 6101, 7101 } });
    // Title 91 is the one that has to travel through the whole run, from this query to the slip
    // shown at the end.
    server.addResult("PRG# 9070\\*",
        { { "SEQUENCIAL_TITULO_RECEBER", FieldType::Integer }, { "NUMERO_TITULO_BANCO", FieldType::String },
            { "CODIGO_BANCO", FieldType::Integer }, { "SEQ_CONTA_CORRENTE_DEFAULT", FieldType::Float } },
        { { 91, QStringLiteral("00091"), 237, 55.0 } });
    server.addResult("PRG #3073\\*", { { "SEQUENCIAL_TITULO_RECEBER", FieldType::Integer } }, { { 91 } });
    server.addResult("PRG #3074\\*", { { "OBSERVACAO_BOLETO", FieldType::String } }, { { QString() } });
    // The three replaced services write to one list, so it shows the order of the calls as well as
    // their number.
    QStringList chamadas;
    TServicosEnvioNFe& s = f->integracoes.servicos;
    s.incluiBoletos
        = [&chamadas](db::Dataset&, db::Dataset&, ui::RichEdit*) { chamadas << QStringLiteral("INCLUI"); };
    s.processaBoletos
        = [&chamadas](ui::Component*, db::Dataset&, ui::RichEdit*) { chamadas << QStringLiteral("PDF"); };
    s.visualizaBoleto = [&chamadas](TF_eDocImpressaoBoleto&, double titulo) {
        chamadas << QStringLiteral("MOSTRA %1").arg(titulo);
        return true;
    };
    // No preview is announced: the slip is shown by the replaced service, and the charge query for
    // the module's own documents must not run.
    clicaDocumentos(0);
    EXPECT_TRUE(vistos.paginas.isEmpty());
    EXPECT_TRUE(server.statements("PRG #4611").empty());
    // The order matters: the titles are included first, then the PDF is processed, and only then
    // is the slip of title 91 shown.
    EXPECT_EQ(chamadas,
        (QStringList { QStringLiteral("INCLUI"), QStringLiteral("PDF"), QStringLiteral("MOSTRA 91") }));
}

// The dialogs of the template library: the CT-e documents over key 16, a certificate per selected
// NF-e, the commitment term over the loads of the ticked invoices.
class DocumentosDialogos : public Documentos {
protected:
    // One entry for each opening of the dialog, so the size tells how often it opened and the
    // contents which CT-e it received.
    std::vector<std::vector<int>> documentosCTe;
    std::vector<double> certificados;
    std::vector<std::pair<double, QVariantMap>> termos;
    // Kept as a QVariant so that a test can also leave the parameter without a value.
    QVariant termo = 88.0;

    DocumentosDialogos()
    {
        // The registration is not tied to this form: it holds until the next call replaces it. The
        // functions keep a pointer to the fixture, so they must not outlive it.
        RegistraDialogosDocumentos({
            [this](IManagerCallbacks&) {
                // The dialog is opened from within the click, and the button has to stay disabled
                // while it is open so that a second run cannot start.
                EXPECT_FALSE(f->btnDocumentos.Enabled());
                documentosCTe.push_back(chave(16));
            },
            [this](const TNotaCertificado& n) { certificados.push_back(n.numero); },
            [this](double modelo, const QVariantMap& p) { termos.emplace_back(modelo, p); },
        });
        server.addHandler("PRG #4619\\*", [this](db::scripted::Call&) {
            return Answer::result({ { "ID_DOCUMENTO_TERMO_COMPROMISSO", FieldType::Float } },
                std::vector<std::vector<QVariant>> { { termo } });
        });
        server.addHandler("PRG #4620\\*", [this](db::scripted::Call&) {
            // A set lists each load once and in ascending order, so three invoices in two loads
            // give the two rows 900 and 901.
            std::set<int> romaneios;
            const std::vector<int> ids = selecao();
            for (const NotaRomaneio& n : notas)
                if (std::find(ids.begin(), ids.end(), n.id) != ids.end())
                    romaneios.insert(n.romaneio);
            std::vector<std::vector<QVariant>> r;
            for (const int s : romaneios)
                r.push_back({ s });
            return Answer::result({ { "SEQUENCIAL_ROMANEIO", FieldType::Integer } }, r);
        });
    }
    // Registers empty functions so that no later test can call into a fixture that is gone.
    ~DocumentosDialogos() override { RegistraDialogosDocumentos({}); }
};

TEST_F(DocumentosDialogos, TripDocumentsOpenTheDialogOverTheTickedCTe)
{
    abreViagem();
    // The test shows the button itself, so its visibility on the trip tab is not part of what is
    // checked.
    f->btnDocumentos.SetVisible(true);
    clicaMarca(f->cxGridDBTViagem, 1);
    clicaDocumentos(0);
    // Both CT-e go into one dialog through key 16; a dialog for each of them would give two
    // entries here.
    ASSERT_EQ(documentosCTe.size(), 1);
    EXPECT_EQ(documentosCTe[0], std::vector<int>({ 8201, 8202 }));
    EXPECT_TRUE(vistos.paginas.isEmpty());
}

TEST_F(DocumentosDialogos, CertificatesOncePerSelectedNFe)
{
    ui::person::click(f->BtnCertificados);
    // The certificate receives the document number and not the NF-e id, once per invoice and in
    // the load's order.
    EXPECT_EQ(certificados, std::vector<double>({ 501, 502, 503 }));
}

TEST_F(DocumentosDialogos, CommitmentTermOverTheLoadsOfTheTickedInvoices)
{
    // One click opens one term for all the loads: their numbers travel in a single parameter,
    // separated by line breaks, and the model number 88 comes from the scripted parameter.
    ui::person::click(f->btnTermoCompromisso);
    ASSERT_EQ(termos.size(), 1);
    EXPECT_EQ(termos[0].first, 88.0);
    EXPECT_EQ(termos[0].second.value(QStringLiteral("SEQUENCIAL_ROMANEIO")).toString(),
        QStringLiteral("900\r\n901"));

    // Without a model the click ends in a warning. The list of terms still has its single entry
    // from the first click, so no dialog was opened.
    termo = QVariant();
    host.expectMessage(
        QStringLiteral("É necessário parametrizar o documento referente ao Termo de Compromisso "
                       "nos Parâmetros Comerciais aba Faturamento. Verifique!"),
        ui::mrOk, ui::mtWarning);
    ui::person::click(f->btnTermoCompromisso);
    EXPECT_EQ(termos.size(), 1);
    EXPECT_TRUE(host.pending().isEmpty());
}

} // namespace
