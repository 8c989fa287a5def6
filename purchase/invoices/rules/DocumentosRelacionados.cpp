/*
 * Finds, checks and inserts the documents related to an incoming invoice. A typed document goes
 * through sequencial_nota to become a key, and jaRelacionada then tells whether that key is
 * already linked; a whole load goes through notasDoRomaneio, whose rows insereNotaRomaneio stores
 * one by one. The recusa functions return the message to show, or an empty text when they find
 * nothing to refuse. The functions share no state but the database, so each answer holds for the
 * rows as they stand at that moment.
 */
#include "purchase/invoices/rules/DocumentosRelacionados.h"

#include "frame/Rotinas.h"
#include "frame/U_NORVA.h"
#include "frame/U_NORVA_Fiscal.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/text/Decimal.h"

namespace documentosrelacionados {

namespace {

// Blank text becomes null so that the NVL and IS NULL tests in the queries treat it as not given.
// Other values pass unchanged, with their spaces.
QVariant semVazio(const QVariant& v)
{
    return v.isNull() || v.toString().trimmed().isEmpty() ? QVariant() : v;
}

text::Decimal decimal(const QVariant& v)
{
    // Null or unreadable values count as zero in the sums.
    return text::Decimal::fromVariant(v).value_or(text::Decimal());
}

QString maisDeUma(const QString& nota)
{
    return QStringLiteral("Existe mais de uma nota de %1 cadastrada com os parametros informados. \n"
                          "Por favor, localize a nota desejada pelo botão de pesquisa!")
        .arg(nota);
}

} // namespace

// Returns the key with an empty message, or -1 with the reason. The checks run from not found,
// through ambiguous and the invoice itself, to its situation, so the first that applies gives the
// message.
NotaLocalizada sequencial_nota(TTipo_Nota tipo, const DocumentoDigitado& documento, double notaEditada)
{
    const bool saida = tipo == TTipo_Nota::tn_Saida;
    std::unique_ptr<db::Query> q;
    if (saida) {
        // An empty load, series or species matches every invoice that has one.
        q = NovaQuery(
            { "SELECT /*PRG #1753*/ S.SITUACAO, S.SEQUENCIAL_NOTA_SAIDA CHAVE, COUNT(*) OVER () QUANTIDADE",
                "  FROM NORVA_MAT.NOTA_SAIDA S", " WHERE S.NOTA_SAIDA = :NUMERO",
                "   AND S.SEQUENCIAL_ROMANEIO = NVL(:SEQUENCIAL_ROMANEIO, S.SEQUENCIAL_ROMANEIO)",
                "   AND S.SERIE = NVL(:SERIE, S.SERIE)", "   AND S.ESPECIE = NVL(:ESPECIE, S.ESPECIE)" },
            { { "NUMERO", semVazio(documento.numero) },
                { "SEQUENCIAL_ROMANEIO", semVazio(documento.romaneio) },
                { "SERIE", semVazio(documento.serie) }, { "ESPECIE", semVazio(documento.especie) } });
    } else {
        // Number, series and species are all required here: a blank one is bound as null, and "=
        // null" matches no row, so the invoice is reported as not found. The CGC is optional and
        // is compared with the supplier's, or with the client's when the supplier has none; the
        // outer joins keep invoices that have just one of the two.
        q = NovaQuery(
            { "SELECT /*PRG #1753*/ N.SITUACAO, N.SEQUENCIAL_NOTA_ENTRADA CHAVE, COUNT(*) OVER () QUANTIDADE",
                "  FROM NORVA_MAT.NOTA_ENTRADA N, NORVA_MAT.FORNECEDOR F, NORVA_FIN.CLIENTE C",
                " WHERE F.CODIGO_FORNECEDOR(+) = N.CODIGO_FORNECEDOR",
                "   AND C.CODIGO_CLIENTE(+) = N.CODIGO_CLIENTE", "   AND N.NOTA_ENTRADA = :NUMERO",
                "   AND N.SERIE = :SERIE", "   AND N.ESPECIE = :ESPECIE",
                "   AND (:CGC IS NULL OR NVL(F.CGC, C.CGC) = :CGC)" },
            { { "NUMERO", semVazio(documento.numero) }, { "SERIE", semVazio(documento.serie) },
                { "ESPECIE", semVazio(documento.especie) },
                { "CGC",
                    documento.cgc.trimmed().isEmpty() ? QVariant() : QVariant(documento.cgc.trimmed()) } });
    }
    q->Open();
    const QString nota = saida ? QStringLiteral("saída") : QStringLiteral("entrada");
    if (q->IsEmpty())
        return { -1,
            QStringLiteral("A nota de %1 informada não foi localizada. Por favor, verifique os dados!")
                .arg(nota) };
    // COUNT(*) OVER () puts the total on each row, so the first row already tells whether the
    // match is unique. This must come before CHAVE is read, as otherwise an arbitrary one of
    // several invoices would be taken.
    if (q->FieldByName(QStringLiteral("QUANTIDADE"))->AsFloat() > 1)
        return { -1, maisDeUma(nota) };
    const double chave = q->FieldByName(QStringLiteral("CHAVE"))->AsFloat();
    // Compared for incoming invoices alone: the key of an outgoing invoice comes from another
    // table and may equal notaEditada by chance.
    if (!saida && chave == notaEditada)
        return { -1,
            QStringLiteral("Operação não permitida! A Nota Fiscal que está sendo editada não pode ser "
                           "relacionada a ela mesma!") };
    const QString situacao = q->FieldByName(QStringLiteral("SITUACAO"))->AsString();
    if (situacao == QLatin1String("C") || situacao == QLatin1String("R"))
        return { -1, QStringLiteral("Operação não permitida! Nota Fiscal Cancelada ou Denegada!") };
    return { chave, {} };
}

bool jaRelacionada(double notaEntrada, bool entrada, double relacionada, const QVariant& propriaChave)
{
    // The row being altered is no duplicate of itself.
    auto q = entrada
        ? NovaQuery({ "SELECT /*PRG #1753*/ COUNT(*) RELACIONADOS FROM NORVA_MAT.NOTA_ENTRADA_DOCUMENTOS D",
                        " WHERE D.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA",
                        "   AND D.NOTA_ENTRADA_RELACIONADA = :RELACIONADA",
                        "   AND D.ID_NOTA_ENTRADA_DOCUMENTOS <> NVL(:ID_NOTA_ENTRADA_DOCUMENTOS, -1)" },
            { { "SEQUENCIAL_NOTA_ENTRADA", notaEntrada }, { "RELACIONADA", relacionada },
                { "ID_NOTA_ENTRADA_DOCUMENTOS", semVazio(propriaChave) } })
        : NovaQuery({ "SELECT /*PRG #1753*/ COUNT(*) RELACIONADOS FROM NORVA_MAT.NOTA_ENTRADA_DOCUMENTOS D",
                        " WHERE D.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA",
                        "   AND D.NOTA_SAIDA_RELACIONADA = :RELACIONADA",
                        "   AND D.ID_NOTA_ENTRADA_DOCUMENTOS <> NVL(:ID_NOTA_ENTRADA_DOCUMENTOS, -1)" },
            { { "SEQUENCIAL_NOTA_ENTRADA", notaEntrada }, { "RELACIONADA", relacionada },
                { "ID_NOTA_ENTRADA_DOCUMENTOS", semVazio(propriaChave) } });
    // A row not yet saved has no key, so NVL compares with -1 and the existing rows are counted.
    // The two queries differ just in the related column they test.
    q->Open();
    return !q->IsEmpty() && q->Fields(0)->AsFloat() > 0;
}

std::vector<NotaDoRomaneio> notasDoRomaneio(double notaEntrada, double romaneio, bool notaFrete)
{
    // Takes the invoices of the load itself and of the loads under it: asked for load 7, load 10
    // with master 7 is included, but asked for load 10, load 7 is not. NVL on the situation keeps
    // invoices without one, since null NOT IN (...) is not true. Invoices already related to this
    // one are left out, so a second run offers just the remaining ones. For a freight invoice,
    // those already related to another freight invoice are left out too; NOTA_FRETE = 0 switches
    // that test off.
    auto q = NovaQuery(
        { "SELECT /*PRG #1753*/ S.SEQUENCIAL_NOTA_SAIDA, S.SEQUENCIAL_ROMANEIO, "
          "R.SEQUENCIAL_ROMANEIO_MESTRE,",
            "       R.TRANSBORDO_CARGA", "  FROM NORVA_MAT.NOTA_SAIDA S, NORVA_VEN.ROMANEIO R",
            " WHERE R.SEQUENCIAL_ROMANEIO = S.SEQUENCIAL_ROMANEIO",
            "   AND (S.SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO",
            "        OR NVL(R.SEQUENCIAL_ROMANEIO_MESTRE, R.SEQUENCIAL_ROMANEIO) = :SEQUENCIAL_ROMANEIO)",
            "   AND NVL(S.SITUACAO, ' ') NOT IN ('C', 'R')",
            "   AND NOT EXISTS (SELECT 1 FROM NORVA_MAT.NOTA_ENTRADA_DOCUMENTOS D",
            "                    WHERE D.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA",
            "                      AND D.NOTA_SAIDA_RELACIONADA = S.SEQUENCIAL_NOTA_SAIDA)",
            "   AND (:NOTA_FRETE = 0", "        OR NOT EXISTS (SELECT 1",
            "                         FROM NORVA_MAT.NOTA_ENTRADA_DOCUMENTOS D, NORVA_MAT.NOTA_ENTRADA N,",
            "                              NORVA_MAT.CATEGORIA_NOTA_ENTRADA CN",
            "                        WHERE D.NOTA_SAIDA_RELACIONADA = S.SEQUENCIAL_NOTA_SAIDA",
            "                          AND D.TIPO = 'S'",
            "                          AND D.SEQUENCIAL_NOTA_ENTRADA <> :SEQUENCIAL_NOTA_ENTRADA",
            "                          AND N.SEQUENCIAL_NOTA_ENTRADA = D.SEQUENCIAL_NOTA_ENTRADA",
            "                          AND CN.SEQUENCIAL_CATEGORIA_ENTRADA = N.SEQUENCIAL_CATEGORIA_ENTRADA",
            "                          AND CN.FRETE = 1))", " ORDER BY S.SEQUENCIAL_NOTA_SAIDA" },
        { { "SEQUENCIAL_ROMANEIO", romaneio }, { "SEQUENCIAL_NOTA_ENTRADA", notaEntrada },
            { "NOTA_FRETE", notaFrete ? 1 : 0 } });
    q->Open();
    std::vector<NotaDoRomaneio> notas;
    for (q->First(); !q->Eof(); q->Next()) {
        const QVariant propria = q->FieldByName(QStringLiteral("SEQUENCIAL_ROMANEIO"))->Value();
        const QVariant mestre = q->FieldByName(QStringLiteral("SEQUENCIAL_ROMANEIO_MESTRE"))->Value();
        // Load 10 under master 7 is returned as 7 when this flag is 1, and as 10 when it is not or
        // when there is no master.
        const bool transbordo = q->FieldByName(QStringLiteral("TRANSBORDO_CARGA"))->AsFloat() == 1;
        // A transshipment load is related under its master load.
        notas.push_back({ q->FieldByName(QStringLiteral("SEQUENCIAL_NOTA_SAIDA"))->AsFloat(),
            semVazio(mestre).isNull() || !transbordo ? propria : mestre });
    }
    return notas;
}

void insereNotaRomaneio(double notaEntrada, const NotaDoRomaneio& nota)
{
    // DECODE turns a key of 0 into null. The incoming key is passed as 0, so the row points to the
    // outgoing invoice alone. TIPO "S" matters later: the freight checks in notasDoRomaneio and
    // recusaFreteReferenciado look for it.
    auto Q_InsereNotasRomaneioRef
        = NovaQuery({ "BEGIN", "  INSERT /*PRG #1753*/ INTO NORVA_MAT.NOTA_ENTRADA_DOCUMENTOS",
                        "    (ID_NOTA_ENTRADA_DOCUMENTOS, SEQUENCIAL_NOTA_ENTRADA, NOTA_ENTRADA_RELACIONADA,",
                        "     NOTA_SAIDA_RELACIONADA, TIPO, SEQUENCIAL_ROMANEIO)",
                        "  VALUES (NORVA_MAT.SQ_NOTA_ENTRADA_DOCUMENTOS.NEXTVAL, :SEQUENCIAL_NOTA_ENTRADA,",
                        "     DECODE(:NOTA_ENTRADA_RELACIONADA, 0, NULL, :NOTA_ENTRADA_RELACIONADA),",
                        "     DECODE(:NOTA_SAIDA_RELACIONADA, 0, NULL, :NOTA_SAIDA_RELACIONADA), :TIPO, "
                        ":SEQUENCIAL_ROMANEIO);",
                        "END;" },
            { { "SEQUENCIAL_NOTA_ENTRADA", notaEntrada }, { "NOTA_ENTRADA_RELACIONADA", 0.0 },
                { "NOTA_SAIDA_RELACIONADA", nota.notaSaida }, { "TIPO", QStringLiteral("S") },
                { "SEQUENCIAL_ROMANEIO",
                    nota.romaneio.isNull() ? QVariant() : QVariant(nota.romaneio.toDouble()) } });
    // Neither a duplicate check nor a commit happens here. The rows of notasDoRomaneio are already
    // filtered for the same invoice; a row from elsewhere needs jaRelacionada first.
    Q_InsereNotasRomaneioRef->ExecSQL();
}

QString recusaFreteReferenciado(double notaEntrada, double notaSaida)
{
    // The same freight condition as in notasDoRomaneio, here for a single outgoing invoice; a
    // change to one has to be made in both. The category of the edited invoice is not looked at,
    // so the caller asks this just for a freight document.
    auto q = NovaQuery({ "SELECT /*PRG #1753*/ N.ESPECIE, N.NOTA_ENTRADA, N.SERIE, N.DATA_ENTRADA",
                           "  FROM NORVA_MAT.NOTA_ENTRADA_DOCUMENTOS D, NORVA_MAT.NOTA_ENTRADA N,",
                           "       NORVA_MAT.CATEGORIA_NOTA_ENTRADA CN",
                           " WHERE D.NOTA_SAIDA_RELACIONADA = :NOTA_SAIDA_RELACIONADA", "   AND D.TIPO = 'S'",
                           "   AND D.SEQUENCIAL_NOTA_ENTRADA <> :SEQUENCIAL_NOTA_ENTRADA",
                           "   AND N.SEQUENCIAL_NOTA_ENTRADA = D.SEQUENCIAL_NOTA_ENTRADA",
                           "   AND CN.SEQUENCIAL_CATEGORIA_ENTRADA = N.SEQUENCIAL_CATEGORIA_ENTRADA",
                           "   AND CN.FRETE = 1" },
        { { "NOTA_SAIDA_RELACIONADA", notaSaida }, { "SEQUENCIAL_NOTA_ENTRADA", notaEntrada } });
    q->Open();
    if (q->IsEmpty())
        return {};
    // Names the first document found, even if there are several: number 123 of series 1 appears as
    // species-123-1, followed by its entry date.
    return QStringLiteral("Não é permitido referenciar esta nota de saída neste documento de frete pois ela "
                          "está sendo referenciada no documento ")
        + q->FieldByName(QStringLiteral("ESPECIE"))->AsString() + QStringLiteral("-")
        + q->FieldByName(QStringLiteral("NOTA_ENTRADA"))->AsString() + QStringLiteral("-")
        + q->FieldByName(QStringLiteral("SERIE"))->AsString() + QStringLiteral(" do dia ")
        + q->FieldByName(QStringLiteral("DATA_ENTRADA"))
              ->AsDateTime()
              .date()
              .toString(QStringLiteral("dd/MM/yyyy"))
        + QStringLiteral("!");
}

double retornaValorPendenteRel(double notaEntrada)
{
    // The apportioned sum is a subquery, so an invoice without related documents still gives a
    // row, with 0 apportioned.
    auto q
        = NovaQuery({ "SELECT /*PRG #1753*/ N.VALOR_TOTAL,",
                        "       (SELECT NVL(SUM(D.VALOR_RATEIO), 0) FROM NORVA_MAT.NOTA_ENTRADA_DOCUMENTOS D",
                        "         WHERE D.SEQUENCIAL_NOTA_ENTRADA = N.SEQUENCIAL_NOTA_ENTRADA) VALOR_RATEADO",
                        "  FROM NORVA_MAT.NOTA_ENTRADA N",
                        " WHERE N.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA" },
            { { "SEQUENCIAL_NOTA_ENTRADA", notaEntrada } });
    q->Open();
    if (q->IsEmpty())
        return 0;
    // Subtracted as decimals and converted to double at the end. A total of 1000 with 600
    // apportioned leaves 400; with 1200 apportioned the result is 0, not -200. An invoice that is
    // not found gives 0 as well.
    const text::Decimal pendente = decimal(q->FieldByName(QStringLiteral("VALOR_TOTAL"))->Value())
        - decimal(q->FieldByName(QStringLiteral("VALOR_RATEADO"))->Value());
    return pendente.sign() > 0 ? pendente.toDouble() : 0;
}

QString recusaValorRateio(
    double notaEntrada, const QVariant& propriaChave, double valorRateio, double valorTotal)
{
    // Leaves out the stored value of the row being altered, because its new value is added below;
    // otherwise it would count twice. A new row has no key, and NVL then compares with -1.
    auto q = NovaQuery({ "SELECT /*PRG #1753*/ NVL(SUM(D.VALOR_RATEIO), 0) VALOR_RATEADO FROM "
                         "NORVA_MAT.NOTA_ENTRADA_DOCUMENTOS D",
                           " WHERE D.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA",
                           "   AND D.ID_NOTA_ENTRADA_DOCUMENTOS <> NVL(:ID_NOTA_ENTRADA_DOCUMENTOS, -1)" },
        { { "SEQUENCIAL_NOTA_ENTRADA", notaEntrada },
            { "ID_NOTA_ENTRADA_DOCUMENTOS", semVazio(propriaChave) } });
    q->Open();
    const text::Decimal soma = (q->IsEmpty() ? text::Decimal() : decimal(q->Fields(0)->Value()))
        + text::Decimal::fromDouble(valorRateio);
    // The total comes from the caller, not from the table. Reaching it exactly is accepted: with
    // 700 on the other rows and a total of 1000, 300 passes and 301 is refused.
    const text::Decimal total = text::Decimal::fromDouble(valorTotal);
    if (!(total < soma))
        return {};
    return QStringLiteral("Atenção! O valor do Rateio dos documentos referenciados de Entrada R$ ")
        + soma.toString() + QStringLiteral(" ultrapassou o valor da nota Fiscal R$ ") + total.toString()
        + QStringLiteral("! Por Favor Verifique!");
}

bool propriedadeDoPecuarista(double codigoEntidade, double propriedade)
{
    // The property must belong to the entity, and the entity must have a relationship of type code
    // 5. EXISTS is enough for that, as it does not matter how many such relationships there are.
    auto q
        = NovaQuery({ "SELECT /*PRG #1753*/ P.ID_PROPRIEDADE_RURAL",
                        "  FROM NORVA_PEC.PROPRIEDADE_RURAL P, NORVA_VEN.ENTIDADE E",
                        " WHERE E.ID_ENTIDADE = P.ID_ENTIDADE", "   AND E.CODIGO_ENTIDADE = :CODIGO_ENTIDADE",
                        "   AND P.ID_PROPRIEDADE_RURAL = :ID_PROPRIEDADE_RURAL",
                        "   AND EXISTS (SELECT 1 FROM NORVA_VEN.RELACIONAMENTO_ENTIDADE RE, "
                        "NORVA_VEN.TIPO_ENTIDADE T",
                        "                WHERE RE.ID_ENTIDADE = E.ID_ENTIDADE",
                        "                  AND T.ID_TIPO_ENTIDADE = RE.ID_TIPO_ENTIDADE",
                        "                  AND T.CODIGO_TIPO_ENTIDADE = 5)" },
            { { "CODIGO_ENTIDADE", codigoEntidade }, { "ID_PROPRIEDADE_RURAL", propriedade } });
    q->Open();
    return !q->IsEmpty();
}

QString recusaChaveProdutor(const NotaProdutor& nota)
{
    // Property and entity are looked up by separate keys and nothing here ties one to the other;
    // propriedadeDoPecuarista answers that. The outer joins keep the row when the postal code,
    // city, state or PECUARISTA record is missing, so the number can still be compared.
    auto q = NovaQuery(
        { "SELECT /*PRG #1753*/ ES.CODIGO_ORGAO_SEFAZ, P.CNPJ_PROPRIEDADE,",
            "       DECODE(PE.POSSUI_CNPJ, 0, PE.CPF_CNPJ, PE.CNPJ) CNPJ_PECUARISTA, "
            "E.CPF_CNPJ",
            "  FROM NORVA_PEC.PROPRIEDADE_RURAL P, NORVA_FIN.CEP CE, NORVA_FIN.CIDADE CI,",
            "       NORVA_MAT.ESTADO ES, NORVA_VEN.ENTIDADE E, NORVA_PEC.PECUARISTA PE",
            " WHERE P.ID_PROPRIEDADE_RURAL = :ID_PROPRIEDADE_RURAL", "   AND CE.CEP(+) = P.CEP",
            "   AND CI.ID_CIDADE(+) = CE.ID_CIDADE", "   AND ES.UF(+) = CI.UF",
            "   AND E.CODIGO_ENTIDADE = :CODIGO_ENTIDADE", "   AND PE.ID_ENTIDADE(+) = E.ID_ENTIDADE" },
        { { "ID_PROPRIEDADE_RURAL", nota.propriedade }, { "CODIGO_ENTIDADE", nota.codigoEntidade } });
    q->Open();
    // These values remain when the property or the entity is not found.
    int estado = 0;
    QString cadastrado;
    if (!q->IsEmpty()) {
        estado = q->FieldByName(QStringLiteral("CODIGO_ORGAO_SEFAZ"))->AsInteger();
        // The property's own number comes first, then that of the PECUARISTA record; the first
        // that is not blank is used.
        for (const char* coluna : { "CNPJ_PROPRIEDADE", "CNPJ_PECUARISTA" }) {
            cadastrado = q->FieldByName(QString::fromLatin1(coluna))->AsString().trimmed();
            if (!cadastrado.isEmpty())
                break;
        }
        // The entity's number is the last choice and is reduced to its digits, since the key is
        // compared character by character.
        if (cadastrado.isEmpty())
            cadastrado = SoNumeros(q->FieldByName(QStringLiteral("CPF_CNPJ"))->AsString());
    }
    // Both sides are brought to 14 positions, so that a shorter number such as an 11-digit CPF can
    // match: 12345678901 becomes 00012345678901.
    cadastrado = CompletaZerosEsquerda(cadastrado, 14);
    // Skips the first six characters of the key and takes the 14 that hold the issuer's number.
    const QString daChave = CompletaZerosEsquerda(nota.chave.mid(6, 14), 14);
    if (daChave != cadastrado)
        return QStringLiteral("O CNPJ ") + daChave
            + QStringLiteral(
                " informado na chave de acesso diverge do CNPJ cadastrado na Propriedade rural ou "
                "Entidade ")
            + cadastrado + QStringLiteral(" !");
    // Reached just when the issuer matches, so a wrong number gets the more precise message above.
    // The remaining parts of the key are left to ValidaChaveAcesso, whose text is returned as it
    // is.
    return ValidaChaveAcesso(
        nota.chave, estado, cadastrado, nota.emissao, 55, nota.serie, nota.numero, QString());
}

} // namespace documentosrelacionados
