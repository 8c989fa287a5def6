// The trip of a shipping list read from the database: the list, its deliveries (grouped by delivery
// place, else by customer), each delivery's invoices and each invoice's items.

#include <optional>

#include "frame/U_NORVA.h"
#include "integrations/monitoring/EnvioViagemMonitoramento.h"
#include "platform/core/ModuleError.h"
#include "platform/text/Format.h"
#include "platform/ui/Clock.h"

namespace {

using sivira::Entrega;
using sivira::Item;
using sivira::NotaFiscal;
using sivira::Viagem;

// The list itself unless it has transshipment lists, with those it is the master of.
#define CONJUNTO_ROMANEIOS                                                                                   \
    "       (SELECT R1.SEQUENCIAL_ROMANEIO FROM NORVA_VEN.ROMANEIO R1",                                      \
        "         WHERE R1.SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO",                                      \
        "           AND NVL(R1.POSSUI_ROMANEIO_TRANSBORDO, 0) = 0", "        UNION",                         \
        "        SELECT R2.SEQUENCIAL_ROMANEIO FROM NORVA_VEN.ROMANEIO R2",                                  \
        "         WHERE R2.SEQUENCIAL_ROMANEIO_MESTRE = :SEQUENCIAL_ROMANEIO",                               \
        "           AND R2.TRANSBORDO_CARGA = 1)"

db::Field* campo(db::Query& q, const char* nome)
{
    return q.FieldByName(QString::fromLatin1(nome));
}

// The result holds a value even for a null column, since whatever AsString gives is wrapped.
// Callers rely on this when they dereference it, as notas does with the invoice number.
sivira::Texto texto(db::Query& q, const char* nome)
{
    return campo(q, nome)->AsString();
}

// A null column becomes a zero decimal, not an empty one, so the result can be dereferenced and
// added without a check.
sivira::Decimal decimal(db::Query& q, const char* nome)
{
    db::Field* f = campo(q, nome);
    return f->IsNull() ? text::Decimal() : f->AsDecimal();
}

// Unlike decimal, this keeps null apart from a value: the result is empty. Use dataHoraOuZero
// where the field must carry a date-time in any case.
sivira::DataHora dataHora(db::Query& q, const char* nome)
{
    db::Field* f = campo(q, nome);
    if (f->IsNull())
        return std::nullopt;
    return f->AsDateTime();
}

// A date-time of the database as the wire takes it; a null one is the zero date-time.
QDateTime dataHoraOuZero(db::Query& q, const char* nome)
{
    db::Field* f = campo(q, nome);
    return f->IsNull() ? sivira::dataHoraZero() : f->AsDateTime();
}

// A sum given to the service with one decimal, as "0.0" formats it.
text::Decimal umaCasa(const text::Decimal& soma)
{
    // The separators are fixed here because the text is parsed back with fromPlainText: with a
    // decimal comma from the process's settings, 12.5 would be written "12,5" and not read as the
    // same number. A text that does not parse gives zero.
    text::FormatSettings ponto;
    ponto.decimalSeparator = u'.';
    ponto.thousandSeparator = u',';
    return text::Decimal::fromPlainText(soma.format(QStringLiteral("0.0"), ponto)).value_or(text::Decimal());
}

// Reads the items of one invoice in the order of their key. The invoice number is used only in the
// error text; the rows are found by notaSaida. The error for too many items passes up through
// notas, entregas and CarregaDadosViagem, so no partial trip comes back as if it were whole.
QList<Item> itens(double notaSaida, const QString& numeroNota)
{
    // The lots are summed per order and product inside L before the join, so an item taken from
    // several lots stays one row: lots of 100 and 150 arrive as PESO_LOTE 250 with the earliest
    // production and expiry dates. L is a left join, so an item without lots is still listed, with
    // both weights at 0 and the dates null. TARA1 and TARA2 are left without NVL on the outside
    // because the code below needs to see a null TARA1.
    auto q = NovaQuery(
        { "SELECT /*PRG #8715*/ P.CODIGO_PRODUTO, P.DESCRICAO, UM.DESCRICAO UNIDADE,",
            "       I.QUANTIDADE, I.VALOR_UNITARIO, I.PESO,",
            "       L.DATA_PRODUCAO, L.DATA_VALIDADE, NVL(L.PESO_LOTE, 0) PESO_LOTE,",
            "       NVL(L.PESO_EXPEDIDO, 0) PESO_EXPEDIDO, L.TARA1, L.TARA2",
            "  FROM NORVA_VEN.ITEM_SAIDA_PRODUTO I",
            "  JOIN NORVA_MAT.NOTA_SAIDA NS ON NS.SEQUENCIAL_NOTA_SAIDA = I.SEQUENCIAL_NOTA_SAIDA",
            "                              AND NS.SITUACAO = 'I'",
            "  JOIN NORVA_VEN.PRODUTO P ON P.CODIGO_PRODUTO = I.CODIGO_PRODUTO",
            "  JOIN NORVA_MAT.UNIDADE_MEDIDA UM",
            "    ON UM.CODIGO_UNIDADE_MEDIDA = NVL(I.CODIGO_UNIDADE_MEDIDA, P.CODIGO_UNIDADE_MEDIDA)",
            "  LEFT JOIN (SELECT IP.SEQUENCIAL_PEDIDO, IP.CODIGO_PRODUTO,",
            "                    MIN(LE.DATA_PRODUCAO) DATA_PRODUCAO, MIN(LE.DATA_VALIDADE) DATA_VALIDADE,",
            "                    SUM(IPL.PESO) PESO_LOTE,",
            "                    SUM(DECODE(IP.MODO_EMBARQUE, 'B', IP.QUANTIDADE_PESO_BRUTO,",
            "                        IP.QUANTIDADE_PESO + DECODE(PR.TIPO_CLASSIFICACAO, 'CCO', 0,",
            "                          (NVL(EM.PESO_EMBALAGEM_INDIVIDUAL, 0) * NVL(PR.UNIDADES_EMBALAGEM, 0)",
            "                           + NVL(EM.PESO_EMBALAGEM, 0) + NVL(PR.TARA_PRODUCAO, 0))",
            "                          * IP.QUANTIDADE_FATURAR))) PESO_EXPEDIDO,",
            "                    SUM(LE.TARA) TARA1,",
            "                    SUM(NVL(NVL(LE.QUANTIDADE, PR.UNIDADES_EMBALAGEM), 1)",
            "                        * NVL(EM.PESO_EMBALAGEM_INDIVIDUAL, 0) + NVL(EM.PESO_EMBALAGEM, 0)",
            "                        + NVL(EM.PESO_EMBALAGEM_COLETIVA, 0)) TARA2",
            "               FROM NORVA_VEN.ITEM_PEDIDO IP",
            "               JOIN NORVA_VEN.ITEM_PEDIDO_LOTE IPL ON IPL.SEQUENCIAL_ITEM_PEDIDO = "
            "IP.SEQUENCIAL_ITEM_PEDIDO",
            "               JOIN NORVA_PCP.LOTE_ENTRADA LE ON LE.ID_LOTE_ENTRADA = IPL.ID_LOTE_ENTRADA",
            "               JOIN NORVA_VEN.PRODUTO PR ON PR.CODIGO_PRODUTO = IP.CODIGO_PRODUTO",
            "               LEFT JOIN NORVA_VEN.EMBALAGEM EM ON EM.CODIGO_EMBALAGEM = PR.CODIGO_EMBALAGEM",
            "              GROUP BY IP.SEQUENCIAL_PEDIDO, IP.CODIGO_PRODUTO) L",
            "    ON L.SEQUENCIAL_PEDIDO = NS.SEQUENCIAL_PEDIDO AND L.CODIGO_PRODUTO = I.CODIGO_PRODUTO",
            " WHERE I.SEQUENCIAL_NOTA_SAIDA = :SEQUENCIAL_NOTA_SAIDA",
            " ORDER BY I.SEQUENCIAL_ITEM_SAIDA_PRODUTO" },
        { { "SEQUENCIAL_NOTA_SAIDA", notaSaida } });
    q->Open();
    QList<Item> lista;
    // Taken once, so that the remaining days of all items count from the same moment.
    const QDateTime agora = ui::Now();
    for (int linha = 1; !q->Eof(); q->Next(), ++linha) {
        // The item's sequence is 8 bits on the wire: past 255 it would repeat.
        if (linha > 255)
            throw core::ModuleError(QStringLiteral(
                "A nota fiscal %1 tem mais de 255 itens, mais do que o serviço de monitoramento "
                "numera. Nada foi enviado.")
                                        .arg(numeroNota));
        Item item;
        // The check above keeps the number between 1 and 255, so the narrowing loses nothing.
        item.Sequencia = quint8(linha);
        item.Codigo = texto(*q, "CODIGO_PRODUTO");
        item.Descricao = texto(*q, "DESCRICAO");
        item.Unidade = texto(*q, "UNIDADE");
        item.Quantidade = decimal(*q, "QUANTIDADE");
        item.ValorUnitario = decimal(*q, "VALOR_UNITARIO");
        item.PesoUnitario = decimal(*q, "PESO");
        item.PesoTotalLiquido = decimal(*q, "PESO");
        const text::Decimal pesoLote = *decimal(*q, "PESO_LOTE");
        // The gross weight has two sources. With lot weights it is their sum plus the tare, where
        // TARA1 wins and TARA2 stands in when TARA1 is null: lots of 250 with a null TARA1 and a
        // TARA2 of 6 give 256. With a lot weight of zero the tare is not looked at and the shipped
        // weight worked out by the query is used as it is.
        if (pesoLote.isZero()) {
            item.PesoTotalBruto = decimal(*q, "PESO_EXPEDIDO");
        } else {
            const text::Decimal tara
                = campo(*q, "TARA1")->IsNull() ? *decimal(*q, "TARA2") : *decimal(*q, "TARA1");
            item.PesoTotalBruto = tara + pesoLote;
        }
        // The query has no column for these two, so they are given as zero instead of being left
        // empty.
        item.PesoLiquidoUnitario = text::Decimal();
        item.CubagemUnitaria = text::Decimal();
        item.Lote = QStringLiteral(" ");
        item.FabricadoEm = dataHora(*q, "DATA_PRODUCAO");
        item.ValidoAte = dataHora(*q, "DATA_VALIDADE");
        // Without an expiry date the days are not set at all. The division drops the fraction
        // towards zero: 36 hours ahead give 129600 / 86400 = 1 day, 12 hours past give 0 and 36
        // hours past give -1.
        if (item.ValidoAte)
            item.DiasValidade = qint32(agora.secsTo(*item.ValidoAte) / 86400);
        lista.append(std::move(item));
    }
    return lista;
}

// Reads the invoices of one delivery, each with its items. A delivery made to the customer's own
// address passes localEntrega as 0, and its invoices are then found by customer among the orders
// that name no delivery place.
QList<NotaFiscal> notas(double romaneio, double localEntrega, double cliente)
{
    // The window MAX runs over the rows left by the WHERE and repeats its result on each of them,
    // so the invoices of a delivery share the latest date: orders due on 10 and 12 May both carry
    // the 12th. An order without a delivery date counts with the invoice's own date.
    auto q = NovaQuery(
        { "SELECT /*PRG #8716*/ NS.SEQUENCIAL_NOTA_SAIDA, NS.NOTA_SAIDA, NS.SERIE,",
            "       P.ORDEM_CARREGAMENTO, C.RAZAO_SOCIAL, NS.PESO_BRUTO, NS.PESO_LIQUIDO, NS.VALOR_TOTAL,",
            "       NS.OBSERVACOES_CORPO || ' ' || NS.OBSERVACOES_ADICIONAIS OBSERVACOES,",
            "       P.CODIGO_REPRESENTANTE, RP.RAZAO_SOCIAL NOME_REPRESENTANTE,",
            "       RP.FONE FONE_REPRESENTANTE, RP.E_MAIL EMAIL_REPRESENTANTE,",
            "       MAX(NVL(P.DATA_ENTREGA, NS.DATA_SAIDA)) OVER () ESTIMATIVA",
            "  FROM NORVA_MAT.NOTA_SAIDA NS",
            "  JOIN NORVA_VEN.PEDIDO P ON P.SEQUENCIAL_PEDIDO = NS.SEQUENCIAL_PEDIDO",
            "  JOIN NORVA_FIN.CLIENTE C ON C.CODIGO_CLIENTE = P.CODIGO_CLIENTE",
            "  LEFT JOIN NORVA_FIN.REPRESENTANTE RP ON RP.CODIGO_REPRESENTANTE = P.CODIGO_REPRESENTANTE",
            " WHERE NS.SITUACAO = 'I'", "   AND NS.SEQUENCIAL_ROMANEIO IN", CONJUNTO_ROMANEIOS,
            "   AND (P.SEQUENCIAL_LOCAL_ENTREGA = :SEQUENCIAL_LOCAL_ENTREGA",
            "        OR (P.SEQUENCIAL_LOCAL_ENTREGA IS NULL AND P.CODIGO_CLIENTE = :CODIGO_CLIENTE))",
            " ORDER BY P.ORDEM_CARREGAMENTO, NS.NOTA_SAIDA" },
        { { "SEQUENCIAL_ROMANEIO", romaneio }, { "SEQUENCIAL_LOCAL_ENTREGA", localEntrega },
            { "CODIGO_CLIENTE", cliente } });
    q->Open();
    QList<NotaFiscal> lista;
    for (; !q->Eof(); q->Next()) {
        NotaFiscal nota;
        // The number is the order's loading position, so two invoices of the same order carry the
        // same one.
        nota.Sequencia = qint16(campo(*q, "ORDEM_CARREGAMENTO")->AsInteger());
        nota.Numero = texto(*q, "NOTA_SAIDA");
        nota.Serie = campo(*q, "SERIE")->AsInteger();
        nota.TipoOperacao = QStringLiteral("E");
        nota.Referencia = texto(*q, "RAZAO_SOCIAL");
        nota.EstimativaInicio = dataHoraOuZero(*q, "ESTIMATIVA");
        // The query yields a single estimate, so the window starts and ends at the same moment.
        nota.EstimativaFim = nota.EstimativaInicio;
        nota.Peso = decimal(*q, "PESO_BRUTO");
        nota.PesoLiquido = decimal(*q, "PESO_LIQUIDO");
        nota.Valor = decimal(*q, "VALOR_TOTAL");
        nota.Cubagem = text::Decimal();
        // The query joins the two notes with a space, and Oracle treats a null side as empty text,
        // so an invoice without notes gives a single space.
        nota.Observacoes = texto(*q, "OBSERVACOES");
        nota.CodigoVendedor = texto(*q, "CODIGO_REPRESENTANTE");
        nota.NomeVendedor = texto(*q, "NOME_REPRESENTANTE");
        nota.FoneVendedor = texto(*q, "FONE_REPRESENTANTE");
        nota.EmailVendedor = texto(*q, "EMAIL_REPRESENTANTE");
        // No column feeds the promoter, supervisor and manager fields, so they are filled with a
        // single space through their addresses. A new field of this sort belongs in this list, or
        // it stays empty.
        const QString branco = QStringLiteral(" ");
        for (sivira::Texto* t :
            { &nota.CodigoPromotor, &nota.CodigoSupervisor, &nota.CodigoGerente, &nota.NomePromotor,
                &nota.NomeSupervisor, &nota.NomeGerente, &nota.FonePromotor, &nota.FoneSupervisor,
                &nota.FoneGerente, &nota.EmailPromotor, &nota.EmailSupervisor, &nota.EmailGerente })
            *t = branco;
        nota.DivisaoEmpresarial = 1;
        // Runs one more query per invoice while this one is still open, so the key has to be read
        // from the current row before Next moves on.
        nota.Itens = itens(campo(*q, "SEQUENCIAL_NOTA_SAIDA")->AsFloat(), *nota.Numero);
        lista.append(std::move(nota));
    }
    return lista;
}

// Reads the deliveries of the list in loading order, then the invoices of each, and works out the
// delivery's totals from those invoices and not in SQL.
QList<Entrega> entregas(double romaneio)
{
    // GRUPO is the key of the delivery place, or the letter C and the customer code when there is
    // none; the letter keeps customer 15 apart from place 15. MAX reduces a group to one row, so
    // orders loaded 2nd and 5th at one place give sequence 5. NVL2 takes the street, district,
    // city and coordinates as one block, from the place if it exists: a place without a district
    // does not borrow the customer's. The estimate is computed over the inner rows, before the
    // grouping, so the deliveries of a list share its latest date.
    auto q = NovaQuery(
        { "SELECT /*PRG #8717*/ GRUPO, MAX(SEQUENCIA) SEQUENCIA, MAX(CODIGO) CODIGO,",
            "       MAX(REFERENCIA) REFERENCIA, MAX(ENDERECO) ENDERECO, MAX(BAIRRO) BAIRRO,",
            "       MAX(CIDADE) CIDADE, MAX(LATITUDE) LATITUDE, MAX(LONGITUDE) LONGITUDE,",
            "       MAX(CODIGO_CLIENTE) CODIGO_CLIENTE, MAX(SEQUENCIAL_LOCAL_ENTREGA) "
            "SEQUENCIAL_LOCAL_ENTREGA,",
            "       MAX(ESTIMATIVA) ESTIMATIVA_INICIO, MAX(ESTIMATIVA) ESTIMATIVA_FIM",
            "  FROM (SELECT NVL(TO_CHAR(LE.SEQUENCIAL_LOCAL_ENTREGA), 'C' || P.CODIGO_CLIENTE) GRUPO,",
            "               NVL(LE.CODIGO_LOCAL, C.CGC) CODIGO, C.RAZAO_SOCIAL REFERENCIA,",
            "               NVL2(LE.SEQUENCIAL_LOCAL_ENTREGA, LE.ENDERECO || ' ' || LE.NUMERO,",
            "                    C.ENDERECO || ' ' || C.NUMERO) ENDERECO,",
            "               NVL2(LE.SEQUENCIAL_LOCAL_ENTREGA, LE.BAIRRO, C.BAIRRO) BAIRRO,",
            "               NVL2(LE.SEQUENCIAL_LOCAL_ENTREGA, LE.CIDADE, C.CIDADE) CIDADE,",
            "               NVL(NVL2(LE.SEQUENCIAL_LOCAL_ENTREGA, LE.LATITUDE, C.LATITUDE), 0) LATITUDE,",
            "               NVL(NVL2(LE.SEQUENCIAL_LOCAL_ENTREGA, LE.LONGITUDE, C.LONGITUDE), 0) LONGITUDE,",
            "               P.ORDEM_CARREGAMENTO SEQUENCIA, P.CODIGO_CLIENTE,",
            "               NVL(LE.SEQUENCIAL_LOCAL_ENTREGA, 0) SEQUENCIAL_LOCAL_ENTREGA,",
            "               MAX(NVL(P.DATA_ENTREGA, NS.DATA_SAIDA)) OVER () ESTIMATIVA",
            "          FROM NORVA_MAT.NOTA_SAIDA NS",
            "          JOIN NORVA_VEN.PEDIDO P ON P.SEQUENCIAL_PEDIDO = NS.SEQUENCIAL_PEDIDO",
            "          JOIN NORVA_FIN.CLIENTE C ON C.CODIGO_CLIENTE = P.CODIGO_CLIENTE",
            "          LEFT JOIN NORVA_FIN.LOCAL_ENTREGA LE ON LE.SEQUENCIAL_LOCAL_ENTREGA = "
            "P.SEQUENCIAL_LOCAL_ENTREGA",
            "         WHERE NS.SITUACAO = 'I'", "           AND P.SEQUENCIAL_ROMANEIO IN", CONJUNTO_ROMANEIOS,
            ")", " GROUP BY GRUPO", " ORDER BY SEQUENCIA" },
        { { "SEQUENCIAL_ROMANEIO", romaneio } });
    q->Open();
    QList<Entrega> lista;
    for (; !q->Eof(); q->Next()) {
        Entrega entrega;
        entrega.Sequencia = qint16(campo(*q, "SEQUENCIA")->AsInteger());
        entrega.Codigo = texto(*q, "CODIGO");
        entrega.Referencia = texto(*q, "REFERENCIA");
        entrega.Latitude = decimal(*q, "LATITUDE");
        entrega.Longitude = decimal(*q, "LONGITUDE");
        entrega.EstimativaInicio = dataHoraOuZero(*q, "ESTIMATIVA_INICIO");
        entrega.EstimativaFim = dataHoraOuZero(*q, "ESTIMATIVA_FIM");
        entrega.Cubagem = text::Decimal();
        entrega.Endereco = texto(*q, "ENDERECO");
        entrega.Bairro = texto(*q, "BAIRRO");
        entrega.Cidade = texto(*q, "CIDADE");
        // The query turns a missing place into 0, which is the value notas expects for a delivery
        // known by its customer.
        entrega.NotasFiscais = notas(romaneio, campo(*q, "SEQUENCIAL_LOCAL_ENTREGA")->AsFloat(),
            campo(*q, "CODIGO_CLIENTE")->AsFloat());
        // Both sums run over the unrounded invoice figures and are rounded once, after the loop.
        // An invoice without a figure counts as zero.
        text::Decimal valor;
        text::Decimal peso;
        for (const NotaFiscal& nota : *entrega.NotasFiscais) {
            valor = valor + nota.Valor.value_or(text::Decimal());
            peso = peso + nota.Peso.value_or(text::Decimal());
        }
        entrega.Valor = umaCasa(valor);
        entrega.Peso = umaCasa(peso);
        lista.append(std::move(entrega));
    }
    return lista;
}

} // namespace

