// The slip of one receivable title: the form's current selection row turned into the slip
// component's settings by the bank's rules, and the texts stored with the slip.

#include "edoc/slips/PreencheBoleto.h"
#include "edoc/slips/U_EdocImpressaoBoleto.h"
#include "frame/Rotinas.h"
#include "frame/U_NORVA.h"
#include "frame/U_NORVA_Arquivos.h"
#include "integrations/api/U_MensagemNossoNumero.h"
#include "platform/core/Abort.h"
#include "platform/core/ModuleError.h"
#include "platform/db/Field.h"
#include "platform/ui/Clock.h"
#include "platform/ui/Dialogs.h"

namespace {

// The selection row's columns; a column the row lacks reads as null.
class Linha {
public:
    // Keeps a reference, not a copy of the row: the dataset must outlive this object, and every
    // read sees whatever row is current then.
    explicit Linha(const db::Dataset& d)
        : m_d(d)
    {
    }
    bool nulo(const char* c) const
    {
        // FindField answers null for a column the dataset lacks, so a selection without an
        // optional column goes through the same defaults as a null value.
        const db::Field* f = m_d.FindField(QString::fromLatin1(c));
        return !f || f->IsNull();
    }
    QString s(const char* c) const
    {
        return nulo(c) ? QString() : m_d.FindField(QString::fromLatin1(c))->AsString();
    }
    // Null reads as 0, so a test for 1 fails on a missing column while a test for 0 succeeds.
    // Where the two must differ, callers ask nulo as well.
    int i(const char* c) const { return nulo(c) ? 0 : m_d.FindField(QString::fromLatin1(c))->AsInteger(); }
    double n(const char* c) const { return nulo(c) ? 0 : m_d.FindField(QString::fromLatin1(c))->AsFloat(); }
    text::Decimal d(const char* c) const
    {
        return nulo(c) ? text::Decimal() : m_d.FindField(QString::fromLatin1(c))->AsDecimal();
    }
    QDate data(const char* c) const
    {
        return nulo(c) ? QDate() : m_d.FindField(QString::fromLatin1(c))->AsDateTime().date();
    }
    // Keeps null as an invalid QVariant, so the caller can still tell it from 0.
    QVariant v(const char* c) const
    {
        return nulo(c) ? QVariant() : m_d.FindField(QString::fromLatin1(c))->AsVariant();
    }

private:
    const db::Dataset& m_d;
};

QString numeroTexto(double v)
{
    // Codes and sequence numbers are held as doubles; this form writes them with neither decimals
    // nor exponent, 320.0 as "320".
    return QString::number(v, 'f', 0);
}

// A code padded with zeros to the mask's width ("000000000"); a code that is no number stays.
QString zeros(const QString& codigo, int largura)
{
    const QString t = codigo.trimmed();
    bool numero = false;
    t.toLongLong(&numero);
    // With width 9, "1234" becomes "000001234". A longer number is not cut, and an empty code
    // stays empty because it does not convert.
    return numero ? t.rightJustified(largura, u'0') : t;
}

// Steps of the fill, each over the slip being built.
struct Preenchimento {
    // The form is both source and target: the steps read its open queries and options and leave in
    // it the flags and texts needed after the fill.
    TF_eDocImpressaoBoleto& f;
    Linha r;
    fiscal::SlipTitle& b;
    // The title's own bank code. The steps test this number, which stays 107 or 741 even where the
    // slip carries another code.
    int banco;
    QString correspondente; // the correspondent bank as text, empty when none
    // Set by observacao once the bank's text is on the slip; especieEInstrucoes then leaves out or
    // adjusts its fixed lines.
    bool observacaoUsada = false;

    void localPagamento()
    {
        // The row's own text wins over the bank's fixed one, and the city is the last resort.
        if (!r.nulo("LOCAL_PAGAMENTO"))
            b.placeOfPayment = r.s("LOCAL_PAGAMENTO");
        else if (banco == 341)
            b.placeOfPayment = QStringLiteral("APÓS O VENCIMENTO PAGUE SOMENTE NO ITAÚ");
        else
            b.placeOfPayment = r.s("CIDADE");
        b.issuer.payerReceiptTypedLine = r.s("LINHA_DIGITAVEL_RECIB_PAGADOR");
        b.dueDate = r.data("DATA_VENCIMENTO");
        b.julianDate = r.s("VENCIMENTO_JULIANO");
        b.instalment = r.s("PARCELA");
        b.identifierType = r.i("TIPO_IDENTIFICADOR_BOLETO");
        b.registered = r.i("COBRANCA_REGISTRADA");
        // Banks 107 and 741 go out under 237. Other codes are padded to three places, 33 as "033".
        // The cedente step reads this result, so it has to run later.
        b.bankCode = banco == 107 || banco == 741 ? QStringLiteral("237")
                                                  : QString::number(banco).rightJustified(3, u'0');
    }

