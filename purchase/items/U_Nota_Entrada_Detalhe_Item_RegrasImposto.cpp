/*
 * Shows the ICMS, IPI and PIS/COFINS tax rules side by side, one vertical grid for each tax and
 * one grid row for each field. The constructor sets up the queries, calculated fields and grid
 * rows without opening anything. ChamaTela then stores the three rule ids and shows the form
 * modally, and FormShow opens each query with its id and lays out the group boxes. Codes are
 * turned into Portuguese text by static functions that the queries call while calculating fields.
 */
#include "purchase/items/U_Nota_Entrada_Detalhe_Item_RegrasImposto.h"

#include <utility>

#include "platform/db/Field.h"

namespace {

// In this mask mm means the month after dd, but the minutes right after hh.
constexpr auto kFormatoData = "dd/mm/yyyy hh:mm";
constexpr auto kFormatoValor = "#,0.00";

// One grid row: the dataset field, its caption and an optional display format. A null format
// leaves the field's own display. Captions hold accents and are read as UTF-8; field names are
// plain ASCII.
struct Linha {
    const char* campo;
    const char* titulo;
    const char* formato = nullptr;
};

// Rows appear in the order of the list. Each is named after its grid plus a counter from 1, so a
// grid named GridIPI gets GridIPI1, GridIPI2 and so on, which keeps names apart within the form.
// The form is passed as owner of the rows, so they are not deleted here.
void linhas(ui::Form& form, ui::DBVerticalGrid& grade, std::initializer_list<Linha> todas)
{
    int i = 0;
    for (const Linha& l : todas) {
        auto* row = new ui::DBEditorRow(&form, grade.Name() + QString::number(++i), &grade);
        row->SetFieldName(QString::fromLatin1(l.campo));
        row->SetCaption(QString::fromUtf8(l.titulo));
        if (l.formato)
            row->SetDisplayFormat(QString::fromLatin1(l.formato));
    }
}

// Goes through double and cuts the fraction, so 2.0 gives 2. Null and text that is not a number
// both give 0, a code none of the switches below lists.
int inteiro(const QVariant& v)
{
    return v.isNull() ? 0 : static_cast<int>(v.toDouble());
}

// A decoded text beside the code it comes from, filled for every row.
void decodifica(db::Dataset& d, const char* calculado, const char* origem, QString (*texto)(const QVariant&))
{
    // The raw value is passed on, nulls included, so each decoder decides what a missing code
    // shows: some return an empty text, others a default answer.
    d.FieldByName(QString::fromLatin1(calculado))
        ->SetAsString(texto(d.FieldByName(QString::fromLatin1(origem))->Value()));
}

} // namespace

TF_Nota_Entrada_Detalhe_Item_RegrasImposto::TF_Nota_Entrada_Detalhe_Item_RegrasImposto(ui::Component* AOwner)
    : ui::Form(AOwner, QStringLiteral("TF_Nota_Entrada_Detalhe_Item_RegrasImposto"))
{
    SetCaption(QStringLiteral("Regras de Impostos"));
    SetWidth(1200);
    SetHeight(640);
    BtnSair.SetCaption(QStringLiteral("&Sair"));
    // The modal result lets the button end ShowModal without a click handler.
    BtnSair.SetModalResult(ui::mrCancel);
    BtnSair.SetBounds(1100, 600, 80, 25);
    GBICMS.SetCaption(QStringLiteral("ICMS"));
    GBIPI.SetCaption(QStringLiteral("IPI"));
    GBPISCOFINS.SetCaption(QStringLiteral("PIS/COFINS"));
    // Each grid fills its group box, so resizing only has to place the boxes.
    for (ui::DBVerticalGrid* g : { &GridICMS, &GridIPI, &GridPISCOFINS })
        g->SetAlign(ui::alClient);
    GridICMS.SetDataSource(&DS_ICMS);
    GridIPI.SetDataSource(&DS_IPI);
    GridPISCOFINS.SetDataSource(&DS_PISCOFINS);
    montaICMS();
    montaIPI();
    montaPISCOFINS();
    OnShow = ui::bind(this, &TF_Nota_Entrada_Detalhe_Item_RegrasImposto::FormShow);
    DoCreate();
}

// Only an exact "D" means the double base. Null, a lower-case "d" or any other code falls to the
// single base.
QString TF_Nota_Entrada_Detalhe_Item_RegrasImposto::FormaCalculoDifal(const QVariant& codigo)
{
    return codigo.toString() == QLatin1String("D") ? QStringLiteral("Base Dupla (Por Dentro)")
                                                   : QStringLiteral("Base Única (Por Fora)");
}

