// The ApisulLog road of the trip-monitoring form: the list's SMP inserted with its trip, searched
// and cancelled at the cargo-risk company's SMP service.

#include <cmath>

#include <QRegularExpression>
#include <QTimeZone>

#include "integrations/monitoring/U_IntegracaoMonitoramentoViagens.h"
#include "platform/core/Abort.h"
#include "platform/core/ModuleError.h"
#include "platform/db/Field.h"

namespace {

using monitoramento::TipoOperacao;

// The column must exist in the query's SELECT; the names used in this file are the aliases set in
// preparaConsultasApisul.
QString texto(const db::Query& q, const char* coluna)
{
    return monitoramento::textoJson(q.FieldByName(QString::fromLatin1(coluna))->Value());
}

bool nulo(const db::Query& q, const char* coluna)
{
    return q.FieldByName(QString::fromLatin1(coluna))->IsNull();
}

// A nillable text from a column: nil when the column is null.
void defineTexto(smp::Campo<QString>& campo, const db::Query& q, const char* coluna)
{
    // The field ends up set either way: a null column is sent as an explicit nil, not left out of
    // the request.
    if (nulo(q, coluna))
        campo.nulo();
    else
        campo = texto(q, coluna);
}

QString textoErro(const std::exception& e)
{
    // A ModuleError carries its own text, which is preferred; for other exceptions what() is read
    // as UTF-8.
    if (const auto* m = dynamic_cast<const core::ModuleError*>(&e))
        return m->text();
    return QString::fromUtf8(e.what());
}

// "-03:00" (or "-3") as seconds east of UTC; empty for a text that is no offset.
std::optional<int> deslocamento(const QString& fuso)
{
    // The sign, the colon and the minutes are optional, so "-03:00", "-0300" and "-3" all match. A
    // name such as "BRT" or an empty text does not.
    static const QRegularExpression forma(QStringLiteral("^([+-])?(\\d{1,2})(?::?(\\d{2}))?$"));
    const QRegularExpressionMatch m = forma.match(fuso.trimmed());
    if (!m.hasMatch())
        return std::nullopt;
    // For "-03:00" this is 3 * 3600 + 0 * 60 = 10800, returned as -10800; "+05:30" gives 18000 +
    // 1800 = 19800. Missing minutes are captured as an empty text, which converts to 0.
    const int segundos = m.captured(2).toInt() * 3600 + m.captured(3).toInt() * 60;
    return m.captured(1) == u"-" ? -segundos : segundos;
}

} // namespace

