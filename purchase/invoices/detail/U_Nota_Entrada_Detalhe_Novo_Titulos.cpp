// The payable titles of the incoming-invoice detail form: adding due dates (advances, compensated
// receivables, a carrier's instalments or one title through the title forms), changing and deleting
// them, the events of the titles dataset and the small routines on titles.

#include <memory>
#include <optional>
#include <stdexcept>
#include <vector>

#include "frame/U_NORVA.h"
#include "framework/DetailGridComum.h"
#include "payables/titles/NotaEntradaTitulo.h"
#include "payables/titles/U_Titulo_Pagar.h"
#include "payables/titles/U_Titulo_Pagar_Detalhe.h"
#include "platform/core/Abort.h"
#include "platform/db/Field.h"
#include "platform/db/StoredProc.h"
#include "platform/db/Transaction.h"
#include "platform/text/Format.h"
#include "platform/ui/Dialogs.h"
#include "purchase/invoices/detail/U_Nota_Entrada_Detalhe_Novo.h"
#include "purchase/invoices/detail/U_Nota_Entrada_Detalhe_Novo_Financeiro.h"
#include "purchase/invoices/list/U_Nota_Entrada_Novo.h"
#include "purchase/invoices/rules/ParcelasTituloEntrada.h"
#include "purchase/invoices/subforms/U_Nota_Entrada_Detalhe_Titulo_Adiantamento.h"
#include "purchase/invoices/subforms/U_Nota_Entrada_Detalhe_Titulos_Compensacao.h"

using text::Decimal;

namespace {

constexpr QLatin1StringView kChaveTitulo { "SEQUENCIAL_TITULO_PAGAR" };

// The first column of the first row as a decimal; 0 when there is no row or it is null.
Decimal decimal(db::Query& q)
{
    // Opens the query itself, so callers hand it over closed and with its parameters set.
    q.Open();
    return q.IsEmpty() ? Decimal() : q.Fields(0)->AsDecimal();
}

// Gives a null value when the dataset lacks the column, so one helper serves datasets with
// different column lists; numeroDe turns that null into 0.
QVariant valorDe(const db::Dataset& d, const char* campo)
{
    const db::Field* f = d.FindField(QString::fromLatin1(campo));
    return f ? f->Value() : QVariant();
}

double numeroDe(const db::Dataset& d, const char* campo)
{
    return valorDe(d, campo).toDouble();
}

// What the invoice's due dates paid, all of them or only those whose title carries no tax row.
Decimal somaVencimentos(double nota, bool semTributo)
{
    // The join with the title is there for the tax condition added below; it also leaves out a due
    // date whose title does not exist. NVL turns a sum over no rows into 0.
    auto q = NovaQuery({ "SELECT /*PRG #1753*/ NVL(SUM(VN.VALOR_PAGO), 0) VALOR",
                           "  FROM NORVA_MAT.VENCIMENTOS_NOTA VN, NORVA_FIN.TITULO_PAGAR T",
                           " WHERE VN.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA",
                           "   AND T.SEQUENCIAL_TITULO_PAGAR = VN.SEQUENCIAL_TITULO_PAGAR" },
        { { "SEQUENCIAL_NOTA_ENTRADA", nota } });
    // NVL lets a title without a tax key pass as 0. With 700.00 paid on an ordinary title and
    // 50.00 on a tax title, semTributo gives 700.00, while the full sum is 750.00.
    if (semTributo)
        q->SQL().Add(QStringLiteral("   AND NVL(T.SEQUENCIAL_TRIBUTACAO_ENTRADA, 0) = 0"));
    return decimal(*q);
}

// The species of the invoice's entry category that the user may use; 0 when none.
double especieCategoria(const QVariant& categoria)
{
    // The result 0 covers two cases that the callers treat alike: the category has no species, or
    // the user is not listed for it. The user name is trimmed and both sides are compared in upper
    // case, so the case in which it was stored does not matter.
    auto q = NovaQuery({ "SELECT /*PRG #1753*/ C.SEQUENCIAL_ESPECIE_TITULO",
                           "  FROM NORVA_MAT.CATEGORIA_NOTA_ENTRADA C, NORVA_FIN.ESPECIE_TITULO_USUARIO U",
                           " WHERE C.SEQUENCIAL_CATEGORIA_ENTRADA = :SEQUENCIAL_CATEGORIA_ENTRADA",
                           "   AND U.ID_ESPECIE_TITULO = C.SEQUENCIAL_ESPECIE_TITULO",
                           "   AND UPPER(U.USUARIO) = :USUARIO" },
        { { "SEQUENCIAL_CATEGORIA_ENTRADA", categoria.toDouble() },
            { "USUARIO", RetornaUsuario().trimmed().toUpper() } });
    q->Open();
    return q->IsEmpty() ? 0 : q->Fields(0)->AsFloat();
}

// The title number the server gives a title of the invoice.
QString numeroTitulo(const db::Dataset& nota)
{
    // The company's COMPLEMENTO_TITULO setting and the invoice's own complement both go to the
    // procedure, which returns the finished number; nothing is composed here.
    const QVariant empresa = valorDe(nota, "CODIGO_EMPRESA");
    const QVariant complemento = BuscaValorCampo(QStringLiteral("NORVA_MAT.PARAMETRO_MATERIAIS"),
        QStringLiteral("COMPLEMENTO_TITULO"), QStringLiteral("CODIGO_EMPRESA"), QString(), empresa);
    db::StoredProc sp(QString::fromLatin1(kDataBase));
    sp.SetStoredProcName(QStringLiteral("NORVA_FIN.COMPLEMENTO_TITULO"));
    sp.AddParam(QStringLiteral("P_SEQUENCIAL_NOTA_ENTRADA"), db::ParamDirection::Input, db::ParamType::Float)
        ->SetValue(valorDe(nota, "SEQUENCIAL_NOTA_ENTRADA"));
    sp.AddParam(QStringLiteral("P_COMPLEMENTO_TITULO"), db::ParamDirection::Input, db::ParamType::String)
        ->SetValue(complemento.toString());
    sp.AddParam(QStringLiteral("p_numero_complemento"), db::ParamDirection::Input, db::ParamType::String)
        ->SetValue(valorDe(nota, "NUMERO_COMPLEMENTO").toString());
    db::Param* numero = sp.AddParam(
        QStringLiteral("P_COMPLEMENTO_TITULO_NUMERO"), db::ParamDirection::Output, db::ParamType::String);
    // The output parameter has its value only after this call. It is owned by sp, so the text is
    // taken out before sp goes out of scope.
    sp.ExecProc();
    return numero->AsString();
}

// Null, empty and blank values count as missing. A stored 0 does not, because its text is "0".
bool vazio(const QVariant& v)
{
    return v.isNull() || v.toString().trimmed().isEmpty();
}

// What the title forms read of the invoice while they are open over one of its due dates.
class NotaDoTitulo : public titulos::NotaEntradaTitulo {
public:
    explicit NotaDoTitulo(TF_Nota_Entrada_Detalhe_Novo& form)
        : m_form(form)
    {
    }
    // The title forms can read these eight columns and no others. Another name, a closed dataset
    // or an empty one gives a null value instead of an error.
    QVariant valorNota(const QString& coluna) const override
    {
        static const QStringList colunas = { QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"),
            QStringLiteral("CODIGO_EMPRESA"), QStringLiteral("CODIGO_FORNECEDOR"),
            QStringLiteral("CODIGO_CLIENTE"), QStringLiteral("VALOR_TOTAL"), QStringLiteral("NOTA_ENTRADA"),
            QStringLiteral("SEQUENCIAL_CATEGORIA_ENTRADA"), QStringLiteral("ESPECIE") };
        const db::Query& nota = m_form.Lista.Q_Nota_Entrada;
        if (!colunas.contains(coluna) || !nota.Active() || nota.IsEmpty())
            return {};
        return valorDe(nota, coluna.toLatin1().constData());
    }
    QString flag() const override { return m_form.exibicao.flag; }
    // Gives "S" when the payment term supplied a due date and an empty text otherwise;
    // adicionaTituloManual sets the flag before it shows the title form.
    QString InsereDataVencimentoTitulo() const override
    {
        return m_form.exibicao.InsereDataVencimentoTitulo ? QStringLiteral("S") : QString();
    }

private:
    // A reference, not a copy: the form must outlive this object, and the title forms see the
    // invoice as it is at the moment they ask.
    TF_Nota_Entrada_Detalhe_Novo& m_form;
};

} // namespace

// True lets the caller go on to create titles. It is false, after a warning that lists the taxes,
// when the invoice has a withheld tax that must produce a payable title and the invoice's company
// has no row in TIPO_IMPOSTO_TITULO for that tax.
bool DetalheNotaFinanceiro::Valida_GeracaoTitPagar_ImpostosRetidos(double sequencialNotaEntrada)
{
    // Grouped by tax, so a tax with several rows on the invoice appears once in the warning. The
    // presence of a row is enough to block, whatever its amount.
    auto q = NovaQuery(
        { "SELECT /*PRG #1753*/ T.CODIGO_TIPO_IMPOSTO, I.DESCRICAO, SUM(T.IMPOSTO_CREDITADO) "
          "IMPOSTO_CREDITADO",
            "  FROM NORVA_MAT.TRIBUTACAO_ENTRADA T, NORVA_FIS.TIPO_IMPOSTO I, NORVA_MAT.NOTA_ENTRADA N",
            " WHERE I.CODIGO_TIPO_IMPOSTO = T.CODIGO_TIPO_IMPOSTO",
            "   AND N.SEQUENCIAL_NOTA_ENTRADA = T.SEQUENCIAL_NOTA_ENTRADA",
            "   AND T.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA", "   AND I.RETENCAO_FONTE = 1",
            "   AND I.GERA_TITULO_PAGAR = 1",
            "   AND NOT EXISTS (SELECT 1 FROM NORVA_FIS.TIPO_IMPOSTO_TITULO TT",
            "                    WHERE TT.CODIGO_TIPO_IMPOSTO = T.CODIGO_TIPO_IMPOSTO",
            "                      AND TT.CODIGO_EMPRESA = N.CODIGO_EMPRESA)",
            " GROUP BY T.CODIGO_TIPO_IMPOSTO, I.DESCRICAO" },
        { { "SEQUENCIAL_NOTA_ENTRADA", sequencialNotaEntrada } });
    q->Open();
    if (q->IsEmpty())
        return true;
    QString texto
        = QStringLiteral("Configure os parâmetros para Geração do Título a Pagar Em Detalhes do Cadastro "
                         "Tipo Imposto!\rTipo Imposto: ");
    for (q->First(); !q->Eof(); q->Next())
        texto += QLatin1Char('\r') + q->FieldByName(QStringLiteral("CODIGO_TIPO_IMPOSTO"))->AsString()
            + QLatin1Char('-') + q->FieldByName(QStringLiteral("DESCRICAO"))->AsString();
    ui::dialogHost().message(ui::mtWarning, QStringLiteral("Atenção"), texto, ui::dialogResults(ui::mbOK));
    return false;
}

