// The tabs of the banks whose kinds come from the database (Sicoob, Sofisa, Banrisul, Safra,
// Sicredi): their lists, the kind lookups and each bank's set-up; and the small handlers of the
// kind pages: the slip and bills "Tipo Lay-Out" switches, the FGTS boxes and Banrisul's clearing
// house.

#include "frame/U_NORVA.h"
#include "framework/DetailGridComum.h"
#include "payables/modality/CodigosInss.h"
#include "payables/modality/ContasTributos.h"
#include "payables/modality/U_Titulo_Pagar_Detalhe_Modalidade.h"
#include "payables/titles/U_Titulo_Pagar.h"
#include "payables/titles/U_Titulo_Pagar_Detalhe.h"
#include "platform/db/Field.h"
#include "platform/ui/Application.h"

namespace {

using modalidade::AbaLeiaute;
using modalidade::Leiaute;
using modalidade::Pagina;
using modalidade::TipoCampo;

// Null and blanks count alike as empty; the Safra slip page relies on this to fill a column that
// holds nothing and to leave a stored value alone.
bool vazio(const QVariant& v)
{
    return v.isNull() || v.toString().trimmed().isEmpty();
}

// What sets one database-list tab apart: the ending of its control names, its payee panel, its
// clearing-house radio, its bills page's layout radio, its slip page's bank entry, and the clearing
// house each transfer kind fixes.
struct Cooperativa {
    Leiaute leiaute;
    const char* aba;
    // Completes the control names that follow one pattern: "edtExercicio" with "Sicoob" gives
    // edtExercicioSicoob. A wrong ending makes the lookup by name miss.
    const char* sufixo;
    const char* painelFavorecido;
    const char* compensacao;
    const char* tipoLayoutTributos;
    // The text of this entry, not the column, decides on the slip page whether the payee bank's
    // name is fetched.
    const char* bancoTitulo;
    // "kind=clearing house" pairs apart by blanks.
    const char* compensacaoFixa;
};

// Safra has no row because its set-up is written out on its own. Banrisul's pairs are empty here
// because configuraCooperativa handles its transfer kinds in a branch of their own, which ends
// before these pairs are read.
const Cooperativa kCooperativas[] = {
    { Leiaute::Sicredi, "TabSicredi", "Sicredi", "Pnl_FavorecidoCPF_CNPJSicredi", "RGCompensacaoSicredi",
        "RdGTipoLayoutTributosSicredi", "DBEdt_CodBancoFornSicredi", "03=700 41=018" },
    { Leiaute::Sicoob, "TbSSicoob", "Sicoob", "PnlFavorecidoCPF_CNPJSicoob", "cxDBRadioGroup28",
        "RdGTipoLayoutTributosSicoob", "DBEdtCodBancoFornSicoob", "03=700 41=018 43=018" },
    { Leiaute::Sofisa, "tabSofisa", "Sofisa", "pnlSofisaFavorecido", "rgpSofisaCamaraCompensacao",
        "RdGTipoLayoutTributosSofisa", "edtSofisaBancoFornecedorTT", "03=700 41=018 43=018 44=018" },
    { Leiaute::Banrisul, "tabBanrisul", "Banrisul", "PnlBanrisulFavorecido", "rgpBanrisulCamaraCompensacao",
        "RdGTipoLayoutTributosBanrisul", "edtBanrisulBancoFornecedorTT", "" },
};

// A layout without a row gets the first row, Sicredi's, so the reference is valid in every case. A
// new bank therefore needs its row before its set-up calls configuraCooperativa, or it would drive
// Sicredi's controls.
const Cooperativa& cooperativa(Leiaute leiaute)
{
    for (const Cooperativa& c : kCooperativas)
        if (c.leiaute == leiaute)
            return c;
    return kCooperativas[0];
}

QString nomeDe(const char* prefixo, const char* sufixo)
{
    return QLatin1String(prefixo) + QLatin1String(sufixo);
}

// The tab and sub-tab that hold a control of the tables.
std::pair<const AbaLeiaute*, const modalidade::SubAba*> ondeEsta(const QString& componente)
{
    // The tables are searched in order and the first match wins, so a control name has to be
    // unique across the tabs.
    for (const AbaLeiaute* aba : modalidade::abasLeiaute())
        for (const modalidade::SubAba& s : aba->subAbas)
            for (const modalidade::CampoAba& c : s.campos)
                if (componente == QLatin1String(c.componente))
                    return { aba, &s };
    // Both halves are null together, so a caller may test whichever half it goes on to use.
    return { nullptr, nullptr };
}

} // namespace

