/*
 * Checks how one delimited line of the manager's answer is read into a TRetornoManager: which
 * field lands where, which situation letter the words and motives lead to, and how the XML is cut
 * from the tail. The readers are called directly, with the description look-up passed in as a
 * function, so no database or form takes part. The lines start from one well-formed model, changed
 * in its situation, motive, key or tail. The consumer invoice reader gets lines of the same shape
 * and is expected to treat the emission type and the tail differently.
 */
#include "edoc/server/RetornoManager.h"

#include "platform/core/ModuleError.h"
#include "testing/Printers.h"

#include <gtest/gtest.h>

namespace {

using namespace retorno;

// Model 55 at 21–22, emission type 1 at 35.
const QString kChave = QStringLiteral("35240511222333000181550010000044711000044712");

// Index 34 counts from zero, so it is the 35th digit. The last digit is not worked out again and
// stays 2, as the field test expects.
QString chaveTipo(QChar tipo)
{
    QString c = kChave;
    c[34] = tipo;
    return c;
}

// A consult line: protocol, key, cStat, motive, situation, e-mail flag, addresses, dates, number,
// series, cancellation protocol, then whatever follows.
QString linha(const QString& situacao, const QString& motivo, const QString& chave = kChave,
    const QString& cauda = QStringLiteral("000000000<nfeProc>x</nfeProc>"))
{
    // The empty eighth field keeps its delimiter, so the ones after it do not shift. The tail
    // comes last and may hold delimiters of its own.
    return QStringList { QStringLiteral("135240000012345"), chave, QStringLiteral("100"), motivo, situacao,
        QStringLiteral("S"), QStringLiteral("compras@cliente.com"), QString(),
        QStringLiteral("20/05/2024 09:31:02"), QStringLiteral("4471"), QStringLiteral("1"),
        QStringLiteral("135240000099999"), cauda }
        .join(u'|');
}

// Marks its argument instead of looking it up, so a test can tell which situation the reader asked
// about.
QString descricao(const QString& s)
{
    return QStringLiteral("Descrição ") + s;
}

// Starts from a new record each time, so nothing carries over between cases.
TRetornoManager le(const QString& l, const Aba& aba = {})
{
    TRetornoManager r;
    lerRetornoManager(l, r, 5101, QStringLiteral("|"), aba, descricao);
    return r;
}

TEST(RetornoManager, SituationWordsAndMotivesGiveTheLetter)
{
    const Aba mdfe { true, false, false };
    // The situation word alone does not decide: REJEITADA gives D, but P when the motive says
    // autorizado, even in mixed case, or the key has emission type 4. A date motive turns
    // AUTORIZADA into P on the MDF-e tab and leaves it A without that tab. A word with no rule,
    // such as RECEBIDA, stays as it came.
    const struct {
        QString linha;
        Aba aba;
        const char* situacao;
    } casos[] = {
        { linha("autorizada", "Autorizado o uso da NF-e"), {}, "A" },
        { linha("CANCELADA", "Cancelamento homologado"), {}, "C" },
        { linha("Denegada", "Uso denegado"), {}, "G" },
        { linha("ENCERRADA", "Encerramento homologado"), mdfe, "E" },
        { linha("ENCERRADA", "Encerramento homologado"), {}, "E" },
        { linha("REJEITADA", "Rejeicao: CNPJ invalido"), {}, "D" },
        { linha("REJEITADA", "Rejeicao: nota ja AuToRiZaDo"), {}, "P" },
        { linha("REJEITADA", "Rejeicao: CNPJ invalido", chaveTipo(u'4')), {}, "P" },
        { linha("INUTILIZADA", "Inutilizacao homologada"), {}, "D" },
        { linha("INUTILIZADA", "ja autorizado"), {}, "INUTILIZADA" },
        { linha("RECEBIDA", "Lote recebido"), {}, "RECEBIDA" },
        { linha("RECEBIDA", "Lote recebido") + QStringLiteral(" EPEC "), {}, "P" },
        // " EPEC " counts only for model 55.
        { linha("RECEBIDA", "Lote recebido", QString(kChave).replace(20, 2, QStringLiteral("57")))
                + QStringLiteral(" EPEC "),
            {}, "RECEBIDA" },
        { linha("AUTORIZADA", "Rejeicao: Duplicidade de NF-e"), {}, "P" },
        { linha("AUTORIZADA", "Rejeicao: uso indevido"), {}, "P" },
        { linha("AUTORIZADA", "Rejeicao: posterior a data/hora"), mdfe, "P" },
        { linha("AUTORIZADA", "Rejeicao: posterior a data/hora"), {}, "A" },
        { linha("ENVIADA", "Aguardando"), {}, "ENVIADA" },
    };
    for (const auto& c : casos) {
        const TRetornoManager r = le(c.linha, c.aba);
        EXPECT_EQ(r.situacao, QString::fromLatin1(c.situacao)) << c.linha.toStdString();
        // The look-up is asked with the resulting letter and not with the manager's word:
        // CANCELADA gives "Descrição C".
        EXPECT_EQ(r.descricaoSituacao, descricao(r.situacao)) << c.linha.toStdString();
    }
    // The NFS-e tab keeps the manager's word as the description.
    EXPECT_EQ(le(linha("ENVIADA", "x"), { false, false, true }).descricaoSituacao, QStringLiteral("ENVIADA"));
}

TEST(RetornoManager, FieldsKeyValuesAndTheXml)
{
    const QString cauda = QStringLiteral("123456789<nfeProc>1</nfeProc><nfeProc>2</nfeProc>");
    TRetornoManager r = le(linha("AUTORIZADA", "Autorizado", chaveTipo(u'4'), cauda));
    EXPECT_EQ(r.id_documento, 5101);
    EXPECT_EQ(r.protocolo, QStringLiteral("135240000012345"));
    EXPECT_EQ(r.codigoRetorno, QStringLiteral("100"));
    EXPECT_EQ(r.eMailEnviado, QStringLiteral("S"));
    EXPECT_EQ(r.destinatariosEmail, QStringLiteral("compras@cliente.com"));
    EXPECT_TRUE(r.dataCancelamento.isEmpty());
    EXPECT_EQ(r.numero_documento, QStringLiteral("4471"));
    EXPECT_EQ(r.serie_documento, QStringLiteral("1"));
    EXPECT_EQ(r.protocoloCancelamento, QStringLiteral("135240000099999"));
    EXPECT_EQ(r.digitoChaveAcesso, QStringLiteral("2"));
    EXPECT_EQ(r.formaEmissao, QStringLiteral("4"));
    EXPECT_EQ(r.modeloDocumento, QStringLiteral("55"));
    EXPECT_TRUE(r.EPEC);
    EXPECT_EQ(r.xmlDestinatario, QStringLiteral("<nfeProc>1</nfeProc>"));

    // The MDF-e tab reads closing date and protocol instead; hidden, the same text is the XML.
    const QString encerrada = linha("ENCERRADA", "ok", kChave, QStringLiteral("21/05/2024|135240000077777|"));
    r = le(encerrada, { true, false, false });
    EXPECT_EQ(r.dataEncerramento, QStringLiteral("21/05/2024"));
    EXPECT_EQ(r.protocoloEncerramento, QStringLiteral("135240000077777"));
    EXPECT_TRUE(r.xmlDestinatario.isEmpty());
    r = le(encerrada);
    EXPECT_TRUE(r.dataEncerramento.isEmpty());
    // The first nine characters, 21/05/202, are cut off. No closing nfeProc tag follows, and then
    // nine characters of the rest are kept: 4|1352400.
    EXPECT_EQ(r.xmlDestinatario, QStringLiteral("4|1352400"));

    // Fields stop before the 11th: the members from the first missing delimiter up to the 10th are
    // empty, the 11th and 12th take the rest of the line, which is also the 13th.
    r = le(
        QStringLiteral("135|") + kChave + QStringLiteral("|100|Autorizado|AUTORIZADA|S|restante da linha"));
    EXPECT_EQ(r.situacao, QStringLiteral("A"));
    EXPECT_EQ(r.eMailEnviado, QStringLiteral("S"));
    EXPECT_TRUE(r.destinatariosEmail.isEmpty());
    EXPECT_TRUE(r.numero_documento.isEmpty());
    EXPECT_EQ(r.serie_documento, QStringLiteral("restante da linha"));
    EXPECT_EQ(r.protocoloCancelamento, QStringLiteral("restante da linha"));
    // Cutting nine characters, "restante " with its space, leaves "da linha".
    EXPECT_EQ(r.xmlDestinatario, QStringLiteral("da linha"));

    // Another delimiter of the company.
    TRetornoManager s;
    lerRetornoManager(QString(linha("AUTORIZADA", "Autorizado")).replace(u'|', u'#'), s, 1,
        QStringLiteral("#"), {}, descricao);
    EXPECT_EQ(s.situacao, QStringLiteral("A"));
    EXPECT_EQ(s.chaveAcesso, kChave);
}

TEST(RetornoManager, AFailedLookUpIsTheManagersMessageAndTheRecordStays)
{
    TRetornoManager r;
    try {
        // Calls the reader directly, since le returns its record and a throw would lose it. The
        // look-up fails after the fields and the letter are set, so they are still in r below.
        lerRetornoManager(linha("AUTORIZADA", "Autorizado"), r, 5101, QStringLiteral("|"), {},
            [](const QString&) -> QString { throw core::ModuleError(QStringLiteral("ORA-03113")); });
        FAIL() << "no error";
    } catch (const core::ModuleError& e) {
        EXPECT_EQ(e.text(),
            QStringLiteral(
                "Atenção! O Manager eDoc encontrou problemas com este documento! Verifique! \nORA-03113"));
    }
    EXPECT_EQ(r.protocolo, QStringLiteral("135240000012345"));
    EXPECT_EQ(r.situacao, QStringLiteral("A"));
}

TEST(RetornoManager, ConsumerInvoiceReader)
{
    // A known situation word wins over a null motive: CANCELADA stays C, while an empty word with
    // NULL gives P. The phrase about the Sefaz base turns a rejection from D into P, with or
    // without the accent.
    const struct {
        const char* situacao;
        const char* motivo;
        const char* letra;
    } casos[] = {
        { "AUTORIZADA", "Autorizado o uso", "A" },
        { "REJEITADA", "Rejeicao: Existe NFe ja Autorizado", "P" },
        { "REJEITADA", "Rejeicao: x", "D" },
        { "INUTILIZADA", "ok", "D" },
        { "CANCELADA", "null", "C" },
        { "", "NULL", "P" },
        { "ENVIADA", "operation timed out", "P" },
        { "REJEITADA", "NÃO CONSTA NA BASE DE DADOS DA SEFAZ", "P" },
        { "REJEITADA", "Nao consta na base de dados da Sefaz", "P" },
        // Only a to z are upper-cased: "ã" stays, so neither phrase is found.
        { "REJEITADA", "não consta na base de dados da sefaz", "D" },
    };
    for (const auto& c : casos) {
        TRetornoManager r;
        // The key has emission type 4, yet a plain rejection gives D here where the other reader
        // gives P, and EPEC and formaEmissao stay false and empty.
        lerRetornoManagerNFCe(linha(c.situacao, QString::fromUtf8(c.motivo), chaveTipo(u'4')), r, 9,
            QStringLiteral("|"), descricao);
        EXPECT_EQ(r.situacao, QString::fromLatin1(c.letra)) << c.situacao << ' ' << c.motivo;
        EXPECT_FALSE(r.EPEC);
        EXPECT_TRUE(r.formaEmissao.isEmpty());
        // The tail is kept whole: this reader does not cut its first nine characters.
        EXPECT_EQ(r.xmlDestinatario, QStringLiteral("000000000<nfeProc>x</nfeProc>"));
    }
}

TEST(RetornoManager, XmlCutsAndTechnicalNoteDates)
{
    // Text shorter than nine characters gives nothing. With no closing tag the length comes to
    // nine, just the opening nfeProc tag; the flag chooses between the cteProc and the nfeProc
    // tag.
    const struct {
        const char* texto;
        bool cte;
        const char* xml;
    } cortes[] = {
        { "12345678", false, "" },
        { "123456789<nfeProc>a</nfeProc>resto", false, "<nfeProc>a</nfeProc>" },
        { "123456789<cteProc>a</cteProc><nfeProc>", true, "<cteProc>a</cteProc>" },
        { "123456789<nfeProc>sem fim", false, "<nfeProc>" },
    };
    for (const auto& c : cortes)
        EXPECT_EQ(extrairXmlProcessado(QString::fromLatin1(c.texto), c.cte), QString::fromLatin1(c.xml))
            << c.texto;
    EXPECT_EQ(extrairXmlEventoCTe(QStringLiteral("1234")), QString());
    EXPECT_EQ(extrairXmlEventoCTe(QStringLiteral("123456789<procEventoCTe>e</procEventoCTe>x")),
        QStringLiteral("<procEventoCTe>e</procEventoCTe>"));
    EXPECT_EQ(extrairXmlEventoCTe(QStringLiteral("123456789<procEventoCTe>sem")),
        QStringLiteral("<procEventoCTe>"));

    // The window runs from 2 January 2021 to the day of agora, both included. At 10:00 a date of
    // the same day already counts, the next day's does not.
    const QDateTime agora(QDate(2026, 12, 28), QTime(10, 0));
    EXPECT_FALSE(notaTecnicaEmVigor(QDate(2021, 1, 1), agora));
    EXPECT_TRUE(notaTecnicaEmVigor(QDate(2021, 1, 2), agora));
    EXPECT_TRUE(notaTecnicaEmVigor(QDate(2026, 12, 28), agora));
    EXPECT_FALSE(notaTecnicaEmVigor(QDate(2026, 12, 29), agora));
}

} // namespace
