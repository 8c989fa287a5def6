// The checks before a post of an invoice header: each refusal with its message and nothing written,
// the fields the checks complete, and a post made by an import without a user.

#include "purchase/invoices/rules/NotaEntradaVerificacao.h"

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "frame/Rotinas.h"
#include "frame/U_NORVA.h"
#include "platform/core/Abort.h"
#include "platform/core/ScopedValue.h"
#include "platform/db/Field.h"
#include "platform/ui/Person.h"
#include "purchase/invoices/detail/U_Nota_Entrada_Detalhe_Novo.h"
#include "purchase/invoices/list/U_Nota_Entrada_Novo.h"
#include "purchase/invoices/list/U_Nota_Entrada_Novo_Verificacao.h"
#include "testing/invoices/RegrasCategoriaNota.h"
#include "testing/invoices/RegrasDetalheNota.h"
#include "testing/invoices/ServidorNotaEntrada.h"

#include <gtest/gtest.h>

namespace {

using namespace notas_teste;

// Fourteen digits without punctuation, the form the access key needs. The valid invoice carries
// the same text in CGC_FORNECEDOR, so the key's issuer and the typed partner agree until a test
// changes one of them.
const QString kCnpjFornecedor = QStringLiteral("22333444000155");

// A 44-digit NF-e key of state 43, May 2024, with its check digit.
QString chaveNFe(const QString& cnpj, int serie, int numero)
{
    // The parts add up to 43 digits: 6 for state and month, 14 for the CNPJ, 2, 3, 9, 1 and 8.
    // Series 1 becomes 001 and number 1601 becomes 000001601, then 00001601 in the last part. The
    // widths are minimums: a longer number is not cut and would make the key too long.
    const QString base = QStringLiteral("432405") + cnpj + QStringLiteral("55")
        + QStringLiteral("%1").arg(serie, 3, 10, QLatin1Char('0'))
        + QStringLiteral("%1").arg(numero, 9, 10, QLatin1Char('0')) + QStringLiteral("1")
        + QStringLiteral("%1").arg(numero, 8, 10, QLatin1Char('0'));
    return base + CalculaModulo11(base, 9, false);
}

// Midnight of a day in May 2024, the month written into the keys. Since the time is the same
// everywhere, two dates compare equal exactly when their days do.
QDateTime dia(int d)
{
    return QDateTime(QDate(2024, 5, d), QTime(0, 0));
}

// The invoice every case starts from: open, electronic, its key agreeing with the typed data.
QVariantMap notaValida()
{
    // The emission on the 8th comes before the entry on the 9th, and the key is built from the
    // same CNPJ, series and number as the fields. A change to one of these values must be made in
    // the key as well, or each test that starts here begins with a divergence.
    return { { "SEQUENCIAL_NOTA_ENTRADA", 50.0 }, { "CODIGO_EMPRESA", 3.0 }, { "NOTA_ENTRADA", 1601.0 },
        { "SERIE", QStringLiteral("1") }, { "ESPECIE", QStringLiteral("NFE") },
        { "ORIGEM", QStringLiteral("M") }, { "SITUACAO", QStringLiteral("A") }, { "DATA_ENTRADA", dia(9) },
        { "DATA_EMISSAO", dia(8) }, { "CODIGO_FORNECEDOR", 501.0 },
        { "RAZAO_SOCIAL_FORNECEDOR", QStringLiteral("AGROPECUÁRIA BOA VISTA") },
        { "CGC_FORNECEDOR", kCnpjFornecedor }, { "UF_CLIENTE_FORNECEDOR", QStringLiteral("RS") },
        { "CODIGO_MODELO_DOCUMENTO", QStringLiteral("55") }, { "ID_MODELO_DOCUMENTO_EFD", 1.0 },
        { "CHAVE_ACESSO_NFE", chaveNFe(kCnpjFornecedor, 1, 1601) }, { "SEQUENCIAL_CATEGORIA_ENTRADA", 10.0 },
        { "NOME_CATEGORIA", QStringLiteral("COMPRA DE GADO") }, { "VALOR_TOTAL", 1000.0 },
        { "DEVOLUCAO", 0.0 }, { "IMPRIME_NOTA", 0.0 } };
}

// The server of the checks: every table they read, answered from the members below.
class ServidorVerificacao : public ServidorNotaEntrada {
public:
    // The defaults describe an active category that updates the stock and demands nothing more. A
    // test switches on the flag it needs, and the handlers read the values at the time of the
    // call, so the change may come after the form was opened.
    struct Categoria {
        double devolucao = 0, exigeOrdemCompraAnimais = 0, ativa = 1, imprimeNotaDevolucao = 0;
        QString atualizaEstoqueEntrada = QStringLiteral("S");
        double notaComplemento = 0, solicitaNumeroRecepcao = 0, utilizaPermissaoUsuario = 0,
               possuiRecepcaoFisica = 0;
        double informarEquipamentoItem = 0, validarEmissaoOrdemCompra = 0;
    } categoria;
    double duplicatas = 0;
    // The entity of each partner table, and whether an entity is active.
    QMap<QString, double> entidadeDaTabela { { "norva_mat.fornecedor", 900 }, { "norva_fin.cliente", 901 },
        { "norva_ven.transportadora", 902 }, { "norva_rh.funcionario", 903 } };
    // Only the exceptions are listed. An entity that is not in the map counts as active, so a test
    // names just the one it wants refused.
    QMap<double, double> entidadeAtiva;
    bool fornecedorAtivo = true;
    QVariant formaCalculoDifal;
    // Model 1 is electronic and model 2 is not. Tests that want the key out of the way switch the
    // invoice to model 2. A model missing from the map yields 0 and so counts as not electronic.
    QMap<double, double> eletronicoDoModelo { { 1, 1 }, { 2, 0 } };
    // Three situations come from this map: RS has its code, MT is registered with a null code, and
    // a state that is not listed, such as XX, returns no row. The last two lead to different
    // messages.
    QMap<QString, QVariant> orgaoDoEstado { { "RS", 43.0 }, { "MT", QVariant() } };
    double ordensEmitidasDepois = 0;
    bool recepcaoDaNota = false;
    // By default the account has a cost centre but no cost object, and the two counts of 1 mean
    // that the object is permitted and the account valid. A test sets a count to 0 to be refused.
    double possuiObjetoCusto = 0, possuiCentroCusto = 1, objetoPermitido = 1, empenhoValido = 1;
    bool origemDoComplemento = true;
    QString situacaoNFe;
    double numeroNFe = 7001;
    double ordensAnimais = 0;
    std::vector<Row> timbrados;
    double usuarioNaCategoria = 0;
    QVariant recepcaoFisica; // the reception's date; none when null
    double custosSemBem = 0, combustivelIncompleto = 0;