// The handlers are attached by walking the layout tables rather than tab by tab. The lookups are
// used at once without a test, so the controls named in the tables must have been created before
// this runs.
void TF_Titulo_Pagar_Detalhe_Modalidade::ligaListasBanco()
{
    using Self = TF_Titulo_Pagar_Detalhe_Modalidade;
    // The first header entry of a tab must be its kind list: the change handler is attached to
    // that position, both here and for the database lists below.
    for (const modalidade::ListaFixa& l : modalidade::listasFixas())
        find<ui::Control>(QLatin1String(modalidade::abaLeiaute(l.aba)->cabecalho[0].componente))->OnChange
            = ui::bind(this, &Self::FormaLancamentoChange);
    for (const AbaLeiaute* aba : modalidade::abasListaBanco())
        find<ui::Control>(QLatin1String(aba->cabecalho[0].componente))->OnChange
            = ui::bind(this, &Self::ModalidadeBancoChange);
    // The names of the bills pages' layout radios are gathered first, so that the loop below can
    // tell them from other free radios, which get no click handler here.
    QStringList tributos;
    for (const modalidade::ContaTributo& t : modalidade::contasTributos())
        tributos << QLatin1String(t.tipoLeiaute);
    for (const AbaLeiaute* aba : modalidade::abasLeiaute())
        for (const modalidade::SubAba& s : aba->subAbas)
            for (const modalidade::CampoAba& c : s.campos) {
                const QString nome = QLatin1String(c.componente);
                // The page is tested before the name: a free radio on a slip page reloads the
                // slip's field grid, while one named among the bills accounts switches the bills
                // entry between bar code and typed line.
                if (c.tipo == TipoCampo::RadioLivre && s.pagina == Pagina::Titulo)
                    find<ui::Control>(nome)->OnClick = ui::bind(this, &Self::TipoLayoutClick);
                else if (c.tipo == TipoCampo::RadioLivre && tributos.contains(nome))
                    find<ui::Control>(nome)->OnClick = ui::bind(this, &Self::TipoLayoutTributosClick);
                else if (c.tipo == TipoCampo::Marca)
                    find<ui::Control>(nome)->OnClick = ui::bind(this, &Self::PagamentoFgtsClick);
            }
    for (const char* nome : { "rgpBanrisulCamaraCompensacao", "rgpSafraCamaraCompensacao" })
        find<ui::Control>(QLatin1String(nome))->OnClick
            = ui::bind(this, &Self::rgpBanrisulCamaraCompensacaoClick);
}

// Rebuilds and reopens each bank list for the bank of the current record. It has to run again when
// that bank changes, or the lists keep offering the former bank's entries.
void TF_Titulo_Pagar_Detalhe_Modalidade::AbreConsultasBanco()
{
    // A missing bank converts to 0 and is still bound, so the queries open with a value for their
    // parameter.
    const QVariant banco = valor("CODIGO_BANCO_MODALIDADE");
    for (const modalidade::ListaBanco& l : modalidade::listasBanco()) {
        auto* q = find<OwnedQuery>(QLatin1String(l.consulta));
        // Just the lists that feed the payment kind read tipo and eviar_observacao and are sorted
        // by description; the views behind the other lists need not have those columns.
        const bool tipos = qstrcmp(l.coluna, "MODALIDADE_PAGAMENTO") == 0;
        q->Close();
        q->SQL().Clear();
        // Column and view names cannot be bound as parameters, so they are put into the text from
        // the program's own tables; the bank goes in as a parameter.
        q->SQL().Add(QStringLiteral("SELECT %1, %2, codigo_banco%3")
                         .arg(QLatin1String(l.chave), QLatin1String(l.texto),
                             tipos ? QStringLiteral(", tipo, eviar_observacao") : QString()));
        q->SQL().Add(QStringLiteral("  FROM %1").arg(QLatin1String(l.visao)));
        q->SQL().Add(QStringLiteral(" WHERE codigo_banco = :codigo_banco"));
        if (tipos)
            q->SQL().Add(QStringLiteral(" ORDER BY descricao_modalidade"));
        q->ParamByName(QStringLiteral("codigo_banco"))->SetAsFloat(banco.toDouble());
        q->Open();
    }
}