    void cedente()
    {
        const db::Dataset& c = f.Q_DadosCedente;
        const QString nomeCedente = c.Active() && !c.IsEmpty() ? Linha(c).s("CEDENTE") : QString();
        // The row's name comes first and the issuer query's is the fallback; a closed or empty
        // query gives an empty name.
        b.issuer.name = r.s("NOME_CEDENTE").isEmpty() ? nomeCedente : r.s("NOME_CEDENTE");
        // Bank 604 takes the beneficiary's name in every case, bank 594 only when the column is
        // filled.
        if (banco == 604 || (banco == 594 && !r.s("NOME_BENEFICIARIO").isEmpty()))
            b.issuer.name = r.s("NOME_BENEFICIARIO");
        if (r.i("IMPRIME_ENDERECO_CEDENTE") == 1)
            b.issuer.address.street = r.s("ENDERECO_CEDENTE");
        b.issuer.companyId = r.s("IDENTIFICACAO_EMPRESA_COBRANCA");
        b.issuer.companyBankCode = r.s("CODIGO_EMPRESA_BANCO");
        const QString codigo = r.s("CODIGO_CEDENTE");
        if (banco == 707) {
            b.issuer.code = zeros(r.s("CODIGO_CEDENTE_DAYCOVAL"), 9);
            b.issuer.codeDigit = r.s("DIGITO_CEDENTE_DAYCOVAL");
            b.issuer.agreement = r.s("OPERACAO_DAYCOVAL");
        } else {
            // Bank 33 pads a code of up to seven characters to seven places, so "12345" becomes
            // "0012345"; at another bank it becomes "000012345".
            b.issuer.code = zeros(codigo, banco == 33 && codigo.size() <= 7 ? 7 : 9);
            b.issuer.codeDigit = r.s("DIGITO_CEDENTE");
            b.issuer.agreement = banco == 224 ? r.s("OPERACAO_DAYCOVAL") : r.s("CODIGO_EMPRESA_BANCO");
        }
        // Measured on the column's text, since the padded code in the slip already has nine
        // places.
        b.issuer.sevenPositions = banco == 104 && codigo.size() == 7;
        fiscal::SlipAccount& a = b.issuer.account;
        a.number = r.s("CONTA_CORRENTE_DEFAULT");
        a.digit = r.s("DIGITO_CONTA_CORRENTE_DEFAULT");
        a.type = r.s("TIPO_CONTA");
        a.correspondentBank = correspondente;
        a.bankUse = r.s("USO_BANCO_COBRANCA");
        a.printCheckDigit = r.s("IMPRIME_DIGITO_VERIFICADOR");
        a.cip = r.s("CIP");
        a.standardSlipNumberRule = r.s("NOSSO_NUMERO_REGRA_PADRAO");
        a.responsibility
            = r.nulo("BOLETO_RESPONSABILIDADE") ? QStringLiteral("B") : r.s("BOLETO_RESPONSABILIDADE");
        b.acceptance
            = r.s("ACEITE_COBRANCA") == u"S" ? fiscal::SlipAcceptance::Yes : fiscal::SlipAcceptance::No;
        // Replaces the agreement set above, so it must stay after that branch.
        if (banco == 246 || banco == 643)
            b.issuer.agreement = r.s("CODIGO_CONVENIO_PAGAMENTO");
        if (banco == 453) {
            // Cuts the contract out of fixed positions: characters 5 and 6 are the type, 7 to 13
            // the number and 14 the digit. A shorter text gives empty parts instead of failing.
            const QString id = r.s("IDENTIFICACAO_EMPRESA_COBRANCA");
            b.issuer.contractType = id.mid(4, 2);
            b.issuer.contractNumber = id.mid(6, 7);
            b.issuer.contractDigit = id.mid(13, 1);
        }
        // For correspondent 320 the company's own data replace the street set earlier. The name
        // goes to companyName, so the name chosen above stays in place.
        if (correspondente == u"320" && c.Active() && !c.IsEmpty()) {
            const Linha e(c);
            b.issuer.companyName = e.s("CEDENTE");
            b.issuer.document = FormataDigitosCNPJ(e.s("CGC"));
            b.issuer.address.street = e.s("ENDERECO");
            b.issuer.address.zip = e.s("CEP").left(8);
            b.issuer.address.district = e.s("BAIRRO");
            b.issuer.address.city = e.s("CIDADE");
            b.issuer.address.uf = e.s("UF").left(2);
        }
        // Tests the slip's three-place code, not banco. It comes last so that the row's street and
        // complement replace what the steps above wrote; a null COBRANCA_REGISTRADA counts as not
        // registered.
        if (b.bankCode == u"399" && r.i("COBRANCA_REGISTRADA") == 0) {
            b.issuer.address.street = r.s("ENDERECO_CEDENTE");
            b.issuer.address.complement = r.s("COMPLEMENTO_CEDENTE");
        }
    }

