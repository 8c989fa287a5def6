// The set-ups of the Bradesco CNAB 240 and Itaú layouts: for the kind, its sub-tab, the favoured
// panels and tax fields it uses, the exercise caption, the payee's account entries and the
// service-type items that fit it.

#include "framework/DetailGridComum.h"
#include "payables/modality/U_Titulo_Pagar_Detalhe_Modalidade.h"
#include "platform/db/Field.h"

namespace {

using modalidade::Leiaute;
using modalidade::Pagina;

// Compares whole words, so "1" is not found in "01 02" and a column name does not match as part of
// a longer one. An empty code is in no list.
bool naLista(const char* lista, const QString& codigo)
{
    return !codigo.isEmpty() && QString::fromLatin1(lista).split(QLatin1Char(' ')).contains(codigo);
}

// The kinds that open a sub-tab, with whether the favoured document shows beside the name.
struct PaginaDoTipo {
    // Codes separated by single spaces, in the form naLista splits.
    const char* codigos;
    Pagina pagina;
    bool documento;
};

// The first row holding the code wins, so a code belongs in one row only. Kinds 45 and 47 are left
// out on purpose of the lookup: finding no row is what leads to the PIX branch.
constexpr PaginaDoTipo kPaginasCnab240[] = {
    { "01 02 03 04 05 10 41 43", Pagina::Credito, true },
    { "19 30 31", Pagina::Titulo, true },
    { "11", Pagina::CodigoBarras, true },
    { "16 17 18 22", Pagina::Tributo, false },
    { "25 27", Pagina::Ipva, false },
};

// Differs from the table above: 06, 07 and 60 open the credit page, 13 and 28 the title page, and
// neither 04 nor 11 has a row.
constexpr PaginaDoTipo kPaginasItau[] = {
    { "01 02 03 05 06 07 10 41 43 60", Pagina::Credito, true },
    { "13 19 28 30 31", Pagina::Titulo, true },
    { "16 17 18 22", Pagina::Tributo, false },
    { "25 27", Pagina::Ipva, false },
};

// The tax fields each tax kind shows (the others of the sub-tab's tax fields hide), and whether
// its exercise is a whole date.
struct CamposTributo {
    const char* codigo;
    // Picks the caption's format: true asks for a date such as 31012024, false for a month and
    // year such as 012024.
    bool data;
    const char* colunas;
};

// Columns outside this list are never shown or hidden by camposDoTributo. A column added to a kind
// below must be added here too, or it is skipped.
constexpr const char* kColunasTributo
    = "EXERCICIO VALOR_OUTRAS_ENTIDADES CODIGO_PARAMETRO_PAG_INSS "
      "DESCRICAO_PARAMETRO_PAG_INSS FINALIDADE_DOC NUMERO_REFERENCIA_TRIBUTO "
      "VALOR_RECEITA_BRUTA_ACUMULADA NUMERO_PARCELA_NOTIFICACAO INSCRICAO_ESTADUAL "
      "CODIGO_DIVIDA_ATIVA VALOR_HONORARIO";

constexpr CamposTributo kCamposTributo[] = {
    { "16", true,
        "EXERCICIO VALOR_OUTRAS_ENTIDADES CODIGO_PARAMETRO_PAG_INSS DESCRICAO_PARAMETRO_PAG_INSS "
        "FINALIDADE_DOC "
        "NUMERO_REFERENCIA_TRIBUTO" },
    { "17", false, "EXERCICIO VALOR_OUTRAS_ENTIDADES FINALIDADE_DOC" },
    { "18", true, "EXERCICIO VALOR_RECEITA_BRUTA_ACUMULADA VALOR_OUTRAS_ENTIDADES FINALIDADE_DOC" },
    { "22", false,
        "EXERCICIO NUMERO_PARCELA_NOTIFICACAO INSCRICAO_ESTADUAL CODIGO_DIVIDA_ATIVA VALOR_HONORARIO "
        "FINALIDADE_DOC" },
};

// The kinds each service-type item is enabled for, by the item's position; later items are left.
const char* const kServicoBradesco[] = { "01 02 03 05 10 41", "01 02 03 10 41", "01 02 03 05 10 30 31 41 43",
    "16 17 18 19 21 22 25 27", "01 02 03 04 10 41", "01 02 03 05 10 41", "01 02 03 10 41", "01 02 03 10 41",
    "01 02 03 05 06 10 30 31 41 43" };
const char* const kServicoDupBradesco[] = { "30 31", "13 30 31", "19 28" };
const char* const kServicoItau[] = { "01 02 03 05 10 41", "01 02 03 10 41",
    "01 02 03 05 06 07 10 13 30 31 41 43", "16 17 18 19 21 22 25 27 28 29", "01 02 03 10 41 60",
    "01 02 03 05 10 41", "01 02 03 10 41", "01 02 03 10 41", "01 02 03 05 06 07 10 13 30 31 41 43" };
const char* const kServicoDupItau[] = { "13 30 31", "13 30 31", "19 28" };

} // namespace

