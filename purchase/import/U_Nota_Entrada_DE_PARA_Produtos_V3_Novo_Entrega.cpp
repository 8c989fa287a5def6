// After the save has committed the invoice: the list and detail forms are pointed at it, the
// document's text is stored, the detail form closes it unattended, the clerk hears the outcome,
// an NF-e's recipient confirmation is sent (after the clerk agrees) and the invoice opens in the
// detail form. Nothing here writes the invoice again; the mapping form closes in every case.

#include "edoc/support/ComponentesEdoc.h"
#include "edoc/support/ParametrosEdoc.h"
#include "edoc/support/RetornoSefaz.h"
#include "frame/U_NORVA.h"
#include "platform/core/Abort.h"
#include "platform/core/ModuleError.h"
#include "platform/db/Transaction.h"
#include "platform/ui/Application.h"
#include "platform/ui/Dialogs.h"
#include "purchase/import/U_Nota_Entrada_DE_PARA_Produtos_V3_Novo.h"

namespace {

db::Database& base()
{
    return db::Database::byName(QString::fromLatin1(kDataBase));
}

QString textoErro(const std::exception& erro)
{
    return QString::fromUtf8(erro.what());
}

} // namespace

void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::GravaXMLNotaEntrada(double nota)
{
    // The whole text is stored, whatever its length.
    db::Transaction transacao(base());
    auto q
        = NovaQuery({ "BEGIN", "  UPDATE /*PRG 1766*/ NORVA_MAT.NOTA_ENTRADA SET arquivo_xml = :ARQUIVO_XML",
                        "   WHERE SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA;", "END;" },
            { { "SEQUENCIAL_NOTA_ENTRADA", nota } });
    q->ParamByName(QStringLiteral("ARQUIVO_XML"))->SetAsMemo(XMLDocument1.texto());
    q->ExecSQL();
    transacao.commit();
}

void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::atualizaDadosCustoMedioUnitario(double SQ_NotaEntrada)
{
    if (geraCustoMedio && ListaNotas)
        ListaNotas->AtualizaCustoMedioItens(SQ_NotaEntrada);
}

void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::EntregaNotaImportada(double nota, ui::Component* Sender)
{
    const QString documento = QStringLiteral("Documento ") + Cabecalho.NumeroNota;
    // The invoice is committed: a failure from here on is told as such and the form closes, so
    // that no second save can write the invoice again.
    QString falha;
    try {
        if (ListaNotas) {
            if (!vImportacaoMultiCTe)
                pnlGerandoNota.Show();
            struct Esconde {
                ui::Panel& painel;
                ~Esconde() { painel.Hide(); }
            } esconde { pnlGerandoNota };
            ListaNotas->MostraNotaImportada(nota, CodigoEmpresa);
            GravaXMLNotaEntrada(nota);
            try {
                ListaNotas->FechaNotaImportada(Sender);
            } catch (const std::exception&) {
                importadaComInconsistencia = true;
            }
        } else {
            GravaXMLNotaEntrada(nota);
        }
    } catch (const std::exception& erro) {
        falha = textoErro(erro);
    }

    if (vImportacaoMultiCTe) {
        Close();
        if (!falha.isEmpty())
            throw core::ModuleError(QStringLiteral("A nota ") + Cabecalho.NumeroNota
                + QStringLiteral(" foi gravada, mas: ") + falha);
        if (importadaComInconsistencia)
            throw core::ModuleError(QStringLiteral("Erro ao importar nota ") + Cabecalho.NumeroNota
                + QStringLiteral(" - Multi CTe importado com inconsistências"));
        return;
    }

    if (!falha.isEmpty()) {
        ui::MessageDlg(QStringLiteral("A nota ") + Cabecalho.NumeroNota
                + QStringLiteral(" foi gravada, mas não pôde ser entregue à lista de notas: ") + falha,
            ui::mtWarning, ui::mbOK);
    } else if (importadaComInconsistencia) {
        ui::application().MessageBox(documento + QStringLiteral(" - Importado com inconsistências!"),
            QStringLiteral("Atenção"), ui::MB_ICONWARNING);
    } else {
        bool confirmada = true;
        if (nEspecie.toUpper() == QLatin1String("NFE")) {
            try {
                confirmada = ConfirmaOperacaoDestinatario();
            } catch (const ui::Abort&) {
                confirmada = false;
            } catch (const std::exception& erro) {
                confirmada = false;
                ui::MessageDlg(QStringLiteral("A nota ") + Cabecalho.NumeroNota
                        + QStringLiteral(" foi gravada, mas a confirmação da operação não foi enviada: ")
                        + textoErro(erro),
                    ui::mtWarning, ui::mbOK);
            }
        }
        if (confirmada)
            ui::application().MessageBox(documento + QStringLiteral(" - Dados Importados com sucesso."),
                QStringLiteral("Informação"), ui::MB_ICONINFORMATION);
    }
    // The form closes whatever the detail form does with the invoice.
    struct Fecha {
        TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo& form;
        ~Fecha() { form.Close(); }
    } fecha { *this };
    if (ListaNotas && falha.isEmpty())
        ListaNotas->AbreNotaImportada();
}

