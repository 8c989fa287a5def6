// The title form's "Modalidade Pagamento": the title's payment modalities with their actions, the
// part of the value no modality covers ("Valor Carteira"), the defaults of a new modality and the
// checks of a modality's post.

#include "frame/U_NORVA.h"
#include "framework/DetailGridComum.h"
#include "payables/modality/ChecagemModalidade.h"
#include "payables/modality/RegistroModalidade.h"
#include "payables/modality/U_Titulo_Pagar_Detalhe_Modalidade.h"
#include "payables/titles/U_Titulo_Pagar.h"
#include "payables/titles/U_Titulo_Pagar_Detalhe.h"
#include "platform/core/Abort.h"
#include "platform/db/Field.h"
#include "platform/ui/Dialogs.h"

namespace {

constexpr auto kFormatoValor = "##,###,##0.00";

// For columns the dataset is known to have: the result of FieldByName is dereferenced without a
// test. Use decimal() below where a column may be absent.
db::Field& campo(const db::Dataset& d, const char* nome)
{
    return *d.FieldByName(QString::fromLatin1(nome));
}

// An absent column counts as zero, so a misspelt name shows up as a wrong amount and not as an
// error.
text::Decimal decimal(const db::Dataset& d, const char* nome)
{
    const db::Field* f = d.FindField(QString::fromLatin1(nome));
    return f ? f->AsDecimal() : text::Decimal();
}

} // namespace

// Prepares the modality list, its buttons and its edit form without opening the query.
// reabreModalidades loads the rows afterwards.
void TF_Titulo_Pagar_Detalhe::montaModalidades()
{
    Q_Titulo_Modalidade.SQL().Assign(modalidade::sqlTituloModalidade());
    modalidade::montaUpdTituloModalidade(Upd_Titulo_Modalidade);
    Q_Titulo_Modalidade.SetUpdateObject(&Upd_Titulo_Modalidade);
    // With cached updates a posted row stays in the dataset until the updates are applied, and
    // Upd_Titulo_Modalidade provides the statements for that.
    Q_Titulo_Modalidade.SetCachedUpdates(true);
    Q_Total_Modalidade.SQL().Assign(modalidade::sqlTotalModalidade());
    using Self = TF_Titulo_Pagar_Detalhe;
    Q_Titulo_Modalidade.AfterOpen = [this](db::Dataset& d) { Q_Titulo_ModalidadeAfterOpen(d); };
    Q_Titulo_Modalidade.AfterInsert = [this](db::Dataset& d) { Q_Titulo_ModalidadeAfterInsert(d); };
    Q_Titulo_Modalidade.BeforePost = [this](db::Dataset& d) { Q_Titulo_ModalidadeBeforePost(d); };

    Panel15.SetAlign(ui::alTop);
    Panel15.SetHeight(30);
    const std::pair<ui::SpeedButton*, const char*> botoes[]
        = { { &SpeedButton1, "Ad&iciona" }, { &SpeedButton2, "&Modifica" }, { &SpeedButton3, "Excl&ui" } };
    // x moves by 94, the button width of 90 plus a gap of 4, so the buttons start at 4, 98 and
    // 192. It ends at 286, which puts the caption at 306 and the amount at 398.
    int x = 4;
    for (const auto& [b, caption] : botoes) {
        b->SetCaption(QString::fromUtf8(caption));
        b->SetBounds(x, 3, 90, 24);
        x += 94;
    }
    Label36.SetCaption(QStringLiteral("Valor Carteira"));
    Label36.SetBounds(x + 20, 8, 90, 17);
    L_Valor_Carteira.SetBounds(x + 112, 8, 120, 17);
    L_Valor_Carteira.Font().SetColor(ui::clNavy);
    SpeedButton1.OnClick = ui::bind(this, &Self::SpeedButton1Click);
    SpeedButton2.OnClick = ui::bind(this, &Self::SpeedButton2Click);
    SpeedButton3.OnClick = ui::bind(this, &Self::SpeedButton3Click);
    DBGrid3.SetAlign(ui::alClient);
    DBGrid3.SetDataSource(&DS_Titulo_Modalidade);
    DBGrid3.SetReadOnly(true);
    const std::tuple<const char*, const char*, int> colunas[] = { { "CODIGO_BANCO_MODALIDADE", "Banco", 50 },
        { "MODALIDADE_PAGAMENTO", "Modalidade", 70 }, { "DESCRICAO_MODALIDADE", "Descrição", 200 },
        { "VALOR", "Valor", 100 }, { "CODIGO_BANCO_FORNECEDOR", "Banco Fornecedor", 100 },
        { "CODIGO_AGENCIA_FORNECEDOR", "Agencia Fornecedor", 110 },
        { "DIGITO_AGENCIA_FORNECEDOR", "Dígito", 45 }, { "CONTA_CORRENTE_FORNECEDOR", "CC Fornecedor", 100 },
        { "DIGITO_CONTA_FORNECEDOR", "Dígito", 45 } };
    for (const auto& [nome, caption, largura] : colunas)
        DBGrid3.AddColumn(QString::fromLatin1(nome), QString::fromUtf8(caption), largura);
    // A double click takes the same path as the "Modifica" button, including its test for an empty
    // list.
    DBGrid3.OnDblClick = [this](ui::Component*) { SpeedButton2.Click(); };
    // The form has to exist before any row is posted: Q_Titulo_ModalidadeBeforePost reads
    // leiaute_pagfor from it, and the three button handlers dereference it without a test.
    F_Titulo_Pagar_Detalhe_Modalidade = std::make_unique<TF_Titulo_Pagar_Detalhe_Modalidade>(this, *this);
}