// The list's position is the item's index. For kind "19" with kServicoDupItau, items 0 and 1 are
// disabled and item 2 is enabled. An empty code disables all the listed items. The item already
// selected is not changed.
void TF_Titulo_Pagar_Detalhe_Modalidade::itensDoServico(
    const char* radio, std::span<const char* const> tipos, const QString& codigo)
{
    auto* r = find<ui::RadioGroup>(QLatin1String(radio));
    for (std::size_t i = 0; i < tipos.size(); ++i)
        r->SetItemEnabled(int(i), naLista(tipos[i], codigo));
    r->Repaint();
}

// Changes nothing for a code outside kCamposTributo or a layout without a tax sub-tab, so callers
// can pass any kind from their page table. Kind 17, for example, shows EXERCICIO,
// VALOR_OUTRAS_ENTIDADES and FINALIDADE_DOC and hides the other listed columns the sub-tab has.
void TF_Titulo_Pagar_Detalhe_Modalidade::camposDoTributo(
    const modalidade::AbaLeiaute& aba, const QString& codigo)
{
    const CamposTributo* campos = nullptr;
    for (const CamposTributo& c : kCamposTributo)
        if (codigo == QLatin1String(c.codigo))
            campos = &c;
    const modalidade::SubAba* tributo = modalidade::subAbaDa(aba, Pagina::Tributo);
    if (!campos || !tributo)
        return;
    for (const modalidade::CampoAba& c : tributo->campos) {
        const QString coluna = QLatin1String(c.coluna);
        if (!naLista(kColunasTributo, coluna))
            continue;
        mostra(c.componente, naLista(campos->colunas, coluna));
        if (coluna == QLatin1String("EXERCICIO"))
            find<ui::Label>(rotuloDe(c.componente))
                ->SetCaption(campos->data ? QStringLiteral("Exercício (DDMMAAAA)")
                                          : QStringLiteral("Exercício (MMAAAA)"));
    }
}

// Returns a pointer into the constant tables, which stays valid, or null when no row holds the
// code; callers use null to go on to the PIX test.
static const PaginaDoTipo* paginaDoTipo(std::span<const PaginaDoTipo> paginas, const QString& codigo)
{
    for (const PaginaDoTipo& p : paginas)
        if (naLista(p.codigos, codigo))
            return &p;
    return nullptr;
}

void TF_Titulo_Pagar_Detalhe_Modalidade::entradasDaConta(const char* sufixo, const QString& codigo)
{
    // A cheque or a payment order at the counter goes to no account.
    const bool conta = codigo != QLatin1String("02") && codigo != QLatin1String("10");
    for (const char* prefixo : { "dbAgForn", "dbDigAgForn", "dbCcForn", "dbDigCcForn" }) {
        // The suffix completes the component's name: "dbAgForn" with "Itau" gives "dbAgFornItau",
        // and its label is "Label_dbAgFornItau". The entry must exist, while a missing label is
        // passed over.
        const QString nome = QLatin1String(prefixo) + QLatin1String(sufixo);
        find<ui::Control>(nome)->SetEnabled(conta);
        if (auto* rotulo = find<ui::Control>(QStringLiteral("Label_") + nome))
            rotulo->SetEnabled(conta);
    }
}

