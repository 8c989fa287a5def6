// What the in-process manager finds at its creation and when its company parameters open, the
// billing-date check of one note, the CT-e issuer set from outside and the certificate's expiry
// read from the form's own components.

#include <QDir>

#include "edoc/native/U_eDoc_Nativo.h"
#include "platform/core/ModuleError.h"
#include "platform/db/Field.h"
#include "platform/ui/Application.h"
#include "platform/ui/Dialogs.h"

namespace {

// A text column of the parameters, empty when the row or the column is not there.
QString textoParametro(const db::Dataset& d, const QString& campo)
{
    const db::Field* f = d.FindField(campo);
    return f && !d.IsEmpty() ? f->AsString().trimmed() : QString();
}

} // namespace

void TF_eDoc_Nativo::montaCriacao()
{
    // The open titles of collection kind "CO" collected through the account's web API ("P"
    // collection parameters) of authorised notes, with what the API's slip carries.
    Q_ParametrosPlugBoleto.SetName(QStringLiteral("Q_ParametrosPlugBoleto"));
    Q_ParametrosPlugBoleto.SQL().Assign({
        QStringLiteral("SELECT /*PRG #2690*/ T.*"),
        QStringLiteral(
            "  FROM (SELECT TR.SEQUENCIAL_TITULO_RECEBER, TR.SEQUENCIAL_NOTA_SAIDA, NS.NOTA_SAIDA,"),
        QStringLiteral(
            "               DECODE(B.NUMERO_DOCUMENTO_BOLETO, 'P', P.NUMERO_PEDIDO, 'N', NS.NOTA_SAIDA,"),
        QStringLiteral("                      TR.NUMERO_TITULO) NUMERO_TITULO,"),
        QStringLiteral("               TR.NUMERO_TITULO_BANCO, TR.DATA_EMISSAO, TR.DATA_VENCIMENTO,"),
        QStringLiteral("               DECODE(:OPCAO_VALOR, 0, TR.VALOR_TITULO,"),
        QStringLiteral("                      "
                       "NORVA_FIN.PKG_TITULO_RECEBER.VALOR_ABERTO(TR.SEQUENCIAL_TITULO_RECEBER,"),
        QStringLiteral(
            "                                                                 :DATA_BASE)) VALOR,"),
        QStringLiteral(
            "               TR.DESCONTO, TR.DATA_DESCONTO, TR.VALOR_JUROS_DIA VALOR_JUROS, TR.MULTA,"),
        QStringLiteral(
            "               TR.VALOR_MULTA, E.RAZAO_SOCIAL NOME_CLIENTE, E.ENDERECO, E.BAIRRO, E.CEP,"),
        QStringLiteral(
            "               CID.NOME_CIDADE CIDADE, CID.UF, E.CGC CNPJ_CLIENTE, E.EMAIL_FINANCEIRO,"),
        QStringLiteral("               LPAD(TR.CODIGO_BANCO, 3, '0') CODIGO_BANCO, TR.ID_ESPECIE_COBRANCA,"),
        QStringLiteral("               NVL(TR.SEQUENCIAL_CONTA_CORRENTE, B.SEQ_CONTA_CORRENTE_DEFAULT)"),
        QStringLiteral("               SEQ_CONTA_CORRENTE_DEFAULT, CC.NUMERO_CONTA CONTA_CORRENTE_DEFAULT,"),
        QStringLiteral("               CC.DIGITO_CONTA DIGITO_CONTA_CORRENTE_DEFAULT, EMP.CGC CNPJ,"),
        QStringLiteral("               CC.CONTA_HOMOLOGADA, TR.ID_INTEGRACAO_PLUGBOLETO, TR.CODIGO_EMPRESA,"),
        QStringLiteral("               PC.CERTIFICADO_BOLETO_DIAS_AVISO, PC.CERTIFICADO_BOLETO_VENCIMENTO,"),
        QStringLiteral("               'Brasil' PAIS, :DATA_BASE DATA_BASE"),
        QStringLiteral("          FROM NORVA_FIN.TITULO_RECEBER TR, NORVA_FIN.ESPECIE_COBRANCA EC,"),
        QStringLiteral("               NORVA_FIN.BANCO B, NORVA_FIN.CONTA_CORRENTE CC,"),
        QStringLiteral("               NORVA_FIN.PARAMETROS_COBRANCA PC, NORVA_MAT.NOTA_SAIDA NS,"),
        QStringLiteral("               NORVA_NFE.NOTA_FISCAL NF, NORVA_VEN.PEDIDO_NOTA_SAIDA PNS,"),
        QStringLiteral("               NORVA_VEN.PEDIDO P, NORVA_VEN.ENTIDADE E, NORVA_MAT.CIDADE CID,"),
        QStringLiteral("               NORVA_FIS.EMPRESA EMP"),
        QStringLiteral("         WHERE TR.DATA_BAIXA IS NULL"),
        QStringLiteral("           AND EC.ID_ESPECIE_COBRANCA = TR.ID_ESPECIE_COBRANCA"),
        QStringLiteral("           AND EC.TIPO = 'CO'"),
        QStringLiteral("           AND B.CODIGO_BANCO = TR.CODIGO_BANCO"),
        QStringLiteral("           AND CC.SEQUENCIAL_CONTA_CORRENTE = NVL(TR.SEQUENCIAL_CONTA_CORRENTE,"
                       " B.SEQ_CONTA_CORRENTE_DEFAULT)"),
        QStringLiteral("           AND PC.SEQUENCIAL_CONTA = CC.SEQUENCIAL_CONTA_CORRENTE"),
        QStringLiteral("           AND PC.ID_ESPECIE_COBRANCA = TR.ID_ESPECIE_COBRANCA"),
        QStringLiteral("           AND PC.CODIGO_EMPRESA = TR.CODIGO_EMPRESA"),
        QStringLiteral("           AND PC.TIPO_COBRANCA_CONTA = 'P'"),
        QStringLiteral("           AND NS.SEQUENCIAL_NOTA_SAIDA = TR.SEQUENCIAL_NOTA_SAIDA"),
        QStringLiteral("           AND NF.SEQUENCIAL_NOTA = NS.SEQUENCIAL_NOTA_SAIDA"),
        QStringLiteral("           AND NF.SITUACAO = 'A'"),
        QStringLiteral("           AND PNS.SEQUENCIAL_NOTA_SAIDA(+) = NS.SEQUENCIAL_NOTA_SAIDA"),
        QStringLiteral("           AND P.SEQUENCIAL_PEDIDO(+) = PNS.SEQUENCIAL_PEDIDO"),
        QStringLiteral("           AND E.ID_ENTIDADE = TR.ID_ENTIDADE"),
        QStringLiteral("           AND CID.CODIGO_CIDADE(+) = E.CODIGO_CIDADE"),
        QStringLiteral("           AND EMP.CODIGO_EMPRESA = TR.CODIGO_EMPRESA) T"),
        QStringLiteral(" WHERE 1 = 1"),
        QStringLiteral(" /*CRITERIO-00(I)*/ AND T.SEQUENCIAL_TITULO_RECEBER IN"),
        QStringLiteral("     (SELECT NUMERO FROM NORVA.CLAUSULA_IN WHERE CHAVE = 10) /*CRITERIO-00(F)*/"),
        QStringLiteral(" /*CRITERIO-01(I)*/ AND T.SEQUENCIAL_NOTA_SAIDA IN"),
        QStringLiteral("     (SELECT NUMERO FROM NORVA.CLAUSULA_IN WHERE CHAVE = 9) /*CRITERIO-01(F)*/"),
    });

    // The logo and the DANFE template come with the company's parameters.
    Q_Parametros.SQL().Insert(1, QStringLiteral("       P.ARQUIVO_LOGO, P.ARQUIVO_RTM,"));
    Q_Parametros.AfterOpen = [this](db::Dataset& d) { Q_ParametrosAfterOpen(d); };

    lblTituloDataCertificado.SetCaption(QStringLiteral("Data Certificado"));
    lblTituloDataCertificado.SetBounds(480, 6, 100, 16);
    lblInfoDataCertificado.SetBounds(584, 6, 200, 16);
    lblInfoDataCertificado.Font().SetColor(ui::clNavy);
    lblInfoDataCertificado.Font().SetStyle(ui::fsBold);

    // The key of the imported document offers its copy as the NF-e's does.
    if (ui::DBText* chave = campoDFe(QStringLiteral("CHAVE_ACESSO_NFE"))) {
        chave->SetPopupMenu(&ppChaveAcesso);
        chave->OnClick = ui::bind(this, &TF_eDoc::DBText4Click);
    }
}

