/*
 * Holds the SQL and the event hooks of the payable-title query and sends edits and deletes of its
 * current row to the detail form. Before each open the query's text is rebuilt from a stored copy:
 * condition blocks are switched on by the parameters and boxes, and the search operator is written
 * into it. Editing first settles whether the title may change or only be shown, and deleting
 * passes through checks that can abort it. Both operations take an audit text beforehand, which a
 * temporary commit hook on the detail form writes while the save is under way.
 */
#include "payables/titles/U_Titulo_Pagar.h"

#include "frame/U_NORVA.h"
#include "payables/titles/CondicoesTituloPagar.h"
#include "payables/titles/GravacaoTituloPagar.h"
#include "payables/titles/SQLTituloPagar.h"
#include "payables/titles/U_Titulo_Pagar_DataPagamento.h"
#include "payables/titles/U_Titulo_Pagar_Detalhe.h"
#include "platform/core/Abort.h"
#include "platform/db/Field.h"
#include "platform/db/Param.h"
#include "platform/text/Format.h"
#include "platform/ui/Dialogs.h"

// Wires everything in dependency order: SQL texts and update statements first, then the query's
// events, then the detail form, which receives this form and its query, and DoCreate last, when
// both child forms exist.
TF_Titulo_Pagar::TF_Titulo_Pagar(ui::Component* AOwner)
    : TF_EntryGrid2(AOwner, QStringLiteral("TF_Titulo_Pagar"))
{
    SetName(QStringLiteral("F_Titulo_Pagar"));
    SetCaption(QStringLiteral("Título a Pagar"));
    MainTable = &Q_TituloPagar;
    // The list holds just the companies for which PERMISSAO_EMPRESA returns 1 for the session.
    Q_Empresa.SQL().Assign({ QStringLiteral("SELECT /*PRG #1800*/ E.CODIGO_EMPRESA, E.RAZAO_SOCIAL"),
        QStringLiteral("  FROM NORVA_FIS.EMPRESA E"),
        QStringLiteral(" WHERE NORVA.PERMISSAO_EMPRESA(E.CODIGO_EMPRESA) = 1"),
        QStringLiteral(" ORDER BY E.CODIGO_EMPRESA") });
    Q_TituloPagar.SQL().Assign(titulos::sqlTituloPagar());
    // This copy must be taken before the first open, because the BeforeOpen handler replaces the
    // query's text with it. Later changes to the query's own text are lost at the next open unless
    // they are made here too.
    sql_titulo_pagar = Q_TituloPagar.SQL().Text();
    Q_Funcionario.SQL().Assign({ QStringLiteral("SELECT /*PRG #4043*/ F.VISUALIZAR_TITULO_PAGAR"),
        QStringLiteral("  FROM NORVA_RH.FUNCIONARIO F"), QStringLiteral(" WHERE F.USERNAME = :USUARIO") });
    ComboBox1.SetStyle(ui::csDropDownList);
    ComboBox1.SetItems(titulos::camposBuscaTitulo());
    ComboBox1.SetItemIndex(0);
    ComboBox2.SetStyle(ui::csDropDownList);
    ComboBox2.SetItems({ QStringLiteral("Contendo"), QStringLiteral("Iniciado"), QStringLiteral("Finalizado"),
        QStringLiteral("="), QStringLiteral("<"), QStringLiteral("<="), QStringLiteral(">"),
        QStringLiteral(">="), QStringLiteral("<>") });
    ComboBox2.SetItemIndex(0);
    RadioMaiuscula.SetCaption(QStringLiteral("&Maiúsculas"));
    RadioMinuscula.SetCaption(QStringLiteral("Mi&núsculas"));
    RadioIdentico.SetCaption(QStringLiteral("&Idêntico"));
    RadioMaiuscula.SetChecked(true);
    // With cached updates a post changes the cached row, and the three statements of UpdateSQL1
    // carry it to the table when the updates are applied. A column added to the title query has to
    // be added to those statements to be saved.
    Q_TituloPagar.SetCachedUpdates(true);
    Q_TituloPagar.SetUpdateObject(&UpdateSQL1);
    UpdateSQL1.SetName(QStringLiteral("UpdateSQL1"));
    UpdateSQL1.InsertSQL().Assign(titulos::insertTituloPagar());
    UpdateSQL1.ModifySQL().Assign(titulos::modifyTituloPagar());
    UpdateSQL1.DeleteSQL().Assign(titulos::deleteTituloPagar());
    // The minimum due date is the entry date plus the company's days: an entry on 10/03 with 5
    // days gives 15/03. A null number of days counts as 0 and gives the entry date itself, while a
    // company without a parameter row gives no row.
    Q_ParametrosFinanceiro.SQL().Assign({ QStringLiteral("SELECT /*PRG #1800*/ P.DIAS_MINIMO_VENCIMENTO,"),
        QStringLiteral("       :DATA_ENTRADA + NVL(P.DIAS_MINIMO_VENCIMENTO, 0) DATA_VENCIMENTO"),
        QStringLiteral("  FROM NORVA_FIN.PARAMETROS P"),
        QStringLiteral(" WHERE P.CODIGO_EMPRESA = :CODIGO_EMPRESA") });
    Q_TituloPagar.BeforeOpen = [this](db::Dataset& d) { Q_TituloPagarBeforeOpen(d); };
    Q_TituloPagar.AfterOpen = [this](db::Dataset& d) { Q_TituloPagarAfterOpen(d); };
    Q_TituloPagar.AfterInsert = [this](db::Dataset& d) { Q_TituloPagarAfterInsert(d); };
    Q_TituloPagar.BeforePost = [this](db::Dataset& d) { Q_TituloPagarBeforePost(d); };
    Q_TituloPagar.AfterPost = [this](db::Dataset& d) { Q_TituloPagarAfterPost(d); };
    Q_TituloPagar.AfterEdit = [this](db::Dataset& d) { Q_TituloPagarAfterEdit(d); };
    Q_TituloPagar.AfterScroll = [this](db::Dataset& d) { Q_TituloPagarAfterScroll(d); };
    Q_TituloPagar.BeforeDelete = [this](db::Dataset& d) { Q_TituloPagarBeforeDelete(d); };
    Q_BloqueiaAlteracaoTitulo.SQL().Assign({ QStringLiteral("SELECT /*PRG #4043*/ P.ALTERA_TITULO_PAGAR"),
        QStringLiteral("  FROM NORVA_FIN.PARAMETROS P"),
        QStringLiteral(" WHERE P.CODIGO_EMPRESA = :CODIGO_EMPRESA") });
    // The sums have no GROUP BY, so one row comes back even for a title without entries, and NVL
    // turns its nulls into 0. Two rows of type A and one of type V give 2, 1 and 0. The delete
    // check relies on this and reads the columns without testing for an empty result.
    Q_AprovacaoTitulo.SQL().Assign(
        { QStringLiteral("SELECT /*PRG #4043*/ NVL(SUM(DECODE(A.TIPO, 'A', 1, 0)), 0) "
                         "APROVACOES,"),
            QStringLiteral("       NVL(SUM(DECODE(A.TIPO, 'V', 1, 0)), 0) VISTOS,"),
            QStringLiteral("       NVL(SUM(DECODE(A.TIPO, 'R', 1, 0)), 0) REPROVACOES"),
            QStringLiteral("  FROM NORVA_FIN.TITULO_PAGAR_APROVACAO A"),
            QStringLiteral(" WHERE A.SEQUENCIAL_TITULO_PAGAR = :CHAVE") });
    // COMPLEMENTO is text that TO_NUMBER converts, so the query keeps to occurrences whose
    // TIPO_COMPLEMENTO is N. A title without such occurrences gives 0, not null.
    Q_Ocorrencias.SQL().Assign({ QStringLiteral("SELECT /*PRG #4043*/ NVL(SUM(TO_NUMBER(H.COMPLEMENTO)), 0) "
                                                "ABATIMENTO"),
        QStringLiteral("  FROM NORVA_FIN.HISTORICO_OCORRENCIA H, NORVA_FIN.OCORRENCIA_PAGAR O"),
        QStringLiteral(" WHERE O.CODIGO_OCORRENCIA = H.CODIGO_OCORRENCIA"),
        QStringLiteral("   AND O.TIPO_COMPLEMENTO = 'N'"), QStringLiteral("   AND O.CAMPO_MODIFICACAO = 'A'"),
        QStringLiteral("   AND O.TIPO_MODIFICACAO = 'A'"), QStringLiteral("   AND O.ATUALIZA_TITULO = 1"),
        QStringLiteral("   AND H.SEQUENCIAL_TITULO_PAGAR = :SEQUENCIAL_TITULO_PAGAR") });
    Q_ValidaEmpresa.SQL().Assign({ QStringLiteral("SELECT /*PRG #4043*/ P.CODIGO_EMPRESA"),
        QStringLiteral("  FROM NORVA.EMPRESAS_PERMITIDAS P"),
        QStringLiteral(" WHERE P.CODIGO_EMPRESA = :CODIGO_EMPRESA") });
    B_Novo.OnClick = ui::bind(this, &TF_Titulo_Pagar::B_NovoClick);
    montaTela();
    // The detail form keeps working on this form's own query, so both show and change the same
    // current row.
    m_detalhe = std::make_unique<TF_Titulo_Pagar_Detalhe>(this, *this);
    m_detalhe->MainTable = &Q_TituloPagar;
    F_Titulo_Pagar_Detalhe = m_detalhe.get();
    F_Titulo_Pagar_DataPagamento = std::make_unique<TF_Titulo_Pagar_DataPagamento>(this);
    DoCreate();
}

