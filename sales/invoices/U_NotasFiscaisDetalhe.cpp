/*
 * Edits the invoice the list stands on: it opens the lookups, totals, discounts and taxation of
 * that row, locks controls by user right and setting, and saves the row. It keeps no copy of the
 * invoice, since nota() returns the list's own dataset and both windows share one row and one edit
 * state. FormShow runs its steps in a fixed order because later ones read what earlier ones set.
 * gravaNota saves through gravaDaGeracao, where the OnCommit hook writes the edited discounts with
 * the invoice and their cache is cleared afterwards.
 */
#include "sales/invoices/U_NotasFiscaisDetalhe.h"

#include <initializer_list>

#include "frame/U_NORVA.h"
#include "platform/db/Database.h"
#include "platform/db/Field.h"
#include "platform/ui/Dialogs.h"
#include "sales/invoices/NotaSaidaRegras.h"
#include "sales/invoices/U_NotasFiscais.h"

TF_NotasFiscaisDetalhe* F_NotasFiscaisDetalhe = nullptr;

TF_NotasFiscaisDetalhe::TF_NotasFiscaisDetalhe(TF_NotasFiscais& lista)
    : TF_DetailGrid5(&lista, QStringLiteral("TF_NotasFiscaisDetalhe"))
    , Lista(lista)
{
    SetName(QStringLiteral("F_NotasFiscaisDetalhe"));
    SetCaption(QStringLiteral("Detalhes Nota Fiscal"));
    SetBounds(0, 0, 1000, 701);
    SetPosition(ui::poScreenCenter);
    // The form never creates an invoice.
    B_Novo.SetVisible(false);
    Novo1.SetVisible(false);
    Itens1.SetCaption(QStringLiteral("&Itens"));
    Itens1.SetShortCut(QStringLiteral("Alt+I"));
    Itens1.SetVisible(false);
    montaCabecalho();
    montaCorpo();
    montaTransporteValores();
    montaReferencias();
    montaConsultas();
    montaItens();
    montaTributacao();
    SetActiveControl(&DBEdit6);
    OnShow = ui::bind(this, &TF_NotasFiscaisDetalhe::FormShow);
    OnClose = ui::bind(this, &TF_NotasFiscaisDetalhe::FormClose);
    B_Grava.OnClick = ui::bind(this, &TF_NotasFiscaisDetalhe::B_GravaClick);
    Itens1.OnClick = ui::bind(this, &TF_NotasFiscaisDetalhe::Itens1Click);
    DoCreate();
    // The discounts edited since the last save are written with the invoice, before its commit
    // (the base's create gives it an empty one).
    OnCommit = [this](bool exclusao) {
        if (!exclusao)
            aplicaDescontos();
    };
}

TF_NotasFiscaisDetalhe::~TF_NotasFiscaisDetalhe()
{
    // The global is cleared only when it points to this instance, so destroying one form does not
    // drop the pointer to another.
    if (F_NotasFiscaisDetalhe == this)
        F_NotasFiscaisDetalhe = nullptr;
}

db::Query& TF_NotasFiscaisDetalhe::nota() const
{
    // The current row decides which invoice the form shows, so the list must stay on it while the
    // form is open.
    return Lista.MainTable;
}

double TF_NotasFiscaisDetalhe::sequencialNota() const
{
    return nota().FieldByName(QStringLiteral("SEQUENCIAL_NOTA_SAIDA"))->AsFloat();
}

double TF_NotasFiscaisDetalhe::empresaNota() const
{
    return nota().FieldByName(QStringLiteral("CODIGO_EMPRESA"))->AsFloat();
}

void TF_NotasFiscaisDetalhe::FormShow(ui::Component* Sender)
{
    abreParametros();
    // The header is unlocked while the base show runs with DBEdit6, a child of Panel1, as its
    // first field; desabilitaCampos locks it again further down.
    habilitaCampos();
    travaChaveAcesso();
    FirstTabField = &DBEdit6;
    TF_DetailGrid5::FormShow(Sender);
    // Must come before exibePropriedadeRural, which chooses its rule by v_calculo_faturamento.
    leMetodoFaturamento();
    escolheAbaItens();
    abreModalidadesFrete();
    abreDescontos();
    numero_pedido = nota().FieldByName(QStringLiteral("NUMERO_PEDIDO"))->AsString();
    abreTotais();
    exibePropriedadeRural();
    aplicaDireitoValores();
    aplicaUtilizaNfe();
    validaCategoria();
    // Must follow exibePropriedadeRural: alternaCabecalho locks the property field's button only
    // if its panel is visible by then.
    desabilitaCampos();
    valida_cfop = nota().FieldByName(QStringLiteral("VALIDA_CFOP"))->AsInteger();
    abreDocumentos();
    abreTributacao();
}

