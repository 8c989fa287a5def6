// The standard glyphs of buttons captioned with a common action.

#include <algorithm>
#include <string_view>

#include <QAnyStringView>
#include <QApplication>
#include <QIconEngine>
#include <QStyle>
#include <QVariant>

#include "platform/ui/Controls.h"

namespace ui {

namespace {

struct Glyph {
    const char* words; // captions in the three languages, "|" between them
    const char* themeName;
    QStyle::StandardPixmap builtIn;
};

constexpr Glyph kGlyphs[] = {
    { "novo|nova|nuevo|new|incluir|inclui", "document-new", QStyle::SP_FileIcon },
    { "altera|alterar|edita|editar|edit", "document-edit", QStyle::SP_FileDialogDetailedView },
    { "exclui|excluir|borra|borrar|delete", "edit-delete", QStyle::SP_TrashIcon },
    { "localiza|localizar|encontra|pesquisa|pesquisar|busca|find|search", "edit-find",
        QStyle::SP_FileDialogContentsView },
    { "filtro|filtrar|filter", "edit-find-replace", QStyle::SP_FileDialogListView },
    { "imprime|imprimir|print", "document-print", QStyle::SP_FileDialogInfoView },
    { "grava|gravar|salva|salvar|guarda|save", "document-save", QStyle::SP_DialogSaveButton },
    { "cancela|cancelar|cancel", "process-stop", QStyle::SP_DialogCancelButton },
    { "ok|confirma|confirmar", "object-select", QStyle::SP_DialogOkButton },
    { "atualiza|atualizar|refresh", "view-refresh", QStyle::SP_BrowserReload },
    { "sair|salir|exit|fechar|close", "application-exit", QStyle::SP_DialogCloseButton },
    { "edoc", "folder-documents", QStyle::SP_DirIcon },
    { "recibo|receipt", "document-properties", QStyle::SP_FileDialogDetailedView },
    { "relatório|relatorio|informe|report", "document-print-preview", QStyle::SP_FileDialogContentsView },
    { "excel", "x-office-spreadsheet", QStyle::SP_FileDialogListView },
};

// The glyph's icon, looked up and decoded once per application: every button showing it shares
// it. The icons are kept as properties of a plain QObject owned by the application, so that they go
// with it and no code of this library runs when they do.
QIcon keptGlyph(const Glyph& g)
{
    const QByteArray key = QByteArrayLiteral("norvaGlyph:") + g.themeName;
    QObject* cache = qApp
        ? qApp->findChild<QObject*>(QStringLiteral("norvaGlyphs"), Qt::FindDirectChildrenOnly)
        : nullptr;
    if (cache) {
        const QVariant kept = cache->property(key.constData());
        if (kept.isValid())
            return kept.value<QIcon>();
    }
    QIcon icon;
    // Without a desktop session Qt looks only in hicolor, which holds no action icons.
    const QString fallback = QIcon::fallbackThemeName();
    if (fallback.isEmpty() || fallback == QLatin1String("hicolor"))
        QIcon::setFallbackThemeName(QStringLiteral("Adwaita"));
    // Debian's Adwaita ships most action icons only in their symbolic form.
    const QString name = QString::fromLatin1(g.themeName);
    for (const QString& n : { name, name + QStringLiteral("-symbolic") })
        if (icon.isNull() && QIcon::hasThemeIcon(n))
            icon = QIcon::fromTheme(n);
    if (icon.isNull())
        icon = QApplication::style()->standardIcon(g.builtIn);
    if (qApp) {
        if (!cache) {
            cache = new QObject(qApp);
            cache->setObjectName(QStringLiteral("norvaGlyphs"));
        }
        cache->setProperty(key.constData(), QVariant::fromValue(icon));
    }
    return icon;
}

// A glyph that is looked up and decoded when first drawn or measured, not when its button is made:
// a form makes many buttons that are never drawn (pages not shown, forms run unattended). It lives
// only in the icons of this library's buttons, which go before the library does.
class LazyGlyph : public QIconEngine {
public:
    explicit LazyGlyph(const Glyph& glyph)
        : m_glyph(glyph)
    {
    }

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override
    {
        icon().paint(painter, rect, Qt::AlignCenter, mode, state);
    }
    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        return icon().actualSize(size, mode, state);
    }
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        return icon().pixmap(size, mode, state);
    }
    QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state, qreal scale) override
    {
        return icon().pixmap(size, scale, mode, state);
    }
    void addPixmap(const QPixmap& pixmap, QIcon::Mode mode, QIcon::State state) override
    {
        icon().addPixmap(pixmap, mode, state);
    }
    void addFile(const QString& fileName, const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        icon().addFile(fileName, size, mode, state);
    }
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override
    {
        return icon().availableSizes(mode, state);
    }
    QString iconName() override { return icon().name(); }
    // Every glyph has an icon: the style's built-in one when the theme has none.
    bool isNull() override { return m_made && m_icon.isNull(); }
    QString key() const override { return QStringLiteral("norvaLazyGlyph"); }
    QIconEngine* clone() const override { return new LazyGlyph(*this); }

private:
    QIcon& icon()
    {
        if (!m_made) {
            m_icon = keptGlyph(m_glyph);
            m_made = true;
        }
        return m_icon;
    }

    const Glyph& m_glyph;
    QIcon m_icon;
    bool m_made = false;
};

} // namespace

QIcon standardGlyph(const QString& caption)
{
    QString word = caption;
    word.remove(QLatin1Char('&'));
    word = word.trimmed().toLower();
    // The words are compared where they stand (a tool bar asks for each of its buttons).
    for (const Glyph& g : kGlyphs) {
        const std::string_view words(g.words);
        for (size_t at = 0; at <= words.size();) {
            const size_t end = std::min(words.find('|', at), words.size());
            if (QAnyStringView::equal(word, QUtf8StringView(words.substr(at, end - at))))
                return QIcon(new LazyGlyph(g));
            at = end + 1;
        }
    }
    return {};
}

} // namespace ui
