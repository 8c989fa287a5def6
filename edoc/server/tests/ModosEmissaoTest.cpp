/*
 * Checks the functions that turn emission modes, manager replies and configuration text into
 * indices, codes and messages, with no form or server involved. Most tests run a table of inputs
 * through one function and print the failing input. The tests share only the constant status
 * template, whose mode slot is filled afresh for each call, so they can run in any order. Several
 * cases pin exact character counts, so changing a sample text can change the expected cut.
 */
#include "edoc/server/ModosEmissao.h"

#include "testing/Printers.h"

#include <gtest/gtest.h>

namespace {

using namespace modos;

// `arg` returns a new string and leaves this one as it is. The service texts start with four
// characters, "107 ", and are long enough to leave something after a skip of thirteen.
const QString kStatus
    = QStringLiteral("AMBIENTE=Homologação|\r\nMODOATUAL=%1|\r\nSCAN=107 Serviço SCAN em Operação "
                     "agora|\r\nNORMAL=107 Serviço em Operação normal|\r\n[Estatística]\r\nEnviados=3");

TEST(ModosEmissao, ListsAndCodesOfTheChosenItem)
{
    // The word passed in fills the third place of the NF-e list, while the CT-e list is fixed.
    EXPECT_EQ(ModosNFe(QStringLiteral("SVC-RS")),
        QStringList({ QStringLiteral("Normal"), QStringLiteral("FS-DA"), QStringLiteral("SVC-RS"),
            QStringLiteral("EPEC") }));
    EXPECT_EQ(ModosNFe(QStringLiteral("SVC-AN")).at(2), QStringLiteral("SVC-AN"));
    EXPECT_EQ(ModosCTe(),
        QStringList({ QStringLiteral("Normal"), QStringLiteral("FS-DA"), QStringLiteral("SVC-RS"),
            QStringLiteral("SVC-SP") }));

    // Index 2 stands for either SVC word, so the item's text decides between codes 6 and 7. A
    // disabled FS-DA item still gives the plain word, and no selection (-1) falls back to Normal.
    const struct {
        int indice;
        const char* texto;
        int codigo;
        const char* palavra;
    } nfe[] = {
        { 0, "Normal", 1, "Normal" },
        { 1, "FS-DA (Desabilitado)", 5, "FS-DA" },
        { 2, "SVC-AN", 6, "SVC-AN" },
        { 2, "SVC-RS", 7, "SVC-RS" },
        { 3, "EPEC", 4, "EPEC" },
        { -1, "", 1, "Normal" },
    };
    for (const auto& c : nfe) {
        const TFormaEmissao f = FormaEmissaoNFe(c.indice, QString::fromUtf8(c.texto));
        EXPECT_EQ(f.codigo, c.codigo) << c.texto;
        EXPECT_EQ(f.descricao, QString::fromUtf8(c.palavra)) << c.texto;
    }
    // The CT-e code depends on the index alone: 3 gives 8 here, but 4 in the NF-e list.
    EXPECT_EQ(FormaEmissaoCTe(2).codigo, 7);
    EXPECT_EQ(FormaEmissaoCTe(3).codigo, 8);
    EXPECT_EQ(FormaEmissaoCTe(0).codigo, 1);

    // The hyphen is dropped here for SVC-AN too, unlike on the address that
    // `AlterarModoNFeParametros` asks for.
    EXPECT_EQ(PalavraModoManager(QStringLiteral("SVC-AN")), QStringLiteral("SVCAN"));
    EXPECT_EQ(PalavraModoManager(QStringLiteral("FS-DA")), QStringLiteral("FSDA"));
    EXPECT_EQ(PalavraModoManager(QStringLiteral("EPEC")), QStringLiteral("EPEC"));
}

TEST(ModosEmissao, ModeWordsSelectTheirItemWithoutLetterCase)
{
    // SVCAN and SVCRS share index 2 because the list shows one of them at a time. An unknown or
    // empty word gives -1, which `FormaEmissaoNFe` maps to Normal.
    const struct {
        const char* palavra;
        int indice;
    } casos[] = { { "Normal", 0 }, { "NORMAL", 0 }, { "normal", 0 }, { "FS", 1 }, { "FSDA", 1 },
        { "SVCAN", 2 }, { "svcrs", 2 }, { "EPEC", 3 }, { "SCAN", -1 }, { "", -1 } };
    for (const auto& c : casos)
        EXPECT_EQ(IndiceModo(QString::fromUtf8(c.palavra)), c.indice) << c.palavra;
}

// The CT-e list reads its word from the ten characters after "MODOATUAL=".
TEST(ModosEmissao, CTeModeWordFromTheTenCharactersAfterTheKey)
{
    // In "MODOATUAL=|SCAN=NORMAL" the ten characters are "|SCAN=NORM", so the word is cut and
    // nothing is selected. A reply ending before ten characters is still read, and leading spaces
    // are accepted.
    const struct {
        const char* resposta;
        int indice;
    } casos[] = { { "AMBIENTE=2|MODOATUAL=Normal|SCAN=x", 0 }, { "MODOATUAL=fsda|SCAN=", 1 },
        { "MODOATUAL=SVCRS|", 2 }, { "MODOATUAL=  SVCSP|", 3 }, { "MODOATUAL=SVCAN|SCAN=", -1 },
        { "MODOATUAL=|SCAN=NORMAL", -1 }, { "MODOATUAL=0123456789NORMAL", -1 }, { "NORMAL", -1 } };
    for (const auto& c : casos)
        EXPECT_EQ(IndiceModoCTe(QString::fromUtf8(c.resposta)), c.indice) << c.resposta;
}

TEST(ModosEmissao, StatusReplyIsCutAfterEachKey)
{
    // The 4 is the number of characters skipped after the service keys: "107 Serviço SCAN" becomes
    // "Serviço SCAN". The mode is read without a skip.
    const StatusManager form = LeStatus(kStatus.arg(QStringLiteral("Normal")), 4);
    EXPECT_EQ(form.ambiente, QStringLiteral("Homologação"));
    EXPECT_EQ(form.modo, QStringLiteral("Normal"));
    EXPECT_EQ(form.scan, QStringLiteral("Serviço SCAN em Operação agora"));
    EXPECT_EQ(form.sefaz, QStringLiteral("Serviço em Operação normal"));

    // The public reader skips 13 characters after each key: nine later than the labels.
    const TStatusNFCe pdv = ValidarStatusNFeParametros(kStatus.arg(QStringLiteral("SVCAN")));
    // Skipping thirteen characters removes "107 Serviço S", which leaves the text starting at
    // "CAN".
    EXPECT_EQ(pdv.Ambiente, QStringLiteral("Homologação"));
    EXPECT_EQ(pdv.SitScan, QStringLiteral("CAN em Operação agora"));
    EXPECT_EQ(pdv.SitSefaz, QStringLiteral("m Operação normal"));

    // An unknown word gives 0, the same value as Normal, so the number alone does not tell them
    // apart.
    const struct {
        const char* modo;
        int valor;
    } modos[] = { { "Normal", 0 }, { "FS", 1 }, { "DPEC", 2 }, { "SCAN", 3 }, { "SVCAN", 4 }, { "SVCRS", 5 },
        { "EPEC", 6 }, { "outro", 0 } };
    for (const auto& m : modos)
        EXPECT_EQ(ValidarStatusNFeParametros(kStatus.arg(QString::fromUtf8(m.modo))).Modo, m.valor) << m.modo;

    // A reply without keys gives an empty mode.
    EXPECT_EQ(LeStatus(QStringLiteral("sem chaves"), 4).modo, QString());
}

TEST(ModosEmissao, ConfigurationExpiredCertificateAndLists)
{
    // The value runs from the first equals sign to the line's end, so "Outro=x=y" gives "x=y". Key
    // case is ignored, and a missing key gives an empty string.
    const QString config = QStringLiteral("NumeroAutomatico=1\r\nModoOperacao=SVCAN\r\nOutro=x=y");
    EXPECT_EQ(ValorConfiguracao(config, QStringLiteral("ModoOperacao")), QStringLiteral("SVCAN"));
    EXPECT_EQ(ValorConfiguracao(config, QStringLiteral("numeroautomatico")), QStringLiteral("1"));
    EXPECT_EQ(ValorConfiguracao(config, QStringLiteral("Outro")), QStringLiteral("x=y"));
    EXPECT_EQ(ValorConfiguracao(config, QStringLiteral("Falta")), QString());

    const QString vencido = QStringLiteral(
        "EXCEPTION|Erro: Certificado vencido em 10/01/2026 23:59:59 para o CNPJ 11222333000181");
    EXPECT_EQ(
        CertificadoVencido(vencido), QStringLiteral("Atenção! Certificado vencido em 10/01/2026 23:59:59 "));
    // Nine characters of "Atenção! " come before a cut of 43 that starts at "Certificado". The cut
    // includes the space after the time, so the result ends in a blank.
    EXPECT_EQ(CertificadoVencido(vencido).size(), 9 + 43);
    EXPECT_EQ(CertificadoVencido(QStringLiteral("AMBIENTE=Produção")), QString());

    // Items are trimmed and blank ones dropped, including the one after the last semicolon.
    EXPECT_EQ(ListaSeparada(QStringLiteral(" HP Fiscal ; ;Epson 2;")),
        QStringList({ QStringLiteral("HP Fiscal"), QStringLiteral("Epson 2") }));
    EXPECT_TRUE(ListaSeparada(QString()).isEmpty());
}

TEST(ModosEmissao, CertificateNoticeByDaysLeft)
{
    // The limit is strict: with a notice period of 50, 49 days left gives a notice and 50 gives
    // none. Zero and negative days have their own texts.
    const struct {
        int dias;
        int notificacao;
        const char* aviso;
    } casos[] = {
        { 49, 50, "Faltam 49 Dia(s) para vencer o Certificado Digital!" },
        { 50, 50, "" },
        { 1, 50, "Faltam 1 Dia(s) para vencer o Certificado Digital!" },
        { 0, 50, "O Certificado Digital Vence Hoje!" },
        { -1, 50, "O Certificado Digital expirou!" },
        { 200, 50, "" },
    };
    for (const auto& c : casos)
        EXPECT_EQ(AvisoVencimentoCertificado(c.dias, c.notificacao), QString::fromUtf8(c.aviso)) << c.dias;
}

} // namespace