void TF_NotasFiscaisDetalhe::abreParametros()
{
    // The query is closed first so that it runs again for this invoice's company instead of
    // keeping the rows of the previous opening.
    Q_Parametros.Close();
    Q_Parametros.ParamByName(QStringLiteral("CODIGO_EMPRESA"))->SetAsFloat(empresaNota());
    Q_Parametros.Open();
}

// An invoice whose NF-e text file was generated keeps its access key.
void TF_NotasFiscaisDetalhe::travaChaveAcesso()
{
    auto q = NovaQuery({ "SELECT /*PRG #6753*/ 1 FROM NORVA_MAT.ARQUIVO_TEXTO_NFE A",
                           " WHERE A.SEQUENCIAL_NOTA_SAIDA = :SEQUENCIAL_NOTA_SAIDA" },
        { { "SEQUENCIAL_NOTA_SAIDA", sequencialNota() } });
    q->Open();
    const bool gerado = !q->IsEmpty();
    // Set in both directions, so a lock left by an earlier opening is lifted when the present
    // invoice has no generated file.
    DBEdit_ChaveAcessoNFe.SetReadOnly(gerado);
    DBEdit_ChaveAcessoNFe.SetColor(gerado ? ui::clMenu : ui::clWindow);
}

void TF_NotasFiscaisDetalhe::leMetodoFaturamento()
{
    v_calculo_faturamento = BuscaConfiguracao(QStringLiteral("calculo_faturamento")).toString();
    v_auditoria.clear();
    alterou_tributacao = false;
    Label16.SetCaption(v_calculo_faturamento == QLatin1String("METODO_C")
            ? QStringLiteral("Base de Cálculo Frete")
            : QStringLiteral("Valor Frete"));
}

// The rural property panel depends on the billing method first. Under "METODO_A" the customer
// needs a relationship of type 9. Under another method the company's branch decides: "FRIG" and
// "SOAP" need type 5, "AGRI" shows it without looking at the customer, and other branches hide it.
// A "SOAP" company whose customer lacks type 5 therefore gets a hidden panel and a Panel1 height
// of 128 instead of 148.
void TF_NotasFiscaisDetalhe::exibePropriedadeRural()
{
    bool exibe = false;
    if (v_calculo_faturamento == QLatin1String("METODO_A")) {
        exibe = temRelacionamento(9);
    } else {
        const QString ramo = RetornaRamoAtividade(empresaNota());
        if (ramo == QLatin1String("FRIG") || ramo == QLatin1String("SOAP"))
            exibe = temRelacionamento(5);
        else
            exibe = ramo == QLatin1String("AGRI");
    }
    panel_propriedade.SetVisible(exibe);
    Panel1.SetHeight(exibe ? 148 : 128);
    DBEdit9.SetEnabled(exibe);
    b_propriedade.SetEnabled(exibe);
}

bool TF_NotasFiscaisDetalhe::temRelacionamento(double tipoEntidade)
{
    // The customer code leads to its entity, and the entity to its relationships; one row of the
    // wanted type is enough.
    auto q
        = NovaQuery({ "SELECT /*PRG #6753*/ r.* from norva_ven.relacionamento_entidade r, "
                      "norva_ven.tipo_entidade t, norva_fin.cliente c",
                        " WHERE t.id_tipo_entidade = r.id_tipo_entidade",
                        "   AND r.id_entidade = c.id_entidade", "   AND c.codigo_cliente = :codigo_cliente",
                        "   AND t.codigo_tipo_entidade = :codigo_tipo_entidade" },
            { { "codigo_cliente", nota().FieldByName(QStringLiteral("CODIGO_CLIENTE"))->AsFloat() },
                { "codigo_tipo_entidade", tipoEntidade } });
    q->Open();
    return !q->IsEmpty();
}

void TF_NotasFiscaisDetalhe::aplicaDireitoValores()
{
    const bool autorizado = Usuario_Autorizado_Alterar_Notas();
    for (ui::DBEdit* e : { &DBEdit40, &DBEdit41 }) {
        e->SetEnabled(autorizado);
        e->SetColor(autorizado ? ui::clWhite : ui::clMenu);
    }
}

