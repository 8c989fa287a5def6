// The set-up of the modality form by paying bank and kind, and the kind lists of the fixed-list
// tabs other than Bradesco PAGFOR and HSBC: each choice runs its layout's opening steps, writes the
// kind's code and presets, its layout's closing steps, then the set-up.

#include "frame/U_NORVA.h"
#include "framework/DetailGridComum.h"
#include "payables/modality/U_Titulo_Pagar_Detalhe_Modalidade.h"
#include "payables/titles/U_Titulo_Pagar.h"
#include "payables/titles/U_Titulo_Pagar_Detalhe.h"
#include "platform/db/Field.h"
#include "platform/ui/Application.h"
#include "platform/ui/Dialogs.h"

namespace {

using modalidade::Leiaute;
using modalidade::Pagina;

// Drives the modality form from the paying bank and the payment kind. A change in a kind list
// reaches FormaLancamentoChange, which finds the layout by the sender's name, writes the presets
// and the code, runs the closing steps and ends in ConfiguraModalidade. The presets must be in the
// record first, because the set-up reads the kind back through codigo(). ConfiguraModalidade sets
// m_escreve, the flag that later steps consult before writing defaults, resets the shared tab and
// panel, and dispatches by layout.
bool vazio(const QVariant& v)
{
    return v.isNull() || v.toString().trimmed().isEmpty();
}

// The comparison is exact, so the caller must pass a trimmed code, as codigo() returns.
bool umDe(const QString& codigo, std::initializer_list<const char*> codigos)
{
    for (const char* c : codigos)
        if (codigo == QLatin1String(c))
            return true;
    return false;
}

constexpr int kSantander = 33;

} // namespace

QString TF_Titulo_Pagar_Detalhe_Modalidade::codigo() const
{
    // Trimmed because the code is compared exactly with literals such as "30"; a padded value
    // would match none of them. A null column gives an empty string.
    return valor("MODALIDADE_PAGAMENTO").toString().trimmed();
}

void TF_Titulo_Pagar_Detalhe_Modalidade::ativa(const char* componente, bool sim)
{
    // A name that is not on the form is skipped, so callers may list controls that a layout lacks.
    if (auto* c = find<ui::Control>(QString::fromLatin1(componente)))
        c->SetEnabled(sim);
}

void TF_Titulo_Pagar_Detalhe_Modalidade::aplicaPresets(const char* presets)
{
    // Read once before the loop, so all presets of one call are judged by the same state.
    const bool nova = insercao();
    // The slip's columns cleared: the field grid no longer shows them.
    if (QByteArrayView(presets).contains("@boleto"))
        Q_Grid.Close();
    for (const modalidade::Preset& p : modalidade::presetsDe(presets))
        if (!p.naInsercao || nova)
            poe(p.coluna.toLatin1().constData(), p.valor);
}

