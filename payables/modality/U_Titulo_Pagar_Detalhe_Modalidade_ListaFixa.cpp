// The set-ups of the Banco do Brasil, Santander, Real, Unibanco and Citibank layouts, read from their
// tables: the kind's sub-tab, the favoured panels, the tax panels and exercise caption, then each
// layout's own locks and the items enabled by position; and Banco do Brasil's kind choice.

#include "framework/DetailGridComum.h"
#include "payables/modality/ConfiguracaoListaFixa.h"
#include "payables/modality/U_Titulo_Pagar_Detalhe_Modalidade.h"
#include "platform/db/Field.h"

namespace {

using modalidade::Extra;
using modalidade::Leiaute;
using modalidade::Pagina;
using modalidade::Referencia;

// Fits the modality tab to the payment kind for five bank layouts. configuraListaFixa reads the
// kind's code from the record, applies the matching table row through aplicaLinha, refines the tax
// panels through aplicaTributo and ends in the layout's own closing step, so a later step
// overrides an earlier one. Controls are found by name, often a stem plus the layout's suffix.
// Record writes are kept apart from this: DefineModalidadeBB writes for a new modality or a
// choice, and servicoDiversos obeys m_escreve, which ConfiguraModalidade sets before the set-up
// runs.
constexpr int kBancoDoBrasil = 1;

// The favoured panels and the tab's suffix of each layout's control names.
struct NomesLeiaute {
    Leiaute leiaute;
    const char* sufixo;
};
constexpr NomesLeiaute kNomes[] = { { Leiaute::BancoDoBrasil, "BB" }, { Leiaute::Santander, "Santander" },
    { Leiaute::Real, "Real" }, { Leiaute::Unibanco, "Unb" }, { Leiaute::Citibank, "Ctb" } };

QString sufixoDe(Leiaute leiaute)
{
    // The suffix completes names such as "pnlFavorecido" + "BB", and aplicaLinha uses the controls
    // found without a null check, so a layout given a configuration table needs its entry in
    // kNomes too.
    for (const NomesLeiaute& n : kNomes)
        if (n.leiaute == leiaute)
            return QLatin1String(n.sufixo);
    return {};
}

} // namespace

void TF_Titulo_Pagar_Detalhe_Modalidade::DefineModalidadeBB(bool escolha)
{
    // Both conditions come before the first write: another paying bank's record must not receive
    // these presets, and a record that is not being edited cannot take them.
    if (valor("CODIGO_BANCO_MODALIDADE").toInt() != kBancoDoBrasil || !detailgrid::EmEdicao(modalidade()))
        return;
    // A stored modality keeps what its kind wrote when it was chosen: opening it writes nothing.
    if (!escolha && !insercao())
        return;
    const modalidade::ListaFixa* lista = modalidade::listaFixa(Leiaute::BancoDoBrasil);
    // The opening presets go in first so that the kind's own presets, applied last, win where both
    // name the same column.
    aplicaPresets(lista->abertura);
    const modalidade::TipoPagamento* tipo
        = modalidade::tipoPorTexto(lista->tipos, valor("DESCRICAO_MODALIDADE").toString());
    // A text that matches no kind leaves the opening presets written and the payment code as it
    // was.
    if (!tipo)
        return;
    poe("MODALIDADE_PAGAMENTO", QString::fromLatin1(tipo->codigo));
    aplicaPresets(tipo->presets);
}

void TF_Titulo_Pagar_Detalhe_Modalidade::configuraListaFixa(Leiaute leiaute)
{
    const modalidade::ListaFixa* lista = modalidade::listaFixa(leiaute);
    const modalidade::AbaLeiaute& aba = *modalidade::abaLeiaute(lista->aba);
    const QString c = codigo();
    // A layout with a configuration table is driven by its rows; one without falls back to the
    // page named in its kind list.
    if (const modalidade::ConfiguracaoListaFixa* tabela = modalidade::configuracaoListaFixa(leiaute)) {
        if (const modalidade::LinhaConfiguracao* linha = modalidade::linhaDoTipo(*tabela, c))
            aplicaLinha(aba, leiaute, *linha);
        // This runs after the row because it changes the visibility of tax fields that the row may
        // just have shown or hidden. A kind found in neither table skips both steps and still gets
        // the layout's closing step.
        if (const modalidade::LinhaTributo* tributo = modalidade::tributoDoTipo(*tabela, c))
            aplicaTributo(aba, leiaute, *tributo);
    } else {
        const modalidade::TipoPagamento* tipo = modalidade::tipoPorCodigo(lista->tipos, c);
        // A kind that opens no page leaves the one shown before.
        if (tipo && tipo->pagina != Pagina::Nenhuma)
            mostraPagina(aba, tipo->pagina);
    }
    switch (leiaute) {
    case Leiaute::BancoDoBrasil:
        finalBB(c);
        break;
    case Leiaute::Santander:
        finalSantander(c);
        break;
    case Leiaute::Real:
        finalReal(c);
        break;
    case Leiaute::Unibanco:
        finalUnibanco(c);
        break;
    case Leiaute::Citibank:
        find<ui::Control>(QStringLiteral("pnlFilialCCCtb"))->SetVisible(c == QLatin1String("073"));
        // The tab's visibility is the outcome of the row applied above, so this test cannot move
        // before it. The exit handler ignores its sender, hence nullptr, and is reused here to
        // show the stored branch's name.
        if (find<ui::TabSheet>(QStringLiteral("TabCreditoCCCtb"))->TabVisible())
            dbeFilialCitiBankExit(nullptr);
        break;
    default:
        break;
    }
}

