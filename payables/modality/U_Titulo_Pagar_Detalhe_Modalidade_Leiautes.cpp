// The bank-layout tabs of the modality form built from their tables, the Bradesco PAGFOR and HSBC
// kind lists, and the set-up that brings the form in line with the paying bank and the kind.

#include "frame/U_NORVA.h"
#include "framework/DetailGridComum.h"
#include "payables/modality/U_Titulo_Pagar_Detalhe_Modalidade.h"
#include "payables/titles/U_Titulo_Pagar.h"
#include "payables/titles/U_Titulo_Pagar_Detalhe.h"
#include "platform/db/Field.h"

namespace {

using modalidade::AbaLeiaute;
using modalidade::Leiaute;
using modalidade::TipoCampo;
using modalidade::TipoPagamento;

constexpr int kHsbc = 399;

// Blank-only text counts as empty, but "0" does not: a bank code of 0 is a filled column for the
// callers here.
bool vazio(const QVariant& v)
{
    return v.isNull() || v.toString().trimmed().isEmpty();
}

// The match is exact, leading zero included: "1" is not the kind "01".
bool eh(const TipoPagamento& t, const char* codigo)
{
    return qstrcmp(t.codigo, codigo) == 0;
}

// Every key reaching a kind list is dropped: the kind is chosen with the mouse only.
void descartaTecla(ui::Component*, ui::Word& Key, ui::ShiftState)
{
    Key = 0;
}

// This covers the characters, while descartaTecla covers keys that produce none, such as the
// arrows. A list needs both handlers to ignore the keyboard.
void descartaCaractere(ui::Component*, QChar& Key)
{
    Key = QChar();
}

} // namespace

// Binds the form's handlers by control name. The results of find are used directly, so a control
// renamed in the layout tables must be renamed here as well.
void TF_Titulo_Pagar_Detalhe_Modalidade::ligaLeiautes()
{
    using Self = TF_Titulo_Pagar_Detalhe_Modalidade;
    PageControl1.OnChange = ui::bind(this, &Self::PageControl1Change);
    const std::pair<const char*, void (Self::*)(ui::Component*)> listas[]
        = { { "DBComboBox1", &Self::DBComboBox1Change }, { "DBComboBox2", &Self::DBComboBox2Change } };
    // Both kind lists get the same key handlers, but each has its own change handler because the
    // Bradesco and HSBC kinds come from different tables.
    for (const auto& [nome, handler] : listas) {
        auto* lista = find<ui::DBComboBox>(QString::fromLatin1(nome));
        lista->OnChange = ui::bind(this, handler);
        lista->OnKeyDown = descartaTecla;
        lista->OnKeyPress = descartaCaractere;
    }
    const std::pair<const char*, void (Self::*)(ui::Component*)> saidas[]
        = { { "AdrockDBDateTimeEdit4", &Self::AdrockDBDateTimeEdit4Exit }, { "DBEdit5", &Self::DBEdit5Exit },
              { "AdrockRadioGroup2", &Self::AdrockRadioGroup2Exit },
              { "AdrockRadioGroup3", &Self::AdrockRadioGroup3Exit },
              { "cxDBRadioGroup10", &Self::cxDBRadioGroup10Exit },
              { "AdrockDBRadioGroup6", &Self::AdrockDBRadioGroup6Exit } };
    for (const auto& [nome, handler] : saidas)
        find<ui::Control>(QString::fromLatin1(nome))->OnExit = ui::bind(this, handler);
    // This group has two handlers: the click swaps the two purpose lists, and the exit proposes a
    // purpose and moves the focus to the list then visible.
    find<ui::Control>(QStringLiteral("AdrockRadioGroup2"))->OnClick
        = ui::bind(this, &Self::AdrockRadioGroup2Click);
    ligaListasBanco();
    ligaPix();
    ligaBoletos();
    ligaCobranca();
    ligaContasTributos();
    ligaCodigosInss();
    ligaBancosFornecedor();
    ligaListasCodigos();
}