    void agencia()
    {
        const Linha a(f.Q_AgenciaBoleto);
        // Taken once, before the query is closed at the end. Without an agency row all the fields
        // below become empty, which also wipes what the form held from the previous title.
        const bool ha = !f.Q_AgenciaBoleto.IsEmpty();
        const auto campo = [&](const char* c) { return ha ? a.s(c) : QString(); };
        b.issuer.agency = campo("CODIGO_AGENCIA_DEFAULT");
        b.issuer.agencyDigit = campo("DIGITO_AGENCIA_DEFAULT");
        b.issuer.correspondentAgency = campo("CODIGO_AGENCIA_CORRESPONDENTE");
        b.issuer.correspondentAgencyDigit = campo("DIGITO_AGENCIA_CORRESPONDENTE");
        b.issuer.correspondentAccount = campo("NUMERO_CONTA_CORRESPONDENTE");
        b.issuer.correspondentAccountDigit = campo("DIGITO_CONTA_CORRESPONDENTE");
        b.issuer.agencyPost = campo("POSTO_AGENCIA");
        f.V_PostoAgencia = b.issuer.agencyPost;
        // Six values in fixed order: an empty one still keeps its place between the bars, so a
        // reader can split by position.
        f.V_DadosAgenciaBoleto = QStringList { b.issuer.agency, b.issuer.agencyDigit,
            b.issuer.correspondentAgency, b.issuer.correspondentAgencyDigit, b.issuer.correspondentAccount,
            b.issuer.correspondentAccountDigit }
                                     .join(u'|');
        // PreencheTituloBoleto opened this query for this step alone; neither it nor the reader
        // above may be used for its values from here on.
        f.Q_AgenciaBoleto.Close();
    }

    void documento()
    {
        b.documentDate = r.data("DATA_EMISSAO");
        AjustaNomeArquivo(r.s("NUMERO_TITULO"), b.documentNumber);
        b.processingDate = ui::Now();
        const bool registrada = r.i("COBRANCA_REGISTRADA") == 1;
        // Without a wallet to print, some banks have a fixed one and the rest use CARTEIRA. Bank
        // 422 has its own only under METODO_H; otherwise it falls through to the column.
        if (r.nulo("CARTEIRA_IMPRESSAO")) {
            if (banco == 453)
                b.wallet = QStringLiteral("CS-46");
            else if (banco == 422 && f.Metodo_Faturamento == u"METODO_H")
                b.wallet = QStringLiteral("02");
            else if (banco == 399)
                b.wallet = registrada ? QStringLiteral("CSB") : QStringLiteral("CNR");
            else if (banco == 741)
                b.wallet = QStringLiteral("19");
            else
                b.wallet = r.s("CARTEIRA");
        } else if (banco == 741) {
            b.wallet = QStringLiteral("19");
        } else if (banco == 399 && r.i("TIPO_COBRANCA_CARTEIRA") == 0 && !r.nulo("COBRANCA_REGISTRADA")) {
            // Here a null COBRANCA_REGISTRADA is told apart from 0: only a filled one replaces the
            // printed wallet with CSB or CNR. In the branch above, null simply gives CNR.
            b.wallet = registrada ? QStringLiteral("CSB") : QStringLiteral("CNR");
        } else {
            b.wallet = r.s("CARTEIRA_IMPRESSAO");
        }
    }