void TF_eDoc_Nativo::Q_ParametrosAfterOpen(db::Dataset& DataSet)
{
    Caminho_Logo = textoParametro(DataSet, QStringLiteral("ARQUIVO_LOGO"));
    Caminho_RTM = textoParametro(DataSet, QStringLiteral("ARQUIVO_RTM"));
    if (Caminho_RTM.isEmpty())
        Caminho_RTM
            = QDir::cleanPath(QDir(fcNFe->templatesFolder()).filePath(QStringLiteral("Danfe/retrato.rtm")));
}

void TF_eDoc_Nativo::validaDataFaturamento(
    const QString& dataFaturamento, const QString& dataSaida, double codigoEmpresa)
{
    // The exit date as a day (a time after it does not count).
    const QDate saida = QDate::fromString(dataSaida.trimmed().left(10), QStringLiteral("dd/MM/yyyy"));
    if (!saida.isValid())
        throw core::ModuleError(QStringLiteral("\"%1\" não é uma data de saída válida.").arg(dataSaida));
    validarDataFaturamento(dataFaturamento, saida, dataSaida, static_cast<int>(codigoEmpresa));
}

void TF_eDoc_Nativo::parametroControleCTe(double vEmitente_CTe)
{
    FEmitente_CTe = vEmitente_CTe;
}