// FormDestroy runs in the body, while the queries and the detail form still exist; the members are
// destroyed only after it.
TF_Titulo_Pagar::~TF_Titulo_Pagar()
{
    FormDestroy(this);
    // This pointer does not own the detail form. It is cleared because m_detalhe frees the form
    // right after this body, and other code would otherwise keep a dangling address.
    F_Titulo_Pagar_Detalhe = nullptr;
}

// Works in a fixed order: restore the text, switch all blocks off, bind what is unset, read the
// parameters into a filter, switch on the blocks the filter asks for, and last adjust and bind the
// search. The opener sets its parameters before calling Open, and they are read here.
void TF_Titulo_Pagar::Q_TituloPagarBeforeOpen(db::Dataset&)
{
    db::Query& q = Q_TituloPagar;
    // Without this reset, the blocks and the operator of the previous open would still be in the
    // text and would add up with the new ones.
    q.SQL().SetText(sql_titulo_pagar);
    AtivaBlocosSQL(q, titulos::blocosTituloPagar(), false);
    // What the opener left unset is bound as a typed null.
    static const std::pair<const char*, db::ParamType> tipos[] = { { "RETORNO_PAGFOR", db::ParamType::Float },
        { "EMPRESA", db::ParamType::Float }, { "CHAVE", db::ParamType::Float },
        { "ABERTO", db::ParamType::String }, { "LIQUIDADO", db::ParamType::String },
        { "VENCIDO", db::ParamType::String }, { "NUMERO_TITULO", db::ParamType::String },
        { "CODIGO_ESPECIE", db::ParamType::String }, { "NUMERO_TITULO_BANCO", db::ParamType::String },
        { "FAVORECIDO", db::ParamType::String }, { "NOME_FANTASIA", db::ParamType::String },
        { "DATA_EMISSAO", db::ParamType::DateTime }, { "DATA_VENCIMENTO", db::ParamType::DateTime },
        { "DATA_BAIXA", db::ParamType::DateTime }, { "VALOR", db::ParamType::Float },
        { "CODIGO_FORNECEDOR", db::ParamType::String }, { "NUMERO_ORDEM_VENDA", db::ParamType::String },
        { "NUMERO_REFERENCIA_FRIGORIFICO", db::ParamType::String },
        { "NUMERO_REFERENCIA_CLIENTE", db::ParamType::String } };
    // Values the opener has bound are left alone. A name added to this table needs a parameter of
    // the same name in the title SQL.
    for (const auto& [nome, tipo] : tipos) {
        db::Param* p = q.ParamByName(QString::fromLatin1(nome));
        if (!p->Bound()) {
            p->SetDataType(tipo);
            p->Clear();
        }
    }
    // The time is dropped, so a server clock of 14/03 16:45 binds 14/03 00:00, and the
    // workstation's clock has no part in it.
    q.ParamByName(QStringLiteral("HOJE"))->SetAsDateTime(RetornaDataHoraServidor().date().startOfDay());
    q.ParamByName(QStringLiteral("USUARIO"))->SetAsString(RetornaUsuario().trimmed());

    // A null parameter reads as 0, so in the filter an unset key or company is the same as 0.
    const auto numero = [&q](const char* nome) {
        const db::Param* p = q.ParamByName(QString::fromLatin1(nome));
        return p->IsNull() ? 0.0 : p->AsFloat();
    };
    titulos::FiltroTitulo filtro;
    filtro.chave = numero("CHAVE");
    filtro.empresa = numero("EMPRESA");
    filtro.aberto = q.ParamByName(QStringLiteral("ABERTO"))->AsString();
    filtro.liquidado = q.ParamByName(QStringLiteral("LIQUIDADO"))->AsString();
    filtro.vencido = q.ParamByName(QStringLiteral("VENCIDO"))->AsString();
    filtro.retornoPagfor = int(numero("RETORNO_PAGFOR"));
    // The employee row is read again at each open, so a changed permission takes effect the next
    // time the list opens.
    filtro.restringeUsuario = RestringeTitulosUsuario();
    // Text of blanks alone counts as no search and gives field -1. The trimming serves this test
    // only; the text handed on below keeps its outer blanks.
    filtro.busca.campo = Word_Search.Text().trimmed().isEmpty() ? -1 : ComboBox1.ItemIndex();
    filtro.busca.operador = ComboBox2.Text();
    filtro.busca.texto = Word_Search.Text();
    // Upper case is the fallback when neither of the other two buttons is checked.
    filtro.busca.caixa = RadioMinuscula.Checked() ? titulos::CaixaBusca::Minuscula
        : RadioIdentico.Checked()                 ? titulos::CaixaBusca::Identico
                                                  : titulos::CaixaBusca::Maiuscula;
    AtivaBlocosSQL(q, titulos::blocosLigados(filtro), true);

    // No value means there is no search to apply, and the text stays as the blocks left it.
    const std::optional<titulos::ValorBusca> busca = titulos::valorBusca(filtro.busca);
    if (!busca)
        return;
    // The operator is changed on the line that carries the search's marker, so the text is taken
    // apart by line and put back. The value is bound after this last change of the text.
    QStringList linhas = q.SQL().Text().split(QLatin1Char('\n'));
    titulos::AjustaOperadorCriterio(linhas, titulos::marcadorBusca(filtro.busca), filtro.busca.operador);
    q.SQL().Assign(linhas);
    q.ParamByName(busca->parametro)->SetValue(busca->valor);
}