void TF_Titulo_Pagar_Detalhe_Modalidade::FormaLancamentoChange(ui::Component* Sender)
{
    const modalidade::ListaFixa* lista = nullptr;
    // The sender is matched with the first header control of each layout's tab, the kind's combo.
    // A null sender matches none and the change ends at the next test.
    for (const modalidade::ListaFixa& l : modalidade::listasFixas())
        if (Sender && Sender->Name() == QLatin1String(modalidade::abaLeiaute(l.aba)->cabecalho[0].componente))
            lista = &l;
    if (!lista || !detailgrid::EmEdicao(modalidade()))
        return;
    // Banco do Brasil writes its presets through DefineModalidadeBB, so it leaves here and skips
    // the closing steps below.
    if (lista->leiaute == Leiaute::BancoDoBrasil) {
        DefineModalidadeBB(true);
        ConfiguraModalidade(true);
        return;
    }
    const int banco = valor("CODIGO_BANCO_MODALIDADE").toInt();
    // The kind is found by the text stored in the record, not by the combo's index. It may be
    // null, and the steps below allow for that.
    const modalidade::TipoPagamento* tipo
        = modalidade::tipoPorTexto(lista->tipos, valor("DESCRICAO_MODALIDADE").toString());
    {
        aplicaPresets(lista->abertura);
        // The pointer comparison singles out the list's first kind, which keeps the favoured bank
        // as the opening presets left it. The restore has to follow those presets, or they could
        // overwrite it.
        if (lista->leiaute == Leiaute::Santander && banco == kSantander && tipo
            && tipo != lista->tipos.data())
            restauraBancoSantander();
    }
    if (tipo) {
        poe("MODALIDADE_PAGAMENTO", QString::fromLatin1(tipo->codigo));
        // The kind's presets come after the opening ones and after the code, so they have the last
        // word on a shared column.
        aplicaPresets(tipo->presets);
        const QString c = QString::fromLatin1(tipo->codigo);
        // On a new modality this overrides the presets just written: "22" when the FGTS flag is 1,
        // "98" otherwise. An edited one keeps its value.
        if (lista->leiaute == Leiaute::Real && c == QLatin1String("11") && insercao())
            poe("FINALIDADE_DOC", valor("PAGAMENTO_FGTS").toInt() == 1 ? "22" : "98");
        if ((lista->leiaute == Leiaute::Itau || lista->leiaute == Leiaute::BradescoCnab240)
            && c == QLatin1String("45"))
            chavePixDoFornecedor();
        // A credit in account needs the payee's bank to be 33. With 237 or an empty column, which
        // converts to 0, the clerk is told and the code is replaced by 33.
        if (lista->leiaute == Leiaute::Santander && c == QLatin1String("01")
            && valor("CODIGO_BANCO_FORNECEDOR").toInt() != kSantander) {
            ui::application().MessageBox(
                QStringLiteral("Atenção !\r\n\r\nÉ necessário que o fornecedor, possua uma "
                               "conta no Banco Santander para efetuar o pagamento!!"),
                QStringLiteral(".:: Somente Transferência Bancária ::."), ui::MB_OK | ui::MB_ICONINFORMATION);
            poe("CODIGO_BANCO_FORNECEDOR", QString::number(kSantander));
        }
    }
    // Read back from the record, because when no kind matched it still holds the earlier code, and
    // the closing steps work on that.
    const QString c = codigo();
    switch (lista->leiaute) {
    case Leiaute::Real:
        // A tax or an authenticated payment has no payee of its own.
        if (!tipo || umDe(c, { "16", "17", "18", "20", "22", "23", "24", "25", "26", "27" }))
            aplicaPresets("RAZAO_SOCIAL_FAVORECIDO= TIPO_PESSOA_FAVORECIDO=");
        break;
    case Leiaute::Itau:
        // The set-up shows the credit page again for the kinds that open it.
        find<ui::TabSheet>(QStringLiteral("TabCreditoCCItau"))->SetTabVisible(false);
        break;
    case Leiaute::Santander:
        avisoObservacaoSantander(c);
        break;
    default:
        break;
    }
    if (lista->limpaInssExceto16 && c != QLatin1String("16"))
        aplicaPresets("@inss");
    ConfiguraModalidade(true);
}

void TF_Titulo_Pagar_Detalhe_Modalidade::restauraBancoSantander()
{
    // The stored favoured bank, else the supplier's, else its entity's first active account's.
    const QVariant banco = bancoFavorecido();
    // With no bank to restore, the columns stay as the opening presets left them.
    if (vazio(banco))
        return;
    poe("CODIGO_BANCO_FORNECEDOR", banco);
    poe("BANCO_CREDITO",
        BuscaValorCampo(QStringLiteral("NORVA_FIN.BANCO"), QStringLiteral("NOME"),
            QStringLiteral("CODIGO_BANCO"), QString(), banco));
}

void TF_Titulo_Pagar_Detalhe_Modalidade::avisoObservacaoSantander(const QString& c)
{
    // These five kinds give no warning whether the title has a note or not.
    if (umDe(c, { "01", "03", "05", "10", "20" }))
        return;
    if (vazio(doTitulo("OBSERVACAO_PAGFOR")))
        return;
    ui::MessageDlg(QStringLiteral("Atenção! O Título possui observação Pagamento Eletrônico e a Modalidade "
                                  "selecionada não permite o envio.\r\nPor Favor verificar."),
        ui::mtWarning, ui::mbOK);
}

void TF_Titulo_Pagar_Detalhe_Modalidade::chavePixDoFornecedor()
{
    const QVariant fornecedor = doTitulo("CODIGO_FORNECEDOR");
    // Each column is judged on its own: a key already typed is kept even when the type beside it
    // is empty and gets filled from the supplier.
    for (const char* coluna : { "CHAVE_PIX", "TIPO_CHAVE" })
        if (vazio(valor(coluna)))
            poe(coluna,
                BuscaValorCampo(QStringLiteral("NORVA_MAT.Fornecedor"), QString::fromLatin1(coluna),
                    QStringLiteral("Codigo_Fornecedor"), QString(), fornecedor));
}

