// The bank slips of the invoices a send authorised: by the remittance type of the titles' account,
// the own generation through the slip dialog or the inclusion at the slip web API.

#include <exception>
#include <memory>

#include <QDate>

#include "edoc/server/U_eDoc.h"
#include "edoc/server/U_eDoc_EnvioIntegracoes.h"
#include "edoc/server/U_eDoc_RegrasIntegracoes.h"
#include "edoc/slips/U_EdocImpressaoBoleto.h"
#include "frame/U_NORVA.h"
#include "platform/core/Abort.h"
#include "platform/core/ScopeExit.h"
#include "platform/db/Database.h"
#include "platform/db/Field.h"
#include "platform/db/Transaction.h"
#include "platform/ui/Application.h"

namespace {

// Sets up the slip queries and, after a send, follows one of two routes. Type "SM" lists the
// authorised invoices in keys 7 and 9 and runs the slip dialog; "PM", "PA" and "PG" open the
// titles, number them at need, include them at the web API and show them; other types give no
// slip. The steps pass their lists through rows of NORVA.CLAUSULA_IN, so a key must be filled
// before the query that reads it opens. montaBoletos has to run before the web API route, which
// starts from the SQL text saved there.
constexpr int kChaveSelecao = 1;
constexpr int kChaveDocumentos = 7;
// The query texts below name keys 9, 10, 12 and 13 as plain digits, so a changed constant needs
// the same change in the SQL.
constexpr int kChaveNotasSaida = 9;
constexpr int kChaveTitulos = 10;
constexpr int kChaveSolicitados = 12;
constexpr int kChaveRomaneios = 13;

// The switchable filters of the titles query, 00 by title and 01 by invoice. The pair is turned
// off together before one is turned on, so the result does not depend on which was active before.
QStringList criterios()
{
    return { QStringLiteral("CRITERIO-00"), QStringLiteral("CRITERIO-01") };
}

// A column of the selection's current row; empty when the selection of the tab does not carry it
// (the service invoices' selections carry no typed line nor origin).
QString textoSelecao(const db::Dataset& selecao, const char* campo)
{
    const db::Field* f = selecao.FindField(QString::fromLatin1(campo));
    return f && !selecao.IsEmpty() ? f->AsString() : QString();
}

} // namespace

