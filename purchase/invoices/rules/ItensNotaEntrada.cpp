/*
 * Keeps the cached item list of an incoming invoice in step with the database. A new item gets its
 * defaults from the invoice header, the entry category and the last stored item; after a post,
 * aposGravar writes it at once and then has totals and taxes follow. That order matters, because
 * the tax procedure is given only the invoice number and the look-up of the last item reads the
 * table, not the cache. Deletion walks the ticked rows, one transaction per item. Work that needs
 * a form goes through m_acoes.
 */
#include "purchase/invoices/rules/ItensNotaEntrada.h"

#include <memory>

#include "frame/U_NORVA.h"
#include "platform/core/Abort.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"
#include "platform/ui/Dialogs.h"
#include "purchase/invoices/detail/U_Nota_Entrada_Detalhe_Novo_Regras.h"

namespace {

// Country codes, compared with the header's CODIGO_PAIS and with the company's own country.
// Together they decide whether IPI situation 003 is preset.
constexpr int kBrasil = 55;
constexpr int kPaisIVA = 5860;

// The transactions of aplica and excluiItem open on this connection. The item dataset and the
// queries must write through the same one, or a commit or rollback here would not cover them.
db::Database& baseDados()
{
    return db::Database::byName(QString::fromLatin1(kDataBase));
}

} // namespace

// Keeps references to both datasets and to the callbacks, so the caller must keep all three alive
// longer than this object. The two datasets are read at their current row each time; no value is
// copied here.
ItensNotaEntrada::ItensNotaEntrada(
    db::Dataset& itens, db::Dataset& nota, int paisEmpresa, AcoesItensNota& acoes)
    : m_itens(itens)
    , m_nota(nota)
    , m_paisEmpresa(paisEmpresa)
    , m_acoes(acoes)
{
}

// Reads the current row as a number. A field that is missing from the dataset, null or really zero
// gives 0, so callers cannot tell these apart; use FindField and IsNull where the difference
// matters, as aposGravar does for the material.
double ItensNotaEntrada::item(const char* campo) const
{
    const db::Field* f = m_itens.FindField(QString::fromLatin1(campo));
    return f && !f->IsNull() ? f->AsFloat() : 0;
}

// The same reading for the invoice header. With a null CODIGO_PAIS this gives 0, which differs
// from 55, so an invoice without a country is handled as a foreign one.
double ItensNotaEntrada::nota(const char* campo) const
{
    const db::Field* f = m_nota.FindField(QString::fromLatin1(campo));
    return f && !f->IsNull() ? f->AsFloat() : 0;
}

// Skips a field that the dataset does not have, without any error. A misspelt name in the lists
// below therefore goes unnoticed.
void ItensNotaEntrada::define(const char* campo, const QVariant& valor)
{
    if (db::Field* f = m_itens.FindField(QString::fromLatin1(campo)))
        f->SetValue(valor);
}

