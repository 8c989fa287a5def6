/*
 * Runs the module's small database jobs: lookups, session and company facts, sequence numbers,
 * CLAUSULA_IN rows, edits of SQL text, the audit line and the CT-e permission check. A routine
 * that queries starts from NovaQuery, adds its SQL, binds parameters by name, then opens or
 * executes; the query is freed on leaving, also by an exception, unless NovaQuery or AbreQuery
 * hands it to the caller. Table, column and sequence names given by callers pass
 * ValidaIdentificador before they join a statement. GravaLogAuditoria depends on a flag that
 * MarcaFormularioListaCriado must have set earlier.
 */
#include "frame/U_NORVA.h"

#include <QRegularExpression>

#include "frame/U_NORVA_Texto.h"
#include "platform/core/Abort.h"
#include "platform/core/ModuleError.h"
#include "platform/db/Database.h"
#include "platform/ui/Dialogs.h"

namespace {

// False until the first MarcaFormularioListaCriado; no routine here sets it back.
bool g_formularioListaCriado = false;

// Table, column and sequence names are pasted into the statement text, so only plain identifiers
// pass: letters, digits, "_", "$" and "#", starting with a letter. A table may carry a schema and an
// alias and come in a comma list (a join); a column may be qualified, a list, or "*".
enum class Nome { Simples, Sequencia, Tabelas, Colunas, Coluna };

void ValidaIdentificador(const QString& nome, Nome tipo)
{
    const QString kId = QStringLiteral("[A-Za-z][A-Za-z0-9_$#]*");
    // The compiled expressions are static, so they are built on the first call and reused. The
    // anchors at both ends make the whole name match, not just a part of it.
    static const QRegularExpression simples("^" + kId + "$");
    static const QRegularExpression sequencia("^" + kId + "(\\." + kId + ")?$");
    // Schema and alias are both optional: "NORVA.EMPRESA e, FILIAL f" passes as Tabelas, while
    // "EMPRESA e f" fails because a table takes one alias at most.
    const QString tabela = kId + "(\\." + kId + ")?(\\s+" + kId + ")?";
    static const QRegularExpression tabelas("^\\s*" + tabela + "(\\s*,\\s*" + tabela + ")*\\s*$");
    // At most two prefixes, so schema.table.column is the longest form accepted.
    const QString coluna = kId + "(\\." + kId + "){0,2}";
    static const QRegularExpression colunaUnica("^\\s*" + coluna + "\\s*$");
    static const QRegularExpression colunas("^\\s*(\\*|" + coluna + "(\\s*,\\s*" + coluna + ")*)\\s*$");

    const QRegularExpression* regra = nullptr;
    const char* papel = "";
    switch (tipo) {
    case Nome::Simples:
        regra = &simples;
        papel = "campo";
        break;
    case Nome::Sequencia:
        regra = &sequencia;
        papel = "sequence";
        break;
    case Nome::Tabelas:
        regra = &tabelas;
        papel = "tabela";
        break;
    case Nome::Colunas:
        regra = &colunas;
        papel = "campo";
        break;
    case Nome::Coluna:
        regra = &colunaUnica;
        papel = "campo chave";
        break;
    }
    if (!regra->match(nome).hasMatch())
        throw core::ModuleError(
            QStringLiteral("Nome de %1 inválido: \"%2\"").arg(QString::fromLatin1(papel), nome));
}

// Checks the three names before it touches the query, so a refused name leaves the query without
// SQL. The caller must bind the key under the name "1" before opening.
void MontaBusca(db::Query& q, const QString& tabela, const QString& campo, const QString& campoChave,
    const QString& condicaoExtra)
{
    ValidaIdentificador(tabela, Nome::Tabelas);
    ValidaIdentificador(campo, Nome::Colunas);
    ValidaIdentificador(campoChave, Nome::Coluna);
    q.SQL().Add("SELECT " + campo + " FROM " + tabela + " WHERE " + campoChave + " = :1");
    // The parentheses keep an OR inside the extra condition from widening the search: without them
    // "a = 1 OR b = 2" would also return rows with another key.
    if (!condicaoExtra.isEmpty())
        q.SQL().Add("AND (" + condicaoExtra + ")");
}

} // namespace

std::unique_ptr<db::Query> NovaQuery(
    std::initializer_list<const char*> linhas, std::initializer_list<ParametroConsulta> parametros)
{
    auto q = std::make_unique<db::Query>(QString::fromLatin1(kDataBase));
    for (const char* linha : linhas)
        q->SQL().Add(QString::fromUtf8(linha));
    // The whole SQL text goes in before any parameter is set; the other routines here keep the
    // same order.
    for (const ParametroConsulta& parametro : parametros)
        q->ParamByName(QString::fromUtf8(parametro.nome))->SetValue(parametro.valor);
    return q;
}

