// The title form's origin: the fields and page each origin shows, and leaving the invoice origins,
// which unlinks the title from its invoices. The unlinking is written inside the title's own save,
// so that a title left without saving keeps its invoices.

#include "frame/U_NORVA.h"
#include "framework/C_PesquisaGlobal5.h"
#include "framework/DetailGridComum.h"
#include "framework/DialogosGlobais.h"
#include "payables/titles/U_Titulo_Pagar.h"
#include "payables/titles/U_Titulo_Pagar_Detalhe.h"
#include "platform/db/Field.h"
#include "platform/ui/Dialogs.h"

namespace {

// RG_OrigemClick makes this test by position, 0 to 2, so the order of the choices has to agree
// with these codes.
bool origemDeNota(const QString& origem)
{
    return origem == QLatin1String("M") || origem == QLatin1String("T") || origem == QLatin1String("A");
}

} // namespace

void TF_Titulo_Pagar_Detalhe::montaOrigem()
{
    // The click handler runs on every change of the choice, a loaded title's too; what the person
    // picks has the choice focused.
    RG_Origem.OnClick = [this](ui::Component* Sender) {
        // Visibility is brought up to date first, as it depends on the new choice alone; the
        // second handler may ask a question and put the old origin back.
        RG_OrigemChange(Sender);
        if (RG_Origem.Focused())
            RG_OrigemClick(Sender);
    };
    RG_Origem.OnEnter = ui::bind(this, &TF_Titulo_Pagar_Detalhe::RG_OrigemEnter);
    RG_Origem.OnExit = ui::bind(this, &TF_Titulo_Pagar_Detalhe::RG_OrigemExit);
    B_Contrato.OnClick = ui::bind(this, &TF_Titulo_Pagar_Detalhe::B_ContratoClick);
}

// Changes what is shown and writes no field, so it can run while a title is being loaded without
// altering it.
void TF_Titulo_Pagar_Detalhe::RG_OrigemChange(ui::Component*)
{
    const QString origem = RG_Origem.Value();
    Label32.SetVisible(origemDeNota(origem));
    TabSheet6.SetTabVisible(origemDeNota(origem));
    const bool semContratoCambio = valorTitulo("CONTRATO_CAMBIO").toDouble() == 0;
    // The contract fields belong to origin T, and to P where contracts are registered. A title
    // with a CONTRATO_CAMBIO hides them in both cases; a null one reads as 0 and counts as having
    // none.
    const bool contrato
        = (origem == QLatin1String("T") || (origem == QLatin1String("P") && m_lista.v_CadastroContrato))
        && semContratoCambio;
    for (ui::Control* c : std::initializer_list<ui::Control*> { &Label18, &DBEdit18, &B_Contrato })
        c->SetVisible(contrato);
    const bool documento = origem == QLatin1String("C");
    for (ui::Control* c : std::initializer_list<ui::Control*> { &lblDocumento, &dbdtDocumento, &b_Matricula })
        c->SetVisible(documento);
    if (documento) {
        dbdtDocumento.SetLeft(622);
        dbdtDocumento.SetTop(100);
        lblDocumento.SetLeft(565);
        lblDocumento.SetTop(104);
        b_Matricula.SetLeft(698);
        b_Matricula.SetTop(99);
    }
}

void TF_Titulo_Pagar_Detalhe::RG_OrigemEnter(ui::Component*)
{
    // Remembered on entry, before the user picks anything, so that RG_OrigemClick can restore it
    // if the unlinking is declined.
    oldOrigem = RG_Origem.ItemIndex();
}

void TF_Titulo_Pagar_Detalhe::RG_OrigemExit(ui::Component*)
{
    // Takes the user straight to the contract number, under the same conditions that make it
    // visible for origin T.
    if (RG_Origem.Value() == QLatin1String("T") && valorTitulo("CONTRATO_CAMBIO").toDouble() == 0
        && DBEdit18.CanFocus())
        DBEdit18.SetFocus();
}