    ServidorVerificacao()
        : ServidorNotaEntrada(QString::fromLatin1(kDataBase))
    {
        // Both helpers are locals of the constructor, while the handlers run long after it has
        // ended. The handlers therefore capture them by value and take only the server object by
        // pointer.
        auto um = [](const char* coluna, const QVariant& valor) {
            return Answer::result({ { coluna, FieldType::Float } }, { { valor } });
        };
        auto quantidade = [um](double n) { return um("QUANTIDADE", n); };
        server.addHandler(
            QStringLiteral("QUANTIDADE FROM norva_mat.nota_entrada n WHERE n.sequencial_nota_entrada <>"),
            [=, this](Call&) { return quantidade(duplicatas); });
        // One handler answers for the four partner tables by taking the table name out of the
        // statement. It is put in small letters to match the keys of the map: NORVA_FIN.CLIENTE
        // becomes norva_fin.cliente and gives 901.
        server.addHandler(QStringLiteral("^SELECT id_entidade FROM (\\S+) WHERE"), [=, this](Call& call) {
            return um("ID_ENTIDADE", entidadeDaTabela.value(call.match().captured(1).toLower()));
        });
        server.addHandler(QStringLiteral("^SELECT ATIVA FROM NORVA_VEN.ENTIDADE"), [=, this](Call& call) {
            return um("ATIVA", entidadeAtiva.value(call.value(QStringLiteral("id_entidade")).toDouble(), 1));
        });
        // The same row is returned whatever category is asked for, so the tests change the
        // category's flags and not the number 10 on the invoice.
        server.addHandler(
            QStringLiteral("FROM NORVA_MAT.CATEGORIA_NOTA_ENTRADA C WHERE C.SEQUENCIAL_CATEGORIA_ENTRADA"),
            [this](Call&) {
                const Categoria& c = categoria;
                return Answer::result(
                    { { "DEVOLUCAO", FieldType::Float }, { "EXIGE_ORDEM_COMPRA_ANIMAIS", FieldType::Float },
                        { "ATIVA", FieldType::Float }, { "IMPRIME_NOTA_DEVOLUCAO", FieldType::Float },
                        { "ATUALIZA_ESTOQUE_ENTRADA", FieldType::String, 1 },
                        { "NOTA_COMPLEMENTO", FieldType::Float },
                        { "SOLICITA_NUMERO_RECEPCAO", FieldType::Float },
                        { "UTILIZA_PERMISSAO_USUARIO", FieldType::Float },
                        { "POSSUI_RECEPCAO_FISICA", FieldType::Float } },
                    { { c.devolucao, c.exigeOrdemCompraAnimais, c.ativa, c.imprimeNotaDevolucao,
                        c.atualizaEstoqueEntrada, c.notaComplemento, c.solicitaNumeroRecepcao,
                        c.utilizaPermissaoUsuario, c.possuiRecepcaoFisica } });
            });
        server.addHandler(
            QStringLiteral("^SELECT VALIDAR_EMISSAO_ORDEM_COMPRA FROM NORVA_MAT.CATEGORIA_NOTA_ENTRADA"),
            [=, this](
                Call&) { return um("VALIDAR_EMISSAO_ORDEM_COMPRA", categoria.validarEmissaoOrdemCompra); });
        server.addHandler(
            QStringLiteral("F.FORMA_CALCULO_DIFAL FROM NORVA_MAT.FORNECEDOR F WHERE"), [this](Call& call) {
                const std::vector<db::Column> colunas { { "CODIGO_FORNECEDOR", FieldType::Float },
                    { "RAZAO_SOCIAL", FieldType::String, 80 }, { "UF", FieldType::String, 2 },
                    { "FORMA_CALCULO_DIFAL", FieldType::String, 5 } };
                // An inactive supplier and a null code both come back as a result without rows.
                // The check sees no difference between a supplier that does not exist and one that
                // was filtered out.
                if (!fornecedorAtivo || call.value(QStringLiteral("CODIGO_FORNECEDOR")).isNull())
                    return Answer::result(colunas);
                return Answer::result(colunas,
                    { { 501.0, QStringLiteral("AGROPECUÁRIA BOA VISTA"), QStringLiteral("RS"),
                        formaCalculoDifal } });
            });
        server.addHandler(
            QStringLiteral("M\\.ELETRONICO FROM NORVA_FIS.MODELO_DOCUMENTO_EFD"), [=, this](Call& call) {
                return um("ELETRONICO",
                    eletronicoDoModelo.value(
                        call.value(QStringLiteral("ID_MODELO_DOCUMENTO_EFD")).toDouble()));
            });
        server.addHandler(QStringLiteral("FROM NORVA_MAT.ESTADO E WHERE E.UF"), [this](Call& call) {
            const QString uf = call.value(QStringLiteral("UF")).toString();
            // A state that is not registered gives no row, while a registered state without a code
            // gives a row holding null. The distinction must be kept, because each has its own
            // refusal.
            if (!orgaoDoEstado.contains(uf))
                return Answer::result({ { "CODIGO_ORGAO_SEFAZ", FieldType::Float } });
            return Answer::result(
                { { "CODIGO_ORGAO_SEFAZ", FieldType::Float } }, { { orgaoDoEstado.value(uf) } });
        });
        server.addHandler(QStringLiteral("norva_mat.v_ordem_compra_entregue"),
            [=, this](Call&) { return quantidade(ordensEmitidasDepois); });
        server.addHandler(
            QStringLiteral("FROM norva_ven.recepcao_produto r WHERE r.numero_nota_entrada"), [this](Call&) {
                return Answer::result({ { "ID_RECEPCAO_PRODUTO", FieldType::Float } },
                    recepcaoDaNota ? std::vector<Row> { { 321.0 } } : std::vector<Row> {});
            });
        server.addHandler(QStringLiteral("FROM NORVA_FIS.CONTA_CONTABIL C WHERE C.CONTA"), [this](Call&) {
            return Answer::result(
                { { "CODIGO_CONTA_CONTABIL", FieldType::Float }, { "POSSUI_OBJETO_CUSTO", FieldType::Float },
                    { "POSSUI_CENTRO_CUSTO", FieldType::Float } },
                { { 4001.0, possuiObjetoCusto, possuiCentroCusto } });
        });
        // The account's single cost object, which the detail form fills in.
        server.addResult(
            QStringLiteral("O\\.CODIGO_OBJETO_CUSTO, O\\.DESCRICAO FROM NORVA_GER\\.OBJETO_CUSTO O"),
            { { "CODIGO_OBJETO_CUSTO", FieldType::Float }, { "DESCRICAO", FieldType::String, 40 } },
            { { 900.0, QStringLiteral("MANUTENÇÃO") } });
        server.addHandler(QStringLiteral("norva_fis.conta_contabil_objeto_custo"),
            [=, this](Call&) { return quantidade(objetoPermitido); });
        server.addHandler(QStringLiteral("FROM NORVA_GER.EMPENHO e"),
            [=, this](Call&) { return quantidade(empenhoValido); });
        server.addHandler(
            QStringLiteral("n.sequencial_nota_entrada FROM norva_mat.nota_entrada n WHERE n.nota_entrada"),
            [this](Call&) {
                return Answer::result({ { "SEQUENCIAL_NOTA_ENTRADA", FieldType::Float } },
                    origemDoComplemento ? std::vector<Row> { { 40.0 } } : std::vector<Row> {});
            });
        // Taking a lock changes no rows, so the statement is acknowledged with a count of zero.
        server.addAffected(QStringLiteral("LOCK TABLE norva_mat.nota_saida IN EXCLUSIVE MODE"), 0);
        // While situacaoNFe is empty, no electronic invoice exists for the row and its SITUACAO is
        // left alone. Setting it to C makes the checks find a cancelled one.
        server.addHandler(QStringLiteral("NORVA_NFE.NOTA_FISCAL NF"), [this](Call&) {
            return Answer::result({ { "SITUACAO", FieldType::String, 1 } },
                situacaoNFe.isEmpty() ? std::vector<Row> {} : std::vector<Row> { { situacaoNFe } });
        });
        server.addHandler(
            QStringLiteral("GERAR_NUMERO_NFE"), [=, this](Call&) { return um("NUMERO_NOTA", numeroNFe); });
        server.addHandler(QStringLiteral("QUANTIDADE FROM NORVA_MAT.NOTA_ENTRADA_ORDEM_COMPRA_GADO"),
            [=, this](Call&) { return quantidade(ordensAnimais); });
        server.addHandler(QStringLiteral("norva_fis.controle_timbrado"), [this](Call&) {
            return Answer::result(
                { { "ID_CONTROLE_TIMBRADO", FieldType::Float }, { "DATA_VALIDADE", FieldType::DateTime } },
                timbrados);
        });
        // This answers the statement that the timbrado tests put into Q_ConfigNorva themselves.
        // The others leave that query as the form has it.
        server.addResult(QStringLiteral("CODIGO_PAIS_EMPRESA, 'PY' SITE FROM NORVA.CONFIG_NORVA"),
            { { "CODIGO_PAIS_EMPRESA", FieldType::Float } }, { { 5860.0 } });
        server.addHandler(QStringLiteral("NORVA_MAT.CATEGORIA_ENTRADA_USUARIO"),
            [=, this](Call&) { return quantidade(usuarioNaCategoria); });
        // The reception has the fixed number 321, which appears in the expected messages. Without
        // a date there is no reception at all, so the two comparisons of dates have nothing to
        // compare.
        server.addHandler(
            QStringLiteral("FROM NORVA_VEN.RECEPCAO_PRODUTO r, NORVA_VEN.ENTIDADE e"), [this](Call&) {
                return Answer::result(
                    { { "ID_RECEPCAO_PRODUTO", FieldType::Float }, { "DATA_RECEPCAO", FieldType::DateTime } },
                    recepcaoFisica.isNull() ? std::vector<Row> {}
                                            : std::vector<Row> { { 321.0, recepcaoFisica } });
            });
        server.addHandler(QStringLiteral("INFORMAR_EQUIPAMENTO_ITEM FROM"),
            [=, this](Call&) { return um("INFORMAR_EQUIPAMENTO_ITEM", categoria.informarEquipamentoItem); });
        server.addHandler(QStringLiteral("NVL\\(o.id_bem, 0\\) = 0"),
            [=, this](Call&) { return quantidade(custosSemBem); });
        server.addHandler(QStringLiteral("NORVA_FRO.PARAMETRO_EMPRESA"),
            [=, this](Call&) { return quantidade(combustivelIncompleto); });

        // The rows that came with the base server are dropped, so the list opens on invoice 50
        // alone and Edit() works on that row without a search.
        notas().rows().clear();
        adiciona(notaValida());
    }
};

// One fresh list form over a fresh server, showing the valid invoice.
struct Bancada {
    // Declared first and so destroyed last: the forms and their queries still have a server to
    // talk to while they are being taken down.
    ServidorVerificacao db;
    ui::ScriptedHost host;
    ui::ScopedExceptionHandler tratador { erroComoDialogo };
    // The import flag is a global. It is held at false here and put back afterwards, so a case
    // starts as a person's post whatever ran before it. The import tests lay their own value over
    // this one.
    core::ScopedValue<bool> semImportacao { NotaGeradaPorImportacao, false };
    std::unique_ptr<TF_Nota_Entrada_Novo> lista;
    // Optional because the value to put into the global is the form's address, which exists only
    // once the constructor body has built the form.
    std::optional<core::ScopedValue<TF_Nota_Entrada_Novo*>> global;