// Gives the queries their texts and their BeforeOpen handlers. A handler refills its key or
// parameters from another query, which must already be open: first the source of the visible tab,
// then Q_ParametrosPlugBoleto, then Q_Obs_Bancos and Q_SolicitaPlugBoleto.
void TIntegracoesEnvioNFe::montaBoletos()
{
    // The open receivable titles of collection kind "CO" with what a slip of the web API needs.
    Q_ParametrosPlugBoleto.SetName(QStringLiteral("Q_ParametrosPlugBoleto"));
    // The inner select settles number, due date and value, so the filters outside work on plain
    // columns of T. NUMERO_TITULO follows the bank's setting: 'P' gives the order number, 'N' the
    // invoice number, anything else the title's own. The account is the title's, or the bank's
    // default when the title has none. The outer joins keep invoices without an order and
    // customers without a city.
    Q_ParametrosPlugBoleto.SQL().Assign({
        QStringLiteral("SELECT /*PRG# 9070*/ T.*"),
        QStringLiteral(
            "  FROM (SELECT TR.SEQUENCIAL_TITULO_RECEBER, TR.SEQUENCIAL_NOTA_SAIDA, NS.NOTA_SAIDA,"),
        QStringLiteral(
            "               DECODE(B.NUMERO_DOCUMENTO_BOLETO, 'P', P.NUMERO_PEDIDO, 'N', NS.NOTA_SAIDA,"),
        QStringLiteral("                      TR.NUMERO_TITULO) NUMERO_TITULO,"),
        QStringLiteral("               TR.NUMERO_TITULO_BANCO, TR.DATA_EMISSAO,"),
        QStringLiteral(
            "               DECODE(EC.IMPRESSAO_VENCIMENTO_FAT, 'O', TR.DATA_PRIMEIRO_VENCIMENTO,"),
        QStringLiteral("                      TR.DATA_VENCIMENTO) DATA_VENCIMENTO,"),
        QStringLiteral("               DECODE(:OPCAO_VALOR, 0, TR.VALOR_TITULO,"),
        QStringLiteral("                      1, "
                       "NORVA_FIN.PKG_TITULO_RECEBER.VALOR_ABERTO(TR.SEQUENCIAL_TITULO_RECEBER,"),
        QStringLiteral("                                                                 :DATA_BASE),"),
        QStringLiteral("                      "
                       "NORVA_FIN.PKG_TITULO_RECEBER.VALOR_ATUALIZADO(TR.SEQUENCIAL_TITULO_RECEBER,"),
        QStringLiteral(
            "                                                                    :DATA_BASE)) VALOR,"),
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
        QStringLiteral("               TO_CHAR(TR.DATA_VENCIMENTO, 'YYDDD') VENCIMENTO_JULIANO,"),
        QStringLiteral("               CC.CONTA_HOMOLOGADA, TR.ID_INTEGRACAO_PLUGBOLETO, CC.TIPO_REMESSA,"),
        QStringLiteral("               'Brasil' PAIS, :DATA_BASE DATA_BASE"),
        QStringLiteral("          FROM NORVA_FIN.TITULO_RECEBER TR, NORVA_FIN.ESPECIE_COBRANCA EC,"),
        QStringLiteral(
            "               NORVA_FIN.BANCO B, NORVA_FIN.CONTA_CORRENTE CC, NORVA_MAT.NOTA_SAIDA NS,"),
        QStringLiteral(
            "               NORVA_VEN.PEDIDO_NOTA_SAIDA PNS, NORVA_VEN.PEDIDO P, NORVA_VEN.ENTIDADE E,"),
        QStringLiteral("               NORVA_MAT.CIDADE CID, NORVA_FIS.EMPRESA EMP"),
        QStringLiteral("         WHERE TR.DATA_BAIXA IS NULL"),
        QStringLiteral("           AND EC.ID_ESPECIE_COBRANCA = TR.ID_ESPECIE_COBRANCA"),
        QStringLiteral("           AND EC.TIPO = 'CO'"),
        QStringLiteral("           AND B.CODIGO_BANCO = TR.CODIGO_BANCO"),
        QStringLiteral("           AND CC.SEQUENCIAL_CONTA_CORRENTE = NVL(TR.SEQUENCIAL_CONTA_CORRENTE,"),
        QStringLiteral("                                                  B.SEQ_CONTA_CORRENTE_DEFAULT)"),
        QStringLiteral("           AND NS.SEQUENCIAL_NOTA_SAIDA = TR.SEQUENCIAL_NOTA_SAIDA"),
        QStringLiteral("           AND PNS.SEQUENCIAL_NOTA_SAIDA(+) = NS.SEQUENCIAL_NOTA_SAIDA"),
        QStringLiteral("           AND P.SEQUENCIAL_PEDIDO(+) = PNS.SEQUENCIAL_PEDIDO"),
        QStringLiteral("           AND E.ID_ENTIDADE = TR.ID_ENTIDADE"),
        QStringLiteral("           AND CID.CODIGO_CIDADE(+) = E.CODIGO_CIDADE"),
        QStringLiteral("           AND EMP.CODIGO_EMPRESA = TR.CODIGO_EMPRESA) T"),
        QStringLiteral(" WHERE 1 = 1"),
        QStringLiteral(" /*CRITERIO-00(I)*/ AND T.SEQUENCIAL_TITULO_RECEBER IN"),
        QStringLiteral(
            "     (SELECT C.NUMERO FROM NORVA.CLAUSULA_IN C WHERE C.CHAVE = 10) /*CRITERIO-00(F)*/"),
        QStringLiteral(" /*CRITERIO-01(I)*/ AND T.SEQUENCIAL_NOTA_SAIDA IN"),
        QStringLiteral(
            "     (SELECT C.NUMERO FROM NORVA.CLAUSULA_IN C WHERE C.CHAVE = 9) /*CRITERIO-01(F)*/"),
    });
    FSQLPlugBoleto = Q_ParametrosPlugBoleto.SQL().Text();

    // The outgoing invoices of the loads in key 13, a transshipped load counting for its master.
    Q_NotasPlugBoleto.SetName(QStringLiteral("Q_NotasPlugBoleto"));
    // For example, load 20 with TRANSBORDO_CARGA 1 and master 15 is found when key 13 holds 15,
    // not 20; with the flag 0 or null it is found by 20.
    Q_NotasPlugBoleto.SQL().Assign({
        QStringLiteral("SELECT /*PRG #3071*/ NF.ID_NOTA_FISCAL, NS.SEQUENCIAL_NOTA_SAIDA"),
        QStringLiteral("  FROM NORVA_VEN.ROMANEIO R, NORVA_MAT.NOTA_SAIDA NS, NORVA_NFE.NOTA_FISCAL NF"),
        QStringLiteral(" WHERE R.SEQUENCIAL_ROMANEIO = NS.SEQUENCIAL_ROMANEIO"),
        QStringLiteral("   AND DECODE(NVL(R.TRANSBORDO_CARGA, 0), 1, R.SEQUENCIAL_ROMANEIO_MESTRE,"),
        QStringLiteral("              R.SEQUENCIAL_ROMANEIO) IN"),
        QStringLiteral("       (SELECT C.NUMERO FROM NORVA.CLAUSULA_IN C WHERE C.CHAVE = 13)"),
        QStringLiteral("   AND NF.SEQUENCIAL_NOTA = NS.SEQUENCIAL_NOTA_SAIDA"),
    });
    // The key is cleared first, so a closed load query yields no invoices instead of those of an
    // earlier opening. The walk moves the cursor of f.Q_Romaneio and leaves it on the first row.
    Q_NotasPlugBoleto.BeforeOpen = [this](db::Dataset&) {
        LimpaClausulaIn(kChaveRomaneios);
        db::Query& romaneios = f.Q_Romaneio;
        if (!romaneios.Active())
            return;
        for (romaneios.First(); !romaneios.Eof(); romaneios.Next())
            InsereClausulaIn(
                kChaveRomaneios, romaneios.FieldByName(QStringLiteral("SEQUENCIAL_ROMANEIO"))->Value());
        romaneios.First();
    };

    Q_NotaSaidaPlugBoleto.SetName(QStringLiteral("Q_NotaSaidaPlugBoleto"));
    Q_NotaSaidaPlugBoleto.SQL().Assign({
        QStringLiteral("SELECT /*PRG #3072*/ TR.SEQUENCIAL_TITULO_RECEBER"),
        QStringLiteral("  FROM NORVA_NFE.NOTA_FISCAL NF, NORVA_FIN.TITULO_RECEBER TR"),
        QStringLiteral(" WHERE NF.ID_NOTA_FISCAL = :ID_NOTA_FISCAL"),
        QStringLiteral("   AND TR.SEQUENCIAL_NOTA_SAIDA = NF.SEQUENCIAL_NOTA"),
    });
    Q_NotaSaidaPlugBoleto.ParamByName(QStringLiteral("ID_NOTA_FISCAL"))->SetDataType(db::ParamType::Float);
    // Without a current invoice the parameter becomes 0 rather than keeping the value of the
    // previous opening.
    Q_NotaSaidaPlugBoleto.BeforeOpen = [this](db::Dataset&) {
        const bool nota = f.Q_NFe.Active() && !f.Q_NFe.IsEmpty();
        Q_NotaSaidaPlugBoleto.ParamByName(QStringLiteral("ID_NOTA_FISCAL"))
            ->SetAsFloat(nota ? f.Q_NFe.FieldByName(QStringLiteral("ID_NOTA_FISCAL"))->AsFloat() : 0);
    };

    Q_SolicitaPlugBoleto.SetName(QStringLiteral("Q_SolicitaPlugBoleto"));
    // The outer joins keep a title whose account is not found; its CONTA_HOMOLOGADA is then null.
    // Open state and collection kind are not tested again, as key 12 is filled from the already
    // filtered list.
    Q_SolicitaPlugBoleto.SQL().Assign({
        // The account's homologation flag chooses the API's hosts, as it did for the inclusion.
        QStringLiteral("SELECT /*PRG #3073*/ TR.SEQUENCIAL_TITULO_RECEBER, TR.VALOR_TITULO VALOR,"),
        QStringLiteral("       TR.ID_INTEGRACAO_PLUGBOLETO, EMP.CGC CNPJ, CC.CONTA_HOMOLOGADA"),
        QStringLiteral("  FROM NORVA_FIN.TITULO_RECEBER TR, NORVA_FIS.EMPRESA EMP, NORVA_FIN.BANCO B,"),
        QStringLiteral("       NORVA_FIN.CONTA_CORRENTE CC"),
        QStringLiteral(" WHERE TR.SEQUENCIAL_TITULO_RECEBER IN"),
        QStringLiteral("       (SELECT C.NUMERO FROM NORVA.CLAUSULA_IN C WHERE C.CHAVE = 12)"),
        QStringLiteral("   AND EMP.CODIGO_EMPRESA = TR.CODIGO_EMPRESA"),
        QStringLiteral("   AND B.CODIGO_BANCO(+) = TR.CODIGO_BANCO"),
        QStringLiteral("   AND CC.SEQUENCIAL_CONTA_CORRENTE(+) = NVL(TR.SEQUENCIAL_CONTA_CORRENTE,"),
        QStringLiteral("                                             B.SEQ_CONTA_CORRENTE_DEFAULT)"),
        QStringLiteral(" ORDER BY TR.SEQUENCIAL_TITULO_RECEBER"),
    });
    // Key 12 takes the titles Q_ParametrosPlugBoleto holds at this moment, so that query must
    // still be open with its final list. If it is closed, the key stays empty and nothing is
    // printed.
    Q_SolicitaPlugBoleto.BeforeOpen = [this](db::Dataset&) {
        LimpaClausulaIn(kChaveSolicitados);
        db::Query& titulos = Q_ParametrosPlugBoleto;
        if (!titulos.Active())
            return;
        for (titulos.First(); !titulos.Eof(); titulos.Next())
            InsereClausulaIn(
                kChaveSolicitados, titulos.FieldByName(QStringLiteral("SEQUENCIAL_TITULO_RECEBER"))->Value());
        titulos.First();
    };

    Q_Obs_Bancos.SetName(QStringLiteral("Q_Obs_Bancos"));
    // With UTILIZA_OBSERVACAO_BOLETO at 1 the account's note is taken, even a null one; otherwise,
    // or when no account is found, the bank's.
    Q_Obs_Bancos.SQL().Assign({
        QStringLiteral("SELECT /*PRG #3074*/ DECODE(NVL(CC.UTILIZA_OBSERVACAO_BOLETO, 0), 1,"),
        QStringLiteral("              CC.OBSERVACAO_BOLETO, B.OBSERVACAO_BOLETO) OBSERVACAO_BOLETO"),
        QStringLiteral("  FROM NORVA_FIN.BANCO B, NORVA_FIN.CONTA_CORRENTE CC"),
        QStringLiteral(" WHERE B.CODIGO_BANCO = :BANCO"),
        QStringLiteral("   AND CC.SEQUENCIAL_CONTA_CORRENTE(+) = :SEQUENCIAL_CONTA_CORRENTE"),
    });
    Q_Obs_Bancos.ParamByName(QStringLiteral("BANCO"))->SetDataType(db::ParamType::Float);
    Q_Obs_Bancos.ParamByName(QStringLiteral("SEQUENCIAL_CONTA_CORRENTE"))->SetDataType(db::ParamType::Float);
    // Bank and account come from the row the titles query stands on at opening; for another
    // title's note this query has to be closed and opened again.
    Q_Obs_Bancos.BeforeOpen = [this](db::Dataset&) {
        db::Query& titulos = Q_ParametrosPlugBoleto;
        const bool linha = titulos.Active() && !titulos.IsEmpty();
        Q_Obs_Bancos.ParamByName(QStringLiteral("BANCO"))
            ->SetAsFloat(linha ? titulos.FieldByName(QStringLiteral("CODIGO_BANCO"))->AsFloat() : 0);
        Q_Obs_Bancos.ParamByName(QStringLiteral("SEQUENCIAL_CONTA_CORRENTE"))
            ->SetAsFloat(
                linha ? titulos.FieldByName(QStringLiteral("SEQ_CONTA_CORRENTE_DEFAULT"))->AsFloat() : 0);
    };
}

