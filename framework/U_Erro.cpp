#include "framework/U_Erro.h"

#include <algorithm>
#include <memory>

#include <QColor>
#include <QImage>
#include <QStringList>

#include "frame/U_NORVA.h"
#include "framework/TF_ProcessarContabilizacaoInconsistencia.h"
#include "platform/core/ModuleError.h"
#include "platform/db/Connection.h"
#include "platform/db/Query.h"
#include "platform/ui/Application.h"
#include "platform/ui/Graphics.h"
#include "platform/ui/Screen.h"

constinit GlobalForm<TF_Erro> F_Erro;

namespace {

// Runs an anonymous block on the module's database.
void executaBloco(const QStringList& linhas)
{
    db::Query bloco(QString::fromLatin1(kDataBase));
    bloco.SQL().Assign(linhas);
    bloco.ExecSQL();
}

// The server's translation of a message; the message itself when the server gives nothing back.
QString traduzMensagem(const QString& mensagem)
{
    db::Query q(QString::fromLatin1(kDataBase));
    q.SQL().Add(QStringLiteral("select norva.pkg_erro.mensagem_erro(:1) mensagem from dual"));
    q.ParamByName(QStringLiteral("1"))->SetAsString(mensagem);
    q.Open();
    const QString traduzida = q.IsEmpty() ? QString() : q.FieldByName(QStringLiteral("mensagem"))->AsString();
    return traduzida.trimmed().isEmpty() ? mensagem : traduzida;
}

// A plain background: white, with a light band behind the icon.
QImage fundo(int largura, int altura, int faixa)
{
    QImage imagem(std::max(1, largura), std::max(1, altura), QImage::Format_RGB32);
    imagem.fill(QColor(255, 255, 255));
    for (int y = 0; y < imagem.height(); ++y)
        for (int x = 0; x < std::min(faixa, imagem.width()); ++x)
            imagem.setPixelColor(x, y, QColor(0xE4, 0xEA, 0xF2));
    return imagem;
}

} // namespace

QString TextoErro(const std::exception& E)
{
    if (const auto* erro = dynamic_cast<const db::Error*>(&E))
        return erro->text();
    if (const auto* erro = dynamic_cast<const core::ModuleError*>(&E))
        return erro->text();
    return QString::fromUtf8(E.what());
}

TF_Erro::TF_Erro(ui::Component* AOwner)
    : ui::Form(AOwner, QStringLiteral("TF_Erro"))
{
    SetCaption(QStringLiteral("Mensagem"));
    // A dialog frame, so that the window manager shows the caption and the form can be moved.
    SetBorderStyle(ui::bsDialog);
    SetPosition(ui::poScreenCenter);
    SetColor(ui::clWhite);
    Image1.SetAlign(ui::alClient);
    Image2.SetPicture(ui::errorIcon(48));
    Image2.SetCenter(true);
    SpeedButton1.SetCaption(QStringLiteral("&OK"));
    SpeedButton1.SetFlat(true);
    SpeedButton1.SetGlyph(ui::standardGlyph(SpeedButton1.Caption()));
    SpeedButton1.SetCancel(true);
    Memo1.SetReadOnly(true);
    Memo1.SetColor(ui::clWhite);
    Memo1.SetWordWrap(true);
    Memo1.SetBorderless(true);
    Memo1.SetPopupMenu(&PopupMenu1);
    Copiarinformaestcnicas1.SetCaption(QStringLiteral("Copiar informações técnicas"));
    Fechar1.SetCaption(QStringLiteral("Fechar"));
    Fechar1.SetShortCut(QStringLiteral("Enter"));

    SpeedButton1.OnClick = [this](ui::Component* Sender) { SpeedButton1Click(Sender); };
    Fechar1.OnClick = [this](ui::Component* Sender) { SpeedButton1Click(Sender); };
    Copiarinformaestcnicas1.OnClick = [this](ui::Component* Sender) { Copiarinformaestcnicas1Click(Sender); };
    ajustaLayout();
    DoCreate();
}

