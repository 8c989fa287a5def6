// The bank-layout tabs of the modality form, built from their tables: each tab's header with the
// kind choice, its page control of sub-tabs and the controls of each sub-tab, in their panels.

#include <algorithm>

#include "payables/modality/U_Titulo_Pagar_Detalhe_Modalidade.h"
#include "payables/titles/U_Titulo_Pagar.h"
#include "payables/titles/U_Titulo_Pagar_Detalhe.h"
#include "platform/db/Field.h"
#include "platform/ui/ComPort.h"

namespace {

using modalidade::AbaLeiaute;
using modalidade::CampoAba;
using modalidade::TipoCampo;
using modalidade::TipoPagamento;

// Height of one row of controls; montaCampo reports it for every kind of field except the radio
// groups, which work out their own.
constexpr int kAlturaLinha = 26;
// Half the width of a layout page, and the width of an entry's caption.
constexpr int kMeiaLinha = 460;
constexpr int kRotulo = 150;

// A radio group whose items fit side by side in half a row takes half a row.
bool compacto(const CampoAba& c)
{
    if (c.tipo != TipoCampo::Radio && c.tipo != TipoCampo::RadioLivre)
        return false;
    // Estimates the width as 30 per item plus 7 per caption character, with a limit of 436 (460 -
    // 24). Three captions of 10 characters make 3 * (30 + 70) = 300 and fit; five make 500 and do
    // not. Decoding the UTF-8 first counts an accented letter once, not by its bytes.
    int largura = 0;
    for (const modalidade::ValorLista& v : c.lista)
        largura += 30 + 7 * int(QString::fromUtf8(v.caption).size());
    return largura <= kMeiaLinha - 24;
}

// Taller than an ordinary row, so a compact group also stretches the row it shares with a
// neighbouring entry.
constexpr int kAlturaCompacto = 42;

// Tells montaCampos which fields must start a new row and fill it. Kind lists and lookups do so
// whatever their captions, because compacto accepts radio groups only.
bool inteira(const CampoAba& c)
{
    const TipoCampo t = c.tipo;
    return (t == TipoCampo::Radio || t == TipoCampo::RadioLivre || t == TipoCampo::Combo
               || t == TipoCampo::Pesquisa)
        && !compacto(c);
}

} // namespace

// The naming convention that ties a caption to its control: montaCampos creates the label under
// this name and mostra finds it again by the same name, so both must go through here.
QString TF_Titulo_Pagar_Detalhe_Modalidade::rotuloDe(const char* componente)
{
    return QStringLiteral("Label_") + QLatin1String(componente);
}

// Finds the data source behind a list column by comparing the query name in the list's table entry
// with the names of the form's four list queries. Gives null when the column has no list or the
// entry names none of these queries, so renaming a query member's component breaks the match.
db::DataSource* TF_Titulo_Pagar_Detalhe_Modalidade::fonteDaLista(const char* coluna)
{
    const modalidade::ListaBanco* l = modalidade::listaBancoDa(coluna);
    if (!l)
        return nullptr;
    const std::pair<const OwnedQuery*, db::DataSource*> fontes[]
        = { { &Q_ModalidadePagFor, &DS_ModalidadePagFor }, { &Q_FinalidadeDocPagto, &DS_FinalidadeDocPagto },
              { &Q_CompTipoServicoPagto, &DS_CompTipoServicoPagto },
              { &Q_FinalidadeTedPagto, &DS_FinalidadeTedPagto } };
    for (const auto& [consulta, fonte] : fontes)
        if (consulta->Name() == QLatin1String(l->consulta))
            return fonte;
    return nullptr;
}

void TF_Titulo_Pagar_Detalhe_Modalidade::montaLeiautes()
{
    for (const AbaLeiaute* aba : modalidade::abasLeiaute())
        montaAba(*aba);
    montaListasCodigos();
    ligaLeiautes();
}