void TIntegracoesEnvioNFe::gerarBoletosPosEnvio(db::Query& selecao)
{
    // Rows fetched before the send could still carry the old SITUACAO, by which
    // gerarBoletosFaturamento picks the invoices.
    selecao.Close();
    selecao.Open();
    const QString remessa = obterTipoRemessaBoleto();
    if (remessa == u"SM") {
        // The row the selection opens on decides for the whole run: a filled LINHA_DIGITAVEL means
        // a resend; blanks, no rows or a tab without the column mean a first send.
        const bool linhaDigitavel
            = !selecao.IsEmpty() && !textoSelecao(selecao, "LINHA_DIGITAVEL").trimmed().isEmpty();
        gerarBoletosFaturamento(
            selecao, linhaDigitavel ? TOperacaoBoleto::opReenviar : TOperacaoBoleto::opEnviar);
    } else if (remessa == u"PM" || remessa == u"PA" || remessa == u"PG") {
        incluirBoletosPlugBoleto();
    }
}

// The query is read afresh and closed again. No row gives an empty text, which still goes through
// tipoRemessaBoleto; callers compare what that returns, not the raw column.
QString TIntegracoesEnvioNFe::obterTipoRemessaBoleto()
{
    // The titles of the selection in key 1 decide; the slip lists of keys 7, 9 and 10 stay as the
    // caller filled them.
    db::Query& q = f.Q_TipoRemessa;
    q.Close();
    q.Open();
    const QString tipo = q.IsEmpty() ? QString() : q.FieldByName(QStringLiteral("TIPO_REMESSA"))->AsString();
    q.Close();
    return tipoRemessaBoleto(tipo);
}

