// The dataset events of the payable-title list form that are not checks: the defaults of a new
// title, and what the detail form shows after a post, an edit and a scroll.

#include "frame/U_NORVA.h"
#include "payables/titles/NotaEntradaTitulo.h"
#include "payables/titles/U_Titulo_Pagar.h"
#include "payables/titles/U_Titulo_Pagar_Detalhe.h"
#include "platform/db/Field.h"
#include "platform/ui/Clock.h"

namespace {

// Gives a reference so that the callers can read or set the field in one expression. The result of
// the look-up is not tested, so the name has to be a field of the dataset; where a column may be
// absent, FindField is used instead, as in the scroll event.
db::Field& campo(db::Dataset& d, const char* nome)
{
    return *d.FieldByName(QString::fromLatin1(nome));
}

// Blanks alone count as empty, but a zero does not: its text is "0".
bool vazio(const QVariant& v)
{
    return v.isNull() || v.toString().trimmed().isEmpty();
}

QVariant razaoSocial(const QVariant& empresa)
{
    return BuscaValorCampo(QStringLiteral("NORVA_FIS.EMPRESA"), QStringLiteral("RAZAO_SOCIAL"),
        QStringLiteral("CODIGO_EMPRESA"), QString(), empresa);
}

// The species the database user may use, "DUP" first, then "TIT", then any other.
void especieDoUsuario(db::Dataset& d)
{
    // Only the first row is used, so the DECODE in the ORDER BY makes the choice: a user allowed
    // "ABC", "TIT" and "DUP" gets "DUP", and one allowed "ABC" and "TIT" gets "TIT". The name is
    // bound trimmed and in upper case, so USUARIO has to be stored that way to match.
    auto q = NovaQuery(
        { "SELECT /*PRG #4043*/ E.SEQUENCIAL_ESPECIE_TITULO, E.CODIGO_ESPECIE, E.DESCRICAO",
            "  FROM NORVA_FIN.ESPECIE_TITULO E, NORVA_FIN.ESPECIE_TITULO_USUARIO U",
            " WHERE U.ID_ESPECIE_TITULO = E.SEQUENCIAL_ESPECIE_TITULO", "   AND U.USUARIO = :USUARIO",
            " ORDER BY DECODE(E.CODIGO_ESPECIE, 'DUP', 1, 'TIT', 2, 3), E.CODIGO_ESPECIE" },
        { { "USUARIO", RetornaUsuario().trimmed().toUpper() } });
    q->Open();
    // A user with no species still gets all three fields set: key 0 and two empty texts.
    const bool achou = !q->IsEmpty();
    campo(d, "SEQUENCIAL_ESPECIE_TITULO").SetAsFloat(achou ? q->Fields(0)->AsFloat() : 0.0);
    campo(d, "CODIGO_ESPECIE").SetAsString(achou ? q->Fields(1)->AsString() : QString());
    campo(d, "DESCRICAO_ESPECIE_TITULO").SetAsString(achou ? q->Fields(2)->AsString() : QString());
}

// The species of an invoice: its entry category's, else the company's default, else only the key
// of the species of the invoice's own code.
void especieDaNota(db::Dataset& d, const titulos::NotaEntradaTitulo& nota)
{
    auto porCategoria
        = NovaQuery({ "SELECT /*PRG #4043*/ E.SEQUENCIAL_ESPECIE_TITULO, E.CODIGO_ESPECIE, E.DESCRICAO",
                        "  FROM NORVA_MAT.CATEGORIA_NOTA_ENTRADA C, NORVA_FIN.ESPECIE_TITULO E",
                        " WHERE C.SEQUENCIAL_CATEGORIA_ENTRADA = :SEQUENCIAL_CATEGORIA_ENTRADA",
                        "   AND E.SEQUENCIAL_ESPECIE_TITULO = C.SEQUENCIAL_ESPECIE_TITULO" },
            { { "SEQUENCIAL_CATEGORIA_ENTRADA",
                nota.valorNota(QStringLiteral("SEQUENCIAL_CATEGORIA_ENTRADA")).toDouble() } });
    porCategoria->Open();
    // Points at whichever query supplies the row. Both query objects are declared at function
    // level so that the one pointed to is still alive when its fields are read below.
    db::Query* achada = porCategoria.get();
    auto padrao
        = NovaQuery({ "SELECT /*PRG #4043*/ E.SEQUENCIAL_ESPECIE_TITULO, E.CODIGO_ESPECIE, E.DESCRICAO",
                        "  FROM NORVA_MAT.PARAMETRO_MATERIAIS P, NORVA_FIN.ESPECIE_TITULO E",
                        " WHERE P.CODIGO_EMPRESA = :CODIGO_EMPRESA",
                        "   AND E.SEQUENCIAL_ESPECIE_TITULO = P.SEQUENCIAL_ESPECIE_DEFAULT" },
            { { "CODIGO_EMPRESA", nota.valorNota(QStringLiteral("CODIGO_EMPRESA")).toDouble() } });
    // The company's default is looked up only when the entry category gives no species, so the
    // category wins whenever both exist.
    if (achada->IsEmpty()) {
        padrao->Open();
        achada = padrao.get();
    }
    if (!achada->IsEmpty()) {
        campo(d, "SEQUENCIAL_ESPECIE_TITULO").SetValue(achada->Fields(0)->Value());
        campo(d, "CODIGO_ESPECIE").SetValue(achada->Fields(1)->Value());
        campo(d, "DESCRICAO_ESPECIE_TITULO").SetValue(achada->Fields(2)->Value());
        return;
    }
    campo(d, "SEQUENCIAL_ESPECIE_TITULO")
        .SetValue(BuscaValorCampo(QStringLiteral("NORVA_FIN.ESPECIE_TITULO"),
            QStringLiteral("SEQUENCIAL_ESPECIE_TITULO"), QStringLiteral("CODIGO_ESPECIE"), QString(),
            nota.valorNota(QStringLiteral("ESPECIE"))));
}

} // namespace

