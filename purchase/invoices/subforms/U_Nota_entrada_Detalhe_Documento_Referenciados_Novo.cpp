/*
 * Edits one document related to an incoming invoice, on a tab page for each kind of document. The
 * constructor binds the controls of all pages to the columns of a single record, and FormShow
 * picks the page from the relations already stored and from the document type set on the invoice.
 * On the two invoice pages an enter handler remembers the old text, a button runs a search through
 * b_pesquisaClick, and the exit handler loads the remaining columns of the document found. The
 * member result carries the chosen key from the search to the exit handler, so the order enter,
 * search, exit matters.
 */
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

// Both references are kept for the life of the form: registro feeds every bound control, and nota
// is read again whenever the invoice's key, supplier or document type is needed. Their owners must
// therefore outlive the form.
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
    // Ties each look-up edit to its own search button. A look-up added to the form needs its pair
    // here as well as its click and exit bindings above.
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
    // The pages share columns. SERIE, for example, is bound to an edit on each of the five pages,
    // and NUMERO_DOCUMENTO to the number edits of three, so a value written for one page shows on
    // the others too; limparCampos exists for that reason. CODIGO_FORNECEDOR changes meaning with
    // the page as well: on "Nota Entrada" it holds the partner's tax number, as the look-ups there
    // compare it with CGC.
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
    // These controls only display. On the invoice pages the exit handlers fill their columns from
    // the invoice found, so typing into them would let the record disagree with that invoice.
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
        // Rows are 32 apart, starting at 8, and controls follow each other with a gap of 4. In a
        // row of edit, button and text, the edit takes 8 to 158, the button starts at 162 with
        // width 22, and the text starts at 188. The longest page has six rows, the last at 168.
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

// Fills the in-memory list behind the document model combo. The combo stores CODIGO, which is a
// key of this list and not the model number in the caption: 6 is "01 - Nota Fiscal Modelo 1" and 5
// is "55 - Nota Fiscal Eletrônica". Changing a code would detach the records already stored with
// it.
void TF_Nota_entrada_Detalhe_Documento_Referenciados_Novo::montaModelos()
{
    Q_modeloDocumentoFiscal.AddField(QStringLiteral("CODIGO"), db::FieldType::Float);
    Q_modeloDocumentoFiscal.AddField(QStringLiteral("DESCRICAO"), db::FieldType::String, 40);
    // The fields must be defined before this call, which creates the dataset from them, and rows
    // can be appended only afterwards.
    Q_modeloDocumentoFiscal.CreateDataSet();
    const std::pair<double, const char*> modelos[] = { { 1, "1B - Nota Fiscal Avulsa" },
        { 4, "04 - Nota Fiscal de Produtor" }, { 5, "55 - Nota Fiscal Eletrônica" },
        { 6, "01 - Nota Fiscal Modelo 1" }, { 7, "GTA - Guia Trânsito Animal" } };
    for (const auto& [codigo, texto] : modelos) {
        Q_modeloDocumentoFiscal.Append();
        Q_modeloDocumentoFiscal.FieldByName(QStringLiteral("CODIGO"))->SetAsFloat(codigo);
        // The captions are narrow literals with accented letters, hence the decoding as UTF-8;
        // fromLatin1, used elsewhere for plain column names, would garble them.
        Q_modeloDocumentoFiscal.FieldByName(QStringLiteral("DESCRICAO"))
            ->SetAsString(QString::fromUtf8(texto));
        Q_modeloDocumentoFiscal.Post();
    }
}

// ---- The invoice