void TF_Titulo_Pagar_Detalhe_Modalidade::ModalidadeBancoChange(ui::Component* Sender)
{
    // The description is stored beside the kind, but outside editing the record is left alone. The
    // set-up below runs either way, so that the pages follow the kind on display.
    if (detailgrid::EmEdicao(modalidade()))
        poe("DESCRICAO_MODALIDADE", static_cast<ui::Control*>(Sender)->Text());
    ConfiguraModalidade(true);
}

// ---- The set-ups of the database-list layouts

void TF_Titulo_Pagar_Detalhe_Modalidade::ConfiguraModalidadeSicredi()
{
    configuraCooperativa(Leiaute::Sicredi);
}

void TF_Titulo_Pagar_Detalhe_Modalidade::ConfiguraModalidadeSicoob()
{
    configuraCooperativa(Leiaute::Sicoob);
}

void TF_Titulo_Pagar_Detalhe_Modalidade::ConfiguraModalidadeSofisa()
{
    configuraCooperativa(Leiaute::Sofisa);
}

void TF_Titulo_Pagar_Detalhe_Modalidade::ConfiguraModalidadeBanrisul()
{
    // The presets of a new record come before the shared set-up, because that set-up writes the
    // clearing house of a fixed kind; in the other order the preset would act on the value just
    // written.
    if (insercao())
        aplicaPresets("!CODIGO_COMPENSACAO !TIPO_CHAVE");
    configuraCooperativa(Leiaute::Banrisul);
}

