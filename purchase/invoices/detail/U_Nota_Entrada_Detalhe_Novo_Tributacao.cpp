// The tax lines of the taxes page entered by hand: the summary lines and the other taxes, their
// record forms, their events and the checks of an other tax before it is posted.

#include <initializer_list>

#include "frame/U_NORVA.h"
#include "platform/core/Abort.h"
#include "platform/db/Field.h"
#include "platform/db/Param.h"
#include "platform/ui/Application.h"
#include "platform/ui/Dialogs.h"
#include "purchase/invoices/detail/U_Nota_Entrada_Detalhe_Novo.h"
#include "purchase/invoices/list/U_Nota_Entrada_Novo.h"
#include "purchase/invoices/rules/TributacaoNota.h"

using namespace detalhenota;

namespace {

// Each name must be a field of the dataset: the result of FieldByName is used unchecked, whereas
// formata below passes over a field that is absent.
void zeros(db::Dataset& d, std::initializer_list<const char*> campos)
{
    for (const char* c : campos)
        d.FieldByName(QString::fromLatin1(c))->SetAsFloat(0);
}

// Only the display changes; the stored value keeps its full precision. A column missing from the
// query is skipped, so the select list can change without breaking the opening.
void formata(db::Dataset& d, const char* campo, const char* formato)
{
    if (db::Field* f = d.FindField(QString::fromLatin1(campo)))
        f->SetDisplayFormat(QString::fromLatin1(formato));
}

} // namespace