// Sets the display formats again after each open. Amounts show two decimals and exchange rates
// four, so a rate of 5.4321 keeps its last digits. FindField lets a name that the result lacks
// pass without an error.
void TF_Titulo_Pagar::Q_TituloPagarAfterOpen(db::Dataset& DataSet)
{
    static const char* const valores[] = { "VALOR", "VALOR_TITULO", "VALOR_PAGO", "VALOR_LIQUIDO", "DESPESAS",
        "ABATIMENTO", "DESCONTO", "MULTA", "MORA_DIARIA", "JUROS_MULTA", "JUROS_MORA", "DESCONTO_DIARIO",
        "VALOR_JUROS", "VALOR_CARTEIRA", "TAXA_BOLETO", "VALOR_ATUALIZADO", "VALOR_ATUALIZADO_DOLAR",
        "VALOR_TOTAL", "VALOR_LIQUIDO_DOLAR" };
    static const char* const taxas[] = { "VALOR_FECHAMENTO_CAMBIO", "VALOR_CAMBIO", "COTACAO_HOJE" };
    const auto formata = [&DataSet](const char* nome, const QString& formato) {
        if (db::Field* f = DataSet.FindField(QString::fromLatin1(nome)))
            f->SetDisplayFormat(formato);
    };
    for (const char* nome : valores)
        formata(nome, QStringLiteral(",0.00"));
    for (const char* nome : taxas)
        formata(nome, QStringLiteral(",0.0000"));
}