// Creates one control from its table entry, places it at x and topo, and binds it when its kind
// stores data. The caller advances by `altura`, which starts as one row and is changed only by the
// radio group layout.
ui::Control* TF_Titulo_Pagar_Detalhe_Modalidade::montaCampo(
    const AbaLeiaute& aba, ui::Control* dono, const CampoAba& c, int x, int topo, int& altura)
{
    const QString nome = QString::fromLatin1(c.componente);
    // Entries marked doTitulo are bound to the title's own record instead of the modality's, so an
    // edit there changes the title.
    db::DataSource* fonte = c.doTitulo ? &m_detalhe.lista().DS_TituloPagar : &m_detalhe.DS_Titulo_Modalidade;
    const int largura = kMeiaLinha - kRotulo - 16;
    altura = kAlturaLinha;
    // Stays null for the kinds that store nothing (free entry, free radio group, plain label,
    // indicator), and the binding at the end is then skipped.
    ui::DataBinding* ligacao = nullptr;
    ui::Control* controle = nullptr;
    const auto itens = [&c] {
        QStringList r;
        for (const modalidade::ValorLista& v : c.lista)
            r << QString::fromUtf8(v.caption);
        return r;
    };
    // A radio group takes as many columns as its longest caption leaves room for, at most four.
    const auto dispoe = [&](ui::RadioGroup* r, const QStringList& textos) {
        const int n = int(textos.size());
        // A compact group puts all its items on one line and keeps the x it was given, so it can
        // stand in either half of the row.
        if (compacto(c)) {
            r->SetColumns(n);
            altura = kAlturaCompacto;
            r->SetBounds(x, topo, kMeiaLinha - 16, kAlturaCompacto - 4);
            return;
        }
        qsizetype maior = 0;
        for (const QString& i : textos)
            maior = std::max(maior, i.size());
        const int toda = 2 * kMeiaLinha - 16;
        // Worked case: five captions of 20 characters need 170 each, and 904 / 170 gives 5
        // columns, held to 4. Five items in 4 columns round up to 2 lines, so the height is 26 +
        // 19 * 2 = 64. The lower bound of 1 covers a caption wider than the whole row.
        r->SetColumns(std::clamp(toda / int(30 + 7 * maior), 1, std::min(n, 4)));
        altura = 26 + 19 * ((n + r->Columns() - 1) / r->Columns());
        r->SetBounds(8, topo, toda, altura - 4);
    };
    switch (c.tipo) {
    case TipoCampo::Texto:
    case TipoCampo::Maiusculas: {
        auto* e = new ui::DBEdit(this, nome, dono);
        if (c.tipo == TipoCampo::Maiusculas)
            e->SetCharCase(ui::ecUpperCase);
        // A size of zero in the table means no limit is set here.
        if (c.tamanho > 0)
            e->SetMaxLength(c.tamanho);
        e->SetBounds(x + kRotulo, topo, largura, 21);
        ligacao = e;
        controle = e;
        break;
    }
    case TipoCampo::Livre: {
        auto* e = new ui::Edit(this, nome, dono);
        e->SetMaxLength(c.tamanho);
        e->SetBounds(x + kRotulo, topo, largura, 21);
        controle = e;
        break;
    }
    case TipoCampo::Data: {
        auto* d = new ui::DBDateEdit(this, nome, dono);
        d->SetBounds(x + kRotulo, topo, 120, 21);
        ligacao = d;
        controle = d;
        break;
    }
    case TipoCampo::Marca: {
        auto* m = new ui::DBCheckBox(this, nome, dono);
        m->SetCaption(QString::fromUtf8(c.rotulo));
        // The column holds the text "1" or "0", so whatever reads it must compare with these
        // values.
        m->SetValueChecked(QStringLiteral("1"));
        m->SetValueUnchecked(QStringLiteral("0"));
        m->SetBounds(x, topo, kMeiaLinha - 16, 21);
        ligacao = m;
        controle = m;
        break;
    }
    case TipoCampo::Radio: {
        auto* r = new ui::DBRadioGroup(this, nome, dono);
        r->SetCaption(QString::fromUtf8(c.rotulo));
        // Stored values and captions come from the same list in the same order: item i writes
        // value i. Filtering or sorting one without the other would store the wrong code.
        QStringList valores;
        for (const modalidade::ValorLista& v : c.lista)
            valores << QString::fromLatin1(v.valor);
        r->SetItems(itens());
        r->SetValues(valores);
        dispoe(r, itens());
        ligacao = r;
        controle = r;
        break;
    }
    case TipoCampo::RadioLivre: {
        auto* r = new ui::RadioGroup(this, nome, dono);
        r->SetCaption(QString::fromUtf8(c.rotulo));
        r->SetItems(itens());
        // With no column behind it, the group has no record value to show, so it starts on its
        // first item.
        r->SetItemIndex(0);
        dispoe(r, itens());
        controle = r;
        break;
    }
    case TipoCampo::Rotulo: {
        // An entry without a column becomes a plain label, left without text here; one with a
        // column shows the record's value.
        if (!*c.coluna) {
            auto* l = new ui::Label(this, nome, dono);
            l->SetBounds(x + 4, topo + 3, kMeiaLinha - 16, 17);
            controle = l;
            break;
        }
        auto* t = new ui::DBText(this, nome, dono);
        // The text moves right to clear the caption when there is one, and otherwise starts at the
        // left edge.
        t->SetBounds(x + (*c.rotulo ? kRotulo : 4), topo + 3, kMeiaLinha - 16, 17);
        ligacao = t;
        controle = t;
        break;
    }
    case TipoCampo::Indicador: {
        auto* led = new ui::ComLed(this, nome, dono);
        led->SetBounds(x + kRotulo, topo + 2, 16, 16);
        // Beside the light, whether the reader is on.
        auto* estado = new ui::Label(this, QStringLiteral("lbl") + nome, dono);
        // The starting text assumes the light is off; ComLedChange changes it later, and the
        // label's name is the indicator's name prefixed with "lbl".
        estado->SetCaption(QStringLiteral("Leitor CodBar desativado"));
        estado->SetBounds(x + kRotulo + 22, topo + 3, largura - 22, 17);
        controle = led;
        break;
    }
    case TipoCampo::Combo: {
        auto* l = new ui::DBComboBox(this, nome, dono);
        // The choices come from the tab's own fixed list if it has one, then from the HSBC kinds
        // for TabHSBC, and otherwise from the PAGFOR kinds. A new tab with a kind combo therefore
        // needs its fixed list registered, or it would offer the PAGFOR kinds.
        const auto* fixa = modalidade::listaFixaDaAba(aba.aba);
        const bool hsbc = qstrcmp(aba.aba, "TabHSBC") == 0;
        const auto tipos = fixa ? fixa->tipos : hsbc ? modalidade::tiposHsbc() : modalidade::tiposPagfor();
        QStringList textos;
        for (const TipoPagamento& t : tipos)
            textos << QString::fromUtf8(t.texto);
        if (hsbc)
            textos << QString(); // a last blank item that does nothing
        l->SetItems(textos);
        l->SetStyle(ui::csDropDownList);
        l->SetBounds(x + kRotulo, topo, 560, 21);
        ligacao = l;
        controle = l;
        break;
    }
    case TipoCampo::Pesquisa: {
        auto* l = new ui::DBLookupComboBox(this, nome, dono);
        // The column must be one that listaBancoDa knows, because the key and text field names are
        // read straight from its entry.
        const modalidade::ListaBanco* lista = modalidade::listaBancoDa(c.coluna);
        l->SetListSource(fonteDaLista(c.coluna));
        l->SetKeyField(QString::fromLatin1(lista->chave));
        l->SetListField(QString::fromLatin1(lista->texto));
        l->SetBounds(x + kRotulo, topo, 560, 21);
        ligacao = l;
        controle = l;
        break;
    }
    }
    if (ligacao) {
        ligacao->SetDataSource(fonte);
        ligacao->SetDataField(QString::fromLatin1(c.coluna));
    }
    return controle;
}

