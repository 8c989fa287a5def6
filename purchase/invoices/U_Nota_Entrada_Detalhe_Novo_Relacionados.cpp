/*
 * Drives the related-documents tab of the incoming-invoice detail form. One routine sets up
 * captions, grid columns, buttons and two queries, and another places the controls. The remaining
 * three reopen the data for the current invoice, choose the grid columns that suit the document
 * type, and settle which controls stay editable. They read the invoice through the owning form, so
 * it must have its current record before they run.
 */
#include "purchase/invoices/U_Nota_Entrada_Detalhe_Novo_Relacionados.h"

#include <initializer_list>

#include "frame/U_NORVA.h"
#include "platform/core/Abort.h"
#include "platform/db/Field.h"
#include "platform/ui/Dialogs.h"
#include "purchase/invoices/U_Nota_Entrada_Detalhe_Novo.h"
#include "purchase/invoices/U_Nota_Entrada_Novo.h"

using namespace detalhenota;

DetalheNotaRelacionados::DetalheNotaRelacionados(
    TF_Nota_Entrada_Detalhe_Novo& form, ui::Component* dono, ui::PageControl* pai)
    : ParteDetalheNotaEm(form, dono, pai)
{
}

void DetalheNotaRelacionados::monta()
{
    // The check box stores "1" and "0" in RATEIO_MANUAL, which exibe later reads as a number to
    // decide whether the apportionment column is shown.
    tsDocumentosRelacionados.SetCaption(QStringLiteral("Documentos Relacionados"));
    checkRateioManual.SetCaption(QStringLiteral("Rateio Manual"));
    checkRateioManual.SetValueChecked(QStringLiteral("1"));
    checkRateioManual.SetValueUnchecked(QStringLiteral("0"));
    view_DocRelacionados.SetDataSource(&DS_DocumentosRelacionados);
    montaColunas(view_DocRelacionados,
        { { "VALOR_RATEIO", "Rateio", ",0.00" }, { "ESPECIE", "Espécie" }, { "SERIE", "Série" },
            { "NUMERO_DOCUMENTO", "Documento" }, { "DATA_ENTRADA", "Data Entrada" },
            { "DATA_EMISSAO", "Data Emissão" }, { "CLIENTE_FORNECEDOR", "Cliente/Fornecedor" },
            { "VALOR_TOTAL", "Valor Documento", ",0.00" }, { "VALOR_FRETE", "Valor Frete", ",0.00" },
            { "SEQUENCIAL_ROMANEIO", "Romaneio" }, { "TIPO", "Tipo", nullptr, -1 } });
    botao(b_addDocumentosRelacionados, QStringLiteral("Adiciona registro "), "novo");
    botao(B_modificaRef, QStringLiteral("Modifica registro "), "altera");
    botao(b_delDocumentosRelacionados, QStringLiteral("Exclui registro "), "exclui");
    ligaCampo(dbcomboTipo, QStringLiteral("TIPO_DOCUMENTOS_RELACIONADOS"));
    dbcomboTipo.SetListSource(&DS_TipoDocRelacionados);
    dbcomboTipo.SetKeyField(QStringLiteral("CODIGO"));
    dbcomboTipo.SetListField(QStringLiteral("DESCRICAO"));
    ligaCampo(checkRateioManual, QStringLiteral("RATEIO_MANUAL"));
    // A null VALOR_RATEIO is read as 0, so the grid shows a number for documents without an
    // apportionment. The key parameter has the name of the invoice's own key and gets its value
    // when abre reopens the query.
    q_DocumentosRelacionados.SQL().Assign({ QStringLiteral("SELECT /*PRG #1753*/ D.TIPO, D.ESPECIE, D.SERIE, "
                                                           "D.NUMERO_DOCUMENTO, D.DATA_EMISSAO, "
                                                           "D.DATA_ENTRADA,"),
        QStringLiteral(
            "       D.CLIENTE_FORNECEDOR, D.VALOR_TOTAL, D.ID_NOTA_ENTRADA_DOCUMENTOS, D.CODIGO_FORNECEDOR,"),
        QStringLiteral(
            "       D.CODIGO_ENTIDADE, D.DESCRICAO_FORNECEDOR, D.DESCRICAO_NOTA, D.ID_RECEBIMENTO_GADO,"),
        QStringLiteral(
            "       D.ID_NOTA_FISCAL_PRODUTOR, D.SEQUENCIAL_NOTA_ENTRADA, D.SEQUENCIAL_NOTA_SAIDA,"),
        QStringLiteral("       D.NOTA_ENTRADA_RELACIONADA, D.NOTA_SAIDA_RELACIONADA, D.SEQUENCIAL_ROMANEIO, "
                       "D.VALOR_FRETE,"),
        QStringLiteral(
            "       D.CHAVE_ACESSO, NVL(D.VALOR_RATEIO, 0) VALOR_RATEIO, D.NP_MODELO_DOCUMENTO_FISCAL,"),
        QStringLiteral(
            "       D.NP_ID_PROPRIEDADE_RURAL, D.DESC_PROPRIEDADE_RURAL, D.np_id_entidade, D.ID_CTE"),
        QStringLiteral("  FROM NORVA_MAT.V_NOTA_ENTRADA_DOCUMENTOS D"),
        QStringLiteral(" WHERE D.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA") });
    q_DocumentosRelacionados.SetCachedUpdates(true);
    // These two-letter codes are what TIPO_DOCUMENTOS_RELACIONADOS holds. The comparisons with NS,
    // CT and NE in ativa and exibe depend on them, so a code changed here must change there too.
    Q_TipoDocRelacionados.SQL().Assign(
        { QStringLiteral("SELECT /*PRG #1753*/ 'NE' CODIGO, 'Nota Entrada' DESCRICAO FROM DUAL UNION ALL"),
            QStringLiteral("SELECT 'NS', 'Nota Saída' FROM DUAL UNION ALL"),
            QStringLiteral("SELECT 'RG', 'Recebimento de Gado' FROM DUAL UNION ALL"),
            QStringLiteral("SELECT 'NP', 'Nota Fiscal Produtor' FROM DUAL UNION ALL"),
            QStringLiteral("SELECT 'CT', 'CT-e' FROM DUAL") });
}

