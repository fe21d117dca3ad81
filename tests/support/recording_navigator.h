#pragma once

#include <QHash>
#include <QList>
#include <QPointer>
#include <QStringList>
#include <QVariant>

#include "utils/common/navigator.h"

// Navigator that records routes and dialogs and pretends `modalRoutes` dialogs are open. A dialog
// whose id has an entry in `dialogAnswers` answers with it on the next turn of the event loop,
// as a user would after the call returned; any other waits for answerDialog.
class RecordingNavigator final : public Navigator {
public:
    struct DialogCall {
        QString id;
        QVariant argument;
    };

    bool hasModalRoute() const override { return modalRoutes > 0; }
    void closeModalRoute() override;
    void replaceRoute(const QString& route) override;
    void pushRoute(const QString& route) override;
    void prepareRoute(const QString& route) override { prepared.append(route); }
    QString currentRoute() const override { return current; }
    void showDialog(const QString& id, const QVariant& argument, QObject* context, DialogDone done) override;

    // Answers the oldest dialog still waiting; false when none waits. The answer is dropped when
    // the context of the call has gone, as in the application.
    bool answerDialog(const QVariant& answer);
    int waitingDialogs() const { return int(m_waiting.size()); }

    int modalRoutes = 0;
    int closedModalRoutes = 0;
    QStringList routes;
    // The routes built ahead, in order.
    QStringList prepared;
    QString current = QStringLiteral("/");
    QList<DialogCall> dialogs;
    QHash<QString, QVariant> dialogAnswers;

private:
    struct Waiting {
        QPointer<QObject> context;
        DialogDone done;
    };
    QList<Waiting> m_waiting;
};