QString TF_Nota_entrada_Detalhe_Documento_Referenciados_Novo::tipoDocumentos() const
{
    // FormShow acts on "NE", "NS", "RG", "NP" and "CT". With another value it leaves the pages as
    // the record itself decided.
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

// Finds the entity behind the invoice's partner. The supplier wins when both codes are set; with
// supplier 0 and client 15 the client table is asked. The result is 0 when there is no partner or
// the partner has no entity, so callers must treat 0 as "none".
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

// Sets the named columns to null, not to zero or an empty text, so that later null tests see them
// as unset.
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
    // All pages are hidden first, as the form may still show the page of the record displayed
    // before.
    for (ui::TabSheet* aba : abas)
        aba->SetTabVisible(false);
    const QString empresa = QStringLiteral("Empresa  ") + valor(m_nota, "RAZAO_SOCIAL_EMPRESA").toString();
    for (ui::Label* l : { &lblEmpresaNE, &lblEmpresaNS, &lblEmpresaNFP, &lblEmpresaNP, &lblEmpresaCTe })
        l->SetCaption(empresa);
    const QString tipo = tipoDocumentos();
    // Showing a page and activating it go together; focaPrimeiroCampo at the end relies on the
    // active page being the right one.
    auto mostra = [this](ui::TabSheet& aba) {
        aba.SetTabVisible(true);
        pc_Notas.SetActivePage(&aba);
    };
    // A saved record chooses its page from the relation it carries. The branches exclude one
    // another: a producer's note counts only when neither invoice relation is set, and an invoice
    // relation only when the other one is missing.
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
            // The related invoice can no longer be exchanged, so its two look-ups are locked.
            // B_Grava is not touched here, unlike in the outgoing case.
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
        // For a new record the user may choose among three kinds of document, unless the invoice's
        // type narrows the pages further below.
        for (ui::TabSheet* aba : { &ts_nota_entrada, &ts_nota_saida, &TabNFP })
            aba->SetTabVisible(true);
        B_Novo.SetEnabled(true);
        B_Grava.SetEnabled(true);
        // Undoes the locks that showing a saved relation put on these controls; without this a new
        // record opened afterwards could not be filled in.
        for (ui::Control* c : std::initializer_list<ui::Control*> { &edt_romaneio_ns, &edt_numero_nota_ns,
                 &edt_numero_nota_ne, &edt_fornecedor_cliente_ne, &DBEditValorRateio })
            habilita(*c, true);
        for (ui::Control* c : std::initializer_list<ui::Control*> {
                 &b_romaneio_ns, &b_numero_nota_ns, &b_numero_nota_ne, &b_fornecedor_cliente_ne })
            c->SetEnabled(true);
        limpa({ "ID_NOTA_FISCAL_PRODUTOR", "NUMERO_DOCUMENTO", "SEQUENCIAL_ROMANEIO", "CODIGO_FORNECEDOR",
            "SERIE", "CHAVE_ACESSO", "ESPECIE" });
    }
    // The invoice's document type has the last word on the pages: whatever the record suggested
    // above, just the page of that type stays visible. The locks and button states set above
    // remain in force.
    if (tipo == QLatin1String("NE") || tipo == QLatin1String("NS") || tipo == QLatin1String("RG")
        || tipo == QLatin1String("NP") || tipo == QLatin1String("CT")) {
        for (ui::TabSheet* aba : abas)
            aba->SetTabVisible(false);
        if (tipo == QLatin1String("NE")) {
            mostra(ts_nota_entrada);
            // The share of the apportionment is entered by hand only where the invoice asks for it
            // with RATEIO_MANUAL = 1; otherwise both caption and edit are hidden.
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
            // The outer condition admits just five types, so this last branch is "CT". A type
            // added to that condition needs its own branch before this one.
            mostra(TabCTe);
        }
    }
    // Comes last, because the first field depends on the page made active above and on the locks.
    focaPrimeiroCampo();
}

// Maps the active page to the edit where input begins. The producer's note and CT-e pages have
// none and give a null pointer, which the caller has to test. The const_cast is needed because a
// const method hands out the form's own controls for changing.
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
    // A locked edit, such as the supplier of a saved relation, is skipped and the focus stays
    // where it is.
    if (campo && campo->Enabled() && campo->CanFocus())
        campo->SetFocus();
}

void TF_Nota_entrada_Detalhe_Documento_Referenciados_Novo::pc_NotasChange(ui::Component*)
{
    // The pages write to the same columns, so a number typed on "Nota Entrada" would otherwise
    // reappear as the number of an outgoing invoice.
    limparCampos();
}

