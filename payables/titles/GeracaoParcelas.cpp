/*
 * Creates a set of instalment titles from one stored title, each with its own number, due date,
 * value and share of the source's cost lines. The work has two phases: first the request is
 * checked, the source read and every instalment planned in memory, with its number looked up among
 * the stored titles; only then does a transaction start and the rows get written. A refusal is
 * thrown as ParcelasRecusadas, and the refusals raised here all come before the first insert. The
 * planned list is what the caller gets back, with the new keys filled in.
 */
#include "payables/titles/GeracaoParcelas.h"

#include "platform/db/Query.h"
#include "platform/db/Transaction.h"

namespace titulos {

namespace {

// The source title's columns the set is planned from.
struct Origem {
    // The text the instalment numbers are built from.
    QString numero;
    QString origem;
    // Company, species and supplier are kept as variants because they are only passed on, as
    // parameters of the duplicate check.
    QVariant empresa;
    QVariant especie;
    QVariant fornecedor;
    text::Decimal valor;
    // Empty when the title came from no invoice, in which case the invoice's totals are not read.
    std::optional<double> nota;
};

Origem leOrigem(const QString& baseDados, double chave)
{
    db::Query q(baseDados);
    q.SQL().Add(QStringLiteral(
        "SELECT /*PRG #6123*/ NUMERO_TITULO, ORIGEM, CODIGO_EMPRESA, SEQUENCIAL_ESPECIE_TITULO, "
        "CODIGO_FORNECEDOR, VALOR, SEQUENCIAL_NOTA_ENTRADA FROM NORVA_FIN.TITULO_PAGAR "
        "WHERE SEQUENCIAL_TITULO_PAGAR = :CHAVE"));
    q.ParamByName(QStringLiteral("CHAVE"))->SetAsFloat(chave);
    q.Open();
    // Without the source row there is nothing to plan or copy, so the request ends here.
    if (q.Eof())
        throw ParcelasRecusadas(QStringLiteral("Título não encontrado!"));
    Origem o;
    o.numero = q.FieldByName(QStringLiteral("NUMERO_TITULO"))->AsString();
    o.origem = q.FieldByName(QStringLiteral("ORIGEM"))->AsString();
    o.empresa = q.FieldByName(QStringLiteral("CODIGO_EMPRESA"))->AsVariant();
    o.especie = q.FieldByName(QStringLiteral("SEQUENCIAL_ESPECIE_TITULO"))->AsVariant();
    o.fornecedor = q.FieldByName(QStringLiteral("CODIGO_FORNECEDOR"))->AsVariant();
    o.valor = q.FieldByName(QStringLiteral("VALOR"))->AsDecimal();
    const db::Field* nota = q.FieldByName(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"));
    if (!nota->IsNull())
        o.nota = nota->AsFloat();
    return o;
}

// The invoice's total and the sum of its titles' values.
std::pair<text::Decimal, text::Decimal> totaisNota(const QString& baseDados, double nota)
{
    db::Query q(baseDados);
    // The inner sum takes in every title tied to the invoice, the source title included. NVL makes
    // a missing value count as 0 and keeps the sum from being null when there are no titles.
    q.SQL().Add(QStringLiteral("SELECT /*PRG#6123*/ NVL(N.VALOR_TOTAL, 0) VALOR_TOTAL, "
                               "(SELECT NVL(SUM(NVL(T.VALOR, 0)), 0) FROM NORVA_FIN.TITULO_PAGAR T "
                               "WHERE T.SEQUENCIAL_NOTA_ENTRADA = N.SEQUENCIAL_NOTA_ENTRADA) VALOR_TITULOS "
                               "FROM NORVA_MAT.NOTA_ENTRADA N WHERE N.SEQUENCIAL_NOTA_ENTRADA = :NOTA"));
    q.ParamByName(QStringLiteral("NOTA"))->SetAsFloat(nota);
    q.Open();
    // An invoice that is not found gives a pair of default-constructed decimals rather than a
    // refusal.
    if (q.Eof())
        return {};
    return { q.FieldByName(QStringLiteral("VALOR_TOTAL"))->AsDecimal(),
        q.FieldByName(QStringLiteral("VALOR_TITULOS"))->AsDecimal() };
}

// A number is taken only when company, species and supplier match as well; the same number under
// another supplier does not count.
bool numeroExiste(const QString& baseDados, const Origem& o, const QString& numero)
{
    db::Query q(baseDados);
    q.SQL().Add(QStringLiteral(
        "SELECT /*PRG#6123*/ COUNT(*) QTDE FROM NORVA_FIN.TITULO_PAGAR WHERE NUMERO_TITULO = :NUMERO "
        "AND CODIGO_EMPRESA = :EMPRESA AND SEQUENCIAL_ESPECIE_TITULO = :ESPECIE "
        "AND CODIGO_FORNECEDOR = :FORNECEDOR"));
    q.ParamByName(QStringLiteral("NUMERO"))->SetAsString(numero);
    q.ParamByName(QStringLiteral("EMPRESA"))->SetValue(o.empresa);
    q.ParamByName(QStringLiteral("ESPECIE"))->SetValue(o.especie);
    q.ParamByName(QStringLiteral("FORNECEDOR"))->SetValue(o.fornecedor);
    q.Open();
    return !q.Eof() && q.FieldByName(QStringLiteral("QTDE"))->AsFloat() > 0;
}

std::vector<std::pair<QVariantList, text::Decimal>> linhasCusto(const QString& baseDados, double chave)
{
    db::Query q(baseDados);
    q.SQL().Add(
        QStringLiteral("SELECT /*PRG#6123*/ CODIGO_OBJETO_CUSTO, CODIGO_EMPENHO, ORIGEM, ID_HISTORICO, VALOR "
                       "FROM NORVA_FIN.CUSTO_TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR = :CHAVE "
                       "ORDER BY ID_CUSTO_TITULO_PAGAR"));
    q.ParamByName(QStringLiteral("CHAVE"))->SetAsFloat(chave);
    q.Open();
    std::vector<std::pair<QVariantList, text::Decimal>> linhas;
    for (; !q.Eof(); q.Next()) {
        QVariantList colunas;
        // The order of these names is a contract with insereLinhaCusto, which reads the list by
        // position: 0 the object, 1 the account, 2 the origin, 3 the history.
        for (const char* c : { "CODIGO_OBJETO_CUSTO", "CODIGO_EMPENHO", "ORIGEM", "ID_HISTORICO" })
            colunas << q.FieldByName(QString::fromLatin1(c))->AsVariant();
        linhas.emplace_back(colunas, q.FieldByName(QStringLiteral("VALOR"))->AsDecimal());
    }
    return linhas;
}

double proximo(const QString& baseDados, const QString& sequencia)
{
    db::Query q(baseDados);
    // A sequence name cannot be a bound parameter, so it is joined into the text; the callers here
    // pass fixed names. Oracle does not give back a drawn number on rollback, so gaps in the keys
    // are normal.
    q.SQL().Add(QStringLiteral("SELECT ") + sequencia + QStringLiteral(".NEXTVAL SEQ FROM DUAL"));
    q.Open();
    return q.FieldByName(QStringLiteral("SEQ"))->AsFloat();
}

// The copy of the source row; the slip identity (our number, free field, due factor, bar-code
// digit, portfolio) stays empty, since a slip pays one title only.
void insereParcela(const QString& baseDados, double origem, const ParcelaGerada& p,
    const QString& origemParcela, const PedidoParcelas& pedido)
{
    db::Query q(baseDados);
    // The column list and the SELECT list pair up by position, so a column copied from the source
    // has to be added at the same place in both. The due date fills both the original and the
    // current date, and UID and USER record the database session's user as creator.
    q.SQL().Add(QStringLiteral(
        "INSERT /*PRG#6123*/ INTO NORVA_FIN.TITULO_PAGAR (SEQUENCIAL_TITULO_PAGAR, DATA_EMISSAO, "
        "DATA_VENCIMENTO_ORIGINAL, DATA_VENCIMENTO, VALOR, NUMERO_TITULO, ORIGEM, CODIGO_USUARIO, "
        "USUARIO_CRIACAO, CODIGO_EMPRESA_LOCAL, CODIGO_EMPENHO, CODIGO_FORNECEDOR, MULTA, MORA_DIARIA, "
        "DESCONTO, TIPO_DESCONTO, DATA_DESCONTO, SEQUENCIAL_ESPECIE_TITULO, ABATIMENTO, DESPESAS, "
        "CODIGO_EMPRESA, CODIGO_INDICE, NUMERO_TITULO_BANCO, CODIGO_OBJETO_CUSTO, CODIGO_BANCO, "
        "DESCONTO_DIARIO, SEQUENCIAL_NOTA_ENTRADA, JUROS_MULTA, JUROS_MORA, ID_CONTRATO, VALOR_JUROS, "
        "OBSERVACAO, MODALIDADE_PAGAMENTO, CODIGO_AGENCIA_FORNECEDOR, DIGITO_AGENCIA_FORNECEDOR, "
        "CODIGO_BANCO_FORNECEDOR, CONTA_CORRENTE_FORNECEDOR, DIGITO_CONTA_FORNECEDOR, TIPO_DOCUMENTO, "
        "FINALIDADE_DOC, TIPO_CONTA, INSTRUCAO) "
        "SELECT :CHAVE, NVL(:EMISSAO, DATA_EMISSAO), :VENCIMENTO, :VENCIMENTO, :VALOR, :NUMERO, "
        ":ORIGEM, UID, USER, NVL(:EMPRESA_LOCAL, CODIGO_EMPRESA_LOCAL), CODIGO_EMPENHO, "
        "CODIGO_FORNECEDOR, MULTA, MORA_DIARIA, DESCONTO, TIPO_DESCONTO, DATA_DESCONTO, "
        "SEQUENCIAL_ESPECIE_TITULO, ABATIMENTO, DESPESAS, CODIGO_EMPRESA, CODIGO_INDICE, "
        "NUMERO_TITULO_BANCO, CODIGO_OBJETO_CUSTO, CODIGO_BANCO, DESCONTO_DIARIO, "
        "SEQUENCIAL_NOTA_ENTRADA, JUROS_MULTA, JUROS_MORA, ID_CONTRATO, VALOR_JUROS, OBSERVACAO, "
        "MODALIDADE_PAGAMENTO, CODIGO_AGENCIA_FORNECEDOR, DIGITO_AGENCIA_FORNECEDOR, "
        "CODIGO_BANCO_FORNECEDOR, CONTA_CORRENTE_FORNECEDOR, DIGITO_CONTA_FORNECEDOR, TIPO_DOCUMENTO, "
        "FINALIDADE_DOC, TIPO_CONTA, INSTRUCAO FROM NORVA_FIN.TITULO_PAGAR "
        "WHERE SEQUENCIAL_TITULO_PAGAR = :ORIGEM_CHAVE"));
    q.ParamByName(QStringLiteral("CHAVE"))->SetAsFloat(p.chave);
    // The optional is read without a test because geraParcelas refuses a forecast that lacks it.
    // Otherwise the parameter is null, and the NVL in the statement keeps the source's issue date;
    // the local company below works the same way.
    if (pedido.previsao)
        q.ParamByName(QStringLiteral("EMISSAO"))->SetAsDate(*pedido.emissaoPrevisao);
    else
        q.ParamByName(QStringLiteral("EMISSAO"))->Clear();
    q.ParamByName(QStringLiteral("VENCIMENTO"))->SetAsDate(p.vencimento);
    q.ParamByName(QStringLiteral("VALOR"))->SetAsDecimal(p.valor);
    q.ParamByName(QStringLiteral("NUMERO"))->SetAsString(p.numero);
    q.ParamByName(QStringLiteral("ORIGEM"))->SetAsString(origemParcela);
    if (pedido.previsao)
        q.ParamByName(QStringLiteral("EMPRESA_LOCAL"))->SetAsFloat(*pedido.empresaLocalPrevisao);
    else
        q.ParamByName(QStringLiteral("EMPRESA_LOCAL"))->Clear();
    q.ParamByName(QStringLiteral("ORIGEM_CHAVE"))->SetAsFloat(origem);
    q.ExecSQL();
}

void insereLinhaCusto(
    const QString& baseDados, double titulo, const QVariantList& colunas, const text::Decimal& valor)
{
    db::Query q(baseDados);
    q.SQL().Add(QStringLiteral(
        "INSERT /*PRG#6123*/ INTO NORVA_FIN.CUSTO_TITULO_PAGAR (ID_CUSTO_TITULO_PAGAR, "
        "SEQUENCIAL_TITULO_PAGAR, CODIGO_OBJETO_CUSTO, CODIGO_EMPENHO, ORIGEM, ID_HISTORICO, VALOR) "
        "VALUES (:ID, :TITULO, :OBJETO, :EMPENHO, :ORIGEM, :HISTORICO, :VALOR)"));
    // Each cost line draws its own key; the title it belongs to must already have its key.
    q.ParamByName(QStringLiteral("ID"))
        ->SetAsFloat(proximo(baseDados, QStringLiteral("NORVA_FIN.SQ_CUSTO_TITULO_PAGAR")));
    q.ParamByName(QStringLiteral("TITULO"))->SetAsFloat(titulo);
    q.ParamByName(QStringLiteral("OBJETO"))->SetValue(colunas[0]);
    q.ParamByName(QStringLiteral("EMPENHO"))->SetValue(colunas[1]);
    q.ParamByName(QStringLiteral("ORIGEM"))->SetValue(colunas[2]);
    q.ParamByName(QStringLiteral("HISTORICO"))->SetValue(colunas[3]);
    q.ParamByName(QStringLiteral("VALOR"))->SetAsDecimal(valor);
    q.ExecSQL();
}

} // namespace

// Plans and writes the instalments in three variants: a plain split, a forecast (own issue date,
// local company and origin "P") and a contract, where the source title counts as one of the
// instalments.
std::vector<ParcelaGerada> geraParcelas(const QString& baseDados, const PedidoParcelas& pedido)
{
    // These refusals need no database access, so they come first; the two about forecasts also
    // guarantee the values that insereParcela reads.
    if (pedido.quantidade <= 0)
        throw ParcelasRecusadas(QStringLiteral("Digite a quantidade de parcelas !"));
    if (pedido.previsao && !pedido.empresaLocalPrevisao)
        throw ParcelasRecusadas(QStringLiteral("É necessário informar a Empresa Local!  "));
    if (pedido.previsao && !pedido.emissaoPrevisao)
        throw ParcelasRecusadas(QStringLiteral("É necessário informar data de Emissão!  "));

    const Origem o = leOrigem(baseDados, pedido.sequencialOrigem);
    ValoresParcelas valores;
    // Under a contract the source title is itself one instalment, so a quantity of 3 creates 2
    // titles, and a quantity of 1 creates none.
    const int criadas = pedido.valorContrato ? pedido.quantidade - 1 : pedido.quantidade;
    valores.quantidade = criadas;
    valores.valor = o.valor;
    // The invoice's total and the sum of its titles matter only to a plain split; forecasts and
    // contracts leave both at their initial values.
    if (o.nota && !pedido.previsao && !pedido.valorContrato) {
        const auto [total, titulos] = totaisNota(baseDados, *o.nota);
        valores.totalNota = total;
        valores.somaTitulosNota = titulos;
    }
    auto valoresSet = valoresParcelas(valores);
    // The last instalment takes the rounding difference of the contract. For a contract of 1000.00
    // in 3 with a source of 333.33, the difference is 1000.00 - 999.99 = 0.01; two new values of
    // 333.33 become 333.33 and 333.34, and with the source they add up to 1000.00. The test for an
    // empty set covers a quantity of 1.
    if (pedido.valorContrato && !valoresSet.empty())
        valoresSet.back() += *pedido.valorContrato - o.valor * text::Decimal(pedido.quantidade);
    const NumeracaoParcela numeracao = numeracaoParcelas(o.numero);

    std::vector<ParcelaGerada> parcelas;
    // Numbers and due dates count from 1, while the values are indexed from 0, hence i - 1.
    for (int i = 1; i <= criadas; ++i) {
        ParcelaGerada p;
        p.numero = numeroParcela(numeracao, i);
        p.vencimento = vencimentoParcela(pedido.regra, pedido.inicio, i, pedido.dias, pedido.diaFixo);
        p.valor = valoresSet[std::size_t(i - 1)];
        // Checked while planning, so that one number already in use refuses the whole set before
        // anything is written.
        if (numeroExiste(baseDados, o, p.numero))
            throw ParcelasRecusadas(
                QStringLiteral("Operação não permitida! Já existe um título a pagar com este mesmo "
                               "número, fornecedor, espécie e empresa!"));
        parcelas.push_back(p);
    }

    // Read once, since every instalment divides the same lines. The values are split off in the
    // same order, so that rateio[i] below belongs to linhas[i].
    const auto linhas = linhasCusto(baseDados, pedido.sequencialOrigem);
    std::vector<text::Decimal> valoresLinhas;
    for (const auto& l : linhas)
        valoresLinhas.push_back(l.second);

    // This query is never run; it only supplies the database the transaction is opened on.
    db::Query raiz(baseDados);
    db::Transaction transacao(raiz.database());
    const QString origemParcela = pedido.previsao ? QStringLiteral("P") : o.origem;
    // Taken by reference so that the key drawn here also reaches the list returned to the caller.
    for (auto& p : parcelas) {
        p.chave = proximo(baseDados, QStringLiteral("NORVA_FIN.SQ_TITULO_PAGAR"));
        // The title goes in before its cost lines, which carry its key.
        insereParcela(baseDados, pedido.sequencialOrigem, p, origemParcela, pedido);
        // Shares out this instalment's value using the source lines' values; the loop needs one
        // result per line. A source without cost lines gives titles without them.
        const auto rateio = rateioParcela(valoresLinhas, p.valor);
        for (std::size_t i = 0; i < linhas.size(); ++i)
            insereLinhaCusto(baseDados, p.chave, linhas[i].first, rateio[i]);
    }
    // Reached only when every title and cost line has been inserted, so the set is committed as a
    // whole.
    transacao.commit();
    return parcelas;
}

} // namespace titulos
