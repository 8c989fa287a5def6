/*
 * Builds the SQL that lists, inserts, updates and deletes banks, and sets the values a bank row
 * starts with and is stored with. One column table, kColunas, feeds the insert and update texts,
 * so a column added there reaches both. The two row rules work on the dataset handed to them:
 * padroesNovo fills a freshly inserted row, and antesDeGravar corrects the row just before it is
 * posted. The homologation query stands apart and answers by returning a row or none.
 */
#include "payables/banks/RegistroBanco.h"

#include "platform/db/Dataset.h"
#include "platform/db/Field.h"
#include "platform/db/UpdateSQL.h"

namespace banco {

namespace {

// The columns the registry writes (the others are read only).
constexpr const char* kColunas[] = { "CODIGO_BANCO", "NOME", "HOME_PAGE", "QUANTIDADE_LINHAS", "LARGURA",
    "IMPRESSAO_OITAVOS", "QUANTIDADE_CHEQUES", "DIGITO_IMPRESSORA_CHEQUE", "LINHA_VALOR", "COLUNA_VALOR",
    "LINHA_EXTENSO1", "COLUNA_EXTENSO1", "LINHA_EXTENSO2", "COLUNA_EXTENSO2", "LINHA_NOMINAL",
    "COLUNA_NOMINAL", "LINHA_DATA", "COLUNA_DATA", "LINHA_ANO", "COLUNA_ANO", "LINHA_VENCIMENTO",
    "COLUNA_VENCIMENTO", "COLUNA_VALOR_CHEQUE2", "COLUNA_EXTENSO1_CHEQUE2", "COLUNA_EXTENSO2_CHEQUE2",
    "COLUNA_NOMINAL_CHEQUE2", "COLUNA_DATA_CHEQUE2", "COLUNA_ANO_CHEQUE2", "COLUNA_VALOR_CHEQUE3",
    "COLUNA_EXTENSO1_CHEQUE3", "COLUNA_EXTENSO2_CHEQUE3", "COLUNA_NOMINAL_CHEQUE3", "COLUNA_DATA_CHEQUE3",
    "COLUNA_ANO_CHEQUE3", "DESCRICAO_VENCIMENTO", "ANO_QUANTIDADE_CASAS", "TAXA", "ENDERECO", "CIDADE", "CEP",
    "SEQUENCIAL_CONTA_GARANTIDA", "INCIDE_FLUXO", "SEQUENCIAL_CONTA_COBRANCA", "BANCO_CORRESPONDENTE",
    "REMESSA_PAGAMENTO_ELETRONICO", "RETORNO_PAGAMENTO_ELETRONICO", "TIPO_NUMERACAO_BOLETO",
    "NUMERO_DOCUMENTO_BOLETO", "LEIAUTE_PAGFOR", "CODIGO_ISPB", "VERSAO_LEIAUTE_ARQUIVO_PAGFOR",
    "DENSIDADE_GRAVACAO_PAGFOR", "VERSAO_LEIAUTE_LOTE_PAGFOR", "NUMERO_INICIAL_REMESSA_PAGFOR" };

// The cheque positions a new bank starts at 0.
constexpr const char* kPosicoesCheque[] = { "LINHA_VALOR", "COLUNA_VALOR", "LINHA_EXTENSO1",
    "COLUNA_EXTENSO1", "LINHA_EXTENSO2", "COLUNA_EXTENSO2", "LINHA_NOMINAL", "COLUNA_NOMINAL", "LINHA_DATA",
    "COLUNA_DATA", "LINHA_ANO", "COLUNA_ANO", "COLUNA_VALOR_CHEQUE2", "COLUNA_EXTENSO1_CHEQUE2",
    "COLUNA_EXTENSO2_CHEQUE2", "COLUNA_NOMINAL_CHEQUE2", "COLUNA_DATA_CHEQUE2", "COLUNA_ANO_CHEQUE2",
    "COLUNA_VALOR_CHEQUE3", "COLUNA_EXTENSO1_CHEQUE3", "COLUNA_EXTENSO2_CHEQUE3", "COLUNA_NOMINAL_CHEQUE3",
    "COLUNA_DATA_CHEQUE3", "COLUNA_ANO_CHEQUE3", "IMPRESSAO_OITAVOS", "QUANTIDADE_CHEQUES",
    "QUANTIDADE_LINHAS", "LARGURA" };

// Writes a value if the dataset has the column and passes over it silently otherwise, so a
// misspelt name in the tables above would show up as a missing default and not as an error.
void poe(db::Dataset& d, const char* coluna, const QVariant& v)
{
    if (db::Field* f = d.FindField(QString::fromLatin1(coluna)))
        f->SetValue(v);
}

} // namespace

std::span<const char* const> colunasGravadas()
{
    // The span points at a constant array that lives as long as the program, so callers may keep
    // it.
    return kColunas;
}

QStringList sqlBanco()
{
    // The outer join keeps banks that have no current account. Because the join sits in a
    // subquery, a condition added after the closing parenthesis can use the alias
    // NOME_CONTA_CORRENTE like any other column.
    return { QStringLiteral("SELECT * FROM ("),
        QStringLiteral("SELECT B.*, C.NUMERO_CONTA, C.NOME NOME_CONTA_CORRENTE"),
        QStringLiteral("  FROM NORVA_FIN.BANCO B, NORVA_FIN.CONTA_CORRENTE C"),
        QStringLiteral(" WHERE C.SEQUENCIAL_CONTA_CORRENTE (+) = B.SEQUENCIAL_CONTA_CORRENTE"),
        QStringLiteral(" ORDER BY B.CODIGO_BANCO)") };
}

void montaUpdBanco(db::UpdateSQL& upd)
{
    QStringList colunas;
    QStringList valores;
    QStringList atribuicoes;
    // One pass fills the three lists in the same order, which keeps the n-th column beside the
    // n-th value in the INSERT.
    for (const char* c : kColunas) {
        const QString nome = QString::fromLatin1(c);
        colunas << nome;
        valores << QLatin1Char(':') + nome;
        // The key stays out of the SET list, so an update cannot renumber a bank. For NOME the
        // line becomes "NOME = :NOME", since arg replaces both %1 marks.
        if (nome != QLatin1String("CODIGO_BANCO"))
            atribuicoes << QStringLiteral("       %1 = :%1").arg(nome);
    }
    upd.SetName(QStringLiteral("UpdateSQL1"));
    upd.InsertSQL().Assign({ QStringLiteral("INSERT INTO NORVA_FIN.BANCO"),
        QStringLiteral("  (") + colunas.join(QStringLiteral(", ")) + QLatin1Char(')'),
        QStringLiteral("VALUES (") + valores.join(QStringLiteral(", ")) + QLatin1Char(')') });
    QStringList modifica { QStringLiteral("UPDATE NORVA_FIN.BANCO"), QStringLiteral("   SET") };
    // Joining with a comma and line break and then splitting at the break leaves a comma at the
    // end of each assignment but the last, as the SET clause requires.
    modifica << atribuicoes.join(QStringLiteral(",\n")).split(QLatin1Char('\n'));
    // The OLD_ parameter carries the number as it was read, which finds the row whatever the field
    // holds now.
    modifica << QStringLiteral(" WHERE CODIGO_BANCO = :OLD_CODIGO_BANCO");
    upd.ModifySQL().Assign(modifica);
    upd.DeleteSQL().Assign({ QStringLiteral("DELETE FROM NORVA_FIN.BANCO"),
        QStringLiteral(" WHERE CODIGO_BANCO = :OLD_CODIGO_BANCO") });
}

void padroesNovo(db::Dataset& banco)
{
    poe(banco, "BANCO_CORRESPONDENTE", 0);
    poe(banco, "TIPO_NUMERACAO_BOLETO", QStringLiteral("B"));
    poe(banco, "NUMERO_DOCUMENTO_BOLETO", QStringLiteral("T"));
    for (const char* c : kPosicoesCheque)
        poe(banco, c, 0);
    poe(banco, "ANO_QUANTIDADE_CASAS", 4);
    // The trailing space is part of the stored text and separates it from what follows it.
    poe(banco, "DESCRICAO_VENCIMENTO", QStringLiteral("BOM PARA "));
    poe(banco, "LEIAUTE_PAGFOR", QStringLiteral("CNAB 240"));
    poe(banco, "NUMERO_INICIAL_REMESSA_PAGFOR", 1);
}

void antesDeGravar(db::Dataset& banco)
{
    db::Field* f = banco.FindField(QStringLiteral("NUMERO_INICIAL_REMESSA_PAGFOR"));
    // Null, 0 and negative numbers become 1, while 7 stays 7. The null test covers a bank stored
    // without a number.
    if (f && (f->IsNull() || f->AsFloat() < 1))
        f->SetValue(1);
}

QStringList sqlPossuiHomologacaoBoleto()
{
    // The first branch finds homologated accounts held at an agency of the bank. The second
    // follows a homologated account to its correspondent account and tests that one's agency.
    // :codigo_banco appears in both branches and must have the same value in each.
    return {
        QStringLiteral(
            "SELECT 1 FROM norva_fin.homologacao_boleto H, NORVA_FIN.CONTA_CORRENTE C, NORVA_FIN.AGENCIA A"),
        QStringLiteral(" WHERE C.SEQUENCIAL_CONTA_CORRENTE = H.SEQUENCIAL_CONTA_CORRENTE"),
        QStringLiteral(
            "   AND A.SEQUENCIAL_AGENCIA = C.SEQUENCIAL_AGENCIA AND A.CODIGO_BANCO = :codigo_banco"),
        QStringLiteral("UNION"),
        QStringLiteral("SELECT 1 FROM norva_fin.homologacao_boleto H, NORVA_FIN.CONTA_CORRENTE C,"),
        QStringLiteral("       NORVA_FIN.CONTA_CORRENTE K, NORVA_FIN.AGENCIA A"),
        QStringLiteral(" WHERE C.SEQUENCIAL_CONTA_CORRENTE = H.SEQUENCIAL_CONTA_CORRENTE"),
        QStringLiteral("   AND K.SEQUENCIAL_CONTA_CORRENTE = C.SEQ_CONTA_CORRESPONDENTE"),
        QStringLiteral(
            "   AND A.SEQUENCIAL_AGENCIA = K.SEQUENCIAL_AGENCIA AND A.CODIGO_BANCO = :codigo_banco")
    };
}

} // namespace banco