// Has to run before either query is opened and before a button is used: the click handlers
// dereference the two record forms created here, and a query opened earlier would miss its
// AfterOpen formats. The two update objects write to the same table but store different columns,
// so a new column has to be considered in both.
void DetalheNotaImpostos::montaEdicao()
{
    UpdateSQL1.SetName(QStringLiteral("UpdateSQL1"));
    UpdateSQL1.InsertSQL().Assign({ QStringLiteral("INSERT INTO NORVA_MAT.TRIBUTACAO_ENTRADA"),
        QStringLiteral("  (SEQUENCIAL_TRIBUTACAO_ENTRADA, SEQUENCIAL_NOTA_ENTRADA, CODIGO_TIPO_IMPOSTO, "
                       "CODIGO_TIPO_TRIBUTACAO,"),
        QStringLiteral("   CODIGO_NATUREZA_OPERACAO, BASE_CALCULO, ALIQUOTA, IMPOSTO_CREDITADO, OBSERVACOES, "
                       "REDUCAO_BASE_ICMS,"),
        QStringLiteral("   ID_TRIBUTACAO_BASE, ALIQUOTA_ICMS_CORRESP, ORIGEM)"),
        QStringLiteral(
            "VALUES (:SEQUENCIAL_TRIBUTACAO_ENTRADA, :SEQUENCIAL_NOTA_ENTRADA, :CODIGO_TIPO_IMPOSTO, "
            ":CODIGO_TIPO_TRIBUTACAO,"),
        QStringLiteral(
            "   :CODIGO_NATUREZA_OPERACAO, :BASE_CALCULO, :ALIQUOTA, :IMPOSTO_CREDITADO, :OBSERVACOES, "
            ":REDUCAO_BASE_ICMS,"),
        QStringLiteral("   :ID_TRIBUTACAO_BASE, :ALIQUOTA_ICMS_CORRESP, :ORIGEM)") });
    // ORIGEM is missing from the SET list on purpose of effect: an edited line keeps the origin it
    // was inserted with. The WHERE takes the OLD_ value of the key, so the row is found by the key
    // it was read with.
    UpdateSQL1.ModifySQL().Assign({ QStringLiteral("UPDATE NORVA_MAT.TRIBUTACAO_ENTRADA"),
        QStringLiteral("   SET SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA, CODIGO_TIPO_IMPOSTO = "
                       ":CODIGO_TIPO_IMPOSTO,"),
        QStringLiteral("       CODIGO_TIPO_TRIBUTACAO = :CODIGO_TIPO_TRIBUTACAO, CODIGO_NATUREZA_OPERACAO = "
                       ":CODIGO_NATUREZA_OPERACAO,"),
        QStringLiteral("       BASE_CALCULO = :BASE_CALCULO, ALIQUOTA = :ALIQUOTA, IMPOSTO_CREDITADO = "
                       ":IMPOSTO_CREDITADO,"),
        QStringLiteral("       OBSERVACOES = :OBSERVACOES, REDUCAO_BASE_ICMS = :REDUCAO_BASE_ICMS, "
                       "IMPOSTO_CALCULADO = :IMPOSTO_CALCULADO,"),
        QStringLiteral("       ID_TRIBUTACAO_BASE = :ID_TRIBUTACAO_BASE, ALIQUOTA_ICMS_CORRESP = "
                       ":ALIQUOTA_ICMS_CORRESP"),
        QStringLiteral(" WHERE SEQUENCIAL_TRIBUTACAO_ENTRADA = :OLD_SEQUENCIAL_TRIBUTACAO_ENTRADA") });
    UpdateSQL1.DeleteSQL().Assign({ QStringLiteral("DELETE FROM NORVA_MAT.TRIBUTACAO_ENTRADA"),
        QStringLiteral(" WHERE SEQUENCIAL_TRIBUTACAO_ENTRADA = :OLD_SEQUENCIAL_TRIBUTACAO_ENTRADA") });
    // From here on, applying the cached changes of the grid's query runs the three statements
    // above.
    Q_Grid_Tributacao.SetUpdateObject(&UpdateSQL1);
    // The formats are set again at each opening because they belong to the fields of the opened
    // query. Both rates show four decimals, so 1.65 reads as 1.6500, with the separators of the
    // locale.
    Q_Grid_Tributacao.AfterOpen = [](db::Dataset& d) {
        formata(d, "ALIQUOTA_ICMS_CORRESP", "#,###,###,##0.0000");
        formata(d, "ALIQUOTA", "#,###,###,##0.0000");
    };
    Q_Grid_Tributacao.AfterInsert = [this](db::Dataset& d) { Q_Grid_TributacaoAfterInsert(d); };
    Q_Grid_Tributacao.BeforePost = [this](db::Dataset& d) { Q_Grid_TributacaoBeforePost(d); };

    // A withholding typed by hand is stored as such ("M"), so that no regeneration of the automatic
    // lines removes it.
    Upd_Outra_Tributacao.SetName(QStringLiteral("Upd_Outra_Tributacao"));
    // CODIGO_TIPO_TRIBUTACAO is the constant 1 here, not a field, and ORIGEM is the literal 'M',
    // whatever the dataset holds. NVL stores a base, rate or amount left blank as 0 instead of
    // null.
    Upd_Outra_Tributacao.InsertSQL().Assign({ QStringLiteral("INSERT INTO NORVA_MAT.TRIBUTACAO_ENTRADA"),
        QStringLiteral("  (SEQUENCIAL_TRIBUTACAO_ENTRADA, SEQUENCIAL_NOTA_ENTRADA, CODIGO_TIPO_IMPOSTO, "
                       "CODIGO_TIPO_TRIBUTACAO,"),
        QStringLiteral("   BASE_CALCULO, ALIQUOTA, IMPOSTO_CREDITADO, CODIGO_NATUREZA_OPERACAO, DESTACADO, "
                       "ID_TIPO_RETENCAO_IRRF,"),
        QStringLiteral("   LIBERADO_IMPOSTO_CREDITADO, ORIGEM)"),
        QStringLiteral(
            "VALUES (:SEQUENCIAL_TRIBUTACAO_ENTRADA, :SEQUENCIAL_NOTA_ENTRADA, :CODIGO_TIPO_IMPOSTO, 1,"),
        QStringLiteral("   NVL(:BASE_CALCULO, 0), NVL(:ALIQUOTA, 0), NVL(:IMPOSTO_CREDITADO, 0), "
                       ":CODIGO_NATUREZA_OPERACAO, :DESTACADO,"),
        QStringLiteral("   :ID_TIPO_RETENCAO_IRRF, :LIBERADO_IMPOSTO_CREDITADO, 'M')") });
    // ORIGEM, CODIGO_TIPO_TRIBUTACAO and CODIGO_NATUREZA_OPERACAO are not in the SET list, so a
    // modified tax keeps what its insert stored in them. Blank amounts become 0 here too.
    Upd_Outra_Tributacao.ModifySQL().Assign({ QStringLiteral("UPDATE NORVA_MAT.TRIBUTACAO_ENTRADA"),
        QStringLiteral("   SET SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA, CODIGO_TIPO_IMPOSTO = "
                       ":CODIGO_TIPO_IMPOSTO,"),
        QStringLiteral("       BASE_CALCULO = NVL(:BASE_CALCULO, 0), ALIQUOTA = NVL(:ALIQUOTA, 0),"),
        QStringLiteral("       IMPOSTO_CREDITADO = NVL(:IMPOSTO_CREDITADO, 0), DESTACADO = :DESTACADO,"),
        QStringLiteral("       ID_TIPO_RETENCAO_IRRF = :ID_TIPO_RETENCAO_IRRF, LIBERADO_IMPOSTO_CREDITADO = "
                       ":LIBERADO_IMPOSTO_CREDITADO"),
        QStringLiteral(" WHERE SEQUENCIAL_TRIBUTACAO_ENTRADA = :OLD_SEQUENCIAL_TRIBUTACAO_ENTRADA") });
    Upd_Outra_Tributacao.DeleteSQL().Assign({ QStringLiteral("DELETE FROM NORVA_MAT.TRIBUTACAO_ENTRADA"),
        QStringLiteral(" WHERE SEQUENCIAL_TRIBUTACAO_ENTRADA = :OLD_SEQUENCIAL_TRIBUTACAO_ENTRADA") });
    Q_Outra_Tributacao.SetUpdateObject(&Upd_Outra_Tributacao);
    // Amounts show two decimals and the rate four: 7.5 reads as 7.50 in BASE_CALCULO but as 7.5000
    // in ALIQUOTA.
    Q_Outra_Tributacao.AfterOpen = [](db::Dataset& d) {
        formata(d, "BASE_CALCULO", "##,###,##0.00");
        formata(d, "IMPOSTO_CREDITADO", "##,###,##0.00");
        formata(d, "ALIQUOTA", "##,###,##0.0000");
    };
    Q_Outra_Tributacao.AfterInsert = [this](db::Dataset& d) { Q_Outra_TributacaoAfterInsert(d); };
    Q_Outra_Tributacao.BeforePost = [this](db::Dataset& d) { Q_Outra_TributacaoBeforePost(d); };
    // This query alone has an AfterPost: a posted other tax is written at once and sets off the
    // generation of the automatic lines, while a summary line only passes through AfterInsert and
    // BeforePost here.
    Q_Outra_Tributacao.AfterPost = [this](db::Dataset& d) { Q_Outra_TributacaoAfterPost(d); };

    // Both forms are created once and reused for each record, so state left on them by one use is
    // still there at the next. Running this again would destroy the forms held so far.
    F_Nota_Entrada_Detalhe_Tributacao_Novo
        = std::make_unique<TF_Nota_Entrada_Detalhe_Tributacao_Novo>(m_dono, m_form, ds_grid_tributacao);
    F_Nota_Entrada_Detalhe_Outra_Tributacao_Novo
        = std::make_unique<TF_Nota_Entrada_Detalhe_Outra_Tributacao_Novo>(
            m_dono, m_form, DS_Outra_Tributacao);

    b_adiciona_tributacao.OnClick = ui::bind(this, &DetalheNotaImpostos::b_adiciona_tributacaoClick);
    b_exclui_tributacao.OnClick = ui::bind(this, &DetalheNotaImpostos::b_exclui_tributacaoClick);
    b_add_tributacao.OnClick = ui::bind(this, &DetalheNotaImpostos::b_add_tributacaoClick);
    b_modifica_tributacao.OnClick = ui::bind(this, &DetalheNotaImpostos::b_modifica_tributacaoClick);
    b_del_tributacao.OnClick = ui::bind(this, &DetalheNotaImpostos::b_del_tributacaoClick);
    grd_OutrosImpostos.SetPopupMenu(&PopupMenu7);
    Adiciona5.SetCaption(QStringLiteral("Adiciona"));
    Modifica5.SetCaption(QStringLiteral("Modifica"));
    Exclui5.SetCaption(QStringLiteral("Exclui"));
    // The menu items click the buttons instead of repeating their work, so the menu and the
    // buttons share one handler and its checks.
    Adiciona5.OnClick = [this](ui::Component*) { b_add_tributacao.Click(); };
    Modifica5.OnClick = [this](ui::Component*) { b_modifica_tributacao.Click(); };
    Exclui5.OnClick = [this](ui::Component*) { b_del_tributacao.Click(); };
    // A double click on an empty grid does no harm: the click handler returns when the query is
    // closed or has no row.
    view_OutrosImpostos.OnDblClick = [this](ui::Component*) {
        if (b_modifica_tributacao.Enabled())
            b_modifica_tributacao.Click();
    };
}