void DetalheNotaRelacionados::posiciona()
{
    em(dbcomboTipo, 4, 4, 180);
    em(checkRateioManual, 190, 4, 120);
    em(b_addDocumentosRelacionados, 320, 4, 80);
    em(B_modificaRef, 404, 4, 80);
    em(b_delDocumentosRelacionados, 488, 4, 80);
    grd_DocumentosRelacionados.SetAlign(ui::alClient);
}

// Both lists are reopened, the documents by the key of the current invoice. The type list has no
// parameter and is simply read again.
void DetalheNotaRelacionados::abre()
{
    m_form.reabreComChave(q_DocumentosRelacionados);
    Q_TipoDocRelacionados.Close();
    Q_TipoDocRelacionados.Open();
}

void DetalheNotaRelacionados::ativa()
{
    db::Query& parametros = m_form.Q_Parametros;
    // The parameters are read once and kept while the query stays active. A missing company field
    // binds 0 instead of dereferencing a null pointer.
    if (!parametros.Active()) {
        parametros.ParamByName(QStringLiteral("CODIGO_EMPRESA"))
            ->SetAsFloat(m_form.campo(QStringLiteral("CODIGO_EMPRESA"))
                    ? m_form.campo(QStringLiteral("CODIGO_EMPRESA"))->AsFloat()
                    : 0);
        parametros.Open();
    }
    // Once a document is listed, type and manual apportionment are locked, because the existing
    // rows were entered under those choices.
    if (q_DocumentosRelacionados.Active() && !q_DocumentosRelacionados.IsEmpty()) {
        dbcomboTipo.SetEnabled(false);
        checkRateioManual.SetEnabled(false);
    }
    const db::Field* tipo = m_form.campo(QStringLiteral("TIPO_DOCUMENTOS_RELACIONADOS"));
    const QString tipoDoc = tipo ? tipo->AsString() : QString();
    const db::Field* frete = m_form.campo(QStringLiteral("EH_FRETE"));
    const db::Field* faturamento = parametros.FindField(QStringLiteral("FECHAMENTO_FRETE_FATURAMENTO"));
    // The freight column needs four things together: type NS, EH_FRETE equal to 1, a parameter
    // row, and FECHAMENTO_FRETE_FATURAMENTO equal to 1. With type NE it stays hidden whatever the
    // parameters say.
    view_DocRelacionadosVALOR_FRETE.SetVisible(tipoDoc == QLatin1String("NS") && frete
        && frete->AsFloat() == 1 && faturamento && !parametros.IsEmpty() && faturamento->AsFloat() == 1);
    // Exactly one of the two date columns is visible: type CT shows the issue date, and other
    // types, an empty one included, show the entry date.
    view_DocRelacionadosDATA_EMISSAO.SetVisible(tipoDoc == QLatin1String("CT"));
    view_DocRelacionadosDATA_ENTRADA.SetVisible(!view_DocRelacionadosDATA_EMISSAO.Visible());
}

void DetalheNotaRelacionados::exibe()
{
    if (!q_DocumentosRelacionados.IsEmpty()) {
        dbcomboTipo.SetEnabled(false);
        checkRateioManual.SetEnabled(false);
    } else {
        // Without documents, manual apportionment is offered for type NE alone; for NS, say, the
        // check box is both hidden and disabled.
        const bool ne = m_form.textoNota("TIPO_DOCUMENTOS_RELACIONADOS") == QLatin1String("NE");
        checkRateioManual.SetVisible(ne);
        checkRateioManual.SetEnabled(ne);
    }
    view_DocRelacionadosVALOR_RATEIO.SetVisible(m_form.numeroNota("RATEIO_MANUAL") != 0);
    const QString sit = m_form.situacao();
    // This call comes last so that situations F and C pass false for the whole tab after the finer
    // choices above have been made.
    HabilitaControles(&tsDocumentosRelacionados, !(sit == QLatin1String("F") || sit == QLatin1String("C")));
}