// Opens the source that prepararParametrosPlugBoleto walks next. With neither tab visible nothing
// is opened, as the titles are then expected in key 10.
void TIntegracoesEnvioNFe::reabrirNotasPlugBoleto()
{
    if (f.TabSheetRomaneio.TabVisible()) {
        Q_NotasPlugBoleto.Close();
        Q_NotasPlugBoleto.Open();
    } else if (f.TabSheetNFe.TabVisible()) {
        Q_NotaSaidaPlugBoleto.Close();
        Q_NotaSaidaPlugBoleto.Open();
    }
}

void TIntegracoesEnvioNFe::abrirParametrosPlugBoleto()
{
    db::Query& q = Q_ParametrosPlugBoleto;
    q.Close();
    // The preparation switches blocks and appends an ORDER BY in the text itself. Starting from
    // the saved text keeps a second call, such as the one after the numbering, from appending it
    // twice.
    q.SQL().SetText(FSQLPlugBoleto);
    prepararParametrosPlugBoleto();
    q.Open();
}

// Expects the query closed and holding the saved text. Loads go by invoice through key 9: invoices
// 501 and 502 bring the open titles of both. The other tabs go by title through key 10.
void TIntegracoesEnvioNFe::prepararParametrosPlugBoleto()
{
    db::Query& q = Q_ParametrosPlugBoleto;
    if (f.TabSheetRomaneio.TabVisible()) {
        LimpaClausulaIn(kChaveNotasSaida);
        if (Q_NotasPlugBoleto.Active())
            for (Q_NotasPlugBoleto.First(); !Q_NotasPlugBoleto.Eof(); Q_NotasPlugBoleto.Next())
                InsereClausulaIn(kChaveNotasSaida,
                    Q_NotasPlugBoleto.FieldByName(QStringLiteral("SEQUENCIAL_NOTA_SAIDA"))->Value());
        AtivaBlocosSQL(q, criterios(), false);
        AtivaBlocosSQL(q, { QStringLiteral("CRITERIO-01") }, true);
    } else if (f.TabSheetNFe.TabVisible()) {
        LimpaClausulaIn(kChaveTitulos);
        if (Q_NotaSaidaPlugBoleto.Active())
            for (Q_NotaSaidaPlugBoleto.First(); !Q_NotaSaidaPlugBoleto.Eof(); Q_NotaSaidaPlugBoleto.Next())
                InsereClausulaIn(kChaveTitulos,
                    Q_NotaSaidaPlugBoleto.FieldByName(QStringLiteral("SEQUENCIAL_TITULO_RECEBER"))->Value());
        AtivaBlocosSQL(q, criterios(), false);
        AtivaBlocosSQL(q, { QStringLiteral("CRITERIO-00") }, true);
    } else {
        // The NFS-e selection leaves its invoice's title in key 10: its titles alone.
        AtivaBlocosSQL(q, criterios(), false);
        AtivaBlocosSQL(q, { QStringLiteral("CRITERIO-00") }, true);
    }
    // Appended last so that it follows the filter blocks. It also fixes which title comes first,
    // and that row later drives the bank number test and the bank's note.
    q.SQL().Add(QStringLiteral(" ORDER BY T.NOTA_SAIDA, T.SEQUENCIAL_TITULO_RECEBER "));
    // 0 picks VALOR_TITULO; 1 would give the open balance and other values the updated amount,
    // both at DATA_BASE.
    q.ParamByName(QStringLiteral("OPCAO_VALOR"))->SetAsInteger(0);
    // The server's date with an empty QTime, which makes it midnight: 14:35 becomes 00:00 of the
    // same day.
    q.ParamByName(QStringLiteral("DATA_BASE"))
        ->SetAsDateTime(QDateTime(RetornaDataHoraServidor().date(), QTime()));
}

