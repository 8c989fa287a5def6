/*
 * Reads and writes bar-code types and their field rows directly in the database, without a form or
 * a cached dataset. The query functions share consulta to prepare a statement, then bind, open and
 * answer from the first row or from the lack of one. Copying and deleting a type touch two tables,
 * so each wraps its statements in a transaction. They differ on failure: copiaTipo turns a
 * database error into text, while excluiTipo lets it reach the caller. Lists already open on these
 * tables have to be reopened to show the result.
 */
#include "payables/banks/TiposCodBar.h"

#include "platform/db/Connection.h"
#include "platform/db/Database.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"

namespace banco {

namespace {

// Returns the query with its text set but not opened, because the callers still have parameters to
// bind. The caller owns it.
std::unique_ptr<db::Query> consulta(db::Database& base, const QStringList& sql)
{
    auto q = std::make_unique<db::Query>(base.DatabaseName());
    q->SQL().Assign(sql);
    return q;
}

// The modality's columns a slip field never writes.
constexpr const char* kReservados[] = { "ID_TITULO_PAGAR_MODALIDADE", "SEQUENCIAL_TITULO_PAGAR", "VALOR" };

} // namespace

bool ExisteOutroTipoCodBarPadrao(db::Database& base, double codigoBanco, double idTipoCodBar)
{
    // The type's own id is excluded, so saving a type that already is the default does not clash
    // with itself. If type 3 is the default, the answer is true for type 5 and false for type 3.
    auto q = consulta(base,
        { QStringLiteral("SELECT 1 FROM NORVA_FIN.TIPO_CODBAR"),
            QStringLiteral(" WHERE CODIGO_BARRA_PADRAO = 1 AND CODIGO_BANCO = :codigo_banco"),
            QStringLiteral("   AND ID_TIPO_CODBAR <> :id_tipo_codbar") });
    q->ParamByName(QStringLiteral("codigo_banco"))->SetAsFloat(codigoBanco);
    q->ParamByName(QStringLiteral("id_tipo_codbar"))->SetAsFloat(idTipoCodBar);
    q->Open();
    return !q->IsEmpty();
}

QStringList sqlPesquisaCampos()
{
    // The reserved names become a quoted list inside NOT IN. They come from the constant table
    // that campoValido also tests, so the look-up and the check refuse the same columns.
    QStringList reservados;
    for (const char* c : kReservados)
        reservados << QStringLiteral("'%1'").arg(QLatin1String(c));
    return { QStringLiteral("SELECT COLUMN_NAME \"Nome do Campo\" FROM ALL_TAB_COLUMNS"),
        QStringLiteral(" WHERE OWNER = 'NORVA_FIN' AND TABLE_NAME = 'TITULO_PAGAR_MODALIDADE'"),
        QStringLiteral("   AND COLUMN_NAME NOT IN (%1)").arg(reservados.join(QStringLiteral(", "))),
        QStringLiteral(" ORDER BY COLUMN_NAME") };
}

double proximaOrdem(db::Database& base, double idTipoCodBar)
{
    // Gaps are not refilled: stored orders 1, 2 and 5 give 6. Rows whose TIPO is not 0 do not
    // count, and NVL turns the null maximum of a type without rows into 0, which gives 1.
    auto q = consulta(base,
        { QStringLiteral("SELECT NVL(MAX(ORDEM), 0) + 1 ORDEM FROM Norva_Fin.Config_Boleto"),
            QStringLiteral(" WHERE ID_TIPO_CODBAR = :id_tipo_codbar AND TIPO = 0") });
    q->ParamByName(QStringLiteral("id_tipo_codbar"))->SetAsFloat(idTipoCodBar);
    q->Open();
    return q->IsEmpty() || q->Fields(0)->IsNull() ? 1 : q->Fields(0)->AsFloat();
}

bool campoValido(db::Database& base, const QString& nomeCampo)
{
    // The reserved names are refused before the dictionary is asked, since they are real columns
    // and would be found there. The comparison is case-sensitive, as is the one in the query
    // below.
    for (const char* r : kReservados)
        if (nomeCampo == QLatin1String(r))
            return false;
    auto q = consulta(base,
        { QStringLiteral("SELECT 1 FROM ALL_TAB_COLUMNS"),
            QStringLiteral(" WHERE OWNER = 'NORVA_FIN' AND TABLE_NAME = 'TITULO_PAGAR_MODALIDADE'"),
            QStringLiteral("   AND COLUMN_NAME = :nome_campo") });
    q->ParamByName(QStringLiteral("nome_campo"))->SetAsString(nomeCampo);
    q->Open();
    return !q->IsEmpty();
}

bool bancoExiste(db::Database& base, double codigoBanco)
{
    auto q = consulta(
        base, { QStringLiteral("SELECT 1 FROM NORVA_FIN.BANCO WHERE CODIGO_BANCO = :codigo_banco") });
    q->ParamByName(QStringLiteral("codigo_banco"))->SetAsFloat(codigoBanco);
    q->Open();
    return !q->IsEmpty();
}

std::optional<QString> copiaTipo(db::Database& base, double idTipoCodBarOrigem, double codigoBancoDestino)
{
    // The cursor loop makes one pass for the origin type, and v_id ties the copied field rows to
    // the new type. CODIGO_BARRA_PADRAO is left out of the INSERT, so the mark is not carried
    // over. An origin id without a row gives no pass and inserts nothing.
    auto bloco = consulta(base,
        { QStringLiteral("DECLARE"), QStringLiteral("  v_id NUMBER;"),
            QStringLiteral("  CURSOR c_tipo IS SELECT DESCRICAO FROM NORVA_FIN.TIPO_CODBAR"),
            QStringLiteral("                     WHERE ID_TIPO_CODBAR = :id_tipo_codbar_origem;"),
            QStringLiteral("BEGIN"), QStringLiteral("  FOR t IN c_tipo LOOP"),
            QStringLiteral("    SELECT NORVA_FIN.SQ_TIPO_CODBAR.NEXTVAL INTO v_id FROM DUAL;"),
            QStringLiteral("    INSERT INTO NORVA_FIN.TIPO_CODBAR (ID_TIPO_CODBAR, CODIGO_BANCO, DESCRICAO)"),
            QStringLiteral("    VALUES (v_id, :Codigo_Banco_Destino, t.DESCRICAO);"),
            QStringLiteral(
                "    INSERT INTO NORVA_FIN.CONFIG_BOLETO (SEQUENCIAL_CONFIG_BOLETO, CODIGO_BANCO,"),
            QStringLiteral(
                "           ID_TIPO_CODBAR, ORDEM, DESCRICAO, NOME_CAMPO, POSICAO, TAMANHO, TIPO)"),
            QStringLiteral(
                "    SELECT NORVA_FIN.SQ_CONFIG_BOLETO.NEXTVAL, :Codigo_Banco_Destino, v_id, C.ORDEM,"),
            QStringLiteral("           C.DESCRICAO, C.NOME_CAMPO, C.POSICAO, C.TAMANHO, C.TIPO"),
            QStringLiteral(
                "      FROM NORVA_FIN.CONFIG_BOLETO C WHERE C.ID_TIPO_CODBAR = :id_tipo_codbar_origem;"),
            QStringLiteral("  END LOOP;"), QStringLiteral("END;") });
    // Each parameter occurs twice in the block but is bound once, by name.
    bloco->ParamByName(QStringLiteral("id_tipo_codbar_origem"))->SetAsFloat(idTipoCodBarOrigem);
    bloco->ParamByName(QStringLiteral("Codigo_Banco_Destino"))->SetAsFloat(codigoBancoDestino);
    db::Transaction transacao(base);
    try {
        bloco->ExecSQL();
        transacao.commit();
    } catch (const db::Error& e) {
        // The rollback comes before the text is returned, so the caller gets the message with the
        // copy already undone. Exceptions other than db::Error are not turned into text.
        transacao.rollback();
        return QString::fromUtf8(e.what());
    }
    return std::nullopt;
}

int camposDoTipo(db::Database& base, double idTipoCodBar)
{
    auto q = consulta(base,
        { QStringLiteral(
            "SELECT COUNT(1) FROM NORVA_FIN.CONFIG_BOLETO WHERE ID_TIPO_CODBAR = :id_tipo_codbar") });
    q->ParamByName(QStringLiteral("id_tipo_codbar"))->SetAsFloat(idTipoCodBar);
    q->Open();
    // COUNT returns a row even for a type without fields, so the result is then a plain 0.
    return q->IsEmpty() ? 0 : q->Fields(0)->AsInteger();
}

void excluiTipo(db::Database& base, double idTipoCodBar)
{
    db::Transaction transacao(base);
    // Field rows go first because they refer to the type by its id. A table name cannot be a bound
    // parameter, so it is put into the text from this fixed list.
    for (const char* tabela : { "NORVA_FIN.CONFIG_BOLETO", "NORVA_FIN.TIPO_CODBAR" }) {
        auto q = consulta(base,
            { QStringLiteral("DELETE FROM %1 WHERE ID_TIPO_CODBAR = :id_tipo_codbar")
                    .arg(QLatin1String(tabela)) });
        q->ParamByName(QStringLiteral("id_tipo_codbar"))->SetAsFloat(idTipoCodBar);
        q->ExecSQL();
    }
    // Reached after both deletions have run; an error in either one leaves the function before the
    // commit.
    transacao.commit();
}

} // namespace banco
