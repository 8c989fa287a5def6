// The slip's bank and bar-code type on the collection-title sub-tabs: the bank's name and default
// type when its entry is left, the type's description and the field grid when the type entry is
// left, their lookups, F3 and the bank registry buttons.

#include "frame/U_NORVA.h"
#include "framework/C_PesquisaGlobal.h"
#include "framework/DetailGridComum.h"
#include "framework/DialogosGlobais.h"
#include "payables/banks/U_Banco.h"
#include "payables/modality/ColetaBoleto.h"
#include "payables/modality/U_Titulo_Pagar_Detalhe_Modalidade.h"
#include "platform/core/Abort.h"
#include "platform/db/Connection.h"
#include "platform/db/Field.h"
#include "platform/ui/Application.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Keys.h"

namespace {

using modalidade::ColetaBoleto;

// Null, empty and blanks-only values all count as blank. A bank code of 0 does not, because its
// text is "0".
bool vazio(const QVariant& v)
{
    return v.isNull() || v.toString().trimmed().isEmpty();
}

void avisaBancoEmBranco()
{
    ui::application().MessageBox(QStringLiteral("Informe o banco do fornecedor/pagamento para continuar!"),
        QStringLiteral(".:: Advertência ::."), ui::MB_OK | ui::MB_ICONWARNING);
}

} // namespace

// Answers 0 both when the bank has no default row and when the type in that row is null, so
// callers take 0 as "no default" and test for a value above 0. A database error is not caught here
// and goes up to the caller.
double TF_Titulo_Pagar_Detalhe_Modalidade::RetornaTipoCodBarPadrao(double codigoBanco)
{
    auto q = NovaQuery({ "SELECT ID_TIPO_CODBAR FROM NORVA_FIN.TIPO_CODBAR",
                           " WHERE CODIGO_BANCO = :codigo_banco AND CODIGO_BARRA_PADRAO = 1" },
        { { "codigo_banco", codigoBanco } });
    q->Open();
    return q->IsEmpty() || q->Fields(0)->IsNull() ? 0 : q->Fields(0)->AsFloat();
}

// Has to run before ligaCobranca, which looks up by name the buttons created here and uses them
// without a null check.
void TF_Titulo_Pagar_Detalhe_Modalidade::montaMembrosCobranca(const ColetaBoleto& c, ui::Control* subAba)
{
    // The lookup buttons sit right of their entries, which give up the room.
    const auto botoes
        = [&](const char* entrada, std::initializer_list<std::pair<const char*, const char*>> b) {
              auto* e = find<ui::Control>(QLatin1String(entrada));
              // An entry at left 100 with width 200 shrinks to 150. Its first button then starts
              // at 252 and the second at 277, ending at 300, where the entry used to end. The type
              // entry gives up the same 50 for its single button.
              e->SetWidth(e->Width() - 50);
              int x = e->Left() + e->Width() + 2;
              for (const auto& [nome, dica] : b) {
                  auto* botao = new ui::SpeedButton(this, QLatin1String(nome), subAba);
                  // The hint also picks the caption: only the exact text "Cadastrar Bancos" gives
                  // "+", so rewording that hint in the calls below turns the button into "...".
                  botao->SetCaption(
                      qstrcmp(dica, "Cadastrar Bancos") == 0 ? QStringLiteral("+") : QStringLiteral("..."));
                  botao->SetHint(QString::fromUtf8(dica));
                  botao->SetShowHint(true);
                  botao->SetBounds(x, e->Top(), 23, 21);
                  x += 25;
              }
          };
    botoes(
        c.bancoEntrada, { { c.pesquisaBanco, "Pesquisa Banco" }, { c.cadastroBanco, "Cadastrar Bancos" } });
    botoes(c.tipoEntrada, { { c.pesquisaTipo, "Pesquisa Banco" } });
}

