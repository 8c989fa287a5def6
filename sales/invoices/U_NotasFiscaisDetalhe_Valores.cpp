// The detail form's statements, its lookups, the transport tab and the values tab: the totals read
// from the stored invoice and the invoice discounts, whose changes are written with the invoice.

#include "frame/U_NORVA.h"
#include "framework/C_PesquisaGlobal5.h"
#include "framework/DialogosGlobais.h"
#include "platform/db/Field.h"
#include "sales/invoices/NotaSaidaRegras.h"
#include "sales/invoices/U_NotasFiscais.h"
#include "sales/invoices/U_NotasFiscaisDetalhe.h"

namespace {

// Appends to the statement without clearing it, so running it twice on one query would double the
// SQL. Each list element becomes a line; neighbouring literals with no comma between them are
// joined into one line, and need their own space at the seam.
void escreve(db::Lines& sql, std::initializer_list<const char*> linhas)
{
    for (const char* linha : linhas)
        sql.Add(QString::fromUtf8(linha));
}

// "Iniciado" among the lookup's operators.
constexpr int kIniciado = 1;

} // namespace

// Fills in the statements, update rules and event handlers of the form's queries without opening
// any. It has to run once, before the first of the methods that open them.
void TF_NotasFiscaisDetalhe::montaConsultas()
{
    // NVL covers a parameter row whose version is null. A company with no row at all yields an
    // empty result, which Q_ModalidadeFreteBeforeOpen handles.
    escreve(Q_Parametros.SQL(),
        { "SELECT /*PRG #1754*/ NVL(P.VERSAO_XML_NFE, '3.10') VERSAO_XML_NFE",
            "  FROM NORVA_VEN.PARAMETROS P", " WHERE P.CODIGO_EMPRESA = :CODIGO_EMPRESA" });
    // The outer NVL turns the null sum of an invoice with no discounts into 0. Type 'ES' is left
    // out of the sum though the grid lists it: discounts of 10 as 'PR' and 5 as 'ES' give a total
    // of 10.
    escreve(Q_Totais.SQL(),
        { "SELECT /*PRG #6753*/ N.TOTAL_PRODUTOS, N.VALOR_TOTAL TOTAL_NOTA,",
            "       NVL((SELECT SUM(D.VALOR) FROM NORVA_MAT.NOTA_SAIDA_DESCONTO D",
            "             WHERE D.SEQUENCIAL_NOTA_SAIDA = N.SEQUENCIAL_NOTA_SAIDA AND D.TIPO <> 'ES'), 0) "
            "TOTAL_DESCONTOS",
            "  FROM NORVA_MAT.NOTA_SAIDA N", " WHERE N.SEQUENCIAL_NOTA_SAIDA = :sequencial_nota_saida" });
    Q_Totais.AfterOpen = ui::bind(this, &TF_NotasFiscaisDetalhe::Q_TotaisAfterOpen);
    // DESCRICAO_TIPO is computed and has no column behind it. The clerk edits the description, and
    // Q_Desconto_NotaBeforePost carries the change back to TIPO, which is what gets stored.
    escreve(Q_Desconto_Nota.SQL(),
        { "SELECT /*PRG #6753*/ D.*,",
            "       DECODE(D.TIPO, 'PR', 'Promocional', 'ES', 'Especial', 'CO', 'Concedido', 'TR', 'Troca',",
            "              'SF', 'Suframa', 'IC', ' ICMS Dispensado') DESCRICAO_TIPO",
            "  FROM NORVA_MAT.NOTA_SAIDA_DESCONTO D",
            " WHERE D.SEQUENCIAL_NOTA_SAIDA = :sequencial_nota_saida",
            " ORDER BY D.ID_NOTA_SAIDA_DESCONTO" });
    // OLD_ gives the key as it was read, so the row is found by its original identity.
    // DESCRICAO_TIPO is absent because it is not a column of the table.
    escreve(Upd_Desconto_Nota.ModifySQL(),
        { "UPDATE /*PRG #6753*/ NORVA_MAT.Nota_Saida_Desconto", "   SET TIPO = :TIPO,",
            "       VALOR = :VALOR,", "       PERCENTUAL = :PERCENTUAL",
            " WHERE ID_NOTA_SAIDA_DESCONTO = :OLD_ID_NOTA_SAIDA_DESCONTO" });
    Q_Desconto_Nota.SetUpdateObject(&Upd_Desconto_Nota);
    // With cached updates, Post keeps the change in memory. Nothing reaches the database until
    // aplicaDescontos applies it within the invoice's save.
    Q_Desconto_Nota.SetCachedUpdates(true);
    Q_Desconto_Nota.AfterOpen = ui::bind(this, &TF_NotasFiscaisDetalhe::Q_Desconto_NotaAfterOpen);
    Q_Desconto_Nota.BeforePost = ui::bind(this, &TF_NotasFiscaisDetalhe::Q_Desconto_NotaBeforePost);
    // The alias CODIGO is what TIPO_FRETE stores: 0 becomes 'C', 1 becomes 'F', and other codes
    // stay as their digits. The first digit of the version decides the range: '3.10' gives 3, so
    // just 0 to 4 and 9 are offered, while '4.00' gives 4 and lifts the limit.
    escreve(Q_ModalidadeFrete.SQL(),
        { "SELECT /*PRG #6753*/ M.CODIGO CODIGO_MODALIDADE_FRETE,",
            "       M.CODIGO || ' - ' || SUBSTR(M.DESCRICAO, 1, 120) DESCRICAO,",
            "       DECODE(M.CODIGO, 0, 'C', 1, 'F', TO_CHAR(M.CODIGO)) CODIGO",
            "  FROM NORVA_FIS.MODALIDADE_FRETE_NFE M",
            " WHERE (TO_NUMBER(SUBSTR(:VERSAO_XML_NFE, 1, 1)) > 3 OR M.CODIGO IN (0, 1, 2, 3, 4, 9))",
            " ORDER BY M.CODIGO" });
    Q_ModalidadeFrete.BeforeOpen = ui::bind(this, &TF_NotasFiscaisDetalhe::Q_ModalidadeFreteBeforeOpen);
    // The left join keeps a referenced document that has no model, with CODIGO empty. DECODE
    // treats a null type like any value other than 0, so it reads 'Saída'.
    escreve(Q_NotaSaidaDocumentos.SQL(),
        { "SELECT /*PRG #6753*/ DECODE(NF.TIPO_DOCUMENTO, 0, 'Entrada', 'Saída') TIPO_DOCUMENTO,",
            "       M.CODIGO, NF.ESPECIE, NF.SERIE, NF.NUMERO_DOCUMENTO, NF.CATEGORIA, NF.DATA_EMISSAO,",
            "       NF.VALOR_TOTAL, D.ID_NOTA_SAIDA_DOCUMENTOS", "  FROM NORVA_MAT.NOTA_SAIDA_DOCUMENTOS D",
            "  JOIN NORVA_NFE.NOTA_FISCAL NF ON NF.ID_NOTA_FISCAL = D.ID_NOTA_FISCAL_REFERENCIADA",
            "  LEFT JOIN NORVA_FIS.MODELO_DOCUMENTO_EFD M ON M.ID_MODELO_DOCUMENTO_EFD = "
            "NF.ID_MODELO_DOCUMENTO_EFD",
            " WHERE D.SEQUENCIAL_NOTA_SAIDA = :sequencial_nota_saida" });
    Q_NotaSaidaDocumentos.AfterOpen = ui::bind(this, &TF_NotasFiscaisDetalhe::Q_NotaSaidaDocumentosAfterOpen);
    escreve(Q_UF.SQL(),
        { "SELECT /*PRG #6753*/ N.UF UF_CLIENTE_FORNECEDOR", "  FROM NORVA_MAT.NOTA_SAIDA N",
            " WHERE N.SEQUENCIAL_NOTA_SAIDA = :sequencial_nota_saida" });
    SP_CalculoIcms.SetStoredProcName(QStringLiteral("NORVA_MAT.PKG_NOTA_ENTRADA.CALCULOICMS"));
    // Every parameter is declared as Float, the p_atualiza flags included. The second group is
    // in-out: it needs values before the call and holds the results after it.
    for (const char* nome : { "p_descontos", "p_valor_mercadoria", "p_total_produtos",
             "p_despesas_acessorias_nota", "p_valor_frete", "p_valor_ipi", "p_tipo_tributacao_icms",
             "p_atualiza_base", "p_atualiza_valor_imposto", "p_transferencia_icms" })
        SP_CalculoIcms.AddParam(QString::fromLatin1(nome), db::ParamDirection::Input, db::ParamType::Float);
    for (const char* nome : { "p_aliquota_icms", "p_reducao_icms", "p_base_calculo_icms", "p_valor_desconto",
             "p_despesas_acessorias_item", "p_valor_icms_nfe" })
        SP_CalculoIcms.AddParam(
            QString::fromLatin1(nome), db::ParamDirection::InputOutput, db::ParamType::Float);
}