    Bancada()
    {
        // Whatever the scripted host reports as a failure counts against the running test.
        // ADD_FAILURE does not stop the test, so the checks that follow still run and can tell
        // more.
        host.onFailure = [](const QString& failure) { ADD_FAILURE() << failure.toStdString(); };
        lista = std::make_unique<TF_Nota_Entrada_Novo>(nullptr);
        // The global is set before the form is shown, so that code run by showing it reaches this
        // form and not an earlier one.
        global.emplace(F_Nota_Entrada_Novo, lista.get());
        lista->Show();
        // Opening the list sends statements of its own. The log is emptied as the last step, so
        // that what the tests count or search is what the post sent.
        db.server.clearLog();
    }

    ~Bancada()
    {
        // A refused post leaves the row in edit or insert, and an accepted one leaves a cached
        // update. Both are dropped, in this order, before the form is released.
        if (q().State() != db::DataSetState::Browse)
            q().Cancel();
        q().CancelUpdates();
        lista.reset();
        // A message that was announced but did not appear fails the test here. That makes each
        // expectMessage() a demand that the dialog be shown, and not merely an answer kept ready.
        EXPECT_TRUE(host.pending().isEmpty()) << host.pending().join(QLatin1Char('\n')).toStdString();
    }

    db::Query& q() const { return lista->Q_Nota_Entrada; }
    // The list form owns its detail form, which exists even while hidden. Tests can therefore set
    // its members without showing it.
    TF_Nota_Entrada_Detalhe_Novo& d() const { return *lista->Detalhe(); }
    db::Field* f(const char* nome) const { return q().FieldByName(QString::fromLatin1(nome)); }
    void set(const char* nome, const QVariant& valor) const { f(nome)->SetValue(valor); }

    // A new invoice holding the valid invoice's data under its own key.
    void insere() const
    {
        q().Insert();
        const QVariantMap valores = notaValida();
        // The stored key 50 is skipped, because the inserted row must keep the number it was
        // given. The map runs in the order of its names and not in the order written in
        // notaValida(), so no field may count on another having been set before it.
        for (auto it = valores.begin(); it != valores.end(); ++it)
            if (it.key() != QLatin1String("SEQUENCIAL_NOTA_ENTRADA"))
                f(it.key().toLatin1().constData())->SetValue(it.value());
    }

    // Forms shown apart, nothing was asked or told.
    bool semDialogos() const
    {
        // An empty list satisfies the test too, so it also holds when nothing was shown. Messages
        // and questions have another kind than "form" and make it false.
        return std::all_of(host.shown().begin(), host.shown().end(),
            [](const ui::ScriptedHost::Shown& s) { return s.kind == QLatin1String("form"); });
    }

