// The code look-ups over the form's fixed lists: the Unibanco GPS payment code and its document
// type, and the CitiBank branch of an administrative cheque with its name shown when left.

#include "frame/U_NORVA.h"
#include "framework/C_PesquisaGlobal.h"
#include "framework/DetailGridComum.h"
#include "framework/DialogosGlobais.h"
#include "payables/modality/CodigosGps.h"
#include "payables/modality/U_Titulo_Pagar_Detalhe_Modalidade.h"
#include "platform/db/Field.h"
#include "platform/ui/Keys.h"

namespace {

// Each entry of the fixed lists with its lookup button and when F3 clicks it.
struct CodigoLista {
    // Names of the entry and its button, matched exactly by codigoLista, so a renamed control must
    // be renamed here as well.
    const char* entrada;
    const char* pesquisa;
    // Read as UTF-8 because of its accents, unlike the two names, which are read as Latin-1.
    const char* dica;
    // Handed to permiteF3, which decides whether the key may press the button.
    modalidade::CondicaoF3 f3;
};

constexpr CodigoLista kCodigosLista[] = {
    { "dbeCodReceitaUnb", "psqCodPagGPSUnb", "Pesquisa Código de Pagamento GPS",
        modalidade::CondicaoF3::BotaoVisivel },
    { "dbeTipoDocUnb", "psqTipoDocUnb", "Pesquisa Tipo de Documento", modalidade::CondicaoF3::BotaoVisivel },
    { "dbeFilialCitiBank", "psqFilialCitiBank", "Pesquisa Filial", modalidade::CondicaoF3::Sempre },
};

const CodigoLista* codigoLista(const QString& nome)
{
    // Either name finds the row, the entry's or its button's. An unknown name gives nullptr, which
    // the caller must test.
    for (const CodigoLista& c : kCodigosLista)
        if (nome == QLatin1String(c.entrada) || nome == QLatin1String(c.pesquisa))
            return &c;
    return nullptr;
}

} // namespace

// Builds the look-up buttons by carving room out of the existing entries. It has to run before
// ligaListasCodigos, which finds these buttons by name, and just once, since every run would
// narrow the entries again.
void TF_Titulo_Pagar_Detalhe_Modalidade::montaListasCodigos()
{
    for (const CodigoLista& c : kCodigosLista) {
        auto* entrada = find<ui::Control>(QLatin1String(c.entrada));
        // The 25 pixels taken are the 2 of the gap plus the 23 of the button, so the pair ends
        // where the entry did. An entry at 10 with width 100 shrinks to 75, and its button spans
        // 87 to 110.
        entrada->SetWidth(entrada->Width() - 25);
        auto* botao = new ui::SpeedButton(this, QLatin1String(c.pesquisa), entrada->Parent());
        botao->SetCaption(QStringLiteral("..."));
        botao->SetHint(QString::fromUtf8(c.dica));
        botao->SetShowHint(true);
        botao->SetBounds(entrada->Left() + entrada->Width() + 2, entrada->Top(), 23, 21);
    }
    auto* filial = find<ui::Control>(QStringLiteral("dbeFilialCitiBank"));
    // Measured from the narrowed entry: 30 pixels clear the 25 of gap and button and leave 5 more.
    // In the same example the label starts at 115.
    find<ui::Control>(QStringLiteral("lblFilialCitiBank"))
        ->SetBounds(filial->Left() + filial->Width() + 30, filial->Top() + 3, 200, 17);
}

void TF_Titulo_Pagar_Detalhe_Modalidade::ligaListasCodigos()
{
    using Self = TF_Titulo_Pagar_Detalhe_Modalidade;
    // The three entries share one key handler, which tells them apart by the sender's name.
    for (const CodigoLista& c : kCodigosLista)
        find<ui::Control>(QLatin1String(c.entrada))->OnKeyDown = ui::bind(this, &Self::CodigoListaKeyDown);
    find<ui::Control>(QStringLiteral("psqCodPagGPSUnb"))->OnClick
        = ui::bind(this, &Self::psqCodPagGPSUnbClick);
    find<ui::Control>(QStringLiteral("psqTipoDocUnb"))->OnClick = ui::bind(this, &Self::psqTipoDocUnbClick);
    find<ui::Control>(QStringLiteral("psqFilialCitiBank"))->OnClick
        = ui::bind(this, &Self::psqFilialCitiBankClick);
    find<ui::Control>(QStringLiteral("dbeFilialCitiBank"))->OnExit
        = ui::bind(this, &Self::dbeFilialCitiBankExit);
}