// Expects the dataset to be already in insert state with the new row current. Nothing is posted
// here: the values stay in the row until the user's post leads to aposGravar.
void ItensNotaEntrada::preencheNovoItem()
{
    const double chave = nota("SEQUENCIAL_NOTA_ENTRADA");
    const QVariant categoria = m_nota.FieldValues(QStringLiteral("SEQUENCIAL_CATEGORIA_ENTRADA"));
    {
        auto q = NovaQuery(
            { "SELECT /*PRG #1753*/ C.CREDITA_ICMS, C.CREDITA_IPI, C.CREDITA_DIFERENCIAL_ALIQUOTA",
                "  FROM NORVA_MAT.CATEGORIA_NOTA_ENTRADA C",
                " WHERE C.SEQUENCIAL_CATEGORIA_ENTRADA = :SEQUENCIAL_CATEGORIA_ENTRADA" },
            { { "SEQUENCIAL_CATEGORIA_ENTRADA", categoria.toDouble() } });
        q->Open();
        const bool achou = !q->IsEmpty();
        // A category that is not found gives ICMS credit 1, IPI credit 0 and a null
        // rate-difference credit. A category that is found hands over its columns as they are,
        // nulls included.
        define("CREDITA_ICMS", achou ? q->FieldValues(QStringLiteral("CREDITA_ICMS")) : QVariant(1.0));
        define("CREDITA_IPI", achou ? q->FieldValues(QStringLiteral("CREDITA_IPI")) : QVariant(0.0));
        define("CREDITA_DIFERENCIAL_ALIQUOTA",
            achou ? q->FieldValues(QStringLiteral("CREDITA_DIFERENCIAL_ALIQUOTA")) : QVariant());
    }
    define("CREDITA_PIS", 0.0);
    define("CREDITA_COFINS", 0.0);
    define("SEQUENCIAL_NOTA_ENTRADA", chave);
    // The number is drawn from the sequence before the item is saved, so an insert that is given
    // up leaves a gap in the numbering.
    define("SEQUENCIAL_ITEM_ENTRADA", ProximoSequencial(QStringLiteral("norva_mat.sq_item_entrada")));

    // These start at 0 instead of null, so that sums and comparisons on the row have a number to
    // work with. Fields whose default is not zero are set one by one after the loop.
    for (const char* c :
        { "VALOR_UNITARIO_ITEM", "PERCENTUAL_DESCONTO_ITEM", "VALOR_DESCONTO_ITEM", "VALOR_MERCADORIA",
            "APLICACAO_DIRETA", "VALOR_BASE_DEPRECIACAO_BEM", "VIDA_UTIL_BEM", "TAXA_DEPRECIACAO_BEM",
            "VALOR_DEPRECIACAO_ACUMULADA", "VALOR_BASE_CIAP_BEM", "VALOR_ORIGINAL_CIAP_BEM", "GERAR_CIAP_BEM",
            "CREDITA_ICMS_ST", "BASE_CALCULO_ICMS_ST", "ALIQUOTA_ICMS_ST", "ALIQUOTA_REDUCAO_ICMS_ST",
            "VALOR_ICMS_ST", "DESPESAS_ACESSORIAS", "TRIBUTACAO_ALTERADA_MANUAL", "ALIQUOTA_PERCENTUAL_PIS",
            "ALIQUOTA_PERCENTUAL_COFINS", "CREDITO_PRESUMIDO_PIS_COFINS", "VALOR_PIS_NFE", "VALOR_COFINS_NFE",
            "BASE_CALCULO_PIS", "BASE_CALCULO_COFINS", "VALOR_ISS", "ALIQUOTA_ISS", "BASE_CALCULO_ISS",
            "BASE_CALCULO_IMPORTACAO", "VALOR_IMPOSTO_IMPORTACAO", "DESPESAS_ADUANEIRAS", "IOF",
            "DESTACA_IPI_BASE_CALCULO_ICMS", "DESCONTO_NOTA", "VALOR_ICMS_ST_RETIDO", "IMPRIME_OBS_LIVROS",
            "IMPORT_VALOR_ADICIONAL_RENOV", "NAO_CONSIDERA_DESCONTO", "LIBERADO_VALOR_ICMS_NFE1",
            "LIBERADO_VALOR_IPI_NFE1", "LIBERADO_VALOR_PIS_NFE1", "LIBERADO_VALOR_COFINS_NFE1",
            "LIBERADO_VALOR_ISS1", "LIBERA_RETENCAO_PRINCIPAL", "LIBERA_RETENCAO_ADICIONAL",
            "BASE_DIFERENCIAL_ALIQUOTA", "LIBERA_BASE_DIF_ALIQUOTA", "ICMS_DIFERIDO", "ALIQUOTA_DESONERACAO",
            "VALOR_DESONERACAO", "LIBERA_VALOR_DESONERACAO1", "VALOR_ICMS_DESTACADO_NFE",
            "ALIQUOTA_ESTADO_ORIGEM", "VALOR_DIFERENCIAL_ALIQUOTA", "QBCMONORETEN", "ADREMICMSRETEN",
            "VICMSMONORETEN", "QBCMONORET", "ADREMICMSRET", "VICMSMONORET", "PERCENTUAL_DESTINO",
            "BASE_CALCULO_FCP_ST", "ALIQUOTA_CALCULO_FCP_ST", "VALOR_FCP_ST", "BASE_CALCULO_FCP_ST_RET",
            "ALIQUOTA_CALCULO_FCP_ST_RET", "VALOR_FCP_ST_RET" })
        define(c, 0.0);
    define("CALCULAR_DEPRECIACAO", 1.0);
    define("TPVIA_TRANSPORTE_INTERMEDIARIO", 1.0);
    define("IMPORT_TIPO_INTERMEDIADOR", 1.0);
    define("MOTREDADREM", 9.0);

    // With the later test on the company's country, 003 is preset when the invoice is foreign or
    // the company's country is 5860. Only an invoice from country 55 in a company of another
    // country than 5860 is left without a preset: 55 and 55 gives none, 105 and 55 gives 003.
    if (nota("CODIGO_PAIS") != kBrasil && m_paisEmpresa != kPaisIVA)
        define("SITUACAO_TRIBUTARIA_IPI", QStringLiteral("003"));
    if (nota("IMPORTACAO") == 1)
        define("TIPO_DI", 0.0);

    // The last item of the invoice lends its CFOP and ICMS situation to the next one.
    auto ultimo = NovaQuery(
        { "SELECT /*PRG #1753*/ I.CODIGO_NATUREZA_OPERACAO, I.CODIGO_SITUACAO_TRIBUTARIA",
            "  FROM NORVA_MAT.ITEM_ENTRADA I", " WHERE I.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA",
            "   AND I.SEQUENCIAL_ITEM_ENTRADA = (SELECT MAX(U.SEQUENCIAL_ITEM_ENTRADA)",
            "                                      FROM NORVA_MAT.ITEM_ENTRADA U",
            "                                     WHERE U.SEQUENCIAL_NOTA_ENTRADA = "
            ":SEQUENCIAL_NOTA_ENTRADA)" },
        { { "SEQUENCIAL_NOTA_ENTRADA", chave } });
    ultimo->Open();
    // The first item of an invoice finds no row here and keeps both fields as they were.
    if (!ultimo->IsEmpty()) {
        const QVariant cfop = ultimo->FieldValues(QStringLiteral("CODIGO_NATUREZA_OPERACAO"));
        if (!cfop.isNull()) {
            // The CFOP must be in the row before verificaCFOP runs, since the callback takes no
            // argument.
            define("CODIGO_NATUREZA_OPERACAO", cfop);
            m_acoes.verificaCFOP();
        }
        const QVariant cst = ultimo->FieldValues(QStringLiteral("CODIGO_SITUACAO_TRIBUTARIA"));
        // Written after the CFOP check, so the copied situation has the last word. The PIS and
        // COFINS situations below are set later still, for the same effect.
        if (!cst.isNull())
            define("CODIGO_SITUACAO_TRIBUTARIA", cst);
    }
    define("SITUACAO_TRIBUTARIA_PIS", QStringLiteral("70"));
    define("SITUACAO_TRIBUTARIA_COFINS", QStringLiteral("70"));
    if (m_paisEmpresa == kPaisIVA)
        define("SITUACAO_TRIBUTARIA_IPI", QStringLiteral("003"));
    define("PREV_POSSUI_CONTRIBUICAO", 0.0);
}

