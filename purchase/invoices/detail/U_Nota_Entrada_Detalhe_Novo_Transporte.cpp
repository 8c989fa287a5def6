/*
 * Runs the transport page of an incoming invoice: which of its controls show, which accept input,
 * and which values the invoice's category presets. aplicaCategoria decides the visibility of the
 * tab, and ConfiguraPainelTransporte, which does nothing while the tab is hidden, then locks or
 * frees the controls by document model, category and SITUACAO. Both open the list of freight
 * modalities through abreModalidadesFrete. DBEdit17Exit resolves a modality code into its id,
 * description and plate flag; it runs when the user leaves the edit and is also called directly
 * after a preset. The values live in Q_Nota_Entrada, and the last category and model are
 * remembered in m_form.exibicao.
 */
#include "purchase/invoices/detail/U_Nota_Entrada_Detalhe_Novo_Transporte.h"

#include <initializer_list>

#include "frame/U_NORVA.h"
#include "platform/core/Abort.h"
#include "platform/db/Field.h"
#include "platform/ui/Dialogs.h"
#include "purchase/invoices/detail/U_Nota_Entrada_Detalhe_Novo.h"
#include "purchase/invoices/list/U_Nota_Entrada_Novo.h"

using namespace detalhenota;

DetalheNotaTransporte::DetalheNotaTransporte(
    TF_Nota_Entrada_Detalhe_Novo& form, ui::Component* dono, ui::PageControl* pai)
    : ParteDetalheNotaEm(form, dono, pai)
{
}

// The label and the two plate edits always change together here. aplicaCategoria sets the
// visibility of the same three, so the later call decides.
void DetalheNotaTransporte::ExibePlacaVeiculo(bool exibe)
{
    lblPlaca.SetVisible(exibe);
    DBEdit14.SetVisible(exibe);
    DBEdit15.SetVisible(exibe);
}

void DetalheNotaTransporte::ConfiguraPainelTransporte()
{
    if (!tbsTransporte.TabVisible())
        return;
    db::Query& nota = m_form.Lista.Q_Nota_Entrada;
    const std::initializer_list<ui::Control*> edits { &DBEdit17, &DBEdit13, &DBEdit14, &DBEdit15, &DBEdit19,
        &DBEdit22, &DBEdit12, &DBEdit18 };
    // The argument is the opposite of the name: true frees the controls and false locks them.
    // Colours are set by hand along with the enabled state, grey for locked.
    auto trava = [&](bool livre) {
        for (ui::Control* c : std::initializer_list<ui::Control*> {
                 &PnlTransporte, &PnlQuantVol, &lblPlaca, &DBText19, &DBText18, &DBText3, &DBText20 })
            c->SetEnabled(livre);
        if (livre)
            HabilitaControles(&PnlTransporte, true);
        DBLookupComboBox2.SetColor(livre ? ui::clWindow : ui::clMenu);
        for (ui::Control* e : edits)
            e->SetColor(livre ? ui::clWindow : ui::clMenu);
    };
    const QString modelo = nota.FieldValues(QStringLiteral("CODIGO_MODELO_DOCUMENTO")).toString().trimmed();
    // Models other than these three take no preset from the category, so the page is simply freed.
    if (modelo != QLatin1String("57") && modelo != QLatin1String("63") && modelo != QLatin1String("67")) {
        trava(true);
        return;
    }
    // The presets below write to the header, which needs a record in edit or insert; in any other
    // state the controls stay as they were.
    if (nota.State() != db::DataSetState::Edit && nota.State() != db::DataSetState::Insert)
        return;
    // Everything is locked first, and the branches below reopen what the category leaves to the
    // user.
    trava(false);
    Q_ModalidadeTransporte.Close();
    Q_ModalidadeTransporte.ParamByName(QStringLiteral("sequencial_categoria_entrada"))
        ->SetValue(nota.FieldValues(QStringLiteral("SEQUENCIAL_CATEGORIA_ENTRADA")));
    Q_ModalidadeTransporte.Open();
    const QString sit = nota.FieldValues(QStringLiteral("SITUACAO")).toString();
    // The query returns a row only if the category sets a freight type or a modality. No row means
    // nothing is preset, so the page is freed unless SITUACAO is F.
    if (Q_ModalidadeTransporte.IsEmpty()) {
        if (sit != QLatin1String("F"))
            trava(true);
        return;
    }
    // With the same category and model as remembered, the presets are not written again and the
    // values already in the invoice survive. A change from category 10 to 12, or from model 57 to
    // 67, writes them.
    const bool mesmos = nota.FieldValues(QStringLiteral("SEQUENCIAL_CATEGORIA_ENTRADA")).toDouble()
            == m_form.exibicao.v_sequencial_categoria_entrada_old
        && modelo == m_form.exibicao.v_codigo_modelo_documento_old;
    const QString tipoFrete = Q_ModalidadeTransporte.FieldValues(QStringLiteral("tipo_frete")).toString();
    if (!tipoFrete.trimmed().isEmpty()) {
        DBLookupComboBox2.SetColor(ui::clMenu);
        // The combo box shows its value through this list, so the list has to be open even though
        // the choice is preset.
        if (!Q_ModalidadeFrete.Active())
            abreModalidadesFrete();
        if (!mesmos)
            nota.FieldByName(QStringLiteral("TIPO_FRETE"))->SetAsString(tipoFrete);
    } else {
        // A row can carry a modality and no freight type; the freight type is then left for the
        // user to choose.
        DBLookupComboBox2.SetColor(ui::clWindow);
        DBLookupComboBox2.SetEnabled(true);
    }
    const QVariant modalidade
        = Q_ModalidadeTransporte.FieldValues(QStringLiteral("id_modalidade_transporte"));
    if (!modalidade.toString().trimmed().isEmpty()) {
        if (!mesmos) {
            nota.FieldByName(QStringLiteral("CODIGO_MODALIDADE_TRANSPORTE"))->SetValue(modalidade);
            // Setting the field from code does not leave the edit, so its exit handler is called
            // directly. An Abort from it ends this method as well.
            DBEdit17Exit(&DBEdit17);
        }
        const QString inicial = sit.left(1);
        // This frees the whole page, including the combo box greyed above for a preset freight
        // type; only a SITUACAO starting with C, F or R keeps the lock.
        if (inicial != QLatin1String("C") && inicial != QLatin1String("F") && inicial != QLatin1String("R"))
            trava(true);
    } else {
        DBEdit17.SetEnabled(true);
        DBEdit17.SetColor(ui::clWindow);
    }
}