void TF_Titulo_Pagar_Detalhe_Modalidade::aplicaLinha(
    const modalidade::AbaLeiaute& aba, Leiaute leiaute, const modalidade::LinhaConfiguracao& linha)
{
    QString caption;
    if (leiaute == Leiaute::Santander) {
        // The kind's text as the list shows it, else as stored.
        caption = find<ui::ComboBox>(QLatin1String(aba.cabecalho[0].componente))->Text();
        if (caption.isEmpty())
            caption = valor("DESCRICAO_MODALIDADE").toString();
        if (linha.semCodigoBarras)
            caption = QStringLiteral("Tributos e Impostos SEM código de barras - ") + caption;
    }
    // The bytes need a named variable: mostraPagina receives a bare pointer into them, which a
    // temporary would leave dangling. Other layouts pass nullptr instead of a caption.
    const QByteArray captionUtf8 = caption.toUtf8();
    mostraPagina(aba, linha.pagina, leiaute == Leiaute::Santander ? captionUtf8.constData() : nullptr);
    const QString sufixo = sufixoDe(leiaute);
    find<ui::Control>(QStringLiteral("pnlFavorecido") + sufixo)->SetVisible(linha.nome);
    find<ui::Control>(QStringLiteral("pnlDadosFavorecido") + sufixo)->SetVisible(linha.documento);
    // Showing comes before hiding, so a panel named in both lists ends hidden.
    paineis(aba, linha.mostra, true);
    paineis(aba, linha.esconde, false);
    switch (linha.extra) {
    case Extra::Fgts: {
        const bool fgts = valor("PAGAMENTO_FGTS").toInt() == 1;
        // The pointer is used without a check, so a row marked Fgts belongs only in a layout that
        // has a tax sub-tab.
        const modalidade::SubAba* tributo = modalidade::subAbaDa(aba, Pagina::Tributo);
        find<ui::TabSheet>(QLatin1String(tributo->nome))->SetTabVisible(fgts);
        // This comes after the row's own lists, so for an FGTS kind the tax fields follow the
        // payment flag. The flag set to 1 shows the tab with the "fgts" words; 0 or null hides it
        // and leads to the sundry service code.
        paineisTributo(aba, fgts ? "fgts" : "");
        if (!fgts)
            servicoDiversos();
        break;
    }
    case Extra::CodigoBarras:
        // "B" selects typing by bar code: the code entry opens and the four blocks lock.
        AlternaEntradaCtaTriComCodigoBarra(aba, QStringLiteral("B"));
        servicoDiversos();
        break;
    case Extra::Boleto:
    case Extra::Nenhum:
        break;
    }
}

void TF_Titulo_Pagar_Detalhe_Modalidade::servicoDiversos()
{
    // Written for a new modality or the clerk's change; opening a stored one writes nothing.
    if (m_escreve && detailgrid::EmEdicao(modalidade()))
        poe("FINALIDADE_DOC", QStringLiteral("98"));
}

void TF_Titulo_Pagar_Detalhe_Modalidade::aplicaTributo(
    const modalidade::AbaLeiaute& aba, Leiaute leiaute, const modalidade::LinhaTributo& tributo)
{
    paineisTributo(aba, tributo.paineis);
    const QString sufixo = sufixoDe(leiaute);
    // A null caption means the kind has no say here, and the label keeps the text of the kind set
    // up before.
    if (tributo.exercicio)
        find<ui::Label>(QStringLiteral("Label_edtExercicio") + sufixo)
            ->SetCaption(QString::fromUtf8(tributo.exercicio));
    // Three states: Intocada leaves the field as it stands, Ativa enables it, and the remaining
    // case disables it. The label follows its field so the two never disagree.
    if (tributo.referencia != Referencia::Intocada) {
        const QString referencia = QStringLiteral("dbeReferenciaTributo") + sufixo;
        const bool sim = tributo.referencia == Referencia::Ativa;
        find<ui::Control>(referencia)->SetEnabled(sim);
        find<ui::Control>(rotuloDe(referencia.toLatin1().constData()))->SetEnabled(sim);
    }
}

void TF_Titulo_Pagar_Detalhe_Modalidade::paineisTributo(
    const modalidade::AbaLeiaute& aba, const char* palavras)
{
    const modalidade::SubAba* tributo = modalidade::subAbaDa(aba, Pagina::Tributo);
    if (!tributo)
        return;
    // The answer is optional: true shows the field, false hides it, and no value leaves it as it
    // is.
    for (const modalidade::CampoAba& c : tributo->campos)
        if (const auto sim = modalidade::painelTributoMostra(palavras, QLatin1String(c.coluna)))
            mostra(c.componente, *sim);
}

