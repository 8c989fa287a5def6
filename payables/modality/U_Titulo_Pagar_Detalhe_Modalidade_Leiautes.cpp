// The bank-layout tabs of the modality form built from their tables, the Bradesco PAGFOR and HSBC
// kind lists, and the set-up that brings the form in line with the paying bank and the kind.

#include <algorithm>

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
constexpr int kAlturaLinha = 26;
// Half the width of a layout page, and the width of an entry's caption.
constexpr int kMeiaLinha = 460;
constexpr int kRotulo = 150;

bool vazio(const QVariant& v)
{
    return v.isNull() || v.toString().trimmed().isEmpty();
}

bool eh(const TipoPagamento& t, const char* codigo)
{
    return qstrcmp(t.codigo, codigo) == 0;
}

QString rotuloDe(const char* componente)
{
    return QStringLiteral("Label_") + QLatin1String(componente);
}

// Every key reaching a kind list is dropped: the kind is chosen with the mouse only.
void descartaTecla(ui::Component*, ui::Word& Key, ui::ShiftState)
{
    Key = 0;
}

void descartaCaractere(ui::Component*, QChar& Key)
{
    Key = QChar();
}

} // namespace

// ---- Building the tabs

void TF_Titulo_Pagar_Detalhe_Modalidade::montaLeiautes()
{
    for (const AbaLeiaute* aba : modalidade::abasLeiaute())
        montaAba(*aba);
    using Self = TF_Titulo_Pagar_Detalhe_Modalidade;
    PageControl1.OnChange = ui::bind(this, &Self::PageControl1Change);
    const std::pair<const char*, void (Self::*)(ui::Component*)> listas[]
        = { { "DBComboBox1", &Self::DBComboBox1Change }, { "DBComboBox2", &Self::DBComboBox2Change } };
    for (const auto& [nome, handler] : listas) {
        auto* lista = find<ui::DBComboBox>(QString::fromLatin1(nome));
        lista->OnChange = ui::bind(this, handler);
        lista->OnKeyDown = descartaTecla;
        lista->OnKeyPress = descartaCaractere;
    }
    find<ui::Control>(QStringLiteral("AdrockDBDateTimeEdit4"))->OnExit
        = ui::bind(this, &Self::AdrockDBDateTimeEdit4Exit);
    find<ui::Control>(QStringLiteral("DBEdit5"))->OnExit = ui::bind(this, &Self::DBEdit5Exit);
}

