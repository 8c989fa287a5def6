#include "purchase/invoices/subforms/U_Nota_entrada_Detalhe_Documento_Referenciados_Novo.h"

#include <initializer_list>
#include <memory>

#include "frame/U_NORVA.h"
#include "framework/DialogosGlobais.h"
#include "platform/core/Abort.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Graphics.h"
#include "purchase/invoices/subforms/SubformularioNota.h"

using namespace subformulario;

namespace {

bool temValor(const QVariant& v)
{
    return !v.isNull() && !v.toString().trimmed().isEmpty();
}

// A typed key or number: a whole number, or nothing when the text is none.
std::optional<double> numeroDigitado(const QString& texto)
{
    bool ok = false;
    const qlonglong n = texto.trimmed().toLongLong(&ok);
    if (!ok)
        return std::nullopt;
    return double(n);
}

void habilita(ui::Control& c, bool sim)
{
    c.SetEnabled(sim);
    c.SetColor(sim ? ui::clWindow : ui::clMenu);
}

} // namespace

TF_Nota_entrada_Detalhe_Documento_Referenciados_Novo::TF_Nota_entrada_Detalhe_Documento_Referenciados_Novo(
    ui::Component* AOwner, db::DataSource& registro, const db::Dataset& nota)
    : TF_DetailGrid5(AOwner, QStringLiteral("TF_Nota_entrada_Detalhe_Documento_Referenciados_Novo"))
    , m_registro(registro)
    , m_nota(nota)
{
    SetName(QStringLiteral("F_Nota_entrada_Detalhe_Documento_Referenciados_Novo"));
    SetCaption(QStringLiteral("Detalhes Documentos Relacionados"));
    montaTela();
    montaModelos();
    using F = TF_Nota_entrada_Detalhe_Documento_Referenciados_Novo;
    OnShow = ui::bind(this, &F::FormShow);
    pc_Notas.OnChange = ui::bind(this, &F::pc_NotasChange);
    B_Novo.OnClick = ui::bind(this, &F::B_NovoClick);
    B_Grava.OnClick = ui::bind(this, &F::B_GravaClick);
    edt_fornecedor_cliente_ne.OnEnter = ui::bind(this, &F::edt_fornecedor_cliente_neEnter);
    edt_fornecedor_cliente_ne.OnExit = ui::bind(this, &F::edt_fornecedor_cliente_neExit);
    b_fornecedor_cliente_ne.OnClick = ui::bind(this, &F::b_fornecedor_cliente_neClick);
    edt_numero_nota_ne.OnEnter = ui::bind(this, &F::edt_numero_nota_neEnter);
    edt_numero_nota_ne.OnExit = ui::bind(this, &F::edt_numero_nota_neExit);
    b_numero_nota_ne.OnClick = ui::bind(this, &F::b_numero_nota_neClick);
    edt_romaneio_ns.OnEnter = ui::bind(this, &F::edt_romaneio_nsEnter);
    edt_romaneio_ns.OnExit = ui::bind(this, &F::edt_romaneio_nsExit);
    b_romaneio_ns.OnClick = ui::bind(this, &F::b_romaneio_nsClick);
    edt_numero_nota_ns.OnEnter = ui::bind(this, &F::edt_numero_nota_nsEnter);
    edt_numero_nota_ns.OnExit = ui::bind(this, &F::edt_numero_nota_nsExit);
    b_numero_nota_ns.OnClick = ui::bind(this, &F::b_numero_nota_nsClick);
    B_FORN.OnClick = ui::bind(this, &F::B_FORNClick);
    edtforn.OnExit = ui::bind(this, &F::edtfornExit);
    BT_NFP.OnClick = ui::bind(this, &F::BT_NFPClick);
    EDTnfp.OnExit = ui::bind(this, &F::EDTnfpExit);
    b_recebimento.OnClick = ui::bind(this, &F::b_recebimentoClick);
    edtRecebimento.OnExit = ui::bind(this, &F::edtRecebimentoExit);
    DBLookupComboBox1.OnChange = ui::bind(this, &F::DBLookupComboBox1CloseUp);
    DBLookupComboBox1.OnExit = ui::bind(this, &F::DBLookupComboBox1Exit);
    SpeedButton3.OnClick = ui::bind(this, &F::SpeedButton3Click);
    DBEdit2.OnEnter = ui::bind(this, &F::DBEdit2Enter);
    DBEdit2.OnExit = ui::bind(this, &F::DBEdit2Exit);
    SpeedButton12.OnClick = ui::bind(this, &F::SpeedButton12Click);
    DBEdit3.OnExit = ui::bind(this, &F::DBEdit3Exit);
    spbBuscaCTe.OnClick = ui::bind(this, &F::spbBuscaCTeClick);
    edtNumeroCTe.OnEnter = ui::bind(this, &F::edtNumeroCTeEnter);
    edtNumeroCTe.OnExit = ui::bind(this, &F::edtNumeroCTeExit);
    const std::pair<ui::Control*, ui::Control*> f3[]
        = { { &edt_fornecedor_cliente_ne, &b_fornecedor_cliente_ne },
              { &edt_numero_nota_ne, &b_numero_nota_ne }, { &edt_romaneio_ns, &b_romaneio_ns },
              { &edt_numero_nota_ns, &b_numero_nota_ns }, { &edtforn, &B_FORN }, { &EDTnfp, &BT_NFP },
              { &edtRecebimento, &b_recebimento }, { &DBEdit2, &SpeedButton3 }, { &DBEdit3, &SpeedButton12 },
              { &edtNumeroCTe, &spbBuscaCTe } };
    for (const auto& [edit, botao] : f3)
        ligaF3(*edit, *botao);
    DoCreate();
}