void TF_Erro::ajustaLayout()
{
    constexpr int margem = 16;
    constexpr int icone = 48;
    constexpr int botaoLargura = 90;
    constexpr int botaoAltura = 28;
    const QRect tela = ui::screenArea();
    const int larguraMaxima = std::max(480, std::min(800, tela.width() - 2 * margem));
    const int alturaMaxima = std::max(240, tela.height() - 4 * margem);
    const int extra = 2 * margem + icone + margem; // left margin, icon, gap, right margin
    const int fixo = 3 * margem + botaoAltura; // top, between memo and button, bottom
    // A wider form first; then as tall as the text needs, up to the screen.
    int largura = 520;
    int alturaTexto = Memo1.textHeight(largura - extra);
    if (alturaTexto > 8 * Memo1.lineHeight()) {
        largura = larguraMaxima;
        alturaTexto = Memo1.textHeight(largura - extra);
    }
    const int altura = std::clamp(alturaTexto + fixo, 160, alturaMaxima);
    SetBounds(Left(), Top(), largura, altura);
    Image1.SetPicture(fundo(largura, altura, margem + icone + margem / 2));
    Image2.SetBounds(margem, margem, icone, icone);
    Memo1.SetBounds(2 * margem + icone, margem, largura - extra, altura - fixo);
    SpeedButton1.SetBounds(
        largura - margem - botaoLargura, altura - margem - botaoAltura, botaoLargura, botaoAltura);
}

void TF_Erro::Translate(ui::Component*, const std::exception& E)
{
    const QString mensagem = TextoErro(E);
    if (dynamic_cast<const core::ModuleError*>(&E)) {
        // The module's own message: the server has no translation for it.
        mostraMensagem(mensagem, mensagem);
        return;
    }
    if (!mensagem.contains(QLatin1String("CTB_ONLINE"))) {
        mostraMensagem(mensagem, traduz(mensagem));
        return;
    }
    try {
        processaContabilizacao();
    } catch (const std::exception& falha) {
        // The listing failed: that failure is shown instead of being lost.
        const QString texto = TextoErro(falha);
        mostraMensagem(texto, traduz(texto));
    }
}

QString TF_Erro::traduz(const QString& mensagem)
{
    try {
        return traduzMensagem(mensagem);
    } catch (const std::exception&) {
        // The translation itself failed (a lost connection): the raw message still reaches the user.
        return mensagem;
    }
}

void TF_Erro::mostraMensagem(const QString& mensagem, const QString& texto)
{
    if (Showing()) {
        // An error raised while this form is on the screen.
        ui::MessageDlg(texto, ui::mtError, ui::mbOK);
        return;
    }
    sMensagemTecnica = mensagem;
    Memo1.SetText(texto);
    ajustaLayout();
    ShowModal();
}

void TF_Erro::processaContabilizacao()
{
    executaBloco({ QStringLiteral("BEGIN"),
        QStringLiteral("  NORVA_FIS.PKG_INCONSISTENCIA_CONTABIL.grava_inconsistencia;"),
        QStringLiteral("END;") });
    auto zera = [] {
        executaBloco({ QStringLiteral("BEGIN"),
            QStringLiteral("  NORVA_FIS.PKG_INCONSISTENCIA_CONTABIL.zera_inconsistencia;"),
            QStringLiteral("  DELETE NORVA_FIS.INCONSISTENCIA_CONTABILIZACAO;"), QStringLiteral("END;") });
    };
    try {
        auto lista = std::make_unique<TF_ProcessarContabilizacaoInconsistencia>(&ui::application());
        lista->Q_Inconsistencia.Close();
        lista->Q_Inconsistencia.Open();
        if (!lista->Q_Inconsistencia.IsEmpty())
            lista->ShowModal();
    } catch (...) {
        zera();
        throw;
    }
    zera();
}

void TF_Erro::SpeedButton1Click(ui::Component*)
{
    SetModalResult(ui::mrOk);
}

void TF_Erro::Copiarinformaestcnicas1Click(ui::Component*)
{
    const QStringList linhas { QStringLiteral("****** Mensagem Exibida ******"), Memo1.Text(), QString(),
        QStringLiteral("****** Mensagem Técnica ******"), sMensagemTecnica };
    ui::setClipboardText(linhas.join(u'\n'));
}