// ---- Bradesco PAGFOR

void TF_Titulo_Pagar_Detalhe_Modalidade::DBComboBox1Change(ui::Component*)
{
    // The list stores the kind's text, and the code is derived from it by an exact comparison. A
    // text found in no PAGFOR kind leaves the stored code and the sub-tab as they were.
    const QString texto = valor("DESCRICAO_MODALIDADE").toString();
    for (const TipoPagamento& t : modalidade::tiposPagfor())
        if (texto == QString::fromUtf8(t.texto)) {
            poe("MODALIDADE_PAGAMENTO", QString::fromLatin1(t.codigo));
            aplicaTipoPagfor(t, true);
        }
}

// Brings the PAGFOR page in line with a kind. With escolha true the clerk has just picked it and
// presets may be written over stored values; with false the form is showing a stored kind. Some
// writes depend on insercao() and not on escolha, so a new modality can receive them either way.
void TF_Titulo_Pagar_Detalhe_Modalidade::aplicaTipoPagfor(const TipoPagamento& t, bool escolha)
{
    // On opening, a DDA kind is left to the layout's set-up.
    if (!escolha && eh(t, "30"))
        return;
    mostraSubAba(modalidade::abaPagfor(), t.subAba, escolha || !eh(t, "30") ? t.caption : nullptr);
    const bool valorFixo = eh(t, "02") || eh(t, "07") || eh(t, "31");
    // Set in both directions on every call, so that moving from "02" to "01" makes the entry
    // writable and white again.
    DBEdit1.SetReadOnly(valorFixo);
    DBEdit1.SetColor(valorFixo ? ui::clMenu : ui::clWindow);
    // Kinds "03", "07" and "08" share the three radio groups; for the other kinds the groups stay
    // visible in their sub-tab but are disabled.
    const bool docTed = eh(t, "03") || eh(t, "07") || eh(t, "08");
    for (const char* grupo : { "AdrockRadioGroup2", "AdrockRadioGroup3", "AdrockRadioGroup4" })
        find<ui::Control>(QString::fromLatin1(grupo))->SetEnabled(docTed);
    // Called directly because no click happens here: the stored CAMPO_LIVRE has to decide which of
    // the two purpose lists is shown.
    if (docTed)
        AdrockRadioGroup2Click(nullptr);
    if (eh(t, "01")) {
        // A stored instruction survives the opening of the form and is cleared only when the clerk
        // picks this kind.
        if (escolha)
            poe("INSTRUCAO", QVariant());
        mostra("AdrockDBRadioGroup4", true);
        mostra("AdrockDBDateTimeEdit1", false);
        if (insercao())
            poe("TIPO_DOCUMENTO", QStringLiteral("05"));
    } else if (eh(t, "05")) {
        mostra("AdrockDBRadioGroup4", false);
        mostra("AdrockDBDateTimeEdit1", true);
    } else if (docTed) {
        // The date entry is shown for "07" and "08" and hidden for "03".
        mostra("AdrockDBDateTimeEdit4", !eh(t, "03"));
        if (eh(t, "07") && escolha && insercao())
            poe("CAMPO_LIVRE", QStringLiteral("C"));
    } else if (eh(t, "31")) {
        // An empty bank converts to 0 and is skipped. With a bank present, its exit handler is run
        // by hand, as if the clerk had just left the entry.
        if (valor("CODIGO_BANCO_FORNECEDOR").toDouble() > 0)
            edBancoExit(nullptr);
    } else if (eh(t, "30")) {
        mostraPainelDda();
    }
}

void TF_Titulo_Pagar_Detalhe_Modalidade::mostraPainelDda()
{
    // The slip data of a tracked title matter only for a title of another bank.
    const QVariant banco = valor("CODIGO_BANCO_FORNECEDOR");
    // With no bank yet the panel stays hidden; bank 237 hides it too, and a bank such as 399 shows
    // it.
    find<ui::Control>(QStringLiteral("Panel14"))->SetVisible(!vazio(banco) && banco.toInt() != 237);
}

