/*
 * Prints the transit guide or the sanitary certificate of one invoice on a dot-matrix printer.
 * Showing the form loads the company's defaults; a click then opens the report query, sets the
 * page geometry, opens the printer and hands over to a layout function. Which layout runs is a
 * configured name, resolved through the export table given to the constructor. The layouts work on
 * the form's fields and open queries through F_Rel_Nota_Avulsa_Certificado_Inspecao, so the
 * queries must be open before a layout is called.
 */
#include "edoc/documents/CertificadoNotaAvulsa.h"

#include <stdexcept>

#include "edoc/documents/CertificadoNotaAvulsaFormulario.h"
#include "edoc/documents/GeometriaCertificado.h"
#include "platform/core/Abort.h"
#include "platform/db/Field.h"
#include "platform/ui/Dialogs.h"

// Fills the report query's text; the flag selects the variant with the inspection code. Declared
// here because its definition lives outside this translation unit's own code.
void SqlRelatorioCertificado(db::Lines& sql, bool comCodigoSif);

namespace {

// The layout cannot be reached: no export name configured, no module library, or no export of
// that name in it.
class ErroCarregandoDll : public std::runtime_error {
public:
    // The text is not shown to the user: chamaLayout catches this type and displays the message of
    // the document being printed.
    ErroCarregandoDll()
        : std::runtime_error("erro tratado")
    {
    }
};

const char kParametroGuia[] = "imprime_guia_transito";
const char kParametroCertificado[] = "imprime_certificado_inspecao";
// The guide layout that reads the report query with the product code and inspection number.
const char kGuiaCodigoSif[] = "ex_impressao_guia_transito_dravo";

// An unset or blank setting comes back as an empty string, which chamaLayout treats as no layout.
QString parametro(const char* nome)
{
    return BuscaConfiguracao(QString::fromLatin1(nome)).toString().trimmed();
}

// Does not return: after the message it throws ui::Abort, so callers may read the first row after
// this check without testing again.
void semProdutos()
{
    ui::MessageDlg(QStringLiteral("Não há produtos para imprimir!"), ui::mtError, ui::mbOK);
    throw ui::Abort();
}

// The caption is decoded as UTF-8 because the literals contain accents. The size is fixed at 150
// by 16, so a longer caption has to be widened by the caller.
void rotulo(ui::Label& label, const char* caption, int left, int top, ui::Control* focus = nullptr)
{
    label.SetCaption(QString::fromUtf8(caption));
    label.SetBounds(left, top, 150, 16);
    if (focus)
        label.SetFocusControl(focus);
}

} // namespace

TF_Rel_Nota_Avulsa_Certificado_Inspecao::TF_Rel_Nota_Avulsa_Certificado_Inspecao(
    ui::Component* AOwner, NotaAvulsaCertificado nota, TabelaExportacoesModulo exportacoes)
    : TF_Print_Form(AOwner, QStringLiteral("TF_Rel_Nota_Avulsa_Certificado_Inspecao"),
        QStringLiteral("F_Rel_Nota_Avulsa_Certificado_Inspecao"))
    , m_nota(std::move(nota))
    , m_exportacoes(std::move(exportacoes))
    , m_formulario(std::make_unique<Formulario>(*this))
{
    // The pointer is set before the components are built and before DoCreate. m_formulario owns
    // the object; this is the handle whose address the layouts receive.
    F_Rel_Nota_Avulsa_Certificado_Inspecao = m_formulario.get();
    montaComponentes();
    DoCreate();
}

// Defined here, where the included header makes Formulario a complete type, as the unique_ptr
// needs in order to delete it.
TF_Rel_Nota_Avulsa_Certificado_Inspecao::~TF_Rel_Nota_Avulsa_Certificado_Inspecao() = default;

