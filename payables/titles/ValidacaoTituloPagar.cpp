// The checks of a payable title before it is posted, and the issue date a hand-entered title may
// take. Each refusal shows its message and aborts the post silently: the row keeps its state.

#include "frame/U_NORVA.h"
#include "payables/titles/U_Titulo_Pagar.h"
#include "payables/titles/U_Titulo_Pagar_Detalhe.h"
#include "platform/core/Abort.h"
#include "platform/db/Field.h"
#include "platform/text/Format.h"
#include "platform/ui/Clock.h"
#include "platform/ui/Dialogs.h"

namespace {

// For fields the dataset is bound to have, to read or to write; numero is for reading one that may
// be absent.
db::Field& campo(db::Dataset& d, const char* nome)
{
    return *d.FieldByName(QString::fromLatin1(nome));
}

// An absent field and a null both read as 0, so the checks below treat 0 as "not filled in".
double numero(const db::Dataset& d, const char* nome)
{
    const db::Field* f = d.FindField(QString::fromLatin1(nome));
    return f && !f->IsNull() ? f->AsFloat() : 0.0;
}

// Does not return: the exception leaves the check and the post, so callers need no return after it
// and the person sees one refusal at a time. The message comes before the focus change, which is
// skipped for a control that cannot take it.
[[noreturn]] void recusa(const QString& texto, ui::MsgDlgType tipo, ui::Control* foco = nullptr)
{
    ui::MessageDlg(texto, tipo, ui::mbOK);
    if (foco && foco->CanFocus())
        foco->SetFocus();
    throw ui::Abort();
}

// Takes over the query, which is freed on return. It suits checks that need a yes or no and none
// of the row's values.
bool existe(std::unique_ptr<db::Query> q)
{
    q->Open();
    return !q->IsEmpty();
}

} // namespace

// Fills in derived fields and runs the checks in one pass, and the order matters: the species id
// found here is what verificaEspecie reads later. The first refusal ends the pass, so the checks
// after it do not run.
void TF_Titulo_Pagar::Q_TituloPagarBeforePost(db::Dataset& DataSet)
{
    if (campo(DataSet, "MODALIDADE_PAGAMENTO").IsNull())
        campo(DataSet, "MODALIDADE_PAGAMENTO").SetAsString(QStringLiteral("00"));
    // An empty name is taken as the sign that the supplier code matched nothing.
    if (campo(DataSet, "RAZAO_SOCIAL_FORNECEDOR").IsNull())
        recusa(QStringLiteral("Fornecedor inexistente ou inativo!"), ui::mtError);
    // The id is looked up again from the code at each post, so the two cannot drift apart when the
    // code is changed.
    campo(DataSet, "SEQUENCIAL_ESPECIE_TITULO")
        .SetValue(BuscaValorCampo(QStringLiteral("NORVA_FIN.ESPECIE_TITULO"),
            QStringLiteral("SEQUENCIAL_ESPECIE_TITULO"), QStringLiteral("CODIGO_ESPECIE"), QString(),
            campo(DataSet, "CODIGO_ESPECIE").Value()));
    {
        // The SUBSTR limits the text to 40 characters.
        auto q
            = NovaQuery({ "SELECT /*PRG #4043*/ SUBSTR(NORVA_FIN.DESCRICAO_TITULO(:SEQUENCIAL_TITULO_PAGAR), "
                          "1, 40) FAVORECIDO FROM DUAL" },
                { { "SEQUENCIAL_TITULO_PAGAR", numero(DataSet, "SEQUENCIAL_TITULO_PAGAR") } });
        q->Open();
        campo(DataSet, "FAVORECIDO").SetValue(q->IsEmpty() ? QVariant() : q->Fields(0)->Value());
    }
    // For this origin DOCUMENTO holds the enrolment number. The company is reached from the
    // enrolment through its grade and course. Text that is not a number converts to 0 and is
    // looked up as 0.
    if (campo(DataSet, "ORIGEM").AsString() == QLatin1String("C")) {
        auto q
            = NovaQuery({ "SELECT /*PRG #4043*/ 1",
                            "  FROM NORVA_ACAD.MATRICULA M, NORVA_ACAD.SERIE S, NORVA_ACAD.CURSO C",
                            " WHERE M.ID_MATRICULA = :ID_MATRICULA", "   AND S.ID_SERIE = M.ID_SERIE",
                            "   AND C.ID_CURSO = S.ID_CURSO", "   AND C.CODIGO_EMPRESA = :CODIGO_EMPRESA" },
                { { "ID_MATRICULA", campo(DataSet, "DOCUMENTO").AsString().trimmed().toInt() },
                    { "CODIGO_EMPRESA", numero(DataSet, "CODIGO_EMPRESA") } });
        if (!existe(std::move(q)))
            recusa(
                QStringLiteral("A matrícula informada não pertence a mesma empresa do título!"), ui::mtError);
    }
    {
        // The limit of a due date ahead applies to every title, not only to one with cost lines.
        const int limite = BuscaValorCampo(QStringLiteral("NORVA_FIN.PARAMETROS"),
            QStringLiteral("DIAS_VENCIMENTO_FUTURO_PAGAR"), QStringLiteral("CODIGO_EMPRESA"), QString(),
            campo(DataSet, "CODIGO_EMPRESA_LOCAL").Value())
                               .toInt();
        const QDate emissao = campo(DataSet, "DATA_EMISSAO").AsDateTime().date();
        const QDate vencimento = campo(DataSet, "DATA_VENCIMENTO").AsDateTime().date();
        // A limit of 0, also the result of a missing parameter, turns the check off, and so does
        // an invalid date. The limit itself is still accepted: with 30 days and an issue on 1
        // March, 31 March passes and 1 April is refused.
        if (limite > 0 && emissao.isValid() && vencimento.isValid() && emissao.daysTo(vencimento) > limite)
            recusa(QStringLiteral("Data vencimento maior que %1 dias!").arg(limite), ui::mtInformation);
    }
    verificaFornecedor(DataSet);
    verificaContrato(DataSet);
    // The query is closed before its parameter changes, so that it reads the occurrences of this
    // title. Their total replaces whatever ABATIMENTO held, and no rows count as zero.
    Q_Ocorrencias.Close();
    Q_Ocorrencias.ParamByName(QStringLiteral("SEQUENCIAL_TITULO_PAGAR"))
        ->SetAsFloat(numero(DataSet, "SEQUENCIAL_TITULO_PAGAR"));
    Q_Ocorrencias.Open();
    const text::Decimal abatimento
        = Q_Ocorrencias.IsEmpty() ? text::Decimal() : Q_Ocorrencias.Fields(0)->AsDecimal();
    Q_Ocorrencias.Close();
    // Writes when the value differs, which leaves an unchanged field untouched. The null test is
    // needed because a null may compare equal to zero; it makes an empty field a real 0.
    if (campo(DataSet, "ABATIMENTO").AsDecimal() != abatimento || campo(DataSet, "ABATIMENTO").IsNull())
        campo(DataSet, "ABATIMENTO").SetAsDecimal(abatimento);
    verificaEmpresas(DataSet);
    if (numero(DataSet, "DESCONTO") != 0 && campo(DataSet, "DATA_DESCONTO").IsNull())
        recusa(
            QStringLiteral("Foi informado Desconto para este Título mas não foi informado a Data Limite do "
                           "Desconto. Por favor, verifique!"),
            ui::mtError, &m_detalhe->DBDateEdit4);
    verificaEspecie(DataSet);
    AjustaTipoDesconto(DataSet);
    // ValidaDataEmissao has already shown its own message, so the post is aborted here without a
    // second one.
    if (!ValidaDataEmissao(DataSet))
        throw ui::Abort();
    verificaFavorecido(DataSet);
}

