// The print preview's layout, read from the chapter file: the form chapter names the control
// list, the list names one control-detail chapter per control, and each detail gives the
// control's top and height. The layout table holds, per control, its chapter, top and bottom,
// ordered by top.
#pragma once

#include <QList>
#include <QString>

namespace karvo {
class chapteraccess;
}

namespace karvo::printing {

struct LayoutRow {
    QString chapter;
    double top = 0;
    double bottom = 0;
};

class PreviewLayout {
public:
    enum class Failure {
        None,
        ChapterFile,       // CANNOT_OPEN_CHAPTER_FILE
        FormChapter,       // CANNOT_OPEN_FORM_CHAPTER
        ControlList,       // CANNOT_OPEN_CONROL_LIST_CHAPTER
        ControlDetail,     // CANNOT_OPEN_CONTROL_DETAIL
        ControlProperties, // CANNOT_OPEN_CONTROL_PROPERTYS
    };

    // Reads the layout through the reader, which is left open for the controls' later reads;
    // after a failure it is closed again.
    Failure read(chapteraccess &reader, const QString &file, const QString &formChapter);

    const QList<LayoutRow> &rows() const { return rows_; }
    QString controlListChapter() const { return controlList_; }
    // The lowest bottom of the layout.
    double extent() const;

    static int errorNumber(Failure failure);

private:
    QList<LayoutRow> rows_;
    QString controlList_;
};

} // namespace karvo::printing
