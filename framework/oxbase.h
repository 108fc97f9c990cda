// The base of every framework control and window controller: typed value, loading and saving by
// key, the command channel `action`, command hooks, the dirty protocol, the status-line help
// text, mouse-wheel forwarding and the "Fatal Internal Error - Call Support" box.
#pragma once

#include "framework/oxedge.h"
#include "framework/partowner.h"

#include <QColor>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVarLengthArray>
#include <QVariantList>
#include <QWidget>

#include <array>

namespace karvo {

class oxbase : public QWidget, public PartOwner {
    Q_OBJECT
    Q_PROPERTY(QVariant value READ value WRITE setValue)
    Q_PROPERTY(QString myType MEMBER m_myType)
    Q_PROPERTY(QString myName MEMBER m_myName)
    Q_PROPERTY(QString myStorageName MEMBER m_myStorageName)
    Q_PROPERTY(QString myCFGPath MEMBER m_myCFGPath)
    Q_PROPERTY(bool hasStorage MEMBER m_hasStorage)
    Q_PROPERTY(bool imDirty MEMBER m_imDirty)
    Q_PROPERTY(QVariant oldValue MEMBER m_oldValue)
    Q_PROPERTY(bool setOldValueToLoadOrCurrent MEMBER m_setOldValueToLoadOrCurrent)
    Q_PROPERTY(QString myHelpText MEMBER m_myHelpText)
    Q_PROPERTY(QString myKCCommand MEMBER m_myKCCommand)
    Q_PROPERTY(QString myIChangeCommand MEMBER m_myIChangeCommand)
    Q_PROPERTY(QString myGotFocus MEMBER m_myGotFocus)
    Q_PROPERTY(QString myLostFocus MEMBER m_myLostFocus)
    Q_PROPERTY(QString myMouseMove MEMBER m_myMouseMove)
    Q_PROPERTY(QString action READ action WRITE setAction)
    Q_PROPERTY(int passMouseWheel MEMBER m_passMouseWheel)
    Q_PROPERTY(bool mouseIsDown MEMBER m_mouseIsDown)
    Q_PROPERTY(bool mouseMoveUseCallback MEMBER m_mouseMoveUseCallback)
    Q_PROPERTY(QString errorLine MEMBER m_errorLine)
    Q_PROPERTY(int dequoteLevel MEMBER m_dequoteLevel)
    Q_PROPERTY(bool searchable MEMBER m_searchable)
    Q_PROPERTY(QVariant hasDefault MEMBER m_hasDefault)
    Q_PROPERTY(int myTabOrder MEMBER m_myTabOrder)
    Q_PROPERTY(QString myFName MEMBER m_myFName)
    Q_PROPERTY(QString myReptDestination MEMBER m_myReptDestination)
    Q_PROPERTY(bool hasReptDestination MEMBER m_hasReptDestination)
    Q_PROPERTY(QString myQuery MEMBER m_myQuery)
    Q_PROPERTY(QString myQueryTable MEMBER m_myQueryTable)
    Q_PROPERTY(bool hasQuery MEMBER m_hasQuery)
    Q_PROPERTY(int searchStart MEMBER m_searchStart)
    Q_PROPERTY(bool imMoving MEMBER m_imMoving)
    Q_PROPERTY(QStringList myFields MEMBER m_myFields)
    Q_PROPERTY(QStringList myData MEMBER m_myData)
    Q_PROPERTY(QVariantList myFieldsParsed MEMBER m_myFieldsParsed)

public:
    explicit oxbase(QWidget *parent = nullptr);
    ~oxbase() override;

    virtual QVariant value() const { return m_value; }
    virtual void setValue(const QVariant &value) { m_value = value; }
    // The type letter by which a load reads the stored text: the value's own type.
    virtual QString valueType() const;

    QString action() const { return m_action; }
    void setAction(const QString &command);

    // Loads value from the key/value table (file and key may be empty: fallbacks apply).
    Q_INVOKABLE virtual void loadCFG(const QString &file = QString(), const QString &key = QString());
    // The load's steps with the stored text already read (a window reading its file in one pass).
    virtual void loadStoredText(const QString &text);
    // The stored value text of value, as a save writes it.
    virtual QString storedText() const { return dataToString(value()); }
    // Writes the stored value text of value.
    Q_INVOKABLE virtual void saveCFG(const QString &file = QString(), const QString &key = QString());
    // Whether the last saveCFG reached the file (a save must not report a failed write as done).
    bool lastSaveWritten() const { return saveWritten_; }
    Q_INVOKABLE void resetDirty() { m_imDirty = false; }
    // The labelled controls apply their default here; the base has none.
    Q_INVOKABLE virtual void setToDefault() {}

    Q_INVOKABLE QString dataToString(const QVariant &value) const;
    Q_INVOKABLE QVariant stringToData(const QString &text, const QString &type) const;
    Q_INVOKABLE QVariant setCharacterProperty(const QVariant &value, const QVariant &defaultValue) const;
    Q_INVOKABLE double setNumericProperty(const QVariant &value, const QVariant &defaultValue) const;
    Q_INVOKABLE virtual bool mouseMoveCallback(int button, int shift, int x, int y);
    Q_INVOKABLE QString errorExplanation(int number) const;

    // The property decoder and the setups (oxbasesetup.cpp). setProps applies one description
    // line NAME=value; chapterSetup every property line of the chapter reader's control-detail
    // chapter (true when all were applied); setup the description a key/value table holds under
    // the name in upper case. Only the properties on the list of known properties are set.
    void setProps(const QString &name, const QString &value);
    bool chapterSetup(QObject *reader);
    bool setup(const QVariant &name, const QVariant &table);
    // Quote removal; the level, when given, must be a number from 0 to 2 (dequoteLevel decides).
    QString dequote(const QVariant &text) const;
    QString dequote(const QVariant &text, const QVariant &level) const;
    // Hexadecimal digits to a number (-1 for a non-text or a character that is no hex digit);
    // two characters as a 16-bit number, low byte first (-1 for a non-text).
    static double hex2dec(const QVariant &text);
    static int charToWord(const QVariant &text);