// Exactly one of the two lists is visible afterwards. An empty CAMPO_LIVRE counts as another
// holder, so AdrockRadioGroup3 is shown.
void TF_Titulo_Pagar_Detalhe_Modalidade::AdrockRadioGroup2Click(ui::Component*)
{
    // The same holder ("D") pays with the title's short purpose list, another one with the long one.
    const bool mesma = valor("CAMPO_LIVRE").toString().trimmed() == QLatin1String("D");
    find<ui::Control>(QStringLiteral("AdrockRadioGroup3"))->SetVisible(!mesma);
    find<ui::Control>(QStringLiteral("AdrockRadioGroup4"))->SetVisible(mesma);
}

// Proposes purpose "1" only while the column is empty and the record is being edited. A purpose
// already given also leaves the focus where the clerk put it.
void TF_Titulo_Pagar_Detalhe_Modalidade::AdrockRadioGroup2Exit(ui::Component*)
{
    if (!vazio(valor("FINALIDADE_DOC")) || !detailgrid::EmEdicao(modalidade()))
        return;
    poe("FINALIDADE_DOC", QStringLiteral("1"));
    // The lists exclude each other, so the loop looks for the one AdrockRadioGroup2Click left
    // visible and stops there.
    for (const char* grupo : { "AdrockRadioGroup3", "AdrockRadioGroup4" })
        if (auto* g = find<ui::Control>(QString::fromLatin1(grupo)); g->Visible() && g->CanFocus()) {
            g->SetFocus();
            break;
        }
}

// Empty, "1" and "2" are replaced by "01"; another value such as "01" itself ends the method
// early. Leaving the group a second time therefore neither writes nor moves the focus.
void TF_Titulo_Pagar_Detalhe_Modalidade::AdrockRadioGroup3Exit(ui::Component*)
{
    // The credit page's account types become the DOC page's individual current account.
    const QString tipo = valor("TIPO_CONTA").toString().trimmed();
    if (!tipo.isEmpty() && tipo != QLatin1String("1") && tipo != QLatin1String("2"))
        return;
    if (!detailgrid::EmEdicao(modalidade()))
        return;
    poe("TIPO_CONTA", QStringLiteral("01"));
    if (auto* g = find<ui::Control>(QStringLiteral("AdrockDBRadioGroup1")); g->CanFocus())
        g->SetFocus();
}

void TF_Titulo_Pagar_Detalhe_Modalidade::cxDBRadioGroup10Exit(ui::Component*)
{
    auto* documento = find<ui::Control>(QStringLiteral("AdrockDBRadioGroup9"));
    // The default belongs to the document group, so nothing is written while that group is hidden.
    if (!documento->Visible() || !vazio(valor("TIPO_DOCUMENTO")) || !detailgrid::EmEdicao(modalidade()))
        return;
    poe("TIPO_DOCUMENTO", QStringLiteral("01"));
    if (documento->CanFocus())
        documento->SetFocus();
}

// Leaving the date makes sure the holder is "C" or "D": anything else becomes "C" if the record is
// being edited. The focus moves on even when nothing was written.
void TF_Titulo_Pagar_Detalhe_Modalidade::AdrockDBDateTimeEdit4Exit(ui::Component*)
{
    const QString tipo = valor("CAMPO_LIVRE").toString().trimmed();
    if (tipo != QLatin1String("C") && tipo != QLatin1String("D") && detailgrid::EmEdicao(modalidade()))
        poe("CAMPO_LIVRE", QStringLiteral("C"));
    if (auto* grupo = find<ui::Control>(QStringLiteral("AdrockRadioGroup2")); grupo && grupo->CanFocus())
        grupo->SetFocus();
}

// ---- HSBC

void TF_Titulo_Pagar_Detalhe_Modalidade::DBComboBox2Change(ui::Component*)
{
    const QString texto = valor("DESCRICAO_MODALIDADE").toString();
    for (const TipoPagamento& t : modalidade::tiposHsbc())
        if (texto == QString::fromUtf8(t.texto)) {
            poe("MODALIDADE_PAGAMENTO", QString::fromLatin1(t.codigo));
            aplicaTipoHsbc(t, true);
        }
}

