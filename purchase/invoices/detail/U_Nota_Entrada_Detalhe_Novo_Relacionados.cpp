/*
 * Runs the page where an incoming invoice is tied to other documents: it lists the relations,
 * opens a record form to add or change one, and deletes one by a direct statement. The list query
 * holds its edits in a cache, and its dataset events carry the rules: a new row is filled with
 * defaults, then checked before the post against the tab that is open in the record form. The
 * two-letter kind and the manual apportionment flag sit on the invoice itself and steer which
 * columns, controls and checks apply. monta must run before abre, because it sets the SQL and the
 * handlers. After each change the list is reopened from the database and the kind combo is locked
 * or released by whether rows remain.
 */
#include "purchase/invoices/detail/U_Nota_Entrada_Detalhe_Novo_Relacionados.h"

#include <initializer_list>
#include <memory>

#include "frame/U_NORVA.h"
#include "platform/core/Abort.h"
#include "platform/db/Field.h"
#include "platform/ui/Dialogs.h"
#include "purchase/invoices/detail/U_Nota_Entrada_Detalhe_Novo.h"
#include "purchase/invoices/list/U_Nota_Entrada_Novo.h"
#include "purchase/invoices/rules/DocumentosRelacionados.h"
#include "purchase/invoices/subforms/U_Nota_entrada_Detalhe_Documento_Referenciados_Novo.h"

using namespace detalhenota;
namespace rel = documentosrelacionados;

namespace {

// A column absent from the dataset, a database null and a text of blanks all count as missing, so
// callers can pass the result of FindField straight in.
bool semValor(const db::Field* f)
{
    return !f || f->IsNull() || f->AsString().trimmed().isEmpty();
}

// Looks at what stands in the edit on screen, not at the field behind it.
bool semTexto(const ui::DBEdit& edit)
{
    return edit.Text().trimmed().isEmpty();
}

// A refusal of the post: its message, then a silent stop that leaves the record form open.
[[noreturn]] void recusaPost(const QString& texto, ui::MsgDlgType tipo = ui::mtInformation)
{
    ui::MessageDlg(texto, tipo, ui::mbOK);
    // Thrown from inside BeforePost, this vetoes the post and the row stays in its insert or edit
    // state. As the function never returns, the checks need no return after calling it.
    throw ui::Abort();
}

// A column the dataset lacks reads as 0, which the checks here treat as "not given".
double numeroDe(const db::Dataset& d, const char* campo)
{
    const db::Field* f = d.FindField(QString::fromLatin1(campo));
    return f ? f->AsFloat() : 0;
}

// The column has to exist in the dataset: the pointer is used without a test, so a name passed
// here must be one that kDocumentos selects.
void poe(db::Dataset& d, const char* campo, const QVariant& valor)
{
    d.FieldByName(QString::fromLatin1(campo))->SetValue(valor);
}

} // namespace

DetalheNotaRelacionados::DetalheNotaRelacionados(
    TF_Nota_Entrada_Detalhe_Novo& form, ui::Component* dono, ui::PageControl* pai)
    : ParteDetalheNotaEm(form, dono, pai)
{
}

// The invoice's related documents as the list shows them.
constexpr const char kDocumentos[]
    = R"SQL(SELECT /*PRG #1753*/ D.TIPO, D.ESPECIE, D.SERIE, D.NUMERO_DOCUMENTO, D.DATA_EMISSAO, D.DATA_ENTRADA,
       D.CLIENTE_FORNECEDOR, D.VALOR_TOTAL, D.ID_NOTA_ENTRADA_DOCUMENTOS, D.CODIGO_FORNECEDOR,
       D.CODIGO_ENTIDADE, D.DESCRICAO_FORNECEDOR, D.DESCRICAO_NOTA, D.ID_RECEBIMENTO_GADO,
       D.ID_NOTA_FISCAL_PRODUTOR, D.SEQUENCIAL_NOTA_ENTRADA, D.SEQUENCIAL_NOTA_SAIDA,
       D.NOTA_ENTRADA_RELACIONADA, D.NOTA_SAIDA_RELACIONADA, D.SEQUENCIAL_ROMANEIO, D.VALOR_FRETE,
       D.CHAVE_ACESSO, NVL(D.VALOR_RATEIO, 0) VALOR_RATEIO, D.NP_MODELO_DOCUMENTO_FISCAL,
       D.NP_ID_PROPRIEDADE_RURAL, D.DESC_PROPRIEDADE_RURAL, D.np_id_entidade, D.ID_CTE
  FROM NORVA_MAT.V_NOTA_ENTRADA_DOCUMENTOS D
 WHERE D.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA)SQL";

// A relation key 0 is stored as null; the producer-invoice columns only for a typed producer
// invoice. The list shows the kind as a text, so an altered row keeps its stored one-letter kind
// unless the checks gave it another.
constexpr const char kInsereDocumento[] = R"SQL(INSERT INTO NORVA_MAT.NOTA_ENTRADA_DOCUMENTOS
  (ID_NOTA_ENTRADA_DOCUMENTOS, SEQUENCIAL_NOTA_ENTRADA, TIPO, NOTA_ENTRADA_RELACIONADA,
   NOTA_SAIDA_RELACIONADA, SEQUENCIAL_ROMANEIO, ID_NOTA_FISCAL_PRODUTOR, ID_RECEBIMENTO_GADO,
   VALOR_RATEIO, ID_CTE, NP_MODELO_DOCUMENTO_FISCAL, NP_ESPECIE, NP_CHAVE_ACESSO,
   NP_NUMERO_NOTA_FISCAL_PRODUTOR, NP_SERIE, NP_ID_PROPRIEDADE_RURAL, NP_ID_ENTIDADE,
   NP_DATA_EMISSAO)