void TF_Nota_entrada_Detalhe_Documento_Referenciados_Novo::montaTela()
{
    pc_Notas.SetBounds(0, 32, 520, 240);
    ts_nota_entrada.SetCaption(QStringLiteral("Nota Entrada"));
    ts_nota_saida.SetCaption(QStringLiteral("Nota Saída"));
    TabNFP.SetCaption(QStringLiteral("Recebimento de Gado"));
    TabNP.SetCaption(QStringLiteral("Nota Fiscal Produtor"));
    TabCTe.SetCaption(QStringLiteral("CT-e"));
    struct Ligacao {
        ui::DataBinding* controle;
        const char* campo;
    };
    const Ligacao ligacoes[] = { { &edt_fornecedor_cliente_ne, "CODIGO_FORNECEDOR" },
        { &txt_fornecedor_cliente_ne, "CLIENTE_FORNECEDOR" }, { &edt_numero_nota_ne, "NUMERO_DOCUMENTO" },
        { &edt_serie_ne, "SERIE" }, { &edt_especie_ne, "ESPECIE" }, { &DBEditChaveAcessoNE, "CHAVE_ACESSO" },
        { &edt_data_entrada_ne, "DATA_ENTRADA" }, { &DBEditValorRateio, "VALOR_RATEIO" },
        { &edt_romaneio_ns, "SEQUENCIAL_ROMANEIO" }, { &edt_numero_nota_ns, "NUMERO_DOCUMENTO" },
        { &txt_numero_documento_ns, "CLIENTE_FORNECEDOR" }, { &edt_serie_ns, "SERIE" },
        { &edt_especie_ns, "ESPECIE" }, { &dbeditChaveAcessoNS, "CHAVE_ACESSO" },
        { &edtforn, "CODIGO_FORNECEDOR" }, { &txtDescricaoFornecedor, "DESCRICAO_FORNECEDOR" },
        { &EDTnfp, "ID_NOTA_FISCAL_PRODUTOR" }, { &txtDescricaoNota, "DESCRICAO_NOTA" },
        { &edtRecebimento, "ID_RECEBIMENTO_GADO" }, { &edtSerie, "SERIE" }, { &Editvalor, "VALOR_TOTAL" },
        { &edtValorFrete, "VALOR_FRETE" }, { &DBLookupComboBox1, "NP_MODELO_DOCUMENTO_FISCAL" },
        { &DBComboBox1, "ESPECIE" }, { &DBEdit10ChaveAcesso, "CHAVE_ACESSO" },
        { &DBEdit1, "NUMERO_DOCUMENTO" }, { &DBEdit8, "SERIE" }, { &DBEdit2, "CODIGO_ENTIDADE" },
        { &DBText1, "CLIENTE_FORNECEDOR" }, { &DBEdit3, "NP_ID_PROPRIEDADE_RURAL" },
        { &DBText2, "DESC_PROPRIEDADE_RURAL" }, { &AdrockDBDateTimeEdit2, "DATA_EMISSAO" },
        { &edtNumeroCTe, "ID_CTE" }, { &edtEspecieCTe, "ESPECIE" }, { &edtSerieCTe, "SERIE" },
        { &edtChaveAcessoCTe, "CHAVE_ACESSO" } };
    for (const Ligacao& l : ligacoes) {
        l.controle->SetDataSource(&m_registro);
        l.controle->SetDataField(QString::fromLatin1(l.campo));
    }
    lblValorRateio.SetCaption(QStringLiteral("Valor Rateio"));
    for (ui::Control* c : std::initializer_list<ui::Control*> { &edt_serie_ne, &edt_especie_ne,
             &DBEditChaveAcessoNE, &edt_serie_ns, &edt_especie_ns, &dbeditChaveAcessoNS, &edtSerie,
             &Editvalor, &DBComboBox1, &edtEspecieCTe, &edtSerieCTe, &edtChaveAcessoCTe })
        c->SetEnabled(false);
    DBComboBox1.SetItems({ QStringLiteral("NF"), QStringLiteral("NFe"), QStringLiteral("NFP") });
    DBEdit1.SetMaxLength(9);
    SpeedButton3.SetHint(QStringLiteral("Pesquisa Proprietários"));
    SpeedButton12.SetHint(QStringLiteral("Pesquisa Propriedades Rurais"));
    DBLookupComboBox1.SetListSource(&DS_modeloDocumentoFiscal);
    DBLookupComboBox1.SetKeyField(QStringLiteral("CODIGO"));
    DBLookupComboBox1.SetListField(QStringLiteral("DESCRICAO"));
    // One row of edits per line on every tab: the company on top.
    const std::initializer_list<std::initializer_list<ui::Control*>> linhas[] = {
        { { &lblEmpresaNE },
            { &edt_fornecedor_cliente_ne, &b_fornecedor_cliente_ne, &txt_fornecedor_cliente_ne },
            { &edt_numero_nota_ne, &b_numero_nota_ne, &edt_serie_ne, &edt_especie_ne },
            { &DBEditChaveAcessoNE }, { &edt_data_entrada_ne, &lblValorRateio, &DBEditValorRateio } },
        { { &lblEmpresaNS }, { &edt_romaneio_ns, &b_romaneio_ns },
            { &edt_numero_nota_ns, &b_numero_nota_ns, &txt_numero_documento_ns },
            { &edt_serie_ns, &edt_especie_ns, &dbeditChaveAcessoNS } },
        { { &lblEmpresaNFP }, { &edtforn, &B_FORN, &txtDescricaoFornecedor },
            { &EDTnfp, &BT_NFP, &txtDescricaoNota }, { &edtRecebimento, &b_recebimento, &edtSerie },
            { &Editvalor, &edtValorFrete } },
        { { &lblEmpresaNP }, { &DBLookupComboBox1, &DBComboBox1 }, { &DBEdit10ChaveAcesso },
            { &DBEdit1, &DBEdit8, &AdrockDBDateTimeEdit2 }, { &DBEdit2, &SpeedButton3, &DBText1 },
            { &DBEdit3, &SpeedButton12, &DBText2 } },
        { { &lblEmpresaCTe }, { &edtNumeroCTe, &spbBuscaCTe }, { &edtEspecieCTe, &edtSerieCTe },
            { &edtChaveAcessoCTe } },
    };
    for (const auto& pagina : linhas) {
        int top = 8;
        for (const auto& linha : pagina) {
            int left = 8;
            for (ui::Control* c : linha) {
                const bool botao = dynamic_cast<ui::SpeedButton*>(c) != nullptr;
                const int largura = botao ? 22 : 150;
                c->SetBounds(left, top, largura, 21);
                left += largura + 4;
            }
            top += 32;
        }
    }
}

void TF_Nota_entrada_Detalhe_Documento_Referenciados_Novo::montaModelos()
{
    Q_modeloDocumentoFiscal.AddField(QStringLiteral("CODIGO"), db::FieldType::Float);
    Q_modeloDocumentoFiscal.AddField(QStringLiteral("DESCRICAO"), db::FieldType::String, 40);
    Q_modeloDocumentoFiscal.CreateDataSet();
    const std::pair<double, const char*> modelos[] = { { 1, "1B - Nota Fiscal Avulsa" },
        { 4, "04 - Nota Fiscal de Produtor" }, { 5, "55 - Nota Fiscal Eletrônica" },
        { 6, "01 - Nota Fiscal Modelo 1" }, { 7, "GTA - Guia Trânsito Animal" } };
    for (const auto& [codigo, texto] : modelos) {
        Q_modeloDocumentoFiscal.Append();
        Q_modeloDocumentoFiscal.FieldByName(QStringLiteral("CODIGO"))->SetAsFloat(codigo);
        Q_modeloDocumentoFiscal.FieldByName(QStringLiteral("DESCRICAO"))
            ->SetAsString(QString::fromUtf8(texto));
        Q_modeloDocumentoFiscal.Post();
    }
}

// ---- The invoice

QString TF_Nota_entrada_Detalhe_Documento_Referenciados_Novo::tipoDocumentos() const
{
    return valor(m_nota, "TIPO_DOCUMENTOS_RELACIONADOS").toString();
}

double TF_Nota_entrada_Detalhe_Documento_Referenciados_Novo::chaveNota() const
{
    return numeroDe(m_nota, "SEQUENCIAL_NOTA_ENTRADA");
}

double TF_Nota_entrada_Detalhe_Documento_Referenciados_Novo::fornecedorNota() const
{
    return numeroDe(m_nota, "CODIGO_FORNECEDOR");
}

double TF_Nota_entrada_Detalhe_Documento_Referenciados_Novo::entidadeNota() const
{
    const double fornecedor = fornecedorNota();
    const double cliente = numeroDe(m_nota, "CODIGO_CLIENTE");
    QVariant entidade;
    if (fornecedor > 0)
        entidade = BuscaValorCampo(QStringLiteral("norva_mat.fornecedor"), QStringLiteral("id_entidade"),
            QStringLiteral("codigo_fornecedor"), QString(), fornecedor);
    else if (cliente > 0)
        entidade = BuscaValorCampo(QStringLiteral("norva_fin.cliente"), QStringLiteral("id_entidade"),
            QStringLiteral("codigo_cliente"), QString(), cliente);
    return entidade.isNull() ? 0 : entidade.toDouble();
}

void TF_Nota_entrada_Detalhe_Documento_Referenciados_Novo::limpa(std::initializer_list<const char*> campos)
{
    for (const char* c : campos)
        grava(*MainTable, c, QVariant());
}

// ---- Show, tab change and saving