    void valores()
    {
        using boleto::DecimosMilesimos;
        const QString& metodo = f.Metodo_Faturamento;
        // With option 2 the amount is printed as already updated with interest, fine and
        // deductions, so discount, rebate and interest are left unset.
        const bool atualizado = f.OpcaoValor == 2;
        b.amount = DecimosMilesimos(r.d("VALOR"));
        // The same VALOR_DESCONTO is a dated discount for most methods but a rebate for METODO_C,
        // METODO_H and METODO_E, of which only the last also gets a date.
        if (metodo != u"METODO_C" && metodo != u"METODO_H" && metodo != u"METODO_E") {
            if (!atualizado) {
                b.discountDate = r.data("DATA_DESCONTO");
                b.discount = DecimosMilesimos(r.d("VALOR_DESCONTO"));
            }
        } else if (!atualizado) {
            b.rebate = DecimosMilesimos(r.d("VALOR_DESCONTO"));
            if (metodo == u"METODO_E")
                b.rebateDate = r.data("DATA_DESCONTO");
        }
        if (!atualizado)
            b.interest = DecimosMilesimos(f.Calculo_Mora != u"METODO_C"
                    ? r.d("MORA_DIARIA")
                    : (r.d("VALOR") * r.d("MORA_DIARIA")).dividedBy(text::Decimal(100), 10));
    }

    void observacao()
    {
        // The form is reused from title to title, so these are reset before the early return
        // below; otherwise a title without an observation would keep the previous one's text and
        // flags.
        f.ObservacaoValorAbatimento = 0;
        f.ObservacaoDiasProtesto = 0;
        f.ObservacaoTitulo.clear();
        db::Query& q = f.Q_Observacao_Banco;
        q.Close();
        // The text is looked up under the correspondent bank when there is one, yet with the
        // title's default account in both cases.
        q.ParamByName(QStringLiteral("BANCO"))
            ->SetAsFloat(correspondente.isEmpty() ? f.Codigo_Banco : r.n("BANCO_CORRESPONDENTE"));
        q.ParamByName(QStringLiteral("SEQUENCIAL_CONTA_CORRENTE"))
            ->SetAsFloat(r.n("SEQ_CONTA_CORRENTE_DEFAULT"));
        q.Open();
        const Linha o(q);
        const bool ha = !q.IsEmpty() && !o.nulo("OBSERVACAO_BOLETO");
        f.V_ObservacaoBoleto = ha ? o.s("OBSERVACAO_BOLETO") : QString();
        if (!ha)
            return;
        // A blank line sets the observation apart from what stands above it on the slip, except
        // for correspondent 320.
        if (correspondente != u"320")
            b.instructions << QStringLiteral("  ");
        boleto::ValoresObservacao v;
        v.titulo = f.Seq_Titulo;
        v.codigoCliente = r.s("CODIGO_CLIENTE");
        v.codigoRepresentante = r.s("CODIGO_REPRESENTANTE");
        v.descontoAbatimento = r.d("DESCONTO_ABATIMENTO");
        v.valorMulta = r.d("VALOR_MULTA");
        v.multa = r.d("MULTA");
        v.moraDiaria = r.d("MORA_DIARIA");
        v.percentualMoraDiaria = r.d("PERCENTUAL_MORA_DIARIA");
        v.valorDesconto = r.d("VALOR_DESCONTO");
        v.desconto = r.d("DESCONTO");
        v.diasProtesto = r.s("DIAS_PROTESTO");
        // Passed on in ISO form, the first one the date replacer tries, so the result does not
        // depend on how the column writes its date as text.
        v.dataDesconto = r.nulo("DATA_DESCONTO") ? QString() : r.data("DATA_DESCONTO").toString(Qt::ISODate);
        v.dataProtesto = r.s("DATA_PROTESTO");
        // Read from the bank's observation row, not from the title's selection row like the values
        // above.
        v.variaveisPadrao = o.i("GERAR_OBS_PADRAO_VARIAVEIS") == 1;
        v.opcaoValor = f.OpcaoValor;
        const boleto::ObservacaoSubstituida s = boleto::SubstituiTagsObservacao(f.V_ObservacaoBoleto, v);
        // The flag outlives this step: sacados reads it to keep the rebate from appearing both in
        // the text and in its own field.
        f.ObservacaoValorAbatimento = s.carregaAbatimento ? 1 : 0;
        f.ObservacaoDiasProtesto = s.carregaDiasProtesto ? 1 : 0;
        f.ObservacaoTitulo = s.texto;
        b.instructions << s.texto;
        observacaoUsada = true;
    }

