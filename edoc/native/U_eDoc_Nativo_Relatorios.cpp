// The in-process form's report handlers: each report's company logo, loaded the first time the
// report prints in this form, and the NFS-e check report with each note's instalments and items.

#include "edoc/native/U_eDoc_Nativo.h"
#include "edoc/server/U_eDoc_Relatorios.h"
#include "platform/db/Field.h"
#include "platform/report/Report.h"

namespace {

// The image is only an empty placeholder at the band's top left corner, 30 by 12. The before-print
// handlers find it again through the name given here, so a name changed in one place must be
// changed in the other.
report::Element& logotipo(report::Band& banda, const QString& nome)
{
    report::Element& imagem = banda.add(report::ElementKind::Image, nome, 0, 0, 30, 12);
    imagem.stretchImage = true;
    return imagem;
}

} // namespace

void TF_eDoc_Nativo::montaRelatoriosNativo()
{
    // The title band may be absent, in which case no logo element is added. ppVoucherBeforePrint
    // asks for this same name, ppImage7.
    if (report::Band* titulo = ppVoucher->band(QStringLiteral("ppVoucherTitulo")))
        logotipo(*titulo, QStringLiteral("ppImage7"));
    // The handlers capture this form, so it has to be alive whenever one of these reports prints.
    ppRelatorio->beforePrint = [this](report::Report&) { ppRelatorioBeforePrint(); };
    ValePallet->beforePrint = [this](report::Report&) { ValePalletBeforePrint(); };
    ppVoucher->beforePrint = [this](report::Report&) { ppVoucherBeforePrint(); };
    m_dacteConferencia->beforePrint = [this](report::Report&) { DacteConferenciaBeforePrint(); };
    m_rct->beforePrint = [this](report::Report&) { ppRCTBeforePrint(); };

    // The NFS-e check report: the logo in its title, each note's instalments above its line and its
    // items below it.
    report::Report& nfse = *m_relatorioNFSe;
    nfse.name = QStringLiteral("RelatorioNFSe");
    // The title is taken by position, as the first band, so the report must already have its bands
    // here.
    logotipo(*nfse.bands().front(), QStringLiteral("ppImage5"));
    nfse.beforePrint = [this](report::Report&) { RelatorioNFSeBeforePrint(); };
    report::Band& detalhe = *nfse.band(QStringLiteral("ppDetailBand1"));
    // The reference still points to the same band after the renaming, but a later look-up by
    // ppDetailBand1 would no longer match it.
    detalhe.setName(QStringLiteral("ppDetailBand19"));
    report::Band& cabecalho = relatorios->montaFaturasItens(
        nfse, QStringLiteral("ppGroup9"), QStringLiteral("ppGroupHeaderBand9"), detalhe);
    // The header reopens the instalments and the detail band the items, each just before it
    // prints, so both follow the note being printed.
    cabecalho.beforePrint = [this](report::Band&) { ppGroupHeaderBand9BeforePrint(); };
    detalhe.beforePrint = [this](report::Band&) { ppDetailBand19BeforePrint(); };
}

void TF_eDoc_Nativo::ppRelatorioBeforePrint()
{
    CarregaLogotipoRelatorio(ppRelatorio->get(QStringLiteral("ppImage3")));
}

void TF_eDoc_Nativo::ValePalletBeforePrint()
{
    CarregaLogotipoRelatorio(ValePallet->get(QStringLiteral("ppImage9")));
}

void TF_eDoc_Nativo::ppVoucherBeforePrint()
{
    CarregaLogotipoRelatorio(ppVoucher->get(QStringLiteral("ppImage7")));
}

void TF_eDoc_Nativo::DacteConferenciaBeforePrint()
{
    CarregaLogotipoRelatorio(m_dacteConferencia->get(QStringLiteral("ppImageDacte")));
}

void TF_eDoc_Nativo::ppRCTBeforePrint()
{
    CarregaLogotipoRelatorio(m_rct->get(QStringLiteral("ppImage4")));
}

void TF_eDoc_Nativo::RelatorioNFSeBeforePrint()
{
    CarregaLogotipoRelatorio(m_relatorioNFSe->get(QStringLiteral("ppImage5")));
}

void TF_eDoc_Nativo::ppGroupHeaderBand9BeforePrint()
{
    // The note is read from the current row of Q_DanfeConferenciaNFSe, so the report must be
    // moving through that dataset.
    relatorios->reabreFaturas(Q_DanfeConferenciaNFSe.FieldByName(QStringLiteral("ID_NOTA_FISCAL"))->Value());
}

void TF_eDoc_Nativo::ppDetailBand19BeforePrint()
{
    relatorios->reabreItens(Q_DanfeConferenciaNFSe.FieldByName(QStringLiteral("ID_NOTA_FISCAL"))->Value());
}