void TF_Nota_entrada_Detalhe_Documento_Referenciados_Novo::FormShow(ui::Component* Sender)
{
    TF_DetailGridBase::FormShow(Sender);
    ui::TabSheet* const abas[] = { &ts_nota_entrada, &ts_nota_saida, &TabNFP, &TabNP, &TabCTe };
    for (ui::TabSheet* aba : abas)
        aba->SetTabVisible(false);
    const QString empresa = QStringLiteral("Empresa  ") + valor(m_nota, "RAZAO_SOCIAL_EMPRESA").toString();
    for (ui::Label* l : { &lblEmpresaNE, &lblEmpresaNS, &lblEmpresaNFP, &lblEmpresaNP, &lblEmpresaCTe })
        l->SetCaption(empresa);
    const QString tipo = tipoDocumentos();
    auto mostra = [this](ui::TabSheet& aba) {
        aba.SetTabVisible(true);
        pc_Notas.SetActivePage(&aba);
    };
    if (!detailgrid::RegistroNovo(*MainTable)) {
        const bool produtor = temValor(valor(*MainTable, "ID_NOTA_FISCAL_PRODUTOR"));
        const bool entrada = temValor(valor(*MainTable, "NOTA_ENTRADA_RELACIONADA"));
        const bool saida = temValor(valor(*MainTable, "NOTA_SAIDA_RELACIONADA"));
        if (produtor && !entrada && !saida) {
            mostra(TabNFP);
            B_Novo.SetEnabled(true);
            B_Grava.SetEnabled(true);
        } else if (saida && !entrada) {
            // An outgoing-invoice relation is only shown.
            mostra(ts_nota_saida);
            B_Novo.SetEnabled(false);
            B_Grava.SetEnabled(false);
            habilita(edt_romaneio_ns, false);
            habilita(edt_numero_nota_ns, false);
            b_romaneio_ns.SetEnabled(false);
            b_numero_nota_ns.SetEnabled(false);
        } else if (entrada && !saida) {
            mostra(ts_nota_entrada);
            B_Novo.SetEnabled(false);
            habilita(edt_fornecedor_cliente_ne, false);
            habilita(edt_numero_nota_ne, false);
            b_fornecedor_cliente_ne.SetEnabled(false);
            b_numero_nota_ne.SetEnabled(false);
        } else if (tipo == QLatin1String("NP")) {
            mostra(TabNP);
            B_Novo.SetEnabled(true);
            B_Grava.SetEnabled(true);
        }
    } else {
        for (ui::TabSheet* aba : { &ts_nota_entrada, &ts_nota_saida, &TabNFP })
            aba->SetTabVisible(true);
        B_Novo.SetEnabled(true);
        B_Grava.SetEnabled(true);
        for (ui::Control* c : std::initializer_list<ui::Control*> { &edt_romaneio_ns, &edt_numero_nota_ns,
                 &edt_numero_nota_ne, &edt_fornecedor_cliente_ne, &DBEditValorRateio })
            habilita(*c, true);
        for (ui::Control* c : std::initializer_list<ui::Control*> {
                 &b_romaneio_ns, &b_numero_nota_ns, &b_numero_nota_ne, &b_fornecedor_cliente_ne })
            c->SetEnabled(true);
        limpa({ "ID_NOTA_FISCAL_PRODUTOR", "NUMERO_DOCUMENTO", "SEQUENCIAL_ROMANEIO", "CODIGO_FORNECEDOR",
            "SERIE", "CHAVE_ACESSO", "ESPECIE" });
    }
    if (tipo == QLatin1String("NE") || tipo == QLatin1String("NS") || tipo == QLatin1String("RG")
        || tipo == QLatin1String("NP") || tipo == QLatin1String("CT")) {
        for (ui::TabSheet* aba : abas)
            aba->SetTabVisible(false);
        if (tipo == QLatin1String("NE")) {
            mostra(ts_nota_entrada);
            const bool manual = numeroDe(m_nota, "RATEIO_MANUAL") == 1;
            lblValorRateio.SetVisible(manual);
            DBEditValorRateio.SetVisible(manual);
        } else if (tipo == QLatin1String("NS")) {
            mostra(ts_nota_saida);
        } else if (tipo == QLatin1String("RG")) {
            mostra(TabNFP);
        } else if (tipo == QLatin1String("NP")) {
            mostra(TabNP);
            preparaNotaProdutor();
        } else {
            mostra(TabCTe);
        }
    }
    focaPrimeiroCampo();
}

ui::DBEdit* TF_Nota_entrada_Detalhe_Documento_Referenciados_Novo::primeiroCampo() const
{
    ui::TabSheet* ativa = pc_Notas.ActivePage();
    if (ativa == &ts_nota_entrada)
        return const_cast<ui::DBEdit*>(&edt_fornecedor_cliente_ne);
    if (ativa == &ts_nota_saida)
        return const_cast<ui::DBEdit*>(&edt_romaneio_ns);
    if (ativa == &TabNFP)
        return const_cast<ui::DBEdit*>(&edtforn);
    return nullptr;
}

void TF_Nota_entrada_Detalhe_Documento_Referenciados_Novo::focaPrimeiroCampo()
{
    ui::DBEdit* campo = primeiroCampo();
    if (campo && campo->Enabled() && campo->CanFocus())
        campo->SetFocus();
}

void TF_Nota_entrada_Detalhe_Documento_Referenciados_Novo::pc_NotasChange(ui::Component*)
{
    limparCampos();
}

void TF_Nota_entrada_Detalhe_Documento_Referenciados_Novo::limparCampos()
{
    limpa({ "ID_NOTA_FISCAL_PRODUTOR", "NUMERO_DOCUMENTO", "SEQUENCIAL_ROMANEIO", "CODIGO_FORNECEDOR",
        "SERIE", "CHAVE_ACESSO", "ESPECIE", "ID_RECEBIMENTO_GADO", "DESCRICAO_FORNECEDOR", "DESCRICAO_NOTA",
        "VALOR_FRETE", "CLIENTE_FORNECEDOR", "DATA_ENTRADA", "ID_CTE" });
    nota_entrada_relacionada = QVariant();
    nota_saida_relacionada = QVariant();
}

void TF_Nota_entrada_Detalhe_Documento_Referenciados_Novo::B_NovoClick(ui::Component* Sender)
{
    focaPrimeiroCampo();
    TF_DetailGridBase::B_NovoClick(Sender);
}

void TF_Nota_entrada_Detalhe_Documento_Referenciados_Novo::B_GravaClick(ui::Component* Sender)
{
    TF_DetailGridBase::B_GravaClick(Sender);
    if (tipoDocumentos() != QLatin1String("NS"))
        return;
    // An invoice that refers to outgoing invoices keeps no related document of another kind.
    auto q = NovaQuery({ "DELETE /*PRG #1753*/ FROM NORVA_MAT.nota_entrada_documentos",
                           " WHERE SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA",
                           "   AND nvl(NOTA_SAIDA_RELACIONADA,0) = 0" },
        { { "SEQUENCIAL_NOTA_ENTRADA", chaveNota() } });
    q->ExecSQL();
}

void TF_Nota_entrada_Detalhe_Documento_Referenciados_Novo::b_pesquisaClick(ui::DBEdit& edt_resultado,
    const QString& sql, int return_field, ui::Component* sender, const ValoresPesquisa& valores)
{
    result = F_PesquisaGlobal2->Open(sql, return_field, 1, 1, pgWordSearch, valores);
    grava(
        *MainTable, edt_resultado.DataField().toLatin1().constData(), result.isNull() ? QVariant() : result);
    if (!result.isNull() && edt_resultado.OnExit)
        edt_resultado.OnExit(sender);
}

// ---- "Nota Entrada"

namespace {

// The incoming invoices an invoice may refer to: not denied or cancelled, not itself, not yet related;
// the invoice's key is bound as :pNota.
QString candidatasNotaEntrada(double chave, ValoresPesquisa& valores)
{
    valores.insert(QStringLiteral("pNota"), chave);
    return QStringLiteral(
        "  FROM norva_mat.nota_entrada N, norva_mat.fornecedor F, norva_fin.cliente C\n"
        " WHERE F.CODIGO_FORNECEDOR(+) = N.CODIGO_FORNECEDOR\n"
        "   AND C.CODIGO_CLIENTE(+) = N.CODIGO_CLIENTE\n"
        "   AND NVL(N.SITUACAO, ' ') NOT IN ('R', 'C')\n"
        "   AND N.SEQUENCIAL_NOTA_ENTRADA <> :pNota\n"
        "   AND N.SEQUENCIAL_NOTA_ENTRADA NOT IN (SELECT NVL(D.NOTA_ENTRADA_RELACIONADA, -1)\n"
        "                                           FROM NORVA_MAT.NOTA_ENTRADA_DOCUMENTOS D\n"
        "                                          WHERE D.SEQUENCIAL_NOTA_ENTRADA = :pNota)\n");
}

// A tax number as it may appear in a look-up's text: its digits only.
QString digitos(const QString& texto)
{
    QString d;
    for (QChar c : texto)
        if (c.isDigit() && c.unicode() < 128)
            d += c;
    return d;
}

} // namespace

void TF_Nota_entrada_Detalhe_Documento_Referenciados_Novo::edt_fornecedor_cliente_neEnter(ui::Component*)
{
    cgc_anterior = edt_fornecedor_cliente_ne.Text();
    result = QVariant();
}

