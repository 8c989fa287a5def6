// The bank registry opened from the modality form's "Cadastrar Bancos": a new bank's defaults and
// the name of a number already registered, a stored bank whose number stays, a homologated bank
// whose name and correspondent flag stay too; its cheque positions, statement mapping, financial
// products and look-ups.

#include "framework/C_PesquisaGlobal.h"
#include "framework/C_PesquisaGlobal5.h"
#include "framework/DialogosGlobais.h"
#include "framework/U_Preview.h"
#include "payables/banks/ExtratoBancario.h"
#include "payables/banks/RegistroBanco.h"
#include "payables/banks/TiposCodBar.h"
#include "payables/banks/U_Banco.h"
#include "payables/banks/U_Banco_Detalhe.h"
#include "payables/banks/U_Banco_Detalhe_Extrato_Bancario.h"
#include "payables/banks/U_Config_Boleto.h"
#include "payables/banks/U_Copia_Config_Boleto.h"
#include "payables/banks/U_Detalhe_Banco_Cheque.h"
#include "payables/banks/U_TipoCodBar.h"
#include "payables/modality/tests/ModalidadeTeste.h"
#include "platform/core/ScopedValue.h"

namespace {

using db::FieldType;
using db::scripted::Answer;
using db::scripted::Call;
using db::scripted::LogEntry;

// Fixture that answers the bank forms' SQL from scripted tables and drives the forms as a person
// would. Most query handlers capture this and read the tables when the statement arrives, so a
// test may change a table or a flag between two openings. Statements sent are read back afterwards
// through enviados and param, and that log keeps growing for the whole test.
class Banco : public modalidade_teste::ModalidadeTeste {
protected:
    // Built in SetUp rather than here, because its columns come from banco::colunasGravadas().
    db::scripted::Table bancos;
    // Read when the homologation query arrives, not when the handler is added, so a test sets it
    // before opening the bank's detail form.
    bool homologado = false;
    // Bank 237's types: 10 is its default; 11 has two field rows.
    db::scripted::Table tipos { QStringLiteral("NORVA_FIN.TIPO_CODBAR"),
        { { "ID_TIPO_CODBAR", FieldType::Float }, { "CODIGO_BANCO", FieldType::Float },
            { "DESCRICAO", FieldType::String }, { "CODIGO_BARRA_PADRAO", FieldType::Float } },
        { { 10.0, 237.0, QStringLiteral("PADRÃO BRADESCO"), 1.0 },
            { 11.0, 237.0, QStringLiteral("CONVÊNIO"), 0.0 } } };
    // Bank histories: 10 a credit, 20 a debit.
    db::scripted::Table historicos { QStringLiteral("NORVA_FIN.HISTORICO_BANCARIO"),
        { { "DESCRICAO", FieldType::String }, { "CODIGO_HISTORICO_BANCARIO", FieldType::Float },
            { "TIPO", FieldType::String } },
        { { QStringLiteral("DEPÓSITO"), 10.0, QStringLiteral("C") },
            { QStringLiteral("TARIFA"), 20.0, QStringLiteral("D") } } };
    // Starts with no rows and stays empty: the handler for writes to this table reports one
    // affected row and stores nothing here. Running the mapping query again would therefore give
    // no rows, even after a text was added.
    db::scripted::Table mapas { QStringLiteral("NORVA_FIN.HISTORICO_CONCILIACAO_EXTRATO"),
        { { "ID_HISTOR_CONCILIACAO_EXTRATO", FieldType::Float }, { "CODIGO_BANCO", FieldType::Float },
            { "HISTORICO_CORRESPONDENTE", FieldType::String },
            { "CODIGO_HISTORICO_BANCARIO", FieldType::Float },
            { "CODIGO_HISTORICO_BANCARIO_DEB", FieldType::Float }, { "ATUALIZA_EXTRATO", FieldType::Float },
            { "FORMA_BUSCA_HIST_BANCARIO", FieldType::Float }, { "DESC_HIST_CRE", FieldType::String },
            { "DESC_HIST_DEB", FieldType::String } } };
    // Product 1 is linked to bank 237, product 2 to bank 341 and product 3 to none, which lets the
    // look-up tell a link of this bank from a link of another one.
    db::scripted::Table produtos { QStringLiteral("NORVA_FIN.PRODUTO_FINANCEIRO"),
        { { "ID_PRODUTO_FINANCEIRO", FieldType::Float }, { "DESCRICAO", FieldType::String } },
        { { 1.0, QStringLiteral("CDB") }, { 2.0, QStringLiteral("FUNDO DI") },
            { 3.0, QStringLiteral("POUPANÇA") } } };
    // Bank 237 offers product 1, bank 341 product 2.
    db::scripted::Table ligados { QStringLiteral("NORVA_FIN.BANCO_PRODUTO_FINANCEIRO"),
        { { "ID_BANCO_PRODUTO_FINANCEIRO", FieldType::Float }, { "ID_PRODUTO_FINANCEIRO", FieldType::Float },
            { "CODIGO_BANCO", FieldType::Float }, { "DESCRICAO", FieldType::String } },
        { { 801.0, 1.0, 237.0, QStringLiteral("CDB") }, { 802.0, 2.0, 341.0, QStringLiteral("FUNDO DI") } } };
    // The test owns the look-up form and lends it to the global through the next member. Members
    // are destroyed in reverse order, so the ScopedValue ends before the form it points at is
    // freed; swapping the two declarations would reverse that.
    std::unique_ptr<TF_PesquisaGlobal> pesquisa = std::make_unique<TF_PesquisaGlobal>(nullptr);
    core::ScopedValue<GlobalForm<TF_PesquisaGlobal>> pesquisaGlobal { F_PesquisaGlobal, pesquisa.get() };
    // A second look-up form with its own global, declared in the same owner-then-global order. The
    // financial products use this one, while banks, histories and column names use pesquisa.
    std::unique_ptr<TF_PesquisaGlobal5> pesquisa5 = std::make_unique<TF_PesquisaGlobal5>(nullptr);
    core::ScopedValue<GlobalForm<TF_PesquisaGlobal5>> pesquisa5Global { F_PesquisaGlobal5, pesquisa5.get() };

