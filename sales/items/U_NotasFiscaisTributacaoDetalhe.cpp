#include "sales/items/U_NotasFiscaisTributacaoDetalhe.h"

#include "frame/U_NORVA.h"
#include "frame/U_NORVA_Controles.h"
#include "platform/db/DataSource.h"
#include "platform/db/Field.h"
#include "platform/text/Decimal.h"
#include "platform/ui/Keys.h"
#include "sales/items/PesquisaItemSaida.h"
#include "sales/items/TelaItemSaida.h"

using namespace tela_item_saida;

TF_NotasFiscaisTributacaoDetalhe::TF_NotasFiscaisTributacaoDetalhe(
    ui::Component* AOwner, ContextoNotaSaida& nota, db::DataSource& fonte)
    : TF_DetailGrid5(AOwner, QStringLiteral("TF_NotasFiscaisTributacaoDetalhe"))
    , m_nota(nota)
{
    SetName(QStringLiteral("F_NotasFiscaisTributacaoDetalhe"));
    SetCaption(QStringLiteral("Detalhe Tributação de Impostos"));
    SetBounds(0, 0, 620, 330);
    SetPosition(ui::poScreenCenter);
    B_Novo.SetVisible(false);
    Novo1.SetVisible(false);
    montaTela(fonte);
    SetActiveControl(&DBEdit1);
    OnShow = ui::bind(this, &TF_NotasFiscaisTributacaoDetalhe::FormShow);
    B_Grava.OnClick = ui::bind(this, &TF_NotasFiscaisTributacaoDetalhe::B_GravaClick);
    Grava1.OnClick = ui::bind(this, &TF_NotasFiscaisTributacaoDetalhe::B_GravaClick);
    DoCreate();
}

void TF_NotasFiscaisTributacaoDetalhe::montaTela(db::DataSource& fonte)
{
    Panel1.SetAlign(ui::alClient);
    rotulo(this, Panel1, "Natureza Operação", 8, 10, 130);
    DBEdit1.SetBounds(140, 10, 80, kAltura);
    liga(DBEdit1, fonte, "CODIGO_NATUREZA_OPERACAO");
    btnNatureza.SetCaption(QStringLiteral("..."));
    btnNatureza.SetHint(QStringLiteral("Pesquisa (F3)"));
    btnNatureza.SetBounds(222, 10, 22, kAltura);
    DBTextNatureza.SetBounds(250, 13, 350, kAltura - 4);
    liga(DBTextNatureza, fonte, "NOME");
    rotulo(this, Panel1, "Imposto", 8, 38, 130);
    DBEdit3.SetBounds(140, 38, 80, kAltura);
    liga(DBEdit3, fonte, "CODIGO_TIPO_IMPOSTO");
    b_imposto.SetCaption(QStringLiteral("..."));
    b_imposto.SetHint(QStringLiteral("Pesquisa (F3)"));
    b_imposto.SetBounds(222, 38, 22, kAltura);
    DBTextImposto.SetBounds(250, 41, 350, kAltura - 4);
    liga(DBTextImposto, fonte, "DESCRICAO_TIPO_IMPOSTO");
    AdrockDBRadioGroup2.SetCaption(QStringLiteral("Tipo"));
    AdrockDBRadioGroup2.SetBounds(8, 66, 592, 48);
    AdrockDBRadioGroup2.SetItems({ QStringLiteral("Tributado"), QStringLiteral("Isentas"),
        QStringLiteral("Outras"), QStringLiteral("Substituição Tributária") });
    AdrockDBRadioGroup2.SetValues(
        { QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("5") });
    AdrockDBRadioGroup2.SetColumns(4);
    liga(AdrockDBRadioGroup2, fonte, "CODIGO_TIPO_TRIBUTACAO");
    lblBase.SetCaption(QStringLiteral("Base Cálculo"));
    lblBase.SetBounds(8, 125, 130, kAltura - 4);
    DBEdit4.SetBounds(140, 122, 130, kAltura);
    liga(DBEdit4, fonte, "BASE_CALCULO");
    rotulo(this, Panel1, "Alíquota %", 290, 122, 130);
    DBEdit5.SetBounds(422, 122, 90, kAltura);
    liga(DBEdit5, fonte, "ALIQUOTA");
    rotulo(this, Panel1, "Valor", 8, 150, 130);
    DBEdit6.SetBounds(140, 150, 130, kAltura);
    liga(DBEdit6, fonte, "IMPOSTO_DEBITADO");
    rotulo(this, Panel1, "Alíquota Correspondente %", 290, 150, 130);
    DBEdit10.SetBounds(422, 150, 90, kAltura);
    liga(DBEdit10, fonte, "ALIQUOTA_ICMS_CORRESP");
    rotulo(this, Panel1, "Observações", 8, 178, 130);
    DBEdit7.SetBounds(140, 178, 460, kAltura);
    liga(DBEdit7, fonte, "OBSERVACOES");

    btnNatureza.OnClick = ui::bind(this, &TF_NotasFiscaisTributacaoDetalhe::btnNaturezaClick);
    f3(DBEdit1, btnNatureza);
    DBEdit1.OnExit = ui::bind(this, &TF_NotasFiscaisTributacaoDetalhe::DBEdit1Exit);
    b_imposto.OnClick = ui::bind(this, &TF_NotasFiscaisTributacaoDetalhe::b_impostoClick);
    f3(DBEdit3, b_imposto);
    DBEdit3.OnExit = ui::bind(this, &TF_NotasFiscaisTributacaoDetalhe::DBEdit3Exit);
    AdrockDBRadioGroup2.OnClick = ui::bind(this, &TF_NotasFiscaisTributacaoDetalhe::AdrockDBRadioGroup2Click);
    DBEdit5.OnChange = ui::bind(this, &TF_NotasFiscaisTributacaoDetalhe::DBEdit5Change);
}