void DetalheNotaImpostos::b_adiciona_tributacaoClick(ui::Component*)
{
    if (!b_adiciona_tributacao.Enabled())
        return;
    // The nature of operation is asked for before the line exists because BeforePost copies Edit1
    // into the line and builds the observation text from it.
    if (Edit1.Text().trimmed().isEmpty())
        recusa(Edit1, QStringLiteral("Informe a Natureza de Operação!"));
    // The header is stored before the line is begun, since AfterInsert writes chaveNota() into the
    // line as its link to the invoice.
    m_form.gravaCabecalho();
    TF_Nota_Entrada_Detalhe_Tributacao_Novo& f = *F_Nota_Entrada_Detalhe_Tributacao_Novo;
    // The form is a reused object, so the tax type and the panel are switched on for each new line
    // rather than left as the last use had them.
    f.rtipoimposto.SetEnabled(true);
    f.PnlTributacao.SetVisible(true);
    f.NovoRegistro(Q_Grid_Tributacao);
    // Called by hand because no tab changes here; the page control is passed as the sender, as a
    // real change would do.
    m_form.PageControl1Change(&m_form.PageControl1);
}

void DetalheNotaImpostos::b_exclui_tributacaoClick(ui::Component*)
{
    if (!b_exclui_tributacao.Enabled())
        return;
    // Active() is tested first so that a closed query is never asked whether it is empty. Both
    // cases get the same message.
    if (!Q_Grid_Tributacao.Active() || Q_Grid_Tributacao.IsEmpty()) {
        ui::application().MessageBox(QStringLiteral("Não existe Tributação gerada para ser removida!"),
            QStringLiteral(".:: Advertência ::."), ui::MB_OK | ui::MB_ICONWARNING);
        return;
    }
    // The removal comes before abre and the page change, so that both work on the invoice without
    // the line. codigoPais is the country the page already holds.
    F_Nota_Entrada_Detalhe_Tributacao_Novo->ExcluiRegistro(Q_Grid_Tributacao);
    abre(codigoPais);
    m_form.PageControl1Change(&m_form.PageControl1);
}