// ---- The set-up

void TF_Titulo_Pagar_Detalhe_Modalidade::ConfiguraModalidade(bool pelaEscolha)
{
    // Returning here leaves m_escreve and the screen as they were, so the routine may be called
    // before there is an open record.
    if (!MainTable || !modalidade().Active())
        return;
    // Must be set before the dispatch: servicoDiversos and nomeBancoFavorecido read it. Opening a
    // stored modality gives false, so looking at it does not alter it.
    m_escreve = pelaEscolha || insercao();
    // Only a PIX kind of Bradesco CNAB 240 shows its PIX page, only Santander the title's note.
    find<ui::TabSheet>(QStringLiteral("TabPix"))->SetTabVisible(false);
    find<ui::Control>(QStringLiteral("pnlObservacao"))->SetVisible(false);
    const int banco = valor("CODIGO_BANCO_MODALIDADE").toInt();
    const auto leiaute = modalidade::leiauteDaConfiguracao(banco, leiaute_pagfor);
    if (leiaute) {
        switch (*leiaute) {
        case Leiaute::BradescoPagfor:
            configuraPagfor();
            break;
        case Leiaute::BradescoCnab240:
            configuraCnab240();
            break;
        case Leiaute::Itau:
            configuraItau();
            break;
        case Leiaute::Banrisul:
            // Here and in the next four layouts the set-up runs before the clearing of fields.
            ConfiguraModalidadeBanrisul();
            LimpaCamposModalidadeBanrisul();
            break;
        case Leiaute::Safra:
            ConfiguraModalidadeSafra();
            LimpaCamposModalidadeSafra();
            break;
        case Leiaute::Sofisa:
            ConfiguraModalidadeSofisa();
            LimpaCamposModalidadeSofisa();
            break;
        case Leiaute::Sicoob:
            ConfiguraModalidadeSicoob();
            LimpaCamposModalidadeSicoob();
            break;
        case Leiaute::Sicredi:
            ConfiguraModalidadeSicredi();
            LimpaCamposModalidadeSicredi();
            break;
        default:
            // The layouts without a case of their own share the table-driven set-up.
            configuraListaFixa(*leiaute);
            break;
        }
    }
    // A bank without a set-up still gets its defaults, by the layout that leiauteDoBanco gives for
    // it.
    padroesDaParte(leiaute ? leiaute : modalidade::leiauteDoBanco(banco, leiaute_pagfor), pelaEscolha);
}

void TF_Titulo_Pagar_Detalhe_Modalidade::configuraPagfor()
{
    // Kind "30" is the one kind set up here. Its entry must stay in the PAGFOR list, because the
    // look-up below is dereferenced at once.
    if (codigo() != QLatin1String("30"))
        return;
    const modalidade::TipoPagamento* dda = modalidade::tipoPorCodigo(modalidade::tiposPagfor(), codigo());
    mostraSubAba(modalidade::abaPagfor(), dda->subAba, dda->caption);
    mostraPainelDda();
}

void TF_Titulo_Pagar_Detalhe_Modalidade::mostraPagina(
    const modalidade::AbaLeiaute& aba, Pagina pagina, const char* caption)
{
    // A layout that lacks the page is left showing what it showed before.
    if (const modalidade::SubAba* sub = modalidade::subAbaDa(aba, pagina))
        mostraSubAba(aba, sub->nome, caption);
}

void TF_Titulo_Pagar_Detalhe_Modalidade::escondePaginas(const modalidade::AbaLeiaute& aba)
{
    // The container and its tabs are both hidden, so showing the container again does not bring
    // back an old tab.
    find<ui::Control>(QString::fromLatin1(aba.paginas))->SetVisible(false);
    for (const modalidade::SubAba& s : aba.subAbas)
        find<ui::TabSheet>(QString::fromLatin1(s.nome))->SetTabVisible(false);
}

void TF_Titulo_Pagar_Detalhe_Modalidade::nomeBancoFavorecido()
{
    const QVariant banco = valor("CODIGO_BANCO_FORNECEDOR");
    // Three reasons to write nothing: no bank code, a record not being edited, or a stored
    // modality merely being opened.
    if (vazio(banco) || !detailgrid::EmEdicao(modalidade()) || !m_escreve)
        return;
    poe("BANCO_CREDITO",
        BuscaValorCampo(QStringLiteral("NORVA_FIN.BANCO"), QStringLiteral("NOME"),
            QStringLiteral("CODIGO_BANCO"), QString(), banco));
}