// Handles a choice made by the user: adjusts the fields that depend on the origin and, when
// invoice origins are left with invoices linked, asks before unlinking. Yes just sets
// m_desvinculaNotas; No puts back the origin stored by RG_OrigemEnter.
void TF_Titulo_Pagar_Detalhe::RG_OrigemClick(ui::Component*)
{
    db::Query& t = titulo();
    const int posicao = RG_Origem.ItemIndex();
    const bool daNota = posicao >= 0 && posicao <= 2;
    TabSheet6.SetTabVisible(daNota);
    DBEdit20.SetEnabled(!daNota);
    if (posicao == 0 && (emEdicao()))
        t.FieldByName(QStringLiteral("ORIGEM"))->SetAsString(QStringLiteral("M"));
    // For a title already stored, the replication setting overrides what the origin decided just
    // above: with replication on, the field is locked whatever the origin.
    if (t.State() == db::DataSetState::Edit) {
        const bool replicacao = BuscaConfiguracao(QStringLiteral("utiliza_replicacao_dados")).toInt() == 1;
        DBEdit20.SetEnabled(!replicacao);
        b_Empresa.SetEnabled(!replicacao);
        DBEdit20.SetReadOnly(replicacao);
    }
    // Runs after the enabling above, because the colour is taken from each control's final state.
    for (ui::Control* c : std::initializer_list<ui::Control*> { &DBEdit2, &DBEdit20 })
        c->SetColor(c->Enabled() ? ui::clWindow : ui::clBtnFace);
    ConfiguraLocalCobranca();
    // Nothing to ask when the new origin still has invoices, no choice is made or no invoice is
    // linked.
    if (daNota || posicao < 0 || !temNotasEntrada())
        return;
    if (ui::MessageDlg(
            QStringLiteral("As notas relacionadas ao título serão excluidas!\nConfirma a exclusão?"),
            ui::mtWarning, ui::mbYesNo)
        == ui::mrYes) {
        // Written with the title's save; leaving without saving keeps the links.
        m_desvinculaNotas = true;
        return;
    }
    // ItemIndex is -1 when nothing was chosen, and the range test keeps at() from being called
    // with it. The old value goes through the ORIGEM field, so record and choice stay the same.
    if (oldOrigem >= 0 && oldOrigem < RG_Origem.Values().size()) {
        if (!emEdicao())
            t.Edit();
        t.FieldByName(QStringLiteral("ORIGEM"))->SetAsString(RG_Origem.Values().at(oldOrigem));
    }
    RG_Origem.Repaint();
    if (RG_Origem.CanFocus())
        RG_Origem.SetFocus();
}

// Looks at the query as it stands; a closed one counts as having no invoices.
bool TF_Titulo_Pagar_Detalhe::temNotasEntrada()
{
    return Q_NotaEntrada.Active() && !Q_NotaEntrada.IsEmpty();
}

// Does nothing unless the user confirmed the unlinking. It has to run within the title's save, so
// that the links and the new origin are stored or dropped together.
void TF_Titulo_Pagar_Detalhe::desvinculaNotasPendentes()
{
    if (!m_desvinculaNotas)
        return;
    const double chave = valorTitulo("SEQUENCIAL_TITULO_PAGAR").toDouble();
    // The link is held in two places, the title's own column and the rows of VENCIMENTOS_NOTA, and
    // both are cleared by the title's key. The invoices themselves are not deleted.
    NovaQuery({ "UPDATE /*PRG #4044*/ NORVA_FIN.TITULO_PAGAR SET SEQUENCIAL_NOTA_ENTRADA = NULL",
                  " WHERE SEQUENCIAL_TITULO_PAGAR = :SEQUENCIAL_TITULO_PAGAR" },
        { { "SEQUENCIAL_TITULO_PAGAR", chave } })
        ->ExecSQL();
    NovaQuery({ "DELETE /*PRG #4044*/ FROM NORVA_MAT.VENCIMENTOS_NOTA",
                  " WHERE SEQUENCIAL_TITULO_PAGAR = :SEQUENCIAL_TITULO_PAGAR" },
        { { "SEQUENCIAL_TITULO_PAGAR", chave } })
        ->ExecSQL();
}