void TF_Rel_Nota_Avulsa_Certificado_Inspecao::montaComponentes()
{
    SetCaption(QStringLiteral("Parâmetros de Impressão do Certificado / Guia"));
    SetBounds(0, 0, 560, 470);
    // Both texts are prepared up front; Q_RelatorioMirvelo serves as the store for the second one,
    // copied into Q_Relatorio when the guide layout calls for it.
    SqlRelatorioCertificado(Q_Relatorio.SQL(), false);
    SqlRelatorioCertificado(Q_RelatorioMirvelo.SQL(), true);
    Q_Verifica_Imprime_Dados.SQL().Add("SELECT IMPRIME_DADOS_CERTIFICADO, CODIGO_EMPRESA");
    Q_Verifica_Imprime_Dados.SQL().Add("  FROM NORVA_VEN.PARAMETROS");
    Q_Verifica_Imprime_Dados.SQL().Add(" WHERE CODIGO_EMPRESA = :CODIGO_EMPRESA");
    // Null settings fall back in the query itself: series 1, 0 degrees, 3 copies. That covers a
    // row with empty columns, not a company without a row.
    Q_Parametro_Impressao.SQL().Add("SELECT /*PRG#6005*/ NVL(SERIE_CERTIFICADO, 1) SERIE,");
    Q_Parametro_Impressao.SQL().Add("       NVL(GRAUS_CERTIFICADO, 0) GRAUS,");
    Q_Parametro_Impressao.SQL().Add("       NVL(VIAS_CERTIFICADO, 3) VIAS,");
    Q_Parametro_Impressao.SQL().Add("       INFORMAR_NUMERO_SIF");
    Q_Parametro_Impressao.SQL().Add("  FROM NORVA_VEN.PARAMETROS");
    Q_Parametro_Impressao.SQL().Add(" WHERE CODIGO_EMPRESA = :CODIGO_EMPRESA");

    rgTipoDocumento.SetCaption(QStringLiteral("Tipo Documento"));
    // The order is significant: B_VisualizaClick takes index 0 as the guide and index 1 as the
    // certificate.
    rgTipoDocumento.SetItems({ QStringLiteral("Guia Trânsito"), QStringLiteral("Certificado Sanitário") });
    rgTipoDocumento.SetColumns(2);
    rgTipoDocumento.SetBounds(16, 56, 520, 44);

    rotulo(Label4, "Série", 16, 112, &edSerie);
    edSerie.SetBounds(16, 130, 60, 22);
    // Remains in the field when the company has no parameter row, as does the 0 for the degrees
    // below.
    edSerie.SetText(QStringLiteral("1"));
    rotulo(Label5, "Graus", 96, 112, &edGrau1);
    edGrau1.SetBounds(96, 130, 50, 22);
    edGrau1.SetText(QStringLiteral("0"));
    edGrau2.SetBounds(150, 130, 70, 22);
    edGrau2.SetText(QStringLiteral("GRAUS"));
    rotulo(Label6, "Vias", 240, 112, &edVias);
    edVias.SetBounds(240, 130, 60, 22);
    edVias.SetDecimals(0);
    rotulo(LblSIF, "SIF", 320, 112, &EdtSif);
    EdtSif.SetBounds(320, 130, 100, 22);

    rotulo(Label1, "Meio Transporte", 16, 164, &edMeioTransporte);
    edMeioTransporte.SetBounds(16, 182, 200, 22);
    edMeioTransporte.SetCharCase(ui::ecUpperCase);
    rotulo(Label2, "Placa", 232, 164, &edPlaca);
    edPlaca.SetBounds(232, 182, 100, 22);
    edPlaca.SetCharCase(ui::ecUpperCase);
    rotulo(Label3, "Número Lacre", 348, 164, &edNumeroLacre);
    edNumeroLacre.SetBounds(348, 182, 100, 22);
    rotulo(Label8, "Hora Lacre", 464, 164, &AdrockDateTimeEdit3);
    AdrockDateTimeEdit3.SetKind(ui::dtkTime);
    AdrockDateTimeEdit3.SetBounds(464, 182, 72, 22);
    AdrockDateTimeEdit3.SetTime(QTime(0, 0));

    rotulo(Label10, "Estabelecimento de Origem", 16, 216, &edtEstabelecimentoOrigem);
    // The caption is longer than the 150 that rotulo gives it.
    Label10.SetWidth(250);
    edtEstabelecimentoOrigem.SetBounds(16, 234, 520, 22);
    edtEstabelecimentoOrigem.SetCharCase(ui::ecUpperCase);

    rotulo(Label7, "Observações", 16, 268, &Memo1);
    Memo1.SetBounds(16, 286, 520, 130);
    Memo1.Font().SetName(QStringLiteral("Courier New"));
    Label9.SetCaption(QString());
    Label9.SetBounds(16, 424, 520, 16);

    // Epson profile: 44 lines of 142 columns, six lines an inch, 17 characters an inch.
    ImpressoraMatricial1.TamanhoQteLinhas = 44;
    // Starting values only: imprimeGuia narrows the page to 136 columns, and the geometry of the
    // chosen layout is applied on top before printing.
    ImpressoraMatricial1.TamanhoQteColunas = 142;
    ImpressoraMatricial1.TamanhoQteLPP = dotmatrix::TLpp::Seis;
    ImpressoraMatricial1.FonteTamanhoPadrao = dotmatrix::TTamanhoFonte::S17cpp;
    ImpressoraMatricial1.UsaGerenciadorImpr = true;
    ImpressoraMatricial1.OpcoesPreview.Preview = false;
}