// A supplier can be inactive in two ways: by its own status "I", or through the entity it belongs
// to. A supplier without an entity is judged by its status alone. A code with no row passes here;
// the empty name was tested earlier in BeforePost.
void TF_Titulo_Pagar::verificaFornecedor(db::Dataset& DataSet)
{
    auto q = NovaQuery({ "SELECT /*PRG #4043*/ F.SITUACAO, F.ID_ENTIDADE", "  FROM NORVA_MAT.FORNECEDOR F",
                           " WHERE F.CODIGO_FORNECEDOR = :CODIGO_FORNECEDOR" },
        { { "CODIGO_FORNECEDOR", numero(DataSet, "CODIGO_FORNECEDOR") } });
    q->Open();
    if (q->IsEmpty())
        return;
    if (q->FieldValues(QStringLiteral("SITUACAO")).toString() == QLatin1String("I"))
        recusa(QStringLiteral("ATENÇÃO: Este fornecedor está inativo !"), ui::mtError);
    const QVariant entidade = q->FieldValues(QStringLiteral("ID_ENTIDADE"));
    if (!entidade.isNull() && EntidadeAtiva(entidade.toDouble()) == 0)
        recusa(
            QStringLiteral("Atenção! Esse Fornecedor encontra-se inativado no Sistema. Verificar o Cadastro "
                           "de Entidades! "),
            ui::mtError);
}