void TF_Nota_entrada_Detalhe_Documento_Referenciados_Novo::edt_fornecedor_cliente_neExit(ui::Component*)
{
    cgc_atual = valor(*MainTable, "CODIGO_FORNECEDOR").toString();
    if (cgc_atual == cgc_anterior)
        return;
    limpa({ "CLIENTE_FORNECEDOR", "NUMERO_DOCUMENTO", "SERIE", "ESPECIE", "CHAVE_ACESSO", "DATA_ENTRADA" });
    if (cgc_atual.trimmed().isEmpty())
        return;
    auto q
        = NovaQuery({ "SELECT /*PRG #1753*/ C.RAZAO_SOCIAL FROM norva_fin.cliente C WHERE C.CGC = :CGC",
                        "UNION ALL", "SELECT F.RAZAO_SOCIAL FROM norva_mat.fornecedor F WHERE F.CGC = :CGC" },
            { { "CGC", cgc_atual } });
    q->Open();
    if (!q->IsEmpty())
        grava(*MainTable, "CLIENTE_FORNECEDOR", q->Fields(0)->Value());
}

void TF_Nota_entrada_Detalhe_Documento_Referenciados_Novo::b_fornecedor_cliente_neClick(ui::Component* Sender)
{
    if (edt_fornecedor_cliente_ne.CanFocus())
        edt_fornecedor_cliente_ne.SetFocus();
    b_pesquisaClick(edt_fornecedor_cliente_ne,
        QStringLiteral("SELECT /*PRG #1753*/ C.RAZAO_SOCIAL \"Razão Social\", C.CGC \"CNPJ\", "
                       "C.CODIGO_CLIENTE \"Código\"\n"
                       "  FROM norva_fin.cliente C\n"
                       " WHERE EXISTS (SELECT 1 FROM norva_mat.nota_entrada N WHERE N.CODIGO_CLIENTE = "
                       "C.CODIGO_CLIENTE)\n"
                       "UNION ALL\n"
                       "SELECT F.RAZAO_SOCIAL, F.CGC, F.CODIGO_FORNECEDOR\n"
                       "  FROM norva_mat.fornecedor F\n"
                       " WHERE EXISTS (SELECT 1 FROM norva_mat.nota_entrada N WHERE N.CODIGO_FORNECEDOR = "
                       "F.CODIGO_FORNECEDOR)"),
        2, Sender);
}

void TF_Nota_entrada_Detalhe_Documento_Referenciados_Novo::edt_numero_nota_neEnter(ui::Component*)
{
    result = QVariant();
    seq_anterior = edt_numero_nota_ne.Text();
}

void TF_Nota_entrada_Detalhe_Documento_Referenciados_Novo::b_numero_nota_neClick(ui::Component* Sender)
{
    if (edt_numero_nota_ne.CanFocus())
        edt_numero_nota_ne.SetFocus();
    ValoresPesquisa valores;
    QString sql
        = QStringLiteral(
              "SELECT /*PRG #1753*/ N.NOTA_ENTRADA \"Número Documento\", N.SERIE \"Série\",\n"
              "       N.ESPECIE \"Espécie\", NVL(F.RAZAO_SOCIAL, C.RAZAO_SOCIAL) \"Fornecedor/Cliente\",\n"
              "       N.SEQUENCIAL_NOTA_ENTRADA \"Sequencial\", N.DATA_ENTRADA \"Data\"\n")
        + candidatasNotaEntrada(chaveNota(), valores);
    const QString cgc = digitos(valor(*MainTable, "CODIGO_FORNECEDOR").toString());
    if (!cgc.isEmpty()) {
        sql += QStringLiteral("   AND NVL(F.CGC, C.CGC) = :pCGC\n");
        valores.insert(QStringLiteral("pCGC"), cgc);
    }
    sql += QStringLiteral(" ORDER BY N.DATA_ENTRADA DESC");
    sql_busca = sql;
    b_pesquisaClick(edt_numero_nota_ne, sql, 5, Sender, valores);
}

void TF_Nota_entrada_Detalhe_Documento_Referenciados_Novo::edt_numero_nota_neExit(ui::Component*)
{
    seq_atual = valor(*MainTable, "NUMERO_DOCUMENTO").toString();
    if (result.isNull() && !seq_atual.trimmed().isEmpty()) {
        if (const auto numeroNota = numeroDigitado(seq_atual)) {
            ValoresPesquisa valores;
            const QString sql
                = QStringLiteral("SELECT /*PRG #1753*/ N.SEQUENCIAL_NOTA_ENTRADA \"Sequencial\"\n")
                + candidatasNotaEntrada(chaveNota(), valores)
                + QStringLiteral("   AND NVL(F.CGC, C.CGC) = :CGC\n   AND N.NOTA_ENTRADA = :NOTA_ENTRADA");
            db::Query Q_BuscaNota { QString::fromLatin1(kDataBase) };
            Q_BuscaNota.SQL().SetText(sql);
            LigaValores(Q_BuscaNota, valores);
            Q_BuscaNota.ParamByName(QStringLiteral("CGC"))
                ->SetAsString(valor(*MainTable, "CODIGO_FORNECEDOR").toString());
            Q_BuscaNota.ParamByName(QStringLiteral("NOTA_ENTRADA"))->SetAsFloat(*numeroNota);
            Q_BuscaNota.Open();
            if (!Q_BuscaNota.IsEmpty())
                result = Q_BuscaNota.FieldByName(QStringLiteral("Sequencial"))->Value();
        }
    }
    if (seq_atual == seq_anterior)
        return;
    nota_entrada_relacionada = result;
    if (result.isNull()) {
        limpa({ "NUMERO_DOCUMENTO", "SERIE", "ESPECIE", "CHAVE_ACESSO", "DATA_ENTRADA" });
        return;
    }
    auto q = NovaQuery(
        { "SELECT /*PRG #1753*/ NVL(F.CGC, C.CGC) CGC, NVL(F.RAZAO_SOCIAL, C.RAZAO_SOCIAL) RAZAO_SOCIAL,",
            "       N.NOTA_ENTRADA, N.SERIE, N.ESPECIE, NF.CHAVE_ACESSO, N.DATA_ENTRADA",
            "  FROM norva_mat.nota_entrada N, norva_mat.fornecedor F, norva_fin.cliente C, "
            "norva_nfe.nota_fiscal NF",
            " WHERE F.CODIGO_FORNECEDOR(+) = N.CODIGO_FORNECEDOR",
            "   AND C.CODIGO_CLIENTE(+) = N.CODIGO_CLIENTE",
            "   AND NF.SEQUENCIAL_NOTA_ENTRADA(+) = N.SEQUENCIAL_NOTA_ENTRADA",
            "   AND N.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA" },
        { { "SEQUENCIAL_NOTA_ENTRADA", result.toDouble() } });
    q->Open();
    if (q->IsEmpty())
        return;
    grava(*MainTable, "CODIGO_FORNECEDOR", q->FieldByName(QStringLiteral("CGC"))->AsString());
    grava(*MainTable, "CLIENTE_FORNECEDOR", q->FieldByName(QStringLiteral("RAZAO_SOCIAL"))->Value());
    grava(*MainTable, "NUMERO_DOCUMENTO", q->FieldByName(QStringLiteral("NOTA_ENTRADA"))->Value());
    grava(*MainTable, "SERIE", q->FieldByName(QStringLiteral("SERIE"))->Value());
    grava(*MainTable, "ESPECIE", q->FieldByName(QStringLiteral("ESPECIE"))->Value());
    grava(*MainTable, "CHAVE_ACESSO", q->FieldByName(QStringLiteral("CHAVE_ACESSO"))->Value());
    grava(*MainTable, "DATA_ENTRADA", q->FieldByName(QStringLiteral("DATA_ENTRADA"))->Value());
}

// ---- "Nota Saída"

QString TF_Nota_entrada_Detalhe_Documento_Referenciados_Novo::romaneiosFornecedor(
    ValoresPesquisa& valores) const
{
    valores.insert(QStringLiteral("pFornecedor"), fornecedorNota());
    return QStringLiteral("SELECT R.SEQUENCIAL_ROMANEIO\n"
                          "  FROM norva_ven.romaneio R, norva_ven.transportadora T, norva_mat.fornecedor F\n"
                          " WHERE T.CODIGO_TRANSPORTADORA = R.CODIGO_TRANSPORTADORA\n"
                          "   AND T.ID_ENTIDADE = F.ID_ENTIDADE\n"
                          "   AND F.CODIGO_FORNECEDOR = :pFornecedor\n"
                          "UNION\n"
                          "SELECT S.SEQUENCIAL_ROMANEIO\n"
                          "  FROM norva_mat.nota_saida S, norva_fin.cliente C, norva_mat.fornecedor F\n"
                          " WHERE C.CODIGO_CLIENTE = S.CODIGO_CLIENTE\n"
                          "   AND F.CODIGO_FORNECEDOR = :pFornecedor\n"
                          "   AND (C.ID_ENTIDADE = F.ID_ENTIDADE\n"
                          "        OR (S.CODIGO_CLIENTE = :pFornecedor\n"
                          "            AND NOT EXISTS (SELECT 1 FROM norva_mat.fornecedor X WHERE "
                          "X.ID_ENTIDADE = C.ID_ENTIDADE)))");
}