bool TF_Titulo_Pagar::RestringeTitulosUsuario()
{
    Q_Funcionario.Close();
    Q_Funcionario.ParamByName(QStringLiteral("USUARIO"))->SetAsString(RetornaUsuario().trimmed());
    Q_Funcionario.Open();
    // The empty test comes first, so the column is read only when there is a row. The answer is
    // worked out before Close, as the field has no row to read afterwards.
    const bool restringe = Q_Funcionario.IsEmpty()
        || Q_Funcionario.FieldByName(QStringLiteral("VISUALIZAR_TITULO_PAGAR"))->AsFloat() == 0;
    Q_Funcionario.Close();
    return restringe;
}

// Does nothing without a current title. The company's parameter is queried only when the title has
// an approval or a sight.
void TF_Titulo_Pagar::B_AlteraClick(ui::Component*)
{
    db::Query& q = Q_TituloPagar;
    if (!q.Active() || q.IsEmpty())
        return;
    const auto numero = [&q](const char* nome) {
        const db::Field* f = q.FindField(QString::fromLatin1(nome));
        return f && !f->IsNull() ? f->AsFloat() : 0.0;
    };
    // A column that is absent or null counts as 0, which here means no approval or no sight.
    bool altera = numero("EXISTE_APROVACAO") <= 0 && numero("EXISTE_VISTO") <= 0;
    if (!altera) {
        Q_BloqueiaAlteracaoTitulo.Close();
        Q_BloqueiaAlteracaoTitulo.ParamByName(QStringLiteral("CODIGO_EMPRESA"))
            ->SetAsFloat(numero("CODIGO_EMPRESA"));
        Q_BloqueiaAlteracaoTitulo.Open();
        // A company without a parameter row gets no permission: the approved or sighted title
        // opens for viewing.
        altera = !Q_BloqueiaAlteracaoTitulo.IsEmpty()
            && Q_BloqueiaAlteracaoTitulo.FieldByName(QStringLiteral("ALTERA_TITULO_PAGAR"))->AsFloat() != 0;
        Q_BloqueiaAlteracaoTitulo.Close();
    }
    // A title of a closed invoice is only shown, whatever the title's own state.
    if (!altera || m_detalhe->v_nota_entrada_fechado) {
        // The flag is set before the detail form is called in both branches, since it would
        // otherwise keep the state of the title opened before.
        m_detalhe->AtivaOuDesativa = false;
        m_detalhe->ConsultaRegistro(q);
        return;
    }
    m_detalhe->AtivaOuDesativa = true;
    // Taken before the edit starts, so the audit row records the title's values as they were
    // before the change.
    Log = textoLog(false);
    comAuditoria(QStringLiteral("update"), [this] { m_detalhe->AlteraRegistro(Q_TituloPagar); });
}