VALUES (:ID_NOTA_ENTRADA_DOCUMENTOS, :SEQUENCIAL_NOTA_ENTRADA, :TIPO,
   DECODE(:NOTA_ENTRADA_RELACIONADA, 0, NULL, :NOTA_ENTRADA_RELACIONADA),
   DECODE(:NOTA_SAIDA_RELACIONADA, 0, NULL, :NOTA_SAIDA_RELACIONADA), :SEQUENCIAL_ROMANEIO,
   :ID_NOTA_FISCAL_PRODUTOR, :ID_RECEBIMENTO_GADO, :VALOR_RATEIO, :ID_CTE,
   DECODE(:TIPO, 'P', :NP_MODELO_DOCUMENTO_FISCAL), DECODE(:TIPO, 'P', :ESPECIE),
   DECODE(:TIPO, 'P', :CHAVE_ACESSO), DECODE(:TIPO, 'P', :NUMERO_DOCUMENTO),
   DECODE(:TIPO, 'P', :SERIE), DECODE(:TIPO, 'P', :NP_ID_PROPRIEDADE_RURAL),
   DECODE(:TIPO, 'P', :NP_ID_ENTIDADE), DECODE(:TIPO, 'P', :DATA_EMISSAO)))SQL";

// On the right side of an UPDATE, D.TIPO is still the old value, so each producer column works out
// the new kind again instead of reading it. Example: a stored 'P' row posted with :TIPO = 'E' has
// length 1, the kind becomes 'E', and each DECODE without a default gives null, which clears the
// producer columns. With a longer text in :TIPO the stored 'P' stands and the columns are written.
constexpr const char kAlteraDocumento[] = R"SQL(UPDATE NORVA_MAT.NOTA_ENTRADA_DOCUMENTOS D
   SET D.TIPO = DECODE(LENGTH(:TIPO), 1, :TIPO, D.TIPO),
       D.NOTA_ENTRADA_RELACIONADA = DECODE(:NOTA_ENTRADA_RELACIONADA, 0, NULL, :NOTA_ENTRADA_RELACIONADA),
       D.NOTA_SAIDA_RELACIONADA = DECODE(:NOTA_SAIDA_RELACIONADA, 0, NULL, :NOTA_SAIDA_RELACIONADA),
       D.SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO,
       D.ID_NOTA_FISCAL_PRODUTOR = :ID_NOTA_FISCAL_PRODUTOR,
       D.ID_RECEBIMENTO_GADO = :ID_RECEBIMENTO_GADO,
       D.VALOR_RATEIO = :VALOR_RATEIO, D.ID_CTE = :ID_CTE,
       D.NP_MODELO_DOCUMENTO_FISCAL = DECODE(DECODE(LENGTH(:TIPO), 1, :TIPO, D.TIPO), 'P', :NP_MODELO_DOCUMENTO_FISCAL),
       D.NP_ESPECIE = DECODE(DECODE(LENGTH(:TIPO), 1, :TIPO, D.TIPO), 'P', :ESPECIE),
       D.NP_CHAVE_ACESSO = DECODE(DECODE(LENGTH(:TIPO), 1, :TIPO, D.TIPO), 'P', :CHAVE_ACESSO),
       D.NP_NUMERO_NOTA_FISCAL_PRODUTOR = DECODE(DECODE(LENGTH(:TIPO), 1, :TIPO, D.TIPO), 'P', :NUMERO_DOCUMENTO),
       D.NP_SERIE = DECODE(DECODE(LENGTH(:TIPO), 1, :TIPO, D.TIPO), 'P', :SERIE),
       D.NP_ID_PROPRIEDADE_RURAL = DECODE(DECODE(LENGTH(:TIPO), 1, :TIPO, D.TIPO), 'P', :NP_ID_PROPRIEDADE_RURAL),
       D.NP_ID_ENTIDADE = DECODE(DECODE(LENGTH(:TIPO), 1, :TIPO, D.TIPO), 'P', :NP_ID_ENTIDADE),
       D.NP_DATA_EMISSAO = DECODE(DECODE(LENGTH(:TIPO), 1, :TIPO, D.TIPO), 'P', :DATA_EMISSAO)
 WHERE D.ID_NOTA_ENTRADA_DOCUMENTOS = :OLD_ID_NOTA_ENTRADA_DOCUMENTOS)SQL";

// The kinds of related document the combo offers.
constexpr const char kTiposDocumento[]
    = R"SQL(SELECT /*PRG #1753*/ 'NE' CODIGO, 'Nota Entrada' DESCRICAO FROM DUAL UNION ALL
SELECT 'NS', 'Nota Saída' FROM DUAL UNION ALL
SELECT 'RG', 'Recebimento de Gado' FROM DUAL UNION ALL
SELECT 'NP', 'Nota Fiscal Produtor' FROM DUAL UNION ALL
SELECT 'CT', 'CT-e' FROM DUAL)SQL";