double TF_Nota_entrada_Detalhe_Documento_Referenciados_Novo::romaneioInformado() const
{
    const auto doRegistro = numeroDigitado(valor(*MainTable, "SEQUENCIAL_ROMANEIO").toString());
    if (doRegistro && *doRegistro > 0)
        return *doRegistro;
    const auto daEdicao = numeroDigitado(edt_romaneio_ns.Text());
    return daEdicao && *daEdicao > 0 ? *daEdicao : 0;
}

QString TF_Nota_entrada_Detalhe_Documento_Referenciados_Novo::condicaoNotaSaida(
    double romaneio, ValoresPesquisa& valores) const
{
    valores.insert(QStringLiteral("pNota"), chaveNota());
    QString condicao = QStringLiteral(
        "   AND NVL(S.SITUACAO, ' ') NOT IN ('R', 'C')\n"
        "   AND S.SEQUENCIAL_NOTA_SAIDA NOT IN (SELECT NVL(D.NOTA_SAIDA_RELACIONADA, -1)\n"
        "                                         FROM NORVA_MAT.NOTA_ENTRADA_DOCUMENTOS D\n"
        "                                        WHERE D.SEQUENCIAL_NOTA_ENTRADA = :pNota)\n");
    if (romaneio > 0) {
        valores.insert(QStringLiteral("pRomaneio"), romaneio);
        return condicao
            + QStringLiteral(
                "   AND (S.SEQUENCIAL_ROMANEIO = :pRomaneio\n"
                "        OR S.SEQUENCIAL_ROMANEIO IN (SELECT M.SEQUENCIAL_ROMANEIO FROM norva_ven.romaneio "
                "M\n"
                "                                      WHERE M.SEQUENCIAL_ROMANEIO_MESTRE = :pRomaneio))\n");
    }
    // Without a load: carried by the supplier's carrier, or an outgoing invoice whose own supplier,
    // or else client, is the invoice's supplier.
    valores.insert(QStringLiteral("pFornecedor"), fornecedorNota());
    return condicao
        + QStringLiteral(
            "   AND (S.SEQUENCIAL_ROMANEIO IN (SELECT R.SEQUENCIAL_ROMANEIO\n"
            "          FROM norva_ven.romaneio R, norva_ven.transportadora T, norva_mat.fornecedor F\n"
            "         WHERE T.CODIGO_TRANSPORTADORA = R.CODIGO_TRANSPORTADORA\n"
            "           AND T.ID_ENTIDADE = F.ID_ENTIDADE\n"
            "           AND F.CODIGO_FORNECEDOR = :pFornecedor)\n"
            "        OR NVL(S.CODIGO_FORNECEDOR, S.CODIGO_CLIENTE) = :pFornecedor)\n");
}

void TF_Nota_entrada_Detalhe_Documento_Referenciados_Novo::edt_romaneio_nsEnter(ui::Component*)
{
    rom_anterior = edt_romaneio_ns.Text();
}

void TF_Nota_entrada_Detalhe_Documento_Referenciados_Novo::b_romaneio_nsClick(ui::Component* Sender)
{
    if (edt_romaneio_ns.CanFocus())
        edt_romaneio_ns.SetFocus();
    ValoresPesquisa valores;
    b_pesquisaClick(edt_romaneio_ns,
        QStringLiteral(
            "SELECT /*PRG #1753*/ R.SEQUENCIAL_ROMANEIO \"Romaneio\", TRUNC(R.DATA_ROMANEIO) \"Data\",\n"
            "       R.PLACA || ' / ' || R.UF \"Placa / U.F.\"\n"
            "  FROM norva_ven.romaneio R\n"
            " WHERE R.SEQUENCIAL_ROMANEIO IN (")
            + romaneiosFornecedor(valores) + QStringLiteral(")\n ORDER BY R.DATA_ROMANEIO DESC"),
        1, Sender, valores);
}

void TF_Nota_entrada_Detalhe_Documento_Referenciados_Novo::edt_romaneio_nsExit(ui::Component*)
{
    rom_atual = valor(*MainTable, "SEQUENCIAL_ROMANEIO").toString();
    if (!rom_atual.trimmed().isEmpty()) {
        const auto romaneio = numeroDigitado(rom_atual);
        bool valido = false;
        if (romaneio) {
            db::Query q { QString::fromLatin1(kDataBase) };
            ValoresPesquisa valores;
            q.SQL().SetText(QStringLiteral("SELECT /*PRG #1753*/ COUNT(*) QUANTIDADE FROM (\n")
                + romaneiosFornecedor(valores)
                + QStringLiteral(")\n WHERE SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO"));
            LigaValores(q, valores);
            q.ParamByName(QStringLiteral("SEQUENCIAL_ROMANEIO"))->SetAsFloat(*romaneio);
            q.Open();
            valido = q.Fields(0)->AsFloat() > 0;
        }
        if (!valido) {
            ui::MessageDlg(
                QStringLiteral(
                    "O Romaneio informado não foi transportado pela transportadora informada na nota \n"
                    "ou não possue nenhum nota saída para o fornecedor informado na nota! Por Favor "
                    "verifique!"),
                ui::mtError, ui::mbOK);
            grava(*MainTable, "SEQUENCIAL_ROMANEIO", QVariant());
            if (edt_romaneio_ns.CanFocus())
                edt_romaneio_ns.SetFocus();
            throw ui::Abort();
        }
    }
    if (rom_atual != rom_anterior)
        limpa({ "NUMERO_DOCUMENTO", "SERIE", "ESPECIE", "CLIENTE_FORNECEDOR" });
}

void TF_Nota_entrada_Detalhe_Documento_Referenciados_Novo::edt_numero_nota_nsEnter(ui::Component*)
{
    seq_anterior = edt_numero_nota_ns.Text();
}

namespace {

// The columns of an outgoing invoice the look-up lists and the number exit reads.
QString colunasNotaSaida()
{
    return QStringLiteral(
        "SELECT /*PRG #1753*/ S.NOTA_SAIDA \"Número Documento\", NVL(F.RAZAO_SOCIAL, C.RAZAO_SOCIAL) "
        "\"Cliente\",\n"
        "       S.SEQUENCIAL_ROMANEIO \"Romaneio\", S.SERIE \"Série\", S.ESPECIE \"Espécie\",\n"
        "       S.SEQUENCIAL_NOTA_SAIDA \"Sequencial\", NF.CHAVE_ACESSO\n"
        "  FROM norva_mat.nota_saida S, norva_mat.fornecedor F, norva_fin.cliente C, norva_nfe.nota_fiscal "
        "NF\n"
        " WHERE F.CODIGO_FORNECEDOR(+) = S.CODIGO_FORNECEDOR\n"
        "   AND C.CODIGO_CLIENTE(+) = S.CODIGO_CLIENTE\n"
        "   AND NF.SEQUENCIAL_NOTA_SAIDA(+) = S.SEQUENCIAL_NOTA_SAIDA\n");
}

} // namespace

void TF_Nota_entrada_Detalhe_Documento_Referenciados_Novo::b_numero_nota_nsClick(ui::Component*)
{
    if (edt_numero_nota_ns.CanFocus())
        edt_numero_nota_ns.SetFocus();
    ValoresPesquisa valores;
    sql_busca = colunasNotaSaida() + condicaoNotaSaida(romaneioInformado(), valores)
        + QStringLiteral(" ORDER BY S.NOTA_SAIDA DESC");
    b_pesquisaClick(edt_numero_nota_ns, sql_busca, 6, &b_numero_nota_ns, valores);
}