void TF_Titulo_Pagar_Detalhe_Modalidade::montaAba(const AbaLeiaute& aba)
{
    auto* tab = find<ui::TabSheet>(QString::fromLatin1(aba.aba));
    db::DataSource* fonte = &m_detalhe.DS_Titulo_Modalidade;
    // Entries take half a row each, two to a row; a radio group, the kind list and a text after
    // its entry take the whole row.
    auto monta = [&](ui::Control* dono, std::span<const modalidade::CampoAba> campos, int topo) {
        int coluna = 0;
        const auto novaLinha = [&] {
            if (coluna > 0)
                topo += kAlturaLinha;
            coluna = 0;
        };
        for (const modalidade::CampoAba& c : campos) {
            const QString nome = QString::fromLatin1(c.componente);
            const bool inteira = c.tipo == TipoCampo::Radio || c.tipo == TipoCampo::Combo;
            if (inteira)
                novaLinha();
            const int x = 8 + coluna * kMeiaLinha;
            // A radio group carries its caption on its own box.
            if (*c.rotulo && c.tipo != TipoCampo::Radio) {
                auto* rotulo = new ui::Label(this, rotuloDe(c.componente), dono);
                rotulo->SetCaption(QString::fromUtf8(c.rotulo));
                rotulo->SetBounds(x, topo + 3, kRotulo - 4, 15);
            }
            ui::DataBinding* ligacao = nullptr;
            int altura = kAlturaLinha;
            switch (c.tipo) {
            case TipoCampo::Texto:
            case TipoCampo::Maiusculas: {
                auto* e = new ui::DBEdit(this, nome, dono);
                if (c.tipo == TipoCampo::Maiusculas)
                    e->SetCharCase(ui::ecUpperCase);
                e->SetBounds(x + kRotulo, topo, kMeiaLinha - kRotulo - 16, 21);
                ligacao = e;
                break;
            }
            case TipoCampo::Radio: {
                auto* r = new ui::DBRadioGroup(this, nome, dono);
                r->SetCaption(QString::fromUtf8(c.rotulo));
                QStringList itens, valores;
                for (const modalidade::ValorLista& v : c.lista) {
                    itens << QString::fromUtf8(v.caption);
                    valores << QString::fromLatin1(v.valor);
                }
                r->SetItems(itens);
                r->SetValues(valores);
                // As many columns as the longest caption leaves room for, at most four.
                const int n = int(itens.size());
                qsizetype maior = 0;
                for (const QString& i : itens)
                    maior = std::max(maior, i.size());
                const int largura = 2 * kMeiaLinha - 16;
                r->SetColumns(std::clamp(largura / int(30 + 7 * maior), 1, std::min(n, 4)));
                altura = 26 + 19 * ((n + r->Columns() - 1) / r->Columns());
                r->SetBounds(8, topo, 2 * kMeiaLinha - 16, altura - 4);
                ligacao = r;
                break;
            }
            case TipoCampo::Rotulo: {
                auto* t = new ui::DBText(this, nome, dono);
                t->SetBounds(x + 4, topo + 3, kMeiaLinha - 16, 17);
                ligacao = t;
                break;
            }
            case TipoCampo::Combo: {
                auto* l = new ui::DBComboBox(this, nome, dono);
                QStringList itens;
                const auto tipos
                    = qstrcmp(aba.aba, "TabHSBC") == 0 ? modalidade::tiposHsbc() : modalidade::tiposPagfor();
                for (const TipoPagamento& t : tipos)
                    itens << QString::fromUtf8(t.texto);
                if (tipos.data() == modalidade::tiposHsbc().data())
                    itens << QString(); // a last blank item that does nothing
                l->SetItems(itens);
                l->SetStyle(ui::csDropDownList);
                l->SetBounds(x + kRotulo, topo, 440, 21);
                ligacao = l;
                break;
            }
            }
            ligacao->SetDataSource(fonte);
            ligacao->SetDataField(QString::fromLatin1(c.coluna));
            if (inteira) {
                topo += altura;
            } else if (++coluna == 2) {
                coluna = 0;
                topo += kAlturaLinha;
            }
        }
        novaLinha();
        return topo;
    };
    auto* cabecalho = new ui::Panel(this, QStringLiteral("pnlCabecalho_") + tab->Name(), tab);
    cabecalho->SetAlign(ui::alTop);
    cabecalho->SetHeight(monta(cabecalho, aba.cabecalho, 6) + 4);
    auto* paginas = new ui::PageControl(this, QString::fromLatin1(aba.paginas), tab);
    paginas->SetAlign(ui::alClient);
    for (const modalidade::SubAba& s : aba.subAbas) {
        auto* sub = new ui::TabSheet(this, QString::fromLatin1(s.nome), paginas);
        sub->SetCaption(QString::fromUtf8(s.caption));
        monta(sub, s.campos, 8);
    }
}

ui::TabSheet* TF_Titulo_Pagar_Detalhe_Modalidade::subAbaAtiva(const AbaLeiaute& aba) const
{
    const auto* paginas = find<ui::PageControl>(QString::fromLatin1(aba.paginas));
    return paginas ? paginas->ActivePage() : nullptr;
}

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

void TF_Titulo_Pagar_Detalhe_Modalidade::editavel(const char* componente, bool sim)
{
    auto* c = find<ui::Control>(QString::fromLatin1(componente));
    if (auto* e = dynamic_cast<ui::DBEdit*>(c)) {
        e->SetReadOnly(!sim);
        e->SetColor(sim ? ui::clWindow : ui::clMenu);
    } else if (auto* r = dynamic_cast<ui::DBRadioGroup*>(c)) {
        r->SetReadOnly(!sim);
    }
}

void TF_Titulo_Pagar_Detalhe_Modalidade::mostra(const char* componente, bool sim)
{
    find<ui::Control>(QString::fromLatin1(componente))->SetVisible(sim);
    if (auto* rotulo = find<ui::Control>(rotuloDe(componente)))
        rotulo->SetVisible(sim);
}

bool TF_Titulo_Pagar_Detalhe_Modalidade::insercao() const
{
    return modalidade().State() == db::DataSetState::Insert;
}

// ---- Bradesco PAGFOR

void TF_Titulo_Pagar_Detalhe_Modalidade::DBComboBox1Change(ui::Component*)
{
    const QString texto = valor("DESCRICAO_MODALIDADE").toString();
    for (const TipoPagamento& t : modalidade::tiposPagfor())
        if (texto == QString::fromUtf8(t.texto)) {
            poe("MODALIDADE_PAGAMENTO", QString::fromLatin1(t.codigo));
            aplicaTipoPagfor(t, true);
        }
}