// Does nothing outside edit or insert, because it writes to the header.
void DetalheNotaTransporte::DBEdit17Exit(ui::Component*)
{
    db::Query& nota = m_form.Lista.Q_Nota_Entrada;
    if (nota.State() != db::DataSetState::Edit && nota.State() != db::DataSetState::Insert)
        return;
    const QVariant codigo = nota.FieldValues(QStringLiteral("CODIGO_MODALIDADE_TRANSPORTE"));
    // FindField allows for a header query without this column, hence the null tests before both
    // writes; the other columns are required.
    db::Field* utilizaPlaca = nota.FindField(QStringLiteral("UTILIZA_PLACA"));
    // An emptied modality clears it and leaves the plate controls as they are.
    if (codigo.toString().trimmed().isEmpty()) {
        nota.FieldByName(QStringLiteral("ID_MODALIDADE_TRANSPORTE"))->Clear();
        nota.FieldByName(QStringLiteral("DESCRICAO_MODALIDADE_TRANSP"))->SetAsString(QString());
        if (utilizaPlaca)
            utilizaPlaca->SetAsFloat(0);
        return;
    }
    auto q = NovaQuery({ "SELECT /*PRG #1753*/ M.DESCRICAO, M.ID_MODALIDADE_TRANSPORTE, M.UTILIZA_PLACA",
        "  FROM NORVA_MAT.modalidade_transporte M",
        " WHERE M.codigo_modalidade_transporte = :codigo_modalidade_transporte" });
    q->ParamByName(QStringLiteral("codigo_modalidade_transporte"))->SetValue(codigo);
    q->Open();
    // The header has not been written yet, so the previous id and description remain. Focus goes
    // back to the code and the Abort stops the caller.
    if (q->IsEmpty()) {
        ui::MessageDlg(QStringLiteral("Modalidade de Transporte não encontrada!"), ui::mtWarning, ui::mbOK);
        if (DBEdit17.CanFocus())
            DBEdit17.SetFocus();
        throw ui::Abort();
    }
    nota.FieldByName(QStringLiteral("DESCRICAO_MODALIDADE_TRANSP"))
        ->SetValue(q->FieldValues(QStringLiteral("DESCRICAO")));
    nota.FieldByName(QStringLiteral("ID_MODALIDADE_TRANSPORTE"))
        ->SetValue(q->FieldValues(QStringLiteral("ID_MODALIDADE_TRANSPORTE")));
    if (utilizaPlaca)
        utilizaPlaca->SetValue(q->FieldValues(QStringLiteral("UTILIZA_PLACA")));
    // The looked-up row is used rather than the header field, which may be absent. A null flag
    // converts to 0 and hides the plate.
    ExibePlacaVeiculo(q->FieldValues(QStringLiteral("UTILIZA_PLACA")).toDouble() == 1);
}