// Sets the SQL of the queries that btnApisulEnviaClick reads, so it has to run before they are
// opened. The column aliases are the contract between the two: renaming one here breaks the lookup
// by name there.
void TF_IntegracaoMonitoramentoViagens::preparaConsultasApisul()
{
    // The state is joined with LEFT JOIN, so a company whose UF has no row there still yields its
    // list, with a null FUSO_HORARIO, and inicioViagemApisul then uses no offset. Company and
    // carrier are inner joins: without them there is no row. The plate loses blanks and hyphens,
    // so "ABC-1234" becomes "ABC1234".
    Q_RomaneioApisul.SQL().Assign({
        QStringLiteral("SELECT R.SEQUENCIAL_ROMANEIO, R.CODIGO_VEICULO, R.CODIGO_MOTORISTA,"),
        QStringLiteral("       REPLACE(REPLACE(R.PLACA_VEICULO, ' ', ''), '-', '') PLACA_VEICULO,"),
        QStringLiteral("       NVL(R.STATUS_MONITORAMENTO, 0) STATUS_MONITORAMENTO, T.RAZAO_SOCIAL "
                       "TRANSPORTADORA_NOME,"),
        QStringLiteral("       T.CGC TRANSPORTADORA_CNPJ, R.DATA_SAIDA ESTIMATIVAINICIO, R.DATA_SAIDA, E.CGC "
                       "CNPJ_EMPRESA,"),
        QStringLiteral(
            "       R.HORARIO_SAIDA, R.OBSERVACOES, E.UF, R.ID_TIPO_OPERACAO_TRANSP, ES.FUSO_HORARIO"),
        QStringLiteral("  FROM NORVA_VEN.ROMANEIO R"),
        QStringLiteral("  JOIN NORVA_FIS.EMPRESA E ON E.CODIGO_EMPRESA = R.CODIGO_EMPRESA"),
        QStringLiteral(
            "  JOIN NORVA_VEN.TRANSPORTADORA T ON T.SEQUENCIAL_TRANSPORTADORA = R.SEQUENCIAL_TRANSPORTADORA"),
        QStringLiteral("  LEFT JOIN NORVA_MAT.ESTADO ES ON ES.UF = E.UF"),
        QStringLiteral(" WHERE R.CODIGO_EMPRESA = :CODIGO_EMPRESA"),
        QStringLiteral("   AND R.SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO"),
    });
    Q_TipoOPeracaoApisul.SQL().Assign({
        QStringLiteral("SELECT CODIGO_INTEGRACAO_APISULLOG"),
        QStringLiteral("  FROM NORVA_VEN.TIPO_OPERACAO_TRANSP"),
        QStringLiteral(" WHERE ID_TIPO_OPERACAO_TRANSP = :ID_TIPO_OPERACAO_TRANSP"),
    });
    // Gives one row for each plate filled in on the list, up to three, with the vehicle's first
    // through ORDEM. TIPO tells the rows apart and is compared literally in btnApisulEnviaClick.
    // The equipment columns are joined through CODIGO_VEICULO on every row, so the trailer rows
    // carry the vehicle's tracker columns too, and the reader has to take the tracker from the
    // PLACA_VEICULO row only.
    Q_VeiculoApisul.SQL().Assign({
        QStringLiteral(
            "SELECT P.TIPO, P.PLACA, EQ.CODIGO_EQUIPAMENTO CODIGO_VEICULO, EQ.UF_PLACA, EQ.CODIGO_TIPO,"),
        QStringLiteral(
            "       TF.DESCRICAO TIPOFROTA, T.CGC TRANSPORTADORA_CNPJ, EQ.RASTREADOR, EQ.ID_FABRICANTE,"),
        QStringLiteral("       EQ.ID_TIPO_COMUNICACAO"),
        QStringLiteral("  FROM (SELECT R.SEQUENCIAL_ROMANEIO, 1 ORDEM, 'PLACA_VEICULO' TIPO,"),
        QStringLiteral("               REPLACE(REPLACE(R.PLACA_VEICULO, ' ', ''), '-', '') PLACA"),
        QStringLiteral("          FROM NORVA_VEN.ROMANEIO R WHERE R.PLACA_VEICULO IS NOT NULL"),
        QStringLiteral("        UNION ALL"),
        QStringLiteral("        SELECT R.SEQUENCIAL_ROMANEIO, 2, 'PLACA_CARRETA', "
                       "REPLACE(REPLACE(R.PLACA_CARRETA, ' ', ''), '-', '')"),
        QStringLiteral("          FROM NORVA_VEN.ROMANEIO R WHERE R.PLACA_CARRETA IS NOT NULL"),
        QStringLiteral("        UNION ALL"),
        QStringLiteral("        SELECT R.SEQUENCIAL_ROMANEIO, 3, 'PLACA_CARRETA2', "
                       "REPLACE(REPLACE(R.PLACA_CARRETA2, ' ', ''), '-', '')"),
        QStringLiteral("          FROM NORVA_VEN.ROMANEIO R WHERE R.PLACA_CARRETA2 IS NOT NULL) P"),
        QStringLiteral("  JOIN NORVA_VEN.ROMANEIO R ON R.SEQUENCIAL_ROMANEIO = P.SEQUENCIAL_ROMANEIO"),
        QStringLiteral("  LEFT JOIN NORVA_FRO.EQUIPAMENTO EQ ON EQ.CODIGO_EQUIPAMENTO = R.CODIGO_VEICULO"),
        QStringLiteral("  LEFT JOIN NORVA_FRO.TIPO_FROTA TF ON TF.CODIGO_TIPO = EQ.CODIGO_TIPO"),
        QStringLiteral("  LEFT JOIN NORVA_VEN.TRANSPORTADORA T ON T.SEQUENCIAL_TRANSPORTADORA = "
                       "R.SEQUENCIAL_TRANSPORTADORA"),
        QStringLiteral(" WHERE R.CODIGO_EMPRESA = :CODIGO_EMPRESA"),
        QStringLiteral("   AND R.SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO"),
        QStringLiteral(" ORDER BY P.ORDEM"),
    });
    // TIPOMOTORISTA is 2 for entity type 'J' and 1 for anything else, null included; it is sent as
    // the type of the document number. A driver without an employee or entity row gives no result,
    // and the request then carries no driver list.
    Q_MotoristaApisul.SQL().Assign({
        QStringLiteral("SELECT F.NOME MOTORISTA_NOME, EN.CPF_CNPJ CPF_CNPJ_MOTO,"),
        QStringLiteral("       DECODE(EN.TIPO_ENTIDADE, 'J', 2, 1) TIPOMOTORISTA"),
        QStringLiteral("  FROM NORVA_VEN.ROMANEIO R"),
        QStringLiteral("  JOIN NORVA_RH.FUNCIONARIO F ON F.CODIGO_FUNCIONARIO = R.CODIGO_MOTORISTA"),
        QStringLiteral("  JOIN NORVA_VEN.ENTIDADE EN ON EN.ID_ENTIDADE = F.ID_ENTIDADE"),
        QStringLiteral(" WHERE R.CODIGO_EMPRESA = :CODIGO_EMPRESA"),
        QStringLiteral("   AND R.SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO"),
    });
    // The company's row comes first and is the origin: its ORDEM_CARREGAMENTO is null, and NULLS
    // FIRST puts it ahead of the numbered destinations, which follow from the highest loading
    // order down, so 1, 2, 3 are visited as 3, 2, 1. A long address is cut so that it fits 50
    // characters with its number: 60 characters and number "1234" keep 49 - 4 = 45, plus the comma
    // and 4 digits. NVL keeps orders with a null situation, which a bare comparison with 'C' would
    // drop.
    Q_LocalEntregaApisul.SQL().Assign({
        QStringLiteral(
            "SELECT CODIGO_CLIENTE, NOME_FANTASIA, ENDERECO, NUMERO, MUNICIPIO, ESTADO, CEP, VALOR,"),
        QStringLiteral("       'DEMAIS PERCURSOS' PROJETO, 'DIVERSOS' TIPO_CARGA"),
        QStringLiteral("  FROM (SELECT E.CODIGO_EMPRESA CODIGO_CLIENTE, E.RAZAO_SOCIAL NOME_FANTASIA, "
                       "E.ENDERECO, E.NUMERO,"),
        QStringLiteral(
            "               E.CIDADE MUNICIPIO, E.UF ESTADO, E.CEP, NULL VALOR, NULL ORDEM_CARREGAMENTO"),
        QStringLiteral("          FROM NORVA_VEN.ROMANEIO R JOIN NORVA_FIS.EMPRESA E ON E.CODIGO_EMPRESA = "
                       "R.CODIGO_EMPRESA"),
        QStringLiteral("         WHERE R.SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO AND R.CODIGO_EMPRESA = "
                       ":CODIGO_EMPRESA"),
        QStringLiteral("        UNION ALL"),
        QStringLiteral(
            "        SELECT D.CODIGO_CLIENTE, SUBSTR(TRANSLATE(D.RAZAO_SOCIAL, 'ÇÃÕ', 'CAO'), 1, 60),"),
        QStringLiteral("               CASE WHEN LENGTH(TRIM(D.ENDERECO) || ',' || TRIM(D.NUMERO)) > 50"),
        QStringLiteral("                    THEN SUBSTR(TRANSLATE(TRIM(D.ENDERECO), 'ÇÃÕ', 'CAO'), 1,"),
        QStringLiteral(
            "                                LEAST(LENGTH(TRIM(D.ENDERECO)), 49) - LENGTH(TRIM(D.NUMERO)))"),
        QStringLiteral("                    ELSE TRANSLATE(TRIM(D.ENDERECO), 'ÇÃÕ', 'CAO') END || ',' || "
                       "TRIM(D.NUMERO),"),
        QStringLiteral("               D.NUMERO, SUBSTR(D.MUNICIPIO, 1, 30), D.ESTADO, REGEXP_REPLACE(D.CEP, "
                       "'[^0-9]', ''),"),
        QStringLiteral("               (SELECT SUM(NS.VALOR_TOTAL) FROM NORVA_MAT.NOTA_SAIDA NS"),
        QStringLiteral(
            "                 WHERE NS.SEQUENCIAL_PEDIDO = D.SEQUENCIAL_PEDIDO), D.ORDEM_CARREGAMENTO"),
        QStringLiteral("          FROM NORVA_VEN.V_DESTINO_ROMANEIO D"),
        QStringLiteral("         WHERE D.SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO"),
        QStringLiteral("           AND D.ESTADO <> 'EX' AND NVL(D.SITUACAO_PEDIDO, ' ') <> 'C')"),
        QStringLiteral(" ORDER BY ORDEM_CARREGAMENTO DESC NULLS FIRST"),
    });
}