    // The storage file and key of a load or save; empty when the operation does nothing.
    QString storageFile(const QString &file) const;
    QString storageKey(const QString &key) const;
    // The table a right-click rule "MENU:" + path names (letter case of the prefix ignored),
    // resolved below the start folder; empty for any other rule or an empty path.
    static QString menuRulePath(const QString &rule);

    // The window the control sits in (the top of the framework tree).
    QObject *formWindow() const;
    // Shows myHelpText on the status line when it is not empty.
    void showHelpText() const;
    // A user change: the dirty marking (stored controls only), then myIChangeCommand with
    // runningPart as the running object.
    void userChanged(QObject *runningPart);
    // The dirty marking alone.
    void markDirty();
    // Runs a hook text with running as the running object; failures go to the status line.
    bool runHook(const QString &text, QObject *running, const char *hookName);
    // The "Fatal Internal Error - Call Support" box for a failure inside an operation.
    void errorBox(int number, const QString &method, int line) const;
    // Builds the box text (lines ended by a carriage return).
    QString errorBoxText(int number, const QString &method, int line) const;
    // Passes a wheel turn on as passMouseWheel says (1 the window, 2 its controller oxForm1).
    void forwardMouseWheel(int direction, int shift, int x, int y);

    // PartOwner: the base has no parts with properties of their own.
    bool readPart(QObject *, const QString &, QVariant *) const override { return false; }
    bool writePart(QObject *, const QString &, const QVariant &) override { return false; }

    // The four edge lines the control draws; each object is made when first asked for.
    oxedge *edge(oxedge::Side side) const;
    oxedge *topBorder() const { return edge(oxedge::Top); }
    oxedge *bottomBorder() const { return edge(oxedge::Bottom); }
    oxedge *leftBorder() const { return edge(oxedge::Left); }
    oxedge *rightBorder() const { return edge(oxedge::Right); }
    bool edgeShown(oxedge::Side side) const { return edges_[side].shown; }
    void setEdgeShown(oxedge::Side side, bool shown);
    QColor edgeColour(oxedge::Side side) const { return edges_[side].colour; }
    void setEdgeColour(oxedge::Side side, const QColor &colour);
    // Whether a point of the control lies on one of its drawn edge lines.
    bool onEdge(const QPoint &point) const;

    // The edge lines by name, when a command text asks for them.
    QObject *lazyPart(const QString &name) override;

    // Adopts a part into the framework tree under this control and watches its mouse moves and
    // wheel turns (the label and the inner control of a labelled control).
    void adoptPart(QObject *part, bool passWheel);
    // A part over which the pointer shows no help text (the options of an option group).
    void setShowsNoHelp(QObject *part, bool none);

    // Setters of the properties a window gives every control it builds.
    void setHelpText(const QString &text) { m_myHelpText = text; }
    void setStored(bool stored) { m_hasStorage = stored; }
    void setHooks(const QString &change, const QString &leave, const QString &focus, const QString &click)
    {
        m_myIChangeCommand = change;
        m_myLostFocus = leave;
        m_myGotFocus = focus;
        m_myKCCommand = click;
    }
    void setTabOrderNumber(int order) { m_myTabOrder = order; }

protected:
    // For invisible components (the value stepper): no edge lines, which nothing would see.
    enum class Edges { Drawn, None };
    oxbase(QWidget *parent, Edges edges);

    bool eventFilter(QObject *watched, QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;

    // The mouse-move handler of the container: help text, then the mouse-move hook.
    void containerMouseMove(Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers, QPoint posInContainer);

    QVariant m_value;
    QString m_myType;
    QString m_myName;
    QString m_myStorageName;
    QString m_myCFGPath;
    bool m_hasStorage = true;
    bool m_imDirty = false;
    QVariant m_oldValue;
    bool m_setOldValueToLoadOrCurrent = true;
    QString m_myHelpText = QStringLiteral("Default Help Text");
    QString m_myKCCommand;
    QString m_myIChangeCommand;
    QString m_myGotFocus;
    QString m_myLostFocus;
    QString m_myMouseMove;
    QString m_action;
    int m_passMouseWheel = 0;
    bool m_mouseIsDown = false;
    bool m_mouseMoveUseCallback = false;
    QString m_errorLine;
    int m_dequoteLevel = 1;
    bool m_searchable = false;
    QVariant m_hasDefault = false;
    int m_myTabOrder = 0;
    QString m_myFName;
    QString m_myReptDestination;
    bool m_hasReptDestination = true;
    QString m_myQuery;
    QString m_myQueryTable;
    bool m_hasQuery = false;
    int m_searchStart = -1;
    bool m_imMoving = false;
    QStringList m_myFields;
    QStringList m_myData;
    QVariantList m_myFieldsParsed;

private:
    struct EdgeLine {
        bool shown = true;
        QColor colour; // invalid: the palette's Mid
        oxedge *object = nullptr;
    };

    bool saveWritten_ = false;
    bool drawsEdges_ = false;
    mutable std::array<EdgeLine, oxedge::sides> edges_;
    QVarLengthArray<QObject *, 2> wheelParts_;
    QVarLengthArray<QObject *, 2> quietParts_;
};

// The stored value text's type letter of a value: "L", "D", "N", "C", or "" for other types.
QString typeLetterOf(const QVariant &value);

} // namespace karvo