// Reloads the modalities of the current title and keeps its key in m_chaveModalidades as the title
// the list belongs to. Opening fires Q_Titulo_ModalidadeAfterOpen, so the uncovered value and the
// button states are worked out again with each reload.
void TF_Titulo_Pagar_Detalhe::reabreModalidades()
{
    m_chaveModalidades = valorTitulo("SEQUENCIAL_TITULO_PAGAR").toDouble();
    Q_Titulo_Modalidade.Close();
    Q_Titulo_Modalidade.Prepare();
    Q_Titulo_Modalidade.ParamByName(QStringLiteral("SEQUENCIAL_TITULO_PAGAR"))
        ->SetAsFloat(m_chaveModalidades);
    Q_Titulo_Modalidade.Open();
}

// Works out how much of the title no modality covers and sets the controls that depend on it. It
// also reopens Q_Baixa twice, first filtered and then whole, so each load of the modalities
// refreshes the history grid too.
void TF_Titulo_Pagar_Detalhe::Q_Titulo_ModalidadeAfterOpen(db::Dataset& DataSet)
{
    for (const char* nome : { "VALOR", "VALOR_DOCUMENTO", "VALOR_RECEITA_BRUTA_ACUMULADA", "VALOR_HONORARIO",
             "VALOR_OUTRAS_ENTIDADES" })
        if (db::Field* f = DataSet.FindField(QString::fromLatin1(nome)))
            f->SetDisplayFormat(QString::fromLatin1(kFormatoValor));
    // The net value less what was paid without a modality; the history is then reopened whole.
    const text::Decimal liquido = text::Decimal::fromDouble(RetornaValorLiquido())
        - text::Decimal::fromDouble(RetornaValorPagoSemModalidade());
    reabreBaixa();
    const bool semModalidade = DataSet.IsEmpty();
    // Rejected modalities do not count as covered. Both totals are read from the current row of
    // the list, which is why an empty list is handled apart. With 700 launched and 200 rejected,
    // 500 is covered, and a net value of 1,000 leaves a remainder of 500.
    const text::Decimal lancado = semModalidade
        ? text::Decimal()
        : decimal(DataSet, "VALOR_TOTAL_LANCADO") - decimal(DataSet, "VALOR_TOTAL_REJEITADO");
    const text::Decimal resto = liquido - lancado;
    // Nothing left to cover disables "Adiciona". A positive remainder enables it only while
    // v_nota_entrada_fechado is not set; when it is set, the button keeps the state it had.
    if (!(resto > text::Decimal()))
        SpeedButton1.SetEnabled(false);
    else if (!v_nota_entrada_fechado)
        SpeedButton1.SetEnabled(true);
    // The uncovered part is shown here and stored with the title's own save: loading the list
    // writes nothing.
    m_valorCarteira.reset();
    // A new value is calculated only for a title without DATA_BAIXA. In the other cases
    // m_valorCarteira stays empty, so the screen shows the stored VALOR_CARTEIRA and
    // guardaValorCarteira writes nothing.
    if (titulo().FieldByName(QStringLiteral("DATA_BAIXA"))->IsNull()
        && (semModalidade || liquido > text::Decimal())) {
        // A negative result is cut to zero: a net value of 1,000 with 1,200 covered gives -200 and
        // is kept as 0.
        const text::Decimal carteira = semModalidade ? liquido : resto;
        m_valorCarteira = carteira > text::Decimal() ? carteira : text::Decimal();
    }
    const text::Decimal mostrado = m_valorCarteira.value_or(decimal(titulo(), "VALOR_CARTEIRA"));
    L_Valor_Carteira.SetCaption(mostrado.format(QString::fromLatin1(kFormatoValor)));
    // The payee can be changed only while the title has no modality.
    edtFavorecido.SetEnabled(semModalidade);
    btnFavorecido.SetEnabled(semModalidade);
}

