#pragma once

#include <map>
#include <vector>

#include <QString>

#include "platform/ui/Component.h"

namespace i18n {

// The languages of the translation components, by number.
enum Language : int { Portuguese = 1, Spanish = 2, English = 3 };
constexpr int LanguageCount = 3;

// The same text in the three languages; an empty translation means the Portuguese text.
struct Texts {
    QString pt;
    QString es;
    QString en;
    // The text in a language; the Portuguese one when it has no translation.
    const QString& in(int language) const;
};

class Translator;

// The application's language switch (the data module holds it as siLangDispatcher_Main): changing
// the active language translates every linked form at once.
class Dispatcher : public ui::Component {
public:
    explicit Dispatcher(ui::Component* owner, const QString& name = QStringLiteral("siLangDispatcher_Main"));
    ~Dispatcher() override;

    int ActiveLanguage() const { return m_language; }
    // Languages other than 1, 2 and 3 are refused (std::invalid_argument).
    void SetActiveLanguage(int language);
    // "Português", "Español", "English".
    static QString LanguageName(int language);

    const std::vector<Translator*>& translators() const { return m_translators; }

private:
    friend class Translator;
    int m_language = Portuguese;
    std::vector<Translator*> m_translators;
};

// A form's translation component (siLang_F_...): captions and hints of its owner's components by
// name, and message texts by key ("IDS_0"), in the three languages. Components without an entry
// keep their text in every language.
class Translator : public ui::Component {
public:
    // The owner is the form whose components are translated.
    Translator(ui::Component* owner, const QString& name, Dispatcher* dispatcher = nullptr);
    ~Translator() override;

    Dispatcher* dispatcher() const { return m_dispatcher; }
    // Links to a dispatcher and takes its language at once.
    void SetDispatcher(Dispatcher* dispatcher);

    // The language shown: the dispatcher's, or the translator's own when it has none.
    int ActiveLanguage() const { return m_dispatcher ? m_dispatcher->ActiveLanguage() : m_language; }
    void SetActiveLanguage(int language);

    // The caption of a component (a control, a menu item, the form itself by its name); the
    // component takes the text of the active language at once.
    void SetCaption(const QString& component, const Texts& texts);
    void SetHint(const QString& component, const Texts& texts);
    void SetMessage(const QString& key, const Texts& texts);

    // A message in the active language; the key itself when there is no such message.
    QString GetText(const QString& key) const;
    // The caption a component has in the active language; empty when it has no entry.
    QString captionOf(const QString& component) const;

    // Puts the texts of the active language on the owner's components.
    void Translate();

private:
    friend class Dispatcher;
    Dispatcher* m_dispatcher = nullptr;
    int m_language = Portuguese;
    std::map<QString, Texts> m_captions;
    std::map<QString, Texts> m_hints;
    std::map<QString, Texts> m_messages;
};

} // namespace i18n
