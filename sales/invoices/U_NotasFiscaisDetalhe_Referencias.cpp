// What the order category asks of the detail form (the reference panels, the referenced-documents
// tab, the ICMS-transfer and reversal flags) and the references the clerk gives: the invoice
// referenced by lookup or by number, and the fiscal printer of a referenced coupon.

#include "frame/U_NORVA.h"
#include "framework/C_PesquisaGlobal5.h"
#include "framework/DialogosGlobais.h"
#include "platform/core/Abort.h"
#include "platform/db/Field.h"
#include "platform/ui/Dialogs.h"
#include "sales/invoices/U_NotasFiscais.h"
#include "sales/invoices/U_NotasFiscaisDetalhe.h"

namespace {

// The lookup dialog's size and search-edit width, given back when the reference lookup ends, also
// when it fails.
class TamanhoPesquisa {
public:
    // Reads the sizes at construction, so the object has to exist before the first SetHeight or
    // SetWidth on the dialog; built later, it would keep the changed sizes as the ones to give
    // back.
    explicit TamanhoPesquisa(TF_PesquisaGlobal5& dialogo)
        : m_dialogo(dialogo)
        , m_altura(dialogo.Height())
        , m_largura(dialogo.Width())
        , m_larguraPalavra(dialogo.Word_Search.Width())
    {
    }
    ~TamanhoPesquisa()
    {
        m_dialogo.SetHeight(m_altura);
        m_dialogo.SetWidth(m_largura);
        m_dialogo.Word_Search.SetWidth(m_larguraPalavra);
    }
    // A copy would restore the same dialog a second time when it is destroyed, so copying is ruled
    // out.
    TamanhoPesquisa(const TamanhoPesquisa&) = delete;
    TamanhoPesquisa& operator=(const TamanhoPesquisa&) = delete;

private:
    TF_PesquisaGlobal5& m_dialogo;
    int m_altura;
    int m_largura;
    int m_larguraPalavra;
};

// "Finalizado" among the lookup's operators.
constexpr int kFinalizado = 2;
// The customer's CGC goes under key 0 of the selection list for the reference lookup.
constexpr int kClausulaCgc = 0;

} // namespace

// Reads the flags of the invoice's category and lays out the form from them. The cases are tested
// in order, so a category with both NOTA_COMPLEMENTO and CUPOM_FISCAL_REFERENCIADO at 1 is handled
// as a complement: the invoice panel shows, the coupon panel hides and the coupon fields are
// emptied.
void TF_NotasFiscaisDetalhe::validaCategoria()
{
    auto q = NovaQuery(
        { "SELECT /*PRG# 4488*/ C.NOTA_COMPLEMENTO, C.INFORMAR_REF_NFE, C.NOTA_TRANSFERENCIA_ICMS,",
            "       C.CUPOM_FISCAL_REFERENCIADO, NVL(C.GERA_ESTORNO_DEB_IND_DEVOLUCAO, 0) "
            "GERA_ESTORNO_DEB_IND_DEVOLUCAO",
            "  FROM NORVA_VEN.CATEGORIA_PEDIDO C",
            " WHERE C.SEQUENCIAL_CATEGORIA_PEDIDO = :SEQUENCIAL_CATEGORIA_PEDIDO" },
        { { "SEQUENCIAL_CATEGORIA_PEDIDO",
            nota().FieldByName(QStringLiteral("SEQUENCIAL_CATEGORIA_PEDIDO"))->AsFloat() } });
    q->Open();
    // With no category row every flag reads 0, which leads to the last branch: both panels and the
    // tab hidden, and the coupon fields emptied.
    const auto flag = [&](const char* campo) {
        return q->IsEmpty() ? 0.0 : q->FieldByName(QString::fromLatin1(campo))->AsFloat();
    };
    // Hidden up front because only the last branch may show it again; the other two rely on this
    // line.
    TabDocumentosReferenciados.SetTabVisible(false);
    NFE_transferencia_icms = flag("NOTA_TRANSFERENCIA_ICMS");
    if (flag("NOTA_COMPLEMENTO") == 1) {
        SetHeight(701);
        PainelNotaReferencia.SetVisible(true);
        PainelCupomFiscal.SetVisible(false);
        // The panel is hidden, so coupon values left from an earlier category would stay in the
        // invoice where the clerk can't see them.
        limpaCupom();
    } else if (flag("CUPOM_FISCAL_REFERENCIADO") == 1) {
        // The coupon layout is 40 taller than the other two, and it is the one branch that keeps
        // the coupon fields.
        SetHeight(741);
        PainelNotaReferencia.SetVisible(false);
        PainelCupomFiscal.SetVisible(true);
    } else {
        SetHeight(701);
        PainelNotaReferencia.SetVisible(false);
        PainelCupomFiscal.SetVisible(false);
        limpaCupom();
        TabDocumentosReferenciados.SetTabVisible(flag("INFORMAR_REF_NFE") == 1);
    }
    db::Field* estorno = nota().FieldByName(QStringLiteral("GERA_ESTORNO_DEB_IND_DEVOLUCAO"));
    // A null column is written even when the category gives 0, so after this step it holds an
    // explicit 0 or the category's value. A column already at 1 with a category at 1 is left
    // alone.
    const double gera = flag("GERA_ESTORNO_DEB_IND_DEVOLUCAO");
    // Written only when it differs, so that opening an invoice marks nothing as changed.
    if (estorno->AsFloat() != gera || estorno->IsNull()) {
        if (nota().State() == db::DataSetState::Browse)
            nota().Edit();
        estorno->SetAsFloat(gera);
    }
}