// Unlike a summary line, an other tax can be started without a nature of operation; AfterInsert
// then leaves that column null.
void DetalheNotaImpostos::b_add_tributacaoClick(ui::Component*)
{
    if (!b_add_tributacao.Enabled())
        return;
    m_form.gravaCabecalho();
    F_Nota_Entrada_Detalhe_Outra_Tributacao_Novo->NovoRegistro(Q_Outra_Tributacao);
}

void DetalheNotaImpostos::b_modifica_tributacaoClick(ui::Component*)
{
    if (!b_modifica_tributacao.Enabled() || !Q_Outra_Tributacao.Active() || Q_Outra_Tributacao.IsEmpty())
        return;
    // Cleared before the form opens, and not set back here if the user gives up the change.
    NotaGeradaPorImportacao = false;
    F_Nota_Entrada_Detalhe_Outra_Tributacao_Novo->AlteraRegistro(Q_Outra_Tributacao);
}

// With nothing to delete the click is ignored without a message, unlike b_exclui_tributacaoClick.
void DetalheNotaImpostos::b_del_tributacaoClick(ui::Component*)
{
    if (!b_del_tributacao.Enabled() || !Q_Outra_Tributacao.Active() || Q_Outra_Tributacao.IsEmpty())
        return;
    F_Nota_Entrada_Detalhe_Outra_Tributacao_Novo->ExcluiRegistro(Q_Outra_Tributacao);
}

