// Sends one MCI command string and turns MCI error numbers into texts. Codes: 0 success,
// 1 the command failed or a wrong argument count, 2 an error argument of the wrong kind.
#pragma once

#include "classes/codebase.h"

namespace karvo {

class mci : public codebase {
    Q_OBJECT
    Q_PROPERTY(int mcierror READ mcierror)
    Q_PROPERTY(QString mcierrorstring READ mcierrorstring)
    Q_PROPERTY(QString mcialias READ mcialias WRITE setMcialias)

public:
    // Its own start-up binds the multimedia service; it does not run the inherited one.
    explicit mci(QObject *parent = nullptr);

    int mcierror() const { return m_mcierror; }
    QString mcierrorstring() const { return m_mcierrorstring; }
    QString mcialias() const { return m_mcialias; }
    void setMcialias(const QString &alias) { m_mcialias = alias; }

    // The answer (NULs removed, trailing blanks trimmed), or the error text when the command failed.
    Q_INVOKABLE QString mciexecute();
    Q_INVOKABLE QString mciexecute(const QVariant &command);
    // Refreshes mcierror and mcierrorstring from an error number, or from "*ERROR*" and a number.
    Q_INVOKABLE QString mcigetlasterror();
    Q_INVOKABLE QString mcigetlasterror(const QVariant &error);
    QString mcigetlasterror(const QVariantList &args);

    static constexpr int answerBufferSize = 80;
    static constexpr int errorBufferSize = 256;

private:
    int m_mcierror = 0;
    QString m_mcierrorstring;
    QString m_mcialias;
};

} // namespace karvo