void TF_Nota_entrada_Detalhe_Documento_Referenciados_Novo::edt_numero_nota_nsExit(ui::Component* Sender)
{
    seq_atual = valor(*MainTable, "NUMERO_DOCUMENTO").toString();
    const bool daPesquisa = Sender == &b_numero_nota_ns;
    if (seq_atual == seq_anterior && !daPesquisa)
        return;
    if (!daPesquisa)
        result = seq_atual;
    if (!temValor(result)) {
        limpa({ "SERIE", "ESPECIE", "CLIENTE_FORNECEDOR" });
        return;
    }
    const auto chave = numeroDigitado(result.toString());
    if (!chave)
        return;
    db::Query q { QString::fromLatin1(kDataBase) };
    ValoresPesquisa valores;
    q.SQL().SetText(colunasNotaSaida() + condicaoNotaSaida(romaneioInformado(), valores)
        + (daPesquisa ? QStringLiteral("   AND S.SEQUENCIAL_NOTA_SAIDA = :CHAVE")
                      : QStringLiteral("   AND S.NOTA_SAIDA = :CHAVE")));
    LigaValores(q, valores);
    q.ParamByName(QStringLiteral("CHAVE"))->SetAsFloat(*chave);
    q.Open();
    if (q.IsEmpty())
        return;
    nota_saida_relacionada = q.FieldByName(QStringLiteral("Sequencial"))->Value();
    if (q.FieldByName(QStringLiteral("Romaneio"))->AsFloat() > 0)
        grava(*MainTable, "SEQUENCIAL_ROMANEIO", q.FieldByName(QStringLiteral("Romaneio"))->Value());
    grava(*MainTable, "NUMERO_DOCUMENTO", q.FieldByName(QStringLiteral("Número Documento"))->Value());
    grava(*MainTable, "SERIE", q.FieldByName(QStringLiteral("Série"))->Value());
    grava(*MainTable, "ESPECIE", q.FieldByName(QStringLiteral("Espécie"))->Value());
    grava(*MainTable, "CHAVE_ACESSO", q.FieldByName(QStringLiteral("CHAVE_ACESSO"))->Value());
    grava(*MainTable, "CLIENTE_FORNECEDOR", q.FieldByName(QStringLiteral("Cliente"))->Value());
    seq_anterior = q.FieldByName(QStringLiteral("Número Documento"))->AsString();
}

// ---- "Recebimento de Gado"

void TF_Nota_entrada_Detalhe_Documento_Referenciados_Novo::B_FORNClick(ui::Component* Sender)
{
    if (edtforn.CanFocus())
        edtforn.SetFocus();
    b_pesquisaClick(edtforn,
        QStringLiteral(
            "SELECT /*PRG #1753*/ F.CODIGO_FORNECEDOR \"Código\", F.RAZAO_SOCIAL \"Razão Social\",\n"
            "       F.FANTASIA \"Fantasia\"\n"
            "  FROM NORVA_MAT.FORNECEDOR F\n"
            "UNION ALL\n"
            "SELECT 0, '<Todos>', ' ' FROM DUAL\n"
            " ORDER BY 1"),
        1, Sender);
}

void TF_Nota_entrada_Detalhe_Documento_Referenciados_Novo::edtfornExit(ui::Component*)
{
    const QString codigo = valor(*MainTable, "CODIGO_FORNECEDOR").toString().trimmed();
    if (!codigo.isEmpty() && codigo != QLatin1String("0")) {
        grava(*MainTable, "DESCRICAO_FORNECEDOR",
            BuscaValorCampo(QStringLiteral("NORVA_MAT.FORNECEDOR"), QStringLiteral("RAZAO_SOCIAL"),
                QStringLiteral("CODIGO_FORNECEDOR"), QString(), codigo));
    } else {
        grava(*MainTable, "CODIGO_FORNECEDOR", QStringLiteral("0"));
        grava(*MainTable, "DESCRICAO_FORNECEDOR", QStringLiteral("<Todos>"));
    }
}

void TF_Nota_entrada_Detalhe_Documento_Referenciados_Novo::BT_NFPClick(ui::Component* Sender)
{
    if (EDTnfp.CanFocus())
        EDTnfp.SetFocus();
    QString sql = QStringLiteral(
        "SELECT /*PRG #1753*/ NFP.ID_NOTA_FISCAL_PRODUTOR \"Código\", NFP.NUMERO \"Número\",\n"
        "       TRUNC(NFP.DATA_EMISSAO) \"Data\", NFP.ESPECIE \"Espécie\"\n"
        "  FROM norva_pec.nota_fiscal_produtor NFP, norva_pec.recebimento_gado RG, "
        "norva_pec.ordem_compra_gado OC\n"
        " WHERE RG.ID_ORDEM_COMPRA_GADO = NFP.ID_ORDEM_COMPRA_GADO\n"
        "   AND OC.ID_ORDEM_COMPRA_GADO = RG.ID_ORDEM_COMPRA_GADO\n"
        "   AND OC.TIPO_FRETE = 'C'\n"
        "   AND NFP.ID_NOTA_FISCAL_PRODUTOR NOT IN (SELECT NVL(D.ID_NOTA_FISCAL_PRODUTOR, -1)\n"
        "                                             FROM NORVA_MAT.NOTA_ENTRADA_DOCUMENTOS D\n"
        "                                            WHERE D.SEQUENCIAL_NOTA_ENTRADA = :pNota)\n");
    ValoresPesquisa valores { { QStringLiteral("pNota"), chaveNota() } };
    // "<Todos>" (0) and an empty supplier list the notes of every supplier.
    const double fornecedor = numeroDigitado(valor(*MainTable, "CODIGO_FORNECEDOR").toString()).value_or(0);
    if (fornecedor > 0) {
        sql += QStringLiteral("   AND NFP.ID_ENTIDADE = (SELECT X.ID_ENTIDADE FROM NORVA_MAT.FORNECEDOR X\n"
                              "                           WHERE X.CODIGO_FORNECEDOR = :pFornecedor)\n");
        valores.insert(QStringLiteral("pFornecedor"), fornecedor);
    }
    if (const auto recebimento = numeroDigitado(valor(*MainTable, "ID_RECEBIMENTO_GADO").toString())) {
        sql += QStringLiteral("   AND RG.ID_RECEBIMENTO_GADO = :pRecebimento\n");
        valores.insert(QStringLiteral("pRecebimento"), *recebimento);
    }
    sql += QStringLiteral(" ORDER BY NFP.DATA_EMISSAO DESC");
    sql_busca = sql;
    b_pesquisaClick(EDTnfp, sql, 1, Sender, valores);
}

void TF_Nota_entrada_Detalhe_Documento_Referenciados_Novo::EDTnfpExit(ui::Component*)
{
    const auto id = numeroDigitado(valor(*MainTable, "ID_NOTA_FISCAL_PRODUTOR").toString());
    if (!id)
        return;
    auto q = NovaQuery(
        { "SELECT /*PRG #1753*/ NFP.ID_NOTA_FISCAL_PRODUTOR, NFP.NUMERO, TRUNC(NFP.DATA_EMISSAO) DATA,",
            "       NVL(RG.VALOR_FRETE, 0) VALOR_FRETE, NFP.SERIE, RG.ID_RECEBIMENTO_GADO,",
            "       NVL(NFP.VALOR_TOTAL, 0) VALOR_TOTAL",
            "  FROM norva_pec.nota_fiscal_produtor NFP, norva_pec.recebimento_gado RG",
            " WHERE RG.ID_ORDEM_COMPRA_GADO(+) = NFP.ID_ORDEM_COMPRA_GADO",
            "   AND NFP.ID_NOTA_FISCAL_PRODUTOR = :ID_NOTA_FISCAL_PRODUTOR" },
        { { "ID_NOTA_FISCAL_PRODUTOR", *id } });
    q->Open();
    if (q->IsEmpty())
        return;
    grava(*MainTable, "ID_NOTA_FISCAL_PRODUTOR",
        q->FieldByName(QStringLiteral("ID_NOTA_FISCAL_PRODUTOR"))->Value());
    grava(*MainTable, "DESCRICAO_NOTA",
        q->FieldByName(QStringLiteral("NUMERO"))->AsString() + QStringLiteral(" - ")
            + q->FieldByName(QStringLiteral("DATA"))
                  ->AsDateTime()
                  .date()
                  .toString(QStringLiteral("dd/MM/yyyy")));
    grava(*MainTable, "SERIE", q->FieldByName(QStringLiteral("SERIE"))->Value());
    edtSerie.SetEnabled(false);
    grava(*MainTable, "VALOR_TOTAL", q->FieldByName(QStringLiteral("VALOR_TOTAL"))->Value());
    grava(*MainTable, "VALOR_FRETE", q->FieldByName(QStringLiteral("VALOR_FRETE"))->Value());
    Editvalor.SetEnabled(false);
    if (!temValor(valor(*MainTable, "ID_RECEBIMENTO_GADO")))
        grava(*MainTable, "ID_RECEBIMENTO_GADO",
            q->FieldByName(QStringLiteral("ID_RECEBIMENTO_GADO"))->Value());
    b_recebimento.SetEnabled(false);
}