    void SetUp() override
    {
        ModalidadeTeste::SetUp();
        // Every column the registry writes, with the list's account columns; bank 237 stored.
        const QStringList textos = { "NOME", "HOME_PAGE", "DESCRICAO_VENCIMENTO", "ENDERECO", "CIDADE", "CEP",
            "REMESSA_PAGAMENTO_ELETRONICO", "RETORNO_PAGAMENTO_ELETRONICO", "TIPO_NUMERACAO_BOLETO",
            "NUMERO_DOCUMENTO_BOLETO", "LEIAUTE_PAGFOR", "CODIGO_ISPB", "VERSAO_LEIAUTE_ARQUIVO_PAGFOR",
            "DENSIDADE_GRAVACAO_PAGFOR", "VERSAO_LEIAUTE_LOTE_PAGFOR", "NUMERO_CONTA",
            "NOME_CONTA_CORRENTE" };
        // A name listed in textos becomes a String column and any other written column a Float:
        // NOME is text, CODIGO_BANCO a number. A new text column among the written ones has to be
        // added to textos too, or it is typed as a number here.
        std::vector<db::Column> colunas;
        for (const char* c : banco::colunasGravadas())
            colunas.push_back({ QString::fromLatin1(c),
                textos.contains(QLatin1String(c)) ? FieldType::String : FieldType::Float });
        // These two belong to the account side of the list's join, so they are appended by hand
        // after the columns of the bank itself.
        colunas.push_back({ "NUMERO_CONTA", FieldType::String });
        colunas.push_back({ "NOME_CONTA_CORRENTE", FieldType::String });
        bancos = db::scripted::Table(QStringLiteral("NORVA_FIN.BANCO"), colunas);
        // Tests lean on these values: 4 digits for the year shows as "4 - AAAA" in the cheque
        // form, "BOM PARA " keeps its trailing space, and the layout PAGFOR differs from the CNAB
        // 240 a new bank receives.
        bancos.insert(QVariantMap { { "CODIGO_BANCO", 237.0 }, { "NOME", "BANCO BRADESCO S.A." },
            { "HOME_PAGE", "www.bradesco.com.br" }, { "BANCO_CORRESPONDENTE", 0.0 },
            { "LEIAUTE_PAGFOR", "PAGFOR" }, { "NUMERO_INICIAL_REMESSA_PAGFOR", 1.0 },
            { "ANO_QUANTIDADE_CASAS", 4.0 }, { "DESCRICAO_VENCIMENTO", "BOM PARA " } });
        // The list query gets the whole table whatever its conditions. Inserts and updates of
        // banks do not change that table, so a registry opened a second time in one test starts
        // again from the same row for 237.
        server.addHandler(QStringLiteral("FROM NORVA_FIN\\.BANCO B, NORVA_FIN\\.CONTA_CORRENTE C"),
            [this](Call&) { return bancos.selectAll(); });
        // The answer lies in whether a row comes back: one row holding 1 for a homologated bank,
        // an empty result otherwise. Both arms spell out the vector type because the conditional
        // operator needs a common type.
        server.addHandler(QStringLiteral("homologacao_boleto"), [this](Call&) {
            return Answer::result({ { "1", FieldType::Float } },
                homologado ? std::vector<std::vector<QVariant>> { { 1.0 } }
                           : std::vector<std::vector<QVariant>> {});
        });
        // The closing \b matters: an underscore counts as a word character, so
        // BANCO_PRODUTO_FINANCEIRO does not match this pattern and its inserts go to their own
        // handler.
        server.addAffected(QStringLiteral("^(INSERT INTO|UPDATE) NORVA_FIN\\.BANCO\\b"), 1);
        server.addHandler(QStringLiteral("FROM norva_fin\\.tipo_codbar WHERE codigo_banco"), [this](Call& c) {
            return tipos.select(QStringLiteral("CODIGO_BANCO"), c.value(QStringLiteral("codigo_banco")));
        });
        // Looks for another default type of the same bank, reading the row by position: r[0] is
        // the key, r[1] the bank, r[3] the default flag. Marking a new type of bank 237 as default
        // finds type 10; saving type 10 itself finds nothing, since its own key is left out.
        // Reordering the columns of tipos would break this.
        server.addHandler(QStringLiteral("CODIGO_BARRA_PADRAO = 1 AND CODIGO_BANCO"), [this](Call& c) {
            const auto outros = tipos.find([&](const db::scripted::Row& r) {
                return r[3].toDouble() == 1 && r[1] == c.value(QStringLiteral("codigo_banco"))
                    && r[0] != c.value(QStringLiteral("id_tipo_codbar"));
            });
            return tipos.select(outros, { QStringLiteral("ID_TIPO_CODBAR") });
        });
        // Whether a bank exists is asked of mundo.bancos and not of the bancos table, which holds
        // just 237. The copy test depends on it: 341 has to be found and 999 must not be. The
        // anchors keep the pattern to this exact statement.
        server.addHandler(
            QStringLiteral("^SELECT 1 FROM NORVA_FIN\\.BANCO WHERE CODIGO_BANCO = :codigo_banco$"),
            [this](Call& c) {
                const int codigo = c.value(QStringLiteral("codigo_banco")).toInt();
                return Answer::result({ { "1", FieldType::Float } },
                    mundo.bancos.contains(codigo) ? std::vector<std::vector<QVariant>> { { 1.0 } }
                                                  : std::vector<std::vector<QVariant>> {});
            });
        // The field list of a type comes back empty for whichever type is asked, so the number of
        // fields is told by the COUNT answer further down and not by these rows.
        server.addResult(QStringLiteral("FROM Norva_Fin\\.v_Config_Boleto WHERE ID_TIPO_CODBAR"),
            { { "SEQUENCIAL_CONFIG_BOLETO", FieldType::Float }, { "CODIGO_BANCO", FieldType::Float },
                { "ID_TIPO_CODBAR", FieldType::Float }, { "ORDEM", FieldType::Float },
                { "DESCRICAO", FieldType::String }, { "NOME_CAMPO", FieldType::String },
                { "POSICAO", FieldType::Float }, { "TAMANHO", FieldType::Float },
                { "TIPO", FieldType::Float }, { "DESCRICAO_TIPO", FieldType::String } },
            {});
        // A fixed answer, not a counter: two fields added in one test would both receive 7001. The
        // other NEXTVAL answers of this fixture work the same way.
        server.addResult(QStringLiteral("SQ_CONFIG_BOLETO\\.NEXTVAL FROM DUAL"),
            { { "NEXTVAL", FieldType::Float } }, { { 7001.0 } });
        // Agrees with type 11 having two field rows: the highest order is 2, and 2 + 1 gives 3.
        // The number is the same for any type, so the field test also checks which type the query
        // was bound to.
        server.addResult(QStringLiteral("NVL\\(MAX\\(ORDEM\\), 0\\) \\+ 1"),
            { { "ORDEM", FieldType::Float } }, { { 3.0 } });
        // The comparison is case-sensitive, so valor_documento is not found while VALOR_DOCUMENTO
        // is. The modality's key is listed as an existing column on purpose of the field test: its
        // refusal there cannot come from an empty answer to this query.
        server.addHandler(QStringLiteral("FROM ALL_TAB_COLUMNS .* COLUMN_NAME = :nome_campo"), [](Call& c) {
            const QStringList colunas = { "VALOR_DOCUMENTO", "ID_TITULO_PAGAR_MODALIDADE", "VALOR" };
            return Answer::result({ { "1", FieldType::Float } },
                colunas.contains(c.value(QStringLiteral("nome_campo")).toString())
                    ? std::vector<std::vector<QVariant>> { { 1.0 } }
                    : std::vector<std::vector<QVariant>> {});
        });
        server.addAffected(QStringLiteral("^INSERT INTO Norva_Fin\\.Config_Boleto"), 1);
        // The next key after types 10 and 11.
        server.addResult(
            QStringLiteral("SQ_TIPO_CODBAR\\.NEXTVAL"), { { "NEXTVAL", FieldType::Float } }, { { 12.0 } });
        // Reports two fields for any type, so deleting a type makes the form ask about its fields
        // first.
        server.addResult(QStringLiteral("SELECT COUNT\\(1\\) FROM NORVA_FIN\\.CONFIG_BOLETO"),
            { { "VALOR", FieldType::Float } }, { { 2.0 } });
        // Writes are acknowledged but tipos keeps its two rows, so a later read of the types still
        // finds type 11 after one was added or deleted.
        server.addAffected(
            QStringLiteral("^(INSERT INTO|UPDATE|DELETE FROM) NORVA_FIN\\.(TIPO_CODBAR|CONFIG_BOLETO)"), 1);
        instalaListas();
    }