// Hides the tab's pages, then shows and adjusts the one page that the kind's group calls for. It
// runs again at each change of kind on the same controls, so a branch must set a control both ways
// (on for one kind, off for another) or the previous kind's state would remain.
void TF_Titulo_Pagar_Detalhe_Modalidade::configuraCooperativa(Leiaute leiaute)
{
    const Cooperativa& co = cooperativa(leiaute);
    const AbaLeiaute& aba = *modalidade::abaLeiaute(co.aba);
    const QString c = codigo();
    // Being in edit is not enough: m_escreve must also be set. Without it the same code adjusts
    // the controls and leaves the record's columns untouched.
    const bool emEdicao = detailgrid::EmEdicao(modalidade()) && m_escreve;
    const bool existente = modalidade().State() == db::DataSetState::Edit;
    escondePaginas(aba);
    find<ui::Control>(QLatin1String(co.painelFavorecido))->SetVisible(true);
    // A null pointer empties the clearing house, text such as "700" sets it, and neither happens
    // when writing is not allowed.
    const auto compensacao = [&](const char* valor) {
        if (emEdicao)
            poe("CODIGO_COMPENSACAO", valor ? QVariant(QString::fromLatin1(valor)) : QVariant());
    };
    switch (modalidade::paginaDoGrupo(leiaute, c)) {
    case Pagina::Credito: {
        mostraPagina(aba, Pagina::Credito);
        // The radio is enabled first because the previous kind may have locked it; a kind with a
        // fixed clearing house locks it again further down.
        ativa(co.compensacao, true);
        // A null supplier bank converts to 0, so the bank's name is fetched just for a real,
        // positive number.
        if (valor("CODIGO_BANCO_FORNECEDOR").toDouble() > 0)
            nomeBancoFavorecido();
        if (leiaute == Leiaute::Banrisul) {
            // On Banrisul's credit page kind 45 alone opens the PIX key controls; the other kinds
            // close them again.
            const bool pix = c == QLatin1String("45");
            for (const char* p :
                { "pnlBanrisulPix", "ckb_Banrisul_tipo_chave_pix", "ckb_Banrisul_tipo_conta_pix" })
                ativa(p, pix);
            editavel("edt_Banrisul_chave_pix", pix);
            for (const char* e : { "edtBanrisulBancoFornecedor", "dbAgFornBanrisul", "dbDigAgFornBanrisul",
                     "dbCcFornBanrisul", "dbDigCcFornBanrisul" })
                editavel(e, true);
            ativa("btnBanrisulBancoFornecedor", true);
            // With kind 45 the radio is locked and 009 is written; with 41 it is 018. These pairs
            // are written on new and existing records alike. A kind outside the list unlocks the
            // radio and leaves the stored clearing house as it is.
            const std::pair<const char*, const char*> fixas[]
                = { { "03", "700" }, { "05", "700" }, { "41", "018" }, { "43", "018" }, { "45", "009" } };
            bool fixa = false;
            for (const auto& [k, v] : fixas)
                if (c == QLatin1String(k)) {
                    fixa = true;
                    compensacao(v);
                }
            ativa(co.compensacao, !fixa);
            // Leaves the switch here, so the shared pairs below, and the emptying of the clearing
            // house after them, do not touch Banrisul.
            break;
        }
        bool fixa = false;
        // For Sicoob and kind 41, "03=700 41=018 43=018" splits into three pairs. The second
        // matches on the part before the equals sign, the radio is locked, and "018" is the value
        // to write.
        for (const QString& par :
            QString::fromLatin1(co.compensacaoFixa).split(QLatin1Char(' '), Qt::SkipEmptyParts))
            if (par.section(QLatin1Char('='), 0, 0) == c) {
                fixa = true;
                ativa(co.compensacao, false);
                // A new modality keeps its clearing house; an existing one takes the kind's.
                if (existente)
                    compensacao(par.section(QLatin1Char('='), 1).toLatin1().constData());
            }
        // A kind with no pair empties the clearing house while writing is allowed, so a choice on
        // the radio has to come after the choice of kind.
        if (!fixa)
            compensacao(nullptr);
        break;
    }
    case Pagina::Titulo:
        mostraPagina(aba, Pagina::Titulo);
        if (auto* banco = find<ui::Control>(QLatin1String(co.bancoTitulo));
            banco && !banco->Text().trimmed().isEmpty())
            nomeBancoFavorecido();
        break;
    case Pagina::CodigoBarras: {
        mostraPagina(aba, Pagina::CodigoBarras);
        const auto* radio = find<ui::RadioGroup>(QLatin1String(co.tipoLayoutTributos));
        // Item 1 selects "L", the typed line. Item 0 and no selection at all both select "B", the
        // bar code, so a page that was just opened starts in bar-code form.
        AlternaEntradaCtaTriComCodigoBarra(
            aba, radio->ItemIndex() == 1 ? QStringLiteral("L") : QStringLiteral("B"));
        break;
    }
    case Pagina::Tributo: {
        mostraPagina(aba, Pagina::Tributo);
        const bool sofisa = leiaute == Leiaute::Sofisa;
        const QString referencia = nomeDe("dbeReferenciaTributo", co.sufixo);
        // The result is used without a test, so each tab that can reach this page needs its entry
        // in the table of codes.
        const modalidade::CodigoInss* inss = modalidade::codigoInssDaAba(aba.aba);
        const QString codigoPagamento = QLatin1String(inss->entrada);
        const QString descricao = QLatin1String(inss->descricao);
        const bool normal = c == QLatin1String("16");
        // The reference belongs to kind 16 alone. On the tabs other than Sofisa the payment code,
        // its description and its search button follow the same rule, and the payee panel shown at
        // the start is hidden again.
        mostra(referencia.toLatin1().constData(), normal);
        if (!sofisa)
            for (const QString& n : { codigoPagamento, descricao, QString::fromLatin1(inss->pesquisa) })
                mostra(n.toLatin1().constData(), normal);
        if (!sofisa)
            find<ui::Control>(QLatin1String(co.painelFavorecido))->SetVisible(false);
        // Kinds 16 and 18 take a full date in the entry and the others a month and year: 31122024
        // needs 8 characters, 122024 needs 6. Caption and maximum length must change together, or
        // the entry would cut off what its caption asks for.
        const bool data = c == QLatin1String("16") || c == QLatin1String("18");
        const QString exercicio = nomeDe("edtExercicio", co.sufixo);
        find<ui::Label>(rotuloDe(exercicio.toLatin1().constData()))
            ->SetCaption(
                data ? QStringLiteral("Exercício (DDMMAAAA)") : QStringLiteral("Exercício (MMAAAA)"));
        find<ui::DBEdit>(exercicio)->SetMaxLength(data ? 8 : 6);
        break;
    }
    // The controls of this page are named directly and are Sofisa's, so the group table may lead
    // here for that layout alone. Kind 45 opens the key entry and closes the QR code entry; the
    // other kinds do the reverse.
    case Pagina::Pix: {
        mostraPagina(aba, Pagina::Pix);
        const bool transferencia = c == QLatin1String("45");
        ativa("ckb_Sofisa_tipo_chave_pix", transferencia);
        editavel("edt_Sofisa_chave_pix", transferencia);
        editavel("edt_sofisa_pix_qrcode", !transferencia);
        if (emEdicao)
            poe("FINALIDADE_DOC", QStringLiteral("01"));
        break;
    }
    default:
        // A code of no group leaves the layout's pages hidden.
        break;
    }
}