// A description read for the code the clerk left, written only when it differs, so that leaving a
// field unchanged marks nothing as altered.
void TF_NotasFiscaisDetalhe::poeDescricao(const char* campo, const QVariant& valor)
{
    db::Field* f = nota().FieldByName(QString::fromLatin1(campo));
    // The second test catches a null field against a null result, which need not compare equal
    // when their types differ.
    if (f->Value() == valor || (f->IsNull() && valor.isNull()))
        return;
    // Only a browsed row has to be put into edit; one already being edited or inserted takes the
    // value as it is.
    if (nota().State() == db::DataSetState::Browse)
        nota().Edit();
    f->SetValue(valor);
}

// Common path of the lookup buttons: ask, store the chosen code in the row, then run the edit's
// exit handler so the description follows. colunaResultado counts from 1; the callers select
// description then code, hence their 2.
void TF_NotasFiscaisDetalhe::pesquisa(const QString& sql, int colunaResultado, const QString& campo,
    ui::DBEdit& edit, void (TF_NotasFiscaisDetalhe::*saida)(ui::Component*))
{
    const QVariant escolha
        = F_PesquisaGlobal5->Open(sql, colunaResultado, 1, kIniciado, pgWordSearch, QString());
    // No choice was made, so the row is neither changed nor put into edit.
    if (escolha.isNull())
        return;
    if (nota().State() == db::DataSetState::Browse)
        nota().Edit();
    // The code must be in the row before the exit handler runs, since the handler reads it from
    // there. The Edit above matters too: in browse state the handler would return at once.
    nota().FieldByName(campo)->SetValue(escolha);
    (this->*saida)(&edit);
}

