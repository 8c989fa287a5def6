/*
 * Warns the user when the slip number range of a bank account has run out or is near its end. The
 * check reads bank and account settings in one query, turns the row into a faixa::Faixa and leaves
 * the decision to faixa::verifica. What comes back is a flag for the caller and a text which, when
 * not empty, is shown in a modal form. Exceptions derived from std::exception are swallowed on the
 * way, so the check does not stop the caller.
 */
#include "integrations/api/U_MensagemNossoNumero.h"

#include <memory>

#include "frame/U_NORVA.h"
#include "integrations/api/FaixaNossoNumero.h"
#include "platform/ui/Application.h"

// Sets up the fixed parts only; the message itself is put into lblMensagem by
// ExibeMensagemNossoNumero before the form is shown.
TF_MensagemNossoNumero::TF_MensagemNossoNumero(ui::Component* AOwner)
    : TF_Single_Form5(AOwner, QStringLiteral("TF_MensagemNossoNumero"))
{
    SetCaption(QStringLiteral("Limite da Faixa de Nosso Número atingido ..."));
    SetPosition(ui::poScreenCenter);
    SetBorderStyle(ui::bsDialog);
    SetWidth(470);
    SetHeight(300);
    lblMensagem.SetWordWrap(true);
    lblMensagem.SetAlignment(ui::taCenter);
    lblMensagem.Font().SetStyle(ui::fsBold);
    lblMensagem.Font().SetColor(ui::clRed);
    lblMensagem.Font().SetSize(10);
    lblMensagem.SetBounds(12, 60, 436, 120);
    Label1.SetWordWrap(true);
    Label1.SetBounds(12, 190, 436, 48);
    Label1.SetCaption(QStringLiteral("Para não exibir mais esta mensagem até que a faixa seja renovada, "
                                     "desmarque a opção \"Exibir aviso de término da faixa\" no cadastro "
                                     "da conta corrente."));
    B_Sair.SetCaption(QStringLiteral("&Ok"));
    // Comes last, when the form and its controls already have their captions and sizes.
    DoCreate();
}

namespace {

// Expects an open query standing on a row.
faixa::Faixa leFaixa(db::Query& q)
{
    faixa::Faixa f;
    f.tipoNumeracao = q.FieldByName(QStringLiteral("TIPO_NUMERACAO_BOLETO"))->AsString();
    const auto decimal = [&q](const char* campo) {
        return text::Decimal::fromVariant(q.FieldByName(QString::fromLatin1(campo))->Value());
    };
    // A numbering type other than 'B' or 'C' makes the query return NULL here, and the default
    // Decimal takes its place.
    f.numeroBoleto = decimal("NUMERO_BOLETO").value_or(text::Decimal());
    f.nomeBanco = q.FieldByName(QStringLiteral("NOME_BANCO"))->AsString();
    f.nomeConta = q.FieldByName(QStringLiteral("NOME_CONTA"))->AsString();
    // Stays optional, so that an account without a range end is told apart from one whose end is
    // 0.
    f.fim = decimal("NOSSO_NUMERO_FIM");
    // An empty optional never equals 1, so a missing flag means no advance warning.
    f.avisoAntes = decimal("FLAG_MENSAGEM") == text::Decimal(1);
    f.quantidadeRestaMsg = decimal("QUANTIDADE_RESTA_MSG").value_or(text::Decimal());
    return f;
}

} // namespace

bool VerificaFaixaNossoNumero(const QVariant& ACodigoBanco, const QVariant& ASeqNumeroConta)
{
    bool acabou = false;
    try {
        // The numbering type picks the counter: 'B', also assumed when the type is null, takes the
        // bank's number and 'C' the account's, each with null read as 0.
        auto q = NovaQuery(
            {
                "SELECT /*PRG# 4405*/",
                "       NVL(B.TIPO_NUMERACAO_BOLETO, 'B') TIPO_NUMERACAO_BOLETO,",
                "       DECODE(NVL(B.TIPO_NUMERACAO_BOLETO, 'B'), 'B', NVL(B.NUMERO_BOLETO, 0),",
                "              'C', NVL(CC.NUMERO_BOLETO, 0), NULL) NUMERO_BOLETO,",
                "       B.NOME_BANCO,",
                "       CC.NUMERO_CONTA || '-' || CC.DIGITO_CONTA || '(' || CC.NOME_CONTA || ')' NOME_CONTA,",
                "       CC.NOSSO_NUMERO_INI, CC.NOSSO_NUMERO_FIM, CC.FLAG_MENSAGEM, CC.QUANTIDADE_RESTA_MSG",
                "  FROM NORVA_FIN.BANCO B, NORVA_FIN.AGENCIA A, NORVA_FIN.CONTA_CORRENTE CC",
                " WHERE A.CODIGO_BANCO = B.CODIGO_BANCO",
                "   AND CC.SEQUENCIAL_AGENCIA = A.SEQUENCIAL_AGENCIA",
                "   AND B.CODIGO_BANCO = :CODIGO_BANCO",
                "   AND CC.SEQUENCIAL_CONTA_CORRENTE = :SEQUENCIAL_CONTA_CORRENTE",
            },
            { { "CODIGO_BANCO", ACodigoBanco.toDouble() },
                { "SEQUENCIAL_CONTA_CORRENTE", ASeqNumeroConta.toDouble() } });
        q->Open();
        // No matching bank and account pair means no range to judge, so it does not count as run
        // out.
        if (q->IsEmpty())
            return false;
        const faixa::Verificacao v = faixa::verifica(leFaixa(*q));
        // Stored before the message is shown, so that a failure of the form still returns the
        // decision already made.
        acabou = v.acabou;
        if (!v.mensagem.isEmpty())
            ExibeMensagemNossoNumero(v.mensagem, ASeqNumeroConta);
    } catch (const std::exception&) {
        // The check only informs: generation goes on whatever happened here.
    }
    return acabou;
}

void ExibeMensagemNossoNumero(const QString& AMensagem, const QVariant& ASeqNumeroConta)
{
    // The unique_ptr frees the form on leaving the function, also when ShowModal throws, although
    // the application is its owner.
    auto form = std::make_unique<TF_MensagemNossoNumero>(&ui::application());
    form->lblMensagem.SetCaption(AMensagem);
    form->SeqNumeroConta = ASeqNumeroConta;
    form->ShowModal();
}