// Gives the first column of the first row found. An absent row gives an invalid QVariant, for
// which isNull() is true just as for a database null, so a caller testing isNull() cannot tell the
// two apart.
QVariant BuscaValorCampo(const QString& tabela, const QString& campo, const QString& campoChave,
    const QString& condicaoExtra, const QVariant& valorChave, const QVariantMap& valoresCondicao)
{
    auto q = NovaQuery();
    MontaBusca(*q, tabela, campo, campoChave, condicaoExtra);
    // Bound as text: a null key binds an empty text, which matches nothing.
    q->ParamByName("1")->SetAsString(valorChave.isNull() ? QString() : valorChave.toString());
    for (auto it = valoresCondicao.cbegin(); it != valoresCondicao.cend(); ++it)
        q->ParamByName(it.key())->SetValue(it.value());
    q->Open();
    if (q->IsEmpty())
        return {};
    return q->Fields(0)->Value();
}

// Takes the first row only and copies it out, so the result outlives the query, which is freed on
// return. Unlike BuscaValorCampo it binds the key with its own type and accepts no values for the
// extra condition.
std::unique_ptr<db::Params> BuscaCamposRegistro(const QString& tabela, const QString& campo,
    const QString& campoChave, const QString& condicaoExtra, const QVariant& valorChave)
{
    auto q = NovaQuery();
    MontaBusca(*q, tabela, campo, campoChave, condicaoExtra);
    q->ParamByName("1")->SetValue(valorChave);
    q->Open();
    if (q->IsEmpty())
        return nullptr;
    auto campos = std::make_unique<db::Params>();
    for (int i = 0; i < q->FieldCount(); ++i) {
        const db::Field* field = q->Fields(i);
        db::Param* p = campos->Add(field->FieldName(), db::ParamDirection::InputOutput);
        p->SetAsString(field->IsNull() ? QString() : field->AsString());
    }
    return campos;
}

QVariant BuscaConfiguracao(const QString& campo)
{
    // Only a single unqualified name is accepted, because the same text also serves as the field
    // name looked up in the result.
    ValidaIdentificador(campo, Nome::Simples);
    auto q = NovaQuery();
    q->SQL().Add("SELECT " + campo + " FROM NORVA.CONFIG_NORVA");
    q->Open();
    if (q->IsEmpty())
        return {};
    return q->FieldByName(campo)->Value();
}

QString RetornaUsuario()
{
    auto q = NovaQuery();
    q->SQL().Add("SELECT USER FROM DUAL");
    q->Open();
    // DUAL has exactly one row, so the field is read without testing for an empty result.
    return q->Fields(0)->AsString();
}

int RetornaCodigoUsuario()
{
    auto q = NovaQuery();
    q->SQL().Add("SELECT UID FROM DUAL");
    q->Open();
    return q->Fields(0)->AsInteger();
}

QVariant RetornaEmpresaAtual()
{
    auto q = NovaQuery();
    q->SQL().Add("select NORVA.PKG_NORVA.Get_Empresa EMPRESA from dual");
    q->Open();
    return q->FieldByName("EMPRESA")->AsInteger();
}

QString RetornaNomeEmpresa(double codigoEmpresa)
{
    // Zero or below stands for all companies and is answered without a query; a positive code that
    // is not in the table gives an empty text.
    if (codigoEmpresa <= 0)
        return QStringLiteral("<Todas>");
    auto q = NovaQuery();
    q->SQL().Add("SELECT RAZAO_SOCIAL FROM NORVA_FIS.EMPRESA");
    q->SQL().Add("WHERE CODIGO_EMPRESA = :empresa");
    q->ParamByName("empresa")->SetAsFloat(codigoEmpresa);
    q->Open();
    return q->IsEmpty() ? QString() : q->FieldByName("RAZAO_SOCIAL")->AsString().toUpper();
}

QString RetornaRamoAtividade(double codigoEmpresa)
{
    auto q = NovaQuery();
    q->SQL().Add("SELECT RAMO_ATIVIDADE FROM NORVA_FIS.EMPRESA");
    q->SQL().Add("WHERE CODIGO_EMPRESA = :CODIGO_EMPRESA");
    q->ParamByName("CODIGO_EMPRESA")->SetAsFloat(codigoEmpresa);
    q->Open();
    return q->IsEmpty() ? QString() : q->FieldByName("RAMO_ATIVIDADE")->AsString();
}