void TF_Titulo_Pagar_Detalhe_Modalidade::aplicaTipoPagfor(const TipoPagamento& t, bool escolha)
{
    // On opening, a DDA kind is left to the layout's set-up.
    if (!escolha && eh(t, "30"))
        return;
    mostraSubAba(modalidade::abaPagfor(), t.subAba, escolha || !eh(t, "30") ? t.caption : nullptr);
    const bool valorFixo = eh(t, "02") || eh(t, "07") || eh(t, "31");
    DBEdit1.SetReadOnly(valorFixo);
    DBEdit1.SetColor(valorFixo ? ui::clMenu : ui::clWindow);
    const bool docTed = eh(t, "03") || eh(t, "07") || eh(t, "08");
    for (const char* grupo : { "AdrockRadioGroup2", "AdrockDBRadioGroup5" })
        find<ui::Control>(QString::fromLatin1(grupo))->SetEnabled(docTed);
    if (eh(t, "01")) {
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
        mostra("AdrockDBDateTimeEdit4", !eh(t, "03"));
        if (eh(t, "07") && escolha && insercao())
            poe("CAMPO_LIVRE", QStringLiteral("C"));
    }
}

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

void TF_Titulo_Pagar_Detalhe_Modalidade::bancoFavorecidoHsbc()
{
    if (!vazio(valor("CODIGO_BANCO_FORNECEDOR")))
        return;
    poe("CODIGO_BANCO_FORNECEDOR", QString::number(kHsbc));
    poe("BANCO_CREDITO",
        BuscaValorCampo(QStringLiteral("NORVA_FIN.BANCO"), QStringLiteral("NOME"),
            QStringLiteral("CODIGO_BANCO"), QString(), kHsbc));
}

void TF_Titulo_Pagar_Detalhe_Modalidade::aplicaTipoHsbc(const TipoPagamento& t, bool escolha)
{
    mostraSubAba(modalidade::abaHsbc(), t.subAba, t.caption);
    const bool liquidacao = eh(t, "30") || eh(t, "31");
    if (liquidacao) {
        if (!escolha)
            return;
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
    for (const char* c : { "DBEdit11", "DBText4" })
        mostra(c, tributo);
    if (!escolha)
        return;
    if (!tributo)
        for (const char* c : { "CODIGO_PARAMETRO_PAG_INSS", "ID_PARAMETRO_PAGAMENTO_INSS" })
            poe(c, QVariant());
    if (eh(t, "01") && insercao())
        poe("TIPO_CONTA", QStringLiteral("1"));
    if (eh(t, "05"))
        poe("TIPO_CONTA", QStringLiteral("2"));
    if (tributo)
        poe("FINALIDADE_DOC", QStringLiteral("95"));
    if (!eh(t, "03"))
        bancoFavorecidoHsbc();
}

void TF_Titulo_Pagar_Detalhe_Modalidade::DBEdit5Exit(ui::Component*)
{
    if (vazio(valor("FINALIDADE_DOC")) && detailgrid::EmEdicao(modalidade()))
        poe("FINALIDADE_DOC", QStringLiteral("20"));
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

void TF_Titulo_Pagar_Detalhe_Modalidade::ConfiguraModalidade(bool pelaEscolha)
{
    if (!MainTable || !modalidade().Active())
        return;
    const auto leiaute
        = modalidade::leiauteDaConfiguracao(valor("CODIGO_BANCO_MODALIDADE").toInt(), leiaute_pagfor);
    // The set-ups of the layouts come with their own screens; every layout takes the party defaults.
    padroesDaParte(leiaute
            ? leiaute
            : modalidade::leiauteDoBanco(valor("CODIGO_BANCO_MODALIDADE").toInt(), leiaute_pagfor),
        pelaEscolha);
}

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
    if (sacado && vazio(valor("CNPJ_CPF_SACADOR"))) {
        poe("TIPO_PESSOA_SACADOR", valor("TIPO_PESSOA_FAVORECIDO"));
        poe("CNPJ_CPF_SACADOR", valor("CNPJ_CPF_FAVORECIDO"));
    }
    if (!nova)
        return;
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
            poe(coluna,
                qstrcmp(coluna, "CNPJ_CPF_FAVORECIDO") == 0 && !v.isNull() ? QVariant(v.toString()) : v);
        }
    }
    if (!leiaute)
        return;
    const modalidade::ContainersFavorecido containers = modalidade::containersFavorecido(*leiaute);
    if (!valor("RAZAO_SOCIAL_FAVORECIDO").isNull() && containers.nome && !containerVisivel(containers.nome))
        poe("RAZAO_SOCIAL_FAVORECIDO", QString());
    if (!valor("CNPJ_CPF_FAVORECIDO").isNull() && containers.documento
        && !containerVisivel(containers.documento)) {
        poe("TIPO_PESSOA_FAVORECIDO", QString());
        poe("CNPJ_CPF_FAVORECIDO", QString());
    }
}
