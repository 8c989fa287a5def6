// The list form's side of an invoice a mapping form has just saved: the list shows that invoice
// whatever its situation, the detail form closes it as the import's, and opens it for the clerk.

#include "platform/core/ModuleError.h"
#include "platform/core/ScopedValue.h"
#include "platform/db/Field.h"
#include "platform/db/Param.h"
#include "platform/db/Transaction.h"
#include "platform/ui/Clock.h"
#include "purchase/import/CustoUnitarioItem.h"
#include "purchase/invoices/detail/U_Nota_Entrada_Detalhe_Novo.h"
#include "purchase/invoices/list/U_Nota_Entrada_Novo.h"
#include "purchase/invoices/list/U_Nota_Entrada_Novo_Fila.h"
#include "purchase/items/U_Nota_Entrada_Detalhe_Item_Novo.h"

void PaginaFilaDocumentos::MostraNotaImportada(double nota, double empresa)
{
    if (TF_Nota_Entrada_Detalhe_Novo* detalhe = m_form.Detalhe())
        detalhe->exibicao.SequenceNotaEntradaImportacao = nota;
    db::Query& q = m_form.Q_Nota_Entrada;
    q.Close();
    q.SQL().SetText(m_form.Notas.SQLOriginalNotaEntrada);
    q.ParamByName(QStringLiteral("CODIGO_EMPRESA"))->SetAsFloat(empresa);
    for (const char* situacao : { "ABERTA", "DIVERGENTE", "FECHADA", "ADVERTENCIA", "CANCELADA", "DENEGADA",
             "AG_ANALISE", "ANALISADO" })
        q.ParamByName(QString::fromLatin1(situacao))->SetAsString(QStringLiteral("S"));
    q.ParamByName(QStringLiteral("ELIMINAR_FILTRO_DATA"))->SetAsFloat(1);
    q.ParamByName(QStringLiteral("CHAVE"))->SetAsFloat(0);
    q.ParamByName(QStringLiteral("DATA_INICIAL"))->SetAsDate(ui::Date());
    q.ParamByName(QStringLiteral("DATA_FINAL"))->SetAsDate(ui::Date());
    q.ParamByName(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"))->SetAsFloat(nota);
    q.Open();
    q.Locate(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"), nota);
    // The detail form's close works on the list's row of the invoice.
    if (TF_Nota_Entrada_Detalhe_Novo* detalhe = m_form.Detalhe())
        detalhe->MainTable = &q;
}

void PaginaFilaDocumentos::FechaNotaImportada(ui::Component* Sender)
{
    TF_Nota_Entrada_Detalhe_Novo* detalhe = m_form.Detalhe();
    if (!detalhe)
        throw core::ModuleError(QStringLiteral("A tela de notas de entrada não está ativa."));
    const core::ScopedValue importacao(NotaGeradaPorImportacao, true);
    try {
        detalhe->b_conferir_notaClick(Sender);
    } catch (...) {
        // The invoice stays as the save left it.
        if (m_form.Q_Nota_Entrada.State() != db::DataSetState::Browse)
            m_form.Q_Nota_Entrada.Cancel();
        throw;
    }
}

// The list's row of the invoice heads the detail form while its items are costed again.
void PaginaFilaDocumentos::AtualizaCustoMedioItens(double nota)
{
    TF_Nota_Entrada_Detalhe_Novo* detalhe = m_form.Detalhe();
    if (!detalhe)
        throw core::ModuleError(QStringLiteral("A tela de notas de entrada não está ativa."));
    db::Query& q = m_form.Q_Nota_Entrada;
    if (!q.Locate(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"), nota))
        return;
    detalhe->MainTable = &q;
    detalhe->Itens.recalculaCustoItens();
}

// The older generation's costs: each item row of the detail form, under the list's row of the
// invoice, costed by the older import's routine with the item form's asset flag, DIFAL base box
// and tracked values. The routine stands for the item form's own while the rows are posted, so
// that the post's checks cost the row by it too.
void PaginaFilaDocumentos::AtualizaCustoUnitarioItens(double nota, const CustoItem& custo)
{
    TF_Nota_Entrada_Detalhe_Novo* detalhe = m_form.Detalhe();
    if (!detalhe)
        throw core::ModuleError(QStringLiteral("A tela de notas de entrada não está ativa."));
    db::Query& cabecalho = m_form.Q_Nota_Entrada;
    if (!cabecalho.Locate(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"), nota))
        return;
    detalhe->MainTable = &cabecalho;
    DetalheNotaItens& itens = detalhe->Itens;
    itens.reabre();
    if (itens.Q_Item_Entrada.IsEmpty())
        return;
    // The DIFAL form is the rules' for every item, never the one stored in the item.
    detalhe->regrasCategoria.solicita_boletim_ocorrencia = 0;
    TF_Nota_Entrada_Detalhe_Item_Novo& item = itens.F_Nota_Entrada_Detalhe_Item_Novo();
    db::Query& linhas = itens.Q_Item_Entrada;
    item.MainTable = &linhas;
    const core::ScopedValue substituto(
        item.CustoUnitarioImportacao, std::function<void(db::Dataset&)>([&](db::Dataset& linha) {
            EstadoItemCusto estado;
            estado.bem = item.controle_patrimonial == 1;
            const db::Field* liberada = linha.FindField(QStringLiteral("LIBERA_BASE_DIF_ALIQUOTA"));
            estado.baseDifalLiberada = liberada && liberada->AsInteger() == 1;
            estado.valorUnitarioAntes = item.valor_unitario_Old;
            estado.valorUnitarioDepois = item.valor_unitario_new;
            estado.quantidadeAntes = item.quantidade_Old;
            estado.quantidadeDepois = item.quantidade_new;
            estado.baseCiapAntes = item.CiapItem.valorBaseCiapOld;
            estado.baseCiapDepois = item.CiapItem.valorBaseCiapNew;
            custo(cabecalho, linha, estado);
            item.Custo_medio_unit_old = estado.custoAntes;
            item.Custo_medio_unit_new = estado.custoDepois;
        }));
    db::Transaction transacao(linhas.database());
    for (linhas.First(); !linhas.Eof(); linhas.Next()) {
        linhas.Edit();
        item.Valor_Unitario(&item);
        linhas.Post();
    }
    transacao.commit();
}

void PaginaFilaDocumentos::AbreNotaImportada()
{
    if (!m_form.Q_Nota_Entrada.IsEmpty())
        m_form.B_AlteraClick(&m_form);
}
