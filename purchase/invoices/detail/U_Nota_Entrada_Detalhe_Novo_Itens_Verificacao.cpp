// The items page's answers to the checks an item passes before it enters the cache: the item form's
// controls to focus, the category's flags and the rules of purchase/items the checks call.

#include "frame/U_NORVA.h"
#include "platform/db/Field.h"
#include "purchase/invoices/detail/U_Nota_Entrada_Detalhe_Novo.h"
#include "purchase/invoices/detail/U_Nota_Entrada_Detalhe_Novo_Itens.h"
#include "purchase/invoices/list/U_Nota_Entrada_Novo.h"
#include "purchase/items/RegrasItemEntrada.h"
#include "purchase/items/U_NotaEntradaRotinas.h"
#include "purchase/items/U_Nota_Entrada_Detalhe_Item_Novo.h"

using namespace detalhenota;

// Several refused fields share one target: the three import fields go to the import tab and the
// four ICMS ST fields to the ST rate edit. A Campo without a case leaves the pointer null, and
// nothing is focused.
void DetalheNotaItens::foca(Campo campo)
{
    TF_Nota_Entrada_Detalhe_Item_Novo& item = F_Nota_Entrada_Detalhe_Item_Novo();
    ui::Control* controle = nullptr;
    switch (campo) {
    case Campo::QuantidadeConversao:
        controle = &item.DBEdit13;
        break;
    case Campo::UfDesembaraco:
    case Campo::AbaImportacao:
    case Campo::Intermediador:
        controle = &item.TabImportacao;
        break;
    case Campo::NotaRemessa:
        controle = &item.DBEditNotaRemessa;
        break;
    case Campo::ReducaoICMS:
        controle = &item.TabICMS;
        break;
    case Campo::AliquotaInterna:
        controle = &item.DBEditAliquotaInterno;
        break;
    case Campo::BaseICMSST:
    case Campo::AliquotaICMSST:
    case Campo::ValorICMSST:
    case Campo::FormatoICMSST:
        controle = &item.DBEditAliquotaST;
        break;
    }
    // Focus moves only while the item form is on screen. The accessor above may just have created
    // the form without showing it.
    if (controle && item.Showing())
        FocaControle(controle);
}

double DetalheNotaItens::categoria(const char* coluna)
{
    // A closed category query, a column it does not have and a null column all read as 0, so a
    // caller cannot tell a flag set to 0 from a category that was not loaded.
    db::Query& q = F_Nota_Entrada_Detalhe_Item_Novo().Q_Categoria;
    const db::Field* f = q.Active() ? q.FindField(QString::fromLatin1(coluna)) : nullptr;
    return f && !f->IsNull() ? f->AsFloat() : 0;
}

bool DetalheNotaItens::ValidaCFOPEntrada(double cfop)
{
    // The leading :: picks the free function. Without it the name would resolve to this method,
    // which would call itself without end. The wrappers below need it for the same reason of
    // hidden names.
    return ::ValidaCFOPEntrada(cfop);
}

bool DetalheNotaItens::ValidaBaseCreditoCFOP(double cfop, double base)
{
    return ::ValidaBaseCreditoCFOP(nullptr, cfop, base);
}

bool DetalheNotaItens::ValidaTipoCreditoCFOP(double cfop, double tipo)
{
    return ::ValidaTipoCreditoCFOP(nullptr, cfop, tipo);
}

bool DetalheNotaItens::ValidaTributacaoICMSEntrada(
    const QString& situacao, double transferenciaICMS, const QString& categoria)
{
    TF_Nota_Entrada_Detalhe_Item_Novo& item = F_Nota_Entrada_Detalhe_Item_Novo();
    return ::ValidaTributacaoICMSEntrada(
        situacao, true, &item.DBEdit4, transferenciaICMS, &item.DBEdit43, nullptr, categoria, 0);
}

bool DetalheNotaItens::ValidaTributacaoIPIEntrada(const QString& situacao)
{
    TF_Nota_Entrada_Detalhe_Item_Novo& item = F_Nota_Entrada_Detalhe_Item_Novo();
    return ::ValidaTributacaoIPIEntrada(situacao, true, &item.DBEdit5, nullptr, nullptr);
}