QImage RetornaLogotipoEmpresa()
{
    try {
        auto q = NovaQuery();
        q->SQL().Add("SELECT LOGOTIPO FROM NORVA_FIS.EMPRESA");
        q->SQL().Add(" WHERE CODIGO_EMPRESA = NORVA.PKG_NORVA.GET_EMPRESA");
        q->Open();
        if (q->IsEmpty() || q->FieldByName("LOGOTIPO")->IsNull())
            return {};
        // Bytes that no image reader recognises also end as a null image, without an exception.
        return QImage::fromData(q->FieldByName("LOGOTIPO")->AsBytes());
    } catch (const std::exception&) {
        return {};
    }
}

QString RetornaNomeInstalacao()
{
    auto q = NovaQuery();
    // An aggregate without GROUP BY returns one row even from an empty table, so NAME can be read
    // without an IsEmpty test; it is then null.
    q->SQL().Add("select UPPER(min(name)) NAME from NORVA.parameters");
    q->Open();
    return q->FieldByName("NAME")->AsString();
}

QDateTime RetornaDataHoraServidor()
{
    auto q = NovaQuery();
    q->SQL().Add("SELECT SYSDATE FROM DUAL");
    q->Open();
    return q->Fields(0)->AsDateTime();
}

// Checks the trimmed name, then takes the next number. A badly formed name and one the server does
// not know give the caller the same message. Oracle does not take a NEXTVAL back on rollback, so
// gaps in the numbers are normal.
double ProximoSequencial(const QString& sequencia)
{
    const QString nome = sequencia.trimmed();
    const QString naoExiste = "Sequence " + nome + " não existe!";
    try {
        ValidaIdentificador(nome, Nome::Sequencia);
    } catch (const core::ModuleError&) {
        throw core::ModuleError(naoExiste);
    }
    auto q = NovaQuery();
    q->SQL().Add("SELECT " + nome + ".NEXTVAL SEQUENCIAL FROM DUAL");
    try {
        q->Open();
    } catch (const db::Error& e) {
        // Only a missing sequence is reported as such; a lost connection or a missing privilege
        // reaches the caller as the server said it.
        if (e.text().contains(QLatin1String("ORA-02289")))
            throw core::ModuleError(naoExiste);
        // Rethrows the caught object itself, so its type and text are kept.
        throw;
    }
    return q->FieldByName("SEQUENCIAL")->AsFloat();
}

// InsereClausulaIn only adds rows, so those of an earlier use of the same key stay until this is
// called.
void LimpaClausulaIn(int chave)
{
    auto q = NovaQuery();
    q->SQL().Add("DELETE NORVA.CLAUSULA_IN WHERE CHAVE = :Chave");
    q->ParamByName("Chave")->SetAsInteger(chave);
    q->ExecSQL();
}

void InsereClausulaIn(int chave, const QVariant& valor)
{
    QString coluna;
    // The stored type decides which column receives the value and, further down, how it is bound.
    // Types not listed, such as qlonglong and bool, are refused, as is an invalid variant. The
    // column name can be joined to the SQL because it is one of these three literals.
    switch (valor.typeId()) {
    case QMetaType::Short:
    case QMetaType::Int:
    case QMetaType::Float:
    case QMetaType::Double:
    case QMetaType::UChar:
        coluna = QStringLiteral("NUMERO");
        break;
    case QMetaType::QDate:
    case QMetaType::QDateTime:
        coluna = QStringLiteral("DATA");
        break;
    case QMetaType::QString:
        coluna = QStringLiteral("CARACTER");
        break;
    default:
        throw core::ModuleError(QStringLiteral("Tipo de dado inválido!"));
    }
    if (valor.isNull() && valor.typeId() != QMetaType::QString)
        throw core::ModuleError(QStringLiteral("Tipo de dado inválido!"));

    auto q = NovaQuery();
    q->SQL().Add("INSERT INTO NORVA.CLAUSULA_IN ( CHAVE , " + coluna + " ) ");
    q->SQL().Add("VALUES ( :CHAVE , :DADOS )");
    q->ParamByName("CHAVE")->SetAsInteger(chave);
    // Numbers and dates keep their own types, so the row does not depend on the workstation's locale.
    db::Param* dados = q->ParamByName("DADOS");
    if (coluna == QLatin1String("NUMERO"))
        dados->SetAsFloat(valor.toDouble());
    else if (coluna == QLatin1String("DATA"))
        dados->SetAsDateTime(valor.toDateTime());
    else
        dados->SetAsString(valor.toString());
    q->ExecSQL();
}