// The flag comes from the outer-joined tax situation, so a rule without one gives null here and
// reads "Não".
QString TF_Nota_Entrada_Detalhe_Item_RegrasImposto::Monofasico(const QVariant& tributacaoMonofasica)
{
    return inteiro(tributacaoMonofasica) == 1 ? QStringLiteral("Sim") : QStringLiteral("Não");
}

// Null and 9 both read "Outros". Every other value, 0 included, reads as passenger transport, so a
// new reason code would need its own case here.
QString TF_Nota_Entrada_Detalhe_Item_RegrasImposto::MotivoReducaoAdRem(const QVariant& motivo)
{
    return motivo.isNull() || inteiro(motivo) == 9 ? QStringLiteral("Outros")
                                                   : QStringLiteral("Transporte coletivo de passageiros");
}

// A null or unlisted code gives an empty text, so the row stays in the grid with no value.
QString TF_Nota_Entrada_Detalhe_Item_RegrasImposto::NaturezaEstabelecimento(const QVariant& codigo)
{
    switch (inteiro(codigo)) {
    case 1:
        return QStringLiteral("Distribuidor");
    case 2:
        return QStringLiteral("Fabricante");
    case 3:
        return QStringLiteral("Operador Logístico");
    case 4:
        return QStringLiteral("Importador");
    default:
        return {};
    }
}

QString TF_Nota_Entrada_Detalhe_Item_RegrasImposto::EnquadramentoICMS(const QVariant& codigo)
{
    switch (inteiro(codigo)) {
    case 1:
        return QStringLiteral("Consumidor");
    case 2:
        return QStringLiteral("Simples Nacional");
    default:
        return {};
    }
}

// Not interchangeable with the ICMS version, although both decode a column named
// ENQUADRAMENTO_ESTABELECIMENTO: code 1 is "Consumidor" there and "Pessoa Jurídica" here.
QString TF_Nota_Entrada_Detalhe_Item_RegrasImposto::EnquadramentoPISCOFINS(const QVariant& codigo)
{
    switch (inteiro(codigo)) {
    case 1:
        return QStringLiteral("Pessoa Jurídica");
    case 2:
        return QStringLiteral("Pessoa Física");
    case 3:
        return QStringLiteral("Consumidor Final");
    default:
        return {};
    }
}