// Kind 45 opens the key type and key and locks the QR code; for 47, the other kind the callers
// send, it is the reverse. The purpose is written only when m_escreve is set and the modality is
// being edited.
void TF_Titulo_Pagar_Detalhe_Modalidade::chavesPix(const char* tipoChave, const char* chave,
    const char* qrCode, const QString& codigo, const char* finalidade)
{
    const bool transferencia = codigo == QLatin1String("45");
    ativa(tipoChave, transferencia);
    editavel(chave, transferencia);
    editavel(qrCode, !transferencia);
    // Opening a stored PIX modality writes nothing.
    if (m_escreve && detailgrid::EmEdicao(modalidade()))
        poe("FINALIDADE_DOC", QString::fromLatin1(finalidade));
}

// A kind that is neither in the table nor PIX leaves the sub-tabs as they were, but the account
// entries and service items at the end are still set for it.
void TF_Titulo_Pagar_Detalhe_Modalidade::configuraCnab240()
{
    const modalidade::AbaLeiaute& aba = *modalidade::abaLeiaute("TabBradescoCNAB240");
    const QString c = codigo();
    if (const PaginaDoTipo* p = paginaDoTipo(kPaginasCnab240, c)) {
        mostraPagina(aba, p->pagina);
        find<ui::Control>(QStringLiteral("pnlDadosFavorecidoBradesco"))->SetVisible(p->documento);
        if (p->pagina == Pagina::CodigoBarras)
            AlternaEntradaCtaTriComCodigoBarra(aba, QStringLiteral("B"));
        camposDoTributo(aba, c);
    } else if (c == QLatin1String("45") || c == QLatin1String("47")) {
        mostraPagina(aba, Pagina::Pix);
        chavesPix("cxDBRG_tipo_chave_pix", "DBM_chave_pix", "DBM_pix_qrcode", c, "01");
    }
    entradasDaConta("Bradesco", c);
    itensDoServico("rgTipoServicoBradesco", kServicoBradesco, c);
    itensDoServico("rgTipoServicoDupBradesco", kServicoDupBradesco, c);
}

void TF_Titulo_Pagar_Detalhe_Modalidade::configuraItau()
{
    const modalidade::AbaLeiaute& aba = *modalidade::abaLeiaute("TabItau");
    const QString c = codigo();
    auto* pix = find<ui::TabSheet>(QStringLiteral("tbPIX"));
    auto* credito = find<ui::TabSheet>(QStringLiteral("TabCreditoCCItau"));
    if (const PaginaDoTipo* p = paginaDoTipo(kPaginasItau, c)) {
        // The tax sub-tab leaves the credit tab as it was.
        const bool creditoVisivel = credito->TabVisible();
        mostraPagina(aba, p->pagina);
        if (p->pagina == Pagina::Tributo)
            credito->SetTabVisible(creditoVisivel);
        // Hidden for every kind in the table, so changing from 45 to 01 does not leave the PIX tab
        // showing.
        pix->SetTabVisible(false);
        find<ui::Control>(QStringLiteral("pnlDadosFavorecidoItau"))->SetVisible(p->documento);
        // The payer panel is set only when the title page opens: kinds 30 and 31 show it, while
        // 13, 19 and 28 hide it.
        if (p->pagina == Pagina::Titulo)
            find<ui::Control>(QStringLiteral("pnlPagadorItau"))->SetVisible(naLista("30 31", c));
        camposDoTributo(aba, c);
    } else if (c == QLatin1String("45") || c == QLatin1String("47")) {
        // The PIX tab joins the credit tab, which stays as it was, with the active sub-tab.
        for (const char* nome : { "TabDupBancariaItau", "TabTributoItau", "TabIpvaItau" })
            find<ui::TabSheet>(QLatin1String(nome))->SetTabVisible(false);
        find<ui::Control>(QLatin1String(aba.paginas))->SetVisible(true);
        pix->SetTabVisible(true);
        // This layout stores "20" as the PIX purpose, where configuraCnab240 stores "01".
        chavesPix("cxTipoChave", "memoChave", "memoQRCode", c, "20");
    }
    entradasDaConta("Itau", c);
    itensDoServico("rgTipoServicoItau", kServicoItau, c);
    itensDoServico("rgTipoServicoDupItau", kServicoDupItau, c);
}