void ItensNotaEntrada::preparaEdicao()
{
    // Fills the IPI situation only where it is null, so a situation already chosen for the item is
    // kept. The country test is the one preencheNovoItem applies to a foreign invoice.
    const db::Field* ipi = m_itens.FindField(QStringLiteral("SITUACAO_TRIBUTARIA_IPI"));
    if (nota("CODIGO_PAIS") != kBrasil && m_paisEmpresa != kPaisIVA && ipi && ipi->IsNull())
        define("SITUACAO_TRIBUTARIA_IPI", QStringLiteral("003"));
}

void ItensNotaEntrada::aplica()
{
    // The cache is told that its changes are stored only after the database commit. If
    // ApplyUpdates or the commit throws, CommitUpdates is not reached and the changes are not
    // taken as saved.
    db::Transaction transacao(baseDados());
    m_itens.ApplyUpdates();
    transacao.commit();
    m_itens.CommitUpdates();
}

void ItensNotaEntrada::aposGravar(bool somenteSelecao)
{
    if (somenteSelecao)
        return;
    // A row without a material is not written yet; it also leaves totals and taxes alone.
    const db::Field* material = m_itens.FindField(QStringLiteral("CODIGO_MATERIAL"));
    if (!material || material->IsNull())
        return;
    // Every posted item reaches the database now, whatever its values, so that none is left
    // waiting in the cache.
    aplica();
    if (item("VALOR_UNITARIO_ITEM") > 0 && item("VALOR_MERCADORIA") > 0) {
        if (m_acoes.descontoNotaBloqueado())
            m_acoes.configurarCampoDesconto(0, 0, QStringLiteral("S"));
        // Totals are brought up to date before the taxes are generated and once more at the end,
        // after the new tax lines exist.
        m_acoes.atualizaTotaisNota();
        m_acoes.materialEditavel(BuscaConfiguracao(QStringLiteral("compra_grade")).toDouble() == 1);
        const QVariant dataCusto = BuscaConfiguracao(QStringLiteral("Data_Sistema_Custo_NE"));
        const db::Field* entrada = m_nota.FindField(QStringLiteral("DATA_ENTRADA"));
        // The entry date is closed when the cost system's date lies after it. With a cost date on
        // the 10th, an entry on the 9th is closed and one at the same moment on the 10th stays
        // open. If either date is null it stays open too.
        m_acoes.dataEntradaHabilitada(!(!dataCusto.isNull() && entrada && !entrada->IsNull()
            && dataCusto.toDateTime() > entrada->Value().toDateTime()));
        regeraTributacao();
        m_acoes.reabreSeriePlaca();
        m_acoes.atualizaTotaisNota();
    } else if (item("VALOR_UNITARIO_ITEM") == 0) {
        // A price of zero still rebuilds the taxes, but leaves totals and form state alone. A null
        // price reads as 0 through item() and comes here as well. An item with a price but no
        // merchandise value matches neither branch and is only written.
        regeraTributacao();
    }
}