void TF_NotasFiscaisDetalhe::b_moedaClick(ui::Component*)
{
    pesquisa(QStringLiteral("SELECT /*PRG #6753*/ I.DESCRICAO \"Descrição\", I.CODIGO_INDICE \"Código\" "
                            "FROM NORVA_FIN.Indice I"),
        2, QStringLiteral("CODIGO_INDICE"), DBEdit27, &TF_NotasFiscaisDetalhe::DBEdit27Exit);
}

void TF_NotasFiscaisDetalhe::DBEdit27Exit(ui::Component*)
{
    // In browse state nothing was typed, so passing through the field costs no database read.
    if (!nota().Active() || nota().State() == db::DataSetState::Browse)
        return;
    poeDescricao("DESCRICAO_INDICE",
        BuscaValorCampo(QStringLiteral("NORVA_FIN.Indice"), QStringLiteral("Descricao"),
            QStringLiteral("CODIGO_INDICE"), QString(),
            nota().FieldByName(QStringLiteral("CODIGO_INDICE"))->Value()));
}

void TF_NotasFiscaisDetalhe::b_categoriaClick(ui::Component*)
{
    pesquisa(QStringLiteral("SELECT /*PRG #6753*/ C.DESCRICAO \"Descrição\", C.SEQUENCIAL_CATEGORIA_PEDIDO "
                            "\"Código\" FROM NORVA_VEN.categoria_pedido C"),
        2, QStringLiteral("SEQUENCIAL_CATEGORIA_PEDIDO"), DBEdit11, &TF_NotasFiscaisDetalhe::DBEdit11Exit);
}

void TF_NotasFiscaisDetalhe::DBEdit11Exit(ui::Component*)
{
    if (!nota().Active() || nota().State() == db::DataSetState::Browse)
        return;
    poeDescricao("DESCRICAO_CATEGORIA",
        BuscaValorCampo(QStringLiteral("NORVA_VEN.Categoria_Pedido"), QStringLiteral("Descricao"),
            QStringLiteral("SEQUENCIAL_CATEGORIA_PEDIDO"), QString(),
            nota().FieldByName(QStringLiteral("SEQUENCIAL_CATEGORIA_PEDIDO"))->Value()));
    // Comes after the description is set and runs even if that did not change, unlike in the other
    // exit handlers.
    validaCategoria();
}