// Safra's kinds are letter codes such as DOC, TED and CHQ, and its clearing house follows from the
// kind, so it does not use the shared set-up. The order is the same: presets, hiding of the pages,
// then the kind's page.
void TF_Titulo_Pagar_Detalhe_Modalidade::ConfiguraModalidadeSafra()
{
    const AbaLeiaute& aba = *modalidade::abaLeiaute("tabSafra");
    if (insercao())
        aplicaPresets("!CODIGO_COMPENSACAO !TIPO_CHAVE");
    escondePaginas(aba);
    find<ui::Control>(QStringLiteral("PnlSafraFavorecido"))->SetVisible(true);
    const QString c = codigo();
    const bool escreve = detailgrid::EmEdicao(modalidade()) && m_escreve;
    const auto poeSeEscreve = [&](const char* coluna, const char* v) {
        if (escreve)
            poe(coluna, QString::fromLatin1(v));
    };
    switch (modalidade::paginaDoGrupo(Leiaute::Safra, c)) {
    case Pagina::Credito: {
        const bool cheque = c == QLatin1String("CHQ");
        mostraPagina(aba, Pagina::Credito, cheque ? "Cheque Administrativo" : "DOC / TED / Crédito em Conta");
        // A cheque has no clearing house: its panel is hidden and the column is not written below.
        find<ui::Control>(QStringLiteral("pnlSafraCompensacao"))->SetVisible(!cheque);
        if (!cheque) {
            // DOC gives "01", TED "02", and any other kind of this page "03". The radio is then
            // locked, because the kind has already decided.
            poeSeEscreve("CODIGO_COMPENSACAO",
                c == QLatin1String("DOC")       ? "01"
                    : c == QLatin1String("TED") ? "02"
                                                : "03");
            ativa("rgpSafraCamaraCompensacao", false);
        }
        for (const char* e : { "edtSafraBancoFornecedor", "dbAgFornSafra", "dbDigAgFornSafra",
                 "dbCcFornSafra", "dbDigCcFornSafra" })
            editavel(e, true);
        if (valor("CODIGO_BANCO_FORNECEDOR").toDouble() > 0)
            nomeBancoFavorecido();
        // On this page both columns are written again at each set-up. The slip page below fills
        // them just when they are blank, so a value stored there survives.
        poeSeEscreve("TIPO_DOCUMENTO", "OUT");
        poeSeEscreve("INDICATIVO_FORMA_PAGAMENTO", "01");
        break;
    }
    case Pagina::Titulo:
        mostraPagina(aba, Pagina::Titulo, "Liquidação de cobrança");
        if (!find<ui::Control>(QStringLiteral("edtSafraBancoFornecedorTT"))->Text().trimmed().isEmpty())
            nomeBancoFavorecido();
        if (vazio(valor("TIPO_DOCUMENTO")))
            poeSeEscreve("TIPO_DOCUMENTO", "OUT");
        if (vazio(valor("INDICATIVO_FORMA_PAGAMENTO")))
            poeSeEscreve("INDICATIVO_FORMA_PAGAMENTO", "01");
        break;
    // Other codes show no page; the payee panel made visible above stays.
    default:
        break;
    }
}