// Opens no query; it only prepares them. Everything that abre and the dataset events rely on is
// wired here.
void DetalheNotaRelacionados::monta()
{
    tsDocumentosRelacionados.SetCaption(QStringLiteral("Documentos Relacionados"));
    checkRateioManual.SetCaption(QStringLiteral("Rateio Manual"));
    checkRateioManual.SetValueChecked(QStringLiteral("1"));
    checkRateioManual.SetValueUnchecked(QStringLiteral("0"));
    view_DocRelacionados.SetDataSource(&DS_DocumentosRelacionados);
    montaColunas(view_DocRelacionados,
        { { "VALOR_RATEIO", "Rateio", ",0.00" }, { "ESPECIE", "Espécie" }, { "SERIE", "Série" },
            { "NUMERO_DOCUMENTO", "Documento" }, { "DATA_ENTRADA", "Data Entrada" },
            { "DATA_EMISSAO", "Data Emissão" }, { "CLIENTE_FORNECEDOR", "Cliente/Fornecedor" },
            { "VALOR_TOTAL", "Valor Documento", ",0.00" }, { "VALOR_FRETE", "Valor Frete", ",0.00" },
            { "SEQUENCIAL_ROMANEIO", "Romaneio" }, { "TIPO", "Tipo", nullptr, -1 } });
    botao(b_addDocumentosRelacionados, QStringLiteral("Adiciona registro "), "novo");
    botao(B_modificaRef, QStringLiteral("Modifica registro "), "altera");
    botao(b_delDocumentosRelacionados, QStringLiteral("Exclui registro "), "exclui");
    // The combo works with the two-letter codes of kTiposDocumento (NE, NS, RG, NP, CT), which
    // belong to the invoice. The rows have their own one-letter TIPO (E, S, R, P), set by the
    // insert defaults and the checks; the two sets must not be mixed in comparisons.
    ligaCampo(dbcomboTipo, QStringLiteral("TIPO_DOCUMENTOS_RELACIONADOS"));
    dbcomboTipo.SetListSource(&DS_TipoDocRelacionados);
    dbcomboTipo.SetKeyField(QStringLiteral("CODIGO"));
    dbcomboTipo.SetListField(QStringLiteral("DESCRICAO"));
    ligaCampo(checkRateioManual, QStringLiteral("RATEIO_MANUAL"));
    q_DocumentosRelacionados.SQL().SetText(QString::fromUtf8(kDocumentos));
    // With cached updates a post only reaches memory until the cache is applied. AfterPost depends
    // on this to throw away a row that must never be stored.
    q_DocumentosRelacionados.SetCachedUpdates(true);
    UPD_DocumentosRelacionados.SetName(QStringLiteral("UPD_DocumentosRelacionados"));
    // Insert and update statements are supplied, but none for deletion, since the delete button
    // runs its own statement outside the cache.
    UPD_DocumentosRelacionados.InsertSQL().SetText(QString::fromUtf8(kInsereDocumento));
    UPD_DocumentosRelacionados.ModifySQL().SetText(QString::fromUtf8(kAlteraDocumento));
    q_DocumentosRelacionados.SetUpdateObject(&UPD_DocumentosRelacionados);
    q_DocumentosRelacionados.AfterOpen = [this](db::Dataset& d) { q_DocumentosRelacionadosAfterOpen(d); };
    q_DocumentosRelacionados.AfterInsert = [this](db::Dataset& d) { q_DocumentosRelacionadosAfterInsert(d); };
    q_DocumentosRelacionados.BeforePost = [this](db::Dataset& d) { q_DocumentosRelacionadosBeforePost(d); };
    q_DocumentosRelacionados.AfterPost = [this](db::Dataset& d) { q_DocumentosRelacionadosAfterPost(d); };
    using P = DetalheNotaRelacionados;
    b_addDocumentosRelacionados.OnClick = ui::bind(this, &P::b_addDocumentosRelacionadosClick);
    B_modificaRef.OnClick = ui::bind(this, &P::B_modificaRefClick);
    b_delDocumentosRelacionados.OnClick = ui::bind(this, &P::b_delDocumentosRelacionadosClick);
    dbcomboTipo.OnChange = ui::bind(this, &P::dbcomboTipoCloseUp);
    checkRateioManual.OnClick = ui::bind(this, &P::checkRateioManualClick);
    grd_DocumentosRelacionados.SetPopupMenu(&PopupDocRelacionados);
    AdicionaDocRelacionado.SetCaption(QStringLiteral("Adiciona"));
    ModificaDocRelacionado.SetCaption(QStringLiteral("Modifica"));
    ExcluiDocRelacionado.SetCaption(QStringLiteral("Exclui"));
    // The menu entries press the buttons instead of calling the handlers, and the handlers test
    // Enabled() themselves, so a disabled button blocks its menu entry as well.
    AdicionaDocRelacionado.OnClick = [this](ui::Component*) { b_addDocumentosRelacionados.Click(); };
    ModificaDocRelacionado.OnClick = [this](ui::Component*) { B_modificaRef.Click(); };
    ExcluiDocRelacionado.OnClick = [this](ui::Component*) { b_delDocumentosRelacionados.Click(); };
    Q_TipoDocRelacionados.SQL().SetText(QString::fromUtf8(kTiposDocumento));
}

void DetalheNotaRelacionados::posiciona()
{
    em(dbcomboTipo, 4, 4, 180);
    em(checkRateioManual, 190, 4, 120);
    em(b_addDocumentosRelacionados, 320, 4, 80);
    em(B_modificaRef, 404, 4, 80);
    em(b_delDocumentosRelacionados, 488, 4, 80);
    grd_DocumentosRelacionados.SetAlign(ui::alClient);
}