// Origin T returns the rate passed in :VALOR and any other origin looks the index up. With a title
// rate of 5.20, origin T gives VALOR_CAMBIO 5.20 while COTACAO_HOJE still holds the looked-up
// rate.
void TF_Titulo_Pagar_Detalhe::montaCotacao()
{
    Q_Cotacao.SQL().Assign({ QStringLiteral("SELECT /*PRG #4044*/ DECODE(:ORIGEM, 'T', :VALOR, "
                                            "NORVA_FIN.VALOR_INDICE(:CODIGO_INDICE, :HOJE)) VALOR_CAMBIO,"),
        QStringLiteral("       NORVA_FIN.VALOR_INDICE(:CODIGO_INDICE, :HOJE) COTACAO_HOJE"),
        QStringLiteral("  FROM DUAL") });
    // Parameters are filled on each opening, so callers need just close and open the query.
    Q_Cotacao.BeforeOpen = [this](db::Dataset& d) { Q_CotacaoBeforeOpen(d); };
    Q_Cotacao.AfterOpen = [this](db::Dataset& d) { Q_CotacaoAfterOpen(d); };
}

// A contract's title keeps the rate it has; any other takes the currency's rate on its issue date.
void TF_Titulo_Pagar_Detalhe::Q_CotacaoBeforeOpen(db::Dataset&)
{
    Q_Cotacao.ParamByName(QStringLiteral("ORIGEM"))->SetAsString(RG_Origem.Value());
    const QVariant cambio = valorTitulo("VALOR_CAMBIO");
    // A missing rate is passed as null, so that a contract's title without one shows no rate
    // instead of 0.
    if (cambio.isNull())
        Q_Cotacao.ParamByName(QStringLiteral("VALOR"))->Clear();
    else
        Q_Cotacao.ParamByName(QStringLiteral("VALOR"))->SetAsFloat(cambio.toDouble());
    const QDateTime emissao = titulo().FieldByName(QStringLiteral("DATA_EMISSAO"))->AsDateTime();
    // Despite its name, HOJE carries the issue date, so COTACAO_HOJE is the rate of that day as
    // well.
    if (emissao.isValid())
        Q_Cotacao.ParamByName(QStringLiteral("HOJE"))->SetAsDate(emissao.date());
    else
        Q_Cotacao.ParamByName(QStringLiteral("HOJE"))->Clear();
    Q_Cotacao.ParamByName(QStringLiteral("CODIGO_INDICE"))
        ->SetAsFloat(valorTitulo("CODIGO_INDICE").toDouble());
}

void TF_Titulo_Pagar_Detalhe::Q_CotacaoAfterOpen(db::Dataset& DataSet)
{
    for (const char* nome : { "VALOR_CAMBIO", "COTACAO_HOJE" })
        if (db::Field* f = DataSet.FindField(QString::fromLatin1(nome)))
            f->SetDisplayFormat(QStringLiteral(",0.00"));
}

// The close is what makes a changed origin, currency or issue date count, since the parameters are
// filled just before an opening.
void TF_Titulo_Pagar_Detalhe::reabreCotacao()
{
    Q_Cotacao.Close();
    Q_Cotacao.Open();
}

namespace {

// Only "Outras Despesas" (position 3) can be picked.
void somenteOutrasDespesas(ui::DBRadioGroup& origem)
{
    // The size test allows for a group with fewer choices than these positions.
    for (const int i : { 0, 1, 2, 4, 5, 6 })
        if (i < origem.Items().size())
            origem.SetItemEnabled(i, false);
    origem.SetItemEnabled(3, true);
}

} // namespace