    // No write and no transaction reached the server.
    bool nadaGravado() const
    {
        // An entry that is not a statement, such as the start of a transaction, already counts as
        // a write. Among statements only those that begin with INSERT, UPDATE or DELETE do, so
        // reads and LOCK TABLE pass.
        for (const auto& e : db.server.log())
            if (e.kind != db::scripted::LogEntry::Kind::Statement
                || e.text.contains(QRegularExpression(
                    QStringLiteral("^(INSERT|UPDATE|DELETE)\\b"), QRegularExpression::CaseInsensitiveOption)))
                return false;
        return true;
    }
};

// The cases share one procedure: a fresh bench, an edit or insert, one change that breaks a rule,
// the expected dialog, and a post that must abort. The change may also have to satisfy the checks
// that come earlier, or another message would appear first.
TEST(VerificacaoNotaEntrada, EachCheckRefusesWithItsMessageAndNothingIsPosted)
{
    using Prepara = std::function<void(Bancada&)>;
    // The defaults fit the commonest refusal, an error box closed with OK on an altered invoice.
    // Questions replace the type and answer No, since it is that answer which stops the post.
    struct Caso {
        const char* verificacao;
        Prepara prepara;
        QString mensagem;
        std::optional<ui::MsgDlgType> tipo = ui::mtError;
        int resposta = ui::mrOk;
        bool inserir = false;
    };
    const QString verificarEntidades = QStringLiteral(" Verificar o Cadastro de Entidades! ");
    // The beginning shared by the two freight messages. Each case adds its own ending, for the
    // origin or for the destination.
    const QString modelosFrete
        = QStringLiteral("Atenção! Para os Modelos Documento 57, 63 e 67 é obrigatório informar o "
                         "campo Município ");
    const Caso casos[] = {
        { "API contábil", [](Bancada& b) { b.set("IMPORTACAO_VELMARTO_API", QStringLiteral("S")); },
            QStringLiteral(
                "Esse Documento foi importado pela API Contábil e não pode ser Reaberto! Para manutenção "
                "utilizar o cadastro de Manutenção Nota Entrada! ") },
        { "chave na SEFAZ", [](Bancada& b) { b.d().ErroChaveAcessoSefaz = QStringLiteral("NÃO LOCALIZADA"); },
            QStringLiteral("Não é permitido gravar essa Nota com a Chave de acesso ")
                + chaveNFe(kCnpjFornecedor, 1, 1601)
                + QStringLiteral(
                    " pois ela se encontra com a situação NÃO LOCALIZADA, na SEFAZ! Por favor,verifique! ") },
        { "chave denegada", [](Bancada& b) { b.d().ErroChaveAcessoSefaz = QStringLiteral("DENEGADA"); },
            QStringLiteral("Não é permitido gravar essa Nota com a Chave de acesso ")
                + chaveNFe(kCnpjFornecedor, 1, 1601)
                + QStringLiteral(
                    " pois ela se encontra com a situação DENEGADA, na SEFAZ! Por favor,verifique! ") },
        { "série de produtor rural 919",
            [](Bancada& b) {
                // 919 is the last number below the permitted range of 920 to 969, and 970 in the
                // next case is the first above it. Together with the test of 920 and 969 they pin
                // down both ends.
                b.d().vNFE_Produtor_Rural = 1;
                b.set("SERIE", QStringLiteral("919"));
            },
            QStringLiteral(
                "Série de NF-e Produtor Rural fora do invervalo permitido (920 a 969)! Por favor, verifique "
                "configuração nos Parametros Comerciais, aba Faturamento!") },
        { "série de produtor rural 970",
            [](Bancada& b) {
                b.d().vNFE_Produtor_Rural = 1;
                b.set("SERIE", QStringLiteral("970"));
            },
            QStringLiteral(
                "Série de NF-e Produtor Rural fora do invervalo permitido (920 a 969)! Por favor, verifique "
                "configuração nos Parametros Comerciais, aba Faturamento!") },
        { "parceiro", [](Bancada& b) { b.set("CODIGO_FORNECEDOR", QVariant()); },
            QStringLiteral("Informe o Fornecedor para prosseguir com o cadastro da Nota de Entrada") },
        { "duplicata", [](Bancada& b) { b.db.duplicatas = 1; },
            QStringLiteral(
                "Já existe uma Nota Fiscal lançada com os dados informados, divergindo apenas caracteres em "
                "maiúsculo ou minúsculo no campo \"Espécie\".\rDeseja realmente gravar essa Nota Fiscal?"),
            ui::mtConfirmation, ui::mrNo },
        { "fornecedor inativo", [](Bancada& b) { b.db.entidadeAtiva[900] = 0; },
            QStringLiteral("Atenção! Esse Fornecedor encontra-se inativado no Sistema.")
                + verificarEntidades },
        { "cliente inativo",
            [](Bancada& b) {
                // Entity 901 is the one the server gives for the customer table. The valid invoice
                // has no customer, so the case must also enter one before an inactive customer can
                // matter. The carrier and the requester below follow the same pattern with 902 and
                // 903.
                b.db.entidadeAtiva[901] = 0;
                b.set("CODIGO_CLIENTE", 700.0);
                b.set("RAZAO_SOCIAL_CLIENTE", QStringLiteral("CURTUME CENTRAL"));
            },
            QStringLiteral("Atenção! Esse Cliente encontra-se inativado no Sistema.") + verificarEntidades },
        { "transportadora inativa",
            [](Bancada& b) {
                b.db.entidadeAtiva[902] = 0;
                b.set("SEQUENCIAL_TRANSPORTADORA", 5.0);
                b.set("RAZAO_SOCIAL", QStringLiteral("TRANSPORTES RIO GRANDE"));
            },
            QStringLiteral("Atenção! Essa Transportadora encontra-se inativada no Sistema.")
                + verificarEntidades },
        { "solicitante inativo",
            [](Bancada& b) {
                b.db.entidadeAtiva[903] = 0;
                b.set("CODIGO_FUNCIONARIO", 8.0);
                b.set("NOME", QStringLiteral("JOÃO"));
            },
            QStringLiteral("Atenção! Esse Solicitante encontra-se inativado no Sistema.")
                + verificarEntidades },
        { "modelo", [](Bancada& b) { b.set("CODIGO_MODELO_DOCUMENTO", QStringLiteral(" ")); },
            QStringLiteral("É necessário informar o Modelo do Documento na Aba Dados! ") },
        { "fornecedor inexistente", [](Bancada& b) { b.db.fornecedorAtivo = false; },
            QStringLiteral("Fornecedor inexistente ou inativo!") },
        { "categoria inativa numa nota nova", [](Bancada& b) { b.db.categoria.ativa = 0; },
            QStringLiteral("Categoria informada não está ativa!"), ui::mtError, ui::mrOk, true },
        { "chave obrigatória", [](Bancada& b) { b.set("CHAVE_ACESSO_NFE", QVariant()); },
            QStringLiteral("Para o Modelo de Documento Digitado é Obrigatório Informar a Chave de Acesso!"),
            ui::mtWarning },
        { "série numérica", [](Bancada& b) { b.set("SERIE", QStringLiteral("A1")); },
            QStringLiteral(
                "Para Documento Eletrônico é Permitido Apenas Série Numérica, Por Favor Verifique!"),
            ui::mtWarning },
        { "estado sem cadastro", [](Bancada& b) { b.set("UF_CLIENTE_FORNECEDOR", QStringLiteral("XX")); },
            QStringLiteral(
                "Estado (XX) Informado no Cadastro do fornecedor, Não Informado no Cadastro de Estado, Por "
                "Favor Verifique o Cadastro!"),
            ui::mtWarning },
        { "estado sem órgão", [](Bancada& b) { b.set("UF_CLIENTE_FORNECEDOR", QStringLiteral("MT")); },
            QStringLiteral(
                "É Necessário informar o Código do Orgão Sefaz para o Estado MT, Esse Código deve ser "
                "informado no Cadastro de estado!"),
            ui::mtWarning },
        { "complemento de si mesma",
            [](Bancada& b) {
                // Number and series both repeat the invoice's own, 1601 and 1, so the invoice
                // would complement itself. The message quotes the two pairs.
                b.set("NOTA_COMPLEMENTO", 1601.0);
                b.set("SERIE_COMPLEMENTO", QStringLiteral("1"));
            },
            QStringLiteral("O N° da NF(1601/1) não pode ser igual ao N° da NF Complementar(1601/1)"),
            ui::mtWarning },
        { "ordens emitidas depois",
            [](Bancada& b) {
                // Two settings are needed: the category must ask for the comparison, and the count
                // of orders issued later must be above zero.
                b.db.categoria.validarEmissaoOrdemCompra = 1;
                b.db.ordensEmitidasDepois = 1;
            },
            QStringLiteral("ATENÇÃO: Há orden(s) de compra(s) com a emissão maior que a emissão da nota !") },
        { "recepção não vinculada",
            [](Bancada& b) {
                // A reception exists for the invoice's number although the invoice does not refer
                // to it. With recepcaoDaNota left false, the same category leads to the other
                // message further down, which asks for a reception to be entered.
                b.db.categoria.solicitaNumeroRecepcao = 1;
                b.db.recepcaoDaNota = true;
            },
            QStringLiteral("Não existe recepção para esta nota. É necessário recepcionar a mercadoria.") },
        { "recepção sem atualizar estoque",
            [](Bancada& b) {
                // The opposite conflict: the category does not touch the stock, yet goods were
                // received for the invoice.
                b.db.categoria.atualizaEstoqueEntrada = QStringLiteral("N");
                b.db.recepcaoDaNota = true;
            },
            QStringLiteral("A categoria usada é do tipo \"não atualiza estoque entrada\", porém existe "
                           "recepção para esta "
                           "nota.\rNão é possível gravar a nota.") },
        { "recepção solicitada", [](Bancada& b) { b.db.categoria.solicitaNumeroRecepcao = 1; },
            QStringLiteral(
                "A categoria usada esta marcada que Solicita Recepção , porém não existe recepção para esta "
                "nota.\rInforme uma Recepção!") },
        { "objeto de custo da conta",
            [](Bancada& b) {
                // The account allows cost objects, but the count of permitted pairs is 0. The cost
                // object is looked at only in relation to the account, so both server settings are
                // needed.
                b.d().plano_contas_unificado = 1;
                b.db.possuiObjetoCusto = 1;
                b.db.objetoPermitido = 0;
            },
            QStringLiteral(
                "Objeto de Custo não permitido para esta Conta Contábil! Verificar Tabela de Rateio! ") },
        { "empenho inválido",
            [](Bancada& b) {
                b.d().plano_contas_unificado = 1;
                b.set("CODIGO_EMPENHO", QStringLiteral("3.1.01"));
                b.db.empenhoValido = 0;
            },
            QStringLiteral(
                "Conta Contábil inválida, não pertencente á empresa ou não visível no Módulo Financeiro! É "
                "necessário configurá-la no cadastro de Plano de Contas! ") },
        { "origem do complemento devolvido",
            [](Bancada& b) {
                // The category is both a return and a complement, and the origin query finds
                // nothing for number 1500, series 2. The message joins the two as 1500-2 and names
                // the category.
                b.db.categoria.devolucao = 1;
                b.db.categoria.notaComplemento = 1;
                b.db.origemDoComplemento = false;
                b.set("NOTA_COMPLEMENTO", 1500.0);
                b.set("SERIE_COMPLEMENTO", QStringLiteral("2"));
                b.set("CODIGO_CLIENTE", 700.0);
                b.set("SITUACAO", QStringLiteral("F"));
            },
            QStringLiteral("A categoria Informada (COMPRA DE GADO) é do tipo \"Nota de Complemento\" e "
                           "necessita da NF de "
                           "Origem. \rA NF informada (1500-2) não existe."),
            ui::mtWarning },
        { "ordens de compra de animais", [](Bancada& b) { b.db.categoria.exigeOrdemCompraAnimais = 1; },
            QStringLiteral(
                "A Categoria informada exige que seja informada ao menos uma ordem de compra de animais!!") },
        { "total negativo", [](Bancada& b) { b.set("VALOR_TOTAL", -0.01); },
            QStringLiteral(
                "O valor total não pode ser negativo! Por favor, verifique se já foi informado o valor total "
                "dos "
                "Produtos ou dos Serviços ou se o valor do desconto não está deixando o total da nota com "
                "valor Negativo!"),
            ui::mtWarning },
        { "timbrado",
            [](Bancada& b) {
                // The configuration query is replaced so that its statement is the one carrying
                // the site 'PY'. The server's list of timbrados is empty, so the number typed next
                // cannot be found.
                b.lista->Q_ConfigNorva.SQL().SetText(QStringLiteral(
                    "SELECT /*PRG #1753*/ CODIGO_PAIS_EMPRESA, 'PY' SITE FROM NORVA.CONFIG_NORVA"));
                b.set("NUMERO_TIMBRADO", QStringLiteral("12345678"));
            },
            QStringLiteral("Número Timbrado inválido ou não cadastrado! Por favor, verifique!") },
        { "parcela do contrato sem vencimento",
            [](Bancada& b) {
                b.d().contrato_despesa = 1;
                b.set("ID_CONTRATO", 4.0);
            },
            QStringLiteral("Atenção! A data de entrada da nota não pode ser maior que a data de vencimento "
                           "da parcela do "
                           "título do contrato!") },
        { "permissão da categoria", [](Bancada& b) { b.db.categoria.utilizaPermissaoUsuario = 1; },
            QStringLiteral(
                "Usuário não possui permissão para a Categoria escolhida! Por favor, verifique!") },
        { "emissão depois da recepção física",
            [](Bancada& b) {
                // The goods were received on the 7th and the invoice was issued on the 8th, so the
                // emission is the later date. The case leaves the entry date of the 9th alone, and
                // the message about the emission is the one that appears.
                b.db.categoria.possuiRecepcaoFisica = 1;
                b.db.recepcaoFisica = dia(7);
            },
            QStringLiteral(
                "Atenção! Existem problemas com a Data Emissão e Entrada da Nota. A Data Emissão da Nota "
                "está "
                "maior que a Data da Recepção Física das mercadorias! Recepção Física no. 321 feita na data: "
                "07/05/2024! Verifique!"),
            ui::mtWarning },
        { "entrada diferente da recepção física",
            [](Bancada& b) {
                // Received on the 10th, the goods came after the emission on the 8th, so the first
                // comparison passes. The entry on the 9th then differs and brings the question.
                // Answering No aborts the post, while Yes is covered by a later test.
                b.db.categoria.possuiRecepcaoFisica = 1;
                b.db.recepcaoFisica = dia(10);
            },
            QStringLiteral(
                "Atenção! A Data Entrada da Nota está diferente da Data da Recepção Física das mercadorias! "
                "Recepção Física no. 321 feita na data: 10/05/2024! Deseja atualizar a Data Entrada da Nota? "
                "(S/N)"),
            ui::mtInformation, ui::mrNo },
        { "município de origem do frete",
            [](Bancada& b) {
                // Model 2 in the second field is not electronic and the key is removed, so the key
                // plays no part. The destination is filled in, which leaves the origin as the one
                // town missing.
                b.set("CODIGO_MODELO_DOCUMENTO", QStringLiteral("57"));
                b.set("ID_MODELO_DOCUMENTO_EFD", 2.0);
                b.set("CHAVE_ACESSO_NFE", QVariant());
                b.set("DESTINO_FRETE", 4314902.0);
            },
            modelosFrete + QStringLiteral("Origem. Por favor, verifique!") },
        { "município de destino do frete",
            [](Bancada& b) {
                // The mirror of the previous case: the origin is present and the destination
                // missing, with another of the models that require both.
                b.set("CODIGO_MODELO_DOCUMENTO", QStringLiteral("63"));
                b.set("ID_MODELO_DOCUMENTO_EFD", 2.0);
                b.set("CHAVE_ACESSO_NFE", QVariant());
                b.set("ORIGEM_FRETE", 4314902.0);
            },
            modelosFrete + QStringLiteral("Destino. Por favor, verifique!") },
        { "patrimônio na distribuição",
            [](Bancada& b) {
                // The invoice is being closed by this post, and one cost line lacks its asset. The
                // next case leaves that count at 0, so the check of the fleet data is the one that
                // refuses.
                b.db.categoria.informarEquipamentoItem = 1;
                b.db.custosSemBem = 1;
                b.set("SITUACAO", QStringLiteral("F"));
            },
            QStringLiteral("Atenção! Na Distribuição Financeira, o Patrimônio não foi informado!\r\nPor "
                           "favor, verifique!") },
        { "frotas na distribuição",
            [](Bancada& b) {
                b.db.categoria.informarEquipamentoItem = 1;
                b.db.combustivelIncompleto = 1;
                b.set("SITUACAO", QStringLiteral("F"));
            },
            QStringLiteral("Atenção! Na Distribuição Financeira, Favor informar em Frotas - Quantidade e KM "
                           "Atual !\r\nPor "
                           "favor, verifique!") },
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.verificacao);
        Bancada b;
        // Most cases alter the stored invoice. The inactive category must be tried on a new one,
        // which is what the inserir flag is for.
        c.inserir ? b.insere() : b.q().Edit();
        const auto estado = b.q().State();
        // The change is made after Edit() or insere(), because fields accept values only while the
        // row is in edit or insert.
        c.prepara(b);
        b.host.expectMessage(c.mensagem, c.resposta, c.tipo);
        EXPECT_THROW(b.q().Post(), ui::Abort);
        // After a refusal the row is still open in the state it had, with nothing cached and
        // nothing sent, so the user can correct the data and post again.
        EXPECT_EQ(b.q().State(), estado);
        EXPECT_FALSE(b.q().UpdatesPending());
        EXPECT_TRUE(b.nadaGravado());
    }
}