void TF_NotasFiscaisDetalhe::aplicaUtilizaNfe()
{
    auto q = NovaQuery({ "SELECT /*PRG #6753*/ P.UTILIZA_NFE FROM NORVA_VEN.PARAMETROS P",
                           " WHERE P.CODIGO_EMPRESA = :CODIGO_EMPRESA" },
        { { "CODIGO_EMPRESA", empresaNota() } });
    q->Open();
    // A company without a parameter row counts as 0, which leaves the three taxation buttons
    // enabled; only the value 1 disables them.
    utiliza_nfe = q->IsEmpty() ? 0 : q->FieldByName(QStringLiteral("UTILIZA_NFE"))->AsFloat();
    for (ui::Button* b : { &btnAdicionaTributacao, &btnModificaTributacao, &btnExcluiTributacao })
        b->SetEnabled(utiliza_nfe != 1);
}

void TF_NotasFiscaisDetalhe::habilitaCampos()
{
    alternaCabecalho(true);
}

void TF_NotasFiscaisDetalhe::desabilitaCampos()
{
    alternaCabecalho(false);
}

void TF_NotasFiscaisDetalhe::alternaCabecalho(bool habilita)
{
    const ui::TColor cor = habilita ? ui::clWindow : ui::clMenu;
    // Panel1 covers the header fields inside it. The dates sit on the body tab and DBEdit13 and
    // DBEdit29 on the transport tab, so they are switched one by one. The colour loop below also
    // names Panel1's children, because disabling the panel does not set their colour.
    for (ui::Control* c : std::initializer_list<ui::Control*> {
             &Panel1, &panel_propriedade, &DBDateEdit1, &DBDateEdit2, &DBEdit13, &DBEdit29 })
        c->SetEnabled(habilita);
    for (ui::Control* c : std::initializer_list<ui::Control*> { &DBDateEdit1, &DBDateEdit2, &DBEdit13,
             &DBEdit29, &DBEdit6, &DBEdit1, &DBEdit2, &DBEdit3, &DBEdit7, &DBEdit5 })
        c->SetColor(cor);
    for (ui::SpeedButton* b : { &b_empresa, &b_uf, &b_cliente })
        b->SetEnabled(habilita);
    if (panel_propriedade.Visible()) {
        DBEdit9.SetColor(cor);
        b_propriedade.SetEnabled(habilita);
    }
}

void TF_NotasFiscaisDetalhe::Itens1Click(ui::Component*)
{
    PageControl1.SetActivePage(&tbItensAvulsa);
}

bool TF_NotasFiscaisDetalhe::Usuario_Autorizado_Alterar_Notas()
{
    auto q = NovaQuery({ "SELECT /*PRG #6753*/ F.ALTERAR_VALOR_NOTA FROM NORVA_RH.FUNCIONARIO F",
                           " WHERE F.USERNAME = :USERNAME" },
        { { "USERNAME", RetornaUsuario().trimmed() } });
    q->Open();
    // A user with no employee row is refused, as is one whose flag holds anything but 1.
    return !q->IsEmpty() && q->FieldByName(QStringLiteral("ALTERAR_VALOR_NOTA"))->AsInteger() == 1;
}

double TF_NotasFiscaisDetalhe::ArredondaValores(double Vr, quint8 Casas)
{
    return nota_saida::ArredondaValores(Vr, Casas);
}

// Answers "N" for an empty code and for one not found among the rows with OPERACAO = 'S';
// otherwise the two columns read here go to the rule in nota_saida.
QString TF_NotasFiscaisDetalhe::obrigaNaturezaReceitaNTributada(const QString& codigoSituacaoPisCofins)
{
    if (codigoSituacaoPisCofins.isEmpty())
        return QStringLiteral("N");
    const auto campos = BuscaCamposRegistro(QStringLiteral("NORVA_FIS.SITUACAO_TRIBUTARIA_PIS_COFINS"),
        QStringLiteral("CODIGO_TIPO_TRIBUTACAO, TRIBUTADO_ALIQUOTA_ZERO"), QStringLiteral("CODIGO"),
        QStringLiteral("OPERACAO = 'S'"), codigoSituacaoPisCofins);
    if (!campos)
        return QStringLiteral("N");
    return nota_saida::naturezaReceitaObrigatoria(
        campos->ParamByName(QStringLiteral("CODIGO_TIPO_TRIBUTACAO"))->AsString(),
        campos->ParamByName(QStringLiteral("TRIBUTADO_ALIQUOTA_ZERO"))->AsString());
}