// The commit is per title, so a later failure does not undo numbers already given. The result
// tells the caller whether to keep the title in the list.
bool TIntegracoesEnvioNFe::gerarNossoNumeroTitulo(double titulo)
{
    try {
        db::Transaction transacao(db::Database::byName(QString::fromLatin1(kDataBase)));
        NovaQuery(
            { "BEGIN /*PRG #3075*/",
                "  NORVA_FIN.PKG_TITULO_RECEBER.GERANOSSONUMERO(P_SEQUENCIAL_TITULO_RECEBER =>",
                "                                               :P_SEQUENCIAL_TITULO_RECEBER);", "END;" },
            { { "P_SEQUENCIAL_TITULO_RECEBER", titulo } })
            ->ExecSQL();
        transacao.commit();
        return true;
    } catch (const ui::Abort&) {
        // Caught ahead of the general handler, so an abort leaves the whole run instead of being
        // logged as this title's failure.
        throw;
    } catch (const std::exception& e) {
        // A title without its bank number would reach the web API without one: it is left out.
        f.exibirLog(QStringLiteral("Falha ao gerar o nosso número do título %1: ").arg(titulo, 0, 'f', 0)
                + TConexaoManager::textoErro(e),
            ui::clRed);
        return false;
    }
}

// The order is fixed: source of the tab, titles, bank numbers, inclusion, printing. Apart from a
// failed numbering, exceptions are not caught here and reach the caller after the clean-up.
void TIntegracoesEnvioNFe::incluirBoletosPlugBoleto()
{
    // A variant replaces the whole route. It is tested before the clean-up is armed, so keys and
    // queries are left to it.
    if (boletosWebApiVariante) {
        boletosWebApiVariante();
        return;
    }
    // Runs on early returns and exceptions too. Key 10 is among those cleared, so a list the
    // caller put there serves one run.
    const core::ScopeExit limpa([this] {
        for (const int chave : { kChaveNotasSaida, kChaveTitulos, kChaveSolicitados, kChaveRomaneios })
            LimpaClausulaIn(chave);
        for (db::Query* q : { &Q_SolicitaPlugBoleto, &Q_ParametrosPlugBoleto, &Q_NotasPlugBoleto,
                 &Q_NotaSaidaPlugBoleto, &Q_Obs_Bancos })
            q->Close();
    });
    reabrirNotasPlugBoleto();
    abrirParametrosPlugBoleto();
    db::Query& titulos = Q_ParametrosPlugBoleto;
    const QString nossoNumero = titulos.IsEmpty()
        ? QString()
        : titulos.FieldByName(QStringLiteral("NUMERO_TITULO_BANCO"))->AsString().trimmed();
    // The first row stands for the list: a blank or "." bank number there sends every listed title
    // through the numbering, a filled one skips it.
    if (!titulos.IsEmpty() && (nossoNumero.isEmpty() || nossoNumero == u".")) {
        std::vector<QVariant> numerados;
        bool recusado = false;
        for (titulos.First(); !titulos.Eof(); titulos.Next()) {
            const QVariant titulo = titulos.FieldByName(QStringLiteral("SEQUENCIAL_TITULO_RECEBER"))->Value();
            if (gerarNossoNumeroTitulo(titulo.toDouble()))
                numerados.push_back(titulo);
            else
                recusado = true;
        }
        // The rows already fetched lack the new bank numbers, and the inclusion works from these
        // rows.
        abrirParametrosPlugBoleto();
        // Has to follow the reopening, which refills key 10 on the invoice tab. With titles 10, 11
        // and 12 and 11 refused, the key ends with 10 and 12; with all refused it stays empty and
        // the run stops at the next test.
        if (recusado) {
            // Only the numbered titles go on: the list narrowed to them.
            LimpaClausulaIn(kChaveTitulos);
            for (const QVariant& t : numerados)
                InsereClausulaIn(kChaveTitulos, t);
            titulos.Close();
            // On the load tab CRITERIO-01 stays on, so a title must then match by its invoice in
            // key 9 and by itself in key 10.
            AtivaBlocosSQL(titulos, { QStringLiteral("CRITERIO-00") }, true);
            titulos.Open();
        }
    }
    if (titulos.IsEmpty())
        return;
    f.exibirLog(QStringLiteral("Incluindo Boletos no PlugBoleto. Por Favor, Aguarde..."), ui::clBlack);
    {
        const ui::HourGlass ampulheta;
        // Opened once the list is final and before the inclusion moves through it, since the
        // handler reads the current title.
        Q_Obs_Bancos.Close();
        Q_Obs_Bancos.Open();
        servicos.incluiBoletos(titulos, Q_Obs_Bancos, &f.RichProgresso);
    }
    imprimirBoletosPlugBoleto();
}