void TF_Nota_entrada_Detalhe_Documento_Referenciados_Novo::limparCampos()
{
    limpa({ "ID_NOTA_FISCAL_PRODUTOR", "NUMERO_DOCUMENTO", "SEQUENCIAL_ROMANEIO", "CODIGO_FORNECEDOR",
        "SERIE", "CHAVE_ACESSO", "ESPECIE", "ID_RECEBIMENTO_GADO", "DESCRICAO_FORNECEDOR", "DESCRICAO_NOTA",
        "VALOR_FRETE", "CLIENTE_FORNECEDOR", "DATA_ENTRADA", "ID_CTE" });
    // The keys found by the exit handlers live outside the record, so clearing the columns does
    // not reach them. Left standing, they would still point to the document of the page just left.
    nota_entrada_relacionada = QVariant();
    nota_saida_relacionada = QVariant();
}

void TF_Nota_entrada_Detalhe_Documento_Referenciados_Novo::B_NovoClick(ui::Component* Sender)
{
    // If this takes the focus off another edit, that edit's exit handler runs, and completes the
    // record, before the base handler deals with it.
    focaPrimeiroCampo();
    TF_DetailGridBase::B_NovoClick(Sender);
}

void TF_Nota_entrada_Detalhe_Documento_Referenciados_Novo::B_GravaClick(ui::Component* Sender)
{
    // Saving comes first: if the base handler aborts with an exception, the clean-up below does
    // not run and the stored documents stay as they were.
    TF_DetailGridBase::B_GravaClick(Sender);
    if (tipoDocumentos() != QLatin1String("NS"))
        return;
    // An invoice that refers to outgoing invoices keeps no related document of another kind.
    auto q = NovaQuery({ "DELETE /*PRG #1753*/ FROM NORVA_MAT.nota_entrada_documentos",
                           " WHERE SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA",
                           "   AND nvl(NOTA_SAIDA_RELACIONADA,0) = 0" },
        { { "SEQUENCIAL_NOTA_ENTRADA", chaveNota() } });
    // The condition treats a null relation like 0: a row with no outgoing invoice is deleted,
    // while one related to, say, 5012 stays.
    q->ExecSQL();
}

// Shared step of the searches. It opens the search, keeps the value of column return_field in
// result and writes it to the column that edt_resultado is bound to. The edit's exit handler is
// then called directly, since a value set by the program does not trigger it, and it receives
// sender so that it can tell a search from typing. Closing the search without a choice writes null
// to the column and skips the exit handler.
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
    // Puts the value into the caller's map, so that the text and its parameter stay together; the
    // caller has to bind the whole map.
    valores.insert(QStringLiteral("pNota"), chave);
    // The fragment ends inside the WHERE clause, so callers can append further AND conditions. The
    // outer joins keep invoices that have only a supplier or only a client. Both NVL calls matter:
    // a null SITUACAO would make NOT IN unknown and drop the invoice, and a single null in the
    // subquery would make NOT IN reject every invoice.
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
    // "12.345.678/0001-90" becomes "12345678000190". QChar::isDigit also accepts digits of other
    // scripts, which the limit of 128 keeps out.
    QString d;
    for (QChar c : texto)
        if (c.isDigit() && c.unicode() < 128)
            d += c;
    return d;
}

} // namespace

void TF_Nota_entrada_Detalhe_Documento_Referenciados_Novo::edt_fornecedor_cliente_neEnter(ui::Component*)
{
    // The text on entry is what the exit handler compares with; without it every pass through the
    // field would clear the invoice below.
    cgc_anterior = edt_fornecedor_cliente_ne.Text();
    result = QVariant();
}