void TF_NotasFiscaisDetalhe::b_transportadoraClick(ui::Component*)
{
    pesquisa(
        QStringLiteral("SELECT /*PRG #6753*/ T.RAZAO_SOCIAL \"Razão Social\", T.SEQUENCIAL_TRANSPORTADORA "
                       "\"Código\" FROM NORVA_VEN.Transportadora T"),
        2, QStringLiteral("SEQUENCIAL_TRANSPORTADORA"), DBEdit12, &TF_NotasFiscaisDetalhe::DBEdit12Exit);
}

// Same pattern as the currency: the carrier's name is read by the code in the row and stored
// beside it for display.
void TF_NotasFiscaisDetalhe::DBEdit12Exit(ui::Component*)
{
    if (!nota().Active() || nota().State() == db::DataSetState::Browse)
        return;
    poeDescricao("RAZAO_SOCIAL_TRANSPORTADORA",
        BuscaValorCampo(QStringLiteral("NORVA_VEN.Transportadora"), QStringLiteral("Razao_Social"),
            QStringLiteral("SEQUENCIAL_TRANSPORTADORA"), QString(),
            nota().FieldByName(QStringLiteral("SEQUENCIAL_TRANSPORTADORA"))->Value()));
}

// The freight's ICMS as the rate times the value, unrounded.
void TF_NotasFiscaisDetalhe::DBEdit13Exit(ui::Component*)
{
    if (!nota().Active() || nota().State() == db::DataSetState::Browse)
        return;
    // Decimal arithmetic keeps binary fractions out of the product. A rate of 7 on a freight of
    // 33.33 gives 233.31 / 100 = 2.3331, stored with all four places.
    const text::Decimal aliquota
        = text::Decimal::fromDouble(nota().FieldByName(QStringLiteral("ALIQUOTA_FRETE"))->AsFloat());
    const text::Decimal frete
        = text::Decimal::fromDouble(nota().FieldByName(QStringLiteral("FRETE"))->AsFloat());
    nota()
        .FieldByName(QStringLiteral("VALOR_ICMS_FRETE"))
        ->SetAsFloat((aliquota * frete).dividedBy(text::Decimal(100), 38).toDouble());
}

// Closing first makes the query run again with the current version. Q_Parametros should be open by
// then, otherwise the list falls back to that of 3.10.
void TF_NotasFiscaisDetalhe::abreModalidadesFrete()
{
    Q_ModalidadeFrete.Close();
    Q_ModalidadeFrete.Open();
}

void TF_NotasFiscaisDetalhe::Q_ModalidadeFreteBeforeOpen(db::Dataset&)
{
    const QString versao = Q_Parametros.Active() && !Q_Parametros.IsEmpty()
        ? Q_Parametros.FieldByName(QStringLiteral("VERSAO_XML_NFE"))->AsString()
        : QString();
    // The trim is needed because the query takes the version's first character: with a leading
    // space it would pick up the space instead of the digit.
    Q_ModalidadeFrete.ParamByName(QStringLiteral("VERSAO_XML_NFE"))
        ->SetAsString(versao.trimmed().isEmpty() ? QStringLiteral("3.10") : versao.trimmed());
}

// Reads the stored invoice, not the row on screen, so it has to be called again after a save for
// the totals to follow.
void TF_NotasFiscaisDetalhe::abreTotais()
{
    Q_Totais.Close();
    Q_Totais.ParamByName(QStringLiteral("sequencial_nota_saida"))->SetAsFloat(sequencialNota());
    Q_Totais.Open();
}

void TF_NotasFiscaisDetalhe::Q_TotaisAfterOpen(db::Dataset&)
{
    // Done at every opening, for each field alike: two decimals with thousands separators.
    for (int i = 0; i < Q_Totais.FieldCount(); ++i)
        Q_Totais.Fields(i)->SetDisplayFormat(QStringLiteral(",0.00"));
    // The total shown before the format was set is shown again in it.
    DBText5.SetDataField(QStringLiteral("TOTAL_DESCONTOS"));
}