// Adds what is still due on the invoice. The order of the steps matters: the header is saved
// before rows refer to it, advances are linked before the remainder is worked out because they
// lower it, and the compensation is linked last because it needs the key of the title.
void DetalheNotaFinanceiro::b_add_vencimentoClick(ui::Component*)
{
    if (!b_add_vencimento.Enabled())
        return;
    m_form.Totais.verificaDivergenciaRateioItem();
    db::Query& nota = m_form.Lista.Q_Nota_Entrada;
    const double chave = m_form.chaveNota();
    if (!Valida_GeracaoTitPagar_ImpostosRetidos(chave))
        return;
    m_form.exibicao.flag = QStringLiteral("Adiciona");
    // The header is saved first, since the titles created below refer to the invoice by its key
    // and the queries read its stored row.
    m_form.gravaCabecalho();
    Q_Empenho.Close();
    // The supplier comes from the edit box, where a text that is no number counts as 0. The rows
    // found here supply the commitment that preencheTituloManual writes on the title.
    Q_Empenho.ParamByName(QStringLiteral("CODIGO_FORNECEDOR"))->SetAsFloat(m_form.DBEdit1.Text().toDouble());
    Q_Empenho.Open();

    Decimal total = Decimal::fromVariant(nota.FieldValues(QStringLiteral("VALOR_TOTAL"))).value_or(Decimal());
    // An ICMS transfer invoice can have a zero total; the transfer value then takes its place in
    // every calculation below. A null total has already been turned into zero.
    if (total.isZero() && m_form.regrasCategoria.NFE_transferenciaICMS == 1)
        total = Decimal::fromDouble(m_form.ValorNotaTransferenciaICMS(chave));
    // Must run before the remainder is computed, since an advance linked here can raise the sum
    // already paid.
    ofereceAdiantamentos(total);

    // Tax titles are left out of the paid sum here, unlike in ofereceAdiantamentos, which counts
    // every due date. The withheld taxes are taken off separately further down.
    const auto restante = ParcelasTituloEntrada::restante(total, somaVencimentos(chave, true));
    // By now the header has been saved and advances may have been linked; the refusal only stops
    // the compensation and the creation of a title.
    if (restante.recusa != ParcelasTituloEntrada::Restante::Recusa::Nenhuma) {
        ui::MessageDlg(ParcelasTituloEntrada::mensagem(restante.recusa), ui::mtWarning, ui::mbOK);
        return;
    }
    const int compensacao = BuscaValorCampo(QStringLiteral("NORVA_FIN.PARAMETROS"),
        QStringLiteral("UTILIZA_COMPENSACAO_FINANCEIRA"), QStringLiteral("CODIGO_EMPRESA"), QString(),
        RetornaEmpresaAtual())
                                .toInt();
    // Reset here because ofereceCompensacao has several early returns that leave it untouched, and
    // ligaCompensacao chooses its statement by it.
    m_form.exibicao.InseriuCompensacao = false;
    // An invoice with a nonzero DEVOLUCAO is not offered receivables. List 3 is not cleared for it
    // either, which does no harm because the flag is false and the list is then not read.
    if (m_form.numeroNota("DEVOLUCAO") == 0)
        ofereceCompensacao(compensacao);

    // Two kinds of withheld tax count: those that make no payable title, and those that make one
    // and are also marked for the financial value. With 30.00 of the first kind, 20.00 of the
    // second and 10.00 of a tax that makes a title without that mark, retido is 50.00.
    auto qRetido = NovaQuery(
        { "SELECT /*PRG #1753*/ NVL(SUM(T.IMPOSTO_CREDITADO), 0) VALOR",
            "  FROM NORVA_MAT.TRIBUTACAO_ENTRADA T, NORVA_FIS.TIPO_IMPOSTO I",
            " WHERE I.CODIGO_TIPO_IMPOSTO = T.CODIGO_TIPO_IMPOSTO",
            "   AND T.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA", "   AND I.RETENCAO_FONTE = 1",
            "   AND ((I.GERA_TITULO_PAGAR = 1 AND I.CONSIDERA_VALOR_FINANCEIRO = 1)",
            "        OR I.GERA_TITULO_PAGAR = 0)" },
        { { "SEQUENCIAL_NOTA_ENTRADA", numeroDe(nota, "SEQUENCIAL_NOTA_ENTRADA") } });
    const Decimal retido = decimal(*qRetido);

    double chaveTitulo = 0;
    // When nothing positive is left after the withheld tax, no title is created and chaveTitulo
    // stays 0; the steps after this block still run.
    if (ParcelasTituloEntrada::liquido(restante.valor, retido) > Decimal()) {
        const double local = empresaLocal();
        const double fornecedor = fornecedorTitulo();
        m_form.reabreComChave(Q_VerificaTransportadora);
        // The carrier's setting decides between a plan of instalments inserted in the database and
        // one title completed in the title form. The plan leaves chaveTitulo at 0, so
        // ligaCompensacao falls back on the current row of the list, where geraParcelasFrete has
        // put the cursor on the last title.
        if (Q_VerificaTransportadora.FieldByName(QStringLiteral("GERA_TITULO_FRETE_AUTO"))->AsFloat() != 0)
            geraParcelasFrete(restante.valor, retido, fornecedor, local);
        else
            chaveTitulo = adicionaTituloManual(total, restante.valor, retido, fornecedor, local);
    }
    if (compensacao == 1)
        ligaCompensacao(chaveTitulo);
    // AtualizaValorRessarcimento and Verifica_Vencimento edit the invoice through MainTable, so it
    // must point to the invoice again when this method ends.
    m_form.MainTable = &nota;
    abreTitulos();
    // Clears the mark that adicionaTituloManual sets when it takes a saved title back. Left on,
    // the next deletion would bypass the title form's own routine.
    m_form.exibicao.nao_gravou_detalhe = false;
    m_form.Identificacao.habilitaDesabilitaCampos();
}

// Links the settled advances of the purchase orders without asking, then offers what is left in a
// dialog. Nothing happens when the due dates already cover the total.
void DetalheNotaFinanceiro::ofereceAdiantamentos(const Decimal& total)
{
    db::Query& nota = m_form.Lista.Q_Nota_Entrada;
    const double chave = m_form.chaveNota();
    // Tax titles count here as well. With a total of 1000.00 and 1000.00 paid the method ends;
    // with 999.99 paid it goes on.
    if (!(somaVencimentos(chave, false) < total))
        return;
    // The dialog is built before it is known to be needed, because its dataset is the one
    // IncluiAdiantamentoOrdemCompra works on. The callback it receives reloads the title list.
    TF_Nota_Entrada_Detalhe_Titulo_Adiantamento dialogo(nullptr, chave, [this] { abreTitulos(); });
    db::Query& adiantamentos = dialogo.Q_Titulo_Adiantamento;
    adiantamentos.ParamByName(QStringLiteral("CGC_FORNECEDOR"))
        ->SetAsString(nota.FieldValues(QStringLiteral("CGC_FORNECEDOR")).toString());
    adiantamentos.ParamByName(QStringLiteral("CODIGO_EMPRESA"))->SetAsFloat(numeroDe(nota, "CODIGO_EMPRESA"));
    adiantamentos.Open();
    m_form.IncluiAdiantamentoOrdemCompra(
        adiantamentos, m_form.Documentos.Q_Ordem_Compra_Entregue, total.toDouble(), chave);
    // The sum is read again because the automatic links may have covered the total. IsEmpty looks
    // at the unfiltered list, so a dialog with no advances to offer is not shown.
    if (somaVencimentos(chave, false) < total && !adiantamentos.IsEmpty())
        dialogo.ShowModal();
}