void TF_Nota_entrada_Detalhe_Documento_Referenciados_Novo::edt_fornecedor_cliente_neExit(ui::Component*)
{
    cgc_atual = valor(*MainTable, "CODIGO_FORNECEDOR").toString();
    // An unchanged partner keeps the invoice already entered.
    if (cgc_atual == cgc_anterior)
        return;
    // The invoice columns belong to the previous partner, so they go together with the name, even
    // when the new tax number turns out to be unknown.
    limpa({ "CLIENTE_FORNECEDOR", "NUMERO_DOCUMENTO", "SERIE", "ESPECIE", "CHAVE_ACESSO", "DATA_ENTRADA" });
    if (cgc_atual.trimmed().isEmpty())
        return;
    auto q
        = NovaQuery({ "SELECT /*PRG #1753*/ C.RAZAO_SOCIAL FROM norva_fin.cliente C WHERE C.CGC = :CGC",
                        "UNION ALL", "SELECT F.RAZAO_SOCIAL FROM norva_mat.fornecedor F WHERE F.CGC = :CGC" },
            { { "CGC", cgc_atual } });
    q->Open();
    // A tax number registered both as client and as supplier gives two rows, of which just the
    // first is read. If there is none, the name stays null.
    if (!q->IsEmpty())
        grava(*MainTable, "CLIENTE_FORNECEDOR", q->Fields(0)->Value());
}

void TF_Nota_entrada_Detalhe_Documento_Referenciados_Novo::b_fornecedor_cliente_neClick(ui::Component* Sender)
{
    if (edt_fornecedor_cliente_ne.CanFocus())
        edt_fornecedor_cliente_ne.SetFocus();
    // Lists only partners that have at least one incoming invoice. The returned column 2 is the
    // tax number, not the partner's code, because codes of clients and suppliers come from
    // separate tables and could coincide.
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
    // A null result tells the exit handler that the number was typed; a search started from this
    // field sets it to the chosen key.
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
    // With a partner entered the search covers that partner's invoices only; with the field empty
    // it offers those of all partners, and the exit handler then fills in the partner from the
    // invoice chosen.
    const QString cgc = digitos(valor(*MainTable, "CODIGO_FORNECEDOR").toString());
    if (!cgc.isEmpty()) {
        sql += QStringLiteral("   AND NVL(F.CGC, C.CGC) = :pCGC\n");
        valores.insert(QStringLiteral("pCGC"), cgc);
    }
    sql += QStringLiteral(" ORDER BY N.DATA_ENTRADA DESC");
    sql_busca = sql;
    // Column 5 is the invoice's key, so NUMERO_DOCUMENTO holds the key for a moment. The exit
    // handler, called by b_pesquisaClick, replaces it with the invoice number: key 48210 might
    // turn into number 731.
    b_pesquisaClick(edt_numero_nota_ne, sql, 5, Sender, valores);
}