    // The statement mapping, the histories, the financial products and the look-ups of the lists.
    void instalaListas()
    {
        // Filters by the bank bound to the query and gives no rows while mapas is empty.
        server.addHandler(
            QStringLiteral("FROM NORVA_FIN\\.HISTORICO_CONCILIACAO_EXTRATO H"), [this](Call& c) {
                return mapas.select(QStringLiteral("CODIGO_BANCO"), c.value(QStringLiteral("codigo_banco")));
            });
        // Returns the type beside the description, which is what allows a code of the wrong kind
        // to be told from an unknown one: 99 gives no row, 20 gives TARIFA with type D.
        server.addHandler(QStringLiteral("WHERE H\\.CODIGO_HISTORICO_BANCARIO = :codigo"), [this](Call& c) {
            return historicos.select(QStringLiteral("CODIGO_HISTORICO_BANCARIO"),
                c.value(QStringLiteral("codigo")), { QStringLiteral("DESCRICAO"), QStringLiteral("TIPO") });
        });
        // Lists the histories of one kind. With D bound it returns the single row TARIFA, 20,
        // which is why the debit look-up can be accepted without choosing a row first.
        server.addHandler(QStringLiteral("AND E\\.TIPO = :tipo"), [this](Call& c) {
            return historicos.select(QStringLiteral("TIPO"), c.value(QStringLiteral("tipo")),
                { QStringLiteral("DESCRICAO"), QStringLiteral("CODIGO_HISTORICO_BANCARIO") });
        });
        server.addResult(QStringLiteral("SQ_HISTOR_CONCILIACAO_EXTRATO\\.NEXTVAL"),
            { { "NEXTVAL", FieldType::Float } }, { { 601.0 } });
        server.addAffected(
            QStringLiteral("^(INSERT INTO|UPDATE|DELETE FROM) NORVA_FIN\\.HISTORICO_CONCILIACAO_EXTRATO"), 1);
        // Reads ligados on each call, and the insert and delete handlers below do change that
        // table, so a bank opened again shows the links as stored by then.
        server.addHandler(
            QStringLiteral("FROM NORVA_FIN\\.BANCO_PRODUTO_FINANCEIRO B, NORVA_FIN\\.PRODUTO_FINANCEIRO P"),
            [this](Call& c) {
                return ligados.select(
                    QStringLiteral("CODIGO_BANCO"), c.value(QStringLiteral("codigo_banco")));
            });
        // The look-up answers as the database would: the products no link of the bank names.
        server.addHandler(
            QStringLiteral("WHERE NOT EXISTS \\(SELECT 1 FROM NORVA_FIN\\.BANCO_PRODUTO_FINANCEIRO"),
            [this](Call& c) {
                const QVariant banco = c.value(QStringLiteral("codigo_banco"));
                // Keeps a product when no link has both its key and this bank. For bank 237,
                // product 1 drops out through link 801, product 2 stays because link 802 belongs
                // to 341, and product 3 stays because nothing links it.
                return produtos.select(produtos.find([&](const db::scripted::Row& p) {
                    return ligados
                        .find([&](const db::scripted::Row& l) { return l[1] == p[0] && l[2] == banco; })
                        .empty();
                }));
            });
        // The parameter is named by its position, so the key is read under the name "1".
        server.addHandler(
            QStringLiteral(
                "^SELECT DESCRICAO FROM NORVA_FIN\\.PRODUTO_FINANCEIRO WHERE ID_PRODUTO_FINANCEIRO = :1$"),
            [this](Call& c) {
                return produtos.select(QStringLiteral("ID_PRODUTO_FINANCEIRO"), c.value(QStringLiteral("1")),
                    { QStringLiteral("DESCRICAO") });
            });
        server.addResult(QStringLiteral("SQ_BANCO_PRODUTO_FINANCEIRO\\.NEXTVAL"),
            { { "NEXTVAL", FieldType::Float } }, { { 803.0 } });
        // Unlike most writes here, this one really stores the row, so that reopening the bank can
        // prove the link was saved. The description is not among the values set, as the statement
        // is read for its three keys alone.
        server.addHandler(
            QStringLiteral("^INSERT INTO NORVA_FIN\\.BANCO_PRODUTO_FINANCEIRO"), [this](Call& c) {
                ligados.insert(QVariantMap {
                    { "ID_BANCO_PRODUTO_FINANCEIRO", c.value(QStringLiteral("ID_BANCO_PRODUTO_FINANCEIRO")) },
                    { "ID_PRODUTO_FINANCEIRO", c.value(QStringLiteral("ID_PRODUTO_FINANCEIRO")) },
                    { "CODIGO_BANCO", c.value(QStringLiteral("CODIGO_BANCO")) } });
                return Answer::affected(1);
            });
        // The row is found by the OLD_ parameter, which carries the key as it was read, and the
        // affected count is the number of rows really removed: 1 for link 801, 0 for a key that is
        // not there.
        server.addHandler(
            QStringLiteral("^DELETE FROM NORVA_FIN\\.BANCO_PRODUTO_FINANCEIRO"), [this](Call& c) {
                return Answer::affected(ligados.remove(QStringLiteral("ID_BANCO_PRODUTO_FINANCEIRO"),
                    c.value(QStringLiteral("OLD_ID_BANCO_PRODUTO_FINANCEIRO"))));
            });
        // The same \b as for bank inserts keeps deletions of product links away from this answer,
        // which would report a row without removing the link.
        server.addAffected(QStringLiteral("^DELETE FROM NORVA_FIN\\.BANCO\\b"), 1);
        // The typed search word is ignored and bank 341 is returned each time, so accepting the
        // look-up gives 341 and its name. The field names are the headings used as aliases in the
        // query.
        server.addHandler(QStringLiteral("FROM NORVA_FIN\\.Banco WHERE NOME LIKE :WordSearch"), [](Call&) {
            return Answer::result({ { "Nome", FieldType::String }, { "Código", FieldType::Float } },
                { { QStringLiteral("ITAU UNIBANCO S.A."), 341.0 } });
        });
        // VALOR_DOCUMENTO comes second, so a test that wants it has to locate it; accepting the
        // first row would give CODIGO_BARRAS.
        server.addHandler(
            QStringLiteral("SELECT COLUMN_NAME \"Nome do Campo\" FROM ALL_TAB_COLUMNS"), [](Call&) {
                return Answer::result({ { "Nome do Campo", FieldType::String } },
                    { { QStringLiteral("CODIGO_BARRAS") }, { QStringLiteral("VALOR_DOCUMENTO") } });
            });
    }

    using Jogada = std::function<void(TF_Banco&)>;

    // The registry opened from a stored modality's "Cadastrar Bancos", and the modality form back.
    void noRegistro(const Jogada& play)
    {
        mundo.modalidades = { modalidade(61, 1044) };
        TF_Titulo_Pagar lista(nullptr);
        // What is to happen in a form is registered before the click that opens it, so the code
        // nests in the order the forms open. The click returns once the opened form has been
        // closed, which is why the checks on the state left behind can follow it directly.
        abreModalidades(lista, [&](TF_Titulo_Pagar_Detalhe& t) {
            host.expectForm(QStringLiteral("TF_Titulo_Pagar_Detalhe_Modalidade"), [&](ui::Form& f) {
                auto& m = static_cast<TF_Titulo_Pagar_Detalhe_Modalidade&>(f);
                host.expectForm(QStringLiteral("TF_Banco"), [&](ui::Form& r) {
                    auto& registro = static_cast<TF_Banco&>(r);
                    // The global points at the open registry, and is null again after the closing
                    // click has returned, as checked below.
                    EXPECT_EQ(F_Banco, &registro);
                    play(registro);
                    // The registry is closed here, after play. A test must therefore leave it open
                    // and close just the forms it opened itself.
                    ui::person::click(registro.B_Sair);
                });
                ui::person::click(m.SpeedButton7);
                EXPECT_EQ(F_Banco, nullptr);
                EXPECT_TRUE(m.Visible());
                ui::person::click(m.B_Sair);
            });
            // Opens the modality form, for which the expectation above is already waiting.
            ui::person::click(t.SpeedButton2);
        });
    }