// Fills a new title in layers: general defaults first, then, when an incoming invoice is open, the
// invoice's values over them, and the issue date last. The order matters, because later steps
// overwrite earlier ones (ORIGEM goes from "D" to "M") and some read a field set before them.
void TF_Titulo_Pagar::Q_TituloPagarAfterInsert(db::Dataset& DataSet)
{
    campo(DataSet, "SEQUENCIAL_TITULO_PAGAR")
        .SetAsFloat(ProximoSequencial(QStringLiteral("NORVA_FIN.SQ_TITULO_PAGAR")));
    const QVariant atual = RetornaEmpresaAtual();
    QVariant empresa = atual;
    // The company selected in the list wins over the user's current one, but only when the query
    // is open, has a row and its code is not 0; a 0 falls back to the current company.
    if (Q_Empresa.Active() && !Q_Empresa.IsEmpty()) {
        const QVariant lista = Q_Empresa.FieldValues(QStringLiteral("CODIGO_EMPRESA"));
        if (lista.toDouble() != 0)
            empresa = lista;
    }
    campo(DataSet, "CODIGO_EMPRESA").SetValue(empresa);
    campo(DataSet, "RAZAO_SOCIAL_EMPRESA").SetValue(razaoSocial(empresa));
    // The place of payment's company is looked up under the current company, not the one selected
    // in the list. With no setting, the current company itself is used.
    QVariant local = BuscaValorCampo(QStringLiteral("NORVA_FIN.PARAMETROS"),
        QStringLiteral("CODIGO_EMPRESA_LOCAL_TIT_PAGAR"), QStringLiteral("CODIGO_EMPRESA"), QString(), atual);
    if (vazio(local))
        local = atual;
    campo(DataSet, "CODIGO_EMPRESA_LOCAL").SetValue(local);
    campo(DataSet, "RAZAO_SOCIAL_LOCAL").SetValue(razaoSocial(local));

    campo(DataSet, "CODIGO_USUARIO").SetAsFloat(RetornaCodigoUsuario());
    campo(DataSet, "ORIGEM").SetAsString(QStringLiteral("D"));
    campo(DataSet, "USUARIO_CRIACAO").SetAsString(RetornaUsuario());
    campo(DataSet, "MODALIDADE_PAGAMENTO").SetAsString(QStringLiteral("00"));
    // These amounts start at 0 instead of being left without a value; VALOR is replaced further
    // down when an invoice is open.
    for (const char* nome : { "VALOR", "VALOR_PAGO", "VALOR_LIQUIDO", "DESPESAS", "ABATIMENTO", "DESCONTO",
             "MULTA", "MORA_DIARIA", "JUROS_MULTA", "JUROS_MORA", "DESCONTO_DIARIO", "VALOR_JUROS",
             "VALOR_CARTEIRA", "TAXA_BOLETO", "VALOR_FECHAMENTO_CAMBIO" })
        campo(DataSet, nome).SetAsFloat(0);
    // The code and the text shown for it are separate fields and have to be changed together: "P"
    // goes with "%".
    campo(DataSet, "TIPO_DESCONTO").SetAsString(QStringLiteral("P"));
    campo(DataSet, "DESC_TIPO_DESCONTO").SetAsString(QStringLiteral("%"));
    especieDoUsuario(DataSet);

    // Reads the company back from the dataset, so it has to come after CODIGO_EMPRESA is set
    // above.
    const QVariant moeda
        = BuscaValorCampo(QStringLiteral("NORVA_FIS.EMPRESA"), QStringLiteral("CODIGO_INDICE"),
            QStringLiteral("CODIGO_EMPRESA"), QString(), campo(DataSet, "CODIGO_EMPRESA").Value());
    campo(DataSet, "CODIGO_INDICE").SetValue(moeda);
    campo(DataSet, "DESCRICAO_INDICE")
        .SetValue(BuscaValorCampo(QStringLiteral("NORVA_FIN.INDICE"), QStringLiteral("DESCRICAO"),
            QStringLiteral("CODIGO_INDICE"), QString(), moeda));

    // Runs after the defaults so that the invoice's values replace them; without an open invoice
    // the title keeps the defaults.
    if (const titulos::NotaEntradaTitulo* nota = titulos::notaEntradaAberta()) {
        const auto daNota = [nota](const char* nome) { return nota->valorNota(QString::fromLatin1(nome)); };
        campo(DataSet, "SEQUENCIAL_NOTA_ENTRADA").SetValue(daNota("SEQUENCIAL_NOTA_ENTRADA"));
        campo(DataSet, "CODIGO_EMPRESA").SetValue(daNota("CODIGO_EMPRESA"));
        // An invoice without a supplier code gives its customer code instead, and that same code
        // is used for the name look-up below.
        const QVariant fornecedor
            = vazio(daNota("CODIGO_FORNECEDOR")) ? daNota("CODIGO_CLIENTE") : daNota("CODIGO_FORNECEDOR");
        campo(DataSet, "CODIGO_FORNECEDOR").SetValue(fornecedor);
        campo(DataSet, "ORIGEM").SetAsString(QStringLiteral("M"));
        campo(DataSet, "VALOR").SetValue(daNota("VALOR_TOTAL"));
        const QVariant numero = daNota("NOTA_ENTRADA");
        campo(DataSet, "NUMERO_TITULO").SetAsString(numero.toString());
        // The bank's number goes through an integer, which drops leading zeros: an invoice number
        // held as the text "000123" stays "000123" in NUMERO_TITULO and becomes "123" here.
        campo(DataSet, "NUMERO_TITULO_BANCO").SetAsString(QString::number(numero.toLongLong()));
        especieDaNota(DataSet, *nota);
        campo(DataSet, "RAZAO_SOCIAL_FORNECEDOR")
            .SetValue(BuscaValorCampo(QStringLiteral("NORVA_MAT.FORNECEDOR"), QStringLiteral("RAZAO_SOCIAL"),
                QStringLiteral("CODIGO_FORNECEDOR"), QString(), fornecedor));
    }
    campo(DataSet, "DATA_EMISSAO").SetAsDateTime(ui::Date().startOfDay());
}