void TF_NotasFiscaisDetalhe::limpaCupom()
{
    limpaCampos(
        { "SEQUENCIAL_PDV", "NUMERO_CUPOM_FISCAL", "DATA_EMISSAO_CUPOM_FISCAL", "CODIGO_PDV", "NOME_PDV" });
}

// Only the columns that hold a value are emptied, so that an invoice without them is not marked
// as changed.
void TF_NotasFiscaisDetalhe::limpaCampos(std::initializer_list<const char*> campos)
{
    for (const char* campo : campos) {
        db::Field* f = nota().FieldByName(QString::fromLatin1(campo));
        // The test comes before Edit, so a list of fields that are all null leaves the dataset in
        // its current state.
        if (f->IsNull())
            continue;
        if (nota().State() == db::DataSetState::Browse)
            nota().Edit();
        f->Clear();
    }
}

// Both ways of giving a reference end here. The dataset must stand on a row and carry ESPECIE,
// SERIE, NOTA_SAIDA, ID_NOTA_FISCAL and DATA_EMISSAO, so a change to either caller's select list
// has to keep these five names.
void TF_NotasFiscaisDetalhe::preencheReferencia(const db::Dataset& referencia, bool dataComoTexto)
{
    if (nota().State() == db::DataSetState::Browse)
        nota().Edit();
    const auto copia = [&](const char* destino, const char* origem) {
        nota()
            .FieldByName(QString::fromLatin1(destino))
            ->SetValue(referencia.FieldByName(QString::fromLatin1(origem))->Value());
    };
    copia("ESPECIE_REFERENCIADA", "ESPECIE");
    copia("SERIE_REFERENCIADA", "SERIE");
    copia("NUMERO_NOTA_REFERENCIADA", "NOTA_SAIDA");
    copia("ID_NOTA_FISCAL_REFERENCIA", "ID_NOTA_FISCAL");
    db::Field* data = nota().FieldByName(QStringLiteral("DATA_EMISSAO_REFERENCIADA"));
    const db::Field* emissao = referencia.FieldByName(QStringLiteral("DATA_EMISSAO"));
    if (dataComoTexto)
        data->SetAsString(emissao->AsString());
    else
        data->SetValue(emissao->Value());
}