void TF_Rel_Nota_Avulsa_Certificado_Inspecao::FormShow(ui::Component* Sender)
{
    // The base class goes first, then the defaults are loaded. This happens on every show, so what
    // was typed into these fields earlier is replaced when the company has a parameter row.
    TF_Print_Form::FormShow(Sender);
    abreParametros();
}

// The series, degrees and copies of the invoice's company; the inspection number when the company
// asks for it. The check of printed data stays open for the layouts.
void TF_Rel_Nota_Avulsa_Certificado_Inspecao::abreParametros()
{
    // Closed before rebinding so that a form shown again reads fresh rows for the invoice's
    // company.
    for (db::Query* q : { &Q_Verifica_Imprime_Dados, &Q_Parametro_Impressao }) {
        q->Close();
        q->ParamByName(QStringLiteral("CODIGO_EMPRESA"))->SetValue(m_nota.codigoEmpresa);
        q->Open();
    }
    db::Query& p = Q_Parametro_Impressao;
    const bool temLinha = !p.IsEmpty();
    if (temLinha) {
        edSerie.SetText(p.FieldByName(QStringLiteral("SERIE"))->AsString());
        edGrau1.SetText(p.FieldByName(QStringLiteral("GRAUS"))->AsString());
        edVias.SetText(p.FieldByName(QStringLiteral("VIAS"))->AsString());
    }
    // Without a row the field is not read at all and the inspection number is hidden.
    mostraSif(temLinha && p.FieldByName(QStringLiteral("INFORMAR_NUMERO_SIF"))->AsInteger() == 1);
    p.Close();
}

void TF_Rel_Nota_Avulsa_Certificado_Inspecao::mostraSif(bool informa)
{
    EdtSif.SetVisible(informa);
    LblSIF.SetVisible(informa);
    // Cleared even when the field is being hidden, so a number from an earlier show cannot remain
    // in it.
    EdtSif.Clear();
    if (!informa)
        return;
    auto sif
        = NovaQuery({ "SELECT SIF", "  FROM NORVA_FIS.EMPRESA", " WHERE CODIGO_EMPRESA = :CODIGO_EMPRESA" },
            { { "CODIGO_EMPRESA", RetornaEmpresaAtual() } });
    sif->Open();
    // A missing row or a null number leaves the field empty for the user to fill in.
    if (!sif->IsEmpty() && !sif->FieldByName(QStringLiteral("SIF"))->IsNull())
        EdtSif.SetText(sif->FieldByName(QStringLiteral("SIF"))->AsString());
}

void TF_Rel_Nota_Avulsa_Certificado_Inspecao::B_ImprimeClick(ui::Component* Sender)
{
    // Sender is passed on unchanged because the shared handler uses it to tell printing from
    // previewing.
    B_VisualizaClick(Sender);
}

void TF_Rel_Nota_Avulsa_Certificado_Inspecao::B_VisualizaClick(ui::Component* Sender)
{
    // An index below zero means that no document type has been picked; nothing has been opened yet
    // at this point.
    if (rgTipoDocumento.ItemIndex() < 0) {
        ui::MessageDlg(
            QStringLiteral("Informe o tipo de Documento para imprimir!"), ui::mtInformation, ui::mbOK);
        return;
    }
    // Has to come before abreRelatorio, which binds the parameter and runs whatever text the query
    // then holds. The replaced text stays for later prints from the same form.
    if (parametro(kParametroGuia) == QLatin1String(kGuiaCodigoSif))
        Q_Relatorio.SQL().Assign(Q_RelatorioMirvelo.SQL());
    // Leaves by ui::Abort when the invoice has no rows, so neither the preview setting nor the
    // printer is touched.
    abreRelatorio();
    // True only when the click came from the preview button; a call from B_ImprimeClick with
    // another sender prints directly.
    ImpressoraMatricial1.OpcoesPreview.Preview = Sender == &B_Visualiza;
    if (rgTipoDocumento.ItemIndex() == 0)
        imprimeGuia();
    else if (rgTipoDocumento.ItemIndex() == 1)
        imprimeCertificado();
}