// Opens the global search on the given query and returns the chosen row's value from the column
// asked for, as text. A null result means nothing was chosen or the record is not being edited;
// callers then write nothing.
QVariant TF_Titulo_Pagar_Detalhe_Modalidade::pesquisaLista(
    ui::Control* entrada, const QString& sql, int coluna)
{
    if (entrada->CanFocus())
        entrada->SetFocus();
    // The search form is shared, so the query is closed before its text changes, and the result
    // column and word search are set anew instead of being inherited from an earlier look-up.
    F_PesquisaGlobal->Query.Close();
    F_PesquisaGlobal->Query.SQL().Assign({ sql });
    F_PesquisaGlobal->ResultField = coluna;
    F_PesquisaGlobal->WordSearch = false;
    const QVariant escolha = F_PesquisaGlobal->Open();
    // The edit state is tested after the search, so the list can be consulted on a record that is
    // only being viewed; the choice is then dropped.
    if (escolha.isNull() || !detailgrid::EmEdicao(modalidade()))
        return {};
    return escolha.toString();
}

void TF_Titulo_Pagar_Detalhe_Modalidade::psqCodPagGPSUnbClick(ui::Component*)
{
    // The document type is not taken with the code: the clerk picks it in its own look-up.
    const QVariant codigo
        = pesquisaLista(find<ui::Control>(QStringLiteral("dbeCodReceitaUnb")), SQL_TipoDocUnb, 1);
    if (!codigo.isNull())
        poe("CODIGO_RECEITA_TRIBUTO", codigo);
}

void TF_Titulo_Pagar_Detalhe_Modalidade::psqTipoDocUnbClick(ui::Component*)
{
    const QVariant tipo
        = pesquisaLista(find<ui::Control>(QStringLiteral("dbeTipoDocUnb")), SQL_TipoDocUnb, 3);
    if (!tipo.isNull())
        poe("TIPO_DOCUMENTO", tipo);
}

void TF_Titulo_Pagar_Detalhe_Modalidade::psqFilialCitiBankClick(ui::Component*)
{
    const QVariant filial
        = pesquisaLista(find<ui::Control>(QStringLiteral("dbeFilialCitiBank")), SQL_FilialCitiBank, 1);
    if (!filial.isNull())
        poe("CODIGO_FILIAL", filial);
}

void TF_Titulo_Pagar_Detalhe_Modalidade::dbeFilialCitiBankExit(ui::Component*)
{
    auto* rotulo = find<ui::Label>(QStringLiteral("lblFilialCitiBank"));
    // Without a main table there is no record to read, so the code counts as empty and the label
    // is cleared.
    const QString codigo = MainTable ? valor("CODIGO_FILIAL").toString().trimmed() : QString();
    if (codigo.isEmpty()) {
        rotulo->SetCaption(QString());
        return;
    }
    auto q = NovaQuery();
    q->SQL().Assign({ modalidade::sqlBuscaFilialCitiBank() });
    q->ParamByName(QStringLiteral("codigo_filial"))->SetAsString(codigo);
    q->Open();
    // A code the query does not find blanks the label, so the name of the previous branch does not
    // linger.
    rotulo->SetCaption(q->IsEmpty() ? QString() : q->FieldByName(QStringLiteral("Filial"))->AsString());
}

void TF_Titulo_Pagar_Detalhe_Modalidade::CodigoListaKeyDown(
    ui::Component* Sender, ui::Word& Key, ui::ShiftState)
{
    const CodigoLista* c = codigoLista(Sender->Name());
    // Keys other than F3 pass through untouched, as does F3 from a control outside the list.
    if (Key != ui::VK_F3 || !c)
        return;
    auto* botao = find<ui::Control>(QLatin1String(c->pesquisa));
    // The button is clicked rather than its handler called, so the key and the mouse take the same
    // path.
    if (permiteF3(c->f3, static_cast<ui::Control*>(Sender), botao))
        botao->Click();
}