// The key is drawn as soon as the line is begun, not when it is posted, so a cancelled line leaves
// a gap in the numbering. The other taxes draw from the same sequence, as both kinds of line share
// one table and must not collide.
void DetalheNotaImpostos::Q_Grid_TributacaoAfterInsert(db::Dataset& DataSet)
{
    DataSet.FieldByName(QStringLiteral("SEQUENCIAL_TRIBUTACAO_ENTRADA"))
        ->SetAsFloat(ProximoSequencial(QStringLiteral("NORVA_MAT.SQ_TRIBUTACAO_ENTRADA")));
    DataSet.FieldByName(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"))->SetAsFloat(m_form.chaveNota());
    // The INSERT of UpdateSQL1 has no NVL, so starting from zero is what keeps an untouched base,
    // rate or amount from being stored as null.
    zeros(DataSet,
        { "IMPOSTO_CREDITADO", "ALIQUOTA", "BASE_CALCULO", "REDUCAO_BASE_ICMS", "IMPOSTO_CALCULADO" });
    // Needed in the field itself, since this query's INSERT takes ORIGEM as a parameter; the one
    // for other taxes has it as a literal.
    DataSet.FieldByName(QStringLiteral("ORIGEM"))->SetAsString(QStringLiteral("M"));
}

// Runs for new and modified lines alike, so a line edited after the nature in Edit1 has changed
// takes the new nature with it.
void DetalheNotaImpostos::Q_Grid_TributacaoBeforePost(db::Dataset& DataSet)
{
    DataSet.FieldByName(QStringLiteral("CODIGO_NATUREZA_OPERACAO"))->SetAsString(Edit1.Text());
    // This description and the TRIBUTACAO name below are in none of the update statements: they
    // only let the grid show texts that match the codes before the query is reopened.
    if (db::Field* f = DataSet.FindField(QStringLiteral("DESCRICAO_NATUREZA_OPERACAO")))
        f->SetAsString(Label32.Caption());
    const int tipo = DataSet.FieldByName(QStringLiteral("CODIGO_TIPO_TRIBUTACAO"))->AsInteger();
    // A type without a known name yields an empty text, and the name already shown is then left
    // alone.
    const QString nome = tributacao::nomeTributacao(tipo);
    if (db::Field* f = DataSet.FindField(QStringLiteral("TRIBUTACAO")); f && !nome.isEmpty())
        f->SetAsString(nome);
    db::Field* observacoes = DataSet.FieldByName(QStringLiteral("OBSERVACOES"));
    if (DataSet.State() == db::DataSetState::Insert && observacoes->IsNull()) {
        const TF_Nota_Entrada_Detalhe_Tributacao_Novo& f = *F_Nota_Entrada_Detalhe_Tributacao_Novo;
        observacoes->SetValue(Observacao_Imposto(Edit1.Text().toDouble(), f.rtipoimposto.Value().toDouble(),
            f.cx.Value().toDouble(), m_form.numeroNota("CODIGO_EMPRESA")));
    }
}

void DetalheNotaImpostos::Q_Outra_TributacaoAfterInsert(db::Dataset& DataSet)
{
    DataSet.FieldByName(QStringLiteral("SEQUENCIAL_TRIBUTACAO_ENTRADA"))
        ->SetAsFloat(ProximoSequencial(QStringLiteral("NORVA_MAT.SQ_TRIBUTACAO_ENTRADA")));
    DataSet.FieldByName(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"))->SetAsFloat(m_form.chaveNota());
    if (!Edit1.Text().trimmed().isEmpty())
        DataSet.FieldByName(QStringLiteral("CODIGO_NATUREZA_OPERACAO"))->SetAsString(Edit1.Text());
    // A starting value only: BeforePost sets it to 0 when the tax type is withheld at source.
    DataSet.FieldByName(QStringLiteral("DESTACADO"))->SetAsFloat(1);
    DataSet.FieldByName(QStringLiteral("LIBERADO_IMPOSTO_CREDITADO"))->SetAsFloat(0);
    if (db::Field* origem = DataSet.FindField(QStringLiteral("ORIGEM")))
        origem->SetAsString(QStringLiteral("M"));
}

// The checks run from the tax type to the withholding code to the base, because the later ones use
// what the first query returned or the type it has accepted. An Abort thrown here keeps the line
// from being posted, and AfterPost does not run.
void DetalheNotaImpostos::Q_Outra_TributacaoBeforePost(db::Dataset& DataSet)
{
    TF_Nota_Entrada_Detalhe_Outra_Tributacao_Novo& f = *F_Nota_Entrada_Detalhe_Outra_Tributacao_Novo;
    // The country is the one the list was opened with, so the check and the list cannot disagree
    // about it.
    const double pais = Q_Outra_Tributacao.ParamByName(QStringLiteral("codigo_pais"))->AsFloat();
    const double tipo = DataSet.FieldByName(QStringLiteral("CODIGO_TIPO_IMPOSTO"))->AsFloat();
    // A row comes back only when the type is linked to the country, is meant for entries and is
    // open to the invoice's category. A null PERMITIR_TODAS_CATEGORIAS counts as 1, open to all;
    // with 0 the category needs its own row in TIPO_IMPOSTO_CATEGORIA_ENTRADA.
    auto permitido = NovaQuery({ "SELECT /*PRG #1753*/ T.RETENCAO_FONTE, T.BASE_CALCULO_CUMULATIVA",
        "  FROM NORVA_FIS.PAIS P, NORVA_FIS.PAIS_TIPO_IMPOSTO PT, NORVA_FIS.TIPO_IMPOSTO T",
        " WHERE PT.ID_PAIS = P.ID_PAIS", "   AND T.CODIGO_TIPO_IMPOSTO = PT.CODIGO_TIPO_IMPOSTO",
        "   AND P.CODIGO_PAIS = :CODIGO_PAIS", "   AND T.ENTRADA = 1",
        "   AND T.CODIGO_TIPO_IMPOSTO = :CODIGO_TIPO_IMPOSTO",
        "   AND (NVL(T.PERMITIR_TODAS_CATEGORIAS, 1) = 1",
        "        OR EXISTS (SELECT 1 FROM NORVA_FIS.TIPO_IMPOSTO_CATEGORIA_ENTRADA C",
        "                    WHERE C.CODIGO_TIPO_IMPOSTO = T.CODIGO_TIPO_IMPOSTO",
        "                      AND C.SEQUENCIAL_CATEGORIA_ENTRADA = :SEQUENCIAL_CATEGORIA_ENTRADA))" });
    // Country 55 never takes here what its summary lists; ISS only on a freight invoice.
    if (pais == 55)
        permitido->SQL().Add(m_form.numeroNota("EH_FRETE") != 0
                ? QStringLiteral("   AND T.CODIGO_TIPO_IMPOSTO NOT IN (1, 2, 3, 4, 8)")
                : QStringLiteral("   AND T.CODIGO_TIPO_IMPOSTO NOT IN (1, 2, 3, 4, 8, 11)"));
    permitido->ParamByName(QStringLiteral("CODIGO_PAIS"))->SetAsFloat(pais);
    permitido->ParamByName(QStringLiteral("CODIGO_TIPO_IMPOSTO"))->SetAsFloat(tipo);
    // If the invoice has no category yet, the null matches nothing in the EXISTS, which leaves
    // only the types open to all categories.
    permitido->ParamByName(QStringLiteral("SEQUENCIAL_CATEGORIA_ENTRADA"))
        ->SetValue(m_form.valorNota("SEQUENCIAL_CATEGORIA_ENTRADA"));
    permitido->Open();
    // No row can also mean that the type exists but is barred here: in country 55, type 11 is
    // excluded when EH_FRETE is 0 and goes through the remaining conditions when it is not.
    if (permitido->IsEmpty())
        recusa(f.DBEdit4, QStringLiteral("Tipo imposto inválido !"));
    if (permitido->FieldByName(QStringLiteral("RETENCAO_FONTE"))->AsFloat() == 1)
        DataSet.FieldByName(QStringLiteral("DESTACADO"))->SetAsFloat(0);
    // The code is compulsory only while the form shows its panel. A query without the column is
    // treated like an empty code.
    db::Field* retencao = DataSet.FindField(QStringLiteral("CODIGO_RETENCAO"));
    if (f.PanelCodigoRetencao.Visible() && (!retencao || retencao->IsNull())) {
        ui::MessageDlg(
            QStringLiteral("Atenção! É obrigatório informar o Código de Retenção. Por favor verifique."),
            ui::mtWarning, ui::mbOK);
        throw ui::Abort();
    }
    // Without a code the id is cleared, so that a line whose code was erased does not keep the id
    // of the former one.
    if (!retencao || retencao->IsNull()) {
        DataSet.FieldByName(QStringLiteral("ID_TIPO_RETENCAO_IRRF"))->Clear();
    } else {
        // The user enters a code but the table stores an id. One look-up does both jobs: it finds
        // the id and proves that the code is permitted for this tax, since a code without a row
        // for the tax returns nothing.
        auto tipoRetencao = NovaQuery({ "SELECT /*PRG #1753*/ TRI.ID_TIPO_RETENCAO_IRRF",
                                          "  FROM NORVA_FIS.TIPO_RETENCAO_IRRF TRI, "
                                          "NORVA_FIS.TIPO_IMPOSTO_RET_PERMITIDO P",
                                          " WHERE P.ID_TIPO_RETENCAO_IRRF = TRI.ID_TIPO_RETENCAO_IRRF",
                                          "   AND P.CODIGO_TIPO_IMPOSTO = :CODIGO_TIPO_IMPOSTO",
                                          "   AND TRI.CODIGO_RETENCAO = :CODIGO_RETENCAO" },
            { { "CODIGO_TIPO_IMPOSTO", tipo }, { "CODIGO_RETENCAO", retencao->AsString() } });
        tipoRetencao->Open();
        if (tipoRetencao->IsEmpty()) {
            ui::MessageDlg(QStringLiteral("Atenção! Este tipo de retenção não é permitido para este imposto! "
                                          "Verifique o cadastro de Tipo Imposto!"),
                ui::mtWarning, ui::mbOK);
            throw ui::Abort();
        }
        DataSet.FieldByName(QStringLiteral("ID_TIPO_RETENCAO_IRRF"))
            ->SetValue(tipoRetencao->FieldByName(QStringLiteral("ID_TIPO_RETENCAO_IRRF"))->Value());
    }
    const bool cumulativa = permitido->FieldByName(QStringLiteral("BASE_CALCULO_CUMULATIVA"))->AsFloat() != 0;
    // A null or unreadable amount is turned into a default Decimal, so a blank base or total still
    // goes through the comparison.
    const auto valor
        = [](const QVariant& v) { return text::Decimal::fromVariant(v).value_or(text::Decimal()); };
    // The rule returns the text of the refusal, or nothing when the base is accepted. The
    // cumulative flag comes from the tax type found above.
    if (const auto recusada
        = tributacao::baseAcimaDoTotal(valor(DataSet.FieldByName(QStringLiteral("BASE_CALCULO"))->Value()),
            valor(m_form.valorNota("VALOR_TOTAL")), cumulativa))
        recusa(f.DBEdit1, *recusada, ui::mtWarning);
}

// The line reaches the database first, as a posted item does, so that the generation finds it; the
// automatic lines are deleted before they are generated again, as "Processar" does, so that none is
// doubled.
void DetalheNotaImpostos::Q_Outra_TributacaoAfterPost(db::Dataset&)
{
    // ApplyUpdates sends the line to the database and CommitUpdates then empties the cache of
    // changes; without the second, the same line would still count as pending.
    Q_Outra_Tributacao.ApplyUpdates();
    Q_Outra_Tributacao.CommitUpdates();
    const QVariant dataCusto = BuscaConfiguracao(QStringLiteral("Data_Sistema_Custo_NE"));
    const QVariant entrada = m_form.valorNota("DATA_ENTRADA");
    // The entry date is locked only when both dates are known and the cost date is the later one:
    // a cost date one day after the entry locks it, an equal one leaves it open, and so does a
    // missing one.
    m_form.DBDateEdit1.SetEnabled(
        !(!dataCusto.isNull() && !entrada.isNull() && dataCusto.toDateTime() > entrada.toDateTime()));
    regeraAutomaticas(m_form.chaveNota());
}