void TF_Titulo_Pagar::B_NovoClick(ui::Component*)
{
    // Both settings are made before NovoRegistro, so they are already in place while the new
    // record is being started.
    m_detalhe->AtivaOuDesativa = true;
    m_detalhe->b_parcela.SetEnabled(true);
    m_detalhe->NovoRegistro(Q_TituloPagar);
}

// Called after a post and at the start of an edit, so that the choices of origin follow the
// title's own ORIGEM. An "O" title has its whole choice locked; on the others "O" and "L" cannot
// be picked by hand.
void TF_Titulo_Pagar::habilitaOrigens(db::Dataset& DataSet)
{
    TF_Titulo_Pagar_Detalhe& d = *m_detalhe;
    const QStringList valores = d.RG_Origem.Values();
    if (campo(DataSet, "ORIGEM").AsString() == QLatin1String("O")) {
        d.RG_Origem.SetEnabled(false);
    } else {
        // By position, as the choice lists them: conversion and payroll are the last two.
        d.RG_Origem.SetItemEnabled(int(valores.indexOf(QStringLiteral("O"))), false);
        d.RG_Origem.SetItemEnabled(int(valores.indexOf(QStringLiteral("L"))), false);
    }
    // Applied whatever the title's origin: the advance option follows the detail form's own flag.
    d.RG_Origem.SetItemEnabled(int(valores.indexOf(QStringLiteral("A"))), d.AdiantamentoFornecedorDetalhe);
    d.desabilita_origem_avulso();
}