int TF_eDoc_Nativo::diasVencimentoCertificado(const QString& vencimento)
{
    auto q = NovaQuery({ "SELECT /*PRG #2691*/ TRUNC(TO_DATE(:VENCIMENTO, 'DD/MM/YYYY HH24:MI:SS'))",
                           "       - TRUNC(SYSDATE) DIAS", "  FROM DUAL" },
        { { "VENCIMENTO", vencimento } });
    q->Open();
    return q->IsEmpty() ? 0 : q->FieldByName(QStringLiteral("DIAS"))->AsInteger();
}

void TF_eDoc_Nativo::VerificaVencimentoCertificado(const QString& tipo)
{
    lblInfoCertificado.SetCaption({});
    try {
        const QString dias = textoParametro(Q_Parametros, QStringLiteral("QTD_DIAS_NOTIFICACAO"));
        const int notificacao = dias.isEmpty() ? 50 : dias.toInt();
        const fiscal::Component* componente = nullptr;
        if (tipo == u"cte")
            componente = fcCTe.get();
        else if (tipo == u"mdfe")
            componente = fcMDFe.get();
        else if (tipo == u"nfe")
            componente = fcNFe.get();
        if (!componente) {
            lblInfoDataCertificado.Font().SetColor(ui::clNavy);
            lblInfoCertificado.SetCaption(QStringLiteral("Data de Validade do Certificado não encontrada!"));
            return;
        }
        const QString vencimento = componente->certificateExpiry().toString(QStringLiteral("dd/MM/yyyy"));
        lblInfoDataCertificado.SetCaption(vencimento);
        // Navy again whenever no warning shows (a warning of another kind left it red).
        if (!exibirAvisoCertificado(diasVencimentoCertificado(vencimento), notificacao))
            lblInfoDataCertificado.Font().SetColor(ui::clNavy);
    } catch (const ui::Abort&) {
        throw;
    } catch (const std::exception& e) {
        ui::MessageDlg(QStringLiteral("Não foi possível localizar o certificado digital. Favor verifique o "
                                      "parâmetro \"caminho do certificado\"!\r")
                + TConexaoManager::textoErro(e),
            ui::mtError, ui::mbOK);
    }
}