void ItensNotaEntrada::regeraTributacao()
{
    const double chave = nota("SEQUENCIAL_NOTA_ENTRADA");
    // Lines whose ORIGEM is null count as automatic ('A') and are deleted too; lines of any other
    // origin survive.
    auto exclui = NovaQuery({ "DELETE /*PRG #1753*/ FROM NORVA_MAT.TRIBUTACAO_ENTRADA T",
                                " WHERE T.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA",
                                "   AND NVL(T.ORIGEM, 'A') = 'A'" },
        { { "SEQUENCIAL_NOTA_ENTRADA", chave } });
    // The automatic lines go only with their regeneration: a failed generation keeps the old ones.
    db::Transaction transacao(exclui->database());
    exclui->ExecSQL();
    // The procedure works for the whole invoice, not for one item, and the block's COMMIT is
    // reached only if it returns without raising an error.
    auto gera = NovaQuery(
        { "BEGIN", "  NORVA_MAT.PKG_TRIBUTACAO_ENTRADA.GERA_TRIBUTACAO_ITEM(:SEQUENCIAL_NOTA_ENTRADA);",
            "  COMMIT;", "END;" },
        { { "SEQUENCIAL_NOTA_ENTRADA", chave } });
    gera->ExecSQL();
    transacao.commit();
}