// Lays the fields out from `topo` downwards and returns the first free position below them, which
// callers use as a height or as the place for what follows. Panels are handled by a recursive call
// with positions starting again at 0.
int TF_Titulo_Pagar_Detalhe_Modalidade::montaCampos(
    const AbaLeiaute& aba, ui::Control* dono, std::span<const CampoAba> campos, int topo)
{
    // Entries take half a row each, two to a row; a radio group, a kind list and a text after its
    // entry take the whole row. A run of controls of one panel is laid out inside it.
    int coluna = 0;
    int alturaDaLinha = kAlturaLinha;
    // Closes the current row only if something stands in it, so calling it on an empty row adds no
    // gap. The row advances by its tallest control: an entry of 26 beside a compact group of 42
    // moves the next row down by 42.
    const auto novaLinha = [&] {
        if (coluna > 0)
            topo += alturaDaLinha;
        coluna = 0;
        alturaDaLinha = kAlturaLinha;
    };
    for (std::size_t i = 0; i < campos.size();) {
        const CampoAba& c = campos[i];
        // The name comparison ends the recursion: inside the panel the owner already bears that
        // name, so its fields are placed instead of being wrapped again.
        if (c.painel && dono->Name() != QLatin1String(c.painel)) {
            std::size_t fim = i;
            // Only neighbouring entries are gathered, so the fields of one panel must stand
            // together in the table; a field in between would lead to a second panel of the same
            // name.
            while (fim < campos.size() && campos[fim].painel && qstrcmp(campos[fim].painel, c.painel) == 0)
                ++fim;
            novaLinha();
            auto* painel = new ui::Panel(this, QString::fromLatin1(c.painel), dono);
            const int altura = montaCampos(aba, painel, campos.subspan(i, fim - i), 0);
            painel->SetBounds(0, topo, 2 * kMeiaLinha - 8, altura);
            topo += altura;
            i = fim;
            continue;
        }
        if (inteira(c))
            novaLinha();
        // The left column starts at 8 and the right one at 468.
        const int x = 8 + coluna * kMeiaLinha;
        // A radio group and a check box carry their caption on themselves.
        if (*c.rotulo && c.tipo != TipoCampo::Radio && c.tipo != TipoCampo::RadioLivre
            && c.tipo != TipoCampo::Marca) {
            auto* rotulo = new ui::Label(this, rotuloDe(c.componente), dono);
            rotulo->SetCaption(QString::fromUtf8(c.rotulo));
            rotulo->SetBounds(x, topo + 3, kRotulo - 4, 15);
        }
        int altura = kAlturaLinha;
        montaCampo(aba, dono, c, x, topo, altura);
        if (inteira(c)) {
            // The row was closed before this control was placed, so the position can move directly
            // without touching the column count.
            topo += altura;
        } else {
            alturaDaLinha = std::max(alturaDaLinha, altura);
            if (++coluna == 2)
                novaLinha();
        }
        ++i;
    }
    // Closes a half-filled last row, so that with an odd number of entries the returned position
    // still lies below the last one.
    novaLinha();
    return topo;
}

