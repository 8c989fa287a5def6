// The list form's side of the checks before a post: its detail form as the checks reach it, and the
// handler that runs them.

#include "purchase/invoices/list/U_Nota_Entrada_Novo_Verificacao.h"

#include "frame/Rotinas.h"
#include "platform/db/Field.h"
#include "platform/ui/Application.h"
#include "purchase/invoices/detail/U_Nota_Entrada_Detalhe_Novo.h"
#include "purchase/invoices/list/U_Nota_Entrada_Novo.h"
#include "purchase/invoices/rules/NotaEntradaVerificacao.h"

// One text serves the whole process, whichever form posts. The reference is to that text itself,
// so a caller that needs it beyond the next post must copy it.
QString& UltimaDivergenciaChaveImportacao()
{
    static QString divergencia;
    return divergencia;
}

namespace {

// A control that cannot take the focus, as on a hidden detail form, is passed over, so a check can
// ask for the focus without looking first.
void foca(ui::Control& controle)
{
    if (controle.CanFocus())
        controle.SetFocus();
}

// The checks' dialogs go to the dialog host; focus and queries go to the detail form, when there is
// one.
class TelaDetalheNota : public TelaVerificacaoNota {
private:
    // May be null, which estado reports by leaving existe unset. The methods that focus or query
    // use the pointer directly, so they may be called only when existe is true; the dialogs do not
    // need it.
    TF_Nota_Entrada_Detalhe_Novo* m_detalhe;
    // The dataset being posted, held by reference, so this object must not outlive the handler
    // that builds it.
    const db::Dataset& m_nota;

public:
    TelaDetalheNota(TF_Nota_Entrada_Detalhe_Novo* detalhe, const db::Dataset& nota)
        : m_detalhe(detalhe)
        , m_nota(nota)
    {
    }

    // Takes a snapshot: what changes on the form afterwards is not seen until the next call.
    EstadoDetalheNota estado() const override
    {
        EstadoDetalheNota e;
        if (!m_detalhe)
            return e;
        e.existe = true;
        e.geradaPorImportacao = NotaGeradaPorImportacao;
        e.mostrando = m_detalhe->Showing();
        e.erroChaveAcessoSefaz = m_detalhe->ErroChaveAcessoSefaz;
        e.nfeProdutorRural = m_detalhe->vNFE_Produtor_Rural;
        e.planoContasUnificado = m_detalhe->plano_contas_unificado;
        e.contratoDespesa = m_detalhe->contrato_despesa;
        e.validaOrdemCompraAnimais = m_detalhe->valida_ordem_compra_animais;
        // While the form is shown, field and caption come from the partner edit itself, so they
        // match what the user sees.
        if (e.mostrando) {
            e.campoParceiro = m_detalhe->DBEdit1.DataField();
            e.rotuloParceiro = m_detalhe->Label1.Caption();
        } else {
            // A hidden detail form still holds the partner of the last invoice it showed: the row
            // posted says whether its partner is a client (a return) or a supplier.
            const db::Field* devolucao = m_nota.FindField(QStringLiteral("DEVOLUCAO"));
            // A dataset without the DEVOLUCAO field counts as a supplier's invoice.
            const bool cliente = devolucao && devolucao->AsInteger() == 1;
            e.campoParceiro
                = cliente ? QStringLiteral("CODIGO_CLIENTE") : QStringLiteral("CODIGO_FORNECEDOR");
            e.rotuloParceiro = cliente ? QStringLiteral("Cliente") : QStringLiteral("Fornecedor");
        }
        e.chaveAcessoHabilitada = m_detalhe->DBEdit_ChaveAcessoNFe.Enabled();
        e.numeroTomadoSobBloqueio = m_detalhe->exibicao.numeroTomadoSobBloqueio;
        return e;
    }

    int mensagem(const QString& texto, ui::MsgDlgType tipo, ui::MsgDlgButtons botoes) override
    {
        return ui::MessageDlg(texto, tipo, botoes);
    }