    void especieEInstrucoes()
    {
        // Any other text leaves the kind as the new slip had it, unless a branch below sets it;
        // those branches override the choice made here.
        const QString especie = r.s("ESPECIE_BOLETO").trimmed();
        if (especie == u"DM")
            b.kind = fiscal::SlipKind::CommercialDuplicate;
        else if (especie == u"DMI")
            b.kind = fiscal::SlipKind::CommercialDuplicateByIndication;
        const QString& metodo = f.Metodo_Faturamento;
        const bool atualizado = f.OpcaoValor == 2;
        const QString dois = QStringLiteral("  ");
        QStringList& l = b.instructions;
        if (metodo == u"METODO_B" && r.n("EMPRESA_LOCAL") == 1) {
            const Linha c(f.Q_DadosCedente);
            // The limit is exclusive: 300.00 still gets 20 days and 300.01 gets 5.
            l << dois
              << (r.d("VALOR") > text::Decimal(300)
                         ? QStringLiteral("PROTESTAR APOS 05 DIAS CORRIDOS DO VENCIMENTO")
                         : QStringLiteral("PROTESTAR APOS 20 DIAS CORRIDOS DO VENCIMENTO"))
              << dois
              << QStringLiteral("C.N.P.J./CEDENTE - ") + (f.Q_DadosCedente.IsEmpty() ? QString() : c.s("CGC"))
              << dois;
            // Makes up for the observation's blank and text: 2 + 5 + 1 lines with it and 5 + 2 + 1
            // without it, eight either way. Correspondent 320 has no such blank and comes to
            // seven.
            if (!observacaoUsada)
                l << dois << dois;
            l << QStringLiteral("(") + r.s("CODIGO_CLIENTE_REPRESENTANTE") + QStringLiteral(") (NF: ")
                    + numeroTexto(r.n("NOTA_SAIDA")) + QStringLiteral(")");
        } else if (metodo == u"METODO_H" && banco == 107) {
            b.kind = fiscal::SlipKind::Invoice;
            if (!atualizado)
                l << QStringLiteral("Após o vencimento cobrar R$")
                        + (r.d("VALOR") * r.d("MULTA"))
                              .format(QStringLiteral(",0.00"), text::FormatSettings {})
                        + QStringLiteral(" diários, referentes a mora.");
            l << QStringLiteral(
                "Crédito empenhado ao banco BBM o pagamento somente pode ser feito por este boleto.");
        } else if (metodo == u"METODO_E" && !observacaoUsada) {
            const QString multa
                = QStringLiteral("Apos o vencimento cobrar ") + r.s("MULTA") + QStringLiteral("%");
            // These fixed lines stand in for a missing bank observation. Bank 453 has its own
            // protest term, correspondent 320 gets nothing, and bank 1 gets the kind but no lines.
            if (banco == 453) {
                b.kind = fiscal::SlipKind::Invoice;
                if (!atualizado)
                    l << multa;
                l << QStringLiteral("Sujeito a protesto apos 05 dias do vencimento");
            } else if (correspondente != u"320") {
                b.kind = fiscal::SlipKind::Invoice;
                if (banco != 1) {
                    if (!atualizado)
                        l << multa;
                    l << QStringLiteral("***Ordem de pagamento nao quita o boleto***");
                    if (f.ObservacaoDiasProtesto != 1)
                        l << QStringLiteral("Sujeito a protesto apos 03 dias do vencimento");
                }
            }
        }
        // Added after whichever branch ran. When the stored lines are taken from the instructions,
        // only the first eight count, so these two can fall outside them.
        if (atualizado)
            l << QStringLiteral(
                "ESTE BOLETO DESTINA-SE A PAGAMENTO EXCLUSIVO ATÉ A DATA EXPRESSA NO CAMPO VENCIMENTO.")
              << QStringLiteral("VALOR COBRADO ATUALIZADO COM JUROS, MULTA E DEDUÇÕES DEVIDOS.");
    }