// Returns 0 when the parameters query is closed or has no row, and also when TOKEN is not a
// number.
int TF_IntegracaoMonitoramentoViagens::tokenApisul() const
{
    if (!Q_ParametrosIntegracao.Active() || Q_ParametrosIntegracao.IsEmpty())
        return 0;
    return Q_ParametrosIntegracao.FieldByName(QStringLiteral("TOKEN"))->AsString().trimmed().toInt();
}

// Keeps the request's text in mmRequest, from where btnApisulEnviaClick takes the body for its log
// entries.
void TF_IntegracaoMonitoramentoViagens::HTTPRIOBeforeExecute(const QString&, const QString& SOAPRequest)
{
    mmRequest.SetText(SOAPRequest);
}

// Adds to an entry what the callers do not pass: the resource name and the API id from the
// parameters query, and the list's number.
void TF_IntegracaoMonitoramentoViagens::gravaLogApisul(
    const QString& prefixo, const QString& retorno, const QString& corpo, int status)
{
    // Both fields below may be read only while the query is open on a row, so one test guards
    // them. Without a row the resource name is empty and the id falls back to vIdApi.
    const bool temRecurso = Q_ParametrosIntegracao.Active() && !Q_ParametrosIntegracao.IsEmpty();
    const QString recurso = temRecurso
        ? Q_ParametrosIntegracao.FieldByName(QStringLiteral("NOME_RECURSO"))->AsString()
        : QString();
    const double idApi = temRecurso
        ? Q_ParametrosIntegracao.FieldByName(QStringLiteral("ID_INTEGRACAO_API"))->AsFloat()
        : vIdApi;
    GravaLogIntegracao(
        recurso, TipoOperacao::Inclusao, prefixo, retorno, corpo, romaneioTexto(), status, idApi);
}