// Copies the value worked out on loading into the title's row. It does nothing when no value was
// calculated or the title is not being edited, so it has to run while the title is still in edit
// state, before its post.
void TF_Titulo_Pagar_Detalhe::guardaValorCarteira()
{
    db::Query& t = titulo();
    if (!m_valorCarteira || !emEdicao())
        return;
    // The field is written only when the amount differs, which leaves an unchanged title
    // unmodified. Null is tested on its own so that a calculated zero still replaces it.
    db::Field& carteira = campo(t, "VALOR_CARTEIRA");
    if (carteira.IsNull() || carteira.AsDecimal() != *m_valorCarteira)
        carteira.SetAsDecimal(*m_valorCarteira);
}

// Fills the defaults of a new modality as soon as the row is inserted, before the user sees it in
// the form.
void TF_Titulo_Pagar_Detalhe::Q_Titulo_ModalidadeAfterInsert(db::Dataset& DataSet)
{
    campo(DataSet, "ID_TITULO_PAGAR_MODALIDADE")
        .SetAsFloat(ProximoSequencial(QStringLiteral("NORVA_FIN.SQ_TITULO_PAGAR_MODALIDADE")));
    campo(DataSet, "SEQUENCIAL_TITULO_PAGAR").SetValue(valorTitulo("SEQUENCIAL_TITULO_PAGAR"));
    // The code and its description are set as a pair of literals; changing one means changing the
    // other.
    campo(DataSet, "MODALIDADE_PAGAMENTO").SetAsString(QStringLiteral("01"));
    campo(DataSet, "DESCRICAO_MODALIDADE").SetAsString(QStringLiteral("Crédito Conta Corrente"));
    for (const char* nome : { "VALOR_RECEITA_BRUTA_ACUMULADA", "PAGAMENTO_FGTS", "VALOR_OUTRAS_ENTIDADES" })
        campo(DataSet, nome).SetAsFloat(0);
    // The national currency of the installation, not a fixed code.
    campo(DataSet, "CODIGO_INDICE").SetValue(BuscaConfiguracao(QStringLiteral("MOEDA_NACIONAL")));
    // Proposes the updated value less the modalities not yet settled. With an updated value of
    // 1,000, modalities of 600 and 200 of them settled, the proposal is 1,000 - (600 - 200) = 600.
    const modalidade::TotaisModalidade totais = totaisModalidade();
    campo(DataSet, "VALOR")
        .SetAsDecimal(decimal(titulo(), "VALOR_ATUALIZADO") - (totais.total - totais.baixado));
    const QString tipoConta
        = BuscaValorCampo(QStringLiteral("NORVA_MAT.FORNECEDOR"), QStringLiteral("tipo_conta"),
            QStringLiteral("codigo_fornecedor"), QString(), valorTitulo("CODIGO_FORNECEDOR"))
              .toString()
              .trimmed();
    // Only "2" is taken over from the supplier. Any other content, including an empty result of
    // the lookup, becomes "1".
    campo(DataSet, "TIPO_CONTA")
        .SetAsString(tipoConta == QLatin1String("2") ? tipoConta : QStringLiteral("1"));
}

// Runs the totals query afresh on each call, so the figures come from the database and not from
// rows still waiting in the update cache. Without a row it returns the default totals. The braces
// fill the structure by position: total first, then the settled part.
modalidade::TotaisModalidade TF_Titulo_Pagar_Detalhe::totaisModalidade()
{
    Q_Total_Modalidade.Close();
    Q_Total_Modalidade.Prepare();
    Q_Total_Modalidade.ParamByName(QStringLiteral("SEQUENCIAL_TITULO_PAGAR"))
        ->SetAsFloat(valorTitulo("SEQUENCIAL_TITULO_PAGAR").toDouble());
    Q_Total_Modalidade.Open();
    if (Q_Total_Modalidade.IsEmpty())
        return {};
    return { decimal(Q_Total_Modalidade, "VALOR_TOTAL"),
        decimal(Q_Total_Modalidade, "VALOR_MODALIDADE_BAIXADA") };
}