void DetalheNotaFinanceiro::ofereceCompensacao(int compensacao)
{
    db::Query& nota = m_form.Lista.Q_Nota_Entrada;
    // Cleared before the first return, so that no choice made for an earlier invoice remains in
    // list 3, which ligaCompensacao matches under CHAVE 3.
    LimpaClausulaIn(3);
    if (compensacao != 1)
        return;
    // GREATEST keeps a negative balance from hiding an open one: balances of 100.00 and -30.00 sum
    // to 100.00, not 70.00. Titles with a settlement date are left out.
    auto aberto = NovaQuery(
        { "SELECT /*PRG #1753*/ "
          "NVL(SUM(GREATEST(NORVA_FIN.PKG_TITULO_RECEBER.VALOR_ABERTO(T.SEQUENCIAL_TITULO_RECEBER),"
          " 0)), 0) VALOR",
            "  FROM NORVA_FIN.TITULO_RECEBER T", " WHERE T.CODIGO_CLIENTE = :CODIGO_CLIENTE",
            "   AND T.DATA_BAIXA IS NULL" },
        { { "CODIGO_CLIENTE", numeroDe(nota, "CODIGO_CLIENTE_FORNECEDOR") } });
    if (!(decimal(*aberto) > Decimal()))
        return;
    if (ui::MessageDlg(QStringLiteral("Existem Títulos a Receber abertos a compensar. Deseja utiliza-los?"),
            ui::mtConfirmation, ui::mbYesNo)
        != ui::mrYes)
        return;
    TF_Nota_Entrada_Detalhe_Titulos_Compensacao dialogo(nullptr);
    dialogo.SetCaption(QStringLiteral("Adicionar Títulos a Receber"));
    dialogo.vSequencialNotaEntrada = m_form.chaveNota();
    db::Query& titulos = dialogo.Q_Titulo_Compensacao;
    titulos.ParamByName(QStringLiteral("CODIGO_CLIENTE"))
        ->SetAsFloat(numeroDe(nota, "CODIGO_CLIENTE_FORNECEDOR"));
    titulos.ParamByName(QStringLiteral("CODIGO_EMPRESA"))->SetAsFloat(numeroDe(nota, "CODIGO_EMPRESA"));
    titulos.ParamByName(QStringLiteral("MOEDA"))->SetAsFloat(numeroDe(nota, "CODIGO_INDICE"));
    titulos.Open();
    // This query also receives the company and the currency, while the sum above looked at the
    // client alone, so it can be empty although the sum was positive.
    if (titulos.IsEmpty())
        return;
    dialogo.ShowModal();
    // Kept for ligaCompensacao: when true it attaches the receivables of list 3 to the title,
    // otherwise it copies the links the invoice already has.
    m_form.exibicao.InseriuCompensacao = dialogo.InseriuCompensacao == 1;
}

// Finds the local company of the title in three steps: the setting of the current company, then
// the user's row in PARAMETRO_LOCAL_COBRANCA for the invoice's company, and last the current
// company itself.
double DetalheNotaFinanceiro::empresaLocal()
{
    const QVariant empresa = RetornaEmpresaAtual();
    const QVariant local = BuscaValorCampo(QStringLiteral("NORVA_FIN.PARAMETROS"),
        QStringLiteral("CODIGO_EMPRESA_LOCAL_TIT_PAGAR"), QStringLiteral("CODIGO_EMPRESA"), QString(),
        empresa);
    // A stored 0 is a value and is used as it is; only null or blank goes on to the next step.
    if (!vazio(local))
        return local.toDouble();
    auto q = NovaQuery(
        { "SELECT /*PRG #1753*/ P.CODIGO_EMPRESA_LOCAL", "  FROM NORVA_FIN.PARAMETRO_LOCAL_COBRANCA P",
            " WHERE P.USUARIO = :USUARIO", "   AND P.CODIGO_EMPRESA = :CODIGO_EMPRESA" },
        { { "USUARIO", RetornaUsuario().trimmed() },
            { "CODIGO_EMPRESA", numeroDe(m_form.Lista.Q_Nota_Entrada, "CODIGO_EMPRESA") } });
    q->Open();
    return q->IsEmpty() ? empresa.toDouble() : q->Fields(0)->AsFloat();
}

// Without a supplier code on the invoice its client is used, provided that the client has a
// relationship of type 3. Otherwise the user is told and Abort leaves the whole click handler, so
// neither a title nor a compensation link follows.
double DetalheNotaFinanceiro::fornecedorTitulo()
{
    db::Query& nota = m_form.Lista.Q_Nota_Entrada;
    const double fornecedor = numeroDe(nota, "CODIGO_FORNECEDOR");
    if (fornecedor != 0)
        return fornecedor;
    const double cliente = numeroDe(nota, "CODIGO_CLIENTE");
    auto q = NovaQuery(
        { "SELECT /*PRG #1753*/ E.CODIGO_ENTIDADE",
            "  FROM NORVA_VEN.ENTIDADE E, NORVA_VEN.RELACIONAMENTO_ENTIDADE R, NORVA_VEN.TIPO_ENTIDADE T",
            " WHERE E.CODIGO_ENTIDADE = :CODIGO_CLIENTE", "   AND R.ID_ENTIDADE = E.ID_ENTIDADE",
            "   AND T.CODIGO_TIPO_ENTIDADE = R.CODIGO_TIPO_ENTIDADE", "   AND T.CODIGO_TIPO_ENTIDADE = 3" },
        { { "CODIGO_CLIENTE", cliente } });
    q->Open();
    if (q->IsEmpty()) {
        ui::MessageDlg(QStringLiteral("Atenção! Este cliente não é um fornecedor!"), ui::mtWarning, ui::mbOK);
        throw ui::Abort();
    }
    return cliente;
}