void TF_Rel_Nota_Avulsa_Certificado_Inspecao::abreRelatorio()
{
    // The query is still open after an earlier print, because the layouts read from it and nothing
    // closes it afterwards.
    Q_Relatorio.Close();
    Q_Relatorio.ParamByName(QStringLiteral("NOTA_SAIDA"))->SetAsFloat(m_nota.sequencialNotaSaida);
    Q_Relatorio.Open();
    if (Q_Relatorio.IsEmpty())
        semProdutos();
}

void TF_Rel_Nota_Avulsa_Certificado_Inspecao::imprimeGuia()
{
    // Set again on each guide because a certificate printed before from this form may have left
    // its own geometry in the printer object.
    ImpressoraMatricial1.TamanhoQteLinhas = 44;
    ImpressoraMatricial1.TamanhoQteColunas = 136;
    const QString layout = parametro(kParametroGuia);
    // The extra query runs only for layouts that distinguish edible products, and its answer feeds
    // the choice of geometry. It can abort when there are no products, which is why it precedes
    // Abrir.
    if (GuiaVerificaComestivel(layout))
        layout_comestivel = VerificaProdutoComestivelNaoComestivel();
    GeometriaGuia(layout, layout_comestivel != 0).aplica(ImpressoraMatricial1);
    ImpressoraMatricial1.Abrir();
    ChamaImpressaoGuia();
    // A layout that cannot be found is reported inside the call above and does not throw out of
    // it, so the printer opened here is still closed.
    ImpressoraMatricial1.Fechar();
}

void TF_Rel_Nota_Avulsa_Certificado_Inspecao::imprimeCertificado()
{
    // The geometry depends on the configured layout name and has to be in place before the printer
    // is opened.
    GeometriaCertificado(parametro(kParametroCertificado)).aplica(ImpressoraMatricial1);
    ImpressoraMatricial1.Abrir();
    ChamaImpressaoCertificado();
    ImpressoraMatricial1.Fechar();
}

void TF_Rel_Nota_Avulsa_Certificado_Inspecao::ChamaImpressaoGuia()
{
    chamaLayout(
        kParametroGuia, QStringLiteral("Não foi possível executar a impressão da(s) guia(s) de transito!"));
}

void TF_Rel_Nota_Avulsa_Certificado_Inspecao::ChamaImpressaoCertificado()
{
    chamaLayout(kParametroCertificado,
        QStringLiteral("Não foi possível executar a impressão do(s) certificado(s) sanitário!"));
}

// The layout is looked up only in the module's own export table, by the exact name.
void TF_Rel_Nota_Avulsa_Certificado_Inspecao::chamaLayout(const char* nomeParametro, const QString& falha)
{
    // An empty name, an empty table and an unknown name all end in the same throw, so the user
    // sees one message for the three. Exceptions raised by the layout itself are not caught here.
    try {
        const QString nome = parametro(nomeParametro);
        // The empty name is tested first, so the table is not asked about it, and a table that was
        // not supplied is not called.
        const ExportacaoCertificadoModulo exportacao
            = nome.isEmpty() || !m_exportacoes ? nullptr : m_exportacoes(nome);
        if (!exportacao)
            throw ErroCarregandoDll();
        // The layout receives the address of the form pointer, not the pointer itself, so the
        // member must outlive the call.
        exportacao(&F_Rel_Nota_Avulsa_Certificado_Inspecao);
    } catch (const ErroCarregandoDll&) {
        ui::MessageDlg(falha, ui::mtError, ui::mbOK);
    }
}

// Answers from the products on the invoice's items, with a null flag counted as 0. imprimeGuia
// uses the result as a yes or no, any non-zero value meaning edible.
int TF_Rel_Nota_Avulsa_Certificado_Inspecao::VerificaProdutoComestivelNaoComestivel()
{
    auto q = NovaQuery(
        { "SELECT /*PRG#8939*/ DISTINCT NVL(PROD.COMESTIVEL,0) COMESTIVEL",
            "  FROM NORVA_MAT.NOTA_SAIDA NOTA,", "       NORVA_MAT.ITEM_NOTA_SERVICO ITEM,",
            "       NORVA_VEN.PRODUTO PROD", " WHERE NOTA.SEQUENCIAL_NOTA_SAIDA = ITEM.SEQUENCIAL_NOTA_SAIDA",
            "   AND ITEM.CODIGO_PRODUTO = PROD.CODIGO_PRODUTO", "   AND NOTA.NOTA_SAIDA = :NOTA_SAIDA" },
        { { "NOTA_SAIDA", m_nota.notaSaida } });
    q->Open();
    if (q->IsEmpty())
        semProdutos();
    return q->FieldByName(QStringLiteral("COMESTIVEL"))->AsInteger();
}