// One set of handlers serves every row of the table, and each handler finds its row again from the
// sender's name. The controls are used unchecked, so all the entries and buttons named in the
// table must exist by now.
void TF_Titulo_Pagar_Detalhe_Modalidade::ligaCobranca()
{
    using Self = TF_Titulo_Pagar_Detalhe_Modalidade;
    for (const ColetaBoleto& c : modalidade::coletasBoleto()) {
        auto* banco = find<ui::Control>(QLatin1String(c.bancoEntrada));
        banco->OnExit = ui::bind(this, &Self::BancoCobrancaExit);
        banco->OnKeyDown = ui::bind(this, &Self::CobrancaKeyDown);
        auto* tipo = find<ui::Control>(QLatin1String(c.tipoEntrada));
        tipo->OnExit = ui::bind(this, &Self::TipoCodBarExit);
        // A type entry without F3 keeps whatever key handler it had. The bank entry always gets
        // this one, and its own condition is tested when the key is pressed.
        if (c.f3Tipo != modalidade::CondicaoF3::Nenhuma)
            tipo->OnKeyDown = ui::bind(this, &Self::CobrancaKeyDown);
        find<ui::Control>(QLatin1String(c.pesquisaBanco))->OnClick
            = ui::bind(this, &Self::PesquisaBancoCobrancaClick);
        find<ui::Control>(QLatin1String(c.pesquisaTipo))->OnClick
            = ui::bind(this, &Self::PesquisaTipoCodBarClick);
        find<ui::Control>(QLatin1String(c.cadastroBanco))->OnClick = ui::bind(this, &Self::SpeedButton7Click);
    }
}

void TF_Titulo_Pagar_Detalhe_Modalidade::BancoCobrancaExit(ui::Component* Sender)
{
    if (const ColetaBoleto* c = modalidade::coletaDoComponente(Sender->Name()))
        AtualizaBancoCobranca(*c);
}

// Takes the row by bank code instead of by sender, so it works whatever the calling control is
// named. The result is dereferenced directly, so the table must hold a row for 237; DBEdit13Exit
// relies on one for 399 in the same way.
void TF_Titulo_Pagar_Detalhe_Modalidade::edBancoExit(ui::Component*)
{
    AtualizaBancoCobranca(*modalidade::coletaDoBanco(237, QString()));
}

void TF_Titulo_Pagar_Detalhe_Modalidade::DBEdit13Exit(ui::Component*)
{
    AtualizaBancoCobranca(*modalidade::coletaDoBanco(399, QString()));
}

// Works in a fixed order: the bank's name, the unknown-bank warning, the default type, then the
// type's description and the field grid through descreveTipoCodBar. Both leaving the bank entry
// and picking a bank in the lookup end up here. It can end in ui::Abort when the bank is blank.
void TF_Titulo_Pagar_Detalhe_Modalidade::AtualizaBancoCobranca(const ColetaBoleto& c)
{
    auto* entrada = find<ui::Edit>(QLatin1String(c.bancoEntrada));
    auto* rotulo = find<ui::Label>(QLatin1String(c.rotuloBanco));
    // The code comes from the dataset field; the entry's text serves below only to tell whether
    // something is typed there.
    const QVariant banco = valor("CODIGO_BANCO_FORNECEDOR");
    try {
        // A blank bank empties the label without a query.
        rotulo->SetCaption(vazio(banco)
                ? QString()
                : BuscaValorCampo(QStringLiteral("NORVA_FIN.BANCO"), QStringLiteral("NOME"),
                    QStringLiteral("CODIGO_BANCO"), QString(), banco.toString().trimmed())
                      .toString());
    } catch (const db::Error&) {
        // The bank tabs go on with the label as it was; the cooperatives' reach the clerk.
        if (c.cooperativa)
            throw;
    }
    // An empty label stands for "bank not found", so this test must follow the lookup. The warning
    // does not stop the method: the type is still worked out afterwards.
    if (c.avisaBancoDesconhecido && rotulo->Caption().isEmpty() && !entrada->Text().trimmed().isEmpty()) {
        ui::MessageDlg(QStringLiteral("Banco não encontrado. Verifique!"), ui::mtError, ui::mbOK);
        if (entrada->CanFocus())
            entrada->SetFocus();
    }
    // The default type is applied only when the bank differs from the last one handled or the type
    // is blank. With NovoCodBanco at 237, leaving the entry with 237 and a type filled in keeps
    // that type, while changing the bank to 399 looks up a new default. Without this test, each
    // exit would overwrite a type chosen by hand.
    const bool aplica = (!entrada->Text().trimmed().isEmpty() && banco.toString() != NovoCodBanco.toString())
        || vazio(valor("ID_TIPO_CODBAR"));
    if (aplica) {
        const double padrao = vazio(banco) ? 0 : RetornaTipoCodBarPadrao(banco.toDouble());
        // Remembered even when no default is found or the dataset is not being edited, so the next
        // exit with the same bank and a filled type skips this block.
        NovoCodBanco = banco;
        auto* rotuloTipo = find<ui::Label>(QLatin1String(c.rotuloTipo));
        if (padrao > 0 && detailgrid::EmEdicao(modalidade())) {
            poe("ID_TIPO_CODBAR", padrao);
        } else if (padrao <= 0 && c.limpaTipoSemPadrao
            && !find<ui::Edit>(QLatin1String(c.tipoEntrada))->Text().trimmed().isEmpty()
            && !rotuloTipo->Caption().isEmpty()) {
            if (detailgrid::EmEdicao(modalidade()))
                poe("ID_TIPO_CODBAR", QVariant());
            // The label has to be emptied here, because descreveTipoCodBar skips a blank type on
            // these tabs and would leave the old description showing.
            rotuloTipo->SetCaption(QString());
            CarregaCamposBoleto();
        }
    }
    // Runs even when the type was left alone, so the description and grid are refreshed on each
    // exit.
    descreveTipoCodBar(c);
}