void TF_IntegracaoMonitoramentoViagens::mostraErrosSMP(const QList<smp::RetornoMensagem>& erros)
{
    // The message is substituted last, so a "%1" inside the service's own text is shown as it came
    // and not replaced.
    for (const smp::RetornoMensagem& m : erros)
        exibirLog(QStringLiteral("Código: %1 - Mensagem: %2").arg(m.Codigo).arg(m.Mensagem), ui::clRed);
}

// Writes the monitoring status and the SMP identifier in one statement, so that the two do not
// drift apart. The callers pass 7 with "number/year" after an insertion, and 0 with an empty
// variant to release the list.
void TF_IntegracaoMonitoramentoViagens::atualizaSMPRomaneio(int status, const QVariant& idIntegracao)
{
    auto q = NovaQuery({ "UPDATE NORVA_VEN.ROMANEIO",
                           "   SET STATUS_MONITORAMENTO = :STATUS_MONITORAMENTO, ID_INTEGRACAO_APISUL = "
                           ":ID_INTEGRACAO_APISUL",
                           " WHERE SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO" },
        { { "STATUS_MONITORAMENTO", status }, { "SEQUENCIAL_ROMANEIO", vSequencialRomaneio } });
    // A null variant has to clear the parameter, so that the column becomes NULL and not an empty
    // or leftover text.
    if (idIntegracao.isNull())
        q->ParamByName(QStringLiteral("ID_INTEGRACAO_APISUL"))->Clear();
    else
        q->ParamByName(QStringLiteral("ID_INTEGRACAO_APISUL"))->SetAsString(idIntegracao.toString());
    q->ExecSQL();
}