void TF_Titulo_Pagar::Q_TituloPagarAfterPost(db::Dataset& DataSet)
{
    // With replication on, a posted title's company can no longer be changed, so both the field
    // and its search button are disabled. A setting that is empty or not a number reads as 0 and
    // leaves them alone.
    if (BuscaConfiguracao(QStringLiteral("utiliza_replicacao_dados")).toInt() == 1
        && !campo(DataSet, "CODIGO_EMPRESA").IsNull()) {
        HabilitaCampo(&m_detalhe->DBEdit20, false);
        m_detalhe->b_Empresa.SetEnabled(false);
    }
    habilitaOrigens(DataSet);
}

void TF_Titulo_Pagar::Q_TituloPagarAfterEdit(db::Dataset& DataSet)
{
    campo(DataSet, "VALOR_LIQUIDO").SetDisplayFormat(QStringLiteral("##,###,##0.00"));
    // Done before the query because the early return below would otherwise skip it for a title not
    // yet in the table.
    habilitaOrigens(DataSet);
    // Approval and due date are read again from the table, since the row loaded in the list may be
    // older than what is stored. The DECODE has no default, so a code outside N, V, A and R gives
    // a null SITUACAO.
    auto q = NovaQuery({ "SELECT /*PRG #4043*/ T.SITUACAO_APROVACAO, T.DATA_VENCIMENTO,",
                           "       DECODE(T.SITUACAO_APROVACAO, 'N', 'Pendente', 'V', 'Vistado', 'A', "
                           "'Aprovado', 'R', 'Não Aprovado') SITUACAO",
                           "  FROM NORVA_FIN.TITULO_PAGAR T",
                           " WHERE T.SEQUENCIAL_TITULO_PAGAR = :SEQUENCIAL_TITULO_PAGAR" },
        { { "SEQUENCIAL_TITULO_PAGAR", campo(DataSet, "SEQUENCIAL_TITULO_PAGAR").AsFloat() } });
    q->Open();
    if (q->IsEmpty())
        return;
    campo(DataSet, "SITUACAO_APROVACAO").SetValue(q->FieldValues(QStringLiteral("SITUACAO_APROVACAO")));
    campo(DataSet, "SITUACAO").SetValue(q->FieldValues(QStringLiteral("SITUACAO")));
    const QVariant vencimento = q->FieldValues(QStringLiteral("DATA_VENCIMENTO"));
    // Assigned only when it differs, so an unchanged due date is not written to the record again.
    if (campo(DataSet, "DATA_VENCIMENTO").Value() != vencimento)
        campo(DataSet, "DATA_VENCIMENTO").SetValue(vencimento);
}

void TF_Titulo_Pagar::Q_TituloPagarAfterScroll(db::Dataset& DataSet)
{
    // FindField with a null test lets this event run on a dataset without the sales order column.
    // A missing or null order clears the caption, or the previous row's order would stay on show.
    const db::Field* ordem = DataSet.FindField(QStringLiteral("ID_ORDEM_VENDA"));
    if (!ordem || ordem->IsNull()) {
        m_detalhe->lblOrdemVenda.SetCaption(QString());
        return;
    }
    m_detalhe->lblOrdemVenda.SetCaption(BuscaValorCampo(QStringLiteral("NORVA_VEN.ORDEM_VENDA"),
        QStringLiteral("DESCRICAO"), QStringLiteral("ID_ORDEM_VENDA"), QString(), ordem->Value())
                                            .toString());
}