    // Bank 237 altered in the registry.
    void noBanco(const std::function<void(TF_Banco_Detalhe&)>& play)
    {
        // Unlike noRegistro, this does not close the form it hands over: play has to end with
        // B_Sair or B_Grava. Since the form is opened once, tests that need it twice go through
        // noRegistro and click B_Altera themselves.
        noRegistro([&](TF_Banco& registro) {
            host.expectForm(QStringLiteral("TF_Banco_Detalhe"),
                [&](ui::Form& f) { play(static_cast<TF_Banco_Detalhe&>(f)); });
            ui::person::click(registro.B_Altera);
        });
    }
};

// The preview's document is dumped to text while the preview is open and kept in paginas, so the
// checks can run after it has closed. The deletion is then tried with both answers, and the log
// shows which one reached the database.
TEST_F(Banco, TheRegistryPrintsItsListAndDeletesABankOnlyWhenConfirmed)
{
    noRegistro([&](TF_Banco& registro) {
        QString paginas;
        host.expectForm(QStringLiteral("TF_Preview"), [&](ui::Form& form) {
            auto& preview = static_cast<TF_Preview&>(form);
            paginas = preview.ppViewer1.document().dump();
            ui::person::click(preview.B_Sair);
        });
        ui::person::click(registro.B_Print);
        EXPECT_TRUE(paginas.contains(QStringLiteral("Listagem Banco"))) << paginas.toStdString();
        EXPECT_TRUE(paginas.contains(QStringLiteral("BANCO BRADESCO S.A.")));
        // No comes first: the count stays at 0, then rises to 1 after Yes. As the log is
        // cumulative, the reverse order would leave 1 in both rounds and fail the check for No.
        for (int resposta : { ui::mrNo, ui::mrYes }) {
            host.expectMessage(QStringLiteral("Deseja excluir registro?"), resposta, ui::mtConfirmation);
            ui::person::click(registro.B_Exclui);
            EXPECT_EQ(enviados(QStringLiteral("^DELETE FROM NORVA_FIN\\.BANCO\\b")).size(),
                resposta == ui::mrYes ? 1u : 0u);
        }
    });
    // A single statement in total, bound to the key of the row that was current in the list.
    const auto exclusoes = enviados(QStringLiteral("^DELETE FROM NORVA_FIN\\.BANCO\\b"));
    ASSERT_EQ(exclusoes.size(), 1u);
    EXPECT_EQ(param(*exclusoes[0], "OLD_CODIGO_BANCO").toDouble(), 237.0);
}

// Each element of the cheque opens its own position form, which places that element alone; the
// year form also chooses its digits and the due-date form its text. "Sair" keeps what was typed
// last in the edit it leaves.
TEST_F(Banco, EachChequeElementPlacesItsOwnLineAndColumn)
{
    noBanco([&](TF_Banco_Detalhe& d) {
        ui::person::choose(d.PageControl1, d.TabCheque);
        // The order has to match banco::kPosicoesCheque, because index i pairs a button here with
        // the form class, title and column names there. A new element needs an entry in both
        // places and a higher bound in the two loops below.
        ui::SpeedButton* const botoes[] = { &d.b_valor, &d.b_extenso1, &d.b_extenso2, &d.b_nominal,
            &d.b_cidade, &d.b_ano, &d.btVencimento };
        for (int i = 0; i < 7; ++i) {
            const PosicaoCheque& p = banco::kPosicoesCheque[i];
            SCOPED_TRACE(p.classe);
            // The seven forms are told apart by their class name, while the cast goes to the type
            // they share. A button opening the wrong form fails on the name, and a wrong heading
            // fails on the caption check.
            host.expectForm(QString::fromLatin1(p.classe), [&](ui::Form& f) {
                auto& posicao = static_cast<TF_Detalhe_Banco_Cheque&>(f);
                EXPECT_EQ(posicao.Caption(), QString::fromUtf8(p.titulo));
                if (p.extra != PosicaoCheque::Extra::Vencimento) {
                    EXPECT_TRUE(posicao.edtLinha.Focused());
                }
                ui::person::fill(posicao.edtLinha, QString::number(i + 1));
                ui::person::press(posicao.edtLinha, QStringLiteral("Enter"));
                if (p.extra == PosicaoCheque::Extra::Ano) {
                    // The stored 4 selects this entry; choosing "2 - AA" has to come back as the
                    // number 2 in the update.
                    EXPECT_EQ(posicao.cbCasasAno.Text(), QStringLiteral("4 - AAAA"));
                    ui::person::choose(posicao.cbCasasAno, QStringLiteral("2 - AA"));
                }
                if (p.extra == PosicaoCheque::Extra::Vencimento) {
                    EXPECT_EQ(posicao.edtDescricao.Text(), QStringLiteral("BOM PARA "));
                    ui::person::fill(posicao.edtDescricao, QStringLiteral("VENCE EM "));
                }
                // The column typed last is written when "Sair" takes the focus away.
                ui::person::fill(posicao.edtColuna, QString::number(i + 10));
                ui::person::click(posicao.B_Sair);
            });
            ui::person::click(*botoes[i]);
            EXPECT_TRUE(d.Visible());
        }
        // The position forms send nothing themselves. One save of the bank carries the positions
        // of the seven elements, the year digits and the text, hence the single update expected
        // below.
        ui::person::click(d.B_Grava);
    });
    const auto updates = enviados(QStringLiteral("^UPDATE NORVA_FIN\\.BANCO"));
    ASSERT_EQ(updates.size(), 1u);
    for (int i = 0; i < 7; ++i) {
        const PosicaoCheque& p = banco::kPosicoesCheque[i];
        // The table supplies the parameter names, so each element is checked against its own line
        // and column.
        EXPECT_EQ(param(*updates[0], p.linha).toDouble(), i + 1) << p.linha;
        EXPECT_EQ(param(*updates[0], p.coluna).toDouble(), i + 10) << p.coluna;
    }
    EXPECT_EQ(param(*updates[0], "ANO_QUANTIDADE_CASAS").toDouble(), 2.0);
    // The trailing space must survive the edit and the save.
    EXPECT_EQ(param(*updates[0], "DESCRICAO_VENCIMENTO").toString(), QStringLiteral("VENCE EM "));
}

// A statement text needs its description; its credit history must exist and be a credit, its
// debit history a debit; the debit look-up lists debits. The bank is saved before the first text.
TEST_F(Banco, AStatementTextNamesACreditAndADebitHistoryOfTheirKinds)
{
    noBanco([&](TF_Banco_Detalhe& d) {
        ui::person::choose(d.PageControl1, d.TabExtrato);
        host.expectForm(QStringLiteral("TF_Banco_Detalhe_Extrato_Bancario"), [&](ui::Form& f) {
            auto& m = static_cast<TF_Banco_Detalhe_Extrato_Bancario&>(f);
            // A new text starts in the description with its check box on; nobody touches the box
            // afterwards, so the 1 stored in ATUALIZA_EXTRATO is this starting value.
            EXPECT_TRUE(m.DBEdit1.Focused());
            EXPECT_TRUE(m.DBCheckBox1.Checked());
            // Saving without a description is refused and the form stays open, so the same record
            // can be completed below.
            host.expectMessage(QString::fromUtf8(banco::kDescricaoObrigatoria), ui::mrOk, ui::mtInformation);
            ui::person::click(m.B_Grava);
            EXPECT_TRUE(m.Visible());
            // Typed in small letters and stored as "TARIFA DOC", which shows the text is turned to
            // capitals on its way to the insert.
            ui::person::fill(m.DBEdit1, QStringLiteral("tarifa doc"));
            struct Caso {
                ui::DBEdit* edit;
                const char* codigo;
                const char* recusa;
            };
            // The order counts. The credit edit goes from an unknown code through a debit one to
            // 10, which is accepted and later stored; the debit edit ends on a refused code, which
            // the look-up then replaces with 20.
            const Caso casos[] = { { &m.DBEdit2, "99", "Histórico Bancário Inexistente." },
                { &m.DBEdit2, "20", "Histórico Bancário não é do tipo 'Crédito'." },
                { &m.DBEdit2, "10", nullptr },
                { &m.DBEdit3, "10", "Histórico Bancário não é do tipo 'Débito'." } };
            for (const Caso& c : casos) {
                SCOPED_TRACE(c.codigo);
                ui::person::fill(*c.edit, QString::fromLatin1(c.codigo));
                if (c.recusa)
                    host.expectMessage(QString::fromUtf8(c.recusa), ui::mrOk, ui::mtInformation);
                ui::person::press(*c.edit, QStringLiteral("Tab"));
                // A refusal keeps the focus in the edit, while an accepted code lets Tab move on.
                // One comparison covers both, since recusa is null just for the accepted case.
                EXPECT_EQ(c.edit->Focused(), c.recusa != nullptr);
            }
            EXPECT_EQ(m.DBText1.Caption(), QStringLiteral("DEPÓSITO"));
            // The look-up appears in the shared form owned by the fixture, so the callback works
            // on pesquisa and ignores its argument. One record means the credit history was
            // filtered out.
            host.expectForm(QStringLiteral("TF_PesquisaGlobal"), [&](ui::Form&) {
                EXPECT_EQ(pesquisa->Query.RecordCount(), 1);
                ui::person::click(pesquisa->B_OK);
            });
            ui::person::press(m.DBEdit3, QStringLiteral("F3"));
            EXPECT_EQ(m.DBText2.Caption(), QStringLiteral("TARIFA"));
            ui::person::click(m.B_Grava);
        });
        ui::person::click(d.b_adiciona);
        // The scripted insert leaves mapas empty, so the record counted here is the one the form's
        // dataset holds and not one read back.
        EXPECT_EQ(d.Q_HistConcBanco.RecordCount(), 1);
        ui::person::click(d.B_Sair);
    });
    // The detail form was left by B_Sair and not by B_Grava, so this one update is the save made
    // before the text could be added.
    EXPECT_EQ(enviados(QStringLiteral("^UPDATE NORVA_FIN\\.BANCO")).size(), 1u);
    const auto insercoes = enviados(QStringLiteral("^INSERT INTO NORVA_FIN\\.HISTORICO_CONCILIACAO_EXTRATO"));
    ASSERT_EQ(insercoes.size(), 1u);
    const LogEntry& i = *insercoes[0];
    EXPECT_EQ(param(i, "ID_HISTOR_CONCILIACAO_EXTRATO").toDouble(), 601.0);
    EXPECT_EQ(param(i, "CODIGO_BANCO").toDouble(), 237.0);
    EXPECT_EQ(param(i, "HISTORICO_CORRESPONDENTE").toString(), QStringLiteral("TARIFA DOC"));
    EXPECT_EQ(param(i, "CODIGO_HISTORICO_BANCARIO").toDouble(), 10.0);
    EXPECT_EQ(param(i, "CODIGO_HISTORICO_BANCARIO_DEB").toDouble(), 20.0);
    EXPECT_EQ(param(i, "ATUALIZA_EXTRATO").toDouble(), 1.0);
    EXPECT_EQ(param(i, "FORMA_BUSCA_HIST_BANCARIO").toDouble(), 0.0);
}

// The look-up offers the products the bank does not offer yet; a chosen one and a removal are
// stored at once, and the bank opened again lists what is stored.
TEST_F(Banco, TheProductLookUpLeavesLinkedProductsOutAndLinksAreStoredAtOnce)
{
    noRegistro([&](TF_Banco& registro) {
        host.expectForm(QStringLiteral("TF_Banco_Detalhe"), [&](ui::Form& f) {
            auto& d = static_cast<TF_Banco_Detalhe&>(f);
            ui::person::choose(d.PageControl1, d.TabProdutos);
            // Just link 801, for product 1; link 802 belongs to bank 341.
            EXPECT_EQ(d.Q_ProdutoFinanceiro.RecordCount(), 1);
            host.expectForm(QStringLiteral("TF_PesquisaGlobal5"), [&](ui::Form&) {
                QStringList oferecidos;
                for (pesquisa5->Query.First(); !pesquisa5->Query.Eof(); pesquisa5->Query.Next())
                    oferecidos << pesquisa5->Query.FieldByName(QStringLiteral("DESCRICAO"))->AsString();
                EXPECT_EQ(
                    oferecidos, QStringList({ QStringLiteral("FUNDO DI"), QStringLiteral("POUPANÇA") }));
                // Moves past FUNDO DI to POUPANÇA, so the test shows that the chosen row is taken
                // and not merely the first. An ASSERT inside a lambda leaves that lambda alone,
                // not the whole test.
                ASSERT_TRUE(pesquisa5->Query.Locate(QStringLiteral("ID_PRODUTO_FINANCEIRO"), 3.0));
                ui::person::click(pesquisa5->B_OK);
            });
            ui::person::click(d.SpeedButton2);
            // Checked while the detail form is still open: the link is written on choosing it and
            // does not wait for the bank to be saved.
            ASSERT_EQ(
                enviados(QStringLiteral("^INSERT INTO NORVA_FIN\\.BANCO_PRODUTO_FINANCEIRO")).size(), 1u);
            // Goes back to the link that was there from the start, so the removal acts on 801 and
            // not on the link just added.
            ASSERT_TRUE(d.Q_ProdutoFinanceiro.Locate(QStringLiteral("ID_PRODUTO_FINANCEIRO"), 1.0));
            // Declining first and accepting second gives one deletion in all, which is what the
            // count at the end of the test requires.
            for (int resposta : { ui::mrNo, ui::mrYes }) {
                host.expectMessage(
                    QStringLiteral("Deseja excluir o registro ?"), resposta, ui::mtConfirmation);
                ui::person::click(d.SpeedButton4);
            }
            ui::person::click(d.B_Sair);
        });
        ui::person::click(registro.B_Altera);
        // A fresh expectation for the second opening. Link 801 was removed and 803 inserted, so
        // one product is left, number 3; this is read from ligados again and does not rest on the
        // first form's state.
        host.expectForm(QStringLiteral("TF_Banco_Detalhe"), [&](ui::Form& f) {
            auto& d = static_cast<TF_Banco_Detalhe&>(f);
            ASSERT_EQ(d.Q_ProdutoFinanceiro.RecordCount(), 1);
            EXPECT_EQ(
                d.Q_ProdutoFinanceiro.FieldByName(QStringLiteral("ID_PRODUTO_FINANCEIRO"))->AsFloat(), 3.0);
            ui::person::click(d.B_Sair);
        });
        ui::person::click(registro.B_Altera);
    });
    const auto insercoes = enviados(QStringLiteral("^INSERT INTO NORVA_FIN\\.BANCO_PRODUTO_FINANCEIRO"));
    ASSERT_EQ(insercoes.size(), 1u);
    EXPECT_EQ(param(*insercoes[0], "ID_BANCO_PRODUTO_FINANCEIRO").toDouble(), 803.0);
    EXPECT_EQ(param(*insercoes[0], "CODIGO_BANCO").toDouble(), 237.0);
    const auto exclusoes = enviados(QStringLiteral("^DELETE FROM NORVA_FIN\\.BANCO_PRODUTO_FINANCEIRO"));
    ASSERT_EQ(exclusoes.size(), 1u);
    // The key is that of the original link, so the declined attempt did not move the row to be
    // removed.
    EXPECT_EQ(param(*exclusoes[0], "OLD_ID_BANCO_PRODUTO_FINANCEIRO").toDouble(), 801.0);
}

// F3 on the copy's destination lists the banks and shows the chosen one's name; F3 on a field's
// "Campo" lists the modality's columns and names the field with the chosen one.
TEST_F(Banco, TheLookUpsFillTheCopysDestinationBankAndAFieldsColumn)
{
    noBanco([&](TF_Banco_Detalhe& d) {
        ui::person::choose(d.PageControl1, d.TabTiposCodBar);
        // Puts type 11 under the cursor, because both the copy and the change below act on the
        // current type.
        ASSERT_TRUE(d.Q_TipoCodBar.Locate(QStringLiteral("ID_TIPO_CODBAR"), 11.0));
        host.expectForm(QStringLiteral("TF_Copia_Config_Boleto"), [&](ui::Form& f) {
            auto& c = static_cast<TF_Copia_Config_Boleto&>(f);
            host.expectForm(QStringLiteral("TF_PesquisaGlobal"), [&](ui::Form&) {
                // Both look-ups of this test reuse the same form object: the panel is visible for
                // banks and has to be hidden when the column names are shown afterwards.
                EXPECT_TRUE(pesquisa->Panel1.Visible());
                ui::person::click(pesquisa->B_OK);
            });
            ui::person::press(c.edtBanco, QStringLiteral("F3"));
            EXPECT_EQ(c.edtBanco.Text(), QStringLiteral("341"));
            EXPECT_EQ(c.lblNomeBanco.Caption(), QStringLiteral("ITAU UNIBANCO S.A."));
            // Cancelling after the destination was filled must not run the copy, which is why the
            // log is searched for a DECLARE block right after.
            ui::person::click(c.B_Cancela);
        });
        ui::person::click(d.b_copiaTpCodBar);
        EXPECT_TRUE(enviados(QStringLiteral("^DECLARE")).empty());
        host.expectForm(QStringLiteral("TF_TipoCodBar"), [&](ui::Form& t) {
            auto& tipo = static_cast<TF_TipoCodBar&>(t);
            host.expectForm(QStringLiteral("TF_Config_Boleto"), [&](ui::Form& c) {
                auto& campo = static_cast<TF_Config_Boleto&>(c);
                host.expectForm(QStringLiteral("TF_PesquisaGlobal"), [&](ui::Form&) {
                    EXPECT_EQ(pesquisa->Caption(), QStringLiteral("Nome do Campo"));
                    EXPECT_FALSE(pesquisa->Panel1.Visible());
                    // The dataset's field is named by the quoted alias of the query, so the
                    // heading with its spaces serves as the field name.
                    ASSERT_TRUE(pesquisa->Query.Locate(
                        QStringLiteral("Nome do Campo"), QStringLiteral("VALOR_DOCUMENTO")));
                    ui::person::click(pesquisa->B_OK);
                });
                ui::person::press(campo.edtCampo, QStringLiteral("F3"));
                EXPECT_EQ(campo.edtCampo.Text(), QStringLiteral("VALOR_DOCUMENTO"));
                // Drops the field record being added before closing, so that nothing is left
                // pending. The look-up result was all this test needed.
                campo.MainTable->Cancel();
                campo.Close();
            });
            ui::person::click(tipo.b_adiciona);
            // The type opened for changing is dropped in the same way, so its form closes without
            // a save.
            tipo.MainTable->Cancel();
            tipo.Close();
        });
        ui::person::click(d.bt_ModificaTpCodBar);
        ui::person::click(d.B_Sair);
    });
}

// The few values typed here are the number, the ISPB code and a starting number of 0. The
// remaining values asserted on the insert come from the form, so this test pins down the defaults
// of a new bank.
TEST_F(Banco, ANewBankTakesItsDefaultsAndTheNameOfANumberAlreadyRegistered)
{
    noRegistro([&](TF_Banco& registro) {
        host.expectForm(QStringLiteral("TF_Banco_Detalhe"), [&](ui::Form& f) {
            auto& d = static_cast<TF_Banco_Detalhe&>(f);
            // The number is open to typing for a new bank; for a stored one the same edit is
            // read-only.
            EXPECT_FALSE(d.DBEdit1.ReadOnly());
            ui::person::fill(d.DBEdit1, QStringLiteral("341"));
            // The name is expected once the focus has left the number edit, without anything
            // having been typed in the name.
            ui::person::focus(d.DBEdit3);
            EXPECT_EQ(d.DBEdit2.Text(), QStringLiteral("ITAU UNIBANCO S.A."));
            // The second and fourth characters are the letter O and not a zero. They are dropped
            // and the digits 6, 7, 1, 1, 9, 0 remain, giving 671190.
            ui::person::type(d.edtCodigoISPB, QStringLiteral("6O7O1190"));
            EXPECT_EQ(d.edtCodigoISPB.Text(), QStringLiteral("671190"));
            // A starting number of 0 is not kept: the insert below carries 1.
            ui::person::fill(d.edtNumeroInicial, QStringLiteral("0"));
            ui::person::click(d.B_Grava);
        });
        ui::person::click(registro.B_Novo);
    });
    const auto inserts = enviados(QStringLiteral("^INSERT INTO NORVA_FIN\\.BANCO"));
    ASSERT_EQ(inserts.size(), 1u);
    const LogEntry& i = *inserts[0];
    EXPECT_EQ(param(i, "CODIGO_BANCO").toDouble(), 341.0);
    // Bank 237, current in the list when B_Novo is clicked, has PAGFOR here, so the value is a
    // default and not a copy of the current bank.
    EXPECT_EQ(param(i, "LEIAUTE_PAGFOR").toString(), QStringLiteral("CNAB 240"));
    EXPECT_EQ(param(i, "NUMERO_INICIAL_REMESSA_PAGFOR").toDouble(), 1.0);
    EXPECT_EQ(param(i, "ANO_QUANTIDADE_CASAS").toDouble(), 4.0);
    EXPECT_EQ(param(i, "DESCRICAO_VENCIMENTO").toString(), QStringLiteral("BOM PARA "));
    EXPECT_EQ(param(i, "BANCO_CORRESPONDENTE").toDouble(), 0.0);
    EXPECT_EQ(param(i, "TIPO_NUMERACAO_BOLETO").toString(), QStringLiteral("B"));
    EXPECT_EQ(param(i, "NUMERO_DOCUMENTO_BOLETO").toString(), QStringLiteral("T"));
    EXPECT_EQ(param(i, "CODIGO_ISPB").toString(), QStringLiteral("671190"));
    // The line of the value starts at 0, while the line of the due date is left null. Giving the
    // two the same default would fail one of these checks.
    EXPECT_EQ(param(i, "LINHA_VALOR").toDouble(), 0.0);
    EXPECT_TRUE(param(i, "LINHA_VENCIMENTO").isNull());
}

// The number of a stored bank is the key its modalities, types, branches and accounts name: it
// stays; a homologated bank also keeps its name and correspondent flag.
TEST_F(Banco, AStoredBanksNumberStaysAndAHomologatedBankKeepsItsNameToo)
{
    // The whole path from the modality list is walked once per state, because the flag has to be
    // set before the detail form asks whether the bank is homologated.
    for (bool h : { false, true }) {
        SCOPED_TRACE(h ? "homologated" : "not homologated");
        homologado = h;
        noRegistro([&](TF_Banco& registro) {
            host.expectForm(QStringLiteral("TF_Banco_Detalhe"), [&](ui::Form& f) {
                auto& d = static_cast<TF_Banco_Detalhe&>(f);
                EXPECT_TRUE(d.DBEdit1.ReadOnly());
                // The name edit turns read-only and the check box is disabled, so the two are
                // tested through different properties. The remittance edit stays enabled in both
                // rounds.
                EXPECT_EQ(d.DBEdit2.ReadOnly(), h);
                EXPECT_EQ(d.DBCheckBox1.Enabled(), !h);
                EXPECT_TRUE(d.edtGeraRemessa.Enabled());
                // Typed in capitals and expected in small letters in the update: the name is
                // converted before it is stored.
                ui::person::fill(d.edtGeraRemessa, QStringLiteral("NORVA_FIN.PKG_PAGFOR.GERA"));
                ui::person::click(d.B_Grava);
            });
            ui::person::click(registro.B_Altera);
        });
    }
    // One update for each round, as the log covers both. The homologated bank can thus still be
    // saved with its other data changed.
    const auto updates = enviados(QStringLiteral("^UPDATE NORVA_FIN\\.BANCO"));
    ASSERT_EQ(updates.size(), 2u);
    EXPECT_EQ(param(*updates[0], "OLD_CODIGO_BANCO").toDouble(), 237.0);
    EXPECT_EQ(param(*updates[0], "REMESSA_PAGAMENTO_ELETRONICO").toString(),
        QStringLiteral("norva_fin.pkg_pagfor.gera"));
}

// On bank 237's types: a second default is refused, a plain new type is stored under the next key;
// deleting a type with fields asks once, declining keeps it and its fields, accepting removes both
// in one transaction.
TEST_F(Banco, ABanksTypesKeepOneDefaultAndATypeGoesWithItsFields)
{
    noRegistro([&](TF_Banco& registro) {
        host.expectForm(QStringLiteral("TF_Banco_Detalhe"), [&](ui::Form& f) {
            auto& d = static_cast<TF_Banco_Detalhe&>(f);
            ui::person::choose(d.PageControl1, d.TabTiposCodBar);
            EXPECT_EQ(d.Q_TipoCodBar.RecordCount(), 2);
            host.expectForm(QStringLiteral("TF_TipoCodBar"), [&](ui::Form& t) {
                auto& tipo = static_cast<TF_TipoCodBar&>(t);
                ui::person::fill(tipo.DBEdit1, QStringLiteral("SEGUNDO PADRÃO"));
                // Marks the new type as default while type 10 already is, so the save is refused
                // and the form stays open with what was typed.
                ui::person::click(tipo.DBCheckBox1);
                host.expectMessage(QString::fromUtf8(banco::kJaExistePadrao), ui::mrOk, ui::mtInformation);
                ui::person::click(tipo.B_Grava);
                EXPECT_TRUE(tipo.Visible());
                // The second click takes the mark off again, and the next save goes through; this
                // is why the insert below carries 0 in CODIGO_BARRA_PADRAO.
                ui::person::click(tipo.DBCheckBox1);
                ui::person::click(tipo.B_Grava);
            });
            ui::person::click(d.bt_AdicionaTpCodBar);
            // The cursor is placed explicitly, since a type was added just before and the deletion
            // acts on the current row.
            ASSERT_TRUE(d.Q_TipoCodBar.Locate(QStringLiteral("ID_TIPO_CODBAR"), 11.0));
            const QString pergunta = QStringLiteral("Existem registros de campos para esse tipo de "
                                                    "CodBar.\rDeseja excluir eles para poder continuar?");
            host.expectMessage(pergunta, ui::mrNo, ui::mtConfirmation);
            ui::person::click(d.bt_ExcluirTpCodBar);
            // Declining must send no deletion whatsoever, neither for the fields nor for the type.
            EXPECT_TRUE(enviados(QStringLiteral("^DELETE")).empty());
            host.expectMessage(pergunta, ui::mrYes, ui::mtConfirmation);
            ui::person::click(d.bt_ExcluirTpCodBar);
            ui::person::click(d.B_Sair);
        });
        ui::person::click(registro.B_Altera);
    });
    const auto insercoes = enviados(QStringLiteral("^INSERT INTO NORVA_FIN\\.TIPO_CODBAR"));
    ASSERT_EQ(insercoes.size(), 1u);
    EXPECT_EQ(param(*insercoes[0], "ID_TIPO_CODBAR").toDouble(), 12.0);
    EXPECT_EQ(param(*insercoes[0], "CODIGO_BANCO").toDouble(), 237.0);
    EXPECT_EQ(param(*insercoes[0], "CODIGO_BARRA_PADRAO").toDouble(), 0.0);
    const auto exclusoes = enviados(QStringLiteral("^DELETE FROM NORVA_FIN\\.(CONFIG_BOLETO|TIPO_CODBAR)"));
    // One statement per table, and the log keeps the order of sending. The fields go first, so
    // that none is left pointing at a type already removed; the last check holds that order.
    ASSERT_EQ(exclusoes.size(), 2u);
    EXPECT_EQ(param(*exclusoes[0], "id_tipo_codbar").toDouble(), 11.0);
    EXPECT_TRUE(exclusoes[0]->text.contains(QLatin1String("CONFIG_BOLETO")));
}

// The copy of a type: a destination that is no bank keeps the dialog open on its number; a bank
// runs the copy block bound to the type and the bank, and a failing block is told with its text.
TEST_F(Banco, ATypeIsCopiedToABankThatExistsAndAFailureIsTold)
{
    // Two answers for the same pattern, used in turn: the first block succeeds and the next one
    // gets the database error. The two copies below have to run in this order.
    server.addAffected(QStringLiteral("^DECLARE"), 1, 1);
    server.addError(QStringLiteral("^DECLARE"), QStringLiteral("ORA-00001: restrição exclusiva violada"));
    noRegistro([&](TF_Banco& registro) {
        host.expectForm(QStringLiteral("TF_Banco_Detalhe"), [&](ui::Form& f) {
            auto& d = static_cast<TF_Banco_Detalhe&>(f);
            ui::person::choose(d.PageControl1, d.TabTiposCodBar);
            ASSERT_TRUE(d.Q_TipoCodBar.Locate(QStringLiteral("ID_TIPO_CODBAR"), 11.0));
            // Opens the dialog on the current type and afterwards checks that the cursor is still
            // on type 11. The second copy relies on that, and it must hold after a success as well
            // as after a failure.
            const auto copia = [&](const std::function<void(TF_Copia_Config_Boleto&)>& play) {
                host.expectForm(QStringLiteral("TF_Copia_Config_Boleto"),
                    [&](ui::Form& c) { play(static_cast<TF_Copia_Config_Boleto&>(c)); });
                ui::person::click(d.b_copiaTpCodBar);
                EXPECT_EQ(d.Q_TipoCodBar.FieldByName(QStringLiteral("ID_TIPO_CODBAR"))->AsFloat(), 11.0);
            };
            copia([&](TF_Copia_Config_Boleto& c) {
                EXPECT_EQ(c.lblTipoCodBar.Caption(), QStringLiteral("11 - CONVÊNIO"));
                // Bank 999 is not in mundo.bancos. The number is refused on OK, the focus returns
                // to the edit, and no block is sent, as the total of two at the end confirms.
                ui::person::fill(c.edtBanco, QStringLiteral("999"));
                host.expectMessage(
                    QStringLiteral("Banco Destino informado (999) não encontrado !\r\nInforme um Banco "
                                   "válido!"),
                    ui::mrOk, ui::mtWarning);
                ui::person::click(c.B_OK);
                EXPECT_TRUE(c.Visible());
                EXPECT_TRUE(c.edtBanco.Focused());
                ui::person::fill(c.edtBanco, QStringLiteral("341"));
                ui::person::press(c.edtBanco, QStringLiteral("Tab"));
                EXPECT_EQ(c.lblNomeBanco.Caption(), QStringLiteral("ITAU UNIBANCO S.A."));
                ui::person::click(c.B_OK);
            });
            // The second run takes the scripted error. Its text has to follow the form's own
            // sentence unchanged after two carriage returns.
            copia([&](TF_Copia_Config_Boleto& c) {
                ui::person::fill(c.edtBanco, QStringLiteral("341"));
                host.expectMessage(
                    QStringLiteral("Problemas ao Copiar Tipo. Processo Cancelado!\r\rORA-00001: "
                                   "restrição exclusiva violada"),
                    ui::mrOk, ui::mtWarning);
                ui::person::click(c.B_OK);
            });
            ui::person::click(d.B_Sair);
        });
        ui::person::click(registro.B_Altera);
    });
    const auto blocos = enviados(QStringLiteral("^DECLARE"));
    // The refused 999 left no trace, and the block that failed is logged like the one that worked,
    // which makes two.
    ASSERT_EQ(blocos.size(), 2u);
    EXPECT_EQ(param(*blocos[0], "id_tipo_codbar_origem").toDouble(), 11.0);
    EXPECT_EQ(param(*blocos[0], "Codigo_Banco_Destino").toDouble(), 341.0);
}

// A new field of type 11 takes the next bar-code order and the bar code; a name that is no column
// warns on leaving it, the modality's key is refused at the save, a column names the field.
TEST_F(Banco, ATypesFieldNamesAModalityColumnAndTakesTheNextOrder)
{
    noRegistro([&](TF_Banco& registro) {
        host.expectForm(QStringLiteral("TF_Banco_Detalhe"), [&](ui::Form& f) {
            auto& d = static_cast<TF_Banco_Detalhe&>(f);
            ui::person::choose(d.PageControl1, d.TabTiposCodBar);
            ASSERT_TRUE(d.Q_TipoCodBar.Locate(QStringLiteral("ID_TIPO_CODBAR"), 11.0));
            host.expectForm(QStringLiteral("TF_TipoCodBar"), [&](ui::Form& t) {
                auto& tipo = static_cast<TF_TipoCodBar&>(t);
                host.expectForm(QStringLiteral("TF_Config_Boleto"), [&](ui::Form& c) {
                    auto& campo = static_cast<TF_Config_Boleto&>(c);
                    // Comes from the scripted answer of highest order plus one, before anything is
                    // typed.
                    EXPECT_EQ(campo.edtOrdem.Text(), QStringLiteral("3"));
                    const QString invalido = QString::fromUtf8(banco::kCampoInvalido);
                    // The right column in small letters: the name is looked up as typed and the
                    // comparison is case-sensitive, so it counts as no column.
                    ui::person::fill(campo.edtCampo, QStringLiteral("valor_documento"));
                    host.expectMessage(invalido, ui::mrOk, ui::mtError);
                    ui::person::press(campo.edtCampo, QStringLiteral("Tab"));
                    // This name does exist as a column for the scripted look-up and is refused all
                    // the same, once on leaving the edit and again on saving. The message is
                    // expected before each of the two actions.
                    ui::person::fill(campo.edtCampo, QStringLiteral("ID_TITULO_PAGAR_MODALIDADE"));
                    host.expectMessage(invalido, ui::mrOk, ui::mtError);
                    ui::person::press(campo.edtCampo, QStringLiteral("Tab"));
                    host.expectMessage(invalido, ui::mrOk, ui::mtError);
                    ui::person::click(campo.B_Grava);
                    EXPECT_TRUE(campo.Visible());
                    ui::person::fill(campo.edtCampo, QStringLiteral("VALOR_DOCUMENTO"));
                    ui::person::press(campo.edtCampo, QStringLiteral("Tab"));
                    // The description was left blank, and naming the field with an accepted column
                    // fills it.
                    EXPECT_EQ(campo.edtDescricao.Text(), QStringLiteral("VALOR_DOCUMENTO"));
                    ui::person::fill(campo.edtPosicao, QStringLiteral("10"));
                    ui::person::fill(campo.edtTamanho, QStringLiteral("10"));
                    ui::person::click(campo.B_Grava);
                });
                ui::person::click(tipo.b_adiciona);
                // The type's own record is dropped after its field was saved, and the insert of
                // the field remains in the log, so a field does not wait for the type to be saved.
                tipo.MainTable->Cancel();
                tipo.Close();
            });
            ui::person::click(d.bt_ModificaTpCodBar);
            ui::person::click(d.B_Sair);
        });
        ui::person::click(registro.B_Altera);
    });
    const auto campos = enviados(QStringLiteral("^INSERT INTO Norva_Fin\\.Config_Boleto"));
    // Three refusals came before, and one insert is allowed: none of the refused names may have
    // reached the database.
    ASSERT_EQ(campos.size(), 1u);
    EXPECT_EQ(param(*campos[0], "SEQUENCIAL_CONFIG_BOLETO").toDouble(), 7001.0);
    EXPECT_EQ(param(*campos[0], "ID_TIPO_CODBAR").toDouble(), 11.0);
    EXPECT_EQ(param(*campos[0], "ORDEM").toDouble(), 3.0);
    EXPECT_EQ(param(*campos[0], "TIPO").toDouble(), 0.0);
    EXPECT_EQ(param(*campos[0], "NOME_CAMPO").toString(), QStringLiteral("VALOR_DOCUMENTO"));
    const auto ordem = enviados(QStringLiteral("NVL\\(MAX\\(ORDEM\\)"));
    // Guards the index on the next line, since reading the first element of an empty list would be
    // undefined. The binding then shows the order was asked for type 11, which the fixed answer of
    // 3 could not prove.
    ASSERT_FALSE(ordem.empty());
    EXPECT_EQ(param(*ordem[0], "id_tipo_codbar").toDouble(), 11.0);
}

} // namespace