// Works in two steps: the dialog gives back a single value, the invoice id, and a second query
// reads by that id the columns the reference needs.
void TF_NotasFiscaisDetalhe::B_Nota_ReferenciaClick(ui::Component*)
{
    TF_PesquisaGlobal5& dialogo = *F_PesquisaGlobal5;
    const TamanhoPesquisa tamanho(dialogo);
    const QVariant cgc = BuscaValorCampo(QStringLiteral("NORVA_FIN.CLIENTE"), QStringLiteral("CGC"),
        QStringLiteral("CODIGO_CLIENTE"), QString(),
        nota().FieldByName(QStringLiteral("CODIGO_CLIENTE"))->Value());
    // Key 0 is the list's situation filter too: the list fills it again at its next search.
    LimpaClausulaIn(kClausulaCgc);
    // The lookup's SQL reads this entry back with a literal CHAVE = 0, so kClausulaCgc and the two
    // subselects must change together.
    InsereClausulaIn(kClausulaCgc, cgc.toString());
    dialogo.SetHeight(513);
    dialogo.SetWidth(693);
    dialogo.Word_Search.SetWidth(439);
    dialogo.SetPosition(ui::poScreenCenter);
    // The value returned is used as ID_NOTA_FISCAL, the eighth column, so the 8 passed after the
    // SQL must follow any reordering of the select list. NVL turns a null SITUACAO into a blank;
    // without it NOT IN would be neither true nor false for null and those invoices would drop
    // out.
    const QVariant escolha = dialogo.Open(
        QStringLiteral(
            "SELECT /*PRG#4331*/ N.ESPECIE \"Espécie\", N.SERIE \"Série\", N.NOTA_SAIDA \"Nota Saída\",\n"
            "       N.DATA_SAIDA \"Data Saída\", N.DATA_EMISSAO \"Data Emissão\",\n"
            "       N.VALOR_TOTAL \"Valor Total\", N.CODIGO_EMPRESA \"Codigo Empresa\",\n"
            "       N.ID_NOTA_FISCAL \"Id Nota\"\n"
            "  FROM NORVA_MAT.Nota_Saida N, NORVA_FIN.CLIENTE C\n"
            " WHERE C.CODIGO_CLIENTE = N.CODIGO_CLIENTE\n"
            "   AND N.CODIGO_EMPRESA = NORVA.PKG_NORVA.GET_EMPRESA\n"
            "   AND NVL(N.SITUACAO, ' ') NOT IN ('C', 'R')\n"
            "   AND N.ID_NOTA_FISCAL IS NOT NULL\n"
            "   AND (C.CGC IN (SELECT CI.CARACTER FROM NORVA.CLAUSULA_IN CI WHERE CI.CHAVE = 0)\n"
            "        OR C.CGC_MATRIZ IN (SELECT CI.CARACTER FROM NORVA.CLAUSULA_IN CI WHERE CI.CHAVE = 0))"),
        8, 3, kFinalizado, pgWordSearch, QString());
    // Nothing chosen: the invoice is left as it was, without entering edit state.
    if (escolha.isNull())
        return;
    auto q = NovaQuery(
        { "SELECT /*PRG#4331*/ N.ESPECIE, N.SERIE, N.NOTA_SAIDA, N.ID_NOTA_FISCAL, N.DATA_EMISSAO",
            "  FROM NORVA_MAT.NOTA_SAIDA N", " WHERE N.ID_NOTA_FISCAL = :ID_NOTA_FISCAL" },
        { { "ID_NOTA_FISCAL", escolha.toDouble() } });
    q->Open();
    if (q->IsEmpty()) {
        ui::MessageDlg(QStringLiteral("Erro ao buscar dados da nota"), ui::mtError, ui::mbOK);
        // validaCategoria can hide the panel of this edit, so focus is set only if the control can
        // take it.
        if (DBEdtNotaRef.CanFocus())
            DBEdtNotaRef.SetFocus();
        return;
    }
    preencheReferencia(*q, true);
}

// Finds the invoice from what was typed. Number, kind and series are all needed, together with the
// company, because the number alone does not single out an invoice here.
void TF_NotasFiscaisDetalhe::DBEdtNotaRefExit(ui::Component*)
{
    if (!nota().Active())
        return;
    const QString numero
        = nota().FieldByName(QStringLiteral("NUMERO_NOTA_REFERENCIADA"))->AsString().trimmed();
    // An emptied number also drops the id and date that were filled from it; kind and series stay
    // for the next number.
    if (numero.isEmpty()) {
        limpaCampos({ "ID_NOTA_FISCAL_REFERENCIA", "DATA_EMISSAO_REFERENCIADA" });
        return;
    }
    const QString especie = nota().FieldByName(QStringLiteral("ESPECIE_REFERENCIADA"))->AsString().trimmed();
    const QString serie = nota().FieldByName(QStringLiteral("SERIE_REFERENCIADA"))->AsString().trimmed();
    if (especie.isEmpty() || serie.isEmpty())
        return;
    auto q = NovaQuery(
        { "SELECT /*PRG#4331*/ N.ESPECIE, N.SERIE, N.NOTA_SAIDA, N.ID_NOTA_FISCAL, N.DATA_EMISSAO",
            "  FROM NORVA_MAT.NOTA_SAIDA N", " WHERE N.NOTA_SAIDA = :NOTA_SAIDA",
            "   AND N.ESPECIE = :ESPECIE", "   AND N.SERIE = :SERIE",
            "   AND N.CODIGO_EMPRESA = :CODIGO_EMPRESA" },
        { { "NOTA_SAIDA", numero.toDouble() }, { "ESPECIE", especie }, { "SERIE", serie.toDouble() },
            { "CODIGO_EMPRESA", empresaNota() } });
    q->Open();
    if (q->IsEmpty()) {
        ui::MessageDlg(QStringLiteral("Nota de Referência não encontrada!"), ui::mtInformation, ui::mbOK);
        if (DBEdtNotaRef.CanFocus())
            DBEdtNotaRef.SetFocus();
        return;
    }
    // If several rows match, the first one is taken.
    preencheReferencia(*q, false);
}

