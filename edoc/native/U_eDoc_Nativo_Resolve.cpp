// The in-process NF-e resolve: a batch left in processing resolved from its receipt at once when
// the clerk agrees, else note by note from the authority's consult by key; a note registered in
// EPEC sent again in Normal mode.

#include <exception>

#include "edoc/native/TextoErro_p.h"
#include "edoc/native/U_eDoc_Nativo.h"
#include "edoc/server/ModosEmissao.h"
#include "edoc/support/RetornoSefaz.h"
#include "platform/core/Abort.h"
#include "platform/core/ModuleError.h"
#include "platform/db/Field.h"
#include "platform/ui/Dialogs.h"

namespace {

// A column the dataset does not have reads as empty text, so callers treat a missing column and a
// blank value alike.
QString campo(db::Dataset& d, const char* nome)
{
    const db::Field* f = d.FindField(QString::fromLatin1(nome));
    return f ? f->AsString() : QString();
}

} // namespace

// Tries the whole batch by its receipt first, then the selected notes one by one, and in both
// cases ends with the closing steps and the bank slips.
void TF_eDoc_Nativo::resolverNFeFacade(db::Query& Q_Notas)
{
    RichProgresso.Clear();
    const int modo = retornaFormaEmissaoNFe().codigo;
    // Only mode codes 1 and 3 get past this check, unless m_resolveDoEnvio is set, which skips it.
    if (!m_resolveDoEnvio && modo != 1 && modo != 3) {
        ui::MessageDlg(QStringLiteral("Atenção! Somente é possível utilizar o Resolve no modo Normal!"),
            ui::mtWarning, ui::mbOK);
        return;
    }
    // False covers a batch that does not qualify, a question answered with no and a failed receipt
    // query alike, so each of them falls through to the note by note road.
    if (!resolverLoteRecibo(Q_Notas)) {
        // A refused selection leaves the method here, so the closing steps at the end do not run
        // either.
        if (!verificaSelecaoEnvio(QStringLiteral("R")))
            return;
        try {
            const QString descricao = retornaFormaEmissaoNFe().descricao;
            for (Q_Notas.First(); !Q_Notas.Eof(); Q_Notas.Next()) {
                const int id = Q_Notas.FieldByName(QStringLiteral("ID_NOTA_FISCAL"))->AsInteger();
                const QString chave = Q_Notas.FieldByName(QStringLiteral("CHAVE_ACESSO"))->AsString();
                if (chave.isEmpty()) {
                    exibirLog(QStringLiteral("Resolvendo NFe..."), ui::clBlack);
                    // Without an access key there is nothing to consult, so the note goes back to
                    // being typed.
                    setarSituacaoNFeDigitacao(id);
                    exibirLog(QStringLiteral("NFe Resolvida!!"), ui::clBlack);
                } else if (descricao == u"Normal" && !m_resolveDoEnvio
                    && Q_Notas.FieldByName(QStringLiteral("FORMA_EMISSAO"))->AsInteger() == 4) {
                    // This road needs the current mode to be Normal and the note's own
                    // FORMA_EMISSAO to be 4. With m_resolveDoEnvio set the note is consulted by
                    // key instead of being sent again.
                    reenviarNotaEPEC(id);
                } else {
                    exibirLog(QStringLiteral("Consultando NFe ..."), ui::clBlack);
                    TRetornoManager consultado;
                    // The consult only fills the record; resolverNFe then applies it to the note.
                    consultarNFePorChave(chave, consultado, id);
                    TRetornoManager r;
                    resolverNFe(id, chave, r, consultado);
                    if (campo(Q_Notas, "ARQUIVO_NFE").isEmpty())
                        gravarXMLNFe(id, lerXMLComponente(chave));
                }
                exibirLog(QString(), ui::clBlack);
            }
        } catch (const ui::Abort&) {
            // An abort leaves the whole method, so the closing steps below are skipped.
            throw;
        } catch (const std::exception& e) {
            // An error that reaches this point ends the loop. If the consult of the second of
            // three notes throws, the third is not tried, the selection is marked again and the
            // closing steps still run. Errors inside resolverNFe are logged there and do not stop
            // the loop.
            remarcarSelecao(Q_Notas);
            exibirLog(textoErroNativo(e), ui::clRed);
        }
    }
    try {
        // The slips come after the conclusion and share its try, so a failed conclusion also skips
        // them.
        concluirResolucao(Q_Notas);
        geraBoletosAposEnvio(Q_Notas);
    } catch (const ui::Abort&) {
        throw;
    } catch (const std::exception& e) {
        exibirLog(textoErroNativo(e), ui::clRed);
    }
}