// Creates the carrier's whole instalment plan in one transaction, with a single commit after the
// last instalment. A user without the species of the category is refused before any sequence
// number is drawn.
void DetalheNotaFinanceiro::geraParcelasFrete(
    const Decimal& restante, const Decimal& retido, double fornecedor, double local)
{
    db::Query& nota = m_form.Lista.Q_Nota_Entrada;
    if (especieCategoria(valorDe(nota, "SEQUENCIAL_CATEGORIA_ENTRADA")) == 0) {
        ui::MessageDlg(
            QStringLiteral("Espécie de Título não permitida para o usuário! Por favor, verifique!"),
            ui::mtWarning, ui::mbOK);
        throw ui::Abort();
    }
    db::Query& plano = Q_VerificaTransportadora;
    // Copied out first because the amounts are worked out over the whole plan at once. parcelas,
    // valores and the rows of plano share one order, and the loop below pairs them by position.
    std::vector<ParcelasTituloEntrada::Parcela> parcelas;
    for (plano.First(); !plano.Eof(); plano.Next())
        parcelas.push_back({ plano.FieldByName(QStringLiteral("NUMERO"))->AsInteger(),
            plano.FieldByName(QStringLiteral("PERCENTUAL"))->AsDecimal(),
            plano.FieldByName(QStringLiteral("DIAS_VENCIMENTO"))->AsInteger() });
    const std::vector<Decimal> valores = ParcelasTituloEntrada::valores(parcelas, restante, retido);
    const QDateTime entrada = nota.FieldValues(QStringLiteral("DATA_ENTRADA")).toDateTime();

    // One block serves every instalment with new parameter values. It selects from the company's
    // parameters and the invoice, so a missing row would insert nothing and raise no error by
    // itself; the ROWCOUNT test turns that case into an error.
    auto gera = NovaQuery({ "BEGIN /*PRG #1753*/", "  INSERT INTO NORVA_FIN.TITULO_PAGAR",
        "    (SEQUENCIAL_TITULO_PAGAR, CODIGO_FORNECEDOR, DATA_EMISSAO, DATA_VENCIMENTO_ORIGINAL, "
        "DATA_VENCIMENTO,",
        "     VALOR, NUMERO_TITULO, CODIGO_EMPRESA, SEQUENCIAL_NOTA_ENTRADA, CODIGO_EMPRESA_LOCAL, MULTA,",
        "     MORA_DIARIA, DESCONTO, VALOR_PAGO, ABATIMENTO, DESPESAS, DESCONTO_DIARIO, JUROS_MULTA, "
        "JUROS_MORA,",
        "     SEQUENCIAL_ESPECIE_TITULO, ORIGEM, CODIGO_INDICE, NUMERO_TITULO_BANCO)",
        "  SELECT :SEQUENCIAL_TITULO_PAGAR, :CODIGO_FORNECEDOR, :DATA_EMISSAO, :DATA_VENCIMENTO_ORIGINAL,",
        "         :DATA_VENCIMENTO, :VALOR, :NUMERO_TITULO, :CODIGO_EMPRESA, :SEQUENCIAL_NOTA_ENTRADA,",
        "         :CODIGO_EMPRESA_LOCAL, 0, 0, 0, 0, 0, 0, 0, 0, 0, M.SEQUENCIAL_ESPECIE_DEFAULT, 'M',",
        "         N.CODIGO_INDICE, '.'", "    FROM NORVA_MAT.PARAMETRO_MATERIAIS M, NORVA_MAT.NOTA_ENTRADA N",
        "   WHERE M.CODIGO_EMPRESA = :CODIGO_EMPRESA",
        "     AND N.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA;", "  IF SQL%ROWCOUNT = 0 THEN",
        "    RAISE_APPLICATION_ERROR(-20001, 'Parâmetros de materiais da empresa não encontrados!');",
        "  END IF;", "END;" });
    db::Transaction transacao(Q_Titulo_Pagar.database());
    for (size_t i = 0; i < parcelas.size(); ++i) {
        // Puts the plan on the row of this instalment, because ULTIMA_PARCELA and the approval
        // criterion are read from it below. For i = 2 it goes to the first row and two further,
        // the row that parcelas[2] came from.
        plano.First();
        plano.MoveBy(static_cast<int>(i));
        const double titulo = ProximoSequencial(QStringLiteral("NORVA_FIN.SQ_TITULO_PAGAR"));
        // The days count from the entry date, which is also the issue date of the title: an entry
        // on 10 March with 30 days falls due on 9 April.
        const QDateTime vencimento = entrada.addDays(parcelas[i].diasVencimento);
        auto p = [&gera](const char* nome) { return gera->ParamByName(QString::fromLatin1(nome)); };
        p("SEQUENCIAL_TITULO_PAGAR")->SetAsFloat(titulo);
        p("CODIGO_FORNECEDOR")->SetAsFloat(fornecedor);
        p("DATA_EMISSAO")->SetAsDateTime(entrada);
        p("DATA_VENCIMENTO_ORIGINAL")->SetAsDateTime(vencimento);
        p("DATA_VENCIMENTO")->SetAsDateTime(vencimento);
        p("VALOR")->SetAsDecimal(valores[i]);
        p("NUMERO_TITULO")->SetAsString(numeroTitulo(nota));
        p("CODIGO_EMPRESA")->SetAsFloat(numeroDe(nota, "CODIGO_EMPRESA"));
        p("SEQUENCIAL_NOTA_ENTRADA")->SetAsFloat(numeroDe(nota, "SEQUENCIAL_NOTA_ENTRADA"));
        p("CODIGO_EMPRESA_LOCAL")->SetAsFloat(local);
        gera->ExecSQL();

        const int ultima = plano.FieldByName(QStringLiteral("ULTIMA_PARCELA"))->AsInteger();
        // Instalment 1 of a plan with several is approved at once, if the criterion is S. With
        // ULTIMA_PARCELA 3, number 1 is approved while 2 and 3 are not; a plan with a single
        // instalment gets no approval here.
        const bool aprova = plano.FieldByName(QStringLiteral("CRITERIO_APROVACAO_PARCELAS"))->AsString()
                == QLatin1String("S")
            && parcelas[i].numero == 1 && ultima > 1;
        // The cost call is made for each title. The approval lines, when wanted, go between it and
        // the closing END, so the text is a complete block only after the last Add.
        auto custo = NovaQuery({ "BEGIN /*PRG #1753*/",
            "  NORVA_MAT.PKG_NOTA_ENTRADA_CUSTO.GERA_CUSTO_TITULO_PAGAR(:SEQUENCIAL_NOTA_ENTRADA,"
            ":SEQUENCIAL_TITULO_PAGAR);" });
        // The UPDATE must stay between the two replication calls. It skips a title whose approval
        // is already A.
        if (aprova)
            for (const char* linha : { "  NORVA.PKG_RPL.ENABLE_REPLICATION_MODE;",
                     "  UPDATE NORVA_FIN.TITULO_PAGAR SET SITUACAO_APROVACAO = 'A'",
                     "   WHERE SEQUENCIAL_TITULO_PAGAR = :SEQUENCIAL_TITULO_PAGAR",
                     "     AND NVL(SITUACAO_APROVACAO, ' ') <> 'A';",
                     "  NORVA.PKG_RPL.DISABLE_REPLICATION_MODE;" })
                custo->SQL().Add(QString::fromUtf8(linha));
        custo->SQL().Add(QStringLiteral("END;"));
        custo->ParamByName(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"))
            ->SetAsFloat(numeroDe(nota, "SEQUENCIAL_NOTA_ENTRADA"));
        custo->ParamByName(QStringLiteral("SEQUENCIAL_TITULO_PAGAR"))->SetAsFloat(titulo);
        custo->ExecSQL();
    }
    // Committed before the list is reopened. Last then leaves the cursor on the final row of the
    // list, which ligaCompensacao uses when it receives no title key.
    transacao.commit();
    abreTitulos();
    Q_Titulo_Pagar.Last();
}

// Prepares one title for the net remainder and hands it to the user in the title form. Gives the
// key of the title, or 0 when a title saved beforehand had to be taken back. The species and the
// payment term are checked before the title form is created, so a refusal has nothing to undo.
double DetalheNotaFinanceiro::adicionaTituloManual(
    const Decimal& total, const Decimal& restante, const Decimal& retido, double fornecedor, double local)
{
    db::Query& nota = m_form.Lista.Q_Nota_Entrada;
    const QVariant empresaNota = valorDe(nota, "CODIGO_EMPRESA");
    // Either species is enough: that of the category, or the company's default if the user may use
    // it. The title is refused only when both fail.
    if (especieCategoria(valorDe(nota, "SEQUENCIAL_CATEGORIA_ENTRADA")) == 0) {
        const QVariant padrao = BuscaValorCampo(QStringLiteral("NORVA_MAT.PARAMETRO_MATERIAIS"),
            QStringLiteral("SEQUENCIAL_ESPECIE_DEFAULT"), QStringLiteral("CODIGO_EMPRESA"), QString(),
            empresaNota);
        auto q = NovaQuery(
            { "SELECT /*PRG #1753*/ U.ID_ESPECIE_TITULO", "  FROM NORVA_FIN.ESPECIE_TITULO_USUARIO U",
                " WHERE U.ID_ESPECIE_TITULO = :ID_ESPECIE_TITULO", "   AND UPPER(U.USUARIO) = :USUARIO" },
            { { "ID_ESPECIE_TITULO", padrao.toDouble() },
                { "USUARIO", RetornaUsuario().trimmed().toUpper() } });
        q->Open();
        if (q->IsEmpty()) {
            ui::MessageDlg(QStringLiteral("Espécie de Título não permitida para o usuário! Verifique!"),
                ui::mtError, ui::mbOK);
            throw ui::Abort();
        }
    }

    // The payment term's date, read before anything is created: one that cannot be read is refused.
    QString condicao;
    // List 70 is emptied even if nothing is added to it, then filled with the SEQUENCIAL_PEDIDO of
    // each return bulletin. When the invoice has both bulletins and purchase orders, the bulletins
    // decide the date.
    LimpaClausulaIn(70);
    db::Query& boletins = m_form.Documentos.Q_BO;
    if (boletins.Active() && !boletins.IsEmpty()) {
        for (boletins.First(); !boletins.Eof(); boletins.Next())
            InsereClausulaIn(70, boletins.FieldValues(QStringLiteral("SEQUENCIAL_PEDIDO")));
        m_form.BuscaVencimentoCondicaoPagamento(0, condicao);
    } else if (m_form.Documentos.Q_Ordem_Compra_Entregue.Active()
        && !m_form.Documentos.Q_Ordem_Compra_Entregue.IsEmpty()) {
        m_form.BuscaVencimentoCondicaoPagamento(1, condicao);
    }
    // There are three cases: a blank term leaves the date unset, a readable one sets it, and an
    // unreadable one stops the operation.
    std::optional<QDate> dataCondicao;
    if (!condicao.trimmed().isEmpty()) {
        dataCondicao = ParcelasTituloEntrada::dataCondicao(condicao);
        if (!dataCondicao) {
            ui::MessageDlg(ParcelasTituloEntrada::mensagemDataInvalida(condicao), ui::mtWarning, ui::mbOK);
            throw ui::Abort();
        }
    }

    // The order of these declarations matters. Objects are destroyed in reverse, so the title form
    // goes first, then the registration, and last the view of the invoice that the registration
    // was built on.
    NotaDoTitulo notaAberta(m_form);
    const titulos::RegistroNotaEntrada registro(notaAberta);
    TF_Titulo_Pagar titulos(nullptr);
    // The query text is kept before AtivaBlocosSQL can change it further down.
    titulos.SQL_INICIAL_Filtro = titulos.Q_TituloPagar.SQL().Text();
    titulos.Q_Empresa.Open();
    db::Query& q = titulos.Q_TituloPagar;
    q.Close();
    q.ParamByName(QStringLiteral("CHAVE"))->SetAsFloat(1);
    q.ParamByName(QStringLiteral("EMPRESA"))->SetAsFloat(0);
    q.ParamByName(QStringLiteral("USUARIO"))->SetAsString(RetornaUsuario());
    // With all three set to S, no title is left out for being open, settled or overdue.
    for (const char* p : { "ABERTO", "LIQUIDADO", "VENCIDO" })
        q.ParamByName(QString::fromLatin1(p))->SetAsString(QStringLiteral("S"));
    q.Open();
    titulos.titulo = true;
    q.Insert();
    // Insert has already given the row its key, since no line here sets it. It is kept because the
    // dataset is reopened on it further down and because it is the method's result.
    const double chave = q.FieldByName(kChaveTitulo)->AsFloat();
    q.FieldByName(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"))
        ->SetValue(valorDe(nota, "SEQUENCIAL_NOTA_ENTRADA"));
    q.FieldByName(QStringLiteral("CODIGO_EMPRESA"))->SetValue(empresaNota);
    q.FieldByName(QStringLiteral("CODIGO_EMPRESA_LOCAL"))->SetAsFloat(local);

    db::Query& parametros = titulos.Q_ParametrosFinanceiro;
    parametros.Close();
    parametros.ParamByName(QStringLiteral("CODIGO_EMPRESA"))->SetValue(empresaNota);
    parametros.ParamByName(QStringLiteral("DATA_ENTRADA"))
        ->SetAsDateTime(nota.FieldValues(QStringLiteral("DATA_ENTRADA")).toDateTime());
    parametros.Open();
    // The entry date is the starting minimum. When the company sets minimum days above zero, the
    // date worked out by the parameter query, which received the entry date, takes over.
    QDate minimo = nota.FieldValues(QStringLiteral("DATA_ENTRADA")).toDate();
    if (!parametros.IsEmpty()
        && parametros.FieldByName(QStringLiteral("DIAS_MINIMO_VENCIMENTO"))->AsFloat() > 0)
        minimo = parametros.FieldByName(QStringLiteral("DATA_VENCIMENTO"))->AsDateTime().date();
    // NotaDoTitulo passes this on to the title form, so it is set before the form is shown.
    m_form.exibicao.InsereDataVencimentoTitulo = dataCondicao.has_value();
    const QDate vencimento = ParcelasTituloEntrada::vencimento(minimo, dataCondicao);

    // The title's value is the remainder net of the withheld tax. The full total goes along only
    // as the base of the discount.
    preencheTituloManual(
        titulos, total, ParcelasTituloEntrada::liquido(restante, retido), fornecedor, vencimento);

    TF_Titulo_Pagar_Detalhe& detalhe = titulos.detalhe();
    // The shortcut goes here and the button and the menu entry are hidden below: the user
    // completes this one title and is not offered another from the form.
    detalhe.Novo1.SetShortCut(ui::ShortCut {});
    bool gravado = false;
    // With this setting the title is stored before the user sees it, and the form then edits the
    // stored row. Without it the form receives the row still unposted.
    if (BuscaConfiguracao(QStringLiteral("insere_titulo_automatico_nf")).toInt() == 1) {
        // A title without a positive value is cancelled, not stored; gravado stays false, so there
        // is nothing to take back afterwards.
        if (!(q.FieldByName(QStringLiteral("VALOR"))->AsDecimal() > Decimal())) {
            q.Cancel();
        } else {
            q.Post();
            // The cached row is sent and committed first, and CommitUpdates then clears the cache.
            // In the other order a failed commit would leave the row neither stored nor pending.
            db::Transaction transacao(q.database());
            q.ApplyUpdates();
            transacao.commit();
            q.CommitUpdates();
            gravado = true;
            // The query was opened on another key; it is opened again on the new title, with the
            // block CRITERIO-01 switched on, so that the form edits the row as the database holds
            // it.
            q.Close();
            q.ParamByName(QStringLiteral("CHAVE"))->SetAsFloat(chave);
            AtivaBlocosSQL(q, { QStringLiteral("CRITERIO-01") }, true);
            q.Open();
            q.Edit();
            const QVariant inicio = BuscaConfiguracao(QStringLiteral("Data_Sistema_Custo_NE"));
            const QVariant entrada = nota.FieldValues(QStringLiteral("DATA_ENTRADA"));
            // Cost is recorded from the configured start date on: with a start of 1 January, an
            // entry on that day counts and one on 31 December does not. The total must be positive
            // because the statement divides by it.
            if (!inicio.isNull() && !entrada.isNull() && !(inicio.toDateTime() > entrada.toDateTime())
                && total > Decimal()) {
                // The order's share of the invoice is applied to the title: an order of 400.00
                // with index 1, on an invoice of 1000.00 with a title of 500.00, gives 400 / 1000
                // * 500 = 200.00. A missing or zero index counts as 1, and ROWNUM limits the
                // insert to one row.
                auto custo = NovaQuery(
                    { "INSERT /*PRG #1753*/ INTO NORVA_FIN.CUSTO_TITULO_PAGAR",
                        "  (SEQUENCIAL_TITULO_PAGAR, CODIGO_OBJETO_CUSTO, CODIGO_EMPENHO, VALOR)",
                        "SELECT TI.SEQUENCIAL_TITULO_PAGAR, EM.CODIGO_OBJETO_CUSTO, OC.CODIGO_EMPENHO,",
                        "       ROUND(OC.VALOR_TOTAL * DECODE(NVL(NORVA_FIN.VALOR_INDICE(ID.CODIGO_INDICE,",
                        "             NF.DATA_EMISSAO), 0), 0, 1, NORVA_FIN.VALOR_INDICE(ID.CODIGO_INDICE,",
                        "             NF.DATA_EMISSAO)) / :VALOR_TOTAL * TI.VALOR, 2)",
                        "  FROM NORVA_FIN.TITULO_PAGAR TI, NORVA_MAT.NOTA_ENTRADA NF,",
                        "       NORVA_MAT.ORDEM_COMPRA_ENTREGUE OE, NORVA_MAT.ORDEM_COMPRA OC,",
                        "       NORVA_FIN.INDICE ID, NORVA_FIS.EMPRESA EM",
                        " WHERE TI.SEQUENCIAL_TITULO_PAGAR = :SEQUENCIAL_TITULO_PAGAR",
                        "   AND NF.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA",
                        "   AND OE.SEQUENCIAL_NOTA_ENTRADA = NF.SEQUENCIAL_NOTA_ENTRADA",
                        "   AND OC.ANO_ORDEM_COMPRA = OE.ANO_ORDEM_COMPRA",
                        "   AND OC.NUMERO_ORDEM_COMPRA = OE.NUMERO_ORDEM_COMPRA",
                        "   AND ID.CODIGO_INDICE(+) = OC.CODIGO_INDICE",
                        "   AND EM.CODIGO_EMPRESA = TI.CODIGO_EMPRESA",
                        "   AND EM.CODIGO_OBJETO_CUSTO IS NOT NULL", "   AND OC.CODIGO_EMPENHO IS NOT NULL",
                        "   AND ROWNUM = 1" },
                    { { "SEQUENCIAL_TITULO_PAGAR", chave },
                        { "SEQUENCIAL_NOTA_ENTRADA", numeroDe(nota, "SEQUENCIAL_NOTA_ENTRADA") } });
                // Passed as a Decimal, apart from the keys above, so the divisor does not go
                // through a floating-point value.
                custo->ParamByName(QStringLiteral("VALOR_TOTAL"))->SetAsDecimal(total);
                custo->ExecSQL();
            }
        }
    }
    detalhe.AtivaOuDesativa = true;
    detalhe.B_Novo.SetVisible(false);
    detalhe.Novo1.SetVisible(false);
    detalhe.Novo1.SetEnabled(false);
    // The origin was written by preencheTituloManual and decides later how the title is deleted,
    // so the form must not change it.
    detalhe.RG_Origem.SetReadOnly(true);
    detalhe.RG_Origem.SetEnabled(false);
    detailgrid::MostraModal(detalhe, detalhe.MainTable);
    // A title already saved that the person then left unsaved in the title form is taken back.
    if (gravado && detalhe.nao_gravou) {
        m_form.MainTable = &nota;
        abreTitulos();
        // The list has just been reloaded, so the cursor must be put on the new title: the
        // deletion works on the current row and would otherwise reach another one. If the title is
        // not listed, nothing is deleted.
        if (Q_Titulo_Pagar.Locate(kChaveTitulo, chave)) {
            // Makes excluiTituloPeloFormulario delete the title directly in a transaction, not
            // through the title form's own deletion.
            m_form.exibicao.nao_gravou_detalhe = true;
            // The delete handler returns at once while its button is disabled, and the scroll
            // event may have left it so. The state is therefore set by the invoice's credit rule
            // first.
            b_exclui_vencimento.SetEnabled(m_form.regrasCategoria.v_credito_icms_ativo_permanente == 0);
            b_exclui_vencimentoClick(&b_exclui_vencimento);
        }
        // With 0 the caller knows that no new title remains.
        return 0;
    }
    return chave;
}

// Fills the row that the caller has inserted and does not post it. The caller posts it when
// automatic saving is on; otherwise that is left to the title form.
void DetalheNotaFinanceiro::preencheTituloManual(TF_Titulo_Pagar& titulos, const Decimal& total,
    const Decimal& valor, double fornecedor, const QDate& vencimento)
{
    db::Query& nota = m_form.Lista.Q_Nota_Entrada;
    db::Query& q = titulos.Q_TituloPagar;
    auto campo = [&q](const char* nome) { return q.FieldByName(QString::fromLatin1(nome)); };

    Decimal desconto;
    Decimal percentual;
    db::Query& parametros = m_form.Q_Parametros;
    if (!parametros.Active())
        parametros.Open();
    // A discount is looked for only when this setting is 1. The highest contractual discount among
    // the items of the return bulletins is taken, not an average, and it is 0 when there are no
    // items.
    if (const db::Field* f = parametros.FindField(QStringLiteral("GERA_DESC_TIT_ACORDO_COMERCIAL"));
        f && f->AsFloat() == 1) {
        auto taxa
            = NovaQuery({ "SELECT /*PRG #1753*/ NVL(MAX(IP.DESCONTO_CONTRATUAL), 0) DESCONTO_CONTRATUAL",
                            "  FROM NORVA_VEN.ITEM_PEDIDO IP, NORVA_VEN.BOLETIM_OCORRENCIA_DEV_ITEM BI,",
                            "       NORVA_VEN.BOLETIM_OCORRENCIA_DEV B",
                            " WHERE BI.ID_BOLETIM_OCORRENCIA_DEV = B.ID_BOLETIM_OCORRENCIA_DEV",
                            "   AND IP.SEQUENCIAL_ITEM_PEDIDO = BI.SEQUENCIAL_ITEM_PEDIDO",
                            "   AND B.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA" },
                { { "SEQUENCIAL_NOTA_ENTRADA", numeroDe(nota, "SEQUENCIAL_NOTA_ENTRADA") } });
        taxa->Open();
        if (!taxa->IsEmpty()) {
            percentual = taxa->Fields(0)->AsDecimal();
            // This amount serves only to tell whether there is a discount: 3 percent of 1500.00
            // makes 45.00, which is above zero, and the title then receives the 3 with the type %,
            // not the 45.00.
            desconto = (percentual * total).dividedBy(Decimal(100), 2);
        }
    }
    campo("CODIGO_FORNECEDOR")->SetAsFloat(fornecedor);
    campo("DATA_EMISSAO")->SetValue(nota.FieldValues(QStringLiteral("DATA_ENTRADA")));
    campo("DATA_VENCIMENTO_ORIGINAL")->SetAsDateTime(vencimento.startOfDay());
    campo("DATA_VENCIMENTO")->SetAsDateTime(vencimento.startOfDay());
    campo("ORIGEM")->SetAsString(QStringLiteral("M"));
    campo("VALOR")->SetAsDecimal(valor);
    campo("NUMERO_TITULO_BANCO")->SetAsString(QStringLiteral("."));
    // Q_Empenho was opened for the supplier in b_add_vencimentoClick. When it found nothing, the
    // commitment keeps what the insert gave it.
    if (Q_Empenho.Active() && !Q_Empenho.IsEmpty())
        campo("CODIGO_EMPENHO")->SetValue(Q_Empenho.FieldValues(QStringLiteral("CODIGO_EMPENHO")));
    campo("CODIGO_INDICE")->SetValue(valorDe(nota, "CODIGO_INDICE"));
    if (desconto > Decimal()) {
        campo("DESCONTO")->SetAsDecimal(percentual);
        const QDate hoje = RetornaDataHoraServidor().date();
        // The discount date does not fall before today: with a due date of 10 May and today being
        // 20 May it becomes 20 May. Today comes from the server, so the clock of the workstation
        // does not matter.
        campo("DATA_DESCONTO")->SetAsDateTime((vencimento > hoje ? vencimento : hoje).startOfDay());
        campo("DESC_TIPO_DESCONTO")->SetAsString(QStringLiteral("%"));
    }
    campo("DESCRICAO_INDICE")->SetValue(valorDe(nota, "DESCRICAO_INDICE"));
    campo("NUMERO_TITULO")->SetAsString(numeroTitulo(nota));
    campo("RAZAO_SOCIAL_FORNECEDOR")
        ->SetValue(BuscaValorCampo(QStringLiteral("NORVA_MAT.FORNECEDOR"), QStringLiteral("RAZAO_SOCIAL"),
            QStringLiteral("CODIGO_FORNECEDOR"), QString(), fornecedor));
}

// Connects the invoice's compensated receivables with the title. It runs whenever the company uses
// compensation, whether or not receivables were chosen this time.
void DetalheNotaFinanceiro::ligaCompensacao(double chaveTitulo)
{
    double titulo = chaveTitulo;
    // Without a key from the caller, as after freight instalments, the current row of the title
    // list stands in.
    if (titulo == 0 && Q_Titulo_Pagar.Active() && !Q_Titulo_Pagar.IsEmpty())
        titulo = Q_Titulo_Pagar.FieldByName(kChaveTitulo)->AsFloat();
    const double chave = m_form.chaveNota();
    // The receivables chosen just now have their rows already and only need the title; list 3
    // limits the UPDATE to them.
    if (m_form.exibicao.InseriuCompensacao) {
        auto q = NovaQuery({ "UPDATE /*PRG #1753*/ NORVA_MAT.NOTA_ENTRADA_COMPENSACAO",
                               "   SET SEQUENCIAL_TITULO_PAGAR = :SEQUENCIAL_TITULO_PAGAR",
                               " WHERE SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA",
                               "   AND SEQUENCIAL_TITULO_RECEBER IN (SELECT NUMERO FROM NORVA.CLAUSULA_IN",
                               "                                      WHERE CHAVE = 3)" },
            { { "SEQUENCIAL_TITULO_PAGAR", titulo }, { "SEQUENCIAL_NOTA_ENTRADA", chave } });
        q->ExecSQL();
    } else {
        // Gives the new title the receivables the invoice was linked to before. With 10 and 11
        // linked to title 1, title 2 receives one row for each, DISTINCT dropping repeats. NOT
        // EXISTS makes a second run for title 2 add nothing.
        auto q = NovaQuery(
            { "INSERT /*PRG #1753*/ INTO NORVA_MAT.NOTA_ENTRADA_COMPENSACAO",
                "  (ID_NOTA_ENTRADA_COMPENSACAO, SEQUENCIAL_NOTA_ENTRADA, SEQUENCIAL_TITULO_RECEBER,",
                "   SEQUENCIAL_TITULO_PAGAR)",
                "SELECT DISTINCT NULL, C.SEQUENCIAL_NOTA_ENTRADA, C.SEQUENCIAL_TITULO_RECEBER,",
                "       :SEQUENCIAL_TITULO_PAGAR", "  FROM NORVA_MAT.NOTA_ENTRADA_COMPENSACAO C",
                " WHERE C.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA",
                "   AND NOT EXISTS (SELECT 1 FROM NORVA_MAT.NOTA_ENTRADA_COMPENSACAO X",
                "                    WHERE X.SEQUENCIAL_NOTA_ENTRADA = C.SEQUENCIAL_NOTA_ENTRADA",
                "                      AND X.SEQUENCIAL_TITULO_PAGAR = :SEQUENCIAL_TITULO_PAGAR)" },
            { { "SEQUENCIAL_TITULO_PAGAR", titulo }, { "SEQUENCIAL_NOTA_ENTRADA", chave } });
        q->ExecSQL();
    }
    abreCompensacao();
}

// Opens the title form's query on the selected title, with the user's name as a parameter. False
// means that no row came back; both callers then report a missing right and do not open the title.
bool DetalheNotaFinanceiro::abreTituloAtual(TF_Titulo_Pagar& titulos)
{
    titulos.SQL_INICIAL_Filtro = titulos.Q_TituloPagar.SQL().Text();
    titulos.Q_Empresa.Open();
    db::Query& q = titulos.Q_TituloPagar;
    q.Close();
    q.ParamByName(QStringLiteral("CHAVE"))->SetAsFloat(Q_Titulo_Pagar.FieldByName(kChaveTitulo)->AsFloat());
    q.ParamByName(QStringLiteral("EMPRESA"))->SetAsFloat(0);
    q.ParamByName(QStringLiteral("USUARIO"))->SetAsString(RetornaUsuario());
    for (const char* p : { "ABERTO", "LIQUIDADO", "VENCIDO" })
        q.ParamByName(QString::fromLatin1(p))->SetAsString(QStringLiteral("S"));
    q.Open();
    return !q.IsEmpty();
}

// The carrier query is reopened on each call, so the answer belongs to the invoice now shown and
// not to the one opened before.
bool DetalheNotaFinanceiro::freteAutomatico()
{
    m_form.reabreComChave(Q_VerificaTransportadora);
    return Q_VerificaTransportadora.FieldByName(QStringLiteral("GERA_TITULO_FRETE_AUTO"))->AsFloat() != 0;
}

void DetalheNotaFinanceiro::b_modifica_vencimentoClick(ui::Component*)
{
    if (!b_modifica_vencimento.Enabled() || !Q_Titulo_Pagar.Active() || Q_Titulo_Pagar.IsEmpty())
        return;
    m_form.exibicao.flag = QStringLiteral("Modifica");
    NotaGeradaPorImportacao = false;
    {
        // These objects live in their own block, so the title form and its registration are gone
        // before the list is reloaded below.
        NotaDoTitulo notaAberta(m_form);
        const titulos::RegistroNotaEntrada registro(notaAberta);
        TF_Titulo_Pagar titulos(nullptr);
        if (abreTituloAtual(titulos)) {
            TF_Titulo_Pagar_Detalhe& detalhe = titulos.detalhe();
            detalhe.B_Novo.SetVisible(false);
            detalhe.Novo1.SetVisible(false);
            detalhe.Novo1.SetEnabled(false);
            detalhe.Novo1.SetShortCut(ui::ShortCut {});
            detalhe.RG_Origem.SetReadOnly(true);
            detalhe.RG_Origem.SetEnabled(false);
            const QString sit = m_form.situacao();
            // Tells the title form to treat the invoice as closed when its situation begins with
            // C, F or R, and for automatic freight titles in any situation. The carrier query runs
            // only when the situation has not already decided it.
            detalhe.v_nota_entrada_fechado = sit.startsWith(QLatin1Char('C'))
                || sit.startsWith(QLatin1Char('F')) || sit.startsWith(QLatin1Char('R')) || freteAutomatico();
            titulos.B_Altera.Click();
        } else {
            ui::MessageDlg(QStringLiteral("Usuário não possui direitos para alterar este vencimento !"),
                ui::mtInformation, ui::mbOK);
        }
    }
    m_form.MainTable = &m_form.Lista.Q_Nota_Entrada;
    abreTitulos();
}

void DetalheNotaFinanceiro::b_exclui_vencimentoClick(ui::Component*)
{
    if (!b_exclui_vencimento.Enabled() || !Q_Titulo_Pagar.Active() || Q_Titulo_Pagar.IsEmpty())
        return;
    // Off while the deletion runs, so that a second click ends at the test above. fimExclusao sets
    // it again after success and after failure.
    b_exclui_vencimento.SetEnabled(false);
    try {
        // The block gathers titles tied to the invoice directly and titles tied to it through a
        // due date. The first half leaves out titles that have a due date, so no title comes from
        // both halves.
        if (freteAutomatico()) {
            // Every freight instalment goes at once; advances and tax titles are only unlinked.
            auto q = NovaQuery(
                { "BEGIN /*PRG #1753*/", "  FOR T IN (SELECT X.SEQUENCIAL_TITULO_PAGAR, X.ORIGEM",
                    "              FROM (SELECT VT.SEQUENCIAL_TITULO_PAGAR, VT.ORIGEM, VT.DATA_VENCIMENTO",
                    "                      FROM NORVA_FIN.V_TITULO_PAGAR VT",
                    "                     WHERE VT.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA",
                    "                       AND NOT EXISTS (SELECT 1 FROM NORVA_MAT.VENCIMENTOS_NOTA V",
                    "                          WHERE V.SEQUENCIAL_TITULO_PAGAR = VT.SEQUENCIAL_TITULO_PAGAR)",
                    "                    UNION ALL",
                    "                    SELECT VT.SEQUENCIAL_TITULO_PAGAR, VT.ORIGEM, VT.DATA_VENCIMENTO",
                    "                      FROM NORVA_FIN.V_TITULO_PAGAR VT, NORVA_MAT.VENCIMENTOS_NOTA V",
                    "                     WHERE V.SEQUENCIAL_TITULO_PAGAR = VT.SEQUENCIAL_TITULO_PAGAR",
                    "                       AND V.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA) X",
                    "             ORDER BY X.DATA_VENCIMENTO) LOOP", "    IF T.ORIGEM IN ('A', 'T') THEN",
                    "      UPDATE NORVA_FIN.TITULO_PAGAR SET SEQUENCIAL_NOTA_ENTRADA = NULL",
                    "       WHERE SEQUENCIAL_TITULO_PAGAR = T.SEQUENCIAL_TITULO_PAGAR;",
                    "      DELETE FROM NORVA_MAT.VENCIMENTOS_NOTA",
                    "       WHERE SEQUENCIAL_TITULO_PAGAR = T.SEQUENCIAL_TITULO_PAGAR",
                    "         AND SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA;", "    ELSE",
                    "      DELETE FROM NORVA_FIN.TITULO_PAGAR",
                    "       WHERE SEQUENCIAL_TITULO_PAGAR = T.SEQUENCIAL_TITULO_PAGAR;", "    END IF;",
                    "  END LOOP;", "END;" },
                { { "SEQUENCIAL_NOTA_ENTRADA", m_form.chaveNota() } });
            q->ExecSQL();
            abreTitulos();
        } else {
            const QString origem = Q_Titulo_Pagar.FieldByName(QStringLiteral("ORIGEM"))->AsString();
            // The same split by origin as in the block above, applied to the selected title alone.
            if (origem != QLatin1String("A") && origem != QLatin1String("T"))
                excluiTituloPeloFormulario();
            else
                desvinculaTitulo(origem);
        }
    } catch (...) {
        // The button and the compensation list are brought up to date before the error goes on to
        // the caller.
        fimExclusao();
        throw;
    }
    fimExclusao();
}

void DetalheNotaFinanceiro::excluiTituloPeloFormulario()
{
    // Taken before the deletion, after which the row is gone and the cursor may stand on another
    // title.
    const QVariant tributacao = Q_Titulo_Pagar.FieldValues(QStringLiteral("SEQUENCIAL_TRIBUTACAO_ENTRADA"));
    {
        NotaDoTitulo notaAberta(m_form);
        const titulos::RegistroNotaEntrada registro(notaAberta);
        TF_Titulo_Pagar titulos(nullptr);
        if (abreTituloAtual(titulos)) {
            titulos.v_origem = QStringLiteral("O");
            TF_Titulo_Pagar_Detalhe& detalhe = titulos.detalhe();
            // The reclassification notice is sent from inside the deletion, so both ways of
            // deleting below receive the same hook.
            const auto gancho = [this](bool exclusao) { m_form.EnviaReclassificacao(exclusao); };
            // A title being taken back by adicionaTituloManual is deleted directly in a
            // transaction, with Cancela handed over as well. A deletion the user asked for goes
            // through the title form's ExcluiRegistro.
            if (m_form.exibicao.nao_gravou_detalhe) {
                detailgrid::ExcluiEmTransacao(Q_Titulo_Pagar, gancho, [this] { m_form.Cancela(); });
                Q_Titulo_Pagar.CommitUpdates();
            } else {
                detalhe.OnCommit = gancho;
                detalhe.ExcluiRegistro(Q_Titulo_Pagar);
            }
        } else {
            ui::MessageDlg(QStringLiteral("Usuário não possui direitos para excluir este vencimento !"),
                ui::mtInformation, ui::mbOK);
        }
    }
    // Commits inside the block, so its effect cannot be rolled back from here. It uses the tax key
    // kept from before the deletion.
    auto bloco = NovaQuery({ "BEGIN",
        " norva_fin.pkg_titulo_pagar.atualizaimpostotitulodatapgto(:p_sequencial_nota_entrada,"
        ":p_seq_tributacao_entrada,:p_codigo_empresa) ;",
        "  COMMIT; ", "END;" });
    bloco->ParamByName(QStringLiteral("p_sequencial_nota_entrada"))->SetAsFloat(m_form.chaveNota());
    bloco->ParamByName(QStringLiteral("p_seq_tributacao_entrada"))->SetValue(tributacao);
    // The list can be empty by now if its last title was deleted; the company is then passed as
    // null.
    bloco->ParamByName(QStringLiteral("p_codigo_empresa"))
        ->SetValue(Q_Titulo_Pagar.IsEmpty() ? QVariant()
                                            : Q_Titulo_Pagar.FieldValues(QStringLiteral("CODIGO_EMPRESA")));
    bloco->ExecSQL();
    m_form.MainTable = &m_form.Lista.Q_Nota_Entrada;
    abreTitulos();
    m_form.Identificacao.habilitaDesabilitaCampos();
}

void DetalheNotaFinanceiro::desvinculaTitulo(const QString& origem)
{
    // Confirmation is asked for advances alone; a title of origin T is unlinked without a
    // question.
    if (origem == QLatin1String("A")
        && ui::MessageDlg(QStringLiteral("Deseja DESVINCULAR o título de adiantamento da Nota?"),
               ui::mtConfirmation, ui::mbYesNo)
            != ui::mrYes)
        return;
    const double titulo = Q_Titulo_Pagar.FieldByName(kChaveTitulo)->AsFloat();
    const QVariant fornecedor = Q_Titulo_Pagar.FieldValues(QStringLiteral("CODIGO_FORNECEDOR"));
    // The link on the title and the due-date row must go together. With only the first removed,
    // somaVencimentos would still count the title as paid on this invoice.
    db::Transaction transacao(Q_Titulo_Pagar.database());
    auto desliga
        = NovaQuery({ "UPDATE /*PRG #1753*/ Norva_Fin.Titulo_Pagar", "   SET sequencial_nota_entrada = NULL",
                        " WHERE sequencial_titulo_pagar = :sequencial_titulo_pagar" },
            { { "sequencial_titulo_pagar", titulo } });
    desliga->ExecSQL();
    auto apaga = NovaQuery({ "DELETE /*PRG #1753*/ FROM norva_mat.vencimentos_nota",
                               " WHERE sequencial_nota_entrada = :sequencial_nota_entrada",
                               "   AND codigo_fornecedor = :codigo_fornecedor",
                               "   AND sequencial_titulo_pagar = :sequencial_titulo_pagar" },
        { { "sequencial_nota_entrada", m_form.chaveNota() }, { "sequencial_titulo_pagar", titulo } });
    apaga->ParamByName(QStringLiteral("codigo_fornecedor"))->SetValue(fornecedor);
    apaga->ExecSQL();
    transacao.commit();
    abreTitulos();
}

// Common ending of every deletion. With no title left the button stays off; otherwise the ICMS
// credit rule decides its state, so a deletion cannot enable it where that rule forbids it.
void DetalheNotaFinanceiro::fimExclusao()
{
    if (Q_Titulo_Pagar.Active() && !Q_Titulo_Pagar.IsEmpty())
        b_exclui_vencimento.SetEnabled(m_form.regrasCategoria.v_credito_icms_ativo_permanente == 0);
    if (tbsTituloReceber.TabVisible())
        abreCompensacao();
}

void DetalheNotaFinanceiro::view_Titulo_PagarDblClick(ui::Component*)
{
    // A double click does what the change button does, and nothing while that button is disabled.
    if (b_modifica_vencimento.Enabled())
        b_modifica_vencimento.Click();
}

void DetalheNotaFinanceiro::Q_Titulo_PagarAfterOpen(db::Dataset& DataSet)
{
    // Each column is looked up and skipped when the query does not have it. The format shows
    // 1234.5 with a thousands separator and two decimals.
    for (const char* campo : { "VALOR", "VALOR_TITULO", "VALOR_PAGO", "VALOR_TOTAL", "DESPESAS", "ABATIMENTO",
             "DESCONTO", "MULTA", "MORA_DIARIA" })
        if (db::Field* f = DataSet.FindField(QString::fromLatin1(campo)))
            f->SetDisplayFormat(QStringLiteral(",0.00"));
}

void DetalheNotaFinanceiro::Q_Titulo_CompensacaoAfterOpen(db::Dataset& DataSet)
{
    for (const char* campo : { "VALOR", "VALOR_ABERTO", "MULTA", "MORA_DIARIA", "VALOR_COMPENSADO" })
        if (db::Field* f = DataSet.FindField(QString::fromLatin1(campo)))
            f->SetDisplayFormat(QStringLiteral(",0.00"));
}

// Gives a title inserted in the list its starting values from the invoice. The key is drawn from
// the sequence here, so an insert that is cancelled leaves a gap in the numbers.
void DetalheNotaFinanceiro::Q_Titulo_PagarAfterInsert(db::Dataset& DataSet)
{
    db::Query& nota = m_form.Lista.Q_Nota_Entrada;
    // The titles list shows only some of a title's columns: what it lacks is left to the title form.
    auto poe = [&DataSet](const char* nome, const QVariant& valor) {
        if (db::Field* f = DataSet.FindField(QString::fromLatin1(nome)))
            f->SetValue(valor);
    };
    poe("SEQUENCIAL_TITULO_PAGAR", ProximoSequencial(QStringLiteral("NORVA_FIN.SQ_TITULO_PAGAR")));
    poe("SEQUENCIAL_NOTA_ENTRADA", valorDe(nota, "SEQUENCIAL_NOTA_ENTRADA"));
    poe("CODIGO_EMPRESA", m_form.valorNota("CODIGO_EMPRESA"));
    poe("CODIGO_FORNECEDOR", m_form.valorNota("CODIGO_FORNECEDOR"));
    poe("DATA_EMISSAO", m_form.valorNota("DATA_ENTRADA"));
    poe("CODIGO_INDICE", 1.0);
    poe("ORIGEM", QStringLiteral("M"));
    poe("VALOR", valorDe(nota, "VALOR_TOTAL"));
    const QString numero = m_form.textoNota("NOTA_ENTRADA");
    const QVariant complemento = m_form.valorNota("NUMERO_COMPLEMENTO");
    // Invoice 120 with complement 125 becomes "120 a 125"; without a complement the number stays
    // "120". The bank number below takes the plain invoice number in both cases.
    poe("NUMERO_TITULO",
        complemento.isNull() ? numero : numero + QStringLiteral(" a ") + complemento.toString());
    poe("NUMERO_TITULO_BANCO", numero);
    if (Q_Empenho.Active() && !Q_Empenho.IsEmpty())
        poe("CODIGO_EMPENHO", Q_Empenho.FieldValues(QStringLiteral("CODIGO_EMPENHO")));
    auto especie = NovaQuery({ "SELECT /*PRG #1753*/ C.SEQUENCIAL_ESPECIE_TITULO",
                                 "  FROM NORVA_MAT.CATEGORIA_NOTA_ENTRADA C, NORVA_FIN.ESPECIE_TITULO E",
                                 " WHERE E.SEQUENCIAL_ESPECIE_TITULO = C.SEQUENCIAL_ESPECIE_TITULO",
                                 "   AND C.SEQUENCIAL_CATEGORIA_ENTRADA = :SEQUENCIAL_CATEGORIA_ENTRADA" },
        { { "SEQUENCIAL_CATEGORIA_ENTRADA", m_form.numeroNota("SEQUENCIAL_CATEGORIA_ENTRADA") } });
    especie->Open();
    QVariant sequencialEspecie = especie->IsEmpty() ? QVariant() : especie->Fields(0)->Value();
    // The species comes from the category, then from the company's default, and is 1 when both are
    // missing. A category without a matching row and one with a blank species fall through alike.
    if (vazio(sequencialEspecie))
        sequencialEspecie = BuscaValorCampo(QStringLiteral("NORVA_MAT.PARAMETRO_MATERIAIS"),
            QStringLiteral("SEQUENCIAL_ESPECIE_DEFAULT"), QStringLiteral("CODIGO_EMPRESA"), QString(),
            m_form.valorNota("CODIGO_EMPRESA"));
    poe("SEQUENCIAL_ESPECIE_TITULO", vazio(sequencialEspecie) ? QVariant(1.0) : sequencialEspecie);
    db::Query& ordens = m_form.Documentos.Q_Ordem_Compra_Entregue;
    if (ordens.Active() && !ordens.IsEmpty()) {
        // When the invoice has purchase orders, the commitment of the first one replaces the one
        // taken from Q_Empenho above. The cursor of the shared order dataset is left on that first
        // row.
        ordens.First();
        auto empenho
            = NovaQuery({ "SELECT /*PRG #1753*/ NORVA_MAT.F_EMPENHO_SOLICITACAO(:NUMERO_ORDEM_COMPRA,",
                "       :ANO_ORDEM_COMPRA) CODIGO_EMPENHO FROM DUAL" });
        empenho->ParamByName(QStringLiteral("NUMERO_ORDEM_COMPRA"))
            ->SetValue(ordens.FieldValues(QStringLiteral("NUMERO_ORDEM_COMPRA")));
        empenho->ParamByName(QStringLiteral("ANO_ORDEM_COMPRA"))
            ->SetValue(ordens.FieldValues(QStringLiteral("ANO_ORDEM_COMPRA")));
        empenho->Open();
        if (!empenho->IsEmpty())
            poe("CODIGO_EMPENHO", empenho->Fields(0)->Value());
    }
}

void DetalheNotaFinanceiro::Q_Titulo_PagarBeforePost(db::Dataset& DataSet)
{
    // A company the user may not see is refused, never saved as an empty company.
    db::Field* empresa = DataSet.FieldByName(QStringLiteral("CODIGO_EMPRESA"));
    // One query checks both that the company exists and that the user has permission for it. An
    // empty company reads as 0, and Abort keeps the refused row from being posted.
    auto q = NovaQuery({ "SELECT /*PRG #1753*/ E.CODIGO_EMPRESA", "  FROM NORVA_FIS.EMPRESA E",
                           " WHERE E.CODIGO_EMPRESA = :CODIGO_EMPRESA",
                           "   AND NORVA.PERMISSAO_EMPRESA(E.CODIGO_EMPRESA) = 1" },
        { { "CODIGO_EMPRESA", empresa->AsFloat() } });
    q->Open();
    if (q->IsEmpty()) {
        ui::MessageDlg(QStringLiteral("Atenção! O usuário não possui permissão para a empresa ")
                + empresa->AsString() + QStringLiteral(". O título não pode ser gravado!"),
            ui::mtWarning, ui::mbOK);
        throw ui::Abort();
    }
    empresa->SetValue(q->Fields(0)->Value());
}

// Sets the change and delete buttons for the title under the cursor. It runs as the cursor moves,
// so a state set elsewhere, as in b_exclui_vencimentoClick, may be replaced at the next move.
void DetalheNotaFinanceiro::Q_Titulo_PagarAfterScroll(db::Dataset&)
{
    // With situation F the buttons keep the state that the rest of the form gave them.
    if (m_form.situacao() == QLatin1String("F"))
        return;
    // With this flag set neither button is offered, whatever the title or the category.
    if (m_form.Lista.v_AprovacaoTituloPagar) {
        b_modifica_vencimento.SetEnabled(false);
        b_exclui_vencimento.SetEnabled(false);
        return;
    }
    const bool credito = m_form.regrasCategoria.v_credito_icms_ativo_permanente == 0;
    if (Q_Titulo_Pagar.IsEmpty()) {
        b_modifica_vencimento.SetEnabled(false);
        b_exclui_vencimento.SetEnabled(false);
        return;
    }
    const db::Field* tributo = Q_Titulo_Pagar.FindField(QStringLiteral("SEQUENCIAL_TRIBUTACAO_ENTRADA"));
    // A title with a tax key can be changed but not deleted from the list. If the query lacks that
    // column, each title is treated as an ordinary one.
    const bool tituloTributo = tributo && !tributo->IsNull();
    b_modifica_vencimento.SetEnabled(credito);
    b_exclui_vencimento.SetEnabled(credito && !tituloTributo);
}

// Takes the parameters from the invoice at every opening, so AtualizaValorRessarcimento only has
// to close and open the query to see the current values.
void DetalheNotaFinanceiro::Qr_RessarcimentoBeforeOpen(db::Dataset&)
{
    db::Query& nota = m_form.Lista.Q_Nota_Entrada;
    Qr_Ressarcimento.ParamByName(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"))->SetAsFloat(m_form.chaveNota());
    Qr_Ressarcimento.ParamByName(QStringLiteral("CGC_FORNECEDOR"))
        ->SetAsString(nota.FieldValues(QStringLiteral("CGC_FORNECEDOR")).toString());
    Qr_Ressarcimento.ParamByName(QStringLiteral("VALOR_TOTAL"))->SetValue(valorDe(nota, "VALOR_TOTAL"));
}

// Works out the amount to be refunded and writes it to the invoice. Zero is written too, which
// clears an earlier amount: in mode N, when the query finds nothing, and when the user declines.
void DetalheNotaFinanceiro::AtualizaValorRessarcimento()
{
    Decimal valor;
    const QString modo = m_form.exibicao.V_Ressarcimento_Automatico;
    if (modo != QLatin1String("N")) {
        Qr_Ressarcimento.Close();
        Qr_Ressarcimento.Open();
        if (!Qr_Ressarcimento.IsEmpty()) {
            valor = Qr_Ressarcimento.FieldByName(QStringLiteral("TOTAL_SALDO_COMPENSAR"))->AsDecimal();
            const Decimal atual
                = Decimal::fromVariant(m_form.valorNota("VALOR_RESSARCIMENTO")).value_or(Decimal());
            // Mode P asks only while the invoice has no amount yet. Once 80.00 is stored, a later
            // run replaces it with the new balance without a question; modes other than N and P do
            // so from the start.
            if (modo == QLatin1String("P") && atual.isZero()) {
                const QString mascara = QStringLiteral("#,###,##0.00");
                const QString texto = QStringLiteral("O(s) adiantamentos(s) selecionados(s) de (R$ ")
                    + Qr_Ressarcimento.FieldByName(QStringLiteral("SALDO_ADIANTAMENTO"))
                          ->AsDecimal()
                          .format(mascara)
                    + QStringLiteral(") ultrapassam o Valor do Acerto (R$ ")
                    + Decimal::fromVariant(m_form.valorNota("VALOR_TOTAL"))
                          .value_or(Decimal())
                          .format(mascara)
                    + QStringLiteral("), restando um Saldo a Compensar de (R$ ") + valor.format(mascara)
                    + QStringLiteral(").  Deseja gerar um ressarcimento neste valor?");
                if (ui::MessageDlg(texto, ui::mtConfirmation, ui::mbYesNo) != ui::mrYes)
                    valor = Decimal();
            }
        }
    }
    db::Dataset* nota = m_form.MainTable;
    if (!nota)
        return;
    // Only a row at rest has to be put in edit mode; one being inserted or edited keeps its state
    // and its pending values.
    if (nota->State() == db::DataSetState::Browse)
        nota->Edit();
    nota->FieldByName(QStringLiteral("VALOR_RESSARCIMENTO"))->SetAsDecimal(valor);
}

// Stops the caller with Abort when the total of the titles differs from that of the invoice. An
// invoice with a zero total, or a category that does not require payable titles, is not checked.
void DetalheNotaFinanceiro::Verifica_Vencimento()
{
    const Decimal totalNota = Decimal::fromVariant(m_form.valorNota("VALOR_TOTAL")).value_or(Decimal());
    if (totalNota.isZero())
        return;
    const QVariant obrigatorio = BuscaValorCampo(QStringLiteral("NORVA_MAT.Categoria_Nota_Entrada"),
        QStringLiteral("obrigatorio_titulo_pagar"), QStringLiteral("SEQUENCIAL_CATEGORIA_ENTRADA"), QString(),
        m_form.valorNota("SEQUENCIAL_CATEGORIA_ENTRADA"));
    if (obrigatorio.toInt() != 1)
        return;
    auto q = NovaQuery(
        { "SELECT /*PRG #1753*/ X.VALOR_TOTAL", "  FROM (SELECT SUM(VT.VALOR) VALOR_TOTAL",
            "          FROM NORVA_FIN.V_TITULO_PAGAR VT",
            "         WHERE VT.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA",
            "           AND NOT EXISTS (SELECT 1 FROM NORVA_MAT.VENCIMENTOS_NOTA V",
            "                            WHERE V.SEQUENCIAL_TITULO_PAGAR = VT.SEQUENCIAL_TITULO_PAGAR)",
            "        UNION ALL", "        SELECT LEAST(SUM(VT.VALOR) OVER (), VN.VALOR) VALOR_TOTAL",
            "          FROM NORVA_FIN.V_TITULO_PAGAR VT, NORVA_MAT.VENCIMENTOS_NOTA VN",
            "         WHERE VN.SEQUENCIAL_TITULO_PAGAR = VT.SEQUENCIAL_TITULO_PAGAR",
            "           AND VN.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA) X" },
        { { "SEQUENCIAL_NOTA_ENTRADA", m_form.chaveNota() } });
    q->Open();
    const QString mascara = QStringLiteral("##,###,###,##0.00");
    const Decimal totalTitulos = q->IsEmpty() ? Decimal() : q->Fields(0)->AsDecimal();
    // The totals are compared as the texts shown in the message, so a difference beyond the two
    // displayed decimals does not block: 100.001 and 100.00 both read 100.00.
    const QString textoNota = totalNota.format(mascara);
    const QString textoTitulos = totalTitulos.format(mascara);
    if (textoNota == textoTitulos)
        return;
    ui::MessageDlg(QStringLiteral("O total dos vencimentos ( ") + textoTitulos
            + QStringLiteral(" ) não confere com o \r\nvalor total da nota ( ") + textoNota
            + QStringLiteral(" ) !"),
        ui::mtError, ui::mbOK);
    // The invoice goes back to edit mode before the abort, so the user can correct it at once.
    if (m_form.MainTable && m_form.MainTable->State() == db::DataSetState::Browse)
        m_form.MainTable->Edit();
    throw ui::Abort();
}