bool DetalheNotaItens::ValidaTributacaoPISCOFINSEntrada(const QString& situacao)
{
    return ::ValidaTributacaoPISCOFINSEntrada(
        situacao, true, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
}

bool DetalheNotaItens::ValidaSituacaoPISCOFINSPessoaFisica(const QString& situacao, double fornecedor)
{
    return ::ValidaSituacaoPISCOFINSPessoaFisica(situacao, fornecedor);
}

bool DetalheNotaItens::validaSomaParcelaCIAPBem()
{
    return F_Nota_Entrada_Detalhe_Item_Novo().validaSomaParcelaCIAPBem();
}

void DetalheNotaItens::atualizaDadosBemPatrimonio()
{
    F_Nota_Entrada_Detalhe_Item_Novo().atualizaDadosBemPatrimonio();
}

bool DetalheNotaItens::GerarBem()
{
    return F_Nota_Entrada_Detalhe_Item_Novo().GerarBem();
}

// The unit value is worked out first and the tax situations are checked afterwards, with codes
// read from the item row once that first step has finished.
void DetalheNotaItens::recalculaValores()
{
    TF_Nota_Entrada_Detalhe_Item_Novo& item = F_Nota_Entrada_Detalhe_Item_Novo();
    item.Valor_Unitario(&item);
    const auto texto = [this](const char* campo) {
        // A column the item query lacks gives an empty string instead of an error.
        const db::Field* f = Q_Item_Entrada.FindField(QString::fromLatin1(campo));
        return f ? f->AsString() : QString();
    };
    item.verifica_situacao(texto("CODIGO_SITUACAO_TRIBUTARIA"), texto("SITUACAO_TRIBUTARIA_IPI"),
        texto("SITUACAO_TRIBUTARIA_PIS"), false, false, false, false, false, false, false, false, false,
        false, false);
}

QString DetalheNotaItens::ValidaAlmoxarifado(double almoxarifado, double empresa, double material)
{
    return RegrasItemEntrada::ValidaAlmoxarifado(almoxarifado, empresa, material);
}

// Touches nothing and answers false on each call, so a check that asks takes its false branch.
bool DetalheNotaItens::ClickAdiciona()
{
    return false;
}

int DetalheNotaItens::controle_patrimonial()
{
    return F_Nota_Entrada_Detalhe_Item_Novo().controle_patrimonial;
}

QString DetalheNotaItens::operacaoControlePatrimonial()
{
    return F_Nota_Entrada_Detalhe_Item_Novo().vOperacaoControlePatrimonial;
}

// Gives an invalid QVariant when the query has no SQL or finds no row, which keeps "no lot total"
// apart from a total of 0.
QVariant DetalheNotaItens::totalLote(double sequencialItem)
{
    db::Query& q = F_Nota_Entrada_Detalhe_Item_Novo().Q_TotalLote;
    // Without SQL text there is nothing to open, so the method leaves before it closes or opens
    // the query.
    if (q.SQL().Count() == 0)
        return {};
    // Closed before the parameter changes, so that the Open below runs for this item and does not
    // keep the rows of the item asked for before.
    q.Close();
    // The parameter is optional: SQL that does not name it runs as it stands.
    if (q.Params().FindParam(QStringLiteral("SEQUENCIAL_ITEM_ENTRADA")))
        q.ParamByName(QStringLiteral("SEQUENCIAL_ITEM_ENTRADA"))->SetAsFloat(sequencialItem);
    q.Open();
    return q.IsEmpty() ? QVariant() : q.FieldValues(QStringLiteral("QUANTIDADE"));
}

void DetalheNotaItens::habilitaCodigoBem(bool habilita)
{
    TF_Nota_Entrada_Detalhe_Item_Novo& item = F_Nota_Entrada_Detalhe_Item_Novo();
    // The casts give the braced list a single element type, which the loop needs when the edit and
    // the button are of different classes.
    for (ui::Control* c : { static_cast<ui::Control*>(&item.PatrimonioItem.DBEditCodigoBem),
             static_cast<ui::Control*>(&item.PatrimonioItem.b_bem) }) {
        c->SetEnabled(habilita);
        // The colour has to follow the enabled state in both directions, otherwise an edit enabled
        // again would keep the disabled look.
        c->SetColor(habilita ? ui::clWindow : ui::clMenu);
    }
}

// The key comes from the row the apportionment query stands on. A closed or empty query gives
// nullopt, so its fields are not read without a row.
std::optional<FormularioItemVerificado::ChaveRateio> DetalheNotaItens::chaveRateio()
{
    db::Query& q = F_Nota_Entrada_Detalhe_Item_Novo().Q_Objeto_Custo_Empenho;
    if (!q.Active() || q.IsEmpty())
        return std::nullopt;
    return ChaveRateio { q.FieldValues(QStringLiteral("codigo_material")),
        q.FieldValues(QStringLiteral("codigo_almoxarifado")),
        q.FieldValues(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA")) };
}

// Uses the same condition as chaveRateio, so a true answer means that chaveRateio has a key to
// give while the query stays as it is.
bool DetalheNotaItens::possuiRateio()
{
    db::Query& q = F_Nota_Entrada_Detalhe_Item_Novo().Q_Objeto_Custo_Empenho;
    return q.Active() && !q.IsEmpty();
}