db::Dataset& TF_NotasFiscaisTributacaoDetalhe::linha() const
{
    return *MainTable;
}

bool TF_NotasFiscaisTributacaoDetalhe::emEdicao() const
{
    return MainTable && detailgrid::EmEdicao(*MainTable);
}

void TF_NotasFiscaisTributacaoDetalhe::poeValor(const char* campo, const QVariant& valor)
{
    if (emEdicao())
        linha().FieldByName(QString::fromLatin1(campo))->SetValue(valor);
}

void TF_NotasFiscaisTributacaoDetalhe::habilita(ui::DBEdit& edit, bool habilitado)
{
    edit.SetEnabled(habilitado);
    edit.SetColor(habilitado ? ui::clWindow : ui::clMenu);
}

void TF_NotasFiscaisTributacaoDetalhe::captionBase(int tipo)
{
    lblBase.SetCaption(tipo == Isentas ? QStringLiteral("Valor Isentas")
            : tipo == Outras           ? QStringLiteral("Valor Outras")
                                       : QStringLiteral("Base Cálculo"));
}

void TF_NotasFiscaisTributacaoDetalhe::aliquotaCorrespondente(bool habilitada)
{
    habilita(DBEdit10, habilitada);
    if (!habilitada)
        poeValor("ALIQUOTA_ICMS_CORRESP", QVariant());
}

void TF_NotasFiscaisTributacaoDetalhe::FormShow(ui::Component* Sender)
{
    FirstTabField = &DBEdit1;
    TF_DetailGrid5::FormShow(Sender);
    HabilitaDesabilita();
}

void TF_NotasFiscaisTributacaoDetalhe::HabilitaDesabilita()
{
    const int tipo = AdrockDBRadioGroup2.ItemIndex();
    captionBase(tipo);
    habilita(DBEdit5, tipo == Tributado);
    habilita(DBEdit6, tipo == Tributado || tipo == Substituicao);
    db::Field* imposto = linha().FieldByName(QStringLiteral("CODIGO_TIPO_IMPOSTO"));
    const int codigo = imposto->IsNull() ? 0 : imposto->AsInteger();
    if (codigo == 1 || codigo == 2)
        habilita(DBEdit10, tipo == Isentas || tipo == Outras);
    // Only ICMS itself has a substitution.
    if (codigo != 0 && codigo != 1) {
        if (tipo == Substituicao) {
            poeValor("CODIGO_TIPO_TRIBUTACAO", 1);
            HabilitaDesabilita();
        }
        AdrockDBRadioGroup2.SetItemEnabled(Substituicao, false);
    } else {
        AdrockDBRadioGroup2.SetItemEnabled(Substituicao, true);
    }
}

void TF_NotasFiscaisTributacaoDetalhe::AdrockDBRadioGroup2Click(ui::Component*)
{
    const int tipo = AdrockDBRadioGroup2.ItemIndex();
    const QString imposto = DBEdit3.Text().trimmed();
    const bool icms = imposto == QLatin1String("1") || imposto == QLatin1String("2");
    aliquotaCorrespondente(icms && (tipo == Isentas || tipo == Outras));
    captionBase(tipo);
    switch (tipo) {
    case Tributado:
        habilita(DBEdit5, true);
        habilita(DBEdit6, true);
        break;
    case Isentas:
        poeValor("IMPOSTO_DEBITADO", 0);
        poeValor("ALIQUOTA", 0);
        habilita(DBEdit5, false);
        habilita(DBEdit6, false);
        break;
    case Outras:
        poeValor("IMPOSTO_DEBITADO", 0);
        poeValor("ALIQUOTA", 0);
        habilita(DBEdit6, false);
        break;
    case Substituicao:
        habilita(DBEdit5, false);
        habilita(DBEdit6, true);
        break;
    }
}