void TF_Nota_entrada_Detalhe_Documento_Referenciados_Novo::b_recebimentoClick(ui::Component* Sender)
{
    if (edtRecebimento.CanFocus())
        edtRecebimento.SetFocus();
    QString sql = QStringLiteral(
        "SELECT /*PRG #1753*/ RG.ID_RECEBIMENTO_GADO \"Código\", RG.DATA_EMISSAO \"Data Emissão\",\n"
        "       RG.VALOR_FRETE \"Valor\"\n"
        "  FROM norva_pec.recebimento_gado RG, norva_pec.ordem_compra_gado OC\n"
        " WHERE OC.ID_ORDEM_COMPRA_GADO = RG.ID_ORDEM_COMPRA_GADO\n"
        "   AND OC.TIPO_FRETE = 'C'\n");
    ValoresPesquisa valores;
    if (const auto nota = numeroDigitado(valor(*MainTable, "ID_NOTA_FISCAL_PRODUTOR").toString())) {
        sql += QStringLiteral(
            "   AND RG.ID_ORDEM_COMPRA_GADO = (SELECT NFP.ID_ORDEM_COMPRA_GADO\n"
            "                                   FROM norva_pec.nota_fiscal_produtor NFP\n"
            "                                  WHERE NFP.ID_NOTA_FISCAL_PRODUTOR = :pNotaProdutor)\n");
        valores.insert(QStringLiteral("pNotaProdutor"), *nota);
    } else
        sql += QStringLiteral("   AND EXISTS (SELECT 1 FROM norva_pec.nota_fiscal_produtor NFP\n"
                              "                WHERE NFP.ID_ORDEM_COMPRA_GADO = RG.ID_ORDEM_COMPRA_GADO)\n");
    sql += QStringLiteral(" ORDER BY RG.ID_RECEBIMENTO_GADO DESC");
    b_pesquisaClick(edtRecebimento, sql, 1, Sender, valores);
}

void TF_Nota_entrada_Detalhe_Documento_Referenciados_Novo::edtRecebimentoExit(ui::Component*)
{
    const QVariant recebimento = valor(*MainTable, "ID_RECEBIMENTO_GADO");
    if (!temValor(recebimento))
        return;
    grava(*MainTable, "VALOR_FRETE",
        BuscaValorCampo(QStringLiteral("NORVA_PEC.RECEBIMENTO_GADO"), QStringLiteral("VALOR_FRETE"),
            QStringLiteral("ID_RECEBIMENTO_GADO"), QString(), recebimento));
}

// ---- "Nota Fiscal Produtor"

void TF_Nota_entrada_Detalhe_Documento_Referenciados_Novo::preparaNotaProdutor()
{
    Q_modeloDocumentoFiscal.First();
    vPecuaristaOld = 0;
    if (detailgrid::RegistroNovo(*MainTable)) {
        grava(*MainTable, "DATA_EMISSAO", QDateTime(RetornaDataHoraServidor().date(), QTime(0, 0)));
        DBLookupComboBox1.SetKeyValue(4.0);
        habilita(DBEdit10ChaveAcesso, false);
        grava(*MainTable, "ESPECIE", QStringLiteral("NFP"));
        grava(*MainTable, "NP_MODELO_DOCUMENTO_FISCAL", 4.0);
    } else {
        habilita(DBEdit10ChaveAcesso, valor(*MainTable, "ESPECIE").toString() == QLatin1String("NFe"));
        if (MainTable->State() != db::DataSetState::Edit && MainTable->State() != db::DataSetState::Insert)
            MainTable->Edit();
    }
}

void TF_Nota_entrada_Detalhe_Documento_Referenciados_Novo::aplicaModelo()
{
    const double modelo = numeroDe(*MainTable, "NP_MODELO_DOCUMENTO_FISCAL");
    if (modelo == 5) {
        habilita(DBEdit10ChaveAcesso, true);
        grava(*MainTable, "ESPECIE", QStringLiteral("NFe"));
        if (DBEdit10ChaveAcesso.CanFocus())
            DBEdit10ChaveAcesso.SetFocus();
        return;
    }
    grava(*MainTable, "CHAVE_ACESSO", QVariant());
    habilita(DBEdit10ChaveAcesso, false);
    grava(*MainTable, "ESPECIE",
        modelo == 6       ? QStringLiteral("NF")
            : modelo == 7 ? QStringLiteral("GTA")
                          : QStringLiteral("NFP"));
}

void TF_Nota_entrada_Detalhe_Documento_Referenciados_Novo::DBLookupComboBox1CloseUp(ui::Component*)
{
    aplicaModelo();
}

void TF_Nota_entrada_Detalhe_Documento_Referenciados_Novo::DBLookupComboBox1Exit(ui::Component*)
{
    aplicaModelo();
}

void TF_Nota_entrada_Detalhe_Documento_Referenciados_Novo::SpeedButton3Click(ui::Component*)
{
    if (DBEdit2.CanFocus())
        DBEdit2.SetFocus();
    const QVariant escolha = F_PesquisaGlobal2->Open(
        QStringLiteral(
            "SELECT /*PRG #1753*/ E.CODIGO_ENTIDADE \"Entidade\", E.NOME \"Nome\", E.CPF_CNPJ \"CPF/CNPJ\"\n"
            "  FROM norva_ven.entidade E, norva_ven.relacionamento_entidade RE, norva_ven.tipo_entidade T\n"
            " WHERE RE.ID_ENTIDADE = E.ID_ENTIDADE\n"
            "   AND T.ID_TIPO_ENTIDADE = RE.ID_TIPO_ENTIDADE\n"
            "   AND T.CODIGO_TIPO_ENTIDADE = 5"),
        1, 2, 3, pgWordSearch);
    if (escolha.isNull())
        return;
    grava(*MainTable, "CODIGO_ENTIDADE", escolha);
    DBEdit2Exit(&SpeedButton3);
}

void TF_Nota_entrada_Detalhe_Documento_Referenciados_Novo::DBEdit2Enter(ui::Component*)
{
    vPecuaristaOld = numeroDe(*MainTable, "CODIGO_ENTIDADE");
}

void TF_Nota_entrada_Detalhe_Documento_Referenciados_Novo::DBEdit2Exit(ui::Component*)
{
    const double codigo = numeroDe(*MainTable, "CODIGO_ENTIDADE");
    if (codigo == 0) {
        grava(*MainTable, "CLIENTE_FORNECEDOR", QString());
        return;
    }
    auto pecuarista = NovaQuery(
        { "SELECT /*PRG #1753*/ E.NOME, E.ID_ENTIDADE",
            "  FROM norva_ven.entidade E, norva_ven.relacionamento_entidade RE, norva_ven.tipo_entidade T",
            " WHERE RE.ID_ENTIDADE = E.ID_ENTIDADE", "   AND T.ID_TIPO_ENTIDADE = RE.ID_TIPO_ENTIDADE",
            "   AND T.CODIGO_TIPO_ENTIDADE = 5", "   AND E.CODIGO_ENTIDADE = :CODIGO_ENTIDADE" },
        { { "CODIGO_ENTIDADE", codigo } });
    pecuarista->Open();
    if (pecuarista->IsEmpty()) {
        ui::MessageDlg(
            QStringLiteral("O Código selecionado não é um pecuarista válido! "), ui::mtInformation, ui::mbOK);
        if (DBEdit2.CanFocus())
            DBEdit2.SetFocus();
        grava(*MainTable, "CLIENTE_FORNECEDOR", QString());
        return;
    }
    grava(*MainTable, "CLIENTE_FORNECEDOR", pecuarista->FieldByName(QStringLiteral("NOME"))->Value());
    const QVariant entidade = pecuarista->FieldByName(QStringLiteral("ID_ENTIDADE"))->Value();
    grava(*MainTable, "NP_ID_ENTIDADE", entidade);
    if (!detailgrid::RegistroNovo(*MainTable) || codigo == vPecuaristaOld)
        return;
    auto propriedade
        = NovaQuery({ "SELECT /*PRG #1753*/ P.ID_PROPRIEDADE_RURAL, P.DESCRICAO",
                        "  FROM norva_pec.propriedade_rural P", " WHERE P.ID_ENTIDADE = :ID_ENTIDADE" },
            { { "ID_ENTIDADE", entidade.toDouble() } });
    propriedade->Open();
    if (propriedade->IsEmpty()) {
        ui::MessageDlg(QStringLiteral("Não existe Propriedade Rural cadastrada para o Pecuarista! "),
            ui::mtInformation, ui::mbOK);
        if (DBEdit2.CanFocus())
            DBEdit2.SetFocus();
        limpa({ "CLIENTE_FORNECEDOR", "DESC_PROPRIEDADE_RURAL", "NP_ID_PROPRIEDADE_RURAL" });
        return;
    }
    grava(*MainTable, "NP_ID_PROPRIEDADE_RURAL",
        propriedade->FieldByName(QStringLiteral("ID_PROPRIEDADE_RURAL"))->Value());
    grava(
        *MainTable, "DESC_PROPRIEDADE_RURAL", propriedade->FieldByName(QStringLiteral("DESCRICAO"))->Value());
}