void ItensNotaEntrada::excluiSelecionados()
{
    const int selecionados = detalhenota::ContaSelecionados(m_itens);
    // An imported invoice is deleted whole or not at all: 3 ticked of 5 is refused, 5 of 5 goes
    // on. Nothing ticked among 5 gets this warning as well, not the one about an empty selection.
    if (nota("IMPORTADA") == 1 && selecionados != m_itens.RecordCount()) {
        ui::MessageDlg(
            QStringLiteral("Atenção! \r\nSelecione Todos os itens para realizar a exclusão.\r\nNão é "
                           "permitido excluir itens individuais quando a Nota Fiscal for importada por "
                           "XML"),
            ui::mtWarning, ui::mbOK);
        return;
    }
    if (selecionados == 0) {
        ui::MessageDlg(QStringLiteral("Não há ítens selecionados!"), ui::mtInformation, ui::mbOK);
        return;
    }
    if (ui::MessageDlg(QStringLiteral("Deseja excluir todos os registros selecionados?"), ui::mtConfirmation,
            ui::mbYesNo)
        != ui::mrYes)
        return;
    // Every way out of the loop must turn the controls on again, hence the catch that rethrows. A
    // refused question leaves excluiItem as an Abort and ends the whole run; the items deleted
    // before it stay deleted, as each had its own transaction.
    m_itens.DisableControls();
    try {
        m_itens.First();
        while (!m_itens.Eof()) {
            // Next is called only for a row that stays. Deleting makes the following row current,
            // so a further step would skip it: with rows 1, 2 and 3 ticked, row 2 would be left
            // behind.
            if (item("SELECIONADO") == 1)
                excluiItem();
            else
                m_itens.Next();
        }
    } catch (...) {
        m_itens.EnableControls();
        throw;
    }
    m_itens.EnableControls();
    // Reached only when the loop ended without an exception and no item remains in the list.
    if (m_itens.IsEmpty())
        m_acoes.ExcluiTitulosDifal();
}

// Asks up to two questions and returns false at the first refusal; an item with neither printed
// labels nor an adjustment passes without a dialog.
bool ItensNotaEntrada::confirmaExclusao() const
{
    const double seq = item("SEQUENCIAL_ITEM_ENTRADA");
    auto etiquetas = NovaQuery(
        { "SELECT /*PRG #1753*/ L.SEQUENCIAL_ITEM_ENTRADA", "  FROM NORVA_MAT.LOTE_VALIDADE L",
            " WHERE L.SEQUENCIAL_ITEM_ENTRADA = :SEQUENCIAL_ITEM_ENTRADA", "   AND L.ETIQUETA_IMPRESSA = 1" },
        { { "SEQUENCIAL_ITEM_ENTRADA", seq } });
    etiquetas->Open();
    if (!etiquetas->IsEmpty()
        && ui::MessageDlg(
               QStringLiteral("Atenção!Existem etiquetas impressas para o lote de validade!Se confirmar a "
                              "exclusão as etiquetas deverão ser substituídas!Deseja continuar?"),
               ui::mtConfirmation, ui::mbYesNo)
            != ui::mrYes)
        return false;
    // The match is by material and invoice, not by item number, so a second item with the same
    // material brings up the question too.
    auto ajuste = NovaQuery(
        { "SELECT /*PRG #1753*/ A.CODIGO_MATERIAL", "  FROM NORVA_MAT.CONTA_CORRENTE_ESTOQUE_AJUSTE A",
            " WHERE A.CODIGO_MATERIAL = :CODIGO_MATERIAL",
            "   AND A.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA" },
        { { "CODIGO_MATERIAL", item("CODIGO_MATERIAL") },
            { "SEQUENCIAL_NOTA_ENTRADA", nota("SEQUENCIAL_NOTA_ENTRADA") } });
    ajuste->Open();
    return ajuste->IsEmpty()
        || ui::MessageDlg(
               QStringLiteral("Atenção! Este item possui ajuste de recepção física, e caso seja excluído o "
                              "ajuste será excluído também. Deseja Continuar?"),
               ui::mtConfirmation, ui::mbYesNo)
        == ui::mrYes;
}