// The counterpart of the refusals: the unchanged invoice must pass without a dialog. The
// statements sent on the way are then searched for the invoice's own values.
TEST(VerificacaoNotaEntrada, AValidInvoicePostsWithEveryValueBound)
{
    Bancada b;
    b.db.formaCalculoDifal = QStringLiteral("2");
    b.q().Edit();
    // Small letters make a copied value recognisable. The search is case-sensitive, so "nfe" is
    // not confused with the capitals in names such as NORVA_NFE.
    b.set("ESPECIE", QStringLiteral("nfe"));
    b.q().Post();
    EXPECT_TRUE(b.semDialogos()) << b.host.transcript().join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(b.q().State(), db::DataSetState::Browse);
    // Post only places the row in the cache. The change is still waiting to be applied, which is
    // why the row is in browse while updates are pending.
    EXPECT_TRUE(b.q().UpdatesPending());
    // The valid invoice does not set this field. The check copies it from the supplier's record,
    // where the test put the value 2.
    EXPECT_EQ(b.f("FORMA_CALCULO_DIFAL")->AsString(), QStringLiteral("2"));
    EXPECT_EQ(b.f("CHAVE_ACESSO_NFE")->AsString(), chaveNFe(kCnpjFornecedor, 1, 1601));
    // The invoice's own values never appear in a statement's text.
    const auto enviados = b.db.server.statements();
    // The minimum keeps the loop below from passing for want of statements: if the checks sent
    // nothing, no text could contain a forbidden value.
    EXPECT_GE(enviados.size(), 8u);
    // The state is searched for with its quotes, because the bare letters RS could occur inside
    // other words of a statement.
    for (const auto& e : enviados)
        for (const QString& valor : { QStringLiteral("1601"), QStringLiteral("501"), QStringLiteral("nfe"),
                 QStringLiteral("'RS'"), kCnpjFornecedor })
            EXPECT_FALSE(e.text.contains(valor)) << e.text.toStdString();
    const auto duplicata = b.db.enviados(QStringLiteral("n.sequencial_nota_entrada <>"));
    ASSERT_EQ(duplicata.size(), 1u);
    // The duplicate search is limited to the kind of partner the invoice has. For a supplier's
    // invoice it mentions the supplier's column and leaves the rural property out.
    EXPECT_TRUE(duplicata[0].text.contains(QLatin1String("n.codigo_fornecedor IS NOT NULL")));
    EXPECT_FALSE(duplicata[0].text.contains(QLatin1String("id_propriedade_rural")));
}

TEST(VerificacaoNotaEntrada, RuralProducerSeriesAtTheEdgesOfTheRangePass)
{
    for (const char* serie : { "920", "969" }) {
        SCOPED_TRACE(serie);
        Bancada b;
        b.q().Edit();
        b.d().vNFE_Produtor_Rural = 1;
        b.set("SERIE", QString::fromLatin1(serie));
        // The key is rebuilt with the new series, 920 or 969. The key of the valid invoice carries
        // series 001 and would diverge from the typed one.
        b.set("CHAVE_ACESSO_NFE", chaveNFe(kCnpjFornecedor, QString::fromLatin1(serie).toInt(), 1601));
        b.q().Post();
        EXPECT_EQ(b.q().State(), db::DataSetState::Browse);
    }
}