    void sacados()
    {
        fiscal::SlipParty& p = b.payer;
        p.name = r.s("NOME_CLIENTE");
        // Everything but "F", a null included, is treated as a company. Only a company's number
        // goes through the CNPJ formatting; an individual's is used as the column has it.
        if (r.s("TIPO_INSCRICAO") != u"F") {
            p.type = fiscal::PersonType::Company;
            p.document = FormataDigitosCNPJ(r.s("CNPJ_CLIENTE"));
        } else {
            p.type = fiscal::PersonType::Individual;
            p.document = r.s("CNPJ_CLIENTE");
        }
        p.address.street = r.s("ENDERECO");
        p.address.zip = r.s("CEP").left(8);
        p.address.district = r.s("BAIRRO");
        p.address.city = r.s("CIDADE");
        p.address.uf = r.s("UF").left(2);
        const bool descontoVendas = f.Q_Parametros.Active() && !f.Q_Parametros.IsEmpty()
            && Linha(f.Q_Parametros).s("DESCONTO_ABATIMENTO_BOLETO") == u"1";
        // The rebate goes here only if the parameter asks for it and the observation did not have
        // the rebate tag. This depends on observacao having run for the same title.
        b.instructionsRebate = descontoVendas && f.ObservacaoValorAbatimento != 1
            ? boleto::DecimosMilesimos(r.d("DESCONTO_ABATIMENTO"))
            : 0;
        // A title with a correspondent bank names its guarantor whatever the print option says.
        if (!correspondente.isEmpty() || r.i("IMPRIME_SACADOR_AVALISTA") == 1) {
            b.guarantor.name = r.s("SACADOR_AVALISTA");
            b.guarantor.document = boleto::FormataCNPJAvalista(r.s("SACADOR_AVALISTA_CNPJ"));
        }
        const db::Query& fin = f.Q_ParametrosFinanceiro;
        // Without a parameter row the slip keeps its default for the receipt instead of being set
        // to No.
        if (fin.Active() && !fin.IsEmpty())
            b.deliveryReceipt = Linha(fin).s("IMPRIME_COMPROVANTE_ENTREGA") == u"1"
                ? fiscal::DeliveryReceipt::Yes
                : fiscal::DeliveryReceipt::No;
    }

    void textosGravados()
    {
        f.LocalPagamentoTitulo = b.placeOfPayment.left(70);
        QStringList linhas;
        // When there is an observation, only its sentences are stored, not the fixed lines the
        // other steps added to the slip.
        if (!f.ObservacaoTitulo.trimmed().isEmpty()) {
            linhas = boleto::LinhasInstrucaoObservacao(f.ObservacaoTitulo);
        } else {
            // Reading past the end of the list gives an empty text, so eight lines are stored even
            // when the slip has fewer.
            for (int n = 0; n < 8; ++n)
                linhas << b.instructions.value(n).left(70);
        }
        f.LinhasInstrucaoTitulo = linhas;
    }
};

} // namespace

void TF_eDocImpressaoBoleto::AbreParametrosEmpresa(double empresa, double empresaLocal)
{
    // Closing first makes the reopening run with the new company. The fill reads these queries
    // without opening them, so this has to be called beforehand and again when the company
    // changes.
    for (db::Query* q : { &Q_Parametros, &Q_ParametrosFinanceiro }) {
        q->Close();
        q->ParamByName(QStringLiteral("CODIGO_EMPRESA"))->SetAsFloat(empresa);
        q->Open();
    }
    Q_DadosCedente.Close();
    // The issuer's data follow the local company, which may differ from the one the parameters
    // belong to.
    Q_DadosCedente.ParamByName(QStringLiteral("EMPRESA"))->SetAsFloat(empresaLocal);
    Q_DadosCedente.Open();
}

void TF_eDocImpressaoBoleto::RecusaTitulo(const QString& mensagem)
{
    // Both paths end in an exception, so this never returns, and callers go on as if the refused
    // case could not occur. From the receivable title's screen the message travels in the
    // exception; otherwise it is shown first and the abort carries none.
    if (ImpressaoBoletoPelaTelaTituloReceber)
        throw core::ModuleError(mensagem);
    ui::MessageDlg(mensagem, ui::mtError, ui::mbOK);
    throw ui::Abort();
}

