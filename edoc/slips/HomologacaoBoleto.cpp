/*
 * Compares the configuration behind a bank slip with a stored snapshot, or refreshes that snapshot
 * while the account is in homologation. One table, kValores, drives both the building of the
 * snapshot and the labels of the findings, so the two stay in step by position.
 * VerificaHomologacaoBoleto leads: it notes the title's key in shared state, clears old findings,
 * loads the homologation row and builds the joined text, then either stores it scrambled or splits
 * and compares it. ContaDivergenciasHomologacao and UltimaVerificacaoHomologacao read that shared
 * key, so they speak for the latest check and belong after it.
 */
#include "edoc/slips/HomologacaoBoleto.h"

#include <QDateTime>

#include "edoc/slips/U_EdocImpressaoBoleto.h"
#include "frame/U_NORVA.h"
#include "frame/U_NORVA_Criptografia.h"
#include "platform/db/Field.h"
#include "platform/db/Transaction.h"
#include "platform/text/Format.h"
#include "platform/ui/Application.h"

namespace {

// Where a snapshot value comes from.
enum class Origem { Selecao, Financeiro, Vendas, Observacao, PostoAgencia, DadosAgencia };

// Entries are matched by position, not by name. Inserting or removing one changes the count
// against every key already stored: 58 stored values against a table of 59 end in the single count
// finding. Swapping two entries keeps the count but reports both positions when their values
// differ. coluna is left empty for the two origins that take a whole text from the form.
struct Valor {
    const char* rotulo;
    Origem origem;
    const char* coluna; // the column, or for DadosAgencia the part's position as text
};

// The snapshot's values in their order; the order is the stored key's format.
const Valor kValores[] = {
    { "Número Documento", Origem::Selecao, "NUMERO_DOCUMENTO_BOLETO" },
    { "Impressão Vencimento", Origem::Selecao, "IMPRESSAO_VENCIMENTO_FAT" },
    { "Complemento Cedente", Origem::Selecao, "COMPLEMENTO_CEDENTE" },
    { "Valor Mínimo Boleto", Origem::Selecao, "VALOR_MINIMO_BOLETO" },
    { "Não Imprimir/Enviar Boleto no Faturamento", Origem::Selecao, "NAO_EMITE_BOLETO_FATURAMENTO" },
    { "Taxa Adicional", Origem::Selecao, "TAXA_ADICIONAL" },
    { "Mora Diária", Origem::Selecao, "PERCENTUAL_MORA_DIARIA" },
    { "Local Pagamento", Origem::Selecao, "LOCAL_PAGAMENTO" },
    { "Carteira", Origem::Selecao, "CARTEIRA" },
    { "Carteira Boleto", Origem::Selecao, "CARTEIRA_IMPRESSAO" },
    { "Espécie Boleto", Origem::Selecao, "ESPECIE_BOLETO" },
    { "Nome Cedente", Origem::Selecao, "NOME_CEDENTE" },
    { "Imprime Endereço Cedente", Origem::Selecao, "IMPRIME_ENDERECO_CEDENTE" },
    { "Endereço Cedente", Origem::Selecao, "ENDERECO_CEDENTE" },
    { "Imprime Sacador Avalista", Origem::Selecao, "IMPRIME_SACADOR_AVALISTA" },
    { "Uso Banco", Origem::Selecao, "USO_BANCO_COBRANCA" },
    { "Imprime Dígito Verificador", Origem::Selecao, "IMPRIME_DIGITO_VERIFICADOR" },
    { "Seguir Regra Padrão para o Nosso Número", Origem::Selecao, "NOSSO_NUMERO_REGRA_PADRAO" },
    { "Aceite", Origem::Selecao, "ACEITE_COBRANCA" },
    { "Código Cedente Formatado", Origem::Selecao, "CODIGO_CEDENTE_FORMATADO" },
    { "Código Cedente", Origem::Selecao, "CODIGO_CEDENTE" },
    { "Dígito Cedente", Origem::Selecao, "DIGITO_CEDENTE" },
    { "Código Empresa Banco", Origem::Selecao, "CODIGO_EMPRESA_BANCO" },
    { "Identificação Empresa", Origem::Selecao, "IDENTIFICACAO_EMPRESA_COBRANCA" },
    { "Sequencial Conta Corrente Default", Origem::Selecao, "SEQ_CONTA_CORRENTE_DEFAULT" },
    { "Conta Corrente Default", Origem::Selecao, "CONTA_CORRENTE_DEFAULT" },
    { "Dígito Conta Corrente Default", Origem::Selecao, "DIGITO_CONTA_CORRENTE_DEFAULT" },
    { "Tipo Conta", Origem::Selecao, "TIPO_CONTA" },
    { "Multa", Origem::Selecao, "MULTA" },
    { "Tipo Identificador Boleto", Origem::Selecao, "TIPO_IDENTIFICADOR_BOLETO" },
    { "Cobrança Registrada", Origem::Selecao, "COBRANCA_REGISTRADA" },
    { "Tipo Cobrança", Origem::Selecao, "TIPO_COBRANCA_CARTEIRA" },
    { "CIP", Origem::Selecao, "CIP" },
    { "Responsabilidade Boleto", Origem::Selecao, "BOLETO_RESPONSABILIDADE" },
    { "Dias Protesto", Origem::Selecao, "DIAS_PROTESTO" },
    { "Convênio Pagamento", Origem::Selecao, "CODIGO_CONVENIO_PAGAMENTO" },
    { "Imprime Linha Digitável no Recibo do Pagador", Origem::Selecao, "LINHA_DIGITAVEL_RECIB_PAGADOR" },
    { "Operação DAYCOVAL", Origem::Selecao, "OPERACAO_DAYCOVAL" },
    { "Código Cedente DAYCOVAL", Origem::Selecao, "CODIGO_CEDENTE_DAYCOVAL" },
    { "Dígito Cedente DAYCOVAL", Origem::Selecao, "DIGITO_CEDENTE_DAYCOVAL" },
    { "Nome Beneficiário", Origem::Selecao, "NOME_BENEFICIARIO" },
    { "Imprime Comprovante Entrega", Origem::Financeiro, "IMPRIME_COMPROVANTE_ENTREGA" },
    { "Observação", Origem::Observacao, "" },
    { "Posto Agência", Origem::PostoAgencia, "" },
    { "Conta Correspondente", Origem::Selecao, "SEQ_CONTA_CORRESPONDENTE" },
    { "Banco Correspondente", Origem::Selecao, "BANCO_CORRESPONDENTE" },
    { "Agencia Default", Origem::DadosAgencia, "0" },
    { "Dígito Agência Default", Origem::DadosAgencia, "1" },
    { "Agência Correspondente", Origem::DadosAgencia, "2" },
    { "Dígito Agência Correspondente", Origem::DadosAgencia, "3" },
    { "Conta Correspondente", Origem::DadosAgencia, "4" },
    { "Dígito Conta Correspondente", Origem::DadosAgencia, "5" },
    { "Desconto Abatimento Boleto", Origem::Vendas, "DESCONTO_ABATIMENTO_BOLETO" },
    { "Início Faixa", Origem::Selecao, "NOSSO_NUMERO_INI" },
    { "Fim Faixa", Origem::Selecao, "NOSSO_NUMERO_FIM" },
    { "Prefixo/Código Convenio", Origem::Selecao, "PREFIXO_BOLETO" },
    { "Quantidade para Aviso", Origem::Selecao, "QUANTIDADE_RESTA_MSG" },
    { "Exibir Aviso de Término da Faixa", Origem::Selecao, "FLAG_MENSAGEM" },
};

// One homologation_boleto row, as far as the check uses it.
struct THomologacaoBoleto {
    // Zero doubles as "no row found"; VerificaHomologacaoBoleto stops on it.
    double Id_homologacao_boleto = 0;
    QString Homologado; // the column's text; empty when null
    QString Chave_boleto;
    // Empty and "0" are later read as "1"; any other text turns the comparison off.
    QString Versao_chave_boleto;
    // The loader leaves this at zero. VerificaHomologacaoBoleto fills it before any finding or
    // history row is written, since both store it.
    double Sequencial_titulo_receber = 0;
    double Id_especie_cobranca = 0;
    double sequencial_conta_corrente = 0;
};

// The last check's key; the module's only state, read by ContaDivergenciasHomologacao.
ChaveDivergencia& ultimaVerificacao()
{
    // Created on the first call and kept until the program ends, so all forms share it. Callers
    // get a reference and can overwrite it.
    static ChaveDivergencia chave;
    return chave;
}

// Null and empty become the same text here, so a column that goes from null to empty is not a
// difference.
QString texto(const db::Field* campo)
{
    return campo->IsNull() ? QString() : campo->AsString();
}

// Without a matching row the default struct comes back, with account and species at zero too. If
// the query returns several rows, the first is used.
THomologacaoBoleto CarregaHomologacaoBoleto(double conta, double especie)
{
    auto q = NovaQuery(
        { "SELECT ID_HOMOLOGACAO_BOLETO, HOMOLOGADO, CHAVE_BOLETO, VERSAO_CHAVE_BOLETO",
            "  FROM NORVA_FIN.HOMOLOGACAO_BOLETO", " WHERE ID_ESPECIE_COBRANCA = :ID_ESPECIE_COBRANCA",
            "   AND SEQUENCIAL_CONTA_CORRENTE = :SEQUENCIAL_CONTA_CORRENTE" },
        { { "ID_ESPECIE_COBRANCA", especie }, { "SEQUENCIAL_CONTA_CORRENTE", conta } });
    q->Open();
    THomologacaoBoleto r;
    if (q->IsEmpty())
        return r;
    r.Id_homologacao_boleto = q->FieldByName(QStringLiteral("ID_HOMOLOGACAO_BOLETO"))->AsFloat();
    r.Homologado = texto(q->FieldByName(QStringLiteral("HOMOLOGADO")));
    r.Chave_boleto = texto(q->FieldByName(QStringLiteral("CHAVE_BOLETO")));
    r.Versao_chave_boleto = texto(q->FieldByName(QStringLiteral("VERSAO_CHAVE_BOLETO")));
    r.Id_especie_cobranca = especie;
    r.sequencial_conta_corrente = conta;
    return r;
}

// Appends one value per table entry, whatever is null, so the count depends on the table alone.
// Even 58 empty values give a text of 57 separators, not an empty one. The columns come from the
// current rows of the form's three queries.
QString MontaChaveHomologacao(TF_eDocImpressaoBoleto& form)
{
    // The agency text is itself in the joined format, so the key's splitter takes it apart.
    const QStringList agencia = DivideChaveHomologacao(form.V_DadosAgenciaBoleto);
    QStringList valores;
    for (const Valor& v : kValores) {
        const QString coluna = QString::fromLatin1(v.coluna);
        switch (v.origem) {
        case Origem::Selecao:
            valores << texto(form.Q_Impressao_Boleto_Laser.FieldByName(coluna));
            break;
        case Origem::Financeiro:
            valores << texto(form.Q_ParametrosFinanceiro.FieldByName(coluna));
            break;
        case Origem::Vendas:
            valores << texto(form.Q_Parametros.FieldByName(coluna));
            break;
        case Origem::Observacao:
            valores << form.V_ObservacaoBoleto;
            break;
        case Origem::PostoAgencia:
            valores << form.V_PostoAgencia;
            break;
        case Origem::DadosAgencia:
            // value() gives an empty text for a position past the end: with only two agency parts,
            // positions "2" to "5" add empty values and the later ones keep their place.
            valores << agencia.value(coluna.toInt());
            break;
        }
    }
    return JuntaChaveHomologacao(valores);
}

// Replaces this key's findings only: other accounts and titles keep theirs.
void LimpaDivergenciasHomologacao(const ChaveDivergencia& k)
{
    auto q = NovaQuery({ "DELETE FROM NORVA_FIN.DIVERGENCIA_HOMOLOGACAO_BOLETO",
                           " WHERE SEQUENCIAL_CONTA_CORRENTE = :SEQUENCIAL_CONTA_CORRENTE",
                           "   AND ID_ESPECIE_COBRANCA = :ID_ESPECIE_COBRANCA",
                           "   AND SEQUENCIAL_TITULO_RECEBER = :SEQUENCIAL_TITULO_RECEBER" },
        { { "SEQUENCIAL_CONTA_CORRENTE", k.conta }, { "ID_ESPECIE_COBRANCA", k.especie },
            { "SEQUENCIAL_TITULO_RECEBER", k.titulo } });
    q->ExecSQL();
}

// The account, species and title taken from r must equal the key used by
// LimpaDivergenciasHomologacao and ContaDivergenciasHomologacao; otherwise the row would be
// neither cleared nor counted.
void GravaDivergenciaHomologacao(
    const THomologacaoBoleto& r, const QString& campo, const QString& antigo, const QString& novo)
{
    auto q = NovaQuery(
        { "INSERT INTO NORVA_FIN.DIVERGENCIA_HOMOLOGACAO_BOLETO",
            "  (SEQUENCIAL_CONTA_CORRENTE, ID_ESPECIE_COBRANCA, SEQUENCIAL_TITULO_RECEBER,",
            "   CAMPO_ALTERADO, VALOR_ANTIGO, VALOR_NOVO)",
            "VALUES (:SEQUENCIAL_CONTA_CORRENTE, :ID_ESPECIE_COBRANCA, :SEQUENCIAL_TITULO_RECEBER,",
            "   :CAMPO_ALTERADO, :VALOR_ANTIGO, :VALOR_NOVO)" },
        { { "SEQUENCIAL_CONTA_CORRENTE", r.sequencial_conta_corrente },
            { "ID_ESPECIE_COBRANCA", r.Id_especie_cobranca },
            { "SEQUENCIAL_TITULO_RECEBER", r.Sequencial_titulo_receber }, { "CAMPO_ALTERADO", campo },
            { "VALOR_ANTIGO", antigo }, { "VALOR_NOVO", novo } });
    q->ExecSQL();
}

// Updates the row by its id, so r must come from a row that was found. Each call also adds a
// history row, which means every check during homologation leaves one.
void GravaChaveHomologacao(const THomologacaoBoleto& r, const QString& chave)
{
    // Time and user are read once so that the updated row and its history row carry the same ones.
    const QDateTime agora = RetornaDataHoraServidor();
    const QString usuario = RetornaUsuario();
    bool numero = false;
    // The flag tells a number from other text: "2" is written back as 2, "abc" as 1.
    const int versao = r.Versao_chave_boleto.toInt(&numero);
    auto q = NovaQuery(
        { "UPDATE NORVA_FIN.HOMOLOGACAO_BOLETO",
            "   SET CHAVE_BOLETO = :CHAVE_BOLETO, DATA_CHAVE_BOLETO = :DATA_CHAVE_BOLETO,",
            "       USUARIO_CHAVE_BOLETO = :USUARIO_CHAVE_BOLETO, VERSAO_CHAVE_BOLETO = :VERSAO_CHAVE_BOLETO",
            // A row never checked before is put in homologation.
            r.Homologado.isEmpty() ? "     , HOMOLOGADO = 0" : "",
            " WHERE ID_HOMOLOGACAO_BOLETO = :ID_HOMOLOGACAO_BOLETO" },
        { { "CHAVE_BOLETO", chave }, { "DATA_CHAVE_BOLETO", agora }, { "USUARIO_CHAVE_BOLETO", usuario },
            { "VERSAO_CHAVE_BOLETO", numero ? versao : 1 },
            { "ID_HOMOLOGACAO_BOLETO", r.Id_homologacao_boleto } });
    q->ExecSQL();

    auto h = NovaQuery(
        { "INSERT INTO NORVA_FIN.HISTORICO_HOMOLOGACAO",
            "  (ID_HISTORICO_HOMOLOGACAO, SEQUENCIAL_CONTA_CORRENTE, ID_ESPECIE_COBRANCA, TIPO,",
            "   SEQUENCIAL_TITULO_RECEBER, USUARIO, DATA)",
            "VALUES (:ID_HISTORICO_HOMOLOGACAO, :SEQUENCIAL_CONTA_CORRENTE, :ID_ESPECIE_COBRANCA,",
            "   'B', :SEQUENCIAL_TITULO_RECEBER, :USUARIO, :DATA)" },
        { { "ID_HISTORICO_HOMOLOGACAO",
              ProximoSequencial(QStringLiteral("NORVA_FIN.SQ_HISTORICO_HOMOLOGACAO")) },
            { "SEQUENCIAL_CONTA_CORRENTE", r.sequencial_conta_corrente },
            { "ID_ESPECIE_COBRANCA", r.Id_especie_cobranca },
            { "SEQUENCIAL_TITULO_RECEBER", r.Sequencial_titulo_receber }, { "USUARIO", usuario },
            { "DATA", agora } });
    h->ExecSQL();
}

// False when the number of values differs: then only that is recorded.
bool ComparaChaveHomologacao(
    const THomologacaoBoleto& r, const QStringList& antigos, const QStringList& novos)
{
    // The counts must agree before values are paired by index. With one value missing in the
    // middle, the later ones would shift and be reported under the wrong labels.
    if (antigos.size() != novos.size()) {
        GravaDivergenciaHomologacao(r,
            QStringLiteral("ALTERAÇÃO NA QUANTIDADE DE REGISTRO QUE COMPÕEM A CHAVE"),
            QString::number(antigos.size() - 1), QString::number(novos.size() - 1));
        return false;
    }
    // The index picks both values and their label. Stored "A|5|N" against current "A|7|N" differs
    // at index 1, which gives one finding labelled "Impressão Vencimento" with "5" as old and "7"
    // as new. The comparison is of exact text, so "1" and "1.0" differ.
    for (qsizetype i = 0; i < antigos.size(); ++i)
        if (antigos[i] != novos[i])
            GravaDivergenciaHomologacao(r, RotulosChaveHomologacao().value(i), antigos[i], novos[i]);
    // True also when findings were written; only a differing count gives false.
    return true;
}

// False when the stored key holds another number of values than the current snapshot.
bool ValidaChaveHomologacao(const THomologacaoBoleto& r, const QString& atual)
{
    QString armazenada;
    // An empty stored key splits into no values, so against the 58 current ones it ends in the
    // count finding and a false result.
    if (!r.Chave_boleto.isEmpty()) {
        // A key that no longer unscrambles (edited by hand, or written with another scrambler key)
        // is compared as an empty one: the check reports the change instead of failing the run.
        try {
            // "D" undoes the "E" with which VerificaHomologacaoBoleto scrambles the key; the
            // arguments of the two calls have to change together.
            armazenada = CriptografaTexto(QStringLiteral("D"), r.Chave_boleto, QString());
        } catch (const text::ConvertError&) {
            armazenada.clear();
        }
    }
    // For a version other than "1" the right side is not evaluated, so no finding is written and
    // the result is true.
    return r.Versao_chave_boleto != u"1"
        || ComparaChaveHomologacao(r, DivideChaveHomologacao(armazenada), DivideChaveHomologacao(atual));
}

} // namespace