// Replaces the query the caller holds: the earlier one is destroyed, and pointers to it become
// invalid. The returned pointer is still owned by the unique_ptr and must not be deleted. If Open
// fails, the unique_ptr already holds the new query.
db::Query* AbreQuery(std::unique_ptr<db::Query>& query, const QString& sql)
{
    query = NovaQuery();
    query->SQL().SetText(sql);
    query->Open();
    return query.get();
}

void SubstituiTextoSQL(db::Query& query, const QString& textoAntigo, const QString& textoNovo)
{
    // Works on a copy, one line at a time, so an old text that runs over a line end is not found.
    QStringList linhas = query.SQL().List();
    for (QString& linha : linhas)
        linha = SubstituiTexto(linha, textoAntigo, textoNovo);
    query.SQL().Assign(linhas);
}

void AtivaBlocosSQL(db::Query& query, const QStringList& blocos, bool ativar)
{
    QString texto = query.SQL().Text();
    for (const QString& nome : blocos) {
        const QString abreDesligado = "/*" + nome + "(R)";
        const QString fechaDesligado = nome + "(R)*/";
        const QString abreLigado = "/*" + nome + "(I)*/";
        const QString fechaLigado = "/*" + nome + "(F)*/";
        const QString& abreProcura = ativar ? abreDesligado : abreLigado;
        const QString& fechaProcura = ativar ? fechaDesligado : fechaLigado;
        const QString& abreNovo = ativar ? abreLigado : abreDesligado;
        const QString& fechaNovo = ativar ? fechaLigado : fechaDesligado;
        // One pass converts one occurrence. The new markers no longer match the searched ones, so
        // the next pass finds the next occurrence, and the loop ends when either marker is
        // missing.
        for (;;) {
            const qsizetype inicio = texto.indexOf(abreProcura);
            const qsizetype fim = texto.indexOf(fechaProcura);
            if (inicio < 0 || fim < 0)
                break;
            const qsizetype fimBloco = fim + fechaProcura.size();
            QString bloco = texto.mid(inicio, fimBloco - inicio);
            bloco.replace(abreProcura, abreNovo);
            bloco.replace(fechaProcura, fechaNovo);
            // The replacement runs on the cut-out part alone, so colons in the rest of the
            // statement stay as they are.
            if (ativar)
                bloco.replace(QLatin1String("::"), QLatin1String(":"));
            else
                bloco.replace(QLatin1String(":"), QLatin1String("::"));
            texto = texto.left(inicio) + bloco + texto.mid(fimBloco);
        }
    }
    query.SQL().SetText(texto);
}

void GravaLogAuditoria(QString& log, const QString& acao, const QString& form)
{
    const QVariant ativa = BuscaConfiguracao(QStringLiteral("ativa_log_auditoria"));
    // Only a value of exactly 0 lets the audit go on; a null, a missing configuration row or
    // another number ends it here.
    if (ativa.isNull() || ativa.toDouble() != 0)
        return;
    // The user name costs a query, so it is asked only after the setting has let the audit
    // through. Both lookups run outside the guarded block below, so their errors do reach the
    // caller.
    if (RetornaUsuario() == QLatin1String("NORVA") || !g_formularioListaCriado)
        return;
    // The row commits in a transaction of its own, so an audit line written in the middle of a
    // save neither commits the caller's work nor is lost with its rollback; a failed insert rolls
    // back only itself and reaches no caller.
    auto q = NovaQuery();
    q->SQL().Add("DECLARE");
    q->SQL().Add("  PRAGMA AUTONOMOUS_TRANSACTION;");
    q->SQL().Add("BEGIN");
    q->SQL().Add("  BEGIN");
    q->SQL().Add("    INSERT INTO NORVA.LOG_NORVA (USUARIO, DATA, FORM, ACTION, OBSERVACAO)");
    q->SQL().Add("    VALUES (USER, SYSDATE, :form, :action, :log);");
    // Oracle raises an error when a block returns with its autonomous transaction still open;
    // COMMIT ends it here, and ROLLBACK ends it in the handler.
    q->SQL().Add("    COMMIT;");
    q->SQL().Add("  EXCEPTION");
    q->SQL().Add("    WHEN OTHERS THEN ROLLBACK;");
    q->SQL().Add("  END;");
    q->SQL().Add("END;");
    q->ParamByName("form")->SetAsString(form);
    q->ParamByName("action")->SetAsString(acao);
    q->ParamByName("log")->SetAsString(log);
    q->ExecSQL();
}