// ---- The small handlers of the kind pages

void TF_Titulo_Pagar_Detalhe_Modalidade::TipoLayoutClick(ui::Component* Sender)
{
    const auto [aba, sub] = ondeEsta(Sender->Name());
    if (!sub)
        return;
    const auto* radio = static_cast<ui::RadioGroup*>(Sender);
    // With nothing selected the index is -1, which would be out of range for the caption lookup
    // below.
    if (radio->ItemIndex() < 0)
        return;
    // The page's bar-code entry is captioned by what is typed into it.
    for (const modalidade::CampoAba& c : sub->campos)
        if (c.tipo == TipoCampo::Livre)
            find<ui::Label>(rotuloDe(c.componente))->SetCaption(radio->Items().at(radio->ItemIndex()));
    // The grid shows the fields of the layout kind chosen.
    CarregaCamposBoleto();
}

// Applies the same item-to-letter rule as the bills page of configuraCooperativa; the two must
// agree, or a click and a reload would show different entries for one radio position.
void TF_Titulo_Pagar_Detalhe_Modalidade::TipoLayoutTributosClick(ui::Component* Sender)
{
    const auto [aba, sub] = ondeEsta(Sender->Name());
    if (!aba)
        return;
    AlternaEntradaCtaTriComCodigoBarra(*aba,
        static_cast<ui::RadioGroup*>(Sender)->ItemIndex() == 1 ? QStringLiteral("L") : QStringLiteral("B"));
}

void TF_Titulo_Pagar_Detalhe_Modalidade::PagamentoFgtsClick(ui::Component*)
{
    if (!detailgrid::EmEdicao(modalidade()))
        return;
    // The taxpayer type is proposed on a new record alone; ticking the box on an existing one
    // keeps the stored type.
    if (insercao() && valor("PAGAMENTO_FGTS").toInt() == 1)
        poe("TIPO_CONTRIBUINTE", QStringLiteral("2"));
    // The set-up is run again after the box and the taxpayer type are in place, so that the page
    // is adjusted to the new values.
    ConfiguraModalidade(true);
}

void TF_Titulo_Pagar_Detalhe_Modalidade::rgpBanrisulCamaraCompensacaoClick(ui::Component*)
{
    auto* radio = find<ui::DBRadioGroup>(QStringLiteral("rgpBanrisulCamaraCompensacao"));
    // Only the clerk's choice is handled: the radio also moves when a record is shown or a preset
    // writes the clearing house, which must change nothing.
    if (!radio->Enabled() || !radio->Focused())
        return;
    // Item 2 of the radio is the PIX clearing house, so the order of its items must stay in step
    // with this index.
    const bool pix = radio->ItemIndex() == 2;
    for (const char* p : { "pnlBanrisulPix", "ckb_Banrisul_tipo_chave_pix", "ckb_Banrisul_tipo_conta_pix" })
        ativa(p, pix);
    editavel("edt_Banrisul_chave_pix", pix);
    const bool transferenciaPix = codigo() == QLatin1String("45");
    if (!transferenciaPix && detailgrid::EmEdicao(modalidade()))
        aplicaPresets("!CHAVE_PIX !TIPO_CHAVE");
    if (pix && !transferenciaPix) {
        ui::application().MessageBox(
            QStringLiteral(
                "Atenção: Somente é permitido PIX para Forma de Lançamento = \"Transferências via PIX\""),
            QStringLiteral(".:: Opção Não Disponível ::."), ui::MB_OK | ui::MB_ICONINFORMATION);
        // The PIX clearing house is taken back, so that a kind without PIX is never saved with it.
        if (detailgrid::EmEdicao(modalidade()))
            poe("CODIGO_COMPENSACAO", QVariant());
        // The PIX controls were switched on above from the radio alone, so they are switched off
        // again here: the radio's item has been refused for this kind.
        for (const char* p :
            { "pnlBanrisulPix", "ckb_Banrisul_tipo_chave_pix", "ckb_Banrisul_tipo_conta_pix" })
            ativa(p, false);
        editavel("edt_Banrisul_chave_pix", false);
    }
}