const QStringList& RotulosChaveHomologacao()
{
    static const QStringList rotulos = [] {
        QStringList r;
        // Labels are not unique: "Conta Correspondente" stands for two positions, so a label alone
        // does not identify a value.
        for (const Valor& v : kValores)
            r << QString::fromUtf8(v.rotulo);
        return r;
    }();
    return rotulos;
}

// One list does not survive the round trip: a single empty value joins to an empty text, which
// DivideChaveHomologacao turns into no values.
QString JuntaChaveHomologacao(const QStringList& valores)
{
    QStringList escapados;
    escapados.reserve(valores.size());
    for (QString v : valores) {
        // Backslashes must be doubled before bars are escaped. In the other order the backslash
        // added for a bar would be doubled as well, and the bar would split the value again. The
        // value a|b\c becomes a\|b\\c.
        v.replace(QLatin1Char('\\'), QLatin1String("\\\\"));
        v.replace(QLatin1Char('|'), QLatin1String("\\|"));
        escapados << v;
    }
    return escapados.join(QLatin1Char('|'));
}

QStringList DivideChaveHomologacao(const QString& chave)
{
    QStringList valores;
    if (chave.isEmpty())
        return valores;
    QString atual;
    for (qsizetype i = 0; i < chave.size(); ++i) {
        const QChar c = chave[i];
        // x\|y|z gives "x|y" and "z". The length test keeps a lone backslash at the very end as
        // plain text instead of reading past it.
        if (c == u'\\' && i + 1 < chave.size() && (chave[i + 1] == u'|' || chave[i + 1] == u'\\')) {
            // The escaped character is consumed together with its backslash, so in \\| the bar
            // still separates: the value before it ends in one backslash.
            atual += chave[++i];
        } else if (c == u'|') {
            valores << atual;
            atual.clear();
        } else {
            atual += c;
        }
    }
    // The last value has no bar after it and is added here, even when empty: "a|" gives "a" and
    // "".
    valores << atual;
    return valores;
}