void DetalheNotaTransporte::monta()
{
    tbsTransporte.SetCaption(QStringLiteral("Transporte"));
    lblPlaca.SetCaption(QStringLiteral("Placa"));
    ligaCampo(DBLookupComboBox2, QStringLiteral("TIPO_FRETE"));
    // The combo box stores CODIGO in TIPO_FRETE and shows DESCRICAO, so the list query must return
    // both names.
    DBLookupComboBox2.SetListSource(&DS_ModalidadeFrete);
    DBLookupComboBox2.SetKeyField(QStringLiteral("CODIGO"));
    DBLookupComboBox2.SetListField(QStringLiteral("DESCRICAO"));
    ligaCampo(DBEdit17, QStringLiteral("CODIGO_MODALIDADE_TRANSPORTE"));
    ligaCampo(DBText19, QStringLiteral("DESCRICAO_MODALIDADE_TRANSP"));
    ligaCampo(DBEdit13, QStringLiteral("SEQUENCIAL_TRANSPORTADORA"));
    ligaCampo(DBText18, QStringLiteral("RAZAO_SOCIAL"));
    ligaCampo(DBEdit12, QStringLiteral("QUANTIDADE_VOLUMES"));
    ligaCampo(DBEdit18, QStringLiteral("ESPECIE_VOLUMES"));
    ligaCampo(DBEdit14, QStringLiteral("PLACA_VEICULO"));
    ligaCampo(DBEdit15, QStringLiteral("UF_PLACA"));
    ligaCampo(DBEdit19, QStringLiteral("ORIGEM_FRETE"));
    ligaCampo(DBText3, QStringLiteral("CID_ORIG_DESC"));
    ligaCampo(DBEdit22, QStringLiteral("DESTINO_FRETE"));
    ligaCampo(DBText20, QStringLiteral("CID_DEST_DESC"));
    Q_ModalidadeFrete.SQL().Assign(
        { QStringLiteral("SELECT /*PRG #1753*/ DECODE(M.CODIGO, 0, 'C', 1, 'F', TO_CHAR(M.CODIGO)) CODIGO,"),
            QStringLiteral("       M.CODIGO || ' - ' || SUBSTR(M.DESCRICAO, 1, 120) DESCRICAO"),
            QStringLiteral("  FROM NORVA_FIS.MODALIDADE_FRETE_NFE M"),
            QStringLiteral(" WHERE (:TODOS_CODIGOS = 1 OR M.CODIGO IN (0, 1, 2, 3, 4, 9))"),
            QStringLiteral(" ORDER BY M.CODIGO") });
    DBEdit17.OnExit = ui::bind(this, &DetalheNotaTransporte::DBEdit17Exit);
    // ConfiguraPainelTransporte relies on the last condition: an empty result tells it that the
    // category presets neither value.
    Q_ModalidadeTransporte.SQL().Assign(
        { QStringLiteral("SELECT /*PRG #1753*/ C.tipo_frete, C.id_modalidade_transporte"),
            QStringLiteral("  FROM NORVA_MAT.CATEGORIA_NOTA_ENTRADA C"),
            QStringLiteral(" WHERE C.sequencial_categoria_entrada = :sequencial_categoria_entrada"),
            QStringLiteral("   AND (C.tipo_frete IS NOT NULL OR C.id_modalidade_transporte IS NOT NULL)") });
}

// Layouts up to 3.x know the modalities 0 to 4 and 9; later ones every modality of the table.
void DetalheNotaTransporte::abreModalidadesFrete()
{
    db::Query& parametros = m_form.Q_Parametros;
    const db::Field* versao = parametros.Active() && !parametros.IsEmpty()
        ? parametros.FindField(QStringLiteral("VERSAO_XML_NFE"))
        : nullptr;
    // A closed or empty parameter query, a missing column and a blank version all fall back to
    // 3.10, and so to the shorter list.
    const QString layout = versao && !versao->AsString().trimmed().isEmpty() ? versao->AsString().trimmed()
                                                                             : QStringLiteral("3.10");
    // Closed first so that the new parameter takes effect even if the list was already open. Only
    // the first character counts: 4.00 gives 4 and opens the full list, 3.10 gives 3 and keeps the
    // filter.
    Q_ModalidadeFrete.Close();
    Q_ModalidadeFrete.ParamByName(QStringLiteral("TODOS_CODIGOS"))
        ->SetAsInteger(layout.left(1).toInt() > 3 ? 1 : 0);
    Q_ModalidadeFrete.Open();
}