// The departure date and time, with the offset of the company's state: the service reads a
// date-time, and a start without a zone would be read in the service's own.
QDateTime TF_IntegracaoMonitoramentoViagens::inicioViagemApisul()
{
    // Only the date part is taken from DATA_SAIDA; the time of day comes from HORARIO_SAIDA.
    const QDate data = Q_RomaneioApisul.FieldByName(QStringLiteral("DATA_SAIDA"))->AsDateTime().date();
    const double fracao = Q_RomaneioApisul.FieldByName(QStringLiteral("HORARIO_SAIDA"))->AsFloat();
    // The time is the fraction of a day, so whole days in the column are discarded: 45000.75
    // leaves 0.75. Using floor keeps the result from 0 up to 1 for negative values as well.
    const double diaSegundos = fracao - std::floor(fracao);
    // 0.75 * 86400 = 64800 seconds, which is 18:00. Rounding avoids losing a second to
    // floating-point error, and the modulo turns a fraction that rounds up to 86400 into 0.
    const QTime hora = QTime(0, 0).addSecs(int(std::lround(diaSegundos * 86400)) % 86400);
    // The offset is attached to the wall-clock time and does not shift it: 18:00 with -10800 stays
    // 18:00 and means 21:00 UTC.
    if (const std::optional<int> d = deslocamento(texto(Q_RomaneioApisul, "FUSO_HORARIO")))
        return QDateTime(data, hora, QTimeZone(*d));
    // Without a readable offset the date-time is in the local time of the machine.
    return QDateTime(data, hora);
}