void ItensNotaEntrada::excluiItem()
{
    // Asked before the transaction opens, so that no locks are held while a dialog waits for the
    // user.
    if (!confirmaExclusao())
        throw ui::Abort();
    // Both values are read now because after Delete the current row is another item, or none.
    const double seq = item("SEQUENCIAL_ITEM_ENTRADA");
    const double descontoItem = item("VALOR_DESCONTO_ITEM");
    db::Transaction transacao(baseDados());
    try {
        // The child rows go first, then the CIAP instalments, then the item itself, so that no
        // child is left pointing at a deleted item. The table names are fixed here and joined into
        // the text, since a table cannot be a bound parameter; the item number is bound.
        for (const char* tabela :
            { "NORVA_MAT.ITEM_ENTRADA_ADICAO", "NORVA_MAT.ITEM_ENTRADA_BEM", "NORVA_FIS.LOCALIZACAO_BEM" }) {
            auto q = NovaQuery();
            q->SQL().Add(QStringLiteral("DELETE /*PRG #1753*/ FROM %1").arg(QString::fromLatin1(tabela)));
            q->SQL().Add(QStringLiteral(" WHERE SEQUENCIAL_ITEM_ENTRADA = :SEQUENCIAL_ITEM_ENTRADA"));
            q->ParamByName(QStringLiteral("SEQUENCIAL_ITEM_ENTRADA"))->SetAsFloat(seq);
            q->ExecSQL();
        }
        m_acoes.excluirCiapItem(seq);
        m_itens.Delete();
        m_itens.ApplyUpdates();
        transacao.commit();
    } catch (...) {
        // The database is rolled back first, then the deletion is withdrawn from the cache, so
        // that list and table show the item again. The rethrow stops the loop of
        // excluiSelecionados.
        transacao.rollback();
        if (m_itens.UpdatesPending())
            m_itens.CancelUpdates();
        throw;
    }
    // Outside the try on purpose of order: the database has already committed, so a failure from
    // here on must not lead to a rollback.
    m_itens.CommitUpdates();
    // The header's discount loses the part of the deleted item: 100 with an item discount of 15
    // leaves 85.
    if (m_acoes.descontoNotaBloqueado())
        m_acoes.configurarCampoDesconto(0, nota("DESCONTOS") - descontoItem, QStringLiteral("S"));
}

// Looks at IPI, ICMS and PIS in turn and stops at the first that decides. A situation that is not
// in its table counts as dependent, so doubt leads to true.
bool ItensNotaEntrada::custoMedioDependeImpostos() const
{
    auto ipi = NovaQuery(
        { "SELECT /*PRG #1753*/ S.CODIGO_TIPO_TRIBUTACAO", "  FROM NORVA_FIS.SITUACAO_TRIBUTARIA_IPI S",
            " WHERE S.SITUACAO_TRIBUTARIA_IPI = :SITUACAO_TRIBUTARIA_IPI" },
        { { "SITUACAO_TRIBUTARIA_IPI",
            m_itens.FieldValues(QStringLiteral("SITUACAO_TRIBUTARIA_IPI")).toString() } });
    ipi->Open();
    if (ipi->IsEmpty() || ipi->Fields(0)->AsFloat() == 1)
        return true;
    auto icms = NovaQuery({ "SELECT /*PRG #1753*/ S.CODIGO_TIPO_TRIBUTACAO, S.SUBSTITUICAO_TRIBUTARIA,",
                              "       S.CODIGO_TIPO_REDUCAO", "  FROM NORVA_FIS.SITUACAO_TRIBUTARIA S",
                              " WHERE S.CODIGO_SITUACAO_TRIBUTARIA = :CODIGO_SITUACAO_TRIBUTARIA" },
        { { "CODIGO_SITUACAO_TRIBUTARIA",
            m_itens.FieldValues(QStringLiteral("CODIGO_SITUACAO_TRIBUTARIA")).toString() } });
    icms->Open();
    // Either a tributation type of 1 or the tax substitution flag is enough: type 2 with the flag
    // at 1 gives true.
    if (icms->IsEmpty() || icms->Fields(0)->AsFloat() == 1 || icms->Fields(1)->AsFloat() == 1)
        return true;
    auto pis = NovaQuery({ "SELECT /*PRG #1753*/ S.CODIGO_TIPO_TRIBUTACAO, S.TRIBUTADO_ALIQUOTA_ZERO",
                             "  FROM NORVA_FIS.SITUACAO_TRIBUTARIA_PIS_COFINS S",
                             " WHERE S.SITUACAO_TRIBUTARIA_PIS_COFINS = :SITUACAO_TRIBUTARIA_PIS" },
        { { "SITUACAO_TRIBUTARIA_PIS",
            m_itens.FieldValues(QStringLiteral("SITUACAO_TRIBUTARIA_PIS")).toString() } });
    pis->Open();
    // Type 1 counts only without the zero-rate flag: type 1 with flag 0 gives true, type 1 with
    // flag 1 gives false.
    return pis->IsEmpty() || (pis->Fields(0)->AsFloat() == 1 && pis->Fields(1)->AsFloat() != 1);
}