// Fills a tab that must already exist under the name in the table. The header takes the height its
// fields need and the page control fills the rest, with one page per sub-tab.
void TF_Titulo_Pagar_Detalhe_Modalidade::montaAba(const AbaLeiaute& aba)
{
    auto* tab = find<ui::TabSheet>(QString::fromLatin1(aba.aba));
    auto* cabecalho = new ui::Panel(this, QStringLiteral("pnlCabecalho_") + tab->Name(), tab);
    cabecalho->SetAlign(ui::alTop);
    cabecalho->SetHeight(montaCampos(aba, cabecalho, aba.cabecalho, 6) + 4);
    auto* paginas = new ui::PageControl(this, QString::fromLatin1(aba.paginas), tab);
    paginas->SetAlign(ui::alClient);
    for (const modalidade::SubAba& s : aba.subAbas) {
        auto* sub = new ui::TabSheet(this, QString::fromLatin1(s.nome), paginas);
        sub->SetCaption(QString::fromUtf8(s.caption));
        // The inner call runs first and returns where the sub-tab's controls end, which is where
        // the slip field grid may begin.
        montaGradeBoleto(sub, montaCampos(aba, sub, s.campos, 8));
        montaContaTributo(sub);
        montaCodigoInss(sub);
        montaBancoFornecedor(sub);
    }
}

ui::TabSheet* TF_Titulo_Pagar_Detalhe_Modalidade::subAbaAtiva(const AbaLeiaute& aba) const
{
    const auto* paginas = find<ui::PageControl>(QString::fromLatin1(aba.paginas));
    return paginas ? paginas->ActivePage() : nullptr;
}

// Leaves one sub-tab visible and makes it the active page. `subAba` must be one of this layout's
// sub-tabs. A null caption keeps the present one, which may come from an earlier call and not from
// the table.
void TF_Titulo_Pagar_Detalhe_Modalidade::mostraSubAba(
    const AbaLeiaute& aba, const char* subAba, const char* caption)
{
    auto* paginas = find<ui::PageControl>(QString::fromLatin1(aba.paginas));
    paginas->SetVisible(true);
    for (const modalidade::SubAba& s : aba.subAbas)
        find<ui::TabSheet>(QString::fromLatin1(s.nome))->SetTabVisible(qstrcmp(s.nome, subAba) == 0);
    auto* sub = find<ui::TabSheet>(QString::fromLatin1(subAba));
    paginas->SetActivePage(sub);
    if (caption)
        sub->SetCaption(QString::fromUtf8(caption));
}

// Locks or frees an entry by name. Only edits, bound radio groups and date entries react; for
// other kinds of control, such as check boxes and lookups, the call does nothing. Edits also take
// the menu colour while locked.
void TF_Titulo_Pagar_Detalhe_Modalidade::editavel(const char* componente, bool sim)
{
    auto* c = find<ui::Control>(QString::fromLatin1(componente));
    if (auto* e = dynamic_cast<ui::DBEdit*>(c)) {
        e->SetReadOnly(!sim);
        e->SetColor(sim ? ui::clWindow : ui::clMenu);
    } else if (auto* r = dynamic_cast<ui::DBRadioGroup*>(c)) {
        r->SetReadOnly(!sim);
    } else if (auto* d = dynamic_cast<ui::DBDateEdit*>(c)) {
        d->SetReadOnly(!sim);
    }
}

void TF_Titulo_Pagar_Detalhe_Modalidade::mostra(const char* componente, bool sim)
{
    // The control itself must exist, while its label is optional: radio groups and check boxes
    // carry their own caption and get none from montaCampos.
    find<ui::Control>(QString::fromLatin1(componente))->SetVisible(sim);
    if (auto* rotulo = find<ui::Control>(rotuloDe(componente)))
        rotulo->SetVisible(sim);
}

bool TF_Titulo_Pagar_Detalhe_Modalidade::insercao() const
{
    // True only while a new modality is being entered; a stored one under edit gives false.
    return modalidade().State() == db::DataSetState::Insert;
}
