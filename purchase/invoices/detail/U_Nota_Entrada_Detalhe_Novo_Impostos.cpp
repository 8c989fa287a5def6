/*
 * Runs the taxes page of an incoming invoice: a chooser of the nature of operation (CFOP), the
 * list of the main taxes and the list of the other taxes. Activating the page generates tax lines
 * if the invoice has none, fills the chooser and calls AtualizaGradeTributacao. That method opens
 * both lists and hands the CFOP to Edit1Exit, which checks it against the invoice's states and
 * loads the main list again. monta must run before any of this, since it gives the queries their
 * SQL. The country kept by abre is reused by later refreshes.
 */
#include "purchase/invoices/detail/U_Nota_Entrada_Detalhe_Novo_Impostos.h"

#include <initializer_list>
#include <utility>

#include "frame/U_NORVA.h"
#include "framework/DialogosGlobais.h"
#include "platform/core/Abort.h"
#include "platform/db/Field.h"
#include "platform/db/Transaction.h"
#include "platform/ui/Dialogs.h"
#include "purchase/invoices/detail/U_Nota_Entrada_Detalhe_Novo.h"
#include "purchase/invoices/list/U_Nota_Entrada_Novo.h"
#include "purchase/invoices/rules/NotaEntradaConsultas.h"

using namespace detalhenota;

// The controls and queries are created by the member initialisers of the class. They have no
// captions, SQL or handlers until monta has run.
DetalheNotaImpostos::DetalheNotaImpostos(
    TF_Nota_Entrada_Detalhe_Novo& form, ui::Component* dono, ui::PageControl* pai)
    : ParteDetalheNotaEm(form, dono, pai)
{
}

// Refreshes both lists and checks the CFOP. A blank chooser ends it at once, leaving the lists as
// they were. When the main list has rows, the CFOP of its first row replaces the chooser's text,
// so the value checked may differ from the one present on entry. ui::Abort from Edit1Exit passes
// through to the caller.
void DetalheNotaImpostos::AtualizaGradeTributacao()
{
    if (Edit1.Text().trimmed().isEmpty())
        return;
    // Uses the country of the last abre call, which is 0 until a caller has supplied one.
    abre(codigoPais);
    abreOutros(codigoPais);
    exibeTributacao();
    const QString texto = Edit1.Text().trimmed();
    // A CFOP of "0" counts as none, just as a blank one does, and keeps the generate button
    // disabled. Edit1Exit applies the same rule.
    b_gera_tributacao.SetEnabled(!texto.isEmpty() && texto != QLatin1String("0"));
    if (!Q_Grid_Tributacao.IsEmpty()) {
        Q_Grid_Tributacao.First();
        Edit1.SetText(Q_Grid_Tributacao.FieldByName(QStringLiteral("CODIGO_NATUREZA_OPERACAO"))->AsString());
        Edit1Exit(&Edit1);
    }
    // With an empty list the chooser still holds the user's text, and this is the call that checks
    // it.
    if (!Edit1.Text().trimmed().isEmpty())
        Edit1Exit(&Edit1);
}