// Inserts the list's SMP in four stages: check that it has none yet, collect the trip, vehicles,
// driver and stops from the queries, call the service, then record the outcome. The inner try
// covers only the service call; the outer one covers the rest, such as a query that fails to open.
void TF_IntegracaoMonitoramentoViagens::btnApisulEnviaClick(ui::Component*)
{
    // The log entries below take their body from mmRequest, so it is emptied first: a failure
    // before the call must not be logged with the request of an earlier one.
    mmRequest.Clear();
    try {
        abreConsulta(Q_ValidaStatusRomaneio);
        // A year already stored means that an SMP exists. Leaving here, before anything is built,
        // prevents a second one for the same list.
        if (!nulo(Q_ValidaStatusRomaneio, "ANOSMP")) {
            exibirLog(QStringLiteral("Romaneio já possui SMP"), ui::clGreen);
            return;
        }
        exibirLog(QStringLiteral("Enviando Romaneio:") + romaneioTexto(), ui::clBlack);
        token = tokenApisul();
        // Must be open before the steps below, since the start of the trip, the operation type's
        // key and the header texts are read from its row.
        abreConsulta(Q_RomaneioApisul);

        smp::SMPModeloIntegracao s;
        s.DataInicioViagem = inicioViagemApisul();
        // The query is closed and opened again so that it runs with the key of the current list.
        Q_TipoOPeracaoApisul.Close();
        Q_TipoOPeracaoApisul.ParamByName(QStringLiteral("ID_TIPO_OPERACAO_TRANSP"))
            ->SetAsFloat(Q_RomaneioApisul.FieldByName(QStringLiteral("ID_TIPO_OPERACAO_TRANSP"))->AsFloat());
        Q_TipoOPeracaoApisul.Open();
        s.IdTipoOperacao
            = Q_TipoOPeracaoApisul.FieldByName(QStringLiteral("CODIGO_INTEGRACAO_APISULLOG"))->AsInteger();
        // The shipper's CNPJ comes from the general parameters, while the carrier's comes from the
        // list itself.
        defineTexto(s.CNPJEmbarcador, Q_Parametros, "CNPJ_EMBARCADOR_APISULLOG");
        defineTexto(s.CNPJTransportadora, Q_RomaneioApisul, "TRANSPORTADORA_CNPJ");
        defineTexto(s.Observacao, Q_RomaneioApisul, "OBSERVACOES");

        abreConsulta(Q_VeiculoApisul);
        // The list is assigned only when there are rows; otherwise the field stays unset, which is
        // not the same as an empty list. Drivers and stops below follow the same rule.
        if (!Q_VeiculoApisul.IsEmpty()) {
            QList<smp::VeiculoModeloIntegracao> veiculos;
            for (Q_VeiculoApisul.First(); !Q_VeiculoApisul.Eof(); Q_VeiculoApisul.Next()) {
                // The literal has to match the TIPO that the first branch of Q_VeiculoApisul's
                // union produces; the rows of the two trailers take the other value.
                const bool cavalo = texto(Q_VeiculoApisul, "TIPO") == u"PLACA_VEICULO";
                smp::VeiculoModeloIntegracao v;
                v.EmitenteCNPJ = texto(Q_VeiculoApisul, "TRANSPORTADORA_CNPJ");
                // The vehicle itself goes as 1, both trailers as 2.
                v.IdTipoClassificacao = cavalo ? 1 : 2;
                v.TipoVeiculo = texto(Q_VeiculoApisul, "TIPOFROTA");
                v.IdPerfil = 1;
                v.IdTipoFaturamento = 2;
                v.Placa = texto(Q_VeiculoApisul, "PLACA");
                v.Autonomo = true;
                // Only a vehicle that has a tracker carries one, and no entry goes empty.
                if (cavalo && !nulo(Q_VeiculoApisul, "RASTREADOR")) {
                    smp::RastreadorModeloIntegracao r;
                    r.IdFabricante
                        = Q_VeiculoApisul.FieldByName(QStringLiteral("ID_FABRICANTE"))->AsInteger();
                    r.EmitenteCNPJ = texto(Q_VeiculoApisul, "TRANSPORTADORA_CNPJ");
                    r.Numero = texto(Q_VeiculoApisul, "RASTREADOR");
                    r.IdTipoComunicacao
                        = Q_VeiculoApisul.FieldByName(QStringLiteral("ID_TIPO_COMUNICACAO"))->AsInteger();
                    // The field is a list, so the single tracker is wrapped in one; on the other
                    // rows it stays unset.
                    v.Rastreadores = QList<smp::RastreadorModeloIntegracao> { r };
                }
                veiculos.append(v);
            }
            s.Veiculos = veiculos;
        }

        abreConsulta(Q_MotoristaApisul);
        if (!Q_MotoristaApisul.IsEmpty()) {
            QList<smp::MotoristaModeloIntegracao> motoristas;
            for (Q_MotoristaApisul.First(); !Q_MotoristaApisul.Eof(); Q_MotoristaApisul.Next()) {
                smp::MotoristaModeloIntegracao m;
                m.Nome = texto(Q_MotoristaApisul, "MOTORISTA_NOME");
                m.IdTipoMotorista = 1;
                m.NumeroDocumento = texto(Q_MotoristaApisul, "CPF_CNPJ_MOTO");
                // Uses the value computed by the query's DECODE, 1 or 2, so the type agrees with
                // the entity the document number was read from.
                m.IdTipoDocumento
                    = Q_MotoristaApisul.FieldByName(QStringLiteral("TIPOMOTORISTA"))->AsInteger();
                motoristas.append(m);
            }
            s.Motoristas = motoristas;
        }

        abreConsulta(Q_LocalEntregaApisul);
        if (!Q_LocalEntregaApisul.IsEmpty()) {
            QList<smp::SMPPontoModeloIntegracao> pontos;
            for (Q_LocalEntregaApisul.First(); !Q_LocalEntregaApisul.Eof(); Q_LocalEntregaApisul.Next()) {
                // The origin is recognised by position alone: nothing has been appended yet on the
                // first row. This relies on the query's ORDER BY, and a change there would make
                // another stop the origin.
                const bool origem = pontos.isEmpty();
                smp::SMPPontoModeloIntegracao p;
                // Code and name are joined, so the identifiers of two customers with the same
                // trade name still differ: code 15 and name ACME give "15 - ACME".
                p.Identificador = texto(Q_LocalEntregaApisul, "CODIGO_CLIENTE") + QStringLiteral(" - ")
                    + texto(Q_LocalEntregaApisul, "NOME_FANTASIA");
                p.Apelido = texto(Q_LocalEntregaApisul, "NOME_FANTASIA");
                // The destinations' address already ends with its number; only the company's gets it.
                p.Endereco = origem
                    ? texto(Q_LocalEntregaApisul, "ENDERECO") + u',' + texto(Q_LocalEntregaApisul, "NUMERO")
                    : texto(Q_LocalEntregaApisul, "ENDERECO");
                p.Cidade = texto(Q_LocalEntregaApisul, "MUNICIPIO");
                p.Estado = texto(Q_LocalEntregaApisul, "ESTADO");
                p.Pais = QStringLiteral("BR");
                p.CEP = texto(Q_LocalEntregaApisul, "CEP");
                p.TempoPermanencia = 1;
                // Point type 1 marks the origin and 2 a destination, in step with the cargo below,
                // which only destinations get.
                p.IdTipoPontoSMP = origem ? 1 : 2;
                if (!origem) {
                    smp::SMPPontoCargaModeloIntegracao c;
                    c.Projeto = texto(Q_LocalEntregaApisul, "PROJETO");
                    c.TipoCarga = texto(Q_LocalEntregaApisul, "TIPO_CARGA");
                    QString valor = texto(Q_LocalEntregaApisul, "VALOR");
                    // The amount may arrive with a decimal comma, while the parser is given a dot:
                    // "1234,56" becomes "1234.56".
                    valor.replace(u',', u'.');
                    // An amount that cannot be read, such as the empty text of a destination
                    // without invoices, falls back to a default Decimal, so the cargo still goes
                    // with a value.
                    c.ValorCarga = text::Decimal::fromPlainText(valor).value_or(text::Decimal());
                    p.Cargas = QList<smp::SMPPontoCargaModeloIntegracao> { c };
                }
                pontos.append(p);
            }
            s.Pontos = pontos;
        }

        smp::RetornoInsereSMP retorno;
        try {
            auto servico = smp::GetISMP();
            // Set before the call, so that mmRequest already holds the request if InsereSMP throws
            // and the error entry can include it.
            servico->BeforeExecute = [this](const QString& pedido) {
                HTTPRIOBeforeExecute(QStringLiteral("InsereSMP"), pedido);
            };
            retorno = servico->InsereSMP(token, s);
        } catch (const std::exception& e) {
            const QString erro = QStringLiteral("Erro: ") + textoErro(e);
            exibirLog(erro, ui::clRed);
            // Logged with status 500 for a call that threw; a reply that came back but was refused
            // is logged below with 400.
            gravaLogApisul(QStringLiteral("InsereSMP"), erro, mmRequest.Text(), 500);
            throw ui::Abort();
        }
        // The service answered but refused the insertion. Its errors are shown before memoRetorno
        // is read for the log, and the list's row is left as it was.
        if (!retorno.TransacaoOk) {
            mostraErrosSMP(retorno.MensagensErro);
            gravaLogApisul(QStringLiteral("InsereSMP"), memoRetorno.Text(), mmRequest.Text(), 400);
            return;
        }
        for (const smp::RetornoMensagem& m : retorno.MensagensSucesso)
            exibirLog(QStringLiteral("Código: %1 - %2").arg(m.Codigo).arg(m.Mensagem), ui::clGreen);
        // An accepted SMP is recorded whatever messages came with it: the next "Envia" must not
        // insert another.
        if (retorno.NumeroSMP != 0 && retorno.AnoSMP != 0) {
            // Number 1234 of year 2024 is stored as "1234/2024". Both parts must be nonzero,
            // because 0 stands for a reply that brought no number, and a half identifier must not
            // be saved.
            atualizaSMPRomaneio(7, QStringLiteral("%1/%2").arg(retorno.NumeroSMP).arg(retorno.AnoSMP));
            vViagemFaturada = true;
        }
        for (const smp::RetornoMensagem& m : retorno.MensagensAviso)
            exibirLog(QStringLiteral("Código: %1 - %2").arg(m.Codigo).arg(m.Mensagem), ui::clBlue);
        exibirLog(QStringLiteral("SMP Inserido"), ui::clGreen);
        gravaLogApisul(QStringLiteral("InsereSMP"), memoRetorno.Text(), mmRequest.Text(), 200);
    } catch (const std::exception& e) {
        const QString erro = QStringLiteral("Erro: ") + textoErro(e);
        exibirLog(erro, ui::clRed);
        gravaLogApisul(QStringLiteral("InsereSMP"), erro, mmRequest.Text(), 500);
    }
}