void TF_Titulo_Pagar_Detalhe_Modalidade::TipoCodBarExit(ui::Component* Sender)
{
    if (const ColetaBoleto* c = modalidade::coletaDoComponente(Sender->Name()))
        descreveTipoCodBar(*c);
}

// With a blank bank it warns, moves the focus and throws ui::Abort, which also skips the grid
// reload at the end. The exception is a limpaTipoSemPadrao row with a blank type, which goes
// straight to the reload and needs no bank.
void TF_Titulo_Pagar_Detalhe_Modalidade::descreveTipoCodBar(const ColetaBoleto& c)
{
    const QVariant banco = valor("CODIGO_BANCO_FORNECEDOR");
    const QVariant tipo = valor("ID_TIPO_CODBAR");
    auto* rotulo = find<ui::Label>(QLatin1String(c.rotuloTipo));
    // Sicredi describes only a type that is there, and keeps the focus in its entry.
    const bool sicredi = c.limpaTipoSemPadrao;
    if (!sicredi || !vazio(tipo)) {
        if (vazio(banco)) {
            avisaBancoEmBranco();
            auto* foco = find<ui::Control>(QLatin1String(sicredi ? c.tipoEntrada : c.bancoEntrada));
            if (foco->CanFocus())
                foco->SetFocus();
            throw ui::Abort();
        }
        // A blank type is looked up as 0. When an error is swallowed below, the label keeps its
        // old text and the grid is still reloaded.
        try {
            // The bank is bound, never written into the condition.
            rotulo->SetCaption(BuscaValorCampo(QStringLiteral("NORVA_FIN.TIPO_CODBAR"),
                QStringLiteral("DESCRICAO"), QStringLiteral("ID_TIPO_CODBAR"),
                QStringLiteral("CODIGO_BANCO = :codigo_banco"), vazio(tipo) ? 0.0 : tipo.toDouble(),
                { { QStringLiteral("codigo_banco"), banco.toDouble() } })
                                   .toString());
        } catch (const db::Error&) {
            if (c.cooperativa)
                throw;
        }
    }
    CarregaCamposBoleto();
}