// Copies the row into a map, gathers the amounts the checks need, and lets
// modalidade::checaModalidade judge it. The map is also an output, since its values are compared
// with the row and written back where they differ. A refusal ends in an exception that stops the
// post.
void TF_Titulo_Pagar_Detalhe::Q_Titulo_ModalidadeBeforePost(db::Dataset& DataSet)
{
    QVariantMap linha;
    for (int i = 0; i < DataSet.FieldCount(); ++i)
        linha.insert(DataSet.Fields(i)->FieldName(), DataSet.Fields(i)->Value());
    modalidade::ContextoModalidade c;
    c.validarCnpjCpf = BuscaConfiguracao(QStringLiteral("validar_cnpj_cpf")).toInt() == 1;
    c.leiautePagfor = F_Titulo_Pagar_Detalhe_Modalidade->leiaute_pagfor;
    c.insercao = DataSet.State() == db::DataSetState::Insert;
    const db::Field& v = campo(DataSet, "VALOR");
    // The amount the row had before this edit. When OldValue does not convert to a decimal, zero
    // is used instead.
    c.valorAnterior = text::Decimal::fromVariant(v.OldValue()).value_or(text::Decimal());
    const modalidade::TotaisModalidade totais = totaisModalidade();
    c.valorTotal = totais.total;
    c.valorBaixado = totais.baixado;
    c.valorLiquido = text::Decimal::fromDouble(RetornaValorLiquido());
    c.valor = decimal(titulo(), "VALOR");
    c.valorAberto = decimal(titulo(), "VALOR_ABERTO");
    c.valorAtualizado = decimal(titulo(), "VALOR_ATUALIZADO");
    const auto recusa = modalidade::checaModalidade(linha, c);
    // What the checks normalised goes back into the row, a refused row included.
    for (auto it = linha.cbegin(); it != linha.cend(); ++it)
        if (db::Field* f = DataSet.FindField(it.key()); f && f->Value() != it.value())
            f->SetValue(it.value());
    if (!recusa)
        return;
    ui::MessageDlg(
        recusa->mensagem, recusa->tipo == modalidade::Recusa::Erro ? ui::mtError : ui::mtWarning, ui::mbOK);
    TF_Titulo_Pagar_Detalhe_Modalidade& form = *F_Titulo_Pagar_Detalhe_Modalidade;
    // The focus moves only if the edit can take it at that moment, since a post may happen while
    // the form cannot receive focus.
    if (recusa->foco == modalidade::Recusa::Valor && form.DBEdit1.CanFocus())
        form.DBEdit1.SetFocus();
    // The message has already been shown, so the silent exception only has to cancel the post.
    // Returning normally here would let the refused row through.
    throw ui::Abort();
}

// Adds a modality by one of two routes. With utiliza_devolucao set, the row is inserted here and
// the form merely shown; otherwise NovoRegistro of the form handles it.
void TF_Titulo_Pagar_Detalhe::SpeedButton1Click(ui::Component*)
{
    // The list may not have been loaded yet, and a row can be inserted only into an open dataset.
    if (!Q_Titulo_Modalidade.Active())
        reabreModalidades();
    TF_Titulo_Pagar_Detalhe_Modalidade& form = *F_Titulo_Pagar_Detalhe_Modalidade;
    if (lista().utiliza_devolucao != 0) {
        Q_Titulo_Modalidade.Insert();
        detailgrid::MostraModal(form, form.MainTable);
    } else {
        form.NovoRegistro(Q_Titulo_Modalidade);
    }
    // Reloads whatever the outcome in the form, so the list, the uncovered value and the button
    // states match the stored rows again.
    reabreModalidades();
}

void TF_Titulo_Pagar_Detalhe::SpeedButton2Click(ui::Component*)
{
    // This also covers a double click on an empty grid, which arrives here through
    // SpeedButton2.Click().
    if (!Q_Titulo_Modalidade.Active() || Q_Titulo_Modalidade.IsEmpty())
        return;
    TF_Titulo_Pagar_Detalhe_Modalidade& form = *F_Titulo_Pagar_Detalhe_Modalidade;
    if (lista().utiliza_devolucao != 0) {
        Q_Titulo_Modalidade.Edit();
        detailgrid::MostraModal(form, form.MainTable);
    } else {
        form.AlteraRegistro(Q_Titulo_Modalidade);
    }
    reabreModalidades();
}

void TF_Titulo_Pagar_Detalhe::SpeedButton3Click(ui::Component*)
{
    if (!Q_Titulo_Modalidade.Active() || Q_Titulo_Modalidade.IsEmpty())
        return;
    // Deletion is left to the form on both settings of utiliza_devolucao, unlike adding and
    // changing.
    F_Titulo_Pagar_Detalhe_Modalidade->ExcluiRegistro(Q_Titulo_Modalidade);
    reabreModalidades();
}