void TF_eDocImpressaoBoleto::PreencheTituloBoleto()
{
    const Linha r(Q_Impressao_Boleto_Laser);
    Seq_Titulo = r.n("SEQUENCIAL_TITULO_RECEBER");
    Codigo_Banco = r.n("CODIGO_BANCO");
    // Kept as variants so that a missing correspondent stays null; as a number it would read as
    // bank 0.
    Banco_Correspondente = r.v("BANCO_CORRESPONDENTE");
    conta_correspondente = r.v("SEQ_CONTA_CORRESPONDENTE");
    // Cleared before any step that can refuse the title, so a failure does not leave the previous
    // title's number and typed line behind.
    NumeroBoletoTitulo.clear();
    LinhaDigitavelTitulo.clear();

    Q_AgenciaBoleto.Close();
    Q_AgenciaBoleto.ParamByName(QStringLiteral("SEQUENCIAL_CONTA_CORRENTE"))
        ->SetAsFloat(r.n("SEQ_CONTA_CORRENTE_DEFAULT"));
    Q_AgenciaBoleto.ParamByName(QStringLiteral("SEQ_CONTA_CORRESPONDENTE"))
        ->SetAsFloat(r.n("SEQ_CONTA_CORRESPONDENTE"));
    // Must be open before the fill, whose agencia step copies the row and closes the query.
    Q_AgenciaBoleto.Open();

    // The range's bank and account: the correspondent pair when the title has one.
    const bool temCorrespondente = !r.nulo("BANCO_CORRESPONDENTE");
    banco_NN = temCorrespondente ? r.n("BANCO_CORRESPONDENTE") : Codigo_Banco;
    sequencial_conta
        = temCorrespondente ? r.n("SEQ_CONTA_CORRESPONDENTE") : r.n("SEQ_CONTA_CORRENTE_DEFAULT");
    // Left open after the fill, because ConfiguracaoPix reads the same row for the QR code.
    Q_ParametrosCobranca.Close();
    Q_ParametrosCobranca.ParamByName(QStringLiteral("CODIGO_EMPRESA"))->SetAsFloat(r.n("EMPRESA_LOCAL"));
    Q_ParametrosCobranca.ParamByName(QStringLiteral("SEQUENCIAL_CONTA"))->SetAsFloat(sequencial_conta);
    Q_ParametrosCobranca.ParamByName(QStringLiteral("ID_ESPECIE_COBRANCA"))
        ->SetAsFloat(r.n("ID_ESPECIE_COBRANCA"));
    Q_ParametrosCobranca.Open();
    // A range with no number left gives no slip: the range's own message has said why.
    if (VerificaFaixaNossoNumero(banco_NN, sequencial_conta))
        RecusaTitulo(QStringLiteral("A faixa de nosso-número acabou! O boleto do título %1 não foi gerado.")
                         .arg(numeroTexto(Seq_Titulo)));
    // An account without charging parameters prints with type 0.
    TipoImpressaoBoleto
        = Q_ParametrosCobranca.IsEmpty() ? 0 : Linha(Q_ParametrosCobranca).i("IMPRIME_BOLETO");

    // Starts the title from a fresh configuration, so nothing of the previous slip remains. The
    // logo and the fill come later, as this assignment would overwrite them.
    BoletoTitulo = ConfiguracaoBoleto();
    UtilizaCobreBemX = r.i("UTILIZA_COBREBEMX") == 1;
    if (UtilizaCobreBemX) {
        // The account's slip object is the slip component here; its image folder must be set all
        // the same, and its banner is the slip's logo.
        const db::Query& fin = Q_ParametrosFinanceiro;
        QString pasta = fin.Active() && !fin.IsEmpty() ? Linha(fin).s("CAMINHO_IMAGENS_COBREBEMX").trimmed()
                                                       : QString();
        // The refusal throws, so the path is not empty below, and it comes before
        // NumeraTituloBoleto has taken a number for the title.
        if (pasta.isEmpty())
            RecusaTitulo(
                QStringLiteral("É necessário informar o caminho das imagens nos Parâmetros Financeiro! "));
        // Either kind of slash at the end is accepted: "C:/img" and "C:/img/" both lead to
        // "C:/img/BannerCBX.gif".
        if (!pasta.endsWith(u'/') && !pasta.endsWith(u'\\'))
            pasta += u'/';
        BoletoTitulo.logoFile = pasta + QStringLiteral("BannerCBX.gif");
    }

    // The values follow the order in which the struct declares its members. The slip is passed by
    // reference, so the steps write straight into BoletoTitulo.
    Preenchimento p { *this, r, BoletoTitulo, int(Codigo_Banco),
        Banco_Correspondente.isNull() ? QString() : numeroTexto(Banco_Correspondente.toDouble()) };
    // The order counts: cedente needs the bank code from localPagamento, especieEInstrucoes and
    // sacados need the outcome of observacao, and textosGravados copies the finished instructions.
    p.localPagamento();
    p.cedente();
    p.agencia();
    p.documento();
    p.valores();
    p.observacao();
    p.especieEInstrucoes();
    p.sacados();
    p.textosGravados();
}