QString RetornaMensagemErro(const QString& mensagem)
{
    auto q = NovaQuery();
    q->SQL().Add("select norva.pkg_erro.MENSAGEM_PKG(:mensagem) mensagem from dual");
    q->ParamByName("mensagem")->SetAsString(mensagem);
    q->Open();
    const QString traduzida = q->IsEmpty() ? QString() : q->FieldByName("mensagem")->AsString();
    // A null or blank translation gives back the original message untouched.
    return traduzida.trimmed().isEmpty() ? mensagem : traduzida;
}

bool PossuiPermissao(const QString& /*acao*/, const QString& /*form*/)
{
    return true;
}

void VerificaPermissaoFaturarCTe()
{
    auto q = NovaQuery();
    q->SQL().Add("Select nvl(cte_permitir_faturar,1) cte_permitir_faturar");
    q->SQL().Add("  from norva_rh.funcionario");
    q->SQL().Add(" where username = TRIM(User) ");
    q->Open();
    // A null in the column becomes 1 through nvl and is allowed; a missing row counts as 0 and is
    // refused. Non-zero values other than 1 are allowed as well.
    const int permitido = q->IsEmpty() ? 0 : q->FieldByName("cte_permitir_faturar")->AsInteger();
    if (permitido != 0)
        return;
    ui::MessageDlg(
        QStringLiteral("O seu Usuário não tem Permissão para Manifestar um CTe (Cadastro de Funcionário "
                       "aba \"Permissões\" sub-aba \"CTe\". Por Favor Verifique!"),
        ui::mtWarning, ui::mbOK);
    throw ui::Abort();
}

int EntidadeAtiva(double idEntidade)
{
    auto q = NovaQuery();
    q->SQL().Add("SELECT ATIVA FROM NORVA_VEN.ENTIDADE");
    q->SQL().Add("WHERE ID_ENTIDADE = :id_entidade");
    // The parameter is an integer: a fraction in the id is dropped, and the id must lie within the
    // range of int. An unknown id gives 0, the same answer as a row whose ATIVA is 0.
    q->ParamByName("id_entidade")->SetAsInteger(static_cast<int>(idEntidade));
    q->Open();
    return q->IsEmpty() ? 0 : q->FieldByName("ATIVA")->AsInteger();
}

bool ExisteIntegracaoRecurso(const QString& nomeApi, const QString& nomeRecurso)
{
    auto q = NovaQuery();
    q->SQL().Add("select 1");
    q->SQL().Add("  from norva_mat.integracao_api api, norva_mat.integracao_recurso rec");
    q->SQL().Add(" where rec.id_integracao_api = api.id_integracao_api");
    // The API name may be just a part of the stored name ("fretes" finds "API Fretes Sul"), while
    // the resource name below must match whole; case does not matter in either.
    q->SQL().Add("   and upper(api.nome) like ('%'||upper(:nomeApi)||'%')");
    q->SQL().Add("   and api.url is not null");
    q->SQL().Add("   and upper(rec.nome_recurso) = upper(:nomeRecurso)");
    q->ParamByName("nomeApi")->SetAsString(nomeApi);
    q->ParamByName("nomeRecurso")->SetAsString(nomeRecurso);
    q->Open();
    return !q->IsEmpty();
}

void LeParametrosSessaoBDE(QString& parametros)
{
    auto q = NovaQuery();
    q->SQL().Add("select * from norva.norva_session where name like '*BDE*%' order by n_value");
    q->Open();
    QStringList linhas;
    // All rows are read before the query is closed, because the same object then runs the delete.
    // A row named "*BDE*EMPRESA" with the value 3 gives the line "EMPRESA=3".
    while (!q->Eof()) {
        QString nome = q->FieldByName("name")->AsString();
        nome.remove(QStringLiteral("*BDE*"), Qt::CaseSensitive);
        linhas << nome + "=" + q->FieldByName("c_value")->AsString();
        q->Next();
    }
    q->Close();
    q->SQL().Clear();
    q->SQL().Add("delete norva.norva_session where name like '*BDE*%'");
    q->ExecSQL();
    // Assigned last, so a failed read or delete leaves the caller's text unchanged.
    parametros = linhas.join(QLatin1Char('\n'));
}

void MarcaFormularioListaCriado()
{
    g_formularioListaCriado = true;
}

bool FormularioListaCriado()
{
    return g_formularioListaCriado;
}
