// The in-process load tab's own pieces: the retained-ICMS-ST recomputation of the undo under this
// form's name, and the pending-slips column of the load grid with its painting.

#include <QPainter>

#include "edoc/native/U_eDoc_Nativo.h"
#include "edoc/server/ControleICMSSTRetido.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Graphics.h"

namespace {

constexpr int kLarguraIcone = 16;

// The slip icon of the column (the image list's first picture).
QImage iconeBoleto()
{
    const QIcon icone = ui::standardGlyph(QStringLiteral("recibo"));
    QImage imagem = icone.isNull() ? QImage() : icone.pixmap(kLarguraIcone, kLarguraIcone).toImage();
    if (imagem.isNull() || imagem.width() != kLarguraIcone) {
        // No theme and no style: a plain slip, so that the column still shows its mark.
        imagem = QImage(kLarguraIcone, kLarguraIcone, QImage::Format_ARGB32);
        imagem.fill(Qt::transparent);
        QPainter p(&imagem);
        p.setPen(QColor(Qt::darkGray));
        p.setBrush(QColor(Qt::white));
        p.drawRect(2, 1, 11, 13);
        for (int y = 4; y <= 11; y += 3)
            p.drawLine(4, y, 11, y);
    }
    return imagem;
}

} // namespace

void TF_eDoc_Nativo::recalculaControleICMSSTRetido(const QString& sequencialNotaSaida)
{
    RecalculaControleICMSSTRetido(sequencialNotaSaida.trimmed().toDouble());
}

QString TF_eDoc_Nativo::sqlBoletosPendentes(const QString& notaSaida)
{
    // The pending slips of an invoice not cancelled or denied: its receivable titles of a charge
    // kind "CO" without a bank slip yet.
    return QStringLiteral(
        "       (SELECT COUNT(*) FROM NORVA_FIN.TITULO_RECEBER TR, NORVA_FIN.ESPECIE_COBRANCA EC"
        " WHERE TR.SEQUENCIAL_NOTA_SAIDA = %1"
        " AND NF.SITUACAO NOT IN ('C', 'G')"
        " AND EC.ID_ESPECIE_COBRANCA = TR.ID_ESPECIE_COBRANCA AND EC.TIPO = 'CO'"
        " AND NOT EXISTS (SELECT 1 FROM NORVA_FIN.TITULO_RECEBER_BOLETO TB"
        " WHERE TB.SEQUENCIAL_TITULO_RECEBER = TR.SEQUENCIAL_TITULO_RECEBER))"
        " QUANTIDADE_BOLETOS_PENDENTES,")
        .arg(notaSaida);
}

void TF_eDoc_Nativo::montaEtapasRomaneio()
{
    integracoes.variante = TVarianteEnvioNFe::nativa();
    Q_Romaneio.SQL().Insert(1, sqlBoletosPendentes(QStringLiteral("NS.SEQUENCIAL_NOTA_SAIDA")));
    DBTVRomaneioBoletosPendentes
        = new ui::GridDBColumn(this, QStringLiteral("DBTVRomaneioBoletosPendentes"), &DBTVRomaneio);
    DBTVRomaneioBoletosPendentes->SetFieldName(QStringLiteral("QUANTIDADE_BOLETOS_PENDENTES"));
    DBTVRomaneioBoletosPendentes->SetCaption(QStringLiteral("Boletos Pendentes"));
    DBTVRomaneioBoletosPendentes->SetEditing(false);
    DBTVRomaneioBoletosPendentes->SetWidth(100);
    if (const ui::GridDBColumn* destinatario
        = DBTVRomaneio.GetColumnByFieldName(QStringLiteral("CODIGO_ENTIDADE_DEST")))
        DBTVRomaneioBoletosPendentes->SetIndex(destinatario->Index());
    cxImageList1 = iconeBoleto();
    DBTVRomaneio.OnDrawCell
        = [this](ui::GridDBTableView* v, QPainter& c, const ui::GridCellDraw& cell, const QRect& r,
              bool& feito) { DBTVRomaneioCustomDrawCell(v, c, cell, r, feito); };
    BtnMonitoramento.OnClick = ui::bind(this, &TF_eDoc_Nativo::BtnMonitoramentoClick);
}

void TF_eDoc_Nativo::DBTVRomaneioCustomDrawCell(ui::GridDBTableView*, QPainter& ACanvas,
    const ui::GridCellDraw& AViewInfo, const QRect& ARect, bool& ADone)
{
    ACanvas.fillRect(ARect, ui::toQColor(AViewInfo.Color));
    if (AViewInfo.Column != DBTVRomaneioBoletosPendentes)
        return;
    const int pendentes = AViewInfo.Value(DBTVRomaneioBoletosPendentes).toInt();
    ACanvas.save();
    ACanvas.setPen(ui::toQColor(pendentes > 0 ? ui::clRed : AViewInfo.FontColor));
    if (pendentes > 0)
        ACanvas.drawImage(QPoint(ARect.right() - cxImageList1.width() - 2, ARect.top() + 2), cxImageList1);
    const QPoint texto(ARect.right() - cxImageList1.width() - 10, ARect.top() + 2);
    ACanvas.drawText(QRect(texto, QPoint(ARect.right(), ARect.bottom())), Qt::AlignLeft | Qt::AlignTop,
        QString::number(pendentes));
    ACanvas.restore();
    ADone = true;
}
