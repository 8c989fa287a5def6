// The traceability data of one order: its boxes and the carcass quarters deboned into the
// production batches of those boxes, locally, at the unit that supplied the batch (through its
// database link) or through the production of smaller cuts.

#include <set>

#include "frame/U_NORVA.h"
#include "integrations/services/U_SafeTrace.h"
#include "platform/core/ModuleError.h"
#include "platform/text/Decimal.h"
#include "platform/text/Format.h"

namespace {

using safetrace::caixa;
using safetrace::entrada;

db::Field* campo(db::Query& q, const char* nome)
{
    return q.FieldByName(QString::fromLatin1(nome));
}

// A null column becomes an absent value, which keeps it distinct from a text that is present but
// empty.
safetrace::Texto texto(db::Query& q, const char* nome)
{
    db::Field* f = campo(q, nome);
    if (f->IsNull())
        return std::nullopt;
    return f->AsString();
}

// The digits of a text as a number (none: no value).
safetrace::Numero digitos(const QString& valor, int maximo = 18)
{
    // Punctuation is dropped, so "12.345.678/0001-90" gives 12345678000190. Leading zeros are lost
    // in the number.
    QString d;
    for (QChar c : valor) {
        if (c.isDigit())
            d += c;
    }
    // Eighteen digits always fit in a 64-bit integer, whose largest value has nineteen; a longer
    // text loses its last digits instead of failing the conversion and giving 0.
    d.truncate(maximo);
    if (d.isEmpty())
        return std::nullopt;
    return d.toLongLong();
}

safetrace::Numero digitos(db::Query& q, const char* nome, int maximo = 18)
{
    return digitos(campo(q, nome)->AsString(), maximo);
}

// A weight with three decimals, a point as decimal and a comma as group separator ("1,234.500").
safetrace::Texto peso(db::Query& q, const char* nome)
{
    db::Field* f = campo(q, nome);
    if (f->IsNull())
        return std::nullopt;
    // Both separators are set explicitly, so the result does not depend on the regional settings
    // of the machine.
    text::FormatSettings ponto;
    ponto.decimalSeparator = u'.';
    ponto.thousandSeparator = u',';
    return f->AsDecimal().format(QStringLiteral("#,##0.000"), ponto);
}

safetrace::Texto dataHoraUtc(db::Query& q, const char* nome)
{
    db::Field* f = campo(q, nome);
    if (f->IsNull())
        return std::nullopt;
    // The suffix is literal text after the field's value: 7 May 2024 at 14:30 gives "2024-05-07
    // 14:30:00 UTC".
    return f->AsDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")) + QStringLiteral(" UTC");
}

// Drops the time of day and, unlike dataHoraUtc, answers a null column with an empty text instead
// of an absent value.
QString dataUtc(db::Query& q, const char* nome)
{
    db::Field* f = campo(q, nome);
    return f->IsNull() ? QString()
                       : f->AsDateTime().toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral(" UTC");
}

bool frigorificoAbate()
{
    // ROWNUM = 1 stops at the first row, so the count is 0 or 1 and the table is not counted in
    // full. The answer decides in caixas where a box's slaughter date and inspection number come
    // from.
    auto q
        = NovaQuery({ "SELECT /*PRG #8730*/ COUNT(*) QTDE FROM NORVA_PEC.REGISTRO_ABATE WHERE ROWNUM = 1" });
    q->Open();
    return q->Fields(0)->AsInteger() > 0;
}

QString sifEmpresa(double empresa)
{
    auto q = NovaQuery(
        { "SELECT /*PRG #8731*/ SIF FROM NORVA_FIS.EMPRESA WHERE CODIGO_EMPRESA = :CODIGO_EMPRESA" },
        { { "CODIGO_EMPRESA", empresa } });
    q->Open();
    // A company that is not found gives an empty text; the field is read only when there is a row.
    return q->IsEmpty() ? QString() : q->Fields(0)->AsString();
}

// Returns the boxes of the order and, as a second result, adds the batch of each one to `lotes`,
// where repeated batches collapse into one. The joins also act as filters: an order whose customer
// does not have ATIVO_SAFE_TRACE = 1, or that has no row in NOTA_SAIDA, yields no boxes and
// therefore no batches.
QList<caixa> caixas(
    double empresa, double pedido, const QString& numeroPedido, bool abate, std::set<double>& lotes)
{
    // With slaughter here, a box's slaughter date and inspection number are its own; otherwise they
    // come from its production order, or from the reception item that brought it in.
    auto q = NovaQuery(
        { "SELECT /*PRG #8732*/ LE.ID_LOTE_ENTRADA, LE.ID_TABELA_PCP,",
            "       NVL((SELECT MAX(PE.CODIGO_EAN) FROM NORVA_VEN.PRODUTO_EAN PE",
            "             WHERE PE.CODIGO_PRODUTO = PR.CODIGO_PRODUTO AND PE.CODIGO_EMPRESA = "
            ":CODIGO_EMPRESA",
            "               AND PE.PADRAO = '13'), PR.CODIGO_BARRAS) CODIGO_PRODUTO,",
            "       PR.DESCRICAO NOME_PRODUTO, LE.PESO, LE.NUMERO_CAIXA ID_CAIXA, LE.DATA_PRODUCAO,",
            "       DECODE(:ABATE, 1, LE.DATA_ABATE, NVL(OP.DATA_ABATE, IR.DATA_ABATE)) DATA_ABATE,",
            "       DECODE(:ABATE, 1, LE.SIF, NVL(OP.SIF, IR.SIF)) SIF,",
            "       NS.NOTA_SAIDA NUMERO_NOTA, LE.PALETE_EMBARQUE PALETE, C.CGC CNPJ_DESTINO",
            "  FROM NORVA_VEN.ITEM_PEDIDO_LOTE IPL",
            "  JOIN NORVA_VEN.ITEM_PEDIDO IP ON IP.SEQUENCIAL_ITEM_PEDIDO = IPL.SEQUENCIAL_ITEM_PEDIDO",
            "  JOIN NORVA_VEN.PEDIDO P ON P.SEQUENCIAL_PEDIDO = IP.SEQUENCIAL_PEDIDO",
            "  JOIN NORVA_FIN.CLIENTE C ON C.CODIGO_CLIENTE = P.CODIGO_CLIENTE AND C.ATIVO_SAFE_TRACE = 1",
            "  JOIN NORVA_MAT.NOTA_SAIDA NS ON NS.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO",
            "  JOIN NORVA_PCP.LOTE_ENTRADA LE ON LE.ID_LOTE_ENTRADA = IPL.ID_LOTE_ENTRADA",
            "  JOIN NORVA_VEN.PRODUTO PR ON PR.CODIGO_PRODUTO = LE.CODIGO_PRODUTO",
            "  LEFT JOIN NORVA_PCP.ORDEM_PRODUCAO OP ON OP.ID_ORDEM_PRODUCAO = LE.ID_ORDEM_PRODUCAO",
            "  LEFT JOIN NORVA_VEN.ITEM_RECEPCAO IR ON IR.ID_ITEM_RECEPCAO = LE.ID_ITEM_RECEPCAO",
            " WHERE P.SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO", " ORDER BY LE.NUMERO_CAIXA" },
        { { "CODIGO_EMPRESA", empresa }, { "ABATE", abate ? 1 : 0 }, { "SEQUENCIAL_PEDIDO", pedido } });
    q->Open();
    QList<caixa> lista;
    for (; !q->Eof(); q->Next()) {
        caixa c;
        // Boxes carry code 2; the quarters built in entradas carry 1.
        c.codigoArquivo = 2;
        // Here and below, texts longer than the limit are cut without an error: 10 characters for
        // the order, 25 for the product name, 15 for the box.
        c.numeroPedido = numeroPedido.left(10);
        // The query prefers the product's EAN marked '13' for this company and falls back to its
        // own bar code. The cut to 13 characters comes before the non-digits are dropped, so a
        // separator inside the text counts towards the 13.
        c.codigoProduto = digitos(campo(*q, "CODIGO_PRODUTO")->AsString().left(13));
        c.nomeProduto = campo(*q, "NOME_PRODUTO")->AsString().left(25);
        c.pesoLiquidoProduto = peso(*q, "PESO");
        c.idCaixa = campo(*q, "ID_CAIXA")->AsString().left(15);
        c.dataDesossa = dataHoraUtc(*q, "DATA_PRODUCAO");
        c.loteDesossa_.inter = dataUtc(*q, "DATA_ABATE");
        c.sifFrigorifico = texto(*q, "SIF");
        c.numeroNota = texto(*q, "NUMERO_NOTA");
        c.palete = texto(*q, "PALETE");
        c.cnpjDestino = digitos(*q, "CNPJ_DESTINO");
        // Must be filled for every box: GeraRomaneioSafeTrace looks up quarters only for the
        // batches collected here.
        lotes.insert(campo(*q, "ID_TABELA_PCP")->AsFloat());
        lista.append(std::move(c));
    }
    return lista;
}

// The link of the unit that supplied a batch's raw material, the first one found; empty when the
// batch's meat is the plant's own.
QString linkFornecedor(double lote, const QString& numeroPedido)
{
    // Units without a link are filtered out in the query, so an empty result covers both a batch
    // with no supplying unit and one whose units have none. The ordering makes the choice
    // repeatable when several units supplied the batch: the lowest ID_CONSISTENCIA_ITEM_RECEPCAO
    // wins.
    auto q = NovaQuery({ "SELECT /*PRG #8733*/ U.DBLINK", "  FROM NORVA_VEN.CONSISTENCIA_ITEM_RECEPCAO CIR",
                           "  JOIN NORVA.UNIDADE U ON U.ID_UNIDADE = CIR.ID_UNIDADE_ORIGEM",
                           " WHERE CIR.ID_TABELA_PCP = :ID_TABELA_PCP", "   AND U.DBLINK IS NOT NULL",
                           " ORDER BY CIR.ID_CONSISTENCIA_ITEM_RECEPCAO" },
        { { "ID_TABELA_PCP", lote } });
    q->Open();
    if (q->IsEmpty())
        return {};
    const QString link = q->Fields(0)->AsString().trimmed();
    // The name goes into the statement's text: only a plain link identifier is taken.
    if (!LinkBancoValido(link))
        throw core::ModuleError(QStringLiteral(
            "O link de banco de dados \"%1\" da unidade fornecedora do lote %2 não é um nome válido. "
            "Pedido: %3")
                                    .arg(link, QString::number(lote, 'f', 0), numeroPedido));
    return link;
}

// The quarters of a batch. `remoto` is "" or "@LINK" after each table read at the supplying unit.
QString consultaEntradas(const QString& remoto)
{
    // The text ends after the joins, without a WHERE, so each caller adds its own condition. Only
    // tables marked %1 move to the supplying unit: slaughter, cattle purchase, property, owner,
    // company and city. The deboning tables and the product family carry no marker and are always
    // read locally, which ties quarters deboned here to animals slaughtered elsewhere. Finish,
    // carcass weight, species group and cities are outer joins, so a quarter lacking them is kept
    // with nulls; one without its purchase or property is dropped.
    QStringList l;
    l << QStringLiteral("SELECT CAR.ID_TABELA_PCP, LA.DATA_ABATE, LA.SEQUENCIAL_LOTE LOTE_ABATE,")
      << QStringLiteral(
             "       RA.SEQUENCIAL_ABATE, RA.SEXO, CAR.BANDA, RA.QTDE_DENTES, AC.DESCRICAO ACABAMENTO,")
      << QStringLiteral(
             "       PC.PESO1, PC.PESO2, PD.DATA_PESAGEM DATA_DESOSSA, PD.ID_PESAGEM LOTE_DESOSSA,")
      << QStringLiteral(
             "       FP.DESCRICAO NOME_QUARTO, EA.SIF SIF_FRIGORIFICO, EA.RAZAO_SOCIAL RAZAO_FRIGORIFICO,")
      << QStringLiteral(
             "       EA.CGC CNPJ_FRIGORIFICO, EA.UF UF_FRIGORIFICO, CE.NOME MUNICIPIO_FRIGORIFICO,")
      << QStringLiteral("       PP.DESCRICAO NOME_PROPRIEDADE, EP.RAZAO_SOCIAL NOME_PROPRIETARIO,")
      << QStringLiteral(
             "       PP.CGC CNPJ_PROPRIEDADE, EP.CPF_CNPJ CNPJ_PROPRIETARIO, CP.UF UF_PROPRIEDADE,")
      << QStringLiteral("       CP.NOME MUNICIPIO_PROPRIEDADE, CP.LATITUDE, CP.LONGITUDE, PP.NIRF, PP.CAR,")
      << QStringLiteral(
             "       PP.ID_PROPRIEDADE, (SELECT MAX(NP.NUMERO_NOTA) FROM NORVA_PEC.NOTA_PRODUTOR%1 NP")
      << QStringLiteral(
             "                            WHERE NP.ID_COMPRA_GADO = CG.ID_COMPRA_GADO) NF_PRODUTOR,")
      << QStringLiteral("       (SELECT MAX(RG.NUMERO_GTA) FROM NORVA_PEC.RECEPCAO_GADO%1 RG")
      << QStringLiteral("         WHERE RG.ID_COMPRA_GADO = CG.ID_COMPRA_GADO) GTA,")
      << QStringLiteral("       LD.SIF SIF_DESOSSA, GE.DESCRICAO GRUPO_ESPECIE")
      << QStringLiteral("  FROM NORVA_PCP.CARCACA_DESOSSA CAR")
      << QStringLiteral("  JOIN NORVA_PCP.LOTE_DESOSSA LD ON LD.ID_TABELA_PCP = CAR.ID_TABELA_PCP")
      << QStringLiteral("  JOIN NORVA_PCP.PESAGEM_DESOSSA PD ON PD.ID_PESAGEM = CAR.ID_PESAGEM_DESOSSA")
      << QStringLiteral("  JOIN NORVA_VEN.FAMILIA_PRODUTO FP ON FP.CODIGO_FAMILIA = CAR.CODIGO_FAMILIA")
      << QStringLiteral(
             "  JOIN NORVA_PEC.REGISTRO_ABATE%1 RA ON RA.ID_REGISTRO_ABATE = CAR.ID_REGISTRO_ABATE")
      << QStringLiteral("  JOIN NORVA_PEC.LOTE_ABATE%1 LA ON LA.ID_LOTE_ABATE = RA.ID_LOTE_ABATE")
      << QStringLiteral("  LEFT JOIN NORVA_PEC.ACABAMENTO%1 AC ON AC.ID_ACABAMENTO = RA.ID_ACABAMENTO")
      << QStringLiteral(
             "  LEFT JOIN NORVA_PEC.PESAGEM_CARCACA%1 PC ON PC.ID_REGISTRO_ABATE = RA.ID_REGISTRO_ABATE")
      << QStringLiteral("  JOIN NORVA_PEC.COMPRA_GADO%1 CG ON CG.ID_COMPRA_GADO = LA.ID_COMPRA_GADO")
      << QStringLiteral(
             "  LEFT JOIN NORVA_PEC.GRUPO_ESPECIE%1 GE ON GE.ID_GRUPO_ESPECIE = CG.ID_GRUPO_ESPECIE")
      << QStringLiteral("  JOIN NORVA_PEC.PROPRIEDADE_RURAL%1 PP ON PP.ID_PROPRIEDADE = CG.ID_PROPRIEDADE")
      << QStringLiteral("  JOIN NORVA_VEN.ENTIDADE%1 EP ON EP.ID_ENTIDADE = PP.ID_ENTIDADE")
      << QStringLiteral("  LEFT JOIN NORVA_FIN.CEP%1 CPP ON CPP.CEP = PP.CEP")
      << QStringLiteral("  LEFT JOIN NORVA_FIN.CIDADE%1 CP ON CP.CODIGO_CIDADE = CPP.CODIGO_CIDADE")
      << QStringLiteral("  JOIN NORVA_FIS.EMPRESA%1 EA ON EA.CODIGO_EMPRESA = LA.CODIGO_EMPRESA")
      << QStringLiteral("  LEFT JOIN NORVA_FIN.CIDADE%1 CE ON CE.CODIGO_CIDADE = EA.CODIGO_CIDADE");
    // One call to arg replaces every %1 in the text. With "@LINK" the slaughter record is read
    // from "NORVA_PEC.REGISTRO_ABATE@LINK RA"; with an empty text the name stays local. A new
    // joined table must take the marker if its keys belong to the supplying unit.
    return l.join(u'\n').arg(remoto);
}

// Joins up to three selections of the same columns: the batch read locally, the batch read through
// the supplier's link when there is one, and the batches it was cut from. UNION needs matching
// columns, which holds because all of them come from consultaEntradas, and it removes a quarter
// repeated identically in more than one selection.
QList<entrada> entradas(double lote, const QString& link, QString& tipoProteina)
{
    auto q = NovaQuery();
    q->SQL().Add(QStringLiteral("SELECT /*PRG #8734*/ DISTINCT E.* FROM ("));
    q->SQL().Add(consultaEntradas({}));
    q->SQL().Add(QStringLiteral(" WHERE CAR.ID_TABELA_PCP = :ID_TABELA_PCP"));
    if (!link.isEmpty()) {
        q->SQL().Add(QStringLiteral(" UNION"));
        q->SQL().Add(consultaEntradas(u'@' + link));
        q->SQL().Add(QStringLiteral(" WHERE CAR.ID_TABELA_PCP = :ID_TABELA_PCP"));
    }
    // Follows the production of smaller cuts one step back, to the batches that supplied this one.
    // These are read locally even when `link` is set. The rows keep the id of the batch of origin:
    // if batch 900 was cut from batch 850, they carry 850.
    q->SQL().Add(QStringLiteral(" UNION"));
    q->SQL().Add(consultaEntradas({}));
    q->SQL().Add(QStringLiteral(" WHERE CAR.ID_TABELA_PCP IN (SELECT PCC.ID_TABELA_PCP_ORIGEM"));
    q->SQL().Add(QStringLiteral("                               FROM NORVA_PCP.PRODUCAO_CORTE PCC"));
    q->SQL().Add(QStringLiteral("                              WHERE PCC.ID_TABELA_PCP = :ID_TABELA_PCP)"));
    // Sorting has to happen outside the union, which guarantees no order of its own.
    q->SQL().Add(QStringLiteral(") E ORDER BY E.DATA_ABATE, E.SEQUENCIAL_ABATE, E.BANDA"));
    // Set once, although the name appears two or three times in the statement, depending on the
    // link.
    q->ParamByName(QStringLiteral("ID_TABELA_PCP"))->SetAsFloat(lote);
    q->Open();
    QList<entrada> lista;
    for (; !q->Eof(); q->Next()) {
        entrada e;
        e.codigoArquivo = 1;
        // Holds the batch id of the row, not the number of the sales order. The 'f' format with no
        // decimals keeps a large id whole; the default format would turn 1234567 into
        // "1.23457e+06".
        e.numeroPedido = QString::number(campo(*q, "ID_TABELA_PCP")->AsFloat(), 'f', 0);
        e.dataAbate = dataHoraUtc(*q, "DATA_ABATE");
        e.loteAbate = texto(*q, "LOTE_ABATE");
        e.sequencialAbateLote = texto(*q, "SEQUENCIAL_ABATE");
        e.sexo = texto(*q, "SEXO");
        e.idBanda = texto(*q, "BANDA");
        // A null count leaves the field as it was constructed, so an animal without a recorded
        // count is not given one.
        if (!campo(*q, "QTDE_DENTES")->IsNull())
            e.qtdeDentes = campo(*q, "QTDE_DENTES")->AsInteger();
        e.acabamento = texto(*q, "ACABAMENTO");
        // The weighing row holds the weights of both sides of the carcass, and the quarter's side
        // picks one: "1" takes PESO1, any other value PESO2. Trimming lets a padded "1 " match as
        // well.
        e.pesoCarcacaQuente = peso(*q, campo(*q, "BANDA")->AsString().trimmed() == u"1" ? "PESO1" : "PESO2");
        e.dataDesossa = dataHoraUtc(*q, "DATA_DESOSSA");
        e.loteDesossa = texto(*q, "LOTE_DESOSSA");
        e.nomeQuarto = texto(*q, "NOME_QUARTO");
        e.sifFrigorifico = texto(*q, "SIF_FRIGORIFICO");
        e.razaosocialFrigorifico = texto(*q, "RAZAO_FRIGORIFICO");
        e.cnpjFrigorifico = digitos(*q, "CNPJ_FRIGORIFICO");
        e.ufFrigorifico = texto(*q, "UF_FRIGORIFICO");
        e.municipioFrigorifico = texto(*q, "MUNICIPIO_FRIGORIFICO");
        e.nomePropriedade = texto(*q, "NOME_PROPRIEDADE");
        // The property's own number counts as present only if it contains at least one digit. Name
        // and number are then both taken from the property, otherwise both from its owner, so the
        // pair never mixes the two.
        const bool cnpjProprio = digitos(*q, "CNPJ_PROPRIEDADE").has_value();
        e.razaoSocialPropriedade
            = cnpjProprio ? texto(*q, "NOME_PROPRIEDADE") : texto(*q, "NOME_PROPRIETARIO");
        e.cnpjPropriedade = cnpjProprio ? digitos(*q, "CNPJ_PROPRIEDADE") : digitos(*q, "CNPJ_PROPRIETARIO");
        e.ufPropriedade = texto(*q, "UF_PROPRIEDADE");
        e.municipioPropriedade = texto(*q, "MUNICIPIO_PROPRIEDADE");
        e.latitudePropriedade = texto(*q, "LATITUDE");
        e.longitudePropriedade = texto(*q, "LONGITUDE");
        e.nirfPropriedade = texto(*q, "NIRF");
        e.CAR = texto(*q, "CAR");
        e.codPropriedade = texto(*q, "ID_PROPRIEDADE");
        e.nfPropriedade = texto(*q, "NF_PRODUTOR");
        e.GTA = texto(*q, "GTA");
        e.sifDesossa = texto(*q, "SIF_DESOSSA");
        // Every row overwrites the text, so the last one read decides. A batch without rows leaves
        // the value of the batch before it.
        tipoProteina = campo(*q, "GRUPO_ESPECIE")->AsString();
        lista.append(std::move(e));
    }
    return lista;
}

} // namespace