// Proposes HSBC and its name from the bank table as the favoured party's bank. A bank already
// entered is kept, together with its name.
void TF_Titulo_Pagar_Detalhe_Modalidade::bancoFavorecidoHsbc()
{
    if (!vazio(valor("CODIGO_BANCO_FORNECEDOR")))
        return;
    poe("CODIGO_BANCO_FORNECEDOR", QString::number(kHsbc));
    poe("BANCO_CREDITO",
        BuscaValorCampo(QStringLiteral("NORVA_FIN.BANCO"), QStringLiteral("NOME"),
            QStringLiteral("CODIGO_BANCO"), QString(), kHsbc));
}

// Shows the sub-tab and sets which entries can be edited for both uses, but writes columns only
// when escolha is true. Opening an existing HSBC modality therefore keeps its stored values.
void TF_Titulo_Pagar_Detalhe_Modalidade::aplicaTipoHsbc(const TipoPagamento& t, bool escolha)
{
    mostraSubAba(modalidade::abaHsbc(), t.subAba, t.caption);
    const bool liquidacao = eh(t, "30") || eh(t, "31");
    // The settlement kinds "30" and "31" return from this block, so the agency and account locks
    // below are not touched by them.
    if (liquidacao) {
        if (!escolha)
            return;
        // Example: picking "30" on an empty bank writes 399, and going on to "31" empties it
        // again. Had the clerk entered 237, both steps would leave it alone.
        if (eh(t, "30"))
            bancoFavorecidoHsbc();
        else if (valor("CODIGO_BANCO_FORNECEDOR").toInt() == kHsbc)
            // The slip of another bank: the HSBC proposed for the settlement kind is taken back.
            poe("CODIGO_BANCO_FORNECEDOR", QVariant());
        poe("TIPO_CONTA", QStringLiteral("1"));
        poe("FINALIDADE_DOC", QStringLiteral("1"));
        return;
    }
    // Agency and account entries editable per kind: (agency and digit, account and digit).
    struct Entradas {
        const char* codigo;
        bool agencia;
        bool conta;
    };
    // Example: "02" opens DBEdit7 and DBEdit9 and locks DBEdit8 and DBEdit10. A kind absent from
    // this table keeps the locks of the kind shown before it, so a new kind needs a row here.
    constexpr Entradas kEntradas[] = { { "01", true, true }, { "02", true, false }, { "03", true, true },
        { "05", false, true }, { "07", false, false }, { "34", false, false } };
    for (const Entradas& e : kEntradas) {
        if (!eh(t, e.codigo))
            continue;
        for (const char* c : { "DBEdit7", "DBEdit9" })
            editavel(c, e.agencia);
        for (const char* c : { "DBEdit8", "DBEdit10" })
            editavel(c, e.conta);
    }
    const bool tributo = eh(t, "34");
    editavel("AdrockDBRadioGroup12", !tributo);
    for (const char* c : { "DBEdit11", "DBText4", "SpeedButton9" })
        mostra(c, tributo);
    if (!escolha)
        return;
    // The INSS parameter belongs to kind "34"; picking another kind drops it so that it is not
    // saved with a payment that has no use for it.
    if (!tributo)
        for (const char* c : { "CODIGO_PARAMETRO_PAG_INSS", "ID_PARAMETRO_PAGAMENTO_INSS" })
            poe(c, QVariant());
    // "01" proposes the account type on a new modality only, whereas "05" sets its own type on an
    // existing one as well.
    if (eh(t, "01") && insercao())
        poe("TIPO_CONTA", QStringLiteral("1"));
    if (eh(t, "05"))
        poe("TIPO_CONTA", QStringLiteral("2"));
    if (tributo)
        poe("FINALIDADE_DOC", QStringLiteral("95"));
    // Kind "03" gets no proposal, so its bank has to come from the clerk or from the title.
    if (!eh(t, "03"))
        bancoFavorecidoHsbc();
}