// Also called after the record form ends and after a deletion, so that the grid shows the rows as
// the database holds them, including those stored outside the cache.
void DetalheNotaRelacionados::abre()
{
    m_form.reabreComChave(q_DocumentosRelacionados);
    Q_TipoDocRelacionados.Close();
    Q_TipoDocRelacionados.Open();
}

void DetalheNotaRelacionados::ativa()
{
    db::Query& parametros = m_form.Q_Parametros;
    // The parameters are opened on the first activation and then kept. This has to come before
    // exibeColunaFrete, which hides the freight column while the query is closed.
    if (!parametros.Active()) {
        parametros.ParamByName(QStringLiteral("CODIGO_EMPRESA"))
            ->SetAsFloat(m_form.campo(QStringLiteral("CODIGO_EMPRESA"))
                    ? m_form.campo(QStringLiteral("CODIGO_EMPRESA"))->AsFloat()
                    : 0);
        parametros.Open();
    }
    // This only locks. Releasing the controls when the last relation goes away is left to
    // habilitaTipo.
    if (q_DocumentosRelacionados.Active() && !q_DocumentosRelacionados.IsEmpty()) {
        dbcomboTipo.SetEnabled(false);
        checkRateioManual.SetEnabled(false);
    }
    exibeColunaFrete();
    view_DocRelacionadosDATA_EMISSAO.SetVisible(
        m_form.textoNota("TIPO_DOCUMENTOS_RELACIONADOS") == QLatin1String("CT"));
    view_DocRelacionadosDATA_ENTRADA.SetVisible(!view_DocRelacionadosDATA_EMISSAO.Visible());
}

void DetalheNotaRelacionados::exibe()
{
    if (!q_DocumentosRelacionados.IsEmpty()) {
        dbcomboTipo.SetEnabled(false);
        checkRateioManual.SetEnabled(false);
    } else {
        // Manual apportionment exists for the kind NE alone; for the other kinds the check box is
        // both hidden and disabled.
        const bool ne = m_form.textoNota("TIPO_DOCUMENTOS_RELACIONADOS") == QLatin1String("NE");
        checkRateioManual.SetVisible(ne);
        checkRateioManual.SetEnabled(ne);
    }
    view_DocRelacionadosVALOR_RATEIO.SetVisible(m_form.numeroNota("RATEIO_MANUAL") != 0);
    const QString sit = m_form.situacao();
    // Comes last so that a situation of F or C overrides whatever was enabled above.
    HabilitaControles(&tsDocumentosRelacionados, !(sit == QLatin1String("F") || sit == QLatin1String("C")));
}

void DetalheNotaRelacionados::exibeColunaFrete()
{
    const db::Query& parametros = m_form.Q_Parametros;
    const db::Field* faturamento = parametros.Active()
        ? parametros.FindField(QStringLiteral("FECHAMENTO_FRETE_FATURAMENTO"))
        : nullptr;
    // All conditions must hold: kind NS, EH_FRETE equal to 1, and a parameter row whose
    // FECHAMENTO_FRETE_FATURAMENTO is 1. The null and empty tests stand before the read of the
    // field, so a closed or empty parameter query hides the column instead of being read.
    view_DocRelacionadosVALOR_FRETE.SetVisible(
        m_form.textoNota("TIPO_DOCUMENTOS_RELACIONADOS") == QLatin1String("NS")
        && m_form.numeroNota("EH_FRETE") == 1 && faturamento && !parametros.IsEmpty()
        && faturamento->AsFloat() == 1);
}

// ---- The buttons of the page

void DetalheNotaRelacionados::abreRegistro(
    const std::function<void(TF_Nota_entrada_Detalhe_Documento_Referenciados_Novo&, db::Query&)>& abre)
{
    auto registro = std::make_unique<TF_Nota_entrada_Detalhe_Documento_Referenciados_Novo>(
        m_dono, DS_DocumentosRelacionados, m_form.Lista.Q_Nota_Entrada);
    // m_registro is a borrowed pointer; the unique_ptr owns the form. It must be set before the
    // callback, because the posts made while the form is open find their tab, edits and keys
    // through it.
    m_registro = registro.get();
    try {
        abre(*registro, q_DocumentosRelacionados);
    } catch (...) {
        // Cleared before the exception travels on, since unwinding destroys the form and the
        // pointer would otherwise dangle. On this path the list is not reopened.
        m_registro = nullptr;
        m_descartaPendente = false;
        throw;
    }
    m_registro = nullptr;
    m_descartaPendente = false;
    // The form shows the list query through its data source, so it is released before that query
    // is closed and reopened.
    registro.reset();
    // The this-> is required: the parameter abre hides the method of the same name, and a plain
    // abre() would mean the callback.
    this->abre();
    habilitaTipo();
}

// Must follow abre, as it judges by the rows just loaded. When the list is empty the combo handler
// is run by hand, so the check box and the columns are worked out again for the current kind.
void DetalheNotaRelacionados::habilitaTipo()
{
    if (!q_DocumentosRelacionados.IsEmpty()) {
        dbcomboTipo.SetEnabled(false);
        checkRateioManual.SetEnabled(false);
        return;
    }
    dbcomboTipo.SetEnabled(true);
    dbcomboTipoCloseUp(&dbcomboTipo);
}

void DetalheNotaRelacionados::b_addDocumentosRelacionadosClick(ui::Component*)
{
    if (!b_addDocumentosRelacionados.Enabled())
        return;
    m_form.verificaNotaEditavel();
    // The relation points to a stored invoice.
    if (m_form.emEdicao() || m_form.emInsercao())
        m_form.gravaCabecalho();
    abreRegistro(
        [](TF_Nota_entrada_Detalhe_Documento_Referenciados_Novo& f, db::Query& q) { f.NovoRegistro(q); });
}