void VerificaHomologacaoBoleto(TF_eDocImpressaoBoleto& form)
{
    db::Query& titulo = form.Q_Impressao_Boleto_Laser;
    // Cleared before the early return, so a closed or empty selection leaves zeros and not the key
    // of the previous title.
    ultimaVerificacao() = {};
    if (!titulo.Active() || titulo.IsEmpty())
        return;
    const db::Field* correspondente = titulo.FieldByName(QStringLiteral("SEQ_CONTA_CORRESPONDENTE"));
    ChaveDivergencia chave;
    // The corresponding account wins over the default one: with default 12 and corresponding 30
    // the check runs for 30, and for 12 only when the corresponding column is null.
    chave.conta = correspondente->IsNull()
        ? titulo.FieldByName(QStringLiteral("SEQ_CONTA_CORRENTE_DEFAULT"))->AsFloat()
        : correspondente->AsFloat();
    chave.especie = titulo.FieldByName(QStringLiteral("ID_ESPECIE_COBRANCA"))->AsFloat();
    chave.titulo = titulo.FieldByName(QStringLiteral("SEQUENCIAL_TITULO_RECEBER"))->AsFloat();
    ultimaVerificacao() = chave;

    // The findings, or the key and its history, are written in one transaction; the message shows
    // after it ends so that no lock is held while the clerk reads it.
    QString aviso;
    QString legenda;
    {
        db::Transaction transacao(titulo.database());
        // The comparison only inserts, so old findings must go first. This also removes them when
        // the account is back in homologation or has no homologation row.
        LimpaDivergenciasHomologacao(chave);
        THomologacaoBoleto r = CarregaHomologacaoBoleto(chave.conta, chave.especie);
        if (r.Id_homologacao_boleto == 0) {
            // Keeps the deletion made just above.
            transacao.commit();
            return; // accounts without a homologation row are not checked
        }
        r.Sequencial_titulo_receber = chave.titulo;
        if (r.Versao_chave_boleto.isEmpty() || r.Versao_chave_boleto == u"0")
            r.Versao_chave_boleto = QStringLiteral("1");

        // Any version but "1" builds no snapshot, which switches the comparison off.
        QString atual;
        QString novaChave;
        if (r.Versao_chave_boleto == u"1") {
            atual = MontaChaveHomologacao(form);
            if (!atual.isEmpty())
                novaChave = CriptografaTexto(QStringLiteral("E"), atual, QString());
        }
        // No comparison takes place in this branch: the current values become the new reference.
        // Any text other than empty or "0" counts as homologated.
        if (r.Homologado.isEmpty() || r.Homologado == u"0") {
            GravaChaveHomologacao(r, novaChave);
            aviso = QStringLiteral("ATENÇÃO! Conta Corrente em Homologação!");
            legenda = QStringLiteral(".:: Advertência ::.");
        } else if (!ValidaChaveHomologacao(r, atual)) {
            // Reached only when the number of values differs. Changed values alone show no message
            // here; callers learn of them from ContaDivergenciasHomologacao.
            aviso = QStringLiteral(
                "Houve Alteração na quantidade de registro que compõem a chave de homologação!");
            legenda = QStringLiteral(".:: Erro ::.");
        }
        transacao.commit();
    }
    if (!aviso.isEmpty())
        ui::application().MessageBox(aviso, legenda, ui::MB_OK | ui::MB_ICONWARNING);
}