void TF_Titulo_Pagar::B_ExcluiClick(ui::Component*)
{
    if (!Q_TituloPagar.Active() || Q_TituloPagar.IsEmpty())
        return;
    m_detalhe->AtivaOuDesativa = true;
    // The text has to be built now, as the row's fields are no longer there to read once the title
    // is deleted.
    Log = textoLog(true);
    comAuditoria(QStringLiteral("delete"), [this] { m_detalhe->ExcluiRegistro(Q_TituloPagar); });
}

// Runs for each delete on the title query, whichever form starts it. The origin is checked first,
// then the approvals; a refusal shows its message and then throws, which stops the delete before
// the row is touched.
void TF_Titulo_Pagar::Q_TituloPagarBeforeDelete(db::Dataset& DataSet)
{
    const QString origem = DataSet.FieldByName(QStringLiteral("ORIGEM"))->AsString();
    // The origin is looked up as a substring of the letters M, T, A and O. Since an empty string
    // is contained in every string, the separate empty test is what lets a title without origin
    // pass. When v_origem is "O", the rule is skipped altogether.
    if (v_origem != QLatin1String("O") && !origem.isEmpty() && QStringLiteral("MTAO").contains(origem)) {
        ui::MessageDlg(QStringLiteral("Atenção! Só é permitido excluir Títulos de Origem Notas de Entrada, "
                                      "Contratos, Adiantamentos e Conversão por suas respectivas Telas!"),
            ui::mtInformation, ui::mbOK);
        throw ui::Abort();
    }
    // A setting that is empty or not a number converts to 0, which leaves the approval check off.
    if (BuscaConfiguracao(QStringLiteral("APROVACAO_PAGAMENTO")).toDouble() != 1)
        return;
    Q_AprovacaoTitulo.Close();
    Q_AprovacaoTitulo.ParamByName(QStringLiteral("CHAVE"))
        ->SetAsFloat(DataSet.FieldByName(QStringLiteral("SEQUENCIAL_TITULO_PAGAR"))->AsFloat());
    Q_AprovacaoTitulo.Open();
    // The first count above 0 decides the message: a title with 1 approval and 2 sights is refused
    // as approved.
    static const std::pair<const char*, const char*> recusas[] = {
        { "APROVACOES", "Atenção! Não é permitido excluir um título já aprovado!" },
        { "VISTOS", "Atenção! Não é permitido excluir um título já vistado!" },
        { "REPROVACOES", "Atenção! Não é permitido excluir um título reprovado!" },
    };
    for (const auto& [coluna, texto] : recusas) {
        if (Q_AprovacaoTitulo.FieldByName(QString::fromLatin1(coluna))->AsFloat() > 0) {
            // Closed before the message and the throw, because the Close after the loop is not
            // reached on this path.
            Q_AprovacaoTitulo.Close();
            ui::MessageDlg(QString::fromUtf8(texto), ui::mtInformation, ui::mbOK);
            throw ui::Abort();
        }
    }
    Q_AprovacaoTitulo.Close();
}