// R.* already brings ALIQUOTA_DESTINO and ALIQUOTA_AD_REM_ICMS_RET_ANT, so their null-to-zero
// versions need names of their own, ending in _0, and the grid uses those. The NCM and tax
// situation are outer joins, so a rule without them is still shown; the category is an inner join,
// and a rule without one gives no row.
void TF_Nota_Entrada_Detalhe_Item_RegrasImposto::montaICMS()
{
    Q_ICMS.SQL().Assign(
        { QStringLiteral("SELECT /*PRG #1757*/ R.*, C.DESCRICAO DESCRICAO_CATEGORIA, CF.CODIGO_NCM,"),
            QStringLiteral("       S.TRIBUTACAO_MONOFASICA,"),
            QStringLiteral("       NVL(R.ALIQUOTA_DESTINO, 0) ALIQUOTA_DESTINO_0,"),
            QStringLiteral("       NVL(R.ALIQUOTA_AD_REM_ICMS_RET_ANT, 0) ALIQUOTA_AD_REM_RET_ANT_0"),
            QStringLiteral("  FROM NORVA_FIS.PARAMETRO_IMP_ENT_ICMS R, NORVA_MAT.CATEGORIA_NOTA_ENTRADA C,"),
            QStringLiteral("       NORVA_FIS.CLASSIFICACAO_FISCAL CF, NORVA_FIS.SITUACAO_TRIBUTARIA S"),
            QStringLiteral(" WHERE C.SEQUENCIAL_CATEGORIA_ENTRADA = R.SEQUENCIAL_CATEGORIA_ENTRADA"),
            QStringLiteral("   AND CF.ID_CLASSIFICACAO_FISCAL(+) = R.ID_CLASSIFICACAO_FISCAL"),
            QStringLiteral("   AND S.CODIGO_SITUACAO_TRIBUTARIA(+) = R.CODIGO_SITUACAO_TRIBUTARIA"),
            QStringLiteral("   AND R.ID_PARAMETRO_IMP_ENT_ICMS = :id_parametro_imp_ent_icms") });
    // These names must match the ones written in OnCalcFields and listed in the grid. The width of
    // 60 leaves room for the longest text, "Transporte coletivo de passageiros", at 34 characters.
    for (const char* n : { "NATUREZA_TEXTO", "ENQUADRAMENTO_TEXTO", "MONOFASICO_TEXTO", "MOTIVO_AD_REM_TEXTO",
             "DIFAL_FORMA_CALCULO_TEXTO" })
        Q_ICMS.AddCalcField(QString::fromLatin1(n), db::FieldType::String, 60);
    // Captures nothing, since the decoders are static and work only on the value passed to them.
    Q_ICMS.OnCalcFields = [](db::Dataset& d) {
        decodifica(d, "NATUREZA_TEXTO", "NATUREZA_ESTABELECIMENTO", &NaturezaEstabelecimento);
        decodifica(d, "ENQUADRAMENTO_TEXTO", "ENQUADRAMENTO_ESTABELECIMENTO", &EnquadramentoICMS);
        decodifica(d, "MONOFASICO_TEXTO", "TRIBUTACAO_MONOFASICA", &Monofasico);
        decodifica(d, "MOTIVO_AD_REM_TEXTO", "MOTIVO_REDUCAO_AD_REM", &MotivoReducaoAdRem);
        decodifica(d, "DIFAL_FORMA_CALCULO_TEXTO", "DIFAL_FORMA_CALCULO", &FormaCalculoDifal);
    };
    // Where a code has a decoded text, the grid takes the text field and not the code. A column
    // added to the rule table arrives through R.* but is not displayed until it is listed here.
    linhas(*this, GridICMS,
        { { "ID_PARAMETRO_IMP_ENT_ICMS", "Código Regra" },
            { "SEQUENCIAL_CATEGORIA_ENTRADA", "Código Categoria" }, { "DESCRICAO_CATEGORIA", "Categoria" },
            { "UF_ORIGEM", "UF Origem" }, { "UF_DESTINO", "UF Destino" },
            { "NATUREZA_TEXTO", "Natureza Estabelecimento" }, { "ENQUADRAMENTO_TEXTO", "Enquadramento" },
            { "CODIGO_NCM", "NCM" }, { "DATA_INICIAL", "Data Inicial", kFormatoData },
            { "DATA_FINAL", "Data Final", kFormatoData }, { "CODIGO_NATUREZA_OPERACAO", "CFOP" },
            { "CODIGO_SITUACAO_TRIBUTARIA", "CST" }, { "MONOFASICO_TEXTO", "Monofásico" },
            { "ALIQUOTA", "Alíquota", kFormatoValor },
            { "ALIQUOTA_REDUCAO", "Alíquota Redução", kFormatoValor },
            { "PERC_ST_INTERNO", "% ST Interno", kFormatoValor },
            { "PERC_ST_MVA", "% ST MVA", kFormatoValor },
            { "PERC_ST_REDUCAO", "% ST Redução", kFormatoValor },
            { "ALIQUOTA_DIFERIMENTO", "Alíquota Diferimento", kFormatoValor },
            { "ALIQUOTA_DIFERENCIAL", "Alíquota Diferencial", kFormatoValor },
            { "ALIQUOTA_ORIGEM", "Alíquota Origem", kFormatoValor },
            { "ALIQUOTA_ICMS_INTERNO", "Alíquota ICMS Interno", kFormatoValor },
            { "ALIQUOTA_DESTINO_0", "Alíquota Destino", kFormatoValor },
            { "ALIQUOTA_AD_REM_RET_ANT_0", "Alíquota Ad Rem Retido Anteriormente", kFormatoValor },
            { "MOTIVO_AD_REM_TEXTO", "Motivo Redução Ad Rem" },
            { "DIFAL_FORMA_CALCULO_TEXTO", "Forma Cálculo DIFAL" }, { "CREDITA_ICMS", "Credita ICMS" },
            { "CREDITA_ICMS_ST", "Credita ICMS ST" }, { "CREDITA_DIFERENCIAL_ALIQUOTA", "Credita DIFAL" },
            { "FORMATO_ICMS_ST_RETIDO", "Formato ICMS ST Retido" }, { "USUARIO_CRIACAO", "Usuário Criação" },
            { "DATA_CRIACAO", "Data Criação", kFormatoData }, { "USUARIO_ALTERACAO", "Usuário Alteração" },
            { "DATA_ALTERACAO", "Data Alteração", kFormatoData } });
}