// Completes the record from the invoice entered. A number picked in the search already has its key
// in result; a typed one is first looked up by number and partner tax number. From then on both
// ways are the same: the key is remembered and the invoice's columns are read by it.
void TF_Nota_entrada_Detalhe_Documento_Referenciados_Novo::edt_numero_nota_neExit(ui::Component*)
{
    seq_atual = valor(*MainTable, "NUMERO_DOCUMENTO").toString();
    if (result.isNull() && !seq_atual.trimmed().isEmpty()) {
        // Text that is not a number skips the query and leaves result null, which is handled below
        // like a number that finds no invoice.
        if (const auto numeroNota = numeroDigitado(seq_atual)) {
            ValoresPesquisa valores;
            const QString sql
                = QStringLiteral("SELECT /*PRG #1753*/ N.SEQUENCIAL_NOTA_ENTRADA \"Sequencial\"\n")
                + candidatasNotaEntrada(chaveNota(), valores)
                + QStringLiteral("   AND NVL(F.CGC, C.CGC) = :CGC\n   AND N.NOTA_ENTRADA = :NOTA_ENTRADA");
            db::Query Q_BuscaNota { QString::fromLatin1(kDataBase) };
            Q_BuscaNota.SQL().SetText(sql);
            // Binds the values collected with the SQL fragment, here the invoice's own key; the
            // two parameters added in this method are bound separately.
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
    // Stored before the null test, so a number that finds nothing also drops the key of the
    // invoice related before.
    nota_entrada_relacionada = result;
    if (result.isNull()) {
        limpa({ "NUMERO_DOCUMENTO", "SERIE", "ESPECIE", "CHAVE_ACESSO", "DATA_ENTRADA" });
        return;
    }
    // The invoice is read by its key, which identifies one invoice where a number may not. The
    // electronic record is outer joined: without one the other columns are still filled and
    // CHAVE_ACESSO is null.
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
    // The partner is written back as well, since the search may have been made without one.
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
    // Builds a one-column query of the loads that concern the invoice's supplier, from two
    // sources. The first takes loads whose carrier is the same entity as the supplier. The second
    // takes loads of outgoing invoices whose client is that entity, or whose client code equals
    // the supplier code when no supplier is registered for the client's entity. UNION removes
    // loads found both ways. The text serves both inside an IN and as a FROM subquery, so it must
    // keep its single column and have no ORDER BY.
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

// Prefers the load stored in the record and falls back on the text of the edit, which may not have
// reached the record yet. Zero stands for "no load given"; negative and unreadable entries count
// as that too.
double TF_Nota_entrada_Detalhe_Documento_Referenciados_Novo::romaneioInformado() const
{
    const auto doRegistro = numeroDigitado(valor(*MainTable, "SEQUENCIAL_ROMANEIO").toString());
    if (doRegistro && *doRegistro > 0)
        return *doRegistro;
    const auto daEdicao = numeroDigitado(edt_romaneio_ns.Text());
    return daEdicao && *daEdicao > 0 ? *daEdicao : 0;
}

// Builds the conditions that decide which outgoing invoices may be related. They start with AND
// and use the alias S, so they can only follow colunasNotaSaida, whose WHERE clause is left open.
// Search and exit handler share them, so a typed number cannot reach an invoice that the search
// would not offer.
QString TF_Nota_entrada_Detalhe_Documento_Referenciados_Novo::condicaoNotaSaida(
    double romaneio, ValoresPesquisa& valores) const
{
    valores.insert(QStringLiteral("pNota"), chaveNota());
    QString condicao = QStringLiteral(
        "   AND NVL(S.SITUACAO, ' ') NOT IN ('R', 'C')\n"
        "   AND S.SEQUENCIAL_NOTA_SAIDA NOT IN (SELECT NVL(D.NOTA_SAIDA_RELACIONADA, -1)\n"
        "                                         FROM NORVA_MAT.NOTA_ENTRADA_DOCUMENTOS D\n"
        "                                        WHERE D.SEQUENCIAL_NOTA_ENTRADA = :pNota)\n");
    // A load also covers the loads it is master of: if 501 and 502 name 500 as their master,
    // entering 500 admits the invoices of all three. pRomaneio goes into the map only on this
    // path, because the text of the other path has no such parameter.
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
    // Offers the same set of loads that the exit handler checks against, so a load chosen here
    // passes that check.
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
    // The check runs at each exit with a load entered, even an unchanged one; an empty field
    // passes, as the load is optional.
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
            // COUNT returns one row even when nothing matches, so the first field can be read
            // without testing for an empty result.
            valido = q.Fields(0)->AsFloat() > 0;
        }
        if (!valido) {
            ui::MessageDlg(
                QStringLiteral(
                    "O Romaneio informado não foi transportado pela transportadora informada na nota \n"
                    "ou não possue nenhum nota saída para o fornecedor informado na nota! Por Favor "
                    "verifique!"),
                ui::mtError, ui::mbOK);
            // The refused load is removed before the exception leaves the handler; otherwise
            // romaneioInformado would go on using it to limit the invoices.
            grava(*MainTable, "SEQUENCIAL_ROMANEIO", QVariant());
            if (edt_romaneio_ns.CanFocus())
                edt_romaneio_ns.SetFocus();
            throw ui::Abort();
        }
    }
    // The invoice entered was chosen under the previous load, so a change of load clears it. An
    // unchanged load keeps it.
    if (rom_atual != rom_anterior)
        limpa({ "NUMERO_DOCUMENTO", "SERIE", "ESPECIE", "CLIENTE_FORNECEDOR" });
}

void TF_Nota_entrada_Detalhe_Documento_Referenciados_Novo::edt_numero_nota_nsEnter(ui::Component*)
{
    // Shares seq_anterior with the "Nota Entrada" page; whichever number edit was entered last
    // owns the value.
    seq_anterior = edt_numero_nota_ns.Text();
}

namespace {

// The columns of an outgoing invoice the look-up lists and the number exit reads.
QString colunasNotaSaida()
{
    // The captions double as field names: the exit handler reads "Sequencial", "Romaneio", "Série"
    // and the others by these exact texts, and the search returns column 6 by position. Renaming
    // or reordering a column must be followed in both places. The outer joins keep invoices
    // lacking a supplier, a client or an electronic record.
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
    // The button is passed as sender on purpose: edt_numero_nota_nsExit compares it to learn that
    // result holds a key and not a typed number.
    b_pesquisaClick(edt_numero_nota_ns, sql_busca, 6, &b_numero_nota_ns, valores);
}

void TF_Nota_entrada_Detalhe_Documento_Referenciados_Novo::edt_numero_nota_nsExit(ui::Component* Sender)
{
    seq_atual = valor(*MainTable, "NUMERO_DOCUMENTO").toString();
    const bool daPesquisa = Sender == &b_numero_nota_ns;
    // Typing the same number again changes nothing, but a choice from the search is always loaded,
    // since another invoice may bear the same number.
    if (seq_atual == seq_anterior && !daPesquisa)
        return;
    // From here on result is the value to look for: the typed number, or the key the search left
    // in it.
    if (!daPesquisa)
        result = seq_atual;
    if (!temValor(result)) {
        // An emptied number also empties what described the invoice.
        limpa({ "SERIE", "ESPECIE", "CLIENTE_FORNECEDOR" });
        return;
    }
    const auto chave = numeroDigitado(result.toString());
    if (!chave)
        return;
    db::Query q { QString::fromLatin1(kDataBase) };
    ValoresPesquisa valores;
    // The last condition depends on where the value came from: a picked 48210 is compared with
    // SEQUENCIAL_NOTA_SAIDA, a typed 731 with NOTA_SAIDA. Mixing the two up could silently relate
    // an unrelated invoice.
    q.SQL().SetText(colunasNotaSaida() + condicaoNotaSaida(romaneioInformado(), valores)
        + (daPesquisa ? QStringLiteral("   AND S.SEQUENCIAL_NOTA_SAIDA = :CHAVE")
                      : QStringLiteral("   AND S.NOTA_SAIDA = :CHAVE")));
    LigaValores(q, valores);
    q.ParamByName(QStringLiteral("CHAVE"))->SetAsFloat(*chave);
    q.Open();
    if (q.IsEmpty())
        return;
    nota_saida_relacionada = q.FieldByName(QStringLiteral("Sequencial"))->Value();
    // An invoice without a load leaves the load already entered in place instead of overwriting it
    // with null or zero.
    if (q.FieldByName(QStringLiteral("Romaneio"))->AsFloat() > 0)
        grava(*MainTable, "SEQUENCIAL_ROMANEIO", q.FieldByName(QStringLiteral("Romaneio"))->Value());
    // After a search this column still holds the key, which is replaced here by the real invoice
    // number.
    grava(*MainTable, "NUMERO_DOCUMENTO", q.FieldByName(QStringLiteral("Número Documento"))->Value());
    grava(*MainTable, "SERIE", q.FieldByName(QStringLiteral("Série"))->Value());
    grava(*MainTable, "ESPECIE", q.FieldByName(QStringLiteral("Espécie"))->Value());
    grava(*MainTable, "CHAVE_ACESSO", q.FieldByName(QStringLiteral("CHAVE_ACESSO"))->Value());
    grava(*MainTable, "CLIENTE_FORNECEDOR", q.FieldByName(QStringLiteral("Cliente"))->Value());
    // After a search the focus is still in the edit, so the handler runs once more when the user
    // leaves it. With the new number remembered, that second pass finds it unchanged and stops,
    // and does not search again by number, which could hit another invoice.
    seq_anterior = q.FieldByName(QStringLiteral("Número Documento"))->AsString();
}
