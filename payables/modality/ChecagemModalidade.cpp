/*
 * Validates one row of column values and changes it in place, returning the first refusal or
 * nothing when the row passes. checaModalidade drives the steps: rules by paying bank, then
 * amounts, supplier account, same-bank rules and finally what single layouts need. Earlier steps
 * may already have rewritten columns when a later one refuses, so a refused row is not necessarily
 * the row that came in. The CNPJ and CPF checks at the end work on text alone and can be called
 * without a row.
 */
#include "payables/modality/ChecagemModalidade.h"

#include <initializer_list>

#include <QDateTime>

#include "frame/Rotinas.h"

namespace modalidade {

namespace {

QString texto(const QVariantMap& l, const char* coluna)
{
    return l.value(QString::fromLatin1(coluna)).toString().trimmed();
}

// Empty or non-numeric text gives 0, which matches none of the bank codes tested here. It also
// makes "01" and "1" equal, unlike the checks that compare the modality as text.
int numero(const QVariantMap& l, const char* coluna)
{
    return texto(l, coluna).toInt();
}

bool vazio(const QVariantMap& l, const char* coluna)
{
    return texto(l, coluna).isEmpty();
}

// Writes a null under each column rather than removing the key, so the row still carries the
// column, now empty.
void limpa(QVariantMap& l, std::initializer_list<const char*> colunas)
{
    for (const char* c : colunas)
        l.insert(QString::fromLatin1(c), QVariant());
}

// A value that cannot be read as a decimal counts as zero, so the amount checks need no separate
// case for a missing one.
text::Decimal decimal(const QVariantMap& l, const char* coluna)
{
    return text::Decimal::fromVariant(l.value(QString::fromLatin1(coluna))).value_or(text::Decimal());
}

bool entre(int v, int de, int ate)
{
    return v >= de && v <= ate;
}

Recusa aviso(const QString& mensagem, Recusa::Foco foco = Recusa::Nenhum)
{
    return { mensagem, Recusa::Aviso, foco };
}

Recusa erro(const QString& mensagem)
{
    return { mensagem, Recusa::Erro, Recusa::Nenhum };
}

// Turns "1" into "01" and "2" into "02". Other values, "01" included, stay as they are, so running
// it twice on a row does no harm.
void normalizaTipoConta(QVariantMap& l)
{
    const QString tipo = texto(l, "TIPO_CONTA");
    if (tipo == QLatin1String("1") || tipo == QLatin1String("2"))
        l.insert(QStringLiteral("TIPO_CONTA"), QLatin1Char('0') + tipo);
}

// Stops at the first empty column, but the message is the same whichever it is, so it has to name
// the whole list.
std::optional<Recusa> obrigatorios(
    const QVariantMap& l, std::initializer_list<const char*> colunas, const QString& mensagem)
{
    for (const char* c : colunas)
        if (vazio(l, c))
            return aviso(mensagem);
    return std::nullopt;
}

// The key is matched to its type first and the required columns come last. A row with no type
// passes the first three tests and is refused by obrigatorios, because the callers list TIPO_CHAVE
// among the required columns.
std::optional<Recusa> checaChavePix(
    QVariantMap& l, std::initializer_list<const char*> exigidos, const QString& mensagem)
{
    const QString tipo = texto(l, "TIPO_CHAVE");
    const QString chave = texto(l, "CHAVE_PIX");
    if (!tipo.isEmpty() && chave.isEmpty())
        return aviso(QStringLiteral("O tipo de chave está marcado, necessário informar a chave pix."));
    if (tipo == QLatin1String("02") && !chave.contains(QLatin1Char('@')))
        return erro(QStringLiteral("O padrão do Tipo Chave E-mail está incorreto\nFavor verificar."));
    if (tipo == QLatin1String("03") && chave.size() != 11 && chave.size() != 14)
        return erro(
            QStringLiteral("Tipo Chave CPF/CNPJ precisa conter 11 ou 14 caracteres!\nFavor verificar."));
    normalizaTipoConta(l);
    return obrigatorios(l, exigidos, mensagem);
}

std::optional<Recusa> checaQrCode(
    QVariantMap& l, std::initializer_list<const char*> exigidos, const QString& mensagem)
{
    normalizaTipoConta(l);
    return obrigatorios(l, exigidos, mensagem);
}

// Does nothing when the context turns the check off, or when both name and document are empty. A
// name without a document is refused. Every person type other than "J", an empty one included, is
// checked as a CPF.
std::optional<Recusa> validaDocumentoFavorecido(const QVariantMap& l, const ContextoModalidade& c)
{
    if (!c.validarCnpjCpf)
        return std::nullopt;
    const QString documento = texto(l, "CNPJ_CPF_FAVORECIDO");
    if (texto(l, "RAZAO_SOCIAL_FAVORECIDO").isEmpty() && documento.isEmpty())
        return std::nullopt;
    if (texto(l, "TIPO_PESSOA_FAVORECIDO") == QLatin1String("J")) {
        if (documento.isEmpty() || !cnpjValido(documento))
            return erro(QStringLiteral("CNPJ do Favorecido inválido !"));
    } else if (documento.isEmpty() || !cpfValido(documento)) {
        return erro(QStringLiteral("CPF do Favorecido inválido !"));
    }
    return std::nullopt;
}

// Decides by paying bank whether the favoured party's document is checked, and for 237 and 341
// also the PIX columns of modalities 45 and 47. A bank without a case passes, as does an empty
// one, read as 0; checaModalidade refuses the empty bank later.
std::optional<Recusa> porBanco(QVariantMap& l, const ContextoModalidade& c)
{
    const int banco = numero(l, "CODIGO_BANCO_MODALIDADE");
    const int tipo = numero(l, "MODALIDADE_PAGAMENTO");
    const QString favor = QStringLiteral("\nFavor Verificar!");
    switch (banco) {
    case 237:
        if (tipo == 45) {
            if (auto r = checaChavePix(l, { "TIPO_CHAVE", "CHAVE_PIX", "TIPO_CONTA", "FINALIDADE_DOC" },
                    QStringLiteral("Os Campos: Tipo de Chave, Chave Pix, Tipo de Conta e Tipo de serviço são "
                                   "obrigatórios para a modalidade 45.")
                        + favor))
                return r;
        } else if (tipo == 47) {
            if (auto r = checaQrCode(l, { "PIX_QRCODE", "TIPO_CONTA", "FINALIDADE_DOC" },
                    QStringLiteral("Os Campos: Pix QR-CODE, Tipo de Conta e Tipo de serviço são obrigatórios "
                                   "para a modalidade 47.")
                        + favor))
                return r;
        }
        // For 237 the PIX checks come first and the document after them; for 341 the order is
        // reversed, which decides the message shown when both fail.
        return validaDocumentoFavorecido(l, c);
    case 399:
        return numero(l, "FINALIDADE_DOC") == 22 ? std::nullopt : validaDocumentoFavorecido(l, c);
    case 1:
        return tipo == 11 || entre(tipo, 16, 18) || entre(tipo, 21, 24) ? std::nullopt
                                                                        : validaDocumentoFavorecido(l, c);
    case 275:
        return entre(tipo, 16, 18) || entre(tipo, 22, 27) ? std::nullopt : validaDocumentoFavorecido(l, c);
    case 409:
        return entre(tipo, 5, 7) ? std::nullopt : validaDocumentoFavorecido(l, c);
    case 341: {
        // 45 and 47 are not among these exemptions, so PIX rows of this bank also go through the
        // document check.
        const bool semDocumento = entre(tipo, 16, 19) || tipo == 22 || tipo == 25 || tipo == 27 || tipo == 28;
        if (!semDocumento)
            if (auto r = validaDocumentoFavorecido(l, c))
                return r;
        if (tipo == 45)
            return checaChavePix(l, { "TIPO_CHAVE", "CHAVE_PIX", "FINALIDADE_DOC" },
                QStringLiteral(
                    "Os Campos: Tipo de Chave, Chave Pix e Tipo de serviço são obrigatórios para a "
                    "modalidade 45.")
                    + favor);
        if (tipo == 47)
            return checaQrCode(l, { "PIX_QRCODE", "FINALIDADE_DOC" },
                QStringLiteral(
                    "Os Campos: Pix QR-CODE e Tipo de serviço são obrigatórios para a modalidade 47.")
                    + favor);
        return std::nullopt;
    }
    default:
        return std::nullopt;
    }
}

// A title never pays more through its modalities than its net value, to the cent.
std::optional<Recusa> limiteValor(const QVariantMap& l, const ContextoModalidade& c)
{
    // On an edit the stored total already includes this row's old value, so it is taken out before
    // the new one is added. With 700 stored, 200 paid, an old value of 300 and a new one of 400,
    // the total is 700 - 200 - 300 + 400 = 600: refused for a net value of 500, accepted for 600,
    // since equality passes.
    text::Decimal total = c.valorTotal - c.valorBaixado;
    if (!c.insercao)
        total -= c.valorAnterior;
    total += decimal(l, "VALOR");
    if (c.valorLiquido.roundHalfEven(2) < total.roundHalfEven(2))
        return aviso(
            QStringLiteral("O valor a pagar não pode ser maior que o valor do título!"), Recusa::Valor);
    return std::nullopt;
}

std::optional<Recusa> valorBoleto(const QVariantMap& l, const ContextoModalidade& c)
{
    // The slip's amount needs to equal just one of the title's three values, each rounded to two
    // places. Supplier bank 33 and slips with a zero or negative amount are not compared.
    const text::Decimal documento = decimal(l, "VALOR_DOCUMENTO").roundDatabase(2);
    if (numero(l, "CODIGO_BANCO_FORNECEDOR") == 33 || !(documento > text::Decimal()))
        return std::nullopt;
    for (const text::Decimal& v : { c.valor, c.valorAberto, c.valorAtualizado })
        if (v.roundDatabase(2) == documento)
            return std::nullopt;
    return aviso(QStringLiteral("Atenção! O valor aberto do título é diferente do valor contido na linha "
                                "digitável do Boleto. Verifique!"),
        Recusa::Boleto);
}

// Applies only to supplier bank 237 with modality "31". The account is refused if it holds a dot
// or hyphen, before any digit is computed from it; otherwise both check digits are recalculated
// and replace whatever the row held.
std::optional<Recusa> contaBradesco(QVariantMap& l)
{
    if (numero(l, "CODIGO_BANCO_FORNECEDOR") != 237
        || texto(l, "MODALIDADE_PAGAMENTO") != QLatin1String("31"))
        return std::nullopt;
    const QString conta = texto(l, "CONTA_CORRENTE_FORNECEDOR");
    if (conta.contains(QLatin1Char('.')) || conta.contains(QLatin1Char('-')))
        return aviso(QStringLiteral("Atenção! A Conta Corrente informada(%1) possui caracteres especiais. "
                                    "Verifique o cadastro de Entidades!")
                         .arg(conta));
    l.insert(QStringLiteral("DIGITO_AGENCIA_FORNECEDOR"),
        CalculaDigitoAgenciaConta(texto(l, "CODIGO_AGENCIA_FORNECEDOR")));
    l.insert(QStringLiteral("DIGITO_CONTA_FORNECEDOR"), CalculaDigitoAgenciaConta(conta));
    return std::nullopt;
}

// Modalities are compared as text, so "1" does not match "01". An empty supplier bank reads as 0:
// it is refused where the banks must be the same and accepted where they must differ.
std::optional<Recusa> mesmoBanco(const QVariantMap& l)
{
    const int banco = numero(l, "CODIGO_BANCO_MODALIDADE");
    const int fornecedor = numero(l, "CODIGO_BANCO_FORNECEDOR");
    const QString tipo = texto(l, "MODALIDADE_PAGAMENTO");
    const auto um = [&tipo](std::initializer_list<const char*> tipos) {
        for (const char* t : tipos)
            if (tipo == QLatin1String(t))
                return true;
        return false;
    };
    if (banco == 399 && um({ "01", "02", "05", "07", "34", "30" }) && fornecedor != banco)
        return aviso(QStringLiteral(
            "Atenção! Esta modalidade de pagamento só é permitida entre contas do mesmo banco"));
    if (banco == 399 && um({ "03", "31" }) && fornecedor == banco)
        return aviso(QStringLiteral(
            "Atenção! Esta modalidade de pagamento só é permitida entre contas de bancos diferentes"));
    if (banco == 409 && um({ "02", "03", "04" }) && fornecedor != 409)
        return aviso(QStringLiteral(
            "Atenção! Esta modalidade de pagamento só é permitida entre contas do banco 409-Unibanco!."));
    return std::nullopt;
}

bool dataVazia(const QVariantMap& l, const char* coluna)
{
    const QVariant v = l.value(QString::fromLatin1(coluna));
    return v.isNull() || !v.toDateTime().isValid() || v.toDouble() == 0;
}

// Only modality "11" is examined. The bar code is tested before the dates, so a row lacking it
// gets that message first.
std::optional<Recusa> codigoBarras(const QVariantMap& l)
{
    if (texto(l, "MODALIDADE_PAGAMENTO") != QLatin1String("11"))
        return std::nullopt;
    if (vazio(l, "CODIGO_BARRA_BOLETO"))
        return erro(
            QStringLiteral("Atenção! É obrigatório o preenchimento do código de barras. Por favor verique."));
    if (dataVazia(l, "DATA_VENCIMENTO_BOLETO"))
        return erro(
            QStringLiteral("Atenção! É obrigatório o preenchimento da data vencimento Por favor verique."));
    if (dataVazia(l, "DATA_PAGAMENTO_BOLETO"))
        return erro(
            QStringLiteral("Atenção! É obrigatório o preenchimento da data pagamento Por favor verique."));
    return std::nullopt;
}

} // namespace

std::optional<Recusa> checaModalidade(QVariantMap& l, const ContextoModalidade& c)
{
    if (auto r = porBanco(l, c))
        return r;
    if (auto r = limiteValor(l, c))
        return r;
    if (auto r = valorBoleto(l, c))
        return r;
    if (auto r = contaBradesco(l))
        return r;
    // Tested only after the amount and account checks, so a row that also fails one of those shows
    // that refusal first.
    if (vazio(l, "CODIGO_BANCO_MODALIDADE"))
        return erro(QStringLiteral("É necessário informar o Banco!"));
    if (auto r = mesmoBanco(l))
        return r;
    const int banco = numero(l, "CODIGO_BANCO_MODALIDADE");
    const QString tipo = texto(l, "MODALIDADE_PAGAMENTO");
    // For bank 33 the bar code survives only with modalities 11, 30 and 31; with the others a
    // leftover code is wiped from the row without a message.
    if (banco == 33 && tipo != QLatin1String("11") && tipo != QLatin1String("30")
        && tipo != QLatin1String("31"))
        limpa(l, { "CODIGO_BARRA_BOLETO" });
    // The literal has to stay equal to kLeiauteCnab240, which chooses the tab; if they drift
    // apart, the CNAB 240 tab would open while these steps are skipped.
    if (banco == 237 && c.leiautePagfor == QLatin1String("CNAB 240")) {
        if (vazio(l, "CODIGO_BANCO"))
            l.insert(QStringLiteral("CODIGO_BANCO"), banco);
        if (auto r = codigoBarras(l))
            return r;
    }
    // Bank 756 has no case in porBanco, so its document check runs here, after the amounts.
    // CODIGO_BANCO is filled only when empty, and stays filled even if the bar-code check then
    // refuses the row.
    if (banco == 756) {
        if (auto r = validaDocumentoFavorecido(l, c))
            return r;
        if (vazio(l, "CODIGO_BANCO"))
            l.insert(QStringLiteral("CODIGO_BANCO"), 756);
        if (auto r = codigoBarras(l))
            return r;
        // These tax and INSS columns are kept for modality 16 alone, so values left from an
        // earlier choice do not stay in the row.
        if (tipo != QLatin1String("16"))
            limpa(l,
                { "NUMERO_REFERENCIA_TRIBUTO", "CODIGO_PARAMETRO_PAG_INSS", "DESCRICAO_PARAMETRO_PAG_INSS",
                    "ID_PARAMETRO_PAGAMENTO_INSS" });
    }
    return std::nullopt;
}

namespace {

// Drops punctuation, so "11.222.333/0001-81" and "11222333000181" are judged alike.
QString digitos(const QString& t)
{
    QString d;
    for (QChar ch : t)
        if (ch.isDigit())
            d += ch;
    return d;
}

// Weights run from the leftmost digit, and base needs at least as many digits as there are
// weights. For "111444777" with weights 10 down to 2 the sum is 162, the remainder 8 and the digit
// 11 - 8 = 3. Remainders 0 and 1 give 0, since 11 and 10 would not fit one digit.
int digitoModulo11(const QString& base, std::initializer_list<int> pesos)
{
    int soma = 0;
    int i = 0;
    for (int p : pesos)
        soma += base.at(i++).digitValue() * p;
    const int resto = soma % 11;
    return resto < 2 ? 0 : 11 - resto;
}

// Reads the first character, so the text must not be empty; callers test the length first. It is
// needed because a CPF of eleven equal digits can satisfy the arithmetic: eleven 1s give sums 54
// and 65, both with remainder 10 and so digit 1.
bool repetido(const QString& d)
{
    return d.count(d.at(0)) == d.size();
}

} // namespace

bool cnpjValido(const QString& cnpj)
{
    const QString d = digitos(cnpj);
    if (d.size() != 14 || repetido(d))
        return false;
    // Twelve weights cover the base digits, and the thirteen below also take in the first check
    // digit. For 11222333000181 the sums are 102 and 120, giving 8 and 1, the last two digits.
    const int d1 = digitoModulo11(d, { 5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2 });
    const int d2 = digitoModulo11(d, { 6, 5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2 });
    return d.at(12).digitValue() == d1 && d.at(13).digitValue() == d2;
}

bool cpfValido(const QString& cpf)
{
    const QString d = digitos(cpf);
    if (d.size() != 11 || repetido(d))
        return false;
    const int d1 = digitoModulo11(d, { 10, 9, 8, 7, 6, 5, 4, 3, 2 });
    // The tenth weight falls on the first check digit as typed, not on d1. If that digit is wrong,
    // the comparison with d1 fails anyway.
    const int d2 = digitoModulo11(d, { 11, 10, 9, 8, 7, 6, 5, 4, 3, 2 });
    return d.at(9).digitValue() == d1 && d.at(10).digitValue() == d2;
}

} // namespace modalidade