// Checks the chosen CFOP and then loads the main list again. It serves as the exit event but is
// also called directly, and it ignores its argument. A blank chooser skips the checks and still
// reloads the list.
void DetalheNotaImpostos::Edit1Exit(ui::Component*)
{
    const QString texto = Edit1.Text().trimmed();
    b_gera_tributacao.SetEnabled(!texto.isEmpty() && texto != QLatin1String("0"));
    db::Query& nota = m_form.Lista.Q_Nota_Entrada;
    // A missing field reads as an empty text. If both states are missing they compare as equal,
    // and the rule for operations within the state applies.
    auto campoTexto = [&nota](const char* nome) {
        const db::Field* f = nota.FindField(QString::fromLatin1(nome));
        return f ? f->AsString() : QString();
    };
    // The divergence flag is set before the focus test, so it is recorded even when nothing is
    // thrown. If the chooser can take the focus, ui::Abort ends Edit1Exit and the list is not
    // reloaded. If it cannot, the lambda returns and Edit1Exit carries on with the refused CFOP.
    auto falha = [this](const QString& mensagem, bool ativaImpostos) {
        ui::MessageDlg(mensagem, ui::mtError, ui::mbOK);
        m_form.exibicao.encontrouDivergencia = true;
        if (!Edit1.CanFocus())
            return;
        if (ativaImpostos)
            m_form.PageControl1.SetActivePage(&TabSheetImpostos);
        Edit1.SetFocus();
        throw ui::Abort();
    };
    if (!texto.isEmpty()) {
        bool ok = false;
        const double codigo = texto.toDouble(&ok);
        auto q = NovaQuery(
            { "SELECT /*PRG #1753*/ N.TIPO_NATUREZA, N.NOME", "  FROM NORVA_MAT.NATUREZA_OPERACAO N",
                " WHERE N.CODIGO_NATUREZA_OPERACAO = :CODIGO_NATUREZA_OPERACAO" });
        // Text that is not a number, such as "abc", is looked up as code 0 and follows the same
        // path as an unknown CFOP.
        q->ParamByName(QStringLiteral("CODIGO_NATUREZA_OPERACAO"))->SetAsFloat(ok ? codigo : 0);
        q->Open();
        if (q->IsEmpty()) {
            falha(QStringLiteral("CFOP inexistente !"), false);
        } else {
            const QString tipo = q->FieldByName(QStringLiteral("TIPO_NATUREZA"))->AsString();
            const db::Field* frete = nota.FindField(QStringLiteral("EH_FRETE"));
            const db::Field* pais = m_form.Lista.Q_ConfigNorva.Active()
                ? m_form.Lista.Q_ConfigNorva.FindField(QStringLiteral("CODIGO_PAIS_EMPRESA"))
                : nullptr;
            // The state rules are skipped for freight invoices and for country 5860, the one whose
            // tax the main list names IVA. A missing field or a closed configuration query gives
            // no exemption, so the rules then apply.
            const bool regras = !(frete && frete->AsFloat() == 1) && !(pais && pais->AsFloat() == 5860);
            if (regras) {
                const QString ufEmpresa = campoTexto("UF_EMPRESA");
                const QString ufParceiro = campoTexto("UF_CLIENTE_FORNECEDOR");
                // With the company in SP, a partner in SP needs type DE, a partner in EX needs EI
                // and a partner in RJ needs FE. The last test must leave out EX: a correct EI
                // nature gets past the second test and would otherwise be refused for not being
                // FE.
                if (ufEmpresa == ufParceiro && tipo != QLatin1String("DE"))
                    falha(QStringLiteral("Não pode utilizar esta CFOP, pois não é de Dentro do Estado!"),
                        false);
                else if (ufParceiro == QLatin1String("EX") && tipo != QLatin1String("EI"))
                    falha(QStringLiteral("Não pode utilizar esta CFOP, pois não é Exportação/Importação !"),
                        false);
                else if (ufEmpresa != ufParceiro && tipo != QLatin1String("FE")
                    && ufParceiro != QLatin1String("EX"))
                    falha(QStringLiteral("Não pode utilizar esta CFOP, pois não é Fora do Estado!"), true);
            }
            Label32.SetCaption(q->FieldByName(QStringLiteral("NOME"))->AsString());
        }
    }
    const db::Field* frete = nota.FindField(QStringLiteral("EH_FRETE"));
    // The list is reloaded for the whole invoice, not filtered by the chosen CFOP. codigo_pais is
    // not set here and relies on the value given by abre.
    Q_Grid_Tributacao.Close();
    Q_Grid_Tributacao.ParamByName(QStringLiteral("frete"))->SetAsFloat(frete ? frete->AsFloat() : 0);
    Q_Grid_Tributacao.ParamByName(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"))
        ->SetValue(nota.FieldValues(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA")));
    Q_Grid_Tributacao.Open();
    // Keep these formats equal to those in exibeTributacao: both methods format the same fields
    // after the query is opened, with two decimals for amounts and four for rates.
    for (const char* nome : { "base_calculo", "IMPOSTO_CREDITADO" })
        if (db::Field* f = Q_Grid_Tributacao.FindField(QString::fromLatin1(nome)))
            f->SetDisplayFormat(QStringLiteral("#,###,###,##0.00"));
    if (db::Field* f = Q_Grid_Tributacao.FindField(QStringLiteral("ALIQUOTA")))
        f->SetDisplayFormat(QStringLiteral("#,###,###,##0.0000"));
}

QVariant DetalheNotaImpostos::Observacao_Imposto(
    double CFOP, double Tipo_Imposto, double Tipo_Tributacao, double Codigo_empresa)
{
    return NotaEntradaConsultas::observacaoImposto(CFOP, Tipo_Imposto, Tipo_Tributacao, Codigo_empresa);
}

void DetalheNotaImpostos::monta()
{
    TabSheetImpostos.SetCaption(QStringLiteral("Imp&ostos"));
    GrIcmsIpi.SetCaption(QStringLiteral("ICMS/IPI/PIS/COFINS/ISS"));
    GrIcmsIpi.SetAlign(ui::alClient);
    Panel13.SetAlign(ui::alTop);
    grd_Tributacao.SetAlign(ui::alClient);
    grd_Tributacao.SetPopupMenu(&PopupTributacao);
    view_Tributacao.SetDataSource(&ds_grid_tributacao);
    MenuItem1.SetCaption(QStringLiteral("Adiciona"));
    MenuItem3.SetCaption(QStringLiteral("Exclui"));
    MenuItem9.SetCaption(QStringLiteral("Adiciona"));
    MenuItem11.SetCaption(QStringLiteral("Exclui"));
    GrOutrosImpostos.SetCaption(QStringLiteral("Outros Impostos"));
    GrOutrosImpostos.SetAlign(ui::alBottom);
    view_OutrosImpostos.SetDataSource(&DS_Outra_Tributacao);
    // Tax type 1 is named IVA for country 5860 and ICMS for any other, a null country included.
    // Type 11 (ISS) is listed only when frete is 0, and a frete other than 0 or 1 returns no rows.
    // Sorting is by the name and not by the code, so COFINS comes before ICMS, IPI, ISS and PIS.
    Q_Grid_Tributacao.SQL().Assign({ QStringLiteral("SELECT /*PRG #1753*/ T.*,"),
        QStringLiteral(
            "       DECODE(T.CODIGO_TIPO_IMPOSTO, 1, DECODE(NVL(:codigo_pais, 0), 5860, 'IVA', 'ICMS'), 2, "
            "'IPI',"),
        QStringLiteral("              3, 'PIS', 4, 'COFINS', 11, 'ISS') TIPO_IMPOSTO"),
        QStringLiteral("  FROM norva_mat.v_tributacao_entrada T"),
        QStringLiteral(" WHERE T.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA"),
        QStringLiteral("   AND ((:frete = 0 AND T.CODIGO_TIPO_IMPOSTO IN (1, 2, 3, 4, 11))"),
        QStringLiteral("     OR (:frete = 1 AND T.CODIGO_TIPO_IMPOSTO IN (1, 2, 3, 4)))"),
        QStringLiteral("   AND T.CODIGO_TIPO_TRIBUTACAO IN (1, 2, 3, 4, 5)"),
        QStringLiteral(" ORDER BY TIPO_IMPOSTO") });
    // Changes made to the rows stay in memory until the cached updates are applied.
    Q_Grid_Tributacao.SetCachedUpdates(true);
    // Country 55 lists here only what its summary does not (ISS too on a freight invoice); any
    // other country lists every taxed line.
    Q_Outra_Tributacao.SQL().Assign({ QStringLiteral("SELECT /*PRG #1753*/ T.*, I.DESCRICAO NOME_IMPOSTO, "
                                                     "I.RETENCAO_FONTE, I.BASE_CALCULO_CUMULATIVA,"),
        QStringLiteral("       I.TIPO_ALIQUOTA_IMP_RETENCAO"),
        QStringLiteral("  FROM norva_mat.v_tributacao_entrada T, NORVA_FIS.TIPO_IMPOSTO I"),
        QStringLiteral(" WHERE I.CODIGO_TIPO_IMPOSTO = T.CODIGO_TIPO_IMPOSTO"),
        QStringLiteral("   AND T.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA"),
        QStringLiteral("   AND T.CODIGO_TIPO_TRIBUTACAO = 1"),
        QStringLiteral("   AND (NVL(:codigo_pais, 0) <> 55"),
        QStringLiteral("        OR T.CODIGO_TIPO_IMPOSTO NOT IN (1, 2, 3, 4, 11)"),
        QStringLiteral("        OR (:frete = 1 AND T.CODIGO_TIPO_IMPOSTO NOT IN (1, 2, 3, 4)))") });
    Q_Outra_Tributacao.SetCachedUpdates(true);
    Edit1.OnExit = ui::bind(this, &DetalheNotaImpostos::Edit1Exit);
    // The columns of the tax lines and of the other taxes, in the order shown.
    const std::pair<ui::GridDBColumn*, const char*> colunas[] = {
        { &view_TributacaoTIPO_IMPOSTO, "Tipo Imposto" },
        { &view_TributacaoCODIGO_NATUREZA_OPERACAO, "Natureza" },
        { &view_TributacaoDESCRICAO_NATUREZA_OPERACAO, "Descrição" },
        { &view_TributacaoTRIBUTACAO, "Tipo" },
        { &view_TributacaoBASE_CALCULO, "Base Cálculo" },
        { &view_TributacaoALIQUOTA, "Alíquota" },
        { &view_TributacaoIMPOSTO_CREDITADO, "Valor Imposto" },
        { &view_TributacaoOBSERVACOES, "Observações" },
        { &view_OutrosImpostosNOME_IMPOSTO, "Imposto" },
        { &view_OutrosImpostosBASE_CALCULO, "Base Cálculo" },
        { &view_OutrosImpostosALIQUOTA, "Alíquota" },
        { &view_OutrosImpostosIMPOSTO_CREDITADO, "Valor" },
    };
    for (const auto& [coluna, titulo] : colunas) {
        // The field name is what remains of the column's name after the name of its view:
        // "view_TributacaoALIQUOTA" without the 15 characters of "view_Tributacao" gives ALIQUOTA.
        // Renaming a column or a view component therefore changes the field it reads.
        coluna->SetFieldName(coluna->Name().mid(coluna->GridView()->Name().size()));
        // The titles contain accented letters and need fromUtf8; the plain field names elsewhere
        // get by with fromLatin1.
        coluna->SetCaption(QString::fromUtf8(titulo));
        coluna->SetEditing(false);
    }
    botao(SpeedButton1, QStringLiteral("Natureza de Operação"), "pesquisa");
    SpeedButton1.OnClick = ui::bind(this, &DetalheNotaImpostos::SpeedButton1Click);
    b_gera_tributacao.SetCaption(QStringLiteral("Processar"));
    b_gera_tributacao.OnClick = ui::bind(this, &DetalheNotaImpostos::b_gera_tributacaoClick);
    view_Tributacao.OnCellClick
        = [this](ui::GridDBTableView* v, ui::GridDBColumn* c) { view_TributacaoCellClick(v, c); };
    botao(b_adiciona_tributacao, QStringLiteral("Adiciona registro"), "novo");
    botao(b_exclui_tributacao, QStringLiteral("Exclui registro"), "exclui");
    botao(b_add_tributacao, QStringLiteral("Adiciona registro "), "novo");
    botao(b_modifica_tributacao, QStringLiteral("Modifica registro "), "altera");
    botao(b_del_tributacao, QStringLiteral("Exclui registro "), "exclui");
    // The menu items press the buttons instead of repeating their work. The button's handler is
    // looked up at the moment of the click, so it may be assigned after this line.
    MenuItem1.OnClick = [this](ui::Component*) { b_adiciona_tributacao.Click(); };
    MenuItem3.OnClick = [this](ui::Component*) { b_exclui_tributacao.Click(); };
    montaEdicao();
}

void DetalheNotaImpostos::b_gera_tributacaoClick(ui::Component*)
{
    // An invoice created by import is found through the sequence kept by the display part, any
    // other through the form's own key. If the generation throws, the lists are not refreshed.
    regeraAutomaticas(
        NotaGeradaPorImportacao ? m_form.exibicao.SequenceNotaEntradaImportacao : m_form.chaveNota());
    AtualizaGradeTributacao();
}

void DetalheNotaImpostos::view_TributacaoCellClick(ui::GridDBTableView*, ui::GridDBColumn*)
{
    const db::Field* cfop = Q_Grid_Tributacao.FindField(QStringLiteral("CODIGO_NATUREZA_OPERACAO"));
    if (!cfop || cfop->IsNull() || cfop->AsString().trimmed().isEmpty())
        return;
    // A blank chooser counts as 0.
    if (cfop->AsFloat() == Edit1.Text().trimmed().toDouble())
        return;
    // Only the chooser and the name change. Edit1Exit is not called, so the list is not reloaded
    // under the row just clicked.
    Edit1.SetText(cfop->AsString());
    Label32.SetCaption(BuscaValorCampo(QStringLiteral("NORVA_MAT.Natureza_Operacao"), QStringLiteral("NOME"),
        QStringLiteral("CODIGO_NATUREZA_OPERACAO"), QString(), cfop->Value())
                           .toString());
}

void DetalheNotaImpostos::regeraAutomaticas(double chave)
{
    // A line without an origin counts as automatic and is deleted too; any origin other than 'A'
    // survives.
    auto exclui = NovaQuery({ "DELETE /*PRG #1753*/ FROM NORVA_MAT.TRIBUTACAO_ENTRADA",
        " WHERE SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA", "   AND NVL(ORIGEM, 'A') = 'A'" });
    exclui->ParamByName(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"))->SetAsFloat(chave);
    // The automatic lines go only with their regeneration: a failed generation keeps the old ones.
    db::Transaction transacao(exclui->database());
    exclui->ExecSQL();
    // The block's own COMMIT is reached only if the package call returns without an exception.
    // From that point the delete above is permanent as well, so nothing that might need undoing
    // should be added after this call.
    auto gera = NovaQuery({ "BEGIN /*PRG #1753*/",
        "  NORVA_MAT.PKG_TRIBUTACAO_ENTRADA.GERA_TRIBUTACAO_ITEM(:sequencial_nota);", "  COMMIT;", "END;" });
    gera->ParamByName(QStringLiteral("sequencial_nota"))->SetAsFloat(chave);
    gera->ExecSQL();
    transacao.commit();
}

void DetalheNotaImpostos::SpeedButton1Click(ui::Component*)
{
    if (!Edit1.CanFocus())
        return;
    Edit1.SetFocus();
    db::Query& nota = m_form.Lista.Q_Nota_Entrada;
    auto texto = [&nota](const char* nome) {
        const db::Field* f = nota.FindField(QString::fromLatin1(nome));
        return f ? f->AsString().trimmed() : QString();
    };
    // The nature type follows from the invoice alone.
    QString tipo;
    // These cases mirror the checks in Edit1Exit, so that the look-up offers natures it will
    // accept; change both together. On a freight invoice the type stays empty and the look-up
    // lists every entry nature.
    if (m_form.numeroNota("EH_FRETE") != 1) {
        if (texto("UF_EMPRESA") == texto("UF_CLIENTE_FORNECEDOR"))
            tipo = QStringLiteral("DE");
        else
            tipo = texto("UF_CLIENTE_FORNECEDOR") == QLatin1String("EX") ? QStringLiteral("EI")
                                                                         : QStringLiteral("FE");
    }
    QString sql = QStringLiteral("SELECT /*PRG #1753*/ N.NOME \"Descrição\", N.CODIGO_NATUREZA_OPERACAO "
                                 "\"Código\"\n  FROM NORVA_MAT.NATUREZA_OPERACAO N\n WHERE N.OPERACAO = 'E'");
    if (!tipo.isEmpty())
        sql += QStringLiteral("\n   AND N.TIPO_NATUREZA = :pTipo");
    sql += QStringLiteral("\n ORDER BY N.NOME");
    ValoresPesquisa valores;
    // The value is supplied only when the condition with :pTipo was added, so the SQL and its
    // parameters always match.
    if (!tipo.isEmpty())
        valores.insert(QStringLiteral("pTipo"), tipo);
    F_PesquisaGlobal5->Query.Close();
    const QVariant escolha = F_PesquisaGlobal5->Open(sql, 2, 1, 1, pgWordSearch, QString(), valores);
    // A null result means that nothing was chosen, and the current CFOP stays.
    if (escolha.isNull())
        return;
    Edit1.SetText(escolha.toString());
    // Setting the text from code does not go through the chooser's exit event, so the check is
    // called here.
    Edit1Exit(&SpeedButton1);
}

void DetalheNotaImpostos::posiciona()
{
    // Panel13 and Panel12 are strips 30 high above their lists. In Panel13 the three wide buttons
    // start at 416, 500 and 584, each 80 wide with a gap of 4.
    Panel13.SetHeight(30);
    em(Edit1, 4, 4, 100);
    em(SpeedButton1, 106, 4, 22);
    em(Label32, 132, 7, 280, kAltura - 4);
    em(b_gera_tributacao, 416, 4, 80);
    em(b_adiciona_tributacao, 500, 4, 80);
    em(b_exclui_tributacao, 584, 4, 80);
    // This group is aligned to the bottom and needs a height of its own; the main tax group takes
    // the space that is left.
    GrOutrosImpostos.SetHeight(150);
    Panel12.SetAlign(ui::alTop);
    Panel12.SetHeight(30);
    em(b_add_tributacao, 4, 4, 80);
    em(b_modifica_tributacao, 88, 4, 80);
    em(b_del_tributacao, 172, 4, 80);
    grd_OutrosImpostos.SetAlign(ui::alClient);
}

void DetalheNotaImpostos::abre(double codigoPais)
{
    // The parameter hides the field of the same name, hence this->. Storing it lets
    // AtualizaGradeTributacao open the lists later without asking for the country.
    this->codigoPais = codigoPais;
    Q_Grid_Tributacao.Close();
    Q_Grid_Tributacao.ParamByName(QStringLiteral("frete"))->SetAsFloat(m_form.numeroNota("EH_FRETE"));
    Q_Grid_Tributacao.ParamByName(QStringLiteral("codigo_pais"))->SetAsFloat(codigoPais);
    m_form.reabreComChave(Q_Grid_Tributacao);
}

void DetalheNotaImpostos::abreOutros(double codigoPais)
{
    // The country is used here but not stored, so calling this method alone does not change what
    // AtualizaGradeTributacao will use.
    Q_Outra_Tributacao.Close();
    Q_Outra_Tributacao.ParamByName(QStringLiteral("codigo_pais"))->SetAsFloat(codigoPais);
    Q_Outra_Tributacao.ParamByName(QStringLiteral("frete"))->SetAsFloat(m_form.numeroNota("EH_FRETE"));
    m_form.reabreComChave(Q_Outra_Tributacao);
}

void DetalheNotaImpostos::reabreOutros()
{
    // Country and freight keep the values from the last abreOutros, which must have run before.
    m_form.reabreComChave(Q_Outra_Tributacao);
}

// The tax buttons by the origin of the line.
void DetalheNotaImpostos::habilitaBotoes()
{
    // A closed query is treated like an empty one.
    const bool temTributacao = Q_Grid_Tributacao.Active() && !Q_Grid_Tributacao.IsEmpty();
    // While the items page is visible, only lines not marked 'A' can be deleted. A list without an
    // origin field counts as entered by hand, and with no lines the buttons keep their state.
    if (m_form.TabSheetItens.TabVisible()) {
        if (temTributacao) {
            const db::Field* origem = Q_Grid_Tributacao.FindField(QStringLiteral("origem"));
            const bool manual = !origem || origem->AsString() != QLatin1String("A");
            b_exclui_tributacao.SetEnabled(manual);
            MenuItem11.SetEnabled(manual);
        }
    } else if (temTributacao) {
        // Without the items page the origin is not looked at and any line may be deleted. This
        // branch does more than set buttons: it also calls geraItens, so each call of this method
        // can reach it.
        MenuItem11.SetEnabled(true);
        b_exclui_tributacao.SetEnabled(true);
        m_form.geraItens();
    } else {
        MenuItem9.SetEnabled(true);
        MenuItem11.SetEnabled(true);
        b_adiciona_tributacao.SetEnabled(true);
        b_exclui_tributacao.SetEnabled(true);
    }
}

// The referenced invoices read again; the taxes page generates the invoice's tax lines once and lists their
// natures of operation.
void DetalheNotaImpostos::ativa(ui::TabSheet* pagina)
{
    if (pagina == &TabSheetImpostos && GrIcmsIpi.Visible()) {
        auto conta = NovaQuery();
        conta->SQL().Add(
            QStringLiteral("SELECT /*PRG #1753*/ COUNT(*) QUANTIDADE FROM NORVA_MAT.TRIBUTACAO_ENTRADA"));
        conta->SQL().Add(QStringLiteral(" WHERE SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA"));
        conta->ParamByName(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"))->SetAsFloat(m_form.chaveNota());
        conta->Open();
        // The count takes in lines of every origin, so a single line entered by hand is enough to
        // prevent the automatic generation.
        if (conta->FieldByName(QStringLiteral("QUANTIDADE"))->AsFloat() == 0)
            m_form.executaBloco(
                QStringLiteral(" norva_mat.pkg_tributacao_entrada.gera_tributacao_item(:sequencial_nota);"));
        auto naturezas = NovaQuery();
        naturezas->SQL().Add(QStringLiteral("SELECT /*PRG #1753*/ DISTINCT CODIGO_NATUREZA_OPERACAO"));
        naturezas->SQL().Add(QStringLiteral("  FROM NORVA_MAT.TRIBUTACAO_ENTRADA"));
        naturezas->SQL().Add(QStringLiteral(" WHERE SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA"));
        naturezas->SQL().Add(QStringLiteral(" ORDER BY CODIGO_NATUREZA_OPERACAO"));
        naturezas->ParamByName(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"))->SetAsFloat(m_form.chaveNota());
        naturezas->Open();
        QStringList lista;
        for (; !naturezas->Eof(); naturezas->Next())
            lista << naturezas->Fields(0)->AsString();
        Edit1.SetItems(lista);
        // An empty chooser makes the refresh below return at once. Otherwise the first CFOP in the
        // query's order is selected, which gives the refresh the text it needs to go on.
        if (lista.isEmpty()) {
            Edit1.SetText(QString());
            Label32.SetCaption(QString());
        } else {
            Edit1.SetItemIndex(0);
        }
        AtualizaGradeTributacao();
    }
}

void DetalheNotaImpostos::exibeTributacao()
{
    for (const char* nome : { "base_calculo", "IMPOSTO_CREDITADO" })
        if (db::Field* f = Q_Grid_Tributacao.FindField(QString::fromLatin1(nome)))
            f->SetDisplayFormat(QStringLiteral("#,###,###,##0.00"));
    if (db::Field* f = Q_Grid_Tributacao.FindField(QStringLiteral("ALIQUOTA")))
        f->SetDisplayFormat(QStringLiteral("#,###,###,##0.0000"));
    // Called right after opening, this reads the first row. An empty list leaves the chooser as it
    // was.
    if (!Q_Grid_Tributacao.IsEmpty())
        if (const db::Field* f = Q_Grid_Tributacao.FindField(QStringLiteral("codigo_natureza_operacao")))
            Edit1.SetText(f->AsString());
}

void DetalheNotaImpostos::habilitaOutros()
{
    // With the list closed or empty, both buttons keep their state.
    if (Q_Outra_Tributacao.Active() && !Q_Outra_Tributacao.IsEmpty()) {
        const db::Field* origem = Q_Outra_Tributacao.FindField(QStringLiteral("ORIGEM"));
        const bool manual = !origem || origem->AsString() != QLatin1String("A");
        b_modifica_tributacao.SetEnabled(manual);
        // The modify button follows the line's origin directly, while delete can only be switched
        // off here. If it was already disabled, it stays so even on a line entered by hand, and
        // enabling it is left to other code.
        b_del_tributacao.SetEnabled(b_del_tributacao.Enabled() && manual);
    }
}