// Supplier and NCM are outer joins, so a rule that names neither still appears, with those rows
// empty. No code is decoded here: CREDITA_IPI and DEBITA_IPI are shown as stored.
void TF_Nota_Entrada_Detalhe_Item_RegrasImposto::montaIPI()
{
    Q_IPI.SQL().Assign(
        { QStringLiteral("SELECT /*PRG #1757*/ R.*, C.DESCRICAO DESCRICAO_CATEGORIA, F.RAZAO_SOCIAL, F.CGC,"),
            QStringLiteral("       CF.CODIGO_NCM"),
            QStringLiteral("  FROM NORVA_FIS.PARAMETRO_IMP_ENT_IPI R, NORVA_MAT.CATEGORIA_NOTA_ENTRADA C,"),
            QStringLiteral("       NORVA_MAT.FORNECEDOR F, NORVA_FIS.CLASSIFICACAO_FISCAL CF"),
            QStringLiteral(" WHERE C.SEQUENCIAL_CATEGORIA_ENTRADA = R.SEQUENCIAL_CATEGORIA_ENTRADA"),
            QStringLiteral("   AND F.ID_ENTIDADE(+) = R.ID_ENTIDADE"),
            QStringLiteral("   AND CF.ID_CLASSIFICACAO_FISCAL(+) = R.ID_CLASSIFICACAO_FISCAL"),
            QStringLiteral("   AND R.ID_PARAMETRO_IMP_ENT_IPI = :id_parametro_imp_ent_ipi") });
    linhas(*this, GridIPI,
        { { "ID_PARAMETRO_IMP_ENT_IPI", "Código Regra" },
            { "SEQUENCIAL_CATEGORIA_ENTRADA", "Código Categoria" }, { "DESCRICAO_CATEGORIA", "Categoria" },
            { "RAZAO_SOCIAL", "Fornecedor" }, { "CGC", "CNPJ/CPF" }, { "CODIGO_NCM", "NCM" },
            { "DATA_INICIAL", "Data Inicial", kFormatoData }, { "DATA_FINAL", "Data Final", kFormatoData },
            { "CODIGO_SITUACAO_TRIBUTARIA", "CST" }, { "ALIQUOTA", "Alíquota", kFormatoValor },
            { "CREDITA_IPI", "Credita IPI" }, { "DEBITA_IPI", "Debita IPI" },
            { "USUARIO_CRIACAO", "Usuário Criação" }, { "DATA_CRIACAO", "Data Criação", kFormatoData },
            { "USUARIO_ALTERACAO", "Usuário Alteração" },
            { "DATA_ALTERACAO", "Data Alteração", kFormatoData } });
}