TEST(VerificacaoNotaEntrada, AComplementOfItselfIsRefusedBeforeTheLaterDatabaseChecks)
{
    Bancada b;
    b.q().Edit();
    // The check of later orders is switched on, so it would query the server if it were reached.
    // Without this, the missing statements at the end would prove nothing about the order of the
    // checks.
    b.db.categoria.validarEmissaoOrdemCompra = 1;
    b.set("NOTA_COMPLEMENTO", 1601.0);
    b.set("SERIE_COMPLEMENTO", QStringLiteral("1"));
    b.host.expectMessage(
        QStringLiteral("O N° da NF(1601/1) não pode ser igual ao N° da NF Complementar(1601/1)"), ui::mrOk);
    EXPECT_THROW(b.q().Post(), ui::Abort);
    ASSERT_FALSE(b.host.shown().empty());
    EXPECT_EQ(b.host.shown().back().caption, QStringLiteral(".:: Advertência ::."));
    // Each text names a table or query that belongs to a check placed after the complement. None
    // may have been sent, since the refusal must end the sequence at once.
    for (const char* depois : { "v_ordem_compra_entregue", "VALIDAR_EMISSAO_ORDEM_COMPRA", "recepcao_produto",
             "NOTA_FISCAL NF", "CATEGORIA_ENTRADA_USUARIO" })
        EXPECT_TRUE(b.db.enviados(QString::fromLatin1(depois)).empty()) << depois;
}

TEST(VerificacaoNotaEntrada, ANewInvoiceTakesItsOwnNFeNumberByNoteType)
{
    // Whether the company issues NF-e or not, a new invoice it prints takes the server's number.
    struct Caso {
        // The note type follows from the other columns: a normal invoice is NE, one with rural
        // producer numbering is NEP, and a return is DS. The last two rows repeat NE and DS for a
        // company that does not issue NF-e.
        double devolucao;
        int produtorRural;
        const char* tipo;
        int utilizaNfe;
    };
    for (const Caso& c : { Caso { 0, 0, "NE", 1 }, Caso { 0, 1, "NEP", 1 }, Caso { 1, 0, "DS", 1 },
             Caso { 0, 0, "NE", 0 }, Caso { 1, 0, "DS", 0 } }) {
        SCOPED_TRACE(std::string(c.tipo) + (c.utilizaNfe ? " com NF-e" : " sem NF-e"));
        Bancada b;
        b.lista->utiliza_nfe = c.utilizaNfe;
        b.db.categoria.devolucao = c.devolucao;
        b.insere();
        b.d().vNFE_Produtor_Rural = c.produtorRural;
        // These fields are set after insere(), which writes 0 into IMPRIME_NOTA along with the
        // other valid values and would undo an earlier setting.
        b.set("IMPRIME_NOTA", 1.0);
        // 920 lies inside the range demanded for rural producers, so one series serves the NEP
        // case as well as the others.
        b.set("SERIE", QStringLiteral("920"));
        b.set("ID_MODELO_DOCUMENTO_EFD", 2.0);
        b.q().Post();
        // The row was inserted with number 1601. The number the server generated must have
        // replaced it.
        EXPECT_EQ(b.f("NOTA_ENTRADA")->AsFloat(), 7001);
        const auto numero = b.db.enviados(QStringLiteral("GERAR_NUMERO_NFE"));
        ASSERT_EQ(numero.size(), 1u);
        // Besides TIPO_NOTA, each bound value must be 3, the invoice's company. A further
        // parameter with another value would need a branch of its own here.
        for (const db::BoundParam& p : numero[0].params) {
            if (p.name == QLatin1String("TIPO_NOTA"))
                EXPECT_EQ(p.value.toString(), QString::fromLatin1(c.tipo));
            else
                EXPECT_EQ(p.value.toDouble(), 3);
        }
    }
}

TEST(VerificacaoNotaEntrada, ANewReturnInvoiceTakesItsOriginAndLocksTheNumberingInProduction)
{
    struct Caso {
        double imprimeNotaDevolucao;
        const char* origem;
        bool bloqueia;
    };
    // Only the category that prints its return invoices turns the origin from M into D and takes
    // the lock. The other return keeps M and locks nothing, though it runs in the same
    // environment.
    for (const Caso& c : { Caso { 1, "D", true }, Caso { 0, "M", false } }) {
        SCOPED_TRACE(c.origem);
        Bancada b;
        b.lista->tipo_ambiente = 1;
        b.db.categoria.devolucao = 1;
        b.db.categoria.imprimeNotaDevolucao = c.imprimeNotaDevolucao;
        b.insere();
        // The category is marked as a return, but the row's DEVOLUCAO stays 0 as inserted. The
        // post therefore goes through with a supplier and needs no customer.
        b.q().Post();
        EXPECT_EQ(b.f("ORIGEM")->AsString(), QString::fromLatin1(c.origem));
        EXPECT_EQ(b.db.enviados(QStringLiteral("LOCK TABLE norva_mat.nota_entrada IN EXCLUSIVE MODE")).size(),
            c.bloqueia ? 1u : 0u);
    }
    // An altered return invoice keeps its origin.
    Bancada b;
    // The same category as in the first case above, now with an edit instead of an insert. The
    // origin M survives, so the change to D belongs to new invoices alone.
    b.db.categoria.devolucao = 1;
    b.db.categoria.imprimeNotaDevolucao = 1;
    b.q().Edit();
    b.q().Post();
    EXPECT_EQ(b.f("ORIGEM")->AsString(), QStringLiteral("M"));
}

TEST(VerificacaoNotaEntrada, CompletionsOfTheRowBeforeItIsPosted)
{
    {
        SCOPED_TRACE("NF-e cancelada");
        Bancada b;
        // The electronic invoice is cancelled at the server while the row still says A. The post
        // goes through and takes over C instead of refusing.
        b.db.situacaoNFe = QStringLiteral("C");
        b.q().Edit();
        b.q().Post();
        EXPECT_EQ(b.f("SITUACAO")->AsString(), QStringLiteral("C"));
    }
    {
        SCOPED_TRACE("timbrado de menor validade");
        Bancada b;
        b.lista->Q_ConfigNorva.SQL().SetText(
            QStringLiteral("SELECT /*PRG #1753*/ CODIGO_PAIS_EMPRESA, 'PY' SITE FROM NORVA.CONFIG_NORVA"));
        // The rows are given in order of validity, because the scripted server returns them as
        // they stand and does not sort. The check takes the first, number 61, valid until the end
        // of 2024.
        b.db.timbrados = { { 61.0, QDateTime(QDate(2024, 12, 31), QTime(0, 0)) },
            { 62.0, QDateTime(QDate(2025, 6, 30), QTime(0, 0)) } };
        b.q().Edit();
        b.set("NUMERO_TIMBRADO", QStringLiteral("12345678"));
        b.q().Post();
        EXPECT_EQ(b.f("ID_CONTROLE_TIMBRADO")->AsFloat(), 61);
        EXPECT_EQ(b.f("DATA_VALIDADE")->AsDateTime().date(), QDate(2024, 12, 31));
        // Since the order above comes from the test, the statement itself is checked too: it must
        // sort by its second column, the date of validity.
        EXPECT_TRUE(
            b.db.enviados(QStringLiteral("controle_timbrado"))[0].text.contains(QLatin1String("ORDER BY 2")));
    }
    {
        SCOPED_TRACE("entrada na data da recepção física");
        Bancada b;
        b.db.categoria.possuiRecepcaoFisica = 1;
        b.db.recepcaoFisica = dia(10);
        b.q().Edit();
        b.host.expectMessage(
            QStringLiteral("Atenção! A Data Entrada da Nota está diferente da Data da Recepção Física das "
                           "mercadorias! Recepção Física no. 321 feita na data: 10/05/2024! Deseja "
                           "atualizar a Data Entrada da Nota? (S/N)"),
            ui::mrYes);
        // The answer Yes lets the post continue and moves the entry date from the 9th to the 10th.
        // The same question answered No aborts, as the table of refusals shows.
        b.q().Post();
        EXPECT_EQ(b.f("DATA_ENTRADA")->AsDateTime(), dia(10));
    }
}