void DetalheNotaTransporte::posiciona()
{
    PnlTransporte.SetAlign(ui::alClient);
    rotulo(PnlTransporte, QStringLiteral("Frete"), 4, 4, 40);
    em(DBLookupComboBox2, 48, 4, 150);
    rotulo(PnlTransporte, QStringLiteral("Modalidade"), 206, 4, 70);
    em(DBEdit17, 280, 4, 40);
    // The read-only texts sit 3 lower than the edits beside them and are 4 less in height.
    em(DBText19, 324, 7, 160, kAltura - 4);
    rotulo(PnlTransporte, QStringLiteral("Transportadora"), 490, 4, 90);
    em(DBEdit13, 584, 4, 60);
    em(DBText18, 648, 7, 300, kAltura - 4);
    // The edits inside are placed relative to this panel: 30 + 2 = 32, level with the plate edits.
    // Those start to the right of its width of 210, so hiding the panel moves nothing else.
    em(PnlQuantVol, 0, 30, 210, 26);
    rotulo(PnlQuantVol, QStringLiteral("Volumes"), 4, 2, 52);
    em(DBEdit12, 58, 2, 50);
    em(DBEdit18, 112, 2, 90);
    em(lblPlaca, 214, 35, 40, kAltura - 4);
    em(DBEdit14, 256, 32, 80);
    em(DBEdit15, 340, 32, 36);
    rotulo(PnlTransporte, QStringLiteral("Origem"), 384, 32, 46);
    em(DBEdit19, 432, 32, 70);
    em(DBText3, 506, 35, 170, kAltura - 4);
    rotulo(PnlTransporte, QStringLiteral("Destino"), 680, 32, 50);
    em(DBEdit22, 732, 32, 70);
    em(DBText20, 806, 35, 170, kAltura - 4);
}

// The tab's visibility has to be settled first, because the choice of controls at the end reads it
// back.
void DetalheNotaTransporte::aplicaCategoria(const CategoriaNotaEntrada& cat)
{
    db::Query& nota = m_form.Lista.Q_Nota_Entrada;
    const int devolucao = cat.devolucao;
    const int imprimeDevolucao = cat.imprimeNotaDevolucao;
    const QString modelo = nota.FieldByName(QStringLiteral("CODIGO_MODELO_DOCUMENTO"))->AsString().trimmed();
    const bool modeloTransporte
        = modelo == QLatin1String("57") || modelo == QLatin1String("63") || modelo == QLatin1String("67");
    // With none of the special cases, the tab appears only for a return whose note is printed;
    // both flags must be 1.
    if (cat.registro88Grf != 1 && cat.importacao != 1 && cat.nfeEstorno != 1 && !modeloTransporte) {
        tbsTransporte.SetTabVisible(devolucao == 1 && imprimeDevolucao == 1);
        // The mask belongs to the field and outlives this call, so each branch sets or clears it;
        // otherwise the one from the category applied before would remain.
        if (db::Field* placa = nota.FindField(QStringLiteral("PLACA_VEICULO")))
            placa->SetEditMask(QString());
        PnlQuantVol.SetVisible(false);
    } else {
        tbsTransporte.SetTabVisible(true);
        if (db::Field* placa = nota.FindField(QStringLiteral("PLACA_VEICULO")))
            placa->SetEditMask(QStringLiteral("LLL 0A00"));
        if (cat.importacao == 1 || cat.nfeEstorno == 1)
            PnlQuantVol.SetVisible(true);
    }
    const std::initializer_list<ui::Control*> camposTransporte { &lblPlaca, &DBEdit14, &DBEdit15, &DBEdit13,
        &DBText18, &DBEdit17, &DBText19 };
    // With the tab visible all these controls are shown. With it hidden and frete not 1, nothing
    // more is done.
    if (cat.frete != 1 || tbsTransporte.TabVisible()) {
        if (tbsTransporte.TabVisible()) {
            abreModalidadesFrete();
            for (ui::Control* c : camposTransporte)
                c->SetVisible(true);
        }
    } else {
        // Reached when frete is 1 and the tab is hidden, as for an ordinary model that is not a
        // return. The carrier, modality and plate controls go, while the freight combo box, which
        // is not in the list, is left alone and gets its modalities.
        PnlTransporte.SetVisible(true);
        abreModalidadesFrete();
        for (ui::Control* c : camposTransporte)
            c->SetVisible(false);
    }
}