// The fields of v are both input and output: the procedure receives their current values and its
// results replace them, so the caller must fill v beforehand. The flags travel as 1 or 0, and the
// ICMS transfer mark comes from the form's own field, not from an argument.
void TF_NotasFiscaisDetalhe::CalculoIcms(double p_descontos, double p_valor_mercadoria,
    double p_total_produtos, double p_despesas_acessorias_nota, double p_valor_frete, double p_valor_ipi,
    double p_tipo_tributacao_icms, bool p_atualiza_base, bool p_atualiza_valor_imposto, ValoresIcms& v)
{
    const auto entrada = [this](const char* nome, double valor) {
        SP_CalculoIcms.ParamByName(QString::fromLatin1(nome))->SetAsFloat(valor);
    };
    entrada("p_descontos", p_descontos);
    entrada("p_valor_mercadoria", p_valor_mercadoria);
    entrada("p_total_produtos", p_total_produtos);
    entrada("p_despesas_acessorias_nota", p_despesas_acessorias_nota);
    entrada("p_valor_frete", p_valor_frete);
    entrada("p_valor_ipi", p_valor_ipi);
    entrada("p_tipo_tributacao_icms", p_tipo_tributacao_icms);
    entrada("p_atualiza_base", p_atualiza_base ? 1 : 0);
    entrada("p_atualiza_valor_imposto", p_atualiza_valor_imposto ? 1 : 0);
    entrada("p_transferencia_icms", NFE_transferencia_icms);
    // This array and the names below are paired by index, so a new value must be added at the same
    // position in both and the loop limit of 6 raised.
    double* const saidas[] = { &v.p_aliquota_icms, &v.p_reducao_icms, &v.p_base_calculo_icms,
        &v.p_valor_desconto, &v.p_despesas_acessorias_item, &v.p_valor_icms_nfe };
    const char* const nomes[] = { "p_aliquota_icms", "p_reducao_icms", "p_base_calculo_icms",
        "p_valor_desconto", "p_despesas_acessorias_item", "p_valor_icms_nfe" };
    for (int i = 0; i < 6; ++i)
        entrada(nomes[i], *saidas[i]);
    SP_CalculoIcms.ExecProc();
    for (int i = 0; i < 6; ++i)
        *saidas[i] = SP_CalculoIcms.ParamByName(QString::fromLatin1(nomes[i]))->AsFloat();
}

void TF_NotasFiscaisDetalhe::B_GravaClick(ui::Component* Sender)
{
    // The row is put into edit even if none of its fields changed, so a save that carries only
    // discount changes also starts from a row in edit.
    if (!detailgrid::EmEdicao(nota()))
        nota().Edit();
    TF_DetailGrid5::B_GravaClick(Sender);
}

void TF_NotasFiscaisDetalhe::gravaNota()
{
    if (!detailgrid::EmEdicao(nota()))
        nota().Edit();
    gravaDaGeracao();
}

void TF_NotasFiscaisDetalhe::gravaDaGeracao()
{
    // Cleared before the save so that a mark left by an earlier attempt cannot make this one
    // discard discount changes that were not written.
    m_descontosGravados = false;
    Grava();
    if (!m_descontosGravados)
        return;
    m_descontosGravados = false;
    // The cached discount changes are dropped only after Grava returns; dropping them earlier
    // would lose them if the save failed. The totals are then read again, as the discounts may
    // have altered them.
    Q_Desconto_Nota.CommitUpdates();
    abreTotais();
}

void TF_NotasFiscaisDetalhe::FormClose(ui::Component* Sender, ui::TCloseAction& Action)
{
    TF_DetailGrid5::FormClose(Sender, Action);
    // Whatever the answer: a discount row left in edit is saved with the invoice, and changed
    // taxation rows have the database validate the invoice.
    if (Q_Desconto_Nota.Active() && detailgrid::EmEdicao(Q_Desconto_Nota)) {
        // Post only moves the row into the discount cache; gravaNota then sends it to the server
        // through the OnCommit hook.
        Q_Desconto_Nota.Post();
        gravaNota();
    }
    // The mark is reset at the next opening and not here, so closing again within the same opening
    // validates again.
    if (alterou_tributacao)
        validaNota();
}

void TF_NotasFiscaisDetalhe::validaNota()
{
    // This is an anonymous block that returns no rows, hence ExecSQL and not Open.
    auto q = NovaQuery({ "BEGIN", "  NORVA_MAT.PKG_NOTA_SAIDA.VALIDAR_NOTA(:SEQUENCIAL_NOTA);", "END;" },
        { { "SEQUENCIAL_NOTA", sequencialNota() } });
    q->ExecSQL();
}
