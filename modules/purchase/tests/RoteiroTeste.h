#pragma once

// The part of the stand-in host that tests loading the built module need: a script that the
// module finds in the process (NorvaHostUiScript, defined once per test program) and that answers
// every dialog and modal form with OK, keeping what was shown.

#include <vector>

#include <QPlainTextEdit>
#include <QString>
#include <QWidget>

#include "platform/ui/HostScript.h"

class RoteiroTeste : public ui::HostScript {
public:
    struct Janela {
        QString tipo; // the dialog's kind or the form's class
        QString texto; // the dialog's text or the error form's message
    };

    std::vector<Janela> janelas;
    int assumido = 0;

    void attach() override { ++assumido; }
    QDateTime now() const override { return {}; }
    ui::DialogReply dialog(
        const QString& kind, const QString&, const QString& text, const QStringList&) override
    {
        janelas.push_back({ kind, text });
        return { QStringLiteral("OK"), {} };
    }
    QString showModal(QWidget* form, const QString& className) override
    {
        const auto* memo = form->findChild<QPlainTextEdit*>(QStringLiteral("Memo1"));
        janelas.push_back({ className, memo ? memo->toPlainText() : QString() });
        return QStringLiteral("OK");
    }
    void closedModal(QWidget*, const QString&, const QString&) override { }
    void shown(QWidget*, const QString&) override { }
    bool stopped() const override { return false; }
};

// The script NorvaHostUiScript hands out (none while null), and how often a module asked for it.
extern RoteiroTeste* g_roteiro;
extern int g_pedidosRoteiro;
