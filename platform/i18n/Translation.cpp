#include "platform/i18n/Translation.h"

#include <algorithm>
#include <stdexcept>

#include "platform/ui/Controls.h"
#include "platform/ui/Menus.h"
#include "platform/ui/Screen.h"

namespace i18n {

namespace {

void checkLanguage(int language)
{
    if (language < Portuguese || language > English)
        throw std::invalid_argument("language " + std::to_string(language) + " does not exist (1, 2 or 3)");
}

// The owner itself (a form named by its name) or one of its components.
ui::Component* findTarget(ui::Component* owner, const QString& name)
{
    if (!owner)
        return nullptr;
    if (owner->Name().compare(name, Qt::CaseInsensitive) == 0)
        return owner;
    return owner->FindComponent(name);
}

} // namespace

const QString& Texts::in(int language) const
{
    const QString& text = language == Spanish ? es : language == English ? en : pt;
    return text.isEmpty() ? pt : text;
}

Dispatcher::Dispatcher(ui::Component* owner, const QString& name)
    : ui::Component(owner, name, QStringLiteral("TsiLangDispatcher"))
{
}

Dispatcher::~Dispatcher()
{
    for (Translator* t : m_translators)
        t->m_dispatcher = nullptr;
}

void Dispatcher::SetActiveLanguage(int language)
{
    checkLanguage(language);
    // Qt's own dialogs follow the session's language too.
    ui::setQtLanguage(language);
    if (language == m_language)
        return;
    m_language = language;
    for (Translator* t : m_translators)
        t->Translate();
}

QString Dispatcher::LanguageName(int language)
{
    switch (language) {
    case Portuguese:
        return QStringLiteral("Português");
    case Spanish:
        return QStringLiteral("Español");
    case English:
        return QStringLiteral("English");
    default:
        return {};
    }
}

Translator::Translator(ui::Component* owner, const QString& name, Dispatcher* dispatcher)
    : ui::Component(owner, name, QStringLiteral("TsiLang"))
{
    SetDispatcher(dispatcher);
}

Translator::~Translator()
{
    SetDispatcher(nullptr);
}

void Translator::SetDispatcher(Dispatcher* dispatcher)
{
    if (m_dispatcher) {
        auto& list = m_dispatcher->m_translators;
        list.erase(std::remove(list.begin(), list.end(), this), list.end());
    }
    m_dispatcher = dispatcher;
    if (m_dispatcher) {
        m_dispatcher->m_translators.push_back(this);
        Translate();
    }
}

void Translator::SetActiveLanguage(int language)
{
    checkLanguage(language);
    m_language = language;
    if (!m_dispatcher)
        Translate();
}

void Translator::SetCaption(const QString& component, const Texts& texts)
{
    m_captions[component.toLower()] = texts;
    ui::Component* target = findTarget(Owner(), component);
    if (auto* control = dynamic_cast<ui::Control*>(target))
        control->SetCaption(texts.in(ActiveLanguage()));
    else if (auto* item = dynamic_cast<ui::MenuItem*>(target))
        item->SetCaption(texts.in(ActiveLanguage()));
}

void Translator::SetHint(const QString& component, const Texts& texts)
{
    m_hints[component.toLower()] = texts;
    ui::Component* target = findTarget(Owner(), component);
    if (auto* control = dynamic_cast<ui::Control*>(target))
        control->SetHint(texts.in(ActiveLanguage()));
    else if (auto* item = dynamic_cast<ui::MenuItem*>(target))
        item->SetHint(texts.in(ActiveLanguage()));
}

void Translator::SetMessage(const QString& key, const Texts& texts)
{
    m_messages[key.toLower()] = texts;
}

QString Translator::GetText(const QString& key) const
{
    const auto it = m_messages.find(key.toLower());
    return it == m_messages.end() ? key : it->second.in(ActiveLanguage());
}

QString Translator::captionOf(const QString& component) const
{
    const auto it = m_captions.find(component.toLower());
    return it == m_captions.end() ? QString() : it->second.in(ActiveLanguage());
}

void Translator::Translate()
{
    const int language = ActiveLanguage();
    for (const auto& [name, texts] : m_captions) {
        ui::Component* target = findTarget(Owner(), name);
        if (auto* control = dynamic_cast<ui::Control*>(target))
            control->SetCaption(texts.in(language));
        else if (auto* item = dynamic_cast<ui::MenuItem*>(target))
            item->SetCaption(texts.in(language));
    }
    for (const auto& [name, texts] : m_hints) {
        ui::Component* target = findTarget(Owner(), name);
        if (auto* control = dynamic_cast<ui::Control*>(target))
            control->SetHint(texts.in(language));
        else if (auto* item = dynamic_cast<ui::MenuItem*>(target))
            item->SetHint(texts.in(language));
    }
}

} // namespace i18n