void TF_NotasFiscaisDetalhe::abreDescontos()
{
    Q_Desconto_Nota.Close();
    Q_Desconto_Nota.ParamByName(QStringLiteral("sequencial_nota_saida"))->SetAsFloat(sequencialNota());
    Q_Desconto_Nota.Open();
    const bool temDescontos = !Q_Desconto_Nota.IsEmpty();
    // Without discounts there is nothing to modify, so both the grid and its button are disabled.
    DBGrid3.SetEnabled(temDescontos);
    b_modifica_desconto.SetEnabled(temDescontos);
}

void TF_NotasFiscaisDetalhe::Q_Desconto_NotaAfterOpen(db::Dataset&)
{
    Q_Desconto_Nota.FieldByName(QStringLiteral("VALOR"))->SetDisplayFormat(QStringLiteral(",0.00"));
    Q_Desconto_Nota.FieldByName(QStringLiteral("PERCENTUAL"))->SetDisplayFormat(QStringLiteral("0.00"));
}

void TF_NotasFiscaisDetalhe::Q_Desconto_NotaBeforePost(db::Dataset&)
{
    // The clerk's key changes only DESCRICAO_TIPO. The matching code is put into TIPO here, just
    // before the post, from the description and the present code, so that the UPDATE writes the
    // new type.
    db::Field* tipo = Q_Desconto_Nota.FieldByName(QStringLiteral("TIPO"));
    tipo->SetAsString(nota_saida::tipoDoDesconto(
        Q_Desconto_Nota.FieldByName(QStringLiteral("DESCRICAO_TIPO"))->AsString(), tipo->AsString()));
}

// Inside the invoice's save: the posted discount changes are written before its commit; the
// totals are read again from the stored rows once it is done.
void TF_NotasFiscaisDetalhe::aplicaDescontos()
{
    if (!Q_Desconto_Nota.Active())
        return;
    // A row still being edited is not yet among the pending updates. Posting it first, which also
    // fires BeforePost, keeps the clerk's last change from being left out.
    if (detailgrid::EmEdicao(Q_Desconto_Nota))
        Q_Desconto_Nota.Post();
    if (!Q_Desconto_Nota.UpdatesPending())
        return;
    Q_Desconto_Nota.ApplyUpdates();
    // Reached only when changes were really applied: a return above or an exception from
    // ApplyUpdates leaves the flag as it was.
    m_descontosGravados = true;
}

void TF_NotasFiscaisDetalhe::b_modifica_descontoClick(ui::Component*)
{
    // An invoice under edit goes through gravaDaGeracao before its discounts are touched, and is
    // then put back into edit so the clerk can carry on. In other states this step is skipped.
    if (nota().State() == db::DataSetState::Edit) {
        gravaDaGeracao();
        nota().Edit();
    }
    // The grid may be disabled, as abreDescontos does when there are no discounts, and cannot take
    // the focus then.
    if (DBGrid3.CanFocus())
        DBGrid3.SetFocus();
    // Only existing discounts can be changed; on an empty result there is no row to edit.
    if (!Q_Desconto_Nota.IsEmpty())
        Q_Desconto_Nota.Edit();
}

void TF_NotasFiscaisDetalhe::DBGrid3KeyPress(ui::Component*, QChar& Key)
{
    const db::Field* coluna = DBGrid3.SelectedField();
    // Keys in the percentage and value columns pass through untouched and are typed as usual.
    if (!coluna || coluna->FieldName() != QLatin1String("DESCRICAO_TIPO"))
        return;
    // The key is translated before it is cleared. Clearing it keeps the grid from acting on it as
    // well, and applies even to keys that stand for no type, which are simply swallowed.
    const QString descricao = nota_saida::descricaoPorTecla(Key);
    Key = QChar();
    if (descricao.isEmpty())
        return;
    if (Q_Desconto_Nota.State() == db::DataSetState::Browse)
        Q_Desconto_Nota.Edit();
    // Only the description is set here; TIPO follows when the row is posted.
    Q_Desconto_Nota.FieldByName(QStringLiteral("DESCRICAO_TIPO"))->SetAsString(descricao);
}