TEST(VerificacaoNotaEntrada, AKeyMayCarryTheChosenCompanysNumberInsteadOfThePartners)
{
    // The key holds a CNPJ other than the supplier's while series and number still agree, so the
    // issuer is the only point on which it can diverge.
    const QString chaveDaEmpresa = chaveNFe(QStringLiteral("11222333000343"), 1, 1601);
    {
        Bancada b;
        b.q().Edit();
        b.set("CHAVE_ACESSO_NFE", chaveDaEmpresa);
        b.q().Post();
        EXPECT_TRUE(UltimaDivergenciaChaveImportacao().isEmpty())
            << UltimaDivergenciaChaveImportacao().toStdString();
    }
    // With a company chosen, a key of a third party is refused; with "<Todas>" there is no second
    // number and the key's issuer is not compared at all.
    const QString chaveDeTerceiro = chaveNFe(QStringLiteral("99888777000166"), 1, 1601);
    {
        Bancada b;
        b.q().Edit();
        b.set("CHAVE_ACESSO_NFE", chaveDeTerceiro);
        // The post succeeds although the key diverges, because the detail form is hidden and no
        // one is asked. The divergence is kept as a text that can be read afterwards.
        b.q().Post();
        EXPECT_TRUE(UltimaDivergenciaChaveImportacao().contains(QStringLiteral("   CNPJ/CPF inválido")))
            << UltimaDivergenciaChaveImportacao().toStdString();
    }
    // Both keys must pass without a recorded divergence, even the third party's, which was
    // reported above when a company was chosen.
    for (const QString& chave : { chaveDaEmpresa, chaveDeTerceiro }) {
        Bancada b;
        ui::person::choose(b.lista->Combo_Empresa, QStringLiteral("<Todas>"));
        b.q().Edit();
        b.set("CHAVE_ACESSO_NFE", chave);
        b.q().Post();
        EXPECT_TRUE(UltimaDivergenciaChaveImportacao().isEmpty())
            << UltimaDivergenciaChaveImportacao().toStdString();
    }
}

TEST(VerificacaoNotaEntrada, AClosedInvoiceSkipsTheModelAndPhysicalReceptionChecks)
{
    // Closed is the situation the invoice was stored with: closed, cancelled and denied invoices;
    // one awaiting analysis is locked but not closed, and the closing post itself is still open.
    struct Caso {
        // The situation in the stored row, the one set during the edit, where null leaves it
        // alone, and whether the checks must treat the invoice as closed.
        const char* gravada;
        const char* nova;
        bool fechada;
    };
    // The last two rows show that the stored value decides: A changed to F is still checked as
    // open, and F changed to A still counts as closed.
    const Caso casos[] = { { "F", nullptr, true }, { "C", nullptr, true }, { "R", nullptr, true },
        { "O", nullptr, false }, { "A", "F", false }, { "F", "A", true } };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.gravada) + (c.nova ? std::string(" > ") + c.nova : std::string()));
        Bancada b;
        // The stored row is changed at the server, not through the form. The situation must come
        // from a fresh read, since one set while editing would not count as the stored one.
        b.db.notas().update(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"), 50.0,
            { { QStringLiteral("SITUACAO"), QString::fromLatin1(c.gravada) } });
        // The three boxes bring closed, cancelled and denied invoices into the list. Without them
        // the search below could come back without the row under test.
        for (ui::CheckBox* caixa : { &b.lista->CkbFechadas, &b.lista->CkbCanceladas, &b.lista->CkbDenegadas })
            ui::person::click(*caixa);
        ui::person::click(b.lista->btnLocaliza);
        // The rest of the case means nothing on another row or situation, so a mismatch here ends
        // the test instead of merely being noted.
        ASSERT_EQ(b.f("SITUACAO")->AsString(), QString::fromLatin1(c.gravada));
        b.db.server.clearLog();
        b.db.categoria.possuiRecepcaoFisica = 1;
        // The reception on the 10th differs from the entry on the 9th and would raise a question
        // if the dates were compared. Silence on a closed invoice therefore shows that the check
        // was skipped.
        b.db.recepcaoFisica = dia(10);
        b.q().Edit();
        if (c.nova)
            b.set("SITUACAO", QString::fromLatin1(c.nova));
        // The missing model is what an open invoice must be refused for. The id of a model that is
        // not electronic and the removed key keep the key checks from interfering.
        b.set("CODIGO_MODELO_DOCUMENTO", QVariant());
        b.set("ID_MODELO_DOCUMENTO_EFD", 2.0);
        b.set("CHAVE_ACESSO_NFE", QVariant());
        if (c.fechada) {
            b.q().Post();
            EXPECT_TRUE(b.semDialogos()) << b.host.transcript().join(QLatin1Char('\n')).toStdString();
            // Not only is no question asked: the query for the reception is not even sent.
            EXPECT_TRUE(
                b.db.enviados(QStringLiteral("NORVA_VEN.RECEPCAO_PRODUTO r, NORVA_VEN.ENTIDADE e")).empty());
        } else {
            // An open invoice is stopped by the model, so the question about the reception date
            // does not appear and only this one message is announced.
            b.host.expectMessage(QStringLiteral("É necessário informar o Modelo do Documento na Aba Dados! "),
                ui::mrOk, ui::mtError);
            EXPECT_THROW(b.q().Post(), ui::Abort);
        }
    }
}

TEST(VerificacaoNotaEntrada, AKeyDivergenceStopsThePostOnTheScreen)
{
    Bancada b;
    // What the detail form reads when it is shown.
    RegrasCategoriaNota categoria { b.db.server };
    RegrasDetalheNota detalhe { b.db.server };
    b.d().Show();
    // Whether the detail form is visible decides the outcome: on the screen a divergence is a
    // message that aborts, while behind a hidden form it is recorded and the post goes on.
    ASSERT_TRUE(b.d().Showing());
    b.q().Edit();
    b.set("NOTA_ENTRADA", 1602.0);
    b.host.expectMessage(
        QStringLiteral("Divergencia entre Chave de Acesso e Informação Digitada na Nota: \r\n   Número "
                       "inválido\r\nPor Favor Corrija a Informação e Tente Novamente!"),
        ui::mrOk, ui::mtWarning);
    EXPECT_THROW(b.q().Post(), ui::Abort);
    EXPECT_EQ(b.q().State(), db::DataSetState::Edit);
    // The focus goes to the key, so the clerk lands on one side of the divergence. The text kept
    // for imports stays empty, since the divergence was told on the screen.
    EXPECT_TRUE(b.d().DBEdit_ChaveAcessoNFe.Focused());
    EXPECT_TRUE(UltimaDivergenciaChaveImportacao().isEmpty());
    b.d().Close();
}

TEST(VerificacaoNotaEntrada, AnImportWithoutAUserKeepsTheKeyDivergenceAndPostsWithoutADialog)
{
    Bancada b;
    // The flag is laid over the false that the bench set and falls back to it when the test ends.
    const core::ScopedValue importacao { NotaGeradaPorImportacao, true };
    ASSERT_FALSE(b.d().Showing());
    b.q().Edit();
    b.set("NOTA_ENTRADA", 1602.0);
    // The number 1602 no longer matches the 1601 in the key. The post is accepted all the same,
    // and the divergence is kept for the import to report.
    b.q().Post();
    EXPECT_TRUE(b.semDialogos()) << b.host.transcript().join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(b.q().State(), db::DataSetState::Browse);
    EXPECT_TRUE(UltimaDivergenciaChaveImportacao().contains(QStringLiteral("   Número inválido")))
        << UltimaDivergenciaChaveImportacao().toStdString();

    // The next post starts afresh.
    b.q().Edit();
    // With 1601 back in place, number and key agree again. The earlier text must be gone, or an
    // import would report it against the next invoice.
    b.set("NOTA_ENTRADA", 1601.0);
    b.q().Post();
    EXPECT_TRUE(UltimaDivergenciaChaveImportacao().isEmpty());
}

