/*
 * Passes a dataset's events on to the links and handlers attached to a data source. Dataset and
 * source, and source and link, point at each other with raw pointers, so both ends are updated
 * together whenever one is re-pointed or destroyed. Events arrive through notify, which tells the
 * links first and the source's own handler last.
 */
#include "platform/db/DataSource.h"

#include <algorithm>

#include "platform/db/Dataset.h"

namespace db {

DataSource::DataSource(Dataset* dataset)
{
    SetDataSet(dataset);
}

// Sends no notice: the links just lose their source pointer, so that their own destructors later
// skip linkRemoved.
DataSource::~DataSource()
{
    if (m_dataset)
        std::erase(m_dataset->m_sources, this);
    for (DataLink* link : m_links)
        link->m_source = nullptr;
}

void DataSource::SetDataSet(Dataset* dataset)
{
    if (dataset == m_dataset)
        return;
    if (m_dataset)
        std::erase(m_dataset->m_sources, this);
    m_dataset = dataset;
    if (m_dataset)
        m_dataset->m_sources.push_back(this);
    notify(Event::Active, nullptr);
    notify(Event::State, nullptr);
    notify(Event::Data, nullptr);
}

void DataSource::SetEnabled(bool enabled)
{
    if (enabled == m_enabled)
        return;
    m_enabled = enabled;
    // Forced, because m_enabled is already false when disabling, and notify would otherwise drop
    // the very notice that tells the links about it.
    notify(Event::Active, nullptr, true);
    notify(Event::State, nullptr, true);
    notify(Event::Data, nullptr, true);
}

void DataSource::linkRemoved(DataLink* link)
{
    std::erase(m_links, link);
}

void DataSource::notify(Event event, Field* field, bool force)
{
    if (!m_enabled && !force)
        return;
    auto tell = [event, field](DataLink* link) {
        switch (event) {
        case Event::Active:
            link->activeChanged();
            break;
        case Event::State:
            link->stateChanged();
            break;
        case Event::Data:
            link->dataChanged(field);
            break;
        case Event::UpdateData:
            link->updateData();
            break;
        }
    };
    // Each link there is when the notice begins that is still there when its turn comes (a link
    // may detach another); one link, the usual case, needs no list of its own.
    if (m_links.size() == 1) {
        tell(m_links.front());
    } else if (!m_links.empty()) {
        const std::vector<DataLink*> links = m_links;
        for (DataLink* link : links)
            if (std::find(m_links.begin(), m_links.end(), link) != m_links.end())
                tell(link);
    }
    // The handlers run after the links, so they find the links already told. Active has no handler
    // here.
    switch (event) {
    case Event::State:
        if (OnStateChange)
            OnStateChange(*this);
        break;
    case Event::Data:
        if (OnDataChange)
            OnDataChange(*this, field);
        break;
    case Event::UpdateData:
        if (OnUpdateData)
            OnUpdateData(*this);
        break;
    case Event::Active:
        break;
    }
}

DataLink::~DataLink()
{
    if (m_source)
        m_source->linkRemoved(this);
}

void DataLink::SetDataSource(DataSource* source)
{
    if (source == m_source)
        return;
    if (m_source)
        m_source->linkRemoved(this);
    m_source = source;
    if (m_source)
        m_source->linkAdded(this);
    // Sent for a null source too, so that a detached link can drop what it showed.
    activeChanged();
    dataChanged(nullptr);
}

} // namespace db