// Asks the service for the state of the list's SMP and, if that state is final without a trip,
// frees the list to be sent again. It does not set BeforeExecute, so its log entries have no
// request body.
void TF_IntegracaoMonitoramentoViagens::btnApisulBuscaClick(ui::Component*)
{
    abreConsulta(Q_ValidaStatusRomaneio);
    // There is nothing to search for without a stored number, so it ends here without calling the
    // service or writing a log entry.
    if (nulo(Q_ValidaStatusRomaneio, "NUMEROSMP")) {
        exibirLog(QStringLiteral("Romaneio não possui SMP, necessita ser enviado"), ui::clBlue);
        return;
    }
    exibirLog(QStringLiteral("Iniciando Busca Romaneio:") + romaneioTexto(), ui::clBlack);
    token = tokenApisul();
    smp::BuscaSMPModeloIntegracao busca;
    // toLongLong gives 0 for text that is not a number, so a malformed identifier reaches the
    // service as 0.
    busca.NumeroSMP = texto(Q_ValidaStatusRomaneio, "NUMEROSMP").toLongLong();
    busca.AnoSMP = texto(Q_ValidaStatusRomaneio, "ANOSMP").toLongLong();
    smp::RetornoBuscaSMP retorno;
    try {
        retorno = smp::GetISMP()->BuscaSMP(token, busca);
    } catch (const std::exception& e) {
        const QString erro = QStringLiteral("Erro: ") + textoErro(e);
        exibirLog(erro, ui::clRed);
        gravaLogApisul(QStringLiteral("BuscaSMP"), erro, {}, 500);
        throw ui::Abort();
    }
    // A refused search changes nothing on the list: the stored identifier stays, and the search
    // can be repeated.
    if (!retorno.TransacaoOk) {
        mostraErrosSMP(retorno.MensagensErro);
        gravaLogApisul(QStringLiteral("BuscaSMP"), memoRetorno.Text(), {}, 400);
        return;
    }
    exibirLog(retorno.Status, ui::clGreen);
    // The comparison is exact, with case and accent, against the service's own wording. Any other
    // status is just displayed and leaves the list's row alone.
    if (retorno.Status == u"Cancelada" || retorno.Status == u"Não aprovada"
        || retorno.Status == u"Recusada") {
        exibirLog(QStringLiteral("Executando update para reutilização do SMP"), ui::clBlue);
        // Status 0 with an empty variant sets the identifier to NULL.
        atualizaSMPRomaneio(0, {});
        exibirLog(QStringLiteral("Update concluído"), ui::clGreen);
    }
    gravaLogApisul(QStringLiteral("BuscaSMP"), memoRetorno.Text(), {}, 200);
}