void TF_Titulo_Pagar_Detalhe_Modalidade::paineis(
    const modalidade::AbaLeiaute& aba, const char* lista, bool sim)
{
    const modalidade::SubAba* tributo = modalidade::subAbaDa(aba, Pagina::Tributo);
    // The list mixes two sorts of word, split at spaces: a control's own name, acted on directly,
    // and a tax panel's word, which stands for the fields whose column it covers. A null or empty
    // list gives no words and changes nothing.
    for (const QString& p : QString::fromLatin1(lista).split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        if (!modalidade::ehPainelTributo(p)) {
            find<ui::Control>(p)->SetVisible(sim);
            continue;
        }
        const QByteArray palavra = p.toLatin1();
        // A layout without a tax sub-tab gets an empty span, so its tax words do nothing. No
        // answer counts as false here: with sim false, just the fields the word covers are hidden.
        for (const modalidade::CampoAba& c :
            tributo ? tributo->campos : std::span<const modalidade::CampoAba> {})
            if (modalidade::painelTributoMostra(palavra.constData(), QLatin1String(c.coluna)).value_or(false))
                mostra(c.componente, sim);
    }
}

void TF_Titulo_Pagar_Detalhe_Modalidade::finalBB(const QString& c)
{
    // For kind "10" the payee's bank and its label are both locked; another kind unlocks them
    // again, which matters because the same controls serve one kind after another.
    const bool opDisposicao = c == QLatin1String("10");
    ativa("dbeCodBancoFornBB", !opDisposicao);
    ativa("Label_dbeCodBancoFornBB", !opDisposicao);
    entradasDaConta("BB", c);
    auto* servico = find<ui::RadioGroup>(QStringLiteral("rgTipoServicoBB"));
    // Item 0 is barred for "05" alone. The group is repainted after the item's state changes.
    servico->SetItemEnabled(0, c != QLatin1String("05"));
    servico->Repaint();
    ativa("rgTipoServicoDupBB", !modalidade::tipoNaLista("30 31", c));
    find<ui::Control>(QStringLiteral("pnlTipoServPagBB"))->SetVisible(c != QLatin1String("04"));
    find<ui::Control>(QStringLiteral("ckPagFGTSBB"))->SetVisible(c == QLatin1String("11"));
}

void TF_Titulo_Pagar_Detalhe_Modalidade::finalSantander(const QString& c)
{
    PageControl1.SetActivePage(&TabSantander);
    // The payee's bank of a credit in a Santander account, or of a title with a favoured party, is
    // not typed.
    ativa("dbeCodBancoFornSantander",
        c != QLatin1String("01") && doTitulo("CODIGO_FAVORECIDO").toDouble() == 0);
}

void TF_Titulo_Pagar_Detalhe_Modalidade::finalReal(const QString& c)
{
    find<ui::Control>(QStringLiteral("pnlParcelaIpvaReal"))->SetVisible(c != QLatin1String("27"));
    ativa("dbeCodBancoFornReal", c != QLatin1String("01"));
    // Kinds "02" and "10" lock the account and its digit, together with their labels.
    const bool conta = !modalidade::tipoNaLista("02 10", c);
    for (const char* e : { "dbCcFornReal", "dbDigCcFornReal" }) {
        ativa(e, conta);
        ativa(rotuloDe(e).toLatin1().constData(), conta);
    }
    ativa("rgTipoServicoDupReal", !modalidade::tipoNaLista("30 31", c));
    find<ui::Control>(QStringLiteral("ckPagFGTSReal"))->SetVisible(c == QLatin1String("11"));
}

void TF_Titulo_Pagar_Detalhe_Modalidade::finalUnibanco(const QString& c)
{
    mostra("edtReceitaBrutaUnb", c == QLatin1String("05"));
    // Only the GPS takes its code and document type from the GPS list.
    for (const char* b : { "psqCodPagGPSUnb", "psqTipoDocUnb" })
        find<ui::Control>(QLatin1String(b))->SetVisible(c == QLatin1String("07"));
    auto* camara = find<ui::RadioGroup>(QStringLiteral("rgCamaraCompensacaoUnb"));
    camara->SetItemEnabled(2, c == QLatin1String("01"));
    camara->Repaint();
    auto* servico = find<ui::RadioGroup>(QStringLiteral("rgTipoServicoUnb"));
    const bool credito = modalidade::tipoNaLista("01 02", c);
    const bool ordem = c.isEmpty() || c == QLatin1String("04");
    // Items 0 to 3 belong to the credits "01" and "02", items 4 and 5 to "04" or to a kind not
    // chosen yet. For "07" neither flag holds and all six are disabled; the item already selected
    // is not changed here.
    for (int i = 0; i < 4; ++i)
        servico->SetItemEnabled(i, credito);
    for (int i = 4; i < 6; ++i)
        servico->SetItemEnabled(i, ordem);
    servico->Repaint();
}