void DetalheNotaRelacionados::B_modificaRefClick(ui::Component*)
{
    if (!B_modificaRef.Enabled() || !q_DocumentosRelacionados.Active() || q_DocumentosRelacionados.IsEmpty())
        return;
    m_form.verificaNotaEditavel();
    // TIPO holds the wording of the view here, not the stored letter, hence the comparison with a
    // full word. An invoice still being inserted is let through.
    if (q_DocumentosRelacionados.FieldByName(QStringLiteral("TIPO"))->AsString()
            == QStringLiteral("Inconsistência")
        && !m_form.emInsercao()) {
        ui::MessageDlg(
            QStringLiteral("Operação Não Permitida! Não é possível alterar este registro pois não foi "
                           "encontrado no sistema após a importação!Por favor, exclua e lance-o novamente!"),
            ui::mtWarning, ui::mbOK);
        throw ui::Abort();
    }
    m_form.gravaCabecalho();
    abreRegistro(
        [](TF_Nota_entrada_Detalhe_Documento_Referenciados_Novo& f, db::Query& q) { f.AlteraRegistro(q); });
}

void DetalheNotaRelacionados::b_delDocumentosRelacionadosClick(ui::Component*)
{
    if (!b_delDocumentosRelacionados.Enabled() || !q_DocumentosRelacionados.Active()
        || q_DocumentosRelacionados.IsEmpty())
        return;
    m_form.verificaNotaEditavel();
    if (ui::MessageDlg(QStringLiteral("Confirma exclusão do registro?"), ui::mtConfirmation, ui::mbYesNo)
        != ui::mrYes)
        return;
    // The row is deleted directly in the database, not through the cached updates. The COMMIT
    // inside the block makes it final at once and also stores anything else pending in the same
    // session, so a later cancel on the form cannot bring the row back.
    auto exclusao = NovaQuery(
        { "BEGIN", "  DELETE /*PRG #1753*/ FROM NORVA_MAT.NOTA_ENTRADA_DOCUMENTOS",
            "   WHERE ID_NOTA_ENTRADA_DOCUMENTOS = :ID_NOTA_ENTRADA_DOCUMENTOS;", "  COMMIT;", "END;" },
        { { "ID_NOTA_ENTRADA_DOCUMENTOS",
            q_DocumentosRelacionados.FieldByName(QStringLiteral("ID_NOTA_ENTRADA_DOCUMENTOS"))
                ->AsFloat() } });
    exclusao->ExecSQL();
    abre();
    habilitaTipo();
}

// ---- The apportionment controls

void DetalheNotaRelacionados::dbcomboTipoCloseUp(ui::Component*)
{
    const bool entrada = m_form.textoNota("TIPO_DOCUMENTOS_RELACIONADOS") == QLatin1String("NE");
    checkRateioManual.SetVisible(entrada);
    checkRateioManual.SetEnabled(entrada);
    // Once the kind is no longer NE the check box is hidden, and a flag left at 1 would make every
    // later post demand a share the user cannot switch off. Example: NE with the flag at 1 changed
    // to NS writes 0 first, and the next line, which reads the flag, then hides the share column.
    if (!entrada && m_form.numeroNota("RATEIO_MANUAL") != 0)
        gravaEscolha(m_form.Lista.Q_Nota_Entrada, QStringLiteral("RATEIO_MANUAL"), 0.0);
    view_DocRelacionadosVALOR_RATEIO.SetVisible(m_form.numeroNota("RATEIO_MANUAL") == 1);
    exibeColunaFrete();
}

void DetalheNotaRelacionados::checkRateioManualClick(ui::Component*)
{
    // Follows the control rather than RATEIO_MANUAL, so the column does not depend on when the
    // field receives the new value.
    view_DocRelacionadosVALOR_RATEIO.SetVisible(checkRateioManual.Checked());
}

double DetalheNotaRelacionados::retornaValorPendenteRel()
{
    return rel::retornaValorPendenteRel(m_form.chaveNota());
}

void DetalheNotaRelacionados::validaValorRateioDocRel()
{
    // The rules in rel answer with the text of their refusal, and an empty text means accepted;
    // the other checks of this page read them the same way.
    const QString recusa = rel::recusaValorRateio(m_form.chaveNota(),
        q_DocumentosRelacionados.FieldByName(QStringLiteral("ID_NOTA_ENTRADA_DOCUMENTOS"))->Value(),
        numeroDe(q_DocumentosRelacionados, "VALOR_RATEIO"), m_form.numeroNota("VALOR_TOTAL"));
    if (!recusa.isEmpty())
        recusaPost(recusa, ui::mtError);
}

// ---- The rows

void DetalheNotaRelacionados::q_DocumentosRelacionadosAfterOpen(db::Dataset& DataSet)
{
    // FindField lets a column that is not in the result be passed over without an error.
    for (const char* campo : { "VALOR_TOTAL", "VALOR_FRETE", "VALOR_RATEIO" })
        if (db::Field* f = DataSet.FindField(QString::fromLatin1(campo)))
            f->SetDisplayFormat(QStringLiteral("0.00"));
    // In this style of mask the 0 after the first semicolon keeps the separators out of the value,
    // so the field holds the key's bare characters, and the underscore marks the places not yet
    // typed.
    if (db::Field* chave = DataSet.FindField(QStringLiteral("CHAVE_ACESSO")))
        chave->SetEditMask(QStringLiteral("99-9999-99.999.999/9999-99-99-999-999999999-999999999-9;0;_"));
}