// The purpose defaults to "20" when left empty. AdrockDBRadioGroup6Exit uses the same rule, so a
// change here affects both controls.
void TF_Titulo_Pagar_Detalhe_Modalidade::DBEdit5Exit(ui::Component*)
{
    if (vazio(valor("FINALIDADE_DOC")) && detailgrid::EmEdicao(modalidade()))
        poe("FINALIDADE_DOC", QStringLiteral("20"));
}

void TF_Titulo_Pagar_Detalhe_Modalidade::AdrockDBRadioGroup6Exit(ui::Component* Sender)
{
    DBEdit5Exit(Sender);
}

// The sub-tab of the kind stored, as the form opens.
void TF_Titulo_Pagar_Detalhe_Modalidade::mostraTipoGuardado()
{
    const auto leiaute = modalidade::leiauteDoBanco(valor("CODIGO_BANCO_MODALIDADE").toInt(), leiaute_pagfor);
    const QString codigo = valor("MODALIDADE_PAGAMENTO").toString();
    if (leiaute == Leiaute::BradescoPagfor) {
        if (const TipoPagamento* t = modalidade::tipoPorCodigo(modalidade::tiposPagfor(), codigo))
            aplicaTipoPagfor(*t, false);
    } else if (leiaute == Leiaute::Hsbc) {
        if (const TipoPagamento* t = modalidade::tipoPorCodigo(modalidade::tiposHsbc(), codigo))
            aplicaTipoHsbc(*t, false);
    }
}

// ---- The set-up

void TF_Titulo_Pagar_Detalhe_Modalidade::PageControl1Change(ui::Component*)
{
    ConfiguraModalidade(true);
}

// Reads a column of the title in the list behind this form. A column the query lacks gives a null
// value, which becomes 0 in the numeric tests of padroesDaParte.
QVariant TF_Titulo_Pagar_Detalhe_Modalidade::doTitulo(const char* coluna) const
{
    const db::Field* f = m_detalhe.lista().Q_TituloPagar.FindField(QString::fromLatin1(coluna));
    return f ? f->Value() : QVariant();
}

bool TF_Titulo_Pagar_Detalhe_Modalidade::containerVisivel(const char* nome) const
{
    // A container this form does not hold never hides the favoured party.
    const auto* c = nome ? find<ui::Control>(QString::fromLatin1(nome)) : nullptr;
    return !c || c->Visible();
}