// A contract is demanded just for origin "T", and not when either exchange contract field is
// filled in.
void TF_Titulo_Pagar::verificaContrato(db::Dataset& DataSet)
{
    if (campo(DataSet, "ORIGEM").AsString() != QLatin1String("T") || numero(DataSet, "CONTRATO_CAMBIO") != 0
        || numero(DataSet, "ID_CONTRATO_CAMBIO") != 0)
        return;
    if (numero(DataSet, "ID_CONTRATO") == 0)
        recusa(QStringLiteral("É necessário informar o contrato !"), ui::mtWarning);
    // The NVL lets a contract without a supplier fit whichever supplier the title has, while a
    // contract of supplier 20 fails for a title of supplier 15. A contract of a type outside the
    // three listed is refused with the same message.
    auto q = NovaQuery(
        { "SELECT /*PRG #4043*/ 1", "  FROM NORVA_FIN.CONTRATO C, NORVA_FIN.TIPO_CONTRATO T",
            " WHERE C.ID_CONTRATO = :ID_CONTRATO", "   AND T.ID_TIPO_CONTRATO = C.ID_TIPO_CONTRATO",
            "   AND T.TIPO IN ('FO', 'DP', 'CG')",
            "   AND NVL(C.CODIGO_FORNECEDOR, :CODIGO_FORNECEDOR) = :CODIGO_FORNECEDOR" },
        { { "ID_CONTRATO", numero(DataSet, "ID_CONTRATO") },
            { "CODIGO_FORNECEDOR", numero(DataSet, "CODIGO_FORNECEDOR") } });
    if (!existe(std::move(q)))
        recusa(QStringLiteral("Este contrato não pertence a este fornecedor !"), ui::mtWarning);
}

void TF_Titulo_Pagar::verificaEmpresas(db::Dataset& DataSet)
{
    // One query serves both questions, so it is closed before the parameter is set and again once
    // the answer is known. A returned row means the company is allowed.
    const auto permitida = [this](double empresa) {
        Q_ValidaEmpresa.Close();
        Q_ValidaEmpresa.ParamByName(QStringLiteral("CODIGO_EMPRESA"))->SetAsFloat(empresa);
        Q_ValidaEmpresa.Open();
        const bool ok = !Q_ValidaEmpresa.IsEmpty();
        Q_ValidaEmpresa.Close();
        return ok;
    };
    if (!permitida(numero(DataSet, "CODIGO_EMPRESA")))
        recusa(QStringLiteral("Empresa não permitida para este usuário! "), ui::mtError);
    if (!permitida(numero(DataSet, "CODIGO_EMPRESA_LOCAL")))
        recusa(QStringLiteral("Local de Cobrança não permitido para este usuário! "), ui::mtError);
}

// Needs the species id that BeforePost has just written. The user name is trimmed and put in
// capitals, so the names in the table must be in capitals to match.
void TF_Titulo_Pagar::verificaEspecie(db::Dataset& DataSet)
{
    auto q = NovaQuery({ "SELECT /*PRG #4043*/ 1", "  FROM NORVA_FIN.ESPECIE_TITULO_USUARIO U",
                           " WHERE U.ID_ESPECIE_TITULO = :ID_ESPECIE_TITULO", "   AND U.USUARIO = :USUARIO" },
        { { "ID_ESPECIE_TITULO", numero(DataSet, "SEQUENCIAL_ESPECIE_TITULO") },
            { "USUARIO", RetornaUsuario().trimmed().toUpper() } });
    if (!existe(std::move(q)))
        recusa(QStringLiteral("Espécie de título não permitida para o usuário! Por favor, verifique!"),
            ui::mtError, &m_detalhe->DBEdit15);
}

void TF_Titulo_Pagar::AjustaTipoDesconto(db::Dataset& DataSet)
{
    // "%" is stored as "P"; another text, or none, is stored as "V".
    campo(DataSet, "TIPO_DESCONTO")
        .SetAsString(campo(DataSet, "DESC_TIPO_DESCONTO").AsString() == QLatin1String("%")
                ? QStringLiteral("P")
                : QStringLiteral("V"));
}