void DetalheNotaRelacionados::q_DocumentosRelacionadosAfterInsert(db::Dataset& DataSet)
{
    // The key is drawn from the sequence at once, not at the post, because the duplicate and
    // apportionment checks pass it on before the row is stored. A cancelled insertion leaves a gap
    // in the numbering.
    poe(DataSet, "ID_NOTA_ENTRADA_DOCUMENTOS",
        ProximoSequencial(QStringLiteral("NORVA_MAT.SQ_NOTA_ENTRADA_DOCUMENTOS")));
    // The share starts at what is left of the invoice value. Example: an invoice of 1000 with 600
    // already apportioned proposes 400. With nothing left the proposal is 0, which BeforePost
    // refuses.
    if (m_form.numeroNota("RATEIO_MANUAL") == 1)
        poe(DataSet, "VALOR_RATEIO", retornaValorPendenteRel());
    if (m_form.textoNota("TIPO_DOCUMENTOS_RELACIONADOS") != QLatin1String("NP"))
        return;
    // The default kind of paper asks for no access key; verificaNotaProdutor demands one when
    // ESPECIE is "NFe".
    poe(DataSet, "ESPECIE", QStringLiteral("NFP"));
    // Supplier and rural property are taken from the invoice as a pair or not at all, because the
    // property is later checked against its owner. Left empty, they must be filled in before the
    // row passes the checks.
    if (semValor(m_form.campo(QStringLiteral("CODIGO_FORNECEDOR")))
        || semValor(m_form.campo(QStringLiteral("ID_PROPRIEDADE_RURAL")))) {
        for (const char* campo : { "CODIGO_FORNECEDOR", "CLIENTE_FORNECEDOR", "NP_ID_PROPRIEDADE_RURAL",
                 "DESC_PROPRIEDADE_RURAL" })
            poe(DataSet, campo, QVariant());
    } else {
        poe(DataSet, "CODIGO_ENTIDADE", m_form.valorNota("CODIGO_FORNECEDOR"));
        poe(DataSet, "CLIENTE_FORNECEDOR", m_form.valorNota("RAZAO_SOCIAL_FORNECEDOR"));
        poe(DataSet, "NP_ID_PROPRIEDADE_RURAL", m_form.valorNota("ID_PROPRIEDADE_RURAL"));
        poe(DataSet, "DESC_PROPRIEDADE_RURAL", m_form.valorNota("DESC_PROPRIEDADE_RURAL"));
    }
    poe(DataSet, "DATA_EMISSAO", m_form.valorNota("DATA_EMISSAO"));
    // This letter is what makes the DECODEs of the insert and update write the producer columns;
    // with another kind they would be stored as null.
    poe(DataSet, "TIPO", QStringLiteral("P"));
    poe(DataSet, "NP_MODELO_DOCUMENTO_FISCAL", 4.0);
}

void DetalheNotaRelacionados::q_DocumentosRelacionadosBeforePost(db::Dataset& DataSet)
{
    // A post that failed after the flag was raised never reached AfterPost, so the flag is lowered
    // at the start of each new attempt.
    m_descartaPendente = false;
    // The statements bind SEQUENCIAL_ROMANEIO as it is, without the DECODE that turns a 0 into
    // null for the two invoice keys, so the 0 has to be removed here.
    if (db::Field* romaneio = DataSet.FindField(QStringLiteral("SEQUENCIAL_ROMANEIO"));
        romaneio && !romaneio->IsNull() && romaneio->AsFloat() == 0)
        romaneio->SetValue(QVariant());
    poe(DataSet, "SEQUENCIAL_NOTA_ENTRADA", m_form.chaveNota());

    // Null when a row is posted without the record form; the tab checks are then skipped and the
    // rest still applies.
    TF_Nota_entrada_Detalhe_Documento_Referenciados_Novo* const f = m_registro;
    const ui::TabSheet* aba = f ? f->pc_Notas.ActivePage() : nullptr;
    if (f && aba == &f->TabCTe && semTexto(f->edtNumeroCTe))
        recusaPost(QStringLiteral("Operação não permitida! CTe não informado!"));
    if (f && aba == &f->ts_nota_entrada) {
        verificaNotaEntrada(DataSet);
    } else if (f && aba == &f->ts_nota_saida) {
        // A whole load has been stored already and this row will be dropped, so the apportionment
        // and producer checks below do not concern it.
        if (verificaNotaSaida(DataSet))
            return;
    } else if (!semValor(DataSet.FindField(QStringLiteral("ID_NOTA_FISCAL_PRODUTOR")))) {
        // Reached from neither invoice tab: a filled ID_NOTA_FISCAL_PRODUTOR makes the row kind R.
        // The zeros become null in the SQL, so no invoice key stays behind from an earlier choice.
        poe(DataSet, "TIPO", QStringLiteral("R"));
        poe(DataSet, "NOTA_ENTRADA_RELACIONADA", 0.0);
        poe(DataSet, "NOTA_SAIDA_RELACIONADA", 0.0);
    }

    const bool manual = m_form.numeroNota("RATEIO_MANUAL") == 1;
    // An absent or zero share gets its own message first; after that the amount is measured
    // against the invoice total.
    if (manual && numeroDe(DataSet, "VALOR_RATEIO") == 0)
        recusaPost(
            QStringLiteral("Atenção! Quando a opção Rateio Manual estiver selecionada para os documentos "
                           "referenciados é obrigatório preencher o Valor de Rateio!"),
            ui::mtError);
    if (manual)
        validaValorRateioDocRel();

    // Outside the kind NP the property and model are wiped and the producer checks are skipped.
    if (m_form.textoNota("TIPO_DOCUMENTOS_RELACIONADOS") != QLatin1String("NP")) {
        poe(DataSet, "NP_ID_PROPRIEDADE_RURAL", QVariant());
        poe(DataSet, "NP_MODELO_DOCUMENTO_FISCAL", QVariant());
        return;
    }
    verificaNotaProdutor(DataSet);
}