bool ContaDivergenciasHomologacao()
{
    // After a check that found no title this key is all zeros, and the query looks for rows stored
    // under zeros.
    const ChaveDivergencia& k = ultimaVerificacao();
    auto q = NovaQuery({ "SELECT COUNT(1) QUANTIDADE FROM NORVA_FIN.DIVERGENCIA_HOMOLOGACAO_BOLETO",
                           " WHERE SEQUENCIAL_CONTA_CORRENTE = :SEQUENCIAL_CONTA_CORRENTE",
                           "   AND ID_ESPECIE_COBRANCA = :ID_ESPECIE_COBRANCA",
                           "   AND SEQUENCIAL_TITULO_RECEBER = :SEQUENCIAL_TITULO_RECEBER" },
        { { "SEQUENCIAL_CONTA_CORRENTE", k.conta }, { "ID_ESPECIE_COBRANCA", k.especie },
            { "SEQUENCIAL_TITULO_RECEBER", k.titulo } });
    q->Open();
    // COUNT without grouping returns one row even when nothing matches, so no test for an empty
    // result is needed.
    return q->Fields(0)->AsFloat() > 0;
}

ChaveDivergencia UltimaVerificacaoHomologacao()
{
    // Returned by value, so a later check does not change what the caller holds.
    return ultimaVerificacao();
}