void TF_Nota_entrada_Detalhe_Documento_Referenciados_Novo::SpeedButton12Click(ui::Component*)
{
    if (DBEdit3.CanFocus())
        DBEdit3.SetFocus();
    const QVariant escolha = F_PesquisaGlobal2->Open(
        QStringLiteral("SELECT /*PRG #1753*/ P.ID_PROPRIEDADE_RURAL \"Propriedade Rural\",\n"
                       "       P.INSCRICAO_PRODUTOR \"Inscrição Produtor\", P.CEP \"Cep\", P.CNPJ \"CNPJ\",\n"
                       "       P.ENDERECO || ' ' || P.NUMERO \"Endereço\", P.TELEFONE \"Telefone\"\n"
                       "  FROM norva_pec.propriedade_rural P\n"
                       " WHERE P.ID_ENTIDADE = :pEntidade"),
        1, 2, 3, pgWordSearch, { { QStringLiteral("pEntidade"), numeroDe(*MainTable, "NP_ID_ENTIDADE") } });
    if (escolha.isNull())
        return;
    grava(*MainTable, "NP_ID_PROPRIEDADE_RURAL", escolha);
    DBEdit3Exit(&SpeedButton12);
}

void TF_Nota_entrada_Detalhe_Documento_Referenciados_Novo::DBEdit3Exit(ui::Component*)
{
    const double id = numeroDe(*MainTable, "NP_ID_PROPRIEDADE_RURAL");
    if (id == 0)
        return;
    auto q = NovaQuery(
        { "SELECT /*PRG #1753*/ P.DESCRICAO FROM norva_pec.propriedade_rural P",
            " WHERE P.ID_PROPRIEDADE_RURAL = :ID_PROPRIEDADE_RURAL", "   AND P.ID_ENTIDADE = :ID_ENTIDADE" },
        { { "ID_PROPRIEDADE_RURAL", id }, { "ID_ENTIDADE", numeroDe(*MainTable, "NP_ID_ENTIDADE") } });
    q->Open();
    grava(*MainTable, "DESC_PROPRIEDADE_RURAL", q->IsEmpty() ? QVariant() : q->Fields(0)->Value());
}

// ---- "CT-e"

namespace {

// The authorised CT-es in which the entity, bound as :pEntidade, is issuer, sender, recipient,
// taker or dispatcher.
QString ctesDaEntidade(double entidade, ValoresPesquisa& valores)
{
    valores.insert(QStringLiteral("pEntidade"), entidade);
    return QStringLiteral(
        "  FROM norva_fis.cte C, norva_ven.entidade E\n"
        " WHERE E.ID_ENTIDADE = :pEntidade\n"
        "   AND :pEntidade IN (C.EMITENTE_ID_ENTIDADE, C.REMETENTE_ID_ENTIDADE, C.DESTINATARIO_ID_ENTIDADE,\n"
        "              C.TOMADOR_ID_ENTIDADE, C.EXPEDIDOR_ID_ENTIDADE)\n"
        "   AND C.SITUACAO = 'A'\n");
}

} // namespace

void TF_Nota_entrada_Detalhe_Documento_Referenciados_Novo::spbBuscaCTeClick(ui::Component* Sender)
{
    if (edtNumeroCTe.CanFocus())
        edtNumeroCTe.SetFocus();
    ValoresPesquisa valores { { QStringLiteral("pNota"), chaveNota() } };
    b_pesquisaClick(edtNumeroCTe,
        QStringLiteral(
            "SELECT /*PRG #1753*/ C.ID_CTE \"CTE\", C.NUMERO_CTE \"Número Documento\", C.SERIE \"Série\",\n"
            "       C.ESPECIE \"Espécie\", E.NOME \"Fornecedor/Cliente\", C.DATA_EMISSAO \"Data Emissão\",\n"
            "       C.CHAVE_ACESSO \"Chave Acesso\"\n")
            + ctesDaEntidade(entidadeNota(), valores)
            + QStringLiteral("   AND NOT EXISTS (SELECT 1 FROM NORVA_MAT.NOTA_ENTRADA_DOCUMENTOS D\n"
                             "                    WHERE D.ID_CTE = C.ID_CTE\n"
                             "                      AND D.SEQUENCIAL_NOTA_ENTRADA <> :pNota)"),
        1, Sender, valores);
}

void TF_Nota_entrada_Detalhe_Documento_Referenciados_Novo::edtNumeroCTeEnter(ui::Component*)
{
    seq_anterior = edtNumeroCTe.Text();
}

void TF_Nota_entrada_Detalhe_Documento_Referenciados_Novo::edtNumeroCTeExit(ui::Component*)
{
    seq_atual = valor(*MainTable, "ID_CTE").toString();
    if (seq_atual == seq_anterior)
        return;
    if (seq_atual.trimmed().isEmpty()) {
        limpa({ "SERIE", "ESPECIE", "CHAVE_ACESSO", "DATA_EMISSAO", "TIPO" });
        return;
    }
    const auto id = numeroDigitado(seq_atual);
    if (!id)
        return;
    db::Query q { QString::fromLatin1(kDataBase) };
    ValoresPesquisa valores;
    q.SQL().SetText(
        QStringLiteral(
            "SELECT /*PRG #1753*/ E.NOME, C.NUMERO_CTE, C.SERIE, C.ESPECIE, C.CHAVE_ACESSO, C.DATA_EMISSAO\n")
        + ctesDaEntidade(entidadeNota(), valores)
        + QStringLiteral(
            "   AND C.ID_CTE = :ID_CTE\n"
            "   AND NOT EXISTS (SELECT 1 FROM NORVA_MAT.NOTA_ENTRADA_DOCUMENTOS D\n"
            "                    WHERE D.ID_CTE = C.ID_CTE\n"
            "                      AND NVL(C.SEQUENCIAL_NOTA_ENTRADA, -1) <> :SEQUENCIAL_NOTA_ENTRADA)"));
    LigaValores(q, valores);
    q.ParamByName(QStringLiteral("ID_CTE"))->SetAsFloat(*id);
    q.ParamByName(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"))->SetAsFloat(chaveNota());
    q.Open();
    if (q.IsEmpty())
        return;
    grava(*MainTable, "CLIENTE_FORNECEDOR", q.FieldByName(QStringLiteral("NOME"))->Value());
    grava(*MainTable, "NUMERO_DOCUMENTO", q.FieldByName(QStringLiteral("NUMERO_CTE"))->Value());
    grava(*MainTable, "SERIE", q.FieldByName(QStringLiteral("SERIE"))->Value());
    grava(*MainTable, "ESPECIE", q.FieldByName(QStringLiteral("ESPECIE"))->Value());
    grava(*MainTable, "CHAVE_ACESSO", q.FieldByName(QStringLiteral("CHAVE_ACESSO"))->Value());
    grava(*MainTable, "DATA_EMISSAO", q.FieldByName(QStringLiteral("DATA_EMISSAO"))->Value());
    grava(*MainTable, "TIPO", QStringLiteral("C"));
}