// Cancels the SMP at the service first and clears it on the list only after the reply confirms it,
// so that the list does not lose the identifier of an SMP that is still active.
void TF_IntegracaoMonitoramentoViagens::btnApisulCancelaClick(ui::Component*)
{
    token = tokenApisul();
    abreConsulta(Q_ValidaStatusRomaneio);
    if (nulo(Q_ValidaStatusRomaneio, "NUMEROSMP")) {
        exibirLog(QStringLiteral("Romaneio não possui SMP, necessita ser enviado"), ui::clBlue);
        return;
    }
    exibirLog(QStringLiteral("Cancelando Romaneio:") + romaneioTexto(), ui::clBlack);
    smp::CancelaSMPModeloIntegracao cancela;
    // The number and the year identify the SMP together, so both are read from the same row.
    cancela.NumeroSMP = texto(Q_ValidaStatusRomaneio, "NUMEROSMP").toLongLong();
    cancela.AnoSMP = texto(Q_ValidaStatusRomaneio, "ANOSMP").toLongLong();
    smp::RetornoCancelaSMP retorno;
    try {
        retorno = smp::GetISMP()->CancelaSMP(token, cancela);
    } catch (const std::exception& e) {
        const QString erro = QStringLiteral("Erro: ") + textoErro(e);
        exibirLog(erro, ui::clRed);
        gravaLogApisul(QStringLiteral("CancelamentoSMP"), erro, {}, 400);
        throw ui::Abort();
    }
    // On a refusal the list keeps its status and identifier, so the cancellation can be tried
    // again.
    if (!retorno.TransacaoOk) {
        mostraErrosSMP(retorno.MensagensErro);
        gravaLogApisul(QStringLiteral("CancelamentoSMP"), memoRetorno.Text(), {}, 400);
        return;
    }
    // An accepted transaction is not yet a cancelled SMP: this separate flag decides, and without
    // it the row is not touched.
    if (!retorno.SMPCancelada)
        return;
    // The same reset as after a search that finds the SMP cancelled: status 0 and a NULL
    // identifier.
    atualizaSMPRomaneio(0, {});
    gravaLogApisul(QStringLiteral("CancelamentoSMP"), memoRetorno.Text(), {}, 200);
    exibirLog(QStringLiteral("Cancelamento SMP Concluído"), ui::clGreen);
}