void TF_Titulo_Pagar_Detalhe_Modalidade::PesquisaBancoCobrancaClick(ui::Component* Sender)
{
    const ColetaBoleto* c = modalidade::coletaDoComponente(Sender->Name());
    if (!c)
        return;
    if (auto* entrada = find<ui::Control>(QLatin1String(c->bancoEntrada)); entrada->CanFocus())
        entrada->SetFocus();
    // F_PesquisaGlobal is shared by the lookups here, so each one closes the query and sets the
    // SQL, ResultField and WordSearch again before opening it.
    F_PesquisaGlobal->Query.Close();
    F_PesquisaGlobal->Query.SQL().Assign({ QStringLiteral("SELECT NOME \"Nome\", CODIGO_BANCO \"Código\""),
        QStringLiteral("  FROM NORVA_FIN.BANCO"), QStringLiteral(" WHERE NOME LIKE :WordSearch"),
        QStringLiteral(" ORDER BY NOME") });
    // Counts columns from 1, so 2 is CODIGO_BANCO; reordering the SELECT would return the name
    // instead.
    F_PesquisaGlobal->ResultField = 2;
    F_PesquisaGlobal->WordSearch = true;
    const QVariant escolha = F_PesquisaGlobal->Open();
    // A choice made while the modality is not being edited is dropped without a message.
    if (escolha.isNull() || !detailgrid::EmEdicao(modalidade()))
        return;
    poe("CODIGO_BANCO_FORNECEDOR", escolha.toString());
    // Called directly so that the name, default type and grid follow the picked bank without
    // waiting for the entry to be left.
    AtualizaBancoCobranca(*c);
}

void TF_Titulo_Pagar_Detalhe_Modalidade::PesquisaTipoCodBarClick(ui::Component* Sender)
{
    const ColetaBoleto* c = modalidade::coletaDoComponente(Sender->Name());
    if (!c)
        return;
    const QVariant banco = valor("CODIGO_BANCO_FORNECEDOR");
    // With no bank the focus goes to the bank entry and the search ends below, since types are
    // listed per bank.
    auto* foco = find<ui::Control>(QLatin1String(vazio(banco) ? c->bancoEntrada : c->tipoEntrada));
    if (foco->CanFocus())
        foco->SetFocus();
    if (vazio(banco))
        return;
    F_PesquisaGlobal->Query.Close();
    F_PesquisaGlobal->Query.SQL().Assign(
        { QStringLiteral("SELECT DESCRICAO \"Descrição\", ID_TIPO_CODBAR \"Código\""),
            QStringLiteral("  FROM NORVA_FIN.TIPO_CODBAR"),
            QStringLiteral(" WHERE CODIGO_BANCO = :codigo_banco AND DESCRICAO LIKE :WordSearch"),
            QStringLiteral(" ORDER BY DESCRICAO") });
    F_PesquisaGlobal->Query.ParamByName(QStringLiteral("codigo_banco"))->SetAsFloat(banco.toDouble());
    F_PesquisaGlobal->ResultField = 2;
    F_PesquisaGlobal->WordSearch = true;
    const QVariant escolha = F_PesquisaGlobal->Open();
    if (escolha.isNull() || !detailgrid::EmEdicao(modalidade()))
        return;
    poe("ID_TIPO_CODBAR", escolha.toDouble());
    // The bank has not changed, so only the description and the grid need refreshing; the default
    // type is not applied over the picked one.
    descreveTipoCodBar(*c);
}

void TF_Titulo_Pagar_Detalhe_Modalidade::CobrancaKeyDown(ui::Component* Sender, ui::Word& Key, ui::ShiftState)
{
    const ColetaBoleto* c = modalidade::coletaDoComponente(Sender->Name());
    if (Key != ui::VK_F3 || !c)
        return;
    // The same handler serves both entries: if the sender is not the row's bank entry, it is taken
    // as the type entry, with that entry's own button and F3 condition.
    const bool doBanco = Sender->Name() == QLatin1String(c->bancoEntrada);
    auto* botao = find<ui::Control>(QLatin1String(doBanco ? c->pesquisaBanco : c->pesquisaTipo));
    if (permiteF3(doBanco ? c->f3Banco : c->f3Tipo, static_cast<ui::Control*>(Sender), botao))
        botao->Click();
}
