#pragma once

#include <algorithm>
#include <functional>
#include <vector>

// The listeners of one event source, which does not own them. They may come and go while being told.
template <class Reactor>
class YkReactorList {
public:
    void addReactor(Reactor* reactor)
    {
        if (!holds(reactor))
            m_reactors.push_back(reactor);
    }
    void removeReactor(Reactor* reactor) { std::erase(m_reactors, reactor); }

    template <class Event, class... Args>
    void notify(Event event, Args&&... args) const
    {
        for (Reactor* reactor : std::vector(m_reactors)) {
            if (holds(reactor))
                std::invoke(event, reactor, args...);
        }
    }

private:
    bool holds(Reactor* reactor) const
    {
        return std::find(m_reactors.begin(), m_reactors.end(), reactor) != m_reactors.end();
    }

    std::vector<Reactor*> m_reactors;
};

// Keeps a reactor attached to its source for as long as it lives. A null source attaches nothing.
template <class Reactor>
class YkReactorAttachment {
public:
    YkReactorAttachment(YkReactorList<Reactor>* source, Reactor* reactor) : m_source(source), m_reactor(reactor)
    {
        if (m_source)
            m_source->addReactor(m_reactor);
    }
    ~YkReactorAttachment()
    {
        if (m_source)
            m_source->removeReactor(m_reactor);
    }
    YkReactorAttachment(const YkReactorAttachment&) = delete;
    YkReactorAttachment& operator=(const YkReactorAttachment&) = delete;

private:
    YkReactorList<Reactor>* m_source;
    Reactor* m_reactor;
};