// Needs the titles query still open to fill key 12. The titles are read again from the database,
// so ID_INTEGRACAO_PLUGBOLETO comes as the inclusion left it.
void TIntegracoesEnvioNFe::imprimirBoletosPlugBoleto()
{
    Q_SolicitaPlugBoleto.Close();
    Q_SolicitaPlugBoleto.Open();
    if (Q_SolicitaPlugBoleto.IsEmpty())
        return;
    servicos.processaBoletos(&f, Q_SolicitaPlugBoleto, &f.RichProgresso);
    // The processing may have moved the cursor; the window is given the first title.
    Q_SolicitaPlugBoleto.First();
    const auto boleto = std::make_unique<TF_eDocImpressaoBoleto>(nullptr);
    boleto->Gerenciador = &f;
    servicos.visualizaBoleto(
        *boleto, Q_SolicitaPlugBoleto.FieldByName(QStringLiteral("SEQUENCIAL_TITULO_RECEBER"))->AsFloat());
}

// Goes from the selection to key 7, from the financial documents to key 9 and then to the dialog.
// Failures end in the log, so the caller gets no result to test.
void TIntegracoesEnvioNFe::gerarBoletosFaturamento(db::Query& selecao, TOperacaoBoleto operacao)
{
    try {
        const double empresaSelecao = textoSelecao(selecao, "CODIGO_EMPRESA").toDouble();
        // Without the return case every authorised invoice is listed and no flag is read.
        const bool casoDevolucao = variante.boletoNotaDevolucao;
        const bool devolucao = casoDevolucao && f.permiteBoletoDevolucaoEntrada(empresaSelecao);
        LimpaClausulaIn(kChaveDocumentos);
        for (selecao.First(); !selecao.Eof(); selecao.Next()) {
            if (!textoSelecao(selecao, "SITUACAO").startsWith(u'A'))
                continue;
            // With the return case on, an invoice of origin "DE" needs the company's permission;
            // other origins, or a selection without the column, pass.
            if (!casoDevolucao || textoSelecao(selecao, "ORIGEM") != u"DE" || devolucao)
                InsereClausulaIn(
                    kChaveDocumentos, selecao.FieldByName(QStringLiteral("ID_NOTA_FISCAL"))->Value());
        }
        // The loop ends past the last row; the cursor goes back onto it because ORIGEM is read
        // again further down.
        if (!selecao.IsEmpty())
            selecao.Last();

        db::Query& documentos = f.Q_Documentos_Financeiros;
        documentos.Close();
        documentos.Open();
        // Keeps the documents open while the dialog runs. Guards unwind in reverse order: the keys
        // are cleared, the dialog is freed, then this query closes.
        const core::ScopeExit fecha([&documentos] { documentos.Close(); });
        LimpaClausulaIn(kChaveNotasSaida);
        bool listadas = false;
        // Documents with DUPLICATA "S" are left out; if no others exist, listadas stays false and
        // no dialog is created.
        for (documentos.First(); !documentos.Eof(); documentos.Next())
            if (documentos.FieldByName(QStringLiteral("DUPLICATA"))->AsString() != u"S") {
                InsereClausulaIn(kChaveNotasSaida,
                    documentos.FieldByName(QStringLiteral("SEQUENCIAL_NOTA_SAIDA"))->Value());
                listadas = true;
            }
        documentos.First();

        // The type is tested here as well, so a direct call for another type ends without slips.
        // The keys are cleared by hand because the guard for them is declared further down.
        if (obterTipoRemessaBoleto() != u"SM" || !listadas) {
            LimpaClausulaIn(kChaveDocumentos);
            LimpaClausulaIn(kChaveNotasSaida);
            return;
        }
        const auto boleto = std::make_unique<TF_eDocImpressaoBoleto>(nullptr);
        const core::ScopeExit limpa([] {
            LimpaClausulaIn(kChaveDocumentos);
            LimpaClausulaIn(kChaveNotasSaida);
        });
        boleto->Gerenciador = &f;
        boleto->Empresa
            = documentos.IsEmpty() ? 0 : documentos.FieldByName(QStringLiteral("CODIGO_EMPRESA"))->AsFloat();
        boleto->SetEnviaBoletoApenasSeNaoExistir(1);
        // The selection stands on its last row, whose origin decides; for a permitted return the
        // requested operation gives way to opVisualizar.
        if (textoSelecao(selecao, "ORIGEM") == u"DE" && devolucao) {
            boleto->NotaDevolucao = 1;
            operacao = TOperacaoBoleto::opVisualizar;
        }
        f.exibirLog(QString(), ui::clBlack);
        if (f.verificarBoletosHomologados()) {
            f.exibirLog(QStringLiteral("Iniciando geração e envio dos Boletos..."), ui::clBlack);
            if (servicos.geraBoletos(*boleto, operacao))
                f.exibirLog(QStringLiteral("Geração dos Boletos Concluída..."), ui::clGreen);
            else
                f.exibirLog(QStringLiteral("Falha no Envio dos Boletos!"), ui::clRed);
        }
    } catch (const ui::Abort&) {
        // The dialog has shown its refusal; the send goes on.
    } catch (const std::exception& e) {
        // Logged and not passed on, so a slip failure does not interrupt the caller after the
        // invoices were authorised.
        f.exibirLog(TConexaoManager::textoErro(e), ui::clRed);
    }
}
