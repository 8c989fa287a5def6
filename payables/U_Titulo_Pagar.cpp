/*
 * Sets up the accounts payable form and the SQL behind it, then creates a detail form that works
 * on the same title query. Titles are read through a joined query with cached updates, and written
 * by the separate insert, update and delete statements of an update object. A new record gets its
 * key and defaults in the after-insert handler. The button hands the current title to the detail
 * form, to be viewed or edited.
 */
#include "payables/U_Titulo_Pagar.h"

#include "frame/U_NORVA.h"
#include "payables/U_Titulo_Pagar_Detalhe.h"
#include "platform/db/Field.h"

TF_Titulo_Pagar::TF_Titulo_Pagar(ui::Component* AOwner)
    : ui::Form(AOwner, QStringLiteral("TF_Titulo_Pagar"))
{
    SetName(QStringLiteral("F_Titulo_Pagar"));
    SetCaption(QStringLiteral("Títulos a Pagar"));
    B_Altera.SetCaption(QStringLiteral("Altera"));
    B_Altera.SetWidth(75);
    // Lists only the companies the database function permits; the title query applies the same
    // test.
    Q_Empresa.SQL().Assign({ QStringLiteral("SELECT /*PRG #1800*/ E.CODIGO_EMPRESA, E.RAZAO_SOCIAL"),
        QStringLiteral("  FROM NORVA_FIS.EMPRESA E"),
        QStringLiteral(" WHERE NORVA.PERMISSAO_EMPRESA(E.CODIGO_EMPRESA) = 1"),
        QStringLiteral(" ORDER BY E.CODIGO_EMPRESA") });
    // The outer joins keep a title that has no supplier or index. EMPRESA 0 lifts the company
    // filter, but the company permission and the user's right to the title's kind still apply. The
    // three status flags add up: ABERTO already covers what VENCIDO selects, so VENCIDO matters
    // only when ABERTO is not 'S', and with no flag at 'S' no row comes back.
    Q_TituloPagar.SQL().Assign(
        { QStringLiteral("SELECT /*PRG #1800*/ T.*, F.RAZAO_SOCIAL RAZAO_SOCIAL_FORNECEDOR,"),
            QStringLiteral("       I.DESCRICAO DESCRICAO_INDICE"),
            QStringLiteral("  FROM NORVA_FIN.TITULO_PAGAR T, NORVA_MAT.FORNECEDOR F, NORVA_FIN.INDICE I"),
            QStringLiteral(" WHERE F.CODIGO_FORNECEDOR(+) = T.CODIGO_FORNECEDOR"),
            QStringLiteral("   AND I.CODIGO_INDICE(+) = T.CODIGO_INDICE"),
            QStringLiteral("   AND T.SEQUENCIAL_TITULO_PAGAR = :CHAVE"),
            QStringLiteral("   AND (:EMPRESA = 0 OR T.CODIGO_EMPRESA = :EMPRESA)"),
            QStringLiteral("   AND NORVA.PERMISSAO_EMPRESA(T.CODIGO_EMPRESA) = 1"),
            QStringLiteral("   AND EXISTS (SELECT 1 FROM NORVA_FIN.ESPECIE_TITULO_USUARIO U"),
            QStringLiteral("                WHERE U.ID_ESPECIE_TITULO = T.SEQUENCIAL_ESPECIE_TITULO"),
            QStringLiteral("                  AND U.USUARIO = :USUARIO)"),
            QStringLiteral("   AND ((:ABERTO = 'S' AND T.DATA_BAIXA IS NULL)"),
            QStringLiteral("        OR (:LIQUIDADO = 'S' AND T.DATA_BAIXA IS NOT NULL)"),
            QStringLiteral(
                "        OR (:VENCIDO = 'S' AND T.DATA_BAIXA IS NULL AND T.DATA_VENCIMENTO < SYSDATE))") });
    // The rows come from three tables, so changes are written by the update object's statements,
    // which touch only TITULO_PAGAR.
    Q_TituloPagar.SetCachedUpdates(true);
    Q_TituloPagar.SetUpdateObject(&Upd_TituloPagar);
    Upd_TituloPagar.SetName(QStringLiteral("Upd_TituloPagar"));
    // Parameters carry the names of the query's fields. A column of T.* that is not listed here is
    // not stored on insert.
    Upd_TituloPagar.InsertSQL().Assign({ QStringLiteral("INSERT /*PRG #1800*/ INTO NORVA_FIN.TITULO_PAGAR"),
        QStringLiteral(
            "  (SEQUENCIAL_TITULO_PAGAR, CODIGO_EMPRESA, CODIGO_EMPRESA_LOCAL, CODIGO_FORNECEDOR,"),
        QStringLiteral(
            "   SEQUENCIAL_NOTA_ENTRADA, SEQUENCIAL_ESPECIE_TITULO, NUMERO_TITULO, NUMERO_TITULO_BANCO,"),
        QStringLiteral(
            "   DATA_EMISSAO, DATA_VENCIMENTO_ORIGINAL, DATA_VENCIMENTO, VALOR, DESCONTO, DATA_DESCONTO,"),
        QStringLiteral("   DESC_TIPO_DESCONTO, ORIGEM, CODIGO_INDICE, CODIGO_EMPENHO)"),
        QStringLiteral("VALUES"),
        QStringLiteral(
            "  (:SEQUENCIAL_TITULO_PAGAR, :CODIGO_EMPRESA, :CODIGO_EMPRESA_LOCAL, :CODIGO_FORNECEDOR,"),
        QStringLiteral(
            "   :SEQUENCIAL_NOTA_ENTRADA, :SEQUENCIAL_ESPECIE_TITULO, :NUMERO_TITULO, :NUMERO_TITULO_BANCO,"),
        QStringLiteral("   :DATA_EMISSAO, :DATA_VENCIMENTO_ORIGINAL, :DATA_VENCIMENTO, :VALOR, :DESCONTO, "
                       ":DATA_DESCONTO,"),
        QStringLiteral("   :DESC_TIPO_DESCONTO, :ORIGEM, :CODIGO_INDICE, :CODIGO_EMPENHO)") });
    // An edit stores just these four columns; DESCONTO, for one, is written only on insert. The
    // OLD_ parameter finds the row by the key it was read with.
    Upd_TituloPagar.ModifySQL().Assign({ QStringLiteral("UPDATE /*PRG #1800*/ NORVA_FIN.TITULO_PAGAR"),
        QStringLiteral("   SET NUMERO_TITULO = :NUMERO_TITULO, DATA_VENCIMENTO = :DATA_VENCIMENTO,"),
        QStringLiteral("       VALOR = :VALOR, CODIGO_EMPRESA_LOCAL = :CODIGO_EMPRESA_LOCAL"),
        QStringLiteral(" WHERE SEQUENCIAL_TITULO_PAGAR = :OLD_SEQUENCIAL_TITULO_PAGAR") });
    Upd_TituloPagar.DeleteSQL().Assign({ QStringLiteral("DELETE /*PRG #1800*/ FROM NORVA_FIN.TITULO_PAGAR"),
        QStringLiteral(" WHERE SEQUENCIAL_TITULO_PAGAR = :OLD_SEQUENCIAL_TITULO_PAGAR") });
    // The earliest due date is the entry date plus the company's minimum days: entry on 10 March
    // with 5 days gives 15 March. A null minimum counts as 0 and gives the entry date itself.
    Q_ParametrosFinanceiro.SQL().Assign({ QStringLiteral("SELECT /*PRG #1800*/ P.DIAS_MINIMO_VENCIMENTO,"),
        QStringLiteral("       :DATA_ENTRADA + NVL(P.DIAS_MINIMO_VENCIMENTO, 0) DATA_VENCIMENTO"),
        QStringLiteral("  FROM NORVA_FIN.PARAMETROS P"),
        QStringLiteral(" WHERE P.CODIGO_EMPRESA = :CODIGO_EMPRESA") });
    Q_TituloPagar.AfterInsert = [this](db::Dataset& d) { Q_TituloPagarAfterInsert(d); };
    B_Altera.OnClick = ui::bind(this, &TF_Titulo_Pagar::B_AlteraClick);
    // The unique_ptr owns the detail form; the global set below is only a second pointer to it.
    m_detalhe = std::make_unique<TF_Titulo_Pagar_Detalhe>(this, DS_TituloPagar);
    m_detalhe->MainTable = &Q_TituloPagar;
    F_Titulo_Pagar_Detalhe = m_detalhe.get();
}