// The amount follows the rate as it is typed, on a stored row only: a new row keeps what the
// clerk typed.
void TF_NotasFiscaisTributacaoDetalhe::DBEdit5Change(ui::Component*)
{
    if (!MainTable || MainTable->State() != db::DataSetState::Edit)
        return;
    db::Field* tipo = linha().FieldByName(QStringLiteral("CODIGO_TIPO_TRIBUTACAO"));
    if (tipo->IsNull() || tipo->AsInteger() != 1) {
        poeValor("IMPOSTO_DEBITADO", 0);
        return;
    }
    text::Decimal aliquota;
    try {
        aliquota = text::Decimal::parse(DBEdit5.Text().trimmed());
    } catch (const std::exception&) {
        return; // a rate being typed that does not read as a number yet
    }
    const text::Decimal base = linha().FieldByName(QStringLiteral("BASE_CALCULO"))->AsDecimal();
    linha()
        .FieldByName(QStringLiteral("IMPOSTO_DEBITADO"))
        ->SetAsDecimal(aliquota * base * text::Decimal::fromCoefficient(1, 2));
}

void TF_NotasFiscaisTributacaoDetalhe::btnNaturezaClick(ui::Component*)
{
    const db::Dataset& nota = m_nota.NotaSaida();
    const QString ufEmpresa = nota.FieldByName(QStringLiteral("UF_EMPRESA"))->AsString();
    const QString ufCliente = nota.FieldByName(QStringLiteral("ESTADO_CLIENTE"))->AsString();
    const QString tipo = ufEmpresa == ufCliente ? QStringLiteral("DE")
        : ufCliente == QLatin1String("EX")      ? QStringLiteral("EI")
                                                : QStringLiteral("FE");
    // The kind comes from the fixed list above, never from what was typed.
    const QString sql
        = QStringLiteral("SELECT /*PRG #6755*/ N.NOME \"Nome\", N.CODIGO_NATUREZA_OPERACAO \"Código\"\n"
                         "  FROM NORVA_MAT.NATUREZA_OPERACAO N\n"
                         " WHERE N.TIPO_NATUREZA = '%1'\n"
                         "   AND N.OPERACAO = 'S'\n"
                         " ORDER BY N.NOME")
              .arg(tipo);
    if (PesquisaItemSaida(DBEdit1, linha(), sql, 2, pgWordSearch))
        DBEdit1Exit(&DBEdit1);
}

void TF_NotasFiscaisTributacaoDetalhe::DBEdit1Exit(ui::Component*)
{
    const QVariant codigo = linha().FieldByName(QStringLiteral("CODIGO_NATUREZA_OPERACAO"))->Value();
    if (codigo.isNull())
        return;
    PoeDescricaoItemSaida(linha(), QStringLiteral("NOME"),
        BuscaValorCampo(QStringLiteral("norva_mat.natureza_operacao"), QStringLiteral("nome"),
            QStringLiteral("codigo_natureza_operacao"), QString(), codigo));
}

void TF_NotasFiscaisTributacaoDetalhe::b_impostoClick(ui::Component*)
{
    // The company code is a number read from the invoice row, written as one.
    const double empresa = m_nota.NotaSaida().FieldByName(QStringLiteral("CODIGO_EMPRESA"))->AsFloat();
    const QString sql
        = QStringLiteral("SELECT /*PRG #6755*/ T.CODIGO_TIPO_IMPOSTO \"Código\", T.DESCRICAO \"Nome\"\n"
                         "  FROM NORVA_FIS.TIPO_IMPOSTO T, NORVA_FIS.EMPRESA E, NORVA_FIS.PAIS P,\n"
                         "       NORVA_FIS.PAIS_TIPO_IMPOSTO PT\n"
                         " WHERE T.SAIDA = 1\n"
                         "   AND E.ID_PAIS = P.ID_PAIS\n"
                         "   AND PT.ID_PAIS = P.ID_PAIS\n"
                         "   AND PT.CODIGO_TIPO_IMPOSTO = T.CODIGO_TIPO_IMPOSTO\n"
                         "   AND E.CODIGO_EMPRESA = %1")
              .arg(QString::number(empresa, 'f', 0));
    if (PesquisaItemSaida(DBEdit3, linha(), sql, 1, pgSingle))
        DBEdit3Exit(&DBEdit3);
}

void TF_NotasFiscaisTributacaoDetalhe::DBEdit3Exit(ui::Component*)
{
    const QVariant codigo = linha().FieldByName(QStringLiteral("CODIGO_TIPO_IMPOSTO"))->Value();
    PoeDescricaoItemSaida(linha(), QStringLiteral("DESCRICAO_TIPO_IMPOSTO"),
        codigo.isNull()
            ? QVariant()
            : BuscaValorCampo(QStringLiteral("NORVA_FIS.Tipo_Imposto"), QStringLiteral("Descricao"),
                QStringLiteral("Codigo_Tipo_Imposto"), QString(), codigo));
    HabilitaDesabilita();
}

void TF_NotasFiscaisTributacaoDetalhe::B_GravaClick(ui::Component* Sender)
{
    SetActiveControl(nullptr);
    if (MainTable && (MainTable->UpdatesPending() || RegistroAlterado(MainTable)))
        m_nota.MarcaTributacaoAlterada();
    TF_DetailGrid5::B_GravaClick(Sender);
}