void TF_NotasFiscaisDetalhe::b_ecfClick(ui::Component*)
{
    const QVariant escolha = F_PesquisaGlobal5->Open(
        QStringLiteral("SELECT /*PRG #6753*/ P.CODIGO_PDV \"Código\", P.NOME \"Nome\", P.MODELO \"Modelo\",\n"
                       "       P.NUMERO_SERIE \"Numero de Série\"\n"
                       "  FROM NORVA_FIN.PDV P\n"
                       " WHERE P.CODIGO_EMPRESA = :CODIGO_EMPRESA"),
        1, 2, 1, pgWordSearch, QString(), { { QStringLiteral("CODIGO_EMPRESA"), empresaNota() } });
    if (escolha.isNull())
        return;
    if (nota().State() == db::DataSetState::Browse)
        nota().Edit();
    nota().FieldByName(QStringLiteral("CODIGO_PDV"))->SetValue(escolha);
    // Run by hand so that a picked code goes through the same check as a typed one and fills
    // SEQUENCIAL_PDV and NOME_PDV. CODIGO_PDV must be set before, as the handler reads it from the
    // invoice.
    DBEdit8Exit(&DBEdit8);
}

void TF_NotasFiscaisDetalhe::DBEdit8Exit(ui::Component*)
{
    if (!nota().Active())
        return;
    const QString codigo = nota().FieldByName(QStringLiteral("CODIGO_PDV"))->AsString().trimmed();
    if (codigo.isEmpty()) {
        limpaCampos({ "SEQUENCIAL_PDV", "NOME_PDV" });
        return;
    }
    auto q = NovaQuery({ "SELECT /*PRG #6753*/ P.SEQUENCIAL_PDV, P.NOME FROM NORVA_FIN.PDV P",
                           " WHERE P.CODIGO_EMPRESA = :CODIGO_EMPRESA AND P.CODIGO_PDV = :CODIGO_PDV" },
        { { "CODIGO_EMPRESA", nota().FieldByName(QStringLiteral("CODIGO_EMPRESA"))->AsString() },
            { "CODIGO_PDV", codigo } });
    q->Open();
    if (q->IsEmpty()) {
        // Cleared before the message and the throw, so that an unknown code is not left beside the
        // id and name of the previous printer.
        limpaCampos({ "SEQUENCIAL_PDV", "NOME_PDV" });
        ui::MessageDlg(QStringLiteral("ATENÇÃO: Equipamento ECF não cadastro. Por favor verifique!"),
            ui::mtWarning, ui::mbOK);
        if (DBEdit8.CanFocus())
            DBEdit8.SetFocus();
        // Ends the handler before the fields are filled, and leaves b_ecfClick as well when the
        // call came from there.
        throw ui::Abort();
    }
    if (nota().State() == db::DataSetState::Browse)
        nota().Edit();
    nota()
        .FieldByName(QStringLiteral("SEQUENCIAL_PDV"))
        ->SetValue(q->FieldByName(QStringLiteral("SEQUENCIAL_PDV"))->Value());
    nota().FieldByName(QStringLiteral("NOME_PDV"))->SetValue(q->FieldByName(QStringLiteral("NOME"))->Value());
}

void TF_NotasFiscaisDetalhe::abreDocumentos()
{
    // The query may still be open for another invoice; closing it first makes Open run again with
    // the new parameter.
    Q_NotaSaidaDocumentos.Close();
    Q_NotaSaidaDocumentos.ParamByName(QStringLiteral("sequencial_nota_saida"))->SetAsFloat(sequencialNota());
    Q_NotaSaidaDocumentos.Open();
}

void TF_NotasFiscaisDetalhe::Q_NotaSaidaDocumentosAfterOpen(db::Dataset&)
{
    // Changes only how the value is shown: 1234.5 appears with grouped thousands and two decimals,
    // while the stored value stays the same.
    Q_NotaSaidaDocumentos.FieldByName(QStringLiteral("VALOR_TOTAL"))
        ->SetDisplayFormat(QStringLiteral("##,###,##0.00"));
}