// The text is emptied whether or not auditing is on, so it cannot be written again for a later
// operation. USER and SYSDATE make the database record its own session user and clock. If the
// insert throws, the text is still filled and comAuditoria empties it.
void TF_Titulo_Pagar::Registra_Log_Norva(QString& log, const QString& action, const QString& form)
{
    if (BuscaConfiguracao(QStringLiteral("ativa_log_auditoria")).toDouble() == 1) {
        auto q = NovaQuery(
            { "INSERT /*PRG #4043*/ INTO NORVA.LOG_NORVA (USUARIO, DATA, FORM, ACTION, OBSERVACAO)",
                "VALUES (USER, SYSDATE, :FORM, :ACTION, :OBSERVACAO)" });
        q->ParamByName(QStringLiteral("FORM"))->SetAsString(form);
        q->ParamByName(QStringLiteral("ACTION"))->SetAsString(action);
        q->ParamByName(QStringLiteral("OBSERVACAO"))->SetAsString(log);
        q->ExecSQL();
    }
    log.clear();
}

void TF_Titulo_Pagar::InserirTituloPagar(double)
{
    ui::MessageDlg(QStringLiteral("Teste"), ui::mtWarning, ui::mbOK);
}

// A delete is identified by the title's number and an alteration by its key. Dates use the field's
// display text; amounts get a fixed two-decimal format, and a null or absent amount becomes zero.
QString TF_Titulo_Pagar::textoLog(bool exclusao) const
{
    const db::Query& q = Q_TituloPagar;
    const auto texto = [&q](const char* nome) {
        const db::Field* f = q.FindField(QString::fromLatin1(nome));
        return f ? f->DisplayText() : QString();
    };
    const auto valor = [&q](const char* nome) {
        const db::Field* f = q.FindField(QString::fromLatin1(nome));
        return text::formatFloat(QStringLiteral("###,###,##0.00"), f && !f->IsNull() ? f->AsFloat() : 0.0);
    };
    QString log = exclusao ? QStringLiteral("Número: ") + texto("NUMERO_TITULO")
                           : QStringLiteral("Chave: ") + texto("SEQUENCIAL_TITULO_PAGAR");
    log += QStringLiteral("; Emissao: ") + texto("DATA_EMISSAO") + QStringLiteral("; Vencimento: ")
        + texto("DATA_VENCIMENTO") + QStringLiteral("; Valor: ") + valor("VALOR")
        + QStringLiteral("; Baixa: ") + texto("DATA_BAIXA") + QStringLiteral("; Valor Pago: ")
        + valor("VALOR_PAGO");
    // The collection place is recorded for alterations only.
    if (!exclusao)
        log += QStringLiteral("; Local de cobrança: ") + texto("CODIGO_EMPRESA_LOCAL");
    return log;
}

// Replaces the detail form's commit hook for the length of one operation and puts the earlier one
// back on both ways out. If the hook of an update stayed, the next delete would call it first, and
// the row would be logged as "update" with the text already used up.
void TF_Titulo_Pagar::comAuditoria(const QString& acao, const std::function<void()>& operacao)
{
    // The audit row goes into the save's own transaction: the change and its record stand or fall
    // together.
    const auto gancho = m_detalhe->OnCommit;
    m_detalhe->OnCommit = [this, gancho, acao](bool exclusao) {
        // The earlier hook runs first and may be unset; calling an empty std::function would
        // throw.
        if (gancho)
            gancho(exclusao);
        // Writing the row empties Log, so a second commit within the same operation adds no second
        // row.
        if (!Log.isEmpty())
            Registra_Log_Norva(Log, acao, QStringLiteral("F_Titulo_Pagar_Detalhe"));
    };
    try {
        operacao();
    } catch (...) {
        // The exception goes on to the caller after the hook is restored and the text emptied, so
        // a failed save leaves nothing behind for the next one.
        m_detalhe->OnCommit = gancho;
        Log.clear();
        throw;
    }
    m_detalhe->OnCommit = gancho;
    Log.clear();
}