// Looks only at the row Q_Notas stands on to find the receipt, then works on all notes carrying
// that receipt, selected or not. True means the note by note road is not needed.
bool TF_eDoc_Nativo::resolverLoteRecibo(db::Query& Q_Notas)
{
    if (!Q_Notas.Active() || Q_Notas.IsEmpty())
        return false;
    const QString recibo = campo(Q_Notas, "NUMERO_RECIBO").trimmed();
    if (recibo.isEmpty() || campo(Q_Notas, "SITUACAO") != u"P")
        return false;
    try {
        // COUNT(*) OVER () repeats the total on each row, so the first row gives the size of the
        // batch while the rows stay available for Locate below.
        auto lote
            = NovaQuery({ "SELECT /*PRG #2602*/ COUNT(*) OVER () QTD, NF.NUMERO_RECIBO, NF.CHAVE_ACESSO,",
                            "       NF.ID_NOTA_FISCAL, NF.SITUACAO, NF.ARQUIVO_NFE, NF.NUMERO_DOCUMENTO",
                            "  FROM NORVA_NFE.NOTA_FISCAL NF", " WHERE NF.NUMERO_RECIBO = :NUMERO_RECIBO" },
                { { "NUMERO_RECIBO", recibo } });
        lote->Open();
        const int quantidade = lote->IsEmpty() ? 0 : lote->FieldByName(QStringLiteral("QTD"))->AsInteger();
        // A receipt with a single note gains nothing from the batch question and is left to the
        // note by note road.
        if (quantidade <= 1)
            return false;
        const QString texto = fcNFe->queryReceipt(recibo);
        // A failure can come back as text instead of an exception. Throwing it here sends it to
        // the handler below, which logs it and returns false.
        if (RetornoComExcecao(texto))
            throw core::ModuleError(texto);
        const TRetornoRecibo r = LeRetornoConsultaRecibo(texto, quantidade);
        if (r.cStat != u"104")
            return false;
        if (ui::MessageDlg(QStringLiteral("Deseja resolver todos os documentos em \"Processamento\" deste "
                                          "mesmo Lote/Recibo?"),
                ui::mtConfirmation, ui::mbYes | ui::mbNo)
            != ui::mrYes)
            return false;
        // A protocol is skipped when it has no key, when its key is not in the batch or when its
        // note is not in "P". In a batch of five with two notes already in another situation, at
        // most three are resolved.
        for (const TRetornoManager& protocolo : r.protNFe) {
            if (protocolo.chaveAcesso.isEmpty()
                || !lote->Locate(QStringLiteral("CHAVE_ACESSO"), protocolo.chaveAcesso)
                || lote->FieldByName(QStringLiteral("SITUACAO"))->AsString() != u"P")
                continue;
            // Locate in the condition above has placed lote on this note, so its fields are read
            // only after that test.
            const int id = lote->FieldByName(QStringLiteral("ID_NOTA_FISCAL"))->AsInteger();
            const bool semXml = lote->FieldByName(QStringLiteral("ARQUIVO_NFE"))->AsString().isEmpty();
            TRetornoManager consultado;
            // The protocol is turned into the same kind of record the consult by key gives, so
            // resolverNFe serves both roads.
            converterRetornoSefaz(protocolo, consultado, id);
            TRetornoManager resultado;
            resolverNFe(id, protocolo.chaveAcesso, resultado, consultado);
            if (semXml)
                gravarXMLNFe(id, lerXMLComponente(protocolo.chaveAcesso));
            exibirLog(QString(), ui::clBlack);
        }
        // Reached even if resolverNFe logged an error for some note, so such a note is not tried
        // again by key in this run.
        return true;
    } catch (const ui::Abort&) {
        throw;
    } catch (const std::exception& e) {
        // The batch could not be resolved from its receipt: said, and resolved note by note.
        exibirLog(textoErroNativo(e), ui::clRed);
        return false;
    }
}

void TF_eDoc_Nativo::reenviarNotaEPEC(int id_nota_fiscal)
{
    Q_NFe.Close();
    Q_NFe.ParamByName(QStringLiteral("ID_NOTA_FISCAL"))->SetAsInteger(id_nota_fiscal);
    Q_NFe.Open();
    // The key 1 list is emptied before this note goes in, so that notes from an earlier selection
    // are not left in it.
    LimpaClausulaIn(1);
    InsereClausulaIn(1, id_nota_fiscal);
    db::Query nota { QString::fromLatin1(kDataBase) };
    nota.SQL().Assign(Q_NFeSelecionadaQ.SQL().List());
    nota.ParamByName(QStringLiteral("CHAVE"))->SetAsInteger(1);
    // Set before opening, so that edits made to this dataset are held in memory until they are
    // applied.
    nota.SetCachedUpdates(true);
    nota.Open();
    TRetornoManager r;
    enviarLoteNFe(nota, r);
}

// Works on a copy of the consulted record and fills result only at the end, so after an error the
// caller's result is unchanged.
void TF_eDoc_Nativo::resolverNFe(
    int id_nota_fiscal, const QString& chave, TRetornoManager& result, const TRetornoManager& consultado)
{
    (void)chave;
    try {
        TRetornoManager r = consultado;
        r.id_documento = id_nota_fiscal;
        // Upper case makes the comparison ignore how the situation was written; an empty situation
        // is handled like one still in progress.
        const QString s = modos::Maiusculas(r.situacao);
        if (s == u"P" || s.isEmpty() || s == u"REGISTRADA" || s == u"ENVIADA" || s == u"RECEBIDA") {
            exibirLog(QStringLiteral("Setando parâmetros ..."), ui::clBlack);
            exibirLog(QStringLiteral("Resolvendo NFe..."), ui::clBlack);
            // The record is normalised already; without a mode word only the EPEC advice applies.
            if (r.EPEC && r.codigoRetorno == u"468")
                r.descricaoRetorno += QStringLiteral("\rPor Favor Aguarde o Compartilhamento do Evento EPEC "
                                                     "pela Sefaz Nacional e Realize a Trasmissão da "
                                                     "NFe Novamente.");
        }
        exibirLog(QStringLiteral("Processando retorno..."), ui::clBlack);
        // Runs for every situation, not only those tested above. It comes before the outcome is
        // logged, so if it throws, the log shows the error and not an outcome that was not
        // applied.
        aplicarSituacaoNFe(r, true);
        exibirLogRetornoNFe(r, QStringLiteral("NFe"));
        result = r;
    } catch (const ui::Abort&) {
        throw;
    } catch (const std::exception& e) {
        // The error stops here, which lets the callers' loops go on to the next note.
        exibirLog(textoErroNativo(e), ui::clRed);
    }
}