// Fills the trip from the list's own row and then from its deliveries. The company, its postal
// code and city, the sales region and the parameters are inner joins, so a list lacking one of
// them gives no row, just like an unknown list, and the trip is returned untouched. Driver, phone
// and weighing are optional: a list not yet weighed gets a weight of zero.
void CarregaDadosViagem(Viagem& viagem, double romaneio)
{
    auto q = NovaQuery(
        { "SELECT /*PRG #8718*/ R.SEQUENCIAL_ROMANEIO, R.SEQUENCIAL_TRANSPORTADORA, R.PLACA_VEICULO,",
            "       E.CGC, CI.CODIGO_MUNICIPIO_IBGE, RV.CODIGO_REGIAO_VENDA, RV.DESCRICAO REGIAO_VENDA,",
            "       PA.TEMPERATURA_MINIMA, PA.TEMPERATURA_MAXIMA, PA.TIPO_MONITORAMENTO,",
            "       F.NOME MOTORISTA, EN.FONE FONE_MOTORISTA, PE.PESO_BRUTO", "  FROM NORVA_VEN.ROMANEIO R",
            "  JOIN NORVA_FIS.EMPRESA E ON E.CODIGO_EMPRESA = R.CODIGO_EMPRESA",
            "  JOIN NORVA_FIN.CEP CE ON CE.CEP = E.CEP",
            "  JOIN NORVA_FIN.CIDADE CI ON CI.CODIGO_CIDADE = CE.CODIGO_CIDADE",
            "  JOIN NORVA_FIN.REGIAO_VENDA RV ON RV.CODIGO_REGIAO_VENDA = R.CODIGO_REGIAO_VENDA",
            "  JOIN NORVA_VEN.PARAMETROS PA ON PA.CODIGO_EMPRESA = R.CODIGO_EMPRESA",
            "  LEFT JOIN NORVA_RH.FUNCIONARIO F ON F.CODIGO_FUNCIONARIO = R.CODIGO_MOTORISTA",
            "  LEFT JOIN NORVA_VEN.ENTIDADE EN ON EN.ID_ENTIDADE = F.ID_ENTIDADE",
            "  LEFT JOIN NORVA_PEC.PESAGEM PE ON PE.ID_PESAGEM = R.ID_PESAGEM",
            " WHERE R.SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO" },
        { { "SEQUENCIAL_ROMANEIO", romaneio } });
    q->Open();
    if (q->IsEmpty())
        return;
    // The fixed format with no decimals matters: the default one would write 1234567 as
    // 1.23457e+06. CancelaViagemMonitoramento reads such an identifier back as the list's number.
    viagem.Identificador = QString::number(romaneio, 'f', 0);
    viagem.IdCliente = viagem.IdEmbarcador = viagem.IdUnidade = viagem.IdCooperativa = 0;
    viagem.ViagemPrioritaria = 0;
    viagem.IdTransportadora = campo(*q, "SEQUENCIAL_TRANSPORTADORA")->AsInteger();
    viagem.CNPJUnidade = texto(*q, "CGC");
    viagem.CodigoOrigem = texto(*q, "CODIGO_MUNICIPIO_IBGE");
    // These texts have no source in the query and are given as a single space.
    viagem.Origem = viagem.Produto = viagem.Observacoes = QStringLiteral(" ");
    viagem.CodigoDestino = texto(*q, "CODIGO_REGIAO_VENDA");
    viagem.Destino = texto(*q, "REGIAO_VENDA");
    viagem.TemperaturaMinima = campo(*q, "TEMPERATURA_MINIMA")->AsInteger();
    viagem.TemperaturaMaxima = campo(*q, "TEMPERATURA_MAXIMA")->AsInteger();
    viagem.Motorista = texto(*q, "MOTORISTA");
    viagem.FoneMotorista = texto(*q, "FONE_MOTORISTA");
    viagem.Placa = texto(*q, "PLACA_VEICULO");
    viagem.Tipo = texto(*q, "TIPO_MONITORAMENTO");
    viagem.Peso = decimal(*q, "PESO_BRUTO");
    viagem.Cubagem = text::Decimal();
    // This runs the nested queries for deliveries, invoices and items. It must come before the
    // loop below, which dereferences the list and takes the trip's dates and value from it.
    viagem.Entregas = entregas(romaneio);

    // A zero estimate counts as none yet; without deliveries both stay the zero date-time.
    std::optional<QDateTime> inicio;
    std::optional<QDateTime> fim;
    text::Decimal valor;
    for (const Entrega& entrega : *viagem.Entregas) {
        const QDateTime i = entrega.EstimativaInicio.value_or(sivira::dataHoraZero());
        const QDateTime f = entrega.EstimativaFim.value_or(sivira::dataHoraZero());
        // The zero date-time has to be left out, or it would win as the earliest start. With
        // deliveries estimated at zero, 10 May and 12 May, the trip starts on the 10th and ends on
        // the 12th.
        if (i != sivira::dataHoraZero() && (!inicio || i < *inicio))
            inicio = i;
        if (f != sivira::dataHoraZero() && (!fim || f > *fim))
            fim = f;
        // The trip's value is added up from the invoices again and not from the deliveries'
        // totals, which are already rounded: two deliveries of 10.04 give 20.08 and so 20.1, where
        // their rounded totals of 10.0 would give 20.0.
        for (const NotaFiscal& nota : *entrega.NotasFiscais)
            valor = valor + nota.Valor.value_or(text::Decimal());
    }
    viagem.EstimativaInicio = inicio.value_or(sivira::dataHoraZero());
    viagem.EstimativaFim = fim.value_or(sivira::dataHoraZero());
    viagem.Valor = umaCasa(valor);
}