void DetalheNotaRelacionados::q_DocumentosRelacionadosAfterPost(db::Dataset& DataSet)
{
    if (!m_descartaPendente)
        return;
    // The load's rows are the relations; the row that only named the load is dropped from the cache
    // before it is applied, and the record form closes.
    m_descartaPendente = false;
    // CancelUpdates empties the whole cache, not just the current row. The load's relations
    // survive because insereNotaRomaneio stored them outside it, and the reopened list then shows
    // them.
    DataSet.CancelUpdates();
    if (m_registro)
        m_registro->B_Sair.Click();
}

void DetalheNotaRelacionados::verificaNotaEntrada(db::Dataset& registro)
{
    // Needs the record form open; BeforePost calls this only when m_registro is set and the
    // incoming invoice tab is active.
    TF_Nota_entrada_Detalhe_Documento_Referenciados_Novo& f = *m_registro;
    if (semTexto(f.edt_numero_nota_ne) && f.nota_entrada_relacionada.isNull())
        recusaPost(QStringLiteral("Operação não permitida! Uma nota de entrada deve ser informada!"));
    if (f.nota_entrada_relacionada.isNull()) {
        // With no key chosen, the invoice is searched by what was typed. On -1 the reason has
        // already been shown, so a bare Abort follows. A key found is kept on the form and a
        // repeated post uses it without a new search, unless it is cleared.
        const double chave = sequencial_nota(rel::TTipo_Nota::tn_Entrada);
        if (chave == -1)
            throw ui::Abort();
        f.nota_entrada_relacionada = chave;
    }
    // Only an insertion tests for a duplicate and writes the key; a changed row keeps the incoming
    // invoice it was related to.
    const bool inserindo = registro.State() == db::DataSetState::Insert;
    if (inserindo && !verificaNotaRelacionada(f.nota_entrada_relacionada))
        throw ui::Abort();
    poe(registro, "TIPO", QStringLiteral("E"));
    if (inserindo)
        poe(registro, "NOTA_ENTRADA_RELACIONADA", f.nota_entrada_relacionada.toDouble());
    poe(registro, "NOTA_SAIDA_RELACIONADA", 0.0);
}

bool DetalheNotaRelacionados::verificaNotaSaida(db::Dataset& registro)
{
    TF_Nota_entrada_Detalhe_Documento_Referenciados_Novo& f = *m_registro;
    const bool semRomaneio = semTexto(f.edt_romaneio_ns);
    const bool semNumero = semTexto(f.edt_numero_nota_ns);
    if (semRomaneio && semNumero)
        recusaPost(
            QStringLiteral("Operação não permitida! Um romaneio ou uma nota de saída deve ser informada!"));
    const bool notaFrete = m_form.regrasCategoria.vNF_Frete == 1;
    // Without an invoice number the load alone was given, and it stands for each of its available
    // invoices. Example: a load with three of them inserts three relations and returns true, and
    // the pending row is dropped in AfterPost, so the list shows three rows, not four.
    if (semNumero) {
        const QVariant romaneio = registro.FieldByName(QStringLiteral("SEQUENCIAL_ROMANEIO"))->Value();
        verificaRomaneioRelacionado(QVariant(), romaneio);
        const auto notas = rel::notasDoRomaneio(m_form.chaveNota(), romaneio.toDouble(), notaFrete);
        if (notas.empty())
            recusaPost(QStringLiteral("Não existem notas disponíveis para o romaneio informado!"));
        for (const rel::NotaDoRomaneio& nota : notas)
            rel::insereNotaRomaneio(m_form.chaveNota(), nota);
        // Raised after the last insertion, so an error on the way leaves the flag down.
        m_descartaPendente = true;
        return true;
    }
    if (f.nota_saida_relacionada.isNull()) {
        const double chave = sequencial_nota(rel::TTipo_Nota::tn_Saida);
        if (chave == -1)
            throw ui::Abort();
        f.nota_saida_relacionada = chave;
    }
    // Unlike the incoming invoice, this test also runs when a row is changed, since the key is
    // written again below in both cases.
    if (!verificaNotaRelacionada(f.nota_saida_relacionada))
        throw ui::Abort();
    verificaRomaneioRelacionado(
        f.nota_saida_relacionada, registro.FieldByName(QStringLiteral("SEQUENCIAL_ROMANEIO"))->Value());
    poe(registro, "TIPO", QStringLiteral("S"));
    poe(registro, "NOTA_SAIDA_RELACIONADA", f.nota_saida_relacionada.toDouble());
    poe(registro, "NOTA_ENTRADA_RELACIONADA", 0.0);
    // Must come after the key is written to the row, because the freight rule reads it from there.
    if (notaFrete) {
        const QString recusa
            = rel::recusaFreteReferenciado(m_form.chaveNota(), numeroDe(registro, "NOTA_SAIDA_RELACIONADA"));
        if (!recusa.isEmpty())
            recusaPost(recusa);
    }
    return false;
}