// Built like the IPI query, plus one calculated field for the establishment's classification.
void TF_Nota_Entrada_Detalhe_Item_RegrasImposto::montaPISCOFINS()
{
    Q_PISCOFINS.SQL().Assign(
        { QStringLiteral("SELECT /*PRG #1757*/ R.*, C.DESCRICAO DESCRICAO_CATEGORIA, F.RAZAO_SOCIAL, F.CGC,"),
            QStringLiteral("       CF.CODIGO_NCM"),
            QStringLiteral(
                "  FROM NORVA_FIS.PARAMETRO_IMP_ENT_PISCOFINS R, NORVA_MAT.CATEGORIA_NOTA_ENTRADA C,"),
            QStringLiteral("       NORVA_MAT.FORNECEDOR F, NORVA_FIS.CLASSIFICACAO_FISCAL CF"),
            QStringLiteral(" WHERE C.SEQUENCIAL_CATEGORIA_ENTRADA = R.SEQUENCIAL_CATEGORIA_ENTRADA"),
            QStringLiteral("   AND F.ID_ENTIDADE(+) = R.ID_ENTIDADE"),
            QStringLiteral("   AND CF.ID_CLASSIFICACAO_FISCAL(+) = R.ID_CLASSIFICACAO_FISCAL"),
            QStringLiteral("   AND R.ID_PARAMETRO_IMP_ENT_PISCOFINS = :id_parametro_imp_ent_piscofins") });
    // Added while the query is still closed, because the field has to exist before the first
    // record is calculated.
    Q_PISCOFINS.AddCalcField(QStringLiteral("ENQUADRAMENTO_TEXTO"), db::FieldType::String, 60);
    Q_PISCOFINS.OnCalcFields = [](db::Dataset& d) {
        decodifica(d, "ENQUADRAMENTO_TEXTO", "ENQUADRAMENTO_ESTABELECIMENTO", &EnquadramentoPISCOFINS);
    };
    linhas(*this, GridPISCOFINS,
        { { "ID_PARAMETRO_IMP_ENT_PISCOFINS", "Código Regra" },
            { "SEQUENCIAL_CATEGORIA_ENTRADA", "Código Categoria" }, { "DESCRICAO_CATEGORIA", "Categoria" },
            { "ENQUADRAMENTO_TEXTO", "Enquadramento" }, { "RAZAO_SOCIAL", "Fornecedor" },
            { "CGC", "CNPJ/CPF" }, { "CODIGO_NCM", "NCM" }, { "DATA_INICIAL", "Data Inicial", kFormatoData },
            { "DATA_FINAL", "Data Final", kFormatoData }, { "CODIGO_BASE_CREDITO", "Base Crédito" },
            { "CODIGO_TIPO_CREDITO", "Tipo Crédito" }, { "CODIGO_SITUACAO_TRIBUTARIA", "CST" },
            { "ALIQUOTA_PIS", "Alíquota PIS", kFormatoValor },
            { "ALIQUOTA_COFINS", "Alíquota COFINS", kFormatoValor },
            { "CREDITO_PRESUMIDO", "Crédito Presumido", kFormatoValor }, { "CREDITA_PIS", "Credita PIS" },
            { "CREDITA_COFINS", "Credita COFINS" }, { "USUARIO_CRIACAO", "Usuário Criação" },
            { "DATA_CRIACAO", "Data Criação", kFormatoData }, { "USUARIO_ALTERACAO", "Usuário Alteração" },
            { "DATA_ALTERACAO", "Data Alteração", kFormatoData } });
}

// Closes first so that the new id takes effect when the form is shown again. An id that matches no
// rule opens an empty result, leaving that grid without values while the other two still fill.
void TF_Nota_Entrada_Detalhe_Item_RegrasImposto::abre(OwnedQuery& q, const char* parametro, double id)
{
    q.Close();
    q.ParamByName(QString::fromLatin1(parametro))->SetAsFloat(id);
    q.Open();
}

void TF_Nota_Entrada_Detalhe_Item_RegrasImposto::FormShow(ui::Component* Sender)
{
    abre(Q_ICMS, "id_parametro_imp_ent_icms", vID_ParametroICMS);
    abre(Q_IPI, "id_parametro_imp_ent_ipi", vID_ParametroIPI);
    abre(Q_PISCOFINS, "id_parametro_imp_ent_piscofins", vID_ParametroPISCOFINS);
    // Called directly so that the boxes are placed before the person sees the form, even if its
    // size never changes.
    FormResize(Sender);
}

void TF_Nota_Entrada_Detalhe_Item_RegrasImposto::FormResize(ui::Component*)
{
    // With the initial width of 1200 this gives (1200 - 100) / 3 - 30 = 336, and 386 for the ICMS
    // box, which gets 50 more. The boxes then start at 8, 402 and 746, and the last ends at 1082.
    const int largura = (Width() - 100) / 3 - 30;
    GBPISCOFINS.SetWidth(largura);
    GBIPI.SetWidth(largura);
    GBICMS.SetWidth(largura + 50);
    // Placed from left to right, because each box takes its position from the one before. The 60
    // taken off the height leaves a strip below for the exit button: at 640 the boxes end at 588
    // and the button starts at 600.
    GBICMS.SetBounds(8, 8, largura + 50, Height() - 60);
    GBIPI.SetBounds(GBICMS.Left() + GBICMS.Width() + 8, 8, largura, Height() - 60);
    GBPISCOFINS.SetBounds(GBIPI.Left() + GBIPI.Width() + 8, 8, largura, Height() - 60);
}

// The ids must be stored before ShowModal, because FormShow reads them from the members while the
// modal call is still running. The call returns once the person leaves the form.
void TF_Nota_Entrada_Detalhe_Item_RegrasImposto::ChamaTela(
    double ID_ParametroICMS, double ID_ParametroIPI, double ID_ParametroPISCOFINS)
{
    vID_ParametroICMS = ID_ParametroICMS;
    vID_ParametroIPI = ID_ParametroIPI;
    vID_ParametroPISCOFINS = ID_ParametroPISCOFINS;
    ShowModal();
    Close();
}