void TF_eDocImpressaoBoleto::NumeraTituloBoleto()
{
    NumeroBoletoTitulo = GeraNossoNumero();
    if (UtilizaCobreBemX) {
        // For bank 104 the first character is dropped before the check below, so "1000" becomes
        // "000" and is refused.
        if (int(Codigo_Banco) == 104)
            NumeroBoletoTitulo.remove(0, 1);
        bool numero = false;
        const qlonglong valor = NumeroBoletoTitulo.trimmed().toLongLong(&numero);
        // A failed conversion also yields 0, hence the separate flag: blank or all zeros is
        // refused, while a number with letters in it passes.
        if (NumeroBoletoTitulo.trimmed().isEmpty() || (numero && valor == 0))
            RecusaTitulo(QStringLiteral("Nosso Número em branco ou Inválido (") + NumeroBoletoTitulo
                + QStringLiteral(")"));
    }
    // The number must be in the slip before the component receives it, and the typed line is read
    // only once the component has the title.
    BoletoTitulo.slipNumber = NumeroBoletoTitulo;
    gbBoleto().setTitle(BoletoTitulo);
    LinhaDigitavelTitulo = gbBoleto().typedLine();
}

std::optional<fiscal::PixRequest> TF_eDocImpressaoBoleto::ConfiguracaoPix(
    const QDateTime& agoraServidor) const
{
    const db::Query& pc = Q_ParametrosCobranca;
    // Only a charging row with QR_CODE_GERAR at 1 gives a request; a closed or empty query or a
    // null column gives none. The fill must have run for the current row, since much of the data
    // comes from BoletoTitulo.
    if (!pc.Active() || pc.IsEmpty() || Linha(pc).i("QR_CODE_GERAR") != 1)
        return std::nullopt;
    const Linha p(pc);
    const Linha r(Q_Impressao_Boleto_Laser);
    const fiscal::SlipTitle& b = BoletoTitulo;
    fiscal::PixRequest x;
    x.pixKey = p.s("QR_CODE_CHAVE_PIX");
    x.receiverName = b.issuer.name;
    // The fill sets the issuer's zip, city and state only for correspondent 320; for other titles
    // the row's columns supply them, each one on its own.
    x.receiverZip = b.issuer.address.zip.isEmpty() ? r.s("CEP_CEDENTE") : b.issuer.address.zip;
    x.receiverCity = b.issuer.address.city.isEmpty() ? r.s("CIDADE_CEDENTE") : b.issuer.address.city;
    x.receiverUf = b.issuer.address.uf.isEmpty() ? r.s("UF_CEDENTE") : b.issuer.address.uf;
    // The title's own bank without padding, so bank 107 is sent as "107" here although the slip
    // itself carries "237".
    x.bankCode = numeroTexto(Codigo_Banco);
    x.clientId = p.s("QR_CODE_CLIENT_ID");
    x.clientSecret = fiscal::Secret(p.s("QR_CODE_CLIENT_SECRET"));
    x.privateKeyFile = p.s("QR_CODE_CAMINHO_ARQ_KEY");
    x.certificateFile = p.s("QR_CODE_CAMINHO_CERTIFICADO");
    x.buyerDocument = b.payer.document;
    x.buyerName = b.payer.name;
    x.dueDate = b.dueDate;
    // Still in the slip's ten-thousandths, so 150.25 is handed over as 1502500.
    x.originalAmount = b.amount;
    x.expirySeconds = boleto::TempoExpiracaoPix(agoraServidor, b.dueDate);
    x.txid = r.s("QR_CODE_ID_TX");
    x.locationId = r.s("QR_CODE_ID_LOCATION");
    x.location = r.s("QR_CODE_LOCATION");
    return x;
}