// Builds a manifest holding exactly one order, even when no boxes were found. The steps depend on
// each other: the slaughter check steers the box query, the boxes supply the batches, and each
// batch supplies its link and then its quarters.
safetrace::romaneio GeraRomaneioSafeTrace(const ParametrosSafeTrace& parametros, double empresa,
    double sequencialPedido, const QString& numeroPedido)
{
    try {
        const bool abate = frigorificoAbate();
        safetrace::pedido p;
        p.numeroPedido = numeroPedido;
        p.sifFrigorifico = sifEmpresa(empresa);
        p.emailRetorno = parametros.destinatario;
        p.siglaWebService = QStringLiteral("SAFETRACE");
        std::set<double> lotes;
        // Has to run before the loop below, which would otherwise find `lotes` empty and add no
        // quarters.
        p.caixas = caixas(empresa, sequencialPedido, numeroPedido, abate, lotes);
        QString tipoProteina;
        // The set is walked in ascending order of id, so the quarters come grouped by batch, and a
        // batch shared by many boxes is queried once.
        for (double lote : lotes)
            p.entradas += entradas(lote, linkFornecedor(lote, numeroPedido), tipoProteina);
        // Taken after the loop, since the queries for the quarters are what fill it.
        p.tipoProteina = tipoProteina;
        safetrace::romaneio r;
        r.pedidos.append(std::move(p));
        return r;
    } catch (const std::exception& e) {
        // Failures derived from std::exception leave as one ModuleError with a common prefix and
        // the original message. Nothing partial is returned: a single batch with an unusable link
        // stops the whole order.
        throw core::ModuleError(QStringLiteral("Erro na geração dos dados de Integração Safe Trace: ")
            + QString::fromUtf8(e.what()));
    }
}