TF_Titulo_Pagar::~TF_Titulo_Pagar()
{
    // Cleared before the members are destroyed, so the global does not outlive the detail form it
    // points to.
    F_Titulo_Pagar_Detalhe = nullptr;
}

void TF_Titulo_Pagar::Q_TituloPagarAfterInsert(db::Dataset& DataSet)
{
    // The key is taken as soon as the record is inserted, before the user fills it in.
    DataSet.FieldByName(QStringLiteral("SEQUENCIAL_TITULO_PAGAR"))
        ->SetAsFloat(ProximoSequencial(QStringLiteral("NORVA_FIN.SQ_TITULO_PAGAR")));
    const QVariant empresa = RetornaEmpresaAtual();
    // The default kind of title comes from the current company's row in the materials parameters.
    DataSet.FieldByName(QStringLiteral("SEQUENCIAL_ESPECIE_TITULO"))
        ->SetValue(BuscaValorCampo(QStringLiteral("NORVA_MAT.PARAMETRO_MATERIAIS"),
            QStringLiteral("SEQUENCIAL_ESPECIE_DEFAULT"), QStringLiteral("CODIGO_EMPRESA"), QString(),
            empresa));
    DataSet.FieldByName(QStringLiteral("CODIGO_EMPRESA_LOCAL"))->SetValue(empresa);
    // An empty origin or "O" leaves ORIGEM as the insert set it; any other value is copied into
    // the record.
    if (!v_origem.isEmpty() && v_origem != QLatin1String("O"))
        DataSet.FieldByName(QStringLiteral("ORIGEM"))->SetAsString(v_origem);
}

void TF_Titulo_Pagar::B_AlteraClick(ui::Component*)
{
    if (Q_TituloPagar.IsEmpty())
        return;
    // The flag on the detail form decides: when set, the title is opened for viewing, otherwise
    // for editing.
    if (m_detalhe->v_nota_entrada_fechado)
        m_detalhe->ConsultaRegistro(Q_TituloPagar);
    else
        m_detalhe->AlteraRegistro(Q_TituloPagar);
}