void DetalheNotaRelacionados::verificaNotaProdutor(db::Dataset& registro)
{
    const double propriedade = numeroDe(registro, "NP_ID_PROPRIEDADE_RURAL");
    // A property of 0 or none passes here and is caught by the list of required fields below, with
    // the message that fits it.
    if (propriedade != 0
        && !rel::propriedadeDoPecuarista(numeroDe(registro, "CODIGO_ENTIDADE"), propriedade)) {
        // The mismatched property is emptied before the refusal, so the user returns to a row
        // where it has to be chosen again.
        poe(registro, "NP_ID_PROPRIEDADE_RURAL", QVariant());
        poe(registro, "DESC_PROPRIEDADE_RURAL", QVariant());
        recusaPost(QStringLiteral("Propriedade Rural inválida para o Pecuarista informado ! "));
    }
    const struct {
        const char* campo;
        const char* mensagem;
    } obrigatorios[] = {
        { "NP_MODELO_DOCUMENTO_FISCAL", "O modelo do documento fiscal deve ser informado ! " },
        { "ESPECIE", "A Espécie deve ser informada ! " },
        { "NUMERO_DOCUMENTO", "O número do documento fiscal deve ser informado ! " },
        { "SERIE", "A Série deve ser informada ! " },
        { "CODIGO_ENTIDADE", "O Pecuarista deve ser informado ! " },
        { "NP_ID_PROPRIEDADE_RURAL", "A Propriedade Rural deve ser informada ! " },
        { "DATA_EMISSAO", "A Data de Emissão deve ser informada ! " },
    };
    // Stops at the first gap, so the order of the table decides the message. Example: with model
    // and series both empty, only the model is reported.
    for (const auto& o : obrigatorios)
        if (semValor(registro.FindField(QString::fromLatin1(o.campo))))
            recusaPost(QString::fromUtf8(o.mensagem));
    // The comparison is case-sensitive and exact; "NFP", the default of a new row, ends the checks
    // here.
    if (registro.FieldByName(QStringLiteral("ESPECIE"))->AsString() != QLatin1String("NFe"))
        return;
    const QString chave = registro.FieldByName(QStringLiteral("CHAVE_ACESSO"))->AsString().trimmed();
    if (chave.isEmpty())
        recusaPost(QStringLiteral("A chave de acesso deve ser informada quando espécie for NFe! "));
    // The typed series and number are compared as integers: " 001 " becomes 1, while a text that
    // is not a number, or one too large for an int, becomes 0.
    const QString recusa = rel::recusaChaveProdutor(
        { chave, numeroDe(registro, "NP_ID_PROPRIEDADE_RURAL"), numeroDe(registro, "CODIGO_ENTIDADE"),
            registro.FieldByName(QStringLiteral("DATA_EMISSAO"))->AsDateTime(),
            registro.FieldByName(QStringLiteral("SERIE"))->AsString().trimmed().toInt(),
            registro.FieldByName(QStringLiteral("NUMERO_DOCUMENTO"))->AsString().trimmed().toInt() });
    if (!recusa.isEmpty())
        recusaPost(recusa, ui::mtError);
}

double DetalheNotaRelacionados::sequencial_nota(rel::TTipo_Nota tipo_nota)
{
    const db::Query& r = q_DocumentosRelacionados;
    rel::DocumentoDigitado documento { r.FieldByName(QStringLiteral("NUMERO_DOCUMENTO"))->Value(),
        r.FieldByName(QStringLiteral("SERIE"))->Value(), r.FieldByName(QStringLiteral("ESPECIE"))->Value(),
        r.FieldByName(QStringLiteral("SEQUENCIAL_ROMANEIO"))->Value(),
        r.FieldByName(QStringLiteral("CODIGO_FORNECEDOR"))->AsString() };
    const rel::NotaLocalizada nota = rel::sequencial_nota(tipo_nota, documento, m_form.chaveNota());
    // Shows the refusal without throwing; the callers recognise the -1 and abort themselves.
    if (!nota.recusa.isEmpty())
        ui::MessageDlg(nota.recusa, ui::mtInformation, ui::mbOK);
    return nota.chave;
}

bool DetalheNotaRelacionados::verificaNotaRelacionada(const QVariant& relacionada)
{
    // The active tab decides whether the key is sought among incoming or outgoing invoices, so the
    // caller must pass the key that belongs to that tab. With no form open it counts as outgoing.
    const bool entrada = m_registro && m_registro->pc_Notas.ActivePage() == &m_registro->ts_nota_entrada;
    if (!rel::jaRelacionada(m_form.chaveNota(), entrada, relacionada.toDouble(),
            q_DocumentosRelacionados.FieldByName(QStringLiteral("ID_NOTA_ENTRADA_DOCUMENTOS"))->Value()))
        return true;
    ui::MessageDlg(rel::kJaRelacionado.toString(), ui::mtInformation, ui::mbOK);
    return false;
}

// The system keeps no rule on relating a load: neither a transshipment load (TRANSBORDO_CARGA) nor
// the category's PERMITE_RELACIONAR_ROMANEIO refuses one, so every load and outgoing invoice may be
// related and the two flags are not read.
bool DetalheNotaRelacionados::verificaRomaneioRelacionado(const QVariant&, const QVariant&)
{
    // Both callers ignore the result, so a refusal added here would have to throw, as the other
    // checks do; returning false would not stop the post.
    return true;
}