TEST(VerificacaoNotaEntrada, AnImportedInvoicePassesWithoutAPartnerUntilAClerkAltersIt)
{
    Bancada b;
    b.db.categoria.devolucao = 1;
    b.d().HabilitaFornecedorOuCliente(1);
    {
        // The flag holds for this block alone. After the closing brace the same row is handled as
        // a clerk's, which is what the second half of the test needs.
        const core::ScopedValue importacao { NotaGeradaPorImportacao, true };
        b.q().Edit();
        b.set("CODIGO_FORNECEDOR", QVariant());
        // A model that is not electronic and an empty key leave the missing partner as the one
        // thing that could stop this post.
        b.set("ID_MODELO_DOCUMENTO_EFD", 2.0);
        b.set("CHAVE_ACESSO_NFE", QVariant());
        b.q().Post();
        EXPECT_EQ(b.q().State(), db::DataSetState::Browse);
    }

    b.q().Edit();
    // Marking the row as a return makes the customer the partner to ask for. The message names the
    // Cliente, although it was the supplier that was emptied above.
    b.set("DEVOLUCAO", 1.0);
    b.host.expectMessage(
        QStringLiteral("Informe o Cliente para prosseguir com o cadastro da Nota de Entrada"), ui::mrOk);
    EXPECT_THROW(b.q().Post(), ui::Abort);
    EXPECT_EQ(b.q().State(), db::DataSetState::Edit);
}

TEST(VerificacaoNotaEntrada, AListPostAsksForThePartnerOfTheRowNotOfTheLastInvoiceShown)
{
    // The hidden detail form last showed a return (its partner a client); the list posts a
    // supplier's invoice, which has its supplier.
    {
        Bancada b;
        b.d().HabilitaFornecedorOuCliente(1);
        b.q().Edit();
        // The total is written with the value it already has, so the posted row is still the valid
        // supplier's invoice. The detail form, set to customers just before, must not make the
        // check ask for one.
        b.set("VALOR_TOTAL", 1000.0);
        b.q().Post();
        EXPECT_EQ(b.q().State(), db::DataSetState::Browse);
        EXPECT_TRUE(b.semDialogos()) << b.host.transcript().join(QLatin1Char('\n')).toStdString();
    }
    // The other way round: a return without its client is refused by the client's caption.
    {
        Bancada b;
        b.d().HabilitaFornecedorOuCliente(0);
        b.q().Edit();
        // The row now says return and has no customer, while the detail form is set to suppliers.
        // The message must follow the row.
        b.set("DEVOLUCAO", 1.0);
        b.host.expectMessage(
            QStringLiteral("Informe o Cliente para prosseguir com o cadastro da Nota de Entrada"), ui::mrOk);
        EXPECT_THROW(b.q().Post(), ui::Abort);
    }
}

// An import's side of the checks: what they would tell a person is recorded, and the detail form's
// queries find nothing.
class TelaDeImportacao : public TelaVerificacaoNota {
public:
    QStringList mensagens;
    QString divergencia;
    // Yes by default, so a question does not stop the checks. A test sets No to see the refusal.
    int resposta = ui::mrYes;
    // Given out wherever the checks expect a query of the detail form. It is one shared object, so
    // each of those calls returns the same query, and it must live as long as the checks use it.
    db::Query vazia { QString::fromLatin1(kDataBase) };

    // Describes a detail form that exists, belongs to an import and has its key field enabled. The
    // remaining members keep their defaults.
    EstadoDetalheNota estado() const override
    {
        EstadoDetalheNota e;
        e.existe = true;
        e.geradaPorImportacao = true;
        e.chaveAcessoHabilitada = true;
        return e;
    }
    // Type and buttons are ignored, so questions and plain messages end up in one list and receive
    // the same answer.
    int mensagem(const QString& texto, ui::MsgDlgType, ui::MsgDlgButtons) override
    {
        mensagens << texto;
        return resposta;
    }
    void advertencia(const QString& texto) override { mensagens << texto; }
    // A divergence is kept apart from the messages, so a test can show that it was accepted
    // without anything having been said.
    void divergenciaChaveAceita(const QString& texto) override { divergencia = texto; }
    // An import has no window, so requests to move the focus or to turn to a page are accepted and
    // do nothing.
    void focaParceiro() override { }
    void focaModelo() override { }
    void focaSerie() override { }
    void focaChaveAcesso() override { }
    void mostraPaginaDados() override { }
    bool validarEmissaoCompra() override { return false; }
    QString situacaoNfe(double) override { return {}; }
    db::Query& contaContabil(const QVariant&) override { return vazia; }
    QVariant proximoNumeroNFe(const db::Field&, const QString&) override { return {}; }
    db::Query& ordensCompraAnimais() override { return vazia; }
};

// A key that does not apply is taken off only where the header's update would write the blank, and
// the clerk is told; a key locked on an electronic model, an imported invoice's, a key of a
// category that prints its own invoice and a well-formed NF-e key on an invoice without a model
// stay as stored, unchecked.
TEST(VerificacaoNotaEntrada, AKeyIsNeverClearedSilently)
{
    const QString chave = chaveNFe(kCnpjFornecedor, 1, 1601);
    struct Caso {
        const char* nome;
        double modelo;
        bool editavel;
        double imprime, importada;
        bool retira;
    } casos[] = {
        { "modelo não eletrônico", 2, true, 0, 0, true },
        { "edição travada, modelo eletrônico", 1, false, 0, 0, false },
        { "modelo não eletrônico, nota importada", 2, true, 0, 1, false },
        { "modelo não eletrônico, categoria imprime a nota", 2, false, 1, 0, false },
        { "modelo desconhecido", 0, false, 0, 0, false },
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        Bancada b;
        // The enabled state of the edit stands for whether the key may be changed on this invoice,
        // so it is set before the post that reads it.
        b.d().DBEdit_ChaveAcessoNFe.SetEnabled(c.editavel);
        b.q().Edit();
        // The 0 in the table stands for an invoice without a model and is turned into null,
        // because a stored 0 would be a model number of its own.
        b.set("ID_MODELO_DOCUMENTO_EFD", c.modelo ? QVariant(c.modelo) : QVariant());
        b.set("IMPRIME_NOTA", c.imprime);
        // The column is looked for first, since set() goes through FieldByName() and needs the
        // column to exist in the list's query.
        if (b.q().FindField(QStringLiteral("IMPORTADA")))
            b.set("IMPORTADA", c.importada);
        if (c.retira) {
            b.host.expectMessage(QStringLiteral("A Chave de Acesso ") + chave
                    + QStringLiteral(" foi retirada da nota, pois o Modelo de Documento informado não é "
                                     "eletrônico."),
                ui::mrOk);
        }
        b.q().Post();
        // The cases that expect no message are covered here too: a key removed in silence would
        // show up as an empty field.
        EXPECT_EQ(b.f("CHAVE_ACESSO_NFE")->AsString(), c.retira ? QString() : chave);
        // No state is read in these cases, not even for the electronic model with the locked
        // field, so the key was left without being compared with the partner's state.
        EXPECT_TRUE(b.db.enviados(QStringLiteral("NORVA_MAT.ESTADO")).empty());
    }
}

TEST(VerificacaoNotaEntrada, AnImportRunsTheChecksWithoutAWindow)
{
    Bancada b;
    // Only the two queries are handed over, and the other parameters keep their defaults. The
    // pointers lead into the list form, which must outlive the checks.
    ParametrosListaNota lista;
    lista.configuracao = &b.lista->Q_ConfigNorva;
    lista.buscaOrigem = &b.lista->Q_BuscaNFOrigem;
    TelaDeImportacao tela;
    b.q().Edit();
    b.set("NOTA_ENTRADA", 1602.0);
    // The checks are run directly instead of through Post(), so the row stays in edit and the same
    // invoice can be checked a second time below.
    NotaEntradaVerificacao(b.q(), lista, tela).executa();
    // The divergence arrives through its own call and must not appear among the messages as well,
    // or the import would report it twice.
    EXPECT_TRUE(tela.divergencia.contains(QStringLiteral("   Número inválido")))
        << tela.divergencia.toStdString();
    EXPECT_TRUE(tela.mensagens.isEmpty()) << tela.mensagens.join(QLatin1Char('\n')).toStdString();

    // A refusal is told to the import, not to a dialog, and stops the post.
    b.db.duplicatas = 1;
    // With the default Yes the question about the duplicate would be accepted. No turns it into a
    // refusal, which must end in the same Abort that stops a person's post.
    tela.resposta = ui::mrNo;
    EXPECT_THROW(NotaEntradaVerificacao(b.q(), lista, tela).executa(), ui::Abort);
    // The count is asserted before the element is read. It also shows that the checks stopped at
    // the duplicate and told the import nothing more.
    ASSERT_EQ(tela.mensagens.size(), 1);
    EXPECT_TRUE(tela.mensagens[0].startsWith(QStringLiteral("Já existe uma Nota Fiscal lançada")));
    EXPECT_TRUE(b.semDialogos()) << b.host.transcript().join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(b.nadaGravado());
}

} // namespace
