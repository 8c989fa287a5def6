#pragma once

#include <memory>

#include <QString>

#include "platform/report/Document.h"
#include "platform/ui/Controls.h"

namespace framework {

// The page viewer of the report preview: shows one laid-out page at a time at a zoom, scrolls
// inside it and prints the pages.
class ReportViewer : public ui::Control {
public:
    enum TppZoomSetting { zsWholePage, zsPageWidth, zsPercentage };

private:
    class View;

public:
    static constexpr int kScrollStep = 20;

    ui::NotifyEvent OnPageChange;
    ui::NotifyEvent OnStatusChange;

private:
    View* m_view;
    report::Document m_document;
    int m_page = 0;
    TppZoomSetting m_zoomSetting = zsPageWidth;
    int m_zoomPercentage = 100;
    int m_deadSpace = 30;
    int m_scrollX = 0;
    int m_scrollY = 0;
    QString m_status;

public:
    ReportViewer(ui::Component* owner, const QString& name, ui::Control* parent = nullptr);
    ~ReportViewer() override;

    // The pages shown; the view goes to the first page.
    void SetDocument(report::Document document);
    const report::Document& document() const { return m_document; }
    int PageCount() const { return m_document.pageCount(); }
    // The page shown, from 1; 0 when there is none.
    int AbsolutePageNo() const { return m_page; }

    void FirstPage();
    void PriorPage();
    void NextPage();
    void LastPage();
    // Pages outside 1..PageCount go to the nearest page.
    void GotoPage(int page);

    TppZoomSetting ZoomSetting() const { return m_zoomSetting; }
    void SetZoomSetting(TppZoomSetting setting);
    int ZoomPercentage() const { return m_zoomPercentage; }
    // Sets the percentage and the zoom setting zsPercentage.
    void SetZoomPercentage(int percentage);
    // Screen pixels to the millimetre at the current zoom.
    double pixelsPerMm() const;
    // The page's size on the screen at the current zoom.
    QSize pageSizePixels() const;

    // Blank space around the page, in pixels.
    int DeadSpace() const { return m_deadSpace; }
    void SetDeadSpace(int pixels);

    // "Página 1 de 3"; empty before a document is set.
    const QString& Status() const { return m_status; }

    // Scrolling inside the page, in steps of the scroll bars.
    int verticalPosition() const { return m_scrollY; }
    int verticalRange() const;
    int horizontalPosition() const { return m_scrollX; }
    int horizontalRange() const;
    bool atTop() const { return m_scrollY <= 0; }
    bool atBottom() const { return m_scrollY >= verticalRange(); }
    void scrollVertical(int steps);
    void scrollHorizontal(int steps);
    void scrollToTop();
    void scrollToBottom();

    // Shows the print dialog and prints the pages; false when the person cancels.
    bool Print(const QString& title = {});

    void realign() override;

private:
    void showPage(int page);
    void updateStatus();
    void layoutView();
    void setScroll(int x, int y);
    QSize viewportSize() const;
};

} // namespace framework