// Fills the favoured party, drawer and payer from the title and the company. The order matters:
// the drawer is copied from the favoured party while that still holds the supplier, and only then
// may the title's own favoured party replace it. For supplier A with favoured party B, an
// initially empty new modality ends with A as drawer and B as favoured.
void TF_Titulo_Pagar_Detalhe_Modalidade::padroesDaParte(std::optional<Leiaute> leiaute, bool escreveSacado)
{
    const bool nova = insercao();
    if (!detailgrid::EmEdicao(modalidade()))
        return;
    if (nova && vazio(valor("RAZAO_SOCIAL_FAVORECIDO")))
        poe("RAZAO_SOCIAL_FAVORECIDO", doTitulo("RAZAO_SOCIAL_FORNECEDOR"));
    // An existing modality takes the drawer and payer only when the clerk changes bank or kind:
    // opening one to look at it writes nothing.
    const bool sacado = nova || escreveSacado;
    if (sacado) {
        if (vazio(valor("RAZAO_SOCIAL_SACADOR")))
            poe("RAZAO_SOCIAL_SACADOR", valor("RAZAO_SOCIAL_FAVORECIDO"));
        auto empresa = NovaQuery({ "SELECT E.CGC, E.RAZAO_SOCIAL, E.TIPO_PESSOA FROM NORVA_FIS.EMPRESA E",
                                     " WHERE E.CODIGO_EMPRESA = :codigo_empresa" },
            { { "codigo_empresa", doTitulo("CODIGO_EMPRESA_LOCAL").toDouble() } });
        empresa->Open();
        // The payer's name decides for all three columns: if it is filled, person type and
        // document are not renewed either.
        if (!empresa->IsEmpty() && vazio(valor("RAZAO_SOCIAL_PAGADOR"))) {
            poe("RAZAO_SOCIAL_PAGADOR", empresa->FieldByName(QStringLiteral("RAZAO_SOCIAL"))->Value());
            poe("TIPO_PESSOA_PAGADOR", empresa->FieldByName(QStringLiteral("TIPO_PESSOA"))->Value());
            poe("CNPJ_CPF_PAGADOR", empresa->FieldByName(QStringLiteral("CGC"))->Value());
        }
    }
    if (nova && vazio(valor("CNPJ_CPF_FAVORECIDO"))) {
        poe("TIPO_PESSOA_FAVORECIDO", doTitulo("TIPO_PESSOA_FORNECEDOR"));
        poe("CNPJ_CPF_FAVORECIDO", doTitulo("CGC_FORNECEDOR"));
    }
    // The drawer's person type follows its document, so the pair is always copied together from
    // the favoured party.
    if (sacado && vazio(valor("CNPJ_CPF_SACADOR"))) {
        poe("TIPO_PESSOA_SACADOR", valor("TIPO_PESSOA_FAVORECIDO"));
        poe("CNPJ_CPF_SACADOR", valor("CNPJ_CPF_FAVORECIDO"));
    }
    if (!nova)
        return;
    // A title with its own favoured party overwrites all eight columns, even those filled above.
    // Null values are written too, so no bank or account data of the supplier remain mixed with
    // the other party's.
    if (doTitulo("CODIGO_FAVORECIDO").toDouble() != 0) {
        const std::pair<const char*, const char*> favorecido[]
            = { { "TIPO_PESSOA_FAVORECIDO", "TIPO_PESSOA_FAVORECIDO_CCE" },
                  { "CNPJ_CPF_FAVORECIDO", "CGC_FAVORECIDO" },
                  { "CODIGO_BANCO_FORNECEDOR", "CODIGO_BANCO_FAVORECIDO_CCE" },
                  { "CODIGO_AGENCIA_FORNECEDOR", "AGENCIA_FAVORECIDO_CCE" },
                  { "CONTA_CORRENTE_FORNECEDOR", "CONTA_FAVORECIDO_CCE" },
                  { "DIGITO_AGENCIA_FORNECEDOR", "DIGITO_AGENCIA_CCE" },
                  { "DIGITO_CONTA_FORNECEDOR", "DIGITO_CONTA_FAVORECIDO_CCE" },
                  { "RAZAO_SOCIAL_FAVORECIDO", "RAZAO_FAVORECIDO" } };
        for (const auto& [coluna, doFavorecido] : favorecido) {
            const QVariant v = doTitulo(doFavorecido);
            // The document is stored as text, but a null stays null instead of turning into an
            // empty string.
            poe(coluna,
                qstrcmp(coluna, "CNPJ_CPF_FAVORECIDO") == 0 && !v.isNull() ? QVariant(v.toString()) : v);
        }
    }
    if (!leiaute)
        return;
    // This comes last because it withdraws what was filled above: a favoured party the layout
    // keeps hidden must not be saved unseen by the clerk. A column that is already null is not
    // written.
    const modalidade::ContainersFavorecido containers = modalidade::containersFavorecido(*leiaute);
    if (!valor("RAZAO_SOCIAL_FAVORECIDO").isNull() && containers.nome && !containerVisivel(containers.nome))
        poe("RAZAO_SOCIAL_FAVORECIDO", QString());
    if (!valor("CNPJ_CPF_FAVORECIDO").isNull() && containers.documento
        && !containerVisivel(containers.documento)) {
        poe("TIPO_PESSOA_FAVORECIDO", QString());
        poe("CNPJ_CPF_FAVORECIDO", QString());
    }
}