    void advertencia(const QString& texto) override
    {
        ui::application().MessageBox(
            texto, QStringLiteral(".:: Advertência ::."), ui::MB_OK | ui::MB_ICONWARNING);
    }

    void divergenciaChaveAceita(const QString& divergencia) override
    {
        UltimaDivergenciaChaveImportacao() = divergencia;
    }

    void focaParceiro() override { foca(m_detalhe->DBEdit1); }
    void focaModelo() override { foca(m_detalhe->DBEdtModeloDocumento); }
    void focaSerie() override { foca(m_detalhe->DBEdit3); }
    void focaChaveAcesso() override { foca(m_detalhe->DBEdit_ChaveAcessoNFe); }
    void mostraPaginaDados() override { m_detalhe->PageControl1.SetActivePage(&m_detalhe->TabSheetItens); }

    bool validarEmissaoCompra() override { return m_detalhe->validar_emissao_compra(); }

    QString situacaoNfe(double sequencialNotaEntrada) override
    {
        return m_detalhe->retornaSituacaoNfe(sequencialNotaEntrada);
    }

    // The reference is to the detail form's own query, not to a copy, so a later call can change
    // the rows the caller is reading.
    db::Query& contaContabil(const QVariant& codigoEmpenho) override
    {
        m_detalhe->verifica_conta_contabil(codigoEmpenho);
        return m_detalhe->Q_ContaContabil;
    }

    // Runs the query anew on each call, since a closed query takes the new parameters on Open. The
    // number is copied out before Close, as the row is gone after it.
    QVariant proximoNumeroNFe(const db::Field& empresa, const QString& tipoNota) override
    {
        db::Query& numero = m_detalhe->Q_NumeroNFe;
        numero.Close();
        numero.ParamByName(QStringLiteral("CODIGO_EMPRESA"))->AssignField(empresa);
        numero.ParamByName(QStringLiteral("TIPO_NOTA"))->SetAsString(tipoNota);
        numero.Open();
        const QVariant proximo = numero.FieldValues(QStringLiteral("NUMERO_NOTA"));
        numero.Close();
        return proximo;
    }

    db::Query& ordensCompraAnimais() override { return m_detalhe->qryOrdCompAnimais; }
};

} // namespace

// Gathers what the checks need from the list form; the two query pointers stay owned by the form
// and are valid only while it lives.
ParametrosListaNota TF_Nota_Entrada_Novo::parametrosVerificacao()
{
    ParametrosListaNota p;
    p.utilizaNfe = utiliza_nfe;
    p.tipoAmbiente = tipo_ambiente;
    p.fluxoEntrada = vFluxoEntrada;
    const double empresa = EmpresaEscolhida();
    // With "<Todas>" chosen or the companies closed the CNPJ stays empty. Otherwise it comes from
    // the rows already loaded, reduced to its digits.
    if (empresa != 0 && Q_Empresa.Active())
        p.cnpjEmpresaEscolhida = SoNumeros(
            Q_Empresa.Lookup(QStringLiteral("CODIGO_EMPRESA"), empresa, QStringLiteral("CNPJ")).toString());
    p.configuracao = &Q_ConfigNorva;
    p.buscaOrigem = &Q_BuscaNFOrigem;
    return p;
}

// The divergence is cleared before anything can fail, so a post that stops halfway does not leave
// the text of an earlier one. The screen adapter and the parameters are locals that must live
// until executa returns. Nothing is caught here: an exception from the checks leaves through this
// handler.
void TF_Nota_Entrada_Novo::Q_Nota_EntradaBeforePost(db::Dataset& DataSet)
{
    UltimaDivergenciaChaveImportacao().clear();
    TelaDetalheNota tela(Detalhe(), DataSet);
    const ParametrosListaNota lista = parametrosVerificacao();
    NotaEntradaVerificacao(DataSet, lista, tela).executa();
}