// The recipient's confirmation of the operation, under the CNPJ of the invoice's company, once per
// key and only after the clerk agrees. False when it was refused (after the refusal's dialog); a
// clerk's No sends nothing and is no refusal.
bool TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::ConfirmaOperacaoDestinatario()
{
    auto historico = NovaQuery({ "SELECT /*PRG 1766*/ 1 FROM norva_nfe.historico_manifesto",
                                   " WHERE evento = 1", "   AND chave_acesso = :chave" },
        { { "chave", nChaveAcesso } });
    historico->Open();
    if (!historico->IsEmpty())
        return true;
    const std::unique_ptr<fiscal::NfeComponent> nfe = CriaComponenteNFe(static_cast<int>(CodigoEmpresa));
    // The event speaks for the invoice's company, whether or not its component has settings.
    const QString cnpj = CarregaParametrosEdocEmpresa(CodigoEmpresa).CNPJ;
    if (ui::MessageDlg(
            QStringLiteral("Confirma o envio do evento Confirmação da Operação da Chave de Acesso ")
                + nChaveAcesso + QStringLiteral(", em nome do CNPJ ") + cnpj + QStringLiteral("?"),
            ui::mtConfirmation, ui::mbYesNo)
        != ui::mrYes)
        return true;
    const QString fuso = RetornaFusoHorario(nfe->uf());
    fiscal::Manifestation evento;
    evento.kind = 1;
    evento.key = nChaveAcesso;
    evento.cnpj = cnpj;
    evento.justification = QStringLiteral("Confirmação");
    evento.eventTime = DataHoraEventoServidor(fuso);
    evento.sequence = 1;
    evento.timeZone = fuso;
    evento.authority = QStringLiteral("91");
    const QString retorno = nfe->sendManifestation(evento);
    TRetornoManager lido;
    try {
        lido = LeRetornoConsultaSituacao(retorno);
    } catch (const std::exception& erro) {
        lido.descricaoSituacao = textoErro(erro);
    }
    if (!EventoRegistrado(lido.situacao)) {
        ui::MessageDlg(QStringLiteral("Chave de Acesso ") + nChaveAcesso
                + QStringLiteral(" não pode ser manifestada pelo seguinte motivo: ") + lido.descricaoSituacao
                + QStringLiteral("!"),
            ui::mtError, ui::mbOK);
        return false;
    }
    db::Transaction transacao(base());
    auto bloco = NovaQuery(
        { "BEGIN", "  INSERT INTO norva_nfe.historico_manifesto",
            "    (chave_acesso, data_evento, evento, justificativa, usuario, webservice_retorno)",
            "  VALUES (:pv_chave, sysdate, :pv_manifesto_tipo, null, user, :vv_webservice_retorno);",
            "END;" },
        { { "pv_chave", nChaveAcesso }, { "pv_manifesto_tipo", QStringLiteral("1") } });
    bloco->ParamByName(QStringLiteral("vv_webservice_retorno"))->SetAsMemo(retorno);
    bloco->ExecSQL();
    transacao.commit();
    return true;
}