// Does two things: it finds the account for the payee, then guards an approved title against a
// change of payee.
void TF_Titulo_Pagar::verificaFavorecido(db::Dataset& DataSet)
{
    const double favorecido = numero(DataSet, "CODIGO_FAVORECIDO");
    if (favorecido <= 0) {
        campo(DataSet, "ID_CONTA_CORRENTE_ENTIDADE").Clear();
    } else {
        // The account must belong to the supplier's entity and name the payee's entity as its
        // beneficiary. When several fit, the ORDER BY makes the lowest id the one taken; when none
        // does, the field becomes null.
        auto conta = NovaQuery(
            { "SELECT /*PRG #4043*/ CCE.ID_CONTA_CORRENTE_ENTIDADE",
                "  FROM NORVA_FIN.CONTA_CORRENTE_ENTIDADE CCE, NORVA_MAT.FORNECEDOR F,",
                "       NORVA_MAT.FORNECEDOR FAV", " WHERE F.CODIGO_FORNECEDOR = :CODIGO_FORNECEDOR",
                "   AND FAV.CODIGO_FORNECEDOR = :CODIGO_FAVORECIDO", "   AND CCE.ID_ENTIDADE = F.ID_ENTIDADE",
                "   AND CCE.ID_ENTIDADE_FAVORECIDO = FAV.ID_ENTIDADE",
                " ORDER BY CCE.ID_CONTA_CORRENTE_ENTIDADE" },
            { { "CODIGO_FORNECEDOR", numero(DataSet, "CODIGO_FORNECEDOR") },
                { "CODIGO_FAVORECIDO", favorecido } });
        conta->Open();
        campo(DataSet, "ID_CONTA_CORRENTE_ENTIDADE")
            .SetValue(conta->IsEmpty() ? QVariant() : conta->Fields(0)->Value());
    }
    // A title being inserted has no earlier payee to compare with.
    if (DataSet.State() != db::DataSetState::Edit)
        return;
    const db::Field& f = campo(DataSet, "CODIGO_FAVORECIDO");
    const double antigo = f.OldValue().toDouble();
    // A null old value converts to 0, and values of 0 or less all mean "no payee". Going from null
    // to 0 is thus no change, while going from 0 to 12 is one.
    if (antigo == favorecido || (antigo <= 0 && favorecido <= 0))
        return;
    if (BuscaConfiguracao(QStringLiteral("APROVACAO_PAGAMENTO")).toInt() != 1)
        return;
    auto q = NovaQuery({ "SELECT /*PRG #4043*/ T.SITUACAO_APROVACAO, E.NECESSITA_APROVACAO",
                           "  FROM NORVA_FIN.TITULO_PAGAR T, NORVA_FIN.ESPECIE_TITULO E",
                           " WHERE T.SEQUENCIAL_TITULO_PAGAR = :SEQUENCIAL_TITULO_PAGAR",
                           "   AND E.SEQUENCIAL_ESPECIE_TITULO = T.SEQUENCIAL_ESPECIE_TITULO" },
        { { "SEQUENCIAL_TITULO_PAGAR", numero(DataSet, "SEQUENCIAL_TITULO_PAGAR") } });
    q->Open();
    // Both values come from the saved title, not from the row being edited. The change is refused
    // when the title is approved, "A", and its species requires approval; one without the other
    // lets it through.
    if (!q->IsEmpty() && q->Fields(0)->AsString() == QLatin1String("A") && q->Fields(1)->AsFloat() == 1)
        recusa(QStringLiteral(
                   "Atenção! O Favorecido não pode ser alterado com o Título Aprovado, caso necessário "
                   "desfaça o processo de aprovação!"),
            ui::mtError);
}

// A missing parameter converts to 0, and habilitarDataEmissao takes 0 as the rule being off.
int TF_Titulo_Pagar::DiasEmissaoTituloAvulso()
{
    return BuscaValorCampo(QStringLiteral("NORVA_FIS.PARAMETRO_CONTABIL"), QStringLiteral("VALOR_N"),
        QStringLiteral("NOME"), QString(), QStringLiteral("p$dias_emissao_titulo_avulso"))
        .toInt();
}

bool TF_Titulo_Pagar::habilitarDataEmissao(const db::Dataset& DataSet)
{
    // The parameter is looked up last, so the database is asked just for a new title whose origin
    // begins with "D".
    return DataSet.State() == db::DataSetState::Insert
        && DataSet.FieldByName(QStringLiteral("ORIGEM"))->AsString().startsWith(QLatin1Char('D'))
        && DiasEmissaoTituloAvulso() > 0;
}

// Returns true when the rule does not apply, so edited titles and other origins pass untouched.
bool TF_Titulo_Pagar::ValidaDataEmissao(db::Dataset& DataSet)
{
    if (!habilitarDataEmissao(DataSet))
        return true;
    const int dias = DiasEmissaoTituloAvulso();
    const QDate hoje = ui::Date();
    // Both ends of the window are accepted: with 5 days and today the 10th, dates from the 5th to
    // the 10th pass. A later date is refused, and so is an empty one.
    const QDate inicio = hoje.addDays(-dias);
    const QDate emissao = campo(DataSet, "DATA_EMISSAO").AsDateTime().date();
    if (emissao.isValid() && emissao >= inicio && emissao <= hoje) {
        // Once accepted, the date is locked on the detail form and greyed to show it.
        m_detalhe->DBDateEdit1.SetEnabled(false);
        m_detalhe->DBDateEdit1.SetColor(ui::clBtnFace);
        return true;
    }
    const QString formato = QStringLiteral("dd/MM/yyyy");
    ui::dialogHost().message(ui::mtWarning, QStringLiteral("Atenção"),
        QStringLiteral("Data de Emissão não permitida!\n Informe uma data entre ") + inicio.toString(formato)
            + QStringLiteral(" e ") + hoje.toString(formato),
        ui::dialogResults(ui::mbOK));
    return false;
}