void TF_Titulo_Pagar_Detalhe::desabilita_origem_avulso()
{
    const QString origem = valorTitulo("ORIGEM").toString();
    // Applies just while the list form is visible and the title's origin is D or P; other titles
    // keep their choices.
    if (m_lista.Visible() && (origem == QLatin1String("D") || origem == QLatin1String("P")))
        somenteOutrasDespesas(RG_Origem);
}

// A forecast not yet approved is edited as a title of its own: its dates, value, number, species,
// observations and cost lines open again, and its origin can become "Outras Despesas" (or, where
// contracts are registered, an invoice or a contract).
void TF_Titulo_Pagar_Detalhe::habilita_origem_previsao()
{
    const QString situacao = valorTitulo("SITUACAO_APROVACAO").toString();
    // All three conditions are needed: the title is being edited, its origin is P and its approval
    // status is N or V. Otherwise the controls stay as they were.
    if (titulo().State() != db::DataSetState::Edit || valorTitulo("ORIGEM").toString() != QLatin1String("P")
        || (situacao != QLatin1String("N") && situacao != QLatin1String("V")))
        return;
    for (ui::Control* c :
        std::initializer_list<ui::Control*> { &DBDateEdit2, &DBDateEdit3, &DBEdit7, &DBEdit1, &DBEdit15 }) {
        c->SetEnabled(true);
        // Enabling does not change the colour, so the white of an editable field is set with it.
        c->SetColor(ui::clWindow);
    }
    for (ui::Control* c : std::initializer_list<ui::Control*> { &B_Especie, &edmObservacao,
             &edmObservacaoPagEletronico, &b_adiciona, &b_modifica, &b_exclui, &RG_Origem })
        c->SetEnabled(true);
    // Has to come before positions 0 and 1 are enabled, because it disables them.
    somenteOutrasDespesas(RG_Origem);
    if (m_lista.v_CadastroContrato) {
        RG_Origem.SetItemEnabled(0, true);
        RG_Origem.SetItemEnabled(1, true);
    }
}

// Offers contracts of the title's supplier and also those with no supplier, for which the name
// shown comes from the contract type's supplier. The supplier is bound when the search opens, so
// it has to be on the title beforehand.
void TF_Titulo_Pagar_Detalhe::B_ContratoClick(ui::Component*)
{
    if (DBEdit18.CanFocus())
        DBEdit18.SetFocus();
    auto sql = QStringLiteral(
        "SELECT /*PRG #4044*/ C.CODIGO_EMPRESA \"Empresa\", C.ID_CONTRATO \"Contrato\", F.RAZAO_SOCIAL "
        "\"Fornecedor\",\n       C.DATA_EMISSAO \"Emissão\", C.DATA_VENCIMENTO \"Vencimento\", C.VALOR "
        "\"Valor\"\n"
        "  FROM NORVA_FIN.CONTRATO C, NORVA_FIN.TIPO_CONTRATO T, NORVA_MAT.FORNECEDOR F\n"
        " WHERE T.ID_TIPO_CONTRATO = C.ID_TIPO_CONTRATO\n   AND T.TIPO IN ('FO', 'DP', 'CG')\n"
        "   AND F.CODIGO_FORNECEDOR = NVL(C.CODIGO_FORNECEDOR, T.CODIGO_FORNECEDOR_TIT)\n"
        "   AND (C.CODIGO_FORNECEDOR = :CODIGO_FORNECEDOR OR C.CODIGO_FORNECEDOR IS NULL)");
    const QVariant escolha
        = F_PesquisaGlobal5->Open(sql, 2, 2, 1, pgWordSearch, QStringLiteral("C.ID_CONTRATO"),
            { { QStringLiteral("CODIGO_FORNECEDOR"), valorTitulo("CODIGO_FORNECEDOR") } });
    escolhe(DBEdit18, "ID_CONTRATO", escolha, nullptr);
}
